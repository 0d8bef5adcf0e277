/*
 * Checks the text of the generated web pages from meet rows built in memory, with no database or
 * server involved. Each test fills a MeetTables or a list of rows, calls one of the page builders
 * and compares the result line by line, by sort key or by page stem. The fixture fixes the locale
 * and date format the expected dates depend on and supplies a folder to write into. Expected
 * titles come from common::FormatEventTitle, so the tests pin what stands around a title and not
 * its wording. Some pages are also written to disk and read by xmllint.
 */
#include "web/WebSitePages.h"

#include "common/EventTitles.h"
#include "common/MeetServices.h"
#include "reports/LanguageLabels.h"
#include "run/LivePages.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>

#include <gtest/gtest.h>

using namespace velmora::web;
using namespace Qt::StringLiterals;

namespace velmora::test {
namespace {

// The meet of these tests starts on Saturday 14 June 2008: its pages are named 080614....
const QDate MeetStart(2008, 6, 14);

// Fills only the columns these tests vary. Low age, type, note, division and relay size keep the
// defaults of EventRow, and a test sets them afterwards where it needs them, as with type "C" for
// a race with a team score.
EventRow event(qint64 ptr, int no, const char* letter, const char* gender, float distance, const char* stroke,
               int rounds = 1)
{
    EventRow e;
    e.ptr = ptr;
    e.no = no;
    e.letter = QString::fromLatin1(letter);
    e.gender = QString::fromLatin1(gender);
    // Derived with exact letter case: gender "F" gives sex "W", "M" gives "M", and anything else
    // gives "X", a lower-case "f" included.
    e.sex = e.gender == u"F"_s ? u"W"_s : e.gender == u"M"_s ? u"M"_s : u"X"_s;
    e.indRel = u"I"_s;
    e.trkField = u"T"_s;
    e.stroke = QString::fromLatin1(stroke);
    e.distance = distance;
    // With the low age left alone this is the open range 0 to 109, which section headings show
    // without an age group and which publication keys begin with as 109999.
    e.highAge = 109;
    e.measure = u"M"_s;
    e.rounds = rounds;
    return e;
}

class WebSitePagesTest : public FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        // Expected headings such as "Friday 6/13/2008" need English day names and the month first,
        // so locale, date order and separator are all fixed here instead of being taken from the
        // machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        services.systemFormats.dateOrder = 1;
        services.systemFormats.dateSeparator = u"/"_s;
    }
    void TearDown() override
    {
        // The default locale belongs to the whole process, so it would stay in force for later
        // tests if it were not put back.
        QLocale::setDefault(QLocale::system());
        FolderTest::TearDown();
    }
    // The title without event number or round word. Tests put "#5A " in front and " Prelims", "
    // Finals" or " Score" behind it themselves, which is how they pin those additions.
    QString title(const EventRow& e) const
    {
        return common::FormatEventTitle(e.sex, e.distance, e.stroke, e.lowAge, e.highAge, e.division, e.measure, e.note,
                                        e.type, e.indRel, e.relaySize, true, false, false, services);
    }
    // xmllint's complaints about the page (empty when it reads it as well formed HTML).
    QString lint(const QStringList& lines)
    {
        const QString path = QDir(programDir()).filePath(u"page.htm"_s);
        // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and cannot stand
        // in a function that returns a QString.
        EXPECT_TRUE(run::WriteLivePage(path, lines));
        QProcess xmllint;
        // --noout keeps xmllint from printing the parsed page, so a page it accepts leaves both
        // output streams empty.
        xmllint.start(u"xmllint"_s, {u"--html"_s, u"--noout"_s, path});
        // Waits for the process to end before its output is read, since the complaints are
        // complete only then.
        xmllint.waitForFinished();
        return QString::fromLocal8Bit(xmllint.readAllStandardError() + xmllint.readAllStandardOutput());
    }

    PageTexts texts() const { return {services, labels}; }

    common::BasicMeetServices services;
    reports::MainLanguageLabels labels; // English
};

TEST_F(WebSitePagesTest, TheFixedPagesAreWrittenLineForLineWithCrLf)
{
    const QString frame = QDir(programDir()).filePath(u"index.htm"_s);
    ASSERT_TRUE(run::WriteLivePage(frame, FramePageLines()));
    QFile file(frame);
    // Opened without the Text flag, which would turn CR LF into LF while reading and hide the line
    // ends compared below.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("<HTML><HEAD><TITLE>Meet Results</TITLE>\r\n"
                                         "</HEAD><FRAMESET\r\n"
                                         "cols=250,*><FRAME name=index src=\"evtindex.htm\"><FRAME\r\n"
                                         "marginHeight=1 name=main src=\"main.htm\"></FRAMESET></HTML>\r\n"));

    const QStringList welcome = WelcomePageLines();
    ASSERT_EQ(welcome.size(), 16);
    EXPECT_EQ(welcome.filter(u"<BODY"_s), QStringList{u"<BODY bgColor=#FFFFCC>"_s}) << "one body";
    EXPECT_EQ(welcome.mid(7, 6), (QStringList{u"  Korvex Real Time Results"_s, u" "_s,
                                              u"  Select an event from the index on the left."_s,
                                              u"  If a result is not completed yet click another"_s,
                                              u"  event or use the Back button to return to the"_s, u"  index page."_s}));
    EXPECT_EQ(lint(welcome), QString());

    const QStringList dated = PlaceholderPageLines(u"#1 O'Neil & <Co> 100 Meter Dash"_s, u"Scheduled for June 15, 2008"_s);
    // A schedule line of one space means no date is known. That line is then left out, so the page
    // has 15 lines instead of 16 and everything after the title moves up by one.
    const QStringList undated = PlaceholderPageLines(u"Women 100 Meter Dash"_s, u" "_s);
    EXPECT_EQ(dated.size(), 16);
    EXPECT_EQ(undated.size(), 15);
    // The ampersand and angle brackets are escaped while the apostrophe stays as it is. The title
    // is passed in unescaped, so a caller that escaped it first would get it escaped twice.
    EXPECT_EQ(dated.at(9), u"  #1 O'Neil &amp; &lt;Co&gt; 100 Meter Dash"_s);
    EXPECT_EQ(dated.at(10), u"  Scheduled for June 15, 2008"_s);
    EXPECT_EQ(undated.at(11), u"  Results are not available at this time."_s);
    EXPECT_EQ(dated.at(4), u"<BODY bgColor=#CCFFFF>"_s);
    EXPECT_EQ(lint(dated), QString());
}

// Page names: yymmdd, the round letter, the event number in three digits (a longer one whole),
// the letter, a sub-event's number in two digits or a team-score page's type letter.
TEST_F(WebSitePagesTest, ResultPagesAreNamedByOneRule)
{
    EXPECT_EQ(run::FormatMeetDateCode(MeetStart), u"080614"_s);
    EXPECT_EQ(run::FormatMeetDateCode(QDate(2026, 12, 5)), u"261205"_s);
    // The widths are minimums, not limits: event 1234 with sub-event 3 gives F, 1234 and 03, so
    // F123403, and sub-event 100 of 3B gives F003B100. A letter of one space counts as none
    // (S007R), and an empty round leaves the stem starting with the number (009).
    const struct {
        const char* round;
        int no;
        const char* letter;
        int subEvent; // -1: none
        const char* score;
        const char* stem;
    } cases[] = {
        {"F", 5, "A", -1, "", "F005A"},     {"P", 12, "", -1, "", "P012"},   {"F", 3, "", 4, "", "F00304"},
        {"F", 7, "", -1, "C", "F007C"},     {"F", 1234, "", 3, "", "F123403"}, {"F", 12, "A", 10, "", "F012A10"},
        {"F", 3, "B", 100, "", "F003B100"}, {"", 9, "", -1, "", "009"},      {"S", 7, " ", -1, "R", "S007R"},
    };
    // A negative sub-event becomes an empty optional, so no digits are added. Zero would be passed
    // on as a real number.
    for (const auto& c : cases)
        EXPECT_EQ(run::ResultPageStem(QString::fromLatin1(c.round), c.no, QString::fromLatin1(c.letter),
                                      c.subEvent < 0 ? std::nullopt : std::optional<int>(c.subEvent),
                                      QString::fromLatin1(c.score)),
                  QString::fromLatin1(c.stem))
            << c.stem;
}

// The session order: a heading per session with items (by day and start time), a line per item,
// the combined event's own line after its last sub-event, team-score lines for cross-country.
TEST_F(WebSitePagesTest, TheSessionOrderFollowsTheSchedule)
{
    // The events go in out of number order and come out as the items list them, so the order on
    // the page comes from the schedule and not from the event table.
    MeetTables tables;
    EventRow dash = event(1, 5, "A", "M", 100, "A");
    EventRow hurdles = event(2, 12, "", "F", 100, "E", 2);
    EventRow tri = event(3, 3, "", "M", 0, "5");
    tri.trkField = u"M"_s;
    EventRow cross = event(4, 7, "", "F", 3000, "Q");
    cross.type = u"C"_s;
    tables.events = {tri, dash, cross, hurdles};
    // The first two numbers are the pointers of the event and of the sub-event, the third is the
    // sub-event's number. Items refer to the pointer but pages are named by the number: item 31
    // leads to F00301.
    tables.subEvents = {{3, 31, 1, 100, u"A"_s, u"M"_s, QString()},
                        {3, 32, 2, 7.26f, u"T"_s, u"M"_s, QString()},
                        {3, 33, 3, 400, u"A"_s, u"M"_s, QString()}};
    // Ordered by day then start time: the day-0 session first, the session without items never.
    tables.sessions = {{30, 3, u""_s, 0}, {10, 1, u""_s, 1}, {40, 4, u""_s, 1}, {20, 2, u"A"_s, 2}};
    // Each item holds session, event, sub-event (0 for the event itself) and round. Event 99 and
    // sub-event 77 exist in no table, and such items add no line. The last item has no round, so
    // its page name has no round letter: 080614005A.htm.
    tables.items = {{30, 1, 0, u"F"_s},  {10, 2, 0, u"P"_s},  {10, 3, 31, u"F"_s}, {10, 99, 0, u"F"_s},
                    {10, 3, 77, u"F"_s}, {20, 3, 33, u"F"_s}, {20, 2, 0, u"F"_s},  {20, 4, 0, u"F"_s},
                    {20, 1, 0, u""_s}};
    QStringList page;
    WriteSessionOrder(page, tables, u"080614"_s, MeetStart, texts());

    const QString triKind = u"Tri"_s;
    // A sub-event is titled with the sex and ages of its combined event, here M and 0 to 109,
    // together with its own distance, stroke, measure and note.
    const auto sub = [&](const SubEventRow& s) {
        return common::FormatEventTitle(u"M"_s, s.distance, s.stroke, 0, 109, 0, s.measure, s.note, u" "_s, u"I"_s, 4,
                                        true, false, false, services);
    };
    // Session days count from the meet's first day as day 1, so day 0 is Friday the 13th and day 2
    // is Sunday the 15th. Sub-event 3 has the highest number of its event, so the line for the
    // whole event, F003, follows it although no item asks for it. The hurdles have two rounds and
    // therefore carry a round word.
    const QStringList expected{
        u"<hr>"_s, u"<font color=#CC0033>"_s, u"<h2>Results Session 3"_s, u"Friday 6/13/2008</h2>"_s, u"</font>"_s,
        u" "_s, u"<p>"_s,
        u"<a href=\"080614F005A.htm\" target=main>#5A "_s + title(dash) + u"</a><br>"_s, // one round: no round word
        u"<hr>"_s, u"<font color=#CC0033>"_s, u"<h2>Results Session 1"_s, u"Saturday 6/14/2008</h2>"_s, u"</font>"_s,
        u" "_s, u"<p>"_s,
        u"<a href=\"080614P012.htm\" target=main>#12 "_s + title(hurdles) + u" Prelims</a><br>"_s,
        u"<a href=\"080614F00301.htm\" target=main>"_s + triKind + u": #1 "_s + sub(tables.subEvents[0]) + u" </a><br>"_s,
        u"<hr>"_s, u"<font color=#CC0033>"_s, u"<h2>Results Session 2A"_s, u"Sunday 6/15/2008</h2>"_s, u"</font>"_s,
        u" "_s, u"<p>"_s,
        u"<a href=\"080614F00303.htm\" target=main>"_s + triKind + u": #3 "_s + sub(tables.subEvents[2]) + u" </a><br>"_s,
        u"<a href=\"080614F003.htm\" target=main>#3 "_s + title(tri) + u"</a><br>"_s,
        u"<a href=\"080614F012.htm\" target=main>#12 "_s + title(hurdles) + u" Finals</a><br>"_s,
        u"<a href=\"080614F007.htm\" target=main>#7 "_s + title(cross) + u"</a><br>"_s,
        u"<a href=\"080614F007C.htm\" target=main>#7 "_s + title(cross) + u" Score</a><br>"_s,
        u"<a href=\"080614005A.htm\" target=main>#5A "_s + title(dash) + u"</a><br>"_s,
    };
    EXPECT_EQ(page, expected) << page.join(u'\n').toStdString();
}

// Event number order: each event by number, its team-score row and its sub-events right after.
// Publication order: high age, then low age downwards, individual before relay, combined events
// first, kind, distance (fixed width, whatever the decimal separator).
TEST_F(WebSitePagesTest, TheSectionsCarryTheKeysOfTheirOrder)
{
    MeetTables tables;
    EventRow cross = event(7, 7, "", "F", 3000, "Q");
    cross.type = u"C"_s;
    EventRow decathlon = event(12, 12, "", "M", 0, "1");
    decathlon.trkField = u"M"_s;
    EventRow lower = event(20, 20, "", "f", 100, "A"); // no section for a lower-case gender
    EventRow mile = event(21, 21, "", "F", 1609.3f, "Q");
    mile.type = u"C"_s;
    EventRow youth = event(22, 22, "", "F", 100, "A");
    youth.lowAge = 15;
    youth.highAge = 18;
    tables.events = {cross, decathlon, lower, mile, youth};
    // Ten sub-events take the number to two digits, which shows that the key and the page stem
    // keep their width: "012 10" and 01210.
    for (int n = 1; n <= 10; ++n)
        tables.subEvents.push_back({12, 100 + n, n, 100, u"A"_s, u"M"_s, QString()});

    const IndexSections byNumber = GatherIndexSections(tables, IndexOrder::EventNumber, texts());
    // Two rows each for the two races with a team score and one for the youth event. The event
    // with gender "f" is in none of the three sections, mixed included.
    ASSERT_EQ(byNumber.women.size(), 5u);
    EXPECT_EQ(byNumber.women[0].sortKey, u"007 00"_s);
    EXPECT_EQ(byNumber.women[1].sortKey, u"007 01"_s);
    EXPECT_EQ(byNumber.women[0].pageStem, u"007"_s);
    EXPECT_EQ(byNumber.women[1].pageStem, u"007C"_s);
    EXPECT_EQ(byNumber.women[0].linkText, u"#7 "_s + title(cross));
    EXPECT_EQ(byNumber.women[1].linkText, u"#7 "_s + title(cross) + u" Score"_s);
    EXPECT_EQ(byNumber.women[1].rounds, 1);
    ASSERT_EQ(byNumber.men.size(), 11u);
    EXPECT_EQ(byNumber.men[10].sortKey, u"012 10"_s);
    EXPECT_EQ(byNumber.men[10].pageStem, u"01210"_s);
    // Index 0 is the combined event itself, so index 4 is its sub-event number 4.
    EXPECT_TRUE(byNumber.men[4].linkText.startsWith(u"Dec: #4 "_s)) << byNumber.men[4].linkText.toStdString();
    EXPECT_EQ(byNumber.men[4].rounds, 1);
    EXPECT_TRUE(byNumber.mixed.empty());

    const IndexSections published = GatherIndexSections(tables, IndexOrder::Publication, texts());
    ASSERT_EQ(published.women.size(), 5u);
    EXPECT_EQ(published.women[4].sortKey, u"018984IZA00 000100.000"_s);
    EXPECT_EQ(published.women[4].linkText, title(youth)) << "no number in front";
    EXPECT_EQ(published.women[0].sortKey, u"109999IZQ00 003000.000"_s);
    EXPECT_EQ(published.women[1].sortKey, u"109999IZQ01 003000.000"_s) << "a team score carries Z";
    // Combined events carry M where others carry Z, which sorts them first. A sub-event adds its
    // number and its own stroke, so sub-event 3 reads M, 1, 03, A and then its distance.
    EXPECT_EQ(published.men[0].sortKey, u"109999IM100 000000.000"_s);
    EXPECT_EQ(published.men[3].sortKey, u"109999IM103A000100.000"_s);

    // Sorted: the youth event (high age 18) first, then the races by distance, then their scores.
    QStringList page;
    // The rows were gathered in table order and are sorted only here. The 00 of a race and the 01
    // of its score stand before the distance in the key, so both scores come after both races and
    // not each behind its own.
    WriteIndexSection(page, published.women, u"l_women"_s, u"080614"_s, texts());
    const QStringList links = page.filter(u"<a href"_s);
    ASSERT_EQ(links.size(), 5);
    EXPECT_TRUE(links[0].contains(u"080614F022.htm"_s));
    EXPECT_TRUE(links[1].contains(u"080614F021.htm"_s)) << "1609.3 before 3000";
    EXPECT_TRUE(links[2].contains(u"080614F007.htm"_s));
    EXPECT_TRUE(links[3].contains(u"080614F021C.htm"_s));
    EXPECT_TRUE(links[4].contains(u"080614F007C.htm"_s));
}

TEST_F(WebSitePagesTest, ASectionIsHeadedWheneverItsAgeRangeChanges)
{
    const auto row = [](const char* key, int rounds, int low, int high, const char* sex, const char* stem) {
        return IndexSectionRow{QString::fromLatin1(key), rounds, u"Link "_s + QString::fromLatin1(stem),
                               QString::fromLatin1(stem), low, high, QString::fromLatin1(sex)};
    };
    // Given out of key order on purpose. Row 003 returns to the ages of row 001 after another
    // range, row 005 changes the sex but not the ages, and row 006 has a sex letter with no word
    // for it.
    IndexSection rows{row("003 00", 1, 11, 12, "G", "003"), row("001 00", 4, 11, 12, "G", "001"),
                      row("002 00", 0, 13, 14, "W", "002"), row("004 00", 2, 0, 109, "G", "004"),
                      row("005 00", 1, 0, 109, "W", "005"), row("006 00", 1, 15, 16, "Z", "006")};
    QStringList page;
    WriteIndexSection(page, rows, u"l_women"_s, u"080614"_s, texts());
    const QString girls = u"<h2>Results "_s + common::GetGenderWord(u"G"_s, services) + u" "_s
                          + common::FormatAgeGroup(11, 12, false, services) + u"</h2>"_s;
    // Only a change of ages against the row before starts a heading, so the girls' heading appears
    // twice while 005 follows 004 without one. The range 0 to 109 takes the section's own word,
    // Women, even though row 004 has sex G. Four rounds are linked as P, Q, S, F and two as P, F;
    // a single round is F with no round word. The unknown sex Z leaves two spaces in its heading.
    const QStringList expected{
        u"<hr>"_s, u"<font color=#CC0033>"_s, girls, u"</font>"_s, u" "_s, u"<p>"_s,
        u"<a href=\"080614P001.htm\" target=main>Link 001 Prelims </a><br>"_s,
        u"<a href=\"080614Q001.htm\" target=main>Link 001 Qtrs </a><br>"_s,
        u"<a href=\"080614S001.htm\" target=main>Link 001 Semis </a><br>"_s,
        u"<a href=\"080614F001.htm\" target=main>Link 001 Finals </a><br>"_s,
        u"<hr>"_s, u"<font color=#CC0033>"_s,
        u"<h2>Results "_s + common::GetGenderWord(u"W"_s, services) + u" "_s
            + common::FormatAgeGroup(13, 14, false, services) + u"</h2>"_s,
        u"</font>"_s, u" "_s, u"<p>"_s, // a row of 0 rounds: its heading, no link
        u"<hr>"_s, u"<font color=#CC0033>"_s, girls, u"</font>"_s, u" "_s, u"<p>"_s,
        u"<a href=\"080614F003.htm\" target=main>Link 003 </a><br>"_s,
        u"<hr>"_s, u"<font color=#CC0033>"_s, u"<h2>Results Women</h2>"_s, u"</font>"_s, u" "_s, u"<p>"_s,
        u"<a href=\"080614P004.htm\" target=main>Link 004 Prelims </a><br>"_s,
        u"<a href=\"080614F004.htm\" target=main>Link 004 Finals </a><br>"_s,
        u"<a href=\"080614F005.htm\" target=main>Link 005 </a><br>"_s,
        u"<hr>"_s, u"<font color=#CC0033>"_s,
        u"<h2>Results  "_s + common::FormatAgeGroup(15, 16, false, services) + u"</h2>"_s,
        u"</font>"_s, u" "_s, u"<p>"_s,
        u"<a href=\"080614F006.htm\" target=main>Link 006 </a><br>"_s,
        u"</p>"_s,
    };
    EXPECT_EQ(page, expected) << page.join(u'\n').toStdString();

    QStringList empty;
    // A section without rows adds nothing at all, not even the closing paragraph tag.
    WriteIndexSection(empty, {}, u"l_men"_s, u"080614"_s, texts());
    EXPECT_TRUE(empty.isEmpty());
}

// The whole page in each order: its head (one date or two), the meet's texts escaped, and
// xmllint reads it as well formed.
TEST_F(WebSitePagesTest, TheEventIndexIsWellFormedInEveryOrder)
{
    MeetTables tables;
    EventRow dash = event(1, 5, "A", "M", 100, "A", 3);
    // The note becomes part of the event title, so markup characters reach the page through the
    // links as well as through the meet name.
    dash.note = u"O'Neil & <Co>"_s;
    EventRow cross = event(4, 7, "", "F", 3000, "Q");
    cross.type = u"R"_s;
    tables.events = {dash, cross};
    tables.sessions = {{10, 1, u""_s, 1}};
    tables.items = {{10, 1, 0, u"P"_s}, {10, 4, 0, u"F"_s}};
    // Start and end are the same day, which prints one date. The space at the end of the name is
    // kept and shows up as the first of two spaces in the heading line.
    IndexHead head{u"O'Neil & <Co> Invitational "_s, MeetStart, MeetStart, u"1.2.3"_s};
    for (const IndexOrder order : {IndexOrder::Session, IndexOrder::EventNumber, IndexOrder::Publication}) {
        const QStringList page = EventIndexPageLines(tables, head, order, texts());
        EXPECT_EQ(page.at(3), u"<H2 align=center><FONT color=#CC0033>O'Neil &amp; &lt;Co&gt; Invitational  </FONT></H2>"_s);
        EXPECT_EQ(page.at(5), u"<p align=center>6/14/2008<br>"_s);
        EXPECT_EQ(page.at(8), u"<p align=center>Created by Velmora 1.2.3"_s);
        EXPECT_EQ(page.mid(page.size() - 3), (QStringList{u"</font>"_s, u"</body>"_s, u"</html>"_s}));
        // The lines are joined without a separator so that one search covers the heading and all
        // links.
        EXPECT_FALSE(page.join(QString()).contains(u"<Co>"_s));
        EXPECT_EQ(lint(page), QString()) << int(order);
    }
    // Two days later makes start and end differ, and the head then shows both dates.
    head.meetEnd = MeetStart.addDays(2);
    EXPECT_EQ(EventIndexPageLines({}, head, IndexOrder::Session, texts()).at(5),
              u"<p align=center>6/14/2008 - 6/16/2008<br>"_s);
    EXPECT_EQ(EventIndexPageLines({}, head, IndexOrder::Publication, texts()).size(), 16) << "head and end only";
}

TEST_F(WebSitePagesTest, PlaceholderRowsCoverEveryRoundScoreAndSubEvent)
{
    MeetTables tables;
    EventRow four = event(1, 5, "A", "M", 100, "A", 4);
    // A race of type R gets one score page however many rounds it has, listed directly after its
    // final: F007, F007R, P007.
    EventRow road = event(2, 7, "", "F", 5000, "Q", 2);
    road.type = u"R"_s;
    EventRow tri = event(3, 3, "B", "M", 0, "9");
    tri.trkField = u"M"_s;
    EventRow lower = event(4, 8, "", "M", 0, "1");
    lower.trkField = u"m"_s; // no combined event
    // Event 8 has a sub-event row below, but without the upper-case M it is not treated as a
    // combined event, so only F008 is listed and no F00801.
    tables.events = {four, road, tri, lower};
    // Sub-events entered out of number order: listed by Mult_ptr.
    tables.subEvents = {{3, 40, 2, 100, u"A"_s, u"M"_s, QString()}, {3, 41, 1, 400, u"A"_s, u"M"_s, QString()},
                        {4, 50, 1, 100, u"A"_s, u"M"_s, QString()}};
    tables.sessions = {{10, 1, QString(), 1}, {20, 2, QString(), 3}};
    // Dates are looked up per page, by event, sub-event and round together. Session 20 is on day
    // 3, so the final of event 1 falls on June 16 while its preliminaries in session 10 fall on
    // June 14. Session 99 is not in the table.
    tables.items = {{20, 1, 0, u"F"_s}, {10, 1, 0, u"P"_s}, {20, 3, 41, u"F"_s}, {10, 3, 0, u"F"_s}, {99, 2, 0, u"F"_s}};

    const PlaceholderPageList list = BuildPlaceholderPageList(tables, MeetStart, texts());
    QStringList stems;
    for (const PlaceholderRow& row : list)
        stems << row.PageStem;
    // Rounds are listed final first, then P, S and Q, unlike the running order of the index links.
    EXPECT_EQ(stems, (QStringList{u"F005A"_s, u"P005A"_s, u"S005A"_s, u"Q005A"_s, u"F007"_s, u"F007R"_s, u"P007"_s,
                                  u"F003B"_s, u"F003B02"_s, u"F003B01"_s, u"F008"_s}));
    EXPECT_EQ(list[0].PageTitle, title(four) + u" Finals"_s);
    EXPECT_EQ(list[0].ScheduleLine, u"Scheduled for June 16, 2008"_s);
    EXPECT_EQ(list[1].ScheduleLine, u"Scheduled for June 14, 2008"_s);
    // No item schedules the semifinals, so the line is one space, the value for which the
    // placeholder page leaves its date out.
    EXPECT_EQ(list[2].ScheduleLine, u" "_s);
    EXPECT_EQ(list[5].PageTitle, title(road) + u" Score"_s);
    EXPECT_EQ(list[4].ScheduleLine, u" "_s) << "its session is gone";
    EXPECT_EQ(list[7].PageTitle, title(tri)) << "one round: no round word";
    EXPECT_EQ(list[7].ScheduleLine, u"Scheduled for June 14, 2008"_s);
    EXPECT_TRUE(list[8].PageTitle.startsWith(u"Oct: #2 "_s)) << list[8].PageTitle.toStdString();
    // Sub-event 40 has no item of its own and does not take over the June 14 date of its combined
    // event.
    EXPECT_EQ(list[8].ScheduleLine, u" "_s);
    EXPECT_EQ(list[9].ScheduleLine, u"Scheduled for June 16, 2008"_s);
}

TEST_F(WebSitePagesTest, TheSiteListingIsSplitAndComparedWithoutLetterCase)
{
    EXPECT_EQ(SplitListingReply(u"ab\r\n080614F005A.htm\r\n"_s), (QStringList{u"ab"_s, u"080614F005A.htm"_s}));
    // A single character before a line break is not a name by itself: the break is dropped and the
    // character joins the text that follows, whereas the two characters of the case above stand
    // alone.
    EXPECT_EQ(SplitListingReply(u"a\r\n080614F005A.htm\r\n"_s), (QStringList{u"a080614F005A.htm"_s}));
    // A name counts only once its line break has arrived, so the unfinished last one is left out.
    EXPECT_EQ(SplitListingReply(u"080614F005A.htm\r\n080614F006.htm"_s), (QStringList{u"080614F005A.htm"_s}));
    EXPECT_TRUE(SplitListingReply(u"080614F5.htm"_s + u"\r"_s).isEmpty()) << "13 characters: too short";
    EXPECT_TRUE(SplitListingReply(u"X"_s).isEmpty());

    PlaceholderPageList list(10);
    for (int i = 0; i < 10; ++i)
        list[size_t(i)].PageStem = u"F"_s + QString::number(i + 1).rightJustified(3, u'0');
    // Only the first of these matches a page. Apart from letter case the whole name must be equal,
    // so a trailing space or a folder in front makes it a different name.
    QStringList listed{u"080614f001.HTM"_s, u"080614F002.htm "_s, u"results/080614F003.htm"_s};
    for (int i = 4; i <= 10; ++i)
        listed << u"080614F"_s + QString::number(i).rightJustified(3, u'0') + u".htm"_s;
    listed << u"080614F098.htm"_s << u"080614F099.htm"_s << u"080614F097.htm"_s; // pages of deleted events
    // The result holds indexes into the list, so 1 and 2 stand for F002 and F003. The site lists
    // 13 names for 10 pages, yet two are still reported: names are matched and not counted.
    EXPECT_EQ(MissingPlaceholderRows(list, listed, u"080614"_s), (std::vector<int>{1, 2}));
    EXPECT_TRUE(MissingPlaceholderRows({}, listed, u"080614"_s).empty());
}

} // namespace
} // namespace velmora::test
