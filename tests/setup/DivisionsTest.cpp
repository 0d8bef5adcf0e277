/*
 * Checks the division and region rules without any screen: birth date calculation, grid contents,
 * stores, youth presets and the checks behind the dialogs. The date tests call one function with
 * plain values, while the others run against a real meet database from the base fixture. There the
 * stores change the tables, a fill turns the tables into a text array, and the dialog checks
 * compare typed fields with that array. The array is a snapshot, so a test has to fill it again
 * after a store before it reads the grid.
 */
#include "SetupTest.h"

#include "common/XArraySort.h"
#include "setup/Divisions.h"
#include "setup/Regions.h"

using namespace velmora;
using namespace velmora::setup;

namespace {

namespace Col = DivisionColumn;

// --- birth-date rules ---

struct DatesCase {
    // Printed with a failed check, so the case can be told from the others in the loop.
    const char* what;
    // First meet day, the base for code D.
    QDate start;
    // Last meet day, the base for code L.
    QDate end;
    // Goes with lowAge and sets endDate, because the youngest allowed have the latest birth dates.
    const char* lowCalc;
    // Goes with highAge and sets beg, the other end of the range.
    const char* highCalc;
    int lowAge;
    int highAge;
    QDate beg; // earliest birth date
    QDate endDate; // latest birth date
};

// The high age sets the earliest birth date. With code D and age 12 someone must not yet be 13 on
// 15 June 2002: the next day, 16 June, less 13 years gives 16 June 1989. With Y the year alone
// counts, so 2002 - 12 gives 1 January 1990.
TEST(ComputeDivisionDates, EachCodeOnEachSide)
{
    const QDate june15(2002, 6, 15);
    const QDate june16(2002, 6, 16);
    const DatesCase cases[] = {
        {"Y and Y", june15, june16, "Y", "Y", 11, 12, QDate(1990, 1, 1), QDate(1991, 12, 31)},
        {"D and D", june15, june16, "D", "D", 11, 12, QDate(1989, 6, 16), QDate(1991, 6, 15)},
        {"L and L", june15, june16, "L", "L", 11, 12, QDate(1989, 6, 17), QDate(1991, 6, 17)},
        {"D low, Y high", june15, june16, "D", "Y", 11, 12, QDate(1990, 1, 1), QDate(1991, 6, 15)},
        {"every age, Y", june15, june16, "Y", "Y", 0, 109, QDate(1893, 1, 1), QDate(2002, 12, 31)},
        {"age 0 on the first day", june15, june16, "D", "Y", 0, 109, QDate(1893, 1, 1), june15},
        {"equal ages", june15, june16, "Y", "Y", 12, 12, QDate(1990, 1, 1), QDate(1990, 12, 31)},
        // 29 February rolls over to 1 March in a common year.
        {"leap day start", QDate(2004, 2, 29), QDate(2004, 2, 29), "D", "D", 11, 12, QDate(1991, 3, 1),
         QDate(1993, 3, 1)},
        // The day after the first or last day in the next year: that year counts.
        {"meet on 31 December, D", QDate(2004, 12, 31), QDate(2004, 12, 31), "D", "D", 10, 10, QDate(1994, 1, 1),
         QDate(1994, 12, 31)},
        {"meet into the new year, L", QDate(2004, 12, 30), QDate(2005, 1, 2), "L", "L", 10, 10, QDate(1994, 1, 3),
         QDate(1995, 1, 3)},
        {"meet ending 31 December, L", QDate(2004, 12, 30), QDate(2004, 12, 31), "L", "L", 10, 10,
         QDate(1994, 1, 1), QDate(1995, 1, 1)},
    };
    for (const DatesCase& c : cases) {
        // Both dates start out invalid, so a date the function fails to set cannot match an
        // expected one.
        QDate beg;
        QDate end;
        ComputeDivisionDates(QString::fromLatin1(c.lowCalc), QString::fromLatin1(c.highCalc), c.lowAge, c.highAge,
                             beg, end, c.start, c.end);
        EXPECT_EQ(beg, c.beg) << c.what;
        EXPECT_EQ(end, c.endDate) << c.what;
    }
}

// The two dates are passed in as well as out. The values here lie years away from what ages 5 and
// 6 would give for a 2010 meet, so a recalculated date would show.
TEST(ComputeDivisionDates, AnUnknownCodeKeepsTheDatePassedIn)
{
    QDate beg(2000, 1, 2);
    QDate end(2000, 3, 4);
    ComputeDivisionDates(QStringLiteral("X"), QStringLiteral(""), 5, 6, beg, end, QDate(2010, 5, 5), QDate(2010, 5, 5));
    EXPECT_EQ(beg, QDate(2000, 1, 2));
    EXPECT_EQ(end, QDate(2000, 3, 4));
}

// --- the grid, stores and presets over a real meet ---

class DivisionsTest : public test::SetupTest {
protected:
    // Sets the meet days, ranges and date format that the expected values rest on. Tests that need
    // something else change the setting themselves.
    void SetUp() override
    {
        SetupTest::SetUp();
        settings().Meet_start = QDate(2002, 6, 15);
        settings().Meet_end = QDate(2002, 6, 16);
        settings().usedivision_birthdateranges = true;
        services().systemFormats.dateOrder = 1;
        services().systemFormats.dateSeparator = QStringLiteral("/");
    }
    // Returns the highest division number in the table, not the row count, and 0 for an empty
    // table. The number after it is the one the next Add uses. The column passed in sets the sort
    // order.
    int fill(int sortColumn = Col::NumberKey)
    {
        return FillDivisionsGrid(meet(), array, sortColumn, services().formats());
    }
    // Gives one column from top to bottom in the order shown, so it also serves to check the
    // sorting.
    QStringList column(int c) const
    {
        QStringList values;
        for (int r = array.firstRow(); r <= array.lastRow(); ++r)
            values << array.text(r, c);
        return values;
    }
    // Joins number and code, as in "1:SB". A blank slot reads "8: " and a removed division is
    // missing from the list, so one comparison covers both.
    QStringList storedCodes()
    {
        QStringList codes;
        for (const db::Row& r : meet().select(QStringLiteral("SELECT Div_no, Div_abbr FROM Divisions ORDER BY Div_no")))
            codes << r.text(QStringLiteral("Div_no")) + QLatin1Char(':') + r.text(QStringLiteral("Div_abbr"));
        return codes;
    }
    // Replaces all divisions with numbers 1 to last and codes D1, D2 and so on. No preset uses
    // such a code, so a D code that is still there after a preset marks a row it left alone.
    void divisionsUpTo(int last)
    {
        meet().execute(QStringLiteral("DELETE FROM Divisions"));
        for (int n = 1; n <= last; ++n)
            addRow(QStringLiteral("Divisions"), {{"Div_no", n}, {"Div_abbr", QStringLiteral("D%1").arg(n)},
                                                 {"Div_name", QStringLiteral("Division %1").arg(n)}});
    }
    // Filled by fill(), then read by column() and by the division dialog checks.
    common::GridArray array;
};

TEST_F(DivisionsTest, ANewMeetShowsItsTwoDivisionsAndEightBlankSlots)
{
    EXPECT_EQ(fill(), 10);
    ASSERT_EQ(array.rowCount(), 10);
    EXPECT_EQ(array.text(1, Col::Code), "V");
    EXPECT_EQ(array.text(2, Col::Name), "Junior Varsity");
    for (int r = 3; r <= 10; ++r)
        EXPECT_TRUE(array.text(r, Col::Code).trimmed().isEmpty()) << r;
    // The two seeded divisions and the eight blank slots all show the full age range, although no
    // ages are stored for them.
    EXPECT_EQ(column(Col::Range), QStringList(10, "0-109"));
    EXPECT_EQ(column(Col::Calc), QStringList(10, "Y-Y"));
    EXPECT_EQ(column(Col::BirthDates), QStringList(10, " > "));
    EXPECT_EQ(column(Col::MaxEntries), QStringList(10, " "));
    // The key is text, so the number is padded with zeros; otherwise "10" would sort before "2".
    EXPECT_EQ(array.text(1, Col::NumberKey), "001");

    // By code and by name the blank slots come last, in number order.
    fill(Col::CodeKey);
    EXPECT_EQ(column(Col::Number), (QStringList{"2", "1", "3", "4", "5", "6", "7", "8", "9", "10"}));
    fill(Col::NameKey);
    EXPECT_EQ(column(Col::Number), (QStringList{"2", "1", "3", "4", "5", "6", "7", "8", "9", "10"}));
}

TEST_F(DivisionsTest, AnEmptyTableShowsOneBlankRowAndStoredValuesShowAsTheScreenShowsThem)
{
    meet().execute(QStringLiteral("DELETE FROM Divisions"));
    // Zero means that no division is stored, yet the array still gets one blank row, numbered 1,
    // so the grid has something to show.
    EXPECT_EQ(fill(), 0);
    ASSERT_EQ(array.rowCount(), 1);
    EXPECT_EQ(array.text(1, Col::Number), "1");
    EXPECT_EQ(array.text(1, Col::Range), "0-109");

    // A high age of 0 shows as 109, an empty code as Y; numbers without a row show blank.
    addRow(QStringLiteral("Divisions"), {{"Div_no", 3}, {"Div_abbr", "mi"}, {"Div_name", "Midget"}, {"low_age", 11},
                                         {"high_age", 0}, {"high_yeardate", "L"}, {"max_entries", 4},
                                         {"beg_date", QDate(1989, 6, 17)}, {"end_date", QDate(1991, 6, 17)}});
    // One row is stored, but its number is 3, so the result is 3 and the array gets blank rows for
    // 1 and 2.
    EXPECT_EQ(fill(), 3);
    ASSERT_EQ(array.rowCount(), 3);
    EXPECT_EQ(array.text(3, Col::Code), "MI");
    EXPECT_EQ(array.text(3, Col::Range), "11-109");
    EXPECT_EQ(array.text(3, Col::Calc), "Y-L");
    // The latest birth date comes first, in step with the ages: the low age 11 stands on the left
    // of the range and belongs to 1991.
    EXPECT_EQ(array.text(3, Col::BirthDates), "6/17/1991 > 6/17/1989");
    EXPECT_EQ(array.text(3, Col::MaxEntries), "4");
    // The sort key is the name in capitals, padded with spaces.
    EXPECT_EQ(array.text(3, Col::NameKey), "MIDGET              ");
    // A blank slot gets a key in small letters, which sorts after codes in capitals, and its
    // number keeps the blank slots in order among themselves.
    EXPECT_EQ(array.text(1, Col::CodeKey), "zz001");

    // Day-first systems show the dates day first.
    services().systemFormats.dateOrder = 2;
    services().systemFormats.dateSeparator = QStringLiteral(".");
    // The array holds dates as finished text, so a changed format shows up after the next fill.
    fill();
    EXPECT_EQ(array.text(3, Col::BirthDates), "17.6.1991 > 17.6.1989");
}

TEST_F(DivisionsTest, AddTakesTheNextNumberAndStoresTrimmedCapitalsWithTheDates)
{
    EXPECT_EQ(fill(), 10);
    // Eight of the ten slots are blank, yet the new division becomes 11: Add goes by the highest
    // number and does not fill gaps.
    EXPECT_EQ(AddDivision(meet(), {QStringLiteral(" ab "), QStringLiteral(" Open  "), 11, 12, "D", "D", 5}, settings()),
              11);
    const auto row = meet().selectFirst(QStringLiteral("SELECT * FROM Divisions WHERE Div_no = 11"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text("Div_abbr"), "AB");
    EXPECT_EQ(row->text("Div_name"), "Open");
    // High age 12 with D: 16 June 2002, the day after the first meet day, less 13 years.
    EXPECT_EQ(row->date("beg_date"), QDate(1989, 6, 16));
    EXPECT_EQ(row->date("end_date"), QDate(1991, 6, 15));
    EXPECT_EQ(row->toInt("max_entries"), 5);

    // Without birth-date ranges: every age, Y and Y, no maximum.
    settings().usedivision_birthdateranges = false;
    // The ages, codes and maximum passed here are ignored because ranges are off, as the stored
    // values below show.
    EXPECT_EQ(AddDivision(meet(), {QStringLiteral("OP"), QStringLiteral("Open"), 11, 12, "D", "D", 5}, settings()), 12);
    const auto plain = meet().selectFirst(QStringLiteral("SELECT * FROM Divisions WHERE Div_no = 12"));
    EXPECT_EQ(plain->toInt("low_age"), 0);
    EXPECT_EQ(plain->toInt("high_age"), 109);
    EXPECT_EQ(plain->text("low_yeardate"), "Y");
    EXPECT_TRUE(plain->isNull("max_entries"));
    // The dates are still calculated, from the full range with Y: 2002 - 109 gives 1893, and age 0
    // runs to the end of 2002.
    EXPECT_EQ(plain->date("beg_date"), QDate(1893, 1, 1));
    EXPECT_EQ(plain->date("end_date"), QDate(2002, 12, 31));
}

TEST_F(DivisionsTest, ACodeChangeRewritesRecordsAndStandardsThatCarryTheOldCode)
{
    // Two JV rows and one V row go into both tables. The V row has to survive each case, which
    // shows that the rewrite goes by the old code and does not touch the others.
    for (const char* code : {"JV", "JV", "V"}) {
        addRow(QStringLiteral("RecordsbyEvent"), {{"tag_ptr", 1}, {"event_ptr", 1}, {"Div_abbr", code}});
        addRow(QStringLiteral("TimeStd"), {{"tag_ptr", 1}, {"event_ptr", 1}, {"Div_abbr", code}});
    }
    auto countCode = [this](const char* table, const char* code) {
        // A table name cannot be bound as a parameter, so it is put into the SQL text, while the
        // code is bound.
        return meet()
            .selectFirst(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE Div_abbr = ?").arg(QLatin1String(table)),
                         {QString::fromLatin1(code)})
            ->toInt("n");
    };
    // Given in small letters and expected in the tables as J2, so the store has to turn the code
    // into capitals before it rewrites other tables.
    const DivisionValues j2{QStringLiteral("j2"), QStringLiteral("Junior Varsity"), 0, 109, "Y", "Y", 0};
    struct Case {
        const char* what;
        int number;
        DivisionValues values;
        // Expected result of the store; it is false when the number has no row.
        bool stored;
        // Rows carrying J2 after this case. The cases share one database and run in order, so an
        // earlier rewrite would show up in the later counts.
        int j2Rows;
    } cases[] = {
        {"unchanged code", 2, {QStringLiteral("JV"), QStringLiteral("JV team"), 0, 109, "Y", "Y", 0}, true, 0},
        {"a blank slot given a code", 3, {QStringLiteral("J2"), QStringLiteral("Juniors"), 0, 109, "Y", "Y", 0}, true, 0},
        {"a number without a row", 40, j2, false, 0},
        {"JV to J2", 2, j2, true, 2},
    };
    for (const Case& c : cases) {
        // The dates are invalid because nothing may be written from them while ranges are off. By
        // the last case slot 3 already holds J2 and division 2 is still stored as J2, so this
        // function does not check for codes in use; CheckDivisionFields does that before.
        EXPECT_EQ(StoreDivisionEdit(meet(), c.number, c.values, QDate(), QDate(), false), c.stored) << c.what;
        EXPECT_EQ(countCode("RecordsbyEvent", "J2"), c.j2Rows) << c.what;
        EXPECT_EQ(countCode("TimeStd", "J2"), c.j2Rows) << c.what;
        EXPECT_EQ(countCode("TimeStd", "V"), 1) << c.what;
    }
    EXPECT_EQ(countCode("RecordsbyEvent", "JV"), 0);
    // Without birth-date ranges only the code and the name are written.
    const auto row = meet().selectFirst(QStringLiteral("SELECT * FROM Divisions WHERE Div_no = 2"));
    EXPECT_EQ(row->text("Div_abbr"), "J2");
    // The edit passed a low age of 0, so a null here shows that the age was not written.
    EXPECT_TRUE(row->isNull("low_age"));
}

TEST_F(DivisionsTest, AnEditWhoseRewriteFailsStoresNothing)
{
    addRow(QStringLiteral("RecordsbyEvent"), {{"tag_ptr", 1}, {"event_ptr", 1}, {"Div_abbr", "JV"}});
    // Without this table the rewrite of the old code must fail at some point, whatever has been
    // written by then.
    meet().dropTable(QStringLiteral("TimeStd"));
    EXPECT_THROW(StoreDivisionEdit(meet(), 2,
                                   {QStringLiteral("J2"), QStringLiteral("Juniors"), 12, 13, "Y", "L", 3},
                                   QDate(1988, 1, 1), QDate(1990, 12, 31), true),
                 db::Error);
    const auto row = meet().selectFirst(QStringLiteral("SELECT * FROM Divisions WHERE Div_no = 2"));
    EXPECT_EQ(row->text("Div_abbr"), "JV");
    EXPECT_EQ(row->text("Div_name"), "Junior Varsity");
    // The records are part of the same unit as the division row: they may not keep J2 when the
    // edit as a whole fails.
    EXPECT_EQ(meet().selectFirst(QStringLiteral("SELECT Div_abbr FROM RecordsbyEvent"))->text("Div_abbr"), "JV");
}

TEST_F(DivisionsTest, AnEditWithRangesStoresAgesCodesDatesAndMaximum)
{
    // The dates come in ready-made and are stored as given, not calculated here, because the user
    // may have moved the high age date. These match the rules: 17 June 2002 less 19 years, and the
    // end of 2002 - 14.
    ASSERT_TRUE(StoreDivisionEdit(meet(), 1, {QStringLiteral("V"), QStringLiteral("Varsity"), 14, 18, "Y", "L", 4},
                                  QDate(1983, 6, 17), QDate(1988, 12, 31), true));
    const auto row = meet().selectFirst(QStringLiteral("SELECT * FROM Divisions WHERE Div_no = 1"));
    EXPECT_EQ(row->toInt("low_age"), 14);
    EXPECT_EQ(row->toInt("high_age"), 18);
    EXPECT_EQ(row->text("high_yeardate"), "L");
    EXPECT_EQ(row->date("beg_date"), QDate(1983, 6, 17));
    EXPECT_EQ(row->date("end_date"), QDate(1988, 12, 31));
    EXPECT_EQ(row->toInt("max_entries"), 4);
}

TEST_F(DivisionsTest, DeletingLeavesABlankSlotWhoseNumberStaysTaken)
{
    divisionsUpTo(7);
    EXPECT_TRUE(DeleteDivision(meet(), 5));
    // No row has number 9, so there is nothing to empty and the result is false.
    EXPECT_FALSE(DeleteDivision(meet(), 9));
    // The blank slot in the middle still counts, and the highest number stays 7.
    EXPECT_EQ(fill(), 7); // the next Add makes division 8
    EXPECT_TRUE(array.text(5, Col::Code).trimmed().isEmpty());
    // The emptied name is one space and not null.
    EXPECT_EQ(meet().selectFirst(QStringLiteral("SELECT Div_name FROM Divisions WHERE Div_no = 5"))->text("Div_name"),
              " ");
}

TEST_F(DivisionsTest, YouthPresets)
{
    // Seven divisions, so what happens to rows 8 to 10 depends on the codes found there.
    const QStringList usatf{"1:SB", "2:BN", "3:MI", "4:YH", "5:IN", "6:YG", "7:MS"};
    // Ten divisions, some with codes that the other preset has under another number, such as SB at
    // 2 and not at 1.
    const QStringList aau{"1:PR", "2:SB", "3:BN", "4:SM", "5:MI", "6:SY", "7:YH", "8:IN", "9:YG", "10:MS"};
    // New meet: USATF leaves blank slots 8 to 10.
    ApplyYouthPreset(meet(), YouthPreset::Usatf, settings());
    EXPECT_EQ(storedCodes(), usatf + QStringList({"8: ", "9: ", "10: "}));
    // Then AAU: all ten.
    ApplyYouthPreset(meet(), YouthPreset::Aau, settings());
    EXPECT_EQ(storedCodes(), aau);
    // AAU then USATF: IN, YG and MS of 8 to 10 carry USATF codes and become blank slots.
    ApplyYouthPreset(meet(), YouthPreset::Usatf, settings());
    EXPECT_EQ(storedCodes(), usatf + QStringList({"8: ", "9: ", "10: "}));

    // Divisions 1 to 12: USATF keeps 8 to 10 and removes 11 and 12; a row 9 with "MI" is emptied.
    divisionsUpTo(12);
    meet().execute(QStringLiteral("UPDATE Divisions SET Div_abbr = 'MI' WHERE Div_no = 9"));
    ApplyYouthPreset(meet(), YouthPreset::Usatf, settings());
    // D8 and D10 are not preset codes and stay. MI in row 9 would stand beside the new division 3
    // with the same code, so that row is emptied.
    EXPECT_EQ(storedCodes(), usatf + QStringList({"8:D8", "9: ", "10:D10"}));
    divisionsUpTo(12);
    ApplyYouthPreset(meet(), YouthPreset::Aau, settings());
    // Rows 11 and 12 are removed here as well, since this list ends at 10.
    EXPECT_EQ(storedCodes(), aau);

    // Only divisions 1 and 2: no other is made.
    divisionsUpTo(2);
    ApplyYouthPreset(meet(), YouthPreset::Usatf, settings());
    // A preset writes into rows that exist and adds none, so with two rows the list is cut off
    // after BN.
    EXPECT_EQ(storedCodes(), (QStringList{"1:SB", "2:BN"}));

    // The first row in full: ages, codes, maximum and the dates of its codes.
    const auto first = meet().selectFirst(QStringLiteral("SELECT * FROM Divisions WHERE Div_no = 1"));
    EXPECT_EQ(first->text("Div_name"), "Sub-Bantam");
    EXPECT_EQ(first->toInt("high_age"), 8);
    EXPECT_EQ(first->text("low_yeardate"), "D");
    EXPECT_EQ(first->toInt("max_entries"), 3);
    // The low end is age 0 with D, so the latest birth date is the first meet day itself.
    EXPECT_EQ(first->date("end_date"), QDate(2002, 6, 15));
    // Age 8 counted by year: 2002 - 8 gives 1 January 1994.
    EXPECT_EQ(first->date("beg_date"), QDate(1994, 1, 1));
}

TEST_F(DivisionsTest, APresetThatFailsStoresNothing)
{
    // A write part-way through fails (a field the preset writes is gone): every division
    // stays as it was.
    divisionsUpTo(12);
    meet().deleteField(QStringLiteral("Divisions"), QStringLiteral("max_entries"));
    EXPECT_THROW(ApplyYouthPreset(meet(), YouthPreset::Aau, settings()), db::Error);
    // The preset would have removed rows 11 and 12 and set the first code to PR, so twelve rows
    // and D1 show that neither change was kept.
    EXPECT_EQ(storedCodes().size(), 12);
    EXPECT_EQ(storedCodes().first(), "1:D1");
}

// --- the dialogs' checks ---

TEST_F(DivisionsTest, DivisionDialogChecksInOrder)
{
    // The check for a code in use reads the array and not the database, so the array has to be
    // filled first.
    fill();
    using F = DivisionField;
    // Also expected for ages 110 and 100, since the two ages are compared before either is held
    // against 109. With 110 and 111 the comparison passes and the low age is then refused.
    const QString lowOlder = QStringLiteral("The low age cannot be older than the high age !");
    struct Case {
        // The fields are text as typed, numbers included, which lets a case hold spaces or an
        // empty code.
        DivisionFields fields;
        // When false, the age and code letters are not looked at, but the division code is still
        // checked against the array.
        bool ranges;
        // Array row being edited, which is skipped in the search for the same code. Row 11 lies
        // past the ten filled rows and stands for a new division; row 2 lets JV keep its own code.
        int curRow;
        // Empty when the fields pass, together with the field None.
        QString message;
        // The field at fault, which tells a dialog where to put the focus.
        F field;
    } cases[] = {
        {{" ", "Open", "0", "109", "Y", "Y", "0"}, true, 11, "The code must have at least one character !", F::Code},
        {{"OP", "  ", "0", "109", "Y", "Y", "0"}, true, 11, "The Division name must have at least one character !", F::Name},
        {{"OP", "Open", "12", "12", "Y", "Y", "0"}, true, 11, QString(), F::None},
        {{"OP", "Open", "13", "12", "Y", "Y", "0"}, true, 11, lowOlder, F::LowAge},
        {{"OP", "Open", "5", "110", "Y", "Y", "0"}, true, 11, "The high age cannot be greater than 109 !", F::HighAge},
        {{"OP", "Open", "110", "100", "Y", "Y", "0"}, true, 11, lowOlder, F::LowAge},
        {{"OP", "Open", "110", "111", "Y", "Y", "0"}, true, 11, "The low age cannot be greater than 109 !", F::LowAge},
        {{"OP", "Open", "0", "0", "Y", "Y", "0"}, true, 11, QString(), F::None},
        {{"OP", "Open", "3", "0", "Y", "Y", "0"}, true, 11, lowOlder, F::LowAge},
        {{"OP", "Open", "0", "109", "", "Y", "0"}, true, 11, "Please enter Y, D, or L for low date calculation !", F::LowCalc},
        {{"OP", "Open", "0", "109", "y", "Y", "0"}, true, 11, "Please enter Y, D, or L for low date calculation !", F::LowCalc},
        {{"OP", "Open", "0", "109", "D", "X", "0"}, true, 11, "Please enter Y, D, or L for high date calculation !", F::HighCalc},
        {{"jv", "Open", "0", "109", "Y", "Y", "0"}, true, 11, "This code is already being used !", F::Code},
        {{" jv ", "Open", "0", "109", "Y", "Y", "0"}, true, 11, "This code is already being used !", F::Code},
        {{"JV", "Junior Varsity", "0", "109", "Y", "Y", "0"}, true, 2, QString(), F::None}, // its own code
        // Without ranges the hidden fields are not checked.
        {{"OP", "Open", "13", "12", "", "", "0"}, false, 11, QString(), F::None},
        {{"V", "Open", "13", "12", "", "", "0"}, false, 11, "This code is already being used !", F::Code},
    };
    for (const Case& c : cases) {
        // Checks stop at the first fault. A high age of 0 is compared as 0 here, so 3 and 0 are
        // refused, although the grid shows a stored 0 as 109.
        const FieldCheck check = CheckDivisionFields(c.fields, c.ranges, array, c.curRow);
        EXPECT_EQ(check.message, c.message) << (c.fields.code + '/' + c.fields.lowAge + '/' + c.fields.highAge).toStdString();
        EXPECT_EQ(check.field, c.field) << c.fields.code.toStdString();
    }
    // Spaces are dropped even between digits, so this reads as 12 and not as 1.
    EXPECT_EQ(FieldNumber(QStringLiteral(" 1 2")), 12);
    EXPECT_EQ(FieldNumber(QString()), 0);
}

// --- regions ---

TEST_F(DivisionsTest, RegionsGridAddEditDelete)
{
    // A local array, because the fixture's own one is meant for divisions and has other columns.
    common::GridArray regions;
    EXPECT_EQ(FillRegionsGrid(meet(), regions, RegionColumn::NumberKey), 4);
    ASSERT_EQ(regions.rowCount(), 4);
    EXPECT_EQ(regions.text(1, RegionColumn::Code), "NE");
    EXPECT_EQ(regions.text(1, RegionColumn::FemSize), "0");

    // Empties region 2 but keeps its row, as with divisions.
    EXPECT_TRUE(DeleteRegion(meet(), 2));
    // The new region becomes 5 and does not take over the blank number 2. Code and name are passed
    // with spaces around them and are expected trimmed below.
    EXPECT_EQ(AddRegion(meet(), {QStringLiteral(" ce"), QStringLiteral(" Central "), 3, 4, 5}), 5);
    EXPECT_EQ(FillRegionsGrid(meet(), regions, RegionColumn::CodeKey), 5);
    QStringList order;
    for (int r = 1; r <= regions.lastRow(); ++r)
        order << regions.text(r, RegionColumn::Number);
    EXPECT_EQ(order, (QStringList{"5", "1", "3", "4", "2"})); // CE, NE, NW, SW, then the blank slot
    EXPECT_EQ(regions.text(1, RegionColumn::Code), "CE");
    EXPECT_EQ(regions.text(1, RegionColumn::Name), "Central");
    EXPECT_EQ(regions.text(1, RegionColumn::CombSize), "5");

    // The blank slot comes back under its old number; a number without a row changes nothing.
    EXPECT_TRUE(StoreRegionEdit(meet(), 2, {QStringLiteral("SE"), QStringLiteral("Southeast"), 0, 0, 0}));
    // An edit for an unknown number does not create the region; the count below stays at 5.
    EXPECT_FALSE(StoreRegionEdit(meet(), 9, {QStringLiteral("XX"), QStringLiteral("Nowhere"), 0, 0, 0}));
    EXPECT_EQ(meet().selectFirst(QStringLiteral("SELECT Reg_abbr FROM Regions WHERE Reg_no = 2"))->text("Reg_abbr"),
              "SE");
    EXPECT_EQ(count(QStringLiteral("Regions")), 5);

    meet().execute(QStringLiteral("DELETE FROM Regions"));
    EXPECT_EQ(FillRegionsGrid(meet(), regions, RegionColumn::NumberKey), 0);
    // As with divisions, an empty table still gives one row to show.
    EXPECT_EQ(regions.rowCount(), 1);
}

TEST_F(DivisionsTest, RegionDialogChecksCodeBeforeNameAndTheFirstRowWins)
{
    common::GridArray regions;
    // Four regions are loaded, so row 5 in the cases stands for a new region, and row 1 for an
    // edit of Northeast that keeps its own code and name.
    FillRegionsGrid(meet(), regions, RegionColumn::NumberKey);
    using F = RegionField;
    struct Case {
        RegionFields fields;
        int curRow;
        QString message;
        F field;
    } cases[] = {
        {{"", "Central"}, 5, "The code must have at least one character !", F::Code},
        {{"", ""}, 5, "The code must have at least one character !", F::Code},
        {{"CE", " "}, 5, "The Regision name must have at least one character !", F::Name},
        {{" ne ", "Central"}, 5, "This code is already being used !", F::Code},
        {{"CE", "  northwest "}, 5, "This Regision name is already being used !", F::Name},
        // Row 1's name matches before row 3's code.
        {{"NW", "Northeast"}, 5, "This Regision name is already being used !", F::Name},
        {{"NE", "Northeast"}, 1, QString(), F::None},
        {{"CE", "Central"}, 5, QString(), F::None},
    };
    for (const Case& c : cases) {
        // The empty checks come first, code before name. Then the rows are searched from the top
        // with spaces and case ignored, so " ne " matches NE and "  northwest " matches Northwest.
        const RegionCheck check = CheckRegionFields(c.fields, regions, c.curRow);
        EXPECT_EQ(check.message, c.message) << (c.fields.code + '/' + c.fields.name).toStdString();
        EXPECT_EQ(check.field, c.field) << (c.fields.code + '/' + c.fields.name).toStdString();
    }
}

} // namespace
