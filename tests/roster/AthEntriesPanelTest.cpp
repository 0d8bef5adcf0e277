// The athlete editor's entries panel without a screen: which events it offers, what a click and
// a typed cell do, where the grid moves, and what OK stores.
#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "roster/AthEntriesPanel.h"
#include "support/NewMeet.h"
#include "support/TestFolders.h"

#include <QVariantMap>

namespace velmora::test {
namespace {

using namespace roster;
using ui::Answer;

// Services whose division cache a test fills itself (birth-date ranges).
class DatedServices : public common::BasicMeetServices {
public:
    // Falls back to the base class while the test's own cache has no rows, so tests that never
    // fill it get the ordinary divisions.
    const common::GridArray& divisionCache() const override
    {
        return cache.rowCount() > 0 ? cache : common::BasicMeetServices::divisionCache();
    }
    // Handed out by reference, so what a test sets here is seen at the panel's next look without
    // building it again.
    common::GridArray cache;
};

// Runs the panel on a new meet with one team and one girl of 14. Two connections share the meet
// file: the panel works through one, while the other reads back what was really stored and plays a
// second computer.
class AthEntriesPanelTest : public FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        m_path = meetPath(QStringLiteral("meet.mdb"));
        ASSERT_TRUE(copyNewMeet(m_path));
        meet = db::Database::open(m_path, db::OpenMode::Shared);
        other = db::Database::open(m_path, db::OpenMode::Shared);
        panel = std::make_unique<AthEntriesPanel>(meet, services, prompt());
        // Asked through a callback, so a test can switch multiUser on or off in the middle, with
        // the panel already loaded.
        panel->multiUserMode = [this] { return multiUser; };
        panel->lockCode = [] { return 2; }; // Run1
        // The team is given no division, which the selection test needs for its case of a team
        // without one.
        team = addMeetRow(meet, "Team", {{"Team_abbr", "NOR"}, {"Team_name", "Northfield"}, {"Team_short", "North"}});
        ath = addMeetRow(meet, "Athlete", {{"Last_name", "Baker"}, {"First_name", "Ann"}, {"Initial", " "},
                                           {"Ath_Sex", "F"}, {"Team_no", team}, {"Ath_age", 14}, {"Comp_no", 0}});
    }
    void TearDown() override
    {
        // The panel was built on the meet connection and is released before that connection
        // closes.
        panel.reset();
        meet.close();
        other.close();
        FolderTest::TearDown();
    }

    // An individual event for girls 13-14; the values override these.
    qint64 addEvent(int number, const QString& kind, const QString& trk, const QVariantMap& more = {})
    {
        QVariantMap values{{"Event_no", number}, {"Event_ltr", " "}, {"Ind_rel", "I"}, {"Event_sex", "G"},
                           {"Event_gender", "F"}, {"Event_dist", 100}, {"Event_stroke", kind}, {"Low_age", 13},
                           {"High_Age", 14}, {"Event_stat", "U"}, {"Trk_Field", trk}, {"Seed_Meas", "M"},
                           {"Res_Meas", "M"}, {"Event_rounds", 1}, {"Num_prelanes", 8}, {"Relay_size", 4}};
        // insert() replaces the value of a key that is there already, so the caller's values win
        // over the defaults and new keys are added.
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            values.insert(it.key(), it.value());
        return addMeetRow(meet, "Event", values);
    }
    qint64 addEntry(qint64 eventPtr, const QVariantMap& more = {})
    {
        // Without further values this is a bare entry of the athlete: no seed time, heat or lane
        // is given.
        QVariantMap values{{"Ath_no", ath}, {"Event_ptr", eventPtr}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            values.insert(it.key(), it.value());
        return addMeetRow(meet, "Entry", values);
    }
    AthleteFacts facts(const QString& age = "14")
    {
        // Describes the stored athlete as the editor would pass her on. The birth date stays
        // unset, so by default the age text decides.
        AthleteFacts f;
        f.athNo = ath;
        f.teamNo = team;
        f.sex = "F";
        f.ageText = age;
        return f;
    }
    // The assertion leaves only this helper, not the test that called it; the failure is still
    // recorded.
    void load(const AthleteFacts& f) { ASSERT_TRUE(panel->LoadAthEligibleEvents(f)); }
    void load() { load(facts()); }
    QStringList listed() const
    {
        QStringList numbers;
        // The panel's arrays count their rows from 1. Numbers are trimmed because a number is
        // followed by the event's letter, and a blank letter leaves a space, as in "1 ".
        for (int r = 1; r <= panel->EligibleEventsArray.lastRow(); ++r)
            numbers << panel->EligibleEventsArray.text(r, EligCol::EvtNo).trimmed();
        return numbers;
    }
    QString elig(int row, int col) const { return panel->EligibleEventsArray.text(row, col); }
    QString sel(int row, int col) const { return panel->SelectedEntriesArray.text(row, col); }
    int rowOf(qint64 eventPtr) const
    {
        for (int r = 1; r <= panel->EligibleEventsArray.lastRow(); ++r)
            if (elig(r, EligCol::EventPtr).toLongLong() == eventPtr)
                return r;
        // 0 is no valid row and so means that the event is not listed.
        return 0;
    }
    void click(int row)
    {
        // Toggle() acts only on a row change that came from a click, so the flag is raised first.
        // ENTRIES is rebuilt from the eligible list only when Toggle() reports a change; a refused
        // removal leaves it as it was.
        panel->EligibleGridClicked = true;
        if (panel->Toggle(row, 1, false))
            panel->InitSelectedEntriesArray();
    }
    int type(int row, int col, const QString& text, bool* cancelled = nullptr)
    {
        bool cancel = false;
        // Commits the text as if the cell's editor had closed, with 14 as the athlete's age. The
        // code tells what became of the text, and cancel tells whether the edit was taken back.
        const int code = panel->CommitCell(row, col, text, QStringLiteral("14"), cancel);
        if (cancelled)
            *cancelled = cancel;
        // A removed entry leaves a gap that only the rebuild closes. Other codes must not rebuild,
        // since that would replace the numbers just typed with the events' own.
        if (code == CodeRemoved)
            panel->InitSelectedEntriesArray();
        return code;
    }
    std::optional<db::Row> entry(qint64 eventPtr)
    {
        // Reads through the second connection, so a change that the panel's connection has not
        // committed does not count as stored.
        return other.selectFirst("SELECT * FROM Entry WHERE Ath_no = ? AND Event_ptr = ?", {ath, eventPtr});
    }
    int count(const QString& sql, const QVariantList& params = {})
    {
        return int(other.select(sql, params).size());
    }
    bool save()
    {
        // The save runs inside the caller's transaction. When it fails, the early return skips the
        // commit and the transaction's end undoes whatever had been written.
        db::Transaction transaction(meet);
        if (!panel->SaveAthleteEntries(ath))
            return false;
        transaction.commit();
        return true;
    }

    QString m_path;
    db::Database meet;
    db::Database other;
    DatedServices services;
    std::unique_ptr<AthEntriesPanel> panel;
    bool multiUser = false;
    qint64 team = 0;
    qint64 ath = 0;
};

// ---------------------------------------------------------------- which events are offered

TEST_F(AthEntriesPanelTest, TheSelectionFollowsBirthDatesTeamDivisionsOrAge)
{
    // Events 1 and 2 are for ages 20 to 25, which a girl of 14 never meets. They can therefore be
    // listed only through their divisions, 3 and 5.
    addEvent(1, "A", "T", {{"Div_no", 3}, {"Low_age", 20}, {"High_Age", 25}});
    addEvent(2, "A", "T", {{"Div_no", 5}, {"Low_age", 20}, {"High_Age", 25}});
    // Event 3 keeps the default ages 13 to 14 and has a division as well, so it can be reached by
    // the age range and by the team's division.
    addEvent(3, "A", "T", {{"Div_no", 4}});
    addEvent(4, "A", "T", {{"Event_gender", "X"}, {"Event_sex", "X"}});
    addEvent(5, "A", "T", {{"Event_gender", "M"}, {"Event_sex", "B"}});
    // A relay in the right age range; it is missing from every expected list, because only
    // individual events are offered.
    addEvent(6, "W", "T", {{"Ind_rel", "R"}});
    addEvent(7, "A", "T", {{"Low_age", 15}, {"High_Age", 16}});
    // The range 0 to 0 matches an age of 0 alone, which is what a blank age text counts as.
    addEvent(8, "A", "T", {{"Low_age", 0}, {"High_Age", 0}});
    addMeetRow(meet, "Team", {{"Team_abbr", "DIV"}, {"Team_name", "Division Four"}, {"Team_div", 4}});
    const qint64 divTeam = meet.selectFirst("SELECT Team_no FROM Team WHERE Team_abbr = 'DIV'")->toLong("Team_no");
    // Rows 1 to 4 and columns 0 to 9. The loop below fills columns 0 to 4: the division number
    // comes first, and the first and last birth dates stand in columns 3 and 4.
    services.cache.redim(1, 4, 0, 9);
    const QStringList rows[] = {{"0", "", "", "2026-12-18", "2026-12-18"},
                                {"3", "D3", "", "2010-01-01", "2011-12-31"},
                                {"4", "D4", "", "", ""},
                                {"5", "D5", "", "2011-01-01", "2012-12-31"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            services.cache.set(r + 1, c, rows[r][c]);
    // Fixes the order of month and day, so that "6/1/2011" is read as the first of June whatever
    // the computer's own settings are.
    services.systemFormats = common::systemFormatsOf(QLocale(QLocale::English, QLocale::UnitedStates));

    struct Case {
        const char* what;
        bool byBirth;
        bool byTeam;
        qint64 teamNo;
        QString birth;
        QString age;
        QString sex;
        QStringList expected;
    };
    // Divisions 3 and 5 overlap in 2011. A birth date of June 2011 therefore lists events 1 and 2,
    // and one of June 2010 event 1 alone. Once a division is found, the age of 14 no longer
    // counts.
    const QList<Case> cases{
        {"birth date in divisions 3 and 5: both, no age test", true, false, team, "6/1/2011", "14", "F", {"1", "2"}},
        {"birth date in division 3 only", true, false, team, "6/1/2010", "14", "F", {"1"}},
        {"no birth date: the age range", true, false, team, "", "14", "F", {"3", "4"}},
        {"both switches, no division holds the date: the age range, never the team", true, true, divTeam, "6/1/1990",
         "14", "F", {"3", "4"}},
        {"team with division 4", false, true, divTeam, "", "14", "F", {"3"}},
        {"team without division: the age range", false, true, team, "", "14", "F", {"3", "4"}},
        {"a boy sees the boys' and the mixed events", false, false, team, "", "14", "M", {"4", "5"}},
        {"a blank age tests 0 on both sides", false, false, team, "", "", "F", {"8"}},
    };
    for (const Case& c : cases) {
        // The switches are set before the load, which picks the way of selecting from them. Each
        // case sets both, so nothing carries over from the case before.
        services.values.usedivision_birthdateranges = c.byBirth;
        services.values.linkteams_todivisions = c.byTeam;
        AthleteFacts f = facts(c.age);
        f.teamNo = c.teamNo;
        f.birthDate = c.birth;
        f.sex = c.sex;
        load(f);
        EXPECT_EQ(listed(), c.expected) << c.what;
    }
    // None of the eight loads may say anything, including those with a blank birth date or age.
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join("|").toStdString();

    // A birth date that is no date stops the load and keeps what was shown.
    services.values.usedivision_birthdateranges = true;
    // There is no month 13, so the text cannot be read as a date. The 8 expected afterwards is the
    // list of the last case above.
    AthleteFacts broken = facts();
    broken.birthDate = "13/45/20";
    EXPECT_FALSE(panel->LoadAthEligibleEvents(broken));
    EXPECT_TRUE(prompt().lastText().startsWith("Error Setting Events: "));
    EXPECT_EQ(listed(), QStringList{"8"});
}

TEST_F(AthEntriesPanelTest, NoEventOrNoPanelGivesThePlaceholderRow)
{
    // The meet holds no event yet, so the list gets one placeholder row with event number 0
    // instead of staying empty.
    load();
    EXPECT_EQ(listed(), QStringList{"0"});
    EXPECT_EQ(elig(1, EligCol::Title), QStringLiteral("None"));
    EXPECT_EQ(panel->SelectedEntriesArray.lastRow(), 1) << "one empty slot";
    EXPECT_EQ(sel(1, SelCol::EvtNo), QStringLiteral(" "));
    // This event suits the athlete, so the placeholder that follows can only come from showEntries
    // being off.
    addEvent(1, "A", "T");
    AthleteFacts f = facts();
    f.showEntries = false;
    load(f);
    EXPECT_EQ(listed(), QStringList{"0"});
    EXPECT_EQ(elig(1, EligCol::Title), QStringLiteral("Events not displayed from Ctrl-F3"));
    // Clicks change nothing on the placeholder.
    click(1);
    EXPECT_FALSE(panel->EligibleEventsArray.boolean(1, EligCol::Entered));
    EXPECT_EQ(*panel->EligibleTip(1, 0, 1), QStringLiteral("Click a yellow row to delete the entry."));
}

TEST_F(AthEntriesPanelTest, EnteredEventsShowTheirStoredEntry)
{
    // Two rounds make the panel show the preliminary heat and lane; the events with one round show
    // those of the final.
    const qint64 lettered = addEvent(1, "A", "T", {{"Event_rounds", 2}});
    const qint64 noMark = addEvent(2, "A", "T");
    const qint64 blankHeat = addEvent(3, "A", "T");
    const qint64 final = addEvent(4, "K", "F");
    addEvent(5, "A", "T");
    addEntry(lettered, {{"ActualSeed_time", 12.34f}, {"ActSeed_course", "M"}, {"Hand_time", true}, {"Conv_ltr", "L"},
                        {"ConvSeed_time", 12.58f}, {"ConvSeed_course", "M"}, {"Pre_heat", 2}, {"Pre_lane", 5},
                        {"Fin_heat", 1}, {"Fin_lane", 3}, {"Seed_place", 0}, {"Dec_stat", "D"}, {"Scr_stat", true}});
    // No seed time is given, so the mark must read NT. Heat and lane are 0 here and not given at
    // all in the next entry; both have to show as blank.
    addEntry(noMark, {{"Fin_heat", 0}, {"Fin_lane", 0}, {"Seed_place", 4}, {"entry_note", "late"}});
    addEntry(blankHeat, {{"ActualSeed_time", 13.1f}, {"ActSeed_course", "Y"}});
    addEntry(final, {{"ActualSeed_time", 1.5f}, {"ActSeed_course", "M"}, {"Fin_heat", 1}, {"Fin_lane", 3}});
    load();
    const int a = rowOf(lettered);
    // Built from three fields: the conversion letter L, the seed time 12.34 and an h for a hand
    // time.
    EXPECT_EQ(elig(a, EligCol::Mark), QStringLiteral("L12.34h"));
    EXPECT_EQ(elig(a, EligCol::HeatLane), QStringLiteral("2/5")) << "two rounds: the preliminary heat";
    EXPECT_EQ(elig(a, EligCol::Place), QStringLiteral(" ")) << "a seed place of 0 stays blank";
    EXPECT_TRUE(panel->EligibleEventsArray.boolean(a, EligCol::Scr));
    EXPECT_TRUE(panel->EligibleEventsArray.boolean(a, EligCol::Hand));
    const int b = rowOf(noMark);
    EXPECT_EQ(elig(b, EligCol::Mark), QStringLiteral("NT"));
    EXPECT_EQ(elig(b, EligCol::SeedCourse), QStringLiteral("M"));
    EXPECT_EQ(elig(b, EligCol::HeatLane), QStringLiteral(" ")) << "heat and lane 0/0";
    EXPECT_EQ(elig(b, EligCol::Place), QStringLiteral("4"));
    EXPECT_EQ(elig(rowOf(blankHeat), EligCol::HeatLane), QStringLiteral(" ")) << "heat and lane blank";
    EXPECT_EQ(elig(rowOf(final), EligCol::HeatLane), QStringLiteral("1/3")) << "one round: the final's";
    // Event 5 has no entry, so its row is listed but not marked as entered.
    EXPECT_FALSE(panel->EligibleEventsArray.boolean(5, EligCol::Entered));
    // The ENTRIES list holds the entered events in list order, then open slots.
    EXPECT_EQ(panel->SelectedEntriesArray.lastRow(), 5);
    // The fifth slot is open and holds a single space. The others show the number followed by the
    // blank event letter.
    const QStringList expected{"1 ", "2 ", "3 ", "4 ", " "};
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(sel(k, SelCol::EvtNo), expected[k - 1]) << k;
    EXPECT_EQ(sel(1, SelCol::ConvLtr), QStringLiteral("L"));
    EXPECT_EQ(sel(2, SelCol::Note), QStringLiteral("late"));
    // The slot keeps the row of its event in the eligible list, which ties the two lists together.
    EXPECT_EQ(sel(4, SelCol::EligRow), QStringLiteral("4"));
}

// ---------------------------------------------------------------- clicks on ELIGIBLE EVENTS

TEST_F(AthEntriesPanelTest, AClickEntersAndAYellowRowAsksBeforeRemoving)
{
    const qint64 first = addEvent(1, "A", "T");
    addEvent(2, "A", "T");
    addEvent(3, "A", "T");
    load();
    // Event 3 is entered before event 1, so the order of the clicks differs from the order
    // expected in ENTRIES.
    click(3);
    click(1);
    EXPECT_EQ(sel(1, SelCol::EvtNo), QStringLiteral("1 "));
    EXPECT_EQ(sel(2, SelCol::EvtNo), QStringLiteral("3 ")) << "listed in eligible-list order";
    // Moving with the keyboard, or clicking while ENTRIES is being edited, does nothing.
    EXPECT_FALSE(panel->Toggle(2, 1, false));
    panel->EligibleGridClicked = true;
    // The third argument says that ENTRIES is being edited. The click is used up although nothing
    // happens, so it cannot take effect at a later row change.
    EXPECT_FALSE(panel->Toggle(2, 1, true));
    EXPECT_FALSE(panel->EligibleGridClicked) << "the click is forgotten";
    panel->EligibleGridClicked = true;
    EXPECT_FALSE(panel->Toggle(2, 3, false)) << "a hidden column";
    EXPECT_FALSE(panel->EligibleEventsArray.boolean(2, EligCol::Entered));

    // Answers are queued before the click, because the question is asked and answered inside
    // Toggle().
    prompt().queueAnswer(Answer::No);
    click(1);
    EXPECT_EQ(prompt().lastText(), QStringLiteral("Remove athlete from event 1  ?"));
    EXPECT_TRUE(panel->EligibleEventsArray.boolean(1, EligCol::Entered));
    prompt().queueAnswer(Answer::Yes);
    click(1);
    EXPECT_FALSE(panel->EligibleEventsArray.boolean(1, EligCol::Entered));
    EXPECT_EQ(sel(1, SelCol::EvtNo), QStringLiteral("3 ")) << "the slots below move up";
    // Counted through the second connection: clicks change the panel's arrays, and the Entry table
    // waits for the save.
    EXPECT_EQ(count("SELECT * FROM Entry"), 0) << "nothing is stored before OK";
    Q_UNUSED(first);
}

TEST_F(AthEntriesPanelTest, TheResultsWarningFollowsTheEventStatusAndHeat)
{
    // Pairs an event status with whether removing the entry must warn. The status decides here
    // because the entries made from this list share the same heat and lane.
    const QList<std::pair<QString, bool>> statuses{{"A", true},  {"2", true},  {"B", true}, {"3", true},
                                                   {"C", true},  {"S", true},  {"U", false}, {"1", false},
                                                   {"4", false}, {"D", false}};
    int number = 0;
    for (const auto& [status, warns] : statuses) {
        // Numbers run from 1 in list order, so event n stands in row n and belongs to statuses[n -
        // 1].
        const qint64 ptr = addEvent(++number, "A", "T", {{"Event_stat", status}});
        addEntry(ptr, {{"Fin_heat", 1}, {"Fin_lane", 4}});
    }
    // Status A would warn, but the entry has no heat or lane, so the plain question is expected.
    const qint64 noHeat = addEvent(++number, "A", "T", {{"Event_stat", "A"}});
    addEntry(noHeat);
    load();
    for (int r = 1; r <= statuses.size(); ++r) {
        // Every removal is declined, so the rows stay entered and the next click finds the same
        // list.
        prompt().queueAnswer(Answer::No);
        click(r);
        const bool warned = prompt().lastText().startsWith("Warning: Athlete has results in this event!\r");
        EXPECT_EQ(warned, statuses[r - 1].second) << statuses[r - 1].first.toStdString();
    }
    EXPECT_EQ(prompt().texts().first(),
              QStringLiteral("Warning: Athlete has results in this event!\rRemove athlete from event 1 anyway ?"));
    prompt().queueAnswer(Answer::No);
    click(rowOf(noHeat));
    EXPECT_FALSE(prompt().lastText().startsWith("Warning")) << "no heat and lane: no results";
}

TEST_F(AthEntriesPanelTest, TheEventNameTipShowsTheConversions)
{
    const qint64 jump = addEvent(1, "M", "F");
    addEvent(2, "A", "T");
    load();
    // One row with two columns: the event's pointer and the text of the tip.
    common::GridArray conv(1, 1, 0, 1);
    conv.set(1, 0, jump);
    conv.set(1, 1, QStringLiteral("L = Long course"));
    // The panel holds a pointer to the table, so conv has to exist for as long as the tips are
    // asked for.
    panel->Conv_ = &conv;
    // The tip counts rows from 0, so row 0 is the jump in list row 1. The run in the next row has
    // no conversions and gets the general text.
    EXPECT_EQ(*panel->EligibleTip(1, 0, 1), QStringLiteral("L = Long course"));
    EXPECT_EQ(*panel->EligibleTip(1, 1, 2), QStringLiteral("Click a yellow row to delete the entry."));
    EXPECT_EQ(*panel->EligibleTip(1, -1, 0), QStringLiteral("Click a yellow row to delete the entry."));
    EXPECT_EQ(*panel->EligibleTip(0, 1, 2), QStringLiteral("Click any row to add the event to the adjacent entry list."));
    EXPECT_FALSE(panel->EligibleTip(1, 3, 3).has_value()) << "past the last row: the grid's own";
}

// ---------------------------------------------------------------- typing in ENTRIES

TEST_F(AthEntriesPanelTest, EventNumbersTypedIntoSlots)
{
    const qint64 first = addEvent(1, "A", "T");
    addEvent(2, "A", "T", {{"Event_ltr", "A"}});
    addEvent(3, "A", "T", {{"Event_stat", "A"}});
    addEvent(4, "A", "T");
    // Event 1 is entered from the start and fills slot 1; the slots after it are open.
    addEntry(first);
    load();
    bool cancelled = false;
    // Event 2 carries the letter A, so it is found only when number and letter fit together. The
    // small a is made a capital before the comparison.
    EXPECT_EQ(type(2, 0, "2a"), CodeAccepted) << "typed letters are capitals";
    EXPECT_EQ(sel(2, SelCol::EligRow), QStringLiteral("2"));
    EXPECT_TRUE(panel->EligibleEventsArray.boolean(2, EligCol::Entered));
    EXPECT_EQ(panel->LastEditRow, 2);
    EXPECT_EQ(type(3, 0, "2A", &cancelled), CodeRefused);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(prompt().lastText(), QStringLiteral("Event already selected !"));
    EXPECT_EQ(type(3, 0, "9"), CodeRefused);
    EXPECT_EQ(prompt().lastText(), QStringLiteral("Event Number not found in Eligible Events List !"));
    EXPECT_EQ(sel(3, SelCol::EvtNo), QStringLiteral(" ")) << "a refusal writes nothing";
    // Typing the slot's own number is no change of event, so it is accepted. It replaces "1 " with
    // "1" as typed, which is why the later check expects no space.
    EXPECT_EQ(type(1, 0, "1"), CodeAccepted) << "the slot's own number again";
    EXPECT_EQ(type(1, 0, "4"), CodeRefused);
    EXPECT_EQ(prompt().lastText(),
              QStringLiteral("Cannot change the event number !\rUse an open slot to add an entry or enter 0 to remove the entry."));
    EXPECT_EQ(sel(1, SelCol::EvtNo), QStringLiteral("1")) << "the slot keeps its own event, as typed last";
    // 0 (or letters) in an open slot is taken and makes no entry; a number typed over it is refused.
    EXPECT_EQ(type(3, 0, "0"), CodeAccepted);
    EXPECT_EQ(type(4, 0, "xyz"), CodeAccepted);
    // Row 0 of the eligible list stands for no event, so nothing will be stored for this slot.
    EXPECT_EQ(sel(4, SelCol::EligRow), QStringLiteral("0"));
    // Slot 3 holds the 0 typed before and no longer counts as open. It has to be cleared before it
    // takes a number, as the next two steps do.
    EXPECT_EQ(type(3, 0, "4"), CodeRefused);
    EXPECT_EQ(type(3, 0, ""), CodeAccepted) << "clearing the cell opens the slot again";
    EXPECT_EQ(type(3, 0, "4"), CodeAccepted);
    prompt().clear();
    // Removal by 0: the question, No keeps, Yes drops and the list closes up.
    prompt().queueAnswer(Answer::No);
    // The refusal is also reported as a cancelled edit, so the cell goes back to what it held.
    EXPECT_EQ(type(1, 0, "0", &cancelled), CodeRefused);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(prompt().lastText(), QStringLiteral("Remove Event Number 1 from entry list?"));
    prompt().queueAnswer(Answer::Yes);
    EXPECT_EQ(type(1, 0, "0"), CodeRemoved);
    EXPECT_FALSE(panel->EligibleEventsArray.boolean(1, EligCol::Entered));
    // Event 1 is gone and the slots that held no event vanish with the rebuild, so event 2A moves
    // up to slot 1 and event 4 from slot 3 to slot 2.
    EXPECT_EQ(sel(1, SelCol::EvtNo), QStringLiteral("2A"));
    EXPECT_EQ(sel(2, SelCol::EvtNo), QStringLiteral("4 ")) << "the rebuilt list shows the events' own numbers";
    // Every question found a queued answer, so no message came up that the steps above do not
    // account for.
    EXPECT_EQ(prompt().unexpected(), 0);
}

TEST_F(AthEntriesPanelTest, RemovingAnEntryWithResultsWarns)
{
    const qint64 ptr = addEvent(3, "A", "T", {{"Event_stat", "A"}});
    addEntry(ptr, {{"Fin_heat", 1}, {"Fin_lane", 2}});
    load();
    prompt().queueAnswer(Answer::No);
    // The return code is not looked at here; the test is about the wording, which differs from
    // that of a click by "event Number 3".
    type(1, 0, "0");
    EXPECT_EQ(prompt().lastText(),
              QStringLiteral("Warning: Athlete has results in this event!\rRemove athlete from event Number 3 anyway ?"));
    EXPECT_EQ(prompt().shown().last().icon, ui::Icon::Question);
}

TEST_F(AthEntriesPanelTest, EntryMarksWithAPointAndAComma)
{
    // Runs everything with a decimal point and again with a decimal comma. What is typed and what
    // is shown must both follow the setting.
    for (const bool point : {true, false}) {
        services.systemFormats.decimalPoint = point;
        services.values.converthand_toFAT = true;
        services.values.Meet_class = 1;
        const QString sep = point ? "." : ",";
        // Turns a mark written with points into the one of this pass: "10.64" stays as it is or
        // becomes "10,64".
        auto d = [&](const char* text) { return QString::fromLatin1(text).replace('.', sep); };
        // Removes the events of the first pass, so that the rows are numbered 1 to 4 again. No
        // entry is stored in this test.
        meet.execute("DELETE FROM Event");
        const qint64 run = addEvent(1, "A", "T");
        const qint64 jump = addEvent(2, "M", "F");
        addEvent(3, "M", "F", {{"Seed_Meas", "E"}});
        addEvent(4, "1", "M");
        load();
        common::GridArray formulas(1, 4, 0, 5);
        // Columns are the event, the letter, and two steps of an operator and a value. L gives
        // (10.00 + 0.5) * 1.1 = 11.55.
        const QVariantList rows[] = {{run, "L", "+", "0.5", "*", "1.1"}, {jump, "C", "+", "0.129", "", "0"},
                                     {run, "T", "+", "0.2301", "", "0"}, {run, "U", "+", "0.231", "-", "-1"}};
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 6; ++c)
                formulas.set(r + 1, c, rows[r][c]);
        panel->Conv2_ = &formulas;
        for (int r = 1; r <= 4; ++r) {
            // The flag is raised for each row, since Toggle() uses it up. ENTRIES is rebuilt once,
            // after the four events are entered.
            panel->EligibleGridClicked = true;
            panel->Toggle(r, 0, false);
        }
        panel->InitSelectedEntriesArray();
        struct Case {
            int slot;
            QString typed;
            int code;
            QString shown;
            QString conv;
        };
        // Times are rounded up to hundredths, distances down: U makes 10.231 and shows 10.24,
        // while C makes 6.129 and shows 6.12m. T makes 10.2301 and still shows 10.23. A hand time
        // gains 0.24, so 10.4h becomes 10.64.
        const QList<Case> cases{
            {1, d("l10.00"), CodeAccepted, "L10" + d(".00"), d("11.55")},
            {1, d("t10.00"), CodeAccepted, "T" + d("10.00"), d("10.23")},
            {1, d("u10.00"), CodeAccepted, "U" + d("10.00"), d("10.24")},
            {1, d("10.4h"), CodeAccepted, d("10.4") + "0h", d("10.64")},
            {1, "", CodeAccepted, "NT", "NT"},
            {1, "A5", CodeRefused, "", ""},
            {1, "DNS", CodeRefused, "", ""},
            {2, d("c6.00"), CodeAccepted, "C" + d("6.00m"), d("6.12m")},
            {3, d("5.00m"), CodeAccepted, d("5.00m"), "16-05" + d(".00")},
        };
        for (const Case& c : cases) {
            prompt().clear();
            bool cancelled = false;
            EXPECT_EQ(type(c.slot, 1, c.typed, &cancelled), c.code)
                << c.typed.toStdString() << " " << prompt().texts().join("|").toStdString();
            // A refusal must cancel the edit and say something. Its two text columns are empty in
            // the table because they are not compared.
            if (c.code != CodeAccepted) {
                EXPECT_TRUE(cancelled);
                EXPECT_FALSE(prompt().texts().isEmpty()) << c.typed.toStdString();
                continue;
            }
            EXPECT_EQ(sel(c.slot, SelCol::Mark), c.shown) << c.typed.toStdString();
            EXPECT_EQ(sel(c.slot, SelCol::Conv), c.conv) << c.typed.toStdString();
        }
        // A metric mark in an event with the measure E keeps M as its own course, and its
        // conversion to 16-05.00 carries E.
        EXPECT_EQ(panel->SelectedEntriesArray.text(3, SelCol::SeedCourse), QStringLiteral("M"));
        EXPECT_EQ(panel->SelectedEntriesArray.text(3, SelCol::ConvCourse), QStringLiteral("E"));
    }
}

// Checks that questions about marks outside the qualifying table come one at a time and that a
// single No refuses the mark.
TEST_F(AthEntriesPanelTest, QualifyingPromptsInRowOrderStopAtTheFirstNo)
{
    const qint64 run = addEvent(1, "A", "T");
    load();
    click(1);
    // Two rows for the same event, with ages in columns 1 and 2. The ranges 13 to 14 and 0 to 99
    // both hold the athlete's 14, so both rows apply to her.
    common::GridArray qual(1, 2, 0, 7);
    const QVariantList rows[] = {{run, 13, 14, "", 10.0f, "M", 12.0f, "M"}, {run, 0, 99, "", 11.0f, "M", 11.5f, "M"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 8; ++c)
            qual.set(r + 1, c, rows[r][c]);
    panel->Qual_ = &qual;
    // The table is set but switched off. The 13.00 accepted now is also the mark that the refusal
    // further down must leave in place.
    panel->QualOk = false;
    EXPECT_EQ(type(1, 1, "13.00"), CodeAccepted) << "no prompt while the table is off";
    EXPECT_TRUE(prompt().texts().isEmpty());
    panel->QualOk = true;
    prompt().queueAnswer(Answer::No);
    bool cancelled = false;
    EXPECT_EQ(type(1, 1, "14.00", &cancelled), CodeRefused);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(prompt().texts().size(), 1) << "later rows are not asked";
    // The refused 14.00 was never written, so the slot still holds the mark from before.
    EXPECT_EQ(sel(1, SelCol::Mark), QStringLiteral("13.00"));
    prompt().queueAnswer(Answer::Yes);
    prompt().queueAnswer(Answer::Yes);
    EXPECT_EQ(type(1, 1, "15.00"), CodeAccepted);
    // One question from the refused mark and two from this one, one for each row of the table.
    EXPECT_EQ(prompt().texts().size(), 3);
    EXPECT_EQ(prompt().unexpected(), 0);
}

// Shows that a code for bad input does not undo the edit: the text stays in the cell, unlike a
// refused event number or mark.
TEST_F(AthEntriesPanelTest, PlaceDeclarationAndNoteCells)
{
    // These three settings show the place, declaration and note columns, whose cells are typed
    // into below.
    services.values.showfinishplace_withentry = services.values.use_declarationmethod = true;
    services.values.noteswith_eachentry = true;
    addEvent(1, "A", "T");
    addEvent(2, "A", "T");
    load();
    // Slot 1 now has an event and slot 2 is open; the cases use the difference.
    click(1);
    struct Case {
        int slot;
        int col;
        QString typed;
        int code;
        QString cell;
    };
    // The cases run in order on the same two slots. Spaces around a place or note are dropped, a
    // declaration becomes a capital, and a cleared one becomes a space. Text in a slot without an
    // event gives CodeNoEvent, but a blank there is accepted.
    const QList<Case> cases{
        {1, SelCol::Pl, " 3 ", CodeAccepted, "3"},  {1, SelCol::Pl, "1x", CodeBadPlace, "1x"},
        {1, SelCol::Dec, "s", CodeAccepted, "S"},   {1, SelCol::Dec, "x", CodeBadDec, "x"},
        {1, SelCol::Dec, "", CodeAccepted, " "},    {1, SelCol::Note, " Late Entry ", CodeAccepted, "Late Entry"},
        {2, SelCol::Mark, "12.00", CodeNoEvent, "12.00"}, {2, SelCol::Note, "x", CodeNoEvent, "x"},
        {2, SelCol::Pl, " ", CodeAccepted, " "},
    };
    for (const Case& c : cases) {
        // type() overwrites this with the panel's answer, so false afterwards means that the edit
        // was left standing.
        bool cancelled = true;
        EXPECT_EQ(type(c.slot, c.col, c.typed, &cancelled), c.code) << c.typed.toStdString();
        EXPECT_FALSE(cancelled);
        EXPECT_EQ(sel(c.slot, c.col), c.cell) << c.typed.toStdString();
    }
    // The note typed in ENTRIES is also written to the event's row in the eligible list, from
    // which ENTRIES is rebuilt.
    EXPECT_EQ(elig(1, EligCol::Note), QStringLiteral("Late Entry"));
    EXPECT_EQ(AthEntriesPanel::CodeMessage(CodeNoEvent), QStringLiteral("Must enter an event number first !"));
    EXPECT_EQ(AthEntriesPanel::CodeMessage(CodeBadDec), QStringLiteral("Enter D, S, A, or a space for Declaration Status !"));
    EXPECT_EQ(AthEntriesPanel::CodeMessage(CodeBadPlace), QStringLiteral("Enter only numbers for seed place !"));
    // The function returns the character to put in, or a null one to swallow the key. Declarations
    // and marks get capitals, and notes keep what was typed.
    EXPECT_EQ(AthEntriesPanel::KeyPress(SelCol::Dec, 'x'), QChar());
    EXPECT_EQ(AthEntriesPanel::KeyPress(SelCol::Dec, 'd'), QChar('D'));
    EXPECT_EQ(AthEntriesPanel::KeyPress(SelCol::Note, 'd'), QChar('d'));
    EXPECT_EQ(AthEntriesPanel::KeyPress(SelCol::Mark, 'h'), QChar('H'));
}

// ---------------------------------------------------------------- moves after a cell

TEST_F(AthEntriesPanelTest, MovesFollowTheKeyAndTheShownColumns)
{
    // Three events give three slots for the moves. Nothing is entered, as moving does not need it.
    for (int i = 1; i <= 3; ++i)
        addEvent(i, "A", "T");
    load();
    struct Case {
        const char* what;
        bool pl, dec, note;
        char key; // f forward, b back, e enter, u up, d down
        bool enterAsTab;
        // lastEdit is the slot edited last; row and col are where the key was pressed.
        int lastEdit, row, col;
        int toRow, toCol;
        bool open, ok;
    };
    // Columns are 0 for the event number, 1 for the mark, 2 for the place, 4 for the note and 5
    // for the conversion. Hidden columns are stepped over: with only the note shown, Tab goes from
    // 1 to 4; with none shown, it goes from 1 to column 0 of the next slot.
    const QList<Case> cases{
        {"note only: Tab from the mark goes to the note", false, false, true, 'f', false, 2, 2, 1, 2, 4, true, false},
        {"note only: Shift+Tab from the note back to the mark", false, false, true, 'b', false, 2, 2, 4, 2, 1, true, false},
        {"place only: Tab from the place to the next slot", true, false, false, 'f', false, 2, 2, 2, 3, 0, true, false},
        {"none: Tab from the mark to the next slot", false, false, false, 'f', false, 1, 1, 1, 2, 0, true, false},
        {"none: Shift+Tab from Event # to the mark above", false, false, false, 'b', false, 2, 2, 0, 1, 1, true, false},
        {"last editable column of the last slot stays", false, false, false, 'f', false, 3, 3, 1, 3, 1, false, false},
        {"Event # of the first slot stays", false, false, false, 'b', false, 1, 1, 0, 1, 0, false, false},
        {"Enter presses OK", false, false, false, 'e', false, 1, 1, 0, 1, 0, false, true},
        {"Enter as Tab moves", false, false, false, 'e', true, 1, 1, 0, 1, 1, true, false},
        {"Down", false, false, false, 'd', false, 1, 1, 1, 2, 1, true, false},
        {"Down from the last slot stays", false, false, false, 'd', false, 3, 3, 1, 3, 1, false, false},
        {"Up", false, false, false, 'u', false, 2, 2, 1, 1, 1, true, false},
        {"Up from the first slot stays", false, false, false, 'u', false, 1, 1, 1, 1, 1, false, false},
        {"the Conv column moves nothing", false, false, false, 'f', false, 1, 1, 5, 1, 5, false, false},
    };
    for (const Case& c : cases) {
        // Set before each move, because which columns can be reached depends on these switches.
        services.values.showfinishplace_withentry = c.pl;
        services.values.use_declarationmethod = c.dec;
        services.values.noteswith_eachentry = c.note;
        EntryKeys keys;
        keys.forward = c.key == 'f';
        keys.back = c.key == 'b';
        keys.enter = c.key == 'e';
        keys.up = c.key == 'u';
        keys.down = c.key == 'd';
        panel->LastEditRow = c.lastEdit;
        const EntryMove move = panel->Navigate(keys, c.row, c.col, 0, c.enterAsTab);
        EXPECT_EQ(move.row, c.toRow) << c.what;
        EXPECT_EQ(move.col, c.toCol) << c.what;
        EXPECT_EQ(move.open, c.open) << c.what;
        // Pressing OK and opening a cell never come together in these cases: Enter either stands
        // for OK or moves like Tab.
        EXPECT_EQ(move.pressOk, c.ok) << c.what;
    }
}

// ---------------------------------------------------------------- the save

TEST_F(AthEntriesPanelTest, SavingAddsEditsAndRemovesEntries)
{
    const qint64 added = addEvent(1, "A", "T");
    const qint64 kept = addEvent(2, "A", "T");
    const qint64 removed = addEvent(3, "M", "F");
    // Meant for ages 17 to 18, so it is never listed for this athlete although she has an entry in
    // it. The save must not touch what it does not list.
    const qint64 other_ = addEvent(9, "A", "T", {{"Low_age", 17}, {"High_Age", 18}});
    addEntry(kept, {{"ActualSeed_time", 12.0f}, {"Seed_place", 7}, {"Dec_stat", "A"}, {"entry_note", "old"},
                    {"Scr_stat", true}});
    addEntry(removed);
    addEntry(other_);
    // A result series of the entry to be removed; it would be left without its entry if the save
    // deleted only the Entry row.
    addMeetRow(meet, "SeriesHoriz", {{"Event_ptr", removed}, {"Ath_no", ath}, {"Rnd_ltr", "F"}, {"Res_dist", 5.0f}});
    load();
    click(rowOf(added));
    // The Yes has to wait in the queue before the click, as the removal asks at once.
    prompt().queueAnswer(Answer::Yes);
    click(rowOf(removed));
    // After the two clicks, events 1 and 2 are entered, which puts event 2 in the second slot.
    const int keptSlot = 2;
    ASSERT_EQ(sel(keptSlot, SelCol::EvtNo).trimmed(), QStringLiteral("2"));
    type(keptSlot, 1, "11.50");
    // The switches are off: the stored place, declaration and note stay.
    ASSERT_TRUE(save());
    const auto first = entry(added);
    ASSERT_TRUE(first.has_value());
    // A new entry gets 0 for the place and a single space for empty texts, not null.
    EXPECT_EQ(first->toLong("Seed_place"), 0);
    EXPECT_EQ(first->text("Dec_stat"), QStringLiteral(" "));
    EXPECT_EQ(first->text("entry_note"), QStringLiteral(" "));
    EXPECT_EQ(first->text("Conv_ltr"), QStringLiteral(" "));
    EXPECT_EQ(first->text("ActSeed_course"), QStringLiteral("M"));
    const auto second = entry(kept);
    EXPECT_FLOAT_EQ(float(second->toDouble("ActualSeed_time")), 11.5f);
    // Only the mark was edited. The place, the declaration and the note come back unchanged, and
    // the scratch stays as well.
    EXPECT_EQ(second->toLong("Seed_place"), 7);
    EXPECT_EQ(second->text("Dec_stat"), QStringLiteral("A"));
    EXPECT_EQ(second->text("entry_note"), QStringLiteral("old"));
    EXPECT_TRUE(second->toBool("Scr_stat"));
    EXPECT_FALSE(entry(removed).has_value());
    EXPECT_EQ(count("SELECT * FROM SeriesHoriz"), 0) << "the removed entry's series goes with it";
    EXPECT_TRUE(entry(other_).has_value()) << "an event not on the list is left alone";
    // The added entry, the kept one and the unlisted one; the removed entry is gone.
    EXPECT_EQ(count("SELECT * FROM Entry WHERE Ath_no = ?", {ath}), 3);
}

// With the switches on, the typed declaration also decides about the scratch: S sets it, D clears
// it and A leaves it alone.
TEST_F(AthEntriesPanelTest, DeclarationsPlacesAndNotesWithTheSwitchesOn)
{
    services.values.showfinishplace_withentry = services.values.use_declarationmethod = true;
    services.values.noteswith_eachentry = true;
    const qint64 scratch = addEvent(1, "A", "T");
    const qint64 declare = addEvent(2, "A", "T");
    const qint64 keep = addEvent(3, "A", "T");
    const qint64 fresh = addEvent(4, "A", "T");
    addEntry(scratch);
    // This entry and the next start out scratched, so that clearing by D can be told from keeping
    // by A.
    addEntry(declare, {{"Scr_stat", true}});
    addEntry(keep, {{"Scr_stat", true}});
    load();
    type(1, SelCol::Dec, "S");
    type(2, SelCol::Dec, "D");
    // The inner space is dropped when the place is stored, so "1 2" ends up as 12.
    type(2, SelCol::Pl, "1 2");
    type(3, SelCol::Dec, "A");
    // At 60 characters the note must come back without the space that a shorter edited note gets
    // at its end.
    type(3, SelCol::Note, QString(60, 'n'));
    type(1, SelCol::Note, "short");
    // The click rebuilds ENTRIES and gives the new event slot 4. What was typed into slots 1 to 3
    // has to survive this, as the save below shows.
    click(rowOf(fresh));
    type(4, SelCol::Dec, "D");
    type(4, SelCol::Note, "first note");
    ASSERT_TRUE(save());
    EXPECT_TRUE(entry(scratch)->toBool("Scr_stat")) << "S scratches";
    EXPECT_EQ(entry(scratch)->text("entry_note"), QStringLiteral("short ")) << "an edited note ends in a space";
    EXPECT_FALSE(entry(declare)->toBool("Scr_stat")) << "D unscratches";
    EXPECT_EQ(entry(declare)->toLong("Seed_place"), 12);
    EXPECT_TRUE(entry(keep)->toBool("Scr_stat")) << "A keeps";
    EXPECT_EQ(entry(keep)->text("entry_note"), QString(60, 'n')) << "60 characters take no space";
    EXPECT_EQ(entry(fresh)->text("entry_note"), QStringLiteral("first note")) << "a new note is stored as typed";
    EXPECT_EQ(entry(fresh)->text("Dec_stat"), QStringLiteral("D"));
    EXPECT_FALSE(entry(fresh)->toBool("Scr_stat"));
}

// The panel's arrays date from the load, so the save has to look in the Entry table itself before
// it adds or removes anything.
TEST_F(AthEntriesPanelTest, TheSaveLooksAgainAndNeverMakesASecondEntry)
{
    const qint64 run = addEvent(1, "A", "T");
    const qint64 jump = addEvent(2, "M", "F");
    load();
    click(1);
    // Another computer enters the athlete in both events meanwhile.
    addMeetRow(other, "Entry", {{"Ath_no", ath}, {"Event_ptr", run}, {"ActualSeed_time", 9.0f}});
    // The panel shows this event as not entered, but the user never removed it. The save must not
    // take the difference for a removal.
    addMeetRow(other, "Entry", {{"Ath_no", ath}, {"Event_ptr", jump}});
    // Event 1 was clicked here and is stored already by the other connection, so the save has to
    // find that row instead of adding one.
    ASSERT_TRUE(save());
    EXPECT_EQ(count("SELECT * FROM Entry WHERE Event_ptr = ?", {run}), 1);
    EXPECT_EQ(count("SELECT * FROM Entry WHERE Event_ptr = ?", {jump}), 1) << "an entry made elsewhere stays";
}

// A lock counts only when it belongs to another user and the save would change an entry in that
// event.
TEST_F(AthEntriesPanelTest, ALockedEventRefusesTheWholeSaveInMultiUserMode)
{
    const qint64 free = addEvent(1, "A", "T");
    // The holder's text starts with a code: 3 here, and 2 for the next event, which equals the
    // fixture's lockCode. The rest is the name that the refusal shows.
    const qint64 locked = addEvent(2, "A", "T", {{"Is_locked", true}, {"Locked_by", "3Run2"}, {"Locked_list", "13"}});
    const qint64 mine = addEvent(3, "A", "T", {{"Is_locked", true}, {"Locked_by", "2Run1"}, {"Locked_list", "12"}});
    addEntry(locked, {{"ActualSeed_time", 12.0f}});
    load();
    click(rowOf(free));
    click(rowOf(mine));
    // Switched on only now; the load and the clicks before it run in single-user mode.
    multiUser = true;
    // An unchanged entry in a locked event does not stop the save.
    ASSERT_TRUE(save());
    EXPECT_TRUE(entry(free).has_value());
    EXPECT_TRUE(entry(mine).has_value()) << "this user's own lock";
    prompt().queueAnswer(Answer::Yes);
    click(rowOf(locked));
    // Takes away the entry stored a moment ago while the panel still has it selected. The next
    // save would have to add it again, so its absence afterwards proves that nothing was stored.
    meet.execute("DELETE FROM Entry WHERE Event_ptr = ?", {free});
    EXPECT_FALSE(save());
    EXPECT_EQ(prompt().lastText(), QStringLiteral("This event is temporarily locked by User Run2."));
    EXPECT_TRUE(entry(locked).has_value());
    EXPECT_FALSE(entry(free).has_value()) << "nothing of the save is stored";
    multiUser = false;
    // The refused save did not forget the pending removal, so the same call now carries it out
    // without a new click.
    EXPECT_TRUE(save()) << "single-user mode tests no lock";
    EXPECT_FALSE(entry(locked).has_value());
}

// Shows that a save that breaks off halfway leaves no part of itself behind and reports the
// failure instead of throwing.
TEST_F(AthEntriesPanelTest, AFailureMidSaveLeavesTheMeetAsItWas)
{
    const qint64 first = addEvent(1, "A", "T");
    const qint64 second = addEvent(2, "A", "T");
    load();
    click(1);
    click(2);
    // The trigger refuses the insert for the second event alone. ABORT undoes just the failing
    // statement, so the first entry would remain if the transaction were committed. Being TEMP,
    // the trigger exists on the panel's connection only.
    meet.execute(QStringLiteral("CREATE TEMP TRIGGER refuse_second BEFORE INSERT ON Entry WHEN NEW.Event_ptr = %1 "
                                "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                     .arg(second));
    EXPECT_FALSE(save());
    EXPECT_TRUE(prompt().lastText().startsWith("Error: ")) << prompt().lastText().toStdString();
    EXPECT_TRUE(prompt().lastText().contains(", Source: "));
    // Read through the second connection after the transaction has ended, so this looks at the
    // meet file and not at pending changes.
    EXPECT_FALSE(entry(first).has_value()) << "the entry saved before the failure is rolled back";
}

// ---------------------------------------------------------------- OK's questions

TEST_F(AthEntriesPanelTest, IneligibleEntriesAndEntryLimits)
{
    const qint64 run = addEvent(1, "A", "T");
    const qint64 jump = addEvent(2, "M", "F");
    // Its ages 17 to 18 keep this event off the list, so its entry is the one reported as
    // ineligible.
    const qint64 older = addEvent(3, "A", "T", {{"Low_age", 17}, {"High_Age", 18}});
    addEntry(run);
    addEntry(jump);
    addEntry(older);
    load();
    EXPECT_EQ(panel->IneligibleEntries(), QList<qint64>{older});
    EXPECT_EQ(AthEntriesPanel::IneligibleQuestion(1),
              QStringLiteral("Warning !\r\rThis athlete is entered in 1 event that is not on the eligible event list.\r"
                             "This may be because you have changed the birth date, age or sex of this athlete.\r\r"
                             "Delete these ineligible events ?"));
    // The wording changes with the count: one event "that is not", two events "that are not".
    EXPECT_TRUE(AthEntriesPanel::IneligibleQuestion(2).contains("in 2 events that are not"));

    services.values.entrylimits_warn = true;
    // The maximum of 1 for track events raises no message as long as both the total and the
    // division maximum are unset.
    services.values.trkmax_perath = 1;
    EXPECT_TRUE(panel->EntryLimitMessage(true, 1, 0).isEmpty()) << "no total and no division maximum: no test";
    services.values.entrymax_total = 2;
    // Two individual entries and one relay make 3, which is over the total of 2. Without the
    // relay, as for a new athlete, the count is exactly 2 and still allowed.
    EXPECT_EQ(panel->EntryLimitMessage(true, 1, 0),
              QStringLiteral("Athlete entry count exceeds the 2 maximum number permitted for individual plus relay "
                             "entries !\r\rProceed with the entry anyway ?"));
    EXPECT_TRUE(panel->EntryLimitMessage(false, 1, 0).isEmpty()) << "a new athlete runs no relay";
    // Deletes the given entries at once, outside save(); the second connection sees the row gone.
    panel->DeleteEntries(ath, {older});
    EXPECT_FALSE(entry(older).has_value());
}

} // namespace
} // namespace velmora::test
