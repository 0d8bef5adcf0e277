/*
 * Exercises the entries panel of one athlete against a real meet file: which events it lists, how
 * cells read, and what clicks, key presses and typed text store, ask or refuse. The fixture opens
 * the file twice, so that a test can change rows through the second connection while the panel
 * still holds what it loaded. Tests add events and entries, call load() to fill the grid, then act
 * through click() and type() and compare the grid, the counters, the prompts and the stored rows.
 * Whatever a test changes by SQL reaches the grid only with another load(), and answers to
 * questions must be queued before the action that asks them.
 */
#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "roster/AthleteEntries.h"
#include "support/NewMeet.h"
#include "support/TestFolders.h"

#include <QVariantMap>

namespace velmora::test {
namespace {

using namespace roster;
namespace C = EntriesCol;
using ui::Answer;

// Services whose division cache a test may fill itself (birth-date ranges).
class DatedServices : public common::BasicMeetServices {
public:
    const common::GridArray& divisionCache() const override
    {
        // An empty cache falls back to the base class, so tests that do not care about birth-date
        // divisions behave as with plain services. The result is a reference, so rows a test adds
        // later are seen without further setup.
        return cache.rowCount() > 0 ? cache : common::BasicMeetServices::divisionCache();
    }
    common::GridArray cache;
};

// A shared meet on disk with a second connection for "another computer", and the entries
// panel of the first.
class AthleteEntriesTest : public FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        m_path = meetPath(QStringLiteral("meet.mdb"));
        ASSERT_TRUE(copyNewMeet(m_path));
        meet = db::Database::open(m_path, db::OpenMode::Shared);
        other = db::Database::open(m_path, db::OpenMode::Shared);
        services.values.Meet_meettype = 1;
        // The panel is built once, yet tests change services.values afterwards and expect the new
        // settings to count. It therefore has to work on this services object and not on a copy of
        // its settings.
        panel = std::make_unique<AthleteEntries>(meet, services, prompt());
        // The callback reads the member when it is called, so a test switches to multi-user mode
        // by setting multiUser, even after the panel exists.
        panel->multiUserMode = [this] { return multiUser; };
        team = add(meet, "Team", {{"Team_abbr", "NOR"}, {"Team_name", "Northfield"}, {"Team_short", "Northfield"}});
        // Ann is a 14-year-old girl, which fits the default event of addEvent. Tests that need an
        // event she does not fit override its age or gender.
        ath = add(meet, "Athlete", {{"Last_name", "Baker"}, {"First_name", "Ann"}, {"Initial", " "}, {"Ath_Sex", "F"},
                                    {"Team_no", team}, {"Ath_age", 14}, {"Comp_no", 0}});
    }
    void TearDown() override
    {
        // The panel goes before the connection it was built on is closed, and both connections are
        // closed before the base class tears down its part.
        panel.reset();
        meet.close();
        other.close();
        FolderTest::TearDown();
    }

    static qint64 add(db::Database& db, const QString& table, const QVariantMap& values)
    {
        db::NewRow row = db.addNew(table);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            row.set(it.key(), it.value());
        // The counter is taken while the new row is still open, before update() writes it. It is
        // the key that tests use as Event_ptr, Ath_no or Team_no.
        const qint64 counter = row.counter();
        row.update();
        return counter;
    }
    // An event for girls 13-14; the values override these.
    qint64 addEvent(int number, const QString& kind, const QString& trk, const QVariantMap& more = {})
    {
        QVariantMap values{{"Event_no", number}, {"Event_ltr", " "}, {"Ind_rel", "I"}, {"Event_sex", "G"},
                           {"Event_gender", "F"}, {"Event_dist", 100}, {"Event_stroke", kind}, {"Low_age", 13},
                           {"High_Age", 14}, {"Event_stat", "U"}, {"Trk_Field", trk}, {"Seed_Meas", "M"},
                           {"Res_Meas", "M"}, {"Event_rounds", 1}, {"Num_prelanes", 8}, {"Relay_size", 4}};
        // insert() replaces the value of a key that is already there, which is what lets the
        // caller's values win over the defaults.
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            values.insert(it.key(), it.value());
        return add(meet, QStringLiteral("Event"), values);
    }
    qint64 addEntry(qint64 eventPtr, const QVariantMap& more = {})
    {
        QVariantMap values{{"Ath_no", ath}, {"Event_ptr", eventPtr}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            values.insert(it.key(), it.value());
        return add(meet, QStringLiteral("Entry"), values);
    }
    // A failing ASSERT leaves only this helper, not the calling test, which would then go on with
    // the grid as it is.
    void load(EntriesView view = {}) { ASSERT_TRUE(panel->LoadAthleteEntries(ath, view)); }
    // Data rows start at 1, so 0 means that the event is not listed.
    int rowOf(qint64 eventPtr) const
    {
        for (int r = 1; r <= panel->EntriesArray.lastRow(); ++r) {
            if (panel->EntriesArray.text(r, C::EventPtr).toLongLong() == eventPtr)
                return r;
        }
        return 0;
    }
    QString cell(qint64 eventPtr, int col) const { return panel->EntriesArray.text(rowOf(eventPtr), col); }
    // The flag tells a mouse click from a move with the keyboard and has to be set before each
    // RowColChange that should enter or remove. It does not outlast one call: a later RowColChange
    // without it enters nothing. The Scr, Alt and Exh cells react without the flag.
    GridAction click(qint64 eventPtr, int col = 1)
    {
        panel->EntriesGridClicked = true;
        return panel->RowColChange(rowOf(eventPtr), col);
    }
    // Passes the text now in the cell as the old value, as the grid does when an edit ends. The
    // returned action tells whether the edit was refused and what is posted to follow.
    GridAction type(qint64 eventPtr, int col, const QString& text)
    {
        return panel->BeforeColUpdate(rowOf(eventPtr), col, text, cell(eventPtr, col));
    }
    // The text is appended straight after FROM, so it starts with the table name and may carry its
    // own WHERE with placeholders.
    int count(const QString& sql, const QVariantList& params = {})
    {
        return meet.selectFirst(QStringLiteral("SELECT COUNT(*) AS n FROM ") + sql, params)->toInt(QStringLiteral("n"));
    }
    // Reads the row afresh from the database, so a test compares what was stored and not what the
    // grid shows. The result is dereferenced unchecked: the entry must exist.
    db::Row entry(qint64 eventPtr)
    {
        return *meet.selectFirst(QStringLiteral("SELECT * FROM Entry WHERE Event_ptr = ? AND Ath_no = ?"), {eventPtr, ath});
    }

    QString m_path;
    db::Database meet;
    db::Database other;
    DatedServices services;
    std::unique_ptr<AthleteEntries> panel;
    bool multiUser = false;
    qint64 team = 0;
    qint64 ath = 0;
};

TEST_F(AthleteEntriesTest, ListModesPickTheEventsAndRelaysOnlyWhenShown)
{
    const qint64 girls = addEvent(1, "A", "T");
    const qint64 mixed = addEvent(2, "K", "F", {{"Event_gender", "X"}});
    const qint64 older = addEvent(3, "A", "T", {{"Low_age", 17}, {"High_Age", 18}});
    const qint64 boys = addEvent(4, "A", "T", {{"Event_gender", "M"}});
    const qint64 relay = addEvent(5, "W", "T", {{"Ind_rel", "R"}});
    addEntry(older);
    struct Case {
        const char* mode;
        bool relays;
        QList<qint64> listed;
    };
    // For a 14-year-old girl, N lists the events that fit sex and age, the mixed one included. S
    // drops the age test, so the 17-18 event appears, but leaves the mixed event out. A takes the
    // individual events whatever their sex or age, and E only those she is entered in. The relay
    // shows up in the one case that asks for relays.
    const Case cases[] = {
        {"N", false, {girls, mixed}},
        {"N", true, {girls, mixed, relay}},
        {"A", false, {girls, mixed, older, boys}},
        {"S", false, {girls, older}},
        {"E", false, {older}},
    };
    for (const Case& c : cases) {
        EntriesView view;
        view.EntriesMode = QString::fromLatin1(c.mode);
        view.ShowRelays = c.relays;
        load(view);
        EXPECT_EQ(panel->listedEvents(), c.listed) << c.mode << c.relays;
    }
    EXPECT_EQ(panel->EntryCount, 1);
    EXPECT_EQ(panel->TrackEntryCount, 1);
    EXPECT_EQ(panel->Summary.displayName, QStringLiteral("Ann Baker"));

    // A session lists a one-round event by its final, a two-round one by its preliminaries.
    meet.execute("UPDATE Event SET Event_rounds = 2 WHERE Event_ptr = ?", {mixed});
    add(meet, "Sessitem", {{"Sess_ptr", 7}, {"Event_ptr", girls}, {"Sess_rnd", "F"}});
    // Both session rows name the final. With two rounds the second event would need a row for its
    // preliminaries, so only the first is listed.
    add(meet, "Sessitem", {{"Sess_ptr", 7}, {"Event_ptr", mixed}, {"Sess_rnd", "F"}});
    EntriesView session;
    session.SessionFilter = 7;
    session.SessionFilterNo = QStringLiteral("3");
    load(session);
    EXPECT_EQ(panel->listedEvents(), QList<qint64>{girls});

    // Nobody to show: the placeholder row.
    ASSERT_TRUE(panel->LoadAthleteEntries(0, {}));
    EXPECT_EQ(panel->EntriesArray.lastRow(), 1);
    EXPECT_EQ(panel->EntriesArray.text(1, C::EvtNo), QStringLiteral("0"));
    EXPECT_EQ(panel->EntriesArray.text(1, C::Title), QStringLiteral("None"));
}

TEST_F(AthleteEntriesTest, BirthDateDivisionsListTheirEventsAndTheLastMaximumStands)
{
    services.values.usedivision_birthdateranges = true;
    services.values.linkteams_todivisions = true;
    // Rows run from 1 to 4 and columns from 0 to 9. Filled are column 0 with the division number,
    // 3 and 4 with the first and last birth date, and 9 with the maximum number of entries.
    services.cache.redim(1, 4, 0, 9);
    const char* rows[4][4] = {{"0", "", "", "99"},
                              {"3", "2011-01-01", "2011-12-31", "4"},
                              {"4", "2010-05-01", "2011-05-01", "6"},
                              {"5", "2012-01-01", "2012-12-31", "2"}};
    for (int r = 0; r < 4; ++r) {
        services.cache.set(r + 1, 0, rows[r][0]);
        services.cache.set(r + 1, 3, rows[r][1]);
        services.cache.set(r + 1, 4, rows[r][2]);
        services.cache.set(r + 1, 9, rows[r][3]);
    }
    const qint64 d3 = addEvent(1, "A", "T", {{"Div_no", 3}, {"Low_age", 0}, {"High_Age", 0}});
    const qint64 d4 = addEvent(2, "A", "T", {{"Div_no", 4}, {"Low_age", 0}, {"High_Age", 0}});
    // This division event keeps the default ages 13 to 14, so it can be listed by age while the
    // birth date is missing. The two events above have ages 0 to 0 and cannot.
    const qint64 d5 = addEvent(3, "A", "T", {{"Div_no", 5}});
    const qint64 byAge = addEvent(4, "A", "T");
    load();
    EXPECT_EQ(panel->DivMaxEntries, 99) << "no birth date: the age range decides";
    EXPECT_EQ(panel->listedEvents(), (QList<qint64>{d5, byAge}));
    // The date lies inside division 3 and exactly on the last day of division 4, so the upper
    // bound counts as inside. Division 5 starts in 2012 and drops out, and so does the event
    // without a division.
    meet.execute("UPDATE Athlete SET Birth_date = ? WHERE Ath_no = ?", {QDate(2011, 5, 1), ath});
    load();
    EXPECT_EQ(panel->listedEvents(), (QList<qint64>{d3, d4}));
    // Divisions 3 and 4 match with maxima 4 and 6. The later row wins, not the smaller number.
    EXPECT_EQ(panel->DivMaxEntries, 6);
}

TEST_F(AthleteEntriesTest, CellsOfStoredEntriesReadAsTheGridShowsThem)
{
    const qint64 run = addEvent(1, "A", "T");
    const qint64 hj = addEvent(2, "K", "F");
    const qint64 shot = addEvent(3, "O", "F", {{"Seed_Meas", "E"}, {"Event_rounds", 2}});
    const qint64 pent = addEvent(4, "1", "M");
    const qint64 lj = addEvent(5, "M", "F");
    addEntry(run, {{"Hand_time", true}, {"Fin_heat", 2}, {"Fin_lane", 0}, {"Seed_place", 3}});
    // The event has a single round, so the grid reads the final's heat and lane. These preliminary
    // values must not show, and the cell stays blank.
    addEntry(hj, {{"Pre_heat", 1}, {"Pre_lane", 4}});
    // 486.25 inches are 40 feet (480 inches) and 6.25 inches, which the grid shows as 40-06
    // without the fraction. The typed mark keeps its own unit and gets the conversion letter in
    // front, giving A12.34m.
    addEntry(shot, {{"ActualSeed_time", 12.34}, {"ActSeed_course", "M"}, {"ConvSeed_time", 486.25},
                    {"ConvSeed_course", "E"}, {"Conv_ltr", "A"}, {"Pre_exh", "X"}, {"Dec_stat", "D"}});
    addEntry(pent);
    addEntry(lj, {{"Scr_stat", true}});
    services.values.Meet_meettype = 4;
    load();
    struct Case {
        qint64 event;
        int col;
        QString text;
    };
    // An entry without a mark reads differently by kind of event: NT for the run, NH for K, ND for
    // M and NP for the combined event. The hand-time flag adds its "h" even to NT, but not in the
    // conversion column. A lane of 0 is still shown once there is a heat.
    const Case cases[] = {
        {run, C::Mark, "NTh"},       {run, C::Conversion, "NT"}, {run, C::HeatLane, "2/0"}, {run, C::Pl, "3"},
        {hj, C::Mark, "NH"},         {hj, C::HeatLane, " "},     {shot, C::Mark, "A12.34m"},
        {shot, C::Conversion, "40-06"}, {shot, C::Dec, "D"},     {pent, C::Mark, "NP"},     {lj, C::Mark, "ND"},
        {lj, C::Dec, " "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cell(c.event, c.col), c.text) << c.event << " col " << c.col;
    EXPECT_TRUE(panel->EntriesArray.boolean(rowOf(shot), C::Exh));
    EXPECT_FALSE(panel->EntriesArray.boolean(rowOf(run), C::Exh));
    EXPECT_TRUE(panel->EntriesArray.boolean(rowOf(lj), C::Scr));
    // Five entries less the scratched one. The field count of 2 is the events of kind K and O,
    // since the scratched entry is the M event.
    EXPECT_EQ(panel->EntryCount, 4);
    EXPECT_EQ(panel->FieldEntryCount, 2);
    EXPECT_EQ(panel->TrackEntryCount, 2) << "a combined event counts as running";

    // An exhibition team ticks Exh on every entered row.
    EntriesView view;
    // The status is given in lower case and must still count. The run's own entry has no
    // exhibition mark, so the tick can only come from the team.
    view.CurTeamStat = QStringLiteral("x");
    load(view);
    EXPECT_TRUE(panel->EntriesArray.boolean(rowOf(run), C::Exh));
}

TEST_F(AthleteEntriesTest, EnteringAsksTheFirstMaximumReachedAndRemovingDeletesTheSeriesOfTheKind)
{
    services.values.entrylimits_warn = true;
    services.values.entrymax_total = 2;
    services.values.fldmax_perath = 1;
    const qint64 run = addEvent(1, "A", "T");
    const qint64 lj = addEvent(2, "M", "F");
    const qint64 hj = addEvent(3, "K", "F");
    addEntry(run);
    load();
    // Before this click she has one entry of two allowed and no field entry of one allowed, so
    // nothing is asked. The posted action then sends the user on to the mark cell.
    GridAction action = click(lj, 2);
    EXPECT_EQ(action.posted, QList<int>{GoToEntryMark});
    EXPECT_EQ(count("Entry WHERE Event_ptr = ?", {lj}), 1);
    EXPECT_EQ(panel->EntryCount, 2);
    EXPECT_EQ(entry(lj).text("ConvSeed_course"), QStringLiteral("M"));

    // Both the total and the field maximum are reached: only the total is asked.
    prompt().queueAnswer(Answer::No);
    click(hj);
    EXPECT_EQ(prompt().lastText(), QStringLiteral("Athlete is already in the 2 maximum number permitted for individual plus "
                                                  "relay entries !\r\rProceed with the entry anyway ?"));
    EXPECT_EQ(count("Entry WHERE Event_ptr = ?", {hj}), 0);
    EXPECT_FALSE(panel->EntriesArray.boolean(rowOf(hj), C::Entered));

    // The keyboard alone never enters.
    panel->RowColChange(rowOf(hj), 1);
    EXPECT_EQ(count("Entry WHERE Event_ptr = ?", {hj}), 0);

    // Both series tables get a row, so the removal has to clean up the two of them along with the
    // entry.
    add(meet, "SeriesHoriz", {{"Event_ptr", lj}, {"Ath_no", ath}});
    add(meet, "SeriesVertical", {{"Event_ptr", lj}, {"Ath_no", ath}});
    prompt().queueAnswer(Answer::Yes);
    click(lj);
    EXPECT_EQ(prompt().lastText(), QStringLiteral("Remove athlete from event 2  ?"));
    EXPECT_EQ(count("Entry WHERE Event_ptr = ?", {lj}), 0);
    EXPECT_EQ(count("SeriesHoriz"), 0);
    EXPECT_EQ(count("SeriesVertical"), 0);
    EXPECT_EQ(panel->EntryCount, 1);
    EXPECT_EQ(panel->FieldEntryCount, 0);

    // An entry with a heat and lane in a seeded-and-done event warns of its results.
    meet.execute("UPDATE Event SET Event_stat = 'A' WHERE Event_ptr = ?", {run});
    // No WHERE is needed, because the run is the only entry left at this point.
    meet.execute("UPDATE Entry SET Fin_heat = 1, Fin_lane = 3");
    // Status, heat and lane were changed by SQL, so the grid must be loaded again before the
    // click.
    load();
    prompt().queueAnswer(Answer::No);
    click(run);
    EXPECT_EQ(prompt().lastText(),
              QStringLiteral("Warning: Athlete has results in this event! Remove athlete from event 1 anyway ?"));
    EXPECT_EQ(count("Entry"), 1);
    EXPECT_EQ(prompt().unexpected(), 0);
}

TEST_F(AthleteEntriesTest, AnEntryMadeOnAnotherComputerMeanwhileIsNotMadeTwice)
{
    const qint64 run = addEvent(1, "A", "T");
    load();
    // The row is added after load(), so the grid still shows the event as not entered. The click
    // must look in the database before it inserts; trusting the grid would leave two entries.
    add(other, "Entry", {{"Event_ptr", run}, {"Ath_no", ath}});
    const GridAction action = click(run);
    EXPECT_EQ(count("Entry"), 1);
    // The panel does not patch its stale grid but asks for a reload.
    EXPECT_TRUE(action.posted.contains(ReloadEntries));
    EXPECT_EQ(panel->EntryCount, 0) << "the counts come with the reload";
}

TEST_F(AthleteEntriesTest, ALockTakenOnAnotherComputerRefusesEveryWrite)
{
    const qint64 run = addEvent(1, "A", "T");
    addEntry(run);
    const qint64 free = addEvent(2, "A", "T");
    multiUser = true;
    load();
    // The lock is set after the panel has loaded, so a check made only at load time would miss it;
    // each write has to look at the event again. The message drops the leading digit of Locked_by
    // and shows Run1.
    other.execute("UPDATE Event SET Is_locked = 1, Locked_by = '2Run1' WHERE Event_ptr = ?", {run});
    const QString message = QStringLiteral("This event is temporarily locked by User Run1.");
    EXPECT_TRUE(type(run, C::Mark, "12.34").cancel);
    EXPECT_EQ(prompt().lastText(), message);
    EXPECT_TRUE(type(run, C::HeatLane, "1/4").cancel);
    EXPECT_TRUE(type(run, C::Notes, "late").cancel);
    panel->RowColChange(rowOf(run), C::Scr);
    // A click on an entered event would normally ask whether to remove the athlete. The lock
    // message has to come instead, and the entry must remain.
    click(run);
    EXPECT_EQ(prompt().lastText(), message);
    const db::Row stored = entry(run);
    EXPECT_EQ(stored.toDouble("ActualSeed_time"), 0.0);
    EXPECT_EQ(stored.toInt("Fin_lane"), 0);
    EXPECT_FALSE(stored.toBool("Scr_stat"));
    EXPECT_EQ(count("Entry"), 1);
    click(free);
    EXPECT_EQ(count("Entry"), 2) << "an event nobody holds is free";
}

class EntryMarkTest : public AthleteEntriesTest, public ::testing::WithParamInterface<bool> {};

// Runs once with a decimal point and once with a comma, as reading and showing a mark must both
// follow the system's format. Numbers in the database stay the same in either run.
TEST_P(EntryMarkTest, MarksAndLettersAreReadConvertedShownAndStored)
{
    const bool point = GetParam();
    services.systemFormats.decimalPoint = point;
    services.values.check_times = false;
    const QString sep = point ? QStringLiteral(".") : QStringLiteral(",");
    // Turns expected and typed texts into the separator of this run: "A12.00" becomes "A12,00"
    // when the comma is in use.
    auto d = [&](const char* text) { return QString::fromLatin1(text).replace(QLatin1Char('.'), sep); };
    const qint64 lj = addEvent(1, "M", "F");
    const qint64 run = addEvent(2, "A", "T");
    addEntry(lj);
    addEntry(run);
    add(meet, "Conversions", {{"Event_ptr", lj}, {"Conv_ltr", "A"}, {"Conv_name", "Metric"}, {"sign_1", "*"},
                              {"factor_1", 0.9}, {"sign_2", "+"}, {"factor_2", 0.5}});
    add(meet, "Conversions", {{"Event_ptr", run}, {"Conv_ltr", "B"}, {"Conv_name", "Yards"}, {"sign_1", "*"},
                              {"factor_1", 1.1}, {"sign_2", "+"}, {"factor_2", 0.0}});
    // The formulas the panel works with, one row each: event, letter, first sign and factor,
    // second sign and factor. The factors are text in the system's format, unlike the plain
    // numbers in the Conversions table.
    panel->ConvFormulaArray.redim(1, 2, 0, 5);
    const QVariant rows[2][6] = {{lj, "A", "*", d("0.9"), "+", d("0.5")}, {run, "B", "*", d("1.1"), "+", "0"}};
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 6; ++c)
            panel->ConvFormulaArray.set(r + 1, c, rows[r][c]);
    }
    load();

    EXPECT_FALSE(type(lj, C::Mark, d("A12.00")).cancel);
    EXPECT_EQ(cell(lj, C::Mark), d("A12.00m"));
    // Letter A multiplies by 0.9 and then adds 0.5: 12.00 * 0.9 = 10.80, and 10.80 + 0.5 = 11.30.
    // Adding first would give 11.25.
    EXPECT_EQ(cell(lj, C::Conversion), d("11.30m"));
    db::Row stored = entry(lj);
    EXPECT_FLOAT_EQ(float(stored.toDouble("ActualSeed_time")), 12.0f);
    EXPECT_FLOAT_EQ(float(stored.toDouble("ConvSeed_time")), 11.3f);
    EXPECT_EQ(stored.text("Conv_ltr"), QStringLiteral("A"));

    EXPECT_FALSE(type(run, C::Mark, d("B10.01")).cancel);
    // 10.01 * 1.1 = 11.011, shown as 11.02: a converted time goes up to the next hundredth.
    // Rounding to the nearest would give 11.01.
    EXPECT_EQ(cell(run, C::Conversion), d("11.02"));
    EXPECT_FALSE(type(run, C::Mark, d("12.34h")).cancel);
    EXPECT_EQ(cell(run, C::Mark), d("12.34h"));
    EXPECT_TRUE(entry(run).toBool("Hand_time"));
    // A zero typed as a hand time is no time: no hand allowance, no "h".
    services.values.converthand_toFAT = true;
    EXPECT_FALSE(type(run, C::Mark, "0h").cancel);
    EXPECT_EQ(cell(run, C::Mark), QStringLiteral("NT"));
    EXPECT_FLOAT_EQ(float(entry(run).toDouble("ConvSeed_time")), 0.0f);
    EXPECT_FALSE(entry(run).toBool("Hand_time"));
    // Switched off again, so the marks typed below are read without a hand allowance.
    services.values.converthand_toFAT = false;

    struct Refused {
        qint64 event;
        QString text;
        QString message;
    };
    const Refused refused[] = {
        {run, "A1", "A1 meaning unclear, re-enter, please !"},
        {run, "DNS", "Invalid conversion letter in front of the mark"},
        {run, d("1:03.98L"), d("1:03.98L") + " meaning unclear, re-enter, please !"},
        {lj, "40-13", "Inches cannot exceed 11 !"},
    };
    // A refused mark must leave the cell as it was and post nothing but the reopening of the cell.
    // Only the end of the message is compared, so a lead-in before it does not matter.
    for (const Refused& r : refused) {
        const QString before = cell(r.event, C::Mark);
        const GridAction action = type(r.event, C::Mark, r.text);
        EXPECT_TRUE(action.cancel) << r.text.toStdString();
        EXPECT_EQ(action.posted, QList<int>{ReopenCell});
        EXPECT_TRUE(prompt().lastText().endsWith(r.message)) << prompt().lastText().toStdString();
        EXPECT_EQ(cell(r.event, C::Mark), before);
    }

    // An empty mark stores none.
    EXPECT_FALSE(type(run, C::Mark, "").cancel);
    EXPECT_EQ(cell(run, C::Mark), QStringLiteral("NT"));
    // No conversion letter is stored as one space, not as an empty text.
    EXPECT_EQ(entry(run).text("Conv_ltr"), QStringLiteral(" "));
}

INSTANTIATE_TEST_SUITE_P(Separators, EntryMarkTest, ::testing::Bool());

TEST_F(AthleteEntriesTest, QualifyingStandardsAreAskedInOrderUntilTheFirstNo)
{
    services.values.entryqual_faster = true;
    services.values.check_times = false;
    const qint64 run = addEvent(1, "A", "T");
    addEntry(run);
    load();
    // The flag and the array are filled by hand after load(). The first standard is for ages 13 to
    // 14 and the others for 0 to 99, so a 14-year-old falls under the three of them; column 6
    // holds the time to beat.
    panel->HasQualStandards = true;
    panel->QualStdArray.redim(1, 3, 0, 7);
    const QVariant rows[3][8] = {{run, 13, 14, "  ", 0.0f, "M", 12.0f, "M"},
                                 {run, 0, 99, "  ", 0.0f, "M", 11.0f, "M"},
                                 {run, 0, 99, "  ", 0.0f, "M", 10.0f, "M"}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 8; ++c)
            panel->QualStdArray.set(r + 1, c, rows[r][c]);
    }
    prompt().queueAnswer(Answer::Yes);
    prompt().queueAnswer(Answer::No);
    // 12.50 is slower than 12.00, 11.00 and 10.00. Yes accepts the first miss and No at the second
    // ends the questions, so the third standard is never mentioned and the mark is not stored.
    EXPECT_TRUE(type(run, C::Mark, "12.50").cancel);
    EXPECT_EQ(prompt().texts(),
              (QStringList{"Converted time of 12.50 is too slow and does not meet the qualifying time of 12.00 for this "
                           "event !\r\rAccept this entry time ?",
                           "Converted time of 12.50 is too slow and does not meet the qualifying time of 11.00 for this "
                           "event !\r\rAccept this entry time ?"}));
    EXPECT_EQ(entry(run).toDouble("ActualSeed_time"), 0.0);
}

TEST_F(AthleteEntriesTest, HeatAndLaneAreCheckedWithTheEventsWordsAndStoredInTheFirstRound)
{
    const qint64 run = addEvent(1, "A", "T", {{"Event_rounds", 2}});
    const qint64 shot = addEvent(2, "O", "F");
    addEntry(run);
    addEntry(shot);
    const qint64 rival = add(meet, "Athlete", {{"Last_name", "Cole"}, {"First_name", "Di"}, {"Ath_Sex", "F"},
                                               {"Team_no", team}, {"Ath_age", 14}});
    // The rival holds heat 2, lane 5 in the preliminaries. That is the round the two-round run is
    // seeded in, so typing 2/5 for Ann must collide.
    add(meet, "Entry", {{"Ath_no", rival}, {"Event_ptr", run}, {"Pre_heat", 2}, {"Pre_lane", 5}});
    load();
    struct Case {
        qint64 event;
        QString typed;
        QString message; // empty: accepted
    };
    // The run speaks of Heat and Lane, the field event of Flight and Position. A heat of 0 is
    // refused, while a second number of 0 is accepted, as 3/0 shows. The lane limit of 8 is the
    // event's Num_prelanes, and 2/9 goes just past it.
    const Case cases[] = {
        {run, "12", "Heat and Lane must be separated by a single /"},
        {run, "1/2/3", "Heat and Lane must be separated by a single /"},
        {run, "/4", "Invalid Heat and Lane number; examples: 1/4 or 3/10"},
        {shot, "a/4", "Invalid Flight and Position number; examples: 1/4 or 3/10"},
        {run, "0/3", "Invalid Heat number, zero not permitted; examples: 1/4 or 3/10"},
        {shot, "100/1", "Flight number cannot exceed 99 !"},
        {run, "2/9", "Lane number cannot exceed 8 !"},
        {run, "2/5", "Heat and Lane already assigned !"},
        {run, "1/4", ""},
        {shot, "3/0", ""},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so an accepted entry can be recognised by an empty last text and
        // not be mistaken for the message of the case before.
        prompt().clear();
        const GridAction action = type(c.event, C::HeatLane, c.typed);
        EXPECT_EQ(action.cancel, !c.message.isEmpty()) << c.typed.toStdString();
        EXPECT_EQ(prompt().lastText(), c.message) << c.typed.toStdString();
    }
    // The run has two rounds and stores 1/4 in the preliminary fields; the one-round field event
    // stores 3/0 in the final's.
    EXPECT_EQ(entry(run).toInt("Pre_heat"), 1);
    EXPECT_EQ(entry(run).toInt("Pre_lane"), 4);
    EXPECT_EQ(entry(shot).toInt("Fin_heat"), 3);
    EXPECT_EQ(cell(run, C::HeatLane), QStringLiteral("1/4"));

    // Clearing after results is refused; a combined event takes none.
    meet.execute("UPDATE Event SET Event_stat = '4' WHERE Event_ptr = ?", {run});
    load();
    EXPECT_TRUE(type(run, C::HeatLane, "").cancel);
    EXPECT_EQ(prompt().lastText(), QStringLiteral("Entry has results and thus Heat and Lane cannot be deleted.\rGo to Run "
                                                  "Menu to make changes to results."));
}

TEST_F(AthleteEntriesTest, ScratchingAsksAndClearsTheHeatAndLaneOfTheFirstRound)
{
    const qint64 one = addEvent(1, "A", "T");
    const qint64 two = addEvent(2, "A", "T", {{"Event_rounds", 2}});
    const qint64 done = addEvent(3, "A", "T", {{"Event_stat", "B"}});
    addEntry(one, {{"Fin_heat", 1}, {"Fin_lane", 2}});
    addEntry(two, {{"Pre_heat", 3}, {"Pre_lane", 4}});
    addEntry(done, {{"Fin_heat", 1}, {"Fin_lane", 5}});
    load();
    EXPECT_EQ(panel->EntryCount, 3);

    // Answering No must leave the entry untouched, although the cell change has already been
    // reported to the panel.
    prompt().queueAnswer(Answer::No);
    panel->RowColChange(rowOf(one), C::Scr);
    EXPECT_FALSE(entry(one).toBool("Scr_stat"));

    prompt().queueAnswer(Answer::Yes);
    panel->RowColChange(rowOf(one), C::Scr);
    EXPECT_EQ(prompt().lastText(), QStringLiteral("Scratch this entry and remove this athlete from the heat and lane ?"));
    EXPECT_TRUE(entry(one).toBool("Scr_stat"));
    // With one round the final's heat and lane are cleared; the two-round event further down loses
    // its preliminary ones.
    EXPECT_EQ(entry(one).toInt("Fin_heat"), 0);
    EXPECT_EQ(cell(one, C::HeatLane), QStringLiteral(" "));
    EXPECT_EQ(panel->EntryCount, 2);

    prompt().queueAnswer(Answer::Yes);
    panel->RowColChange(rowOf(two), C::Scr);
    EXPECT_EQ(entry(two).toInt("Pre_heat"), 0);

    // No answer is queued, because results in a completed round are a plain refusal and not a
    // question.
    panel->RowColChange(rowOf(done), C::Scr);
    EXPECT_TRUE(prompt().lastText().startsWith("This entry has results entered in a completed round"));
    EXPECT_FALSE(entry(done).toBool("Scr_stat"));

    // Unscratching asks nothing; Alt and Exh are stored as they are ticked.
    panel->RowColChange(rowOf(one), C::Scr);
    EXPECT_FALSE(entry(one).toBool("Scr_stat"));
    // Three entries went to two and then one with the scratches, and the unscratched one brings
    // the count back to two.
    EXPECT_EQ(panel->EntryCount, 2);
    panel->RowColChange(rowOf(two), C::Exh);
    // The exhibition mark of a two-round event goes into the preliminary field, like its heat and
    // lane.
    EXPECT_EQ(entry(two).text("Pre_exh"), QStringLiteral("X"));
    panel->RowColChange(rowOf(one), C::Alt);
    EXPECT_TRUE(entry(one).toBool("Alt_stat"));
    EXPECT_EQ(prompt().unexpected(), 0);
}

TEST_F(AthleteEntriesTest, ARowRemovedElsewhereStoresNothingAndReloads)
{
    const qint64 run = addEvent(1, "A", "T");
    addEntry(run);
    load();
    // The entry vanishes after the panel has loaded it. The typed note must neither fail nor bring
    // the row back; the panel only asks for a reload.
    other.execute("DELETE FROM Entry");
    const GridAction action = type(run, C::Notes, "late");
    EXPECT_TRUE(action.posted.contains(ReloadEntries));
    EXPECT_EQ(count("Entry"), 0);
}

TEST_F(AthleteEntriesTest, DeclarationScratchesAndSeedPlaceDivisionAndNotesAreStored)
{
    services.values.Meet_meettype = 4;
    const qint64 lj = addEvent(1, "M", "F");
    addEntry(lj);
    // Column 0 is the division's name and column 1 its number as text. VAR carries number 0 and is
    // refused below just like an unknown name.
    common::GridArray divisions(1, 2, 0, 2);
    divisions.set(1, 0, "JV");
    divisions.set(1, 1, "5");
    divisions.set(2, 0, "VAR");
    divisions.set(2, 1, "0");
    EntriesView view;
    // The view holds a pointer, so the array must stay alive as long as divisions are typed into
    // this panel.
    view.DivisionsArray = &divisions;
    load(view);
    type(lj, C::Pl, "007");
    EXPECT_EQ(entry(lj).toInt("Seed_place"), 7);
    // Spaces around the name and its case do not matter: " jv " finds JV, stores its number 5 and
    // shows the name as the list spells it.
    EXPECT_FALSE(type(lj, C::Division, " jv ").cancel);
    EXPECT_EQ(entry(lj).toInt("Div_no"), 5);
    EXPECT_EQ(cell(lj, C::Division), QStringLiteral("JV"));
    for (const char* refused : {"XX", "VAR"}) {
        const GridAction action = type(lj, C::Division, refused);
        EXPECT_TRUE(action.cancel);
        EXPECT_EQ(prompt().lastText(), QStringLiteral("Invalid Division !"));
    }
    // Declaring S also scratches the entry, so it leaves the field count. Declaring D afterwards
    // undoes the scratch and the count returns to 1.
    type(lj, C::Dec, "S");
    EXPECT_TRUE(entry(lj).toBool("Scr_stat"));
    EXPECT_EQ(panel->FieldEntryCount, 0);
    // The old value S is given explicitly here instead of being read from the cell by type().
    panel->BeforeColUpdate(rowOf(lj), C::Dec, "D", "S");
    EXPECT_FALSE(entry(lj).toBool("Scr_stat"));
    EXPECT_EQ(panel->FieldEntryCount, 1);
    // A note of nothing but spaces is cut down to the single space used for an empty text.
    type(lj, C::Notes, "   ");
    EXPECT_EQ(entry(lj).text("Entry_note"), QStringLiteral(" "));
    type(lj, C::Notes, "Late Entry");
    EXPECT_EQ(entry(lj).text("Entry_note"), QStringLiteral("Late Entry"));
}

TEST_F(AthleteEntriesTest, RelayLegsTakeTheLowestFreePositionMoveToANewRelayAndSwap)
{
    const qint64 relay = addEvent(1, "W", "T", {{"Ind_rel", "R"}});
    const qint64 relayNo = add(meet, "Relay", {{"Event_ptr", relay}, {"Team_no", team}, {"Team_ltr", "A"},
                                               {"ActualSeed_time", 50.5}, {"ActSeed_course", "M"}});
    // Legs 1, 2 and 4 are taken by athletes 901, 902 and 904, which leaves a gap at 3. Adding one
    // to the highest position would give 5 and miss it.
    for (int pos : {1, 2, 4})
        add(meet, "Relaynames", {{"Event_ptr", relay}, {"Team_no", team}, {"Team_ltr", "A"}, {"Ath_no", 900 + pos},
                                 {"Pos_no", pos}, {"Event_round", "F"}, {"Relay_no", relayNo}});
    EntriesView view;
    view.ShowRelays = true;
    load(view);
    QStringList asked;
    panel->askRelayLetter = [&](const QString& proposed) -> std::optional<QString> {
        asked << proposed;
        return QStringLiteral("A");
    };
    const GridAction action = click(relay);
    // Relay A exists already, so no relay is made and the next activation is not skipped. The test
    // of relay maxima below shows the opposite case.
    EXPECT_FALSE(action.skipNextActivate);
    EXPECT_EQ(count("Relaynames WHERE Ath_no = ? AND Pos_no = 3", {ath}), 1);
    EXPECT_EQ(cell(relay, C::FPos), QStringLiteral("3"));
    EXPECT_EQ(cell(relay, C::Mark), QStringLiteral("50.50"));
    EXPECT_EQ(panel->EntryCount, 1);

    // Swap with the athlete on leg 1.
    EXPECT_FALSE(type(relay, C::FPos, "1").cancel);
    EXPECT_EQ(count("Relaynames WHERE Ath_no = ? AND Pos_no = 1", {ath}), 1);
    // The swap takes two updates: Ann gets leg 1, and athlete 901 gets the leg she left, 3.
    // Neither may be lost or doubled.
    EXPECT_EQ(count("Relaynames WHERE Ath_no = 901 AND Pos_no = 3"), 1);
    EXPECT_TRUE(type(relay, C::FPos, "9").cancel);
    EXPECT_TRUE(type(relay, C::PPos, "2").cancel) << "no preliminary leg to move";

    // To relay B, which the team has not got yet: made, legs moved, relay A kept.
    EXPECT_FALSE(type(relay, C::Relay, "b").cancel);
    EXPECT_EQ(count("Relay WHERE Team_ltr = 'B' AND Rel_age = 0 AND Rel_sex = 'F'"), 1);
    EXPECT_EQ(count("Relay"), 2);
    // Relay B is new and empty, so she starts on leg 1 there. That this equals her leg on A is a
    // result of the swap above.
    EXPECT_EQ(count("Relaynames WHERE Ath_no = ? AND Team_ltr = 'B' AND Pos_no = 1", {ath}), 1);
    EXPECT_EQ(count("Relaynames WHERE Ath_no = ? AND Team_ltr = 'A'", {ath}), 0);
    // The mark belongs to the relay, not to the athlete: B has no seed time, so the 50.50 of relay
    // A must not move along with her.
    EXPECT_EQ(cell(relay, C::Mark), QStringLiteral("NT"));

    // A full deciding round refuses, and the athlete stays where he is.
    for (int pos = 2; pos <= 8; ++pos)
        add(meet, "Relaynames", {{"Event_ptr", relay}, {"Team_no", team}, {"Team_ltr", "C"}, {"Ath_no", 800 + pos},
                                 {"Pos_no", pos}, {"Event_round", "F"}, {"Relay_no", 77}});
    add(meet, "Relaynames", {{"Event_ptr", relay}, {"Team_no", team}, {"Team_ltr", "C"}, {"Ath_no", 801},
                             {"Pos_no", 1}, {"Event_round", "F"}, {"Relay_no", 77}});
    EXPECT_TRUE(type(relay, C::Relay, "C").cancel);
    EXPECT_EQ(prompt().lastText(), QStringLiteral("All 8 slots for the C Relay already have athletes in them !"));
    EXPECT_EQ(count("Relaynames WHERE Ath_no = ? AND Team_ltr = 'B'", {ath}), 1);

    // Off the relay: the legs go, the relay stays.
    prompt().queueAnswer(Answer::Yes);
    click(relay);
    EXPECT_EQ(prompt().lastText(), QStringLiteral("Remove athlete from relay event 1  ?\n\rNote this will not remove the "
                                                  "relay."));
    EXPECT_EQ(count("Relaynames WHERE Ath_no = ?", {ath}), 0);
    EXPECT_EQ(count("Relay"), 2);
    // The letter was asked for once, on entering, with an empty proposal. Moving to B, the refused
    // move to C and the removal do not ask again.
    EXPECT_EQ(asked, QStringList{QString()});
}

TEST_F(AthleteEntriesTest, MixedOrMultiAgeRelaysAndRelayMaximaAreRefusedHere)
{
    services.values.entrylimits_warn = true;
    // The run entered below uses up this maximum of 1, and a relay counts as a running entry, so
    // clicking the relay reaches the limit.
    services.values.trkmax_perath = 1;
    const qint64 mixed = addEvent(1, "W", "T", {{"Ind_rel", "R"}, {"Event_gender", "X"}});
    const qint64 relay = addEvent(2, "W", "T", {{"Ind_rel", "R"}});
    const qint64 run = addEvent(3, "A", "T");
    addEntry(run);
    EntriesView view;
    view.ShowRelays = true;
    // Mode A brings the mixed relay into the grid whatever its gender, so that there is a row to
    // click.
    view.EntriesMode = QStringLiteral("A");
    load(view);
    int asked = 0;
    panel->askRelayLetter = [&](const QString&) -> std::optional<QString> {
        ++asked;
        return QStringLiteral("A");
    };
    click(mixed);
    EXPECT_TRUE(prompt().lastText().startsWith("Use the Relay Menu to enter, edit, or delete relays...not permitted here"));
    prompt().queueAnswer(Answer::No);
    click(relay);
    EXPECT_EQ(prompt().lastText(), QStringLiteral("Athlete is already in the 1 maximum number of running and relay "
                                                  "entries !\r\rProceed with the relay entry anyway ?"));
    // The maximum is asked before the letter. After a No the callback must not have run and no
    // relay may have been made.
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(count("Relay"), 0);
    prompt().queueAnswer(Answer::Yes);
    const GridAction action = click(relay);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(action.skipNextActivate) << "a relay was made";
    EXPECT_EQ(count("Relay WHERE Team_ltr = 'A' AND Rel_sex = 'F'"), 1);
    EXPECT_EQ(count("Relaynames WHERE Ath_no = ? AND Pos_no = 1 AND Event_round = 'F'", {ath}), 1);
    EXPECT_EQ(panel->TrackEntryCount, 2);
    EXPECT_EQ(prompt().unexpected(), 0);
}

TEST_F(AthleteEntriesTest, AFailureInsideARemovalLeavesEveryRow)
{
    const qint64 lj = addEvent(1, "M", "F");
    addEntry(lj);
    add(meet, "SeriesHoriz", {{"Event_ptr", lj}, {"Ath_no", ath}});
    // The trigger below fires for each deleted row, so without this row it would never run and the
    // removal would succeed.
    add(meet, "SeriesVertical", {{"Event_ptr", lj}, {"Ath_no", ath}});
    // A temporary trigger belongs to the connection that created it, so it is set on meet, the one
    // the panel writes through.
    meet.execute("CREATE TEMP TRIGGER refuse BEFORE DELETE ON SeriesVertical BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    load();
    prompt().queueAnswer(Answer::Yes);
    click(lj);
    EXPECT_TRUE(prompt().lastText().startsWith("Error: ")) << prompt().lastText().toStdString();
    // The entry, the other series row, the counter and the tick must all be as before: the removal
    // is one unit, and grid and counts may change only once it has succeeded.
    EXPECT_EQ(count("Entry"), 1);
    EXPECT_EQ(count("SeriesHoriz"), 1);
    EXPECT_EQ(panel->EntryCount, 1);
    EXPECT_TRUE(panel->EntriesArray.boolean(rowOf(lj), C::Entered));
}

TEST_F(AthleteEntriesTest, KeysTipsAndEditsFollowTheColumns)
{
    struct Key {
        int col;
        QChar in;
        QChar out;
    };
    // A null QChar means that the key is swallowed. Dec lets through only its own letters and Mark
    // raises letters to capitals, while Notes keeps the case. Backspace, character 8, must pass
    // even in a number column, or typing could not be corrected.
    const Key keys[] = {{C::Dec, 's', 'S'}, {C::Dec, 'x', QChar()}, {C::Pl, 'a', QChar()}, {C::HeatLane, '/', '/'},
                        {C::HeatLane, 'a', QChar()}, {C::Notes, 'a', 'a'}, {C::Mark, 'h', 'H'}, {C::Pl, QChar(8), QChar(8)}};
    for (const Key& k : keys)
        EXPECT_EQ(AthleteEntries::KeyPress(k.col, k.in), k.out) << k.col;
    EXPECT_EQ(*panel->FetchCellTip(1, C::Dec), QStringLiteral(" Allowable Characters:   D  S  A "));
    // Having no tip and having an empty one are different results: Title returns no value, Scr
    // returns an empty text.
    EXPECT_FALSE(panel->FetchCellTip(1, C::Title).has_value());
    EXPECT_EQ(*panel->FetchCellTip(1, C::Scr), QString());

    const qint64 relay = addEvent(1, "W", "T", {{"Ind_rel", "R"}});
    const qint64 run = addEvent(2, "A", "T");
    addEntry(run);
    EntriesView view;
    view.ShowRelays = true;
    load(view);
    EXPECT_TRUE(panel->BeforeColEdit(rowOf(relay), C::Mark).cancel) << "not entered";
    EXPECT_FALSE(panel->BeforeColEdit(rowOf(run), C::Mark).cancel);
    // The conversion is worked out from the mark, so its cell stays closed even for an entered
    // event. The relay letter stays closed because the run is an individual event.
    EXPECT_TRUE(panel->BeforeColEdit(rowOf(run), C::Conversion).cancel);
    EXPECT_TRUE(panel->BeforeColEdit(rowOf(run), C::Relay).cancel);
    // Cancelling only keeps the editor from opening; the toggle is done within the same call.
    EXPECT_TRUE(panel->BeforeColEdit(rowOf(run), C::Scr).cancel);
    EXPECT_TRUE(entry(run).toBool("Scr_stat")) << "a key on SCR toggles it";
}

} // namespace
} // namespace velmora::test
