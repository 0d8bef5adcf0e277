/*
 * Counts first, second and third places per team from the Entry and Relay tables, ranks the teams
 * and prints them through the medalcount table. A run fills the parameters row, empties
 * medalcount, and lets CountMedals fill columns 0 to 9 of one TeamMedals grid, first from entries
 * and then from relays. The run then adds the sort keys in columns 10 to 12 and writes ranked rows
 * for the chosen blocks. Printing starts after the transaction is committed. Failures are told to
 * the user and come back as an outcome.
 */
#include "reports/MedalCount.h"

#include "common/Names.h"
#include "common/TextHelpers.h"
#include "reports/ReportRowWriter.h"
#include "platform/errors/WriteRefusal.h"

#include <QFile>

#include <algorithm>
#include <cmath>

namespace velmora::reports {

using namespace Qt::StringLiterals;
using common::GridArray;

namespace {

// Both the first sizing of the grid and its later growth use this bound, so a new team's row
// already has room for the sort keys that are set after counting.
constexpr int LastColumn = 12;

// A null place reads as 0, which is no medal. With Fin_place 2 and Fin_jdplace 1 the result is 1;
// with Fin_place 3 and Fin_jdplace 5 it is 5, so the row earns nothing.
int placeOf(const db::Row& row)
{
    // The judges' place, when there is one, stands for the final place.
    const double judges = row.isNull(u"Fin_jdplace"_s) ? 0 : row.toDouble(u"Fin_jdplace"_s);
    const double place = row.isNull(u"Fin_place"_s) ? 0 : row.toDouble(u"Fin_place"_s);
    return int(std::lround(judges > 0 ? judges : place));
}

qint64 cell(const GridArray& rows, int row, int column) { return rows.value(row, column).toLongLong(); }

} // namespace

// The fixed width makes a plain text comparison rank by golds, then silvers, then bronzes: 10
// golds give "0010", which sorts above "0009", while "10" would sort below "9". This holds for
// counts up to 9999, as four digits are kept.
QString MedalKey(qint64 gold, qint64 silver, qint64 bronze)
{
    // For 12 the padded text is "000012" and its last four characters are "0012".
    const auto four = [](qint64 n) { return (u"0000"_s + QString::number(n)).right(4); };
    return four(gold) + four(silver) + four(bronze);
}

// Adds to what the grid already holds, so a relay medal lands on the row that the team's entries
// opened in an earlier call. The athletes map is read for kind "I" and the events map for the
// other kinds.
void CountMedals(TeamMedals& medals, const std::vector<db::Row>& rows, const QString& kind,
                 const QHash<qint64, db::Row>& athletes, const QHash<qint64, db::Row>& events)
{
    GridArray& m = medals.rows;
    for (const db::Row& row : rows) {
        const int place = placeOf(row);
        // The caller's query takes a row when either place is 1 to 3, so the place that counts
        // still has to be tested here.
        if (place < 1 || place > 3)
            continue;
        qint64 teamNo = 0;
        QString gender;
        if (kind == u"I"_s) {
            const auto athlete = athletes.constFind(row.toLong(u"Ath_no"_s));
            // Without the athlete there is neither team nor sex, so the medal is left out.
            if (athlete == athletes.constEnd())
                continue;
            teamNo = athlete->toLong(u"Team_no"_s);
            gender = athlete->text(u"Ath_Sex"_s);
        } else {
            teamNo = row.toLong(u"Team_no"_s);
            gender = row.text(u"Rel_sex"_s).left(1);
            // The blank stands until the event has been looked at. In an "F" event the relay still
            // counts as "F"; in an "X" event, or one not found, it stays blank and the relay is
            // skipped below.
            if (gender.isEmpty())
                gender = u" "_s;
            const auto event = events.constFind(row.toLong(u"Event_ptr"_s));
            if (event != events.constEnd() && event->text(u"Event_gender"_s) != u"X"_s)
                gender = event->text(u"Event_gender"_s);
            if (gender.trimmed().isEmpty())
                continue;
        }
        // Rows start at 1, so 0 can mean that the team has no row yet.
        int r = 0;
        for (int k = 1; k <= medals.teamCount; ++k) {
            if (cell(m, k, 0) == teamNo) {
                r = k;
                break;
            }
        }
        if (r == 0) {
            // Every team gets a row of its own, a team numbered 0 as well.
            r = ++medals.teamCount;
            // The first team sets the grid's bounds; later ones must use the preserving form, or
            // the counts gathered so far would be lost.
            if (r == 1)
                m.redim(1, 1, 0, LastColumn);
            else
                m.redimPreserve(r, LastColumn);
            m.set(r, 0, teamNo);
            for (int c = 1; c <= 9; ++c)
                m.set(r, c, 0);
        }
        // The place is also the column offset within a block. A woman's second place adds to
        // column 2 (combined) and column 5 (women); a man's adds to 2 and 8. Any other gender
        // letter counts in the combined block alone.
        const auto add = [&](int column) { m.set(r, column, cell(m, r, column) + 1); };
        add(place);
        if (gender == u"F"_s)
            add(place + 3);
        else if (gender == u"M"_s)
            add(place + 6);
    }
}

namespace {

// Keeps references to the inputs, so it must not outlive them. The pointers inside the inputs are
// followed without a test and have to be set before the run.
class MedalRun {
public:
    explicit MedalRun(const MedalCountInputs& in) : m_in(in), m_prompt(*in.prompt) {}
    MedalCountOutcome execute();

private:
    const MedalCountInputs& m_in;
    ui::Prompt& m_prompt;
};

MedalCountOutcome MedalRun::execute()
{
    const MedalCountOptions& o = *m_in.options;
    const MainLanguageLabels& labels = *m_in.labels;
    const QString title = labels.label(u"l_MedalCount"_s);
    const QString templatePath = reportTemplatePath(u"zorvmedalcount"_s);
    // Tested before anything is written, so a missing template leaves the earlier medalcount rows
    // and parameters as they were.
    if (!QFile::exists(templatePath)) {
        m_prompt.message(u"Can't find "_s + templatePath);
        return MedalCountOutcome::TemplateMissing;
    }
    ReportBusyForm& form = *m_in.form;
    bool busy = false;
    // Reads busy by reference and does nothing until the busy text has been shown. It has to be
    // called by hand on each way out after that point, or the form would go on showing the text.
    const auto restore = [&form, &busy] {
        if (!busy)
            return;
        form.showBusy(QString());
        form.processEvents();
    };
    try {
        db::Database& reports = *m_in.reports;
        db::Database& meet = *m_in.meet;
        db::Transaction transaction(reports);
        {
            ParametersRow parameters(reports);
            if (!FillReportParameters(parameters, u"B"_s, 11, m_in.header, labels)) {
                m_prompt.message(u"Problem entering report parameters !"_s);
                return MedalCountOutcome::ParametersFailed;
            }
            parameters.set(u"rept_title"_s, title);
            parameters.set(u"sep_pages"_s, o.separatePages);
            parameters.save();
        }
        form.showBusy(u"Creating Report...Please wait..."_s);
        form.processEvents();
        busy = true;
        reports.execute(u"DELETE FROM medalcount"_s);

        TeamMedals medals;
        QHash<qint64, db::Row> teams;
        // Reading and counting have a handler of their own, which reports CountFailed; failures
        // outside it reach the outer handler and end as Failed.
        try {
            QHash<qint64, db::Row> athletes, events;
            for (const db::Row& a : meet.select(u"SELECT Ath_no, Team_no, Ath_Sex FROM Athlete"_s))
                athletes.insert(a.toLong(u"Ath_no"_s), a);
            for (const db::Row& e : meet.select(u"SELECT Event_ptr, Event_gender FROM Event"_s))
                events.insert(e.toLong(u"Event_ptr"_s), e);
            for (const db::Row& t : meet.select(u"SELECT Team_no, Team_name FROM Team"_s))
                if (!teams.contains(t.toLong(u"Team_no"_s)))
                    teams.insert(t.toLong(u"Team_no"_s), t);
            const QString medalRows = u" WHERE (fin_place > 0 AND fin_place < 4) OR (fin_jdplace > 0 AND fin_jdplace < 4)"_s;
            CountMedals(medals, meet.select(u"SELECT Ath_no, Fin_place, Fin_jdplace FROM Entry"_s + medalRows), u"I"_s,
                        athletes, events);
            CountMedals(medals,
                        meet.select(u"SELECT Team_no, Rel_sex, Event_ptr, Fin_place, Fin_jdplace FROM Relay"_s + medalRows),
                        u"R"_s, athletes, events);
        } catch (const std::exception& e) {
            m_prompt.error(u"Error in Counting Medals: "_s + FailureDescription(e));
            restore();
            return MedalCountOutcome::CountFailed;
        }
        if (medals.teamCount == 0) {
            // The commit keeps the new parameters and the emptied medalcount table, although
            // nothing is printed.
            transaction.commit();
            m_prompt.message(u"No teams have any medal places !"_s);
            restore();
            return MedalCountOutcome::NoMedals;
        }
        GridArray& m = medals.rows;
        std::vector<int> order;
        QHash<int, QString> names;
        for (int r = 1; r <= medals.teamCount; ++r) {
            // Block 0 (combined) reads columns 1 to 3 into key 10, block 1 (women) 4 to 6 into 11,
            // block 2 (men) 7 to 9 into 12. Counts of 2, 0 and 5 give "000200000005".
            for (int block = 0; block < 3; ++block)
                m.set(r, 10 + block, MedalKey(cell(m, r, 1 + 3 * block), cell(m, r, 2 + 3 * block), cell(m, r, 3 + 3 * block)));
            const auto team = teams.constFind(cell(m, r, 0));
            // A team number without a Team row gets no place in the order, so its medals do not
            // appear in the report.
            if (team != teams.constEnd()) {
                names.insert(r, common::CaseName(team->text(u"Team_name"_s), true, false).trimmed());
                order.push_back(r);
            }
        }
        // The titles must stay in the order of the grid's blocks and of the genders option, since
        // one index serves all three.
        const QString blockTitles[3] = {
            labels.label(u"l_Combined"_s) + u": "_s + labels.label(u"l_Men"_s) + u" + "_s + labels.label(u"l_Women"_s),
            labels.label(u"l_Women"_s), labels.label(u"l_Men"_s)};
        ReportRowWriter rows(reports, u"medalcount"_s);
        // Runs on from block to block, so the rows of a later block sort after those of an earlier
        // one.
        qint64 sequence = 0;
        for (int block = 0; block < 3; ++block) {
            if (!o.genders[size_t(block)])
                continue;
            // Most golds first, then silvers, then bronzes; equal counts by team name.
            std::vector<int> ranked = order;
            std::stable_sort(ranked.begin(), ranked.end(), [&](int x, int y) {
                const QString kx = m.text(x, 10 + block), ky = m.text(y, 10 + block);
                if (kx != ky)
                    return kx > ky;
                return QString::compare(names.value(x), names.value(y), Qt::CaseInsensitive) < 0;
            });
            for (int r : ranked) {
                const qint64 gold = cell(m, r, 1 + 3 * block), silver = cell(m, r, 2 + 3 * block),
                             bronze = cell(m, r, 3 + 3 * block);
                // A team with women's medals only is in the order too, but has nothing to show in
                // the men's block.
                if (gold + silver + bronze == 0)
                    continue;
                rows.start();
                rows.setValue(u"Score_seq"_s, ++sequence);
                rows.setText(u"page_title"_s, blockTitles[block]);
                rows.setText(u"team_name"_s, names.value(r));
                rows.setText(u"gold_cnt"_s, QString::number(gold));
                rows.setText(u"silver_cnt"_s, QString::number(silver));
                rows.setText(u"bronze_cnt"_s, QString::number(bronze));
                rows.setText(u"total_cnt"_s, QString::number(gold + silver + bronze));
                rows.store();
            }
        }
        transaction.commit();

        const bool printed = PrintRunRows(m_in, {.templateName = u"zorvmedalcount"_s, .windowTitle = title}, m_prompt);
        restore();
        return printed ? MedalCountOutcome::Printed : MedalCountOutcome::PrintFailed;
    } catch (const std::exception& e) {
        m_prompt.message(u"Error: "_s + errors::failureOfCommand(u"Medal Count"_s, e));
        restore();
        return MedalCountOutcome::Failed;
    }
}

} // namespace

MedalCountOutcome MedalCountRun::cmdOk_Click(const MedalCountInputs& inputs)
{
    // The run lets the form process events, so OK can be clicked again before it ends; the running
    // flag and the Ignored outcome are handed over for that case.
    return RunOneAtATime(m_running, MedalCountOutcome::Ignored, [&inputs] {
        MedalRun run(inputs);
        return run.execute();
    });
}

} // namespace velmora::reports
