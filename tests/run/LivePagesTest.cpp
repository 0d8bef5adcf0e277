/*
 * Checks how a round's facts, its plain results and the meet's heading become HTML pages, and how
 * such a page is named, written and recognised afterwards. LastEventPageLines lays the page out as
 * a list of lines, EventPageLines derives a second page from that list, and WriteLivePage or
 * WriteOwnLivePage stores the lines in a file. Layout is checked on the list; encoding, line ends
 * and the owner's mark are checked on the file. The fixture's methods return fresh values, so a
 * test may change them freely. Two tests start xmllint and fail where it is not installed.
 */
#include "run/LivePages.h"

#include "platform/files/TextFile.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <functional>

using namespace velmora::run;

namespace velmora::test {
namespace {

class LivePagesTest : public FolderTest {
protected:
    // Gives the name stem 060415F007A: the first day of the meet, the round letter, the event
    // number in three digits and the event letter.
    LiveRoundFacts round()
    {
        LiveRoundFacts facts;
        facts.roundLetter = "F";
        facts.eventNo = 7;
        facts.eventLetter = "A";
        facts.heats = 3;
        facts.meetStart = QDate(2006, 4, 15);
        return facts;
    }
    // The rule is longer than the other lines, and the rows hold signs that HTML reserves and
    // letters outside Windows-1252, so width, escaping and encoding can be checked on one set of
    // lines.
    PlainResults results()
    {
        PlainResults plain;
        plain.eventName = "Boys 100 Meter Dash";
        plain.lines = {"Name                    Team        Finals", QString(60, '='),
                       "  1 O'Neil & <Co>       Lakeside     10.87", "  2 Łódź Flyer          Northside    11.02"};
        return plain;
    }
    PageHeading heading()
    {
        PageHeading h;
        h.present = true;
        h.lines = {"Spring Invitational", "  ", "Lakeside - 4/15/2006"};
        return h;
    }
};

TEST_F(LivePagesTest, EventPageNames)
{
    // Type C is added to the name and a blank type is not. With multPtr set, the sub-event number
    // follows: 10 gives 060415F00710. The spreadsheet name takes neither type nor sub-event, and a
    // slash as event letter is dropped, since it would split the file name into a path.
    const struct {
        const char* letter;
        const char* type;
        int multPtr;
        int subEvent;
        EventPageKind kind;
        const char* name;
    } cases[] = {
        {"A", " ", 0, 0, EventPageKind::LastEvent, "060415F007A.htm"},
        {"A", "C", 0, 0, EventPageKind::LastEvent, "060415F007AC.htm"},
        {"", " ", 0, 0, EventPageKind::LastEvent, "060415F007.htm"},
        {"", " ", 44, 10, EventPageKind::LastEvent, "060415F00710.htm"},
        {"", "R", 44, 3, EventPageKind::Spreadsheet, "060415F007.htm"},
        {"/", " ", 0, 0, EventPageKind::LastEvent, "060415F007.htm"},
    };
    for (const auto& c : cases) {
        LiveRoundFacts facts = round();
        facts.eventLetter = c.letter;
        facts.multPtr = c.multPtr;
        facts.multiEventNo = c.subEvent;
        EXPECT_EQ(EventPageName(facts, c.type, c.kind), c.name);
    }
}

TEST_F(LivePagesTest, TheLastEventPageEscapesAfterLayoutAndAlignsItsColumns)
{
    const QStringList lines = LastEventPageLines(EventPageKind::LastEvent, round(), results(), heading(), 60, false);
    // The widest row before escaping: 24 characters for place and name, 13 for the team and 5 for
    // the time. The rule of 60 does not count.
    const int width = 42;
    EXPECT_TRUE(lines.contains("<META HTTP-EQUIV=\"Refresh\" CONTENT=\"60;URL=lastevt.htm\">"));
    EXPECT_TRUE(lines.contains("<input type=button value=\"Print Result\" onClick=\"myprint()\">"));
    EXPECT_TRUE(lines.contains("window.parent.main.focus();"));
    EXPECT_TRUE(lines.contains(QString(width, '='))) << "the rule is cut to the widest line";
    // An entity takes several characters in the file but one on the screen, so this line is longer
    // than 42 and still lines up.
    EXPECT_TRUE(lines.contains("  1 O'Neil &amp; &lt;Co&gt;       Lakeside     10.87"));
    // Ł and ź are missing from Windows-1252 and become numeric entities; ó is part of it and
    // stays.
    EXPECT_TRUE(lines.contains("  2 &#321;ód&#378; Flyer          Northside    11.02")) << "escaped after padding";
    EXPECT_TRUE(lines.contains(QString("Name                    Team        Finals").leftJustified(width)));
    EXPECT_TRUE(lines.contains("Boys 100 Meter Dash"));
    // Headings: the blank second one is left out; then the centred caption and a blank line.
    const int first = int(lines.indexOf(QString("Spring Invitational").rightJustified(30).leftJustified(width)));
    // The heading has 19 characters, which leave 23 of 42; half of that, rounded down, is 11, so
    // the text ends at 30. The next lines are read by index, so the test must stop if it is not
    // found.
    ASSERT_GE(first, 0);
    EXPECT_EQ(lines.at(first + 1).trimmed(), "Lakeside - 4/15/2006");
    EXPECT_EQ(lines.at(first + 2).trimmed(), "Last Completed Event");
    EXPECT_EQ(lines.at(first + 3), " ");
    EXPECT_EQ(lines.filter("pics/").size(), 0);

    // Photo-finish links of a track round, one per heat; none for a field event.
    const QStringList linked = LastEventPageLines(EventPageKind::LastEvent, round(), results(), heading(), 60, true);
    EXPECT_EQ(linked.filter("pics/").size(), 3);
    EXPECT_TRUE(linked.contains("<a href=\"pics/007-1-01.jpg\" target=main>H1</a>|"));
    EXPECT_TRUE(linked.contains("<a href=\"pics/007-1-03.jpg\" target=main>H3</a>|"));
    LiveRoundFacts field = round();
    field.track = false;
    EXPECT_TRUE(LastEventPageLines(EventPageKind::LastEvent, field, results(), heading(), 60, true).filter("pics/").isEmpty());

    // The spreadsheet page: no script, no button, a centred title.
    const QStringList sheet = LastEventPageLines(EventPageKind::Spreadsheet, round(), results(), heading(), 60, true);
    EXPECT_TRUE(sheet.filter("myprint").isEmpty());
    // Links were asked for here too, but this kind of page leaves them out.
    EXPECT_TRUE(sheet.filter("pics/").isEmpty());
    EXPECT_TRUE(sheet.contains(QString("Boys 100 Meter Dash").rightJustified(30).leftJustified(width)));
}

// No result lines means a width of 0, and the layout must cope with having no widest line.
TEST_F(LivePagesTest, WithoutRowsOrHeadingThePageStillStands)
{
    PageHeading none;
    const QStringList lines = LastEventPageLines(EventPageKind::LastEvent, round(), PlainResults(), none, 30, false);
    const int pre = int(lines.indexOf("<PRE><B>"));
    ASSERT_GE(pre, 0);
    EXPECT_EQ(lines.at(pre + 1), "</B></PRE>");
    const QStringList empty = LastEventPageLines(EventPageKind::LastEvent, round(), PlainResults(), heading(), 30, false);
    EXPECT_EQ(empty.filter("Last Completed Event").size(), 1) << "headings centred in width 0 are empty lines";
    EXPECT_EQ(empty.at(empty.indexOf("<PRE><B>") + 1), "");
}

TEST_F(LivePagesTest, TheEventPageDropsTheRefreshAndTheCaptionAndBothPagesAreValid)
{
    const QStringList last = LastEventPageLines(EventPageKind::LastEvent, round(), results(), heading(), 60, true);
    const QStringList event = EventPageLines(last, "Boys <100> Dash");
    EXPECT_TRUE(event.filter("Refresh").isEmpty());
    EXPECT_TRUE(event.filter("Last Completed Event").isEmpty());
    EXPECT_TRUE(event.contains("<title>Boys &lt;100&gt; Dash</title>"));
    // The refresh and the caption are the two lines that go; the title is changed in place.
    EXPECT_EQ(event.size(), last.size() - 2);

    for (const auto& [name, lines] : {std::pair{QString("lastevt.htm"), last}, std::pair{QString("event.htm"), event}}) {
        const QString path = QDir(programDir()).filePath(name);
        ASSERT_TRUE(WriteLivePage(path, lines));
        // Read as bytes, because reading as text would hide the line ends and the encoding.
        QFile raw(path);
        ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
        const QByteArray bytes = raw.readAll();
        EXPECT_TRUE(bytes.contains("\r\n"));
        EXPECT_TRUE(bytes.contains("\xF3")) << "ó as one Windows-1252 byte";
        QProcess lint;
        lint.start("xmllint", {"--html", "--noout", path});
        ASSERT_TRUE(lint.waitForFinished(30000));
        EXPECT_EQ(lint.exitCode(), 0);
        // xmllint can report an error in HTML and still exit with 0, so its error output has to be
        // empty as well.
        EXPECT_TRUE(lint.readAllStandardError().isEmpty()) << name.toStdString();
    }
}

// The realtime folder holds the pages of every meet of the program, and meets may share a site: a
// page counts as a meet's own only when it carries that meet's mark, which the meet's stamp, name
// and first day make; the page is as WriteLivePage writes it, with the mark in a comment after it.
TEST_F(LivePagesTest, APageIsTheOpenMeetsOwnOnlyWhenThatMeetWroteIt)
{
    const QDate day(2026, 3, 5);
    // The blank at the end of the name does not count: the next line gets the same mark without
    // it.
    const QString owner = LivePageOwner("5f0c", "Spring Relays ", day);
    EXPECT_EQ(LivePageOwner("5f0c", "Spring Relays", day), owner);
    EXPECT_FALSE(owner.contains("Spring")) << "the mark tells nothing about the meet";
    // No stamp gives an empty mark, and an empty mark matches no page, on either side, as the two
    // nobody cases below show.
    EXPECT_TRUE(LivePageOwner(QString(), "Spring Relays", day).isEmpty());
    const QString anotherMeet = LivePageOwner("9a31", "Spring Relays", day);

    const QStringList lines = LastEventPageLines(EventPageKind::LastEvent, round(), results(), heading(), 60, false);
    const QStringList other = {"<HTML>", "<PRE>  1 Ames  11.90</PRE>", "</HTML>"};
    // write is a function because some cases write twice; the last write decides whose page it is.
    const struct {
        const char* what;
        std::function<void(const QString& page)> write;
        QString askedBy;
        bool own;
    } cases[] = {
        {"written by the meet", [&](const QString& p) { WriteOwnLivePage(p, lines, owner); }, owner, true},
        {"another meet's", [&](const QString& p) { WriteOwnLivePage(p, lines, anotherMeet); }, owner, false},
        {"the meet renamed since", [&](const QString& p) { WriteOwnLivePage(p, lines, owner); },
         LivePageOwner("5f0c", "Autumn Relays", day), false},
        {"another first day since", [&](const QString& p) { WriteOwnLivePage(p, lines, owner); },
         LivePageOwner("5f0c", "Spring Relays", day.addDays(1)), false},
        {"written without a mark", [&](const QString& p) { WriteLivePage(p, lines); }, owner, false},
        {"written by nobody", [&](const QString& p) { WriteOwnLivePage(p, lines, QString()); }, owner, false},
        {"asked by nobody", [&](const QString& p) { WriteOwnLivePage(p, lines, owner); }, QString(), false},
        {"the meet's, then written over", [&](const QString& p) {
             WriteOwnLivePage(p, lines, owner);
             WriteLivePage(p, other);
         }, owner, false},
        {"another meet's, then the meet's", [&](const QString& p) {
             WriteOwnLivePage(p, other, anotherMeet);
             WriteOwnLivePage(p, lines, owner);
         }, owner, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString page = QDir(programDir()).filePath(QString("page%1.htm").arg(++n));
        c.write(page);
        EXPECT_EQ(IsOwnLivePageFile(page, c.askedBy), c.own) << c.what;
    }
    EXPECT_FALSE(IsOwnLivePageFile(QDir(programDir()).filePath("missing.htm"), owner));

    const QString plain = QDir(programDir()).filePath("plain.htm");
    const QString marked = QDir(programDir()).filePath("marked.htm");
    ASSERT_TRUE(WriteLivePage(plain, lines));
    ASSERT_TRUE(WriteOwnLivePage(marked, lines, owner));
    QFile plainFile(plain), markedFile(marked);
    ASSERT_TRUE(plainFile.open(QIODevice::ReadOnly) && markedFile.open(QIODevice::ReadOnly));
    // Compared byte for byte, so the mark can add its one line at the end but change nothing
    // before it.
    EXPECT_EQ(markedFile.readAll(), plainFile.readAll() + "<!-- Velmora meet " + owner.toLatin1() + " -->\r\n");
    QProcess lint;
    lint.start("xmllint", {"--html", "--noout", marked});
    ASSERT_TRUE(lint.waitForFinished(30000));
    EXPECT_EQ(lint.exitCode(), 0);
    EXPECT_TRUE(lint.readAllStandardError().isEmpty()) << "the marked page is still valid";
}

} // namespace
} // namespace velmora::test
