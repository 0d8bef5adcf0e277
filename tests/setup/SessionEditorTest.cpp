/*
 * Checks how the boxes of a session dialog become a row of the Session table and back.
 * SessionFieldsFromRow turns a row into box texts and also records in an EditedSession which
 * session is being edited; SaveSession takes both, runs the box checks again and then writes. An
 * empty EditedSession means a new session. Start times are stored as seconds since midnight,
 * whichever clock the boxes show.
 */
#include "SetupTest.h"

#include "setup/SessionEditor.h"

#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::setup;

namespace {

// A blank letter stands for a number without one, the same text the table stores.
struct SplitCase {
    const char* text;
    int number;
    const char* letter;
    bool valid;
};

TEST(SplitSessionNumberTest, ReadsDigitsAndOneCapitalLetter)
{
    // Blanks around the text are dropped, but one between digits is refused. The last entry is too
    // large for a 32-bit int and comes back as invalid with number 0. Of the refused texts, only
    // the lone letter keeps its letter in the result.
    const SplitCase cases[] = {
        {"12", 12, " ", true},  {"12A", 12, "A", true}, {"012", 12, " ", true}, {" 7B ", 7, "B", true},
        {"A", 0, "A", false},   {"1 2", 0, " ", false}, {"1A2", 0, " ", false}, {"12a", 0, " ", false},
        {"99999999999", 0, " ", false},
    };
    for (const SplitCase& c : cases) {
        const SessionNumber n = SplitSessionNumber(QString::fromLatin1(c.text));
        EXPECT_EQ(n.valid, c.valid) << c.text;
        EXPECT_EQ(n.number, c.number) << c.text;
        EXPECT_EQ(n.letter, QString::fromLatin1(c.letter)) << c.text;
    }
}

TEST(SessionTimeBoxTest, RefusesHoursAndMinutesNoClockHas)
{
    struct Case {
        const char* text;
        bool military;
        bool ok;
    };
    // The 12-hour clock takes hours 0 to 12, so 00:59 passes; the 24-hour clock ends at 23:59.
    const Case cases[] = {
        {"12:30", false, true}, {"13:00", false, false}, {"01:60", false, false}, {"00:59", false, true},
        {"13:45", true, true},  {"23:59", true, true},   {"24:00", true, false},
        // Without a colon the minutes are read where the save reads them.
        {"23x96", true, false}, {"23x45", true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckSessionTimeBox(QString::fromLatin1(c.text), c.military).passed(), c.ok) << c.text;
}

class SessionEditorTest : public test::SetupTest {
protected:
    // The default start is 13 * 3600 = 46800, one in the afternoon.
    qint64 addSession(int number, const QString& letter, int start = 46800)
    {
        return addRow(QStringLiteral("Session"), {{"Sess_no", number},
                                                  {"Sess_ltr", letter},
                                                  {"Sess_name", QStringLiteral("Session %1").arg(number)},
                                                  {"Sess_day", 1},
                                                  {"Sess_starttime", start},
                                                  {"Sess_entrymax", 3}});
    }
    SessionFields fields(const QString& number, const QString& time = QStringLiteral("01:00"), bool pm = true)
    {
        return {number, QStringLiteral("Heats"), QStringLiteral("1"), time, pm, QStringLiteral("3")};
    }
    // The key must belong to an existing row, as the result is dereferenced at once.
    db::Row stored(qint64 key)
    {
        return *meet().selectFirst(QStringLiteral("SELECT * FROM Session WHERE Sess_ptr = ?"), {key});
    }
    void SetUp() override
    {
        // The base class runs first, since the dates go into settings it provides. Both ends
        // count, so a start and end two days apart make a meet of three days.
        SetupTest::SetUp();
        settings().Meet_start = QDate(2026, 6, 12);
        settings().Meet_end = QDate(2026, 6, 14);
    }
};

TEST_F(SessionEditorTest, NewSessionDefaults)
{
    // No session exists yet, so number, day, time and entry limit all get their defaults.
    const SessionFields first = InitNewSess(meet(), {});
    EXPECT_EQ(first.number, "1");
    EXPECT_EQ(first.day, "1");
    EXPECT_EQ(first.time, "01:00");
    EXPECT_TRUE(first.pm);
    EXPECT_EQ(first.entryLimit, "3");
    EXPECT_TRUE(first.title.isEmpty());

    for (int n = 1; n <= 7; ++n)
        addSession(n, QStringLiteral(" "));
    addSession(7, QStringLiteral("A"));
    // The time box holds only its colon, which counts as empty: it becomes 01:00 and PM is
    // switched on. The number is one above the highest in use, the 7 that two sessions share. The
    // day stays blank here, unlike in the empty meet above.
    const SessionFields next = InitNewSess(meet(), {QString(), QString(), QString(), QStringLiteral(":"), false, {}});
    EXPECT_EQ(next.number, "8");
    EXPECT_EQ(next.time, "01:00");
    EXPECT_TRUE(next.pm);
    EXPECT_EQ(next.entryLimit, "3");
    EXPECT_TRUE(next.day.isEmpty());

    // After a save in add mode the boxes keep the session just saved.
    const SessionFields kept = InitNewSess(meet(), {"8", "Finals", "2", "09:15", false, "4"});
    EXPECT_EQ(kept.number, "8");
    EXPECT_EQ(kept.title, "Finals");
    EXPECT_EQ(kept.day, "2");
    EXPECT_EQ(kept.time, "09:15");
    EXPECT_FALSE(kept.pm);
    EXPECT_EQ(kept.entryLimit, "4");
}

TEST_F(SessionEditorTest, NumberBoxChecks)
{
    addSession(5, QStringLiteral(" "));
    const qint64 fiveA = addSession(5, QStringLiteral("A"));
    addSession(4, QStringLiteral(" "));
    const qint64 three = addSession(3, QStringLiteral(" "));
    // Left at its defaults this stands for adding, so no stored session is exempt from the
    // duplicate check.
    const EditedSession adding;
    EditedSession editingThree;
    // Called for what it records in its last argument; the returned boxes are not needed.
    SessionFieldsFromRow(stored(three), false, editingThree);
    EditedSession editingFiveA;
    SessionFieldsFromRow(stored(fiveA), false, editingFiveA);

    struct Case {
        const char* text;
        const EditedSession* edited;
        const char* message;
    };
    // Number and letter are compared as a pair: 5B is free although 5 and 5A exist. An edited
    // session is left out of the comparison, so 3 may keep its own number but cannot take 4.
    const Case cases[] = {
        {"  ", &adding, "Session number required !"},
        {"1A2", &adding, "Invalid session number !"},
        {"100", &adding, "Session number range is 1 to 99 !"},
        {"0", &adding, "Session number range is 1 to 99 !"},
        {"5", &adding, "Session number already used by another session !"},
        {"5A", &adding, "Session number and letter already used by another session !"},
        {"5B", &adding, ""},
        {"6", &adding, ""},
        {"3", &editingThree, ""},
        {"4", &editingThree, "Session number already used by another session !"},
        {"5A", &editingFiveA, ""},
    };
    for (const Case& c : cases) {
        const SessionCheck check = CheckSessionNumberBox(meet(), QString::fromLatin1(c.text), *c.edited);
        EXPECT_EQ(check.message, QString::fromLatin1(c.message)) << c.text;
    }
}

TEST_F(SessionEditorTest, DayBoxAgainstTheMeetsDays)
{
    EXPECT_EQ(CheckSessionDayBox(" ", settings()).message, "Day required !");
    EXPECT_TRUE(CheckSessionDayBox("3", settings()).passed());
    EXPECT_EQ(CheckSessionDayBox("4", settings()).message, "Day is outside of meet date range of 1 to 3 days !");
    EXPECT_EQ(CheckSessionDayBox("0", settings()).message, "Day is outside of meet date range of 1 to 3 days !");
    settings().Meet_end = settings().Meet_start;
    EXPECT_EQ(CheckSessionDayBox("2", settings()).message, "Meet is set-up as a one day meet !");
}

TEST_F(SessionEditorTest, SavesStartTimesOfBothClocks)
{
    struct Case {
        const char* time;
        bool pm;
        bool military;
        int seconds;
    };
    // 12 AM is hour 0, so 12:30 gives 30 * 60 = 1800; 12 PM stays 12 and gives 45000. On the
    // 24-hour clock the PM flag adds nothing: 13:45 gives 13 * 3600 + 45 * 60 = 49500.
    const Case cases[] = {
        {"12:30", false, false, 1800}, {"12:30", true, false, 45000}, {"01:00", true, false, 46800},
        {"09:05", false, false, 32700}, {"13:45", true, true, 49500},  {"12:30", true, true, 45000},
    };
    // The sessions of earlier cases stay in the table, so each case needs a fresh number to pass
    // the duplicate check.
    int number = 1;
    for (const Case& c : cases) {
        settings().military_time = c.military;
        const SessionSaveResult saved = SaveSession(
            meet(), fields(QString::number(number++), QString::fromLatin1(c.time), c.pm), {}, settings());
        ASSERT_TRUE(saved.check.passed()) << saved.check.message.toStdString();
        EXPECT_EQ(stored(saved.key).toInt("Sess_starttime"), c.seconds) << c.time;
    }
}

TEST_F(SessionEditorTest, MilitaryTimeIsShownOnTheTwentyFourHourClockAndAnUnchangedTimeStays)
{
    settings().military_time = true;
    const qint64 key = addSession(2, QStringLiteral(" "), 49530); // 13:45:30, shown rounded up
    EditedSession edited;
    SessionFields f = SessionFieldsFromRow(stored(key), true, edited);
    // The number box joins number and letter, and a blank letter remains as a trailing blank.
    EXPECT_EQ(f.number, "2 ");
    EXPECT_EQ(f.time, "13:46");
    EXPECT_TRUE(f.pm);
    f.title = QStringLiteral("  Field finals ");
    // Read back from the box, 13:46 would give 49560 and move the session by 30 seconds, so the
    // save has to keep the stored start while the time is unchanged.
    ASSERT_TRUE(SaveSession(meet(), f, edited, settings()).check.passed());
    EXPECT_EQ(stored(key).toInt("Sess_starttime"), 49530);
    EXPECT_EQ(stored(key).text("Sess_name"), "Field finals");

    f.time = QStringLiteral("14:00");
    ASSERT_TRUE(SaveSession(meet(), f, edited, settings()).check.passed());
    EXPECT_EQ(stored(key).toInt("Sess_starttime"), 50400);
}

TEST_F(SessionEditorTest, OkRepeatsEveryCheckAndWritesNothingWhenOneFails)
{
    addSession(5, QStringLiteral(" "));
    struct Case {
        SessionFields fields;
        const char* message;
    };
    // Each case has one bad box, so the message shows which check stopped the save.
    const Case cases[] = {
        {{"6", "   ", "1", "01:00", true, "3"}, "Session title required"},
        {{"6", "Heats", " ", "01:00", true, "3"}, "Day required !"},
        {{"5", "Heats", "1", "01:00", true, "3"}, "Session number already used by another session !"},
        {{"100", "Heats", "1", "01:00", true, "3"}, "Session number range is 1 to 99 !"},
        {{"6", "Heats", "9", "01:00", true, "3"}, "Day is outside of meet date range of 1 to 3 days !"},
        {{"6", "Heats", "1", "13:00", true, "3"}, "Start time hours range is 0 to 12 !"},
        {{"6", "Heats", "1", "01:75", true, "3"}, "Start time minutes range is 0 to 59 !"},
    };
    for (const Case& c : cases) {
        const SessionSaveResult r = SaveSession(meet(), c.fields, {}, settings());
        EXPECT_EQ(r.check.message, QString::fromLatin1(c.message));
        EXPECT_EQ(count(QStringLiteral("Session")), 1) << c.message;
    }
}

TEST_F(SessionEditorTest, AddStoresNumberLetterAndLimits)
{
    const SessionSaveResult r = SaveSession(meet(), {"12A", " Sprints ", "2", "10:30", false, ""}, {}, settings());
    ASSERT_TRUE(r.check.passed());
    const db::Row row = stored(r.key);
    EXPECT_EQ(row.toInt("Sess_no"), 12);
    EXPECT_EQ(row.text("Sess_ltr"), "A");
    EXPECT_EQ(row.text("Sess_name"), "Sprints");
    EXPECT_EQ(row.toInt("Sess_day"), 2);
    EXPECT_EQ(row.toInt("Sess_entrymax"), 0); // a cleared entry limit
    EXPECT_EQ(row.toInt("Sess_starttime"), 37800);

    const SessionSaveResult plain = SaveSession(meet(), fields("13"), {}, settings());
    ASSERT_TRUE(plain.check.passed());
    EXPECT_EQ(stored(plain.key).text("Sess_ltr"), " ");
    EXPECT_NE(plain.key, r.key);
}

TEST_F(SessionEditorTest, EditOfASessionDeletedMeanwhileIsReported)
{
    const qint64 key = addSession(3, QStringLiteral(" "));
    EditedSession edited;
    SessionFields f = SessionFieldsFromRow(stored(key), false, edited);
    // Stands for another user deleting the row between load and save. The edit must fail and not
    // turn into an add, so the table stays empty.
    meet().execute(QStringLiteral("DELETE FROM Session WHERE Sess_ptr = ?"), {key});
    const SessionSaveResult r = SaveSession(meet(), f, edited, settings());
    EXPECT_FALSE(r.check.passed());
    EXPECT_EQ(count(QStringLiteral("Session")), 0);
}

} // namespace
