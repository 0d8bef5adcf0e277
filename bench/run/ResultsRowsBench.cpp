// The results list's row builders and the award labels over a generated cross-country round.
// Budgets: every builder of both listings (by heat and the whole round) over a 2,000-runner
// round under 50 ms; the labels of a 500-place round under 20 ms.
#include "common/GridArray.h"
#include "common/HeatArray.h"
#include "database/MeetSession.h"
#include "database/session/MeetSettings.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompt.h"
#include "reports/LanguageLabels.h"
#include "reports/ReportTables.h"
#include "run/AwardLabels.h"
#include "run/ResultsRows.h"
#include "run/RunRound.h"
#include "support/BenchMeet.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velmora;
using namespace velmora::common::HeatColumn;

namespace {

// One cross-country final of `runners` athletes of 40 teams, with notes on every tenth.
class CrossCountryMeet {
public:
    // Prepares the round in three places: rows in the meet database, the grid in round.rows, and
    // an empty results table in a report database. The round is filled in by hand here, not opened
    // from the meet, so whatever is changed in the entries must be changed in the grid as well.
    explicit CrossCountryMeet(int runners)
    {
        if (!bench::openNewMeet(m_session, m_dir.filePath(QStringLiteral("xc.mdb"))))
            return;
        db::Database& meet = m_session.MeetDatabase();
        // The award limit is set to the number of runners, so that it does not cut the labels
        // short of the whole round. It has to be stored before LoadMeetSettings reads the
        // settings.
        meet.execute(QStringLiteral("UPDATE Meet SET indtopmany_awards = ?, Meet_name1 = ?"), {runners, QStringLiteral("County Championships")});
        database::LoadMeetSettings(false, m_session);
        reports = db::Database::create(m_dir.filePath(QStringLiteral("report.mdb")));
        // Takes the results table from the program's own definitions, so its fields match what the
        // row builders set; the other work tables are not created.
        for (const reports::ReportTableDef& def : reports::reportWorkTables())
            if (def.table.name == QStringLiteral("results"))
                reports.createTable(def.table);

        round.open = true;
        round.roundLetter = QStringLiteral("F");
        round.indRel = QStringLiteral("I");
        round.rounds = 1;
        round.trkField = QStringLiteral("T");
        round.kind = QStringLiteral("C");
        round.eventType = QStringLiteral("C");
        round.eventSex = QStringLiteral("M");
        round.highAge = 109;
        round.rows.redim(1, runners, 0, common::HeatArrayLastColumn);
        db::Transaction transaction(meet);
        {
            // The key returned for the new event goes into the round, and the entries below take
            // it from there.
            round.eventPtr = qint32(bench::addRow(meet, QStringLiteral("Event"),
                {{QStringLiteral("Event_no"), 1},
                 {QStringLiteral("Event_rounds"), 1},
                 {QStringLiteral("Event_Type"), QStringLiteral("C")},
                 {QStringLiteral("Event_stroke"), QStringLiteral("C")},
                 {QStringLiteral("Event_dist"), 5000.0}}));
        }
        for (int r = 1; r <= runners; ++r) {
            const qint64 athNo = bench::addRow(meet, QStringLiteral("Athlete"),
                {{QStringLiteral("Last_name"), QStringLiteral("Runner %1").arg(r)},
                 {QStringLiteral("Ath_Sex"), QStringLiteral("M")}});
            // Added by hand because Fin_note is set on some rows and left untouched on the others.
            db::NewRow entry = meet.addNew(QStringLiteral("Entry"));
            entry.set(QStringLiteral("Event_ptr"), round.eventPtr);
            entry.set(QStringLiteral("Ath_no"), athNo);
            entry.set(QStringLiteral("Fin_heat"), 1);
            // The times rise strictly with r, from 900.37 to 1640.00 for runner 2,000, so r is
            // also the correct place and there are no ties.
            const double time = 900.0 + r * 0.37;
            entry.set(QStringLiteral("Fin_Time"), time);
            entry.set(QStringLiteral("Fin_place"), r);
            // Runners 10, 20, 30 and so on carry a note: 200 of 2,000. The note builder thus meets
            // entries with and without one.
            if (r % 10 == 0)
                entry.set(QStringLiteral("Fin_note"), QStringLiteral("Course marshal"));
            entry.update();
            // The blanks go in before the named columns, which would otherwise be overwritten.
            for (int c = 0; c <= common::HeatArrayLastColumn; ++c)
                round.rows.set(r, c, QStringLiteral(" "));
            // Padded to five digits, 7 becoming 00007, so that the text sorts in the same order as
            // the number.
            round.rows.set(r, Mark, QStringLiteral("%1").arg(r, 5, 10, QLatin1Char('0')));
            round.rows.set(r, Heat, QStringLiteral("1"));
            round.rows.set(r, Competitor, QString::number(athNo));
            round.rows.set(r, Name, QStringLiteral("Runner %1").arg(r));
            round.rows.set(r, AgeText, QStringLiteral("17"));
            // The remainder gives the names Team 0 to Team 39; runner 40 is in Team 0. The name
            // exists in the grid alone, as the athletes are stored here without a team.
            round.rows.set(r, TeamName, QStringLiteral("Team %1").arg(r % 40));
            round.rows.set(r, SeedShown, QStringLiteral("16:00.00"));
            round.rows.set(r, Result, QString::number(time));
            round.rows.set(r, ResultShown, QString::number(time));
            round.rows.set(r, Disqualified, false);
            round.rows.set(r, Exhibition, false);
            round.rows.set(r, Hand, false);
            round.rows.set(r, DivisionGroup, QStringLiteral("1"));
            round.rows.set(r, AgeGroup, QStringLiteral("1"));
            // With a single heat and a single age group, the heat place, the overall place and the
            // place for points are all r.
            round.rows.set(r, PlaceShown, QString::number(r));
            round.rows.set(r, HeatPlaceShown, QString::number(r));
            round.rows.set(r, Place, QString::number(r));
            round.rows.set(r, PointsPlace, QString::number(r));
        }
        transaction.commit();
    }

    database::MeetSession& session() { return m_session; }
    db::Database reports;
    run::OpenRound round;
    reports::MainLanguageLabels labels;

private:
    QTemporaryDir m_dir;
    ui::ScriptedPrompt m_prompt;
    // Constructed with a reference to m_prompt, which therefore has to be declared above it.
    database::MeetSession m_session{m_prompt};
};

// Builds 2 x 2,000 = 4,000 result rows per iteration. The second pass also calls the heading
// builder before each row and the note builder after it, so both kinds of listing are in the one
// figure.
void BM_ResultsRowsBothListings(benchmark::State& state)
{
    CrossCountryMeet meet(2000);
    const common::GridArray noRecords, noStandards;
    for (auto _ : state) {
        // Made anew in every iteration, so its construction is part of the time and nothing it may
        // keep carries over from the iteration before.
        run::ResultsRows builders(meet.session().MeetDatabase(), meet.round, meet.session().services(), meet.labels);
        for (int listing = 0; listing < 2; ++listing) {
            for (int r = 1; r <= meet.round.rows.lastRow(); ++r) {
                // The row is filled but update() is not called on it, so the loop measures the
                // building of rows and not their storing.
                db::NewRow row = meet.reports.addNew(QStringLiteral("results"));
                QString name, age, tag, mark, converted, heading;
                qint64 athNo = 0;
                float value = 0;
                int group = 0;
                if (listing == 1)
                    builders.BuildResultsListHeading(meet.round.rows, r, true, heading, group);
                // Comes first because it supplies athNo, which the mark and note builders take.
                // The mark builder in turn supplies the tag, mark and value that
                // SetResultsRowRound puts into the row.
                builders.GetResultsRowAthlete(meet.round.rows, r, name, athNo, age);
                builders.FormatResultsRowMark(meet.round.rows, r, QStringLiteral("E"), false, false, 0, athNo, noRecords,
                                              tag, mark, converted, value);
                builders.SetResultsRowPriorRound(row, false, meet.round.rows, r);
                builders.SetResultsRowRound(row, meet.round.rows, r, QStringLiteral(" "), tag, mark, true, value, 3.1);
                if (listing == 1)
                    builders.SetResultsRowNote(row, athNo, 0);
                benchmark::DoNotOptimize(mark);
            }
        }
    }
}
BENCHMARK(BM_ResultsRowsBothListings)->Unit(benchmark::kMillisecond);

// A 500-runner meet is built before the timing starts, with the award limit at 500, so the labels
// cover every place.
void BM_AwardLabels500(benchmark::State& state)
{
    CrossCountryMeet meet(500);
    const run::AwardRoundFacts facts{QStringLiteral("1"), QStringLiteral("Boys 5000 Meter Run"), 0};
    for (auto _ : state) {
        // Declared inside the loop so that each iteration starts with no tags, as the first one
        // does, and cannot reuse those of the iteration before.
        std::optional<common::GridArray> tags;
        const QList<run::AwardLabel> labels =
            run::BuildAwardLabelRows(meet.session().MeetDatabase(), meet.reports, meet.round, facts, 0, 4, false, 1, tags,
                                     meet.session().services(), meet.labels, meet.session().prompt());
        benchmark::DoNotOptimize(labels.size());
    }
}
// No fixed count: the library may call the function more than once to find one, and the meet,
// being a local, is then built again outside the timing.
BENCHMARK(BM_AwardLabels500)->Unit(benchmark::kMillisecond);

} // namespace
