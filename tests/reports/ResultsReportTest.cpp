// The results report over a small meet: the rows it writes, every way it ends, and its printouts.
#include "AnnotationTestSupport.h"

#include "common/ProgramTexts.h"
#include "database/schema/MeetDatabaseCreate.h"
#include "platform/files/Folders.h"
#include "platform/report/ReportEngine.h"
#include "reports/ResultsReport.h"
#include "reports/ResultsReportKeys.h"
#include "support/PdfText.h"

#include <QDir>
#include <QRegularExpression>

using namespace Qt::StringLiterals;
using namespace velmora;

namespace {

// The results form with its own event list handed in by the test: the chosen grid rows with
// their keys, as the form's list of the compiled style gives them.
class TestForm : public reports::ResultsReportForm {
public:
    // Answers yes for every procedure, which takes the builder past its check of what the form can
    // do. ProvidesNothing below answers no, and there the same click is refused before the report
    // changes.
    bool provides(Procedure) const override { return true; }
    // Turns the chosen rows of EventList into the list of blocks the builder prints from. The
    // results go back through the references: the filled list, its rowCount, and a runningNumber
    // equal to that count. The two unnamed flags have no influence here.
    void BuildResultsEventTitle(db::Database& meet, common::GridArray& list, int& runningNumber, bool, bool,
                               int& rowCount) override
    {
        // Returns before the list or rowCount is touched, which is how a test brings about the
        // NoEventsEligible outcome although a grid row is chosen.
        if (emptyList)
            return;
        // The helper gets a freshly made settings record and not the fixture's settings(). A meet
        // type or class set by a test therefore does not reach this call, while the builder still
        // sees it through its context.
        common::MeetSettingsRecord settings;
        rowCount = reports::FillResultsByHeatEventList(meet, EventList, list, false, options.optFormat, settings);
        runningNumber = rowCount;
        // Titled as the form titles its blocks: the event number in front, except in
        // publication order.
        if (options.optFormat != 0)
            for (int row = 1; row <= rowCount; ++row)
                list.set(row, 5, u"Event "_s + list.text(row, 1) + u"  "_s + list.text(row, 5));
    }
    // Stands in for the form's team scores: it notes who was asked for, looks at a watched
    // setting, and then either throws or writes two result rows. The rows go straight into the
    // report database, as the builder's own lines do, so the tests find them behind the event
    // blocks.
    void InsertRunningTeamScores(db::Database& reports, const reports::TeamScoreCall& call, qint64& resultsRowNo) override
    {
        // Noted ahead of the throw below, so a call that fails is still counted. Gender "M"
        // through event 0 is noted as "M0".
        teamScoreCalls.append(call.gender + QString::number(call.throughEvent));
        // Reads the setting while the builder is in the middle of its run, since its value
        // afterwards says nothing about what the scores were computed with. Each call overwrites
        // the last answer, and without a watched record the answer is false.
        settingsSeen = settingsToWatch ? settingsToWatch->useeventsex_teamscore : false;
        // Thrown before the first row is added, so the failure leaves no half-written team scores
        // of this call. The builder reports the text behind "Error: " and ends as Failed.
        if (failTeamScores)
            throw errors::Error(3021, u"No current record."_s);
        // Adds one team score row holding two teams side by side. The row number is raised in the
        // caller's own counter, which keeps heat_seq rising through the whole report; results()
        // sorts by it, so a repeated number would make the order uncertain. Both block columns get
        // 9000 plus the block counter, apart from the small block numbers 1, 2, 3 of the events.
        const auto add = [&](const QString& pos1, const QString& txt1, const QString& pts1, const QString& pos2,
                             const QString& txt2, const QString& pts2) {
            db::NewRow row = reports.addNew(u"results"_s);
            row.set(u"heat_seq"_s, double(++resultsRowNo));
            row.set(u"lane_no"_s, 9997);
            row.set(u"event_change"_s, 9000 + call.blockCounter);
            row.set(u"event_ptr"_s, 9000 + call.blockCounter);
            row.set(u"look_ahead"_s, 3.0);
            row.set(u"teamscore_thru"_s, call.gender == u"F"_s ? u"Women - Team Rankings"_s : u"Men - Team Rankings"_s);
            row.set(u"teamscore_pos1"_s, pos1);
            row.set(u"teamscore_txt1"_s, txt1);
            row.set(u"teamscore_pts1"_s, pts1);
            row.set(u"teamscore_pos2"_s, pos2);
            row.set(u"teamscore_txt2"_s, txt2);
            row.set(u"teamscore_pts2"_s, pts2);
            row.update();
        };
        // A blank row goes in front of the row with the teams, so one call makes two rows. The
        // expected row counts include both, as in 6 + 3 + 2 + 2 + 2.
        add(u" "_s, u" "_s, u" "_s, u" "_s, u" "_s, u" "_s);
        add(u"1."_s, u"Riverside"_s, u"18"_s, u"2."_s, u"Northfield"_s, u"10"_s);
    }
    void WriteFlatHtmlResults(db::Database&, bool) override { writers << u"html"_s; }
    reports::ApNewsAnswers askApNews() override { return apAnswers; }
    void WriteApNewsResults(db::Database&, bool, bool) override { writers << u"ap"_s; }
    reports::MastersNewsAnswers askMastersNews() override { return mastersAnswers; }
    void WriteMastersNewsResults(db::Database&, db::Database&, const reports::MastersNewsAnswers&) override
    {
        writers << u"masters"_s;
    }
    // Records the caption the button shows at this moment and then runs the test's hook, if there
    // is one. The caption goes in first, so the list keeps the order of the screen updates even
    // when the hook clicks the button again.
    void letEventsRun() override
    {
        captions << cmdCreateReportCaption;
        if (onEvents)
            onEvents();
    }

    bool emptyList = false;
    bool failTeamScores = false;
    // Borrowed, not owned: the record must outlive the run. While it is null, settingsSeen stays
    // false whatever the builder sets.
    const common::MeetSettingsRecord* settingsToWatch = nullptr;
    bool settingsSeen = false;
    // This list, writers and captions grow from run to run, because the form lives as long as the
    // fixture. A test that runs the report more than once has to clear them or check them before
    // the next run.
    QStringList teamScoreCalls;
    QStringList writers;
    QStringList captions;
    reports::ApNewsAnswers apAnswers;
    reports::MastersNewsAnswers mastersAnswers;
    // An empty function by default, hence the check before it is called. A hook that captures a
    // test's locals by reference must not be run after that test's body has ended.
    std::function<void()> onEvents;
};

// A form that gives none of its own procedures.
class ProvidesNothing : public reports::ResultsReportForm {
public:
    // With this answer the builder refuses the by-place style with the "not completed" message.
    // The empty bodies below are enough for results by heat, since that style gets its list from
    // the builder itself.
    bool provides(Procedure) const override { return false; }
    void BuildResultsEventTitle(db::Database&, common::GridArray&, int&, bool, bool, int&) override {}
    void InsertRunningTeamScores(db::Database&, const reports::TeamScoreCall&, qint64&) override {}
    void WriteFlatHtmlResults(db::Database&, bool) override {}
    reports::ApNewsAnswers askApNews() override { return {}; }
    void WriteApNewsResults(db::Database&, bool, bool) override {}
    reports::MastersNewsAnswers askMastersNews() override { return {}; }
    void WriteMastersNewsResults(db::Database&, db::Database&, const reports::MastersNewsAnswers&) override {}
};

// Sets up one small meet, one form and one report database for each test, and offers helpers to
// add rows, run the report and read back what it wrote. Tests change the options, settings or
// stored rows first and then call run(); the results table is the main thing they look at, and the
// PDF where the layout matters.
class ResultsReportTest : public test::AnnotationTest {
protected:
    void SetUp() override
    {
        // Must come first: the databases and settings used below come from the base fixture.
        // Event, RecordTags and RecordsbyEvent are filled further down but are not in the list of
        // tables made here, so they have to exist already.
        AnnotationTest::SetUp();
        // A failed ASSERT leaves SetUp at once, and GoogleTest then skips the test body, so no
        // test runs over a meet that lacks one of these tables.
        for (const char* table : {"Entry", "Entrymulti", "Athlete", "Team", "Relay", "RelayNames", "Windreading"})
            ASSERT_TRUE(database::CreateMeetTable(meet, QString::fromLatin1(table))) << table;
        settings().Enter_ages = true;
        settings().Lastname_first = true;
        settings().Meet_name1 = u"County Championships"_s;
        settings().MeetTitle = u"County Championships"_s;
        settings().Meet_location = u"Riverside Stadium"_s;
        // The header takes the settings after the meet's names are filled in. Moved above those
        // lines, it would be given a record without them.
        header.Meet = settings();
        header.AgeColumnCode = u"A"_s; // ages are entered: the age column is headed "Age"
        header.PageLabel = u"Page"_s;
        // A fixed date and time, so nothing printed in the page heading depends on the day the
        // tests are run.
        header.Now = QDateTime(QDate(2026, 5, 9), QTime(14, 30));
        header.Formats = services().formats();

        riverside = add(u"Team"_s, {{u"Team_name"_s, u"Riverside"_s}, {u"Team_short"_s, u"Riverside"_s}, {u"Team_abbr"_s, u"RIV"_s}});
        northfield = add(u"Team"_s, {{u"Team_name"_s, u"Northfield"_s}, {u"Team_short"_s, u"Northfield"_s}, {u"Team_abbr"_s, u"NOR"_s}});

        // Two prelim heats with the top 1 of each heat and the next 2 best times, but a final of
        // only 3 places. Two heat winners leave one place to fill on time, so one "q" is expected
        // and not two.
        dash = add(u"Event"_s, event(1, u"A"_s, 100, 2, u"T"_s,
                                     {{u"Adv_How"_s, u"2"_s}, {u"Top_no1"_s, 1}, {u"Next_Best1"_s, 2}, {u"Num_prelanes"_s, 4},
                                      {u"Num_finlanes"_s, 3}, {u"Comm_1"_s, u"Run in lanes on the new track"_s}}));
        // One round, so the block has no round heading. The later grid row repeats the stroke "W"
        // and the kind "R", which must agree with what is stored here.
        relay = add(u"Event"_s, event(2, u"W"_s, 400, 1, u"T"_s, {{u"Ind_rel"_s, u"R"_s}}));
        jump = add(u"Event"_s, event(3, u"M"_s, 0, 1, u"F"_s, {}));
        const qint64 meetTag = add(u"RecordTags"_s, {{u"tag_order"_s, 1}, {u"tag_name"_s, u"Meet"_s}, {u"tag_flag"_s, u"M"_s}});
        // The record stands at 10.90. Adams wins the final in 10.85 and gets the tag, while
        // Baker's 10.95 and Clark's 11.20 stay without one.
        add(u"RecordsbyEvent"_s, {{u"tag_ptr"_s, meetTag}, {u"event_ptr"_s, dash}, {u"tag_gender"_s, u"M"_s},
                                  {u"low_age"_s, 0}, {u"high_Age"_s, 109}, {u"Record_Time"_s, 10.9f},
                                  {u"Record_course"_s, u"M"_s}, {u"Record_Holder"_s, u"Old Timer"_s}, {u"Record_year"_s, 1999}});

        // The 100 m: six runners in two heats; the best three run the final.
        struct Runner {
            QString last;
            qint64 team;
            // prePlace counts over the whole round and preHeatPlace within the heat. Davis is 4th
            // of the round but 2nd of heat 2, and the two report styles show one or the other.
            int prePlace, preHeat, preHeatPlace;
            float preTime;
            int finPlace;
            float finTime;
            float points;
        };
        // Heat 1 holds Adams, Clark and Evans, heat 2 holds Baker, Davis and Foster. The winner
        // changes from Baker in the prelims to Adams in the final, so lines printed in the wrong
        // round's order show up. A finPlace of 0 means the runner was not in the final.
        const Runner runners[] = {
            {u"Adams"_s, riverside, 2, 1, 1, 11.02f, 1, 10.85f, 10},
            {u"Baker"_s, northfield, 1, 2, 1, 10.99f, 2, 10.95f, 8},
            {u"Clark"_s, riverside, 3, 1, 2, 11.10f, 3, 11.20f, 6},
            {u"Davis"_s, northfield, 4, 2, 2, 11.31f, 0, 0, 0},
            {u"Evans"_s, riverside, 5, 1, 3, 11.45f, 0, 0, 0},
            {u"Foster"_s, northfield, 6, 2, 3, 11.60f, 0, 0, 0},
        };
        // Raised before it is used, so Adams gets number 101, Baker 102 and Clark 103. The test of
        // the row fields looks its lines up by these numbers, which makes the order of the runners
        // part of the setup.
        int compNo = 100;
        for (const Runner& r : runners) {
            const qint64 ath = athlete(r.last, u"Tom"_s, r.team, 17, ++compNo);
            QVariantMap entry{{u"Event_ptr"_s, dash}, {u"Ath_no"_s, ath}, {u"Pre_heat"_s, r.preHeat},
                              {u"Pre_place"_s, r.prePlace}, {u"Pre_heatplace"_s, r.preHeatPlace}, {u"Pre_Time"_s, r.preTime},
                              {u"ActualSeed_time"_s, 11.5f}, {u"ConvSeed_time"_s, 11.5f}, {u"ConvSeed_course"_s, u"M"_s}};
            // The three runners who missed the final get no final fields at all instead of zeros.
            // The prior results tests depend on this to tell them from the finalists.
            if (r.finPlace > 0) {
                entry.insert(u"Fin_heat"_s, 1);
                entry.insert(u"Fin_place"_s, r.finPlace);
                entry.insert(u"Fin_Time"_s, r.finTime);
                entry.insert(u"Ev_score"_s, r.points);
            }
            add(u"Entry"_s, entry);
        }

        // The relay: two teams with their legs.
        const qint64 relayA = add(u"Relay"_s, {{u"Event_ptr"_s, relay}, {u"Team_no"_s, riverside}, {u"Team_ltr"_s, u"A"_s},
                                               {u"Fin_heat"_s, 1}, {u"Fin_place"_s, 1}, {u"Fin_Time"_s, 43.5f}});
        // Northfield's relay is stored without legs. Its line must therefore show blank leg names
        // even when four are asked for, and a later test can give it eight of its own.
        add(u"Relay"_s, {{u"Event_ptr"_s, relay}, {u"Team_no"_s, northfield}, {u"Team_ltr"_s, u"A"_s},
                         {u"Fin_heat"_s, 1}, {u"Fin_place"_s, 2}, {u"Fin_Time"_s, 44.1f}});
        // The legs are added with positions 1 to 4 for round "F", the round the relay's grid row
        // asks for. All four are 16, the age the printed leg line shows behind each name.
        const QStringList legs{u"Hall"_s, u"Irwin"_s, u"Jones"_s, u"Kerr"_s};
        for (int leg = 0; leg < 4; ++leg) {
            const qint64 ath = athlete(legs.at(leg), u"Sam"_s, riverside, 16, 0);
            add(u"RelayNames"_s, {{u"Event_ptr"_s, relay}, {u"Relay_no"_s, relayA}, {u"Pos_no"_s, leg + 1},
                                  {u"Event_round"_s, u"F"_s}, {u"Ath_no"_s, ath}, {u"Team_no"_s, riverside}});
        }

        // The long jump: two jumpers, one of them fouled out.
        add(u"Entry"_s, {{u"Event_ptr"_s, jump}, {u"Ath_no"_s, athlete(u"Lewis"_s, u"Carl"_s, riverside, 17, 0)},
                         {u"Fin_heat"_s, 1}, {u"Fin_place"_s, 1}, {u"Fin_Time"_s, 6.55f}});
        // A foul has a status but neither place nor mark. Moore's line therefore reads "FOUL",
        // with 0 in the place column, and comes after the placed jumper.
        add(u"Entry"_s, {{u"Event_ptr"_s, jump}, {u"Ath_no"_s, athlete(u"Moore"_s, u"Ian"_s, northfield, 16, 0)},
                         {u"Fin_heat"_s, 1}, {u"Fin_stat"_s, u"F"_s}});

        // The grid as the form offers the rounds: jump, relay, 100 m final, 100 m prelims.
        grid(jump, 3, u"F"_s, u"Boys Long Jump"_s, 1, 0, u"M"_s, u"I"_s);
        // The order of these calls fixes the row numbers the tests use: 1 jump, 2 relay, 3 the 100
        // m final, 4 the 100 m prelims. Further rows belong at the end. The order is also not the
        // event order, so a report that merely followed the grid would fail the block order test.
        grid(relay, 2, u"F"_s, u"Boys 4x100 Meter Relay"_s, 1, 400, u"W"_s, u"R"_s);
        grid(dash, 1, u"F"_s, u"Boys 100 Meter Dash"_s, 2, 100, u"A"_s, u"I"_s);
        grid(dash, 1, u"P"_s, u"Boys 100 Meter Dash"_s, 2, 100, u"A"_s, u"I"_s);
        form.options.optColumn = reports::LayoutSingle;
        form.options.optFormat = 1; // event number order
        // With 2 the team scores are asked for once, for "M". The team score settings test changes
        // this to 3 and then expects two calls, "F" before "M".
        form.options.optSex = 2;
        printing.ReportDatabase = &reports;
        // The print context and the header are both given this same path, so a change to one of
        // them needs the other changed too.
        printing.MeetDatabasePath = meetPath(u"annotations.mdb"_s);
        header.MeetDatabasePath = printing.MeetDatabasePath;
    }

    // Makes the fields of an event from common defaults: a boys' event for all ages, metric,
    // scored, with eight lanes in both rounds. Entries in more win over the defaults; the 100 m
    // uses this to bring its final from 8 lanes down to 3.
    QVariantMap event(int number, const QString& stroke, double distance, int rounds, const QString& trkField,
                      QVariantMap more)
    {
        QVariantMap fields{{u"Event_no"_s, number}, {u"Ind_rel"_s, u"I"_s}, {u"Event_sex"_s, u"B"_s},
                           {u"Event_gender"_s, u"M"_s}, {u"Event_dist"_s, distance}, {u"Event_stroke"_s, stroke},
                           {u"Low_age"_s, 0}, {u"High_Age"_s, 109}, {u"Trk_Field"_s, trkField}, {u"Res_Meas"_s, u"M"_s},
                           {u"Event_rounds"_s, rounds}, {u"Heats_infinal"_s, 1}, {u"Num_prelanes"_s, 8},
                           {u"Num_finlanes"_s, 8}, {u"Score_event"_s, true}, {u"Std_lanes"_s, u"A"_s}};
        // Runs after the defaults are in place, because inserting a key that is already there
        // replaces its value. The other way round, the defaults would wipe out what the caller
        // asked for.
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            fields.insert(it.key(), it.value());
        return fields;
    }

    // Adds a male athlete and returns his key for use as Ath_no in entries and relay legs. Nothing
    // looks for an existing athlete, so two calls with the same name make two athletes. Those
    // whose competitor number is not tested pass 0.
    qint64 athlete(const QString& last, const QString& first, qint64 team, int age, int compNo)
    {
        return add(u"Athlete"_s, {{u"Last_name"_s, last}, {u"First_name"_s, first}, {u"Team_no"_s, team},
                                  {u"Ath_Sex"_s, u"M"_s}, {u"Ath_age"_s, age}, {u"Comp_no"_s, compNo}});
    }

    // Appends one row to the form's event list in the column layout the builder reads. The age
    // group, division and combined-event columns start out neutral; tests that need them set
    // columns 22 to 25 or 28 afterwards on the last row.
    void grid(qint64 eventPtr, int number, const QString& round, const QString& title, int rounds, double distance,
              const QString& stroke, const QString& indRel, bool chosen = true)
    {
        common::GridArray& g = form.EventList;
        // Rows count from 1, columns from 0. The first call has to size the grid with all its
        // columns 0 to 29; later calls only add a row and must preserve the rows that are already
        // there.
        const int row = g.rowCount() == 0 ? 1 : g.lastRow() + 1;
        if (row == 1)
            g.redim(1, 1, 0, 29);
        else
            g.redimPreserve(row);
        // The position in this list is the column number: 0 chosen, 1 event number, 2 round, 5
        // title, 6 event key, 7 rounds, 9 distance, 10 stroke, 11 individual or relay. The two
        // empty strings keep columns 3 and 4 filled, and taking one out would shift everything
        // behind it.
        const QVariantList values{chosen, QString::number(number), round, QString(), QString(), title,
                                  QString::number(eventPtr), QString::number(rounds), u"M"_s, QString::number(distance),
                                  stroke, indRel};
        for (int column = 0; column < values.size(); ++column)
            g.set(row, column, values.at(column));
        g.set(row, 15, u"A"_s);
        g.set(row, 17, u"1"_s);
        g.set(row, 21, true);
        // Columns 22 and 23 are the age range, here 0 to 109 for everybody. Column 24 says whether
        // the row is one age group of the event, 25 is the division with "0" for none, and 28 the
        // part of a combined event.
        g.set(row, 22, u"0"_s);
        g.set(row, 23, u"109"_s);
        g.set(row, 24, false);
        g.set(row, 25, u"0"_s);
        g.set(row, 26, u"B"_s);
        g.set(row, 28, u"0"_s);
    }

    // Clicks the button once on a new builder with a new report engine. Nothing inside the builder
    // carries over between two runs of one test; what does carry over is the form, the settings
    // and both databases.
    reports::ResultsReportOutcome run(const QString& pdf = QString())
    {
        report::ReportEngine control;
        // The parameter hides the method of the same name, so the default path is fetched through
        // this->pdf. Without a name every run writes the file "run.pdf" again.
        reports::ResultsReportContext context{meet,     reports, settings(), services(), labels, printing,
                                              control, header,  prompt(),   pdf.isEmpty() ? this->pdf(u"run"_s) : pdf};
        reports::ResultsReportBuilder builder(form, context);
        return builder.cmdCreateReport_Click();
    }

    QString pdf(const QString& name) const { return QDir(meetDir()).filePath(name + u".pdf"_s); }

    // Reads the rows in the order they were numbered, which is the order of the printed lines. The
    // table has no other promised order, so an index such as rows[6] depends on this sort.
    std::vector<db::Row> results()
    {
        return reports.select(u"SELECT * FROM results ORDER BY heat_seq"_s);
    }
    // Collects one field over all rows, trimmed. A field holding a single blank and an empty one
    // look the same here; tests to which the blank matters read the row itself and compare with "
    // ".
    QStringList column(const QString& field)
    {
        QStringList out;
        for (const db::Row& row : results())
            out << row.text(field).trimmed();
        return out;
    }

    qint64 riverside = 0, northfield = 0, dash = 0, relay = 0, jump = 0;
    TestForm form;
    reports::ReportHeaderSettings header;
    reports::ReportPrintContext printing;
};

// Runs every test of this fixture twice, with false and with true. Expected marks pass through
// dec(), so one written value such as "10.99" serves both runs.
INSTANTIATE_TEST_SUITE_P(DecimalMarks, ResultsReportTest, ::testing::Bool());

TEST_P(ResultsReportTest, BlocksInKeyOrderWithTheirLinesInPlaceOrder)
{
    form.options.chkPref[reports::PrefRecords] = true;
    form.options.chkPref[reports::PrefComments] = true;
    form.options.chkPref[reports::PrefTeamPoints] = true;
    form.options.chkPref[reports::PrefAdvanceFormula] = true;
    form.options.chkPref[reports::PrefEntryMarks] = true;
    // Asks for four relay names. The option is text, as typed into the form.
    form.options.txtNumRelNames = u"4"_s;
    ASSERT_EQ(run(pdf(u"single"_s)), reports::ResultsReportOutcome::Printed) << prompt().texts().join(u'|').toStdString();
    EXPECT_TRUE(form.cmdCreateReportCaption.isEmpty()) << "the button reads as it was made";
    EXPECT_EQ(form.cmdCreateReportForeColor, 0);
    EXPECT_FALSE(form.hourglass);
    // The first caption seen must already be the waiting text, so the button is changed before the
    // form first lets its events run.
    EXPECT_EQ(form.captions.first(), u"Creating Report Please Wait..."_s);
    EXPECT_TRUE(form.captions.last().isEmpty()) << "the last the screen is told: the button's own caption again";

    // Event number order: 100 m prelims, then its final, the relay, the long jump; team scores last.
    EXPECT_EQ(column(u"athrel_name"_s).mid(0, 6),
              (QStringList{u"Baker, Tom"_s, u"Adams, Tom"_s, u"Clark, Tom"_s, u"Davis, Tom"_s, u"Evans, Tom"_s, u"Foster, Tom"_s}));
    const std::vector<db::Row> rows = results();
    // Six prelim lines, three finalists, two relays, two jumpers and the two team score rows. The
    // count is asserted because the indexes below reach up to rows[13].
    ASSERT_EQ(rows.size(), size_t(6 + 3 + 2 + 2 + 2));
    EXPECT_EQ(rows[0].text(u"round_ltr"_s), u"P"_s);
    EXPECT_EQ(rows[6].text(u"round_ltr"_s), u"F"_s);
    EXPECT_EQ(rows[6].text(u"athrel_name"_s).trimmed(), u"Adams, Tom"_s);
    // In the results table event_ptr is the number of the block, not the key of the event. The
    // prelims are block 1 and the final of the same event is block 2; the event's own key is kept
    // in realevent_ptr.
    EXPECT_EQ(rows[0].toLong(u"event_ptr"_s), 1);
    EXPECT_EQ(rows[6].toLong(u"event_ptr"_s), 2);
    EXPECT_EQ(rows[9].toLong(u"event_ptr"_s), 3);
    EXPECT_EQ(rows[11].toLong(u"event_ptr"_s), 4);
    // Index 13 is the first row behind the 6 + 3 + 2 + 2 event lines, so the team scores do come
    // last.
    EXPECT_EQ(rows[13].toLong(u"lane_no"_s), 9997);
    EXPECT_EQ(form.teamScoreCalls, QStringList{u"M0"_s});

    // Preliminaries: heat winners qualify by place ("Q"), the next two on time ("q" up to the final's 3 places).
    EXPECT_EQ(rows[0].text(u"pre_course"_s), u"Q"_s);
    EXPECT_EQ(rows[1].text(u"pre_course"_s), u"Q"_s);
    EXPECT_EQ(rows[2].text(u"pre_course"_s), u"q"_s);
    // Davis has the fourth best time. Two heat winners and Clark already fill the final's three
    // places, so he gets a blank although the formula speaks of the next 2.
    EXPECT_EQ(rows[3].text(u"pre_course"_s), u" "_s);
    EXPECT_EQ(rows[0].text(u"pre_time"_s), dec(u"10.99"_s));
    EXPECT_EQ(rows[0].text(u"seed_time"_s), dec(u"11.50"_s));
    EXPECT_EQ(rows[0].text(u"Div_Header"_s), u"Preliminaries"_s);
    // Built from three fields of the event: 3 is the number of final lanes, 1 the places per heat
    // and 2 the next best times. It describes the formula and does not count who was marked.
    EXPECT_EQ(rows[0].text(u"adv_formula"_s), u"3 Advance:  Top 1 Each Heat plus Next 2 Best Times"_s);
    EXPECT_TRUE(rows[0].toBool(u"show_seed"_s) && rows[0].toBool(u"show_prelim"_s));
    // The block head: base 2.7, one comment line, one record line; a heading; the advancement line.
    EXPECT_NEAR(rows[0].toDouble(u"look_ahead"_s), 1 + 2.7 + 1 + 1 + 1 + 1.2, 0.001);
    // The height of the head is charged to the first line of the block alone; the second line
    // takes one line and nothing else.
    EXPECT_NEAR(rows[1].toDouble(u"look_ahead"_s), 1, 0.001);

    // Final: the winner under the meet record gets its tag; the prelim mark stands beside.
    EXPECT_EQ(rows[6].text(u"fin_time"_s), dec(u"10.85"_s));
    // The "M" is the flag of the record's tag, given because 10.85 beats 10.90. Clark's 11.20 in
    // the third line does not and keeps a blank.
    EXPECT_EQ(rows[6].text(u"fin_course"_s), u"M"_s);
    EXPECT_EQ(rows[8].text(u"fin_course"_s), u" "_s);
    EXPECT_EQ(rows[6].text(u"pre_time"_s), dec(u"11.02"_s));
    EXPECT_EQ(rows[6].toDouble(u"team_points"_s), 10.0);
    EXPECT_EQ(rows[6].text(u"Div_Header"_s), u"Finals"_s);
    EXPECT_TRUE(rows[6].toBool(u"show_points"_s));
    // The numbering runs on through the blocks: the first finalist follows the six prelim lines as
    // number 7 and does not start again at 1.
    EXPECT_EQ(rows[6].toLong(u"heat_seq"_s), 7);

    // Relay: the team's name, its letter, its legs and the height they add.
    EXPECT_EQ(rows[9].text(u"athrel_name"_s).trimmed(), u"Riverside"_s);
    EXPECT_EQ(rows[9].text(u"team_abbr"_s), u"A"_s);
    EXPECT_TRUE(rows[9].text(u"rname_1"_s).startsWith(u"Hall, Sam"_s));
    EXPECT_TRUE(rows[9].text(u"rname_4"_s).startsWith(u"Kerr, Sam"_s));
    EXPECT_EQ(rows[9].text(u"rname_5"_s), u" "_s);
    // Riverside has legs stored and Northfield has none. The blank shows that the names of the
    // relay before are not carried over to the next line.
    EXPECT_EQ(rows[10].text(u"rname_1"_s), u" "_s);
    EXPECT_EQ(rows[9].text(u"Div_Header"_s), u" "_s);

    // Long jump: the foul after the mark, no place.
    EXPECT_EQ(rows[11].text(u"athrel_name"_s).trimmed(), u"Lewis, Carl"_s);
    EXPECT_EQ(rows[11].text(u"fin_time"_s), dec(u"6.55m"_s));
    // The status word stands where the mark would be, and the place column holds 0 because no
    // place was stored.
    EXPECT_EQ(rows[12].text(u"fin_time"_s), u"FOUL"_s);
    EXPECT_EQ(rows[12].toLong(u"lane_no"_s), 0);

    const QString text = test::pdfText(pdf(u"single"_s));
    const QStringList order{u"Event 1 Boys 100 Meter Dash"_s, u"Run in lanes on the new track"_s, u"Old Timer"_s,
                            u"Preliminaries"_s, u"Baker, Tom"_s, u"Foster, Tom"_s, u"Finals"_s, u"Adams, Tom"_s,
                            u"Event 2 Boys 4x100 Meter Relay"_s, u"Hall, Sam"_s, u"Kerr, Sam"_s,
                            u"Event 3 Boys Long Jump"_s, u"Lewis, Carl"_s, u"FOUL"_s, u"Men - Team Rankings"_s,
                            u"Riverside"_s};
    // Each search starts where the last piece was found, so the pieces must appear in this order
    // and not just somewhere. "Riverside" at the end counts only behind "Men - Team Rankings",
    // though the team is named earlier too. A piece that is not found leaves the start where it
    // was, so the rest are still checked.
    qsizetype at = 0;
    for (const QString& piece : order) {
        const qsizetype found = text.indexOf(piece, at);
        EXPECT_GE(found, 0) << piece.toStdString() << "\n" << text.toStdString();
        if (found >= 0)
            at = found;
    }
}

TEST_P(ResultsReportTest, ResultsByHeatListsEachHeatUnderItsHeading)
{
    form.options.optStyle = reports::StyleResultsByHeat;
    // With rows 1 to 3 switched off, the 100 m prelims in row 4 are the only round left, and the
    // six lines below all come from its two heats.
    form.EventList.set(1, 0, false);
    form.EventList.set(2, 0, false);
    form.EventList.set(3, 0, false);
    settings().record_windreadings = true;
    // A reading for heat 1 and none for heat 2. The two headings then show both forms, the reading
    // itself and "NWI".
    add(u"Windreading"_s, {{u"event_ptr"_s, dash}, {u"Mult_ptr"_s, 0}, {u"Heat_no"_s, 1}, {u"Rnd_ltr"_s, u"P"_s},
                           {u"wind_reading"_s, u"+1.3"_s}});
    ASSERT_EQ(run(), reports::ResultsReportOutcome::Printed) << prompt().texts().join(u'|').toStdString();
    EXPECT_EQ(column(u"athrel_name"_s),
              (QStringList{u"Adams, Tom"_s, u"Clark, Tom"_s, u"Evans, Tom"_s, u"Baker, Tom"_s, u"Davis, Tom"_s, u"Foster, Tom"_s}));
    EXPECT_EQ(column(u"Div_Header"_s).first(), u"Heat  1 Preliminaries   Wind: "_s + dec(u"+1.3"_s));
    EXPECT_EQ(column(u"Div_Header"_s).last(), u"Heat  2 Preliminaries   Wind: NWI"_s);
    // The heat place stands in the place column; heats are not kept apart by lanes.
    EXPECT_EQ(column(u"lane_no"_s), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(column(u"heat_no"_s), (QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s}));
    // The stored heat number is kept in its own column while heat_no is 0 on every line. The heats
    // can still be told apart although they share one block.
    EXPECT_EQ(column(u"realheat_no"_s), (QStringList{u"1"_s, u"1"_s, u"1"_s, u"2"_s, u"2"_s, u"2"_s}));
    // The wind already stands in each heat's heading, so the lines themselves carry none.
    EXPECT_EQ(column(u"res_wind"_s), (QStringList{u""_s, u""_s, u""_s, u""_s, u""_s, u""_s}));
    EXPECT_EQ(results().front().text(u"item_type"_s), u"A"_s);
}

// The final alone is chosen, and the option brings in those who ran the prelims but did not reach
// it. Finalists are not listed a second time: the six lines are three from each round, each part
// with its own heading.
TEST_P(ResultsReportTest, PriorResultsAddTheRoundBeforeUnderItsHeading)
{
    form.options.chkPref[reports::PrefPriorResults] = true;
    for (int row = 1; row <= 4; ++row)
        form.EventList.set(row, 0, row == 3);
    ASSERT_EQ(run(), reports::ResultsReportOutcome::Printed);
    EXPECT_EQ(column(u"athrel_name"_s),
              (QStringList{u"Adams, Tom"_s, u"Baker, Tom"_s, u"Clark, Tom"_s, u"Davis, Tom"_s, u"Evans, Tom"_s, u"Foster, Tom"_s}));
    EXPECT_EQ(column(u"Div_Header"_s),
              (QStringList{u"Finals"_s, u"Finals"_s, u"Finals"_s, u"Preliminaries"_s, u"Preliminaries"_s, u"Preliminaries"_s}));
    // The added lines keep their prelim places 4, 5 and 6. These follow on from the final's 1 to 3
    // because exactly the best three went through.
    EXPECT_EQ(column(u"lane_no"_s), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s}));
    EXPECT_EQ(column(u"fin_time"_s).at(3), u""_s);
    EXPECT_EQ(column(u"pre_time"_s).at(3), dec(u"11.31"_s));
}

// The limit applies to each block by itself: two prelim runners, two finalists, both relays and
// Lewis. Moore fouled and has no place, so he drops out as well.
TEST_P(ResultsReportTest, TopHowManyKeepsThePlacesWithinIt)
{
    form.options.txtTopHowMany = u"2"_s;
    ASSERT_EQ(run(), reports::ResultsReportOutcome::Printed);
    EXPECT_EQ(column(u"athrel_name"_s),
              (QStringList{u"Baker, Tom"_s, u"Adams, Tom"_s, u"Adams, Tom"_s, u"Baker, Tom"_s, u"Riverside"_s,
                           u"Northfield"_s, u"Lewis, Carl"_s}));
}

// Walks through the refusals one after the other on the same form. Each part puts back what it
// changed before the next begins, so the message checked is always that of the cause just set up.
TEST_P(ResultsReportTest, EveryWayOutHasItsMessageAndTheButtonComesBack)
{
    // Session order without a session: nothing changes, the button is not touched.
    form.options.optFormat = 2;
    EXPECT_EQ(run(), reports::ResultsReportOutcome::Refused);
    EXPECT_EQ(prompt().lastText(), u"Session order requires a session to be selected !"_s);
    // No caption was recorded, so the refusal came before the form was first told to let its
    // events run.
    EXPECT_TRUE(form.captions.isEmpty());
    form.options.optFormat = 1;

    // Nothing chosen.
    for (int row = 1; row <= 4; ++row)
        form.EventList.set(row, 0, false);
    EXPECT_EQ(run(), reports::ResultsReportOutcome::Refused);
    EXPECT_EQ(prompt().lastText(), u"No events have been selected !"_s);
    // Choosing the 100 m final again gets the run past the check above, so the next stop is the
    // empty list and, after that, the missing results.
    form.EventList.set(3, 0, true);

    // The form's own list yields nothing.
    form.emptyList = true;
    EXPECT_EQ(run(), reports::ResultsReportOutcome::NoEventsEligible);
    EXPECT_EQ(prompt().lastText(), u"No events eligible !"_s);
    EXPECT_TRUE(form.cmdCreateReportCaption.isEmpty()) << "the button reads as it was made";
    form.emptyList = false;

    // A round without any result.
    meet.execute(u"UPDATE Entry SET Fin_place = 0, Fin_Time = NULL, Ev_score = 0, Fin_heat = 0"_s);
    // The final is still chosen and in the list, but no entry has a final place, mark or heat any
    // more. The run therefore gets as far as looking for lines before it ends.
    EXPECT_EQ(run(), reports::ResultsReportOutcome::NoData);
    EXPECT_EQ(prompt().lastText(),
              u"No data for report !\rIf a selected event shows results in the Run Menu, you may need to go back to "
              u"the Run Menu and click the Ctrl-L button."_s);
    EXPECT_EQ(form.cmdCreateReportForeColor, 0);
}

// The title is set to a known word before the run. If it still reads "Before" afterwards, the
// template was looked for before the report's parameters were written.
TEST_P(ResultsReportTest, AMissingTemplateIsNamedAndNothingIsWritten)
{
    reports.execute(u"UPDATE parameters SET rept_title = 'Before'"_s);
    const QString empty = QDir(programDir()).filePath(u"noresources"_s);
    QDir().mkpath(empty);
    files::overrideResourcesFolder(empty);
    form.options.optColumn = reports::LayoutDouble;
    const reports::ResultsReportOutcome outcome = run();
    // The folder override lasts beyond the call, so it is taken back before anything is checked.
    // The outcome is kept in a variable for that reason; a later run would otherwise look for its
    // templates in the empty folder.
    files::overrideResourcesFolder(QString());
    EXPECT_EQ(outcome, reports::ResultsReportOutcome::TemplateMissing);
    EXPECT_EQ(prompt().lastText(),
              u"Can't find Results report "_s + QDir(empty).filePath(u"reports/zorvresults2col.rpt"_s));
    EXPECT_EQ(reports.selectFirst(u"SELECT rept_title FROM parameters"_s)->text(u"rept_title"_s), u"Before"_s);
}

// The folder of the target file does not exist, so the rows can be written but the file cannot.
// The outcome differs from Failed, and the message carries an error number in front of its text.
TEST_P(ResultsReportTest, AFailedPrintSaysWhy)
{
    EXPECT_EQ(run(QDir(meetDir()).filePath(u"no/such/folder/results.pdf"_s)), reports::ResultsReportOutcome::PrintFailed);
    EXPECT_TRUE(prompt().lastText().startsWith(u"Error: 20513, "_s)) << prompt().lastText().toStdString();
    EXPECT_TRUE(form.cmdCreateReportCaption.isEmpty()) << "the button reads as it was made";
}

// Dropping the relay table makes the run fail while it reads the meet. The line stored beforehand
// must be the only one left afterwards, so a run that breaks off neither clears the old report nor
// leaves rows of its own.
TEST_P(ResultsReportTest, AnErrorEndsTheRunAndLeavesTheReportAsItWas)
{
    reports.execute(u"INSERT INTO results (heat_seq, athrel_name) VALUES (1, 'Earlier report')"_s);
    meet.dropTable(u"Relay"_s);
    EXPECT_EQ(run(), reports::ResultsReportOutcome::Failed);
    EXPECT_TRUE(prompt().lastText().startsWith(u"Error: "_s)) << prompt().lastText().toStdString();
    // One message for one failure: the error must not be shown a second time on its way out.
    EXPECT_EQ(prompt().texts().size(), 1);
    EXPECT_EQ(column(u"athrel_name"_s), QStringList{u"Earlier report"_s});
    EXPECT_TRUE(form.cmdCreateReportCaption.isEmpty()) << "the button reads as it was made";
    EXPECT_FALSE(form.hourglass);
}

TEST_P(ResultsReportTest, TeamScoreSettingsComeBackEvenWhenTheScoresFail)
{
    form.options.chkPref[reports::PrefTeamPoints] = true;
    form.options.optSex = 3;
    form.settingsToWatch = &settings();
    ASSERT_EQ(run(), reports::ResultsReportOutcome::Printed);
    // Both sexes are asked for, women first. This is checked before the second run, which adds to
    // the same list.
    EXPECT_EQ(form.teamScoreCalls, (QStringList{u"F0"_s, u"M0"_s}));
    EXPECT_TRUE(form.settingsSeen);
    EXPECT_FALSE(settings().useeventsex_teamscore);

    // Set to true before the failing run, so that the two settings have to come back to different
    // values. Resetting both to false would pass for the first setting but not for this one.
    settings().thrucurrentevt_teamscore = true;
    form.failTeamScores = true;
    EXPECT_EQ(run(), reports::ResultsReportOutcome::Failed);
    EXPECT_EQ(prompt().lastText(), u"Error: No current record."_s);
    EXPECT_FALSE(settings().useeventsex_teamscore);
    EXPECT_TRUE(settings().thrucurrentevt_teamscore);
}

// The hook clicks the same button again while the first run is letting events through. Both clicks
// must go to one builder, because a second builder would know nothing of the run in progress; this
// is why run() is not used here.
TEST_P(ResultsReportTest, ASecondClickDuringARunIsIgnored)
{
    report::ReportEngine control;
    reports::ResultsReportContext context{meet, reports, settings(), services(), labels, printing, control, header, prompt(), pdf(u"run"_s)};
    reports::ResultsReportBuilder builder(form, context);
    std::optional<reports::ResultsReportOutcome> second;
    form.onEvents = [&] {
        if (!second)
            second = builder.cmdCreateReport_Click();
    };
    EXPECT_EQ(builder.cmdCreateReport_Click(), reports::ResultsReportOutcome::Printed);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(*second, reports::ResultsReportOutcome::Ignored);
    // 6 + 3 + 2 + 2 lines, without the two team score rows since team points are not asked for.
    // The ignored click neither added lines nor disturbed those of the first run.
    EXPECT_EQ(results().size(), size_t(13));
}

TEST_P(ResultsReportTest, TheFormsOwnProceduresAreAskedForBeforeAnythingChanges)
{
    reports.execute(u"UPDATE parameters SET rept_title = 'Before'"_s);
    ProvidesNothing standIn;
    standIn.EventList = form.EventList;
    report::ReportEngine control;
    reports::ResultsReportContext context{meet, reports, settings(), services(), labels, printing, control, header, prompt(), pdf(u"run"_s)};
    reports::ResultsReportBuilder builder(standIn, context);
    EXPECT_EQ(builder.cmdCreateReport_Click(), reports::ResultsReportOutcome::Refused);
    EXPECT_EQ(prompt().lastText(), common::NotCompletedMessage());
    EXPECT_TRUE(standIn.cmdCreateReportCaption.isEmpty()) << "the button reads as it was made";
    EXPECT_EQ(reports.selectFirst(u"SELECT rept_title FROM parameters"_s)->text(u"rept_title"_s), u"Before"_s);

    // Results by heat is the builder's own list: it runs.
    standIn.options.optStyle = reports::StyleResultsByHeat;
    EXPECT_EQ(builder.cmdCreateReport_Click(), reports::ResultsReportOutcome::Printed);
}

// Three layouts hand the report to a writer of the form instead of printing it. The masters news
// layout does both when no disk file is asked for: its writer runs and the outcome is still
// Printed. The Courier layout uses no writer and simply prints.
TEST_P(ResultsReportTest, WritersInsteadOfThePrintout)
{
    struct Case {
        int layout;
        QStringList writers;
        reports::ResultsReportOutcome outcome;
        bool diskFile;
    };
    const Case cases[] = {
        {reports::LayoutFlatHtml, {u"html"_s}, reports::ResultsReportOutcome::Written, false},
        {reports::LayoutApNews, {u"ap"_s}, reports::ResultsReportOutcome::Written, false},
        {reports::LayoutUsMastNews, {u"masters"_s}, reports::ResultsReportOutcome::Written, true},
        {reports::LayoutUsMastNews, {u"masters"_s}, reports::ResultsReportOutcome::Printed, false},
        {reports::LayoutSingleCourier, {}, reports::ResultsReportOutcome::Printed, false},
    };
    for (const Case& c : cases) {
        // The form keeps its list between runs, so without clearing it the second case would see
        // "html" as well as "ap".
        form.writers.clear();
        form.options.optColumn = c.layout;
        form.apAnswers.Accepted = true;
        form.mastersAnswers.Accepted = true;
        form.mastersAnswers.DiskFile = c.diskFile;
        EXPECT_EQ(run(), c.outcome) << c.layout;
        EXPECT_EQ(form.writers, c.writers) << c.layout;
    }
    // Checked after the last case, so it sees what the single Courier run left in the report
    // database.
    EXPECT_FALSE(reports.select(u"SELECT * FROM resultsplain"_s).empty());

    // A cancelled dialog ends the run before anything is written.
    form.apAnswers.Accepted = false;
    // The answers are turned down, so neither the writer runs nor a report is printed, and the
    // outcome is the same Refused as for a missing choice.
    form.options.optColumn = reports::LayoutApNews;
    form.writers.clear();
    EXPECT_EQ(run(), reports::ResultsReportOutcome::Refused);
    EXPECT_TRUE(form.writers.isEmpty());
}

// Goes through the one, two and three column templates and then the page breaks. Paper size 2
// makes a difference in the three column case, where it selects the A4 template.
TEST_P(ResultsReportTest, EachTemplatePrintsTheBlocksInColumns)
{
    form.options.chkPref[reports::PrefRecords] = true;
    form.options.chkPref[reports::PrefTeamPoints] = true;
    form.options.txtNumRelNames = u"4"_s;
    struct Case {
        int layout;
        int paper;
        QString templateName;
    };
    const Case cases[] = {
        {reports::LayoutSingle, 0, u"zorvresults1col"_s},
        {reports::LayoutDouble, 0, u"zorvresults2col"_s},
        {reports::LayoutTriple, 0, u"zorvresults3col"_s},
        {reports::LayoutTriple, 2, u"zorvresults3cola4"_s},
    };
    for (const Case& c : cases) {
        form.options.optColumn = c.layout;
        printing.PaperSize = c.paper;
        // Each case writes a file named after its template, so the text read back cannot be that
        // of the case before.
        const QString file = pdf(c.templateName);
        ASSERT_EQ(run(file), reports::ResultsReportOutcome::Printed) << prompt().texts().join(u'|').toStdString();
        const QString text = test::pdfText(file);
        EXPECT_TRUE(text.contains(u"Baker"_s)) << c.templateName.toStdString();
        EXPECT_LT(text.indexOf(u"Boys 100 Meter Dash"_s), text.indexOf(u"Baker"_s));
        EXPECT_LT(text.indexOf(u"Baker"_s), text.indexOf(u"Lewis"_s));
        EXPECT_TRUE(text.contains(u"Hall"_s)) << c.templateName.toStdString();
    }
    form.options.chkPref[reports::PrefRecords] = false;
    form.options.optColumn = reports::LayoutSingle;
    form.options.chkOnePerPage = true;
    ASSERT_EQ(run(pdf(u"onepage"_s)), reports::ResultsReportOutcome::Printed);
    // One event block per page: the 100 m preliminaries and final, the relay, the long jump.
    EXPECT_TRUE(test::pdfText(pdf(u"onepage"_s), 1).contains(u"Preliminaries"_s));
    // Without the page break the final would follow the six prelim lines on page 1. Its heading
    // must be missing there and be found on page 2; the relay takes page 3 and the long jump page
    // 4.
    EXPECT_FALSE(test::pdfText(pdf(u"onepage"_s), 1).contains(u"Finals"_s));
    EXPECT_TRUE(test::pdfText(pdf(u"onepage"_s), 2).contains(u"Finals"_s));
    EXPECT_TRUE(test::pdfText(pdf(u"onepage"_s), 4).contains(u"Boys Long Jump"_s));
    EXPECT_FALSE(test::pdfText(pdf(u"onepage"_s), 4).contains(u"Relay"_s));
}

} // namespace

// The edge cases below run the flat HTML layout: the rows are written, nothing is printed.
class ResultsReportCaseTest : public ResultsReportTest {
protected:
    // The base setup runs first, because it chooses the single column layout which the next line
    // replaces. A test that picks another layout itself gets the outcome Printed instead of
    // Written.
    void SetUp() override
    {
        ResultsReportTest::SetUp();
        form.options.optColumn = reports::LayoutFlatHtml;
    }
    // Only the given grid row is chosen.
    void only(int gridRow)
    {
        // Goes up to the last row and not to 4, so rows a test has added with grid() are switched
        // off as well.
        for (int row = 1; row <= form.EventList.lastRow(); ++row)
            form.EventList.set(row, 0, row == gridRow);
    }
    // Gives the first line whose name starts with the text. A runner with lines in several blocks
    // is found in the earliest, so most tests choose a single round before they use it. When
    // competitor numbers are shown the text has to begin with the padded number, as in "  101
    // Adams".
    db::Row rowOf(const QString& lastName)
    {
        for (const db::Row& row : results())
            if (row.text(u"athrel_name"_s).startsWith(lastName))
                return row;
        // Reports the failure without ending the test and hands back an empty row, so the checks
        // of the caller go on and may fail in turn.
        ADD_FAILURE() << "no line of " << lastName.toStdString();
        return {};
    }
    // Adds a second record tag, "State" with the flag "S", and one record for the event under it.
    // The flag differs from the meet record's "M", so a test can see which of the two a mark was
    // given.
    qint64 recordTag(qint64 event, float mark)
    {
        const qint64 tag = add(u"RecordTags"_s, {{u"tag_order"_s, 2}, {u"tag_name"_s, u"State"_s}, {u"tag_flag"_s, u"S"_s}});
        add(u"RecordsbyEvent"_s, {{u"tag_ptr"_s, tag}, {u"event_ptr"_s, event}, {u"tag_gender"_s, u"M"_s},
                                  {u"low_age"_s, 0}, {u"high_Age"_s, 109}, {u"Record_Time"_s, mark},
                                  {u"Record_course"_s, u"M"_s}});
        return tag;
    }
};

// A derived fixture is a suite of its own. The line for ResultsReportTest does not cover its
// tests, and without this one they would have no parameter to run with.
INSTANTIATE_TEST_SUITE_P(DecimalMarks, ResultsReportCaseTest, ::testing::Bool());

TEST_P(ResultsReportCaseTest, ARecordNeedsALegalHeatWind)
{
    settings().record_windreadings = true;
    form.options.chkPref[reports::PrefRecords] = true;
    only(3); // the 100 m final: Adams 10.85 under the meet record of 10.90
    struct Case {
        QString reading; // empty: no reading stored
        QString tag;
        QString wind;
    };
    // The limit is 2.0 and still counts as legal; +2.1 costs the record tag. No reading and "-0.0"
    // both show as "NWI" and keep the tag, a head wind keeps it too, and a reading that is no
    // number is shown as it stands.
    const Case cases[] = {
        {u"+2.1"_s, u" "_s, dec(u"+2.1"_s)}, {u"2.0"_s, u"M"_s, dec(u"+2.0"_s)},  {u""_s, u"M"_s, u"NWI"_s},
        {u"-0.0"_s, u"M"_s, u"NWI"_s},       {u"-3.5"_s, u"M"_s, dec(u"-3.5"_s)}, {u"w"_s, u"M"_s, u"w"_s},
    };
    for (const Case& c : cases) {
        // Takes away the reading of the case before. Otherwise heat 1 would have two, and the case
        // without a reading would not be one.
        meet.execute(u"DELETE FROM Windreading"_s);
        if (!c.reading.isEmpty())
            add(u"Windreading"_s, {{u"event_ptr"_s, dash}, {u"Mult_ptr"_s, 0}, {u"Heat_no"_s, 1}, {u"Rnd_ltr"_s, u"F"_s},
                                   {u"wind_reading"_s, c.reading}});
        ASSERT_EQ(run(), reports::ResultsReportOutcome::Written);
        EXPECT_EQ(rowOf(u"Adams"_s).text(u"fin_course"_s), c.tag) << c.reading.toStdString();
        // Readings print signed, with the decimal separator of the marks.
        EXPECT_EQ(rowOf(u"Adams"_s).text(u"res_wind"_s), c.wind) << c.reading.toStdString();
        EXPECT_EQ(rowOf(u"Adams"_s).text(u"item_type"_s), u"B"_s);
        // The mark a following wind over 2.0 helped is marked wind-aided.
        EXPECT_EQ(rowOf(u"Adams"_s).text(u"fin_time"_s).trimmed().endsWith(u'w'), c.reading == u"+2.1"_s)
            << rowOf(u"Adams"_s).text(u"fin_time"_s).toStdString();
    }
}

TEST_P(ResultsReportCaseTest, AJumpRecordNeedsALegalAttemptWind)
{
    settings().record_windreadings = true;
    form.options.chkPref[reports::PrefRecords] = true;
    // A jump record is beaten by the longer mark: Lewis jumps 6.55 against a record of 6.50 and
    // earns the "S".
    recordTag(jump, 6.50f);
    only(1);
    struct Case {
        QString wind;
        QString tag;
        QString shown;
    };
    // The wind belongs to the jumper's own entry here, not to a heat. The reading "2,1" gets
    // neither a tag nor a sign and is shown unchanged, and of the four only "+2.1" adds the "w" to
    // the mark.
    const Case cases[] = {
        {u"+2.1"_s, u" "_s, dec(u"+2.1"_s)}, {u"2.0"_s, u"S"_s, dec(u"+2.0"_s)}, {u"-0.0"_s, u"S"_s, u"NWI"_s},
        {u"2,1"_s, u" "_s, u"2,1"_s},
    };
    for (const Case& c : cases) {
        // Place 1 is Lewis, so the update touches one entry. Each case overwrites the wind of the
        // one before, and nothing needs to be deleted.
        meet.execute(u"UPDATE Entry SET Fin_wind = ? WHERE Event_ptr = ? AND Fin_place = 1"_s, {c.wind, jump});
        ASSERT_EQ(run(), reports::ResultsReportOutcome::Written);
        EXPECT_EQ(rowOf(u"Lewis"_s).text(u"fin_course"_s), c.tag) << c.wind.toStdString();
        EXPECT_EQ(rowOf(u"Lewis"_s).text(u"res_wind"_s), c.shown) << c.wind.toStdString();
        EXPECT_EQ(rowOf(u"Lewis"_s).text(u"fin_time"_s).trimmed(), dec(c.wind == u"+2.1"_s ? u"6.55mw"_s : u"6.55m"_s));
    }
}

TEST_P(ResultsReportCaseTest, StandardTagsGoToTheHardestStandardMet)
{
    form.options.chkPref[reports::PrefStandards] = true;
    const qint64 a = add(u"TagNames"_s, {{u"tag_name"_s, u"AQ"_s}, {u"for_timestd"_s, true}});
    const qint64 b = add(u"TagNames"_s, {{u"tag_name"_s, u"PQ"_s}, {u"for_timestd"_s, true}});
    // The standards are 10.90 for "AQ" and 11.00 for "PQ". Adams with 10.85 meets both and is
    // given the harder one, Baker with 10.95 meets "PQ" alone, and Clark with 11.20 meets neither.
    for (const auto& [tag, mark] : {std::pair{a, 10.90f}, std::pair{b, 11.00f}})
        add(u"TimeStd"_s, {{u"tag_ptr"_s, tag}, {u"event_ptr"_s, dash}, {u"tag_gender"_s, u"M"_s}, {u"low_age"_s, 0},
                           {u"high_Age"_s, 109}, {u"tag_time"_s, mark}, {u"tag_course"_s, u"M"_s}});
    only(3);
    ASSERT_EQ(run(), reports::ResultsReportOutcome::Written);
    EXPECT_EQ(rowOf(u"Adams"_s).text(u"fin_timestd"_s), u"AQ"_s);
    EXPECT_EQ(rowOf(u"Baker"_s).text(u"fin_timestd"_s), u"PQ"_s);
    EXPECT_EQ(rowOf(u"Clark"_s).text(u"fin_timestd"_s), u" "_s);
    EXPECT_EQ(rowOf(u"Adams"_s).text(u"item_type"_s), u"C"_s);
}

TEST_P(ResultsReportCaseTest, MarksInFrontOfTheFinalMark)
{
    form.options.chkPref[reports::PrefTeamPoints] = true;
    only(3);
    // Gives Adams everything that can stand in front of a mark: "X" from Fin_exh, "x" from the
    // points place 999 and "J" from the judge's score field, printed in that order as "XxJ10.52".
    meet.execute(u"UPDATE Entry SET Fin_Time = 10.52, Fin_ptsplace = 999, JDEv_score = -1, Fin_exh = 'X' "
                 u"WHERE Event_ptr = ? AND Fin_place = 1"_s,
                 {dash});
    meet.execute(u"UPDATE Entry SET JDEv_score = 4.5 WHERE Event_ptr = ? AND Fin_place = 2"_s, {dash});
    struct Case {
        bool suppressSmallX;
        bool suppressJ;
        QString adams;
        QString baker;
    };
    // Each setting takes away its own letter and leaves the rest. Without the small x Adams reads
    // "XJ10.52", without the J he reads "Xx10.52".
    const Case cases[] = {
        {false, false, u"XxJ10.52"_s, u"J10.95"_s},
        {true, false, u"XJ10.52"_s, u"J10.95"_s},
        {false, true, u"Xx10.52"_s, u"10.95"_s},
    };
    for (const Case& c : cases) {
        settings().suppress_smallx = c.suppressSmallX;
        settings().suppress_jd = c.suppressJ;
        ASSERT_EQ(run(), reports::ResultsReportOutcome::Written);
        EXPECT_EQ(rowOf(u"Adams"_s).text(u"fin_time"_s), dec(c.adams));
        EXPECT_EQ(rowOf(u"Baker"_s).text(u"fin_time"_s), dec(c.baker));
        // A JDEv_score of -1 leaves Adams with 0 points and not the 10 stored in Ev_score, while
        // Baker's 4.5 replaces his 8. Hiding the J in the third case changes the mark and not
        // these points.
        EXPECT_EQ(rowOf(u"Adams"_s).toDouble(u"team_points"_s), 0.0);
        EXPECT_EQ(rowOf(u"Baker"_s).toDouble(u"team_points"_s), 4.5);
    }
}

TEST_P(ResultsReportCaseTest, RelayLegsMakeTheLineTaller)
{
    only(2);
    // Eight legs for the second relay, so that its height is read on a line of its own.
    const qint64 second = meet.selectFirst(u"SELECT Relay_no FROM Relay WHERE Team_no = ?"_s, {northfield})->toLong(u"Relay_no"_s);
    // Each leg needs an athlete of his own, made here with the team and the position in his name.
    // Eight legs allow the same relay to be printed with any number of names up to that.
    for (int leg = 1; leg <= 8; ++leg)
        add(u"RelayNames"_s, {{u"Event_ptr"_s, relay}, {u"Relay_no"_s, second}, {u"Pos_no"_s, leg}, {u"Event_round"_s, u"F"_s},
                              {u"Ath_no"_s, athlete(u"Leg%1"_s.arg(leg), u"Al"_s, northfield, 15, 0)}, {u"Team_no"_s, northfield}});
    struct Case {
        int layout;
        QString legs;
        double height;
    };
    // The line itself counts 1. In the flat layout four legs share a row of 0.89: four legs give
    // 1.89, eight give 1 + 2 x 0.89 = 2.78. In two and three columns a row of height 1 holds two
    // legs: one leg gives 2, four give 3 and eight give 5.
    const Case cases[] = {
        {reports::LayoutFlatHtml, u"4"_s, 1.89}, {reports::LayoutFlatHtml, u"8"_s, 2.78}, {reports::LayoutFlatHtml, u"0"_s, 1},
        {reports::LayoutDouble, u"4"_s, 3},      {reports::LayoutDouble, u"1"_s, 2},      {reports::LayoutTriple, u"8"_s, 5},
    };
    for (const Case& c : cases) {
        form.options.optColumn = c.layout;
        form.options.txtNumRelNames = c.legs;
        // The layouts end differently, Written for the flat one and Printed for the columns, so
        // the check is only that the run did not fail.
        ASSERT_NE(run(), reports::ResultsReportOutcome::Failed) << prompt().lastText().toStdString();
        // Three columns name a relay by its team's abbreviation.
        EXPECT_NEAR(rowOf(c.layout == reports::LayoutTriple ? u"NOR"_s : u"Northfield"_s).toDouble(u"look_ahead"_s), c.height, 0.001) << c.layout << " " << c.legs.toStdString();
    }
}

TEST_P(ResultsReportCaseTest, HeatHeadingsByKindOfRound)
{
    form.options.optStyle = reports::StyleResultsByHeat;
    settings().record_windreadings = true;
    // The reading is stored for heat 1 of the final. The prelims have a heat 1 too and must show
    // "NWI", so the round is part of the lookup and not just the heat number.
    add(u"Windreading"_s, {{u"event_ptr"_s, dash}, {u"Mult_ptr"_s, 0}, {u"Heat_no"_s, 1}, {u"Rnd_ltr"_s, u"F"_s},
                           {u"wind_reading"_s, u"+0.8"_s}});
    struct Case {
        int gridRow;
        QString lastName;
        QString header;
    };
    // The word depends on the kind of round: "Flight" for a field event, "Section" for the final
    // of the 100 m, "Heat" for its prelims. The long jump has a single round, so its heading names
    // none and shows no wind.
    const Case cases[] = {
        {1, u"Lewis"_s, u"Flight  1  "_s},
        {3, u"Adams"_s, u"Section  1 Finals   Wind: "_s + dec(u"+0.8"_s)},
        {4, u"Evans"_s, u"Heat  1 Preliminaries   Wind: NWI"_s},
    };
    for (const Case& c : cases) {
        only(c.gridRow);
        ASSERT_EQ(run(), reports::ResultsReportOutcome::Written);
        EXPECT_EQ(rowOf(c.lastName).text(u"Div_Header"_s), c.header);
    }
    // A long translated heading is cut to the 70 characters its field holds.
    reports::MainLanguageLabels longWords;
    // 60 letters leave room for 10 more characters, and "  1 Prelim" is exactly that long. The
    // wind that would follow is cut off altogether.
    longWords.set({{u"l_Heat"_s, QString(60, u'H')}}, {});
    // run() builds its context anew with the fixture's labels, so the replaced words take effect
    // from the next run on.
    labels = longWords;
    only(4);
    ASSERT_EQ(run(), reports::ResultsReportOutcome::Written);
    EXPECT_EQ(rowOf(u"Evans"_s).text(u"Div_Header"_s), QString(60, u'H') + u"  1 Prelim"_s);
}

TEST_P(ResultsReportCaseTest, HeadingHeightsCountOncePerBlockAndLayout)
{
    struct Case {
        int layout;
        double first;  // 1 line + head + heading + advancement line
        double second;
    };
    form.options.chkPref[reports::PrefAdvanceFormula] = true;
    // The terms are the line itself, the block head, the round heading and the advancement line.
    // One column comes to 5.9, two columns to 6.0 and three to 6.1; the flat layout has no height
    // for head and heading and comes to 2.2.
    const Case cases[] = {
        {reports::LayoutSingle, 1 + 2.7 + 1.0 + 1.2, 1},
        {reports::LayoutDouble, 1 + 2.6 + 1.2 + 1.2, 1},
        {reports::LayoutTriple, 1 + 2.7 + 1.2 + 1.2, 1},
        {reports::LayoutFlatHtml, 1 + 0 + 0 + 1.2, 1},
    };
    only(4);
    for (const Case& c : cases) {
        form.options.optColumn = c.layout;
        ASSERT_NE(run(), reports::ResultsReportOutcome::Failed);
        const std::vector<db::Row> rows = results();
        ASSERT_GE(rows.size(), size_t(2));
        EXPECT_NEAR(rows[0].toDouble(u"look_ahead"_s), c.first, 0.001) << c.layout;
        EXPECT_NEAR(rows[1].toDouble(u"look_ahead"_s), c.second, 0.001) << c.layout;
    }
    // A masters meet's block head is 1.1 lines shorter.
    settings().Meet_class = 6;
    form.options.optColumn = reports::LayoutSingle;
    ASSERT_NE(run(), reports::ResultsReportOutcome::Failed);
    EXPECT_NEAR(results()[0].toDouble(u"look_ahead"_s), 1 + 1.6 + 1.0 + 1.2, 0.001);
}

TEST_P(ResultsReportCaseTest, ARenumberedFinalKeepsItsOwnHeatsWind)
{
    settings().record_windreadings = true;
    // Column 24 marks the row as one age group, and the heats of such a final are numbered from 1
    // again on the report.
    form.EventList.set(3, 24, true); // the final of one age group
    only(3);
    meet.execute(u"UPDATE Entry SET Fin_heat = 3 WHERE Event_ptr = ? AND Fin_place IN (1, 2)"_s, {dash});
    meet.execute(u"UPDATE Entry SET Fin_heat = 4 WHERE Event_ptr = ? AND Fin_place = 3"_s, {dash});
    // The stored heats 3 and 4 print as 1 and 2, but their wind has to be looked up under the
    // stored numbers. The reading of +9.9 for heat 1 would turn up in Adams's line if the new
    // number were used.
    for (const auto& [heat, reading] : {std::pair{1, u"+9.9"_s}, std::pair{3, u"+0.5"_s}, std::pair{4, u"+1.5"_s}})
        add(u"Windreading"_s, {{u"event_ptr"_s, dash}, {u"Mult_ptr"_s, 0}, {u"Heat_no"_s, heat}, {u"Rnd_ltr"_s, u"F"_s},
                               {u"wind_reading"_s, reading}});
    ASSERT_EQ(run(), reports::ResultsReportOutcome::Written);
    EXPECT_EQ(rowOf(u"Adams"_s).toLong(u"realheat_no"_s), 1);
    EXPECT_EQ(rowOf(u"Clark"_s).toLong(u"realheat_no"_s), 2);
    EXPECT_EQ(rowOf(u"Adams"_s).text(u"res_wind"_s), dec(u"+0.5"_s));
    EXPECT_EQ(rowOf(u"Clark"_s).text(u"res_wind"_s), dec(u"+1.5"_s));
    EXPECT_EQ(rowOf(u"Clark"_s).text(u"Div_Header"_s), u"Finals"_s);
}

// Heat numbers may have three digits. With heat 120 Adams still has to be listed, find the reading
// of his heat and, the wind of +1.1 being legal, keep his record tag.
TEST_P(ResultsReportCaseTest, AHeatAboveNinetyNineOfAWindRoundIsListed)
{
    settings().record_windreadings = true;
    form.options.chkPref[reports::PrefRecords] = true;
    only(3);
    meet.execute(u"UPDATE Entry SET Fin_heat = 120 WHERE Event_ptr = ? AND Fin_place = 1"_s, {dash});
    add(u"Windreading"_s, {{u"event_ptr"_s, dash}, {u"Mult_ptr"_s, 0}, {u"Heat_no"_s, 120}, {u"Rnd_ltr"_s, u"F"_s},
                           {u"wind_reading"_s, u"+1.1"_s}});
    ASSERT_EQ(run(), reports::ResultsReportOutcome::Written) << prompt().lastText().toStdString();
    EXPECT_EQ(rowOf(u"Adams"_s).text(u"fin_course"_s), u"M"_s);
    EXPECT_EQ(rowOf(u"Adams"_s).text(u"res_wind"_s), dec(u"+1.1"_s));
}

TEST_P(ResultsReportCaseTest, RowFieldsOfALine)
{
    settings().suppress_UNATeamName = true;
    settings().Use_AltTeamAbbr = true;
    // Northfield becomes the team "UNA", whose name, short name and abbreviation are all to be
    // left blank. Riverside has no alternative abbreviation stored, so it falls back to its usual
    // "RIV" although alternatives are switched on.
    meet.execute(u"UPDATE Team SET Team_abbr = 'UNA', Team_altabbr = 'UNA' WHERE Team_no = ?"_s, {northfield});
    meet.execute(u"UPDATE Athlete SET Last_name = ?, First_name = ? WHERE Last_name = 'Clark'"_s,
                 {QString(20, u'C'), QString(20, u'F')});
    form.options.chkPref[reports::PrefCompetitorNumber] = true;
    settings().show_AgeGrade = true;
    meet.execute(u"UPDATE Entry SET Fin_agegrade = 10.2, Fin_percent = 85.5, Fin_note = ' lean ' "
                 u"WHERE Event_ptr = ? AND Fin_place = 1"_s,
                 {dash});
    only(3);
    ASSERT_EQ(run(), reports::ResultsReportOutcome::Written);
    // The number is set to the right in five places and followed by a blank, so 101 gives "  101
    // Adams". The name is then filled up to the full 44 characters of the column.
    const db::Row adams = rowOf(u"  101 Adams"_s);
    EXPECT_EQ(adams.text(u"athrel_name"_s).size(), 44);
    EXPECT_EQ(adams.text(u"team_abbr"_s), u"RIV"_s);
    EXPECT_EQ(adams.text(u"res_agegrade"_s), dec(u"10.20"_s));
    EXPECT_EQ(adams.text(u"res_percent"_s), dec(u"85.50%"_s));
    EXPECT_EQ(adams.text(u"res_note"_s), u"lean"_s);
    EXPECT_EQ(adams.text(u"comp_no"_s), u"101"_s);
    const db::Row baker = rowOf(u"  102 Baker"_s);
    EXPECT_EQ(baker.text(u"team_name"_s), u" "_s);
    EXPECT_EQ(baker.text(u"team_abbr"_s), u" "_s);
    EXPECT_EQ(baker.text(u"team_short"_s), u" "_s);
    // A long name is cut to the 44 characters of the column.
    EXPECT_EQ(rowOf(u"  103 CCC"_s).text(u"athrel_name"_s), (u"  103 "_s + QString(20, u'C') + u", "_s + QString(20, u'F')).left(44));
    EXPECT_EQ(adams.toLong(u"realevent_ptr"_s), dash);
    EXPECT_EQ(adams.text(u"evt_stroke"_s), u"A"_s);
    EXPECT_EQ(adams.text(u"event_numltr"_s), u"1"_s);
}

TEST_P(ResultsReportCaseTest, ABlockWithoutDivisionHasNoDivisionRecords)
{
    settings().Meet_meettype = 2;
    services().divisions = {{1, u"V"_s, u"Varsity"_s}};
    form.options.chkPref[reports::PrefRecords] = true;
    // Puts the 100 m final into division 1 while the long jump keeps "0", no division. Both events
    // get a record of division "V" below, so the difference in the outcome comes from the grid row
    // and not from the stored records.
    form.EventList.set(3, 25, u"1"_s);
    for (qint64 event : {dash, jump})
        add(u"RecordsbyEvent"_s, {{u"tag_ptr"_s, 1}, {u"event_ptr"_s, event}, {u"tag_gender"_s, u"M"_s}, {u"low_age"_s, 0},
                                  {u"high_Age"_s, 109}, {u"Div_abbr"_s, u"V"_s}, {u"Record_Time"_s, 7.5f},
                                  {u"Record_course"_s, u"M"_s}});
    for (int row = 1; row <= 4; ++row)
        form.EventList.set(row, 0, row == 1 || row == 3);
    ASSERT_EQ(run(), reports::ResultsReportOutcome::Written);
    // Block 1 is the 100 m final of division V, block 2 the long jump of no division.
    EXPECT_EQ(reports.select(u"SELECT * FROM records WHERE event_ptr = 1"_s).size(), size_t(1));
    EXPECT_TRUE(reports.select(u"SELECT * FROM records WHERE event_ptr = 2"_s).empty());
}

TEST_P(ResultsReportCaseTest, ASubEventTakesTheDivisionOfTheCombinedEventsEntry)
{
    settings().Meet_meettype = 4;
    // The 100 m dash here is a part of a combined event. The division is stored in the athlete's
    // entry for the whole event, while heat, place, time and points are in the row of the part.
    const qint64 combined = add(u"Event"_s, event(5, u"1"_s, 0, 1, u"M"_s, {}));
    const qint64 sub = add(u"Eventmulti"_s, {{u"MultiEvent_no"_s, 1}, {u"Event_ptr"_s, combined}, {u"Trk_Field"_s, u"T"_s},
                                             {u"Res_Meas"_s, u"M"_s}, {u"Event_stroke"_s, u"A"_s}, {u"Event_dist"_s, 100}});
    struct Decathlete {
        QString last;
        int division;
        float time;
        int points;
    };
    // North is in division 1 and South in division 2. South has the faster time and more points,
    // so he would be sure to appear if the division were not looked up.
    for (const Decathlete& d : {Decathlete{u"North"_s, 1, 11.1f, 850}, Decathlete{u"South"_s, 2, 10.9f, 890}}) {
        const qint64 ath = athlete(d.last, u"Dan"_s, riverside, 17, 0);
        add(u"Entry"_s, {{u"Event_ptr"_s, combined}, {u"Ath_no"_s, ath}, {u"Div_no"_s, d.division}});
        add(u"Entrymulti"_s, {{u"Event_ptr"_s, combined}, {u"Mult_ptr"_s, sub}, {u"Ath_no"_s, ath}, {u"Fin_heat"_s, 1},
                              {u"Fin_place"_s, d.division}, {u"Fin_time"_s, d.time}, {u"Fin_points"_s, d.points}});
    }
    grid(combined, 5, u"F"_s, u"Decathlon 100 Meter Dash"_s, 1, 100, u"A"_s, u"I"_s);
    const int row = form.EventList.lastRow();
    form.EventList.set(row, 25, u"1"_s);
    // Column 28 carries the key of the part. With the "0" that grid() puts there, the row would
    // stand for the combined event itself.
    form.EventList.set(row, 28, QString::number(sub));
    only(row);
    ASSERT_EQ(run(), reports::ResultsReportOutcome::Written) << prompt().lastText().toStdString();
    EXPECT_EQ(column(u"athrel_name"_s), QStringList{u"North, Dan"_s});
    // The points column shows the 850 the dash earned in the combined event's scoring, although no
    // team score is stored for it.
    EXPECT_EQ(rowOf(u"North"_s).toDouble(u"team_points"_s), 850.0);
    EXPECT_EQ(rowOf(u"North"_s).toLong(u"multi_ptr"_s), sub);
}

TEST_P(ResultsReportCaseTest, TheReportHeader)
{
    settings().Meet_start = QDate(2026, 5, 9);
    settings().Meet_end = QDate(2026, 5, 10);
    // The session list counts rows from 1 and holds the name in column 3. SessionRow 2 picks
    // "Saturday Finals", which goes into the title behind "Results - ".
    form.SessionList.redim(1, 2, 0, 3);
    form.SessionList.set(2, 3, u"Saturday Finals"_s);
    form.SessionRow = 2;
    form.options.chkPref[reports::PrefCompetitorNumber] = true;
    form.options.txtNumRelNames = u"2"_s;
    form.options.chkOnePerPage = true;
    form.options.optDateTime = 1;
    // Reads the parameters afresh at each call. A row kept from the first run would still show the
    // old title after the second.
    const auto parameters = [&] { return *reports.selectFirst(u"SELECT * FROM parameters"_s); };
    ASSERT_EQ(run(), reports::ResultsReportOutcome::Written);
    EXPECT_EQ(parameters().text(u"rept_title"_s), u"Results - Saturday Finals"_s);
    EXPECT_EQ(parameters().text(u"id_comp_none"_s), u"C"_s);
    EXPECT_EQ(parameters().text(u"incl_datetime"_s), u"D"_s);
    EXPECT_TRUE(parameters().toBool(u"incl_rnames"_s));
    EXPECT_TRUE(parameters().toBool(u"sep_pages"_s));
    EXPECT_FALSE(parameters().toBool(u"suppress_colheader"_s));

    // A masters meet with age grading names its factors; the masters news layout writes the
    // meet's name, place and dates and no competitor numbers.
    settings().Meet_class = 6;
    settings().show_AgeGrade = true;
    settings().stdevt_oneyragegrade = true;
    form.options.optColumn = reports::LayoutUsMastNews;
    form.mastersAnswers = {true, true, true, true, true, true, false, false};
    ASSERT_EQ(run(), reports::ResultsReportOutcome::Written);
    EXPECT_EQ(parameters().text(u"rept_title"_s), u"Results - Saturday Finals - Age Grading: 1 Yr Indiv & 1 yr Multi"_s);
    EXPECT_EQ(parameters().text(u"header_1"_s), u"County Championships"_s);
    EXPECT_EQ(parameters().text(u"header_2"_s), u"Riverside Stadium"_s);
    EXPECT_EQ(parameters().text(u"header_3"_s), u"5/9/2026 - 5/10/2026"_s);
    // The option for competitor numbers is still on from the first run, but the masters news
    // layout overrules it.
    EXPECT_EQ(parameters().text(u"id_comp_none"_s), u"N"_s);
    EXPECT_TRUE(parameters().toBool(u"suppress_colheader"_s));
}

TEST_P(ResultsReportTest, ABlockHeadNeverEndsAColumn)
{
    // Twenty blocks of the 100 m preliminaries, with their comment and record lines: several pages.
    form.options.chkPref[reports::PrefRecords] = true;
    form.options.chkPref[reports::PrefComments] = true;
    form.options.chkPref[reports::PrefAdvanceFormula] = true;
    common::GridArray& g = form.EventList;
    // Copies row 4 with all its columns while it is still marked as chosen. The four original rows
    // are switched off after that; the other way round the twenty copies would be switched off as
    // well, and the run would be refused.
    for (int copy = 0; copy < 20; ++copy) {
        g.redimPreserve(g.lastRow() + 1);
        for (int column = 0; column <= 29; ++column)
            g.set(g.lastRow(), column, g.value(4, column));
    }
    for (int row = 1; row <= 4; ++row)
        g.set(row, 0, false);
    for (int layout : {reports::LayoutSingle, reports::LayoutDouble}) {
        form.options.optColumn = layout;
        const QString file = pdf(u"long"_s + QString::number(layout));
        ASSERT_EQ(run(file), reports::ResultsReportOutcome::Printed);
        // pdftotext ends every page with a form feed.
        const QStringList pages = test::pdfText(file).split(u'\f', Qt::SkipEmptyParts);
        for (qsizetype page = 0; page < pages.size(); ++page) {
            // The last block head of the page is followed on it by its heading and first line.
            const qsizetype head = pages.at(page).lastIndexOf(u"Boys 100 Meter Dash"_s);
            // A page may hold nothing but the lines of a block begun earlier, in which case there
            // is no head to check. Where there is one, Baker has to follow it on the same page, as
            // he is the first line of each block.
            if (head >= 0) {
                EXPECT_GE(pages.at(page).indexOf(u"Baker, Tom"_s, head), 0) << "layout " << layout << " page " << page + 1;
            }
        }
        // Makes sure the blocks really ran over a page break; on a single page the check above
        // would prove little.
        EXPECT_GE(pages.size(), layout == reports::LayoutSingle ? 3 : 2);
    }
}

// A final too long for one column: every column it goes on in opens with its title, marked as
// continued, its round heading and its column heads; a relay's legs stay with their team.
TEST_P(ResultsReportTest, AnEventThatGoesOnIsHeadedAgainInEveryColumn)
{
    form.options.txtNumRelNames = u"4"_s;
    // The places run from 2 to 131 behind Lewis, and the marks fall from 6.49 to 5.20 with them.
    // The number in the name has three digits, so that searching for one jumper does not also find
    // another whose number begins alike.
    for (int i = 1; i <= 130; ++i)
        add(u"Entry"_s, {{u"Event_ptr"_s, jump}, {u"Ath_no"_s, athlete(u"Jumper%1"_s.arg(i, 3, 10, QLatin1Char('0')),
                                                                      u"Al"_s, i % 2 ? riverside : northfield, 17, 0)},
                         {u"Fin_heat"_s, 1}, {u"Fin_place"_s, i + 1}, {u"Fin_Time"_s, 6.5f - i / 100.0f}});
    for (int layout : {reports::LayoutSingle, reports::LayoutDouble}) {
        SCOPED_TRACE(layout);
        form.options.optColumn = layout;
        const QString file = pdf(u"continued"_s + QString::number(layout));
        ASSERT_EQ(run(file), reports::ResultsReportOutcome::Printed) << prompt().texts().join(u'|').toStdString();
        const QStringList pages = test::pdfText(file).split(u'\f', Qt::SkipEmptyParts);
        ASSERT_GE(pages.size(), 2);
        // The first column starts the event; a second column on the first page goes on with it.
        const QString first = layout == reports::LayoutSingle ? pages.at(0) : test::pdfText(file, 1, QRectF(36, 0, 261, 792));
        EXPECT_FALSE(first.contains(u"(continued)"_s)) << first.toStdString();
        if (layout == reports::LayoutDouble) {
            // The rectangles take one column each: the left one runs from 36 to 297 across the
            // page, the right one from 315 to 576. Text of the whole page would not tell in which
            // column "(continued)" stands.
            EXPECT_TRUE(test::pdfText(file, 1, QRectF(315, 0, 261, 792)).contains(u"(continued)"_s));
        }
        for (qsizetype page = 1; page < pages.size(); ++page) {
            // Under the page heading: the event's title with "(continued)", then its column heads.
            QStringList lines = pages.at(page).split(u'\n', Qt::SkipEmptyParts);
            // Matching a string list against an expression asks for the whole line, hence the ".*"
            // on both sides. The result is asserted before the lines below it are read by
            // position.
            const qsizetype title = lines.indexOf(QRegularExpression(u".*Event 3 +Boys Long Jump.*"_s));
            ASSERT_GE(title, 0) << pages.at(page).toStdString();
            EXPECT_TRUE(lines.at(title).contains(u"(continued)"_s)) << lines.at(title).toStdString();
            // The long jump has one round and so no round heading: the column heads come straight
            // after the title and the first jumper after them.
            EXPECT_TRUE(lines.at(title + 1).contains(QRegularExpression(u"Name +Age +Team"_s))) << lines.at(title + 1).toStdString();
            EXPECT_TRUE(lines.at(title + 2).contains(u"Jumper"_s)) << lines.at(title + 2).toStdString();
        }
        // The last jumper is printed exactly once, so nothing is lost or repeated where the event
        // goes on in a new column.
        EXPECT_EQ(test::pdfText(file).count(u"Jumper130"_s), 1);
    }
}

// The relay's team prints once with its letter under Relay, its legs numbered beneath it.
TEST_P(ResultsReportTest, ARelayLineShowsItsTeamLetterAndLegs)
{
    form.options.txtNumRelNames = u"4"_s;
    for (int layout : {reports::LayoutSingle, reports::LayoutDouble, reports::LayoutTriple}) {
        SCOPED_TRACE(layout);
        form.options.optColumn = layout;
        const QString file = pdf(u"relay"_s + QString::number(layout));
        ASSERT_EQ(run(file), reports::ResultsReportOutcome::Printed) << prompt().texts().join(u'|').toStdString();
        const QStringList lines = test::pdfText(file).split(u'\n', Qt::SkipEmptyParts);
        const QString name = layout == reports::LayoutTriple ? u"RIV"_s : u"Riverside"_s;
        // The whole line has to match: place, team, relay letter and time, with nothing else on
        // it. A second printing of the team's name in the same line would break the match.
        const qsizetype row = lines.indexOf(QRegularExpression(u"^ *1 +"_s + name + u" +A +"_s + dec(u"43\\.50"_s) + u" *$"_s));
        ASSERT_GE(row, 0) << lines.join(u'\n').toStdString();
        EXPECT_TRUE(lines.at(row - 1).contains(QRegularExpression(u"Team +Relay +Finals"_s))) << lines.at(row - 1).toStdString();
        // One column prints the four legs in a single line, the narrower layouts two to a line.
        // Joining two lines with a blank lets one expression check all of them.
        const QString legs = lines.mid(row + 1, layout == reports::LayoutSingle ? 1 : 2).join(u' ');
        EXPECT_TRUE(legs.contains(QRegularExpression(u"1\\) Hall, Sam 16 +2\\) Irwin, Sam 16 +3\\) Jones, Sam 16 +4\\) Kerr, Sam 16"_s)))
            << legs.toStdString();
    }
}

TEST_P(ResultsReportCaseTest, AgeGroupsOfAnEventRunForSeveral)
{
    // The event itself covers ages 9 to 14, while Lewis is 17 and Moore 16. Both lie outside it,
    // as does the boy of 8 added below.
    meet.execute(u"UPDATE Event SET Low_age = 9, High_Age = 14, Multi_age = 1 WHERE Event_ptr = ?"_s, {jump});
    int place = 2;
    // The new jumpers take places 2, 3 and 4 behind Lewis. In the last group this puts Lewis
    // before Eight, and Moore, who fouled, behind both.
    for (const auto& [name, age] : {std::pair{u"Eight"_s, 8}, std::pair{u"Ten"_s, 10}, std::pair{u"Twelve"_s, 12}})
        add(u"Entry"_s, {{u"Event_ptr"_s, jump}, {u"Ath_no"_s, athlete(name, u"Kid"_s, riverside, age, 0)},
                         {u"Fin_heat"_s, 1}, {u"Fin_place"_s, place++}, {u"Fin_Time"_s, 5.0f}});
    // The jump's grid row stands for three age groups.
    const QList<std::pair<int, int>> groups{{9, 10}, {11, 12}, {13, 14}};
    for (const auto& [low, high] : groups) {
        grid(jump, 3, u"F"_s, u"Boys Long Jump %1-%2"_s.arg(low).arg(high), 1, 0, u"M"_s, u"I"_s);
        const int row = form.EventList.lastRow();
        form.EventList.set(row, 22, QString::number(low));
        form.EventList.set(row, 23, QString::number(high));
        // Marks the row as one age group. The ages in columns 22 and 23 then decide who is listed,
        // and the three rows make blocks 1 to 3 in this order.
        form.EventList.set(row, 24, true);
    }
    for (int row = 1; row <= 4; ++row)
        form.EventList.set(row, 0, false);
    ASSERT_EQ(run(), reports::ResultsReportOutcome::Written);
    QStringList byBlock;
    for (const db::Row& row : results())
        byBlock << QString::number(row.toLong(u"event_ptr"_s)) + u" "_s + row.text(u"athrel_name"_s).section(u',', 0, 0);
    // Ages outside the event's (8, and 16 and 17 above 14) go with the oldest group.
    EXPECT_EQ(byBlock, (QStringList{u"1 Ten"_s, u"2 Twelve"_s, u"3 Lewis"_s, u"3 Eight"_s, u"3 Moore"_s}));
}

TEST_P(ResultsReportCaseTest, DivisionsByTeamKeepEachTeamInItsDivision)
{
    settings().Meet_meettype = 3;
    meet.execute(u"UPDATE Team SET Team_div = 1 WHERE Team_no = ?"_s, {riverside});
    meet.execute(u"UPDATE Team SET Team_div = 2 WHERE Team_no = ?"_s, {northfield});
    // In this type of meet an athlete belongs to the division of his team. Both rows ask for
    // division 1, which is Riverside, so Baker is missing from the final and Northfield from the
    // relay.
    for (int row : {2, 3})
        form.EventList.set(row, 25, u"1"_s);
    for (int row = 1; row <= 4; ++row)
        form.EventList.set(row, 0, row == 2 || row == 3);
    ASSERT_EQ(run(), reports::ResultsReportOutcome::Written);
    EXPECT_EQ(column(u"athrel_name"_s), (QStringList{u"Adams, Tom"_s, u"Clark, Tom"_s, u"Riverside"_s}));

    // With a team chosen only its athletes and relays are listed.
    settings().Meet_meettype = 1;
    // Back in a standard meet the division still written in the two grid rows is ignored:
    // Northfield is of division 2 and yet its final runner and its relay are listed.
    form.options.cboTeam = northfield;
    ASSERT_EQ(run(), reports::ResultsReportOutcome::Written);
    EXPECT_EQ(column(u"athrel_name"_s), (QStringList{u"Baker, Tom"_s, u"Northfield"_s}));
}

// Results by heat in a meet divided by team or by entry: the event's own row is of no division,
// so each round prints a block per division, each heat of it under its heading, as the compiled
// style prints the same rows by place.
TEST_P(ResultsReportCaseTest, ResultsByHeatInADivisionMeetPrintEachDivisionsHeats)
{
    services().divisions = {{0, u" "_s, u"All"_s}, {1, u"V"_s, u"Varsity"_s}, {2, u"JV"_s, u"Junior Varsity"_s}};
    meet.execute(u"UPDATE Team SET Team_div = 1 WHERE Team_no = ?"_s, {riverside});
    meet.execute(u"UPDATE Team SET Team_div = 2 WHERE Team_no = ?"_s, {northfield});
    // Gives each entry the division of its athlete's team. Types 3 and 4 take the division from
    // different places, the team and the entry, and with both in agreement one expected list
    // serves for the two.
    meet.execute(u"UPDATE Entry SET Div_no = (SELECT Team_div FROM Team t JOIN Athlete a ON a.Team_no = t.Team_no "
                 u"WHERE a.Ath_no = Entry.Ath_no)"_s);
    // Clark runs for Northfield: each prelim heat holds both divisions.
    meet.execute(u"UPDATE Athlete SET Team_no = ? WHERE Last_name = 'Clark'"_s, {northfield});
    // Clark's entry was given division 1 just above, when he still belonged to Riverside. It has
    // to follow his change of team, or the two meet types would list him in different divisions.
    meet.execute(u"UPDATE Entry SET Div_no = 2 WHERE Ath_no = (SELECT Ath_no FROM Athlete WHERE Last_name = 'Clark')"_s);
    for (int row = 1; row <= 4; ++row)
        form.EventList.set(row, 0, row == 3 || row == 4);
    const QStringList expected{
        u"Boys 100 Meter Dash Varsity|Heat  1 Preliminaries|Adams"_s,
        u"Boys 100 Meter Dash Varsity|Heat  1 Preliminaries|Evans"_s,
        u"Boys 100 Meter Dash Varsity|Section  1 Finals|Adams"_s,
        u"Boys 100 Meter Dash Junior Varsity|Heat  1 Preliminaries|Clark"_s,
        u"Boys 100 Meter Dash Junior Varsity|Heat  2 Preliminaries|Baker"_s,
        u"Boys 100 Meter Dash Junior Varsity|Heat  2 Preliminaries|Davis"_s,
        u"Boys 100 Meter Dash Junior Varsity|Heat  2 Preliminaries|Foster"_s,
        u"Boys 100 Meter Dash Junior Varsity|Section  1 Finals|Baker"_s,
        u"Boys 100 Meter Dash Junior Varsity|Section  1 Finals|Clark"_s};
    form.options.optStyle = reports::StyleResultsByHeat;
    for (int meetType : {3, 4, 1}) {
        SCOPED_TRACE(meetType);
        settings().Meet_meettype = meetType;
        ASSERT_EQ(run(), reports::ResultsReportOutcome::Written) << prompt().texts().join(u'|').toStdString();
        QStringList lines;
        for (const db::Row& row : results())
            lines << row.text(u"event_name"_s).trimmed() + u"|"_s + row.text(u"Div_Header"_s).trimmed() + u"|"_s
                         + row.text(u"athrel_name"_s).section(u',', 0, 0);
        // Type 1 does not divide the meet, so it gets its own check: nine lines, six from the
        // prelims and three from the final. The "|" straight after the title shows that no
        // division name was added.
        if (meetType != 1) {
            EXPECT_EQ(lines, expected);
            continue;
        }
        // A standard meet keeps each round whole under the event's own title.
        EXPECT_EQ(lines.size(), 9) << lines.join(u'\n').toStdString();
        for (const QString& line : lines)
            EXPECT_TRUE(line.startsWith(u"Boys 100 Meter Dash|"_s)) << line.toStdString();
    }
}

TEST_P(ResultsReportCaseTest, QualifierMarksGoToExactlyTheRunnersWhoGoOn)
{
    only(4); // the 100 m prelims: heat 1 Adams, Clark, Evans (places 2, 3, 5); heat 2 Baker, Davis, Foster (1, 4, 6)
    // Writes the lines as "Baker:Q", or with nothing after the colon for a runner who does not go
    // on, so order and marks are compared in one string.
    const auto marks = [this] {
        QStringList shown;
        for (const db::Row& row : results())
            shown << row.text(u"athrel_name"_s).section(u',', 0, 0) + u":"_s + row.text(u"pre_course"_s).trimmed();
        return shown.join(u' ');
    };
    // Heat winners and the next best one into a final of 3: only Clark goes on by time.
    meet.execute(u"UPDATE Event SET Top_no1 = 1, Next_Best1 = 1, Num_finlanes = 3 WHERE Event_ptr = ?"_s, {dash});
    ASSERT_EQ(run(), reports::ResultsReportOutcome::Written);
    EXPECT_EQ(marks(), u"Baker:Q Adams:Q Clark:q Davis: Evans: Foster:"_s);

    // The final's places are filled whatever the formula's next best, as its seeding fills them:
    // a final of 4 takes Davis too.
    meet.execute(u"UPDATE Event SET Num_finlanes = 4 WHERE Event_ptr = ?"_s, {dash});
    ASSERT_EQ(run(), reports::ResultsReportOutcome::Written);
    EXPECT_EQ(marks(), u"Baker:Q Adams:Q Clark:q Davis:q Evans: Foster:"_s);

    // A team's report marks its runners as the whole round decides: Davis is the second best
    // after the heat winners, Baker wins his heat.
    meet.execute(u"UPDATE Event SET Next_Best1 = 2 WHERE Event_ptr = ?"_s, {dash});
    form.options.cboTeam = northfield;
    ASSERT_EQ(run(), reports::ResultsReportOutcome::Written);
    EXPECT_EQ(marks(), u"Baker:Q Davis:q Foster:"_s);

    // Advancing by time only: the final's eight places, without a Q.
    form.options.cboTeam = 0;
    // Without places per heat no line gets a capital "Q". The four best times of the round fill
    // the four lanes, and the two heat winners are marked "q" like the others.
    meet.execute(u"UPDATE Event SET Adv_How = '1', Num_finlanes = 4 WHERE Event_ptr = ?"_s, {dash});
    ASSERT_EQ(run(), reports::ResultsReportOutcome::Written);
    EXPECT_EQ(marks(), u"Baker:q Adams:q Clark:q Davis:q Evans: Foster:"_s);
}

TEST_P(ResultsReportCaseTest, WhichUnplacedLinesAFinalLists)
{
    only(1); // the long jump, one round
    struct Case {
        QString name;
        QVariantMap fields;
        bool noShows;
        bool scratches;
        QString shown; // empty: not listed
    };
    // No-shows appear as "DNS" and scratches as "SCR", each with its own option. A disqualified
    // jumper is listed without an option and without his mark. Exhibition and unplaced lines need
    // a mark above zero, and an entry that has just a heat is not listed.
    const Case cases[] = {
        {u"Ns"_s, {{u"Fin_stat"_s, u"S"_s}}, false, false, u""_s},
        {u"Ns"_s, {{u"Fin_stat"_s, u"S"_s}}, true, false, u"DNS"_s},
        {u"Rs"_s, {{u"Fin_stat"_s, u"R"_s}}, true, false, u""_s},
        {u"Rs"_s, {{u"Fin_stat"_s, u"R"_s}}, false, true, u"SCR"_s},
        {u"Dq"_s, {{u"Fin_stat"_s, u"Q"_s}, {u"Fin_Time"_s, 6.1f}}, false, false, u"DQ"_s},
        {u"Ex"_s, {{u"Fin_Time"_s, 6.2f}, {u"Fin_exh"_s, u"X"_s}}, false, false, u"X6.20m"_s},
        {u"Ex"_s, {{u"Fin_Time"_s, 0.0f}, {u"Fin_exh"_s, u"X"_s}}, false, false, u""_s},
        {u"Np"_s, {{u"Fin_ptsplace"_s, 999}, {u"Fin_Time"_s, 6.3f}}, false, false, u"x6.30m"_s},
        {u"Sc"_s, {{u"Scr_stat"_s, true}}, false, true, u"SCR"_s},
        {u"Sc"_s, {{u"Scr_stat"_s, true}}, false, false, u""_s},
        {u"Nd"_s, {{u"Fin_heat"_s, 1}}, false, false, u""_s},
    };
    for (const Case& c : cases) {
        // Clears entries without place and status, and the next line those of earlier cases by the
        // first name "Case". Lewis has a place and Moore a status, so both stay and the event has
        // results in every case.
        meet.execute(u"DELETE FROM Entry WHERE Event_ptr = ? AND Fin_place IS NULL AND Fin_stat IS NULL"_s, {jump});
        meet.execute(u"DELETE FROM Entry WHERE Ath_no IN (SELECT Ath_no FROM Athlete WHERE First_name = 'Case')"_s);
        QVariantMap fields = c.fields;
        fields.insert(u"Event_ptr"_s, jump);
        fields.insert(u"Ath_no"_s, athlete(c.name, u"Case"_s, riverside, 17, 0));
        add(u"Entry"_s, fields);
        form.options.chkPref[reports::PrefNoShows] = c.noShows;
        form.options.chkPref[reports::PrefScratches] = c.scratches;
        ASSERT_EQ(run(), reports::ResultsReportOutcome::Written);
        // Stays empty when no line begins with the case's name, which is what an empty expected
        // text stands for.
        QString shown;
        for (const db::Row& row : results())
            if (row.text(u"athrel_name"_s).startsWith(c.name + u", Case"_s))
                shown = row.text(u"fin_time"_s);
        EXPECT_EQ(shown, dec(c.shown)) << c.name.toStdString() << " no shows " << c.noShows << " scratches " << c.scratches;
    }
}

TEST_P(ResultsReportCaseTest, EarlierRoundLinesOfAFinal)
{
    form.options.optColumn = reports::LayoutSingle; // prior results need a one-column layout
    form.options.chkPref[reports::PrefPriorResults] = true;
    only(3);
    // Foster becomes a no-show of the prelims and Evans, in the next line, an exhibition runner;
    // both lose their places. The places 6 and 5 in the conditions find one entry each as long as
    // nothing was changed before.
    meet.execute(u"UPDATE Entry SET Pre_place = 0, Pre_stat = 'S' WHERE Pre_place = 6 AND Event_ptr = ?"_s, {dash});
    meet.execute(u"UPDATE Entry SET Pre_place = 0, Pre_exh = 'X' WHERE Pre_place = 5 AND Event_ptr = ?"_s, {dash});
    struct Case {
        bool noShows;
        QStringList names;
    };
    const Case cases[] = {
        {false, {u"Adams"_s, u"Baker"_s, u"Clark"_s, u"Davis"_s, u"Evans"_s}},
        // A no-show of the round before (19998) comes ahead of its exhibition line (87777).
        {true, {u"Adams"_s, u"Baker"_s, u"Clark"_s, u"Davis"_s, u"Foster"_s, u"Evans"_s}},
    };
    for (const Case& c : cases) {
        form.options.chkPref[reports::PrefNoShows] = c.noShows;
        ASSERT_EQ(run(pdf(u"prior"_s)), reports::ResultsReportOutcome::Printed);
        QStringList names;
        for (const QString& name : column(u"athrel_name"_s))
            names << name.section(u',', 0, 0);
        EXPECT_EQ(names, c.names) << c.noShows;
        // Davis keeps his prelim place 4 in the place column, while the final mark is a blank
        // because he did not run there.
        EXPECT_EQ(rowOf(u"Davis"_s).toLong(u"lane_no"_s), 4);
        EXPECT_EQ(rowOf(u"Davis"_s).text(u"fin_time"_s), u" "_s);
        // The exhibition letter stands in the final's column although Evans has no mark in it. His
        // line belongs to the prelims all the same, as its heading shows.
        EXPECT_EQ(rowOf(u"Evans"_s).text(u"fin_time"_s), u"X "_s);
        EXPECT_EQ(rowOf(u"Evans"_s).text(u"Div_Header"_s), u"Preliminaries"_s);
        if (c.noShows) {
            EXPECT_EQ(rowOf(u"Foster"_s).text(u"pre_time"_s), u"DNS "_s);
        }
    }
}
