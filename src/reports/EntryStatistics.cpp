/*
 * Builds a fixed-width text report of how many entries, relays and athletes the events of a meet
 * have, stores it line by line in resultsplain and prints it. The click handler saves the
 * parameters, empties the table, asks for the lines and stores them in one transaction, and prints
 * after the commit. The lines come from one pass over the events, with entries, relays, relay legs
 * and athlete sexes read into hashes beforehand. Two tallies, women and men, are shared by the
 * whole pass, so an athlete in three events is one athlete with three events.
 */
#include "reports/EntryStatistics.h"

#include "common/EventTitles.h"
#include "platform/errors/Error.h"
#include "reports/ReportRowWriter.h"
#include "platform/errors/WriteRefusal.h"


#include <vector>

namespace velmora::reports {

using namespace Qt::StringLiterals;

namespace {

// Right-aligned in n characters; a longer value keeps its rightmost n.
QString right(qint64 value, int n)
{
    const QString text = QString::number(value);
    return text.size() > n ? text.right(n) : text.rightJustified(n, u' ');
}

QString blanks(int n)
{
    return QString(n, u' ');
}

// An entry counts as competed when one of the four rounds has a status starting with F, Q, D or N,
// or a time above zero. The first hit ends the search; a row with neither in any round gives
// false.
bool competed(const db::Row& row)
{
    for (const QString& prefix : {u"Fin_"_s, u"Pre_"_s, u"Sem_"_s, u"Qtr_"_s}) {
        const QString status = row.text(prefix + u"stat"_s);
        // The empty test must come first, because at(0) needs at least one character.
        if (!status.isEmpty() && QStringView(u"FQDN").contains(status.at(0)))
            return true;
        if (row.toDouble(prefix + u"Time"_s) > 0)
            return true;
    }
    return false;
}

// In declaration mode Dec_stat alone decides: whatever is not exactly "D", blank included, is left
// out. Otherwise a set Scr_stat leaves the entry out, and so does a "Z" in one round's status,
// which is Fin_stat for a one-round event and Pre_stat for the others.
bool excluded(const db::Row& row, bool declarationMode, int rounds)
{
    if (declarationMode)
        return row.text(u"Dec_stat"_s) != u"D"_s;
    if (row.toBool(u"Scr_stat"_s))
        return true;
    return rounds == 1 ? row.text(u"Fin_stat"_s) == u"Z"_s : row.text(u"Pre_stat"_s) == u"Z"_s;
}

} // namespace

int AthleteTally::events() const
{
    int sum = 0;
    for (const auto& athlete : athletes)
        sum += athlete.second;
    return sum;
}

int AthleteTally::withEvents(int events) const
{
    int n = 0;
    for (const auto& athlete : athletes)
        n += athlete.second == events ? 1 : 0;
    return n;
}

void CountAthleteEvent(const QHash<qint64, QString>& sexes, AthleteTally& women, AthleteTally& men, qint64 athNo)
{
    const auto sex = sexes.constFind(athNo);
    if (sex == sexes.constEnd())
        return;
    AthleteTally& tally = sex.value() == u"M"_s ? men : women;
    const auto at = tally.index.constFind(athNo);
    if (at != tally.index.constEnd()) {
        ++tally.athletes[at.value()].second;
        return;
    }
    // The size is taken before the append, so it is the place the new athlete is about to get: 0
    // for the first, 1 for the second. Athletes must not be removed or reordered, or the stored
    // places would point at the wrong ones.
    tally.index.insert(athNo, int(tally.athletes.size()));
    tally.athletes.append({athNo, 1});
}

QString AverageEventsText(qint64 events, qint64 athletes, const common::SystemFormats& formats)
{
    if (athletes <= 0)
        return u"0"_s;
    // Whole numbers throughout, so no binary fraction can tip a tie. 7 events over 3 athletes give
    // 233 rest 1 and stay 2.33; 1 over 8 gives 12 rest 4, a tie on an even number, and stays 0.12;
    // 3 over 8 gives 37 rest 4, a tie on an odd one, and becomes 0.38.
    const qint64 scaled = events * 100;
    qint64 hundredths = scaled / athletes;
    const qint64 rest = scaled % athletes;
    if (2 * rest > athletes || (2 * rest == athletes && hundredths % 2 != 0))
        ++hundredths;
    QString text = QString::number(hundredths / 100);
    const qint64 fraction = hundredths % 100;
    if (fraction != 0) {
        // Padded to two digits first, so 205 hundredths become 2.05 and not 2.5; then one closing
        // zero goes, so 250 become 2.5.
        QString digits = QString::number(fraction).rightJustified(2, u'0');
        if (digits.endsWith(u'0'))
            digits.chop(1);
        text += formats.separatorInUse() + digits;
    }
    return text;
}

std::optional<QStringList> EntryStatisticsLines(db::Database& meet, bool declarationMode,
                                                const common::MeetServices& services)
{
    const std::vector<db::Row> events = meet.select(u"SELECT * FROM Event ORDER BY Event_no, Event_ltr"_s);
    if (events.empty())
        return std::nullopt;
    const QString roundFields = u", Scr_stat, Dec_stat, Fin_stat, Pre_stat, Sem_stat, Qtr_stat, Fin_Time, Pre_Time, "
                                u"Sem_Time, Qtr_Time FROM "_s;
    // Rows are grouped by event here so that the event loop needs no query of its own.
    QHash<qint64, std::vector<db::Row>> entries, relays;
    for (db::Row& row : meet.select(u"SELECT Event_ptr, Ath_no"_s + roundFields + u"Entry ORDER BY Event_ptr"_s))
        entries[row.toLong(u"Event_ptr"_s)].push_back(std::move(row));
    for (db::Row& row : meet.select(u"SELECT Event_ptr, Relay_no"_s + roundFields + u"Relay ORDER BY Event_ptr"_s))
        relays[row.toLong(u"Event_ptr"_s)].push_back(std::move(row));
    struct Leg {
        qint64 athNo;
        int position;
        QString round;
    };
    QHash<qint64, std::vector<Leg>> legs;
    for (const db::Row& leg : meet.select(u"SELECT Relay_no, Pos_no, Event_round, Ath_no FROM RelayNames"_s))
        legs[leg.toLong(u"Relay_no"_s)].push_back(
            {leg.toLong(u"Ath_no"_s), leg.toInt(u"Pos_no"_s), leg.text(u"Event_round"_s)});
    QHash<qint64, QString> sexes;
    for (const db::Row& athlete : meet.select(u"SELECT Ath_no, Ath_Sex FROM Athlete"_s))
        sexes.insert(athlete.toLong(u"Ath_no"_s), athlete.text(u"Ath_Sex"_s));

    QStringList lines;
    lines << (declarationMode ? u" Event# Entered Declared Competed Event Name"_s
                              : u" Event# Entered  Not SCR Competed Event Name"_s);
    lines << u" ====== ======= ======== ======== =========================================="_s;
    AthleteTally women, men;
    qint64 totalEntered = 0, totalExcluded = 0, totalCompeted = 0;
    // Stands in for an event without rows, so that the reference taken in the loop has a lasting
    // object to bind to and no vector is copied.
    static const std::vector<db::Row> none;
    for (const db::Row& event : events) {
        const qint64 eventPtr = event.toLong(u"Event_ptr"_s);
        const QString indRel = event.text(u"Ind_rel"_s);
        const bool relay = indRel == u"R"_s;
        const auto found = relay ? relays.constFind(eventPtr) : entries.constFind(eventPtr);
        const std::vector<db::Row>& rows = found == (relay ? relays.constEnd() : entries.constEnd()) ? none : found.value();
        if (rows.empty())
            continue;
        const int rounds = event.toInt(u"Event_rounds"_s);
        const QString legRound = rounds > 1 ? u"P"_s : u"F"_s;
        qint64 entered = 0, excludedCount = 0, competedCount = 0;
        for (const db::Row& row : rows) {
            ++entered;
            // An excluded entry gives its athletes no event, but it still counts as entered, and
            // as competed if it has a result. A relay gives one event to each athlete in positions
            // 1 to 4 of the chosen round; names in other positions count nothing.
            if (excluded(row, declarationMode, rounds)) {
                ++excludedCount;
            } else if (indRel == u"I"_s) {
                CountAthleteEvent(sexes, women, men, row.toLong(u"Ath_no"_s));
            } else if (relay) {
                for (const Leg& leg : legs.value(row.toLong(u"Relay_no"_s)))
                    if (leg.round == legRound && leg.position >= 1 && leg.position <= 4)
                        CountAthleteEvent(sexes, women, men, leg.athNo);
            }
            if (competed(row))
                ++competedCount;
        }
        totalEntered += entered;
        totalExcluded += excludedCount;
        totalCompeted += competedCount;
        const QString title = common::FormatEventTitle(
            event.text(u"Event_sex"_s), float(event.toDouble(u"Event_dist"_s)), event.text(u"Event_stroke"_s),
            event.toInt(u"Low_age"_s), event.toInt(u"High_age"_s), event.toInt(u"Div_no"_s), event.text(u"Res_Meas"_s),
            event.text(u"event_note"_s), event.text(u"Event_Type"_s), indRel, event.toInt(u"Relay_size"_s), false, false,
            false, services);
        const QString letter = event.text(u"Event_ltr"_s);
        // The widths are 1 blank, 5 for the number, 1 for the letter, 6, 8 and 9 for the counts, 4
        // blanks and 42 for the title, 76 in all. The totals line repeats them with 7 blanks in
        // place of number and letter, so a changed width must change in both.
        lines << u" "_s + right(event.toInt(u"Event_no"_s), 5) + (letter.isEmpty() ? u" "_s : letter.left(1))
                     + right(entered, 6) + right(entered - excludedCount, 8) + right(competedCount, 9) + blanks(4)
                     + title.left(42).leftJustified(42, u' ');
    }
    const int w = women.count(), m = men.count();
    lines << u" "_s + u"       =====   =====    ====="_s;
    QString totals = blanks(7) + right(totalEntered, 6) + right(totalEntered - totalExcluded, 8) + right(totalCompeted, 9)
                     + blanks(4);
    if (w > 0)
        totals += AverageEventsText(women.events(), w, services.formats()) + u" women average  "_s;
    if (m > 0)
        totals += AverageEventsText(men.events(), m, services.formats()) + u" men average"_s;
    lines << totals << u" "_s;
    if (declarationMode) {
        lines << blanks(26) + u"WOMEN DECLARED"_s + right(w, 8);
        lines << blanks(26) + u"MEN DECLARED  "_s + right(m, 8);
    } else {
        lines << blanks(24) + u"WOMEN NOT SCRATCHED"_s + right(w, 8);
        lines << blanks(24) + u"MEN NOT SCRATCHED  "_s + right(m, 8);
    }
    // Without athletes the breakdown would be a heading with nothing under it.
    if (w == 0 && m == 0)
        return lines;
    lines << u" "_s << blanks(36) + u"Women    Men"_s;
    // Numbers of events that nobody has are skipped. An athlete with more than 20 events is in the
    // counts and averages above but in no line here.
    for (int j = 1; j <= 20; ++j) {
        const int wj = women.withEvents(j), mj = men.withEvents(j);
        if (wj > 0 || mj > 0)
            lines << blanks(25) + right(j, 2) + u" Event"_s + (j == 1 ? u" :"_s : u"s:"_s) + right(wj, 6) + right(mj, 7);
    }
    return lines;
}

void AddTextLine(db::Database& reports, const QString& line)
{
    reports.execute(u"INSERT INTO resultsplain (text_line, item_type) VALUES (?, ?)"_s, {line, u"W"_s});
}

AdminReportOutcome AdminReportRun::cmdOk_Click(const AdminReportInputs& in)
{
    if (m_running)
        return AdminReportOutcome::Ignored;
    const RunInProgress running(m_running);
    ui::Prompt& prompt = *in.prompt;
    const QString title = in.labels->label(u"l_statistics"_s);
    // The template is looked for before the busy text appears, so this exit has nothing to
    // restore.
    if (!ReportTemplateFound(u"zorvsimplecourier"_s, prompt)) {
        return AdminReportOutcome::TemplateMissing;
    }
    ReportBusyForm& form = *in.form;
    form.showBusy(u"Creating Report...Please wait..."_s);
    form.processEvents();
    const auto restore = [&form] {
        form.showBusy(QString());
        form.processEvents();
    };
    try {
        db::Database& reports = *in.reports;
        {
            db::Transaction transaction(reports);
            {
                ParametersRow parameters(reports);
                if (!FillReportParameters(parameters, u"D"_s, 10, in.header, *in.labels)) {
                    prompt.message(u"Problem entering report parameters !"_s);
                    restore();
                    return AdminReportOutcome::ParametersFailed;
                }
                parameters.set(u"rept_title"_s, title);
                parameters.set(u"incl_datetime"_s, u"B"_s);
                parameters.save();
            }
            // Emptied before the lines are asked for, so a meet without events commits an empty
            // table with the new parameters and keeps no lines of an earlier run.
            reports.execute(u"DELETE FROM resultsplain"_s);
            const std::optional<QStringList> lines =
                EntryStatisticsLines(*in.meet, in.services->settings().use_declarationmethod, *in.services);
            if (!lines) {
                transaction.commit();
                prompt.message(u"No events have been set-up !"_s);
                restore();
                return AdminReportOutcome::NoEvents;
            }
            ReportRowWriter rows(reports, u"resultsplain"_s);
            for (const QString& line : *lines) {
                rows.start();
                rows.setText(u"text_line"_s, line);
                rows.setText(u"item_type"_s, u"W"_s);
                rows.store();
            }
            transaction.commit();
        }
        const bool printed = PrintRunRows(in, {.templateName = u"zorvsimplecourier"_s,
                                               .windowTitle = u"Administrative"_s}, prompt);
        restore();
        return printed ? AdminReportOutcome::Printed : AdminReportOutcome::PrintFailed;
    } catch (const std::exception& e) {
        prompt.message(u"Error: "_s + errors::failureOfCommand(u"Administrative"_s, e));
        restore();
        return AdminReportOutcome::Failed;
    }
}

} // namespace velmora::reports
