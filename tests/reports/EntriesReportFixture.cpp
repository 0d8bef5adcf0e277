/*
 * Sets up a meet and a report database for a test, writes meet rows through short helpers and runs
 * the entries report on them. SetUp opens both databases, the row helpers write to the meet, and
 * inputs() gathers the fixture's members into the struct that run() gives the builder. Much of
 * that struct points back into the fixture, so a test changes a member, runs again and sees the
 * effect. What a run wrote is then read back from the report database, by sort key or in table
 * order.
 */
#include "EntriesReportFixture.h"

#include <QFile>

namespace velmora::test {

using namespace Qt::StringLiterals;

void EntriesReportFixture::SetUp()
{
    FolderTest::SetUp();
    QDir(programDir()).mkpath(u"reports"_s);
    QList<reports::KeywordLabelRow> keywordLabels;
    ASSERT_TRUE(reports::CreateReportDatabase(QDate(2007, 2, 8), keywordLabels, prompt()));
    reportDb = db::Database::open(reports::reportDatabasePath(), db::OpenMode::Exclusive);
    const QString meetFile = meetPath(u"meet.mdb"_s);
    ASSERT_TRUE(copyNewMeet(meetFile));
    meet = db::Database::open(meetFile, db::OpenMode::Exclusive);
    // Session day 1 falls on this date, so a session of day 3 prints 5/17/2026.
    services.values.Meet_start = QDate(2026, 5, 15); // a Friday
    services.values.Meet_class = 7;
    services.values.Meet_meettype = 1;
    services.values.TeamWord = u"Team"_s;
    services.values.Meet_name1 = u"County Championships"_s;
    services.values.MeetTitle = u"County Championships"_s;
    services.values.Meet_location = u"Riverside Stadium"_s;
    services.systemFormats.dateOrder = 1;
    services.systemFormats.dateSeparator = u"/"_s;
    printing.MeetDatabasePath = meetFile;
    printing.ReportDatabase = &reportDb;
    printing.MeetDatabase = &meet;
    common::FillSessionList(meet, sessionList, false);
    // One row, numbered 1, with columns 0 to 4: code, number and name, then the first and last
    // birth date, which are not set here.
    divisionList.redim(1, 1, 0, 4);
    divisionList.set(1, 0, u"--"_s);
    divisionList.set(1, 1, u"0"_s);
    divisionList.set(1, 2, u"All Divisions"_s);
}

void EntriesReportFixture::TearDown()
{
    // The variable names the folder to copy into. QFile::copy does not overwrite, so a PDF of the
    // same name already there stays as it was.
    if (!qEnvironmentVariableIsEmpty("VELMORA_KEEP_PDF"))
        for (const QString& file : QDir(meetDir()).entryList({u"*.pdf"_s}))
            QFile::copy(QDir(meetDir()).filePath(file), QDir(qEnvironmentVariable("VELMORA_KEEP_PDF")).filePath(file));
    meet.close();
    reportDb.close();
    FolderTest::TearDown();
}

qint64 EntriesReportFixture::team(const QString& name, const QString& abbr, const QVariantMap& more)
{
    // Keys in `more` replace these defaults on insert. The short name is cut to 16 characters,
    // which "Hawks Track Club" just fills.
    QVariantMap values{{u"Team_name"_s, name}, {u"Team_short"_s, name.left(16)}, {u"Team_abbr"_s, abbr}};
    values.insert(more);
    return add(u"Team"_s, values);
}

qint64 EntriesReportFixture::athlete(const QString& last, const QString& first, qint64 teamNo, const QVariantMap& more)
{
    // No Comp_no is set, so a test that unticks IfNoCompetitorNumber loses the athlete unless
    // `more` gives one.
    QVariantMap values{{u"Last_name"_s, last}, {u"First_name"_s, first}, {u"Ath_Sex"_s, u"M"_s},
                       {u"Ath_age"_s, 15},     {u"Team_no"_s, teamNo}};
    values.insert(more);
    return add(u"Athlete"_s, values);
}

qint64 EntriesReportFixture::event(const QVariantMap& more)
{
    // Ages 0 to 109 print no age group, whereas 15 to 16 adds "15-16" to the event's text.
    QVariantMap values{{u"Event_no"_s, 1},       {u"Ind_rel"_s, u"I"_s},     {u"Event_gender"_s, u"M"_s},
                       {u"Event_sex"_s, u"M"_s}, {u"Event_stroke"_s, u"A"_s}, {u"Event_dist"_s, 100.0},
                       {u"Low_age"_s, 0},        {u"High_Age"_s, 109},       {u"Trk_Field"_s, u"T"_s},
                       {u"Seed_Meas"_s, u"M"_s}, {u"Res_Meas"_s, u"M"_s},    {u"Event_rounds"_s, 1},
                       {u"Num_finlanes"_s, 8},   {u"Auto_seed"_s, true}};
    values.insert(more);
    return add(u"Event"_s, values);
}

qint64 EntriesReportFixture::entry(qint64 eventPtr, qint64 athNo, const QVariantMap& more)
{
    QVariantMap values{{u"Event_ptr"_s, eventPtr}, {u"Ath_no"_s, athNo}};
    values.insert(more);
    return add(u"Entry"_s, values);
}

qint64 EntriesReportFixture::relay(qint64 eventPtr, qint64 teamNo, const QString& letter, const QVariantMap& more)
{
    QVariantMap values{{u"Event_ptr"_s, eventPtr}, {u"Team_no"_s, teamNo}, {u"Team_ltr"_s, letter}};
    values.insert(more);
    return add(u"Relay"_s, values);
}

void EntriesReportFixture::leg(qint64 eventPtr, qint64 relayNo, qint64 athNo, int position, const QString& round)
{
    add(u"RelayNames"_s, {{u"Event_ptr"_s, eventPtr}, {u"Relay_no"_s, relayNo}, {u"Ath_no"_s, athNo},
                          {u"Pos_no"_s, position}, {u"Event_round"_s, round}});
}

qint64 EntriesReportFixture::session(int day, const QString& name, const QList<std::pair<qint64, QString>>& items,
                                     const QString& startTime)
{
    // The day doubles as the session number, so callers give each session of a meet its own day.
    const qint64 ptr = add(u"Session"_s, {{u"Sess_day"_s, day}, {u"Sess_name"_s, name}, {u"Sess_no"_s, day}});
    int order = 0;
    for (const auto& [eventPtr, round] : items)
        add(u"Sessitem"_s, {{u"Sess_ptr"_s, ptr}, {u"Event_ptr"_s, eventPtr}, {u"Sess_rnd"_s, round},
                            {u"Start_time"_s, startTime}, {u"am_pm"_s, u"AM"_s}, {u"Sess_order"_s, ++order}});
    // The grid is filled from the meet, so it is filled again now that the meet has one more
    // session.
    common::FillSessionList(meet, sessionList, false);
    return ptr;
}

void EntriesReportFixture::chooseSession(int row)
{
    // `row` counts grid rows, not days: row 1 is all events, so the one session of a meet is row 2
    // even when its day is 3.
    common::FillSessionList(meet, sessionList, false);
    sessionRow = row;
}

reports::EntriesReportInputs EntriesReportFixture::inputs()
{
    reports::EntriesReportInputs in;
    in.options = &options;
    in.teamNo = teamNo;
    in.divisionsEnabled = divisionsEnabled;
    in.divisionText = divisionText;
    in.divisionList = &divisionList;
    in.sessionRow = sessionRow;
    in.sessionList = &sessionList;
    in.surcharges = surcharges;
    in.maySetUp = maySetUp;
    in.reloadMeetSettings = [this] { reloadSurcharges(); };
    in.meet = &meet;
    in.reports = &reportDb;
    in.services = &services;
    in.labels = &labels;
    in.header.MeetDatabasePath = printing.MeetDatabasePath;
    in.header.Meet = services.values;
    in.header.Formats = services.systemFormats;
    // A fixed time keeps the report's text the same whenever the tests run.
    in.header.Now = QDateTime(QDate(2026, 5, 15), QTime(10, 15));
    in.printing = &printing;
    in.control = &control;
    in.prompt = &prompt();
    in.form = &form;
    in.htmlFolder = &htmlFolder;
    // Stands in for the save dialog: it accepts the folder and file name offered and remembers the
    // path.
    in.htmlChooser = [this](const QString&, const QString& folder, const QString& fileName, const QString&) {
        savedPage = QDir(folder).filePath(fileName);
        return savedPage;
    };
    in.now = QDateTime(QDate(2026, 5, 15), QTime(14, 5));
    return in;
}

void EntriesReportFixture::reloadSurcharges()
{
    ++reloads;
    // Amounts are whole numbers of ten-thousandths, so 50000 is 5.00. The meet must hold its Meet
    // row.
    const auto row = meet.selectFirst(u"SELECT swimmer_surcharge, team_surcharge FROM Meet"_s);
    services.values.swimmer_surcharge = row->toLong(u"swimmer_surcharge"_s);
    services.values.team_surcharge = row->toLong(u"team_surcharge"_s);
}

reports::EntriesReportOutcome EntriesReportFixture::run(const QString& pdfFile)
{
    reports::EntriesReportInputs in = inputs();
    // Runs without a path share entries.pdf in the meet folder.
    in.pdfFile = pdfFile.isEmpty() ? pdf(u"entries"_s) : pdfFile;
    return builder.cmdOk_Click(in);
}

std::vector<db::Row> EntriesReportFixture::rows()
{
    return reportDb.select(u"SELECT * FROM entries ORDER BY sort_field"_s);
}

std::vector<db::Row> EntriesReportFixture::rowsWritten()
{
    return reportDb.select(u"SELECT * FROM entries"_s);
}

db::Row EntriesReportFixture::parameters()
{
    // Needs an earlier run that wrote the parameters row.
    return *reportDb.selectFirst(u"SELECT * FROM parameters"_s);
}

} // namespace velmora::test
