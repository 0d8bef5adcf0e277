/*
 * Checks which database columns an imported result line writes, depending on the file type, the
 * rounds of the event, its status and what the meet already holds. Lines are composed from round
 * blocks at fixed offsets, and the returned writes are compared by name, order and value without
 * touching a database. Most of these tests run with both decimal separators, so numeric texts pass
 * through local() and the reader is given the separator in use. The last test works on a real meet
 * and covers the sub-event table and the stored heat winds.
 */
#include "interchange/ImportRoundResults.h"

#include "ImportFixture.h"
#include "InterchangeTest.h"
#include "common/GridArray.h"
#include "platform/errors/Error.h"

using namespace velmora;
using namespace velmora::interchange;
using test::tableRow;

namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// One round block of a merge-results E2 (54 wide) or F2 (35 wide) line, fields at their offsets.
struct Block {
    // The defaults describe a complete final. Each text has the full width of its field, as text()
    // places it without padding.
    QString round = s("F");
    QString mark = s("   10.50");
    QString course = s("M");
    QString stat = s(" ");
    QString hand = s("A");
    QString wind = s("  1.2");
    QString exh = s(" ");
    QString agegrade = s("   11.20");
    QString percent = s(" 88.50");
    QString heat = s(" 2");
    QString lane = s("  4");
    QString heatPlace = s("  1");
    QString place = s("    3");
    QString jdPlace = s(" 2");

    // Lays the members out at their offsets, counted from 0 at the round letter. A relay block has
    // no wind, age grade or percent, so its later fields stand further left: the heat is at 20
    // instead of 39.
    QString text(bool relay) const
    {
        // The columns between the placed fields stay blank, such as offsets 32-38 of an individual
        // block and 13-19 of a relay block.
        QString b(relay ? 35 : 54, QLatin1Char(' '));
        const auto put = [&b](int offset, const QString& value) { b.replace(offset, value.size(), value); };
        put(0, round);
        put(1, mark);
        put(9, course);
        put(10, stat);
        put(11, hand);
        if (relay) {
            put(12, exh);
            put(20, heat);
            put(22, lane);
            put(25, heatPlace);
            put(28, place);
            put(33, jdPlace);
        } else {
            put(12, wind);
            put(17, exh);
            put(18, agegrade);
            put(26, percent);
            put(39, heat);
            put(41, lane);
            put(44, heatPlace);
            put(47, place);
            put(52, jdPlace);
        }
        return b;
    }
};

// Only the round letter is blanked; mark, heat and place keep their defaults. A block without a
// round must therefore be passed over because of its letter, not because its fields are empty.
Block empty()
{
    Block b;
    b.round = s(" ");
    return b;
}

// An E2 (or F2) line of two blocks with the final's award and judges' heat place after them.
ImportLine e2(const Block& first, const Block& second = empty(), const QString& award = s("    7"),
              const QString& jdHeatPlace = s(" 5"), bool relay = false)
{
    QString line = (relay ? s("F2") : s("E2")) + first.text(relay) + second.text(relay);
    // Two blocks behind the record code end at column 110 (2 + 2 x 54), or 72 for relays (2 + 2 x
    // 35). The award follows directly, five wide by default; a relay test passes one of three.
    line = line.leftJustified(relay ? 72 : 110, QLatin1Char(' ')) + award + jdHeatPlace;
    // The 4 is the line number that the error texts are expected to name.
    return ImportLine(PadInterchangeLine(line), 4);
}

QVariant field(const ImportedResultWrites& w, const char* name)
{
    for (const auto& [f, v] : w.row) {
        if (f.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return v;
    }
    return QStringLiteral("<none>");
}

// Column names in lower case and in the order written, so comparing them with a list checks the
// order as well.
QStringList fields(const rowwrites::Writes& w)
{
    QStringList names;
    for (const auto& [f, v] : w)
        names << f.toLower();
    return names;
}

db::Row entry(const QVariantMap& values = {})
{
    return tableRow(s("Entry"), values);
}

// Every TEST_P of this class runs once per decimal separator.
class ImportRoundResultsTest : public test::SeparatorTest {};
VELMORA_WITH_BOTH_SEPARATORS(ImportRoundResultsTest);

} // namespace

TEST(SeededRound, RoundLettersByStatusAndRounds)
{
    // Each case gives the round letter, the number of the round now seeded and the rounds of the
    // event. The semi-final is the last round but one: 2 of 3 or 3 of 4. Quarter-finals are round
    // 2 and need four rounds, while prelims are round 1 and need at least two. A round is earlier
    // once the seeded number has passed it, so "S" with 4 of 4 is earlier and no longer seeded.
    const struct {
        const char* round;
        int n;
        int rounds;
        bool seeded;
        bool earlier;
    } cases[] = {
        {"P", 1, 2, true, false},  {"P", 1, 1, false, false}, {"P", 2, 2, false, true},  {"P", 3, 4, false, true},
        {"Q", 2, 4, true, false},  {"Q", 2, 3, false, false}, {"Q", 3, 4, false, true},  {"Q", 4, 3, false, false},
        {"S", 2, 3, true, false},  {"S", 3, 4, true, false},  {"S", 3, 3, false, true},  {"S", 4, 4, false, true},
        {"S", 2, 4, false, false}, {"F", 1, 1, true, false},  {"F", 3, 3, true, false},  {"F", 2, 3, false, false},
        {"F", 0, 0, false, false}, {"X", 1, 1, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsSeededRound(s(c.round), c.n, c.rounds), c.seeded) << c.round << c.n << c.rounds;
        EXPECT_EQ(IsEarlierRound(s(c.round), c.n, c.rounds), c.earlier) << c.round << c.n << c.rounds;
    }
    // Of the texts tried only the digit is a round number; letters, an empty text and "5" give 0,
    // meaning no seeded round.
    EXPECT_EQ(SeededRoundNumber(s("3")), 3);
    EXPECT_EQ(SeededRoundNumber(s("A")), 0);
    EXPECT_EQ(SeededRoundNumber(s("S")), 0);
    EXPECT_EQ(SeededRoundNumber(s("5")), 0);
    EXPECT_EQ(SeededRoundNumber(QString()), 0);
}

TEST_P(ImportRoundResultsTest, MergeResultsTakeEveryRoundInFull)
{
    // The final and the prelims differ in mark, hand timing and exhibition mark, so values taken
    // from the wrong block would show.
    Block final;
    final.mark = local(s("   10.50"));
    final.stat = s("Q");
    final.hand = s("H");
    final.exh = s("X");
    final.agegrade = local(s("   11.20"));
    final.percent = local(s(" 88.50"));
    Block prelim = final;
    prelim.round = s("P");
    prelim.mark = local(s("   10.61"));
    prelim.hand = s("A");
    prelim.exh = s(" ");
    // The final stands in the second block: its award and judges' heat place still come from
    // the columns after the blocks.
    const ImportedResultWrites w = StoreImportedRoundResults(e2(prelim, final), entry(), s("I"), 2, s("A"), 4, false,
                                                             formats().separatorInUse());
    // Both rounds are written although the status is the letter "A": results of type 4 do not
    // depend on a seeded round. The award and the judges' heat place appear for the final alone.
    EXPECT_EQ(fields(w.row), QStringList({"pre_time", "pre_course", "pre_stat", "pre_hand", "pre_wind", "pre_agegrade",
                                          "pre_percent", "pre_heat", "pre_lane", "pre_heatplace", "pre_place",
                                          "pre_jdplace", "fin_time", "fin_course", "fin_stat", "fin_hand", "fin_wind",
                                          "fin_agegrade", "fin_percent", "fin_exh", "fin_heat", "fin_lane",
                                          "fin_heatplace", "fin_jdheatplace", "fin_award", "fin_place", "fin_jdplace"}));
    EXPECT_FLOAT_EQ(field(w, "pre_time").toFloat(), 10.61f);
    EXPECT_FLOAT_EQ(field(w, "fin_time").toFloat(), 10.5f);
    EXPECT_EQ(field(w, "fin_stat"), s("Q"));
    // Hand timing is stored as a truth value: "H" gives true and "A" gives false.
    EXPECT_EQ(field(w, "fin_hand"), true);
    EXPECT_EQ(field(w, "pre_hand"), false);
    EXPECT_EQ(field(w, "fin_wind"), s("1.2"));
    EXPECT_FLOAT_EQ(field(w, "fin_percent").toFloat(), 88.5f);
    EXPECT_EQ(field(w, "fin_award"), 7);
    EXPECT_EQ(field(w, "fin_jdheatplace"), 5);
    EXPECT_EQ(field(w, "fin_place"), 3);
    EXPECT_EQ(field(w, "fin_jdplace"), 2);
    // The wind flag is off, so the readings stayed with the athlete as pre_wind and fin_wind.
    EXPECT_TRUE(w.heatWinds.isEmpty());

    // Two blank blocks: nothing at all.
    EXPECT_TRUE(StoreImportedRoundResults(e2(empty()), entry(), s("I"), 2, s("A"), 4, false, formats().separatorInUse())
                    .row.isEmpty());
}

TEST_P(ImportRoundResultsTest, MergeSeedingTakesTheSeededRoundsHeatAndLaneAndTheEarlierRounds)
{
    const QChar sep = formats().separatorInUse();
    // Imports one block as type 9 and returns just the names of the columns written. The block
    // always has a mark, so an empty list comes from the round and status, not from missing data.
    const auto roundsWritten = [&](const char* round, int rounds, const char* status) {
        Block b;
        b.round = s(round);
        b.mark = local(s("   10.50"));
        b.agegrade = local(s("    0.00"));
        b.percent = local(s("  0.00"));
        return fields(StoreImportedRoundResults(e2(b), entry(), s("I"), rounds, s(status), 9, false, sep).row);
    };
    // Status "2" of three rounds means that the semi-finals are seeded: they take heat and lane
    // only, the prelims before them come in full with 12 columns, and the final still to come
    // takes nothing.
    EXPECT_EQ(roundsWritten("S", 3, "2"), QStringList({"sem_heat", "sem_lane"}));
    EXPECT_EQ(roundsWritten("P", 3, "2").size(), 12);
    EXPECT_TRUE(roundsWritten("F", 3, "2").isEmpty());
    EXPECT_EQ(roundsWritten("S", 4, "3"), QStringList({"sem_heat", "sem_lane"}));
    EXPECT_EQ(roundsWritten("Q", 4, "3").size(), 12);
    EXPECT_EQ(roundsWritten("P", 4, "3").size(), 12);
    // With a letter as status no round counts as seeded, so there are no earlier rounds to fill
    // either.
    for (const char* status : {"A", "S", "U"})
        EXPECT_TRUE(roundsWritten("P", 3, status).isEmpty()) << status;
}

TEST_P(ImportRoundResultsTest, PartialResultsFillOnlyWhatTheMeetLacks)
{
    const QChar sep = formats().separatorInUse();
    Block b;
    b.mark = local(s("   10.50"));
    b.agegrade = local(s("    0.00"));
    b.percent = local(s("  0.00"));
    // What the meet already holds decides. A time of 0 or null leaves room for the result if the
    // stored status is blank, "R" or "S"; a time of 10.9 or a status "Q" keeps the import out.
    const struct {
        QVariant time;
        const char* stat;
        bool written;
    } meets[] = {{0.0, "", true}, {QVariant(), " ", true}, {0.0, "R", true}, {0.0, "S", true},
                 {10.9, "", false}, {0.0, "Q", false}};
    for (const auto& m : meets) {
        const db::Row row = entry({{"Fin_Time", m.time}, {"Fin_stat", s(m.stat)}});
        const ImportedResultWrites w = StoreImportedRoundResults(e2(b), row, s("I"), 1, s("1"), 10, false, sep);
        EXPECT_EQ(!w.row.isEmpty(), m.written) << m.time.toString().toStdString() << m.stat;
        if (m.written) {
            // Heat and lane belong to the meet's own seeding and are left alone. The judges' place
            // is written as 0 even though the block carries 2.
            EXPECT_FALSE(fields(w.row).contains(s("fin_heat")));
            EXPECT_FALSE(fields(w.row).contains(s("fin_lane")));
            EXPECT_EQ(field(w, "fin_jdplace"), 0);
            EXPECT_FLOAT_EQ(field(w, "fin_time").toFloat(), 10.5f);
        }
    }
    Block nothing = b;
    // A mark of 0 with a blank status is no result, so nothing is written. With status "D" the
    // same line does count, as the status is worth storing without a mark.
    nothing.mark = local(s("    0.00"));
    EXPECT_TRUE(StoreImportedRoundResults(e2(nothing), entry(), s("I"), 1, s("1"), 10, false, sep).row.isEmpty());
    nothing.stat = s("D");
    EXPECT_FALSE(StoreImportedRoundResults(e2(nothing), entry(), s("I"), 1, s("1"), 10, false, sep).row.isEmpty());
    // A round other than the seeded one, or a letter status: nothing.
    EXPECT_TRUE(StoreImportedRoundResults(e2(b), entry(), s("I"), 2, s("1"), 10, false, sep).row.isEmpty());
    EXPECT_TRUE(StoreImportedRoundResults(e2(b), entry(), s("I"), 1, s("A"), 10, false, sep).row.isEmpty());
}

TEST_P(ImportRoundResultsTest, WindsGoToTheHeatOrStayWithTheAthlete)
{
    const QChar sep = formats().separatorInUse();
    // A reading goes to the heat only if the flag is set, the heat is not 0 and the text fits. In
    // the other cases it stays in fin_wind, where a blank one is written as a single blank.
    const struct {
        bool windFlag;
        const char* heat;
        const char* wind;
        const char* ownWind; // "<none>" when it goes to the heat
        int heatWinds;
    } cases[] = {
        {true, " 0", "  1.2", "1.2", 0},       {true, " 3", "  1.2", "<none>", 1},
        {false, " 3", "  1.2", "1.2", 0},      {true, " 3", "     ", "<none>", 1},
        {false, " 3", "     ", " ", 0},        {true, " 3", "-10.5", "-10.5", 0}, // too wide for a heat's reading
    };
    for (const auto& c : cases) {
        Block b;
        b.mark = local(s("   10.50"));
        b.agegrade = local(s("    0.00"));
        b.percent = local(s("  0.00"));
        b.heat = s(c.heat);
        b.wind = local(s(c.wind));
        const ImportedResultWrites w = StoreImportedRoundResults(e2(b), entry(), s("I"), 1, s("1"), 4, c.windFlag, sep);
        // Stored winds keep the point ("-0.0" no reading), whatever the line's separator.
        EXPECT_EQ(field(w, "fin_wind").toString(), s(c.ownWind)) << c.heat << c.wind;
        // Has to stop the test on a mismatch, because first() below must not be called on an empty
        // list.
        ASSERT_EQ(w.heatWinds.size(), c.heatWinds) << c.heat << c.wind;
        if (c.heatWinds) {
            EXPECT_EQ(w.heatWinds.first().heat, 3);
            EXPECT_EQ(w.heatWinds.first().round, s("F"));
            // 0 stands for no sub-event; StoreHeatWind keeps such readings apart from those of a
            // sub-event.
            EXPECT_EQ(w.heatWinds.first().multPtr, 0);
            EXPECT_EQ(w.heatWinds.first().wind, QString(c.wind).trimmed().isEmpty() ? s(" ") : s("1.2"));
        }
    }
    // Relays carry no wind.
    Block relay;
    // Only the mark needs the local separator: the relay layout leaves out the other decimal
    // members.
    relay.mark = local(s("   45.10"));
    const ImportedResultWrites r = StoreImportedRoundResults(e2(relay, empty(), s("  9"), s(" 4"), true), entry(),
                                                             s("R"), 1, s("1"), 4, true, sep);
    EXPECT_EQ(field(r, "fin_wind"), s("<none>"));
    EXPECT_EQ(field(r, "fin_award"), 9);
    EXPECT_EQ(field(r, "fin_jdheatplace"), 4);
    EXPECT_TRUE(r.heatWinds.isEmpty());
}

TEST_P(ImportRoundResultsTest, FieldsThatHoldNoNumberOrTooBigANumberRefuseTheLine)
{
    const QChar sep = formats().separatorInUse();
    Block b;
    // The mark starts at offset 1 of the first block. The block begins at column 3, so the error
    // has to name columns 4-11.
    b.mark = s("   1x.50");
    try {
        StoreImportedRoundResults(e2(b), entry(), s("I"), 1, s("1"), 4, false, sep);
        FAIL() << "a mark that is no number was taken";
    } catch (const errors::Error& e) {
        EXPECT_EQ(e.number(), err::BadField);
        EXPECT_TRUE(e.text().contains(s("line 4, record E2, columns 4-11"))) << e.text().toStdString();
    }
    Block big;
    big.mark = local(s("   10.50"));
    big.agegrade = local(s("    0.00"));
    big.percent = local(s("  0.00"));
    // The place stands at offset 47 and is five wide, which makes it columns 50-54 of the line.
    // The text is a proper number, so it is its size that is refused.
    big.place = s("40000");
    try {
        StoreImportedRoundResults(e2(big), entry(), s("I"), 1, s("1"), 4, false, sep);
        FAIL() << "a place beyond its field was taken";
    } catch (const errors::Error& e) {
        EXPECT_TRUE(e.text().contains(s("columns 50-54"))) << e.text().toStdString();
    }
    // Back to a valid place, so that only the award of 99999 can cause the next error. The copy
    // made below relies on this too.
    big.place = s("    3");
    EXPECT_THROW(StoreImportedRoundResults(e2(big, empty(), s("99999")), entry(), s("I"), 1, s("1"), 4, false, sep),
                 errors::Error);
    // A blank decimal reads 0.
    Block blank = big;
    blank.mark = s("        ");
    blank.agegrade = s("        ");
    // In a type 4 file a mark of 0 is still written, whereas a type 10 file skips it when the
    // status is blank.
    EXPECT_FLOAT_EQ(field(StoreImportedRoundResults(e2(blank), entry(), s("I"), 1, s("1"), 4, false, sep), "fin_time")
                        .toFloat(),
                    0.0f);
}

TEST(ImportRoundNotes, NotesByFileTypeAndRound)
{
    // The notes are 20 wide and stand in the order final, prelims, semi-final, quarter-final from
    // column 3, so the prelim note fills columns 23-42.
    QString text = s("E5");
    for (const char* note : {"Final note", "Prelim note", "Semi note", "Quarter note"})
        text += s(note).leftJustified(20, QLatin1Char(' '));
    const ImportLine line(PadInterchangeLine(text), 9);
    // The arguments after the line are the number of rounds, the event status and the file type.
    EXPECT_EQ(fields(StoreImportedRoundNote(line, 4, s("4"), 4)),
              QStringList({"fin_note", "pre_note", "sem_note", "qtr_note"}));
    // Merge seeding, three rounds at the semi-finals: only the prelims are done.
    const rowwrites::Writes seeding = StoreImportedRoundNote(line, 3, s("2"), 9);
    // Stops here if the list differs, since the next line takes its first element.
    ASSERT_EQ(fields(seeding), QStringList({"pre_note"}));
    EXPECT_EQ(seeding.first().second, s("Prelim note"));
    // Type 10 brings no notes, and a line whose note columns are blank writes nothing even as type
    // 4.
    EXPECT_TRUE(StoreImportedRoundNote(line, 3, s("2"), 10).isEmpty());
    EXPECT_TRUE(StoreImportedRoundNote(ImportLine(PadInterchangeLine(s("E5")), 9), 3, s("2"), 4).isEmpty());
}

TEST_P(ImportRoundResultsTest, SubEventFinalResultsOnlyFromMergeResults)
{
    // Laid out by hand, as this record has a single block and its own tail: the points stand in
    // columns 63-67, the award in 70-72 and the note from 73. The wind keeps its point in both
    // separator runs and is expected as "2.1" either way.
    QString text = s("E3F") + local(s("    6.50")) + s("MQH  2.1X") + local(s("  812.00")) + local(s(" 77.50"))
                   + s("    ") + s(" 3") + s("  2") + s(" 1") + s("    4") + s(" 1") + s("T   100A1 ") + s("  905")
                   + s(" 3") + s("  6") + s("Fast");
    const ImportLine line(PadInterchangeLine(text), 7);
    const QChar sep = formats().separatorInUse();
    // With the wind flag set the reading leaves the athlete's row and goes to heat 3, together
    // with the sub-event pointer 44 passed in.
    const ImportedResultWrites w = StoreImportedFinalResults(line, 4, true, 44, sep);
    EXPECT_FLOAT_EQ(field(w, "fin_time").toFloat(), 6.5f);
    EXPECT_EQ(field(w, "fin_stat"), s("Q"));
    EXPECT_EQ(field(w, "fin_hand"), true);
    EXPECT_EQ(field(w, "fin_exh"), s("X"));
    EXPECT_EQ(field(w, "fin_points"), 905);
    EXPECT_EQ(field(w, "fin_award"), 6);
    EXPECT_EQ(field(w, "fin_place"), 4);
    EXPECT_EQ(field(w, "fin_note"), s("Fast"));
    EXPECT_EQ(field(w, "fin_wind"), s("<none>"));
    ASSERT_EQ(w.heatWinds.size(), 1);
    EXPECT_EQ(w.heatWinds.first().multPtr, 44);
    EXPECT_EQ(w.heatWinds.first().heat, 3);
    EXPECT_EQ(w.heatWinds.first().wind, s("2.1"));
    EXPECT_EQ(field(StoreImportedFinalResults(line, 4, false, 44, sep), "fin_wind"), s("2.1"));
    EXPECT_TRUE(StoreImportedFinalResults(line, 9, true, 44, sep).row.isEmpty());
    EXPECT_TRUE(StoreImportedFinalResults(line, 10, true, 44, sep).row.isEmpty());

    QString bigPoints = text;
    // Position 62 counts from 0 and is column 63, where the points begin. Replacing five
    // characters by five keeps the rest of the line in place.
    bigPoints.replace(62, 5, s("40000"));
    EXPECT_THROW(StoreImportedFinalResults(ImportLine(PadInterchangeLine(bigPoints), 7), 4, true, 44, sep), errors::Error);
}

class SubEventTableTest : public test::ImportTest {};

TEST_F(SubEventTableTest, SubEventsByNumberAndTheHeatWindRows)
{
    const qint64 hep = addEvent({{"Event_no", 5}, {"Event_stroke", "1"}, {"Trk_Field", "M"}});
    const qint64 other = addEvent({{"Event_no", 6}, {"Event_stroke", "2"}, {"Trk_Field", "M"}});
    QList<qint64> mults;
    // Added out of order on purpose of the checks below: mults.at(0) belongs to sub-event 3 and
    // mults.at(1) to sub-event 1, so a table filled in row order would fail.
    for (int n : {3, 1, 2, 4, 5, 6, 7}) {
        mults << test::addMeetRow(meet(), s("Eventmulti"),
                                  {{"MultiEvent_no", n}, {"Event_ptr", hep}, {"Event_dist", 100.0 * n},
                                   {"Event_stroke", "A"}, {"Event_stat", n == 2 ? QVariant(s("B")) : QVariant()}, {"Trk_Field", "T"}});
    }
    // Two rows that must not appear: number 1 of another event, which would compete for row 1, and
    // number 11, which lies beyond the ten rows.
    test::addMeetRow(meet(), s("Eventmulti"), {{"MultiEvent_no", 1}, {"Event_ptr", other}, {"Trk_Field", "F"}});
    test::addMeetRow(meet(), s("Eventmulti"), {{"MultiEvent_no", 11}, {"Event_ptr", hep}, {"Trk_Field", "F"}});
    common::GridArray table;
    QString statuses(10, QLatin1Char(' '));
    LoadSubEventTable(table, meet(), statuses, hep);
    ASSERT_EQ(table.lastRow(), 10);
    // The row is the sub-event number. Column 4 holds the database number of the sub-event, column
    // 3 its status, column 1 the distance and column 0 the track or field letter.
    EXPECT_EQ(table.text(1, 4), QString::number(mults.at(1)));
    EXPECT_EQ(table.text(3, 4), QString::number(mults.at(0)));
    EXPECT_EQ(table.text(3, 1), s("300"));
    EXPECT_EQ(table.text(2, 3), s("B"));
    // A null status reads as a blank.
    EXPECT_EQ(table.text(1, 3), s(" "));
    EXPECT_EQ(table.text(1, 0), s("T"));
    // Sub-events 8 to 10 do not exist; their cells hold a blank, not an empty text.
    for (int r = 8; r <= 10; ++r) {
        for (int c = 0; c <= 4; ++c)
            EXPECT_EQ(table.text(r, c), s(" ")) << r << c;
    }
    // One character per sub-event, at its number less one: the "B" of sub-event 2 stands at index
    // 1.
    EXPECT_EQ(statuses, s(" B        "));

    // A heat's reading is added once and written again after that.
    StoreHeatWind(meet(), hep, {3, s("F"), s("1.2"), 0});
    StoreHeatWind(meet(), hep, {3, s("F"), s("0.8"), 0});
    StoreHeatWind(meet(), hep, {3, s("F"), s("2.0"), mults.at(0)});
    // Three calls leave two rows. The first two agree in event, heat, round and sub-event 0, so
    // 0.8 replaces 1.2; the third names a sub-event and gets a row of its own.
    EXPECT_EQ(count(s("windreading")), 2);
    EXPECT_EQ(first(s("SELECT wind_reading FROM windreading WHERE mult_ptr = 0")).text(s("wind_reading")), s("0.8"));
}
