// Printouts that run onto further pages, as officials read them: a road race of 3,000 women and
// men placed by sex, its lists from the cross-country module and the run screen and its results
// report; the results report of a meet's long jumps with their series; a long heat's finish line
// sheet and a big team's meet summary. Every continued page names the event (or team), the column
// headings and the sex it continues over the columns of the first, no heading stays at a page's
// foot without two of its lines, and places of 1000 and more print whole in their column.
#include "EndToEndSupport.h"

#include <QRegularExpression>

namespace velmora::test {
namespace {

// On the results screen: every round ticked with Select All, the layout chosen (and Field
// Series ticked), printed from the preview into `pdf`; the screen is closed after.
void printAllResults(QWidget* form, ui::ScriptedPrompt& prompt, const QString& layout, const QString& pdf)
{
    click(form, u"cmdSelectAll"_s);
    if (auto* series = child<QAbstractButton>(form, u"chkPref12"_s); series && !series->isChecked())
        series->click();
    click(form, layout);
    printPreviewTo(outPath(pdf));
    QTimer::singleShot(0, form, [form, &prompt] {
        click(form, u"cmdCreateReport"_s);
        check(prompt.texts().isEmpty(), u"the results report said nothing: "_s + prompt.texts().join(u'|'));
        click(form, u"cmdClose"_s);
    });
}

const WalkRegistration continuedPagesWalks{
    // Reports, Finish Line Sheets of every round.
    {u"finishlinesheets"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRptMeetProg"_s, [&prompt](QWidget* form) {
             click(form, u"cmdSelectAll"_s);
             printPreviewTo(outPath(u"finish.pdf"_s));
             QTimer::singleShot(0, form, [form, &prompt] {
                 click(form, u"cmdCreateReport"_s);
                 check(prompt.texts().isEmpty(), u"the sheets said nothing: "_s + prompt.texts().join(u'|'));
                 click(form, u"cmdClose"_s);
             });
         });
         menu(window, u"mnuRptFinishLineSheets"_s);
     }},
    // Run, the cross-country and road race module: the race's List and List and Score, then
    // Update; back on the run screen Score Event and List; then Reports, Results in one column
    // and in Single Courier.
    {u"bigmixedroad"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             QTimer::singleShot(0, run, [run, &prompt] {
                 expect(u"frmCCmodule"_s, [&prompt](QWidget* module) {
                     QTimer::singleShot(0, module, [module, &prompt] {
                         printPreviewTo(outPath(u"cc-list.pdf"_s));
                         trigger(module, u"mnuList"_s);
                         printPreviewTo(outPath(u"cc-scores.pdf"_s));
                         trigger(module, u"mnuListandScore"_s);
                         prompt.queueAnswer(ui::Answer::Yes);
                         trigger(module, u"mnuUpdate"_s);
                         trigger(module, u"mnuClose"_s);
                     });
                 });
                 trigger(run, u"mnuCCRR"_s);
                 check(prompt.texts().filter(u"Error"_s).isEmpty(), u"the module said: "_s + prompt.texts().join(u'|'));
                 prompt.clear();
                 printPreviewTo(outPath(u"road-scored.pdf"_s));
                 click(run, u"cmdScore"_s);
                 settle();
                 printPreviewTo(outPath(u"road-listed.pdf"_s));
                 click(run, u"cmdList"_s);
                 settle();
                 check(prompt.texts().isEmpty(), u"Score Event and List said: "_s + prompt.texts().join(u'|'));
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
         expect(u"frmRptResults"_s, [&prompt](QWidget* form) {
             printAllResults(form, prompt, u"optColumn6"_s, u"road-report.pdf"_s);
         });
         menu(window, u"mnuRptResults"_s);
         expect(u"frmRptResults"_s, [&prompt](QWidget* form) {
             printAllResults(form, prompt, u"optColumn0"_s, u"road-courier.pdf"_s);
         });
         menu(window, u"mnuRptResults"_s);
     }},
    // Reports, Results of every final, with the field series, in the layout it opens with, Single
    // Courier.
    {u"allresults"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRptResults"_s, [&prompt](QWidget* form) {
             printAllResults(form, prompt, u"optColumn0"_s, u"all-results.pdf"_s);
         });
         menu(window, u"mnuRptResults"_s);
     }},
};

// A mixed 10 km road race of `runners` runners, women (odd numbers) and men in turn, or the
// first `womenFirst` runners women and the rest men, in ten clubs, each ranked in chute 1 with
// its time, scored by the times of each club's first five.
void bigMixedRace(const QString& path, int runners, int womenFirst = 0)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    db::Transaction transaction(file);
    file.execute(u"UPDATE Meet SET check_times = 0, Enter_ages = 1"_s);
    qint64 clubs[10] = {};
    for (int t = 0; t < 10; ++t)
        clubs[t] = addMeetRow(file, u"Team"_s, {{"Team_name", u"Club "_s + QChar(u'A' + t)},
                                               {"Team_abbr", u"CL"_s + QChar(u'A' + t)}});
    const qint64 race = addEvent(file, {{"Event_stroke", "C"}, {"Event_dist", 10000.0}, {"Event_Type", "R"},
                                        {"Event_gender", "X"}, {"Event_sex", "X"}, {"Event_stat", "U"},
                                        {"Num_prelanes", 10}, {"Score_event", true}, {"Relay_size", 5}});
    for (int n = 1; n <= runners; ++n) {
        const QString sex = (womenFirst > 0 ? n <= womenFirst : n % 2 == 1) ? u"F"_s : u"M"_s;
        const qint64 athNo = addMeetRow(file, u"Athlete"_s, {{"Last_name", u"Run"_s + QString::number(n)},
                                                             {"First_name", "Pat"}, {"Ath_Sex", sex},
                                                             {"Ath_age", 20 + n % 40}, {"Comp_no", n},
                                                             {"Team_no", clubs[n % 10]}});
        addMeetRow(file, u"Entry"_s, {{"Event_ptr", race}, {"Ath_no", athNo}});
        const double time = 1800.0 + n;
        addMeetRow(file, u"CCrank"_s, {{"Event_ptr", race}, {"Ath_no", athNo}, {"Ath_sex", sex},
                                      {"Team_no", clubs[n % 10]}, {"Chute_no", 1}, {"Chute_rank", n},
                                      {"Fin_place", n}, {"Fin_Time", time}});
        addMeetRow(file, u"CCtime"_s, {{"Event_ptr", race}, {"Ath_no", 0}, {"Chute_no", 1}, {"Chute_rank", n},
                                      {"Fin_Time", time}});
    }
    transaction.commit();
}

// The first long jump's jumpers: with their series they fill the first page but for the room
// of the next long jump's heading with one jumper and his series.
constexpr int FirstJump = 22;

// Long jump finals of 3 to 14 jumpers after the first, each jumper with three attempts.
int jumpersOf(int event) { return event == 1 ? FirstJump : 3 + (event * 5) % 12; }
void longJumps(const QString& path)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    db::Transaction transaction(file);
    file.execute(u"UPDATE Meet SET check_times = 0"_s);
    const qint64 club = addMeetRow(file, u"Team"_s, {{"Team_name", "Riverside"}, {"Team_abbr", "RIV"}});
    int person = 0;
    for (int e = 1; e <= 24; ++e) {
        const qint64 event = addEvent(file, {{"Event_no", e}, {"Event_stat", "A"}, {"Score_event", true},
                                             {"Num_prelanes", 16}, {"Event_stroke", "M"}, {"Event_dist", 0.0},
                                             {"Trk_Field", "F"}});
        for (int p = 1; p <= jumpersOf(e); ++p) {
            const double mark = 7.5 - p * 0.1;
            const qint64 ath = addEntrant(file, event, u"Ath"_s + QString::number(++person),
                                          {{"Fin_heat", 1}, {"Fin_lane", p}, {"Fin_Time", mark}, {"Fin_place", p}},
                                          {{"Ath_Sex", "M"}, {"Team_no", club}});
            for (int a = 1; a <= 3; ++a)
                addMeetRow(file, u"SeriesHoriz"_s, {{"Event_ptr", event}, {"Mult_ptr", 0}, {"Ath_no", ath},
                                                   {"Rnd_ltr", "F"}, {"Attempt_no", a},
                                                   {"Res_dist", mark - 0.1 * (3 - a)}});
        }
    }
    transaction.commit();
}

// The pages of a printout as pdftotext -layout reads them, each as its lines.
QList<QStringList> pagesOf(const QString& pdf)
{
    QList<QStringList> pages;
    for (const QString& page : pdfText(pdf).split(u'\f')) {
        if (!page.trimmed().isEmpty())
            pages << page.split(u'\n');
    }
    return pages;
}

// Where a word of a line ends, -1 when the line lacks it.
qsizetype endOf(const QString& line, const QString& word)
{
    const qsizetype at = line.indexOf(word);
    return at < 0 ? -1 : at + word.size();
}

// Where the first mark of a line (a time, or a distance in metres) ends; -1 when it has none.
qsizetype markEnd(const QString& line)
{
    static const QRegularExpression mark(u"(?<=\\s)(\\d+:)*\\d+\\.\\d\\dm?(?=\\s|$)"_s);
    const QRegularExpressionMatch m = mark.match(line);
    return m.hasMatch() ? m.capturedEnd() : -1;
}

// A runner's line of a list: its place, his competitor number when listed, and his number.
const QRegularExpression runnerLine(u"^\\s*(\\d+)(?:\\s+\\d+)? Run(\\d+), Pat\\b"_s);

// The plain-text lists of the race by sex (Score Event's and List's): every page heads its
// runners with the column headings and the sex it goes on with, each runner placed among his
// sex and his time ending under "Finals"; the team scores' sex headings never end a page.
void expectListedBySex(const QString& pdf, int runners)
{
    const QList<QStringList> pages = pagesOf(pdf);
    ASSERT_GE(pages.size(), 50) << pdf.toStdString();
    QSet<int> listed;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        const QStringList& lines = pages.at(p);
        qsizetype finals = -1;
        QString sex;
        bool teamScores = false;
        int lastHeading = -1; // the line of the last sex heading of the page
        int linesAfter = 0;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString& line = lines.at(i);
            const QString trimmed = line.trimmed();
            if (line.contains(u"Name"_s) && line.contains(u"Finals"_s))
                finals = endOf(line, u"Finals"_s);
            if (trimmed.startsWith(u"Rank Team"_s)) {
                teamScores = true;
                lastHeading = -1;
            }
            if (trimmed == u"Women"_s || trimmed == u"Men"_s) {
                sex = trimmed;
                lastHeading = int(i);
                linesAfter = 0;
                continue;
            }
            if (teamScores && lastHeading >= 0 && QRegularExpression(u"^\\s+\\d+ Club"_s).match(line).hasMatch())
                ++linesAfter;
            const QRegularExpressionMatch m = runnerLine.match(line);
            if (!m.hasMatch() || teamScores)
                continue;
            const int number = m.captured(2).toInt();
            const bool woman = number % 2 == 1;
            EXPECT_GE(finals, 0) << "page " << p + 1 << " lists runners under no column headings\n"
                                 << lines.join(u'\n').toStdString();
            EXPECT_EQ(sex, woman ? u"Women"_s : u"Men"_s) << "page " << p + 1 << ": " << line.toStdString();
            EXPECT_EQ(m.captured(1).toInt(), (number + 1) / 2) << line.toStdString();
            EXPECT_EQ(markEnd(line), finals) << "page " << p + 1 << ": the time out of its column: " << line.toStdString();
            listed.insert(number);
        }
        if (teamScores && lastHeading >= 0 && p + 1 < pages.size()) {
            EXPECT_GE(linesAfter, 2) << "page " << p + 1 << " ends with " << lines.at(lastHeading).toStdString()
                                     << " and one team under it";
        }
    }
    EXPECT_EQ(listed.size(), runners) << pdf.toStdString();
}

TEST_F(EndToEnd, ABigRoadRaceListedBySexNamesTheSexOnEveryPageAndPrintsItsPlacesWhole)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    bigMixedRace(meet(), 3000);
    ASSERT_TRUE(run(u"bigmixedroad"_s, monthFirst));

    for (const char* list : {"road-scored.pdf", "road-listed.pdf"}) {
        SCOPED_TRACE(list);
        expectListedBySex(QDir(out()).filePath(QString::fromLatin1(list)), 3000);
    }
    // The team scores of each sex, each under its heading.
    const QString scored = pdfText(QDir(out()).filePath(u"road-scored.pdf"_s));
    EXPECT_TRUE(scored.contains(u"Team Scores"_s)) << scored.right(3000).toStdString();
    EXPECT_EQ(scored.count(QRegularExpression(u"\\n\\s+1 Club"_s)), 2) << scored.right(3000).toStdString();

    // The module's lists of the whole race: on every page the column headings, each time ending
    // under "Time", the place of 1000 and more in its column.
    for (const char* list : {"cc-list.pdf", "cc-scores.pdf"}) {
        const QList<QStringList> pages = pagesOf(QDir(out()).filePath(QString::fromLatin1(list)));
        ASSERT_GE(pages.size(), 50) << list;
        int listed = 0;
        for (qsizetype p = 0; p < pages.size(); ++p) {
            qsizetype time = -1;
            for (const QString& line : pages.at(p)) {
                if (line.contains(u"Name"_s) && line.contains(u"Time"_s))
                    time = endOf(line, u"Time"_s);
                const QRegularExpressionMatch m = runnerLine.match(line);
                if (!m.hasMatch())
                    continue;
                ++listed;
                EXPECT_EQ(m.captured(1), m.captured(2)) << list << ": " << line.toStdString();
                EXPECT_EQ(markEnd(line), time) << list << " page " << p + 1 << ": " << line.toStdString();
            }
        }
        EXPECT_EQ(listed, 3000) << list;
    }

    // Reports, Results in one column: four-digit places whole, never cut.
    const QString report = pdfText(QDir(out()).filePath(u"road-report.pdf"_s));
    EXPECT_FALSE(report.contains(u"\u2026"_s)) << report.left(3000).toStdString();
    for (const char* line : {"1000 Run1999, Pat", "1500 Run3000, Pat"})
        EXPECT_TRUE(report.contains(QString::fromLatin1(line))) << line;
}

// Ten thousand women and more: a place of 9997 to 9999 is the runner's own, not one of the
// numbers the lists keep among themselves for team-score and spacing rows.
TEST_F(EndToEnd, ARoadRaceOfTenThousandWomenPrintsEveryPlaceAsItself)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    bigMixedRace(meet(), 10015, 10003);
    ASSERT_TRUE(run(u"bigmixedroad"_s, monthFirst));

    // Each list has the women placed 9996 to 10000 and the last one on a line of their own, with
    // their place in front of their name.
    for (const QString& pdf : {u"cc-list.pdf"_s, u"cc-scores.pdf"_s, u"road-listed.pdf"_s, u"road-report.pdf"_s,
                               u"road-courier.pdf"_s}) {
        SCOPED_TRACE(pdf.toStdString());
        const QString text = pdfText(QDir(out()).filePath(pdf));
        ASSERT_FALSE(text.isEmpty());
        for (const int place : {9996, 9997, 9998, 9999, 10000, 10003}) {
            const QRegularExpression line(u"^\\s*%1\\b[^\\n]*\\bRun%1\\b"_s.arg(place),
                                          QRegularExpression::MultilineOption);
            EXPECT_TRUE(line.match(text).hasMatch()) << "place " << place;
        }
    }
}

TEST_F(EndToEnd, AResultsReportOfManyPagesHeadsEveryPageOverItsColumnsAndKeepsJumpersWithTheirEvent)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    longJumps(meet());
    ASSERT_TRUE(run(u"allresults"_s, monthFirst));
    const QList<QStringList> pages = pagesOf(QDir(out()).filePath(u"all-results.pdf"_s));
    ASSERT_GE(pages.size(), 5);
    static const QRegularExpression athlete(u"^\\s*(\\d+) Ath\\d+, Pat"_s);
    static const QRegularExpression attempts(u"^\\s+\\d\\.\\d\\dm(\\s+\\d\\.\\d\\dm)+\\s*$"_s);
    int printed = 0;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        const QStringList& lines = pages.at(p);
        qsizetype finals = -1;
        int linesUnderHeading = 0;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString& line = lines.at(i);
            if (line.contains(u"Name"_s) && line.contains(u"Finals"_s)) {
                finals = endOf(line, u"Finals"_s);
                linesUnderHeading = 0;
            }
            if (!athlete.match(line).hasMatch()) {
                if (attempts.match(line).hasMatch()) {
                    EXPECT_TRUE(athlete.match(lines.value(i - 1)).hasMatch())
                        << "page " << p + 1 << ": a series parted from its jumper";
                }
                continue;
            }
            ++printed;
            ++linesUnderHeading;
            EXPECT_GE(finals, 0) << "page " << p + 1 << " prints results under no column headings\n"
                                 << lines.join(u'\n').toStdString();
            EXPECT_EQ(markEnd(line), finals) << "page " << p + 1 << ": the mark out of its column: " << line.toStdString();
        }
        // The last event heading of a page that the event goes on from has two of its athletes
        // under it there.
        if (p + 1 < pages.size() && pages.at(p + 1).join(u'\n').contains(u"(continued)"_s)) {
            EXPECT_GE(linesUnderHeading, 2) << "page " << p + 1 << " ends an event with a single line under its heading\n"
                                            << lines.join(u'\n').toStdString();
        }
    }
    int athletes = 0;
    for (int e = 1; e <= 24; ++e)
        athletes += jumpersOf(e);
    EXPECT_EQ(printed, athletes);
}

TEST_F(EndToEnd, AFinishLineSheetOfAHeatLongerThanAPageHeadsEveryPage)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 dash = addEvent(file, {{"Num_prelanes", 80}});
        for (int lane = 1; lane <= 70; ++lane)
            addEntrant(file, dash, u"Run"_s + QString::number(lane),
                       {{"Fin_heat", 1}, {"Fin_lane", lane}, {"ConvSeed_time", 11.0 + lane / 10.0}});
    }
    ASSERT_TRUE(run(u"finishlinesheets"_s, monthFirst));
    const QList<QStringList> pages = pagesOf(QDir(out()).filePath(u"finish.pdf"_s));
    ASSERT_GE(pages.size(), 2);
    int listed = 0;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        const QString page = pages.at(p).join(u'\n');
        for (const char* heading : {"Event 1 Men 100 Meter Dash", "Heat 1 of 1", "Lane", "Name", "Place", "Time"})
            EXPECT_TRUE(page.contains(QString::fromLatin1(heading))) << "page " << p + 1 << " lacks " << heading << "\n"
                                                                      << page.toStdString();
        listed += int(page.count(QRegularExpression(u"Run\\d+, Pat"_s)));
    }
    EXPECT_EQ(listed, 70);
}

// The meet summary by team of a team whose athletes fill more than a page.
TEST_F(EndToEnd, AMeetSummaryOfATeamLongerThanAPageHeadsEveryPageWithTheTeamAndItsColumns)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 team = addMeetRow(file, u"Team"_s, {{"Team_name", "Hawks"}, {"Team_short", "Hawks"}, {"Team_abbr", "HAWK"}});
        const qint64 dash = addEvent(file, {{"Event_no", 5}, {"Event_dist", 200.0}, {"Num_prelanes", 8}});
        for (int place = 1; place <= 90; ++place)
            addEntrant(file, dash, u"Runner%1"_s.arg(place),
                       {{"ConvSeed_time", 22.5 + place / 100.0}, {"Fin_Time", 22.7 + place / 100.0}, {"Fin_place", place},
                        {"Fin_heat", 1 + (place - 1) / 8}, {"Fin_lane", 1 + (place - 1) % 8}},
                       {{"Ath_Sex", "M"}, {"Team_no", team}});
    }
    ASSERT_TRUE(run(u"meetsummaryteam"_s, monthFirst));
    const QList<QStringList> pages = pagesOf(QDir(out()).filePath(u"meetsummaryteam.pdf"_s));
    ASSERT_GE(pages.size(), 2);
    int listed = 0;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        const QString page = pages.at(p).join(u'\n');
        for (const char* heading : {"Hawks", "Event", "Entry", "Final"})
            EXPECT_TRUE(page.contains(QString::fromLatin1(heading))) << "page " << p + 1 << " lacks " << heading << "\n"
                                                                      << page.toStdString();
        listed += int(page.count(QRegularExpression(u"Runner\\d+, Pat"_s)));
    }
    EXPECT_EQ(listed, 90);
}

} // namespace
} // namespace velmora::test
