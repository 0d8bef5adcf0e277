// Reports, Meet Program and Performance Lists with Records ticked, in every layout they print:
// one, two and three columns, with competitor numbers, with hometowns, with random-select
// seeding, on A4, and a performance list with unconverted marks. The men's 100 m has a meet and
// a facility record, the relay a meet record with its runners, the long jump's two flights a
// facility record, and the women's steeplechase, whose title is long for a narrow column, none.
// Each record prints its mark, holder and date (the year in three columns) under its own
// event's heading and nowhere else, and every title and record whole.
#include "EndToEndSupport.h"

#include "support/PdfText.h"

#include <QRegularExpression>

namespace velmora::test {
namespace {

// One printout made from the form. Each entry states every option, because the layouts of a walk
// are printed one after another from the same open form, which would otherwise carry over what the
// entry before it had set.
struct Layout {
    const char* pdf;
    const char* column;  // optColumn of the layout
    bool competitorNo;   // chkPref6
    bool lineForResults; // chkPref5
    const char* legs;    // Relay Names (0-8)
};

// Sets the form's options as the user does, then Create Report, printed from the preview.
void printLayout(QWidget* form, ui::ScriptedPrompt& prompt, const Layout& layout)
{
    // Clicks only when the box differs from the wanted state, so calling it again for the next
    // layout sets the box and never toggles it back. A name that finds no box is passed over here.
    const auto tick = [form](const QString& name, bool on) {
        if (auto* box = child<QAbstractButton>(form, name); box && box->isChecked() != on)
            box->click();
    };
    tick(u"chkPref0"_s, true);
    tick(u"chkPref5"_s, layout.lineForResults);
    tick(u"chkPref6"_s, layout.competitorNo);
    click(form, QString::fromLatin1(layout.column));
    type(form, u"txtNumRelNames"_s, QString::fromLatin1(layout.legs));
    // What to do with the preview is arranged before the click on Create Report, since that click
    // is what brings the preview up.
    printPreviewTo(outPath(QString::fromLatin1(layout.pdf)));
    click(form, u"cmdCreateReport"_s);
    check(prompt.texts().isEmpty(), QString::fromLatin1(layout.pdf) + u" said: "_s + prompt.texts().join(u'|'));
    // Drops what this layout's run may have said, so that one message does not fail the check of
    // every later layout as well.
    prompt.clear();
}

// The pdf names are met again in the test's Printout lists, which tell how many columns to read
// from each file, so the two must agree. The runners are asked for in all but compno.pdf, where
// the test expects them to be missing.
const Layout plainLayouts[] = {{"single.pdf", "optColumn0", false, true, "4"},
                               {"compno.pdf", "optColumn0", true, true, "0"},
                               {"double.pdf", "optColumn1", false, false, "4"},
                               {"triple.pdf", "optColumn2", false, false, "4"}};
// Printed in the second walk, after the test has changed the meet's settings and the paper.
// Nothing in these entries asks for hometowns or random-select seeding.
const Layout hometownLayouts[] = {{"hometown.pdf", "optColumn0", false, false, "4"},
                                  {"special.pdf", "optColumn0", false, true, "0"},
                                  {"double-a4.pdf", "optColumn1", false, false, "0"},
                                  {"triple-a4.pdf", "optColumn2", false, false, "4"}};

// Prints the layouts from first up to, but not including, last, then the two performance lists.
// Both menu items bring up a form named frmRptMeetProg, so the second expectation is made only
// after the first menu call.
void printLayouts(shell::frmVelmora& window, ui::ScriptedPrompt& prompt, const Layout* first, const Layout* last,
                  const char* performanceList)
{
    expect(u"frmRptMeetProg"_s, [&prompt, first, last](QWidget* form) {
        // The zero timer runs the clicks from the event loop, once this handler has returned. The
        // pointers are captured by value and point into the constant arrays above, so they are
        // still good by then.
        QTimer::singleShot(0, form, [form, &prompt, first, last] {
            click(form, u"cmdSelectAll"_s);
            for (const Layout* layout = first; layout != last; ++layout)
                printLayout(form, prompt, *layout);
            click(form, u"cmdClose"_s);
        });
    });
    menu(window, u"mnuRptMeetProgram"_s);
    expect(u"frmRptMeetProg"_s, [&prompt, performanceList](QWidget* form) {
        QTimer::singleShot(0, form, [form, &prompt, performanceList] {
            click(form, u"cmdSelectAll"_s);
            click(form, u"optStdorUnConv1"_s);
            printLayout(form, prompt, {performanceList, "optColumn0", false, false, "4"});
            // The same form prints a second list with the other option. Both walks write
            // perflist-notes.pdf, and the test reads it after the second one.
            click(form, u"optStdorUnConv2"_s);
            printLayout(form, prompt, {"perflist-notes.pdf", "optColumn0", false, false, "4"});
            click(form, u"cmdClose"_s);
        });
    });
    menu(window, u"mnuRptPsychSheet"_s);
}

// The test starts these walks by name through run(), so a name changed here has to be changed
// there too.
const WalkRegistration heatSheetRecordsWalks{
    {u"heatsheet-records"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         printLayouts(window, prompt, std::begin(plainLayouts), std::end(plainLayouts), "perflist.pdf");
     }},
    {u"heatsheet-records-hometowns"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         printLayouts(window, prompt, std::begin(hometownLayouts), std::end(hometownLayouts), "perflist-a4.pdf");
     }},
};

// Used both to write the records and to look for them in print, by index: 0 and 1 hold the 100 m
// records, 2 the relay's and 3 the long jump's. A relay's holder is a team, here the same name as
// one of the teams entered.
const char* const Holders[] = {"Dashiell Okonkwo-Brandt", "Ida Quist", "Harbour City Athletics",
                               "Tomasz Wierzbicki-Lund"};

// Fills the meet both walks print. The event numbers, names and marks are looked for again in
// expectRecordsUnderTheirEvents and in the test body, so change them together.
void addMeet(const QString& path)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    const qint64 harbour = addMeetRow(file, u"Team"_s, {{"Team_abbr", "HCA"}, {"Team_name", "Harbour City Athletics"}});
    const qint64 valley = addMeetRow(file, u"Team"_s, {{"Team_abbr", "WVH"}, {"Team_name", "West Valley Harriers"}});
    const qint64 dash = addEvent(file, {{"Num_prelanes", 8}});
    // Eight lanes to a heat: athlete 0 is Sprinter01 in heat 1, lane 1, with a seed of 11.00, and
    // athlete 47 is Sprinter48 in heat 6, lane 8, with 11.47. The six heats are what carries the
    // event past its first page.
    for (int a = 0; a < 48; ++a)
        addEntrant(file, dash, u"Sprinter%1"_s.arg(a + 1, 2, 10, QLatin1Char('0')),
                   {{"Fin_heat", a / 8 + 1}, {"Fin_lane", a % 8 + 1}, {"ConvSeed_time", 11.0 + a / 100.0}, {"ConvSeed_course", "M"}},
                   {{"Ath_Sex", "M"}, {"Team_no", a % 2 ? harbour : valley}});
    const qint64 relay = addEvent(file, {{"Event_no", 2}, {"Ind_rel", "R"}, {"Event_dist", 400.0}, {"Event_stroke", "W"},
                                         {"Relay_size", 4}});
    for (int t = 0; t < 2; ++t) {
        const qint64 team = t ? valley : harbour;
        const qint64 relayNo = addMeetRow(file, u"Relay"_s, {{"Event_ptr", relay}, {"Team_no", team}, {"Team_ltr", "A"},
                                                              {"Fin_heat", 1}, {"Fin_lane", t + 3}});
        // The name is built from the team's index and the leg, so Runner01 is the first leg of
        // Harbour City, the relay in lane 3. The test looks for that name after "1)".
        for (int leg = 1; leg <= 4; ++leg) {
            const qint64 athNo = addMeetRow(file, u"Athlete"_s, {{"Last_name", u"Runner%1%2"_s.arg(t).arg(leg)},
                                                                 {"First_name", "Pat"}, {"Ath_Sex", "M"}, {"Team_no", team}});
            addMeetRow(file, u"RelayNames"_s, {{"Event_ptr", relay}, {"Relay_no", relayNo}, {"Ath_no", athNo},
                                               {"Pos_no", leg}, {"Event_round", "F"}});
        }
    }
    const qint64 longJump = addEvent(file, {{"Event_no", 3}, {"Event_stroke", "M"}, {"Event_dist", 0.0},
                                            {"Trk_Field", "F"}, {"Num_prelanes", 12}});
    // Five to a flight: Jumper01 to Jumper05 are in flight 1 and Jumper06 opens flight 2.
    for (int a = 0; a < 10; ++a)
        addEntrant(file, longJump, u"Jumper%1"_s.arg(a + 1, 2, 10, QLatin1Char('0')),
                   {{"Fin_heat", a / 5 + 1}, {"Fin_lane", a % 5 + 1}}, {{"Ath_Sex", "M"}, {"Team_no", valley}});
    // Number and letter print together as 14A. The number begins with a 1 like the 100 m's, so a
    // careless search for event 1 would find this heading as well.
    const qint64 women = addEvent(file, {{"Event_no", 14}, {"Event_ltr", "A"}, {"Event_gender", "F"}, {"Event_sex", "W"},
                                         {"Event_stroke", "H"}, {"Event_dist", 3000.0}});
    for (int a = 0; a < 4; ++a)
        addEntrant(file, women, u"Chaser%1"_s.arg(a + 1), {{"Fin_heat", 1}, {"Fin_lane", a + 1}},
                   {{"Ath_Sex", "F"}, {"Team_no", harbour}});

    // Flag and name together make the start of a printed record, "* Meet:" here and "# Facility:"
    // for the next tag.
    const qint64 meetTag = addMeetRow(file, u"RecordTags"_s, {{"tag_name", "Meet"}, {"tag_order", 1}, {"tag_flag", "*"}});
    const qint64 facilityTag =
        addMeetRow(file, u"RecordTags"_s, {{"tag_name", "Facility"}, {"tag_order", 2}, {"tag_flag", "#"}});
    const struct {
        qint64 tag, event;
        double mark;
        const char *holder, *team, *runners;
        int year, month, day;
    } records[] = {{meetTag, dash, 10.21, Holders[0], "Eastside Track Club", " ", 2019, 6, 14},
                   {facilityTag, dash, 10.05, Holders[1], "Northern Territory Track", " ", 2004, 5, 2},
                   {meetTag, relay, 39.88, Holders[2], " ", "Ames, Best, Cole, Diaz", 2022, 7, 9},
                   {facilityTag, longJump, 7.62, Holders[3], "Lakeshore Flyers", " ", 2011, 8, 27}};
    // An individual record has a blank for its runners and the relay's has a blank for its team.
    // The age range of 0 to 109 and the gender are the same for all four.
    for (const auto& r : records)
        addMeetRow(file, u"RecordsbyEvent"_s,
                   {{"tag_ptr", r.tag}, {"tag_gender", "M"}, {"event_ptr", r.event}, {"low_age", 0}, {"high_Age", 109},
                    {"Div_abbr", "  "}, {"Record_Time", r.mark}, {"Record_course", "M"}, {"Record_year", r.year},
                    {"Record_month", r.month}, {"Record_day", r.day}, {"Record_Holder", r.holder},
                    {"Record_Holderteam", r.team}, {"Relay_Names", r.runners}, {"hide_me", false}});
}

// The printout's text in the order it is read: page by page, each column top to bottom.
QString readingOrder(const QString& pdf, int columns, double pageWidth, double gap)
{
    // Pages are counted by the form feeds in the whole text; skipping empty parts keeps a feed at
    // the end from counting as one more page.
    const int pages = int(pdfText(pdf).split(u'\f', Qt::SkipEmptyParts).size());
    // All in points, with a margin of 36 on either side. Two columns on Letter with a gap of 18
    // give (612 - 72 - 18) / 2 = 261 each, so the second starts at 36 + 279 = 315.
    const double width = (pageWidth - 72 - gap * (columns - 1)) / columns;
    QString text;
    for (int page = 1; page <= pages; ++page)
        for (int c = 0; c < columns; ++c)
            text += pdfText(pdf, page, QRectF(36 + c * (width + gap) - 1, 0, width + 2, 1008)) + u'\n';
    return text;
}

// What an event prints from its heading to the next event's heading (its own heading again on
// a continued page is part of it).
QString eventBlock(const QString& text, const QString& event)
{
    // The space after the number keeps event 1 from matching "Event 14A". An event that is not
    // found gives an empty block, in which the caller's search for a record then fails.
    const qsizetype start = text.indexOf(QRegularExpression(u"Event %1 +(Men|Women)"_s.arg(event)));
    if (start < 0)
        return QString();
    // The lookahead passes over the event's own heading on a continued page: for event 1 it skips
    // "Event 1 Men" but stops at "Event 2 Men" or "Event 14A Women".
    const QRegularExpression other(u"Event (?!%1 )\\w+ +(Men|Women)"_s.arg(event));
    const qsizetype end = text.indexOf(other, start);
    return text.mid(start, end < 0 ? -1 : end - start);
}

struct Printout {
    const char* pdf;
    int columns;
    double pageWidth;
    double gap;
};

// A record's date as the computer writes a short date, the year in full.
QString shortDate(const Locale& locale, int year, int month, int day)
{
    // The decimal sign stands for the whole locale here: 14 June 2019 is 6/14/2019 with a point
    // and 14.6.2019 with a comma.
    return locale.decimalPoint ? u"%1/%2/%3"_s.arg(month).arg(day).arg(year) : u"%1.%2.%3"_s.arg(day).arg(month).arg(year);
}

// A failed ASSERT leaves only this function, so the caller's loop still checks the remaining
// printouts.
void expectRecordsUnderTheirEvents(const QString& folder, const Printout& printout, const Locale& locale)
{
    const QString pdf = QDir(folder).filePath(QString::fromLatin1(printout.pdf));
    ASSERT_TRUE(QFileInfo::exists(pdf)) << printout.pdf;
    const QString text = readingOrder(pdf, printout.columns, printout.pageWidth, printout.gap);
    // Line breaks and runs of spaces become single spaces, so a record that wraps in a narrow
    // column can still be found as one string.
    const QString flat = text.simplified();
    const bool yearOnly = printout.columns == 3;
    // Each record: its flag, tag and mark, then within its lines the holder, the holder's team
    // (or a relay's runners) and the date, the year alone in three columns.
    const struct {
        int event;
        const char *tag, *mark, *holder, *team;
        int year, month, day;
    } expected[] = {
        {1, "* Meet:", "10.21", Holders[0], "Eastside Track Club", 2019, 6, 14},
        {1, "# Facility:", "10.05", Holders[1], "Northern Territory Track", 2004, 5, 2},
        {2, "* Meet:", "39.88", Holders[2], "Ames, Best, Cole, Diaz", 2022, 7, 9},
        {3, "# Facility:", "7.62m", Holders[3], "Lakeshore Flyers", 2011, 8, 27},
    };
    for (const auto& record : expected) {
        const QString block = eventBlock(text, QString::number(record.event)).simplified();
        const QString head = QString::fromLatin1(record.tag) + u' ' + decimal(record.mark, locale);
        const QString date = shortDate(locale, record.year, record.month, record.day);
        const qsizetype at = block.indexOf(head);
        EXPECT_GE(at, 0) << printout.pdf << ": " << head.toStdString() << " under event " << record.event << "\n"
                         << block.left(1500).toStdString();
        // Holder, team and date may come in any order, but have to stand within 120 characters of
        // the flag.
        const QString lines = block.mid(at, 120);
        for (const QString& part : {QString::fromLatin1(record.holder), QString::fromLatin1(record.team),
                                    yearOnly ? QString::number(record.year) : date})
            EXPECT_TRUE(lines.contains(part))
                << printout.pdf << ": " << part.toStdString() << " with " << head.toStdString() << "\n"
                << lines.toStdString();
        // The full date contains the year, so finding the year alone would not show that day and
        // month were left out.
        if (yearOnly) {
            EXPECT_FALSE(lines.contains(date)) << printout.pdf << ": the year alone";
        }
        // Counted over the whole printout, not the event's block: a copy under another event, or
        // repeated with the heading on a continued page, would make it 2.
        EXPECT_EQ(flat.count(head), 1) << printout.pdf << ": " << head.toStdString() << " printed once, under its event";
    }
    const QString steeplechase = eventBlock(text, u"14A"_s);
    EXPECT_TRUE(steeplechase.simplified().startsWith(u"Event 14A Women 3000 Meter Steeplechase"_s))
        << printout.pdf << ": the women's steeplechase, its title whole\n" << steeplechase.toStdString();
    EXPECT_FALSE(steeplechase.contains(u"Meet:"_s) || steeplechase.contains(u"Facility:"_s))
        << printout.pdf << ": the women's steeplechase has no records\n" << steeplechase.toStdString();
    EXPECT_FALSE(text.contains(u"…"_s)) << printout.pdf << ": nothing cut\n" << text.toStdString();
}

constexpr double Letter = 612, A4 = 595.3;

class HeatSheetRecords : public EndToEnd, public ::testing::WithParamInterface<Locale> {};

TEST_P(HeatSheetRecords, HeatSheetsAndPerformanceListsPrintEachEventsRecordsUnderItsHeading)
{
    const Locale& locale = GetParam();
    ASSERT_TRUE(run(u"first"_s, locale));
    addMeet(meet());
    ASSERT_TRUE(run(u"heatsheet-records"_s, locale));
    for (const Printout& printout : {Printout{"single.pdf", 1, Letter, 0}, Printout{"compno.pdf", 1, Letter, 0},
                                     Printout{"double.pdf", 2, Letter, 18}, Printout{"triple.pdf", 3, Letter, 12},
                                     Printout{"perflist.pdf", 1, Letter, 0}})
        expectRecordsUnderTheirEvents(out(), printout, locale);
    // The men's 100 m of six heats goes on to a second page, which repeats its heading but not
    // its records.
    const QString single = QDir(out()).filePath(u"single.pdf"_s);
    const QStringList pages = pdfText(single).split(u'\f', Qt::SkipEmptyParts);
    // Has to stop the test, since the next line reads the second page.
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages.at(1).contains(QRegularExpression(u"Event 1 +Men 100"_s))) << pages.at(1).toStdString();
    // The relay's runners print under its legs in the layout that asks for them.
    EXPECT_TRUE(pdfText(single).contains(QRegularExpression(u"1\\) Runner01"_s))) << pdfText(single).toStdString();
    // The counterpart of the check above: this layout asked for 0 relay names.
    EXPECT_FALSE(pdfText(QDir(out()).filePath(u"compno.pdf"_s)).contains(u"1) Runner01"_s));
    // Pictures of the pages for looking at, left in the current directory. The result of pdftoppm
    // is not checked, so they have no say in whether the test passes.
    for (const char* shown : {"single", "double", "triple"})
        QProcess::execute(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"70"_s, QDir(out()).filePath(u"%1.pdf"_s.arg(shown)),
                                          QDir::current().filePath(u"heatsheet-%1"_s.arg(shown))});

    {
        // The block ends the exclusive use of the meet before the next walk is run on it.
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        file.execute(u"UPDATE Meet SET show_hometownandteam = 1, random_select = 1"_s);
    }
    usePaper(2);
    ASSERT_TRUE(run(u"heatsheet-records-hometowns"_s, locale));
    for (const Printout& printout : {Printout{"hometown.pdf", 1, A4, 0}, Printout{"special.pdf", 1, A4, 0},
                                     Printout{"double-a4.pdf", 2, A4, 18}, Printout{"triple-a4.pdf", 3, A4, 12},
                                     Printout{"perflist-a4.pdf", 1, A4, 0}})
        expectRecordsUnderTheirEvents(out(), printout, locale);
    // Unconverted marks and notes leave no room for records.
    const QString notes = pdfText(QDir(out()).filePath(u"perflist-notes.pdf"_s));
    // Shows that the list has its athletes, so that the missing records below are not just the
    // result of an empty printout.
    EXPECT_TRUE(notes.contains(u"Sprinter01"_s)) << notes.toStdString();
    EXPECT_FALSE(notes.contains(u"Meet:"_s) || notes.contains(u"Facility:"_s)) << notes.toStdString();
    for (const char* shown : {"double-a4", "triple-a4"})
        QProcess::execute(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"70"_s, QDir(out()).filePath(u"%1.pdf"_s.arg(shown)),
                                          QDir::current().filePath(u"heatsheet-%1"_s.arg(shown))});
}

// Runs the whole test once per locale, as "point" and "comma", because marks and dates are both
// printed differently.
INSTANTIATE_TEST_SUITE_P(Decimals, HeatSheetRecords, ::testing::Values(monthFirst, dayFirstComma),
                         [](const auto& info) { return info.param.decimalPoint ? "point" : "comma"; });

} // namespace
} // namespace velmora::test
