/*
 * Takes the marks of one field event flight from its FieldLynx file into the database and the open
 * round. GetFieldMarks finds the file, lets ReadFieldResultLines check it, and turns the usable
 * lines into FieldLine records before it opens the transaction, so questions and refused headers
 * come while nothing is stored. With a named athlete in the flight, lines are matched by position
 * and go through shownLine to the round's rows in memory as well; with none, they are matched by
 * competitor number and written to the database alone. Placing comes last, after the commit.
 */
#include "devices/GetMarks.h"

#include "common/HeatArray.h"
#include "common/HeatAssignments.h"
#include "common/MarkDisplay.h"
#include "common/MarkEntry.h"
#include "common/ProgramTexts.h"
#include "common/RoundCounts.h"
#include "common/SeedMarks.h"
#include "common/TextHelpers.h"
#include "common/WindReadings.h"
#include "common/XArraySort.h"
#include "database/MeetSession.h"
#include "database/session/ProgramSettings.h"
#include "devices/FieldResults.h"
#include "devices/GetTimes.h"
#include "devices/GetTimesRows.h"
#include "devices/TrackResults.h"
#include "platform/db/Database.h"
#include "run/FieldSeriesHorizontal.h"
#include "run/FieldSeriesVertical.h"
#include "run/ResultEntry.h"
#include "run/RunRound.h"

#include <QFileInfo>

#include <vector>

namespace velmora::devices {

using namespace Qt::StringLiterals;
namespace H = common::HeatColumn;
namespace F = FieldResColumn;

namespace {

// One attempt of a horizontal event as its series row takes it.
struct AttemptRow {
    // The entry stays in the list although it gets no row, because an attempt's number is its
    // index plus one.
    bool skipped = false; // "DNS": no row
    // Zero for a mark word and for a mark the parser refuses or reads as zero or less; such a row
    // is still stored.
    float value = 0;
    QString status = u" "_s;
    QString wind = u" "_s;
};

// What one matched result line stores.
struct FieldLine {
    qint64 athNo = 0;
    int row = 0;      // the round's row (position matching), 0 by competitor number
    int position = 0;
    float best = 0;
    QString status = u" "_s;
    bool windGiven = false;
    QString wind;
    std::vector<AttemptRow> attempts; // horizontal events
    QStringList codes;                // vertical jumps
};

// The comparison is exact, letter case included; text that is not one of these words goes to the
// mark parser as a measured mark.
bool isMarkWord(const QString& mark)
{
    return mark == u"DNS"_s || mark == u"P"_s || mark == u"F"_s || mark == u"N"_s || mark == u"NM"_s;
}

// Reads a horizontal event's attempts: each mark once through the mark parser (its messages and
// range question come now, before anything is stored), the best mark, its status and wind.
void readAttempts(const QList<FieldAttempt>& attempts, const QString& measure, const run::OpenRound& round,
                  const common::SystemFormats& pointFormats, const common::MeetServices& services, ui::Prompt& prompt,
                  FieldLine& line)
{
    // Starts as the text for "no wind given", so a line without a measured mark still yields a
    // wind reading when the event records one per attempt.
    QString bestWind = u"-0.0"_s;
    // Set at the first DNS. Later attempts are still read and get their rows, but no longer change
    // the line's best mark or status.
    bool stopped = false;
    for (const FieldAttempt& attempt : attempts) {
        AttemptRow row;
        const QString& mark = attempt.mark;
        if (mark == u"DNS"_s) {
            row.skipped = true;
            // A DNS replaces a status left by earlier attempts: "F" then "DNS" gives "S", unless a
            // mark was measured before it, which line.best settles after the loop.
            if (!stopped)
                line.status = u"S"_s;
            stopped = true;
        } else if (isMarkWord(mark)) {
            // NM is stored as N; P, F and N are stored as they stand.
            row.status = mark == u"NM"_s ? u"N"_s : mark;
            // A foul outranks a no-mark whatever their order, and a pass changes nothing: "N",
            // "F", "P" ends as "F", while "P", "P" leaves the blank status.
            if (!stopped && mark == u"F"_s)
                line.status = u"F"_s;
            else if (!stopped && mark != u"P"_s && line.status != u"F"_s)
                line.status = u"N"_s;
        } else {
            bool valid = true;
            // A fresh copy for each attempt, so that a change made to it during one parse cannot
            // reach the next attempt or the measure that is stored.
            QString fileMeasure = measure;
            QString ignored;
            const float value = common::ParseMarkEntry(mark, valid, fileMeasure, 0, ignored, round.kind, true, true,
                                                       false, services, prompt);
            row.value = valid && value > 0 ? value : 0.0f;
            // The comparison is strict, so with two equal marks the first one's wind stays: 6.50
            // with wind 1.0, then 6.50 with wind 0.3, keeps 1.0.
            if (!stopped && row.value > line.best) {
                line.best = row.value;
                if (round.windPerAttempt)
                    bestWind = attempt.wind;
            }
        }
        // A pass, foul or no-mark hands a blank to the wind parser, so its row does not take the
        // wind field of the file. When the parser refuses the reading, the row keeps the blank it
        // started with.
        if (round.windPerAttempt && !row.skipped) {
            QString reading;
            if (common::ParseWindEntry(row.status == u" "_s ? attempt.wind : u" "_s, reading, false, pointFormats,
                                       prompt))
                row.wind = reading;
        }
        line.attempts.push_back(row);
    }
    // One measured mark clears the status that fouls, no-marks or a later DNS left, so status and
    // best mark cannot contradict each other.
    if (line.best > 0)
        line.status = u" "_s;
    // The line's own wind is that of its best attempt. If it is refused, windGiven stays false and
    // the wind already stored is left alone.
    if (round.windPerAttempt) {
        QString reading;
        if (common::ParseWindEntry(bestWind, reading, false, pointFormats, prompt)) {
            line.windGiven = true;
            line.wind = reading;
        }
    }
}

// The result line the shown flight's row gets from a file's line.
run::ResultLine shownLine(const run::OpenRound& round, int row, const FieldLine& line, bool vertical,
                          const QString& measure, const common::MeetServices& services)
{
    run::ResultLine result;
    result.value = line.best;
    // The file does not decide on disqualification here; the flag is carried over from the row in
    // memory.
    result.disqualified = round.rows.boolean(row, H::Disqualified);
    QString status = round.rows.text(row, H::Status);
    if (status.isEmpty())
        status = u" "_s;
    // A measured mark replaces an earlier status such as S or N with a blank but keeps Q, so a
    // disqualified athlete stays so when the marks are fetched again.
    if (line.best > 0) {
        if (status != u"Q"_s)
            status = u" "_s;
        result.shown = common::FormatMark(line.best, u"F"_s, measure, round.kind, status, false, false, false, false,
                                          services);
    } else if (line.status == u"S"_s) {
        result.shown = u"DNS"_s;
        status = u"S"_s;
    } else if (line.status == u"N"_s) {
        result.shown = vertical ? u"NH"_s : u"ND"_s;
        status = u"N"_s;
    } else if (line.status == u"F"_s) {
        result.shown = u"FOUL"_s;
        status = u"F"_s;
    } else {
        // Reached without a mark and without a status from the file, as when all attempts were
        // passes: the shown mark becomes blank and the row keeps the status it had.
        result.shown = u" "_s;
    }
    result.status = status;
    return result;
}

} // namespace

// False is returned before the transaction begins, with nothing stored. True is returned after a
// commit and also after a failed store, so it tells the caller to refresh, not that the marks were
// saved.
bool GetFieldMarks(database::MeetSession& session, const database::ProgramSettingsRecord& settings,
                   GetTimesRequest& request, const QString& designation)
{
    run::OpenRound& round = request.round;
    run::PlacingState& state = request.state;
    ui::Prompt& prompt = session.prompt();
    const common::MeetServices& services = session.services();
    const common::HeatArray heatRows = run::BuildHeatArray(round.rows, request.heat);
    // Decided once from the flight's rows and kept to the end, since matching, storing and placing
    // all branch on it.
    const bool byNumber = !AnyNamedRow(heatRows);
    FieldFileFacts facts;
    facts.designation = designation;
    facts.ordinal = common::RoundOrdinal(round.roundLetter, round.rounds, round.multPtr, round.multiEventNo);
    facts.heat = request.heat;
    facts.kind = round.kind;
    facts.resultMeasure = state.resultMeasure;
    facts.heatRows = heatRows;

    QString path;
    // This timer kind searches a shared folder set in the program settings; any other kind expects
    // the file in the meet database's folder under the serial link's name.
    if (settings.FieldTimerKind == u"FLYNXF"_s) {
        path = FindSharedResultFile(settings.FieldTimerFolder, u"lff"_s, facts.designation, facts.ordinal,
                                    facts.heat);
        if (path.isEmpty()) {
            prompt.message(u"Field Results file not found."_s);
            return false;
        }
    } else {
        path = SerialFieldResultFilePath(session.MeetDatabaseFolder(), facts.designation, facts.ordinal, facts.heat);
        if (!QFileInfo(path).isFile()) {
            prompt.message(u"Results file not available."_s);
            return false;
        }
    }
    QStringList fileLines;
    QString error;
    if (!ReadDeviceResultFile(path, &fileLines, &error)) {
        prompt.message(u"Error getting results, "_s + error);
        return false;
    }
    FieldFileRead read = ReadFieldResultLines(fileLines, facts, services, prompt);
    // A notice does not stop the command, whereas a refusal does, so both are looked at in this
    // order.
    if (!read.notice.isEmpty())
        prompt.message(read.notice);
    if (!read.refusal.isEmpty()) {
        prompt.message(read.refusal);
        return false;
    }
    // A mismatch can be accepted in the alert and the command then goes on. A display-only request
    // ends in this block whatever the alert answers, so it cannot reach the store.
    if (!read.positionsMatch || request.displayOnly) {
        if (!request.showAlert) {
            prompt.message(common::NotCompletedMessage());
            return false;
        }
        // This reorders the very rows that are matched below. The Line column still ties each row
        // to its line in the file.
        common::XArraySort().Sort(read.rows, F::SortKey);
        DownloadAlert alert;
        alert.rows = &read.rows;
        alert.indRel = round.indRel;
        alert.message1 = request.displayOnly ? u" "_s : u"Position assignments do not match"_s;
        alert.message2 = u"Contents of FieldLynx data"_s;
        alert.heatName = u"Event "_s + request.listedNumber + u" Heat "_s + QString::number(request.heat)
                         + u" Round "_s + QString::number(facts.ordinal);
        alert.displayOnly = request.displayOnly;
        if (!request.showAlert(alert) || request.displayOnly)
            return false;
    }

    // Every line is matched and read before anything is written.
    common::SystemFormats pointFormats = services.formats();
    // Set on a local copy, so marks, winds and bar heights from the file are read with a point
    // while the program's own formats keep the computer's separator.
    pointFormats.decimalPoint = true;
    // Governs the bar heights and clearance codes of a vertical jump. With measure E these are
    // left out, but the best height is still stored, as are the attempts of a horizontal event.
    const bool seriesStored = read.measure != u"E"_s;
    db::Database& meet = session.MeetDatabase();
    const NumberModeFacts numberFacts = LoadNumberModeFacts(meet, round);
    std::vector<FieldLine> lines;
    int lastPosition = 0;
    for (int r = read.rows.firstRow(); r <= read.rows.lastRow() && read.rows.rowCount() > 0; ++r) {
        FieldLine line;
        line.position = FileWholeNumber(read.rows.text(r, F::Position));
        // Taken before the matching, so a last line that finds no athlete still counts towards the
        // flight's number of positions.
        lastPosition = line.position;
        if (byNumber) {
            const int compNo = FileWholeNumber(read.rows.text(r, F::CompNo));
            // Number 0 means none and is not looked up. A line whose number finds no athlete is
            // passed over without a message.
            const auto athlete = compNo == 0 ? std::nullopt : AthleteOfNumber(meet, compNo, numberFacts.gender);
            if (!athlete)
                continue;
            line.athNo = *athlete;
        } else {
            line.row = run::RoundRowOfLane(round.rows, request.heat, line.position);
            // Row 0 means the flight has no such position. A position without a name is passed
            // over too, which happens when the user accepted a mismatch.
            if (line.row == 0 || round.rows.text(line.row, H::Name).trimmed().isEmpty())
                continue;
            line.athNo = common::leadingNumber(round.rows.value(line.row, H::Competitor));
            // A named row must also have its entry in the database; without one the line is
            // dropped here, before the transaction.
            if (!common::FindEntryRecord(meet, u"I"_s, qint32(line.athNo), round.eventPtr, 0, round.multPtr))
                continue;
        }
        const int lineNumber = FileWholeNumber(read.rows.text(r, F::Line));
        QStringList fields;
        int count = 0;
        if (lineNumber < 2 || lineNumber > read.lines.size()
            || !common::SplitDelimitedLine(read.lines.at(lineNumber - 1), fields, count, u","_s, false) || count < 8)
            continue;
        if (read.vertical) {
            // Capped at the number of bar heights, which keeps the index of a code valid for the
            // heights and for the centimetre list built from them.
            line.codes = ClearanceCodes(fields, count, int(read.heights.size()));
            const int best = BestClearance(line.codes, line.status);
            line.best = best >= 0 ? read.heights.at(best).mark : 0.0f;
        } else {
            readAttempts(HorizontalAttempts(fields, count), read.measure, round, pointFormats, services, prompt, line);
        }
        lines.push_back(line);
    }
    int positionCount = round.lanes;
    // The event list's count in column 14 takes precedence over the round's own lane count when
    // the list has a row for this event.
    if (state.eventList && state.eventListRow >= 1 && state.eventListRow <= state.eventList->lastRow())
        positionCount = int(common::leadingNumber(state.eventList->value(state.eventListRow, 14)));
    // Positions can outgrow the count only in number mode, where the file supplies them: with 16
    // positions and a last line at 18, the count is raised to 18.
    const bool raisePositions = byNumber && lastPosition > positionCount;

    try {
        db::Transaction transaction(meet);
        // Checked inside the transaction and before the first write, so a lost lock ends in the
        // catch block with nothing committed.
        run::CheckRoundLockHeld(session, round);
        run::VerticalSeries vertical(meet, services, prompt);
        vertical.EvtPtr = round.eventPtr;
        vertical.MultiPtr = round.multPtr;
        vertical.RndLtr = round.roundLetter;
        vertical.FlightNo = request.heat;
        run::HorizontalSeries horizontal(meet, services, prompt);
        horizontal.EvtPtr = round.eventPtr;
        horizontal.MultiPtr = round.multPtr;
        horizontal.RndLtr = round.roundLetter;
        QList<int> centimetres;
        // Keeps the order of read.heights, because the code at index k of a line belongs to the
        // height at index k here.
        for (const BarHeight& height : read.heights)
            centimetres << run::HeightCentimetres(height.text, pointFormats);
        if (read.vertical && seriesStored)
            vertical.StoreBarHeights(centimetres);
        const QString prefix = common::RoundFieldPrefix(round.roundLetter);
        const bool scored = round.roundLetter == u"F"_s && round.multPtr > 0 && state.multiTable != u"3"_s;
        for (const FieldLine& line : lines) {
            if (byNumber) {
                const db::Row entry = EntryRowOfAthlete(meet, round, line.athNo, numberFacts, false);
                QStringList names{prefix + u"heat"_s, prefix + u"lane"_s, prefix + u"Time"_s, prefix + u"course"_s,
                                  prefix + u"stat"_s};
                QVariantList values{request.heat, line.position, line.best, read.measure, line.status};
                const run::DerivedResults derived = DeriveForAthlete(round, state, line.athNo, line.best, services);
                // Age grade, percent, points and wind add their columns only when there is a
                // value; otherwise what the row already holds stays.
                if (derived.ageGraded) {
                    names << prefix + u"agegrade"_s << prefix + u"percent"_s;
                    values << *derived.ageGraded << *derived.percent;
                }
                if (scored && derived.points) {
                    names << u"Fin_points"_s;
                    values << *derived.points;
                }
                if (line.windGiven) {
                    names << prefix + u"wind"_s;
                    values << line.wind;
                }
                run::UpdateRoundRow(meet, round, entry, names, values, state.multiUser);
            } else {
                run::StoreResultLine(session, round, line.row,
                                     shownLine(round, line.row, line, read.vertical, read.measure, services), state);
                if (line.windGiven) {
                    round.rows.set(line.row, H::Wind, line.wind);
                    // The wind has its own update because the result line built by shownLine does
                    // not carry it.
                    if (const auto entry = common::FindEntryRecord(meet, u"I"_s, qint32(line.athNo), round.eventPtr,
                                                                   0, round.multPtr))
                        run::UpdateRoundRow(meet, round, *entry, {prefix + u"wind"_s}, {line.wind}, state.multiUser);
                }
            }
            if (read.vertical) {
                for (qsizetype k = 0; seriesStored && k < line.codes.size(); ++k)
                    vertical.StoreHeightCode(line.athNo, centimetres.at(k), line.codes.at(k), true);
            } else {
                // Numbers follow the place in the line: a mark, a DNS and another mark are stored
                // as attempts 1 and 3.
                for (size_t k = 0; k < line.attempts.size(); ++k) {
                    const AttemptRow& attempt = line.attempts.at(k);
                    if (!attempt.skipped)
                        horizontal.store(line.athNo, int(k + 1),
                                         {u"Res_dist"_s, attempt.value, u"Res_stat"_s, attempt.status, u"Res_wind"_s,
                                          attempt.wind});
                }
            }
        }
        if (raisePositions) {
            // A final counts its positions in its own column only if the event has more than one
            // round; a single-round final uses the preliminary column.
            const bool final = round.roundLetter == u"F"_s && round.rounds > 1;
            meet.execute(u"UPDATE Event SET "_s + (final ? u"Num_finlanes"_s : u"Num_prelanes"_s)
                             + u" = ? WHERE Event_ptr = ?"_s,
                         {lastPosition, round.eventPtr});
        }
        transaction.commit();
    } catch (const std::exception& e) {
        prompt.message(u"Error getting results, "_s + ErrorText(e));
        return true; // the rows in memory may have changed: the caller reads the round again
    }
    // Done after the commit, so a failed store leaves the list's count as it was.
    if (raisePositions && state.eventList)
        state.eventList->set(state.eventListRow, 14, QString::number(lastPosition));
    // Number mode wrote to the database without touching the rows in memory, so the round has to
    // be opened again before placing; otherwise the rows in memory are already up to date.
    if (byNumber)
        ReopenAndPlace(session, request);
    else
        run::PlaceAfterResult(session, round, state);
    return true;
}

} // namespace velmora::devices
