// The results merge of a championship meet: a merge-results file (type 04) of 50,000 lines,
// written as another copy of the meet writes it (per entry its team, athlete, entry and round
// results; per relay its team, leg athletes, relay, results and legs), merged into the meet of
// 400 events, 300 teams, 8,000 athletes, 20,000 entries and 1,500 relays it came from. Every
// event of the file replaces the meet's. Budget: the whole merge in under 1.5 s.
#include "InterchangeBenchMeet.h"
#include "database/MeetSession.h"
#include "interchange/InterchangeLine.h"
#include "interchange/ResultsMerge.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompt.h"
#include "support/BenchMeet.h"
#include "support/CoreBenchMain.h"

#include <QDate>
#include <QFile>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdlib>

#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

// A threshold for the individual part of the file, not an exact size: the relays are written whole
// whatever it says, and the entry that reaches it is finished.
constexpr int FileLines = 50000;
constexpr int Teams = 300;
constexpr int Athletes = 8000;
constexpr int Entries = 20000;
constexpr int Relays = 1500;
// Must stay even. Gender follows the parity of an event's index, and relay events are numbered
// from here on, so an even count gives relay event k the same gender as index IndividualEvents +
// k.
constexpr int IndividualEvents = 350;
constexpr int RelayEvents = 50;

using bench::eventDistance;
using bench::eventGender;

// A line as the merge reads it, padded to its full width.
QString line(const QString& code, const QList<QPair<int, QString>>& fields)
{
    return interchange::PadInterchangeLine(bench::interchangeLine(code, fields));
}

// Right-aligns the value with blanks to the width of its field, so number(45, 8, 2) is "   45.00".
// A longer text is not cut and would run into the next column.
QString number(double value, int width, int decimals = 0)
{
    return QStringLiteral("%1").arg(value, width, 'f', decimals);
}

// Splits the athletes into consecutive runs of 26 or 27 a team: athlete 26 is in team 0 (7800 /
// 8000), athlete 27 in team 1 (8100 / 8000), and the last, 7999, in team 299.
int teamOf(int athlete) { return athlete * Teams / Athletes; }
int sexOf(int athlete) { return athlete % 2; }
int ageOf(int athlete) { return 10 + (athlete / 2) % 14; }
// The individual event of an athlete's n-th entry: one of the athlete's sex, another per entry.
int eventOf(int athlete, int n) { return 2 * ((athlete / 2 + n * 61) % (IndividualEvents / 2)) + sexOf(athlete); }

struct Fixture {
    QTemporaryDir dir;
    QString meetTemplate;
    QStringList lines;
};

// The database and the file come from the same index formulas, built once on first use. A change
// to a name, age, team or event number must be made in both halves, or the file no longer
// describes the meet it is merged into.
const Fixture& fixture()
{
    static Fixture* f = [] {
        auto* fx = new Fixture;
        fx->meetTemplate = fx->dir.filePath(QStringLiteral("template.mdb"));
        // No benchmark state is at hand here to report an error to, so a failed set-up ends the
        // process.
        if (!bench::createMeet(fx->meetTemplate))
            std::abort();
        db::Database meet = db::Database::open(fx->meetTemplate, db::OpenMode::Exclusive);
        // The same name and start date go into the file's B1 line below.
        meet.execute(QStringLiteral("UPDATE Meet SET Meet_name1 = 'Bench Open', Meet_start = ?"), {QDate(2026, 5, 1)});

        // These hold the keys that the inserts return, looked up by zero-based index, so later
        // rows refer to their events, teams and athletes without assuming what numbers the
        // database gives.
        QList<qint64> eventPtrs;
        QList<qint64> teamNos;
        QList<qint64> athNos;
        // Entries per individual event, as (athlete) in the order the file lists them.
        QList<QList<int>> entriesOf(IndividualEvents);
        {
            db::Transaction t(meet);
            const auto add = [&meet](const char* table, const QVariantMap& values) {
                return bench::addRow(meet, QString::fromLatin1(table), values);
            };
            // Individual events come first, as indexes 0 to 349, and relay events after them, as
            // 350 to 399. Event_no is the index plus 1, which is the number the E1 and F1 lines
            // carry.
            for (int k = 0; k < IndividualEvents + RelayEvents; ++k) {
                const bool relay = k >= IndividualEvents;
                eventPtrs << bench::addRunningEvent(meet, k + 1, relay, eventGender(k),
                                                    relay ? 400.0 : double(eventDistance(k)), 0, 109);
            }
            for (int team = 0; team < Teams; ++team) {
                teamNos << add("Team", {{"Team_abbr", QStringLiteral("T%1").arg(team, 3, 10, QLatin1Char('0'))},
                                        {"Team_name", QStringLiteral("Team number %1").arg(team)}});
            }
            for (int a = 0; a < Athletes; ++a) {
                athNos << add("Athlete", {{"Last_name", QStringLiteral("Last%1").arg(a)},
                                          {"First_name", QStringLiteral("First%1").arg(a % 97)},
                                          {"Ath_Sex", sexOf(a) == 0 ? "M" : "F"},
                                          {"Ath_age", ageOf(a)},
                                          {"Team_no", teamNos.at(teamOf(a))}});
            }
            // The first 8,000 entries are each athlete's first, the next 8,000 the second, and the
            // last 4,000 a third for athletes 0 to 3999. Entry 8005 is athlete 5 with n = 1, in
            // event index 127. Seeds run from 10.0 to 59.9.
            for (int e = 0; e < Entries; ++e) {
                const int a = e % Athletes;
                const int k = eventOf(a, e / Athletes);
                entriesOf[k] << a;
                add("Entry", {{"Event_ptr", eventPtrs.at(k)},
                              {"Ath_no", athNos.at(a)},
                              {"ActualSeed_time", 10.0 + e % 500 / 10.0},
                              {"ConvSeed_time", 10.0 + e % 500 / 10.0}});
            }
            // Five relays a team, lettered A to E, and thirty to an event. Relay 305 is team 5's B
            // relay in event index 355.
            for (int r = 0; r < Relays; ++r) {
                add("Relay", {{"Event_ptr", eventPtrs.at(IndividualEvents + r % RelayEvents)},
                              {"Team_no", teamNos.at(r % Teams)},
                              {"Team_ltr", QString(QChar(u'A' + r / Teams))},
                              {"Rel_age", 0},
                              {"Rel_sex", eventGender(r % RelayEvents)}});
            }
            t.commit();
        }
        // Closed here because the benchmark makes its copies from this file.
        meet.close();

        // The file: header and meet lines, the relays, then the individual events in their
        // order until the file has its size.
        QStringList& lines = fx->lines;
        lines << QStringLiteral("A104Merge Meet Results")
              << line(QStringLiteral("B1"), {{3, QStringLiteral("Bench Open")},
                                             {93, interchange::FormatInterchangeDate(QDate(2026, 5, 1))}});
        // Athletes whose D1 line the relay part has already written; the individual part does not
        // consult it.
        QSet<int> written;
        const auto teamLine = [&lines](int team) {
            lines << line(QStringLiteral("C1"), {{3, QStringLiteral("T%1").arg(team, 3, 10, QLatin1Char('0'))},
                                                 {7, QStringLiteral("Team number %1").arg(team)}});
        };
        // The athlete goes by a + 1 in the file, not by the database key, and the F3 legs repeat
        // that number.
        const auto athleteLine = [&lines](int a) {
            lines << line(QStringLiteral("D1"), {{3, sexOf(a) == 0 ? QStringLiteral("M") : QStringLiteral("F")},
                                                 {4, number(a + 1, 5)},
                                                 {9, QStringLiteral("Last%1").arg(a)},
                                                 {24, QStringLiteral("First%1").arg(a % 97)},
                                                 {62, number(ageOf(a), 2)}});
        };
        for (int k = 0; k < RelayEvents; ++k) {
            // Steps by the number of relay events to keep an event's relays together: for k = 0 it
            // takes relays 0, 50, 100 up to 1450.
            for (int r = k; r < Relays; r += RelayEvents) {
                const int team = r % Teams;
                teamLine(team);
                QList<QPair<int, QString>> legs;
                for (int leg = 0; leg < 4; ++leg) {
                    // Athletes of the team of the relay's sex.
                    const int a = team * Athletes / Teams + 2 * leg + k % 2;
                    // Teams come round every 300 relays, in the same event, so a team's five
                    // relays share the same four legs. Their D1 lines appear with the first of
                    // them; relay 300 repeats team 0 and adds none.
                    if (!written.contains(a))
                        athleteLine(a);
                    written.insert(a);
                    // A leg takes 13 columns: the first has its fields at 4, 14 and 15, the last
                    // at 43, 53 and 54.
                    legs << QPair<int, QString>{4 + 13 * leg, number(a + 1, 5)}
                         << QPair<int, QString>{14 + 13 * leg, QStringLiteral("F")}
                         << QPair<int, QString>{15 + 13 * leg, QString::number(leg + 1)};
                }
                const QString mark = number(45.0 + r % 100 / 10.0, 8, 2);
                lines << line(QStringLiteral("F1"), {{7, QString(QChar(u'A' + r / Teams))}, {8, QStringLiteral(" 0")},
                                                     {14, QStringLiteral("T")}, {15, eventGender(k)},
                                                     {16, QStringLiteral("   400")}, {22, QStringLiteral("A")},
                                                     {23, QStringLiteral("00")}, {25, QStringLiteral("99")},
                                                     {33, QStringLiteral("A")}, {35, mark}, {43, QStringLiteral("M")},
                                                     {45, mark}, {53, QStringLiteral("M")},
                                                     {61, number(IndividualEvents + k + 1, 3)}});
                // For relay 460 the time is 44.0 + 10 / 10.0 = 45.00, followed by 4, 5 and 10. The
                // last value, 1 + r / RelayEvents, runs from 1 to 30 and is unique within the
                // event.
                lines << line(QStringLiteral("F2"), {{3, QStringLiteral("F")}, {4, number(44.0 + r % 90 / 10.0, 8, 2)},
                                                     {12, QStringLiteral("M")}, {23, number(1 + r / 8 % 9, 2)},
                                                     {25, number(1 + r % 8, 3)}, {31, number(1 + r / RelayEvents, 5)}});
                lines << line(QStringLiteral("F3"), legs);
            }
        }
        // The size is tested before each entry's four lines, never between them. The header and
        // relay part come to 7,202 lines, so 10,700 entries bring the file to 50,002, and the
        // events after that point stay out of it.
        for (int k = 0; k < IndividualEvents && lines.size() < FileLines; ++k) {
            const QList<int>& athletes = entriesOf.at(k);
            for (int n = 0; n < athletes.size() && lines.size() < FileLines; ++n) {
                const int a = athletes.at(n);
                // Team and athlete lines are repeated for every entry, so an athlete with several
                // entries in the file gives the merge the same D1 line again.
                teamLine(teamOf(a));
                athleteLine(a);
                const QString seed = number(10.0 + n % 500 / 10.0, 8, 2);
                lines << line(QStringLiteral("E1"), {{14, QStringLiteral("T")}, {15, eventGender(k)},
                                                     {16, number(eventDistance(k), 6)}, {22, QStringLiteral("A")},
                                                     {23, QStringLiteral("00")}, {25, QStringLiteral("99")},
                                                     {33, QStringLiteral("A")}, {35, seed}, {43, QStringLiteral("M")},
                                                     {45, seed}, {53, QStringLiteral("M")}, {65, number(k + 1, 3)}});
                // Times rise by 0.1 with n, so the closing n + 1 follows their order. The values
                // at 42 and 44 deal the entries out in eights: n = 9 gives 10.70, then 2, 2 and
                // 10.
                lines << line(QStringLiteral("E2"), {{3, QStringLiteral("F")}, {4, number(9.8 + n / 10.0, 8, 2)},
                                                     {12, QStringLiteral("M")}, {14, QStringLiteral("A")},
                                                     {15, QStringLiteral("  1.2")}, {21, QStringLiteral("    0.00")},
                                                     {29, QStringLiteral("  0.00")}, {42, number(1 + n / 8, 2)},
                                                     {44, number(1 + n % 8, 3)}, {50, number(n + 1, 5)}});
            }
        }
        return fx;
    }();
    return *f;
}

void BM_MergeResultsFile(benchmark::State& state)
{
    const Fixture& f = fixture();
    int round = 0;
    interchange::EntriesImportResult last;
    for (auto _ : state) {
        // A merge changes its meet, so each iteration starts from a fresh copy of the template,
        // made with the clock stopped.
        state.PauseTiming();
        const QString path = f.dir.filePath(QStringLiteral("meet%1.mdb").arg(++round));
        // Declared before the session built on it, so it is destroyed after it.
        ui::ScriptedPrompt prompt;
        database::MeetSession session(prompt);
        bench::openMeetCopy(session, f.meetTemplate, path);
        state.ResumeTiming();
        last = interchange::MergeInterchangeResults(f.lines, 4, session);
        state.PauseTiming();
        // A merge that did not run or met exceptions would look fast for the wrong reason, so it
        // is reported as an error.
        if (!last.ran || last.counts.exceptions > 0)
            state.SkipWithError("the file was not merged whole");
        // The database is closed first, as Windows will not delete a file that is still open.
        // Removing the copy also frees its name for a later run, where the count starts again at
        // 1.
        session.MeetDatabase().close();
        QFile::remove(path);
        state.ResumeTiming();
    }
    // Plain counts of one merge, taken from the last iteration, not rates or sums over the three.
    state.counters["lines"] = double(f.lines.size());
    state.counters["teams"] = last.counts.teams;
    state.counters["athletes"] = last.counts.athletes;
    state.counters["entries"] = last.counts.entries;
    state.counters["relays"] = last.counts.relays;
    state.counters["legs"] = last.counts.relayNames;
}
// A fixed count stops the library from repeating the run to fill its minimum time, which would
// need another copy of the meet for every iteration.
BENCHMARK(BM_MergeResultsFile)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runBenchmarks(argc, argv);
}
