#include "database/session/MeetConnection.h"

#include "database/schema/MeetDatabaseCheck.h"
#include "database/schema/MeetDatabaseUpgrade.h"
#include "database/schema/MeetSchema.h"
#include "database/session/EventLockHolding.h"
#include "database/session/NetworkUsers.h"
#include "database/session/SideDatabases.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "platform/errors/WriteRefusal.h"
#include "platform/files/Folders.h"
#include "platform/ui/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

namespace velmora::database {

namespace {

const QChar CR(u'\r');

} // namespace

QString DamagedMeetAdvice(const MeetSession& session)
{
    return QStringLiteral("Database may be damaged, usually from a recent crash.") + CR
         + QStringLiteral("Click File / Repair Database to repair this database which is named: ")
         + session.MeetDatabaseName() + QStringLiteral(".mdb");
}

void ReportOpenFailure(const MeetSession& session, const db::Error& error)
{
    QString text = QStringLiteral("Problem opening database: Error #: %1: %2")
                       .arg(error.number())
                       .arg(error.description());
    if (error.number() == db::err::NotValidPassword || error.number() == db::err::UnrecognizedDatabase) {
        // Damage met by the open's own reads of the meet already carries the advice.
        const QString advice = DamagedMeetAdvice(session);
        if (!text.endsWith(advice))
            text += CR + QString(CR) + advice;
    }
    session.prompt().error(text);
}

namespace {

db::OpenMode modeOf(bool exclusive)
{
    return exclusive ? db::OpenMode::Exclusive : db::OpenMode::Shared;
}

// Opens the meet file, its waits for other computers handed to the session's wait window from
// the first read on; its pages are checked before anything is written into it, unless this open
// checked them a moment ago (those of a table left for its first use are read on this open all
// the same, the small ones again with them). A journal found beside it goes into it only when it is the meet's
// own and a copy of the meet comes out of it whole; what the open did with a journal or a log it
// found beside the meet is added to `told`, to be said once the open is over.
db::Database openMeetFile(MeetSession& session, db::OpenMode mode, QStringList* told,
                          const QString& password = QString(), bool checkPages = true)
{
    db::BusyHandler busy;
    if (session.hooks().meetBusy)
        busy = meetBusyHandler(session.hooks().meetBusy, session.ComputerName());
    db::OpenNotice notice;
    if (told)
        notice = [told](const QString& text) { told->append(text); };
    return db::Database::open(session.MeetDatabasePath(), mode, password, std::move(busy),
                              checkPages ? TablesCheckedAtOpen() : QStringList(), MeetCopyProblem,
                              checkPages ? IndexesCheckedAtOpen() : QList<db::IndexName>(), notice,
                              TablesCheckedBeforeUse());
}

bool isDamage(const db::Error& error)
{
    return error.number() == db::err::UnrecognizedDatabase;
}

// One attempt with a password; the error when it failed.
std::optional<db::Error> tryPassword(MeetSession& session, bool exclusive, bool second, QStringList* told,
                                     bool checkPages = true)
{
    const QString password = second ? session.SecondDatabasePassword() : session.MainDatabasePassword();
    try {
        session.setMeetDatabase(openMeetFile(session, modeOf(exclusive), told, password, checkPages));
    } catch (const db::Error& error) {
        return error;
    }
    session.setSecondPasswordInUse(second);
    session.setPasswordInUse(password);
    return std::nullopt;
}

// Both password attempts; nothing when one of them opened the file, else the last error. A file
// found damaged with the main password is not tried with the second, whose refusal would hide
// the damage.
std::optional<db::Error> tryPasswords(MeetSession& session, bool exclusive, QStringList* told, bool checkPages = true)
{
    const std::optional<db::Error> main = tryPassword(session, exclusive, false, told, checkPages);
    if (!main || isDamage(*main))
        return main;
    return tryPassword(session, exclusive, true, told, checkPages);
}

// What the open did with the files it found beside the meet, said once: before the failure that
// ends it, or once it is over.
void sayTold(const MeetSession& session, QStringList* told)
{
    for (const QString& text : std::as_const(*told))
        session.prompt().message(text);
    told->clear();
}

void reportFailure(const MeetSession& session, const db::Error& error, QStringList* told)
{
    sayTold(session, told);
    ReportOpenFailure(session, error);
}

// How long a shared open waits for another computer that holds the file alone while it hands
// the main password on: about two seconds in short steps, the window kept painted.
constexpr int HandOverAttempts = 40;

void waitForHandOver(const MeetSession& session)
{
    for (int i = 0; i < 5; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        session.processEvents();
    }
}

// Another computer built the meet's name indexes with a text order of another version (its Qt
// or Unicode version differs from ours): searches by name here may miss entries until the meet
// is opened on one computer alone, which rebuilds them.
void reportOutdatedTextOrder(MeetSession& session)
{
    if (session.MeetDatabase().isOpen() && session.MeetDatabase().textOrderOutdated())
        session.prompt().message(
            session.MeetDatabasePath()
            + QStringLiteral(" was indexed by another version of this program's name order. Searches and lists by "
                             "name may miss entries until the meet is opened on one computer alone (not shared), "
                             "which rebuilds its indexes."));
}

// A file left read-only would open read-only; the old attributes (hidden, system, archive)
// have no meaning here.
void makeWritable(const QString& path)
{
    QFile file(path);
    if (file.exists())
        file.setPermissions(file.permissions() | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

QString inUseMessage(const QString& path)
{
    return path + QStringLiteral(" Database cannot be opened exclusively because it is already opened by another user.");
}

QString heldExclusivelyMessage(const QString& path)
{
    return path + QStringLiteral(" Database already opened exclusively by another user.");
}

QStringList meetHolders(const QString& databasePath, const QString& computerName)
{
    const QString file = userFilePath(databasePath);
    QStringList holders;
    if (!QFileInfo::exists(file))
        return holders;
    UserTable users;
    try {
        users = LoadPasswordFile(file);
    } catch (const errors::Error&) {
        return holders; // the wait goes on without the names
    }
    for (int row = 0; row < 9; ++row) {
        const QString marker = users[std::size_t(3 * row + 2)].trimmed();
        if (!marker.startsWith(u'X'))
            continue;
        const QString computer = marker.mid(1).trimmed();
        if (!computer.isEmpty() && computer.compare(computerName, Qt::CaseInsensitive) == 0)
            continue;
        const QString name = users[std::size_t(3 * row)].trimmed();
        holders << (computer.isEmpty() ? name : QStringLiteral("%1 on %2").arg(name, computer));
    }
    return holders;
}

db::BusyHandler meetBusyHandler(std::function<bool(const MeetBusy&)> hook, const QString& computerName)
{
    struct Wait {
        qint64 lastMs = -1;
        QStringList holders;
    };
    auto wait = std::make_shared<Wait>();
    return [hook = std::move(hook), computerName, wait](const db::BusyWait& step) {
        if (step.waitedMs < wait->lastMs || wait->lastMs < 0)
            wait->holders = meetHolders(step.path, computerName); // a new wait
        wait->lastMs = step.waitedMs;
        return hook(MeetBusy{step.path, step.waitedMs, wait->holders});
    };
}

bool OpenMeetDatabaseWithMainPassword(bool exclusive, MeetSession& session)
{
    QStringList told;
    const bool opened = !tryPassword(session, exclusive, false, &told);
    sayTold(session, &told);
    return opened;
}

bool OpenMeetDatabaseWithSecondPassword(bool exclusive, MeetSession& session)
{
    QStringList told;
    const bool opened = !tryPassword(session, exclusive, true, &told);
    sayTold(session, &told);
    return opened;
}

void SweepLeftoversOfKilledRuns()
{
    db::setLeftoverRegister(QDir(files::programFolder()).filePath(QStringLiteral(".leftover-folders")));
    db::sweepLeftovers(files::meetFolder());
    db::sweepLeftovers(files::programFolder());
    db::sweepNotedLeftovers();
}

QString MeetCopyProblem(const QString& copy)
{
    try {
        const db::Database::FileCheck check = db::Database::check(copy);
        if (!check.sound())
            return check.problem;
        if (!IsMeetDatabase(check.fields))
            return QStringLiteral("it holds no meet");
    } catch (const db::Error& error) {
        // A disk that refuses the copy's check says nothing of the copy: the step that asked fails.
        if (error.number() == db::err::DiskFull || error.number() == db::err::DiskIO)
            throw;
        return error.description();
    }
    return QString();
}

db::Database OpenMeetFileAlone(const QString& path, const QString& password, const db::OpenNotice& told)
{
    const QString journal = path + QStringLiteral("-journal");
    const bool journalBeside = QFileInfo::exists(journal);
    try {
        return db::Database::open(path, db::OpenMode::Exclusive, password, {}, {}, MeetCopyProblem, {}, told);
    } catch (const db::Error& error) {
        // Its text names the meet's damage and the journal kept aside: said even by a step that
        // goes on without the meet.
        if (isDamage(error) && journalBeside && !QFileInfo::exists(journal) && told)
            told(error.description());
        throw;
    }
}

const QStringList& TablesCheckedAtOpen()
{
    // A damaged page of the athletes, of the teams or of their indexes is met by no read of the
    // open itself, only later by a search or a list.
    static const QStringList tables{QStringLiteral("Athlete"), QStringLiteral("Team")};
    return tables;
}

const QStringList& TablesCheckedBeforeUse()
{
    static const QStringList tables = [] {
        QStringList names;
        for (const MeetTable& t : MeetTables())
            if (!t.def.indexes.isEmpty() && !TablesCheckedAtOpen().contains(t.def.name, Qt::CaseInsensitive))
                names.append(t.def.name);
        return names;
    }();
    return tables;
}

const QList<db::IndexName>& IndexesCheckedAtOpen()
{
    static const QList<db::IndexName> indexes = [] {
        QList<db::IndexName> found;
        for (const OrphanRule& rule : OrphanRules()) {
            const MeetTable* parent = FindMeetTable(rule.parent);
            for (const db::IndexDef& index : parent->def.indexes) {
                const bool byKey = index.fields.size() == 1
                                && index.fields.first().compare(rule.key, Qt::CaseInsensitive) == 0;
                const bool listed = std::any_of(found.cbegin(), found.cend(), [&](const db::IndexName& f) {
                    return f.table == parent->def.name && f.index == index.name;
                });
                if (byKey && !listed)
                    found.append({parent->def.name, index.name});
            }
        }
        return found;
    }();
    return indexes;
}

namespace {

// The open itself. A shared open tells in `hadItAlone` whether it had the file to itself (nobody
// else had the meet open), and in `presence` how it made the presence file one that tells then.
bool openMeetDatabaseFile(bool exclusive, MeetSession& session, bool* hadItAlone, PresenceStamp* presence,
                          QStringList* told)
{
    const QString path = session.MeetDatabasePath();
    session.setSecondPasswordInUse(false);
    session.setPasswordInUse(QString());
    session.setOpenedShared(false);

    if (session.ReapplySecondPassword()) {
        db::Database file = OpenMeetFileAlone(path, QString(), [told](const QString& text) { told->append(text); });
        file.setPassword(QString(), session.SecondDatabasePassword());
        file.close();
        session.setReapplySecondPassword(false);
    }

    makeWritable(path);
    // What a run of this program killed while it wrote beside the meet left there (the hidden
    // copy of a merge's safety copy, a compaction) goes before the meet is used again.
    db::sweepLeftovers(QFileInfo(path).absolutePath());

    if (exclusive) {
        try {
            session.setMeetDatabase(openMeetFile(session, db::OpenMode::Exclusive, told));
            return true;
        } catch (const db::Error& error) {
            if (error.number() == db::err::FileInUse) {
                sayTold(session, told);
                session.prompt().message(inUseMessage(path));
                return false;
            }
            // Damaged, and left as it was: no password mends that.
            if (isDamage(error)) {
                reportFailure(session, error, told);
                return false;
            }
            // Wrong password, held exclusively elsewhere, or anything else: the password
            // attempts, exclusive as asked. A single-user open never turns into the shared
            // path, which would give the file the main password and leave it there.
            const std::optional<db::Error> last = tryPasswords(session, true, told);
            if (!last)
                return true;
            reportFailure(session, *last, told);
            return false;
        }
    }

    // Shared: the first computer gives the file the main password while it holds it alone.
    // Another computer holds it alone only for that moment (or to take the password off as the
    // last to leave): an open that meets it then tries again for a little while.
    bool pagesChecked = false;
    for (int attempt = 1;; ++attempt) {
        try {
            session.setMeetDatabase(openMeetFile(session, db::OpenMode::Exclusive, told));
            *hadItAlone = true;
            break;
        } catch (const db::Error& error) {
            if (isDamage(error)) {
                reportFailure(session, error, told);
                return false;
            }
            // Held alone by another computer for its moment: had alone here once it lets go, so
            // the presence file is made one that tells. A shared open tried now could get in just
            // as it lets go, with nobody else there and nobody having made that file.
            if (error.number() == db::err::OpenedExclusivelyElsewhere && attempt < HandOverAttempts) {
                waitForHandOver(session);
                continue;
            }
            // A file that carries a password already (the main one, left by a computer that
            // stopped, or the second one) is had alone with it for a moment, to the same end as
            // below: its pages looked at, and its presence file made one that tells. Then it is
            // opened shared.
            if (error.number() == db::err::NotValidPassword && !*hadItAlone) {
                const std::optional<db::Error> alone = tryPasswords(session, true, told);
                if (alone && isDamage(*alone)) {
                    reportFailure(session, *alone, told);
                    return false;
                }
                if (!alone) {
                    *hadItAlone = true;
                    pagesChecked = true;
                    try {
                        if (IsMeetDatabase(session))
                            *presence = StampPresenceFile(PresenceFilePath(path));
                    } catch (const db::Error& failed) {
                        session.MeetDatabase().close();
                        reportFailure(session, failed, told);
                        return false;
                    }
                    session.MeetDatabase().close();
                }
            }
        }
        const std::optional<db::Error> last = tryPasswords(session, false, told, !pagesChecked);
        if (!last) {
            session.setOpenedShared(true);
            reportOutdatedTextOrder(session);
            return true;
        }
        if (last->number() != db::err::OpenedExclusivelyElsewhere || attempt >= HandOverAttempts) {
            reportFailure(session, *last, told);
            return false;
        }
        waitForHandOver(session);
    }
    // A file that is not a meet gets nothing written into it: the open chain refuses it. Nor
    // did a damaged one: its pages were looked at by the open, before the password goes in.
    try {
        if (!IsMeetDatabase(session))
            return true;
    } catch (const db::Error& error) {
        session.MeetDatabase().close();
        reportFailure(session, error, told);
        return false;
    }
    // Nobody else has the meet open: nobody is present, and the presence file is made one that
    // tells (a copy left in its place, none at all, or a folder, could not).
    *presence = StampPresenceFile(PresenceFilePath(path));
    // A disk that refuses the password leaves the meet without it, as a close that cannot take it
    // off leaves it on: the meet opens shared all the same (after a Backup that the disk refused,
    // the station keeps its meet), and the next computer's open takes it as it is.
    try {
        session.MeetDatabase().setPassword(QString(), session.MainDatabasePassword());
    } catch (const db::Error& error) {
        // (A failing disk's save cut short that left its journal is the next open's to judge.)
        const bool refused = error.number() == db::err::DiskFull
            || (error.number() == db::err::DiskIO && !QFileInfo::exists(path + QStringLiteral("-journal")));
        if (refused)
            told->append(QStringLiteral("The meet is open, but its disk refused a write: ")
                         + errors::refusedWriteText(path, error.number() == db::err::DiskFull ? errors::Refusal::NoRoom
                                                                                              : errors::Refusal::DiskFailed));
        if (error.number() != db::err::NotValidPassword && error.number() != db::err::InvalidOperation && !refused) {
            session.MeetDatabase().close();
            reportFailure(session, error, told);
            return false;
        }
    }
    session.MeetDatabase().close();
    // Between the close and this reopen a computer joining just then may hold the file alone
    // for the moment its own attempt takes.
    for (int attempt = 1;; ++attempt) {
        try {
            session.setMeetDatabase(
                openMeetFile(session, db::OpenMode::Shared, told, session.MainDatabasePassword(), false));
            break;
        } catch (const db::Error& error) {
            if (error.number() != db::err::OpenedExclusivelyElsewhere || attempt >= HandOverAttempts) {
                reportFailure(session, error, told);
                return false;
            }
        }
        waitForHandOver(session);
    }
    session.setOpenedShared(true);
    reportOutdatedTextOrder(session);
    return true;
}

} // namespace

bool OpenMeetDatabaseFile(bool exclusive, MeetSession& session)
{
    bool hadItAlone = false;
    PresenceStamp presence;
    QStringList told;
    const bool opened = openMeetDatabaseFile(exclusive, session, &hadItAlone, &presence, &told);
    sayTold(session, &told);
    if (!opened)
        return false;
    // Among several users, the log-on is present from now on, so no other computer takes its
    // locks, or its log-on, for ones left behind. What the open moved aside to make the presence
    // file anew is said then, not while it held the file alone.
    if (!exclusive) {
        MarkLogOnPresent(session, hadItAlone && presence.why.isEmpty());
        if (!presence.movedAside.isEmpty())
            session.prompt().message(MovedAsideText(PresenceFilePath(session.MeetDatabasePath()), presence));
    }
    return true;
}

bool CloseMeetDatabaseFile(MeetSession& session)
{
    ui::Messages messages;
    const bool closed = CloseMeetDatabaseFile(session, messages);
    messages.show(session.prompt());
    return closed;
}

bool CloseMeetDatabaseFile(MeetSession& session, ui::Messages& messages)
{
    // The close looks once more beside the meet: what it kept aside is said with the close.
    const auto closeMeet = [&session, &messages] {
        session.MeetDatabase().close();
        for (const QString& text : session.takeFileNotices())
            messages.message(text);
    };
    // A meet whose connection met a damaged page keeps what it has, the main password too, as a
    // computer that stopped while sharing it leaves it: nothing more is written into it.
    if (!session.MultiUserMode() || session.SecondPasswordInUse() || session.MeetDatabase().damage()) {
        closeMeet();
        return true;
    }
    closeMeet();
    session.setOpenedShared(false);
    if (session.DefaultWorkspace().isOpen())
        session.DefaultWorkspace().close();
    session.processEvents();

    // Only the last computer can take the file alone; the others leave the password on it, as a
    // disk that refuses the step leaves it (said: nothing else is wrong then with the meet).
    db::Database file;
    try {
        file = OpenMeetFileAlone(session.MeetDatabasePath(), session.MainDatabasePassword(),
                                 [&messages](const QString& text) { messages.message(text); });
    } catch (const db::Error& error) {
        if (error.number() == db::err::DiskFull || error.number() == db::err::DiskIO)
            messages.error(QStringLiteral("Problem closing database: ") + error.description());
        return true;
    }
    // Another computer closing at the same moment may have taken it off already.
    if (!file.hasPassword())
        return true;
    try {
        file.setPassword(session.MainDatabasePassword(), QString());
    } catch (const db::Error& error) {
        file.close();
        messages.error(QStringLiteral("Problem closing database: ") + error.description());
        return false;
    }
    file.close();
    return true;
}

QString programFolderInUseMessage()
{
    return QStringLiteral("Another copy of VELMORA is using the program folder %1: its report and look-up "
                          "databases serve one copy of the program at a time.")
               .arg(QDir::toNativeSeparators(files::programFolder()))
           + CR + QStringLiteral("Close the other copy of VELMORA, then try again.");
}

namespace {

// Another copy of the program holds the side databases of a program folder it shares with this
// one: said as that, not as the meet or the file being in use. What the open did with a journal
// beside the file is said at once.
db::Database openSideDatabase(MeetSession& session, const QString& path, db::OpenMode mode)
{
    try {
        db::Database opened =
            OpenProgramDatabase(path, mode, [&session](const QString& text) { session.prompt().message(text); });
        session.hearFindings(opened);
        return opened;
    } catch (const db::Error& error) {
        if (error.number() == db::err::FileInUse || error.number() == db::err::OpenedExclusivelyElsewhere)
            throw db::Error(ProgramFolderInUse, programFolderInUseMessage());
        throw;
    }
}

} // namespace

bool ProgramFolderInUseElsewhere()
{
    // Asked at every start: the open lock alone answers it, without reading the file's layout.
    return QFileInfo::exists(reportDatabaseFile()) && db::heldElsewhere(reportDatabaseFile());
}

void OpenReportDatabase(MeetSession& session)
{
    // The start-up's check of the report database hands over the connection it opened.
    db::Database& reports = session.ReportDatabase();
    if (reports.isOpen() && reports.mode() == db::OpenMode::Exclusive && reports.path() == reportDatabaseFile()) {
        session.hearFindings(reports);
        return;
    }
    reports = openSideDatabase(session, reportDatabaseFile(), db::OpenMode::Exclusive);
}

void OpenSystemDatabase(MeetSession& session)
{
    const QString path = systemDatabaseFile();
    if (!QFileInfo::exists(path)) {
        session.prompt().message(
            QStringLiteral("The zorv-sys.mdb data look-up file is missing...Please re-install VELMORA"),
            QStringLiteral("VELMORA"), ui::Icon::Error);
        session.endProgram();
        // Only reached where ending was replaced (tests): the open still fails.
        throw db::Error(db::err::FileNotFound, QStringLiteral("Could not find file '%1'.").arg(path));
    }
    session.SystemDatabase() = openSideDatabase(session, path, db::OpenMode::Exclusive);
}

void OpenTranslationDatabase(MeetSession& session)
{
    if (!session.DefaultWorkspace().isOpen())
        throw db::Error(db::err::InvalidOperation, QStringLiteral("Object invalid or no longer set."));
    session.MainLanguageLabels().reset();
    session.MainLanguagePhrases().reset();
    session.TranslationDatabase() = openSideDatabase(session, translationDatabaseFile(), db::OpenMode::Shared);
    session.MainLanguageLabels() = session.TranslationDatabase().selectFirst(QStringLiteral("SELECT * FROM mainlang"));
    session.MainLanguagePhrases() =
        session.TranslationDatabase().selectFirst(QStringLiteral("SELECT * FROM mainlangphrase"));
}

void OpenSideDatabases(MeetSession& session)
{
    try {
        OpenReportDatabase(session);
        OpenSystemDatabase(session);
        OpenTranslationDatabase(session);
    } catch (...) {
        session.MainLanguageLabels().reset();
        session.MainLanguagePhrases().reset();
        session.TranslationDatabase().close();
        session.SystemDatabase().close();
        session.ReportDatabase().close();
        throw;
    }
}

} // namespace velmora::database
