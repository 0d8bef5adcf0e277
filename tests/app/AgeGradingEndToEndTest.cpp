// An indoor masters meet graded by age: a shot put measured in feet and inches is typed on the run
// screen, graded in metres against the look-up tables and printed with its graded mark in feet
// and inches; a percentage of a hundred and more keeps to its own column of the fixed-pitch
// results, clear of the mark before it and of the heat column after it, on every page.
#include "EndToEndSupport.h"

#include <QRegularExpression>

namespace velmora::test {
namespace {

const WalkRegistration ageGradingWalks{
    // Run: the marks typed into the first three positions of the shot put and Score Event's list
    // from the preview, then the times of the 60 m's two heats and its list; Reports, Results of
    // both events, fixed-pitch and in one column.
    {u"mastersgrading"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             QTimer::singleShot(0, run, [run, &prompt] {
                 typeResult(run, 1, u"45-06.25"_s);
                 typeResult(run, 2, u"51-00"_s);
                 typeResult(run, 3, u"40-00"_s);
                 printPreviewTo(outPath(u"score-sp.pdf"_s));
                 click(run, u"cmdScore"_s);
                 settle();
                 chooseEventRow(run, 2);
                 check(heatCaption(run).contains(u"60"_s), u"the 60 m is open: "_s + heatCaption(run));
                 typeResult(run, 1, u"8.90"_s);
                 typeResult(run, 2, u"8.20"_s);
                 typeResult(run, 3, u"7.70"_s);
                 click(run, u"cmdNextHeat"_s);
                 settle();
                 check(heatCaption(run).startsWith(u"Section  2"_s), u"heat 2 is open: "_s + heatCaption(run));
                 typeResult(run, 1, u"7.90"_s);
                 typeResult(run, 2, u"8.40"_s);
                 printPreviewTo(outPath(u"score-60.pdf"_s));
                 click(run, u"cmdScore"_s);
                 settle();
                 check(prompt.texts().filter(u"Error"_s).isEmpty(), u"the run screen said: "_s + prompt.texts().join(u'|'));
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
         expect(u"frmRptResults"_s, [&prompt](QWidget* form) {
             click(form, u"cmdSelectAll"_s);
             click(form, u"optColumn0"_s);
             printPreviewTo(outPath(u"courier.pdf"_s));
             QTimer::singleShot(0, form, [form, &prompt] {
                 click(form, u"cmdCreateReport"_s);
                 click(form, u"optColumn6"_s);
                 printPreviewTo(outPath(u"single.pdf"_s));
                 click(form, u"cmdCreateReport"_s);
                 check(prompt.texts().filter(u"Error"_s).isEmpty(), u"the reports said: "_s + prompt.texts().join(u'|'));
                 click(form, u"cmdClose"_s);
             });
         });
         menu(window, u"mnuRptResults"_s);
     }},
};

struct Thrower {
    const char* name;
    int age;
    int inchQuarters; // the typed mark
};
// Ames and Cole grade below the age standard, Best above it.
const Thrower typed[] = {{"Ames", 62, (45 * 12 + 6) * 4 + 1}, {"Best", 75, 51 * 12 * 4}, {"Cole", 50, 40 * 12 * 4}};

// An indoor masters meet that grades by one-year factors: the men's shot put measured in feet and
// inches, the three typed throwers first, then 60 more whose marks and grades are stored, with
// percentages from below ten to 999.99, so that the lists run on to a second page; and the men's
// 60 m in lanes, two heats, Dunn faster than his age standard.
void mastersMeet(const QString& path)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    file.execute(u"UPDATE Meet SET Meet_class = 6, show_AgeGrade = 1, stdevt_oneyragegrade = 1, "
                 u"meet_arena = 'I', record_windreadings = 0, Enter_ages = 1"_s);
    const qint64 team = addMeetRow(file, u"Team"_s, {{"Team_name", "Harbour Masters"}, {"Team_abbr", "HARB"}});
    const qint64 shot = addEvent(file, {{"Event_stroke", "R"}, {"Event_dist", 0.0}, {"Trk_Field", "F"},
                                        {"Seed_Meas", "E"}, {"Res_Meas", "E"}, {"Num_prelanes", 70},
                                        {"Score_event", true}});
    const QVariantMap man{{"Ath_Sex", "M"}, {"Team_no", team}};
    int position = 0;
    for (const Thrower& t : typed) {
        QVariantMap athlete = man;
        athlete.insert(u"Ath_age"_s, t.age);
        addEntrant(file, shot, QString::fromLatin1(t.name), {{"Fin_heat", 1}, {"Fin_lane", ++position}}, athlete);
    }
    const double percents[] = {9.5, 55.25, 99.99, 100.0, 250.5, 999.99};
    for (int i = 1; i <= 60; ++i) {
        QVariantMap athlete = man;
        athlete.insert(u"Ath_age"_s, 40 + i % 40);
        addEntrant(file, shot, u"Putter%1"_s.arg(i, 2, 10, QLatin1Char('0')),
                   {{"Fin_heat", 1}, {"Fin_lane", ++position}, {"Fin_Time", 300.0 + i * 2}, {"Fin_course", "E"},
                    {"Fin_agegrade", 400.0 + i * 3}, {"Fin_percent", percents[i % 6]}},
                   athlete);
    }
    const qint64 dash = addEvent(file, {{"Event_no", 2}, {"Event_dist", 60.0}, {"Num_prelanes", 8},
                                        {"Score_event", true}});
    int lane = 0;
    for (const auto& [name, age] : {std::pair{"Dunn", 80}, {"Eads", 62}, {"Finn", 45}}) {
        QVariantMap athlete = man;
        athlete.insert(u"Ath_age"_s, age);
        addEntrant(file, dash, QString::fromLatin1(name), {{"Fin_heat", 1}, {"Fin_lane", ++lane}}, athlete);
    }
    // A second heat puts the heat column after the percentages.
    lane = 0;
    for (const char* name : {"Gage", "Hale"}) {
        QVariantMap athlete = man;
        athlete.insert(u"Ath_age"_s, 70);
        addEntrant(file, dash, QString::fromLatin1(name), {{"Fin_heat", 2}, {"Fin_lane", ++lane}}, athlete);
    }
}

// What grading a shot put of these quarter inches gives an athlete of this age, worked out here
// from the factor and the open-class value of the look-up tables, in whole hundredths: the mark
// in metres (the centimetre below), graded and cut to the centimetre, the percentage of the age
// standard (open-class value over factor, to the nearest centimetre) and the graded metres back
// in inches as the program converts a metric mark (the half centimetre the cut took back, to the
// hundredth of an inch below), shown in feet and inches to the quarter inch below.
struct Graded {
    qint64 inches = 0; // hundredths
    QString mark;      // feet-inches
    QString percent;   // "80.64%"
};
Graded gradeShotPut(const QString& lookUp, int age, int inchQuarters)
{
    db::Database tables = db::Database::open(lookUp, db::OpenMode::ReadOnly);
    const auto factorRow =
        tables.selectFirst(u"SELECT age_factor FROM agegrade06 WHERE evt_code = 'MSP' AND age = ?"_s, {age});
    const auto openRow = tables.selectFirst(u"SELECT oc_value FROM occode06 WHERE evt_code = 'MSP'"_s);
    if (!factorRow || !openRow)
        return {};
    const qint64 factor = qRound64(factorRow->toDouble(u"age_factor"_s) * 10000); // ten-thousandths
    const qint64 open = qRound64(openRow->toDouble(u"oc_value"_s) * 100);          // centimetres
    const qint64 metres = qint64(inchQuarters) * 25 * 254 / 10000;                   // centimetres
    const qint64 graded = metres * factor / 10000;
    const qint64 standard = (open * 10000 * 2 / factor + 1) / 2;
    const qint64 percent = (metres * 10000 * 2 / standard + 1) / 2; // hundredths of a per cent
    Graded g;
    g.inches = (graded * 10 + 5) * 1000 / 254;
    const qint64 shown = g.inches / 25 * 25;
    const qint64 feet = shown / 1200, rest = shown % 1200;
    g.mark = u"%1-%2.%3"_s.arg(feet).arg(rest / 100, 2, 10, QLatin1Char('0')).arg(rest % 100, 2, 10, QLatin1Char('0'));
    g.percent = u"%1.%2%"_s.arg(percent / 100).arg(percent % 100, 2, 10, QLatin1Char('0'));
    return g;
}

// Where each word of a line ends (the column after its last character), from a column on.
QList<qsizetype> wordEnds(const QString& line, qsizetype from = 0)
{
    QList<qsizetype> ends;
    for (qsizetype i = from; i < line.size(); ++i)
        if (!line.at(i).isSpace() && (i + 1 == line.size() || line.at(i + 1).isSpace()))
            ends << i + 1;
    return ends;
}

// The fixed-pitch lines of a page read back at their pitch, each percentage checked against the
// column headings above it: it ends where "Age-Grading" ends, the graded mark before it ends in
// one column clear of it, and the column after it (the heat under "H#", or the points) stays in
// one column, the heat under its heading. Only the blocks whose headings have a heat column, or
// have none, as `withHeat` says. Gives the lines checked.
int checkPercentColumn(const QString& page, bool withHeat, const std::string& what)
{
    QString heading;
    qsizetype gradedEnd = -1, nextEnd = -1;
    int lines = 0;
    for (const QString& line : page.split(u'\n')) {
        if (line.contains(u"Age-Grading"_s)) {
            heading = line.contains(u" H#"_s) == withHeat ? line : QString();
            gradedEnd = nextEnd = -1;
            continue;
        }
        const qsizetype sign = line.indexOf(u'%');
        if (sign < 0 || heading.isEmpty())
            continue;
        ++lines;
        const std::string shown = what + ", under the heading:\n" + heading.toStdString() + "\n" + line.toStdString();
        EXPECT_EQ(sign + 1, heading.indexOf(u"Age-Grading"_s) + 11) << shown;
        const QString percent = line.left(sign + 1).section(u' ', -1);
        EXPECT_TRUE(QRegularExpression(u"^\\d{1,3}\\.\\d\\d%$"_s).match(percent).hasMatch()) << shown;
        const QList<qsizetype> before = wordEnds(line.left(sign + 1 - percent.size()));
        if (before.isEmpty()) {
            ADD_FAILURE() << "no graded mark: " << shown;
            continue;
        }
        if (gradedEnd < 0)
            gradedEnd = before.last();
        EXPECT_EQ(before.last(), gradedEnd) << "the graded mark out of its column: " << shown;
        const QList<qsizetype> after = wordEnds(line, sign + 1);
        if (after.isEmpty())
            continue;
        if (nextEnd < 0)
            nextEnd = after.first();
        EXPECT_EQ(after.first(), nextEnd) << "the column after the percentage out of place: " << shown;
        if (withHeat) {
            EXPECT_EQ(after.first(), heading.indexOf(u" H#"_s) + 3) << "the heat not under H#: " << shown;
        }
    }
    return lines;
}

QString lineWith(const QString& text, const QString& name)
{
    for (const QString& line : text.split(u'\n'))
        if (line.contains(name))
            return line;
    return QString();
}

TEST_F(EndToEnd, AnEnglishShotPutIsGradedInMetresAndEveryPercentageKeepsToItsColumn)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    mastersMeet(meet());
    ASSERT_TRUE(run(u"mastersgrading"_s, monthFirst));

    const QString lookUp = QDir(programFolder()).filePath(u"zorv-sys.mdb"_s);
    std::vector<Graded> expected;
    for (const Thrower& t : typed)
        expected.push_back(gradeShotPut(lookUp, t.age, t.inchQuarters));
    ASSERT_FALSE(expected.front().mark.isEmpty());
    // The fixture's point: Best grades above his age standard.
    EXPECT_TRUE(expected.at(1).percent.startsWith(u"101."_s)) << expected.at(1).percent.toStdString();

    // Stored in the event's measure: the graded mark in inches beside the percentage.
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
        for (size_t i = 0; i < std::size(typed); ++i) {
            const auto row = file.selectFirst(u"SELECT e.Fin_Time, e.Fin_agegrade, e.Fin_percent FROM Entry e JOIN "
                                              u"Athlete a ON a.Ath_no = e.Ath_no WHERE a.Last_name = ?"_s,
                                              {QString::fromLatin1(typed[i].name)});
            ASSERT_TRUE(row.has_value());
            EXPECT_EQ(qRound64(row->toDouble(u"Fin_Time"_s) * 4), typed[i].inchQuarters) << typed[i].name;
            EXPECT_EQ(qRound64(row->toDouble(u"Fin_agegrade"_s) * 100), expected.at(i).inches) << typed[i].name;
            EXPECT_EQ(QString::number(row->toDouble(u"Fin_percent"_s), 'f', 2) + u"%"_s, expected.at(i).percent)
                << typed[i].name;
        }
    }

    // In one column the graded mark and the percentage follow each thrower's line.
    const QString single = pdfText(QDir(out()).filePath(u"single.pdf"_s));
    for (size_t i = 0; i < std::size(typed); ++i) {
        const qsizetype at = single.indexOf(QString::fromLatin1(typed[i].name) + u", Pat"_s);
        ASSERT_GE(at, 0) << typed[i].name << "\n" << single.toStdString();
        const QString graded = single.mid(at).section(u"Age graded:"_s, 1, 1).section(u'\n', 0, 0).simplified();
        EXPECT_EQ(graded, expected.at(i).mark + u" "_s + expected.at(i).percent) << typed[i].name << "\n"
                                                                                   << single.toStdString();
    }

    // Fixed-pitch, on the results report and on Score Event's lists alike, on the first page and
    // on the continued one. Each block prints in the size its lines' width gives: the report's
    // lines and the lists' overall results with their heat column in 7.5 points, the lists'
    // narrower ones in 9 (pitches of 4.5 and 5.4 points).
    const struct {
        const char* pdf;
        int page;
        double pitch;
        bool withHeat;
        int lines; // percentages at least
    } blocks[] = {{"courier.pdf", 1, 4.5, false, 30}, {"courier.pdf", 1, 4.5, true, 5},
                  {"courier.pdf", 2, 4.5, false, 10}, {"score-sp.pdf", 1, 5.4, false, 30},
                  {"score-sp.pdf", 2, 5.4, false, 10}, {"score-60.pdf", 1, 5.4, false, 5},
                  {"score-60.pdf", 1, 4.5, true, 5}};
    for (const auto& b : blocks) {
        const QString text = pdfText(QDir(out()).filePath(QString::fromLatin1(b.pdf)), b.page, QRectF(), b.pitch);
        const std::string what = std::string(b.pdf) + " page " + std::to_string(b.page);
        EXPECT_GE(checkPercentColumn(text, b.withHeat, what), b.lines) << what << "\n" << text.toStdString();
        if (b.page == 1 && !b.withHeat && QByteArray(b.pdf) != "score-60.pdf") {
            for (size_t i = 0; i < std::size(typed); ++i) {
                const QString line = lineWith(text, QString::fromLatin1(typed[i].name) + u", Pat"_s).simplified();
                EXPECT_TRUE(line.contains(expected.at(i).mark + u" "_s + expected.at(i).percent))
                    << what << ": " << line.toStdString();
            }
        }
    }
    const QString dunn = lineWith(pdfText(QDir(out()).filePath(u"courier.pdf"_s)), u"Dunn, Pat"_s);
    EXPECT_TRUE(dunn.contains(u" 101."_s)) << dunn.toStdString();
}

} // namespace
} // namespace velmora::test
