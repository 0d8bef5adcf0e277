/*
 * Checks the records panel and the qualifying marks of a round against a real test database. The
 * fixture keeps one event, one open round and one panel grid, which the helpers and tests share.
 * The order is makeRound, then tags and records, then load to fill the panel, then results, then
 * flag to fill its Broken column. Records and results rely on the event and round that makeRound
 * has set, so it has to come first.
 */
#include "RunTest.h"

#include "common/HeatArray.h"
#include "run/EventRecords.h"
#include "run/RoundPlacing.h"
#include "run/RoundStandards.h"
#include "run/RunRound.h"

using namespace velmora::run;
using namespace velmora::common::HeatColumn;
using velmora::common::GridArray;

namespace velmora::test {
namespace {

// A round of one event with records and qualifying standards of the meet's own.
class RunRecordsTest : public RunTest {
protected:
    // The event is stored in the database and described again in the round, and the two must agree
    // on field, ages and kind. Without age groups the range is 0 to 109, with them 11 to 14.
    void makeRound(const QString& trkField, bool multiAge = false)
    {
        event = addEvent({{"Trk_Field", trkField}, {"Event_stroke", trkField == "F" ? "K" : "A"},
                          {"Multi_age", multiAge}, {"Low_age", multiAge ? 11 : 0}, {"High_Age", multiAge ? 14 : 109}});
        // Starting from a fresh OpenRound drops the rows of an earlier case, so result counts from
        // row 1 again.
        round = OpenRound();
        round.open = true;
        round.lockHeld = true;
        round.eventPtr = event;
        round.roundLetter = "F";
        round.indRel = "I";
        round.trkField = trkField;
        round.kind = trkField == "F" ? "K" : "A";
        round.eventSex = "M";
        round.multiAge = multiAge;
        round.lowAge = multiAge ? 11 : 0;
        round.highAge = multiAge ? 14 : 109;
    }
    qint64 tag(const QString& name, int order, const QString& flag = " ")
    {
        return addRow("RecordTags", {{"tag_name", name}, {"tag_order", order}, {"tag_flag", flag}});
    }
    void record(qint64 tagPtr, double mark, int low = 0, int high = 109, const QVariantMap& more = {})
    {
        QVariantMap values{{"tag_ptr", tagPtr}, {"event_ptr", event}, {"tag_gender", "M"}, {"low_age", low},
                           {"high_Age", high}, {"Record_Time", mark}, {"Record_course", "M"},
                           {"Record_Holder", "Holder " + QString::number(mark)}, {"Record_year", 2019}};
        // The extra values go in last and replace defaults of the same name, as when a test passes
        // another tag_gender.
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            values[it.key()] = it.value();
        addRow("RecordsbyEvent", values);
    }
    void result(const QString& name, const QString& value, const QString& shown, const QVariantMap& cells = {})
    {
        // The first result has to set up the column range as well; later ones just add a row and
        // must keep those before it.
        const int r = round.rows.rowCount() + 1;
        if (r == 1)
            round.rows.redim(1, 1, 0, common::HeatArrayLastColumn);
        else
            round.rows.redimPreserve(r);
        // Cells hold a blank unless a value is set below.
        for (int c = 0; c <= common::HeatArrayLastColumn; ++c)
            round.rows.set(r, c, " ");
        round.rows.set(r, Heat, "1");
        round.rows.set(r, Lane, QString::number(r));
        round.rows.set(r, Name, name);
        round.rows.set(r, AgeText, cells.value("age", "12").toString());
        // The result is kept twice, as the value to compare and as the text to show: a DNS has "0"
        // in one and "DNS" in the other.
        round.rows.set(r, Result, value);
        round.rows.set(r, ResultShown, shown);
        round.rows.set(r, Status, cells.value("status", " ").toString());
        round.rows.set(r, Disqualified, cells.value("dq", false).toBool());
        round.rows.set(r, Exhibition, cells.value("exh", false).toBool());
    }
    QString panel(int column)
    {
        QStringList texts;
        for (int r = records.firstRow(); r <= records.lastRow(); ++r)
            texts << records.text(r, column).trimmed();
        // Blank cells stay visible in the joined text: "|" means two rows with nothing in either.
        return texts.join('|');
    }
    bool load() { return LoadEventRecords(meet(), round, records, session.services(), prompt()); }
    bool flag() { return FlagRecordBreakers(meet(), round, records, session.services(), prompt()); }

    qint32 event = 0;
    OpenRound round;
    GridArray records;
};

TEST_F(RunRecordsTest, ThePanelListsTheShownRecordsInTagOrder)
{
    makeRound("T");
    // State is added before Meet but has the higher tag order, so the panel has to sort and cannot
    // rely on the order of insertion.
    const qint64 state = tag("State", 2);
    const qint64 meetTag = tag("Meet", 1, "*");
    const qint64 hidden = tag("Hidden", 3);
    tag("EDIT ME", 4);
    record(state, 10.2);
    record(meetTag, 10.5);
    // Four entries must stay out of the panel: a hidden record, the tag without any record, a mark
    // of 0 and a record for the other gender.
    record(hidden, 10.1, 0, 109, {{"hide_me", true}});
    record(tag("Blank", 5), 0);
    record(tag("Girls", 6), 11.9, 0, 109, {{"tag_gender", "F"}});
    ASSERT_TRUE(load());
    EXPECT_EQ(panel(RecordColumn::Label), "Meet|State");
    // Marks are shown with two decimals, so the stored 10.5 becomes 10.50.
    EXPECT_EQ(panel(RecordColumn::Mark), "10.50|10.20");
    EXPECT_EQ(panel(RecordColumn::Holder), "Holder 10.5|Holder 10.2");
    EXPECT_EQ(panel(RecordColumn::Year), "2019|2019");
    EXPECT_EQ(panel(RecordColumn::Broken), "|");

    // A sub-event shows none, and so does an event without records.
    round.multPtr = 7;
    ASSERT_TRUE(load());
    // An empty panel still has one row of blank cells; a row count of 1 does not prove that there
    // is a record.
    EXPECT_EQ(records.rowCount(), 1);
    EXPECT_EQ(panel(RecordColumn::Label), "");
}

TEST_F(RunRecordsTest, AMultiAgeEventListsTheRecordsOfEachGroup)
{
    makeRound("T", true);
    addRow("Multiage", {{"event_ptr", event}, {"low_age", 11}, {"high_age", 12}});
    addRow("Multiage", {{"event_ptr", event}, {"low_age", 13}, {"high_age", 14}});
    const qint64 meetTag = tag("Meet", 1);
    record(meetTag, 12.5, 11, 12);
    record(meetTag, 11.8, 13, 14);
    ASSERT_TRUE(load());
    // The age range goes in front of the tag name, since both rows come from the same tag.
    EXPECT_EQ(panel(RecordColumn::Label), "11-12 Meet|13-14 Meet");

    // Each group's record is broken by its own ages only.
    result("Young", "12.0", "12.00", {{"age", "12"}});
    // 11.9 would beat the younger group's 12.5 but misses the 11.8 of its own. The age text "M13"
    // carries a letter in front of the number and must still fall in the 13-14 group.
    result("Old", "11.9", "11.90", {{"age", "M13"}});
    ASSERT_TRUE(flag());
    EXPECT_EQ(panel(RecordColumn::Broken), "12.00|");
}

// The parameter is whether the decimal separator is a point; the other run uses a comma.
class RecordBreakersTest : public RunRecordsTest, public ::testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(Separators, RecordBreakersTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? std::string("Point") : std::string("Comma"); });

TEST_P(RecordBreakersTest, OnlyAStrictlyBetterValidResultBreaksARecord)
{
    const bool point = GetParam();
    common::SystemFormats formats;
    formats.decimalPoint = point;
    // The separator belongs to the session's services and has to be set before marks are read or
    // shown.
    session.services().setFormats(formats);
    // The text is taken by value, so replacing the point changes a copy and the table of cases
    // stays as written.
    auto local = [point](QString text) { return point ? text : text.replace('.', ','); };

    // On the track the lower mark wins and in the field the higher: 1.81 breaks 1.80, while 1.80
    // and 1.75 do not. Statuses matter because a DNS is stored as 0, which as a time would beat
    // any record.
    const struct {
        const char* trkField;
        double record;
        QList<QStringList> results; // value, shown, flag (dq, exh, status letter)
        const char* broken;
    } cases[] = {
        {"T", 10.5, {{"10.5", "10.50", ""}}, ""},                                    // a tie breaks nothing
        {"T", 10.5, {{"10.49", "10.49", ""}, {"10.3", "10.30", ""}}, "10.30"},        // the best breaker shows
        {"T", 10.5, {{"10.1", "10.10", "dq"}, {"10.2", "10.20", "exh"}}, ""},         // no valid result
        {"T", 10.5, {{"0", "DNS", "S"}, {"10.4", "10.40", "N"}}, ""},                 // statuses are no results
        {"F", 1.80, {{"1.80", "1.80", ""}, {"1.81", "1.81", ""}, {"1.75", "1.75", ""}}, "1.81"},
        {"F", 1.80, {{"0", "NH", ""}}, ""},
    };
    for (const auto& c : cases) {
        makeRound(c.trkField);
        record(tag("Meet", 1), c.record);
        ASSERT_TRUE(load());
        for (const QStringList& r : c.results) {
            QVariantMap cells;
            if (r[2] == "dq")
                cells["dq"] = true;
            else if (r[2] == "exh")
                cells["exh"] = true;
            else if (!r[2].isEmpty())
                cells["status"] = r[2];
            result("Ames", local(r[0]), local(r[1]), cells);
        }
        ASSERT_TRUE(flag());
        EXPECT_EQ(panel(RecordColumn::Broken), local(c.broken)) << c.trkField << " " << c.record;
        // Each case adds its own tag and record, so both tables are emptied before the next one.
        meet().execute("DELETE FROM RecordsbyEvent");
        meet().execute("DELETE FROM RecordTags");
    }
}

// Placing a round refreshes the Broken column by itself; flag is not called here.
TEST_F(RunRecordsTest, PlacingFlagsTheRecordsOfThePanel)
{
    makeRound("T");
    record(tag("Meet", 1), 10.5);
    ASSERT_TRUE(load());
    const qint64 ath = addAthlete("Ames");
    addRow("Entry", {{"Event_ptr", event}, {"Ath_no", ath}, {"Fin_heat", 1}, {"Fin_Time", 10.4}});
    result("Ames", "10.4", "10.40");
    // The athlete number links the row on screen to the Entry row in the database.
    round.rows.set(1, Competitor, QString::number(ath));
    round.groups = GridArray(1, 1, 0, 5);
    PlacingState state;
    // The state holds a pointer to the panel, so the grid must live as long as the state is used.
    state.records = &records;
    ASSERT_TRUE(PlaceRound(meet(), round, state, false, session.services(), prompt()));
    EXPECT_EQ(panel(RecordColumn::Broken), "10.40");
}

TEST_F(RunRecordsTest, QualifyingMarksAreReadForAFinalWhileTheMeetChecksThem)
{
    makeRound("T");
    // Two tags serve as qualifying standards and fill the two mark columns. The third is a time
    // standard.
    const qint64 first = addRow("TagNames", {{"tag_name", "Q1"}, {"for_entryqual", true}});
    const qint64 second = addRow("TagNames", {{"tag_name", "Q2"}, {"for_entryqual", true}});
    addRow("TagNames", {{"tag_name", "Std"}, {"for_timestd", true}});
    auto standard = [&](qint64 tagPtr, double mark) {
        addRow("TimeStd", {{"tag_ptr", tagPtr}, {"tag_gender", "M"}, {"event_ptr", event}, {"low_age", 0},
                           {"high_Age", 109}, {"tag_time", mark}, {"tag_course", "M"}});
    };
    GridArray marks;
    // The same grid is passed to each read, which also shows whether a refused read leaves old
    // marks behind.
    auto read = [&] { return LoadQualifyingMarksArray(meet(), round, marks, session.services(), prompt()); };

    standard(first, 12.0);
    EXPECT_FALSE(read()); // the meet does not score by its qualifying marks
    setMeet({{"scoreonly_ifexceedqualtime", true}});
    ASSERT_TRUE(read());
    ASSERT_EQ(marks.rowCount(), 1);
    // The row holds low age, high age, first mark and second mark. With no standard for the second
    // tag its place is filled with 9999.99, until 12.5 is added below.
    EXPECT_EQ(QStringList({marks.text(1, 0), marks.text(1, 1), marks.text(1, 2), marks.text(1, 3)}),
              QStringList({"0", "109", "12", "9999.99"}));
    standard(second, 12.5);
    ASSERT_TRUE(read());
    EXPECT_EQ(marks.text(1, 3), "12.5");

    round.roundLetter = "P";
    EXPECT_FALSE(read());
    // The refusal for a preliminary round also empties the grid, so marks of the final cannot
    // linger.
    EXPECT_EQ(marks.rowCount(), 0);
    round.roundLetter = "F";
    meet().execute("DELETE FROM TimeStd");
    EXPECT_FALSE(read()); // no mark for the event
}

} // namespace
} // namespace velmora::test
