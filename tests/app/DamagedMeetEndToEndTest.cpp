// A filled meet (teams, athletes, entries with results, relays) damaged on disk, opened as users
// open it: at the start as the most recent meet, from File, Open / New and from the recent-meets
// list, alone and shared. Every open names the damage and the repair and leaves the file's bytes
// and rows as they were; File, Repair Database then mends the meet with every row.
#include "EndToEndSupport.h"

#include "support/DamagedPages.h"

#include <QCryptographicHash>
#include <QSettings>

namespace velmora::test {
namespace {

// What the walk is to be told, exactly, and nothing else.
void checkSaid(const shell::frmVelmora& window, const ui::ScriptedPrompt& prompt)
{
    check(!window.windowTitle().contains(meetFile()), u"the damaged meet is not open: "_s + window.windowTitle());
    check(window.windowTitle().endsWith(u"'No Database Open'"_s), u"no meet is shown: "_s + window.windowTitle());
    check(prompt.texts() == QStringList{env("E2E_SAID")},
          u"said: "_s + prompt.texts().join(u'|') + u"\ninstead of: "_s + env("E2E_SAID"));
}

// The log-in of a meet opened from the File menu: Admin, alone or shared as the test asks.
void logInFromMenu()
{
    expect(u"frmLogIn"_s, [](QWidget* login) {
        click(login, u"OptUserName_0"_s);
        click(login, u"optOpenDatabaseMethod_"_s + env("E2E_FILE_OPEN_METHOD"));
        click(login, u"cmdOk"_s);
    });
}

const WalkRegistration damagedMeetWalks{
    // The start has opened (or not) the most recent meet.
    {u"damagedatstart"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expectedRefusals() << u"Problem opening database: Error #: 3343"_s;
         checkSaid(window, prompt);
     }},
    // File, Open / New of the meet.
    {u"damagedfrommenu"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expectedRefusals() << u"Problem opening database: Error #: 3343"_s;
         prompt.clear();
         chooseFile(meetFile());
         logInFromMenu();
         menu(window, u"mnuOpenDb"_s);
         checkSaid(window, prompt);
     }},
    // The meet, first in the File menu's list of recent meets.
    {u"damagedfromrecent"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expectedRefusals() << u"Problem opening database: Error #: 3343"_s;
         prompt.clear();
         QAction* recent = window.menuAction(u"mnuDbList_1"_s);
         check(recent && recent->text() == meetFile(), u"the meet is first in the recent list"_s);
         logInFromMenu();
         menu(window, u"mnuDbList_1"_s);
         checkSaid(window, prompt);
     }},
};

QByteArray digest(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex()
                                       : QByteArray();
}

enum class Way { AtStart, FromMenu, FromRecent };

struct Opening {
    Way way;
    bool shared;
};

std::string nameOf(const Opening& o)
{
    const char* way = o.way == Way::AtStart ? "AtTheStart" : o.way == Way::FromMenu ? "FromTheFileMenu" : "FromTheRecentList";
    return std::string(way) + (o.shared ? "Shared" : "Alone");
}

const Opening Openings[] = {{Way::AtStart, false}, {Way::AtStart, true},    {Way::FromMenu, false},
                            {Way::FromMenu, true}, {Way::FromRecent, false}, {Way::FromRecent, true}};

class DamagedMeet : public EndToEnd {
protected:
    // The new meet of the first start, filled: four teams, sixteen athletes in three events with
    // their times, two relays a team; shared meets get the installation's main password.
    void fillMeet()
    {
        ASSERT_TRUE(run(u"first"_s, monthFirst));
        {
            QSettings ini(QDir(programFolder()).filePath(u"velmora.ini"_s), QSettings::IniFormat);
            ini.setValue(u"database/main"_s, u"Abcdef12345678"_s);
        }
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        db::Transaction transaction(file);
        QList<qint64> teams;
        for (int t = 0; t < 4; ++t)
            teams << addMeetRow(file, u"Team"_s, {{"Team_name", u"Team %1"_s.arg(t)}, {"Team_abbr", u"T%1"_s.arg(t)}});
        QList<qint64> events;
        for (int e = 1; e <= 3; ++e)
            events << addEvent(file, {{"Event_no", e}});
        for (int a = 0; a < 16; ++a) {
            const qint64 athlete = addMeetRow(file, u"Athlete"_s,
                                              {{"Last_name", u"Runner %1"_s.arg(a)}, {"First_name", "Pat"},
                                               {"Team_no", teams[a % 4]}, {"Ath_Sex", "M"}});
            for (const qint64 event : events)
                addMeetRow(file, u"Entry"_s, {{"Event_ptr", event}, {"Ath_no", athlete}, {"Fin_heat", 1 + a / 4},
                                              {"Fin_lane", 1 + a % 4}, {"Fin_Time", 11.0 + a / 10.0}});
        }
        const qint64 relays = addEvent(file, {{"Event_no", 4}, {"Ind_rel", "R"}, {"Event_dist", 400.0}});
        for (const qint64 team : teams)
            for (const char* letter : {"A", "B"})
                addMeetRow(file, u"Relay"_s, {{"Event_ptr", relays}, {"Team_no", team}, {"Team_ltr", letter}});
        transaction.commit();
    }

    // Every row of the meet's tables that the open's clean-up could touch, read from the tables.
    std::string everyRow() const
    {
        return rows(u"SELECT 'athlete', Ath_no, Last_name, Team_no FROM Athlete NOT INDEXED UNION ALL "
                    u"SELECT 'entry', Event_ptr, Ath_no, Fin_Time FROM Entry NOT INDEXED UNION ALL "
                    u"SELECT 'relay', Event_ptr, Team_no, Team_ltr FROM Relay NOT INDEXED UNION ALL "
                    u"SELECT 'team', Team_no, Team_name, Team_abbr FROM Team NOT INDEXED ORDER BY 1, 2, 3, 4"_s);
    }

    // Opens the damaged meet in the given way: what is said, and that the file and its rows stay.
    void openDamaged(const Opening& o, const QString& said)
    {
        SCOPED_TRACE(nameOf(o));
        const QByteArray before = digest(meet());
        const std::string rowsBefore = everyRow();
        environment.insert(u"E2E_SAID"_s, said);
        environment.insert(u"E2E_FILE_OPEN_METHOD"_s, o.shared ? u"1"_s : u"0"_s);
        openMethod = o.way == Way::AtStart ? (o.shared ? u"1"_s : u"0"_s) : u"2"_s; // 2: the start opens nothing
        const QString walk = o.way == Way::AtStart    ? u"damagedatstart"_s
                             : o.way == Way::FromMenu ? u"damagedfrommenu"_s
                                                      : u"damagedfromrecent"_s;
        ASSERT_TRUE(run(walk, monthFirst));
        EXPECT_EQ(digest(meet()).toStdString(), before.toStdString()) << "the file's bytes are as they were";
        EXPECT_EQ(everyRow(), rowsBefore);
    }

    // File, Repair Database, answered Yes, on the meet the start named: every row kept, the file
    // sound, and the meet opens at the next start.
    void repairFromTheMenu(const std::string& rowsBefore)
    {
        openMethod = u"0"_s;
        ASSERT_TRUE(run(u"repair"_s, monthFirst));
        EXPECT_TRUE(QFile::exists(QDir(home.path()).filePath(u"zorvs/Spring.damaged.mdb"_s)));
        EXPECT_EQ(rows(u"SELECT * FROM pragma_integrity_check"_s), "ok");
        EXPECT_EQ(everyRow(), rowsBefore);
        ASSERT_TRUE(run(u"reopen"_s, monthFirst));
        expectMeetDates();
    }
};

// The unique index on the athletes' numbers with two cells out of order on its page: every
// athlete still reads, but a search by number misses one, and the open's clean-up would delete
// that athlete's entries as left without an athlete.
TEST_F(DamagedMeet, AnIndexOfTheAthletesOutOfOrderIsNamedByEveryOpenAndRepairedWithEveryRow)
{
    ASSERT_NO_FATAL_FAILURE(fillMeet());
    const std::string rowsBefore = everyRow();
    const qint64 row = putTwoIndexEntriesOutOfOrder(meet(), u"Athlete!athno"_s);
    ASSERT_GT(row, 0);
    EXPECT_NE(rows(u"SELECT * FROM pragma_integrity_check"_s), "ok");
    const QString said = u"Problem opening database: Error #: 3343: The database '"_s + meet()
                         + u"' is damaged (Athlete!athno: the entry of row %1 out of order).\r\rDatabase may be "
                           u"damaged, usually from a recent crash.\rClick File / Repair Database to repair this "
                           u"database which is named: Spring.mdb"_s.arg(row);
    for (const Opening& o : Openings)
        ASSERT_NO_FATAL_FAILURE(openDamaged(o, said));
    repairFromTheMenu(rowsBefore);
}

} // namespace
} // namespace velmora::test
