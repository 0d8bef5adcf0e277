// Every window that keeps what the official typed into it by a button (OK, Accept, Save, Done),
// read from the program's code, worked through main()'s wiring with its keys sent to the widget
// that has the keyboard: what is typed there, then the button pressed by its Alt letter while the
// meet's disk refuses the write (the file layer's switch, and a real full disk of a few megabytes
// the meet lies on). The refusal is said once, naming the meet and what refused; the window stays
// open with what was typed and the keyboard where it was; once there is room the next keys land
// where they were typed for, a click on the button stores it all, and the meet holds every row.
// Beside it, the code itself: no window's caller writes what the window was given once it has
// closed, but the ones that choose a command's options, each saying why.
#include "ProgramCode.h"
#include "RealDisplay.h"

#include "platform/db/DbTesting.h"
#include "platform/errors/WriteRefusal.h"
#include "run/JudgesDecisions.h"
#include "support/TinyDisk.h"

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
     "a conversion is the event's letter of its own, written in one write"},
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
                QList<Stroke> keys = strokes(row.typed);
                keys << Stroke{0, row.letter, Qt::AltModifier};
                // Every key waiting before the program takes the first, the Alt letter among them.
                typeAt(Pace::QueuedAhead, w, keys, [&row, refusal, &prompt, meet, name, w] {
                    const QStringList said = prompt.texts();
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
                        if (auto* button = w ? child<QPushButton>(w, row.button) : nullptr)
                            QTest::mouseClick(button, Qt::LeftButton);
                        check(prompt.texts().isEmpty(), name + u": the click stores it: "_s + prompt.texts().join(u'|'));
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

// ---------------------------------------------------------------- the code

// The files under src/ whose window stores by its button through the shared way, or by a Save
// button of its own (the definitions of the shared way left out).
QSet<QString> windowsStoringByAButton(const QHash<QString, QString>& texts)
{
    static const QRegularExpression pressed(uR"(\bStoreByButton\s*\(|\bstoreAndAccept\s*\(\s*\)|"cmdSave")"_s);
    QSet<QString> files;
    for (auto file = texts.cbegin(); file != texts.cend(); ++file)
        if (!file.key().startsWith(u"platform/ui/"_s) && file.key() != u"setup/screens/DialogFields.cpp"_s
            && pressed.match(file.value()).hasMatch())
            files.insert(file.key());
    return files;
}

// A function of the program that reads a window's answer after the window has closed and then
// writes: each of these chooses a command's options (the command then writes them and says its
// refused write once, as the table of writing commands walks it), or keeps what was typed itself.
struct ClosedWindowRead {
    const char* function;
    const char* why;
};
const ClosedWindowRead closedWindowReads[] = {
    {"frmRecords::ReviewAndApplyNewRecords", "the records update's review: the records found are read again as it runs"},
    {"wireProgram", "the timing console's settings: a settings file of the program's own, written as the close writes it"},
    {"frmAthlete::cmdCompNo_Click", "the numbering's options: the renumbering command writes the numbers"},
    {"frmEvents::cmdReNumber_Click", "the renumbering's options: the command writes the numbers"},
    {"Run::run", "the results report's options: the printout writes only the report database"},
    {"frmRun::changeRoundLanes", "the number of lanes: the round's lanes are stored by the command"},
    {"frmRun::advancementFormula", "the two numbers of the formula, stored by the run screen's command"},
    {"frmRun::horizontalSeries", "the attempts were stored as each cell was left: Close only makes results of them"},
    {"frmSeedMenu::cmdTransfer_Click", "the copy's options: the entries are copied by the pad's Accept"},
    {"RunImportCommand", "the import's options: the import writes the file's rows"},
    {"RunMergeResultsCommand", "the export's options: the export writes the file"},
    {"frmDivisionsSetup::editRow", "the later high-age date, asked within the division's own store while its window is open"},
};

// Every window whose button stores through the shared way is in the table; every row's window
// still does.
TEST_F(ProgramCode, EveryWindowThatStoresByAButtonIsInTheTable)
{
    QSet<QString> rows;
    for (const StoreRow& row : storeRows) {
        rows.insert(QString::fromLatin1(row.source));
        // Each says how another computer's write meets it (walked where it can: the table of
        // saves that rewrite a list), or why none can.
        EXPECT_TRUE(row.otherComputer && *row.otherComputer) << row.name;
    }
    expectListed(windowsStoringByAButton(sources()), rows, "windows that store by a button");
}

// No caller writes what a window gave it once the window has closed (which would lose what was
// typed there when the write is refused), but those placed above with why.
TEST_F(ProgramCode, NoWindowsAnswerIsWrittenAfterTheWindowHasClosed)
{
    static const QRegularExpression answer(
        uR"(\.(Accept|Accepted|AcceptChanges|OkPressed|acceptChanges|accepted)\b(\(\))?|\.Ok\(\)|\.Ok\b|answers\.accept)"_s);
    static const QRegularExpression write(
        uR"(\b(Store\w*|Save\w*|Add\w+|Edit\w+|Apply\w*|Update\w*|Copy\w+|Delete\w*|Renumber\w*|Numbering\w*)\s*\(|\.execute\(|Transaction\b)"_s);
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
