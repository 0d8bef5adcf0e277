// The serial links' answers, over a generated meet.
// Budgets: a FinishLynx start-list request ("SRQ") for one heat of a 200-entry event answered
// within 20 ms; a 100-line result transmission ("RFL") stored within 10 ms; a full watch memory
// decoded within 5 ms; a 5,000-line Chronomix 737 download written within 50 ms.
#include "Pty.h"
#include "database/MeetSession.h"
#include "database/session/MeetSettings.h"
#include "database/session/ProgramSettings.h"
#include "devices/downloads/ButtonTimerDownloads.h"
#include "devices/links/SerialReplies.h"
#include "platform/db/Database.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/ScriptedPrompt.h"
#include "support/BenchMeet.h"
#include "support/CoreBenchMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

// A meet in a temporary folder with 60 teams and 100 track events, each with 200 athletes of its
// own, entered and seeded into prelim heats. The benchmarks take the session, the settings record
// and the folder from it. Each builds its own before its loop starts, so the building is never
// timed.
class LinkMeet {
public:
    LinkMeet()
    {
        const QString path = m_dir.filePath(QStringLiteral("meet.mdb"));
        if (!bench::openNewMeet(m_session, path))
            return;
        db::Database& meet = m_session.MeetDatabase();
        database::LoadMeetSettings(false, m_session);
        // One transaction spans all 40,160 rows (60 teams, 100 events, 20,000 athletes, 20,000
        // entries), so they are committed together below and not one at a time.
        db::Transaction transaction(meet);
        for (int t = 1; t <= 60; ++t) {
            bench::addRow(meet, QStringLiteral("Team"),
                {{QStringLiteral("Team_name"), QStringLiteral("Team %1").arg(t)},
                 {QStringLiteral("Team_abbr"), QStringLiteral("T%1").arg(t)}});
        }
        for (int e = 1; e <= 100; ++e) {
            const qint64 eventPtr = bench::addRow(meet, QStringLiteral("Event"),
                {{QStringLiteral("Event_no"), e},
                 {QStringLiteral("Ind_rel"), QStringLiteral("I")},
                 {QStringLiteral("Event_sex"), QStringLiteral("M")},
                 {QStringLiteral("Event_stroke"), QStringLiteral("A")},
                 {QStringLiteral("Event_dist"), 100.0},
                 {QStringLiteral("Trk_Field"), QStringLiteral("T")},
                 {QStringLiteral("Res_Meas"), QStringLiteral("M")},
                 {QStringLiteral("Event_rounds"), 2}});
            for (int i = 0; i < 200; ++i) {
                // The number e * 1000 + i stays unique because i is below 200: event 50 holds
                // 50000 to 50199, the range BM_LynxResultFile takes its competitors from. Team 1 +
                // i % 60 counts on the new meet numbering its teams from 1.
                const qint64 athNo = bench::addRow(meet, QStringLiteral("Athlete"),
                    {{QStringLiteral("Last_name"), QStringLiteral("Runner%1").arg(i)},
                     {QStringLiteral("First_name"), QStringLiteral("Pat")},
                     {QStringLiteral("Comp_no"), e * 1000 + i},
                     {QStringLiteral("Team_no"), 1 + i % 60},
                     {QStringLiteral("Ath_Sex"), QStringLiteral("M")}});
                // Eight lanes to a heat: i = 13 gives heat 2, lane 6, and i = 199 gives heat 25,
                // lane 8, so all 25 heats are full.
                bench::addRow(meet, QStringLiteral("Entry"),
                    {{QStringLiteral("Event_ptr"), eventPtr},
                     {QStringLiteral("Ath_no"), athNo},
                     {QStringLiteral("Pre_heat"), 1 + i / 8},
                     {QStringLiteral("Pre_lane"), 1 + i % 8}});
            }
        }
        transaction.commit();
        settings.FinishTimerKind = QStringLiteral("LYNXS");
    }

    database::MeetSession& session() { return m_session; }
    QString folder() const { return m_dir.path(); }
    database::ProgramSettingsRecord settings;

private:
    QTemporaryDir m_dir;
    ui::ScriptedPrompt m_prompt;
    // Takes m_prompt, so it has to be declared after it. Members are destroyed in reverse order,
    // which ends the session before m_dir removes the folder holding the meet file.
    database::MeetSession m_session{m_prompt};
};

void BM_FinishLynxStartList(benchmark::State& state)
{
    LinkMeet meet;
    test::Pty device(meet.folder(), QStringLiteral("ttyS0"));
    serial::SerialPort port;
    serial::PortDevices where;
    where.folder = meet.folder();
    // The pseudo-terminal was made as ttyS0 in the meet's folder; the port is pointed at that same
    // folder before it is opened.
    port.setDevices(where);
    port.setPortOpen(true);
    devices::LinkContext link{meet.session(), meet.settings, meet.folder(), QStringLiteral("1.2Lb"), QString(), {}};
    // The literal is split after \x02 because a hex escape swallows all hex digits that follow it,
    // here the 50. The request names event 50, round 1, heat 13, which the fixture filled with i =
    // 96 to 103.
    const QByteArray request("\x01SRQ\x02" "50,1,13");
    for (auto _ : state) {
        QString error;
        // A false return with an empty error text is reported as a heat that was not found.
        // SkipWithError does not leave the loop by itself, hence the break.
        if (!devices::WriteFinishLynxStartList(link, port, request, error)) {
            state.SkipWithError(error.isEmpty() ? "no heat" : qPrintable(error));
            break;
        }
        // The answer is taken off the pseudo-terminal with the clock stopped. Left there, the
        // answers of many passes would pile up in its limited buffer.
        state.PauseTiming();
        device.drain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FinishLynxStartList)->Unit(benchmark::kMillisecond);

void BM_LynxResultFile(benchmark::State& state)
{
    LinkMeet meet;
    devices::LinkContext link{meet.session(), meet.settings, meet.folder(), QStringLiteral("1.2Lb"), QString(), {}};
    // This heading is the first of the 100 lines; the loop adds 99 more, with places 1 to 99 and
    // competitors 50001 to 50099, all athletes of event 50.
    QByteArray message("\x01RFL\x02" "50,1,13,Men 100 Meter Dash,,,,,,,14:14:42.1245\r");
    for (int i = 1; i < 100; ++i)
        message += QByteArray::number(i) + "," + QByteArray::number(50000 + i) + ",1,Runner,Pat,Team 1,10.55,,10.55\r";
    for (auto _ : state) {
        QString error;
        if (!devices::WriteLynxResultFile(link, message, error, QStringLiteral(".lif"))) {
            state.SkipWithError(qPrintable(error));
            break;
        }
    }
}
BENCHMARK(BM_LynxResultFile)->Unit(benchmark::kMillisecond);

void BM_WatchMemory(benchmark::State& state)
{
    LinkMeet meet;
    meet.settings.ButtonTimerKind = QStringLiteral("NIELK");
    // The outcome is read back from this object after receive, so it has to outlive downloads and
    // is declared before it.
    devices::CrossCountryDeviceState shared;
    devices::ButtonTimerDownloads downloads({meet.session(), meet.settings, shared, {}, {}});
    // Ten races of 203 times each fill the memory's 8,192 record bytes.
    QByteArray memory;
    for (int race = 0; race < 10; ++race) {
        memory += QByteArray::fromHex("FF00000612093000");
        // A full race takes 8 + 203 * 4 = 820 bytes. Nine of them make 7,380; the tenth starts its
        // times at 7,388 and the size test stops it after 200, at 8,188, which leaves room for the
        // four closing bytes.
        for (int t = 0; t < 203 && memory.size() < 8188; ++t) {
            // Written as a zero byte and three bytes, highest first: 100000 becomes 00 01 86 A0.
            // Races start 1,000 apart and hold at most 203 times, so the values keep rising
            // through the whole memory.
            const int hundredths = 100000 + race * 1000 + t;
            memory += char(0);
            memory += char(hundredths >> 16);
            memory += char((hundredths >> 8) & 0xFF);
            memory += char(hundredths & 0xFF);
        }
    }
    memory += QByteArray::fromHex("FFFFFFFF");
    // Holds the record area to exactly 8,192 bytes, padding or cutting as needed, so that the 36
    // bytes added next start at a fixed offset.
    memory = memory.leftJustified(8192, char(0x7F), true);
    memory += QByteArray::fromHex("000A000000000000000000001FFC") + QByteArray(22, 0);
    // The decoding; the race files' writes (each synced to disk) come on top.
    for (auto _ : state) {
        const devices::WatchMemory decoded = devices::DecodeWatchMemory(memory);
        // Keeps the optimizer from dropping a decoding whose result is otherwise barely used.
        benchmark::DoNotOptimize(decoded.timeCount);
        if (decoded.raceCount != 10)
            state.SkipWithError("ten races expected");
    }
    // The full path, files included, runs once after the timed loop as a check. The flag has to be
    // set before receive.
    shared.RestartWatchDownload = true;
    downloads.receive(memory);
    if (!shared.instructions.endsWith(QLatin1String("10 race files saved.")))
        state.SkipWithError(qPrintable(shared.instructions));
}
BENCHMARK(BM_WatchMemory)->Unit(benchmark::kMillisecond);

void BM_Chronomix5000Lines(benchmark::State& state)
{
    LinkMeet meet;
    meet.settings.ButtonTimerKind = QStringLiteral("CHRON");
    devices::CrossCountryDeviceState shared;
    devices::ButtonTimerDownloads downloads({meet.session(), meet.settings, shared, {}, {}});
    QByteArray transmission = "\x19\n";
    // The lines differ in their last number, 10000 to 14999, which keeps them all equally long.
    for (int i = 0; i < 5000; ++i)
        transmission += "\x14" "01          00:12:05.30   " + QByteArray::number(10000 + i) + "\n";
    transmission += char(26);
    for (auto _ : state) {
        state.PauseTiming();
        // Removes the .ch7 files of the pass before with the clock stopped, so each pass starts
        // from a folder without them.
        for (const QString& file : QDir(meet.folder()).entryList({QStringLiteral("*.ch7")}, QDir::Files))
            QFile::remove(QDir(meet.folder()).filePath(file));
        state.ResumeTiming();
        downloads.receive(transmission);
    }
    if (!shared.instructions.endsWith(QLatin1String("5000 times downloaded.")))
        state.SkipWithError(qPrintable(shared.instructions));
}
BENCHMARK(BM_Chronomix5000Lines)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return velmora::bench::runWithCoreApplication(argc, argv); }
