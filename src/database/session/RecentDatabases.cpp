/*
 * Maintains two small text files: the list of databases opened last, and the lines remembered for
 * the online log-in. The list is rebuilt on each call from the caller's copy or the file,
 * filtered, cut to size, offered to the menu and then written back if a database was added. A
 * refused list write is only reported to the caller, while the log-in functions throw on any file
 * failure.
 */
#include "database/session/RecentDatabases.h"

#include "platform/errors/Error.h"
#include "platform/files/Folders.h"
#include "platform/files/TextFile.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace velmora::database {

namespace {

constexpr int RecentMax = 10;

} // namespace

void UpdateRecentDatabaseList(QStringList& list, int& count, const QString& folder, const QString& fileName,
                              bool addCurrent, const std::function<void(const QStringList&)>& showMenu,
                              const QStringList& held, QString* refused)
{
    const QString current = addCurrent ? QDir(folder).filePath(fileName) : QString();
    count = 0;
    if (refused)
        refused->clear();
    const QString path = recentDatabaseFile();
    if (!held.isEmpty() || QFileInfo::exists(path)) {
        QStringList lines = held;
        if (held.isEmpty())
            files::readLines(path, &lines); // an unreadable list is an empty one
        list.clear();
        if (addCurrent) {
            list << current;
            count = 1;
        }
        for (const QString& line : lines) {
            const QString entry = line.trimmed();
            // Without addCurrent, `current` is null, which Qt treats as equal to empty text, so
            // blank lines are skipped here.
            if (entry == current)
                continue;
            if (QFileInfo::exists(entry)) {
                list << entry;
                ++count;
            }
        }
        // Ten surviving lines plus the current database make 11 entries, so the oldest drops off
        // here, and `count`, also 11 by then, is capped below.
        while (list.size() > RecentMax)
            list.removeLast();
        while (list.size() < RecentMax)
            list << QString();
    } else if (addCurrent) {
        list = QStringList{current};
        count = 1;
    }
    count = std::min(count, RecentMax);
    // With no file, no held list and no addCurrent, `list` keeps what the caller had, but the menu
    // gets an empty list because `count` is 0.
    if (showMenu)
        showMenu(list.mid(0, count));
    if (addCurrent)
        files::writeLines(path, list.mid(0, count), refused); // a list that cannot be written keeps its old content
}

QString onlineLoginFile()
{
    return QDir(files::programFolder()).filePath(QStringLiteral("DAlogin.mem"));
}

bool ReadOnlineLoginFile(QStringList& lines)
{
    lines = QStringList{QStringLiteral(" ")};
    const QString path = onlineLoginFile();
    QString error;
    if (QFileInfo::exists(path)) {
        QStringList read;
        if (!files::readLines(path, &read, &error))
            throw errors::Error(errors::err::FileAccess, error);
        // An existing file without lines leaves the single blank set above.
        if (!read.isEmpty())
            lines[0] = read.first().trimmed();
    } else if (!files::writeLines(path, lines, &error)) {
        throw errors::Error(errors::err::FileAccess, error);
    }
    return true;
}

void WriteOnlineLoginFile(const QStringList& lines)
{
    QString error;
    if (!files::writeLines(onlineLoginFile(), lines, &error))
        throw errors::Error(errors::err::FileAccess, error);
}

} // namespace velmora::database
