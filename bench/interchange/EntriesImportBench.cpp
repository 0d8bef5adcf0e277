// The entries import of a championship meet: a club file of about 51,000 lines (300 teams, 8,000
// athletes, 30,000 entries, a third of them with a heat and lane, 1,500 relays with their legs)
// into a meet of 400 events. Budgets: the file loaded and its check values verified in under
// 150 ms; the whole import in under 1 s.
#include "database/MeetSession.h"
#include "database/schema/MeetDatabaseCreate.h"
#include "database/session/DivisionCache.h"
#include "database/session/MeetSettings.h"
#include "interchange/EntriesImport.h"
#include "interchange/ImportFile.h"
#include "interchange/InterchangeLine.h"
#include "platform/db/Database.h"
#include "platform/files/TextFile.h"
#include "platform/ui/ScriptedPrompt.h"
#include "support/BenchMeet.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

constexpr int Teams = 300;
constexpr int Athletes = 8000;
constexpr int Entries = 30000;
constexpr int Relays = 1500;
constexpr int IndividualEvents = 350;
constexpr int RelayEvents = 50;

QString line(const QString& code, const QList<QPair<int, QString>>& fields)
{
    QString body = code.leftJustified(interchange::BodyWidth, QLatin1Char(' '));
    for (const auto& [column, text] : fields)
        body.replace(column - 1, text.size(), text);
    return interchange::FinishInterchangeLine(body);
}

QString gender(int k) { return k % 2 == 0 ? QStringLiteral("M") : QStringLiteral("F"); }
int distance(int k) { return 100 * (1 + (k / 2) % 25); }
int lowAge(int k) { return 10 + 2 * (k / 50); }

struct Fixture {
    QTemporaryDir dir;
    QString meetTemplate;
    QString file;
    QStringList lines;
};

const Fixture& fixture()
{
    static Fixture* f = [] {
        auto* fx = new Fixture;
        fx->meetTemplate = fx->dir.filePath(QStringLiteral("template.mdb"));
        static ui::ScriptedPrompt prompt;
        database::MeetSession session(prompt);
        session.setMeetDatabasePath(fx->meetTemplate);
        database::CreateMeetDatabase(session);
        db::Database meet = db::Database::open(fx->meetTemplate, db::OpenMode::Exclusive);
        {
            db::Transaction t(meet);
            const auto event = [&meet](int no, bool relay, const QString& g, double dist, int low, int high) {
                bench::addRow(meet, QStringLiteral("Event"),
                    {{QStringLiteral("Event_no"), no},
                     {QStringLiteral("Ind_rel"), relay ? QStringLiteral("R") : QStringLiteral("I")},
                     {QStringLiteral("Event_gender"), g},
                     {QStringLiteral("Event_sex"), g},
                     {QStringLiteral("Event_dist"), dist},
                     {QStringLiteral("Event_stroke"), QStringLiteral("A")},
                     {QStringLiteral("Trk_Field"), QStringLiteral("T")},
                     {QStringLiteral("Low_age"), low},
                     {QStringLiteral("High_Age"), high},
                     {QStringLiteral("Event_stat"), QStringLiteral("U")},
                     {QStringLiteral("Seed_Meas"), QStringLiteral("M")},
                     {QStringLiteral("Res_Meas"), QStringLiteral("M")},
                     {QStringLiteral("Event_rounds"), 1}});
            };
            for (int k = 0; k < IndividualEvents; ++k)
                event(k + 1, false, gender(k), distance(k), lowAge(k), lowAge(k) + 1);
            for (int k = 0; k < RelayEvents; ++k)
                event(IndividualEvents + k + 1, true, gender(k), 400.0 + 100 * k, 0, 109);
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
                    lines << line(QStringLiteral("E1"), {{14, QStringLiteral("T")}, {15, gender(k)},
                                                         {16, QStringLiteral("%1").arg(distance(k), 6)},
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
                                                     {14, QStringLiteral("T")}, {15, gender(k)},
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
        return fx;
    }();
    return *f;
}

void BM_LoadAndCheckImportFile(benchmark::State& state)
{
    const Fixture& f = fixture();
    ui::ScriptedPrompt prompt;
    for (auto _ : state) {
        const std::optional<QStringList> lines =
            interchange::LoadInterchangeFile(f.file, QStringLiteral(".TCL"), interchange::ImportEntries, false, prompt);
        if (!lines || interchange::FirstFailingInterchangeLine(*lines) != 0)
            state.SkipWithError("the file does not load");
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = double(f.lines.size());
}
BENCHMARK(BM_LoadAndCheckImportFile)->Unit(benchmark::kMillisecond);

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
        QFile::copy(f.meetTemplate, path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        ui::ScriptedPrompt prompt;
        database::MeetSession session(prompt);
        session.setMeetDatabase(db::Database::open(path, db::OpenMode::Exclusive));
        session.setMeetDatabasePath(path);
        database::LoadMeetSettings(false, session);
        database::LoadDivisionCache(session);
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
