// The meet summary builder over a small meet: options and titles, the athlete selection, the
// entry rows and their texts, keys, filters, the totals and every template printed to PDF.
#include "EntriesReportFixture.h"

#include "database/MeetSession.h"
#include "reports/MeetSummaryRun.h"
#include "support/PdfText.h"

using namespace Qt::StringLiterals;
using namespace velmora;
using reports::MeetSummaryOutcome;
namespace chk = reports::SummaryCheck;
namespace kind = reports::SummaryKind;

namespace {

class MeetSummaryRunTest : public test::EntriesReportFixture {
protected:
    // The Hawks with Adams (100 m improved from 11.50 to 11.20 in the final, long jump with no
    // mark) and Evans (no entries); the Owls with Baker (a scratched 100 m).
    void smallMeet()
    {
        services.values.Lastname_first = true;
        meet.execute(u"DELETE FROM Team"_s);
        hawks = team(u"Hawks Track Club"_s, u"HAWK"_s, {{"Team_cntry", "CAN"}});
        owls = team(u"Owls"_s, u"OWL"_s);
        dash = event({{"Event_no", 3}});
        jump = event({{"Event_no", 7}, {"Event_ltr", "A"}, {"Event_stroke", "M"}, {"Event_dist", 0}, {"Trk_Field", "F"}});
        adams = athlete(u"Adams"_s, u"Tom"_s, hawks, {{"Ath_age", 16}, {"Citizen_of", "USA"}});
        baker = athlete(u"Baker"_s, u"Sam"_s, owls, {{"Ath_age", 14}, {"Ath_Sex", "F"}});
        evans = athlete(u"Evans"_s, u"Bo"_s, hawks, {{"Ath_age", 9}});
        entry(jump, adams);
        entry(dash, adams, {{"ConvSeed_time", 11.5}, {"Fin_Time", 11.2}, {"Fin_place", 3}, {"ev_score", 6}});
        entry(dash, baker, {{"Scr_stat", true}});
    }

    MeetSummaryOutcome runSummary(const QString& pdfName = u"summary"_s)
    {
        reports::MeetSummaryInputs in;
        in.options = &o;
        in.usesDivisions = usesDivisions;
        in.divisionText = divisionText;
        in.divisionList = &divisionList;
        in.sessionList = &sessionList;
        in.sessionRow = sessionRow;
        in.lists = &lists;
        in.reload = &reload;
        in.meet = &meet;
        in.reports = &reportDb;
        in.services = &services;
        in.labels = &labels;
        in.header.MeetDatabasePath = printing.MeetDatabasePath;
        in.header.Meet = services.values;
        in.header.Formats = services.systemFormats;
        in.header.Now = QDateTime(QDate(2026, 5, 15), QTime(10, 15));
        in.printing = &printing;
        in.control = &control;
        in.prompt = &prompt();
        in.form = &form;
        in.pdfFile = pdf(pdfName);
        return run.cmdOk_Click(in);
    }
    // The rows in print order as "name|event|field".
    QStringList summary(const QString& field = u"fin_time"_s)
    {
        QStringList out;
        for (const db::Row& r : reportDb.select(u"SELECT * FROM summary ORDER BY sort_field, split_ptr"_s))
            out << r.text(u"athrel_name"_s) + u'|' + r.text(u"event_name"_s).section(u' ', 0, 0) + u'|' + r.text(field);
        return out;
    }

    qint64 hawks = 0, owls = 0, dash = 0, jump = 0, adams = 0, baker = 0, evans = 0;
    reports::MeetSummaryOptions o;
    reports::MeetSummaryRun run;
    reports::SummaryLists lists;
    database::ReloadFlags reload;
    bool usesDivisions = false;
};

TEST_F(MeetSummaryRunTest, OptionsChooseTemplateAndTitle)
{
    struct Case {
        int report, teamOrAthlete;
        bool onePerPage;
        qint64 athlete;
        const char* templateName;
        const char* title;
        int relaysAfter;
    } cases[] = {
        {kind::Totals, 1, true, 0, "zorvmeetsummaryonly", "Meet Summary", 1},
        {kind::Journal, 1, true, 0, "zorvmeetsummary1xathlete", "Individual Meet Summary", 2},
        {kind::Totals, 1, false, 5, "zorvmeetsummary1xathlete", "Individual Meet Summary", 2},
        {kind::RecordBreakers, 0, false, 0, "zorvmeetsummarybyteam", "Meet Summary - Record Breakers Only", 1},
        {kind::RecordBreakers, 1, false, 0, "zorvmeetsummaryrecbreak", "Meet Summary - Record Breakers Only", 1},
        {kind::Improved, 1, false, 0, "zorvmeetsummarybyathlete", "Meet Summary - Improved Only", 1},
        {kind::Scratches, 1, false, 0, "zorvmeetsummarybyathlete", "Meet Summary - Scratches Only", 1},
    };
    for (const Case& c : cases) {
        reports::MeetSummaryOptions x;
        x.reportType = c.report;
        x.teamOrAthlete = c.teamOrAthlete;
        x.checks[chk::OnePerPage] = c.onePerPage;
        x.athleteNo = c.athlete;
        x.athletesRelays = 1;
        reports::NormalizeSummaryOptions(x);
        const auto choice = reports::ChooseSummaryTemplate(x, labels);
        EXPECT_EQ(choice.templateName, QString::fromLatin1(c.templateName)) << c.templateName;
        EXPECT_EQ(choice.title, QString::fromLatin1(c.title));
        EXPECT_EQ(x.athletesRelays, c.relaysAfter) << c.templateName;
    }
}

TEST_F(MeetSummaryRunTest, AthleteQueryBindsEveryValue)
{
    struct Case {
        const char *low, *high;
        const char* ageSql;
        QVariantList ages;
    } cases[] = {
        {"10", "", "AND ath_age >= ? ", {10}},
        {"", "12", "AND ath_age <= ? ", {12}},
        {"0", "0", "", {}},
        {"", "109", "", {}},
        {"", "108", "AND ath_age <= ? ", {108}},
    };
    for (const Case& c : cases) {
        reports::MeetSummaryOptions x;
        x.lowAge = QString::fromLatin1(c.low);
        x.highAge = QString::fromLatin1(c.high);
        const auto q = reports::MeetSummaryAthleteQuery(x, 0, {}, {}, services.values);
        EXPECT_EQ(q.values.mid(2), c.ages) << c.low << "/" << c.high;
        if (*c.ageSql)
            EXPECT_TRUE(q.sql.contains(QString::fromLatin1(c.ageSql)));
        else
            EXPECT_FALSE(q.sql.contains(u"ath_age >="_s) || q.sql.contains(u"ath_age <="_s));
    }
    common::MeetSettingsRecord s = services.values;
    s.usedivision_birthdateranges = true;
    reports::MeetSummaryOptions x;
    x.sex = 1;
    x.teamNo = 4;
    const auto dates = reports::MeetSummaryAthleteQuery(x, 2, QDate(2010, 1, 13), QDate(2011, 12, 31), s);
    EXPECT_TRUE(dates.sql.contains(u"birth_date BETWEEN ? AND ?"_s));
    EXPECT_EQ(dates.values, (QVariantList{u"F"_s, QDate(2010, 1, 13), QDate(2011, 12, 31), qint64(4)}));
    s.Meet_meettype = 3;
    const auto byTeam = reports::MeetSummaryAthleteQuery(x, 2, {}, {}, s);
    EXPECT_TRUE(byTeam.sql.contains(u"AND team_div = ?"_s));
    EXPECT_FALSE(byTeam.sql.contains(u"BETWEEN"_s));
}

TEST_F(MeetSummaryRunTest, JournalRowsCarryMarksPlacesPointsAndKeys)
{
    smallMeet();
    o.checks[chk::ShowStandards] = true;
    o.checks[chk::ShowImprovedStar] = true;
    o.checks[chk::NoEntries] = true;
    ASSERT_EQ(runSummary(), MeetSummaryOutcome::Printed);
    // Baker's one entry is scratched: she stays as an athlete without entries.
    EXPECT_EQ(summary(), (QStringList{u"Adams, Tom|#3|11.20"_s, u"Adams, Tom|#7A| "_s, u"Baker, Sam|No|"_s,
                                      u"Evans, Bo|No|"_s}));
    EXPECT_EQ(summary(u"entry_time"_s), (QStringList{u"Adams, Tom|#3|11.50"_s, u"Adams, Tom|#7A|ND"_s,
                                                     u"Baker, Sam|No|"_s, u"Evans, Bo|No|"_s}));
    EXPECT_EQ(summary(u"fin_place"_s)[0], u"Adams, Tom|#3|(3)"_s);
    EXPECT_EQ(summary(u"fin_timestd"_s)[0], u"Adams, Tom|#3|6"_s);
    EXPECT_EQ(summary(u"improved_time"_s)[0], u"Adams, Tom|#3|*"_s);
    EXPECT_EQ(summary(u"indrel_cnt"_s), (QStringList{u"Adams, Tom|#3|2 / 0"_s, u"Adams, Tom|#7A|2 / 0"_s,
                                                     u"Baker, Sam|No|0 / 0"_s, u"Evans, Bo|No|0 / 0"_s}));
    const auto rows = reportDb.select(u"SELECT sort_field, split_ptr, team_indcnt FROM summary ORDER BY split_ptr"_s);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].text(u"sort_field"_s), u"I"_s + u"ADAMS"_s.leftJustified(20) + u"TOM"_s.leftJustified(20) + u" "_s + QString(47, u' '));
    EXPECT_EQ(rows[0].text(u"sort_field"_s).size(), 89);
    EXPECT_EQ(rows[3].toInt(u"team_indcnt"_s), 0);
    EXPECT_EQ(run.includedCount(), 3);
    EXPECT_NE(test::pdfText(pdf(u"summary"_s)).indexOf(u"Adams, Tom"_s), -1);
}

TEST_F(MeetSummaryRunTest, ReportKindsFilterEntries)
{
    smallMeet();
    struct Case {
        int report;
        bool scratches;
        QStringList rows;
    } cases[] = {
        {kind::Journal, false, {u"Adams, Tom|#3|11.20"_s, u"Adams, Tom|#7A| "_s}},
        {kind::Journal, true, {u"Adams, Tom|#3|11.20"_s, u"Adams, Tom|#7A| "_s, u"Baker, Sam|#3|Scratched"_s}},
        {kind::Scratches, false, {u"Baker, Sam|#3|Scratched"_s}},
        {kind::Improved, false, {u"Adams, Tom|#3|11.20"_s}},
    };
    for (const Case& c : cases) {
        o.reportType = c.report;
        o.checks[chk::Scratches] = c.scratches;
        runSummary();
        EXPECT_EQ(summary(), c.rows) << c.report;
    }
}

TEST_F(MeetSummaryRunTest, SummaryTotalsCountAthletesStartsAndScratchesPerTeam)
{
    smallMeet();
    o.reportType = kind::Totals;
    o.checks[chk::Scratches] = true;
    o.teamOrAthlete = 1;
    ASSERT_EQ(runSummary(u"totals"_s), MeetSummaryOutcome::Printed);
    const auto all = reportDb.select(u"SELECT * FROM summarytotal"_s);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].text(u"page_title"_s), u"All Teams"_s);
    EXPECT_EQ(all[0].text(u"team_cnt"_s), u"2"_s);
    EXPECT_EQ(all[0].text(u"tot_athcnt"_s), u"2"_s);
    EXPECT_EQ(all[0].text(u"male_entcnt"_s), u"1"_s); // the long jump without a mark is no start
    EXPECT_EQ(all[0].text(u"fem_scrcnt"_s), u"1"_s);
    EXPECT_EQ(all[0].text(u"fem_scrpercent"_s), u"100%"_s);
    EXPECT_EQ(all[0].text(u"male_improvcnt"_s), u"1"_s);
    EXPECT_EQ(reportDb.select(u"SELECT * FROM summary"_s).size(), 0u);
    EXPECT_NE(test::pdfText(pdf(u"totals"_s)).indexOf(u"1st Round Scratches"_s), -1);

    o.teamOrAthlete = 0;
    runSummary();
    QStringList pages;
    for (const db::Row& r : reportDb.select(u"SELECT * FROM summarytotal ORDER BY sort_field"_s))
        pages << r.text(u"page_title"_s) + u'|' + r.text(u"tot_athcnt"_s);
    EXPECT_EQ(pages, (QStringList{u"Hawks Track Club|1"_s, u"Owls|1"_s}));
}

TEST_F(MeetSummaryRunTest, ListsAreRebuiltOnlyWhenStale)
{
    smallMeet();
    runSummary();
    EXPECT_TRUE(form.calls.contains(u"caption:Creating Time Stds File...Please wait..."_s));
    EXPECT_FALSE(lists.timeStdListStale || lists.recordsListStale);
    form.calls.clear();
    runSummary();
    EXPECT_FALSE(form.calls.contains(u"caption:Creating Time Stds File...Please wait..."_s));
    EXPECT_FALSE(form.calls.contains(u"caption:Creating Records File...Please wait..."_s));
    reload.SummaryStdsStale = true;
    reload.SummaryRecordsStale = true;
    runSummary();
    EXPECT_TRUE(form.calls.contains(u"caption:Creating Time Stds File...Please wait..."_s));
    EXPECT_TRUE(form.calls.contains(u"caption:Creating Records File...Please wait..."_s));
    EXPECT_FALSE(reload.SummaryStdsStale || reload.SummaryRecordsStale);
}

TEST_F(MeetSummaryRunTest, LookUpsMatchStandardsRecordsAndTeams)
{
    common::GridArray tags(1, 2, 0, 1);
    tags.set(1, 1, u"A"_s);
    tags.set(2, 1, u"B"_s);
    common::GridArray stds(1, 1, 0, 7);
    for (auto [c, v] : std::vector<std::pair<int, QVariant>>{{0, 0}, {1, 109}, {2, "M"}, {3, 5}, {4, 11.0}, {5, "M"}, {6, 10.5}, {7, "M"}})
        stds.set(1, c, v);
    for (auto [mark, expected] : std::vector<std::pair<float, QString>>{{10.8f, u"A"_s}, {10.5f, u"B"_s}, {11.01f, u" "_s}, {0.5f, u" "_s}})
        EXPECT_EQ(reports::GetMarkStandards(stds, tags, 2, mark, u"M"_s, u"M"_s, 0, 109, 5, u"T"_s), expected) << mark;
    EXPECT_EQ(reports::GetMarkStandards(stds, tags, 2, 10.8f, u"Y"_s, u"M"_s, 0, 109, 5, u"T"_s), u" "_s);

    common::GridArray recs(1, 1, 0, 5);
    for (auto [c, v] : std::vector<std::pair<int, QVariant>>{{0, 0}, {1, 109}, {2, "M"}, {3, 5}, {4, 11.0}, {5, 10.5}})
        recs.set(1, c, v);
    int count = 0;
    const QString text = reports::GetRecordsBroken(recs, tags, 2, {10.4f, 10.9f, 0, 0}, {u"M"_s, u"M"_s, u" "_s, u" "_s},
                                                   u"M"_s, 0, 109, 5, count, u"T"_s, u"D"_s, services);
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(text.startsWith(u"A: "_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"   B: "_s)) << text.toStdString();

    common::GridArray totals = reports::NewTeamTotals();
    EXPECT_EQ(reports::FindOrAddTeamRow(totals, false, 7, u"Hawks"_s), 1);
    EXPECT_EQ(reports::FindOrAddTeamRow(totals, false, 9, u"Owls"_s), 2);
    EXPECT_EQ(reports::FindOrAddTeamRow(totals, false, 7, u"Hawks"_s), 1);
    EXPECT_EQ(reports::FindOrAddTeamRow(totals, true, 9, u"Owls"_s), 1);
    std::vector<qint64> list{0};
    for (qint64 n : {4, 4, 6})
        reports::AddUniqueNumber(list, n);
    EXPECT_EQ(list, (std::vector<qint64>{4, 6}));

    QString column = u" "_s;
    common::GridArray divisions(1, 2, 0, 4);
    divisions.set(2, 0, u"JV"_s);
    divisions.set(2, 1, u"3"_s);
    reports::GetSummaryDivAbbr(4, u"3"_s, divisions, column);
    EXPECT_EQ(column, u"JV"_s);
    reports::GetSummaryDivAbbr(1, u"3"_s, divisions, column);
    EXPECT_EQ(column, u"JV"_s);
}

TEST_F(MeetSummaryRunTest, EveryTemplatePrints)
{
    smallMeet();
    o.checks[chk::Scratches] = true;
    struct Case {
        int report, teamOrAthlete;
        bool onePerPage;
        const char* name;
    } cases[] = {{kind::Journal, 1, false, "byathlete"}, {kind::Journal, 0, false, "byteam"},
                 {kind::Journal, 1, true, "onexathlete"}, {kind::Scratches, 1, false, "scratches"}};
    for (const Case& c : cases) {
        o.reportType = c.report;
        o.teamOrAthlete = c.teamOrAthlete;
        o.checks[chk::OnePerPage] = c.onePerPage;
        ASSERT_EQ(runSummary(QString::fromLatin1(c.name)), MeetSummaryOutcome::Printed) << c.name;
        EXPECT_NE(test::pdfText(pdf(QString::fromLatin1(c.name))).indexOf(u"Baker"_s), -1) << c.name;
    }
}

} // namespace
