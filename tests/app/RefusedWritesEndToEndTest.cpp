// Every command that writes, run as officials run it through the program's screens while the disk
// refuses: the n-th write of the program's database files refused as a full disk refuses it, then
// with a write error, a sync error and a read error, and the n-th write of the program's own other
// files (settings, exports) as a full disk and as a read-only disk refuse it, n = 1, 2, 3 ... until
// the command ends without meeting the refusal. These refusals are the database layer's and the
// file layer's test switches. After each refusal the command has said so once (what was being
// done, the file, what refused and what to do), the program goes on, the meet is whole, and what
// the command stores is all there or none of it (an old file left as it was); the run that meets
// no refusal stores it all. A new command joins the table with a row.
// Then real disks: small tmpfs disks of the test's own, filled or mounted read-only (the tests
// run as root, whom only a real read-only disk stops), under every file written where the
// official chooses it and under the program folder; these tests skip where no disk can be mounted.
#include "EndToEndSupport.h"

#include "platform/db/DbTesting.h"
#include "platform/errors/WriteRefusal.h"
#include "platform/files/FileTesting.h"
#include "platform/files/Folders.h"
#include "platform/files/ProgramFiles.h"
#include "platform/files/SaveFile.h"
#include "run/RunEventList.h"
#include "shell/CommandRegistry.h"
#include "seeding/SeedRoundList.h"
#include "support/FolderAway.h"
#include "support/TinyDisk.h"
#include "support/UpdatePackages.h"

#include <QComboBox>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>

#include <iostream>
#include <map>
#include <set>

namespace velmora::test {
namespace {

using db::testing::FileFault;

// Where the meets of the table live.
QString meetsFolder()
{
    return QDir::home().filePath(u"zorvs"_s);
}
// The way the meets' folder goes out of reach in the walk with it away (E2E_AWAY names it).
AwayWay awayWay()
{
    for (const FolderAwayWay& way : FolderAwayWays)
        if (env("E2E_AWAY") == QLatin1String(way.name))
            return way.way;
    return AwayWay::Renamed;
}
bool& meetsFolderIsAway()
{
    static bool away = false;
    return away;
}
// The disk's refusals the program had given when the meets' folder went away.
quint64& refusalsWhenAway()
{
    static quint64 given = 0;
    return given;
}

// A disk that refuses: under the database files (the meets, the program folder's databases, their
// copies) as a full or failing disk refuses them, or under the program's own other files (its
// settings files, exports, interchange and timing files, web pages) as a full disk refuses them;
// or the meets' folder out of reach (renamed away as a share that drops, another folder mounted
// over it, its disk unmounted, closed to the official; then back), which refuses every write
// into it meanwhile.
struct Refusal {
    bool ofTheDatabases;
    FileFault fault; // of the database files
    const char* name;
    int code = ENOSPC; // the system's error the program's own files are refused with
    bool folderAway = false;

    void inject(int nth) const
    {
        if (folderAway) {
            // Away for the first run; the next finds it back, and the command takes its write.
            if (nth == 1 && !meetsFolderIsAway()) {
                refusalsWhenAway() = db::diskRefusalCount();
                meetsFolderIsAway() = folderaway::away(awayWay(), meetsFolder());
                check(meetsFolderIsAway(), u"the meets' folder goes out of reach"_s);
            }
        } else if (ofTheDatabases) {
            db::testing::injectFileFault(fault, nth);
        } else {
            files::testing::refuseWrites(nth, code);
        }
    }
    int refused() const
    {
        if (folderAway)
            return meetsFolderIsAway() ? int(db::diskRefusalCount() - refusalsWhenAway()) : 0;
        return ofTheDatabases ? db::testing::refusedFileSteps() : files::testing::refusedWrites();
    }
    // What the official is to be told refused the write, after what was being done; none for a
    // disk that failed a read.
    QString said() const
    {
        if (folderAway)
            return folderaway::said(awayWay(), meetsFolder());
        if (!ofTheDatabases)
            return errors::refusalWords(code == EROFS ? errors::Refusal::ReadOnlyDisk : errors::Refusal::NoRoom);
        switch (fault) {
        case FileFault::DiskFull:
            return errors::refusalWords(errors::Refusal::NoRoom);
        case FileFault::WriteError:
        case FileFault::SyncError:
            return errors::refusalWords(errors::Refusal::DiskFailed);
        case FileFault::ReadError:
            break;
        }
        return QString();
    }
};
const Refusal Refusals[] = {{true, FileFault::DiskFull, "a full disk"},
                            {true, FileFault::WriteError, "a write error"},
                            {true, FileFault::SyncError, "a sync error"},
                            {true, FileFault::ReadError, "a read error"},
                            {false, FileFault::DiskFull, "a full disk under the program's own files"},
                            // The file layer's switch with a read-only disk's error: the tests run
                            // as root, whom no file's rights stop.
                            {false, FileFault::DiskFull, "a read-only disk under the program's own files", EROFS}};
const Refusal FolderAway{true, FileFault::DiskFull, "the meets' folder out of reach", ENOSPC, true};

// The disk sound again, under every file, and the meets' folder back.
void liftRefusals()
{
    db::testing::liftFileFault();
    files::testing::liftRefusal();
    if (std::exchange(meetsFolderIsAway(), false))
        check(folderaway::back(awayWay(), meetsFolder()), u"the meets' folder is back"_s);
}

// The log-in that comes next: Admin, the meet open shared or alone.
void logInAs(bool shared)
{
    expect(u"frmLogIn"_s, [shared](QWidget* login) {
        click(login, u"OptUserName_0"_s);
        click(login, shared ? u"optOpenDatabaseMethod_1"_s : u"optOpenDatabaseMethod_0"_s);
        click(login, u"cmdOk"_s);
    });
}

// Whether a message says what was being done before the file it names: words other than a bare
// "Error" or "Problem" and a number ("Error: 3043, Saving the athlete: /home/...").
// The words of a message before the file it names, or the folder out of reach.
QString beforeTheRefusal(const QString& text)
{
    qsizetype refusal = text.indexOf(u'/');
    if (const qsizetype folder = text.indexOf(u"The meet's folder "_s); folder >= 0 && (refusal < 0 || folder < refusal))
        refusal = folder;
    return text.left(refusal);
}
bool namesWhatWasDone(const QString& text)
{
    static const QRegularExpression bare(u"\\b(Error|Problem)\\b|[0-9]+"_s);
    const QString before = beforeTheRefusal(text).remove(bare);
    return std::any_of(before.cbegin(), before.cend(), [](QChar c) { return c.isLetter(); });
}

// Whether a message says an error number before the file it names ("Error: 20513, Heat Sheet:
// /home/..."), which tells the official nothing the refusal's own words do not.
bool saysANumberFirst(const QString& text)
{
    static const QRegularExpression number(u"(^|: )[0-9]+[ ,]"_s);
    return beforeTheRefusal(text).contains(number);
}

// Whether a message names a file the program works on under a name of its own (a copy being
// made, a scratch folder), which the official never chose and will not find.
bool namesAWorkingFile(const QString& text)
{
    static const QRegularExpression working(u"/\\.[^/']+\\.(tmp|scratch|creating)\\b"_s);
    return text.contains(working);
}

// The one thing the official does that writes (a key, a click): the disk refuses from begin() on,
// until end(), once what it set going has run its course.
class Doing {
public:
    Doing(ui::ScriptedPrompt& prompt, const Refusal& refusal, int nth) : m_prompt(prompt), m_refusal(refusal), m_nth(nth) {}
    ~Doing() { m_prompt.onMessage = {}; }
    Doing(const Doing&) = delete;
    Doing& operator=(const Doing&) = delete;

    void begin()
    {
        // What is said once the disk has refused a step.
        m_prompt.onMessage = [this](const QString& text) {
            if (m_begun && !m_ended && m_refusal.refused() > 0)
                m_saidAfter << text;
        };
        m_toldBefore = toldRefusals();
        m_refusal.inject(m_nth);
        m_begun = true;
    }
    void end()
    {
        settle();
        m_refused = m_refusal.refused();
        m_told = toldRefusals() - m_toldBefore;
        liftRefusals();
        m_ended = true;
    }
    bool done() const { return m_begun && m_ended; }
    int refused() const { return m_refused; }
    // Of them, those the program tells (a file it writes again later it does not).
    quint64 told() const { return m_told; }
    // The messages said from the first refused step on, to end().
    const QStringList& saidAfterTheRefusal() const { return m_saidAfter; }

private:
    ui::ScriptedPrompt& m_prompt;
    const Refusal& m_refusal;
    int m_nth;
    bool m_begun = false;
    bool m_ended = false;
    int m_refused = 0;
    quint64 m_toldBefore = 0;
    quint64 m_told = 0;
    QStringList m_saidAfter;

    static quint64 toldRefusals() { return db::diskRefusalCount() + files::diskRefusalCount(); }
};

// A command that writes, as the official runs it.
struct WritingCommand {
    QString name;
    // Runs it once through the program's screens, the doing that writes between `doing`'s begin()
    // and end(); `attempt` counts the runs from 1, so that each can store a value of its own.
    // Returns once the command is over and its windows closed.
    std::function<void(shell::frmVelmora&, ui::ScriptedPrompt&, int attempt, Doing& doing)> run;
    // What the command stores (rows of the meet, files), as it stands now.
    std::function<QString(shell::frmVelmora&)> stored;
    // What is missing of what the run numbered `attempt` stores (empty: it is all there).
    std::function<QString(shell::frmVelmora&, int attempt)> missing;
    // The messages a run that meets no refusal ends with, each the start of one.
    QStringList saidWhenDone = {};
    // Run with the meet open shared (else alone), as the command is used.
    bool shared = false;
    // What the meet is given before each run, so that the run's change shows.
    std::function<void(shell::frmVelmora&)> prepare = {};
    // The command closes the meet and opens it again: after a refusal too, the meet is open.
    bool opensTheMeetAgain = false;
    // Walked under full disks only (a failing disk's refusals are walked by the row before it).
    bool fullDisksOnly = false;
    // The command refuses a meet open shared: walked with the meet open alone only.
    bool aloneOnly = false;
    // The command closes the meet and opens it again (to copy it, rebuild it or put a backup in
    // its place): with the meets' folder out of reach it refuses before it closes anything, and
    // once the folder is back a result typed after it is stored. One that cannot open the meet
    // again after its close (a failing disk) says so after its own words.
    bool closesTheMeet = false;
    // Walked with the meets' folder out of reach in its own mode only: another row walks the
    // command in the other.
    bool inItsModeOnly = false;
};

// The words a refused write is said after, the command's own, of the commands whose words are
// read (any other says what was being done in words of its own).
const std::map<QString, QString> refusalSaidAfter = {
    {u"a result stored"_s, u"Error storing the result: "_s},
    {u"Enter Times"_s, u"Error: Enter Times: "_s},
    {u"Preview / Adjust"_s, u"Problem saving heats and lanes. Nothing was changed.\nPreview / Adjust: "_s},
    {u"Backup"_s, u"Backup failed: "_s},
    {u"Backup of a meet open shared"_s, u"Backup failed: "_s},
    {u"Restore"_s, u"Restore failed: "_s},
    {u"Repair and Compact"_s, u"mnuRepair_Click: "_s},
    {u"Save As"_s, u"Save As failed: "_s},
};

// Rows one a line, their values trimmed between bars.
QString linesOf(const std::vector<db::Row>& rows)
{
    QStringList lines;
    for (const db::Row& row : rows) {
        QStringList values;
        for (int c = 0; c < row.count(); ++c)
            values << row.value(c).toString().trimmed();
        lines << values.join(u'|');
    }
    return lines.join(u'\n');
}

// The rows a query gives of the open meet.
QString meetRows(shell::frmVelmora& window, const QString& sql, const QVariantList& values = {})
{
    if (!window.session().MeetDatabase().isOpen())
        return u"no meet open"_s;
    return linesOf(window.session().MeetDatabase().select(sql, values));
}

// Every row of the meet's tables that the table fills: of the open meet, or of the file `path`.
const QString EveryRow =
    u"SELECT 'athlete', Ath_no, Last_name, Team_no, Comp_no, 0 FROM Athlete UNION ALL "
    u"SELECT 'entry', Event_ptr, Ath_no, Fin_heat || ' ' || Fin_lane, Fin_Time, Fin_place FROM Entry UNION ALL "
    u"SELECT 'event', Event_ptr, Event_no, Event_stat, Event_dist, 0 FROM Event ORDER BY 1, 2, 3"_s;
QString everyRowOf(shell::frmVelmora& window)
{
    return meetRows(window, EveryRow);
}
QString everyRowOf(const QString& path)
{
    return linesOf(db::Database::open(path, db::OpenMode::ReadOnly).select(EveryRow));
}

// A time as the official types it in this locale, of its own for each run: 11.10 to 11.99.
QString typedTime(int attempt)
{
    return decimal("11.") + QString::number(10 + attempt % 90);
}

// The times and places of the 100 m's lanes.
QString laneTimes(shell::frmVelmora& window)
{
    return meetRows(window, u"SELECT Fin_lane, Fin_Time, Fin_place FROM Entry WHERE Event_ptr = 1 ORDER BY Fin_lane"_s);
}

// What a lane of the 100 m lacks of the time typed in the run numbered `attempt`.
QString laneMissing(shell::frmVelmora& window, int lane, int attempt)
{
    const QString held = meetRows(window, u"SELECT round(Fin_Time, 2) FROM Entry WHERE Event_ptr = 1 AND Fin_lane = ?"_s, {lane});
    const QString wanted = QString::number(typedTime(attempt).replace(u',', u'.').toDouble());
    return held == wanted ? QString() : u"lane "_s + QString::number(lane) + u" holds "_s + held + u", not "_s + wanted;
}

// The run screen on the event numbered `eventNo`; `act` works there and the screen closes.
void onEvent(shell::frmVelmora& window, int eventNo, const std::function<void(QWidget*)>& act)
{
    onRunScreen(window, [eventNo, act](QWidget* run) {
        auto* events = child<QTableView>(run, u"TDBGridEvt"_s);
        for (int row = 0; events && row < events->model()->rowCount(); ++row)
            if (events->model()->index(row, run::RunListColumn::ShownNumber).data().toString().trimmed()
                == QString::number(eventNo))
                chooseEventRow(run, row + 1);
        act(run);
    });
}

// The zip of the last backup the table made.
QString& lastBackup()
{
    static QString zip;
    return zip;
}

// The athletes of the roster the import of `attempt` reads, written into club/.
QString rosterOf(int attempt)
{
    QStringList lines{u"Club roster"_s};
    for (int i = 1; i <= 5; ++i)
        lines << u"I;Imp%1-%2;Pat;;M;03/05/2008;hawk;Hawks;;10;1 Main St;;Springfield;;;;;;;;;;;"_s.arg(attempt).arg(i);
    const QString path = QDir::home().filePath(u"club/roster%1.txt"_s.arg(attempt));
    QDir().mkpath(QFileInfo(path).absolutePath());
    files::writeLines(path, lines);
    return path;
}

// The key and text of the first phrase of the language the translation screen was given.
std::pair<QString, QString>& chosenPhrase()
{
    static std::pair<QString, QString> phrase;
    return phrase;
}

// The new meet the run numbered `attempt` makes.
QString newMeetFile(int attempt)
{
    return QDir::home().filePath(u"zorvs/New%1.mdb"_s.arg(attempt));
}

// The folder the export of `attempt` is copied into.
QString exportFolder(int attempt)
{
    return QDir::home().filePath(u"exports/%1"_s.arg(attempt));
}

// The bytes of a file; empty when it cannot be read.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file under `folder`, hidden ones too, with its size, one a line.
QString filesUnder(const QString& folder)
{
    QStringList found;
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        found << QDir(folder).relativeFilePath(path) + u' ' + QString::number(QFileInfo(path).size());
    }
    found.sort();
    return found.join(u'\n');
}

// The folder File, Unzip any File unpacks into, and the text of the n-th file of the zip of the
// run numbered `attempt`, large enough to be written in several steps.
QString unzipFolder()
{
    return QDir::home().filePath(u"unzipped"_s);
}
QByteArray unzippedText(int attempt, int n)
{
    return QByteArray("run ") + QByteArray::number(attempt) + " file " + QByteArray::number(n) + '\n'
           + QByteArray(200000, char('a' + n));
}

// A command of the main window's menus as the official reaches it from the keyboard: its
// shortcut (Ctrl+B), else Alt and its menu's letter, then its own letter; each key goes where the
// keyboard is when it is taken (the menu, while one is open).
QChar letterOf(const QString& text)
{
    const qsizetype at = text.indexOf(u'&');
    return at >= 0 && at + 1 < text.size() ? text.at(at + 1).toLower() : QChar();
}
void keyToTheKeyboard(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* at = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget();
    check(at != nullptr, u"some widget has the keyboard"_s);
    if (at)
        QTest::keyClick(at, key, modifiers);
}
void byKeys(shell::frmVelmora& window, const QString& name)
{
    QAction* action = window.menuAction(name);
    check(action && action->isEnabled(), u"menu command "_s + name + u" is there and enabled"_s);
    if (!action || !action->isEnabled())
        return;
    window.activateWindow();
    settle();
    check(QApplication::focusWidget() && QApplication::focusWidget()->window() == &window,
          u"the main window has the keyboard for "_s + name);
    if (!action->shortcut().isEmpty()) {
        const QKeyCombination shortcut = action->shortcut()[0];
        keyToTheKeyboard(shortcut.key(), shortcut.keyboardModifiers());
        return;
    }
    QMenu* menu = nullptr;
    for (QObject* holder : action->associatedObjects())
        menu = qobject_cast<QMenu*>(holder) ? qobject_cast<QMenu*>(holder) : menu;
    const QChar menuLetter = menu ? letterOf(menu->title()) : QChar();
    const QChar letter = letterOf(action->text());
    check(!menuLetter.isNull() && !letter.isNull(), name + u" and its menu have a letter"_s);
    if (menuLetter.isNull() || letter.isNull())
        return;
    keyToTheKeyboard(Qt::Key(menuLetter.toUpper().unicode()), Qt::AltModifier);
    settle();
    check(QApplication::activePopupWidget() == menu, u"Alt+"_s + menuLetter + u" opens the menu of "_s + name);
    keyToTheKeyboard(Qt::Key(letter.toUpper().unicode()));
}

// File, Backup into ~/backups, by Ctrl+B.
void backUp(shell::frmVelmora& window, ui::ScriptedPrompt&, int, Doing& doing)
{
    const QString folder = QDir::home().filePath(u"backups"_s);
    QDir().mkpath(folder);
    chooseFile(folder);
    doing.begin();
    byKeys(window, u"mnuBackupdb"_s);
    doing.end();
}
QString backupsStored(shell::frmVelmora&)
{
    return QDir(QDir::home().filePath(u"backups"_s)).entryList(QDir::Files | QDir::Hidden).join(u' ');
}
QString backupMissing(shell::frmVelmora&, int)
{
    const QStringList zips = QDir(QDir::home().filePath(u"backups"_s)).entryList({u"*.zip"_s});
    if (zips.isEmpty())
        return u"no backup"_s;
    lastBackup() = QDir(QDir::home().filePath(u"backups"_s)).filePath(zips.first());
    return QString();
}

// The athlete Preview / Adjust moves from lane 2 to lane 1 of the 100 m.
QString& movedToLaneOne()
{
    static QString name;
    return name;
}
// The 100 m's athletes by lane.
const QString HundredLanes = u"SELECT a.Last_name || ' ' || e.Fin_lane FROM Entry e JOIN Athlete a ON a.Ath_no = e.Ath_no "
                             u"WHERE e.Event_ptr = 1 ORDER BY e.Fin_lane"_s;
// The road race's chute 1 times by rank, in seconds.
const QString RaceTimes = u"SELECT round(Fin_Time, 1) FROM CCtime WHERE Event_ptr = 4 AND Chute_no = 1 AND Ath_no = 0 "
                          u"ORDER BY Chute_rank"_s;
// A finish time of the run numbered `attempt` as the official types it into Enter Times, and in
// seconds as the meet holds it: before the race's first (15:01), so that it stays rank 1's as
// the times are kept in their order.
QString chuteTime(int attempt)
{
    return decimal(u"14:%1.5"_s.arg(10 + attempt % 50).toLatin1().constData());
}
QString chuteSeconds(int attempt)
{
    return QString::number(14 * 60 + 10 + attempt % 50 + 0.5);
}

const QList<WritingCommand>& writingCommands()
{
    static const QList<WritingCommand> commands{
        // A time typed into lane 1 of the first heat and Enter, then Ctrl+F5 and back, and Close.
        {u"a result stored"_s,
         [](shell::frmVelmora& window, ui::ScriptedPrompt&, int attempt, Doing& doing) {
             onEvent(window, 1, [attempt, &doing](QWidget* run) {
                 doing.begin();
                 typeResult(run, 1, typedTime(attempt));
                 doing.end();
                 typeOnRunScreen(run, Qt::Key_F5, Qt::ControlModifier);
                 typeOnRunScreen(run, Qt::Key_F4, Qt::ControlModifier);
             });
         },
         [](shell::frmVelmora& window) { return laneTimes(window); },
         [](shell::frmVelmora& window, int attempt) { return laneMissing(window, 1, attempt); },
         {},
         true},
        // On the run screen, Ctrl+F5 to the next event (its lock taken, the one before let go), then
        // Ctrl+F4 back and a time typed into lane 2: the screen goes on as ever. A Ctrl+F5 the disk
        // refused leaves the screen on event 1.
        {u"the run screen's Ctrl+F5"_s,
         [](shell::frmVelmora& window, ui::ScriptedPrompt&, int attempt, Doing& doing) {
             onEvent(window, 1, [attempt, &doing](QWidget* run) {
                 doing.begin();
                 typeOnRunScreen(run, Qt::Key_F5, Qt::ControlModifier);
                 doing.end();
                 const bool moved = heatCaption(run).contains(u"Event 2 "_s);
                 check(moved || (doing.refused() > 0 && heatCaption(run).contains(u"Event 1 "_s)),
                       u"on event 2, or on event 1 where the disk refused the move: "_s + heatCaption(run));
                 if (moved)
                     typeOnRunScreen(run, Qt::Key_F4, Qt::ControlModifier);
                 check(heatCaption(run).contains(u"Event 1 "_s), u"back on event 1: "_s + heatCaption(run));
                 typeResult(run, 2, typedTime(attempt));
             });
         },
         [](shell::frmVelmora& window) { return laneTimes(window); },
         [](shell::frmVelmora& window, int attempt) { return laneMissing(window, 2, attempt); },
         {},
         true},
        // Run, Adjust of the 100 m's heat: lane 2's athlete typed into lane 1 in Preview / Adjust,
        // Accept. After a refusal the window stays open as adjusted: Close, not kept.
        {u"Preview / Adjust"_s,
         [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt, int, Doing& doing) {
             onEvent(window, 1, [&prompt, &doing](QWidget* run) {
                 expect(u"frmSeedPreview"_s, [&prompt, &doing](QWidget* preview) {
                     auto* heat = child<QTableView>(preview, u"TDBGridSeeding"_s);
                     movedToLaneOne() = heat ? heat->model()->index(1, 3).data().toString().section(u',', 0, 0) : QString();
                     typeInGrid(heat, 2, 0, u"1"_s);
                     settle();
                     doing.begin();
                     click(preview, u"cmdAccept"_s);
                     doing.end();
                     if (preview->isVisible()) {
                         prompt.queueAnswer(ui::Answer::No); // the changes not kept
                         click(preview, u"cmdClose"_s);
                     }
                 });
                 click(run, u"cmdAdjust"_s);
             });
         },
         [](shell::frmVelmora& window) { return meetRows(window, HundredLanes); },
         [](shell::frmVelmora& window, int) {
             const QString first = meetRows(window, HundredLanes).section(u'\n', 0, 0);
             return first == movedToLaneOne() + u" 1"_s ? QString() : u"lane 1 holds "_s + first + u", not "_s + movedToLaneOne();
         },
         {},
         true},
        // Set-up, Meet Set-up: a new name, OK.
        {u"Meet Set-up saved"_s,
         [](shell::frmVelmora& window, ui::ScriptedPrompt&, int attempt, Doing& doing) {
             expect(u"frmMeetDesc"_s, [attempt, &doing](QWidget* setup) {
                 type(setup, u"txtMeetData_0"_s, u"Spring Relays %1"_s.arg(attempt));
                 doing.begin();
                 click(setup, u"cmdOk"_s);
                 doing.end();
                 // A set-up that could not be stored stays, as typed, for the official to try again
                 // or leave.
                 if (setup->isVisible())
                     click(setup, u"cmdCancel"_s);
             });
             menu(window, u"mnuMeetDesc"_s);
         },
         [](shell::frmVelmora& window) { return meetRows(window, u"SELECT Meet_name1, Meet_start, Meet_end FROM Meet"_s); },
         [](shell::frmVelmora& window, int attempt) {
             const QString name = meetRows(window, u"SELECT Meet_name1 FROM Meet"_s);
             return name == u"Spring Relays %1"_s.arg(attempt) ? QString() : u"the meet is named "_s + name;
         },
         {},
         true},
        // Seeding: the 200 m ticked, Start Seeding, no questions.
        {u"seeding"_s,
         [](shell::frmVelmora& window, ui::ScriptedPrompt&, int, Doing& doing) {
             expect(u"frmSeedMenu"_s, [&doing](QWidget* seeding) {
                 QTimer::singleShot(0, seeding, [seeding, &doing] {
                     settle();
                     for (const char* option : {"chkPrompt", "chkPreview", "chkAskQuestions"})
                         if (auto* box = child<QAbstractButton>(seeding, QString::fromLatin1(option)); box && box->isChecked())
                             box->click();
                     auto* grid = child<QTableView>(seeding, u"TDBGridEvt"_s);
                     for (int row = 0; grid && row < grid->model()->rowCount(); ++row)
                         if (grid->model()->index(row, seeding::seedcol::EventNumber).data().toString().trimmed() == u"2"_s)
                             clickGridCell(grid, row, seeding::seedcol::Title);
                     doing.begin();
                     click(seeding, u"cmdStartSeed"_s);
                     doing.end();
                     click(seeding, u"cmdClose"_s);
                 });
             });
             menu(window, u"mnuSeeding"_s);
         },
         [](shell::frmVelmora& window) {
             return meetRows(window, u"SELECT Ath_no, Fin_heat, Fin_lane FROM Entry WHERE Event_ptr = 2 ORDER BY Ath_no"_s);
         },
         [](shell::frmVelmora& window, int) {
             const QString unseeded = meetRows(
                 window, u"SELECT count(*) FROM Entry WHERE Event_ptr = 2 AND (coalesce(Fin_heat, 0) = 0 OR coalesce(Fin_lane, 0) = 0)"_s);
             return unseeded == u"0"_s ? QString() : unseeded + u" entries of the 200 m unseeded"_s;
         },
         {u"Seeding completed !"_s},
         true},
        // Run: the 400 m final, every lane timed, Score Event (its results list previewed).
        {u"Score Event"_s,
         [](shell::frmVelmora& window, ui::ScriptedPrompt&, int attempt, Doing& doing) {
             onEvent(window, 3, [attempt, &doing](QWidget* run) {
                 // Its results list follows a score that is stored (not one the disk refused).
                 printPreviewTo(outPath(u"scored-%1.pdf"_s.arg(attempt)));
                 doing.begin();
                 click(run, u"cmdScore"_s);
                 doing.end();
             });
         },
         [](shell::frmVelmora& window) {
             return meetRows(window, u"SELECT Event_stat FROM Event WHERE Event_ptr = 3 UNION ALL "
                                     u"SELECT Fin_place || ' ' || coalesce(Fin_points, 0) FROM Entry WHERE Event_ptr = 3"_s);
         },
         [](shell::frmVelmora& window, int) {
             const QString status = meetRows(window, u"SELECT Event_stat FROM Event WHERE Event_ptr = 3"_s);
             return status == u"S"_s ? QString() : u"the 400 m is "_s + status;
         },
         {},
         true},
        // Run, CC/RR, Update of the road race, answered Yes; the module and the run screen closed.
        {u"Update of a race"_s,
         [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt, int, Doing& doing) {
             expect(u"frmRun"_s, [&prompt, &doing](QWidget* run) {
                 expect(u"frmCCmodule"_s, [&prompt, &doing](QWidget* module) {
                     QTimer::singleShot(0, module, [module, &prompt, &doing] {
                         prompt.queueAnswer(ui::Answer::Yes);
                         doing.begin();
                         trigger(module, u"mnuUpdate"_s);
                         doing.end();
                         trigger(module, u"mnuClose"_s);
                     });
                 });
                 QTimer::singleShot(0, run, [run] {
                     trigger(run, u"mnuCCRR"_s);
                     closeRun(run);
                 });
             });
             menu(window, u"mnuRun"_s);
         },
         [](shell::frmVelmora& window) {
             return meetRows(window, u"SELECT Event_stat FROM Event WHERE Event_ptr = 4 UNION ALL "
                                     u"SELECT Ath_no || ' ' || coalesce(Fin_place, 0) || ' ' || coalesce(round(Fin_Time, 2), 0) "
                                     u"FROM Entry WHERE Event_ptr = 4"_s);
         },
         [](shell::frmVelmora& window, int) {
             const QString unplaced = meetRows(window, u"SELECT count(*) FROM Entry WHERE Event_ptr = 4 AND coalesce(Fin_place, 0) = 0"_s);
             return unplaced == u"0"_s ? QString() : unplaced + u" runners of the race without a place"_s;
         },
         {},
         true},
        // Run, CC/RR, Enter Times of the road race's chute: a time of its own typed into rank 1,
        // Save; after a refusal the window, open as typed, is closed without saving.
        {u"Enter Times"_s,
         [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt, int attempt, Doing& doing) {
             inModule(window, [&prompt, &doing, attempt](QWidget* module) {
                 expectEnterTimes([&prompt, &doing, attempt](const QPointer<QWidget>& times, const QPointer<QTableView>&) {
                     // Typed into the cell open on rank 1's time, ended with Enter.
                     auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                     check(editor != nullptr, u"Enter Times opens rank 1's time for typing"_s);
                     if (editor) {
                         QTest::keyClicks(editor, chuteTime(attempt));
                         QTest::keyClick(editor, Qt::Key_Return);
                         settle();
                     }
                     doing.begin();
                     click(times, u"cmdSave"_s);
                     doing.end();
                     if (doing.refused() > 0)
                         prompt.queueAnswer(ui::Answer::No); // not saved
                     click(times, u"cmdClose"_s);
                 });
                 trigger(module, u"mnuTimes"_s);
                 trigger(module, u"mnuClose"_s);
             });
         },
         [](shell::frmVelmora& window) { return meetRows(window, RaceTimes); },
         [](shell::frmVelmora& window, int attempt) {
             const QString first = meetRows(window, RaceTimes).section(u'\n', 0, 0);
             return first == chuteSeconds(attempt) ? QString() : u"rank 1's time is "_s + first;
         },
         {},
         true},
        // File, Import, Semi-Colon Delimited Rosters/Entries of a roster of five, both questions Yes.
        {u"an import"_s,
         [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt, int attempt, Doing& doing) {
             chooseFile(rosterOf(attempt));
             prompt.queueAnswer(ui::Answer::Yes);
             prompt.queueAnswer(ui::Answer::Yes);
             doing.begin();
             menu(window, u"mnuImpSemiColon"_s);
             doing.end();
         },
         [](shell::frmVelmora& window) {
             return meetRows(window, u"SELECT Last_name FROM Athlete WHERE Last_name LIKE 'Imp%' ORDER BY Ath_no"_s);
         },
         [](shell::frmVelmora& window, int attempt) {
             const QString found = meetRows(window, u"SELECT count(*) FROM Athlete WHERE Last_name LIKE 'Imp%1-%'"_s.arg(attempt));
             return found == u"5"_s ? QString() : found + u" of the roster's five athletes"_s;
         },
         {}, false, {}, false, false, true},
        // Athletes, Add Athletes: a new athlete with an entry in the 1500 m, OK; the editor then
        // closed with Cancel (it stays open as typed after a refusal, for OK to take it again).
        {u"an athlete saved"_s,
         [](shell::frmVelmora& window, ui::ScriptedPrompt&, int attempt, Doing& doing) {
             inNewAthleteEditor(window, [attempt, &doing](QWidget* editor) {
                 type(editor, u"txtAthData_0"_s, u"Saved%1"_s.arg(attempt));
                 type(editor, u"txtAthData_1"_s, u"Pat"_s);
                 click(editor, u"optMale"_s);
                 type(editor, u"txtAthData_5"_s, u"30"_s);
                 settle();
                 auto* eligible = child<QTableView>(editor, u"TDBGridEntries"_s);
                 for (int row = 0; eligible && row < eligible->model()->rowCount(); ++row)
                     if (eligible->model()->index(row, 1).data().toString().contains(u"1500"_s))
                         clickGridCell(eligible, row, 1);
                 settle();
                 doing.begin();
                 click(editor, u"cmdOk"_s);
                 doing.end();
                 click(editor, u"cmdCancel"_s);
             });
         },
         [](shell::frmVelmora& window) {
             return meetRows(window, u"SELECT a.Last_name, count(e.Ath_no) FROM Athlete a LEFT JOIN Entry e ON e.Ath_no = a.Ath_no "
                                     u"WHERE a.Last_name LIKE 'Saved%' GROUP BY a.Ath_no, a.Last_name ORDER BY a.Ath_no"_s);
         },
         [](shell::frmVelmora& window, int attempt) {
             const QString entries = meetRows(window, u"SELECT count(*) FROM Athlete a JOIN Entry e ON e.Ath_no = a.Ath_no "
                                                      u"WHERE a.Last_name = ? AND e.Event_ptr = 5"_s,
                                              {u"Saved%1"_s.arg(attempt)});
             return entries == u"1"_s ? QString() : u"the athlete has "_s + entries + u" entries in the 1500 m"_s;
         }},
        // File, Export, Entries for Velmora Merge of same meet: OK in its options and its counts,
        // copied into a folder of its own.
        {u"an export written"_s,
         [](shell::frmVelmora& window, ui::ScriptedPrompt&, int attempt, Doing& doing) {
             const QString folder = exportFolder(attempt);
             QDir().mkpath(folder);
             expect(u"frmExportResults"_s, [](QWidget* options) { click(options, u"cmdOk"_s); });
             expect(u"frmCLImpCnt"_s, [](QWidget* counts) { click(counts, u"cmdOk"_s); });
             chooseFile(folder);
             doing.begin();
             menu(window, u"mnuExpEntries"_s);
             doing.end();
         },
         [](shell::frmVelmora&) { return filesUnder(QDir::home().filePath(u"exports"_s)); },
         [](shell::frmVelmora&, int attempt) {
             const QByteArray copied = bytesOf(QDir(exportFolder(attempt)).filePath(u"tcl01-01.tcl"_s));
             return !copied.isEmpty() && copied == bytesOf(QDir(files::programFolder()).filePath(u"temp.tcl"_s))
                        ? QString()
                        : u"the copy is not the export"_s;
         },
         {u"Export successful !"_s}},
        // Events, Records, Update: the 400 m's better time (and a first record of each event that has
        // none) reviewed and kept.
        {u"the records update"_s,
         [](shell::frmVelmora& window, ui::ScriptedPrompt&, int, Doing& doing) {
             expect(u"frmEvents"_s, [](QWidget* events) {
                 QTimer::singleShot(0, events, [events] {
                     click(events, u"cmdRecords"_s);
                     click(events, u"cmdClose"_s);
                 });
             });
             expect(u"frmRecords"_s, [&doing](QWidget* screen) {
                 actOnceSettled(screen, [screen, &doing] {
                     expect(u"frmRecordsUpdate"_s, [](QWidget* review) {
                         click(review, u"cmdOk"_s);
                         // A write refused keeps the review as ticked: the official leaves it for now.
                         if (review->isVisible())
                             click(review, u"cmdCancel"_s);
                     });
                     doing.begin();
                     click(screen, u"cmdUpdate"_s);
                     doing.end();
                     // No review follows a scan the disk refused.
                     if (!expected().empty() && expected().front().what == u"frmRecordsUpdate"_s)
                         expected().pop_front();
                     click(screen, u"cmdClose"_s);
                 });
             });
             menu(window, u"mnuEvents"_s);
         },
         [](shell::frmVelmora& window) { return meetRows(window, u"SELECT round(Record_Time, 2), Record_Holder FROM RecordsbyEvent"_s); },
         [](shell::frmVelmora& window, int) {
             const QString record = meetRows(
                 window, u"SELECT round(Record_Time, 2) || ' ' || Record_Holder FROM RecordsbyEvent WHERE event_ptr = 3"_s);
             return record == u"51.0 Pat Lap1"_s ? QString() : u"the record is "_s + record;
         },
         {},
         false,
         [](shell::frmVelmora& window) {
             // The update also sets a first record for the events that have none.
             window.session().MeetDatabase().execute(u"DELETE FROM RecordsbyEvent WHERE event_ptr <> 3"_s);
             window.session().MeetDatabase().execute(
                 u"UPDATE RecordsbyEvent SET Record_Time = 55.0, Record_Holder = 'Old Holder' WHERE event_ptr = 3"_s);
         }},
        // Set-up, Photo Finish Interface: another system chosen, OK; stored in the settings file.
        {u"a settings file saved"_s,
         [](shell::frmVelmora& window, ui::ScriptedPrompt&, int attempt, Doing& doing) {
             expect(u"frmTimerVendor"_s, [attempt, &doing](QWidget* dialog) {
                 click(dialog, attempt % 2 ? u"optTimer_4"_s : u"optTimer_1"_s);
                 doing.begin();
                 click(dialog, u"cmdOk"_s);
                 doing.end();
                 if (dialog->isVisible())
                     click(dialog, u"cmdCancel"_s);
             });
             menu(window, u"mnuTimingConsole"_s);
         },
         [](shell::frmVelmora&) { return QString::fromLatin1(bytesOf(files::systemSettingsFile())); },
         [](shell::frmVelmora&, int attempt) {
             const QString stored = database::ReadSystemSetting(database::SettingsLine::FinishTimerKind).value_or(QString());
             const QString chosen = attempt % 2 ? u"MACF"_s : u"LYNXS"_s;
             return stored == chosen ? QString() : u"the settings file holds "_s + stored + u", not "_s + chosen;
         }},
        // Reports, Meet Program of every event, printed from its preview.
        {u"a printout"_s,
         [](shell::frmVelmora& window, ui::ScriptedPrompt&, int attempt, Doing& doing) {
             expect(u"frmRptMeetProg"_s, [attempt, &doing](QWidget* form) {
                 click(form, u"cmdSelectAll"_s);
                 printPreviewTo(outPath(u"program-%1.pdf"_s.arg(attempt)));
                 QTimer::singleShot(0, form, [form, &doing] {
                     doing.begin();
                     click(form, u"cmdCreateReport"_s);
                     doing.end();
                     click(form, u"cmdClose"_s);
                 });
             });
             menu(window, u"mnuRptMeetProgram"_s);
         },
         [](shell::frmVelmora&) { return QDir(outPath(QString())).entryList({u"program-*.pdf"_s}).join(u' '); },
         [](shell::frmVelmora&, int attempt) {
             const QString pdf = outPath(u"program-%1.pdf"_s.arg(attempt));
             const QString text = QFileInfo::exists(pdf) ? pdfText(pdf) : QString();
             return text.contains(u"LaneA, Pat"_s) && text.contains(u"Lap4, Pat"_s) ? QString() : u"the program lacks its entries"_s;
         }},
        // File, Purge, Reset Event Results Only of the 400 m, Yes; then Close.
        {u"Purge"_s,
         [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt, int, Doing& doing) {
             expect(u"frmPurgeReset"_s, [&prompt, &doing](QWidget* screen) {
                 auto* list = child<QTableWidget>(screen, u"grdEvents"_s);
                 for (int row = 0; list && row < list->rowCount(); ++row)
                     if (list->item(row, 0)->text() == u"3"_s)
                         list->item(row, 0)->setCheckState(Qt::Checked);
                 prompt.queueAnswer(ui::Answer::Yes);
                 doing.begin();
                 click(screen, u"cmdOk"_s);
                 doing.end();
                 click(screen, u"cmdCancel"_s);
             });
             menu(window, u"mnuPurgeResetResultsOnly"_s);
         },
         [](shell::frmVelmora& window) {
             return meetRows(window, u"SELECT Event_stat FROM Event WHERE Event_ptr = 3 UNION ALL "
                                     u"SELECT coalesce(round(Fin_Time, 2), 0) || ' ' || coalesce(Fin_place, 0) FROM Entry WHERE Event_ptr = 3"_s);
         },
         [](shell::frmVelmora& window, int) {
             const QString timed = meetRows(window, u"SELECT count(*) FROM Entry WHERE Event_ptr = 3 AND coalesce(Fin_Time, 0) <> 0"_s);
             return timed == u"0"_s ? QString() : timed + u" of the 400 m's times are left"_s;
         },
         {u"Events reset: 1"_s},
         false,
         [](shell::frmVelmora& window) {
             window.session().MeetDatabase().execute(
                 u"UPDATE Entry SET Fin_Time = 50.0 + Fin_lane, Fin_place = Fin_lane WHERE Event_ptr = 3"_s);
             window.session().MeetDatabase().execute(u"UPDATE Event SET Event_stat = 'A' WHERE Event_ptr = 3"_s);
         },
         false, false, true},
        // File, Open / New of a new name, logged on alone, up to the new meet's Meet Set-up; its two
        // set-up screens then taken with OK. The meet the table works on is opened again after it.
        {u"a new meet made"_s,
         [](shell::frmVelmora& window, ui::ScriptedPrompt&, int attempt, Doing& doing) {
             const QString working = window.session().MeetDatabasePath();
             const bool shared = window.session().MultiUserMode();
             chooseFile(newMeetFile(attempt));
             logInAs(false);
             // The meet made and open, its set-up is what the official does next (as the row of
             // Meet Set-up does it).
             expect(u"frmMeetDesc"_s, [attempt, &doing](QWidget* setup) {
                 doing.end();
                 type(setup, u"txtMeetData_0"_s, u"New %1"_s.arg(attempt));
                 type(setup, u"txtMeetDate_0"_s, env("E2E_START"));
                 type(setup, u"txtMeetDate_1"_s, env("E2E_END"));
                 click(setup, u"cmdOk"_s);
             });
             expect(u"frmMeetDesc2"_s, [](QWidget* startup) { click(startup, u"cmdOk"_s); });
             doing.begin();
             menu(window, u"mnuOpenDb"_s);
             if (!doing.done())
                 doing.end();
             // What a refusal kept from coming.
             expected().clear();
             chooseFile(working);
             logInAs(shared);
             menu(window, u"mnuOpenDb"_s);
         },
         [](shell::frmVelmora&) {
             return QDir(QDir::home().filePath(u"zorvs"_s)).entryList({u"New*"_s, u".New*"_s}, QDir::Files | QDir::Hidden).join(u' ');
         },
         [](shell::frmVelmora&, int attempt) {
             // Made whole, whatever its set-up met (a save of it cut short undone as the next open
             // that may write undoes it).
             if (!QFileInfo::exists(newMeetFile(attempt)))
                 return u"no new meet"_s;
             try {
                 db::Database made = db::Database::open(newMeetFile(attempt), db::OpenMode::Exclusive);
                 const QString whole = made.selectFirst(u"SELECT * FROM pragma_integrity_check"_s)->value(0).toString();
                 const QString meets = made.selectFirst(u"SELECT count(*) FROM Meet"_s)->value(0).toString();
                 return whole == u"ok"_s && meets == u"1"_s ? QString() : u"the new meet is "_s + whole + u" with "_s + meets + u" meets"_s;
             } catch (const db::Error& e) {
                 return e.description();
             }
         }},
        // Set-up, Language Preferences, Phrases: the phrases of another language, OK; stored in the
        // translation database in one write. (The language's name goes into the meet after it, a
        // write of another file that can be refused on its own: said, it leaves the meet naming the
        // language before.)
        {u"a translation saved"_s,
         [](shell::frmVelmora& window, ui::ScriptedPrompt&, int, Doing& doing) {
             expect(u"frmLanguage"_s, [&doing](QWidget* screen) {
                 // The list opens on the language stored: the other of the two.
                 auto* list = child<QComboBox>(screen, u"cboLanguage"_s);
                 const QString other = list && list->currentText() == u"French"_s ? u"Spanish"_s : u"French"_s;
                 const int index = list ? list->findText(other) : -1;
                 check(index >= 0, u"the language list offers French and Spanish"_s);
                 if (index >= 0) {
                     list->setCurrentIndex(index);
                     emit list->activated(index);
                 }
                 // The first phrase as the language has it, which the translation database is to hold.
                 auto* grid = child<QTableWidget>(screen, u"grdLanguage"_s);
                 chosenPhrase() = grid && grid->rowCount() > 0 ? std::pair{grid->item(0, 0)->text(), grid->item(0, 2)->text()}
                                                               : std::pair<QString, QString>{};
                 doing.begin();
                 click(screen, u"cmdOk"_s);
                 doing.end();
                 if (screen->isVisible())
                     click(screen, u"cmdCancel"_s);
             });
             menu(window, u"mnuLanguagePhrases"_s);
         },
         [](shell::frmVelmora& window) {
             return linesOf(window.session().TranslationDatabase().select(u"SELECT * FROM mainlangphrase"_s));
         },
         [](shell::frmVelmora& window, int) {
             const auto& [key, text] = chosenPhrase();
             const QString held = linesOf(window.session().TranslationDatabase().select(
                 u"SELECT "_s + db::quoteName(key) + u" FROM mainlangphrase"_s));
             return !text.isEmpty() && held == text.trimmed() ? QString() : key + u" holds "_s + held + u", not "_s + text;
         }},
        // File, Backup into ~/backups, the meet open alone and then shared (the warning of a
        // shared backup said first).
        {u"Backup"_s, backUp, backupsStored, backupMissing, {u"Backup completed to "_s}, false, {}, true, false, false,
         true, true},
        {u"Backup of a meet open shared"_s, backUp, backupsStored, backupMissing,
         {u"Warning !"_s, u"Backup completed to "_s}, true, {}, true, true, false, true, true},
        // File, Restore (Ctrl+R) of that backup in place of the open meet, renamed meanwhile.
        {u"Restore"_s,
         [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt, int, Doing& doing) {
             expect(u"frmRestoreChoices"_s, [](QWidget* choices) {
                 click(choices, u"optRestoreChoice0"_s); // replace the open meet
                 click(choices, u"cmdOk"_s);
             });
             chooseFile(lastBackup());
             prompt.queueAnswer(ui::Answer::Yes);
             doing.begin();
             byKeys(window, u"mnuRestoredb"_s);
             doing.end();
         },
         [](shell::frmVelmora& window) { return meetRows(window, u"SELECT Meet_name2 FROM Meet"_s); },
         [](shell::frmVelmora& window, int) {
             const QString name = meetRows(window, u"SELECT Meet_name2 FROM Meet"_s);
             return name != u"Before the restore"_s ? QString() : u"the meet is not the backup's"_s;
         },
         {u"Database restored to "_s},
         false,
         [](shell::frmVelmora& window) {
             window.session().MeetDatabase().execute(u"UPDATE Meet SET Meet_name2 = 'Before the restore'"_s);
         },
         false, false, true, true},
        // File, Repair and Compact Database of the open meet (Alt+F, D), Yes and Yes.
        {u"Repair and Compact"_s,
         [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt, int, Doing& doing) {
             prompt.queueAnswer(ui::Answer::Yes); // "Repair currently open database ?"
             prompt.queueAnswer(ui::Answer::Yes); // "You should do a Backup before the optimize/repair operation."
             doing.begin();
             byKeys(window, u"mnuRepair"_s);
             doing.end();
         },
         [](shell::frmVelmora& window) { return everyRowOf(window); },
         [](shell::frmVelmora&, int) { return QString(); },
         {u"Repair completed and database re-opened."_s}, false, {}, false, false, true, true},
        // File, Unzip any File of a zip of three files into a folder that holds the first of them, its
        // question answered Yes: the three files put in place, or none (the old one as it was).
        {u"Unzip any File"_s,
         [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt, int attempt, Doing& doing) {
             const QString zip = outPath(u"three.zip"_s);
             check(WriteZip(zip, {{u"one.txt"_s, unzippedText(attempt, 1)},
                                  {u"two.txt"_s, unzippedText(attempt, 2)},
                                  {u"three.txt"_s, unzippedText(attempt, 3)}}),
                   u"the zip is made"_s);
             chooseFile(zip);
             chooseFile(unzipFolder());
             prompt.queueAnswer(ui::Answer::Yes); // one.txt is replaced
             doing.begin();
             menu(window, u"mnuUnzipAnyFile"_s);
             doing.end();
         },
         [](shell::frmVelmora&) { return filesUnder(unzipFolder()); },
         [](shell::frmVelmora&, int attempt) {
             for (int n = 1; n <= 3; ++n) {
                 const QString name = QStringList{u"one.txt"_s, u"two.txt"_s, u"three.txt"_s}.at(n - 1);
                 if (bytesOf(QDir(unzipFolder()).filePath(name)) != unzippedText(attempt, n))
                     return name + u" is not the zip's"_s;
             }
             return QString();
         },
         {u"The files inside "_s},
         false,
         [](shell::frmVelmora&) {
             QDir(unzipFolder()).removeRecursively();
             QDir().mkpath(unzipFolder());
             files::writeBytes(QDir(unzipFolder()).filePath(u"one.txt"_s), "the old file");
         }},
        // File, Save As a new name, logged on to the copy: the rest of the table works on the copy.
        {u"Save As"_s,
         [](shell::frmVelmora& window, ui::ScriptedPrompt&, int attempt, Doing& doing) {
             chooseFile(QDir::home().filePath(u"zorvs/Copy %1.mdb"_s.arg(attempt)));
             logInAs(false);
             doing.begin();
             menu(window, u"mnuSaveAs"_s);
             doing.end();
         },
         [](shell::frmVelmora&) {
             return QDir(QDir::home().filePath(u"zorvs"_s)).entryList({u"Copy*.mdb"_s}).join(u' ');
         },
         [](shell::frmVelmora& window, int attempt) {
             // Made whole; opened, unless the disk refused its open.
             const QString copy = QDir::home().filePath(u"zorvs/Copy %1.mdb"_s.arg(attempt));
             const QString open = window.session().MeetDatabase().isOpen() ? window.session().MeetDatabasePath() : QString();
             if (!open.isEmpty() && open != copy)
                 return u"the meet open is "_s + open;
             if (!QFileInfo::exists(copy) || (open.isEmpty() ? everyRowOf(copy) : everyRowOf(window)) != everyRowOf(meetFile()))
                 return u"the copy lacks rows of the meet"_s;
             return QString();
         },
         {}, false, {}, false, false, true, true},
    };
    return commands;
}

// Every command of the program: each of the main window's menu commands and each name the areas
// register for the menus, the buttons of other windows and the keys to reach. Each names the row
// of the table above that walks it, or one that writes the same way (through the same layer, in
// one write, its failure said by the window that wrote) with what it writes; or says why it needs
// none. A command the program gains fails the check below until it is placed here, and so does
// one it loses.
struct CommandPlace {
    const char* command;
    const char* row; // the row that walks it, or writes the same way; null: no row
    const char* why; // what it writes and how, when the row does not walk it; why it needs no row
};

// What every printout writes: the report database's rows of the printout, then the preview, the
// printer or a PDF file, by the one print path.
const char* const Prints = "prints by the one print path, as the meet program";

const CommandPlace commandPlaces[] = {
    // File
    {"mnuOpenDb", "a new meet made", "also opens a meet, as Save As opens its copy"},
    {"mnuDbList", "Save As", "opens a meet of the recent list, as Save As opens its copy"},
    {"mnuSaveAs", "Save As", nullptr},
    {"mnuBackupdb", "Backup", nullptr},
    {"mnuRestoredb", "Restore", nullptr},
    {"mnuRepair", "Repair and Compact", nullptr},
    {"mnuPurgeRemoveData", "Purge", "removes the rows ticked in one write after the backup it offers, as the reset"},
    {"mnuPurgeResetResultsOnly", "Purge", nullptr},
    {"mnuPurgeResetResultsSeeding", "Purge", "the same reset screen and its one write, of the seeding too"},
    {"mnuPurgeScores", "Purge", "the same reset screen and its one write, of the points"},
    {"mnuImpEntries", "an import", "the same import pass over an interchange file"},
    {"mnuImpRosters", "an import", "the same import pass over an interchange file"},
    {"mnuImpMergeEntries", "an import", "the same import pass over an interchange file"},
    {"mnuImpResults", "an import", "the same import pass over an interchange file's results"},
    {"mnuImpSemiColon", "an import", nullptr},
    {"mnuImpRecords", "the records update", "stores the file's records in one write, as the records update"},
    {"mnuExpEntries", "an export written", nullptr},
    {"mnuExpRosters", "an export written", "the same work file and copy"},
    {"mnuExpAdvancers", "an export written", "the same work file and copy"},
    {"mnuExpAdvancersCrossCountry", "an export written", "the same work file and copy"},
    {"mnuExpResultsToVL", "an export written", "the same work file and copy"},
    {"mnuExpResultsToOQ", "an export written", "its file written and copied as the entries export's"},
    {"mnuExpSemiColonResults", "an export written", "its file written and copied as the entries export's"},
    {"mnuExpMeetEvents", "an export written",
     "its file written as the entries export's, then zipped into the chosen folder by the zip library"},
    {"mnuExpSemiColonEntries", nullptr, "says it is not there yet"},
    {"mnuExpRecords", nullptr, "says where records are exported (Events, Records)"},
    {"mnuUnzipAnyFile", "Unzip any File", nullptr},
    {"mnuInstallUpdate", nullptr, "writes no meet: puts a signed package's data files in place in the program folder"},
    {"mnuCreateUpdate", nullptr, "writes no meet: zips an update package"},
    {"mnuOpenSingleOrMultiUser", "Save As",
     "closes the meet (as the program's close, walked below) and opens it again in the other mode, as Save As opens "
     "its copy; the table's rows go through it to open the meet as they need it"},
    {"mnuNetworkAdmin", "a settings file saved", "writes the meet's users file, a file of the program's own"},
    {"mnuExitProg", nullptr, "the program's close: walked by the test of the close below, one run for each refused step"},
    // Set-up
    {"mnuMeetDesc", "Meet Set-up saved", nullptr},
    {"frmMeetDesc", "Meet Set-up saved", nullptr},
    {"frmMeetDesc2", "Meet Set-up saved", "a new meet's second set-up screen: its OK stores the set-up in one write"},
    {"mnuAthParam", "Meet Set-up saved", "its OK stores the athlete and relay preferences in one write"},
    {"mnuSeedPref", "Meet Set-up saved", "its OK stores the seeding preferences in one write"},
    {"mnuReportPref", "Meet Set-up saved",
     "its OK stores the heading lines in one write, then the settings file (as 'a settings file saved')"},
    {"mnuEntryScoringPref", "Meet Set-up saved", "its OK stores the entry and scoring preferences in one write"},
    {"mnuScoring", "Meet Set-up saved", "its OK stores the scoring tables in one write"},
    {"mnuDivisionsSetup", "Meet Set-up saved", "its OK stores the divisions in one write"},
    {"mnuRegionsSetup", "Meet Set-up saved", "its OK stores the regions in one write"},
    {"mnuLanguageKeyWords", "a translation saved", "the same screen, of the keywords"},
    {"mnuLanguagePhrases", "a translation saved", nullptr},
    {"mnuLanguageEventNames", "a settings file saved", "its OK writes the event names file, a file of the program's own"},
    {"mnuTimingConsole", "a settings file saved", nullptr},
    {"mnuScoreboardVendor", "a settings file saved", "the same dialog and settings file"},
    {"mnuButtonInterface", "a settings file saved", "the same dialog and settings file"},
    {"mnuFieldLynxInterface", "a settings file saved", "the same dialog and settings file"},
    {"mnuPersonalPref", nullptr, "writes nothing: the choice is kept with the settings, which the close writes"},
    {"mnuGlobalChanges", "Purge", "its OK changes the ticked events in one write, as the reset"},
    {"mnuImpPict", "a settings file saved", "copies the picture into the program folder whole, a file of the program's own"},
    {"mnuColor", nullptr, "remembers the colour in the settings file untold, written again by the close"},
    {"mnuMyComputer", nullptr, "reads only: the computer's memory"},
    {"frmScbdCustomize", "a settings file saved", "its OK writes the board's layout into the settings file"},
    {"frmScbdCtrlF1", nullptr, "writes nothing: sends to the scoreboard"},
    {"mnuIntPhotoOpenPort", "a settings file saved", "the port chosen goes into the settings file"},
    {"mnuIntScbdOpenPort", "a settings file saved", "the port chosen goes into the settings file"},
    {"mnuIntButtonOpenPort", "a settings file saved", "the port chosen goes into the settings file"},
    {"mnuIntFldLynxOpenPort", "a settings file saved", "the port chosen goes into the settings file"},
    {"mnuIntPhotoStartLists", "an export written",
     "writes the timing system's start-list files and copies them, as an export's file and copy"},
    {"mnuIntFldLynxStartLists", "an export written",
     "writes the timing system's start-list files and copies them, as an export's file and copy"},
    {"WriteAllTimerFiles", "an export written", "writes every timing system's files, as an export's file and copy"},
    // The bar
    {"mnuEvents", "the records update",
     "the events screen: its Records' Update is walked; its event editor's OK stores an event in one write, as the "
     "athlete editor's OK"},
    {"frmEvents", "the records update", "the events screen, as other screens open it"},
    {"frmRecords", "the records update", "the records screen: its grid and Import store records as the update does"},
    {"frmEventMulti", "an athlete saved", "the sub-events screen: its editor's OK stores a sub-event in one write"},
    {"frmSessions", "an athlete saved", "the sessions screen: its editor's OK stores a session in one write"},
    {"frmTimeStd", "the records update", "the standards screen: stores standards as the records screen stores records"},
    {"mnuAthlete", "an athlete saved", nullptr},
    {"frmAthlete", "an athlete saved", "the athlete roster, as other screens open it"},
    {"mnuRelays", "an athlete saved", "the relays screen: a relay and its legs are stored in one write each"},
    {"frmRelays", "an athlete saved", "the relays screen, as other screens open it"},
    {"mnuTeams", "an athlete saved", "the teams screen: its editor's OK stores a team in one write"},
    {"frmTeams", "an athlete saved", "the teams screen, as other screens open it"},
    {"RosterRequery", nullptr, "writes nothing: the roster reads its list again when next shown"},
    {"mnuSeeding", "seeding", nullptr},
    {"preloadMeetScreens", nullptr, "writes nothing: makes the seeding menu ready"},
    {"mnuRun", "a result stored", "also Ctrl+F5, Adjust, Score Event, Update of a race and Enter Times, each a row"},
    // Reports and labels
    {"mnuRptMeetProgram", "a printout", nullptr},
    {"mnuRptAboutZorv", "a printout", Prints},
    {"mnuRptAdministrative", "a printout", Prints},
    {"mnuRptEvent", "a printout", Prints},
    {"mnuRptTeam", "a printout", Prints},
    {"mnuRptAthlete", "a printout", Prints},
    {"frmRptAth", "a printout", Prints},
    {"mnuRptSessions", "a printout", Prints},
    {"mnuRptMultiTables", "a printout", Prints},
    {"mnuRptAgeGrading", nullptr, "says it is not there yet"},
    {"mnuRptGenericFormsEntry", "a printout", Prints},
    {"mnuRptGenericFormsHeatSheet", "a printout", Prints},
    {"mnuRptGenericFormsVertical", "a printout", Prints},
    {"mnuRptGenericFormsHorizJumps", "a printout", Prints},
    {"mnuRptGenericFormsHorizThrows", "a printout", Prints},
    {"mnuRptEntries", "a printout", Prints},
    {"mnuRptMeetCheckin", "a printout", Prints},
    {"mnuRptWarmupSheet", "a printout", Prints},
    {"mnuRptPsychSheet", "a printout", Prints},
    {"mnuRptFinishLineSheets", "a printout", Prints},
    {"mnuRptFieldScoreSheets", "a printout", Prints},
    {"mnuRptLapTimer", "a printout", Prints},
    {"mnuRptResults", "a printout", Prints},
    {"mnuRptTeamScores", "a printout", Prints},
    {"mnuRptMeetSummary", "a printout", Prints},
    {"mnuRptExceptions", "a printout", Prints},
    {"mnuRptMedalCount", "a printout", Prints},
    {"mnuLabelMailing", "a printout", Prints},
    {"mnuLabelDeck", "a printout", Prints},
    {"mnuLabelAward", "a printout", Prints},
    {"mnuLabelBarCodes", "a printout", Prints},
    // Web
    {"mnuWebBrowser", nullptr, "writes no meet: the pages' favourites go into the web database, a download into the downloads folder"},
    {"mnuDirectAthletics", "an import",
     "its download goes the import pass of File, Import, Entries; its uploads write the exports' files"},
    {"frmWebSetup", "a settings file saved",
     "its choices go into the settings file; the pages it writes are files of the program's own"},
    // Help
    {"mnuHelpContent", nullptr, "reads only: a help page"},
    {"mnuReleaseNotes", nullptr, "reads only: a help page"},
    {"mnuHelpAbout", nullptr, "reads only: the program's version"},
    {"mnuTechSupport", nullptr, "reads only: where to get help"},
    {"mnuHelpLicense", nullptr, "reads only: a help page"},
    {"mnuHelpCustom", nullptr, "reads only: a help page"},
    {"ShowHelpFile", nullptr, "reads only: a help page"},
    {"AthleteShortcuts", nullptr, "reads only: a help page"},
};

// The table runs in parts, each in a program of its own, side by side: each part begins at the row
// named here and runs to the next part's (rows that need one another, as Restore needs the backup
// that Backup made, stay in one part).
const char* const partsBeginAt[] = {"a result stored", "an athlete saved", "a translation saved"};

// The rows of a part: from the first up to (not including) the last.
std::pair<qsizetype, qsizetype> partOfTheTable(int part)
{
    const auto rowNamed = [](const char* name) {
        for (qsizetype row = 0; row < writingCommands().size(); ++row)
            if (writingCommands().at(row).name == QString::fromLatin1(name))
                return row;
        check(false, u"no row of the table is named "_s + QString::fromLatin1(name));
        return writingCommands().size();
    };
    const qsizetype parts = qsizetype(std::size(partsBeginAt));
    const qsizetype from = rowNamed(partsBeginAt[part]);
    const qsizetype to = part + 1 < parts ? rowNamed(partsBeginAt[part + 1]) : writingCommands().size();
    check(part > 0 || from == 0, u"the first part begins at the table's first row"_s);
    check(from < to, u"the part begins before the next"_s);
    return {from, to};
}

// Whether the meet is whole, as the program has it open (or as its file is, when it has none open).
QString meetWhole(shell::frmVelmora& window)
{
    try {
        db::Database& meet = window.session().MeetDatabase();
        if (meet.isOpen())
            return meetRows(window, u"SELECT * FROM pragma_integrity_check"_s);
        db::Database file = db::Database::open(meetFile(), db::OpenMode::ReadOnly);
        return file.selectFirst(u"SELECT * FROM pragma_integrity_check"_s)->value(0).toString();
    } catch (const db::Error& e) {
        return e.description();
    }
}

// A meet that a refusal left closed (it could not be opened again while the disk refused) is
// opened again from the File menu's list, as the official opens it once the disk is sound.
void reopenIfClosed(shell::frmVelmora& window, bool shared)
{
    if (window.session().MeetDatabase().isOpen())
        return;
    logInAs(shared);
    menu(window, u"mnuDbList_1"_s);
    check(window.session().MeetDatabase().isOpen(), u"the meet opens again from the recent list"_s);
}

// The command walked under each of `refusals`, the meet open shared or alone as `shared` says.
void runRefused(shell::frmVelmora& window, ui::ScriptedPrompt& prompt, const WritingCommand& command, int& attempt,
                const std::vector<const Refusal*>& refusals, bool shared)
{
    if (window.session().MultiUserMode() != shared) {
        prompt.queueAnswer(ui::Answer::Yes);
        menu(window, u"mnuOpenSingleOrMultiUser"_s);
        check(window.session().MultiUserMode() == shared, command.name + u": the meet opened as it needs"_s);
    }
    for (const Refusal* walked : refusals) {
        const Refusal& refusal = *walked;
        if (command.fullDisksOnly && refusal.ofTheDatabases && refusal.fault != FileFault::DiskFull && !refusal.folderAway)
            continue;
        QElapsedTimer took;
        took.start();
        const QString what = command.name + u", "_s + QString::fromLatin1(refusal.name)
                             + (shared ? u", shared"_s : u", alone"_s);
        int refusals = 0;
        for (int n = 1;; n = nextRefusedStep(n)) {
            if (command.prepare)
                command.prepare(window);
            const QString before = command.stored(window);
            prompt.clear();
            ++attempt;
            Doing doing(prompt, refusal, n);
            command.run(window, prompt, attempt, doing);
            const bool ended = doing.done();
            // A refused command shows none of the windows that were to follow the refused step.
            if (doing.refused() == 0)
                check(expected().empty(), what + u": a window did not come: "_s
                                              + (expected().empty() ? QString() : expected().front().what));
            // With the meets' folder out of reach, one that copies the meet says so before it asks
            // for a name, a folder or a backup.
            static const std::set<QString> askingForAFile{u"Save As"_s, u"Backup"_s, u"Backup of a meet open shared"_s,
                                                          u"Restore"_s};
            if (refusal.folderAway && doing.refused() > 0 && askingForAFile.count(command.name))
                check(!expected().empty() && expected().front().what.startsWith(u"file dialog for "_s),
                      what + u": said before a file or folder is asked for"_s);
            expected().clear();
            // A doing whose end was never reached (an error that left the program's hands) leaves
            // the disk refusing: it is sound again for what follows.
            liftRefusals();
            settle();
            const QString at = what + u" at step "_s + QString::number(n) + u": "_s;
            if (!ended) {
                check(false, at + u"the command came through its doing"_s);
                return;
            }
            const QStringList said = messagesOf(prompt);
            const QString missing = command.missing(window, attempt);
            // The command as a sound disk has it: all of it stored, and said as ever.
            const auto whole = [&](const QString& when) {
                check(window.session().MeetDatabase().isOpen(), what + u": the meet is open"_s);
                bool saidDone = said.size() == command.saidWhenDone.size();
                for (qsizetype i = 0; saidDone && i < said.size(); ++i)
                    saidDone = said.at(i).startsWith(command.saidWhenDone.at(i));
                check(saidDone && missing.isEmpty(), when + missing + u" "_s + said.join(u" | "_s));
            };
            if (doing.refused() == 0) {
                whole(what + u", once nothing is refused: "_s);
                std::cout << what.toStdString() << ": " << refusals << " refusals, up to step " << n << ", in "
                          << took.elapsed() << " ms" << std::endl;
                break;
            }
            ++refusals;
            // A file the program writes again later (a folder it remembers) is refused untold: the
            // command goes on as ever.
            if (doing.told() == 0) {
                whole(at + u"refused untold, yet not as ever: "_s);
                continue;
            }
            // What the command said before the disk refused is its own; the refusal is said once,
            // and nothing more is said of it once the doing is over. A command that closed the
            // meet and could not open it again says that too, after its own words.
            const QStringList& refusalSaid = doing.saidAfterTheRefusal();
            const bool leftClosed = command.closesTheMeet && !window.session().MeetDatabase().isOpen();
            check((refusalSaid.size() == 1 || (leftClosed && refusalSaid.size() == 2))
                      && said.mid(said.size() - refusalSaid.size()) == refusalSaid,
                  at + u"said once: "_s + said.join(u" | "_s));
            static const QRegularExpression opening(u"\\b[Oo]pening\\b"_s);
            check(!leftClosed || std::any_of(refusalSaid.cbegin(), refusalSaid.cend(),
                                             [](const QString& text) { return text.contains(opening); }),
                  at + u"the meet left closed is said: "_s + said.join(u" | "_s));
            // A refused write is said as what refused it, with what to do, after the words of what
            // was being done; and of the file as the official knows it, never of a working file.
            const QString told = refusalSaid.value(0);
            if (const QString why = refusal.said(); !why.isEmpty()) {
                check(told.contains(why), at + u"said as what refused: "_s + told);
                check(namesWhatWasDone(told), at + u"said with what was being done: "_s + told);
                check(!saysANumberFirst(told), at + u"said without an error number before it: "_s + told);
                static const QRegularExpression named(u"(^|\\s)/[^\\s]+"_s);
                check(told.contains(named), at + u"said of the file: "_s + told);
            }
            check(told.count(u" could not be written"_s) <= 1, at + u"said once in the message: "_s + told);
            // The folder out of reach said whole, right after the command's own words.
            const QString ownWords = refusalSaidAfter.count(command.name) ? refusalSaidAfter.at(command.name) : QString();
            check(ownWords.isEmpty() || !refusal.folderAway || told.startsWith(ownWords + refusal.said()),
                  at + u"said after the command's own words, \""_s + ownWords + u"\": "_s + told);
            check(!namesAWorkingFile(told), at + u"said of the file, not of a working file: "_s + told);
            check(meetWhole(window) == u"ok"_s, at + u"the meet is whole: "_s + meetWhole(window));
            // (A failing disk, unlike a full one, can keep any meet from opening: one that can no
            // longer be read, or whose write or sync failed leaving a save cut short for the next
            // open to judge.) A folder out of reach closes nothing: the meet is open as it was.
            const bool diskFailing = refusal.ofTheDatabases && refusal.fault != FileFault::DiskFull && !refusal.folderAway;
            check((!command.opensTheMeetAgain && !refusal.folderAway) || diskFailing
                      || window.session().MeetDatabase().isOpen(),
                  at + u"the meet is open again: "_s + said.join(u" | "_s));
            const QString after = command.stored(window);
            check(after == before || missing.isEmpty(),
                  at + u"all stored or nothing: "_s + missing + u"\n"_s + before + u"\nbecame\n"_s + after);
            if (n >= 100000 || !failures().isEmpty()) {
                check(n < 100000, at + u"the command ends"_s);
                return;
            }
            reopenIfClosed(window, shared);
        }
    }
}

// Fills the disk of `folder` with one file until it takes no more.
void fillDisk(const QString& folder)
{
    QFile filler(QDir(folder).filePath(u"filler"_s));
    if (!filler.open(QIODevice::WriteOnly))
        return;
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
}

// ---------------------------------------------------------------- files written where the official chooses

// A command that writes a file where the official chooses it (a folder, or a file's name), run as
// the official runs it, into a folder of its own on a disk that refuses it and then at home.
struct ChosenTarget {
    QString name;
    // The folder of the row's own on the disk (or at home), made before the run.
    QString folder;
    // Runs the command once, choosing `folder` (or a file in it); returns once it is over.
    std::function<void(shell::frmVelmora&, ui::ScriptedPrompt&, const QString& folder)> run;
    // The file the command writes in `folder`; a refusal names it when the official typed its name
    // (`fileChosen`), else the folder chosen, or a file in it.
    QString chosen;
    bool fileChosen;
    // A file the folder holds before the run, which a refusal leaves whole (empty: none).
    QString oldFile;
    // The messages a run that meets no refusal ends with, each the start of one.
    QStringList saidWhenDone;
    // Said before the write (each the start of one) when the meet is open shared.
    QStringList saidFirstWhenShared = {};
    // A command of a meet open alone only (it refuses a shared meet before it asks for anything).
    bool aloneOnly = false;
    // What it writes is far larger than a few kilobytes: walked on a disk with only that much left
    // too, which takes its first part and refuses the rest.
    bool large = false;
};


// Reports, Meet Program of every event in the layout `column` ("optColumn0" single, "optColumn3"
// flat HTML), the printout or page going where `choose` readies (the preview, the Save dialog).
void meetProgramOfEveryEvent(shell::frmVelmora& window, const QString& column, const std::function<void()>& choose)
{
    expect(u"frmRptMeetProg"_s, [column, choose](QWidget* form) {
        click(form, u"cmdSelectAll"_s);
        click(form, column);
        choose();
        QTimer::singleShot(0, form, [form] {
            click(form, u"cmdCreateReport"_s);
            click(form, u"cmdClose"_s);
        });
    });
    menu(window, u"mnuRptMeetProgram"_s);
}

// The zip File, Unzip any File unpacks: one file, too large for a full disk's last bytes.
QString zipToUnpack()
{
    return outPath(u"photos.zip"_s);
}

const QList<ChosenTarget>& chosenTargets()
{
    static const QList<ChosenTarget> targets{
        // Reports, Meet Program of every event, printed from its preview into a PDF file.
        {u"a printout saved as a PDF file"_s, u"printout"_s,
         [](shell::frmVelmora& window, ui::ScriptedPrompt&, const QString& folder) {
             meetProgramOfEveryEvent(window, u"optColumn0"_s,
                                     [folder] { printPreviewTo(QDir(folder).filePath(u"program.pdf"_s)); });
         },
         u"program.pdf"_s, true, u"program.pdf"_s, {}},
        // File, Export, Entries for Velmora Merge of same meet, its copy into the folder chosen.
        {u"an export's copy"_s, u"export"_s,
         [](shell::frmVelmora& window, ui::ScriptedPrompt&, const QString& folder) {
             expect(u"frmExportResults"_s, [](QWidget* options) { click(options, u"cmdOk"_s); });
             expect(u"frmCLImpCnt"_s, [](QWidget* counts) { click(counts, u"cmdOk"_s); });
             chooseFile(folder);
             menu(window, u"mnuExpEntries"_s);
         },
         u"tcl01-01.tcl"_s, false, u"tcl01-01.tcl"_s, {u"Export successful !"_s}},
        // File, Backup into the folder chosen.
        {u"Backup"_s, u"backup"_s,
         [](shell::frmVelmora& window, ui::ScriptedPrompt&, const QString& folder) {
             chooseFile(folder);
             menu(window, u"mnuBackupdb"_s);
         },
         u"zorvSpring.zip"_s, false, u"zorvSpring.zip"_s, {u"Backup completed to "_s}, {u"Warning !"_s}},
        // File, Restore of a backup made at home, as a new meet in the folder chosen (not opened),
        // over the meet of that name there.
        {u"Restore into a folder chosen"_s, u"restore"_s,
         [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt, const QString& folder) {
             expect(u"frmRestoreChoices"_s, [](QWidget* choices) {
                 click(choices, u"optRestoreChoice2"_s);
                 click(choices, u"cmdOk"_s);
             });
             chooseFile(lastBackup());
             chooseFile(folder);
             if (QFileInfo::exists(QDir(folder).filePath(u"Spring.mdb"_s)))
                 prompt.queueAnswer(ui::Answer::Yes); // the meet of that name there is replaced
             menu(window, u"mnuRestoredb"_s);
         },
         u"Spring.mdb"_s, false, u"Spring.mdb"_s, {u"Database restored to "_s}, {}, true, true},
        // File, Unzip any File of a zip of one file into the folder chosen, over the file there.
        {u"Unzip any File"_s, u"unzip"_s,
         [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt, const QString& folder) {
             chooseFile(zipToUnpack());
             chooseFile(folder);
             if (QFileInfo::exists(QDir(folder).filePath(u"read-me.txt"_s)))
                 prompt.queueAnswer(ui::Answer::Yes); // the file there is replaced
             menu(window, u"mnuUnzipAnyFile"_s);
         },
         u"read-me.txt"_s, false, u"read-me.txt"_s, {u"The files inside "_s}, {}, false, true},
        // Reports, Meet Program, Flat HTML of every event: the web page saved as the name chosen.
        {u"a web page saved"_s, u"webpage"_s,
         [](shell::frmVelmora& window, ui::ScriptedPrompt&, const QString& folder) {
             meetProgramOfEveryEvent(window, u"optColumn3"_s,
                                     [folder] { chooseFile(QDir(folder).filePath(u"MeetProg.htm"_s)); });
         },
         u"MeetProg.htm"_s, true, QString(), {u"HTML File successfully copied to:"_s}},
        // File, Create Update: the update package installed here copied into the folder chosen,
        // over the copy there.
        {u"Create Update"_s, u"update"_s,
         [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt, const QString& folder) {
             chooseFile(folder);
             if (QFileInfo::exists(QDir(folder).filePath(u"ZORVUPDT.ZIP"_s)))
                 prompt.queueAnswer(ui::Answer::Yes); // the copy there is replaced
             menu(window, u"mnuCreateUpdate"_s);
         },
         u"ZORVUPDT.ZIP"_s, false, u"ZORVUPDT.ZIP"_s, {u"The update package was copied to "_s}, {}, false, true},
        // File, Save As a new name in the folder chosen, logged on to the copy (last: the copy
        // made at home is the meet open from then on).
        {u"Save As"_s, u"saveas"_s,
         [](shell::frmVelmora& window, ui::ScriptedPrompt&, const QString& folder) {
             chooseFile(QDir(folder).filePath(u"Copy.mdb"_s));
             logInAs(env("E2E_OPEN_METHOD") == u"1"_s);
             menu(window, u"mnuSaveAs"_s);
         },
         u"Copy.mdb"_s, true, QString(), {}, {}, true, true},
    };
    return targets;
}

// Every place in the program's code where the official chooses a file or folder to be written:
// the calls of a folder chooser, of a Save dialog, and of the print to a PDF file from a preview,
// counted per source file. Each names the rows of chosenTargets that walk it (or that write the
// same way, through the same code, with what it writes). A place the code gains or loses fails
// the check below until it is placed here.
struct ChosenTargetSite {
    const char* file; // under src/
    int sites;        // how many such calls it holds
    const char* rows; // the rows that walk them, separated by "|"
    const char* why;  // what the rows do not show by themselves; null when they walk it
};
const ChosenTargetSite chosenTargetSites[] = {
    {"platform/report/ReportEngine.cpp", 1, "a printout saved as a PDF file",
     "the one print path: every printout's preview prints to a PDF file through it"},
    {"interchange/ExportCopy.cpp", 1, "an export's copy", nullptr},
    {"interchange/screens/ExportCommands.cpp", 1, "an export's copy", "the folder chooser the exports' copy asks"},
    {"records/screens/frmRecords.cpp", 1, "an export's copy",
     "the records export: its file is copied into the folder chosen by the same copy step"},
    {"shell/maintenance/BackupRestore.cpp", 2, "Backup|Restore into a folder chosen", nullptr},
    {"shell/maintenance/Updates.cpp", 2, "Create Update|Unzip any File", nullptr},
    {"shell/screens/MainWindowMaintenance.cpp", 1, "Backup|Restore into a folder chosen|Create Update|Unzip any File",
     "the folder chooser those commands ask"},
    {"shell/screens/frmVelmora.cpp", 1, "Save As", nullptr},
    {"reports/screens/ReportSaveDialog.cpp", 1, "a web page saved",
     "the Save dialog of the meet program's, the entry lists' and the sessions' web pages"},
    {"reports/screens/frmRptResults.cpp", 1, "a web page saved",
     "the results' web page, AP News and masters news files, saved by the same step as the meet program's page"},
    {"run/screens/frmRunList.cpp", 1, "a web page saved",
     "the run screen's results list as a web page, saved by the same step as the meet program's page"},
    {"crosscountry/screens/ListPrinter.cpp", 1, "a web page saved",
     "a cross-country list as a web page, saved by the same step as the meet program's page"},
    {"devices/screens/frmPhotoStartLists.cpp", 2, "an export's copy",
     "the timing system's shared folder, kept in the settings: its start-list files are written there through the "
     "file layer as an export's file is (the table of writing commands refuses them there)"},
};

// The places of the program's code where the official chooses a file or folder to be written,
// per source file under src/ (definitions of the choosers left out).
std::map<QString, int> chosenTargetSitesOfTheCode()
{
    static const QRegularExpression call(u"QFileDialog::AcceptSave|\\b(chooseFolder|printsToPdfFile)\\("_s);
    static const QRegularExpression definition(u"^\\s*(QString|bool)\\s+[\\w:]*(chooseFolder|printsToPdfFile)\\("_s);
    const QDir src(QStringLiteral(VELMORA_SOURCE_DIR "/src"));
    std::map<QString, int> found;
    QDirIterator files(src.path(), {u"*.cpp"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n'))
            if (line.contains(call) && !line.contains(definition) && !line.trimmed().startsWith(u"//"_s))
                ++found[src.relativeFilePath(file.fileName())];
    }
    return found;
}

// Every message of the program's code whose own words are only "Error: " or "Problem: ", followed
// by what a failure said, goes through errors::failureOfCommand with the command that met it, so
// that a refused write is said with what was being done; and every message that says an error
// number before what a failure said ("Error: 3043, ...") goes through
// errors::numberedFailureOfCommand, which says a refused write so too, without the number. A
// message written so joins the check as it is written. The places here say it otherwise, with why.
struct BareErrorSite {
    const char* file; // under src/
    const char* why;
};
const BareErrorSite bareErrorSites[] = {
    {"app/Startup.cpp", "the last word on a failure that left an event handler, no command known there"},
    {"reports/ReportTextFiles.cpp", "its refused write is named with the command on the line before"},
};

// The statements of the program's code, per source file under src/, that say a failure after only
// "Error: " or "Problem: " and name no command, or an error number before a failure's text, each
// with which of the two it is.
std::map<QString, QStringList> bareErrorMessagesOfTheCode()
{
    static const QRegularExpression statement(u"[^;{}]*;"_s);
    static const QRegularExpression literal(uR"re("((?:[^"\\]|\\.)*)")re"_s);
    static const QRegularExpression failure(
        uR"(\+\s*(error|why|reason|problem|text|failure)\s*[);,+]|(\.|->)(text|description|what)\(\)|textOf\(|lastErrorText\(\)|describe\(|FailureDescription\(|failureOfCommand\()"_s);
    static const QRegularExpression message(u"\\b(error|message|say)\\("_s);
    const QDir src(QStringLiteral(VELMORA_SOURCE_DIR "/src"));
    std::map<QString, QStringList> found;
    QDirIterator files(src.path(), {u"*.cpp"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch& m : statement.globalMatch(text)) {
            const QString said = m.captured(0);
            const QString words = literal.match(said).captured(1);
            if ((words == u"Error: "_s || words == u"Problem: "_s) && said.contains(failure)
                && !said.contains(u"failureOfCommand("_s) && !said.contains(u"numberedFailureOfCommand("_s))
                found[src.relativeFilePath(file.fileName())] << u"after a bare word: "_s + said.simplified();
            // A number said before what the failure said.
            const qsizetype number = said.indexOf(u"QString::number("_s);
            if (number >= 0 && said.contains(message) && said.indexOf(failure, number) >= 0
                && !said.contains(u"numberedFailureOfCommand("_s))
                found[src.relativeFilePath(file.fileName())] << u"after a number: "_s + said.simplified();
        }
    }
    return found;
}

TEST(RefusedWriteWords, EveryMessageOfABareErrorNamesTheCommandOfARefusedWrite)
{
    const std::map<QString, QStringList> code = bareErrorMessagesOfTheCode();
    std::set<QString> placed;
    for (const BareErrorSite& site : bareErrorSites) {
        const QString file = QString::fromLatin1(site.file);
        placed.insert(file);
        EXPECT_TRUE(code.count(file) > 0) << site.file << " says no such message any more: leave it out";
    }
    for (const auto& [file, said] : code)
        EXPECT_TRUE(placed.count(file) > 0)
            << file.toStdString() << " says a failure after only \"Error: \" or \"Problem: \", or after an error "
            << "number: say it through errors::failureOfCommand, or errors::numberedFailureOfCommand, with the "
            << "command's name:\n  " << said.join(u"\n  "_s).toStdString();
}

// Every target of the table, each into its folder on the disk E2E_DISK, which refuses as
// E2E_REFUSED says ("full", "read-only"), then into a folder at home, where it is written as ever.
void runChosenTargets(shell::frmVelmora& window, ui::ScriptedPrompt& prompt)
{
    // A disk with a few kilobytes left ("4 KB left") refuses as a full one does what it cannot take.
    const bool nearlyFull = env("E2E_REFUSED").endsWith(u" left"_s);
    const bool full = env("E2E_REFUSED") == u"full"_s || nearlyFull;
    const errors::Refusal why = full ? errors::Refusal::NoRoom : errors::Refusal::ReadOnlyDisk;
    const bool shared = window.session().MultiUserMode();
    // The backup the restore takes, made at home.
    lastBackup() = backUpMeet(window, prompt);
    for (const ChosenTarget& target : chosenTargets()) {
        if ((target.aloneOnly && shared) || (nearlyFull && !target.large))
            continue;
        const QString what = target.name + u", "_s + env("E2E_REFUSED") + (shared ? u" disk, shared: "_s : u" disk: "_s);
        const QString refused = QDir(env("E2E_DISK")).filePath(target.folder);
        prompt.clear();
        target.run(window, prompt, refused);
        // A refused command shows none of the windows that were to follow the refused write.
        expected().clear();
        settle();
        QStringList said = messagesOf(prompt);
        if (shared)
            for (const QString& first : target.saidFirstWhenShared)
                if (!said.isEmpty() && said.first().startsWith(first))
                    said.removeFirst();
        const QString told = said.value(0);
        std::cout << what.toStdString() << told.toStdString() << std::endl;
        check(said.size() == 1, what + u"said once: "_s + said.join(u" | "_s));
        const QString written = QDir(refused).filePath(target.chosen);
        check(told.contains(QDir::toNativeSeparators(target.fileChosen ? written : refused)),
              what + u"names what was chosen: "_s + told);
        check(told.contains(errors::refusalWords(why)), what + u"says what refused and what to do: "_s + told);
        check(namesWhatWasDone(told), what + u"says what was being done: "_s + told);
        check(!saysANumberFirst(told), what + u"says no error number before it: "_s + told);
        check(told.count(u" again"_s) == 1, what + u"says what to do once: "_s + told);
        check(!namesAWorkingFile(told), what + u"names no working file: "_s + told);
        check(window.session().MeetDatabase().isOpen() && window.session().MultiUserMode() == shared,
              what + u"the meet is open as it was"_s);
        check(meetWhole(window) == u"ok"_s, what + u"the meet is whole: "_s + meetWhole(window));

        // The same command at home, as ever.
        const QString home = QDir::home().filePath(u"chosen/"_s + target.folder);
        QDir().mkpath(home);
        prompt.clear();
        target.run(window, prompt, home);
        settle();
        said = messagesOf(prompt);
        if (shared)
            for (const QString& first : target.saidFirstWhenShared)
                if (!said.isEmpty() && said.first().startsWith(first))
                    said.removeFirst();
        bool asEver = said.size() == target.saidWhenDone.size();
        for (qsizetype i = 0; asEver && i < said.size(); ++i)
            asEver = said.at(i).startsWith(target.saidWhenDone.at(i));
        check(asEver && QFileInfo::exists(QDir(home).filePath(target.chosen)),
              target.name + u" at home, as ever: "_s + said.join(u" | "_s));
        check(expected().empty(), target.name + u" at home: a window did not come"_s);
    }
    // The meet the next run starts on is the table's own again, not the copy Save As opened.
    chooseFile(meetFile());
    logInAs(shared);
    menu(window, u"mnuOpenDb"_s);
    prompt.clear();
}

// After a command that closed the meet and opened it again: a time typed into lane 1 of the 100 m
// as the official types it (the cell clicked, the keys queued in one batch to the keyboard, Enter)
// is stored, as the meet reads it back.
void resultTypedAfter(shell::frmVelmora& window, ui::ScriptedPrompt& prompt, int attempt, const QString& what)
{
    prompt.clear();
    onEvent(window, 1, [attempt](QWidget* run) {
        auto* grid = child<QTableView>(run, u"TDBGridHeat"_s);
        if (!grid)
            return;
        clickGridCell(grid, 0, common::HeatColumn::ResultShown);
        bool typedIn = false;
        typeAt(Pace::QueuedAhead, run, typed(typedTime(attempt) + u'\r'), [&typedIn] { typedIn = true; });
        check(waitUntil([&typedIn] { return typedIn; }), u"the time is typed"_s);
        workingIn() = nullptr;
    });
    check(prompt.texts().isEmpty(), what + u": the time typed after it said: "_s + prompt.texts().join(u" | "_s));
    const QString missing = laneMissing(window, 1, attempt);
    check(missing.isEmpty(), what + u": the time typed after it is stored: "_s + missing);
}

// The rows the walk with the meets' folder out of reach leaves out, with why.
const std::map<QString, const char*> notWalkedWhileAway = {
    {u"a new meet made"_s, "the folder of a new meet is chosen in the file dialog, which offers those that are there"},
};

const WalkRegistration refusedWalks{
    // File, Open of the meet on a small disk of its own (E2E_DISK), shared; Run: the disk filled and
    // a time typed into lane 1, which it refuses; the disk freed: Ctrl+F5 and Ctrl+F4, Close, and
    // the run screen again, where the time typed now is stored.
    {u"fulldisk"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         const QString meet = QDir(env("E2E_DISK")).filePath(u"Spring.mdb"_s);
         chooseFile(meet);
         logInAs(true);
         menu(window, u"mnuOpenDb"_s);
         check(window.session().MeetDatabasePath() == meet && window.session().MultiUserMode(),
               u"the meet on the small disk is open shared"_s);
         expectedRefusals() << u"Error storing the result: "_s + errors::refusedWriteText(meet, errors::Refusal::NoRoom);
         prompt.clear();
         onEvent(window, 1, [&prompt](QWidget* run) {
             fillDisk(env("E2E_DISK"));
             typeResult(run, 1, decimal("11.64"));
             check(messagesOf(prompt) == expectedRefusals().mid(expectedRefusals().size() - 1),
                   u"the full disk is said once: "_s + prompt.texts().join(u'|'));
             auto* heat = child<QTableView>(run, u"TDBGridHeat"_s);
             check(heat && heat->model()->index(0, common::HeatColumn::ResultShown).data().toString().trimmed().isEmpty(),
                   u"the cell keeps what the meet holds"_s);
             QFile::remove(QDir(env("E2E_DISK")).filePath(u"filler"_s));
             typeOnRunScreen(run, Qt::Key_F5, Qt::ControlModifier);
             typeOnRunScreen(run, Qt::Key_F4, Qt::ControlModifier);
         });
         onEvent(window, 1, [](QWidget* run) { typeResult(run, 1, decimal("11.65")); });
         check(messagesOf(prompt).size() == 1, u"nothing more is said: "_s + prompt.texts().join(u'|'));
     }},
    // The meet open shared at the start, which says nothing and finds it whole; the run screen
    // opened on the 100 m and closed (its lock stays this user's until the program ends); then the
    // program's close, the disk refusing from step E2E_N on (E2E_REFUSAL: the refusal's number in
    // Refusals, from 0). How many
    // steps it refused is left in the file "refused" of the output folder.
    {u"refusedclose"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expectedRefusals() << QString(); // the close's refusal, counted by the test
         check(prompt.texts().isEmpty(), u"the start said nothing: "_s + prompt.texts().join(u'|'));
         check(meetWhole(window) == u"ok"_s, u"the meet is whole: "_s + meetWhole(window));
         onEvent(window, 1, [](QWidget*) {});
         prompt.clear();
         const Refusal& refusal = Refusals[env("E2E_REFUSAL").toInt()];
         QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&refusal] {
             QFile refused(outPath(u"refused"_s));
             if (refused.open(QIODevice::WriteOnly))
                 refused.write(QByteArray::number(refusal.refused()));
             liftRefusals();
         });
         refusal.inject(env("E2E_N").toInt());
     }},
    // Every command of the program (the main window's menus and what the areas register) is placed
    // in commandPlaces, once, and every command placed there is one of the program's.
    {u"commandsplaced"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&) {
         std::set<QString> program;
         for (const QString& name : window.commands().names())
             program.insert(name);
         QList<QAction*> items = window.menuBar()->actions();
         for (const QMenu* menu : window.menuBar()->findChildren<QMenu*>())
             items << menu->actions();
         // The meets of the recent list are one command.
         static const QRegularExpression recent(u"^mnuDbList_[0-9]+$"_s);
         for (const QAction* item : items)
             if (!item->isSeparator() && !item->menu() && !item->objectName().isEmpty())
                 program.insert(recent.match(item->objectName()).hasMatch() ? u"mnuDbList"_s : item->objectName());
         QStringList rows;
         for (const WritingCommand& row : writingCommands())
             rows << row.name;
         std::set<QString> placed;
         for (const CommandPlace& place : commandPlaces) {
             const QString command = QString::fromLatin1(place.command);
             check(placed.insert(command).second, command + u" is placed twice"_s);
             check(program.count(command) > 0, command + u" is no command of the program any more: leave it out"_s);
             check(!place.row || rows.contains(QString::fromLatin1(place.row)),
                   command + u": the table has no row "_s + QString::fromLatin1(place.row ? place.row : ""));
             check(place.row || (place.why && *place.why), command + u": neither a row nor why it needs none"_s);
         }
         for (const QString& command : program)
             check(placed.count(command) > 0, command + u" is a command of the program: walk it in a row of the table, "
                                                        u"or place it in commandPlaces with why it needs none"_s);
     }},
    // The program started on a program folder whose disk refuses (E2E_REFUSED), the meet opened:
    // what the start said is left as it was; then the meet program printed from its preview, and
    // the program's close.
    {u"programfolderrefused"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         for (const QString& text : prompt.texts())
             expectedRefusals() << text;
         check(window.session().MeetDatabase().isOpen(), u"the meet is open"_s);
         check(meetWhole(window) == u"ok"_s, u"the meet is whole: "_s + meetWhole(window));
         meetProgramOfEveryEvent(window, u"optColumn0"_s, [] { printPreviewTo(outPath(u"program.pdf"_s)); });
         // (The preview a refused printout never shows.)
         expected().clear();
         // Reports, Results of every event printed from its preview, and the window closed: its
         // refusal said once, with the command's name.
         const qsizetype before = messagesOf(prompt).size();
         expect(u"frmRptResults"_s, [](QWidget* form) {
             click(form, u"cmdSelectAll"_s);
             printPreviewTo(outPath(u"results.pdf"_s));
             QTimer::singleShot(0, form, [form] {
                 click(form, u"cmdCreateReport"_s);
                 click(form, u"cmdClose"_s);
             });
         });
         menu(window, u"mnuRptResults"_s);
         expected().clear();
         const QStringList results = messagesOf(prompt).mid(before);
         check(results.size() == 1 && results.value(0).startsWith(u"Error: Results: "_s),
               u"the results' printout says its refusal once, naming the command: "_s + results.join(u" | "_s));
         // File, Open of two more meets: the File menu lists them first and the one before them
         // after, though the disk refuses the list's file.
         for (const char* other : {"Relays.mdb", "Indoor.mdb"}) {
             chooseFile(QDir::home().filePath(u"zorvs/"_s + QLatin1String(other)));
             logInAs(false);
             menu(window, u"mnuOpenDb"_s);
         }
         QStringList listed;
         for (int i = 1; i <= 3; ++i)
             if (const QAction* item = window.menuAction(u"mnuDbList_%1"_s.arg(i)))
                 listed << QFileInfo(item->text()).fileName();
         check(listed == QStringList{u"Indoor.mdb"_s, u"Relays.mdb"_s, u"Spring.mdb"_s},
               u"the File menu lists the meets opened: "_s + listed.join(u", "_s));
         for (const QString& text : prompt.texts())
             expectedRefusals() << text;
         expected().clear();
         // The close's, read by the test from what the run showed.
         expectedRefusals() << u"Problem writing to Korvex system file: "_s;
     }},
    // Every file target of chosenTargets, on the refusing disk and at home.
    {u"refusedtargets"_s, runChosenTargets},
    // Every command of the table (E2E_COMMANDS, when set, names those to run, by row number from 1).
    // The part E2E_PART of the table (numbered from 0, see partsBeginAt).
    {u"refusedwrites"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         const QStringList chosen = env("E2E_COMMANDS").split(u',', Qt::SkipEmptyParts);
         const auto [from, to] = partOfTheTable(env("E2E_PART").toInt());
         int attempt = 0;
         std::vector<const Refusal*> refusals;
         for (const Refusal& refusal : Refusals)
             refusals.push_back(&refusal);
         for (qsizetype row = from; row < to; ++row)
             if (chosen.isEmpty() || chosen.contains(QString::number(row + 1)))
                 runRefused(window, prompt, writingCommands().at(row), attempt, refusals, writingCommands().at(row).shared);
         prompt.clear();
     }},
    // Every command of the part E2E_PART of the table (E2E_COMMANDS as above), the meet open
    // alone and then shared, the meets' folder out of reach as the command writes and back after
    // it: the command says so once and stores nothing, and its next run takes its write.
    {u"folderaway"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         const QStringList chosen = env("E2E_COMMANDS").split(u',', Qt::SkipEmptyParts);
         const auto [from, to] = partOfTheTable(env("E2E_PART").toInt());
         int attempt = 0;
         for (const auto& [name, why] : notWalkedWhileAway)
             check(std::any_of(writingCommands().cbegin(), writingCommands().cend(),
                               [name = name](const WritingCommand& row) { return row.name == name; }),
                   u"the table has no row "_s + name);
         for (qsizetype row = from; row < to; ++row) {
             const WritingCommand& command = writingCommands().at(row);
             if ((!chosen.isEmpty() && !chosen.contains(QString::number(row + 1))) || notWalkedWhileAway.count(command.name))
                 continue;
             for (const bool shared : {false, true}) {
                 if ((shared && command.aloneOnly) || (command.inItsModeOnly && shared != command.shared))
                     continue;
                 runRefused(window, prompt, command, attempt, {&FolderAway}, shared);
                 if (command.closesTheMeet)
                     resultTypedAfter(window, prompt, ++attempt, command.name + (shared ? u", shared"_s : u", alone"_s));
             }
         }
         prompt.clear();
     }},
};

class RefusedWrites : public EndToEnd {
protected:
    // Whether the run ended well; what it showed in `said`.
    ::testing::AssertionResult finishedSaying(QProcess& program)
    {
        const bool ended = program.waitForFinished(120000);
        const QString output = QString::fromLocal8Bit(program.readAllStandardOutput() + program.readAllStandardError());
        said.clear();
        for (const QString& line : output.split(u'\n'))
            if (line.startsWith(u"shown: "_s))
                said << line.mid(7);
        if (ended && program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0)
            return ::testing::AssertionSuccess();
        if (!ended)
            program.kill();
        return ::testing::AssertionFailure() << output.toStdString();
    }

    QStringList said;

    void SetUp() override
    {
        EndToEnd::SetUp();
        ASSERT_TRUE(run(u"first"_s, monthFirst));
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        // Event 1: the men's 100 m, one heat of four, seeded.
        const qint64 event = addEvent(file);
        for (int lane = 1; lane <= 4; ++lane)
            addEntrant(file, event, u"Lane"_s + QChar(u'A' + lane - 1), {{"Fin_heat", 1}, {"Fin_lane", lane}});
        // Event 2: the men's 200 m, eight entered, not seeded.
        const qint64 twoHundred = addEvent(file, {{"Event_no", 2}, {"Event_dist", 200.0}, {"Event_stat", "U"}, {"Num_prelanes", 8}, {"Auto_seed", true}});
        for (int n = 1; n <= 8; ++n)
            addEntrant(file, twoHundred, u"Bend%1"_s.arg(n), {{"ConvSeed_time", 22.0 + n / 10.0}, {"ActualSeed_time", 22.0 + n / 10.0}});
        // Event 3: the men's 400 m final, every lane timed and placed.
        const qint64 fourHundred = addEvent(file, {{"Event_no", 3}, {"Event_dist", 400.0}, {"Event_stat", "A"}, {"Score_event", true}});
        for (int lane = 1; lane <= 4; ++lane)
            addEntrant(file, fourHundred, u"Lap%1"_s.arg(lane),
                       {{"Fin_heat", 1}, {"Fin_lane", lane}, {"Fin_Time", 50.0 + lane}, {"Fin_place", lane}});
        // The 400 m's record, which its winner's time betters.
        const qint64 tag = addMeetRow(file, u"RecordTags"_s, {{"tag_name", "National"}, {"tag_order", 1}, {"tag_flag", "*"}});
        addMeetRow(file, u"RecordsbyEvent"_s,
                   {{"tag_ptr", tag}, {"tag_gender", "M"}, {"event_ptr", fourHundred}, {"low_age", 0}, {"high_Age", 109},
                    {"Div_abbr", "  "}, {"Record_Time", 55.0}, {"Record_Holder", "Old Holder"}, {"Record_Holderteam", " "},
                    {"Relay_Names", " "}, {"hide_me", false}});
        // Event 4: a men's 5 km road race, twelve runners of two clubs in chute 1's finish order, timed.
        file.execute(u"UPDATE Meet SET check_times = 0"_s);
        const qint64 clubs[2] = {addMeetRow(file, u"Team"_s, {{"Team_name", "Club A"}, {"Team_abbr", "CLA"}}),
                                 addMeetRow(file, u"Team"_s, {{"Team_name", "Club B"}, {"Team_abbr", "CLB"}})};
        const qint64 race = addEvent(file, {{"Event_no", 4}, {"Event_stroke", "C"}, {"Event_dist", 5000.0},
                                            {"Event_Type", "R"}, {"Event_stat", "U"}, {"Num_prelanes", 10}});
        for (int n = 1; n <= 12; ++n) {
            const qint64 athNo = addMeetRow(file, u"Athlete"_s, {{"Last_name", u"Road%1"_s.arg(n)}, {"First_name", "Pat"},
                                                                 {"Ath_Sex", "M"}, {"Comp_no", 100 + n},
                                                                 {"Team_no", clubs[n % 2]}});
            addMeetRow(file, u"Entry"_s, {{"Event_ptr", race}, {"Ath_no", athNo}});
            addMeetRow(file, u"CCrank"_s, {{"Event_ptr", race}, {"Ath_no", athNo}, {"Ath_sex", "M"},
                                          {"Team_no", clubs[n % 2]}, {"Chute_no", 1}, {"Chute_rank", n},
                                          {"Fin_place", n}, {"Fin_Time", 900.0 + n}});
            addMeetRow(file, u"CCtime"_s, {{"Event_ptr", race}, {"Ath_no", 0}, {"Chute_no", 1}, {"Chute_rank", n},
                                          {"Fin_Time", 900.0 + n}});
        }
        // Event 5: a men's 1500 m, nobody entered yet.
        addEvent(file, {{"Event_no", 5}, {"Event_dist", 1500.0}, {"Event_stat", "U"}, {"Num_prelanes", 12}});
    }
};

TEST_F(RefusedWrites, EveryCommandOfTheProgramIsWalkedOrSaysWhyItNeedsNoWalk)
{
    EXPECT_TRUE(run(u"commandsplaced"_s, monthFirst));
}

// The table in parts (partsBeginAt), each a program run of its own. E2E_COMMANDS, when set, names
// the rows to run by their number in the whole table, from 1.
class RefusedWritesPart : public RefusedWrites, public ::testing::WithParamInterface<int> {};

TEST_P(RefusedWritesPart, EveryCommandThatWritesSaysARefusedWriteOnceAndGoesOn)
{
    openMethod = u"1"_s;
    environment.insert(u"E2E_COMMANDS"_s, qEnvironmentVariable("E2E_COMMANDS"));
    environment.insert(u"E2E_PART"_s, QString::number(GetParam()));
    EXPECT_TRUE(run(u"refusedwrites"_s, monthFirst));
    EXPECT_EQ(rows(u"SELECT * FROM pragma_integrity_check"_s), "ok");
}

INSTANTIATE_TEST_SUITE_P(Parts, RefusedWritesPart, ::testing::Range(0, int(std::size(partsBeginAt))));

// The same commands with the meets' folder out of reach for a while, each way it goes (renamed,
// another folder mounted over it, its disk lazily unmounted, closed to the official), the meet
// open alone and shared: said once, as the way it went, nothing stored, and the next write taken
// once the folder is back. A way this computer cannot take the folder (a mount refused) is skipped,
// saying why.
class FolderAwayPart : public RefusedWrites, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(FolderAwayPart, EveryCommandThatWritesTakesItsNextWriteOnceTheMeetsFolderIsBack)
{
    const FolderAwayWay& way = FolderAwayWays[std::get<0>(GetParam())];
    const QString folder = QDir(home.path()).filePath(u"zorvs"_s);
    if (const QString why = folderaway::ready(way.way, folder); !why.isEmpty())
        GTEST_SKIP() << "the meets' folder " << way.name << ": " << why.toStdString();
    environment.insert(u"E2E_AWAY"_s, QString::fromLatin1(way.name));
    environment.insert(u"E2E_COMMANDS"_s, qEnvironmentVariable("E2E_COMMANDS"));
    environment.insert(u"E2E_PART"_s, QString::number(std::get<1>(GetParam())));
    EXPECT_TRUE(run(u"folderaway"_s, monthFirst));
    folderaway::undo(way.way, folder);
    EXPECT_EQ(rows(u"SELECT * FROM pragma_integrity_check"_s), "ok");
}

INSTANTIATE_TEST_SUITE_P(Ways, FolderAwayPart,
                         ::testing::Combine(::testing::Range(0, int(std::size(FolderAwayWays))),
                                            ::testing::Range(0, int(std::size(partsBeginAt)))),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                             return std::string(FolderAwayWays[std::get<0>(info.param)].name) + "_"
                                    + std::to_string(std::get<1>(info.param));
                         });

// The meet on a disk of a few megabytes, filled as a result is typed: the result is refused and
// said once; once room is made the run screen goes on (Ctrl+F5, Close) and the next result is
// stored. The meet is whole throughout.
TEST_F(RefusedWrites, AResultTheFullDiskRefusesIsSaidOnceAndTheNextIsStoredOnceThereIsRoom)
{
    TinyDisk disk(6 * 1024 * 1024);
    if (!disk.isMounted())
        GTEST_SKIP() << disk.skipReason().toStdString();
    for (const char* file : {"Spring.mdb", "Spring.pxy"})
        ASSERT_TRUE(QFile::copy(QDir(home.path()).filePath(u"zorvs/"_s + QString::fromLatin1(file)),
                                disk.filePath(QString::fromLatin1(file))));
    environment.insert(u"E2E_DISK"_s, disk.path());
    ASSERT_TRUE(run(u"fulldisk"_s, monthFirst));
    const QString meet = disk.filePath(u"Spring.mdb"_s);
    EXPECT_EQ(rowsOf(meet, u"SELECT * FROM pragma_integrity_check"_s), "ok");
    EXPECT_EQ(rowsOf(meet, u"SELECT round(Fin_Time, 2) FROM Entry WHERE Event_ptr = 1 AND Fin_lane = 1"_s), "11.65");
}

// The program's close of a meet shared (this user's locks let go, the password taken off by the
// last computer), refused at each step in turn, each in a run of its own: said once, the meet
// whole, and the next start opens it as ever and closes it.
TEST_F(RefusedWrites, TheCloseSaysARefusedWriteOnceAndTheMeetOpensAsEverAtTheNextStart)
{
    openMethod = u"1"_s;
    for (const Refusal& refusal : Refusals) {
        SCOPED_TRACE(refusal.name);
        for (int n = 1;; n = nextRefusedStep(n)) {
            SCOPED_TRACE(n);
            ASSERT_LT(n, 1000) << "the close ends";
            environment.insert(u"E2E_REFUSAL"_s, QString::number(&refusal - Refusals));
            environment.insert(u"E2E_N"_s, QString::number(n));
            QFile::remove(QDir(out()).filePath(u"refused"_s));
            QProcess program;
            start(program, u"refusedclose"_s, monthFirst);
            ASSERT_TRUE(finishedSaying(program));
            QFile counted(QDir(out()).filePath(u"refused"_s));
            ASSERT_TRUE(counted.open(QIODevice::ReadOnly)) << "the close was reached";
            const int refused = counted.readAll().toInt();
            if (refused == 0) {
                EXPECT_EQ(said, QStringList());
                break;
            }
            EXPECT_EQ(said.size(), 1) << said.join(u" | "_s).toStdString();
        }
    }
    EXPECT_EQ(rows(u"SELECT * FROM pragma_integrity_check"_s), "ok");
}

// Every file written where the official chooses it (a printout saved as a PDF file, an export's
// copy, a backup, a restore, an unzip, a Save As), into a folder on a real disk of its own that is
// full or mounted read-only (the system refuses root's writes there too), with the meet open alone
// and shared: said once, naming the file or folder chosen, what refused and what to do; the old
// file there whole and nothing else left; the meet open and whole; and the same command at home
// goes on as ever.
TEST_F(RefusedWrites, AFileWrittenWhereTheOfficialChoosesThatARealDiskRefusesIsSaidOnceAndLeftAsItWas)
{
    ASSERT_TRUE(WriteZip(QDir(out()).filePath(u"photos.zip"_s), {{u"read-me.txt"_s, QByteArray(300000, 'p')}}));
    // An update package installed here, which Create Update copies.
    ASSERT_TRUE(QDir(programFolder()).mkpath(u"update"_s));
    ASSERT_TRUE(files::writeBytes(QDir(programFolder()).filePath(u"update/ZORVUPDT.ZIP"_s), QByteArray(300000, 'u')));
    for (const char* refused : {"full", "read-only", "4 KB left", "40 KB left"}) {
        const qint64 left = std::string(refused) == "4 KB left" ? 4 * 1024 : std::string(refused) == "40 KB left" ? 40 * 1024 : 0;
        for (const char* mode : {"0", "1"}) {
            SCOPED_TRACE(std::string(refused) + (mode == std::string("1") ? ", shared" : ", alone"));
            TinyDisk disk(2 * 1024 * 1024);
            if (!disk.isMounted()) {
                GTEST_SKIP() << disk.skipReason().toStdString();
            }
            for (const ChosenTarget& target : chosenTargets()) {
                ASSERT_TRUE(QDir(disk.path()).mkpath(target.folder));
                if (!target.oldFile.isEmpty()) {
                    ASSERT_TRUE(files::writeBytes(QDir(disk.filePath(target.folder)).filePath(target.oldFile),
                                                  "what the folder held before"));
                }
            }
            const QString before = filesUnder(disk.path());
            ASSERT_TRUE(refused == std::string("read-only") ? disk.remount(true) : disk.fill(left));
            QDir(QDir(home.path()).filePath(u"chosen"_s)).removeRecursively();
            environment.insert(u"E2E_DISK"_s, disk.path());
            environment.insert(u"E2E_REFUSED"_s, QString::fromLatin1(refused));
            openMethod = QString::fromLatin1(mode);
            EXPECT_TRUE(run(u"refusedtargets"_s, monthFirst));
            QFile::remove(disk.filePath(u"filler"_s));
            EXPECT_EQ(filesUnder(disk.path()), before);
            for (const ChosenTarget& target : chosenTargets()) {
                if (!target.oldFile.isEmpty()) {
                    EXPECT_EQ(bytesOf(QDir(disk.filePath(target.folder)).filePath(target.oldFile)),
                              "what the folder held before")
                        << target.name.toStdString();
                }
            }
            EXPECT_EQ(rows(u"SELECT * FROM pragma_integrity_check"_s), "ok");
        }
    }
}

// Every place of the code where the official chooses a file or folder to be written is placed
// in chosenTargetSites with as many calls as it holds, and names rows of the table that walks
// them on a refusing disk; every place placed there is still in the code.
TEST(ChosenTargets, EveryPlaceWhereTheOfficialChoosesAFileToWriteIsWalkedOnARefusingDisk)
{
    const std::map<QString, int> code = chosenTargetSitesOfTheCode();
    std::set<QString> placed;
    for (const ChosenTargetSite& site : chosenTargetSites) {
        const QString file = QString::fromLatin1(site.file);
        EXPECT_TRUE(placed.insert(file).second) << site.file << " is placed twice";
        const auto inCode = code.find(file);
        EXPECT_TRUE(inCode != code.end() && inCode->second == site.sites)
            << site.file << " holds " << (inCode == code.end() ? 0 : inCode->second) << " such calls, not " << site.sites;
        for (const QString& row : QString::fromLatin1(site.rows).split(u'|')) {
            const bool walked = std::any_of(chosenTargets().cbegin(), chosenTargets().cend(),
                                            [&row](const ChosenTarget& target) { return target.name == row; });
            EXPECT_TRUE(walked) << site.file << ": the table has no row " << row.toStdString();
        }
    }
    for (const auto& [file, count] : code)
        EXPECT_TRUE(placed.count(file) > 0)
            << file.toStdString() << " lets the official choose where " << count
            << " file(s) are written: walk it in a row of chosenTargets (on a full and a read-only disk), and place "
               "it in chosenTargetSites";
}

// The program folder on a real disk of its own, full or mounted read-only, while the program
// starts, prints and closes: each file of its own that the disk refuses is said once, naming the
// file and what refused; the folder is left as it was; the meet opens and stays whole.
TEST_F(RefusedWrites, TheProgramFolderOnAFullOrReadOnlyDiskIsSaidOnceAndLeftAsItWas)
{
    for (const char* refused : {"full", "read-only"}) {
        SCOPED_TRACE(refused);
        TinyDisk disk(16 * 1024 * 1024);
        if (!disk.isMounted()) {
            GTEST_SKIP() << disk.skipReason().toStdString();
        }
        // The program folder as the first run left it, moved onto the disk.
        const QString folder = disk.filePath(u"velmora"_s);
        QDirIterator files(programFolder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString from = files.next();
            const QString to = QDir(folder).filePath(QDir(programFolder()).relativeFilePath(from));
            ASSERT_TRUE(QDir().mkpath(QFileInfo(to).absolutePath()));
            ASSERT_TRUE(QFile::copy(from, to)) << to.toStdString();
        }
        // Two more meets at home, which the run opens.
        for (const char* other : {"Relays.mdb", "Indoor.mdb"}) {
            const QString copy = QDir(home.path()).filePath(u"zorvs/"_s + QLatin1String(other));
            QFile::remove(copy);
            ASSERT_TRUE(QFile::copy(meet(), copy));
        }
        // The register of working folders noted by another computer only, which the start's sweep
        // keeps as it is: the full disk gains no room from it.
        ASSERT_TRUE(files::writeBytes(QDir(folder).filePath(u".leftover-folders"_s), "another-computer\t/srv/meets\n"));
        const QString before = filesUnder(folder);
        std::map<QString, QByteArray> contents;
        for (const QString& file : {u"zorvsys.mem"_s, u"zorvdb.mem"_s, u"TFEventNames.txt"_s, u"reports/vlreport.mdb"_s})
            contents[file] = bytesOf(QDir(folder).filePath(file));
        ASSERT_TRUE(refused == std::string("full") ? disk.fill() : disk.remount(true));
        environment.insert(u"XDG_DATA_HOME"_s, disk.path());
        environment.insert(u"E2E_REFUSED"_s, QString::fromLatin1(refused));
        QProcess program;
        start(program, u"programfolderrefused"_s, monthFirst);
        EXPECT_TRUE(finishedSaying(program));
        // Each refused file said once in what it was being written for, with what refused and what
        // to do; the start's word that the report language table was not updated follows its refusal.
        const QString words = errors::refusalWords(refused == std::string("full") ? errors::Refusal::NoRoom
                                                                                   : errors::Refusal::ReadOnlyDisk);
        EXPECT_FALSE(said.isEmpty()) << "the close at least writes the settings file";
        for (const QString& text : said) {
            std::cout << refused << ": " << text.toStdString() << std::endl;
            if (text == u"Language table for reports not updated !"_s)
                continue;
            EXPECT_TRUE(text.contains(words) && text.contains(QDir::toNativeSeparators(folder)) && namesWhatWasDone(text)
                        && !namesAWorkingFile(text))
                << text.toStdString();
            EXPECT_EQ(text.count(u" could not be written"_s), 1) << text.toStdString();
        }
        // The list of recent meets, refused at each meet opened, said once; the close says the
        // settings file was kept.
        EXPECT_EQ(said.filter(u"zorvdb.mem"_s).size(), 1) << said.join(u'\n').toStdString();
        ASSERT_FALSE(said.isEmpty());
        EXPECT_TRUE(said.last().startsWith(u"Problem writing to Korvex system file: "_s)
                    && said.last().endsWith(u" The settings file was kept as it was."_s)
                    && !said.last().contains(u" - "_s))
            << said.last().toStdString();
        QFile::remove(disk.filePath(u"filler"_s));
        // Every file of the folder as it was (the program's hidden notes of what it checked and
        // swept may go, and a file that the room they left took is written whole).
        QDirIterator kept(folder, QDir::Files, QDirIterator::Subdirectories);
        QStringList after;
        while (kept.hasNext()) {
            const QString file = kept.next();
            if (before.contains(QDir(folder).relativeFilePath(file) + u' '))
                after << QDir(folder).relativeFilePath(file) + u' ' + QString::number(QFileInfo(file).size());
        }
        after.sort();
        QStringList visibleBefore = before.split(u'\n');
        visibleBefore.removeIf([](const QString& line) { return line.startsWith(u'.'); });
        EXPECT_EQ(after.join(u'\n').toStdString(), visibleBefore.join(u'\n').toStdString());
        for (const auto& [file, bytes] : contents)
            EXPECT_EQ(bytesOf(QDir(folder).filePath(file)), bytes) << file.toStdString();
        EXPECT_EQ(rows(u"SELECT * FROM pragma_integrity_check"_s), "ok");
    }
}

} // namespace
} // namespace velmora::test
