// Competitor labels over a meet of 8,000 athletes in 80 teams, each entered in three of 200
// events. Budgets: athlete registration labels with their event lines on the 2 x 4 stock under
// 1 s (the printout of the heading alone, so that the rows are timed); 3,000 bar-code labels of
// the roster painted into a PDF file under 5 s. Each at most twice its floor in the same run: plain
// SQLite reading the same rows and writing as many labels of 19 lines in one transaction, read back
// in key order beside a page of the title; the same rows read and the same pages painted, bar codes
// and all, by plain SQLite, zint and QPainter.
#include "HeadingPageFloor.h"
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
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <zint.h>

namespace {

using namespace velmora;
using namespace Qt::StringLiterals;

constexpr int Events = 200;
constexpr int Teams = 80;
// Teams times athletes makes 8,000 athletes, and three entries each make 24,000 rows in Entry, 120
// to an event.
constexpr int AthletesPerTeam = 100;
// Bounds both sides of the bar-code comparison: the highest competitor number in barCodes(), the
// number of rows taken in barCodeFloor(). Changing it moves both together.
constexpr int BarCodes = 3000;

// Each benchmark builds its own meet, and the constructor does all the filling before any timing
// starts. The order of the members matters: prompt must exist before session, which is constructed
// with it, and dir comes first so that the folder is removed only after the session whose file
// lies in it is gone.
struct LabelMeet {
    QTemporaryDir dir;
    QString program;
    ui::ScriptedPrompt prompt;
    database::MeetSession session{prompt};
    db::Database reportDb;
    reports::ReportPrintContext printing;
    report::ReportEngine control;
    // Stays empty: the bar-code run takes an event grid in its context, and the athlete roster is
    // asked for without one.
    common::GridArray noEvents;
    // Set by the last statement of the constructor, so an early return leaves it false and the
    // benchmarks skip with an error.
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
            // The inner block ends the transaction before the settings are loaded and the file is
            // copied, so the floors' copy holds the committed rows.
            db::Transaction transaction(meet);
            const QList<qint64> athletes = bench::addTeams(meet, Teams, AthletesPerTeam, [](int) { return u"M"_s; });
            // Keeps the keys the rows were given, since the entries must point at those and not at
            // the event numbers.
            QList<qint64> events;
            for (int e = 1; e <= Events; ++e)
                events << bench::addRow(meet, u"Event"_s,
                                        {{"Event_no", e},       {"Ind_rel", "I"},    {"Event_sex", "M"},
                                         {"Event_gender", "M"}, {"Event_dist", 1500}, {"Event_stroke", "A"},
                                         {"Trk_Field", "T"},    {"Res_Meas", "M"},   {"Low_age", 0},
                                         {"High_Age", 109},     {"Event_rounds", 1}, {"Event_stat", "1"}});
            // The three events of an athlete lie 61 apart, counted round the 200, so none is
            // entered twice in the same event. The athlete at index 20 starts at 140 and gets the
            // events at 140, 1 (201 less 200) and 62 (262 less 200).
            for (qsizetype a = 0; a < athletes.size(); ++a)
                for (int k = 0; k < 3; ++k)
                    bench::addRow(meet, u"Entry"_s,
                                  {{"Event_ptr", events.at((a * 7 + k * 61) % Events)},
                                   {"Ath_no", athletes.at(a)},
                                   {"ConvSeed_time", 250.5 + k},
                                   {"Fin_heat", k + 1},
                                   {"Fin_lane", int(a % 8) + 1}});
            // Every athlete needs a competitor number, as barCodeFloor() encodes it and both runs
            // select by it. Taking the key keeps the numbers distinct and in the order in which
            // the floor reads the athletes.
            meet.execute(u"UPDATE Athlete SET Comp_no = Ath_no"_s);
            transaction.commit();
        }
        database::LoadMeetSettings(false, session);
        // The floors read a copy: the program holds the meet itself exclusively.
        QFile::copy(dir.filePath(u"labels.mdb"_s), dir.filePath(u"floor.mdb"_s));
        // The context only points at reportDb and at the session's database, both held by this
        // object, so a LabelMeet must stay where it was built.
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
        // These two checks ask for the event number and for heat and lane; they are what makes the
        // run need the events and entries which its floor reads too.
        choices.checks[labels::IncludeHeatLane] = true;
        choices.checks[labels::IncludeEventNo] = true;
        labels::MailLabelContext context{session, printing, control, dir.filePath(u"registration.pdf"_s), {}};
        return labels::PrintMailRegLabels(context, choices) == labels::MailLabelOutcome::Printed;
    }

    bool barCodes()
    {
        labels::BarCodeChoices choices;
        choices.method = labels::AthleteRoster;
        // The run is limited by competitor number, the floor by a count of rows in Ath_no order.
        // Both pick the same athletes as long as the keys run from 1 without a gap.
        choices.compHigh = QString::number(BarCodes);
        labels::BarCodeContext context{session, printing, control, noEvents, dir.filePath(u"bars.pdf"_s)};
        return labels::PrintBarCodeLabels(context, choices) == labels::BarCodeOutcome::Printed;
    }
};

// The same pages by the plainest code: the athletes and teams read with plain SQLite, and on a
// Letter sheet in each cell of the run's own layout the label's Code 39 symbol (encoded by zint,
// its bars painted as boxes), its number in bold and its caption beneath.
bool barCodeFloor(const QString& meetPath, const QString& pdf)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(meetPath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite may hand back a handle even when opening fails, and it has to be closed all the
        // same; closing a null handle does nothing.
        sqlite3_close(db);
        return false;
    }
    // Read first, so that the athlete loop can look up the team's short name instead of joining; a
    // team number not found gives an empty name.
    QHash<qint64, QString> teams;
    sqlite3_stmt* stmt = nullptr;
    if (!bench::prepareChecked(db, "SELECT Team_no, Team_short FROM Team", &stmt)) {
        sqlite3_close(db);
        return false;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW)
        teams.insert(sqlite3_column_int64(stmt, 0),
                     QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))));
    // The statement variable is used again below, and sqlite3_close() refuses a connection that
    // still has an open statement.
    sqlite3_finalize(stmt);
    struct Label {
        QString number, caption;
    };
    std::vector<Label> labels;
    if (!bench::prepareChecked(db, "SELECT Comp_no, Last_name, First_name, Team_no FROM Athlete ORDER BY Ath_no", &stmt)) {
        sqlite3_close(db);
        return false;
    }
    // The step comes before the count, so when more athletes exist one further row is fetched and
    // dropped.
    while (sqlite3_step(stmt) == SQLITE_ROW && labels.size() < std::size_t(BarCodes)) {
        const auto text = [&](int c) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c))); };
        // The caption reads like "Smith, Anna - ABC". The strings are copies, as SQLite's text
        // pointers end with the next step.
        labels.push_back({text(0), text(1) + u", "_s + text(2) + u" - "_s + teams.value(sqlite3_column_int64(stmt, 3))});
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);

    // Stock, picture size and cells come from the program's own layout functions, so both sides
    // place the labels alike. The sheet is given in twips, 1440 to the inch: 12240 by 15840 is 8.5
    // by 11 inches, the Letter page set below.
    const labels::BarCodeStock stock = labels::BarCodeStockOf(0);
    const QSize picture = labels::BarCodePictureTwips(stock);
    const std::vector<QPoint> cells = labels::BarCodeCells(stock, {12240, 15840}, {11520, 15120}, picture, 0);
    QFile file(pdf);
    if (labels.empty() || !file.open(QIODevice::WriteOnly))
        return false;
    QPdfWriter writer(&file);
    // Set before the painter starts, so that it holds for the first page too; without margins the
    // origin is the corner of the sheet.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
    // Turns twips into the writer's units: at 1200 dpi the inset of 360 twips, a quarter inch,
    // becomes 300 units.
    const double scale = writer.logicalDpiX() / 1440.0;
    QPainter painter(&writer);
    QFont font(u"Arial"_s);
    font.setPointSizeF(8);
    QFont bold = font;
    bold.setBold(true);
    bold.setPointSizeF(9);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // With 10 cells to a sheet, label 10 falls on cell 0 again and starts a page; label 0 does
        // not, since the writer begins with a page open.
        const std::size_t cell = i % cells.size();
        if (cell == 0 && i > 0)
            writer.newPage();
        const QRectF bars((cells[cell].x() + 360) * scale, (cells[cell].y() + 360) * scale, picture.width() * scale,
                          stock.barHeight * 36 * scale);
        zint_symbol* symbol = ZBarcode_Create();
        symbol->symbology = BARCODE_CODE39;
        // Zint adds no readable text of its own, because the number is painted below the bars.
        symbol->show_hrt = 0;
        symbol->output_options |= BARCODE_QUIET_ZONES;
        // Padded with zeros to six digits: 42 becomes 000042. Of a longer number only the last six
        // characters would remain.
        const QByteArray value = (QByteArray(6, '0') + labels[i].number.toLatin1()).right(6);
        ZBarcode_Encode_and_Buffer_Vector(symbol, reinterpret_cast<const unsigned char*>(value.constData()),
                                          int(value.size()), 0);
        // Stretches the symbol to fill the box, each axis by its own factor; Code 39 carries its
        // data in the widths alone, which all grow in the same proportion.
        const double sx = bars.width() / symbol->vector->width, sy = bars.height() / symbol->vector->height;
        // An outline would widen the bars, so the pen is off while they are painted and back on
        // for the text, which is drawn with it.
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next)
            painter.drawRect(QRectF(bars.left() + r->x * sx, bars.top() + r->y * sy, r->width * sx, r->height * sy));
        // Frees the list of rectangles with the symbol, so it must follow the loop over them.
        ZBarcode_Delete(symbol);
        painter.setPen(Qt::black);
        const QRectF number(bars.left(), bars.bottom() + 40 * scale, bars.width(), 200 * scale);
        painter.setFont(bold);
        painter.drawText(number, Qt::AlignHCenter, labels[i].number);
        painter.setFont(font);
        // A fifth wider than the bars and moved left by a tenth, so it stays centred: bars from
        // 500 to 1500 give a caption box from 400 to 1600.
        painter.drawText(QRectF(bars.left() - bars.width() * 0.1, number.bottom(), bars.width() * 1.2, 200 * scale),
                         Qt::AlignHCenter, labels[i].caption);
    }
    // Painter, writer and file go out of scope in that order, which finishes the PDF before the
    // function returns and so within the floor's time.
    return true;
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
        // Counted between the two timed calls, because the floor has to write as many rows as the
        // run just did.
        const int rows = int(meet.reportDb.selectFirst(u"SELECT COUNT(*) AS n FROM labelaward"_s)->toLong(u"n"_s));
        state.counters["labels"] = rows;
        bool floorRan = false;
        timing.floor([&] {
            // A negative result means a failed statement, and the page is then not tried. The 21
            // must be the same in both calls: headingPageFloor() sorts by the last column, here
            // c20.
            floorRan = bench::sqliteReadWriteFloorMs(meet.dir.filePath(u"floor.mdb"_s), meet.dir.filePath(u"floor.db"_s),
                                          {"SELECT * FROM Team", "SELECT * FROM Athlete", "SELECT * FROM Event",
                                           "SELECT * FROM Entry ORDER BY Ath_no", "SELECT * FROM Relay",
                                           "SELECT * FROM RelayNames"},
                                          rows, 21, QByteArray("#12 Men 1500 Meter Run 4:10.50   2/5")) >= 0
                && bench::headingPageFloor(meet.dir.filePath(u"floor.db"_s), 21, u"Labels"_s, meet.dir.filePath(u"floor.pdf"_s));
        });
        if (!floorRan) {
            state.SkipWithError("the floor's statements did not run");
            return;
        }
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
        bool floorRan = false;
        // Needs no row count from the run, unlike the registration floor, as both sides are
        // bounded by BarCodes beforehand.
        timing.floor([&] { floorRan = barCodeFloor(meet.dir.filePath(u"floor.mdb"_s), meet.dir.filePath(u"floor.pdf"_s)); });
        if (!floorRan) {
            state.SkipWithError("the floor's statements did not run");
            return;
        }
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
