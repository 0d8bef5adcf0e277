/*
 * Builds small fixed-column merge files in memory, runs them through MergeInterchangeResults
 * against the fixture's meet, and checks the rows, counts, exceptions and prompts that result. Two
 * tests call the decision functions directly and touch no database. In the others, the builders
 * make single lines, merge() puts the file's heading in front, and the test reads the meet back
 * with SQL. Line order carries meaning: a team line, an athlete line, that athlete's event line,
 * then its result and note lines. The type number picks the mode: 4 replaces an event's rows, 9
 * clears one seeded round first, 10 fills only what the meet lacks.
 */
#include "interchange/ResultsMerge.h"

#include "ImportFixture.h"
#include "platform/errors/Error.h"

using namespace velmora;
using namespace velmora::interchange;
using test::c1;
using test::d1;
using test::tclLine;

namespace {

// Reads the literal as UTF-8. Column values go through it with their padding spaces included,
// because each one has to fill its field just as a merge file writes it.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// The E1 line of a merge file: event number, the event's status in the file, the seed mark.
struct MergeE1 {
    // The defaults are padded to their column widths, and a test that changes one has to keep the
    // width: three characters for the event number, six for the distance, eight for a mark. They
    // describe event 1, a men's 100, which is the event the tests add with Event_no 1 alone.
    QString eventNo = s("  1");
    // Written at column 33 and weighed against the meet event's Event_stat. With A here an event
    // of status U is replaced, while one that already has A is kept.
    QString status = s("A");
    QString trkField = s("T");
    QString gender = s("M");
    QString distance = s("   100");
    QString kind = s("A");
    QString mark = s("   11.50");
    // Column 102 matters for combined events. A blank suits an ordinary event; the combined-event
    // test writes "3" to merge sub-event 3 alone and "A" to merge the whole event.
    QString marker = s(" ");
    QString text() const
    {
        // Each pair is a column, counted from 1, and the text that starts there. The mark is
        // written twice, at 35 and at 45, so a test that spoils it spoils both fields.
        return tclLine(s("E1"), {{14, trkField}, {15, gender}, {16, distance}, {22, kind}, {23, s("00")}, {25, s("99")},
                                 {33, status}, {35, mark}, {43, s("M")}, {45, mark}, {53, s("M")}, {65, eventNo},
                                 {102, marker}});
    }
};

// A merge-results E2 line with one round block: round, mark, status, wind, heat, lane, place.
QString e2(const QString& round, const QString& mark, const QString& heat, const QString& lane,
           const QString& place = s("    1"), const QString& wind = s("  1.1"), const QString& stat = s(" "))
{
    // Column 20 is left out here; a test that wants an X there has to build its own line. The heat
    // takes two characters, the lane three, the place and the wind five each, so callers pass
    // padded text such as " 1" for heat 1 and "  4" for lane 4.
    return tclLine(s("E2"), {{3, round}, {4, mark}, {12, s("M")}, {13, stat}, {14, s("A")}, {15, wind}, {21, s("    0.00")},
                             {29, s("  0.00")}, {42, heat}, {44, lane}, {47, s("  1")}, {50, place}, {55, s(" 0")}});
}

QString f1(const QString& letter, const QString& age, const QString& status = s("A"), const QString& eventNo = s(" 20"))
{
    // A relay line carries its event number at column 61, where an E1 line has it at 65. The
    // default " 20" and the distance 400 agree with the relay event the tests add; the
    // two-character age at column 8 helps tell one relay of a team from another.
    return tclLine(s("F1"), {{7, letter}, {8, age}, {14, s("T")}, {15, s("M")}, {16, s("   400")}, {22, s("A")},
                             {23, s("00")}, {25, s("99")}, {33, status}, {35, s("   45.10")}, {43, s("M")},
                             {45, s("   45.10")}, {53, s("M")}, {61, eventNo}});
}

class ResultsMergeTest : public test::ImportTest {
protected:
    EntriesImportResult merge(const QStringList& body, int type = 4)
    {
        // The type goes into the A1 line as two digits, 4 becoming "04", and the same number is
        // handed to the merge below. The meet name and date have to stay as they are: a B1 line
        // with another meet name brings up a question, as the last test shows.
        QStringList lines{QStringLiteral("A1%1Merge Meet Results").arg(type, 2, 10, QLatin1Char('0')),
                          test::b1(s("Spring Open"), QDate(2026, 5, 1))};
        lines += body;
        // Starts at 1 because the A1 line goes in unpadded; the B1 line and the body are padded.
        for (int i = 1; i < lines.size(); ++i)
            lines[i] = PadInterchangeLine(lines[i]);
        return MergeInterchangeResults(lines, type, session);
    }
    // Adds an athlete and returns the key of the new row. First name and sex are fixed, so a D1
    // line meant to find this athlete has to say Pat and M and stand under the same team; team 0
    // leaves the athlete without one.
    qint64 athlete(const QString& last, qint64 team = 0)
    {
        return test::addMeetRow(meet(), s("Athlete"),
                                {{"Last_name", last}, {"First_name", "Pat"}, {"Ath_Sex", "M"}, {"Team_no", team}});
    }
    void entry(qint64 event, qint64 athNo, const QVariantMap& values = {})
    {
        // The keys go in first and the caller's values afterwards, so a value given under the same
        // name would replace the key.
        QVariantMap row{{"Event_ptr", event}, {"Ath_no", athNo}};
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            row.insert(it.key(), it.value());
        test::addMeetRow(meet(), s("Entry"), row);
    }
};

} // namespace

TEST(MergeDecision, ReplaceOrKeepByTheTwoStatuses)
{
    // Equal statuses do not share one answer: A over A, B over B and S over S keep the meet's
    // event, while 1 over 1 and 2 over 2 replace it. Nor is the rule a plain ranking, since S
    // replaces U and U replaces S. An empty target is replaced in both rows that have one.
    const struct {
        const char* source;
        const char* target;
        bool replaced;
    } cases[] = {
        {"A", "A", false}, {"B", "B", false}, {"1", "1", true},  {"2", "A", true},  {"2", "2", true},
        {"1", "A", false}, {"A", "U", true},  {"3", "B", true},  {"3", "C", false}, {"D", "C", true},
        {"4", "D", false}, {"S", "S", false}, {"S", "D", true},  {"S", "U", true},  {"U", "S", true},
        {" ", "S", true},  {"X", "S", true},  {"A", "", true},   {"S", "", true},   {"2", "S", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MergeReplacesEvent(s(c.source), s(c.target)), c.replaced) << c.source << " over " << c.target;
}

TEST(MergeDecision, TheRoundAMergeSeedingFileClears)
{
    // When k equals the number of rounds the answer is the final: 1 of 1 and 3 of 3 give F. The
    // first of several rounds gives P, the one before the last gives S in 2 of 3 and 3 of 4, and 2
    // of 4 gives Q. A k of 0 or one above the number of rounds, such as 3 of 2, gives an empty
    // string, so nothing is to be cleared.
    const struct {
        int k;
        int rounds;
        const char* round;
    } cases[] = {{1, 1, "F"}, {3, 3, "F"}, {1, 2, "P"}, {1, 4, "P"}, {2, 3, "S"}, {3, 4, "S"},
                 {2, 4, "Q"}, {0, 1, ""},  {0, 0, ""},  {3, 2, ""},  {4, 3, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(MergeSeedingRoundToClear(c.k, c.rounds), s(c.round)) << c.k << "/" << c.rounds;
}

TEST_F(ResultsMergeTest, MergeResultsReplaceAnEventsRowsAndStatus)
{
    const qint64 hundred = addEvent({{"Event_no", 1}});
    const qint64 relay = addEvent({{"Event_no", 20}, {"Ind_rel", "R"}, {"Event_dist", 400.0}});
    // Other's entry is not in the file and has to disappear, since the merge empties the event
    // before filling it.
    const qint64 other = athlete(s("Other"));
    entry(hundred, other, {{"Fin_Time", 12.0}});
    // The old reading is for heat 2 and the file's results are in heat 1. One reading left at the
    // end therefore shows that the old row was deleted, not just overwritten.
    test::addMeetRow(meet(), s("Windreading"), {{"event_ptr", hundred}, {"Heat_no", 2}, {"Rnd_ltr", "F"}, {"wind_reading", "3.0"}});
    test::addMeetRow(meet(), s("Windreading"), {{"event_ptr", relay}, {"Heat_no", 1}, {"Rnd_ltr", "F"}, {"wind_reading", "0.5"}});
    test::addMeetRow(meet(), s("Relay"), {{"Event_ptr", relay}, {"Team_no", 99}, {"Team_ltr", "B"}});

    // Three legs stand side by side, thirteen columns apart, each with the file's athlete number,
    // the round and the position. Numbers 7 and 8 are the athletes of the D1 lines below; 55
    // matches no D1 line, so two legs are stored.
    const QString f3 = tclLine(s("F3"), {{4, s("    7")}, {14, s("F")}, {15, s("1")}, {17, s("    8")}, {27, s("F")},
                                          {28, s("2")}, {30, s("   55")}, {40, s("F")}, {41, s("3")}});
    // The E5 note follows Doe's result and so belongs to Doe's entry; the F2, F3 and F5 lines
    // belong in the same way to the F1 line before them.
    const EntriesImportResult r =
        merge({c1(s("CEN"), s("Central")), d1(s("M"), 7, s("Doe"), s("John")), MergeE1().text(),
               e2(s("F"), s("   10.50"), s(" 1"), s("  4")), tclLine(s("E5"), {{3, s("Wind legal")}}),
               d1(s("M"), 8, s("Roe"), s("Rick")), MergeE1().text(), e2(s("F"), s("   10.70"), s(" 1"), s("  5"), s("    2")),
               f1(s("A"), s("00")), tclLine(s("F2"), {{3, s("F")}, {4, s("   44.90")}, {12, s("M")}, {23, s(" 1")},
                                                      {25, s("  3")}, {31, s("    1")}}),
               f3, tclLine(s("F5"), {{3, s("Clean pass")}})});
    ASSERT_TRUE(r.ran);
    EXPECT_FALSE(r.hadExceptions);
    EXPECT_EQ(r.counts.teams, 1);
    EXPECT_EQ(r.counts.athletes, 2);
    EXPECT_EQ(r.counts.entries, 2);
    EXPECT_EQ(r.counts.relays, 1);
    EXPECT_EQ(r.counts.relayNames, 2); // athlete 55 is no athlete of the file

    // The event holds the file's entries only, with their results; its old heat winds are gone.
    EXPECT_EQ(count(s("entry"), s("event_ptr = ?"), {hundred}), 2);
    EXPECT_EQ(count(s("entry"), s("ath_no = ?"), {other}), 0);
    // Doe is added by the merge, so the test does not know the new athlete number and finds the
    // entry through the last name.
    const db::Row doe = first(s("SELECT e.* FROM entry e JOIN athlete a ON a.ath_no = e.ath_no WHERE a.last_name = 'Doe'"));
    EXPECT_FLOAT_EQ(doe.value(s("Fin_Time")).toFloat(), 10.5f);
    EXPECT_EQ(doe.toInt(s("Fin_lane")), 4);
    EXPECT_EQ(doe.text(s("Fin_note")), s("Wind legal"));
    EXPECT_FLOAT_EQ(doe.value(s("ConvSeed_time")).toFloat(), 11.5f);
    EXPECT_EQ(first(s("SELECT event_stat FROM event WHERE event_ptr = ?"), {hundred}).text(s("Event_stat")), s("A"));
    // Both results are from heat 1 with the wind 1.1, and together they leave a single reading.
    EXPECT_EQ(count(s("windreading"), s("event_ptr = ?"), {hundred}), 1);
    EXPECT_EQ(first(s("SELECT * FROM windreading WHERE event_ptr = ?"), {hundred}).text(s("wind_reading")), s("1.1"));

    // The relay event: its relays are the file's, its heat winds stay.
    EXPECT_EQ(count(s("relay"), s("event_ptr = ?"), {relay}), 1);
    const db::Row rel = first(s("SELECT * FROM relay WHERE event_ptr = ?"), {relay});
    EXPECT_FLOAT_EQ(rel.value(s("Fin_Time")).toFloat(), 44.9f);
    EXPECT_EQ(rel.text(s("Fin_note")), s("Clean pass"));
    EXPECT_EQ(count(s("relaynames"), s("relay_no = ?"), {rel.toLong(s("Relay_no"))}), 2);
    EXPECT_EQ(count(s("windreading"), s("event_ptr = ?"), {relay}), 1);
}

TEST_F(ResultsMergeTest, EventsThatAreNotReplacedGiveExceptionRowsWithTheirReason)
{
    // The meet's event and the file's line both have status A, the pair for which the decision
    // table keeps the meet's event.
    const qint64 done = addEvent({{"Event_no", 1}, {"Event_stat", "A"}});
    addEvent({{"Event_no", 2}, {"Event_dist", 200.0}});
    const qint64 doe = athlete(s("Doe"));
    entry(done, doe, {{"Fin_Time", 12.0}});
    MergeE1 kept;
    MergeE1 unknown;
    unknown.eventNo = s(" 99");
    MergeE1 otherDistance;
    // Event 2 exists but is a 200, while the line still says 100. The number alone is not enough:
    // sex, distance and event type have to agree as well.
    otherDistance.eventNo = s("  2");
    const EntriesImportResult r =
        merge({c1(s("CEN"), s("Central")), d1(s("M"), 1, s("Doe"), s("Pat")), kept.text(),
               e2(s("F"), s("   10.50"), s(" 1"), s("  4")), unknown.text(), otherDistance.text()});
    ASSERT_TRUE(r.ran);
    // One exception for each of the three E1 lines. Report rows are read from 1, with the athlete
    // in column 0, the event and its seed mark in column 1 and the reason in column 2.
    ASSERT_EQ(r.counts.exceptions, 3);
    EXPECT_TRUE(r.hadExceptions);
    EXPECT_EQ(r.exceptions.text(1, 0), s("Doe, Pat"));
    EXPECT_EQ(r.exceptions.text(1, 1), s("Men 100 Meter Dash 11.50"));
    EXPECT_EQ(r.exceptions.text(1, 2), s("Target event status higher than source status"));
    EXPECT_EQ(r.exceptions.text(2, 2), s("Matching event number not found"));
    EXPECT_EQ(r.exceptions.text(3, 2), s("Event number matches; sex,dist,event type does not"));
    // The kept event's result is the meet's.
    EXPECT_FLOAT_EQ(first(s("SELECT fin_time FROM entry WHERE ath_no = ?"), {doe}).value(s("Fin_Time")).toFloat(), 12.0f);
}

TEST_F(ResultsMergeTest, MergeSeedingClearsTheSeededRoundAndPlacesTheFilesEntries)
{
    // Status A would stop a file of status 1, but 2 over A replaces. With status 2 and three
    // rounds the round to clear is S, the "2 of 3" row of the round table.
    const qint64 event = addEvent({{"Event_no", 1}, {"Event_rounds", 3}, {"Event_stat", "A"}});
    const qint64 other = athlete(s("Other"));
    entry(event, other, {{"Sem_heat", 2}, {"Sem_lane", 6}, {"Pre_heat", 1}, {"Pre_lane", 3}});
    MergeE1 line;
    line.status = s("2");
    // Type 9. The P line brings a result, 10.80 in heat 3, lane 2; the S line has the mark 0.00
    // and brings only a heat and a lane for the round still to be run.
    const EntriesImportResult r = merge({c1(s("CEN"), s("Central")), d1(s("M"), 1, s("Doe"), s("Pat")), line.text(),
                                         e2(s("P"), s("   10.80"), s(" 3"), s("  2")), e2(s("S"), s("    0.00"), s(" 1"), s("  5"))},
                                        9);
    ASSERT_TRUE(r.ran);
    const db::Row kept = first(s("SELECT * FROM entry WHERE ath_no = ?"), {other});
    // Just the cleared round is emptied. Other is not in the file and keeps the entry itself,
    // along with lane 3 of the earlier round.
    EXPECT_EQ(kept.toInt(s("Sem_heat")), 0);
    EXPECT_EQ(kept.toInt(s("Sem_lane")), 0);
    EXPECT_EQ(kept.toInt(s("Pre_lane")), 3);
    const db::Row doe = first(s("SELECT e.* FROM entry e JOIN athlete a ON a.ath_no = e.ath_no WHERE a.last_name = 'Doe'"));
    EXPECT_EQ(doe.toInt(s("Sem_heat")), 1);
    EXPECT_EQ(doe.toInt(s("Sem_lane")), 5);
    EXPECT_FLOAT_EQ(doe.value(s("Pre_Time")).toFloat(), 10.8f);
    EXPECT_EQ(doe.toInt(s("Pre_lane")), 2);
    EXPECT_FLOAT_EQ(doe.value(s("Sem_Time")).toFloat(), 0.0f);
    EXPECT_EQ(first(s("SELECT event_stat FROM event WHERE event_ptr = ?"), {event}).text(s("Event_stat")), s("2"));
}

TEST_F(ResultsMergeTest, PartialResultsFillWhatTheMeetLacksAndKeepTheRest)
{
    // The file's status is 1 as well, and 1 over 1 lets the merge go on.
    const qint64 event = addEvent({{"Event_no", 1}, {"Event_stat", "1"}});
    const qint64 team = test::addMeetRow(meet(), s("Team"), {{"Team_abbr", "CEN"}, {"Team_name", "Central"}});
    const qint64 done = athlete(s("Done"), team);
    const qint64 open = athlete(s("Open"), team);
    const qint64 absent = athlete(s("Absent"));
    // Done already has a time, Open has a heat and a lane but no time, and Absent is not in the
    // file. Done and Open are put in team CEN like their file lines, so the count of three entries
    // below holds only if both are found and no one is entered a second time.
    entry(event, done, {{"Fin_Time", 12.0}, {"Fin_heat", 1}, {"Fin_lane", 2}});
    entry(event, open, {{"Fin_heat", 1}, {"Fin_lane", 3}});
    entry(event, absent, {{"Fin_heat", 1}, {"Fin_lane", 4}});
    MergeE1 line;
    line.status = s("1");
    const EntriesImportResult r =
        merge({c1(s("CEN"), s("Central")), d1(s("M"), 1, s("Done"), s("Pat")), line.text(),
               e2(s("F"), s("   10.10"), s(" 2"), s("  8")), d1(s("M"), 2, s("Open"), s("Pat")), line.text(),
               e2(s("F"), s("   10.20"), s(" 2"), s("  7"))},
              10);
    ASSERT_TRUE(r.ran);
    EXPECT_EQ(count(s("entry")), 3);
    EXPECT_FLOAT_EQ(first(s("SELECT * FROM entry WHERE ath_no = ?"), {done}).value(s("Fin_Time")).toFloat(), 12.0f);
    const db::Row filled = first(s("SELECT * FROM entry WHERE ath_no = ?"), {open});
    // Open takes the missing time 10.2 from the file but keeps lane 3, although the file says lane
    // 7: filling works value by value, not row by row.
    EXPECT_FLOAT_EQ(filled.value(s("Fin_Time")).toFloat(), 10.2f);
    EXPECT_EQ(filled.toInt(s("Fin_lane")), 3);
    EXPECT_EQ(first(s("SELECT * FROM entry WHERE ath_no = ?"), {absent}).toInt(s("Fin_lane")), 4);
}

TEST_F(ResultsMergeTest, RelaysAreFoundByTeamLetterAgeAndSexAndLegsByTheFilesAthletes)
{
    const qint64 relay = addEvent({{"Event_no", 20}, {"Ind_rel", "R"}, {"Event_dist", 400.0}, {"Event_stat", "1"}});
    // The first merge only puts the relay into the meet; the second then has to find that relay by
    // letter, age and sex.
    const EntriesImportResult first1 = merge({c1(s("CEN"), s("Central")), f1(s("A"), s("00"), s("1"))}, 10);
    ASSERT_TRUE(first1.ran);
    EXPECT_EQ(count(s("relay")), 1);
    // The first leg is athlete 7 at position 1, the second has no athlete number, and the third
    // names athlete 7 again at position 9.
    const QString f3 = tclLine(s("F3"), {{4, s("    7")}, {14, s("P")}, {15, s("1")}, {17, s("     ")}, {27, s("P")},
                                          {28, s("2")}, {30, s("    7")}, {40, s("F")}, {41, s("9")}});
    // The F3 line stands between the two F1 lines, so its leg goes to the relay of age 00 and not
    // to the one of age 15.
    const EntriesImportResult again = merge({c1(s("CEN"), s("Central")), d1(s("M"), 7, s("Doe"), s("Pat")),
                                             f1(s("A"), s("00"), s("1")), f3, f1(s("A"), s("15"), s("1"))},
                                            10);
    ASSERT_TRUE(again.ran);
    EXPECT_EQ(count(s("relay"), s("event_ptr = ?"), {relay}), 2); // the same relay edited, one of another age added
    EXPECT_EQ(count(s("relay"), s("rel_age = 15")), 1);
    EXPECT_EQ(again.counts.relayNames, 1); // a blank leg and position 9 are passed over
    EXPECT_EQ(count(s("relaynames")), 1);
}

TEST_F(ResultsMergeTest, CombinedEventSubEventResults)
{
    const qint64 hep = addEvent({{"Event_no", 5}, {"Event_stroke", "1"}, {"Event_dist", 0.0}, {"Trk_Field", "M"}});
    // Holds the keys of sub-events 1 to 3 in order, so mults.at(2) is sub-event 3. The meet has no
    // more than these three.
    QList<qint64> mults;
    for (int n = 1; n <= 3; ++n) {
        mults << test::addMeetRow(meet(), s("Eventmulti"), {{"MultiEvent_no", n}, {"Event_ptr", hep}, {"Event_dist", 100.0},
                                                           {"Event_stroke", "A"}, {"Trk_Field", "T"}});
    }
    const qint64 old = athlete(s("Old"));
    entry(hep, old);
    // Old gets rows in sub-events 1 and 3. Merging sub-event 3 alone has to take the second and
    // leave the first.
    test::addMeetRow(meet(), s("Entrymulti"), {{"Event_ptr", hep}, {"Mult_ptr", mults.at(0)}, {"Ath_no", old}});
    test::addMeetRow(meet(), s("Entrymulti"), {{"Event_ptr", hep}, {"Mult_ptr", mults.at(2)}, {"Ath_no", old}});
    // Builds one sub-event result. The sub-event number has two characters at column 68, the
    // points five at column 63, and the C at column 61 is the status the sub-event ends up with.
    const auto e3 = [](const char* number, const char* points) {
        return tclLine(s("E3"), {{3, s("F")}, {4, s("   12.10")}, {12, s("M")}, {14, s("A")}, {15, s("  1.5")},
                                 {21, s("    0.00")}, {29, s("  0.00")}, {39, s(" 2")}, {41, s("  3")}, {46, s("    1")},
                                 {53, s("T")}, {54, s("   100")}, {60, s("A")}, {61, s("C")}, {63, s(points)},
                                 {68, s(number)}, {73, s("PB")}});
    };
    MergeE1 line;
    line.trkField = s("M");
    line.kind = s("1");
    line.distance = s("     0");
    line.eventNo = s("  5");
    line.marker = s("3");
    // Sub-event 3 only: the event's entries stay, sub-event 3's rows go.
    EntriesImportResult r = merge({c1(s("CEN"), s("Central")), d1(s("M"), 1, s("Doe"), s("Pat")), line.text(),
                                   e3(" 3", "  850"), e3("11", "  800"), e3(" 0", "  800")});
    ASSERT_TRUE(r.ran);
    EXPECT_EQ(count(s("entry"), s("ath_no = ?"), {old}), 1);
    EXPECT_EQ(count(s("entrymulti"), s("ath_no = ?"), {old}), 1);
    const db::Row stored = first(s("SELECT * FROM entrymulti WHERE mult_ptr = ? AND ath_no <> ?"), {mults.at(2), old});
    EXPECT_EQ(stored.toInt(s("Fin_points")), 850);
    EXPECT_EQ(stored.text(s("Fin_note")), s("PB"));
    // The two rows are Old's in sub-event 1 and the new one in sub-event 3.
    EXPECT_EQ(count(s("entrymulti")), 2); // 11 and 0 (sub-event 10, which the meet lacks) were dropped
    EXPECT_EQ(first(s("SELECT event_stat FROM eventmulti WHERE mult_ptr = ?"), {mults.at(2)}).text(s("Event_stat")), s("C"));
    // The E1 line says status A, but with one sub-event merged the status goes to that sub-event
    // and the event itself stays at U.
    EXPECT_EQ(first(s("SELECT event_stat FROM event WHERE event_ptr = ?"), {hep}).text(s("Event_stat")), s("U"));
    EXPECT_EQ(first(s("SELECT * FROM windreading WHERE mult_ptr = ?"), {mults.at(2)}).toInt(s("Heat_no")), 2);

    // The whole event: all its rows go first. A sub-event line in an ordinary event is dropped.
    line.marker = s("A");
    addEvent({{"Event_no", 1}});
    MergeE1 plain;
    // The second E3 line follows the E1 line of event 1, a plain 100, so it has no combined event
    // to go to.
    r = merge({c1(s("CEN"), s("Central")), d1(s("M"), 1, s("Doe"), s("Pat")), line.text(), e3(" 1", "  700"), plain.text(),
               e3(" 2", "  700")});
    ASSERT_TRUE(r.ran);
    EXPECT_EQ(count(s("entry"), s("ath_no = ?"), {old}), 0);
    // The row for sub-event 3 from the first merge has gone with Old's rows, which leaves the 700
    // points in sub-event 1.
    EXPECT_EQ(count(s("entrymulti")), 1);
    EXPECT_EQ(first(s("SELECT * FROM entrymulti")).toLong(s("Mult_ptr")), mults.at(0));
}

TEST_F(ResultsMergeTest, TeamAndAthleteLinesRepeatedUnderEachEventKeepTheirRows)
{
    MergeE1 events[3];
    // Right-aligns the numbers as the file does: three characters for the event number, six for
    // the distance, so the second event reads "  2" and "   200".
    for (int k = 0; k < 3; ++k) {
        events[k].eventNo = QStringLiteral("%1").arg(k + 1, 3);
        events[k].distance = QStringLiteral("%1").arg(100 * (k + 1), 6);
        addEvent({{"Event_no", k + 1}, {"Event_dist", 100.0 * (k + 1)}});
    }
    const qint64 other = test::addMeetRow(meet(), s("Team"), {{"Team_abbr", "OTH"}, {"Team_name", "Others"}});
    const auto doe = [](const char* reg) {
        return tclLine(s("D1"), {{3, s("M")}, {4, s("    1")}, {9, s("Doe")}, {24, s("Pat")}, {37, s(reg)}});
    };
    const QString central = c1(s("CEN"), s("Central"));
    const QString othersRenamed = c1(s("OTH"), s("Other Club"));
    // Each repeat of the renamed team's line asks its question; the athlete line seen last
    // before an entry gives the athlete its registration.
    prompt().queueAnswer(ui::Answer::Yes);
    prompt().queueAnswer(ui::Answer::Yes);
    // The registration goes R1, R2, R1, so the final R1 comes from the last athlete line and not
    // from the first one being left alone.
    const EntriesImportResult r =
        merge({central, doe("R1"), events[0].text(), othersRenamed, central, doe("R2"), events[1].text(), othersRenamed,
               central, doe("R1"), events[2].text()});
    ASSERT_TRUE(r.ran);
    // Repeated lines are counted once: two teams and one athlete, though Central and Doe each
    // appear three times.
    EXPECT_EQ(r.counts.teams, 2);
    EXPECT_EQ(r.counts.athletes, 1);
    EXPECT_EQ(r.counts.entries, 3);
    EXPECT_EQ(count(s("team"), s("team_abbr IN ('CEN', 'OTH')")), 2);
    EXPECT_EQ(count(s("athlete")), 1);
    const db::Row pat = first(s("SELECT * FROM athlete"));
    EXPECT_EQ(pat.text(s("Reg_no")), s("R1"));
    EXPECT_EQ(count(s("entry"), s("ath_no = ?"), {pat.toLong(s("Ath_no"))}), 3);
    // The team keeps its name in the meet, "Others", after both questions were answered with Yes.
    EXPECT_EQ(first(s("SELECT team_name FROM team WHERE team_no = ?"), {other}).text(s("Team_name")), s("Others"));
    int questions = 0;
    // Other prompts may appear in the list, so the loop counts by the start of the text.
    for (const QString& text : prompt().texts())
        questions += text.startsWith(s("Warning:  Team Abbreviation matches")) ? 1 : 0;
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(prompt().unexpected(), 0);
}

TEST_F(ResultsMergeTest, AnAthleteListedTwiceInAnEventKeepsOneEntryWithTheLastLinesValues)
{
    const qint64 hundred = addEvent({{"Event_no", 1}});
    entry(hundred, athlete(s("Old")));
    MergeE1 again;
    again.mark = s("   11.80");
    const QString doe = d1(s("M"), 1, s("Doe"), s("Pat"));
    const EntriesImportResult r =
        merge({c1(s("CEN"), s("Central")), doe, MergeE1().text(), e2(s("F"), s("   10.50"), s(" 1"), s("  4")), doe,
               again.text(), e2(s("F"), s("   10.40"), s(" 2"), s("  6"))});
    ASSERT_TRUE(r.ran);
    // Counts the file's two entry lines, although they end up in the same row; Old's entry is
    // gone, so that row is the event's only one.
    EXPECT_EQ(r.counts.entries, 2);
    ASSERT_EQ(count(s("entry"), s("event_ptr = ?"), {hundred}), 1);
    const db::Row e = first(s("SELECT * FROM entry WHERE event_ptr = ?"), {hundred});
    EXPECT_FLOAT_EQ(e.value(s("ActualSeed_time")).toFloat(), 11.8f);
    EXPECT_FLOAT_EQ(e.value(s("Fin_Time")).toFloat(), 10.4f);
    EXPECT_EQ(e.toInt(s("Fin_lane")), 6);
}

TEST_F(ResultsMergeTest, AnEntrysSeedResultAndNoteLinesMakeOneRowWhereTheLaterLineWins)
{
    const qint64 hundred = addEvent({{"Event_no", 1}});
    const QString exhibition = tclLine(s("E1"), {{14, s("T")}, {15, s("M")}, {16, s("   100")}, {22, s("A")}, {23, s("00")},
                                                 {25, s("99")}, {33, s("A")}, {35, s("   11.50")}, {43, s("M")},
                                                 {45, s("   11.50")}, {53, s("M")}, {65, s("  1")}, {95, s("X")}});
    const QString exhibitionResult = tclLine(s("E2"), {{3, s("F")}, {4, s("   10.70")}, {12, s("M")}, {14, s("A")}, {15, s("  1.1")},
                                         {20, s("X")}, {21, s("    0.00")}, {29, s("  0.00")}, {42, s(" 1")}, {44, s("  5")},
                                         {47, s("  1")}, {50, s("    2")}});
    // The X can come from either line. Doe has it on the entry line and a result without it does
    // not erase it; Roe has it on the result line; Poe has it on neither and ends up with a blank.
    const struct {
        const char* last;
        QString entry;
        QString result;
        const char* exh;
    } cases[] = {
        {"Doe", exhibition, e2(s("F"), s("   10.50"), s(" 1"), s("  4")), "X"},  // the entry's mark kept
        {"Roe", MergeE1().text(), exhibitionResult, "X"},                   // the result's mark taken
        {"Poe", MergeE1().text(), e2(s("F"), s("   10.90"), s(" 1"), s("  6"), s("    3")), ""},
    };
    QStringList body{c1(s("CEN"), s("Central"))};
    int fileNo = 0;
    for (const auto& c : cases) {
        // Each athlete needs a file number of its own, here 1 to 3, and the note line has to
        // follow the result it belongs to.
        body << d1(s("M"), ++fileNo, s(c.last), s("Pat")) << c.entry << c.result
             << tclLine(s("E5"), {{3, s("Note ") + s(c.last)}});
    }
    const EntriesImportResult r = merge(body);
    ASSERT_TRUE(r.ran);
    EXPECT_EQ(count(s("entry"), s("event_ptr = ?"), {hundred}), 3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last);
        const db::Row e = first(s("SELECT e.* FROM entry e JOIN athlete a ON a.ath_no = e.ath_no WHERE a.last_name = ?"),
                                {s(c.last)});
        EXPECT_EQ(e.text(s("Fin_exh")).trimmed(), s(c.exh));
        EXPECT_EQ(e.text(s("Fin_note")), s("Note ") + s(c.last));
        EXPECT_FLOAT_EQ(e.value(s("ConvSeed_time")).toFloat(), 11.5f);
        // The file's lanes are 4, 5 and 6, so a value above 3 shows that each result reached its
        // row.
        EXPECT_GT(e.toInt(s("Fin_lane")), 3);
    }
}

TEST_F(ResultsMergeTest, AnEntryTheMeetRefusesNamesItsEntryLineAndNothingIsStored)
{
    const qint64 hundred = addEvent({{"Event_no", 1}});
    // Old's entry has to be stored before the trigger exists, or the trigger would refuse it too.
    entry(hundred, athlete(s("Old")), {{"Fin_Time", 12.0}});
    meet().execute(s("CREATE TEMP TRIGGER refuse_entry BEFORE INSERT ON Entry BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    try {
        merge({c1(s("CEN"), s("Central")), d1(s("M"), 1, s("Doe"), s("Pat")), MergeE1().text(),
               e2(s("F"), s("   10.50"), s(" 1"), s("  4")), tclLine(s("E5"), {{3, s("Wind legal")}})});
        FAIL() << "the failure was not reported";
    } catch (const errors::Error& e) {
        EXPECT_TRUE(e.text().startsWith(s("line 5, record E1: "))) << e.text().toStdString();
    }
    // Old's entry is back with its 12.0, so the deletion that emptied the event was undone
    // together with the rest.
    EXPECT_EQ(count(s("entry")), 1);
    EXPECT_FLOAT_EQ(first(s("SELECT fin_time FROM entry")).value(s("Fin_Time")).toFloat(), 12.0f);
    EXPECT_EQ(count(s("windreading")), 0);
}

TEST_F(ResultsMergeTest, AHeatsWindIsTheReadingOfItsLastResultLine)
{
    const qint64 hundred = addEvent({{"Event_no", 1}});
    // The middle case separates the last reading from the highest one: 1.1, 2.0, 1.1 stores 1.1.
    // The third shows that a minus sign survives.
    const struct {
        const char* winds[3];
        const char* stored;
    } cases[] = {
        {{"  1.1", "  1.1", "  2.0"}, "2.0"},
        {{"  1.1", "  2.0", "  1.1"}, "1.1"},
        {{" -0.4", " -0.4", " -0.4"}, "-0.4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each merge leaves the event at status A, and A over A would keep it. Setting it back to
        // U lets the next case replace the event again.
        meet().execute(s("UPDATE event SET event_stat = 'U'"));
        QStringList body{c1(s("CEN"), s("Central"))};
        for (int k = 0; k < 3; ++k) {
            // Three runners share heat 2 in lanes 3, 4 and 5, so the three result lines compete
            // for one wind reading.
            body << d1(s("M"), k + 1, QStringLiteral("Runner%1").arg(k), s("Pat")) << MergeE1().text()
                 << e2(s("F"), s("   10.50"), s(" 2"), QStringLiteral("%1").arg(k + 3, 3), s("    1"), s(c.winds[k]));
        }
        ASSERT_TRUE(merge(body).ran);
        ASSERT_EQ(count(s("windreading"), s("event_ptr = ?"), {hundred}), 1);
        const db::Row wind = first(s("SELECT * FROM windreading WHERE event_ptr = ?"), {hundred});
        EXPECT_EQ(wind.toInt(s("Heat_no")), 2);
        EXPECT_EQ(wind.text(s("wind_reading")), s(c.stored));
    }
}

TEST_F(ResultsMergeTest, ALegListedAgainForANewRelayTakesTheLaterAthlete)
{
    const qint64 relay = addEvent({{"Event_no", 20}, {"Ind_rel", "R"}, {"Event_dist", 400.0}});
    const auto f3 = [](const char* athlete, const char* round) {
        return tclLine(s("F3"), {{4, s(athlete)}, {14, s(round)}, {15, s("1")}});
    };
    // Both legs are for position 1, with the rounds F and f. The case of the letter does not make
    // them two legs: Roe, from the later line, replaces Doe.
    const EntriesImportResult r =
        merge({c1(s("CEN"), s("Central")), d1(s("M"), 7, s("Doe"), s("Pat")), d1(s("M"), 8, s("Roe"), s("Pat")),
               f1(s("A"), s("00")), f3("    7", "F"), f3("    8", "f")});
    ASSERT_TRUE(r.ran);
    // Two leg lines are counted, though one row is left.
    EXPECT_EQ(r.counts.relayNames, 2);
    ASSERT_EQ(count(s("relaynames"), s("event_ptr = ?"), {relay}), 1);
    EXPECT_EQ(first(s("SELECT a.last_name FROM relaynames r JOIN athlete a ON a.ath_no = r.ath_no")).text(s("Last_name")),
              s("Roe"));
}

TEST_F(ResultsMergeTest, AnEventWhoseLinesComeBackIsRefusedAndNothingIsStored)
{
    const qint64 hundred = addEvent({{"Event_no", 1}});
    addEvent({{"Event_no", 2}, {"Event_dist", 200.0}});
    const qint64 old = athlete(s("Old"));
    entry(hundred, old);
    MergeE1 two;
    two.eventNo = s("  2");
    two.distance = s("   200");
    try {
        merge({c1(s("CEN"), s("Central")), d1(s("M"), 1, s("Doe"), s("Pat")), MergeE1().text(), two.text(),
               MergeE1().text()});
        FAIL() << "the file was taken";
    } catch (const errors::Error& e) {
        EXPECT_TRUE(e.text().startsWith(s("line 7, record E1: "))) << e.text().toStdString();
    }
    // The meet is as before: Old's entry and athlete row remain, Doe was not added, and the status
    // is still U.
    EXPECT_EQ(count(s("entry")), 1);
    EXPECT_EQ(count(s("athlete")), 1);
    EXPECT_EQ(first(s("SELECT event_stat FROM event WHERE event_ptr = ?"), {hundred}).text(s("Event_stat")), s("U"));
}

// A seed field that holds no number refuses the file, naming its line in the file.
TEST_F(ResultsMergeTest, AFieldThatHoldsNoNumberNamesItsLine)
{
    addEvent({{"Event_no", 1}});
    MergeE1 bad;
    // Keeps the eight characters of a mark, so nothing but the x is wrong and the later columns
    // stay in place.
    bad.mark = s("   1x.50");
    try {
        merge({c1(s("CEN"), s("Central")), d1(s("M"), 1, s("Doe"), s("Pat")), bad.text()});
        FAIL() << "the file was taken";
    } catch (const errors::Error& e) {
        EXPECT_EQ(e.text(), s("line 5, record E1, columns 45-52: \"   1x.50\" is not a number"));
    }
    // Doe's line came before the bad one, yet no athlete is stored.
    EXPECT_EQ(count(s("athlete")), 0);
}

// A merge file without its meet line is refused, and the user told why.
TEST_F(ResultsMergeTest, AFileWithoutAMeetLineIsSaid)
{
    addEvent({{"Event_no", 1}});
    // Built by hand, because merge() puts a B1 line into its files.
    QStringList lines{s("A104Merge Meet Results"), c1(s("CEN"), s("Central")), MergeE1().text()};
    for (int i = 1; i < lines.size(); ++i)
        lines[i] = PadInterchangeLine(lines[i]);
    EXPECT_FALSE(MergeInterchangeResults(lines, 4, session).ran);
    EXPECT_EQ(prompt().texts(), QStringList{NoMeetLineMessage()});
    EXPECT_EQ(count(s("team"), s("team_abbr = 'CEN'")), 0);
}

TEST_F(ResultsMergeTest, AFailureMidMergeLeavesTheMeetAsItWas)
{
    const qint64 hundred = addEvent({{"Event_no", 1}});
    const qint64 old = athlete(s("Old"));
    // Together with its time of 12.0 this is the state that has to come back after the failure.
    entry(hundred, old, {{"Fin_Time", 12.0}});
    // The database refuses the heat's wind reading, after the event was emptied and filled.
    meet().execute(s("CREATE TEMP TRIGGER refuse_wind BEFORE INSERT ON Windreading BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    try {
        merge({c1(s("CEN"), s("Central")), d1(s("M"), 1, s("Doe"), s("Pat")), MergeE1().text(),
               e2(s("F"), s("   10.50"), s(" 1"), s("  4"))});
        FAIL() << "the failure was not reported";
    } catch (const errors::Error& e) {
        EXPECT_TRUE(e.text().startsWith(s("line 6, record E2: "))) << e.text().toStdString();
    }
    EXPECT_EQ(count(s("entry")), 1);
    EXPECT_FLOAT_EQ(first(s("SELECT fin_time FROM entry")).value(s("Fin_Time")).toFloat(), 12.0f);
    // The one athlete left is Old; Doe and the team CEN, both earlier in the file than the
    // failure, are gone as well.
    EXPECT_EQ(count(s("athlete")), 1);
    EXPECT_EQ(count(s("team"), s("team_abbr = 'CEN'")), 0);
}

TEST_F(ResultsMergeTest, MarksReadWithPointOrCommaWhateverTheFileWrote)
{
    addEvent({{"Event_no", 1}});
    for (const bool point : {true, false}) {
        // Both spellings fill eight characters, so the columns behind the mark stay where they
        // are.
        for (const char* written : {"   10.25", "   10,25"}) {
            SCOPED_TRACE(std::string(point ? "point " : "comma ") + written);
            common::SystemFormats formats;
            formats.decimalPoint = point;
            session.services().setFormats(formats);
            MergeE1 line;
            line.mark = s(written);
            ASSERT_TRUE(merge({c1(s("CEN"), s("Central")), d1(s("M"), 1, s("Doe"), s("Pat")), line.text(),
                               e2(s("F"), s(written), s(" 1"), s("  4"))})
                            .ran);
            const db::Row e = first(s("SELECT * FROM entry"));
            EXPECT_FLOAT_EQ(e.value(s("ActualSeed_time")).toFloat(), 10.25f);
            EXPECT_FLOAT_EQ(e.value(s("Fin_Time")).toFloat(), 10.25f);
        }
    }
}

TEST_F(ResultsMergeTest, AFileOfNoEventsChangesNothingAndADeclinedMeetCheckStopsAtOnce)
{
    addEvent({{"Event_no", 1}});
    // A file of heading lines alone counts as run, with nothing to store and nothing to report.
    const EntriesImportResult r = merge({});
    EXPECT_TRUE(r.ran);
    EXPECT_FALSE(r.hadExceptions);
    EXPECT_EQ(r.counts.entries, 0);

    QStringList lines{s("A104Merge Meet Results"), PadInterchangeLine(test::b1(s("Other Meet"), QDate(2026, 5, 1))),
                      PadInterchangeLine(c1(s("CEN"), s("Central")))};
    // The meet name differs from the session's meet. With No as the answer the merge reports that
    // it did not run, and the team line behind the B1 line is not stored.
    prompt().queueAnswer(ui::Answer::No);
    EXPECT_FALSE(MergeInterchangeResults(lines, 4, session).ran);
    EXPECT_EQ(prompt().lastText(), s("Meet name and date do not match !\rIf you continue, results will be matched by "
                                     "event number only.\r\rContinue with merge of results ?"));
    EXPECT_EQ(count(s("team"), s("team_abbr = 'CEN'")), 0);
}
