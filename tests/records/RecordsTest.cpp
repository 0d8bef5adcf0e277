/*
 * Drives the records grid, the record tag commands and the records report against a meet database,
 * with the whole suite run once with a decimal point and once with a comma. A test inserts tags,
 * events and sometimes finished records, then calls load(), which turns them into the two grids
 * held by the fixture. Edits go through type(), which hands one cell's text to the checker, and
 * stored() reads the resulting table row back. The report tests pass the same records grid on to
 * the fill and print functions. Grids don't follow later changes to tables or settings, so load()
 * has to come after them and before any row is looked up.
 */
#include "../setup/SetupTest.h"

#include "platform/db/TableLayout.h"
#include "platform/report/ReportEngine.h"
#include "records/RecordsGrid.h"
#include "records/RecordsReport.h"
#include "reports/ReportDatabase.h"
#include "reports/ReportParameters.h"
#include "reports/ReportPrinting.h"
#include "support/PdfText.h"

#include <QDir>

using namespace velmora;
using namespace velmora::records;

namespace {

namespace Col = RecordColumn;
namespace TagCol = TagListColumn;

// The bool parameter is the decimal setting: true runs a test with a point, false with a comma.
// Marks that depend on it are written through dec(); literals without dec() are expected to be the
// same in both runs.
class RecordsTest : public test::SetupTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        services().systemFormats.decimalPoint = GetParam();
        services().systemFormats.dateSeparator = QStringLiteral("/");
        // Division 2 has an apostrophe in its abbreviation on purpose: SQL text pasted together
        // from this value without quoting would break. Tests that give an event Div_no 2 send it
        // through the grid, the lookup and the stored record.
        services().divisions = {{0, QStringLiteral(""), QStringLiteral("All")}, {2, QStringLiteral("O'K"), QStringLiteral("Okanagan")}};
        // Order 1 puts the month first, as in 6/14/2019.
        services().systemFormats.dateOrder = 1;
    }
    // Takes a mark written with a point and gives it in the notation of the current run: "12.34"
    // stays as it is or becomes "12,34". Colons are left alone, so "3:12.40" becomes "3:12,40".
    QString dec(const char* text) const
    {
        QString t = QString::fromLatin1(text);
        if (!GetParam())
            t.replace(QLatin1Char('.'), QLatin1Char(','));
        return t;
    }
    // Returns the new row's key, which the tests use as tag_ptr in records and as the selected
    // tag. The flag defaults to "*", so a test about missing flags has to pass a blank.
    qint64 tag(const char* name, int order, const char* flag = "*")
    {
        return addRow(QStringLiteral("RecordTags"), {{"tag_name", name}, {"tag_order", order}, {"tag_flag", flag}});
    }
    // The order matters: the row builder reads the tag grid, and the fill step can only place
    // stored records into rows that already exist. The builder's result is dropped here, so a test
    // about its failure calls it directly.
    void load(bool selectedOnly = false, qint64 selected = 0)
    {
        LoadTagList(meet(), tags);
        BuildEventRecordRows(meet(), records, tags, selectedOnly, selected, services(), prompt());
        FillEventRecordRows(meet(), records, services());
    }
    QStringList column(const common::GridArray& array, int c) const
    {
        // Grid rows count from 1 and lastRow() is itself a row, hence the <= in the loop.
        QStringList values;
        for (int r = 1; r <= array.lastRow(); ++r)
            values << array.text(r, c);
        return values;
    }
    // Finds the first row with this event number. A null tag name matches any tag and a negative
    // low age any age group, so rowOf("1", {}, 13) means event 1, whichever tag, the group
    // starting at 13. An empty but non-null tag name is compared like any other.
    int rowOf(const QString& number, const QString& tagName = QString(), int low = -1)
    {
        for (int r = 1; r <= records.lastRow(); ++r) {
            if (records.text(r, Col::Number) == number && (tagName.isNull() || records.text(r, Col::TagName) == tagName)
                && (low < 0 || records.text(r, Col::LowAge).toInt() == low))
                return r;
        }
        // A miss marks the test as failed but does not stop it. Row 1 is returned so that the
        // caller still has a row number, which means that later failures in the same test may
        // merely follow from this one.
        ADD_FAILURE() << "no row " << number.toStdString();
        return 1;
    }
    // Stands for the user leaving a cell with this text. The result says where the cursor goes
    // next, and any message can be read from prompt(); the grid and the table may both have
    // changed afterwards.
    CellCheck type(int row, int column, const QString& text)
    {
        return CheckRecordCell(meet(), records, row, column, text, services(), prompt());
    }
    // Looks the record up by event, tag and sex as the grid row shows them. Ages and division are
    // not in the condition, so for an event with several age groups the row returned could belong
    // to another group.
    std::optional<db::Row> stored(int row)
    {
        return meet().selectFirst(QStringLiteral("SELECT * FROM RecordsbyEvent WHERE event_ptr = ? AND tag_ptr = ? AND tag_gender = ?"),
                                  {records.text(row, Col::EventPtr).toLongLong(), records.text(row, Col::TagPtr).toLongLong(),
                                   records.text(row, Col::Gender)});
    }
    // Shared by the helpers above and refilled by each load(). Row numbers taken before a reload
    // may point to other rows after it.
    common::GridArray tags;
    common::GridArray records;
};

TEST_P(RecordsTest, TagListGetsThePlaceholderOnceAndSortsOrdersAsText)
{
    LoadTagList(meet(), tags);
    // The table starts empty, so this one row was added by the load itself. The second load
    // further down must find it and add nothing.
    ASSERT_EQ(tags.rowCount(), 1);
    EXPECT_EQ(tags.text(1, TagCol::Order), "01");
    EXPECT_EQ(tags.text(1, TagCol::Name), "Edit Me");
    EXPECT_EQ(tags.text(1, TagCol::Flag), " ");
    LoadTagList(meet(), tags);
    EXPECT_EQ(count(QStringLiteral("RecordTags")), 1);

    meet().execute(QStringLiteral("DELETE FROM RecordTags"));
    tag("Ten", 10);
    tag("Two", 2, "x");
    tag("One", 1);
    tag("Hundred", 100);
    tag("Twenty", 20);
    LoadTagList(meet(), tags);
    // Orders are padded to two digits and compared as text. Padding puts "02" before "10", but
    // "100" still comes before "20" because the first characters decide.
    EXPECT_EQ(column(tags, TagCol::Order), (QStringList{"01", "02", "10", "100", "20"}));
    EXPECT_EQ(column(tags, TagCol::Name), (QStringList{"One", "Two", "Ten", "Hundred", "Twenty"})); // x-flagged listed
}

TEST_P(RecordsTest, RowsPerEventSexAgeGroupAndTag)
{
    const qint64 nat = tag("National", 1);
    tag("Meet", 2);
    addEvent({{"Event_no", 1}});
    const qint64 mixed = addEvent({{"Event_no", 2}, {"Event_sex", "X"}, {"Event_gender", "X"}, {"Multi_age", true}});
    // The older group is inserted first, so the ascending ages expected below come from sorting
    // and not from the order of insertion.
    addRow(QStringLiteral("Multiage"), {{"event_ptr", mixed}, {"low_age", 15}, {"high_age", 18}});
    addRow(QStringLiteral("Multiage"), {{"event_ptr", mixed}, {"low_age", 9}, {"high_age", 10}});
    addEvent({{"Event_no", 3}, {"Event_sex", "X"}, {"Event_gender", "X"}}); // mixed, one entry
    addEvent({{"Event_no", 4}, {"Multi_age", true}});                     // no age groups: no rows
    addEvent({{"Event_no", 5}, {"Event_ltr", "A"}, {"Div_no", 2}});
    addEvent({{"Event_no", 6}, {"Ind_rel", "R"}, {"Relay_size", 4}, {"Event_dist", 400.0f}});
    load();
    // With two tags, events 1, 3, 5A and 6 give 2 rows each, and event 2 gives 2 sexes x 2 age
    // groups x 2 tags = 8, which makes 16. Event 4 is missing because a multi-age event takes its
    // rows from its age groups and has none.
    EXPECT_EQ(column(records, Col::Number),
              (QStringList{"1", "1", "2", "2", "2", "2", "2", "2", "2", "2", "3", "3", "5A", "5A", "6", "6"}));
    // The mixed multi-age event: F then M, age groups in order, each for both tags; the word
    // swaps below 15.
    QStringList keys;
    // Rows 1 and 2 belong to event 1, so the eight rows of event 2 are 3 to 10.
    for (int r = 3; r <= 10; ++r)
        keys << records.text(r, Col::Gender) + records.text(r, Col::GenderWord) + records.text(r, Col::LowAge) + u'-'
                    + records.text(r, Col::HighAge) + u'/' + records.text(r, Col::TagName);
    EXPECT_EQ(keys, (QStringList{"FG9-10/National", "FG9-10/Meet", "FW15-18/National", "FW15-18/Meet", "MB9-10/National",
                                 "MB9-10/Meet", "MM15-18/National", "MM15-18/Meet"}));
    EXPECT_TRUE(records.text(3, Col::Title).startsWith(QStringLiteral("Girls"))) << records.text(3, Col::Title).toStdString();
    EXPECT_EQ(records.text(rowOf("3"), Col::Gender), "X");
    EXPECT_EQ(records.text(rowOf("3"), Col::GenderWord), "X");
    EXPECT_EQ(records.text(rowOf("5A"), Col::Division), "O'K");
    // The division number is padded to three digits, while an event without a division shows two
    // blanks rather than an empty text.
    EXPECT_EQ(records.text(rowOf("5A"), Col::DivisionNo), "002");
    EXPECT_EQ(records.text(rowOf("1"), Col::Division), "  ");
    EXPECT_EQ(records.text(rowOf("6"), Col::IndRel), "R");
    EXPECT_TRUE(records.text(rowOf("1"), Col::Mark).isEmpty());
    EXPECT_FALSE(records.boolean(rowOf("1"), Col::Hide));

    // The check box: only the selected tag's rows.
    load(true, nat);
    // Half of the 16 rows above, as one of the two tags is left.
    EXPECT_EQ(records.rowCount(), 8);
    // removeDuplicates() returns how many entries it took out: 8 equal names leave one, so 7.
    EXPECT_EQ(column(records, Col::TagName).removeDuplicates(), 7);
    EXPECT_EQ(records.text(1, Col::TagName), "National");
}

TEST_P(RecordsTest, AMeetWithoutEventsSaysSoAndHasNoRows)
{
    LoadTagList(meet(), tags);
    // Called directly and not through load(), because the returned false is what counts here.
    EXPECT_FALSE(BuildEventRecordRows(meet(), records, tags, false, 0, services(), prompt()));
    EXPECT_EQ(prompt().lastText(), "No events set-up");
    EXPECT_EQ(records.rowCount(), 0);
}

TEST_P(RecordsTest, StoredRecordsFillTheirRowsByTheDivisionRule)
{
    const qint64 nat = tag("National", 1);
    const qint64 e1 = addEvent({{"Event_no", 1}, {"Div_no", 2}, {"Multi_age", true}});
    addRow(QStringLiteral("Multiage"), {{"event_ptr", e1}, {"low_age", 11}, {"high_age", 12}});
    addRow(QStringLiteral("Multiage"), {{"event_ptr", e1}, {"low_age", 13}, {"high_age", 14}});
    const qint64 e2 = addEvent({{"Event_no", 2}, {"Trk_Field", "F"}, {"Event_stroke", "M"}, {"Event_dist", 0.0f}});
    const qint64 e3 = addEvent({{"Event_no", 3}});
    // Inserts a finished record straight into the table, past the cell checks. Entries in more
    // replace the defaults of the same name, and an invalid QVariant as mark leaves the time
    // empty.
    auto record = [&](qint64 event, int low, int high, const char* division, QVariant mark, const QVariantMap& more = {}) {
        QVariantMap values{{"tag_ptr", nat}, {"tag_gender", "M"}, {"event_ptr", event}, {"low_age", low}, {"high_Age", high},
                           {"Div_abbr", division}, {"Record_Time", mark}, {"Record_course", "M"}, {"hide_me", false},
                           {"Record_handtime", false}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            values.insert(it.key(), it.value());
        addRow(QStringLiteral("RecordsbyEvent"), values);
    };
    // Stored for the 13-14 group alone. Whether the 11-12 row shows it too tells if ages take part
    // in the match.
    record(e1, 13, 14, "O'K", 12.34f, {{"Record_Holder", "Ann Lee"}, {"Record_year", 2004}, {"Record_month", 7}});
    record(e2, 0, 109, " ", 7.5f, {{"Record_Holderteam", "Owls"}, {"Record_year", 0}, {"Record_month", 7}});
    record(e3, 0, 109, " ", QVariant(), {{"Record_Holder", "Bo Hand"}});

    struct Case {
        int meetType;
        bool birthRanges;
        QString first;  // marks of rows 11-12 and 13-14 of event 1
        QString second;
        QString field;  // event 2, stored with one blank as its division
    };
    const Case cases[] = {
        {0, false, "", dec("12.34"), dec("7.50m")},
        {2, false, "", dec("12.34"), dec("7.50m")},
        {2, true, dec("12.34"), dec("12.34"), dec("7.50m")}, // no ages in the key: one record for both groups
    };
    for (const Case& c : cases) {
        // Trace numbers are 0, 20 and 21: the meet type times ten, plus one when birth date ranges
        // are on.
        SCOPED_TRACE(c.meetType * 10 + int(c.birthRanges));
        settings().Meet_meettype = c.meetType;
        settings().usedivision_birthdateranges = c.birthRanges;
        // Both settings affect how records are matched to rows, so the grid is rebuilt for each
        // case.
        load();
        EXPECT_EQ(records.text(rowOf("1", {}, 11), Col::Mark), c.first);
        EXPECT_EQ(records.text(rowOf("1", {}, 13), Col::Mark), c.second);
        EXPECT_EQ(records.text(rowOf("2"), Col::Mark), c.field);
    }
    // The grid still holds the last case, meet type 2 with birth date ranges.
    const int r1 = rowOf("1", {}, 13);
    // The value column keeps the point even in the comma run, unlike the mark column, which
    // follows the setting.
    EXPECT_EQ(records.text(r1, Col::Value), "12.34");
    EXPECT_EQ(records.text(r1, Col::Year), "2004");
    EXPECT_EQ(records.text(r1, Col::Month), "7");
    EXPECT_EQ(records.text(r1, Col::Day), " ");
    EXPECT_EQ(records.text(r1, Col::Holder), "Ann Lee");
    EXPECT_EQ(records.text(r1, Col::Team), " ");
    EXPECT_EQ(records.text(r1, Col::Course), "M");
    // A year of 0 is shown as a blank, and the month beside it stays visible.
    EXPECT_EQ(records.text(rowOf("2"), Col::Year), " ");
    EXPECT_EQ(records.text(rowOf("2"), Col::Month), "7");
    // A holder without a mark: one blank shown, 0 stored, no course.
    EXPECT_EQ(records.text(rowOf("3"), Col::Mark), " ");
    EXPECT_EQ(records.text(rowOf("3"), Col::Value), "0");
    EXPECT_TRUE(records.text(rowOf("3"), Col::Course).isEmpty());
}

TEST_P(RecordsTest, ARecordRowFromFirstTextsToDeletion)
{
    const qint64 nat = tag("National", 1);
    addEvent({{"Event_no", 1}, {"Div_no", 2}});
    settings().Meet_meettype = 2; // the division O'K is part of the key
    load();
    const int r = 1;
    // Texts before a mark stay in the row and send the user to the mark.
    EXPECT_EQ(type(r, Col::Holder, QStringLiteral("  Ann Lee ")).followUp, FollowUp::GoToMark);
    EXPECT_EQ(prompt().lastText(), "Please enter a mark first !");
    EXPECT_EQ(records.text(r, Col::Holder), "Ann Lee");
    type(r, Col::Year, QStringLiteral("2004"));
    // Holder and year were typed, but without a mark no record exists. Both must wait in the grid
    // row until the mark comes.
    EXPECT_EQ(count(QStringLiteral("RecordsbyEvent")), 0);

    // The first mark adds the record with everything typed.
    EXPECT_EQ(type(r, Col::Mark, dec("10.5h")).followUp, FollowUp::MoveAfterEdit);
    auto row = stored(r);
    ASSERT_TRUE(row.has_value());
    EXPECT_FLOAT_EQ(float(row->toDouble("Record_Time")), 10.5f);
    // The trailing h marks a hand time. It is split off into its own field and put back at the end
    // of the displayed mark.
    EXPECT_TRUE(row->toBool("Record_handtime"));
    EXPECT_EQ(row->text("Record_course"), "M");
    EXPECT_EQ(row->text("Record_Holder"), "Ann Lee");
    // A text that was never typed is stored as one blank, not as null or empty.
    EXPECT_EQ(row->text("Record_Holderteam"), " ");
    EXPECT_EQ(row->toInt("Record_year"), 2004);
    EXPECT_EQ(row->text("Div_abbr"), "O'K");
    EXPECT_EQ(row->toLong("tag_ptr"), nat);
    EXPECT_FALSE(row->toBool("hide_me"));
    EXPECT_TRUE(records.text(r, Col::Mark).endsWith(u'h')) << records.text(r, Col::Mark).toStdString();

    // Edits change their own field at once.
    type(r, Col::Team, QStringLiteral("Owls"));
    // The number at the start counts and the rest is dropped, so "2x" is stored as 2.
    type(r, Col::Month, QStringLiteral("2x"));
    row = stored(r);
    EXPECT_EQ(row->text("Record_Holderteam"), "Owls");
    EXPECT_EQ(row->toInt("Record_month"), 2);
    // Relay names on an individual event are dropped.
    type(r, Col::RelayNames, QStringLiteral("A, B, C, D"));
    EXPECT_EQ(records.text(r, Col::RelayNames), " ");
    EXPECT_EQ(stored(r)->text("Relay_Names"), " ");
    // Unchanged, or blanks added at the ends: nothing written.
    EXPECT_EQ(type(r, Col::Team, QStringLiteral(" Owls ")).followUp, FollowUp::MoveAfterEdit);

    // Hide toggles on a row with a mark.
    EXPECT_TRUE(ToggleRecordHide(meet(), records, r, services()));
    EXPECT_TRUE(stored(r)->toBool("hide_me"));
    EXPECT_TRUE(records.boolean(r, Col::Hide));

    // Emptying the mark while a holder is named keeps the holder, with no mark stored.
    type(r, Col::Mark, QString());
    // The holder Ann Lee is what keeps this row. The time becomes null instead of 0, although the
    // grid's value column shows "0".
    ASSERT_TRUE(stored(r).has_value());
    EXPECT_TRUE(stored(r)->isNull("Record_Time"));
    EXPECT_EQ(records.text(r, Col::Value), "0");
    EXPECT_FALSE(ToggleRecordHide(meet(), records, r, services())); // no mark: no toggle
    // Without a holder, an emptied mark removes the record.
    type(r, Col::Mark, dec("10.4"));
    // The holder can be emptied while a mark stands. That leaves a record held by its mark alone.
    type(r, Col::Holder, QString());
    EXPECT_EQ(stored(r)->text("Record_Holder"), " ");
    // "NT" counts as no mark here, just like an empty text. The row still has the team Owls, a
    // year and a month, and these do not keep the record; the holder does.
    type(r, Col::Mark, QStringLiteral("NT"));
    EXPECT_FALSE(stored(r).has_value());

    // Reloading shows that the record is gone from the table and was not merely blanked in the
    // grid.
    load();
    EXPECT_TRUE(records.text(r, Col::Mark).isEmpty());
}

TEST_P(RecordsTest, CellChecksRefuseWithTheirMessages)
{
    tag("National", 1);
    addEvent({{"Event_no", 1}});
    addEvent({{"Event_no", 2}, {"Trk_Field", "F"}, {"Event_stroke", "M"}, {"Event_dist", 0.0f}});
    addEvent({{"Event_no", 3}, {"Ind_rel", "R"}, {"Relay_size", 4}, {"Event_dist", 400.0f}});
    load();
    // The mark comes first, because month, day or year without one would send the user to the mark
    // instead of being stored.
    type(1, Col::Mark, dec("10.5"));
    struct Case {
        int column;
        const char* typed;
        const char* message; // nullptr: accepted
    };
    // The numbers sit on both sides of each limit: 12 is the last month, 31 the last day, and 1900
    // itself is refused while 1901 passes. Zero and text without a number are accepted as a year.
    // The last entry matters, since the year stored after the loop is checked below.
    const Case cases[] = {
        {Col::Month, "13", "Please enter a number from 0 to 12 for month !"},
        {Col::Month, "-1", "Please enter a number from 0 to 12 for month !"},
        {Col::Month, "0", nullptr},
        {Col::Day, "32", "Please enter a number from 0 to 31 for day !"},
        {Col::Day, "31", nullptr},
        {Col::Year, "1900", "Please enter blank, 0, or a year greater than 1900 !"},
        {Col::Year, "-1", "Please enter blank, 0, or a year greater than 1900 !"},
        {Col::Year, "1901", nullptr},
        {Col::Year, "abc", nullptr},
        {Col::Year, "0", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        prompt().clear();
        // Kept to show that a refused text leaves the cell as it was.
        const QString before = records.text(1, c.column);
        const CellCheck check = type(1, c.column, QString::fromLatin1(c.typed));
        if (c.message) {
            EXPECT_EQ(check.followUp, FollowUp::ReEditCell);
            EXPECT_EQ(prompt().lastText(), c.message);
            EXPECT_EQ(records.text(1, c.column), before);
        } else {
            EXPECT_EQ(check.followUp, FollowUp::MoveAfterEdit);
            EXPECT_TRUE(prompt().texts().isEmpty());
        }
    }
    EXPECT_EQ(stored(1)->toInt("Record_year"), 0);
    // A status word is refused by the reader; the cell keeps its mark.
    prompt().clear();
    // Unlike "NT", which clears a mark, "DNF" is an error and puts the user back into the cell.
    EXPECT_EQ(type(1, Col::Mark, QStringLiteral("DNF")).followUp, FollowUp::ReEditCell);
    EXPECT_FALSE(prompt().texts().isEmpty());
    EXPECT_EQ(records.text(1, Col::Mark), dec("10.50"));
    // Feet and inches in a metric field event: stored in inches with course E.
    type(2, Col::Mark, QStringLiteral("20-6"));
    // 20 feet 6 inches is 20 x 12 + 6 = 246 inches.
    EXPECT_FLOAT_EQ(float(stored(2)->toDouble("Record_Time")), 246.0f);
    EXPECT_EQ(stored(2)->text("Record_course"), "E");
    EXPECT_EQ(records.text(2, Col::Course), "E");
    // Relay names are kept on a relay.
    type(3, Col::Mark, QStringLiteral("3:20.5"));
    // The mark typed just before creates the record that these names are stored in. It has a point
    // in both runs, as it does not go through dec().
    type(3, Col::RelayNames, QStringLiteral("Ann, Bea, Cy, Di"));
    EXPECT_EQ(stored(3)->text("Relay_Names"), "Ann, Bea, Cy, Di");
    // Evt# and Event Name take nothing.
    EXPECT_EQ(type(1, Col::Title, QStringLiteral("x")).followUp, FollowUp::None);
    EXPECT_NE(records.text(1, Col::Title), "x");
}

TEST_P(RecordsTest, TagCommandsStoreOrderFlagAndDeleteWithRecords)
{
    const qint64 a = AddRecordTag(meet(), QStringLiteral(" Region"), QStringLiteral(""), QStringLiteral("#!"));
    auto row = meet().selectFirst(QStringLiteral("SELECT * FROM RecordTags WHERE tag_ptr = ?"), {a});
    EXPECT_EQ(row->text("tag_name"), " Region"); // as typed when added
    // An empty order becomes 0, and a flag longer than one character is cut to its first: "#!"
    // gives "#".
    EXPECT_EQ(row->toInt("tag_order"), 0);
    EXPECT_EQ(row->text("tag_flag"), "#");
    // Two tags of one name: the one chosen is changed.
    const qint64 b = AddRecordTag(meet(), QStringLiteral("Region"), QStringLiteral("3"), QString());
    // A null flag is stored as a blank.
    EXPECT_EQ(meet().selectFirst(QStringLiteral("SELECT tag_flag FROM RecordTags WHERE tag_ptr = ?"), {b})->text("tag_flag"), " ");
    EXPECT_TRUE(EditRecordTag(meet(), b, QStringLiteral(" State "), QStringLiteral("04"), QStringLiteral("*")));
    row = meet().selectFirst(QStringLiteral("SELECT * FROM RecordTags WHERE tag_ptr = ?"), {b});
    // Changing a tag trims its name, while adding one keeps the blanks. The two paths differ, and
    // both results are pinned here.
    EXPECT_EQ(row->text("tag_name"), "State");
    EXPECT_EQ(row->toInt("tag_order"), 4);
    EXPECT_EQ(meet().selectFirst(QStringLiteral("SELECT tag_name FROM RecordTags WHERE tag_ptr = ?"), {a})->text("tag_name"),
              " Region");
    const qint64 event = addEvent({{"Event_no", 1}});
    // Both tags get a record for the same event, so the deletion below has to remove the records
    // of b by tag and leave that of a.
    for (qint64 t : {a, b})
        addRow(QStringLiteral("RecordsbyEvent"), {{"tag_ptr", t}, {"tag_gender", "M"}, {"event_ptr", event}, {"low_age", 0},
                                                  {"high_Age", 109}, {"Record_Time", 10.0f}, {"hide_me", false},
                                                  {"Record_handtime", false}});
    DeleteRecordTag(meet(), b);
    EXPECT_EQ(count(QStringLiteral("RecordTags")), 1);
    EXPECT_EQ(count(QStringLiteral("RecordsbyEvent")), 1);
    // The key no longer exists, so the edit reports false and does not add the tag again.
    EXPECT_FALSE(EditRecordTag(meet(), b, QStringLiteral("Gone"), QStringLiteral("5"), QString()));
}

TEST_P(RecordsTest, CloseWarningsLookAtFlagsAndThePlaceholder)
{
    tag("National", 1, "*");
    tag("Meet", 2, " ");
    addEvent({{"Event_no", 1}});
    load();
    // One tag with a blank flag is enough for the warning; "National" has its flag and "Meet" does
    // not.
    EXPECT_TRUE(MissingFlagWarning(tags).startsWith(QStringLiteral("WARNING\r\rOne or more record tags")));
    EXPECT_FALSE(PlaceholderHoldsRecords(tags, records));
    meet().execute(QStringLiteral("DELETE FROM RecordTags"));
    // The placeholder has a blank flag, yet no warning is expected below: it is left out of the
    // flag check and has its own warning.
    tag("Edit Me", 1, " ");
    // The trailing blank makes this a different name, so the placeholder is recognised by its
    // exact text.
    tag("Edit Me ", 2, "*"); // not the placeholder
    load();
    EXPECT_TRUE(MissingFlagWarning(tags).isEmpty());
    EXPECT_FALSE(PlaceholderHoldsRecords(tags, records));
    // Row 1 belongs to "Edit Me", which has the lower order. The check works on the two grids, so
    // it sees the new mark without a reload.
    type(1, Col::Mark, dec("10.5"));
    EXPECT_TRUE(PlaceholderHoldsRecords(tags, records));
    // The mark cleared again: the record is gone, and so is the refusal.
    type(1, Col::Mark, QString());
    EXPECT_FALSE(stored(1).has_value());
    EXPECT_FALSE(PlaceholderHoldsRecords(tags, records));
    // A record that keeps its holder is still held under the placeholder.
    type(1, Col::Mark, dec("10.5"));
    type(1, Col::Holder, QStringLiteral("Ann Lee"));
    type(1, Col::Mark, QString());
    EXPECT_TRUE(stored(1).has_value());
    EXPECT_TRUE(PlaceholderHoldsRecords(tags, records));
    EXPECT_EQ(PlaceholderWarning(),
              "WARNING\r\rPlease click 'Edit Tag' and change the 'Edit Me' tag to a valid name such as 'National'.");
}

// ---- the report

TEST_P(RecordsTest, ReportRowsPassTheFiltersAndSortByEventOrAgeGroup)
{
    const qint64 nat = tag("National", 1);
    const qint64 meetTag = tag("Meet", 2);
    const qint64 e1 = addEvent({{"Event_no", 1}, {"Multi_age", true}, {"Event_sex", "X"}, {"Event_gender", "X"}});
    // The groups overlap and are inserted out of order, which gives both the age filter and the
    // sort key something to decide.
    addRow(QStringLiteral("Multiage"), {{"event_ptr", e1}, {"low_age", 11}, {"high_age", 12}});
    addRow(QStringLiteral("Multiage"), {{"event_ptr", e1}, {"low_age", 9}, {"high_age", 12}});
    addRow(QStringLiteral("Multiage"), {{"event_ptr", e1}, {"low_age", 11}, {"high_age", 11}});
    addRow(QStringLiteral("Multiage"), {{"event_ptr", e1}, {"low_age", 13}, {"high_age", 14}});
    addEvent({{"Event_no", 2}, {"Event_ltr", "A"}, {"Ind_rel", "R"}, {"Relay_size", 4}, {"Event_dist", 400.0f}});
    load();
    // Each row gets the same mark, holder and team, so the counts below depend on the filters
    // alone and any report row will do for the text checks.
    for (int r = 1; r <= records.lastRow(); ++r) {
        type(r, Col::Mark, dec("12.5"));
        type(r, Col::Holder, QStringLiteral("KATHERINE SMITHSON"));
        type(r, Col::Team, QStringLiteral("Owls"));
    }
    // One hidden, one with neither holder nor mark.
    ToggleRecordHide(meet(), records, rowOf("2A", QStringLiteral("Meet")), services());
    // Set in the grid and not typed, so the table keeps its record. That is enough because the
    // report is filled from the grid. The row found is the female one, as F rows come before M
    // rows.
    records.set(rowOf("1", QStringLiteral("Meet"), 13), Col::Holder, QString());
    records.set(rowOf("1", QStringLiteral("Meet"), 13), Col::Mark, QStringLiteral(" "));

    db::Database report = db::Database::create(meetPath(QStringLiteral("report.mdb")));
    report.createTable(db::parseTableLayouts(QStringLiteral(
        "recordsrept | tag_name T12, event_name T50, Record_date T12, Record_Holder T39, Record_Holderteam T24, "
        "Relay_Names T50, Record_Time T11, sort_field T89, event_numltr T4 |")).first());
    // A fill replaces the rows of the one before, so the counts and keys of successive calls do
    // not add up.
    auto fill = [&](RecordsReportOptions options) {
        return FillRecordsReport(report, records, options, settings(), services().formats(), QStringLiteral("Event"));
    };
    RecordsReportOptions all;
    all.selectedOnly = false;
    // 16 rows of event 1 (2 sexes x 4 groups x 2 tags) and 2 of event 2; one hidden, one empty.
    EXPECT_EQ(fill(all), 16);
    RecordsReportOptions female = all;
    female.sex = RecordsReportSex::Female;
    // Event 1 has 1 sex x 4 groups x 2 tags = 8 female rows, less the emptied one. The hidden
    // relay row is male and plays no part.
    EXPECT_EQ(fill(female), 8 - 1);
    RecordsReportOptions national = all;
    national.selectedOnly = true;
    national.selectedTag = nat;
    // 8 rows of event 1 and 1 of the relay. The hidden and the emptied row both belong to "Meet",
    // so nothing is lost here.
    EXPECT_EQ(fill(national), 9);
    // Ages 11 to 12 keep the groups 11-12, 9-12 and 0-109.
    RecordsReportOptions ages = national;
    ages.lowAge = QStringLiteral("11");
    ages.highAge = QStringLiteral("12");
    // A group must cover the whole asked range: 11-12 and 9-12 for both sexes make 4, and the
    // relay's 0-109 is the fifth. 11-11 stops short of 12, and 13-14 starts too late.
    EXPECT_EQ(fill(ages), 5);
    ages.highAge = QStringLiteral("0"); // 0 counts as 109: only 0-109 covers 11 to 109
    EXPECT_EQ(fill(ages), 1);

    fill(national);
    QStringList keys;
    for (const db::Row& r : report.select(QStringLiteral("SELECT sort_field FROM recordsrept ORDER BY sort_field")))
        keys << r.text("sort_field");
    // The key is the event number in four digits, the sex, then the high age before the low age in
    // three digits each. So 9-12 gives 012009 and sorts after 11-11 with 011011, but before 11-12
    // with 012011.
    EXPECT_EQ(keys, (QStringList{"0001F011011", "0001F012009", "0001F012011", "0001F014013", "0001M011011", "0001M012009",
                                 "0001M012011", "0001M014013", "0002M109000"}));
    const auto relay = report.selectFirst(QStringLiteral("SELECT * FROM recordsrept WHERE event_numltr = '2A'"));
    ASSERT_TRUE(relay.has_value());
    EXPECT_TRUE(relay->text("event_name").startsWith(QStringLiteral("Boys 4x100")))
        << relay->text("event_name").toStdString(); // one tag: the title alone
    EXPECT_EQ(relay->text("Record_Holder"), "KATHERINE SMITHSON");
    EXPECT_EQ(relay->text("Record_Holderteam"), "Owls");
    EXPECT_EQ(relay->text("Record_Time"), dec("12.50"));

    RecordsReportOptions byAge = all;
    byAge.sort = RecordsReportSort::ByAgeGroup;
    fill(byAge);
    const auto line = report.selectFirst(QStringLiteral("SELECT * FROM recordsrept WHERE sort_field LIKE 'M109000%'"));
    ASSERT_TRUE(line.has_value());
    // By age group the key starts with the sex and the ages, high before low. The relay letter
    // follows, and the distance of 400 closes it in five digits.
    EXPECT_EQ(line->text("sort_field"), "M109000RA00400");
    // The event number moves into the name in this sort order, so its own column holds a blank.
    EXPECT_EQ(line->text("event_numltr"), " ");
    // The name takes up exactly the 50 characters the column is declared with.
    EXPECT_EQ(line->text("event_name").size(), 50);
    EXPECT_TRUE(line->text("event_name").startsWith(QStringLiteral("Event 2A  Boys 4x100"))) << line->text("event_name").toStdString();
    settings().Meet_class = 6; // masters: individual before relay
    fill(byAge);
    EXPECT_TRUE(report.selectFirst(QStringLiteral("SELECT * FROM recordsrept WHERE sort_field = 'RM109000A00400'")).has_value());
    settings().Meet_class = 0;
    settings().Meet_meettype = 2;
    fill(byAge);
    // Meet type 2 adds a three-digit division after the sex, 000 for this relay without one. The
    // class was set back to 0 first, so the relay letter is behind the ages again.
    EXPECT_TRUE(report.selectFirst(QStringLiteral("SELECT * FROM recordsrept WHERE sort_field = 'M000109000RA00400'")).has_value());

    // Holder casing.
    settings().Punct_recholders = true;
    fill(national);
    EXPECT_EQ(report.selectFirst(QStringLiteral("SELECT Record_Holder FROM recordsrept"))->text("Record_Holder"),
              "Katherine Smithson");
    // Switched off before upper case is switched on, so that each setting is seen on its own.
    settings().Punct_recholders = false;
    settings().ucase_recholders = true;
    fill(national);
    EXPECT_EQ(report.selectFirst(QStringLiteral("SELECT Record_Holderteam FROM recordsrept"))->text("Record_Holderteam"),
              "OWLS");
    Q_UNUSED(meetTag);
}

TEST_P(RecordsTest, RecordDatesCarryOverAndShortenWithoutParts)
{
    // The formats are built here and not taken from the fixture, so both runs check the same
    // texts.
    common::SystemFormats formats;
    formats.dateSeparator = QStringLiteral("/");
    formats.dateOrder = 1;
    // February 2004 has 29 days, so day 30 runs over into 1 March.
    EXPECT_EQ(RecordDateText(2004, 2, 30, formats), "3/1/2004");
    EXPECT_EQ(RecordDateText(2004, 5, 0, formats), "5/2004");
    // Without a month the day is dropped as well, and without a year nothing but a blank is left.
    EXPECT_EQ(RecordDateText(2004, 0, 9, formats), "2004");
    EXPECT_EQ(RecordDateText(0, 5, 9, formats), " ");
    formats.dateSeparator = QStringLiteral(".");
    formats.dateOrder = 2;
    EXPECT_EQ(RecordDateText(2004, 12, 31, formats), "31.12.2004");
    EXPECT_EQ(RecordDateText(2004, 5, 0, formats), "5.2004");
}

TEST_P(RecordsTest, BothTemplatesPrintTheRecordsAnOfficialNeeds)
{
    const qint64 nat = tag("National", 1);
    tag("Meet", 2);
    addEvent({{"Event_no", 1}, {"Event_sex", "G"}, {"Event_gender", "F"}});
    addEvent({{"Event_no", 2}, {"Ind_rel", "R"}, {"Relay_size", 4}, {"Event_dist", 400.0f}});
    addEvent({{"Event_no", 3}, {"Trk_Field", "F"}, {"Event_stroke", "M"}, {"Event_dist", 0.0f}});
    load();
    // The mark has to be typed first: it creates the record, and the cells after it then store
    // their own fields.
    auto fillRow = [&](const QString& number, const QString& tagName, const char* mark, const char* holder, const char* team) {
        const int r = rowOf(number, tagName);
        type(r, Col::Mark, dec(mark));
        type(r, Col::Holder, QString::fromLatin1(holder));
        type(r, Col::Team, QString::fromLatin1(team));
        type(r, Col::Year, QStringLiteral("2019"));
        type(r, Col::Month, QStringLiteral("6"));
        type(r, Col::Day, QStringLiteral("14"));
    };
    fillRow("1", "National", "11.52", "Mary Kendall", "Northside Striders");
    fillRow("1", "Meet", "12.01", "Jo Park", "Eastview");
    fillRow("2", "National", "3:12.40", "Westfield", "Westfield AC");
    type(rowOf("2", "National"), Col::RelayNames, QStringLiteral("Ames, Brook, Cole, Dunn"));
    fillRow("3", "Meet", "7.05", "Lu Chen", "Harbour");

    QDir(programDir()).mkpath(QStringLiteral("reports"));
    QList<reports::KeywordLabelRow> keywordLabels;
    ASSERT_TRUE(reports::CreateReportDatabase(QDate(2007, 2, 8), keywordLabels, prompt()));
    db::Database reportDb = db::Database::open(reports::reportDatabasePath(), db::OpenMode::Exclusive);
    reports::ReportPrintContext printing;
    // The context holds a pointer, so reportDb must stay open for as long as printing is used,
    // which covers the three print calls below.
    printing.ReportDatabase = &reportDb;
    printing.MeetDatabasePath = meetFile();
    reports::ReportHeaderSettings header;
    header.MeetDatabasePath = meetFile();
    header.Meet.MeetTitle = QStringLiteral("County Championships");
    header.Formats = services().formats();
    // Month first, as the expected 6/14/2019 needs.
    header.Formats.dateOrder = 1;
    report::ReportEngine control;
    const QString pdf = meetPath(QStringLiteral("records.pdf"));

    RecordsReportOptions all;
    all.selectedOnly = false;
    ASSERT_TRUE(PrintRecordsReport(control, printing, header, records, all, pdf, prompt()))
        << prompt().texts().join('|').toStdString();
    // The printed order comes from the key column that the fill step writes.
    EXPECT_EQ(control.sortField(0), "+{recordsrept.SORT_FIELD}");
    QString text = test::pdfText(pdf);
    for (const QString& expected : {QStringLiteral("County Championships"), QStringLiteral("Records"),
                                    QStringLiteral("Event 1"), QStringLiteral("Girls 100 Meter Dash"), QStringLiteral("National"),
                                    QStringLiteral("Meet"), dec("11.52"), QStringLiteral("Mary Kendall"),
                                    QStringLiteral("Northside Striders"), QStringLiteral("6/14/2019"),
                                    QStringLiteral("Ames, Brook, Cole, Dunn"), dec("7.05m"), QStringLiteral("Lu Chen")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << '\n' << text.toStdString();
    // Event 1 must be printed above the relay of event 2. A missing "Westfield AC" would give -1
    // and fail the check too.
    EXPECT_LT(text.indexOf(QStringLiteral("Mary Kendall")), text.indexOf(QStringLiteral("Westfield AC")));
    // With this variable set, a copy of the PDF is kept for viewing. QFile::copy does not replace
    // an existing file, so the copy from an earlier run stays.
    if (!qEnvironmentVariableIsEmpty("VELMORA_KEEP_PDF"))
        QFile::copy(pdf, qEnvironmentVariable("VELMORA_KEEP_PDF") + QStringLiteral("-all.pdf"));

    RecordsReportOptions one;
    // The selectedOnly setting keeps its default here, which limits the report to this tag. Jo
    // Park and Lu Chen hold "Meet" records and must not appear.
    one.selectedTag = nat;
    ASSERT_TRUE(PrintRecordsReport(control, printing, header, records, one, pdf, prompt()));
    text = test::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("National"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Mary Kendall")));
    EXPECT_FALSE(text.contains(QStringLiteral("Jo Park")));
    EXPECT_FALSE(text.contains(QStringLiteral("Lu Chen")));
    if (!qEnvironmentVariableIsEmpty("VELMORA_KEEP_PDF"))
        QFile::copy(pdf, qEnvironmentVariable("VELMORA_KEEP_PDF") + QStringLiteral("-one.pdf"));

    // Nothing passing: said, nothing printed.
    RecordsReportOptions women = all;
    women.sex = RecordsReportSex::Female;
    women.lowAge = QStringLiteral("12");
    women.highAge = QStringLiteral("13");
    // Rows 1 and 2 are the girls' event for its two tags. With the low age raised to 15 they no
    // longer cover 12 to 13, and the sex filter drops the remaining rows.
    records.set(1, Col::LowAge, QStringLiteral("15"));
    records.set(2, Col::LowAge, QStringLiteral("15"));
    EXPECT_FALSE(PrintRecordsReport(control, printing, header, records, women, pdf, prompt()));
    EXPECT_EQ(prompt().lastText(), "No data for the report with selected criteria");
}

// The second argument names the runs, so a failing test ends in "point" or "comma" instead of a
// bare index.
INSTANTIATE_TEST_SUITE_P(DecimalPointAndComma, RecordsTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "point" : "comma"; });

} // namespace
