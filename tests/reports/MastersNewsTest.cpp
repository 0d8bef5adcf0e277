/*
 * Runs the masters news writer over a small report database and compares its lines, fixed width or
 * tab delimited, with expected text. SetUp() creates the report database, copies a new meet and
 * fills in results through athlete() and result(); write() then hands both databases, the answers
 * and a replacement for the save dialog to the writer. For a disk file the lines land in a work
 * file in the program folder and are copied to the chosen place; for printing they go to the
 * resultsplain table. Further tests cover the remembered answers and the rule that tab delimited
 * output needs a disk file.
 */
#include "reports/MastersNews.h"

#include "platform/files/TextFile.h"
#include "reports/ReportDatabase.h"
#include "support/NewMeet.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

// The overload has to stand in QString's own namespace to be found by argument-dependent lookup.
// The macros open that namespace when Qt is built with one and are empty otherwise.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

using namespace Qt::StringLiterals;
using namespace velmora;

namespace {

QString sp(int count) { return QString(count, u' '); }

// The floats are compared exactly, which works because the expected values are small whole numbers
// that a float holds without rounding.
struct PlainRow {
    float seq;
    float lookAhead;
    QString eventName;
    QString divHeader;
    QString text;
    bool operator==(const PlainRow&) const = default;
};

void PrintTo(const PlainRow& row, std::ostream* os)
{
    *os << row.seq << " " << row.lookAhead << " [" << row.eventName.toStdString() << "] ["
        << row.divHeader.toStdString() << "] [" << row.text.toStdString() << "]";
}

class MastersNewsTest : public test::FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        QDir(programDir()).mkpath(u"reports"_s);
        QList<reports::KeywordLabelRow> keywordLabels;
        // The database has to exist before it is opened below. A fatal failure in SetUp() makes
        // GoogleTest skip the test body, so no test runs on half a fixture.
        ASSERT_TRUE(reports::CreateReportDatabase(QDate(2007, 2, 8), keywordLabels, prompt()));
        reportDb = db::Database::open(reports::reportDatabasePath(), db::OpenMode::Exclusive);
        // header_2 is a single space. The expected files go from 'Masters Open' straight to the
        // date, so a blank header gives no line.
        reportDb.execute(u"UPDATE parameters SET header_1 = 'Masters Open', header_2 = ' ', "
                         u"header_3 = 'Dec 18, 2026'"_s);
        ASSERT_TRUE(test::copyNewMeet(meetPath(u"meet.mdb"_s)));
        meetDb = db::Database::open(meetPath(u"meet.mdb"_s), db::OpenMode::Exclusive);
        fillResults();
    }

    // Adds an athlete and returns the number that results refer to. An empty country or state
    // leaves the field unset. The name does not show in the expected lines, since the result rows
    // carry their own.
    qint64 athlete(const QString& country, const QString& state)
    {
        db::NewRow row = meetDb.addNew(u"Athlete"_s);
        row.set(u"Last_name"_s, u"Runner"_s);
        row.set(u"First_name"_s, u"Pat"_s);
        row.set(u"Ath_Sex"_s, u"M"_s);
        if (!country.isEmpty())
            row.set(u"Citizen_of"_s, country);
        if (!state.isEmpty())
            row.set(u"Home_state"_s, state);
        const qint64 number = row.counter();
        row.update();
        return number;
    }

    // Adds one row to results: defaults for an individual track final, with `fields` laid over
    // them. heat_seq rises with each call, and `block` goes into event_change, which keeps the
    // blocks apart; block 3 also gives event_ptr 103.
    void result(qint64 block, const QString& eventName, const QString& division, qint64 laneNo,
                const QVariantMap& fields)
    {
        QVariantMap values{{u"heat_seq"_s, ++m_seq},      {u"lane_no"_s, laneNo},         {u"event_change"_s, block},
                           {u"event_ptr"_s, 100 + block}, {u"ind_rel"_s, u"I"_s},         {u"event_name"_s, eventName},
                           {u"event_numltr"_s, u"7"_s},   {u"round_ltr"_s, u"F"_s},       {u"trk_field"_s, u"T"_s},
                           {u"item_type"_s, u"A"_s},      {u"Div_Header"_s, division}};
        // insert() replaces a value that is already there, so an ind_rel of "R" or a trk_field of
        // "F" wins over the default.
        for (auto it = fields.begin(); it != fields.end(); ++it)
            values.insert(it.key(), it.value());
        db::NewRow row = reportDb.addNew(u"results"_s);
        for (auto it = values.begin(); it != values.end(); ++it)
            row.set(it.key(), it.value());
        row.update();
    }

    // Preliminaries and final of a men's dash (one title), a women's long jump with a flight
    // heading and marks written with a point and with a comma, and a relay with three legs and
    // one with none.
    void fillResults()
    {
        // These four cover the choice between team and state. With U.S. Masters the state replaces
        // the team for the USA athlete who has one (CA) and for the athlete without a country
        // (NY), while the Canadian and the American without a state keep RIV and SUN. With WMA the
        // team is shown for all four.
        const qint64 usaCa = athlete(u"USA"_s, u"CA"_s);
        const qint64 canOn = athlete(u"CAN"_s, u"ON"_s);
        const qint64 noCountryNy = athlete(QString(), u"NY"_s);
        const qint64 usaNoState = athlete(u"USA"_s, QString());
        const QString dash = u"M45 100 Meter Dash"_s;
        result(1, dash, u"PRELIMINARIES"_s, 1,
               {{"athrel_name", "Abbott, Al"}, {"age_year", "M45"}, {"team_abbr", "NOR"}, {"ath_no", usaCa},
                {"show_prelim", true}, {"pre_time", "12.00"}, {"res_percent", "85.12%"}});
        // The name is cut to 19 characters, 'Youngblood-Martinez'. The M of pre_course follows the
        // mark, 12.77M, and 79.05% comes out as 79.0%. The number in lane_no is printed as the
        // place, 12.
        result(1, dash, u"PRELIMINARIES"_s, 12,
               {{"athrel_name", "Youngblood-Martinez, Jon"}, {"age_year", "M47"}, {"team_abbr", "RIV"},
                {"ath_no", canOn}, {"show_prelim", true}, {"pre_time", "12.77"}, {"pre_course", "M"},
                {"res_percent", "79.05%"}});
        // A row without a name and with the number 9998 gives no line in the expected outputs.
        result(1, dash, u"PRELIMINARIES"_s, 9998, {});
        // 77777 is printed as '-' instead of a place, as is the 0 in the long jump. The team is
        // cut to four characters, RIVE, and with neither show flag set the mark stays blank.
        result(1, dash, u"PRELIMINARIES"_s, 77777,
               {{"athrel_name", "Moss, Mo"}, {"team_abbr", "RIVERSIDE"}, {"ath_no", 9999}});
        // Both show flags are set here, and the final mark 11.98 is the one printed.
        result(2, dash, u"Finals"_s, 1,
               {{"athrel_name", "Abbott, Al"}, {"age_year", "M45"}, {"team_abbr", "NOR"}, {"ath_no", usaCa},
                {"show_final", true}, {"show_prelim", true}, {"fin_time", "11.98"}, {"pre_time", "12.00"},
                {"res_percent", "86.40%"}});
        const QString jump = u"W50 Long Jump"_s;
        // A field mark loses its zero decimals: 5.00 becomes 5, and 4,00 in the next row becomes
        // 4.
        result(3, jump, u"Flight 1"_s, 1,
               {{"athrel_name", "Lee, Lu"}, {"age_year", "W50"}, {"team_abbr", "SUN"}, {"ath_no", noCountryNy},
                {"trk_field", "F"}, {"show_final", true}, {"fin_time", "5.00"}});
        // Windows-1252 has á but no ř, so the disk file shows 'Dvo?ák' while the rows for printing
        // keep both letters.
        result(3, jump, u"Flight 1"_s, 0,
               {{"athrel_name", u"Dvo\u0159\u00e1k, Oda"_s}, {"age_year", "51"}, {"team_abbr", "SUN"},
                {"ath_no", usaNoState}, {"trk_field", "F"}, {"show_final", true}, {"fin_time", "4,00"}});
        const QString relay = u"W50 4x100 Meter Relay"_s;
        // The unset fourth leg still takes up room: 12 spaces stand before the closing bracket.
        // The relay after this one has no legs and gets no brackets.
        result(4, relay, u" "_s, 1,
               {{"ind_rel", "R"}, {"athrel_name", "SUN Sunrise"}, {"rname_1", "Lee"}, {"rname_2", "Ode"},
                {"rname_3", "Ray"}, {"show_final", true}, {"fin_time", "58.10"}});
        result(4, relay, u" "_s, 2,
               {{"ind_rel", "R"}, {"athrel_name", "NOR"}, {"show_final", true}, {"fin_time", "61.00"}});
    }

    // The answers in the dialog's order of boxes.
    static reports::MastersNewsAnswers answers(bool places, bool ages, bool team, bool percent, bool tab, bool wma,
                                               bool disk)
    {
        reports::MastersNewsAnswers a = reports::MastersNewsAnswersFrom({places, ages, team, percent, tab}, wma, disk);
        a.Accepted = true;
        return a;
    }

    // The writer gets mastersFolder and leaves the folder of the saved file in it. The lambda
    // takes the place of the save dialog: it notes its four arguments in `asked` and answers with
    // the offered file name inside the meet folder.
    bool write(const reports::MastersNewsAnswers& a)
    {
        reports::MastersNewsSaving saving{mastersFolder, [this](const QString& title, const QString& start,
                                                                const QString& fileName, const QString& filter) {
                                              asked << title << start << fileName << filter;
                                              return QDir(meetDir()).filePath(fileName);
                                          }};
        return reports::WriteMastersNewsResults(reportDb, meetDb, a, u"Preliminaries"_s, saving, prompt());
    }

    QString work() const { return QDir(programDir()).filePath(u"tempusnews.txt"_s); }

    // Splits at CR LF and drops one empty element, the one after the last line end, so a further
    // blank line at the end would still be seen. A file that cannot be opened gives the single
    // line '(no file)', which then shows in the failed comparison.
    static QStringList fileLines(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {u"(no file)"_s};
        QStringList lines = files::fromWindows1252(file.readAll()).split(u"\r\n"_s);
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    // event_change leads the order because heat_seq is not unique: the last preliminary of the
    // dash and its final both have 3.
    std::vector<PlainRow> plainRows()
    {
        std::vector<PlainRow> rows;
        for (const db::Row& row : reportDb.select(u"SELECT * FROM resultsplain ORDER BY event_change, heat_seq"_s))
            rows.push_back({float(row.toDouble(u"heat_seq"_s)), float(row.toDouble(u"look_ahead"_s)),
                            row.text(u"event_name"_s), row.text(u"Div_Header"_s), row.text(u"text_line"_s)});
        return rows;
    }

    db::Database reportDb;
    db::Database meetDb;
    QString mastersFolder = u" "_s;
    QStringList asked;
    double m_seq = 0;
};

TEST_F(MastersNewsTest, DiskFilesInBothFormsAndBothFederations)
{
    // In fixed width the name fills 19 characters and a space, so 'Abbott, Al' with its 10
    // characters is followed by 10 spaces. The age group stands on the first individual line under
    // a title, and blanks take its place on the other lines. The final of the dash gets no heading
    // of its own, because it has the same event name as the preliminaries.
    const struct {
        const char* what;
        reports::MastersNewsAnswers answers;
        QStringList lines;
    } cases[] = {
        {"fixed width, every column, U.S. Masters",
         answers(true, true, true, true, false, false, true),
         {u"Masters Open"_s, u"Dec 18, 2026"_s, u"  100 Meter Dash Preliminaries"_s,
          u"M45 1 Abbott, Al"_s + sp(10) + u"45 CA   12.00 85.1%"_s,
          u"    12 Youngblood-Martinez 47 RIV  12.77M 79.0%"_s,
          u"    - Moss, Mo"_s + sp(15) + u"RIVE"_s + sp(12),
          u"    1 Abbott, Al"_s + sp(10) + u"45 CA   11.98 86.4%"_s,
          u"  Long Jump Flight 1"_s,
          u"W50 1 Lee, Lu"_s + sp(13) + u"50 NY   5 "_s,
          u"    - Dvo?\u00e1k, Oda"_s + sp(9) + u"51 SUN  4 "_s,
          u"  4x100 Meter Relay"_s,
          u"    1 SUN  (Lee, Ode, Ray, "_s + sp(12) + u") 58.10 "_s,
          u"    2 NOR  61.00 "_s}},
        {"fixed width, no columns added, WMA",
         answers(false, false, false, false, false, true, true),
         {u"Masters Open"_s, u"Dec 18, 2026"_s, u"  100 Meter Dash Preliminaries"_s,
          u"M45 Abbott, Al"_s + sp(10) + u"12.00"_s,
          u"    Youngblood-Martinez 12.77M"_s,
          u"    Moss, Mo"_s + sp(12),
          u"    Abbott, Al"_s + sp(10) + u"11.98"_s,
          u"  Long Jump Flight 1"_s,
          u"W50 Lee, Lu"_s + sp(13) + u"5"_s,
          u"    Dvo?\u00e1k, Oda"_s + sp(9) + u"4"_s,
          u"  4x100 Meter Relay"_s,
          u"    SUN  (Lee, Ode, Ray, "_s + sp(12) + u") 58.10"_s,
          u"    NOR  61.00"_s}},
        {"tab delimited, every column, WMA",
         answers(true, true, true, true, true, true, true),
         {u"\tMasters Open"_s, u"\tDec 18, 2026"_s, u"\t100 Meter Dash Preliminaries"_s,
          u"M45\t1\tAbbott, Al\t45\tNOR\t12.00\t85.1%"_s,
          u"   \t12\tYoungblood-Martinez\t47\tRIV\t12.77M\t79.0%"_s,
          u"   \t-\tMoss, Mo\t\tRIVE\t\t"_s + sp(10),
          u"   \t1\tAbbott, Al\t45\tNOR\t11.98\t86.4%"_s,
          u"\tLong Jump Flight 1"_s,
          u"W50\t1\tLee, Lu\t50\tSUN\t5\t"_s,
          u"   \t-\tDvo?\u00e1k, Oda\t51\tSUN\t4\t"_s,
          u"\t4x100 Meter Relay"_s,
          u"   \t1\tSUN  (Lee, Ode, Ray, "_s + sp(12) + u") 58.10\t"_s,
          u"   \t2\tNOR  61.00\t"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before left a copy here, which could otherwise pass for the result of this one.
        QFile::remove(QDir(meetDir()).filePath(u"MastersResults.txt"_s));
        prompt().clear();
        asked.clear();
        // The write before set this to the meet folder. Blank again, it leads to the USMastersNews
        // folder being offered.
        mastersFolder = u" "_s;
        EXPECT_TRUE(write(c.answers));
        const QStringList lines = fileLines(work());
        // Not fatal, so the lines are still compared when the count is wrong; the loop stops at
        // the shorter list and cannot run past either.
        EXPECT_EQ(lines.size(), c.lines.size()) << lines.join(u'|').toStdString();
        for (qsizetype i = 0; i < std::min(lines.size(), c.lines.size()); ++i)
            EXPECT_EQ(lines.at(i), c.lines.at(i)) << "line " << i + 1;
        // Offered as MastersResults.txt in the USMastersNews folder, saved where the operator chose.
        const QString offered = QDir(programDir()).filePath(u"USMastersNews"_s);
        EXPECT_EQ(asked, (QStringList{u"Save US Masters News file as"_s, offered, u"MastersResults.txt"_s,
                                      u"Text (*.txt)"_s}));
        EXPECT_TRUE(QFileInfo(offered).isDir());
        EXPECT_EQ(fileLines(QDir(meetDir()).filePath(u"MastersResults.txt"_s)), lines);
        // Compared as QDir and not as text, so a trailing separator makes no difference.
        EXPECT_EQ(QDir(mastersFolder), QDir(meetDir()));
        EXPECT_EQ(prompt().texts().size(), 1);
        EXPECT_TRUE(prompt().lastText().startsWith(u"US Masters News File successfully copied to:"_s))
            << prompt().lastText().toStdString();
        EXPECT_EQ(plainRows().size(), 0u);
    }
}

TEST_F(MastersNewsTest, ReportForPrintingFillsThePlainLines)
{
    EXPECT_TRUE(write(answers(false, false, false, false, false, true, false)));
    // look_ahead is 3 on a line that opens a new title and 1 on the others. heat_seq is counted
    // afresh over the lines written: the row with 9998 drops out, so Moss, fourth in results,
    // becomes 3.
    const std::vector<PlainRow> expected{
        {1, 3, u"100 Meter Dash Preliminaries"_s, u"PRELIMINARIES"_s, u"M45 Abbott, Al"_s + sp(10) + u"12.00"_s},
        {2, 1, u"100 Meter Dash Preliminaries"_s, u"PRELIMINARIES"_s, u"    Youngblood-Martinez 12.77M"_s},
        {3, 1, u"100 Meter Dash Preliminaries"_s, u"PRELIMINARIES"_s, u"    Moss, Mo"_s + sp(12)},
        // The final goes on under the same title: no new heading, and it takes the number of the
        // line before it.
        {3, 1, u"100 Meter Dash"_s, u"Finals"_s, u"    Abbott, Al"_s + sp(10) + u"11.98"_s},
        {4, 3, u"Long Jump Flight 1"_s, u"Flight 1"_s, u"W50 Lee, Lu"_s + sp(13) + u"5"_s},
        {5, 1, u"Long Jump Flight 1"_s, u"Flight 1"_s, u"    Dvo\u0159\u00e1k, Oda"_s + sp(9) + u"4"_s},
        {6, 3, u"4x100 Meter Relay"_s, u" "_s, u"    SUN  (Lee, Ode, Ray, "_s + sp(12) + u") 58.10"_s},
        {7, 1, u"4x100 Meter Relay"_s, u" "_s, u"    NOR  61.00"_s},
    };
    EXPECT_EQ(plainRows(), expected);
    // Nothing is written to disk and nothing is offered for saving.
    EXPECT_FALSE(QFileInfo::exists(work()));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(u'|').toStdString();
}

TEST_F(MastersNewsTest, TitleSuffixesFollowTheDivisionWhenItChanges)
{
    reportDb.execute(u"DELETE FROM results"_s);
    // A division is added to the title when it differs from that of the block before: 'Heat 1'
    // follows Mile Walk but not Mile Relay. 'Prelims' turns into the word handed to the writer,
    // Preliminaries, and neither 'finals' nor a blank adds anything.
    const struct {
        const char* division;
        const char* title;
    } blocks[] = {{"finals", "Mile"},        {"Prelims", "Mile Run"},    {"Heat 1", "Mile Walk"},
                  {"Heat 1", "Mile Relay"},  {" ", "800"},               {"Semi-Finals", "800 Run"}};
    qint64 block = 0;
    for (const auto& b : blocks)
        result(++block, u"M40 "_s + QLatin1StringView(b.title), QLatin1StringView(b.division), 1,
               {{"athrel_name", "Abbott, Al"}, {"show_final", true}, {"fin_time", "4:59.00"}});
    EXPECT_TRUE(write(answers(false, false, false, false, false, true, true)));
    QStringList titles;
    // Titles begin with exactly two spaces, the result lines with an age group or with more
    // spaces.
    for (const QString& line : fileLines(work()))
        if (line.startsWith(u"  "_s) && !line.startsWith(u"   "_s))
            titles << line;
    EXPECT_EQ(titles, (QStringList{u"  Mile"_s, u"  Mile Run Preliminaries"_s, u"  Mile Walk Heat 1"_s,
                                   u"  Mile Relay"_s, u"  800"_s, u"  800 Run Semi-Finals"_s}));
    // A track mark keeps its ".00".
    EXPECT_TRUE(fileLines(work()).contains(u"M40 Abbott, Al"_s + sp(10) + u"4:59.00"_s));
}

TEST_F(MastersNewsTest, AFailureIsToldAndStopsTheWriter)
{
    // Without this table the writer has no input, so both outputs have to fail with one message
    // and without asking where to save.
    reportDb.dropTable(u"results"_s);
    for (const bool disk : {true, false}) {
        SCOPED_TRACE(disk ? "disk file" : "printing");
        prompt().clear();
        EXPECT_FALSE(write(answers(true, true, true, true, false, false, disk)));
        ASSERT_EQ(prompt().texts().size(), 1);
        EXPECT_TRUE(prompt().lastText().startsWith(u"Error: "_s)) << prompt().lastText().toStdString();
        EXPECT_TRUE(asked.isEmpty());
    }
}

TEST_F(MastersNewsTest, RememberedAnswersReadWithDefaultsAndWrittenBack)
{
    const QString path = reports::MastersNewsPreferences::path();
    EXPECT_EQ(QFileInfo(path).fileName(), u"resultsmasterspref.mem"_s);
    // Seven lines make up the file: five boxes, the federation, the output. Both -1 and 1 mean
    // ticked, spaces around a value are ignored, and a 1 is written back as 1. Missing lines count
    // as 0, as do the 7 and the x in the last two places, and lines after the seventh are dropped.
    const struct {
        const char* what;
        QByteArray file; // empty: no file
        QList<bool> ticked;
        int federation;
        int output;
        QStringList lines; // as OK writes them back
    } cases[] = {
        {"no file", QByteArray(), {false, false, false, false, false}, 0, 0,
         {u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s}},
        {"ticked as -1 or 1", "-1\r\n1\r\n0\r\n -1 \r\n0\r\n1\r\n1\r\n", {true, true, false, true, false}, 1, 1,
         {u"-1"_s, u"1"_s, u"0"_s, u"-1"_s, u"0"_s, u"1"_s, u"1"_s}},
        {"short file", "-1\n", {true, false, false, false, false}, 0, 0,
         {u"-1"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s}},
        {"options naming nothing, extra lines", "0\r\n0\r\n0\r\n0\r\n0\r\n7\r\nx\r\n-1\r\n", {false, false, false, false, false},
         0, 0, {u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        if (!c.file.isEmpty()) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.file);
        }
        reports::MastersNewsPreferences prefs;
        EXPECT_TRUE(prefs.load(path));
        for (int box = 0; box < 5; ++box)
            EXPECT_EQ(prefs.ticked(box), c.ticked.at(box)) << "box " << box;
        EXPECT_EQ(prefs.federation(), c.federation);
        EXPECT_EQ(prefs.output(), c.output);
        QStringList lines;
        ASSERT_TRUE(files::readLines(path, &lines));
        // This is read before save() runs, so the file seen here is the one that load() made.
        if (c.file.isEmpty()) {
            EXPECT_EQ(lines, QStringList(7, u"0"_s)); // made at once with the defaults
        }
        EXPECT_TRUE(prefs.save(path));
        ASSERT_TRUE(files::readLines(path, &lines));
        EXPECT_EQ(lines, c.lines);
    }

    // A preference file that cannot be read (a folder in its place): the defaults and the reason.
    QFile::remove(path);
    // A folder cannot be opened as a file, so load() and save() both fail. The last case's file
    // has to be gone first, because mkpath() cannot make a folder where a file stands.
    ASSERT_TRUE(QDir().mkpath(path));
    reports::MastersNewsPreferences prefs;
    QString error;
    EXPECT_FALSE(prefs.load(path, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(prefs.Answers, QStringList(7, u"0"_s));
    EXPECT_FALSE(prefs.save(path, &error));
}

TEST_F(MastersNewsTest, TabDelimitedNeedsADiskFile)
{
    const struct {
        bool tab;
        bool disk;
        bool refused;
    } cases[] = {{true, false, true}, {true, true, false}, {false, false, false}, {false, true, false}};
    for (const auto& c : cases) {
        const reports::MastersNewsAnswers a = reports::MastersNewsAnswersFrom({false, false, false, false, c.tab}, true,
                                                                              c.disk);
        EXPECT_EQ(reports::MastersNewsNeedsDiskFile(a), c.refused) << c.tab << c.disk;
    }
    EXPECT_EQ(reports::MastersNewsDiskFileText(), u"Disk File required if Tab Delimited is selected."_s);
}

} // namespace
