// Reports, Field Event Score Sheets with Records ticked: a triple jump's flight of thirty, long
// enough to run onto a second page, and a high jump, both from clubs with long names. Each
// flight's sheet prints the event's record under its heading, every page of it; every team name
// prints whole.
#include "EndToEndSupport.h"

#include "support/PdfText.h"

#include <QRegularExpression>

namespace velmora::test {
namespace {

const char* const clubs[][2] = {{"NTA", "Northern Territory Athletics"},
                                {"WVH", "West Valley Harriers Club"},
                                {"SMT", "St Margaret's Track Academy"}};

const WalkRegistration fieldScoreSheetWalks{
    {u"scoresheet-records"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRptMeetProg"_s, [&prompt](QWidget* form) {
             auto* grid = child<QTableView>(form, u"TDBGridEvt"_s);
             check(grid && grid->model()->rowCount() == 2, u"the two field events are listed"_s);
             for (int row = 0; grid && row < grid->model()->rowCount(); ++row)
                 clickGridCell(grid, row, 0);
             if (auto* records = child<QAbstractButton>(form, u"chkPref0"_s)) {
                 check(records->isVisible(), u"the Records tick is offered"_s);
                 if (!records->isChecked())
                     records->click();
             }
             printPreviewTo(outPath(u"scoresheets.pdf"_s));
             QTimer::singleShot(0, form, [form, &prompt] {
                 click(form, u"cmdCreateReport"_s);
                 check(prompt.texts().isEmpty(), u"the score sheets said nothing: "_s + prompt.texts().join(u'|'));
                 click(form, u"cmdClose"_s);
             });
         });
         menu(window, u"mnuRptFieldScoreSheets"_s);
     }},
};

TEST_F(EndToEnd, FieldScoreSheetsPrintTheEventsRecordOnEveryPageAndWholeTeamNames)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        QList<qint64> teams;
        for (const auto& club : clubs)
            teams << addMeetRow(file, u"Team"_s, {{"Team_abbr", club[0]}, {"Team_name", club[1]}});
        const qint64 tripleJump = addEvent(file, {{"Event_stroke", "N"}, {"Event_dist", 0.0}, {"Trk_Field", "F"},
                                                  {"Num_prelanes", 30}});
        const qint64 highJump = addEvent(file, {{"Event_no", 2}, {"Event_stroke", "K"}, {"Event_dist", 0.0},
                                                {"Trk_Field", "F"}, {"Num_prelanes", 8}});
        for (int a = 1; a <= 30; ++a)
            addEntrant(file, tripleJump, u"Jumper%1"_s.arg(a, 2, 10, QLatin1Char('0')),
                       {{"Fin_heat", 1}, {"Fin_lane", a}}, {{"Team_no", teams.at(a % 3)}});
        for (int a = 1; a <= 3; ++a)
            addEntrant(file, highJump, u"Leaper%1"_s.arg(a), {{"Fin_heat", 1}, {"Fin_lane", a}},
                       {{"Team_no", teams.at(a - 1)}});
        const qint64 tag = addMeetRow(file, u"RecordTags"_s, {{"tag_name", "Conference"}, {"tag_order", 1}, {"tag_flag", "*"}});
        const struct {
            qint64 event;
            double mark;
            const char* holder;
        } records[] = {{tripleJump, 16.12, "Maximilian Featherstonehaugh"}, {highJump, 2.21, "Ida Quist"}};
        for (const auto& r : records)
            addMeetRow(file, u"RecordsbyEvent"_s,
                       {{"tag_ptr", tag}, {"tag_gender", "M"}, {"event_ptr", r.event}, {"low_age", 0}, {"high_Age", 109},
                        {"Div_abbr", "  "}, {"Record_Time", r.mark}, {"Record_course", "M"}, {"Record_year", 2019},
                        {"Record_month", 11}, {"Record_day", 28}, {"Record_Holder", r.holder},
                        {"Record_Holderteam", "Northern Territory Track"}, {"Relay_Names", " "}, {"hide_me", false}});
    }
    ASSERT_TRUE(run(u"scoresheet-records"_s, monthFirst));
    const QString pdf = QDir(out()).filePath(u"scoresheets.pdf"_s);
    const QString all = pdfText(pdf);
    const QStringList pages = all.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 3) << all.toStdString();
    int tripleJumpPages = 0;
    for (const QString& page : pages) {
        const bool tripleJump = page.contains(u"Triple Jump"_s);
        tripleJumpPages += tripleJump ? 1 : 0;
        // The record line: flag, tag, mark, holder and team, under the flight's heading.
        const QRegularExpression record(tripleJump ? u"\\*\\s*Conference:\\s+16\\.12m?\\s+Maximilian Featherstonehaugh, "
                                                     u"Northern Territory Track\\s+11/28/2019"_s
                                                   : u"\\*\\s*Conference:\\s+2\\.21m?\\s+Ida Quist, Northern Territory Track"
                                                     u"\\s+11/28/2019"_s);
        EXPECT_TRUE(page.contains(record)) << page.toStdString();
        EXPECT_FALSE(page.contains(u"…"_s)) << page.toStdString();
    }
    EXPECT_GE(tripleJumpPages, 2) << "the flight of thirty runs onto a second page\n" << all.toStdString();
    EXPECT_TRUE(pages.at(1).contains(u"Event 1 Men Triple Jump (cont'd)"_s)) << pages.at(1).toStdString();
    // Every team name whole in the Team column (on two lines of its box where it is long): the
    // column read alone, page by page (the throws' and jumps' column, then the vertical one).
    QString teams;
    for (int p = 1; p <= pages.size(); ++p) {
        const bool vertical = pages.at(p - 1).contains(u"High Jump"_s);
        teams += pdfText(pdf, p, vertical ? QRectF(36 + 186, 0, 70, 792) : QRectF(36 + 198, 0, 92, 792)) + u' ';
    }
    teams = teams.simplified();
    for (const auto& club : clubs)
        EXPECT_EQ(teams.count(QString::fromLatin1(club[1])), 11) << club[1] << '\n' << teams.toStdString();
    // The pages to look at: the first, the flight's continued page and the high jump.
    QProcess::execute(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"70"_s, pdf, QDir::current().filePath(u"scoresheet"_s)});
}

} // namespace
} // namespace velmora::test
