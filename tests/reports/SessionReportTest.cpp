// The sessions report and the warm-up sheet: the options file, the rows of both reports by the
// seeding state of each round, the flat HTML page and the printouts.
#include "EntriesReportFixture.h"
#include "platform/files/TextFile.h"
#include "reports/SessionReport.h"
#include "support/PdfText.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

namespace velmora::test {
namespace {

using namespace Qt::StringLiterals;
using reports::SessionReportOptions;

class SessionOptionsTest : public FolderTest {};

// The options file has eight lines, with -1 for a ticked box and 0 for a clear one. Loading
// succeeds for a missing file and for a damaged one too, so a caller learns of the damage from
// damagedFileDeleted and not from the result of load.
TEST_F(SessionOptionsTest, AMissingFileIsMadeWithTheDefaultsAndADamagedOneDeleted)
{
    const QString file = QDir(programDir()).filePath(u"zorvsession.mem"_s);
    SessionReportOptions options;
    ASSERT_TRUE(options.load(file));
    QFile made(file);
    ASSERT_TRUE(made.open(QIODevice::ReadOnly));
    // Compared as raw bytes because the CR LF endings are part of what is checked; reading by
    // lines would hide them.
    EXPECT_EQ(made.readAll(), QByteArray("-1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n60\r\n0\r\n"));
    made.close();
    EXPECT_TRUE(options.checked(SessionReportOptions::StartTimes));
    EXPECT_EQ(options.minutesBox(), u"60"_s);

    // The fifth line, 7, is no valid event number choice. The four lines before it are kept, while
    // it and all that follows fall back to the defaults, so the 30 minutes are lost as well and 60
    // is saved later.
    ASSERT_TRUE(files::writeLines(file, {u"0"_s, u"-1"_s, u"-1"_s, u"-1"_s, u"7"_s, u"1"_s, u"30"_s, u"-1"_s}));
    ASSERT_TRUE(options.load(file));
    EXPECT_TRUE(options.damagedFileDeleted());
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(options.checked(SessionReportOptions::StartTimes));
    EXPECT_TRUE(options.checked(SessionReportOptions::SeparatePages));
    EXPECT_EQ(options.chosen(SessionReportOptions::EventNumbers), 0);
    EXPECT_EQ(options.chosen(SessionReportOptions::SortBy), 0);
    EXPECT_FALSE(options.checked(SessionReportOptions::SeparateKinds));
    // Close writes a sound one.
    ASSERT_TRUE(options.save(file));
    QStringList lines;
    ASSERT_TRUE(files::readLines(file, &lines));
    EXPECT_EQ(lines, (QStringList{u"0"_s, u"-1"_s, u"-1"_s, u"-1"_s, u"0"_s, u"0"_s, u"60"_s, u"0"_s}));

    // Zero minutes are shown as a single blank in the box, although the file holds 0.
    ASSERT_TRUE(files::writeLines(file, {u"-1"_s, u"0"_s, u"0"_s, u"0"_s, u"2"_s, u"1"_s, u"0"_s, u"0"_s}));
    ASSERT_TRUE(options.load(file));
    EXPECT_EQ(options.minutesBox(), u" "_s);
    EXPECT_EQ(options.chosen(SessionReportOptions::EventNumbers), 2);
    // A decimal comma is stored as a point and an empty box as 0, so the stored line has one form
    // whichever way the number was typed.
    for (const auto& [typed, stored] : {std::pair{"7.5", "7.5"}, {"7,5", "7.5"}, {"", "0"}, {"45", "45"}}) {
        options.setMinutes(QString::fromLatin1(typed));
        EXPECT_EQ(options.lines().at(SessionReportOptions::Minutes), QString::fromLatin1(stored)) << typed;
    }
}

// Adds short builders for sessions, their items and their entries, and runs the report on them.
// The two counters only grow during a test, which keeps items in the order they were added and
// runner names distinct. One sessionBuilder serves all runs of a test, so anything left over from
// one run would show in the next.
class SessionReportTest : public EntriesReportFixture {
protected:
    void SetUp() override
    {
        EntriesReportFixture::SetUp();
        hawks = team(u"Hawks"_s, u"HAWK"_s);
    }
    // The start counts in seconds from midnight, so 9 * 3600 is 9:00 AM. The session list is
    // filled again after the insert because the report inputs point to that list; otherwise it
    // would lack the new session.
    qint64 addSession(const QString& number, const QString& name, int day, int startSeconds)
    {
        const qint64 ptr = add(u"Session"_s, {{"Sess_day", day}, {"Sess_name", name}, {"Sess_no", number.toInt()},
                                              {"Sess_starttime", startSeconds}});
        common::FillSessionList(meet, sessionList, false);
        return ptr;
    }
    void item(qint64 sessionPtr, qint64 eventPtr, const QString& round, const QVariantMap& more = {})
    {
        QVariantMap values{{"Sess_ptr", sessionPtr}, {"Event_ptr", eventPtr}, {"Sess_rnd", round},
                           {"Sess_order", ++order},   {"Start_time", "09:30"},  {"am_pm", "AM"}};
        // Inserting one QMap into another replaces the values of keys they share, so what the
        // caller passes wins over the defaults above.
        values.insert(more);
        add(u"Sessitem"_s, values);
    }
    // Entries of `count` athletes, placed in heats of `perHeat` (0: not placed).
    void entries(qint64 eventPtr, int count, int perHeat, const QString& heatField = u"Fin_heat"_s)
    {
        // Integer division fills the heats in turn: with 10 athletes and 2 to a heat, indexes 0
        // and 1 go to heat 1 and index 9 to 1 + 9 / 2 = 5. The test for 0 marks entries as not
        // placed and also avoids a division by zero.
        for (int i = 0; i < count; ++i)
            entry(eventPtr, athlete(u"Runner"_s + QString::number(++athletes), u"A"_s, hawks),
                  {{heatField, perHeat > 0 ? 1 + i / perHeat : 0}});
    }
    // Built anew for each run, so that changes a test makes to choices or sessionRow take effect.
    // It holds pointers to fixture members and must not outlive the fixture.
    reports::SessionReportInputs sessionInputs()
    {
        reports::SessionReportInputs in;
        in.rows.choices = choices;
        in.rows.sessionList = &sessionList;
        in.rows.sessionRow = sessionRow;
        in.rows.meet = &meet;
        in.rows.reports = &reportDb;
        in.rows.services = &services;
        in.rows.labels = &labels;
        in.header.MeetDatabasePath = printing.MeetDatabasePath;
        in.header.Meet = services.values;
        in.header.Formats = services.systemFormats;
        // A fixed time keeps the printed heading from depending on the day the test is run.
        in.header.Now = QDateTime(QDate(2026, 5, 15), QTime(10, 15));
        in.printing = &printing;
        in.control = &control;
        in.prompt = &prompt();
        // Stands in for the file dialog: it accepts the proposed folder and name, and notes the
        // path in savedPage so that a test can open the page afterwards.
        in.htmlChooser = [this](const QString&, const QString& folder, const QString& name, const QString&) {
            return savedPage = QDir(folder).filePath(name);
        };
        in.htmlFolder = &htmlFolder;
        return in;
    }
    // A test that reads the printout back must ask for the PDF by the same name it passed here.
    reports::SessionReportOutcome runReport(const QString& name = u"sessions"_s)
    {
        reports::SessionReportInputs in = sessionInputs();
        in.pdfFile = pdf(name);
        return sessionBuilder.cmdOk_Click(in);
    }
    std::vector<db::Row> sessionRows() { return reportDb.select(u"SELECT * FROM sessions ORDER BY sess_seq"_s); }
    std::vector<db::Row> warmupRows() { return reportDb.select(u"SELECT * FROM warmup ORDER BY sess_seq"_s); }
    // Builds the page from the sessions table as it stands, not from the saved file, so a run must
    // have filled the table first.
    QStringList pageLines()
    {
        return reports::SessionHtmlPage(reportDb, choices, labels).lines();
    }

    qint64 hawks = 0;
    int order = 0;
    int athletes = 0;
    reports::SessionReportChoices choices;
    reports::SessionReportBuilder sessionBuilder;
};

TEST_F(SessionReportTest, SplitFinalsShowEachSessionItsOwnHeats)
{
    const qint64 a = addSession(u"1"_s, u"Morning"_s, 1, 9 * 3600);
    const qint64 b = addSession(u"2"_s, u"Evening"_s, 1, 18 * 3600);
    const qint64 dash = event({{"Event_no", 12}, {"Event_ltr", "A"}, {"Event_stat", "1"}, {"Num_prelanes", 8}});
    entries(dash, 10, 2); // heats 1 to 5
    item(a, dash, u"F"_s);
    // The evening claims two of the five heats, and the morning item, which names no number, gets
    // the other three. With two runners to a heat that makes 6 entries in the morning and 4 in the
    // evening.
    item(b, dash, u"F"_s, {{"Timed_finalheats", 2}});
    choices.counts = true;
    // Row 1 of the session list covers all sessions, which is why both appear below. The warm-up
    // test picks the morning alone with row 2.
    sessionRow = 1;
    // Both heat orders must give the same counts; the empty one is written as NULL. The loop
    // variable hides the member of the same name, which numbers the session items.
    for (const auto& [order, first, second] :
         {std::tuple{"", 3, 2}, std::tuple{"A", 3, 2}}) {
        meet.execute(u"UPDATE Event SET Preheat_order = ?"_s, {order[0] ? QVariant(QString::fromLatin1(order)) : QVariant()});
        ASSERT_EQ(runReport(), reports::SessionReportOutcome::Printed) << prompt().texts().join(u'|').toStdString();
        const auto rows = sessionRows();
        // Morning: the item, the athletes and the totals; evening the same.
        ASSERT_EQ(rows.size(), 6u);
        EXPECT_EQ(rows[0].text(u"event_round"_s), u"Finals-S"_s);
        EXPECT_EQ(rows[0].toLong(u"heat_cnt"_s), first);
        EXPECT_EQ(rows[0].toLong(u"entries_cnt"_s), 6);
        EXPECT_EQ(rows[1].text(u"event_name"_s).trimmed(), u"Athlete Count: 6"_s);
        // The athlete line has no heat count and carries -99 in its place. Names are padded, to 50
        // characters in the item row below, so the texts of such lines are trimmed before they are
        // compared.
        EXPECT_EQ(rows[1].toLong(u"heat_cnt"_s), -99);
        EXPECT_EQ(rows[2].text(u"event_name"_s), u"  Entry / Heat Totals:"_s);
        EXPECT_EQ(rows[3].text(u"event_round"_s), u"Finals-2"_s);
        EXPECT_EQ(rows[3].toLong(u"heat_cnt"_s), second);
        EXPECT_EQ(rows[3].toLong(u"entries_cnt"_s), 4);
        EXPECT_EQ(rows[3].toLong(u"sess_ptr"_s), 2);
        EXPECT_EQ(rows[3].text(u"event_numltr"_s), u"#12A"_s);
        EXPECT_EQ(rows[3].text(u"event_name"_s).size(), 50);
    }
    // Which athletes: under order "A" the evening runs heats 1 and 2.
    const auto first = reportDb.selectFirst(u"SELECT swimmer_cnt FROM sessions WHERE sess_seq = 5"_s);
    EXPECT_EQ(first->text(u"swimmer_cnt"_s), u"0"_s);
}

TEST_F(SessionReportTest, UnseededRoundsNeedTheHeatsOfTheirLanesAndLaterRoundsThePlannedOnes)
{
    const qint64 a = addSession(u"1"_s, u"Morning"_s, 1, 9 * 3600);
    const qint64 b = addSession(u"2"_s, u"Evening"_s, 1, 18 * 3600);
    // Ten entries in eight lanes need two heats, since 10 / 8 is rounded up, and the row is marked
    // "u" because nothing is seeded yet.
    const qint64 dash = event({{"Event_no", 1}, {"Event_stat", "U"}, {"Num_prelanes", 8}});
    entries(dash, 10, 0);
    const qint64 hurdles = event({{"Event_no", 2}, {"Event_stat", "U"}, {"Num_prelanes", 8}});
    entries(hurdles, 10, 0);
    // The final has no entries to count from, so its heats come from the plan: 2 for each of the 3
    // age groups added below make the 6 expected in row 6.
    const qint64 mile = event({{"Event_no", 3}, {"Event_rounds", 2}, {"Event_stat", "1"}, {"Heats_infinal", 2},
                               {"Multi_age", true}});
    for (int i = 0; i < 3; ++i)
        add(u"Multiage"_s, {{"event_ptr", mile}, {"low_age", 10 + 2 * i}, {"high_age", 11 + 2 * i}});
    item(a, dash, u"F"_s);
    item(a, hurdles, u"F"_s);
    // The unseeded hurdles need two heats and the evening claims two, so none are left for the
    // morning. Row 1 therefore expects 0 heats and 0 entries, and row 5 expects 2 and 10.
    item(b, hurdles, u"F"_s, {{"Timed_finalheats", 2}});
    item(a, mile, u"P"_s);
    item(b, mile, u"F"_s);
    choices.counts = true;
    ASSERT_EQ(runReport(), reports::SessionReportOutcome::Printed);
    const auto rows = sessionRows();
    const struct {
        int row;
        int heats;
        int entries;
        const char* unseeded;
    } expected[] = {{0, 2, 10, "u"}, {1, 0, 0, " "}, {2, 0, 0, " "}, {5, 2, 10, "u"}, {6, 6, 0, "u"}};
    for (const auto& e : expected) {
        EXPECT_EQ(rows[size_t(e.row)].toLong(u"heat_cnt"_s), e.heats) << e.row;
        EXPECT_EQ(rows[size_t(e.row)].toLong(u"entries_cnt"_s), e.entries) << e.row;
        EXPECT_EQ(rows[size_t(e.row)].text(u"unseeded_text"_s), QString::fromLatin1(e.unseeded)) << e.row;
    }
    EXPECT_EQ(rows[2].text(u"event_round"_s), u"Prelims"_s);
    EXPECT_EQ(rows[3].text(u"event_name"_s).trimmed(), u"Athlete Count: 10"_s); // unseeded rounds count their athletes
    // The totals add up the three morning items: 2 + 0 + 0 heats and 10 + 0 + 0 entries. The
    // evening starts at the row after this one.
    EXPECT_EQ(rows[4].toLong(u"heat_cnt"_s), 2);
    EXPECT_EQ(rows[4].toLong(u"entries_cnt"_s), 10);
}

TEST_F(SessionReportTest, WithoutCountsRowsCarryMinusOneAndSeparatePassesGoByKind)
{
    const qint64 a = addSession(u"1"_s, u"Morning"_s, 1, 9 * 3600);
    const qint64 dash = event({{"Event_no", 1}});
    const qint64 jump = event({{"Event_no", 2}, {"Trk_Field", "F"}, {"Event_stroke", "L"}});
    const qint64 deca = event({{"Event_no", 3}, {"Trk_Field", "M"}, {"Event_stroke", "1"}});
    const qint64 sub = add(u"Eventmulti"_s, {{"Event_ptr", deca}, {"MultiEvent_no", 3}, {"Event_dist", 0.0},
                                             {"Event_stroke", "L"}, {"Event_stat", "U"}, {"Num_finlanes", 8}});
    const qint64 pent = event({{"Event_no", 4}, {"Trk_Field", "M"}, {"Event_stroke", "3"}});
    item(a, dash, u"F"_s, {{"AltEvent_no", 105}});
    item(a, jump, u"F"_s);
    item(a, deca, u"F"_s, {{"Multi_ptr", sub}});
    item(a, pent, u"F"_s);
    // Choice 2 puts the alternate number in front, so 105 and event 1 give "(105) #1". The jump
    // has no alternate number and stays "#2".
    choices.eventNumbers = 2;
    choices.startTimes = false;
    ASSERT_EQ(runReport(), reports::SessionReportOutcome::Printed);
    auto rows = sessionRows();
    // Without counts there are no athlete or total lines, so four items make four rows. The -1
    // keeps a count that was not asked for apart from a true 0, which other tests expect.
    ASSERT_EQ(rows.size(), 4u);
    for (const db::Row& row : rows) {
        EXPECT_EQ(row.toLong(u"heat_cnt"_s), -1);
        EXPECT_EQ(row.toLong(u"entries_cnt"_s), -1);
        EXPECT_EQ(row.text(u"swimmer_cnt"_s), u"0"_s);
        EXPECT_EQ(row.text(u"start_time"_s), u" "_s);
        EXPECT_EQ(row.toLong(u"sess_ptr"_s), 1);
    }
    EXPECT_EQ(rows[0].text(u"event_numltr"_s), u"(105) #1"_s);
    EXPECT_EQ(rows[1].text(u"event_numltr"_s), u"#2"_s);
    // For a sub-event the number stands inside the name, after the prefix of the combined event.
    EXPECT_TRUE(rows[2].text(u"event_name"_s).contains(u": #3 Men Pole Vault"_s)) << rows[2].text(u"event_name"_s).toStdString();

    // One session is now written in three passes, and sess_ptr numbers the passes: 1 for combined
    // events, 2 for field, 3 for running. The rows come in that order and no longer in the order
    // of the items.
    choices.separateKinds = true;
    choices.startTimes = true;
    choices.flatHtml = true;
    ASSERT_EQ(runReport(), reports::SessionReportOutcome::HtmlSaved);
    rows = sessionRows();
    ASSERT_EQ(rows.size(), 4u);
    // Combined events (the sub-event and the pentathlon scheduled whole), then field, then running.
    EXPECT_EQ(rows[0].toLong(u"sess_ptr"_s), 1);
    EXPECT_TRUE(rows[0].text(u"event_name"_s).startsWith(u"Dec: #3 "_s)) << rows[0].text(u"event_name"_s).toStdString();
    EXPECT_EQ(rows[1].toLong(u"sess_ptr"_s), 1);
    // The first four characters, "(0) ", are cut off, which leaves "#4": an event without an
    // alternate number must not show a zero in brackets.
    EXPECT_EQ(rows[1].text(u"event_numltr"_s), u"(0) #4"_s.mid(4));
    EXPECT_EQ(rows[2].toLong(u"sess_ptr"_s), 2);
    EXPECT_EQ(rows[3].toLong(u"sess_ptr"_s), 3);
    // The item stores "09:30" and "AM" apart; the row joins them and drops the leading zero.
    EXPECT_EQ(rows[3].text(u"start_time"_s), u"9:30 AM"_s);
    EXPECT_EQ(QFileInfo(savedPage).fileName(), u"Session.htm"_s);
}

TEST_F(SessionReportTest, TheFlatPageLinesUpItsColumnsAndEscapesItsTexts)
{
    const qint64 a = addSession(u"1"_s, u"O'Neil & <Co>"_s, 1, 9 * 3600);
    const qint64 dash = event({{"Event_no", 12}, {"Event_ltr", "A"}, {"Event_stat", "1"}});
    entries(dash, 3, 8);
    item(a, dash, u"F"_s, {{"AltEvent_no", 105}});
    choices.counts = true;
    choices.flatHtml = true;
    // Width of the number column for each choice. The other columns add up to 73, so the headings
    // are 79, 80 and 87 characters long, and the last is 8 longer than the first.
    const int numberWidths[] = {6, 7, 14};
    int firstLength = 0;
    for (int option = 0; option <= 2; ++option) {
        choices.eventNumbers = option;
        // Removes the page of the pass before, so that it cannot be taken for one that this run
        // failed to write.
        QFile::remove(savedPage);
        ASSERT_EQ(runReport(), reports::SessionReportOutcome::HtmlSaved) << prompt().texts().join(u'|').toStdString();
        const QStringList lines = pageLines();
        // For a regular expression, indexOf wants the whole line to match, hence the trailing
        // ".*".
        const int heading = int(lines.indexOf(QRegularExpression(u" +Starts at +Event.*"_s)));
        ASSERT_GT(heading, 0) << lines.join(u'\n').toStdString();
        const QString head = lines.at(heading);
        EXPECT_EQ(head.size(), 11 + numberWidths[option] + 33 + 1 + 9 + 10 + 9);
        EXPECT_EQ(lines.at(heading + 1), QString(head.size(), u'='));
        const QString item = lines.at(heading + 2);
        // The event name must begin in the same column as the word Event in the heading, whatever
        // the width of the number column.
        EXPECT_EQ(item.indexOf(u"Men 100"_s), head.indexOf(u"Event"_s)) << item.toStdString();
        EXPECT_TRUE(item.startsWith(u"    9:30 AM"_s)) << item.toStdString();
        EXPECT_EQ(item.size(), head.size() + 1); // and the unseeded mark, a blank here
        EXPECT_TRUE(lines.at(heading + 3).endsWith(u"     ====     ===="_s)) << lines.at(heading + 3).toStdString();
        EXPECT_TRUE(lines.join(u'\n').contains(u"Session: 1   O'Neil &amp; &lt;Co&gt;"_s)) << lines.join(u'\n').toStdString();
        if (option == 0)
            firstLength = int(head.size());
        if (option == 2) {
            EXPECT_EQ(head.size(), firstLength + 8);
        }
    }
    // The page on disk: a valid page, Windows-1252, CR LF.
    QFile page(savedPage);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray bytes = page.readAll();
    // With CR LF endings even a blank line puts a carriage return between two line feeds, so two
    // line feeds in a row would show an ending without one.
    EXPECT_TRUE(bytes.contains("\r\n") && !bytes.contains("\n\n"));
    QProcess lint;
    // The test needs xmllint on the machine: if it cannot be started, waitForFinished returns
    // false and the ASSERT fails. Its error output is checked along with the exit code, because
    // complaints about the markup are written there.
    lint.start(u"xmllint"_s, {u"--html"_s, u"--noout"_s, savedPage});
    ASSERT_TRUE(lint.waitForFinished());
    EXPECT_EQ(lint.exitCode(), 0);
    EXPECT_TRUE(lint.readAllStandardError().isEmpty());

    // An empty table is said and the page not offered.
    reportDb.execute(u"DELETE FROM sessions"_s);
    EXPECT_THROW(pageLines(), db::Error);
}

TEST_F(SessionReportTest, TheWarmupSheetCountsEachAthleteOnceForTheTeamOfTheFirstEntry)
{
    const qint64 owls = team(u"Owls"_s, u"OWL"_s);
    const qint64 cats = team(u"Cats"_s, u"CAT"_s);
    const qint64 a = addSession(u"1"_s, u"Morning"_s, 1, 9 * 3600);
    const qint64 b = addSession(u"2"_s, u"Late"_s, 2, 1800);
    const qint64 dash = event({{"Event_no", 1}, {"Event_stat", "U"}});
    const qint64 relayEvent = event({{"Event_no", 2}, {"Ind_rel", "R"}, {"Event_gender", "X"}, {"Event_stat", "U"}});
    const qint64 final = event({{"Event_no", 3}, {"Event_rounds", 2}, {"Event_stat", "1"}});
    const qint64 ann = athlete(u"Ann"_s, u"A"_s, owls, {{"Ath_Sex", "F"}});
    const qint64 bob = athlete(u"Bob"_s, u"B"_s, owls);
    const qint64 cy = athlete(u"Cy"_s, u"C"_s, hawks);
    const qint64 dee = athlete(u"Dee"_s, u"D"_s, cats, {{"Ath_Sex", "F"}});
    // In the morning Ann counts once for Owls although she is in both the dash and the relay, Dee
    // joins Owls through leg 2, and Cy counts for Hawks through the dash. That makes Owls 2 and
    // Hawks 1, with no row for Cats.
    entry(dash, ann);
    entry(dash, bob, {{"Scr_stat", true}}); // scratched from an unseeded event: not counted
    entry(dash, cy);
    const qint64 team1 = relay(relayEvent, owls, u"A"_s, {{"Rel_sex", "X"}});
    leg(relayEvent, team1, ann, 1);
    leg(relayEvent, team1, dee, 2); // a leg counts for the relay's team, as a man
    leg(relayEvent, team1, cy, 5);  // positions past 4 count nothing
    entry(final, dee);         // a final not yet seeded: not counted
    item(a, dash, u"F"_s);
    item(a, relayEvent, u"F"_s);
    item(a, final, u"F"_s);
    // Athletes are counted once per session and not once per meet, so Ann and Cy count again here.
    // Two teams in each of two sessions make the four rows.
    item(b, dash, u"F"_s);
    choices.warmup = true;
    // The comma is read as a decimal point, which gives 450 seconds. 9:00 less 7.5 minutes is
    // 8:52:30, shown as 08:53 AM; the late session starts at 1800 seconds, and 1350 seconds is
    // 00:22:30, shown as 12:23 AM.
    choices.minutes = u"7,5"_s;
    ASSERT_EQ(runReport(u"warmup"_s), reports::SessionReportOutcome::Printed) << prompt().texts().join(u'|').toStdString();
    const auto rows = warmupRows();
    ASSERT_EQ(rows.size(), 4u);
    // By size: Owls (2) before Hawks (1); the second session counts on.
    EXPECT_EQ(rows[0].text(u"team_abbr"_s), u"OWL"_s);
    EXPECT_EQ(rows[0].text(u"female_cnt"_s), u"1"_s);
    EXPECT_EQ(rows[0].text(u"male_cnt"_s), u"1"_s);
    EXPECT_EQ(rows[0].text(u"total_cnt"_s), u"2"_s);
    EXPECT_EQ(rows[1].text(u"team_abbr"_s), u"HAWK"_s);
    EXPECT_EQ(rows[0].text(u"sess_name1"_s), u"Warm-up Starts at 08:53 AM"_s);
    EXPECT_EQ(rows[0].text(u"sess_name2"_s), u"Session: 1   Morning"_s);
    EXPECT_TRUE(rows[0].text(u"sess_name3"_s).startsWith(u"Day 1 - Friday 5/15/2026 - Starts at 09:00 AM"_s))
        << rows[0].text(u"sess_name3"_s).toStdString();
    // Dee is stored with Ath_Sex F but counts as a man through the mixed relay, so Ann is the one
    // woman beside two men.
    EXPECT_EQ(rows[0].text(u"sess_name4"_s), u"Total Athletes: 3  -  Women: 1  -  Men: 2"_s);
    // On the warm-up sheet sess_ptr is 2 for the first session and 3 for the second, one more than
    // the session's place, in step with the sessionRow values.
    EXPECT_EQ(rows[0].toLong(u"sess_ptr"_s), 2);
    EXPECT_EQ(rows[2].toLong(u"sess_seq"_s), 3);
    EXPECT_EQ(rows[2].toLong(u"sess_ptr"_s), 3);
    // 7.5 minutes before half past midnight: the evening before.
    EXPECT_EQ(rows[2].text(u"sess_name1"_s), u"Warm-up Starts at 12:23 AM"_s);
    const QString text = pdfText(pdf(u"warmup"_s));
    for (const char* expected : {"Warm-up Sheet", "Warm-up Starts at 08:53 AM", "Morning", "OWL", "Owls",
                                 "Women", "Total Athletes: 3"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << '\n' << text.toStdString();

    // Sorting by choice 1 puts Hawks before Owls although Owls is the larger team, so the order
    // can no longer come from the counts.
    choices.sortBy = 1;
    choices.minutes = u"60"_s;
    sessionRow = 2;
    ASSERT_EQ(runReport(u"warmup"_s), reports::SessionReportOutcome::Printed);
    const auto byName = warmupRows();
    ASSERT_EQ(byName.size(), 2u);
    EXPECT_EQ(byName[0].text(u"team_abbr"_s), u"HAWK"_s);
    EXPECT_EQ(byName[0].text(u"sess_name1"_s), u"Warm-up Starts at 08:00 AM"_s);

    // Nobody counted: said, nothing printed.
    sessionRow = 1;
    // Both tables have to be emptied, since relay legs count athletes as well as individual
    // entries do.
    meet.execute(u"DELETE FROM Entry"_s);
    meet.execute(u"DELETE FROM RelayNames"_s);
    EXPECT_EQ(runReport(u"warmup"_s), reports::SessionReportOutcome::NoWarmupRows);
    EXPECT_EQ(prompt().texts().last(), u"No entries or no events found in the session selected."_s);
}

TEST_F(SessionReportTest, TheSessionsReportPrintsEachSessionUnderItsHeading)
{
    const qint64 a = addSession(u"1"_s, u"Morning"_s, 1, 9 * 3600);
    const qint64 dash = event({{"Event_no", 12}, {"Event_stat", "1"}});
    // Three runners with room for 8 to a heat all land in heat 1, so the athlete line in the
    // printout reads 3.
    entries(dash, 3, 8);
    item(a, dash, u"F"_s);
    choices.counts = true;
    ASSERT_EQ(runReport(), reports::SessionReportOutcome::Printed);
    // The text is read back from the printed PDF, so these checks cover the template and the
    // headings as well as the rows of the table.
    const QString text = pdfText(pdf(u"sessions"_s));
    for (const char* expected : {"Session Report", "Morning", "Day 1 - Friday", "#12", "Men 100 Meter Dash",
                                 "Finals", "9:30 AM", "Athlete Count: 3", "Entry / Heat Totals:"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << '\n' << text.toStdString();
    const auto parameters = reportDb.selectFirst(u"SELECT rept_title, incl_datetime, incl_starttime FROM parameters"_s);
    EXPECT_EQ(parameters->text(u"rept_title"_s), u"Session Report"_s);
    EXPECT_EQ(parameters->text(u"incl_datetime"_s), u"N"_s);
}

} // namespace
} // namespace velmora::test
