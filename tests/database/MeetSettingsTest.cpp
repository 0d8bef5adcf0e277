/*
 * Runs LoadMeetSettings against a meet database and checks both sides of its result: the stored
 * Meet row, and the values the session holds afterwards. Each test puts chosen values straight
 * into the row, loads, and compares. Writing to the row does not touch the loaded settings, so a
 * test has to load again before it can expect a change there. Loading can also write to the row,
 * because missing values are repaired in place, and several tests check which columns are repaired
 * and which are left.
 */
#include "SessionFixtures.h"

#include "database/session/EventNames.h"
#include "database/session/MeetSettings.h"

using namespace velmora;
using namespace velmora::database;

namespace {

class MeetSettingsTest : public test::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        const QString path = createMeet();
        // The tests call LoadMeetSettings on this open database themselves, so they can alter the
        // row first.
        session().setMeetDatabase(db::Database::open(path, db::OpenMode::Exclusive));
    }

    db::Database& meet() { return session().MeetDatabase(); }
    void set(const QString& field, const QVariant& value)
    {
        // A column name cannot be a bound parameter, so it is put into the SQL text and only the
        // value is bound. There is no WHERE clause: the statement changes every row of Meet, and
        // does nothing once the table is empty. An invalid QVariant stores null.
        meet().execute(QStringLiteral("UPDATE Meet SET %1 = ?").arg(field), {value});
    }
    // Reads the row anew on each call and returns it by value, so a kept result serves as a
    // snapshot. The result is dereferenced unchecked, so Meet must still have a row.
    db::Row row() { return *meet().selectFirst(QStringLiteral("SELECT * FROM Meet")); }
    // Returns a reference into the session; a test that compares values across two loads must copy
    // them first.
    const common::MeetSettingsRecord& settings() { return session().MeetSettings(); }
};

TEST_F(MeetSettingsTest, EmptySettingsGetTheirDefaultsWrittenBack)
{
    for (const char* field : {"Meet_name1", "Meet_start", "Meet_end", "Calc_date", "Meet_class", "Meet_kind",
                              "Meet_course", "meet_numlanes", "meet_arena", "language_choice", "open_senior_none",
                              "xccmaxscorers_perteam", "xccnumberdisplacers_perteam", "team_evenlanes",
                              "swimmer_surcharge", "apnews_team", "timedfinal_randrule", "compno_uniqueness",
                              "entrymax_total"})
        set(QString::fromLatin1(field), QVariant());
    set(QStringLiteral("record_windreadings"), true);
    set(QStringLiteral("xccminimum_onteam"), 0);
    set(QStringLiteral("xccpenalty_points"), 0);
    set(QStringLiteral("prelimheats_circle"), 0);

    LoadMeetSettings(true, session());

    const QDate today = QDate::currentDate();
    const db::Row r = row();
    EXPECT_EQ(r.date(QStringLiteral("Meet_start")), today);
    EXPECT_EQ(r.date(QStringLiteral("Meet_end")), today);
    // Calc_date gets its default in memory alone: the column stays null while the settings hold
    // today, unlike Meet_start and Meet_end.
    EXPECT_TRUE(r.isNull(QStringLiteral("Calc_date")));
    EXPECT_EQ(settings().Calc_date, today);
    EXPECT_EQ(r.toInt(QStringLiteral("Meet_class")), 1);
    EXPECT_EQ(r.toInt(QStringLiteral("Meet_kind")), 1);
    EXPECT_EQ(r.toInt(QStringLiteral("Meet_course")), 1);
    EXPECT_EQ(r.toInt(QStringLiteral("meet_numlanes")), 8);
    EXPECT_EQ(r.text(QStringLiteral("meet_arena")), QStringLiteral("O"));
    EXPECT_EQ(r.text(QStringLiteral("language_choice")), QStringLiteral("ENGLISH"));
    EXPECT_EQ(r.text(QStringLiteral("open_senior_none")), QStringLiteral("N"));
    // For this column, xccpenalty_points and prelimheats_circle a stored 0 counts as not set, so 0
    // becomes 5, 100 and 3. The displacers get their 2 only from null.
    EXPECT_EQ(r.toInt(QStringLiteral("xccminimum_onteam")), 5);
    EXPECT_EQ(r.toInt(QStringLiteral("xccmaxscorers_perteam")), 5);
    EXPECT_EQ(r.toInt(QStringLiteral("xccnumberdisplacers_perteam")), 2);
    EXPECT_EQ(r.toInt(QStringLiteral("xccpenalty_points")), 100);
    EXPECT_EQ(r.toInt(QStringLiteral("prelimheats_circle")), 3);
    EXPECT_EQ(r.toLong(QStringLiteral("team_evenlanes")), 0);
    EXPECT_FALSE(r.isNull(QStringLiteral("swimmer_surcharge")));
    // Read with a default but never written back.
    EXPECT_TRUE(r.isNull(QStringLiteral("apnews_team")));
    EXPECT_TRUE(r.isNull(QStringLiteral("timedfinal_randrule")));
    EXPECT_TRUE(r.isNull(QStringLiteral("compno_uniqueness")));
    EXPECT_TRUE(r.isNull(QStringLiteral("entrymax_total")));
    EXPECT_EQ(settings().apnews_team, QStringLiteral("S"));
    EXPECT_EQ(settings().timedfinal_randrule, QStringLiteral("A"));
    EXPECT_EQ(settings().compno_uniqueness, 0);

    // The loaded name ends in a space, so an empty name becomes a single space. The title adds "-
    // " and the dates to it, which gives " - " and today.
    EXPECT_EQ(settings().Meet_name1, QStringLiteral(" "));
    EXPECT_EQ(settings().MeetDates, shortDateText(today));
    EXPECT_EQ(settings().MeetTitle, QStringLiteral(" - ") + shortDateText(today));
    EXPECT_EQ(settings().xccnumberdisplacers_perteam, 2);
    EXPECT_TRUE(settings().WebExcludeMeetName);
    // An assertion, so that a list of the wrong size stops the test before index 110 is read.
    // Entry i holds age i - 1: entry 1 is 0 and entry 110 is 109.
    ASSERT_EQ(settings().AgeList.size(), 111);
    EXPECT_EQ(settings().AgeList[1], 0);
    EXPECT_EQ(settings().AgeList[110], 109);
    // A load that succeeds ends with an empty progress text; one that throws leaves the last text
    // standing.
    EXPECT_EQ(progress(), (QStringList{QStringLiteral("Opening Database..."), QString()}));

    // A repaired row is left alone by the next load, which gives the same values.
    const db::Row before = row();
    const common::MeetSettingsRecord first = settings();
    LoadMeetSettings(false, session());
    const db::Row after = row();
    // Compares column by column, so a failure names the column that the second load changed.
    for (int i = 0; i < before.count(); ++i)
        EXPECT_EQ(before.value(i), after.value(i)) << before.name(i).toStdString();
    EXPECT_EQ(settings().MeetTitle, first.MeetTitle);
    EXPECT_EQ(settings().xccpenalty_points, first.xccpenalty_points);
}

TEST_F(MeetSettingsTest, StoredZeroDisplacersAndArenaStay)
{
    set(QStringLiteral("xccnumberdisplacers_perteam"), 0);
    set(QStringLiteral("meet_arena"), QStringLiteral("O"));
    set(QStringLiteral("record_windreadings"), false);
    LoadMeetSettings(false, session());
    EXPECT_EQ(settings().xccnumberdisplacers_perteam, 0);
    EXPECT_EQ(settings().meet_arena, QStringLiteral("O"));
    EXPECT_EQ(row().toInt(QStringLiteral("xccnumberdisplacers_perteam")), 0);
}

TEST_F(MeetSettingsTest, DerivedLettersAndWords)
{
    struct Case {
        int kind, course, meetClass;
        const char* kindLetter;
        const char* courseLetter;
        const char* teamWord;
        const char* caption;
    };
    // Values outside the known ones fall back: kinds 0 and 5 give T like kind 1, and course 0
    // gives Y like course 3. Classes 1 and 2 say School, the other classes here Team.
    const Case cases[] = {
        {1, 1, 1, "T", "L", "School", "S&chools"}, {2, 2, 2, "S", "S", "School", "S&chools"},
        {3, 3, 3, "L", "Y", "Team", "&Teams"},     {4, 0, 7, "W", "Y", "Team", "&Teams"},
        {5, 1, 4, "T", "L", "Team", "&Teams"},     {0, 2, 6, "T", "S", "Team", "&Teams"},
    };
    for (const Case& c : cases) {
        // The kinds differ in every row, so the kind alone identifies the failing case.
        SCOPED_TRACE(c.kind);
        set(QStringLiteral("Meet_kind"), c.kind);
        set(QStringLiteral("Meet_course"), c.course);
        set(QStringLiteral("Meet_class"), c.meetClass);
        LoadMeetSettings(false, session());
        EXPECT_EQ(settings().MeetKindLetter, QString::fromLatin1(c.kindLetter));
        EXPECT_EQ(settings().MeetCourseLetter, QString::fromLatin1(c.courseLetter));
        EXPECT_EQ(settings().TeamWord, QString::fromLatin1(c.teamWord));
        EXPECT_EQ(session().TeamMenuCaption(), QString::fromLatin1(c.caption));
    }
}

TEST_F(MeetSettingsTest, TitleAndDatesOfAMeetOverSeveralDays)
{
    const QDate start(2026, 5, 3), end(2026, 5, 5);
    set(QStringLiteral("Meet_name1"), QStringLiteral("Demo Meet"));
    set(QStringLiteral("Meet_location"), QStringLiteral("Riverside"));
    set(QStringLiteral("Meet_start"), start);
    set(QStringLiteral("Meet_end"), end);
    LoadMeetSettings(false, session());
    // Start and end differ, so both appear, joined by " to "; a meet of one day shows its date
    // once.
    const QString dates = shortDateText(start) + QStringLiteral(" to ") + shortDateText(end);
    EXPECT_EQ(settings().Meet_name1, QStringLiteral("Demo Meet "));
    EXPECT_EQ(settings().MeetVenue, QStringLiteral("Riverside "));
    EXPECT_EQ(settings().MeetDates, dates);
    EXPECT_EQ(settings().MeetTitle, QStringLiteral("Demo Meet - ") + dates);
}

TEST_F(MeetSettingsTest, AssociationListFollowsTheDivisionScheme)
{
    set(QStringLiteral("Meet_meettype"), 2);
    set(QStringLiteral("usedivision_birthdateranges"), true);
    LoadMeetSettings(false, session());
    const common::GridArray& list = session().AssociationList();
    // Rows count from 1 while the codes start at "00", so row n holds code n - 1 and row 60 holds
    // "59".
    ASSERT_EQ(list.rowCount(), 60);
    EXPECT_EQ(list.text(1, 0), QStringLiteral("00"));
    EXPECT_EQ(list.text(1, 1), QStringLiteral("No Assoc"));
    EXPECT_EQ(list.text(2, 1), QStringLiteral("Maine"));
    EXPECT_EQ(list.text(60, 0), QStringLiteral("59"));
    EXPECT_EQ(list.text(60, 1), QStringLiteral("Long Island"));

    set(QStringLiteral("Meet_meettype"), 3);
    LoadMeetSettings(false, session());
    // The second load replaces the 60 rows rather than adding to them; the birth date setting is
    // still on, so the meet type alone makes the difference.
    ASSERT_EQ(session().AssociationList().rowCount(), 1);
    EXPECT_EQ(session().AssociationList().text(1, 0), QStringLiteral("  "));
}

TEST_F(MeetSettingsTest, MeetTableWithoutRowsFailsWithoutChangingAnything)
{
    LoadMeetSettings(false, session());
    const QString title = settings().MeetTitle;
    set(QStringLiteral("Meet_name1"), QStringLiteral("Changed"));
    meet().execute(QStringLiteral("DELETE FROM Meet"));
    try {
        LoadMeetSettings(false, session());
        ADD_FAILURE() << "no error";
    } catch (const db::Error&) {
    }
    // The failed load must leave the earlier settings whole, so the title is still the one from
    // the first load.
    EXPECT_EQ(settings().MeetTitle, title);
    EXPECT_FALSE(progress().last().isEmpty()); // the wait panel stays up for the caller's handling
}

TEST_F(MeetSettingsTest, ARepairThatCannotBeWrittenLeavesTheRowAsItWas)
{
    // The fields are emptied before the trigger exists, since it would refuse setting
    // language_choice to null as well.
    for (const char* field : {"Meet_start", "Meet_class", "meet_numlanes", "language_choice", "team_surcharge"})
        set(QString::fromLatin1(field), QVariant());
    // A trigger of this connection's own (a meet's stored triggers never run): the write is refused.
    meet().execute(QStringLiteral("CREATE TEMP TRIGGER refuse_language BEFORE UPDATE OF language_choice ON main.Meet "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // Taken with the nulls in place. The trigger refuses language_choice alone, so a repair of
    // Meet_start or Meet_class that outlived the error would show up as a difference.
    const db::Row before = row();
    EXPECT_THROW(LoadMeetSettings(false, session()), db::Error);
    const db::Row after = row();
    for (int i = 0; i < before.count(); ++i)
        EXPECT_EQ(before.value(i), after.value(i)) << before.name(i).toStdString();

    meet().execute(QStringLiteral("DROP TRIGGER refuse_language"));
    // With the trigger gone the same load repairs the row, so the failed attempt has left nothing
    // behind that blocks a later one.
    LoadMeetSettings(false, session());
    EXPECT_EQ(row().toInt(QStringLiteral("Meet_class")), 1);
    EXPECT_EQ(row().toInt(QStringLiteral("meet_numlanes")), 8);
    EXPECT_EQ(row().text(QStringLiteral("language_choice")), QStringLiteral("ENGLISH"));
    EXPECT_FALSE(row().isNull(QStringLiteral("team_surcharge")));
}

TEST_F(MeetSettingsTest, LoadRebuildsEventNamesForTheMeetKind)
{
    set(QStringLiteral("Meet_kind"), 3);
    LoadMeetSettings(false, session());
    EXPECT_EQ(session().EventNameTable()[1], QStringLiteral("Surf Swim"));
    // An index without an event for this kind holds one space, not an empty string.
    EXPECT_EQ(session().EventNameTable()[13], QStringLiteral(" ")); // no lifeguard M
    EXPECT_EQ(session().DivisionCache().text(2, 1), QStringLiteral("V"));
}

} // namespace
