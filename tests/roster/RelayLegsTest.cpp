/*
 * Drives the panel that fills a relay's legs against a real meet file and checks three outcomes of
 * each action: the arrays the panel shows, the prompts it raised and the RelayNames rows it
 * stored. The fixture sets up a copied new meet with two teams, one event and two relays of one
 * team, and describes relay A in the struct that the tests hand to the load. Most tests follow the
 * same path: write athletes and legs straight into the tables, load the panel, act, then read the
 * table again. The load comes before the action because typing, dragging and copying work on the
 * relay and arrays it filled. Two smaller parts need no panel: the keys of the leg grid, and the
 * store that reads and writes the legs.
 */
#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "roster/RelayLegs.h"
#include "support/NewMeet.h"
#include "support/TestFolders.h"

#include <QVariantMap>

#include <functional>

namespace velmora::test {
namespace {

using namespace roster;
namespace L = LegCol;
namespace A = EligibleCol;

// Services whose division cache a test fills itself (birth-date ranges).
class DatedServices : public common::BasicMeetServices {
public:
    // Falls back to the base class until a test gives the grid rows, so only the birth-date test
    // sees a cache of its own.
    const common::GridArray& divisionCache() const override
    {
        return cache.rowCount() > 0 ? cache : common::BasicMeetServices::divisionCache();
    }
    common::GridArray cache;
};

// A meet with one team and its relays in one event, and the leg panel over it.
class RelayLegsTest : public FolderTest {
protected:
    // Order matters: the meet file is copied before it is opened, and teams and event are added
    // before the relays because each relay row stores their counters. The panel is built once and
    // picks up later changes to services, since it was handed that same object.
    void SetUp() override
    {
        FolderTest::SetUp();
        m_path = meetPath(QStringLiteral("meet.mdb"));
        // A failed fatal assertion here returns from SetUp, and GoogleTest then skips the test
        // body but still runs TearDown.
        ASSERT_TRUE(copyNewMeet(m_path));
        meet = db::Database::open(m_path, db::OpenMode::Shared);
        services.values.Meet_class = 3;
        legs = std::make_unique<RelayLegs>(meet, services, prompt());
        // A fixed day keeps the birth-date limits steady. With 2026, a range reaching 109 years
        // back starts in 1917, and one test has an athlete born on exactly that first day.
        legs->today = [] { return QDate(2026, 6, 1); };
        north = add("Team", {{"Team_abbr", "NOR"}, {"Team_name", "Northfield"}});
        south = add("Team", {{"Team_abbr", "SOU"}, {"Team_name", "Southgate"}});
        event = add("Event", {{"Event_no", 1}, {"Ind_rel", "R"}, {"Event_gender", "F"}, {"Event_stroke", "A"}});
        relayA = add("Relay", {{"Event_ptr", event}, {"Team_no", north}, {"Team_ltr", "A"}, {"Rel_age", 12}});
        // Rel_age differs from relay A's 12, so a mark that carries an age shows which relay it
        // was taken from.
        relayB = add("Relay", {{"Event_ptr", event}, {"Team_no", north}, {"Team_ltr", "B"}, {"Rel_age", 14}});
        // This describes relay A as a caller would. A change to it reaches the panel with the next
        // load, so the tests load again after altering rounds, ages or gender.
        relay.eventPtr = event;
        relay.gender = QStringLiteral("F");
        relay.queryGender = QStringLiteral("F");
        relay.lowAge = 11;
        relay.highAge = 12;
        relay.rounds = 2;
        relay.teamNo = north;
        relay.letter = QStringLiteral("A");
        relay.relayNo = relayA;
    }
    void TearDown() override
    {
        // The panel works on meet, so it goes before the meet is closed, and the file is closed
        // before the base class tears down.
        legs.reset();
        meet.close();
        FolderTest::TearDown();
    }
    // Writes one row through the database layer and hands back its counter, which the tests use as
    // the athlete, event or relay number in other rows. The counter is read before update() ends
    // the new row. A QVariantMap runs in key order, so the fields are not set in the order a test
    // lists them.
    qint64 add(const QString& table, const QVariantMap& values)
    {
        db::NewRow row = meet.addNew(table);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            row.set(it.key(), it.value());
        const qint64 counter = row.counter();
        row.update();
        return counter;
    }
    // Builds an athlete who fits relay A's sex and team, then lets more override: insert()
    // replaces a value already under that key, so {{"Ath_Sex", "M"}} turns the default F into M.
    // Everybody's first name is Kim, so the helpers below tell athletes apart by last name.
    qint64 athlete(const QString& last, int age, const QVariantMap& more = {})
    {
        QVariantMap values{{"Last_name", last}, {"First_name", "Kim"}, {"Initial", " "}, {"Ath_Sex", "F"},
                           {"Team_no", north}, {"Ath_age", age}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            values.insert(it.key(), it.value());
        return add("Athlete", values);
    }
    // Stores a leg directly, past every check of the panel, so a test can set up duplicates or
    // positions such as 0 and 9. Any relay other than A gets the letter B, so legs of a further
    // relay have to be written with add().
    void leg(qint64 relayNo, qint64 ath, int pos, const QString& round)
    {
        add("RelayNames", {{"Event_ptr", event}, {"Relay_no", relayNo}, {"Team_no", north},
                           {"Team_ltr", relayNo == relayA ? "A" : "B"}, {"Ath_no", ath}, {"Pos_no", pos},
                           {"Event_round", round}});
    }
    // Gives the last word of each listed name, in list order, so a comparison also checks the
    // order. The placeholder row is kept whole, because its last word alone would read as a name,
    // "Athletes".
    QStringList listed() const
    {
        QStringList names;
        for (int r = 1; r <= legs->EligibleAthleteArray.lastRow(); ++r) {
            const QString name = legs->EligibleAthleteArray.text(r, A::Name);
            names << (name == QLatin1String("No Athletes") ? name : name.section(QLatin1Char(' '), -1));
        }
        return names;
    }
    // Reads one cell of the first row whose name ends with last. An athlete who is not listed
    // gives "?", which differs from an empty cell, a value some tests expect.
    QString column(const QString& last, int col) const
    {
        for (int r = 1; r <= legs->EligibleAthleteArray.lastRow(); ++r)
            if (legs->EligibleAthleteArray.text(r, A::Name).endsWith(last))
                return legs->EligibleAthleteArray.text(r, col);
        return QStringLiteral("?");
    }
    // The condition is pasted into the SQL as it stands, and without one every leg of the meet is
    // counted, across relays and rounds. The result is used unchecked because a COUNT query always
    // returns one row.
    int count(const QString& where = QStringLiteral("1 = 1"))
    {
        return meet.selectFirst("SELECT COUNT(*) AS n FROM RelayNames WHERE " + where)->toInt("n");
    }

    QString m_path;
    db::Database meet;
    DatedServices services;
    // Declared after meet and services, so it would be destroyed before them even without the
    // reset in TearDown.
    std::unique_ptr<RelayLegs> legs;
    LegRelay relay;
    qint64 north = 0, south = 0, event = 0, relayA = 0, relayB = 0;
};

TEST_F(RelayLegsTest, TheEligibleAthletesFollowAgesAgeUpsTeamAndSex)
{
    // Apart from Best and Cole, each athlete misses the plain 11 to 12 girls' list for one reason:
    // Ames is too young, Dunn and Gray too old, Egan is male and Ford runs for the other team.
    athlete("Ames", 10);
    athlete("Best", 11);
    athlete("Cole", 12);
    athlete("Dunn", 13);
    athlete("Egan", 12, {{"Ath_Sex", "M"}});
    athlete("Ford", 12, {{"Team_no", south}});
    athlete("Gray", 45);
    struct Case {
        bool ageUps;
        int meetClass;
        bool anyone;
        QString gender;
        int low, high;
        QStringList names;
    };
    // Each case changes one thing. Age-ups let the 10-year-old Ames in but not Dunn, who is 13, so
    // they open the lower end only. Letting anyone on a relay adds Ford from the other team, and
    // gender X adds Egan. In the last case the meet class is 6 and a runner of 45 is listed for
    // the ages 40 to 44.
    const Case cases[] = {
        {false, 3, false, "F", 11, 12, {"Best", "Cole"}},
        {true, 3, false, "F", 11, 12, {"Ames", "Best", "Cole"}},
        {false, 3, true, "F", 11, 12, {"Best", "Cole", "Ford"}},
        {false, 3, false, "X", 11, 12, {"Best", "Cole", "Egan"}},
        {true, 6, false, "F", 40, 44, {"Gray"}},
    };
    for (const Case& c : cases) {
        legs->ShowAgeUps = c.ageUps;
        services.values.Meet_class = c.meetClass;
        services.values.anyone_onrelay = c.anyone;
        // Both gender fields are changed together, so the query and the relay speak of the same
        // sex.
        relay.gender = relay.queryGender = c.gender;
        relay.lowAge = c.low;
        relay.highAge = c.high;
        legs->LoadEligibleRelayAthletes(relay);
        EXPECT_EQ(listed(), c.names) << c.ageUps << c.meetClass << c.anyone << c.gender.toStdString();
    }
    // In a relay for one sex the age stands alone and is the athlete's own, even above the range.
    // In an X relay a letter goes before it: M for men, and W for women although the table stores
    // F.
    EXPECT_EQ(column("Gray", A::Age), QStringLiteral("45"));
    relay.gender = relay.queryGender = QStringLiteral("X");
    services.values.Meet_class = 3;
    legs->ShowAgeUps = false;
    relay.lowAge = 11;
    relay.highAge = 12;
    legs->LoadEligibleRelayAthletes(relay);
    EXPECT_EQ(column("Egan", A::Age), QStringLiteral("M12"));
    EXPECT_EQ(column("Cole", A::Age), QStringLiteral("W12"));
}

TEST_F(RelayLegsTest, SchoolYearsAndCompetitorNumbersShowAsTheMeetKeepsThem)
{
    // Only Best has a school year and a competitor number. Cole has neither, so her cells show
    // what the panel puts in place of missing values.
    athlete("Best", 11, {{"Schl_yr", "11"}, {"Ath_Sex", "M"}, {"Comp_no", 417}});
    athlete("Cole", 12);
    services.values.Meet_class = 1;
    relay.gender = relay.queryGender = QStringLiteral("X");
    legs->LoadEligibleRelayAthletes(relay);
    EXPECT_EQ(column("Best", A::Age), QStringLiteral("M11"));
    EXPECT_EQ(column("Best", A::Comp), QStringLiteral("417"));
    EXPECT_EQ(column("Cole", A::Comp), QStringLiteral("0"));
    // Cole's age of 12 is stored, yet only the letter appears: with meet class 1 the column is
    // built from the school year, and a missing year leaves nothing after the letter.
    EXPECT_EQ(column("Cole", A::Age), QStringLiteral("W"));
    // The run screen's dialog shows numbers as stored: none is empty, a stored 0 shows.
    const qint64 dunn = athlete("Dunn", 12, {{"Comp_no", 0}});
    // Dunn has a stored 0 and Egan no number at all. Outside the dialog both look alike, and only
    // the dialog tells them apart.
    const qint64 egan = athlete("Egan", 12);
    leg(relayA, dunn, 1, "F");
    leg(relayA, egan, 2, "F");
    // The second pass has an empty round, which is the panel outside the dialog. It follows the
    // dialog pass, so it also shows that nothing of the dialog's display stays behind after the
    // next load.
    for (const QString& round : {QStringLiteral("F"), QString()}) {
        legs->DialogRound = round;
        legs->LoadEligibleRelayAthletes(relay);
        const bool dialog = !round.isEmpty();
        EXPECT_EQ(column("Dunn", A::Comp), QStringLiteral("0"));
        // The two arrays write a missing number differently: in the dialog the athlete list leaves
        // the cell empty, while the leg array holds a single space.
        EXPECT_EQ(column("Egan", A::Comp), dialog ? QString() : QStringLiteral("0"));
        EXPECT_EQ(legs->RelayLegArray.text(1, L::FinComp), dialog ? QStringLiteral("0") : QStringLiteral(" "));
        EXPECT_EQ(legs->RelayLegArray.text(2, L::FinComp), QStringLiteral(" "));
    }
}

TEST_F(RelayLegsTest, ADivisionsBirthDatesReplaceTheAgesWithBoundsIncluded)
{
    services.values.usedivision_birthdateranges = true;
    // All ages are 0, so the relay's 11 to 12 would admit none of them and only the dates can.
    // Ames is born one day before the range and Dunn one day after it, while Best and Cole fall
    // exactly on its two ends.
    athlete("Ames", 0, {{"Birth_date", QDate(2004, 12, 31)}});
    athlete("Best", 0, {{"Birth_date", QDate(2005, 1, 1)}});
    athlete("Cole", 0, {{"Birth_date", QDate(2006, 12, 31)}});
    athlete("Dunn", 0, {{"Birth_date", QDate(2007, 1, 1)}});
    athlete("Egan", 0, {{"Birth_date", QDate(1917, 1, 1)}});
    // Rows 1 to 2 and columns 0 to 9. Once the grid has rows, DatedServices hands it out in place
    // of the base cache. Column 0 holds the division that relay.division is looked up by, and
    // columns 3 and 4 the first and last birth date as year-month-day text.
    services.cache.redim(1, 2, 0, 9);
    services.cache.set(1, 0, QStringLiteral("0"));
    services.cache.set(2, 0, QStringLiteral("3"));
    services.cache.set(2, 3, QStringLiteral("2005-01-01"));
    services.cache.set(2, 4, QStringLiteral("2006-12-31"));
    relay.division = 3;
    legs->LoadEligibleRelayAthletes(relay);
    EXPECT_EQ(listed(), (QStringList{"Best", "Cole"}));
    // Blank bounds: from the first of January 109 years back to today.
    services.cache.set(2, 3, QStringLiteral(" "));
    // One bound is a space and the other an empty string, and both count as blank. With the day
    // set to 2026-06-01 the range opens on 1917-01-01, Egan's birthday, so all five are listed.
    services.cache.set(2, 4, QString());
    legs->LoadEligibleRelayAthletes(relay);
    EXPECT_EQ(listed(), (QStringList{"Ames", "Best", "Cole", "Dunn", "Egan"}));
    // Division 0: the ages decide.
    relay.division = 0;
    // Ages of 0 lie outside 11 to 12, so nobody is left, although the cache does have a row for
    // division 0 and birth-date ranges are still switched on.
    legs->LoadEligibleRelayAthletes(relay);
    EXPECT_EQ(listed(), (QStringList{"No Athletes"}));
}

TEST_F(RelayLegsTest, LegsFillTheirRoundsColumnsAndMarksShowTheTeamsRelays)
{
    // Ames is the only one here with a competitor number, so Best's legs show how a missing number
    // is displayed.
    const qint64 ames = athlete("Ames", 11, {{"Comp_no", 12}});
    const qint64 best = athlete("Best", 11);
    const qint64 cole = athlete("Cole", 12);
    athlete("Dunn", 12);
    // These six rows cover what the load must sort out: one runner in both rounds, one runner on
    // both relays, and positions 9 and 0, which have no row in the leg array.
    leg(relayA, ames, 1, "P");
    leg(relayA, ames, 1, "F");
    leg(relayB, best, 2, "F");
    leg(relayA, best, 3, "F");
    leg(relayA, cole, 9, "F");
    leg(relayA, cole, 0, "P");
    legs->LoadEligibleRelayAthletes(relay);
    const common::GridArray& a = legs->RelayLegArray;
    EXPECT_EQ(a.text(1, L::PreAth), QString::number(ames));
    EXPECT_EQ(a.text(1, L::PreComp), QStringLiteral("12"));
    EXPECT_EQ(a.text(1, L::FinName), a.text(1, L::PreName));
    EXPECT_EQ(a.text(3, L::FinAth), QString::number(best));
    EXPECT_EQ(a.text(3, L::FinComp), QStringLiteral(" ")) << "no number shown for an athlete without one";
    // Best's leg 2 belongs to relay B. An empty leg holds the athlete number "0", not an empty
    // text, so code that reads the array can test for zero.
    EXPECT_EQ(a.text(2, L::FinAth), QStringLiteral("0")) << "another relay's leg";
    // A letter appears once per relay, not once per leg: Ames runs two rounds on relay A and still
    // shows a single A.
    EXPECT_EQ(column("Ames", A::Mark), QStringLiteral("A"));
    EXPECT_EQ(column("Best", A::Mark), QStringLiteral("AB"));
    EXPECT_EQ(column("Cole", A::Mark), QStringLiteral("A")) << "a leg outside 1 to 8 still marks";
    EXPECT_EQ(column("Dunn", A::Mark), QStringLiteral(" "));
    // One round: the preliminaries' legs are not shown.
    relay.rounds = 1;
    legs->LoadEligibleRelayAthletes(relay);
    // The prelims row of Ames is still in the table. With one round it is left out of the array,
    // so a copy or drag cannot pick it up.
    EXPECT_EQ(legs->RelayLegArray.text(1, L::PreAth), QStringLiteral("0"));
    EXPECT_EQ(legs->RelayLegArray.text(1, L::FinAth), QString::number(ames));
    // A multi-age event marks the first leg's relay with its age.
    relay.multiAge = true;
    legs->LoadEligibleRelayAthletes(relay);
    // Best has leg 2 on relay B and leg 3 on relay A. The lower position decides, so the mark
    // takes B and that relay's age of 14 and not A with 12, and the second relay is no longer
    // added.
    EXPECT_EQ(column("Best", A::Mark), QStringLiteral("B14"));
}

TEST_F(RelayLegsTest, APlaceholderRelayListsNobodyAndShowsNoLegs)
{
    athlete("Ames", 11);
    // Left as constructed, with no relay, event or team filled in. Ames would fit relay A, so the
    // empty list comes from the missing relay and not from a lack of athletes.
    LegRelay none;
    legs->LoadEligibleRelayAthletes(none);
    EXPECT_EQ(listed(), (QStringList{"No Athletes"}));
    // The placeholder takes up row 1 like an athlete would. Its number 0 is what sets it apart for
    // code that acts on a row.
    EXPECT_EQ(legs->EligibleAthleteArray.text(1, A::AthNo), QStringLiteral("0"));
    for (int p = 1; p <= 8; ++p)
        EXPECT_EQ(legs->RelayLegArray.text(p, L::PreAth), QStringLiteral("0"));
}

TEST_F(RelayLegsTest, CopiesReplaceTheOtherRoundsLegsInOneWrite)
{
    const qint64 ames = athlete("Ames", 11);
    const qint64 best = athlete("Best", 11);
    struct Case {
        // Direction of the copy: 0 takes the prelims' legs to the finals, 1 the finals' legs to
        // the prelims.
        int index;
        int rounds;
        bool withLegs;
        QString message; // empty: copied
    };
    // No legs are stored yet in these cases. The first one still gets the message about the timed
    // final, so the number of rounds is checked before the search for athletes to copy.
    const Case refusals[] = {
        {1, 1, true, "Since this is a timed final event, athletes cannot be moved from Finals to Prelims !"},
        {0, 2, false, "No athletes to move from Prelims to Finals !"},
        {1, 2, false, "No athletes to move from Finals to Prelims !"},
    };
    for (const Case& c : refusals) {
        relay.rounds = c.rounds;
        legs->LoadEligibleRelayAthletes(relay);
        // Cleared for each case, so that the last text can only come from this copy.
        prompt().clear();
        EXPECT_FALSE(legs->CopyLegs(c.index));
        EXPECT_EQ(prompt().lastText(), c.message);
    }
    relay.rounds = 2;
    // The finals start with Best at 4, a position that is empty in the prelims. After the copy the
    // finals hold legs 1 and 2 only: the old round is replaced as a whole and not merged position
    // by position.
    leg(relayA, ames, 1, "P");
    leg(relayA, best, 2, "P");
    leg(relayA, best, 4, "F");
    legs->LoadEligibleRelayAthletes(relay);
    ASSERT_TRUE(legs->CopyLegs(0));
    EXPECT_EQ(count("Event_round = 'F'"), 2);
    EXPECT_EQ(count("Event_round = 'F' AND Pos_no = 4"), 0);
    EXPECT_EQ(count("Event_round = 'F' AND Pos_no = 2 AND Ath_no = " + QString::number(best)), 1);

    // A failure half way leaves the legs as they were.
    legs->LoadEligibleRelayAthletes(relay);
    legs->Relay.teamNo = Q_INT64_C(99999999999); // too large for the leg's team number
    // The copy throws while it writes. That the finals still have two legs shows that the removal
    // of the old ones was undone together with the failed write.
    EXPECT_ANY_THROW(legs->CopyLegs(0));
    EXPECT_EQ(count("Event_round = 'F'"), 2);
    // Locked elsewhere: nothing written.
    legs->Relay.teamNo = north;
    legs->refusedByLock = [] { return true; };
    // The finals are emptied first because they already matched the prelims. With the two rows
    // still there, a refused copy and a finished one would leave the same count.
    meet.execute("DELETE FROM RelayNames WHERE Event_round = 'F'");
    EXPECT_FALSE(legs->CopyLegs(0));
    EXPECT_EQ(count("Event_round = 'F'"), 0);
}


TEST_F(RelayLegsTest, TypedNumbersClearPlaceReplaceMoveAndSwapLegs)
{
    const qint64 ames = athlete("Ames", 11, {{"Comp_no", 101}});
    const qint64 best = athlete("Best", 11, {{"Comp_no", 102}});
    const qint64 cole = athlete("Cole", 12, {{"Comp_no", 103}});
    leg(relayA, ames, 1, "F");
    legs->LoadEligibleRelayAthletes(relay);
    using R = RelayLegs::TypedNumber;
    // Types text into a cell the way the grid would. The last argument is what the cell showed
    // before typing, read from the array at the time of the call, so each step builds on the one
    // before it.
    auto type = [&](int position, int col, const QString& text) {
        prompt().clear();
        return legs->CheckTypedLegNumber(position, col, text, legs->RelayLegArray.text(position, col));
    };
    // Reads the finals from the table and not from the panel's array, and gives 0 where the
    // position has no row.
    auto at = [&](int position) {
        const auto row = meet.selectFirst("SELECT Ath_no FROM RelayNames WHERE Relay_no = ? AND Event_round = 'F' "
                                          "AND Pos_no = ?",
                                          {relayA, position});
        return row ? row->toLong("Ath_no") : 0;
    };
    // A typed number counts in the two number columns only. In a name column it is dropped without
    // a message, which is Cancelled and not Rejected.
    EXPECT_EQ(type(1, L::PreName, "101"), R::Cancelled);
    EXPECT_EQ(type(1, L::FinComp, " 101"), R::Accepted) << "the number shown";
    // An unknown number and a known athlete who is not eligible get the same message, as the panel
    // looks the number up among the eligible athletes.
    EXPECT_EQ(type(2, L::FinComp, "999"), R::Rejected);
    EXPECT_EQ(prompt().lastText(), QStringLiteral("Invalid Competitor Number or Athlete not eligible."));
    EXPECT_EQ(type(2, L::FinComp, "102"), R::Accepted); // place
    EXPECT_EQ(at(2), best);
    EXPECT_EQ(column("Best", A::Mark), QStringLiteral("A"));
    EXPECT_EQ(type(2, L::FinComp, "103"), R::Accepted); // replace
    EXPECT_EQ(at(2), cole);
    // The marks follow each change without a new load: Best has left the relay, so the mark goes
    // back to the single space of an athlete on no relay.
    EXPECT_EQ(column("Best", A::Mark), QStringLiteral(" "));
    EXPECT_EQ(type(3, L::FinComp, "101"), R::Accepted); // move from 1 to 3
    EXPECT_EQ(at(1), 0);
    EXPECT_EQ(at(3), ames);
    EXPECT_EQ(legs->RelayLegArray.text(3, L::FinAth), QString::number(ames));
    // Position 2 holds Cole and 3 holds Ames. Typing 101 at 2 brings Ames there, and Cole goes to
    // 3 instead of falling off the relay.
    EXPECT_EQ(type(2, L::FinComp, "101"), R::Accepted); // swap 2 and 3
    EXPECT_EQ(at(2), ames);
    EXPECT_EQ(at(3), cole);
    EXPECT_EQ(legs->RelayLegArray.text(3, L::FinComp), QStringLiteral("103"));
    EXPECT_EQ(type(3, L::FinComp, ""), R::Accepted); // clear
    EXPECT_EQ(at(3), 0);
    // After the clear only Ames at position 2 is left. The move and the swap added no rows of
    // their own.
    EXPECT_EQ(meet.selectFirst("SELECT COUNT(*) AS n FROM RelayNames WHERE Relay_no = ?", {relayA})->toInt("n"), 1);
    // One round: the Prelims number cell takes nothing.
    relay.rounds = 1;
    legs->LoadEligibleRelayAthletes(relay);
    // Best's number is valid and position 4 is free, so the single round alone keeps the cell from
    // taking it.
    EXPECT_EQ(type(4, L::PreComp, "102"), R::Cancelled);
}

// Two computers on one relay's legs: a number typed where the meet holds another computer's leg,
// which this screen did not show when it was typed, is not stored over it, whether it places,
// clears or swaps; a position the other computer left as it was takes it.
TEST_F(RelayLegsTest, ALegIsStoredOnlyOverWhatTheLegsShowedWhenItWasTyped)
{
    const qint64 ames = athlete("Ames", 11, {{"Comp_no", 101}});
    const qint64 best = athlete("Best", 11, {{"Comp_no", 102}});
    athlete("Cole", 12, {{"Comp_no", 103}});
    using R = RelayLegs::TypedNumber;
    // One thing another computer does between this screen's load and its own typing, and what must
    // be stored and told afterwards.
    struct Case {
        const char* what;
        std::function<void(RelayLegs&)> others; // what the other computer types
        // Whether this screen loads again after the other computer's write, and so shows the new
        // leg before the number is handled.
        bool readAgain;
        // Whether the number is judged by the legs as they were before that load. This stands for
        // a number typed first and stored only after the screen had been refreshed.
        bool againstBefore;
        int position;
        const char* typed;
        R outcome;
        const char* stored; // the finals' legs afterwards, position:athlete
        // The expected prompts joined by a bar. An empty text means that no prompt may appear, and
        // a null pointer that the case does not check them.
        const char* told;
    };
    // In the first case the other screen puts Best at 2 while this one still shows 2 empty, so
    // Cole's 103 is turned away and Best stays. In the fifth this screen has loaded Best before
    // 103 is typed, so the user replaces a leg they could see and Cole is stored. The last case
    // changes position 3 only, which does not stand in the way of position 2.
    const Case cases[] = {
        {"another's leg never shown", [](RelayLegs& o) { o.CheckTypedLegNumber(2, L::FinComp, "102", " "); }, false,
         false, 2, "103", R::StoredElsewhere, "1:Ames 2:Best",
         "Leg 2 of the finals: another computer stored 102 Kim Best here meanwhile.\rYour 103 Kim Cole was not "
         "stored; the relay now shows what the meet holds."},
        {"a leg cleared on the other computer",
         [](RelayLegs& o) { o.CheckTypedLegNumber(1, L::FinComp, "", "101"); }, false, false, 1, "103",
         R::StoredElsewhere, "",
         "Leg 1 of the finals: another computer cleared this leg meanwhile.\rYour 103 Kim Cole was not stored; the "
         "relay now shows what the meet holds."},
        {"a swap over another's leg", [](RelayLegs& o) { o.CheckTypedLegNumber(2, L::FinComp, "102", " "); }, false,
         false, 2, "101", R::StoredElsewhere, "1:Ames 2:Best", nullptr},
        {"another's leg shown only after it was typed",
         [](RelayLegs& o) { o.CheckTypedLegNumber(2, L::FinComp, "102", " "); }, true, true, 2, "103",
         R::StoredElsewhere, "1:Ames 2:Best", ""},
        {"another's leg shown before it was typed",
         [](RelayLegs& o) { o.CheckTypedLegNumber(2, L::FinComp, "102", " "); }, true, false, 2, "103", R::Accepted,
         "1:Ames 2:Cole", ""},
        {"a position left as it was", [](RelayLegs& o) { o.CheckTypedLegNumber(3, L::FinComp, "102", " "); }, false,
         false, 2, "103", R::Accepted, "1:Ames 2:Cole 3:Best", ""},
    };
    for (const Case& c : cases) {
        // Every case starts with Ames alone at position 1, as the earlier case may have left other
        // legs.
        meet.execute("DELETE FROM RelayNames");
        leg(relayA, ames, 1, "F");
        legs->LoadEligibleRelayAthletes(relay);
        // A second panel on the same meet plays the other computer. It loads before either side
        // types, so both start from the same legs.
        RelayLegs other(meet, services, prompt());
        other.today = legs->today;
        other.LoadEligibleRelayAthletes(relay);
        // Kept as a copy because the load below fills legs->RelayLegArray anew, and a reference
        // would then show the new legs.
        const common::GridArray before = legs->RelayLegArray;
        c.others(other);
        if (c.readAgain)
            legs->LoadEligibleRelayAthletes(relay);
        prompt().clear();
        // With a list to gather in, a conflict is added there and no prompt appears, so a caller
        // storing several numbers can report them together. Without one the panel tells the user
        // at once.
        QList<common::StoredElsewhere> gathered;
        // The grid passed here is what the stored leg is compared with. With a null pointer the
        // panel compares with the legs it shows now.
        const R outcome = legs->CheckTypedLegNumber(c.position, L::FinComp, c.typed,
                                                    legs->RelayLegArray.text(c.position, L::FinComp),
                                                    c.againstBefore ? &before : nullptr,
                                                    c.againstBefore ? &gathered : nullptr);
        EXPECT_EQ(int(outcome), int(c.outcome)) << c.what;
        QStringList stored;
        // Builds texts such as "1:Ames 2:Best" from the table, so a case can state all the finals'
        // legs in one string.
        for (const db::Row& row : meet.select("SELECT r.Pos_no, a.Last_name FROM RelayNames r JOIN Athlete a ON "
                                              "a.Ath_no = r.Ath_no WHERE r.Event_round = 'F' ORDER BY r.Pos_no"))
            stored << row.text("Pos_no") + ":" + row.text("Last_name").trimmed();
        EXPECT_EQ(stored.join(' ').toStdString(), c.stored) << c.what;
        if (c.told) {
            EXPECT_EQ(prompt().texts().join('|').toStdString(), c.told) << c.what;
        }
        EXPECT_EQ(gathered.size(), c.againstBefore && c.outcome == R::StoredElsewhere ? 1 : 0) << c.what;
    }
    (void)best;
}

TEST_F(RelayLegsTest, AnAthleteOnAnotherRelayOfTheTeamMovesOnlyAfterYes)
{
    const qint64 ames = athlete("Ames", 11, {{"Comp_no", 101}});
    // Ames runs on relay B in both rounds, at position 2 in the finals and 3 in the prelims. The
    // two positions differ so that the test can tell which row a move takes away.
    leg(relayB, ames, 2, "F");
    leg(relayB, ames, 3, "P");
    // Scr_stat is set as well, yet the question mentions only the disqualification that the Q in
    // Fin_stat stands for.
    meet.execute("UPDATE Relay SET Scr_stat = ?, Fin_stat = ? WHERE Relay_no = ?", {true, "Q", relayB});
    legs->LoadEligibleRelayAthletes(relay);
    using R = RelayLegs::TypedNumber;
    prompt().queueAnswer(ui::Answer::No);
    EXPECT_EQ(legs->CheckTypedLegNumber(1, L::PreComp, "101", " "), R::Rejected);
    EXPECT_EQ(prompt().texts().first(), QStringLiteral("This athlete is already on the B relay !\rThe B relay was "
                                                       "disqualified.\rMove this athlete ?"));
    // After the No both legs on relay B are still there and none was added on relay A.
    EXPECT_EQ(meet.selectFirst("SELECT COUNT(*) AS n FROM RelayNames")->toInt("n"), 2);
    prompt().clear();
    prompt().queueAnswer(ui::Answer::Yes);
    EXPECT_EQ(legs->CheckTypedLegNumber(1, L::PreComp, "101", " "), R::Accepted);
    // The number was typed for the prelims, but the row that goes is relay B's finals leg at 2,
    // not its prelims leg at 3. One row is taken, chosen by position and not by round.
    EXPECT_FALSE(meet.selectFirst("SELECT Ath_no FROM RelayNames WHERE Relay_no = ? AND Pos_no = 2", {relayB}))
        << "the leg with the lower position goes";
    EXPECT_TRUE(meet.selectFirst("SELECT Ath_no FROM RelayNames WHERE Relay_no = ? AND Pos_no = 3", {relayB}));
    EXPECT_TRUE(meet.selectFirst("SELECT Ath_no FROM RelayNames WHERE Relay_no = ? AND Pos_no = 1 AND Event_round = 'P'",
                                 {relayA}));
    // The meet lets one athlete run on several relays of an event: no question.
    services.values.allowsameevent_duprelaynames = true;
    prompt().clear();
    // Ames still holds leg 3 on relay B, which led to the question before. With the setting on,
    // the number is stored without asking and relay B keeps its leg.
    EXPECT_EQ(legs->CheckTypedLegNumber(1, L::FinComp, "101", " "), R::Accepted);
    EXPECT_TRUE(prompt().texts().isEmpty());
}

TEST_F(RelayLegsTest, AFailedSwapOrALockLeavesTheLegsAsTheyWere)
{
    const qint64 ames = athlete("Ames", 11, {{"Comp_no", 101}});
    const qint64 best = athlete("Best", 11, {{"Comp_no", 102}});
    leg(relayA, ames, 1, "F");
    leg(relayA, best, 2, "F");
    legs->LoadEligibleRelayAthletes(relay);
    // Spoils only the panel's own relay, so that the swap starts as usual and fails when it stores
    // a leg.
    legs->Relay.teamNo = Q_INT64_C(99999999999); // too large for a leg's team number
    EXPECT_ANY_THROW(legs->CheckTypedLegNumber(1, L::FinComp, "102", "101"));
    // Uses the row unchecked, so it is good only for positions that must hold a leg.
    auto at = [&](int position) {
        return meet.selectFirst("SELECT Ath_no FROM RelayNames WHERE Pos_no = ?", {position})->toLong("Ath_no");
    };
    EXPECT_EQ(at(1), ames);
    EXPECT_EQ(at(2), best);
    // Loading takes relay A over again, with its right team number, so what follows is refused by
    // the lock and not by the spoiled number.
    legs->LoadEligibleRelayAthletes(relay);
    legs->refusedByLock = [] { return true; };
    EXPECT_EQ(legs->CheckTypedLegNumber(1, L::FinComp, "", "101"), RelayLegs::TypedNumber::Rejected);
    EXPECT_EQ(at(1), ames);
}

TEST_F(RelayLegsTest, AWriteThatFailsHalfWayLeavesEveryLegAsItWas)
{
    const qint64 ames = athlete("Ames", 11, {{"Comp_no", 101}});
    const qint64 best = athlete("Best", 11, {{"Comp_no", 102}});
    const qint64 cole = athlete("Cole", 12, {{"Comp_no", 103}});
    leg(relayA, ames, 1, "P");
    leg(relayA, best, 2, "P");
    leg(relayA, ames, 1, "F");
    leg(relayB, cole, 1, "F");
    // Turns all legs of the meet into sortable texts: athlete 7 at position 2 of relay 5's prelims
    // reads "5P2/7". Comparing the whole list also catches a change on relay B or in the other
    // round.
    auto stored = [&] {
        QStringList rows;
        for (const db::Row& row : meet.select("SELECT * FROM RelayNames ORDER BY Relay_no, Event_round, Pos_no"))
            rows << QString::number(row.toLong("Relay_no")) + row.text("Event_round") + QString::number(row.toInt("Pos_no"))
                    + "/" + QString::number(row.toLong("Ath_no"));
        return rows;
    };
    const QStringList before = stored();
    struct Case {
        const char* change;
        const char* failingPlacement; // the placement that fails, after the others were written
        std::function<void()> act;
    };
    // Each condition picks the insert that fails. Both swaps fail when they place the runner at 1,
    // and the copy fails at position 2, after leg 1. In the move every insert fails, so Cole's leg
    // on relay B has to come back although it was to be removed first.
    const Case cases[] = {
        {"a typed swap", "NEW.Pos_no = 1", [&] { legs->CheckTypedLegNumber(1, L::PreComp, "102", "101"); }},
        {"a dragged swap", "NEW.Pos_no = 1",
         [&] {
             // A failed assertion here leaves only the lambda. The expectation around it then
             // fails too, since nothing was thrown.
             ASSERT_TRUE(legs->StartLegDrag(1, L::PreName));
             legs->DropOnLegs(2, L::PreName, 0);
         }},
        {"the copy to the finals", "NEW.Pos_no = 2", [&] { legs->CopyLegs(0); }},
        {"Yes to moving a runner of relay B", "1 = 1",
         [&] {
             prompt().queueAnswer(ui::Answer::Yes);
             legs->CheckTypedLegNumber(3, L::FinComp, "103", " ");
         }},
    };
    for (const Case& c : cases) {
        legs->LoadEligibleRelayAthletes(relay);
        // SQLite's ABORT undoes the failing insert alone and keeps the earlier changes of the same
        // transaction. The other legs therefore come back only if the panel rolls its whole change
        // back.
        meet.execute(QStringLiteral("CREATE TEMP TRIGGER failing BEFORE INSERT ON RelayNames WHEN ") + c.failingPlacement
                     + " BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        EXPECT_ANY_THROW(c.act()) << c.change;
        // Dropped in each round of the loop, because the next case creates a trigger of the same
        // name and SQLite refuses a second one.
        meet.execute("DROP TRIGGER failing");
        // The next case relies on this too, as the legs are not set up again between cases.
        EXPECT_EQ(stored(), before) << c.change;
    }
}


TEST_F(RelayLegsTest, EntryLimitsAskBeforeARelayEntryGoesOverThem)
{
    const qint64 ames = athlete("Ames", 11);
    const qint64 run = add("Event", {{"Event_no", 2}, {"Ind_rel", "I"}, {"Event_stroke", "A"}, {"Trk_Field", "T"}});
    const qint64 jump = add("Event", {{"Event_no", 3}, {"Ind_rel", "I"}, {"Event_stroke", "G"}, {"Trk_Field", "F"}});
    const qint64 other = add("Event", {{"Event_no", 4}, {"Ind_rel", "R"}, {"Event_stroke", "A"}});
    const qint64 otherRelay = add("Relay", {{"Event_ptr", other}, {"Team_no", north}, {"Team_ltr", "A"}});
    // Written with add() because leg() puts every row into the fixture's event, and this one must
    // count as a relay entry in another event.
    add("RelayNames", {{"Event_ptr", other}, {"Relay_no", otherRelay}, {"Team_no", north}, {"Team_ltr", "A"},
                       {"Ath_no", ames}, {"Pos_no", 1}, {"Event_round", "F"}});
    add("Entry", {{"Ath_no", ames}, {"Event_ptr", run}});
    add("Entry", {{"Ath_no", ames}, {"Event_ptr", jump}});
    // An entry with Scr_stat set does not count. If it did, Ames would have four entries already
    // and the first case, with a limit of 4, would ask.
    const qint64 scratched = add("Event", {{"Event_no", 5}, {"Ind_rel", "I"}, {"Event_stroke", "A"}, {"Trk_Field", "T"}});
    add("Entry", {{"Ath_no", ames}, {"Event_ptr", scratched}, {"Scr_stat", true}});
    struct Case {
        int total;
        int running;
        bool warn;
        QString question; // empty: none asked
    };
    const QString proceed = QStringLiteral("\r\rProceed with the relay entry anyway ?");
    // Ames has the run, the jump and the other relay, which makes 3, and this relay would be the
    // fourth: 4 allows it and 3 asks. Toward the running limit the jump is left out, so 2 + 1 = 3
    // is over a limit of 2 and within 3. A running limit of 0 asks nothing, and in the third case
    // a total of 0 raises no question even with a running limit of 1.
    const Case cases[] = {
        {4, 0, true, ""}, // 2 individual + 1 relay + this one
        {3, 0, true, "Athlete is already in the 3 maximum number of individual and relay entries !" + proceed},
        {0, 1, true, ""},
        {3, 0, false, ""},
        {9, 2, true, "Athlete is already in the 2 maximum number of running plus relay entries !" + proceed},
        {9, 3, true, ""}, // the field entry counts toward the total only
    };
    for (const Case& c : cases) {
        services.values.entrymax_total = c.total;
        services.values.trkmax_perath = c.running;
        services.values.entrylimits_warn = c.warn;
        prompt().clear();
        prompt().queueAnswer(ui::Answer::No);
        // The answer waiting is No, so the check returns false exactly when it asked, and true
        // when the entry stays within the limits or the warning is off.
        EXPECT_EQ(legs->CheckRelayEntryLimits(ames, false), c.question.isEmpty()) << c.total << " " << c.running;
        EXPECT_EQ(prompt().texts().value(0), c.question);
    }
}

TEST_F(RelayLegsTest, ADoubleClickedAthleteTakesTheFirstFreePositionOfTheRound)
{
    const qint64 ames = athlete("Ames", 11, {{"Comp_no", 101}});
    const qint64 best = athlete("Best", 11);
    athlete("Cole", 12);
    leg(relayA, best, 2, "P");
    legs->LoadEligibleRelayAthletes(relay);
    // Finds the athlete's present row, or 0 if not listed. It is looked up for each click because
    // a load may place the athletes in other rows.
    auto rowOf = [&](const QString& last) {
        for (int r = 1; r <= legs->EligibleAthleteArray.lastRow(); ++r)
            if (legs->EligibleAthleteArray.text(r, A::Name).endsWith(last))
                return r;
        return 0;
    };
    // The flag tells whether the mouse was pressed on an athlete's row. Without it a double click
    // elsewhere in the list would add somebody.
    legs->OnAthleteRow = false;
    legs->AddEligibleAthlete(rowOf("Ames"));
    EXPECT_EQ(count(), 1) << "not pressed on a row";
    legs->OnAthleteRow = true;
    legs->AddEligibleAthlete(rowOf("Best"));
    EXPECT_EQ(count(), 1) << "already on a relay of the team";
    // Best holds prelims position 2, so Ames takes 1, and Cole after that takes 3, the next free
    // one.
    legs->AddEligibleAthlete(rowOf("Ames"));
    EXPECT_EQ(meet.selectFirst("SELECT Pos_no FROM RelayNames WHERE Ath_no = ?", {ames})->toInt("Pos_no"), 1);
    EXPECT_EQ(legs->RelayLegArray.text(1, L::PreComp), QStringLiteral("101"));
    EXPECT_EQ(column("Ames", A::Mark).trimmed(), QStringLiteral("A")) << "appended to the blank mark";
    legs->AddEligibleAthlete(rowOf("Cole"));
    EXPECT_EQ(legs->RelayLegArray.text(3, L::PreName).endsWith("Cole"), true) << "the gap at 2 is taken";
    // A timed final fills the finals.
    relay.rounds = 1;
    meet.execute("DELETE FROM RelayNames");
    legs->LoadEligibleRelayAthletes(relay);
    legs->AddEligibleAthlete(rowOf("Ames"));
    EXPECT_EQ(meet.selectFirst("SELECT Event_round FROM RelayNames")->text("Event_round"), QStringLiteral("F"));
    // A No to the entry limit adds nothing.
    services.values.entrymax_total = 1;
    services.values.entrylimits_warn = true;
    athlete("Dunn", 12);
    legs->LoadEligibleRelayAthletes(relay);
    // The entry is stored after the load, so the limit must be worked out from the meet at the
    // click. Dunn's one entry and this relay make 2 against a limit of 1. The count stays at 1,
    // the leg of Ames.
    add("Entry", {{"Ath_no", meet.selectFirst("SELECT Ath_no FROM Athlete WHERE Last_name = 'Dunn'")->toLong("Ath_no")},
                  {"Event_ptr", event}});
    prompt().queueAnswer(ui::Answer::No);
    legs->AddEligibleAthlete(rowOf("Dunn"));
    EXPECT_EQ(count(), 1);
}

TEST_F(RelayLegsTest, ADoubleClickOnAFilledNameRemovesThatLegOnly)
{
    const qint64 ames = athlete("Ames", 11);
    leg(relayA, ames, 1, "P");
    leg(relayA, ames, 1, "F");
    leg(relayA, ames, 1, "F"); // a second row at one position goes too
    legs->LoadEligibleRelayAthletes(relay);
    // The result tells whether a leg was removed, so an empty position, a column without a round
    // and a lock all give false.
    EXPECT_FALSE(legs->RemoveLeg(2, QStringLiteral("F"))) << "an empty leg";
    EXPECT_FALSE(legs->RemoveLeg(1, QStringLiteral(" "))) << "not a name column";
    EXPECT_TRUE(legs->RemoveLeg(1, QStringLiteral("F")));
    EXPECT_EQ(count("Event_round = 'F'"), 0);
    EXPECT_EQ(count("Event_round = 'P'"), 1);
    legs->refusedByLock = [] { return true; };
    EXPECT_FALSE(legs->RemoveLeg(1, QStringLiteral("P")));
    EXPECT_EQ(count("Event_round = 'P'"), 1);
}

} // namespace
} // namespace velmora::test

namespace velmora::test {
namespace {

using namespace roster;
namespace L = LegCol;
namespace A = EligibleCol;

// Where the key that ended a typed number leads.
TEST(LegGridKeysTest, TheKeyThatEndsANumberMovesOnOrBack)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        int from;
        int to; // 0: stays
    };
    // Forward keys add one and stop at 8, backward keys subtract one and stop at 1. Keypad Enter
    // arrives as Key_Enter with its own modifier, and Shift+Tab as Key_Backtab with Shift, so
    // those modifiers must not block the move. Right moves on even with Shift held, while Down
    // with Control and Up with Shift stay.
    const Case cases[] = {
        {Qt::Key_Return, Qt::NoModifier, 3, 4},   {Qt::Key_Enter, Qt::KeypadModifier, 3, 4},
        {Qt::Key_Tab, Qt::NoModifier, 3, 4},      {Qt::Key_Down, Qt::NoModifier, 3, 4},
        {Qt::Key_Right, Qt::ShiftModifier, 3, 4}, {Qt::Key_Up, Qt::NoModifier, 3, 2},
        {Qt::Key_Left, Qt::NoModifier, 3, 2},     {Qt::Key_Backtab, Qt::ShiftModifier, 3, 2},
        {Qt::Key_Return, Qt::NoModifier, 8, 0},   {Qt::Key_Up, Qt::NoModifier, 1, 0},
        {Qt::Key_Down, Qt::ControlModifier, 3, 0}, {Qt::Key_Up, Qt::ShiftModifier, 3, 0},
        {Qt::Key_5, Qt::NoModifier, 3, 0},
    };
    for (const Case& c : cases) {
        LegGridKeys keys;
        keys.KeyDown(c.key, c.mods);
        EXPECT_EQ(keys.AfterNumber(c.from), c.to) << c.key;
        // AfterNumber takes the remembered direction with it. Otherwise a number ended by a mouse
        // click would still move as the last key said.
        EXPECT_FALSE(keys.MoveForward || keys.MoveBack) << "used once";
    }
    LegGridKeys keys;
    keys.KeyDown(Qt::Key_Return, Qt::NoModifier);
    // After a refused number the cell opens again with the typed text and a space behind it, and
    // the Return that ended it is forgotten, so the cursor stays in the cell to be corrected.
    EXPECT_EQ(keys.Reopen(QStringLiteral("999")), QStringLiteral("999 "));
    EXPECT_EQ(keys.AfterNumber(3), 0) << "a refusal forgets the key";
    // Digits, space and backspace pass with the flag off, while letters, signs, Return and Tab are
    // refused even with it on.
    for (const QChar c : QStringLiteral("0123456789 \b"))
        EXPECT_TRUE(LegGridKeys::KeyPress(c, false));
    for (const QChar c : QStringLiteral("a.,-+\r\t"))
        EXPECT_FALSE(LegGridKeys::KeyPress(c, true));
    // Escape, character 27, is the one key here whose result depends on the flag.
    EXPECT_TRUE(LegGridKeys::KeyPress(QChar(27), true));
    EXPECT_FALSE(LegGridKeys::KeyPress(QChar(27), false));
}

TEST_F(RelayLegsTest, DraggedLegsSwapMoveAndCopyToTheOtherRound)
{
    const qint64 xena = athlete("Xena", 11);
    const qint64 yara = athlete("Yara", 11);
    leg(relayA, xena, 2, "P");
    leg(relayA, yara, 4, "P");
    // Lists one round of relay A as position and runner, for example "2:Y 4:X". Only two runners
    // take part, so whoever is not Xena is written as Y.
    auto legsOf = [&](const QString& round) {
        QStringList out;
        for (const db::Row& row : meet.select("SELECT Ath_no, Pos_no FROM RelayNames WHERE Relay_no = ? AND "
                                              "Event_round = ? ORDER BY Pos_no",
                                              {relayA, round}))
            out << QStringLiteral("%1:%2").arg(row.toInt("Pos_no")).arg(row.toLong("Ath_no") == xena ? "X" : "Y");
        return out.join(u' ');
    };
    using D = RelayLegs::Drop;
    // Loads before each drag, as the grid does after a drop that answers Reload, because the drag
    // starts from the legs the array shows. The last argument of the drop, 0, means that a leg is
    // dragged and not a row of the athlete list.
    auto drag = [&](int from, int fromCol, int to, int toCol) {
        legs->LoadEligibleRelayAthletes(relay);
        EXPECT_TRUE(legs->StartLegDrag(from, fromCol));
        return legs->DropOnLegs(to, toCol, 0);
    };
    // Xena goes from 2 to 4, where Yara is, so Yara takes Xena's old place. Within a round a drop
    // moves or swaps legs and nobody is lost.
    EXPECT_EQ(drag(2, L::PreName, 4, L::PreName), D::Reload);
    EXPECT_EQ(legsOf("P"), QStringLiteral("2:Y 4:X")) << "a filled position swaps";
    EXPECT_EQ(drag(4, L::PreName, 6, L::PreName), D::Reload);
    EXPECT_EQ(legsOf("P"), QStringLiteral("2:Y 6:X")) << "an empty one takes the leg";
    EXPECT_EQ(drag(6, L::PreName, 6, L::PreName), D::Refused) << "its own cell";
    // Across rounds the leg is copied. Xena keeps prelims 6 and also gets finals 3, since the same
    // runner may run both.
    EXPECT_EQ(drag(6, L::PreName, 3, L::FinName), D::Reload);
    EXPECT_EQ(legsOf("F"), QStringLiteral("3:X")) << "copied to the finals";
    EXPECT_EQ(legsOf("P"), QStringLiteral("2:Y 6:X")) << "the prelims keep it";
    EXPECT_EQ(drag(6, L::PreName, 3, L::FinName), D::Refused) << "already there";
    EXPECT_EQ(drag(6, L::PreName, 5, L::FinName), D::Reload);
    EXPECT_EQ(legsOf("F"), QStringLiteral("5:X")) << "his finals leg moves";
    // Yara has no finals leg to give in exchange, so Xena leaves the finals. Two steps later both
    // have one, and the drop swaps them instead.
    EXPECT_EQ(drag(2, L::PreName, 5, L::FinName), D::Reload);
    EXPECT_EQ(legsOf("F"), QStringLiteral("5:Y")) << "a new finals athlete replaces";
    EXPECT_EQ(drag(6, L::PreName, 5, L::FinName), D::Reload);
    EXPECT_EQ(legsOf("F"), QStringLiteral("5:X")) << "onto a filled finals position";
    // Adds Yara at 1 while Xena holds 5, so that both are in the finals before the next drop.
    leg(relayA, yara, 1, "F");
    EXPECT_EQ(drag(6, L::PreName, 1, L::FinName), D::Reload);
    EXPECT_EQ(legsOf("F"), QStringLiteral("1:X 5:Y")) << "X and Y swap their finals positions";
    EXPECT_EQ(drag(1, L::FinName, 9, L::FinName), D::Reload) << "below the last position: nothing, loaded again";
    EXPECT_EQ(legsOf("F"), QStringLiteral("1:X 5:Y"));

    // What cannot be dragged, and the timed final's prelims column.
    legs->LoadEligibleRelayAthletes(relay);
    EXPECT_FALSE(legs->StartLegDrag(3, L::PreName)) << "an empty cell";
    // A drag starts from a name cell, not from the position column, and a drop likewise needs a
    // name column and not the number column beside it.
    EXPECT_FALSE(legs->StartLegDrag(2, L::Pos));
    EXPECT_FALSE(legs->IsDropTarget(2, L::PreComp));
    EXPECT_TRUE(legs->IsDropTarget(8, L::PreName));
    relay.rounds = 1;
    legs->LoadEligibleRelayAthletes(relay);
    EXPECT_FALSE(legs->StartLegDrag(1, L::PreName));
    EXPECT_FALSE(legs->IsDropTarget(1, L::PreName));
    EXPECT_TRUE(legs->StartLegDrag(1, L::FinName));
    prompt().clear();
    // With one round the prelims column is refused with a message and the leg stays where it was,
    // so the finals keep both runners.
    EXPECT_EQ(legs->DropOnLegs(2, L::PreName, 0), D::Refused);
    EXPECT_EQ(prompt().lastText(), QStringLiteral("Can only drop into finals column for this event !"));
    EXPECT_EQ(legsOf("F"), QStringLiteral("1:X 5:Y"));
}

TEST_F(RelayLegsTest, DroppedEligibleAthletesAreRefusedFromAnotherRelayAndAskedAboutLimits)
{
    const qint64 ames = athlete("Ames", 11);
    const qint64 best = athlete("Best", 11);
    const qint64 cole = athlete("Cole", 11);
    const qint64 relayC = add("Relay", {{"Event_ptr", event}, {"Team_no", north}, {"Team_ltr", "C"}});
    leg(relayB, cole, 1, "F");
    // Written with add() because leg() would give relay C the letter B.
    add("RelayNames", {{"Event_ptr", event}, {"Relay_no", relayC}, {"Team_no", north}, {"Team_ltr", "C"},
                       {"Ath_no", cole}, {"Pos_no", 3}, {"Event_round", "P"}});
    leg(relayA, ames, 1, "P");
    leg(relayA, best, 3, "P");
    legs->LoadEligibleRelayAthletes(relay);
    auto row = [&](qint64 athNo) {
        for (int r = 1; r <= legs->EligibleAthleteArray.lastRow(); ++r)
            if (legs->EligibleAthleteArray.text(r, A::AthNo).toLongLong() == athNo)
                return r;
        return 0;
    };
    using D = RelayLegs::Drop;
    ASSERT_TRUE(legs->StartAthleteDrag(row(cole), A::Name));
    prompt().clear();
    // Cole runs on B at position 1 and on C at position 3, and the refusal names C. Outside the
    // dialog a drop offers no move to this relay, unlike a typed number, so no answer is queued
    // here.
    EXPECT_EQ(legs->DropOnLegs(2, L::PreName, row(cole)), D::Refused);
    EXPECT_EQ(prompt().texts(), QStringList{"This athlete is already on the C relay !"}) << "the last by position";
    EXPECT_EQ(count("Relay_no = " + QString::number(relayA)), 2);

    // Ames runs prelims 1; dropped on Best's position 3 he moves there and Best leaves.
    EXPECT_FALSE(legs->StartAthleteDrag(row(ames), A::Age)) << "only the name column starts a drag";
    ASSERT_TRUE(legs->StartAthleteDrag(row(ames), A::Name));
    EXPECT_EQ(legs->DropOnLegs(3, L::PreName, row(ames)), D::Reload);
    // Two prelims legs become one. Ames came from the list but already had leg 1, so this is a
    // move, and Best, who held 3, is replaced and not sent back to 1.
    EXPECT_EQ(count("Relay_no = " + QString::number(relayA)), 1);
    EXPECT_EQ(count("Relay_no = " + QString::number(relayA) + " AND Pos_no = 3 AND Ath_no = " + QString::number(ames)), 1);

    // Over the limits: a new relay entry asks in the drop's words; a finals leg of a prelims
    // runner is no new entry.
    const qint64 run = add("Event", {{"Event_no", 2}, {"Ind_rel", "I"}, {"Event_stroke", "A"}, {"Trk_Field", "T"}});
    // One running entry each with a running limit of 1: for Best this relay makes 2, so the drop
    // asks. Ames is on relay A already, which is why the same numbers raise no question there.
    add("Entry", {{"Ath_no", best}, {"Event_ptr", run}});
    add("Entry", {{"Ath_no", ames}, {"Event_ptr", run}});
    services.values.entrymax_total = 9;
    services.values.trkmax_perath = 1;
    services.values.entrylimits_warn = true;
    legs->LoadEligibleRelayAthletes(relay);
    prompt().clear();
    prompt().queueAnswer(ui::Answer::No);
    ASSERT_TRUE(legs->StartAthleteDrag(row(best), A::Name));
    EXPECT_EQ(legs->DropOnLegs(1, L::FinName, row(best)), D::Refused);
    EXPECT_EQ(prompt().texts().value(0),
              "Athlete is already in the 1 maximum number of relay entries !\r\rProceed with the relay entry anyway ?");
    EXPECT_EQ(count("Ath_no = " + QString::number(best)), 0);
    prompt().clear();
    ASSERT_TRUE(legs->StartAthleteDrag(row(ames), A::Name));
    EXPECT_EQ(legs->DropOnLegs(2, L::FinName, row(ames)), D::Reload);
    EXPECT_TRUE(prompt().texts().isEmpty());
    EXPECT_EQ(count("Ath_no = " + QString::number(ames) + " AND Event_round = 'F' AND Pos_no = 2"), 1);

    // A lock held elsewhere refuses the drop; nothing is written.
    legs->LoadEligibleRelayAthletes(relay);
    legs->refusedByLock = [] { return true; };
    ASSERT_TRUE(legs->StartAthleteDrag(row(ames), A::Name));
    EXPECT_EQ(legs->DropOnLegs(5, L::PreName, row(ames)), D::Refused);
    // The two rows are prelims 3 and finals 2, stored by the drops above.
    EXPECT_EQ(count("Ath_no = " + QString::number(ames)), 2);
}

TEST_F(RelayLegsTest, ADialogsDropsAndDoubleClicksActOnItsOwnRound)
{
    const qint64 ames = athlete("Ames", 11);
    const qint64 best = athlete("Best", 11);
    // Relay B's leg is in the semi-final, the round the dialog works on, and Ames's leg on relay A
    // is in the prelims. The drops below must change the first and leave the second.
    leg(relayB, best, 1, "S");
    leg(relayA, ames, 2, "P");
    legs->DialogRound = QStringLiteral("S");
    relay.rounds = 3;
    legs->LoadEligibleRelayAthletes(relay);
    int bestRow = 0;
    for (int r = 1; r <= legs->EligibleAthleteArray.lastRow(); ++r)
        if (legs->EligibleAthleteArray.text(r, A::AthNo).toLongLong() == best)
            bestRow = r;
    using D = RelayLegs::Drop;
    // Best runs relay B: the dialog asks to move him; No leaves everything.
    prompt().queueAnswer(ui::Answer::No);
    ASSERT_TRUE(legs->StartAthleteDrag(bestRow, A::Name));
    // Dropped on the position column, which is no place for a drop outside the dialog. The dialog
    // deals with one round only, so the row alone says where the leg goes.
    EXPECT_EQ(legs->DropOnLegs(2, L::Pos, bestRow), D::Refused);
    EXPECT_EQ(count("Ath_no = " + QString::number(best) + " AND Relay_no = " + QString::number(relayB)), 1);
    prompt().queueAnswer(ui::Answer::Yes);
    // The drag was not started again after the No: a refused drop leaves it ready for another try.
    EXPECT_EQ(legs->DropOnLegs(2, L::Pos, bestRow), D::Reload) << "any column of the row, in the dialog's round";
    EXPECT_EQ(count("Ath_no = " + QString::number(best)), 1);
    EXPECT_EQ(count("Ath_no = " + QString::number(best) + " AND Relay_no = " + QString::number(relayA)
                    + " AND Event_round = 'S' AND Pos_no = 2"),
              1);
    EXPECT_EQ(count("Ath_no = " + QString::number(ames) + " AND Event_round = 'P'"), 1) << "the prelims are not touched";
    // A leg dragged within the semi-final moves there; a double click removes it there.
    legs->LoadEligibleRelayAthletes(relay);
    // In the dialog the prelims' name column stands for the dialog's own round, so the drag
    // remembers S and not P.
    ASSERT_TRUE(legs->StartLegDrag(2, L::PreName));
    EXPECT_EQ(legs->DragLegRound, QStringLiteral("S"));
    EXPECT_EQ(legs->DropOnLegs(4, L::PreName, 0), D::Reload);
    EXPECT_EQ(count("Event_round = 'S' AND Pos_no = 4 AND Ath_no = " + QString::number(best)), 1);
    legs->LoadEligibleRelayAthletes(relay);
    EXPECT_TRUE(legs->RemoveLeg(4, QStringLiteral("S")));
    EXPECT_EQ(count("Event_round = 'S'"), 0);
    // The prelims leg of Ames outlasts all of it, so the drop, the move and the removal stayed
    // within the semi-final.
    EXPECT_EQ(count("Event_round = 'P'"), 1);
}

} // namespace
} // namespace velmora::test

namespace velmora::test {
namespace {

using namespace roster;

// The store keeps one athlete per relay, round and position, whatever rows it finds there.
TEST_F(RelayLegsTest, TheLegStoreKeepsOneAthletePerPositionAndNeverALegOfNoRelay)
{
    const qint64 ames = athlete("Ames", 11);
    const qint64 best = athlete("Best", 11);
    const qint64 cole = athlete("Cole", 11);
    // Two rows at one position, as another program may have left them.
    leg(relayA, ames, 2, "F");
    leg(relayA, best, 2, "F");
    // The store is used here without a panel, so no prompt and no lock check comes into play.
    RelayLegStore store(meet);
    // Names the relay in full: event, team, letter and relay number. The legs written below take
    // these values.
    const LegOwner a{event, north, QStringLiteral("A"), relayA};
    EXPECT_EQ(store.athleteAt(a, "F", 2), best) << "the last row read";
    // Both rows at position 2 go and one takes their place, so storing a leg also clears up
    // duplicates.
    store.put(a, "F", 2, cole);
    EXPECT_EQ(count("Relay_no = " + QString::number(relayA)), 1);
    EXPECT_EQ(store.athleteAt(a, "F", 2), cole);
    EXPECT_EQ(store.positionOf(a, "F", cole), 2);
    EXPECT_EQ(store.positionOf(a, "P", cole), 0) << "rounds apart";
    // Swapping with an empty position works as a move: Cole goes to 5 and nobody comes back to 2.
    store.swap(a, "F", 2, 5);
    EXPECT_EQ(store.athleteAt(a, "F", 2), 0);
    EXPECT_EQ(store.athleteAt(a, "F", 5), cole);
    store.put(a, "F", 1, ames);
    // Unlike swap, move does not send the other runner back: Ames takes 5, Cole is off the relay
    // and one row is left.
    store.move(a, "F", ames, 5);
    EXPECT_EQ(store.athleteAt(a, "F", 1), 0);
    EXPECT_EQ(store.athleteAt(a, "F", 5), ames) << "whoever held the position leaves";
    EXPECT_EQ(count("Relay_no = " + QString::number(relayA)), 1);
    leg(relayA, best, 5, "F");
    store.clear(a, "F", 5);
    EXPECT_EQ(count("Relay_no = " + QString::number(relayA)), 0) << "a clear takes every row of the position";
    const LegOwner none{event, north, QStringLiteral("A"), 0};
    // With relay number 0 the leg would belong to no relay, so the store throws before anything is
    // written.
    EXPECT_THROW(store.put(none, "F", 1, ames), errors::Error);
    EXPECT_EQ(count(), 0);
    // The athlete screen's removal: every round of the team's relay of that letter.
    store.put(a, "F", 1, ames);
    store.put(a, "P", 3, ames);
    // Here the relay number may be 0, because the legs are found by event, team and letter. Both
    // rounds go in one call.
    store.removeFromLetter({event, north, QStringLiteral("A"), 0}, ames);
    EXPECT_EQ(count(), 0);
}

} // namespace
} // namespace velmora::test

namespace velmora::test {
namespace {

using namespace roster;
namespace A = EligibleCol;

// The run screen's dialog: no entry-limit question, a multi-age relay's mark is its letter and
// age, and a quarter- or semi-final takes nobody by double click.
TEST_F(RelayLegsTest, ADoubleClickInTheDialogAddsToItsPrelimsOrFinalsWithoutTheLimits)
{
    const qint64 ames = athlete("Ames", 11);
    const qint64 best = athlete("Best", 11);
    // One entry, a limit of 1 and the warning on: outside the dialog this would be 1 + 1 = 2 and
    // would ask.
    add("Entry", {{"Ath_no", ames}, {"Event_ptr", event}});
    services.values.entrymax_total = 1;
    services.values.entrylimits_warn = true;
    legs->DialogRound = QStringLiteral("F");
    relay.multiAge = true;
    // The age in the mark comes from the relay that was handed to the load, so a multi-age relay
    // needs it set for a newly added runner to show A12.
    relay.relayAge = 12;
    legs->LoadEligibleRelayAthletes(relay);
    auto rowOf = [&](const QString& last) {
        for (int r = 1; r <= legs->EligibleAthleteArray.lastRow(); ++r)
            if (legs->EligibleAthleteArray.text(r, A::Name).endsWith(last))
                return r;
        return 0;
    };
    legs->OnAthleteRow = true;
    prompt().clear();
    legs->AddEligibleAthlete(rowOf("Ames"));
    EXPECT_TRUE(prompt().texts().isEmpty()) << "no limit question in the dialog";
    EXPECT_EQ(count("Event_round = 'F' AND Pos_no = 1 AND Ath_no = " + QString::number(ames)), 1);
    EXPECT_EQ(column("Ames", A::Mark), QStringLiteral("A12"));
    for (const char* round : {"Q", "S"}) {
        legs->DialogRound = QString::fromLatin1(round);
        legs->LoadEligibleRelayAthletes(relay);
        // Best has no entry and no leg, so neither the limit nor another relay is in the way, and
        // the round alone keeps the double click from adding anyone.
        legs->AddEligibleAthlete(rowOf("Best"));
        EXPECT_EQ(count("Ath_no = " + QString::number(best)), 0) << round;
    }
}

} // namespace
} // namespace velmora::test
