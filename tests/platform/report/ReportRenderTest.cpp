// Renders the sample templates to PDF and reads the pages back with pdftotext and zbarimg.
#include "ReportFixture.h"

#include "platform/db/Database.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

namespace velmora::test {
namespace {

using report::ReportEngine;

// Letter paper, 36pt margins, two columns 261pt wide with an 18pt gap; the body lies between
// the 60pt page header and the 20pt page footer.
QRectF columnArea(int column) { return QRectF(36 + column * (261 + 18), 96, 261, 640); }

// One recognised body line and where it was found. Pages count from 1 and columns from 0, as
// pdfText and columnArea take them. A heading leaves athlete empty but fills team, so team can be
// compared across both kinds of line.
struct Placed {
    int page = 0;
    int column = 0;
    bool header = false; // a team heading
    QString team;        // "01"
    QString athlete;     // "01-07"
    QString text;
};

// The body lines of every column in reading order: page by page, column by column.
std::vector<Placed> readColumns(const QString& pdf, int pages, int columns)
{
    // Both patterns may match anywhere in a line, so a captain's mark or a coach after the name
    // does no harm. The digits are captured as text, leading zero kept: "Athlete 01-07" gives team
    // "01" and athlete "01-07".
    static const QRegularExpression athletePattern(QStringLiteral("Athlete (\\d\\d)-(\\d\\d)"));
    static const QRegularExpression teamPattern(QStringLiteral("Club (\\d\\d)"));
    std::vector<Placed> out;
    for (int page = 1; page <= pages; ++page) {
        for (int column = 0; column < columns; ++column) {
            const QString text = pdfText(pdf, page, columnArea(column));
            for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                Placed p{page, column, false, {}, {}, line};
                // The athlete pattern is tried first, so a line that held both an athlete and a
                // club would count as an athlete and not as a heading.
                if (const auto m = athletePattern.match(line); m.hasMatch()) {
                    p.team = m.captured(1);
                    p.athlete = m.captured(1) + QLatin1Char('-') + m.captured(2);
                } else if (const auto t = teamPattern.match(line); t.hasMatch()) {
                    p.header = true;
                    p.team = t.captured(1);
                } else {
                    // A line that matches neither pattern is dropped without a failure. A test
                    // that has to notice stray text must read the lines itself, as the wide
                    // heading test does.
                    continue; // column headings
                }
                out.push_back(p);
            }
        }
    }
    return out;
}

// Drops the headings but keeps the print order and any repeats, so one comparison with
// expectedOrder finds a row that is missing, printed twice or out of place.
QStringList athletesOf(const std::vector<Placed>& lines)
{
    QStringList list;
    for (const Placed& p : lines)
        if (!p.header)
            list << p.athlete;
    return list;
}

// Cuts the eight characters of "Athlete " from each name, which leaves "01-07", and sorts the rest
// as text. Text order equals team and athlete order only while both numbers have two digits: a
// team of 100 would put "15-100" before "15-11".
QStringList expectedOrder(const std::vector<Athlete>& roster)
{
    QStringList list;
    for (const Athlete& a : roster)
        list << a.name.mid(8);
    list.sort();
    return list;
}

// Adds nothing to the fixture; it gives these tests a suite name of their own and a base for the
// parameterised suite below.
class ReportRenderTest : public ReportTest {};

// Twenty teams of 2 to 24 athletes and one of 70, taller than a column.
const std::vector<int> kTeamSizes = {5, 12, 19, 3, 10, 17, 24, 8, 15, 22, 6, 13, 20, 4, 70, 18, 2, 9, 16, 23, 7};
// Counted from 1 like the printed team numbers, so it is element 14 of kTeamSizes, the 70. It has
// to move along when sizes are added or removed before that element.
constexpr int kTallTeam = 15;

// Prints the sample with each team kept together and checks the result from outside: page
// furniture first, then the order of the rows, then where each team's lines fell, and last the
// items that depend on switches and lookups.
TEST_F(ReportRenderTest, GroupedTwoColumnListKeepsTeamsTogetherInSortOrder)
{
    const auto roster = makeRoster(kTeamSizes);
    writeDatabases(roster);
    const QString pdf = outputPath();
    ReportEngine engine;
    prepareEngine(engine, installTemplate(QStringLiteral("roster_by_team.rpt")), pdf);
    // Set after the template is loaded by prepareEngine and before print, which is when the text
    // is used. The page loop below looks for it on every page.
    engine.setFormula(QStringLiteral("FOOTNOTE"), QStringLiteral("Printed for the referee"));
    // A failed print ends the test here, with the engine's own message, since all later checks
    // read the PDF it should have written.
    ASSERT_EQ(engine.print(), 0) << engine.lastErrorText().toStdString();

    const int pages = pdfPages(pdf);
    ASSERT_GE(pages, 4);
    // The engine's count is compared with the one read from the file, so the two are found
    // independently of each other.
    EXPECT_EQ(engine.lastPageCount(), pages);

    // Page header and footer on every page, with the right numbers.
    for (int page = 1; page <= pages; ++page) {
        // Read without an area, because the header and footer lie outside the rectangles
        // columnArea gives.
        const QString text = pdfText(pdf, page);
        EXPECT_EQ(text.count(QStringLiteral("Velmora Spring Invitational")), 1) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("Athletes by Team"))) << page;
        // The gaps around the date may come back from the PDF as two blanks or as one; either is
        // accepted if both gaps are alike. On page 2 of 5 the line ends in "Page 2 of 5", so the
        // total must already be right on the first page.
        EXPECT_TRUE(text.contains(QStringLiteral("10:15 AM  5/17/2025  Page %1 of %2").arg(page).arg(pages))
                    || text.contains(QStringLiteral("10:15 AM 5/17/2025 Page %1 of %2").arg(page).arg(pages)))
            << page << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Printed for the referee"))) << page;
    }

    const std::vector<Placed> lines = readColumns(pdf, pages, 2);
    // Every row once, in the order of the sort field; both columns used, down then across.
    EXPECT_EQ(athletesOf(lines), expectedOrder(roster));
    // Column 1 is the right-hand one. Without this check a report that used the left column alone
    // would still pass the order check above.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const Placed& p) { return p.page == 1 && p.column == 1; }));

    // The places each team touches, as pairs of page and column. The page belongs in the key
    // because column 0 exists on each page, and a set counts a column once however many rows it
    // holds, so its size is the number of columns a team is spread over.
    std::map<QString, std::set<std::pair<int, int>>> columnsOfTeam;
    std::map<QString, int> headers;
    // Starts empty, so an athlete printed before the first heading differs from it and fails.
    QString current;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Placed& p = lines[i];
        if (p.header) {
            ++headers[p.team];
            current = p.team;
            // Never orphaned: the next line is the team's first athlete, in the same column.
            ASSERT_LT(i + 1, lines.size());
            // Reading the next element relies on the bounds check just above, which ends the test
            // when a heading is the very last line.
            EXPECT_EQ(lines[i + 1].athlete, p.team + QStringLiteral("-01"));
            EXPECT_EQ(std::make_pair(lines[i + 1].page, lines[i + 1].column), std::make_pair(p.page, p.column));
        } else {
            EXPECT_EQ(p.team, current) << "athlete before its team heading: " << p.text.toStdString();
        }
        // Headings are entered as well as athletes, so a heading parted from its rows would raise
        // its team's count to two columns.
        columnsOfTeam[p.team].insert({p.page, p.column});
    }
    for (size_t t = 0; t < kTeamSizes.size(); ++t) {
        // The index counts from 0 and teams from 1; the number is padded to two digits to match
        // the captured text, so index 0 becomes "01".
        const QString team = QStringLiteral("%1").arg(int(t) + 1, 2, 10, QLatin1Char('0'));
        // Looking up a team that was never printed adds it with a count of 0, which fails here
        // like a heading printed twice.
        EXPECT_EQ(headers[team], 1) << team.toStdString();
        // The tall team is the one exception to keeping together: it cannot fit in any column, so
        // it must be split and must not be lost or run past the foot.
        if (int(t) + 1 == kTallTeam)
            EXPECT_GE(columnsOfTeam[team].size(), 2u) << "a team taller than a column is split";
        else
            EXPECT_EQ(columnsOfTeam[team].size(), 1u) << "team " << team.toStdString() << " was split";
    }

    // The text of the whole document. The athletes' numbers have five digits and begin with 70,
    // like the 70009 in the bar code test, so the word boundaries in the pattern keep it from
    // matching part of a longer number.
    const QString all = pdfText(pdf);
    // Numbers are hidden while the switch is off; the captain's mark shows only on captains.
    EXPECT_FALSE(all.contains(QRegularExpression(QStringLiteral("\\b70\\d\\d\\d\\b"))));
    EXPECT_FALSE(all.contains(QStringLiteral("Num")));
    // There is one captain to a team, so the mark must appear as often as there are teams. A mark
    // shown on every athlete, or on none, gives another count.
    EXPECT_EQ(all.count(QStringLiteral("(Capt.)")), int(kTeamSizes.size()));
    // Labels come from the language row; the coach from the meet database, when there is one.
    EXPECT_TRUE(all.contains(QStringLiteral("Nombre")));
    EXPECT_TRUE(all.contains(QStringLiteral("Marca")));
    // Team 03 has a coach and prints him once, with its one heading; for team 02 no such text may
    // appear at all.
    EXPECT_EQ(all.count(QStringLiteral("Coach: Coach 03")), 1);
    EXPECT_FALSE(all.contains(QStringLiteral("Coach 02")));
}

TEST_F(ReportRenderTest, HiddenItemShowsWhenItsConditionHolds)
{
    const auto roster = makeRoster({3, 2});
    // The same template as in the test above, where the switch was left at its default and no
    // number showed. Both tests together prove that the item follows the data and is not fixed
    // either way.
    writeDatabases(roster, /*includeNumbers=*/true);
    const QString pdf = outputPath();
    ReportEngine engine;
    prepareEngine(engine, installTemplate(QStringLiteral("roster_by_team.rpt")), pdf);
    ASSERT_EQ(engine.print(), 0) << engine.lastErrorText().toStdString();
    const QString all = pdfText(pdf);
    // The gap between a number and its name may be read back as one, two or three blanks. Number
    // and name are looked for as one text, so a number printed beside another athlete's name does
    // not count.
    for (const Athlete& a : roster)
        EXPECT_TRUE(all.contains(QStringLiteral("%1   %2").arg(a.number).arg(a.name))
                    || all.contains(QStringLiteral("%1  %2").arg(a.number).arg(a.name))
                    || all.contains(QStringLiteral("%1 %2").arg(a.number).arg(a.name)))
            << a.name.toStdString() << all.toStdString();
    // The heading over the numbers follows the same switch as the numbers themselves; the first
    // test checks that it is absent.
    EXPECT_TRUE(all.contains(QStringLiteral("Num")));
}

TEST_F(ReportRenderTest, GroupsNotKeptTogetherSplitButNeverLeaveAHeadingAtTheFoot)
{
    const auto roster = makeRoster(kTeamSizes);
    writeDatabases(roster);
    const QString pdf = outputPath();
    ReportEngine engine;
    // The variant is a copy of the sample under another file name with one piece of its text
    // replaced, so this test differs from the first in that one setting.
    prepareEngine(engine,
                  installVariant(QStringLiteral("roster_by_team.rpt"), QStringLiteral("split.rpt"),
                                 QStringLiteral("\"keepTogether\": true"), QStringLiteral("\"keepTogether\": false")),
                  pdf);
    ASSERT_EQ(engine.print(), 0) << engine.lastErrorText().toStdString();
    const std::vector<Placed> lines = readColumns(pdf, pdfPages(pdf), 2);
    EXPECT_EQ(athletesOf(lines), expectedOrder(roster));
    int splitTeams = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        // With groups free to split, a heading still needs a row under it in the same column. Only
        // its place is checked here; that the row is of the right team follows from the order
        // check above.
        if (lines[i].header) {
            ASSERT_LT(i + 1, lines.size());
            EXPECT_EQ(std::make_pair(lines[i + 1].page, lines[i + 1].column),
                      std::make_pair(lines[i].page, lines[i].column))
                << "heading of team " << lines[i].team.toStdString() << " left at the foot of a column";
        } else if (i > 0 && !lines[i - 1].header && lines[i - 1].team == lines[i].team
                   && lines[i - 1].column != lines[i].column) {
            // Two athletes of one team in a row, with no heading between them, lie in different
            // columns: the team was split there. Comparing the columns alone is enough with two of
            // them, since going from page 1, column 1 to page 2, column 0 changes the column
            // number too.
            ++splitTeams;
        }
    }
    EXPECT_GE(splitTeams, 2); // filled to the foot of each column
}

// Edits the sample's JSON as text: the groups may split, their header repeats, and a "(continued)"
// item is added to it. The printed columns then show whether each heading is a first one or a
// repeated one.
TEST_F(ReportRenderTest, ARepeatedHeadingOpensEveryColumnItsGroupContinuesIn)
{
    const auto roster = makeRoster(kTeamSizes);
    writeDatabases(roster);
    QFile sample(installTemplate(QStringLiteral("roster_by_team.rpt")));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    QString json = QString::fromUtf8(sample.readAll());
    json.replace(QStringLiteral("\"keepTogether\": true,"), QStringLiteral("\"keepTogether\": false, \"repeatHeader\": true,"));
    const QString teamItem = QStringLiteral("\"font\": { \"size\": 10, \"bold\": true } },");
    // QString::replace does nothing when the text is not found, so this makes sure the anchor is
    // in the sample. Without it the new item might be missing and the failures further down would
    // be hard to explain.
    ASSERT_TRUE(json.contains(teamItem));
    // The anchor is the end of an existing header item with its comma. It is put back unchanged
    // and the new item follows it, itself ending in a comma, so the list stays valid JSON for
    // whatever item comes next.
    json.replace(teamItem, teamItem
                               + QString::fromUtf8(R"json( { "type": "text", "text": "(continued)", "x": 100, "y": 5,
        "w": 44, "h": 11, "font": { "size": 7 }, "visible": { "continued": true } },)json"));
    const QString pdf = outputPath();
    ReportEngine engine;
    prepareEngine(engine, writeTemplate(QStringLiteral("repeat.rpt"), json.toUtf8()), pdf);
    ASSERT_EQ(engine.print(), 0) << engine.lastErrorText().toStdString();

    const int pages = pdfPages(pdf);
    const std::vector<Placed> lines = readColumns(pdf, pages, 2);
    EXPECT_EQ(athletesOf(lines), expectedOrder(roster));
    int continued = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        // A line is the first of its column when it is the first of all or when the page or the
        // column differs from the line before. Both are compared, since consecutive lines may also
        // lie in the same column of different pages.
        const bool columnTop = i == 0 || lines[i - 1].page != lines[i].page || lines[i - 1].column != lines[i].column;
        if (!columnTop)
            continue;
        // Every column opens with a team's heading, repeated when the team goes on from before.
        ASSERT_TRUE(lines[i].header) << "column " << lines[i].page << "/" << lines[i].column << " opens with "
                                     << lines[i].text.toStdString();
        // Reading order makes the line before the last one of the previous column. If it belongs
        // to the same team, the heading here is a repeat and must say so; a new team that happens
        // to open a column must not.
        const bool goesOn = i > 0 && lines[i - 1].team == lines[i].team;
        EXPECT_EQ(lines[i].text.contains(QStringLiteral("(continued)")), goesOn) << lines[i].text.toStdString();
        continued += goesOn ? 1 : 0;
    }
    EXPECT_GE(continued, 3); // the tall team spans three columns, other teams split at column feet
    // Counts the word over the whole document. Equal numbers mean that it stands at the column
    // tops counted above and nowhere else, for instance not on a first heading in mid-column.
    EXPECT_EQ(pdfText(pdf).count(QStringLiteral("(continued)")), continued);
}

// Rounds of a plain-text list, each under its column headings (level 1) and its sexes' headings
// (level 2): women and men of sizes that end pages at every place of a block, some lines with a
// series line after them. Returns the rows written; a line's block is 2 with its series, else 1.
struct PlainRow {
    int round;
    // 0 for a row that is a result or its series line, 1 for the column headings and their rule, 2
    // for a sex heading. The template names this field under "headingRows".
    int level;
    // How many lines of room the row asks for, itself included. 0 marks a row whose place an
    // earlier row has already asked for, such as a series line after its result.
    int lookAhead;
    QString text;
};
std::vector<PlainRow> plainRounds()
{
    std::vector<PlainRow> rows;
    for (int round = 1; round <= 40; ++round) {
        // The widths match those of the result lines below: "Name" starts after 5 characters,
        // "Team" at 26, and "Mark" ends at 26 + 17 + 4 = 47. The test measures that right edge on
        // the page, so a change here needs the same change there.
        rows.push_back({round, 1, 5, QStringLiteral("     Name").leftJustified(26) + QStringLiteral("Team").leftJustified(17)
                                         + QStringLiteral("Mark")});
        rows.push_back({round, 1, 0, QString(46, QLatin1Char('='))});
        // Rounds with even numbers have series lines. The test relies on this when it decides from
        // a round's number whether a result may end a page.
        const bool series = round % 2 == 0;
        for (const QString& sex : {QStringLiteral("Women"), QStringLiteral("Men")}) {
            // Looks at the row added last. Women follow the rule, a row of level 1, and ask for 0;
            // Men follow a result or series row of level 0 and ask for 1.
            rows.push_back({round, 2, rows.back().level == 1 ? 0 : 1, sex});
            // Gives from 1 to 37 lines, different from block to block. Round 1 has 1 + (7 + 25) %
            // 37 = 33 women and 1 + (7 + 15) % 37 = 23 men. The largest size keeps the line number
            // within two digits, which the id needs.
            const int lines = 1 + (round * 7 + int(sex.size()) * 5) % 37;
            for (int i = 1; i <= lines; ++i) {
                const QString id = QStringLiteral("%1-%2%3").arg(round, 2, 10, QLatin1Char('0')).arg(sex.at(0)).arg(i, 2, 10, QLatin1Char('0'));
                rows.push_back({round, 0, series ? 2 : 1,
                                QStringLiteral("%1 %2 Club %3 %4")
                                    .arg(i, 4)
                                    .arg(QStringLiteral("Athlete ") + id, -20)
                                    .arg(i % 7, -8)
                                    .arg(QStringLiteral("%1.%2").arg(10 + i % 9).arg(i * 7 % 100, 2, 10, QLatin1Char('0')), 7)});
                if (series)
                    rows.push_back({round, 0, 0, QStringLiteral("        series ") + id});
            }
        }
    }
    return rows;
}

// Writes the rows as a plain-text table, prints them with repeated heading rows, then reads each
// page back as a list of kinds of line and checks what follows what.
TEST_F(ReportRenderTest, HeadingRowsGoOnWithTwoLinesAndPrintAgainOverEveryPageTheirRoundGoesOn)
{
    writeDatabases(makeRoster({1}));
    const std::vector<PlainRow> rows = plainRounds();
    {
        // The braces close the exclusively opened database before the engine prints from it. The
        // transaction is declared after the database and so ends before it.
        db::Database rdb = db::Database::open(reportDbPath(), db::OpenMode::Exclusive);
        rdb.createTable(db::TableDef{QStringLiteral("plain"),
                                     {{QStringLiteral("seq"), db::FieldType::Long, 0},
                                      {QStringLiteral("round"), db::FieldType::Long, 0},
                                      {QStringLiteral("level"), db::FieldType::Integer, 0},
                                      {QStringLiteral("look"), db::FieldType::Integer, 0},
                                      {QStringLiteral("line"), db::FieldType::Text, 132}},
                                     {}});
        db::Transaction transaction(rdb);
        // The sequence number, counted from 1, is the template's sort field. It alone fixes the
        // print order, as rows of one round share all the other values the report could sort by.
        for (size_t i = 0; i < rows.size(); ++i)
            rdb.execute(QStringLiteral("INSERT INTO plain (seq, round, level, look, line) VALUES (?, ?, ?, ?, ?)"),
                        {qint64(i + 1), rows[i].round, rows[i].level, rows[i].lookAhead, rows[i].text});
        transaction.commit();
    }
    // Lines are 11 points high both in the detail band and in "lookAhead", so the room asked for
    // is measured in the lines printed. The round is a group with a repeated header, while the
    // column and sex headings are ordinary detail rows marked by their level.
    const QByteArray json = R"json({
      "page": { "paper": "letter", "margins": 36 },
      "font": { "family": "mono", "size": 9 },
      "tables": [ { "name": "parameters", "source": "report", "role": "single" },
                  { "name": "plain", "source": "report", "role": "detail" } ],
      "sort": [ "plain.seq" ],
      "lookAhead": { "field": "plain.look", "lineHeight": 11 },
      "headingRows": { "field": "plain.level" },
      "pageHeader": { "height": 20, "items": [ { "type": "text", "text": "Page {page}", "align": "right" } ] },
      "groups": [ { "field": "plain.round", "repeatHeader": true, "header": { "height": 18, "items": [
        { "type": "text", "text": "Round {plain.round}", "y": 3, "w": 200, "font": { "family": "sans", "bold": true } },
        { "type": "text", "text": "(continued)", "x": 300, "y": 3, "w": 100, "visible": { "continued": true } } ] } } ],
      "detail": { "height": 11, "items": [ { "type": "field", "field": "plain.line", "h": 11 } ] }
    })json";
    const QString pdf = outputPath();
    ReportEngine engine;
    prepareEngine(engine, writeTemplate(QStringLiteral("plain.rpt"), json), pdf);
    ASSERT_EQ(engine.print(), 0) << engine.lastErrorText().toStdString();

    enum Kind { Title, Header, Rule, Sex, Line, Series };
    struct Read {
        Kind kind;
        QString text;
    };
    // Tells the kinds apart by their text alone. Whatever matches no other kind counts as a result
    // line, so stray text on a page is not passed over: it has to meet the checks for a result and
    // fails them.
    const auto kindOf = [](const QString& line) {
        const QString t = line.trimmed();
        if (t.startsWith(QStringLiteral("Round ")))
            return Title;
        if (t.startsWith(QStringLiteral("Name")))
            return Header;
        if (t.startsWith(QStringLiteral("===")))
            return Rule;
        if (t == QStringLiteral("Women") || t == QStringLiteral("Men"))
            return Sex;
        return t.startsWith(QStringLiteral("series")) ? Series : Line;
    };
    const int pages = pdfPages(pdf);
    ASSERT_GE(pages, 6);
    QStringList printed; // every result and series line, in print order
    // The column where "Mark" ends, -1 until a heading has been read. It is kept over all pages,
    // so each later heading and each result is held against the first heading of the report.
    qsizetype markEnd = -1;
    QString sex;
    for (int page = 1; page <= pages; ++page) {
        // DejaVu Sans Mono advances 0.602 em: 5.418 points at 9 points.
        std::vector<Read> body;
        // Starts at 36 + 20 = 56, under the page header, and ends at 756, the bottom margin of
        // letter paper. The page number therefore never appears among the body lines, and blank
        // lines are left out.
        for (const QString& line : pdfText(pdf, page, QRectF(0, 56, 612, 700), 5.418).split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty())
                body.push_back({kindOf(line), line});
        // Stops a page that is too short before the elements 0 to 2 are read below.
        ASSERT_GE(body.size(), 5u) << page;
        // A page goes on with the round it continues: its title, then the column headings and the
        // sex it continues, over the same columns as the first page's.
        EXPECT_EQ(body.front().kind, Title) << page;
        if (body.front().text.contains(QStringLiteral("(continued)"))) {
            EXPECT_EQ(body.at(1).kind, Header) << "page " << page << " goes on without its column headings";
            EXPECT_EQ(body.at(2).kind, Rule) << page;
        }
        // Starts empty on each page, so a page that goes on with the women must print "Women"
        // again: a result before any sex heading would compare an empty text with "W" and fail.
        QString sex;
        // Turned on by the column headings and off again by a round's title. Results of a new
        // round can therefore not pass under the headings of the round before it.
        bool headed = false;
        for (size_t i = 0; i < body.size(); ++i) {
            const Read& r = body[i];
            if (r.kind == Header) {
                // The position just after the word's four letters, including the left margin that
                // the text extraction shows as blanks. The results are measured in the same way,
                // so the margin cancels out.
                const qsizetype end = r.text.indexOf(QStringLiteral("Mark")) + 4;
                if (markEnd < 0)
                    markEnd = end;
                EXPECT_EQ(end, markEnd) << "page " << page << ": " << r.text.toStdString();
                headed = true;
            }
            if (r.kind == Title)
                headed = false;
            if (r.kind == Sex)
                sex = r.text.trimmed();
            if (r.kind == Line) {
                // Takes what follows "Athlete " and keeps its six characters, for instance
                // "07-W03".
                const QString id = r.text.section(QStringLiteral("Athlete "), 1).left(6);
                EXPECT_TRUE(headed) << "page " << page << ": " << r.text.toStdString() << " under no headings";
                EXPECT_EQ(sex.left(1), id.mid(3, 1)) << "page " << page << ": " << r.text.toStdString() << " under "
                                                     << sex.toStdString();
                // The length of the trimmed line plus the blanks before it is the column where the
                // mark ends, whatever blanks trail it. With a 1-digit line number and no margin
                // that is 44 + 3 = 47.
                EXPECT_EQ(r.text.trimmed().size() + r.text.indexOf(r.text.trimmed()), markEnd)
                    << "page " << page << ": a mark out of its column: " << r.text.toStdString();
                // Keeps the second and third word, as in "Athlete 01-W05", and leaves out the line
                // number and the columns after the name. The expected list is cut down in the same
                // way.
                printed << r.text.trimmed().section(QLatin1Char(' '), 1, 2);
                // A line with its series never parts at a page's foot.
                if (i + 1 == body.size()) {
                    // The last line of a page is a result here. That is right in an odd round,
                    // which has no series lines; in an even round its series line would have gone
                    // to the next page.
                    EXPECT_NE(id.left(2).toInt() % 2, 0) << "page " << page << " ends between a line and its series";
                }
            }
            if (r.kind == Series)
                printed << r.text.trimmed();
            // What follows concerns titles, column headings, rules and sexes alike.
            if (r.kind == Line || r.kind == Series)
                continue;
            // A heading never stays behind at a page's foot: two of its lines follow it there,
            // or all the lines it heads.
            int lines = 0;
            // Set when the block under the heading is finished on this page: by the next round's
            // title or, for a sex, by the next sex. A heading over a single line is right then,
            // since there are no more lines to follow.
            bool ended = false;
            for (size_t j = i + 1; j < body.size() && !ended; ++j) {
                lines += body[j].kind == Line ? 1 : 0;
                ended = body[j].kind == Title || (r.kind == Sex && body[j].kind == Sex);
            }
            // A block still open at the foot of a page must have two results there. The last page
            // is left out because the list itself ends on it and may end with a short block.
            if (!ended && page < pages) {
                EXPECT_GE(lines, 2) << "page " << page << ": " << r.text.toStdString() << " at the foot";
            }
        }
    }
    // Rebuilds from the rows written what the pages should have given: headings left out, series
    // lines whole, results cut to their name. Equal lists mean that no line was lost, repeated or
    // moved at a page break.
    QStringList expected;
    for (const PlainRow& row : rows)
        if (row.level == 0)
            expected << (row.text.trimmed().startsWith(QStringLiteral("series")) ? row.text.trimmed()
                                                                               : row.text.trimmed().section(QLatin1Char(' '), 1, 2));
    EXPECT_EQ(printed, expected);
}

// Tables of team scores, each opened by a row that carries only the table's title and shows
// nothing in the detail band (room under the title), then one row per line; sizes that bring a
// title to every place near a page's foot. With each row a group kept together, as the results
// keep theirs, and without.
class SpaceUnderATitle : public ReportRenderTest, public ::testing::WithParamInterface<bool> {};

// Writes 60 tables, prints them with and without a group around each row, and counts the lines
// under each title on its page.
TEST_P(SpaceUnderATitle, IsNoneOfTheTwoLinesTheTitleKeepsAtAPagesFoot)
{
    writeDatabases(makeRoster({1}));
    // Counts the team rows as they are written; the title rows are not included. The number
    // printed must come out the same.
    int lines = 0;
    {
        db::Database rdb = db::Database::open(reportDbPath(), db::OpenMode::Exclusive);
        rdb.createTable(db::TableDef{QStringLiteral("scores"),
                                     {{QStringLiteral("seq"), db::FieldType::Long, 0},
                                      {QStringLiteral("block"), db::FieldType::Long, 0},
                                      {QStringLiteral("title"), db::FieldType::Text, 40},
                                      {QStringLiteral("team"), db::FieldType::Text, 40}},
                                     {}});
        db::Transaction transaction(rdb);
        qint64 seq = 0;
        for (int block = 1; block <= 60; ++block) {
            // The title row leaves the team column unset, so the detail item's test hides it while
            // the row keeps its height of 12 points. This is the empty space that must not pass
            // for one of the two lines under a title.
            rdb.execute(QStringLiteral("INSERT INTO scores (seq, block, title) VALUES (?, ?, ?)"),
                        {++seq, block, QStringLiteral("Rankings %1").arg(block, 2, 10, QLatin1Char('0'))});
            // From 1 to 23 lines: block 1 has 1 + 7 % 23 = 8, block 23 has 1 + 161 % 23 = 1. The
            // same formula is used again when the pages are read, so both must change together.
            for (int line = 1; line <= 1 + block * 7 % 23; ++line, ++lines)
                rdb.execute(QStringLiteral("INSERT INTO scores (seq, block, team) VALUES (?, ?, ?)"),
                            {++seq, block, QStringLiteral("Team %1-%2").arg(block, 2, 10, QLatin1Char('0')).arg(line)});
        }
        transaction.commit();
    }
    // Begins with a comma because it is put behind the first group in the template's list.
    // Grouping by the sequence number makes each row a group of its own.
    const QString rowGroup = GetParam() ? QStringLiteral(R"json(, { "field": "scores.seq", "keepTogether": true })json")
                                        : QString();
    const QByteArray json = QStringLiteral(R"json({
      "page": { "paper": "letter", "margins": 36 },
      "font": { "family": "sans", "size": 9 },
      "tables": [ { "name": "parameters", "source": "report", "role": "single" },
                  { "name": "scores", "source": "report", "role": "detail" } ],
      "sort": [ "scores.seq" ],
      "pageHeader": { "height": 20, "items": [ { "type": "text", "text": "Page {page}", "align": "right" } ] },
      "groups": [ { "field": "scores.block", "repeatHeader": true, "header": { "height": 28, "items": [
        { "type": "field", "field": "scores.title", "y": 5, "h": 14, "font": { "bold": true }, "visible": { "continued": false } },
        { "type": "text", "text": "{scores.title} (continued)", "y": 5, "h": 14, "font": { "bold": true },
          "visible": { "continued": true } } ] } }%1 ],
      "detail": { "height": 12, "items": [ { "type": "field", "field": "scores.team", "h": 12,
        "visible": { "field": "scores.team", "empty": false } } ] }
    })json").arg(rowGroup).toUtf8();
    const QString pdf = outputPath();
    ReportEngine engine;
    prepareEngine(engine, writeTemplate(QStringLiteral("space.rpt"), json), pdf);
    ASSERT_EQ(engine.print(), 0) << engine.lastErrorText().toStdString();

    const int pages = pdfPages(pdf);
    ASSERT_GE(pages, 6);
    int printed = 0;
    int atFoot = 0; // titles that went on to the next page rather than stay over one line
    for (int page = 1; page <= pages; ++page) {
        QStringList body;
        for (const QString& line : pdfText(pdf, page, QRectF(0, 56, 612, 700)).split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty())
                body << line.trimmed();
        for (qsizetype i = 0; i < body.size(); ++i) {
            // Counted over all pages, repeated titles or not, to compare with the rows written.
            if (body.at(i).startsWith(QStringLiteral("Team ")))
                ++printed;
            if (!body.at(i).startsWith(QStringLiteral("Rankings ")))
                continue;
            // Two lines of its table under it on its page, or all there are.
            const int block = body.at(i).mid(9, 2).toInt();
            const int size = 1 + block * 7 % 23;
            int under = 0;
            for (qsizetype j = i + 1; j < body.size() && body.at(j).startsWith(QStringLiteral("Team ")); ++j)
                ++under;
            // A repeated title is excused from the rule, as it may stand over the single line left
            // of its table.
            const bool continued = body.at(i).endsWith(QStringLiteral("(continued)"));
            if (!continued) {
                EXPECT_GE(under, std::min(2, size)) << "page " << page << ": " << body.at(i).toStdString() << " over "
                                                    << under << " line\n" << body.join(QLatin1Char('\n')).toStdString();
            }
            // A first title at the top of a page means the table before it ended on the page
            // before. Page 1 is left out, since its first title opens the report and was not
            // moved.
            if (i == 0 && !continued && page > 1)
                ++atFoot;
        }
    }
    EXPECT_EQ(printed, lines);
    EXPECT_GE(atFoot, 1); // the case is made: a title near a foot went on to the next page
}

// Bool() runs the test with false and with true. The function turns each value into the suffix of
// the test's name, which GoogleTest allows to hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(RowsKeptOrNot, SpaceUnderATitle, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "RowsKeptTogether" : "RowsAlone"; });

// Prints lines of exactly 132 characters in a fixed-pitch font and compares them character by
// character with what was stored.
TEST_F(ReportRenderTest, FixedPitchLinesKeepTheirColumns)
{
    QStringList source;
    for (int i = 1; i <= 150; ++i) {
        // Negative widths set the text flush left, positive ones flush right. The fields take 3 +
        // 2 + 30 + 40 + 8 = 83 characters.
        QString line = QStringLiteral("%1  %2%3%4")
                           .arg(i, 3)
                           .arg(QStringLiteral("Athlete %1").arg(i), -30)
                           .arg(QStringLiteral("Club %1").arg(i % 9), -40)
                           .arg(QStringLiteral("%1.%2").arg(10 + i % 5).arg(i % 100, 2, 10, QLatin1Char('0')), 8);
        // Pads the 83 characters to 128 and adds a mark of four. The mark sits at the far end of
        // 45 blanks, so it shows whether the blanks kept their width, and it tells these lines
        // from the page's other text.
        line = line.leftJustified(128, QLatin1Char(' ')) + QStringLiteral("|END");
        ASSERT_EQ(line.size(), 132);
        source << line;
    }
    writeDatabases(makeRoster({1}), false, source);
    const QString pdf = outputPath();
    ReportEngine engine;
    prepareEngine(engine, installTemplate(QStringLiteral("results_plain.rpt")), pdf);
    ASSERT_EQ(engine.print(), 0) << engine.lastErrorText().toStdString();

    const int pages = pdfPages(pdf);
    ASSERT_GE(pages, 3);
    QStringList printed;
    for (int page = 1; page <= pages; ++page) {
        // DejaVu Sans Mono advances 0.602 em: 5.418 points at 9 points.
        const QString text = pdfText(pdf, page, QRectF(), 5.418);
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1").arg(page))) << page;
        // Lines are picked by the mark at their end, so a line cut or wrapped before it is missing
        // from the list and the count below fails.
        for (const QString& line : text.split(QLatin1Char('\n')))
            if (line.endsWith(QStringLiteral("|END")))
                printed << line;
    }
    ASSERT_EQ(printed.size(), source.size());
    // The same left edge for all lines, and every character where the source put it.
    const qsizetype indent = printed.front().size() - 132;
    ASSERT_GE(indent, 0) << printed.front().toStdString();
    for (int i = 0; i < source.size(); ++i) {
        EXPECT_EQ(printed.at(i).size() - indent, 132) << i;
        EXPECT_EQ(printed.at(i).mid(indent), source.at(i)) << i;
    }
}

// Reads the labels back as a scanner would. Nine athletes fit on one page, and the page count is
// checked first because the bar codes are read from page 1 alone.
TEST_F(ReportRenderTest, BarCodesDecodeToTheirValues)
{
    const auto roster = makeRoster({4, 5});
    writeDatabases(roster);
    const QString pdf = outputPath();
    ReportEngine engine;
    prepareEngine(engine, installTemplate(QStringLiteral("bib_labels.rpt")), pdf);
    ASSERT_EQ(engine.print(), 0) << engine.lastErrorText().toStdString();
    ASSERT_EQ(pdfPages(pdf), 1);

    QStringList expected;
    for (const Athlete& a : roster)
        expected << QStringLiteral("VLM%1").arg(a.number);
    // Both lists are sorted, so the order in which the codes are found on the page does not
    // matter. Repeats are kept, so a label printed twice still fails.
    QStringList decoded = decodeBarcodes(pdf, 1);
    decoded.sort();
    expected.sort();
    EXPECT_EQ(decoded, expected);
    // The value is printed under the bars as well.
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("VLM70009")));
}

TEST_F(ReportRenderTest, CallerSortFieldComesBeforeTheTemplates)
{
    const auto roster = makeRoster({4, 6, 3});
    writeDatabases(roster);
    const QString pdf = outputPath();
    ReportEngine engine;
    prepareEngine(engine, installTemplate(QStringLiteral("roster_by_team.rpt")), pdf);
    // The leading minus asks for descending order. As the sort value begins with the team, teams
    // and the athletes in them are both reversed, yet each team's rows stay next to one another
    // and group as before.
    engine.setSortField(0, QStringLiteral("-{roster.SORT_FIELD}"));
    ASSERT_EQ(engine.print(), 0) << engine.lastErrorText().toStdString();
    QStringList expected = expectedOrder(roster);
    std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(athletesOf(readColumns(pdf, pdfPages(pdf), 2)), expected);
}

// Rows are read as they are stored only while the sort keeps that order: one stored late, a tie,
// or a caller's descending sort still print in the sort's order.
TEST_F(ReportRenderTest, RowsPrintInTheSortsOrderHoweverTheyAreStored)
{
    const auto roster = makeRoster({4, 6, 3});
    const int n = int(roster.size());
    std::vector<int> inOrder(static_cast<size_t>(n));
    std::iota(inOrder.begin(), inOrder.end(), 0);
    std::vector<int> oneLate = inOrder;
    // Gives 0, 1, 3, 4 and so on up to 12, then 2: the rows are in order except for the one at the
    // very end.
    std::rotate(oneLate.begin() + 2, oneLate.begin() + 3, oneLate.end()); // the third row stored last
    struct Case {
        const char* name;
        std::vector<int> stored; // positions in the roster, in the order they are stored
        bool descending;
        // Has to be 1 or more to take effect, since the row before it lends the value; -1 matches
        // no position. In the case with 5, rows 4 and 5 are the first two athletes of team 02, so
        // the tie lies inside one group.
        int tiedWith = -1;       // the row given the sort value of the row before it
    };
    const std::vector<Case> cases = {
        {"in order", inOrder, false},
        {"one stored late", oneLate, false},
        {"in order, a tie", inOrder, false, 5},
        {"in order, sorted descending", inOrder, true},
    };
    writeDatabases(roster);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // Each case refills the one table in a block of its own, so the database is closed
            // again before the engine reads it.
            db::Database rdb = db::Database::open(reportDbPath(), db::OpenMode::Exclusive);
            db::Transaction transaction(rdb);
            // Emptying the table first makes the order of the inserts below the order in which the
            // rows are stored.
            rdb.execute(QStringLiteral("DELETE FROM roster"));
            for (int i : c.stored) {
                const Athlete& a = roster[size_t(i)];
                // Only the sort value comes from the other athlete. Name and team stay the row's
                // own, so the tied row can still be told apart on the page.
                const Athlete& keyed = i == c.tiedWith ? roster[size_t(i - 1)] : a;
                rdb.execute(QStringLiteral("INSERT INTO roster (sort_field, team, athlete, ath_no, mark, flag) "
                                           "VALUES (?, ?, ?, ?, ?, ?)"),
                            {keyed.team + QLatin1Char('|') + keyed.name, a.team, a.name, qint64(a.number), a.mark,
                             a.captain ? QStringLiteral("Y") : QStringLiteral("N")});
            }
            transaction.commit();
        }
        const QString pdf = outputPath();
        ReportEngine engine;
        prepareEngine(engine, installTemplate(QStringLiteral("roster_by_team.rpt")), pdf);
        if (c.descending)
            engine.setSortField(0, QStringLiteral("-{roster.SORT_FIELD}"));
        ASSERT_EQ(engine.print(), 0) << engine.lastErrorText().toStdString();
        QStringList expected = expectedOrder(roster); // a tie keeps the order the rows were stored in
        // Turning the whole list round is right only without ties, and the descending case has
        // none.
        if (c.descending)
            std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(athletesOf(readColumns(pdf, pdfPages(pdf), 2)), expected);
    }
}

// A lookup table is read whole once it is looked up often; each row must still get what a look-up of
// its own key finds: the first matching row as stored, none for a key without one, and nothing for
// a link that only a conversion would make equal.
TEST_F(ReportRenderTest, ALookedUpRowIsTheFirstStoredWithTheRowsLink)
{
    // Ninety rows, so that the lookup table is asked often enough to be read whole, on which the
    // test's cases bear.
    const auto roster = makeRoster({30, 30, 30});
    writeDatabases(roster);
    // The note is printed between brackets, so a row without a match shows as "[]" and can be told
    // from a row that was not printed.
    const QByteArray json = R"({
      "font": { "family": "sans", "size": 9 },
      "tables": [
        { "name": "roster", "source": "report", "role": "detail" },
        { "name": "athinfo", "source": "meet", "role": "lookup", "link": { "field": "ath_no", "to": "roster.ath_no" } } ],
      "sort": [ "roster.sort_field" ],
      "detail": { "height": 12, "items": [
        { "type": "field", "field": "roster.ath_no", "x": 0, "y": 0, "w": 40 },
        { "type": "field", "field": "roster.athlete", "x": 50, "y": 0, "w": 120 },
        { "type": "text", "text": "[{athinfo.note}]", "x": 180, "y": 0, "w": 150 } ] }
    })";
    struct Case {
        const char* name;
        bool otherLinks; // links stored as a fraction and as a text beside the whole numbers
    };
    for (const Case c : {Case{"whole-number links", false}, Case{"links of other kinds too", true}}) {
        SCOPED_TRACE(c.name);
        // The note each number should get. A number that is absent from the map should print an
        // empty note.
        std::map<int, QString> expected;
        {
            db::Database mdb = db::Database::open(meetDbPath(), db::OpenMode::Exclusive);
            // The second case builds the table anew, with another definition, under the same name.
            mdb.execute(QStringLiteral("DROP TABLE IF EXISTS athinfo"));
            if (c.otherLinks) // as another program makes it, which stores what it is given
                mdb.execute(QStringLiteral("CREATE TABLE athinfo (ath_no INTEGER, note TEXT)"));
            else
                mdb.createTable(db::TableDef{QStringLiteral("athinfo"),
                                             {db::FieldDef{QStringLiteral("ath_no"), db::FieldType::Long, 0},
                                              db::FieldDef{QStringLiteral("note"), db::FieldType::Text, 20}},
                                             {}});
            db::Transaction transaction(mdb);
            const auto add = [&](qint64 link, const QString& note) {
                mdb.execute(QStringLiteral("INSERT INTO athinfo (ath_no, note) VALUES (?, ?)"), {link, note});
            };
            // Every seventh athlete gets a note before all others. Some of them get more rows
            // later, and this first one must still win.
            for (size_t i = 0; i < roster.size(); i += 7) {
                add(qint64(roster[i].number), QStringLiteral("EARLY%1").arg(roster[i].number));
                expected[roster[i].number] = QStringLiteral("EARLY%1").arg(roster[i].number);
            }
            // Runs from the last athlete to the first, so the links are not stored in rising
            // order. The index is compared before it is lowered, which lets the loop reach 0 with
            // an unsigned type.
            for (size_t i = roster.size(); i-- > 0;) {
                const int number = roster[i].number;
                if (i % 5 == 1)
                    continue; // no row: an empty note
                add(qint64(number), QStringLiteral("N%1").arg(number));
                // emplace leaves an entry that is already there alone, just as the first stored
                // row must win. Athlete 0 keeps its EARLY note, while athlete 3 takes its N note
                // here and keeps it against the LATE one.
                expected.emplace(number, QStringLiteral("N%1").arg(number));
            }
            // Mostly adds repeats that must not be used. Athlete 6 has no row so far, as 6 % 5 is
            // 1 and 7 does not divide it, so its LATE note is the first and is expected.
            for (size_t i = 0; i < roster.size(); i += 3) {
                add(qint64(roster[i].number), QStringLiteral("LATE"));
                expected.emplace(roster[i].number, QStringLiteral("LATE")); // when it is the only one
            }
            if (c.otherLinks) {
                // Neither is equal to any key.
                mdb.execute(QStringLiteral("INSERT INTO athinfo (ath_no, note) VALUES (%1.4, 'HALF')")
                                .arg(roster[41].number));
                mdb.execute(QStringLiteral("INSERT INTO athinfo (ath_no, note) VALUES ('x%1', 'TEXT')")
                                .arg(roster[61].number));
            }
            transaction.commit();
        }
        const QString pdf = outputPath();
        ReportEngine engine;
        prepareEngine(engine, writeTemplate(QStringLiteral("lookup.rpt"), json), pdf);
        ASSERT_EQ(engine.print(), 0) << engine.lastErrorText().toStdString();
        // One match to a printed row: the number, the name, then the note, which may be empty.
        static const QRegularExpression line(QStringLiteral("(\\d{5})\\s+Athlete \\d\\d-\\d\\d\\s+\\[(\\w*)\\]"));
        std::map<int, QString> printed;
        for (auto it = line.globalMatch(pdfText(pdf)); it.hasNext();) {
            const auto m = it.next();
            printed[m.captured(1).toInt()] = m.captured(2);
        }
        // Makes sure each athlete was found before the notes are compared; otherwise a missing row
        // would look like an empty note.
        ASSERT_EQ(printed.size(), roster.size());
        for (const Athlete& a : roster)
            EXPECT_EQ(printed[a.number], expected.count(a.number) ? expected[a.number] : QString()) << a.number;
    }
}

TEST_F(ReportRenderTest, GrowingTextWrapsAndPushesTheNextLineDown)
{
    writeDatabases(makeRoster({1}));
    // The template has no detail table, just a header and a footer that print the same formula.
    // The header's copy may grow from its 13 points, and BELOW lies 15 points down, so it must be
    // moved by the lines added.
    const QByteArray json = R"({
      "font": { "family": "sans", "size": 10 },
      "tables": [ { "name": "parameters", "source": "report", "role": "single" } ],
      "formulas": { "note": "" },
      "reportHeader": { "height": 30, "items": [
        { "type": "text", "text": "{@note}", "x": 0, "y": 0, "w": 150, "h": 13, "canGrow": true },
        { "type": "text", "text": "BELOW", "x": 0, "y": 15, "w": 150 } ] },
      "reportFooter": { "items": [
        { "type": "text", "text": "{@note}", "x": 0, "y": 0, "w": 150 } ] }
    })";
    const QString pdf = outputPath();
    ReportEngine engine;
    prepareEngine(engine, writeTemplate(QStringLiteral("grow.rpt"), json), pdf);
    const QString note = QStringLiteral("alpha bravo charlie delta echo foxtrot golf hotel india juliet kilo lima mike "
                                        "november oscar papa quebec romeo sierra tango omega");
    // Replaces the empty text the template gives this formula.
    engine.setFormula(QStringLiteral("note"), note);
    ASSERT_EQ(engine.print(), 0) << engine.lastErrorText().toStdString();
    const QStringList lines = pdfText(pdf).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The growing copy: every word, over several lines, all above BELOW.
    const qsizetype below = lines.indexOf(QRegularExpression(QStringLiteral("^\\s*BELOW\\s*$")));
    ASSERT_GE(below, 3);
    QString grown;
    // Joins the lines above BELOW with blanks. The result must be the whole note, so no word may
    // be lost, repeated or broken at a line's end.
    for (qsizetype i = 0; i < below; ++i)
        grown += lines.at(i).simplified() + QLatin1Char(' ');
    EXPECT_EQ(grown.simplified(), note);
    // The fixed copy is cut with an ellipsis within its width.
    ASSERT_GT(lines.size(), below + 1);
    EXPECT_TRUE(lines.at(below + 1).trimmed().startsWith(QStringLiteral("alpha bravo")));
    EXPECT_TRUE(lines.at(below + 1).trimmed().endsWith(QStringLiteral("…")));
    // The last word belongs to the growing copy; a second one would mean that the fixed copy was
    // not cut.
    EXPECT_FALSE(pdfText(pdf).count(QStringLiteral("omega")) > 1);
}

// A team's heading that may be wider than its column, printed again over every column the team
// goes on in with "(continued)" after it: whole on one line where it fits, else wrapped onto the
// lines below, which the athletes under it make room for; a heading never ends a column without
// two of its athletes, and every athlete is printed once, in order, under his team's heading.
struct WideHeadingCase {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    // UTF-8 text, empty or beginning with a blank. It goes into the template's JSON as it stands,
    // so it must not contain quotes or backslashes.
    const char* words;  // after the team's name
    bool wrapsFirst;    // the heading takes more than a line where it first prints
    bool wrapsGoingOn;  // ... and where it goes on
};
class WideHeadingTest : public ReportTest, public ::testing::WithParamInterface<WideHeadingCase> {};

TEST_P(WideHeadingTest, WrapsWholeAndTheLinesUnderItMakeRoom)
{
    const WideHeadingCase& c = GetParam();
    const auto roster = makeRoster(kTeamSizes);
    writeDatabases(roster);
    // The one call of arg further down fills both places marked %1, so the first heading and the
    // repeated one carry the same words.
    const QString heading = QStringLiteral("{roster.team}") + QString::fromUtf8(c.words);
    // Two header items lie at the same place with opposite tests, so one of them prints. Margins,
    // columns, gap, header and footer have the sizes that columnArea is worked out from.
    const QByteArray json = QString::fromUtf8(R"json({
      "page": { "paper": "preferences", "orientation": "portrait", "margins": 36, "columns": 2, "columnGap": 18 },
      "font": { "family": "sans", "size": 9 },
      "tables": [ { "name": "parameters", "source": "report", "role": "single" },
                  { "name": "roster", "source": "report", "role": "detail" } ],
      "sort": [ "roster.sort_field" ],
      "pageHeader": { "height": 60, "items": [
        { "type": "field", "field": "parameters.header_1", "x": 0, "y": 0, "h": 18, "align": "center" } ] },
      "groups": [ { "field": "roster.team", "repeatHeader": true, "header": { "height": 26, "items": [
        { "type": "line", "y": 3, "pen": 1 },
        { "type": "text", "text": "%1", "x": 0, "y": 5, "h": 13, "align": "center", "canGrow": true,
          "font": { "size": 10, "bold": true }, "visible": { "continued": false } },
        { "type": "text", "text": "%1 (continued)", "x": 0, "y": 5, "h": 13, "align": "center",
          "canGrow": true, "font": { "size": 10, "bold": true }, "visible": { "continued": true } },
        { "type": "line", "y": 22, "pen": 1 } ] } } ],
      "detail": { "height": 12, "items": [ { "type": "field", "field": "roster.athlete", "x": 36, "y": 0, "w": 120 } ] },
      "pageFooter": { "height": 20, "items": [
        { "type": "text", "text": "{parameters.date_stamp} {page} of {pages}", "x": 300, "y": 8, "align": "right" } ] }
    })json").arg(heading).toUtf8();
    const QString pdf = outputPath();
    ReportEngine engine;
    prepareEngine(engine, writeTemplate(QStringLiteral("wide.rpt"), json), pdf);
    ASSERT_EQ(engine.print(), 0) << engine.lastErrorText().toStdString();
    // The character is the ellipsis that marks a cut text. None may appear, since both heading
    // items are allowed to grow.
    EXPECT_FALSE(pdfText(pdf).contains(QChar(0x2026))) << "a text was cut";

    // Anchored at the line's start, and for athletes also at its end, so an athlete's line with a
    // piece of heading printed into it is not taken for an athlete.
    static const QRegularExpression athletePattern(QStringLiteral("^Athlete (\\d\\d)-\\d\\d$"));
    static const QRegularExpression teamPattern(QStringLiteral("^Club (\\d\\d)"));
    const QString words = QString::fromUtf8(c.words).simplified();
    QStringList athletes;
    // Kept from column to column and page to page: it tells whether a heading at the top of a
    // column repeats the team of the column before.
    QString team;          // the team of the athlete printed last
    int columnsGoneOn = 0; // columns that open with a team going on
    int wrapped = 0;       // headings printed over more than one line
    const int pages = pdfPages(pdf);
    for (int page = 1; page <= pages; ++page) {
        for (int column = 0; column < 2; ++column) {
            const std::vector<PdfLine> placed = pdfLines(pdf, page, columnArea(column));
            QStringList lines;
            for (const PdfLine& line : placed)
                lines << line.text;
            const std::string where = "page " + std::to_string(page) + " column " + std::to_string(column + 1) + ":\n"
                                      + lines.join(QLatin1Char('\n')).toStdString();
            // Each line below the one before it, never over it.
            for (size_t i = 1; i < placed.size(); ++i)
                EXPECT_GE(placed[i].box.top(), placed[i - 1].box.bottom() - 0.5)
                    << placed[i].text.toStdString() << " over " << placed[i - 1].text.toStdString() << "\n" << where;
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if (const auto m = athletePattern.match(lines.at(i)); m.hasMatch()) {
                    EXPECT_EQ(m.captured(1), team) << "an athlete under another team's heading\n" << where;
                    athletes << lines.at(i).mid(8);
                    continue;
                }
                // A heading with the lines it wrapped onto, up to its first athlete: nothing else
                // is printed over or into it.
                const auto t = teamPattern.match(lines.at(i));
                ASSERT_TRUE(t.hasMatch()) << "neither heading nor athlete: " << lines.at(i).toStdString() << "\n"
                                          << where;
                const qsizetype first = i;
                // Collects the heading with the lines after it until an athlete or another heading
                // comes. The inner loop moves the outer index along, so the outer loop goes on
                // after the heading.
                QString shown = lines.at(i);
                while (i + 1 < lines.size() && !athletePattern.match(lines.at(i + 1)).hasMatch()
                       && !teamPattern.match(lines.at(i + 1)).hasMatch())
                    shown += QLatin1Char(' ') + lines.at(++i);
                // A repeat is a heading that opens its column with the team already in progress.
                // The team is updated only further down, so it still holds the earlier one here.
                const bool goesOn = first == 0 && t.captured(1) == team;
                const QString expected = QStringLiteral("Club ") + t.captured(1) + (words.isEmpty() ? QString() : QStringLiteral(" ") + words)
                                         + (goesOn ? QStringLiteral(" (continued)") : QString());
                EXPECT_EQ(shown.toStdString(), expected.toStdString()) << where;
                // The index has moved past the first line exactly when the heading took more than
                // one, which must agree with the case for this kind of heading.
                EXPECT_EQ(i > first, goesOn ? c.wrapsGoingOn : c.wrapsFirst) << where;
                wrapped += i > first ? 1 : 0;
                columnsGoneOn += goesOn ? 1 : 0;
                team = t.captured(1);
                // Where it first prints, two athletes of its team under it in the same column (or
                // the team's all).
                int under = 0;
                // Counts the athletes that follow directly in this column, up to its end or the
                // next heading.
                for (qsizetype j = i + 1; j < lines.size() && athletePattern.match(lines.at(j)).hasMatch(); ++j)
                    ++under;
                if (!goesOn) {
                    EXPECT_GE(under, std::min(2, kTeamSizes[size_t(team.toInt() - 1)])) << where;
                }
            }
        }
    }
    EXPECT_EQ(athletes, expectedOrder(roster));
    EXPECT_GE(columnsGoneOn, 3); // the tall team spans three columns, other teams split at column feet
    // Holds both ways: some heading must wrap in the cases that say so, and none in the short one.
    EXPECT_EQ(wrapped > 0, c.wrapsFirst || c.wrapsGoingOn);
}

INSTANTIATE_TEST_SUITE_P(
    Headings, WideHeadingTest,
    ::testing::Values(WideHeadingCase{"Short", "", false, false},
                      WideHeadingCase{"WrapsGoingOn", " - Team Rankings - 12 Events", false, true},
                      WideHeadingCase{"WrapsEverywhere", " - Clasificación por equipos - 12 Pruebas puntuadas", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReportRenderTest, ATextPaddedWithBlanksToItsStoredWidthIsNotCut)
{
    writeDatabases(makeRoster({1}));
    // Two items of the same width show the same formula, the second with an "x" after it. There
    // the blanks lie inside the text and count towards its width.
    const QByteArray json = R"({
      "font": { "family": "sans", "size": 10 },
      "tables": [ { "name": "parameters", "source": "report", "role": "single" } ],
      "formulas": { "name": "" },
      "reportHeader": { "height": 30, "items": [
        { "type": "text", "text": "{@name}", "x": 0, "y": 0, "w": 80 },
        { "type": "text", "text": "{@name}x", "x": 0, "y": 15, "w": 80 } ] }
    })";
    const QString pdf = outputPath();
    ReportEngine engine;
    prepareEngine(engine, writeTemplate(QStringLiteral("padded.rpt"), json), pdf);
    // Ten characters padded to 44, as a fixed-width field would hold them. The 34 blanks at the
    // end are too wide for the item, the name alone is not.
    engine.setFormula(QStringLiteral("name"), QStringLiteral("Adams, Tom").leftJustified(44));
    ASSERT_EQ(engine.print(), 0) << engine.lastErrorText().toStdString();
    const QStringList lines = pdfText(pdf).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.at(0).trimmed(), QStringLiteral("Adams, Tom"));
    // A text that is too wide without its blanks is still cut.
    EXPECT_TRUE(lines.at(1).trimmed().endsWith(QStringLiteral("…")));
}

// Swaps the keeping together for a page break that depends on a field. writeDatabases leaves that
// switch off by default, so the condition "equals false" holds.
TEST_F(ReportRenderTest, GroupWithNewPageStartsEachOnItsOwnPage)
{
    const auto roster = makeRoster({3, 9, 2, 5});
    writeDatabases(roster);
    const QString pdf = outputPath();
    ReportEngine engine;
    prepareEngine(engine,
                  installVariant(QStringLiteral("roster_by_team.rpt"), QStringLiteral("pages.rpt"),
                                 QStringLiteral("\"keepTogether\": true,"),
                                 QStringLiteral("\"newPage\": { \"field\": \"parameters.incl_compno\", \"equals\": false },")),
                  pdf);
    ASSERT_EQ(engine.print(), 0) << engine.lastErrorText().toStdString();
    // Four teams on exactly four pages: no empty page before the first team and none after the
    // last.
    ASSERT_EQ(pdfPages(pdf), 4);
    for (int page = 1; page <= 4; ++page) {
        const QString text = pdfText(pdf, page);
        // One heading to a page, and by the next check it is the one whose team number equals the
        // page number.
        EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("Club \\d\\d"))), 1) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("Club %1").arg(page, 2, 10, QLatin1Char('0')))) << page;
    }
}

TEST_F(ReportRenderTest, DetailSectionsShowOnlyWhenTheyHoldAndStayWithTheirRow)
{
    const auto roster = makeRoster({40, 35, 50});
    writeDatabases(roster);
    // Each athlete's name, then the mark and, for a captain only, a line of its own.
    const QByteArray json = R"({
      "page": { "paper": "letter", "margins": 36 },
      "font": { "family": "sans", "size": 10 },
      "tables": [ { "name": "parameters", "source": "report", "role": "single" },
                  { "name": "roster", "source": "report", "role": "detail" } ],
      "sort": [ "roster.sort_field" ],
      "detail": { "height": 40, "items": [ { "type": "field", "field": "roster.athlete", "y": 26, "h": 13 } ] },
      "detailSections": [
        { "height": 14, "items": [ { "type": "text", "text": "mark {roster.mark}", "x": 20, "h": 13 } ] },
        { "height": 14, "visible": { "field": "roster.flag", "equals": "Y" },
          "items": [ { "type": "text", "text": "captain of {roster.team}", "x": 20, "h": 13 } ] } ]
    })";
    const QString pdf = outputPath();
    ReportEngine engine;
    prepareEngine(engine, writeTemplate(QStringLiteral("sections.rpt"), json), pdf);
    ASSERT_EQ(engine.print(), 0) << engine.lastErrorText().toStdString();
    // 40 + 35 + 50 = 125 rows at thirteen to a page need ten pages. With room left for the
    // captain's line in each row, ten to a page, there would be thirteen pages, so the page count
    // proves that a hidden section is left out of the height.
    const int pages = pdfPages(pdf);
    QStringList order;
    for (int page = 1; page <= pages; ++page) {
        const QStringList lines = pdfText(pdf, page).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString line = lines.at(i).trimmed();
            if (!line.startsWith(QStringLiteral("Athlete")))
                continue;
            order << line.mid(8);
            // A name never stays behind at the foot of a page: its mark line follows it there.
            ASSERT_LT(i + 1, lines.size()) << line.toStdString() << " ends page " << page;
            EXPECT_TRUE(lines.at(i + 1).trimmed().startsWith(QStringLiteral("mark "))) << line.toStdString();
            const bool captain = line.endsWith(QStringLiteral("-01"));
            // Compared both ways: a captain must have the line and any other athlete must not. The
            // bounds test comes first, as a row's mark may be the last line of its page.
            EXPECT_EQ(i + 2 < lines.size() && lines.at(i + 2).trimmed().startsWith(QStringLiteral("captain of")), captain)
                << line.toStdString();
        }
    }
    EXPECT_EQ(order, expectedOrder(roster));
    // A hidden section takes no room: thirteen rows of 54pt (one of them a captain's of 68pt) to
    // a page of 720pt, where a captain's line left in every row would fit only ten.
    EXPECT_EQ(pages, 10);
}

TEST_F(ReportRenderTest, PrintsValuesByTheirFieldType)
{
    writeDatabases(makeRoster({1}));
    {
        db::Database rdb = db::Database::open(reportDbPath(), db::OpenMode::Exclusive);
        rdb.createTable(db::TableDef{QStringLiteral("kinds"),
                                     {db::FieldDef{QStringLiteral("fee"), db::FieldType::Currency, 0},
                                      db::FieldDef{QStringLiteral("born"), db::FieldType::Date, 0},
                                      db::FieldDef{QStringLiteral("wind"), db::FieldType::Single, 0},
                                      db::FieldDef{QStringLiteral("heats"), db::FieldType::Integer, 0},
                                      db::FieldDef{QStringLiteral("paid"), db::FieldType::Boolean, 0},
                                      db::FieldDef{QStringLiteral("note"), db::FieldType::Text, 20}},
                                     {}});
        // The currency value is given as a whole number of ten-thousandths, so 125050 is 12.5050.
        // The note is stored as null, which must print as nothing and count as empty in a test.
        rdb.execute(QStringLiteral("INSERT INTO kinds (fee, born, wind, heats, paid, note) VALUES (?, ?, ?, ?, ?, ?)"),
                    {qint64(125050), QDate(2009, 3, 7), 1.5f, 3, true, QVariant()});
    }
    // Each field appears once inside a text, in the default form for its type, and the fee, the
    // date and the wind again as a field with a form of their own. The last item compares the fee
    // with 12.505, the exact value and not the rounded one.
    const QString path = writeTemplate(QStringLiteral("kinds.rpt"), R"({
      "tables": [ { "name": "kinds", "source": "report", "role": "detail" } ],
      "detail": { "height": 72, "items": [
        { "type": "text", "text": "fee=[{kinds.fee}]", "y": 0 },
        { "type": "field", "field": "kinds.fee", "decimals": 4, "y": 12, "w": 100 },
        { "type": "text", "text": "born=[{kinds.born}]", "x": 150, "y": 0 },
        { "type": "field", "field": "kinds.born", "format": "dd.MM.yyyy", "x": 150, "y": 12, "w": 100 },
        { "type": "text", "text": "wind=[{kinds.wind}] heats=[{kinds.heats}] paid=[{kinds.paid}] note=[{kinds.note}]",
          "y": 24 },
        { "type": "field", "field": "kinds.wind", "decimals": 2, "y": 36, "w": 100 },
        { "type": "text", "text": "NOTE SHOWN", "y": 48, "visible": { "field": "kinds.note", "empty": false } },
        { "type": "text", "text": "FEE MATCHES", "y": 48, "x": 200, "visible": { "field": "kinds.fee", "equals": 12.505 } }
      ] }
    })");
    const QString pdf = outputPath();
    ReportEngine engine;
    prepareEngine(engine, path, pdf);
    ASSERT_EQ(engine.print(), 0) << engine.lastErrorText().toStdString();
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("fee=[12.51]"))) << text.toStdString(); // exact, half away from zero
    EXPECT_TRUE(text.contains(QStringLiteral("12.5050")));
    // Dates without a pattern take the short date format of the locale.
    EXPECT_TRUE(text.contains(QStringLiteral("born=[%1]").arg(QLocale().toString(QDate(2009, 3, 7), QLocale::ShortFormat))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("07.03.2009")));
    EXPECT_TRUE(text.contains(QStringLiteral("wind=[1.5] heats=[3] paid=[Yes] note=[]")));
    EXPECT_TRUE(text.contains(QStringLiteral("1.50")));
    EXPECT_FALSE(text.contains(QStringLiteral("NOTE SHOWN")));
    EXPECT_TRUE(text.contains(QStringLiteral("FEE MATCHES")));

    // On a computer that writes a decimal comma, money is written with the comma.
    const QLocale before;
    // The default locale belongs to the whole process. The result of print is kept in a variable,
    // so that the old locale is set back before a check can end the test and leave the German one
    // to later tests.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // A second engine loads the same template under the new locale and prints over the same PDF.
    ReportEngine comma;
    prepareEngine(comma, path, pdf);
    const int printed = comma.print();
    QLocale::setDefault(before);
    ASSERT_EQ(printed, 0) << comma.lastErrorText().toStdString();
    const QString commaText = pdfText(pdf);
    EXPECT_TRUE(commaText.contains(QStringLiteral("fee=[12,51]"))) << commaText.toStdString();
    EXPECT_TRUE(commaText.contains(QStringLiteral("12,5050")));
    // The comparison uses the number itself, so the decimal mark in which it is printed makes no
    // difference.
    EXPECT_TRUE(commaText.contains(QStringLiteral("FEE MATCHES")));
}

// A field with others to print instead prints the first that fits its item whole, an empty one
// skipped; when none fits, the last, cut. A number of at most two decimals is cut after them,
// its trailing zeros dropped, in the computer's decimal mark.
TEST_F(ReportRenderTest, PrintsTheFirstFieldThatFitsWholeAndNumbersCutToTheirDecimals)
{
    writeDatabases(makeRoster({1}));
    const struct {
        const char* name;
        const char* shortName;
        // Tried last. In the row of Westbrook-Maplewood Harriers it is printed although the second
        // field is set, because a single blank counts as empty.
        const char* abbr;
        // Values that show cutting apart from rounding: 20 / 3 gives 6.66 and not 6.67. 0.29 as a
        // float lies slightly below 0.29, yet it must print as 0.29 and not be cut to 0.28.
        float points;
        const char* shown;       // of the names
        const char* pointsShown; // with a decimal point
    } cases[] = {
        {"Pine Bluff", "Pine Bluff", "PB", 10.0f, "Pine Bluff", "10"},
        {"Hawthorne Valley Track Club", "Hawthorne Valley", "HVTC", 7.25f, "HVTC", "7.25"},
        {"Cedar Ridge Striders", "Cedar Ridge", "CRS", 100.25f, "Cedar Ridge", "100.25"},
        {"Westbrook-Maplewood Harriers", " ", "WMH", 19.0f / 3, "WMH", "6.33"},
        {"Oak Hollow Athletic Assoc.", "Oak Hollow Athletic", "OAKHOLLOWATHLETIC", 20.0f / 3, "OAKHOLLO", "6.66"},
        {"Ridge", "Ridge", "R", 0.29f, "Ridge", "0.29"},
        {"Vale", "Vale", "V", 7.5f, "Vale", "7.5"},
    };
    {
        db::Database rdb = db::Database::open(reportDbPath(), db::OpenMode::Exclusive);
        rdb.createTable(db::TableDef{QStringLiteral("teams"),
                                     {db::FieldDef{QStringLiteral("seq"), db::FieldType::Integer, 0},
                                      db::FieldDef{QStringLiteral("name"), db::FieldType::Text, 30},
                                      db::FieldDef{QStringLiteral("short"), db::FieldType::Text, 20},
                                      db::FieldDef{QStringLiteral("abbr"), db::FieldType::Text, 20},
                                      db::FieldDef{QStringLiteral("points"), db::FieldType::Single, 0}},
                                     {}});
        int seq = 0;
        for (const auto& c : cases)
            rdb.execute(QStringLiteral("INSERT INTO teams (seq, name, short, abbr, points) VALUES (?, ?, ?, ?, ?)"),
                        {++seq, QString::fromLatin1(c.name), QString::fromLatin1(c.shortName),
                         QString::fromLatin1(c.abbr), c.points});
    }
    const QString path = writeTemplate(QStringLiteral("fits.rpt"), R"({
      "font": { "family": "sans", "size": 10 },
      "tables": [ { "name": "teams", "source": "report", "role": "detail" } ],
      "sort": [ "teams.seq" ],
      "detail": { "height": 14, "items": [
        { "type": "field", "field": "teams.name", "orFields": [ "teams.short", "teams.abbr" ], "x": 0, "w": 70 },
        { "type": "field", "field": "teams.points", "maxDecimals": 2, "x": 150, "w": 60, "align": "right" } ] }
    })");
    // A complete print and read-back, made into a function so that it can run again under another
    // locale. It uses EXPECT because GoogleTest's ASSERT returns without a value, which a function
    // that returns a list cannot do.
    const auto printedLines = [&] {
        const QString pdf = outputPath();
        ReportEngine engine;
        prepareEngine(engine, path, pdf);
        EXPECT_EQ(engine.print(), 0) << engine.lastErrorText().toStdString();
        return pdfText(pdf).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    };
    const QStringList lines = printedLines();
    ASSERT_GE(lines.size(), qsizetype(std::size(cases))) << lines.join(QLatin1Char('\n')).toStdString();
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The points are the last word of the line, and everything before them is the name, which
        // may itself hold several words.
        const QStringList words = lines.at(qsizetype(i)).simplified().split(QLatin1Char(' '));
        const QString points = words.last();
        const QString name = words.mid(0, words.size() - 1).join(QLatin1Char(' '));
        const QString shown = QString::fromLatin1(cases[i].shown);
        // The one row in which no field fits. The table gives the beginning of the abbreviation
        // that must still show, not the whole text, since the exact place of the cut depends on
        // the font.
        if (shown == QStringLiteral("OAKHOLLO"))
            EXPECT_TRUE(name.startsWith(shown) && name.endsWith(QStringLiteral("…"))) << name.toStdString();
        else
            EXPECT_EQ(name, shown);
        EXPECT_EQ(points, QString::fromLatin1(cases[i].pointsShown)) << cases[i].name;
    }

    // On a computer that writes a decimal comma, the cut number is written with the comma.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // printedLines uses no check that leaves the test, so the locale is always set back on the
    // next line.
    const QStringList comma = printedLines();
    QLocale::setDefault(before);
    ASSERT_GE(comma.size(), 2);
    EXPECT_TRUE(comma.at(1).simplified().endsWith(QStringLiteral(" 7,25"))) << comma.at(1).toStdString();
}

// Every item shows by its own test, held again for every row; tests alike give one answer for a
// row, tests that differ only in the kind of value they compare with may not.
TEST_F(ReportRenderTest, EachRowHoldsEveryItemsTestAndTestsThatDifferOnlyInTheirValuesKindStayApart)
{
    // Numbers are switched on, so the item that tests the parameters table must show on all rows,
    // beside items that change from row to row.
    writeDatabases(makeRoster({1}), /*includeNumbers=*/true);
    struct Line {
        int seq;
        const char* word;
        const char* group;
        QStringList shown; // the tested items that show on its line, in order
    };
    // The text "1" meets all three tests, against true, 1 and "1", while "yes" meets the one
    // against true alone. If an answer for one kind of value were used for another, row 1 would
    // show "one" or row 2 would miss an item.
    const std::vector<Line> lines = {
        {1, "yes", "A", {"true", "true-again", "param"}},
        {2, "1", "A", {"true", "one", "text-1", "true-again", "param"}},
        {3, "no", "B", {"param"}},
        {4, "yes", "B", {"true", "true-again", "param"}},
        {5, "", "C", {"empty", "param"}},
    };
    {
        db::Database rdb = db::Database::open(reportDbPath(), db::OpenMode::Exclusive);
        rdb.createTable(db::TableDef{QStringLiteral("tested"),
                                     {db::FieldDef{QStringLiteral("seq"), db::FieldType::Long, 0},
                                      db::FieldDef{QStringLiteral("word"), db::FieldType::Text, 10},
                                      db::FieldDef{QStringLiteral("grp"), db::FieldType::Text, 10}},
                                     {}});
        // An empty word is stored as null, so the last row also tests that a null is empty and
        // equals none of the values.
        for (const Line& l : lines)
            rdb.execute(QStringLiteral("INSERT INTO tested (seq, word, grp) VALUES (?, ?, ?)"),
                        {l.seq, *l.word ? QVariant(QString::fromLatin1(l.word)) : QVariant(),
                         QString::fromLatin1(l.group)});
    }
    // One line per row: its number, then each item whose test holds.
    const QString path = writeTemplate(QStringLiteral("tested.rpt"), R"({
      "tables": [ { "name": "parameters", "source": "report", "role": "single" },
                  { "name": "tested", "source": "report", "role": "detail" } ],
      "sort": [ "tested.seq" ],
      "groups": [
        { "field": "tested.grp", "header": { "height": 14, "items": [ { "type": "text", "text": "Group {tested.grp}" } ] } },
        { "field": "tested.grp", "header": { "height": 14, "items": [ { "type": "text", "text": "Again {tested.grp}" } ] } }
      ],
      "detail": { "height": 14, "items": [
        { "type": "text", "text": "row {tested.seq}:", "w": 40 },
        { "type": "text", "text": "true", "x": 50, "w": 40, "visible": { "field": "tested.word", "equals": true } },
        { "type": "text", "text": "one", "x": 100, "w": 40, "visible": { "field": "tested.word", "equals": 1 } },
        { "type": "text", "text": "text-1", "x": 150, "w": 40, "visible": { "field": "tested.word", "equals": "1" } },
        { "type": "text", "text": "true-again", "x": 200, "w": 60, "visible": { "field": "tested.word", "equals": true } },
        { "type": "text", "text": "empty", "x": 270, "w": 40, "visible": { "field": "tested.word", "empty": true } },
        { "type": "text", "text": "param", "x": 320, "w": 40, "visible": { "field": "parameters.incl_compno", "equals": true } }
      ] }
    })");
    const QString pdf = outputPath();
    ReportEngine engine;
    prepareEngine(engine, path, pdf);
    ASSERT_EQ(engine.print(), 0) << engine.lastErrorText().toStdString();
    QStringList printed;
    // The wide gaps between the items are brought down to single blanks, and lines without text
    // are dropped.
    for (const QString& line : pdfText(pdf).split(QLatin1Char('\n')))
        if (!line.simplified().isEmpty())
            printed << line.simplified();
    QStringList expected;
    // Empty at first, so the first row opens its groups like any later change of value.
    const char* group = "";
    for (const Line& l : lines) {
        if (qstrcmp(group, l.group) != 0) {
            // Both groups on the same field open again whenever it changes.
            expected << QStringLiteral("Group %1").arg(QLatin1String(l.group))
                     << QStringLiteral("Again %1").arg(QLatin1String(l.group));
            group = l.group;
        }
        // Row 2, for instance, must read "row 2: true one text-1 true-again param".
        expected << (QStringList{QStringLiteral("row %1:").arg(l.seq)} + l.shown).join(QLatin1Char(' '));
    }
    // Compared as one text, so a failure shows all the lines of the report and not just the first
    // that differs.
    EXPECT_EQ(printed.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
}

TEST_F(ReportRenderTest, PicturesComeFromTheProgramFolder)
{
    writeDatabases(makeRoster({1}));
    const QByteArray json = R"({
      "tables": [ { "name": "parameters", "source": "report", "role": "single" } ],
      "reportHeader": { "items": [
        { "type": "picture", "file": "pictures/logo.png", "x": 0, "y": 0, "w": 72, "h": 36 },
        { "type": "field", "field": "parameters.header_1", "x": 80, "y": 10 } ] }
    })";
    const QString path = writeTemplate(QStringLiteral("logo.rpt"), json);
    const QString pdf = outputPath();
    ReportEngine engine;
    prepareEngine(engine, path, pdf);
    // The picture does not exist yet. The print must fail with the error for it, name the file as
    // the template writes it and leave no PDF behind.
    EXPECT_EQ(engine.print(), report::err::PictureNotFound);
    EXPECT_TRUE(engine.lastErrorText().contains(QStringLiteral("pictures/logo.png")));
    EXPECT_FALSE(QFileInfo::exists(pdf));

    QDir(programDir()).mkpath(QStringLiteral("pictures"));
    // Twice as large in pixels as the item is in points, so the size found in the PDF is clearly
    // that of the picture file.
    QImage logo(120, 60, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    ASSERT_TRUE(logo.save(QDir(programDir()).filePath(QStringLiteral("pictures/logo.png"))));
    // The same engine prints again now that the file is there, so the earlier failure must not
    // stick to it.
    ASSERT_EQ(engine.print(), 0) << engine.lastErrorText().toStdString();
    QProcess images;
    images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    ASSERT_TRUE(images.waitForFinished(30000));
    const QStringList rows = QString::fromUtf8(images.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 3); // two heading lines and the one picture
    // The list gives the size in pixels, not the 72 by 36 points it is drawn at. The blanks around
    // the numbers keep them from matching inside longer ones.
    EXPECT_TRUE(rows.at(2).contains(QStringLiteral(" 120 ")) && rows.at(2).contains(QStringLiteral(" 60 ")))
        << rows.at(2).toStdString();
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Velmora Spring Invitational")));
}

} // namespace
} // namespace velmora::test
