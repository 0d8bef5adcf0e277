/*
 * Checks how stored results rows become printed lines and saved files. A test writes rows into the
 * report database, sets options on the shared settings object and compares whole line lists or
 * file contents with literals. Rows stay for the rest of a test, so later expectations include
 * earlier competitors. Line filling is tested on its own, without a database.
 */
#include "reports/ApNewsResults.h"

#include "AnnotationTestSupport.h"
#include "platform/files/TextFile.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace velmora;

namespace {

class ApNewsResultsTest : public test::AnnotationTest {
protected:
    void SetUp() override
    {
        AnnotationTest::SetUp();
        ap.labels = &labels;
        settings().apnews_team = u"S"_s;
        // Without a parameters row the list starts at the first event heading; a test that wants
        // meet headers inserts its own.
        reports.execute(u"DELETE FROM parameters"_s);
    }

    // A results row as the builder stores it for AP News: event 1, a track final, blank texts one space.
    void row(const QVariantMap& values)
    {
        // The running heat_seq numbers rows in the order they are added. lane_no supplies the
        // printed place, so 2 comes out as "2." in the standard style.
        QVariantMap all{{"heat_seq", ++m_seq},   {"event_change", 1},    {"event_ptr", 1},       {"ind_rel", "I"},
                        {"trk_field", "T"},      {"item_type", "A"},     {"round_ltr", "F"},     {"show_final", true},
                        {"lane_no", 1},          {"event_name", "Boys 100 Meter Dash"},          {"athrel_name", "A. Runner"},
                        {"team_short", "Central"}, {"team_name", "Central High"},              {"team_abbr", "CEN"},
                        {"fin_time", "10.52"},   {"fin_course", " "},    {"res_wind", " "},      {"heat_no", 0}};
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            all[it.key()] = it.value();
        db::NewRow added = reports.addNew(u"results"_s);
        for (auto it = all.cbegin(); it != all.cend(); ++it)
            added.set(it.key(), it.value());
        added.update();
    }
    QStringList lines(bool standard)
    {
        ap.standard = standard;
        return reports::ApNewsLines(reports, settings(), ap);
    }
    QString label(const char* key) const { return labels.label(QString::fromLatin1(key)).trimmed(); }

    reports::ApNewsSettings ap;
    double m_seq = 0;
};

TEST_P(ApNewsResultsTest, ItemsInBothPunctuationStyles)
{
    reports.execute(u"INSERT INTO parameters (header_1, header_2, header_3) VALUES (?, ?, ?)"_s,
                    {u" County Champs "_s, u" "_s, u"May 15"_s});
    row({});
    // The header is expected trimmed, and the blank header_2 gives no line. The standard style has
    // a colon after the event and semicolons between items; the other has no colon, a comma after
    // the place and a full stop after each item.
    EXPECT_EQ(lines(true), (QStringList{u"County Champs"_s, u"May 15"_s, u"Boys 100 Meter Dash:"_s,
                                        u" 1. A. Runner, Central, 10.52. "_s}));
    EXPECT_EQ(lines(false), (QStringList{u"County Champs"_s, u"May 15"_s, u"Boys 100 Meter Dash"_s,
                                         u" 1, A. Runner, Central, 10.52. "_s}));
    // fin_course follows the time directly, giving "10.60Y"; a blank one adds nothing.
    row({{"lane_no", 2}, {"athrel_name", "B. Walker"}, {"fin_time", dec(u"10.60"_s)}, {"fin_course", "Y"}});
    EXPECT_EQ(lines(true).last(), u" 1. A. Runner, Central, 10.52; 2. B. Walker, Central, "_s + dec(u"10.60"_s) + u"Y. "_s);
    EXPECT_EQ(lines(false).last(), u" 1, A. Runner, Central, 10.52. 2, B. Walker, Central, "_s + dec(u"10.60"_s) + u"Y. "_s);

    // The team as the meet's AP News choice names it.
    const struct {
        QString choice;
        QString team;
    } teams[] = {{u"S"_s, u"Central"_s}, {u""_s, u"Central"_s}, {u"F"_s, u"Central High"_s}, {u"A"_s, u"CEN"_s}, {u"X"_s, u"CEN"_s}};
    // An empty choice acts like S, and the unknown X like A. The expected semicolon is there
    // because B. Walker's row still follows.
    for (const auto& t : teams) {
        settings().apnews_team = t.choice;
        EXPECT_TRUE(lines(true).last().startsWith(u" 1. A. Runner, "_s + t.team + u", 10.52;"_s)) << t.choice.toStdString();
    }
}

TEST_P(ApNewsResultsTest, PlacesRelaysWindsAndMarks)
{
    // A track final whose wind stands for the round; places without a rank; a tie; separators.
    row({{"item_type", "B"}, {"res_wind", dec(u"+1.2"_s)}, {"lane_no", 0}, {"div_header", "Varsity"}});
    // With the 0 above, these give the five "--" places in the expected text.
    for (int lane : {77777, 88888, 99999, -1})
        row({{"lane_no", lane}, {"item_type", "B"}});
    row({{"lane_no", 3}, {"item_type", "B"}});
    row({{"lane_no", 3}, {"item_type", "B"}, {"fin_time", dec(u"11.00"_s)}});
    row({{"lane_no", 9999}, {"athrel_name", " "}}); // a separator names no competitor
    // A track event with winds per heat, the same sub-heading: not repeated.
    row({{"event_change", 2}, {"item_type", "E"}, {"heat_no", 2}, {"res_wind", dec(u"-0.4"_s)}, {"div_header", "Varsity"},
         {"event_name", "Boys 200 Meter Dash"}});
    // A field event: winds at each mark, ".00" dropped from the mark and the conversion.
    row({{"event_change", 3}, {"trk_field", "F"}, {"item_type", "H"}, {"res_wind", dec(u"+2.1"_s)},
         {"event_name", "Boys Long Jump"}, {"fin_time", dec(u"7.00"_s)}, {"res_converted", dec(u"19-08.00"_s)},
         {"div_header", " "}});
    // Field marks lose a zero fraction, so 6.00 prints as 6, but the track time 11.00 and the
    // relay time 3:22.00 keep theirs. The default event_name here starts no new heading, because
    // event_change is still 3.
    row({{"event_change", 3}, {"trk_field", "F"}, {"lane_no", 2}, {"fin_time", dec(u"6.00"_s)}, {"fin_timestd", "AQ"}});
    // Relays with no, three and four leg names.
    row({{"event_change", 4}, {"ind_rel", "R"}, {"event_name", "Boys 4x400 Meter Relay"}, {"athrel_name", "West"},
         {"team_abbr", "A"}, {"fin_time", "3:21.45"}, {"lane_no", 3}});
    // This row and the next leave ind_rel at I, yet are expected in relay form like the first row
    // of event 4. A blank fourth name still leaves its comma: "(Al, Bo, Cy, )".
    row({{"event_change", 4}, {"athrel_name", "East"}, {"team_abbr", " "}, {"fin_time", "3:22.00"}, {"lane_no", 4},
         {"rname_1", "Al"}, {"rname_2", "Bo"}, {"rname_3", "Cy"}, {"rname_4", " "}});
    row({{"event_change", 4}, {"athrel_name", "North"}, {"team_abbr", "B"}, {"fin_time", "3:23.10"}, {"lane_no", 5},
         {"rname_1", "Di"}, {"rname_2", "Ed"}, {"rname_3", "Fa"}, {"rname_4", "Gu"}});
    ap.markStandards = true;
    settings().showFieldEvent_Conversions = true;
    // Full lines break at blanks, even inside an item. The wind line is exactly 80 characters: 11
    // up to the first place, two items of 31, and 7 for "--. A. ", so "Runner," moves down behind
    // a new leading blank.
    const QStringList expected{
        u"Boys 100 Meter Dash Varsity:"_s,
        u" (w: "_s + dec(u"+1.2"_s) + u") --. A. Runner, Central, 10.52; --. A. Runner, Central, 10.52; --. A. "_s,
        u" Runner, Central, 10.52; --. A. Runner, Central, 10.52; --. A. Runner, Central, "_s,
        u" 10.52; 3. A. Runner, Central, 10.52; 3. A. Runner, Central, "_s + dec(u"11.00"_s) + u"; "_s,
        u"Boys 200 Meter Dash:"_s,
        u" 1. A. Runner, Central, 10.52, w:"_s + dec(u"-0.4"_s) + u". "_s,
        u"Boys Long Jump:"_s,
        u" 1. A. Runner, Central, 7, w:"_s + dec(u"+2.1"_s) + u" (19-08); 2. A. Runner, Central, 6, AQ. "_s,
        u"Boys 4x400 Meter Relay:"_s,
        u" 3. West 'A' 3:21.45; 4. East (Al, Bo, Cy, ), 3:22.00; 5. North 'B' (Di, Ed, "_s,
        u" Fa, Gu), 3:23.10. "_s,
    };
    EXPECT_EQ(lines(true), expected);
}

TEST_P(ApNewsResultsTest, HeatsAndSectionsStartLinesOfTheirOwn)
{
    // Each new realheat_no now starts a line, labelled as a section for round_ltr F and as a heat
    // for P.
    ap.resultsByHeat = true;
    row({{"item_type", "B"}, {"realheat_no", 1}, {"res_wind", dec(u"+0.5"_s)}});
    row({{"item_type", "B"}, {"realheat_no", 1}, {"lane_no", 2}});
    row({{"item_type", "B"}, {"realheat_no", 2}, {"res_wind", dec(u"-1.0"_s)}});
    row({{"event_change", 2}, {"round_ltr", "P"}, {"realheat_no", 1}, {"event_name", "Boys 400 Meter Dash"}});
    // The break before the second "10.52." depends on the label's length: the line above it holds
    // 69 characters plus the label.
    const QStringList written = lines(false);
    EXPECT_EQ(written, (QStringList{
                                u"Boys 100 Meter Dash"_s,
                                u"  "_s + label("l_section") + u" 1: (w: "_s + dec(u"+0.5"_s)
                                    + u") 1, A. Runner, Central, 10.52. 2, A. Runner, Central, "_s,
                                u" 10.52. "_s,
                                u"  "_s + label("l_section") + u" 2: (w: "_s + dec(u"-1.0"_s)
                                    + u") 1, A. Runner, Central, 10.52. "_s,
                                u"Boys 400 Meter Dash"_s,
                                u"  "_s + label("l_heat") + u" 1: 1, A. Runner, Central, 10.52. "_s,
                            }))
        << written.join(u'|').toStdString();
}

TEST(ApNewsFilling, ItemsFillLinesOfEightyAndBreakAtBlanks)
{
    const QString first = QString(33, u'a'); // 34 with its blank: 45 left
    // These 45 characters equal the room left, but the closing blank makes 46, so the item is
    // split: left(40) ends after "T, " and "9.99." goes to the next line.
    const QString second = u"2, A"_s + QString(14, u'a') + u" B"_s + QString(15, u'b') + u", T, 9.99."_s;
    const QString longWord = QString(85, u'w');
    // In the first case 44 characters and a closing blank use up the 45 left. An overlong word is
    // not cut: its line is 87 wide with both blanks, and on a fresh line no empty line precedes
    // it.
    const struct {
        const char* what;
        QStringList items;
        QStringList lines;
    } cases[] = {
        {"one shorter than the room fits", {first, QString(44, u'b')},
         {u" "_s + first + u" "_s + QString(44, u'b') + u" "_s}},
        {"as long as the room breaks at blanks", {first, second},
         {u" "_s + first + u" "_s + second.left(40), u" 9.99. "_s}},
        {"a word longer than a line stands alone", {first, longWord + u" x."_s},
         {u" "_s + first + u" "_s, u" "_s + longWord + u" "_s, u" x. "_s}},
        {"on a fresh line too", {longWord}, {u" "_s + longWord + u" "_s}},
    };
    for (const auto& c : cases) {
        const QStringList lines = reports::FillApNewsItems(c.items);
        EXPECT_EQ(lines, c.lines) << c.what;
    }
}

TEST_P(ApNewsResultsTest, TextAndHtmlFilesAreSavedAsAskedFor)
{
    reports.execute(u"INSERT INTO parameters (header_1) VALUES (?)"_s, {u"Smith & Sons <Open>"_s});
    // Windows-1252 has ó but neither Ł nor ź, so the name shows both how a letter is kept and how
    // one is replaced.
    row({{"athrel_name", "Łódź, Ana"}, {"team_short", "O'Neil & <Co>"}});
    QTemporaryDir target;
    ASSERT_TRUE(target.isValid());
    for (bool html : {false, true}) {
        SCOPED_TRACE(html);
        // Drops the previous pass's message, so texts() below holds a single entry.
        prompt().clear();
        ap.html = html;
        ap.standard = true;
        const QString name = html ? u"APResults.htm"_s : u"APResults.txt"_s;
        QString startedIn;
        // Takes the place of a save dialog: checks what it is offered, notes the start folder and
        // picks the temporary one.
        const auto choose = [&](const QString& title, const QString& folder, const QString& fileName,
                                const QString& filter) {
            EXPECT_EQ(title, u"Save AP News file as"_s);
            EXPECT_EQ(fileName, name);
            EXPECT_EQ(filter, html ? u"HTML (*.htm)"_s : u"Text (*.txt)"_s);
            startedIn = folder;
            return QDir(target.path()).filePath(fileName);
        };
        // Goes in empty, for which the dialog must start in APnews under the program folder; comes
        // back as the folder of the chosen file.
        QString folder;
        ASSERT_TRUE(reports::WriteApNewsResults(reports, settings(), ap, folder, choose, prompt()));
        EXPECT_EQ(startedIn, QDir(programDir()).filePath(u"APnews"_s));
        EXPECT_TRUE(QFileInfo(startedIn).isDir());
        EXPECT_EQ(folder, target.path());
        const QString saved = QDir(target.path()).filePath(name);
        EXPECT_EQ(prompt().texts(), QStringList{u"AP News File successfully copied to:\r\r"_s + saved});
        EXPECT_TRUE(QFile::exists(QDir(programDir()).filePath(html ? u"tempapnews.htm"_s : u"tempapnews.txt"_s)));
        QFile file(saved);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        if (!html) {
            // The literal is split after \xF3 because the d that follows is a hex digit and would
            // be read as part of the escape.
            EXPECT_EQ(bytes, QByteArray("Smith & Sons <Open>\r\nBoys 100 Meter Dash:\r\n 1. ?\xF3""d?, Ana, O'Neil & <Co>, 10.52. \r\n"));
            continue;
        }
        // Unlike the text file, the page writes Ł and ź as numeric references instead of "?"; ó
        // stays a single byte, which decoding restores.
        const QString page = files::fromWindows1252(bytes);
        EXPECT_TRUE(page.contains(u"<pre>\r\nSmith &amp; Sons &lt;Open&gt;\r\nBoys 100 Meter Dash:\r\n"_s
                                  u" 1. &#321;ód&#378;, Ana, O'Neil &amp; &lt;Co&gt;, 10.52. \r\n</pre>"_s))
            << page.toStdString();
        QProcess lint;
        // Needs xmllint on the path: if it can't start, waitForFinished returns false and the test
        // fails. So does any parser message, since stderr must be empty.
        lint.start(u"xmllint"_s, {u"--html"_s, u"--noout"_s, saved});
        ASSERT_TRUE(lint.waitForFinished(30000));
        EXPECT_EQ(lint.exitCode(), 0);
        EXPECT_EQ(lint.readAllStandardError(), QByteArray());
    }
}

// Runs each TEST_P with a decimal point, then a comma; the plain filling test runs once.
INSTANTIATE_TEST_SUITE_P(DecimalPointAndComma, ApNewsResultsTest, ::testing::Values(true, false));

} // namespace
