#include "reports/MeetProgramRun.h"

#include "common/EventList.h"
#include "common/HeatArray.h"
#include "platform/db/Database.h"
#include "platform/files/Folders.h"
#include "platform/report/ReportEngine.h"
#include "reports/ReportDatabase.h"
#include "support/NewMeet.h"
#include "support/PdfText.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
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
    QString createReportCaption() const override { return caption; }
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
    void processEvents() override
    {
        calls << u"events"_s;
        if (onEvents)
            onEvents();
    }
    void unload() override { calls << u"unload"_s; }

    QString caption = u"Create Report"_s;
    int foreColour = 0;
    bool busy = false;
    QStringList calls;
    std::function<void()> onEvents;
};

class MeetProgramRunTest : public test::FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        QDir(programDir()).mkpath(u"reports"_s);
        QList<reports::KeywordLabelRow> keywordLabels;
        ASSERT_TRUE(reports::CreateReportDatabase(QDate(2007, 2, 8), keywordLabels, prompt()));
        reportDb = db::Database::open(reports::reportDatabasePath(), db::OpenMode::Exclusive);
        const QString meetFile = meetPath(u"meet.mdb"_s);
        ASSERT_TRUE(test::copyNewMeet(meetFile));
        meet = db::Database::open(meetFile, db::OpenMode::Exclusive);
        services.values.Meet_start = QDate(2026, 5, 15); // a Friday
        printing.MeetDatabasePath = meetFile;
        printing.ReportDatabase = &reportDb;
        printing.MeetDatabase = &meet;
        header.MeetDatabasePath = meetFile;
        header.Meet.Meet_name1 = u"County Championships"_s;
        hawks = add(u"Team"_s, {{"Team_name", "Hawks Track Club"}, {"Team_short", "Hawks"}, {"Team_abbr", "HAWK"}});
        owls = add(u"Team"_s, {{"Team_name", "Owls"}, {"Team_short", "Owls"}, {"Team_abbr", "OWL"}});
    }
    void TearDown() override
    {
        meet.close();
        reportDb.close();
        FolderTest::TearDown();
    }

    qint64 add(const QString& table, const QVariantMap& values) { return test::addMeetRow(meet, table, values); }
    qint32 event(const QVariantMap& fields)
    {
        QVariantMap e{{"Event_no", 3},       {"Ind_rel", "I"},       {"Event_gender", "M"}, {"Event_sex", "M"},
                      {"Event_stroke", "A"}, {"Event_dist", 100.0},  {"Low_age", 0},        {"High_Age", 109},
                      {"Trk_Field", "T"},    {"Seed_Meas", "M"},     {"Res_Meas", "M"},     {"Event_rounds", 1},
                      {"Num_finlanes", 8},   {"Heats_infinal", 1},   {"Std_lanes", "1"}};
        for (auto it = fields.cbegin(); it != fields.cend(); ++it)
            e[it.key()] = it.value();
        return qint32(add(u"Event"_s, e));
    }
    qint64 athlete(const QString& last, qint64 team, int age = 15, const QString& sex = u"M"_s)
    {
        return add(u"Athlete"_s, {{"Last_name", last}, {"First_name", "Al"}, {"Ath_Sex", sex}, {"Ath_age", age},
                                  {"Team_no", team}});
    }
    // Ticks the event round on the form's list.
    void tick(qint32 eventPtr, const QString& round, int rounds, const QString& listKind = u"Heats"_s,
              const QString& indRel = u"I"_s, int lanes = 8, const QString& laneRule = u"A"_s)
    {
        const int row = list.rowCount() + 1;
        if (list.rowCount() == 0)
            list.redim(1, 1, 0, 29);
        else
            list.redimPreserve(row);
        list.set(row, listCol::Tick, true);
        list.set(row, listCol::ShownNumber, u"3"_s);
        list.set(row, listCol::Round, round);
        list.set(row, listCol::ListKind, listKind);
        list.set(row, listCol::Title, u"Boys 100 Meter Dash"_s);
        list.set(row, listCol::EventPtr, QString::number(eventPtr));
        list.set(row, listCol::Rounds, QString::number(rounds));
        list.set(row, listCol::IndRel, indRel);
        list.set(row, listCol::EventStatus, u"1"_s);
        list.set(row, listCol::Lanes, QString::number(lanes));
        list.set(row, listCol::LaneOrder, laneRule);
        list.set(row, listCol::Scored, false);
        list.set(row, listCol::MeasureOrSubEvent, u"0"_s);
    }
    MeetProgramOutcome run()
    {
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
        return creator.createReport(in);
    }
    std::vector<db::Row> rows()
    {
        return reportDb.select(u"SELECT * FROM heatsheet ORDER BY event_ptr, heat_seq, lane_no"_s);
    }
    // A user's own heat-sheet template that prints only the heading, for runs too long to print.
    void headingOnlyTemplate(const QString& name)
    {
        QFile file(QDir(reports::reportsFolder()).filePath(name + u".rpt"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({ "tables": [ { "name": "parameters", "source": "report", "role": "single" } ],
            "pageHeader": { "height": 20, "items": [ { "type": "field", "field": "parameters.rept_title", "h": 14 } ] } })");
    }

    db::Database reportDb;
    db::Database meet;
    common::BasicMeetServices services;
    reports::MainLanguageLabels labels;
    reports::ReportHeaderSettings header;
    reports::ReportPrintContext printing;
    report::ReportEngine control;
    RecordingForm form;
    reports::MeetProgramCreator creator;
    reports::MeetProgramOptions options;
    common::GridArray list;
    qint64 hawks = 0;
    qint64 owls = 0;
};

TEST_F(MeetProgramRunTest, NothingTickedChangesNothing)
{
    reports::WriteNoEntriesRow(reportDb, {1, 0, 1, 0, u"9"_s, u"T"_s, u"I"_s, u"Earlier"_s, 100, u"F"_s, 1});
    const qint32 e = event({});
    tick(e, u"F"_s, 1);
    list.set(1, listCol::Tick, false);
    EXPECT_EQ(run(), MeetProgramOutcome::NothingChosen);
    EXPECT_EQ(prompt().texts(), QStringList{u"No events have been selected !"_s});
    EXPECT_TRUE(form.calls.isEmpty());
    EXPECT_EQ(rows().size(), 1u);
}

TEST_F(MeetProgramRunTest, FlatHtmlSaysNotCompletedBeforeAnythingChanges)
{
    reports::WriteNoEntriesRow(reportDb, {1, 0, 1, 0, u"9"_s, u"T"_s, u"I"_s, u"Earlier"_s, 100, u"F"_s, 1});
    tick(event({}), u"F"_s, 1);
    options.column = 3;
    for (const QString& kind : {u"M"_s, u"P"_s}) {
        options.kind = kind;
        prompt().clear();
        EXPECT_EQ(run(), MeetProgramOutcome::NotCompleted);
        ASSERT_EQ(prompt().texts().size(), 1);
        EXPECT_TRUE(prompt().texts().first().contains(u"not"_s, Qt::CaseInsensitive));
        EXPECT_TRUE(form.calls.isEmpty());
        EXPECT_EQ(rows().size(), 1u);
    }
}

TEST_F(MeetProgramRunTest, HeatSheetRowsCarryTheirHeatsSequenceAndHeights)
{
    const qint32 e = event({});
    // Heat 1 of 8 athletes, heat 2 of 6.
    for (int i = 1; i <= 14; ++i) {
        const qint64 a = athlete(u"Runner%1"_s.arg(i, 2, 10, QChar(u'0')), i % 2 ? hawks : owls);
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
        const float expected = i == 0 ? 2.2f + 1 + 8 : (i == 8 ? 1 + 6 : 0);
        EXPECT_FLOAT_EQ(float(row.toDouble(u"look_ahead"_s)), expected) << i;
    }
    EXPECT_TRUE(heatRows[0].text(u"athrel_name"_s).contains(u"Runner08"_s));
    EXPECT_EQ(heatRows[0].text(u"team_abbr"_s), u"OWL"_s);
    EXPECT_EQ(heatRows[0].text(u"seed_time"_s), u"11.80"_s);

    // The button and pointer end as they began; the busy caption was shown meanwhile.
    EXPECT_TRUE(form.calls.contains(u"button:Creating Report Please Wait..."_s));
    EXPECT_EQ(form.caption, u"Create Report"_s);
    EXPECT_EQ(form.foreColour, 0);
    EXPECT_FALSE(form.busy);
    EXPECT_EQ(control.windowTitle(), u"Heat Sheet"_s);

    if (!qEnvironmentVariableIsEmpty("VELMORA_KEEP_PDF"))
        QFile::copy(meetPath(u"program.pdf"_s), qEnvironmentVariable("VELMORA_KEEP_PDF"));
    // The printout: heat 1 before heat 2, lanes in order.
    const QString text = test::pdfText(meetPath(u"program.pdf"_s), 1);
    const qsizetype heat1 = text.indexOf(u"Heat 1"_s);
    const qsizetype heat2 = text.indexOf(u"Heat 2"_s);
    ASSERT_GE(heat1, 0) << text.toStdString();
    EXPECT_GT(heat2, heat1);
    EXPECT_LT(text.indexOf(u"Runner08"_s), text.indexOf(u"Runner01"_s));
    EXPECT_LT(text.indexOf(u"Runner01"_s), heat2);
    EXPECT_GT(text.indexOf(u"Runner14"_s), heat2);
}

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
        list.set(1, listCol::ListKind, options.kind == u"P"_s ? u"Perf"_s : u"Heats"_s);
        prompt().clear();
        EXPECT_EQ(run(), MeetProgramOutcome::Printed) << c.kind << c.column << prompt().texts().join(u'\n').toStdString();
        const db::Row p = *reportDb.selectFirst(u"SELECT * FROM parameters"_s);
        EXPECT_EQ(p.toInt(u"num_columns"_s), c.columns) << c.kind << c.column;
    }
}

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
    EXPECT_FLOAT_EQ(float(written[0].toDouble(u"look_ahead"_s)), 3.2f);
}

TEST_F(MeetProgramRunTest, ASecondPressDuringARunIsIgnored)
{
    const qint32 e = event({});
    add(u"Entry"_s, {{"Event_ptr", e}, {"Ath_no", athlete(u"Solo"_s, hawks)}, {"Fin_heat", 1}, {"Fin_lane", 4}});
    tick(e, u"F"_s, 1);
    std::optional<MeetProgramOutcome> inner;
    form.onEvents = [&] {
        if (!inner)
            inner = run();
    };
    EXPECT_EQ(run(), MeetProgramOutcome::Printed);
    ASSERT_TRUE(inner.has_value());
    EXPECT_EQ(*inner, MeetProgramOutcome::Ignored);
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_FALSE(creator.running());
}

TEST_F(MeetProgramRunTest, AnErrorIsShownOnceClosesTheFormAndKeepsTheLastRun)
{
    reports::WriteNoEntriesRow(reportDb, {1, 0, 1, 0, u"9"_s, u"T"_s, u"I"_s, u"Earlier"_s, 100, u"F"_s, 1});
    const qint32 e = event({});
    add(u"Entry"_s, {{"Event_ptr", e}, {"Ath_no", athlete(u"Solo"_s, hawks)}, {"Fin_heat", 1}, {"Fin_lane", 4}});
    tick(e, u"F"_s, 1);
    meet.dropTable(u"Athlete"_s);
    EXPECT_EQ(run(), MeetProgramOutcome::Error);
    ASSERT_EQ(prompt().texts().size(), 1);
    EXPECT_TRUE(prompt().texts().first().startsWith(u"Error: "_s));
    EXPECT_TRUE(form.calls.contains(u"unload"_s));
    EXPECT_EQ(form.calls.last(), u"events"_s);
    EXPECT_FALSE(form.busy);
    EXPECT_EQ(form.caption, u"Create Report"_s);
    // Nothing of the failed run is left: the earlier rows stand.
    const auto kept = rows();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].text(u"event_name"_s), u"Earlier"_s);
    EXPECT_FALSE(creator.running());
}

TEST_F(MeetProgramRunTest, AMissingTemplateTouchesNoTable)
{
    reports::WriteNoEntriesRow(reportDb, {1, 0, 1, 0, u"9"_s, u"T"_s, u"I"_s, u"Earlier"_s, 100, u"F"_s, 1});
    tick(event({}), u"F"_s, 1);
    // An installation without its templates.
    QTemporaryDir empty;
    files::overrideResourcesFolder(empty.path());
    const MeetProgramOutcome outcome = run();
    files::overrideResourcesFolder(QString());
    EXPECT_EQ(outcome, MeetProgramOutcome::TemplateMissing);
    EXPECT_TRUE(prompt().lastText().startsWith(u"Can't find "_s));
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_FALSE(form.busy);
    EXPECT_EQ(form.caption, u"Create Report"_s);
}

TEST(MeetProgramAlleys, AlleyTextOfAPosition)
{
    const QStringList order{u""_s, u"2"_s, u"1"_s, u"3"_s, u"4"_s};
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
        const QStringList& alleys = QLatin1String(c.rule) == "E"_L1 ? custom : order;
        EXPECT_EQ(reports::MeetProgramAlleyText(QLatin1String(c.rule), c.position, 4, alleys, c.longForm),
                  QLatin1String(c.text))
            << c.rule << c.position;
    }
}

class MeetProgramStandards : public ::testing::TestWithParam<bool> {};

TEST_P(MeetProgramStandards, FirstStandardMetFollowsTheStatus)
{
    common::SystemFormats formats;
    formats.decimalPoint = GetParam();
    const auto dec = [&](QString text) { return formats.decimalPoint ? text : text.replace(u'.', u','); };
    common::GridArray standards(1, 2, 0, 7);
    const QStringList rows[] = {{u"AQ"_s, dec(u"12.30"_s), u"0"_s, u"18"_s, u""_s, u""_s, u""_s, u"M"_s},
                                {u"PQ"_s, dec(u"12.80"_s), u"0"_s, u"18"_s, u""_s, u""_s, u""_s, u"M"_s}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c <= 7; ++c)
            standards.set(r + 1, c, rows[r].at(c));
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

INSTANTIATE_TEST_SUITE_P(Separators, MeetProgramStandards, ::testing::Bool());

} // namespace
