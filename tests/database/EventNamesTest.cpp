/*
 * Checks how the event names file is written, updated and read back, always through a real file
 * and a fresh session per test. UpdateEventNamesFile() writes the file, and LoadEventNames() then
 * fills two tables in the session, shown names and standard names, for the meet kind in the
 * settings. Rows read "kind;code;standard name;shown name". The code picks the table slot: A to Z
 * give 1 to 26 and the digits follow, so 9 lands in 35.
 */
#include "SessionFixtures.h"

#include "database/session/EventNames.h"
#include "platform/files/TextFile.h"

#include <QFile>

using namespace velmora;
using namespace velmora::database;

namespace {

class EventNamesTest : public test::SessionTest {
protected:
    QStringList fileLines()
    {
        QStringList lines;
        EXPECT_TRUE(files::readLines(eventNamesFile(), &lines));
        return lines;
    }
    void writeFile(const QStringList& lines) { ASSERT_TRUE(files::writeLines(eventNamesFile(), lines)); }
    // The kind has to be in the settings before the load, which picks its rows by it.
    void load(const char* kind)
    {
        session().MeetSettings().MeetKindLetter = QString::fromLatin1(kind);
        ASSERT_TRUE(LoadEventNames(session()));
    }
    QString shown(int index) { return session().EventNameTable()[std::size_t(index)]; }
    QString standard(int index) { return session().EventStandardNameTable()[std::size_t(index)]; }
};

TEST_F(EventNamesTest, MissingFileIsCreatedWithTheBuiltInRows)
{
    ASSERT_TRUE(UpdateEventNamesFile(prompt()));
    const QStringList lines = fileLines();
    // The kinds follow each other in blocks: 31 T rows (0 to 30), 10 S rows from 31, 19 L rows
    // from 41 and 23 W rows, 83 in all.
    ASSERT_EQ(lines.size(), 83);
    EXPECT_EQ(lines.first(), QStringLiteral("T;A;Dash;Dash"));
    EXPECT_EQ(lines[30], QStringLiteral("T;9;Octathlon;Octathlon"));
    EXPECT_EQ(lines[31], QStringLiteral("S;A;Swim-Bike-Run;Swim-Bike-Run"));
    EXPECT_EQ(lines[41], QStringLiteral("L;A;Surf Swim;Surf Swim"));
    EXPECT_EQ(lines.last(), QStringLiteral("W;Y;Other;Other"));
    int t = 0, s = 0, l = 0, w = 0;
    for (const QString& line : lines) {
        t += line.startsWith(u'T');
        s += line.startsWith(u'S');
        l += line.startsWith(u'L');
        w += line.startsWith(u'W');
    }
    EXPECT_EQ(t, 31);
    EXPECT_EQ(s, 10);
    EXPECT_EQ(l, 19);
    EXPECT_EQ(w, 23);
    // Opened without the Text flag, since Qt would otherwise turn "\r\n" into "\n" and hide the
    // line ending being checked.
    QFile file(eventNamesFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readLine().endsWith("\r\n"));
}

TEST_F(EventNamesTest, UpdateKeepsShownNamesOfBuiltInRowsOnly)
{
    // A shown name survives only if kind, code and standard name all match a built-in row:
    // "Running" is not "Run", and a lower-case t does not match.
    writeFile({QStringLiteral("T;A;Dash;Sprint"), QStringLiteral("T;A;Dash;Course"), QStringLiteral(""),
               QStringLiteral("T;B;Running;Jog"), QStringLiteral("t;C;Mile Run;Mile"),
               QStringLiteral("T;K;High Jump;  Hochsprung  "), QStringLiteral("T;M;Long Jump;"),
               QStringLiteral("T;N;Triple Jump"), QStringLiteral("X;A;Foo;Bar")});
    ASSERT_TRUE(UpdateEventNamesFile(prompt()));
    const QStringList lines = fileLines();
    ASSERT_EQ(lines.size(), 83);
    EXPECT_EQ(lines[0], QStringLiteral("T;A;Dash;Course")); // the last of two lines wins
    EXPECT_EQ(lines[1], QStringLiteral("T;B;Run;Run"));
    EXPECT_EQ(lines[2], QStringLiteral("T;C;Mile Run;Mile Run"));
    EXPECT_EQ(lines[8], QStringLiteral("T;K;High Jump;Hochsprung"));
    EXPECT_EQ(lines[10], QStringLiteral("T;M;Long Jump;"));
    EXPECT_EQ(lines[11], QStringLiteral("T;N;Triple Jump;Triple Jump"));

    load("T");
    EXPECT_EQ(shown(1), QStringLiteral("Course"));
    EXPECT_EQ(shown(13), QString()); // an empty shown name: callers fall back to the built-in one
    EXPECT_EQ(standard(13), QStringLiteral("Long Jump"));
}

TEST_F(EventNamesTest, LoadTakesTheRowsOfTheMeetKind)
{
    ASSERT_TRUE(UpdateEventNamesFile(prompt()));
    load("L");
    EXPECT_EQ(shown(1), QStringLiteral("Surf Swim"));
    // A slot without a row holds one space, unlike the empty string of a row whose shown name is
    // empty.
    EXPECT_EQ(shown(13), QStringLiteral(" "));
    EXPECT_EQ(standard(13), QStringLiteral(" "));
    // The file has no C or R rows; both kinds use the T rows.
    for (const char* kind : {"T", "C", "R"}) {
        load(kind);
        EXPECT_EQ(shown(1), QStringLiteral("Dash")) << kind;
        EXPECT_EQ(shown(35), QStringLiteral("Octathlon")) << kind;
    }
    load("W");
    EXPECT_EQ(shown(16), QStringLiteral("Club"));
}

TEST_F(EventNamesTest, LoadReadsLowerCaseCodesAndSkipsShortLines)
{
    writeFile({QStringLiteral("T;a;Dash;Sprint"), QStringLiteral("T;B;Run"), QStringLiteral("   "),
               QStringLiteral("T;\"C\";Mile Run;\"The Mile\"")});
    load("T");
    EXPECT_EQ(shown(1), QStringLiteral("Sprint"));
    EXPECT_EQ(shown(2), QStringLiteral(" "));
    EXPECT_EQ(shown(3), QStringLiteral("The Mile"));
}

TEST_F(EventNamesTest, MissingFileFailsTheLoadWithItsMessage)
{
    // Set directly, because load() asserts success.
    session().MeetSettings().MeetKindLetter = QStringLiteral("T");
    EXPECT_FALSE(LoadEventNames(session()));
    EXPECT_TRUE(prompt().lastText().startsWith(QStringLiteral("Problem setting up event names array: ")));
    EXPECT_EQ(shown(1), QStringLiteral(" "));
}

} // namespace
