// A filled meet found with a journal beside it. Another meet's journal, caught in the middle of an
// update (a folder copied by hand), is kept aside by every open, at the start, from File, Open and
// from the recent list, alone or shared: the meet stays as it was found, the user is told which
// file holds what, and File, Repair Database then works on the meet as found, which opens with
// every row. The meet's own journal after a write cut short is rolled back, and the meet opens whole.
#include "EndToEndSupport.h"

#include "support/LeftJournals.h"

#include <QCryptographicHash>
#include <QSettings>

namespace velmora::test {
namespace {

QByteArray digest(const QString& path)
{
    return QCryptographicHash::hash(fileBytes(path), QCryptographicHash::Sha256).toHex();
}

// What an open says of the meet found with another database's journal beside it.
QString keptAsideText()
{
    return u"Problem opening database: Error #: 3343: A journal of a save that was cut short lies beside '"_s + meetFile()
           + u"', and undoing the save with it would damage the database: the journal may be another database's. "
             u"Nothing was undone: '"_s
           + meetFile() + u"' holds the database as it was found, and the journal is kept as '"_s + meetFile()
           + u"-journal.kept'.\r\rDatabase may be damaged, usually from a recent crash.\rClick File / Repair Database "
             u"to repair this database which is named: Spring.mdb"_s;
}

const WalkRegistration leftJournalWalks{
    // The meet opened with another meet's journal beside it, Admin logged on alone or shared: at
    // the start (E2E_JOURNAL_WAY "start"), from File, Open ("fileopen") or from the recent list
    // ("recent"). Refused, the meet as it was found and the journal kept aside, both named; at the
    // start the walk then repairs the meet from the File menu and opens it from the recent list.
    {u"leftjournal"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expectedRefusals() << u"Problem opening database: Error #: 3343"_s;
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
         check(!window.windowTitle().contains(meetFile()), u"the meet is not open: "_s + window.windowTitle());
         check(prompt.texts() == QStringList{keptAsideText()}, u"the open names both files: "_s + prompt.texts().join(u'|'));
         check(digest(meetFile()) == env("E2E_MEET_DIGEST").toLatin1(), u"the meet is as it was found"_s);
         check(QFileInfo::exists(meetFile() + u"-journal.kept"_s) && !QFileInfo::exists(meetFile() + u"-journal"_s),
               u"the journal is kept aside"_s);
         if (way != u"start"_s)
             return;
         prompt.queueAnswer(ui::Answer::Yes); // "Repair an unopened database ?"
         chooseFile(meetFile());
         menu(window, u"mnuRepair"_s);
         check(prompt.lastText() == u"Repair completed on database at : "_s + meetFile(), u"repair: "_s + prompt.lastText());
         logIn();
         menu(window, u"mnuDbList_1"_s);
         check(window.windowTitle().contains(meetFile()), u"the repaired meet opens: "_s + window.windowTitle());
     }},
};

class LeftJournal : public EndToEnd {
protected:
    // The meet of a first start, filled, shared with the installation's main password.
    void prepareMeet()
    {
        ASSERT_TRUE(run(u"first"_s, monthFirst));
        {
            db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
            fillMeet(file, 12, 60);
        }
        QSettings ini(QDir(programFolder()).filePath(u"velmora.ini"_s), QSettings::IniFormat);
        ini.setValue(u"database/main"_s, u"Abcdef12345678"_s);
    }

    std::string everyRow() const
    {
        return rows(u"SELECT Team_no, Team_name FROM Team ORDER BY Team_no"_s) + "\n"
               + rows(u"SELECT Ath_no, Last_name, Team_no FROM Athlete ORDER BY Ath_no"_s) + "\n"
               + rows(u"SELECT Ath_no, Fin_Time, Fin_place FROM Entry ORDER BY Ath_no"_s);
    }

    // What lies beside the meet that an open made: kept journals and working names.
    QStringList madeBeside() const
    {
        QStringList names = QDir(QFileInfo(meet()).path()).entryList(QDir::Files | QDir::Hidden);
        names.removeIf([](const QString& n) { return !n.contains(u".kept"_s) && !n.startsWith(u'.'); });
        return names;
    }
};

struct Way {
    const char* way;
    const char* method; // 0 single user, 1 multi user
};

class AnotherMeetsJournal : public LeftJournal, public ::testing::WithParamInterface<Way> {};

TEST_P(AnotherMeetsJournal, IsKeptAsideByTheOpenAndTheMeetStaysAsItWasFound)
{
    ASSERT_NO_FATAL_FAILURE(prepareMeet());
    const std::string before = everyRow();
    // Another meet, in a folder of its own, cut short in an update of every athlete.
    const QString other = QDir(home.path()).filePath(u"elsewhere/Spring.mdb"_s);
    QDir().mkpath(QFileInfo(other).path());
    ASSERT_TRUE(copyNewMeet(other));
    {
        db::Database file = db::Database::open(other, db::OpenMode::Exclusive);
        fillMeet(file, 20, 80);
    }
    const QByteArray journal =
        unfinishedWrite(other, u"UPDATE Athlete SET First_name = 'Sam', Team_no = Team_no + 1"_s).journal;
    ASSERT_FALSE(journal.isEmpty());
    ASSERT_NE(journal.at(0), '\0');
    ASSERT_TRUE(writeBytes(meet() + u"-journal"_s, journal));
    const QByteArray found = digest(meet());

    const Way way = GetParam();
    const bool atStart = QLatin1String(way.way) == "start"_L1;
    openMethod = atStart ? QString::fromLatin1(way.method) : u"2"_s; // "2": the start opens nothing
    environment.insert(u"E2E_JOURNAL_WAY"_s, QString::fromLatin1(way.way));
    environment.insert(u"E2E_FILE_OPEN_METHOD"_s, QString::fromLatin1(way.method));
    environment.insert(u"E2E_MEET_DIGEST"_s, QString::fromLatin1(found));
    ASSERT_TRUE(run(u"leftjournal"_s, monthFirst));

    EXPECT_TRUE(fileBytes(meet() + u"-journal.kept"_s) == journal) << "the journal is kept whole";
    EXPECT_EQ(madeBeside(), QStringList{u"Spring.mdb-journal.kept"_s});
    if (!atStart)
        EXPECT_EQ(digest(meet()).toStdString(), found.toStdString()) << "the meet is as it was found";
    else
        EXPECT_FALSE(QFileInfo::exists(QDir(home.path()).filePath(u"zorvs/Spring.damaged.mdb"_s)))
            << "the meet as found was whole: the repair kept no damaged copy";
    EXPECT_EQ(everyRow(), before);
    EXPECT_TRUE(db::Database::check(meet()).sound());
}

INSTANTIATE_TEST_SUITE_P(Opens, AnotherMeetsJournal,
                         ::testing::Values(Way{"start", "0"}, Way{"start", "1"}, Way{"fileopen", "0"},
                                           Way{"fileopen", "1"}, Way{"recent", "0"}, Way{"recent", "1"}),
                         [](const ::testing::TestParamInfo<Way>& info) {
                             return std::string(info.param.way) + (*info.param.method == '1' ? "MultiUser" : "SingleUser");
                         });

// The meet's own journal after an update of every result was cut short: the start opens the meet,
// alone or shared, with the results it held before the update, and keeps nothing beside it.
class TheMeetsOwnJournal : public LeftJournal, public ::testing::WithParamInterface<const char*> {};

TEST_P(TheMeetsOwnJournal, IsRolledBackAtTheStartAndTheMeetOpensWhole)
{
    ASSERT_NO_FATAL_FAILURE(prepareMeet());
    const std::string before = everyRow();
    const UnfinishedWrite cut = unfinishedWrite(meet(), u"UPDATE Entry SET Fin_Time = Fin_Time + 1, Fin_place = 0"_s);
    ASSERT_FALSE(cut.journal.isEmpty());
    ASSERT_NE(cut.journal.at(0), '\0');
    ASSERT_TRUE(writeBytes(meet(), cut.file));
    ASSERT_TRUE(writeBytes(meet() + u"-journal"_s, cut.journal));
    openMethod = QString::fromLatin1(GetParam());
    ASSERT_TRUE(run(u"reopen"_s, monthFirst));
    EXPECT_EQ(everyRow(), before);
    EXPECT_TRUE(db::Database::check(meet()).sound());
    EXPECT_EQ(madeBeside(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Methods, TheMeetsOwnJournal, ::testing::Values("0", "1"),
                         [](const auto& info) { return std::string(*info.param == '1' ? "MultiUser" : "SingleUser"); });

} // namespace
} // namespace velmora::test
