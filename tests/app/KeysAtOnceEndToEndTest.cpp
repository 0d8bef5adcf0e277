// An official's keys that reach the program all at once, as on a loaded computer: pressed on a
// real X display's keyboard while the program is stopped, then taken in one go once it goes on.
// Every key stays in the row and cell it was typed for: the run screen's heat grid (times after a
// click, F6 and times, the wind box then F6 and times), a long jump's Field Series (marks and
// winds with Tab) and High Jump Heights (codes with Tab), read back from the meet.
#include "EndToEndSupport.h"
#include "RealDisplay.h"

#include <optional>

namespace velmora::test {
namespace {

enum class Screen { Heat, LongJump, HighJump };

struct AtOnceCase {
    const char* name;
    Screen screen;
    QString keys;       // as typed: '\r' Enter, '\t' Tab, "<F6>" a key of its own
    bool click;         // the keys follow a click on the first cell they are for
    const char* stored; // what the meet holds afterwards
};

QString walkOf(const AtOnceCase& c) { return u"xatonce-"_s + QString::fromLatin1(c.name); }

constexpr int Lanes = 8;
constexpr int Jumpers = 3;

// The heat's eight times, lane after lane, each ended with Enter.
QString laneTimes()
{
    QString typed;
    for (int lane = 1; lane <= Lanes; ++lane)
        typed += u"10.1"_s + QString::number(lane) + u'\r';
    return typed;
}
const char* const laneTimesStored = "10.11 10.12 10.13 10.14 10.15 10.16 10.17 10.18";

// Jumper a's (1 to 3) mark at attempt k: a foul for the second jumper's third attempt, else 6.xx
// growing with the attempt; its wind in tenths, head winds among them.
QString jumpMark(int a, int k) { return a == 2 && k == 3 ? u"f"_s : u"6."_s + QString::number(10 * k + a); }
int windTenths(int a, int k) { return (a * 7 + k * 3) % 31 - 15; }
QString windText(int tenths, bool signedAlways)
{
    const QString value = QString::number(std::abs(tenths) / 10.0, 'f', 1);
    return (tenths < 0 ? u"-"_s : signedAlways ? u"+"_s : QString()) + value;
}
// Each jumper's six marks and winds with Tab between them and after the sixth wind; a foul's
// wind cell is passed over with its Tab.
QString jumpsTyped()
{
    QString typed;
    for (int a = 1; a <= Jumpers; ++a)
        for (int k = 1; k <= 6; ++k)
            typed += jumpMark(a, k) + u'\t' + (jumpMark(a, k) == u"f"_s ? QString() : windText(windTenths(a, k), false)) + u'\t';
    return typed;
}
QString jumpsStored()
{
    QStringList jumpers;
    for (int a = 1; a <= Jumpers; ++a) {
        QStringList attempts;
        for (int k = 1; k <= 6; ++k)
            attempts << (jumpMark(a, k) == u"f"_s ? u"F -"_s : jumpMark(a, k) + u' ' + windText(windTenths(a, k), true));
        jumpers << attempts.join(u", "_s);
    }
    return jumpers.join(u" | "_s);
}

const AtOnceCase atOnceCases[] = {
    {"HeatTimesAfterAClick", Screen::Heat, laneTimes(), true, laneTimesStored},
    {"HeatF6AndTimes", Screen::Heat, u"<F6>"_s + laneTimes(), false, laneTimesStored},
    {"HeatWindF6AndTimes", Screen::Heat, u"<ctrl+w>1.2<F6>"_s + laneTimes(), false, "wind +1.2 | 10.11 10.12 10.13 10.14 10.15 10.16 10.17 10.18"},
    {"HeatWindEnterF6AndTimes", Screen::Heat, u"<ctrl+w>-0.4\r<F6>"_s + laneTimes(), false, "wind -0.4 | 10.11 10.12 10.13 10.14 10.15 10.16 10.17 10.18"},
    {"LongJumpMarksAndWindsWithTab", Screen::LongJump, jumpsTyped(), false, ""},
    {"HighJumpCodesWithTab", Screen::HighJump, u"o\txo\txxo\txo\to\txxx\t"_s, true,
     "180 O, 185 XO, 190 XXO | 180 XO, 185 O, 190 XXX"},
};

// The run screen's heat, the keyboard on the event list; the keys' point is lane 1's result.
Walk heatWalk()
{
    return [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
        check(becomesActive(&window), u"the main window is active once the Log-In window has closed"_s);
        expect(u"frmRun"_s, [&prompt](QWidget* run) {
            QTimer::singleShot(0, run, [run, &prompt] {
                workingIn() = run;
                chooseEventRow(run, 1);
                check(becomesActive(run), u"the run screen has the keyboard"_s);
                auto* heat = child<QTableView>(run, u"TDBGridHeat"_s);
                if (!heat)
                    return;
                const QPoint laneOne =
                    heat->visualRect(heat->model()->index(0, common::HeatColumn::ResultShown)).center();
                readyForKeys(heat->viewport(), [run, &prompt] {
                    check(prompt.texts().isEmpty(), u"the keys were taken without a word: "_s + prompt.texts().join(u'|'));
                    closeRun(run);
                }, laneOne);
            });
        });
        menu(window, u"mnuRun"_s);
    };
}

// The flight's series window from the run screen's Field Series; the keys' point is the first
// athlete's first open attempt (a long jump opens on it; a high jump's first height).
Walk seriesWalk(const QString& dialogName)
{
    return fieldSeriesWalk(dialogName, u"the series"_s, [](QWidget* dialog) {
        check(becomesActive(dialog), u"the series window has the keyboard"_s);
        workingIn() = dialog;
        auto* grid = child<QTableView>(dialog, u"TDBGridSeries"_s);
        if (!grid)
            return;
        const QPoint first = grid->visualRect(grid->model()->index(0, 4)).center();
        readyForKeys(grid->viewport(), [dialog] { click(dialog, u"cmdClose"_s); }, first);
    });
}

const bool atOnceWalks = [] {
    for (const AtOnceCase& c : atOnceCases) {
        for (const bool manager : {false, true}) {
            const QString name = walkOf(c) + (manager ? u"-wm"_s : QString());
            switch (c.screen) {
            case Screen::Heat:
                WalkRegistration{{name, heatWalk()}};
                break;
            case Screen::LongJump:
                WalkRegistration{{name, seriesWalk(u"frmRunFieldHorizSeries"_s)}};
                break;
            case Screen::HighJump:
                WalkRegistration{{name, seriesWalk(u"frmRunFieldVertSeries"_s)}};
                break;
            }
        }
    }
    return true;
}();

struct AtOnceRun {
    AtOnceCase c;
    bool windowManager;
};
void PrintTo(const AtOnceRun& r, std::ostream* os) { *os << r.c.name << (r.windowManager ? " under a window manager" : ""); }

std::vector<AtOnceRun> atOnceRuns()
{
    std::vector<AtOnceRun> runs;
    for (const AtOnceCase& c : atOnceCases)
        for (const bool manager : {false, true})
            runs.push_back({c, manager});
    return runs;
}

class KeysAtOnce : public EndToEnd, public ::testing::WithParamInterface<AtOnceRun> {};

INSTANTIATE_TEST_SUITE_P(Batches, KeysAtOnce, ::testing::ValuesIn(atOnceRuns()), [](const auto& info) {
    return std::string(info.param.c.name) + (info.param.windowManager ? "UnderAWindowManager" : "");
});

// The meet of the case's screen; what the case stores is read back from it by `storedOf`.
struct AtOnceMeet {
    std::vector<qint64> athletes;
    qint64 event = 0;
};

AtOnceMeet addCaseMeet(db::Database& file, Screen screen)
{
    AtOnceMeet meet;
    switch (screen) {
    case Screen::Heat:
        file.execute(u"UPDATE Meet SET record_windreadings = 1"_s);
        meet.event = addEvent(file, {{"Num_prelanes", Lanes}});
        for (int lane = 1; lane <= Lanes; ++lane)
            meet.athletes.push_back(
                addEntrant(file, meet.event, u"Lane"_s + QChar(u'A' + lane - 1), {{"Fin_heat", 1}, {"Fin_lane", lane}}));
        break;
    case Screen::LongJump:
        file.execute(u"UPDATE Meet SET record_windreadings = 1, check_times = 0"_s);
        meet.event = addEvent(file, {{"Event_stroke", "M"}, {"Event_dist", 0.0}, {"Trk_Field", "F"}, {"Num_prelanes", Jumpers}});
        for (int a = 1; a <= Jumpers; ++a)
            meet.athletes.push_back(
                addEntrant(file, meet.event, u"Leaper"_s + QChar(u'A' + a - 1), {{"Fin_heat", 1}, {"Fin_lane", a}}));
        break;
    case Screen::HighJump: {
        const auto [one, two] = addHighJumpOfTwo(file, u"Abel"_s, u"Bond"_s);
        meet.athletes = {one, two};
        break;
    }
    }
    return meet;
}

std::string storedOf(db::Database& file, Screen screen, const AtOnceMeet& meet)
{
    QStringList stored;
    switch (screen) {
    case Screen::Heat: {
        if (const auto wind = file.selectFirst(u"SELECT wind_reading FROM Windreading WHERE event_ptr = ?"_s, {meet.event}))
            stored << u"wind "_s + windText(qRound(wind->text(u"wind_reading"_s).trimmed().toDouble() * 10), true);
        QStringList times;
        for (const qint64 athlete : meet.athletes) {
            const auto row = file.selectFirst(u"SELECT Fin_Time FROM Entry WHERE Ath_no = ?"_s, {athlete});
            const double time = row && !row->isNull(u"Fin_Time"_s) ? row->toDouble(u"Fin_Time"_s) : 0;
            times << (time > 0 ? QString::number(time, 'f', 2) : u"-"_s);
        }
        stored << times.join(u' ');
        break;
    }
    case Screen::LongJump:
        for (const qint64 athlete : meet.athletes) {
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
    case Screen::HighJump:
        for (const qint64 athlete : meet.athletes)
            stored << heightCodes(file, athlete).join(u", "_s);
        break;
    }
    return stored.join(u" | "_s).toStdString();
}

// Keys pressed while the program could take none of them, then taken in one go: each lands in
// the cell it was typed for, and the meet holds each value in its athlete's row.
TEST_P(KeysAtOnce, EveryKeyLandsInTheCellItWasTypedFor)
{
    const AtOnceCase& c = GetParam().c;
    const VirtualDisplay display;
    ASSERT_FALSE(display.name().isEmpty()) << display.error().toStdString();
    std::optional<WindowManager> manager;
    if (GetParam().windowManager) {
        manager.emplace(display.name());
        ASSERT_TRUE(manager->error().isEmpty()) << manager->error().toStdString();
    }
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    AtOnceMeet rows;
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        rows = addCaseMeet(file, c.screen);
    }
    runOnDisplay(environment, display);
    const QString walk = walkOf(c) + (GetParam().windowManager ? u"-wm"_s : QString());
    QProcess program;
    start(program, walk, monthFirst);
    QByteArray said;
    const QString typed = pressedWhileStopped(program, display, said, keyNames(c.keys), out(), c.click);
    EXPECT_TRUE(typed.isEmpty()) << typed.toStdString();
    const ::testing::AssertionResult ran = finish(program, walk, monthFirst);
    std::cout << said.toStdString();
    ASSERT_TRUE(ran);
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    const std::string expected = c.screen == Screen::LongJump ? jumpsStored().toStdString() : std::string(c.stored);
    EXPECT_EQ(storedOf(file, c.screen, rows), expected);
}

} // namespace
} // namespace velmora::test
