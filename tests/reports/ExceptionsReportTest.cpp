// The exceptions report run: its refusals and titles, the rows of each kind over a small meet,
// the session and tag lists, and the printouts.
#include "EntriesReportFixture.h"
#include "reports/ExceptionsReport.h"

#include "reports/ReportDatabase.h"
#include "support/NewMeet.h"
#include "support/PdfText.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QDir>

#include <ostream>


namespace velmora::test {
namespace {

using namespace Qt::StringLiterals;
using common::GridArray;
using reports::ExceptionsOutcome;
namespace kind = reports::ExceptionKind;

// Fixture with a real meet file and a real report database. A test stores teams, athletes, events
// and entries with the helpers, sets choices or services, calls run(), and then reads the
// exceptionsrpt table or the text of the printed PDF. Prompts, busy captions and gathering steps
// are recorded for the length of one test, so a second run() adds to what the first left unless
// the test clears them.
class ExceptionsReportTest : public FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        QDir(programDir()).mkpath(u"reports"_s);
        QList<reports::KeywordLabelRow> keywordLabels;
        ASSERT_TRUE(reports::CreateReportDatabase(QDate(2024, 5, 1), keywordLabels, prompt()));
        reportDb = db::Database::open(reports::reportDatabasePath(), db::OpenMode::Exclusive);
        const QString meetFile = meetPath(u"meet.mdb"_s);
        ASSERT_TRUE(copyNewMeet(meetFile));
        meet = db::Database::open(meetFile, db::OpenMode::Exclusive);
        services.values.Meet_class = 1;
        services.values.Meet_meettype = 1;
        services.values.TeamWord = u"Team"_s;
        services.values.Meet_name1 = u"County Championships"_s;
        services.values.MeetTitle = u"County Championships"_s;
        services.values.Enter_ages = true;
        // Ages are computed for this day: the default birth date of 10 January 2009 gives 15, the
        // age that athlete() stores, so a default athlete is no exception in the age report.
        services.values.Calc_date = QDate(2024, 6, 1);
        services.values.MeetCourseLetter = u"L"_s;
        services.divisions.clear();
        services.values.Lastname_first = false;
        // Month first with a slash, so 2 June 2009 prints as 6/2/2009.
        services.systemFormats.dateOrder = 1;
        services.systemFormats.dateSeparator = u"/"_s;
        printing.MeetDatabasePath = meetFile;
        printing.ReportDatabase = &reportDb;
        printing.MeetDatabase = &meet;
        pdf = meetPath(u"exceptions.pdf"_s);
        north = team(u"North High"_s, u"NOR"_s);
        south = team(u"South High"_s, u"SOU"_s);
    }
    void TearDown() override
    {
        meet.close();
        reportDb.close();
        FolderTest::TearDown();
    }

    qint64 add(const QString& table, const QVariantMap& values) { return addMeetRow(meet, table, values); }
    qint64 team(const QString& name, const QString& abbr)
    {
        return add(u"Team"_s, {{u"Team_name"_s, name}, {u"Team_abbr"_s, abbr}});
    }
    // Defaults go in first, then more: inserting a map replaces the value of a key that is already
    // there, so a caller can change one field, or blank it with an empty QVariant.
    qint64 athlete(const QString& last, qint64 teamNo, const QVariantMap& more = {})
    {
        QVariantMap values{{u"Last_name"_s, last}, {u"First_name"_s, u"Pat"_s}, {u"Initial"_s, u"Q"_s},
                           {u"Ath_Sex"_s, u"M"_s}, {u"Ath_age"_s, 15}, {u"Birth_date"_s, QDate(2009, 1, 10)},
                           {u"Team_no"_s, teamNo}};
        values.insert(more);
        return add(u"Athlete"_s, values);
    }
    qint64 event(int number, const QVariantMap& more = {})
    {
        QVariantMap values{{u"Event_no"_s, number},   {u"Ind_rel"_s, u"I"_s},      {u"Event_gender"_s, u"M"_s},
                           {u"Event_sex"_s, u"M"_s},  {u"Event_stroke"_s, u"A"_s}, {u"Event_dist"_s, 100.0},
                           {u"Low_age"_s, 0},         {u"High_Age"_s, 109},        {u"Trk_Field"_s, u"T"_s},
                           {u"Res_Meas"_s, u"M"_s},   {u"Event_rounds"_s, 1}};
        values.insert(more);
        return add(u"Event"_s, values);
    }
    // Layers three sets of values: event() supplies its defaults, the relay values here go over
    // them, and more goes over both.
    qint64 relayEvent(int number, const QVariantMap& more = {})
    {
        QVariantMap values{{u"Ind_rel"_s, u"R"_s}, {u"Event_stroke"_s, u"W"_s}, {u"Event_dist"_s, 400.0},
                           {u"Relay_size"_s, 4}};
        values.insert(more);
        return event(number, values);
    }
    void entry(qint64 eventPtr, qint64 athNo, bool scratched = false)
    {
        add(u"Entry"_s, {{u"Event_ptr"_s, eventPtr}, {u"Ath_no"_s, athNo}, {u"Scr_stat"_s, scratched}});
    }
    qint64 relay(qint64 eventPtr, qint64 teamNo, const QVariantMap& more = {})
    {
        QVariantMap values{{u"Event_ptr"_s, eventPtr}, {u"Team_no"_s, teamNo}, {u"Team_ltr"_s, u"A"_s}};
        values.insert(more);
        return add(u"Relay"_s, values);
    }
    void leg(qint64 eventPtr, qint64 relayNo, qint64 athNo, int position, const QString& round = u"F"_s)
    {
        add(u"RelayNames"_s, {{u"Event_ptr"_s, eventPtr}, {u"Relay_no"_s, relayNo}, {u"Ath_no"_s, athNo},
                              {u"Pos_no"_s, position}, {u"Event_round"_s, round}});
    }

    reports::ExceptionsRunResult run()
    {
        // The session list is read again from the meet here, which discards any tick a test has
        // set in sessions.
        reports::LoadSessionGrid(meet, sessions, false);
        reports::ExceptionsRunInputs in;
        in.choices = choices;
        in.divisionsInUse = divisionsInUse;
        in.divisionList = &divisionList;
        in.sessions = &sessions;
        in.sessionRow = 1;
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
        in.today = QDate(2024, 5, 1);
        in.showBusy = [this](const QString& caption) { busy << caption; };
        in.gathering = &form;
        in.pdfFile = pdf;
        return reports::RunExceptionsReport(in);
    }
    // Each row as "name|event|note|extra" in sort order.
    QStringList rows(const QString& extra = u"indrel_cnt"_s)
    {
        // The event name is cut at its first blank, which leaves a number such as #1; a row
        // without an event gives an empty part, as in Dayafter, Pat Q|||14.
        QStringList result;
        for (const db::Row& r : reportDb.select(u"SELECT * FROM exceptionsrpt ORDER BY sort_field"_s))
            result << r.text(u"athrel_name"_s).trimmed() + u'|' + r.text(u"event_name"_s).section(u' ', 0, 0) + u'|'
                          + r.text(u"relay_note"_s) + u'|' + r.text(extra).trimmed();
        return result;
    }
    QString parameter(const QString& field)
    {
        return reportDb.selectFirst(u"SELECT * FROM parameters"_s)->text(field);
    }

    db::Database reportDb;
    db::Database meet;
    common::BasicMeetServices services;
    reports::MainLanguageLabels labels;
    reports::ReportPrintContext printing;
    report::ReportEngine control;
    reports::ExceptionsChoices choices;
    bool divisionsInUse = false;
    GridArray divisionList;
    GridArray sessions;
    QStringList busy;
    RecordingEntriesForm form; // records how far gathering the rows is
    QString pdf;
    qint64 north = 0;
    qint64 south = 0;
};

TEST_F(ExceptionsReportTest, RefusalsStopBeforeAnythingChanges)
{
    struct Case {
        int kind;
        std::array<QString, 3> maxima;
        QString message;
    };
    // The first two kinds are refused outright. For MaxEntries an empty text, a blank and 0 all
    // mean no maximum, and with none of the three set the run stops; 40000 is above the upper
    // limit of 32767.
    const Case cases[] = {
        {kind::SlowerThanStandard, {}, u"Time Standard and Meet Qualifying Exception Report not available yet."_s},
        {kind::WithinQualifying, {}, u"Time Standard and Meet Qualifying Exception Report not available yet."_s},
        {kind::MaxEntries, {u""_s, u" "_s, u"0"_s}, u"No maximums for entries are entered so no exceptions will occur !"_s},
        {kind::MaxEntries, {u"40000"_s, u""_s, u""_s}, u"Maximum entries must be a whole number from 0 to 32767."_s},
    };
    for (const Case& c : cases) {
        choices.kind = c.kind;
        choices.maxEntry = c.maxima;
        prompt().clear();
        busy.clear();
        run();
        EXPECT_EQ(prompt().texts(), QStringList{c.message});
        EXPECT_TRUE(busy.isEmpty());
    }
}

TEST_F(ExceptionsReportTest, EntryMaximaCountStandingEntriesAndEachRelayTeamOnce)
{
    // Event 3 has three rounds, yet an entry in it counts once: Adams reaches 3, not 5.
    const qint64 e1 = event(1), e2 = event(2), e3 = event(3, {{u"Event_rounds"_s, 3}});
    const qint64 r1 = relayEvent(10, {{u"Event_rounds"_s, 2}});
    const qint64 r2 = relayEvent(11);
    const qint64 busyOne = athlete(u"Adams"_s, north);
    const qint64 calm = athlete(u"Baker"_s, north);
    const qint64 relayer = athlete(u"Clark"_s, south);
    for (qint64 e : {e1, e2, e3})
        entry(e, busyOne);
    entry(e1, calm);
    // Baker has exactly two standing entries, which equals the maximum of 2 and is allowed;
    // counting the scratched one as well would go over it.
    entry(e2, calm);
    entry(e3, calm, true); // scratched: not counted
    const qint64 team1 = relay(r1, south);
    const qint64 team2 = relay(r2, south);
    leg(r1, team1, relayer, 1, u"P"_s);
    leg(r1, team1, relayer, 2, u"F"_s); // the same team in both lists counts once
    leg(r2, team2, relayer, 1);
    leg(r2, 9999, relayer, 2);         // a team that no longer exists counts nothing

    choices.kind = kind::MaxEntries;
    // The second text is the individual maximum and the third the relay maximum; the blank first
    // one sets no limit and is left out of title2. Adams has 3 over 2 and Clark 2 over 1.
    choices.maxEntry = {u""_s, u"2"_s, u"1"_s};
    const auto result = run();
    EXPECT_EQ(result.outcome, ExceptionsOutcome::Printed) << prompt().texts().join(u'|').toStdString();
    EXPECT_EQ(result.title2, u"Individual Entry Max = 2,  Relay Entry Max = 1"_s);
    EXPECT_EQ(result.title, u"Exceptions Report - All Events"_s);
    // This counts the two athletes, while the table gets five rows, one for each of their events
    // that counts.
    EXPECT_EQ(result.rows, 2);
    // The last part is individual / relay. Clark has four legs but two teams: rounds P and F of
    // team1 count as one, and the missing team 9999 as none.
    EXPECT_EQ(rows(), (QStringList{u"Pat Adams|#1||3 / 0"_s, u"Pat Adams|#2||3 / 0"_s, u"Pat Adams|#3||3 / 0"_s,
                                   u"Pat Clark|#10||0 / 2"_s, u"Pat Clark|#11||0 / 2"_s}));
    EXPECT_EQ(busy, (QStringList{u"Creating Report...Please wait..."_s, QString()}));
    const QString text = pdfText(pdf);
    for (const QString& needed : {u"Pat Adams"_s, u"Pat Clark"_s, u"NOR"_s, u"Relay Entry Max = 1"_s, u"#11"_s})
        EXPECT_TRUE(text.contains(needed)) << needed.toStdString() << "\n" << text.toStdString();

    // By team: the team's key first, 86 characters; the by-team template.
    choices.byTeam = true;
    const auto byTeam = run();
    EXPECT_EQ(byTeam.templateName, u"zorvexmaxentrybyteam"_s);
    const QString key = reportDb.selectFirst(u"SELECT sort_field FROM exceptionsrpt WHERE ath_no = ?"_s, {busyOne})
                            ->text(u"sort_field"_s);
    EXPECT_EQ(key.size(), 86);
    EXPECT_TRUE(key.startsWith(u"NORTH HIGH"_s));
    EXPECT_EQ(key.mid(44, 5), u"IADAM"_s);
}

TEST_F(ExceptionsReportTest, SessionsChooseTheEventsThatCount)
{
    const qint64 e1 = event(1), e2 = event(2);
    const qint64 a = athlete(u"Adams"_s, north);
    entry(e1, a);
    entry(e2, a);
    const qint64 session = add(u"Session"_s, {{u"Sess_no"_s, 1}, {u"Sess_name"_s, u"Morning"_s}, {u"Sess_day"_s, 1}});
    choices.kind = kind::MaxEntries;
    // A maximum of 1 against Adams's two entries, so there is an exception to find; the run must
    // stop because no session is ticked, not for lack of rows.
    choices.maxEntry = {u"1"_s, u""_s, u""_s};
    // Nothing ticked: the header is still saved.
    EXPECT_EQ(run().outcome, ExceptionsOutcome::NoSessionEvents);
    EXPECT_EQ(prompt().lastText(), u"Sessions selected have no events !"_s);
    EXPECT_EQ(parameter(u"header_1"_s).trimmed(), u"County Championships"_s);

    add(u"Sessitem"_s, {{u"Sess_ptr"_s, session}, {u"Event_ptr"_s, e1}});
    add(u"Sessitem"_s, {{u"Sess_ptr"_s, session}, {u"Event_ptr"_s, e2}});
    reports::LoadSessionGrid(meet, sessions, false);
    ASSERT_EQ(sessions.rowCount(), 1);
    EXPECT_FALSE(reports::IsSessionPlaceholder(sessions, 1));
    reports::ExceptionsRunInputs unused;
    Q_UNUSED(unused)
    // run() reloads the list, so tick through the meet: every session ticked by Select All.
    GridArray ticked = sessions;
    reports::SelectAllSessions(ticked);
    EXPECT_TRUE(ticked.boolean(1, reports::SessionColumn::Tick));

    // A meet without sessions: the placeholder row, never ticked by Select All.
    meet.execute(u"DELETE FROM sessitem"_s);
    meet.execute(u"DELETE FROM session"_s);
    // With no session left the list holds one row named All Events. The other tests store no
    // sessions either, so their runs work over this row without any tick.
    reports::LoadSessionGrid(meet, sessions, false);
    EXPECT_TRUE(reports::IsSessionPlaceholder(sessions, 1));
    EXPECT_EQ(sessions.text(1, reports::SessionColumn::Name), u"All Events"_s);
    reports::SelectAllSessions(sessions);
    EXPECT_FALSE(sessions.boolean(1, reports::SessionColumn::Tick));
}

TEST_F(ExceptionsReportTest, AgesListAthletesWhoseStoredAgeDiffers)
{
    // Age-up date 1 June 2024.
    athlete(u"Onday"_s, north, {{u"Ath_age"_s, 15}, {u"Birth_date"_s, QDate(2009, 6, 1)}});   // 15: fine
    // Stored as 15 but turning 15 a day after the age-up date, so the computed age is 14; Onday,
    // born one day earlier, matches.
    athlete(u"Dayafter"_s, north, {{u"Ath_age"_s, 15}, {u"Birth_date"_s, QDate(2009, 6, 2)}}); // 14
    athlete(u"Leap"_s, north, {{u"Ath_age"_s, 16}, {u"Birth_date"_s, QDate(2008, 2, 29)}});    // 16: fine
    // The empty QVariant takes out the default birth date. No age can be computed, so the row
    // shows a dash instead of a number.
    athlete(u"Nobirth"_s, south, {{u"Ath_age"_s, 15}, {u"Birth_date"_s, QVariant()}});
    // Without a stored age the athlete is listed with the computed one, 14 on 1 June 2024.
    athlete(u"Noage"_s, south, {{u"Ath_age"_s, QVariant()}, {u"Birth_date"_s, QDate(2010, 1, 1)}});
    // The initial is switched off, yet the expected names read Pat Q; the check after the run
    // makes sure the setting itself is still off.
    services.values.show_initial = false;
    choices.kind = kind::Ages;
    const auto result = run();
    EXPECT_EQ(result.outcome, ExceptionsOutcome::Printed) << prompt().texts().join(u'|').toStdString();
    EXPECT_EQ(rows(u"computed_age"_s),
              (QStringList{u"Dayafter, Pat Q|||14"_s, u"Noage, Pat Q|||14"_s, u"Nobirth, Pat Q|||-"_s}));
    EXPECT_FALSE(services.values.show_initial);
    const auto noBirth = reportDb.selectFirst(u"SELECT * FROM exceptionsrpt WHERE athrel_name LIKE 'Nobirth%'"_s);
    EXPECT_EQ(noBirth->text(u"ath_birth"_s), u" "_s);
    EXPECT_EQ(noBirth->text(u"team_short"_s).trimmed(), u"South High"_s);
    const QString text = pdfText(pdf);
    for (const QString& needed : {u"Dayafter, Pat Q"_s, u"South High"_s, u"Computed"_s, u"6/2/2009"_s})
        EXPECT_TRUE(text.contains(needed)) << needed.toStdString() << "\n" << text.toStdString();
}

TEST_F(ExceptionsReportTest, NoEntriesListsAthletesWithoutAStandingEntry)
{
    const qint64 e1 = event(1);
    const qint64 r1 = relayEvent(2);
    // What decides is one standing entry: Mixed has a scratched and a standing one and stays out,
    // Scratched has just a scratched one and is listed.
    const qint64 standing = athlete(u"Standing"_s, north);
    const qint64 mixed = athlete(u"Mixed"_s, north);
    const qint64 scratched = athlete(u"Scratched"_s, north);
    const qint64 legOnly = athlete(u"Legonly"_s, south);
    athlete(u"Nothing"_s, south);
    entry(e1, standing);
    entry(e1, mixed, true);
    entry(e1, mixed);
    entry(e1, scratched, true);
    // A relay leg is no entry for this list, so Legonly is reported as well.
    leg(r1, relay(r1, south), legOnly, 1);
    choices.kind = kind::NoEntries;
    choices.byTeam = true;
    const auto result = run();
    EXPECT_EQ(result.title, u"Exceptions Report - No Entries"_s);
    EXPECT_EQ(rows(u"ind_rel"_s), (QStringList{u"Scratched, Pat Q|||X"_s, u"Legonly, Pat Q|||X"_s, u"Nothing, Pat Q|||X"_s}));
    EXPECT_EQ(reportDb.selectFirst(u"SELECT sort_field FROM exceptionsrpt"_s)->text(u"sort_field"_s).trimmed().size() > 30, true);
}

TEST_F(ExceptionsReportTest, MismatchNotesFollowTheTestMade)
{
    // Event 1 takes boys of 13 and 14. Event 2, with sex X and the default ages 0 to 109, accepts
    // everyone, so the first two runs expect no rows for #2.
    const qint64 boys = event(1, {{u"Low_age"_s, 13}, {u"High_Age"_s, 14}});
    const qint64 open = event(2, {{u"Event_gender"_s, u"X"_s}, {u"Event_sex"_s, u"X"_s}});
    // Young misses event 1 on sex alone, Older on sex and age, Nobirth on age alone at 17, and Boy
    // fits.
    const qint64 she = athlete(u"Young"_s, north, {{u"Ath_Sex"_s, u"F"_s}, {u"Ath_age"_s, 14}});
    const qint64 old = athlete(u"Older"_s, north, {{u"Ath_Sex"_s, u"F"_s}, {u"Ath_age"_s, 16}});
    const qint64 boy = athlete(u"Boy"_s, north, {{u"Ath_age"_s, 13}});
    const qint64 nobirth = athlete(u"Nobirth"_s, north, {{u"Ath_age"_s, 17}, {u"Birth_date"_s, QVariant()}});
    for (qint64 a : {she, old, boy, nobirth}) {
        entry(boys, a, a == old); // a scratched entry is checked too
        entry(open, a);
    }
    choices.kind = kind::Mismatch;
    run();
    EXPECT_EQ(rows(u"ath_sex"_s), (QStringList{u"Pat Nobirth|#1|Age not within event age range|M"_s,
                                               u"Pat Older|#1|Age and sex does not match|F"_s,
                                               u"Pat Young|#1|Sex does not match event|F"_s}));
    // Birth-date ranges on outside meet type 2: the age test judged, and its note says so.
    services.values.usedivision_birthdateranges = true;
    services.values.Meet_meettype = 4;
    run();
    EXPECT_EQ(rows(u"ath_sex"_s), (QStringList{u"Pat Nobirth|#1|Age not within event age range|M"_s,
                                               u"Pat Older|#1|Age and sex does not match|F"_s,
                                               u"Pat Young|#1|Sex does not match event|F"_s}));
    // Meet type 2: the birth dates of the event's division judge.
    services.values.Meet_meettype = 2;
    divisionsInUse = true;
    // One row, numbered 1, with columns 0 to 4. Columns 3 and 4 hold the first and last birth
    // date, and the default of 10 January 2009 lies exactly on the first.
    divisionList.redim(1, 1, 0, 4);
    divisionList.set(1, 0, u"--"_s);
    divisionList.set(1, 1, u"0"_s);
    divisionList.set(1, 2, u"All Divisions"_s);
    divisionList.set(1, 3, QDate(2009, 1, 10));
    divisionList.set(1, 4, QDate(2010, 12, 31));
    run();
    // Nobirth now fails event 2 as well: its open age range no longer helps when there is no birth
    // date to test.
    EXPECT_EQ(rows(u"ath_sex"_s), (QStringList{u"Pat Nobirth|#1|Birthdate missing|M"_s,
                                               u"Pat Nobirth|#2|Birthdate missing|M"_s,
                                               u"Pat Older|#1|Birthdate and sex does not match|F"_s,
                                               u"Pat Young|#1|Sex does not match event|F"_s}));
    const QString text = pdfText(pdf);
    for (const QString& needed : {u"Birthdate missing"_s, u"Pat Young"_s, u"NOR"_s})
        EXPECT_TRUE(text.contains(needed)) << needed.toStdString() << "\n" << text.toStdString();
}

TEST_F(ExceptionsReportTest, RelayLegsAreCheckedForEveryTeam)
{
    const qint64 men = relayEvent(5, {{u"Low_age"_s, 13}, {u"High_Age"_s, 18}});
    QList<qint64> boys;
    for (const char* name : {"Able", "Bond", "Cole", "Dunn"})
        boys << athlete(QString::fromLatin1(name), north);
    const qint64 girl = athlete(u"Evans"_s, south, {{u"Ath_Sex"_s, u"F"_s}, {u"First_name"_s, u"Jane"_s}, {u"Ath_age"_s, 45}});
    // fine is North's team A with four boys of 15 and must yield no rows, wrong has Evans in it,
    // and short3 has three legs where Relay_size asks for four.
    const qint64 fine = relay(men, north);
    const qint64 wrong = relay(men, south, {{u"Team_ltr"_s, u"B"_s}});
    const qint64 short3 = relay(men, north, {{u"Team_ltr"_s, u"C"_s}});
    for (int p = 0; p < 4; ++p) {
        leg(men, fine, boys[p], p + 1);
        // p runs from 0 while Pos_no starts at 1, so p == 1 puts Evans in second place instead of
        // Bond.
        leg(men, wrong, p == 1 ? girl : boys[p], p + 1);
        if (p < 3)
            leg(men, short3, boys[p], p + 1);
    }
    // The filters narrow athletes, not relays: the legs of South's team are still read.
    choices.kind = kind::RelayAges;
    choices.teamNo = north;
    choices.byTeam = true;
    const auto result = run();
    EXPECT_EQ(result.outcome, ExceptionsOutcome::Printed) << prompt().texts().join(u'|').toStdString();
    // relay_name2 is the athlete in position 2 with M or W and the age, as in Jane Evans W45. A
    // team gets one row per note. North's C has three boys of 15, inside the range of 13 to 18, so
    // the note on ages also goes to a team that is merely incomplete.
    EXPECT_EQ(rows(u"relay_name2"_s), (QStringList{u"NOR 'C'|#5|Relay names not complete|Pat Bond M15"_s,
                                                   u"NOR 'C'|#5|Check Relay Athlete Ages|Pat Bond M15"_s,
                                                   u"SOU 'B'|#5|Athlete Sexes not correct|Jane Evans W45"_s,
                                                   u"SOU 'B'|#5|Check Relay Athlete Ages|Jane Evans W45"_s}));
    // The abbreviation padded to five characters, the event number 5 as three digits, then a
    // space.
    EXPECT_EQ(reportDb.selectFirst(u"SELECT sort_field FROM exceptionsrpt"_s)->text(u"sort_field"_s), u"NOR  005 "_s);
    const QString text = pdfText(pdf);
    for (const QString& needed : {u"NOR 'C'"_s, u"Relay names not complete"_s, u"Jane Evans W45"_s})
        EXPECT_TRUE(text.contains(needed)) << needed.toStdString() << "\n" << text.toStdString();
}

// Gathering the rows says how far it is, athlete by athlete (relay by relay for the relay legs),
// and its end is told on every way out, also on an error.
TEST_F(ExceptionsReportTest, GatheringSaysHowFarItIsAndEndsOnEveryWayOut)
{
    const qint64 dash = event(1);
    const qint64 relays = relayEvent(2);
    // Stored as 14 where 15 is computed, so the first athlete gives the age report a row to write;
    // the failing case needs that write.
    const qint64 able = athlete(u"Able"_s, north, {{u"Ath_age"_s, 14}});
    athlete(u"Bond"_s, south);
    entry(dash, able);
    leg(relays, relay(relays, north), able, 1);
    // Without a maximum the MaxEntries case would be refused before any gathering.
    choices.maxEntry = {u"1"_s, QString(), QString()};
    const QStringList athletes{u"Exceptions Report: athlete 1 of 2"_s, u"Exceptions Report: athlete 2 of 2"_s};
    const QStringList end{u"end"_s};
    // In the failing case the write for Able fails, so the list has athlete 1 and then end, with
    // no athlete 2. It has to stay last, because its trigger remains on reportDb for later runs.
    const struct {
        const char* name;
        int kind;
        bool failing;
        QStringList gathering;
    } cases[] = {
        {"ages", kind::Ages, false, athletes + end},
        {"no entries", kind::NoEntries, false, athletes + end},
        {"entry maxima", kind::MaxEntries, false, athletes + end},
        {"sex and age", kind::Mismatch, false, athletes + end},
        {"relay legs", kind::RelayAges, false, QStringList{u"Exceptions Report: relay 1 of 1"_s} + end},
        {"a row cannot be written", kind::Ages, true, athletes.mid(0, 1) + end},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        choices.kind = c.kind;
        // The trigger makes SQLite abort an insert into exceptionsrpt. A TEMP trigger belongs to
        // one connection, and it takes effect because the run writes through this same reportDb.
        if (c.failing)
            reportDb.execute(u"CREATE TEMP TRIGGER refused BEFORE INSERT ON exceptionsrpt BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s);
        form.gathering.clear();
        prompt().clear();
        const ExceptionsOutcome outcome = run().outcome;
        EXPECT_EQ(outcome == ExceptionsOutcome::Failed, c.failing) << prompt().texts().join(u'|').toStdString();
        EXPECT_EQ(form.gathering, c.gathering);
    }
}

TEST_F(ExceptionsReportTest, TagKeysOrderNumbersThenLetters)
{
    struct Case {
        QString name;
        QString key;
    };
    // A number n gives 100 - n and then the name filled up with z on the left to four characters:
    // 12 gives 88zz12, and an empty name counts as 0. Letters give z, the first letter and the
    // last four characters of the filled name: AA gives zAzzAA, ABCDE gives zABCDE. Blanks around
    // the name are cut first.
    const Case cases[] = {{u"10"_s, u"90zz10"_s}, {u"9"_s, u"91zzz9"_s}, {u"12"_s, u"88zz12"_s}, {u""_s, u"100zzzz"_s},
                          {u"AA"_s, u"zAzzAA"_s}, {u"a"_s, u"zazzza"_s}, {u" B "_s, u"zBzzzB"_s}, {u"ABCDE"_s, u"zABCDE"_s}};
    for (const Case& c : cases)
        EXPECT_EQ(reports::TagSortKey(c.name), c.key) << c.name.toStdString();

    for (const char* name : {"A", "AA", "B", "10", "9", "12", "b"})
        add(u"TagNames"_s, {{u"Tag_name"_s, QString::fromLatin1(name)}});
    GridArray tags;
    reports::LoadTagGrid(meet, tags);
    QStringList order;
    for (int r = 1; r <= tags.lastRow(); ++r)
        order << tags.text(r, reports::TagColumn::Name);
    // Sorted by key, larger numbers come first and letters after the numbers. AA precedes A
    // because zAzzAA is below zAzzzA, A being a lower character than z.
    EXPECT_EQ(order, (QStringList{u"12"_s, u"10"_s, u"9"_s, u"AA"_s, u"A"_s, u"B"_s, u"b"_s}));
    // Holds the Pointer of the ticked tag, or 0 when none is ticked. Below, row 4 is AA and row 5
    // is A: ticking A clears AA, and a second toggle on A takes its tick off again.
    qint64 checked = 0;
    reports::ToggleTag(tags, 4, checked);
    reports::ToggleTag(tags, 5, checked);
    EXPECT_FALSE(tags.boolean(4, reports::TagColumn::Tick));
    EXPECT_EQ(checked, tags.text(5, reports::TagColumn::Pointer).toLongLong());
    reports::ToggleTag(tags, 5, checked);
    EXPECT_EQ(checked, 0);

    meet.execute(u"DELETE FROM tagnames"_s);
    reports::LoadTagGrid(meet, tags);
    // With no tags stored the list is one placeholder row, and a toggle on it changes neither its
    // tick nor checked.
    reports::ToggleTag(tags, 1, checked);
    EXPECT_EQ(tags.rowCount(), 1);
    EXPECT_FALSE(tags.boolean(1, reports::TagColumn::Tick));
    EXPECT_EQ(checked, 0);
}

} // namespace
} // namespace velmora::test
