/*
 * Fetches the results of the shown heat from the timing device's file and stores them. GetTimes
 * sends a track event to trackTimes and a field event to GetFieldMarks. trackTimes finds, reads
 * and checks the file, then picks storeTrackFile when the heat has named rows, or
 * storeTrackByNumber when it has none. Both read all lines and the wind before they open a
 * transaction, check the round's lock first inside it, and place the round after the commit. A
 * true result tells the caller that the round may differ from what is shown, even after an error.
 */
#include "devices/GetTimes.h"

#include "common/HeatArray.h"
#include "common/MarkDisplay.h"
#include "common/ProgramTexts.h"
#include "common/RoundCounts.h"
#include "common/SeedMarks.h"
#include "common/TextHelpers.h"
#include "common/WindReadings.h"
#include "common/XArraySort.h"
#include "database/MeetSession.h"
#include "database/session/ProgramSettings.h"
#include "devices/GetMarks.h"
#include "devices/GetTimesRows.h"
#include "devices/TrackResults.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "run/ResultEntry.h"
#include "run/RunRound.h"

#include <QFileInfo>

#include <cmath>
#include <map>

namespace velmora::devices {

using namespace Qt::StringLiterals;
namespace H = common::HeatColumn;
namespace T = TimerResColumn;

namespace {

// The text under which the device files know the event. The listed number serves as it is unless
// the meet shows alternate event numbers; then the event's own number and letter are looked up,
// with the listed number as fallback when the event has no record.
QString designationOf(database::MeetSession& session, const run::OpenRound& round, const QString& listedNumber)
{
    if (!session.MeetSettings().showAlternate_EventNumbers)
        return listedNumber;
    const auto row = session.MeetDatabase().selectFirst(u"SELECT Event_no, Event_ltr FROM Event WHERE Event_ptr = ?"_s,
                                                        {round.eventPtr});
    if (!row)
        return listedNumber;
    return EventDesignation(listedNumber, true, row->value(0).toInt(), row->value(1).toString());
}

// The result line a file's row gives the round's row, built on what the row holds (or on what
// an earlier line of the same file gave it).
run::ResultLine lineOf(const common::HeatArray& rows, int row, const run::ResultLine* earlier, float seconds,
                       const QString& placeText, const run::OpenRound& round, const run::PlacingState& state,
                       const common::MeetServices& services)
{
    run::ResultLine line;
    // An earlier line of the same file counts before the row in memory, because nothing has been
    // stored yet. If the first line for a lane disqualifies and the second brings a time of 11.20,
    // the result shows the time but keeps status Q and the flag.
    QString status = earlier ? earlier->status : rows.text(row, H::Status);
    if (status.isEmpty())
        status = u" "_s;
    bool disqualified = earlier ? earlier->disqualified : rows.boolean(row, H::Disqualified);
    QString shown;
    const QString word = StatusOfPlaceWord(placeText);
    if (seconds > 0) {
        shown = common::FormatMark(seconds, u"T"_s, state.resultMeasure, round.kind, u"Y"_s, false, false, false,
                                   false, services);
        // A time clears an earlier status but not a disqualification.
        if (status != u"Q"_s)
            status = u" "_s;
    } else {
        // Without a time the old shown result is blanked. A status word in the place field is
        // shown as the file spells it and sets the status; with no such word the previous status
        // stays.
        shown = u" "_s;
        if (!word.isEmpty() && word != u"Q"_s) {
            shown = placeText.trimmed();
            status = word;
        }
    }
    // Handled apart from the time, since a disqualified athlete may have one: the time then
    // remains the shown text, and DQ is put in only where that text would be blank.
    if (word == u"Q"_s) {
        disqualified = true;
        status = u"Q"_s;
        if (shown.trimmed().isEmpty())
            shown = u"DQ"_s;
    }
    line.value = seconds;
    line.status = status;
    line.shown = shown;
    line.disqualified = disqualified;
    return line;
}

// The heat's wind a track file's header gives, read with a point; false when none is to be
// stored (no wind recorded for the event, none given, or one the check refuses). A header wind
// without digits gives the blank reading.
bool headerWind(const run::OpenRound& round, const QString& wind, const common::MeetServices& services,
                ui::Prompt& prompt, QString& reading)
{
    common::SystemFormats pointFormats = services.formats();
    pointFormats.decimalPoint = true;
    // The conditions are tested from left to right, so the parser, which can show messages, is not
    // called for an event without heat wind or for a header that gives none.
    return round.windPerHeat && !wind.trimmed().isEmpty()
           && common::ParseWindEntry(wind, reading, false, pointFormats, prompt);
}

// Stores the heat's wind in the caller's transaction and, when asked, puts it in the round's
// readings in memory too (a blank one as no reading).
void storeHeatWind(db::Database& meet, run::OpenRound& round, int heat, const QString& reading, bool inMemory)
{
    common::SaveHeatWindReading(meet, round.eventPtr, round.multPtr, round.roundLetter, heat, reading);
    // A heat number outside the readings array is still saved in the database; only the copy in
    // memory is left out.
    if (inMemory && heat >= 1 && heat <= round.winds.upperBound())
        round.winds.set(heat, reading.trimmed().isEmpty() ? QString::fromUtf16(common::NoWindReading) : reading);
}

// Position mode: a line belongs to whoever holds its lane in the shown heat. Results are collected
// by round row, then stored together, so one unreadable time leaves database and memory untouched.
bool storeTrackFile(database::MeetSession& session, GetTimesRequest& request, const TrackFileRead& read,
                    const QString& code)
{
    run::OpenRound& round = request.round;
    ui::Prompt& prompt = session.prompt();
    const common::MeetServices& services = session.services();
    // Every line is read before anything is written: a line that cannot be read stores nothing.
    std::map<int, run::ResultLine> lines;
    const int distance = int(std::lround(round.distance));
    // The row count is tested as well as the bounds, so an empty array gives no pass through the
    // loop.
    for (int r = read.rows.firstRow(); r <= read.rows.lastRow() && read.rows.rowCount() > 0; ++r) {
        const int position = int(common::leadingNumber(read.rows.value(r, T::Position)));
        const int row = run::RoundRowOfLane(round.rows, request.heat, position);
        // A line for a lane that the heat lacks, or that has no name, is passed over without a
        // message.
        if (row == 0 || round.rows.text(row, H::Name).trimmed().isEmpty())
            continue;
        // A local copy that goes to TimerTimeValue first; lineOf then judges the place text as
        // that call leaves it.
        QString place = read.rows.text(r, T::Place);
        float seconds = 0;
        const QString timeField = read.rows.text(r, T::Time);
        // Stops at the first bad time instead of skipping the line, so a heat is not stored in
        // part.
        if (!TimerTimeValue(timeField, code, distance, round.kind, place, seconds, services, prompt)) {
            prompt.message(u"Error getting results, "_s + u"the time \""_s + timeField.trimmed()
                           + u"\" of lane "_s + QString::number(position) + u" cannot be read."_s);
            return false;
        }
        // The lookup must come before the assignment: indexing the map creates a missing entry,
        // and that empty result would then pass for an earlier line of the file. The pointer stays
        // valid because a map does not move its elements on insertion.
        const auto earlier = lines.find(row);
        lines[row] = lineOf(round.rows, row, earlier == lines.end() ? nullptr : &earlier->second, seconds, place,
                            round, request.state, services);
    }
    QString reading;
    // Read here and not beside the store, so that a message about the wind does not hold the
    // transaction open.
    const bool windGiven = headerWind(round, read.wind, services, prompt, reading);

    try {
        db::Database& meet = session.MeetDatabase();
        db::Transaction transaction(meet);
        // The lock is checked before the first write, and a failure goes to the catch block ahead
        // of the commit.
        run::CheckRoundLockHeld(session, round);
        // The map runs in order of round row, not of file line, and holds one result per row
        // however many lines named it.
        for (const auto& [row, line] : lines)
            run::StoreResultLine(session, round, row, line, request.state);
        if (windGiven)
            storeHeatWind(meet, round, request.heat, reading, true);
        transaction.commit();
    } catch (const std::exception& e) {
        prompt.message(u"Error getting results, "_s + ErrorText(e));
        return true; // the rows in memory may have changed: the caller reads the round again
    }
    // Placing needs the complete heat, so it waits until all lines are stored and committed.
    run::PlaceAfterResult(session, round, request.state);
    return true;
}

// Competitor-number mode: every line names its athlete by number (a relay by its team), who
// gets a row in the round when missing, with the shown heat and the file's lane.
bool storeTrackByNumber(database::MeetSession& session, GetTimesRequest& request, const TrackFileRead& read,
                        const QString& code)
{
    // The open round supplies keys and settings here; its rows in memory are not updated, which is
    // why the round is opened again at the end.
    run::OpenRound& round = request.round;
    const run::PlacingState& state = request.state;
    ui::Prompt& prompt = session.prompt();
    const common::MeetServices& services = session.services();
    const bool relay = round.indRel == u"R"_s;
    // What one file line stores, held until all lines have been read. The status stays blank
    // unless a line without a time carries a status word.
    struct Line {
        int compNo = 0;
        QString team;
        int lane = 0;
        float seconds = 0;
        QString status = u" "_s;
    };
    std::vector<Line> lines;
    const int distance = int(std::lround(round.distance));
    for (int r = read.rows.firstRow(); r <= read.rows.lastRow() && read.rows.rowCount() > 0; ++r) {
        Line line;
        line.compNo = int(common::leadingNumber(read.rows.value(r, T::CompNo)));
        line.team = read.rows.text(r, T::Team).trimmed();
        line.lane = int(common::leadingNumber(read.rows.value(r, T::Position)));
        // When the file gives no lanes, the line's row number stands in: row 3 of the array
        // becomes lane 3. If the file does give lanes, a 0 is kept as it is.
        if (!read.lanesGiven && line.lane == 0)
            line.lane = r;
        QString place = read.rows.text(r, T::Place);
        const QString timeField = read.rows.text(r, T::Time);
        if (!TimerTimeValue(timeField, code, distance, round.kind, place, line.seconds, services, prompt)) {
            // The message names the row of the file's data, not a lane, since lanes may be absent
            // in this mode.
            prompt.message(u"Error getting results, "_s + u"the time \""_s + timeField.trimmed() + u"\" of line "_s
                           + QString::number(r) + u" cannot be read."_s);
            return false;
        }
        if (line.seconds == 0) {
            const QString word = StatusOfPlaceWord(place);
            if (!word.isEmpty())
                line.status = word;
        }
        lines.push_back(line);
    }
    QString reading;
    const bool windGiven = headerWind(round, read.wind, services, prompt, reading);

    // Declared outside the try block because the teams are reported after the commit, when the
    // other lines have been stored.
    QStringList fullTeams;
    try {
        db::Database& meet = session.MeetDatabase();
        db::Transaction transaction(meet);
        run::CheckRoundLockHeld(session, round);
        // Loaded once and passed to the lookups for all lines, so they work from the same facts
        // about the event.
        const NumberModeFacts facts = LoadNumberModeFacts(meet, round);
        const QString prefix = common::RoundFieldPrefix(round.roundLetter);
        // Points are stored for a final that belongs to a multi-event, unless its table setting is
        // "3".
        const bool scored = round.roundLetter == u"F"_s && round.multPtr > 0 && state.multiTable != u"3"_s;
        for (const Line& line : lines) {
            std::optional<db::Row> row;
            qint64 athNo = 0;
            if (relay) {
                bool full = false;
                row = RelayRowOfTeam(meet, round, line.team, facts, full);
                // A team can have several lines in the file, but is listed once in the closing
                // message.
                if (full && !fullTeams.contains(line.team))
                    fullTeams << line.team;
            } else if (line.compNo > 0) {
                // A line with number 0 or an unknown number leaves row empty and is skipped below,
                // without undoing the lines before it.
                if (const auto athlete = AthleteOfNumber(meet, line.compNo, facts.gender)) {
                    athNo = *athlete;
                    row = EntryRowOfAthlete(meet, round, athNo, facts, true);
                }
            }
            if (!row)
                continue;
            QStringList fields{prefix + u"Time"_s, prefix + u"stat"_s, prefix + u"course"_s, prefix + u"heat"_s,
                               prefix + u"lane"_s};
            QVariantList values{line.seconds, line.status, state.resultMeasure, request.heat, line.lane};
            if (!relay) {
                const run::DerivedResults derived = DeriveForAthlete(round, state, athNo, line.seconds, services);
                // Missing values are written as 0, so an age grade, percentage or score from an
                // earlier result does not remain beside the new time. Relays get none of these
                // columns, as they have no single athlete to derive them from.
                fields << prefix + u"agegrade"_s << prefix + u"percent"_s;
                values << derived.ageGraded.value_or(0.0f) << derived.percent.value_or(0.0f);
                if (scored) {
                    fields << u"Fin_points"_s;
                    values << derived.points.value_or(0);
                }
            }
            run::UpdateRoundRow(meet, round, *row, fields, values, state.multiUser);
        }
        // The round is read again afterwards, its wind with it.
        if (windGiven)
            storeHeatWind(meet, round, request.heat, reading, false);
        // Commits new rows, results and wind together; an exception before this point leaves the
        // commit out for all of them.
        transaction.commit();
    } catch (const std::exception& e) {
        prompt.message(u"Error getting results, "_s + ErrorText(e));
        return true;
    }
    if (!fullTeams.isEmpty())
        prompt.message(u"These teams already have relays A to Z in this event; their results were not stored: "_s
                       + fullTeams.join(u", "_s));
    // Opens the round again so that rows added for athletes or relay teams are in memory when the
    // places are worked out.
    ReopenAndPlace(session, request);
    return true;
}

// Steps common to both ways of matching. Each return of false here comes before a store function
// is called, so it means nothing was written.
bool trackTimes(database::MeetSession& session, const database::ProgramSettingsRecord& settings,
                GetTimesRequest& request)
{
    run::OpenRound& round = request.round;
    ui::Prompt& prompt = session.prompt();
    const QString code = settings.FinishTimerKind;
    const common::HeatArray heatRows = run::BuildHeatArray(round.rows, request.heat);
    // Nobody placed in the heat: the lines name their athletes by competitor number.
    const bool byNumber = !AnyNamedRow(heatRows);
    TrackFileFacts facts;
    facts.photoFinishCode = code;
    facts.designation = designationOf(session, round, request.listedNumber);
    facts.ordinal = common::RoundOrdinal(round.roundLetter, round.rounds, round.multPtr, round.multiEventNo);
    facts.heat = request.heat;
    facts.indRel = round.indRel;
    facts.multPtr = round.multPtr;
    facts.heatRows = heatRows;

    QString path;
    // This kind looks for a lif file in the timer's shared folder. The other kinds read a file
    // from the meet database's folder, whose name depends on the kind's code.
    if (code == u"LYNXF"_s) {
        path = FindSharedResultFile(settings.FinishTimerFolder, u"lif"_s, facts.designation, facts.ordinal,
                                    facts.heat);
        if (path.isEmpty()) {
            prompt.message(u"Results file not found."_s);
            return false;
        }
    } else {
        path = SerialResultFilePath(session.MeetDatabaseFolder(), code, facts.designation, facts.ordinal, facts.heat);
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
    TrackFileRead read = ReadTrackResultLines(fileLines, facts);
    if (!read.refusal.isEmpty()) {
        prompt.message(read.refusal);
        return false;
    }
    // Asked before the position check, so that an alert shown afterwards lists the positions that
    // would really be used. The answer does not change positionsMatch.
    if (read.timesAndPlacesOnly
        && prompt.yesNo(u"The result file only has times and places.\r\rWould you like the places used as "
                        u"lanes/positions ?\r\rFor this to work, athletes/relays should already be in finish "
                        u"order in this flight."_s)
               == ui::Answer::Yes)
        UsePlacesAsPositions(read.rows);
    if (!read.positionsMatch || request.displayOnly) {
        // Without a way to show the alert the user cannot accept a mismatch, so the command ends
        // as not completed.
        if (!request.showAlert) {
            prompt.message(common::NotCompletedMessage());
            return false;
        }
        // Sorts the rows for the alert, and they keep that order for storing if the user accepts.
        common::XArraySort().Sort(read.rows, T::SortKey);
        DownloadAlert alert;
        alert.rows = &read.rows;
        alert.indRel = round.indRel;
        alert.message1 = request.displayOnly ? u" "_s
                         : round.indRel == u"R"_s ? u"Relay position assignments do not match"_s
                                                  : u"Athlete position assignments do not match"_s;
        alert.message2 = u"Contents of Photo Finish data"_s;
        alert.heatName = u"Event "_s + request.listedNumber + u" Heat "_s + QString::number(request.heat)
                         + u" Round "_s + QString::number(facts.ordinal);
        alert.displayOnly = request.displayOnly;
        // Accepting the alert lets a mismatched file through; display-only never gets past this
        // line.
        if (!request.showAlert(alert) || request.displayOnly)
            return false;
    }
    return byNumber ? storeTrackByNumber(session, request, read, code) : storeTrackFile(session, request, read, code);
}

} // namespace

// Checks that the round is open and that a device is chosen for its kind of event before any file
// is looked for. A round marked neither T nor F ends with false and no message.
bool GetTimes(database::MeetSession& session, const database::ProgramSettingsRecord& settings,
              GetTimesRequest& request)
{
    ui::Prompt& prompt = session.prompt();
    const run::OpenRound& round = request.round;
    if (!round.open)
        return false;
    const bool track = round.trkField == u"T"_s;
    const bool field = round.trkField == u"F"_s;
    // WTCH is a filled-in setting but has no photo finish file to fetch, so it is answered like an
    // empty one.
    if (track && (settings.FinishTimerKind.isEmpty() || settings.FinishTimerKind == u"WTCH"_s)) {
        prompt.message(u"No Photo Finish vendor has been selected.\rGo to Set-up / Photo Finish Interface."_s);
        return false;
    }
    if (field && (settings.FieldTimerKind.isEmpty() || settings.FieldTimerKind == u"NONE"_s)) {
        prompt.message(u"No FieldLynx vendor has been selected.\rGo to Set-up / FieldLynx Interface."_s);
        return false;
    }
    // Catches what is thrown outside the store functions' own try blocks, such as in lookups or
    // placing. Placing runs after the commit, so results may already be stored, and true makes the
    // caller refresh.
    try {
        if (track)
            return trackTimes(session, settings, request);
        if (field)
            return GetFieldMarks(session, settings, request, designationOf(session, round, request.listedNumber));
    } catch (const std::exception& e) {
        prompt.message(u"Error getting results, "_s + ErrorText(e));
        return true;
    }
    return false;
}

} // namespace velmora::devices
