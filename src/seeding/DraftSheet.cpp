/*
 * Builds the draft sheet of a round as fixed-width text lines and stores them in the report
 * database. WriteDraftSheet leads the way: it fills the report parameters, reads the round's lane
 * rule and alley names from the meet, has the lines and the title made, and then replaces the
 * contents of resultsplain. Making the lines and the title touches no database. Event, round and
 * title come from the first row of the heats, so the array must hold a single round of a single
 * event.
 */
#include "seeding/DraftSheet.h"

#include "common/EventRowReader.h"
#include "common/LaneOrders.h"
#include "common/TextHelpers.h"
#include "platform/db/Database.h"
#include "common/Names.h"
#include "database/MeetSession.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"
#include "reports/LanguageLabels.h"
#include "reports/PlainTextLines.h"
#include "reports/ReportParameters.h"
#include "reports/ReportPrinting.h"

#include <algorithm>

namespace velmora::seeding {

using namespace common::HeatColumn;

namespace {

// A longer text keeps its first characters.
QString left(const QString& text, int width)
{
    return text.leftJustified(width, QLatin1Char(' '), true);
}

// A longer text keeps its last characters.
QString right(const QString& text, int width)
{
    // Truncating with rightJustified would keep the first characters, so the long case is handled
    // separately: "1234567" at width 6 gives "234567".
    return text.size() > width ? text.right(width) : text.rightJustified(width, QLatin1Char(' '));
}

// Goes through a double, so "3.0" is read as 3 and a fraction is cut off. Text that is no number
// gives 0, which the callers treat as no lane or no competitor.
int whole(const QString& text)
{
    return int(text.trimmed().toDouble());
}

} // namespace

QString DraftSheetTitle(const common::HeatArray& heats, const reports::MainLanguageLabels& labels)
{
    if (heats.rowCount() == 0)
        return QString();
    const int r = heats.firstRow();
    // The word "Event" is the chosen language's, as on every other printout's event heading.
    return labels.label(QStringLiteral("l_event")) + QLatin1Char(' ') + heats.text(r, EventNumber) + QLatin1Char(' ')
           + heats.text(r, Title) + QLatin1Char(' ') + heats.text(r, RoundLabel);
}

QList<DraftLine> DraftSheetLines(const common::HeatArray& heats, const DraftSheetRound& round,
                                 const reports::MainLanguageLabels& labels)
{
    QList<DraftLine> lines;
    if (heats.rowCount() == 0)
        return lines;
    const QString roundLetter = heats.text(heats.firstRow(), Round).trimmed();
    // Only these two lane rules on the track get designations and a new row order; otherwise the
    // rows print in the order of the array.
    const bool alleyStart = round.trkField == QLatin1String("T")
                            && (round.laneRule == QLatin1String("D") || round.laneRule == QLatin1String("E"));
    const bool custom = round.laneRule == QLatin1String("E");
    // At least 1, because the group and position below are found by dividing by it.
    const int alleys = qMax(1, round.alleys);

    // Alley designations, and the order of the rows: by heat, then alley, then group.
    QList<int> order;
    // Keyed by the row number in the heats, not by place in `order`, so the sort below does not
    // disturb it.
    QHash<int, QString> designation;
    for (int r = heats.firstRow(); r <= heats.lastRow(); ++r)
        order.append(r);
    if (alleyStart) {
        QHash<int, QString> sortKey;
        for (const int r : order) {
            const int lane = whole(heats.text(r, Lane));
            QString name;
            // The heat leads the key, so sorting cannot mix heats. The heading logic further down
            // relies on the rows of a heat standing together.
            QString prefix = common::HeatKey(whole(heats.text(r, Heat)));
            if (custom) {
                // Alley names exist for lanes 1 to 160 only.
                if (lane >= 1 && lane <= 160 && lane <= round.alleyNames.size())
                    name = round.alleyNames.at(lane - 1);
                // Filled with zeros to three places so that short and long names compare alike:
                // "B" becomes "00B" and "12" becomes "012". The capitals serve the sort alone; the
                // name prints as it was entered.
                prefix += common::PadLeft(name.trimmed().toUpper(), 3, QStringLiteral("0"));
            } else if (lane >= 1) {
                const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
                // Lanes are dealt out across the alleys, one group after another. With 4 alleys,
                // lane 6 gives group (3 + 6) / 4 = 2, letter B, and position 6 % 4 = 2, the second
                // alley name. Lane 8 leaves no remainder and so takes position 4 of the same
                // group.
                const int group = (alleys - 1 + lane) / alleys;
                const int position = lane % alleys == 0 ? alleys : lane % alleys;
                // A position without a name, or a group past 26, drops just its own part, so
                // neither index leaves its list.
                name = (position <= round.alleyNames.size() ? round.alleyNames.at(position - 1).trimmed() : QString())
                       + (group >= 1 && group <= 26 ? QString(letters.at(group - 1)) : QString());
                prefix += common::PadLeft(name, 4, QStringLiteral("0"));
            }
            designation.insert(r, name.isEmpty() ? QStringLiteral(" ") : name);
            // The row's own sort key decides between rows of the same alley, and the stable sort
            // keeps the array's order where even that is equal.
            sortKey.insert(r, prefix + heats.text(r, SortKey));
        }
        std::stable_sort(order.begin(), order.end(),
                         [&sortKey](int a, int b) { return sortKey.value(a) < sortKey.value(b); });
    }

    if (!round.advancement.trimmed().isEmpty())
        lines.append({4, QStringLiteral("     ") + round.advancement});
    // The heading follows the widths of a track or field row with a four-character lane: 4, 6, 2,
    // 30, 2, 25, 12 and 11, together 92. A width changed here must be changed in the row loop too.
    QString heading = QStringLiteral("    ") + right(labels.label(QStringLiteral("l_compnum")).left(6).trimmed(), 6)
                      + QStringLiteral("  ") + left(labels.label(QStringLiteral("l_name")), 30) + QStringLiteral("  ")
                      + left(labels.label(round.teamWord == QLatin1String("School") ? QStringLiteral("l_school")
                                                                                    : QStringLiteral("l_team")),
                             25);
    if (round.trkField == QLatin1String("T"))
        heading += right(labels.label(QStringLiteral("l_time")), 12);
    else if (round.trkField == QLatin1String("F"))
        heading += right(labels.label(QStringLiteral("l_mark")), 12);
    heading += QString(11, QLatin1Char(' '));
    lines.append({4, heading, 1});
    // Takes its length from the heading, which is 12 characters shorter when the event is neither
    // track nor field.
    lines.append({0, QString(heading.size(), QLatin1Char('=')), 1});

    // Field events run in flights. On the track, round letter "F" makes the groups sections, and
    // other rounds use the word for heat.
    const QString groupLabel = round.trkField == QLatin1String("F") ? labels.label(QStringLiteral("l_flight"))
                               : round.trkField == QLatin1String("T") && roundLetter == QLatin1String("F")
                                   ? labels.label(QStringLiteral("l_section"))
                                   : labels.label(QStringLiteral("l_heat"));
    int previousHeat = 0;
    bool first = true;
    for (const int r : order) {
        const int heat = whole(heats.text(r, Heat));
        bool afterHeading = false;
        // `first` is needed because previousHeat starts at 0: without it, rows with heat 0 at the
        // top would get no heading.
        if (first || heat != previousHeat) {
            lines.append({2, QStringLiteral(" ") + groupLabel + QStringLiteral("  ") + QString::number(heat), 2});
            afterHeading = true;
        }
        first = false;
        previousHeat = heat;
        const QString lane = heats.text(r, Lane).trimmed();
        // Lane 6 with designation "2B" prints as "6-2B", set to the right in 8 places.
        QString text = alleyStart ? right(lane + QStringLiteral("-") + designation.value(r), 8) : right(lane, 4);
        const int competitor = whole(heats.text(r, CompNo));
        text += right(competitor == 0 ? QStringLiteral(" ") : QString::number(competitor), 6);
        text += QStringLiteral("  ");
        // The array may be too narrow to have a relay column, so its width is tested before the
        // cell is read. A relay shows the team's abbreviation where an athlete shows the age.
        const bool relay = heats.lastColumn() >= RelayNo && heats.text(r, RelayNo).trimmed().toDouble() > 0;
        text += left(heats.text(r, Name).trimmed() + QStringLiteral(" ")
                         + heats.text(r, relay ? TeamAbbr : AgeText).trimmed(),
                     30);
        text += QStringLiteral("  ");
        text += left(heats.text(r, TeamName), 25);
        text += right(heats.text(r, SeedShown), 12);
        text += QStringLiteral(" __________");
        lines.append({afterHeading ? 0 : 1, text});
    }
    return lines;
}

DraftSheetRound ReadDraftSheetRound(db::Database& meet, qint64 eventPtr, const QString& roundLetter,
                                    const QString& trkField, const QString& teamWord,
                                    const common::MeetServices& services)
{
    DraftSheetRound round;
    round.trkField = trkField;
    round.teamWord = teamWord;
    common::EventRoundDescription event;
    common::ReadEventRow(meet, qint32(eventPtr), 0, roundLetter, event, services);
    round.laneRule = event.laneRule;
    round.alleys = event.alleys;
    round.advancement = event.advanceText;
    // The alley names depend on the event as stored, not on the `trkField` passed in. For anything
    // but track the list stays empty.
    if (event.trackOrField != QLatin1String("T"))
        return round;
    if (round.laneRule == QLatin1String("D")) {
        QStringList order;
        common::GetAlleyOrder(order, round.alleys, meet);
        // Entry 0 is dropped so that the first alley stands at index 0, as DraftSheetLines expects
        // when it reads position - 1.
        round.alleyNames = order.mid(1);
    } else if (round.laneRule == QLatin1String("E")) {
        // One blank for each of the lanes 1 to 160, so a lane can be set by index and one without
        // a stored name stays blank.
        round.alleyNames = QStringList(160, QStringLiteral(" "));
        for (const db::Row& row : meet.select(
                 QStringLiteral("SELECT order_no, alley_name FROM CustomAlleys WHERE event_ptr = ?"), {eventPtr})) {
            const int lane = int(row.toDouble(QStringLiteral("order_no")));
            const QString name = row.text(QStringLiteral("alley_name")).trimmed();
            // The range test guards the index below. If two rows carry the same order number, the
            // one read later wins, and the query sets no order.
            if (lane >= 1 && lane <= 160 && !name.isEmpty())
                round.alleyNames[lane - 1] = name;
        }
    }
    return round;
}

// Works in two stages, parameters first and lines second. A failure in either is reported through
// the prompt and returned as false, so the caller need not show a message of its own.
bool WriteDraftSheet(database::MeetSession& session, reports::ReportPrintContext& printing,
                     const common::HeatArray& heats, const QString& trkField)
{
    ui::Prompt& prompt = session.prompt();
    if (!printing.ReportDatabase || heats.rowCount() == 0) {
        prompt.message(QStringLiteral("Problem entering report parameters !"));
        return false;
    }
    db::Database& reportDb = *printing.ReportDatabase;
    bool filled = false;
    try {
        const reports::ReportHeaderSettings header = reports::CurrentReportHeader(session, printing.PaperSize);
        reports::ParametersRow parameters(reportDb);
        filled = reports::FillReportParameters(parameters, QStringLiteral("B"), 9, header, printing.Labels);
        if (filled) {
            reports::SetPlainSheetParameters(parameters, QStringLiteral("Draft Sheet"));
            parameters.save();
        }
    } catch (const errors::Error&) {
        // An error while filling or saving is treated like a refusal, so both end in the one
        // message below.
        filled = false;
    }
    // A sheet under another report's header would be worse than none.
    if (!filled) {
        prompt.message(QStringLiteral("Problem entering report parameters !"));
        return false;
    }
    try {
        const int first = heats.firstRow();
        const qint64 eventPtr = qint64(heats.text(first, EventPtr).trimmed().toDouble());
        const QString roundLetter = heats.text(first, Round).trimmed();
        const DraftSheetRound round = ReadDraftSheetRound(session.MeetDatabase(), eventPtr, roundLetter, trkField,
                                                          session.MeetSettings().TeamWord, session.services());
        // Lines and title are complete before the transaction opens, so an error while reading the
        // meet leaves the stored lines untouched.
        const QList<DraftLine> lines = DraftSheetLines(heats, round, printing.Labels);
        const QString title = DraftSheetTitle(heats, printing.Labels);
        // Deleting the old lines and adding the new ones belong together; the commit comes only
        // after the last line has gone in.
        db::Transaction transaction(reportDb);
        reportDb.execute(QStringLiteral("DELETE FROM resultsplain"));
        float counter = 1;
        for (const DraftLine& line : lines) {
            reports::AddPlainTextLine(reportDb, counter, line.lookAhead, eventPtr, title, 1,
                                      heats.text(first, IndRel), heats.text(first, EventNumber), roundLetter,
                                      QStringLiteral("V"), QStringLiteral(" "), line.text, QStringLiteral(" "));
            // The level goes to the range from `counter` to `counter`, with the value it has after
            // the line was added. The loop does not step it, so this call must directly follow the
            // one that adds the line.
            if (line.headingLevel > 0)
                reports::SetPlainHeadingLevel(reportDb, 1, counter, counter, line.headingLevel);
        }
        transaction.commit();
    } catch (const errors::Error& error) {
        prompt.error(QStringLiteral("Error creating report: ") + error.text());
        return false;
    }
    return true;
}

} // namespace velmora::seeding
