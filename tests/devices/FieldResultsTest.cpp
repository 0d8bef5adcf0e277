/*
 * Checks how a field result file is read and turned into rows, heights and messages, and how
 * single result lines are split into attempts or clearance codes. The fixture's read passes the
 * text with facts about one known flight to ReadFieldResultLines; notices and refusals come back
 * in the result and are not shown on the prompt. The tests built on the fixture run under both
 * decimal point settings and expect the same outcome. The line helpers are tested directly on
 * split fields, and the last test looks up result files by name.
 */
#include "devices/FieldResults.h"

#include "common/HeatArray.h"
#include "common/MeetServices.h"
#include "common/TextHelpers.h"
#include "platform/ui/ScriptedPrompt.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Has to be in the global namespace: GoogleTest finds it by argument-dependent lookup, and QString
// is declared there. It makes failed comparisons print readable text.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace velmora::test {
namespace {

using namespace devices;
using namespace Qt::StringLiterals;
namespace H = common::HeatColumn;
namespace F = devices::FieldResColumn;

// A flight of positions 1 to n holding competitors 101, 102, … (0: an empty position).
common::HeatArray flightOf(const std::vector<int>& numbers)
{
    // Rows count from 1, so that a row's index is also its position; the vector counts from 0,
    // hence r - 1 below.
    common::HeatArray rows(1, int(numbers.size()), 0, common::HeatArrayLastColumn);
    for (int r = 1; r <= int(numbers.size()); ++r) {
        rows.set(r, H::Lane, QString::number(r));
        rows.set(r, H::CompNo, QString::number(numbers[size_t(r - 1)]));
        rows.set(r, H::Name, numbers[size_t(r - 1)] > 0 ? u"Jumper"_s : u" "_s);
    }
    return rows;
}

// The parameter is the system's decimal point setting. File texts are written with a point in both
// runs, so reading them must not depend on it.
class FieldResultsTest : public ::testing::TestWithParam<bool> {
protected:
    FieldResultsTest() { services.systemFormats.decimalPoint = GetParam(); }
    // The flight is event 12, round 1, heat 1 with 101, 102 and 104 at positions 1, 2 and 4;
    // position 3 is empty. Texts that are to match must name it in their header. By default the
    // event is a long jump measured in metric.
    FieldFileRead read(const QString& text, const QString& kind = u"M"_s, const QString& measure = u"M"_s)
    {
        FieldFileFacts facts;
        facts.designation = u"12"_s;
        facts.ordinal = 1;
        facts.heat = 1;
        facts.kind = kind;
        facts.resultMeasure = measure;
        facts.heatRows = flightOf({101, 102, 0, 104});
        return ReadFieldResultLines(text.split(u'\n'), facts, services, prompt);
    }
    common::BasicMeetServices services;
    ui::ScriptedPrompt prompt;
};

TEST_P(FieldResultsTest, HeaderChecksAndMessages)
{
    const QString problem = u"Problem reading field results file."_s;
    const QString englishNotice = u"FieldLynx results are in English !\rThe field series for HJ and PV will not be "
                                  u"imported; only the best jumps wil be imported."_s;
    const QString metricRefusal = u"FieldLynx results are in Metric and the Event is set for English !\rGo to the "
                                  u"Events Menu and change measurement For Results to Metric."_s;
    const QString englishRefusal = u"FieldLynx results are in English and the Event is set for Metric !\rGo to the "
                                   u"Events Menu and change measurement For Results to English."_s;
    // notice and refusal are independent: English heights for an event set to metric give both,
    // and an empty string means that none is expected.
    struct Case {
        QString text;
        QString kind;
        QString measure;
        QString notice;
        QString refusal;
    };
    // The header needs a fifth field, the measure. Event, round and heat are compared as values,
    // so " 12 " and "01" match, and a lower-case m counts as M. A measure that is neither M nor E,
    // such as Q, passes without a word. For kinds K and L the heights must stand between SH and
    // EH, and a missing mark at either end is refused.
    const Case cases[] = {
        {u""_s, u"M"_s, u"M"_s, {}, problem},
        {u"12,1,1,x\n1,101,1"_s, u"M"_s, u"M"_s, {}, problem},
        {u"12,1,1,x,M"_s, u"M"_s, u"M"_s, {}, u"No results found in the field results file."_s},
        {u"12,1,2,x,M\n1,101,1,,A,B,C,7.00"_s, u"M"_s, u"M"_s, {},
         u"Problem, Results Mismatch !\r\rField Result file: event 12, round 1, heat 2\r    Korvex: event 12, "
         u"round 1, heat 1"_s},
        {u" 12 , 01,1,x,m\n1,101,1,,A,B,C,7.00"_s, u"M"_s, u"M"_s, {}, {}},
        {u"12,1,1,x,M\n1,101,1,,A,B,C,7.00"_s, u"M"_s, u"E"_s, {}, metricRefusal},
        {u"12,1,1,x,E\n1,101,1,,A,B,C,7.00"_s, u"M"_s, u"M"_s, {}, englishRefusal},
        {u"12,1,1,x,E,SH,60,EH\n1,101,1,,A,B,C,O"_s, u"K"_s, u"E"_s, englishNotice, {}},
        {u"12,1,1,x,E,SH,60,EH\n1,101,1,,A,B,C,O"_s, u"K"_s, u"M"_s, englishNotice, englishRefusal},
        {u"12,1,1,x,M,SH,1.50\n1,101,1,,A,B,C,O"_s, u"K"_s, u"M"_s, {},
         u"The FieldLynx result file has no heights set-up"_s},
        {u"12,1,1,x,M,XX,1.50,EH\n1,101,1,,A,B,C,O"_s, u"L"_s, u"M"_s, {},
         u"The FieldLynx result file has no heights set-up"_s},
        {u"12,1,1,x,Q\n1,101,1,,A,B,C,7.00"_s, u"M"_s, u"M"_s, {}, {}},
    };
    for (const Case& c : cases) {
        const FieldFileRead r = read(c.text, c.kind, c.measure);
        EXPECT_EQ(r.notice, c.notice) << c.text.toStdString();
        EXPECT_EQ(r.refusal, c.refusal) << c.text.toStdString();
    }
    // The reader only returns its messages; showing them is left to the caller.
    EXPECT_TRUE(prompt.shown().isEmpty());
}

// Heights are the fields between SH and EH, so 1.60 after EH is not counted. Surplus heights are
// cut from the end without a refusal: of 25 values from 1.00 in steps of 0.05 the last one kept is
// 1.90, the 19th.
TEST_P(FieldResultsTest, BarHeights)
{
    FieldFileRead r = read(u"12,1,1,,M,SH,1.50,2.05,EH,1.60\n1,101,1,,A,B,C,O"_s, u"K"_s);
    ASSERT_EQ(r.heights.size(), 2);
    EXPECT_EQ(r.heights[0].text, u"1.50"_s);
    EXPECT_FLOAT_EQ(r.heights[1].mark, 2.05f);
    EXPECT_EQ(r.measure, u"M"_s);
    QString many = u"12,1,1,,M,SH"_s;
    for (int k = 0; k < 25; ++k)
        many += u","_s + QString::number(1.0 + k * 0.05, 'f', 2);
    r = read(many + u",EH\n1,101,1,,A,B,C,O"_s, u"L"_s);
    ASSERT_EQ(r.heights.size(), MaxFieldLynxHeights);
    EXPECT_EQ(r.heights.last().text, u"1.90"_s);
    // A long jump reads no heights.
    EXPECT_TRUE(read(u"12,1,1,,m,SH,1.50,EH\n1,101,1,,A,B,C,7.00"_s).heights.isEmpty());
}

TEST_P(FieldResultsTest, RowsAndPositionChecks)
{
    // Position 0 takes the flight's position of its number; 9 lies beyond the flight; 3 is empty;
    // a number that is not the position's; a short line keeps its blank row.
    struct Case {
        QString line;
        QString sortKey;
        bool fits;
    };
    // The sort key is the position in three digits. Number 104 with position 0 is found at
    // position 4 and gets 004, while 345 is not in the flight and keeps 000. Number 0 at position
    // 3 does not fit, although the empty position also holds 0. The short last line is not checked
    // at all, so it does not spoil the match.
    const Case cases[] = {
        {u"1,101,1,,Ames,Pat,CHS,7.00,+1.2"_s, u"001"_s, true},
        {u"2,104,0,,Best,Pat,CHS,7.00"_s, u"004"_s, true},
        {u"3,345,0,,Cole,Pat,CHS,7.00"_s, u"000"_s, false},
        {u"4,0,9,,Dean,Pat,CHS,7.00"_s, u"009"_s, false},
        {u"5,0,3,,Eads,Pat,CHS,7.00"_s, u"003"_s, false},
        {u"6,101,2,,Finn,Pat,CHS,7.00"_s, u"002"_s, false},
        {u"7,102,2,,Gray,Pat"_s, u"000"_s, true},
    };
    for (const Case& c : cases) {
        const FieldFileRead r = read(u"12,1,1,,M\n"_s + c.line);
        ASSERT_TRUE(r.refusal.isEmpty());
        ASSERT_EQ(r.rows.lastRow(), 1);
        EXPECT_EQ(r.rows.text(1, F::SortKey), c.sortKey) << c.line.toStdString();
        EXPECT_EQ(r.positionsMatch, c.fits) << c.line.toStdString();
    }
    const FieldFileRead r = read(u"12,1,1,,M\n1,101,1,,Ames,Pat,CHS,7.00\n\n2,102,2,,Best,Pat,CHS,7.10"_s);
    ASSERT_EQ(r.rows.lastRow(), 3);
    EXPECT_EQ(r.rows.text(1, F::Name), u"Ames, Pat"_s);
    EXPECT_EQ(r.rows.text(1, F::Team), u"CHS "_s);
    // The mark stays blank here although the line carries 7.00; the attempts are read from the
    // line separately.
    EXPECT_EQ(r.rows.text(1, F::Mark), u" "_s);
    EXPECT_EQ(r.rows.text(1, F::Place), u"1 "_s);
    EXPECT_EQ(r.rows.text(1, F::Line), u"2"_s);
    EXPECT_EQ(r.rows.text(2, F::SortKey), u"000"_s); // the blank line
    EXPECT_EQ(r.rows.text(3, F::Line), u"4"_s);
    EXPECT_TRUE(r.positionsMatch);
}

// count is an output: it is overwritten with the number of fields in this line, and the functions
// under test need it next to the list. Call this before using count.
QStringList fieldsOf(const QString& line, int& count)
{
    QStringList fields;
    common::SplitDelimitedLine(line, fields, count, u","_s, false);
    return fields;
}

// Attempts start at the eighth field as pairs of mark and wind. Fouls and passes take their place
// in the list, so index 4 is the fifth attempt. A last mark without a wind field gets -0.0.
TEST(FieldLineTest, Attempts)
{
    int count = 0;
    QStringList f = fieldsOf(u"1,1,1,,A,B,C,7.10,+1.0,F,,7.35,+2.1,P,,7.35,-0.4"_s, count);
    QList<FieldAttempt> a = HorizontalAttempts(f, count);
    ASSERT_EQ(a.size(), 5);
    EXPECT_EQ(a[2].mark, u"7.35"_s);
    EXPECT_EQ(a[2].wind, u"+2.1"_s);
    EXPECT_EQ(a[4].wind, u"-0.4"_s);
    f = fieldsOf(u"1,1,1,,A,B,C,7.10,+1.0,F,,7.35"_s, count); // 12 fields: the third has no wind
    a = HorizontalAttempts(f, count);
    ASSERT_EQ(a.size(), 3);
    EXPECT_EQ(a[2].wind, u"-0.0"_s);
    f = fieldsOf(u"1,1,1,,A,B,C,DNS,,7.00"_s, count);
    a = HorizontalAttempts(f, count);
    // DNS ends the list: the 7.00 after it is dropped, and DNS itself is kept as the only attempt.
    ASSERT_EQ(a.size(), 1);
    EXPECT_EQ(a[0].mark, u"DNS"_s);
    // Seven fields hold the athlete's data alone, which gives an empty list.
    f = fieldsOf(u"1,1,1,,A,B,C"_s, count);
    EXPECT_TRUE(HorizontalAttempts(f, count).isEmpty());
}

TEST(FieldLineTest, ClearanceCodesAndTheBestHeight)
{
    int count = 0;
    const QStringList f = fieldsOf(u"1,1,1,,A,B,C,o,xo,xxxo,xx,dns"_s, count);
    // Each code is upper-cased and brought to exactly three characters, so xxxo is cut to XXX and
    // loses its O. The last argument limits the number of codes; with 9 allowed, the five that
    // exist come back.
    const QStringList codes = ClearanceCodes(f, count, 4);
    EXPECT_EQ(codes, (QStringList{u"O  "_s, u"XO "_s, u"XXX"_s, u"XX "_s}));
    EXPECT_EQ(ClearanceCodes(f, count, 9).size(), 5);
    // Letters that grow when upper-cased still give three characters.
    const QStringList g = fieldsOf(u"1,1,1,,A,B,C,\u00dfo,x"_s, count);
    // Upper-casing has to come before padding: ß becomes SS, so a text already padded to three
    // characters would grow to four.
    EXPECT_EQ(ClearanceCodes(g, count, 2), (QStringList{u"SSO"_s, u"X  "_s}));
    struct Case {
        QStringList codes;
        int best;
        const char* status;
    };
    // The result is the index, from 0, of the last code with an O, or -1. Three misses after a
    // clearance leave the status blank; without one they give N. DNS overrides everything, even an
    // earlier O, and gives -1 with S.
    const Case cases[] = {
        {{u"O  "_s, u"XO "_s, u"XXX"_s}, 1, " "},
        {{u"XXO"_s, u"   "_s}, 0, " "},
        {{u"XXX"_s, u"   "_s}, -1, "N"},
        {{u"DNS"_s, u"   "_s}, -1, "S"},
        {{u"DNS"_s, u"XX "_s}, -1, "S"},
        {{u"O  "_s, u"DNS"_s}, -1, "S"},
        {{u"   "_s, u"P  "_s}, -1, " "},
        {{}, -1, " "},
    };
    for (const Case& c : cases) {
        // Starts empty in each round, so the blank expected for an empty list shows that the
        // function sets the status in every case.
        QString status;
        EXPECT_EQ(BestClearance(c.codes, status), c.best) << c.codes.join(u'|').toStdString();
        EXPECT_EQ(status, QString::fromLatin1(c.status)) << c.codes.join(u'|').toStdString();
    }
}

// While no such file exists, the path gets the standard upper-case ending. Once the file is there,
// the path must carry its actual spelling, because a case-sensitive file system would not find it
// otherwise.
TEST(FieldFileNameTest, SerialNamesAreFoundWhateverTheirCase)
{
    QTemporaryDir dir;
    EXPECT_EQ(QFileInfo(SerialFieldResultFilePath(dir.path(), u"7"_s, 2, 1)).fileName(), u"0007201.LFF"_s);
    QFile file(dir.filePath(u"0007201.lff"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(QFileInfo(SerialFieldResultFilePath(dir.path(), u"7"_s, 2, 1)).fileName(), u"0007201.lff"_s);
}

// GoogleTest runs the parameterised tests only for the values given here, so each of them runs
// twice, with false and with true.
INSTANTIATE_TEST_SUITE_P(PointAndComma, FieldResultsTest, ::testing::Bool());

} // namespace
} // namespace velmora::test
