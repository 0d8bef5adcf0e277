/*
 * Checks the seeding menu from the event query to the window geometry. The database tests write
 * meet, event and session rows through the fixture, build a round list from them and compare its
 * cells. The click tests need no database: they fill a grid by hand and check how clicks change
 * its Seed, Selected and Manual cells, which the preview choice and the refusal messages then
 * read. In both kinds of grid, data rows count from 1 and columns are named by the seedcol
 * constants. The remaining tests cover storing the manual switch, the options file and the menu's
 * size and position.
 */
#include "seeding/SeedMenu.h"
#include "common/EventList.h"
#include "seeding/SeedRoundList.h"

#include "SeedMenuFixture.h"

#include <QDir>
#include <QFile>

using namespace velmora;
using namespace velmora::seeding;
using namespace velmora::seeding::seedcol;

namespace {

class SeedRoundListTest : public test::SeedMenuFixture {
protected:
    // Makes a new builder on each call, so a test can change the meet between two calls and
    // compare the lists. With default filters the list covers all events, not one session.
    common::GridArray build(const SeedListFilters& filters = {})
    {
        common::GridArray list;
        SeedRoundList builder(meet(), session.services());
        builder.BuildSeedRoundList(filters, list);
        return list;
    }
    // "round:letter" per row, e.g. "P:D F:N".
    static QString rounds(const common::GridArray& list)
    {
        QStringList out;
        for (int r = 1; r <= list.lastRow(); ++r)
            out << list.text(r, Round) + u':' + list.text(r, RoundStatus);
        return out.join(u' ');
    }
    // Adds one session holding one item for the given event and round, and returns the session
    // key, which a test can put into SeedListFilters::sessionPtr. A multi of 0 means the item is
    // for the event itself, not a sub-event.
    qint64 addSession(int number, qint64 event, const QString& round, qint64 multi = 0, const QVariantMap& item = {})
    {
        const qint64 sess = addRow("Session", {{"Sess_no", number}, {"Sess_ltr", " "}, {"Sess_day", 1},
                                               {"Sess_name", "Morning"}, {"Sess_starttime", 36000}});
        QVariantMap values{{"Sess_ptr", sess}, {"Sess_order", 1}, {"Event_ptr", event},
                           {"Multi_ptr", multi}, {"Sess_rnd", round}};
        // insert replaces a value already stored under the same key, so item can override the
        // defaults above as well as add columns such as AltEvent_no.
        for (auto it = item.cbegin(); it != item.cend(); ++it)
            values.insert(it.key(), it.value());
        addRow("Sessitem", values);
        return sess;
    }
};

// The age condition appears only for a range that really limits: 0 to 109, 0 to 0, an empty high
// age and a reversed range such as 12 to 10 all leave it out. Gender is decided separately, so
// Male with an empty high age still binds "M". The parameters must stand in the order of the
// question marks: gender, low age, high age.
TEST(SeedEventQuery, CriteriaAreBoundAndFollowTheFilters)
{
    struct Case {
        int gender;
        QString low, high;
        QString sql;
        QVariantList params;
    } cases[] = {
        {SeedListFilters::Both, "0", "109", "SELECT * FROM Event ORDER BY Event_no, Event_ltr", {}},
        {SeedListFilters::Female, "12", "14",
         "SELECT * FROM Event WHERE Event_gender = ? AND Low_age >= ? AND High_Age <= ? ORDER BY Event_no, Event_ltr",
         {"F", 12, 14}},
        {SeedListFilters::Both, "0", "10",
         "SELECT * FROM Event WHERE Low_age >= ? AND High_Age <= ? ORDER BY Event_no, Event_ltr", {0, 10}},
        {SeedListFilters::Male, "0", "", "SELECT * FROM Event WHERE Event_gender = ? ORDER BY Event_no, Event_ltr", {"M"}},
        {SeedListFilters::Both, "0", "0", "SELECT * FROM Event ORDER BY Event_no, Event_ltr", {}},
        {SeedListFilters::Both, "12", "10", "SELECT * FROM Event ORDER BY Event_no, Event_ltr", {}},
    };
    for (const Case& c : cases) {
        const SeedEventQuery q = seedEventQuery(c.gender, c.low, c.high);
        EXPECT_EQ(q.sql, c.sql) << c.low.toStdString() << " " << c.high.toStdString();
        EXPECT_EQ(q.params, c.params) << c.sql.toStdString();
    }
}

// Each case gives an event's round count and status and the rounds it should list. A later round
// appears only once the one before it is done: with two rounds, status "1" lists just the seeded
// prelims, while "A" lists them as done and adds the unseeded final. Four rounds at "B" stop at
// the semi-final, and three at "B" reach the final. A one-round event has only F, never P.
TEST_F(SeedRoundListTest, RoundsListedByRoundCountAndStatus)
{
    struct Case {
        int rounds;
        QString status;
        QString listed;
    } cases[] = {
        {2, "U", "P:N"},          {2, "1", "P:S"},          {2, "A", "P:D F:N"},
        {2, "2", "P:D F:S"},      {2, "B", "P:D F:D"},      {2, "S", "P:D F:D"},
        {4, "B", "P:D Q:D S:N"},  {1, "U", "F:N"},          {1, "1", "F:S"},
        {1, "A", "F:D"},          {1, "S", "F:D"},          {3, "B", "P:D S:D F:N"},
    };
    for (const Case& c : cases) {
        // Without this the events of earlier cases would still be listed, and the string would
        // hold more than this case's rounds.
        meet().execute(QStringLiteral("DELETE FROM Event"));
        addEvent(1, c.rounds, c.status);
        EXPECT_EQ(rounds(build()), c.listed) << c.rounds << " " << c.status.toStdString();
    }
}

TEST_F(SeedRoundListTest, ShowSwitchesAndGenderAndAgeFilters)
{
    // Unfiltered, this event gives "P:D F:N" and the next two give one F:N each. Hiding done
    // rounds removes only the P:D, which leaves three unseeded finals.
    addEvent(1, 2, "A");
    addEvent(2, 1, "U", 0, {{"Event_gender", "X"}});
    addEvent(3, 1, "U", 0, {{"Event_gender", "F"}, {"Low_age", 8}, {"High_Age", 12}});
    SeedListFilters filters;
    filters.showDone = false;
    EXPECT_EQ(rounds(build(filters)), "F:N F:N F:N");
    // showDone is still false here, so all three kinds are hidden. The list then holds one
    // placeholder row with a message in Title, not zero rows, so a caller must test for the
    // placeholder rather than for an empty grid.
    filters.showUnSeeded = false;
    filters.showSeeded = false;
    const common::GridArray none = build(filters);
    EXPECT_TRUE(common::IsEventListPlaceholder(none));
    EXPECT_EQ(none.text(1, Title), "No events available or all rounds already have results");

    SeedListFilters female;
    female.gender = SeedListFilters::Female;
    EXPECT_EQ(build(female).text(1, EventNumber), "3"); // the mixed event is not listed
    EXPECT_EQ(build(female).rowCount(), 1);
    SeedListFilters young;
    young.highAge = QStringLiteral("10");
    EXPECT_TRUE(common::IsEventListPlaceholder(build(young))); // 8 to 12 is not within 0 to 10
}

// The sort key is the event number padded to five digits, the event letter or a blank, two digits
// for the sub-event and a round letter. The final is written as T, not F, because F would sort
// before the P and S of the same event.
TEST_F(SeedRoundListTest, RowCellsLanesOrdersAndKeys)
{
    // Status "A" on three rounds gives two rows, prelims done and semis unseeded. With one row
    // each from events 7 and 105 that makes the four rows expected below. The null Heats_infinal
    // must come out as "0".
    addEvent(12, 3, "A", 3, {{"Event_ltr", "A"}, {"Std_lanes", "3"}, {"Heats_infinal", QVariant()}});
    addEvent(7, 1, "U", 0, {{"Std_lanes", "0"}, {"Auto_seed", false}});
    addEvent(105, 2, "U", 0, {{"Std_lanes", "8"}});
    const common::GridArray list = build();
    ASSERT_EQ(list.rowCount(), 4);
    // Sorted on the key: 7 final, 12A prelims, 12A semis, 105 prelims.
    EXPECT_EQ(list.text(1, SortKey), "00007 00T");
    EXPECT_EQ(list.text(2, SortKey), "00012A00P");
    EXPECT_EQ(list.text(3, SortKey), "00012A00S");
    EXPECT_EQ(list.text(3, EventNumber), "12A");
    EXPECT_EQ(list.text(2, Entries), "3");
    EXPECT_EQ(list.text(3, Entries), "0"); // nobody placed in a semi-final heat yet
    // A one-round final takes the preliminary lanes and order; later rounds too, but a final
    // of several rounds would take the final's.
    EXPECT_EQ(list.text(1, Lanes), "6");
    EXPECT_EQ(list.text(1, HeatOrder), "A");
    // Manual is the reverse of Auto_seed: event 7 was stored with Auto_seed false.
    EXPECT_TRUE(list.boolean(1, Manual));
    EXPECT_FALSE(list.boolean(2, Manual));
    // The lane order letter comes from Std_lanes: "0" gives A, "3" gives C, and "8" gives an empty
    // cell.
    EXPECT_EQ(list.text(1, LaneOrder), "A");
    EXPECT_EQ(list.text(2, LaneOrder), "C");
    EXPECT_EQ(list.text(4, LaneOrder), "");
    EXPECT_EQ(list.text(2, HeatsInFinal), "0");
    EXPECT_EQ(list.text(2, Status), "Done");
    EXPECT_EQ(list.text(3, Status), "Un-Seeded");
    EXPECT_EQ(list.text(2, MultPtr), "0");
    EXPECT_FALSE(list.boolean(2, Seed));
    EXPECT_FALSE(list.boolean(2, Selected));

    // Status "B" finishes the semis, so the final of 12A joins as row 4 and moves event 105 down.
    // It shows the final's own lanes and heat order, 8 and B, where the one-round final of event 7
    // showed 6 and A.
    meet().execute(QStringLiteral("UPDATE Event SET Event_stat = 'B' WHERE Event_no = 12"));
    const common::GridArray later = build();
    EXPECT_EQ(later.text(4, SortKey), "00012A00T");
    EXPECT_EQ(later.text(4, Lanes), "8");
    EXPECT_EQ(later.text(4, HeatOrder), "B");
}

TEST_F(SeedRoundListTest, SessionListKeepsItsOrderAndSubEventsAppearOnlyThere)
{
    // Status "1" on two rounds means only the prelims are seeded, so a session item that names the
    // final has no round to show.
    const qint64 two = addEvent(5, 2, "1");
    const qint64 sess = addSession(1, two, "F");
    SeedListFilters filters;
    filters.sessionPtr = sess;
    EXPECT_TRUE(common::IsEventListPlaceholder(build(filters))); // the final is not considered yet

    const qint64 multi = addEvent(12, 1, "U", 2, {{"Event_ltr", "A"}, {"Event_stroke", "1"}});
    const qint64 sub = addRow("Eventmulti", {{"Event_ptr", multi}, {"MultiEvent_no", 3}, {"Event_dist", 400},
                                             {"Event_stroke", "A"}, {"Event_stat", "U"}, {"Num_finlanes", 9},
                                             {"Std_lanes", "2"}, {"Finheat_order", "C"}, {"Auto_seed", false}});
    // Multi_ptr ties this item to the sub-event, and that is how the sub-event gets into the
    // session's list.
    addRow("Sessitem", {{"Sess_ptr", sess}, {"Sess_order", 2}, {"Event_ptr", multi}, {"Multi_ptr", sub}, {"Sess_rnd", "F"}});
    // This is the sub-event's only entry row, yet Heats must be 2: the heat number counts, not the
    // number of rows. Entries is 2 as well, so it isn't a count of these rows either.
    addRow("Entrymulti", {{"Event_ptr", multi}, {"Mult_ptr", sub}, {"Fin_heat", 2}});
    const common::GridArray list = build(filters);
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.text(1, Round), "F");
    EXPECT_EQ(list.text(1, MultPtr), QString::number(sub));
    EXPECT_TRUE(list.text(1, Title).startsWith(QStringLiteral("Dec: #3 "))) << list.text(1, Title).toStdString();
    EXPECT_EQ(list.text(1, Entries), "2");
    EXPECT_EQ(list.text(1, Heats), "2");
    EXPECT_EQ(list.text(1, HeatsInFinal), "1");
    EXPECT_EQ(list.text(1, LaneOrder), "B");
    EXPECT_TRUE(list.boolean(1, Manual));
    // The two digits after the event letter are the sub-event key modulo 100, so key 7 gives
    // "00012A07T". Rows for an event itself have 00 there.
    EXPECT_EQ(list.text(1, SortKey), QStringLiteral("00012A%1T").arg(sub % 100, 2, 10, QLatin1Char('0')));

    // All events: the combined event's own round, never its sub-event.
    const common::GridArray all = build();
    for (int r = 1; r <= all.lastRow(); ++r)
        EXPECT_EQ(all.text(r, MultPtr), "0");
}

// The alternate number is stored on the session item, not on the event, and shows even in the list
// of all events. The sort key follows the number shown, so switching it on can also move a row.
TEST_F(SeedRoundListTest, AlternateNumbersShowWhenSwitchedOn)
{
    const qint64 event = addEvent(7, 1, "U");
    addSession(1, event, "F", 0, {{"AltEvent_no", 105}, {"AltEvent_ltr", "B"}});
    EXPECT_EQ(build().text(1, EventNumber), "7");
    meet().execute(QStringLiteral("UPDATE Meet SET showAlternate_EventNumbers = ?"), {true});
    // Changing the Meet row isn't enough for the next build; the settings have to be loaded into
    // the session again.
    database::LoadMeetSettings(false, session);
    const common::GridArray list = build();
    EXPECT_EQ(list.text(1, EventNumber), "105B");
    EXPECT_EQ(list.text(1, SortKey), "00105B00");
}

// Rows 1 to n of an unseeded, automatic list.
common::GridArray clickList(int rows)
{
    common::GridArray list(1, rows, 0, Last);
    for (int r = 1; r <= rows; ++r) {
        list.set(r, Seed, false);
        list.set(r, Selected, false);
        list.set(r, Manual, false);
        // Keys start at 1 because an event key of "0" marks the placeholder row.
        list.set(r, EventPtr, QString::number(r));
        list.set(r, MultPtr, QStringLiteral("0"));
        list.set(r, EventStatus, QStringLiteral("U"));
        list.set(r, RoundStatus, QStringLiteral("N"));
        list.set(r, KindCode, QStringLiteral("A"));
    }
    return list;
}

// A click on Title or on Seed has the same effect: it turns Seed and Selected on together, and a
// second click turns them off. A row with round status D ignores clicks.
TEST(SeedClicks, ClickChoosesAndUnchoosesDoneAndPlaceholderStay)
{
    common::GridArray list = clickList(3);
    list.set(3, RoundStatus, QStringLiteral("D"));
    EXPECT_EQ(clickSeedRound(list, 1, Title, false).kind, SeedClick::Toggled);
    EXPECT_TRUE(list.boolean(1, Seed));
    EXPECT_TRUE(list.boolean(1, Selected));
    clickSeedRound(list, 1, Seed, false);
    EXPECT_FALSE(list.boolean(1, Seed));
    EXPECT_EQ(clickSeedRound(list, 3, Title, false).kind, SeedClick::Nothing);
    EXPECT_FALSE(list.boolean(3, Selected));

    common::GridArray empty;
    writeSeedPlaceholderRow(empty);
    EXPECT_EQ(clickSeedRound(empty, 1, Title, false).kind, SeedClick::Nothing);
    selectAllRounds(empty);
    EXPECT_FALSE(empty.boolean(1, Seed)); // Start Seeding would take it for event 0
}

// The returned autoSeed is the reverse of the Manual cell after the click. Row 2 has event status
// "1", so its switch stays off and autoSeed is still true.
TEST(SeedClicks, ManualSwitchOnUnseededOnlyAndManualRowIsChosenWithoutSeed)
{
    common::GridArray list = clickList(2);
    list.set(2, EventStatus, QStringLiteral("1"));
    SeedClick click = clickSeedRound(list, 1, Manual, false);
    EXPECT_EQ(click.kind, SeedClick::ManualSwitched);
    EXPECT_FALSE(click.autoSeed);
    EXPECT_TRUE(list.boolean(1, Manual));
    click = clickSeedRound(list, 1, Manual, false);
    EXPECT_TRUE(click.autoSeed);
    EXPECT_FALSE(list.boolean(1, Manual));
    click = clickSeedRound(list, 2, Manual, false);
    EXPECT_TRUE(click.autoSeed);
    EXPECT_FALSE(list.boolean(2, Manual));

    // A manual row can be chosen for preview but not for seeding: the click sets Selected and
    // leaves Seed off. Selecting all rounds then drops that choice and marks only the automatic
    // row.
    clickSeedRound(list, 1, Manual, false); // manual again
    clickSeedRound(list, 1, Title, false);
    EXPECT_TRUE(list.boolean(1, Selected));
    EXPECT_FALSE(list.boolean(1, Seed));
    EXPECT_EQ(previewChoice(list).kind, PreviewChoice::Row);
    selectAllRounds(list);
    EXPECT_FALSE(list.boolean(1, Selected));
    EXPECT_TRUE(list.boolean(2, Seed));
}

// The range runs from the first to the last chosen row, even when the shift-click lands between
// them: with 3 and 9 chosen, a click on 6 marks 3 to 9 without 5 (manual) and 7 (done). Shift also
// takes priority over the column, so clicking in Manual doesn't switch row 6.
TEST(SeedClicks, ShiftClickMarksTheRangeExceptManualAndDone)
{
    common::GridArray list = clickList(10);
    list.set(5, Manual, true);
    list.set(7, RoundStatus, QStringLiteral("D"));
    clickSeedRound(list, 3, Title, false);
    clickSeedRound(list, 9, Title, false);
    EXPECT_EQ(clickSeedRound(list, 6, Manual, true).kind, SeedClick::Range);
    for (int r = 1; r <= 10; ++r)
        EXPECT_EQ(list.boolean(r, Seed), r >= 3 && r <= 9 && r != 5 && r != 7) << r;
    EXPECT_FALSE(list.boolean(6, Manual));

    // With nothing chosen beforehand there is no range to extend, so a shift-click marks just its
    // own row.
    common::GridArray fresh = clickList(4);
    clickSeedRound(fresh, 2, Title, true);
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(fresh.boolean(r, Seed), r == 2) << r;
}

TEST(SeedClicks, PreviewRefusals)
{
    common::GridArray list = clickList(3);
    EXPECT_EQ(previewChoice(list).kind, PreviewChoice::NoneChosen);
    clickSeedRound(list, 1, Title, false);
    clickSeedRound(list, 2, Title, false);
    EXPECT_EQ(previewChoice(list).kind, PreviewChoice::SeveralChosen);
    clickSeedRound(list, 1, Title, false);
    // Row 2 is now the single chosen row. Kind "1" alone makes it a multi-event header and refuses
    // the preview; setting "A" again below makes the same row acceptable.
    list.set(2, KindCode, QStringLiteral("1"));
    EXPECT_EQ(previewChoice(list).kind, PreviewChoice::MultiHeader);
    EXPECT_EQ(multiHeaderMessage("Men Decathlon"),
              QStringLiteral("Men Decathlon cannot be Previewed because it is the multi-event header event.\r"
                             "You must select the multi-event sub-events from a session.\r"
                             "Use the multi-event header event only to perform scratches using the Scratch Pad."));
    list.set(2, KindCode, QStringLiteral("A"));
    const PreviewChoice one = previewChoice(list);
    EXPECT_EQ(one.kind, PreviewChoice::Row);
    EXPECT_EQ(one.row, 2);
}

// A round that cannot be chosen is explained by what it is, not by a request to choose a
// seeded one.
TEST(SeedClicks, ARoundWithResultsSaysWhyItCannotBeChosen)
{
    common::GridArray list = clickList(4);
    const struct {
        const char* round;
        const char* status;
        const char* letter;
    } rows[] = {{"F", "Scored", "D"}, {"P", "Done", "D"}, {"F", "Seeded", "S"}, {"F", "Un-Seeded", "N"}};
    for (int r = 1; r <= 4; ++r) {
        list.set(r, EventNumber, QStringLiteral("7"));
        list.set(r, Title, QStringLiteral("Men 100 Meter Dash"));
        list.set(r, Round, QString::fromLatin1(rows[r - 1].round));
        list.set(r, Status, QString::fromLatin1(rows[r - 1].status));
        list.set(r, RoundStatus, QString::fromLatin1(rows[r - 1].letter));
    }
    EXPECT_EQ(clickSeedRound(list, 1, Title, false).kind, SeedClick::Nothing);
    EXPECT_EQ(previewChoice(list).kind, PreviewChoice::NoneChosen);
    EXPECT_EQ(unchoosableRoundMessage(list, 1),
              QStringLiteral("Event 7 Final (Men 100 Meter Dash) is scored: its results are in, so it cannot be seeded, "
                             "previewed or adjusted here.\rChange its heats with Adjust on the Run screen."));
    EXPECT_TRUE(unchoosableRoundMessage(list, 2).startsWith("Event 7 Prelims (Men 100 Meter Dash) is done: "));
    // Only rounds with status D get an explanation. Seeded and unseeded rounds return an empty
    // text, and so do rows 0 and 5, which lie outside this four-row list.
    for (const int row : {3, 4, 0, 5})
        EXPECT_TRUE(unchoosableRoundMessage(list, row).isEmpty()) << row;
    list.set(1, EventPtr, QStringLiteral("0")); // the placeholder row
    EXPECT_TRUE(unchoosableRoundMessage(list, 1).isEmpty());
}

// MultPtr decides the table: "0" writes Auto_seed to Event, any other key writes it to that
// Eventmulti row. Both rows here share one event, so a mix-up would show in the checks. The value
// passed is the automatic flag, so false means manual.
TEST_F(SeedRoundListTest, ManualIsStoredInTheEventOrSubEvent)
{
    const qint64 event = addEvent(1, 1, "U");
    const qint64 sub = addRow("Eventmulti", {{"Event_ptr", event}, {"MultiEvent_no", 1}, {"Auto_seed", true}});
    common::GridArray list = clickList(2);
    list.set(1, EventPtr, QString::number(event));
    list.set(2, EventPtr, QString::number(event));
    list.set(2, MultPtr, QString::number(sub));
    storeAutoSeed(meet(), list, 1, false);
    storeAutoSeed(meet(), list, 2, false);
    EXPECT_FALSE(meet().selectFirst("SELECT Auto_seed FROM Event WHERE Event_ptr = ?", {event})->toBool("Auto_seed"));
    EXPECT_FALSE(meet().selectFirst("SELECT Auto_seed FROM Eventmulti WHERE Mult_ptr = ?", {sub})->toBool("Auto_seed"));
    storeAutoSeed(meet(), list, 1, true);
    EXPECT_TRUE(meet().selectFirst("SELECT Auto_seed FROM Event WHERE Event_ptr = ?", {event})->toBool("Auto_seed"));
}

class SeedMenuOptionsTest : public test::FolderTest {};

TEST_F(SeedMenuOptionsTest, FileCases)
{
    const QString path = seedMenuOptionsPath(programDir());
    // These values serve as defaults: the first read is expected to leave a file that holds them,
    // one per line with CRLF endings.
    SeedMenuOptions options{"-1", "-1", "-1"};
    ASSERT_TRUE(readSeedMenuOptions(path, options));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("-1\r\n-1\r\n-1\r\n"));
    file.close();

    // "0" is unchecked and "-1" checked. Blanks around a value are ignored, options without a line
    // keep their default, and a fourth line has no effect. An empty line still takes up its
    // position: in the third case the first option stays checked and the "0" belongs to the
    // second.
    struct Case {
        QByteArray content;
        std::array<bool, 3> checked;
    } cases[] = {
        {"0\r\n-1\r\n0\r\n", {false, true, false}},
        {" 0 \r\n", {false, true, true}},
        {"\r\n0\r\n-1\r\n0\r\n", {true, false, true}},
        {"-1\n-1\n-1\n0\n", {true, true, true}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.content);
        // Closing writes out the buffered bytes before the file is read through its path, and lets
        // the same QFile be opened again for the next case.
        file.close();
        SeedMenuOptions read{"-1", "-1", "-1"};
        ASSERT_TRUE(readSeedMenuOptions(path, read));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(optionChecked(read[std::size_t(i)]), c.checked[std::size_t(i)]) << c.content.toStdString() << i;
    }
    ASSERT_TRUE(writeSeedMenuOptions(path, {"0", "-1", "0"}));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("0\r\n-1\r\n0\r\n"));
}

// The two widths lie on either side of the limit. At 9999 the menu fills the width from the top
// left corner and is 25 less than the given height, 7000 to 6975. From 10000 on it takes 98
// percent of each side and is centred: 9800 wide leaves 200, so left is 100, and 7840 high leaves
// 160, so top is 80.
TEST(SeedMenuGeometry, NarrowBelowTenThousandTwips)
{
    const SeedMenuGeometry narrow = seedMenuGeometry(9999, 7000);
    EXPECT_TRUE(narrow.narrow);
    EXPECT_EQ(narrow.left, 0);
    EXPECT_EQ(narrow.top, 0);
    EXPECT_EQ(narrow.width, 9999);
    EXPECT_EQ(narrow.height, 6975);
    EXPECT_EQ(narrow.sessionBandHeight, 1720);
    const SeedMenuGeometry wide = seedMenuGeometry(10000, 8000);
    EXPECT_FALSE(wide.narrow);
    EXPECT_EQ(wide.width, 9800);
    EXPECT_EQ(wide.height, 7840);
    EXPECT_EQ(wide.left, 100);
    EXPECT_EQ(wide.top, 80);
    EXPECT_EQ(wide.sessionBandHeight, 1960);
}

} // namespace
