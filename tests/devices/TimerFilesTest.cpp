/*
 * Checks the text files written for the timing systems: schedules, the people file and the start
 * lists. A test fills a new meet with rows, chooses the systems in settings, runs a TimerFiles
 * made by files() and compares the file in the program folder, and in a shared folder where one is
 * set, byte for byte. Start lists are built from the lines of the schedule files, so those must be
 * written first. The whole suite runs twice, with a decimal point and with a decimal comma.
 */
#include "devices/TimerFiles.h"

#include "common/GridArray.h"
#include "database/MeetSession.h"
#include "database/session/MeetSettings.h"
#include "database/session/ProgramSettings.h"
#include "platform/db/Database.h"
#include "support/NewMeet.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// GoogleTest finds this by argument-dependent lookup, so it stays in the global namespace where
// QString lives. Without it a failed comparison would not show the text readably.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace velmora::test {
namespace {

using devices::TimerFiles;

// A new meet and program settings with no timing system, and helpers to add what a test needs.
class TimerFilesTest : public FolderTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        const QString path = meetPath(QStringLiteral("meet.mdb"));
        ASSERT_TRUE(copyNewMeet(path));
        session.setMeetDatabase(db::Database::open(path, db::OpenMode::Exclusive));
        session.setMeetDatabasePath(path);
        database::LoadMeetSettings(false, session);
        // The formats are fetched, changed and set again as a whole. GetParam() true means a
        // decimal point and false a comma, which shows in titles such as 1609.3 or 1609,3.
        common::SystemFormats formats = session.services().formats();
        formats.decimalPoint = GetParam();
        session.services().setFormats(formats);
        // With these two kinds nothing is shared, so a test that wants a system's files or copies
        // names the system itself.
        settings.FinishTimerKind = QStringLiteral("WTCH");
        settings.FieldTimerKind = QStringLiteral("NONE");
        settings.UnseededHeats = 1;
        prompt().clear();
    }
    void TearDown() override
    {
        session.MeetDatabase().close();
        FolderTest::TearDown();
    }

    db::Database& meet() { return session.MeetDatabase(); }
    qint64 add(const QString& table, const QVariantMap& values)
    {
        db::NewRow row = meet().addNew(table);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            row.set(it.key(), it.value());
        // Read while the new row is still open. The number is the key by which entries, sub-events
        // and session items refer to the row.
        const qint64 counter = row.counter();
        row.update();
        return counter;
    }
    // A men's 100 m of one round unless the values say otherwise.
    qint32 event(int number, const QVariantMap& values = {})
    {
        QVariantMap row{{"Event_no", number},  {"Ind_rel", "I"},     {"Event_gender", "M"}, {"Event_sex", "M"},
                        {"Event_stroke", "A"}, {"Event_dist", 100.0}, {"Low_age", 0},       {"High_Age", 109},
                        {"Trk_Field", "T"},   {"Seed_Meas", "M"},   {"Res_Meas", "M"},      {"Event_rounds", 1},
                        {"Event_stat", "U"}};
        // A value with the name of a default replaces it, so {"Trk_Field", "F"} turns the running
        // event into a field event.
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            row[it.key()] = it.value();
        return qint32(add(QStringLiteral("Event"), row));
    }
    qint64 athlete(const QString& last, const QString& first, const QVariantMap& values = {})
    {
        QVariantMap row{{"Last_name", last}, {"First_name", first}, {"Ath_Sex", "M"}, {"Ath_age", 20}};
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            row[it.key()] = it.value();
        return add(QStringLiteral("Athlete"), row);
    }
    void entry(qint32 eventPtr, qint64 athNo, const QVariantMap& values = {})
    {
        QVariantMap row{{"Event_ptr", eventPtr}, {"Ath_no", athNo}};
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            row[it.key()] = it.value();
        add(QStringLiteral("Entry"), row);
    }
    // Each call makes a new writer over the same meet and settings, so it can be called again
    // after either has changed.
    TimerFiles files() { return TimerFiles(meet(), session.services(), settings, programDir()); }
    QByteArray read(const QString& path) const
    {
        QFile file(path);
        // The marker makes a file that was never written differ from an empty one, which some
        // tests expect.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Latin-1 turns each byte into one character, so control bytes such as STX and EOT survive the
    // comparison.
    QString local(const QString& name) const { return QString::fromLatin1(read(QDir(programDir()).filePath(name))); }
    // The expected file: each line ended by CR LF.
    static QString crlf(const QStringList& lines)
    {
        QString text;
        // The last line gets its CR LF too, so an empty list gives an empty text.
        for (const QString& line : lines)
            text += line + QStringLiteral("\r\n");
        return text;
    }
    // Session 0 asks for the whole meet, otherwise it is the counter of a Session row. The
    // parameter hides the member of that name here, but files() still uses the member.
    QString schedule(const QString& kind, qint32 session = 0)
    {
        TimerFiles writer = files();
        QString error;
        // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns
        // void.
        EXPECT_TRUE(writer.WriteTimerSchedule(kind, session, error)) << error.toStdString();
        return error;
    }

    // Event 12A, prelims of two rounds, seeded into 3 heats; event 12 of one round and event
    // 1000, both unseeded; the high jump 13; a decathlon 20 whose 100 m has no entries yet,
    // whose long jump is field and whose 1500 m is seeded into one heat.
    void buildMeet()
    {
        // Added before event 12, and 1000 before 13 and 20, so the expected order can only come
        // from sorting by number and letter.
        e12A = event(12, {{"Event_ltr", "A"}, {"Event_rounds", 2}});
        // One athlete stands in all three heats, as the schedule needs the heat numbers and not
        // the people.
        const qint64 a = athlete(QStringLiteral("Baker"), QStringLiteral("Anna"));
        for (int heat = 1; heat <= 3; ++heat)
            entry(e12A, a, {{"Pre_heat", heat}, {"Pre_lane", 4}});
        event(12);
        event(1000);
        event(13, {{"Trk_Field", "F"}, {"Event_stroke", "K"}, {"Event_dist", 0.0}});
        // The M in Trk_Field marks a combined event, whose sub-events carry their own T or F. The
        // three below cover unseeded running, field, and seeded running.
        e20 = event(20, {{"Trk_Field", "M"}, {"Event_stroke", "1"}});
        add(QStringLiteral("Eventmulti"),
            {{"Event_ptr", e20}, {"MultiEvent_no", 1}, {"Trk_Field", "T"}, {"Event_stroke", "A"}, {"Event_dist", 100.0}, {"Res_Meas", "M"}});
        add(QStringLiteral("Eventmulti"),
            {{"Event_ptr", e20}, {"MultiEvent_no", 2}, {"Trk_Field", "F"}, {"Event_stroke", "M"}, {"Event_dist", 0.0}, {"Res_Meas", "M"}});
        const qint64 m10 = add(QStringLiteral("Eventmulti"),
            {{"Event_ptr", e20}, {"MultiEvent_no", 10}, {"Trk_Field", "T"}, {"Event_stroke", "D"}, {"Event_dist", 1500.0}, {"Res_Meas", "M"}});
        // This entry alone seeds the 1500 m. It hangs on the sub-event's key in Mult_ptr, so m10
        // has to be kept from the row above.
        add(QStringLiteral("Entrymulti"), {{"Event_ptr", e20}, {"Mult_ptr", m10}, {"Ath_no", a}, {"Fin_heat", 1}, {"Fin_lane", 0}});
    }

    database::MeetSession session{prompt()};
    database::ProgramSettingsRecord settings;
    qint32 e12A = 0;
    qint32 e20 = 0;
};

TEST_P(TimerFilesTest, FinishLynxScheduleListsSeededAndUnseededFirstRoundsInEventOrder)
{
    buildMeet();
    settings.FinishTimerKind = QStringLiteral("LYNXS");
    schedule(QStringLiteral("P"));
    // The columns are event, round and heat. For a sub-event its number takes the place of the
    // round, and the tenth is written as 0, so 20,0,1 is heat 1 of the 1500 m. The number order
    // puts 1000 last, where a text order would put it before 12. The high jump and the long jump
    // are left out.
    EXPECT_EQ(local("lynx.sch"), crlf({";Created by Korvex's T&F for Windows", "12,1,1", "12A,1,1", "12A,1,2", "12A,1,3",
                                      "20,1,1", "20,0,1", "1000,1,1"}));
}

TEST_P(TimerFilesTest, FileSharingScheduleGivesUnseededRoundsTheSetHeats)
{
    buildMeet();
    settings.FinishTimerKind = QStringLiteral("LYNXF");
    settings.FinishTimerFolder = programDir();
    // Two heats are now listed for the unseeded events 12 and 1000, while 12A keeps its three
    // seeded heats and the decathlon's unseeded 100 m stays at one.
    settings.UnseededHeats = 2;
    schedule(QStringLiteral("P"));
    EXPECT_EQ(local("lynx.sch"), crlf({";Created by Korvex's T&F for Windows", "12,1,1", "12,1,2", "12A,1,1", "12A,1,2",
                                      "12A,1,3", "20,1,1", "20,0,1", "1000,1,1", "1000,1,2"}));
    settings.UnseededHeats = 0;
    schedule(QStringLiteral("P"));
    EXPECT_EQ(local("lynx.sch"), crlf({";Created by Korvex's T&F for Windows", "12A,1,1", "12A,1,2", "12A,1,3",
                                      "20,1,1", "20,0,1"}));
}

TEST_P(TimerFilesTest, FieldScheduleListsFieldEventsAndFieldSubEvents)
{
    buildMeet();
    settings.FieldTimerKind = QStringLiteral("FLYNXS");
    schedule(QStringLiteral("F"));
    // Field events need no seeding to be listed: neither the high jump nor the long jump has
    // entries. The long jump is the second sub-event, hence 20,2,1.
    EXPECT_EQ(local("fldlynx.sch"), crlf({";Created by Korvex's T&F for Windows", "13,1,1", "20,2,1"}));
}

TEST_P(TimerFilesTest, MacFinishListsSeededRoundsWithSubEventAndTitle)
{
    buildMeet();
    settings.FinishTimerKind = QStringLiteral("MACF");
    schedule(QStringLiteral("P"));
    // The fourth column holds the sub-event, 0 for a plain event, so the tenth is written in full
    // and the round stays 1. Without seeding there is no line, which leaves out 12, 1000 and the
    // decathlon's 100 m.
    EXPECT_EQ(local("mac.sch"), crlf({"12A,1,1,0,Men 100 Meter Dash", "12A,1,2,0,Men 100 Meter Dash",
                                     "12A,1,3,0,Men 100 Meter Dash", "20,1,1,10,Men 1500 Meter Race Walk"}));
}

TEST_P(TimerFilesTest, HawkeyeRecordsAreFixedWidthWithCountAndEnd)
{
    buildMeet();
    // The note is added to the end of the title, so it has to turn up in all three records of 12A.
    meet().execute(QStringLiteral("UPDATE Event SET event_note = ? WHERE Event_ptr = ?"),
                   {QStringLiteral("Section 1"), e12A});
    // The age range, the type J and the note all lengthen the title, enough to pass the 50
    // characters a record has for it.
    const qint32 big = event(1234, {{"Event_dist", 3000.0}, {"Event_stroke", "H"}, {"Event_Type", "J"},
                                    {"event_note", QStringLiteral("Invitational")}, {"Low_age", 40}, {"High_Age", 49}});
    // An event of one round is seeded in the final's field, so Fin_heat is what puts it in the
    // list.
    entry(big, athlete(QStringLiteral("Cole"), QStringLiteral("Ben")), {{"Fin_heat", 1}});
    const qint32 mile = event(1235, {{"Event_dist", 1609.3}, {"Event_stroke", "C"}, {"Res_Meas", "E"}});
    entry(mile, athlete(QStringLiteral("Dunn"), QStringLiteral("Cal")), {{"Fin_heat", 1}});
    settings.FinishTimerKind = QStringLiteral("HAWK");
    schedule(QStringLiteral("P"));
    // The length is given, so exactly these two bytes open each record.
    const QByteArray soh("\x01\x13", 2);
    // A record is 2 opening bytes, HTPIT and STX, a key of 16, a title of 50, 25 blanks and EOT,
    // 100 characters in all. The key holds the round, the event in three places, the heat in two,
    // the sub-event in two and the distance in eight: 1_20_110 is round 1, event 20, heat 1,
    // sub-event 10. Underscores fill the event and the heat, and the event letter is left out.
    auto record = [&](const QString& key, const QString& title) {
        return QString::fromLatin1(soh) + QStringLiteral("HTPIT\x02") + key + title.left(50).leftJustified(50, ' ')
               + QString(25, ' ') + QStringLiteral("\x04");
    };
    // The count in the first record is right-aligned in six places. Here it is 6: three heats of
    // 12A and one each for 20, 1234 and 1235. The opening and closing records are not counted.
    const QStringList expected{
        QString::fromLatin1(soh) + QStringLiteral("HTPNR\x02     6\x04"),
        record(QStringLiteral("1_12_1      100M"), QStringLiteral("Men 100 Meter Dash Section 1")),
        record(QStringLiteral("1_12_2      100M"), QStringLiteral("Men 100 Meter Dash Section 1")),
        record(QStringLiteral("1_12_3      100M"), QStringLiteral("Men 100 Meter Dash Section 1")),
        record(QStringLiteral("1_20_110   1500M"), QStringLiteral("Men 1500 Meter Race Walk")),
        // Event numbers over 999 push the record one character to the right; titles stop at 50.
        record(QStringLiteral("11234_1     3000M"), QStringLiteral("Men 40-49 3000 Meter Steeplechase Jump Off Invitati")),
        record(QStringLiteral("11235_1     1609L"), // The title is the one every printout shows, with the separator in use.
               GetParam() ? QStringLiteral("Men 1609.3 Mile Run") : QStringLiteral("Men 1609,3 Mile Run")),
        QString::fromLatin1(soh) + QStringLiteral("HTPET\x04")};
    EXPECT_EQ(local("hawk.sch"), crlf(expected));
}

TEST_P(TimerFilesTest, NothingToListGivesThePlaceholders)
{
    // The first two systems get a comment line, but the fixed-width format has no placeholder: it
    // keeps its opening record with a count of 0 and its end record.
    const std::pair<const char*, QString> cases[] = {
        {"LYNXS", crlf({";No running events set-up"})},
        {"MACF", crlf({";No running events set-up"})},
        {"HAWK", crlf({"\x01\x13HTPNR\x02     0\x04", "\x01\x13HTPET\x04"})},
    };
    for (const auto& [code, expected] : cases) {
        settings.FinishTimerKind = QString::fromLatin1(code);
        schedule(QStringLiteral("P"));
        // Each system has its own file name, so the three cases do not overwrite one another.
        const char* name = settings.FinishTimerKind == QLatin1String("LYNXS") ? "lynx.sch"
                           : settings.FinishTimerKind == QLatin1String("MACF") ? "mac.sch" : "hawk.sch";
        EXPECT_EQ(local(QString::fromLatin1(name)), expected) << code;
    }
    // The field system is still NONE here, and the field schedule is written all the same.
    schedule(QStringLiteral("F"));
    EXPECT_EQ(local("fldlynx.sch"), crlf({";No field events set-up"}));
}

TEST_P(TimerFilesTest, HandTimingAndScanOVisionHaveNoSchedule)
{
    // Asking for a schedule with either of these systems is an error and not an empty file. Only
    // the start of the message is compared, as the rest is the detail of the failure.
    for (const char* code : {"WTCH", "SCANO"}) {
        settings.FinishTimerKind = QString::fromLatin1(code);
        TimerFiles writer = files();
        QString error;
        EXPECT_FALSE(writer.WriteTimerSchedule(QStringLiteral("P"), 0, error));
        EXPECT_TRUE(error.startsWith(QStringLiteral("Error creating file with schedule, "))) << error.toStdString();
    }
}

TEST_P(TimerFilesTest, SessionScheduleFollowsTheSessionOrder)
{
    buildMeet();
    const qint64 sess = add(QStringLiteral("Session"), {{"Sess_no", 1}, {"Sess_name", "Day 1"}});
    // With three rounds the semi-finals are round 2, so Sess_rnd S becomes 5,2 in the schedule.
    const qint32 e5 = event(5, {{"Event_rounds", 3}});
    // Only heat 2 has an athlete, yet heats 1 and 2 are both expected: the highest heat number
    // sets how many are listed.
    entry(e5, athlete(QStringLiteral("Dale"), QStringLiteral("Cy")), {{"Sem_heat", 2}});
    // Orders 2 and 10 show that the order is numeric, since as text 10 would come first. It also
    // wins over the event number, as 12A is listed before 5.
    add(QStringLiteral("Sessitem"), {{"Sess_ptr", sess}, {"Event_ptr", e12A}, {"Sess_rnd", "P"}, {"Sess_order", 2}, {"Multi_ptr", 0}});
    add(QStringLiteral("Sessitem"), {{"Sess_ptr", sess}, {"Event_ptr", e5}, {"Sess_rnd", "S"}, {"Sess_order", 10}, {"Multi_ptr", 0}});
    // This item comes first in the session but its event does not exist, so it must be passed over
    // without ending the list.
    add(QStringLiteral("Sessitem"), {{"Sess_ptr", sess}, {"Event_ptr", 9999}, {"Sess_rnd", "F"}, {"Sess_order", 1}, {"Multi_ptr", 0}});
    settings.FinishTimerKind = QStringLiteral("LYNXS");
    schedule(QStringLiteral("P"), qint32(sess));
    EXPECT_EQ(local("lynx.sch"), crlf({";Created by Korvex's T&F for Windows", "12A,1,1", "12A,1,2", "12A,1,3", "5,2,1", "5,2,2"}));
}

TEST_P(TimerFilesTest, SchedulesAreCopiedToTheSharedFolder)
{
    buildMeet();
    QTemporaryDir shared;
    settings.FinishTimerKind = QStringLiteral("LYNXF");
    // The folder may be given with or without a closing slash, and both must lead to the same
    // file.
    for (const QString& folder : {shared.path(), shared.path() + QLatin1Char('/')}) {
        // Removes the copy of the previous round, which would otherwise hide a copy that was not
        // made.
        QFile::remove(QDir(shared.path()).filePath("lynx.sch"));
        settings.FinishTimerFolder = folder;
        schedule(QStringLiteral("P"));
        EXPECT_EQ(QString::fromLatin1(read(QDir(shared.path()).filePath("lynx.sch"))), local("lynx.sch"));
    }
    // The program folder by another spelling: the file is not copied onto itself.
    settings.FinishTimerFolder = programDir() + QStringLiteral("/./");
    // Kept so that the file can be compared after the second run. A copy onto the same file could
    // leave it empty or gone.
    const QString before = local("lynx.sch");
    schedule(QStringLiteral("P"));
    EXPECT_EQ(local("lynx.sch"), before);

    // A folder that does not exist is not created. The call fails and names the full target path,
    // joined with one slash.
    settings.FinishTimerFolder = shared.path() + QStringLiteral("/missing");
    TimerFiles writer = files();
    QString error;
    EXPECT_FALSE(writer.WriteTimerSchedule(QStringLiteral("P"), 0, error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Error copying schedule file to ") + shared.path()
                                 + QStringLiteral("/missing/lynx.sch, ")))
        << error.toStdString();
}

TEST_P(TimerFilesTest, PeopleFileListsEveryAthleteInCompetitorNumberOrder)
{
    // The comma in the full name must not appear in the file, where it would start a new column.
    // The alternative abbreviation is a blank, so choice 3 has to fall back to the abbreviation.
    const qint64 central = add(QStringLiteral("Team"), {{"Team_name", "Central High, North"}, {"Team_short", "Central"},
                                                        {"Team_abbr", "C,H"}, {"Team_altabbr", " "}});
    const qint32 e3 = event(3);
    const qint32 e12 = event(12);
    const qint32 e12A = event(12, {{"Event_ltr", "A"}});
    const qint32 e15 = event(15);
    // The comma in the last name is dropped and the blanks around the first name are trimmed,
    // giving Smith Jr.,Anna.
    const qint64 smith = athlete(QStringLiteral("Smith, Jr."), QStringLiteral(" Anna "),
                                 {{"Comp_no", 118}, {"Team_no", central}, {"Ath_Sex", "F"}});
    // Entered out of order on purpose of the check: the file must list them as 3,12,12A,15, in
    // quotes because the list itself holds commas.
    for (const qint32 e : {e15, e12A, e3, e12})
        entry(e, smith);
    // Team 999 does not exist, so the team column stays empty. With a single event, 12A is written
    // without quotes.
    const qint64 lone = athlete(QStringLiteral("Lone"), QStringLiteral("Al"), {{"Comp_no", 7}, {"Team_no", 999}});
    entry(lone, 0);
    entry(e12A, lone);
    entry(4242, lone); // an entry whose event is gone adds nothing
    // Without a competitor number the athlete counts as 0 and comes first. The blank last name
    // gives an empty column, and with no entries the line ends after the sex.
    athlete(QStringLiteral("   "), QStringLiteral("Zed"), {{"Team_no", central}});

    const std::pair<int, const char*> choices[] = {
        {0, "Central High North"}, {1, "Central"}, {2, "C,H"}, {3, "C,H"}};
    for (const auto& [choice, team] : choices) {
        settings.TimerTeamName = qint16(choice);
        TimerFiles writer = files();
        QString error;
        // No timing system is chosen in this test, so the people file is written to the program
        // folder regardless of the kind set.
        ASSERT_TRUE(writer.WritePeopleFile(QStringLiteral("P"), error)) << error.toStdString();
        const QString t = QString::fromLatin1(team);
        EXPECT_EQ(local("lynx.ppl"),
                  crlf({";Athletes in competitor number order - created by Korvex's T&F for Windows",
                        "0,,Zed," + t + ",,M", "7,Lone,Al,,,M,12A", "118,Smith Jr.,Anna," + t + ",,F,\"3,12,12A,15\""}))
            << choice;
    }
}

TEST_P(TimerFilesTest, TeamTextFallsBackWhenTheChosenNameIsBlank)
{
    const auto team = [&](const QVariantMap& values) {
        const qint64 no = add(QStringLiteral("Team"), values);
        // The row is read back to get all its columns, including those that were not set. It was
        // just added, so the result can be dereferenced.
        return *meet().selectFirst(QStringLiteral("SELECT * FROM Team WHERE Team_no = ?"), {no});
    };
    const db::Row bare = team({{"Team_name", "West"}});
    const db::Row both = team({{"Team_name", "East"}, {"Team_abbr", "EA"}, {"Team_altabbr", "EST"}});
    // A blank short name falls back to the full name, and a blank alternative abbreviation to the
    // abbreviation. A blank abbreviation stays empty. A number outside the choices, such as 7,
    // gives the full name.
    const std::tuple<int, const db::Row*, const char*> cases[] = {
        {1, &bare, "West"}, {2, &bare, ""}, {3, &bare, ""}, {3, &both, "EST"}, {2, &both, "EA"}, {7, &both, "East"}};
    for (const auto& [choice, row, expected] : cases) {
        settings.TimerTeamName = qint16(choice);
        EXPECT_EQ(devices::GetTimerTeamName(*row, session.services(), settings), QString::fromLatin1(expected)) << choice;
    }
}

TEST_P(TimerFilesTest, PeopleFileIsCopiedOnlyForTheSystemInFileSharing)
{
    QTemporaryDir shared;
    // The photo-finish side is not in file sharing, so its folder must be ignored although it is
    // set and exists.
    settings.FinishTimerKind = QStringLiteral("LYNXS");
    settings.FinishTimerFolder = shared.path();
    settings.FieldTimerKind = QStringLiteral("FLYNXF");
    settings.FieldTimerFolder = shared.path() + QStringLiteral("/missing/");
    TimerFiles writer = files();
    QString error;
    EXPECT_TRUE(writer.WritePeopleFile(QStringLiteral("P"), error));
    EXPECT_FALSE(QFile::exists(QDir(shared.path()).filePath("lynx.ppl")));
    // The field side is in file sharing, so the same writer now tries to copy and fails on the
    // folder that does not exist. The closing slash is not doubled in the message.
    EXPECT_FALSE(writer.WritePeopleFile(QStringLiteral("F"), error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Error copying people file to ") + shared.path()
                                 + QStringLiteral("/missing/lynx.ppl, ")))
        << error.toStdString();
}

TEST_P(TimerFilesTest, NamesTheCodePageCannotHoldAreReplacedNotRefused)
{
    athlete(QStringLiteral("Ng\u1EE9yen"), QStringLiteral("Zo\u00EB"), {{"Comp_no", 5}});
    TimerFiles writer = files();
    QString error;
    ASSERT_TRUE(writer.WritePeopleFile(QStringLiteral("P"), error));
    EXPECT_TRUE(writer.replacedCharacters());
    // Compares raw bytes, so the encoding itself is checked. Splitting at LF leaves the CR on the
    // line, and index 1 skips the heading.
    EXPECT_EQ(read(QDir(programDir()).filePath("lynx.ppl")).split('\n').at(1), QByteArray("5,Ng?yen,Zo\xEB,,,M\r"));
}

// Event 12A in two rounds: prelims seeded into two heats, one of them with a relay-free
// mix of edge cases; the relay 30; the decathlon's 1500 m, the tenth sub-event.
TEST_P(TimerFilesTest, StartListFileHoldsTheHeatsOfBothSchedules)
{
    const qint64 central = add(QStringLiteral("Team"), {{"Team_name", "Central High"}, {"Team_abbr", "CHS"}});
    const qint32 e12A = event(12, {{"Event_ltr", "A"}, {"Event_rounds", 2}, {"Event_dist", 1609.3}, {"Event_stroke", "C"}});
    // The small-letter last name is expected as O'Brien, so names are capitalized on the way out.
    entry(e12A, athlete(QStringLiteral("o'brien"), QStringLiteral("Sam"), {{"Comp_no", 31}, {"Team_no", central}}),
          {{"Pre_heat", 1}, {"Pre_lane", 5}});
    // No lane is given, so 0 is written and the athlete comes first in the heat. Team 999 does not
    // exist and is written as Unknown.
    entry(e12A, athlete(QStringLiteral("Ames"), QStringLiteral("Bo"), {{"Comp_no", 32}, {"Team_no", 999}}),
          {{"Pre_heat", 1}});
    // No athlete has this number. The entry keeps its place by lane, between 0 and 5, but is
    // written as ,0,0,Unknown,, without its lane 3.
    entry(e12A, 7777, {{"Pre_heat", 1}, {"Pre_lane", 3}});
    entry(e12A, athlete(QStringLiteral("Cole"), QStringLiteral("Di")), {{"Pre_heat", 2}, {"Pre_lane", 1}});
    const qint32 relay = event(30, {{"Ind_rel", "R"}, {"Event_dist", 400.0}, {"Relay_size", 4}});
    // A relay line carries the lane, the team's name and, at the end, its abbreviation with the
    // team letter: CHS B.
    add(QStringLiteral("Relay"), {{"Event_ptr", relay}, {"Team_no", central}, {"Team_ltr", "B"}, {"Fin_heat", 1}, {"Fin_lane", 4}});
    const qint32 hj = event(31, {{"Trk_Field", "F"}, {"Event_stroke", "K"}, {"Event_dist", 0.0}});
    entry(hj, athlete(QStringLiteral("High"), QStringLiteral("Jo")), {{"Fin_heat", 1}, {"Fin_lane", 2}});
    const qint32 dec = event(20, {{"Trk_Field", "M"}, {"Event_stroke", "1"}});
    const qint64 m10 = add(QStringLiteral("Eventmulti"), {{"Event_ptr", dec}, {"MultiEvent_no", 10}, {"Trk_Field", "T"},
                                                         {"Event_stroke", "D"}, {"Event_dist", 1500.0}, {"Res_Meas", "M"}});
    // The tenth sub-event stands as 20,0,1 in the schedule, and the start list must find its way
    // back from that 0 to the 1500 m.
    add(QStringLiteral("Entrymulti"), {{"Event_ptr", dec}, {"Mult_ptr", m10}, {"Ath_no", 7777}, {"Fin_heat", 1}, {"Fin_lane", 1}});

    QTemporaryDir photoShared;
    QTemporaryDir fieldShared;
    settings.FinishTimerKind = QStringLiteral("LYNXF");
    settings.FinishTimerFolder = photoShared.path();
    settings.FinishStartLists = true;
    settings.FieldTimerKind = QStringLiteral("FLYNXF");
    settings.FieldTimerFolder = fieldShared.path() + QLatin1Char('/');
    settings.FieldStartLists = true;
    // Both schedules have to be on disk first, because the start list follows their lines.
    schedule(QStringLiteral("P"));
    schedule(QStringLiteral("F"));
    // A schedule line written by hand in small letters finds the event all the same.
    QFile lynx(QDir(programDir()).filePath("lynx.sch"));
    ASSERT_TRUE(lynx.open(QIODevice::Append));
    // The first line repeats heat 2 of 12A and gives it a second block, headed 12A. The second
    // adds nothing: there is no event 12 without a letter, and 12A has no third round.
    lynx.write("12a,1,2\r\n12,3,1\r\n");
    // Closed before the writer runs, so that the added lines have left the buffer.
    lynx.close();

    TimerFiles writer = files();
    QString error;
    ASSERT_TRUE(writer.WriteStartListFile(error)) << error.toStdString();
    // Only the title follows the decimal separator. The distance at the end of the heading keeps
    // its point in both runs, as a comma would split the column.
    const QString mile = GetParam() ? QStringLiteral("1609.3") : QStringLiteral("1609,3");
    const QString expected = crlf({
        "12A,1,1,Men " + mile + " Mile Run,,,,,,1609.3", ",32,0,Ames,Bo,Unknown", ",0,0,Unknown,,", ",31,5,O'Brien,Sam,Central High",
        "12A,1,2,Men " + mile + " Mile Run,,,,,,1609.3", ",0,1,Cole,Di,Unknown",
        "20,0,1,Dec Men 1500 Meter Race Walk,,,,,,1500", ",0,0,Unknown,,",
        "30,1,1,Men 4x100 Meter Relay,,,,,,400", ",,4,Central High,,CHS B",
        "12A,1,2,Men " + mile + " Mile Run,,,,,,1609.3", ",0,1,Cole,Di,Unknown",
        "31,1,1,Men High Jump,HJ1", ",0,2,High,Jo,Unknown"});
    // Lines from the photo-finish schedule come first, then those from the field schedule, whose
    // headings end in an event code such as HJ1 instead of a distance. The same file goes to both
    // shared folders.
    EXPECT_EQ(local("lynx.evt"), expected);
    EXPECT_EQ(QString::fromLatin1(read(QDir(photoShared.path()).filePath("lynx.evt"))), expected);
    EXPECT_EQ(QString::fromLatin1(read(QDir(fieldShared.path()).filePath("lynx.evt"))), expected);
}

TEST_P(TimerFilesTest, StartListFileWithoutDataLines)
{
    // Neither system sharing files: the placeholder, nothing copied.
    TimerFiles writer = files();
    QString error;
    ASSERT_TRUE(writer.WriteStartListFile(error));
    EXPECT_EQ(local("lynx.evt"), crlf({";No start lists available"}));

    // The writer was made before these changes and must act on them, so it has to see the current
    // settings and not a copy taken at its making.
    settings.FinishTimerKind = QStringLiteral("LYNXF");
    settings.FinishTimerFolder = programDir();
    settings.FinishStartLists = true;
    schedule(QStringLiteral("P")); // no events: the comment line only
    ASSERT_TRUE(writer.WriteStartListFile(error));
    EXPECT_EQ(local("lynx.evt"), crlf({";No start lists available"}));

    // A data line naming an event that is gone still counts: the file is left empty.
    QFile lynx(QDir(programDir()).filePath("lynx.sch"));
    // WriteOnly empties the file, so the schedule holds this one line and no comment.
    ASSERT_TRUE(lynx.open(QIODevice::WriteOnly));
    lynx.write("99,1,1\r\n");
    lynx.close();
    ASSERT_TRUE(writer.WriteStartListFile(error));
    // The placeholder depends on whether a data line was read, not on whether anything was written
    // for it.
    EXPECT_EQ(local("lynx.evt"), QString());

    ASSERT_TRUE(lynx.open(QIODevice::WriteOnly));
    // With the heat left off the line cannot be read, and the whole call fails instead of passing
    // over it.
    lynx.write("99,1\r\n");
    lynx.close();
    EXPECT_FALSE(writer.WriteStartListFile(error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Error creating start list file, "))) << error.toStdString();
}

TEST_P(TimerFilesTest, RoundOfAScheduleLineChoosesTheHeatFields)
{
    settings.FinishTimerKind = QStringLiteral("LYNXF");
    settings.FinishTimerFolder = programDir();
    // Start lists must be switched on along with file sharing, or the schedule lines below would
    // not be what is being tested.
    settings.FinishStartLists = true;
    // round, rounds of the event, the round's heat field (none: the line is skipped)
    const std::tuple<int, int, const char*> cases[] = {
        {1, 1, "Fin_heat"}, {1, 2, "Pre_heat"}, {2, 2, "Fin_heat"}, {2, 3, "Sem_heat"}, {3, 3, "Fin_heat"},
        {2, 4, "Qtr_heat"}, {3, 4, "Sem_heat"}, {4, 4, "Fin_heat"}, {3, 2, nullptr}};
    for (const auto& [round, rounds, field] : cases) {
        // Clears the event and entries of the previous case, so that number 40 names a single
        // event.
        meet().execute(QStringLiteral("DELETE FROM Event"));
        meet().execute(QStringLiteral("DELETE FROM Entry"));
        const qint32 e = event(40, {{"Event_rounds", rounds}});
        // The athlete is in heat 1 of every round, in lane 6 only in the round the line names.
        QVariantMap heats;
        // Since the heats are alike, a wrongly chosen round would still find the athlete. Only the
        // lane, 6 in the right round, gives the mistake away.
        for (const char* heat : {"Pre_heat", "Qtr_heat", "Sem_heat", "Fin_heat"})
            heats[QString::fromLatin1(heat)] = 1;
        // Turns the heat field into its lane field, for example Qtr_heat into Qtr_lane.
        if (field)
            heats[QString::fromLatin1(field).replace(QStringLiteral("heat"), QStringLiteral("lane"))] = 6;
        entry(e, athlete(QStringLiteral("Lane"), QStringLiteral("Lu"), {{"Comp_no", 9}}), heats);
        QFile lynx(QDir(programDir()).filePath("lynx.sch"));
        ASSERT_TRUE(lynx.open(QIODevice::WriteOnly));
        // Written by hand, because the test needs rounds that a schedule made from this meet would
        // not list.
        lynx.write(QStringLiteral("40,%1,1\r\n").arg(round).toLatin1());
        lynx.close();
        TimerFiles writer = files();
        QString error;
        ASSERT_TRUE(writer.WriteStartListFile(error)) << error.toStdString();
        // Round 3 of 2 leaves the file empty rather than with the placeholder, as its line was
        // read but led to no round.
        EXPECT_EQ(local("lynx.evt"), field ? crlf({QStringLiteral("40,%1,1,Men 100 Meter Dash,,,,,,100").arg(round),
                                                   ",9,6,Lane,Lu,Unknown"})
                                           : QString())
            << round << " of " << rounds;
    }
}

TEST_P(TimerFilesTest, WritingAllTimerFilesReportsOnceAndStopsAtTheFirstFailure)
{
    QTemporaryDir photoShared;
    QTemporaryDir fieldShared;
    // One folder ends in a slash and the other does not, and the messages must show each as it was
    // set.
    const QString photoFolder = photoShared.path() + QLatin1Char('/');
    const QString fieldFolder = fieldShared.path();
    const QString photoLine = "Photo Schedule and start lists successfully copied to " + photoFolder + ".";
    const QString fieldLine = "Field Schedule and start lists successfully copied to " + fieldFolder + ".";
    // One combination of systems, with the messages expected and the files expected in the program
    // folder, in name order as entryList returns them.
    struct Case {
        const char* photoCode;
        qint16 photoPort;
        const char* fieldCode;
        bool showMessages;
        QStringList shown;
        QStringList written;
    };
    // Only a system in file sharing brings the people file and the start lists, even though start
    // lists are switched on for both. With none sharing, the general message is shown, also when
    // no file was written. Next to a sharing photo-finish system, FLYNXS gets no field schedule.
    // Two sharing systems still give one message, with a CR between the lines.
    const Case cases[] = {
        {"WTCH", 0, "NONE", true, {"Schedule successfully created."}, {}},
        {"WTCH", 0, "NONE", false, {}, {}},
        {"LYNXS", 2, "NONE", true, {"Schedule successfully created."}, {"lynx.sch"}},
        {"LYNXF", 0, "NONE", true, {photoLine}, {"lynx.evt", "lynx.ppl", "lynx.sch"}},
        {"LYNXF", 0, "FLYNXS", true, {photoLine}, {"lynx.evt", "lynx.ppl", "lynx.sch"}},
        {"WTCH", 0, "FLYNXF", true, {fieldLine}, {"fldlynx.sch", "lynx.evt", "lynx.ppl"}},
        {"LYNXF", 0, "FLYNXF", true, {photoLine + "\r" + fieldLine}, {"fldlynx.sch", "lynx.evt", "lynx.ppl", "lynx.sch"}},
        {"LYNXF", 0, "FLYNXF", false, {}, {"fldlynx.sch", "lynx.evt", "lynx.ppl", "lynx.sch"}},
    };
    for (const Case& c : cases) {
        // Empties the program folder, so that the list compared below holds the files of this case
        // alone.
        for (const QString& name : QDir(programDir()).entryList(QDir::Files))
            QFile::remove(QDir(programDir()).filePath(name));
        settings.FinishTimerKind = QString::fromLatin1(c.photoCode);
        settings.FinishTimerPort = c.photoPort;
        settings.FinishStartLists = true;
        settings.FinishTimerFolder = photoFolder;
        settings.FieldTimerKind = QString::fromLatin1(c.fieldCode);
        settings.FieldStartLists = true;
        settings.FieldTimerFolder = fieldFolder;
        prompt().clear();
        TimerFiles writer = files();
        devices::WriteAllTimerFiles(writer, settings, prompt(), c.showMessages);
        EXPECT_EQ(prompt().texts(), c.shown) << c.photoCode << " " << c.fieldCode;
        EXPECT_EQ(QDir(programDir()).entryList(QDir::Files), c.written) << c.photoCode << " " << c.fieldCode;
    }

    // The photo-finish copy fails: shown even without messages, and nothing after it is written.
    for (const QString& name : QDir(programDir()).entryList(QDir::Files))
        QFile::remove(QDir(programDir()).filePath(name));
    // The field system is still FLYNXF from the last case, so a field schedule would appear if the
    // work went on after the failure.
    settings.FinishTimerKind = QStringLiteral("LYNXF");
    settings.FinishTimerFolder = photoShared.path() + QStringLiteral("/gone");
    prompt().clear();
    TimerFiles writer = files();
    devices::WriteAllTimerFiles(writer, settings, prompt(), false);
    ASSERT_EQ(prompt().texts().size(), 1);
    EXPECT_TRUE(prompt().lastText().startsWith("Error copying schedule file to " + photoShared.path() + "/gone/lynx.sch, "));
    // The schedule itself remains, because it is written to the program folder before the copy is
    // tried.
    EXPECT_EQ(QDir(programDir()).entryList(QDir::Files), QStringList{"lynx.sch"});
}

TEST_P(TimerFilesTest, FieldLynxEventCodes)
{
    // The letters K to S have a code each. Others, such as A or an empty text, give HT1, the same
    // as P.
    const std::pair<const char*, const char*> cases[] = {{"K", "HJ1"}, {"L", "PV1"}, {"M", "LJ1"}, {"N", "TJ1"},
                                                         {"O", "DT1"}, {"P", "HT1"}, {"Q", "JT1"}, {"R", "SP1"},
                                                         {"S", "WT1"}, {"A", "HT1"}, {"", "HT1"}};
    for (const auto& [stroke, code] : cases)
        EXPECT_EQ(devices::GetFieldLynxEventCode(QString::fromLatin1(stroke)), QString::fromLatin1(code)) << stroke;
}

TEST_P(TimerFilesTest, DistanceFieldOfTheHawkeyeRecords)
{
    // The number is right-aligned in seven places and followed by the unit letter.
    EXPECT_EQ(devices::FormatTimerDistance(100, "A", "M", "P"), QStringLiteral("    100M"));
    // The fraction is dropped, and this distance gets L, while the 110 below gets Y with the same
    // E.
    EXPECT_EQ(devices::FormatTimerDistance(1609.3, "C", "E", "P"), QStringLiteral("   1609L"));
    EXPECT_EQ(devices::FormatTimerDistance(110, "B", "E", "P"), QStringLiteral("    110Y"));
    // A half is not rounded up: 2.5 becomes 2.
    EXPECT_EQ(devices::FormatTimerDistance(2.5, "B", "M", "P"), QStringLiteral("      2M"));
    // A field event has no distance, so 0 is written whatever number is passed in.
    EXPECT_EQ(devices::FormatTimerDistance(100, "A", "M", "F"), QStringLiteral("      0M"));
    // Eight digits do not fit the seven places. They are kept whole and the field grows to nine
    // characters, rather than losing a digit.
    EXPECT_EQ(devices::FormatTimerDistance(12345678, "A", "M", "P"), QStringLiteral("12345678M"));
}

// Bool() runs each test with false and true. The suffix Comma or Point in the test name tells
// which separator failed.
INSTANTIATE_TEST_SUITE_P(Separators, TimerFilesTest, ::testing::Bool(), [](const auto& info) { return std::string(info.param ? "Point" : "Comma"); });

} // namespace
} // namespace velmora::test

