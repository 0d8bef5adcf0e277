/*
 * Follows a scratch pad from the seeding menu to the database: a check finds the one selected
 * round, a build fills the pad grid from its entries, and a store writes the edited pad back. The
 * order is fixed, because build and store both take the round that the check fills in. Between
 * build and store the tests edit the grid as a user would, or delete entries behind its back. They
 * then compare the returned count, the messages and the stored rows.
 */
#include "seeding/ScratchPad.h"

#include "SeedMenuFixture.h"

#include "common/SystemFormats.h"
#include "platform/ui/Messages.h"
#include "seeding/SeedRoundList.h"

#include <QLocale>

using namespace velmora;
using namespace velmora::seeding;
using namespace velmora::seeding::padcol;

namespace {

// The helpers share the menu grid and one team. A test that moves on to another round replaces
// `menu` with an empty grid, since a second selected row would make the check answer
// SeveralSelected.
class ScratchPadCommandTest : public test::SeedMenuFixture {
protected:
    // A row of the seeding menu's list.
    int list(qint64 eventPtr, const QString& round, int rounds, const QString& status, bool selected = true,
             const QString& indRel = "I", const QString& multPtr = "0")
    {
        // After a reset the numbering restarts at 1 and the columns have to be laid out again,
        // which is why the first row goes through redim.
        const int row = menu.rowCount() + 1;
        if (row == 1)
            menu.redim(1, 1, 0, seedcol::Last);
        else
            menu.redimPreserve(row);
        menu.set(row, seedcol::EventNumber, QString::number(row));
        menu.set(row, seedcol::Round, round);
        menu.set(row, seedcol::Title, QStringLiteral("Event %1").arg(row));
        menu.set(row, seedcol::EventPtr, QString::number(eventPtr));
        menu.set(row, seedcol::Rounds, QString::number(rounds));
        menu.set(row, seedcol::IndRel, indRel);
        menu.set(row, seedcol::EventStatus, status);
        menu.set(row, seedcol::Selected, selected);
        menu.set(row, seedcol::MultPtr, multPtr);
        return row;
    }
    qint64 athlete(const QString& last, const QString& stat = QString())
    {
        QVariantMap values{{"Last_name", last}, {"First_name", "Pat"}, {"Ath_Sex", "M"}, {"Team_no", team}};
        if (!stat.isEmpty())
            values.insert("Ath_stat", stat);
        return addRow("Athlete", values);
    }
    qint64 entry(qint64 event, qint64 ath, float seed, const QVariantMap& more = {})
    {
        QVariantMap values{{"Event_ptr", event}, {"Ath_no", ath}, {"ConvSeed_time", seed}, {"ConvSeed_course", "M"}};
        // These go in last, so a value in `more` replaces a default of the same name.
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            values.insert(it.key(), it.value());
        return addRow("Entry", values);
    }
    ScratchPadRound roundOf(int row)
    {
        ScratchPadRound round;
        // The round comes from whichever row is selected in `menu`; the row number passed in does
        // not pick it. EXPECT records a failure without stopping, so a round is returned even when
        // the check refuses.
        EXPECT_EQ(CheckScratchPadSelection(menu, session.services(), round), ScratchPadCheck::Ok);
        Q_UNUSED(row);
        return round;
    }
    QStringList names(const common::GridArray& pad)
    {
        QStringList out;
        for (int r = pad.firstRow(); r <= pad.lastRow(); ++r)
            out << pad.text(r, Name).trimmed();
        return out;
    }
    int rowOf(const common::GridArray& pad, const QString& name)
    {
        // The comma closes the last name: without it "Ran" would also find "Randall, Pat". Rows
        // count from 1, so 0 can mean not found.
        for (int r = pad.firstRow(); r <= pad.lastRow(); ++r)
            if (pad.text(r, Name).trimmed().startsWith(name + ","))
                return r;
        return 0;
    }
    db::Row stored(qint64 ath, qint64 event)
    {
        // The entry must exist, as the result is dereferenced without a check. For deleted entries
        // the tests query directly and ask has_value().
        return *meet().selectFirst("SELECT * FROM Entry WHERE Ath_no = ? AND Event_ptr = ?", {ath, event});
    }
    void SetUp() override
    {
        // The base fixture is set up before addRow, which it provides. The team has to exist
        // before athlete() is called, because its number goes into each athlete row.
        SeedMenuFixture::SetUp();
        team = addRow("Team", {{"Team_name", "Riverside"}, {"Team_abbr", "RIV"}, {"Team_short", "Riverside"}});
    }
    common::GridArray menu;
    qint64 team = 0;
};

TEST_F(ScratchPadCommandTest, TheSelectionIsOneRoundThatIsNotCompleted)
{
    ScratchPadRound round;
    EXPECT_EQ(CheckScratchPadSelection(menu, session.services(), round), ScratchPadCheck::NoneSelected);
    list(1, "F", 1, "U", false);
    EXPECT_EQ(CheckScratchPadSelection(menu, session.services(), round), ScratchPadCheck::NoneSelected);
    list(2, "F", 1, "U");
    list(3, "F", 1, "U");
    EXPECT_EQ(CheckScratchPadSelection(menu, session.services(), round), ScratchPadCheck::SeveralSelected);
    menu = common::GridArray();
    // A MultPtr other than "0" is enough for refusal, even though this is the only row and it is
    // selected.
    list(4, "F", 1, "U", true, "I", "17");
    EXPECT_EQ(CheckScratchPadSelection(menu, session.services(), round), ScratchPadCheck::MultiEvent);
    EXPECT_TRUE(ScratchPadRefusal(ScratchPadCheck::MultiEvent).startsWith("Individual Multi-Events cannot be accessed with the Scratch Pad."));

    struct Case {
        int rounds;
        const char* round;
        const char* status;
        bool completed;
    };
    // The letter that completes a round follows its place in the event: with four rounds B
    // completes Q, C completes S and D completes F. An earlier letter does not, so {3, "F", "B"}
    // is still open, and neither does a later one in {2, "P", "B"}. In the single-round and
    // four-round finals S completes the round too. The digits and U leave their rounds open.
    const Case cases[] = {
        {1, "F", "U", false}, {1, "F", "1", false}, {1, "F", "A", true},  {1, "F", "S", true},  {1, "F", "", true},
        {2, "P", "2", false}, {2, "P", "B", false}, {2, "P", "A", true},  {2, "F", "B", true},  {2, "F", "2", false},
        {3, "S", "B", true},  {3, "F", "C", true},  {3, "F", "B", false}, {4, "Q", "B", true},  {4, "S", "C", true},
        {4, "F", "D", true},  {4, "F", "S", true},  {4, "Q", "A", false},
    };
    for (const Case& c : cases) {
        menu = common::GridArray();
        list(9, c.round, c.rounds, c.status);
        const ScratchPadCheck check = CheckScratchPadSelection(menu, session.services(), round);
        EXPECT_EQ(check == ScratchPadCheck::Completed, c.completed) << c.rounds << c.round << c.status;
    }
    menu = common::GridArray();
    list(9, "Q", 4, "1");
    ASSERT_EQ(CheckScratchPadSelection(menu, session.services(), round), ScratchPadCheck::Ok);
    EXPECT_EQ(round.roundName, session.services().keywordLabel("l_quarterfinals"));
    // The answer depends on the number of rounds as well as the letter: a final follows S in a
    // four-round event but P in a two-round one, and a single round has nothing before it.
    EXPECT_EQ(PreviousRoundLetter("F", 4), "S");
    EXPECT_EQ(PreviousRoundLetter("S", 4), "Q");
    EXPECT_EQ(PreviousRoundLetter("F", 2), "P");
    EXPECT_EQ(PreviousRoundLetter("F", 1), "");
}

TEST_F(ScratchPadCommandTest, AFirstRoundListsEveryEntryWithItsStatuses)
{
    for (const bool comma : {false, true}) {
        session.services().setFormats(common::systemFormatsOf(comma ? QLocale(QLocale::German, QLocale::Germany)
                                                                    : QLocale(QLocale::English, QLocale::UnitedStates)));
        // Both passes write to the same database, so each has its own event and a fresh menu. The
        // athletes of the first pass have the same names but are entered in event 1, so they must
        // not appear in the second pad.
        menu = common::GridArray();
        const qint64 event = addEvent(comma ? 2 : 1, 1, "U");
        entry(event, athlete("Slow"), 12.5f, {{"Spec_stat", "!"}});
        entry(event, athlete("None"), 0.0f);
        entry(event, athlete("Fast"), 10.25f, {{"Scr_stat", true}});
        entry(event, athlete("Guest", "x"), 11.0f, {{"Alt_stat", true}});
        list(event, "F", 1, "U");
        const ScratchPadRound round = roundOf(1);
        common::GridArray pad;
        QString trkField;
        ui::Messages messages;
        ASSERT_TRUE(BuildScratchPad(session, round, "T", pad, trkField, messages));
        // The order is by seed, 10.25, 11.0, 12.5, with the unmarked 0.0 last although it is the
        // smallest number. Fast is scratched and still listed, so that the scratch can be undone
        // on the pad.
        EXPECT_EQ(names(pad), (QStringList{"Fast, Pat", "Guest, Pat", "Slow, Pat", "None, Pat"})) << comma;
        const int fast = rowOf(pad, "Fast"), guest = rowOf(pad, "Guest"), slow = rowOf(pad, "Slow");
        EXPECT_TRUE(pad.boolean(fast, Mark));
        EXPECT_TRUE(pad.boolean(guest, Alternate));
        // This flag comes from the athlete's own Ath_stat "x"; the entry row says nothing about
        // it.
        EXPECT_TRUE(pad.boolean(guest, Exhibition));
        EXPECT_EQ(pad.text(slow, Status), "!");
        // Seeds are held in the pad as text in the current number format, so the store has to read
        // them back by the same format.
        EXPECT_EQ(pad.text(fast, AddedSeed), comma ? "10,25" : "10.25");
        EXPECT_EQ(pad.text(fast, TeamKey).left(4), "RIV ");
    }
}

TEST_F(ScratchPadCommandTest, EmptyRoundsAndRelays)
{
    const qint64 individual = addEvent(1, 1, "U");
    const qint64 relay = addEvent(2, 1, "U", 0, {{"Ind_rel", "R"}});
    list(individual, "F", 1, "U");
    common::GridArray pad;
    QString trkField;
    ui::Messages messages;
    // An individual round without entries still builds, with one placeholder row in the pad. A
    // relay round without entries fails instead and leaves a message.
    ASSERT_TRUE(BuildScratchPad(session, roundOf(1), "A", pad, trkField, messages));
    EXPECT_EQ(names(pad), QStringList{"No entries"});
    // A kept placeholder writes nothing.
    EXPECT_EQ(StoreScratchPad(session, roundOf(1), pad, false, messages), 0);
    menu = common::GridArray();
    list(relay, "F", 1, "U", true, "R");
    EXPECT_FALSE(BuildScratchPad(session, roundOf(1), "A", pad, trkField, messages));
    // `messages` served both builds, so this exact match also shows that the empty individual
    // round reported nothing.
    EXPECT_EQ(messages.texts(), QStringList{"No relay entries found !"});
}

TEST_F(ScratchPadCommandTest, ALaterRoundListsWhoHasAResultAndStoresZ)
{
    const qint64 event = addEvent(1, 4, "3");
    const qint64 ran = athlete("Ran"), dq = athlete("Dq"), none = athlete("None");
    // The final of a four-round event draws on the semifinal columns. Sem_place is 3 and
    // Sem_jdplace 2, and the pad is expected to show 2, so the latter takes precedence.
    entry(event, ran, 11.0f, {{"Sem_Time", 10.9f}, {"Sem_place", 3}, {"Sem_jdplace", 2}});
    // Dq has the faster semifinal time but a Sem_stat of "Q", which keeps the entry off the pad.
    // None has no semifinal time at all and is left out too.
    entry(event, dq, 11.0f, {{"Sem_Time", 10.5f}, {"Sem_stat", "Q"}});
    entry(event, none, 11.0f);
    list(event, "F", 4, "3");
    const ScratchPadRound round = roundOf(1);
    common::GridArray pad;
    QString trkField;
    ui::Messages messages;
    ASSERT_TRUE(BuildScratchPad(session, round, "A", pad, trkField, messages));
    EXPECT_EQ(names(pad), QStringList{"Ran, Pat"});
    EXPECT_EQ(pad.text(1, Place), "2");
    pad.set(1, Mark, true);
    pad.set(1, Exhibition, true);
    EXPECT_EQ(StoreScratchPad(session, round, pad, false, messages), 1);
    // In a later round the scratch goes into the status of the round before, here Sem_stat, while
    // the exhibition flag goes to the final's own column. Scr_stat belongs to the first round and
    // must stay untouched.
    EXPECT_EQ(stored(ran, event).text("Sem_stat"), "Z");
    EXPECT_EQ(stored(ran, event).text("Fin_exh"), "X");
    EXPECT_FALSE(stored(ran, event).toBool("Scr_stat"));
    pad.set(1, Mark, false);
    StoreScratchPad(session, round, pad, false, messages);
    // Clearing the mark replaces the "Z" with a single blank, so the same pad can be stored again
    // to take a scratch back.
    EXPECT_EQ(stored(ran, event).text("Sem_stat"), " ");
    // Nobody with a result: said so.
    menu = common::GridArray();
    const qint64 other = addEvent(2, 2, "2");
    entry(other, none, 11.0f);
    list(other, "F", 2, "2");
    // The list is emptied so that the comparison below sees just the message of this build.
    messages = ui::Messages();
    EXPECT_FALSE(BuildScratchPad(session, roundOf(1), "A", pad, trkField, messages));
    EXPECT_EQ(messages.texts(), QStringList{"No entries have a result in the previous round !"});
}

TEST_F(ScratchPadCommandTest, KeepingThePadStoresStatusesAndAddedEntries)
{
    const qint64 run = addEvent(1, 1, "U", 0, {{"Seed_Meas", "M"}, {"Event_dist", 100}});
    const qint64 jump = addEvent(2, 2, "U", 0, {{"Trk_Field", "F"}, {"Event_stroke", "M"}, {"Seed_Meas", "M"}});
    const qint64 kept = athlete("Kept"), gone = athlete("Gone");
    entry(run, kept, 11.0f, {{"Spec_stat", "*"}});
    entry(run, gone, 12.0f);
    list(run, "F", 1, "U");
    const ScratchPadRound round = roundOf(1);
    common::GridArray pad;
    QString trkField;
    ui::Messages messages;
    ASSERT_TRUE(BuildScratchPad(session, round, "A", pad, trkField, messages));
    // Late entries typed on the pad: a hand time and one without a mark.
    const qint64 hand = athlete("Hand"), blank = athlete("Blank");
    // Kept and Gone fill rows 1 and 2, so the late entries become rows 3 and 4. redimPreserve adds
    // them without losing the first two.
    const int first = pad.lastRow() + 1;
    pad.redimPreserve(first + 1);
    for (int r = first; r <= first + 1; ++r) {
        // Every cell is blanked first; the pointer and the three flags are set afterwards because
        // this loop would overwrite them.
        for (int c = 0; c <= Last; ++c)
            pad.set(r, c, QStringLiteral(" "));
        pad.set(r, EventPtr, QString::number(run));
        pad.set(r, Mark, false);
        pad.set(r, Alternate, false);
        pad.set(r, Exhibition, false);
    }
    pad.set(first, Number, QString::number(hand));
    pad.set(first, AddedSeed, "11.3");
    // The cell holds the course and the timing together. "Mh" ends up as ConvSeed_course "M" with
    // Hand_time set.
    pad.set(first, AddedCourse, "Mh");
    pad.set(first + 1, Number, QString::number(blank));
    pad.set(first + 1, AddedSeed, "0");
    pad.set(first + 1, AddedCourse, "M");
    pad.set(rowOf(pad, "Kept"), Alternate, true);
    pad.set(rowOf(pad, "Kept"), Mark, true);
    // Meanwhile another user takes Gone's entry out: it is not put back.
    meet().execute("DELETE FROM Entry WHERE Ath_no = ?", {gone});
    // Kept, Hand and Blank make three. Gone is not counted and accounts for the single message,
    // even though this call also creates new entries.
    EXPECT_EQ(StoreScratchPad(session, round, pad, true, messages), 3);
    EXPECT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().value(0).contains("is no longer entered")) << messages.texts().value(0).toStdString();
    EXPECT_FALSE(meet().selectFirst("SELECT Ath_no FROM Entry WHERE Ath_no = ?", {gone}).has_value());
    const db::Row k = stored(kept, run);
    EXPECT_TRUE(k.toBool("Scr_stat"));
    EXPECT_TRUE(k.toBool("Alt_stat"));
    // The special status was never edited on the pad and has to survive the store.
    EXPECT_EQ(k.text("Spec_stat"), "*");
    const db::Row h = stored(hand, run);
    EXPECT_TRUE(h.toBool("Hand_time"));
    // The time as typed stays in ActualSeed_time; only the converted one is raised for hand
    // timing, hence the greater-than check on the next line.
    EXPECT_FLOAT_EQ(float(h.toDouble("ActualSeed_time")), 11.3f);
    EXPECT_GT(h.toDouble("ConvSeed_time"), 11.3);
    EXPECT_EQ(h.text("ConvSeed_course"), "M");
    const db::Row b = stored(blank, run);
    // A typed "0" means no mark. The entry is created all the same, with a zero time and its
    // course.
    EXPECT_EQ(b.toDouble("ConvSeed_time"), 0.0);
    EXPECT_EQ(b.text("ActSeed_course"), "M");

    // A field mark typed in feet and inches is stored converted to metres.
    menu = common::GridArray();
    list(jump, "P", 2, "U");
    const ScratchPadRound jumps = roundOf(1);
    ASSERT_TRUE(BuildScratchPad(session, jumps, "A", pad, trkField, messages));
    const qint64 leaper = athlete("Leaper");
    // The event has no entries, so row 1 is the placeholder; giving it an athlete and an event
    // turns it into a late entry.
    pad.set(1, Number, QString::number(leaper));
    pad.set(1, EventPtr, QString::number(jump));
    pad.set(1, AddedSeed, "243");
    pad.set(1, AddedCourse, "E");
    EXPECT_EQ(StoreScratchPad(session, jumps, pad, true, messages), 1);
    const db::Row l = stored(leaper, jump);
    EXPECT_EQ(l.text("ActSeed_course"), "E");
    // 243 is taken as inches in all, 20 feet 3: 243 x 0.0254 = 6.1722 metres. Read as 24 feet 3 it
    // would be about 7.39 and fail.
    EXPECT_NEAR(l.toDouble("ConvSeed_time"), 6.17, 0.01);
}

} // namespace

namespace {

// Another computer on the same meet takes an entry out while the pad is open.
TEST_F(ScratchPadCommandTest, TheStoreReadsWhatAnotherComputerLeft)
{
    const qint64 event = addEvent(1, 1, "U");
    const qint64 stays = athlete("Stays"), leaves = athlete("Leaves");
    entry(event, stays, 11.0f);
    entry(event, leaves, 12.0f);
    list(event, "F", 1, "U");
    const ScratchPadRound round = roundOf(1);
    common::GridArray pad;
    QString trkField;
    ui::Messages messages;
    ASSERT_TRUE(BuildScratchPad(session, round, "A", pad, trkField, messages));
    // Both rows are marked, so the store has a change to write for each, including the entry about
    // to disappear.
    for (int r = 1; r <= pad.lastRow(); ++r)
        pad.set(r, Mark, true);
    {
        // A second connection to the same file plays the other computer. Its scope ends before the
        // store, so the deletion is finished by then.
        db::Database other = db::Database::open(path, db::OpenMode::Shared);
        other.execute("DELETE FROM Entry WHERE Ath_no = ?", {leaves});
    }
    // Just the entry that is still there counts. The other must not be written back from the pad,
    // and its loss is reported in one message.
    EXPECT_EQ(StoreScratchPad(session, round, pad, false, messages), 1);
    EXPECT_TRUE(stored(stays, event).toBool("Scr_stat"));
    EXPECT_FALSE(meet().selectFirst("SELECT Ath_no FROM Entry WHERE Ath_no = ?", {leaves}).has_value());
    EXPECT_EQ(messages.texts().size(), 1);
}

} // namespace
