/*
 * Drives a VerticalSeries for one high jump flight: bar heights and attempt codes are put into the
 * meet, reload brings them into the two grids, and the tests compare grids and tables after each
 * step. Heights are stored in whole centimetres and shown in metres, and a code belongs to its
 * height, or to its column in a jump-off. The series method of the fixture builds the object
 * without loading it, so a test can fill the tables first and then call reload. CalcBest finally
 * turns the codes into results in the Entry rows.
 */
#include "RunTest.h"

#include "run/FieldSeriesVertical.h"

#include <functional>

using namespace velmora::run;
using velmora::common::GridArray;

namespace velmora::test {
namespace {

// One flight of a high jump with three athletes (the second an empty name).
class VerticalSeriesTest : public RunTest {
protected:
    // The base class goes first, because the event, athletes and entries are added to the meet
    // right after it.
    void SetUp() override
    {
        RunTest::SetUp();
        event = addEvent({{"Trk_Field", "F"}, {"Event_stroke", "K"}});
        for (const char* name : {"Ames", "Best"})
            athletes << addAthlete(name);
        for (qint64 ath : athletes)
            addRow("Entry", {{"Event_ptr", event}, {"Ath_no", ath}, {"Fin_heat", 1}});
    }
    // Replaces the series of an earlier call, so a reference from that call must not be used any
    // more. Nothing is read here: the caller calls reload once the heights and codes are in place.
    VerticalSeries& series(bool jumpOff = false)
    {
        s = std::make_unique<VerticalSeries>(meet(), session.services(), prompt());
        s->EvtPtr = event;
        s->IsJumpOff = jumpOff;
        s->HeatLanes = GridArray(1, 3, 0, HeatLanesLastColumn);
        // The nameless athlete with number 0 sits in row 2, so athletes[1], Best, is in row 3 and
        // not in row 2.
        const QStringList names{"Ames", "", "Best"};
        const QStringList numbers{QString::number(athletes[0]), "0", QString::number(athletes[1])};
        for (int r = 1; r <= 3; ++r) {
            for (int c = 0; c <= HeatLanesLastColumn; ++c)
                s->HeatLanes.set(r, c, " ");
            s->HeatLanes.set(r, HeatLaneColumn::Position, QString::number(r));
            s->HeatLanes.set(r, HeatLaneColumn::Name, names[r - 1]);
            s->HeatLanes.set(r, HeatLaneColumn::AthNo, numbers[r - 1]);
        }
        return *s;
    }
    // Fills the flight's single row in centimetres, in the order given and unsorted; slots beyond
    // the list get 0, which stands for an empty slot. A test that calls it again has to delete the
    // old row first.
    void heights(const QList<int>& cm)
    {
        QVariantMap row{{"Event_ptr", event}, {"Mult_ptr", 0}, {"flight_no", 1}, {"Rnd_ltr", "F"}};
        for (int n = 1; n <= MaxBarHeights; ++n)
            row[QString("h%1_dist").arg(n)] = n <= cm.size() ? cm[n - 1] : 0;
        addRow("SeriesVertColumns", row);
    }
    // Stores a code as three characters padded with spaces. The column counts from 1 and matters
    // in a jump-off, where a height can come up twice; elsewhere it stays 0.
    void code(qint64 ath, int height, const QString& xx, int column = 0)
    {
        addRow("SeriesVertical", {{"Event_ptr", event}, {"Mult_ptr", 0}, {"Ath_no", ath}, {"Rnd_ltr", "F"},
                                  {"Res_dist", height}, {"Res_xx", xx}, {"Res_col", column}});
    }
    QString storedHeights()
    {
        const auto row = meet().selectFirst("SELECT * FROM SeriesVertColumns WHERE Event_ptr = ?", {event});
        QStringList cm;
        for (int n = 1; n <= 5; ++n)
            cm << row->text(QString("h%1_dist").arg(n));
        return cm.join(',');
    }
    // This grid counts its columns from 0, so bar height 3 is in column 2.
    QString shownHeights()
    {
        QStringList texts;
        for (int c = 0; c <= 4; ++c)
            texts << s->HeightsArray.text(1, c);
        return texts.join('|');
    }
    // Column 4 is the first height's, and BestColumn follows the last one shown. The height in
    // column c of HeightsArray therefore has its codes in column c + 4 here, and the last part of
    // the text is the best result.
    QString attempts(int row)
    {
        QStringList texts;
        for (int c = 4; c <= s->BestColumn; ++c)
            texts << s->AttemptsArray.text(row, c);
        return texts.join('|');
    }
    // Joins the stored result as mark/course/status. A row that CalcBest has not written ends in
    // two bare slashes, as in 0//, which tells it from a written one such as 0/M/N.
    QString entry(qint64 ath)
    {
        const auto row = meet().selectFirst("SELECT * FROM Entry WHERE Ath_no = ? AND Event_ptr = ?", {ath, event});
        return QString::number(row->value("Fin_Time").toFloat()) + "/" + row->text("Fin_course") + "/" + row->text("Fin_stat");
    }

    qint32 event = 0;
    QList<qint64> athletes;
    std::unique_ptr<VerticalSeries> s;
};

TEST_F(VerticalSeriesTest, AFirstOpeningMakesTheFlightsRowWithNoHeights)
{
    VerticalSeries& v = series();
    v.reload();
    EXPECT_EQ(storedHeights(), "0,0,0,0,0");
    // With no heights the best result moves up to column 4, where the first height would otherwise
    // be.
    EXPECT_EQ(v.BestColumn, 4);
    EXPECT_EQ(v.HeightColumnsShown, 1);
    EXPECT_EQ(v.AttemptsArray.lastColumn(), 4);
}

TEST_F(VerticalSeriesTest, HeightsAreStoredInOrderAndCodesShowUnderTheirOwnHeights)
{
    heights({180, 0, 170, 175});
    code(athletes[0], 170, "O  ");
    code(athletes[0], 180, "XXO");
    code(athletes[1], 175, "XO ");
    VerticalSeries& v = series();
    v.reload();
    // The heights 180, 0, 170, 175 come out sorted with the empty slot moved to the end. Three
    // heights take columns 4 to 6, which puts the best result in column 7.
    EXPECT_EQ(shownHeights(), "1.70|1.75|1.80| | ");
    // Loading also writes the sorted order back to the meet, so a reload is not a mere read.
    EXPECT_EQ(storedHeights(), "170,175,180,0,0");
    EXPECT_EQ(v.BestColumn, 7);
    EXPECT_EQ(attempts(1), "O  | |XXO| ");
    EXPECT_EQ(attempts(2), " | | | "); // no name, no number
    EXPECT_EQ(attempts(3), " |XO | | ");
}

TEST_F(VerticalSeriesTest, AJumpOffKeepsItsColumnsAsTyped)
{
    // 1.50 is jumped twice and one slot between is empty. Sorting or closing the gap would part
    // the codes from their columns, and the height alone could not tell X in column 1 from O in
    // column 4.
    heights({150, 145, 0, 150});
    code(athletes[0], 150, "X  ", 1);
    code(athletes[0], 150, "O  ", 4);
    VerticalSeries& v = series(true);
    v.reload();
    EXPECT_EQ(shownHeights(), "1.50|1.45| |1.50| ");
    EXPECT_EQ(storedHeights(), "150,145,0,150,0");
    EXPECT_EQ(attempts(1), "X  | | |O  | ");
}

// The cell a code was typed into before the heights changed: found at its own height, whichever
// column that has now; in a jump-off the same column.
TEST_F(VerticalSeriesTest, TheCellTypedIntoIsFoundAtItsHeightThoughTheColumnsMoved)
{
    heights({170, 180});
    VerticalSeries& v = series();
    v.reload();
    // Both grids are kept as they were before the heights change, since reload rewrites those of
    // the series.
    const GridArray heightsShown = v.HeightsArray;
    const GridArray attemptsShown = v.AttemptsArray;
    // Another computer adds 1.75 between them: 1.80 moves from column 5 to 6.
    meet().execute("UPDATE SeriesVertColumns SET h3_dist = 175 WHERE Event_ptr = ?", {event});
    v.reload();
    ASSERT_EQ(shownHeights(), "1.70|1.75|1.80| | ");
    // The column passed in is the present one and the answer is the column it had in the kept
    // grids; 0 means that the height was not among them.
    EXPECT_EQ(v.ShownColumnOfHeight(heightsShown, attemptsShown, 4), 4); // 1.70
    EXPECT_EQ(v.ShownColumnOfHeight(heightsShown, attemptsShown, 6), 5); // 1.80
    EXPECT_EQ(v.ShownColumnOfHeight(heightsShown, attemptsShown, 5), 0); // 1.75 was not shown
    v.IsJumpOff = true;
    // The 1.75 that gave 0 a moment ago now gives 5, because a jump-off compares no heights.
    EXPECT_EQ(v.ShownColumnOfHeight(heightsShown, attemptsShown, 5), 5);
}

// Two computers on one flight: a code or a bar height typed where the meet holds another
// computer's, which this screen did not show when it was typed, is not stored over it; the cell
// then shows what the meet holds. One the other computer left as it was takes it.
TEST_F(VerticalSeriesTest, ACodeOrAHeightIsStoredOnlyOverWhatTheScreenShowedWhenItWasTyped)
{
    using Entry = VerticalSeries::Entry;
    struct Case {
        const char* what;
        // Run on the second series, after both have loaded the same two heights and before this
        // screen types.
        std::function<void(VerticalSeries&)> others; // what the other computer stores
        bool readAgain;
        bool againstBefore;
        bool height;           // this screen types bar height 3 (1.90), else Ames's code at 1.80 (O)
        Entry entry;
        const char* stored;    // Ames's codes, or the stored heights
        const char* told;
    };
    // Bar heights are passed by column from 0. In the first height case both computers fill slot
    // 3, one with 1.85 and one with 1.90, and the later one is refused. In the last case the other
    // fills slot 4 with 1.95, so slot 3 is still as this screen shows it and takes 1.90.
    const Case cases[] = {
        {"another's code never shown", [](VerticalSeries& o) { o.StoreTypedCode(1, 5, "XO"); }, false, false, false,
         Entry::StoredElsewhere, "180 XO",
         "Ames at 1.80: another computer stored XO here meanwhile.\rYour O was not stored; the series now shows what "
         "the meet holds."},
        {"another's code shown only after it was typed", [](VerticalSeries& o) { o.StoreTypedCode(1, 5, "XO"); }, true,
         true, false, Entry::StoredElsewhere, "180 XO", ""},
        {"another's code shown before it was typed", [](VerticalSeries& o) { o.StoreTypedCode(1, 5, "XO"); }, true,
         false, false, Entry::Stored, "180 O", ""},
        {"another's code at another height", [](VerticalSeries& o) { o.StoreTypedCode(1, 4, "O"); }, false, false,
         false, Entry::Stored, "175 O, 180 O", ""},
        {"another's bar height never shown", [](VerticalSeries& o) { o.StoreTypedHeight(2, 1.85f); }, false, false, true,
         Entry::StoredElsewhere, "175,180,185,0,0",
         "Bar height 3: another computer stored 1.85 here meanwhile.\rYour 1.90 was not stored; the series now shows "
         "what the meet holds."},
        {"a bar height left as it was", [](VerticalSeries& o) { o.StoreTypedHeight(3, 1.95f); }, false, false, true,
         Entry::Stored, "175,180,190,195,0", ""},
    };
    for (const Case& c : cases) {
        // Event and athletes stay the same through the cases, so codes and heights of the case
        // before are cleared.
        meet().execute("DELETE FROM SeriesVertical");
        meet().execute("DELETE FROM SeriesVertColumns");
        heights({175, 180});
        VerticalSeries& v = series();
        v.reload();
        VerticalSeries other(meet(), session.services(), prompt());
        other.EvtPtr = event;
        other.HeatLanes = v.HeatLanes;
        // The other series loads before anything is typed. It then knows the same state as this
        // screen, and its own entry is not refused.
        other.reload();
        // Read before the other series stores anything: the blank slot 3, or the blank code at
        // 1.80 in column 5.
        const QString before = c.height ? v.HeightsArray.text(1, 2) : v.AttemptsArray.text(1, 5);
        c.others(other);
        if (c.readAgain)
            v.reload();
        prompt().clear();
        QList<common::StoredElsewhere> gathered;
        const std::optional<QString> against = c.againstBefore ? std::optional<QString>(before) : std::nullopt;
        QList<common::StoredElsewhere>* gather = c.againstBefore ? &gathered : nullptr;
        // Given an expected text, the entry is judged against that and not against the grid, and a
        // refusal goes to the list in place of a message.
        const Entry entry = c.height ? v.StoreTypedHeight(2, 1.90f, against, gather)
                                     : v.StoreTypedCode(1, 5, "O  ", against, gather);
        EXPECT_EQ(int(entry), int(c.entry)) << c.what;
        QStringList codes;
        for (const db::Row& row : meet().select("SELECT Res_dist, Res_xx FROM SeriesVertical WHERE Ath_no = ? "
                                                "ORDER BY Res_dist",
                                                {athletes[0]}))
            codes << row.text("Res_dist") + " " + row.text("Res_xx").trimmed();
        EXPECT_EQ((c.height ? storedHeights() : codes.join(", ")).toStdString(), c.stored) << c.what;
        EXPECT_EQ(prompt().texts().join('|').toStdString(), c.told) << c.what;
        EXPECT_EQ(gathered.size(), c.againstBefore && c.entry == Entry::StoredElsewhere ? 1 : 0) << c.what;
    }
}

TEST_F(VerticalSeriesTest, HeightsReadAndWriteInTheSeparatorInUse)
{
    for (const bool point : {true, false}) {
        common::SystemFormats formats;
        formats.decimalPoint = point;
        const QString sep = point ? "." : ",";
        // Zero and a blank stand for each other in both directions, so an empty slot survives
        // being shown and read again. A single decimal counts as tenths: 2.5 is 250 centimetres,
        // not 205.
        EXPECT_EQ(HeightText(150, formats), "1" + sep + "50");
        EXPECT_EQ(HeightText(200, formats), "2" + sep + "00");
        EXPECT_EQ(HeightText(0, formats), " ");
        EXPECT_EQ(HeightCentimetres("1" + sep + "15", formats), 115);
        EXPECT_EQ(HeightCentimetres("2" + sep + "5", formats), 250);
        EXPECT_EQ(HeightCentimetres(" ", formats), 0);
    }
}

TEST_F(VerticalSeriesTest, TypedHeightsAreCheckedStoredAndSortedOnTheNextLoad)
{
    setMeet({{"check_times", false}});
    VerticalSeries& v = series();
    v.reload();
    // A number without a separator is taken as centimetres, so 185 is accepted while 10.00 is too
    // large. The mark in feet and inches gives two messages, the one about metric first.
    const struct {
        const char* typed;
        bool accepted;
        const char* messages;
    } cases[] = {
        {"10.00", false, "Height is too large !"},
        {"9.99", true, ""},
        {"185", true, ""},
        {"6-02", false, "The Field Series for vertical events can only be entered in metric.|Height is too large !"},
        {"DNS", false, "Not a valid Mark"},
    };
    for (const auto& c : cases) {
        prompt().clear();
        float metres = 0;
        EXPECT_EQ(v.CheckBarHeight(c.typed, metres), c.accepted) << c.typed;
        EXPECT_EQ(prompt().texts().join('|'), QString(c.messages)) << c.typed;
    }
    // With the meet's range checks on, a height beyond the kind's range is asked about.
    setMeet({{"check_times", true}});
    // The first 3.60 is accepted because a Yes is waiting. After the next clear no answer is
    // queued, and the same height is refused.
    float metres = 0;
    prompt().clear();
    prompt().queueAnswer(ui::Answer::Yes);
    EXPECT_TRUE(v.CheckBarHeight("3.60", metres));
    prompt().clear();
    EXPECT_FALSE(v.CheckBarHeight("3.60", metres)); // No refuses it
    EXPECT_EQ(prompt().texts().size(), 1);
    // No answer is queued here either, so these two heights pass only because they lie within the
    // range and raise no question.
    ASSERT_TRUE(v.CheckBarHeight("185", metres));
    v.StoreBarHeight(0, metres);
    ASSERT_TRUE(v.CheckBarHeight("1.15", metres));
    v.StoreBarHeight(1, metres);
    v.StoreBarHeight(2, 0); // an empty slot left with Tab stays empty
    // Typed heights stay in the slots they were typed into, and the meet has them in that order
    // too. Sorting waits for the reload below, so the columns do not move while heights are being
    // typed.
    EXPECT_EQ(shownHeights(), "1.85|1.15| | | ");
    EXPECT_EQ(storedHeights(), "185,115,0,0,0");
    v.reload();
    EXPECT_EQ(storedHeights(), "115,185,0,0,0");
    EXPECT_FALSE(v.SeriesChanged); // heights alone change no result
}

TEST_F(VerticalSeriesTest, TypedCodesKeepTheirLettersAndOneClearanceAtMost)
{
    // The code is built from the letters and cut at three: x o closes up to XO, and xxxo loses its
    // clearance and becomes XXX. A dash alone is a pass, but between letters it is dropped. Two
    // clearances are refused and leave the code empty, while ox passes, since the order is not
    // checked. An empty text stays empty and is not padded.
    const struct {
        const char* typed;
        bool accepted;
        const char* code;
    } cases[] = {{"oo", false, ""}, {"ox", true, "OX "}, {"x o", true, "XO "}, {"xxxo", true, "XXX"},
                 {"-", true, "P  "}, {" - ", true, "P  "}, {"", true, ""},    {"X-O", true, "XO "}, {"p", true, "P  "}};
    for (const auto& c : cases) {
        prompt().clear();
        QString code;
        EXPECT_EQ(CheckAttemptCode(c.typed, code, prompt()), c.accepted) << c.typed;
        EXPECT_EQ(code, QString(c.code)) << c.typed;
        EXPECT_EQ(prompt().texts().isEmpty(), c.accepted) << c.typed;
    }
    EXPECT_EQ(prompt().texts(), QStringList()); // the last case is accepted
}

TEST_F(VerticalSeriesTest, CodesAreStoredWithTheirSpacesAndNeverDeleted)
{
    heights({150, 160});
    VerticalSeries& v = series();
    v.reload();
    // The brackets make trailing spaces visible, and none tells a missing row from one that holds
    // three spaces.
    auto stored = [&](int height) {
        const auto row = meet().selectFirst("SELECT Res_xx FROM SeriesVertical WHERE Ath_no = ? AND Res_dist = ?",
                                            {athletes[0], height});
        return row ? "[" + row->text("Res_xx") + "]" : QString("none");
    };
    v.StoreAttemptCode(1, 4, "   ");
    EXPECT_EQ(stored(150), "none"); // a blank where nothing is stored stores nothing
    // The series counts as changed even though this blank stored nothing.
    EXPECT_TRUE(v.SeriesChanged);
    v.StoreAttemptCode(1, 4, "O  ");
    EXPECT_EQ(stored(150), "[O  ]");
    // Clearing a cell overwrites its row with three spaces, so the row stays in the table.
    v.StoreAttemptCode(1, 4, "   ");
    EXPECT_EQ(stored(150), "[   ]");
    v.StoreAttemptCode(1, 5, "XO ");
    v.reload();
    EXPECT_EQ(attempts(1), "   |XO | ");
}

TEST_F(VerticalSeriesTest, CalcBestWritesTheHighestClearanceOrTheStatus)
{
    heights({170, 180, 185});
    // Cole takes the nameless row 2 and already holds a result of 1.60 with no codes in this
    // flight. He has to be in HeatLanes before reload, which brings his 1.60 into the best column.
    const qint64 third = addAthlete("Cole");
    addRow("Entry", {{"Event_ptr", event}, {"Ath_no", third}, {"Fin_heat", 1}, {"Fin_Time", 1.6}});
    code(athletes[0], 180, "XO ");
    code(athletes[0], 185, "XXX");
    code(athletes[1], 170, "XXX");
    VerticalSeries& v = series();
    v.HeatLanes.set(2, HeatLaneColumn::Name, "Cole");
    v.HeatLanes.set(2, HeatLaneColumn::AthNo, QString::number(third));
    v.HeatLanes.set(2, HeatLaneColumn::ResultShown, "1.60");
    v.reload();
    v.CalcBest();
    // Ames cleared 1.80 and failed three times at 1.85, so the clearance counts and the status is
    // blank. Best failed at his only height and gets 0 with N, shown as NH.
    EXPECT_EQ(entry(athletes[0]), "1.8/M/ ");
    EXPECT_EQ(entry(athletes[1]), "0/M/N");
    EXPECT_EQ(entry(third), "1.6//"); // nothing jumped here, a result held: left alone
    EXPECT_EQ(v.AttemptsArray.text(1, v.BestColumn), "1.80m");
    EXPECT_EQ(v.AttemptsArray.text(3, v.BestColumn), "NH");
    EXPECT_EQ(v.AttemptsArray.text(2, v.BestColumn), "1.60");
    EXPECT_TRUE(v.SeriesChanged);
    // The same again writes the same.
    v.CalcBest();
    EXPECT_EQ(entry(athletes[0]), "1.8/M/ ");
    EXPECT_EQ(entry(athletes[1]), "0/M/N");

    // Only passes and no result held: did not start.
    v.AttemptsArray.set(2, v.BestColumn, "NH");
    // The pass goes into the table and also into the grid, because no reload follows before
    // CalcBest. With NH in the best column Cole no longer shows a result, so the stored 1.6 is now
    // replaced.
    code(third, 170, "P  ");
    v.AttemptsArray.set(2, 4, "P  ");
    v.CalcBest();
    EXPECT_EQ(entry(third), "0/M/S");
    EXPECT_EQ(v.AttemptsArray.text(2, v.BestColumn), "DNS");
}

TEST_F(VerticalSeriesTest, AFailedCalcBestStoresNothing)
{
    heights({170});
    code(athletes[0], 170, "O  ");
    code(athletes[1], 170, "O  ");
    VerticalSeries& v = series();
    v.reload();
    // The second athlete's row refuses the result: the first must not keep its new one.
    meet().execute("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON Entry WHEN NEW.Ath_no = " + QString::number(athletes[1])
                   + " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // Ames is in row 1 and Best in row 3, so a result for Ames could already be written when the
    // row of Best refuses. The whole calculation has to be undone together.
    EXPECT_ANY_THROW(v.CalcBest());
    // Without the failure this would read 1.7/M/ and a space. The grid is checked as well, so that
    // the screen does not show a best result that the meet does not hold.
    EXPECT_EQ(entry(athletes[0]), "0//");
    EXPECT_EQ(v.AttemptsArray.text(1, v.BestColumn), " ");
}

} // namespace
} // namespace velmora::test
