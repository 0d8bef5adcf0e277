// The run screen's event list and open round as officials see them after the commands that
// change a round: the final seeded from the run screen's own Seeding menu shows at once as
// seeded with its heat and its runners, and Score Event leaves the row with the round's heats
// as the meet holds them, also when another computer seeded the round. The wind box follows the
// meet's wind preference from the first round shown after it changed. A time typed into a lane
// in which another computer stored one meanwhile is not stored over it: the official is told.
#include "EndToEndSupport.h"
#include "support/PdfText.h"

#include "common/HeatArray.h"
#include "database/session/MeetSettings.h"
#include "run/ResultEntry.h"
#include "run/RunRound.h"
#include "run/RunEventList.h"

#include <QDeadlineTimer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QThread>

#include <csignal>

namespace velmora::test {
namespace {

using namespace run::RunListColumn;

// The four runners of the men's 100 m: their preliminary times; the two of the final's two lanes go on.
const std::pair<const char*, double> prelims[] = {{"Ames", 10.9}, {"Best", 10.5}, {"Cole", 11.2}, {"Dunn", 10.7}};

// A cell of the run screen's event list (row from 1, a column of the list).
QString listCell(QWidget* run, int row, int column)
{
    auto* events = child<QTableView>(run, u"TDBGridEvt"_s);
    return events ? events->model()->index(row - 1, column).data().toString().trimmed() : QString();
}

// The row of the run screen's event list that lists a round of event 1, 0 when none does.
int roundRow(QWidget* run, const QString& roundLetter)
{
    auto* events = child<QTableView>(run, u"TDBGridEvt"_s);
    for (int r = 1; events && r <= events->model()->rowCount(); ++r)
        if (listCell(run, r, ShownNumber) == u"1"_s && listCell(run, r, Round) == roundLetter)
            return r;
    return 0;
}

// The names in the heat grid, joined by blanks.
QString heatNames(QWidget* run)
{
    auto* grid = child<QTableView>(run, u"TDBGridHeat"_s);
    QStringList names;
    for (int r = 0; grid && r < grid->model()->rowCount(); ++r) {
        const QString name = grid->model()->index(r, common::HeatColumn::Name).data().toString().trimmed();
        if (!name.isEmpty())
            names << name.section(u',', 0, 0);
    }
    names.sort();
    return names.join(u' ');
}

void tick(QWidget* parent, const QString& name, bool on)
{
    if (auto* box = child<QAbstractButton>(parent, name); box && box->isChecked() != on)
        box->click();
}

// Entry / Scoring Preferences: winds recorded or not.
void recordWinds(shell::frmVelmora& window, bool on)
{
    expect(u"frmScoringPrefTab"_s, [on](QWidget* prefs) {
        tick(prefs, u"chkScoring_14"_s, on);
        click(prefs, u"cmdOk"_s);
    });
    menu(window, u"mnuEntryScoringPref"_s);
    check(window.session().MeetSettings().record_windreadings == on, u"the meet's wind preference is stored"_s);
}

// The run screen shown from the Run menu: its wind box as it comes up on the round it shows,
// holding `shown`. Ctrl+W and `typed` typed where the keys then go, as an official would try it.
void windBoxOnShowing(shell::frmVelmora& window, bool live, const QString& shown, const QString& typed)
{
    expect(u"frmRun"_s, [live, shown, typed](QWidget* run) {
        QTimer::singleShot(0, run, [run, live, shown, typed] {
            auto* wind = child<QLineEdit>(run, u"txtWind"_s);
            if (!wind)
                return;
            check(heatCaption(run).contains(u"100 Meter"_s), u"the dash is shown: "_s + heatCaption(run));
            check(wind->isEnabled() == live, live ? u"the wind box takes a reading"_s : u"the wind box is greyed"_s);
            check(live || wind->toolTip() == u"Wind readings are off in the meet's preferences"_s,
                  u"the greyed box says why: "_s + wind->toolTip());
            check(wind->text().trimmed() == shown, u"the wind box shows "_s + shown + u": "_s + wind->text());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier);
            check((QApplication::focusWidget() == wind) == live, u"Ctrl+W goes to the wind box only while it is live"_s);
            if (!typed.isEmpty()) {
                QTest::keyClicks(QApplication::focusWidget(), typed);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            closeRun(run);
        });
    });
    menu(window, u"mnuRun"_s);
}

// Another computer's seeding of the final: the two fastest in lanes 1 and 2 of one heat.
void finalSeededOnAnotherComputer()
{
    db::Database other = db::Database::open(meetFile(), db::OpenMode::Shared);
    int lane = 0;
    for (const char* name : {"Best", "Dunn"})
        other.execute(u"UPDATE Entry SET Fin_heat = 1, Fin_lane = ? WHERE Ath_no = "
                      u"(SELECT Ath_no FROM Athlete WHERE Last_name = ?)"_s,
                      {++lane, QString::fromLatin1(name)});
    other.execute(u"UPDATE Event SET Event_stat = '2'"_s);
}

const WalkRegistration runListWalks{
    // Times typed into four lanes of the dash's first heat, lane after lane, until the program is killed
    // (a file in the output folder says the typing has begun). The hundredths are the lane's, so
    // no two lanes tie.
    {u"typeuntilkilled"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&) {
         expect(u"frmRun"_s, [](QWidget* run) {
             QTimer::singleShot(0, run, [run] {
                 QRandomGenerator random(QRandomGenerator::global()->generate());
                 for (int typed = 0; typed < 3000; ++typed) {
                     const int lane = typed % 4 + 1;
                     typeHeatCell(run, lane, common::HeatColumn::ResultShown,
                                  u"%1.%2%3"_s.arg(10 + random.bounded(3)).arg(random.bounded(10)).arg(lane));
                     if (typed == 4) {
                         QFile begun(outPath(u"typing"_s));
                         begun.open(QIODevice::WriteOnly);
                     }
                 }
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
     }},

    // The meet open for several computers: another computer stores lane 1's time while this
    // screen still shows the lane empty; the time typed here is refused with what is stored,
    // and the grid shows the stored time.
    {u"samelane"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         prompt.queueAnswer(ui::Answer::Yes);
         menu(window, u"mnuOpenSingleOrMultiUser"_s);
         prompt.clear();
         const database::MeetSession& session = window.session();
         expect(u"frmRun"_s, [&session, &prompt](QWidget* run) {
             QTimer::singleShot(0, run, [run, &session, &prompt] {
                 auto* grid = child<QTableView>(run, u"TDBGridHeat"_s);
                 if (!grid)
                     return;
                 auto cell = [grid](int row, int column) {
                     return grid->model()->index(row - 1, column).data().toString().trimmed();
                 };
                 check(typedOnAnotherComputer(session, 1, u"10.40"_s), u"the other computer stores lane 1's time"_s);
                 check(cell(1, common::HeatColumn::ResultShown).isEmpty(), u"this screen has not read it yet"_s);
                 typeHeatCell(run, 1, common::HeatColumn::ResultShown, u"10.50"_s);
                 settle();
                 check(prompt.texts().size() == 1
                           && prompt.texts().first().startsWith(u"Lane 1 (Ames, Pat): another computer stored 10.40 here meanwhile."_s),
                       u"the official is told what is stored: "_s + prompt.texts().join(u'|'));
                 check(cell(1, common::HeatColumn::ResultShown) == u"10.40"_s,
                       u"the grid shows the stored time: "_s + cell(1, common::HeatColumn::ResultShown));
                 prompt.clear();
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
     }},

    // The preliminaries listed, then the final's row chosen (nothing seeded yet) and seeded from
    // the run screen's Seeding menu: on return its row and its heat show the seeded final.
    {u"seedfinalhere"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             printPreviewTo(outPath(u"prelims.pdf"_s));
             QTimer::singleShot(0, run, [run, &prompt] {
                 chooseEventRow(run, roundRow(run, u"P"_s));
                 click(run, u"cmdList"_s);
                 settle();
                 const int final = roundRow(run, u"F"_s);
                 chooseEventRow(run, final);
                 check(listCell(run, final, StatusWord) == u"Un-Seeded"_s && heatNames(run).isEmpty(),
                       u"the final is not seeded yet: "_s + listCell(run, final, StatusWord) + u" / "_s + heatNames(run));
                 seedFinalHere(run, prompt);
                 check(roundRow(run, u"F"_s) == final, u"the list stays on the final"_s);
                 check(listCell(run, final, StatusWord) == u"Seeded"_s,
                       u"the final's row says Seeded: "_s + listCell(run, final, StatusWord));
                 check(listCell(run, final, HeatCount) == u"1"_s,
                       u"the final's row counts its heat: "_s + listCell(run, final, HeatCount));
                 check(heatNames(run) == u"Best Dunn"_s, u"the grid shows the finalists: "_s + heatNames(run));
                 check(heatCaption(run).contains(u"Final"_s), u"the caption names the final: "_s + heatCaption(run));
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
         check(prompt.texts().isEmpty(), u"nothing else is said: "_s + prompt.texts().join(u'|'));
     }},
    // The meet open for several computers and the final listed unseeded; another computer seeds
    // it. The final's row is chosen (its runners show), their times typed and Score Event
    // pressed: the row then says Scored and counts the final's heat.
    {u"scoreseededelsewhere"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         prompt.queueAnswer(ui::Answer::Yes);
         menu(window, u"mnuOpenSingleOrMultiUser"_s);
         check(window.session().MultiUserMode(), u"the meet is open for several computers"_s);
         prompt.clear();
         expect(u"frmRun"_s, [](QWidget* run) {
             QTimer::singleShot(0, run, [run] {
                 const int final = roundRow(run, u"F"_s);
                 check(listCell(run, final, StatusWord) == u"Un-Seeded"_s && listCell(run, final, HeatCount) == u"0"_s,
                       u"the final is listed unseeded: "_s + listCell(run, final, StatusWord) + u" / "_s
                           + listCell(run, final, HeatCount));
                 finalSeededOnAnotherComputer();
                 chooseEventRow(run, final);
                 check(heatNames(run) == u"Best Dunn"_s, u"the final's runners show: "_s + heatNames(run));
                 typeHeatCell(run, 1, common::HeatColumn::ResultShown, u"10.40"_s);
                 typeHeatCell(run, 2, common::HeatColumn::ResultShown, u"10.60"_s);
                 printPreviewTo(outPath(u"final.pdf"_s));
                 click(run, u"cmdScore"_s);
                 settle();
                 check(roundRow(run, u"F"_s) == final, u"the list stays on the final"_s);
                 check(listCell(run, final, StatusWord) == u"Scored"_s,
                       u"the final's row says Scored: "_s + listCell(run, final, StatusWord));
                 check(listCell(run, final, HeatCount) == u"1"_s,
                       u"the final's row counts its heat: "_s + listCell(run, final, HeatCount));
                 check(heatNames(run) == u"Best Dunn"_s, u"the grid still shows the final: "_s + heatNames(run));
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
         check(prompt.texts().isEmpty(), u"nothing else is said: "_s + prompt.texts().join(u'|'));
     }},
    // The run screen with winds recorded, then winds turned off in the meet's preferences: the
    // next showing greys the wind box of the round it shows, and a reading cannot be typed; on
    // again, the next showing takes one.
    {u"windsoff"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         windBoxOnShowing(window, true, QString(), u"1.2"_s);
         recordWinds(window, false);
         windBoxOnShowing(window, false, QString(), u"2.5"_s);
         recordWinds(window, true);
         windBoxOnShowing(window, true, u"1.2"_s, QString());
         check(prompt.texts().isEmpty(), u"nothing is said: "_s + prompt.texts().join(u'|'));
     }},
};

// The men's 100 m of two rounds, its preliminaries run and placed; the first two by place go on
// to a final of one heat.
void preliminariesRun(const QString& path)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    const qint64 event = addEvent(file, {{"Event_rounds", 2}, {"Event_stat", "A"}, {"Auto_seed", true}, {"Score_event", true}, {"Num_finlanes", 2},
                                         {"Adv_How", "2"}, {"Top_no1", 2}, {"Next_Best1", 0}, {"Heats_infinal", 1}});
    QList<double> sorted;
    for (const auto& [name, time] : prelims)
        sorted << time;
    std::sort(sorted.begin(), sorted.end());
    int lane = 0;
    for (const auto& [name, time] : prelims) {
        const int place = int(sorted.indexOf(time)) + 1;
        addEntrant(file, event, QString::fromLatin1(name),
                   {{"Pre_heat", 1}, {"Pre_lane", ++lane}, {"Pre_Time", time}, {"Pre_place", place},
                    {"Pre_heatplace", place}});
    }
}

TEST_F(EndToEnd, ScoreEventListsTheRoundWithTheHeatsAnotherComputerSeeded)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    preliminariesRun(meet());
    ASSERT_TRUE(run(u"scoreseededelsewhere"_s, monthFirst));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    EXPECT_EQ(file.selectFirst(u"SELECT Event_stat FROM Event"_s)->text(u"Event_stat"_s), u"S"_s);
    const QString printed = pdfText(QDir(out()).filePath(u"final.pdf"_s));
    EXPECT_TRUE(printed.contains(u"Best, Pat"_s) && printed.contains(u"10.40"_s)) << printed.toStdString();
}

TEST_F(EndToEnd, ATimeTypedWhereAnotherComputerStoredOneIsNotStoredOverIt)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 event = addEvent(file, {{"Num_prelanes", 2}});
        int lane = 0;
        for (const char* name : {"Ames", "Best"})
            addEntrant(file, event, QString::fromLatin1(name), {{"Fin_heat", 1}, {"Fin_lane", ++lane}});
    }
    ASSERT_TRUE(run(u"samelane"_s, monthFirst));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    EXPECT_NEAR(file.selectFirst(u"SELECT Fin_Time FROM Entry WHERE Fin_lane = 1"_s)->toDouble(u"Fin_Time"_s), 10.40, 0.001);
}

// An official killed at any moment while typing times on the run screen: the meet the next
// start finds holds each stored time with the places it gives.
TEST_F(EndToEnd, AnOfficialKilledWhileTypingTimesLeavesPlacesThatAgreeWithThem)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        // A dash of twenty heats of eight: each time typed places the whole round.
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 event = addEvent(file, {{"Num_prelanes", 8}});
        for (int heat = 1; heat <= 20; ++heat)
            for (int lane = 1; lane <= 8; ++lane)
                addEntrant(file, event, u"Runner%1"_s.arg(heat * 10 + lane), {{"Fin_heat", heat}, {"Fin_lane", lane}});
    }
    QRandomGenerator random(20261230);
    for (int kill = 1; kill <= 5; ++kill) {
        const QString begun = QDir(out()).filePath(u"typing"_s);
        QFile::remove(begun);
        QProcess program;
        start(program, u"typeuntilkilled"_s, monthFirst);
        ASSERT_TRUE(program.waitForStarted(30000));
        QDeadlineTimer deadline(60000);
        while (!QFile::exists(begun) && !deadline.hasExpired() && program.state() != QProcess::NotRunning)
            program.waitForFinished(20);
        ASSERT_TRUE(QFile::exists(begun)) << QString::fromLocal8Bit(program.readAll()).toStdString();
        QThread::msleep(random.bounded(100, 500));
        ::kill(pid_t(program.processId()), SIGKILL);
        ASSERT_TRUE(program.waitForFinished(30000));

        db::Database file = db::Database::open(meet(), db::OpenMode::Shared);
        const auto rows = file.select(u"SELECT Fin_lane, Fin_Time, Fin_place FROM Entry"_s);
        int timed = 0;
        for (const db::Row& row : rows) {
            const double time = row.toDouble(u"Fin_Time"_s);
            int expected = 0;
            if (time > 0) {
                ++timed;
                expected = 1;
                for (const db::Row& other : rows)
                    expected += other.toDouble(u"Fin_Time"_s) > 0 && other.toDouble(u"Fin_Time"_s) < time ? 1 : 0;
            }
            EXPECT_EQ(row.toInt(u"Fin_place"_s), expected)
                << "kill " << kill << ", lane " << row.toInt(u"Fin_lane"_s) << ", time " << time;
        }
        EXPECT_EQ(timed, 4) << "kill " << kill; // the four lanes typed into
    }
}

TEST_F(EndToEnd, TheWindBoxFollowsTheMeetsWindPreferenceFromTheFirstRoundShownAfterIt)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        file.execute(u"UPDATE Meet SET record_windreadings = 1"_s);
        const qint64 event = addEvent(file);
        int lane = 0;
        for (const char* name : {"Ames", "Best"})
            addEntrant(file, event, QString::fromLatin1(name), {{"Fin_heat", 1}, {"Fin_lane", ++lane}});
    }
    ASSERT_TRUE(run(u"windsoff"_s, monthFirst));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    const auto winds = file.select(u"SELECT wind_reading FROM Windreading"_s);
    ASSERT_EQ(winds.size(), 1u);
    EXPECT_EQ(winds.front().text(u"wind_reading"_s).trimmed(), u"1.2"_s) << "nothing typed on the greyed box is stored";
}

TEST_F(EndToEnd, AFinalSeededFromTheRunScreensSeedingMenuShowsAtOnceAsSeededWithItsRunners)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    preliminariesRun(meet());
    ASSERT_TRUE(run(u"seedfinalhere"_s, monthFirst));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    EXPECT_EQ(file.selectFirst(u"SELECT Event_stat FROM Event"_s)->text(u"Event_stat"_s), u"2"_s);
}

} // namespace
} // namespace velmora::test
