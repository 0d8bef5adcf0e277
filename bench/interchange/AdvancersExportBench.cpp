// The advancers file of a finished championship meet: 3,000 athletes of 120 teams with 20,000
// entries in 380 individual events and 200 relays with their legs in 20 relay events, every
// event done and ticked, the top three and, up to 16th place, those within the event's standard
// advancing. Budget: under 1 s, and at most 4 times its floor, timed in the same run: plain
// SQLite reading the same events, standards, entries, relays and legs, looking up each
// advancer's athlete and team by number and writing as many 120-character lines to a file.
#include "database/MeetSession.h"
#include "database/session/DivisionCache.h"
#include "database/session/MeetSettings.h"
#include "interchange/AdvancersFile.h"
#include "platform/db/Database.h"
#include "platform/db/TextOrder.h"
#include "platform/ui/ScriptedPrompt.h"
#include "support/BenchMeet.h"
#include "support/CoreBenchMain.h"
#include "support/Floor.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace velmora;
using namespace Qt::StringLiterals;

constexpr int Teams = 120;
constexpr int AthletesPerTeam = 25;
constexpr int Events = 400;
// Spread over the 380 individual events, this gives each 52 or 53 entries, well beyond the 16
// places that can advance.
constexpr int Entries = 20000;
constexpr int Relays = 200;
constexpr int TopMany = 3;
constexpr int MaxQual = 16;
// Stored as every event's standard in TimeStd. The floor reads it back from there, so changing it
// here reaches both sides.
constexpr double Standard = 40.0;

// The finished meet together with the event list the export is given. The members depend on their
// order: the session takes the prompt, and it is destroyed before dir removes the meet file. ready
// turns true at the very end of the constructor, so a meet that could not be opened leaves it
// false and the benchmark skips.
struct AdvancersMeet {
    QTemporaryDir dir;
    ui::ScriptedPrompt prompt;
    database::MeetSession session{prompt};
    QString path;
    // The chooser's grid, one row per event with rows counted from 1, so row e is event number e
    // while events.at(e - 1) is its key.
    common::GridArray list;
    bool ready = false;

    AdvancersMeet()
    {
        bench::useProgramFolders(dir);
        path = dir.filePath(u"advancers.mdb"_s);
        if (!bench::openNewMeet(session, path))
            return;
        db::Database& meet = session.MeetDatabase();
        list.redim(1, Events, 0, 29);
        {
            // The inner block ends the transaction before the settings and the division cache are
            // loaded, so both loads see the committed rows.
            db::Transaction transaction(meet);
            QList<qint64> teams;
            QList<qint64> athletes;
            for (int t = 1; t <= Teams; ++t) {
                const qint64 team = bench::addRow(meet, u"Team"_s, {{"Team_name", u"Team %1"_s.arg(t)},
                                                                     {"Team_abbr", u"T%1"_s.arg(t)}});
                teams << team;
                // Athletes are appended team by team, so athlete a of team t sits at index (t - 1)
                // * 25 + a. The relay legs below find a team's members by this layout. The names
                // run from Runner1 to Runner3000 without a repeat.
                for (int a = 0; a < AthletesPerTeam; ++a)
                    athletes << bench::addRow(meet, u"Athlete"_s,
                                              {{"Team_no", team}, {"Last_name", u"Runner%1"_s.arg(a * Teams + t)},
                                               {"First_name", u"Pat"_s}, {"Ath_Sex", "M"}, {"Ath_age", 16}});
            }
            QList<qint64> events;
            QList<qint64> individual;
            for (int e = 1; e <= Events; ++e) {
                // Events 20, 40 and so on to 400 are relays, which leaves 380 individual events.
                // The relay loop below finds them again by the same step of 20.
                const bool relay = e % 20 == 0;
                const qint64 event = bench::addRow(
                    meet, u"Event"_s,
                    {{"Event_no", e}, {"Ind_rel", relay ? "R" : "I"}, {"Event_sex", "M"}, {"Event_gender", "M"},
                     {"Event_dist", 100 * (1 + e % 15)}, {"Event_stroke", relay ? "W" : "A"}, {"Trk_Field", "T"},
                     {"Seed_Meas", "M"}, {"Res_Meas", "M"}, {"Low_age", 0}, {"High_Age", 109}, {"Event_rounds", 1},
                     {"Event_stat", "S"}, {"Relay_size", 4}});
                events << event;
                if (!relay)
                    individual << event;
                // One standard per event under tag 1, the tag that options.TagPtr and the floor's
                // query both name. Gender and ages match the event row; the floor's query compares
                // them too and would find no standard if they drifted apart.
                bench::addRow(meet, u"TimeStd"_s, {{"tag_ptr", 1}, {"tag_gender", "M"}, {"event_ptr", event},
                                                   {"low_age", 0}, {"high_age", 109}, {"tag_time", Standard},
                                                   {"tag_course", "M"}});
                list.set(e, interchange::advevent::Selected, true);
                list.set(e, interchange::advevent::Shown, QString::number(e));
                list.set(e, interchange::advevent::EventPtr, QString::number(event));
                list.set(e, interchange::advevent::Rounds, u"1"_s);
                list.set(e, interchange::advevent::Kind, relay ? u"R"_s : u"I"_s);
                list.set(e, interchange::advevent::Status, u"D"_s);
            }
            // Counts the entries given to each individual event so far, which makes the places in
            // an event run 1, 2, 3 without ties.
            std::vector<int> places(std::size_t(individual.size()), 0);
            for (int k = 0; k < Entries; ++k) {
                // 7 and 380 have no common factor, so any 380 entries in a row reach each event
                // once: k = 1 goes to index 7, k = 55 to index 5. The athletes repeat after 3,000
                // entries, but never within the same event.
                const int e = (k * 7) % int(individual.size());
                const int place = ++places[std::size_t(e)];
                // Times run from 30.0 to 49.2 regardless of place. k % 97 = 50 gives 40.0, just
                // within the standard, and 51 gives 40.2, just outside, so about half of places 4
                // to 16 advance.
                bench::addRow(meet, u"Entry"_s, {{"Event_ptr", individual.at(e)}, {"Ath_no", athletes.at(k % athletes.size())},
                                                 {"Fin_Time", 30.0 + (k % 97) / 5.0}, {"Fin_place", place}});
            }
            for (int r = 0; r < Relays; ++r) {
                const int team = r % Teams;
                // r = 0 gives index 19, which is event 20, and r = 19 gives index 399, event 400.
                // Each of the 20 relay events gets ten relays.
                const qint64 relayEvent = events.at(19 + 20 * (r % (Events / 20)));
                // From r = 120 the teams come round again and enter a second relay with letter B,
                // in the same event as their first since 120 is a multiple of 20. The place 1 + r
                // / 20 gives each event places 1 to 10.
                const qint64 relay = bench::addRow(meet, u"Relay"_s, {{"Event_ptr", relayEvent}, {"Team_no", teams.at(team)},
                                                                      {"Team_ltr", QString(QChar(u'A' + r / Teams))},
                                                                      {"Fin_Time", 38.0 + r % 7}, {"Fin_place", 1 + r / 20}});
                // Takes the athletes at offsets 1 to 4 within the team's block of 25; a team's A
                // and B relays share the same four.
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

// Plain SQLite: each event's standard and entries (relays and their legs), each advancer's
// athlete and team looked up by number, three lines written for each.
int plainAdvancers(const std::string& meetPath, const std::string& outPath)
{
    sqlite3* db = nullptr;
    // The meet's own text order, which its text comparisons name.
    if (sqlite3_open_v2(meetPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK
        || !db::detail::registerTextOrderOfFile(db))
        return 0;
    std::FILE* out = std::fopen(outPath.c_str(), "wb");
    // 118 characters and the closing 00 make a line of 120, line end not counted.
    std::string line(118, ' ');
    int lines = 0;
    // Puts the text at offset 2, cut to 100 characters. It replaces as many blanks as it has
    // characters, so the length stays fixed, and an SQL NULL gives a blank line.
    const auto write = [&](const unsigned char* text) {
        line.assign(118, ' ');
        if (text) {
            const size_t n = std::min<size_t>(std::strlen(reinterpret_cast<const char*>(text)), 100);
            line.replace(2, n, reinterpret_cast<const char*>(text), n);
        }
        std::fputs(line.c_str(), out);
        std::fputs("00\r\n", out);
        ++lines;
    };
    sqlite3_stmt* events = nullptr;
    sqlite3_stmt* standard = nullptr;
    sqlite3_stmt* entries = nullptr;
    sqlite3_stmt* relays = nullptr;
    sqlite3_stmt* legs = nullptr;
    sqlite3_stmt* athlete = nullptr;
    sqlite3_stmt* team = nullptr;
    sqlite3_prepare_v2(db, "SELECT Event_ptr, Ind_rel FROM Event ORDER BY Event_no", -1, &events, nullptr);
    sqlite3_prepare_v2(db, "SELECT tag_time FROM TimeStd WHERE tag_gender = 'M' AND event_ptr = ? AND low_age = 0 "
                           "AND high_age = 109 AND tag_ptr = 1", -1, &standard, nullptr);
    // Whole rows, as the export reads them.
    sqlite3_prepare_v2(db, "SELECT * FROM Entry WHERE Event_ptr = ?", -1, &entries, nullptr);
    sqlite3_prepare_v2(db, "SELECT * FROM Relay WHERE Event_ptr = ?", -1, &relays, nullptr);
    // Finds a column of a SELECT * by name, ignoring case, so the floor does not depend on the
    // order of the table's columns. A name that is not there gives 0. The positions are looked up
    // once, before any row is read.
    const auto column = [](sqlite3_stmt* statement, const char* name) {
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
            if (sqlite3_stricmp(sqlite3_column_name(statement, c), name) == 0)
                return c;
        }
        return 0;
    };
    const int entryKey = column(entries, "Ath_no");
    const int relayKey = column(relays, "Team_no");
    const int relayNo = column(relays, "Relay_no");
    const int entryPlace = column(entries, "Fin_place");
    const int relayPlace = column(relays, "Fin_place");
    const int entryTime = column(entries, "Fin_Time");
    const int relayTime = column(relays, "Fin_Time");
    sqlite3_prepare_v2(db, "SELECT Ath_no FROM RelayNames WHERE Event_ptr = ? AND Relay_no = ?", -1, &legs, nullptr);
    sqlite3_prepare_v2(db, "SELECT * FROM Athlete WHERE Ath_no = ?", -1, &athlete, nullptr);
    sqlite3_prepare_v2(db, "SELECT * FROM Team WHERE Team_no = ?", -1, &team, nullptr);
    // The same rule the options give the export. Place 0 means no place and never advances; places
    // 1 to 3 always do; place 5 does with 40.0 against a standard of 40.0 but not with 40.2; place
    // 17 never does.
    const auto advances = [](int place, double time, double std) {
        return place > 0 && (place <= TopMany || (place <= MaxQual && time <= std));
    };
    while (sqlite3_step(events) == SQLITE_ROW) {
        const sqlite3_int64 event = sqlite3_column_int64(events, 0);
        const bool relay = std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(events, 1)), "R") == 0;
        sqlite3_bind_int64(standard, 1, event);
        // The value is read before the reset, which ends the row. The reset is needed because
        // SQLite refuses to bind to a statement that is still in the middle of its rows.
        const double std = sqlite3_step(standard) == SQLITE_ROW ? sqlite3_column_double(standard, 0) : 0;
        sqlite3_reset(standard);
        // The statement and its place and time positions have to switch together, as Entry and
        // Relay have different columns.
        sqlite3_stmt* rows = relay ? relays : entries;
        sqlite3_bind_int64(rows, 1, event);
        const int place = relay ? relayPlace : entryPlace;
        const int time = relay ? relayTime : entryTime;
        while (sqlite3_step(rows) == SQLITE_ROW) {
            // Fetches each column of each row, also of those that do not advance, so the floor
            // bears the cost of reading whole rows.
            for (int c = 0; c < sqlite3_column_count(rows); ++c)
                sqlite3_column_value(rows, c);
            if (!advances(sqlite3_column_int(rows, place), sqlite3_column_double(rows, time), std))
                continue;
            // A relay is headed by its team, an individual advancer by the athlete. The text
            // belongs to the statement's current row, so it is written before the reset.
            sqlite3_bind_int64(relay ? team : athlete, 1, sqlite3_column_int64(rows, relay ? relayKey : entryKey));
            if (sqlite3_step(relay ? team : athlete) == SQLITE_ROW)
                write(sqlite3_column_text(relay ? team : athlete, 1));
            sqlite3_reset(relay ? team : athlete);
            // The legs' athletes are looked up but not written, so a relay makes three lines just
            // like an entry. The athlete statement is free here, since a relay's heading used the
            // team statement.
            if (relay) {
                sqlite3_bind_int64(legs, 1, event);
                sqlite3_bind_int64(legs, 2, sqlite3_column_int64(rows, relayNo));
                while (sqlite3_step(legs) == SQLITE_ROW) {
                    sqlite3_bind_int64(athlete, 1, sqlite3_column_int64(legs, 0));
                    sqlite3_step(athlete);
                    sqlite3_reset(athlete);
                }
                sqlite3_reset(legs);
            }
            write(sqlite3_column_text(rows, time));
            write(sqlite3_column_text(rows, place));
        }
        sqlite3_reset(rows);
    }
    // All statements have to be finalized before the close; sqlite3_close refuses while one is
    // left, and the connection would stay open when the meet is opened exclusively again.
    for (sqlite3_stmt* s : {events, standard, entries, relays, legs, athlete, team})
        sqlite3_finalize(s);
    std::fclose(out);
    sqlite3_close(db);
    return lines;
}

// Times the export and, in the same pass, its floor. The meet changes hands within each pass: the
// session has it for the export, gives it up for plainAdvancers and takes it back for the next
// pass.
void BM_AdvancersExport(benchmark::State& state)
{
    // Static, so the meet is built once however often the library calls this function.
    static AdvancersMeet f;
    if (!f.ready) {
        state.SkipWithError("the meet could not be made");
        return;
    }
    interchange::AdvancersOptions options;
    // The same constants that plainAdvancers tests against, so both sides pick the same advancers.
    options.TopMany = TopMany;
    options.MaxQual = MaxQual;
    options.TagPtr = 1;
    options.InclRelNames = true;
    options.Evt_ = f.list;
    // The time stamp is taken once, before the loop, so every pass writes the same one.
    const interchange::ExportProducer producer{u"VELMORA"_s, u"1.2Lb"_s, QDateTime::currentDateTime()};
    const QString work = f.dir.filePath(u"temp.tcl"_s);
    const std::string plainOut = f.dir.filePath(u"plain.tcl"_s).toStdString();
    bench::AgainstFloor against(state, 4.0);
    interchange::AdvancersExportResult result;
    int lines = 0;
    for (auto _ : state) {
        against.work([&] {
            // Lives inside the timed step, so creating the work file and whatever its destructor
            // does are counted as part of the job.
            interchange::ExportWorkFile file(work);
            result = interchange::WriteAdvancersExport(f.session, u"T"_s, options, producer, file, {});
        });
        // The session holds the file open exclusively, so it has to let go before the floor's own
        // connection can read it. Closing and reopening lie outside both timed steps.
        f.session.MeetDatabase().close();
        against.floor([&] { lines = plainAdvancers(f.path.toStdString(), plainOut); });
        f.session.setMeetDatabase(db::Database::open(f.path, db::OpenMode::Exclusive));
    }
    against.report();
    state.counters["entries"] = result.counts.entries;
    state.counters["relays"] = result.counts.relays;
    state.counters["floor_lines"] = lines;
}
// Manual time, because the loop body also holds the floor, the close and the reopen, which must
// not count as the export's time.
BENCHMARK(BM_AdvancersExport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runWithCoreApplication(argc, argv);
}
