/*
 * Tests the logic behind combined events directly on a meet database: listing the slots, building
 * and writing the standard programmes, deleting a sub-event, and loading, checking and storing an
 * edited one. The fixture's helpers add the combined event and its sub-event rows, and the tests
 * compare the resulting lists, messages and rows with expected values. The last test joins the
 * programmes to the points calculation and compares the sums with totals read from fixture files.
 */
#include "SetupTest.h"

#include "common/CombinedPoints.h"
#include "setup/SubEvents.h"

#include <QFile>
#include <QHash>
#include <QTextStream>

using namespace velmora;
using namespace velmora::setup;

namespace {

namespace Col = SubEventColumn;

// A programme in short: kind letter and distance of running events ("A100"), the kind letter of
// field events ("M").
QString outline(const QList<ProgrammeRow>& rows)
{
    // The distance is printed without a decimal part when it is whole, so 1500.0 with kind B gives
    // "B1500". A row that is not marked T gives its letter alone, whatever its distance.
    QStringList parts;
    for (const ProgrammeRow& r : rows)
        parts << (r.trackOrField == QLatin1String("T") ? r.kind + QString::number(double(r.distance)) : r.kind);
    return parts.join(QLatin1Char(','));
}

class SubEventsTest : public test::SetupTest {
protected:
    // A combined event carries M in Trk_Field, its kind digit in Event_stroke and no distance of
    // its own; the distances belong to its sub-events.
    qint64 combined(int number, const char* kind, const char* sex, const char* gender)
    {
        return addEvent({{"Event_no", number}, {"Trk_Field", "M"}, {"Event_stroke", kind}, {"Event_sex", sex},
                         {"Event_gender", gender}, {"Event_dist", 0.0f}});
    }
    // Adds a 100 m sub-event directly, past the checks of the code under test, so that odd rows
    // can be made: a slot out of range, a slot used twice or, with an empty QVariant, a null
    // column. Returns the new row's Mult_ptr.
    qint64 sub(qint64 eventPtr, int number, const QVariantMap& values = {})
    {
        QVariantMap row{{"MultiEvent_no", number}, {"Event_ptr", eventPtr}, {"Trk_Field", "T"}, {"Event_dist", 100.0f},
                        {"Event_stroke", "A"}, {"Res_Meas", "M"}, {"Event_stat", "U"}, {"Multi_table", "1"},
                        {"Serp_Type", "1"}, {"Std_lanes", "1"}, {"Finheat_order", "A"}, {"Num_finlanes", 8}};
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            row.insert(it.key(), it.value());
        return addRow(QStringLiteral("Eventmulti"), row);
    }
    // Both ends of the row range are included; rows 6 to 8 give three values.
    QStringList column(const common::GridArray& a, int c, int from, int to) const
    {
        QStringList values;
        for (int r = from; r <= to; ++r)
            values << a.text(r, c);
        return values;
    }
};

TEST_F(SubEventsTest, EverySlotOfEveryCombinedEventIsListed)
{
    // The events are added out of number order on purpose: 5, 2, 9. The list must sort them by
    // Event_no, not by the order of their rows.
    const qint64 dec = combined(5, "1", "B", "M");
    const qint64 pent = combined(2, "3", "Q", "F"); // no gender word
    combined(9, "7", "G", "F");
    // Null table and seeding columns must come out as "Unknown" instead of failing, and order D as
    // "Random".
    sub(dec, 2, {{"Trk_Field", "F"}, {"Event_stroke", "M"}, {"Event_dist", 0.0f}, {"Res_Meas", "E"},
                 {"Event_stat", "S"}, {"Multi_table", QVariant()}, {"Serp_Type", QVariant()}, {"Finheat_order", "D"}});
    sub(dec, 1, {{"Event_stat", "1"}, {"Finheat_order", "C"}});
    // Two rows now claim slot 1, one of 100 m and this one of 400 m. The list must keep one line
    // for the slot, so the later row replaces the earlier.
    const qint64 later = sub(dec, 1, {{"Event_dist", 400.0f}}); // the same slot again: the later row shows
    // Slots run from 1 to the size of the combined event, so 11 in a decathlon and 0 in a
    // pentathlon must add no line.
    sub(dec, 11);                                             // beyond the slots
    sub(pent, 0);
    common::GridArray list;
    FillSubEventList(meet(), list, services());
    // Five pentathlon, ten decathlon and two biathlon slots. The pentathlon fills rows 1 to 5, the
    // decathlon 6 to 15 and the biathlon 16 and 17, which is where the row numbers below come
    // from.
    ASSERT_EQ(list.rowCount(), 5 + 10 + 2);
    // Event order: the pentathlon (2), the decathlon (5), the biathlon (9).
    EXPECT_EQ(column(list, Col::Number, 1, 1), QStringList{"2"});
    // Without a gender word its place stays empty, which leaves the blank before the colon.
    EXPECT_EQ(list.text(1, Col::Name), "Pent : Un-defined");
    EXPECT_EQ(list.text(1, Col::MultPtr), "-1");
    EXPECT_EQ(list.text(16, Col::Name), "Bi Girls: Un-defined");
    EXPECT_EQ(column(list, Col::Slot, 6, 8), (QStringList{"1", "2", "3"}));
    // The pointer tells which of the two rows for slot 1 won.
    EXPECT_EQ(list.text(6, Col::MultPtr), QString::number(later));
    EXPECT_TRUE(list.text(6, Col::Name).startsWith(QStringLiteral("Dec: "))) << list.text(6, Col::Name).toStdString();
    EXPECT_TRUE(list.text(6, Col::Name).contains(QStringLiteral("400"))) << list.text(6, Col::Name).toStdString();
    EXPECT_EQ(list.text(6, Col::Status), "Unseeded");
    EXPECT_EQ(list.text(7, Col::Status), "Scored");
    EXPECT_EQ(list.text(7, Col::Table), "Unknown");
    EXPECT_EQ(list.text(7, Col::Measure), "English");
    EXPECT_EQ(list.text(7, Col::HeatAssign), "Unknown");
    EXPECT_EQ(list.text(7, Col::HeatOrder), "Random");
    EXPECT_EQ(list.text(6, Col::Table), "IAAF FAT");
    EXPECT_EQ(list.text(6, Col::Positions), "8");
    EXPECT_EQ(list.text(8, Col::Name), "Dec Boys: Un-defined");
    // The rows of neighbouring combined events differ in their group flag.
    EXPECT_TRUE(list.boolean(1, Col::Group));
    // The flag flips from one combined event to the next: true for rows 1 to 5, false for 6 to 15,
    // true again from 16.
    EXPECT_FALSE(list.boolean(6, Col::Group));
    EXPECT_TRUE(list.boolean(16, Col::Group));
    EXPECT_EQ(list.text(6, Col::EventPtr), QString::number(dec));
    EXPECT_EQ(list.text(6, Col::Kind), "1");
}

// Compares whole programmes in short form, then checks the fields that the short form leaves out.
// The table covers how kind, gender, meet class, youth and indoor change the result.
TEST_F(SubEventsTest, EveryStandardProgramme)
{
    // Set before any programme is built, because the lane numbers are taken from the settings.
    settings().meet_numlanes = 8;
    // The cases come in near pairs that differ in one input. Kind 4 for M changes from
    // "M,Q,A200,O,B1500" to "E110,R,K,M,B1500" with youth set, and to "E100,M,R,K,B800" when the
    // meet class is 5 as well. Gender X follows M for kind 1 but F for kinds 2 and 4, and gets
    // distance 0 for kind 5. Kind 0 gives five placeholder rows without a track mark, hence "A"
    // and not "A0".
    struct Case {
        const char* kind;
        const char* gender;
        int meetClass;
        bool youth;
        bool indoor;
        const char* programme;
    } cases[] = {
        {"1", "M", 1, false, true, "A100,M,R,K,A400,E110,O,L,Q,B1500"},
        {"1", "X", 1, false, true, "A100,M,R,K,A400,E110,O,L,Q,B1500"},
        {"1", "F", 1, false, true, "A100,O,L,Q,A400,E100,M,R,K,B1500"},
        {"2", "F", 1, false, false, "E100,K,R,A200,M,Q,B800"},
        {"2", "F", 1, false, true, "A60,M,R,K,E60,L,B800"},
        {"2", "M", 1, false, true, "A60,M,R,K,E60,L,B1000"},
        {"2", "X", 1, false, true, "A60,M,R,K,E60,L,B800"},
        {"3", "M", 1, false, true, "E60,M,R,K,B1000"},
        {"3", "F", 1, false, true, "E60,K,R,M,B800"},
        {"4", "M", 1, false, true, "M,Q,A200,O,B1500"},
        {"4", "F", 1, false, true, "E100,K,R,M,B800"},
        {"4", "X", 1, false, true, "E100,K,R,M,B800"},
        {"4", "M", 1, true, true, "E110,R,K,M,B1500"},
        {"4", "F", 1, true, true, "E100,R,K,M,B800"},
        {"4", "M", 5, true, true, "E100,M,R,K,B800"},
        {"5", "M", 1, false, true, "A400,R,K"},
        {"5", "F", 1, false, true, "A200,R,K"},
        {"5", "X", 1, false, true, "A0,R,K"},
        {"5", "M", 5, false, true, "K,R,A200"},
        {"6", "F", 1, false, true, "P,R,O,Q,S"},
        {"9", "M", 1, false, true, "A100,M,R,A400,E110,K,Q,B1000"},
        {"9", "F", 1, false, true, "A100,M,R,A400,E100,K,Q,B1000"},
        {"0", "M", 1, false, true, "A,A,A,A,A"},
    };
    for (const Case& c : cases) {
        // The builder reads the meet class from the settings, so it is set anew for each case; a
        // value left from the previous case would select the wrong programme.
        settings().Meet_class = c.meetClass;
        const QList<ProgrammeRow> rows = BuildStandardProgramme(QString::fromLatin1(c.kind), QString::fromLatin1(c.gender),
                                                                c.youth, c.indoor, settings(), services());
        EXPECT_EQ(outline(rows), QString::fromLatin1(c.programme)) << c.kind << c.gender << c.meetClass << c.youth;
        for (int i = 0; i < rows.size(); ++i) {
            const ProgrammeRow& r = rows.at(i);
            // Numbers run from 1 without gaps, as they become the slot numbers of the stored rows.
            EXPECT_EQ(r.number, i + 1);
            EXPECT_EQ(r.table, "1") << c.kind << c.gender << i; // the women's pole vault included
            // Kind B is the race that ends a programme, such as B1500, and it has its own heat
            // assignment and order.
            const bool closing = r.kind == QLatin1String("B");
            EXPECT_EQ(r.heatAssign, closing ? "3" : "1");
            EXPECT_EQ(r.order, closing ? "C" : "A");
            if (r.trackOrField == QLatin1String("F")) {
                EXPECT_EQ(r.lanes, 16);
            } else if (!closing) {
                // Closing races are left out here because their lanes depend on the combined
                // event: 8 for kind 1 but 16 for kind 2, as checked after the loop.
                EXPECT_EQ(r.lanes, 8);
            }
        }
    }
    // The decathlon's and octathlon's closing races take the meet's lanes; the others 16.
    EXPECT_EQ(BuildStandardProgramme("1", "M", false, true, settings(), services()).last().lanes, 8);
    EXPECT_EQ(BuildStandardProgramme("2", "M", false, true, settings(), services()).last().lanes, 16);
}

// Follows one heptathlon from the automatic set-up through each refusal to delete and on to the
// deletion itself. The order matters: every refused call must leave all seven rows for the next
// step.
TEST_F(SubEventsTest, AutoSetUpWritesOnceAndDeleteTakesEverythingOfTheSubEvent)
{
    const qint64 hept = combined(1, "2", "G", "F");
    ASSERT_TRUE(WriteStandardProgramme(meet(), hept, BuildStandardProgramme("2", "F", false, false, settings(), services())));
    EXPECT_EQ(count(QStringLiteral("Eventmulti"), hept), 7);
    // Written meanwhile elsewhere: not doubled.
    EXPECT_FALSE(WriteStandardProgramme(meet(), hept, BuildStandardProgramme("2", "F", false, false, settings(), services())));
    // The refused write leaves seven rows, neither doubling nor replacing them.
    EXPECT_EQ(count(QStringLiteral("Eventmulti"), hept), 7);
    const auto first = meet().selectFirst(QStringLiteral("SELECT * FROM Eventmulti WHERE Event_ptr = ? AND MultiEvent_no = 1"), {hept});
    EXPECT_EQ(first->text("Event_stat"), "U");
    EXPECT_EQ(first->text("Res_Meas"), "M");
    EXPECT_TRUE(first->toBool("Auto_seed"));
    // An empty note is stored as one blank, which LoadSubEventEntry reads back as empty.
    EXPECT_EQ(first->text("event_note"), " ");
    // Slot 1 is the sub-event that gets deleted; slot 2 is kept for comparison.
    const qint64 mult = first->toLong("Mult_ptr");

    // Entries, attempts, wind and a session item of the sub-event, and one of another.
    const qint64 other = meet().selectFirst(QStringLiteral("SELECT Mult_ptr FROM Eventmulti WHERE MultiEvent_no = 2"))->toLong("Mult_ptr");
    // Both sub-events get the same dependent rows under the same Event_ptr. A deletion that went
    // by event instead of by Mult_ptr would take the other's rows too, and the counts at the end
    // would show it.
    for (qint64 m : {mult, other}) {
        addRow(QStringLiteral("Entrymulti"), {{"Event_ptr", hept}, {"Mult_ptr", m}, {"Ath_no", 1}});
        addRow(QStringLiteral("SeriesHoriz"), {{"Event_ptr", hept}, {"Mult_ptr", m}, {"Ath_no", 1}});
        addRow(QStringLiteral("Windreading"), {{"event_ptr", hept}, {"Mult_ptr", m}, {"Heat_no", 1}});
        addRow(QStringLiteral("Sessitem"), {{"Sess_ptr", 1}, {"Event_ptr", hept}, {"Multi_ptr", m}});
    }
    ui::ScriptedPrompt& p = prompt();
    // Not set up, results, No, multi-user: each stops it.
    EXPECT_FALSE(DeleteSubEvent(meet(), hept, -1, QStringLiteral("Event 1 - #3"), false, p));
    EXPECT_EQ(p.lastText(), "Event 1 - #3 has not been set-up.");
    // Status A counts as having results, and the deletion is refused although no answer has been
    // queued.
    meet().execute(QStringLiteral("UPDATE Eventmulti SET Event_stat = 'A' WHERE Mult_ptr = ?"), {mult});
    EXPECT_FALSE(DeleteSubEvent(meet(), hept, mult, QStringLiteral("Event 1 - #1"), false, p));
    EXPECT_EQ(p.lastText(), "This mulit event has completed results and therefore cannot be deleted !");
    // Status 1 lifts the refusal for results, so the next calls get as far as the remaining
    // conditions.
    meet().execute(QStringLiteral("UPDATE Eventmulti SET Event_stat = '1' WHERE Mult_ptr = ?"), {mult});
    p.queueAnswer(ui::Answer::No);
    EXPECT_FALSE(DeleteSubEvent(meet(), hept, mult, QStringLiteral("Event 1 - #1"), false, p));
    // Yes is queued here so that the refusal can come from the multi-user flag alone, the one
    // argument that differs from the successful call below.
    p.queueAnswer(ui::Answer::Yes);
    EXPECT_FALSE(DeleteSubEvent(meet(), hept, mult, QStringLiteral("Event 1 - #1"), true, p));
    EXPECT_EQ(p.lastText(), "Deletions may only be performed by Admin when in Single-User mode.");
    // Four calls have been refused by now, and none of them removed a row.
    EXPECT_EQ(count(QStringLiteral("Eventmulti"), hept), 7);
    p.queueAnswer(ui::Answer::Yes);
    EXPECT_TRUE(DeleteSubEvent(meet(), hept, mult, QStringLiteral("Event 1 - #1"), false, p));
    EXPECT_EQ(count(QStringLiteral("Eventmulti"), hept), 6);
    // Each table held two rows, one for each sub-event; one must be left.
    for (const char* table : {"Entrymulti", "SeriesHoriz", "Windreading"})
        EXPECT_EQ(count(QString::fromLatin1(table)), 1) << table;
    EXPECT_EQ(count(QStringLiteral("Sessitem")), 1);
    // Sessitem names its column Multi_ptr, not Mult_ptr. Reading it back proves that the row left
    // belongs to the other sub-event, which the count alone would not.
    EXPECT_EQ(meet().selectFirst(QStringLiteral("SELECT Multi_ptr FROM Sessitem"))->toLong("Multi_ptr"), other);
}

// Covers the dialog's logic without its widgets: the conversion between distances and options,
// loading a row into an entry, the checks on an entry, and storing it again.
TEST_F(SubEventsTest, TheSubEventDialogReadsChecksAndStores)
{
    // Listed distances have their own option number, with 0 for no distance. One that is not
    // listed, such as 1609, gives 17, the custom option, and its text then goes into
    // customDistance.
    EXPECT_EQ(DistanceOptionFor(0), 0);
    EXPECT_EQ(DistanceOptionFor(110), 5);
    EXPECT_EQ(DistanceOptionFor(10000), 16);
    EXPECT_EQ(DistanceOptionFor(1609), 17);
    EXPECT_EQ(DistanceForOption(13), 2000); // option 12, "2K"
    // An option past the custom one has no distance and gives 0.
    EXPECT_EQ(DistanceForOption(18), 0);

    const qint64 dec = combined(1, "1", "B", "M");
    // A row full of exceptions: an unlisted distance, a blank note, order D, a table number beyond
    // the list and a null heat assignment. Loading must turn each into something the dialog can
    // show.
    const qint64 mile = sub(dec, 1, {{"Event_dist", 1609.0f}, {"event_note", " "}, {"Finheat_order", "D"},
                                     {"Event_stroke", "U"}, {"Multi_table", "7"}, {"Serp_Type", QVariant()}});
    // Has a fractional distance and null lanes, to show the rounding and the "0" that a null
    // becomes.
    const qint64 half = sub(dec, 2, {{"Event_dist", 42.5f}, {"Num_finlanes", QVariant()}});
    SubEventEntry e = LoadSubEventEntry(meet(), dec, mile, 8);
    EXPECT_EQ(e.distanceOption, 17);
    EXPECT_EQ(e.customDistance, "1609");
    EXPECT_TRUE(e.note.isEmpty());
    EXPECT_EQ(e.order, 1);
    // Kinds are numbered by letter from A = 1, so U is 21.
    EXPECT_EQ(e.kind, 21);
    EXPECT_EQ(e.trackOrField, "T");
    EXPECT_EQ(e.scoreTable, 1); // beyond the list: the first entry
    EXPECT_EQ(e.heatAssign, 0); // empty: no entry chosen
    e = LoadSubEventEntry(meet(), dec, half, 8);
    // Rounding up at the half would have given 43.
    EXPECT_EQ(e.customDistance, "42"); // halves to the even number
    EXPECT_EQ(e.lanes, "0");
    // With -1 there is no row to read, so defaults are used: the 100 m option, kind 1 (A) and the
    // lanes passed as the last argument.
    e = LoadSubEventEntry(meet(), dec, -1, 8); // a new sub-event
    EXPECT_EQ(e.distanceOption, 4);
    EXPECT_EQ(e.kind, 1);
    EXPECT_EQ(e.lanes, "8");

    // One row for each rule and its limits; an empty message means that the entry is accepted.
    // Lanes stop at 10 below 600 m, so 11 lanes fail at 599 and pass at 600, and a missing
    // distance counts as short. Above that, and for field events, 160 passes and 161 fails.
    // English marks are refused with tables 0 and 1 but accepted with 3. The custom text counts
    // only with option 17.
    struct Case {
        int distanceOption;
        const char* custom;
        int kind;
        const char* trackOrField;
        bool english;
        int table;
        const char* lanes;
        const char* message;
    } cases[] = {
        {17, "0.5", 1, "T", false, 1, "8", "Custom Distance must be greater than 0 !"},
        {17, "", 1, "T", false, 1, "8", "Custom Distance must be greater than 0 !"},
        {17, "12ab", 1, "T", false, 1, "8", "Custom Distance must be a whole number from 1 to 32767 !"},
        {17, "40000", 2, "T", false, 1, "8", "Custom Distance must be a whole number from 1 to 32767 !"},
        {17, "40000", 3, "T", false, 1, "8", ""}, // a mile kind may be longer
        {0, "", 1, "T", false, 1, "8", "Please select a distance for this event !"},
        {0, "", 9, "T", false, 1, "8", ""},
        {0, "", 10, "T", false, 1, "11", "Lanes/Positions limited to 1 to 10 for track events less than 600 meters."},
        {0, "", 13, "F", true, 1, "16", "Field events must be in metric when using point tables !"},
        {0, "", 13, "F", true, 0, "16", "Field events must be in metric when using point tables !"},
        {0, "", 13, "F", true, 3, "16", ""},
        {0, "", 13, "F", false, 5, "160", ""},
        {0, "", 13, "F", false, 1, "161", "Lanes/Positions limited to 1 to 160 !"},
        {17, "599", 2, "T", false, 1, "11", "Lanes/Positions limited to 1 to 10 for track events less than 600 meters."},
        {17, "600", 2, "T", false, 1, "11", ""},
        {17, "600", 2, "T", false, 1, "0", "Lanes/Positions limited to 1 to 160 !"},
        {9, "", 2, "T", false, 1, "1 2", "Lanes/Positions must be a number from 1 to 160 !"},
        {9, "", 2, "T", false, 1, "  ", ""}, // empty: the meet's lanes
    };
    for (const Case& c : cases) {
        // A new entry for each case keeps values of the previous one from leaking in.
        SubEventEntry entry;
        entry.distanceOption = c.distanceOption;
        entry.customDistance = QString::fromLatin1(c.custom);
        entry.kind = c.kind;
        entry.trackOrField = QString::fromLatin1(c.trackOrField);
        entry.english = c.english;
        entry.scoreTable = c.table;
        entry.lanes = QString::fromLatin1(c.lanes);
        EXPECT_EQ(CheckSubEventEntry(entry).message, QString::fromLatin1(c.message)) << c.custom << ' ' << c.kind << ' ' << c.lanes;
    }

    // A field kind stores no distance; an empty note a blank; no order keeps the stored one.
    SubEventEntry field;
    // A distance is chosen on purpose, to show that storing a field kind discards it.
    field.distanceOption = 8;
    field.kind = 12;
    field.trackOrField = QStringLiteral("F");
    // Blank lanes take the meet's number, passed as 8 below. The row held null before, so the 8
    // read back was written by this store.
    field.lanes = QStringLiteral(" ");
    field.note = QStringLiteral("   ");
    field.order = 0;
    field.heatAssign = 0;
    EXPECT_TRUE(StoreSubEvent(meet(), dec, half, 2, field, 8));
    // Read back by Mult_ptr, as an existing pointer must update its row in place.
    auto row = meet().selectFirst(QStringLiteral("SELECT * FROM Eventmulti WHERE Mult_ptr = ?"), {half});
    EXPECT_EQ(row->toDouble("Event_dist"), 0.0);
    EXPECT_EQ(row->text("Trk_Field"), "F");
    EXPECT_EQ(row->text("Event_stroke"), "L");
    EXPECT_EQ(row->text("event_note"), " ");
    EXPECT_EQ(row->toInt("Num_finlanes"), 8);
    EXPECT_EQ(row->text("Serp_Type"), "1");
    // Order 0 means that nothing was chosen, and the A that sub() gave the row is still there.
    EXPECT_EQ(row->text("Finheat_order"), "A");
    // An undefined slot gets its row.
    SubEventEntry mileRun;
    // The custom option takes its distance from the text, so "1609" must arrive as 1609.0 in the
    // row.
    mileRun.distanceOption = 17;
    mileRun.customDistance = QStringLiteral("1609");
    mileRun.kind = 3;
    mileRun.order = 3;
    mileRun.lanes = QStringLiteral("12");
    // A pointer of -1 asks for a new row in slot 5; the row gets the unseeded status U and
    // automatic seeding, which the entry does not carry.
    EXPECT_TRUE(StoreSubEvent(meet(), dec, -1, 5, mileRun, 8));
    row = meet().selectFirst(QStringLiteral("SELECT * FROM Eventmulti WHERE MultiEvent_no = 5"));
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->text("Event_stat"), "U");
    EXPECT_TRUE(row->toBool("Auto_seed"));
    EXPECT_EQ(row->toDouble("Event_dist"), 1609.0);
    // Order 3 is stored as the third letter, C.
    EXPECT_EQ(row->text("Finheat_order"), "C");
    EXPECT_EQ(row->text("Trk_Field"), "T");
    // The same slot given its sub-event by another computer while this list still showed it
    // undefined: refused, the other's kept.
    field.kind = 13;
    // The pointer is still -1 although slot 5 now has a row. Storing must notice the row itself,
    // or the slot would hold two sub-events.
    EXPECT_FALSE(StoreSubEvent(meet(), dec, -1, 5, field, 8));
    EXPECT_EQ(meet().select(QStringLiteral("SELECT Event_stroke FROM Eventmulti WHERE MultiEvent_no = 5")).size(), 1u);
    EXPECT_EQ(SubEventTakenText(QStringLiteral("Event 5 - #5")),
              "Event 5 - #5: another computer set up a sub-event here meanwhile.\rYours was not stored; the list now "
              "shows what the meet holds.");
}

// The programmes of the official combined events hold their events and score the officially
// reported totals of the examples.
TEST_F(SubEventsTest, OfficialProgrammesHoldTheirEventsAndScoreTheReportedTotals)
{
    // Links each discipline name used in the fixture files to the kind digit and indoor flag that
    // the programme builder expects. Kind 2 appears twice: indoors for men and outdoors for women.
    struct Discipline {
        const char* sex;
        const char* name;
        const char* kind;
        bool indoor;
    } disciplines[] = {{"M", "decathlon", "1", true},
                       {"M", "indoor_heptathlon", "2", true},
                       {"F", "heptathlon", "2", false},
                       {"F", "indoor_pentathlon", "3", true},
                       {"F", "decathlon", "1", true}};
    // The events of the tables by the programme's kind letter and distance.
    auto code = [](const ProgrammeRow& r) {
        // Turns a programme row into the event code of the files: field kind K gives "HJ", a track
        // row of 110 with kind E gives "110mH", and other track rows end in "m", as in "400m". A
        // field letter not in the map gives an empty code.
        const QHash<QString, QString> field{{"K", "HJ"}, {"L", "PV"}, {"M", "LJ"}, {"R", "SP"}, {"O", "DT"}, {"Q", "JT"}};
        if (r.trackOrField == QLatin1String("F"))
            return field.value(r.kind);
        return QString::number(double(r.distance)) + (r.kind == QLatin1String("E") ? QStringLiteral("mH") : QStringLiteral("m"));
    };
    auto readCsv = [](const QString& path) {
        QFile file(path);
        // A non-fatal check, since gtest's ASSERT macros need a function returning void and this
        // lambda returns rows. A file that cannot be opened yields no rows, and the size
        // assertions below then stop the test.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << path.toStdString();
        QList<QStringList> rows;
        QTextStream in(&file);
        while (!in.atEnd()) {
            QStringList cells;
            QString cell;
            bool quoted = false;
            // Splits one line into cells. A quote mark switches the quoted state and is itself
            // dropped, and a comma inside quotes stays in its cell: a,"b,c" gives the two cells a
            // and b,c.
            for (const QChar ch : in.readLine()) {
                if (ch == u'"')
                    quoted = !quoted;
                else if (ch == u',' && !quoted) {
                    cells << cell;
                    cell.clear();
                } else
                    cell += ch;
            }
            // No comma follows the last cell, so it is added after the loop.
            cells << cell;
            rows << cells;
        }
        return rows;
    };
    const QString folder = fixturesDir() + QStringLiteral("/combined-events/");
    const QList<QStringList> coefficients = readCsv(folder + QStringLiteral("wa_combined_events_coefficients.csv"));
    const QList<QStringList> examples = readCsv(folder + QStringLiteral("official_examples.csv"));
    // Stops on missing or nearly empty files; the loops below would otherwise have little or
    // nothing to compare.
    ASSERT_GT(coefficients.size(), 20);
    ASSERT_GT(examples.size(), 50);

    int totalsChecked = 0;
    for (const Discipline& d : disciplines) {
        const QString sex = QString::fromLatin1(d.sex);
        const QString discipline = QString::fromLatin1(d.name);
        const QList<ProgrammeRow> programme =
            BuildStandardProgramme(QString::fromLatin1(d.kind), sex, false, d.indoor, settings(), services());
        // Keyed by event code, so that a row of the files finds the sub-event it belongs to. The
        // hurdles suffix keeps 100m and 100mH apart.
        QHash<QString, ProgrammeRow> byEvent;
        for (const ProgrammeRow& r : programme)
            byEvent.insert(code(r), r);
        // Every event of the tables used in the discipline is in its programme.
        for (const QStringList& c : coefficients.mid(1)) {
            // Cell 0 holds the sex, cell 1 the event code and cell 3 the disciplines, separated by
            // semicolons. The header line is skipped by mid(1).
            if (c.value(0) == sex && c.value(3).split(u';').contains(discipline)) {
                EXPECT_TRUE(byEvent.contains(c.value(1))) << d.sex << d.name << " lacks " << c.value(1).toStdString();
            }
        }
        // Each athlete's marks, scored through the programme's sub-events, give the reported total.
        QHash<QString, qint64> sums;
        // Sums and reported totals are collected apart and compared after the loop, so a total may
        // stand before or after the marks it covers.
        QHash<QString, qint64> reported;
        for (const QStringList& e : examples.mid(1)) {
            if (e.value(3) != sex || e.value(4) != discipline)
                continue;
            // Cells 0 and 2 together keep one set of marks apart from another.
            const QString key = e.value(0) + e.value(2);
            if (e.value(8) == QLatin1String("total")) {
                reported.insert(key, e.value(7).toLongLong());
                continue;
            }
            // A subtotal repeats points already counted through the single marks, so adding it
            // would count them twice.
            if (e.value(8) == QLatin1String("subtotal") || !byEvent.contains(e.value(5)))
                continue;
            const ProgrammeRow& r = byEvent.value(e.value(5));
            QString mark = e.value(6);
            float value = 0;
            // A mark with a colon is in minutes and seconds and is converted to seconds: 4:30.5
            // gives 4 * 60 + 30.5 = 270.5.
            if (mark.contains(u':'))
                value = float(mark.section(u':', 0, 0).toDouble() * 60 + mark.section(u':', 1, 1).toDouble());
            else
                value = mark.toFloat();
            qint32 points = 0;
            // Type, distance, kind and table come from the programme's row, not from the file, so
            // a wrong programme would show up in the sum.
            EXPECT_TRUE(common::ComputeCombinedPoints(points, value, sex, r.trackOrField, qint32(r.distance), r.kind,
                                                      r.table, QString(), settings()))
                << d.name << ' ' << e.value(5).toStdString();
            // A key not seen before starts at 0.
            sums[key] += points;
        }
        for (auto it = reported.cbegin(); it != reported.cend(); ++it) {
            // A reported total without any scored mark is compared with 0 and so fails instead of
            // being passed over.
            EXPECT_EQ(sums.value(it.key()), it.value()) << d.sex << d.name << ' ' << it.key().toStdString();
            ++totalsChecked;
        }
    }
    // Fixes how many totals were compared. If names or columns stopped matching, the loops would
    // skip every row and the test would otherwise pass without checking anything.
    EXPECT_EQ(totalsChecked, 7);
}

} // namespace
