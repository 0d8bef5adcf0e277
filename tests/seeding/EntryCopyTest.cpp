/*
 * Exercises copying ticked entries or relays from one event to another, with or without their
 * seeds, and either removing them from the source or leaving them there. The tests build a pad
 * array with ticked(), pass it to CopyTickedEntries with the two events and the options, and
 * compare the tables afterwards. The result is the number of rows copied, or -1 when the copy is
 * refused or fails, in which case neither event may have changed. The last test covers the text
 * key by which the pad sorts marks.
 */
#include "seeding/EntryCopy.h"
#include "seeding/ScratchPad.h"

#include "SeedMenuFixture.h"

#include "common/SystemFormats.h"

using namespace velmora;
using namespace velmora::seeding;

namespace {

class EntryCopyTest : public test::SeedMenuFixture {
protected:
    // The pad's array as the user left it: one row per number, ticked or not.
    static common::GridArray ticked(const QList<std::pair<qint64, bool>>& rows)
    {
        // Rows count from 1 while the list counts from 0, hence the r - 1 below.
        common::GridArray array(1, int(rows.size()), 0, 25);
        for (int r = 1; r <= rows.size(); ++r) {
            for (int c = 0; c <= 25; ++c)
                array.set(r, c, QStringLiteral(" "));
            // Column 6 holds the tick and column 10 the number: the athlete's for individual
            // events, the Relay_no for relay events.
            array.set(r, 6, rows.at(r - 1).second);
            array.set(r, 10, QString::number(rows.at(r - 1).first));
        }
        return array;
    }
    QList<qint64> athletesIn(qint64 event)
    {
        QList<qint64> out;
        // Sorting by athlete number lets the tests compare whole lists whatever order the rows
        // were inserted in.
        for (const db::Row& row : meet().select("SELECT Ath_no FROM Entry WHERE Event_ptr = ? ORDER BY Ath_no", {event}))
            out << row.toLong("Ath_no");
        return out;
    }
};

TEST_F(EntryCopyTest, CopyAndDeleteKeepsAnAthleteAlreadyInTheTarget)
{
    const qint64 source = addEvent(1, 1, "U", 3);
    const qint64 target = addEvent(2, 1, "U");
    const QList<qint64> athletes = athletesIn(source);
    // The third athlete is in the target beforehand, so copying would enter the same person twice.
    addRow("Entry", {{"Event_ptr", target}, {"Ath_no", athletes.at(2)}});
    // The options are source, target, copy type and whether seeds travel. Copy type 0 removes
    // copied rows from the source, 1 leaves them.
    const int copied = CopyTickedEntries(session, {source, target, 0, false},
                                         ticked({{athletes.at(0), true}, {athletes.at(1), false}, {athletes.at(2), true}}));
    // Two are ticked but one is counted, as the athlete already in the target is passed over.
    EXPECT_EQ(copied, 1);
    EXPECT_EQ(athletesIn(target), (QList<qint64>{athletes.at(0), athletes.at(2)}));
    // An athlete who was not copied is not deleted either: the third keeps the source entry
    // although it was ticked, next to the second, who was never ticked.
    EXPECT_EQ(athletesIn(source), (QList<qint64>{athletes.at(1), athletes.at(2)}));
    const auto entry = meet().selectFirst("SELECT ConvSeed_time FROM Entry WHERE Event_ptr = ? AND Ath_no = ?", {target, athletes.at(0)});
    // Without seeds, an unset time and a zero time are equally acceptable.
    EXPECT_TRUE(entry->isNull("ConvSeed_time") || entry->toDouble("ConvSeed_time") == 0.0);
}

TEST_F(EntryCopyTest, SeedsTravelOnRequestAndAnEmptyCourseTakesTheMeets)
{
    const qint64 source = addEvent(1, 1, "U", 2);
    const qint64 target = addEvent(2, 1, "U");
    const QList<qint64> athletes = athletesIn(source);
    meet().execute("UPDATE Entry SET ConvSeed_course = 'M', ActSeed_course = 'M', ActualSeed_time = 65.2 WHERE Ath_no = ?", {athletes.at(0)});
    // The second athlete is left without a time and without a course of its own, to meet the
    // fallback to the meet's course.
    meet().execute("UPDATE Entry SET ConvSeed_time = NULL WHERE Ath_no = ?", {athletes.at(1)});
    EXPECT_EQ(CopyTickedEntries(session, {source, target, 1, true}, ticked({{athletes.at(0), true}, {athletes.at(1), true}})), 2);
    const auto first = meet().selectFirst("SELECT * FROM Entry WHERE Event_ptr = ? AND Ath_no = ?", {target, athletes.at(0)});
    EXPECT_EQ(first->text("ConvSeed_course"), "M");
    // The comparison is made in single precision, since 65.2 has no exact binary form and a stored
    // value may have passed through a float.
    EXPECT_FLOAT_EQ(float(first->toDouble("ActualSeed_time")), 65.2f);
    EXPECT_FLOAT_EQ(float(first->toDouble("ConvSeed_time")), 10.01f);
    const auto second = meet().selectFirst("SELECT * FROM Entry WHERE Event_ptr = ? AND Ath_no = ?", {target, athletes.at(1)});
    // The first athlete's own "M" was kept above; only the missing course is filled from the meet
    // settings.
    EXPECT_EQ(second->text("ConvSeed_course"), session.MeetSettings().MeetCourseLetter);
    EXPECT_EQ(second->toDouble("ConvSeed_time"), 0.0);
    EXPECT_EQ(athletesIn(source).size(), 2); // the copy method leaves the source whole
}

TEST_F(EntryCopyTest, RelaysTakeTheirLegsOnTheNewRelayNumber)
{
    const qint64 source = addEvent(1, 2, "U", 0, {{"Ind_rel", "R"}});
    const qint64 target = addEvent(2, 2, "U", 0, {{"Ind_rel", "R"}});
    // Both relays are of the same team and differ only in their letter. Only relay A gets legs.
    const qint64 relay = addRow("Relay", {{"Event_ptr", source}, {"Team_no", 14}, {"Team_ltr", "A"}, {"Rel_age", 0}});
    const qint64 second = addRow("Relay", {{"Event_ptr", source}, {"Team_no", 14}, {"Team_ltr", "B"}, {"Rel_age", 0}});
    // Two rounds of four legs make the eight rows that must arrive under the new number.
    for (const char* round : {"P", "F"})
        for (int leg = 1; leg <= 4; ++leg)
            addRow("RelayNames", {{"Event_ptr", source}, {"Team_no", 14}, {"Team_ltr", "A"}, {"Relay_no", relay},
                                  {"Ath_no", 100 + leg}, {"Pos_no", leg}, {"Event_round", round}});
    EXPECT_EQ(CopyTickedEntries(session, {source, target, 0, false}, ticked({{relay, true}, {second, true}})), 2);
    const auto copies = meet().select("SELECT Relay_no, Team_ltr, Rel_sex FROM Relay WHERE Event_ptr = ? ORDER BY Team_ltr", {target});
    ASSERT_EQ(copies.size(), 2u);
    // The rows are ordered by letter, so the front one is the copy of relay A.
    const qint64 newNo = copies.front().toLong("Relay_no");
    EXPECT_NE(newNo, relay);
    EXPECT_EQ(copies.back().text("Team_ltr"), "B");
    const auto legs = meet().select("SELECT * FROM RelayNames WHERE Relay_no = ?", {newNo});
    EXPECT_EQ(legs.size(), 8u);
    // Each leg stores the event as well as the relay number, so both have to be rewritten; a leg
    // with the old event would no longer match its relay.
    for (const db::Row& leg : legs)
        EXPECT_EQ(leg.toLong("Event_ptr"), target);
    // With copy type 0 the legs must go along with the relay, or they would stay behind under a
    // number that no longer exists.
    EXPECT_TRUE(meet().select("SELECT * FROM RelayNames WHERE Relay_no = ?", {relay}).empty());
    EXPECT_TRUE(meet().select("SELECT * FROM Relay WHERE Event_ptr = ?", {source}).empty());
}

TEST_F(EntryCopyTest, AMissingTargetOrAFailureMidCopyChangesNothing)
{
    const qint64 source = addEvent(1, 1, "U", 3);
    const QList<qint64> athletes = athletesIn(source);
    const common::GridArray all = ticked({{athletes.at(0), true}, {athletes.at(1), true}, {athletes.at(2), true}});
    // The target has to be looked up before anything is deleted, for copy type 0 would otherwise
    // empty the source with nowhere to put the entries.
    EXPECT_EQ(CopyTickedEntries(session, {source, 999, 0, false}, all), -1);
    EXPECT_EQ(prompt().lastText(), "Cannot find target event in database !");
    EXPECT_EQ(athletesIn(source).size(), 3);

    const qint64 target = addEvent(2, 1, "U");
    // The trigger refuses the third athlete, so the failure can strike after others have been
    // written. The number is put into the SQL text because SQLite allows no bound parameters
    // inside a trigger, and a TEMP trigger exists only on the connection that created it.
    meet().execute(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON Entry WHEN NEW.Ath_no = %1 "
                                  "BEGIN SELECT RAISE(ABORT, 'disk full'); END").arg(athletes.at(2)));
    EXPECT_EQ(CopyTickedEntries(session, {source, target, 0, true}, all), -1);
    EXPECT_TRUE(prompt().lastText().startsWith(QStringLiteral("Error: "))) << prompt().lastText().toStdString();
    // Entries handled before the failure must be back in the source and gone from the target, so
    // the whole copy has to stand or fall as one transaction.
    EXPECT_EQ(athletesIn(source), athletes);
    EXPECT_TRUE(athletesIn(target).isEmpty());
}

TEST_F(EntryCopyTest, StatusAndLockAreTakenAgainWhereTheRowsAreWritten)
{
    const qint64 source = addEvent(1, 1, "U", 1);
    const qint64 target = addEvent(2, 1, "U");
    const QList<qint64> athletes = athletesIn(source);
    const common::GridArray one = ticked({{athletes.at(0), true}});
    // Target conditions are tried with copy type 1 and source conditions with type 0, because a
    // source matters here when its entries are to be deleted. The lock cases need multi-user mode.
    // Of the stored holder "3Run2" the message shows only "Run2", without the leading character.
    const struct {
        const char* sql;
        bool multiUser;
        int copyType;
        QString message;
    } cases[] = {
        {"UPDATE Event SET Event_stat = 'F' WHERE Event_no = 2", false, 1,
         "Cannot copy entries to a target event that has a round completed !"},
        {"UPDATE Event SET Event_stat = 'A' WHERE Event_no = 1", false, 0,
         "You cannot delete entries from a source event that has a round completed !"},
        {"UPDATE Event SET Is_locked = 1, Locked_by = '3Run2' WHERE Event_no = 2", true, 1,
         "Event 2 is temporarily locked by Run2.\rThis event cannot have entries copied to it at this time."},
        {"UPDATE Event SET Is_locked = 1, Locked_by = '3Run2' WHERE Event_no = 1", true, 0,
         "Event 1 is temporarily locked by Run2.\rThis event cannot have entries deleted from it at this time."},
    };
    for (const auto& c : cases) {
        // Each case starts from open, unlocked events, so the status or lock of the case before
        // cannot cause the refusal.
        meet().execute("UPDATE Event SET Event_stat = 'U', Is_locked = 0, Locked_by = ' '");
        meet().execute(c.sql);
        session.setMultiUserMode(c.multiUser);
        // Clearing the prompt makes sure that the message read below comes from this run.
        prompt().clear();
        EXPECT_EQ(CopyTickedEntries(session, {source, target, c.copyType, false}, one), -1) << c.sql;
        EXPECT_EQ(prompt().lastText().toStdString(), c.message.toStdString());
        EXPECT_TRUE(athletesIn(target).isEmpty());
        EXPECT_EQ(athletesIn(source), athletes);
    }
    // A completed source may still give copies when its entries stay.
    meet().execute("UPDATE Event SET Event_stat = 'A', Is_locked = 0 WHERE Event_no = 1");
    EXPECT_EQ(CopyTickedEntries(session, {source, target, 1, false}, one), 1);
}

TEST(PadMarkKey, TrackAndFieldWithAPointAndAComma)
{
    // A track key is the time padded to four digits and three decimals, so text order equals
    // numeric order. A field key is 99999 less the mark: 8.10 gives 99990.90 and 7.25 gives
    // 99991.75, so the longer mark has the smaller key.
    const struct {
        const char* mark;
        const char* trkField;
        const char* key;
    } cases[] = {
        {"65.20", "T", " 0065.200"}, {"0.00", "T", "Z0000.000"}, {"125.43", "T", " 0125.430"},
        {"8.10", "F", " 99990.90"},  {"7.25", "F", " 99991.75"}, {"0.00", "F", " 99999.00"},
    };
    for (const bool point : {true, false}) {
        common::SystemFormats formats;
        formats.decimalPoint = point;
        const QChar mark = formats.separatorInUse();
        for (const auto& c : cases) {
            // The tables are written with a point; input and expected key are both switched to the
            // separator in use, so each case runs in both formats.
            const QString text = QString::fromLatin1(c.mark).replace(QLatin1Char('.'), mark);
            EXPECT_EQ(PadMarkKey(text, c.trkField, formats).toStdString(),
                      QString::fromLatin1(c.key).replace(QLatin1Char('.'), mark).toStdString())
                << c.mark << " " << point;
        }
        // A longer field mark sorts first, and no mark comes after every mark.
        EXPECT_LT(PadMarkKey(QStringLiteral("8") + mark + QStringLiteral("10"), "F", formats),
                  PadMarkKey(QStringLiteral("7") + mark + QStringLiteral("25"), "F", formats));
        // A real time starts with a blank and a missing one with "Z", which is the greater
        // character, so 125.43 comes before 0.00.
        EXPECT_LT(PadMarkKey(QStringLiteral("125") + mark + QStringLiteral("43"), "T", formats),
                  PadMarkKey(QStringLiteral("0") + mark + QStringLiteral("00"), "T", formats));
    }
}

} // namespace
