// Competitor labels over a meet of 8,000 athletes in 80 teams, each entered in three of 200
// events. Budgets: athlete registration labels with their event lines on the 2 x 4 stock under
// 1 s (the printout of the heading alone, so that the rows are timed); 3,000 bar-code labels of
// the roster painted into a PDF file under 5 s. Each at most twice its floor in the same run: plain
// SQLite reading the same rows and writing as many labels of 19 lines in one transaction; the
// same pages painted with each label's caption alone, without its bar code.
#include "database/MeetSession.h"
#include "database/session/MeetSettings.h"
#include "labels/BarCodeLabels.h"
#include "labels/MailRegLabels.h"
#include "platform/db/Database.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/ScriptedPrompt.h"
#include "reports/ReportBenchMeet.h"
#include "reports/ReportPrinting.h"
#include "reports/SqliteFloor.h"
#include "support/BenchMain.h"
#include "support/Floor.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace velmora;
using namespace Qt::StringLiterals;

constexpr int Events = 200;
constexpr int Teams = 80;
constexpr int AthletesPerTeam = 100;
constexpr int BarCodes = 3000;

struct LabelMeet {
    QTemporaryDir dir;
    QString program;
    ui::ScriptedPrompt prompt;
    database::MeetSession session{prompt};
    db::Database reportDb;
    reports::ReportPrintContext printing;
    report::ReportEngine control;
    common::GridArray noEvents;
    bool ready = false;

    LabelMeet()
    {
        program = bench::useProgramFolders(dir);
        // The heading alone over the labels, so that the rows are timed and not their printing.
        QFile file(program + u"/reports/zorvlabelaward2x5.rpt"_s);
        if (file.open(QIODevice::WriteOnly))
            file.write(R"({ "tables": [ { "name": "parameters", "source": "report", "role": "single" },
                                       { "name": "labelaward", "source": "report", "role": "detail" } ],
                "pageHeader": { "height": 20, "items": [ { "type": "field", "field": "parameters.rept_title", "h": 14 } ] },
                "detail": { "height": 0 } })");
        file.close();
        if (!bench::openNewMeet(session, dir.filePath(u"labels.mdb"_s)) || !bench::openNewReportDatabase(reportDb, prompt))
            return;
        db::Database& meet = session.MeetDatabase();
        {
            db::Transaction transaction(meet);
            const QList<qint64> athletes = bench::addTeams(meet, Teams, AthletesPerTeam, [](int) { return u"M"_s; });
            QList<qint64> events;
            for (int e = 1; e <= Events; ++e)
                events << bench::addRow(meet, u"Event"_s,
                                        {{"Event_no", e},       {"Ind_rel", "I"},    {"Event_sex", "M"},
                                         {"Event_gender", "M"}, {"Event_dist", 1500}, {"Event_stroke", "A"},
                                         {"Trk_Field", "T"},    {"Res_Meas", "M"},   {"Low_age", 0},
                                         {"High_Age", 109},     {"Event_rounds", 1}, {"Event_stat", "1"}});
            for (qsizetype a = 0; a < athletes.size(); ++a)
                for (int k = 0; k < 3; ++k)
                    bench::addRow(meet, u"Entry"_s,
                                  {{"Event_ptr", events.at((a * 7 + k * 61) % Events)},
                                   {"Ath_no", athletes.at(a)},
                                   {"ConvSeed_time", 250.5 + k},
                                   {"Fin_heat", k + 1},
                                   {"Fin_lane", int(a % 8) + 1}});
            meet.execute(u"UPDATE Athlete SET Comp_no = Ath_no"_s);
            transaction.commit();
        }
        database::LoadMeetSettings(false, session);
        // The floors read a copy: the program holds the meet itself exclusively.
        QFile::copy(dir.filePath(u"labels.mdb"_s), dir.filePath(u"floor.mdb"_s));
        printing.ReportDatabase = &reportDb;
        printing.MeetDatabase = &meet;
        printing.MeetDatabasePath = dir.filePath(u"labels.mdb"_s);
        ready = true;
    }

    bool registration()
    {
        labels::MailLabelChoices choices;
        choices.kind = labels::AthleteRegistration;
        choices.stock = 3;
        choices.compHigh = u"99999"_s;
        choices.checks[labels::IncludeHeatLane] = true;
        choices.checks[labels::IncludeEventNo] = true;
        labels::MailLabelContext context{session, printing, control, dir.filePath(u"registration.pdf"_s), {}};
        return labels::PrintMailRegLabels(context, choices) == labels::MailLabelOutcome::Printed;
    }

    bool barCodes()
    {
        labels::BarCodeChoices choices;
        choices.method = labels::AthleteRoster;
        choices.compHigh = QString::number(BarCodes);
        labels::BarCodeContext context{session, printing, control, noEvents, dir.filePath(u"bars.pdf"_s)};
        return labels::PrintBarCodeLabels(context, choices) == labels::BarCodeOutcome::Printed;
    }
};

// The same pages: each label's caption painted where the bar-code run paints it, no bars.
void barCodeFloor(const QString& pdf)
{
    const labels::BarCodeStock stock = labels::BarCodeStockOf(0);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Point);
    const QSize picture = labels::BarCodePictureTwips(stock);
    const std::vector<QPoint> cells = labels::BarCodeCells(stock, {12240, 15840}, {11520, 15120}, picture, 0);
    const double scale = printer.resolution() / 1440.0;
    QPainter painter(&printer);
    QFont font(u"Arial"_s);
    font.setPointSizeF(8);
    painter.setFont(font);
    for (int i = 0; i < BarCodes; ++i) {
        const std::size_t cell = std::size_t(i) % cells.size();
        if (cell == 0 && i > 0)
            printer.newPage();
        const QRectF caption(cells[cell].x() * scale, (cells[cell].y() + stock.barHeight * 36 + 240) * scale,
                             picture.width() * scale, 200 * scale);
        painter.drawText(caption, Qt::AlignHCenter, u"Runner%1, Pat 17 - Team %2"_s.arg(i % 100).arg(i / 100));
    }
}

void BM_RegistrationLabelsWithEventLines(benchmark::State& state)
{
    LabelMeet meet;
    if (!meet.ready) {
        state.SkipWithError("no meet");
        return;
    }
    bench::AgainstFloor timing(state, 2.0);
    for (auto _ : state) {
        bool printed = false;
        timing.work([&] { printed = meet.registration(); });
        if (!printed) {
            state.SkipWithError(meet.prompt.texts().join(u'\n').toStdString().c_str());
            return;
        }
        const int rows = int(meet.reportDb.selectFirst(u"SELECT COUNT(*) AS n FROM labelaward"_s)->toLong(u"n"_s));
        state.counters["labels"] = rows;
        timing.floor([&] {
            bench::sqliteReadWriteFloorMs(meet.dir.filePath(u"floor.mdb"_s), meet.dir.filePath(u"floor.db"_s),
                                          {"SELECT * FROM Team", "SELECT * FROM Athlete", "SELECT * FROM Event",
                                           "SELECT * FROM Entry ORDER BY Ath_no", "SELECT * FROM Relay",
                                           "SELECT * FROM RelayNames"},
                                          rows, 21, QByteArray("#12 Men 1500 Meter Run 4:10.50   2/5"));
        });
    }
    timing.report();
}

void BM_BarCodeLabelsToPdf(benchmark::State& state)
{
    LabelMeet meet;
    if (!meet.ready) {
        state.SkipWithError("no meet");
        return;
    }
    bench::AgainstFloor timing(state, 2.0);
    for (auto _ : state) {
        bool printed = false;
        timing.work([&] { printed = meet.barCodes(); });
        if (!printed) {
            state.SkipWithError(meet.prompt.texts().join(u'\n').toStdString().c_str());
            return;
        }
        timing.floor([&] { barCodeFloor(meet.dir.filePath(u"floor.pdf"_s)); });
    }
    state.counters["labels"] = BarCodes;
    timing.report();
}

BENCHMARK(BM_RegistrationLabelsWithEventLines)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_BarCodeLabelsToPdf)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runWithApplication(argc, argv);
}
