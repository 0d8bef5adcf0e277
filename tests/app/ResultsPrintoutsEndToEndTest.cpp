// The results printouts officials read after a final: Score Event's list on the run screen shows
// beside each finalist the preliminary mark with the Q or q that took him to the final, and the
// points of the final stand in one column under their heading, wind or no wind; the meet
// summary prints every place whole, the tenth and below too; a high jump's score sheet carries
// every height its flight set, a jump-off's ninth and tenth too; a mixed road race placed for
// each sex apart prints the women and the men each in a block of their own.
#include "EndToEndSupport.h"

#include "run/RunEventList.h"

#include <QRegularExpression>

namespace velmora::test {
namespace {

using namespace run::RunListColumn;

// A cell of the run screen's event list (row from 1, a column of the list).
QString eventCell(QWidget* run, int row, int column)
{
    auto* events = child<QTableView>(run, u"TDBGridEvt"_s);
    return events ? events->model()->index(row - 1, column).data().toString().trimmed() : QString();
}

// The row of the run screen's event list that lists a round of event 1, 0 when none does.
int eventRoundRow(QWidget* run, const QString& roundLetter)
{
    auto* events = child<QTableView>(run, u"TDBGridEvt"_s);
    for (int r = 1; events && r <= events->model()->rowCount(); ++r)
        if (eventCell(run, r, ShownNumber) == u"1"_s && eventCell(run, r, Round) == roundLetter)
            return r;
    return 0;
}

// Picks a language on the screen a language menu opens, as the user does, and keeps it with OK.
void pickLanguage(shell::frmVelmora& window, const QString& menuName, const QString& caption)
{
    expect(u"frmLanguage"_s, [caption](QWidget* screen) {
        auto* list = child<QComboBox>(screen, u"cboLanguage"_s);
        const int index = list ? list->findText(caption) : -1;
        check(index >= 0, u"the language list offers "_s + caption);
        if (index >= 0) {
            list->setCurrentIndex(index);
            emit list->activated(index);
        }
        click(screen, u"cmdOk"_s);
    });
    menu(window, menuName);
}

// Prints a report screen's report from the preview into `pdf`, then closes the screen.
void printReportScreen(shell::frmVelmora& window, ui::ScriptedPrompt& prompt, const QString& menuName,
                       const QString& screenName, const QString& option, const QString& pdf)
{
    expect(screenName, [&prompt, option, pdf](QWidget* form) {
        click(form, option);
        printPreviewTo(outPath(pdf));
        QTimer::singleShot(0, form, [form, &prompt] {
            click(form, u"cmdOk"_s);
            check(prompt.texts().isEmpty(), form->objectName() + u" said: "_s + prompt.texts().join(u'|'));
            click(form, u"cmdCancel"_s);
        });
    });
    menu(window, menuName);
}

// A layout of the results report: its option on the form and the PDF it is printed into.
struct ResultsLayout {
    QString option;
    QString pdf;
};

// Reports, Results of every round with their team points, in Publication Order and Compiled, for
// both sexes: printed in each of the layouts in turn, from the preview.
void printTeamScoreLayouts(shell::frmVelmora& window, ui::ScriptedPrompt& prompt, std::vector<ResultsLayout> layouts)
{
    expect(u"frmRptResults"_s, [&prompt, layouts](QWidget* form) {
        for (const QString& option : {u"optSex3"_s, u"optFormat0"_s, u"optStyle0"_s, layouts.front().option})
            click(form, option);
        if (auto* points = child<QAbstractButton>(form, u"chkPref10"_s); points && !points->isChecked())
            points->click();
        click(form, u"cmdSelectAll"_s);
        QTimer::singleShot(0, form, [form, &prompt, layouts] {
            for (const ResultsLayout& layout : layouts) {
                click(form, layout.option);
                printPreviewTo(outPath(layout.pdf));
                click(form, u"cmdCreateReport"_s);
            }
            check(prompt.texts().isEmpty(), u"the results report said nothing: "_s + prompt.texts().join(u'|'));
            click(form, u"cmdClose"_s);
        });
    });
    menu(window, u"mnuRptResults"_s);
}

void printTeamScoreResults(shell::frmVelmora& window, ui::ScriptedPrompt& prompt)
{
    printTeamScoreLayouts(window, prompt,
                          {{u"optColumn0"_s, u"teamscores-courier.pdf"_s}, {u"optColumn6"_s, u"teamscores-single.pdf"_s}});
}

// Spanish keywords and phrases, as the language menus choose them.
void pickSpanish(shell::frmVelmora& window)
{
    pickLanguage(window, u"mnuLanguageKeyWords"_s, u"Spanish"_s);
    pickLanguage(window, u"mnuLanguagePhrases"_s, u"Spanish"_s);
}

const WalkRegistration resultsPrintoutWalks{
    {u"teamscoreresults"_s, printTeamScoreResults},
    // The same with Spanish keywords and phrases.
    {u"spanishteamscoreresults"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         pickSpanish(window);
         printTeamScoreResults(window, prompt);
     }},
    // The same in the layout whose option E2E_LAYOUT names, into teamscores.pdf, in Spanish when
    // E2E_SPANISH is 1.
    {u"teamscorelayout"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         if (env("E2E_SPANISH") == u"1"_s)
             pickSpanish(window);
         printTeamScoreLayouts(window, prompt, {{env("E2E_LAYOUT"), u"teamscores.pdf"_s}});
     }},
    // Spanish keywords and phrases, then the detailed athlete roster and the team list.
    {u"spanishrosters"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         pickSpanish(window);
         printReportScreen(window, prompt, u"mnuRptAthlete"_s, u"frmRptAth"_s, u"optBasic3"_s, u"roster.pdf"_s);
         printReportScreen(window, prompt, u"mnuRptTeam"_s, u"frmRptTeams"_s, u"optTeamReport1"_s, u"teams.pdf"_s);
     }},
    // Run, the cross-country and road race module's Update of the race, then Score Event: its
    // results list in the preview.
    {u"mixedroadscore"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             QTimer::singleShot(0, run, [run, &prompt] {
                 updateFromRunScreen(run, prompt);
                 prompt.clear();
                 printPreviewTo(outPath(u"mixed-road.pdf"_s));
                 click(run, u"cmdScore"_s);
                 settle();
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
     }},
    // Run, the final of the 100 m, Score Event: its results list in the preview.
    {u"scorefinal"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [](QWidget* run) {
             printPreviewTo(outPath(u"final.pdf"_s));
             QTimer::singleShot(0, run, [run] {
                 chooseEventRow(run, eventRoundRow(run, u"F"_s));
                 check(heatCaption(run).contains(u"Final"_s), u"the final is open: "_s + heatCaption(run));
                 click(run, u"cmdScore"_s);
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
         check(prompt.texts().filter(u"Error"_s).isEmpty(), u"Score Event reports no error: "_s + prompt.texts().join(u'|'));
     }},
};

// The men's 100 m of two rounds: two heats of preliminaries, the first two of each heat and the
// next two by place go on to a final of six lanes with a wind reading; the final is run and
// scores by the meet's own points table.
void finalRun(const QString& path)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    file.execute(u"UPDATE Meet SET record_windreadings = 1"_s);
    const qint64 event = addEvent(file, {{"Event_rounds", 2}, {"Event_stat", "B"}, {"Score_event", true},
                                         {"Num_finlanes", 6}, {"Adv_How", "2"}, {"Top_no1", 2}, {"Next_Best1", 2},
                                         {"Heats_infinal", 1}});
    const struct {
        const char* name;
        int heat, heatPlace, place;
        double prelim;
        double final; // 0: did not make the final
    } runners[] = {
        {"Abbot", 1, 1, 1, 10.60, 10.55}, {"Baker", 2, 1, 2, 10.62, 10.58}, {"Cruz", 1, 2, 3, 10.70, 10.61},
        {"Dole", 2, 2, 4, 10.72, 10.64},  {"Egan", 1, 3, 5, 10.75, 10.69},  {"Fox", 2, 3, 6, 10.80, 10.71},
        {"Gray", 1, 4, 7, 10.90, 0},
    };
    int lane = 0;
    for (const auto& r : runners) {
        QVariantMap entry{{"Pre_heat", r.heat}, {"Pre_lane", r.heatPlace}, {"Pre_Time", r.prelim},
                          {"Pre_heatplace", r.heatPlace}, {"Pre_place", r.place}};
        if (r.final > 0)
            entry.insert({{"Fin_heat", 1}, {"Fin_lane", ++lane}, {"Fin_Time", r.final}});
        addEntrant(file, event, QString::fromLatin1(r.name), entry);
    }
    addMeetRow(file, u"Windreading"_s, {{"event_ptr", event}, {"Mult_ptr", 0}, {"Heat_no", 1}, {"Rnd_ltr", "F"},
                                         {"wind_reading", "+0.0"}});
}

// The line of a printout's text that names the athlete.
QString lineOf(const QString& text, const QString& name)
{
    for (const QString& line : text.split(u'\n'))
        if (line.contains(name))
            return line;
    return QString();
}

TEST_F(EndToEnd, ScoreEventOnAFinalListsThePreliminaryMarkWithItsQualifierAndThePointsInOneColumn)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    finalRun(meet());
    ASSERT_TRUE(run(u"scorefinal"_s, monthFirst));
    const QString text = pdfText(QDir(out()).filePath(u"final.pdf"_s));
    // The first two of each heat went on by place (Q), Egan and Fox as the next two (q).
    const struct {
        const char* name;
        const char* prelim;
    } finalists[] = {{"Abbot", "10.60Q"}, {"Baker", "10.62Q"}, {"Cruz", "10.70Q"},
                     {"Dole", "10.72Q"},  {"Egan", "10.75q"},  {"Fox", "10.80q"}};
    // The points: the last word of each finalist's line, all ending in one column, the winner's
    // two digits as the others' one.
    QStringList points;
    QList<qsizetype> ends;
    for (const auto& f : finalists) {
        const QString line = lineOf(text, QString::fromLatin1(f.name));
        ASSERT_FALSE(line.isEmpty()) << f.name << "\n" << text.toStdString();
        EXPECT_TRUE(line.contains(QString::fromLatin1(f.prelim))) << line.toStdString();
        EXPECT_FALSE(line.contains(QString::fromLatin1(f.prelim).chopped(1) + u"M"_s)) << line.toStdString();
        points << line.trimmed().section(u' ', -1);
        ends << line.lastIndexOf(points.last()) + points.last().size();
    }
    EXPECT_EQ(points.first(), u"10"_s) << text.toStdString();
    EXPECT_EQ(points.at(1).size(), 1) << text.toStdString();
    for (qsizetype i = 1; i < ends.size(); ++i)
        EXPECT_EQ(ends.at(i), ends.first()) << "points out of line:\n" << text.toStdString();
    // The header's Points word stands over them.
    const QString header = lineOf(text, u"Points"_s);
    EXPECT_GE(header.indexOf(u"Points"_s) + 6, ends.first()) << header.toStdString();
    EXPECT_LE(header.indexOf(u"Points"_s), ends.first() - 2) << header.toStdString();
    // The one who did not make the final is listed under the preliminaries, without points.
    EXPECT_TRUE(lineOf(text, u"Gray"_s).trimmed().endsWith(u"10.90"_s)) << text.toStdString();
}

// Twelve runners of one team in a final of the 200 m.
void twelveFinishers(const QString& path)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    const qint64 team = addMeetRow(file, u"Team"_s, {{"Team_name", "Hawks"}, {"Team_short", "Hawks"}, {"Team_abbr", "HAWK"}});
    const qint64 event = addEvent(file, {{"Event_no", 5}, {"Event_dist", 200.0}});
    for (int place = 1; place <= 12; ++place)
        addEntrant(file, event, u"Runner%1"_s.arg(QChar(u'A' + place - 1)),
                   {{"ConvSeed_time", 12.5 + place / 100.0}, {"Fin_Time", 12.7 + place / 100.0}, {"Fin_place", place},
                    {"Fin_heat", 1 + (place - 1) / 8}},
                   {{"Ath_Sex", "M"}, {"Team_no", team}});
}

TEST_F(EndToEnd, TheMeetSummaryPrintsTwoDigitPlacesWhole)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    twelveFinishers(meet());
    ASSERT_TRUE(run(u"meetsummary"_s, monthFirst));
    const QString text = pdfText(QDir(out()).filePath(u"meetsummary.pdf"_s));
    EXPECT_FALSE(text.contains(u"\u2026"_s)) << text.toStdString();
    for (int place = 1; place <= 12; ++place) {
        // Each runner's event line: his final mark and his place in brackets.
        const QString mark = u"12.%1"_s.arg(70 + place);
        const QString line = lineOf(text, mark);
        EXPECT_TRUE(line.simplified().contains(mark + u" ("_s + QString::number(place) + u")"_s))
            << place << ": " << line.toStdString() << '\n' << text.toStdString();
    }
}

// The heading lines of a score sheet's blocks: the columns and the heights over the attempts.
QStringList scoreSheetHeadings(const QString& sheet)
{
    QStringList headings;
    for (const QString& line : sheet.split(u'\n'))
        if (line.contains(u"Pos"_s) && line.contains(u"Best"_s))
            headings << line.simplified();
    return headings;
}

TEST_F(EndToEnd, AHighJumpsScoreSheetContinuesPastEightHeightsOnAFurtherBlock)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 event = addEvent(file, {{"Event_stroke", "K"}, {"Event_dist", 0.0}, {"Trk_Field", "F"}});
        for (int i = 0; i < 3; ++i)
            addEntrant(file, event, QStringList{u"Abel"_s, u"Birk"_s, u"Cato"_s}.at(i), {{"Fin_heat", 1}, {"Fin_lane", i + 1}});
        // Eight heights of the competition, then the jump-off's ninth and tenth.
        QVariantMap heights{{"Event_ptr", event}, {"Mult_ptr", 0}, {"Rnd_ltr", "F"}, {"flight_no", 1}};
        const int bar[] = {180, 184, 188, 191, 194, 197, 200, 202, 198, 201};
        for (int n = 0; n < 10; ++n)
            heights.insert(u"h%1_dist"_s.arg(n + 1), bar[n]);
        addMeetRow(file, u"SeriesVertColumns"_s, heights);
    }
    ASSERT_TRUE(run(u"hjscoresheet"_s, monthFirst));
    const QString sheet = pdfText(QDir(out()).filePath(u"hj-scoresheet.pdf"_s));
    const QStringList headings = scoreSheetHeadings(sheet);
    ASSERT_EQ(headings.size(), 2) << sheet.toStdString();
    EXPECT_EQ(headings.at(0), u"Pos Comp# Name Team 1.80 1.84 1.88 1.91 1.94 1.97 2.00 2.02 Best"_s) << sheet.toStdString();
    EXPECT_EQ(headings.at(1), u"Pos Comp# Name Team 1.98 2.01 Best"_s) << sheet.toStdString();
    // Each block lists the flight's jumpers under its heights.
    const qsizetype second = sheet.indexOf(u"1.98"_s);
    for (const char* jumper : {"Abel, Pat", "Birk, Pat", "Cato, Pat"}) {
        EXPECT_GE(sheet.indexOf(QString::fromLatin1(jumper)), 0) << jumper << "\n" << sheet.toStdString();
        EXPECT_GT(sheet.indexOf(QString::fromLatin1(jumper), second), second) << jumper << "\n" << sheet.toStdString();
    }
}

// A mixed 5 km road race: men and women in one event, finishing in turn, each runner's
// finish already ranked in chute 1 with its time.
void mixedRoadRace(const QString& path)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    file.execute(u"UPDATE Meet SET check_times = 0, Enter_ages = 1"_s);
    const qint64 club = addMeetRow(file, u"Team"_s, {{"Team_name", "Riverside"}, {"Team_abbr", "RIV"}});
    const qint64 race = addEvent(file, {{"Event_stroke", "B"}, {"Event_dist", 5000.0}, {"Event_Type", "R"},
                                        {"Event_gender", "X"}, {"Event_sex", "X"}, {"Event_stat", "U"},
                                        {"Num_prelanes", 10}});
    const struct {
        const char* last;
        const char* sex;
        int age;
    } runners[] = {{"Jones", "F", 29}, {"Mitchell-Ward", "M", 43}, {"Lewis", "F", 23}, {"Ortiz", "M", 35},
                   {"Quinn", "M", 51},  {"Reyes", "F", 38},         {"Stone", "F", 44}, {"Tran", "M", 27}};
    int rank = 0;
    for (const auto& r : runners) {
        ++rank;
        const qint64 athNo = addMeetRow(file, u"Athlete"_s, {{"Last_name", r.last}, {"First_name", "Pat"},
                                                             {"Ath_Sex", r.sex}, {"Ath_age", r.age}, {"Comp_no", rank},
                                                             {"Team_no", club}});
        addMeetRow(file, u"Entry"_s, {{"Event_ptr", race}, {"Ath_no", athNo}});
        const double time = 1800.0 + rank * 3.5;
        addMeetRow(file, u"CCrank"_s, {{"Event_ptr", race}, {"Ath_no", athNo}, {"Ath_sex", r.sex}, {"Team_no", club},
                                      {"Chute_no", 1}, {"Chute_rank", rank}, {"Fin_place", rank}, {"Fin_Time", time}});
        addMeetRow(file, u"CCtime"_s, {{"Event_ptr", race}, {"Ath_no", 0}, {"Chute_no", 1}, {"Chute_rank", rank},
                                      {"Fin_Time", time}});
    }
}

TEST_F(EndToEnd, AMixedRoadRaceScoredAfterUpdatePrintsEachSexInTimeOrderUnderItsHeading)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    mixedRoadRace(meet());
    ASSERT_TRUE(run(u"mixedroadscore"_s, monthFirst));
    const QString text = pdfText(QDir(out()).filePath(u"mixed-road.pdf"_s));
    // The lines from the women's heading on, then from the men's: each block in time order,
    // placed 1 to 4 among its own.
    QStringList lines;
    for (const QString& line : text.split(u'\n'))
        if (!line.trimmed().isEmpty())
            lines << line.simplified();
    const qsizetype women = lines.indexOf(u"Women"_s);
    const qsizetype men = lines.indexOf(u"Men"_s);
    ASSERT_GE(women, 0) << text.toStdString();
    ASSERT_GT(men, women) << text.toStdString();
    const QStringList expected[] = {
        {u"1 Jones, Pat W29 Riverside 30:03.50"_s, u"2 Lewis, Pat W23 Riverside 30:10.50"_s,
         u"3 Reyes, Pat W38 Riverside 30:21.00"_s, u"4 Stone, Pat W44 Riverside 30:24.50"_s},
        {u"1 Mitchell-Ward, Pat M43 Riverside 30:07.00"_s, u"2 Ortiz, Pat M35 Riverside 30:14.00"_s,
         u"3 Quinn, Pat M51 Riverside 30:17.50"_s, u"4 Tran, Pat M27 Riverside 30:28.00"_s}};
    EXPECT_EQ(lines.mid(women + 1, 4), expected[0]) << text.toStdString();
    EXPECT_EQ(lines.mid(men + 1, 4), expected[1]) << text.toStdString();
}

// The girls' 100 m, the boys' 100 m and the boys' 4x100 m relay, scored: a runner and a relay of
// each of `teams` teams, placed in the teams' order (Team 01 first) with points for every place,
// so that every team has points in each sex.
void scoredSprints(const QString& path, int teams)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    db::Transaction transaction(file);
    const qint64 girls = addEvent(file, {{"Event_no", 1}, {"Event_gender", "F"}, {"Event_sex", "G"}, {"Event_stat", "S"},
                                         {"Score_event", true}, {"Num_prelanes", 8}});
    const qint64 boys = addEvent(file, {{"Event_no", 2}, {"Event_gender", "M"}, {"Event_sex", "B"}, {"Event_stat", "S"},
                                        {"Score_event", true}, {"Num_prelanes", 8}});
    const qint64 relay = addEvent(file, {{"Event_no", 3}, {"Event_gender", "M"}, {"Event_sex", "B"}, {"Ind_rel", "R"},
                                         {"Event_stroke", "W"}, {"Event_dist", 400.0}, {"Relay_size", 4},
                                         {"Event_stat", "S"}, {"Score_event", true}, {"Num_prelanes", 8}});
    for (int t = 1; t <= teams; ++t) {
        const QString name = u"Team %1"_s.arg(t, 2, 10, QLatin1Char('0'));
        const qint64 team = addMeetRow(file, u"Team"_s, {{"Team_name", name}, {"Team_short", name},
                                                        {"Team_abbr", u"T%1"_s.arg(t, 2, 10, QLatin1Char('0'))}});
        const QVariantMap result{{"Fin_heat", 1 + (t - 1) / 8}, {"Fin_lane", 1 + (t - 1) % 8}, {"Fin_place", t},
                                 {"Ev_score", teams + 1 - t}};
        QVariantMap dash = result;
        dash.insert(u"Fin_Time"_s, 11.0 + t / 10.0);
        addEntrant(file, girls, u"Girl%1"_s.arg(t, 2, 10, QLatin1Char('0')), dash, {{"Ath_Sex", "F"}, {"Team_no", team}});
        addEntrant(file, boys, u"Boy%1"_s.arg(t, 2, 10, QLatin1Char('0')), dash, {{"Ath_Sex", "M"}, {"Team_no", team}});
        QVariantMap relayResult = result;
        relayResult.insert({{"Event_ptr", relay}, {"Team_no", team}, {"Team_ltr", "A"}, {"Fin_Time", 44.0 + t / 10.0}});
        addMeetRow(file, u"Relay"_s, relayResult);
    }
    transaction.commit();
}

// The men's 1600 m of `milers` runners of Team 01, placed, not scored: it moves the team tables
// down its pages by a line a runner.
void addMilers(const QString& path, int milers)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    db::Transaction transaction(file);
    const qint64 team = file.selectFirst(u"SELECT Team_no FROM Team WHERE Team_abbr = 'T01'"_s)->toLong(u"Team_no"_s);
    const qint64 mile = addEvent(file, {{"Event_no", 4}, {"Event_dist", 1600.0}, {"Event_stat", "A"}, {"Num_prelanes", 80}});
    for (int i = 1; i <= milers; ++i)
        addEntrant(file, mile, u"Miler%1"_s.arg(i, 2, 10, QLatin1Char('0')),
                   {{"Fin_heat", 1}, {"Fin_lane", i}, {"Fin_place", i}, {"Fin_Time", 240.0 + i}},
                   {{"Ath_Sex", "M"}, {"Team_no", team}});
    transaction.commit();
}

// A Spanish meet: the roster's sex column, the team list's title, the results' age column left
// out while the meet prints neither ages nor class years (the years are stored), and the road
// race's team block all in the tables' words.
TEST_F(EndToEnd, ASpanishMeetPrintsItsRostersResultsAndTeamBlockInSpanish)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    mixedRoadRace(meet());
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        file.execute(u"UPDATE Meet SET Enter_ages = 0, Enter_schoolyr = 0, showbirthyear_insteadofage = 0"_s);
        file.execute(u"UPDATE Athlete SET Schl_yr = '11'"_s);
    }
    ASSERT_TRUE(run(u"spanishrosters"_s, monthFirst));
    const QString roster = pdfText(QDir(out()).filePath(u"roster.pdf"_s));
    const QString rosterHeading = lineOf(roster, u"Sexo"_s);
    ASSERT_FALSE(rosterHeading.isEmpty()) << roster.toStdString();
    const qsizetype sexColumn = rosterHeading.indexOf(u"Sexo"_s);
    // Under Sexo: "M" (mujer) for the women, "H" (hombre) for the men; never the English "W".
    for (const auto& [name, letter] : {std::pair{"Jones, Pat", u'M'}, {"Ortiz, Pat", u'H'}}) {
        const QString line = lineOf(roster, QString::fromLatin1(name));
        ASSERT_FALSE(line.isEmpty()) << name << "\n" << roster.toStdString();
        const QString under = line.mid(sexColumn - 2, 8).simplified().section(u' ', 0, 0);
        EXPECT_EQ(under, QString(letter)) << line.toStdString() << "\n" << roster.toStdString();
    }
    const QString teams = pdfText(QDir(out()).filePath(u"teams.pdf"_s));
    EXPECT_TRUE(teams.contains(u"Lista - Colegio"_s)) << teams.toStdString();
    EXPECT_FALSE(teams.contains(u"Colegio Lista"_s)) << teams.toStdString();

    ASSERT_TRUE(run(u"mixedroadscore"_s, monthFirst));
    const QString results = pdfText(QDir(out()).filePath(u"mixed-road.pdf"_s));
    const QString heading = lineOf(results, u"Nombre"_s).simplified();
    EXPECT_TRUE(heading.startsWith(u"Nombre Colegio"_s)) << heading.toStdString() << "\n" << results.toStdString();
    for (const char* word : {"Mujeres", "Hombres", "Clasificación por equipos"})
        EXPECT_TRUE(results.contains(QString::fromUtf8(word))) << word << "\n" << results.toStdString();
    for (const char* english : {"Team Scores", "Women", "Year", "Age"})
        EXPECT_FALSE(results.contains(QString::fromLatin1(english))) << english << "\n" << results.toStdString();
}

// The heat sheet heads its age column by what the meet prints in it: the ages, or nothing at all
// (no "Year" over an empty column while class years are stored but not printed).
struct AgeColumnCase {
    bool ages;
    const char* heading; // the word over the column, "" none
};
class HeatSheetAgeColumn : public EndToEnd, public ::testing::WithParamInterface<AgeColumnCase> {};

TEST_P(HeatSheetAgeColumn, IsHeadedOnlyWithWhatItPrints)
{
    const AgeColumnCase& c = GetParam();
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        file.execute(u"UPDATE Meet SET Enter_schoolyr = 0, showbirthyear_insteadofage = 0, Enter_ages = ?"_s, {c.ages});
        const qint64 event = addEvent(file, {{"Event_no", 7}});
        for (const auto& [name, lane, age] : {std::tuple{"Ames", 1, 17}, {"Best", 2, 18}})
            addEntrant(file, event, QString::fromLatin1(name), {{"ConvSeed_time", 11.5}, {"Fin_heat", 1}, {"Fin_lane", lane}},
                       {{"Ath_age", age}, {"Schl_yr", "11"}});
    }
    ASSERT_TRUE(run(u"meetprogram"_s, monthFirst));
    const QString text = pdfText(QDir(out()).filePath(u"meetprogram.pdf"_s));
    const QString heading = lineOf(text, u"Name"_s).simplified();
    ASSERT_FALSE(heading.isEmpty()) << text.toStdString();
    EXPECT_FALSE(heading.contains(u"Year"_s)) << heading.toStdString();
    EXPECT_EQ(heading.contains(u"Age"_s), *c.heading != 0) << heading.toStdString();
    EXPECT_EQ(lineOf(text, u"Ames"_s).contains(u" 17 "_s), c.ages) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(AgesOrNone, HeatSheetAgeColumn,
                         ::testing::Values(AgeColumnCase{true, "Age"}, AgeColumnCase{false, ""}),
                         [](const auto& info) { return info.param.ages ? std::string("Ages") : std::string("Neither"); });

// The team scores of a results report that run onto a page of their own, as officials read them
// in English and in Spanish: that page is headed by the team scores' title, marked as continued,
// never by the relay before them; no page ends with a title over a single line of teams, nor
// begins with a single line under the title repeated over it.
struct TeamScoresCase {
    const char* walk;
    const char* pdf;
    int teams; // puts the men's last two lines of teams onto the last page
    const char* men;   // the titles of the men's and the women's teams
    const char* women;
};
void PrintTo(const TeamScoresCase& c, std::ostream* os) { *os << c.walk << ' ' << c.pdf << ' ' << c.teams; }
class TeamScoresOnALastPage : public EndToEnd, public ::testing::WithParamInterface<TeamScoresCase> {};

TEST_P(TeamScoresOnALastPage, AreHeadedByTheirOwnTitleAndKeepTwoLinesTogether)
{
    const TeamScoresCase& c = GetParam();
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    scoredSprints(meet(), c.teams);
    ASSERT_TRUE(run(QString::fromLatin1(c.walk), monthFirst));
    const QString pdf = QDir(out()).filePath(QString::fromLatin1(c.pdf));
    const QString text = pdfText(pdf);
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 3) << text.toStdString();
    static const QRegularExpression teamLine(u"^\\s*\\d+\\) Team \\d\\d\\s+\\d+"_s);
    static const QRegularExpression rule(u"^\\s*=+\\s*$"_s);
    static const QRegularExpression pageFoot(u"(Page \\d+ of |Página \\d+/)\\d+$"_s);
    const QString menTitle = QString::fromUtf8(c.men);
    const QString womenTitle = QString::fromUtf8(c.women);
    const int linesPerBlock = (c.teams + 1) / 2;
    const auto isTitle = [&](const QString& line) { return line.startsWith(menTitle) || line.startsWith(womenTitle); };
    int teamLines = 0;
    QString open;        // the title of the block that goes on
    int openLines = 0;   // its lines so far
    QStringList firstLines; // of each page, below its page heading
    for (qsizetype p = 0; p < pages.size(); ++p) {
        const std::string where = std::string(c.pdf) + " page " + std::to_string(p + 1) + ":\n" + pages.at(p).toStdString();
        QStringList body;
        bool inBody = false;
        for (const QString& line : pages.at(p).split(u'\n')) {
            const QString trimmed = line.simplified();
            if (!inBody) {
                inBody = trimmed == u"Results"_s || trimmed == u"Resultados"_s;
                continue;
            }
            if (!trimmed.isEmpty() && !rule.match(line).hasMatch() && !pageFoot.match(trimmed).hasMatch())
                body << trimmed;
        }
        ASSERT_GE(body.size(), 2) << where;
        firstLines << body.first();
        // An event that goes on at the top of the page goes on with its results, not with teams.
        if (body.first().endsWith(u"(continued)"_s) && !isTitle(body.first())) {
            EXPECT_FALSE(isTitle(body.at(1)) || teamLine.match(body.at(1)).hasMatch()) << where;
        }
        int run = -1; // the lines of teams under the page's last title; -1 before any
        for (qsizetype i = 0; i < body.size(); ++i) {
            const QString& line = body.at(i);
            if (isTitle(line)) {
                EXPECT_TRUE(run < 0 || run >= 2) << "a title over a single line of teams\n" << where;
                // Marked as continued where it heads the page over the lines it goes on with.
                const bool continued = line.endsWith(u" (continued)"_s);
                EXPECT_EQ(continued, i == 0 && line.startsWith(open) && !open.isEmpty()) << where;
                if (!continued) {
                    open = line;
                    openLines = 0;
                }
                run = 0;
            } else if (teamLine.match(line).hasMatch()) {
                EXPECT_GE(run, 0) << "teams under no title of theirs: " << line.toStdString() << "\n" << where;
                ++run;
                ++teamLines;
                if (++openLines == linesPerBlock)
                    open.clear();
            } else if (run >= 0) {
                ADD_FAILURE() << "a line among the team scores: " << line.toStdString() << "\n" << where;
            }
        }
        EXPECT_TRUE(run < 0 || run >= 2) << "a single line of teams ends the page\n" << where;
    }
    EXPECT_EQ(teamLines, 2 * linesPerBlock) << text.toStdString();
    // The case is made: the last page goes on with the men's teams.
    EXPECT_EQ(firstLines.last().toStdString(), (menTitle + u" (continued)"_s).toStdString())
        << firstLines.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    CourierAndSingle, TeamScoresOnALastPage,
    ::testing::Values(
        TeamScoresCase{"teamscoreresults", "teamscores-courier.pdf", 23, "Men - Team Rankings - 2 Events Scored",
                       "Women - Team Rankings - 1 Events Scored"},
        TeamScoresCase{"spanishteamscoreresults", "teamscores-courier.pdf", 23,
                       "Hombres - Clasificación por equipos - 2 Pruebas puntuadas",
                       "Mujeres - Clasificación por equipos - 1 Pruebas puntuadas"},
        TeamScoresCase{"teamscoreresults", "teamscores-single.pdf", 22, "Men - Team Rankings - 2 Events Scored",
                       "Women - Team Rankings - 1 Events Scored"}),
    [](const auto& info) {
        return std::string(info.param.walk == std::string("teamscoreresults") ? "English" : "Spanish")
            + (std::string(info.param.pdf).find("courier") != std::string::npos ? "Courier" : "Single");
    });

// A school meet of 70 teams in every layout that prints team scores, in English and in Spanish:
// a team table that starts near the foot of a column goes on at the top of the next one (the
// Double layout's second column, the Single layouts' next page) under its own title and
// "(continued)", both whole, wrapped onto a second line where the column is too narrow for
// them, never cut; nothing else on the page is cut either. A title never ends a column over
// fewer than two lines of its teams (the room left under it is no line of them), and the
// table's last line never stands alone at the top of a column.
struct ContinuedTeamTableCase {
    const char* layout;  // the option of the layout
    int columns;
    double bodyTop;      // where the body of a page begins below its heading, points
    bool spanish;
    const char* men;     // the titles of the men's and the women's teams
    const char* women;
    int milers = 0;      // a 1600 m of that many runners before the tables
    // The title the milers bring to a column's foot with room for one line of its teams under
    // it: it opens the next column instead. Unset: a table goes on in a further column.
    const char* opens = nullptr;
};
void PrintTo(const ContinuedTeamTableCase& c, std::ostream* os) { *os << c.layout << (c.spanish ? " Spanish" : " English"); }
class ContinuedTeamTable : public EndToEnd, public ::testing::WithParamInterface<ContinuedTeamTableCase> {};

TEST_P(ContinuedTeamTable, IsHeadedByItsWholeTitleAndContinuedInEveryLayoutAndLanguage)
{
    const ContinuedTeamTableCase& c = GetParam();
    constexpr int Teams = 70;
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    scoredSprints(meet(), Teams);
    if (c.milers > 0)
        addMilers(meet(), c.milers);
    environment.insert(u"E2E_LAYOUT"_s, QString::fromLatin1(c.layout));
    environment.insert(u"E2E_SPANISH"_s, c.spanish ? u"1"_s : u"0"_s);
    ASSERT_TRUE(run(u"teamscorelayout"_s, monthFirst));
    const QString pdf = QDir(out()).filePath(u"teamscores.pdf"_s);
    const QString whole = pdfText(pdf);
    EXPECT_FALSE(whole.contains(u'…')) << whole.toStdString();

    // The lines of every column, page by page: letter paper, 36 pt margins, 18 pt between columns.
    const int pages = int(whole.count(u'\f'));
    ASSERT_GE(pages, 2) << whole.toStdString();
    const double width = (612 - 72 - 18 * (c.columns - 1)) / c.columns;
    static const QRegularExpression rule(u"^=+$"_s);
    static const QRegularExpression pageFoot(u"(Page \\d+ of |Página \\d+/)\\d+$"_s);
    std::vector<QStringList> columns;
    for (int page = 1; page <= pages; ++page) {
        for (int column = 0; column < c.columns; ++column) {
            const QRectF area(36 + column * (width + 18), c.bodyTop, width, 792 - 36 - c.bodyTop);
            QStringList lines;
            for (const QString& line : pdfText(pdf, page, area).split(u'\n')) {
                const QString trimmed = line.simplified();
                if (!trimmed.isEmpty() && !rule.match(trimmed).hasMatch() && !pageFoot.match(trimmed).hasMatch())
                    lines << trimmed;
            }
            columns.push_back(lines);
        }
    }

    static const QRegularExpression teamLine(u"^\\d+\\) Team \\d\\d \\d+"_s);
    const QString menTitle = QString::fromUtf8(c.men);
    const QString womenTitle = QString::fromUtf8(c.women);
    const QString continued = u" (continued)"_s;
    // Two teams to a line, but a team to a line in the Double layout's narrow columns.
    const int linesPerTable = c.columns == 2 ? Teams : (Teams + 1) / 2;
    const auto startsTitle = [&](const QString& line) {
        return line.startsWith(menTitle.section(u' ', 0, 1) + u' ') || line.startsWith(womenTitle.section(u' ', 0, 1) + u' ');
    };
    QString open;       // the title of the table that goes on, while it does
    int openLines = 0;  // its lines so far
    int teamLines = 0;
    int continuedTables = 0;
    bool opened = false; // the title `opens` opens a column
    for (size_t k = 0; k < columns.size(); ++k) {
        const QStringList& lines = columns[k];
        const std::string where = "column " + std::to_string(k + 1) + ":\n" + lines.join(u'\n').toStdString();
        int run = -1; // the lines of teams under the column's last title; -1 before any
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (startsTitle(lines.at(i))) {
                EXPECT_TRUE(run < 0 || run >= 2) << "a title over a single line of teams\n" << where;
                // The title with whatever it wrapped onto, up to the first line of its teams.
                const qsizetype first = i;
                QString title = lines.at(i);
                while (i + 1 < lines.size() && !teamLine.match(lines.at(i + 1)).hasMatch()
                       && !startsTitle(lines.at(i + 1)))
                    title += u' ' + lines.at(++i);
                const bool goesOn = first == 0 && !open.isEmpty();
                if (goesOn) {
                    EXPECT_EQ(title.toStdString(), (open + continued).toStdString()) << where;
                    ++continuedTables;
                } else {
                    EXPECT_TRUE(title == menTitle || title == womenTitle) << title.toStdString() << "\n" << where;
                    open = title;
                    openLines = 0;
                    opened = opened || (first == 0 && c.opens && title == QString::fromUtf8(c.opens));
                }
                run = 0;
            } else if (teamLine.match(lines.at(i)).hasMatch()) {
                EXPECT_GE(run, 0) << "teams under no title of theirs: " << lines.at(i).toStdString() << "\n" << where;
                ++run;
                ++teamLines;
                if (++openLines == linesPerTable)
                    open.clear();
            } else if (run >= 0) {
                ADD_FAILURE() << "a line among the team scores: " << lines.at(i).toStdString() << "\n" << where;
            }
        }
        EXPECT_TRUE(run < 0 || run >= 2) << "a single line of teams ends the column\n" << where;
    }
    EXPECT_EQ(teamLines, 2 * linesPerTable) << whole.toStdString();
    // The case is made: a table goes on in a further column, or the title went on from a foot.
    if (c.opens)
        EXPECT_TRUE(opened) << c.opens << " opens no column\n" << whole.toStdString();
    else
        EXPECT_GE(continuedTables, 1) << whole.toStdString();
}

constexpr const char* MenTitle = "Men - Team Rankings - 2 Events Scored";
constexpr const char* WomenTitle = "Women - Team Rankings - 1 Events Scored";
constexpr const char* SpanishMenTitle = "Hombres - Clasificación por equipos - 2 Pruebas puntuadas";
constexpr const char* SpanishWomenTitle = "Mujeres - Clasificación por equipos - 1 Pruebas puntuadas";

INSTANTIATE_TEST_SUITE_P(
    LayoutsAndLanguages, ContinuedTeamTable,
    ::testing::Values(ContinuedTeamTableCase{"optColumn1", 2, 100, false, MenTitle, WomenTitle},
                      ContinuedTeamTableCase{"optColumn1", 2, 100, true, SpanishMenTitle, SpanishWomenTitle},
                      ContinuedTeamTableCase{"optColumn6", 1, 100, false, MenTitle, WomenTitle},
                      ContinuedTeamTableCase{"optColumn6", 1, 100, true, SpanishMenTitle, SpanishWomenTitle},
                      ContinuedTeamTableCase{"optColumn0", 1, 110, false, MenTitle, WomenTitle},
                      ContinuedTeamTableCase{"optColumn0", 1, 110, true, SpanishMenTitle, SpanishWomenTitle},
                      // The milers bring a title to a column's foot over the room left under it
                      // and one line of its teams.
                      ContinuedTeamTableCase{"optColumn1", 2, 100, false, MenTitle, WomenTitle, 50, WomenTitle},
                      ContinuedTeamTableCase{"optColumn1", 2, 100, true, SpanishMenTitle, SpanishWomenTitle, 50,
                                             SpanishWomenTitle},
                      ContinuedTeamTableCase{"optColumn6", 1, 100, false, MenTitle, WomenTitle, 38, MenTitle},
                      ContinuedTeamTableCase{"optColumn6", 1, 100, true, SpanishMenTitle, SpanishWomenTitle, 38,
                                             SpanishMenTitle},
                      ContinuedTeamTableCase{"optColumn0", 1, 110, false, MenTitle, WomenTitle, 50, MenTitle},
                      ContinuedTeamTableCase{"optColumn0", 1, 110, true, SpanishMenTitle, SpanishWomenTitle, 50,
                                             SpanishMenTitle}),
    [](const auto& info) {
        const std::string layout = info.param.layout;
        return std::string(layout == "optColumn1" ? "Double" : layout == "optColumn6" ? "Single" : "SingleCourier")
            + (info.param.spanish ? "Spanish" : "English") + (info.param.milers > 0 ? "TitleAtAFoot" : "");
    });

} // namespace
} // namespace velmora::test
