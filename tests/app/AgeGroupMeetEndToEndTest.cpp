// An event run for two age groups at once, as its officials run it: the boys' 11-14 100 m
// prelims typed heat by heat on the run screen and listed, the final seeded from the run
// screen's Seeding menu (eight of each age group, each group a section of its own), typed and
// listed, then the Results report of the prelims in every layout the results screen offers. Q
// and q name exactly the finalists, and the second age group's block of the prelims is headed
// and carries the advancement line as the first's does. And the same race whose age groups are
// dropped in the event editor after its prelims, in a standard meet and in one divided by team:
// the final seeded again takes the fastest of the whole round, and the results place each runner
// once.
#include "EndToEndSupport.h"

#include <QRegularExpression>

namespace velmora::test {
namespace {

struct Runner {
    const char* name;
    int age;
    int heat;
    int lane;
    const char* time;
};

// Three prelim heats of eight, the first two of each heat and the next two by time to a final of
// eight lanes. The 13-14s take both places of heat 1 and the first of heat 2, the 11-12s the
// second of heat 2 and both of heat 3; every other 13-14 but four runs faster than the best
// other 11-12, so over the whole round the next two would be 13-14s. Each age group goes on
// apart, eight of each: its three heat qualifiers and its next five.
const Runner runners[] = {
    {"Adams", 14, 1, 1, "11.80"},  {"Baker", 13, 1, 2, "11.85"},  {"Nash", 14, 1, 3, "11.95"},
    {"Owens", 13, 1, 4, "12.00"},  {"Price", 14, 1, 5, "12.05"},  {"Stone", 13, 1, 6, "12.10"},
    {"Turner", 14, 1, 7, "12.15"}, {"Davis", 12, 1, 8, "12.35"},  {"Clark", 13, 2, 1, "11.90"},
    {"Ames", 12, 2, 2, "12.20"},   {"Evans", 11, 2, 3, "12.40"},  {"Upton", 14, 2, 4, "12.50"},
    {"Vance", 13, 2, 5, "12.55"},  {"Hughes", 12, 2, 6, "12.57"}, {"Irwin", 11, 2, 7, "12.70"},
    {"Jones", 12, 2, 8, "12.75"},  {"Bell", 11, 3, 1, "12.25"},   {"Cole", 12, 3, 2, "12.30"},
    {"Fisher", 11, 3, 3, "12.45"}, {"Garcia", 12, 3, 4, "12.52"}, {"Walsh", 14, 3, 5, "12.60"},
    {"York", 13, 3, 6, "12.65"},   {"Kemp", 11, 3, 7, "12.80"},   {"Lowe", 12, 3, 8, "12.85"},
};

// The prelims' marks: Q for the first two of each heat, q for the others who go on.
const QString prelimMarks = u"Adams:Q Baker:Q Nash:q Owens:q Price:q Stone:q Turner:q Davis:q Clark:Q Ames:Q "
                            u"Evans:q Upton:- Vance:- Hughes:q Irwin:- Jones:- Bell:Q Cole:Q Fisher:q Garcia:q "
                            u"Walsh:- York:- Kemp:- Lowe:-"_s;

// The results screen's printed layouts: option and PDF.
const std::pair<const char*, const char*> printedLayouts[] = {{"optColumn6", "results-single.pdf"},
                                                              {"optColumn0", "results-courier.pdf"},
                                                              {"optColumn1", "results-double.pdf"},
                                                              {"optColumn2", "results-triple.pdf"}};

// On the results screen: the prelims, the only round of that kind, ticked.
void choosePrelims(QWidget* form)
{
    click(form, u"optRnds1"_s);
    auto* grid = child<QTableView>(form, u"TDBGridEvt"_s);
    check(grid && grid->model()->rowCount() == 1, u"the prelims alone are offered"_s);
    clickGridCell(grid, 0, 4);
}

const WalkRegistration ageGroupWalks{
    {u"age-group-meet"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             QTimer::singleShot(0, run, [run, &prompt] { runPrelimsAndFinal(run, prompt, runners, {"12.0", "11.6"}); });
         });
         menu(window, u"mnuRun"_s);

         // Reports, Results: the prelims with their advancement line, in each printed layout; the
         // two age groups' blocks follow each other.
         expect(u"frmRptResults"_s, [&prompt](QWidget* form) {
             choosePrelims(form);
             if (auto* formula = child<QAbstractButton>(form, u"chkPref6"_s); formula && !formula->isChecked())
                 formula->click();
             click(form, u"optFormat1"_s);
             QTimer::singleShot(0, form, [form, &prompt] {
                 for (const auto& [option, pdf] : printedLayouts) {
                     click(form, QString::fromLatin1(option));
                     printPreviewTo(outPath(QString::fromLatin1(pdf)));
                     click(form, u"cmdCreateReport"_s);
                 }
                 // The masters news lines printed; the web page and the AP News text saved where the
                 // official chooses.
                 printMastersAndSaveResultsFiles(form, prompt, u"results-masters.pdf"_s, false);
             });
         });
         menu(window, u"mnuRptResults"_s);
     }},
};

// The same race run as one group: the prelims typed while it is run for the two age groups and
// the final seeded in their two sections; then Events, Edit Event, Multi-Age Group unticked, OK;
// Seeding, the final ticked and seeded again (Yes to re-seed), and Reports, Results of the
// prelims in one column. Opening the run screen (which places the round it opens) waits till
// after the printout.
const WalkRegistration regroupedWalks{
    {u"age-groups-dropped"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         onRunScreen(window, [&prompt](QWidget* run) {
             typePrelims(run, runners);
             seedFinalHere(run, prompt);
         });
         expect(u"frmEvents"_s, [](QWidget* events) {
             QTimer::singleShot(0, events, [events] {
                 if (auto* grid = child<QTableView>(events, u"TDBGridEvt"_s))
                     grid->setCurrentIndex(grid->model()->index(0, 0));
                 click(events, u"cmdEditEvt"_s);
                 click(events, u"cmdClose"_s);
             });
         });
         expect(u"frmEvtAddEdit"_s, [](QWidget* editor) {
             auto* multiAge = child<QAbstractButton>(editor, u"chkMultiAge"_s);
             check(multiAge && multiAge->isChecked(), u"the event is run for its age groups"_s);
             if (multiAge)
                 multiAge->click();
             click(editor, u"cmdOk"_s);
             check(!editor->isVisible(), u"the edited event is saved"_s);
         });
         menu(window, u"mnuEvents"_s);
         check(prompt.texts().isEmpty(), u"the edit says nothing: "_s + prompt.texts().join(u'|'));

         expect(u"frmSeedMenu"_s, [&prompt](QWidget* seeding) {
             prompt.queueAnswer(ui::Answer::Yes);
             if (!seedFinalIn(seeding, true))
                 return;
             check(prompt.texts().size() == 2 && prompt.texts().at(0).endsWith(u"Proceed and re-seed ?"_s)
                       && prompt.texts().at(1) == u"Seeding completed !\nNumber of events seeded = 1"_s,
                   u"the final is seeded again: "_s + prompt.texts().join(u'|'));
             prompt.clear();
             click(seeding, u"cmdClose"_s);
         });
         menu(window, u"mnuSeeding"_s);

         expect(u"frmRptResults"_s, [&prompt](QWidget* form) {
             choosePrelims(form);
             click(form, u"optColumn6"_s);
             printPreviewTo(outPath(u"results-regrouped.pdf"_s));
             QTimer::singleShot(0, form, [form, &prompt] {
                 click(form, u"cmdCreateReport"_s);
                 check(prompt.texts().isEmpty(), u"the results report said nothing: "_s + prompt.texts().join(u'|'));
                 click(form, u"cmdClose"_s);
             });
         });
         menu(window, u"mnuRptResults"_s);
     }},
};

// The final of two sections, one for each age group, typed section by section (row r of the
// 11-12s' section 12.0r, of the 13-14s' 11.8r) and scored; Events, Edit Event, Multi-Age Group
// unticked, OK, and what it says kept; the final scored again on the run screen; then Reports,
// Scores, the team scores of every event.
const WalkRegistration rescoredWalks{
    {u"scored-groups-dropped"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         const auto scoreTheFinal = [](QWidget* run, const QString& pdf) {
             printPreviewTo(outPath(pdf));
             click(run, u"cmdScore"_s);
             settle();
         };
         onRunScreen(window, [scoreTheFinal](QWidget* run) {
             check(heatCaption(run).contains(u"1  of  2"_s), u"the final opens at section 1 of 2: "_s + heatCaption(run));
             for (const char* times : {"12.0", "11.8"}) {
                 for (int row = 1; row <= 8; ++row)
                     typeResult(run, row, decimal(times) + QString::number(row));
                 if (QString::fromLatin1(times) == u"12.0"_s)
                     click(run, u"cmdNextHeat"_s);
             }
             scoreTheFinal(run, u"scored-by-group.pdf"_s);
             check(eventStatusWord(run, 1) == u"Scored"_s, u"the final is scored: "_s + eventStatusWord(run, 1));
         });
         check(prompt.texts().isEmpty(), u"the final's scoring said nothing: "_s + prompt.texts().join(u'|'));

         expect(u"frmEvents"_s, [](QWidget* events) {
             QTimer::singleShot(0, events, [events] {
                 if (auto* grid = child<QTableView>(events, u"TDBGridEvt"_s))
                     grid->setCurrentIndex(grid->model()->index(0, 0));
                 click(events, u"cmdEditEvt"_s);
                 click(events, u"cmdClose"_s);
             });
         });
         expect(u"frmEvtAddEdit"_s, [](QWidget* editor) {
             if (auto* multiAge = child<QAbstractButton>(editor, u"chkMultiAge"_s); multiAge && multiAge->isChecked())
                 multiAge->click();
             click(editor, u"cmdOk"_s);
             check(!editor->isVisible(), u"the edited event is saved"_s);
         });
         menu(window, u"mnuEvents"_s);
         files::writeLines(outPath(u"edit-said.txt"_s), prompt.texts());
         prompt.clear();

         onRunScreen(window, [scoreTheFinal](QWidget* run) { scoreTheFinal(run, u"scored-as-one.pdf"_s); });
         check(prompt.texts().isEmpty(), u"scoring again said nothing: "_s + prompt.texts().join(u'|'));

         expect(u"frmRptScores"_s, [&prompt](QWidget* form) {
             click(form, u"cmdSelectAll"_s);
             click(form, u"OptTeamIndiv0"_s);
             printPreviewTo(outPath(u"team-scores.pdf"_s));
             QTimer::singleShot(0, form, [form, &prompt] {
                 click(form, u"cmdCreateReport"_s);
                 check(prompt.texts().isEmpty(), u"the score report said nothing: "_s + prompt.texts().join(u'|'));
                 click(form, u"cmdClose"_s);
             });
         });
         menu(window, u"mnuRptTeamScores"_s);
     }},
};

class AgeGroupMeet : public EndToEnd {
protected:
    // The boys' 100 m for ages 11 to 14, run for the age groups 11-12 and 13-14, its prelims
    // seeded in three heats of eight: the first two of each heat go on by place, the next two by
    // time, to a final of eight lanes, one section for each age group. In a meet divided by team
    // (`byTeam`) its runners' team, Harbour, is a Varsity team: each age group of Varsity is a
    // group of its own.
    void meetOfTwoAgeGroups(bool byTeam = false)
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        if (byTeam)
            file.execute(u"UPDATE Meet SET Meet_meettype = 3"_s);
        const qint64 club = addMeetRow(file, u"Team"_s, {{"Team_abbr", "HAR"}, {"Team_name", "Harbour"},
                                                         {"Team_div", byTeam ? QVariant(1) : QVariant()}});
        const qint64 dash = addEvent(file, {{"Low_age", 11}, {"High_Age", 14}, {"Multi_age", true}, {"Event_rounds", 2},
                                            {"Adv_How", "2"}, {"Top_no1", 2}, {"Next_Best1", 2}, {"Num_prelanes", 8},
                                            {"Num_finlanes", 8}, {"Heats_infinal", 1}, {"Auto_seed", true}});
        for (const auto& [low, high] : {std::pair{11, 12}, std::pair{13, 14}})
            addMeetRow(file, u"Multiage"_s, {{"event_ptr", dash}, {"low_age", low}, {"high_age", high}, {"Heats_infinal", "1"}});
        for (const Runner& r : runners)
            addEntrant(file, dash, QString::fromLatin1(r.name), {{"Pre_heat", r.heat}, {"Pre_lane", r.lane}},
                       {{"Ath_Sex", "M"}, {"Ath_age", r.age}, {"Team_no", club}});
    }
    QString printout(const char* name) const { return pdfText(QDir(out()).filePath(QString::fromLatin1(name))); }

    // After the event became one group: the final holds the first two of each heat and the next
    // two by time over the whole round, and each runner's place over the whole round is stored
    // and printed once: the heat winners by time, the seconds by time, then every other runner by
    // time.
    void expectTheWholeRoundPlacedAsOneGroup()
    {
        const QStringList finalists{u"Adams"_s, u"Baker"_s, u"Nash"_s, u"Owens"_s,
                                    u"Clark"_s, u"Ames"_s,  u"Bell"_s, u"Cole"_s};
        QStringList seeded;
        QHash<QString, int> stored;
        {
            db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
            for (const db::Row& row : file.select(u"SELECT a.Last_name, e.Fin_heat, e.Pre_place FROM Entry e "
                                                  "JOIN Athlete a ON a.Ath_no = e.Ath_no"_s)) {
                const QString name = row.text(u"Last_name"_s).trimmed();
                stored.insert(name, row.toInt(u"Pre_place"_s));
                if (row.toInt(u"Fin_heat"_s) > 0)
                    seeded << name;
            }
        }
        QStringList expected = finalists;
        expected.sort();
        seeded.sort();
        EXPECT_EQ(seeded.join(u' ').toStdString(), expected.join(u' ').toStdString());

        const auto heatPlace = [](const Runner& r) {
            return 1 + int(std::count_if(std::begin(runners), std::end(runners), [&r](const Runner& o) {
                       return o.heat == r.heat && QString::fromLatin1(o.time) < QString::fromLatin1(r.time);
                   }));
        };
        std::vector<Runner> inPlaceOrder(std::begin(runners), std::end(runners));
        std::sort(inPlaceOrder.begin(), inPlaceOrder.end(), [&heatPlace](const Runner& a, const Runner& b) {
            const int x = qMin(heatPlace(a), 3);
            const int y = qMin(heatPlace(b), 3);
            return x != y ? x < y : QString::fromLatin1(a.time) < QString::fromLatin1(b.time);
        });
        const QString text = printout("results-regrouped.pdf");
        QStringList marks;
        for (size_t k = 0; k < inPlaceOrder.size(); ++k) {
            const QString name = QString::fromLatin1(inPlaceOrder[k].name);
            EXPECT_EQ(stored.value(name), int(k) + 1) << name.toStdString();
            const QRegularExpression line(u"(?:^|\\n)\\s*"_s + QString::number(k + 1) + u"\\s+"_s + name + u", Pat"_s);
            EXPECT_TRUE(text.contains(line)) << name.toStdString() << " placed " << k + 1 << ":\n" << text.toStdString();
            marks << name + u':' + (heatPlace(inPlaceOrder[k]) <= 2 ? u"Q"_s : finalists.contains(name) ? u"q"_s : u"-"_s);
        }
        EXPECT_EQ(qualifierMarksOf(text, inPlaceOrder).toStdString(), marks.join(u' ').toStdString()) << text.toStdString();
    }
};

TEST_F(AgeGroupMeet, AScoredFinalWhoseAgeGroupsAreDroppedIsNamedForScoringAgainAndThenScoresAsOneGroup)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        // The boys' 11-14 100 m in one round, run for the age groups 11-12 and 13-14, each group a
        // section of eight; Hawks in the odd lanes, Owls in the even.
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 hawks = addMeetRow(file, u"Team"_s, {{"Team_abbr", "HAWK"}, {"Team_name", "Hawks"}});
        const qint64 owls = addMeetRow(file, u"Team"_s, {{"Team_abbr", "OWL"}, {"Team_name", "Owls"}});
        const qint64 dash = addEvent(file, {{"Low_age", 11}, {"High_Age", 14}, {"Multi_age", true}, {"Num_prelanes", 8},
                                            {"Num_finlanes", 8}, {"Score_event", true}});
        for (const auto& [low, high] : {std::pair{11, 12}, std::pair{13, 14}})
            addMeetRow(file, u"Multiage"_s, {{"event_ptr", dash}, {"low_age", low}, {"high_age", high}, {"Heats_infinal", "1"}});
        for (int section = 1; section <= 2; ++section)
            for (int lane = 1; lane <= 8; ++lane)
                addEntrant(file, dash, u"Runner"_s + QString::number(section * 10 + lane), {{"Fin_heat", section}, {"Fin_lane", lane}},
                           {{"Ath_Sex", "M"}, {"Ath_age", section == 1 ? 11 + lane % 2 : 13 + lane % 2},
                            {"Team_no", lane % 2 == 1 ? hawks : owls}});
    }
    ASSERT_TRUE(run(u"scored-groups-dropped"_s, monthFirst));

    // The editor's OK placed the scored final again and named it, its points not yet following.
    EXPECT_EQ(fileLines(QDir(out()).filePath(u"edit-said.txt"_s)),
              QStringList{u"Event 1 Men 11-14 100 Meter Dash Finals was scored: Score Event again for its points to follow "
                          u"the new groups."_s});
    // Scored again, as one group: the 13-14s' section takes the eight places that score.
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
        QStringList points;
        for (const db::Row& row : file.select(u"SELECT a.Last_name, e.Fin_place, e.Ev_score FROM Entry e JOIN Athlete a "
                                              u"ON a.Ath_no = e.Ath_no ORDER BY e.Fin_place"_s))
            points << row.text(u"Last_name"_s).trimmed() + u' ' + row.text(u"Fin_place"_s) + u' '
                          + QString::number(row.toDouble(u"Ev_score"_s));
        EXPECT_EQ(points.join(u", "_s).toStdString(),
                  "Runner21 1 10, Runner22 2 8, Runner23 3 6, Runner24 4 5, Runner25 5 4, Runner26 6 3, Runner27 7 2, "
                  "Runner28 8 1, Runner11 9 0, Runner12 10 0, Runner13 11 0, Runner14 12 0, Runner15 13 0, "
                  "Runner16 14 0, Runner17 15 0, Runner18 16 0");
    }
    // The team rankings add to the 39 points of one group: Hawks 10 + 6 + 4 + 2, Owls 8 + 5 + 3 + 1.
    const QString team = printout("team-scores.pdf");
    EXPECT_TRUE(team.contains(QRegularExpression(u"1\\s+Hawks\\s+22\\s+HAWK"_s))) << team.toStdString();
    EXPECT_TRUE(team.contains(QRegularExpression(u"2\\s+Owls\\s+17\\s+OWL"_s))) << team.toStdString();
}

TEST_F(AgeGroupMeet, QAndQNameTheFinalistsOfEachAgeGroupAndEachGroupsBlockIsHeadedWithItsAdvancement)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    meetOfTwoAgeGroups();
    ASSERT_TRUE(run(u"age-group-meet"_s, dayFirstComma));

    // The final: eight of each age group, each group a section of its own.
    QHash<QString, int> section;
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
        for (const db::Row& row : file.select(u"SELECT a.Last_name, e.Fin_heat FROM Entry e "
                                              "JOIN Athlete a ON a.Ath_no = e.Ath_no WHERE e.Fin_heat > 0"_s))
            section.insert(row.text(u"Last_name"_s).trimmed(), row.toInt(u"Fin_heat"_s));
    }
    EXPECT_EQ(section.size(), 16);
    QSet<QString> marked;
    for (const QString& item : prelimMarks.split(u' '))
        if (!item.endsWith(u":-"_s))
            marked << item.section(u':', 0, 0);
    EXPECT_EQ(marked, QSet<QString>(section.keyBegin(), section.keyEnd()));
    for (const Runner& r : runners) {
        if (section.contains(QString::fromLatin1(r.name))) {
            EXPECT_EQ(section.value(QString::fromLatin1(r.name)), r.age <= 12 ? 1 : 2) << r.name;
        }
    }

    // Q and q on exactly the finalists: on the prelims' list, beside the finalists' prelim marks
    // on the final's list, and in every layout of the Results report.
    for (const char* pdf : {"list-prelims.pdf", "list-final.pdf"}) {
        const QString text = printout(pdf);
        EXPECT_EQ(qualifierMarksOf(text, runners).toStdString(), prelimMarks.toStdString()) << pdf << ":\n" << text.toStdString();
    }
    for (const auto& [option, pdf] : printedLayouts) {
        const QString text = printout(pdf);
        EXPECT_EQ(qualifierMarksOf(text, runners).toStdString(), prelimMarks.toStdString()) << pdf << ":\n" << text.toStdString();
        // Each age group's prelims as the first's: under the event's title the advancement line,
        // then the column headings and the round's heading.
        for (const char* group : {"11-12", "13-14"}) {
            const QRegularExpression block(u"Event 1 Men "_s + QString::fromLatin1(group)
                                           + u"\\s+100 Meter Dash[^\\n]*\\n\\s*8 Advance:\\s+Top 2 Each Heat plus Next 2 "
                                             u"Best Times[^\\n]*\\n(?:[^\\n]*\\n){1,3}?\\s*Preliminaries[^\\n]*\\n"_s);
            EXPECT_TRUE(text.contains(block)) << pdf << " " << group << ":\n" << text.toStdString();
        }
    }
    // The masters news lines, the web page and the AP News text head each age group's block
    // with its round as well; the web page prints the advancement line under the title too.
    const QString masters = printout("results-masters.pdf");
    const QString page = fileLines(QDir(out()).filePath(u"Results.htm"_s)).join(u'\n');
    const QString ap = fileLines(QDir(out()).filePath(u"APResults.txt"_s)).join(u'\n');
    for (const char* group : {"11-12", "13-14"}) {
        const QString ages = QString::fromLatin1(group);
        EXPECT_TRUE(masters.contains(QRegularExpression(u"\\n"_s + ages + u" 100m Prelims\\n"_s)))
            << group << ":\n" << masters.toStdString();
        EXPECT_TRUE(page.contains(QRegularExpression(u"\\nEvent 1 +Men "_s + ages + u" 100 Meter Dash\\n=+\\n8 Advance:  Top 2 "
                                                      u"Each Heat plus Next 2 Best Times\\n[^\\n]*\\n=+\\nPreliminaries\\n"_s)))
            << group << ":\n" << page.toStdString();
        EXPECT_TRUE(ap.contains(u"\nMen "_s + ages + u" 100 Meter Dash Preliminaries\n"_s)) << group << ":\n" << ap.toStdString();
    }
}

TEST_F(AgeGroupMeet, AfterItsAgeGroupsAreDroppedTheFinalTakesTheFastestOfTheWholeRoundAndThePrintoutPlacesThemOnce)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    meetOfTwoAgeGroups();
    ASSERT_TRUE(run(u"age-groups-dropped"_s, monthFirst));
    expectTheWholeRoundPlacedAsOneGroup();
}

TEST_F(AgeGroupMeet, InAMeetDividedByTeamTheDivisionWithoutItsAgeGroupsIsPlacedAndSeededAsOneGroup)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    meetOfTwoAgeGroups(true);
    ASSERT_TRUE(run(u"age-groups-dropped"_s, dayFirstComma));
    expectTheWholeRoundPlacedAsOneGroup();
}

} // namespace
} // namespace velmora::test
