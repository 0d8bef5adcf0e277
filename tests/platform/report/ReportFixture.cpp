/*
 * Lays out on disk what a report test needs and reads back the PDFs it makes. A roster held in
 * memory is written to a report database and a meet database, and templates are put in the reports
 * folder beside the first of these. An engine is then set to one template, with each of its tables
 * pointed at one of the two databases. Both databases must be written before a report prints. Page
 * counts and bar codes are read by running outside command-line tools, which must be on the path.
 */
#include "ReportFixture.h"

#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace velmora::test {

using db::FieldDef;
using db::FieldType;
using db::TableDef;

void ReportTest::SetUp()
{
    // The base class goes first, since the folder made next lies under programDir(). A fatal
    // failure here makes GoogleTest skip the test body.
    FolderTest::SetUp();
    ASSERT_TRUE(QDir().mkpath(reportsDir()));
}

QString ReportTest::reportsDir() const { return QDir(programDir()).filePath(QStringLiteral("reports")); }
QString ReportTest::reportDbPath() const { return QDir(reportsDir()).filePath(QStringLiteral("vlreport.mdb")); }
QString ReportTest::meetDbPath() const { return meetPath(QStringLiteral("fixture.mdb")); }
QString ReportTest::outputPath(const QString& name) const { return meetPath(name); }

QString ReportTest::installTemplate(const QString& name) const
{
    const QString from = QStringLiteral(VELMORA_REPORT_TEST_TEMPLATES "/") + name;
    const QString to = QDir(reportsDir()).filePath(name);
    // QFile::copy does not overwrite, so an earlier copy has to go first. The result is ignored
    // because there is usually nothing to remove.
    QFile::remove(to);
    EXPECT_TRUE(QFile::copy(from, to)) << from.toStdString();
    return to;
}

// Replaces the whole of a file with the same name. The bytes are flushed when `file` is destroyed
// on return, so the path can be opened at once.
QString ReportTest::writeTemplate(const QString& name, const QByteArray& json) const
{
    const QString path = QDir(reportsDir()).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(json);
    return path;
}

QString ReportTest::installVariant(const QString& sample, const QString& name, const QString& from,
                                   const QString& to) const
{
    // The unchanged sample is installed too, under its own name, and stays in the reports folder
    // beside the variant.
    QFile file(installTemplate(sample));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(file.readAll());
    // Without this check, a sample that no longer holds `from` would be written unchanged and the
    // test would run on the wrong layout. Every occurrence is replaced.
    EXPECT_TRUE(text.contains(from)) << from.toStdString();
    text.replace(from, to);
    return writeTemplate(name, text.toUtf8());
}

std::vector<Athlete> ReportTest::makeRoster(const std::vector<int>& teamSizes)
{
    std::vector<Athlete> roster;
    // Runs on across teams: with sizes {30, 25} the second team starts at 70031. A size of 0 adds
    // no athletes but still uses up its club number.
    int number = 70000;
    for (size_t t = 0; t < teamSizes.size(); ++t) {
        for (int a = 1; a <= teamSizes[t]; ++a) {
            Athlete athlete;
            // Two padded digits keep text order equal to number order up to 99; beyond that, "Club
            // 100" sorts before "Club 11".
            athlete.team = QStringLiteral("Club %1").arg(int(t) + 1, 2, 10, QLatin1Char('0'));
            athlete.name = QStringLiteral("Athlete %1-%2").arg(int(t) + 1, 2, 10, QLatin1Char('0')).arg(a, 2, 10,
                                                                                                       QLatin1Char('0'));
            // Derived from the position in the team alone, so runs are repeatable: athlete 8 gets
            // 10 + 1 and 104 % 100, which is "11.04".
            athlete.mark = QStringLiteral("%1.%2").arg(10 + a % 7).arg(a * 13 % 100, 2, 10, QLatin1Char('0'));
            athlete.number = ++number;
            athlete.captain = a == 1;
            roster.push_back(athlete);
        }
    }
    return roster;
}

namespace {

FieldDef text(const QString& name, int size) { return FieldDef{name, FieldType::Text, size}; }
// For types other than text, which pass no length.
FieldDef typed(const QString& name, FieldType type) { return FieldDef{name, type, 0}; }

} // namespace

void ReportTest::writeDatabases(const std::vector<Athlete>& roster, bool includeNumbers,
                                const QStringList& plainLines) const
{
    {
        db::Database rdb = db::Database::create(reportDbPath());
        rdb.createTable(TableDef{QStringLiteral("parameters"),
                                 {text(QStringLiteral("header_1"), 78), text(QStringLiteral("header_2"), 78),
                                  text(QStringLiteral("rept_title"), 90), text(QStringLiteral("date_stamp"), 45),
                                  typed(QStringLiteral("incl_compno"), FieldType::Boolean)},
                                 {}});
        rdb.execute(QStringLiteral("INSERT INTO parameters (header_1, header_2, rept_title, date_stamp, incl_compno) "
                                   "VALUES (?, ?, ?, ?, ?)"),
                    {QStringLiteral("Velmora Spring Invitational"), QStringLiteral("Riverside Stadium - 5/17/2025"),
                     QStringLiteral("Athletes by Team"), QStringLiteral("10:15 AM  5/17/2025  Page"),
                     includeNumbers});
        rdb.createTable(TableDef{QStringLiteral("language"),
                                 {text(QStringLiteral("l_No"), 10), text(QStringLiteral("l_Name"), 20),
                                  text(QStringLiteral("l_Mark"), 10), text(QStringLiteral("l_Page"), 10)},
                                 {}});
        rdb.execute(QStringLiteral("INSERT INTO language (l_No, l_Name, l_Mark, l_Page) VALUES (?, ?, ?, ?)"),
                    {QStringLiteral("Num"), QStringLiteral("Nombre"), QStringLiteral("Marca"), QStringLiteral("Page")});
        rdb.createTable(TableDef{QStringLiteral("roster"),
                                 {text(QStringLiteral("sort_field"), 89), text(QStringLiteral("team"), 30),
                                  text(QStringLiteral("athlete"), 40), typed(QStringLiteral("ath_no"), FieldType::Long),
                                  text(QStringLiteral("mark"), 10), text(QStringLiteral("flag"), 1)},
                                 {}});
        // Covers the roster and plainlines rows, so up to tens of thousands of inserts are
        // committed once. It is declared after `rdb` and so is destroyed before it.
        db::Transaction transaction(rdb);
        // Stored in reverse so that only the sort puts them in order.
        for (auto it = roster.rbegin(); it != roster.rend(); ++it) {
            rdb.execute(QStringLiteral("INSERT INTO roster (sort_field, team, athlete, ath_no, mark, flag) "
                                       "VALUES (?, ?, ?, ?, ?, ?)"),
                        {it->team + QLatin1Char('|') + it->name, it->team, it->name, qint64(it->number), it->mark,
                         it->captain ? QStringLiteral("Y") : QStringLiteral("N")});
        }
        rdb.createTable(TableDef{QStringLiteral("plainlines"),
                                 {typed(QStringLiteral("line_no"), FieldType::Long), text(QStringLiteral("line_text"), 132)},
                                 {}});
        // Also stored last line first, with line_no counting from 1. An empty list still leaves
        // the table in place for templates that name it.
        for (int i = plainLines.size() - 1; i >= 0; --i)
            rdb.execute(QStringLiteral("INSERT INTO plainlines (line_no, line_text) VALUES (?, ?)"),
                        {qint64(i + 1), plainLines.at(i)});
        transaction.commit();
    }
    {
        db::Database mdb = db::Database::create(meetDbPath());
        mdb.createTable(TableDef{QStringLiteral("teaminfo"),
                                 {text(QStringLiteral("team"), 30), text(QStringLiteral("coach"), 40)},
                                 {}});
        // Distinct teams in order of first appearance.
        QStringList teams;
        for (const Athlete& a : roster)
            if (!teams.contains(a.team))
                teams << a.team;
        // Takes every other team by its place in the list. Of three teams, "Club 01" and "Club 03"
        // get "Coach 01" and "Coach 03", mid(5) having dropped "Club "; "Club 02" has no row,
        // which gives reports a team without a match.
        for (int i = 0; i < teams.size(); i += 2)
            mdb.execute(QStringLiteral("INSERT INTO teaminfo (team, coach) VALUES (?, ?)"),
                        {teams.at(i), QStringLiteral("Coach %1").arg(teams.at(i).mid(5))});
    }
}

// Tests that want another destination, sort or title set it after this call, since it starts with
// a reset and ends by choosing a file. `pdf` may be empty when the destination is then changed.
void ReportTest::prepareEngine(report::ReportEngine& engine, const QString& templatePath, const QString& pdf) const
{
    engine.reset();
    ASSERT_EQ(engine.setReportFile(templatePath), 0) << engine.lastErrorText().toStdString();
    // The tables are those of the template, so this has to follow setReportFile.
    for (int i = 0; i < engine.tableCount(); ++i)
        engine.setDataFile(i, engine.table(i).source == report::TableSource::MeetDatabase ? meetDbPath()
                                                                                          : reportDbPath());
    engine.setDestination(report::Destination::File);
    engine.setPrintFileName(pdf);
}

int ReportTest::pdfPages(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(process.waitForFinished(30000));
    const QString info = QString::fromUtf8(process.readAllStandardOutput());
    // The multiline option lets ^ match at the start of any line, as pdfinfo prints other fields
    // before the page count. Output without that line gives -1, which no real count equals.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QStringList ReportTest::decodeBarcodes(const QString& pdf, int page) const
{
    // With -singlefile, pdftoppm adds only ".png" to this prefix and no page number, so the scan
    // knows the name. Each call overwrites the last image.
    const QString prefix = meetPath(QStringLiteral("page"));
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                                              QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                              QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                              QString::number(page), pdf, prefix});
    EXPECT_TRUE(render.waitForFinished(60000));
    EXPECT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
    QProcess scan;
    scan.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), prefix + QStringLiteral(".png")});
    EXPECT_TRUE(scan.waitForFinished(60000));
    // Raw output is one code per line without its type; skipping empty parts drops the piece after
    // the last newline. A page without codes gives an empty list, and the exit code is not checked
    // because zbarimg returns nonzero then.
    QStringList codes = QString::fromUtf8(scan.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& c : codes)
        c = c.trimmed();
    return codes;
}

} // namespace velmora::test
