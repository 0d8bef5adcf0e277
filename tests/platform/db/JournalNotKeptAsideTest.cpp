// A file at a meet's journal name that cannot be renamed aside (a network share refusing the rename
// for a moment): the save that met it fails and says so, and nothing of the file is written over
// or deleted. The next save keeps it aside once the rename works again.
//
// This program of its own stands in for the system's rename without replacing: every other call
// goes through to the system.

#include "platform/db/Database.h"
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdarg>
#include <dlfcn.h>
#include <sys/syscall.h>

namespace {

bool renameRefused = false;

} // namespace

extern "C" long syscall(long number, ...)
{
    va_list args;
    va_start(args, number);
    long a[6];
    for (long& arg : a)
        arg = va_arg(args, long);
    va_end(args);
#ifdef SYS_renameat2
    if (number == SYS_renameat2 && renameRefused) {
        errno = EIO;
        return -1;
    }
#endif
    using System = long (*)(long, ...);
    static const auto system = reinterpret_cast<System>(dlsym(RTLD_NEXT, "syscall"));
    return system(number, a[0], a[1], a[2], a[3], a[4], a[5]);
}

namespace velmora::db {
namespace {

using namespace Qt::StringLiterals;

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool put(const QString& path, const QByteArray& bytes)
{
    QFile::remove(path); // a new file at the name, as a copy puts it
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

TEST(JournalNotKeptAside, IsNeitherWrittenOverNorDeletedAndTheNextSaveKeepsItAside)
{
#ifndef SYS_renameat2
    GTEST_SKIP() << "no rename without replacing on this system";
#endif
    for (const OpenMode mode : {OpenMode::Exclusive, OpenMode::Shared}) {
        SCOPED_TRACE(int(mode));
        const QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.filePath(u"meet.mdb"_s);
        {
            Database db = Database::create(path);
            TableDef table;
            table.name = u"Result"_s;
            FieldDef mark;
            mark.name = u"Mark"_s;
            mark.type = FieldType::Long;
            table.fields = {mark};
            db.createTable(table);
            db.execute(u"INSERT INTO Result (Mark) VALUES (1)"_s);
        }
        QStringList told;
        Database db = Database::open(path, mode, QString(), {}, {}, [](const QString&) { return QString(); });
        db.setNoticeHandler([&told](const QString& text) { told << text; });

        // Another database's journal as it is being filled (its first byte not yet written), as a
        // folder copied back leaves it: the meet's next save would begin its own journal over it.
        QByteArray foreign(8192, 'F');
        foreign[0] = '\0';
        const QString journal = path + u"-journal"_s;
        ASSERT_TRUE(put(journal, foreign));

        renameRefused = true;
        bool failed = false;
        try {
            db.execute(u"UPDATE Result SET Mark = Mark + 1"_s);
        } catch (const Error&) {
            failed = true;
        }
        renameRefused = false;
        EXPECT_TRUE(failed) << "the save that met the file fails";
        EXPECT_TRUE(bytesOf(journal) == foreign) << "the file at the journal's name is left as it was";

        db.execute(u"UPDATE Result SET Mark = Mark + 1"_s);
        EXPECT_TRUE(bytesOf(journal + u".kept"_s) == foreign) << "kept aside whole by the next save";
        EXPECT_EQ(db.selectFirst(u"SELECT Mark FROM Result"_s)->value(0).toInt(), 2);
        db.close();
        EXPECT_TRUE(bytesOf(journal + u".kept"_s) == foreign);
        EXPECT_EQ(told.size(), 1) << told.join(u" | "_s).toStdString();
    }
}

} // namespace
} // namespace velmora::db
