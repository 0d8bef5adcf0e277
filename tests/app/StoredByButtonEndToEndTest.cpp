// Every window that keeps what the official typed into it by a button (OK, Accept, Save, Done),
// read from the program's code, worked through main()'s wiring with its keys sent to the widget
// that has the keyboard: what is typed there, then the button pressed by its Alt letter while the
// meet's disk refuses the write (the file layer's switch, and a real full disk of a few megabytes
// the meet lies on). The refusal is said once, naming the meet and what refused; the window stays
// open with what was typed and the keyboard where it was; once there is room the next keys land
// where they were typed for, a click on the button stores it all, and the meet holds every row.
// Then each such window, and every other whose button takes or drops a cell or box still open,
// left by every way that closes it writing nothing (Esc, its Cancel or Close clicked or typed,
// the close box) with a value still open: nothing is said or written; and the keys typed on after
// a list's button asked its own question (a chute) go to the list. Beside it, the code itself:
// every window whose button keeps a grid does so through the shared way, each such window is in
// the tables, and no window's caller writes what the window was given once it has closed, but the
// ones that choose a command's options, each saying why.
#include "ProgramCode.h"
#include "RealDisplay.h"

#include "platform/db/DbTesting.h"
#include "platform/errors/WriteRefusal.h"
#include "roster/AthEntriesPanel.h"
#include "roster/RelayLegs.h"
#include "run/JudgesDecisions.h"
#include "support/TinyDisk.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

namespace velmora::test {
namespace {

using db::testing::FileFault;

// How the disk refuses the button's write: the file layer's switch refusing the meet's next
// write as a full disk does, or the meet on a small disk of its own, filled.
enum class Refusal { Switch, FullDisk };

// The keys of `text` as a keyboard gives them: characters ('\r' Enter, '\t' Tab), and a key of its
// own between angle brackets ("<F6>", "<End>").
QList<Stroke> strokes(const QString& text)
{
    static const QHash<QString, Qt::Key> named{{u"F6"_s, Qt::Key_F6}, {u"End"_s, Qt::Key_End}};
    QList<Stroke> keys;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype end = text.at(i) == u'<' ? text.indexOf(u'>', i) : -1;
        if (end > i) {
            keys << Stroke{0, named.value(text.mid(i + 1, end - i - 1), Qt::Key_unknown)};
            i = end;
            continue;
        }
        keys << Stroke{text.at(i).toLatin1()};
    }
    return keys;
}

// Where the keyboard is in `window`: a grid's cell ("TDBGridJD 2,0"), open or current, or a box.
QString keyboardIn(QWidget* window)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !window || !window->isAncestorOf(focus))
        return u"outside the window: "_s + (focus ? focus->objectName() : u"nothing"_s);
    for (QWidget* at = focus; at && at != window; at = at->parentWidget())
        if (auto* grid = qobject_cast<QTableView*>(at)) {
            const QModelIndex cell = grid->currentIndex();
            return grid->objectName() + u' ' + QString::number(cell.row()) + u',' + QString::number(cell.column());
        }
    return focus->objectName();
}

// The texts of the first `rows` cells under the heading `caption` of the window's grid `grid`.
QString cellsUnder(QWidget* window, const QString& grid, const QString& caption, int rows)
{
    auto* view = child<QTableView>(window, grid);
    if (!view)
        return {};
    const QAbstractItemModel* model = view->model();
    for (int c = 0; c < model->columnCount(); ++c) {
        if (view->isColumnHidden(c) || model->headerData(c, Qt::Horizontal).toString().trimmed() != caption)
            continue;
        QStringList cells;
        for (int r = 0; r < rows && r < model->rowCount(); ++r)
            cells << model->index(r, c).data().toString().trimmed();
        return cells.join(u'|');
    }
    return u"no column "_s + caption;
}

// The texts of the first `rows` cells of column `column` of the window's grid `grid`.
QString cellsOf(QWidget* window, const QString& grid, int column, int rows)
{
    auto* view = child<QTableView>(window, grid);
    QStringList cells;
    for (int r = 0; view && r < rows && r < view->model()->rowCount(); ++r)
        cells << view->model()->index(r, column).data().toString().trimmed();
    return cells.join(u'|');
}

// The texts of the window's boxes.
QString boxes(QWidget* window, const QStringList& names)
{
    QStringList texts;
    for (const QString& name : names)
        texts << text(window, name);
    return texts.join(u'|');
}

// How a window is reached from the main window: `act` runs in it once it shows.
using WayIn = std::function<void(shell::frmVelmora&, std::function<void(QWidget*)> act)>;

// The run screen on the first event, and the window its button `button` opens; the run screen
// closes once that window has.
WayIn fromTheRunScreen(const QString& button, const QString& screen)
{
    return [button, screen](shell::frmVelmora& window, std::function<void(QWidget*)> act) {
        expect(u"frmRun"_s, [button, screen, act](QWidget* run) {
            expect(screen, act);
            QTimer::singleShot(0, run, [run, button] {
                click(run, button);
                closeRun(run);
            });
        });
        menu(window, u"mnuRun"_s);
    };
}

// `menuName`'s window `first`: `prepare` done in it once it has settled, its `button` clicked, and
// the window that opens (`screen`) worked by `act`; `first` left with `leave` once it has closed.
WayIn throughWindow(const QString& menuName, const QString& first, std::function<void(QWidget*)> prepare,
                    const QString& button, const QString& leave, const QString& screen)
{
    return [=](shell::frmVelmora& window, std::function<void(QWidget*)> act) {
        expect(first, [=](QWidget* opened) {
            actOnceSettled(opened, [=] {
                if (prepare)
                    prepare(opened);
                click(opened, button);
                click(opened, leave);
            });
        });
        expect(screen, act);
        menu(window, menuName);
    };
}

// Events, the window its `button` opens (`first`), and the window that one's `inner` button opens.
WayIn fromEventsThrough(const QString& button, const QString& first, const QString& inner, const QString& screen)
{
    return [=](shell::frmVelmora& window, std::function<void(QWidget*)> act) {
        expect(u"frmEvents"_s, [button](QWidget* events) {
            QTimer::singleShot(0, events, [events, button] {
                click(events, button);
                click(events, u"cmdClose"_s);
            });
        });
        expect(first, [inner](QWidget* opened) {
            actOnceSettled(opened, [opened, inner] {
                click(opened, inner);
                click(opened, u"cmdClose"_s);
            });
        });
        expect(screen, act);
        menu(window, u"mnuEvents"_s);
    };
}

// Run, CC/RR and the module's list `command` opens (`screen`); the module and the run screen close
// once the list has.
WayIn fromTheModule(const QString& command, const QString& screen)
{
    return [command, screen](shell::frmVelmora& window, std::function<void(QWidget*)> act) {
        inModule(window, [command, screen, act](QWidget* module) {
            expect(screen, act);
            trigger(module, command);
            trigger(module, u"mnuClose"_s);
        });
    };
}

// ---------------------------------------------------------------- the meets

// The men's 100 m, unseeded, with Ames, Best and Cole of Arcadia entered, its declarations taken.
void roundToDeclare(db::Database& file)
{
    addRoundToDeclare(file, addMeetRow(file, u"Team"_s,
                                       {{"Team_name", "Arcadia"}, {"Team_short", "Arcadia"}, {"Team_abbr", "ARC"}}));
}

// The men's 100 m, for its standards.
void oneEvent(db::Database& file)
{
    addEvent(file);
}

// The men's 100 m and the meet's record tag, to add the next after.
void oneRecordTag(db::Database& file)
{
    addEvent(file);
    addMeetRow(file, u"RecordTags"_s, {{"tag_order", 1}, {"tag_name", "MEET"}, {"tag_flag", "M"}});
}

// The men's long jump, to give conversions.
void longJump(db::Database& file)
{
    addEvent(file, {{"Event_stroke", "M"}, {"Event_dist", 0.0}, {"Trk_Field", "F"}, {"Event_stat", "U"}});
}

// Arcadia (ARC) and the men's 100 m, event 1, unseeded: the new athlete's team and entry.
void teamAndAnEventToEnter(db::Database& file)
{
    file.execute(u"DELETE FROM Team"_s);
    file.execute(u"UPDATE Meet SET use_compnumbers = 1, enter_middleinitial = 0, Enter_birthdate = 0, Enter_ages = 0, "
                 u"Enter_schoolyr = 0, enter_regno = 0, enter_athstat = 0, enter_citizenof = 0, Use_hometown = 0"_s);
    addMeetRow(file, u"Team"_s, {{"Team_abbr", "ARC"}, {"Team_name", "Arcadia"}});
    addEvent(file, {{"Event_stat", "U"}});
}

// Athletes, Add Athletes: the new athlete's editor.
void inAddAthletes(shell::frmVelmora& window, std::function<void(QWidget*)> act)
{
    inNewAthleteEditor(window, std::move(act));
}

// The athlete typed, Tab into ENTRIES, event 1, Tab and its mark: the mark's cell still open.
const QString athleteWithAnOpenMark = u"Sato\tGil\tM\tARC\t18\t1\t13.40"_s;

// The men's 200 m run in six lanes of its own order.
void sixCustomLanes(db::Database& file)
{
    addEvent(file, {{"Event_dist", 200.0}, {"Num_prelanes", 6}, {"Std_lanes", "2"}});
}

// Events with its first event chosen.
void firstEventChosen(QWidget* events)
{
    if (auto* grid = child<QTableView>(events, u"TDBGridEvt"_s)) {
        grid->selectRow(0);
        grid->setCurrentIndex(grid->model()->index(0, 0));
    }
}

// Set-up, Scoring: the points of the places.
void inScoringSetUp(shell::frmVelmora& window, std::function<void(QWidget*)> act)
{
    expect(u"frmScoreSetup"_s, std::move(act));
    menu(window, u"mnuScoring"_s);
}

// The texts of the cells `first` to `last` of the window's grid `grid`'s row `row`.
QString cellsAlong(QWidget* window, const QString& grid, int row, int first, int last)
{
    auto* view = child<QTableView>(window, grid);
    QStringList cells;
    for (int c = first; view && c <= last && c < view->model()->columnCount(); ++c)
        cells << view->model()->index(row, c).data().toString().trimmed();
    return cells.join(u'|');
}

// What the meet holds of its athletes and their entries.
const QString athletesAndEntries =
    u"SELECT a.Last_name, a.First_name, t.Team_abbr, a.Comp_no, v.Event_no, n.ActualSeed_time FROM Athlete a "
    u"JOIN Team t ON t.Team_no = a.Team_no LEFT JOIN Entry n ON n.Ath_no = a.Ath_no "
    u"LEFT JOIN Event v ON v.Event_ptr = n.Event_ptr ORDER BY a.Ath_no"_s;

// ---------------------------------------------------------------- the run screen's windows

// The run screen on the first event, and the window its key `key` (with `modifiers`) opens; the
// run screen closes once that window has.
WayIn byKeyOnTheRunScreen(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& screen)
{
    return [=](shell::frmVelmora& window, std::function<void(QWidget*)> act) {
        expect(u"frmRun"_s, [=](QWidget* run) {
            expect(screen, act);
            QTimer::singleShot(0, run, [=] {
                typeOnRunScreen(run, key, modifiers);
                closeRun(run);
            });
        });
        menu(window, u"mnuRun"_s);
    };
}

// The prelims of the men's 100 m, two heats of two, advancing by place and time to a final of
// one heat of eight: two by place and two by time.
void prelimsToAdvanceFrom(db::Database& file)
{
    const qint64 event = addEvent(file, {{"Event_rounds", 2}, {"Adv_How", "2"}, {"Top_no1", 2}, {"Next_Best1", 2},
                                         {"Heats_infinal", 1}, {"Num_finlanes", 8}, {"Event_stat", "A"}});
    int i = 0;
    for (const char* name : {"Ames", "Best", "Cole", "Dunn"}) {
        addEntrant(file, event, QString::fromLatin1(name),
                   {{"Pre_heat", 1 + i % 2}, {"Pre_lane", 1 + i / 2}, {"Pre_Time", 10.0 + i}});
        ++i;
    }
}

// What the shot put holds: each putter's result and place, and attempts.
const QString shotPutHolds =
    u"SELECT a.Last_name, round(n.Fin_Time, 2), n.Fin_place, (SELECT group_concat(s.Attempt_no || '=' || "
    u"round(s.Res_dist, 2), ',') FROM SeriesHoriz s WHERE s.Ath_no = n.Ath_no) FROM Entry n JOIN Athlete a "
    u"ON a.Ath_no = n.Ath_no ORDER BY a.Last_name"_s;

// The attempts of the series' first column and what its open cell holds.
QString attemptsAndOpenCell(QWidget* series)
{
    QLineEdit* open = openCellEditor(series);
    return cellsUnder(series, u"TDBGridSeries"_s, u"1"_s, 2) + u" open: "_s + (open ? open->text() : u"none"_s);
}

// ---------------------------------------------------------------- the option windows

// Events, its first event highlighted, and the window its button `button` opens (`screen`).
WayIn fromEvents(const QString& button, const QString& screen)
{
    return [button, screen](shell::frmVelmora& window, std::function<void(QWidget*)> act) {
        onceEventsShowsOnTheFirstEvent(button);
        expect(screen, act);
        menu(window, u"mnuEvents"_s);
    };
}

// The men's 100 m, 200 m and 400 m, events 1 to 3.
void threeEvents(db::Database& file)
{
    for (int number = 1; number <= 3; ++number)
        addEvent(file, {{"Event_no", number}, {"Event_dist", 100.0 * number}});
}

// The men's 400 m final, Lap1 and Lap2 timed 51.00 and 52.00, and its national record of 55.00,
// which they better.
void recordToBreak(db::Database& file)
{
    const qint64 event = addEvent(file, {{"Event_dist", 400.0}, {"Event_stat", "A"}});
    for (int lane = 1; lane <= 2; ++lane)
        addEntrant(file, event, u"Lap%1"_s.arg(lane),
                   {{"Fin_heat", 1}, {"Fin_lane", lane}, {"Fin_Time", 50.0 + lane}, {"Fin_place", lane}});
    const qint64 tag = addMeetRow(file, u"RecordTags"_s, {{"tag_name", "National"}, {"tag_order", 1}, {"tag_flag", "*"}});
    addMeetRow(file, u"RecordsbyEvent"_s,
               {{"tag_ptr", tag}, {"tag_gender", "M"}, {"event_ptr", event}, {"low_age", 0}, {"high_Age", 109},
                {"Div_abbr", "  "}, {"Record_Time", 55.0}, {"Record_Holder", "Old Holder"}, {"Record_Holderteam", " "},
                {"Relay_Names", " "}, {"hide_me", false}});
}

// Adams and Baker, competitors 5 and 6.
void numberedAthletes(db::Database& file)
{
    addMeetRow(file, u"Athlete"_s, {{"Last_name", "Adams"}, {"First_name", "Ann"}, {"Ath_Sex", "F"}, {"Comp_no", 5}});
    addMeetRow(file, u"Athlete"_s, {{"Last_name", "Baker"}, {"First_name", "Bo"}, {"Ath_Sex", "M"}, {"Comp_no", 6}});
}

// ---------------------------------------------------------------- the table

// A window that stores by a button: what the meet holds first, how it is reached, the keys typed
// there before the button's Alt letter, what it shows of them and where the keyboard is once the
// refusal is said, the keys typed once there is room and the button then clicked, and what the
// meet holds at last.
struct StoreRow {
    const char* name;
    const char* source; // the window's file under src/ whose button stores through the shared way
    std::function<void(db::Database&)> meet;
    WayIn open;
    // Readies the window for the keys (a team chosen, a cell clicked); none: they begin as it opens.
    std::function<void(QWidget*)> begin;
    QString typed;
    Qt::Key letter;
    QString button;
    std::function<QString(QWidget*)> shows;
    QString shown;
    QString keyboard;
    QString next;
    QString stored;
    const char* expected;
    // Why no other computer's write can meet the button's here.
    const char* otherComputer;
    // When the window stays open once it has stored: how it is left.
    std::function<void(QWidget*)> leave = {};
    // The questions the button asks before it writes, each answered Yes, at each press.
    int yesPerPress = 0;
};

const StoreRow storeRows[] = {
    // Two places typed down the JD PL column from where the dialog opens (row 1's Place); the
    // third typed where the keyboard was left.
    {"JudgesDecisions", "run/screens/frmRunJD.cpp", heatOfFourRun, fromTheRunScreen(u"cmdJD"_s, u"frmRunJD"_s), {},
     u"2\r1\r"_s, Qt::Key_O, u"cmdOk"_s, [](QWidget* w) { return cellsUnder(w, u"TDBGridJD"_s, u"JD PL"_s, 4); },
     u"2|1||"_s, u"TDBGridJD 2,0"_s, u"3\r"_s,
     u"SELECT a.Last_name, n.Fin_jdplace FROM Entry n JOIN Athlete a ON a.Ath_no = n.Ath_no ORDER BY n.Fin_lane"_s,
     "LaneA:2 LaneB:1 LaneC:3 LaneD:", "the round is the run screen's alone, under its lock, while the dialog shows"},
    // The first row moved to row 2 from its Row cell; then the row the keyboard is on to row 4.
    {"SeedPreview", "seeding/screens/frmSeedPreview.cpp", seededHeatOfFour,
     throughWindow(u"mnuSeeding"_s, u"frmSeedMenu"_s, firstRoundTicked, u"cmdPreview"_s, u"cmdClose"_s,
                   u"frmSeedPreview"_s),
     [](QWidget* w) { clickGridCell(child<QTableView>(w, u"TDBGridSeeding"_s), 0, 0); }, u"2\r"_s, Qt::Key_A, u"cmdAccept"_s, [](QWidget* w) { return cellsUnder(w, u"TDBGridSeeding"_s, u"Name"_s, 4); },
     u"Best, Pat|Ames, Pat|Cole, Pat|Dent, Pat"_s, u"TDBGridSeeding 1,0"_s, u"4\r"_s,
     u"SELECT a.Last_name, n.Fin_heat, n.Fin_lane FROM Entry n JOIN Athlete a ON a.Ath_no = n.Ath_no "
     u"ORDER BY a.Last_name"_s,
     "Ames:1:4 Best:1:1 Cole:1:3 Dent:1:2", "the round is the preview's alone, under the seeding's lock, while it shows"},
    // The first athlete declared; the second, where the keyboard was left, scratched.
    {"DeclarationPad", "seeding/screens/frmScratchPad.cpp", roundToDeclare,
     throughWindow(u"mnuSeeding"_s, u"frmSeedMenu"_s, firstRoundTicked, u"cmdDecPad"_s, u"cmdClose"_s,
                   u"frmScratchPad"_s),
     {}, u"<F6>d\r"_s, Qt::Key_A, u"cmdAccept"_s, [](QWidget* w) { return cellsUnder(w, u"TDBGridScrPad"_s, u"DEC"_s, 3); },
     u"D||"_s, u"TDBGridScrPad 1,1"_s, u"s\r"_s, declaredAndScratched, "Ames:D:false Best:S:true Cole::false",
     "the declarations are written as the pad holds them, each row read again inside the write"},
    // The team's first athlete scratched, the second declared; then the third declared.
    {"DeclarationsByTeam", "seeding/screens/frmSeedDeclareByTeam.cpp", roundToDeclare,
     throughWindow(u"mnuSeeding"_s, u"frmSeedMenu"_s, {}, u"cmdDecByTeam"_s, u"cmdClose"_s, u"frmSeedDeclareByTeam"_s),
     [](QWidget* w) { chooseFirstTeam(w); }, u"<F6>s\rd\r"_s, Qt::Key_S, u"cmdOk"_s, [](QWidget* w) { return cellsUnder(w, u"TDBGridEntries"_s, u"DEC"_s, 3); },
     u"S|D|"_s, u"TDBGridEntries 2,2"_s, u"d\r"_s, declaredAndScratched, "Ames:S:true Best:D:false Cole:D:false",
     "the team's declarations are written as the window holds them, each row read again inside the write",
     [](QWidget* w) { click(w, u"cmdCancel"_s); }},
    // A time standard's tag named; once there is room the name is ended and stored.
    {"TimeStandardTag", "setup/screens/frmTimeStdTag.cpp", oneEvent,
     fromEventsThrough(u"cmdTimeStds"_s, u"frmTimeStd"_s, u"cmdAddTag"_s, u"frmTimeStdTag"_s), {}, u"QUA"_s, Qt::Key_O,
     u"cmdOk"_s, [](QWidget* w) { return boxes(w, {u"txtTagName"_s}); }, u"QUA"_s, u"txtTagName"_s, u"<End>L"_s,
     u"SELECT tag_name FROM TagNames ORDER BY tag_ptr"_s, "QUAL",
     "a new tag is a row of its own: no other computer's write stands in its place"},
    // A record tag named after the meet's one; its order as proposed.
    {"RecordTag", "records/screens/frmRecordsTag.cpp", oneRecordTag,
     fromEventsThrough(u"cmdRecords"_s, u"frmRecords"_s, u"cmdAddTag"_s, u"frmRecordsTag"_s), {}, u"\tSTATE"_s, Qt::Key_O,
     u"cmdOk"_s, [](QWidget* w) { return boxes(w, {u"txtTagOrder"_s, u"txtTagName"_s}); }, u"2|STATE"_s,
     u"txtTagName"_s, u"<End>S"_s, u"SELECT tag_order, tag_name FROM RecordTags ORDER BY tag_order"_s,
     "1:MEET 2:STATES", "a new tag is a row of its own: no other computer's write stands in its place"},
    // A division added: its code and name.
    {"Division", "setup/screens/frmDivAddEdit.cpp", [](db::Database&) {},
     throughWindow(u"mnuDivisionsSetup"_s, u"frmDivisionsSetup"_s, {}, u"cmdOk"_s, u"cmdCancel"_s, u"frmDivAddEdit"_s),
     {}, u"FR\tFresh"_s, Qt::Key_O, u"cmdOk"_s, [](QWidget* w) { return boxes(w, {u"txtDivCode"_s, u"txtDivName"_s}); },
     u"FR|Fresh"_s, u"txtDivName"_s, u"<End>men"_s,
     u"SELECT Div_abbr, Div_name FROM Divisions WHERE Div_abbr = 'FR'"_s, "FR:Freshmen",
     "a new division is a row of its own, numbered inside the write"},
    // A region added: its code and name.
    {"Region", "setup/screens/frmRegAddEdit.cpp", [](db::Database&) {},
     throughWindow(u"mnuRegionsSetup"_s, u"frmRegionsSetUp"_s, {}, u"cmdOk"_s, u"cmdCancel"_s, u"frmRegAddEdit"_s),
     {}, u"ZZ\tZone"_s, Qt::Key_O, u"cmdOk"_s, [](QWidget* w) { return boxes(w, {u"txtRegCode"_s, u"txtRegName"_s}); },
     u"ZZ|Zone"_s, u"txtRegName"_s, u"<End> Z"_s, u"SELECT Reg_abbr, Reg_name FROM Regions WHERE Reg_abbr = 'ZZ'"_s,
     "ZZ:Zone Z", "a new region is a row of its own, numbered inside the write"},
    // The long jump's first conversion named, its formula as proposed.
    {"EntryConversion", "setup/screens/frmScoringConvAddEdit.cpp", longJump,
     throughWindow(u"mnuEntryScoringPref"_s, u"frmScoringPrefTab"_s,
                   [](QWidget* preferences) {
                       if (auto* tabs = child<QTabWidget>(preferences, u"vsIndexTab1"_s))
                           tabs->setCurrentIndex(tabs->count() - 1);
                       if (auto* grid = child<QTableView>(preferences, u"TDBGridConv"_s))
                           grid->setCurrentIndex(grid->model()->index(0, 1));
                   },
                   u"cmdConvAdd"_s, u"cmdCancel"_s, u"frmScoringConvAddEdit"_s),
     {}, u"Inch"_s, Qt::Key_O, u"cmdOk"_s, [](QWidget* w) { return boxes(w, {u"txtConvName"_s}); }, u"Inch"_s,
     u"txtConvName"_s, u"<End>es"_s, u"SELECT Conv_ltr, Conv_name FROM Conversions"_s, "A:Inches",
     "the letter is taken inside the write, the next free one when another computer took it: the numbered adds' table walks it"},
    // The cross-country lists: each typed down from where it opens; the keyboard after a Save on
    // the row after the last typed.
    {"EnterTimes", "crosscountry/screens/frmCCTime.cpp", [](db::Database& file) { addLakesideRace(file, false); },
     fromTheModule(u"mnuTimes"_s, u"frmCCTime"_s), {}, u"16:01.1\r16:02.2\r16:03.3\r"_s, Qt::Key_S, u"cmdSave"_s,
     [](QWidget* w) { return cellsOf(w, u"TDBGridRanks"_s, 3, 3); }, u"16:01.10|16:02.20|16:03.30"_s,
     u"TDBGridRanks 3,3"_s, u"16:04.4\r"_s,
     u"SELECT Chute_no, Chute_rank, round(Fin_Time, 1) FROM CCtime ORDER BY Chute_no, Chute_rank"_s,
     "1:1:961.1 1:2:962.2 1:3:963.3 1:4:964.4",
     "another computer's times are kept by the save, each row read again inside the write",
     [](QWidget* w) { click(w, u"cmdClose"_s); }},
    {"SelectTimes", "crosscountry/screens/frmCCTime.cpp", [](db::Database& file) { addLakesideRace(file, false); },
     fromTheModule(u"mnuSelectTimes"_s, u"frmCCTime"_s), {}, u"21\t16:01.1\t22\t16:02.2\t"_s, Qt::Key_S,
     u"cmdSave"_s, [](QWidget* w) { return cellsOf(w, u"TDBGridRanks"_s, 2, 2); }, u"21|22"_s, u"TDBGridRanks 2,2"_s,
     u"23\t16:03.3\t"_s,
     u"SELECT t.Chute_no, t.Chute_rank, a.Last_name, round(t.Fin_Time, 1) FROM CCtime t JOIN Athlete a "
     u"ON a.Ath_no = t.Ath_no ORDER BY t.Chute_rank"_s,
     "11:1:Ames:961.1 11:2:Bond:962.2 11:3:Chen:963.3",
     "another computer's times are kept by the save, each row read again inside the write",
     [](QWidget* w) { click(w, u"cmdClose"_s); }},
    {"Match", "crosscountry/screens/frmCCTime.cpp", [](db::Database& file) { addLakesideRace(file, true); },
     fromTheModule(u"mnuMatch"_s, u"frmCCTime"_s),
     [](QWidget* w) { clickGridCell(child<QTableView>(w, u"TDBGridRanks"_s), 0, 3); }, u"16:01.1\r16:02.2\r"_s,
     Qt::Key_S, u"cmdSave"_s, [](QWidget* w) { return cellsOf(w, u"TDBGridRanks"_s, 3, 2); },
     u"16:01.10|16:02.20"_s, u"TDBGridRanks 2,3"_s, u"16:03.3\r"_s,
     u"SELECT r.Chute_rank, a.Last_name, round(r.Fin_Time, 1), round(t.Fin_Time, 1) FROM CCrank r JOIN Athlete a "
     u"ON a.Ath_no = r.Ath_no JOIN CCtime t ON t.Chute_no = r.Chute_no AND t.Chute_rank = r.Chute_rank "
     u"ORDER BY r.Chute_rank"_s,
     "1:Ames:961.1:961.1 2:Bond:962.2:962.2 3:Chen:963.3:963.3 4:Dale:1020:1020",
     "another computer's times are kept by the save, each row read again inside the write",
     [](QWidget* w) { click(w, u"cmdClose"_s); }},
    {"EnterRanks", "crosscountry/screens/frmCCRanks.cpp", [](db::Database& file) { addLakesideRace(file, false); },
     fromTheModule(u"mnuRanks"_s, u"frmCCRanks"_s), {}, u"21\r22\r"_s, Qt::Key_S, u"cmdSave"_s,
     [](QWidget* w) { return cellsOf(w, u"TDBGridRanks"_s, 1, 2); }, u"21|22"_s, u"TDBGridRanks 2,3"_s, u"23\r"_s,
     u"SELECT r.Chute_no, r.Chute_rank, a.Last_name FROM CCrank r JOIN Athlete a ON a.Ath_no = r.Ath_no "
     u"ORDER BY r.Chute_rank"_s,
     "1:1:Ames 1:2:Bond 1:3:Chen", "another computer's ranks are kept by the save, each row read again inside the write",
     [](QWidget* w) { click(w, u"cmdClose"_s); }},
    // The run screen's Preview / Adjust (F8): as from Seeding, its refusal in the same words.
    {"RunScreenAdjust", "seeding/screens/frmSeedPreview.cpp", seededHeatOfFour,
     fromTheRunScreen(u"cmdAdjust"_s, u"frmSeedPreview"_s),
     [](QWidget* w) { clickGridCell(child<QTableView>(w, u"TDBGridSeeding"_s), 0, 0); }, u"2\r"_s, Qt::Key_A,
     u"cmdAccept"_s, [](QWidget* w) { return cellsUnder(w, u"TDBGridSeeding"_s, u"Name"_s, 4); },
     u"Best, Pat|Ames, Pat|Cole, Pat|Dent, Pat"_s, u"TDBGridSeeding 1,0"_s, u"4\r"_s,
     u"SELECT a.Last_name, n.Fin_heat, n.Fin_lane FROM Entry n JOIN Athlete a ON a.Ath_no = n.Ath_no "
     u"ORDER BY a.Last_name"_s,
     "Ames:1:4 Best:1:1 Cole:1:3 Dent:1:2", "the round is the run screen's alone, under its lock, while the preview shows"},
    // The order grids, their last value still open at OK: the six lanes' order along its row,
    // the first five ranks' waterfall positions and the first three places' points.
    {"CustomLanes", "common/screens/frmStdLanes.cpp", sixCustomLanes,
     throughWindow(u"mnuEvents"_s, u"frmEvents"_s, firstEventChosen, u"cmdCustomLanes"_s, u"cmdClose"_s,
                   u"frmStdLanes"_s),
     [](QWidget* w) { clickGridCell(child<QTableView>(w, u"TDBGridStdLanes"_s), 5, 1); }, u"6\r5\r2\r4\r3\r1"_s,
     Qt::Key_O, u"cmdOk"_s, [](QWidget* w) { return cellsAlong(w, u"TDBGridStdLanes"_s, 5, 1, 6); },
     u"6|5|2|4|3|1"_s, u"TDBGridStdLanes 5,6"_s, u"1\r"_s,
     u"SELECT order_01, order_02, order_03, order_04, order_05, order_06 FROM CustomLanes WHERE tot_lanes = 6"_s,
     "6:5:2:4:3:1", "only the orders changed here are written, over the rows read inside the write: the shared settings windows' table walks it"},
    {"WaterfallStart", "common/screens/frmWaterfall.cpp", [](db::Database&) {},
     throughWindow(u"mnuSeedPref"_s, u"frmSeedPref"_s, {}, u"cmdWaterfall"_s, u"cmdCancel"_s, u"frmWaterfall"_s),
     [](QWidget* w) { clickGridCell(child<QTableView>(w, u"TDBGridWaterFall"_s), 0, 1); }, u"5\r2\r3\r4\r1"_s,
     Qt::Key_O, u"cmdOk"_s, [](QWidget* w) { return cellsOf(w, u"TDBGridWaterFall"_s, 1, 5); }, u"5|2|3|4|1"_s,
     u"TDBGridWaterFall 4,1"_s, u"1\r"_s, u"SELECT Rank_no, Pos_no FROM Waterfall WHERE Rank_no <= 5 ORDER BY Rank_no"_s,
     "1:5 2:2 3:3 4:4 5:1", "only the positions changed here are written, over the rows read inside the write: the shared settings windows' table walks it"},
    {"ScoringSetUp", "setup/screens/frmScoreSetup.cpp", [](db::Database&) {}, inScoringSetUp,
     [](QWidget* w) { clickGridCell(child<QTableView>(w, u"TDBGridScoring"_s), 0, 1); }, u"12\r9\r7"_s, Qt::Key_O,
     u"cmdOk"_s, [](QWidget* w) { return cellsOf(w, u"TDBGridScoring"_s, 1, 3); }, u"12|9|7"_s,
     u"TDBGridScoring 2,1"_s, u"7\r"_s,
     u"SELECT score_place, ind_score FROM Scoring WHERE score_divno = 0 AND score_sex = 'M' AND score_place <= 3 "
     u"ORDER BY score_place"_s,
     "1:12 2:9 3:7", "only the points changed here are written, over the rows read inside the write: the shared settings windows' table walks it"},
    // Add Athletes with the new athlete's entry mark still open at OK: the mark is stored with
    // him; refused, the mark's cell is open again and the mark typed over it is stored. OK then
    // clears the editor for the next athlete, and Cancel leaves it.
    {"AddAthletes", "roster/screens/frmAthAddEdit.cpp", teamAndAnEventToEnter, inAddAthletes, {},
     athleteWithAnOpenMark, Qt::Key_O, u"cmdOk"_s,
     [](QWidget* w) {
         return text(w, u"txtAthData_0"_s) + u'|' + cellsOf(w, u"TDBGridSelEntries"_s, roster::SelCol::Mark, 1);
     },
     u"Sato|13.40"_s, u"TDBGridSelEntries 0,1"_s, u"13.50"_s, athletesAndEntries, "Sato:Gil:ARC:18:1:13.5",
     "a new athlete and his entries are rows of their own, numbered inside the write",
     [](QWidget* w) { click(w, u"cmdCancel"_s); }},

    // The run screen's windows whose button stores what they were given while they are open.
    // Field Series' Close with PutterA's first attempt still open: the attempt is taken first.
    {"FieldSeries", "run/screens/frmRunFieldHorizSeries.cpp", shotPutOfTwo,
     fromTheRunScreen(u"cmdFieldSeries"_s, u"frmRunFieldHorizSeries"_s), {}, u"13.20"_s, Qt::Key_C, u"cmdClose"_s,
     attemptsAndOpenCell, u"| open: 13.20"_s, u"TDBGridSeries 0,4"_s, u""_s, shotPutHolds,
     "PutterA:13.2:1:1=13.2 PutterB::0:", "the round is the run screen's alone, under its lock, while the series shows"},
    // Field Series' Close once the first attempt is stored: the best attempt made the result.
    {"FieldSeriesResults", "run/screens/frmRunFieldHorizSeries.cpp", shotPutOfTwo,
     fromTheRunScreen(u"cmdFieldSeries"_s, u"frmRunFieldHorizSeries"_s),
     [](QWidget*) {
         for (const Stroke& key : typed(u"13.10\t"_s))
             strike(key);
     },
     u""_s, Qt::Key_C, u"cmdClose"_s, attemptsAndOpenCell, u"13.10m| open: "_s, u"TDBGridSeries 0,5"_s, u"13.40\t"_s,
     shotPutHolds, "PutterA:13.4:1:1=13.1,2=13.4 PutterB::0:",
     "the round is the run screen's alone, under its lock, while the series shows"},
    // F9's formula: the fourth line chosen; once there is room, the fifth.
    {"AdvancementFormula", "seeding/screens/frmAdvanceFormula.cpp", prelimsToAdvanceFrom,
     fromTheRunScreen(u"cmdAdvancerFormula"_s, u"frmAdvFormula2"_s), {}, u"4"_s, Qt::Key_O, u"cmdOk"_s,
     [](QWidget* w) { return boxes(w, {u"txtSelection"_s}); }, u"4"_s, u"txtSelection"_s, u"5"_s,
     u"SELECT Top_no1, Next_Best1, Heatsin_Rnd1 FROM Event"_s, "0:8:2",
     "the round is the run screen's alone, under its lock, while the dialog shows"},
    // Ctrl+I: eight lanes; once there is room, nine.
    {"LaneCount", "run/screens/frmRunRaceNum.cpp", heatOfFourRun,
     byKeyOnTheRunScreen(Qt::Key_I, Qt::ControlModifier, u"frmRunRaceNum"_s), {}, u"8"_s, Qt::Key_O, u"cmdOk"_s,
     [](QWidget* w) { return boxes(w, {u"txtRaceNo"_s}); }, u"8"_s, u"txtRaceNo"_s, u"9"_s,
     u"SELECT Num_prelanes FROM Event"_s, "9", "the round is the run screen's alone, under its lock, while the prompt shows"},
    // The options of a command that writes, taken while their window is open. Re-number Events:
    // the three events up by ten; once there is room, by twenty.
    {"RenumberEvents", "setup/screens/frmEventsReNumber.cpp", threeEvents,
     fromEvents(u"cmdReNumber"_s, u"frmEventsReNumber"_s), {}, u"10"_s, Qt::Key_O, u"cmdOk"_s,
     [](QWidget* w) { return boxes(w, {u"txtOffset_0"_s, u"txtOffset_1"_s, u"txtOffset_2"_s}); }, u"10|1|3"_s,
     u"txtOffset_0"_s, u"20"_s, u"SELECT Event_no FROM Event ORDER BY Event_no"_s, "21 22 23",
     "the numbers are moved in one write, the range checked again at each press"},
    // The records update's review: the new record kept as ticked.
    {"RecordsReview", "records/screens/frmRecordsUpdate.cpp", recordToBreak,
     fromEventsThrough(u"cmdRecords"_s, u"frmRecords"_s, u"cmdUpdate"_s, u"frmRecordsUpdate"_s), {}, u""_s, Qt::Key_O,
     u"cmdOk"_s, [](QWidget* w) { return cellsUnder(w, u"TDBGridRecords"_s, u"Record Holder"_s, 2); },
     u"Old Holder|Pat Lap1"_s, u"TDBGridRecords 0,0"_s, u""_s, u"SELECT round(Record_Time, 2), Record_Holder FROM RecordsbyEvent"_s,
     "51:Pat Lap1", "each record is written over the one the review showed, read again inside the write"},
    // Competitor Numbering: the numbers zeroed out, its question answered Yes at each press.
    {"CompetitorNumbering", "roster/screens/frmAthCompNumbering.cpp", numberedAthletes,
     throughWindow(u"mnuAthlete"_s, u"frmAthlete"_s, {}, u"cmdCompNo"_s, u"cmdClose"_s, u"frmAthCompNumbering"_s),
     [](QWidget* w) { click(w, u"optNumbering_0"_s); }, u""_s, Qt::Key_O, u"cmdOk"_s,
     [](QWidget* w) { return boxes(w, {u"txtCompNumber"_s}); }, u"1"_s, u"optGender_0"_s, u""_s,
     u"SELECT Last_name, Comp_no FROM Athlete ORDER BY Last_name"_s, "Adams:0 Baker:0",
     "each athlete's number is written on its own row, as the numbering goes", {}, 1},
};

QString storeWalkOf(const StoreRow& row, Refusal refusal)
{
    return u"storedbybutton-"_s + QString::fromLatin1(row.name) + (refusal == Refusal::FullDisk ? u"-disk"_s : u"-switch"_s);
}

// The meet on the small disk E2E_DISK opened from File, Open, as the official opens it.
QString openTheMeetOnTheDisk(shell::frmVelmora& window)
{
    const QString meet = QDir(env("E2E_DISK")).filePath(u"Spring.mdb"_s);
    chooseFile(meet);
    logIn();
    menu(window, u"mnuOpenDb"_s);
    check(window.session().MeetDatabasePath() == meet, u"the meet on the small disk is open"_s);
    return meet;
}

// The disk refuses from now on, until room is made.
void refuseWrites(Refusal refusal)
{
    if (refusal == Refusal::Switch) {
        db::testing::injectFileFault(FileFault::DiskFull, 1);
        return;
    }
    QFile filler(QDir(env("E2E_DISK")).filePath(u"filler"_s));
    if (!filler.open(QIODevice::WriteOnly))
        return;
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
}

void makeRoom(Refusal refusal)
{
    if (refusal == Refusal::Switch)
        db::testing::liftFileFault();
    else
        QFile::remove(QDir(env("E2E_DISK")).filePath(u"filler"_s));
}

Walk storeWalk(const StoreRow& row, Refusal refusal)
{
    return [&row, refusal](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
        const QString meet = refusal == Refusal::FullDisk ? openTheMeetOnTheDisk(window) : meetFile();
        const QString name = QString::fromLatin1(row.name);
        row.open(window, [&row, refusal, &prompt, meet, name](QWidget* shown) {
            const QPointer<QWidget> w(shown);
            QTimer::singleShot(0, w, [&row, refusal, &prompt, meet, name, w] {
                check(becomesActive(w), name + u": the window has the keyboard"_s);
                settle();
                if (row.begin)
                    row.begin(w);
                settle();
                prompt.clear();
                refuseWrites(refusal);
                for (int q = 0; q < row.yesPerPress; ++q)
                    prompt.queueAnswer(ui::Answer::Yes);
                QList<Stroke> keys = strokes(row.typed);
                keys << Stroke{0, row.letter, Qt::AltModifier};
                // Every key waiting before the program takes the first, the Alt letter among them.
                typeAt(Pace::QueuedAhead, w, keys, [&row, refusal, &prompt, meet, name, w] {
                    const QStringList said = messagesOf(prompt);
                    expectedRefusals() << said.value(0);
                    check(said.size() == 1 && errors::saysRefusedWrite(said.value(0)) && said.value(0).contains(meet)
                              && said.value(0).contains(errors::refusalWords(errors::Refusal::NoRoom)),
                          name + u": the refused write is said once, naming the meet and what refused: "_s
                              + said.join(u'|'));
                    check(w && w->isVisible(), name + u": the window stays open"_s);
                    if (!w)
                        return;
                    check(row.shows(w) == row.shown, name + u": what was typed stays: "_s + row.shows(w));
                    check(keyboardIn(w) == row.keyboard, name + u": the keyboard is where it was: "_s + keyboardIn(w));
                    makeRoom(refusal);
                    prompt.clear();
                    typeAt(Pace::FortyASecond, w, strokes(row.next), [&row, &prompt, name, w] {
                        for (int q = 0; q < row.yesPerPress; ++q)
                            prompt.queueAnswer(ui::Answer::Yes);
                        if (auto* button = w ? child<QPushButton>(w, row.button) : nullptr)
                            QTest::mouseClick(button, Qt::LeftButton);
                        check(messagesOf(prompt).isEmpty(), name + u": the click stores it: "_s + prompt.texts().join(u'|'));
                        if (row.leave && w && w->isVisible())
                            row.leave(w);
                        check(!w || !w->isVisible(), name + u": the window is left once stored"_s);
                    });
                });
            });
        });
    };
}

const bool storeWalks = [] {
    for (const StoreRow& row : storeRows)
        for (const Refusal refusal : {Refusal::Switch, Refusal::FullDisk})
            WalkRegistration{{storeWalkOf(row, refusal), storeWalk(row, refusal)}};
    return true;
}();

struct StoreRun {
    const StoreRow* row;
    Refusal refusal;
};
void PrintTo(const StoreRun& run, std::ostream* os) { *os << storeWalkOf(*run.row, run.refusal).toStdString(); }

std::vector<StoreRun> storeRuns()
{
    std::vector<StoreRun> runs;
    for (const StoreRow& row : storeRows)
        for (const Refusal refusal : {Refusal::Switch, Refusal::FullDisk})
            runs.push_back({&row, refusal});
    return runs;
}

// What the meet at `path` holds by `sql`: a row a value, its fields joined by ':', each as the
// meet gives it (a Single to its own digits).
std::string storedAsText(const QString& path, const QString& sql)
{
    db::Database file = db::Database::open(path, db::OpenMode::ReadOnly);
    QStringList stored;
    for (const db::Row& found : file.select(sql)) {
        QStringList values;
        for (int v = 0; v < found.count(); ++v)
            values << found.value(v).toString().trimmed();
        stored << values.join(u':');
    }
    return stored.join(u' ').toStdString();
}

class StoredByButton : public EndToEnd, public ::testing::WithParamInterface<StoreRun> {};

INSTANTIATE_TEST_SUITE_P(Windows, StoredByButton, ::testing::ValuesIn(storeRuns()), [](const auto& info) {
    return std::string(info.param.row->name) + (info.param.refusal == Refusal::FullDisk ? "OnAFullDisk" : "RefusedByTheSwitch");
});

// The refused write said once, the window open as typed with the keyboard where it was, and the
// next keys and a click storing it all.
TEST_P(StoredByButton, ARefusedWriteLeavesTheWindowOpenAsTypedAndTheNextPressStoresIt)
{
    const StoreRun& r = GetParam();
    // Shared, as on several computers: every write then needs room of its own.
    openMethod = u"1"_s;
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        r.row->meet(file);
    }
    QString where = meet();
    std::unique_ptr<TinyDisk> disk;
    if (r.refusal == Refusal::FullDisk) {
        disk = std::make_unique<TinyDisk>(6 * 1024 * 1024);
        if (!disk->isMounted())
            GTEST_SKIP() << disk->skipReason().toStdString();
        for (const char* file : {"Spring.mdb", "Spring.pxy"})
            ASSERT_TRUE(QFile::copy(QDir(home.path()).filePath(u"zorvs/"_s + QString::fromLatin1(file)),
                                    disk->filePath(QString::fromLatin1(file))));
        environment.insert(u"E2E_DISK"_s, disk->path());
        where = disk->filePath(u"Spring.mdb"_s);
    }
    ASSERT_TRUE(run(storeWalkOf(*r.row, r.refusal), monthFirst));
    EXPECT_EQ(storedAsText(where, u"SELECT * FROM pragma_integrity_check"_s), "ok");
    EXPECT_EQ(storedAsText(where, r.row->stored), r.row->expected);
}

// ---------------------------------------------------------------- every way a window closes

// A window left with a cell or box still open, by each way that closes it writing nothing: Esc
// (as often as it takes: in a grid the first closes the open cell), its Cancel or Close button
// clicked or its Alt letter typed, and the close box. What was open is dropped: nothing is said or asked, nothing is
// written (the meet's disk refusing every write meanwhile, nothing is refused), the window closes
// and the keyboard is back in the window beneath. Where the window stores by a button, its store
// row's keys follow, with a click on the button that the disk refuses and the keys typed on past
// its message in one batch: once it is said they land where the keyboard is, and the next click
// stores it all. One program run walks each window, and the meet is read back at its end.

enum class Closing { Escape, Button, Letter, CloseBox };

struct ClosingRow {
    const char* name;
    const char* source; // the window's file under src/
    std::function<void(db::Database&)> meet;
    WayIn open;
    std::function<void(QWidget*)> begin;
    QString typed; // leaves a cell or box open with what the meet does not hold
    int escapes;   // the Esc keys that close the window
    QString leave; // its button that closes it writing nothing
    QString stored;
    const char* held; // what the meet holds by `stored` through every way that writes nothing
    // The store row whose button is clicked once the window has been closed every way; none: the
    // window stores nothing by a button (every change is stored as it is made).
    const char* storedBy;
};

// Relay Names: the women's 4x100 m relay of TeamA in the final's one heat, TeamA's competitors 13
// to 16; 13 runs its first leg.
void relayWithItsFirstLeg(db::Database& file)
{
    const qint64 event = addEvent(file, {{"Ind_rel", "R"}, {"Event_sex", "W"}, {"Event_gender", "F"},
                                         {"Event_dist", 400.0}, {"Num_prelanes", 8}, {"Relay_size", 4}});
    const qint64 team = addMeetRow(file, u"Team"_s, {{"Team_name", "TeamA"}, {"Team_abbr", "TMA"}});
    const qint64 relay = addMeetRow(file, u"Relay"_s, {{"Event_ptr", event}, {"Team_no", team}, {"Team_ltr", "A"},
                                                       {"Rel_sex", "F"}, {"Fin_heat", 1}, {"Fin_lane", 3}});
    qint64 first = 0;
    for (int leg = 1; leg <= 4; ++leg) {
        const qint64 athlete = addMeetRow(file, u"Athlete"_s, {{"Last_name", u"Leg"_s + QString::number(leg)},
                                                               {"First_name", "Ana"}, {"Ath_Sex", "F"}, {"Ath_age", 16},
                                                               {"Team_no", team}, {"Comp_no", 12 + leg}});
        first = first ? first : athlete;
    }
    db::Transaction transaction(file);
    roster::RelayLegStore(file).put({event, team, u"A"_s, relay}, u"F"_s, 1, first);
    transaction.commit();
}

// Reports, Scores with athlete ages chosen, Age Criteria.
void inAgeCriteria(shell::frmVelmora& window, std::function<void(QWidget*)> act)
{
    clickedThrough(u"frmRptScores"_s, {u"optAgeCriteria1"_s, u"cmdAgeCriteria"_s, u"cmdClose"_s});
    expect(u"frmRptScoreCriteria"_s, std::move(act));
    menu(window, u"mnuRptTeamScores"_s);
}

// Events, the first event's Edit Event, then Multi-Age; the event's OK once it has closed.
void inMultipleAgeGroups(shell::frmVelmora& window, std::function<void(QWidget*)> act)
{
    onceEventsShowsOnTheFirstEvent(u"cmdEditEvt"_s);
    clickedThrough(u"frmEvtAddEdit"_s, {u"cmdMultiAge"_s, u"cmdOk"_s});
    expect(u"frmEvtMultiAge"_s, std::move(act));
    menu(window, u"mnuEvents"_s);
}

// The first age group's or range's Low Age clicked, where an age is typed.
void firstLowAgeClicked(QWidget* w)
{
    clickGridCell(child<QTableView>(w, u"TDBGridMultiAge"_s), 0, 1);
}

const QString relayLegs = u"SELECT r.Pos_no, a.Comp_no FROM RelayNames r JOIN Athlete a ON a.Ath_no = r.Ath_no "
                          u"ORDER BY r.Pos_no"_s;

const ClosingRow closingRows[] = {
    // Row 1's JD place typed, not yet left.
    {"JudgesDecisions", "run/screens/frmRunJD.cpp", heatOfFourRun, fromTheRunScreen(u"cmdJD"_s, u"frmRunJD"_s), {},
     u"3"_s, 2, u"cmdCancel"_s,
     u"SELECT a.Last_name, n.Fin_jdplace FROM Entry n JOIN Athlete a ON a.Ath_no = n.Ath_no ORDER BY n.Fin_lane"_s,
     "LaneA: LaneB: LaneC: LaneD:", "JudgesDecisions"},
    // The first row's Row number typed, not yet left.
    {"SeedPreview", "seeding/screens/frmSeedPreview.cpp", seededHeatOfFour,
     throughWindow(u"mnuSeeding"_s, u"frmSeedMenu"_s, firstRoundTicked, u"cmdPreview"_s, u"cmdClose"_s,
                   u"frmSeedPreview"_s),
     [](QWidget* w) { clickGridCell(child<QTableView>(w, u"TDBGridSeeding"_s), 0, 0); }, u"2"_s, 2, u"cmdClose"_s,
     u"SELECT a.Last_name, n.Fin_heat, n.Fin_lane FROM Entry n JOIN Athlete a ON a.Ath_no = n.Ath_no "
     u"ORDER BY a.Last_name"_s,
     "Ames:1:1 Best:1:2 Cole:1:3 Dent:1:4", "SeedPreview"},
    // The boxes of the editors that add a row: typed, the keyboard still in the last.
    {"TimeStandardTag", "setup/screens/frmTimeStdTag.cpp", oneEvent,
     fromEventsThrough(u"cmdTimeStds"_s, u"frmTimeStd"_s, u"cmdAddTag"_s, u"frmTimeStdTag"_s), {}, u"QUA"_s, 1,
     u"cmdCancel"_s, u"SELECT tag_name FROM TagNames ORDER BY tag_ptr"_s, "", "TimeStandardTag"},
    {"RecordTag", "records/screens/frmRecordsTag.cpp", oneRecordTag,
     fromEventsThrough(u"cmdRecords"_s, u"frmRecords"_s, u"cmdAddTag"_s, u"frmRecordsTag"_s), {}, u"\tSTATE"_s, 1,
     u"cmdCancel"_s, u"SELECT tag_order, tag_name FROM RecordTags ORDER BY tag_order"_s, "1:MEET", "RecordTag"},
    {"Division", "setup/screens/frmDivAddEdit.cpp", [](db::Database&) {},
     throughWindow(u"mnuDivisionsSetup"_s, u"frmDivisionsSetup"_s, {}, u"cmdOk"_s, u"cmdCancel"_s, u"frmDivAddEdit"_s),
     {}, u"FR\tFresh"_s, 1, u"cmdCancel"_s, u"SELECT Div_abbr, Div_name FROM Divisions WHERE Div_abbr = 'FR'"_s, "",
     "Division"},
    {"Region", "setup/screens/frmRegAddEdit.cpp", [](db::Database&) {},
     throughWindow(u"mnuRegionsSetup"_s, u"frmRegionsSetUp"_s, {}, u"cmdOk"_s, u"cmdCancel"_s, u"frmRegAddEdit"_s),
     {}, u"ZZ\tZone"_s, 1, u"cmdCancel"_s, u"SELECT Reg_abbr, Reg_name FROM Regions WHERE Reg_abbr = 'ZZ'"_s, "",
     "Region"},
    {"EntryConversion", "setup/screens/frmScoringConvAddEdit.cpp", longJump,
     throughWindow(u"mnuEntryScoringPref"_s, u"frmScoringPrefTab"_s,
                   [](QWidget* preferences) {
                       if (auto* tabs = child<QTabWidget>(preferences, u"vsIndexTab1"_s))
                           tabs->setCurrentIndex(tabs->count() - 1);
                       if (auto* grid = child<QTableView>(preferences, u"TDBGridConv"_s))
                           grid->setCurrentIndex(grid->model()->index(0, 1));
                   },
                   u"cmdConvAdd"_s, u"cmdCancel"_s, u"frmScoringConvAddEdit"_s),
     {}, u"Inch"_s, 1, u"cmdCancel"_s, u"SELECT Conv_ltr, Conv_name FROM Conversions"_s, "", "EntryConversion"},
    // The new athlete typed with his entry's mark still open.
    {"AddAthletes", "roster/screens/frmAthAddEdit.cpp", teamAndAnEventToEnter, inAddAthletes, {},
     athleteWithAnOpenMark, 2, u"cmdCancel"_s, athletesAndEntries, "", "AddAthletes"},
    // An age out of range typed, not yet left: dropped, it is never refused.
    {"AgeCriteria", "reports/screens/frmRptScoreCriteria.cpp", [](db::Database&) {}, inAgeCriteria, firstLowAgeClicked,
     u"150"_s, 2, u"cmdCancel"_s, u"SELECT Low_age, High_age FROM Agegroup WHERE High_age > 0 ORDER BY Low_age"_s, "",
     nullptr},
    {"MultipleAgeGroups", "setup/screens/frmEvtMultiAge.cpp", threeAgeGroups, inMultipleAgeGroups, firstLowAgeClicked,
     u"150"_s, 2, u"cmdCancel"_s, u"SELECT low_age, high_age FROM Multiage ORDER BY low_age"_s, "0:9 10:19 20:109",
     nullptr},
    // The order grids: a lane, a position and a place's points typed, not yet left.
    {"CustomLanes", "common/screens/frmStdLanes.cpp", sixCustomLanes,
     throughWindow(u"mnuEvents"_s, u"frmEvents"_s, firstEventChosen, u"cmdCustomLanes"_s, u"cmdClose"_s,
                   u"frmStdLanes"_s),
     [](QWidget* w) { clickGridCell(child<QTableView>(w, u"TDBGridStdLanes"_s), 5, 1); }, u"6"_s, 2, u"cmdCancel"_s,
     u"SELECT order_01, order_02, order_03, order_04, order_05, order_06 FROM CustomLanes WHERE tot_lanes = 6"_s, "",
     "CustomLanes"},
    {"WaterfallStart", "common/screens/frmWaterfall.cpp", [](db::Database&) {},
     throughWindow(u"mnuSeedPref"_s, u"frmSeedPref"_s, {}, u"cmdWaterfall"_s, u"cmdCancel"_s, u"frmWaterfall"_s),
     [](QWidget* w) { clickGridCell(child<QTableView>(w, u"TDBGridWaterFall"_s), 0, 1); }, u"5"_s, 2, u"cmdCancel"_s,
     u"SELECT Rank_no, Pos_no FROM Waterfall WHERE Rank_no <= 5 ORDER BY Rank_no"_s, "1:1 2:2 3:3 4:4 5:5",
     "WaterfallStart"},
    {"ScoringSetUp", "setup/screens/frmScoreSetup.cpp", [](db::Database&) {}, inScoringSetUp,
     [](QWidget* w) { clickGridCell(child<QTableView>(w, u"TDBGridScoring"_s), 0, 1); }, u"12"_s, 2, u"cmdCancel"_s,
     u"SELECT score_place, ind_score FROM Scoring WHERE score_divno = 0 AND score_sex = 'M' AND score_place <= 3 "
     u"ORDER BY score_place"_s,
     "1:10 2:8 3:6", "ScoringSetUp"},
    // Relay Names from the run screen: F6 to the first leg and 15 typed over 13, not yet left.
    {"RelayNames", "roster/screens/frmRelayNames.cpp", relayWithItsFirstLeg,
     fromTheRunScreen(u"cmdRelayNames"_s, u"frmRelayNames"_s), {}, u"<F6>15"_s, 1, u"cmdClose"_s, relayLegs, "1:13",
     nullptr},
    // The run screen's formula and lane count and the options of Re-Number Events, the records
    // update's review and Competitor Numbering: a choice typed, a record ticked or a numbering
    // chosen, not yet stored.
    {"AdvancementFormula", "seeding/screens/frmAdvanceFormula.cpp", prelimsToAdvanceFrom,
     fromTheRunScreen(u"cmdAdvancerFormula"_s, u"frmAdvFormula2"_s), {}, u"4"_s, 1, u"cmdCancel"_s,
     u"SELECT Top_no1, Next_Best1, Heatsin_Rnd1 FROM Event"_s, "2:2:", "AdvancementFormula"},
    {"LaneCount", "run/screens/frmRunRaceNum.cpp", heatOfFourRun,
     byKeyOnTheRunScreen(Qt::Key_I, Qt::ControlModifier, u"frmRunRaceNum"_s), {}, u"8"_s, 1, u"cmdCancel"_s,
     u"SELECT Num_prelanes FROM Event"_s, "4", "LaneCount"},
    {"RenumberEvents", "setup/screens/frmEventsReNumber.cpp", threeEvents,
     fromEvents(u"cmdReNumber"_s, u"frmEventsReNumber"_s), {}, u"10"_s, 1, u"cmdCancel"_s,
     u"SELECT Event_no FROM Event ORDER BY Event_no"_s, "1 2 3", "RenumberEvents"},
    {"RecordsReview", "records/screens/frmRecordsUpdate.cpp", recordToBreak,
     fromEventsThrough(u"cmdRecords"_s, u"frmRecords"_s, u"cmdUpdate"_s, u"frmRecordsUpdate"_s), {}, u""_s, 1,
     u"cmdCancel"_s, u"SELECT round(Record_Time, 2), Record_Holder FROM RecordsbyEvent"_s, "55:Old Holder", "RecordsReview"},
    {"CompetitorNumbering", "roster/screens/frmAthCompNumbering.cpp", numberedAthletes,
     throughWindow(u"mnuAthlete"_s, u"frmAthlete"_s, {}, u"cmdCompNo"_s, u"cmdClose"_s, u"frmAthCompNumbering"_s),
     [](QWidget* w) { click(w, u"optNumbering_0"_s); }, u""_s, 1, u"cmdCancel"_s,
     u"SELECT Last_name, Comp_no FROM Athlete ORDER BY Last_name"_s, "Adams:5 Baker:6", "CompetitorNumbering"},
};

QString closingWalkOf(const ClosingRow& row) { return u"closing-"_s + QString::fromLatin1(row.name); }

const StoreRow* storeRowNamed(const char* name)
{
    for (const StoreRow& row : storeRows)
        if (name && qstrcmp(row.name, name) == 0)
            return &row;
    return nullptr;
}

QString wayName(Closing way)
{
    switch (way) {
    case Closing::Escape:
        return u"Esc"_s;
    case Closing::Button:
        return u"its button"_s;
    case Closing::Letter:
        return u"its button's Alt letter"_s;
    case Closing::CloseBox:
        break;
    }
    return u"the close box"_s;
}

// Runs `opening` (which opens the window through its way in) and waits, in the walk, until
// `finished` is set: the keys and checks that follow a window's closing are over before the
// next opening begins.
void openAndAwait(const std::function<void(std::shared_ptr<bool> finished)>& opening)
{
    const auto finished = std::make_shared<bool>(false);
    opening(finished);
    QElapsedTimer waited;
    waited.start();
    while (!*finished && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    check(*finished, u"the window's walk ended"_s);
}

// The row's keys, then `way`, the meet's disk refusing every write: nothing is refused or said.
void closedBy(shell::frmVelmora& window, ui::ScriptedPrompt& prompt, const ClosingRow& row, Closing way)
{
    const QString what = QString::fromLatin1(row.name) + u", closed by "_s + wayName(way);
    openAndAwait([&](std::shared_ptr<bool> finished) {
        row.open(window, [&window, &prompt, &row, way, what, finished](QWidget* shown) {
            const QPointer<QWidget> w(shown);
            QTimer::singleShot(0, w, [&window, &prompt, &row, way, what, finished, w] {
                check(becomesActive(w), what + u": the window has the keyboard"_s);
                settle();
                if (row.begin)
                    row.begin(w);
                settle();
                prompt.clear();
                db::testing::injectFileFault(FileFault::DiskFull, 1);
                auto refused = std::make_shared<int>(-1);
                // As the window closes, whatever it writes on its way out is refused and counted;
                // the window beneath then writes as it closes, with room.
                const auto measured = [refused] {
                    *refused = db::testing::refusedFileSteps();
                    db::testing::liftFileFault();
                };
                QList<std::function<void()>> acts;
                for (const Stroke& stroke : strokes(row.typed))
                    acts << [stroke] { strike(stroke); };
                switch (way) {
                case Closing::Escape:
                    for (int e = 1; e <= row.escapes; ++e)
                        acts << [e, &row, measured] {
                            strike(Stroke{0, Qt::Key_Escape});
                            if (e == row.escapes)
                                measured();
                        };
                    break;
                case Closing::Button:
                    acts << [w, &row, measured] {
                        if (auto* button = w ? child<QPushButton>(w, row.leave) : nullptr)
                            QTest::mouseClick(button, Qt::LeftButton);
                        measured();
                    };
                    break;
                case Closing::Letter:
                    acts << [w, &row, measured] {
                        const auto* button = w ? child<QPushButton>(w, row.leave) : nullptr;
                        const QString caption = button ? button->text() : QString();
                        const qsizetype amp = caption.indexOf(u'&');
                        const QChar letter = amp >= 0 && amp + 1 < caption.size() ? caption.at(amp + 1).toUpper() : QChar();
                        check(!letter.isNull(), u"the button has an Alt letter: "_s + caption);
                        if (!letter.isNull())
                            strike(Stroke{0, Qt::Key(letter.unicode()), Qt::AltModifier});
                        measured();
                    };
                    break;
                case Closing::CloseBox:
                    acts << [w, measured] {
                        if (w)
                            w->close();
                        measured();
                    };
                    break;
                }
                // The keys go to whatever has the keyboard; the main window outlives the one walked.
                actAt(Pace::QueuedAhead, &window, acts, [&prompt, what, finished, w, refused] {
                    if (*refused < 0)
                        db::testing::liftFileFault();
                    check(*refused == 0, what + u": nothing is written: "_s + QString::number(*refused) + u" refused"_s);
                    check(prompt.texts().isEmpty(), what + u": nothing is said or asked: "_s + prompt.texts().join(u'|'));
                    check(!w || !w->isVisible(), what + u": the window closes"_s);
                    // One left open is closed here, so that the walk goes on to the next way.
                    if (auto* dialog = qobject_cast<QDialog*>(w.data()); dialog && dialog->isVisible())
                        dialog->done(QDialog::Rejected);
                    *finished = true;
                });
            });
        });
    });
}

// The store row's keys and a click on its button, the disk refusing it, and the keys after them
// typed on past its message, in one batch; once there is room the button clicked again.
void storedByAClick(shell::frmVelmora& window, ui::ScriptedPrompt& prompt, const StoreRow& row)
{
    const QString what = QString::fromLatin1(row.name) + u", stored by a click"_s;
    openAndAwait([&](std::shared_ptr<bool> finished) {
        row.open(window, [&prompt, &row, what, finished](QWidget* shown) {
            const QPointer<QWidget> w(shown);
            QTimer::singleShot(0, w, [&prompt, &row, what, finished, w] {
                check(becomesActive(w), what + u": the window has the keyboard"_s);
                settle();
                if (row.begin)
                    row.begin(w);
                settle();
                prompt.clear();
                db::testing::injectFileFault(FileFault::DiskFull, 1);
                // The button's own questions are answered Yes at each press.
                const auto clickOn = [&prompt, &row, w] {
                    for (int q = 0; q < row.yesPerPress; ++q)
                        prompt.queueAnswer(ui::Answer::Yes);
                    if (auto* button = w ? child<QPushButton>(w, row.button) : nullptr)
                        QTest::mouseClick(button, Qt::LeftButton);
                };
                QList<std::function<void()>> acts;
                for (const Stroke& stroke : strokes(row.typed))
                    acts << [stroke] { strike(stroke); };
                acts << clickOn;
                for (const Stroke& stroke : strokes(row.next))
                    acts << [stroke] { strike(stroke); };
                actAt(Pace::QueuedAhead, w, acts, [&prompt, &row, what, finished, w, clickOn] {
                    db::testing::liftFileFault();
                    const QStringList said = messagesOf(prompt);
                    expectedRefusals() << said.value(0);
                    check(said.size() == 1 && errors::saysRefusedWrite(said.value(0)),
                          what + u": the refused write is said once: "_s + said.join(u'|'));
                    check(w && w->isVisible(), what + u": the window stays open"_s);
                    prompt.clear();
                    clickOn();
                    check(messagesOf(prompt).isEmpty(), what + u": the click stores it: "_s + prompt.texts().join(u'|'));
                    if (row.leave && w && w->isVisible())
                        row.leave(w);
                    check(!w || !w->isVisible(), what + u": the window is left once stored"_s);
                    *finished = true;
                });
            });
        });
    });
}

Walk closingWalk(const ClosingRow& row)
{
    return [&row](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
        for (const Closing way : {Closing::Escape, Closing::Button, Closing::Letter, Closing::CloseBox})
            closedBy(window, prompt, row, way);
        const std::string held = storedAsText(meetFile(), row.stored);
        check(held == row.held, QString::fromLatin1(row.name) + u": the meet holds what it held: "_s
                                    + QString::fromStdString(held));
        if (const StoreRow* store = storeRowNamed(row.storedBy))
            storedByAClick(window, prompt, *store);
    };
}

const std::vector<const ClosingRow*> closingRuns = walkedRows(closingRows, closingWalkOf, closingWalk);

class ClosedEveryWay : public EndToEnd, public ::testing::WithParamInterface<const ClosingRow*> {};

INSTANTIATE_TEST_SUITE_P(Windows, ClosedEveryWay, ::testing::ValuesIn(closingRuns),
                         [](const auto& info) { return std::string(info.param->name); });

// Every way that closes the window with a cell or box open writes nothing and says nothing; the
// button that stores takes it, a refusal keeping the window open for the keys typed on.
TEST_P(ClosedEveryWay, WhatIsOpenIsDroppedByEveryWayThatWritesNothingAndStoredByTheButton)
{
    const ClosingRow& row = *GetParam();
    openMethod = u"1"_s;
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        row.meet(file);
    }
    ASSERT_TRUE(run(closingWalkOf(row), monthFirst));
    EXPECT_EQ(storedAsText(meet(), u"SELECT * FROM pragma_integrity_check"_s), "ok");
    const StoreRow* store = storeRowNamed(row.storedBy);
    EXPECT_EQ(storedAsText(meet(), row.stored), store ? store->expected : row.held);
}

// ---------------------------------------------------------------- the keyboard after a button's question

// A button of a list clicked (the keyboard going to it), its own question answered, and the
// official typing on: the keys go to the list, on the cell the window puts current (a chute
// loaded: row 1, as the window opens), never to the button again.
struct AskedRow {
    const char* name;
    QString command; // the module's command that opens the list
    QString window;
    QString button;
    QString answer;
    QString typed; // then Save by its Alt letter
    QString stored;
    const char* expected;
};

const AskedRow askedRows[] = {
    {"EnterRanksChute", u"mnuRanks"_s, u"frmCCRanks"_s, u"cmdChuteNumber"_s, u"2"_s, u"22\r23\r"_s,
     u"SELECT r.Chute_no, r.Chute_rank, a.Last_name FROM CCrank r JOIN Athlete a ON a.Ath_no = r.Ath_no "
     u"ORDER BY r.Chute_no, r.Chute_rank"_s,
     "2:1:Bond 2:2:Chen"},
    {"EnterTimesChute", u"mnuTimes"_s, u"frmCCTime"_s, u"cmdChuteNumber"_s, u"2"_s, u"16:01.1\r16:02.2\r"_s,
     u"SELECT Chute_no, Chute_rank, round(Fin_Time, 1) FROM CCtime ORDER BY Chute_no, Chute_rank"_s,
     "2:1:961.1 2:2:962.2"},
    {"EnterRanksIncreaseRows", u"mnuRanks"_s, u"frmCCRanks"_s, u"cmdIncrease"_s, u"5"_s, u"21\r"_s,
     u"SELECT r.Chute_no, r.Chute_rank, a.Last_name FROM CCrank r JOIN Athlete a ON a.Ath_no = r.Ath_no "
     u"ORDER BY r.Chute_no, r.Chute_rank"_s,
     "1:1:Ames"},
};

QString askedWalkOf(const AskedRow& row) { return u"asked-"_s + QString::fromLatin1(row.name); }

Walk askedWalk(const AskedRow& row)
{
    return [&row](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
        const QString name = QString::fromLatin1(row.name);
        inModule(window, [&row, &prompt, name](QWidget* module) {
            if (auto* chutes = child<QCheckBox>(module, u"chkMultipleChutes"_s); chutes && !chutes->isChecked())
                chutes->click();
            expect(row.window, [&row, &prompt, name](QWidget* shown) {
                const QPointer<QWidget> list(shown);
                QTimer::singleShot(0, list, [&row, &prompt, name, list] {
                    check(becomesActive(list), name + u": the list has the keyboard"_s);
                    settle();
                    prompt.clear();
                    prompt.queueInput(row.answer);
                    QList<std::function<void()>> acts{[list, &row] {
                        if (auto* button = list ? child<QPushButton>(list, row.button) : nullptr)
                            QTest::mouseClick(button, Qt::LeftButton);
                    }};
                    for (const Stroke& stroke : strokes(row.typed))
                        acts << [stroke] { strike(stroke); };
                    acts << [] { strike(Stroke{0, Qt::Key_S, Qt::AltModifier}); };
                    actAt(Pace::FortyASecond, list, acts, [&prompt, name, list] {
                        check(prompt.texts().size() == 1,
                              name + u": the button's question is asked once: "_s + prompt.texts().join(u'|'));
                        if (list)
                            click(list, u"cmdClose"_s);
                        check(!list || !list->isVisible(), name + u": the saved list closes at once"_s);
                    });
                });
            });
            trigger(module, row.command);
            trigger(module, u"mnuClose"_s);
        });
    };
}

const std::vector<const AskedRow*> askedRuns = walkedRows(askedRows, askedWalkOf, askedWalk);

class KeyboardAfterAQuestion : public EndToEnd, public ::testing::WithParamInterface<const AskedRow*> {};

INSTANTIATE_TEST_SUITE_P(Lists, KeyboardAfterAQuestion, ::testing::ValuesIn(askedRuns),
                         [](const auto& info) { return std::string(info.param->name); });

TEST_P(KeyboardAfterAQuestion, TheKeysTypedOnGoToTheListWhereTheWindowPutsThem)
{
    const AskedRow& row = *GetParam();
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        addLakesideRace(file, false);
    }
    ASSERT_TRUE(run(askedWalkOf(row), monthFirst));
    EXPECT_EQ(storedAsText(meet(), row.stored), row.expected);
}

// ---------------------------------------------------------------- the code

// A window's file (its name the window's) whose text matches `pattern`; the shared ways'
// definitions left out.
QSet<QString> windowsWhose(const QHash<QString, QString>& texts, const QRegularExpression& pattern)
{
    QSet<QString> files;
    for (auto file = texts.cbegin(); file != texts.cend(); ++file)
        if (file.key().section(u'/', -1).startsWith(u"frm"_s) && pattern.match(file.value()).hasMatch())
            files.insert(file.key());
    return files;
}

// The files under src/ whose window stores by its button through the shared way, takes the cell
// still open first at its button, or stores by a Save button of its own.
QSet<QString> windowsStoringByAButton(const QHash<QString, QString>& texts)
{
    static const QRegularExpression pressed(
        uR"(\bStoreByButton\s*\(|\bstoreAndAccept\s*\(\s*\)|"cmdSave"|\bcommitOpenForButton\s*\()"_s);
    return windowsWhose(texts, pressed);
}

// Windows whose button takes the cell still open but stores nothing itself: what they give back
// is kept by the window that opened them, each saying how.
struct GivenBack {
    const char* source;
    const char* why;
};
const GivenBack givenBack[] = {
    {"setup/screens/frmEvtMultiAge.cpp", "the event's age groups are kept by the event editor, stored by its OK"},
    {"reports/screens/frmRptScoreCriteria.cpp",
     "the age criteria go back to the scores screen, which keeps them for its reports when their write is refused"},
};

// A function of the program that reads a window's answer after the window has closed and then
// writes: each of these chooses a command's options (the command then writes them and says its
// refused write once, as the table of writing commands walks it), or keeps what was typed itself.
struct ClosedWindowRead {
    const char* function;
    const char* why;
};
const ClosedWindowRead closedWindowReads[] = {
    {"wireProgram", "the program's wiring, one function: a team picked for a relay, then the start lists' settings, "
                    "which their window writes while it is open"},
    {"Run::run", "the results report's news options: the printout writes only the report database, and the form "
                 "stays open for the next printout"},
    {"frmSeedMenu::cmdTransfer_Click", "the copy's options: the entries are copied by the pad's Accept, while the "
                                       "pad is open"},
    {"RunImportCommand", "the import's questions: the import closes every window before its pass, which says a "
                         "refused write once"},
    {"RunMergeResultsCommand", "the export's events: the export writes a work file of the program's own and copies "
                               "it where the official chooses, each refusal said once"},
    {"frmDivisionsSetup::editRow", "the later high-age date, asked within the division's own store while its window is open"},
};

// Every window whose button stores through the shared way is in the table; every row's window
// still does.
TEST_F(ProgramCode, EveryWindowThatStoresByAButtonIsInTheTable)
{
    QSet<QString> rows;
    for (const GivenBack& back : givenBack)
        rows.insert(QString::fromLatin1(back.source));
    for (const StoreRow& row : storeRows) {
        rows.insert(QString::fromLatin1(row.source));
        // Each says how another computer's write meets it (walked where it can: the table of
        // saves that rewrite a list), or why none can.
        EXPECT_TRUE(row.otherComputer && *row.otherComputer) << row.name;
    }
    expectListed(windowsStoringByAButton(sources()), rows, "windows that store by a button");
}

// The windows whose button takes or drops a cell or box still open, each walked every way it
// closes in the table above, or placed with why not: a Close that asks whether to keep what
// changed, counting the value still open as changed, or a window whose every way out is the
// Close that stores.
struct ClosedAsked {
    const char* source;
    const char* why;
};
const ClosedAsked closedAsked[] = {
    {"run/screens/frmRunFieldHorizSeries.cpp",
     "Esc and the close box are its Close, which keeps the attempt still open as every attempt typed is kept: "
     "walked by Close's letter in the store table"},
    {"crosscountry/screens/frmCCTime.cpp",
     "Close, Esc and the close box ask whether to save a changed list: the cell still open is part of it, taken first"},
    {"crosscountry/screens/frmCCRanks.cpp",
     "Close, Esc and the close box ask whether to save a changed list: the cell still open is part of it, taken first"},
    {"seeding/screens/frmScratchPad.cpp",
     "Close, Esc and the close box ask whether to keep what changed: the code still open counts, taken first"},
    {"seeding/screens/frmSeedDeclareByTeam.cpp",
     "a declaration reached counts as changed: Close, Esc and the close box ask whether to save, Yes taking the code "
     "still open first"},
};

TEST_F(ProgramCode, EveryWindowWithACellOrBoxOpenAtItsButtonIsClosedEveryWayInTheTable)
{
    static const QRegularExpression dropped(uR"(\bdiscardOpen\s*\()"_s);
    const QHash<QString, QString> texts = sources();
    QSet<QString> found = windowsStoringByAButton(texts) + windowsWhose(texts, dropped);
    QSet<QString> rows;
    for (const ClosingRow& row : closingRows)
        rows.insert(QString::fromLatin1(row.source));
    for (const ClosedAsked& asked : closedAsked)
        rows.insert(QString::fromLatin1(asked.source));
    expectListed(found, rows, "windows with a cell or box open at their buttons");
}

// Every window with a grid typed into through the shared cell editor and a button that keeps what
// it holds (OK, Accept, Save, Done) keeps it through the shared way, which takes the cell still
// open first.
TEST_F(ProgramCode, EveryWindowWithAGridAndAButtonThatKeepsItTakesTheCellStillOpen)
{
    static const QRegularExpression grid(uR"(\b(setItemDelegate\w*|makeOrderGrid|OrderGridDialog|RelayLegPanel|AthEntriesGrids)\b)"_s);
    static const QRegularExpression keeping(uR"re("cmd(Ok|OK|Accept|Save|Done)")re"_s);
    const QHash<QString, QString> texts = sources();
    QSet<QString> withGrids = windowsWhose(texts, grid);
    withGrids.removeIf([&texts](const QString& file) { return !keeping.match(texts.value(file)).hasMatch(); });
    const QSet<QString> shared = windowsStoringByAButton(texts);
    QStringList apart;
    for (const QString& file : std::as_const(withGrids))
        if (!shared.contains(file))
            apart << file;
    apart.sort();
    EXPECT_FALSE(withGrids.isEmpty());
    EXPECT_TRUE(apart.isEmpty()) << "windows whose button keeps a grid without the shared way: "
                                 << apart.join(u", "_s).toStdString();
}

// No caller writes what a window gave it once the window has closed (which would lose what was
// typed there when the write is refused), but those placed above with why.
TEST_F(ProgramCode, NoWindowsAnswerIsWrittenAfterTheWindowHasClosed)
{
    static const QRegularExpression answer(
        uR"(\.(Accept|Accepted|AcceptChanges|OkPressed|acceptChanges|accepted)\b(\(\))?|\.Ok\(\)|\.Ok\b|answers\.accept)"_s);
    // The shared way of storing at the button, while the window is open, is no such write.
    static const QRegularExpression write(
        uR"(\b(?!StoreByButton\b)(Store\w*|Save\w*|Add\w+|Edit\w+|Apply\w*|Update\w*|Copy\w+|Delete\w*|Renumber\w*|Numbering\w*)\s*\(|\.execute\(|Transaction\b)"_s);
    QSet<QString> found;
    for (const QString& text : sources()) {
        const QHash<QString, QString> bodies = definitionsIn(text);
        for (auto body = bodies.cbegin(); body != bodies.cend(); ++body) {
            const QRegularExpressionMatch read = answer.match(body.value());
            if (read.hasMatch() && write.match(body.value(), read.capturedEnd()).hasMatch())
                found.insert(body.key());
        }
    }
    QSet<QString> placed;
    for (const ClosedWindowRead& read : closedWindowReads)
        placed.insert(QString::fromLatin1(read.function).section(u"::"_s, -1));
    expectListed(found, placed, "functions that write a window's answer once it has closed");
}

} // namespace
} // namespace velmora::test
