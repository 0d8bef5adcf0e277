/*
 * Runs the creation of a meet program as the form does, from ticked event rounds to the printed
 * PDF or the saved web page. A test fills a newly copied meet database, adds rows to the event
 * list with tick(), sets options and calls run(), which hands everything to createReport() in one
 * bundle. It then checks the outcome, the messages in the prompt, the calls recorded by the form,
 * the heatsheet and parameters rows, and the text of the PDF. List, options, form and creator live
 * as long as the test, so a second run() starts from what the first left unless the test resets
 * it. The last tests call two text functions directly, without databases.
 */
#include "reports/MeetProgramRun.h"

#include "common/EventList.h"
#include "common/HeatArray.h"
#include "platform/db/Database.h"
#include "platform/files/Folders.h"
#include "platform/report/ReportEngine.h"
#include "reports/MeetProgramEventList.h"
#include "reports/ReportDatabase.h"
#include "support/NewMeet.h"
#include "support/PdfText.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmora;
using reports::MeetProgramOutcome;
namespace pref = reports::pref;
namespace listCol = common::EventListColumn;

namespace {

// The form as a run sees it: what it was asked to show, in order.
class RecordingForm : public reports::MeetProgramForm {
public:
    // Returns what setCreateReportButton last stored, so a caption changed for the run and put
    // back afterwards can be followed from here.
    QString createReportCaption() const override { return caption; }
    // The latest values are kept for checking how the button ends up, and the call is logged as
    // well, since the busy caption is gone again by the time a run returns.
    void setCreateReportButton(const QString& text, int colour) override
    {
        caption = text;
        foreColour = colour;
        calls << u"button:"_s + text;
    }
    void setBusyPointer(bool busy) override
    {
        this->busy = busy;
        calls << (busy ? u"hourglass"_s : u"arrow"_s);
    }
    // The call is logged before the hook runs. The hook lets a test act in the middle of a run,
    // which is the moment a real form would handle a second click.
    void processEvents() override
    {
        calls << u"events"_s;
        if (onEvents)
            onEvents();
    }
    // Only logs the request. The object stays usable, so its state can still be checked after a
    // run has closed the form.
    void unload() override { calls << u"unload"_s; }

    // These starting values are also the ones the tests expect after a run: the same caption,
    // colour 0 and no busy pointer.
    QString caption = u"Create Report"_s;
    int foreColour = 0;
    bool busy = false;
    QStringList calls;
    // Empty unless a test sets it, and checked before the call.
    std::function<void()> onEvents;
};

// Holds everything a run needs: both databases, the services and settings, the form and the event
// list. The helpers add meet rows and tick event rounds with values that suit most tests.
class MeetProgramRunTest : public test::FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        // The reports folder is made before the report database is created, and a failure there
        // ends SetUp before a test can use the handles.
        QDir(programDir()).mkpath(u"reports"_s);
        QList<reports::KeywordLabelRow> keywordLabels;
        ASSERT_TRUE(reports::CreateReportDatabase(QDate(2007, 2, 8), keywordLabels, prompt()));
        reportDb = db::Database::open(reports::reportDatabasePath(), db::OpenMode::Exclusive);
        const QString meetFile = meetPath(u"meet.mdb"_s);
        // Each test writes to its own copy of an empty meet, so keys and rows of one test don't
        // reach another.
        ASSERT_TRUE(test::copyNewMeet(meetFile));
        meet = db::Database::open(meetFile, db::OpenMode::Exclusive);
        services.values.Meet_start = QDate(2026, 5, 15); // a Friday
        // The print context gets the path of the meet file as well as the open handles on both
        // databases, and the header settings get the path once more. All of them must mean the
        // same meet.
        printing.MeetDatabasePath = meetFile;
        printing.ReportDatabase = &reportDb;
        printing.MeetDatabase = &meet;
        header.MeetDatabasePath = meetFile;
        header.Meet.Meet_name1 = u"County Championships"_s;
        // The three names of this team differ so that a test can tell which one a layout used: one
        // column prints Hawks Track Club, two columns Hawks and three HAWK.
        hawks = add(u"Team"_s, {{"Team_name", "Hawks Track Club"}, {"Team_short", "Hawks"}, {"Team_abbr", "HAWK"}});
        owls = add(u"Team"_s, {{"Team_name", "Owls"}, {"Team_short", "Owls"}, {"Team_abbr", "OWL"}});
    }
    void TearDown() override
    {
        // The copy is made first, while the test's folder still stands. A test that printed
        // nothing has no such file; the copy then fails and its result is ignored.
        if (!qEnvironmentVariableIsEmpty("VELMORA_KEEP_PDF"))
            QFile::copy(meetPath(u"program.pdf"_s), qEnvironmentVariable("VELMORA_KEEP_PDF"));
        // Both databases are closed before the base class tears down the folders their files lie
        // in.
        meet.close();
        reportDb.close();
        FolderTest::TearDown();
    }

    // Returns the key of the new row, which the tests pass on as Event_ptr, Ath_no, Team_no or
    // Relay_no.
    qint64 add(const QString& table, const QVariantMap& values) { return test::addMeetRow(meet, table, values); }
    qint32 event(const QVariantMap& fields)
    {
        // Describes a complete event: an individual 100 on the track for males, with one round and
        // eight lanes. A test names only what differs.
        QVariantMap e{{"Event_no", 3},       {"Ind_rel", "I"},       {"Event_gender", "M"}, {"Event_sex", "M"},
                      {"Event_stroke", "A"}, {"Event_dist", 100.0},  {"Low_age", 0},        {"High_Age", 109},
                      {"Trk_Field", "T"},    {"Seed_Meas", "M"},     {"Res_Meas", "M"},     {"Event_rounds", 1},
                      {"Num_finlanes", 8},   {"Heats_infinal", 1},   {"Std_lanes", "1"}};
        // A given field replaces the default of the same name or is added if there is none.
        // {"Event_no", 4} changes the number alone, while Relay_size comes in as an extra column.
        for (auto it = fields.cbegin(); it != fields.cend(); ++it)
            e[it.key()] = it.value();
        return qint32(add(u"Event"_s, e));
    }
    qint64 athlete(const QString& last, qint64 team, int age = 15, const QString& sex = u"M"_s)
    {
        // The first name is fixed, so printed names begin with "Al ". Tests that compare last
        // names cut it off with section(' ', 1).
        return add(u"Athlete"_s, {{"Last_name", last}, {"First_name", "Al"}, {"Ath_Sex", sex}, {"Ath_age", age},
                                  {"Team_no", team}});
    }
    // Ticks the event round on the form's list.
    void tick(qint32 eventPtr, const QString& round, int rounds, const QString& listKind = u"Heats"_s,
              const QString& indRel = u"I"_s, int lanes = 8, const QString& laneRule = u"A"_s)
    {
        // Rows count from 1. The first call sizes the grid, and later ones extend it and keep the
        // rows already there. A test that wants to start over assigns a new GridArray, whose row
        // count of 0 leads back to the first branch.
        const int row = list.rowCount() + 1;
        if (list.rowCount() == 0)
            list.redim(1, 1, 0, 29);
        else
            list.redimPreserve(row);
        list.set(row, listCol::Tick, true);
        // Number and title are the same for each call. Tests that look at them with several events
        // overwrite them in the row afterwards.
        list.set(row, listCol::ShownNumber, u"3"_s);
        list.set(row, listCol::Round, round);
        // The list kind has to go with options.kind: the tests use "Perf" for performance lists
        // and "Heats" for the others.
        list.set(row, listCol::ListKind, listKind);
        list.set(row, listCol::Title, u"Boys 100 Meter Dash"_s);
        // Keys and counts are stored as text, the tick and the scored flag as booleans.
        list.set(row, listCol::EventPtr, QString::number(eventPtr));
        list.set(row, listCol::Rounds, QString::number(rounds));
        list.set(row, listCol::IndRel, indRel);
        list.set(row, listCol::EventStatus, u"1"_s);
        list.set(row, listCol::Lanes, QString::number(lanes));
        list.set(row, listCol::LaneOrder, laneRule);
        list.set(row, listCol::Scored, false);
        list.set(row, listCol::MeasureOrSubEvent, u"0"_s);
    }
    // A fresh bundle is made for each run, so changes to the options between two runs take effect.
    MeetProgramOutcome run() { return creator.createReport(inputs()); }
    reports::MeetProgramInputs inputs()
    {
        // The options are copied, while most of the rest are pointers to members of the fixture
        // and see later changes. The folder and file chooser for web pages are not set; a test
        // that saves one adds them itself.
        reports::MeetProgramInputs in;
        in.options = options;
        in.eventList = &list;
        in.meet = &meet;
        in.reports = &reportDb;
        in.services = &services;
        in.labels = &labels;
        in.header = &header;
        in.printing = &printing;
        in.control = &control;
        in.prompt = &prompt();
        in.form = &form;
        in.pdfFile = meetPath(u"program.pdf"_s);
        return in;
    }
    std::vector<db::Row> rows()
    {
        // Sorted by event, sequence and lane, so the order of insertion can't be seen here. The
        // test about alleys reads the table unsorted for that reason.
        return reportDb.select(u"SELECT * FROM heatsheet ORDER BY event_ptr, heat_seq, lane_no"_s);
    }
    // A user's own heat-sheet template that prints only the heading, for runs too long to print.
    void headingOnlyTemplate(const QString& name)
    {
        // A template file in the reports folder is used in place of the installed one of that
        // name, so it must be written before the run. The fatal assertion leaves only this helper,
        // not the calling test.
        QFile file(QDir(reports::reportsFolder()).filePath(name + u".rpt"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({ "tables": [ { "name": "parameters", "source": "report", "role": "single" } ],
            "pageHeader": { "height": 20, "items": [ { "type": "field", "field": "parameters.rept_title", "h": 14 } ] } })");
    }

    // The pointers in the print context and in the inputs refer to these two handles, so they stay
    // open for the whole test.
    db::Database reportDb;
    db::Database meet;
    common::BasicMeetServices services;
    reports::MainLanguageLabels labels;
    reports::ReportHeaderSettings header;
    reports::ReportPrintContext printing;
    report::ReportEngine control;
    RecordingForm form;
    // One creator serves all runs of a test. It remembers that a run is in progress, which
    // running() reports and which a nested call depends on.
    reports::MeetProgramCreator creator;
    reports::MeetProgramOptions options;
    common::GridArray list;
    qint64 hawks = 0;
    qint64 owls = 0;
};

// A row from an earlier printout is put in first. It must survive, since the check for a choice
// comes before any table is emptied, and the empty call log shows that the button was not touched
// either.
TEST_F(MeetProgramRunTest, NothingTickedChangesNothing)
{
    reports::WriteNoEntriesRow(reportDb, {1, 0, 1, 0, u"9"_s, u"T"_s, u"I"_s, u"Earlier"_s, 100, u"F"_s, 1});
    const qint32 e = event({});
    tick(e, u"F"_s, 1);
    // The helper ticks each row it adds, so the tick is taken away again.
    list.set(1, listCol::Tick, false);
    EXPECT_EQ(run(), MeetProgramOutcome::NothingChosen);
    EXPECT_EQ(prompt().texts(), QStringList{u"No events have been selected !"_s});
    EXPECT_TRUE(form.calls.isEmpty());
    EXPECT_EQ(rows().size(), 1u);
}

TEST_F(MeetProgramRunTest, ATickedPlaceholderIsNoRound)
{
    // The meet has no events, so filling the list leaves a single placeholder row. Ticking it must
    // be treated like ticking nothing, because there is no event round behind it.
    reports::FillMeetProgEventList(meet, services, u"M"_s, {}, list);
    ASSERT_TRUE(common::IsEventListPlaceholder(list));
    list.set(1, listCol::Tick, true);
    EXPECT_EQ(run(), MeetProgramOutcome::NothingChosen);
    EXPECT_EQ(prompt().texts(), QStringList{u"No events have been selected !"_s});
    EXPECT_TRUE(form.calls.isEmpty());
}

// Column 3 asks for a web page for kinds M and P. Both runs go through the same busy display as a
// printout, but they end in a file of the kind's own name and without a PDF.
TEST_F(MeetProgramRunTest, FlatHtmlWritesThePageInsteadOfPrinting)
{
    const qint32 e = event({});
    // The apostrophe in O'Neil has to reach the page unchanged, and 11.5 has to appear as 11.50.
    for (int lane = 1; lane <= 2; ++lane)
        add(u"Entry"_s, {{"Event_ptr", e}, {"Ath_no", athlete(lane == 1 ? u"O'Neil"_s : u"Best"_s, lane == 1 ? hawks : owls)},
                         {"ConvSeed_time", 11.5}, {"Fin_heat", 1}, {"Fin_lane", lane}});
    tick(e, u"F"_s, 1);
    options.column = 3;
    options.pref[pref::EntryMarks] = true;
    // This string outlives the two runs and carries the folder from the first to the second
    // through in.htmlFolder.
    QString folder;
    QString offeredIn;
    const QString saveIn = meetPath(u"web"_s);
    QDir().mkpath(saveIn);
    const struct {
        const char* kind;
        const char* file;
    } cases[] = {{"M", "MeetProg.htm"}, {"P", "PerfList.htm"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        options.kind = QString::fromLatin1(c.kind);
        list.set(1, listCol::ListKind, options.kind == u"P"_s ? u"Perf"_s : u"Heats"_s);
        prompt().clear();
        form.calls.clear();
        reports::MeetProgramInputs in = inputs();
        in.htmlFolder = &folder;
        // Takes the place of the save dialog. It notes the folder it is offered and answers with a
        // path in saveIn, so the second run shows whether the first one's choice was remembered.
        in.htmlChooser = [&](const QString&, const QString& start, const QString& name, const QString&) {
            offeredIn = start;
            return QDir(saveIn).filePath(name);
        };
        EXPECT_EQ(creator.createReport(in), MeetProgramOutcome::HtmlSaved) << prompt().texts().join(u'|').toStdString();
        EXPECT_EQ(prompt().texts(),
                  QStringList{u"HTML File successfully copied to:\r\r"_s + QDir(saveIn).filePath(QString::fromLatin1(c.file))});
        QFile page(QDir(saveIn).filePath(QString::fromLatin1(c.file)));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(page.readAll());
        EXPECT_TRUE(text.contains(u"Al O'Neil"_s)) << text.toStdString();
        EXPECT_TRUE(text.contains(u"11.50"_s)) << text.toStdString();
        EXPECT_FALSE(QFile::exists(meetPath(u"program.pdf"_s))) << "nothing is printed";
        EXPECT_TRUE(form.calls.contains(u"button:Creating Report Please Wait..."_s));
        EXPECT_EQ(form.caption, u"Create Report"_s);
        EXPECT_FALSE(form.busy);
    }
    EXPECT_EQ(offeredIn, saveIn) << "the second page is offered where the first was saved";
    EXPECT_EQ(folder, saveIn);

    // A cancelled save is no success, and nothing is said.
    prompt().clear();
    // The plain inputs bring no chooser, so no file name results, as when the dialog is cancelled.
    EXPECT_EQ(run(), MeetProgramOutcome::HtmlNotSaved);
    EXPECT_TRUE(prompt().texts().isEmpty());
}

// The size limits are the same as for WriteLapCounterRows, but a run checks them earlier: the form
// has not been touched and the row of the earlier printout still stands.
TEST_F(MeetProgramRunTest, LapCounterSheetsWithoutASizeAreRefusedBeforeAnythingChanges)
{
    reports::WriteNoEntriesRow(reportDb, {1, 0, 1, 0, u"9"_s, u"T"_s, u"I"_s, u"Earlier"_s, 100, u"F"_s, 1});
    tick(event({}), u"F"_s, 1);
    options.kind = u"T"_s;
    for (int size : {0, 5}) {
        prompt().clear();
        options.athletesPerLapSheet = size;
        EXPECT_EQ(run(), MeetProgramOutcome::BadSheetSize);
        EXPECT_EQ(prompt().texts(), QStringList{u"Athletes Per Lap Counter Sheet must be 1 to 4 !"_s});
        EXPECT_TRUE(form.calls.isEmpty());
        EXPECT_EQ(rows().size(), 1u);
    }
}

// An event without its result measure (a meet written by another program) is named and left out;
// the other events' sheets print.
TEST_F(MeetProgramRunTest, AnEventMissingAFieldIsNamedAndLeftOutAndTheOthersPrint)
{
    const qint32 good = event({});
    // Differs from the good event in number, sex and distance so that its athletes and title can't
    // be mistaken for the other's.
    const qint32 bad = event({{"Event_no", 4}, {"Event_gender", "F"}, {"Event_sex", "F"}, {"Event_dist", 200.0}});
    // The helper fills Res_Meas in, so the field is emptied afterwards.
    meet.execute(u"UPDATE Event SET Res_Meas = NULL WHERE Event_ptr = ?"_s, {bad});
    for (int i = 1; i <= 3; ++i) {
        add(u"Entry"_s, {{"Event_ptr", good}, {"Ath_no", athlete(u"Sprinter%1"_s.arg(i), hawks)}, {"Fin_heat", 1},
                         {"Fin_lane", i}});
        add(u"Entry"_s, {{"Event_ptr", bad}, {"Ath_no", athlete(u"Hurdler%1"_s.arg(i), owls, 15, u"F"_s)},
                         {"Fin_heat", 1}, {"Fin_lane", i}});
    }
    // The incomplete event is ticked first, so the run meets it before it has written anything and
    // must still go on to the next one.
    tick(bad, u"F"_s, 1);
    // The message quotes number and title from the list, not from the event, so this row needs
    // texts of its own.
    list.set(1, listCol::ShownNumber, u"4"_s);
    list.set(1, listCol::Title, u"Girls 200 Meter Dash"_s);
    tick(good, u"F"_s, 1);
    EXPECT_EQ(run(), MeetProgramOutcome::Printed) << prompt().texts().join(u'\n').toStdString();
    // Exactly one message may appear, and it names the event as well as the empty field.
    EXPECT_EQ(prompt().texts(),
              QStringList{u"Event 4 Girls 200 Meter Dash is left out of the printout: Invalid use of Null (res_meas)"_s});
    const QString text = test::pdfText(meetPath(u"program.pdf"_s), 1);
    EXPECT_TRUE(text.contains(u"Sprinter1"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Sprinter3"_s));
    EXPECT_FALSE(text.contains(u"Hurdler"_s));
}

// Follows one event with two heats from the entries to the heatsheet columns and on to the printed
// page.
TEST_F(MeetProgramRunTest, HeatSheetRowsCarryTheirHeatsSequenceAndHeights)
{
    const qint32 e = event({});
    // Heat 1 of 8 athletes, heat 2 of 6.
    for (int i = 1; i <= 14; ++i) {
        // Numbers have two digits so that no name is part of another: Runner01 does not occur in
        // Runner11. Odd numbers run for the Hawks, even ones for the Owls.
        const qint64 a = athlete(u"Runner%1"_s.arg(i, 2, 10, QChar(u'0')), i % 2 ? hawks : owls);
        // Lanes go against the order of entry. Numbers 1 to 8 take lanes 8 to 1 of heat 1, and
        // numbers 9 to 14 take lanes 6 to 1 of heat 2, so rows in lane order are not simply rows
        // in entry order.
        add(u"Entry"_s, {{"Event_ptr", e}, {"Ath_no", a}, {"ConvSeed_time", 11.0 + i / 10.0},
                         {"Fin_heat", i <= 8 ? 1 : 2}, {"Fin_lane", i <= 8 ? 9 - i : 15 - i}});
    }
    tick(e, u"F"_s, 1);
    options.pref[pref::EntryMarks] = true;
    EXPECT_EQ(run(), MeetProgramOutcome::Printed) << prompt().texts().join(u'\n').toStdString();
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(u'\n').toStdString();

    const auto heatRows = rows();
    ASSERT_EQ(heatRows.size(), 14u);
    for (size_t i = 0; i < heatRows.size(); ++i) {
        const db::Row& row = heatRows[i];
        const bool first = i < 8;
        EXPECT_EQ(row.toDouble(u"heat_seq"_s), first ? 1.0 : 2.0);
        EXPECT_EQ(row.toLong(u"heat_no"_s), first ? 1 : 2);
        EXPECT_EQ(row.toLong(u"lane_no"_s), first ? qint64(i + 1) : qint64(i - 7));
        EXPECT_EQ(row.toLong(u"event_ptr"_s), 1);
        EXPECT_EQ(row.toInt(u"num_heats"_s), 2);
        EXPECT_EQ(row.text(u"heat_note"_s), u"Timed Finals"_s);
        EXPECT_EQ(row.text(u"event_numltr"_s), u"3"_s);
        // Only the first row of a heat carries a height, which covers the whole heat so that it
        // can be kept together. Heat 1 needs 2.2 for the event heading, 1 for the heat line and 8
        // lines, in all 11.2; heat 2 needs 1 + 6 = 7, as the event heading is not repeated.
        const float expected = i == 0 ? 2.2f + 1 + 8 : (i == 8 ? 1 + 6 : 0);
        EXPECT_FLOAT_EQ(float(row.toDouble(u"look_ahead"_s)), expected) << i;
    }
    // Lane 1 of heat 1 belongs to number 8, an even one and so an Owl, with the seed 11 + 0.8.
    EXPECT_TRUE(heatRows[0].text(u"athrel_name"_s).contains(u"Runner08"_s));
    EXPECT_EQ(heatRows[0].text(u"team_abbr"_s), u"OWL"_s);
    EXPECT_EQ(heatRows[0].text(u"seed_time"_s), u"11.80"_s);

    // The button and pointer end as they began; the busy caption was shown meanwhile.
    EXPECT_TRUE(form.calls.contains(u"button:Creating Report Please Wait..."_s));
    EXPECT_EQ(form.caption, u"Create Report"_s);
    EXPECT_EQ(form.foreColour, 0);
    EXPECT_FALSE(form.busy);
    EXPECT_EQ(control.windowTitle(), u"Heat Sheet"_s);

    // The printout: heat 1 before heat 2, lanes in order.
    const QString text = test::pdfText(meetPath(u"program.pdf"_s), 1);
    const qsizetype heat1 = text.indexOf(u"Heat 1"_s);
    const qsizetype heat2 = text.indexOf(u"Heat 2"_s);
    ASSERT_GE(heat1, 0) << text.toStdString();
    EXPECT_GT(heat2, heat1);
    // Number 8 in lane 1 prints before number 1 in lane 8, and both come before the heading of
    // heat 2.
    EXPECT_LT(text.indexOf(u"Runner08"_s), text.indexOf(u"Runner01"_s));
    EXPECT_LT(text.indexOf(u"Runner01"_s), heat2);
    EXPECT_GT(text.indexOf(u"Runner14"_s), heat2);
}

// Only M and P use the chosen column. T, L and F print in one column whatever was chosen, and so
// does P once a marks value asks for the sheet with notes.
TEST_F(MeetProgramRunTest, ColumnsAndFontFollowKindAndChoice)
{
    const qint32 e = event({{"Trk_Field", "F"}, {"Event_stroke", "M"}});
    add(u"Entry"_s, {{"Event_ptr", e}, {"Ath_no", athlete(u"Jumper"_s, hawks)}, {"Fin_heat", 1}, {"Fin_lane", 1}});
    tick(e, u"F"_s, 1);
    const struct {
        const char* kind;
        int column;
        int marks;
        int columns;
    } cases[] = {
        {"M", 0, 0, 1}, {"M", 1, 0, 2}, {"M", 2, 0, 3}, {"T", 2, 0, 1}, {"L", 2, 0, 1},
        {"F", 1, 0, 1}, {"P", 1, 0, 2}, {"P", 2, 1, 1}, {"P", 1, 2, 1},
    };
    for (const auto& c : cases) {
        options.kind = QString::fromLatin1(c.kind);
        options.column = c.column;
        options.marks = c.marks;
        // The same list row serves all cases, so its list kind has to change along with the kind
        // of printout.
        list.set(1, listCol::ListKind, options.kind == u"P"_s ? u"Perf"_s : u"Heats"_s);
        prompt().clear();
        EXPECT_EQ(run(), MeetProgramOutcome::Printed) << c.kind << c.column << prompt().texts().join(u'\n').toStdString();
        const db::Row p = *reportDb.selectFirst(u"SELECT * FROM parameters"_s);
        EXPECT_EQ(p.toInt(u"num_columns"_s), c.columns) << c.kind << c.column;
    }
}

// An event without entries yields no row by itself, so the run ends with a message, and the button
// and pointer are put back. With NoEntryEvents ticked the same event gets one row that says so.
TEST_F(MeetProgramRunTest, EventsWithoutEntriesPrintOnlyWhenAsked)
{
    tick(event({}), u"F"_s, 1);
    EXPECT_EQ(run(), MeetProgramOutcome::NoData);
    EXPECT_EQ(prompt().texts(), QStringList{u"No data for report !"_s});
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(form.caption, u"Create Report"_s);
    EXPECT_FALSE(form.busy);

    options.pref[pref::NoEntryEvents] = true;
    prompt().clear();
    EXPECT_EQ(run(), MeetProgramOutcome::Printed) << prompt().texts().join(u'\n').toStdString();
    const auto written = rows();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].toDouble(u"heat_seq"_s), 1.0);
    EXPECT_EQ(written[0].text(u"athrel_name"_s), u"No entries for this event"_s);
    // The height is 2.2 for the headings plus the one line of text.
    EXPECT_FLOAT_EQ(float(written[0].toDouble(u"look_ahead"_s)), 3.2f);
}

TEST_F(MeetProgramRunTest, ASecondPressDuringARunIsIgnored)
{
    const qint32 e = event({});
    add(u"Entry"_s, {{"Event_ptr", e}, {"Ath_no", athlete(u"Solo"_s, hawks)}, {"Fin_heat", 1}, {"Fin_lane", 4}});
    tick(e, u"F"_s, 1);
    std::optional<MeetProgramOutcome> inner;
    // Presses the button again from inside the running report. The guard limits this to the first
    // time events are processed; the outcome of that inner call is kept for the checks below.
    form.onEvents = [&] {
        if (!inner)
            inner = run();
    };
    EXPECT_EQ(run(), MeetProgramOutcome::Printed);
    ASSERT_TRUE(inner.has_value());
    EXPECT_EQ(*inner, MeetProgramOutcome::Ignored);
    // One row shows that the ignored call neither cleared the table nor wrote the athlete a second
    // time.
    EXPECT_EQ(rows().size(), 1u);
    // The mark of a run in progress is taken away at the end, or each later press would be ignored
    // too.
    EXPECT_FALSE(creator.running());
}

TEST_F(MeetProgramRunTest, AnErrorIsShownOnceClosesTheFormAndKeepsTheLastRun)
{
    reports::WriteNoEntriesRow(reportDb, {1, 0, 1, 0, u"9"_s, u"T"_s, u"I"_s, u"Earlier"_s, 100, u"F"_s, 1});
    const qint32 e = event({});
    add(u"Entry"_s, {{"Event_ptr", e}, {"Ath_no", athlete(u"Solo"_s, hawks)}, {"Fin_heat", 1}, {"Fin_lane", 4}});
    tick(e, u"F"_s, 1);
    // Dropping the table after the entries are in makes the run fail while it reads the athletes,
    // after its checks at the start have passed.
    meet.dropTable(u"Athlete"_s);
    EXPECT_EQ(run(), MeetProgramOutcome::Error);
    // One message only, although the error passes through several steps of the run on its way out.
    ASSERT_EQ(prompt().texts().size(), 1);
    EXPECT_TRUE(prompt().texts().first().startsWith(u"Error: "_s));
    // After an error the form is asked to close, and a last round of event processing follows.
    // Button and pointer are restored all the same.
    EXPECT_TRUE(form.calls.contains(u"unload"_s));
    EXPECT_EQ(form.calls.last(), u"events"_s);
    EXPECT_FALSE(form.busy);
    EXPECT_EQ(form.caption, u"Create Report"_s);
    // Nothing of the failed run is left: the earlier rows stand.
    const auto kept = rows();
    ASSERT_EQ(kept.size(), 1u);
    // The name of the surviving row shows that it is the earlier one and not something the failed
    // run wrote.
    EXPECT_EQ(kept[0].text(u"event_name"_s), u"Earlier"_s);
    EXPECT_FALSE(creator.running());
}

TEST_F(MeetProgramRunTest, AMissingTemplateTouchesNoTable)
{
    reports::WriteNoEntriesRow(reportDb, {1, 0, 1, 0, u"9"_s, u"T"_s, u"I"_s, u"Earlier"_s, 100, u"F"_s, 1});
    tick(event({}), u"F"_s, 1);
    // An installation without its templates.
    QTemporaryDir empty;
    // The override is taken back straight after the run, before the checks, so a failing check
    // can't leave the empty folder in force for other tests.
    files::overrideResourcesFolder(empty.path());
    const MeetProgramOutcome outcome = run();
    files::overrideResourcesFolder(QString());
    EXPECT_EQ(outcome, MeetProgramOutcome::TemplateMissing);
    EXPECT_TRUE(prompt().lastText().startsWith(u"Can't find "_s));
    // The template is looked for before the tables are cleared, so the earlier row is still there.
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_FALSE(form.busy);
    EXPECT_EQ(form.caption, u"Create Report"_s);
}

// A heatsheet row as "heat_no lane name seed note".
QString line(const db::Row& row)
{
    // The columns are padded with blanks, and trimming makes the expected texts short: an
    // alternate reads "900 1 Al Ninth 12.09 Alternates".
    return u"%1 %2 %3 %4 %5"_s.arg(row.text(u"heat_no"_s), row.text(u"lane_no"_s),
                                   row.text(u"athrel_name"_s).trimmed(), row.text(u"seed_time"_s).trimmed(),
                                   row.text(u"heat_note"_s).trimmed());
}

// After the heat of a final come two sections: the next two places as alternates under heat number
// 900, then the other prelim results under 910. The eight finalists are not listed again.
TEST_F(MeetProgramRunTest, AFinalListsTheNextAlternatesThenThePrelimsOfTheOthers)
{
    const qint32 e = event({{"Event_rounds", 2}});
    for (int place = 1; place <= 8; ++place) // the finalists
        add(u"Entry"_s, {{"Event_ptr", e}, {"Ath_no", athlete(u"F%1"_s.arg(place), hawks)}, {"Pre_place", place},
                         {"Pre_time", 11.0 + place / 10.0}, {"Fin_heat", 1}, {"Fin_lane", place}});
    // Gives an athlete a prelim result but no place in the final. The status is left out of the
    // row when it is empty, so the field keeps what the database gives it.
    const auto prelims = [&](const QString& name, int place, const QString& status, double time) {
        QVariantMap fields{{"Event_ptr", e}, {"Ath_no", athlete(name, owls)}, {"Pre_place", place}, {"Pre_time", time},
                           {"Fin_heat", 0}};
        if (!status.isEmpty())
            fields.insert(u"Pre_stat"_s, status);
        add(u"Entry"_s, fields);
    };
    // Entered out of order on purpose, so that the sections can only be right if they are sorted.
    // Scratch, with status R, and Absent, with neither place nor status, must not appear at all.
    prelims(u"Dnsx"_s, 0, u"S"_s, 0);
    prelims(u"Eleventh"_s, 11, QString(), 12.11);
    prelims(u"Tenth"_s, 10, QString(), 12.10);
    prelims(u"Scratch"_s, 0, u"R"_s, 0);
    prelims(u"Disq"_s, 0, u"Q"_s, 0);
    prelims(u"Absent"_s, 0, QString(), 0);
    prelims(u"Ninth"_s, 9, QString(), 12.09);
    tick(e, u"F"_s, 2);
    options.pref[pref::NextRoundAlternates] = true;
    options.pref[pref::PriorRoundResults] = true;
    ASSERT_EQ(run(), MeetProgramOutcome::Printed) << prompt().texts().join(u'\n').toStdString();

    const auto written = rows();
    // Eight finalists, two alternates and three prelim results make 13 rows.
    ASSERT_EQ(written.size(), 13u);
    QStringList sections;
    QList<double> seqs;
    QList<float> heights;
    for (size_t i = 8; i < written.size(); ++i) {
        sections << line(written[i]);
        seqs << written[i].toDouble(u"heat_seq"_s);
        heights << float(written[i].toDouble(u"look_ahead"_s));
    }
    // In the results section the lane column holds the place. Disqualified and absent athletes
    // have none and get large numbers instead, 88888 for DQ and 99999 for DNS, which puts them
    // behind everyone with a place.
    EXPECT_EQ(sections, (QStringList{u"900 1 Al Ninth 12.09 Alternates"_s, u"900 2 Al Tenth 12.10 Alternates"_s,
                                     u"910 11 Al Eleventh 12.11 Results - Prelims"_s,
                                     u"910 88888 Al Disq DQ Results - Prelims"_s,
                                     u"910 99999 Al Dnsx DNS Results - Prelims"_s}));
    // The sections keep the sequence of the final's heat and add small fractions: 0.0001 for the
    // alternates and from 0.0011 on for the results. Sorting by heat_seq therefore puts them
    // behind their heat and before the next one.
    EXPECT_EQ(seqs, (QList<double>{1.0001, 1.0001, 1.0011, 1.0012, 1.0014}));
    EXPECT_EQ(heights, (QList<float>{3, 0, 3, 0, 1}));
    EXPECT_EQ(written[8].text(u"team_name"_s), u"Owls"_s);
    EXPECT_EQ(written[8].text(u"team_abbr"_s), u"OWL"_s);

    // The printout shows each section under its heading, after the heat.
    const QString text = test::pdfText(meetPath(u"program.pdf"_s), 1);
    const qsizetype alternates = text.indexOf(u"Alternates"_s);
    const qsizetype results = text.indexOf(u"Results - Prelims"_s);
    // F8 has the last lane of the final, so a heading after that name stands after the whole heat.
    ASSERT_GT(alternates, text.indexOf(u"F8"_s)) << text.toStdString();
    EXPECT_GT(text.indexOf(u"Ninth"_s), alternates);
    EXPECT_GT(results, text.indexOf(u"Tenth"_s));
    EXPECT_GT(text.indexOf(u"Eleventh"_s), results);
    EXPECT_EQ(text.count(u"Alternates"_s), 1);
}

// What counts as best depends on the event. On the track the lower time comes first, 11.80 before
// 12.34, and an alternate without a seed goes last; in the field the greater mark comes first,
// 12.50 before 12.45.
TEST_F(MeetProgramRunTest, FirstRoundAlternatesFollowTheLastHeatBestSeedFirst)
{
    for (const bool track : {true, false}) {
        SCOPED_TRACE(track);
        // Starts with an empty list, or the track event would be run again together with the field
        // event.
        list = common::GridArray();
        const qint32 e = track ? event({}) : event({{"Trk_Field", "F"}, {"Event_stroke", "O"}});
        add(u"Entry"_s, {{"Event_ptr", e}, {"Ath_no", athlete(u"Seeded"_s, hawks)}, {"Fin_heat", 1}, {"Fin_lane", 1}});
        const QList<std::pair<QString, double>> alternates =
            track ? QList<std::pair<QString, double>>{{u"A1234"_s, 12.34}, {u"Anone"_s, 0}, {u"A1180"_s, 11.80}}
                  : QList<std::pair<QString, double>>{{u"A1245"_s, 12.45}, {u"A1250"_s, 12.50}};
        // Alternates are marked by Alt_stat and have no heat. They are entered in an order that
        // differs from the expected one.
        for (const auto& [name, seed] : alternates)
            add(u"Entry"_s, {{"Event_ptr", e}, {"Ath_no", athlete(name, owls)}, {"ConvSeed_time", seed},
                             {"ConvSeed_course", "M"}, {"Alt_stat", true}, {"Fin_heat", 0}});
        tick(e, u"F"_s, 1);
        options.pref[pref::RoundOneAlternates] = true;
        options.pref[pref::EntryMarks] = true;
        ASSERT_EQ(run(), MeetProgramOutcome::Printed) << prompt().texts().join(u'\n').toStdString();
        const auto written = rows();
        QStringList names;
        QList<double> seqs;
        QList<float> heights;
        // The first row is the seeded athlete in the heat; the section begins after it.
        for (size_t i = 1; i < written.size(); ++i) {
            EXPECT_EQ(written[i].toLong(u"heat_no"_s), 900);
            names << written[i].text(u"athrel_name"_s).trimmed().section(u' ', 1);
            seqs << written[i].toDouble(u"heat_seq"_s);
            heights << float(written[i].toDouble(u"look_ahead"_s));
        }
        if (track) {
            EXPECT_EQ(names, (QStringList{u"A1180"_s, u"A1234"_s, u"Anone"_s}));
            // These numbers start from 2, one past the single heat, whereas the sections of a
            // later round start from the number of the heat itself. The first two alternates share
            // a number and the third takes the next.
            EXPECT_EQ(seqs, (QList<double>{2.0001, 2.0001, 2.0002}));
            EXPECT_EQ(heights, (QList<float>{3, 0, 1}));
        } else {
            EXPECT_EQ(names, (QStringList{u"A1250"_s, u"A1245"_s}));
            EXPECT_EQ(heights, (QList<float>{3, 0}));
        }
    }
}

// Guards the small fractions in heat_seq against loss of precision. Beyond 2,048 a 32-bit float
// moves in steps of about 0.00024, so adding 0.0001 would change nothing and a section would fall
// together with its heat.
TEST_F(MeetProgramRunTest, SectionsStayAfterTheirHeatPastTwoThousandHeats)
{
    // Replaces the one-column template, since laying out more than two thousand heats would take
    // long and the rows are what is checked.
    headingOnlyTemplate(u"zorvheatsheet1col"_s);
    // Three long rounds take the sequence past 2,048 before the final.
    const int heats = 700;
    // One transaction covers the 2,100 entries and the final's rows, and it is committed before
    // the run reads the meet.
    meet.beginTransaction();
    for (int round = 0; round < 3; ++round) {
        const qint32 before = event({{"Event_no", 10 + round}});
        // The athlete numbers have no row in Athlete. Each entry still yields a heatsheet row,
        // which is all these rounds are needed for.
        for (int heat = 1; heat <= heats; ++heat)
            add(u"Entry"_s, {{"Event_ptr", before}, {"Ath_no", 100000 + heat}, {"Fin_heat", heat}, {"Fin_lane", 1}});
        tick(before, u"F"_s, 1);
    }
    // A final with a single lane: the winner fills it, the next two places become alternates and
    // the fourth is left for the prelim results.
    const qint32 e = event({{"Event_rounds", 2}, {"Num_finlanes", 1}});
    add(u"Entry"_s, {{"Event_ptr", e}, {"Ath_no", athlete(u"Winner"_s, hawks)}, {"Pre_place", 1}, {"Fin_heat", 1},
                     {"Fin_lane", 1}});
    add(u"Entry"_s, {{"Event_ptr", e}, {"Ath_no", athlete(u"Next"_s, hawks)}, {"Pre_place", 2}, {"Fin_heat", 0}});
    add(u"Entry"_s, {{"Event_ptr", e}, {"Ath_no", athlete(u"Later"_s, hawks)}, {"Pre_place", 3}, {"Fin_heat", 0}});
    add(u"Entry"_s, {{"Event_ptr", e}, {"Ath_no", athlete(u"Last"_s, hawks)}, {"Pre_place", 4}, {"Fin_heat", 0}});
    meet.commit();
    tick(e, u"F"_s, 2);
    options.pref[pref::NextRoundAlternates] = true;
    options.pref[pref::PriorRoundResults] = true;
    ASSERT_EQ(run(), MeetProgramOutcome::Printed) << prompt().texts().join(u'\n').toStdString();
    const auto written = rows();
    ASSERT_EQ(written.size(), size_t(3 * heats + 4));
    // The final's heat, then its sections, each on a number of its own.
    const auto tail = std::vector<db::Row>(written.end() - 4, written.end());
    // Three rounds of 700 heats put the final at 2,101. Its sections must read back as 2101.0001
    // and 2101.0011, and the event was added last, so its four rows end the sorted list.
    const double final = 3 * heats + 1;
    EXPECT_EQ(tail[0].toLong(u"heat_no"_s), 1);
    EXPECT_EQ(tail[0].toDouble(u"heat_seq"_s), final);
    EXPECT_EQ(tail[1].toDouble(u"heat_seq"_s), final + 0.0001);
    EXPECT_EQ(tail[2].toDouble(u"heat_seq"_s), final + 0.0001);
    EXPECT_EQ(tail[3].toDouble(u"heat_seq"_s), final + 0.0011);
    EXPECT_EQ(tail[3].text(u"athrel_name"_s).trimmed().section(u' ', 1), u"Last"_s);
}

// Eight athletes share four alleys. The rows are written alley by alley, front before back, while
// each keeps its position at the start as lane number.
TEST_F(MeetProgramRunTest, AlleyStartsOrderByAlleyAndShowTheirAlleyText)
{
    // The alley order for four lanes is replaced by one that begins with alley 2. Position 1 then
    // starts in 2A and position 2 in 1A, so the result differs from plain counting.
    meet.execute(u"DELETE FROM StdAlleys WHERE tot_lanes = 4"_s);
    add(u"StdAlleys"_s, {{"tot_lanes", 4}, {"order_01", 2}, {"order_02", 1}, {"order_03", 3}, {"order_04", 4}});
    const qint32 e = event({{"Std_lanes", "4"}, {"Rnd1_alleys", 4}, {"Event_dist", 1600.0}, {"Event_stroke", "C"}});
    for (int position = 1; position <= 8; ++position)
        add(u"Entry"_s, {{"Event_ptr", e}, {"Ath_no", athlete(u"P%1"_s.arg(position), hawks)}, {"Fin_heat", 1},
                         {"Fin_lane", position}});
    // The lane rule "D" in the list selects alley starts with the order taken from StdAlleys.
    tick(e, u"F"_s, 1, u"Heats"_s, u"I"_s, 8, u"D"_s);
    for (const int column : {0, 1}) {
        options.column = column;
        ASSERT_EQ(run(), MeetProgramOutcome::Printed) << prompt().texts().join(u'\n').toStdString();
        QStringList order;
        // Read without sorting, because rows() orders by lane number and would hide the order of
        // the alleys.
        for (const db::Row& row : reportDb.select(u"SELECT * FROM heatsheet"_s)) // in the order written
            order << row.text(u"lane_no"_s) + u":"_s + row.text(u"lane_alpha"_s);
        // One column has room for the long form with the position in front, as in "6-1B"; two
        // columns show only "1B".
        if (column == 0)
            EXPECT_EQ(order, (QStringList{u"2:2-1A"_s, u"6:6-1B"_s, u"1:1-2A"_s, u"5:5-2B"_s, u"3:3-3A"_s,
                                          u"7:7-3B"_s, u"4:4-4A"_s, u"8:8-4B"_s}));
        else
            EXPECT_EQ(order, (QStringList{u"2:1A"_s, u"6:1B"_s, u"1:2A"_s, u"5:2B"_s, u"3:3A"_s, u"7:3B"_s,
                                          u"4:4A"_s, u"8:4B"_s}));
    }
}

// A performance list has no heats. The rows are sorted by seed, the heat number stays 0, the lane
// number is the rank, and each row has its own sequence number so that a long list may break
// between any two athletes.
TEST_F(MeetProgramRunTest, PerformanceListRowsEachTakeTheNextNumber)
{
    const qint32 e = event({});
    for (const auto& [name, seed] : QList<std::pair<QString, double>>{{u"Slow"_s, 12.5}, {u"Fast"_s, 11.2}, {u"Mid"_s, 11.9}})
        add(u"Entry"_s, {{"Event_ptr", e}, {"Ath_no", athlete(name, hawks)}, {"ConvSeed_time", seed}});
    tick(e, u"F"_s, 1, u"Perf"_s);
    options.kind = u"P"_s;
    options.pref[pref::EntryMarks] = true;
    ASSERT_EQ(run(), MeetProgramOutcome::Printed) << prompt().texts().join(u'\n').toStdString();
    const auto written = rows();
    ASSERT_EQ(written.size(), 3u);
    QStringList names;
    for (size_t i = 0; i < written.size(); ++i) {
        names << written[i].text(u"athrel_name"_s).trimmed().section(u' ', 1);
        EXPECT_EQ(written[i].toDouble(u"heat_seq"_s), double(i + 1));
        EXPECT_EQ(written[i].toLong(u"heat_no"_s), 0);
        EXPECT_EQ(written[i].toLong(u"lane_no"_s), qint64(i + 1));
        // The first row also has to hold the headings, 2.2 + 1 = 3.2; each further one needs a
        // single line.
        EXPECT_FLOAT_EQ(float(written[i].toDouble(u"look_ahead"_s)), i == 0 ? 3.2f : 1.0f);
        EXPECT_EQ(written[i].text(u"heat_note"_s), u"Timed Finals"_s);
    }
    EXPECT_EQ(names, (QStringList{u"Fast"_s, u"Mid"_s, u"Slow"_s}));
    EXPECT_EQ(control.windowTitle(), u"Performance List"_s);
}

TEST_F(MeetProgramRunTest, EmptyLanesAndTheTeamFilter)
{
    const qint32 e = event({});
    add(u"Entry"_s, {{"Event_ptr", e}, {"Ath_no", athlete(u"Hawk4"_s, hawks)}, {"Fin_heat", 1}, {"Fin_lane", 4}});
    add(u"Entry"_s, {{"Event_ptr", e}, {"Ath_no", athlete(u"Owl6"_s, owls)}, {"Fin_heat", 1}, {"Fin_lane", 6}});
    add(u"Entry"_s, {{"Event_ptr", e}, {"Ath_no", athlete(u"Owl3"_s, owls)}, {"Fin_heat", 2}, {"Fin_lane", 3}});
    tick(e, u"F"_s, 1);
    // Shortens a row to "heat/lane:last name", with nothing after the colon for an empty lane.
    const auto lanes = [&] {
        QStringList out;
        for (const db::Row& row : rows())
            out << u"%1/%2:%3"_s.arg(row.text(u"heat_no"_s), row.text(u"lane_no"_s),
                                     row.text(u"athrel_name"_s).trimmed().section(u' ', 1));
        return out;
    };
    options.pref[pref::EmptyLanes] = true;
    ASSERT_EQ(run(), MeetProgramOutcome::Printed) << prompt().texts().join(u'\n').toStdString();
    const QStringList all = lanes();
    // Two heats of eight lanes give 16 rows for three athletes. Index 10 is lane 3 of heat 2,
    // after the eight rows of heat 1.
    ASSERT_EQ(all.size(), 16) << all.join(u' ').toStdString();
    EXPECT_EQ(all.at(0), u"1/1:"_s);
    EXPECT_EQ(all.at(3), u"1/4:Hawk4"_s);
    EXPECT_EQ(all.at(10), u"2/3:Owl3"_s);

    // Empty lanes are switched off again so that only the filter decides. The Owls keep their real
    // heat and lane numbers; nothing is renumbered after the others are dropped.
    options.pref[pref::EmptyLanes] = false;
    options.teamNo = owls;
    // The text has blanks around it and is in lower case, while the abbreviation is stored as OWL.
    // The team must be found all the same.
    options.teamText = u" owl "_s;
    ASSERT_EQ(run(), MeetProgramOutcome::Printed) << prompt().texts().join(u'\n').toStdString();
    EXPECT_EQ(lanes(), (QStringList{u"1/6:Owl6"_s, u"2/3:Owl3"_s}));
}

// One round is shared by two sessions, the first running two heats and the second three. Which
// heats are the first two depends on the order: A counts up from heat 1, B starts with the
// highest, so the morning gets 4 and 5.
TEST_F(MeetProgramRunTest, ATimedFinalSplitOverSessionsPrintsTheChosenSessionsHeats)
{
    const qint64 morning = add(u"Session"_s, {{"Sess_no", 1}, {"Sess_day", 1}, {"Sess_name", "Morning"}});
    const qint64 evening = add(u"Session"_s, {{"Sess_no", 2}, {"Sess_day", 1}, {"Sess_name", "Evening"}});
    for (const bool orderB : {false, true}) {
        SCOPED_TRACE(orderB);
        // A new list for the second event, or both events would be ticked in the second pass.
        list = common::GridArray();
        const qint32 e = event({{"Preheat_order", orderB ? "B" : "A"}});
        for (int heat = 1; heat <= 5; ++heat)
            add(u"Entry"_s, {{"Event_ptr", e}, {"Ath_no", athlete(u"H%1"_s.arg(heat), hawks)}, {"Fin_heat", heat},
                             {"Fin_lane", 1}});
        add(u"Sessitem"_s, {{"Sess_order", 1}, {"Sess_ptr", morning}, {"Event_ptr", e}, {"Multi_ptr", 0},
                            {"Sess_rnd", "F"}, {"Timed_finalheats", 2}});
        add(u"Sessitem"_s, {{"Sess_order", 2}, {"Sess_ptr", evening}, {"Event_ptr", e}, {"Multi_ptr", 0},
                            {"Sess_rnd", "F"}, {"Timed_finalheats", 3}});
        tick(e, u"F"_s, 1);
        // The chosen session also reaches the title of the printout, which ends in its name.
        options.sessionRow = 2;
        options.sessionPtr = morning;
        options.sessionTitle = u"Morning"_s;
        ASSERT_EQ(run(), MeetProgramOutcome::Printed) << prompt().texts().join(u'\n').toStdString();
        QStringList heats;
        for (const db::Row& row : rows())
            heats << row.text(u"heat_no"_s);
        EXPECT_EQ(heats, orderB ? (QStringList{u"4"_s, u"5"_s}) : (QStringList{u"1"_s, u"2"_s}));
        EXPECT_EQ(reportDb.selectFirst(u"SELECT rept_title FROM parameters"_s)->text(u"rept_title"_s),
                  u"Meet Program - Morning"_s);
    }
}

TEST_F(MeetProgramRunTest, RelayLinesCarryTheirLegsAndTeamTexts)
{
    const qint32 e = event({{"Ind_rel", "R"}, {"Event_stroke", "W"}, {"Event_dist", 400.0}});
    // Adds a relay team and its four runners. The relay row comes first because its number goes
    // into each of the name rows. A runner's name is made of team key, letter and leg, so a leg
    // shown under the wrong team is noticed.
    const auto relay = [&](qint64 team, const QString& letter, int lane) {
        const qint64 number = add(u"Relay"_s, {{"Event_ptr", e}, {"Team_no", team}, {"Team_ltr", letter},
                                               {"Fin_heat", 1}, {"Fin_lane", lane}});
        for (int leg = 1; leg <= 4; ++leg) {
            const qint64 runner = athlete(u"Leg%1%2%3"_s.arg(team).arg(letter).arg(leg), team);
            add(u"RelayNames"_s, {{"Event_ptr", e}, {"Team_no", team}, {"Team_ltr", letter}, {"Ath_no", runner},
                                  {"Pos_no", leg}, {"Event_round", "F"}, {"Relay_no", number}});
        }
    };
    relay(hawks, u"A"_s, 3);
    relay(owls, u"B"_s, 5);
    tick(e, u"F"_s, 1, u"Heats"_s, u"R"_s);
    options.relayNames = u"4"_s;
    // With this setting the letter of an A team is replaced by a blank, while the B team keeps its
    // letter.
    services.values.suppress_Arelay = true;
    const struct {
        int column;
        const char* hawksName;
        // The height grows with the lines for the legs. In one column two teams take 2 lines and
        // 0.89 each for their legs: 2.2 + 1 + 2 + 1.78 = 6.98. In two columns the legs need two
        // lines per team: 2.7 + 1.2 + 2 + 4 = 9.9.
        float lookAhead;
    } cases[] = {{0, "Hawks Track Club", 2.2f + 1 + 2 + 2 * 0.89f}, {1, "Hawks", 2.7f + 1.2f + 2 + 2 * 2}};
    for (const auto& c : cases) {
        options.column = c.column;
        ASSERT_EQ(run(), MeetProgramOutcome::Printed) << prompt().texts().join(u'\n').toStdString();
        const auto written = rows();
        ASSERT_EQ(written.size(), 2u);
        EXPECT_EQ(written[0].text(u"athrel_name"_s).trimmed(), QLatin1String(c.hawksName));
        EXPECT_EQ(written[0].text(u"team_abbr"_s), u" "_s); // the A team's letter is not shown
        EXPECT_EQ(written[1].text(u"team_abbr"_s), u"B"_s);
        EXPECT_TRUE(written[0].text(u"rname_1"_s).contains(u"Leg%1A1"_s.arg(hawks)));
        EXPECT_TRUE(written[1].text(u"rname_4"_s).contains(u"Leg%1B4"_s.arg(owls)));
        // A slot beyond the fourth leg holds a blank, not an empty text.
        EXPECT_EQ(written[1].text(u"rname_5"_s), u" "_s);
        EXPECT_FLOAT_EQ(float(written[0].toDouble(u"look_ahead"_s)), c.lookAhead) << c.column;
    }
}

// The printed relay heat sheet, in each layout: the team once, its letter under Relay, the seed
// time, then the numbered legs under the team.
TEST_F(MeetProgramRunTest, ARelayHeatSheetPrintsTheTeamItsLetterAndItsLegs)
{
    const qint32 e = event({{"Ind_rel", "R"}, {"Event_stroke", "W"}, {"Event_dist", 400.0}, {"Relay_size", 4}});
    const qint64 number = add(u"Relay"_s, {{"Event_ptr", e}, {"Team_no", hawks}, {"Team_ltr", "A"}, {"Fin_heat", 1},
                                           {"Fin_lane", 4}, {"ConvSeed_time", 42.5}});
    // The unnamed leg must still print as "4)" so that the name can be written in by hand.
    for (int leg = 1; leg <= 3; ++leg) // the fourth leg is not named yet
        add(u"RelayNames"_s, {{"Event_ptr", e}, {"Team_no", hawks}, {"Team_ltr", "A"},
                              {"Ath_no", athlete(u"Runner%1"_s.arg(leg), hawks)}, {"Pos_no", leg},
                              {"Event_round", "F"}, {"Relay_no", number}});
    tick(e, u"F"_s, 1, u"Heats"_s, u"R"_s);
    options.relayNames = u"4"_s;
    options.pref[pref::EntryMarks] = true;
    // The narrower the column, the shorter the team text. The letter and the seed have to fit
    // beside it in all three layouts.
    const struct {
        int column;
        const char* team;
    } cases[] = {{0, "Hawks Track Club"}, {1, "Hawks"}, {2, "HAWK"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        options.column = c.column;
        ASSERT_EQ(run(), MeetProgramOutcome::Printed) << prompt().texts().join(u'\n').toStdString();
        const QStringList lines = test::pdfText(meetPath(u"program.pdf"_s)).split(u'\n', Qt::SkipEmptyParts);
        // The pattern spans the line from start to end: lane 4, the team, its letter and the seed,
        // with nothing else in between. A team printed twice would not match.
        const qsizetype row = lines.indexOf(QRegularExpression(u"^ *4 +"_s + QLatin1String(c.team) + u" +A +42\\.50 *$"_s));
        ASSERT_GE(row, 0) << lines.join(u'\n').toStdString();
        // The column heading is the line directly above. Narrow layouts shorten Lane to Ln, and a
        // Year column may stand before Relay.
        EXPECT_TRUE(lines.at(row - 1).contains(QRegularExpression(u"L(ane|n) .*Team +(Year +)?Relay +Seed"_s)))
            << lines.at(row - 1).toStdString();
        // The legs fit on one line in the one-column sheet and wrap to two in the others, so the
        // two lines are joined before they are compared.
        const QString legs = lines.mid(row + 1, c.column == 0 ? 1 : 2).join(u' ');
        EXPECT_TRUE(legs.contains(QRegularExpression(u"1\\) Al Runner1 +2\\) Al Runner2 +3\\) Al Runner3 +4\\)"_s)))
            << legs.toStdString();
    }
}

// Finish line sheets print what their options say, with and without seed marks: the official's
// signature line at the foot of every page when it is ticked; a relay's team under Team, its letter under
// Relay and a numbered line for each leg the Relay Names box asks for, the named legs on theirs;
// an individual heat its athletes' names and teams, without letters or legs.
TEST_F(MeetProgramRunTest, AFinishLineSheetPrintsItsSignatureLineAndTheRelayLegsAskedFor)
{
    const qint32 relayEvent = event({{"Event_no", 3}, {"Ind_rel", "R"}, {"Event_stroke", "W"}, {"Event_dist", 400.0},
                                     {"Relay_size", 4}});
    const qint64 number = add(u"Relay"_s, {{"Event_ptr", relayEvent}, {"Team_no", hawks}, {"Team_ltr", "A"},
                                           {"Fin_heat", 1}, {"Fin_lane", 4}, {"ConvSeed_time", 42.5}});
    for (int leg = 1; leg <= 3; ++leg) // the fourth leg is not named yet
        add(u"RelayNames"_s, {{"Event_ptr", relayEvent}, {"Team_no", hawks}, {"Team_ltr", "A"},
                              {"Ath_no", athlete(u"Runner%1"_s.arg(leg), hawks)}, {"Pos_no", leg},
                              {"Event_round", "F"}, {"Relay_no", number}});
    const qint32 dash = event({{"Event_no", 4}});
    // The seeds are 12, 13 and 14 seconds for lanes 1 to 3.
    for (int lane = 1; lane <= 3; ++lane)
        add(u"Entry"_s, {{"Event_ptr", dash}, {"Ath_no", athlete(u"Sprinter%1"_s.arg(lane), owls)}, {"Fin_heat", 1},
                         {"Fin_lane", lane}, {"ConvSeed_time", 11.0 + lane}});
    tick(relayEvent, u"F"_s, 1, u"Heats"_s, u"R"_s);
    tick(dash, u"F"_s, 1);
    options.kind = u"L"_s;
    // The number of leg lines follows the box and not the relay: "2" prints two although three
    // runners are named, and "8" prints eight although the relay has four. "0" and an empty box
    // print none.
    const struct {
        bool entryMarks;
        bool signature;
        const char* relayNames;
        int legs; // the numbered leg lines
    } cases[] = {{true, true, "4", 4},   {false, true, "4", 4},  {true, false, "0", 0}, {false, false, "", 0},
                 {true, true, "2", 2},   {false, false, "8", 8}, {true, false, "1", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.entryMarks ? "seed marks" : "no seed marks") + (c.signature ? ", signed" : "")
                     + ", relay names " + c.relayNames);
        options.pref[pref::EntryMarks] = c.entryMarks;
        options.pref[pref::SignatureLine] = c.signature;
        options.relayNames = QString::fromLatin1(c.relayNames);
        ASSERT_EQ(run(), MeetProgramOutcome::Printed) << prompt().texts().join(u'\n').toStdString();
        const QStringList pages = test::pdfText(meetPath(u"program.pdf"_s)).split(u'\f', Qt::SkipEmptyParts);
        // One page for each heat, in the order the events were ticked: the relay and then the
        // dash.
        ASSERT_EQ(pages.size(), 2);
        const QString& relay = pages.at(0);
        const QString& dashSheet = pages.at(1);
        // Exactly one signature line on each page when it is ticked, and none when it is not.
        for (const QString& page : pages)
            EXPECT_EQ(page.count(u"Event Official"_s), c.signature ? 1 : 0) << page.toStdString();
        // The relay: the team and its letter, the seed when asked for, under Team and Relay.
        EXPECT_TRUE(relay.contains(QRegularExpression(u"Lane +Comp# +Team +Relay +"_s + (c.entryMarks ? u"Seed +"_s : QString())
                                                      + u"Place +Time"_s)))
            << relay.toStdString();
        EXPECT_TRUE(relay.contains(QRegularExpression(u"\n *4 +Hawks Track Club +A"_s
                                                      + (c.entryMarks ? u" +42\\.50"_s : QString()) + u" *\n"_s)))
            << relay.toStdString();
        // All eight possible numbers are tried, so a line too many is found as well as a missing
        // one. The first three must also carry their runner's name whenever they are printed.
        for (int leg = 1; leg <= 8; ++leg) {
            EXPECT_EQ(relay.contains(QRegularExpression(u"\\b%1\\)"_s.arg(leg))), leg <= c.legs) << leg << relay.toStdString();
            if (leg <= 3) {
                EXPECT_EQ(relay.contains(QRegularExpression(u"\\b%1\\) +Al Runner%1\\b"_s.arg(leg))), leg <= c.legs)
                    << leg << relay.toStdString();
            }
        }
        // The individual heat: names and teams, no letter, no legs.
        EXPECT_TRUE(dashSheet.contains(QRegularExpression(u"Lane +Comp# +Name +Team"_s))) << dashSheet.toStdString();
        // The two events share one template, so what belongs to relays must not leak into the
        // sheet of the individual heat.
        EXPECT_FALSE(dashSheet.contains(u"Relay"_s)) << dashSheet.toStdString();
        EXPECT_FALSE(dashSheet.contains(u"1)"_s)) << dashSheet.toStdString();
        for (int lane = 1; lane <= 3; ++lane)
            EXPECT_TRUE(dashSheet.contains(QRegularExpression(u"\n *%1 +Al Sprinter%1 +Owls"_s.arg(lane)
                                                              + (c.entryMarks ? u" +1%1\\.00"_s.arg(lane + 1) : QString()))))
                << lane << dashSheet.toStdString();
    }
}

// "Line For Results" gives every athlete a line to write the result on, under the round's
// heading: drawn on the one-column sheet, nine underscores on the two-column one.
TEST_F(MeetProgramRunTest, TheLineForResultsIsThereInOneAndTwoColumns)
{
    // Two rounds, with the prelims ticked, so the result column is headed for that round and not
    // for a final.
    const qint32 e = event({{"Event_rounds", 2}});
    for (int lane = 1; lane <= 3; ++lane)
        add(u"Entry"_s, {{"Event_ptr", e}, {"Ath_no", athlete(u"Lane%1"_s.arg(lane), hawks)}, {"Pre_heat", 1},
                         {"Pre_lane", lane}});
    tick(e, u"P"_s, 2);
    // Dark horizontal rules in the result column, one per athlete when the line is asked for.
    const auto rulesInResultColumn = [this] {
        // The drawn lines are not in the text of the PDF, so the first page is turned into a grey
        // picture. At 72 dots per inch one pixel is one point, and positions on the page can be
        // used as they are.
        const QString pgm = meetPath(u"page"_s);
        QProcess::execute(u"pdftoppm"_s, {u"-r"_s, u"72"_s, u"-gray"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s,
                                          u"-singlefile"_s, meetPath(u"program.pdf"_s), pgm});
        // If pdftoppm can't be run, no picture is loaded and the height is 0. The count is then 0
        // and the comparison with 3 below fails.
        const QImage page(pgm + u".pgm"_s);
        int rules = 0;
        bool inRule = false;
        // The top 100 and the bottom 60 points are left out because the page heading and foot may
        // have lines of their own.
        for (int y = 100; y < page.height() - 60; ++y) {
            int dark = 0;
            // A strip 45 pixels wide is looked at, and a row counts as a line when more than 40 of
            // them are dark. Letters don't fill a row that far.
            for (int x = 36 + 470; x < 36 + 515; ++x) // the result column, in points from the page's edge
                dark += qGray(page.pixel(x, y)) < 160 ? 1 : 0;
            // A line thicker than one pixel is dark on several rows in a row. It is counted only
            // where it begins.
            rules += dark > 40 && !inRule ? 1 : 0;
            inRule = dark > 40;
        }
        return rules;
    };
    options.pref[pref::LineForResults] = false;
    ASSERT_EQ(run(), MeetProgramOutcome::Printed);
    // Other lines may cross the strip, such as one under the headings. Counting once without the
    // option and taking the difference leaves just the lines for the athletes.
    const int without = rulesInResultColumn();
    options.pref[pref::LineForResults] = true;
    ASSERT_EQ(run(), MeetProgramOutcome::Printed);
    EXPECT_EQ(rulesInResultColumn() - without, 3);
    EXPECT_TRUE(test::pdfText(meetPath(u"program.pdf"_s)).contains(QRegularExpression(u"Lane +Comp# +Name.*Seed +Prelim Time"_s)));

    options.column = 1;
    ASSERT_EQ(run(), MeetProgramOutcome::Printed);
    // Overlapping finds are counted too, so ten underscores would count as two. A total of three
    // means three lines of exactly nine.
    EXPECT_EQ(test::pdfText(meetPath(u"program.pdf"_s)).count(u"_________"_s), 3);
}

// Every heat-sheet template over a meet of several pages: the heats of each event in order
// under their event, each heat whole in one column, no heading left at the foot of a column.
TEST_F(MeetProgramRunTest, EveryHeatSheetTemplateKeepsHeatsWholeAndInOrder)
{
    header.Meet.MeetTitle = u"County Championships"_s;
    header.Meet.Meet_location = u"Riverside Stadium"_s;
    options.pref[pref::EntryMarks] = true;
    for (int number = 1; number <= 5; ++number) {
        const qint32 e = event({{"Event_no", number}});
        // Five events of three heats with eight lanes each make 120 athletes. The name holds
        // event, heat and lane, so each printed line tells where it belongs.
        for (int heat = 1; heat <= 3; ++heat)
            for (int lane = 1; lane <= 8; ++lane)
                add(u"Entry"_s, {{"Event_ptr", e}, {"Ath_no", athlete(u"R%1-%2-%3"_s.arg(number).arg(heat).arg(lane),
                                                                      lane % 2 ? hawks : owls)},
                                 {"ConvSeed_time", 10 + lane / 10.0}, {"Fin_heat", heat}, {"Fin_lane", lane}});
        tick(e, u"F"_s, 1);
        // Each tick adds one row, so the row number is the same as the event number. The shown
        // numbers must differ for the headings to be told apart.
        list.set(number, listCol::ShownNumber, QString::number(number));
    }
    const struct {
        int column;
        bool compNo;
        bool hometown;
        bool random;
        int paper;
        int columns;
        const char* name;
    } cases[] = {
        {0, false, false, false, 0, 1, "zorvheatsheet1col"},
        {0, true, false, false, 0, 1, "zorvheatsheet1colcompno"},
        {0, false, false, true, 1, 1, "zorvheatsheet1colspecial"},
        {0, true, true, false, 2, 1, "zorvheatsheet1colcompnohometown"},
        {1, false, false, false, 0, 2, "zorvheatsheet2col"},
        {2, false, false, false, 0, 3, "zorvheatsheet3col"},
        {2, false, false, false, 2, 3, "zorvheatsheet3cola4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        options.column = c.column;
        options.pref[pref::CompetitorNo] = c.compNo;
        // Hometown and random selection come from the meet's services and not from the options.
        // Together with the columns and the paper they lead to the template named in each case.
        services.values.show_hometownandteam = c.hometown;
        services.values.random_select = c.random;
        // The paper goes into the print context and the header settings alike, and both are
        // changed together.
        printing.PaperSize = c.paper;
        header.PaperSize = c.paper;
        prompt().clear();
        ASSERT_EQ(run(), MeetProgramOutcome::Printed) << prompt().texts().join(u'\n').toStdString();
        const QString pdf = meetPath(u"program.pdf"_s);
        // The template name is added to the path here, so one copy is kept for each template.
        if (!qEnvironmentVariableIsEmpty("VELMORA_KEEP_PDF"))
            QFile::copy(pdf, qEnvironmentVariable("VELMORA_KEEP_PDF") + QLatin1String(c.name) + u".pdf"_s);
        // Paper sizes in points: 2 is A4, 1 is legal and the rest letter.
        const QSizeF paper = c.paper == 2 ? QSizeF(595.3, 841.9) : (c.paper == 1 ? QSizeF(612, 1008) : QSizeF(612, 792));
        const double gap = c.columns == 3 ? 12 : 18;
        // Takes off the margins of 36 on both sides and the gaps, then divides. Letter in two
        // columns gives (612 - 72 - 18) / 2 = 261, in three columns (612 - 72 - 24) / 3 = 172.
        const double width = (paper.width() - 72 - gap * (c.columns - 1)) / c.columns;
        const int pages = test::pdfText(pdf).split(u'\f', Qt::SkipEmptyParts).size();
        ASSERT_GE(pages, c.columns == 1 ? 2 : 1);
        // Walk the columns in reading order.
        QStringList seen; // "event heat" as the headings come
        // The event whose heading was read last. It is kept from column to column and page to
        // page, because a heat heading doesn't name its event.
        QString current;
        for (int page = 1; page <= pages; ++page) {
            for (int column = 0; column < c.columns; ++column) {
                // Cuts out one column, without the page heading in the top 80 points and the foot
                // in the bottom 60. Read as a whole page, lines of neighbouring columns would run
                // together.
                const QRectF crop(36 + column * (width + gap), 80, width, paper.height() - 80 - 60);
                QStringList lines = test::pdfText(pdf, page, crop).split(u'\n', Qt::SkipEmptyParts);
                // Blank lines at the end are dropped, so that last() is the last line with text
                // and the check for a stranded heading looks at the right one.
                while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
                    lines.removeLast();
                if (lines.isEmpty())
                    continue;
                EXPECT_FALSE(lines.last().contains(u"Heat "_s) || lines.last().contains(u"Event "_s)
                             || lines.last().contains(u"Lane"_s))
                    << "heading at the foot of page " << page << " column " << column;
                for (const QString& text : lines) {
                    static const QRegularExpression event(u"Event (\\d) "_s);
                    static const QRegularExpression heat(u"Heat (\\d) of 3"_s);
                    static const QRegularExpression runner(u"R(\\d)-(\\d)-(\\d)"_s);
                    if (const auto m = event.match(text); m.hasMatch())
                        current = m.captured(1);
                    if (const auto m = heat.match(text); m.hasMatch()) {
                        seen << current + u" "_s + m.captured(1);
                        current += u"|"_s; // a heading once per heat
                        current.chop(1);
                    }
                    if (const auto m = runner.match(text); m.hasMatch()) {
                        // A runner prints under its own event and heat, in the column of its heading.
                        ASSERT_FALSE(seen.isEmpty()) << text.toStdString();
                        // An athlete must belong to the heading read last. A heat that ran on
                        // under another heading, or a line in the wrong column, shows up here.
                        EXPECT_EQ(seen.last(), m.captured(1) + u" "_s + m.captured(2)) << text.toStdString();
                    }
                }
            }
        }
        QStringList expected;
        for (int number = 1; number <= 5; ++number)
            for (int heat = 1; heat <= 3; ++heat)
                expected << u"%1 %2"_s.arg(number).arg(heat);
        // All 15 headings must come once and in order. A heading repeated at the top of a column,
        // a missing heat or a swapped pair would each make the lists differ.
        EXPECT_EQ(seen, expected);
        // Lane, name, team and seed on one line.
        const QString all = test::pdfText(pdf);
        // Lane 1 is a Hawk with the seed 10 + 0.1. The team may be in any of its three forms, as
        // the templates differ in width.
        EXPECT_TRUE(all.contains(QRegularExpression(u"R1-1-1 +(Hawks Track Club|Hawks|HAWK) +10.10"_s)))
            << all.left(2000).toStdString();
        EXPECT_TRUE(all.contains(u"County Championships"_s));
        EXPECT_TRUE(all.contains(u"Page 1 of %1"_s.arg(pages)) || all.contains(u"1 of %1"_s.arg(pages)));
    }
}

// Three events of one heat each would fit on a single page, so three pages come from the option
// alone.
TEST_F(MeetProgramRunTest, OneEventPerPage)
{
    for (int number = 1; number <= 3; ++number) {
        const qint32 e = event({{"Event_no", number}});
        add(u"Entry"_s, {{"Event_ptr", e}, {"Ath_no", athlete(u"Solo%1"_s.arg(number), hawks)}, {"Fin_heat", 1},
                         {"Fin_lane", 4}});
        tick(e, u"F"_s, 1);
    }
    options.onePerPage = true;
    ASSERT_EQ(run(), MeetProgramOutcome::Printed) << prompt().texts().join(u'\n').toStdString();
    const QStringList pages = test::pdfText(meetPath(u"program.pdf"_s)).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 3);
    for (int number = 1; number <= 3; ++number) {
        EXPECT_TRUE(pages.at(number - 1).contains(u"Solo%1"_s.arg(number)));
        // One name on the page means that no other event shares it.
        EXPECT_EQ(pages.at(number - 1).count(u"Solo"_s), 1);
    }
}

// Rule D derives the text from an alley order, rule E looks it up in a list, and any other rule
// tried here gives a blank.
TEST(MeetProgramAlleys, AlleyTextOfAPosition)
{
    // Index 0 is unused because positions and alleys count from 1. Position 6 with four alleys is
    // the second place of the second row: entry 2 is alley 1 and the row letter is B, so "1B", or
    // "6-1B" in the long form.
    const QStringList order{u""_s, u"2"_s, u"1"_s, u"3"_s, u"4"_s};
    // The custom list has the indexes 0 to 160, so position 161 is the first one outside it and
    // must give a blank.
    QStringList custom(161, u" "_s);
    custom[3] = u"a1"_s;
    const struct {
        const char* rule;
        int position;
        bool longForm;
        const char* text;
    } cases[] = {
        {"D", 6, false, "1B"}, {"D", 6, true, "6-1B"}, {"D", 1, false, "2A"}, {"D", 4, false, "4A"},
        {"D", 8, true, "8-4B"}, {"D", 104, false, "4Z"}, {"D", 105, false, " "}, {"D", 0, false, " "},
        {"E", 3, false, "a1"}, {"E", 3, true, "3-a1"}, {"E", 161, false, " "}, {"E", 0, true, " "},
        {"A", 3, true, " "},
    };
    for (const auto& c : cases) {
        // Each rule gets the table it expects; the two are indexed differently and can't be
        // exchanged.
        const QStringList& alleys = QLatin1String(c.rule) == "E"_L1 ? custom : order;
        EXPECT_EQ(reports::MeetProgramAlleyText(QLatin1String(c.rule), c.position, 4, alleys, c.longForm),
                  QLatin1String(c.text))
            << c.rule << c.position;
    }
}

// The parameter tells whether marks are written with a decimal point or with a comma, so all cases
// run once for each way of writing.
class MeetProgramStandards : public ::testing::TestWithParam<bool> {};

TEST_P(MeetProgramStandards, FirstStandardMetFollowsTheStatus)
{
    common::SystemFormats formats;
    formats.decimalPoint = GetParam();
    // Rewrites the point as a comma when the format asks for it. The text is taken by value, so
    // the replacement works on a copy.
    const auto dec = [&](QString text) { return formats.decimalPoint ? text : text.replace(u'.', u','); };
    common::GridArray standards(1, 2, 0, 7);
    // Column 0 is the tag, 1 the mark, 2 and 3 the lowest and highest age, and 7 the sex. The
    // harder standard stands first, which matters because the search stops at the first one met.
    const QStringList rows[] = {{u"AQ"_s, dec(u"12.30"_s), u"0"_s, u"18"_s, u""_s, u""_s, u""_s, u"M"_s},
                                {u"PQ"_s, dec(u"12.80"_s), u"0"_s, u"18"_s, u""_s, u""_s, u""_s, u"M"_s}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c <= 7; ++c)
            standards.set(r + 1, c, rows[r].at(c));
    // On the track a mark meets a standard when it is not above it: 12.5 misses 12.30 but meets
    // 12.80, so PQ. In the field it must not be below, so 12.9 meets both and the first row, AQ,
    // is taken. The text is nine characters wide, begins with the status and has an extra blank
    // before the tag in field events.
    const struct {
        const char* status;
        float mark;
        int age;
        const char* sex;
        bool track;
        const char* text;
    } cases[] = {
        {"", 12.3f, 15, "M", true, "AQ       "},   // equal to the standard meets it
        {"", 12.5f, 15, "M", true, "PQ       "},
        {"", 12.9f, 15, "M", true, "         "},
        {"Alt", 12.0f, 15, "M", true, "AltAQ    "},
        {"", 12.9f, 15, "M", false, " AQ      "},
        {"Alt", 12.5f, 15, "M", false, "Alt AQ   "},
        {"", 12.0f, 19, "M", true, "         "}, // outside the ages
        {"", 12.0f, 15, "F", true, "         "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reports::MeetProgramStandardText(QLatin1String(c.status), c.mark, c.age, QLatin1String(c.sex),
                                                   c.track, standards, formats),
                  QLatin1String(c.text))
            << c.status << c.mark;
}

// Supplies both parameter values. Without an instantiation the cases above would not be run at
// all.
INSTANTIATE_TEST_SUITE_P(Separators, MeetProgramStandards, ::testing::Bool());

} // namespace
