/*
 * Runs the time standard functions against a meet database and checks both the grids in memory and
 * the stored TimeStd and TagNames rows. Tests write events and, mostly, tags first, then call
 * load(), which fills the tag array, one row per event and age group, and the marks. Marks go in
 * through StoreStandardCell and are read back by SQL or by another load(). The last two tests turn
 * the same grids into report lines and a PDF. Every test runs twice, once with a decimal point and
 * once with a decimal comma.
 */
#include "SetupTest.h"

#include "platform/db/TableLayout.h"
#include "platform/report/ReportEngine.h"
#include "reports/ReportDatabase.h"
#include "reports/ReportParameters.h"
#include "reports/ReportPrinting.h"
#include "support/PdfText.h"

#include <QDir>
#include <QProcess>
#include "setup/TimeStandards.h"

#include <QRegularExpression>

using namespace velmora;
using namespace velmora::setup;

namespace {

namespace Col = StandardColumn;
namespace Tag = TagColumn;

// The bool parameter is the decimal sign: true for a point, false for a comma. The three grids are
// shared by the helpers and the test bodies, so rowOf() sees whatever the last load() left.
class TimeStandardsTest : public test::SetupTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        // Set before any mark is parsed or formatted, so that text from dec() and the cell text
        // use the same sign.
        services().systemFormats.decimalPoint = GetParam();
        // Rows 1 to 2, columns 0 to 9. Column 0 holds the division number and column 1 its
        // abbreviation, which row 1 does not get. An event with Div_no 2 therefore shows JV, while
        // Div_no 7 matches no row.
        divisions.redim(1, 2, 0, 9);
        divisions.set(1, 0, QStringLiteral("0"));
        divisions.set(2, 0, QStringLiteral("2"));
        divisions.set(2, 1, QStringLiteral("JV"));
    }
    // A decimal text as this computer writes it.
    QString dec(const char* text) const
    {
        // With the comma, "10.8H" becomes "10,8H". Every point is replaced, so the text must hold
        // no point with another meaning.
        QString t = QString::fromLatin1(text);
        if (!GetParam())
            t.replace(QLatin1Char('.'), QLatin1Char(','));
        return t;
    }
    // Returns the pointer that the tests use as tag_ptr. With the defaults the tag is a time
    // standard but not an entry qualification.
    qint64 tag(const char* name, bool timeStd = true, bool entryQual = false)
    {
        return addRow(QStringLiteral("TagNames"), {{"tag_name", name}, {"for_timestd", timeStd},
                                                   {"for_entryqual", entryQual}, {"for_scoring", false}});
    }
    // Has to be called again after events, tags, divisions or settings change, because the grids
    // are only a copy of what was read last.
    void load()
    {
        // The tags come first because the other two calls take the filled array. The rows come
        // before the marks because a mark needs a row and a tag column to land in.
        LoadTagsArray(meet(), tags);
        LoadStandardRows(meet(), standards, tags, divisions, services());
        LoadStandardMarks(meet(), standards, tags, services());
    }
    // A null gender and a negative low age match anything, so rowOf("2") gives the first row of
    // event 2. The event letter is part of the number, as in "5A".
    int rowOf(const QString& number, const QString& gender = QString(), int low = -1)
    {
        for (int r = 1; r <= standards.lastRow(); ++r) {
            if (standards.text(r, Col::Number) == number
                && (gender.isNull() || standards.text(r, Col::Gender) == gender)
                && (low < 0 || standards.text(r, Col::LowAge).toInt() == low))
                return r;
        }
        // ADD_FAILURE records the failure but does not leave the function, so a row number still
        // has to be returned for the caller to go on with.
        ADD_FAILURE() << "no row " << number.toStdString();
        return 1;
    }
    // Grid rows count from 1 and list positions from 0, so row 5 of the grid is at(4) in the list.
    QStringList column(const common::GridArray& array, int c) const
    {
        QStringList values;
        for (int r = 1; r <= array.lastRow(); ++r)
            values << array.text(r, c);
        return values;
    }
    common::GridArray tags;
    common::GridArray standards;
    common::GridArray divisions;
};

TEST_P(TimeStandardsTest, OneRowPerEventAndAgeGroupAMixedMultiAgeEventSplitByGender)
{
    addEvent({{"Event_no", 1}});
    // Two genders times two age groups give four rows. The 12-13 group is stored ahead of 10-11,
    // so the expected ages 10, 10, 12, 12 show that the rows follow age and not the order of
    // storage.
    const qint64 mixed = addEvent({{"Event_no", 2}, {"Event_sex", "X"}, {"Event_gender", "X"}, {"Multi_age", true}});
    addRow(QStringLiteral("Multiage"), {{"event_ptr", mixed}, {"low_age", 12}, {"high_age", 13}});
    addRow(QStringLiteral("Multiage"), {{"event_ptr", mixed}, {"low_age", 10}, {"high_age", 11}});
    // Mixed but not multi-age: this event stays one row with gender X.
    addEvent({{"Event_no", 3}, {"Event_sex", "X"}, {"Event_gender", "X"}});
    addEvent({{"Event_no", 4}, {"Multi_age", true}, {"Low_age", 9}, {"High_Age", 10}}); // no age groups stored
    addEvent({{"Event_no", 5}, {"Event_ltr", "A"}, {"Div_no", 2}});
    addEvent({{"Event_no", 6}, {"Div_no", 7}});
    load();
    // 1 + 4 + 1 + 1 + 1 + 1 = 9 rows for events 1 to 6. Event 4 is multi-age without stored groups
    // and falls back to one row with its own low age, 9.
    EXPECT_EQ(column(standards, Col::Number), (QStringList{"1", "2", "2", "2", "2", "3", "4", "5A", "6"}));
    EXPECT_EQ(column(standards, Col::Gender), (QStringList{"M", "F", "M", "F", "M", "X", "M", "M", "M"}));
    EXPECT_EQ(column(standards, Col::LowAge), (QStringList{"0", "10", "10", "12", "12", "0", "9", "0", "0"}));
    // Rows 2 and 3 are the same event and age group. The women's row comes first, and the title
    // starts with the gender of the row, not of the event.
    EXPECT_TRUE(standards.text(2, Col::Title).startsWith(QStringLiteral("Women"))) << standards.text(2, Col::Title).toStdString();
    EXPECT_TRUE(standards.text(3, Col::Title).startsWith(QStringLiteral("Men"))) << standards.text(3, Col::Title).toStdString();
    EXPECT_EQ(standards.text(rowOf("5A"), Col::Division), "JV");
    EXPECT_EQ(standards.text(rowOf("6"), Col::Division), "  "); // no such division
    // No tags: one placeholder column.
    EXPECT_EQ(standards.lastColumn(), Col::FirstTag);
    // Without tags the array still has a row 1; its pointer 0 tells the placeholder from a stored
    // tag.
    EXPECT_EQ(tags.text(1, Tag::Ptr), "0");
}

TEST_P(TimeStandardsTest, EntriesOfEachKindAreParsedStoredShownAndCleared)
{
    // None of these events is multi-age, so each gives one row and rows 1 to 4 are events 1 to 4.
    addEvent({{"Event_no", 1}});
    addEvent({{"Event_no", 2}, {"Trk_Field", "F"}, {"Event_stroke", "M"}, {"Event_dist", 0.0f}});
    addEvent({{"Event_no", 3}, {"Trk_Field", "F"}, {"Event_stroke", "M"}, {"Event_dist", 0.0f}, {"Res_Meas", "E"}});
    addEvent({{"Event_no", 4}, {"Trk_Field", "M"}, {"Event_stroke", "1"}, {"Event_dist", 0.0f}});
    const qint64 q = tag("Q");
    load();
    const int qColumn = Col::FirstTag;
    // Tag and event are enough to find the standard here, as each event has one row. The result is
    // empty when no row is stored, so it is dereferenced only where a standard is expected.
    auto stored = [this, q](qint64 eventPtr) {
        return meet().selectFirst(QStringLiteral("SELECT tag_time, tag_course FROM TimeStd WHERE tag_ptr = ? AND event_ptr = ?"),
                                  {q, eventPtr});
    };
    auto eventPtr = [this](int row) { return standards.text(row, Col::EventPtr).toLongLong(); };

    // A time with H is kept as typed.
    EXPECT_EQ(StoreStandardCell(meet(), standards, 1, qColumn, dec("10.8H"), tags, services(), prompt()), CellOutcome::Stored);
    // Compared as float because 10.8 has no exact binary form.
    EXPECT_FLOAT_EQ(float(stored(eventPtr(1))->toDouble("tag_time")), 10.8f);
    EXPECT_EQ(stored(eventPtr(1))->text("tag_course"), "M");
    // There was no load() in between: StoreStandardCell itself rewrites the cell, with two
    // decimals and without the H.
    EXPECT_EQ(standards.text(1, qColumn), dec("10.80"));
    // A second entry changes the same row.
    StoreStandardCell(meet(), standards, 1, qColumn, dec("10.7"), tags, services(), prompt());
    EXPECT_EQ(count(QStringLiteral("TimeStd")), 1);
    // Feet and inches in a metric event: inches with course E.
    EXPECT_EQ(StoreStandardCell(meet(), standards, 2, qColumn, QStringLiteral("20-6"), tags, services(), prompt()),
              CellOutcome::Stored);
    // 20 feet 6 inches is 20 * 12 + 6 = 246 inches.
    EXPECT_FLOAT_EQ(float(stored(eventPtr(2))->toDouble("tag_time")), 246.0f);
    EXPECT_EQ(stored(eventPtr(2))->text("tag_course"), "E");
    // Metres with M in an English event.
    StoreStandardCell(meet(), standards, 3, qColumn, dec("6.25M"), tags, services(), prompt());
    // The number is kept in metres and not converted to the event's unit. The course is what tells
    // 6.25 metres from 6.25 inches, so the two fields must be read together.
    EXPECT_FLOAT_EQ(float(stored(eventPtr(3))->toDouble("tag_time")), 6.25f);
    EXPECT_EQ(stored(eventPtr(3))->text("tag_course"), "M");
    // Points of a combined event.
    StoreStandardCell(meet(), standards, 4, qColumn, QStringLiteral("6500"), tags, services(), prompt());
    EXPECT_FLOAT_EQ(float(stored(eventPtr(4))->toDouble("tag_time")), 6500.0f);
    EXPECT_EQ(standards.text(4, qColumn).trimmed(), "6500");
    // No entry so far raised a message, so the single message counted below belongs to the refused
    // mark.
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join('|').toStdString();

    // A refused mark shows the parse's message and leaves the standard as it was.
    EXPECT_EQ(StoreStandardCell(meet(), standards, 1, qColumn, QStringLiteral("abc"), tags, services(), prompt()),
              CellOutcome::Refused);
    EXPECT_EQ(prompt().shown().size(), 1);
    // 10.7 comes from the second entry above, not from the first one of 10.8.
    EXPECT_FLOAT_EQ(float(stored(eventPtr(1))->toDouble("tag_time")), 10.7f);
    // Event columns and the placeholder tag take nothing.
    EXPECT_EQ(StoreStandardCell(meet(), standards, 1, Col::Title, dec("9.9"), tags, services(), prompt()), CellOutcome::Refused);

    // NT and an empty cell clear; clearing an empty cell writes nothing.
    EXPECT_EQ(StoreStandardCell(meet(), standards, 1, qColumn, QStringLiteral("NT"), tags, services(), prompt()),
              CellOutcome::Cleared);
    // Clearing removes the stored row; it does not leave a row with a zero mark.
    EXPECT_FALSE(stored(eventPtr(1)).has_value());
    // A cell just cleared shows one blank, while the same cell is empty after load() below. Code
    // that looks for an empty cell has to allow for both.
    EXPECT_EQ(standards.text(1, qColumn), " ");
    StoreStandardCell(meet(), standards, 2, qColumn, QString(), tags, services(), prompt());
    StoreStandardCell(meet(), standards, 2, qColumn, QString(), tags, services(), prompt());
    // Four events had a standard and two were cleared, so those of events 3 and 4 remain. The
    // second clearing of event 2 finds nothing to remove and touches no other row.
    EXPECT_EQ(count(QStringLiteral("TimeStd")), 2);

    // Read back as the screen shows them.
    load();
    EXPECT_FALSE(standards.text(3, qColumn).trimmed().isEmpty());
    EXPECT_TRUE(standards.text(1, qColumn).isEmpty());
}

TEST_P(TimeStandardsTest, TheKeyFollowsTheMeetTypeAndDivisionRanges)
{
    // One gender and two age groups give two rows, 10-11 and 12-13. A mark is typed in the first
    // only; whether the second shows it after load() tells if the age group takes part in the
    // lookup.
    const qint64 event = addEvent({{"Event_no", 1}, {"Multi_age", true}, {"Div_no", 2}});
    addRow(QStringLiteral("Multiage"), {{"event_ptr", event}, {"low_age", 10}, {"high_age", 11}});
    addRow(QStringLiteral("Multiage"), {{"event_ptr", event}, {"low_age", 12}, {"high_age", 13}});
    const qint64 q = tag("Q");
    struct Case {
        int meetType;
        bool ranges;
        bool shared; // the two age groups show one standard
        // Expected Div_abbr of the stored row. Meet type 1 stores a blank although the event has
        // division JV; meet type 2 stores the abbreviation.
        const char* storedDivision;
    } cases[] = {{1, false, false, " "}, {2, false, false, "JV"}, {2, true, true, "JV"}};
    for (const Case& c : cases) {
        // Each case starts without standards, so the row selected below is the one this case
        // stored.
        meet().execute(QStringLiteral("DELETE FROM TimeStd"));
        // Both settings are changed before load(), so that loading and storing work under the same
        // key.
        settings().Meet_meettype = c.meetType;
        settings().usedivision_birthdateranges = c.ranges;
        load();
        ASSERT_EQ(standards.rowCount(), 2);
        StoreStandardCell(meet(), standards, 1, Col::FirstTag, dec("12.5"), tags, services(), prompt());
        load();
        EXPECT_EQ(!standards.text(2, Col::FirstTag).isEmpty(), c.shared) << c.meetType << c.ranges;
        const auto row = meet().selectFirst(QStringLiteral("SELECT Div_abbr, low_age FROM TimeStd WHERE tag_ptr = ?"), {q});
        EXPECT_EQ(row->text("Div_abbr"), c.storedDivision);
        // The low age of the typed row is stored in the shared case too. The 12-13 row then finds
        // a standard whose low_age is 10.
        EXPECT_EQ(row->toInt("low_age"), 10);
    }
    // A division code holding a quote is found like any other.
    divisions.set(2, 1, QStringLiteral("J'"));
    settings().usedivision_birthdateranges = false;
    meet().execute(QStringLiteral("DELETE FROM TimeStd"));
    load();
    StoreStandardCell(meet(), standards, 2, Col::FirstTag, dec("12.5"), tags, services(), prompt());
    StoreStandardCell(meet(), standards, 2, Col::FirstTag, dec("12.4"), tags, services(), prompt());
    // The second store has to find the first one by a key with a quote in it and change that row.
    // If it were not found, there would be two rows here.
    EXPECT_EQ(count(QStringLiteral("TimeStd")), 1);
    load();
    EXPECT_EQ(standards.text(2, Col::FirstTag), dec("12.40"));
}

TEST_P(TimeStandardsTest, TagsInTagOrderAddedRenamedFlaggedAndDeleted)
{
    for (const char* name : {"A", "12", "AB", "10", "B", "1A"})
        tag(name);
    // The result is 0 although six tags exist: it reflects the tags flagged for entry
    // qualification and is 1 further down, once one has that flag.
    EXPECT_EQ(LoadTagsArray(meet(), tags), 0);
    // Tag order is not alphabetical: "12" stands before "10" and "AB" before "A". The grid columns
    // follow this order, so it also decides which tags the report takes.
    EXPECT_EQ(column(tags, Tag::Name), (QStringList{"12", "10", "1A", "AB", "A", "B"}));
    EXPECT_EQ(tags.text(1, Tag::Key), "88zz12");

    // Adding a name that exists (blanks around it left out) adds nothing; a new one is a time standard.
    const qint64 ab = tags.text(4, Tag::Ptr).toLongLong();
    // For a name in use, the pointer of the existing tag comes back, so the caller can go on with
    // it either way.
    EXPECT_EQ(AddTagName(meet(), QStringLiteral(" AB ")), ab);
    const qint64 q = AddTagName(meet(), QStringLiteral(" Q"));
    EXPECT_EQ(count(QStringLiteral("TagNames")), 7);
    const auto added = meet().selectFirst(QStringLiteral("SELECT * FROM TagNames WHERE tag_ptr = ?"), {q});
    EXPECT_EQ(added->text("tag_name"), "Q");
    EXPECT_TRUE(added->toBool("for_timestd"));
    EXPECT_FALSE(added->toBool("for_entryqual"));

    // Renaming finds the chosen tag, even when another tag has the same name.
    const qint64 second = AddTagName(meet(), QStringLiteral("C"));
    // The duplicate name is written by SQL because AddTagName returns the existing tag for a name
    // in use and so cannot create one.
    meet().execute(QStringLiteral("UPDATE TagNames SET tag_name = 'Q' WHERE tag_ptr = ?"), {second});
    EXPECT_TRUE(RenameTag(meet(), second, QStringLiteral(" R ")));
    EXPECT_EQ(meet().selectFirst(QStringLiteral("SELECT tag_name FROM TagNames WHERE tag_ptr = ?"), {q})->text("tag_name"), "Q");
    EXPECT_EQ(meet().selectFirst(QStringLiteral("SELECT tag_name FROM TagNames WHERE tag_ptr = ?"), {second})->text("tag_name"),
              "R");

    // One entry-qualification tag: a second is refused by what is stored.
    EXPECT_TRUE(SetTagFlag(meet(), q, Tag::ForEntryQual, true));
    EXPECT_FALSE(SetTagFlag(meet(), ab, Tag::ForEntryQual, true));
    // The tag's own stored flag does not count against it; only another flagged tag leads to a
    // refusal.
    EXPECT_TRUE(SetTagFlag(meet(), q, Tag::ForEntryQual, true)); // the same tag again
    EXPECT_EQ(LoadTagsArray(meet(), tags), 1);
    // Clearing the flag frees the place, so the tag refused above is accepted next.
    EXPECT_TRUE(SetTagFlag(meet(), q, Tag::ForEntryQual, false));
    EXPECT_TRUE(SetTagFlag(meet(), ab, Tag::ForEntryQual, true));
    EXPECT_TRUE(SetTagFlag(meet(), ab, Tag::ForTimeStd, false));
    EXPECT_FALSE(meet().selectFirst(QStringLiteral("SELECT for_timestd FROM TagNames WHERE tag_ptr = ?"), {ab})->toBool("for_timestd"));

    // Deleting takes the tag's standards with it.
    addEvent({{"Event_no", 1}});
    // The grids must know both the new event and the tag before a cell can be stored.
    load();
    // indexOf counts from 0 and the tag rows from 1, hence the added 1. The tag in row n has grid
    // column TrackOrField + n.
    const int qRow = int(column(tags, Tag::Ptr).indexOf(QString::number(q))) + 1;
    StoreStandardCell(meet(), standards, 1, Col::TrackOrField + qRow, dec("11.0"), tags, services(), prompt());
    EXPECT_EQ(count(QStringLiteral("TimeStd")), 1);
    DeleteTag(meet(), q);
    EXPECT_EQ(count(QStringLiteral("TimeStd")), 0);
    EXPECT_FALSE(meet().selectFirst(QStringLiteral("SELECT tag_ptr FROM TagNames WHERE tag_ptr = ?"), {q}).has_value());
}

TEST_P(TimeStandardsTest, ReportLinesCarryTheFirstTwelveStandardTagsAndSortThreeWays)
{
    // The event is mixed, so its two age groups give rows 1 to 4. Events 2 and 3 give rows 5 and
    // 6.
    const qint64 girls = addEvent({{"Event_no", 1}, {"Event_sex", "X"}, {"Event_gender", "X"}, {"Multi_age", true}});
    addRow(QStringLiteral("Multiage"), {{"event_ptr", girls}, {"low_age", 13}, {"high_age", 14}});
    addRow(QStringLiteral("Multiage"), {{"event_ptr", girls}, {"low_age", 11}, {"high_age", 12}});
    addEvent({{"Event_no", 2}, {"Low_age", 13}, {"High_Age", 14}, {"Div_no", 2}});
    addEvent({{"Event_no", 3}, {"Event_sex", "G"}, {"Event_gender", "F"}, {"Low_age", 11}, {"High_Age", 12}});
    // Fourteen standard tags and one for entry qualification only.
    for (int i = 1; i <= 14; ++i)
        tag(QStringLiteral("T%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1().constData());
    // EQ sorts ahead of the T tags and takes the first tag column, although the report must leave
    // it out.
    tag("EQ", false, true);
    load();
    ASSERT_EQ(tags.rowCount(), 15);
    EXPECT_EQ(column(tags, Tag::Name).mid(0, 3), (QStringList{"EQ", "T01", "T02"}));
    // T01 is in tag row 2, behind EQ, so its column is TrackOrField + 2.
    StoreStandardCell(meet(), standards, rowOf("2"), Col::TrackOrField + 2, dec("12.34"), tags, services(), prompt());

    // The key is the event number in four digits, the gender, then high and low age in three
    // digits each: event 1, women 11-12, gives 0001 F 012 011. The fixed widths make text order
    // agree with number order.
    EXPECT_EQ(StandardsReportSortKeys(standards, StandardsReportSort::ByEvent),
              (QStringList{"0001F012011", "0001M012011", "0001F014013", "0001M014013", "0002M014013", "0003F012011"}));
    // Index 4 is row 5, the boys' event 2. Gender and ages now lead the key and the event number
    // is gone.
    EXPECT_EQ(StandardsReportSortKeys(standards, StandardsReportSort::ByAgeGroup).at(4), "M014013IA00100");
    // The division stands between gender and ages and always takes two places, JV here and two
    // blanks below, so that the ages stay aligned.
    EXPECT_EQ(StandardsReportSortKeys(standards, StandardsReportSort::ByDivision).at(4), "MJV014013IA00100");
    EXPECT_EQ(StandardsReportSortKeys(standards, StandardsReportSort::ByDivision).at(0), "F  012011IA00100");

    db::Database report = db::Database::create(meetPath(QStringLiteral("report.mdb")));
    // The table gets twelve pairs of label and time. The time fields are text, since they hold
    // marks as the screen formats them.
    report.createTable(db::parseTableLayouts(
        QStringLiteral("timestdsrept | event_name T65, sort_field T89, %1 |").arg([] {
            QStringList fields;
            for (int n = 1; n <= 12; ++n)
                fields << QStringLiteral("tstdlabel_%1 T13, tstdtime_%1 T11").arg(n);
            return fields.join(QStringLiteral(", "));
        }())).first());
    // One line per grid row, also for the five rows without any mark.
    EXPECT_EQ(FillTimeStandardsReport(report, standards, tags, StandardsReportSort::ByAgeGroup, QStringLiteral("Event")), 6);
    // The blank after the 2 keeps the pattern from matching a number such as 20.
    const auto line = report.selectFirst(QStringLiteral("SELECT * FROM timestdsrept WHERE event_name LIKE 'Event 2 %'"));
    ASSERT_TRUE(line.has_value());
    EXPECT_TRUE(line->text("event_name").startsWith(QStringLiteral("Event 2  "))) << line->text("event_name").toStdString();
    EXPECT_EQ(line->text("tstdlabel_1"), "T01"); // EQ is no time standard
    EXPECT_EQ(line->text("tstdtime_1"), dec("12.34"));
    EXPECT_EQ(line->text("tstdlabel_12"), "T12");
    // T02 has a label but no mark on this line, and the field is left null, not filled with an
    // empty text.
    EXPECT_TRUE(line->isNull("tstdtime_2"));
    // 65 is the width of event_name in the table above, so longer titles have to be cut before
    // they are written.
    for (const db::Row& r : report.select(QStringLiteral("SELECT event_name FROM timestdsrept")))
        EXPECT_LE(r.text("event_name").size(), 65);
}

TEST_P(TimeStandardsTest, TheReportPrintsTheLinesInTheChosenOrder)
{
    // Events 1 and 3 are stored with the longer distance first, so the age group order, 3, 1, 2,
    // differs from the event order.
    addEvent({{"Event_no", 1}, {"Event_sex", "G"}, {"Event_gender", "F"}, {"Event_dist", 400.0f}});
    addEvent({{"Event_no", 2}, {"Event_dist", 200.0f}});
    addEvent({{"Event_no", 3}, {"Event_sex", "G"}, {"Event_gender", "F"}, {"Event_dist", 100.0f}});
    for (int i = 1; i <= 13; ++i)
        tag(QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1().constData());
    load();
    StoreStandardCell(meet(), standards, 1, Col::FirstTag, dec("59.5"), tags, services(), prompt());
    // FirstTag + 11 is the twelfth tag, the last one with a place in the report.
    StoreStandardCell(meet(), standards, 2, Col::FirstTag + 11, dec("24.75"), tags, services(), prompt());
    StoreStandardCell(meet(), standards, 3, Col::FirstTag + 12, dec("12.5"), tags, services(), prompt()); // 13th tag

    // The folder has to exist before the report database is created in it.
    QDir(programDir()).mkpath(QStringLiteral("reports"));
    QList<reports::KeywordLabelRow> keywordLabels;
    ASSERT_TRUE(reports::CreateReportDatabase(QDate(2007, 2, 8), keywordLabels, prompt()));
    db::Database reportDb = db::Database::open(reports::reportDatabasePath(), db::OpenMode::Exclusive);
    reports::ReportPrintContext printing;
    // The context holds only a pointer to reportDb, which therefore has to stay open until the
    // last print below.
    printing.ReportDatabase = &reportDb;
    printing.MeetDatabasePath = meetFile();
    reports::ReportHeaderSettings header;
    header.MeetDatabasePath = meetFile();
    header.Meet.MeetTitle = QStringLiteral("County Championships");
    header.Formats = services().formats();
    report::ReportEngine control;
    const QString pdf = meetPath(QStringLiteral("standards.pdf"));
    ASSERT_TRUE(PrintTimeStandardsReport(control, printing, header, standards, tags, StandardsReportSort::ByAgeGroup,
                                         pdf, prompt()))
        << prompt().texts().join('|').toStdString();
    // The engine sorts by the sort field, ascending, so the order on paper comes from the keys and
    // not from the order in which lines were written.
    EXPECT_EQ(control.sortField(0), "+{timestdsrept.SORT_FIELD}");
    const QString text = test::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("County Championships"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Time Standards Report")));
    EXPECT_TRUE(text.contains(QStringLiteral("S12")));
    // The thirteenth tag and its mark are left out without making the print fail.
    EXPECT_FALSE(text.contains(QStringLiteral("S13")));
    EXPECT_TRUE(text.contains(dec("59.50")));
    EXPECT_TRUE(text.contains(dec("24.75")));
    EXPECT_FALSE(text.contains(dec("12.50")));
    // By age group: girls first, then by kind and distance: 100 before 400, then the boys.
    const qsizetype g100 = text.indexOf(QStringLiteral("Event 3"));
    const qsizetype g400 = text.indexOf(QStringLiteral("Event 1"));
    const qsizetype b200 = text.indexOf(QStringLiteral("Event 2"));
    // indexOf gives -1 for missing text, which would pass as the smallest position; the test for
    // g100 >= 0 rules that out, and the chain covers the other two.
    EXPECT_TRUE(g100 >= 0 && g100 < g400 && g400 < b200) << text.toStdString();
    // Keeps a copy of the PDF for looking at by hand. QFile::copy does not overwrite, so an
    // existing file at that path stays as it is.
    if (!qEnvironmentVariableIsEmpty("VELMORA_KEEP_PDF"))
        QFile::copy(pdf, qEnvironmentVariable("VELMORA_KEEP_PDF"));

    // By event number the lines keep the screen's order.
    ASSERT_TRUE(PrintTimeStandardsReport(control, printing, header, standards, tags, StandardsReportSort::ByEvent,
                                         pdf, prompt()));
    const QString byEvent = test::pdfText(pdf);
    EXPECT_LT(byEvent.indexOf(QStringLiteral("Event 1")), byEvent.indexOf(QStringLiteral("Event 2")));
    EXPECT_LT(byEvent.indexOf(QStringLiteral("Event 2")), byEvent.indexOf(QStringLiteral("Event 3")));

    // No rows: said, nothing printed.
    common::GridArray none;
    EXPECT_FALSE(PrintTimeStandardsReport(control, printing, header, none, tags, StandardsReportSort::ByEvent, pdf,
                                          prompt()));
    EXPECT_EQ(prompt().lastText(), "No data for the report with selected criteria");
}

// true and false become the suffixes "point" and "comma" in the test names, so a failure shows
// which decimal sign it belongs to.
INSTANTIATE_TEST_SUITE_P(DecimalPointAndComma, TimeStandardsTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "point" : "comma"; });

} // namespace
