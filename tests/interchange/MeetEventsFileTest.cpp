// The meet-events file: its name, the meet line with its check value and one line per event
// with its ages, division, fee, qualifying standard and session, in both decimal forms.
#include "interchange/MeetEventsFile.h"

#include "ImportFixture.h"
#include "interchange/InterchangeLine.h"
#include "platform/files/TextFile.h"

#include <QDir>
#include <QFile>

using namespace velmora;
using namespace velmora::interchange;

namespace velmora::test {
namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// A 100 m of one round in session 1A, a long jump of three rounds whose prelims are in 1A and
// final in 2, a relay in no session; the qualifying tag "Q" with a standard for the 100 m.
class MeetEventsFileTest : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        setMeet({{"Meet_name1", "Spring; Open"}, {"Meet_location", "Riverside"}, {"Meet_name2", "Day meet"},
                 {"Meet_end", QDate(2026, 5, 2)}, {"team_surcharge", 125000}, {"swimmer_surcharge", 20000},
                 {"meet_arena", "O"}, {"entryqual_faster", true}});
        sprint = addEvent({{"Event_no", 1}, {"Event_sex", "W"}, {"Event_gender", "F"}, {"Entry_fee", 125000},
                           {"Event_note", "Heats; wind"}});
        jump = addEvent({{"Event_no", 2}, {"Event_ltr", "A"}, {"Trk_Field", "F"}, {"Event_dist", 0.0},
                         {"Event_stroke", "B"}, {"Event_rounds", 3}, {"Low_age", 12}, {"High_Age", 15},
                         {"Event_Type", "Q"}});
        addEvent({{"Event_no", 3}, {"Ind_rel", "R"}, {"Event_dist", 1600.0}, {"Relay_size", 4}});
        const qint64 one = addMeetRow(meet(), s("Session"), {{"Sess_no", 1}, {"Sess_ltr", "A"}, {"Sess_day", 1},
                                                              {"Sess_name", "Morning"}});
        const qint64 two = addMeetRow(meet(), s("Session"), {{"Sess_no", 2}, {"Sess_day", 2}, {"Sess_name", "Finals"}});
        addMeetRow(meet(), s("Sessitem"), {{"Sess_ptr", one}, {"Event_ptr", sprint}, {"Sess_rnd", "F"}, {"Sess_order", 3}});
        addMeetRow(meet(), s("Sessitem"), {{"Sess_ptr", one}, {"Event_ptr", jump}, {"Sess_rnd", "P"}, {"Sess_order", 5}});
        addMeetRow(meet(), s("Sessitem"), {{"Sess_ptr", two}, {"Event_ptr", jump}, {"Sess_rnd", "F"}, {"Sess_order", 1}});
        tag = addMeetRow(meet(), s("TagNames"), {{"tag_name", "Q"}, {"for_entryqual", true}});
        addMeetRow(meet(), s("TimeStd"), {{"tag_ptr", tag}, {"tag_gender", "F"}, {"event_ptr", sprint}, {"low_age", 0},
                                          {"high_Age", 109}, {"tag_time", 65.3}, {"tag_course", "Y"}});
    }

    QStringList lines(bool point = true)
    {
        common::SystemFormats f;
        f.decimalPoint = point;
        const ExportProducer producer{s("VELMORA"), s("1.2Lb"), QDateTime(QDate(2026, 5, 3), QTime(14, 5))};
        return MeetEventsLines(meet(), session.MeetSettings(), session.DivisionCache(), f, producer, prompt());
    }

    qint64 sprint = 0, jump = 0, tag = 0;
};

TEST(MeetEventsFileName, TakesTheStartDateAndTheDatabaseName)
{
    EXPECT_EQ(MeetEventsFileName(QDate(2026, 4, 3), s("/home/a/zorvs/Spring.Relays.mdb")),
              s("zorv2026-04-03-MeetEvents-Spring-Relays.ev1"));
    EXPECT_EQ(MeetEventsFileName(QDate(2026, 5, 9), s("/m/My.Meet.mdb")), s("zorv2026-05-09-MeetEvents-My-Meet.ev1"));
    EXPECT_EQ(MeetEventsFileName(QDate(2026, 5, 9), s("/m/County.db")), s("zorv2026-05-09-MeetEvents-Count.ev1"))
        << "the last four characters go, whatever they are";
}

// Written as Windows-1252 with CR LF, in both decimal forms, byte for byte.
TEST_F(MeetEventsFileTest, TheFileIsWrittenAsExpected)
{
    for (const bool point : {true, false}) {
        const QString path = QDir(programDir()).filePath(s("events.ev1"));
        ASSERT_TRUE(files::writeLines(path, lines(point)));
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        const char* name = point ? "meetevents-point.ev1" : "meetevents-comma.ev1";
        if (qEnvironmentVariableIsSet("VELMORA_WRITE_GOLDEN"))
            QFile::copy(path, s("/tmp/") + s(name));
        QFile golden(QDir(fixturesDir()).filePath(s("interchange/export/") + s(name)));
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(bytes, golden.readAll()) << name;
    }
}

TEST_F(MeetEventsFileTest, TheMeetLineCarriesTheMeetAndItsCheckValue)
{
    const QString meetLine = lines().value(0);
    const QString body = s("\"Spring, Open\";\"Riverside\";\"Day meet\";05/01/2026;05/02/2026;05/01/2026;12.50;2.00;A;N;O;"
                           "\"VELMORA\";1.2Lb;05/03/2026;A;");
    EXPECT_EQ(meetLine, body + MeetEventsLineChecksum(body) + s(";*>"));
    EXPECT_EQ(MeetEventsLineChecksum(body).size(), 5);
    EXPECT_NE(MeetEventsLineChecksum(s("ab")), MeetEventsLineChecksum(s("ba"))) << "a swap shows";
    EXPECT_TRUE(lines(false).value(0).contains(s(";12,50;2,00;")));
}

// The ages decide the age mode; divisions by event make it "D" whatever the ages.
TEST_F(MeetEventsFileTest, TheAgeModeFollowsTheEventsAges)
{
    EXPECT_EQ(lines().value(0).section(QLatin1Char(';'), 8, 8), s("A"));
    meet().execute(s("UPDATE Event SET Low_age = 0, High_Age = 109"));
    EXPECT_EQ(lines().value(0).section(QLatin1Char(';'), 8, 8), s("O"));
    setMeet({{"Meet_meettype", 2}});
    EXPECT_EQ(lines().value(0).section(QLatin1Char(';'), 8, 8), s("D"));
}

// Each event's line: the first round's session, the standard of the first qualifying tag or the
// seed measure without one.
TEST_F(MeetEventsFileTest, EventLinesCarryTheirSessionStandardAndFee)
{
    const QStringList l = lines();
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(l[1], s("1;1;T;F;1;I;W;0;109;100;M;A;;Heats, wind;0;;;000109YY;12.50;Q;65.30+;Y;1A;Morning;3;1;0;*>"));
    EXPECT_EQ(l[2], s("2A;2A;F;P;3;I;M;12;15;0;M;B;Q;;0;;;000109YY;0.00;Q;;M;1A;Morning;5;1;0;*>"));
    EXPECT_EQ(l[3], s("3;3;T;F;1;R;M;0;109;1600;M;A;;;0;;;000109YY;0.00;Q;;M;0;;;1;4;*>"));
    EXPECT_TRUE(lines(false)[1].contains(s(";12,50;Q;65,30+;Y;")));

    // Without a qualifying tag: no tag name, no standard, the seed measure.
    meet().execute(s("UPDATE TagNames SET for_entryqual = 0"));
    meet().execute(s("UPDATE Meet SET entryqual_faster = 0"));
    EXPECT_EQ(lines()[1], s("1;1;T;F;1;I;W;0;109;100;M;A;;Heats, wind;0;;;000109YY;12.50;;;M;1A;Morning;3;1;0;*>"));
}

// In a meet of divisions by event: the division's number, abbreviation, name and ages, and the
// standard of that division, an abbreviation with an apostrophe included.
TEST_F(MeetEventsFileTest, DivisionsByEventNameTheDivisionAndItsStandard)
{
    meet().execute(s("DELETE FROM Divisions"));
    addMeetRow(meet(), s("Divisions"), {{"Div_no", 4}, {"Div_abbr", "O'B"}, {"Div_name", "O'Brien Cup"}, {"low_age", 8},
                                        {"high_age", 10}, {"low_yeardate", "Y"}, {"high_yeardate", "N"}});
    meet().execute(s("UPDATE Event SET Div_no = 4 WHERE Event_ptr = ?"), {sprint});
    meet().execute(s("UPDATE TimeStd SET Div_abbr = 'O''B'"));
    const struct {
        bool ranges;
        const char* line;
    } cases[] = {
        {false, "1;1;T;F;1;I;W;0;109;100;M;A;;Heats, wind;4;O'B;O'Brien Cup;000109YY;12.50;Q;65.30+;Y;1A;Morning;3;1;0;*>"},
        {true, "1;1;T;F;1;I;W;0;109;100;M;A;;Heats, wind;4;O'B;O'Brien Cup;008010YN;12.50;Q;65.30+;Y;1A;Morning;3;1;0;*>"},
    };
    for (const auto& c : cases) {
        setMeet({{"Meet_meettype", 2}, {"usedivision_birthdateranges", c.ranges}});
        EXPECT_EQ(lines()[1], s(c.line)) << c.ranges;
    }
    // Another division's standard is not this event's.
    meet().execute(s("UPDATE TimeStd SET Div_abbr = 'OB'"));
    EXPECT_TRUE(lines()[1].contains(s(";12.50;Q;;M;"))) << lines()[1].toStdString();
}

TEST_F(MeetEventsFileTest, AMeetWithoutEventsHasNoFile)
{
    meet().execute(s("DELETE FROM Event"));
    EXPECT_TRUE(lines().isEmpty());
}

// Written into a folder under its name, for a meet database in another folder; a failure keeps
// the file before; a meet without events gets none.
TEST_F(MeetEventsFileTest, TheFileInTheProgramFolderAndItsPath)
{
    const ExportProducer producer{s("VELMORA"), s("1.2Lb"), QDateTime(QDate(2026, 5, 3), QTime(14, 5))};
    session.setMeetDatabasePath(s("/elsewhere/meets/County.Champs.mdb"));
    QString path = s("unchanged");
    ASSERT_TRUE(ExportMeetEventsFile(session, producer, programDir(), path));
    EXPECT_EQ(path, QDir(programDir()).filePath(s("zorv2026-05-01-MeetEvents-County-Champs.ev1")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    EXPECT_EQ(files::fromWindows1252(before).split(s("\r\n"), Qt::SkipEmptyParts), lines());

    // A name the code page cannot hold stops it; the file before stays.
    meet().execute(s("UPDATE Event SET Event_note = ? WHERE Event_ptr = ?"), {s("\u4e2d"), sprint});
    prompt().clear();
    EXPECT_FALSE(ExportMeetEventsFile(session, producer, programDir(), path));
    ASSERT_EQ(prompt().texts().size(), 1);
    EXPECT_TRUE(prompt().texts().first().startsWith(s("Error: "))) << prompt().texts().first().toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    file.close();

    meet().execute(s("DELETE FROM Event"));
    prompt().clear();
    QString none = s("unchanged");
    EXPECT_FALSE(ExportMeetEventsFile(session, producer, programDir(), none));
    EXPECT_EQ(none, s("unchanged"));
    EXPECT_EQ(prompt().texts(), QStringList{s("No events to export !")});
}

} // namespace
} // namespace velmora::test
