// The records update: which stored result beats a record (rounding, ties, wind, ages, relays),
// the new record composed from it (holder, relay names, team, date) and what is written.
#include "../setup/SetupTest.h"

#include "common/HeatArray.h"
#include "records/RecordsGrid.h"
#include "records/RecordsUpdate.h"
#include "platform/errors/Error.h"
#include "run/EventRecords.h"
#include "run/RunRound.h"

using namespace velmora;
using namespace velmora::records;

namespace {

namespace Col = RecordColumn;
namespace Rev = ReviewColumn;

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// Every test runs twice through the bool parameter: true sets the decimal point, false the decimal
// comma. Expected texts that show a mark must allow for both.
class RecordsUpdateTest : public test::SetupTest, public ::testing::WithParamInterface<bool> {
public:
    using SetupTest::addRow;

protected:
    void SetUp() override
    {
        // The base set-up comes first, since the lines below already use services(), settings()
        // and the meet it provides.
        SetupTest::SetUp();
        services().systemFormats.decimalPoint = GetParam();
        services().systemFormats.dateSeparator = s("/");
        services().systemFormats.dateOrder = 1;
        // Dates of new records count from this day: an event without a session gets 2003/1/30, and
        // one in a session on day 3 gets two days later, 2003/2/1.
        settings().Meet_start = QDate(2003, 1, 30);
        // The one tag of the tests. record() hangs each stored record on it and scan() checks this
        // tag alone.
        tagPtr = addRow(s("RecordTags"), {{"tag_name", "Meet"}, {"tag_order", 1}, {"tag_flag", "*"}});
    }
public:
    // Stores a record for one slot (event, gender, age range) from defaults that the caller's
    // values may override.
    void record(qint64 eventPtr, const char* gender, int low, int high, const QVariantMap& values)
    {
        QVariantMap row{{"tag_ptr", tagPtr}, {"tag_gender", gender}, {"event_ptr", eventPtr}, {"low_age", low},
                        {"high_Age", high}, {"Div_abbr", "  "}, {"hide_me", false}, {"Record_Holder", "Old Holder"},
                        {"Record_Holderteam", "Old Team"}, {"Relay_Names", " "}};
        // insert replaces an existing key, so a caller's hide_me or holder wins over the default.
        // Keys are case-sensitive: a default such as "high_Age" is replaced only by the same
        // spelling.
        for (auto it = values.begin(); it != values.end(); ++it)
            row.insert(it.key(), it.value());
        addRow(s("RecordsbyEvent"), row);
    }
    // Returns the new athlete's number for entry(). The first name is fixed, so "Able" is composed
    // as "Pat Able", and the default age 15 lies outside the 11-12 and 13-14 groups of the
    // multi-age test.
    qint64 athlete(const char* last, int age = 15, const char* sex = "M", qint64 team = 0)
    {
        return addRow(s("Athlete"), {{"Last_name", last}, {"First_name", "Pat"}, {"Ath_age", age}, {"Ath_Sex", sex}, {"Team_no", team}});
    }
    // Sets only the event and the athlete by itself; times, heats and winds come from the caller,
    // so a round that is not given has no mark set here.
    void entry(qint64 eventPtr, qint64 athNo, const QVariantMap& values)
    {
        QVariantMap row{{"Event_ptr", eventPtr}, {"Ath_no", athNo}};
        for (auto it = values.begin(); it != values.end(); ++it)
            row.insert(it.key(), it.value());
        addRow(s("Entry"), row);
    }
protected:
    void load()
    {
        // The order matters: the rows are built from the tags, and the fill works on rows that
        // must already exist.
        LoadTagList(meet(), tags);
        BuildEventRecordRows(meet(), records, tags, false, 0, services(), prompt());
        FillEventRecordRows(meet(), records, services());
    }
    // Each breaker as "event sex low-high: who mark round" (the athlete's last name, R and the
    // relay's number).
    QStringList scan()
    {
        // The grid is rebuilt from the database on each scan, so records stored since the last one
        // count. The same grid later goes to ApplyRecordReview as the state at the time of the
        // check.
        load();
        QStringList found;
        int progressed = 0;
        ScanRecordBreakers(
            meet(), records, tagPtr, services(), [&](int, int) { ++progressed; },
            [&](const RecordBreaker& b) {
                // Seven significant digits hide the float's error and drop trailing zeros: 10.11f
                // gives "10.11", 9.90f gives "9.9" and 44.0f gives "44".
                found << records.text(b.row, Col::Number) + u' ' + records.text(b.row, Col::Gender)
                             + records.text(b.row, Col::LowAge) + u'-' + records.text(b.row, Col::HighAge) + s(": ")
                             + who(b) + u' ' + QString::number(double(b.mark), 'g', 7) + u' ' + b.round;
                // Each breaker appends two review rows, Old and then New, counted from 1. Breaker
                // n therefore has its New row at 2n: row 2 for the first, row 6 for the third.
                AddRecordReviewRows(meet(), b, records, review, services());
            });
        // Progress is reported once for each record row, including rows that no result beats.
        EXPECT_EQ(progressed, records.rowCount());
        return found;
    }
    // The breaker's key is a relay number or an athlete number, and only the record row's IndRel
    // tells which. An athlete not found shows as "?" and fails the comparison with the expected
    // text.
    QString who(const RecordBreaker& b)
    {
        if (records.text(b.row, Col::IndRel) == u"R")
            return u'R' + QString::number(b.key);
        const auto a = meet().selectFirst(s("SELECT Last_name FROM Athlete WHERE Ath_no = ?"), {b.key});
        return a ? a->text(s("Last_name")) : s("?");
    }
    // Empties the tables between the cases of a looping test. RecordTags is left out on purpose,
    // because tagPtr must stay valid for the next record() call.
    void clear()
    {
        for (const char* table : {"Event", "Entry", "Relay", "RelayNames", "Athlete", "Windreading", "RecordsbyEvent", "Multiage",
                                  "Team", "Session", "Sessitem"})
            meet().execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        // scan() appends to the review, so rows of an earlier case would otherwise shift the row
        // numbers and be applied again.
        review = common::GridArray();
    }

    // Set once in SetUp and kept by clear().
    qint64 tagPtr = 0;
    common::GridArray tags;
    // Filled by load() and passed on to both the scan and the write, which have to see the same
    // rows.
    common::GridArray records;
    // Grows with every breaker that scan() finds; a test that scans again and relies on row
    // numbers has to reset it first.
    common::GridArray review;
};

// Which result of a men's 100 m (record 10.12) or long jump (record 7.50) beats the record.
TEST_P(RecordsUpdateTest, TheBestResultStrictlyBetterThanTheRecordIsFound)
{
    // The build function receives both events and stores the entries; wind becomes the
    // record_windreadings setting. Both records are stored in every case, so an event without
    // entries must yield nothing.
    struct Case {
        const char* name;
        bool wind;
        std::function<void(RecordsUpdateTest&, qint64 dash, qint64 jump)> build;
        QStringList expected;
    };
    // Athletes and entries are stored in the order of the calls, which the tie case depends on.
    const auto dashEntry = [](RecordsUpdateTest& t, qint64 dash, const char* name, const QVariantMap& values) {
        const qint64 a = t.athlete(name);
        t.entry(dash, a, values);
        return a;
    };
    // Times are rounded up to the hundredth before they are compared with 10.12: 10.114 becomes
    // 10.12, which only equals the record, while 10.109 becomes 10.11 and beats it. The breaker
    // carries the rounded mark.
    const std::vector<Case> cases = {
        {"rounded up to the record: no breaker", false,
         [&](RecordsUpdateTest& t, qint64 d, qint64) { dashEntry(t, d, "Able", {{"Fin_Time", 10.114f}}); }, {}},
        {"rounded up below the record", false,
         [&](RecordsUpdateTest& t, qint64 d, qint64) { dashEntry(t, d, "Able", {{"Fin_Time", 10.109f}}); }, {s("1 M0-109: Able 10.11 F")}},
        {"marks of 1 or less never count", false,
         [&](RecordsUpdateTest& t, qint64 d, qint64) { dashEntry(t, d, "Able", {{"Fin_Time", 1.0f}, {"Pre_Time", 0.5f}}); }, {}},
        {"the preliminaries' better time", false,
         [&](RecordsUpdateTest& t, qint64 d, qint64) { dashEntry(t, d, "Able", {{"Fin_Time", 10.10f}, {"Pre_Time", 10.05f}}); },
         {s("1 M0-109: Able 10.05 P")}},
        {"an equal final and preliminary: the final", false,
         [&](RecordsUpdateTest& t, qint64 d, qint64) {
             // The semi-final's 10.08 also beats 10.12 but is slower than the other two. Between
             // the equal marks the letter F must be reported, not P.
             dashEntry(t, d, "Able", {{"Fin_Time", 10.05f}, {"Pre_Time", 10.05f}, {"Sem_Time", 10.08f}});
         },
         {s("1 M0-109: Able 10.05 F")}},
        {"the quarter-final's time counts too", false,
         [&](RecordsUpdateTest& t, qint64 d, qint64) { dashEntry(t, d, "Able", {{"Fin_Time", 10.05f}, {"Qtr_Time", 10.03f}}); },
         {s("1 M0-109: Able 10.03 Q")}},
        {"a tie between athletes: the first stored", false,
         [&](RecordsUpdateTest& t, qint64 d, qint64) {
             // Able's 10.11 would be a record too, but only the best result of a slot is reported.
             // Baker and Cole tie at 10.05, and Baker was stored first.
             dashEntry(t, d, "Able", {{"Fin_Time", 10.11f}});
             dashEntry(t, d, "Baker", {{"Fin_Time", 10.05f}});
             dashEntry(t, d, "Cole", {{"Fin_Time", 10.05f}});
         },
         {s("1 M0-109: Baker 10.05 F")}},
        {"wind over 2.0 in the heat refuses the time", true,
         [&](RecordsUpdateTest& t, qint64 d, qint64) {
             // Readings are stored as text with a trailing blank, which must not disturb the
             // comparison. Able's 9.90 falls to 2.1 in heat 1, while exactly 2.0 is still allowed
             // in heat 2. Heat 3 has no reading and is accepted, so Cole's 9.95 beats Baker's
             // 10.00.
             t.addRow(s("Windreading"), {{"event_ptr", d}, {"Heat_no", 1}, {"Rnd_ltr", "F"}, {"wind_reading", "2.1 "}});
             t.addRow(s("Windreading"), {{"event_ptr", d}, {"Heat_no", 2}, {"Rnd_ltr", "F"}, {"wind_reading", "2.0 "}});
             dashEntry(t, d, "Able", {{"Fin_Time", 9.90f}, {"Fin_heat", 1}});
             dashEntry(t, d, "Baker", {{"Fin_Time", 10.00f}, {"Fin_heat", 2}});
             dashEntry(t, d, "Cole", {{"Fin_Time", 9.95f}, {"Fin_heat", 3}}); // no reading
         },
         {s("1 M0-109: Cole 9.95 F")}},
        {"heat 0 skips the wind check", true,
         [&](RecordsUpdateTest& t, qint64 d, qint64) {
             // The reading of 4.0 belongs to heat 1. An entry in heat 0 is not refused because of
             // it.
             t.addRow(s("Windreading"), {{"event_ptr", d}, {"Heat_no", 1}, {"Rnd_ltr", "F"}, {"wind_reading", "4.0 "}});
             dashEntry(t, d, "Able", {{"Fin_Time", 9.90f}, {"Fin_heat", 0}});
         },
         {s("1 M0-109: Able 9.9 F")}},
        {"without record wind no time is refused", false,
         [&](RecordsUpdateTest& t, qint64 d, qint64) {
             // Here the entry does run in the windy heat; its time stands only because this case
             // turns the wind setting off.
             t.addRow(s("Windreading"), {{"event_ptr", d}, {"Heat_no", 1}, {"Rnd_ltr", "F"}, {"wind_reading", "4.0 "}});
             dashEntry(t, d, "Able", {{"Fin_Time", 9.90f}, {"Fin_heat", 1}});
         },
         {s("1 M0-109: Able 9.9 F")}},
        {"field: equal is no record, wind over 2.0 refuses that round only", true,
         [&](RecordsUpdateTest& t, qint64, qint64 j) {
             // In the field the larger mark wins, and Able's 7.50 only equals the record.
             t.entry(j, t.athlete("Able"), {{"Fin_Time", 7.50f}});
             // For the jump the wind stands in the entry itself, one value per round. The final's
             // 7.80 is lost to 2.5, but the preliminary's 7.60 with 1.8 still beats 7.50.
             t.entry(j, t.athlete("Baker"), {{"Fin_Time", 7.80f}, {"Fin_wind", "2.5"}, {"Pre_Time", 7.60f}, {"Pre_wind", "1.8"}});
         },
         {s("2 M0-109: Baker 7.6 P")}},
    };
    for (const Case& c : cases) {
        clear();
        // Set afresh for each case, so that a case with wind does not influence the next one.
        settings().record_windreadings = c.wind;
        const qint64 dash = addEvent({{"Event_no", 1}, {"Event_sex", "M"}, {"Event_gender", "M"}});
        const qint64 jump = addEvent({{"Event_no", 2}, {"Event_sex", "M"}, {"Event_gender", "M"}, {"Trk_Field", "F"},
                                      {"Event_stroke", "M"}, {"Event_dist", 0.0f}});
        record(dash, "M", 0, 109, {{"Record_Time", 10.12f}});
        record(jump, "M", 0, 109, {{"Record_Time", 7.50f}});
        c.build(*this, dash, jump);
        EXPECT_EQ(scan(), c.expected) << c.name;
    }
}

// Empty slots, the 220 m limit of wind, multi-age groups, relays and hidden rows.
TEST_P(RecordsUpdateTest, SlotsAgesRelaysAndHiddenRows)
{
    // Must be on here: only then does the 300 m result with a reading of 5.0 prove that the
    // distance lifts the wind rule.
    settings().record_windreadings = true;
    const qint64 t300 = addEvent({{"Event_no", 3}, {"Event_dist", 300.0f}, {"Event_sex", "M"}, {"Event_gender", "M"}});
    const qint64 multi = addEvent({{"Event_no", 4}, {"Multi_age", true}, {"Event_sex", "M"}, {"Event_gender", "M"}});
    // Each age group is a slot of its own. Group 11-12 gets a stored record below, while 13-14
    // stays empty and takes its first mark.
    addRow(s("Multiage"), {{"event_ptr", multi}, {"low_age", 11}, {"high_age", 12}});
    addRow(s("Multiage"), {{"event_ptr", multi}, {"low_age", 13}, {"high_age", 14}});
    const qint64 relay = addEvent({{"Event_no", 5}, {"Ind_rel", "R"}, {"Relay_size", 4}, {"Event_dist", 400.0f},
                                   {"Event_stroke", "W"}, {"Event_sex", "M"}, {"Event_gender", "M"}});
    const qint64 hidden = addEvent({{"Event_no", 6}, {"Event_sex", "M"}, {"Event_gender", "M"}});
    addRow(s("Windreading"), {{"event_ptr", t300}, {"Heat_no", 1}, {"Rnd_ltr", "F"}, {"wind_reading", "5.0 "}});
    // Aged 13, so his 12.5 counts for 13-14 only, although it would also beat the 13.0 stored for
    // 11-12.
    const qint64 a = athlete("Able", 13);
    const qint64 b = athlete("Baker", 12, "F");
    entry(t300, a, {{"Fin_Time", 35.5f}, {"Fin_heat", 1}}); // empty slot, no wind rule over 220 m
    entry(multi, a, {{"Fin_Time", 12.5f}});
    // By age and time this would beat the 13.0 of group 11-12, so only the athlete's sex keeps it
    // out.
    entry(multi, b, {{"Fin_Time", 11.5f}}); // a woman: not in the men's rows
    const qint64 relayNo = addRow(s("Relay"), {{"Event_ptr", relay}, {"Team_no", 0}, {"Team_ltr", "A"}, {"Fin_Time", 44.0f}});
    entry(hidden, a, {{"Fin_Time", 9.0f}});
    // The 9.0 above beats this 10.0; event 6 is absent from the result only because the record is
    // hidden.
    record(hidden, "M", 0, 109, {{"Record_Time", 10.0f}, {"hide_me", true}});
    record(multi, "M", 11, 12, {{"Record_Time", 13.0f}});
    // Three slots without a stored record are filled by whatever mark they have. The relay is
    // named by its number, which is known only at run time.
    EXPECT_EQ(scan(), (QStringList{s("3 M0-109: Able 35.5 F"), s("4 M13-14: Able 12.5 F"),
                                   s("5 M0-109: R") + QString::number(relayNo) + s(" 44 F")}));
}

// The Old and New rows: holder in the name style, team short name or abbreviation, relay legs
// of the mark's round (and the last-name fallback past 50 characters), the session's date.
TEST_P(RecordsUpdateTest, TheNewRecordIsComposedFromTheBreaker)
{
    // The short name is blank, so the dash record shows the abbreviation as its team; the relay
    // record uses the full name as its holder.
    const qint64 north = addRow(s("Team"), {{"Team_name", "Northside Athletic Club"}, {"Team_short", " "}, {"Team_abbr", "NAC"}});
    const qint64 dash = addEvent({{"Event_no", 1}, {"Event_sex", "M"}, {"Event_gender", "M"}});
    const qint64 relay = addEvent({{"Event_no", 2}, {"Ind_rel", "R"}, {"Relay_size", 4}, {"Event_dist", 400.0f},
                                   {"Event_stroke", "W"}, {"Event_sex", "M"}, {"Event_gender", "M"}});
    // The preferred name replaces the first name in the holder: "Bob Ames", not "Robert Ames".
    const qint64 ames = addRow(s("Athlete"), {{"Last_name", "Ames"}, {"First_name", "Robert"}, {"Pref_name", "Bob"},
                                               {"Ath_Sex", "M"}, {"Team_no", north}});
    entry(dash, ames, {{"Fin_Time", 10.109f}});
    // The hand-timed old record governs how the new mark is shown: 10.109 is stored as 10.11, and
    // rounded up to the tenth it reads 10.2.
    record(dash, "M", 0, 109, {{"Record_Time", 10.2f}, {"Record_handtime", true}, {"Record_year", 1999}});
    // Only a preliminary time, so the mark's round is P, and both the legs and the session's date
    // must be looked up for that round.
    const qint64 relayNo = addRow(s("Relay"), {{"Event_ptr", relay}, {"Team_no", north}, {"Team_ltr", "A"}, {"Pre_Time", 42.0f}});
    const char* legs[] = {"Washington-Smythe", "Montgomery-Jones", "Featherstone", "Abernathy"};
    for (int p = 1; p <= 4; ++p) {
        const qint64 leg = addRow(s("Athlete"), {{"Last_name", legs[p - 1]}, {"First_name", "Alexander"}, {"Ath_Sex", "M"}});
        // Pos_no gives the order of the legs in the composed text.
        addRow(s("RelayNames"), {{"Event_ptr", relay}, {"Relay_no", relayNo}, {"Ath_no", leg}, {"Pos_no", p}, {"Event_round", "P"}});
    }
    // A fifth swimmer or runner lies beyond Relay_size 4 and does not belong in the names.
    addRow(s("RelayNames"), {{"Event_ptr", relay}, {"Relay_no", relayNo}, {"Ath_no", ames}, {"Pos_no", 5}, {"Event_round", "P"}});
    // If the round were ignored, this final's leg in position 1 would show up among the names.
    addRow(s("RelayNames"), {{"Event_ptr", relay}, {"Relay_no", relayNo}, {"Ath_no", ames}, {"Pos_no", 1}, {"Event_round", "F"}});
    const qint64 day3 = addRow(s("Session"), {{"Sess_no", 3}, {"Sess_day", 3}});
    // Links only the relay's preliminary to day 3. The dash has no session and falls back to the
    // meet's first day.
    addRow(s("Sessitem"), {{"Sess_ptr", day3}, {"Event_ptr", relay}, {"Sess_rnd", "P"}});
    ASSERT_EQ(scan().size(), 2);
    // Rows 1 and 2 belong to the dash, 3 and 4 to the relay; the checks below address them by
    // number.
    ASSERT_EQ(review.rowCount(), 4);

    QStringList oldRow;
    QStringList newRow;
    // The lists start at column Kind but are indexed by the column constants themselves, which
    // works only while Kind is 0.
    for (int c = Rev::Kind; c <= Rev::Value; ++c) {
        oldRow << review.text(1, c);
        newRow << review.text(2, c);
    }
    EXPECT_EQ(oldRow[Rev::Kind], s("Old"));
    // A New row starts ticked and an Old row does not, so pressing OK without changes writes the
    // breakers.
    EXPECT_FALSE(review.boolean(1, Rev::Incl));
    EXPECT_TRUE(review.boolean(2, Rev::Incl));
    EXPECT_EQ(oldRow.mid(Rev::Year, 1), QStringList{s("1999")});
    EXPECT_EQ(oldRow[Rev::Holder], s("Old Holder"));
    EXPECT_EQ(newRow[Rev::Kind], s("New"));
    // The old record was hand timed: the new mark is shown to the tenth, stored exactly.
    EXPECT_EQ(newRow[Rev::Mark].trimmed(), GetParam() ? s("10.2") : s("10,2"));
    // The stored value keeps the point under both separators; only the shown mark follows the
    // system format.
    EXPECT_EQ(newRow[Rev::Value], s("10.11"));
    // Takes three columns at once, so Year, Month and Day must stay next to each other in this
    // order.
    EXPECT_EQ(newRow.mid(Rev::Year, 3), (QStringList{s("2003"), s("1"), s("30")})) << "no session: the meet's first day";
    EXPECT_EQ(newRow[Rev::Holder], s("Bob Ames"));
    EXPECT_EQ(newRow[Rev::Team], s("NAC"));
    // An individual record holds a single blank here, not an empty text.
    EXPECT_EQ(newRow[Rev::RelayNames], s(" "));

    EXPECT_EQ(review.text(4, Rev::Holder), s("Northside Athletic Club"));
    // Four long names: last names only, cut to 50.
    EXPECT_EQ(review.text(4, Rev::RelayNames), s("Washington-Smythe, Montgomery-Jones, Featherstone,"));
    EXPECT_EQ(review.text(4, Rev::Year) + u'/' + review.text(4, Rev::Month) + u'/' + review.text(4, Rev::Day), s("2003/2/1"));
    // The relay's slot had no record, so its Old row shows no mark.
    EXPECT_EQ(review.text(3, Rev::Mark), s(""));
}

// OK writes the ticked New rows: an empty slot gets a new record, a stored one is edited and
// keeps its Hide; unticked rows stay as they were. Per meet type and division rule.
TEST_P(RecordsUpdateTest, TickedNewRowsAreWrittenUnderTheDivisionRule)
{
    // Both meet types must give the same outcome for these events.
    for (const int meetType : {1, 2}) {
        clear();
        settings().Meet_meettype = meetType;
        const qint64 one = addEvent({{"Event_no", 1}, {"Event_sex", "M"}, {"Event_gender", "M"}});
        const qint64 two = addEvent({{"Event_no", 2}, {"Event_sex", "M"}, {"Event_gender", "M"}});
        const qint64 three = addEvent({{"Event_no", 3}, {"Event_sex", "M"}, {"Event_gender", "M"}});
        const qint64 a = athlete("Able");
        entry(one, a, {{"Fin_Time", 10.5f}});
        entry(two, a, {{"Fin_Time", 11.5f}});
        entry(three, a, {{"Fin_Time", 12.5f}});
        // Hand timed on purpose: the edit has to clear that flag together with storing 11.5.
        record(two, "M", 0, 109, {{"Record_Time", 12.0f}, {"Record_handtime", true}});
        record(three, "M", 0, 109, {{"Record_Time", 13.0f}});
        ASSERT_EQ(scan().size(), 3);
        // Event 3 is the third breaker, so its New row is 6. Its 12.5 beats 13.0 and would be
        // written if it stayed ticked.
        review.set(6, Rev::Incl, false); // event 3 stays
        // Hidden on another computer while the review was open: it stays hidden.
        meet().execute(s("UPDATE RecordsbyEvent SET hide_me = 1 WHERE event_ptr = ?"), {two});
        // The result counts the records written: one added for event 1 and one edited for event 2.
        // The changed hide_me alone does not make event 2 count as changed elsewhere.
        EXPECT_EQ(ApplyRecordReview(meet(), review, records, services()), 2);
        // Reads the row anew on each call, so the checks see what is in the database and not the
        // grid.
        const auto stored = [this](qint64 event) {
            return meet().selectFirst(s("SELECT * FROM RecordsbyEvent WHERE event_ptr = ?"), {event});
        };
        const auto added = stored(one);
        ASSERT_TRUE(added.has_value()) << meetType;
        EXPECT_FLOAT_EQ(float(added->toDouble(s("Record_Time"))), 10.5f);
        EXPECT_FALSE(added->toBool(s("hide_me")));
        EXPECT_EQ(added->text(s("Record_Holder")), s("Pat Able"));
        // The athlete has team number 0, and the missing team is stored as a blank.
        EXPECT_EQ(added->text(s("Record_Holderteam")), s(" "));
        EXPECT_EQ(added->toInt(s("Record_year")), 2003);
        EXPECT_EQ(added->text(s("Record_course")), s("M"));
        const auto edited = stored(two);
        EXPECT_FLOAT_EQ(float(edited->toDouble(s("Record_Time"))), 11.5f);
        EXPECT_TRUE(edited->toBool(s("hide_me"))) << "Hide is kept";
        EXPECT_FALSE(edited->toBool(s("Record_handtime")));
        EXPECT_FLOAT_EQ(float(stored(three)->toDouble(s("Record_Time"))), 13.0f);
        // Event 2 was edited in place; a second row for its slot would make this four.
        EXPECT_EQ(count(s("RecordsbyEvent")), 3);
    }
}

// Each slot's record is read again when OK writes: one stored on another computer after the check
// is kept and named, the others are written.
TEST_P(RecordsUpdateTest, ARecordChangedElsewhereAfterTheCheckIsKept)
{
    const qint64 one = addEvent({{"Event_no", 1}, {"Event_sex", "M"}, {"Event_gender", "M"}});
    const qint64 two = addEvent({{"Event_no", 2}, {"Event_sex", "M"}, {"Event_gender", "M"}});
    const qint64 a = athlete("Able");
    entry(one, a, {{"Fin_Time", 10.5f}});
    entry(two, a, {{"Fin_Time", 11.5f}});
    record(two, "M", 0, 109, {{"Record_Time", 12.0f}});
    ASSERT_EQ(scan().size(), 2);
    // Meanwhile: event 2's record is bettered on another computer, event 1 gets its first one.
    meet().execute(s("UPDATE RecordsbyEvent SET Record_Time = ? WHERE event_ptr = ?"), {11.0f, two});
    // At the check this slot was empty, so a record appearing in it must count as a change just as
    // a new time does.
    record(one, "M", 0, 109, {{"Record_Time", 10.0f}});
    QStringList changed;
    // Both slots have changed, so nothing is written and both are reported through the list.
    EXPECT_EQ(ApplyRecordReview(meet(), review, records, services(), &changed), 0);
    EXPECT_EQ(changed.size(), 2);
    // Each text begins with the event number, and the first is that of event 1.
    EXPECT_TRUE(changed.first().startsWith(s("1 "))) << changed.join(u'|').toStdString();
    const auto timeOf = [this](qint64 event) {
        return float(meet().selectFirst(s("SELECT Record_Time FROM RecordsbyEvent WHERE event_ptr = ?"), {event})
                         ->toDouble(s("Record_Time")));
    };
    EXPECT_FLOAT_EQ(timeOf(one), 10.0f);
    EXPECT_FLOAT_EQ(timeOf(two), 11.0f);
    EXPECT_EQ(RecordsChangedElsewhereText(changed),
              s("These records were changed on another computer after the check and were left as they are:\r")
                  + changed.join(u'\r') + s("\r\rClick on Update again to check them."));
    // With nothing changed there is no message to show.
    EXPECT_TRUE(RecordsChangedElsewhereText({}).isEmpty());

    // Unchanged since a new check: written.
    review = common::GridArray();
    // 10.5 does not beat the new 10.0, nor 11.5 the new 11.0. The review was emptied first, so the
    // outdated New rows cannot be applied again.
    ASSERT_EQ(scan().size(), 0) << "nothing beats the records now";
    // Raises the record before the check this time, so 11.5 beats it and the grid matches the
    // database when the write follows.
    meet().execute(s("UPDATE RecordsbyEvent SET Record_Time = ? WHERE event_ptr = ?"), {12.0f, two});
    ASSERT_EQ(scan().size(), 1);
    // Emptied so that the check below reflects only the second write.
    changed.clear();
    EXPECT_EQ(ApplyRecordReview(meet(), review, records, services(), &changed), 1);
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_FLOAT_EQ(timeOf(two), 11.5f);
}

// A record that cannot be stored rolls back every record of the update and names its event.
TEST_P(RecordsUpdateTest, AFailedWriteKeepsEveryRecordAsItWas)
{
    const qint64 one = addEvent({{"Event_no", 1}, {"Event_sex", "M"}, {"Event_gender", "M"}});
    const qint64 two = addEvent({{"Event_no", 2}, {"Event_sex", "M"}, {"Event_gender", "M"}});
    const qint64 a = athlete("Able");
    entry(one, a, {{"Fin_Time", 10.5f}});
    entry(two, a, {{"Fin_Time", 11.5f}});
    ASSERT_EQ(scan().size(), 2);
    // Row 4 is the New row of the second breaker, event 2; the row for event 1 stays valid.
    review.set(4, Rev::Team, QString(30, u'x')); // wider than the 24 a record holds
    load();
    try {
        ApplyRecordReview(meet(), review, records, services());
        // Reached only when no error is thrown; without it the test would pass over a write that
        // succeeded.
        ADD_FAILURE() << "the write went through";
    } catch (const errors::Error& e) {
        EXPECT_TRUE(e.text().startsWith(s("the record of event 2 "))) << e.text().toStdString();
    }
    // Event 1's record had nothing wrong with it, yet it must not remain either.
    EXPECT_EQ(count(s("RecordsbyEvent")), 0);
}

// The update's scan and the run screen's flagging agree on who beats a record with a final's
// results: strictly better only, the best of several.
TEST_P(RecordsUpdateTest, TheScanAgreesWithTheRunScreensFlagging)
{
    // Results belong to Runner1, Runner2 and so on in their order, and an empty breaker means that
    // none beats the record. In the first case 10.5 only equals the record, 10.49 and 10.31 beat
    // it, and 10.3 is the best, hence Runner3.
    const struct {
        const char* trackOrField;
        const char* kind;
        float record;
        std::vector<float> results;
        const char* breaker;
    } cases[] = {
        {"T", "A", 10.5f, {10.5f, 10.49f, 10.3f, 10.31f}, "Runner3"},
        {"T", "A", 10.5f, {10.5f, 10.6f}, ""},
        {"F", "K", 1.80f, {1.80f, 1.81f, 1.75f}, "Runner2"},
        {"F", "K", 1.80f, {1.79f}, ""},
    };
    for (const auto& c : cases) {
        clear();
        // The comparison with QLatin1String compares the text; two plain char pointers would be
        // compared by address.
        const qint64 ev = addEvent({{"Event_no", 1}, {"Event_sex", "M"}, {"Event_gender", "M"}, {"Trk_Field", c.trackOrField},
                                    {"Event_stroke", c.kind}, {"Event_dist", c.trackOrField == QLatin1String("T") ? 100.0f : 0.0f}});
        record(ev, "M", 0, 109, {{"Record_Time", c.record}});
        // The run screen works on this round in memory while the scan reads stored entries, so
        // each result below is put in both places.
        run::OpenRound round;
        round.open = true;
        round.eventPtr = qint32(ev);
        round.roundLetter = s("F");
        round.indRel = s("I");
        round.trkField = s(c.trackOrField);
        round.kind = s(c.kind);
        round.eventSex = s("M");
        round.lowAge = 0;
        round.highAge = 109;
        // Rows count from 1, like r below, and columns from 0.
        round.rows.redim(1, int(c.results.size()), 0, common::HeatArrayLastColumn);
        int r = 0;
        for (const float result : c.results) {
            ++r;
            const QString name = QStringLiteral("Runner%1").arg(r);
            entry(ev, athlete(name.toLatin1().constData()), {{"Fin_Time", result}});
            // Every cell is blanked first; done after the assignments below, it would wipe them
            // out.
            for (int col = 0; col <= common::HeatArrayLastColumn; ++col)
                round.rows.set(r, col, s(" "));
            // The screen's results are text in the system format, so 10.49 has to read "10,49" in
            // the comma run.
            QString value = QString::number(double(result), 'g', 7);
            if (!GetParam())
                value.replace(u'.', u',');
            round.rows.set(r, common::HeatColumn::Heat, s("1"));
            round.rows.set(r, common::HeatColumn::Name, name);
            round.rows.set(r, common::HeatColumn::AgeText, s("15"));
            round.rows.set(r, common::HeatColumn::Result, value);
            round.rows.set(r, common::HeatColumn::ResultShown, name); // the flag names the breaker
            round.rows.set(r, common::HeatColumn::Disqualified, false);
            round.rows.set(r, common::HeatColumn::Exhibition, false);
        }
        common::GridArray panel;
        // The panel must be loaded before flagging, which marks the breaker in its rows.
        ASSERT_TRUE(run::LoadEventRecords(meet(), round, panel, services(), prompt()));
        ASSERT_TRUE(run::FlagRecordBreakers(meet(), round, panel, services(), prompt()));
        // Trimming turns a blank flag into an empty text, the same as a scan without a breaker.
        const QString flagged = panel.text(panel.firstRow(), run::RecordColumn::Broken).trimmed();
        const QStringList found = scan();
        // Picks the third word, the name: "1 M0-109: Runner3 10.3 F" gives "Runner3".
        const QString scanned = found.isEmpty() ? QString() : found.first().section(u' ', 2, 2);
        EXPECT_EQ(scanned, flagged) << c.trackOrField << ' ' << found.join('|').toStdString();
        // Agreement alone is not enough, since both sides could share the same mistake.
        EXPECT_EQ(scanned, s(c.breaker));
    }
}

// The names replace the running index, so a failure shows at once which separator it happened
// with.
INSTANTIATE_TEST_SUITE_P(Separators, RecordsUpdateTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Point" : "Comma"; });

} // namespace
