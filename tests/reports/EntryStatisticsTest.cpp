// The entries and declarations statistics: every line byte for byte in both modes, the
// averages, the distribution, and the printout read back in fixed pitch.
#include "EntriesReportFixture.h"

#include "reports/EntryStatistics.h"
#include "support/PdfText.h"

using namespace Qt::StringLiterals;
using namespace velmora;
using reports::AdminReportOutcome;

namespace {

QString blanks(int n)
{
    return QString(n, u' ');
}

// Tests fill the fixture's meet, through buildMeet or with their own events, and compare whole
// lines. Blanks alone align the columns, so a count one place off fails like a wrong number.
class EntryStatisticsTest : public test::EntriesReportFixture {
protected:
    // Six athletes (A and C men; B, D, a blank sex and a small m women), a one-round dash, a
    // two-round 200 m "2A", a two-round relay and an event without entries.
    void buildMeet()
    {
        const qint64 hawks = team(u"Hawks"_s, u"HAWK"_s);
        const qint64 a = athlete(u"Ames"_s, u"Al"_s, hawks, {{"Ath_Sex", "M"}});
        const qint64 b = athlete(u"Best"_s, u"Bea"_s, hawks, {{"Ath_Sex", "F"}});
        const qint64 c = athlete(u"Cole"_s, u"Cy"_s, hawks, {{"Ath_Sex", "M"}});
        const qint64 d = athlete(u"Dahl"_s, u"Di"_s, hawks, {{"Ath_Sex", "F"}});
        const qint64 e = athlete(u"Egan"_s, u"Em"_s, hawks, {{"Ath_Sex", QVariant()}});
        const qint64 f = athlete(u"Fay"_s, u"Flo"_s, hawks, {{"Ath_Sex", "m"}});
        const qint64 dash = event();
        // Not scratched are a and the unknown athlete 9999: b's Fin_stat Z and c's Scr_stat take
        // those two out. Declared are a, b and 9999, by Dec_stat D. The times of a and c give 2
        // competed in both modes, although c is scratched.
        entry(dash, a, {{"Fin_Time", 11.2}, {"Dec_stat", "D"}});
        entry(dash, b, {{"Fin_stat", "Z"}, {"Dec_stat", "D"}});
        entry(dash, c, {{"Scr_stat", true}, {"Fin_Time", 12.0}, {"Dec_stat", " "}});
        entry(dash, 9999, {{"Dec_stat", "D"}});
        const qint64 two = event({{"Event_no", 2}, {"Event_ltr", "A"}, {"Event_rounds", 2}, {"Event_dist", 200.0}});
        // With two rounds the Pre columns decide. Pre_stat Z takes a out, while Z in d's Fin_stat
        // or f's Qtr_stat changes nothing, so 2 of 3 are not scratched. Declared are a and f.
        entry(two, a, {{"Pre_stat", "Z"}, {"Dec_stat", "D"}});
        entry(two, d, {{"Fin_stat", "Z"}, {"Pre_stat", "N"}});
        entry(two, f, {{"Sem_stat", "S"}, {"Qtr_stat", "Z"}, {"Dec_stat", "D"}});
        const qint64 relayEvent = event({{"Event_no", 3}, {"Ind_rel", "R"}, {"Event_stroke", "W"}, {"Event_rounds", 2},
                                         {"Event_dist", 400.0}, {"Relay_size", 4}});
        // A relay is one entry in the columns, while its runners feed the averages and the
        // distribution.
        const qint64 first = relay(relayEvent, hawks, u"A"_s, {{"Dec_stat", "D"}, {"Pre_Time", 44.0}});
        int position = 0;
        // Positions run from 1 to 5 against a Relay_size of 4, so c, in fifth place, gets no event
        // from this relay.
        for (qint64 runner : {a, b, d, e, c})
            leg(relayEvent, first, runner, ++position, u"P"_s);
        // The legs of the first round are the ones counted, so this final leg gives c nothing
        // either.
        leg(relayEvent, first, c, 1, u"F"_s);
        // Scratched yet declared: c has no event in one mode and one event in the other.
        const qint64 second = relay(relayEvent, hawks, u"B"_s, {{"Dec_stat", "D"}, {"Scr_stat", true}});
        leg(relayEvent, second, c, 1, u"P"_s);
        event({{"Event_no", 4}, {"Event_dist", 800.0}});
    }
    // Dereferences the result at once, so the meet must already hold an event; an empty meet
    // yields no value.
    QStringList lines(bool declarationMode)
    {
        return *reports::EntryStatisticsLines(meet, declarationMode, services);
    }
    // The number and counts arrive padded to 6, 6, 8 and 9 characters. With the leading blank, the
    // gap of 4 and the title filled to 42, a line is 76 wide. leftJustified does not cut a longer
    // title.
    QString eventLine(const char* number, const char* entered, const char* counted, const char* competed, const QString& title)
    {
        return u" "_s + QString::fromLatin1(number) + QString::fromLatin1(entered) + QString::fromLatin1(counted)
               + QString::fromLatin1(competed) + blanks(4) + title.leftJustified(42, u' ');
    }
};

TEST_F(EntryStatisticsTest, EveryLineOfBothModes)
{
    buildMeet();
    const QString dash = u"Men 100 Meter Dash"_s, two = u"Men 200 Meter Dash"_s, relays = u"Men 4x100 Meter Relay"_s;
    // By athlete, a and d have 2 events, b, e and f have 1. The women average 5 / 4 = 1.25, the
    // one man 2. The 9999 entry is in the totals but in no average.
    const QStringList notScratched{
        u" Event# Entered  Not SCR Competed Event Name"_s,
        u" ====== ======= ======== ======== =========================================="_s,
        eventLine("    1 ", "     4", "       2", "        2", dash),
        eventLine("    2A", "     3", "       2", "        1", two),
        eventLine("    3 ", "     2", "       1", "        1", relays),
        u"        =====   =====    ====="_s,
        u"            9       5        4    1.25 women average  2 men average"_s,
        u" "_s,
        blanks(24) + u"WOMEN NOT SCRATCHED       4"_s,
        blanks(24) + u"MEN NOT SCRATCHED         1"_s,
        u" "_s,
        blanks(36) + u"Women    Men"_s,
        blanks(25) + u" 1 Event :     3      0"_s,
        blanks(25) + u" 2 Events:     1      1"_s,
    };
    EXPECT_EQ(lines(false), notScratched);
    // Here a has 3 events, b has 2, the other four 1 each: women 5 / 4 = 1.25, men 4 / 2 = 2. A
    // distribution line appears once either sex has somebody at that number, hence the 0 beside 3
    // Events.
    const QStringList declared{
        u" Event# Entered Declared Competed Event Name"_s,
        u" ====== ======= ======== ======== =========================================="_s,
        eventLine("    1 ", "     4", "       3", "        2", dash),
        eventLine("    2A", "     3", "       2", "        1", two),
        eventLine("    3 ", "     2", "       2", "        1", relays),
        u"        =====   =====    ====="_s,
        u"            9       7        4    1.25 women average  2 men average"_s,
        u" "_s,
        blanks(26) + u"WOMEN DECLARED       4"_s,
        blanks(26) + u"MEN DECLARED         2"_s,
        u" "_s,
        blanks(36) + u"Women    Men"_s,
        blanks(25) + u" 1 Event :     3      1"_s,
        blanks(25) + u" 2 Events:     1      0"_s,
        blanks(25) + u" 3 Events:     0      1"_s,
    };
    EXPECT_EQ(lines(true), declared);
    for (const QString& line : lines(true))
        EXPECT_LE(line.size(), 76) << line.toStdString();
    // Changed last, because the comparisons above expect the point. Index 6 is the totals line,
    // after two heading lines, three events and the rule.
    services.systemFormats.decimalPoint = false;
    EXPECT_EQ(lines(false).at(6), u"            9       5        4    1,25 women average  2 men average"_s);
}

TEST_F(EntryStatisticsTest, EdgesOfTheLines)
{
    EXPECT_FALSE(reports::EntryStatisticsLines(meet, false, services));
    // Nobody counted: the men line is the last; an over-long title is cut to 42.
    const qint64 hawks = team(u"Hawks"_s, u"HAWK"_s);
    const qint64 noted = event({{"Event_no", 12}, {"event_note", "Final Heats"}, {"Low_age", 15}, {"High_Age", 18},
                                {"Event_stroke", "H"}, {"Event_dist", 3000.0}});
    entry(noted, 9999);
    QStringList out = lines(false);
    // An athlete not on file raises the entry counts but neither sex, so the totals line ends
    // without an average.
    EXPECT_EQ(out.last(), blanks(24) + u"MEN NOT SCRATCHED         0"_s);
    EXPECT_EQ(out.at(4), u"            1       1        0    "_s);
    // "Men 15-18 3000 Meter Steeplechase Final Heats" is 45 characters.
    EXPECT_EQ(out.at(2), u"    12      1       1        0    Men 15-18 3000 Meter Steeplechase Final He"_s);
    EXPECT_EQ(out.at(2).size(), 76);
    // Twenty-one events: in the average, in no distribution line.
    const qint64 busy = athlete(u"Much"_s, u"Mo"_s, hawks);
    // One entry in each of the events 100 to 120. With the 9999 entry the columns show 22, while
    // the average is 21 / 1.
    for (int n = 0; n < 21; ++n)
        entry(event({{"Event_no", 100 + n}}), busy);
    out = lines(false);
    EXPECT_TRUE(out.contains(u"           22      22        0    21 men average"_s)) << out.join(u'\n').toStdString();
    EXPECT_EQ(out.last(), blanks(36) + u"Women    Men"_s);
}

// Trailing zeros are dropped, so 4 / 2 gives 2. The eighths are exact ties: 1.125 goes down to
// 1.12 but 0.375 up to 0.38, which tells rounding to even from rounding up.
TEST(EntryStatisticsAverage, HundredthsWithHalvesToEven)
{
    common::SystemFormats point, comma;
    comma.decimalPoint = false;
    const struct {
        int events, athletes;
        const char* text;
    } cases[] = {{7, 3, "2.33"}, {3, 2, "1.5"}, {4, 2, "2"}, {9, 8, "1.12"}, {3, 8, "0.38"}, {1, 8, "0.12"}, {21, 1, "21"}};
    for (const auto& c : cases) {
        EXPECT_EQ(reports::AverageEventsText(c.events, c.athletes, point), QString::fromLatin1(c.text)) << c.text;
        EXPECT_EQ(reports::AverageEventsText(c.events, c.athletes, comma), QString::fromLatin1(c.text).replace(u'.', u','));
    }
}

TEST_F(EntryStatisticsTest, ThePrintoutReadsBackInFixedPitch)
{
    buildMeet();
    // The inputs carry no mode of their own; this setting makes the run write the declaration
    // lines.
    services.values.use_declarationmethod = true;
    reports::AdminReportRun run;
    reports::AdminReportInputs in;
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
    in.pdfFile = pdf(u"statistics"_s);
    ASSERT_EQ(run.cmdOk_Click(in), AdminReportOutcome::Printed) << prompt().texts().join(u'|').toStdString();
    EXPECT_EQ(form.calls.first(), u"caption:Creating Report...Please wait..."_s);
    EXPECT_EQ(form.calls.at(form.calls.size() - 2), u"caption:"_s);
    QStringList written;
    for (const db::Row& row : reportDb.select(u"SELECT text_line, item_type FROM resultsplain"_s)) {
        written << row.text(u"text_line"_s);
        EXPECT_EQ(row.text(u"item_type"_s), u"W"_s);
    }
    // Stored rows must keep their leading blanks, their order and the lines that are a single
    // blank.
    EXPECT_EQ(written, lines(true));
    const QString text = test::pdfText(in.pdfFile, 0, QRectF(), 6.0);
    // The expected texts include runs of blanks, so columns that closed up in print would fail.
    for (const QString& expected : {u"County Championships"_s, u"Event# Entered Declared Competed Event Name"_s,
                                    u"    1      4       3        2    Men 100 Meter Dash"_s, u"2A"_s,
                                    u"WOMEN DECLARED       4"_s, u"3 Events:     0      1"_s})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << '\n' << text.toStdString();

    // No events: said, nothing printed.
    meet.execute(u"DELETE FROM Event"_s);
    // Without this, messages from the first run could mix with the one checked below. The inputs
    // point at the fixture's meet, so the deletion is seen without rebuilding them.
    prompt().clear();
    EXPECT_EQ(run.cmdOk_Click(in), AdminReportOutcome::NoEvents);
    EXPECT_EQ(prompt().texts(), QStringList{u"No events have been set-up !"_s});
}

} // namespace
