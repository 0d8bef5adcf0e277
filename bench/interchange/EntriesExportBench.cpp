// The entries export of a championship meet: 3,000 athletes of 120 teams with 20,000 entries in
// 400 events and 200 relays with their legs, written into the work file. Budget: at most 3 times
// its floor, timed in the same run: plain SQLite reading the same teams, athletes (by team and
// name), entries and relay legs and writing as many 120-character lines to a file.
// The results for the club program of a meet of 8,000 athletes of 320 teams with 30,000 results
// (a final in every event, prelims in half of them, heat winds of the sprints): at most 3 times
// the same floor over that meet. The online-entry service's results upload of that meet with
// 1,500 relays (the same records with each entry's and relay's title line): under 1 s, and at
// most 3 times the same floor. The meet-events file of its 400 events with 1,200 session items:
// under 50 ms, beside plain SQLite reading the same events and items and writing as many lines.
// The semicolon results file of a meet of 5,000 athletes with 20,000 entries (a final and, in
// half the events, prelims with results): under 500 ms, and at most 3 times the same floor over
// that meet. The merge-results file of every event of the club-program meet at its final: at
// most 3 times the same floor.
// The Merge Results list of the 400 events of the entries meet, all seeded, Partially Completed
// (every event searched for a result): under 200 ms, and at most 6 times plain SQLite reading
// the events and running the same searches.
#include "database/MeetSession.h"
#include "database/session/DivisionCache.h"
#include "database/session/MeetSettings.h"
#include "interchange/ClubResultsExport.h"
#include "interchange/EntriesExport.h"
#include "interchange/ExportEventTable.h"
#include "interchange/MeetEventsFile.h"
#include "interchange/OnlineResultsExport.h"
#include "interchange/InterchangeLine.h"
#include "interchange/MergeEventList.h"
#include "interchange/MergeResultsExport.h"
#include "interchange/SemicolonResults.h"
#include "platform/db/Database.h"
#include "platform/db/TextOrder.h"
#include "platform/files/TextFile.h"
#include "platform/ui/ScriptedPrompt.h"
#include "support/BenchMeet.h"
#include "support/CoreBenchMain.h"
#include "support/Floor.h"
#include "support/KeepFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace velmora;
using namespace Qt::StringLiterals;

// The same for all meet sizes: 120 teams make 3,000 athletes, 200 make 5,000 and 320 make 8,000.
constexpr int AthletesPerTeam = 25;
constexpr int Events = 400;

// What sets one generated meet apart from another; the 400 events and their pattern are common to
// all. fixture also uses these values to tell the meets apart.
struct MeetSize {
    int teams;
    int entries;
    int relays;
    bool results; // every event done, a final result for every entry and relay
};
constexpr MeetSize EntriesMeet{120, 20000, 200, false};
constexpr MeetSize ResultsMeet{320, 30000, 400, true};
constexpr MeetSize SemicolonMeet{200, 20000, 400, true}; // 5,000 athletes
constexpr MeetSize UploadMeet{320, 30000, 1500, true};   // the results meet with 1,500 relays

// One generated meet of the given size, open in its session. The results flag decides whether
// times, places, sessions and wind readings are added to the seeded entries. Prompt, session and
// folder depend on the declaration order, as the session takes the prompt and has to end before
// the folder is removed. ready stays false when the meet could not be opened, and each benchmark
// tests it first.
struct ExportMeetFixture {
    QTemporaryDir dir;
    ui::ScriptedPrompt prompt;
    database::MeetSession session{prompt};
    QString path;
    bool ready = false;

    explicit ExportMeetFixture(const MeetSize& size)
    {
        const int Teams = size.teams;
        const int Entries = size.entries;
        const int Relays = size.relays;
        // The event status follows the results flag, so a meet without times does not carry the
        // status of a finished one.
        const char* status = size.results ? "S" : "1";
        bench::useProgramFolders(dir);
        path = dir.filePath(u"export.mdb"_s);
        if (!bench::openNewMeet(session, path))
            return;
        db::Database& meet = session.MeetDatabase();
        {
            // The block closes the transaction before the settings and the division cache are
            // loaded below, so they are read from committed rows.
            db::Transaction transaction(meet);
            QList<qint64> teams;
            QList<qint64> athletes;
            for (int t = 1; t <= Teams; ++t) {
                const qint64 team = bench::addRow(meet, u"Team"_s, {{"Team_name", u"Team %1"_s.arg(t)},
                                                                     {"Team_abbr", u"T%1"_s.arg(t)},
                                                                     {"Team_head", u"Coach %1"_s.arg(t)}});
                teams << team;
                // Appended team by team, so a team's athletes form a block of 25, which the relay
                // legs below index into. The sexes alternate within the team.
                for (int a = 0; a < AthletesPerTeam; ++a)
                    athletes << bench::addRow(meet, u"Athlete"_s,
                                              {{"Team_no", team}, {"Last_name", u"Runner%1"_s.arg(a * Teams + t)},
                                               {"First_name", u"Pat"_s}, {"Ath_Sex", a % 2 ? "F" : "M"}, {"Ath_age", 16}});
            }
            QList<qint64> events;
            // Odd event numbers have two rounds and even ones have one; every 20th is a relay, so
            // the relays all have one round. plainMergeList works out kind and round from the row
            // count by this same pattern, so the two must change together.
            for (int e = 1; e <= Events; ++e)
                events << bench::addRow(meet, u"Event"_s,
                                        {{"Event_no", e}, {"Ind_rel", e % 20 == 0 ? "R" : "I"}, {"Event_sex", "M"},
                                         {"Event_gender", "M"}, {"Event_dist", 100 * (1 + e % 15)}, {"Event_stroke", "A"},
                                         {"Trk_Field", "T"}, {"Seed_Meas", "M"}, {"Res_Meas", "M"}, {"Low_age", 0},
                                         {"High_Age", 109}, {"Event_rounds", 1 + e % 2}, {"Event_stat", status}, {"Relay_size", 4}});
            // The 380 event keys that are not relays; the test on e + 1 mirrors the one on the
            // event number above.
            QList<qint64> individual;
            for (int e = 0; e < Events; ++e) {
                if ((e + 1) % 20 != 0)
                    individual << events.at(e);
            }
            for (int k = 0; k < Entries; ++k) {
                // Steps of 7 through 380 events reach each event once in every 380 entries. The
                // athletes repeat after 3,000, 5,000 or 8,000 entries depending on the size, and
                // in none of these meets does one land in the same event twice.
                QVariantMap entry{{"Event_ptr", individual.at((k * 7) % individual.size())},
                                  {"Ath_no", athletes.at(k % athletes.size())},
                                  {"ActualSeed_time", 10.5 + (k % 500) / 10.0}, {"ConvSeed_time", 10.5 + (k % 500) / 10.0},
                                  {"Fin_heat", 1 + k % 5}, {"Fin_lane", 1 + k % 8}, {"Pre_heat", 1 + k % 5},
                                  {"Pre_lane", 1 + k % 8}};
                // Final times run from 10.01 to 99.91. Prelim times are filled in for all entries,
                // including those in one-round events. Without results the time columns are not
                // set at all, which the merge-list benchmark depends on.
                if (size.results)
                    entry.insert({{"Fin_Time", 10.01 + (k % 900) / 10.0}, {"Fin_place", 1 + k % 8},
                                  {"Pre_Time", 10.2 + (k % 900) / 10.0}, {"Pre_place", 1 + k % 8},
                                  {"Fin_agegrade", 9.8}, {"Fin_percent", 91.5}});
                bench::addRow(meet, u"Entry"_s, entry);
            }
            if (size.results) {
                // Ten sessions of 120 items: the first and second rounds of the 400 events and
                // the finals of 400 more items.
                for (int n = 0; n < 10; ++n) {
                    // This key hides the member session until the end of the loop body; the meet
                    // itself is reached through the reference meet taken above.
                    const qint64 session = bench::addRow(meet, u"Session"_s, {{"Sess_no", n + 1}, {"Sess_day", 1 + n / 5},
                                                                             {"Sess_name", u"Session %1"_s.arg(n + 1)}});
                    for (int i = 0; i < 120; ++i) {
                        // Counts through all 1,200 items. Items 0 to 399 are first rounds and the
                        // rest finals, so the change falls inside the fourth session: n = 3, i =
                        // 40 is item 400, the final of the first event. Each event is listed three
                        // times.
                        const int item = n * 120 + i;
                        bench::addRow(meet, u"Sessitem"_s, {{"Sess_ptr", session}, {"Event_ptr", events.at(item % Events)},
                                                            {"Sess_rnd", item < Events ? "P" : "F"}, {"Sess_order", i + 1}});
                    }
                }
                // Five readings for each of the 380 individual events, 1,900 rows, one for each
                // final heat number an entry can have (1 + k % 5).
                for (const qint64 event : individual) {
                    for (int heat = 1; heat <= 5; ++heat)
                        bench::addRow(meet, u"Windreading"_s, {{"event_ptr", event}, {"Heat_no", heat},
                                                                {"Rnd_ltr", "F"}, {"wind_reading", "+1.1"}});
                }
            }
            // The relays go round the teams, with the letter moving on at each round: 1,500 relays
            // of 320 teams reach letter E. All team counts are multiples of 20, so a team's relays
            // fall in the same event and the letter tells them apart.
            for (int r = 0; r < Relays; ++r) {
                const int team = r % Teams;
                const qint64 relayEvent = events.at(19 + 20 * (r % (Events / 20)));
                const qint64 relay = bench::addRow(meet, u"Relay"_s, {{"Event_ptr", relayEvent}, {"Team_no", teams.at(team)},
                                                                      {"Team_ltr", QString(QChar(u'A' + r / Teams))},
                                                                      {"ConvSeed_time", 45.0},
                                                                      {"Fin_Time", size.results ? 44.5 : 0.0}});
                // Athletes 1 to 4 of the team's block of 25, counted from 0. All relays of a team
                // use the same four.
                for (int leg = 1; leg <= 4; ++leg)
                    bench::addRow(meet, u"RelayNames"_s, {{"Relay_no", relay}, {"Event_ptr", relayEvent},
                                                          {"Ath_no", athletes.at(team * AthletesPerTeam + leg)},
                                                          {"Pos_no", leg}, {"Event_round", "F"}});
            }
            transaction.commit();
        }
        database::LoadMeetSettings(false, session);
        database::LoadDivisionCache(session);
        ready = true;
    }
};

// Returns the shared meet for a size. Each is built on first use and kept until the program ends,
// and several benchmarks work on the same one, so each has to leave the session open again. The
// size is recognised by single values: no results, then 200 teams, then 1,500 relays, and anything
// else gets the results meet. A further size needs a test of its own here.
ExportMeetFixture& fixture(const MeetSize& size)
{
    // Comes before the tests, so the entries meet is built on the first call whichever size is
    // asked for.
    static ExportMeetFixture entries(EntriesMeet);
    if (!size.results)
        return entries;
    if (size.teams == SemicolonMeet.teams) {
        static ExportMeetFixture semicolon(SemicolonMeet);
        return semicolon;
    }
    // The upload meet has the same teams and entries as the results meet, so the relay count is
    // what separates them.
    if (size.relays == UploadMeet.relays) {
        static ExportMeetFixture upload(UploadMeet);
        return upload;
    }
    static ExportMeetFixture results(ResultsMeet);
    return results;
}

// Keeps the lines of a file under `name` (see keepFile).
void keepLines(const QStringList& lines, const char* name)
{
    // An empty path means that nothing is to be kept.
    const QString kept = bench::keptPath(name);
    if (!kept.isEmpty())
        files::writeLines(kept, lines);
}

// Plain SQLite: the same rows read, as many lines written (`extraLines` more for each entry and
// relay: its results, and the team and athlete lines a merge-results file repeats). Where the
// job's file holds lines of its own beyond those (titles, repeated heads), `jobLines` names how
// many it wrote and the floor writes blank lines up to that count, so both write as many lines.
int plainExport(const std::string& meetPath, const std::string& outPath, int extraLines = 0, int jobLines = 0)
{
    sqlite3* db = nullptr;
    // The meet's own text order, which its indexes and ORDER BY name.
    if (sqlite3_open_v2(meetPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK || !db::detail::registerTextOrderOfFile(db))
        return 0;
    std::FILE* out = std::fopen(outPath.c_str(), "wb");
    std::string line(118, ' ');
    int lines = 0;
    // Writes one line of 120 characters: 118 with the text at offset 2, cut to 100 characters, and
    // the closing 00. A null pointer gives a blank line, which the filling up at the end uses.
    const auto write = [&](const unsigned char* text) {
        line.assign(118, ' ');
        if (text)
            line.replace(2, std::min<size_t>(std::strlen(reinterpret_cast<const char*>(text)), 100),
                         reinterpret_cast<const char*>(text), std::min<size_t>(std::strlen(reinterpret_cast<const char*>(text)), 100));
        std::fputs(line.c_str(), out);
        std::fputs("00\r\n", out);
        ++lines;
    };
    sqlite3_stmt* teams = nullptr;
    sqlite3_stmt* athletes = nullptr;
    sqlite3_stmt* entries = nullptr;
    sqlite3_stmt* relays = nullptr;
    sqlite3_stmt* legs = nullptr;
    // The statements nest: teams by name, each team's athletes by name, each athlete's entries,
    // then the team's relays and their legs. Each is prepared once and run again with new keys.
    sqlite3_prepare_v2(db, "SELECT * FROM Team ORDER BY Team_name", -1, &teams, nullptr);
    sqlite3_prepare_v2(db, "SELECT * FROM Athlete WHERE Team_no = ? ORDER BY Last_name, First_name", -1, &athletes, nullptr);
    sqlite3_prepare_v2(db, "SELECT * FROM Entry WHERE Ath_no = ? ORDER BY Event_ptr", -1, &entries, nullptr);
    sqlite3_prepare_v2(db, "SELECT * FROM Relay WHERE Team_no = ? ORDER BY Event_ptr, Team_ltr", -1, &relays, nullptr);
    sqlite3_prepare_v2(db, "SELECT * FROM RelayNames WHERE Event_ptr = ? AND Relay_no = ?", -1, &legs, nullptr);
    while (sqlite3_step(teams) == SQLITE_ROW) {
        // Columns are taken by position here, so the first column of Team has to be its key, the
        // one bound to Team_no below.
        const sqlite3_int64 team = sqlite3_column_int64(teams, 0);
        write(sqlite3_column_text(teams, 1));
        sqlite3_bind_int64(athletes, 1, team);
        while (sqlite3_step(athletes) == SQLITE_ROW) {
            write(sqlite3_column_text(athletes, 1));
            sqlite3_bind_int64(entries, 1, sqlite3_column_int64(athletes, 0));
            // One line per entry plus extraLines. The entries meet comes to 120 + 3,000 + 20,000 +
            // 2 * 200 = 23,520 lines, the results meet with one extra line to 320 + 8,000 + 60,000
            // + 3 * 400 = 69,520.
            while (sqlite3_step(entries) == SQLITE_ROW) {
                write(sqlite3_column_text(entries, 3));
                for (int extra = 0; extra < extraLines; ++extra)
                    write(sqlite3_column_text(entries, 4));
            }
            // Without the reset SQLite would refuse the next athlete's key. The athletes, relays
            // and legs statements are reset for the same reason.
            sqlite3_reset(entries);
        }
        sqlite3_reset(athletes);
        sqlite3_bind_int64(relays, 1, team);
        while (sqlite3_step(relays) == SQLITE_ROW) {
            write(sqlite3_column_text(relays, 2));
            sqlite3_bind_int64(legs, 1, sqlite3_column_int64(relays, 0));
            sqlite3_bind_int64(legs, 2, sqlite3_column_int64(relays, 3));
            // The legs are stepped through for the cost of reading them; nothing is written for
            // them. The relay has one line before them and one after.
            while (sqlite3_step(legs) == SQLITE_ROW) {
            }
            sqlite3_reset(legs);
            write(sqlite3_column_text(relays, 2));
            for (int extra = 0; extra < extraLines; ++extra)
                write(sqlite3_column_text(relays, 4));
        }
        sqlite3_reset(relays);
    }
    // Does nothing when jobLines is left at 0 or the rows already gave as many lines.
    while (lines < jobLines)
        write(nullptr);
    // Comes before the close, which SQLite refuses while a statement is still open.
    for (sqlite3_stmt* s : {teams, athletes, entries, relays, legs})
        sqlite3_finalize(s);
    std::fclose(out);
    sqlite3_close(db);
    return lines;
}

// The lines of a written file, counted outside the timed steps.
int linesOf(const QString& path)
{
    // A file that cannot be opened counts as 0 lines, and plainExport then adds no filling. Line
    // feeds are counted, so a last line without one is left out.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return int(file.readAll().count('\n'));
}

// The pattern the other exports here follow: the export runs on the open session, the meet is
// closed, the floor reads the same file through its own connection, and the session gets the meet
// back for the next pass. Result and line count are overwritten each time, so the counters show
// the last pass.
void BM_EntriesExport(benchmark::State& state)
{
    ExportMeetFixture& f = fixture(EntriesMeet);
    if (!f.ready) {
        state.SkipWithError("the meet could not be made");
        return;
    }
    const common::SystemFormats formats;
    const interchange::ExportProducer producer{u"VELMORA"_s, u"1.2Lb"_s, QDateTime::currentDateTime()};
    const QString work = f.dir.filePath(u"temp.tcl"_s);
    const std::string plainOut = f.dir.filePath(u"plain.tcl"_s).toStdString();
    bench::AgainstFloor against(state, 3.0);
    interchange::EntriesExportResult result;
    int lines = 0;
    for (auto _ : state) {
        against.work([&] {
            // Put together anew in each pass, because the session's database is closed and
            // replaced between passes.
            const interchange::ExportMeet meet{f.session.MeetDatabase(), f.session.MeetSettings(),
                                               f.session.DivisionCache(), formats};
            // Made inside the timed step, so its creation and destruction count towards the
            // export.
            interchange::ExportWorkFile file(work);
            result = interchange::WriteEntriesExport(meet, interchange::EntriesExportOptions{}, producer, file);
        });
        // The floor reads the closed file, as the export read the open one.
        f.session.MeetDatabase().close();
        against.floor([&] { lines = plainExport(f.path.toStdString(), plainOut); });
        f.session.setMeetDatabase(db::Database::open(f.path, db::OpenMode::Exclusive));
    }
    // After the loop, so what may be kept is the file of the last pass.
    bench::keepFile(work, "entries.tcl");
    against.report();
    state.counters["entries"] = result.counts.entries;
    state.counters["athletes"] = result.counts.athletes;
    state.counters["floor_lines"] = lines;
}
BENCHMARK(BM_EntriesExport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Like the entries export but on the results meet, with the event table the export needs built
// inside the timed step.
void BM_ClubResultsExport(benchmark::State& state)
{
    ExportMeetFixture& f = fixture(ResultsMeet);
    if (!f.ready) {
        state.SkipWithError("the meet could not be made");
        return;
    }
    const common::SystemFormats formats;
    const interchange::ExportProducer producer{u"VELMORA"_s, u"1.2Lb"_s, QDateTime::currentDateTime()};
    const QString work = f.dir.filePath(u"temp.tcl"_s);
    const std::string plainOut = f.dir.filePath(u"plain.tcl"_s).toStdString();
    bench::AgainstFloor against(state, 3.0);
    interchange::EntriesExportResult result;
    int lines = 0;
    for (auto _ : state) {
        against.work([&] {
            // Fetched inside the step and not before the loop: the session is given a newly opened
            // database after each floor.
            db::Database& db = f.session.MeetDatabase();
            const interchange::ExportEventTable events = interchange::BuildExportEventTable(
                db, f.session.MeetSettings(), f.session.DivisionCache(), formats, true, 0);
            const interchange::ExportMeet meet{db, f.session.MeetSettings(), f.session.DivisionCache(), formats};
            interchange::ExportWorkFile file(work);
            result = interchange::WriteClubResultsExport(meet, events, interchange::ClubResultsExportOptions{}, producer,
                                                         file);
        });
        f.session.MeetDatabase().close();
        // One extra line for each entry and relay stands for its results.
        against.floor([&] { lines = plainExport(f.path.toStdString(), plainOut, 1); });
        f.session.setMeetDatabase(db::Database::open(f.path, db::OpenMode::Exclusive));
    }
    bench::keepFile(work, "club-results.tcl");
    against.report();
    state.counters["entries"] = result.counts.entries;
    state.counters["athletes"] = result.counts.athletes;
    state.counters["relays"] = result.counts.relays;
    state.counters["floor_lines"] = lines;
}
BENCHMARK(BM_ClubResultsExport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Takes its own copy, since sorting would change the caller's order. An empty list gives 0. With
// an even count it picks the upper of the two middle values: ten passes give the sixth smallest.
double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Two limits apply: the ratio to the floor, held by against, and a fixed second, tested on the
// median of the passes. The export is handed a path and writes the file itself, so its lines are
// counted from the finished file.
void BM_OnlineResultsUpload(benchmark::State& state)
{
    ExportMeetFixture& f = fixture(UploadMeet);
    if (!f.ready) {
        state.SkipWithError("the meet could not be made");
        return;
    }
    const interchange::ExportProducer producer{u"VELMORA"_s, u"1.2Lb"_s, QDateTime::currentDateTime()};
    const QString work = f.dir.filePath(u"temp.tcl"_s);
    const std::string plainOut = f.dir.filePath(u"plain.tcl"_s).toStdString();
    bench::AgainstFloor against(state, 3.0);
    bool written = false;
    int lines = 0;
    std::vector<double> seconds;
    for (auto _ : state) {
        against.work([&] {
            // A clock of its own within the timed step, because the fixed budget needs the plain
            // seconds of each pass.
            QElapsedTimer clock;
            clock.start();
            written = interchange::ExportResultsForClubProduct(f.session, producer, work);
            seconds.push_back(double(clock.nsecsElapsed()) / 1e9);
        });
        f.session.MeetDatabase().close();
        // Counted before the floor starts, so reading the file back falls in neither timed step.
        const int jobLines = linesOf(work);
        against.floor([&] { lines = plainExport(f.path.toStdString(), plainOut, 1, jobLines); });
        f.session.setMeetDatabase(db::Database::open(f.path, db::OpenMode::Exclusive));
    }
    // Holds the answer of the last pass.
    if (!written)
        state.SkipWithError("the upload was not written");
    // The median of three passes lets one slow pass go by without breaking the budget. The
    // condition is added before report is called.
    against.also(median(seconds) < 1.0, "budget 1 s");
    bench::keepFile(work, "upload.tcl");
    against.report();
    state.counters["floor_lines"] = lines;
}
BENCHMARK(BM_OnlineResultsUpload)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Plain SQLite: the events by number and every session item read, one line written per event.
int plainMeetEvents(const std::string& meetPath, const std::string& outPath)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(meetPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK || !db::detail::registerTextOrderOfFile(db))
        return 0;
    std::FILE* out = std::fopen(outPath.c_str(), "wb");
    int lines = 0;
    sqlite3_stmt* items = nullptr;
    // The join gives one row for each session item, 1,200 in the results meet. They are read to
    // the end and not written.
    sqlite3_prepare_v2(db, "SELECT s.Sess_no, s.Sess_name, i.Event_ptr, i.Sess_rnd, i.Sess_order FROM Session s "
                           "JOIN Sessitem i ON i.Sess_ptr = s.Sess_ptr", -1, &items, nullptr);
    while (sqlite3_step(items) == SQLITE_ROW) {
    }
    sqlite3_finalize(items);
    sqlite3_stmt* events = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM Event ORDER BY Event_no, Event_ltr", -1, &events, nullptr);
    while (sqlite3_step(events) == SQLITE_ROW) {
        std::string line;
        // Joins at most the first 27 columns with semicolons, fewer if the table has fewer. An SQL
        // NULL becomes an empty field, so the fields keep their places.
        for (int c = 0; c < 27 && c < sqlite3_column_count(events); ++c) {
            const unsigned char* text = sqlite3_column_text(events, c);
            line += text ? reinterpret_cast<const char*>(text) : "";
            line += ';';
        }
        line += "*>\r\n";
        std::fputs(line.c_str(), out);
        ++lines;
    }
    sqlite3_finalize(events);
    std::fclose(out);
    sqlite3_close(db);
    return lines;
}

// Shares the results meet with the club export. The fixed 50 ms is the limit here; the floor is
// timed beside it for comparison.
void BM_MeetEventsFile(benchmark::State& state)
{
    ExportMeetFixture& f = fixture(ResultsMeet);
    if (!f.ready) {
        state.SkipWithError("the meet could not be made");
        return;
    }
    const interchange::ExportProducer producer{u"VELMORA"_s, u"1.2Lb"_s, QDateTime::currentDateTime()};
    const std::string plainOut = f.dir.filePath(u"plain.ev1"_s).toStdString();
    // No ratio is given, unlike in the other benchmarks.
    bench::AgainstFloor against(state);
    bool written = false;
    int lines = 0;
    std::vector<double> seconds;
    for (auto _ : state) {
        // Filled by the export; a fresh one for each pass.
        QString path;
        against.work([&] {
            QElapsedTimer clock;
            clock.start();
            written = interchange::ExportMeetEventsFile(f.session, producer, f.dir.path(), path);
            seconds.push_back(double(clock.nsecsElapsed()) / 1e9);
        });
        f.session.MeetDatabase().close();
        against.floor([&] { lines = plainMeetEvents(f.path.toStdString(), plainOut); });
        f.session.setMeetDatabase(db::Database::open(f.path, db::OpenMode::Exclusive));
    }
    if (!written)
        state.SkipWithError("the meet-events file was not written");
    against.also(median(seconds) < 0.05, "budget 50 ms");
    against.report();
    state.counters["floor_lines"] = lines;
}
BENCHMARK(BM_MeetEventsFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Loading the events and making the lines are timed together. The lines come back in memory and
// are not written to disk in the timed step, while the floor does write its file.
void BM_SemicolonResultsExport(benchmark::State& state)
{
    ExportMeetFixture& f = fixture(SemicolonMeet);
    if (!f.ready) {
        state.SkipWithError("the meet could not be made");
        return;
    }
    const std::string plainOut = f.dir.filePath(u"plain.csv"_s).toStdString();
    bench::AgainstFloor against(state, 3.0);
    interchange::SemicolonResultsFile file;
    int lines = 0;
    std::vector<double> seconds;
    for (auto _ : state) {
        against.work([&] {
            QElapsedTimer clock;
            clock.start();
            const interchange::SemicolonResultsOptions options;
            const interchange::SemicolonResultsEvents events = interchange::LoadSemicolonResultsEvents(f.session, options);
            // A fixed date, so the lines do not change with the day the benchmark runs.
            file = interchange::WriteSemicolonResults(f.session, events, options, u"1.2Lb"_s, QDate(2026, 5, 3));
            seconds.push_back(double(clock.nsecsElapsed()) / 1e9);
        });
        f.session.MeetDatabase().close();
        against.floor([&] { lines = plainExport(f.path.toStdString(), plainOut, 1); });
        f.session.setMeetDatabase(db::Database::open(f.path, db::OpenMode::Exclusive));
    }
    // An export without entries would look very fast, so it is turned into an error.
    if (file.entries == 0)
        state.SkipWithError("no results were written");
    against.also(median(seconds) < 0.5, "budget 500 ms");
    // The job leaves no file of its own, so the lines of the last pass are written out here, after
    // the timing.
    keepLines(file.lines, "semicolon.csv");
    against.report();
    state.counters["entries"] = file.entries;
    state.counters["relays"] = file.relays;
    state.counters["floor_lines"] = lines;
}
BENCHMARK(BM_SemicolonResultsExport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Exports all 400 events at their final. The grid of chosen events is filled once before the loop
// and used by each pass, so making the choice is not timed.
void BM_MergeResultsExport(benchmark::State& state)
{
    ExportMeetFixture& f = fixture(ResultsMeet);
    if (!f.ready) {
        state.SkipWithError("the meet could not be made");
        return;
    }
    const common::SystemFormats formats;
    const interchange::ExportProducer producer{u"VELMORA"_s, u"1.2Lb"_s, QDateTime::currentDateTime()};
    const QString work = f.dir.filePath(u"temp.tcl"_s);
    const std::string plainOut = f.dir.filePath(u"plain.tcl"_s).toStdString();
    // Every event chosen at its final, as the chooser hands them over.
    common::GridArray rows(1, Events, 0, 11);
    {
        const std::vector<db::Row> events =
            f.session.MeetDatabase().select(u"SELECT Event_ptr, Event_rounds, Ind_rel FROM Event ORDER BY Event_no"_s);
        // Grid rows count from 1 and the selected rows from 0. The grid was sized for the 400
        // events the fixture makes, which is what the query returns.
        for (int r = 1; r <= int(events.size()); ++r) {
            const db::Row& e = events[std::size_t(r - 1)];
            rows.set(r, interchange::mergerow::Selected, true);
            // The final is chosen for two-round events as well.
            rows.set(r, interchange::mergerow::Round, u"F"_s);
            rows.set(r, interchange::mergerow::EventPtr, e.value(u"Event_ptr"_s));
            rows.set(r, interchange::mergerow::RoundCount, e.text(u"Event_rounds"_s));
            rows.set(r, interchange::mergerow::Kind, e.text(u"Ind_rel"_s));
            rows.set(r, interchange::mergerow::MultPtr, 0);
            rows.set(r, interchange::mergerow::SubEventNo, 0);
        }
    }
    bench::AgainstFloor against(state, 3.0);
    interchange::EntriesExportResult result;
    int lines = 0;
    for (auto _ : state) {
        against.work([&] {
            const interchange::ExportMeet meet{f.session.MeetDatabase(), f.session.MeetSettings(),
                                               f.session.DivisionCache(), formats};
            interchange::ExportWorkFile file(work);
            result = interchange::WriteMergeResultsExport(meet, rows, interchange::filetype::MergeResults, producer, file);
        });
        f.session.MeetDatabase().close();
        // Taken from the finished work file before the floor runs, because the export repeats
        // heading lines that the floor cannot work out from its rows.
        const int jobLines = linesOf(work);
        // Two extra lines for each entry and relay, then blank ones until the export's count is
        // reached.
        against.floor([&] { lines = plainExport(f.path.toStdString(), plainOut, 2, jobLines); });
        f.session.setMeetDatabase(db::Database::open(f.path, db::OpenMode::Exclusive));
    }
    bench::keepFile(work, "merge-results.tcl");
    against.report();
    state.counters["entries"] = result.counts.entries;
    state.counters["relays"] = result.counts.relays;
    state.counters["floor_lines"] = lines;
}
BENCHMARK(BM_MergeResultsExport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Plain SQLite: the events in number order and, for each, the search for a time in its seeded
// round (the final of one-round events, the prelims of the others).
int plainMergeList(const std::string& meetPath)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(meetPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK || !db::detail::registerTextOrderOfFile(db))
        return 0;
    sqlite3_stmt* events = nullptr;
    sqlite3_stmt* finals = nullptr;
    sqlite3_stmt* prelims = nullptr;
    sqlite3_stmt* relayFinals = nullptr;
    sqlite3_stmt* relayPrelims = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM Event ORDER BY Event_no, Event_ltr", -1, &events, nullptr);
    // LIMIT 1 ends the search at the first time found. In the entries meet no entry has one, so
    // each search goes through all entries of its event; the other three searches work the same
    // way.
    sqlite3_prepare_v2(db, "SELECT 1 FROM Entry WHERE Event_ptr = ? AND Fin_Time > 0 LIMIT 1", -1, &finals, nullptr);
    sqlite3_prepare_v2(db, "SELECT 1 FROM Entry WHERE Event_ptr = ? AND Pre_Time > 0 LIMIT 1", -1, &prelims, nullptr);
    sqlite3_prepare_v2(db, "SELECT 1 FROM Relay WHERE Event_ptr = ? AND Fin_Time > 0 LIMIT 1", -1, &relayFinals, nullptr);
    sqlite3_prepare_v2(db, "SELECT 1 FROM Relay WHERE Event_ptr = ? AND Pre_Time > 0 LIMIT 1", -1, &relayPrelims, nullptr);
    // Worked out once, before the first step. The name is compared with case, and 0 is returned if
    // it is not there.
    const int ptrColumn = [&] {
        for (int c = 0; c < sqlite3_column_count(events); ++c) {
            if (std::strcmp(sqlite3_column_name(events, c), "Event_ptr") == 0)
                return c;
        }
        return 0;
    }();
    int searched = 0;
    // Rows come in event-number order, so e + 1 is the event number and the fixture's pattern
    // tells kind and round without reading them. Event 20 (e = 19) is a one-round relay and
    // searches the relay finals; event 7 (e = 6) has two rounds and searches the entry prelims.
    for (int e = 0; sqlite3_step(events) == SQLITE_ROW; ++e) {
        const bool relay = (e + 1) % 20 == 0;
        const bool oneRound = (e + 1) % 2 == 0;
        sqlite3_stmt* search = relay ? (oneRound ? relayFinals : relayPrelims) : (oneRound ? finals : prelims);
        sqlite3_bind_int64(search, 1, sqlite3_column_int64(events, ptrColumn));
        while (sqlite3_step(search) == SQLITE_ROW) {
        }
        sqlite3_reset(search);
        // Counts events searched, not times found; with this meet it ends at 400.
        ++searched;
    }
    for (sqlite3_stmt* st : {events, finals, prelims, relayFinals, relayPrelims})
        sqlite3_finalize(st);
    sqlite3_close(db);
    return searched;
}

// Uses the meet without results on purpose of the search: no event has a time, so none can be
// settled early and both sides do the longest search.
void BM_MergeEventListPartial(benchmark::State& state)
{
    ExportMeetFixture& f = fixture(EntriesMeet);
    if (!f.ready) {
        state.SkipWithError("the meet could not be made");
        return;
    }
    // Allows twice the ratio of the exports above.
    bench::AgainstFloor against(state, 6.0);
    common::GridArray list;
    int searched = 0;
    for (auto _ : state) {
        against.work([&] {
            // Loads into the same grid in each pass, so the row counter below shows the last load.
            interchange::LoadMergeEventList(f.session.MeetDatabase(), f.session.services(), 0,
                                            interchange::MergeGender::Both,
                                            interchange::MergeRounds::PartiallyCompleted, list);
        });
        f.session.MeetDatabase().close();
        against.floor([&] { searched = plainMergeList(f.path.toStdString()); });
        f.session.setMeetDatabase(db::Database::open(f.path, db::OpenMode::Exclusive));
    }
    against.report();
    state.counters["events"] = searched;
    state.counters["rows"] = list.rowCount();
}
BENCHMARK(BM_MergeEventListPartial)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runWithCoreApplication(argc, argv);
}
