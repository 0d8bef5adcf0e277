/*
 * Checks how single athletes and relays are put into the lanes of a preview round.
 * BuildEligibleAthleteArray lists who may be entered, FillEmptyLane and DropListEntry bring
 * someone from the meet into an open lane, and DropGridRow and ApplyRowNumberEdit rearrange those
 * already there. The heat array, the eligible list and the scratch lists share this state, so a
 * placement has to update them together. The fixture adds two teams and one event to the meet, and
 * round() builds the heat array that the edits work on.
 */
#include "seeding/PreviewPlacement.h"
#include "seeding/SeedPreview.h"

#include "common/HeatArray.h"
#include "common/SystemFormats.h"

#include "SeedMenuFixture.h"

#include <QLocale>
#include <QRandomGenerator>

using namespace velmora;
using namespace velmora::seeding;
using namespace velmora::common::HeatColumn;
using velmora::common::GridArray;
using velmora::common::HeatArray;
namespace ec = velmora::seeding::EligibleColumn;

namespace {

// Passed in wherever birth dates are limited by the current day, so the expected lists do not
// change with the day the tests run.
const QDate Today(2026, 6, 1);

class PreviewPlacementTest : public test::SeedMenuFixture {
protected:
    void SetUp() override
    {
        // This override replaces the base version, so that one has to be called by hand.
        SeedMenuFixture::SetUp();
        // The lower-case name matters to the relay list test: sorted with regard to case, central
        // would come after Unattached. Only this team has a Team_lsc, which shows up there as
        // CEN-NE.
        central = addRow("Team", {{"Team_name", "central"}, {"Team_short", "Central"}, {"Team_abbr", "CEN"},
                                  {"Team_lsc", "NE"}});
        bay = addRow("Team", {{"Team_name", "Bay Harbour"}, {"Team_short", "Bay"}, {"Team_abbr", "BAY"}});
        event = addEvent(5, 1, "U", 0, {{"Low_age", 15}, {"High_Age", 18}, {"Div_no", 2}});
    }

    qint64 athlete(const QString& last, const QString& sex, int age, qint64 team, const QDate& born = {})
    {
        QVariantMap values{{"Last_name", last}, {"First_name", "Pat"}, {"Ath_Sex", sex}, {"Ath_age", age},
                           {"Team_no", team}, {"Comp_no", 500 + age}, {"Reg_no", "R" + last}};
        if (born.isValid())
            values.insert("Birth_date", born);
        return addRow("Athlete", values);
    }

    // One heat of `lanes` lanes of the event; lane k holds competitor numbers[k - 1] (0 for open).
    HeatArray round(const QList<qint64>& numbers, const QString& kind = "I", int heats = 1)
    {
        // The count of numbers must divide evenly by heats. With 24 numbers in 3 heats there are 8
        // lanes, and row 9 is heat 2, lane 1.
        const int lanes = int(numbers.size()) / heats;
        HeatArray a(1, int(numbers.size()), 0, common::HeatArrayShortLastColumn);
        for (int r = 1; r <= numbers.size(); ++r) {
            for (int c = 0; c <= common::HeatArrayShortLastColumn; ++c)
                a.set(r, c, " ");
            const QString heat = QString::number((r - 1) / lanes + 1);
            const QString lane = QString::number((r - 1) % lanes + 1);
            a.set(r, Mark, QString::number(r));
            a.set(r, EventPtr, QString::number(event));
            a.set(r, IndRel, kind);
            a.set(r, Round, "F");
            a.set(r, Heat, heat);
            a.set(r, Lane, lane);
            a.set(r, SortKey, common::HeatSortKey(heat, lane));
            if (numbers.at(r - 1) > 0) {
                a.set(r, Competitor, QString::number(numbers.at(r - 1)));
                a.set(r, Name, "Occupant " + QString::number(r));
                // In a relay round the competitor is the team's number and this column holds the
                // relay's letter, so a team is told apart from its second relay only by both
                // together. The fixed TeamNo and RelayNo below are easy to recognise if they are
                // wrongly left behind.
                a.set(r, TeamAbbr, kind == "R" ? "A" : "XYZ");
                a.set(r, TeamNo, "77");
                a.set(r, RelayNo, "912");
            }
        }
        return a;
    }

    QStringList listed(const GridArray& list, int column = ec::Name)
    {
        // An empty list is caught by rowCount before lastRow is used. Names are padded with
        // blanks, so they are trimmed for the comparison.
        QStringList out;
        for (int r = 1; list.rowCount() > 0 && r <= list.lastRow(); ++r)
            out << list.text(r, column).trimmed();
        return out;
    }

    qint64 central = 0;
    qint64 bay = 0;
    qint64 event = 0;
};

TEST_F(PreviewPlacementTest, EligibleListFiltersBySexAgesTeamAndDivisionDates)
{
    athlete("Ames", "M", 16, central, {2010, 3, 1});
    athlete("Young", "M", 12, bay, {2014, 3, 1});
    athlete("Cole", "F", 17, bay, {2009, 3, 1});
    athlete("Old", "M", 30, central, {1996, 3, 1});
    // Division 2 runs from 2008 to 2011 births.
    GridArray& cache = session.DivisionCache();
    // cache is a reference, so this replaces the session's own division table. Division 1 is left
    // without dates for the last check of the test.
    cache = GridArray(1, 2, 0, 9);
    cache.set(1, 0, "1");
    cache.set(2, 0, "2");
    cache.set(2, 3, "2008-01-01");
    cache.set(2, 4, "2011-12-31");

    struct Case {
        const char* name;
        QString gender;
        bool dates;
        bool ageUps;
        int team; // 0 all, 1 central, 2 bay
        QStringList expected;
    };
    // The event takes ages 15 to 18. Age-ups open only the lower end: Young at 12 comes in, while
    // Old at 30 stays out. By dates, Young's birth in 2014 lies after the division's last day in
    // 2011, and is accepted once the range runs to Today.
    const QList<Case> cases{
        {"men by ages", "M", false, false, 0, {"Ames, Pat"}},
        {"men with age-ups", "M", false, true, 0, {"Ames, Pat", "Young, Pat"}},
        {"mixed by ages", "X", false, false, 0, {"Ames, Pat", "Cole, Pat"}},
        {"mixed, one team", "X", false, false, 2, {"Cole, Pat"}},
        {"women by division dates", "F", true, false, 0, {"Cole, Pat"}},
        {"men by division dates", "M", true, false, 0, {"Ames, Pat"}},
        {"dates with age-ups run to today", "M", true, true, 0, {"Ames, Pat", "Young, Pat"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        meet().execute("UPDATE Event SET Event_gender = ? WHERE Event_ptr = ?", {c.gender, event});
        session.MeetSettings().usedivision_birthdateranges = c.dates;
        GridArray list;
        QString message;
        const qint64 team = c.team == 1 ? central : c.team == 2 ? bay : 0;
        ASSERT_EQ(BuildEligibleAthleteArray(list, session, round({0, 0}), int(team), 2, c.ageUps, Today, &message),
                  EligibleBuild::Built);
        EXPECT_EQ(listed(list), c.expected);
        EXPECT_TRUE(message.isEmpty());
    }
    // The lane fill keeps the division's last birth date even with age-ups.
    meet().execute("UPDATE Event SET Event_gender = 'M' WHERE Event_ptr = ?", {event});
    session.MeetSettings().usedivision_birthdateranges = true;
    // Read after the update above, so the facts hold the men's event. For division 2 just Ames,
    // born in 2010, fits. Division 1 has no dates, so the range starts on 1 January 1917 and takes
    // in Ames, Young and Old, and Cole is left out by sex.
    const PreviewEventFacts facts = ReadPreviewEvent(session, event);
    EXPECT_EQ(EligibleAthletes(session, facts, 0, 2, true, false, Today).size(), 1u);
    // A division without dates runs from 1 January 109 years back to today.
    EXPECT_EQ(EligibleAthletes(session, facts, 0, 1, false, false, Today).size(), 3u);
}

TEST_F(PreviewPlacementTest, EligibleListMarksWhoStandsInTheRoundAndSaysWhenNobodyFits)
{
    const qint64 ames = athlete("Ames", "M", 16, central);
    // No team has this number, yet the athlete must still be listed instead of dropping out with
    // the missing team.
    athlete("Best", "M", 16, 999);
    GridArray list;
    QString message;
    ASSERT_EQ(BuildEligibleAthleteArray(list, session, round({0, ames}), 0, 0, false, Today, &message),
              EligibleBuild::Built);
    EXPECT_EQ(list.text(1, ec::InRound), "Y");
    EXPECT_EQ(list.text(1, ec::HeatLane), "1/2");
    EXPECT_EQ(list.text(1, ec::Abbr), "CEN");
    EXPECT_EQ(list.text(1, ec::Name).size(), 30);
    EXPECT_EQ(list.text(1, ec::Number), QString::number(ames));
    EXPECT_EQ(list.text(1, ec::CompNo), "516");
    // A team that is not there reads "Unknown".
    EXPECT_EQ(list.text(2, ec::InRound), "N");
    EXPECT_EQ(list.text(2, ec::TeamName), "Unknown");
    EXPECT_EQ(list.text(2, ec::Abbr).trimmed(), "");
    EXPECT_EQ(listed(list, ec::Position), (QStringList{"1", "2"}));

    EXPECT_EQ(BuildEligibleAthleteArray(list, session, round({0, ames}), int(bay), 0, false, Today, &message),
              EligibleBuild::NoAthletes);
    EXPECT_EQ(message, "No athletes found for " + session.MeetSettings().TeamWord + " selected !");
    EXPECT_EQ(NoAthletesForLaneMessage(int(bay), "School"), "No athletes found for School !");
    EXPECT_EQ(NoAthletesForLaneMessage(0, "Team"), "No athletes found !");

    // Only the first row names the missing event, and that is enough for the list to be refused.
    HeatArray gone = round({0, 0});
    gone.set(1, EventPtr, "4242");
    EXPECT_EQ(BuildEligibleAthleteArray(list, session, gone, 0, 0, false, Today, &message), EligibleBuild::NoEvent);
    EXPECT_EQ(message, "Problem opening events file ");
}

TEST_F(PreviewPlacementTest, RelayListHoldsEveryTeamByNameWithoutRegardToCase)
{
    session.MeetSettings().Punct_teams = false;
    session.MeetSettings().ucase_teams = true;
    GridArray list;
    QString message;
    // A relay round lists teams in place of athletes. UNATTACHED is not one of the two teams added
    // in SetUp. ucase_teams changes what is shown, not the order, and the abbreviation carries the
    // Team_lsc, which the athlete list leaves out.
    ASSERT_EQ(BuildEligibleAthleteArray(list, session, round({0, 0}, "R"), 0, 0, false, Today, &message),
              EligibleBuild::Built);
    EXPECT_EQ(listed(list), (QStringList{"BAY HARBOUR", "CENTRAL", "UNATTACHED"}));
    EXPECT_EQ(list.text(2, ec::Abbr), "CEN-NE");
    EXPECT_EQ(list.text(2, ec::TeamName), "CENTRAL         ");
    EXPECT_EQ(list.text(2, ec::InRound), "N");

    meet().execute("UPDATE Event SET Multi_age = 1 WHERE Event_ptr = ?", {event});
    EXPECT_EQ(BuildEligibleAthleteArray(list, session, round({0, 0}, "R"), 0, 0, false, Today, &message),
              EligibleBuild::RelaysMenuOnly);
    EXPECT_EQ(message, "For relays with multiple age groups, new entries are only permitted from the Relays Menu.");
}

TEST_F(PreviewPlacementTest, FillingAnOpenLaneWritesTheAthleteWithHisTeamAndSeedMark)
{
    for (const bool comma : {false, true}) {
        SCOPED_TRACE(comma ? "decimal comma" : "decimal point");
        session.services().setFormats(common::systemFormatsOf(comma ? QLocale(QLocale::German, QLocale::Germany)
                                                                    : QLocale(QLocale::English, QLocale::UnitedStates)));
        const qint64 ames = athlete("Ames", "M", 16, central);
        const qint64 noEntry = athlete("Best", "M", 16, bay);
        addRow("Entry", {{"Event_ptr", event}, {"Ath_no", ames}, {"ConvSeed_time", 11.25}});
        HeatArray heats = round({0, 0});
        // What a scratched occupant left in lane 1 must not reach the new one.
        heats.set(1, TeamNo, "77");
        heats.set(1, RelayNo, "912");
        // Column 0 holds the number and column 1 the relay letter, blank for an athlete. Placing
        // someone must blank his row here, or he would stand in a lane and on the scratch list at
        // once.
        GridArray scratches = NewScratchList();
        scratches.redimPreserve(2);
        scratches.set(2, 0, QString::number(ames));
        scratches.set(2, 1, " ");
        GridArray list;
        BuildEligibleAthleteArray(list, session, heats, 0, 0, false, Today, nullptr);
        const PlacementContext context{"I", 1, "T", "A"};

        // The mark 11.25 comes from the Entry row and is shown with the separator of the formats
        // set above. The same call marks the list row with Y and 1/1.
        ASSERT_EQ(FillEmptyLane(session, heats, 1, ames, context, scratches, &list), Placement::Placed);
        EXPECT_EQ(heats.text(1, Competitor), QString::number(ames));
        EXPECT_EQ(heats.text(1, Name), QString("Ames, Pat").leftJustified(30));
        EXPECT_EQ(heats.text(1, TeamNo), QString::number(central));
        EXPECT_EQ(heats.text(1, TeamAbbr), "CEN");
        EXPECT_EQ(heats.text(1, TeamShort), "Central");
        EXPECT_EQ(heats.text(1, SeedShown), comma ? "11,25" : "11.25");
        EXPECT_EQ(heats.text(1, RelayNo).trimmed(), "");
        EXPECT_EQ(scratches.text(2, 0), " ");
        const int listRow = list.text(1, ec::Number) == QString::number(ames) ? 1 : 2;
        EXPECT_EQ(list.text(listRow, ec::InRound), "Y");
        EXPECT_EQ(list.text(listRow, ec::HeatLane), "1/1");

        // Without an entry the lane shows the no-time word.
        ASSERT_EQ(FillEmptyLane(session, heats, 2, noEntry, context, scratches, nullptr), Placement::Placed);
        EXPECT_EQ(heats.text(2, SeedShown), "NT");

        // One who already stands in the round moves into the chosen lane.
        HeatArray moving = round({ames, 0, 0});
        // Ames already has lane 1, so the call moves him and opens that lane, leaving him in the
        // round once. Position and sort key belong to the row and do not travel with him.
        ASSERT_EQ(FillEmptyLane(session, moving, 3, ames, context, scratches, nullptr), Placement::Moved);
        EXPECT_EQ(moving.text(3, Competitor), QString::number(ames));
        EXPECT_EQ(moving.text(1, Competitor).trimmed(), "");
        EXPECT_EQ(moving.text(3, Mark), "3");
        EXPECT_EQ(moving.text(3, SortKey), "0000100003");
        // A filled lane or a missing athlete changes nothing.
        EXPECT_EQ(FillEmptyLane(session, moving, 3, noEntry, context, scratches, nullptr), Placement::Refused);
        EXPECT_EQ(FillEmptyLane(session, moving, 1, 999999, context, scratches, nullptr), Placement::Refused);
        // The loop adds both athletes again for the second number format, so the tables are
        // emptied first; otherwise the list would hold the athletes twice.
        meet().execute("DELETE FROM Entry");
        meet().execute("DELETE FROM Athlete");
    }
}

TEST_F(PreviewPlacementTest, DropsFromTheListTakeOpenLanesAndTheTeamsNextLetter)
{
    const qint64 ames = athlete("Ames", "M", 16, central);
    GridArray athleteScr = NewScratchList();
    GridArray relayScr = NewScratchList();
    const PlacementContext individual{"I", 1, "T", "A"};
    HeatArray heats = round({0, 4242});
    GridArray list;
    BuildEligibleAthleteArray(list, session, heats, 0, 0, false, Today, nullptr);
    ASSERT_EQ(list.rowCount(), 1);
    // Lane 2 is held by someone who is not on the list, and a drop from the list does not push an
    // occupant out.
    EXPECT_EQ(DropListEntry(session, heats, 2, list, 1, individual, athleteScr, relayScr), Placement::Refused);
    ASSERT_EQ(DropListEntry(session, heats, 1, list, 1, individual, athleteScr, relayScr), Placement::Placed);
    EXPECT_EQ(heats.text(1, Competitor), QString::number(ames));
    EXPECT_EQ(heats.text(1, TeamNo), QString::number(central));
    EXPECT_EQ(heats.text(1, SeedShown), "NT");
    EXPECT_EQ(list.text(1, ec::InRound), "Y");
    // Once in the round the athlete is not dropped a second time.
    heats.set(2, Name, " ");
    heats.set(2, Competitor, " ");
    // The lane is open now, so the refusal comes from Ames being in the round. FillEmptyLane would
    // move him in the same situation.
    EXPECT_EQ(DropListEntry(session, heats, 2, list, 1, individual, athleteScr, relayScr), Placement::Refused);

    // Relays: A and C are taken, so B comes next, then D; a scratched B comes off the list.
    const PlacementContext relays{"R", 1, "T", "A"};
    addRow("Relay", {{"Event_ptr", event}, {"Team_no", central}, {"Team_ltr", "B"}, {"ConvSeed_time", 44.5}});
    // Lane 1 gets letter A from round() and lane 3 is set to C, which leaves B as the first free
    // letter. The seed mark of 44.5 belongs to relay B and is shown only because that letter was
    // chosen.
    HeatArray relay = round({central, 0, central, 0, 0}, "R");
    relay.set(3, TeamAbbr, "C");
    GridArray teams;
    ASSERT_EQ(BuildEligibleAthleteArray(teams, session, relay, 0, 0, false, Today, nullptr), EligibleBuild::Built);
    const int centralRow = teams.text(1, ec::Number) == QString::number(central) ? 1 : 2;
    relayScr.redimPreserve(2);
    relayScr.set(2, 0, QString::number(central));
    relayScr.set(2, 1, "B");
    ASSERT_EQ(DropListEntry(session, relay, 2, teams, centralRow, relays, athleteScr, relayScr), Placement::Placed);
    EXPECT_EQ(relay.text(2, TeamAbbr), "B");
    EXPECT_EQ(relay.text(2, TeamNo), QString::number(central));
    EXPECT_EQ(relay.text(2, SeedShown), "44.50");
    EXPECT_EQ(relayScr.text(2, 0), " ");
    // Unlike an athlete, a team may be dropped again while it is in the round. A, B and C are in
    // use now, so the relay becomes D.
    ASSERT_EQ(DropListEntry(session, relay, 4, teams, centralRow, relays, athleteScr, relayScr), Placement::Placed);
    EXPECT_EQ(relay.text(4, TeamAbbr), "D");

    // A team that has used every letter gets no 27th relay.
    HeatArray full = round(QList<qint64>(27, central), "R");
    for (int r = 1; r <= 26; ++r)
        full.set(r, TeamAbbr, QString(QChar(u'A' + r - 1)));
    full.set(27, Name, " ");
    full.set(27, Competitor, " ");
    QString refusal;
    EXPECT_EQ(DropListEntry(session, full, 27, teams, centralRow, relays, athleteScr, relayScr, &refusal),
              Placement::Refused);
    EXPECT_EQ(refusal, "This team already has a relay for every letter from A to Z.");
    EXPECT_EQ(full.text(27, Competitor), " ");
}

TEST_F(PreviewPlacementTest, DropsInsideTheGridExchangePlacesUnlessOnThemselves)
{
    struct Case {
        const char* name;
        QString kind;
        QList<qint64> numbers;
        QStringList letters;
        int source;
        int target;
        Placement expected;
    };
    const QList<Case> cases{
        {"onto an open lane", "I", {11, 0, 12}, {}, 1, 2, Placement::Moved},
        {"open lane onto a name", "I", {11, 0, 12}, {}, 2, 3, Placement::Moved},
        {"onto itself", "I", {11, 0, 12}, {}, 1, 1, Placement::Unchanged},
        {"open lane onto open lane", "I", {0, 0, 12}, {}, 1, 2, Placement::Unchanged},
        {"relay B onto A of the team", "R", {11, 11, 12}, {"A", "B", "A"}, 2, 1, Placement::Moved},
        {"relay onto the same letter", "R", {11, 11, 12}, {"A", "A", "A"}, 2, 1, Placement::Unchanged},
        {"past the last row", "I", {11, 0, 12}, {}, 1, 4, Placement::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeatArray heats = round(c.numbers, c.kind);
        for (int i = 0; i < c.letters.size(); ++i)
            heats.set(i + 1, TeamAbbr, c.letters.at(i));
        // Number and letter are taken together because in the relay cases both rows hold team 11.
        // For an open source lane the text is blank, so the check then demands that the target
        // ends up open.
        const QString moving = heats.text(c.source, Competitor) + heats.text(c.source, TeamAbbr);
        EXPECT_EQ(DropGridRow(heats, c.source, c.target, c.kind, nullptr), c.expected);
        if (c.expected == Placement::Moved) {
            EXPECT_EQ(heats.text(c.target, Competitor) + heats.text(c.target, TeamAbbr), moving);
        }
        // Checked for the refused and unchanged cases too: whatever the outcome, positions and
        // keys must match the rows.
        for (int r = 1; r <= heats.lastRow(); ++r) {
            EXPECT_EQ(heats.text(r, Mark), QString::number(r));
            EXPECT_EQ(heats.text(r, SortKey), common::HeatSortKey(heats.text(r, Heat), heats.text(r, Lane)));
        }
    }
    // The list follows both athletes of a swap.
    GridArray list(1, 2, 0, EligibleLastColumn);
    list.set(1, ec::Number, "11");
    list.set(2, ec::Number, "12");
    HeatArray heats = round({11, 0, 12});
    // Athlete 11 goes from lane 1 to lane 3 and 12 comes back to lane 1, so two list rows need a
    // new place, not just the dragged one.
    DropGridRow(heats, 1, 3, "I", &list);
    EXPECT_EQ(list.text(1, ec::HeatLane), "1/3");
    EXPECT_EQ(list.text(2, ec::HeatLane), "1/1");
}

TEST_F(PreviewPlacementTest, RandomEditsKeepEveryOccupantInOneLaneAndTheRowsInKeyOrder)
{
    QRandomGenerator random(40);
    QList<qint64> numbers;
    // Every third lane is open, which gives 8 open lanes and 16 athletes with different numbers.
    // The counts at the end rest on this.
    for (int i = 0; i < 24; ++i)
        numbers << (i % 3 == 0 ? 0 : 100 + i);
    HeatArray heats = round(numbers, "I", 3);
    for (int step = 0; step < 300; ++step) {
        // The upper bound is left out of the draw, so rows run from 1 to 24. Both may be the same
        // row, which must change nothing.
        const int a = random.bounded(1, 25);
        const int b = random.bounded(1, 25);
        if (step % 2)
            DropGridRow(heats, a, b, "I", nullptr);
        else
            ApplyRowNumberEdit(heats, a, QString::number(b));
    }
    // Looking for doubles alone would miss an athlete who was lost, so the size of seen is
    // compared as well. The 24 different keys show that no lane was lost or repeated.
    QSet<QString> seen;
    QSet<QString> keys;
    for (int r = 1; r <= heats.lastRow(); ++r) {
        EXPECT_EQ(heats.text(r, Mark), QString::number(r));
        if (r > 1) {
            EXPECT_LT(heats.text(r - 1, SortKey), heats.text(r, SortKey));
        }
        keys.insert(heats.text(r, SortKey));
        const QString occupant = heats.text(r, Competitor).trimmed();
        if (!occupant.isEmpty()) {
            EXPECT_FALSE(seen.contains(occupant)) << occupant.toStdString();
            seen.insert(occupant);
        }
    }
    EXPECT_EQ(keys.size(), 24);
    EXPECT_EQ(seen.size(), 16);
}

TEST(PreviewLooks, RowColoursAndTips)
{
    HeatArray heats(1, 3, 0, common::HeatArrayShortLastColumn);
    heats.set(1, Heat, "10");
    heats.set(1, Competitor, "5");
    heats.set(2, Heat, "11");
    heats.set(2, Competitor, "6");
    heats.set(3, Heat, "11");
    heats.set(3, Competitor, " ");
    // Heats 10 and 11 get different colours so that neighbouring heats stand apart. Row 3 is also
    // in heat 11, but its competitor is blank, and an open lane is white whatever its heat.
    EXPECT_EQ(PreviewRowColour(heats, 1), 0xFFFFC0u);
    EXPECT_EQ(PreviewRowColour(heats, 2), 0xC0FFFFu);
    EXPECT_EQ(PreviewRowColour(heats, 3), 0xFFFFFFu);
    GridArray list(1, 2, 0, EligibleLastColumn);
    list.set(1, ec::InRound, "Y");
    list.set(2, ec::InRound, "N");
    EXPECT_EQ(EligibleRowColour(list, 1), 0x00FFFFu);
    EXPECT_EQ(EligibleRowColour(list, 2), 0xFFFFFFu);
    EXPECT_EQ(PreviewCellTip(Lane, "I"),
              " Click the Row column and change the row number to move or switch to any other row ");
    EXPECT_EQ(PreviewCellTip(Name, "R"),
              " Drag any relay team name to any other name position or change the row column number ");
    EXPECT_EQ(PreviewCellTip(SeedShown, "I"),
              " Drag any athlete name to any other name position or change the row column number ");
    EXPECT_EQ(EligibleCellTip("R"), " Drag Team name to any open lane ");
}

} // namespace
