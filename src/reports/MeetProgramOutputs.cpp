/*
 * Prepares the report tables that meet program printouts are filled from, and picks the title,
 * template and column headings that go with them. WriteMeetProgParameters stores the options in
 * the parameters row and empties the tables of the run before, so it has to come before any
 * heatsheet row is written. WriteNoEntriesRow then adds the placeholder for an event round without
 * entries, and WriteLapCounterRows reads the finished heatsheet to build laptimer sheets from it.
 * The functions share no changing state in memory and meet only in the database tables.
 */
#include "reports/MeetProgramOutputs.h"

#include "common/TextHelpers.h"
#include "platform/errors/Error.h"

#include <optional>

namespace velmora::reports {

using namespace Qt::StringLiterals;

namespace {

// Pads with `width` spaces on the left and keeps the last `width` characters, so a short text ends
// at the right edge and a long one loses its beginning: "Seed" in 6 gets two leading spaces, "Seed
// Mark" in 4 becomes "Mark".
QString rightIn(const QString& text, int width)
{
    return width <= 0 ? QString() : (QString(width, u' ') + text.trimmed()).right(width);
}

QString textOf(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

} // namespace

QString GetMeetProgTitle(const MeetProgramOptions& options, const MainLanguageLabels& labels)
{
    static const QHash<QString, QString> phrases{{u"M"_s, u"l_meetprogram"_s},     {u"P"_s, u"l_performancelist"_s},
                                                 {u"F"_s, u"l_fieldscoresheet"_s}, {u"L"_s, u"l_finishlinesheet"_s},
                                                 {u"T"_s, u"l_lapcountersheet"_s}};
    QString title = phrases.contains(options.kind) ? labels.label(phrases.value(options.kind)) : QString();
    // The session title is appended even when the kind has no phrase. Kind M with row 3 titled
    // "Day 2" gives the l_meetprogram label followed by " - Day 2".
    if (options.kind != u"T"_s && options.sessionRow > 1)
        title += u" - "_s + options.sessionTitle;
    return title;
}

// The order of the tests decides. Kinds F, L and T return before the column choice is looked at,
// so they get a template even when Flat HTML (3) is chosen.
QString ChooseMeetProgTemplate(const MeetProgramOptions& options, bool showHometownAndTeam, bool randomSelect,
                               int paperSize)
{
    const QString& kind = options.kind;
    if (kind == u"F"_s)
        return u"zorvfieldscoresheet"_s;
    if (kind == u"L"_s)
        return options.pref[pref::EntryMarks] ? u"zorvfinishlinesheet"_s : u"zorvfinishlinesheetnoseed"_s;
    if (kind == u"T"_s)
        return u"zorvlapcountersheet"_s;
    if (options.column == 3)
        return QString();
    // A performance list with unconverted marks uses this one-column layout for Double and Triple
    // too, so the test must stay ahead of the column tests.
    if (kind == u"P"_s && options.marks != 0)
        return u"zorvheatsheet1colnotes"_s;
    if (options.column == 0) {
        // Without a line for results the hometown layout wins over the competitor number box.
        // `randomSelect` counts only when that box is off as well.
        if (!options.pref[pref::LineForResults] && showHometownAndTeam)
            return u"zorvheatsheet1colcompnohometown"_s;
        if (!options.pref[pref::CompetitorNo])
            return randomSelect ? u"zorvheatsheet1colspecial"_s : u"zorvheatsheet1col"_s;
        return u"zorvheatsheet1colcompno"_s;
    }
    if (options.column == 1)
        return u"zorvheatsheet2col"_s;
    if (options.column == 2)
        return paperSize == 2 ? u"zorvheatsheet3cola4"_s : u"zorvheatsheet3col"_s;
    return QString();
}

bool WriteMeetProgParameters(db::Database& reports, const MeetProgramOptions& options, int fontSize,
                             const QString& title, int columnCount, bool recordWindReadings,
                             const ReportHeaderSettings& header, const MainLanguageLabels& labels, ui::Prompt& prompt)
{
    // 1 gives "D" and 2 gives "N"; 0 and any unexpected value fall through to "B".
    const QString stamp = options.dateTime == 1 ? u"D"_s : (options.dateTime == 2 ? u"N"_s : u"B"_s);
    ParametersRow row(reports);
    if (!FillReportParameters(row, stamp, fontSize, header, labels)) {
        prompt.message(u"Problem entering report parameters !"_s);
        return false;
    }
    const bool compNo = options.pref[pref::CompetitorNo];
    row.set(u"rept_title"_s, title.left(90));
    row.set(u"num_columns"_s, columnCount);
    row.set(u"incl_datetime"_s, stamp);
    row.set(u"id_comp_none"_s, compNo ? u"C"_s : u"N"_s);
    row.set(u"incl_compno"_s, compNo);
    // The box holds typed text, so relay names are turned on only by a leading number above 0.
    row.set(u"incl_rnames"_s, common::LeadingNumber(options.relayNames) > 0);
    row.set(u"sep_pages"_s, options.onePerPage);
    row.set(u"linefor_results"_s, options.pref[pref::LineForResults]);
    row.set(u"incl_noentry"_s, options.pref[pref::NoEntryEvents]);
    // Double spacing and the mark layout reach the report only for kind P; the form may still hold
    // those choices while another kind is run, and then they are stored as off.
    row.set(u"linespace_betweenath"_s, options.kind == u"P"_s && options.doubleSpace);
    row.set(u"show_actualmark"_s, options.kind == u"P"_s && options.marks != 0);
    row.set(u"signature_line"_s, options.pref[pref::SignatureLine]);
    row.set(u"incl_wind"_s, recordWindReadings);
    row.save();
    for (const QString& table : {u"heatsheet"_s, u"evtcomm"_s, u"records"_s, u"timestds"_s, u"qualtime"_s})
        reports.execute(u"DELETE FROM "_s + table);
    return true;
}

// Stores a row that looks like an entry to the report but carries the "No entries" text as its
// name. Heat number 0 marks it as outside any heat, and the unused text fields get a single space
// instead of being left unset. The row's own line is added to the heading height, so a `lookAhead`
// of 2 is stored as 3.
void WriteNoEntriesRow(db::Database& reports, const NoEntriesRow& values)
{
    db::NewRow row = reports.addNew(u"heatsheet"_s);
    row.set(u"heat_seq"_s, values.heatSeq);
    row.set(u"look_ahead"_s, values.lookAhead + 1.0f);
    row.set(u"event_ptr"_s, values.eventPtr);
    row.set(u"multi_ptr"_s, values.multiPtr);
    row.set(u"event_numltr"_s, values.eventNumLtr);
    row.set(u"trk_field"_s, values.trkField);
    row.set(u"ind_rel"_s, values.indRel);
    row.set(u"event_name"_s, values.eventName);
    row.set(u"event_dist"_s, values.eventDist);
    row.set(u"round_ltr"_s, values.roundLtr);
    row.set(u"num_rnds"_s, values.rounds);
    for (const QString& field : {u"heat_no"_s, u"lane_no"_s, u"num_heats"_s, u"ath_no"_s})
        row.set(field, 0);
    row.set(u"comp_no"_s, u"0"_s);
    row.set(u"athrel_name"_s, u"No entries for this event"_s);
    for (const QString& field : {u"lane_alpha"_s, u"start_time"_s, u"heat_note"_s, u"id_text"_s, u"age_year"_s,
                                 u"team_name"_s, u"team_abbr"_s, u"team_short"_s, u"seed_time"_s, u"seed_course"_s,
                                 u"time_std"_s, u"actual_mark"_s, u"entry_note"_s, u"field_type"_s, u"adv_formula"_s})
        row.set(field, u" "_s);
    row.update();
}

// Names the column after the round the marks come from. A first or only round shows seeds, worded
// by `trkField`; a later round shows the round before it. With 4 rounds, Q is headed by prelims, S
// by quarters and F by semis; with 2 rounds, F is headed by prelims. A combination that matches
// nothing, such as S of 2, gives blanks of the full width, as does `entryMarks` off, so the
// columns after it stay in place.
QString SetSeedColumnHeading(const QString& round, int rounds, const QString& trkField, bool entryMarks, int width,
                             const MainLanguageLabels& labels)
{
    if (!entryMarks)
        return QString(width, u' ');
    QString key;
    if (round == u"P"_s || rounds == 1) {
        if (trkField == u"T"_s)
            key = u"l_seed"_s;
        else if (trkField == u"F"_s)
            key = u"l_seedmark"_s;
        else if (trkField == u"M"_s)
            key = u"l_points"_s;
    } else if ((round == u"F"_s && rounds == 2) || (round == u"S"_s && rounds == 3) || (round == u"Q"_s && rounds == 4)) {
        key = u"l_prelims"_s;
    } else if (round == u"F"_s && (rounds == 3 || rounds == 4)) {
        key = u"l_semis"_s;
    } else if (round == u"S"_s && rounds == 4) {
        key = u"l_qtrs"_s;
    }
    return rightIn(key.isEmpty() ? QString() : labels.label(key), width);
}

// Picks the heading in two steps, the second overruling the first. The line for results names the
// current round, then `showActualMark` puts the entry heading in its place for a first or only
// round. With both on, P in a T event ends as l_entryTime, not l_PrelimTime, and the final of a
// one-round event loses l_finals the same way.
QString SetResultColumnHeading(const QString& round, int rounds, const QString& trkField, bool lineForResults,
                               bool showActualMark, int width, const MainLanguageLabels& labels)
{
    QString key;
    if (lineForResults) {
        if (round == u"P"_s) {
            if (trkField == u"T"_s)
                key = u"l_PrelimTime"_s;
            else if (trkField == u"F"_s)
                key = u"l_prelims"_s;
            else if (trkField == u"M"_s)
                key = u"l_points"_s;
        } else if (round == u"F"_s) {
            key = u"l_finals"_s;
        } else if (round == u"S"_s) {
            key = u"l_semis"_s;
        } else if (round == u"Q"_s) {
            key = u"l_qtrs"_s;
        }
    }
    if ((round == u"P"_s || rounds == 1) && showActualMark) {
        if (trkField == u"T"_s)
            key = u"l_entryTime"_s;
        else if (trkField == u"F"_s)
            key = u"l_entrymark"_s;
        else if (trkField == u"M"_s)
            key = u"l_points"_s;
    }
    return rightIn(key.isEmpty() ? QString() : labels.label(key), width);
}

QString LapSheetSizeMessage()
{
    return u"Athletes Per Lap Counter Sheet must be 1 to 4 !"_s;
}

// Walks the rows once with at most one sheet open. A row of the open sheet's heat takes the next
// slot; otherwise the open sheet is stored and a new one begun. Rows of one heat must therefore be
// neighbours in heat_seq order. With 4 per sheet, a heat of 6 gives one sheet of 4 and one of 2.
bool WriteLapCounterRows(db::Database& reports, int perSheet, ui::Prompt& prompt, const LapSheetRelayNames& relayNames)
{
    if (perSheet < 1 || perSheet > 4) {
        prompt.message(LapSheetSizeMessage());
        return false;
    }
    try {
        const std::vector<db::Row> rows = reports.select(u"SELECT * FROM heatsheet ORDER BY heat_seq"_s);
        const auto sameHeat = [&](size_t a, size_t b) {
            return rows[a].toLong(u"event_ptr"_s) == rows[b].toLong(u"event_ptr"_s)
                && rows[a].text(u"round_ltr"_s) == rows[b].text(u"round_ltr"_s)
                && rows[a].toLong(u"heat_no"_s) == rows[b].toLong(u"heat_no"_s);
        };
        std::optional<db::NewRow> sheet;
        std::optional<size_t> sheetRow; // a row of the open sheet's heat
        int filled = 0;
        int sheets = 0;
        const auto fillSlot = [&](int slot, const db::Row& row) {
            sheet->set(u"laneno_%1"_s.arg(slot), textOf(row.value(u"lane_no"_s)).left(3));
            sheet->set(u"compno_%1"_s.arg(slot), textOf(row.value(u"comp_no"_s)).left(6));
            sheet->set(u"athrelname_%1"_s.arg(slot), textOf(row.value(u"athrel_name"_s)).left(50));
            sheet->set(u"teamname_%1"_s.arg(slot), textOf(row.value(u"team_name"_s)).left(37));
            // For a relay row, ath_no is handed over as the team number and team_abbr as the relay
            // letter. The name set above is then overwritten, while the short name and
            // abbreviation are written only when they are not empty.
            if (relayNames && row.text(u"ind_rel"_s) == u"R"_s) {
                // The sheet prints the first of the relay's names that fits whole with its letter.
                const RelayRowNames names = relayNames(row.toLong(u"ath_no"_s), row.text(u"team_abbr"_s));
                sheet->set(u"athrelname_%1"_s.arg(slot), names.name.left(50));
                for (const auto& [field, name] : {std::pair{u"athrelshort_%1"_s, names.shortName}, {u"athrelabbr_%1"_s, names.abbr}})
                    if (!name.isEmpty())
                        sheet->set(field.arg(slot), name.left(50));
            }
        };
        for (size_t i = 0; i < rows.size(); ++i) {
            const db::Row& row = rows[i];
            if (sheet && sameHeat(i, *sheetRow)) {
                fillSlot(++filled, row);
            } else {
                if (sheet) {
                    sheet->update();
                    sheet.reset();
                }
                // The test runs before every sheet but the first, so it also drops the rest of a
                // heat that has filled a sheet when only unnamed rows remain. If a named row does
                // follow, the sheet still starts at row i, keeping the unnamed lanes before it.
                if (sheets > 0) {
                    // A heat with no named row from here on gets no sheet.
                    size_t j = i;
                    while (j < rows.size() && sameHeat(j, i) && common::isBlank(rows[j].text(u"athrel_name"_s)))
                        ++j;
                    if (j >= rows.size() || !sameHeat(j, i)) {
                        // The loop's ++i moves on to j, the first row of the next heat.
                        i = j - 1;
                        continue;
                    }
                }
                sheet.emplace(reports.addNew(u"laptimer"_s));
                // Sheets are numbered 1, 2, 3 in their own sequence; the heat_seq of the heatsheet
                // rows is not carried over.
                sheet->set(u"heat_seq"_s, float(++sheets));
                sheet->set(u"event_ptr"_s, row.toLong(u"event_ptr"_s));
                sheet->set(u"ind_rel"_s, row.text(u"ind_rel"_s));
                sheet->set(u"event_name"_s, (row.text(u"event_numltr"_s) + u"  "_s + row.text(u"event_name"_s)).left(100));
                sheet->set(u"round_ltr"_s, row.text(u"round_ltr"_s));
                sheet->set(u"heat_no"_s, row.toLong(u"heat_no"_s));
                sheet->set(u"num_heats"_s, row.toInt(u"num_heats"_s));
                // Slots 2 to 4 start as a single space because a heat may end before they are
                // filled. Slot 1 needs none, as it is written right below.
                for (int slot = 2; slot <= 4; ++slot) {
                    for (const char* field : {"laneno_%1", "compno_%1", "athrelname_%1", "teamname_%1"})
                        sheet->set(QString::fromLatin1(field).arg(slot), u" "_s);
                }
                fillSlot(1, row);
                filled = 1;
                sheetRow = i;
            }
            // Closing a full sheet at once makes the next row open a new one even within the same
            // heat, so `filled` never passes `perSheet`. With 1 per sheet this happens straight
            // after slot 1.
            if (sheet && filled >= perSheet) {
                sheet->update();
                sheet.reset();
            }
        }
        // The last sheet is still open here unless its final row filled it.
        if (sheet)
            sheet->update();
    } catch (const errors::Error& e) {
        prompt.message(u"Error in creating Lap Counter Sheet: "_s + e.text());
        return false;
    }
    return true;
}

} // namespace velmora::reports
