// The label screen over a 400-event meet: 20,000 entries of 4,000 athletes in 40 teams, 50 to an
// event in heats of 8. Budgets: entry cards by heat and lane for every round into
// `labeldeck35` under 1 s (the printout of the heading alone, so that the rows are timed); the
// event list of all sessions under 100 ms. Each beside its floor in the same run (the cards at
// most twice it): plain SQLite reading the same rows and writing as many cards of 14 lines into a
// plain table in one transaction, read back in key order beside a page of the title; plain SQLite
// reading the events and the entries the list counts.
#include "HeadingPageFloor.h"
#include "common/EventList.h"
#include "common/GridArray.h"
#include "common/SessionList.h"
#include "database/MeetSession.h"
#include "database/session/MeetSettings.h"
#include "labels/LabelRun.h"
#include "platform/db/Database.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/ScriptedPrompt.h"
#include "reports/ReportPrinting.h"
#include "reports/ResultsEventList.h"
#include "reports/ReportBenchMeet.h"
#include "reports/SqliteFloor.h"
#include "support/BenchMain.h"
#include "support/Floor.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

namespace {

using namespace velmora;
using namespace Qt::StringLiterals;

constexpr int Events = 400;
constexpr int EntriesPerEvent = 50;
constexpr int Teams = 40;
constexpr int AthletesPerTeam = 100;

struct LabelMeet {
    QTemporaryDir dir;
    QString program;
    ui::ScriptedPrompt prompt;
    database::MeetSession session{prompt};
    db::Database reportDb;
    reports::ReportPrintContext printing;
    report::ReportEngine control;
    common::GridArray events;
    common::GridArray sessions;
    bool ready = false;

    LabelMeet()
    {
        program = bench::useProgramFolders(dir);
        // The heading alone over the cards, so that the rows are timed and not their printing.
        QFile file(program + u"/reports/zorvlabelentry3x5.rpt"_s);
        if (file.open(QIODevice::WriteOnly))
            file.write(R"({ "tables": [ { "name": "parameters", "source": "report", "role": "single" },
                                       { "name": "labeldeck35", "source": "report", "role": "detail" } ],
                "pageHeader": { "height": 20, "items": [ { "type": "field", "field": "parameters.rept_title", "h": 14 } ] },
                "detail": { "height": 0 } })");
        file.close();
        if (!bench::openNewMeet(session, dir.filePath(u"labels.mdb"_s)) || !bench::openNewReportDatabase(reportDb, prompt))
            return;
        db::Database& meet = session.MeetDatabase();
        {
            db::Transaction transaction(meet);
            const QList<qint64> athletes = bench::addTeams(meet, Teams, AthletesPerTeam, [](int) { return u"M"_s; });
            for (int e = 1; e <= Events; ++e) {
                const qint64 event = bench::addRow(meet, u"Event"_s,
                                                   {{"Event_no", e},        {"Ind_rel", "I"},      {"Event_sex", "M"},
                                                    {"Event_gender", "M"},  {"Event_dist", 100},   {"Event_stroke", "A"},
                                                    {"Trk_Field", "T"},     {"Res_Meas", "M"},     {"Low_age", 0},
                                                    {"High_Age", 109},      {"Event_rounds", 1},   {"Event_stat", "S"}});
                for (int k = 0; k < EntriesPerEvent; ++k)
                    bench::addRow(meet, u"Entry"_s,
                                  {{"Event_ptr", event},
                                   {"Ath_no", athletes.at((e * 37 + k * 80) % athletes.size())},
                                   {"ConvSeed_time", 10.5 + k / 10.0},
                                   {"Fin_heat", k / 8 + 1},
                                   {"Fin_lane", k % 8 + 1}});
            }
            transaction.commit();
        }
        database::LoadMeetSettings(false, session);
        // The floors read a copy: the program holds the meet itself exclusively.
        QFile::copy(dir.filePath(u"labels.mdb"_s), dir.filePath(u"floor.mdb"_s));
        printing.ReportDatabase = &reportDb;
        printing.MeetDatabase = &meet;
        printing.MeetDatabasePath = dir.filePath(u"labels.mdb"_s);
        common::FillSessionList(meet, sessions, false);
        fillEvents();
        for (int r = 1; r <= events.lastRow(); ++r)
            events.set(r, common::EventListColumn::Tick, true);
        ready = events.rowCount() == Events;
    }

    void fillEvents()
    {
        reports::ResultsListFilters all;
        all.optSex = 3;
        reports::FillResultsEventList(session.MeetDatabase(), session.services(), all, events);
    }

    bool cards()
    {
        labels::LabelChoices choices;
        choices.labelType = u"E"_s;
        choices.stock = 3;
        choices.awardType = 0;
        choices.sortBy = 0;
        labels::LabelRunContext context{session, printing, control, events, sessions, dir.filePath(u"cards.pdf"_s), {}};
        return labels::cmdCreateReport_Click(context, choices) == labels::LabelOutcome::Printed;
    }
};

// Plain SQLite: the events, entries, athletes and teams read, and `rows` cards of 14 lines (17
// columns in all) written. False when a statement did not run.
bool cardsFloor(const LabelMeet& meet, int rows)
{
    return bench::sqliteReadWriteFloorMs(meet.dir.filePath(u"floor.mdb"_s), meet.dir.filePath(u"floor.db"_s),
                                  {"SELECT * FROM Event", "SELECT * FROM Entry ORDER BY Event_ptr", "SELECT * FROM Athlete",
                                   "SELECT * FROM Team"},
                                  rows, 17, QByteArray("Event 12  Men 100 Meter Dash - Finals          Heat:  1   Lane:  3")) >= 0
        && bench::headingPageFloor(meet.dir.filePath(u"floor.db"_s), 17, u"Entry Labels"_s, meet.dir.filePath(u"floor.pdf"_s));
}

// Plain SQLite: the events and the entry fields the list counts, read once; -1 when a statement
// did not run.
int listFloor(const LabelMeet& meet)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(meet.dir.filePath(u"floor.mdb"_s).toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return -1;
    }
    int rows = 0;
    for (const char* sql : {"SELECT * FROM Event ORDER BY Event_no",
                            "SELECT Event_ptr, Scr_stat, Alt_stat, Spec_stat, Pre_heat, Qtr_heat, Sem_heat, Fin_heat "
                            "FROM Entry ORDER BY Event_ptr",
                            "SELECT * FROM Sessitem"})
        if (rows >= 0) {
            const int read = bench::readEveryColumn(db, sql);
            rows = read < 0 ? -1 : rows + read;
        }
    sqlite3_close(db);
    return rows;
}

void BM_EntryCardsOfEveryRound(benchmark::State& state)
{
    LabelMeet meet;
    if (!meet.ready) {
        state.SkipWithError("no meet");
        return;
    }
    bench::AgainstFloor timing(state, 2.0);
    for (auto _ : state) {
        bool printed = false;
        timing.work([&] { printed = meet.cards(); });
        if (!printed) {
            state.SkipWithError(meet.prompt.texts().join(u'\n').toStdString().c_str());
            return;
        }
        const int rows = int(meet.reportDb.selectFirst(u"SELECT COUNT(*) AS n FROM labeldeck35"_s)->toLong(u"n"_s));
        state.counters["cards"] = rows;
        bool floorRan = false;
        timing.floor([&] { floorRan = cardsFloor(meet, rows); });
        if (!floorRan) {
            state.SkipWithError("the floor's statements did not run");
            return;
        }
    }
    timing.report();
}

void BM_EventListOfAllSessions(benchmark::State& state)
{
    LabelMeet meet;
    if (!meet.ready) {
        state.SkipWithError("no meet");
        return;
    }
    bench::AgainstFloor timing(state);
    for (auto _ : state) {
        timing.work([&] { meet.fillEvents(); });
        int rows = 0;
        timing.floor([&] { rows = listFloor(meet); });
        if (rows < 0) {
            state.SkipWithError("the floor's statements did not run");
            return;
        }
        state.counters["floor_rows"] = rows;
    }
    state.counters["rounds"] = meet.events.rowCount();
    timing.report();
}

BENCHMARK(BM_EntryCardsOfEveryRound)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_EventListOfAllSessions)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runWithApplication(argc, argv);
}
