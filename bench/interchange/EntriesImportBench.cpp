// The entries import of a championship meet: a club file of about 51,000 lines (300 teams, 8,000
// athletes, 30,000 entries, a third of them with a heat and lane, 1,500 relays with their legs)
// into a meet of 400 events. Budgets: the file loaded and its check values verified in under
// 150 ms, in a time that grows with its lines (five times the lines: at most six times the time);
// the whole import in under 1 s.
#include "InterchangeBenchMeet.h"
#include "database/MeetSession.h"
#include "interchange/EntriesImport.h"
#include "interchange/ImportFile.h"
#include "interchange/InterchangeLine.h"
#include "platform/db/Database.h"
#include "platform/files/TextFile.h"
#include "platform/ui/ScriptedPrompt.h"
#include "support/BenchMeet.h"
#include "support/Floor.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdlib>
#include <malloc.h>

#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

constexpr int Teams = 300;
constexpr int Athletes = 8000;
constexpr int Entries = 30000;
constexpr int Relays = 1500;
constexpr int IndividualEvents = 350;
constexpr int RelayEvents = 50;

using bench::eventDistance;
using bench::eventGender;
constexpr auto& line = bench::interchangeLine;

int lowAge(int k) { return 10 + 2 * (k / 50); }

struct Fixture {
    QTemporaryDir dir;
    QString meetTemplate;
    QString file;
    QString fiveTimesFile; // the same records five times over, under one header
    QStringList lines;
};

const Fixture& fixture()
{
    static Fixture* f = [] {
        auto* fx = new Fixture;
        fx->meetTemplate = fx->dir.filePath(QStringLiteral("template.mdb"));
        if (!bench::createMeet(fx->meetTemplate))
            std::abort();
        db::Database meet = db::Database::open(fx->meetTemplate, db::OpenMode::Exclusive);
        {
            db::Transaction t(meet);
            for (int k = 0; k < IndividualEvents; ++k)
                bench::addRunningEvent(meet, k + 1, false, eventGender(k), eventDistance(k), lowAge(k), lowAge(k) + 1);
            for (int k = 0; k < RelayEvents; ++k)
                bench::addRunningEvent(meet, IndividualEvents + k + 1, true, eventGender(k), 400.0 + 100 * k, 0, 109);
            t.commit();
        }
        meet.close();

        QStringList& lines = fx->lines;
        lines << QStringLiteral("A102Entries");
        int athlete = 0;
        int entry = 0;
        int relay = 0;
        for (int team = 0; team < Teams; ++team) {
            lines << line(QStringLiteral("C1"), {{3, QStringLiteral("T%1").arg(team, 3, 10, QLatin1Char('0'))},
                                                 {7, QStringLiteral("Team number %1").arg(team)}});
            const int lastAthlete = (team + 1) * Athletes / Teams;
            const int firstAthlete = athlete;
            for (; athlete < lastAthlete; ++athlete) {
                const int sex = athlete % 2;
                const int age = 10 + (athlete / 2) % 14;
                lines << line(QStringLiteral("D1"), {{3, sex == 0 ? QStringLiteral("M") : QStringLiteral("F")},
                                                     {4, QStringLiteral("%1").arg(athlete + 1, 5)},
                                                     {9, QStringLiteral("Last%1").arg(athlete)},
                                                     {24, QStringLiteral("First%1").arg(athlete % 97)},
                                                     {62, QStringLiteral("%1").arg(age, 2)}});
                const int lastEntry = (athlete + 1) * Entries / Athletes;
                for (int n = 0; entry < lastEntry; ++entry, ++n) {
                    // An event of the athlete's sex and age group.
                    const int k = ((age - 10) / 2) * 50 + ((n * 2 + athlete) % 25) * 2 + sex;
                    lines << line(QStringLiteral("E1"), {{14, QStringLiteral("T")}, {15, eventGender(k)},
                                                         {16, QStringLiteral("%1").arg(eventDistance(k), 6)},
                                                         {22, QStringLiteral("A")},
                                                         {23, QStringLiteral("%1").arg(lowAge(k), 2)},
                                                         {25, QStringLiteral("%1").arg(lowAge(k) + 1, 2)},
                                                         {45, QStringLiteral("%1").arg(10.0 + entry % 500 / 10.0, 8, 'f', 2)},
                                                         {53, QStringLiteral("M")}});
                    if (entry % 3 == 0) {
                        lines << line(QStringLiteral("E2"), {{3, QStringLiteral("F")},
                                                             {42, QStringLiteral("%1").arg(1 + entry / 8 % 99, 2)},
                                                             {44, QStringLiteral("%1").arg(1 + entry % 8, 3)}});
                    }
                }
            }
            const int lastRelay = (team + 1) * Relays / Teams;
            for (; relay < lastRelay; ++relay) {
                const int k = relay % RelayEvents;
                lines << line(QStringLiteral("F1"), {{7, QString(QChar(u'A' + relay / RelayEvents % 26))},
                                                     {14, QStringLiteral("T")}, {15, eventGender(k)},
                                                     {16, QStringLiteral("%1").arg(400 + 100 * k, 6)},
                                                     {22, QStringLiteral("A")}, {23, QStringLiteral("00")},
                                                     {25, QStringLiteral("99")}, {45, QStringLiteral("   45.10")},
                                                     {53, QStringLiteral("M")}});
                QList<QPair<int, QString>> legs;
                for (int leg = 0; leg < 4; ++leg) {
                    const int fileNo = firstAthlete + 1 + (relay * 4 + leg) % (lastAthlete - firstAthlete);
                    legs << QPair<int, QString>{4 + 13 * leg, QStringLiteral("%1").arg(fileNo, 5)}
                         << QPair<int, QString>{14 + 13 * leg, QStringLiteral("F")}
                         << QPair<int, QString>{15 + 13 * leg, QString::number(leg + 1)};
                }
                lines << line(QStringLiteral("F3"), legs);
            }
        }
        fx->file = fx->dir.filePath(QStringLiteral("club.tcl"));
        files::writeLines(fx->file, lines);
        QStringList five = lines;
        for (int copy = 1; copy < 5; ++copy)
            five.append(lines.mid(1));
        fx->fiveTimesFile = fx->dir.filePath(QStringLiteral("club5.tcl"));
        files::writeLines(fx->fiveTimesFile, five);
        return fx;
    }();
    return *f;
}

// One load and check of `file`, which has `lines` lines.
bool loadAndCheck(const QString& file, qsizetype lines, ui::Prompt& prompt)
{
    const std::optional<QStringList> loaded =
        interchange::LoadInterchangeFile(file, QStringLiteral(".TCL"), interchange::ImportEntries, false, prompt);
    return loaded && loaded->size() == lines && interchange::FirstFailingInterchangeLine(*loaded) == 0;
}

// Each round starts with the memory an import finds in a program that has not read a big file
// yet: what the last round freed goes back to the system. Else the small file would be read into
// pages kept from the round before and the big one (whose blocks the allocator always gives
// back) into new ones, and the figures would compare the two.
void freshMemory(benchmark::State& state)
{
    state.PauseTiming();
    malloc_trim(0);
    state.ResumeTiming();
}

void BM_LoadAndCheckImportFile(benchmark::State& state)
{
    const Fixture& f = fixture();
    ui::ScriptedPrompt prompt;
    for (auto _ : state) {
        freshMemory(state);
        if (!loadAndCheck(f.file, f.lines.size(), prompt))
            state.SkipWithError("the file does not load");
    }
    state.counters["lines"] = double(f.lines.size());
}
BENCHMARK(BM_LoadAndCheckImportFile)->Unit(benchmark::kMillisecond);

// Five times the lines, beside the file itself in turn: the ratio is the growth in time.
void BM_LoadAndCheckFiveTimesTheLines(benchmark::State& state)
{
    const Fixture& f = fixture();
    const qsizetype lines = 1 + 5 * (f.lines.size() - 1);
    ui::ScriptedPrompt prompt;
    bench::AgainstFloor once(state, 6.0);
    for (auto _ : state) {
        freshMemory(state);
        once.work([&] {
            if (!loadAndCheck(f.fiveTimesFile, lines, prompt))
                state.SkipWithError("the file does not load");
        });
        malloc_trim(0);
        once.floor([&] { loadAndCheck(f.file, f.lines.size(), prompt); });
    }
    once.report();
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_LoadAndCheckFiveTimesTheLines)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ImportEntriesFile(benchmark::State& state)
{
    const Fixture& f = fixture();
    interchange::ImportInputs in;
    in.lines = f.lines;
    for (int i = 1; i < in.lines.size(); ++i)
        in.lines[i] = interchange::PadInterchangeLine(in.lines[i]);
    in.fileType = 2;
    in.options.MatchAthNameAndTeam = true;
    int round = 0;
    interchange::EntriesImportResult last;
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = f.dir.filePath(QStringLiteral("meet%1.mdb").arg(++round));
        ui::ScriptedPrompt prompt;
        database::MeetSession session(prompt);
        bench::openMeetCopy(session, f.meetTemplate, path);
        state.ResumeTiming();
        last = interchange::ImportInterchangeEntries(in, session);
        state.PauseTiming();
        session.MeetDatabase().close();
        QFile::remove(path);
        state.ResumeTiming();
    }
    state.counters["entries"] = last.counts.entries;
    state.counters["relays"] = last.counts.relays;
    state.counters["legs"] = last.counts.relayNames;
    state.counters["exceptions"] = last.counts.exceptions;
}
BENCHMARK(BM_ImportEntriesFile)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
