// Every window that writes the meet's settings (the Meet row, the lane and alley orders, the
// waterfall, the points by place), read from the program's code,
// worked through main()'s wiring on a meet open for several computers: while the window is open
// another computer stores two of its settings; the official then changes another setting and one
// of those two, and presses OK. The meet keeps what the other computer stored where the official
// changed nothing, holds the official's change, keeps the other computer's value where both
// changed the same setting, and the official is told that once.
#include "EndToEndSupport.h"
#include "ProgramCode.h"

#include "common/ChangedSettings.h"

#include <QCheckBox>
#include <QTabBar>
#include <QTabWidget>

namespace velmora::test {
namespace {

// What an official does in a settings window, one act at a time.
using Act = std::function<void(QWidget* window)>;

// The page of a window's tabs that holds `widget` brought forward, as a click on its tab does.
void tabOf(QWidget* widget)
{
    for (QWidget* at = widget; at; at = at->parentWidget()) {
        auto* tabs = qobject_cast<QTabWidget*>(at->parentWidget() ? at->parentWidget()->parentWidget() : nullptr);
        if (!tabs || tabs->indexOf(at) < 0)
            continue;
        QTabBar* bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tabs->indexOf(at)).center());
    }
}

// A click on the window's check box or option `name`.
Act clicked(const QString& name)
{
    return [name](QWidget* window) {
        if (auto* button = child<QAbstractButton>(window, name)) {
            tabOf(button);
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
        }
    };
}

// The window's box `name` clicked, what it holds selected with Home and Shift+End, and `text`
// typed over it, each key to the widget that has the keyboard.
QList<Act> typedInto(const QString& name, const QString& text)
{
    QList<Act> acts{[name](QWidget* window) {
        if (auto* box = child<QLineEdit>(window, name)) {
            tabOf(box);
            QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        }
    }};
    acts << [](QWidget*) { strike(Stroke{0, Qt::Key_Home}); };
    acts << [](QWidget*) { strike(Stroke{0, Qt::Key_End, Qt::ShiftModifier}); };
    for (const Stroke& stroke : typed(text))
        acts << [stroke](QWidget*) { strike(stroke); };
    return acts;
}

// A click on the cell (row and column from 0) of the window's grid `grid`, `text` typed into it
// and Enter, each key to the widget that has the keyboard.
QList<Act> typedInCell(const QString& grid, int row, int column, const QString& text)
{
    QList<Act> acts{[grid, row, column](QWidget* window) {
        if (auto* view = child<QTableView>(window, grid)) {
            view->scrollTo(view->model()->index(row, column));
            clickGridCell(view, row, column);
        }
    }};
    for (const Stroke& stroke : typed(text))
        acts << [stroke](QWidget*) { strike(stroke); };
    acts << [](QWidget*) { strike(Stroke{0, Qt::Key_Return}); };
    return acts;
}

// A window that writes the meet's settings, by its function as the scan names it.
struct SettingsWindow {
    const char* function;
    const char* name;
    // How it is reached: a menu command, and the window that shows; or that window's button
    // `via`, which opens `screen` (the first window left with Cancel once it has closed).
    const char* menuName = nullptr;
    const char* screen = nullptr;
    const char* from = nullptr;
    const char* via = nullptr;
    // What the other computer stores while it is open (statements between ";"): another setting,
    // and one the official changes too (none for positions, which must stay one a rank).
    const char* theirs = nullptr;
    // What the official does before OK: another setting changed, and the one the other changed too.
    std::function<QList<Act>()> mine;
    // The settings read back, and what the meet holds once the official has pressed OK.
    const char* readBack = nullptr;
    const char* held = nullptr;
    // Whether the official is told of a setting both changed.
    bool told = true;
    // Why a write is not walked: no setting another computer may have changed is written back.
    const char* why = nullptr;
};

// Before the walk, the settings it changes are set so that each change is known.
const char* const startingSettings =
    "UPDATE Meet SET Meet_name1 = 'Spring Relays', Meet_name2 = ' ', Meet_location = ' ', Use_hometown = 0, "
    "show_initial = 0, incl_meetdate = 0, indtopmany_awards = 8, reltopmany_awards = 8, indmaxscorers_perteam = 0, "
    "round1_closegaps = 0, seed_exhlast = 0, round1_randrule = 'A', enter_citizenof = 0, enter_regno = 0;"
    "UPDATE StdLanes SET order_01 = 1, order_02 = 2 WHERE tot_lanes = 2;"
    "UPDATE StdLanes SET order_01 = 2, order_02 = 3, order_03 = 1 WHERE tot_lanes = 3;"
    "UPDATE StdLanes SET order_01 = 2, order_02 = 3, order_03 = 1, order_04 = 4 WHERE tot_lanes = 4;"
    "UPDATE Waterfall SET Rank_no = Pos_no WHERE Pos_no <= 4;"
    "UPDATE Scoring SET ind_score = 5 WHERE score_divno = 0 AND score_sex = 'M' AND score_place <= 3";

const SettingsWindow settingsWindows[] = {
    {"setup/ScoringPreferences.cpp:SaveScoringPreferences", "EntryScoringPreferences", "mnuEntryScoringPref",
     "frmScoringPrefTab", {}, {}, "UPDATE Meet SET indtopmany_awards = 5, indmaxscorers_perteam = 7",
     [] { return typedInto(u"txtIndRel_3"_s, u"4"_s) + typedInto(u"txtIndRel_0"_s, u"3"_s); },
     "SELECT indtopmany_awards, reltopmany_awards, indmaxscorers_perteam FROM Meet", "5|4|7"},
    {"setup/MeetSetup.cpp:SaveMeetRow", "MeetSetup", "mnuMeetDesc", "frmMeetDesc", {}, {},
     "UPDATE Meet SET Meet_location = 'Riverside Oval', Meet_name2 = 'Their Heading'",
     [] { return typedInto(u"txtMeetData_0"_s, u"Spring Open"_s) + typedInto(u"txtMeetData_1"_s, u"Our Heading"_s); },
     "SELECT Meet_name1, Meet_location, Meet_name2 FROM Meet", "Spring Open|Riverside Oval|Their Heading"},
    {"common/SeedPreferences.cpp:SaveSeedPreferences", "SeedingPreferences", "mnuSeedPref", "frmSeedPref", {}, {},
     "UPDATE Meet SET seed_exhlast = 1, round1_randrule = 'C'",
     [] { return QList<Act>{clicked(u"ChkCloseGaps"_s)} + typedInto(u"txtRule_1"_s, u"B"_s); },
     "SELECT round1_closegaps, seed_exhlast, round1_randrule FROM Meet", "true|true|C"},
    {"reports/ReportPreferences.cpp:SaveReportPreferenceFields", "ReportPreferences", "mnuReportPref",
     "frmReptPrefTab", {}, {}, "UPDATE Meet SET show_initial = 1, incl_meetdate = 3",
     [] {
         return QList<Act>{clicked(u"chkReptPref0"_s), clicked(u"optMeetDate2"_s), [](QWidget* window) {
                               // The one printer there is, for both lists.
                               for (const QString& list : {u"cboReportPrinter"_s, u"cboLabelPrinter"_s})
                                   if (auto* printers = child<QComboBox>(window, list); printers && printers->currentIndex() < 0)
                                       printers->setCurrentIndex(0);
                           }};
     },
     "SELECT Use_hometown, show_initial, incl_meetdate FROM Meet", "true|true|3"},
    {"roster/AthletePreferences.cpp:SaveAthletePreferences", "AthletePreferences", "mnuAthParam", "frmMeetAthPref",
     {}, {}, "UPDATE Meet SET enter_regno = 1, Calc_date = '2026-01-01'",
     [] { return QList<Act>{clicked(u"chkData_3"_s)} + typedInto(u"txtCalcDate"_s, env("E2E_END")); },
     "SELECT enter_citizenof, enter_regno, Calc_date FROM Meet", "true|true|2026-01-01"},
    // Lane orders: the other computer's order for 4 lanes and for 3; here the orders for 2 and 3.
    {"common/LanePreferences.cpp:SaveLaneOrders", "StandardLanes", "mnuSeedPref", "frmStdLanes", "frmSeedPref",
     "cmdStdLanes",
     "UPDATE StdLanes SET order_01 = 1, order_02 = 2, order_03 = 3, order_04 = 4 WHERE tot_lanes = 4;"
     "UPDATE StdLanes SET order_01 = 1, order_02 = 3, order_03 = 2 WHERE tot_lanes = 3",
     [] {
         return typedInCell(u"TDBGridStdLanes"_s, 1, 1, u"2"_s) + typedInCell(u"TDBGridStdLanes"_s, 1, 2, u"1"_s)
                + typedInCell(u"TDBGridStdLanes"_s, 2, 1, u"3"_s) + typedInCell(u"TDBGridStdLanes"_s, 2, 2, u"2"_s);
     },
     "SELECT tot_lanes, order_01, order_02, order_03, order_04 FROM StdLanes WHERE tot_lanes BETWEEN 2 AND 4 "
     "ORDER BY tot_lanes",
     "2|2|1|0|0\n3|1|3|2|0\n4|1|2|3|4"},
    // The waterfall: the other computer swaps ranks 3 and 4, here ranks 1 and 2 are swapped.
    {"common/LanePreferences.cpp:SavePositions", "Waterfall", "mnuSeedPref", "frmWaterfall", "frmSeedPref",
     "cmdWaterfall",
     "UPDATE Waterfall SET Rank_no = 4 WHERE Pos_no = 3; UPDATE Waterfall SET Rank_no = 3 WHERE Pos_no = 4",
     [] { return typedInCell(u"TDBGridWaterFall"_s, 0, 1, u"2"_s) + typedInCell(u"TDBGridWaterFall"_s, 1, 1, u"1"_s); },
     "SELECT Pos_no, Rank_no FROM Waterfall WHERE Pos_no <= 4 ORDER BY Pos_no", "1|2\n2|1\n3|4\n4|3", false},
    // Points by place (each place written by SaveScoringGrid's helper): the other computer's
    // points for places 3 and 2; here places 1 and 2.
    {"setup/ScoringSetup.cpp:writePlace", "ScoringSetUp", "mnuScoring", "frmScoreSetup", {}, {},
     "UPDATE Scoring SET ind_score = 7 WHERE score_divno = 0 AND score_sex = 'M' AND score_place = 3;"
     "UPDATE Scoring SET ind_score = 9 WHERE score_divno = 0 AND score_sex = 'M' AND score_place = 2",
     [] { return typedInCell(u"TDBGridScoring"_s, 0, 1, u"12"_s) + typedInCell(u"TDBGridScoring"_s, 1, 1, u"11"_s); },
     "SELECT score_place, ind_score FROM Scoring WHERE score_divno = 0 AND score_sex = 'M' AND score_place <= 3 "
     "ORDER BY score_place",
     "1|12\n2|9\n3|7"},
    {"common/ChangedSettings.cpp:WriteChangedMeetSettings", "TheSharedWrite", {}, {}, {}, {}, {}, {}, {}, {}, true,
     "the write the settings windows share"},
    {"setup/NewMeetStartup.cpp:SaveNewMeetStartup", "NewMeetStartup", {}, {}, {}, {}, {}, {}, {}, {}, true,
     "a new meet's first step, right after its Meet Set-up: what it sets follows from the row inside its statement"},
    {"setup/LanguageTables.cpp:StoreLanguageChoice", "LanguageChoice", {}, {}, {}, {}, {}, {}, {}, {}, true,
     "the one language chosen"},
    {"database/session/MeetSettings.cpp:SetEntryQualFaster", "EntryQualFaster", {}, {}, {}, {}, {}, {}, {}, {}, true,
     "the one choice made"},
    {"reports/EntriesReport.cpp:StoreMeetSurcharges", "Surcharges", {}, {}, {}, {}, {}, {}, {}, {}, true,
     "writes only a surcharge the official changed, each on its own"},
    {"interchange/online/OnlineEntryWork.cpp:LinkMeetToOnlineMeet", "OnlineEntryMeet", {}, {}, {}, {}, {}, {}, {}, {},
     true, "the online-entry meet chosen: its handles, together"},
    {"shell/MeetOpener.cpp:OpenNewOrSaveAsDatabase", "SaveAsCopy", {}, {}, {}, {}, {}, {}, {}, {}, true,
     "a copy made by Save As, on one computer alone: the copy is no longer the service's meet"},
};

std::vector<SettingsWindow> walkedWindows()
{
    std::vector<SettingsWindow> walked;
    for (const SettingsWindow& w : settingsWindows)
        if (w.menuName)
            walked.push_back(w);
    return walked;
}

// The statements of `sql` between ";", each run.
void runStatements(db::Database& meet, const QString& sql)
{
    for (const QString& statement : sql.split(u';', Qt::SkipEmptyParts))
        meet.execute(statement.trimmed());
}

// One window's walk: opened, the other computer's settings stored, the official's acts at a
// person's pace, then OK; told once when the other computer changed one of those settings too.
void walkWindow(shell::frmVelmora& window, ui::ScriptedPrompt& prompt, const SettingsWindow& w)
{
    const qsizetype toldBefore = prompt.texts().size();
    auto title = std::make_shared<QString>();
    if (w.from) {
        expect(QString::fromLatin1(w.from), [&w](QWidget* first) {
            QTimer::singleShot(0, first, [&w, first] {
                click(first, QString::fromLatin1(w.via));
                click(first, u"cmdCancel"_s);
            });
        });
    }
    expect(QString::fromLatin1(w.screen), [&window, &w, title](QWidget* screen) {
        QTimer::singleShot(0, screen, [&window, &w, title, screen] {
            settle();
            *title = screen->windowTitle();
            atAnotherComputer(window.session(), [&w](database::MeetSession& other) {
                runStatements(other.MeetDatabase(), QString::fromLatin1(w.theirs));
                return true;
            });
            QList<std::function<void()>> acts;
            for (const Act& act : w.mine())
                acts << [act, held = QPointer<QWidget>(screen)] {
                    if (held)
                        act(held);
                };
            actAt(Pace::FortyASecond, screen, acts, [screen] {
                workingIn() = nullptr;
                click(screen, u"cmdOk"_s);
            });
        });
    });
    menu(window, QString::fromLatin1(w.menuName));
    const QStringList told = prompt.texts().mid(toldBefore);
    const QStringList expected = w.told ? QStringList{common::SettingsChangedElsewhereText(*title, 1)} : QStringList();
    check(told == expected, QString::fromLatin1(w.name) + u" tells once of a setting both changed, and nothing else: "_s
                                + told.join(u'|'));
}

const WalkRegistration sharedSettingsWalks{
    {u"settingswindows"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         check(window.session().MultiUserMode(), u"the meet is open for several computers"_s);
         for (const SettingsWindow& w : walkedWindows())
             walkWindow(window, prompt, w);
     }},
};

class SharedSettings : public EndToEnd {};

TEST_F(SharedSettings, EachWindowWritesOnlyWhatTheOfficialChangedAndTellsOnceOfASettingBothChanged)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        runStatements(file, QString::fromLatin1(startingSettings));
    }
    openMethod = u"1"_s;
    EXPECT_TRUE(run(u"settingswindows"_s, monthFirst));
    for (const SettingsWindow& w : walkedWindows())
        EXPECT_EQ(rows(QString::fromLatin1(w.readBack)), w.held) << w.name;
}

TEST_F(ProgramCode, EveryWriteOfTheMeetsSettingsIsInTheSettingsWindowsTable)
{
    // The functions of the program that write the meet's settings: the Meet row, the lane and
    // alley orders, the waterfall and the points by place (an UPDATE of them, a row added to them,
    // or the shared writes).
    const QString tables = u"(?:Meet|StdLanes|StdAlleys|CustomLanes|CustomAlleys|Waterfall|Scoring)"_s;
    const QRegularExpression writes(uR"re(UPDATE\s+%1\s+SET|(?:updateValues|addNew|insertValues)\(\s*(?:u|QStringLiteral\()?"%1"|WriteChangedMeetSettings\(|saveOrderRow\()re"_s.arg(tables),
                                    QRegularExpression::CaseInsensitiveOption);
    QSet<QString> found;
    const QHash<QString, QString> texts = sources();
    for (auto text = texts.cbegin(); text != texts.cend(); ++text) {
        const QHash<QString, QString> bodies = definitionsIn(text.value());
        for (auto body = bodies.cbegin(); body != bodies.cend(); ++body)
            if (writes.match(body.value()).hasMatch())
                found.insert(text.key() + u':' + body.key());
    }
    QSet<QString> listed;
    for (const SettingsWindow& w : settingsWindows) {
        listed.insert(QString::fromLatin1(w.function));
        EXPECT_TRUE(w.menuName || w.why) << w.name << ": a write not walked says why";
    }
    expectListed(found, listed, "writes of the meet's settings");
}

} // namespace
} // namespace velmora::test
