// A filled meet found with a journal or a write-ahead log beside it, opened as users open it: at the
// start, from File, Open / New and from the recent list, alone or shared. A journal that is not the
// meet's own (another meet's caught in an update, that of a copy the meet's Save As made whose save
// was cut short, an older one of the meet itself, results having been typed since) and another
// copy's log are kept aside by every open: the meet opens as it was found, with every row, and the
// user is told which file holds what. The meet's own journal after a write cut short is rolled back
// and the meet opens whole; a meet a tool left in log mode is brought back to the journal with what
// its log held, and the user is told.
#include "EndToEndSupport.h"

#include "support/DamagedPages.h"
#include "support/LeftJournals.h"
#include "support/NewMeet.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRegularExpression>
#include <QSettings>

namespace velmora::test {
namespace {

// Kills `program` as soon as the journal at `path` is seen holding a save (its header written), or
// once it has ended or a minute has gone: whether the kill caught a save, the journal as it left it
// in `journal`.
bool killedInItsSave(QProcess& program, const QString& path, QByteArray* journal)
{
    QElapsedTimer waited;
    waited.start();
    bool hot = false;
    while (!hot && program.state() == QProcess::Running && waited.elapsed() < 60000) {
        QFile f(path);
        char first = 0;
        hot = f.open(QIODevice::ReadOnly) && f.read(&first, 1) == 1 && first != 0;
    }
    program.kill();
    program.waitForFinished(30000);
    *journal = fileBytes(path);
    return hot && !journal->isEmpty() && journal->at(0) != '\0';
}

QByteArray digest(const QString& path)
{
    return QCryptographicHash::hash(fileBytes(path), QCryptographicHash::Sha256).toHex();
}

// And of another copy's log.
QString logKeptText(const QString& meet)
{
    return u"A write-ahead log lay beside '"_s + meet
           + u"', but that database keeps its changes in a rollback journal: the log is another file's (a copy of "
             u"it, say), and nothing of it was applied. '"_s
           + meet + u"' holds the database as it was found, with every save made to it, and the log is kept as '"_s
           + meet + u"-wal.kept' (its index as '"_s + meet
           + u"-shm.kept'). Once the database has been checked, both may be deleted (or kept to send with a report "
             u"of the problem)."_s;
}

// Lets the program wait for the user for a moment, as it does between two things the user does:
// what it keeps to say once the command is over is said then.
void letTheProgramWait()
{
    QEventLoop waiting;
    QTimer::singleShot(200, &waiting, &QEventLoop::quit);
    waiting.exec();
}

const WalkRegistration leftJournalWalks{
    // The meet opened with a file beside it that is not its own, Admin logged on alone or shared:
    // at the start (E2E_JOURNAL_WAY "start"), from File, Open ("fileopen") or from the recent list
    // ("recent"). The meet opens as it was found (alone, byte for byte), and the open says what it
    // kept aside (E2E_SAID).
    {u"leftjournal"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         const QString way = env("E2E_JOURNAL_WAY");
         if (way != u"start"_s) {
             check(prompt.texts().isEmpty(), u"the start opened nothing and said nothing: "_s + prompt.texts().join(u'|'));
             if (way == u"fileopen"_s)
                 chooseFile(meetFile());
             expect(u"frmLogIn"_s, [](QWidget* login) {
                 click(login, u"OptUserName_0"_s);
                 click(login, u"optOpenDatabaseMethod_"_s + env("E2E_FILE_OPEN_METHOD"));
                 click(login, u"cmdOk"_s);
             });
             menu(window, way == u"fileopen"_s ? u"mnuOpenDb"_s : u"mnuDbList_1"_s);
         }
         check(window.windowTitle().contains(meetFile()), u"the meet is open: "_s + window.windowTitle());
         check(prompt.texts() == QStringList{env("E2E_SAID")},
               u"the open names both files: "_s + prompt.texts().join(u'|') + u"\ninstead of: "_s + env("E2E_SAID"));
         if (!window.session().MultiUserMode() && !env("E2E_MEET_DIGEST").isEmpty())
             check(digest(meetFile()) == env("E2E_MEET_DIGEST").toLatin1(), u"the meet is as it was found"_s);
     }},
    // Meet Set-up's OK, again and again, each time with a new name, until the program is killed.
    {u"savingnames"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&) {
         for (int save = 1; save <= 2000; ++save) {
             meetSetup(QString(), u"Meet Name %1"_s.arg(save + 100));
             menu(window, u"mnuMeetDesc"_s);
         }
     }},
    // The start opens the meet and says nothing (a journal of its own rolled back meanwhile), then
    // one save: Meet Set-up's OK with the name E2E_MEET_NAME, or File, Import, Semi-Colon
    // Delimited Rosters/Entries of club/roster.txt (E2E_IMPORT).
    {u"onesave"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         check(window.windowTitle().contains(meetFile()), u"the meet is open: "_s + window.windowTitle());
         check(prompt.texts().isEmpty(), u"the start said nothing: "_s + prompt.texts().join(u'|'));
         if (env("E2E_IMPORT").isEmpty()) {
             meetSetup(QString(), env("E2E_MEET_NAME"));
             menu(window, u"mnuMeetDesc"_s);
             return;
         }
         prompt.queueAnswer(ui::Answer::Yes);
         prompt.queueAnswer(ui::Answer::Yes);
         chooseFile(QDir::home().filePath(u"club/roster.txt"_s));
         menu(window, u"mnuImpSemiColon"_s);
         check(!window.state().ImportExportBusy, u"the import ended"_s);
     }},
    // File, Save As of the meet open at the start, to E2E_COPY, which then opens. The dialog's
    // button says what it does.
    {u"saveas"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&) {
         chooseFile(env("E2E_COPY"), u"Save"_s);
         logIn();
         menu(window, u"mnuSaveAs"_s);
         check(window.windowTitle().contains(env("E2E_COPY")), u"the copy is open: "_s + window.windowTitle());
     }},
    // The meet received with a trigger in it (after an update of the Meet row, delete every entry)
    // and a view: Set-up, Meet Set-up takes a new name, every entry stays; then File, Repair and
    // Compact Database of the open meet.
    {u"storedtrigger"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         check(window.windowTitle().contains(meetFile()), u"the meet opens as ever: "_s + window.windowTitle());
         const auto entries = [&window] {
             return window.session().MeetDatabase().selectFirst(u"SELECT count(*) FROM Entry"_s)->value(0).toString();
         };
         const QString before = entries();
         meetSetup(u"Spring Relays"_s, u"Autumn Relays"_s);
         menu(window, u"mnuMeetDesc"_s);
         check(entries() == before, u"every entry stays: "_s + entries() + u" of "_s + before);
         prompt.queueAnswer(ui::Answer::Yes); // "Repair currently open database ?"
         prompt.queueAnswer(ui::Answer::Yes); // "You should do a Backup before the optimize/repair operation."
         menu(window, u"mnuRepair"_s);
         check(prompt.lastText() == u"Repair completed and database re-opened."_s, u"repair: "_s + prompt.lastText());
         check(prompt.texts().size() == 3, u"the repair's two questions and its end: "_s + prompt.texts().join(u'|'));
     }},
    // File, Repair Database, the meet found with a journal beside it (E2E_REPAIR_WAY "unopened":
    // no meet open, "Repair an unopened database ?" Yes and the meet chosen), or the meet open and
    // E2E_JOURNAL_FILE put beside it meanwhile (a folder copied back while the program runs), then
    // File, Repair and Compact Database of it ("open": Yes, Yes). The repair says E2E_SAID, then
    // that it is done.
    {u"repairjournal"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         const bool open = env("E2E_REPAIR_WAY") == u"open"_s;
         check(window.windowTitle().contains(meetFile()) == open, u"the start's meet: "_s + window.windowTitle());
         check(prompt.texts().isEmpty(), u"the start said nothing: "_s + prompt.texts().join(u'|'));
         QStringList said;
         if (open) {
             check(writeBytes(meetFile() + u"-journal"_s, fileBytes(env("E2E_JOURNAL_FILE"))), u"the journal put back"_s);
             prompt.queueAnswer(ui::Answer::Yes); // "Repair currently open database ?"
             prompt.queueAnswer(ui::Answer::Yes); // "You should do a Backup before the optimize/repair operation."
             menu(window, u"mnuRepair"_s);
             said = prompt.texts().mid(2);
             check(said == QStringList{env("E2E_SAID"), u"Repair completed and database re-opened."_s},
                   u"the repair names both files: "_s + prompt.texts().join(u'|'));
             check(window.windowTitle().contains(meetFile()), u"the meet is open again: "_s + window.windowTitle());
         } else {
             prompt.queueAnswer(ui::Answer::Yes); // "Repair an unopened database ?"
             chooseFile(meetFile());
             menu(window, u"mnuRepair"_s);
             said = prompt.texts().mid(1);
             check(said == QStringList{env("E2E_SAID"), u"Repair completed on database at : "_s + meetFile()},
                   u"the repair names both files: "_s + prompt.texts().join(u'|'));
         }
     }},
    // File, Backup of the open meet, then File, Restore of it into the meet's folder under the name
    // Autumn, whose meet it replaces once asked: the restore says E2E_SAID, then that it restored.
    {u"restorejournal"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         check(window.windowTitle().contains(meetFile()), u"the meet is open: "_s + window.windowTitle());
         const QString zip = backUpMeet(window, prompt);
         prompt.clear();
         expect(u"frmRestoreChoices"_s, [](QWidget* choices) {
             click(choices, u"optRestoreChoice1"_s); // into the open meet's folder
             click(choices, u"chkRenameTheDb"_s);
             type(choices, u"txtDbReName"_s, u"Autumn"_s);
             click(choices, u"cmdOk"_s);
         });
         chooseFile(zip);
         prompt.queueAnswer(ui::Answer::Yes); // "... already exists. Do you want to replace it ?"
         menu(window, u"mnuRestoredb"_s);
         const QString autumn = QFileInfo(meetFile()).dir().filePath(u"Autumn.mdb"_s);
         check(prompt.texts()
                   == QStringList{autumn + u" already exists.\rDo you want to replace it ?"_s, env("E2E_SAID"),
                                  u"Database restored to "_s + autumn},
               u"the restore names both files: "_s + prompt.texts().join(u'|'));
         check(window.windowTitle().contains(meetFile()), u"the meet stays open: "_s + window.windowTitle());
     }},
    // The start opens the meet, and that is all.
    {u"opened"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         check(window.windowTitle().contains(meetFile()), u"the meet is open: "_s + window.windowTitle());
         check(prompt.texts().isEmpty(), u"nothing is said: "_s + prompt.texts().join(u'|'));
     }},
    // The meet open at the start, alone or shared, and the journal E2E_JOURNAL_FILE put beside it
    // (a folder copied back, a tool that keeps folders alike); then the next command, E2E_NEXT:
    // Run the Meet ("runmeet"), a time typed on the run screen for lane 1 of event 2 ("result"),
    // File, Backup ("backup"), or File, Open / New of another meet, which closes this one
    // ("close"), the other meet opened after each of the others too. E2E_SAID is said once, and
    // nothing else of the journal.
    {u"putbackwhileopen"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         check(window.windowTitle().contains(meetFile()), u"the meet is open: "_s + window.windowTitle());
         check(prompt.texts().isEmpty(), u"the start said nothing: "_s + prompt.texts().join(u'|'));
         check(writeBytes(meetFile() + u"-journal"_s, fileBytes(env("E2E_JOURNAL_FILE"))), u"the journal put back"_s);
         const QString next = env("E2E_NEXT");
         if (next == u"runmeet"_s) {
             onRunScreen(window, [](QWidget*) { settle(); });
         } else if (next == u"result"_s) {
             onRunScreen(window, [](QWidget* run) {
                 chooseEventRow(run, 2);
                 typeResult(run, 1, decimal("11.71"));
             });
         } else if (next == u"backup"_s) {
             const QString zip = backUpMeet(window, prompt);
             check(prompt.texts().endsWith(u"Backup completed to "_s + zip), u"the backup is done: "_s + prompt.texts().join(u'|'));
         }
         letTheProgramWait();
         std::cout << "said after " << next.toStdString() << ": " << prompt.texts().count(env("E2E_SAID")) << std::endl;
         if (next != u"close"_s && window.session().MultiUserMode())
             check(prompt.texts().contains(env("E2E_SAID")), u"the command shared says what it kept aside: "_s
                                                                   + prompt.texts().join(u'|'));
         chooseFile(env("E2E_OTHER_MEET"));
         logIn();
         menu(window, u"mnuOpenDb"_s);
         letTheProgramWait();
         check(window.windowTitle().contains(env("E2E_OTHER_MEET")), u"the other meet is open: "_s + window.windowTitle());
         check(prompt.texts().count(env("E2E_SAID")) == 1 && prompt.texts().filter(u"journal"_s).size() == 1,
               u"what was kept aside is said once: "_s + prompt.texts().join(u'|'));
         if (next == u"backup"_s)
             check(prompt.texts().indexOf(env("E2E_SAID")) < prompt.texts().indexOf(QRegularExpression(u"Backup completed.*"_s)),
                   u"before the backup's end: "_s + prompt.texts().join(u'|'));
     }},
    // The meet open at the start, shared, or opened shared from another home (E2E_OTHER_HOME) as
    // Run 2: "open" once it is, then, once the test says "go" with this copy's name (E2E_COPY_NAME),
    // Run the Meet; what it was told of the journal is printed, "told <count>".
    {u"holdsopen"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expected().clear();
         if (!env("E2E_OTHER_HOME").isEmpty())
             openFirstHomesMeetAsRun2(window);
         const QString meet = env("E2E_OTHER_HOME").isEmpty() ? meetFile() : firstHomesMeet();
         check(window.windowTitle().contains(meet), u"the meet is open: "_s + window.windowTitle());
         prompt.clear();
         std::cout << "open" << std::endl;
         awaitTheTest(u"go-"_s + env("E2E_COPY_NAME"));
         onRunScreen(window, [](QWidget*) { settle(); });
         letTheProgramWait();
         const QString said = journalKeptText(meet);
         check(prompt.texts().filter(u"journal"_s).size() == prompt.texts().count(said),
               u"nothing else is said of a journal: "_s + prompt.texts().join(u'|'));
         std::cout << "told " << prompt.texts().count(said) << std::endl;
     }},
    // From another home: the first home's meet opened shared as Run 2, and Meet Set-up's OK, again
    // and again, each time with a new name, until the program is killed.
    {u"savingnamesshared"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&) {
         expected().clear();
         openFirstHomesMeetAsRun2(window);
         for (int save = 1; save <= 2000; ++save) {
             meetSetup(QString(), u"Meet Name %1"_s.arg(save + 100));
             menu(window, u"mnuMeetDesc"_s);
         }
     }},
    // The start opens the meet, found in write-ahead log mode, and says it brought it back.
    {u"logmode"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         check(window.windowTitle().contains(meetFile()), u"the meet is open: "_s + window.windowTitle());
         const QString said = u"'"_s + meetFile()
                              + u"' was found keeping its changes in a write-ahead log, which a database shared on a "
                                u"folder of several computers must not do. What its log held was written into it. "
                                u"It keeps them in a rollback journal again."_s;
         check(prompt.texts() == QStringList{said}, u"the open says it: "_s + prompt.texts().join(u'|'));
     }},
};

class LeftJournal : public EndToEnd {
protected:
    // The meet of a first start, filled, shared with the installation's main password, and opened
    // once since (the program completes the rows the filling left without their default values).
    void prepareMeet()
    {
        ASSERT_TRUE(run(u"first"_s, monthFirst));
        {
            db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
            fillMeet(file, 12, 60);
        }
        QSettings ini(QDir(programFolder()).filePath(u"velmora.ini"_s), QSettings::IniFormat);
        ini.setValue(u"database/main"_s, u"Abcdef12345678"_s);
        ASSERT_TRUE(run(u"opened"_s, monthFirst));
    }

    // Results typed since, each stored on its own: the second heat's places.
    void typeResults()
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        for (int row = 13; row <= 24; ++row)
            file.execute(u"UPDATE Entry SET Fin_Time = ?, Fin_place = ? WHERE rowid = ?"_s, {20.0 + row, row - 12, row});
    }

    std::string everyRow() const
    {
        return rows(u"SELECT Team_no, Team_name FROM Team ORDER BY Team_no"_s) + "\n"
               + rows(u"SELECT Ath_no, Last_name, First_name, Team_no FROM Athlete ORDER BY Ath_no"_s) + "\n"
               + rows(u"SELECT Ath_no, Fin_Time, Fin_place FROM Entry ORDER BY Ath_no"_s);
    }

    // What lies beside the meet that an open made: kept journals and logs, working names, logs.
    QStringList madeBeside() const
    {
        QStringList names = QDir(QFileInfo(meet()).path()).entryList(QDir::Files | QDir::Hidden);
        names.removeIf([](const QString& n) {
            return !n.contains(u".kept"_s) && !n.startsWith(u'.') && !n.endsWith(u"-wal"_s) && !n.endsWith(u"-shm"_s)
                && !n.endsWith(u"-journal"_s);
        });
        return names;
    }

    // The meet opened in `way`, with `said` expected: its rows as they were found (`before`).
    void openIn(const char* way, const char* method, const QString& said, const std::string& before)
    {
        const bool atStart = QLatin1String(way) == "start"_L1;
        openMethod = atStart ? QString::fromLatin1(method) : u"2"_s; // "2": the start opens nothing
        environment.insert(u"E2E_JOURNAL_WAY"_s, QString::fromLatin1(way));
        environment.insert(u"E2E_FILE_OPEN_METHOD"_s, QString::fromLatin1(method));
        environment.insert(u"E2E_MEET_DIGEST"_s, QString::fromLatin1(digest(meet())));
        environment.insert(u"E2E_SAID"_s, said);
        ASSERT_TRUE(run(u"leftjournal"_s, monthFirst));
        EXPECT_EQ(everyRow(), before);
        EXPECT_TRUE(db::Database::check(meet()).sound());
    }
};

struct Way {
    const char* way;
    const char* method; // 0 single user, 1 multi user
};

const Way Ways[] = {{"start", "0"}, {"start", "1"}, {"fileopen", "0"}, {"fileopen", "1"}, {"recent", "0"}, {"recent", "1"}};

std::string nameOf(const Way& way)
{
    return std::string(way.way) + (*way.method == '1' ? "MultiUser" : "SingleUser");
}

class JournalNotTheMeetsOwn;

// A journal that is not the meet's own, made by the fixture.
struct ForeignJournal {
    const char* name;
    QByteArray (JournalNotTheMeetsOwn::*make)();
};

struct JournalAndWay {
    ForeignJournal journal;
    Way way;
};

class JournalNotTheMeetsOwn : public LeftJournal, public ::testing::WithParamInterface<JournalAndWay> {
public:
    // Another meet, in a folder of its own, cut short in an update of every athlete.
    QByteArray anotherMeets()
    {
        const QString other = QDir(home.path()).filePath(u"elsewhere/Spring.mdb"_s);
        QDir().mkpath(QFileInfo(other).path());
        if (!copyNewMeet(other))
            return {};
        {
            db::Database file = db::Database::open(other, db::OpenMode::Exclusive);
            fillMeet(file, 20, 80);
        }
        return unfinishedWrite(other, u"UPDATE Athlete SET First_name = 'Sam', Team_no = Team_no + 1"_s).journal;
    }

    // The copy File, Save As made of the meet, whose save of its results was cut short; then the
    // meet's second heat was typed. The recent list has the meet first again.
    QByteArray saveAsCopys()
    {
        const QString copy = QDir(home.path()).filePath(u"zorvs/Copy.mdb"_s);
        environment.insert(u"E2E_COPY"_s, copy);
        if (!run(u"saveas"_s, monthFirst) || !QFileInfo::exists(copy))
            return {};
        const QByteArray journal = unfinishedWrite(copy, u"UPDATE Entry SET Fin_Time = NULL"_s, CutIn::Commit).journal;
        QFile::remove(copy);
        QFile::remove(QDir(home.path()).filePath(u"zorvs/Copy.pxy"_s));
        files::writeLines(QDir(programFolder()).filePath(u"zorvdb.mem"_s), {meet()});
        typeResults();
        return journal;
    }

    // The meet's own save of its results cut short in its commit, before its second heat was typed.
    QByteArray anOlderOne()
    {
        const QByteArray journal = unfinishedWrite(meet(), u"UPDATE Entry SET Fin_Time = NULL"_s, CutIn::Commit).journal;
        typeResults();
        return journal;
    }
};

TEST_P(JournalNotTheMeetsOwn, IsKeptAsideByTheOpenAndTheMeetOpensAsItWasFound)
{
    ASSERT_NO_FATAL_FAILURE(prepareMeet());
    const QByteArray journal = (this->*GetParam().journal.make)();
    ASSERT_FALSE(journal.isEmpty());
    ASSERT_NE(journal.at(0), '\0');
    const std::string before = everyRow();
    ASSERT_TRUE(writeBytes(meet() + u"-journal"_s, journal));
    ASSERT_NO_FATAL_FAILURE(openIn(GetParam().way.way, GetParam().way.method, journalKeptText(meet()), before));
    EXPECT_TRUE(fileBytes(meet() + u"-journal.kept"_s) == journal) << "the journal is kept whole";
    EXPECT_EQ(madeBeside(), QStringList{u"Spring.mdb-journal.kept"_s});
}

std::vector<JournalAndWay> journalsAndWays()
{
    const ForeignJournal journals[] = {{"AnotherMeets", &JournalNotTheMeetsOwn::anotherMeets},
                                       {"ASaveAsCopys", &JournalNotTheMeetsOwn::saveAsCopys},
                                       {"AnOlderOneOfTheMeet", &JournalNotTheMeetsOwn::anOlderOne}};
    std::vector<JournalAndWay> all;
    for (const ForeignJournal& journal : journals)
        for (const Way& way : Ways)
            all.push_back({journal, way});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Opens, JournalNotTheMeetsOwn, ::testing::ValuesIn(journalsAndWays()),
                         [](const ::testing::TestParamInfo<JournalAndWay>& info) {
                             return std::string(info.param.journal.name) + "Journal" + nameOf(info.param.way);
                         });

// The meet's own journal after a save of every result was cut short, in its changes or in this
// program's commit: the start opens the meet, alone or shared, with the results it held before the
// save, says nothing of it and keeps nothing beside it.
struct OwnCut {
    const char* name;
    CutIn cut;
    const char* method;
};

class TheMeetsOwnJournal : public LeftJournal, public ::testing::WithParamInterface<OwnCut> {};

TEST_P(TheMeetsOwnJournal, IsRolledBackAtTheStartAndTheMeetOpensWhole)
{
    ASSERT_NO_FATAL_FAILURE(prepareMeet());
    const std::string before = everyRow();
    const UnfinishedWrite cut =
        unfinishedWrite(meet(), u"UPDATE Entry SET Fin_Time = Fin_Time + 1, Fin_place = 0"_s, GetParam().cut);
    ASSERT_FALSE(cut.journal.isEmpty());
    ASSERT_NE(cut.journal.at(0), '\0');
    ASSERT_TRUE(writeBytes(meet(), cut.file));
    ASSERT_TRUE(writeBytes(meet() + u"-journal"_s, cut.journal));
    openMethod = QString::fromLatin1(GetParam().method);
    ASSERT_TRUE(run(u"reopen"_s, monthFirst));
    EXPECT_EQ(everyRow(), before);
    EXPECT_TRUE(db::Database::check(meet()).sound());
    EXPECT_EQ(madeBeside(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Cuts, TheMeetsOwnJournal,
                         ::testing::Values(OwnCut{"InItsChanges", CutIn::Changes, "0"},
                                           OwnCut{"InItsChanges", CutIn::Changes, "1"},
                                           OwnCut{"InItsCommit", CutIn::Commit, "0"},
                                           OwnCut{"InItsCommit", CutIn::Commit, "1"}),
                         [](const auto& info) {
                             return std::string(info.param.name) + (*info.param.method == '1' ? "MultiUser" : "SingleUser");
                         });

// What an open says of a journal whose save undone would damage the meet, kept aside.
QString journalWouldDamageText(const QString& meet)
{
    return u"A journal of a save that was cut short lay beside '"_s + meet
           + u"', but undoing the save with it would damage the database: the journal is another database's, or the "
             u"database's own from before later saves. Nothing was undone with it: '"_s
           + meet + u"' holds the database as it was found, with every save made to it, and the journal is kept as '"_s
           + meet + u"-journal.kept'. Once the database has been checked, '"_s + meet
           + u"-journal.kept' may be deleted (or kept to send with a report of the problem)."_s;
}

// And of another program's journal, undone with the meet as it was found kept beside it.
QString journalUndoneText(const QString& meet, const QString& found)
{
    const QString name = QFileInfo(meet).fileName();
    return u"A save that another program cut short lay in the journal beside "_s + name + u", in "_s
           + QFileInfo(meet).absolutePath() + u", and was undone.\r\r"_s + name
           + u" holds the database as it was before that save.\r"_s + QFileInfo(found).fileName()
           + u" holds it as it was found.\r\rOpen the one that holds what was saved last (in a meet, the results "
             u"typed last); the other may be deleted once checked."_s;
}

// A journal of the meet's own put back beside it after it was rolled back and saved again, or one
// of another program, opened in every way with a new copy of the journal each time.
class JournalPutBack : public LeftJournal {
protected:
    // The meet and its journal as a kill of the program in the middle of a save of Meet Set-up
    // leaves them: the program stores one new name after another, single-user, and is killed as
    // soon as its journal is seen holding a save (its header written), until a kill catches one.
    ::testing::AssertionResult killedInASave(QByteArray* journal)
    {
        const QString path = meet() + u"-journal"_s;
        for (int attempt = 1; attempt <= 10; ++attempt) {
            QProcess program;
            openMethod = u"0"_s;
            start(program, u"savingnames"_s, monthFirst);
            if (!program.waitForStarted(30000))
                return ::testing::AssertionFailure() << "the program did not start";
            if (killedInItsSave(program, path, journal))
                return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "no kill caught a save";
    }

    // 400 athletes of a club, in a semicolon-delimited roster.
    void writeRoster() const
    {
        QStringList lines{u"Club roster"_s};
        for (int i = 1; i <= 400; ++i)
            lines << u"I;Imported%1;Pat;;M;03/05/2008;hawk;Hawks;;10;1 Main St;;Springfield;;;;;;;;;;;"_s.arg(i);
        QDir(home.path()).mkpath(u"club"_s);
        ASSERT_TRUE(files::writeLines(QDir(home.path()).filePath(u"club/roster.txt"_s), lines));
    }

    // Every way of opening, each with the meet as it is now and `journal` put back beside it anew
    // (a shared open writes the meet's password) and `said` expected; `kept` is the file each open
    // keeps (removed before the next).
    void openEveryWay(const QByteArray& journal, const QString& said, const QString& kept, const std::string& before)
    {
        const QByteArray found = fileBytes(meet());
        for (const Way& way : Ways) {
            SCOPED_TRACE(nameOf(way));
            QFile::remove(kept);
            ASSERT_TRUE(writeBytes(meet(), found));
            ASSERT_TRUE(writeBytes(meet() + u"-journal"_s, journal));
            ASSERT_NO_FATAL_FAILURE(openIn(way.way, way.method, said, before));
            EXPECT_TRUE(fileBytes(kept) == journal) << "the journal is kept whole";
            EXPECT_FALSE(QFileInfo::exists(meet() + u"-journal"_s) && fileBytes(meet() + u"-journal"_s).at(0) != '\0');
        }
    }

    // One save, started at the start (which says nothing): a new name in Meet Set-up, which leaves
    // the rows as `filled`, or an import of the roster's 400 athletes. Then `journal` put back beside
    // the meet is kept aside by every open, which opens the meet with that save and every row.
    void oneSaveThenEveryOpen(const QByteArray& journal, bool import, const std::string& filled)
    {
        openMethod = u"0"_s;
        environment.insert(u"E2E_MEET_NAME"_s, u"Meet Name 2"_s);
        environment.insert(u"E2E_IMPORT"_s, import ? u"1"_s : QString());
        ASSERT_TRUE(run(u"onesave"_s, monthFirst));
        EXPECT_TRUE(db::Database::check(meet()).sound());
        const std::string saved = everyRow();
        if (import) {
            EXPECT_EQ(rows(u"SELECT count(*) FROM Athlete WHERE Last_name LIKE 'Imported%'"_s), "400");
        } else {
            EXPECT_EQ(saved, filled) << "the rows as they were filled";
            EXPECT_EQ(rows(u"SELECT Meet_name1 FROM Meet"_s), "Meet Name 2");
        }
        const std::string name = rows(u"SELECT Meet_name1 FROM Meet"_s);

        ASSERT_NO_FATAL_FAILURE(openEveryWay(journal, journalKeptText(meet()), meet() + u"-journal.kept"_s, saved));
        EXPECT_EQ(rows(u"SELECT Meet_name1 FROM Meet"_s), name);
        EXPECT_EQ(madeBeside(), QStringList{u"Spring.mdb-journal.kept"_s});
    }
};

// The program killed in the middle of Meet Set-up's save; its journal copied aside (a folder
// copied after the crash). The next start rolls it back in silence, and one save follows: a new
// name in Meet Set-up, or an import of 400 athletes. The journal put back beside the meet then is
// no save of the meet as it now is: every open, alone or shared, at the start, from File, Open and
// from the recent list, keeps it aside and opens the meet with that save and every row, and says
// which file holds what.
struct PutBackAfter {
    const char* name;
    bool import;
};

class OwnJournalPutBack : public JournalPutBack, public ::testing::WithParamInterface<PutBackAfter> {};

TEST_P(OwnJournalPutBack, IsKeptAsideAndTheMeetKeepsTheSaveSince)
{
    ASSERT_NO_FATAL_FAILURE(prepareMeet());
    ASSERT_NO_FATAL_FAILURE(writeRoster());
    const std::string filled = everyRow();
    QByteArray journal;
    ASSERT_TRUE(killedInASave(&journal));

    ASSERT_NO_FATAL_FAILURE(oneSaveThenEveryOpen(journal, GetParam().import, filled));
}

INSTANTIATE_TEST_SUITE_P(Saves, OwnJournalPutBack,
                         ::testing::Values(PutBackAfter{"AMeetSetUpSave", false}, PutBackAfter{"AnImport", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The meet's folder copied, the program killed in the middle of Meet Set-up's save on the copy, and
// the meet itself saved once since from the same state: a new name in Meet Set-up, or an import of
// 400 athletes. The copy's journal put beside the meet then is no save of the meet as it now is,
// though it saved the very pages that meet's own save found: every open, alone or shared, at the
// start, from File, Open and from the recent list, keeps it aside and opens the meet with that
// save and every row, and says which file holds what.
class CopysJournalPutBack : public JournalPutBack, public ::testing::WithParamInterface<PutBackAfter> {};

TEST_P(CopysJournalPutBack, IsKeptAsideAndTheMeetKeepsItsOneSaveSince)
{
    ASSERT_NO_FATAL_FAILURE(prepareMeet());
    ASSERT_NO_FATAL_FAILURE(writeRoster());
    const std::string filled = everyRow();
    // The kill on the copy; the meet is the copy as it was just before that save, which the engine
    // gives back by undoing the copy's save on a scratch file.
    QByteArray journal;
    ASSERT_TRUE(killedInASave(&journal));
    const QString scratch = QDir(home.path()).filePath(u"scratch/Spring.mdb"_s);
    QDir().mkpath(QFileInfo(scratch).path());
    ASSERT_TRUE(writeBytes(scratch, fileBytes(meet())));
    ASSERT_TRUE(writeBytes(scratch + u"-journal"_s, journal));
    ASSERT_EQ(runAsAnotherProgram(scratch, "SELECT count(*) FROM sqlite_master").toStdString(), "");
    ASSERT_TRUE(writeBytes(meet(), fileBytes(scratch)));
    ASSERT_TRUE(QFile::remove(meet() + u"-journal"_s));

    ASSERT_NO_FATAL_FAILURE(oneSaveThenEveryOpen(journal, GetParam().import, filled));
}

INSTANTIATE_TEST_SUITE_P(Saves, CopysJournalPutBack,
                         ::testing::Values(PutBackAfter{"AMeetSetUpSave", false}, PutBackAfter{"AnImport", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A journal whose header the meet's follows, put back after one large save (an import of 400
// athletes): a save of the program's earlier version cut short, and the import marked as that
// version marked its saves, which follow each other whichever copy of the meet they were made on.
// Undoing it would damage the grown meet. Every open keeps it aside and opens the meet as it was
// found, whole, with every athlete; nothing is said of damage.
TEST_F(JournalPutBack, ThatWouldDamageTheMeetIsKeptAsideAndTheMeetOpensAsItWasFound)
{
    ASSERT_NO_FATAL_FAILURE(prepareMeet());
    ASSERT_NO_FATAL_FAILURE(writeRoster());
    const quint32 mark = headerMark(fileBytes(meet()));
    const QByteArray journal =
        unfinishedWrite(meet(), u"UPDATE Entry SET Fin_Time = NULL"_s, CutIn::EarlierVersionsCommit).journal;
    ASSERT_FALSE(journal.isEmpty());
    ASSERT_NE(journal.at(0), '\0');
    environment.insert(u"E2E_IMPORT"_s, u"1"_s);
    ASSERT_TRUE(run(u"onesave"_s, monthFirst));
    EXPECT_EQ(rows(u"SELECT count(*) FROM Athlete WHERE Last_name LIKE 'Imported%'"_s), "400");
    ASSERT_EQ(runAsAnotherProgram(meet(), "PRAGMA user_version = " + QByteArray::number(qint32(earlierVersionsMark(mark))))
                  .toStdString(),
              "");
    ASSERT_NO_FATAL_FAILURE(openEveryWay(journal, journalWouldDamageText(meet()), meet() + u"-journal.kept"_s, everyRow()));
}

// Another program's update of every result, cut short as its small page cache spilled into a copy
// of the meet, whose journal holds no first page; the meet's second heat typed since, and the
// journal put back beside the meet. Every open undoes it as that program would, but keeps the
// meet as it was found, with the second heat, beside it as Spring.found.mdb first, and says which
// file holds what.
TEST_F(JournalPutBack, OfAnotherProgramIsUndoneWithTheMeetAsFoundKeptBesideIt)
{
    ASSERT_NO_FATAL_FAILURE(prepareMeet());
    const QByteArray journal =
        unfinishedWrite(meet(), u"UPDATE Entry SET Fin_Time = Fin_Time + 1"_s, CutIn::Changes).journal;
    ASSERT_FALSE(journal.isEmpty());
    ASSERT_NE(journal.at(0), '\0');
    typeResults();
    const QByteArray found = fileBytes(meet());
    const std::string typed = everyRow();
    const QString foundAs = QDir(home.path()).filePath(u"zorvs/Spring.found.mdb"_s);
    for (const Way& way : Ways) {
        SCOPED_TRACE(nameOf(way));
        QFile::remove(foundAs);
        ASSERT_TRUE(writeBytes(meet(), found));
        ASSERT_TRUE(writeBytes(meet() + u"-journal"_s, journal));
        const bool atStart = QLatin1String(way.way) == "start"_L1;
        openMethod = atStart ? QString::fromLatin1(way.method) : u"2"_s;
        environment.insert(u"E2E_JOURNAL_WAY"_s, QString::fromLatin1(way.way));
        environment.insert(u"E2E_FILE_OPEN_METHOD"_s, QString::fromLatin1(way.method));
        environment.insert(u"E2E_MEET_DIGEST"_s, QString());
        environment.insert(u"E2E_SAID"_s, journalUndoneText(meet(), foundAs));
        ASSERT_TRUE(run(u"leftjournal"_s, monthFirst));
        EXPECT_TRUE(fileBytes(foundAs) == found) << "the meet as it was found, kept whole";
        EXPECT_TRUE(db::Database::check(meet()).sound());
        EXPECT_TRUE(db::Database::check(foundAs).sound());
        EXPECT_NE(everyRow(), typed) << "the journal undone";
        EXPECT_EQ(madeBeside(), QStringList());
    }
}

// A journal put back beside the meet while the program has it open: that of a real crash (the
// program killed in the middle of Meet Set-up's save, the journal copied aside as a folder copy
// holds it), which the next start rolled back in silence, the second heat's results typed since.
class JournalWhileOpen : public JournalPutBack {
protected:
    // The meet of prepareLanes(), the crash's journal in `journal` and in a file of its own, and
    // another meet in the folder.
    void prepare(QByteArray* journal)
    {
        ASSERT_NO_FATAL_FAILURE(prepareLanes());
        ASSERT_TRUE(killedInASave(journal));
        ASSERT_TRUE(run(u"opened"_s, monthFirst)) << "the start rolls the crash's journal back in silence";
        typeResults();
        const QString copied = QDir(home.path()).filePath(u"copied-back.mdb-journal"_s);
        ASSERT_TRUE(writeBytes(copied, *journal));
        environment.insert(u"E2E_JOURNAL_FILE"_s, copied);
    }

    // A first start's meet, filled, with an event 2 of four lanes seeded into its heat 1, and opened
    // once since; a copy in a home of its own (the installation's main password the same, none)
    // shares it.
    void prepareLanes()
    {
        ASSERT_TRUE(run(u"first"_s, monthFirst));
        {
            db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
            fillMeet(file, 12, 60);
            const qint64 event = addEvent(file, {{"Event_no", 2}});
            for (int lane = 1; lane <= 4; ++lane)
                addEntrant(file, event, u"Lane%1"_s.arg(lane), {{"Fin_heat", 1}, {"Fin_lane", lane}});
        }
        ASSERT_TRUE(run(u"opened"_s, monthFirst));
        const QString other = QDir(home.path()).filePath(u"zorvs/Autumn.mdb"_s);
        ASSERT_TRUE(copyNewMeet(other));
        environment.insert(u"E2E_OTHER_MEET"_s, other);
        environment.insert(u"E2E_SAID"_s, journalKeptText(meet()));
    }

    // Every row but those of event 2's heat, which a command may store a time in (and place); and
    // the time of its lane 1, in hundredths.
    std::string savedRows() const
    {
        return rows(u"SELECT Meet_name1 FROM Meet"_s) + "\n" + rows(u"SELECT Team_no, Team_name FROM Team ORDER BY Team_no"_s)
               + "\n" + rows(u"SELECT Ath_no, Last_name, First_name, Team_no FROM Athlete ORDER BY Ath_no"_s) + "\n"
               + rows(u"SELECT e.Ath_no, e.Fin_Time, e.Fin_place FROM Entry AS e, Athlete AS a WHERE a.Ath_no = e.Ath_no "
                      u"AND a.Last_name NOT LIKE 'Lane_' ORDER BY e.Ath_no"_s);
    }
    std::string laneOnesTime() const
    {
        return rows(u"SELECT round(e.Fin_Time * 100) FROM Entry AS e, Athlete AS a WHERE a.Ath_no = e.Ath_no "
                    u"AND a.Last_name = 'Lane1'"_s);
    }

    // What a copy of the program started with the walk "holdsopen" says it was told of the journal.
    static int told(QProcess& program)
    {
        const QRegularExpression line(u"told (\\d+)"_s);
        QByteArray output;
        QElapsedTimer waited;
        waited.start();
        while (program.state() != QProcess::NotRunning && waited.elapsed() < 90000) {
            const QRegularExpressionMatch match = line.match(QString::fromLocal8Bit(output));
            if (match.hasMatch())
                return match.captured(1).toInt();
            program.waitForReadyRead(20);
            output += program.readAllStandardOutput();
        }
        const QRegularExpressionMatch match = line.match(QString::fromLocal8Bit(output));
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    }
};

// One copy of the program with the meet open, alone or shared: the journal put back, then the next
// command (Run the Meet, a result stored on the run screen, File, Backup, or File, Open / New of
// another meet, which closes this one). The journal is never rolled in: it is kept aside whole,
// the official is told once, shared by that very command, alone as the program next writes the
// meet or closes it (Backup closes it first, and says so before its own end); the meet keeps
// every result typed, and the one stored meanwhile.
struct WhileOpen {
    const char* next;
    const char* method; // 0 single user, 1 multi user
};

class JournalPutBackWhileOpen : public JournalWhileOpen, public ::testing::WithParamInterface<WhileOpen> {};

TEST_P(JournalPutBackWhileOpen, IsKeptAsideByTheNextCommandAndTheMeetKeepsEverySave)
{
    QByteArray journal;
    ASSERT_NO_FATAL_FAILURE(prepare(&journal));
    const std::string before = savedRows();
    ASSERT_EQ(laneOnesTime(), "");
    openMethod = QString::fromLatin1(GetParam().method);
    environment.insert(u"E2E_NEXT"_s, QString::fromLatin1(GetParam().next));
    ASSERT_TRUE(run(u"putbackwhileopen"_s, monthFirst));
    EXPECT_EQ(savedRows(), before) << "every result typed stays";
    EXPECT_EQ(laneOnesTime(), QLatin1String(GetParam().next) == "result"_L1 ? "1171" : "");
    EXPECT_TRUE(fileBytes(meet() + u"-journal.kept"_s) == journal) << "the journal is kept whole";
    EXPECT_EQ(madeBeside(), QStringList{u"Spring.mdb-journal.kept"_s});
    EXPECT_TRUE(db::Database::check(meet()).sound());
}

INSTANTIATE_TEST_SUITE_P(Commands, JournalPutBackWhileOpen,
                         ::testing::Values(WhileOpen{"runmeet", "0"}, WhileOpen{"runmeet", "1"}, WhileOpen{"result", "0"},
                                           WhileOpen{"result", "1"}, WhileOpen{"backup", "0"}, WhileOpen{"backup", "1"},
                                           WhileOpen{"close", "0"}, WhileOpen{"close", "1"}),
                         [](const auto& info) {
                             return std::string(info.param.next) + (*info.param.method == '1' ? "MultiUser" : "SingleUser");
                         });

// Two copies of the program on the meet's folder, one in a home of its own, both with the meet open
// shared as the journal is put back, then Run the Meet on each: the one that meets the journal
// first keeps it aside and tells its official once; the other finds nothing and says nothing.
TEST_F(JournalWhileOpen, PutBackBesideTwoCopiesIsKeptAsideAndSaidOnceByTheOneThatMeetsIt)
{
    QByteArray journal;
    ASSERT_NO_FATAL_FAILURE(prepare(&journal));
    const std::string before = savedRows();
    openMethod = u"1"_s;
    environment.insert(u"E2E_COPY_NAME"_s, u"a"_s);
    QProcess first;
    start(first, u"holdsopen"_s, monthFirst);
    ASSERT_TRUE(awaitSaid(first, "open"));
    const QString otherHome = QDir(home.path()).filePath(u"other-user"_s);
    environment.insert(u"E2E_COPY_NAME"_s, u"b"_s);
    environment.insert(u"E2E_OTHER_HOME"_s, otherHome);
    QProcess second;
    start(second, u"holdsopen"_s, monthFirst, otherHome);
    ASSERT_TRUE(awaitSaid(second, "open"));

    ASSERT_TRUE(writeBytes(meet() + u"-journal"_s, journal));
    tell(u"go-b"_s);
    const int toldSecond = told(second);
    tell(u"go-a"_s);
    const int toldFirst = told(first);
    EXPECT_TRUE(finish(second, u"holdsopen"_s, monthFirst));
    EXPECT_TRUE(finish(first, u"holdsopen"_s, monthFirst));
    EXPECT_EQ(toldFirst + toldSecond, 1) << "told once, by one of the copies: " << toldFirst << " and " << toldSecond;
    EXPECT_EQ(savedRows(), before) << "every result typed stays";
    EXPECT_TRUE(fileBytes(meet() + u"-journal.kept"_s) == journal) << "the journal is kept whole";
    EXPECT_EQ(madeBeside(), QStringList{u"Spring.mdb-journal.kept"_s});
    EXPECT_TRUE(db::Database::check(meet()).sound());
}

// Another computer on the shared meet (a copy of the program in another home, logged on as Run 2)
// stopped in the middle of Meet Set-up's save: killed as its journal is seen holding the save. The
// copy here, which had the meet open all along, meets the journal with its next command (Run the
// Meet), rolls it back as the engine would and says nothing: the meet is whole, with every result
// typed and a name the other computer stored, and nothing is kept beside it.
TEST_F(JournalWhileOpen, AnotherComputersSaveCutShortByAKillIsRolledBackByTheNextCommandHere)
{
    ASSERT_NO_FATAL_FAILURE(prepareLanes());
    typeResults();
    const std::string name = rows(u"SELECT Meet_name1 FROM Meet"_s);
    const std::string typed = savedRows().substr(name.size());
    openMethod = u"1"_s;
    environment.insert(u"E2E_COPY_NAME"_s, u"a"_s);
    QProcess here;
    start(here, u"holdsopen"_s, monthFirst);
    ASSERT_TRUE(awaitSaid(here, "open"));

    const QString otherHome = QDir(home.path()).filePath(u"other-user"_s);
    const QString path = meet() + u"-journal"_s;
    bool hot = false;
    for (int attempt = 1; attempt <= 10 && !hot; ++attempt) {
        QProcess other;
        start(other, u"savingnamesshared"_s, monthFirst, otherHome);
        ASSERT_TRUE(other.waitForStarted(30000));
        QByteArray left;
        hot = killedInItsSave(other, path, &left);
    }
    ASSERT_TRUE(hot) << "a kill caught the other computer's save";

    tell(u"go-a"_s);
    EXPECT_EQ(told(here), 0);
    EXPECT_TRUE(finish(here, u"holdsopen"_s, monthFirst));
    const std::string now = rows(u"SELECT Meet_name1 FROM Meet"_s);
    EXPECT_EQ(savedRows().substr(now.size()), typed) << "every result typed stays";
    EXPECT_TRUE(now == name || now.starts_with("Meet Name ")) << "a name one of them stored: " << now;
    EXPECT_TRUE(db::Database::check(meet()).sound());
    EXPECT_EQ(madeBeside(), QStringList());
}

// File, Repair Database of the meet, not open, found with a journal beside it, and File, Repair and
// Compact Database of the open meet with that journal put beside it while it is open: the journal
// of a save of the meet's own cut short before results were typed (put back after those saves) is
// kept aside, and the meet is repaired and compacted with every row it was found with; another
// program's journal is undone only with the meet as it was found, every result typed in it, kept as
// Spring.found.mdb. Either way the repair says which file holds what, in the open's words.
struct RepairWay {
    const char* name;
    const char* way;
};

struct RepairCase {
    bool anotherProgram;
    RepairWay way;
};

class RepairOfAMeetWithAJournal : public LeftJournal, public ::testing::WithParamInterface<RepairCase> {};

TEST_P(RepairOfAMeetWithAJournal, KeepsAsideOrKeepsTheMeetAsFoundAndSaysWhichFileHoldsWhat)
{
    ASSERT_NO_FATAL_FAILURE(prepareMeet());
    const bool another = GetParam().anotherProgram;
    const QByteArray journal =
        another ? unfinishedWrite(meet(), u"UPDATE Entry SET Fin_Time = Fin_Time + 1"_s, CutIn::Changes).journal
                : unfinishedWrite(meet(), u"UPDATE Entry SET Fin_Time = NULL"_s, CutIn::Commit).journal;
    ASSERT_FALSE(journal.isEmpty());
    ASSERT_NE(journal.at(0), '\0');
    typeResults();
    const std::string typed = everyRow();
    const QString foundAs = QDir(home.path()).filePath(u"zorvs/Spring.found.mdb"_s);
    const QString keptAs = meet() + u"-journal.kept"_s;
    const bool open = QLatin1String(GetParam().way.way) == "open"_L1;
    if (open) {
        const QString file = QDir(home.path()).filePath(u"copied-back.mdb-journal"_s);
        ASSERT_TRUE(writeBytes(file, journal));
        environment.insert(u"E2E_JOURNAL_FILE"_s, file);
    } else {
        ASSERT_TRUE(writeBytes(meet() + u"-journal"_s, journal));
    }
    openMethod = open ? u"0"_s : u"2"_s; // "2": the start opens nothing
    environment.insert(u"E2E_REPAIR_WAY"_s, QString::fromLatin1(GetParam().way.way));
    environment.insert(u"E2E_SAID"_s, another ? journalUndoneText(meet(), foundAs) : journalKeptText(meet()));
    ASSERT_TRUE(run(u"repairjournal"_s, monthFirst));
    EXPECT_TRUE(db::Database::check(meet()).sound());
    if (another) {
        EXPECT_NE(everyRow(), typed) << "the journal undone";
        EXPECT_TRUE(db::Database::check(foundAs).sound());
        db::Database found = db::Database::open(foundAs, db::OpenMode::ReadOnly);
        EXPECT_EQ(found.selectFirst(u"SELECT count(*) FROM Entry WHERE rowid BETWEEN 13 AND 24 AND Fin_place = rowid - 12"_s)->value(0).toInt(), 12)
            << "every result typed, in the meet as it was found";
        EXPECT_EQ(madeBeside(), QStringList());
    } else {
        EXPECT_EQ(everyRow(), typed) << "every row the meet was found with";
        EXPECT_TRUE(fileBytes(keptAs) == journal) << "the journal is kept whole";
        EXPECT_EQ(madeBeside(), QStringList{u"Spring.mdb-journal.kept"_s});
    }
}

INSTANTIATE_TEST_SUITE_P(Repairs, RepairOfAMeetWithAJournal,
                         ::testing::Values(RepairCase{false, {"OfTheUnopenedMeet", "unopened"}},
                                           RepairCase{false, {"AndCompactOfTheOpenMeet", "open"}},
                                           RepairCase{true, {"OfTheUnopenedMeet", "unopened"}},
                                           RepairCase{true, {"AndCompactOfTheOpenMeet", "open"}}),
                         [](const auto& info) {
                             return std::string(info.param.anotherProgram ? "AnotherProgramsJournal" : "AnOlderJournal")
                                    + "Repair" + info.param.way.name;
                         });

// File, Restore of a backup of the meet under the name of another meet of its folder, Autumn.mdb,
// found with an older journal of its own beside it, results having been typed into it since: the
// restore's hold on the meet it replaces keeps the journal aside, undoing nothing with it, and says
// so before it says the meet was restored, which then holds the backup's rows.
TEST_F(LeftJournal, ARestoreKeepsAsideAJournalBesideTheMeetItReplacesAndSaysSo)
{
    ASSERT_NO_FATAL_FAILURE(prepareMeet());
    const QString autumn = QDir(home.path()).filePath(u"zorvs/Autumn.mdb"_s);
    db::Database::snapshot(meet(), autumn);
    const QByteArray journal = unfinishedWrite(autumn, u"UPDATE Entry SET Fin_Time = NULL"_s, CutIn::Commit).journal;
    ASSERT_FALSE(journal.isEmpty());
    {
        db::Database file = db::Database::open(autumn, db::OpenMode::Exclusive);
        for (int row = 13; row <= 15; ++row)
            file.execute(u"UPDATE Entry SET Fin_Time = ?, Fin_place = ? WHERE rowid = ?"_s, {20.0 + row, row - 12, row});
    }
    ASSERT_TRUE(writeBytes(autumn + u"-journal"_s, journal));
    const std::string backedUp = everyRow();
    environment.insert(u"E2E_SAID"_s, journalKeptText(autumn));
    ASSERT_TRUE(run(u"restorejournal"_s, monthFirst));
    EXPECT_TRUE(fileBytes(autumn + u"-journal.kept"_s) == journal) << "the journal is kept whole";
    EXPECT_TRUE(db::Database::check(autumn).sound());
    QFile::remove(meet());
    ASSERT_TRUE(QFile::rename(autumn, meet()));
    EXPECT_EQ(everyRow(), backedUp) << "the meet restored holds the backup's rows";
}

// A meet received from elsewhere whose schema holds a trigger and a view: it opens as ever, the
// trigger never runs when Meet Set-up stores a new name, and Repair leaves both out of the mended meet.
TEST_F(LeftJournal, ATriggerStoredInTheMeetNeverRunsAndTheRepairedMeetHoldsNone)
{
    ASSERT_NO_FATAL_FAILURE(prepareMeet());
    EXPECT_EQ(runAsAnotherProgram(meet(), "CREATE TRIGGER wipe AFTER UPDATE ON Meet BEGIN DELETE FROM Entry; END; "
                                          "CREATE VIEW results AS SELECT * FROM Entry")
                  .toStdString(),
              "");
    const std::string before = everyRow();
    ASSERT_TRUE(run(u"storedtrigger"_s, monthFirst));
    EXPECT_EQ(everyRow(), before);
    EXPECT_EQ(rows(u"SELECT Meet_name1 FROM Meet"_s), "Autumn Relays");
    EXPECT_EQ(rows(u"SELECT count(*) FROM sqlite_master WHERE type IN ('trigger', 'view')"_s), "0");
    EXPECT_TRUE(db::Database::check(meet()).sound());
}

// The "-wal" and "-shm" of another copy of the meet, which a tool put into log mode and whose
// results it cleared: every open keeps both aside, and the meet opens as it was found.
class AnotherCopysLog : public LeftJournal, public ::testing::WithParamInterface<Way> {};

TEST_P(AnotherCopysLog, IsKeptAsideByTheOpenAndTheMeetOpensAsItWasFound)
{
    ASSERT_NO_FATAL_FAILURE(prepareMeet());
    const LeftLog copy = leftLog(meet(), u"UPDATE Entry SET Fin_Time = NULL, Fin_place = 0"_s);
    ASSERT_FALSE(copy.log.isEmpty());
    const std::string before = everyRow();
    ASSERT_TRUE(writeBytes(meet() + u"-wal"_s, copy.log));
    ASSERT_TRUE(writeBytes(meet() + u"-shm"_s, copy.index));
    ASSERT_NO_FATAL_FAILURE(openIn(GetParam().way, GetParam().method, logKeptText(meet()), before));
    EXPECT_TRUE(fileBytes(meet() + u"-wal.kept"_s) == copy.log) << "the log is kept whole";
    EXPECT_EQ(madeBeside(), (QStringList{u"Spring.mdb-shm.kept"_s, u"Spring.mdb-wal.kept"_s}));
}

INSTANTIATE_TEST_SUITE_P(Opens, AnotherCopysLog, ::testing::ValuesIn(Ways),
                         [](const ::testing::TestParamInfo<Way>& info) { return nameOf(info.param); });

// The meet itself, left by a tool in log mode with a first name changed in its log: the start, alone
// or shared, brings it back to the rollback journal with the change, says so, and leaves no log.
class TheMeetInLogMode : public LeftJournal, public ::testing::WithParamInterface<const char*> {};

TEST_P(TheMeetInLogMode, IsBroughtBackToTheJournalWithWhatItsLogHeld)
{
    ASSERT_NO_FATAL_FAILURE(prepareMeet());
    const LeftLog left = leftLog(meet(), u"UPDATE Athlete SET First_name = 'Sam' WHERE Ath_no = 1"_s);
    ASSERT_FALSE(left.log.isEmpty());
    ASSERT_TRUE(writeBytes(meet(), left.file));
    ASSERT_TRUE(writeBytes(meet() + u"-wal"_s, left.log));
    ASSERT_TRUE(writeBytes(meet() + u"-shm"_s, left.index));
    openMethod = QString::fromLatin1(GetParam());
    ASSERT_TRUE(run(u"logmode"_s, monthFirst));
    EXPECT_EQ(rows(u"SELECT First_name FROM Athlete WHERE Ath_no = 1"_s), "Sam");
    const QByteArray now = fileBytes(meet());
    EXPECT_TRUE(now.at(18) == 1 && now.at(19) == 1) << "it keeps a rollback journal";
    EXPECT_EQ(madeBeside(), QStringList());
    EXPECT_TRUE(db::Database::check(meet()).sound());
}

INSTANTIATE_TEST_SUITE_P(Methods, TheMeetInLogMode, ::testing::Values("0", "1"),
                         [](const auto& info) { return std::string(*info.param == '1' ? "MultiUser" : "SingleUser"); });

} // namespace
} // namespace velmora::test
