// The live site's pages of a 400-event meet. Budgets: the event index under 50 ms in each order;
// the placeholder rows checked against a listing of 1,000 names under 50 ms; 500 placeholder
// uploads to a local server on one connection under 10 s. Each beside its floor in the same
// run: plain SQLite reading the same tables and writing as many lines; plain libcurl sending the
// same files over one connection.
#include "common/MeetServices.h"
#include "platform/files/TextFile.h"
#include "platform/net/FtpUpload.h"
#include "reports/LanguageLabels.h"
#include "run/LivePages.h"
#include "support/BenchMain.h"
#include "support/BenchMeet.h"
#include "support/Floor.h"
#include "support/FtpTestServer.h"
#include "reports/SqliteFloor.h"
#include "web/WebSitePages.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <sqlite3.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>

namespace {

using namespace velmora;
using namespace Qt::StringLiterals;

// QTemporaryDir removes its folder when destroyed, so a Meet has to outlive every database opened
// inside it. The benchmarks declare it before their own database, and locals are destroyed in
// reverse order.
struct Meet {
    QTemporaryDir dir;
    QString path;
};

// 400 events: every tenth a combined event of five sub-events, every seventh a cross-country
// race, one to four rounds; 20 sessions over 3 days holding every round and sub-event.
std::unique_ptr<Meet> makeMeet()
{
    auto meet = std::make_unique<Meet>();
    bench::useProgramFolders(meet->dir);
    meet->path = meet->dir.filePath(u"meet.mdb"_s);
    if (!bench::createMeet(meet->path))
        return nullptr;
    // This handle is a local, gone on return after its transaction, and the benchmarks then open
    // the same file exclusively for themselves.
    db::Database db = db::Database::open(meet->path, db::OpenMode::Exclusive);
    db::Transaction transaction(db);
    QList<qint64> sessions;
    // Seven sessions fill a day, an hour apart: s = 6 is day 1 at 14:00, s = 7 is day 2 at 8:00,
    // and s = 19, the last, is day 3 at 13:00.
    for (int s = 0; s < 20; ++s)
        sessions << bench::addRow(db, u"Session"_s,
                                  {{"Sess_no", s + 1}, {"Sess_day", 1 + s / 7}, {"Sess_starttime", 8 * 3600 + (s % 7) * 3600}});
    const char* genders[] = {"F", "M", "X"};
    // Runs on over the whole meet and is never reset, so no two items of a session share a
    // Sess_order.
    int order = 0;
    for (int e = 1; e <= 400; ++e) {
        const bool combined = e % 10 == 0;
        // Event 7 gets 1 + 3 = 4 rounds and event 8 gets one. The 360 plain events come to 920
        // rounds; the 40 combined ones add one round and five sub-events each, which makes 1,160
        // Sessitem rows.
        const int rounds = combined ? 1 : 1 + e % 4;
        const qint64 event = bench::addRow(
            db, u"Event"_s,
            {{"Event_no", e},           {"Ind_rel", "I"},         {"Event_sex", genders[e % 3][0] == 'F' ? "W" : "M"},
             {"Event_gender", genders[e % 3]}, {"Event_dist", 100 + (e % 8) * 100}, {"Event_stroke", combined ? "6" : "A"},
             {"Trk_Field", combined ? "M" : "T"}, {"Res_Meas", "M"}, {"Low_age", 10 + e % 6},
             {"High_Age", 11 + e % 6}, {"Event_rounds", rounds}, {"Event_Type", e % 7 == 0 ? "C" : "F"}});
        // Indexed by rounds - 1, so rounds has to stay within 1 to 4; more rounds need another row
        // here.
        const QStringList letters[] = {{u"F"_s}, {u"P"_s, u"F"_s}, {u"P"_s, u"S"_s, u"F"_s},
                                       {u"P"_s, u"Q"_s, u"S"_s, u"F"_s}};
        // Successive rounds go to successive sessions and wrap round after the last: the three
        // rounds of event 18 use indexes 18, 19 and 0.
        for (int r = 0; r < rounds; ++r)
            bench::addRow(db, u"Sessitem"_s,
                          {{"Sess_ptr", sessions.at((e + r) % 20)}, {"Event_ptr", event},
                           {"Sess_rnd", letters[rounds - 1].at(r)}, {"Sess_order", ++order}});
        if (!combined)
            continue;
        // The sub-events follow the combined event's own item: event 20 has that item at session
        // index 0 and its parts at 1 to 5. Each Eventmulti row is added before its Sessitem row,
        // which needs the new key for Multi_ptr.
        for (int n = 1; n <= 5; ++n) {
            const qint64 mult = bench::addRow(db, u"Eventmulti"_s,
                                              {{"Event_ptr", event}, {"MultiEvent_no", n}, {"Event_dist", 100 * n},
                                               {"Event_stroke", "A"}, {"Res_Meas", "M"}});
            bench::addRow(db, u"Sessitem"_s,
                          {{"Sess_ptr", sessions.at((e + n) % 20)}, {"Event_ptr", event}, {"Multi_ptr", mult},
                           {"Sess_rnd", "F"}, {"Sess_order", ++order}});
        }
    }
    transaction.commit();
    return meet;
}

// Plain SQLite reading the four tables the pages read, and writing as many rows as the page has
// lines. False when a statement did not run.
bool sqliteFloor(const Meet& meet, int lines)
{
    // Only the sign of the result is used, a negative one meaning failure. The callers run this
    // inside floor.floor, so the milliseconds themselves are dropped here.
    return bench::sqliteReadWriteFloorMs(meet.path, meet.dir.filePath(u"floor.db"_s),
                                  {"SELECT * FROM event ORDER BY event_no", "SELECT * FROM eventmulti ORDER BY event_ptr, mult_ptr",
                                   "SELECT * FROM session ORDER BY sess_day, sess_starttime",
                                   "SELECT * FROM sessitem ORDER BY sess_ptr, sess_order"},
                                  lines, 1, "<a href=\"080614F001.htm\" target=main>#1 Women 11-12 100 Meter Dash Finals </a><br>") >= 0;
}

void BM_EventIndex(benchmark::State& state)
{
    const auto order = web::IndexOrder(state.range(0));
    const std::unique_ptr<Meet> meet = makeMeet();
    if (!meet) {
        state.SkipWithError("no meet");
        return;
    }
    db::Database meetDb = db::Database::open(meet->path, db::OpenMode::Exclusive);
    common::BasicMeetServices services;
    const reports::MainLanguageLabels labels;
    const web::IndexHead head{u"Spring Meet "_s, QDate(2008, 6, 14), QDate(2008, 6, 16), u"1.0"_s};
    const QString page = meet->dir.filePath(u"evtindex.htm"_s);
    // Set by the work and read by the floor, so the work has to run first in each iteration; the
    // other way round, the first floor would write 0 lines.
    int lines = 0;
    bench::AgainstFloor floor(state, 5.0);
    for (auto _ : state) {
        floor.work([&] {
            // The tables are loaded again in each iteration because the floor reads its tables
            // each time too. Services, labels and heading are made once, outside the loop.
            const QStringList text = web::EventIndexPageLines(web::LoadMeetTables(meetDb), head, order, {services, labels});
            files::writeLines(page, text);
            lines = int(text.size());
        });
        // The floor's lambda returns nothing, so its success comes out through this captured flag.
        // A failed floor ends the benchmark with an error instead of leaving a comparison against
        // nothing.
        bool floorRan = false;
        floor.floor([&] { floorRan = sqliteFloor(*meet, lines); });
        if (!floorRan) {
            state.SkipWithError("the floor's statements did not run");
            return;
        }
    }
    floor.report();
    state.counters["lines"] = lines;
}

void BM_PlaceholderRows(benchmark::State& state)
{
    const std::unique_ptr<Meet> meet = makeMeet();
    if (!meet) {
        state.SkipWithError("no meet");
        return;
    }
    db::Database meetDb = db::Database::open(meet->path, db::OpenMode::Exclusive);
    common::BasicMeetServices services;
    const reports::MainLanguageLabels labels;
    QString reply;
    // Only even numbers are listed, so no odd-numbered page is ever found: i = 7 gives
    // 080614F014.htm. From i = 500 the number has four digits, as rightJustified pads but does not
    // cut: 080614F1000.htm.
    for (int i = 0; i < 1000; ++i)
        reply += u"080614F"_s + QString::number(i * 2).rightJustified(3, u'0') + u".htm\r\n"_s;
    size_t missing = 0;
    bench::AgainstFloor floor(state, 5.0);
    for (auto _ : state) {
        floor.work([&] {
            const web::PlaceholderPageList list =
                web::BuildPlaceholderPageList(web::LoadMeetTables(meetDb), QDate(2008, 6, 14), {services, labels});
            missing = web::MissingPlaceholderRows(list, web::SplitListingReply(reply), u"080614"_s).size();
        });
        bool floorRan = false;
        // The work writes no page here, so the floor only reads the tables and writes 0 lines.
        floor.floor([&] { floorRan = sqliteFloor(*meet, 0); });
        if (!floorRan) {
            state.SkipWithError("the floor's statements did not run");
            return;
        }
    }
    floor.report();
    state.counters["missing"] = double(missing);
}

// 500 placeholder pages through the program's FTP service, one connection, the server pumped
// meanwhile; the floor sends the same files with one libcurl handle.
void BM_PlaceholderUploads(benchmark::State& state)
{
    QTemporaryDir dir;
    test::FtpTestServer server;
    QStringList pages;
    // The files are written before the loop, so neither side's time includes making them. Both
    // sides send the same names, 080614F000.htm to 080614F499.htm.
    for (int i = 0; i < 500; ++i) {
        const QString name = u"080614F"_s + QString::number(i).rightJustified(3, u'0') + u".htm"_s;
        files::writeLines(dir.filePath(name), web::PlaceholderPageLines(u"Women 100 Meter Dash"_s, u" "_s));
        pages << name;
    }
    // The server answers from this thread's event loop, so whatever waits for a reply on this
    // thread has to keep calling this.
    const auto pump = [] { QCoreApplication::processEvents(); };
    bench::AgainstFloor floor(state); // the budget is the 10 s; the floor shows the layer's share
    for (auto _ : state) {
        server.files.clear();
        floor.work([&] {
            net::FtpService ftp;
            ftp.useSite({server.address(), server.user, server.password, true});
            for (const QString& name : pages)
                ftp.put(dir.filePath(name), u"./"_s + name, 15000, pump);
            ftp.closeSite(pump);
        });
        server.files.clear();
        floor.floor([&] {
            std::atomic<bool> done{false};
            // curl_easy_perform blocks until its transfer ends. On the main thread it would keep
            // the server from ever answering, so it runs on a thread of its own while the main one
            // pumps events.
            std::thread sender([&] {
                // One handle for all files keeps the connection open between transfers; a handle
                // for each file would log in 500 times.
                CURL* curl = curl_easy_init();
                const QByteArray user = server.user.toUtf8();
                const QByteArray password = server.password.toUtf8();
                for (const QString& name : pages) {
                    std::FILE* file = std::fopen(dir.filePath(name).toUtf8().constData(), "rb");
                    const QByteArray url = "ftp://" + server.address().toUtf8() + "/" + name.toUtf8();
                    // libcurl copies string options, so url may go out of scope after each pass.
                    // The FILE pointer is not copied and must stay open until the transfer
                    // returns.
                    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
                    curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
                    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
                    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
                    curl_easy_setopt(curl, CURLOPT_READDATA, file);
                    curl_easy_perform(curl);
                    std::fclose(file);
                }
                curl_easy_cleanup(curl);
                // Set after the cleanup, because closing an FTP connection sends QUIT and may wait
                // for the reply, which needs the pump still running.
                done = true;
            });
            while (!done)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            sender.join();
        });
    }
    floor.report();
    // The list was last cleared just before the floor, so this counts the files libcurl delivered
    // in the final iteration.
    state.counters["uploads"] = double(server.files.size());
}

// Each Arg is one index order, cast to web::IndexOrder. With manual time the library does not
// count its own clock around the loop body, which also holds the floor.
BENCHMARK(BM_EventIndex)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlaceholderRows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlaceholderUploads)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    return velmora::bench::runWithApplication(argc, argv);
}
