/*
 * Types marks and winds into a HorizontalSeries for a flight of two athletes, then reads back both
 * the SeriesHoriz rows and the grid it shows. make builds the event, the athletes, their entries
 * and the series, so it has to run before enter or stored can be used. Typed numbers pass through
 * local, and the suite runs once with a decimal point and once with a comma. Two series on the
 * same meet play two computers, and the last test carries the best attempts on into an open round
 * and its Entry rows.
 */
#include "RunTest.h"

#include "common/HeatArray.h"
#include "run/FieldSeriesHorizontal.h"
#include "run/FieldSeriesVertical.h"
#include "run/ResultEntry.h"
#include "run/RunRound.h"
#include "database/session/NetworkUsers.h"

using namespace velmora::run;
using namespace velmora::common::HeatColumn;
using velmora::common::GridArray;

namespace velmora::test {
namespace {

// One flight of a long jump (wind per attempt) or a shot put of two athletes.
class HorizontalSeriesTest : public RunTest, public ::testing::WithParamInterface<bool> {
protected:
    // Adds a new event and two new athletes at each call and leaves the earlier ones in the meet.
    // Grid rows start at 1 and the athletes list at 0, so row 1 is athletes[0], Ames, and row 2 is
    // athletes[1], Best.
    void make(const QString& kind, bool wind)
    {
        event = addEvent({{"Trk_Field", "F"}, {"Event_stroke", kind}, {"Event_dist", 0.0}});
        athletes.clear();
        for (const char* name : {"Ames", "Best"}) {
            athletes << addAthlete(name);
            addRow("Entry", {{"Event_ptr", event}, {"Ath_no", athletes.last()}, {"Fin_heat", 1},
                             {"Fin_lane", int(athletes.size())}});
        }
        // The event, kind, wind setting and flight are all set before LoadAttempts runs below,
        // since the attempts are read for them.
        s = std::make_unique<HorizontalSeries>(meet(), session.services(), prompt());
        s->EvtPtr = event;
        s->Abbr = kind;
        s->WindPerAttempt = wind;
        s->HeatLanes = GridArray(1, 2, 0, HeatLanesLastColumn);
        for (int r = 1; r <= 2; ++r) {
            for (int c = 0; c <= HeatLanesLastColumn; ++c)
                s->HeatLanes.set(r, c, " ");
            s->HeatLanes.set(r, HeatLaneColumn::Name, r == 1 ? "Ames" : "Best");
            s->HeatLanes.set(r, HeatLaneColumn::AthNo, QString::number(athletes[r - 1]));
        }
        s->LoadAttempts();
    }
    // The tests write numbers with a point; in the comma run 7.10 becomes 7,10, as a user there
    // would type it. Texts without a point, such as foul or p, pass unchanged.
    QString local(QString text) const { return GetParam() ? text : text.replace('.', ','); }
    // The wind is typed only once the mark was taken, so a false result does not mean that nothing
    // was stored: the mark may be in the meet and its wind refused.
    bool enter(int row, int attempt, const QString& mark, const QString& wind = {})
    {
        bool ok = s->EnterCell(row, s->markColumn(attempt), local(mark));
        if (ok && !wind.isEmpty())
            ok = s->EnterCell(row, s->windColumn(attempt), local(wind));
        return ok;
    }
    // Joins an athlete's rows in attempt order as distance/status/wind. The status is not trimmed,
    // so a plain mark keeps its space: 7.10 with wind 1.2 reads 7.1/ /1.2, while a foul reads
    // 0/F/.
    QString stored(qint64 ath)
    {
        QStringList rows;
        for (const db::Row& row : meet().select("SELECT * FROM SeriesHoriz WHERE Ath_no = ? ORDER BY Attempt_no", {ath}))
            rows << QString::number(row.value("Res_dist").toFloat()) + "/" + row.text("Res_stat") + "/"
                        + row.text("Res_wind").trimmed();
        return rows.join(',');
    }

    qint32 event = 0;
    QList<qint64> athletes;
    std::unique_ptr<HorizontalSeries> s;
};

// The parameter is the decimalPoint setting: true gives the Point run, false the Comma run.
INSTANTIATE_TEST_SUITE_P(Separators, HorizontalSeriesTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? std::string("Point") : std::string("Comma"); });

TEST_P(HorizontalSeriesTest, AttemptsAreStoredAsTypedAndTheGreatestEarliestMarkIsBest)
{
    common::SystemFormats formats;
    formats.decimalPoint = GetParam();
    session.services().setFormats(formats);
    make("M", true);
    ASSERT_TRUE(enter(1, 1, "7.10", "1.2"));
    ASSERT_TRUE(enter(1, 2, "foul"));
    ASSERT_TRUE(enter(1, 3, "7.35", "0.8"));
    ASSERT_TRUE(enter(1, 4, "p"));
    ASSERT_TRUE(enter(1, 5, "7.35", "2.5"));
    // The expected text is the same for both separators, because the meet holds numbers and not
    // the typed text. A foul or a pass is a row of its own with distance 0, so the attempts after
    // it keep their numbers.
    EXPECT_EQ(stored(athletes[0]), "7.1/ /1.2,0/F/,7.35/ /0.8,0/P/,7.35/ /2.5");
    EXPECT_EQ(s->AttemptsArray.text(1, s->markColumn(2)), "F");
    // 7.35 stands at attempt 3 with wind 0.8 and at attempt 5 with wind 2.5. The wind tells which
    // of the two was chosen, and the foul and the pass leave no trace in the status.
    const BestAttempt best = s->BestOf(athletes[0]);
    EXPECT_FLOAT_EQ(best.value, 7.35f);
    EXPECT_EQ(best.status, " ");
    EXPECT_EQ(best.wind, "0.8"); // readings are stored with a point

    // Refusals store nothing: a status of the round, a wind of ten or more.
    prompt().clear();
    EXPECT_FALSE(enter(2, 1, "DNS"));
    EXPECT_FALSE(enter(2, 1, "7.00", "12.5"));
    EXPECT_FALSE(prompt().texts().isEmpty());
    EXPECT_EQ(stored(athletes[1]), "7/ /"); // the mark went in before its wind was refused
    // Six attempts were stored, five for Ames and one for Best, yet there are two entries: the
    // count follows the athletes and not the attempts.
    EXPECT_EQ(s->Changed.size(), 2);
}

// Two computers on one flight: an attempt typed where the meet holds another computer's mark
// or wind, which this screen did not show when the value was typed, is not stored over it; the
// cell then shows what the meet holds. An attempt the other computer left as it was takes it.
TEST_P(HorizontalSeriesTest, AnAttemptIsStoredOnlyOverWhatTheScreenShowedWhenItWasTyped)
{
    common::SystemFormats formats;
    formats.decimalPoint = GetParam();
    session.services().setFormats(formats);
    struct Case {
        const char* what;
        int othersAttempt;   // the other computer types 7.12 (and wind 1.2) into Ames's attempt
        bool readAgain;      // this screen read the attempts again since the value was typed
        bool againstBefore;  // judged against what it showed before
        bool wind;           // this screen types the attempt's wind (0.5), not its mark (7.30)
        HorizontalSeries::Entry entry;
        const char* stored;  // Ames's stored attempts afterwards
        const char* told;
    };
    using Entry = HorizontalSeries::Entry;
    // The fourth case shows that mark and wind are stored apart: 7.30 replaces the 7.12 now on the
    // screen, but the other computer's wind of 1.2 stays. In the third case the screen shows the
    // same 7.12, yet the value is refused because it is judged against the earlier text.
    const Case cases[] = {
        {"another's mark never shown", 2, false, false, false, Entry::StoredElsewhere, "7.12/ /1.2",
         "Attempt 2 of Ames: another computer stored 7.12m here meanwhile.\rYour 7.30m was not stored; the series now "
         "shows what the meet holds."},
        {"another's wind never shown", 2, false, false, true, Entry::StoredElsewhere, "7.12/ /1.2",
         "The wind of attempt 2 of Ames: another computer stored +1.2 here meanwhile.\rYour +0.5 was not stored; the "
         "series now shows what the meet holds."},
        {"another's mark shown only after it was typed", 2, true, true, false, Entry::StoredElsewhere, "7.12/ /1.2", ""},
        {"another's mark shown before it was typed", 2, true, false, false, Entry::Stored, "7.3/ /1.2", ""},
        {"another attempt", 3, false, false, false, Entry::Stored, "7.3/ /,7.12/ /1.2", ""},
    };
    for (const Case& c : cases) {
        meet().execute("DELETE FROM SeriesHoriz");
        make("M", true);
        // A second series on the same database and flight plays the other computer. It loads
        // before it types, so both start from the same empty attempts.
        HorizontalSeries other(meet(), session.services(), prompt());
        other.EvtPtr = s->EvtPtr;
        other.Abbr = "M";
        other.WindPerAttempt = true;
        other.HeatLanes = s->HeatLanes;
        other.LoadAttempts();
        // Taken before the other series types and before any new read; later the cell could
        // already show 7.12 and the third case would have nothing to refuse.
        const QString before = s->AttemptsArray.text(1, c.wind ? s->windColumn(2) : s->markColumn(2));
        ASSERT_TRUE(other.EnterCell(1, other.markColumn(c.othersAttempt), local("7.12")));
        ASSERT_TRUE(other.EnterCell(1, other.windColumn(c.othersAttempt), local("1.2")));
        if (c.readAgain)
            s->LoadAttempts();
        prompt().clear();
        QList<common::StoredElsewhere> gathered;
        const int column = c.wind ? s->windColumn(2) : s->markColumn(2);
        // Without an expected text the entry is judged against what the grid shows now. When a
        // list is passed, a refusal is put there and not shown to the user, which is why the third
        // case expects no message but one gathered item.
        const Entry entry = s->EnterTyped(1, column, local(c.wind ? "0.5" : "7.30"),
                                          c.againstBefore ? std::optional<QString>(before) : std::nullopt,
                                          c.againstBefore ? &gathered : nullptr);
        EXPECT_EQ(int(entry), int(c.entry)) << c.what;
        EXPECT_EQ(stored(athletes[0]), c.stored) << c.what;
        // Only the numbers are turned to the comma, piece by piece. Passing the whole message
        // through local would also change the full stops that end its sentences.
        const QString told = QString::fromLatin1(c.told).replace("7.", local("7.")).replace("+1.2", local("+1.2"));
        EXPECT_EQ(prompt().texts().join('|'), QString(told).replace("+0.5", local("+0.5"))) << c.what;
        EXPECT_EQ(gathered.size(), c.againstBefore && c.entry == Entry::StoredElsewhere ? 1 : 0) << c.what;
        if (c.entry == Entry::StoredElsewhere) {
            // A refused cell shows the mark in the separator in use and with its unit, but the
            // wind with a point in both runs.
            EXPECT_EQ(s->AttemptsArray.text(1, column).trimmed(), c.wind ? "1.2" : local("7.12m")) << c.what;
        }
    }
}

TEST_P(HorizontalSeriesTest, TheCursorGoesOnFromTheLastAttemptToTheNextAthletesFirstOpenOne)
{
    common::SystemFormats formats;
    formats.decimalPoint = GetParam();
    session.services().setFormats(formats);
    make("M", true); // marks in columns 4, 6 … 14, winds after them, Best in 16
    // Best's first attempt is taken, so his first open one is attempt 2 in column 6. That is where
    // the move forward from row 1, column 15 has to land.
    ASSERT_TRUE(enter(2, 1, "6.50", "0.5"));
    // A cell passed over as it shows stores nothing.
    ASSERT_TRUE(s->EnterCell(1, s->markColumn(1), " "));
    EXPECT_EQ(stored(athletes[0]), "");
    using Move = HorizontalSeries::Move;
    // Moves that would leave the grid stay where they are: forward from the last wind of row 2,
    // back from the first mark of row 1, up from row 1. Back from the first mark of row 2 goes to
    // the last wind of row 1, although that is empty.
    const struct {
        int row, column;
        Move move;
        int toRow, toColumn;
    } cases[] = {
        {1, 4, Move::Forward, 1, 5},   {1, 14, Move::Forward, 1, 15}, {1, 15, Move::Forward, 2, 6},
        {2, 15, Move::Forward, 2, 15}, {2, 4, Move::Back, 1, 15},     {1, 4, Move::Back, 1, 4},
        {1, 8, Move::Down, 2, 8},      {1, 8, Move::Up, 1, 8},        {2, 9, Move::Up, 1, 9},
    };
    for (const auto& c : cases) {
        const HorizontalSeries::Cell to = s->NextCell(c.row, c.column, c.move);
        // Row and column are packed into one number, so row 2, column 6 is compared as 206.
        EXPECT_EQ(to.row * 100 + to.column, c.toRow * 100 + c.toColumn) << c.row << "," << c.column;
    }
    // An athlete whose six attempts are all in is passed over.
    for (int k = 1; k <= 6; ++k)
        ASSERT_TRUE(enter(2, k, "6.0" + QString::number(k)));
    // Zero means that no attempt is open. These six marks came without winds, so a mark alone
    // fills an attempt.
    EXPECT_EQ(s->FirstOpenAttempt(2), 0);
    EXPECT_EQ(s->NextCell(1, 15, Move::Forward).row, 1);
}

TEST_P(HorizontalSeriesTest, WithoutAMarkTheFoulOutranksTheNoMark)
{
    common::SystemFormats formats;
    formats.decimalPoint = GetParam();
    session.services().setFormats(formats);
    make("O", false);
    const struct {
        QStringList attempts;
        const char* status;
    } cases[] = {{{"F", "N"}, "F"}, {{"N", "F"}, "F"}, {{"N"}, "N"}, {{"P", "P"}, " "}, {{"F", "12.50"}, " "}};
    // The cases share one event and one athlete, so the rows of the case before have to go first.
    // Passes alone give a blank status, and a mark beats the foul before it.
    for (const auto& c : cases) {
        meet().execute("DELETE FROM SeriesHoriz");
        // The screen shows the emptied series: an attempt is stored only over what it shows.
        s->LoadAttempts();
        for (int k = 0; k < c.attempts.size(); ++k)
            ASSERT_TRUE(enter(1, k + 1, c.attempts[k]));
        EXPECT_EQ(s->BestOf(athletes[0]).status, QString(c.status)) << c.attempts.join(' ').toStdString();
    }
    EXPECT_FALSE(s->BestOf(athletes[1]).any);
}

TEST_P(HorizontalSeriesTest, TheBestAttemptsBecomeTheRoundsResults)
{
    common::SystemFormats formats;
    formats.decimalPoint = GetParam();
    session.services().setFormats(formats);
    setMeet({{"record_windreadings", true}});
    make("M", true);
    ASSERT_TRUE(enter(1, 1, "6.90", "1.1"));
    ASSERT_TRUE(enter(1, 2, "7.05", "2.1"));
    ASSERT_TRUE(enter(2, 1, "f"));

    // The round is built by hand with the same event and athletes, in the same row order as the
    // series.
    OpenRound round;
    round.open = true;
    round.lockHeld = true;
    round.eventPtr = event;
    round.roundLetter = "F";
    round.indRel = "I";
    round.trkField = "F";
    round.kind = "M";
    round.windPerAttempt = true;
    round.rows = GridArray(1, 2, 0, common::HeatArrayLastColumn);
    for (int r = 1; r <= 2; ++r) {
        for (int c = 0; c <= common::HeatArrayLastColumn; ++c)
            round.rows.set(r, c, " ");
        round.rows.set(r, Heat, "1");
        round.rows.set(r, Lane, QString::number(r));
        round.rows.set(r, Competitor, QString::number(athletes[r - 1]));
        round.rows.set(r, Name, r == 1 ? "Ames" : "Best");
        round.rows.set(r, Result, "0");
        round.rows.set(r, Disqualified, false);
        round.rows.set(r, Exhibition, false);
    }
    database::TakeEventLock(database::LockTable::Event, event, session); // this user runs the round
    PlacingState state;
    // The facts are loaded into state before the results are stored, as StoreSeriesResults takes
    // them from there.
    LoadResultFacts(session, round, 1, state);
    ASSERT_TRUE(StoreSeriesResults(session, round, state, *s));
    auto entry = [&](qint64 ath) {
        const auto row = meet().selectFirst("SELECT * FROM Entry WHERE Ath_no = ?", {ath});
        return QString::number(row->value("Fin_Time").toFloat()) + "/" + row->text("Fin_stat") + "/"
               + row->text("Fin_wind").trimmed();
    };
    // The longer second attempt is the result and brings its own wind, 2.1, not the 1.1 of the
    // first.
    EXPECT_EQ(entry(athletes[0]), "7.05/ /2.1");
    EXPECT_EQ(entry(athletes[1]), "0/F/-0.0");
    // The round's rows are updated along with the meet: the Entry row holds the letter F, the
    // screen the full word.
    EXPECT_EQ(round.rows.text(2, ResultShown), "FOUL");
}

} // namespace
} // namespace velmora::test
