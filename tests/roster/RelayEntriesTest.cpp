/*
 * Tests the lists behind the relays screen without showing the screen itself. Events, relays and
 * teams are written straight to a meet file, loaded into the arrays of RelayEntries, edited
 * through its cell handlers and then compared both in the arrays and in the tables. Settings,
 * prompts and the designator dialog are supplied by the fixture, so a test can change a setting or
 * queue an answer just before the call that needs it. A second connection to the same file plays
 * the other computer. Rows added directly to the tables show up after the lists are loaded again.
 */
#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "roster/RelayEntries.h"
#include "support/NewMeet.h"
#include "support/TestFolders.h"

#include <QVariantMap>

namespace velmora::test {
namespace {

using namespace roster;
namespace C = RelCol;
namespace E = RelEvtCol;
using ui::Answer;

// A shared meet on disk with a second connection for "another computer", and the relays
// screen's lists over the first.
class RelayEntriesTest : public FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        m_path = meetPath(QStringLiteral("meet.mdb"));
        ASSERT_TRUE(copyNewMeet(m_path));
        // Both connections open the file shared; an exclusive one would keep the other out.
        meet = db::Database::open(m_path, db::OpenMode::Shared);
        other = db::Database::open(m_path, db::OpenMode::Shared);
        services.values.Meet_meettype = 1;
        services.values.Meet_class = 3;
        services.values.AgeList = common::MeetSettingsRecord::loadedAgeList();
        // The lists work on this meet and these services, so settings changed later in a test take
        // effect without building the lists again.
        lists = std::make_unique<RelayEntries>(meet, services, prompt());
        // Reads the member at call time, which lets a test switch between single-user and
        // multi-user halfway through.
        lists->multiUserMode = [this] { return multiUser; };
        lists->loggedInUserRow = [] { return 1; };
        // Takes the place of the designator dialog: it records what was proposed and answers from
        // the designator member. Fields a test leaves empty fall back to the proposal, as if the
        // user had pressed OK without typing.
        lists->askDesignator = [this](const DesignatorRequest& request) {
            asked << request;
            DesignatorAnswer answer = designator;
            if (answer.letter.isEmpty())
                answer.letter = request.letter;
            if (answer.age.isEmpty())
                answer.age = request.age;
            if (answer.sex.isEmpty())
                answer.sex = request.sex;
            return answer;
        };
        designator.cancelled = false;
        north = add(meet, "Team", {{"Team_abbr", "NOR"}, {"Team_name", "Northfield"}, {"Team_short", "Northfield"}});
    }
    void TearDown() override
    {
        // The lists are destroyed before the connection they work on is closed, and both
        // connections are closed before the base class cleans up its folder.
        lists.reset();
        meet.close();
        other.close();
        FolderTest::TearDown();
    }

    // Takes the connection as a parameter so that rows can also be written from the second one.
    static qint64 add(db::Database& db, const QString& table, const QVariantMap& values)
    {
        db::NewRow row = db.addNew(table);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            row.set(it.key(), it.value());
        const qint64 counter = row.counter();
        row.update();
        return counter;
    }
    // A 4x100 relay for women; the values override these.
    qint64 addEvent(int number, const QVariantMap& more = {})
    {
        QVariantMap values{{"Event_no", number}, {"Event_ltr", " "}, {"Ind_rel", "R"}, {"Event_sex", "W"},
                           {"Event_gender", "F"}, {"Event_dist", 400}, {"Event_stroke", "A"}, {"Low_age", 0},
                           {"High_Age", 109}, {"Event_stat", "U"}, {"Trk_Field", "T"}, {"Seed_Meas", "M"},
                           {"Res_Meas", "M"}, {"Event_rounds", 1}, {"Num_prelanes", 8}, {"Relay_size", 4}};
        // Inserting under an existing key replaces its value, so the caller's values win over the
        // defaults above.
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            values.insert(it.key(), it.value());
        return add(meet, QStringLiteral("Event"), values);
    }
    qint64 addRelay(qint64 eventPtr, qint64 team, const QString& letter, const QVariantMap& more = {})
    {
        // The defaults suit the women's event made by addEvent; mixed and masters tests override
        // sex and age.
        QVariantMap values{{"Event_ptr", eventPtr}, {"Team_no", team}, {"Team_ltr", letter}, {"Rel_sex", "F"}, {"Rel_age", 0}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            values.insert(it.key(), it.value());
        return add(meet, QStringLiteral("Relay"), values);
    }
    // Loads the events and selects the first; answers the highlighted row.
    int open()
    {
        // The events have to be loaded before one can be selected by row. Calling open() again
        // rereads the tables, which tests use after writing rows directly.
        lists->LoadRelayEvents();
        lists->BuildDivisionList();
        return lists->SelectEvent(1);
    }
    int rowOf(qint64 relayNo) const
    {
        // Array rows count from 1. A relay that is not among the loaded rows gives -1, even if its
        // row exists in the table.
        for (int r = 1; r <= lists->RelayEntryArray.lastRow(); ++r)
            if (lists->RelayEntryArray.text(r, C::RelayNo).toLongLong() == relayNo)
                return r;
        return -1;
    }
    QString cell(qint64 relayNo, int col) const { return lists->RelayEntryArray.text(rowOf(relayNo), col); }
    QVariant field(qint64 relayNo, const QString& name)
    {
        // Asks the table, not the loaded array, and reads the row without testing for it, so the
        // relay must exist.
        return meet.selectFirst("SELECT * FROM Relay WHERE Relay_no = ?", {relayNo})->value(name);
    }
    RelayAction commit(qint64 relayNo, int col, const QString& text)
    {
        // Messages from an earlier edit are removed first; otherwise told() could report an old
        // refusal as the new one.
        prompt().clear();
        lists->PendingCellMessage.clear();
        const int row = rowOf(relayNo);
        // Hands over the new text together with the text now in the cell, as the grid does before
        // it accepts an edit.
        return lists->BeforeColUpdate(row, col, text, lists->RelayEntryArray.text(row, col));
    }
    // What a refused edit tells the user: its own pending message or what was shown at once.
    QString told(const RelayAction& action)
    {
        if (!action.cancel)
            return QString();
        // A refusal can speak in two ways: a message kept until the cell is left, or a prompt
        // shown at once. The kept one takes precedence here.
        return lists->PendingCellMessage.isEmpty() ? prompt().lastText() : lists->PendingCellMessage;
    }

    QString m_path;
    db::Database meet;
    db::Database other;
    common::BasicMeetServices services;
    std::unique_ptr<RelayEntries> lists;
    bool multiUser = false;
    DesignatorAnswer designator;
    QList<DesignatorRequest> asked;
    qint64 north = 0;
};

TEST_F(RelayEntriesTest, TheEventsAreOrderedByEachButtonAndAMeetWithoutRelaysShowsThePlaceholder)
{
    // An individual event does not count, so the meet is treated as having no relay events.
    add(meet, "Event", {{"Event_no", 1}, {"Ind_rel", "I"}, {"Event_gender", "F"}, {"Event_stroke", "A"}});
    lists->LoadRelayEvents();
    EXPECT_TRUE(lists->noRelayEvents());
    EXPECT_EQ(lists->RelayEventArray.text(1, E::Title), QStringLiteral("No events in database"));
    EXPECT_EQ(lists->RelayEventArray.text(1, E::Gender), QStringLiteral(" "));
    // Selecting the placeholder row must work too; it gives an entry list with a placeholder of
    // its own.
    lists->SelectEvent(1);
    EXPECT_FALSE(lists->AgeGroupFlag);
    EXPECT_EQ(lists->RelayEntryArray.text(1, C::Team), QStringLiteral("No Entries"));
    EXPECT_FALSE(lists->SortEvents(0));
    EXPECT_EQ(prompt().lastText(), QStringLiteral("Nothing to sort !"));

    addEvent(10, {{"Event_gender", "M"}, {"Event_dist", 1609.34}, {"Low_age", 9}, {"High_Age", 10}});
    addEvent(2, {{"Event_gender", "X"}, {"Event_dist", 3200}, {"Low_age", 0}, {"High_Age", 8}});
    addEvent(10, {{"Event_ltr", "A"}, {"Event_dist", 109.36}});
    addEvent(3, {{"Event_dist", 400}, {"Low_age", 11}, {"High_Age", 12}});
    lists->LoadRelayEvents();
    struct Case {
        int button;
        QStringList order;
    };
    // Button 0 orders by number and then letter, with numbers compared by value, since as text 10
    // would come before 2. For button 2 the high ages are 8, 10, 12 and 109, which puts event 2
    // first and 10A last.
    const Case cases[] = {
        {0, {"2", "3", "10", "10A"}},
        {1, {"3", "10A", "10", "2"}},   // F, M, X; then by number
        {2, {"2", "10", "3", "10A"}},   // high age, low age
        {3, {"10A", "3", "10", "2"}},   // 109.36, 400, 1609.34, 3200 by value
        {4, {"10A", "3", "10", "2"}},
    };
    for (const Case& c : cases) {
        lists->CurrentEventRow = 1;
        // The event on row 1 depends on the order left by the pass before, so its number is noted
        // before sorting and looked up again afterwards.
        const QString selected = lists->RelayEventArray.text(1, E::EvtNo);
        ASSERT_TRUE(lists->SortEvents(c.button));
        QStringList order;
        for (int r = 1; r <= lists->RelayEventArray.lastRow(); ++r)
            order << lists->RelayEventArray.text(r, E::EvtNo);
        EXPECT_EQ(order, c.order) << c.button;
        EXPECT_EQ(lists->RelayEventArray.text(lists->CurrentEventRow, E::EvtNo), selected) << "the event stays selected";
    }
}

TEST_F(RelayEntriesTest, TheAgeGroupFlagFollowsMultiAgeAndAMastersOpenEvent)
{
    addEvent(1);
    // The same event, open from 0 to 109, sets the flag in class 6 and not in class 3.
    for (const int meetClass : {3, 6}) {
        services.values.Meet_class = meetClass;
        open();
        EXPECT_EQ(lists->AgeGroupFlag, meetClass == 6) << meetClass;
    }
}

TEST_F(RelayEntriesTest, RowsShowTheRelayWithItsKeysWithAPointAndAComma)
{
    // Two rounds make the preliminary heat and lane the ones on display, although the relay below
    // has final values as well.
    const qint64 event = addEvent(1, {{"Event_rounds", 2}});
    // The small first letter and the status x matter: the status alone has to mark this team's
    // relay as exhibition.
    const qint64 east = add(meet, "Team", {{"Team_abbr", "EAS"}, {"Team_name", "eastwood"}, {"Team_stat", "x"}});
    const qint64 plain = addRelay(event, north, "A", {{"ConvSeed_time", 63.98}, {"ActualSeed_time", 63.98},
                                                      {"ActSeed_course", "M"}, {"ConvSeed_course", "M"},
                                                      {"Pre_heat", 2}, {"Pre_lane", 7}, {"Fin_heat", 1}, {"Fin_lane", 1}});
    const qint64 exh = addRelay(event, east, "A", {{"Hand_time", true}, {"ActualSeed_time", 48.1}, {"Conv_ltr", "B"},
                                                   {"ConvSeed_time", 48.34}, {"ConvSeed_course", "M"}, {"ActSeed_course", "M"},
                                                   {"Pre_heat", 0}, {"Pre_lane", 3}});
    // Team 999 has no row in the table, so the name shown and sorted by must come from a fallback.
    const qint64 unknown = addRelay(event, 999, "B");
    // Runs the same rows under both decimal signs, as the keys are text and contain the separator.
    for (const QChar separator : {QLatin1Char('.'), QLatin1Char(',')}) {
        services.systemFormats.decimalPoint = separator == QLatin1Char('.');
        open();
        EXPECT_EQ(cell(plain, C::Team), QStringLiteral("Northfield"));
        EXPECT_EQ(cell(plain, C::HeatLane), QStringLiteral("2/7")) << "two rounds: the preliminaries";
        // Heat and lane are padded to five digits each, so that comparing text gives numeric
        // order: 2/7 becomes 00002 and 00007.
        EXPECT_EQ(cell(plain, C::HeatKey), QStringLiteral("0000200007"));
        // The key holds plain seconds padded to six digits, while the cell shows minutes: 63.98 is
        // 000063.98 in the key and 1:03.98 on display.
        EXPECT_EQ(cell(plain, C::MarkKey), QString("000063") + separator + "98");
        EXPECT_EQ(cell(plain, C::Conv), QString("1:03") + separator + "98");
        // Built from the conversion letter, the mark with two decimals and an h for a hand time.
        EXPECT_EQ(cell(exh, C::Mark), QString("B48") + separator + "10h");
        EXPECT_EQ(cell(exh, C::HeatLane), QStringLiteral("0/3"));
        EXPECT_TRUE(lists->RelayEntryArray.boolean(rowOf(exh), C::Exh)) << "a team of status x";
        EXPECT_EQ(cell(unknown, C::Team), QStringLiteral("Unknown Relay Team"));
        EXPECT_FALSE(lists->RelayEntryArray.boolean(rowOf(unknown), C::Exh));
        EXPECT_EQ(cell(unknown, C::Mark), QStringLiteral("NT"));
        EXPECT_EQ(cell(unknown, C::Conv), QStringLiteral("NT"));
        // A relay without a mark gets a key larger than a real time, and this one is written with
        // a point under either setting.
        EXPECT_EQ(cell(unknown, C::MarkKey), QStringLiteral("999999.99"));
        EXPECT_EQ(cell(unknown, C::HeatLane), QStringLiteral(" "));
        EXPECT_EQ(cell(unknown, C::HeatKey), QStringLiteral("9999999999")); // after every heat
        // The team part is upper case and padded to 31 characters, so that names of different
        // length do not shift what follows: sex, a three-digit age and the letter.
        EXPECT_EQ(cell(unknown, C::TeamKey).left(31), QStringLiteral("UNKNOWN RELAY TEAM").leftJustified(31));
        EXPECT_EQ(cell(unknown, C::TeamKey).mid(31), QStringLiteral("F000B"));
    }
    // Sorted by time, the relay without a converted mark comes last; the highlighted relay stays.
    const int row = lists->SortEntries(1, rowOf(exh));
    // The loop ended with the comma setting, so keys such as 000048,34 are the ones being sorted
    // here.
    EXPECT_EQ(lists->RelayEntryArray.text(row, C::RelayNo).toLongLong(), exh);
    EXPECT_EQ(lists->RelayEntryArray.text(lists->RelayEntryArray.lastRow(), C::RelayNo).toLongLong(), unknown);
    // Heat order: relays without a heat last.
    lists->SortEntries(2, row);
    // Heat 0 with lane 3 is still an assignment: its key 0000000003 sorts ahead of 0000200007.
    EXPECT_EQ(lists->RelayEntryArray.text(1, C::RelayNo).toLongLong(), exh);
}

TEST_F(RelayEntriesTest, TipsShowTheConversionLettersAndTheDeclarationCharacters)
{
    const qint64 event = addEvent(1);
    addRelay(event, north, "A");
    addRelay(event, north, "B");
    open();
    // The bounds are first and last row, then first and last column. The test fills the array by
    // hand with the event number in column 0 and the tip text in column 1.
    lists->ConversionTextArray.redim(1, 1, 0, 1);
    lists->ConversionTextArray.set(1, 0, QString::number(event));
    lists->ConversionTextArray.set(1, 1, QStringLiteral("  (A)  Yards: * 1.1"));
    EXPECT_EQ(lists->EntryTip(1, C::Mark), std::optional<QString>(QStringLiteral("  (A)  Yards: * 1.1")));
    // No value means the grid's own tip stays; an empty string, as for the converted mark below,
    // replaces it with nothing.
    EXPECT_EQ(lists->EntryTip(2, C::Team), std::nullopt) << "the last row keeps the grid's tip";
    // The declaration tip depends on the column alone and is given even for row -1.
    EXPECT_EQ(lists->EntryTip(-1, C::Dec), std::optional<QString>(QStringLiteral(" Allowable Characters:   D  S  A ")));
    EXPECT_EQ(lists->EntryTip(1, C::Conv), std::optional<QString>(QString()));
    EXPECT_EQ(lists->EventTip(), std::optional<QString>(QStringLiteral("  (A)  Yards: * 1.1")));
}

TEST_F(RelayEntriesTest, EditedCellsAreCheckedBeforeTheyAreStored)
{
    const qint64 event = addEvent(1);
    const qint64 a = addRelay(event, north, "A");
    const qint64 b = addRelay(event, north, "B");
    open();
    struct Case {
        qint64 relay;
        int col;
        QString text;
        QString refusal; // empty: stored
    };
    // The cases share two relays and run in this order, so earlier edits matter. Once a holds 1/4,
    // b is refused the same lane, while a may enter its own 1/4 again. Heat 0 is refused but lane
    // 0 is not, as 2/0 shows, and the lane limit of 8 equals the event's Num_prelanes.
    const Case cases[] = {
        {b, C::Letter, "1", "Please enter a relay letter designator from A to Z."},
        {b, C::Letter, "", "Please enter a relay letter designator from A to Z."},
        {b, C::Letter, "a", "This team already has another relay using this relay letter designator."},
        {a, C::HeatLane, "14", "Heat and lane must be separated by a single /"},
        {a, C::HeatLane, "1/2/3", "Heat and lane must be separated by a single /"},
        {a, C::HeatLane, "/4", "Invalid heat and lane number; examples: 1/4 or 3/10"},
        {a, C::HeatLane, "0/3", "Invalid heat number, zero not permitted; examples: 1/4 or 3/10"},
        {a, C::HeatLane, "100/1", "Heat number cannot exceed 99 !"},
        {a, C::HeatLane, "3/10", "Lane/position number cannot exceed 8 !"},
        {a, C::HeatLane, "1/4", ""},
        {b, C::HeatLane, "1/4", "Heat and lane already assigned !"},
        {a, C::HeatLane, "1/4", ""},
        {b, C::HeatLane, "2/0", ""},
        {a, C::Sex, "Y", "Please enter F, M or X for the relay gender."},
        {a, C::Division, "qq", "Invalid Division !"},
        {a, C::Pl, "12", ""},
        {a, C::Dec, "", ""},
        {a, C::Notes, " late entry ", ""},
    };
    for (const Case& c : cases) {
        const RelayAction action = commit(c.relay, c.col, c.text);
        EXPECT_EQ(told(action), c.refusal) << c.col << " " << c.text.toStdString();
        // A refused edit must also ask for the cell to be opened again, and an accepted one must
        // not.
        EXPECT_EQ(action.reopen, action.cancel);
    }
    // The event has a single round, so heat and lane go to the final fields.
    EXPECT_EQ(field(a, "Fin_heat").toInt(), 1);
    EXPECT_EQ(field(a, "Fin_lane").toInt(), 4);
    EXPECT_EQ(cell(a, C::HeatKey), QStringLiteral("0000100004"));
    EXPECT_EQ(field(b, "Fin_lane").toInt(), 0);
    EXPECT_EQ(field(a, "Seed_place").toInt(), 12);
    // An emptied declaration is stored as one blank, not as an empty string.
    EXPECT_EQ(field(a, "Dec_stat").toString(), QStringLiteral(" "));
    EXPECT_EQ(field(a, "entry_note").toString(), QStringLiteral("late entry"));
    // Cleared: both fields 0 without any check.
    commit(a, C::HeatLane, "");
    EXPECT_EQ(field(a, "Fin_heat").toInt(), 0);
    EXPECT_EQ(cell(a, C::HeatKey), QStringLiteral("9999999999"));
}

TEST_F(RelayEntriesTest, LettersFollowAgeGroupsSexAndTheARelaysOnlyRule)
{
    // A mixed event marked for several ages turns on the age-group rules even though the meet is
    // of class 3.
    const qint64 event = addEvent(1, {{"Event_gender", "X"}, {"Multi_age", true}});
    const qint64 a40m = addRelay(event, north, "A", {{"Rel_age", 40}, {"Rel_sex", "M"}});
    const qint64 b40f = addRelay(event, north, "B", {{"Rel_age", 40}, {"Rel_sex", "F"}});
    const qint64 c40m = addRelay(event, north, "C", {{"Rel_age", 40}, {"Rel_sex", "M"}});
    open();
    ASSERT_TRUE(lists->AgeGroupFlag);
    // From here b is a women's A relay of age 40 beside the men's A relay; the checks further down
    // rely on this change.
    EXPECT_EQ(told(commit(b40f, C::Letter, "A")), QString()) << "the other sex may use the letter";
    EXPECT_EQ(told(commit(c40m, C::Letter, "A")),
              QStringLiteral("This team already has another relay in this sex and age group using this relay letter designator."));
    // Changing the sex is tested against the same rule as changing the letter: as a men's relay, b
    // would clash with the existing A of age 40.
    EXPECT_EQ(told(commit(b40f, C::Sex, "M")),
              QStringLiteral("This team already has another relay in this sex and age group with the same relay letter "
                             "designator.\rClick on the relay letter first and change it."));
    // This relay matters as a row in the table, and its number is not needed afterwards.
    Q_UNUSED(a40m);

    services.values.A_Relaysonly = true;
    EXPECT_EQ(told(commit(c40m, C::Letter, "B")), QStringLiteral("Set-up for A realys only !"));
    EXPECT_EQ(told(commit(b40f, C::Letter, "A")), QStringLiteral("Set-up for A realys only !")) << "A over A";
}

TEST_F(RelayEntriesTest, ANewLetterTakesTheLegsAlongInOneWrite)
{
    const qint64 event = addEvent(1);
    const qint64 relay = addRelay(event, north, "B");
    const qint64 ath = add(meet, "Athlete", {{"Last_name", "Baker"}, {"First_name", "Ann"}, {"Ath_Sex", "F"}, {"Team_no", north}});
    // The leg repeats the relay's letter in a column of its own, so a change of letter has to
    // reach both tables.
    add(meet, "RelayNames", {{"Event_ptr", event}, {"Relay_no", relay}, {"Team_no", north}, {"Team_ltr", "B"},
                             {"Ath_no", ath}, {"Pos_no", 1}, {"Event_round", "F"}});
    open();
    const RelayAction action = commit(relay, C::Letter, "c");
    EXPECT_FALSE(action.cancel);
    // Tells the caller that rows other than the relay itself were rewritten.
    EXPECT_TRUE(action.legsChanged);
    EXPECT_EQ(field(relay, "Team_ltr").toString(), QStringLiteral("C"));
    EXPECT_EQ(meet.selectFirst("SELECT Team_ltr FROM RelayNames")->text("Team_ltr"), QStringLiteral("C"));
}

TEST_F(RelayEntriesTest, MastersAgesAreCheckedAgainstTheListAndTheTeamsOtherRelays)
{
    services.values.Meet_class = 6;
    const qint64 event = addEvent(1);
    addRelay(event, north, "A", {{"Rel_age", 40}});
    // Both relays are A; they may stand side by side because their ages, 40 and 45, differ.
    const qint64 a45 = addRelay(event, north, "A", {{"Rel_age", 45}});
    open();
    // 115 is not in the list of relay ages. The edit is cancelled, but no message is left for the
    // user.
    RelayAction action = commit(a45, C::Age, "115");
    EXPECT_TRUE(action.cancel);
    EXPECT_TRUE(lists->PendingCellMessage.isEmpty()) << "refused silently";
    EXPECT_EQ(told(commit(a45, C::Age, "40")),
              QStringLiteral("This team already has another relay in this age group using this relay letter "
                             "designator.\rClick on the relay letter first and change it."));
    // The text is read as a number, so "050" matches the 50 in the list and is shown again without
    // its leading zero.
    action = commit(a45, C::Age, "050");
    EXPECT_FALSE(action.cancel);
    EXPECT_EQ(field(a45, "Rel_age").toInt(), 50);
    EXPECT_EQ(cell(a45, C::Age), QStringLiteral("50"));
}

TEST_F(RelayEntriesTest, EntryMarksAreConvertedRoundedAndStored)
{
    const qint64 event = addEvent(1);
    const qint64 relay = addRelay(event, north, "A");
    // Makes a hand time count as an automatic one after an addition: 48.1h is converted to 48.34.
    services.values.converthand_toFAT = true;
    open();
    // Appends one conversion for the event: a letter, a sign with its number, and a second step
    // that adds 0 and so changes nothing.
    auto formula = [&](const QString& letter, const QString& sign, const QString& factor) {
        const int row = lists->ConversionsArray.rowCount() + 1;
        lists->ConversionsArray.redimPreserve(row, 5);
        const QString cells[] = {QString::number(event), letter, sign, factor, "+", "0"};
        for (int c = 0; c < 6; ++c)
            lists->ConversionsArray.set(row, c, cells[c]);
    };
    // A last row below the first makes the array empty, so the first formula lands on row 1.
    lists->ConversionsArray.redim(1, 0, 0, 5);
    formula("A", "*", "1.1");
    formula("Y", "+", "0.001");
    formula("Z", "+", "0.0005");
    struct Case {
        QString typed;
        QChar separator;
        float entered;
        float converted;
        QString letter;
        bool hand;
        QString shown;
    };
    // The entered mark is kept beside the converted one: A10.00 stores 10.00 as entered and 10.00
    // * 1.1 = 11.00 as converted. The comma case must give the same numbers, and an empty text
    // clears both marks.
    const Case cases[] = {
        {"A10.00", '.', 10.0f, 11.0f, "A", false, "A10.00"},
        {"a10,00", ',', 10.0f, 11.0f, "A", false, "A10,00"},
        {"Y12.34", '.', 12.34f, 12.35f, "Y", false, "Y12.34"}, // 12.341 goes up to the next hundredth
        {"Z12.34", '.', 12.34f, 12.34f, "Z", false, "Z12.34"}, // 12.3405 lies less than a thousandth above
        {"48.1h", '.', 48.1f, 48.34f, " ", true, "48.10h"},
        {"", '.', 0.0f, 0.0f, " ", false, "NT"},
    };
    for (const Case& c : cases) {
        // Switched between edits without loading the lists again, so the setting is read whenever
        // a mark is parsed.
        services.systemFormats.decimalPoint = c.separator == QLatin1Char('.');
        const RelayAction action = commit(relay, C::Mark, c.typed);
        ASSERT_FALSE(action.cancel) << c.typed.toStdString() << " " << prompt().lastText().toStdString();
        EXPECT_FLOAT_EQ(field(relay, "ActualSeed_time").toFloat(), c.entered) << c.typed.toStdString();
        EXPECT_FLOAT_EQ(field(relay, "ConvSeed_time").toFloat(), c.converted) << c.typed.toStdString();
        EXPECT_EQ(field(relay, "Conv_ltr").toString(), c.letter);
        EXPECT_EQ(field(relay, "Hand_time").toBool(), c.hand);
        EXPECT_EQ(field(relay, "ConvSeed_course").toString(), QStringLiteral("M"));
        // Compares just the leading character, which tells a conversion letter from a digit or
        // from the N of NT.
        EXPECT_EQ(cell(relay, C::Mark).left(1), c.shown.left(1)) << cell(relay, C::Mark).toStdString();
    }
    // The last case emptied the mark, so the key has gone back to the value that sorts behind real
    // times.
    EXPECT_EQ(cell(relay, C::MarkKey), QStringLiteral("999999.99"));
    // A letter the event has no formula for.
    EXPECT_EQ(told(commit(relay, C::Mark, "SCR")), QStringLiteral("Invalid conversion letter in front of the mark"));
}

TEST_F(RelayEntriesTest, AMarkDeclinedAtTheQualifyingQuestionKeepsTheOldMarks)
{
    const qint64 event = addEvent(1);
    const qint64 relay = addRelay(event, north, "A", {{"ConvSeed_time", 50.0}, {"ActualSeed_time", 50.0}});
    open();
    lists->QualifyingMarksFlag = true;
    // One standard of eight columns, numbered 0 to 7, set by hand for this event and the ages 0 to
    // 109.
    lists->QualifyingMarkArray.redim(1, 1, 0, 7);
    const QVariant row[] = {QString::number(event), 0, 109, QString(), 0.0f, "M", 52.0f, "M"};
    for (int c = 0; c < 8; ++c)
        lists->QualifyingMarkArray.set(1, c, row[c]);
    // The question is asked inside the edit, so the answer has to be waiting before it starts.
    // 55.00 is slower than the 52.0 of the standard, which triggers it.
    prompt().queueAnswer(Answer::No);
    const RelayAction action = commit(relay, C::Mark, "55.00");
    EXPECT_TRUE(action.cancel);
    EXPECT_FLOAT_EQ(field(relay, "ConvSeed_time").toFloat(), 50.0f);
    // The user has already answered a question, so the cancelled edit adds no further message.
    EXPECT_TRUE(lists->PendingCellMessage.isEmpty());
}

TEST_F(RelayEntriesTest, StatusesToggleOnlyAfterAClickAndAnExhibitionTeamKeepsItsStatus)
{
    const qint64 event = addEvent(1, {{"Event_rounds", 2}});
    const qint64 east = add(meet, "Team", {{"Team_abbr", "EAS"}, {"Team_name", "Eastwood"}, {"Team_stat", "x"}});
    const qint64 relay = addRelay(event, north, "A");
    const qint64 exh = addRelay(event, east, "A");
    open();
    EXPECT_FALSE(lists->RowColChange(rowOf(relay), C::Scr).legsChanged) << "no click, no action";
    // Stands for a mouse click. Reaching the cell without it, as with the arrow keys, must not
    // toggle anything, so the flag is set again before each move that should act.
    lists->PendingClick = true;
    lists->RowColChange(rowOf(relay), C::Scr);
    EXPECT_TRUE(field(relay, "Scr_stat").toBool());
    lists->PendingClick = true;
    lists->RowColChange(rowOf(relay), C::Exh);
    // With two rounds the exhibition mark is written to the preliminary field.
    EXPECT_EQ(field(relay, "Pre_exh").toString(), QStringLiteral("X"));
    lists->PendingClick = true;
    // The exhibition status comes from the team here, so the click on the relay is answered with a
    // message.
    lists->RowColChange(rowOf(exh), C::Exh);
    EXPECT_EQ(prompt().lastText(), QStringLiteral("This team has a team status of Exhibition.\rGo to the Teams Menu to "
                                                  "change the status for this team."));
    lists->PendingClick = true;
    // A clicked mark cell asks to be opened for typing; the converted mark is derived, and its
    // cell does not open.
    EXPECT_TRUE(lists->RowColChange(rowOf(relay), C::Mark).editCell);
    lists->PendingClick = true;
    EXPECT_FALSE(lists->RowColChange(rowOf(relay), C::Conv).editCell);
}

TEST_F(RelayEntriesTest, ALockHeldOnAnotherComputerRefusesEveryWriteWithItsMessages)
{
    const qint64 event = addEvent(1);
    const qint64 relay = addRelay(event, north, "A");
    open();
    // Lock tests take place in multi-user mode alone, as the last step shows by turning it off.
    multiUser = true;
    struct Case {
        QString lockedBy;
        QString message;
    };
    const Case cases[] = {
        {"3Run2", "This event is temporarily locked by User Run2."},
        {"2Run1", "This event is selected in the Run Menu.\r\r1) Go back to Run and use the Relay Names button found in "
                  "the middle row of Run or\r2) Go back to Run, select a different event and then come back to the "
                  "Relays Menu."},
    };
    for (const Case& c : cases) {
        // Written through the second connection after the lists were loaded, so the lock is
        // noticed only if the event's row is read afresh at each write.
        other.execute("UPDATE Event SET Is_locked = ?, Locked_by = ? WHERE Event_ptr = ?", {true, c.lockedBy, event});
        prompt().clear();
        lists->PendingClick = true;
        lists->RowColChange(rowOf(relay), C::Scr);
        EXPECT_EQ(prompt().lastText(), c.message);
        EXPECT_TRUE(commit(relay, C::Pl, "3").cancel);
        EXPECT_EQ(prompt().lastText(), c.message);
        // With a Yes waiting, the refused deletion cannot be put down to a declined question.
        prompt().queueAnswer(Answer::Yes);
        EXPECT_FALSE(lists->DeleteRelay(rowOf(relay), C::Team).has_value());
        EXPECT_FALSE(lists->AddRelay(north).has_value());
    }
    // The values in the table confirm that the refusals came before any write.
    EXPECT_FALSE(field(relay, "Scr_stat").toBool());
    EXPECT_EQ(field(relay, "Seed_place").toInt(), 0);
    EXPECT_EQ(meet.selectFirst("SELECT COUNT(*) AS n FROM Relay")->toInt("n"), 1);
    // Single-user: no lock test at all.
    multiUser = false;
    // The event's row still says locked, and the edit goes through all the same.
    EXPECT_FALSE(commit(relay, C::Pl, "3").cancel);
}

TEST_F(RelayEntriesTest, ARelayRemovedOnAnotherComputerIsReportedAndReloaded)
{
    const qint64 event = addEvent(1);
    const qint64 relay = addRelay(event, north, "A");
    open();
    // The relay disappears after loading, so its row is still in the array when the edits arrive.
    other.execute("DELETE FROM Relay WHERE Relay_no = ?", {relay});
    // Place, mark and letter are three different kinds of edit, and each of them has to notice the
    // missing row and ask for a reload.
    const std::pair<int, QString> edits[] = {{C::Pl, "3"}, {C::Mark, "55.00"}, {C::Letter, "B"}};
    for (const auto& [col, text] : edits) {
        const RelayAction action = commit(relay, col, text);
        EXPECT_TRUE(action.reload) << col;
        EXPECT_TRUE(prompt().lastText().startsWith("This relay is no longer in the database")) << col;
    }
}

TEST_F(RelayEntriesTest, DeletingARelayTakesItsLegsAndHighlightsTheNextRelay)
{
    const qint64 event = addEvent(1);
    open();
    // Row 1 is just the placeholder here, so there is nothing to delete.
    EXPECT_FALSE(lists->DeleteRelay(1, C::Team).has_value());
    EXPECT_EQ(prompt().lastText(), QStringLiteral("No relays to delete !"));
    const qint64 a = addRelay(event, north, "A");
    const qint64 b = addRelay(event, north, "B");
    add(meet, "RelayNames", {{"Event_ptr", event}, {"Relay_no", a}, {"Team_no", north}, {"Team_ltr", "A"},
                             {"Ath_no", 5}, {"Pos_no", 1}, {"Event_round", "F"}});
    add(meet, "RelayNames", {{"Event_ptr", event}, {"Relay_no", b}, {"Team_no", north}, {"Team_ltr", "B"},
                             {"Ath_no", 6}, {"Pos_no", 1}, {"Event_round", "F"}});
    open();
    EXPECT_FALSE(lists->DeleteRelay(rowOf(a), C::Mark).has_value()) << "only from the team name";
    prompt().queueAnswer(Answer::No);
    // The declined deletion leaves the relay in place for the next attempt.
    EXPECT_FALSE(lists->DeleteRelay(rowOf(a), C::Team).has_value());
    prompt().queueAnswer(Answer::Yes);
    const auto row = lists->DeleteRelay(rowOf(a), C::Team);
    ASSERT_TRUE(row.has_value());
    // The returned row is valid in the list as it stands after the deletion, where b has moved up.
    EXPECT_EQ(lists->RelayEntryArray.text(*row, C::RelayNo).toLongLong(), b);
    // The remaining leg belongs to b: the deletion goes by relay and not by event or team.
    EXPECT_EQ(meet.selectFirst("SELECT COUNT(*) AS n FROM RelayNames")->toInt("n"), 1);
    prompt().queueAnswer(Answer::Yes);
    lists->DeleteRelay(rowOf(b), C::Team);
    EXPECT_EQ(lists->RelayEntryArray.text(1, C::Team), QStringLiteral("No Entries"));
    EXPECT_EQ(meet.selectFirst("SELECT COUNT(*) AS n FROM RelayNames")->toInt("n"), 0);
}

TEST_F(RelayEntriesTest, AddingARelayProposesTheNextLetterAndRefusesADuplicate)
{
    const qint64 event = addEvent(1);
    const qint64 south = add(meet, "Team", {{"Team_abbr", "SOU"}, {"Team_name", "Southgate"}});
    addRelay(event, north, "A");
    addRelay(event, north, "C");
    addRelay(event, south, "A");
    addRelay(event, south, "Z");
    open();
    // An empty letter makes the answer follow whatever is proposed.
    designator.letter.clear();
    auto row = lists->AddRelay(north);
    ASSERT_EQ(asked.size(), 1);
    // The proposal continues after the highest letter in use, so A and C lead to D and the gap at
    // B is not filled.
    EXPECT_EQ(asked[0].letter, QStringLiteral("D"));
    // The event is for one sex, so none has to be asked for; the new relay takes F from the event.
    EXPECT_EQ(asked[0].sex.trimmed(), QString());
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(lists->RelayEntryArray.text(*row, C::Letter), QStringLiteral("D"));
    EXPECT_TRUE(lists->RelayJustAdded);
    const auto added = meet.selectFirst("SELECT * FROM Relay WHERE Team_no = ? AND Team_ltr = 'D'", {north});
    EXPECT_EQ(added->text("Rel_sex"), QStringLiteral("F"));
    EXPECT_EQ(added->text("ConvSeed_course"), QStringLiteral("M"));
    // After Z comes A, which the team has already.
    EXPECT_FALSE(lists->AddRelay(south).has_value());
    // After Z the proposal starts over at A. That letter is in use by this team, so the relay is
    // refused and not given another one.
    EXPECT_EQ(asked.back().letter, QStringLiteral("A"));
    EXPECT_EQ(lists->AddRelay(south), std::nullopt);
    // Another computer takes the letter offered meanwhile: it is sought again inside the write.
    add(other, "Relay", {{"Event_ptr", event}, {"Team_no", north}, {"Team_ltr", "E"}});
    // The loaded list knows nothing of the E added by the other connection, so just a look into
    // the table can find the duplicate.
    designator.letter = "E";
    prompt().clear();
    EXPECT_FALSE(lists->AddRelay(north).has_value());
    EXPECT_EQ(prompt().lastText(), QStringLiteral("Relay already exists !"));
    // Cancelled: nothing added.
    designator.cancelled = true;
    // F is free, which leaves the cancel as the reason that nothing is added.
    designator.letter = "F";
    EXPECT_FALSE(lists->AddRelay(north).has_value());
    EXPECT_FALSE(meet.selectFirst("SELECT Relay_no FROM Relay WHERE Team_ltr = 'F'").has_value());
}

TEST_F(RelayEntriesTest, AnARelaysOnlyMeetAddsWithoutTheDialogAndAMixedAgeGroupEventAsksSexAndAge)
{
    services.values.A_Relaysonly = true;
    const qint64 event = addEvent(1, {{"Event_gender", "M"}});
    open();
    ASSERT_TRUE(lists->AddRelay(north).has_value());
    // With A as the one letter allowed and the sex known from the event, no question is left to
    // ask.
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(meet.selectFirst("SELECT Rel_sex FROM Relay")->text("Rel_sex"), QStringLiteral("M"));
    EXPECT_FALSE(lists->AddRelay(north).has_value());
    EXPECT_EQ(prompt().lastText(), QStringLiteral("Set-up for 'A' Relays only !"));
    Q_UNUSED(event);

    services.values.A_Relaysonly = false;
    services.values.Meet_class = 6;
    addEvent(2, {{"Event_gender", "X"}});
    // The new event is not in the loaded list, so it has to be read before row 2 can be selected.
    lists->LoadRelayEvents();
    lists->SelectEvent(2);
    designator.age = "40";
    ASSERT_TRUE(lists->AddRelay(north).has_value());
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].sex, QStringLiteral("X"));
    // The request is recorded before the answer is filled in, so this 40 is the age AddRelay
    // proposed, not the one set above.
    EXPECT_EQ(asked[0].age, QStringLiteral("40"));
    designator.age = "45";
    EXPECT_TRUE(lists->AddRelay(north).has_value()) << "another age may use the letter";
    designator.age = "40";
    // A relay of age 40 exists from the first call, so this one is a duplicate, unlike the one of
    // 45.
    EXPECT_FALSE(lists->AddRelay(north).has_value());
}

TEST_F(RelayEntriesTest, TeamsSortByNameOrAbbreviationKeepingTheHighlightedTeam)
{
    add(meet, "Team", {{"Team_abbr", "ABC"}, {"Team_name", "zebra"}});
    add(meet, "Team", {{"Team_abbr", "ZZ"}, {"Team_name", "Alpha"}});
    ASSERT_TRUE(lists->LoadRelayTeams());
    auto abbrs = [&] {
        QStringList list;
        for (int r = 1; r <= lists->RelayTeamArray.lastRow(); ++r)
            list << lists->RelayTeamArray.text(r, RelTeamCol::Abbr);
        return list;
    };
    // By name and without regard to case the order is Alpha, Northfield, zebra; with case counted,
    // the small z would also come last, but the abbreviations would be in a different order from
    // the names.
    EXPECT_EQ(abbrs().mid(0, 1), QStringList{"ZZ"});
    EXPECT_EQ(abbrs().last(), QStringLiteral("ABC"));
    // Row 1 holds ZZ before sorting. The return value is the row where that team stands
    // afterwards, so the highlight can follow it.
    const int row = lists->SortTeams(RelTeamCol::Abbr, 1);
    EXPECT_EQ(lists->RelayTeamArray.text(row, RelTeamCol::Abbr), QStringLiteral("ZZ"));
    EXPECT_EQ(abbrs().first(), QStringLiteral("ABC"));
    // Sorting by the column already in use does nothing and answers -1, which must not be taken
    // for a row.
    EXPECT_EQ(lists->SortTeams(RelTeamCol::Abbr, 1), -1) << "the order in force";
}

} // namespace
} // namespace velmora::test
