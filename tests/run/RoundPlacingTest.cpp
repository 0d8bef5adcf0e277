/*
 * Checks how results become sort keys, places, stored fields and an event status, and how judges'
 * decisions change them. Tables of inputs test single functions; the RoundPlacingTest cases keep a
 * round twice, as rows of the meet and as the array in memory, and compare both sides after
 * placing. There makeRound comes first, then add for the competitors, then place; column then
 * reads the array and stored reads the meet. These steps share event, round and state, and state
 * keeps its values when makeRound starts another round.
 */
#include "RunTest.h"

#include "common/HeatArray.h"
#include "common/TextHelpers.h"
#include "common/XArraySort.h"
#include "database/session/MeetSettings.h"
#include "platform/db/DbTypes.h"
#include "platform/errors/Error.h"
#include "run/JudgesDecisions.h"
#include "run/RoundPlacing.h"
#include "run/RunEventList.h"
#include "run/RunRound.h"

using namespace velmora::run;
using namespace velmora::common::HeatColumn;
using velmora::common::GridArray;
using velmora::common::HeatArray;
using velmora::common::SystemFormats;

namespace velmora::test {
namespace {

// Only the decimal mark is set and the other formats keep their defaults, so runs with both values
// differ in nothing else.
SystemFormats formatsWith(bool point)
{
    SystemFormats formats;
    formats.decimalPoint = point;
    return formats;
}

// Replaces all points when point is false, so 1.2.3 becomes 1,2,3. The text comes by value, which
// leaves the caller's own string as it was.
QString local(QString text, bool point)
{
    if (!point)
        text.replace('.', ',');
    return text;
}

// Keys and the standard test, with a decimal point and a decimal comma.
class PlacingKeysTest : public ::testing::TestWithParam<bool> {};

// The generator names the two runs Point and Comma, so a failure tells at once which decimal mark
// it belongs to.
INSTANTIATE_TEST_SUITE_P(Separators, PlacingKeysTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? std::string("Point") : std::string("Comma"); });

// Keys have a fixed width so that comparing text gives the order of the numbers: 00009.900 sorts
// before 00010.230, while the plain texts 9.9 and 10.23 would sort the other way. Trailing zeros
// are evened out, because two marks tie only when their keys are the same text.
TEST_P(PlacingKeysTest, MarkKeysHaveNineCharactersAndEqualMarksTie)
{
    const bool point = GetParam();
    const SystemFormats formats = formatsWith(point);
    // Decimals beyond the third are kept at the cost of leading zeros: 1.23456 gives 001.23456,
    // still nine characters. A trailing mark with nothing after it, as in 65., reads as a whole
    // number.
    const struct {
        const char* result;
        const char* key;
    } cases[] = {{"10.23", "00010.230"}, {"10.230", "00010.230"}, {"10.4", "00010.400"}, {"9.9", "00009.900"},
                 {"65", "00065.000"},    {"65.", "00065.000"},    {"7.25", "00007.250"}, {"1.23456", "001.23456"}};
    for (const auto& c : cases)
        EXPECT_EQ(MarkSortKey(local(c.result, point), formats), local(c.key, point)) << c.result;
    EXPECT_EQ(MarkSortKey(local("10.23", point), formats), MarkSortKey(local("10.230", point), formats));
}

TEST_P(PlacingKeysTest, StatusKeysSortAfterEveryRealResultInTheirOrder)
{
    const bool point = GetParam();
    const SystemFormats formats = formatsWith(point);
    // Track keys sort ascending, so rows without a counting mark get keys far above real times,
    // with no result last. Field keys sort descending and lie below real marks instead, down to
    // 00000.000 for no result.
    const StatusKeys track = StatusSortKey("T", formats);
    EXPECT_EQ(track.dq, local("88888.990", point));
    EXPECT_EQ(track.belowStandard, local("88888.890", point));
    EXPECT_EQ(track.exhibition, local("88888.880", point));
    EXPECT_EQ(track.noResult, local("99999.990", point));
    const StatusKeys field = StatusSortKey("F", formats);
    EXPECT_EQ(field.dq, local("00000.300", point));
    EXPECT_EQ(field.noResult, local("00000.000", point));

    // Sends the keys through the sorter in a grid of one column and reads them back, so the order
    // compared is the one the sorter gives. Grid rows start at 1 and list items at 0.
    auto sorted = [&](const QStringList& keys, const QString& order) {
        GridArray work(1, int(keys.size()), 0, 0);
        for (int i = 0; i < keys.size(); ++i)
            work.set(i + 1, 0, keys[i]);
        common::XArraySort().Sort(work, 0, order);
        QStringList out;
        for (int r = 1; r <= work.lastRow(); ++r)
            out << work.text(r, 0);
        return out;
    };
    // 65.32 becomes 00065.320, below the lowest track status key 88888.880. In the field 7.12
    // becomes 00007.120, above the highest one, 00000.300.
    const QString t = MarkSortKey(local("65.32", point), formats);
    EXPECT_EQ(sorted({track.noResult, track.dq, track.belowStandard, track.exhibition, t}, "ASC"),
              QStringList({t, track.exhibition, track.belowStandard, track.dq, track.noResult}));
    const QString f = MarkSortKey(local("7.12", point), formats);
    EXPECT_EQ(sorted({field.noResult, field.exhibition, field.belowStandard, field.dq, f}, "DESC"),
              QStringList({f, field.dq, field.belowStandard, field.exhibition, field.noResult}));
}

TEST_P(PlacingKeysTest, TheStandardTestFollowsTheMeetsCondition)
{
    const bool point = GetParam();
    const SystemFormats formats = formatsWith(point);
    common::MeetSettingsRecord settings;
    settings.scoreonly_ifexceedqualtime = true;
    OpenRound round;
    round.trkField = "T";
    PlacingState state;
    // The four cells of a row are the lowest age, the highest age and two marks. The marks are
    // written with the decimal mark under test, since the check reads them as text in that format.
    auto marks = [&](const QList<QStringList>& rows) {
        state.qualifyingMarks = GridArray(1, int(rows.size()), 0, 3);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < 4; ++c)
                state.qualifyingMarks.set(r + 1, c, local(rows[r][c], point));
    };
    // Holds round, state and settings by reference, so the changes made between the expectations
    // below count from the next call on.
    auto passes = [&](float mark, int age = 12, const QString& name = "Ames") {
        return CheckResultAgainstStandard(name, mark, age, round, state, settings, formats);
    };
    marks({{"0", "109", "12.00", "9999.99"}});
    settings.entryqual_faster = true;
    EXPECT_TRUE(passes(12.00f));
    EXPECT_FALSE(passes(12.01f));
    round.trkField = "F"; // at or better is at or above in the field
    EXPECT_TRUE(passes(12.00f));
    EXPECT_FALSE(passes(11.99f));
    round.trkField = "T";
    // With the flag off the single limit turns round and becomes strict: 12.00 itself now fails
    // and 12.01 passes.
    settings.entryqual_faster = false;
    EXPECT_FALSE(passes(12.00f));
    EXPECT_TRUE(passes(12.01f));

    // With the flag still off, two limits form a closed range: 11.00 and 12.00 both pass, and a
    // mark 0.01 outside either end fails.
    marks({{"0", "109", "11.00", "12.00"}});
    for (const auto& [mark, pass] : {std::pair{10.99f, false}, {11.00f, true}, {12.00f, true}, {12.01f, false}})
        EXPECT_EQ(passes(mark), pass) << mark;
    EXPECT_TRUE(passes(10.0f, 12, "  ")); // no name: nothing to hold back

    // Several age groups: the row is chosen by the age; an age no row covers passes.
    round.multiAge = true;
    marks({{"11", "12", "11.00", "9999.99"}, {"40", "49", "13.00", "9999.99"}});
    settings.entryqual_faster = true;
    EXPECT_FALSE(passes(12.0f, 12));
    EXPECT_TRUE(passes(12.0f, 40));
    EXPECT_TRUE(passes(99.0f, 120));
    // With this setting off the answer is false even for 10.0, which beats the 11.00 of its age
    // row. A false therefore means below the standard only while the setting is on.
    settings.scoreonly_ifexceedqualtime = false;
    EXPECT_FALSE(passes(10.0f, 12));
}

TEST(PlacingStatusTest, TheEventStatusMovesWithTheRoundsResults)
{
    // An empty next means the event keeps its status. A complete round moves the status forward,
    // as 2 to B for S of three rounds, but never back, so B and C stay. Missing results take it
    // back: S with an incomplete final of two rounds returns to 2, and C with an incomplete S of
    // four returns to 3. A round without competitors gives U whatever came before.
    const struct {
        const char* current;
        const char* round;
        int rounds;
        bool allIn;
        bool empty;
        const char* next;
    } cases[] = {
        {"2", "S", 3, true, false, "B"},  {"B", "S", 3, true, false, ""},  {"C", "S", 3, true, false, ""},
        {"S", "S", 3, true, false, ""},   {"S", "F", 2, false, false, "2"}, {"D", "F", 4, false, false, "4"},
        {"C", "S", 4, false, false, "3"}, {"A", "F", 2, false, true, "U"},  {"2", "P", 3, true, false, ""},
        {"", "F", 1, true, false, "A"},   {"1", "P", 1, true, false, "A"},  {"U", "Q", 4, true, false, "B"},
        {"1", "F", 1, false, false, ""},  {"A", "F", 5, true, false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NextEventStatus(c.current, c.round, c.rounds, c.allIn, c.empty), c.next)
            << c.current << " " << c.round << c.rounds;
}

TEST(PlacingRetryTest, ALockedMeetIsTriedAgainUpToTheLimit)
{
    int calls = 0;
    // Fails on calls 1 and 2 and succeeds on call 3, so a count of 3 shows both that the work was
    // repeated and that it stopped after the first success.
    auto lockedTwice = [&] {
        if (++calls <= 2)
            throw errors::Error(db::err::Locked, "locked");
    };
    EXPECT_NO_THROW(UpdateWithRetry(lockedTwice, true));
    EXPECT_EQ(calls, 3);

    calls = 0;
    auto alwaysLocked = [&] {
        ++calls;
        throw errors::Error(db::err::Locked, "locked");
    };
    // When the attempts run out the last error reaches the caller, so a lasting lock is not
    // mistaken for a finished update.
    EXPECT_THROW(UpdateWithRetry(alwaysLocked, true), errors::Error);
    EXPECT_EQ(calls, UpdateAttempts);

    // A single user is never locked out by another; other errors are not waited on.
    calls = 0;
    EXPECT_THROW(UpdateWithRetry(alwaysLocked, false), errors::Error);
    EXPECT_EQ(calls, 1);
    calls = 0;
    // The second argument is true here, so it is the error code alone that stops the repeating
    // after one call.
    auto broken = [&] {
        ++calls;
        throw errors::Error(db::err::NoCurrentRecord, "gone");
    };
    EXPECT_THROW(UpdateWithRetry(broken, true), errors::Error);
    EXPECT_EQ(calls, 1);
}

// A round built in memory as the run screen holds it, over Entry or Relay rows of a meet.
class RoundPlacingTest : public RunTest {
protected:
    // Adds a new event to the meet and starts an empty round for it, so rows added before this
    // call are no longer part of the round. The event's opening status is 2 when it has several
    // rounds and 1 when it has one. The group grid gets its size but no contents.
    void makeRound(const QString& letter, const QString& trkField = "T", const QString& indRel = "I", int rounds = 1,
                   int groups = 1)
    {
        event = addEvent({{"Trk_Field", trkField}, {"Ind_rel", indRel}, {"Event_rounds", rounds},
                          {"Event_stat", rounds > 1 ? "2" : "1"}});
        round = OpenRound();
        round.open = true;
        round.eventPtr = event;
        round.roundLetter = letter;
        round.indRel = indRel;
        round.rounds = rounds;
        round.trkField = trkField;
        round.groups = GridArray(1, groups, 0, 5);
        // Entry and Relay hold the same fields once per round, told apart by this prefix. Letters
        // other than F, P and S fall through to the quarter-final fields.
        prefix = letter == "F" ? "Fin_" : letter == "P" ? "Pre_" : letter == "S" ? "Sem_" : "Qtr_";
    }
    // Adds an athlete (or a relay of a team) to a heat with its result, in the meet and in the
    // round as the run screen loaded it; gives the round's row.
    int add(int heat, const QString& name, const QString& result, qint64 team = 0, const QVariantMap& cells = {})
    {
        // Rows count from 1. The first one sets the column range with redim; later ones need
        // redimPreserve, since a plain redim would drop the rows already added.
        const int r = round.rows.rowCount() + 1;
        if (r == 1)
            round.rows.redim(1, 1, 0, common::HeatArrayLastColumn);
        else
            round.rows.redimPreserve(r);
        // Every cell starts as a blank, so columns that a test leaves alone read as empty once
        // column has trimmed them.
        for (int c = 0; c <= common::HeatArrayLastColumn; ++c)
            round.rows.set(r, c, " ");
        const bool relay = round.indRel == "R";
        qint64 competitor = 0;
        qint64 relayNo = 0;
        const QString letter = cells.value("letter", "A").toString();
        // A row with a blank name stays an empty lane: it gets no meet row, and its competitor and
        // relay numbers remain 0.
        if (!name.trimmed().isEmpty()) {
            QVariantMap fields{{"Event_ptr", event},
                               {prefix + "heat", heat},
                               {prefix + "lane", r},
                               {prefix + "Time", QString(result).replace(',', '.').toDouble()},
                               {prefix + "stat", cells.value("dq", false).toBool() ? "Q" : cells.value("status", " ")},
                               {prefix + "exh", cells.value("exh", false).toBool() ? "X" : " "}};
            // Judges' fields are written only when the test gives them, so the others keep the
            // value the table gives a new row.
            for (const auto& [cell, field] : {std::pair{"hp", "heatplace"}, {"jdhp", "jdheatplace"}, {"jd", "jdplace"}})
                if (cells.contains(cell))
                    fields.insert(prefix + field, cells.value(cell).toInt());
            if (relay) {
                // For a relay the team stands as competitor, and two relays of one team share that
                // number. Their letter and the new Relay_no tell them apart.
                competitor = team;
                fields.insert("Team_no", team);
                fields.insert("Team_ltr", letter);
                relayNo = addRow("Relay", fields);
            } else {
                competitor = addAthlete(name, team);
                fields.insert("Ath_no", competitor);
                addRow("Entry", fields);
            }
        }
        round.rows.set(r, Heat, QString::number(heat));
        round.rows.set(r, Lane, QString::number(r));
        round.rows.set(r, Competitor, QString::number(competitor));
        round.rows.set(r, Name, name);
        round.rows.set(r, AgeText, cells.value("age", "12").toString());
        // A relay row carries its letter in the team column, which is where a placing by relay
        // letter can find it in the array.
        round.rows.set(r, TeamAbbr, relay ? letter : QString("T"));
        round.rows.set(r, RelayNo, QString::number(relayNo));
        round.rows.set(r, Result, result);
        round.rows.set(r, Status, cells.value("status", " ").toString());
        round.rows.set(r, Disqualified, cells.value("dq", false).toBool());
        round.rows.set(r, Exhibition, cells.value("exh", false).toBool());
        round.rows.set(r, DivisionGroup, "1");
        round.rows.set(r, AgeGroup, cells.value("group", "1").toString());
        for (const char* c : {"hp", "jdhp", "jd"}) {
            if (!cells.contains(c))
                continue;
            const int column = QString(c) == "hp" ? HeatPlaceShown : QString(c) == "jdhp" ? JudgesHeatPlace : JudgesPlace;
            round.rows.set(r, column, cells.value(c).toString());
        }
        return r;
    }
    // Joins the trimmed cells in row order, so blanks show as gaps: 4,2,1,2, means that the fifth
    // row is empty. Heat 0 takes all heats.
    QString column(int c, int heat = 0) const
    {
        QStringList texts;
        for (int r = 1; r <= round.rows.lastRow(); ++r)
            if (heat == 0 || round.rows.text(r, Heat) == QString::number(heat))
                texts << round.rows.text(r, c).trimmed();
        return texts.join(',');
    }
    // Looks up the meet row for each row of the round, in the same order as column, so the two
    // results can be set side by side. A missing meet row gives a dash, which differs from an
    // empty field and from a stored 0.
    QString stored(const QString& field)
    {
        const bool relay = round.indRel == "R";
        QStringList texts;
        for (int r = 1; r <= round.rows.lastRow(); ++r) {
            const auto row = relay ? session.MeetDatabase().selectFirst(
                                         "SELECT * FROM Relay WHERE Relay_no = ?", {round.rows.text(r, RelayNo).toInt()})
                                   : session.MeetDatabase().selectFirst(
                                         "SELECT * FROM Entry WHERE Ath_no = ? AND Event_ptr = ?",
                                         {round.rows.text(r, Competitor).toInt(), event});
            texts << (row ? row->text(field) : "-");
        }
        return texts.join(',');
    }
    // Gives true when the placing went through. On a failure it gives false and the reason is left
    // in the prompt.
    bool place(bool recompute = false) { return PlaceRound(meet(), round, state, recompute, session.services(), prompt()); }
    QString eventStat()
    {
        return meet().selectFirst("SELECT Event_stat FROM Event WHERE Event_ptr = ?", {event})->text("Event_stat");
    }

    // Points at the event of the latest makeRound; stored and eventStat read only this one, so
    // events of earlier loop passes do not disturb them.
    qint32 event = 0;
    OpenRound round;
    PlacingState state;
    QString prefix;
};

TEST_F(RoundPlacingTest, EqualMarksShareAHeatPlaceAndStatusRowsGetNone)
{
    makeRound("F");
    add(1, "Ames", "10.4");
    add(1, "Best", "10.23");
    add(1, "Cole", "10.1");
    add(1, "Dunn", "10.230");
    add(1, "Egan", "10.0", 0, {{"dq", true}, {"jdhp", "2"}});
    ASSERT_TRUE(place());
    // By mark the order is Cole 10.1, then Best and Dunn with 10.23, then Ames 10.4. The tie takes
    // places 2 and 2, so Ames gets 4 and not 3. Egan's 10.0 would win but is disqualified, which
    // leaves the cell blank and stores 0.
    EXPECT_EQ(column(HeatPlace), "4,2,1,2,");
    EXPECT_EQ(column(HeatPlaceShown), "4,2,1,2,");
    EXPECT_EQ(column(JudgesHeatPlace), ",,,,"); // a disqualified row loses its judges' heat place
    EXPECT_EQ(column(Place), "4,2,1,2,");
    EXPECT_EQ(stored("Fin_heatplace"), "4,2,1,2,0");
    EXPECT_EQ(stored("Fin_place"), "4,2,1,2,0");
    // The points place stays 0 even for the disqualified row; 999 appears in the tests below for
    // rows held back by a relay letter, a scorer limit or the standard.
    EXPECT_EQ(stored("Fin_ptsplace"), "0,0,0,0,0");
    EXPECT_EQ(eventStat(), "A"); // every result is in: the round is done
    EXPECT_TRUE(prompt().texts().isEmpty());

    // A rerun with nothing changed keeps every place.
    ASSERT_TRUE(place());
    EXPECT_EQ(column(Place), "4,2,1,2,");
    EXPECT_EQ(stored("Fin_place"), "4,2,1,2,0");
}

TEST_F(RoundPlacingTest, AJudgesHeatPlaceIsStoredAsTheRoundsFieldsWant)
{
    for (const QString letter : {"F", "P"}) {
        makeRound(letter, "T", "I", letter == "F" ? 1 : 2);
        add(1, "Ames", "10.1");
        add(1, "Best", "10.2", 0, {{"jdhp", "1"}});
        ASSERT_TRUE(place());
        // The computed places stay 1 and 2 in the array although the judges gave Best a 1; their
        // place shows only in the next column.
        EXPECT_EQ(column(HeatPlace), "1,2");
        EXPECT_EQ(column(HeatPlaceShown), "1,1");
        if (letter == "F") {
            EXPECT_EQ(stored("Fin_heatplace"), "1,2"); // the final keeps the computed place
            EXPECT_EQ(stored("Fin_jdheatplace"), "0,1");
        } else {
            // A preliminary stores the place in force, so the judges' 1 replaces Best's computed 2
            // here and is also kept in its own field.
            EXPECT_EQ(stored("Pre_heatplace"), "1,1");
            EXPECT_EQ(stored("Pre_jdheatplace"), "0,1");
        }
        meet().execute("DELETE FROM Entry");
        meet().execute("DELETE FROM Athlete");
    }
}

TEST_F(RoundPlacingTest, PlacingAnEarlierRoundClearsTheFinalsPointsPlaces)
{
    makeRound("P", "T", "I", 2);
    add(1, "Ames", "10.1");
    // The outsider has an entry in the event but no row in the round. The maximum runs over the
    // whole table, so it is 0 only if the placing clears the event's entries beyond the rows it
    // ranks.
    const qint64 outsider = addAthlete("Out");
    addRow("Entry", {{"Event_ptr", event}, {"Ath_no", outsider}, {"Fin_ptsplace", 999}});
    meet().execute("UPDATE Entry SET Fin_ptsplace = 999");
    ASSERT_TRUE(place());
    EXPECT_EQ(meet().selectFirst("SELECT MAX(Fin_ptsplace) AS m FROM Entry")->toInt("m"), 0);
    EXPECT_EQ(stored("Pre_place"), "1");
    EXPECT_EQ(eventStat(), "2"); // already past the preliminaries: stays
}

TEST_F(RoundPlacingTest, OnlyARelaysScoreWhenTheMeetSaysSo)
{
    setMeet({{"score_Arelayonly", true}});
    makeRound("F", "T", "R");
    add(1, "Hawks", "40.0", 1, {{"letter", "A"}});
    add(1, "Hawks", "41.0", 1, {{"letter", "B"}});
    add(1, "Owls", "42.0", 2, {{"letter", "A"}});
    ASSERT_TRUE(place());
    // The B relay gets no heat place but still takes up the second rank, so the Owls are 3 and not
    // 2. Its place in the round remains too; only the 999 in the points place keeps it from
    // scoring.
    EXPECT_EQ(column(HeatPlace), "1,,3");
    EXPECT_EQ(column(PointsPlace), ",999,");
    EXPECT_EQ(column(Place), "1,2,3");
    EXPECT_EQ(stored("Fin_ptsplace"), "0,999,0");
}

TEST_F(RoundPlacingTest, AFinalRankedByAgeGradedMarksReadsThemWhole)
{
    setMeet({{"rank_agegraded", true}});
    // Graded marks of one foot, and of one minute, rank by their inches and seconds as well; the
    // raw marks rank the other way round.
    const struct {
        const char* trkField;
        const char* measure;
        const char* kind;
        const char* code;
        // 488.0 and 482.5 inches are 40 feet 8 and 40 feet 2.5, so reading only the feet would tie
        // them. In the same way 62.5 and 60.1 seconds both lie in the second minute.
        double graded[3]; // as stored: inches, metres or seconds
        const char* places;
    } cases[] = {{"F", "E", "R", "SP", {488.0, 492.0, 482.5}, "2,1,3"},
                 {"F", "M", "R", "SP", {12.40, 12.52, 12.48}, "3,1,2"},
                 {"T", "M", "A", "400", {62.5, 59.8, 60.1}, "3,1,2"}};
    for (const bool point : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(QString("%1 %2").arg(c.graded[0]).arg(point ? "point" : "comma").toStdString());
            session.services().setFormats(formatsWith(point));
            makeRound("F", c.trkField);
            round.kind = c.kind;
            state.resultMeasure = c.measure;
            state.ageGradeCode = c.code;
            const bool field = c.trkField == QString("F");
            for (int i = 0; i < 3; ++i) {
                // The raw marks 9, 8, 7 in the field and 70, 71, 72 on the track would both give
                // 1,2,3. No case expects that order, so a placing that used raw marks would fail
                // in each of them.
                const int r = add(1, QString("Ath%1").arg(i), field ? QString::number(9 - i) : QString::number(70 + i));
                // The graded mark goes to the meet only, after add and before place, so the
                // placing must fetch it from there.
                meet().execute("UPDATE Entry SET Fin_agegrade = ?, Fin_course = ? WHERE Ath_no = ?",
                               {c.graded[i], c.measure, round.rows.text(r, Competitor).toLongLong()});
            }
            ASSERT_TRUE(place());
            EXPECT_EQ(column(Place), QString::fromLatin1(c.places)) << column(AgeGradeShown).toStdString();
            EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join('|').toStdString();
            meet().execute("DELETE FROM Entry");
            meet().execute("DELETE FROM Athlete");
        }
    }
}

TEST_F(RoundPlacingTest, QualifiersByPlaceLeadTheRoundOrder)
{
    for (const QString trk : {"T", "F"}) {
        makeRound("P", trk, "I", 2);
        state.advanceByPlace = 2;
        state.openHeat = 1;
        // Heat 1 is on screen; heats 2 and 3 keep the heat places they have.
        const bool field = trk == "F";
        // Field marks are 100 less the time, which turns the order round, so one list of expected
        // places serves both kinds. QString::number keeps six significant digits, and 10.2 + 0.6
        // therefore reads as a plain 10.8.
        auto mark = [&](double time) { return QString::number(field ? 100 - time : time); };
        add(1, "A1", mark(10.5));
        add(1, "A2", mark(10.9));
        add(1, "A3", mark(10.2 + 0.6));
        add(2, "B1", mark(10.4), 0, {{"hp", "1"}});
        add(2, "B2", mark(10.45), 0, {{"hp", "2"}});
        add(2, "B3", mark(10.6), 0, {{"hp", "3"}});
        add(3, "C1", mark(10.7), 0, {{"hp", "1"}});
        add(3, "C2", mark(10.75), 0, {{"hp", "2"}});
        add(3, "C3", mark(10.1), 0, {{"hp", "3"}}); // fastest of all, third in its heat
        ASSERT_TRUE(place());
        EXPECT_EQ(column(HeatPlace, 1), "1,3,2") << trk.toStdString();
        // Heat winners by result, then the second places, then everyone else by result.
        EXPECT_EQ(column(Place), "2,9,6,1,4,8,3,5,7") << trk.toStdString();
        meet().execute("DELETE FROM Entry");
        meet().execute("DELETE FROM Athlete");
    }
}

TEST_F(RoundPlacingTest, JudgesHeatPlacesSeparateEqualMarksInAOneRoundEventWithAScorerLimit)
{
    setMeet({{"indmaxscorers_perteam", 3}});
    for (const QString trk : {"T", "F"}) {
        makeRound("F", trk);
        add(1, "Ames", "12.5", 0, {{"jdhp", "2"}});
        add(1, "Best", "12.5", 0, {{"jdhp", "1"}});
        ASSERT_TRUE(place());
        // Equal marks would share place 1; the judges' heat places split them, so Best is first
        // and Ames second. Two entrants stay under the limit of 3, which keeps the limit itself
        // from changing anything.
        EXPECT_EQ(column(Place), "2,1") << trk.toStdString();
        meet().execute("DELETE FROM Entry");
        meet().execute("DELETE FROM Athlete");
    }
}

TEST_F(RoundPlacingTest, GroupsArePlacedApartWithTheirOwnScorerLimits)
{
    setMeet({{"indmaxscorers_perteam", 2}, {"exhibition_getfinalsrank", true}});
    makeRound("F", "T", "I", 1, 2);
    const qint64 hawks = addRow("Team", {{"Team_name", "Hawks"}, {"Team_abbr", "HAWK"}});
    add(1, "A", "10.1", hawks, {{"group", "1"}});
    add(1, "B", "10.2", hawks, {{"group", "1"}, {"exh", true}}); // ranked, uses no slot
    add(1, "C", "10.3", hawks, {{"group", "1"}});
    add(1, "D", "10.4", hawks, {{"group", "1"}});
    add(1, "E", "10.5", 0, {{"group", "1"}});
    add(1, "F", "10.6", 0, {{"group", "1"}});
    add(2, "G", "11.0", hawks, {{"group", "2"}});
    add(2, "H", "11.1", hawks, {{"group", "2"}, {"dq", true}});
    ASSERT_TRUE(place());
    // Places count all ranked rows, including the exhibition row B and those over the limit. Group
    // 2 starts again at 1, and the disqualified H gets none.
    EXPECT_EQ(column(Place), "1,2,3,4,5,6,1,");
    // With a limit of two, A and C use the Hawks' slots in group 1 and B uses none, so D is the
    // one over the limit. G is not affected, because the count starts afresh in its group.
    EXPECT_EQ(column(PointsPlace), ",,,999,,,,");
    EXPECT_EQ(stored("Fin_ptsplace"), "0,0,0,999,0,0,0,0");
}

TEST_F(RoundPlacingTest, AResultBelowTheStandardGetsNoPlaceAndNoPoints)
{
    setMeet({{"scoreonly_ifexceedqualtime", true}, {"entryqual_faster", true}});
    makeRound("F");
    state.standardCheck = true;
    state.qualifyingMarks = GridArray(1, 1, 0, 3);
    for (int c = 0; c < 4; ++c)
        state.qualifyingMarks.set(1, c, QStringList({"0", "109", "11.00", "9999.99"})[c]);
    add(1, "Ames", "10.9");
    add(1, "Best", "11.5");
    ASSERT_TRUE(place());
    // 10.9 meets the limit of 11.00 and 11.5 does not. Best therefore loses both places, unlike a
    // row over the scorer limit, which keeps its place and loses only the points.
    EXPECT_EQ(column(HeatPlace), "1,");
    EXPECT_EQ(column(Place), "1,");
    EXPECT_EQ(column(PointsPlace), ",999");
    EXPECT_EQ(stored("Fin_ptsplace"), "0,999");
}

TEST_F(RoundPlacingTest, AMissingEntryRowIsSkippedAndTheOthersArePlaced)
{
    makeRound("F");
    add(1, "Ames", "10.1");
    const int best = add(1, "Best", "10.2");
    add(1, "Cole", "10.3");
    meet().execute("DELETE FROM Entry WHERE Ath_no = ?", {round.rows.text(best, Competitor).toInt()});
    ASSERT_TRUE(place());
    // Cole is stored as 3, not 2: Best still ranks through its row in memory, and only the writing
    // of its place is skipped.
    EXPECT_EQ(stored("Fin_place"), "1,-,3");
}

TEST_F(RoundPlacingTest, AFailureMidRunStoresNothingAndKeepsTheRows)
{
    setMeet({{"indmaxscorers_perteam", 2}});
    makeRound("P", "T", "I", 2);
    add(1, "Ames", "10.1");
    add(1, "Best", "10.2");
    // These values differ from what a placing would write, 0 and the heat places 1 and 2, so any
    // part of the run left in the meet would show.
    meet().execute("UPDATE Entry SET Fin_ptsplace = 999, Pre_heatplace = 7");
    const HeatArray before = round.rows;
    // The team look-up of the scorer limit fails after the heat places were written.
    meet().execute("ALTER TABLE Athlete RENAME TO AthleteGone");
    EXPECT_FALSE(place());
    EXPECT_TRUE(prompt().lastText().startsWith("Error updating finish places ! "));
    meet().execute("ALTER TABLE AthleteGone RENAME TO Athlete");
    EXPECT_EQ(stored("Fin_ptsplace"), "999,999");
    EXPECT_EQ(stored("Pre_heatplace"), "7,7");
    // The rows in memory go back as well: the heat places worked out before the failure are gone,
    // so the screen and the meet still agree.
    EXPECT_EQ(column(HeatPlace), ",");
    EXPECT_EQ(round.rows.text(1, Place), before.text(1, Place));
}

TEST_F(RoundPlacingTest, TheEventListShowsTheNewStatus)
{
    makeRound("F");
    GridArray list(1, 1, 0, 14);
    // state holds only a pointer to the grid, so the list has to live through all calls of place
    // below.
    state.eventList = &list;
    state.eventListRow = 1;
    const int ames = add(1, "Ames", "10.1");
    const int best = add(1, "Best", "0");
    // A result as the meet holds it: the placing reads the round's rows from the meet.
    auto storeTime = [&](int r, double time) {
        meet().execute("UPDATE Entry SET Fin_Time = ? WHERE Ath_no = ?", {time, round.rows.text(r, Competitor).toInt()});
    };
    ASSERT_TRUE(place());
    EXPECT_EQ(eventStat(), "1"); // Best has no result yet
    storeTime(best, 10.5);
    ASSERT_TRUE(place());
    EXPECT_EQ(eventStat(), "A");
    EXPECT_EQ(list.text(1, 3), "Done");
    EXPECT_EQ(list.text(1, 12), "A");
    EXPECT_EQ(list.text(1, 13), "D");
    // A result of 0 counts as none, so taking one away moves a finished event back from A to 1.
    storeTime(ames, 0);
    ASSERT_TRUE(place());
    EXPECT_EQ(eventStat(), "1");
    EXPECT_EQ(list.text(1, 3), "Seeded");
    // The entries stay in the meet. Blank names in the round's rows are enough for the round to
    // count as empty.
    for (int r = 1; r <= 2; ++r)
        round.rows.set(r, Name, " ");
    ASSERT_TRUE(place());
    EXPECT_EQ(eventStat(), "U");
    EXPECT_EQ(list.text(1, 3), "Un-Seeded");
    EXPECT_EQ(list.text(1, 13), "U");
}

TEST_F(RoundPlacingTest, HeatPlacingOfALargeRoundTouchesTheOpenHeatOnly)
{
    for (const bool point : {true, false}) {
        SystemFormats formats;
        formats.decimalPoint = point;
        session.services().setFormats(formats);
        setMeet({{"exhibition_getfinalsrank", true}});
        makeRound("P", "T", "I", 2);
        add(1, "Ames", local("10.23", point));
        add(1, "Best", local("10.230", point), 0, {{"jdhp", "3"}});
        add(1, "Cole", local("10.4", point));
        add(1, "Dunn", local("9.8", point), 0, {{"exh", true}});
        add(2, "Egan", local("9.0", point), 0, {{"hp", "4"}});
        ASSERT_TRUE(PlaceHeats(meet(), round, state, session.services(), prompt()));
        // Ames and Best tie at 1 and Cole gets 3. Dunn's 9.8 is the fastest in the heat, but this
        // exhibition row gets no heat place even with the ranking option on. Egan in heat 2 gets
        // no computed place and keeps the shown 4.
        EXPECT_EQ(column(HeatPlace), "1,1,3,,") << point;
        EXPECT_EQ(column(HeatPlaceShown), "1,3,3,,4") << point;
        EXPECT_EQ(stored("Pre_heatplace"), "1,3,3,0,4") << point; // the other heat keeps what it had
        // Placing heats leaves the places in the round unwritten; those come from PlaceRound.
        EXPECT_EQ(stored("Pre_place"), ",,,,") << point;
        meet().execute("DELETE FROM Entry");
        meet().execute("DELETE FROM Athlete");
    }
}

TEST_F(RoundPlacingTest, AgesForTheStandardSkipTheSexLetterAndReadBirthYears)
{
    makeRound("F");
    add(1, "Ames", "10.1", 0, {{"age", "M40"}});
    add(1, "Best", "10.1", 0, {{"age", "2008"}});
    EXPECT_EQ(StandardAge(round.rows, 1, false, meet()), 40);
    // A four-digit age text is taken as a year of birth. The fixed 12 can hold only because the
    // year is counted against the meet and not against today's date.
    EXPECT_EQ(StandardAge(round.rows, 2, false, meet()), 12);
    round.rows.set(1, AgeText, "W120");
    EXPECT_EQ(StandardAge(round.rows, 1, true, meet()), 120);
}

TEST(JudgesDecisionTest, TheRoundMustBeCompleteFirst)
{
    // One status can open one round and refuse another: in an event of two rounds, 2 allows P but
    // not F. The statuses fit NextEventStatus: S of three rounds is refused at 2 and allowed at B,
    // the status that follows once its results are in.
    const struct {
        const char* stat;
        const char* round;
        int rounds;
        bool allowed;
    } cases[] = {{"2", "P", 2, true}, {"2", "F", 2, false}, {"B", "F", 2, true}, {"1", "F", 1, false},
                 {"A", "F", 1, true}, {"S", "F", 1, true}, {"B", "S", 3, true}, {"2", "S", 3, false},
                 {"3", "Q", 4, true}, {"2", "Q", 4, false}, {"C", "F", 3, true}};
    for (const auto& c : cases)
        EXPECT_EQ(JudgesDecisionAllowed(c.stat, c.round, c.rounds), c.allowed) << c.stat << " " << c.round << c.rounds;
}

TEST(JudgesDecisionTest, EditedCellsAreCheckedAndTheirKeysFollow)
{
    SystemFormats point;
    // The place key ends in the place as five digits, after three digits that the check leaves
    // alone. The heat key is three digits of heat, three of heat place and five of place, so row 3
    // has 002, 001 and 00003.
    auto array = [](int n) {
        GridArray jd(1, n, 0, 15);
        for (int r = 1; r <= n; ++r) {
            jd.set(r, JDColumn::Place, QString::number(r));
            jd.set(r, JDColumn::Heat, "2");
            jd.set(r, JDColumn::HeatPlace, "1");
            jd.set(r, JDColumn::PlaceKey, "001" + velmora::common::PadLeft(QString::number(r), 5, "0"));
            jd.set(r, JDColumn::HeatKey, "002001" + velmora::common::PadLeft(QString::number(r), 5, "0"));
        }
        return jd;
    };
    GridArray eight = array(8);
    // An empty answer means accepted. The ceiling is 36 as long as the array has fewer rows, and
    // the number of rows above that, as the array of 40 shows below.
    EXPECT_EQ(CheckJudgesDecisionCell(eight, 3, JDColumn::JudgesPlace, "36 ", point), "");
    EXPECT_EQ(CheckJudgesDecisionCell(eight, 3, JDColumn::JudgesPlace, "37 ", point),
              "JD Places must be a number from 0 to 8 !");
    EXPECT_EQ(CheckJudgesDecisionCell(eight, 3, JDColumn::JudgesPlace, "99999", point),
              "JD Places must be a number from 0 to 8 !");
    EXPECT_EQ(CheckJudgesDecisionCell(eight, 3, JDColumn::JudgesPlace, "1 ", point), "");
    // The check also writes to the array: the cell is trimmed and the key takes the judges' place
    // 1 instead of row 3's own place.
    EXPECT_EQ(eight.text(3, JDColumn::JudgesPlace), "1");
    EXPECT_EQ(eight.text(3, JDColumn::PlaceKey), "00100001");
    EXPECT_EQ(CheckJudgesDecisionCell(eight, 5, JDColumn::JudgesHeatPlace, "3 ", point), "");
    EXPECT_EQ(eight.text(5, JDColumn::HeatKey), "00200300005");
    EXPECT_EQ(CheckJudgesDecisionCell(eight, 5, JDColumn::JudgesPlace, "4", point), "");
    // The heat key ends in the place as well, so a judges' place has to change both keys. The
    // judges' heat place 3 set before remains in the middle part.
    EXPECT_EQ(eight.text(5, JDColumn::HeatKey), "00200300004");
    EXPECT_EQ(CheckJudgesDecisionCell(eight, 3, JDColumn::JudgesPlace, " ", point), "");
    EXPECT_EQ(eight.text(3, JDColumn::PlaceKey), "00100003"); // blank: its own place again

    GridArray forty = array(40);
    EXPECT_EQ(CheckJudgesDecisionCell(forty, 1, JDColumn::JudgesPlace, "40", point), "");
    EXPECT_EQ(CheckJudgesDecisionCell(forty, 1, JDColumn::JudgesPlace, "41", point),
              "JD Places must be a number from 0 to 40 !");
    GridArray many = array(120);
    const QString heatRefusal = "JD Heat Places should be a number from 0 to number of athletes/relays in a heat/flight !";
    // Heat places follow the same ceiling but stop at 99, even with 120 rows.
    EXPECT_EQ(CheckJudgesDecisionCell(many, 1, JDColumn::JudgesHeatPlace, "99", point), "");
    EXPECT_EQ(CheckJudgesDecisionCell(many, 1, JDColumn::JudgesHeatPlace, "100", point), heatRefusal);
    GridArray ten = array(10);
    EXPECT_EQ(CheckJudgesDecisionCell(ten, 1, JDColumn::JudgesHeatPlace, "36", point), "");
    EXPECT_EQ(CheckJudgesDecisionCell(ten, 1, JDColumn::JudgesHeatPlace, "37", point), heatRefusal);

    const QString pointsRefusal = "JD Points limited to 0 to 999 or -1 to indicate no points !";
    for (const bool usePoint : {true, false}) {
        const SystemFormats formats = formatsWith(usePoint);
        for (const char* ok : {"-1", "0", "999", "12.5", " "})
            EXPECT_EQ(CheckJudgesDecisionCell(ten, 1, JDColumn::JudgesPoints, local(ok, usePoint), formats), "") << ok;
        // -1 is the only negative value taken, so -0.5 is refused, and the upper end is exact: 999
        // passes and 999.5 does not. Two decimal marks give a message of their own.
        for (const char* refused : {"999.5", "1000", "-2", "-0.5"})
            EXPECT_EQ(CheckJudgesDecisionCell(ten, 1, JDColumn::JudgesPoints, local(refused, usePoint), formats),
                      pointsRefusal)
                << refused;
        EXPECT_EQ(CheckJudgesDecisionCell(ten, 1, JDColumn::JudgesPoints, local("1.2.3", usePoint), formats),
                  "Invalid decimal place !");
    }
    // A column that cannot be edited answers with a single blank, which is neither the empty text
    // for accepted nor a message to show.
    EXPECT_EQ(CheckJudgesDecisionCell(ten, 1, JDColumn::Name, "x", point), " ");

    // Row 5 had judges' place 4 and heat place 3. The reset blanks both and builds the key again
    // from its own heat place 1 and place 5.
    ResetJudgesDecisions(eight);
    EXPECT_EQ(eight.text(5, JDColumn::JudgesPlace), " ");
    EXPECT_EQ(eight.text(5, JDColumn::JudgesHeatPlace), " ");
    EXPECT_EQ(eight.text(5, JDColumn::HeatKey), "00200100005");
    EXPECT_EQ(eight.text(3, JDColumn::PlaceKey), "00100003");
}

TEST_F(RoundPlacingTest, TheJudgesDecisionArrayHoldsThePlacedRowsInPlaceOrder)
{
    makeRound("F");
    add(1, "Ames", "10.3");
    add(1, "Best", "10.1");
    add(1, "Cole", "0");
    add(2, "Dunn", "10.2");
    round.rows.set(4, CompNo, "17");
    ASSERT_TRUE(place());
    const GridArray jd = BuildJudgesDecisionArray(round, session.services());
    // Cole has no result and so no place, which leaves three of the four rows.
    ASSERT_EQ(jd.rowCount(), 3);
    QStringList names, keys;
    for (int r = 1; r <= 3; ++r) {
        names << jd.text(r, JDColumn::Name);
        keys << jd.text(r, JDColumn::PlaceKey) + "/" + jd.text(r, JDColumn::HeatKey);
    }
    EXPECT_EQ(names, QStringList({"Best", "#17 Dunn", "Ames"}));
    // Dunn's heat place part is 000, because only heat 1 was given heat places by this run. The
    // place keys are just the five digits here, without the leading three of the array made by
    // hand above.
    EXPECT_EQ(keys, QStringList({"00001/00100100001", "00002/00200000002", "00003/00100200003"}));
    // The sorted order no longer tells where a row came from, so its number is kept: Dunn is
    // second here but row 4 of the round.
    EXPECT_EQ(jd.text(2, JDColumn::RoundRow), "4");
}

TEST_F(RoundPlacingTest, AcceptedJudgesDecisionsAreStoredAndOnlyAPlaceReplaces)
{
    makeRound("F");
    add(1, "Ames", "10.1");
    add(1, "Best", "10.1");
    add(1, "Cole", "10.3");
    ASSERT_TRUE(place());
    EXPECT_EQ(column(Place), "1,1,3");
    GridArray jd = BuildJudgesDecisionArray(round, session.services());
    // The array is in place order and not in the order of add, so rows are found by name; 0 means
    // not found, as rows start at 1.
    auto rowOf = [&](const QString& name) {
        for (int r = 1; r <= jd.lastRow(); ++r)
            if (jd.text(r, JDColumn::Name) == name)
                return r;
        return 0;
    };
    // Nothing changed: nothing written, nothing to place.
    JudgesDecisionResult result = ApplyJudgesDecisionArray(meet(), round, jd, false, session.services(), prompt());
    EXPECT_TRUE(result.completed);
    EXPECT_FALSE(result.anyChange);

    // Only a judges' heat place: stored, but the round keeps its places.
    jd.set(rowOf("Cole"), JDColumn::JudgesHeatPlace, "2");
    result = ApplyJudgesDecisionArray(meet(), round, jd, false, session.services(), prompt());
    EXPECT_TRUE(result.anyChange);
    // The two flags differ so that a caller can tell a change that was only stored from one that
    // needs the round's places worked out again.
    EXPECT_FALSE(result.placeChanged);
    EXPECT_EQ(stored("Fin_jdheatplace"), "0,0,2");
    EXPECT_EQ(column(HeatPlaceShown), "1,1,2");

    jd.set(rowOf("Best"), JDColumn::JudgesPlace, "2");
    jd.set(rowOf("Ames"), JDColumn::JudgesPoints, "-1");
    jd.set(rowOf("Cole"), JDColumn::JudgesPoints, "12.5");
    result = ApplyJudgesDecisionArray(meet(), round, jd, false, session.services(), prompt());
    EXPECT_TRUE(result.placeChanged);
    EXPECT_EQ(stored("Fin_jdplace"), ",2,");
    EXPECT_EQ(stored("JDEv_score"), "-1,,12.5");
    // The judges' 2 splits the tie on screen as soon as it is applied, and the placing after it
    // must not undo that.
    EXPECT_EQ(column(PlaceShown), "1,2,3");
    // The -1 is stored but shown as blank, since it means no points; 12.5 shows as it is.
    EXPECT_EQ(column(EventPointsShown), ",,12.5");
    ASSERT_TRUE(place());
    EXPECT_EQ(column(PlaceShown), "1,2,3");

    // Blank again: the computed place counts once more.
    jd.set(rowOf("Best"), JDColumn::JudgesPlace, " ");
    result = ApplyJudgesDecisionArray(meet(), round, jd, false, session.services(), prompt());
    EXPECT_TRUE(result.placeChanged);
    // Clearing a judges' place stores 0, while the rows never given one stay empty.
    EXPECT_EQ(stored("Fin_jdplace"), ",0,");
    EXPECT_EQ(column(PlaceShown), "1,1,3");
}

TEST_F(RoundPlacingTest, JudgesPointsOfASubEventAreRefused)
{
    makeRound("F");
    add(1, "Ames", "10.1");
    ASSERT_TRUE(place());
    GridArray jd = BuildJudgesDecisionArray(round, session.services());
    // The round becomes a sub-event only after the array was built, so it is the applying that has
    // to refuse the points.
    round.multPtr = 5;
    jd.set(1, JDColumn::JudgesPoints, "3");
    jd.set(1, JDColumn::JudgesPlace, "2");
    const JudgesDecisionResult result = ApplyJudgesDecisionArray(meet(), round, jd, false, session.services(), prompt());
    EXPECT_FALSE(result.completed);
    EXPECT_EQ(prompt().lastText(), "JD Points cannot be stored for a sub-event of a combined event !");
    // The judges' place in the same row would be valid alone, but one refused value stops the
    // whole array and nothing reaches the round.
    EXPECT_EQ(column(JudgesPlace), "");
}

TEST_F(RoundPlacingTest, QualifiersByPlaceComeFromTheRoundsTopField)
{
    makeRound("P", "T", "I", 4);
    meet().execute("UPDATE Event SET Adv_How = '2', Top_no1 = 2, Top_no2 = 3, Top_no3 = 4");
    const struct {
        const char* letter;
        int rounds;
        int top;
    } cases[] = {{"P", 4, 2}, {"Q", 4, 3}, {"S", 3, 3}, {"S", 4, 4}, {"F", 4, 0}, {"P", 1, 0}};
    for (const auto& c : cases) {
        round.roundLetter = c.letter;
        round.rounds = c.rounds;
        EXPECT_EQ(RoundAdvanceByPlace(meet(), round), c.top) << c.letter << c.rounds;
    }
    meet().execute("UPDATE Event SET Adv_How = '1'");
    round.roundLetter = "P";
    EXPECT_EQ(RoundAdvanceByPlace(meet(), round), 0); // by time alone
}

} // namespace
} // namespace velmora::test
