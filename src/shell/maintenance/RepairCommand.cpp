#include "shell/maintenance/RepairCommand.h"

#include "database/schema/MeetDatabaseCheck.h"
#include "database/schema/MeetSchema.h"
#include "database/session/MeetConnection.h"
#include "platform/db/Database.h"
#include "shell/MeetOpener.h"
#include "platform/ui/screens/Hourglass.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Prompt.h"

#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>

namespace velmora::shell {

using namespace Qt::StringLiterals;

namespace {

void say(ui::Prompt& prompt, const QString& text) { prompt.message(text, prompt.caption()); }

QString kbText(qint64 kb) { return QLocale().toString(kb); }

QString volumeOf(const QString& folder)
{
    const QStorageInfo storage(folder);
    return storage.isValid() ? storage.rootPath() : folder;
}

// True when there is room to write the new copy of `path`; otherwise says why.
bool enoughSpace(const MaintenanceHost& host, const QString& path)
{
    ui::Prompt& prompt = host.prompt();
    const QString folder = QFileInfo(path).absolutePath();
    const QString shortage = DiskSpaceShortage(host.diskFreeBytes(folder), QFileInfo(path).size(), volumeOf(folder));
    if (shortage.isEmpty())
        return true;
    say(prompt, shortage);
    return false;
}

// The meet's tables as the program makes them: a damaged meet whose schema lost a table gets
// it back in this layout, with the rows that fit it.
QList<db::TableDef> meetLayout()
{
    QList<db::TableDef> layout;
    for (const database::MeetTable& table : database::MeetTables())
        layout.append(table.def);
    return layout;
}

// What the opens of the repair and the compaction did with a journal found beside a file, in
// the words of every open of a meet: kept until the step that met it is reported.
db::OpenNotice noting(ui::Messages* told, const ui::Prompt& prompt)
{
    return [told, caption = prompt.caption()](const QString& text) { told->message(text, caption); };
}

// A meet rebuilt from a damaged file takes its place only once the open would take it: what
// the rebuilt copy needs is added, else the repair is refused with the original kept. A journal
// beside the meet is judged as every open of a meet judges it.
db::Database::RepairReport repairMeet(const QString& path, const QString& password, ui::Prompt& prompt,
                                      QStringList* refilled, ui::Messages* told)
{
    return db::Database::repair(
        path, password, meetLayout(),
        [&](const QString& copy) {
            try {
                *refilled = database::ReadyRepairedMeet(copy, password, prompt);
            } catch (const db::Error& e) {
                throw db::Error(e.number(), u"The repaired copy of "_s + path + u" would not open as a meet ("_s +
                                                e.description() + u"); the damaged original was kept unchanged."_s);
            }
        },
        database::MeetCopyProblem, noting(told, prompt));
}

// After a repair that had to salvage a damaged file: what it kept, so nothing is lost unnoticed.
void reportSalvage(const QString& path, const db::Database::RepairReport& report, const QStringList& refilled,
                   ui::Prompt& prompt)
{
    if (report.damagedCopy.isEmpty())
        return;
    QString text = u"The repair of "_s + path + u" kept these rows:"_s;
    for (const auto& [table, rows] : report.rowsKept)
        text += u"\r"_s + table + u": "_s + QLocale().toString(rows);
    if (!refilled.isEmpty())
        text += u"\r"_s + u"No row of these tables could be read; they were given the rows of a new meet: "_s +
                refilled.join(u", "_s);
    text += u"\r"_s + u"The damaged file was kept as "_s + report.damagedCopy;
    if (!report.damagedBeside.isEmpty())
        text += u"\r"_s + db::besideDamagedText(report.damagedBeside);
    say(prompt, text);
}

// Repairs a file that is not open, with the first of the installation's passwords it takes.
void repairWithKnownPasswords(const MaintenanceHost& host, const QString& path, ui::Messages* told)
{
    QStringList passwords{QString()};
    passwords += host.databasePasswords();
    for (qsizetype i = 0; i < passwords.size(); ++i) {
        try {
            QStringList refilled;
            const db::Database::RepairReport report = repairMeet(path, passwords.at(i), host.prompt(), &refilled, told);
            told->show(host.prompt());
            reportSalvage(path, report, refilled, host.prompt());
            return;
        } catch (const db::Error& e) {
            if (e.number() != db::err::NotValidPassword || i + 1 == passwords.size())
                throw;
        }
    }
}

void repairUnopened(MaintenanceHost& host)
{
    ui::Prompt& prompt = host.prompt();
    const QString path = host.chooseFileToOpen(
        {u"Open Database for Repair"_s, u"VELMORA databases (*.mdb)"_s, host.openDialogFolder(), u"mdb"_s});
    if (path.isEmpty())
        return;
    if (path.right(3).toUpper() != u"MDB"_s) {
        say(prompt, u"Cannot Repair "_s + path + u", Invalid File Extension"_s);
        return;
    }
    if (path == host.currentDbPath()) {
        say(prompt, path + u" is an open database."_s);
        return;
    }
    // A database of another program is refused as the open refuses it, before a byte of it
    // changes. A file no database can be read from may be a meet that lost its first pages:
    // the repair looks for the meet's rows in it.
    if (JudgeMeetFile(path, host.databasePasswords()) == MeetFileKind::OtherDatabase) {
        say(prompt, notMeetText(path));
        return;
    }
    if (!enoughSpace(host, path))
        return;
    ui::Messages told;
    try {
        ui::Hourglass busy;
        repairWithKnownPasswords(host, path, &told);
    } catch (const db::Error& e) {
        told.show(prompt);
        say(prompt, u"Error trying to Repair : "_s + e.description());
        return;
    }
    say(prompt, u"Repair completed on database at : "_s + path);
}

void repairOpen(MaintenanceHost& host)
{
    ui::Prompt& prompt = host.prompt();
    if (host.checkRights(u"mnuRepairOpenMeet"_s) != Refusal::None) {
        say(prompt, u"Repair database can only be performed by "_s + u"Admin in Single-User mode."_s);
        return;
    }
    if (prompt.yesNo(u"You should do a Backup before the optimize/repair operation."_s + u"\r"_s +
                           u"Do you still want to optimize/repair?"_s,
                       prompt.caption())
        != ui::Answer::Yes)
        return;
    const QString path = host.currentDbPath();
    // A meet that could not be opened again is not let go of: its folder out of reach for a while
    // (a share that dropped) is said as the step that reads its size meets it, before anything
    // closes, and the meet stays open as it was.
    if (const std::optional<db::Error> away = host.meetAwayFromItsName()) {
        say(prompt, u"mnuRepair_Click: "_s + away->description() + u" Error Number: "_s + QString::number(away->number()));
        return;
    }
    if (!enoughSpace(host, path))
        return;

    host.closeOtherForms(false);
    // The layer repairs a protected file with its password, and the new copy keeps it: the meet
    // comes back protected exactly as it was.
    const QString password = host.dbPasswordInUse();
    if (!host.closeMeetDatabase())
        return;

    bool done = false;
    {
        ui::Hourglass busy;
        ui::Messages told;
        try {
            QStringList refilled;
            const db::Database::RepairReport report = repairMeet(path, password, prompt, &refilled, &told);
            told.show(prompt);
            reportSalvage(path, report, refilled, prompt);
            // The compaction's open judges a journal beside the meet as the repair's did.
            db::Database::compact(path, password, database::MeetCopyProblem, noting(&told, prompt));
            const QString translation = host.translationDatabasePath();
            if (QFileInfo::exists(translation))
                db::Database::compact(translation, QString(), {}, noting(&told, prompt));
            done = true;
            told.show(prompt);
        } catch (const db::Error& e) {
            // Every step replaces its file only once the new copy is checked, so stopping here
            // leaves the meet as the last completed step left it; it is reopened as it is.
            told.show(prompt);
            say(prompt, u"mnuRepair_Click: "_s + e.description() + u" Error Number: "_s + QString::number(e.number()));
        }
    }
    const bool reopened = host.reopenOnItsOwn(&MaintenanceHost::reopenMeetDatabase);
    if (!done)
        return;
    if (reopened) {
        say(prompt, u"Repair completed and database re-opened."_s);
        return;
    }
    // The repair itself is done: said after what kept the meet from opening, as a thing of its own.
    prompt.userActs();
    say(prompt, u"Repair completed on database at : "_s + path);
}

} // namespace

qint64 FileSizeKb(qint64 bytes)
{
    const qint64 whole = bytes / 1024;
    const qint64 rest = bytes % 1024;
    if (rest > 512 || (rest == 512 && whole % 2 == 1))
        return whole + 1;
    return whole;
}

QString DiskSpaceShortage(qint64 freeBytes, qint64 fileBytes, const QString& volume)
{
    const qint64 sizeKb = FileSizeKb(fileBytes);
    const QString needed = u"This operation will need at least "_s + kbText(sizeKb) + u" Kbytes for temporary files."_s;
    // A disk whose free space cannot be read is not taken for a full one: nothing is said of its
    // space but that, and the command does not go on without knowing it.
    if (freeBytes < 0)
        return u"The disk space left on "_s + volume + u" cannot be read."_s + u"\r"_s + needed + u"\r"_s +
            u"Make sure the disk can be reached and try again."_s;
    // free - size < 2 * size, with free in kilobytes and its fraction: free bytes < 3 * size * 1024.
    if (freeBytes >= 3 * sizeKb * 1024)
        return QString();
    const qint64 freeKb = (freeBytes + 512) / 1024;
    return u"There are "_s + kbText(freeKb) + u" Kbytes of disk space left on "_s + volume + u"\r"_s + needed + u"\r"_s +
        u"There is not enough extra disk space available to optimize/repair this database."_s;
}

void RepairDatabaseCommand(MaintenanceHost& host)
{
    ui::Prompt& prompt = host.prompt();
    if (!host.currentDbPath().isEmpty()) {
        const ui::Answer answer = prompt.yesNoCancel(
            u"Repair currently open database ?"_s + u"\r\r"_s + u"Yes = Repair the currently Open database."_s + u"\r"_s +
                u" No = Repair an Unopened database."_s,
            prompt.caption());
        if (answer == ui::Answer::Yes)
            repairOpen(host);
        else if (answer == ui::Answer::No)
            repairUnopened(host);
        return;
    }
    if (prompt.yesNo(u"Repair an unopened database ?"_s, prompt.caption()) == ui::Answer::Yes)
        repairUnopened(host);
}

} // namespace velmora::shell
