// Read Bar Codes with a serial reader: a reader's memory of 2,000 and 20,000 competitor numbers
// dumped at once down a pseudo-terminal into the serial reader window, which checks each number
// and lists the runner as it comes; then Done, and the chute's list takes the runners read.
// Budgets: within twice the floor (the same numbers put into a plain array and one rank row
// inserted for each by plain SQLite, prepared once, in one transaction); at 20,000 codes the
// cost a code within 1.5 times that of 2,000 codes read beside it ("per_code_vs_2000").
#include "Pty.h"
#include "crosscountry/ChuteRanks.h"
#include "crosscountry/screens/BarCodeReaders.h"
#include "crosscountry/screens/CrossCountryLinks.h"
#include "database/MeetSession.h"
#include "database/session/MeetSettings.h"
#include "database/session/ProgramSettings.h"
#include "devices/ports/DevicePorts.h"
#include "platform/db/Database.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/ScriptedPrompt.h"
#include "platform/ui/screens/FormRegistry.h"
#include "support/BenchMain.h"
#include "support/BenchMeet.h"
#include "support/Floor.h"
#include "support/SqliteChecked.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

using namespace velmora;

namespace {

constexpr int SmallRace = 2000;
constexpr int LargeRace = 20000;

// A boys' race and its `runners` boys of 40 teams, numbers 1 on, with a reader on port 1 of the
// race's own device folder whose memory holds every number once, in order.
struct ReaderMeet {
    explicit ReaderMeet(int runners)
        : runners(runners)
    {
        bench::useProgramFolders(dir);
        if (!bench::openNewMeet(session, QDir(dir.path()).filePath(QStringLiteral("meet.mdb"))))
            return;
        db::Database& meet = session.MeetDatabase();
        database::LoadMeetSettings(false, session);
        {
            db::Transaction transaction(meet);
            std::vector<qint64> teams;
            for (int t = 1; t <= 40; ++t)
                teams.push_back(bench::addRow(meet, QStringLiteral("Team"),
                                              {{QStringLiteral("Team_name"), QStringLiteral("Team %1").arg(t)}}));
            const qint64 race = bench::addRow(meet, QStringLiteral("Event"),
                                              {{QStringLiteral("Event_no"), 1}, {QStringLiteral("Event_gender"), QStringLiteral("M")},
                                               {QStringLiteral("Event_stroke"), QStringLiteral("C")},
                                               {QStringLiteral("Event_dist"), 5000}, {QStringLiteral("Event_stat"), QStringLiteral("1")}});
            for (int r = 1; r <= runners; ++r)
                bench::addRow(meet, QStringLiteral("Athlete"),
                              {{QStringLiteral("Last_name"), QStringLiteral("Runner %1").arg(r)},
                               {QStringLiteral("First_name"), QStringLiteral("Pat")}, {QStringLiteral("Ath_Sex"), QStringLiteral("M")},
                               {QStringLiteral("Comp_no"), r}, {QStringLiteral("Team_no"), teams[size_t(r % 40)]}});
            transaction.commit();
            ranks.EventPtr = qint32(race);
        }
        // The memory in the pieces a port's buffer takes at once, each with the count of codes
        // read once it is in.
        QByteArray piece;
        for (int r = 1; r <= runners; ++r) {
            piece += QByteArray::number(r) + '\r';
            if (piece.size() >= 1000 || r == runners) {
                memory.push_back({piece, r});
                piece.clear();
            }
        }
        serial::PortDevices where;
        where.folder = dir.path();
        ports.setPortDevices(where);
        ports.AttachLinks(session, dir.path(), QStringLiteral("1.0"), QStringLiteral("VELMORA"), {});
        device = std::make_unique<test::Pty>(dir.path(), QStringLiteral("ttyS0"));
        ranks.LoadChuteRanks();
        ok = device->ok();
    }

    // The reading: the window shown, Start on port 1, the memory sent, Done once the last runner
    // is listed; the chute's list takes them. The runners the list then holds.
    int read()
    {
        crosscountry::frmCCReadBarCodesSerial reader({session, settings, forms, currentChute, dir.path(), &ports, {}, {}},
                                                     ranks);
        reader.EvtGender = ranks.EventGender;
        reader.LastRank = 0;
        reader.OldRank = &ranks.ChuteRankArray;
        QTimer::singleShot(0, &reader, [&] {
            reader.findChild<QLineEdit*>(QStringLiteral("txtPort"))->setText(QStringLiteral("1"));
            reader.cmdStart_Click();
            for (const auto& [bytes, readOnceIn] : memory) {
                device->send(bytes);
                while (ports.MSCommBarCode.PortOpen() && ports.crossCountry.BarCodeCount < readOnceIn)
                    QCoreApplication::processEvents();
            }
            // What the last code set going runs its course, as it does before the official's click.
            QCoreApplication::processEvents();
            reader.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        });
        reader.showReader();
        ranks.AppendRead(reader.AddedRanksArray, reader.LastRank, reader.RanksAdded);
        const int listed = ranks.LastFilledRow();
        ranks.EmptyList();
        return listed;
    }

    // The floor: the same numbers into a plain array, and each stored as a rank of the race's
    // chute, as the rank window's Save stores a runner read (in this race a boy's athlete number
    // is his competitor number).
    bool floor()
    {
        sqlite3* db = static_cast<sqlite3*>(session.MeetDatabase().nativeHandle());
        sqlite3_stmt* add = nullptr;
        if (!bench::prepareChecked(db, "INSERT INTO CCrank (Event_ptr, Ath_no, Ath_sex, Team_no, Chute_no, Chute_rank, "
                                       "Fin_place) VALUES (?, ?, 'M', 0, 1, ?, ?)",
                                   &add))
            return false;
        std::vector<qint32> numbers;
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (const auto& piece : memory) {
            qint32 value = 0;
            for (const char c : piece.first) {
                if (c != '\r') {
                    value = value * 10 + (c - '0');
                    continue;
                }
                numbers.push_back(value);
                value = 0;
                const int rank = int(numbers.size());
                sqlite3_bind_int(add, 1, ranks.EventPtr);
                sqlite3_bind_int(add, 2, numbers.back());
                sqlite3_bind_int(add, 3, rank);
                sqlite3_bind_int(add, 4, rank);
                sqlite3_step(add);
                sqlite3_reset(add);
            }
        }
        sqlite3_finalize(add);
        return sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && numbers.size() == size_t(runners);
    }
    // The floor's ranks taken away again, so that each reading starts on an empty chute.
    void clearFloor()
    {
        sqlite3_exec(static_cast<sqlite3*>(session.MeetDatabase().nativeHandle()), "DELETE FROM CCrank", nullptr, nullptr,
                     nullptr);
    }

    const int runners;
    bool ok = false;
    QTemporaryDir dir;
    ui::ScriptedPrompt prompt;
    database::MeetSession session{prompt};
    database::ProgramSettingsRecord settings;
    ui::Forms forms;
    qint16 currentChute = 1;
    devices::DevicePorts ports{prompt, settings};
    std::unique_ptr<test::Pty> device;
    crosscountry::ChuteRanks ranks{session};
    std::vector<std::pair<QByteArray, int>> memory;
};

void BM_ReadBarCodes(benchmark::State& state)
{
    const int runners = int(state.range(0));
    // The races of the benchmark, made and ended within it; at the large size the small one is
    // read in turn with it, so that the machine's load weighs on both alike.
    ReaderMeet race(runners);
    std::unique_ptr<ReaderMeet> small;
    if (runners == LargeRace)
        small = std::make_unique<ReaderMeet>(SmallRace);
    if (!race.ok || (small && !small->ok)) {
        state.SkipWithError("the race or its reader could not be made");
        return;
    }
    bench::AgainstFloor floor(state, 2.0);
    // The least processor time of a reading (what else the machine runs only adds to it).
    double work = 0;
    double smallWork = 0;
    const auto least = [](double& so_far, double start) {
        const double spent = bench::threadCpuSeconds() - start;
        so_far = so_far > 0 ? std::min(so_far, spent) : spent;
    };
    for (auto _ : state) {
        floor.floor([&] {
            if (!race.floor())
                state.SkipWithError("the plain reading failed");
        });
        race.clearFloor();
        floor.work([&] {
            const double start = bench::threadCpuSeconds();
            if (race.read() != runners)
                state.SkipWithError("the reading lost runners");
            least(work, start);
        });
        if (small) {
            const double start = bench::threadCpuSeconds();
            if (small->read() != SmallRace)
                state.SkipWithError("the small reading lost runners");
            least(smallWork, start);
        }
    }
    state.counters["us_per_code"] = work / runners * 1e6;
    if (small && smallWork > 0) {
        const double againstSmall = (work / runners) / (smallWork / SmallRace);
        state.counters["per_code_vs_2000"] = againstSmall;
        floor.also(againstSmall <= 1.5, "per code vs 2,000 1.5x");
    }
    floor.report();
}
BENCHMARK(BM_ReadBarCodes)->Arg(SmallRace)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBarCodes)->Arg(LargeRace)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runWithApplication(argc, argv);
}
