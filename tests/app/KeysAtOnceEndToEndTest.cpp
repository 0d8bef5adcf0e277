// An official's keys that reach the program all at once, as on a loaded computer: pressed on a
// real X display's keyboard while the program is stopped, then taken in one go once it goes on.
// Every key stays in the row and cell it was typed for: the run screen's heat grid (times after a
// click, F6 and times, the wind box then F6 and times, on to the next heat or event, competitor
// numbers typed into empty lanes with their times), a long jump's or a shot put's Field Series
// (marks and winds with Tab, also in a series the keys open and reopen) and High Jump Heights
// (codes and bar heights with Tab, also in the window the keys open), read back from the meet.
#include "EndToEndSupport.h"
#include "RealDisplay.h"

#include <QMessageBox>

#include <cmath>
#include <optional>

namespace velmora::test {
namespace {

// The meet a case types into: one heat of eight, two heats of four, two events of four, a heat of
// four whose lanes 2 and 4 are empty (competitor numbers 12 and 14 entered, in no lane), a long
// jump or a shot put of three, a high jump of two with its bar at 1.80, 1.85 and 1.90, or one
// with no bar set.
enum class Meet { OneHeat, TwoHeats, TwoEvents, WalkOns, LongJump, ShotPut, HighJump, HighJumpNoBar };
// Where the keys start: the run screen with the keyboard on its event list (the pointer on lane
// 1's result, or on the wind box), or the flight's series window (Field Series, High Jump Heights).
enum class Start { RunScreen, WindBox, Series };

struct AtOnceCase {
    const char* name;
    Meet meet;
    Start start;
    QString keys;   // as typed: '\r' Enter, '\t' Tab, "<F6>" a key of its own
    bool click;     // the keys follow a click on the first cell they are for
    QString stored; // what the meet holds afterwards
    // The messages the keys bring up, in order, each answered with Enter on the display once looked at.
    QStringList said = {};
};

QString walkOf(const AtOnceCase& c, bool windowManager)
{
    return u"xatonce-"_s + QString::fromLatin1(c.name) + (windowManager ? u"-wm"_s : QString());
}

constexpr int Jumpers = 3;

// Times 10.11 to 10.18 from `first` on, one after the other with Enter.
QString times(int first, int count)
{
    QString typed;
    for (int k = first; k < first + count; ++k)
        typed += u"10.1"_s + QString::number(k) + u'\r';
    return typed;
}
const QString eightTimes = u"10.11 10.12 10.13 10.14 10.15 10.16 10.17 10.18"_s;

// Jumper a's (1 to 3) mark at attempt k: a foul for the second jumper's third attempt, else 6.xx
// growing with the attempt; its wind in tenths, head winds among them.
QString jumpMark(int a, int k) { return a == 2 && k == 3 ? u"f"_s : u"6."_s + QString::number(10 * k + a); }
// Thrower a's mark at attempt k: 14.xx, the same foul.
QString throwMark(int a, int k) { return a == 2 && k == 3 ? u"f"_s : u"14."_s + QString::number(10 * k + a); }
int windTenths(int a, int k) { return (a * 7 + k * 3) % 31 - 15; }
QString windText(int tenths, bool signedAlways)
{
    const QString value = QString::number(std::abs(tenths) / 10.0, 'f', 1);
    return (tenths < 0 ? u"-"_s : signedAlways ? u"+"_s : QString()) + value;
}
// Jumpers `from` to `to`: each one's six marks and winds with Tab between them and after the
// sixth wind; a foul's wind cell is passed over with its Tab.
QString jumpsTyped(int from, int to)
{
    QString typed;
    for (int a = from; a <= to; ++a)
        for (int k = 1; k <= 6; ++k)
            typed += jumpMark(a, k) + u'\t' + (jumpMark(a, k) == u"f"_s ? QString() : windText(windTenths(a, k), false)) + u'\t';
    return typed;
}
// What the meet holds of each athlete's six attempts (`mark`), a foul as "F -", each mark with
// its wind in a long jump, or "-" for none.
QString attemptsStored(QString (*mark)(int, int), bool winds)
{
    QStringList athletes;
    for (int a = 1; a <= Jumpers; ++a) {
        QStringList attempts;
        for (int k = 1; k <= 6; ++k)
            attempts << (mark(a, k) == u"f"_s ? u"F -"_s
                                               : mark(a, k) + u' ' + (winds ? windText(windTenths(a, k), true) : u"-"_s));
        athletes << attempts.join(u", "_s);
    }
    return athletes.join(u" | "_s);
}
QString jumpsStored() { return attemptsStored(jumpMark, true); }
// The throwers' six marks each, Tab after every one.
QString throwsTyped()
{
    QString typed;
    for (int a = 1; a <= Jumpers; ++a)
        for (int k = 1; k <= 6; ++k)
            typed += throwMark(a, k) + u'\t';
    return typed;
}

const AtOnceCase atOnceCases[] = {
    {"HeatTimesAfterAClick", Meet::OneHeat, Start::RunScreen, times(1, 8), true, eightTimes},
    {"HeatF6AndTimes", Meet::OneHeat, Start::RunScreen, u"<F6>"_s + times(1, 8), false, eightTimes},
    {"HeatWindF6AndTimes", Meet::OneHeat, Start::RunScreen, u"<ctrl+w>1.2<F6>"_s + times(1, 8), false,
     u"wind +1.2 | "_s + eightTimes},
    {"HeatWindEnterF6AndTimes", Meet::OneHeat, Start::RunScreen, u"<ctrl+w>-0.4\r<F6>"_s + times(1, 8), false,
     u"wind -0.4 | "_s + eightTimes},
    {"HeatWindClickedF6AndTimes", Meet::OneHeat, Start::WindBox, u"0.8<F6>"_s + times(1, 8), true,
     u"wind +0.8 | "_s + eightTimes},
    // F5 to the next heat, Ctrl+F5 to the next event, each followed by F6 and its times.
    {"TwoHeatsF6AndTimesEach", Meet::TwoHeats, Start::RunScreen, u"<F6>"_s + times(1, 4) + u"<F5><F6>"_s + times(5, 4),
     false, eightTimes},
    {"TwoEventsF6AndTimesEach", Meet::TwoEvents, Start::RunScreen,
     u"<F6>"_s + times(1, 4) + u"<ctrl+F5><F6>"_s + times(5, 4), false, eightTimes},
    // Ctrl+F6 and an empty lane, its competitor number with Enter or Tab: the athlete takes the
    // lane and his time follows in his row, the next lane's after it; then another empty lane.
    {"WalkOnsNumberEnterAndItsTime", Meet::WalkOns, Start::RunScreen,
     u"<ctrl+F6>2\r12\r10.12\r10.13\r<ctrl+F6>4\r14\r10.14\r"_s, false, u"1:- 2:10.12 3:10.13 4:10.14"_s},
    {"WalkOnNumberTabAndItsTime", Meet::WalkOns, Start::RunScreen, u"<ctrl+F6>2\r12\t10.12\r10.13\r"_s, false,
     u"1:- 2:10.12 3:10.13 0:-"_s},
    // A number no athlete of the event has: the time typed for that lane is refused in its result
    // cell, the next lane's lands in the next lane.
    {"WalkOnNumberRefusedAndItsTime", Meet::WalkOns, Start::RunScreen, u"<ctrl+F6>2\r99\r10.12\r10.13\r"_s, false,
     u"1:- 0:- 3:10.13 0:-"_s,
     {u"Invalid Competitor Number or Athlete not eligible."_s, u"Lane 2 is empty: \"10.12\" was not stored."_s}},
    {"LongJumpMarksAndWindsWithTab", Meet::LongJump, Start::Series, jumpsTyped(1, Jumpers), false, jumpsStored()},
    // Ctrl+F on the run screen opens the series: the marks typed at once after it are its; Esc
    // (the open cell's, then the window's) closes it, and Ctrl+F opens it again on the next jumper.
    {"LongJumpOpenedWithCtrlFAndItsMarks", Meet::LongJump, Start::RunScreen, u"<ctrl+f>"_s + jumpsTyped(1, Jumpers),
     false, jumpsStored()},
    {"LongJumpClosedWithEscAndOpenedAgain", Meet::LongJump, Start::RunScreen,
     u"<ctrl+f>"_s + jumpsTyped(1, 1) + u"<Escape><Escape><ctrl+f>"_s + jumpsTyped(2, Jumpers), false, jumpsStored()},
    {"ShotPutOpenedWithCtrlFAndItsMarks", Meet::ShotPut, Start::RunScreen, u"<ctrl+f>"_s + throwsTyped(), false,
     attemptsStored(throwMark, false)},
    {"HighJumpCodesWithTab", Meet::HighJump, Start::Series, u"o\txo\txxo\txo\to\txxx\t"_s, true,
     u"180 O, 185 XO, 190 XXO | 180 XO, 185 O, 190 XXX"_s},
    {"HighJumpBarHeightsWithTab", Meet::HighJumpNoBar, Start::Series, u"1.80\t1.85\t1.90\t"_s, true,
     u"bar 180 185 190 0"_s},
    // High Jump Heights opens with the keyboard on the first bar height not yet typed: the heights
    // typed as it opens are each kept.
    {"HighJumpOpenedWithCtrlFAndItsBar", Meet::HighJumpNoBar, Start::RunScreen, u"<ctrl+f>1.80\t1.85\t1.90\t"_s,
     false, u"bar 180 185 190 0"_s},
};

// The run screen's heat, the keyboard on the event list; the keys' point is lane 1's result, or
// the wind box. The series window the keys open there (`opened`, none when empty; the same
// window each time) is expected, and closed at the end with its attempts stored.
Walk runScreenWalk(bool windBox, const QString& opened, const QStringList& said)
{
    return [windBox, opened, said](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
        check(becomesActive(&window), u"the main window is active once the Log-In window has closed"_s);
        expect(u"frmRun"_s, [&prompt, windBox, opened, said](QWidget* run) {
            if (!opened.isEmpty())
                expect(opened, [](QWidget* series) { workingIn() = series; });
            // Each message by its text: a box still up is not taken for the next one.
            for (const QString& text : said)
                expected().push_back({text,
                                      [text](QWidget* w) {
                                          const auto* box = qobject_cast<QMessageBox*>(w);
                                          return box && box->text() == text;
                                      },
                                      [run](QWidget*) { answerOnDisplay(run, [] {}); }});
            QTimer::singleShot(0, run, [run, &prompt, windBox, said] {
                workingIn() = run;
                chooseEventRow(run, 1);
                check(becomesActive(run), u"the run screen has the keyboard"_s);
                auto* heat = child<QTableView>(run, u"TDBGridHeat"_s);
                auto* wind = child<QLineEdit>(run, u"txtWind"_s);
                if (!heat || !wind)
                    return;
                const QPoint laneOne =
                    heat->visualRect(heat->model()->index(0, common::HeatColumn::ResultShown)).center();
                QWidget* over = windBox ? static_cast<QWidget*>(wind) : heat->viewport();
                const auto done = [run, &prompt, said] {
                    check(prompt.texts() == said, u"the keys were taken with: "_s + prompt.texts().join(u'|'));
                    if (QWidget* series = QApplication::activeModalWidget(); series && series != run)
                        click(series, u"cmdClose"_s);
                    QTimer::singleShot(0, run, [run] { closeRun(run); });
                };
                readyForKeys(over, [run, said, done] {
                    if (said.isEmpty()) {
                        done();
                        return;
                    }
                    // Each message answered, and the keys held behind it gone on.
                    const auto answered = [] {
                        return expected().empty() && !qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    };
                    onceItHolds(run, u"every message was answered"_s, answered,
                                [run, done] { QTimer::singleShot(800, run, done); });
                }, windBox ? std::optional<QPoint>() : laneOne);
            });
        });
        menu(window, u"mnuRun"_s);
    };
}

// The flight's series window from the run screen's Field Series; the keys' point is the first
// cell of `gridName` they are for: the first athlete's first attempt or height, or bar height 1.
Walk seriesWalk(const QString& dialogName, const QString& gridName, int column)
{
    return fieldSeriesWalk(dialogName, u"the series"_s, [gridName, column](QWidget* dialog) {
        check(becomesActive(dialog), u"the series window has the keyboard"_s);
        workingIn() = dialog;
        auto* grid = child<QTableView>(dialog, gridName);
        if (!grid)
            return;
        const QPoint first = grid->visualRect(grid->model()->index(0, column)).center();
        readyForKeys(grid->viewport(), [dialog] { click(dialog, u"cmdClose"_s); }, first);
    });
}

Walk walkFor(const AtOnceCase& c)
{
    const bool vertical = c.meet == Meet::HighJump || c.meet == Meet::HighJumpNoBar;
    const QString series = vertical ? u"frmRunFieldVertSeries"_s : u"frmRunFieldHorizSeries"_s;
    if (c.start != Start::Series)
        return runScreenWalk(c.start == Start::WindBox, c.keys.contains(u"<ctrl+f>"_s) ? series : QString(), c.said);
    if (!vertical)
        return seriesWalk(series, u"TDBGridSeries"_s, 4);
    if (c.meet == Meet::HighJumpNoBar)
        return seriesWalk(u"frmRunFieldVertSeries"_s, u"TDBGridHts"_s, 0);
    return seriesWalk(u"frmRunFieldVertSeries"_s, u"TDBGridSeries"_s, 4);
}

const bool atOnceWalks = [] {
    for (const AtOnceCase& c : atOnceCases)
        for (const bool manager : {false, true})
            WalkRegistration{{walkOf(c, manager), walkFor(c)}};
    return true;
}();

struct AtOnceRun {
    const AtOnceCase* c;
    bool windowManager;
};
void PrintTo(const AtOnceRun& r, std::ostream* os) { *os << r.c->name << (r.windowManager ? " under a window manager" : ""); }

std::vector<AtOnceRun> atOnceRuns()
{
    std::vector<AtOnceRun> runs;
    for (const AtOnceCase& c : atOnceCases)
        for (const bool manager : {false, true})
            runs.push_back({&c, manager});
    return runs;
}

class KeysAtOnce : public EndToEnd, public ::testing::WithParamInterface<AtOnceRun> {};

INSTANTIATE_TEST_SUITE_P(Batches, KeysAtOnce, ::testing::ValuesIn(atOnceRuns()), [](const auto& info) {
    return std::string(info.param.c->name) + (info.param.windowManager ? "UnderAWindowManager" : "");
});

// The rows a case stores into, in the order they are typed: athletes, or the flight's bar.
struct AtOnceRows {
    std::vector<qint64> athletes;
    qint64 event = 0;
};

AtOnceRows addCaseMeet(db::Database& file, Meet meet)
{
    AtOnceRows rows;
    const auto addLanes = [&](qint64 event, int heat, int lanes, const QString& name) {
        for (int lane = 1; lane <= lanes; ++lane)
            rows.athletes.push_back(addEntrant(file, event, name + QChar(u'A' + lane - 1),
                                               {{"Fin_heat", heat}, {"Fin_lane", lane}}));
    };
    switch (meet) {
    case Meet::OneHeat:
        file.execute(u"UPDATE Meet SET record_windreadings = 1"_s);
        rows.event = addEvent(file, {{"Num_prelanes", 8}});
        addLanes(rows.event, 1, 8, u"Lane"_s);
        break;
    case Meet::TwoHeats:
        rows.event = addEvent(file);
        addLanes(rows.event, 1, 4, u"First"_s);
        addLanes(rows.event, 2, 4, u"Second"_s);
        break;
    case Meet::TwoEvents:
        rows.event = addEvent(file);
        addLanes(rows.event, 1, 4, u"Dash"_s);
        addLanes(addEvent(file, {{"Event_no", 2}, {"Event_dist", 200.0}}), 1, 4, u"Furlong"_s);
        break;
    case Meet::WalkOns:
        file.execute(u"UPDATE Meet SET use_compnumbers = 1"_s);
        rows.event = addEvent(file);
        for (int lane = 1; lane <= 4; ++lane) {
            const QVariantMap placed{{"Fin_heat", 1}, {"Fin_lane", lane}};
            rows.athletes.push_back(addEntrant(file, rows.event, u"Lane"_s + QChar(u'A' + lane - 1),
                                               lane % 2 == 1 ? placed : QVariantMap{},
                                               {{"Ath_Sex", "M"}, {"Comp_no", 10 + lane}}));
        }
        break;
    case Meet::LongJump:
    case Meet::ShotPut:
        file.execute(u"UPDATE Meet SET record_windreadings = 1, check_times = 0"_s);
        rows.event = addEvent(file, {{"Event_stroke", meet == Meet::LongJump ? "M" : "R"}, {"Event_dist", 0.0},
                                     {"Trk_Field", "F"}, {"Num_prelanes", Jumpers}});
        addLanes(rows.event, 1, Jumpers, meet == Meet::LongJump ? u"Leaper"_s : u"Putter"_s);
        break;
    case Meet::HighJump:
    case Meet::HighJumpNoBar: {
        const auto [one, two] =
            addHighJumpOfTwo(file, u"Abel"_s, u"Bond"_s, meet == Meet::HighJump ? QList<int>{180, 185, 190} : QList<int>{});
        rows.athletes = {one, two};
        break;
    }
    }
    return rows;
}

QString storedOf(db::Database& file, Meet meet, const AtOnceRows& rows)
{
    QStringList stored;
    switch (meet) {
    case Meet::OneHeat:
    case Meet::TwoHeats:
    case Meet::TwoEvents: {
        if (const auto wind = file.selectFirst(u"SELECT wind_reading FROM Windreading WHERE event_ptr = ?"_s, {rows.event}))
            stored << u"wind "_s + windText(qRound(wind->text(u"wind_reading"_s).trimmed().toDouble() * 10), true);
        QStringList results;
        for (const qint64 athlete : rows.athletes) {
            const auto row = file.selectFirst(u"SELECT Fin_Time FROM Entry WHERE Ath_no = ?"_s, {athlete});
            const double time = row && !row->isNull(u"Fin_Time"_s) ? row->toDouble(u"Fin_Time"_s) : 0;
            results << (time > 0 ? QString::number(time, 'f', 2) : u"-"_s);
        }
        stored << results.join(u' ');
        break;
    }
    case Meet::WalkOns: {
        QStringList lanes;
        for (const qint64 athlete : rows.athletes) {
            const auto row = file.selectFirst(u"SELECT Fin_lane, Fin_Time FROM Entry WHERE Ath_no = ?"_s, {athlete});
            const double time = row && !row->isNull(u"Fin_Time"_s) ? row->toDouble(u"Fin_Time"_s) : 0;
            lanes << QString::number(row ? row->toInt(u"Fin_lane"_s) : 0) + u':'
                         + (time > 0 ? QString::number(time, 'f', 2) : u"-"_s);
        }
        stored << lanes.join(u' ');
        break;
    }
    case Meet::LongJump:
    case Meet::ShotPut:
        for (const qint64 athlete : rows.athletes) {
            QStringList attempts;
            for (const db::Row& row : file.select(u"SELECT * FROM SeriesHoriz WHERE Ath_no = ? ORDER BY Attempt_no"_s,
                                                  {athlete})) {
                const QString status = row.text(u"Res_stat"_s).trimmed();
                const QString wind = row.text(u"Res_wind"_s).trimmed();
                attempts << (status.isEmpty() ? QString::number(row.value(u"Res_dist"_s).toFloat(), 'f', 2) : status) + u' '
                                + (wind.isEmpty() ? u"-"_s : windText(qRound(wind.toDouble() * 10), true));
            }
            stored << attempts.join(u", "_s);
        }
        break;
    case Meet::HighJump:
        for (const qint64 athlete : rows.athletes)
            stored << heightCodes(file, athlete).join(u", "_s);
        break;
    case Meet::HighJumpNoBar: {
        const auto bar = file.selectFirst(u"SELECT h1_dist, h2_dist, h3_dist, h4_dist FROM SeriesVertColumns"_s);
        QStringList heights;
        for (int n = 1; bar && n <= 4; ++n)
            heights << QString::number(bar->toInt(u"h%1_dist"_s.arg(n)));
        stored << u"bar "_s + heights.join(u' ');
        break;
    }
    }
    return stored.join(u" | "_s);
}

// Keys pressed while the program could take none of them, then taken in one go: each lands in
// the cell it was typed for, and the meet holds each value in its athlete's row.
TEST_P(KeysAtOnce, EveryKeyLandsInTheCellItWasTypedFor)
{
    const AtOnceCase& c = *GetParam().c;
    const Desktop desktop(GetParam().windowManager);
    ASSERT_TRUE(desktop.error().isEmpty()) << desktop.error().toStdString();
    const VirtualDisplay& display = desktop.display();
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    AtOnceRows rows;
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        rows = addCaseMeet(file, c.meet);
    }
    runOnDisplay(environment, display);
    const QString walk = walkOf(c, GetParam().windowManager);
    QProcess program;
    start(program, walk, monthFirst);
    QByteArray said;
    const QString typed = pressedWhileStopped(program, display, said, keyNames(c.keys), out(), c.click);
    EXPECT_TRUE(typed.isEmpty()) << typed.toStdString();
    const ::testing::AssertionResult ran = finish(program, walk, monthFirst);
    std::cout << said.toStdString();
    ASSERT_TRUE(ran);
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    EXPECT_EQ(storedOf(file, c.meet, rows).toStdString(), c.stored.toStdString());
}

} // namespace
} // namespace velmora::test
