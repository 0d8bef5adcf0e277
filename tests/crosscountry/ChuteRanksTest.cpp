#include "../run/RunTest.h"

#include "crosscountry/ChuteRanks.h"
#include "crosscountry/PositionGaps.h"

#include <functional>

using namespace velmora::crosscountry;
using namespace velmora::crosscountry::RankColumn;

namespace velmora::test {
namespace {

// A boys' race (event 7A) with boys 123 (Ames, of North), 124 (Birch, team 99 which is not
// there) and 125 (Cole), girl 123 (Dale) and girl 200 (Eve), and a boy 300 stored with a
// lower-case sex.
class ChuteRanksTest : public RunTest {
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        setMeet({{"Enter_ages", true}});
        race = addEvent({{"Event_no", 7}, {"Event_ltr", "A"}, {"Event_stroke", "C"}, {"Event_dist", 5000.0}});
        north = addRow("Team", {{"Team_name", "NORTH HIGH"}, {"Team_abbr", "NOR"}});
        ames = athlete("Ames", "M", 123, north, 15);
        birch = athlete("Birch", "M", 124, 99, 16);
        cole = athlete("Cole", "M", 125, north, 0);
        dale = athlete("Dale", "F", 123, north, 14);
        eve = athlete("Eve", "F", 200, north, 14);
        lower = athlete("Lowe", "m", 300, north, 14);
        ranks.EventPtr = race;
        ranks.LoadChuteRanks();
    }
    qint64 athlete(const char* last, const char* sex, int number, qint64 team, int age)
    {
        return addRow("Athlete", {{"Last_name", last}, {"First_name", "Pat"}, {"Ath_Sex", sex}, {"Comp_no", number},
                                  {"Team_no", team}, {"Ath_age", age}});
    }
    QString row(int r) const
    {
        QStringList cells;
        for (int c = Rank; c <= SortKey; ++c)
            cells << ranks.ChuteRankArray.text(r, c);
        return cells.join('|');
    }
    // Comp# of rows 1 to n, blank rows as "_".
    QString numbers(int n) const
    {
        QStringList out;
        for (int r = 1; r <= n; ++r) {
            const QString c = ranks.ChuteRankArray.text(r, CompNo).trimmed();
            out << (c.isEmpty() ? QStringLiteral("_") : c);
        }
        return out.join(' ');
    }
    void type(std::initializer_list<int> numbers)
    {
        int r = 0;
        for (int n : numbers)
            ranks.UpdateCompNo(++r, QString::number(n) + ' ', " ");
    }
    // `typed` saved here; then another computer, which loaded the chute as it was, does `others`
    // and saves; this window's list is as that save found it.
    void savedThenChangedElsewhere(std::initializer_list<int> typed, const std::function<void(ChuteRanks&)>& others,
                                   const char* what)
    {
        meet().execute("DELETE FROM CCrank");
        ranks.EmptyList();
        ranks.LoadChuteRanks();
        type(typed);
        ASSERT_TRUE(ranks.Save());
        ChuteRanks other(session);
        other.EventPtr = race;
        other.LoadChuteRanks();
        others(other);
        ASSERT_TRUE(other.Save()) << what;
        prompt().clear();
    }
    QString stored(int chute)
    {
        QStringList out;
        for (const db::Row& r : meet().select("SELECT * FROM CCrank WHERE Chute_no = ? ORDER BY Chute_rank", {chute}))
            out << QString("%1:%2:%3:%4:%5").arg(r.text("Chute_rank"), r.text("Ath_no"), r.text("Ath_sex"),
                                                 r.text("Team_no"), r.text("Fin_place"));
        return out.join(' ');
    }

    ChuteRanks ranks{session};
    qint32 race = 0;
    qint64 north = 0, ames = 0, birch = 0, cole = 0, dale = 0, eve = 0, lower = 0;
};

TEST(RankTexts, NumbersAndKeysReadAsTheGridReadsThem)
{
    const struct {
        const char* text;
        qint64 value;
    } cases[] = {{"-9", -9}, {"1 2", 12}, {" ", 0}, {"-", 0}, {"abc", 0}, {"123 ", 123}, {"12a4", 12},
                 {" - 9", -9}, {"007", 7}, {"", 0}, {"5-3", 5}};
    for (const auto& c : cases)
        EXPECT_EQ(ReadWholeNumber(c.text), c.value) << c.text;
    EXPECT_EQ(RankSortKey(1), "000001");
    EXPECT_EQ(RankSortKey(123), "000123");
    EXPECT_EQ(RankSortKey(1234567), "234567");
}

TEST(RankTexts, TheCursorMovesOnByTheLastKeyAndScrollsNearTheBottom)
{
    const struct {
        bool forward, back;
        int edited, first, visible, last;
        int scroll, row;
    } cases[] = {
        {true, false, 17, 1, 20, 160, 0, 18},  // 17 - 1 + 4 = 20 is not past 20
        {true, false, 18, 1, 20, 160, 1, 19},  // scrolls one row first
        {true, false, 160, 141, 20, 160, 0, 0}, // the last row: nothing
        {false, true, 1, 1, 20, 160, 0, 0},    // row 1: nothing
        {false, true, 5, 5, 20, 160, -1, 4},   // above the top: scrolls up
        {false, true, 8, 5, 20, 160, 0, 7},
        {false, false, 8, 5, 20, 160, 0, 0},   // a mouse click ended the edit
    };
    for (const auto& c : cases) {
        const CursorMove move = MoveAfterEdit(c.forward, c.back, c.edited, c.first, c.visible, c.last);
        EXPECT_EQ(move.scroll, c.scroll) << c.edited;
        EXPECT_EQ(move.row, c.row) << c.edited;
    }
}

TEST_F(ChuteRanksTest, AnEmptyChuteOpensWith160EmptyRows)
{
    // The rows made before the first load know no gender yet; those made after it do.
    ASSERT_EQ(ranks.ChuteRankArray.rowCount(), 160);
    EXPECT_EQ(row(1), "1| | | |0|0||000001");
    EXPECT_EQ(row(160), "160| | | |0|0||000160");
    EXPECT_EQ(ranks.EventGender, "M");
    EXPECT_EQ(ranks.EventNumberText, "7A");
    ranks.EmptyList();
    EXPECT_EQ(row(160), "160| | | |0|0|M|000160");
}

TEST_F(ChuteRanksTest, TypedNumbersFillTheirRowsOrSayWhyTheRunnerIsUnknown)
{
    const struct {
        const char* gender;
        bool multiple;
        QString typed;
        QString expected; // Comp#|Name|Team|team no|ath no|sex
    } cases[] = {
        {"M", false, "123", "123|Ames, Pat 15|North High|%N|%A|M"},
        {"M", false, "124", "124|Birch, Pat 16| |99|%B|M"},
        {"M", false, "125", "125|Cole, Pat |North High|%N|%C|M"},
        {"M", false, "-9", "-9|Unknown| |0|-9|M"},
        {"M", false, "200", "-9|Unknown - #200 not found or Gender mismatch| |0|-9|M"},
        {"M", false, "300", "-9|Unknown - #300 gender mismatch| |0|-9|M"},
        {"F", false, "123", "123|Dale, Pat 14|North High|%N|%D|F"},
        {"X", false, "123", "123|Ames, Pat 15|North High|%N|%A|M"}, // the boy comes first
        {"X", false, "200", "200|Eve, Pat 14|North High|%N|%E|F"},
        {"M", false, "99999999999", "-9|Unknown - #99999999999 not found or Gender mismatch| |0|-9|M"},
    };
    for (const auto& c : cases) {
        meet().execute("UPDATE Event SET Event_gender = ? WHERE Event_ptr = ?", {c.gender, race});
        ranks.MultipleChutes = c.multiple;
        ranks.EmptyList();
        ranks.LoadChuteRanks();
        ranks.DataChanged = false;
        EXPECT_EQ(ranks.UpdateCompNo(3, c.typed + ' ', " "), RankEdit::MoveOn);
        QString expected = c.expected;
        expected.replace("%N", QString::number(north)).replace("%A", QString::number(ames))
            .replace("%B", QString::number(birch)).replace("%C", QString::number(cole))
            .replace("%D", QString::number(dale)).replace("%E", QString::number(eve));
        EXPECT_EQ(row(3), "3|" + expected + "|000003") << c.gender << " " << c.typed.toStdString();
        EXPECT_TRUE(ranks.DataChanged);
        EXPECT_EQ(ranks.EditedRow, 3);
    }
}

TEST_F(ChuteRanksTest, ZeroLeavesAnEmptyRowAndEmptiesAFilledOne)
{
    ranks.EmptyList();
    EXPECT_EQ(ranks.UpdateCompNo(1, "0 ", " "), RankEdit::MoveOn);
    EXPECT_FALSE(ranks.DataChanged);
    EXPECT_EQ(row(1), "1| | | |0|0|M|000001");
    ranks.UpdateCompNo(1, "123 ", " ");
    ranks.DataChanged = false;
    EXPECT_EQ(ranks.UpdateCompNo(1, "0", "123"), RankEdit::MoveOn);
    EXPECT_TRUE(ranks.DataChanged);
    EXPECT_EQ(row(1), "1| | | |0|0|M|000001");
}

TEST_F(ChuteRanksTest, ANumberIsTakenOnceInAChuteAndOnceInTheRace)
{
    type({123, 125});
    EXPECT_EQ(ranks.UpdateCompNo(2, "123 ", "125"), RankEdit::MoveOn); // its own row is no duplicate
    ranks.UpdateCompNo(1, "123 ", "123");
    EXPECT_EQ(ranks.ChuteRankArray.text(1, Name), "Ames, Pat 15");
    ranks.UpdateCompNo(3, "123", " ");
    EXPECT_EQ(ranks.ChuteRankArray.text(3, Name), "Unknown - duplicate #123");
    EXPECT_EQ(ranks.ChuteRankArray.text(1, CompNo), "123"); // the athlete's own row is kept
    ranks.UpdateCompNo(4, "-9", " ");
    ranks.UpdateCompNo(5, "-9", " ");
    EXPECT_EQ(numbers(5), "123 -9 -9 -9 -9");

    // Cole saved in chute 2; chute 1 takes him only when the race has one chute.
    addRow("CCrank", {{"Event_ptr", race}, {"Ath_no", cole}, {"Chute_no", 2}, {"Chute_rank", 1}});
    ranks.MultipleChutes = true;
    ranks.UpdateCompNo(6, "125", " ");
    EXPECT_EQ(ranks.ChuteRankArray.text(6, Name), "Unknown - duplicate #125 in chute 2");
    ranks.ChuteNo = 2; // a saved row of the chute on screen is no duplicate
    ranks.UpdateCompNo(6, "125", "-9");
    EXPECT_EQ(ranks.ChuteRankArray.text(6, CompNo), "125");
    ranks.ChuteNo = 1;
    ranks.MultipleChutes = false;
    ranks.UpdateCompNo(7, "125", " ");
    EXPECT_EQ(ranks.ChuteRankArray.text(7, Name), "Unknown - duplicate #125"); // row 6 holds him
}

TEST_F(ChuteRanksTest, ARankTypedMovesTheRunnerAndRenumbersTheRowsBetween)
{
    type({1, 2, 3, 4, 5, 6, 7});
    for (int r = 1; r <= 7; ++r) // the numbers are unknown; their rows say which is which
        ranks.ChuteRankArray.set(r, Name, QString("R%1").arg(r));
    auto names = [this] {
        QStringList out;
        for (int r = 1; r <= 7; ++r) {
            EXPECT_EQ(ranks.ChuteRankArray.text(r, Rank), QString::number(r));
            EXPECT_EQ(ranks.ChuteRankArray.text(r, SortKey), RankSortKey(r));
            out << ranks.ChuteRankArray.text(r, Name);
        }
        return out.join(' ');
    };
    ranks.DataChanged = false;
    EXPECT_EQ(ranks.UpdateRank(7, "3 ", "7"), RankEdit::Stay);
    EXPECT_EQ(names(), "R1 R2 R7 R3 R4 R5 R6");
    EXPECT_TRUE(ranks.DataChanged);
    EXPECT_EQ(ranks.UpdateRank(2, "5", "2"), RankEdit::Stay);
    EXPECT_EQ(names(), "R1 R7 R3 R4 R2 R5 R6");

    ranks.DataChanged = false;
    const struct {
        const char* typed;
        RankEdit outcome;
    } refused[] = {{"4 ", RankEdit::MoveOn}, {"0", RankEdit::InvalidRank}, {"-3", RankEdit::InvalidRank},
                   {"161", RankEdit::InvalidRank}, {"40000", RankEdit::InvalidRank}, {"", RankEdit::InvalidRank}};
    for (const auto& c : refused)
        EXPECT_EQ(ranks.UpdateRank(4, c.typed, "4"), c.outcome) << c.typed;
    EXPECT_EQ(names(), "R1 R7 R3 R4 R2 R5 R6");
    EXPECT_FALSE(ranks.DataChanged);
}

TEST(PositionGaps, OnlyRowsEmptyBeforeTheLastFilledOneAreNamed)
{
    const struct {
        const char* filled; // one character a row from row 1: x filled, . empty
        const char* named;
    } cases[] = {{"xxxx..", ""},      {"xx.x", "Row 3"},           {".x", "Row 1"},
                 {"x..x.x.", "Rows 2, 3 and 5"}, {"......", ""}, {"x", ""},
                 {"x............x", "Rows 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 and 2 more"}};
    for (const auto& c : cases) {
        const QString filled = QString::fromLatin1(c.filled);
        const QList<int> empty =
            RowsEmptyBeforeLastFilled(1, int(filled.size()), [&filled](int r) { return filled.at(r - 1) == u'x'; });
        EXPECT_EQ(RowsText(empty).toStdString(), c.named) << c.filled;
    }
}

// A row typed past a save's message takes what it showed then; a row the list then did not reach
// showed empty; a list never shown stays so.
TEST(PositionGaps, ARowTypedPastAMessageTakesWhatItShowedThen)
{
    common::GridArray then(1, 2, 0, 1);
    common::GridArray shown(1, 3, 0, 1);
    for (int r = 1; r <= 3; ++r)
        for (int c = 0; c <= 1; ++c) {
            shown.set(r, c, QString::number(r * 10 + c));
            if (r <= 2)
                then.set(r, c, "t" + QString::number(r * 10 + c));
        }
    TakeRowAsShownThen(shown, then, 2);
    TakeRowAsShownThen(shown, then, 5);
    EXPECT_EQ(shown.lastRow(), 5);
    EXPECT_EQ(QStringList({shown.text(1, 0), shown.text(2, 0), shown.text(2, 1), shown.text(3, 1)}),
              QStringList({"10", "t20", "t21", "31"}));
    EXPECT_EQ(shown.text(5, 0) + shown.text(5, 1), "  ");
    common::GridArray never;
    TakeRowAsShownThen(never, then, 1);
    EXPECT_EQ(never.rowCount(), 0);
}

// Rows 1, 2 and 4 filled, row 3 left empty: Save names row 3 and closes the list up only on a
// Yes chosen on purpose; No, the question's default, stores nothing and leaves the list as typed.
TEST_F(ChuteRanksTest, SaveClosesARowLeftEmptyOnlyOnPurpose)
{
    const QString question = "Row 3 is empty, with runners after it.\rSaved as it is, the list closes up and each "
                             "runner after it moves up: the runner of row 4 is stored with rank 3.\r"
                             "No saves nothing, so that the row can be filled or deleted.\r\r"
                             "Close up the list and save ?";
    ranks.UpdateCompNo(1, "123", " ");
    ranks.UpdateCompNo(2, "124", " ");
    ranks.UpdateCompNo(4, "125", " ");
    prompt().queueAnswer(ui::Answer::No);
    EXPECT_FALSE(ranks.Save());
    ASSERT_EQ(prompt().shown().size(), 1);
    EXPECT_EQ(prompt().shown().first().kind, ui::ScriptedPrompt::Kind::YesNoDefaultNo);
    EXPECT_EQ(prompt().lastText(), question);
    EXPECT_EQ(stored(1), "");
    EXPECT_EQ(numbers(5), "123 124 _ 125 _");
    EXPECT_TRUE(ranks.DataChanged);
    EXPECT_EQ(ranks.FirstEmptyRow, 3);

    // Filled, it saves at once.
    ranks.UpdateCompNo(3, "-9", " ");
    prompt().clear();
    EXPECT_TRUE(ranks.Save());
    EXPECT_TRUE(prompt().texts().isEmpty());
    EXPECT_EQ(numbers(5), "123 124 -9 125 _");
    EXPECT_EQ(ranks.FirstEmptyRow, 0);

    // Rows before the first runner count too; several are named together.
    ranks.UpdateCompNo(1, "0", "123");
    ranks.UpdateCompNo(3, "0", "-9");
    prompt().queueAnswer(ui::Answer::Yes);
    EXPECT_TRUE(ranks.Save());
    EXPECT_TRUE(prompt().lastText().startsWith("Rows 1 and 3 are empty, with runners after them.\rSaved as it is, the "
                                               "list closes up and each runner after them moves up: the runner of "
                                               "row 2 is stored with rank 1.\rNo saves nothing, so that the rows"));
    EXPECT_EQ(numbers(3), "124 125 _");
    EXPECT_EQ(prompt().unexpected(), 0);
}

// Two computers on one chute: the rows asked about are those of the list as the save would store
// it, read in its transaction. A row left empty here that another computer filled meanwhile is no
// gap; a runner another computer took out meanwhile leaves one, and Save asks about it.
TEST_F(ChuteRanksTest, SaveAsksAboutTheRowsLeftEmptyInTheListAsTheMeetWouldHoldIt)
{
    const struct {
        const char* what;
        std::initializer_list<int> before; // the chute as both computers loaded it
        std::function<void(ChuteRanks&)> others;
        const char* asked; // the question's first line, or nothing
        const char* stored;
    } cases[] = {
        {"another fills the row left empty here", {123}, [](ChuteRanks& o) { o.UpdateCompNo(2, "124", " "); }, "",
         "Ames Birch Cole"},
        {"another takes the runner of row 2 out", {123, 124}, [](ChuteRanks& o) { o.Delete(2); },
         "Row 2 is empty, with runners after it.", "Ames Cole"},
    };
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(savedThenChangedElsewhere(c.before, c.others, c.what));
        ranks.UpdateCompNo(3, "125", " ");
        prompt().queueAnswer(ui::Answer::Yes);
        EXPECT_TRUE(ranks.Save()) << c.what;
        const QString asked = prompt().shown().isEmpty() || prompt().shown().first().kind != ui::ScriptedPrompt::Kind::YesNoDefaultNo
                                  ? QString()
                                  : prompt().shown().first().text.section('\r', 0, 0);
        EXPECT_EQ(asked.toStdString(), c.asked) << c.what;
        QStringList names;
        for (const db::Row& r : meet().select("SELECT a.Last_name FROM CCrank c JOIN Athlete a ON a.Ath_no = c.Ath_no "
                                              "WHERE c.Chute_no = 1 ORDER BY c.Chute_rank"))
            names << r.text("Last_name").trimmed();
        EXPECT_EQ(names.join(' ').toStdString(), c.stored) << c.what;
    }
}

TEST_F(ChuteRanksTest, SaveClosesTheGapsAndPlacesOnlyARaceOfOneChute)
{
    ranks.UpdateCompNo(1, "123", " ");
    ranks.UpdateCompNo(2, "-9", " ");
    ranks.UpdateCompNo(4, "125", " ");
    prompt().queueAnswer(ui::Answer::Yes); // row 3 closed up on purpose
    ranks.Save();
    EXPECT_FALSE(ranks.DataChanged);
    EXPECT_EQ(stored(1), QString("1:%1:M:%2:1 2:-9:M:0:2 3:%3:M:%2:3").arg(ames).arg(north).arg(cole));
    EXPECT_EQ(numbers(4), "123 -9 125 _");
    EXPECT_EQ(ranks.ChuteRankArray.text(2, Name), "Unknown ");

    ranks.MultipleChutes = true;
    ranks.ChuteNo = 2;
    ranks.EmptyList();
    ranks.LoadChuteRanks();
    ranks.UpdateCompNo(1, "124", " ");
    ranks.Save();
    EXPECT_EQ(stored(2), QString("1:%1:M:99:").arg(birch));
    EXPECT_EQ(stored(1).count(' '), 2); // the other chute is left alone
}

// Two computers on one chute: Save stores a row this window changed only where the meet still
// holds the runner the row showed; another computer's runner stored there meanwhile, or at
// another rank, stands and is named; a row this window left as it was takes what the meet holds.
TEST_F(ChuteRanksTest, SaveStoresARowOnlyOverTheRunnerItShowedAndLeavesAnotherComputersRows)
{
    struct Case {
        const char* what;
        std::function<void(ChuteRanks&)> others; // what the other computer types and saves
        std::function<void(ChuteRanks&)> mine;   // what this window types before its save
        const char* stored;                      // the chute's runners by rank afterwards
        const char* told;
    };
    const Case cases[] = {
        {"another's runner added where one is added here", [](ChuteRanks& o) { o.UpdateCompNo(2, "124", " "); },
         [](ChuteRanks& m) { m.UpdateCompNo(2, "125", " "); }, "Ames Birch",
         "Rank 2: another computer stored 124 Birch, Pat 16 here meanwhile.\rYour 125 Cole, Pat was not stored; the "
         "list now shows what the meet holds."},
        {"another's runner at a rank left here", [](ChuteRanks& o) { o.UpdateCompNo(1, "124", "123"); },
         [](ChuteRanks& m) { m.UpdateCompNo(2, "125", " "); }, "Birch Cole", ""},
        {"the same runner typed on both", [](ChuteRanks& o) { o.UpdateCompNo(2, "124", " "); },
         [](ChuteRanks& m) { m.UpdateCompNo(2, "124", " "); }, "Ames Birch", ""},
        {"a runner typed here whom the meet holds at another rank",
         [](ChuteRanks& o) { o.UpdateCompNo(2, "124", " "); }, [](ChuteRanks& m) { m.UpdateCompNo(1, "124", "123"); },
         "Ames Birch",
         "Rank 1: another computer stored 124 Birch, Pat 16 at rank 2 meanwhile.\rYour 124 Birch, Pat 16 was not "
         "stored; the list now shows what the meet holds."},
        {"nobody else", [](ChuteRanks&) {}, [](ChuteRanks& m) { m.UpdateCompNo(2, "125", " "); }, "Ames Cole", ""},
    };
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(savedThenChangedElsewhere({123}, c.others, c.what));
        c.mine(ranks);
        EXPECT_TRUE(ranks.Save()) << c.what;
        QStringList names;
        for (const db::Row& r : meet().select("SELECT a.Last_name FROM CCrank c JOIN Athlete a ON a.Ath_no = c.Ath_no "
                                              "WHERE c.Chute_no = 1 ORDER BY c.Chute_rank"))
            names << r.text("Last_name").trimmed();
        EXPECT_EQ(names.join(' ').toStdString(), c.stored) << c.what;
        EXPECT_EQ(prompt().texts().join('|').toStdString(), c.told) << c.what;
        EXPECT_EQ(row(1).section('|', 2, 2).section(',', 0, 0) + ' ' + row(2).section('|', 2, 2).section(',', 0, 0),
                  QString(c.stored))
            << c.what << ": the list shows what the meet holds";
    }
}

TEST_F(ChuteRanksTest, LoadingGrowsPastLongChutesAndShowsDeletedAthletesAsUnknown)
{
    for (int r = 1; r <= 155; ++r)
        addRow("CCrank", {{"Event_ptr", race}, {"Ath_no", r == 2 ? 99999 : (r == 3 ? -9 : ames)}, {"Chute_no", 1},
                          {"Chute_rank", r}});
    ranks.EmptyList();
    ranks.LoadChuteRanks();
    ASSERT_EQ(ranks.ChuteRankArray.rowCount(), 165);
    EXPECT_EQ(row(2), "2|-9|Unknown | |0|-9|M|000002");
    EXPECT_EQ(row(3), "3|-9|Unknown | |0|-9|M|000003");
    EXPECT_EQ(ranks.ChuteRankArray.text(155, CompNo), "123");
    EXPECT_EQ(row(156), "156| | | |0|0|M|000156");
    EXPECT_EQ(row(165), "165| | | |0|0|M|000165");
}

TEST_F(ChuteRanksTest, InsertDeleteAndIncreaseRowsMoveTheRunners)
{
    ranks.EmptyList();
    type({123, 124, 125, -9, -9});
    ranks.DataChanged = false;
    ranks.Insert(3);
    EXPECT_EQ(numbers(7), "123 124 _ 125 -9 -9 _");
    EXPECT_EQ(row(3), "3| | | |0|0|M|000003");
    EXPECT_EQ(ranks.ChuteRankArray.text(6, Rank), "6");
    EXPECT_FALSE(ranks.DataChanged);
    EXPECT_EQ(ranks.ChuteRankArray.rowCount(), 160);

    ranks.Delete(2);
    EXPECT_EQ(numbers(6), "123 _ 125 -9 -9 _");
    EXPECT_EQ(row(160), "160| | | |0|0|M|000160");
    EXPECT_TRUE(ranks.DataChanged);

    // A runner in the last row, an unknown one too, gets a new row rather than being lost.
    ranks.UpdateCompNo(160, "-9", " ");
    ranks.Insert(1);
    ASSERT_EQ(ranks.ChuteRankArray.rowCount(), 161);
    EXPECT_EQ(ranks.ChuteRankArray.text(161, CompNo), "-9");
    EXPECT_EQ(ranks.ChuteRankArray.text(161, SortKey), "000161");

    const struct {
        qint64 asked;
        int rows;
    } increases[] = {{250, 261}, {0, 261}, {-4, 261}, {10, 271}};
    for (const auto& c : increases) {
        ranks.Increase(c.asked);
        EXPECT_EQ(ranks.ChuteRankArray.rowCount(), c.rows) << c.asked;
    }
    EXPECT_EQ(row(271), "271| | | |0|0|M|000271");
}

TEST_F(ChuteRanksTest, ReverseTurnsARangeOfKnownRunnersAround)
{
    meet().execute("UPDATE Athlete SET Comp_no = Ath_no + 500, Ath_Sex = 'M'");
    type({int(ames) + 500, int(birch) + 500, int(cole) + 500, int(dale) + 500, int(eve) + 500, int(lower) + 500, -9});
    EXPECT_EQ(ranks.LastKnownRunner(), 6);
    EXPECT_EQ(ranks.LastFilledRow(), 7);
    ranks.DataChanged = false;
    EXPECT_EQ(ranks.Reverse(2, 2), ChuteRanks::Reversal::Unchanged);
    EXPECT_EQ(ranks.Reverse(4, 2), ChuteRanks::Reversal::InvalidRange);
    EXPECT_EQ(ranks.Reverse(2, 7), ChuteRanks::Reversal::InvalidRange); // past the last known runner
    EXPECT_FALSE(ranks.DataChanged);
    EXPECT_EQ(ranks.Reverse(2, 5), ChuteRanks::Reversal::Reversed);
    QStringList order;
    for (int r = 1; r <= 6; ++r) {
        order << ranks.ChuteRankArray.text(r, AthNo);
        EXPECT_EQ(ranks.ChuteRankArray.text(r, Rank), QString::number(r));
    }
    EXPECT_EQ(order.join(' '), QString("%1 %2 %3 %4 %5 %6").arg(ames).arg(eve).arg(dale).arg(cole).arg(birch).arg(lower));
    EXPECT_TRUE(ranks.DataChanged);
}

TEST(CompNoCounts, ARowIsNoDuplicateOfItself)
{
    common::GridArray list(1, 4, 0, RankLastColumn);
    const char* const numbers[] = {"123", " ", "-9", "0123"};
    for (int r = 1; r <= 4; ++r)
        list.set(r, CompNo, QString::fromLatin1(numbers[r - 1]));
    CompNoCounts counts(list);
    EXPECT_TRUE(counts.heldByAnother(123, "123")); // row 4 holds him too
    EXPECT_TRUE(counts.heldByAnother(-9, " "));
    EXPECT_FALSE(counts.heldByAnother(-9, "-9"));
    EXPECT_FALSE(counts.heldByAnother(0, " ")); // a blank row holds nobody
    counts.changed("0123", " ");
    EXPECT_FALSE(counts.heldByAnother(123, "123"));
    EXPECT_TRUE(counts.heldByAnother(123, " "));
    counts.changed(" ", "124");
    EXPECT_TRUE(counts.heldByAnother(124, "-9"));
}

// A reading checks each number as a number typed into the list is checked, without going
// through the list: the rows it adds are those TakeRunner gives the same numbers.
TEST_F(ChuteRanksTest, NumbersReadPassTheChecksOfNumbersTyped)
{
    type({123, -9});
    common::GridArray reading = ranks.ChuteRankArray;
    common::GridArray typed = ranks.ChuteRankArray;
    CompNoCounts counts(reading);
    int read = 0;
    for (const qint64 number : {125LL, 123LL, 125LL, -9LL, 124LL, 200LL, 0LL, 300LL, 125LL, 9LL, 2147483648LL}) {
        if (ranks.AddReadRunner(reading, 2, read, number, counts))
            ranks.TakeRunner(typed, 2 + read, number);
    }
    ASSERT_EQ(read, 9);
    for (int r = 3; r <= 2 + read; ++r) {
        EXPECT_EQ(reading.text(r, Rank), QString::number(r));
        EXPECT_EQ(reading.text(r, SortKey), RankSortKey(r));
        for (int c = CompNo; c <= Sex; ++c)
            EXPECT_EQ(reading.text(r, c), typed.text(r, c)) << "row " << r << " column " << c;
    }
    EXPECT_EQ(reading.text(3, Name), "Cole, Pat ");
    EXPECT_EQ(reading.text(4, Name), "Unknown - duplicate #123");
    EXPECT_EQ(reading.text(5, Name), "Unknown - duplicate #125");
    EXPECT_EQ(reading.text(7, Team), " "); // Birch's team is not there
    EXPECT_EQ(reading.text(9, Name), "Unknown - #300 gender mismatch");
    EXPECT_EQ(reading.text(10, Name), "Unknown - duplicate #125");
}

TEST_F(ChuteRanksTest, ReadRunnersAreAppendedAfterTheLastFilledRow)
{
    type({123, -9});
    common::GridArray added = ranks.ChuteRankArray;
    added.redimPreserve(170);
    for (int r = 3; r <= 160; ++r)
        ranks.TakeRunner(added, r, 125); // only the first is taken; the rest are duplicates
    ranks.DataChanged = false;
    ranks.AppendRead(added, 2, 158);
    EXPECT_EQ(ranks.ChuteRankArray.rowCount(), 170);
    EXPECT_EQ(ranks.ChuteRankArray.text(3, CompNo), "125");
    EXPECT_EQ(ranks.ChuteRankArray.text(4, Name), "Unknown - duplicate #125");
    EXPECT_EQ(row(170), "170| | | |0|0|M|000170");
    EXPECT_TRUE(ranks.DataChanged);
}

} // namespace
} // namespace velmora::test
