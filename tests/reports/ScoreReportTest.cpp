// The score report run: its refusals, groups and age groups, the points it gathers and the
// printout.
#include "reports/ScoreReport.h"

#include "common/EventList.h"
#include "reports/ReportDatabase.h"
#include "reports/ScoreAgeCriteria.h"
#include "reports/ScoreEventList.h"
#include "support/NewMeet.h"
#include "support/PdfText.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <functional>
#include <optional>
#include <ostream>

// The whole report is run against a real meet file and a report database: a test adds teams,
// athletes, events and entries, ticks events, sets options and calls run(), then checks the
// outcome, the prompts, the scores table or the PDF text. Events must be in the meet before
// tickAll(), which builds the list from what is stored at that moment. run() collects its inputs
// anew from the fixture, so a test can change one option and run again. One builder serves the
// runs of a test, so its title and template name are those of the latest run.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
// Both printers are global because Qt's string types are; GoogleTest finds PrintTo through the
// namespace of the argument's type.
inline void PrintTo(const QStringList& list, std::ostream* os) { *os << '[' << list.join(u'|').toStdString() << ']'; }

namespace velmora::test {
namespace {

using namespace Qt::StringLiterals;
using common::GridArray;
using reports::ScoreReportOutcome;
namespace col = common::EventListColumn;
namespace box = reports::ScoreGenderBox;

// Stands in for the screen: it logs the busy state in order and lets a test act in the middle of a
// run, at the point where the run hands over to event processing.
class RecordingScoreForm : public reports::ScoreReportForm {
public:
    void showBusy(bool busy) override { calls << (busy ? u"busy"_s : u"idle"_s); }
    void processEvents() override
    {
        // Calling an empty std::function throws, and only the test of a second press sets one.
        if (onEvents)
            onEvents();
    }
    QStringList calls;
    std::function<void()> onEvents;
};

class ScoreReportTest : public FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        QDir(programDir()).mkpath(u"reports"_s);
        QList<reports::KeywordLabelRow> keywordLabels;
        ASSERT_TRUE(reports::CreateReportDatabase(QDate(2007, 2, 8), keywordLabels, prompt()));
        reportDb = db::Database::open(reports::reportDatabasePath(), db::OpenMode::Exclusive);
        const QString meetFile = meetPath(u"meet.mdb"_s);
        ASSERT_TRUE(copyNewMeet(meetFile));
        meet = db::Database::open(meetFile, db::OpenMode::Exclusive);
        services.values.Meet_class = 1;
        services.values.Meet_meettype = 1;
        services.values.meet_meetstyle = 1;
        services.values.TeamWord = u"Team"_s;
        services.values.Meet_name1 = u"County Championships"_s;
        services.values.MeetTitle = u"County Championships"_s;
        services.values.Enter_ages = true;
        services.divisions.clear();
        printing.MeetDatabasePath = meetFile;
        printing.ReportDatabase = &reportDb;
        printing.MeetDatabase = &meet;
        ageCriteria = reports::NewAgeCriteriaArray();
        pdf = meetPath(u"scores.pdf"_s);
        regionCache.redim(1, 1, 0, 5);
        for (int c = 0; c <= 5; ++c)
            regionCache.set(1, c, c == 1 || c == 2 ? QString() : u"0"_s);
    }
    void TearDown() override
    {
        // With VELMORA_KEEP_PDF set to a folder, the printouts are copied there ahead of the base
        // class's clean-up. QFile::copy does not overwrite, so a file of the same name already in
        // that folder stays as it is.
        if (!qEnvironmentVariableIsEmpty("VELMORA_KEEP_PDF"))
            for (const QString& file : QDir(meetDir()).entryList({u"*.pdf"_s}))
                QFile::copy(QDir(meetDir()).filePath(file), QDir(qEnvironmentVariable("VELMORA_KEEP_PDF")).filePath(file));
        meet.close();
        reportDb.close();
        FolderTest::TearDown();
    }

    qint64 add(const QString& table, const QVariantMap& values) { return addMeetRow(meet, table, values); }
    qint64 team(const QString& name, const QString& abbr, const QVariantMap& more = {})
    {
        QVariantMap values{{u"Team_name"_s, name}, {u"Team_short"_s, name.left(16)}, {u"Team_abbr"_s, abbr}};
        values.insert(more);
        return add(u"Team"_s, values);
    }
    qint64 athlete(const QString& last, qint64 teamNo, const QVariantMap& more = {})
    {
        QVariantMap values{{u"Last_name"_s, last}, {u"First_name"_s, u"Pat"_s}, {u"Ath_Sex"_s, u"M"_s},
                           {u"Ath_age"_s, 15}, {u"Team_no"_s, teamNo}};
        values.insert(more);
        return add(u"Athlete"_s, values);
    }
    // A scored men's 100 m of one round, number 1, unless `more` says otherwise.
    qint64 event(const QVariantMap& more = {})
    {
        QVariantMap values{{u"Event_no"_s, 1},        {u"Ind_rel"_s, u"I"_s},      {u"Event_gender"_s, u"M"_s},
                           {u"Event_sex"_s, u"M"_s},  {u"Event_stroke"_s, u"A"_s}, {u"Event_dist"_s, 100.0},
                           {u"Low_age"_s, 0},         {u"High_Age"_s, 109},        {u"Trk_Field"_s, u"T"_s},
                           {u"Res_Meas"_s, u"M"_s},   {u"Event_rounds"_s, 1},      {u"Event_stat"_s, u"S"_s},
                           {u"Score_event"_s, true},  {u"Num_finlanes"_s, 8}};
        values.insert(more);
        return add(u"Event"_s, values);
    }
    void entry(qint64 eventPtr, qint64 athNo, double points, double judged = 0, const QVariantMap& more = {})
    {
        // JDEv_score is 0 by default, which leaves Ev_score as the points that count; a judged
        // value other than 0 takes its place, as the row-points test shows.
        QVariantMap values{{u"Event_ptr"_s, eventPtr}, {u"Ath_no"_s, athNo}, {u"Ev_score"_s, points},
                           {u"JDEv_score"_s, judged}};
        values.insert(more);
        add(u"Entry"_s, values);
    }
    qint64 relay(qint64 eventPtr, qint64 teamNo, double points, const QVariantMap& more = {})
    {
        QVariantMap values{{u"Event_ptr"_s, eventPtr}, {u"Team_no"_s, teamNo}, {u"Team_ltr"_s, u"A"_s},
                           {u"Ev_score"_s, points}, {u"JDEv_score"_s, 0}};
        values.insert(more);
        return add(u"Relay"_s, values);
    }
    void leg(qint64 eventPtr, qint64 relayNo, qint64 athNo, int position)
    {
        // Round F is the final, the round whose legs can earn individual points.
        add(u"RelayNames"_s, {{u"Event_ptr"_s, eventPtr}, {u"Relay_no"_s, relayNo}, {u"Ath_no"_s, athNo},
                              {u"Pos_no"_s, position}, {u"Event_round"_s, u"F"_s}});
    }
    // The screen's list with every row ticked.
    void tickAll()
    {
        // Empty age texts mean no filter. The list is built anew from the meet, so events added
        // since the last call come in here.
        reports::BuildScoreEventList(meet, services, QString(), QString(), eventList);
        common::TickAllRounds(eventList);
    }
    ScoreReportOutcome run()
    {
        // Arrays, databases and services go in as pointers, so the run works on the fixture's own
        // objects: eventAges, for one, is filled by the run and read by a test afterwards.
        reports::ScoreReportInputs in;
        in.options = options;
        in.eventList = &eventList;
        in.ageCriteria = &ageCriteria;
        in.eventAges = &eventAges;
        in.regionCache = &regionCache;
        in.meet = &meet;
        in.reports = &reportDb;
        in.services = &services;
        in.labels = &labels;
        in.header.MeetDatabasePath = printing.MeetDatabasePath;
        in.header.Meet = services.values;
        in.header.Formats = services.systemFormats;
        in.printing = &printing;
        in.control = &control;
        in.prompt = &prompt();
        in.form = &form;
        in.pdfFile = pdf;
        return builder.cmdCreateReport_Click(in);
    }
    // Each line as "title|place|name|points".
    QStringList lines()
    {
        // QString::number drops trailing zeros, so 10 points read "10" and two and a half read
        // "2.5".
        QStringList result;
        for (const db::Row& r : reportDb.select(u"SELECT * FROM scores ORDER BY Score_seq"_s))
            result << r.text(u"page_title"_s) + u'|' + r.text(u"athteam_place"_s) + u'|'
                          + r.text(u"athteam_name"_s).trimmed() + u'|' + QString::number(r.toDouble(u"pts_score"_s));
        return result;
    }
    // Sets all four boxes, so a box left out of the call is cleared and not kept from an earlier
    // run.
    void gender(bool male, bool female, bool combined = false, bool both = false)
    {
        options.chkGender[box::Male] = male;
        options.chkGender[box::Female] = female;
        options.chkGender[box::Combined] = combined;
        options.chkGender[box::CombinedIfBoth] = both;
    }

    db::Database reportDb;
    db::Database meet;
    common::BasicMeetServices services;
    reports::MainLanguageLabels labels;
    reports::ReportPrintContext printing;
    report::ReportEngine control;
    RecordingScoreForm form;
    reports::ScoreReportBuilder builder;
    reports::ScoreReportOptions options;
    GridArray eventList;
    GridArray ageCriteria;
    GridArray eventAges;
    GridArray regionCache;
    QString pdf;
};

TEST_F(ScoreReportTest, RefusalsComeInOrderBeforeAnythingIsWritten)
{
    // The single event is Done, not Scored, which is what the cases turn on: in a meet of style 1
    // it gives a refusal whether ticked or not.
    const qint64 done = event({{u"Event_stat"_s, u"A"_s}});
    Q_UNUSED(done)
    struct Case {
        int meetType;
        int style;
        bool tick;
        int report;
        int ages;
        std::array<bool, 4> genders;
        const char* message;
    };
    // In the first case nothing is ticked either, so its message shows that the event-age check
    // comes before the check for events. Style 3 accepts Done events as well, hence the other
    // wording in the last case.
    const Case cases[] = {
        {7, 1, false, 0, 2, {true, true, false, false}, "Event Age cannot be selected for meets set-up as Combined Events !"},
        {1, 1, false, 0, 0, {true, true, false, false}, "No Scored events have been selected !"},
        {1, 1, true, 0, 0, {true, true, false, false}, "No Scored events have been selected !"},
        {1, 3, false, 1, 0, {true, true, false, false}, "No Done or Scored events have been selected !"},
    };
    for (const Case& c : cases) {
        services.values.Meet_meettype = c.meetType;
        services.values.meet_meetstyle = c.style;
        // The list is built afresh for each case, so the tick of the third case does not reach the
        // fourth, where it would make the Done event count as selected.
        reports::BuildScoreEventList(meet, services, QString(), QString(), eventList);
        if (c.tick)
            common::TickAllRounds(eventList);
        options.OptTeamIndiv = c.report;
        options.optAgeCriteria = c.ages;
        gender(c.genders[0], c.genders[1], c.genders[2], c.genders[3]);
        prompt().clear();
        EXPECT_EQ(run(), ScoreReportOutcome::Refused) << c.message;
        EXPECT_EQ(prompt().texts(), QStringList{QString::fromLatin1(c.message)});
    }
    services.values.Meet_meettype = 1;
    services.values.meet_meetstyle = 1;
    event({{u"Event_no"_s, 2}});
    tickAll();
    options.OptTeamIndiv = reports::ScoreReportType::Individual;
    options.optAgeCriteria = 0;
    gender(false, false, false, true);
    prompt().clear();
    EXPECT_EQ(run(), ScoreReportOutcome::Refused);
    EXPECT_EQ(prompt().texts(), QStringList{u"'Combined if Both Score' does not apply to individual scores !"_s});
    // None of the five refusals so far put the screen into its busy state.
    EXPECT_TRUE(form.calls.isEmpty());
    // With Male ticked as well, the box for both genders no longer refuses the run. It goes on to
    // gather points, finds no entries in the meet and returns to idle.
    gender(true, false, false, true);
    prompt().clear();
    EXPECT_EQ(run(), ScoreReportOutcome::NoData);
    EXPECT_EQ(prompt().texts(), QStringList{u"No data for report !"_s});
    EXPECT_EQ(form.calls, (QStringList{u"busy"_s, u"idle"_s}));
}

TEST_F(ScoreReportTest, TitleEndsWithTheHighestEventNumberFirstInListOrder)
{
    const qint64 t = team(u"Central"_s, u"CEN"_s);
    const qint64 a = athlete(u"Adams"_s, t);
    for (const auto& [number, letter] : {std::pair{9, ""}, {12, ""}, {12, "A"}})
        entry(event({{u"Event_no"_s, number}, {u"Event_ltr"_s, *letter ? QVariant(QString::fromLatin1(letter)) : QVariant()}}),
              a, 5);
    tickAll();
    ASSERT_EQ(eventList.text(2, col::ShownNumber), u"12"_s);
    eventList.swapRows(2, 3); // 9, 12A, 12
    EXPECT_EQ(run(), ScoreReportOutcome::Printed);
    // Of the rows with the highest number, 12, the first in list order gives the title; the swap
    // made that 12A.
    EXPECT_EQ(builder.reportTitle(), u"Team Rankings - Through Event 12A"_s);
    EXPECT_EQ(reportDb.selectFirst(u"SELECT rept_title FROM parameters"_s)->text(u"rept_title"_s),
              u"Team Rankings - Through Event 12A"_s);
    EXPECT_EQ(builder.templateName(), u"zorvteamscores"_s);
    EXPECT_TRUE(printing.ReportPrinted);
    options.OptTeamIndiv = reports::ScoreReportType::Individual;
    EXPECT_EQ(run(), ScoreReportOutcome::Printed);
    EXPECT_EQ(builder.templateName(), u"zorvindivscores"_s);
    EXPECT_EQ(builder.reportTitle(), u"Individual Rankings - Through Event 12A"_s);
}

TEST_F(ScoreReportTest, RowPointsJudgesStatusAndMissingAthletes)
{
    struct Case {
        double points;
        double judged;
        QVariantMap athlete;
        const char* line; // empty: the row counts nothing
    };
    // A judged value other than 0 replaces the points: 5 with 3 counts 3, 0 with 2 counts 2, and 5
    // with -1 counts nothing. An athlete whose status is * earns the team nothing either.
    const Case cases[] = {
        {5, 0, {}, "5"},
        {5, 3, {}, "3"},
        {5, -1, {}, ""},
        {0, 2, {}, "2"},
        {0, 0, {}, ""},
        {4, 0, {{u"Ath_stat"_s, u"*"_s}}, ""},
    };
    const qint64 e = event();
    int n = 0;
    QStringList expected;
    for (const Case& c : cases) {
        const QString name = u"Team "_s + QChar(u'A' + n++);
        const qint64 t = team(name, name.right(1));
        entry(e, athlete(name, t, c.athlete), c.points, c.judged);
        if (*c.line)
            expected << name + u' ' + QString::fromLatin1(c.line);
    }
    entry(e, 9999, 1.5); // an athlete the meet lacks: team 0, "Unknown"
    expected << u"Unknown 1.5"_s;
    tickAll();
    gender(true, false);
    ASSERT_EQ(run(), ScoreReportOutcome::Printed);
    QStringList got;
    for (const db::Row& r : reportDb.select(u"SELECT * FROM scores ORDER BY Score_seq"_s))
        got << r.text(u"team_name"_s) + u' ' + QString::number(r.toDouble(u"pts_score"_s));
    expected.sort();
    got.sort();
    EXPECT_EQ(got, expected);

    services.values.foreign_getteampoints = true;
    ASSERT_EQ(run(), ScoreReportOutcome::Printed);
    // One line more than before: the 4 points of the athlete with status * now count.
    EXPECT_EQ(reportDb.select(u"SELECT * FROM scores"_s).size(), size_t(expected.size() + 1));
}

TEST_F(ScoreReportTest, MultiAgeEventsScoreByTheAthletesOwnSexAndMixedEventsByX)
{
    const qint64 t = team(u"Central"_s, u"CEN"_s);
    // Gender X with Multi_age goes by the athlete's own sex, so Fern's 6 are women's points and
    // Mack's 4 are men's. Without Multi_age, as in event 2, X is kept apart: the 2.5 appear in
    // neither list and join only the combined total, 6 + 4 + 2.5 = 12.5.
    const qint64 multi = event({{u"Event_gender"_s, u"X"_s}, {u"Multi_age"_s, true}});
    entry(multi, athlete(u"Fern"_s, t, {{u"Ath_Sex"_s, u"F"_s}}), 6);
    entry(multi, athlete(u"Mack"_s, t), 4);
    const qint64 mixed = event({{u"Event_no"_s, 2}, {u"Event_gender"_s, u"X"_s}});
    entry(mixed, athlete(u"Mix"_s, t), 2.5);
    tickAll();
    gender(true, true, true);
    ASSERT_EQ(run(), ScoreReportOutcome::Printed);
    EXPECT_EQ(lines(), (QStringList{u"Female Team Scores|1|Central|6"_s, u"Male Team Scores|1|Central|4"_s,
                                    u"Combined Team Scores|1|Central|12.5"_s}));
}

TEST_F(ScoreReportTest, RelayAgesAndQuarterLegPoints)
{
    const qint64 t = team(u"Central"_s, u"CEN"_s);
    // The event spans 11-14 while the legs below are all 12. The age checks further down show that
    // the event's range counts, not the age of the legs.
    const qint64 r = event({{u"Ind_rel"_s, u"R"_s}, {u"Low_age"_s, 11}, {u"High_Age"_s, 14}});
    const qint64 relayNo = relay(r, t, 10);
    QList<qint64> legs;
    for (int position = 1; position <= 5; ++position) {
        legs << athlete(u"Leg"_s + QString::number(position), t, {{u"Ath_age"_s, 12}});
        leg(r, relayNo, legs.last(), position);
    }
    tickAll();
    gender(true, false);
    ASSERT_EQ(run(), ScoreReportOutcome::Printed);
    EXPECT_EQ(lines(), QStringList{u"Male Team Scores|1|Central|10"_s});

    // By athlete age, a relay of an 11-14 event fits neither 11-12 nor 13-14.
    options.optAgeCriteria = reports::ScoreAgeCriteria::AthleteAge;
    for (const auto& [row, low, high] : {std::tuple{1, "11", "12"}, {2, "13", "14"}}) {
        ageCriteria.set(row, 1, QString::fromLatin1(low));
        ageCriteria.set(row, 2, QString::fromLatin1(high));
    }
    EXPECT_EQ(run(), ScoreReportOutcome::NoData);
    // Row 2 becomes 11-14 and now holds the whole event range. Row 1, 11-12, still takes nothing
    // and prints no lines of its own.
    ageCriteria.set(2, 1, u"11"_s);
    EXPECT_EQ(run(), ScoreReportOutcome::Printed);
    EXPECT_EQ(lines(), QStringList{u"11-14 Male Team Scores|1|Central|10"_s});

    // Individual scores: relays count only through their final's first four legs.
    options.optAgeCriteria = reports::ScoreAgeCriteria::None;
    options.OptTeamIndiv = reports::ScoreReportType::Individual;
    EXPECT_EQ(run(), ScoreReportOutcome::NoData);
    // Each of the first four legs gets a quarter of the relay's 10 points, 2.5, so all four share
    // place 1; the fifth gets nothing.
    services.values.addqtrrelaypts_toindscore = true;
    ASSERT_EQ(run(), ScoreReportOutcome::Printed);
    const QStringList got = lines();
    ASSERT_EQ(got.size(), 4);
    for (const QString& line : got)
        EXPECT_TRUE(line.startsWith(u"Male - Individual Scores|1|Pat Leg"_s) && line.endsWith(u"|2.5"_s)) << line.toStdString();
    EXPECT_FALSE(got.join(u' ').contains(u"Leg5"_s));
}

TEST_F(ScoreReportTest, GroupsFromRegionsAndDivisions)
{
    // Columns 0 to 5 are the number, a short text, the name and three sizes. Row 1 is a blank
    // leading row and row 3 has a name of spaces; neither becomes a group, although row 3 has
    // sizes.
    GridArray regions(1, 3, 0, 5);
    const QStringList rows[] = {{u"0"_s, QString(), QString(), u"0"_s, u"0"_s, u"0"_s},
                                {u"4"_s, u"NO"_s, u"North"_s, u"12"_s, u"0"_s, u"150"_s},
                                {u"5"_s, u"XX"_s, u"  "_s, u"3"_s, u"3"_s, u"3"_s}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c <= 5; ++c)
            regions.set(r + 1, c, rows[r][c]);
    GridArray divisions(1, 3, 0, 2);
    const QStringList divisionRows[] = {{u"0"_s, QString(), QString()}, {u"7"_s, u"JV"_s, u"JV"_s},
                                        {u"12"_s, u"OP"_s, u"Open"_s}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c <= 2; ++c)
            divisions.set(r + 1, c, divisionRows[r][c]);
    const auto shown = [](const GridArray& groups) {
        QStringList result;
        for (int r = 1; r <= groups.lastRow(); ++r) {
            QStringList cells;
            for (int c = 0; c <= 4; ++c)
                cells << groups.text(r, c);
            result << cells.join(u'|');
        }
        return result;
    };
    bool sizes = false;
    // Sizes are padded to four digits, 12 to 0012, so as text they compare in number order. The
    // closing group, for teams without a region, gets 9999 for all three.
    EXPECT_EQ(shown(reports::BuildScoreGroups(1, regions, divisions, 1, sizes)),
              (QStringList{u"4|North|0012|0000|0150"_s, u"0|Region not Assigned|9999|9999|9999"_s}));
    EXPECT_TRUE(sizes);
    // Division numbers are padded to two places, hence the blank before the 7. The flag was true
    // after the first call, so the false expected below has to be set by this one.
    EXPECT_EQ(shown(reports::BuildScoreGroups(2, regions, divisions, 2, sizes)),
              (QStringList{u"7| 7 JV Division|||"_s, u"12|12 Open Division|||"_s, u"0|Division Unknown|||"_s}));
    EXPECT_FALSE(sizes);
    // With 1 as the fourth argument, or with grouping 0 in the next check, the divisions are
    // ignored and the catch-all group is the only one.
    EXPECT_EQ(shown(reports::BuildScoreGroups(2, regions, divisions, 1, sizes)), QStringList{u"0|Division Unknown|||"_s});
    EXPECT_EQ(shown(reports::BuildScoreGroups(0, regions, divisions, 2, sizes)), QStringList{u"0|Division Unknown|||"_s});
}

TEST_F(ScoreReportTest, EventAgeGroupsComeInOrderOfHighThenLowAge)
{
    const qint64 t = team(u"Central"_s, u"CEN"_s);
    int number = 0;
    // Each event's points equal its number. The two 10-14 events share one group, 1 + 2 = 3
    // points. 0-109 comes last because the high age is compared first.
    for (const auto& [low, high] : {std::pair{10, 14}, {10, 14}, {0, 109}, {15, 16}, {8, 9}}) {
        const qint64 e = event({{u"Event_no"_s, ++number}, {u"Low_age"_s, low}, {u"High_Age"_s, high}});
        entry(e, athlete(u"A"_s + QString::number(number), t), number);
    }
    tickAll();
    options.optAgeCriteria = reports::ScoreAgeCriteria::EventAge;
    gender(true, false);
    ASSERT_EQ(run(), ScoreReportOutcome::Printed);
    QStringList ages;
    for (int r = 1; r <= eventAges.lastRow(); ++r)
        ages << eventAges.text(r, 0) + u'-' + eventAges.text(r, 1);
    EXPECT_EQ(ages, (QStringList{u"8-9"_s, u"10-14"_s, u"15-16"_s, u"0-109"_s}));
    // A one-digit low age is padded in the title, and the full range 0-109 gets no age text at
    // all.
    EXPECT_EQ(lines(), (QStringList{u" 8-9 Male Team Scores|1|Central|5"_s, u"10-14 Male Team Scores|1|Central|3"_s,
                                    u"15-16 Male Team Scores|1|Central|4"_s, u"Male Team Scores|1|Central|3"_s}));
}

TEST_F(ScoreReportTest, MastersRegionReportsScoreByTeamSizeClassesAndLeaveRegionsAlone)
{
    services.values.Meet_class = 6;
    // A size is the smallest team for its class: from 0 Small, from 5 Medium, from 10 Large. A
    // team joins the highest class it reaches, so 7 women make Seven a Medium team.
    GridArray regions(1, 4, 0, 5);
    const QStringList rows[] = {{u"0"_s, QString(), QString(), u"0"_s, u"0"_s, u"0"_s},
                                {u"1"_s, u"S"_s, u"Small"_s, u"0"_s, u"0"_s, u"0"_s},
                                {u"2"_s, u"M"_s, u"Medium"_s, u"5"_s, u"5"_s, u"5"_s},
                                {u"3"_s, u"L"_s, u"Large"_s, u"10"_s, u"10"_s, u"10"_s}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c <= 5; ++c)
            regions.set(r + 1, c, rows[r][c]);
    regionCache = regions;
    const qint64 e = event({{u"Event_gender"_s, u"F"_s}, {u"Low_age"_s, 30}, {u"High_Age"_s, 34}});
    struct Club {
        const char* name;
        int women;
    };
    for (const Club& club : {Club{"Seven", 7}, Club{"Twelve", 12}, Club{"Two", 2}}) {
        // All three teams belong to region 3 in the meet, so a line under Small or Medium can come
        // only from the size classes.
        const qint64 t = team(QString::fromLatin1(club.name), QString::fromLatin1(club.name).left(3),
                              {{u"Team_region"_s, 3}});
        // Each woman is an athlete of the team but only the first has an entry, so the class is
        // seen to follow the number of athletes, not of scorers. The points equal the team's size,
        // which makes the lines easy to trace.
        for (int i = 0; i < club.women; ++i) {
            const qint64 a = athlete(QString::fromLatin1(club.name) + QString::number(i), t, {{u"Ath_Sex"_s, u"F"_s}});
            if (i == 0)
                entry(e, a, club.women);
        }
    }
    tickAll();
    options.optGrouping = reports::ScoreGrouping::ByRegion;
    gender(false, true);
    ASSERT_EQ(run(), ScoreReportOutcome::Printed);
    EXPECT_EQ(lines(), (QStringList{u"Female Team Scores - Small|1|Two|2"_s, u"Female Team Scores - Medium|1|Seven|7"_s,
                                    u"Female Team Scores - Large|1|Twelve|12"_s}));
    // The classes serve the report alone: the region stored with the teams is still 3.
    for (const db::Row& team : meet.select(u"SELECT Team_region FROM Team WHERE Team_name IN ('Seven', 'Twelve', 'Two')"_s))
        EXPECT_EQ(team.toInt(u"Team_region"_s), 3);

    // Women's and combined passes, the men's skipped; the combined pass counts every athlete.
    regionCache.set(3, 5, u"8"_s); // Medium takes combined teams of 8 and more
    gender(false, true, true);
    ASSERT_EQ(run(), ScoreReportOutcome::Printed);
    // Seven has 7 athletes, below the new combined limit of 8, so it falls to Small there and
    // takes place 1 ahead of Two. Its women's class stays Medium, as column 5 serves the combined
    // pass alone.
    EXPECT_EQ(lines(), (QStringList{u"Female Team Scores - Small|1|Two|2"_s, u"Female Team Scores - Medium|1|Seven|7"_s,
                                    u"Female Team Scores - Large|1|Twelve|12"_s,
                                    u"Combined Team Scores - Small|1|Seven|7"_s, u"Combined Team Scores - Small|2|Two|2"_s,
                                    u"Combined Team Scores - Large|1|Twelve|12"_s}));
    // No region with a size: one pass over the teams' own regions.
    for (int r = 1; r <= regionCache.lastRow(); ++r)
        for (int c = 3; c <= 5; ++c)
            regionCache.set(r, c, u"0"_s);
    gender(false, true);
    ASSERT_EQ(run(), ScoreReportOutcome::Printed);
    EXPECT_EQ(lines(), (QStringList{u"Female Team Scores - Large|1|Twelve|12"_s, u"Female Team Scores - Large|2|Seven|7"_s,
                                    u"Female Team Scores - Large|3|Two|2"_s}));
}

TEST_F(ScoreReportTest, APressWhileARunIsBusyIsIgnored)
{
    entry(event(), athlete(u"Adams"_s, team(u"Central"_s, u"CEN"_s)), 5);
    tickAll();
    std::optional<ScoreReportOutcome> second;
    // `second` is filled after the inner run returns, so an inner run that went on to process
    // events would start yet another. The expected outcome needs it to come back at once.
    form.onEvents = [&] {
        if (!second)
            second = run();
    };
    EXPECT_EQ(run(), ScoreReportOutcome::Printed);
    EXPECT_EQ(second, ScoreReportOutcome::Ignored);
}

TEST_F(ScoreReportTest, DualMeetRowsPutTheLeaderFirstAndCutPoints)
{
    GridArray pairs(1, 3, 0, 6);
    // Columns: gender, first team and points, second team and points, both team numbers. The
    // points are written with a point in both passes; only the output follows the format.
    const QVariantList rows[] = {{u"M"_s, u"Alpha"_s, u"12.345"_s, u"Beta"_s, u"7"_s, 1, 2},
                                 {u"F"_s, u"Alpha"_s, u"20"_s, u"Beta"_s, u"20"_s, 1, 2},
                                 {u"W"_s, u"Gamma"_s, u"3.5"_s, u"Delta"_s, u"45.5"_s, 3, 4}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c <= 6; ++c)
            pairs.set(r + 1, c, rows[r][c]);
    for (bool comma : {false, true}) {
        common::SystemFormats formats;
        formats.decimalPoint = !comma;
        QStringList got;
        for (const reports::DualScoreRow& row : reports::DualScoreRows(pairs, labels, formats))
            got << QString::number(row.score_seq) + u'|' + row.page_title + u'|' + row.ateam_name + u' ' + row.ateam_pts
                       + u'|' + row.bteam_name + u' ' + row.bteam_pts;
        // 12.345 is cut to 12.34, not rounded. The higher score moves to the left side, as with
        // Delta's 45.5; on the tie at 20 the second team, Beta, goes first. F and W both read
        // Women.
        QStringList expected{u"1|Men|Alpha 12.34|Beta 7.00"_s, u"2|Women|Beta 20.00|Alpha 20.00"_s,
                             u"3|Women|Delta 45.50|Gamma 3.50"_s};
        if (comma)
            for (QString& line : expected)
                line.replace(u'.', u',');
        EXPECT_EQ(got, expected);
    }
}

TEST_F(ScoreReportTest, DoubleDualMeetsRefuseEventsThatAreNotScoringOrUnpaired)
{
    services.values.meet_meetstyle = 3;
    event({{u"Score_event"_s, false}, {u"Event_stat"_s, u"A"_s}});
    tickAll();
    EXPECT_EQ(run(), ScoreReportOutcome::NotScoring);
    EXPECT_EQ(prompt().texts(),
              QStringList{u"Events selected are not set for scoring. Go to Events to check scoring set-up."_s});
    // One scoring event is enough to pass the first check, although event 1 is still ticked. The
    // test enters neither points nor pairings, so the run stops at the other message.
    event({{u"Event_no"_s, 2}, {u"Event_stat"_s, u"A"_s}});
    tickAll();
    prompt().clear();
    EXPECT_EQ(run(), ScoreReportOutcome::NotScoring);
    EXPECT_EQ(prompt().lastText(), u"No point scores found in events selected or\rdual meet pairings have not been "
                                   u"set-up in Entry / Scoring Preferences !"_s);
    EXPECT_EQ(builder.templateName(), u"zorvdualscores"_s);
}

TEST_F(ScoreReportTest, TopHowManyBeyondAnIntegerIsAnError)
{
    entry(event(), athlete(u"Adams"_s, team(u"Central"_s, u"CEN"_s)), 5);
    tickAll();
    // 40000 fits a C++ int, yet the run is expected to treat it as too large. The failure must
    // also bring the screen back to idle.
    options.txtTopHowMany = u"40000"_s;
    EXPECT_EQ(run(), ScoreReportOutcome::Failed);
    EXPECT_EQ(prompt().lastText(), u"Error: Overflow"_s);
    EXPECT_EQ(form.calls.last(), u"idle"_s);
}

TEST_F(ScoreReportTest, PrintoutsShowPlacesNamesAndPointsAligned)
{
    const qint64 central = team(u"Central High"_s, u"CEN"_s);
    const qint64 east = team(u"Eastside Academy"_s, u"EAS"_s);
    const qint64 e = event({{u"Event_no"_s, 3}});
    // Central's men make 10 + 6 = 16, a whole number, and Eastside's 8.5 a fraction, so the points
    // column shows both forms. Dunn's points go to a women's list of their own.
    entry(e, athlete(u"Adams"_s, central), 10);
    entry(e, athlete(u"Brown"_s, east), 8.5);
    entry(e, athlete(u"Clark"_s, central), 6);
    const qint64 w = event({{u"Event_no"_s, 4}, {u"Event_gender"_s, u"F"_s}});
    entry(w, athlete(u"Dunn"_s, east, {{u"Ath_Sex"_s, u"F"_s}}), 10);
    tickAll();
    for (bool comma : {false, true}) {
        services.systemFormats.decimalPoint = !comma;
        const QChar sep = comma ? u',' : u'.';
        for (int kind : {0, 2, 1}) {
            options.OptTeamIndiv = kind;
            // Report kind and format go into the name, so each of the six runs keeps its own file.
            pdf = meetPath(u"scores%1%2.pdf"_s.arg(kind).arg(comma));
            ASSERT_EQ(run(), ScoreReportOutcome::Printed);
            const QString text = pdfText(pdf);
            SCOPED_TRACE(text.toStdString());
            EXPECT_TRUE(text.contains(u"County Championships"_s));
            if (kind == 1) {
                EXPECT_TRUE(text.contains(u"Individual Rankings - Through Event 4"_s));
                EXPECT_TRUE(text.contains(u"Male - Individual Scores"_s));
                EXPECT_TRUE(text.contains(QRegularExpression(u"1\\s+Pat Adams\\s+15\\s+Central High\\s+10"_s)));
                // The individual printout shows 8.5, where the team printouts below expect 8.50.
                EXPECT_TRUE(text.contains(QRegularExpression(u"2\\s+Pat Brown\\s+15\\s+Eastside Academy\\s+8"_s + sep + u"5"_s)));
            } else {
                EXPECT_TRUE(text.contains(u"Team Rankings - Through Event 4"_s));
                EXPECT_TRUE(text.contains(u"Female Team Scores"_s));
                EXPECT_TRUE(text.contains(u"Male Team Scores"_s));
                const QString points = u"8"_s + sep + u"50"_s;
                if (kind == 2) {
                    EXPECT_TRUE(text.contains(
                        QRegularExpression(u"1\\s+Central High\\s+16\\s+2\\s+Eastside Academy\\s+"_s + points)));
                } else {
                    // Whole points and fractions line up on the units.
                    const QStringList page = text.split(u'\n');
                    // Gives the first line that holds the text, or an empty one, which then fails
                    // the checks below. Central High scores in the men's list alone, so its line
                    // cannot be taken from the women's.
                    const auto lineWith = [&page](const QString& part) {
                        for (const QString& line : page)
                            if (line.contains(part))
                                return line;
                        return QString();
                    };
                    const QString first = lineWith(u"Central High"_s);
                    const QString second = lineWith(points);
                    EXPECT_TRUE(first.contains(QRegularExpression(u"1\\s+Central High\\s+16\\s+CEN"_s)));
                    EXPECT_TRUE(second.contains(QRegularExpression(u"2\\s+Eastside Academy\\s+"_s + points + u"\\s+EAS"_s)));
                    // The 6 of 16 has to stand in the same column as the 8 of 8.50.
                    EXPECT_EQ(first.indexOf(u"16"_s) + 1, second.indexOf(points));
                }
            }
        }
    }
}

} // namespace
} // namespace velmora::test
