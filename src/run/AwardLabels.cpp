/*
 * Makes award labels for the open round and prints them together with labels left from earlier
 * uses. Each use adds its labels to a waiting store, copies the ones to print into the labelaward
 * table and runs the label report over that table. With the full-page preference on, only whole
 * pages are printed and the rest wait for a later use. Labels leave the store only after the
 * report has succeeded, so a failure loses none of them.
 */
#include "run/AwardLabels.h"

#include "common/TextHelpers.h"
#include "database/MeetSession.h"
#include "labels/LabelRun.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/Prompt.h"
#include "reports/LanguageLabels.h"
#include "reports/ReportParameters.h"
#include "reports/ReportPrinting.h"
#include "run/RunPreferences.h"
#include "platform/errors/WriteRefusal.h"

#include <QFileInfo>

#include <algorithm>

namespace velmora::run {

using namespace Qt::StringLiterals;

namespace {

// Padding makes text order agree with number order: "0002" sorts before "0010", whereas "2" would
// sort after "10".
QString zeros(qint64 number, int width)
{
    return common::PadLeft(QString::number(number), width, u"0"_s);
}

} // namespace

// Gathers the round's facts, has the labels made from them and returns them sorted by key. The
// list is empty when the event's row is gone or the round is neither individual nor relay.
QList<AwardLabel> BuildAwardLabelRows(db::Database& meet, db::Database& reportDb, const OpenRound& round,
                                      const AwardRoundFacts& facts, int awardType, int relayNames, bool dotMatrix,
                                      qint32 runNumber, std::optional<common::GridArray>& tags,
                                      const common::MeetServices& services, const reports::MainLanguageLabels& labels,
                                      ui::Prompt& prompt, const AwardPlaceRange& range)
{
    const common::MeetSettingsRecord& s = services.settings();
    const std::optional<db::Row> event = meet.selectFirst(u"SELECT * FROM Event WHERE Event_ptr = ?"_s, {round.eventPtr});
    if (!event || (round.indRel != u"I"_s && round.indRel != u"R"_s))
        return {};
    // The award places: the preferences' range, else the meet's number of awards, else its lanes.
    const auto awardPlaces = [&](int high, int awards) { return high > 0 ? high : awards > 0 ? awards : s.meet_numlanes; };

    labels::AwardRound r;
    r.awardType = awardType == 1 ? labels::AwardType::ByHeat : labels::AwardType::Standard;
    r.sortBy = labels::AwardSort::EventNumber;
    r.roundLetter = round.roundLetter;
    r.relay = round.indRel == u"R"_s;
    r.eventNumberText = facts.eventNumber;
    r.eventTitle = labels::AwardEventTitle(*event, round.indRel, facts.eventTitle, dotMatrix, services);
    r.heats = round.heatCount > 0 ? round.heatCount : LastRowHeat(round.rows);
    r.individualLow = range.individualLow;
    // With no upper place in the range and 8 awards in the meet settings the limit is 8; with
    // neither, it is the number of lanes.
    r.individualHigh = awardPlaces(range.individualHigh, s.indtopmany_awards);
    r.relayLow = range.relayLow;
    r.relayHigh = awardPlaces(range.relayHigh, s.reltopmany_awards);
    r.relayNames = std::clamp(relayNames, 0, 8);
    QDate day = s.Meet_start;
    // Session days count from 1, so day 1 is the start date and day 3 is two days later. With 0
    // the start date is used.
    if (facts.sessionDay > 0)
        day = day.addDays(facts.sessionDay - 1);
    r.sessionDate = reports::ShortDateText(day, services.formats());
    r.roundWord = labels::AwardRoundWord(round.roundLetter, labels);
    labels::LoadAwardRoundFacts(r, meet, reportDb, *event, round.rounds, round.multPtr, tags, services, prompt);

    QList<AwardLabel> made =
        labels::AwardLabelsOfRound(meet, r, round.multPtr, labels::TeamsByNumber(meet), services, labels);
    // The number of the use heads every key, so the labels of earlier uses print first.
    for (AwardLabel& label : made)
        label.key = zeros(runNumber, 4) + label.key;
    // A stable sort keeps labels with equal keys in the order they were made.
    std::stable_sort(made.begin(), made.end(), [](const AwardLabel& a, const AwardLabel& b) { return a.key < b.key; });
    return made;
}

// Does nothing while rescoring or while an earlier call is still at work. With printRemaining set
// it makes no new labels and prints all that are waiting, including a part page.
AwardOutcome cmdAwards_Click(AwardCommandContext& c, const RunAwardPreferences& prefs, PendingAwardLabels& pending,
                             bool& printRemaining, bool rescoring)
{
    if (rescoring || pending.running)
        return AwardOutcome::Skipped;
    database::MeetSession& session = c.session;
    ui::Prompt& prompt = session.prompt();
    // Counts uses, including those that stop early. Gaps do no harm, as the keys only need a
    // rising number.
    ++pending.runNumber;
    if (printRemaining && pending.labels.isEmpty()) {
        prompt.message(u"There are no remaining labels to print."_s);
        printRemaining = false;
        return AwardOutcome::NothingWaiting;
    }
    const labels::AwardStock& stock = labels::AwardStockOf(prefs.LabelType);
    const QString path = reports::reportTemplatePath(stock.templateName);
    if (!QFileInfo::exists(path)) {
        prompt.message(u"Can't find "_s + path);
        return AwardOutcome::TemplateMissing;
    }
    if (!c.printing.ReportDatabase) {
        prompt.message(u"Problem entering report parameters !"_s);
        return AwardOutcome::ParametersFailed;
    }
    db::Database& reportDb = *c.printing.ReportDatabase;

    // The destructor clears the running flag and ends the progress display on every return and
    // exception from here on. It may call show(false) without an earlier show(true), as when
    // filling the parameters fails.
    struct Running {
        PendingAwardLabels& p;
        const std::function<void(bool)>& show;
        ~Running()
        {
            p.running = false;
            if (show)
                show(false);
        }
    } running{pending, c.showCreating};
    pending.running = true;

    if (!labels::FillLabelReportParameters(session, c.printing, u"Award Labels"_s)) {
        prompt.message(u"Problem entering report parameters !"_s);
        return AwardOutcome::ParametersFailed;
    }
    if (c.showCreating)
        c.showCreating(true);

    // The caller's flag is cleared before the work starts, so the request counts once even if
    // printing fails. The copy steers the rest of the call.
    const bool remainder = printRemaining;
    printRemaining = false;
    if (!remainder) {
        try {
            std::optional<common::GridArray> tags;
            // If building throws, nothing has been added and the labels already waiting are
            // unchanged.
            pending.labels += BuildAwardLabelRows(session.MeetDatabase(), reportDb, c.round, c.facts, prefs.AwardType,
                                                  prefs.NumRelNames, stock.dotMatrix, pending.runNumber, tags,
                                                  session.services(), c.printing.Labels, prompt);
        } catch (const std::exception& e) {
            prompt.message(u"Error: "_s + errors::failureOfCommand(u"Award Labels"_s, e));
            return AwardOutcome::NoLabels;
        }
    }

    qsizetype toPrint = pending.labels.size();
    if (!remainder && prefs.PageFull) {
        // Whole-number division drops the part page: 70 labels at 30 a page give 60 to print and
        // 10 kept. The oldest labels stand first, so they are printed first.
        toPrint = pending.labels.size() / stock.perPage * stock.perPage;
        const qsizetype kept = pending.labels.size() - toPrint;
        // Not even one page is full. The table is emptied so it holds no labels of an earlier use,
        // and the new labels wait in the store; 10 labels at 30 a page are reported as needing 20
        // more.
        if (toPrint == 0) {
            reportDb.execute(u"DELETE FROM labelaward"_s);
            if (kept > 0 && prefs.WarnPageFull)
                prompt.message(u"Notice: Not enough labels to fill the page."_s + u"\r"_s + QString::number(kept)
                               + u" labels ready to print but need "_s + QString::number(stock.perPage - kept)
                               + u" more to fill the page."_s);
            return kept > 0 ? AwardOutcome::Held : AwardOutcome::NoLabels;
        }
    }
    // Clearing the table and filling it again form one transaction, committed only when every
    // label has been written.
    try {
        db::Transaction transaction(reportDb);
        reportDb.execute(u"DELETE FROM labelaward"_s);
        for (qsizetype i = 0; i < toPrint; ++i) {
            const AwardLabel& label = pending.labels.at(i);
            db::NewRow row = reportDb.addNew(u"labelaward"_s);
            for (int line = 0; line < 5; ++line)
                row.set(u"line_"_s + QString::number(line + 1), label.lines[std::size_t(line)]);
            row.set(u"sort_field"_s, label.key);
            row.update();
        }
        transaction.commit();
    } catch (const errors::Error& e) {
        prompt.message(u"Error: "_s + errors::failureOfCommand(u"Award Labels"_s, e));
        return AwardOutcome::PrintFailed;
    }
    // Checked after the table has been rewritten, so it is left empty when there is nothing to
    // print.
    if (toPrint == 0)
        return AwardOutcome::NoLabels;

    reports::ReportRun run;
    run.templateName = stock.templateName;
    run.windowTitle = u"Award Labels"_s;
    run.sortTable = u"labelaward"_s;
    run.useLabelPrinter = true;
    run.labelControl = true;
    // Method 1 opens the preview window; any other value goes to the printer.
    run.destination = prefs.PrintMethod == 1 ? report::Destination::Window : report::Destination::Printer;
    run.pdfFile = c.pdfFile;
    if (!reports::PrintReport(c.control, c.printing, run, prompt))
        return AwardOutcome::PrintFailed;
    // Only labels that went to the printer (or the preview) leave the store.
    pending.labels.remove(0, toPrint);
    return AwardOutcome::Printed;
}

} // namespace velmora::run
