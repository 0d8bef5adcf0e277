// One table over the screens an official types into: on each, values typed one after the other
// with a refused one among them, on a real X display, through the program as users start it.
// Each screen's keys are typed twice: in one batch, the program's own thread held up while the
// display types (a loaded computer), and at a person's pace, the keys typed on while the message
// was up. The refused value is named once, its message answered on the display once looked at;
// every key typed on past it lands in the cell or field it was typed for, and every stored row is
// read back from the meet. A row that says how its refused value is corrected is typed a third
// time, key by key, the official looking at the screen: the message is answered with nothing
// typed on past it, and the correction lands in the refused cell or field, opened again for it.
//
// A row per screen: what the meet holds first, how the screen is opened and where the keys begin,
// the keys, the messages they bring up, and what the meet holds afterwards. Beside it, a table over
// every grid of the shared cell editor: a click among the keys past a refusal, and the message of
// a cell's write (the disk refusing it, another computer's value there) answered, the keyboard
// then on that cell and the next value stored there.
#include "RealDisplay.h"
#include "ProgramCode.h"

#include "platform/db/DbTesting.h"
#include "platform/files/Folders.h"

#include "platform/ui/screens/KeysTypedAhead.h"
#include "platform/ui/screens/Typing.h"
#include "records/RecordsGrid.h"
#include "roster/AthEntriesPanel.h"
#include "roster/AthleteEntries.h"
#include "roster/RelayEntries.h"
#include "run/JudgesDecisions.h"
#include "setup/SessionSchedule.h"
#include "setup/TimeStandards.h"
#include "support/WebTestServer.h"
#include "web/WebBrowser.h"
#include "support/TestFolders.h"

#include <QDirIterator>
#include <QLabel>
#include <QMessageBox>
#include <QSettings>
#include <QTest>

namespace velmora::test {
namespace {

// Where a row's keys begin once its screen has the keyboard: the screen, and the widget the
// pointer rests on (clicked first at the point, when there is one).
using Begin = std::function<void(QWidget* screen, OnDisplay start)>;

struct TypedRow {
    const char* name;
    std::function<void(db::Database&)> meet;
    // Opens the screen from the main window and calls `begin` once it has the keyboard.
    std::function<void(shell::frmVelmora&, Begin begin)> open;
    // Leaves the screen once the keys have gone.
    std::function<void(QWidget* screen)> close;
    QString keys; // as typed: '\r' Enter, '\t' Tab, "<F6>" a key of its own; see `Pace::Answered` for '|'

    QStringList said; // the messages the keys bring up, in order, each once
    QString stored;   // what the meet holds afterwards, one value a row
    const char* expected;
    // When given, the keys are typed a third time, the official looking at the screen after each
    // key: the message answered once looked at, nothing typed on past it, then these keys typed
    // into the refused cell or field opened again for them, and the rest of `keys` after them;
    // the meet then holds `correctedExpected`.
    QString corrected = {};
    const char* correctedExpected = nullptr;
    // When given, what the screen stores outside the meet (the program's settings, the user file)
    // read back in place of `stored`'s rows, from the meet's path and the program's folder.
    std::function<QString(const QString& meet, const QString& programFolder)> readBack = {};
};

// Answered: a row whose keys hold a '|' is typed a fourth time at a person's pace, the official
// stopping there to answer the message once looked at, and typing the rest after it.
enum class Pace { Batch, Person, Looking, Answered };

// Keys a person types while looking at the paper, not at the screen: a message that comes up
// meanwhile is answered once they are all typed.
constexpr int PersonsPace = 200;

bool& keysTyped()
{
    static bool typed = false;
    return typed;
}

// The screen `name` once it has the keyboard (`active` says so when it has not): `clicks` made
// in it, then the keys begin in its box `box`.
void beginsInBox(const QString& name, const QString& active, const QString& box, Begin begin,
                 const QStringList& clicks = {})
{
    expect(name, [active, box, begin, clicks](QWidget* screen) {
        QTimer::singleShot(0, screen, [screen, active, box, begin, clicks] {
            check(becomesActive(screen), active);
            for (const QString& button : clicks)
                click(screen, button);
            if (auto* line = child<QLineEdit>(screen, box))
                begin(screen, {line});
        });
    });
}

// Events, then the window its `button` opens (`screen`): its grid `gridName`'s first row clicked
// at `column`, where the keys begin.
std::function<void(shell::frmVelmora&, Begin)> fromEvents(const QString& button, const QString& screen,
                                                          const QString& gridName, int column)
{
    return [=](shell::frmVelmora& window, Begin begin) {
        expect(u"frmEvents"_s, [button](QWidget* events) {
            QTimer::singleShot(0, events, [events, button] {
                click(events, button);
                click(events, u"cmdClose"_s);
            });
        });
        expect(screen, [=](QWidget* opened) {
            actOnceSettled(opened, [=] {
                check(becomesActive(opened), screen + u" has the keyboard"_s);
                auto* grid = child<QTableView>(opened, gridName);
                if (grid)
                    begin(opened, {grid->viewport(), {}, cellMiddle(grid, 0, column)});
            });
        });
        menu(window, u"mnuEvents"_s);
    };
}

// The run screen on the first event, the pointer over lane 1's result.
void onTheRunScreen(shell::frmVelmora& window, Begin begin)
{
    expect(u"frmRun"_s, [begin](QWidget* run) {
        QTimer::singleShot(0, run, [run, begin] {
            workingIn() = run;
            chooseEventRow(run, 1);
            check(becomesActive(run), u"the run screen has the keyboard"_s);
            auto* heat = child<QTableView>(run, u"TDBGridHeat"_s);
            if (heat)
                begin(run, {heat->viewport()});
        });
    });
    menu(window, u"mnuRun"_s);
}

// The note under a grid of the screen naming the characters typed on a cell that takes none: it
// says `said`, the screen is still open (no button of its was pressed), and `leave` leaves it.
std::function<void(QWidget*)> leaveOnceNamed(const QString& said, std::function<void(QWidget*)> leave)
{
    return [said, leave](QWidget* screen) {
        QString shown;
        for (auto* note : screen->findChildren<QLabel*>(u"lblNotTaken"_s))
            shown = note->isVisible() ? note->text() : shown;
        check(shown == said, u"the characters not taken are named: "_s + (shown.isEmpty() ? u"no note"_s : shown));
        check(screen->isVisible(), screen->objectName() + u" is still open: no button of its was pressed"_s);
        leave(screen);
    };
}

// Athletes, Add Athletes: the editor with the keyboard on Last Name.
void inAddAthletes(shell::frmVelmora& window, Begin begin)
{
    inNewAthleteEditor(window, [begin](QWidget* editor) {
        check(becomesActive(editor), u"the editor has the keyboard"_s);
        begin(editor, {editor});
    });
}

// The screen `menuName` opens (`screen`), its `button` clicked and the screen closed: the keys
// begin in the editor that opens (`editorName`) once it has the keyboard (`active` says so when
// it has not).
void inEditorFrom(shell::frmVelmora& window, Begin begin, const QString& menuName, const QString& screen,
                  const QString& button, const QString& editorName, const QString& active)
{
    expect(screen, [begin, button, editorName, active](QWidget* opened) {
        expect(editorName, [begin, active](QWidget* editor) {
            QTimer::singleShot(0, editor, [editor, begin, active] {
                settle();
                check(becomesActive(editor), active);
                begin(editor, {editor});
            });
        });
        QTimer::singleShot(0, opened, [opened, button] {
            click(opened, button);
            click(opened, u"cmdClose"_s);
        });
    });
    menu(window, menuName);
}

// Athletes, Edit Athlete on the first athlete: the editor with the keyboard on Last Name.
void inEditAthlete(shell::frmVelmora& window, Begin begin)
{
    inEditorFrom(window, begin, u"mnuAthlete"_s, u"frmAthlete"_s, u"cmdEditAth"_s, u"frmAthAddEdit"_s,
                 u"the editor has the keyboard"_s);
}

// The men's 100 m seeded in one heat of four: LaneA to LaneD in lanes 1 to 4.
void heatOfFour(db::Database& file)
{
    const qint64 event = addEvent(file);
    for (int lane = 1; lane <= 4; ++lane)
        addEntrant(file, event, u"Lane"_s + QChar(u'A' + lane - 1), {{"Fin_heat", 1}, {"Fin_lane", lane}});
}

// The men's 100 m with its national record: 10.50 in 2020 by Smith.
void recordToChange(db::Database& file)
{
    const qint64 event = addEvent(file);
    const qint64 tag = addMeetRow(file, u"RecordTags"_s, {{"tag_order", 1}, {"tag_name", "National"}, {"tag_flag", "*"}});
    addMeetRow(file, u"RecordsbyEvent"_s,
               {{"tag_ptr", tag}, {"tag_gender", "M"}, {"event_ptr", event}, {"low_age", 0}, {"high_Age", 109},
                {"Div_abbr", "  "}, {"Record_Time", 10.5}, {"Record_course", "M"}, {"Record_year", 2020},
                {"Record_month", 1}, {"Record_day", 1}, {"Record_Holder", "Smith"}, {"Record_Holderteam", " "},
                {"Relay_Names", " "}, {"hide_me", false}});
}

// A morning session of three events, starting 06:00, 08:00 and 09:00.
void sessionOfThree(db::Database& file)
{
    const qint64 session = addMeetRow(file, u"Session"_s, {{"Sess_no", 1}, {"Sess_ltr", "A"}, {"Sess_day", 1},
                                                           {"Sess_starttime", 0}, {"Sess_entrymax", 0}});
    const char* const starts[] = {"06:00", "08:00", "09:00"};
    for (int order = 1; order <= 3; ++order) {
        const qint64 event = addEvent(file, {{"Event_no", order}, {"Event_dist", 100.0 * order}});
        addMeetRow(file, u"Sessitem"_s, {{"Sess_order", order}, {"Sess_ptr", session}, {"Event_ptr", event},
                                         {"Multi_ptr", 0}, {"Sess_rnd", "F"}, {"Rept_type", "H"},
                                         {"Start_time", starts[order - 1]}, {"am_pm", "AM"}});
    }
}

// Athletes of two teams, ARC and BAY, with competitor numbers and none of the other optional
// fields, the men's 100 m to enter.
void athletesOfTwoTeams(db::Database& file)
{
    file.execute(u"DELETE FROM Team"_s);
    file.execute(u"UPDATE Meet SET use_compnumbers = 1, enter_middleinitial = 0, Enter_birthdate = 0, Enter_ages = 0, "
                 u"Enter_schoolyr = 0, enter_regno = 0, enter_athstat = 0, enter_citizenof = 0, Use_hometown = 0"_s);
    addMeetRow(file, u"Team"_s, {{"Team_abbr", "ARC"}, {"Team_name", "Arcadia"}});
    addMeetRow(file, u"Team"_s, {{"Team_abbr", "BAY"}, {"Team_name", "Bayside"}});
    addEvent(file, {{"Event_stat", "U"}});
}

// The screen `name` once settled (`active` says so when it has not the keyboard): the keys begin
// with the pointer over its grid `gridName`'s cell at `row`, `column`.
void beginsOverCell(const QString& name, const QString& active, const QString& gridName, int row, int column,
                    Begin begin)
{
    expect(name, [begin, active, gridName, row, column](QWidget* screen) {
        actOnceSettled(screen, [screen, begin, active, gridName, row, column] {
            check(becomesActive(screen), active);
            if (auto* grid = child<QTableView>(screen, gridName)) {
                grid->scrollTo(grid->model()->index(row, column));
                begin(screen, {grid->viewport(), {}, cellMiddle(grid, row, column)});
            }
        });
    });
}

// The screen `name` the main window's menu `menuName` opens, the pointer over its grid's first row
// at `column`.
void overTheFirstRow(shell::frmVelmora& window, Begin begin, const QString& menuName, const QString& name,
                     const QString& active, const QString& gridName, int column)
{
    beginsOverCell(name, active, gridName, 0, column, begin);
    menu(window, menuName);
}

// Athletes: the athletes screen on its first athlete, the pointer over his first event's Entry Mark.
void onTheAthletesScreen(shell::frmVelmora& window, Begin begin)
{
    overTheFirstRow(window, begin, u"mnuAthlete"_s, u"frmAthlete"_s, u"the athletes screen has the keyboard"_s,
                    u"TDBGridEntries"_s, roster::EntriesCol::Mark);
}

// Relays: the relays screen on its first relay event, the pointer over the first relay's Entry Time.
void onTheRelaysScreen(shell::frmVelmora& window, Begin begin)
{
    overTheFirstRow(window, begin, u"mnuRelays"_s, u"frmRelays"_s, u"the relays screen has the keyboard"_s,
                    u"TDBGridRelEntries"_s, roster::RelCol::Mark);
}

// Relays: the relays screen on its first relay, its first leg's cell of `column` the current one
// (the official has been there), not open, the pointer over it, clicked.
std::function<void(shell::frmVelmora&, Begin)> onTheFirstLeg(int column)
{
    return [column](shell::frmVelmora& window, Begin begin) {
        expect(u"frmRelays"_s, [begin, column](QWidget* relays) {
            actOnceSettled(relays, [relays, begin, column] {
                check(becomesActive(relays), u"the relays screen has the keyboard"_s);
                auto* legs = child<QTableView>(relays, u"TDBGridPreFinNames"_s);
                if (!legs)
                    return;
                legs->setCurrentIndex(legs->model()->index(0, column));
                settle();
                begin(relays, {legs->viewport(), {}, cellMiddle(legs, 0, column)});
            });
        });
        menu(window, u"mnuRelays"_s);
    };
}

// Teams, Add Teams: the team editor with the keyboard on Team Abbr; the teams screen closes once
// the editor has.
void inAddTeams(shell::frmVelmora& window, Begin begin)
{
    inEditorFrom(window, begin, u"mnuTeams"_s, u"frmTeams"_s, u"cmdAddTeam"_s, u"frmTeamAddEdit"_s,
                 u"the team editor has the keyboard"_s);
}

// The meet's one team, ARC Arcadia.
void oneTeam(db::Database& file)
{
    file.execute(u"DELETE FROM Team"_s);
    addMeetRow(file, u"Team"_s, {{"Team_abbr", "ARC"}, {"Team_name", "Arcadia"}, {"Team_short", "Arcadia"}});
}

// The notice of the keys typed on past a refused OK, none of them typed into a form: `count` of them.
void keysNotUsed(int count)
{
    const QString notice = droppedKeysNotice();
    const QString told = (count == 1 ? u"1 key typed while the message showed was not used"_s
                                     : QString::number(count) + u" keys typed while the message showed were not used"_s)
                         + u": the window they were typed for stays open to correct what it refused."_s;
    check(notice == told,
          u"the keys typed on past the refused OK were not used: "_s + (notice.isEmpty() ? u"no notice"_s : notice));
}

// Baker of Arcadia, entered in the men's 100 m with 12.50 and in the long jump without a mark.
void enteredInADashAndAJump(db::Database& file)
{
    const qint64 team = addMeetRow(file, u"Team"_s, {{"Team_abbr", "ARC"}, {"Team_name", "Arcadia"}});
    const qint64 dash = addEvent(file, {{"Event_stat", "U"}});
    const qint64 jump = addEvent(file, {{"Event_no", 2}, {"Event_stroke", "M"}, {"Event_dist", 0.0}, {"Trk_Field", "F"},
                                        {"Event_stat", "U"}});
    const qint64 baker = addEntrant(file, dash, u"Baker"_s,
                                    {{"ActualSeed_time", 12.5}, {"ActSeed_course", "M"}, {"ConvSeed_time", 12.5},
                                     {"ConvSeed_course", "M"}},
                                    {{"Ath_Sex", "M"}, {"Team_no", team}});
    addMeetRow(file, u"Entry"_s, {{"Event_ptr", jump}, {"Ath_no", baker}});
}

// Two teams, ARC and BAY, with middle initials, birth dates and competitor numbers asked for, and
// the women's 60 m (event 1) and 200 m (event 7) to enter new athletes in.
void teamsWithBirthDates(db::Database& file)
{
    file.execute(u"DELETE FROM Team"_s);
    file.execute(u"UPDATE Meet SET use_compnumbers = 1, enter_middleinitial = 1, Enter_birthdate = 1, Enter_ages = 0, "
                 u"Enter_schoolyr = 0, enter_regno = 0, enter_athstat = 0, enter_citizenof = 0, Use_hometown = 0, "
                 u"Calc_date = '2025-06-01'"_s);
    addMeetRow(file, u"Team"_s, {{"Team_abbr", "ARC"}, {"Team_name", "Arcadia"}});
    addMeetRow(file, u"Team"_s, {{"Team_abbr", "BAY"}, {"Team_name", "Bayside"}});
    for (const auto& [number, distance] : {std::pair{1, 60.0}, std::pair{7, 200.0}})
        addEvent(file, {{"Event_no", number}, {"Event_sex", "W"}, {"Event_gender", "F"}, {"Event_stat", "U"},
                        {"Event_dist", distance}});
}

// teamsWithBirthDates, with Baker of Arcadia, Zoe, born on 10 June 2009, competitor 27.
void athleteWithABirthDate(db::Database& file)
{
    teamsWithBirthDates(file);
    const qint64 team = file.selectFirst(u"SELECT Team_no FROM Team WHERE Team_abbr = 'ARC'"_s)->toLong(u"Team_no"_s);
    addMeetRow(file, u"Athlete"_s, {{"Last_name", "Baker"}, {"First_name", "Zoe"}, {"Ath_Sex", "F"}, {"Team_no", team},
                                    {"Birth_date", QDate(2009, 6, 10)}, {"Comp_no", 27}});
}

// The women's 100 m, 200 m and 400 m, unseeded, to enter a new athlete in.
void womensRaces(db::Database& file)
{
    file.execute(u"UPDATE Meet SET enter_middleinitial = 1"_s);
    for (int n = 1; n <= 3; ++n)
        addEvent(file, {{"Event_no", n}, {"Event_sex", "W"}, {"Event_gender", "F"}, {"Event_stat", "U"},
                        {"Event_dist", 100.0 * (n == 3 ? 4 : n)}});
}


// Web, Web Browser on its home page (served here), its favourites shown: the pointer over the
// favourites' first line, where a new one is typed.
void inTheWebFavourites(shell::frmVelmora& window, Begin begin)
{
    auto* server = new WebTestServer;
    server->setParent(&window);
    server->page(u"/"_s, titled("Velmora Home", "Welcome."));
    QSettings(QDir(files::programFolder()).filePath(u"velmora.ini"_s), QSettings::IniFormat)
        .setValue(u"web/HomePage"_s, server->url(u"/"_s));
    expect(u"frmWebBrowser"_s, [begin](QWidget* browser) {
        QTimer::singleShot(0, browser, [browser, begin] {
            workingIn() = browser;
            if (!loaded(browser, u"Velmora Home"_s))
                return;
            trigger(browser, u"tbToolBar_Favorites"_s);
            settle();
            check(becomesActive(browser), u"the browser has the keyboard"_s);
            if (auto* favourites = child<QTableView>(browser, u"TDBGFav"_s))
                begin(browser, {favourites->viewport(), {}, cellMiddle(favourites, 0, 0)});
        });
    });
    menu(window, u"mnuWebBrowser"_s);
}

// The favourite pages kept, each "name:address".
QString favouritesKept(const QString&, const QString& programFolder)
{
    const web::FavouritePages favourites(programFolder);
    QStringList kept;
    for (const web::FavouritePages::Page& page : favourites.pages())
        kept << page.comment + u':' + page.url;
    return kept.join(u' ');
}

// relaysOfThreeTeams, Alpha's women numbered 13 to 16 to run its legs.
void relaysWithLegsToName(db::Database& file)
{
    relaysOfThreeTeams(file);
    const qint64 alpha = file.selectFirst(u"SELECT Team_no FROM Team WHERE Team_name = 'Alpha'"_s)->toLong(u"Team_no"_s);
    for (int leg = 1; leg <= 4; ++leg)
        addMeetRow(file, u"Athlete"_s, {{"Last_name", u"Alpha"_s + QString::number(leg)}, {"First_name", "Ana"},
                                        {"Ath_Sex", "F"}, {"Ath_age", 16}, {"Team_no", alpha}, {"Comp_no", 12 + leg}});
}

// Leaves Add Athletes once its refused OK has been answered: the keys typed on past the message
// were typed into no form (the notice of keys not used says how many), the refused athlete's
// boxes hold what was typed for him.
void cancelOnceTheKeysTypedOnWereNotUsed(QWidget* editor)
{
    keysNotUsed(16);
    check(text(editor, u"txtAthData_0"_s) == u"Tanaka"_s && text(editor, u"txtAthData_1"_s).isEmpty()
              && text(editor, u"txtTeamAbbr"_s) == u"BAY"_s && text(editor, u"txtAthData_17"_s) == u"19"_s,
          u"the refused athlete's form holds what was typed for him: "_s + text(editor, u"txtAthData_0"_s) + u'|'
              + text(editor, u"txtAthData_1"_s) + u'|' + text(editor, u"txtTeamAbbr"_s) + u'|'
              + text(editor, u"txtAthData_17"_s));
    click(editor, u"cmdCancel"_s);
}

// Leaves Custom Lanes once its refused OK has been answered: the keys typed on past the message
// were typed into no cell (the notice of keys not used says how many), the 6 lanes' row holds what
// was typed for it, and the changes are left unsaved (No to Save Now).
void leaveTheLanesOnceTheKeysTypedOnWereNotUsed(QWidget* lanes)
{
    keysNotUsed(4);
    auto* grid = child<QTableView>(lanes, u"TDBGridStdLanes"_s);
    QStringList row;
    for (int column = 1; grid && column <= 6; ++column)
        row << grid->model()->index(5, column).data().toString().trimmed();
    check(row.join(u' ') == u"6 5 6 4 3 1"_s, u"the 6 lanes' row holds what was typed for it: "_s + row.join(u' '));
    expected().push_back({u"Save Now"_s,
                          [](QWidget* w) {
                              const auto* box = qobject_cast<QMessageBox*>(w);
                              return box && box->text().endsWith(u"Save Now ?"_s);
                          },
                          [lanes](QWidget*) {
                              QTimer::singleShot(ui::AnswerPause.count() + 200, lanes,
                                                 [lanes] { typeOnDisplay(lanes, {u"n"_s}, [] {}); });
                          }});
    click(lanes, u"cmdCancel"_s);
}

// Seeding, its first round ticked: the keys begin in the Seeding window, its round list having
// the keyboard.
void inTheSeedingMenu(shell::frmVelmora& window, Begin begin)
{
    expect(u"frmSeedMenu"_s, [begin](QWidget* seeding) {
        QTimer::singleShot(0, seeding, [seeding, begin] {
            check(becomesActive(seeding), u"the Seeding window has the keyboard"_s);
            auto* rounds = child<QTableView>(seeding, u"TDBGridEvt"_s);
            if (!rounds)
                return;
            QTest::mouseClick(rounds->viewport(), Qt::LeftButton, Qt::NoModifier, cellMiddle(rounds, 0, 5));
            begin(seeding, {rounds->viewport()});
        });
    });
    menu(window, u"mnuSeeding"_s);
}

// Seeding, Declaration by Team with the first team chosen: the keys begin in its window.
void inTheTeamDeclarations(shell::frmVelmora& window, Begin begin)
{
    clickedThrough(u"frmSeedMenu"_s, {u"cmdDecByTeam"_s, u"cmdClose"_s});
    expect(u"frmSeedDeclareByTeam"_s, [begin](QWidget* declarations) {
        QTimer::singleShot(0, declarations, [declarations, begin] {
            check(becomesActive(declarations), u"the declarations have the keyboard"_s);
            if (QTableView* grid = chooseFirstTeam(declarations))
                begin(declarations, {grid->viewport()});
        });
    });
    menu(window, u"mnuSeeding"_s);
}

// The men's 100 m, unseeded, with Ames, Best and Cole of the meet's first team entered, its
// declarations taken.
void roundToDeclare(db::Database& file)
{
    addRoundToDeclare(file, file.selectFirst(u"SELECT Team_no FROM Team ORDER BY Team_name"_s)->toLong(u"Team_no"_s));
}

// `menuName`, then the window it opens (`first`): `prepare` done in it (a row chosen), its `button`
// clicked, and in the window that opens (`screen`) its grid `gridName`'s cell at `row`, `column`
// clicked, where the keys begin; `first` left with `leave` once `screen` has closed.
std::function<void(shell::frmVelmora&, Begin)> throughWindow(const QString& menuName, const QString& first,
                                                             std::function<void(QWidget*)> prepare, const QString& button,
                                                             const QString& leave, const QString& screen,
                                                             const QString& gridName, int row, int column)
{
    return [=](shell::frmVelmora& window, Begin begin) {
        expect(first, [=](QWidget* opened) {
            QTimer::singleShot(0, opened, [=] {
                prepare(opened);
                click(opened, button);
                click(opened, leave);
            });
        });
        expect(screen, [=](QWidget* opened) {
            actOnceSettled(opened, [=] {
                check(becomesActive(opened), screen + u" has the keyboard"_s);
                if (auto* grid = child<QTableView>(opened, gridName))
                    begin(opened, {grid->viewport(), {}, cellMiddle(grid, row, column)});
            });
        });
        menu(window, menuName);
    };
}

// The Events window's first event highlighted.
void firstEventChosen(QWidget* events)
{
    if (auto* grid = child<QTableView>(events, u"TDBGridEvt"_s)) {
        grid->selectRow(0);
        grid->setCurrentIndex(grid->model()->index(0, 0));
    }
}

// The men's 200 m run in six lanes of its own order.
void sixCustomLanes(db::Database& file)
{
    addEvent(file, {{"Event_dist", 200.0}, {"Num_prelanes", 6}, {"Std_lanes", "2"}});
}

// Seeding, without its questions or preview: the keys begin in its Low age box, clicked.
void inTheSeedingAges(shell::frmVelmora& window, Begin begin)
{
    expect(u"frmSeedMenu"_s, [begin](QWidget* seeding) {
        QTimer::singleShot(0, seeding, [seeding, begin] {
            check(becomesActive(seeding), u"the Seeding window has the keyboard"_s);
            for (const char* option : {"chkPrompt", "chkPreview", "chkAskQuestions"})
                if (auto* box = child<QAbstractButton>(seeding, QString::fromLatin1(option)); box && box->isChecked())
                    box->click();
            if (auto* low = child<QLineEdit>(seeding, u"txtLowage"_s))
                begin(seeding, {low, {}, low->rect().center()});
        });
    });
    menu(window, u"mnuSeeding"_s);
}

// Seeding left once every round it lists is ticked with Select All and seeded, its message
// answered: the rounds the typed age range shows are the ones seeded.
void seedWhatIsListed(QWidget* seeding)
{
    expectA<QMessageBox>(u"Seeding completed"_s, [](QMessageBox* done) {
        check(done->text().startsWith(u"Seeding completed !"_s), u"seeding says: "_s + done->text());
        done->accept();
    });
    click(seeding, u"cmdSelectAll"_s);
    click(seeding, u"cmdStartSeed"_s);
    click(seeding, u"cmdClose"_s);
}

// The boys' 100 m of ages 11 and 12 with Ames and Best entered, that of ages 13 and 14 with Cole
// and Dent, both unseeded.
void twoAgeGroups(db::Database& file)
{
    const char* const names[] = {"Ames", "Best", "Cole", "Dent"};
    for (int group = 0; group < 2; ++group) {
        const qint64 event = addEvent(file, {{"Event_no", group + 1}, {"Event_stat", "U"}, {"Auto_seed", true},
                                             {"Low_age", 11 + 2 * group}, {"High_Age", 12 + 2 * group}});
        for (int i = 0; i < 2; ++i)
            addEntrant(file, event, QString::fromLatin1(names[2 * group + i]),
                       {{"ConvSeed_time", 11.1 + 0.1 * i}, {"ActualSeed_time", 11.1 + 0.1 * i}});
    }
}

// Reports, Scores with athlete ages chosen, Age Criteria: the first range's Low Age clicked.
void inAgeCriteria(shell::frmVelmora& window, Begin begin)
{
    clickedThrough(u"frmRptScores"_s, {u"optAgeCriteria1"_s, u"cmdAgeCriteria"_s, u"cmdClose"_s});
    beginsOverCell(u"frmRptScoreCriteria"_s, u"Age Criteria has the keyboard"_s, u"TDBGridMultiAge"_s, 0, 1, begin);
    menu(window, u"mnuRptTeamScores"_s);
}

// Events, the first event's Edit Event, then Multi-Age: the first group's Low Age clicked. The
// dialog's OK (the closer) leads to the editor's.
void inMultipleAgeGroups(shell::frmVelmora& window, Begin begin)
{
    onceEventsShowsOnTheFirstEvent(u"cmdEditEvt"_s);
    clickedThrough(u"frmEvtAddEdit"_s, {u"cmdMultiAge"_s, u"cmdOk"_s});
    beginsOverCell(u"frmEvtMultiAge"_s, u"Multiple Age Groups has the keyboard"_s, u"TDBGridMultiAge"_s, 0, 1, begin);
    menu(window, u"mnuEvents"_s);
}

// Leaves an age grid once its refused OK has been answered: the `count` keys typed on past the
// message were typed into no cell (the notice of keys not used says how many), and the refused
// cell at `row`, `column` is open again with the keyboard, holding `holds`; then Cancel.
std::function<void(QWidget*)> cancelOnceTheAgesTypedOnWereNotUsed(int count, int row, int column, const QString& holds)
{
    return [=](QWidget* groups) {
        keysNotUsed(count);
        auto* grid = child<QTableView>(groups, u"TDBGridMultiAge"_s);
        auto* editor = grid ? qobject_cast<QLineEdit*>(grid->indexWidget(grid->model()->index(row, column))) : nullptr;
        check(editor && QApplication::focusWidget() == editor && editor->text() == holds,
              u"the refused cell is open again with the keyboard, holding "_s + (editor ? editor->text() : u"no editor"_s));
        click(groups, u"cmdCancel"_s);
    };
}

// The men's 100 m, 200 m and 400 m with the standard tag Q, the 200 m's standard 22.50.
void standardsOfThree(db::Database& file)
{
    const qint64 tag = addMeetRow(file, u"TagNames"_s, {{"tag_name", "Q"}, {"for_timestd", true}});
    for (int n = 1; n <= 3; ++n) {
        const qint64 event = addEvent(file, {{"Event_no", n}, {"Event_dist", 100.0 * (n == 3 ? 4 : n)}});
        if (n == 2)
            addMeetRow(file, u"TimeStd"_s, {{"tag_ptr", tag}, {"tag_gender", "M"}, {"event_ptr", event}, {"low_age", 0},
                                            {"high_Age", 109}, {"Div_abbr", " "}, {"tag_time", 22.5}});
    }
}

// Events, Add Event: a 100 m of one round chosen, the Low Age box clicked.
void inTheEventEditor(shell::frmVelmora& window, Begin begin)
{
    inNewEventEditor(window, [begin](QWidget* editor) {
        QTimer::singleShot(0, editor, [editor, begin] {
            check(becomesActive(editor), u"the event editor has the keyboard"_s);
            for (const char* option : {"optGender_4", "optStroke_1", "optDist_4", "optRounds_1"})
                click(editor, QString::fromLatin1(option));
            if (auto* lowAge = child<QLineEdit>(editor, u"txtLowage"_s))
                begin(editor, {lowAge, {}, lowAge->rect().center()});
        });
    });
}

// Events, Sessions, Add Session: the keyboard in the session number.
void inTheSessionEditor(shell::frmVelmora& window, Begin begin)
{
    clickedThrough(u"frmEvents"_s, {u"cmdSessions"_s, u"cmdClose"_s});
    clickedThrough(u"frmSessions"_s, {u"cmdAddSess"_s, u"cmdClose"_s});
    beginsInBox(u"frmSessAddEdit"_s, u"the session editor has the keyboard"_s, u"txtSessData_0"_s, begin);
    menu(window, u"mnuEvents"_s);
}

// Set-up, Scoring Set-up: place 1's individual points clicked.
void inScoringSetUp(shell::frmVelmora& window, Begin begin)
{
    expect(u"frmScoreSetup"_s, [begin](QWidget* scoring) {
        QTimer::singleShot(0, scoring, [scoring, begin] {
            check(becomesActive(scoring), u"Scoring Set-up has the keyboard"_s);
            if (auto* grid = child<QTableView>(scoring, u"TDBGridScoring"_s))
                begin(scoring, {grid->viewport(), {}, cellMiddle(grid, 0, 1)});
        });
    });
    menu(window, u"mnuScoring"_s);
}

// The run screen on the first event, its Field Series: the flight's window `dialogName`, the keys
// going to the cell it opens on (the first athlete's first open attempt), or to the first
// athlete's cell of `column`, clicked. The run screen closes once the window has.
std::function<void(shell::frmVelmora&, Begin)> inFieldSeries(const QString& dialogName,
                                                             std::optional<int> column = std::nullopt)
{
    return [dialogName, column](shell::frmVelmora& window, Begin begin) {
        expect(u"frmRun"_s, [dialogName, column, begin](QWidget* run) {
            expect(dialogName, [column, begin](QWidget* series) {
                QTimer::singleShot(0, series, [series, column, begin] {
                    settle();
                    check(becomesActive(series), u"the series window has the keyboard"_s);
                    auto* grid = child<QTableView>(series, u"TDBGridSeries"_s);
                    if (!grid)
                        return;
                    if (column)
                        begin(series, {grid->viewport(), {}, cellMiddle(grid, 0, *column)});
                    else
                        begin(series, {grid->viewport()});
                });
            });
            QTimer::singleShot(0, run, [run] {
                click(run, u"cmdFieldSeries"_s);
                closeRun(run);
            });
        });
        menu(window, u"mnuRun"_s);
    };
}

// A high jump of two, Abel and Bond, the bar set at 1.80, 1.85 and 1.90.
void highJumpOfTwo(db::Database& file)
{
    file.execute(u"UPDATE Meet SET check_times = 0"_s);
    addHighJumpOfTwo(file, u"Abel"_s, u"Bond"_s);
}

// The run screen on the first event: `expectWindow` sets up the window its `command` opens, and
// the run screen closes once that window has.
void throughTheRunScreen(shell::frmVelmora& window, std::function<void()> expectWindow,
                         std::function<void(QWidget* run)> command)
{
    expect(u"frmRun"_s, [expectWindow, command](QWidget* run) {
        expectWindow();
        QTimer::singleShot(0, run, [run, command] {
            command(run);
            closeRun(run);
        });
    });
    menu(window, u"mnuRun"_s);
}

// The run screen on the first event, its JD: the judges' decisions of the round, the first row's
// JD place clicked.
void inJudgesDecisions(shell::frmVelmora& window, Begin begin)
{
    throughTheRunScreen(
        window,
        [begin] {
            beginsOverCell(u"frmRunJD"_s, u"the judges' decisions have the keyboard"_s, u"TDBGridJD"_s, 0,
                           run::JDColumn::JudgesPlace, begin);
        },
        [](QWidget* run) { click(run, u"cmdJD"_s); });
}

// The men's 100 m of heatOfFour, its heat's wind read.
void heatOfFourInTheWind(db::Database& file)
{
    file.execute(u"UPDATE Meet SET record_windreadings = 1"_s);
    heatOfFour(file);
}

// The run screen's CC/RR module, its list of `menuName` (`listName`), the keys going to its cell of
// `column` in the first row (or `row`, from 0), clicked.
std::function<void(shell::frmVelmora&, Begin)> inChuteList(const QString& menuName, const QString& listName, int column,
                                                            int row = 0)
{
    return [=](shell::frmVelmora& window, Begin begin) {
        inModule(window, [=](QWidget* module) {
            beginsOverCell(listName, listName + u" has the keyboard"_s, u"TDBGridRanks"_s, row, column, begin);
            trigger(module, menuName);
            trigger(module, u"mnuClose"_s);
        });
    };
}

// A 5000 m cross-country race, its runners 101 to 103 ranked 1 to 3 in chute 1.
void rankedRace(db::Database& file)
{
    const qint64 race = addEvent(file, {{"Event_no", 5}, {"Event_dist", 5000.0}, {"Event_Type", "C"},
                                        {"Event_stat", "U"}, {"Num_prelanes", 10}});
    for (int rank = 1; rank <= 3; ++rank) {
        const qint64 athNo = addMeetRow(file, u"Athlete"_s, {{"Last_name", u"Runner"_s + QString::number(100 + rank)},
                                                             {"First_name", "Pat"}, {"Ath_Sex", "M"}, {"Comp_no", 100 + rank}});
        addMeetRow(file, u"CCrank"_s, {{"Event_ptr", race}, {"Ath_no", athNo}, {"Ath_sex", "M"}, {"Team_no", 0},
                                      {"Chute_no", 1}, {"Chute_rank", rank}});
    }
}

// A 5000 m cross-country race with nobody timed yet.
void raceToTime(db::Database& file)
{
    file.execute(u"UPDATE Meet SET check_times = 0"_s);
    addEvent(file, {{"Event_no", 5}, {"Event_dist", 5000.0}, {"Event_Type", "C"}, {"Event_stat", "U"}, {"Num_prelanes", 10}});
}

// A 5000 m cross-country race, chute 1 timed 18:05.2, 18:07.4 and 18:09.9.
void timedRace(db::Database& file)
{
    file.execute(u"UPDATE Meet SET check_times = 0"_s);
    const qint64 race = addEvent(file, {{"Event_no", 5}, {"Event_dist", 5000.0}, {"Event_Type", "C"},
                                        {"Event_stat", "U"}, {"Num_prelanes", 10}});
    const double times[] = {1085.2, 1087.4, 1089.9};
    for (int rank = 1; rank <= 3; ++rank)
        addMeetRow(file, u"CCtime"_s, {{"Event_ptr", race}, {"Ath_no", 0}, {"Chute_no", 1}, {"Chute_rank", rank},
                                      {"Fin_Time", times[rank - 1]}});
}

const auto clickClose = [](QWidget* screen) { click(screen, u"cmdClose"_s); };
const auto clickOk = [](QWidget* screen) { click(screen, u"cmdOk"_s); };

const auto saveAndClose = [](QWidget* list) {
    click(list, u"cmdSave"_s);
    click(list, u"cmdClose"_s);
};

// A 5000 m cross-country race, chute 1 timed for ranks 1 to 150, 16:40.00 on, a second apart:
// the last of the list's 160 rows is its first row but ten empty.
void raceTimedToRank150(db::Database& file)
{
    file.execute(u"UPDATE Meet SET check_times = 0"_s);
    const qint64 race = addEvent(file, {{"Event_no", 5}, {"Event_dist", 5000.0}, {"Event_Type", "C"},
                                        {"Event_stat", "U"}, {"Num_prelanes", 10}});
    db::Transaction transaction(file);
    for (int rank = 1; rank <= 150; ++rank)
        addMeetRow(file, u"CCtime"_s, {{"Event_ptr", race}, {"Ath_no", 0}, {"Chute_no", 1}, {"Chute_rank", rank},
                                      {"Fin_Time", 999.0 + rank}});
    transaction.commit();
}

// Saves a list that has a row left empty among its times: asked, the list is closed up over it
// (Yes); then Close.
const auto saveClosedUp = [](QWidget* list) {
    expected().push_back({u"close up the list"_s,
                          [](QWidget* w) {
                              const auto* box = qobject_cast<QMessageBox*>(w);
                              return box && box->text().endsWith(u"Close up the list and save ?"_s);
                          },
                          [](QWidget* w) { static_cast<QMessageBox*>(w)->button(QMessageBox::Yes)->click(); }});
    click(list, u"cmdSave"_s);
    click(list, u"cmdClose"_s);
};

// The run screen's Web: the Web screen, its heat refresh delay clicked. The run screen closes
// once the Web screen has.
void inTheWebSettings(shell::frmVelmora& window, Begin begin)
{
    throughTheRunScreen(
        window,
        [begin] {
            expect(u"frmInternet"_s, [begin](QWidget* web) {
                QTimer::singleShot(0, web, [web, begin] {
                    settle();
                    check(becomesActive(web), u"the Web screen has the keyboard"_s);
                    if (auto* heat = child<QLineEdit>(web, u"txtDelay_0"_s))
                        begin(web, {heat, {}, heat->rect().center()});
                });
            });
        },
        [](QWidget* run) {
            if (QAction* web = runWeb(run))
                web->trigger();
        });
}

// The lines `lines` of the program's settings file, joined by ':'.
std::function<QString(const QString&, const QString&)> settingsLines(std::vector<int> lines)
{
    return [lines](const QString&, const QString& programFolder) {
        QStringList file;
        files::readLines(QDir(programFolder).filePath(u"zorvsys.mem"_s), &file);
        QStringList values;
        for (const int line : lines)
            values << file.value(line).trimmed();
        return values.join(u':');
    };
}

// Whether the meet's user file holds a password for `row` ("password" or "none") and marks it
// logged on ("on" or "off").
std::function<QString(const QString&, const QString&)> userFileRow(int row)
{
    return [row](const QString& meet, const QString&) {
        QStringList file;
        files::readLines(shell::userFilePath(meet), &file);
        return QString(file.value(3 * row + 1).trimmed().isEmpty() ? u"none"_s : u"password"_s) + u':'
               + (file.value(3 * row + 2).startsWith(u'X') ? u"on"_s : u"off"_s);
    };
}

// The texts of the translation database's main phrases that read `texts`, each "label:text", in
// the labels' order.
std::function<QString(const QString&, const QString&)> mainPhrasesReading(const QStringList& texts)
{
    return [texts](const QString&, const QString& programFolder) {
        db::Database file = db::Database::open(QDir(programFolder).filePath(u"tftranslation.mdb"_s),
                                               db::OpenMode::ReadOnly);
        QStringList found;
        if (const auto row = file.selectFirst(u"SELECT * FROM mainlangphrase"_s))
            for (int field = 0; field < row->count(); ++field)
                if (texts.contains(row->value(field).toString()))
                    found << row->name(field) + u':' + row->value(field).toString();
        return found.join(u' ');
    };
}

// Nothing is kept outside the meet, and nothing of the meet read back: the screen stores nothing.
QString nothingStored(const QString&, const QString&)
{
    return {};
}

// Reports, Generic Forms, Finish Line Sheet: the keyboard in its number of lanes.
void inTheFinishLineSheetQuestions(shell::frmVelmora& window, Begin begin)
{
    expect(u"frmGenericFormQuestions"_s, [begin](QWidget* questions) {
        QTimer::singleShot(0, questions, [questions, begin] {
            check(becomesActive(questions), u"Generic Forms has the keyboard"_s);
            begin(questions, {questions});
        });
    });
    menu(window, u"mnuRptGenericFormsHeatSheet"_s);
}

// File, Network Administration: Clerk 1 chosen, the keyboard in Clerk 1's password.
void inPasswordAdministration(shell::frmVelmora& window, Begin begin)
{
    beginsInBox(u"frmLogInAdminPassWords"_s, u"Password Administration has the keyboard"_s, u"txtPassword_4"_s, begin,
                {u"OptUserName_4"_s});
    menu(window, u"mnuNetworkAdmin"_s);
}

// File, Open of the meet: its log-in, Admin chosen, the keyboard in Admin's password.
void inTheLogIn(shell::frmVelmora& window, Begin begin)
{
    chooseFile(meetFile());
    beginsInBox(u"frmLogIn"_s, u"the log-in has the keyboard"_s, u"txtPassword_0"_s, begin, {u"OptUserName_0"_s});
    menu(window, u"mnuOpenDb"_s);
}

// File, Restore: a copy into the meet's folder under a new name chosen, the name box clicked.
void inTheRestoreChoices(shell::frmVelmora& window, Begin begin)
{
    expect(u"frmRestoreChoices"_s, [begin](QWidget* choices) {
        QTimer::singleShot(0, choices, [choices, begin] {
            check(becomesActive(choices), u"Restore Choices has the keyboard"_s);
            click(choices, u"optRestoreChoice1"_s);
            click(choices, u"chkRenameTheDb"_s);
            if (auto* name = child<QLineEdit>(choices, u"txtDbReName"_s))
                begin(choices, {name, {}, name->rect().center()});
        });
    });
    menu(window, u"mnuRestoredb"_s);
}

// Seeding, its first round ticked, Declaration Pad, Add Entries: the keyboard in its number box.
// The pad is accepted and Seeding closed once Add Entries has closed.
void inTheAddedEntries(shell::frmVelmora& window, Begin begin)
{
    expect(u"frmSeedMenu"_s, [](QWidget* seeding) {
        QTimer::singleShot(0, seeding, [seeding] {
            firstRoundTicked(seeding);
            click(seeding, u"cmdDecPad"_s);
            click(seeding, u"cmdClose"_s);
        });
    });
    clickedThrough(u"frmScratchPad"_s, {u"cmdAddEntries"_s, u"cmdAccept"_s});
    beginsInBox(u"frmScrPadAddEntries"_s, u"Add Entries has the keyboard"_s, u"txtCompNo"_s, begin);
    menu(window, u"mnuSeeding"_s);
}

// The men's 100 m, unseeded, with Ames, number 55, entered.
void roundWithNumberFiftyFive(db::Database& file)
{
    const qint64 event = addEvent(file, {{"Event_stat", "U"}});
    addEntrant(file, event, u"Ames"_s, {{"ConvSeed_time", 11.1}, {"ActualSeed_time", 11.1}},
               {{"Ath_Sex", "M"}, {"Comp_no", 55}});
}

// Web, DirectAthletics, Log In: its user name clicked.
void inTheOnlineLogIn(shell::frmVelmora& window, Begin begin)
{
    expect(u"frmDAMain"_s, [begin](QWidget* screen) {
        expect(u"frmDALogin"_s, [begin](QWidget* login) {
            QTimer::singleShot(0, login, [login, begin] {
                check(becomesActive(login), u"the online log-in has the keyboard"_s);
                if (auto* user = child<QLineEdit>(login, u"txtUserName"_s))
                    begin(login, {user, {}, user->rect().center()});
            });
        });
        QTimer::singleShot(0, screen, [screen] {
            click(screen, u"cmdLogIn"_s);
            click(screen, u"cmdClose"_s);
        });
    });
    menu(window, u"mnuDirectAthletics"_s);
}

// Once the refused form's OK has been answered: the `count` keys typed on past its message were
// not used, `box` holds `holds`; then `leave` is clicked. The notice goes with the form.
std::function<void(QWidget*)> leaveOnceNotUsed(int count, const QString& box, const QString& holds, const QString& leave)
{
    return [=](QWidget* screen) {
        keysNotUsed(count);
        check(text(screen, box) == holds, box + u" holds what was typed: "_s + text(screen, box));
        click(screen, leave);
        check(screen->isVisible() || droppedKeysNotice().isEmpty(),
              u"the notice of keys not used went with "_s + screen->objectName() + u": "_s + droppedKeysNotice());
    };
}


// The screen `name` once it has the keyboard (`active` says so when it has not): the keys begin
// in its box `box`, clicked.
void beginsClickedInBox(const QString& name, const QString& active, const QString& box, Begin begin)
{
    expect(name, [active, box, begin](QWidget* screen) {
        QTimer::singleShot(0, screen, [screen, active, box, begin] {
            check(becomesActive(screen), active);
            if (auto* line = child<QLineEdit>(screen, box))
                begin(screen, {line, {}, line->rect().center()});
        });
    });
}
// Set-up, Meet Set-up: its Start Date clicked.
void inMeetSetUp(shell::frmVelmora& window, Begin begin)
{
    beginsClickedInBox(u"frmMeetDesc"_s, u"Meet Set-up has the keyboard"_s, u"txtMeetDate_0"_s, begin);
    menu(window, u"mnuMeetDesc"_s);
}

// Reports, Results: its Low age clicked.
void inTheResultsAges(shell::frmVelmora& window, Begin begin)
{
    beginsClickedInBox(u"frmRptResults"_s, u"the results report has the keyboard"_s, u"txtLowage"_s, begin);
    menu(window, u"mnuRptResults"_s);
}

// Reports, Entry Lists: its Athlete Surcharge clicked.
void inTheEntriesSurcharges(shell::frmVelmora& window, Begin begin)
{
    beginsClickedInBox(u"frmRptEntries"_s, u"the entries report has the keyboard"_s, u"txtSurCharge0"_s, begin);
    menu(window, u"mnuRptEntries"_s);
}

// The run screen's Photo Finish, Update Start Lists of FinishLynx sharing its files: its number
// of heats for unseeded events clicked. The run screen closes once the dialog has.
void inThePhotoStartLists(shell::frmVelmora& window, Begin begin)
{
    const QString shared = QDir::home().filePath(u"lynx"_s);
    QDir().mkpath(shared);
    window.programSettings().FinishTimerKind = u"LYNXF"_s;
    window.programSettings().FinishTimerFolder = shared;
    throughTheRunScreen(
        window,
        [begin] {
            beginsClickedInBox(u"frmPhotoStartLists"_s, u"Update Start Lists has the keyboard"_s,
                               u"txtNumUnSeededHeats"_s, begin);
        },
        [](QWidget* run) { trigger(run, u"mnuIntPhotoStartLists"_s); });
}

const TypedRow typedRows[] = {
    // F6 and the heat's four times, lane 2's refused.
    {"RunScreenHeat", heatOfFour, onTheRunScreen, [](QWidget* run) { closeRun(run); },
     u"<F6>10.11\r1..3\r10.13\r10.14\r"_s, {u"1..3 meaning unclear, re-enter, please !"_s},
     u"SELECT a.Last_name, n.Fin_Time FROM Entry n JOIN Athlete a ON a.Ath_no = n.Ath_no ORDER BY n.Fin_lane"_s,
     "LaneA:10.11 LaneB: LaneC:10.13 LaneD:10.14", u"10.12\r"_s, "LaneA:10.11 LaneB:10.12 LaneC:10.13 LaneD:10.14"},
    // The record's mark refused; its year, month, day and holder typed on past it.
    {"Records", recordToChange,
     fromEvents(u"cmdRecords"_s, u"frmRecords"_s, u"TDBGridRecords"_s, records::RecordColumn::Mark),
     [](QWidget* records) { click(records, u"cmdClose"_s); }, u"1..3\t2025\t6\t20\tJones\t"_s,
     {u"1..3 meaning unclear, re-enter, please !"_s},
     u"SELECT Record_Time, Record_year, Record_month, Record_day, Record_Holder FROM RecordsbyEvent"_s,
     "10.50:2025:6:20:Jones", u"10.40\t"_s, "10.40:2025:6:20:Jones"},
    // The three lines' starts, the second refused.
    {"SessionSchedule", sessionOfThree,
     fromEvents(u"cmdSessions"_s, u"frmSessions"_s, u"TDBGridSessLines"_s, setup::SessionScheduleColumn::Start),
     [](QWidget* sessions) { click(sessions, u"cmdClose"_s); }, u"07:10\r31:00\r07:30\r"_s,
     {u"Invlaid time. Examples: 10:20, 1020, 03:45, 0345, 345."_s},
     u"SELECT Sess_order, Start_time FROM Sessitem ORDER BY Sess_order"_s, "1:07:10 2:08:00 3:07:30", u"07:20\r"_s,
     "1:07:10 2:07:20 3:07:30"},
    // Two athletes, each with OK (Enter), the first one's team refused as it is left.
    {"AddAthletes", athletesOfTwoTeams, inAddAthletes, [](QWidget* editor) { click(editor, u"cmdCancel"_s); },
     u"Sato\tG3\tM\tZZZ\t18\rTanaka\tG4\tM\tBAY\t19\r"_s, {u"Invalid team abbreviation."_s},
     u"SELECT a.Last_name, a.First_name, a.Ath_Sex, t.Team_abbr, a.Comp_no FROM Athlete a "
     u"JOIN Team t ON t.Team_no = a.Team_no ORDER BY a.Ath_no"_s,
     "Sato:G3:M:ARC:18 Tanaka:G4:M:BAY:19", u"BAY\t"_s, "Sato:G3:M:BAY:18 Tanaka:G4:M:BAY:19"},

    // Two athletes, each with OK (Enter), the second one's team refused as it is left, as the
    // first one's is.
    {"AddAthletesSecondTeam", athletesOfTwoTeams, inAddAthletes, [](QWidget* editor) { click(editor, u"cmdCancel"_s); },
     u"Sato\tG3\tM\tARC\t18\rTanaka\tG4\tM\tZZZ\t19\r"_s, {u"Invalid team abbreviation."_s},
     u"SELECT a.Last_name, a.First_name, a.Ath_Sex, t.Team_abbr, a.Comp_no FROM Athlete a "
     u"JOIN Team t ON t.Team_no = a.Team_no ORDER BY a.Ath_no"_s,
     "Sato:G3:M:ARC:18 Tanaka:G4:M:ARC:19", u"BAY\t"_s, "Sato:G3:M:ARC:18 Tanaka:G4:M:BAY:19"},

    // Two athletes with an entry each, each stored with OK (Alt+O) from ENTRIES: the first one's
    // team refused as it is left, the keys after it typed on past its message (up to the first
    // OK, or all of them); the second athlete's keys go to the form OK clears for her.
    {"AddAthletesSavedWithAltO", teamsWithBirthDates, inAddAthletes, [](QWidget* editor) { click(editor, u"cmdCancel"_s); },
     u"Quinn\tZoe\t\t\tXYZ\t06/10/2009\t27\t7\t25.5\t|<alt+o>Reed\tTia\t\t\t\t05/11/2010\t28\t1\t8.6\t<alt+o>"_s,
     {u"Invalid team abbreviation."_s},
     u"SELECT a.Last_name, a.First_name, t.Team_abbr, a.Birth_date, a.Comp_no, v.Event_no, n.ActualSeed_time "
     u"FROM Athlete a JOIN Team t ON t.Team_no = a.Team_no LEFT JOIN Entry n ON n.Ath_no = a.Ath_no "
     u"LEFT JOIN Event v ON v.Event_ptr = n.Event_ptr ORDER BY a.Ath_no"_s,
     "Quinn:Zoe:ARC:2009-06-10:27:7:25.50 Reed:Tia:ARC:2010-05-11:28:1:8.60"},

    // A birth date that is no date refused as it is left with Tab: typed on past its message, the
    // box gets back what it held (none), the competitor number and OK (Enter) going on; looked at,
    // the date typed again replaces the refused one in the full box.
    {"AddAthletesBirthDate", teamsWithBirthDates, inAddAthletes, [](QWidget* editor) { click(editor, u"cmdCancel"_s); },
     u"Quinn\tZoe\t\t\t\t02/31/2010\t27\r"_s, {u"Invalid date, please re-enter!\rBirth Date: \"02/31/2010\""_s},
     u"SELECT Last_name, Birth_date, Comp_no FROM Athlete ORDER BY Ath_no"_s, "Quinn::27", u"02/28/2010\t"_s,
     "Quinn:2010-02-28:27"},
    // Edit Athlete: Tab to the stored birth date, typed over whole, and OK.
    {"EditAthleteBirthDate", athleteWithABirthDate, inEditAthlete, clickOk, u"\t\t\t\t\t05/11/2010"_s, {},
     u"SELECT Last_name, Birth_date, Comp_no FROM Athlete"_s, "Baker:2010-05-11:27"},

    // The roster's other grids and forms: the athletes screen's entries, the relays, the teams.

    // The 100 m's entry mark refused; the arrow and the long jump's mark typed on past it.
    {"AthletesScreenEntries", enteredInADashAndAJump, onTheAthletesScreen,
     [](QWidget* roster) { click(roster, u"cmdClose"_s); }, u"1..2\r<Down>5.23\r"_s,
     {u"1..2 meaning unclear, re-enter, please !"_s},
     u"SELECT v.Event_no, n.ActualSeed_time FROM Entry n JOIN Event v ON v.Event_ptr = n.Event_ptr ORDER BY v.Event_no"_s,
     "1:12.50 2:5.23"},
    // The three relays' entry times, Bravo's refused.
    {"RelaysEntryTime", relaysOfThreeTeams, onTheRelaysScreen, [](QWidget* relays) { click(relays, u"cmdClose"_s); },
     u"44.10\r<Down>4..6\r<Down>47.30\r"_s, {u"4..6 meaning unclear, re-enter, please !"_s},
     u"SELECT t.Team_name, r.ActualSeed_time FROM Relay r JOIN Team t ON t.Team_no = r.Team_no ORDER BY t.Team_name"_s,
     "Alpha:44.10 Bravo:45.20 Charlie:47.30"},
    // A click on the first leg's current Comp# cell and its number with Enter at once: the cell
    // opens for the number as a key typed later opens it, and the leg is stored.
    {"RelayLegCurrentCell", relaysWithLegsToName, onTheFirstLeg(roster::LegCol::FinComp), clickClose, u"13\r"_s, {},
     u"SELECT r.Pos_no, a.Comp_no FROM RelayNames r JOIN Athlete a ON a.Ath_no = r.Ath_no ORDER BY r.Pos_no"_s, "1:13"},
    // A number typed into the Prelims Comp# column of a relay run in finals only, with Enter: that
    // cell takes no typing, and the number is named as not taken there, never stored as a leg of
    // the Finals.
    {"RelayLegPrelimsOfAFinal", relaysWithLegsToName, onTheFirstLeg(roster::LegCol::PreComp), clickClose, u"13\r"_s,
     {}, u"SELECT r.Pos_no, a.Comp_no FROM RelayNames r JOIN Athlete a ON a.Ath_no = r.Ath_no ORDER BY r.Pos_no"_s,
     ""},
    // Three athletes, each with OK (Enter): the second one's OK refused, the third one's keys
    // typed on past its message.
    {"AddAthletesPastARefusedOk", athletesOfTwoTeams, inAddAthletes, cancelOnceTheKeysTypedOnWereNotUsed,
     u"Sato\tG3\tM\tARC\t18\rTanaka\t\tM\tBAY\t19\rIto\tG5\tM\tARC\t20\r"_s, {u"First Name cannot be blank !"_s},
     u"SELECT a.Last_name, a.First_name, a.Ath_Sex, t.Team_abbr, a.Comp_no FROM Athlete a "
     u"JOIN Team t ON t.Team_no = a.Team_no ORDER BY a.Ath_no"_s,
     "Sato:G3:M:ARC:18"},
    // Two teams, each with OK (Enter): the second one's refused, a third typed on past its message.
    {"AddTeamsPastARefusedOk", oneTeam, inAddTeams,
     [](QWidget* editor) {
         keysNotUsed(14);
         check(text(editor, u"txtTeamData_0"_s) == u"RIV"_s && text(editor, u"txtTeamData_1"_s).isEmpty(),
               u"the refused team's form holds what was typed for it: "_s + text(editor, u"txtTeamData_0"_s) + u'|'
                   + text(editor, u"txtTeamData_1"_s));
         click(editor, u"cmdCancel"_s);
     },
     u"LAK\tLakeside\rRIV\t\rSUN\tSunnyvale\r"_s, {u"Team name required !"_s},
     u"SELECT Team_abbr, Team_name FROM Team ORDER BY Team_abbr"_s, "ARC:Arcadia LAK:Lakeside"},

    // Set-up: age groups, standards, scoring, divisions and the other set-up grids and forms.

    // Three ranges, the second one's High Age refused.
    {"AgeCriteria", [](db::Database&) {}, inAgeCriteria, [](QWidget* criteria) { click(criteria, u"cmdOk"_s); },
     u"11\r12\r13\r200\r15\r16\r"_s, {u"Ages limited to 0 to 109 !"_s},
     u"SELECT Low_age, High_age FROM Agegroup WHERE High_age > 0 ORDER BY Low_age"_s, "11:12 13:109 15:16", u"14\r"_s,
     "11:12 13:14 15:16"},
    // The three groups typed again, the second one's High Age refused and left at 19.
    {"MultipleAgeGroups", threeAgeGroups, inMultipleAgeGroups, [](QWidget* groups) { click(groups, u"cmdOk"_s); },
     u"0\r12\r13\r150\r20\r\r"_s, {u"Ages limited to 0 to 109 !"_s},
     u"SELECT low_age, high_age FROM Multiage ORDER BY low_age"_s, "0:12 13:19 20:109", u"19\r"_s, "0:12 13:19 20:109"},
    // Three ranges, OK (Alt+O) refusing the second one's High Age still being typed (opened again
    // with what it held), and the third range typed on past its message into no cell; Cancel.
    {"AgeCriteriaPastARefusedOk", [](db::Database&) {}, inAgeCriteria, cancelOnceTheAgesTypedOnWereNotUsed(6, 1, 2, u"0"_s),
     u"11\r12\r13\r200<alt+o>15\r16\r"_s, {u"Ages limited to 0 to 109 !"_s},
     u"SELECT Low_age, High_age FROM Agegroup WHERE High_age > 0 ORDER BY Low_age"_s, ""},
    // The groups typed again with a gap before the second, OK (Alt+O) refusing them, and the age
    // typed on past its message into no cell; Cancel, the groups kept as they were.
    {"MultipleAgeGroupsPastARefusedOk", threeAgeGroups, inMultipleAgeGroups,
     cancelOnceTheAgesTypedOnWereNotUsed(3, 1, 1, u"14"_s), u"0\r12\r14\r19\r<alt+o>13\r"_s,
     {u"Age groups must not overlap and there can be no age gaps !"_s},
     u"SELECT low_age, high_age FROM Multiage ORDER BY low_age"_s, "0:9 10:19 20:109"},
    // The three events' standards, the 200 m's refused and left at 22.50.
    {"TimeStandards", standardsOfThree,
     fromEvents(u"cmdTimeStds"_s, u"frmTimeStd"_s, u"TDBGridStds"_s, setup::StandardColumn::FirstTag),
     [](QWidget* standards) { click(standards, u"cmdClose"_s); }, u"10.50\rxyz\r45.10\r"_s,
     {u"XYZ meaning unclear, re-enter, please !"_s},
     u"SELECT e.Event_no, t.tag_time FROM TimeStd t JOIN Event e ON e.Event_ptr = t.event_ptr ORDER BY e.Event_no"_s,
     "1:10.50 2:22.50 3:45.10", u"21.5\r"_s, "1:10.50 2:21.50 3:45.10"},

    // The first three places' points, the second's refused and left at 8.
    {"ScoringSetUp", [](db::Database&) {}, inScoringSetUp, [](QWidget* scoring) { click(scoring, u"cmdOk"_s); },
     u"12\r1000\r7\r"_s, {u"Please enter a number from 0 to 999."_s},
     u"SELECT score_place, ind_score FROM Scoring WHERE score_divno = 0 AND score_sex = 'M' AND score_place <= 3 "
     u"ORDER BY score_place"_s,
     "1:12 2:8 3:7", u"9\r"_s, "1:12 2:9 3:7"},

    // A new event's ages, the low age refused as it is left, then OK with Enter.
    {"EventEditor", [](db::Database&) {}, inTheEventEditor, [](QWidget* editor) { click(editor, u"cmdCancel"_s); },
     u"150\t12\r"_s, {u"Low age range is 0 to 109 !"_s},
     u"SELECT Event_no, Low_age, High_Age FROM Event ORDER BY Event_no"_s, "1:0:12", u"10\t"_s, "1:10:12"},

    // A new session of a meet with an event: its number refused as it is left, its title and day
    // typed on past it; OK.
    {"SessionEditor", [](db::Database& file) { addEvent(file); }, inTheSessionEditor,
     [](QWidget* editor) {
         click(editor, u"cmdOk"_s);
         click(editor, u"cmdCancel"_s);
     },
     u"100\tHeats\t1\t"_s, {u"Session number range is 1 to 99 !"_s},
     u"SELECT Sess_no, Sess_name, Sess_day FROM Session ORDER BY Sess_no"_s, "1:Heats:1", u"7\t"_s, "7:Heats:1"},

    // Seeding: the pads, declarations, the seed preview, lane and alley orders.

    // The Declaration Pad opened with Alt+I, F6 and the three declarations, the second a letter
    // the cell takes no part of; Accept with Alt+A.
    {"DeclarationPad", roundToDeclare, inTheSeedingMenu, [](QWidget* seeding) { click(seeding, u"cmdClose"_s); },
     u"<alt+i><F6>d\rx\rs\r<alt+a>"_s, {}, declaredAndScratched, "Ames:D:false Best::false Cole:S:true"},
    // F6 and the team's three declarations, the second a letter the cell takes no part of; Save
    // with Alt+S.
    {"DeclarationsByTeam", roundToDeclare, inTheTeamDeclarations,
     [](QWidget* declarations) { click(declarations, u"cmdCancel"_s); }, u"<F6>s\rx\rd\r<alt+s>"_s, {}, declaredAndScratched,
     "Ames:S:true Best::false Cole:D:false"},
    // The age range's low age refused, the high age typed on past it: the rounds it lists are
    // seeded, and only those.
    {"SeedingAgeRange", twoAgeGroups, inTheSeedingAges, seedWhatIsListed, u"150\t12\t"_s,
     {u"Low age limited to 0 - 109"_s},
     u"SELECT a.Last_name, n.Fin_heat FROM Entry n JOIN Athlete a ON a.Ath_no = n.Ath_no ORDER BY a.Last_name"_s,
     "Ames:1 Best:1 Cole: Dent:"},
    // The heat's first row typed to row 3; on the row it went to, a row beyond the heat, refused,
    // then row 2; Accept.
    {"SeedPreview", seededHeatOfFour,
     throughWindow(u"mnuSeeding"_s, u"frmSeedMenu"_s, firstRoundTicked, u"cmdPreview"_s, u"cmdClose"_s,
                   u"frmSeedPreview"_s, u"TDBGridSeeding"_s, 0, 0),
     [](QWidget* preview) { click(preview, u"cmdAccept"_s); }, u"3\r9\r2\r"_s, {u"Please enter a number from 1 to 4 !"_s},
     u"SELECT a.Last_name, n.Fin_heat, n.Fin_lane FROM Entry n JOIN Athlete a ON a.Ath_no = n.Ath_no "
     u"ORDER BY a.Last_name"_s,
     "Ames:1:2 Best:1:3 Cole:1:1 Dent:1:4"},
    // The six lanes' order typed along their row, the third lane refused; OK.
    {"CustomLanes", sixCustomLanes,
     throughWindow(u"mnuEvents"_s, u"frmEvents"_s, firstEventChosen, u"cmdCustomLanes"_s, u"cmdClose"_s,
                   u"frmStdLanes"_s, u"TDBGridStdLanes"_s, 5, 1),
     [](QWidget* lanes) { click(lanes, u"cmdOk"_s); }, u"6\r5\r11\r4\r3\r1\r"_s,
     {u"Please enter a number from 1 to 10 in row 6, column 3."_s},
     u"SELECT order_01, order_02, order_03, order_04, order_05, order_06 FROM CustomLanes WHERE tot_lanes = 6"_s,
     "6:5:2:4:3:1"},
    // The 6 lanes' order with a lane twice; OK refused, and what was typed on past its message
    // typed into no cell.
    {"CustomLanesPastARefusedOk", sixCustomLanes,
     throughWindow(u"mnuEvents"_s, u"frmEvents"_s, firstEventChosen, u"cmdCustomLanes"_s, u"cmdClose"_s,
                   u"frmStdLanes"_s, u"TDBGridStdLanes"_s, 5, 1),
     leaveTheLanesOnceTheKeysTypedOnWereNotUsed, u"6\r5\r6\r4\r3\r1\r<alt+o>2\r3\r"_s, {u"Row 6 has duplicate numbers !"_s},
     u"SELECT order_01, order_02, order_03, order_04, order_05, order_06 FROM CustomLanes WHERE tot_lanes = 6"_s,
     ""},
    // The first five ranks' positions of the waterfall start, the second refused; OK.
    {"WaterfallStart", [](db::Database&) {},
     throughWindow(u"mnuSeedPref"_s, u"frmSeedPref"_s, [](QWidget*) {}, u"cmdWaterfall"_s, u"cmdCancel"_s,
                   u"frmWaterfall"_s, u"TDBGridWaterFall"_s, 0, 1),
     [](QWidget* positions) { click(positions, u"cmdOk"_s); }, u"5\r0\r3\r4\r1\r"_s,
     {u"Please enter a number from 1 to 160 in row 2."_s},
     u"SELECT Rank_no, Pos_no FROM Waterfall WHERE Rank_no <= 5 ORDER BY Rank_no"_s, "1:5 2:2 3:3 4:4 5:1"},

    // The run screen's other windows, cross-country and the remaining grids and forms.

    // The first putter's three attempts, the second refused.
    {"FieldSeriesShotPut", shotPutOfTwo, inFieldSeries(u"frmRunFieldHorizSeries"_s),
     [](QWidget* series) { click(series, u"cmdClose"_s); }, u"12.50\t1..3\t13.10\t"_s,
     {u"1..3 meaning unclear, re-enter, please !"_s},
     u"SELECT a.Last_name, s.Attempt_no, s.Res_dist FROM SeriesHoriz s JOIN Athlete a ON a.Ath_no = s.Ath_no "
     u"ORDER BY s.Ath_no, s.Attempt_no"_s,
     "PutterA:1:12.50 PutterA:3:13.10"},
    // Abel's codes at the three heights, the second refused, then Bond's first.
    {"HighJumpCodes", highJumpOfTwo, inFieldSeries(u"frmRunFieldVertSeries"_s, 4),
     [](QWidget* series) { click(series, u"cmdClose"_s); }, u"o\too\txo\txxx\t"_s,
     {u"Please enter only one O per column."_s},
     u"SELECT a.Last_name, v.Res_dist, v.Res_xx FROM SeriesVertical v JOIN Athlete a ON a.Ath_no = v.Ath_no "
     u"ORDER BY v.Ath_no, v.Res_dist"_s,
     "Abel:180:O Abel:190:XO Bond:180:XXX"},
    // JD places of the first three rows, the second refused.
    {"JudgesDecisions", heatOfFourRun, inJudgesDecisions, [](QWidget* decisions) { click(decisions, u"cmdOk"_s); },
     u"3\r40\r1\r"_s, {u"JD Places must be a number from 0 to 4 !"_s},
     u"SELECT a.Last_name, n.Fin_jdplace FROM Entry n JOIN Athlete a ON a.Ath_no = n.Ath_no ORDER BY n.Fin_lane"_s,
     "LaneA:3 LaneB: LaneC:1 LaneD:"},
    // Lane 1's place reached with F6 and the arrows from its result, and a digit typed on it, which it
    // takes not: named, the highlight staying on lane 1 (lane 2 is placed 2), the places as they were.
    {"RunScreenPlaceCell", heatOfFourRun, onTheRunScreen,
     leaveOnceNamed(u"\"2\" not taken: the Place column takes no typing."_s,
                    [](QWidget* run) {
                        auto* heat = child<QTableView>(run, u"TDBGridHeat"_s);
                        const QModelIndex at = heat ? heat->currentIndex() : QModelIndex();
                        check(at.row() == 0 && at.column() == common::HeatColumn::PlaceShown,
                              u"the highlight stays on lane 1's place: row "_s + QString::number(at.row() + 1)
                                  + u", column "_s + QString::number(at.column()));
                        closeRun(run);
                    }),
     u"<F6><Right><Right>2\r"_s, {},
     u"SELECT a.Last_name, n.Fin_place FROM Entry n JOIN Athlete a ON a.Ath_no = n.Ath_no ORDER BY n.Fin_lane"_s,
     "LaneA:1 LaneB:2 LaneC:3 LaneD:4"},
    // The heat's wind refused, then F6 and two times.
    {"RunScreenWind", heatOfFourInTheWind, onTheRunScreen, [](QWidget* run) { closeRun(run); },
     u"<ctrl+w>12.5<F6>10.11\r10.12\r"_s, {u"Invalid entry for wind reading. Examples: 0.3, -1.1. Maximum is 9.9 or -9.9"_s},
     u"SELECT (SELECT COUNT(*) FROM Windreading), a.Last_name, n.Fin_Time FROM Entry n "
     u"JOIN Athlete a ON a.Ath_no = n.Ath_no ORDER BY n.Fin_lane"_s,
     "0:LaneA:10.11 0:LaneB:10.12 0:LaneC: 0:LaneD:"},
    // Enter Ranks: rank 999 refused on the first runner, then the second runner ranked first.
    {"EnterRanks", rankedRace, inChuteList(u"mnuRanks"_s, u"frmCCRanks"_s, 0), saveAndClose, u"999\r1\r"_s,
     {u"Invalid rank number."_s},
     u"SELECT r.Chute_rank, a.Last_name FROM CCrank r JOIN Athlete a ON a.Ath_no = r.Ath_no ORDER BY r.Chute_rank"_s,
     "1:Runner102 2:Runner101 3:Runner103"},
    // Enter Times: the first three finish times, the second refused, then typed again from the
    // row below it with the arrows.
    {"EnterTimes", raceToTime, inChuteList(u"mnuTimes"_s, u"frmCCTime"_s, 3), saveAndClose,
     u"18:05.2\r1..3\r18:09.9\r<Up><Up>18:07.4\r"_s, {u"1..3 meaning unclear, re-enter, please !"_s},
     u"SELECT Chute_rank, Fin_Time FROM CCtime WHERE Fin_Time > 0 ORDER BY Chute_rank"_s,
     "1:1085.20 2:1087.40 3:1089.90"},
    // Enter Times over the three timed rows, the second's "DNF" not a time: left as it was, or
    // opened again with it selected when looked at, and corrected. The list is saved in time order.
    {"EnterTimesNotATime", timedRace, inChuteList(u"mnuTimes"_s, u"frmCCTime"_s, 3), saveAndClose,
     u"15:01.2\rDNF\r15:20.0\r"_s, {u"Not a valid Time"_s},
     u"SELECT Chute_rank, Fin_Time FROM CCtime WHERE Fin_Time > 0 ORDER BY Chute_rank"_s, "1:901.20 2:920 3:1087.40",
     u"15:10.0\r"_s, "1:901.20 2:910 3:920"},
    // Enter Times from rank 151: the list's last row refused, the times typed on past it in rows of
    // their own below it, the list grown for them; saved closed up over the refused row.
    {"EnterTimesLastRow", raceTimedToRank150, inChuteList(u"mnuTimes"_s, u"frmCCTime"_s, 3, 150), saveClosedUp,
     u"20:01.0\r20:02.0\r20:03.0\r20:04.0\r20:05.0\r20:06.0\r20:07.0\r20:08.0\r20:09.0\r1..3\r20:30.0\r20:40.0\r"_s,
     {u"1..3 meaning unclear, re-enter, please !"_s},
     u"SELECT Chute_rank, Fin_Time FROM CCtime WHERE Chute_rank >= 158 ORDER BY Chute_rank"_s,
     "158:1208 159:1209 160:1230 161:1240"},

    // The pad's late entries: a number nobody has refused, then Ames's typed on past its message
    // and taken as already in the list; Close.
    {"PadAddEntries", roundWithNumberFiftyFive, inTheAddedEntries,
     [](QWidget* adding) {
         check(text(adding, u"txtCompNo"_s).isEmpty(), u"the number box is empty again"_s);
         auto* last = child<QLabel>(adding, u"lblAthlete_9"_s);
         check(last && last->text() == u"Duplicate Comp #55 already in the list."_s,
               u"the number typed on was taken: "_s + (last ? last->text() : QString()));
         click(adding, u"cmdCancel"_s);
     },
     u"999\r55\r"_s, {u"Invalid competitor number or athlete is wrong gender for this event."_s},
     u"SELECT a.Last_name, a.Comp_no FROM Entry n JOIN Athlete a ON a.Ath_no = n.Ath_no ORDER BY a.Last_name"_s,
     "Ames:55"},

    // The number of heats for unseeded events beyond the count's range refused by OK (Enter),
    // the keys typed on past its message not used; Cancel, the count left as it was.
    {"PhotoStartListsHeatsPastARefusedOk", heatOfFour, inThePhotoStartLists,
     leaveOnceNotUsed(2, u"txtNumUnSeededHeats"_s, u"40000"_s, u"cmdCancel"_s), u"40000\r3\r"_s,
     {u"Please enter a number of heats from 0 to 32767."_s}, {}, "1", {}, nullptr,
     settingsLines({database::SettingsLine::UnseededHeats})},

    // Reports: the report screens' boxes.

    // The age range's low age refused as it is left, left empty, and the high age typed on past
    // it; Close.
    {"ResultsReportAges", [](db::Database&) {}, inTheResultsAges,
     [](QWidget* results) {
         check(text(results, u"txtLowage"_s).isEmpty() && text(results, u"txtHighage"_s) == u"12"_s,
               u"the low age is left empty, the high age holds 12: "_s + text(results, u"txtLowage"_s) + u'|'
                   + text(results, u"txtHighage"_s));
         click(results, u"cmdClose"_s);
     },
     u"150\t12\t"_s, {u"Low age limited to 0 - 109"_s}, {}, "", {}, nullptr, nothingStored},
    // The athlete surcharge beyond 500 refused as it is left, the team surcharge typed on past
    // it; OK prints the entries from the preview and stores the surcharges in the meet.
    {"EntriesReportSurcharges", enteredInADashAndAJump, inTheEntriesSurcharges,
     [](QWidget* entries) {
         printPreviewTo(outPath(u"pastarefusal-entries.pdf"_s));
         click(entries, u"cmdOk"_s);
         click(entries, u"cmdCancel"_s);
     },
     u"600\t25\t"_s, {u"Surcharge must be between 0 and 500.00 !"_s},
     u"SELECT swimmer_surcharge, team_surcharge FROM Meet"_s, "0:250000", u"5\t"_s, "50000:250000"},

    // Set-up, Language Preferences, Phrases: the first two phrases typed, each with Enter; OK.
    {"TranslationPhrases", [](db::Database&) {},
     [](shell::frmVelmora& window, Begin begin) {
         overTheFirstRow(window, begin, u"mnuLanguagePhrases"_s, u"frmLanguage"_s, u"the translation screen has the keyboard"_s,
                         u"grdLanguage"_s, 2);
     },
     [](QWidget* screen) { click(screen, u"cmdOk"_s); }, u"Alpha\rBeta\r"_s, {}, {}, "l_AddressList:Alpha l_AgeGradedMark:Beta", {}, nullptr,
     mainPhrasesReading({u"Alpha"_s, u"Beta"_s})},

    // The shell's forms: the Web screen, Generic Forms and the passwords.

    // The heat refresh delay below 5 refused by Close (Alt+C) and set to 5, the keys typed on
    // past its message not used; Close.
    {"WebRefreshDelays", heatOfFour, inTheWebSettings,
     leaveOnceNotUsed(3, u"txtDelay_0"_s, u"5"_s, u"cmdClose"_s), u"3\t45<alt+c>20\t"_s,
     {u"The heat refresh delay cannot be less than 5 seconds.\rThe recommended delay is 30 seconds."_s}, {}, "5:45",
     {}, nullptr, settingsLines({database::SettingsLine::HeatRefreshDelay, database::SettingsLine::EventRefreshDelay})},
    // A finish-line sheet of more lanes than fit on the page refused by OK (Enter), the keys
    // typed on past its message not used; Cancel.
    {"FinishLineSheetLanes", [](db::Database&) {}, inTheFinishLineSheetQuestions,
     leaveOnceNotUsed(2, u"txtLanes"_s, u"40"_s, u"cmdCancel"_s), u"40\r8\r"_s,
     {u"Too many lanes to fit on page; maximum lanes is 19."_s}, {}, "", {}, nullptr, nothingStored},
    // Clerk 1's new password not confirmed as the confirmation is left: both boxes emptied,
    // nothing stored; Done.
    {"PasswordNotConfirmed", [](db::Database&) {}, inPasswordAdministration,
     [](QWidget* admin) {
         check(text(admin, u"txtPassword_4"_s).isEmpty() && text(admin, u"txtConfirm_4"_s).isEmpty(),
               u"both boxes are emptied"_s);
         click(admin, u"cmdOk"_s);
     },
     u"desk42\tdesk43\t"_s, {u"User:  Clerk 1\r\rNew password NOT confirmed. Please re-enter."_s}, {}, "none:off", {},
     nullptr, userFileRow(4)},
    // A wrong password for Admin refused by OK (Enter) and cleared, the Enter typed on past its
    // message not used; OK with Admin's blank password opens the meet (Admin logged off again as
    // the program ends).
    {"LogInPassword", [](db::Database&) {}, inTheLogIn, leaveOnceNotUsed(1, u"txtPassword_0"_s, {}, u"cmdOk"_s),
     u"wrong\r\r"_s, {u"Invalid password, please re-enter."_s}, {}, "none:off", {}, nullptr, userFileRow(0)},
    // A restored meet's new name with a folder in it refused by OK (Enter), the keys typed on
    // past its message not used; Cancel, nothing restored.
    {"RestoreNewName", [](db::Database&) {}, inTheRestoreChoices,
     leaveOnceNotUsed(2, u"txtDbReName"_s, u"old/Spring"_s, u"cmdCancel"_s), u"old/Spring\rx\r"_s,
     {u"Please enter a file name for the restored database, without a folder."_s}, {}, "", {}, nullptr, nothingStored},
    // Meet Set-up's OK (Enter) refusing its Start Date left blank, the date typed on past its
    // message not used; typed again, OK closes it, and the notice of the keys not used goes with it.
    {"MeetSetUpBlankDate", [](db::Database&) {}, inMeetSetUp,
     [](QWidget* setup) {
         keysNotUsed(11);
         type(setup, u"txtMeetDate_0"_s, u"06/05/2025"_s);
         click(setup, u"cmdOk"_s);
         check(!setup->isVisible(), u"OK stored the dates and closed Meet Set-up"_s);
         check(droppedKeysNotice().isEmpty(), u"the notice of keys not used went with Meet Set-up: "_s + droppedKeysNotice());
     },
     u"<BackSpace>\r06/05/2025\r"_s, {u"Invalid date, please re-enter!\rStart Date: (empty)"_s},
     u"SELECT Meet_start FROM Meet"_s, "2025-06-05"},
    // The online log-in's OK (Enter) with no password refused, the password typed on past its
    // message not used; Cancel.
    {"OnlineLogIn", [](db::Database&) {}, inTheOnlineLogIn,
     leaveOnceNotUsed(3, u"txtUserName"_s, u"clerk"_s, u"cmdCancel"_s), u"clerk\rpw\r"_s,
     {u"Please type your user name and password."_s}, {}, "", {}, nullptr, nothingStored},
};

QString walkOf(const TypedRow& row, Pace pace)
{
    const QString paces[] = {u"-batch"_s, u"-pace"_s, u"-looking"_s, u"-answered"_s};
    return u"pastarefusal-"_s + QString::fromLatin1(row.name) + paces[int(pace)];
}

// The paces a row is typed at.
QList<Pace> pacesOf(const TypedRow& row)
{
    QList<Pace> paces{Pace::Batch, Pace::Person};
    if (!row.corrected.isEmpty())
        paces << Pace::Looking;
    if (row.keys.contains(u'|'))
        paces << Pace::Answered;
    return paces;
}

// An official typing key by key at a person's pace and looking at the screen after each: while a
// message is up (`answering`), the next key waits.
struct LookingTyping {
    QWidget* screen;
    OnDisplay start;
    int next = 0;
    bool answering = false;
    std::function<void()> done;
};

void typeLooking(const std::shared_ptr<LookingTyping>& typing)
{
    if (typing->next >= typing->start.keys.size()) {
        typing->done();
        return;
    }
    const auto lookedAt = [typing] {
        return !typing->answering && !qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    };
    onceItHolds(typing->screen, u"the message was answered and the value corrected"_s, lookedAt, [typing] {
        const QString key = typing->start.keys.at(typing->next++);
        typeOnDisplay(typing->start.over, {key}, [typing] { typeLooking(typing); }, PersonsPace,
                      std::exchange(typing->start.clickAt, std::nullopt));
    });
}

// A message box breaks a message's lines where it has a carriage return: whether `w` is the box
// that shows `text`.
std::function<bool(QWidget*)> showing(const QString& text)
{
    const QString shown = QString(text).replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    return [shown](QWidget* w) {
        const auto* box = qobject_cast<QMessageBox*>(w);
        return box && box->text() == shown;
    };
}

// Each message of `said` by its text, up for as long as the official goes on typing, then
// answered on the display once looked at.
void answeredOnceTyped(QWidget* screen, const QStringList& said)
{
    for (const QString& text : said)
        expected().push_back({text, showing(text), [screen](QWidget* box) {
                                  workingIn() = box;
                                  onceItHolds(screen, u"the keys were typed"_s, [] { return keysTyped(); }, [screen] {
                                      answerOnDisplay(screen, [screen] { workingIn() = screen; });
                                  });
                              }});
}

// Once every message was answered and the keys held behind them have gone: the screen said just
// `said` (`name` says whose), and `close` leaves it.
void closeOnceAnswered(QWidget* screen, ui::ScriptedPrompt& prompt, const QStringList& said, const char* name,
                       const std::function<void(QWidget*)>& close)
{
    const auto answered = [] {
        return expected().empty() && !qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    };
    onceItHolds(screen, u"every message was answered"_s, answered, [=, &prompt] {
        // The keys held behind the message gone on.
        QTimer::singleShot(800, screen, [=, &prompt] {
            check(prompt.texts() == said, QString::fromLatin1(name) + u" said: "_s + prompt.texts().join(u'|'));
            workingIn() = nullptr;
            close(screen);
        });
    });
}

Walk walkFor(const TypedRow& row, Pace pace)
{
    return [&row, pace](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
        check(becomesActive(&window), u"the main window is active once the Log-In window has closed"_s);
        keysTyped() = false;
        row.open(window, [&row, pace, &prompt](QWidget* screen, OnDisplay start) {
            workingIn() = screen;
            start.keys = keyNames(QString(row.keys).remove(u'|'));
            auto looking = std::make_shared<LookingTyping>(LookingTyping{screen, start});
            if (pace == Pace::Looking) {
                // Each message answered as soon as looked at; the refused value typed again, opened for it.
                for (const QString& text : row.said)
                    expected().push_back({text, showing(text), [&row, screen, looking](QWidget* box) {
                                              workingIn() = box;
                                              looking->answering = true;
                                              answerOnDisplay(screen, [&row, screen, looking] {
                                                  workingIn() = screen;
                                                  typeOnDisplay(looking->start.over, keyNames(row.corrected),
                                                                [looking] { looking->answering = false; }, PersonsPace);
                                              });
                                          }});
            } else if (pace == Pace::Answered) {
                // The first message answered once the keys before the '|' are typed; the rest typed then.
                expected().push_back({row.said.first(), showing(row.said.first()), [&row, &prompt, screen, start](QWidget* box) {
                                          workingIn() = box;
                                          onceItHolds(screen, u"the keys were typed"_s, [] { return keysTyped(); }, [&row, &prompt, screen, start] {
                                              answerOnDisplay(screen, [&row, &prompt, screen, start] {
                                                  workingIn() = screen;
                                                  typeOnDisplay(start.over, keyNames(row.keys.section(u'|', 1)), [&row, &prompt, screen] {
                                                      closeOnceAnswered(screen, prompt, row.said, row.name, row.close);
                                                  }, PersonsPace);
                                              });
                                          });
                                      }});
                answeredOnceTyped(screen, row.said.mid(1));
            } else {
                answeredOnceTyped(screen, row.said);
            }
            const auto typed = [&row, screen, &prompt] { closeOnceAnswered(screen, prompt, row.said, row.name, row.close); };
            if (pace == Pace::Batch) {
                typeInOneBatch(screen, {start}, typed);
                keysTyped() = true;
            } else if (pace == Pace::Looking) {
                looking->done = [typed] {
                    keysTyped() = true;
                    typed();
                };
                typeLooking(looking);
            } else if (pace == Pace::Answered) {
                typeOnDisplay(start.over, keyNames(row.keys.section(u'|', 0, 0)), [] { keysTyped() = true; }, PersonsPace,
                              start.clickAt);
            } else {
                typeOnDisplay(start.over, start.keys, [typed] {
                    keysTyped() = true;
                    typed();
                }, PersonsPace, start.clickAt);
            }
        });
    };
}

const bool pastARefusalWalks = [] {
    for (const TypedRow& row : typedRows)
        for (const Pace pace : pacesOf(row))
            WalkRegistration{{walkOf(row, pace), walkFor(row, pace)}};
    return true;
}();

struct TypedRun {
    const TypedRow* row;
    Pace pace;
};
void PrintTo(const TypedRun& r, std::ostream* os)
{
    const char* paces[] = {" in one batch", " at a person's pace", " looked at and corrected",
                           " answered before the last keys"};
    *os << r.row->name << paces[int(r.pace)];
}

std::vector<TypedRun> typedRuns()
{
    std::vector<TypedRun> runs;
    for (const TypedRow& row : typedRows)
        for (const Pace pace : pacesOf(row))
            runs.push_back({&row, pace});
    return runs;
}

const char* testNameOf(Pace pace)
{
    const char* paces[] = {"InOneBatch", "AtAPersonsPace", "LookedAtAndCorrected", "AnsweredBeforeTheLastKeys"};
    return paces[int(pace)];
}

using ReadBack = std::function<QString(const QString& meet, const QString& programFolder)>;

// The program on a real display, over a meet of the test's own.
class WalkedMeet : public RealDisplay {
protected:
    // What the meet holds by `stored` (or what `readBack` reads) once `rows` are added to a new
    // meet and the walk `walk` has run on the display; nothing, the failure said, when a run failed.
    std::optional<std::string> heldAfter(const std::function<void(db::Database&)>& rows, const QString& walk,
                                         const QString& stored, const ReadBack& readBack)
    {
        if (const ::testing::AssertionResult first = run(u"first"_s, monthFirst); !first) {
            ADD_FAILURE() << first.message();
            return std::nullopt;
        }
        {
            db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
            rows(file);
        }
        useDisplay();
        if (HasFatalFailure())
            return std::nullopt;
        if (const ::testing::AssertionResult walked = run(walk, monthFirst); !walked) {
            ADD_FAILURE() << walked.message();
            return std::nullopt;
        }
        return readBack ? readBack(meet(), programFolder()).toStdString() : storedRows(meet(), stored);
    }
};

class PastARefusal : public WalkedMeet, public ::testing::WithParamInterface<TypedRun> {};

INSTANTIATE_TEST_SUITE_P(Screens, PastARefusal, ::testing::ValuesIn(typedRuns()), [](const auto& info) {
    return std::string(info.param.row->name) + testNameOf(info.param.pace);
});

// The refused value is named once and left as it was; every value typed on past it is stored in
// the row and field it was typed for. Looked at before anything was typed on, it is opened again
// for correcting, the key that answered its message being the message's alone.
TEST_P(PastARefusal, EachValueTypedOnLandsWhereItWasTypedFor)
{
    const TypedRow& row = *GetParam().row;
    const char* expected = GetParam().pace == Pace::Looking ? row.correctedExpected : row.expected;
    EXPECT_EQ(heldAfter(row.meet, walkOf(row, GetParam().pace), row.stored, row.readBack), std::string(expected));
}

// ---------------------------------------------------------------- a click among the keys

// A cell of a grid, row and column counted from 0.
struct GridCell {
    int row = 0;
    int column = 0;
};

// A row per grid of the shared cell editor: the grid's cell A clicked and a value typed that is
// refused, then cell C, not next to A, clicked and a sound value typed, all before the message
// shows (in one batch). The click is held with the keys past the message and goes in its turn:
// the sound value lands in C, and A and the cell after it are left as they were.
struct ClickedRow {
    const char* name;
    const char* window; // the object names of the window and its grid
    const char* grid;
    const char* source; // the program's file (under src/) whose code gives the grid its cell editor
    std::function<void(db::Database&)> meet;
    std::function<void(shell::frmVelmora&, Begin begin)> open;
    std::function<void(QWidget* screen)> close;
    GridCell refusedAt;
    QString refused; // the keys typed into A
    GridCell clickedAt;
    QString sound; // the keys typed into C
    QStringList said;
    QString stored;
    const char* expected;
    // When given, what the screen stores outside the meet, read back in place of `stored`'s rows.
    std::function<QString(const QString& meet, const QString& programFolder)> readBack = {};
    // Typed first, in the same batch, before the click on A (the fields before the grid).
    QString first = {};
    // When given, the box of the window clicked in place of C (a control outside the grid).
    QString clickedBox = {};
    // When given, a third cell clicked and typed after C's keys (refused too, so that this click
    // is held past a second message).
    std::optional<GridCell> thenAt = std::nullopt;
    QString then = {};
};

// Baker of Arcadia, entered in the men's 100 m with 12.50, the 200 m and the long jump.
void enteredInThreeEvents(db::Database& file)
{
    enteredInADashAndAJump(file);
    const qint64 baker = file.selectFirst(u"SELECT Ath_no FROM Athlete WHERE Last_name = 'Baker'"_s)->toLong(u"Ath_no"_s);
    file.execute(u"UPDATE Event SET Event_no = 3 WHERE Event_no = 2"_s);
    const qint64 dash = addEvent(file, {{"Event_no", 2}, {"Event_dist", 200.0}, {"Event_stat", "U"}});
    addMeetRow(file, u"Entry"_s, {{"Event_ptr", dash}, {"Ath_no", baker}});
}

const ClickedRow clickedRows[] = {
    // Lane 1's time refused, lane 3's typed.
    {"RunScreenHeat", "frmRun", "TDBGridHeat", "run/screens/frmRunHeatGrid.cpp", heatOfFour, onTheRunScreen, [](QWidget* run) { closeRun(run); },
     {0, common::HeatColumn::ResultShown}, u"1..2\r"_s, {2, common::HeatColumn::ResultShown}, u"10.66\r"_s,
     {u"1..2 meaning unclear, re-enter, please !"_s},
     u"SELECT a.Last_name, n.Fin_Time FROM Entry n JOIN Athlete a ON a.Ath_no = n.Ath_no ORDER BY n.Fin_lane"_s,
     "LaneA: LaneB: LaneC:10.66 LaneD:"},
    // Lane 1's time refused, lane 3's refused too, and lane 4's typed: the last click is held past
    // the second message.
    {"RunScreenHeatTwice", "frmRun", "TDBGridHeat", "run/screens/frmRunHeatGrid.cpp", heatOfFour, onTheRunScreen,
     [](QWidget* run) { closeRun(run); }, {0, common::HeatColumn::ResultShown}, u"1..2\r"_s,
     {2, common::HeatColumn::ResultShown}, u"1..3\r"_s,
     {u"1..2 meaning unclear, re-enter, please !"_s, u"1..3 meaning unclear, re-enter, please !"_s},
     u"SELECT a.Last_name, n.Fin_Time FROM Entry n JOIN Athlete a ON a.Ath_no = n.Ath_no ORDER BY n.Fin_lane"_s,
     "LaneA: LaneB: LaneC: LaneD:10.66", {}, {}, {}, GridCell{3, common::HeatColumn::ResultShown}, u"10.66\r"_s},
    // The record's mark refused, its holder typed.
    {"Records", "frmRecords", "TDBGridRecords", "records/screens/frmRecords.cpp", recordToChange,
     fromEvents(u"cmdRecords"_s, u"frmRecords"_s, u"TDBGridRecords"_s, records::RecordColumn::Mark), clickClose,
     {0, records::RecordColumn::Mark}, u"1..3\t"_s, {0, records::RecordColumn::Holder}, u"Jones\t"_s,
     {u"1..3 meaning unclear, re-enter, please !"_s},
     u"SELECT Record_Time, Record_year, Record_month, Record_day, Record_Holder FROM RecordsbyEvent"_s,
     "10.50:2020:1:1:Jones"},
    // The record's mark refused, then the report's Low Age clicked, outside the grid, and typed:
    // the record keeps its year, the box has the age.
    {"RecordsAgeBox", "frmRecords", "TDBGridRecords", "records/screens/frmRecords.cpp", recordToChange,
     fromEvents(u"cmdRecords"_s, u"frmRecords"_s, u"TDBGridRecords"_s, records::RecordColumn::Mark),
     [](QWidget* records) {
         check(text(records, u"txtLowage"_s) == u"12"_s, u"the Low Age box has what was typed: "_s + text(records, u"txtLowage"_s));
         click(records, u"cmdClose"_s);
     },
     {0, records::RecordColumn::Mark}, u"1..3\t"_s, {}, u"12"_s, {u"1..3 meaning unclear, re-enter, please !"_s},
     u"SELECT Record_Time, Record_year, Record_month, Record_day FROM RecordsbyEvent"_s, "10.50:2020:1:1", {}, {},
     u"txtLowage"_s},
    // The first line's start refused, the third's typed.
    {"SessionSchedule", "frmSessions", "TDBGridSessLines", "setup/screens/frmSessions.cpp", sessionOfThree,
     fromEvents(u"cmdSessions"_s, u"frmSessions"_s, u"TDBGridSessLines"_s, setup::SessionScheduleColumn::Start),
     clickClose, {0, setup::SessionScheduleColumn::Start}, u"31:00\r"_s, {2, setup::SessionScheduleColumn::Start},
     u"07:30\r"_s, {u"Invlaid time. Examples: 10:20, 1020, 03:45, 0345, 345."_s},
     u"SELECT Sess_order, Start_time FROM Sessitem ORDER BY Sess_order"_s, "1:06:00 2:08:00 3:07:30"},
    // The 100 m's entry mark refused, the long jump's typed.
    {"AthletesScreenEntries", "frmAthlete", "TDBGridEntries", "roster/screens/EntriesGrid.cpp", enteredInThreeEvents, onTheAthletesScreen, clickClose,
     {0, roster::EntriesCol::Mark}, u"1..4\r"_s, {2, roster::EntriesCol::Mark}, u"5.55\r"_s,
     {u"1..4 meaning unclear, re-enter, please !"_s},
     u"SELECT v.Event_no, n.ActualSeed_time FROM Entry n JOIN Event v ON v.Event_ptr = n.Event_ptr ORDER BY v.Event_no"_s,
     "1:12.50 2: 3:5.55"},
    // Alpha's entry time refused, Charlie's typed.
    {"RelaysEntryTime", "frmRelays", "TDBGridRelEntries", "roster/screens/frmRelays.cpp", relaysOfThreeTeams, onTheRelaysScreen, clickClose,
     {0, roster::RelCol::Mark}, u"4..5\r"_s, {2, roster::RelCol::Mark}, u"47.50\r"_s,
     {u"4..5 meaning unclear, re-enter, please !"_s},
     u"SELECT t.Team_name, r.ActualSeed_time FROM Relay r JOIN Team t ON t.Team_no = r.Team_no ORDER BY t.Team_name"_s,
     "Alpha: Bravo:45.20 Charlie:47.50"},
    // The first range's Low Age refused, the third range typed.
    {"AgeCriteria", "frmRptScoreCriteria", "TDBGridMultiAge", "reports/screens/frmRptScoreCriteria.cpp", [](db::Database&) {}, inAgeCriteria, clickOk, {0, 1},
     u"150\r"_s, {2, 1}, u"15\r16\r"_s, {u"Ages limited to 0 to 109 !"_s},
     u"SELECT Low_age, High_age FROM Agegroup WHERE High_age > 0 ORDER BY Low_age"_s, "0:109 15:16"},
    // The first group's High Age refused, the second's High Age and the third's Low Age typed.
    {"MultipleAgeGroups", "frmEvtMultiAge", "TDBGridMultiAge", "setup/screens/frmEvtMultiAge.cpp", threeAgeGroups, inMultipleAgeGroups, clickOk, {0, 2},
     u"150\r"_s, {1, 2}, u"18\r19\r"_s, {u"Ages limited to 0 to 109 !"_s},
     u"SELECT low_age, high_age FROM Multiage ORDER BY low_age"_s, "0:9 10:18 19:109"},
    // The 100 m's standard refused, the 400 m's typed.
    {"TimeStandards", "frmTimeStd", "TDBGridStds", "setup/screens/frmTimeStd.cpp", standardsOfThree,
     fromEvents(u"cmdTimeStds"_s, u"frmTimeStd"_s, u"TDBGridStds"_s, setup::StandardColumn::FirstTag), clickClose,
     {0, setup::StandardColumn::FirstTag}, u"xyz\r"_s, {2, setup::StandardColumn::FirstTag}, u"45.10\r"_s,
     {u"XYZ meaning unclear, re-enter, please !"_s},
     u"SELECT e.Event_no, t.tag_time FROM TimeStd t JOIN Event e ON e.Event_ptr = t.event_ptr ORDER BY e.Event_no"_s,
     "2:22.50 3:45.10"},
    // Place 1's points refused, place 4's typed.
    {"ScoringSetUp", "frmScoreSetup", "TDBGridScoring", "common/screens/OrderGrid.cpp", [](db::Database&) {}, inScoringSetUp, clickOk, {0, 1},
     u"1000\r"_s, {3, 1}, u"9\r"_s, {u"Please enter a number from 0 to 999."_s},
     u"SELECT score_place, ind_score FROM Scoring WHERE score_divno = 0 AND score_sex = 'M' AND score_place <= 4 "
     u"ORDER BY score_place"_s,
     "1:10 2:8 3:6 4:9"},
    // The first row's row refused, the third row's athlete moved to row 4.
    {"SeedPreview", "frmSeedPreview", "TDBGridSeeding", "seeding/screens/frmSeedPreview.cpp", seededHeatOfFour,
     throughWindow(u"mnuSeeding"_s, u"frmSeedMenu"_s, firstRoundTicked, u"cmdPreview"_s, u"cmdClose"_s,
                   u"frmSeedPreview"_s, u"TDBGridSeeding"_s, 0, 0),
     [](QWidget* preview) { click(preview, u"cmdAccept"_s); }, {0, 0}, u"9\r"_s, {2, 0}, u"4\r"_s,
     {u"Please enter a number from 1 to 4 !"_s},
     u"SELECT a.Last_name, n.Fin_heat, n.Fin_lane FROM Entry n JOIN Athlete a ON a.Ath_no = n.Ath_no "
     u"ORDER BY a.Last_name"_s,
     "Ames:1:1 Best:1:2 Cole:1:4 Dent:1:3"},
    // Rank 1's position refused, ranks 4 and 5 typed, each taking the other's.
    {"WaterfallStart", "frmWaterfall", "TDBGridWaterFall", "common/screens/OrderGrid.cpp", [](db::Database&) {},
     throughWindow(u"mnuSeedPref"_s, u"frmSeedPref"_s, [](QWidget*) {}, u"cmdWaterfall"_s, u"cmdCancel"_s,
                   u"frmWaterfall"_s, u"TDBGridWaterFall"_s, 0, 1),
     clickOk, {0, 1}, u"0\r"_s, {3, 1}, u"5\r4\r"_s, {u"Please enter a number from 1 to 160 in row 1."_s},
     u"SELECT Rank_no, Pos_no FROM Waterfall WHERE Rank_no <= 5 ORDER BY Rank_no"_s, "1:1 2:2 3:3 4:5 5:4"},
    // PutterA's first attempt refused, PutterB's typed.
    {"FieldSeriesShotPut", "frmRunFieldHorizSeries", "TDBGridSeries", "run/screens/frmRunFieldHorizSeries.cpp", shotPutOfTwo,
     inFieldSeries(u"frmRunFieldHorizSeries"_s), clickClose, {0, 4}, u"1..3\t"_s, {1, 4}, u"13.10\t"_s,
     {u"1..3 meaning unclear, re-enter, please !"_s},
     u"SELECT a.Last_name, s.Attempt_no, s.Res_dist FROM SeriesHoriz s JOIN Athlete a ON a.Ath_no = s.Ath_no "
     u"ORDER BY s.Ath_no, s.Attempt_no"_s,
     "PutterB:1:13.10"},
    // Abel's codes at the first height refused, Bond's at the third typed.
    {"HighJumpCodes", "frmRunFieldVertSeries", "TDBGridSeries", "run/screens/frmRunFieldVertSeries.cpp", highJumpOfTwo,
     inFieldSeries(u"frmRunFieldVertSeries"_s, 4), clickClose, {0, 4}, u"oo\t"_s, {1, 6}, u"xo\t"_s,
     {u"Please enter only one O per column."_s},
     u"SELECT a.Last_name, v.Res_dist, v.Res_xx FROM SeriesVertical v JOIN Athlete a ON a.Ath_no = v.Ath_no "
     u"ORDER BY v.Ath_no, v.Res_dist"_s,
     "Bond:190:XO"},
    // Lane 1's JD place refused, lane 3's typed.
    {"JudgesDecisions", "frmRunJD", "TDBGridJD", "run/screens/frmRunJD.cpp", heatOfFourRun, inJudgesDecisions, clickOk,
     {0, run::JDColumn::JudgesPlace}, u"40\r"_s, {2, run::JDColumn::JudgesPlace}, u"1\r"_s,
     {u"JD Places must be a number from 0 to 4 !"_s},
     u"SELECT a.Last_name, n.Fin_jdplace FROM Entry n JOIN Athlete a ON a.Ath_no = n.Ath_no ORDER BY n.Fin_lane"_s,
     "LaneA: LaneB: LaneC:1 LaneD:"},
    // Enter Ranks: the first runner's rank refused, the third runner ranked first.
    {"EnterRanks", "frmCCRanks", "TDBGridRanks", "crosscountry/screens/frmCCRanks.cpp", rankedRace, inChuteList(u"mnuRanks"_s, u"frmCCRanks"_s, 0),
     saveAndClose, {0, 0}, u"999\r"_s, {2, 0}, u"1\r"_s, {u"Invalid rank number."_s},
     u"SELECT r.Chute_rank, a.Last_name FROM CCrank r JOIN Athlete a ON a.Ath_no = r.Ath_no ORDER BY r.Chute_rank"_s,
     "1:Runner103 2:Runner101 3:Runner102"},
    // Enter Times: the first time refused, the third typed again.
    {"EnterTimes", "frmCCTime", "TDBGridRanks", "crosscountry/screens/frmCCTime.cpp", timedRace, inChuteList(u"mnuTimes"_s, u"frmCCTime"_s, 3),
     saveAndClose, {0, 3}, u"1..3\r"_s, {2, 3}, u"18:20.0\r"_s, {u"1..3 meaning unclear, re-enter, please !"_s},
     u"SELECT Chute_rank, Fin_Time FROM CCtime WHERE Fin_Time > 0 ORDER BY Chute_rank"_s,
     "1:1085.20 2:1087.40 3:1100"},
    // A new athlete's entries, once her names and gender are typed: a mark typed on the first line
    // before its event, refused, and, clicked, the third line's event and mark; Enter after it stores
    // her with that entry, as OK does.
    {"NewAthletesEntries", "frmAthAddEdit", "TDBGridSelEntries", "roster/screens/AthEntriesGrids.cpp", womensRaces, inAddAthletes,
     [](QWidget* editor) { click(editor, u"cmdCancel"_s); },
     {0, roster::SelCol::Mark}, u"12.5\t"_s, {2, roster::SelCol::EvtNo}, u"2\t25.1\r"_s,
     {u"Must enter an event number first !"_s},
     u"SELECT a.Last_name, v.Event_no, n.ActualSeed_time FROM Entry n JOIN Athlete a ON a.Ath_no = n.Ath_no "
     u"JOIN Event v ON v.Event_ptr = n.Event_ptr ORDER BY v.Event_no"_s,
     "Ames:2:25.10", {}, u"Ames\tPat\tq\tf"_s},
    // The relays screen's legs: the first leg's number refused (nobody has it), the third's typed.
    {"RelayLegs", "frmRelays", "TDBGridPreFinNames", "roster/screens/RelayLegPanel.cpp", relaysWithLegsToName,
     [](shell::frmVelmora& window, Begin begin) {
         overTheFirstRow(window, begin, u"mnuRelays"_s, u"frmRelays"_s, u"the relays screen has the keyboard"_s,
                         u"TDBGridPreFinNames"_s, roster::LegCol::FinComp);
     },
     clickClose, {0, roster::LegCol::FinComp}, u"23\r"_s, {2, roster::LegCol::FinComp}, u"15\r"_s,
     {u"Invalid Competitor Number or Athlete not eligible."_s},
     u"SELECT r.Pos_no, a.Comp_no FROM RelayNames r JOIN Athlete a ON a.Ath_no = r.Ath_no ORDER BY r.Pos_no"_s, "3:15"},
    // High Jump Heights: the first bar height refused, the fourth typed.
    {"HighJumpHeights", "frmRunFieldVertSeries", "TDBGridHts", "run/screens/frmRunFieldVertSeries.cpp", highJumpOfTwo, inFieldSeries(u"frmRunFieldVertSeries"_s),
     clickClose, {0, 0}, u"1..8\t"_s, {0, 3}, u"1.95\t"_s, {u"1..8 meaning unclear, re-enter, please !"_s},
     u"SELECT h1_dist, h2_dist, h3_dist, h4_dist FROM SeriesVertColumns"_s, "180:185:190:195"},
    // The declaration pad, its DEC column: Ames declared, and Cole, clicked, scratched; nothing
    // refused there.
    {"DeclarationPad", "frmScratchPad", "TDBGridScrPad", "seeding/screens/frmScratchPad.cpp", roundToDeclare,
     throughWindow(u"mnuSeeding"_s, u"frmSeedMenu"_s, firstRoundTicked, u"cmdDecPad"_s, u"cmdClose"_s,
                   u"frmScratchPad"_s, u"TDBGridScrPad"_s, 0, 1),
     [](QWidget* pad) { click(pad, u"cmdAccept"_s); }, {0, 1}, u"d\r"_s, {2, 1}, u"s\r"_s, {}, declaredAndScratched,
     "Ames:D:false Best::false Cole:S:true"},
    // Declarations By Team: Ames scratched, and Cole, clicked, declared; nothing refused there.
    {"DeclarationsByTeam", "frmSeedDeclareByTeam", "TDBGridEntries", "seeding/screens/frmSeedDeclareByTeam.cpp", roundToDeclare,
     [](shell::frmVelmora& window, Begin begin) {
         inTheTeamDeclarations(window, [begin](QWidget* screen, OnDisplay start) {
             if (auto* grid = qobject_cast<QTableView*>(start.over->parentWidget()))
                 start.clickAt = cellMiddle(grid, 0, 2);
             begin(screen, start);
         });
     },
     [](QWidget* declarations) {
         click(declarations, u"cmdOk"_s);
         click(declarations, u"cmdCancel"_s);
     },
     {0, 2}, u"s\r"_s, {2, 2}, u"d\r"_s, {}, declaredAndScratched, "Ames:S:true Best::false Cole:D:false"},
    // The web browser's favourites: a new one's name typed on their new line and, clicked, its
    // address; nothing refused there.
    {"WebFavourites", "frmWebBrowser", "TDBGFav", "web/screens/frmWebBrowser.cpp", [](db::Database&) {},
     inTheWebFavourites, [](QWidget* browser) { trigger(browser, u"tbToolBar_Close"_s); }, {0, 0}, u"Club\r"_s, {0, 1},
     u"https://club.example.org/\r"_s, {}, {}, "Club:https://club.example.org/", favouritesKept},
    // Language Preferences, Phrases: the first phrase and, clicked, the third; nothing refused there.
    {"TranslationPhrases", "frmLanguage", "grdLanguage", "setup/screens/frmLanguage.cpp", [](db::Database&) {},
     [](shell::frmVelmora& window, Begin begin) {
         overTheFirstRow(window, begin, u"mnuLanguagePhrases"_s, u"frmLanguage"_s, u"the translation screen has the keyboard"_s,
                         u"grdLanguage"_s, 2);
     },
     clickOk, {0, 2}, u"Alpha\r"_s, {2, 2}, u"Gamma\r"_s, {}, {}, "l_AddressList:Alpha l_AgeGradedPercent:Gamma",
     mainPhrasesReading({u"Alpha"_s, u"Beta"_s, u"Gamma"_s})},
};

QString clickedWalkOf(const ClickedRow& row)
{
    return u"clickedpastarefusal-"_s + QString::fromLatin1(row.name);
}

Walk clickedWalkFor(const ClickedRow& row)
{
    return [&row](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
        check(becomesActive(&window), u"the main window is active once the Log-In window has closed"_s);
        keysTyped() = false;
        row.open(window, [&row, &prompt](QWidget* screen, OnDisplay) {
            workingIn() = screen;
            auto* grid = child<QTableView>(screen, QString::fromLatin1(row.grid));
            check(screen->objectName() == QString::fromLatin1(row.window),
                  u"the keys begin in "_s + QString::fromLatin1(row.window) + u", not "_s + screen->objectName());
            if (!grid)
                return;
            QAbstractItemDelegate* editing = grid->itemDelegateForColumn(row.clickedAt.column);
            check(qobject_cast<ui::TypedGridDelegate*>(editing ? editing : grid->itemDelegate()) != nullptr,
                  QString::fromLatin1(row.grid) + u" has the shared cell editor"_s);
            answeredOnceTyped(screen, row.said);
            QList<OnDisplay> hands{
                {grid->viewport(), keyNames(row.refused), cellMiddle(grid, row.refusedAt.row, row.refusedAt.column)},
                {grid->viewport(), keyNames(row.sound), cellMiddle(grid, row.clickedAt.row, row.clickedAt.column)}};
            if (!row.first.isEmpty())
                hands.prepend({screen, keyNames(row.first)});
            if (auto* box = row.clickedBox.isEmpty() ? nullptr : child<QWidget>(screen, row.clickedBox))
                hands.last() = {box, keyNames(row.sound), box->rect().center()};
            if (row.thenAt)
                hands.append({grid->viewport(), keyNames(row.then), cellMiddle(grid, row.thenAt->row, row.thenAt->column)});
            typeInOneBatch(screen, hands, [&row, screen, &prompt] {
                closeOnceAnswered(screen, prompt, row.said, row.name, row.close);
            });
            keysTyped() = true;
        });
    };
}

const bool clickedWalks = [] {
    for (const ClickedRow& row : clickedRows)
        WalkRegistration{{clickedWalkOf(row), clickedWalkFor(row)}};
    return true;
}();

void PrintTo(const ClickedRow& row, std::ostream* os) { *os << row.name; }

class ClickedPastARefusal : public WalkedMeet, public ::testing::WithParamInterface<ClickedRow> {};

INSTANTIATE_TEST_SUITE_P(Grids, ClickedPastARefusal, ::testing::ValuesIn(clickedRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The cell clicked after a refused value, before its message showed, is where the keys typed after
// the click land, once the message is answered; the refused cell and the one after it are left
// as they were.
TEST_P(ClickedPastARefusal, TheKeysAfterTheClickLandInTheCellClicked)
{
    const ClickedRow& row = GetParam();
    EXPECT_EQ(heldAfter(row.meet, clickedWalkOf(row), row.stored, row.readBack), std::string(row.expected));
}

// ---------------------------------------------------------------- Tab on, and a click on a cell that takes none

// A row per grid of the shared cell editor, walked two ways, each once in one batch (the program
// held up while the display types) and once at a person's pace:
// - Tab: cell `first` clicked, `value` typed and Tab, then `next` and Enter. Tab keeps the first
//   value and goes on to the next cell (`tabbedTo`), so the second lands there, never over the
//   first: the grid shows `tabShown` in those two cells (nothing read where the list is empty),
//   names the second under it (`tabNote`) where that cell takes no typing, and the meet holds
//   `tabbed`.
// - click: cell `typedAt` clicked and `typed` typed, no key ending it, then cell `untyped`, which
//   takes no typing, clicked and `key` typed (with Enter, which stores nothing there). The click
//   keeps the value and takes the keyboard to the cell clicked: the key is named there (`note`),
//   or, where the cell names its row and its screen hands the typing on to a cell of the row
//   (a place its points, a row's number its age range), typed into that. The keyboard ends on
//   `endsAt`, and the meet holds `clicked`. A grid with no cell that takes no typing has no click
//   walk.
// Nothing is said on the way.
struct GridKeysRow {
    const char* name;
    const char* window; // the object names of the window and its grid
    const char* grid;
    const char* source; // the program's file (under src/) whose code gives the grid its cell editor
    std::function<void(db::Database&)> meet;
    std::function<void(shell::frmVelmora&, Begin begin)> open;
    std::function<void(QWidget* screen)> close;
    QString stored; // what the meet holds afterwards, one value a row
    GridCell first;
    QString value;
    QString next;
    GridCell tabbedTo;
    QStringList tabShown;
    QString tabNote;
    const char* tabbed;
    std::optional<GridCell> typedAt;
    QString typed;
    GridCell untyped;
    QString key;
    QString note;
    GridCell endsAt;
    const char* clicked;
    // When given, what the screen stores outside the meet, read back in place of `stored`'s rows.
    std::function<QString(const QString& meet, const QString& programFolder)> readBack = {};
    // Typed first, before the first click (the fields before the grid).
    QString before = {};
    // When given, the grid whose cell `untyped` is clicked (the pane beside).
    const char* untypedGrid = nullptr;
};

// A 5000 m cross-country race, its runners 101 to 105, of whom 101 to 103 are ranked 1 to 3 in
// chute 1.
void rankedRaceOfFive(db::Database& file)
{
    rankedRace(file);
    for (int number = 104; number <= 105; ++number)
        addMeetRow(file, u"Athlete"_s, {{"Last_name", u"Runner"_s + QString::number(number)}, {"First_name", "Pat"},
                                        {"Ath_Sex", "M"}, {"Comp_no", number}});
}

// A 5000 m cross-country race with nobody timed yet, and runner 201 to take a select time.
void raceWithRunner201(db::Database& file)
{
    raceToTime(file);
    addMeetRow(file, u"Athlete"_s, {{"Last_name", "Runner201"}, {"First_name", "Pat"}, {"Ath_Sex", "M"}, {"Comp_no", 201}});
}

// rankedRaceOfFive, chute 1 timed 18:05.2, 18:07.4 and 18:09.9.
void rankedAndTimedRace(db::Database& file)
{
    rankedRaceOfFive(file);
    file.execute(u"UPDATE Meet SET check_times = 0"_s);
    const qint64 race = file.selectFirst(u"SELECT Event_ptr FROM Event"_s)->toLong(u"Event_ptr"_s);
    const double times[] = {1085.2, 1087.4, 1089.9};
    for (int rank = 1; rank <= 3; ++rank)
        addMeetRow(file, u"CCtime"_s, {{"Event_ptr", race}, {"Ath_no", 0}, {"Chute_no", 1}, {"Chute_rank", rank},
                                      {"Fin_Time", times[rank - 1]}});
}

const QString heatTimesAndNotes = u"SELECT a.Last_name, n.Fin_Time, n.Fin_note FROM Entry n JOIN Athlete a "
                                  u"ON a.Ath_no = n.Ath_no ORDER BY n.Fin_lane"_s;

const GridKeysRow gridKeysRows[] = {
    // Lane 1's time, and Tab to its note; a click on its place.
    {"RunScreenHeat", "frmRun", "TDBGridHeat", "run/screens/frmRunHeatGrid.cpp", heatOfFour, onTheRunScreen,
     [](QWidget* run) { closeRun(run); }, heatTimesAndNotes, {0, common::HeatColumn::ResultShown}, u"10.11"_s, u"PB"_s,
     {0, common::HeatColumn::Note}, {u"10.11"_s, u"PB"_s}, {}, "LaneA:10.11:PB LaneB:: LaneC:: LaneD::",
     GridCell{0, common::HeatColumn::ResultShown}, u"10.11"_s, {0, common::HeatColumn::PlaceShown}, u"2\r"_s,
     u"\"2\" not taken: the Place column takes no typing."_s, {0, common::HeatColumn::PlaceShown},
     "LaneA:10.11: LaneB:: LaneC:: LaneD::"},
    // The record's mark, and Tab to its year; a click on its event's name, which names the mark
    // typed there as not taken.
    {"Records", "frmRecords", "TDBGridRecords", "records/screens/frmRecords.cpp", recordToChange,
     fromEvents(u"cmdRecords"_s, u"frmRecords"_s, u"TDBGridRecords"_s, records::RecordColumn::Mark), clickClose,
     u"SELECT Record_Time, Record_year, Record_Holder FROM RecordsbyEvent"_s, {0, records::RecordColumn::Mark},
     u"10.40"_s, u"2024"_s, {0, records::RecordColumn::Year}, {u"10.40"_s, u"2024"_s}, {}, "10.40:2024:Smith",
     GridCell{0, records::RecordColumn::Mark}, u"10.40"_s, {0, records::RecordColumn::Title}, u"10.50\r"_s,
     u"\"10.50\" not taken: the Event Name column takes no typing."_s, {0, records::RecordColumn::Title},
     "10.40:2020:Smith"},
    // The first line's start, and Tab to the second's; a click on the first line's event name,
    // which names the letter typed there as not taken (only the event's number hands its typing on,
    // to the line's start).
    {"SessionSchedule", "frmSessions", "TDBGridSessLines", "setup/screens/frmSessions.cpp", sessionOfThree,
     fromEvents(u"cmdSessions"_s, u"frmSessions"_s, u"TDBGridSessLines"_s, setup::SessionScheduleColumn::Start),
     clickClose, u"SELECT Sess_order, Start_time FROM Sessitem ORDER BY Sess_order"_s,
     {0, setup::SessionScheduleColumn::Start}, u"06:10"_s, u"08:10"_s, {1, setup::SessionScheduleColumn::Start},
     {u"06:10"_s, u"08:10"_s}, {}, "1:06:10 2:08:10 3:09:00", GridCell{0, setup::SessionScheduleColumn::Start},
     u"06:10"_s, {0, setup::SessionScheduleColumn::Title}, u"p\r"_s,
     u"\"p\" not taken: the Event Name column takes no typing."_s, {0, setup::SessionScheduleColumn::Title},
     "1:06:10 2:08:00 3:09:00"},
    // The 100 m's entry mark, and Tab to its heat and lane; a click on its converted mark.
    {"AthletesScreenEntries", "frmAthlete", "TDBGridEntries", "roster/screens/EntriesGrid.cpp", enteredInThreeEvents,
     onTheAthletesScreen, clickClose,
     u"SELECT v.Event_no, n.ActualSeed_time FROM Entry n JOIN Event v ON v.Event_ptr = n.Event_ptr ORDER BY v.Event_no"_s,
     {0, roster::EntriesCol::Mark}, u"12.40"_s, u"1/3"_s, {0, roster::EntriesCol::HeatLane}, {u"12.40"_s, u"1/3"_s}, {},
     "1:12.40 2: 3:", GridCell{0, roster::EntriesCol::Mark}, u"12.40"_s, {0, roster::EntriesCol::Conversion}, u"5\r"_s,
     u"\"5\" not taken: this cell takes no typing."_s, {0, roster::EntriesCol::Conversion}, "1:12.40 2: 3:"},
    // Alpha's entry time, and Tab to its heat and lane; a click on Alpha's team, in the pane beside,
    // which names the letter typed there as not taken.
    {"RelaysEntryTime", "frmRelays", "TDBGridRelEntries", "roster/screens/frmRelays.cpp", relaysOfThreeTeams,
     onTheRelaysScreen, clickClose,
     u"SELECT t.Team_name, r.ActualSeed_time FROM Relay r JOIN Team t ON t.Team_no = r.Team_no ORDER BY t.Team_name"_s,
     {0, roster::RelCol::Mark}, u"47.50"_s, u"1/3"_s, {0, roster::RelCol::HeatLane}, {u"47.50"_s, u"1/3"_s}, {},
     "Alpha:47.50 Bravo:45.20 Charlie:", GridCell{0, roster::RelCol::Mark}, u"47.50"_s, {0, roster::RelCol::Team},
     u"a\r"_s, u"\"a\" not taken: the School column takes no typing."_s, {0, roster::RelCol::Team},
     "Alpha:47.50 Bravo:45.20 Charlie:", {}, {}, "TDBGridRelEntries_0"},
    // The first range's Low Age, and Tab to its High Age; a click on the second range's number,
    // which hands the age typed there on to its Low Age.
    {"AgeCriteria", "frmRptScoreCriteria", "TDBGridMultiAge", "reports/screens/frmRptScoreCriteria.cpp",
     [](db::Database&) {}, inAgeCriteria, clickOk,
     u"SELECT Low_age, High_age FROM Agegroup WHERE High_age > 0 ORDER BY Low_age"_s, {0, 1}, u"11"_s, u"12"_s, {0, 2},
     {u"11"_s, u"12"_s}, {}, "11:12", GridCell{0, 1}, u"11"_s, {1, 0}, u"15\r"_s, {}, {1, 2}, "11:109 15:109"},
    // The first group's High Age, and Tab to the second's Low Age; a click on the second group's
    // number, which hands the age typed there on to its Low Age.
    {"MultipleAgeGroups", "frmEvtMultiAge", "TDBGridMultiAge", "setup/screens/frmEvtMultiAge.cpp", threeAgeGroups,
     inMultipleAgeGroups, clickOk, u"SELECT low_age, high_age FROM Multiage ORDER BY low_age"_s, {0, 2}, u"8"_s, u"9"_s,
     {1, 1}, {u"8"_s, u"9"_s}, {}, "0:8 9:19 20:109", GridCell{0, 2}, u"8"_s, {1, 0}, u"9\r"_s, {}, {1, 2},
     "0:8 9:19 20:109"},
    // The 100 m's standard, and Tab to the 200 m's; a click on the 100 m's name, which names the
    // standard typed there as not taken.
    {"TimeStandards", "frmTimeStd", "TDBGridStds", "setup/screens/frmTimeStd.cpp", standardsOfThree,
     fromEvents(u"cmdTimeStds"_s, u"frmTimeStd"_s, u"TDBGridStds"_s, setup::StandardColumn::FirstTag), clickClose,
     u"SELECT e.Event_no, t.tag_time FROM TimeStd t JOIN Event e ON e.Event_ptr = t.event_ptr ORDER BY e.Event_no"_s,
     {0, setup::StandardColumn::FirstTag}, u"11.50"_s, u"22.40"_s, {1, setup::StandardColumn::FirstTag},
     {u"11.50"_s, u"22.40"_s}, {}, "1:11.50 2:22.40", GridCell{0, setup::StandardColumn::FirstTag}, u"11.50"_s,
     {0, setup::StandardColumn::Title}, u"11.60\r"_s, u"\"11.60\" not taken: the Event Name column takes no typing."_s,
     {0, setup::StandardColumn::Title}, "1:11.50 2:22.50"},
    // Place 1's points, and Tab to place 2's; a click on place 1's number, which hands the points
    // typed there on to it.
    {"ScoringSetUp", "frmScoreSetup", "TDBGridScoring", "common/screens/OrderGrid.cpp", [](db::Database&) {},
     inScoringSetUp, clickOk,
     u"SELECT score_place, ind_score FROM Scoring WHERE score_divno = 0 AND score_sex = 'M' AND score_place <= 3 "
     u"ORDER BY score_place"_s,
     {0, 1}, u"12"_s, u"9"_s, {1, 1}, {u"12"_s, u"9"_s}, {}, "1:12 2:9 3:6", GridCell{0, 1}, u"12"_s, {0, 0}, u"5\r"_s,
     {}, {1, 1}, "1:5 2:8 3:6"},
    // Row 1's row number moves Ames to row 2, and Tab goes on from his row number to his heat,
    // which takes no typing: the next number is named there as not taken, and he stays; a click on
    // row 3's time once row 3's number is typed (Cole to row 1): the number typed there is named as
    // not taken, and Ames, who stands in row 3 then, stays.
    {"SeedPreview", "frmSeedPreview", "TDBGridSeeding", "seeding/screens/frmSeedPreview.cpp", seededHeatOfFour,
     throughWindow(u"mnuSeeding"_s, u"frmSeedMenu"_s, firstRoundTicked, u"cmdPreview"_s, u"cmdClose"_s,
                   u"frmSeedPreview"_s, u"TDBGridSeeding"_s, 0, 0),
     [](QWidget* preview) { click(preview, u"cmdAccept"_s); },
     u"SELECT a.Last_name, n.Fin_heat, n.Fin_lane FROM Entry n JOIN Athlete a ON a.Ath_no = n.Ath_no "
     u"ORDER BY a.Last_name"_s,
     {0, 0}, u"2"_s, u"3"_s, {1, 1}, {u"1"_s, u"1"_s}, u"\"3\" not taken: the Heat column takes no typing."_s,
     "Ames:1:2 Best:1:1 Cole:1:3 Dent:1:4", GridCell{2, 0}, u"1"_s, {2, 6}, u"4\r"_s,
     u"\"4\" not taken: the Time column takes no typing."_s, {2, 6}, "Ames:1:3 Best:1:2 Cole:1:1 Dent:1:4"},
    // PutterA's first attempt, and Tab to his second; a click on his number, the key named by the
    // series' own note (Enter there goes on to his first open attempt).
    {"FieldSeriesShotPut", "frmRunFieldHorizSeries", "TDBGridSeries", "run/screens/frmRunFieldHorizSeries.cpp",
     shotPutOfTwo, inFieldSeries(u"frmRunFieldHorizSeries"_s), clickClose,
     u"SELECT a.Last_name, s.Attempt_no, s.Res_dist FROM SeriesHoriz s JOIN Athlete a ON a.Ath_no = s.Ath_no "
     u"ORDER BY s.Ath_no, s.Attempt_no"_s,
     {0, 4}, u"12.10"_s, u"12.20"_s, {0, 5}, {u"12.10m"_s, u"12.20m"_s}, {}, "PutterA:1:12.10 PutterA:2:12.20",
     GridCell{0, 4}, u"12.10"_s, {0, 1}, u"5"_s, u"\"5\" not taken: marks are typed in the attempt columns."_s,
     {0, 1}, "PutterA:1:12.10"},
    // Abel's codes at the first height, and Tab to the next; a click on his number, which hands the
    // code typed there on to his first height.
    {"HighJumpCodes", "frmRunFieldVertSeries", "TDBGridSeries", "run/screens/frmRunFieldVertSeries.cpp", highJumpOfTwo,
     inFieldSeries(u"frmRunFieldVertSeries"_s, 4), clickClose,
     u"SELECT a.Last_name, v.Res_dist, v.Res_xx FROM SeriesVertical v JOIN Athlete a ON a.Ath_no = v.Ath_no "
     u"ORDER BY v.Ath_no, v.Res_dist"_s,
     {0, 4}, u"o"_s, u"xo"_s, {0, 5}, {u"O"_s, u"XO"_s}, {}, "Abel:180:O Abel:185:XO", GridCell{0, 4}, u"o"_s, {0, 1},
     u"xo\r"_s, {}, {0, 5}, "Abel:180:XO"},
    // Lane 1's JD place, and Tab to its JD heat place, the next cell that takes typing; a click on
    // lane 2's name, which takes none: the number typed there is lane 2's JD place.
    {"JudgesDecisions", "frmRunJD", "TDBGridJD", "run/screens/frmRunJD.cpp", heatOfFourRun, inJudgesDecisions, clickOk,
     u"SELECT a.Last_name, n.Fin_jdplace FROM Entry n JOIN Athlete a ON a.Ath_no = n.Ath_no ORDER BY n.Fin_lane"_s,
     {0, run::JDColumn::JudgesPlace}, u"2"_s, u"3"_s, {0, run::JDColumn::JudgesHeatPlace}, {u"2"_s, u"3"_s}, {},
     "LaneA:2 LaneB: LaneC: LaneD:", GridCell{0, run::JDColumn::JudgesPlace}, u"2"_s, {1, run::JDColumn::Name},
     u"5\r"_s, {}, {2, run::JDColumn::JudgesPlace}, "LaneA:2 LaneB:5 LaneC: LaneD:"},
    // Rank 4's runner, and Tab to rank 5's; a click on rank 5's name, which hands the number typed
    // there on to its Comp#.
    {"EnterRanks", "frmCCRanks", "TDBGridRanks", "crosscountry/screens/frmCCRanks.cpp", rankedRaceOfFive,
     inChuteList(u"mnuRanks"_s, u"frmCCRanks"_s, 1, 3), saveAndClose,
     u"SELECT r.Chute_rank, a.Last_name FROM CCrank r JOIN Athlete a ON a.Ath_no = r.Ath_no ORDER BY r.Chute_rank"_s,
     {3, 1}, u"104"_s, u"105"_s, {4, 1}, {u"104"_s, u"105"_s}, {},
     "1:Runner101 2:Runner102 3:Runner103 4:Runner104 5:Runner105", GridCell{3, 1}, u"104"_s, {4, 2}, u"105\r"_s, {},
     {5, 1}, "1:Runner101 2:Runner102 3:Runner103 4:Runner104 5:Runner105"},
    // A fresh chute: the first time, and Tab to the second row's; a click on the second row's
    // rank, which hands the time typed there on to its Time.
    {"EnterTimes", "frmCCTime", "TDBGridRanks", "crosscountry/screens/frmCCTime.cpp", raceToTime,
     inChuteList(u"mnuTimes"_s, u"frmCCTime"_s, 3), saveAndClose,
     u"SELECT Chute_rank, Fin_Time FROM CCtime WHERE Fin_Time > 0 ORDER BY Chute_rank"_s, {0, 3}, u"15:00.50"_s,
     u"15:04.50"_s, {1, 3}, {u"15:00.50"_s, u"15:04.50"_s}, {}, "1:900.50 2:904.50", GridCell{0, 3}, u"15:00.50"_s,
     {1, 0}, u"15:09.10\r"_s, {}, {2, 3}, "1:900.50 2:909.10"},
    // Select Times: runner 201's number, and Tab to his time, both his. (A click on a cell that
    // takes none is walked in Enter Times.)
    {"SelectTimes", "frmCCTime", "TDBGridRanks", "crosscountry/screens/frmCCTime.cpp", raceWithRunner201,
     inChuteList(u"mnuSelectTimes"_s, u"frmCCTime"_s, 2), saveAndClose,
     u"SELECT a.Comp_no, t.Chute_no, t.Fin_Time FROM CCtime t JOIN Athlete a ON a.Ath_no = t.Ath_no"_s, {0, 2},
     u"201"_s, u"15:05.72"_s, {0, 3}, {u"201"_s, u"15:05.72"_s}, {}, "201:11:905.72", std::nullopt},
    // Match: the winner's number typed over, and Tab to his time, both the winner's.
    {"MatchRanksAndTimes", "frmCCTime", "TDBGridRanks", "crosscountry/screens/frmCCTime.cpp", rankedAndTimedRace,
     inChuteList(u"mnuMatch"_s, u"frmCCTime"_s, 2), saveAndClose,
     u"SELECT r.Chute_rank, a.Last_name, r.Fin_Time FROM CCrank r JOIN Athlete a ON a.Ath_no = r.Ath_no "
     u"ORDER BY r.Chute_rank"_s,
     {0, 2}, u"104"_s, u"18:01.00"_s, {0, 3}, {u"104"_s, u"18:01.00"_s}, {},
     "1:Runner104:1081 2:Runner102:1087.40 3:Runner103:1089.90", std::nullopt},
    // A new athlete's entries, once her names and gender are typed: the first line's event, and Tab
    // to its mark, Enter storing her with that entry as OK does. Every cell it shows takes typing:
    // no click walk.
    {"NewAthletesEntries", "frmAthAddEdit", "TDBGridSelEntries", "roster/screens/AthEntriesGrids.cpp", womensRaces,
     inAddAthletes, [](QWidget* editor) { click(editor, u"cmdCancel"_s); },
     u"SELECT a.Last_name, v.Event_no, n.ActualSeed_time FROM Entry n JOIN Athlete a ON a.Ath_no = n.Ath_no "
     u"JOIN Event v ON v.Event_ptr = n.Event_ptr ORDER BY v.Event_no"_s,
     {0, roster::SelCol::EvtNo}, u"2"_s, u"25.1"_s, {0, roster::SelCol::Mark}, {}, {}, "Ames:2:25.10", std::nullopt,
     {}, {}, {}, {}, {}, "", {}, u"Ames\tPat\tq\tf"_s},
    // The relays screen's legs: the first leg's number, and Tab to the second's; a click on the
    // first leg's position, which names the number typed there as not taken (only the legs'
    // numbers take typing).
    {"RelayLegs", "frmRelays", "TDBGridPreFinNames", "roster/screens/RelayLegPanel.cpp", relaysWithLegsToName,
     [](shell::frmVelmora& window, Begin begin) {
         overTheFirstRow(window, begin, u"mnuRelays"_s, u"frmRelays"_s, u"the relays screen has the keyboard"_s,
                         u"TDBGridPreFinNames"_s, roster::LegCol::FinComp);
     },
     clickClose,
     u"SELECT r.Pos_no, a.Comp_no FROM RelayNames r JOIN Athlete a ON a.Ath_no = r.Ath_no ORDER BY r.Pos_no"_s,
     {0, roster::LegCol::FinComp}, u"13"_s, u"14"_s, {1, roster::LegCol::FinComp}, {u"13"_s, u"14"_s}, {}, "1:13 2:14",
     GridCell{0, roster::LegCol::FinComp}, u"13"_s, {0, roster::LegCol::Pos}, u"14\r"_s,
     u"\"14\" not taken: the Pos column takes no typing."_s, {0, roster::LegCol::Pos}, "1:13"},
    // The declaration pad: Ames declared, and Tab to Best, scratched; a click on Ames's name, which
    // names the code typed there as not taken (only a row's number hands it on to the declaration).
    {"DeclarationPad", "frmScratchPad", "TDBGridScrPad", "seeding/screens/frmScratchPad.cpp", roundToDeclare,
     throughWindow(u"mnuSeeding"_s, u"frmSeedMenu"_s, firstRoundTicked, u"cmdDecPad"_s, u"cmdClose"_s,
                   u"frmScratchPad"_s, u"TDBGridScrPad"_s, 0, 1),
     [](QWidget* pad) { click(pad, u"cmdAccept"_s); }, declaredAndScratched, {0, 1}, u"d"_s, u"s"_s, {1, 1},
     {u"D"_s, u"S"_s}, {}, "Ames:D:false Best:S:true Cole::false", GridCell{0, 1}, u"d"_s, {0, 3}, u"s\r"_s,
     u"\"s\" not taken: the Name column takes no typing."_s, {0, 3}, "Ames:D:false Best::false Cole::false"},
    // Declarations By Team: Best scratched, and Tab to Cole, declared; a click on Ames's name once
    // he is scratched, which names the code typed there as not taken.
    {"DeclarationsByTeam", "frmSeedDeclareByTeam", "TDBGridEntries", "seeding/screens/frmSeedDeclareByTeam.cpp",
     roundToDeclare, inTheTeamDeclarations,
     [](QWidget* declarations) {
         click(declarations, u"cmdOk"_s);
         click(declarations, u"cmdCancel"_s);
     },
     declaredAndScratched, {1, 2}, u"s"_s, u"d"_s, {2, 2}, {u"S"_s, u"D"_s}, {}, "Ames::false Best:S:true Cole:D:false",
     GridCell{0, 2}, u"s"_s, {0, 0}, u"d\r"_s, u"\"d\" not taken: the Name / Relay column takes no typing."_s, {0, 0},
     "Ames:S:true Best::false Cole::false"},
    // The web browser's favourites: a new one's name, and Tab to its address. Both its columns
    // take typing: no click walk.
    {"WebFavourites", "frmWebBrowser", "TDBGFav", "web/screens/frmWebBrowser.cpp", [](db::Database&) {},
     inTheWebFavourites, [](QWidget* browser) { trigger(browser, u"tbToolBar_Close"_s); }, {}, {0, 0}, u"Club"_s,
     u"https://club.example.org/"_s, {0, 1}, {u"Club"_s, u"https://club.example.org/"_s}, {},
     "Club:https://club.example.org/", std::nullopt, {}, {}, {}, {}, {}, "", favouritesKept},
    // Language Preferences, Phrases: the first phrase, and Tab to the second; a click on the first
    // phrase's name.
    {"TranslationPhrases", "frmLanguage", "grdLanguage", "setup/screens/frmLanguage.cpp", [](db::Database&) {},
     [](shell::frmVelmora& window, Begin begin) {
         overTheFirstRow(window, begin, u"mnuLanguagePhrases"_s, u"frmLanguage"_s,
                         u"the translation screen has the keyboard"_s, u"grdLanguage"_s, 2);
     },
     clickOk, {}, {0, 2}, u"Alpha"_s, u"Beta"_s, {1, 2}, {u"Alpha"_s, u"Beta"_s}, {},
     "l_AddressList:Alpha l_AgeGradedMark:Beta", GridCell{0, 2}, u"Alpha"_s, {0, 1}, u"5\r"_s,
     u"\"5\" not taken: the English column takes no typing."_s, {0, 1}, "l_AddressList:Alpha",
     mainPhrasesReading({u"Alpha"_s, u"Beta"_s})},
};

enum class GridWalk { TabOn, ClickOff };

struct GridKeysRun {
    const GridKeysRow* row;
    GridWalk walk;
    Pace pace;
};

QString gridKeysWalkOf(const GridKeysRun& run)
{
    return u"gridkeys-"_s + QString::fromLatin1(run.row->name) + (run.walk == GridWalk::TabOn ? u"-tab"_s : u"-click"_s)
           + (run.pace == Pace::Batch ? u"-batch"_s : u"-pace"_s);
}

// The text `grid` shows in `cell`.
QString shownIn(QTableView* grid, const GridCell& cell)
{
    return grid->model()->index(cell.row, cell.column).data().toString().trimmed();
}

// The note of `screen` naming what was typed on a cell that takes none, as shown: the shared one
// under its grids, or a screen's own (the field series').
QString noteShown(QWidget* screen)
{
    for (const QString& name : {u"lblNotTaken"_s, u"lblRefused"_s})
        for (auto* note : screen->findChildren<QLabel*>(name))
            if (note->isVisible() && !note->text().isEmpty())
                return note->text();
    return {};
}

Walk gridKeysWalkFor(const GridKeysRun& run)
{
    return [run](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
        check(becomesActive(&window), u"the main window is active once the Log-In window has closed"_s);
        const GridKeysRow& row = *run.row;
        row.open(window, [run, &row, &prompt](QWidget* screen, OnDisplay) {
            workingIn() = screen;
            check(screen->objectName() == QString::fromLatin1(row.window),
                  u"the keys begin in "_s + QString::fromLatin1(row.window) + u", not "_s + screen->objectName());
            auto* grid = child<QTableView>(screen, QString::fromLatin1(row.grid));
            auto* clickedGrid = row.untypedGrid ? child<QTableView>(screen, QString::fromLatin1(row.untypedGrid)) : grid;
            if (!grid || !clickedGrid)
                return;
            const bool tab = run.walk == GridWalk::TabOn;
            QList<OnDisplay> hands;
            if (!row.before.isEmpty())
                hands << OnDisplay{screen, keyNames(row.before)};
            if (tab) {
                hands << OnDisplay{grid->viewport(), keyNames(row.value + u'\t' + row.next + u'\r'),
                                   cellMiddle(grid, row.first.row, row.first.column)};
            } else {
                hands << OnDisplay{grid->viewport(), keyNames(row.typed),
                                   cellMiddle(grid, row.typedAt->row, row.typedAt->column)}
                      << OnDisplay{clickedGrid->viewport(), keyNames(row.key),
                                   cellMiddle(clickedGrid, row.untyped.row, row.untyped.column)};
            }
            const auto typed = [tab, &row, screen, grid, clickedGrid, &prompt] {
                const QString name = QString::fromLatin1(row.name);
                if (tab) {
                    // The first value where it was typed, the second in the cell Tab went on to.
                    if (!row.tabShown.isEmpty()) {
                        const QStringList shown{shownIn(grid, row.first), shownIn(grid, row.tabbedTo)};
                        check(shown == row.tabShown, name + u": the two cells show "_s + shown.join(u'|'));
                    }
                    check(noteShown(screen) == row.tabNote, name + u": the note under the grid: "_s + noteShown(screen));
                } else {
                    // The keyboard on the cell the click took it to (or where Enter went on from
                    // the value it handed on to), with nothing open in it but its own cell.
                    const QModelIndex at = clickedGrid->currentIndex();
                    QWidget* focus = QApplication::focusWidget();
                    check(at.row() == row.endsAt.row && at.column() == row.endsAt.column
                              && (focus == clickedGrid || (focus && clickedGrid->isAncestorOf(focus)
                                                           && clickedGrid->indexWidget(at) == focus)),
                          name + u": the keyboard is on row "_s + QString::number(at.row() + 1) + u", column "_s
                              + QString::number(at.column()) + u" of "_s + (focus ? focus->objectName() : u"nothing"_s));
                    check(noteShown(screen) == row.note, name + u": the note under the grid: "_s + noteShown(screen));
                }
                check(prompt.texts().isEmpty(), name + u" said: "_s + prompt.texts().join(u'|'));
                workingIn() = nullptr;
                row.close(screen);
            };
            if (run.pace == Pace::Batch)
                typeInOneBatch(screen, hands, typed);
            else
                typeStepsOnDisplay(screen, hands, typed, PersonsPace);
        });
    };
}

std::vector<GridKeysRun> gridKeysRuns()
{
    std::vector<GridKeysRun> runs;
    for (const GridKeysRow& row : gridKeysRows)
        for (const GridWalk walk : {GridWalk::TabOn, GridWalk::ClickOff})
            if (walk == GridWalk::TabOn || row.typedAt)
                for (const Pace pace : {Pace::Batch, Pace::Person})
                    runs.push_back({&row, walk, pace});
    return runs;
}

const bool gridKeysWalks = [] {
    for (const GridKeysRun& run : gridKeysRuns())
        WalkRegistration{{gridKeysWalkOf(run), gridKeysWalkFor(run)}};
    return true;
}();

void PrintTo(const GridKeysRun& run, std::ostream* os) { *os << gridKeysWalkOf(run).toStdString(); }

class GridKeys : public WalkedMeet, public ::testing::WithParamInterface<GridKeysRun> {};

INSTANTIATE_TEST_SUITE_P(Grids, GridKeys, ::testing::ValuesIn(gridKeysRuns()), [](const auto& info) {
    return std::string(info.param.row->name) + (info.param.walk == GridWalk::TabOn ? "TabOn" : "ClickOff")
           + testNameOf(info.param.pace);
});

// Tab keeps a value and goes on, so the value typed next lands in the next cell, never over it; a
// click on a cell that takes no typing keeps the value typed before it and has the keyboard, the
// key typed there named (or handed on by a row's number to its first value).
TEST_P(GridKeys, TheNextKeysLandInTheCellTabOrTheClickTookTheKeyboardTo)
{
    const GridKeysRow& row = *GetParam().row;
    const char* expected = GetParam().walk == GridWalk::TabOn ? row.tabbed : row.clicked;
    EXPECT_EQ(heldAfter(row.meet, gridKeysWalkOf(GetParam()), row.stored, row.readBack), std::string(expected));
}

// ---------------------------------------------------------------- after the message of a write

// What brings up the message of a write of a cell: the disk refusing it (the meet's next write
// refused as a full disk refuses it), another computer's value stored there meanwhile (the meet
// shared with it), or the meet's folder out of reach for a moment (renamed, as a share that
// drops).
enum class WriteMessage { DiskRefused, StoredElsewhere, FolderAway };
constexpr WriteMessage WriteMessages[] = {WriteMessage::DiskRefused, WriteMessage::StoredElsewhere,
                                          WriteMessage::FolderAway};

// What the cell's write meets of one kind: the message's start, the text the cell opens again
// with, selected (null: the keyboard stays on the cell, not opened), and what the meet holds
// once the next value is typed there; or, for a grid that meets no such message, why (`why`).
struct AfterWrite {
    const char* said = nullptr;
    const char* reopened = nullptr;
    const char* expected = nullptr;
    const char* why = nullptr;
};

// A row per grid of the shared cell editor (by the file the click table names it by): a value
// typed into its cell A whose write brings up a message, then, once the message is answered as
// an official answers it, having looked, the next value typed at a person's pace. The keyboard is
// on A, opened again with its text selected or staying there, and the next value is stored in A.
struct AfterMessageRow {
    const char* name;
    const char* source;
    const char* window;
    const char* grid;
    std::function<void(db::Database&)> meet;
    std::function<void(shell::frmVelmora&, Begin begin)> open;
    std::function<void(QWidget* screen)> close;
    GridCell at;
    QString typed; // with the key that ends it
    QString next;
    QString stored;
    AfterWrite disk;
    AfterWrite elsewhere;
    // Another computer's value stored in A, for StoredElsewhere.
    std::function<bool(const database::MeetSession&)> other = {};
    // When given, what the screen stores outside the meet, read back in place of `stored`'s rows.
    std::function<QString(const QString& meet, const QString& programFolder)> readBack = {};
    // When given, the cell the message is about, when the keys typed into A go on to it first.
    std::optional<GridCell> about = std::nullopt;
    // The meet open Multi User, as on several computers; else alone, where the screen is the
    // administrator's alone.
    bool shared = true;
    // How the disk refuses the write: full, or failing (a file of the program folder's).
    db::testing::FileFault fault = db::testing::FileFault::DiskFull;
    // The meet's folder out of reach as the value is stored.
    AfterWrite folder = {.why = "a write to a folder out of reach fails as one the disk refuses, said the same way"};
};

const AfterWrite& writeOf(const AfterMessageRow& row, WriteMessage kind)
{
    return kind == WriteMessage::DiskRefused ? row.disk : kind == WriteMessage::StoredElsewhere ? row.elsewhere : row.folder;
}

const char* kindName(WriteMessage kind)
{
    const char* const names[] = {"PastARefusedWrite", "PastAnotherComputersValue", "PastTheMeetsFolderOutOfReach"};
    return names[int(kind)];
}

// A message box whose text begins with `start`.
std::function<bool(QWidget*)> showingStart(const QString& start)
{
    const QString shown = QString(start).replace(u'\r', u'\n');
    return [shown](QWidget* w) {
        const auto* box = qobject_cast<QMessageBox*>(w);
        return box && box->text().startsWith(shown);
    };
}

// Where the keyboard is in `grid`: a cell open with its text selected, a cell current, or elsewhere.
QString keyboardIn(QTableView* grid)
{
    QWidget* focus = QApplication::focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(focus); line && grid->viewport()->isAncestorOf(line)) {
        const QModelIndex cell = grid->indexAt(line->mapTo(grid->viewport(), line->rect().center()));
        return u"cell %1,%2 open, \"%3\" selected"_s.arg(cell.row()).arg(cell.column()).arg(line->selectedText().trimmed());
    }
    if (focus == grid)
        return u"cell %1,%2"_s.arg(grid->currentIndex().row()).arg(grid->currentIndex().column());
    return u"not in the grid but in "_s + (focus ? QString::fromLatin1(focus->metaObject()->className()) + u' '
                                                       + focus->objectName()
                                                 : u"nothing"_s);
}

// Where the meet's folder is while it is out of reach.
QString meetsFolderAway()
{
    return QFileInfo(meetFile()).absolutePath() + u"-away"_s;
}

const AfterMessageRow afterMessageRows[] = {
    // Lane 1's time: the disk refuses it, or another computer stored 10.99 there.
    {"RunScreenHeat", "run/screens/frmRunHeatGrid.cpp", "frmRun", "TDBGridHeat", heatOfFour, onTheRunScreen,
     [](QWidget* run) { closeRun(run); }, {0, common::HeatColumn::ResultShown}, u"10.60\r"_s, u"10.70\r"_s,
     u"SELECT a.Last_name, n.Fin_Time FROM Entry n JOIN Athlete a ON a.Ath_no = n.Ath_no ORDER BY n.Fin_lane"_s,
     {"Error storing the result: ", "10.60", "LaneA:10.70 LaneB: LaneC: LaneD:"},
     {"Lane 1 (LaneA, Pat): another computer stored 10.99 here meanwhile.", "10.99", "LaneA:10.70 LaneB: LaneC: LaneD:"},
     [](const database::MeetSession& session) { return typedOnAnotherComputer(session, 1, u"10.99"_s); }, {}, {},
     true, db::testing::FileFault::DiskFull,
     {"Error storing the result: The meet's folder ", "10.60", "LaneA:10.70 LaneB: LaneC: LaneD:"}},
    // The record's mark.
    {"Records", "records/screens/frmRecords.cpp", "frmRecords", "TDBGridRecords", recordToChange,
     fromEvents(u"cmdRecords"_s, u"frmRecords"_s, u"TDBGridRecords"_s, records::RecordColumn::Mark), clickClose,
     {0, records::RecordColumn::Mark}, u"10.40\t"_s, u"10.30\t"_s,
     u"SELECT Record_Time, Record_Holder FROM RecordsbyEvent"_s, {"Problem storing the record: ", "10.40", "10.30:Smith"},
     {nullptr, nullptr, nullptr, "a record is stored as typed: no other computer's value stands in its cell"}},
    // The first line's start.
    {"SessionSchedule", "setup/screens/frmSessions.cpp", "frmSessions", "TDBGridSessLines", sessionOfThree,
     fromEvents(u"cmdSessions"_s, u"frmSessions"_s, u"TDBGridSessLines"_s, setup::SessionScheduleColumn::Start),
     clickClose, {0, setup::SessionScheduleColumn::Start}, u"07:30\r"_s, u"07:45\r"_s,
     u"SELECT Sess_order, Start_time FROM Sessitem ORDER BY Sess_order"_s,
     {"Problem storing the schedule line: ", "07:30", "1:07:45 2:08:00 3:09:00"},
     {nullptr, nullptr, nullptr, "a schedule line is stored as typed: no other computer's value stands in its cell"}},
    // The 100 m's standard.
    {"TimeStandards", "setup/screens/frmTimeStd.cpp", "frmTimeStd", "TDBGridStds", standardsOfThree,
     fromEvents(u"cmdTimeStds"_s, u"frmTimeStd"_s, u"TDBGridStds"_s, setup::StandardColumn::FirstTag), clickClose,
     {0, setup::StandardColumn::FirstTag}, u"11.10\r"_s, u"11.20\r"_s,
     u"SELECT e.Event_no, t.tag_time FROM TimeStd t JOIN Event e ON e.Event_ptr = t.event_ptr ORDER BY e.Event_no"_s,
     {"Problem storing the standard: ", "11.10", "1:11.20 2:22.50"},
     {nullptr, nullptr, nullptr, "a standard is stored as typed: no other computer's value stands in its cell"}},
    // The 100 m's entry mark.
    {"AthletesScreenEntries", "roster/screens/EntriesGrid.cpp", "frmAthlete", "TDBGridEntries", enteredInThreeEvents,
     onTheAthletesScreen, clickClose, {0, roster::EntriesCol::Mark}, u"12.40\r"_s, u"12.30\r"_s,
     u"SELECT v.Event_no, n.ActualSeed_time FROM Entry n JOIN Event v ON v.Event_ptr = n.Event_ptr ORDER BY v.Event_no"_s,
     {"Error: ", "12.40", "1:12.30 2: 3:"},
     {nullptr, nullptr, nullptr, "an entry mark is stored as typed: no other computer's value stands in its cell"}},
    // Alpha's entry time.
    {"RelaysEntryTime", "roster/screens/frmRelays.cpp", "frmRelays", "TDBGridRelEntries", relaysOfThreeTeams,
     onTheRelaysScreen, clickClose, {0, roster::RelCol::Mark}, u"46.10\r"_s, u"46.20\r"_s,
     u"SELECT t.Team_name, r.ActualSeed_time FROM Relay r JOIN Team t ON t.Team_no = r.Team_no ORDER BY t.Team_name"_s,
     {"Error: ", "46.10", "Alpha:46.20 Bravo:45.20 Charlie:"},
     {nullptr, nullptr, nullptr, "an entry time is stored as typed: no other computer's value stands in its cell"}},
    // PutterA's first attempt.
    {"FieldSeriesShotPut", "run/screens/frmRunFieldHorizSeries.cpp", "frmRunFieldHorizSeries", "TDBGridSeries",
     shotPutOfTwo, inFieldSeries(u"frmRunFieldHorizSeries"_s, 4), clickClose, {0, 4}, u"13.10\t"_s, u"13.20\t"_s,
     u"SELECT a.Last_name, s.Attempt_no, s.Res_dist FROM SeriesHoriz s JOIN Athlete a ON a.Ath_no = s.Ath_no "
     u"ORDER BY s.Ath_no, s.Attempt_no"_s,
     {"Error in Field Series: ", "13.10", "PutterA:1:13.20"},
     {"Attempt 1 of PutterA, Pat: another computer stored 14.01m here meanwhile.", "14.01m", "PutterA:1:13.20"},
     [](const database::MeetSession& session) { return attemptOnAnotherComputer(session, 1, 1, u"14.01"_s); }},
    // Abel's codes at the first height.
    {"HighJumpCodes", "run/screens/frmRunFieldVertSeries.cpp", "frmRunFieldVertSeries", "TDBGridSeries",
     highJumpOfTwo, inFieldSeries(u"frmRunFieldVertSeries"_s, 4), clickClose, {0, 4}, u"xo\t"_s, u"o\t"_s,
     u"SELECT a.Last_name, v.Res_dist, v.Res_xx FROM SeriesVertical v JOIN Athlete a ON a.Ath_no = v.Ath_no "
     u"ORDER BY v.Ath_no, v.Res_dist"_s,
     {"Error", "XO", "Abel:180:O"},
     {"Abel, Pat at 1.80: another computer stored XXO here meanwhile.", nullptr, "Abel:180:O"},
     [](const database::MeetSession& session) { return codeOnAnotherComputer(session, 1, 180, u"XXO"_s); }},
    // High Jump Heights: the fourth bar height.
    {"HighJumpHeights", "run/screens/frmRunFieldVertSeries.cpp", "frmRunFieldVertSeries", "TDBGridHts",
     highJumpOfTwo, inFieldSeries(u"frmRunFieldVertSeries"_s), clickClose, {0, 3}, u"1.95\t"_s, u"1.96\t"_s,
     u"SELECT h1_dist, h2_dist, h3_dist, h4_dist FROM SeriesVertColumns"_s,
     {"Error", "1.95", "180:185:190:196"},
     {"Bar height 4: another computer stored 2.00 here meanwhile.", nullptr, "180:185:190:196"},
     [](const database::MeetSession& session) { return barHeightOnAnotherComputer(session, 3, 200); }},
    // The relays screen's legs: Alpha's first leg.
    {"RelayLegs", "roster/screens/RelayLegPanel.cpp", "frmRelays", "TDBGridPreFinNames", relaysWithLegsToName,
     [](shell::frmVelmora& window, Begin begin) {
         overTheFirstRow(window, begin, u"mnuRelays"_s, u"frmRelays"_s, u"the relays screen has the keyboard"_s,
                         u"TDBGridPreFinNames"_s, roster::LegCol::FinComp);
     },
     clickClose, {0, roster::LegCol::FinComp}, u"13\r"_s, u"14\r"_s,
     u"SELECT r.Pos_no, a.Comp_no FROM RelayNames r JOIN Athlete a ON a.Ath_no = r.Ath_no ORDER BY r.Pos_no"_s,
     {"Error", "13", "1:14"},
     {"Leg 1: another computer stored 15 ", "15", "1:14"},
     [](const database::MeetSession& session) { return legOnAnotherComputer(session, 1, 15); }},
    // The web browser's favourites: a new one's name, then its address.
    {"WebFavourites", "web/screens/frmWebBrowser.cpp", "frmWebBrowser", "TDBGFav", [](db::Database&) {},
     inTheWebFavourites, [](QWidget* browser) { trigger(browser, u"tbToolBar_Close"_s); }, {0, 0},
     u"Club\thttps://club.example.org/\r"_s, u"https://club.example.com/\r"_s, {},
     {"TDBGFav: ", "https://club.example.org/", "Club:https://club.example.com/"},
     {nullptr, nullptr, nullptr, "the favourites are this computer's own: no other computer writes them"}, {},
     favouritesKept, GridCell{0, 1}, false, db::testing::FileFault::WriteError},
    // The grids whose cells write nothing of their own: what they hold is stored by the window's
    // button, whose refusals the window says (the table of refused writes walks them).
    {"AgeCriteria", "reports/screens/frmRptScoreCriteria.cpp", "frmRptScoreCriteria", "TDBGridMultiAge", {}, {}, {},
     {}, {}, {}, {}, {.why = "the ranges are stored by OK"}, {.why = "the ranges are stored by OK"}},
    {"MultipleAgeGroups", "setup/screens/frmEvtMultiAge.cpp", "frmEvtMultiAge", "TDBGridMultiAge", {}, {}, {}, {}, {},
     {}, {}, {.why = "the groups are stored by OK"}, {.why = "the groups are stored by OK"}},
    {"OrderGrids", "common/screens/OrderGrid.cpp", "frmScoreSetup", "TDBGridScoring", {}, {}, {}, {}, {}, {}, {},
     {.why = "the points and positions are stored by OK"}, {.why = "the points and positions are stored by OK"}},
    {"SeedPreview", "seeding/screens/frmSeedPreview.cpp", "frmSeedPreview", "TDBGridSeeding", {}, {}, {}, {}, {}, {},
     {}, {.why = "the heats are stored by Accept"}, {.why = "the round is the preview's alone while it shows"}},
    {"JudgesDecisions", "run/screens/frmRunJD.cpp", "frmRunJD", "TDBGridJD", {}, {}, {}, {}, {}, {}, {},
     {.why = "the decisions are stored by OK"}, {.why = "the decisions are stored by OK"}},
    {"EnterRanks", "crosscountry/screens/frmCCRanks.cpp", "frmCCRanks", "TDBGridRanks", {}, {}, {}, {}, {}, {}, {},
     {.why = "the ranks are stored by Save"}, {.why = "another computer's ranks are judged by Save"}},
    {"EnterTimes", "crosscountry/screens/frmCCTime.cpp", "frmCCTime", "TDBGridRanks", {}, {}, {}, {}, {}, {}, {},
     {.why = "the times are stored by Save"}, {.why = "another computer's times are judged by Save"}},
    {"NewAthletesEntries", "roster/screens/AthEntriesGrids.cpp", "frmAthAddEdit", "TDBGridSelEntries", {}, {}, {}, {},
     {}, {}, {}, {.why = "the entries are stored with the athlete by OK"},
     {.why = "the entries are stored with the athlete by OK"}},
    {"DeclarationPad", "seeding/screens/frmScratchPad.cpp", "frmScratchPad", "TDBGridScrPad", {}, {}, {}, {}, {}, {},
     {}, {.why = "the declarations are stored by Accept"}, {.why = "the declarations are stored by Accept"}},
    {"DeclarationsByTeam", "seeding/screens/frmSeedDeclareByTeam.cpp", "frmSeedDeclareByTeam", "TDBGridEntries", {},
     {}, {}, {}, {}, {}, {}, {.why = "the declarations are stored by OK"}, {.why = "the declarations are stored by OK"}},
    {"TranslationPhrases", "setup/screens/frmLanguage.cpp", "frmLanguage", "grdLanguage", {}, {}, {}, {}, {}, {}, {},
     {.why = "the phrases are stored by OK"}, {.why = "the phrases are this computer's own"}},
};

QString afterMessageWalkOf(const AfterMessageRow& row, WriteMessage kind)
{
    return u"aftermessage-"_s + QString::fromLatin1(row.name) + u'-' + QString::fromLatin1(kindName(kind));
}

Walk afterMessageWalkFor(const AfterMessageRow& row, WriteMessage kind)
{
    return [&row, kind](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
        check(becomesActive(&window), u"the main window is active once the Log-In window has closed"_s);
        const AfterWrite& write = writeOf(row, kind);
        const database::MeetSession& session = window.session();
        row.open(window, [&row, &write, kind, &session, &prompt](QWidget* screen, OnDisplay) {
            workingIn() = screen;
            auto* grid = child<QTableView>(screen, QString::fromLatin1(row.grid));
            if (!grid)
                return;
            const GridCell cell = row.about.value_or(row.at);
            const QString wanted = write.reopened ? u"cell %1,%2 open, \"%3\" selected"_s.arg(cell.row).arg(cell.column)
                                                        .arg(QString::fromLatin1(write.reopened))
                                                  : u"cell %1,%2"_s.arg(cell.row).arg(cell.column);
            // The message, up until looked at, then answered; the keyboard read, and the next value typed.
            expected().push_back({QString::fromLatin1(write.said), showingStart(QString::fromLatin1(write.said)),
                                  [&row, kind, screen, grid, wanted, &prompt](QWidget* box) {
                                      workingIn() = box;
                                      // The disk sound again, the folder back, before it is answered.
                                      db::testing::liftFileFault();
                                      if (kind == WriteMessage::FolderAway)
                                          check(QDir().rename(meetsFolderAway(), QFileInfo(meetFile()).absolutePath()),
                                                u"the meet's folder is back"_s);
                                      answerOnDisplay(screen, [&row, screen, grid, wanted, &prompt] {
                                          workingIn() = screen;
                                          check(keyboardIn(grid) == wanted, QString::fromLatin1(row.name)
                                                    + u": once the message is answered the keyboard is in "_s
                                                    + keyboardIn(grid) + u", not "_s + wanted);
                                          typeOnDisplay(grid->viewport(), keyNames(row.next), [&row, screen, &prompt] {
                                              check(prompt.texts().size() == 1, QString::fromLatin1(row.name)
                                                        + u" said: "_s + prompt.texts().join(u'|'));
                                              workingIn() = nullptr;
                                              row.close(screen);
                                          }, PersonsPace);
                                      });
                                  }});
            if (kind == WriteMessage::StoredElsewhere) {
                check(row.other(session), QString::fromLatin1(row.name) + u": the other computer stores its value"_s);
            } else {
                expectedRefusals() << QString::fromLatin1(write.said);
                if (kind == WriteMessage::DiskRefused)
                    db::testing::injectFileFault(row.fault, 1);
                else
                    check(QDir().rename(QFileInfo(meetFile()).absolutePath(), meetsFolderAway()),
                          u"the meet's folder is out of reach"_s);
            }
            typeOnDisplay(grid->viewport(), keyNames(row.typed), [] {}, PersonsPace,
                          cellMiddle(grid, row.at.row, row.at.column));
        });
    };
}

const bool afterMessageWalks = [] {
    for (const AfterMessageRow& row : afterMessageRows)
        for (const WriteMessage kind : WriteMessages)
            if (writeOf(row, kind).said)
                WalkRegistration{{afterMessageWalkOf(row, kind), afterMessageWalkFor(row, kind)}};
    return true;
}();

struct AfterMessageRun {
    const AfterMessageRow* row;
    WriteMessage kind;
};
void PrintTo(const AfterMessageRun& r, std::ostream* os)
{
    *os << r.row->name << kindName(r.kind);
}

std::vector<AfterMessageRun> afterMessageRuns()
{
    std::vector<AfterMessageRun> runs;
    for (const AfterMessageRow& row : afterMessageRows)
        for (const WriteMessage kind : WriteMessages)
            if (writeOf(row, kind).said)
                runs.push_back({&row, kind});
    return runs;
}

class AfterAMessage : public RealDisplay, public ::testing::WithParamInterface<AfterMessageRun> {};

INSTANTIATE_TEST_SUITE_P(Grids, AfterAMessage, ::testing::ValuesIn(afterMessageRuns()), [](const auto& info) {
    return std::string(info.param.row->name) + kindName(info.param.kind);
});

// Every grid of the shared cell editor (those of the click table, which the program's code lists)
// is in the table after a message, each kind of message walked or with why the grid meets none.
TEST_F(ProgramCode, EveryGridOfTheSharedCellEditorIsInTheTableAfterAMessage)
{
    QSet<QString> grids;
    for (const ClickedRow& row : clickedRows)
        grids.insert(QString::fromLatin1(row.source));
    QSet<QString> rows;
    for (const AfterMessageRow& row : afterMessageRows) {
        rows.insert(QString::fromLatin1(row.source));
        for (const WriteMessage kind : WriteMessages) {
            const AfterWrite* write = &writeOf(row, kind);
            EXPECT_TRUE((write->said && write->expected && !write->why) || (!write->said && write->why)) << row.name;
        }
    }
    expectListed(grids, rows, "grids of the shared cell editor");
}

// Once the message of a cell's write is answered, the keyboard is on that cell, opened again with
// its text selected or staying there, and the next value typed at a person's pace is stored there.
TEST_P(AfterAMessage, TheKeyboardIsOnTheCellItIsAboutAndTheNextValueIsStoredThere)
{
    const AfterMessageRun& r = GetParam();
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        r.row->meet(file);
    }
    useDisplay();
    openMethod = r.row->shared ? u"1"_s : u"0"_s;
    ASSERT_TRUE(run(afterMessageWalkOf(*r.row, r.kind), monthFirst));
    const AfterWrite& write = writeOf(*r.row, r.kind);
    if (r.row->readBack)
        EXPECT_EQ(r.row->readBack(meet(), programFolder()).toStdString(), write.expected);
    else
        EXPECT_EQ(storedRows(meet(), r.row->stored), write.expected);
}

// The program's sources, read for what they say of their grids.
class ProgramSources : public ProgramCode {
protected:
    // Every file under src/ with its text, by its path under src/.
    static QHash<QString, QString> files() { return sources({u"*.cpp"_s, u"*.h"_s}); }
};

// The files under src/ that give a grid the shared cell editor (make one of its editors, of the
// shared one or a kind of it).
QSet<QString> sharedEditorGrids(const QHash<QString, QString>& texts)
{
    // The shared cell editor and its kinds, a kind of a kind too.
    QSet<QString> editors{u"TypedGridDelegate"_s};
    const QRegularExpression kind(uR"(class\s+(\w+)\s*(?:final\s*)?:\s*public\s+(?:\w+::)*(\w+))"_s);
    for (qsizetype before = 0; before != editors.size();) {
        before = editors.size();
        for (const QString& text : texts)
            for (const QRegularExpressionMatch& m : kind.globalMatch(text))
                if (editors.contains(m.captured(2)))
                    editors.insert(m.captured(1));
    }
    QSet<QString> making;
    for (auto file = texts.cbegin(); file != texts.cend(); ++file) {
        if (file.key().startsWith(u"platform/ui/"_s))
            continue;
        const QRegularExpression made(uR"(new\s+(?:\w+::)*(\w+)\s*\()"_s);
        for (const QRegularExpressionMatch& m : made.globalMatch(file.value()))
            if (editors.contains(m.captured(1)))
                making.insert(file.key());
    }
    return making;
}

// What a table of rows from `rows` (the sources they name) lacks of `making`, and names in vain.
void expectEveryGridIn(const QSet<QString>& making, const QSet<QString>& rows, const char* table)
{
    QStringList missing = QStringList(making.cbegin(), making.cend());
    missing.removeIf([&rows](const QString& file) { return rows.contains(file); });
    QStringList stale = QStringList(rows.cbegin(), rows.cend());
    stale.removeIf([&making](const QString& file) { return making.contains(file); });
    missing.sort();
    stale.sort();
    EXPECT_TRUE(missing.isEmpty()) << "grids of the shared cell editor the " << table << " lacks, made in: "
                                   << missing.join(u", "_s).toStdString();
    EXPECT_TRUE(stale.isEmpty()) << "rows of the " << table << " whose source makes no such grid: "
                                 << stale.join(u", "_s).toStdString();
}

// Every grid given the shared cell editor, read from the program's code, is in the click table: a
// new grid fails here until its row is added.
TEST_F(ProgramSources, EveryGridOfTheSharedCellEditorIsInTheClickTable)
{
    const QHash<QString, QString> texts = files();
    ASSERT_FALSE(texts.isEmpty());
    QSet<QString> rows;
    for (const ClickedRow& row : clickedRows)
        rows.insert(QString::fromLatin1(row.source));
    expectEveryGridIn(sharedEditorGrids(texts), rows, "click table");
}

// And in the table of Tab on and a click on a cell that takes no typing.
TEST_F(ProgramSources, EveryGridOfTheSharedCellEditorIsInTheTabAndClickTable)
{
    const QHash<QString, QString> texts = files();
    ASSERT_FALSE(texts.isEmpty());
    QSet<QString> rows;
    for (const GridKeysRow& row : gridKeysRows)
        rows.insert(QString::fromLatin1(row.source));
    expectEveryGridIn(sharedEditorGrids(texts), rows, "table of Tab and clicks");
}

} // namespace
} // namespace velmora::test
