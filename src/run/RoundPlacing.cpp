/*
 * Ranks the rows of a round and stores the resulting heat places, round places and event status in
 * the meet database. PlaceRound first brings the grid in line with the stored rows, then places
 * the open heat, builds a text sort key per row, places the groups in key order, writes the
 * collected changes and updates the event status, in one transaction. PlaceHeats does the reading,
 * the open heat and the writing alone, and PlaceAfterChange picks between the two by the number of
 * heats. The phases share the grid in OpenRound and a PendingWrites, and their order matters
 * because later phases read cells that earlier ones set. When a step throws before the commit, the
 * round is put back from a copy and the user gets a message.
 */
#include "run/RoundPlacing.h"

#include "run/AdvancementFormula.h"
#include "run/EventRecords.h"

#include "common/SeedMarks.h"
#include "common/AgeGrading.h"
#include "common/CombinedPoints.h"
#include "common/AthleteData.h"
#include "common/HeatAssignments.h"
#include "common/RoundHeats.h"
#include "common/MarkDisplay.h"
#include "common/MarkEntry.h"
#include "common/TextHelpers.h"
#include "common/XArraySort.h"
#include "platform/db/Database.h"
#include "platform/db/DbTypes.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"
#include "run/RunRound.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;
using namespace velmora::common::HeatColumn;
using velmora::common::GridArray;
using velmora::common::HeatArray;
using velmora::common::MeetSettingsRecord;
using velmora::common::SystemFormats;

namespace velmora::run {
namespace {

bool isRelay(const OpenRound& round)
{
    return round.indRel == u"R"_s;
}

// Cells set as integers are taken directly; text goes through DecimalValue and is rounded. A
// cleared cell holds a space, which reads as 0, and this is how a removed place is stored as 0.
int wholeValue(const QVariant& cell, const SystemFormats& formats)
{
    if (cell.typeId() == QMetaType::Int || cell.typeId() == QMetaType::LongLong)
        return cell.toInt();
    return int(std::lround(DecimalValue(cell.toString(), formats)));
}

// Status letters that leave a row without a result whatever its time.
bool isNoResultStatus(const QString& status)
{
    // The size test is needed because contains() looks for a substring: an empty status, or two
    // letters such as "SD", would otherwise match.
    const QString s = status.trimmed().toUpper();
    return s.size() == 1 && u"RSDFN"_s.contains(s);
}

// Field assignments of one stored row; a field set again takes the later value.
struct Assignments {
    // The two lists run in parallel: values[i] belongs to fields[i], and the update statement
    // binds them in that order.
    QStringList fields;
    QVariantList values;
    void add(const QString& field, const QVariant& value)
    {
        // Fin_ptsplace of a final shows why this matters: the heat placing sets it first and the
        // group placing sets it again, and the row must be updated with the second value alone.
        const qsizetype at = fields.indexOf(field);
        if (at >= 0) {
            values[at] = value;
            return;
        }
        fields << field;
        values << value;
    }
};

// The key a round row is stored under: a relay's relay number, an athlete's number; 0 for a row
// without a competitor.
qint64 storedKeyOf(const OpenRound& round, int r)
{
    // The competitor cell is tested first for relays too, so a row with a relay number but no
    // competitor still counts as empty.
    if (common::leadingNumber(round.rows.value(r, Competitor)) == 0)
        return 0;
    return common::leadingNumber(round.rows.value(r, isRelay(round) ? RelayNo : Competitor));
}

// The round's rows as the meet holds them, read inside the placing's transaction: what another
// computer typed is placed with what this one typed, and the places go to rows that exist.
struct StoredRound {
    // PendingWrites keeps pointers to these rows, so the hash must stay unchanged and alive until
    // the writes are done.
    QHash<qint64, db::Row> rows; // by storedKeyOf

    // The stored row of a round row; null when its entry is gone (the row is placed, never stored).
    const db::Row* of(const OpenRound& round, int r) const
    {
        const auto found = rows.constFind(storedKeyOf(round, r));
        return found == rows.constEnd() ? nullptr : &found.value();
    }
};

// The stored rows of the event's round table: their keys and the round's own fields, with what
// makes an athlete or a team an exhibition entrant and each athlete's team.
std::vector<db::Row> readRoundRows(db::Database& meet, const OpenRound& round, const QString& prefix)
{
    const bool relay = isRelay(round);
    const QString table = common::RoundTableName(relay ? u"R"_s : u"I"_s, round.multPtr);
    QStringList fields{u"Ath_no"_s, u"Relay_no"_s, u"Event_ptr"_s, u"Mult_ptr"_s, u"Team_no"_s, u"Team_ltr"_s,
                       u"Fin_ptsplace"_s, u"Fin_award"_s, u"Ev_score"_s, u"JDEv_score"_s};
    for (const char* field : {"heat", "lane", "Time", "stat", "hand", "course", "exh", "wind", "note", "percent",
                              "agegrade", "heatplace", "jdheatplace", "place", "jdplace", "points"})
        fields << prefix + QLatin1String(field);
    QStringList columns;
    // Columns the table does not have are left out, since naming one would make the whole select
    // fail. Code that reads the rows must therefore expect a field to be absent, as holds() does.
    for (const QString& field : std::as_const(fields))
        if (meet.hasField(table, field))
            columns << table + u'.' + field;
    if (relay)
        return meet.select(u"SELECT "_s + columns.join(u", "_s) + u", Team.Team_stat AS vl_team_stat FROM Relay "
                           u"LEFT JOIN Team ON Team.Team_no = Relay.Team_no "
                           u"WHERE Relay.Event_ptr = ? ORDER BY Relay.Team_no, Relay.Team_ltr"_s,
                           {round.eventPtr});
    // The joined columns get vl_ names of their own, so the athlete's team does not collide with a
    // Team_no column of the round table itself.
    return meet.select(u"SELECT "_s + columns.join(u", "_s)
                           + u", Athlete.Ath_stat AS vl_ath_stat, Athlete.Team_no AS vl_team_no, "
                             u"Team.Team_stat AS vl_team_stat FROM "_s
                           + table + u" LEFT JOIN Athlete ON Athlete.Ath_no = "_s + table
                           + u".Ath_no LEFT JOIN Team ON Team.Team_no = Athlete.Team_no WHERE "_s + table
                           + (round.multPtr > 0 ? u".Mult_ptr = ?"_s : u".Event_ptr = ?"_s) + u" ORDER BY "_s + table
                           + u".Ath_no"_s,
                       {round.multPtr > 0 ? round.multPtr : round.eventPtr});
}

// Compares by position, so it has meaning for rows read with the same column list.
bool sameValues(const db::Row& a, const db::Row& b)
{
    if (a.count() != b.count())
        return false;
    for (int i = 0; i < a.count(); ++i)
        if (a.value(i) != b.value(i))
            return false;
    return true;
}

// Brings the round's rows in line with what the meet holds, inside the placing's transaction:
// the results, statuses, flags and places of every row (of the open heat alone when `heat` is
// above 0) as the meet stores them. When another computer moved, added or scratched a
// competitor there meanwhile, the round's rows are read again whole. A row whose entry is gone
// keeps what it shows and is not stored.
StoredRound readStoredRound(db::Database& meet, OpenRound& round, int heat, const common::MeetServices& services,
                            ui::Prompt& prompt)
{
    StoredRound stored;
    const QString prefix = common::RoundColumnPrefix(round.roundLetter);
    // Without a column prefix nothing is read. StoredRound::of then finds no row, so the later
    // phases place the grid but store nothing.
    if (prefix.isEmpty())
        return stored;
    const QString heatField = prefix + u"heat"_s;
    const QString laneField = prefix + u"lane"_s;
    const bool relay = isRelay(round);
    const std::vector<db::Row> entries = readRoundRows(meet, round, prefix);
    QHash<qint64, const db::Row*> everyEntry;
    int inPlace = 0; // stored rows of the round (or of the open heat)
    for (const db::Row& row : entries) {
        const qint64 key = row.toLong(relay ? u"Relay_no"_s : u"Ath_no"_s);
        const int h = row.toInt(heatField);
        // A competitor can have more than one stored row here: one with a heat in this round
        // replaces one without, whichever is read first.
        if (h > 0 || !everyEntry.contains(key))
            everyEntry.insert(key, &row);
        // Rows of other heats are kept as well when one heat is open, but inPlace counts the
        // requested heat alone, to be compared with the grid rows matched below.
        if (h > 0) {
            stored.rows.insert(key, row);
            inPlace += heat == 0 || h == heat ? 1 : 0;
        }
    }

    HeatArray& rows = round.rows;
    QSet<qint64> matched;
    bool moved = false;
    for (int r = rows.firstRow(); rows.rowCount() > 0 && r <= rows.lastRow() && !moved; ++r) {
        const qint64 key = storedKeyOf(round, r);
        const int rowHeat = int(common::leadingNumber(rows.value(r, Heat)));
        if (key == 0 || (heat > 0 && rowHeat != heat))
            continue;
        const db::Row* found = everyEntry.value(key);
        if (!found)
            continue;
        // A competitor taken out of the round in the meantime has heat 0 in the meet, so this
        // comparison catches a scratch as well as a move.
        moved = found->toInt(heatField) != rowHeat
                || found->toInt(laneField) != int(common::leadingNumber(rows.value(r, Lane)));
        matched.insert(key);
    }
    // The count catches what the loop cannot see, a competitor added to the heat. With 8 grid rows
    // matched and 9 rows stored, 8 != 9 and the round is loaded again. The reload can change row
    // numbers, so this must run before a phase remembers one.
    if (moved || matched.size() != inPlace) {
        std::vector<db::Row> whole = common::LoadRoundEntryRows(meet, round.eventPtr, round.multPtr, round.indRel);
        LoadRoundRows(meet, round, whole, services, prompt);
        // The snapshot is brought up to the rows just read, so that the next placing can skip rows
        // that have not changed since.
        round.stored = stored.rows;
        return stored;
    }

    const common::RoundHeatsRequest request = RoundRowsRequest(round);
    const MeetSettingsRecord& settings = services.settings();
    for (int r = rows.firstRow(); rows.rowCount() > 0 && r <= rows.lastRow(); ++r) {
        if (heat > 0 && common::leadingNumber(rows.value(r, Heat)) != heat)
            continue;
        const db::Row* row = stored.of(round, r);
        if (!row)
            continue;
        // A row shows its stored fields already when they are as the last placing read them.
        const qint64 key = storedKeyOf(round, r);
        // Refreshing a row costs formatting work, so it is done where the stored row differs from
        // the snapshot taken when the grid row was last filled.
        const auto shown = round.stored.constFind(key);
        if (shown != round.stored.constEnd() && sameValues(*shown, *row))
            continue;
        // A relay is an exhibition entry through its team's status alone; an athlete is one
        // through either the athlete's own status or the team's.
        const bool exhibition = (!relay && common::IsExhibitionAthleteStatus(row->text(u"vl_ath_stat"_s), settings))
                                || row->text(u"vl_team_stat"_s).toUpper() == u"X"_s;
        common::SetRoundResultCells(rows, r, *row, request, round.trkField, round.kind, exhibition, services);
        round.stored.insert(key, *row);
    }
    // A whole-round read also drops the snapshots of competitors who are no longer in the round;
    // otherwise one who came back unchanged would be taken as already shown.
    if (heat == 0)
        round.stored.removeIf([&](const auto& held) { return !stored.rows.contains(held.key()); });
    return stored;
}

// True when a field of a stored row already holds the value a placing would write.
bool holds(const db::Row& stored, const QString& field, const QVariant& value)
{
    // A field that was not read counts as not held, so the value is written.
    if (!stored.has(field))
        return false;
    const QVariant held = stored.value(field);
    // Null is kept apart from 0: toLongLong() of a null gives 0, and without this test a place of
    // 0 would not be written over a null.
    if (held.isNull())
        return false;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return held.toLongLong() == value.toLongLong();
    case QMetaType::Float:
    case QMetaType::Double:
        // Compared as floats because the placing computes in float. A stored double 55.1 and the
        // float 55.1 differ as doubles but are equal once both are floats.
        return float(held.toDouble()) == value.toFloat();
    default:
        return held.toString() == value.toString();
    }
}

// What the phases of a placing store in the round's rows, written once per row at its end and
// only where the meet does not hold it already.
class PendingWrites {
public:
    // The first call for a row binds it to its stored row, and later phases get the same set of
    // assignments. Use the returned reference before asking for another row, because inserting
    // into the hash can move its contents.
    Assignments& of(int roundRow, const db::Row& stored)
    {
        auto found = m_rows.find(roundRow);
        if (found == m_rows.end())
            found = m_rows.insert(roundRow, {&stored, {}});
        return found->second;
    }
    void write(db::Database& meet, const OpenRound& round, bool multiUser) const
    {
        // The hash has no order of its own; sorting makes the updates run in grid order.
        QList<int> order = m_rows.keys();
        std::sort(order.begin(), order.end());
        for (const int r : order) {
            const auto& [stored, set] = m_rows.value(r);
            Assignments changed;
            for (qsizetype f = 0; f < set.fields.size(); ++f)
                if (!holds(*stored, set.fields.at(f), set.values.at(f)))
                    changed.add(set.fields.at(f), set.values.at(f));
            // When nothing changed the field list is empty and UpdateRoundRow returns without
            // touching the database.
            UpdateRoundRow(meet, round, *stored, changed.fields, changed.values, multiUser);
        }
    }

private:
    // Keyed by grid row. The row pointers are not owned; they point into the StoredRound of the
    // same placing.
    QHash<int, std::pair<const db::Row*, Assignments>> m_rows;
};

// Works by plain text comparison, which is valid because the keys have nine characters and the
// same separator. On the track the exhibition key is the lowest of the four status keys, in the
// field the disqualified key is the highest, so one comparison covers the four.
bool isStatusKey(const QString& markPart, const QString& trkField, const StatusKeys& keys)
{
    if (trkField == u"T"_s)
        return markPart >= keys.exhibition;
    if (trkField == u"F"_s)
        return markPart <= keys.dq;
    return false;
}

struct HeatKeyOptions {
    bool exhibitionAlwaysStatus = false; // the heat placing of large rounds ranks no exhibition row
};

// The 9-character key of a row of the open heat.
QString heatKey(db::Database& meet, const OpenRound& round, int r, const PlacingState& state, const StatusKeys& keys,
                const common::MeetServices& services, HeatKeyOptions options)
{
    // The order of the tests decides which status wins: a disqualified exhibition row gets the
    // disqualified key, and a row with a time but no name counts as without a result.
    const HeatArray& rows = round.rows;
    const MeetSettingsRecord& settings = services.settings();
    const SystemFormats& formats = services.formats();
    if (rows.boolean(r, Disqualified))
        return keys.dq;
    if (rows.boolean(r, Exhibition) && (options.exhibitionAlwaysStatus || !settings.exhibition_getfinalsrank))
        return keys.exhibition;
    const QString result = rows.text(r, Result).trimmed();
    if (DecimalValue(result, formats) == 0.0)
        return keys.noResult;
    if (rows.text(r, Name).trimmed().isEmpty())
        return keys.noResult;
    QString key = MarkSortKey(result, formats);
    // Within a heat the standard is applied to track events alone; orderRound applies it to field
    // events too. The key is a padded decimal number, so reading it back gives the mark.
    if (state.standardCheck && round.trkField == u"T"_s) {
        const int age = StandardAge(rows, r, isRelay(round), meet);
        if (!CheckResultAgainstStandard(rows.text(r, Name), float(DecimalValue(key, formats)), age, round, state,
                                        settings, formats))
            key = keys.belowStandard;
    }
    return key;
}

// Heat places of the open heat, from its rows sorted by their heat keys. With `full` the
// points place and judges' heat place are kept too (the full placing); otherwise only the heat
// place is stored.
void placeOpenHeat(db::Database& meet, OpenRound& round, const StoredRound& stored, PendingWrites& writes,
                   const PlacingState& state, const StatusKeys& keys, const common::MeetServices& services, bool full)
{
    HeatArray& rows = round.rows;
    const MeetSettingsRecord& settings = services.settings();
    const SystemFormats& formats = services.formats();
    // The heat's rows are counted first because the work grid is created with its final size.
    int n = 0;
    for (int r = rows.firstRow(); rows.rowCount() > 0 && r <= rows.lastRow(); ++r)
        n += common::leadingNumber(rows.value(r, Heat)) == state.openHeat ? 1 : 0;
    if (n == 0)
        return;
    // Column 0 holds the grid row, column 1 a running number and column 2 the sort key.
    GridArray work(1, n, 0, 4);
    int a = 0;
    for (int r = rows.firstRow(); r <= rows.lastRow(); ++r) {
        if (common::leadingNumber(rows.value(r, Heat)) != state.openHeat)
            continue;
        ++a;
        work.set(a, 0, r);
        work.set(a, 1, a);
        // The heat-only placing passes true here, so exhibition rows go unranked there even when
        // the meet settings would rank them.
        work.set(a, 2, heatKey(meet, round, r, state, keys, services, {!full}));
    }
    // Low times and high marks come first. The status keys are chosen so that they land at the end
    // in either direction and take no place from a ranked row.
    common::XArraySort().Sort(work, 2, round.trkField == u"F"_s ? u"DESC"_s : u"ASC"_s);

    const QString prefix = common::RoundColumnPrefix(round.roundLetter);
    QString previous = u"-1"_s;
    int tiePlace = 1;
    for (int i = 1; i <= n; ++i) {
        const int r = work.value(i, 0).toInt();
        const QString key = work.text(i, 2);
        // The points place is rebuilt from blank, so a 999 from an earlier placing does not stay
        // behind.
        if (full)
            rows.set(r, PointsPlace, u" "_s);
        if (isStatusKey(key, round.trkField, keys)) {
            rows.set(r, HeatPlaceShown, u" "_s);
            rows.set(r, JudgesHeatPlace, u" "_s);
            rows.set(r, HeatPlace, u" "_s);
            if (full && key == keys.belowStandard)
                rows.set(r, PointsPlace, u"999"_s);
        } else if (full && isRelay(round) && settings.score_Arelayonly
                   && rows.text(r, TeamAbbr).trimmed() != u"A"_s) {
            // Only A relays take points: the others keep the heat place they had and use up
            // their position.
            rows.set(r, PointsPlace, u"999"_s);
        } else {
            // Equal keys share the place of the first of them and the next key takes its position
            // in the list: 10.50, 10.50, 10.60 gives 1, 1, 3.
            int place = i;
            if (key != previous)
                tiePlace = i;
            else
                place = tiePlace;
            rows.set(r, HeatPlaceShown, place);
            rows.set(r, HeatPlace, place);
            // A judges' place above 0 replaces the place that is shown, while HeatPlace keeps the
            // computed one.
            if (wholeValue(rows.value(r, JudgesHeatPlace), formats) > 0)
                rows.set(r, HeatPlaceShown, rows.value(r, JudgesHeatPlace));
            previous = key;
        }
        // The row has its place on the grid by now; without a stored entry there is nothing to
        // update.
        const db::Row* entry = stored.of(round, r);
        if (!entry || prefix.isEmpty())
            continue;
        Assignments& set = writes.of(r, *entry);
        // The final stores the computed heat place and the judges' one in separate fields. The
        // other rounds store the shown place, so with a computed 2 and a judges' 1 the final
        // stores 2 and a preliminary round 1.
        if (round.roundLetter == u"F"_s) {
            set.add(u"Fin_heatplace"_s, wholeValue(rows.value(r, HeatPlace), formats));
            if (full) {
                set.add(u"Fin_jdheatplace"_s, wholeValue(rows.value(r, JudgesHeatPlace), formats));
                set.add(u"Fin_ptsplace"_s, wholeValue(rows.value(r, PointsPlace), formats));
            }
        } else {
            set.add(prefix + u"heatplace"_s, wholeValue(rows.value(r, HeatPlaceShown), formats));
            if (full)
                set.add(prefix + u"jdheatplace"_s, wholeValue(rows.value(r, JudgesHeatPlace), formats));
        }
    }
}

// One line per grid row in sorted order. Work column 0 is the grid row, column 2 the sort key and
// column 4 the group that placeGroups ranks it in. The defaults describe a round without rows: no
// results in, and empty.
struct RoundOrder {
    GridArray work;
    bool allResultsIn = false;
    bool roundEmpty = true;
};

// The number an age-graded mark shows, read back as a mark of the event is typed, so that feet and
// inches, and minutes, count whole. No range check: the graded mark is no typed result.
float shownGradedMark(const QString& shown, const OpenRound& round, const PlacingState& state,
                      const common::MeetServices& services, ui::Prompt& prompt)
{
    // The check is switched off in a settings object made for this call; the caller's services
    // stay as they are.
    common::MeetServicesWithSettings unchecked(services);
    unchecked.values.check_times = false;
    bool valid = false;
    QString status;
    const int distance = int(std::lround(round.distance));
    if (round.trkField == u"T"_s) {
        bool hand = false;
        return common::ParseTimeEntry(shown, valid, hand, distance, status, round.kind, false, false, false, unchecked,
                                      prompt);
    }
    QString measure = state.resultMeasure;
    return common::ParseMarkEntry(shown, valid, measure, distance, status, round.kind, false, false, false, unchecked,
                                  prompt);
}

// Gives each row a text key so that a single sort settles qualifiers, marks, statuses and judges'
// decisions. The key is a 3-digit qualifier prefix, the 9-character mark or status key, and
// sometimes a 3-digit judges' suffix. placeOpenHeat must have run before, because the prefix and
// suffix come from heat places.
RoundOrder orderRound(db::Database& meet, const OpenRound& round, const PlacingState& state, const StatusKeys& keys,
                      const common::MeetServices& services, ui::Prompt& prompt)
{
    const HeatArray& rows = round.rows;
    const MeetSettingsRecord& settings = services.settings();
    const SystemFormats& formats = services.formats();
    const bool relay = isRelay(round);
    const bool field = round.trkField == u"F"_s;
    RoundOrder order;
    const int n = rows.rowCount();
    // One named row is enough to call the round filled, and its results are taken as complete
    // until the loop below meets a named row that lacks one.
    for (int r = rows.firstRow(); n > 0 && r <= rows.lastRow(); ++r) {
        if (!rows.text(r, Name).trimmed().isEmpty()) {
            order.allResultsIn = true;
            order.roundEmpty = false;
        }
    }
    if (n == 0)
        return order;
    const bool scorerLimit = (relay && settings.relmaxscorers_perteam > 0)
                             || (!relay && settings.indmaxscorers_perteam > 0);
    // Where a team's scorers are limited, it matters which of two equal marks comes first, so the
    // judges' heat place becomes part of the key. This is limited to events of a single round.
    const bool judgesSuffix = scorerLimit && round.rounds == 1;
    const bool useAgeGraded = !relay && !state.ageGradeCode.trimmed().isEmpty() && round.roundLetter == u"F"_s
                              && settings.rank_agegraded;
    order.work.redim(1, n, 0, 4);
    int w = 0;
    for (int r = rows.firstRow(); r <= rows.lastRow(); ++r) {
        ++w;
        order.work.set(w, 0, r);
        order.work.set(w, 1, 0);
        if (common::leadingNumber(rows.value(r, Heat)) == state.openHeat)
            order.work.set(w, 1, r);
        const QString name = rows.text(r, Name).trimmed();
        QString key;
        // The first matching case wins. Disqualified rows, unranked exhibition rows and rows with
        // a status letter are settled here and do not make the round's results incomplete.
        if (rows.boolean(r, Disqualified)) {
            key = keys.dq;
        } else if (rows.boolean(r, Exhibition) && !settings.exhibition_getfinalsrank) {
            key = keys.exhibition;
        } else if (isNoResultStatus(rows.text(r, Status))) {
            key = keys.noResult;
        } else if (DecimalValue(rows.text(r, Result), formats) == 0.0 || name.isEmpty()) {
            key = keys.noResult;
            // A named row with neither a result nor a status is still awaited, while an empty lane
            // is not.
            if (!name.isEmpty())
                order.allResultsIn = false;
        } else {
            QString text = rows.text(r, Result).trimmed();
            if (useAgeGraded) {
                // The age-graded mark is shown as a mark; its plain number ranks the final.
                const float graded = shownGradedMark(rows.text(r, AgeGradeShown), round, state, services, prompt);
                // The key functions expect the separator in use, whereas QString::number writes a
                // point.
                text = QString::number(double(graded), 'g', 7);
                if (!formats.decimalPoint)
                    text.replace(u'.', u',');
            }
            key = MarkSortKey(text, formats);
            if (state.standardCheck) {
                const int age = StandardAge(rows, r, relay, meet);
                if (!CheckResultAgainstStandard(rows.text(r, Name), float(DecimalValue(key, formats)), age, round,
                                                state, settings, formats))
                    key = keys.belowStandard;
            }
        }
        // Qualifiers by place come first, heat winners, then second places...; in a field
        // event, sorted from the top, the prefix counts down so that they come first as well.
        const int hp = wholeValue(rows.value(r, HeatPlaceShown), formats);
        const bool qualifier = hp >= 1 && hp <= state.advanceByPlace;
        // With one qualifier per heat, a track heat winner in 52.41 gets "001" + "00052.410" and
        // sorts ahead of a faster non-qualifier in 52.00 with "999" + "00052.000". In a field
        // event place 1 gives 999, place 2 gives 998 and the rest 000, as that sort is descending.
        if (field)
            key = (qualifier ? common::PadLeft(QString::number(1000 - hp), 3, u"0"_s) : u"000"_s) + key;
        else
            key = (qualifier ? common::PadLeft(QString::number(hp), 3, u"0"_s) : u"999"_s) + key;
        // The suffix separates equal marks: judges' places 1 and 2 make the keys differ, so
        // placeGroups no longer sees a tie. A row without a judges' place sorts after those with
        // one, by 999 on the track and 000 in the field.
        if (judgesSuffix) {
            const int jd = wholeValue(rows.value(r, JudgesHeatPlace), formats);
            if (!field)
                key += jd > 0 ? common::PadLeft(QString::number(jd), 3, u"0"_s) : u"999"_s;
            else
                key += jd > 0 ? common::PadLeft(QString::number(1000 - jd), 3, u"0"_s) : u"000"_s;
        }
        order.work.set(w, 2, key);
        // Meet types 3 and 4 rank by division, the others by age group. The number must lie
        // between 1 and the round's group count for placeGroups to reach the row.
        const int type = settings.Meet_meettype;
        order.work.set(w, 4, int(common::leadingNumber(rows.value(r, type == 3 || type == 4 ? DivisionGroup : AgeGroup))));
    }
    common::XArraySort().Sort(order.work, 2, field ? u"DESC"_s : u"ASC"_s);
    return order;
}

// Age grade and combined-event points of a row, stored with its place.
void deriveResults(const OpenRound& round, int r, const PlacingState& state, float mark, Assignments& set,
                   HeatArray& rows, const common::MeetServices& services, const QString& prefix)
{
    const DerivedResults derived = DeriveResults(round, r, state, mark, rows, services);
    // The two values are set together by DeriveResults, so the test of one covers reading both.
    if (derived.ageGraded) {
        set.add(prefix + u"agegrade"_s, *derived.ageGraded);
        set.add(prefix + u"percent"_s, *derived.percent);
    }
    if (derived.points)
        set.add(prefix + u"points"_s, *derived.points);
}

// Walks the sorted rows once per group and gives places, points places and, when asked, derived
// results. Places start at 1 in each group, and a row whose group number is outside the list is
// left as it is.
void placeGroups(OpenRound& round, const StoredRound& stored, PendingWrites& writes, const PlacingState& state,
                 const StatusKeys& keys, const RoundOrder& order, bool recompute, const common::MeetServices& services)
{
    HeatArray& rows = round.rows;
    const MeetSettingsRecord& settings = services.settings();
    const SystemFormats& formats = services.formats();
    const bool relay = isRelay(round);
    const int groups = round.groups.rowCount();
    const GridArray& work = order.work;
    if (work.rowCount() == 0)
        return;
    const QString prefix = common::RoundColumnPrefix(round.roundLetter);
    // When only A relays score, that rule alone settles which relays take points, so relay teams
    // are not counted.
    const bool countTeams = (relay && settings.relmaxscorers_perteam > 0 && !settings.score_Arelayonly)
                            || (!relay && settings.indmaxscorers_perteam > 0);
    QHash<qint64, qint64> athleteTeams;
    if (countTeams && !relay) {
        // The athlete's team comes from the rows just read from the meet. An athlete not found
        // there gets team 0, to which the limit does not apply.
        for (const db::Row& a : stored.rows)
            athleteTeams.insert(a.toLong(u"Ath_no"_s), a.toLong(u"vl_team_no"_s));
    }
    for (int g = 1; g <= groups; ++g) {
        QString previous = u"-1"_s;
        int lastPlace = 1;
        int count = 0;
        // The count starts afresh for each group, so a team can use its full number of scorers in
        // every one of them.
        QHash<qint64, int> scorers{{0, 0}};
        for (int i = work.firstRow(); i <= work.lastRow(); ++i) {
            if (work.value(i, 4).toInt() != g)
                continue;
            const int r = work.value(i, 0).toInt();
            const QString key = work.text(i, 2);
            const qint64 competitor = common::leadingNumber(rows.value(r, Competitor));
            // For a relay the competitor cell holds the team number itself.
            const qint64 team = relay ? competitor : athleteTeams.value(competitor, 0);
            bool scorer = true;
            if (countTeams) {
                // Ranked exhibition rows use up no scorer's slot.
                const bool rankedExhibition = rows.boolean(r, Exhibition) && settings.exhibition_getfinalsrank;
                if (!rankedExhibition) {
                    // Rows come best first, so the limit favours a team's best. With a limit of 2,
                    // the third row of a team in the group is no scorer; it still gets its place
                    // below, but a points place of 999.
                    const int counted = ++scorers[team];
                    const int limit = relay ? settings.relmaxscorers_perteam : settings.indmaxscorers_perteam;
                    if (counted > limit)
                        scorer = false;
                }
            }
            // Counts each row of the group, scorers or not, so the place after a tie skips the
            // tied positions.
            ++count;
            rows.set(r, PointsPlace, u" "_s);
            // A points place of 999 marks a row that takes no points. Team 0 stands for no team,
            // so its rows are exempt from the scorer limit.
            if ((!scorer && team >= 1)
                || (relay && settings.score_Arelayonly && rows.text(r, TeamAbbr).trimmed() != u"A"_s))
                rows.set(r, PointsPlace, u"999"_s);
            // Cuts off the 3-character prefix and, if there is one, the judges' suffix:
            // "99988888.990" leaves "88888.990", which can be compared with the status keys.
            const QString markPart = key.right(work.text(i, 2).size() - 3).left(9);
            if (isStatusKey(markPart, round.trkField, keys)) {
                rows.set(r, PlaceShown, u" "_s);
                rows.set(r, Place, u" "_s);
                rows.set(r, JudgesPlace, u" "_s);
                if (markPart == keys.belowStandard)
                    rows.set(r, PointsPlace, u"999"_s);
            } else {
                int place = lastPlace;
                // The whole key is compared, prefix and suffix included, so a qualifier by place
                // does not tie with a non-qualifier who has the same mark.
                if (key != previous) {
                    place = count;
                    lastPlace = count;
                }
                rows.set(r, PlaceShown, place);
                rows.set(r, Place, place);
                // As in the heats, the judges' place changes what is shown; the computed place is
                // the one stored below.
                if (wholeValue(rows.value(r, JudgesPlace), formats) > 0)
                    rows.set(r, PlaceShown, rows.value(r, JudgesPlace));
                previous = key;
            }
            if (competitor == 0 || prefix.isEmpty())
                continue;
            const db::Row* entry = stored.of(round, r);
            if (!entry)
                continue;
            Assignments& set = writes.of(r, *entry);
            // Derived results are computed from the stored number rather than the text on the
            // grid. A value of 0 or less counts as no mark.
            const double time = entry->toDouble(prefix + u"time"_s);
            const float mark = time > 0 ? float(time) : 0.0f;
            set.add(prefix + u"place"_s, wholeValue(rows.value(r, Place), formats));
            if (round.roundLetter == u"F"_s)
                set.add(u"Fin_ptsplace"_s, wholeValue(rows.value(r, PointsPlace), formats));
            if (recompute)
                deriveResults(round, r, state, mark, set, rows, services, prefix);
        }
    }
}

// Tells PlaceRound whether a new code was stored, so that the event list is changed after the
// commit and not before.
struct StatusChange {
    bool changed = false;
    QString code;
};

// Works out the event's next status code and stores it if there is one. allResultsIn is a copy:
// the stricter check for a final changes the code chosen here, but not the caller's value.
StatusChange updateEventStatus(db::Database& meet, OpenRound& round, const PlacingState& state, bool allResultsIn,
                               bool roundEmpty)
{
    const HeatArray& rows = round.rows;
    if (round.roundLetter == u"F"_s && round.rounds > 1) {
        // A finalist without a result (an exhibition athlete, say) keeps the final open.
        for (int r = rows.firstRow(); rows.rowCount() > 0 && r <= rows.lastRow(); ++r) {
            if (rows.text(r, Name).trimmed().isEmpty() || rows.boolean(r, Disqualified)
                || isNoResultStatus(rows.text(r, Status)))
                continue;
            if (rows.text(r, Result).trimmed().replace(u',', u'.').toDouble() <= 0) {
                allResultsIn = false;
                break;
            }
        }
    }
    std::optional<db::Row> event;
    // A sub-event of a combined event has its own status row in Eventmulti, found by event and
    // sub-event together.
    if (round.multPtr != 0)
        event = meet.selectFirst(u"SELECT Event_stat FROM Eventmulti WHERE Event_ptr = ? AND Mult_ptr = ?"_s,
                                 {round.eventPtr, round.multPtr});
    else
        event = meet.selectFirst(u"SELECT Event_stat FROM Event WHERE Event_ptr = ?"_s, {round.eventPtr});
    if (!event)
        return {};
    const QString code = NextEventStatus(event->text(u"Event_stat"_s).trimmed(), round.roundLetter, round.rounds,
                                         allResultsIn, roundEmpty);
    // An empty code means that the present status stays, so nothing is written.
    if (code.isEmpty())
        return {};
    auto store = [&] {
        if (round.multPtr != 0)
            meet.execute(u"UPDATE Eventmulti SET Event_stat = ? WHERE Event_ptr = ? AND Mult_ptr = ?"_s,
                         {code, round.eventPtr, round.multPtr});
        else
            meet.execute(u"UPDATE Event SET Event_stat = ? WHERE Event_ptr = ?"_s, {code, round.eventPtr});
    };
    UpdateWithRetry(store, state.multiUser);
    return {true, code};
}

// Copies the new status into the event list, if there is one. It is called after the commit, so
// the list does not show a status that was not stored.
void showEventStatus(const PlacingState& state, const QString& code, bool allResultsIn, bool roundEmpty)
{
    GridArray* list = state.eventList;
    // The code writes up to column 13, so a missing list, a row outside it or a narrower list is
    // left alone.
    if (!list || state.eventListRow < list->firstRow() || state.eventListRow > list->lastRow()
        || list->lastColumn() < 13)
        return;
    const int row = state.eventListRow;
    // The code is tested as well as the flag, because the check for a final in updateEventStatus
    // can keep it open while allResultsIn is still true here. The code is then a digit and the
    // event shows as seeded.
    if (allResultsIn && !roundEmpty && QString(u"ABCD"_s).contains(code)) {
        list->set(row, 3, u"Done"_s);
        list->set(row, 13, u"D"_s);
    } else if (roundEmpty) {
        list->set(row, 3, u"Un-Seeded"_s);
        list->set(row, 13, u"U"_s);
    } else {
        list->set(row, 3, u"Seeded"_s);
        list->set(row, 13, u"S"_s);
    }
    list->set(row, 12, code);
}

QString errorText(const std::exception& e)
{
    // The database layer's own errors carry their text as a QString; other exceptions give bytes,
    // read as UTF-8.
    if (const auto* error = dynamic_cast<const errors::Error*>(&e))
        return error->text();
    return QString::fromUtf8(e.what());
}

} // namespace

// Updates one row of the round table, whose key columns must be present in `row`. The two lists
// must have the same length. Field names are joined into the statement as they stand, so they must
// be column names, while the values are bound.
void UpdateRoundRow(db::Database& meet, const OpenRound& round, const db::Row& row, const QStringList& fields,
                    const QVariantList& values, bool multiUser)
{
    if (fields.isEmpty())
        return;
    const QString table = common::RoundTableName(isRelay(round) ? u"R"_s : u"I"_s, round.multPtr);
    QString where;
    // The question marks of SET come before those of WHERE, so the values go in first and the key
    // is appended.
    QVariantList params = values;
    // A relay is found by its number alone. An athlete can be entered in several events, so those
    // rows need the event or the sub-event as well.
    if (table == u"Relay"_s) {
        where = u"Relay_no = ?"_s;
        params << row.toLong(u"Relay_no"_s);
    } else if (table == u"Entrymulti"_s) {
        where = u"Ath_no = ? AND Mult_ptr = ?"_s;
        params << row.toLong(u"Ath_no"_s) << row.toLong(u"Mult_ptr"_s);
    } else {
        where = u"Ath_no = ? AND Event_ptr = ?"_s;
        params << row.toLong(u"Ath_no"_s) << row.toLong(u"Event_ptr"_s);
    }
    QStringList parts;
    for (const QString& field : fields)
        parts << field + u" = ?"_s;
    const QString sql = u"UPDATE "_s + table + u" SET "_s + parts.join(u", "_s) + u" WHERE "_s + where;
    UpdateWithRetry([&] { meet.execute(sql, params); }, multiUser);
}

// Computes the age grade and the combined-event points of one row, shows them on the grid and
// returns them for storing. A value that was not computed stays empty in the result, and its cell
// is not touched.
DerivedResults DeriveResults(const OpenRound& round, int r, const PlacingState& state, float mark, HeatArray& rows,
                             const common::MeetServices& services)
{
    DerivedResults derived;
    const MeetSettingsRecord& settings = services.settings();
    const SystemFormats& formats = services.formats();
    float graded = 0;
    float percent = 0;
    bool gradedOk = false;
    if (!isRelay(round) && !state.ageGradeCode.trimmed().isEmpty() && state.ageGrades) {
        gradedOk = common::ComputeAgeGradeInMeasure(graded, percent, mark, state.resultMeasure, round.trkField,
                                                    round.kind, round.eventSex,
                                                    common::leadingNumber(rows.value(r, Competitor)),
                                                    state.ageGradeCode, round.multiEventNo, *state.ageGrades, settings);
        if (gradedOk) {
            rows.set(r, AgeGradeShown,
                     common::FormatMark(graded, round.trkField, state.resultMeasure, round.kind, u"Y"_s, false,
                                        false, false, false, services));
            QString text = QString::number(double(percent), 'g', 7);
            if (!formats.decimalPoint)
                text.replace(u'.', u',');
            // FormatTwoDecimals supplies the ending that is missing from the text, so it is
            // appended and does not replace the number.
            rows.set(r, Percent, text + common::FormatTwoDecimals(text, formats) + u"%"_s);
            derived.ageGraded = graded;
            derived.percent = percent;
        }
    }
    // Points belong to sub-events alone, and table "3" is not scored here.
    if (round.multPtr > 0 && state.multiTable != u"3"_s) {
        qint32 distance = qint32(std::lround(round.distance));
        float pointsMark = mark;
        // In this meet class the points come from the graded mark, and the distance is changed to
        // match it. If grading failed the mark is 0, so an ungraded mark is not scored as if it
        // were graded.
        if (!state.ageGradeCode.trimmed().isEmpty() && settings.Meet_class == 6) {
            distance = NormalizeHurdleDistance(round, state);
            pointsMark = gradedOk ? graded : 0;
        }
        qint32 points = 0;
        // The mark, and the graded mark, are in the sub-event's measure: inches for a field event
        // measured in feet and inches, which scores in metres.
        if (common::ComputeCombinedPointsInMeasure(points, pointsMark, state.resultMeasure, round.eventSex,
                                                   round.trkField, distance, round.kind, state.multiTable,
                                                   state.divisionName, settings)) {
            rows.set(r, Points, QString::number(points));
            derived.points = points;
        }
    }
    return derived;
}

// Maps the shorter distances of kind "E" sub-events to longer ones for scoring: 80 becomes 100 for
// women and 110 for men, 200 and 300 become 400 for both. Other distances, kinds and sexes pass
// through unchanged. DeriveResults uses it together with the graded mark.
qint32 NormalizeHurdleDistance(const OpenRound& round, const PlacingState& state)
{
    const qint32 distance = qint32(std::lround(round.distance));
    if (round.multPtr <= 0 || state.multiTable == u"3"_s || round.kind != u"E"_s)
        return distance;
    if (round.eventSex == u"F"_s && distance == 80)
        return 100;
    if (round.eventSex == u"M"_s && (distance == 80 || distance == 100))
        return 110;
    if ((round.eventSex == u"F"_s || round.eventSex == u"M"_s) && (distance == 200 || distance == 300))
        return 400;
    return distance;
}

// Returns how many places per heat advance directly from this round. The answer is 0 when the
// round has no advancement field, the event is not found or Adv_How is not "2"; as a limit, 0
// makes no row a qualifier.
int RoundAdvanceByPlace(db::Database& meet, const OpenRound& round)
{
    const int digit = AdvancementFieldDigit(round.roundLetter, round.rounds);
    if (digit == 0)
        return 0;
    // The round's digit picks the column, so digit 2 reads Top_no2. The 0 case must be ruled out
    // first.
    const QString field = u"Top_no"_s + QString::number(digit);
    const std::optional<db::Row> event = meet.selectFirst(
        u"SELECT Adv_How, "_s + field + u" FROM Event WHERE Event_ptr = ?"_s, {round.eventPtr});
    if (!event || event->text(u"Adv_How"_s).trimmed() != u"2"_s)
        return 0;
    return event->toInt(field);
}

// Returns the keys that stand in for a mark when a row has none to rank. Sorted for the track they
// come as exhibition, below standard, disqualified, no result; for the field, from the top, as
// disqualified, below standard, exhibition, no result.
StatusKeys StatusSortKey(const QString& trkField, const SystemFormats& formats)
{
    StatusKeys keys = trkField == u"F"_s
                          ? StatusKeys{u"00000.300"_s, u"00000.200"_s, u"00000.100"_s, u"00000.000"_s}
                          : StatusKeys{u"88888.990"_s, u"88888.890"_s, u"88888.880"_s, u"99999.990"_s};
    // The keys are compared as text with mark keys, so they must use the same separator as the
    // marks.
    if (!formats.decimalPoint) {
        for (QString* key : {&keys.dq, &keys.belowStandard, &keys.exhibition, &keys.noResult})
            key->replace(u'.', u',');
    }
    return keys;
}

// Pads a mark so that text order equals number order: "52.41" becomes "52.410" and then
// "00052.410". Without the zeros "9.80" would sort after "10.20".
QString MarkSortKey(const QString& resultText, const SystemFormats& formats)
{
    const QString text = resultText.trimmed();
    return common::PadLeft(text + common::FormatThreeDecimals(text, formats), 9, u"0"_s);
}

// Reads the number at the start of a text and ignores what follows, so "9.85q" gives 9.85. A point
// is accepted along with the separator in use, and a second separator ends the number. Text
// without a leading number gives 0, which callers take as no result.
double DecimalValue(const QString& text, const SystemFormats& formats)
{
    const QString t = text.trimmed();
    const QChar separator = formats.separatorInUse();
    QString number;
    int i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        number += t[i++];
    bool seenSeparator = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.isDigit())
            number += c;
        else if (!seenSeparator && (c == separator || c == u'.'))
        {
            number += u'.';
            seenSeparator = true;
        } else
            break;
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0.0;
}

// Tells whether a mark meets the qualifying standard. It answers false when the setting is off, so
// the key functions ask only under state.standardCheck. A missing name, an empty table or an age
// outside the groups counts as met.
bool CheckResultAgainstStandard(const QString& name, float mark, int age, const OpenRound& round,
                                const PlacingState& state, const MeetSettingsRecord& settings,
                                const SystemFormats& formats)
{
    if (!settings.scoreonly_ifexceedqualtime)
        return false;
    if (name.trimmed().isEmpty())
        return true;
    const GridArray& marks = state.qualifyingMarks;
    if (marks.rowCount() == 0)
        return true;
    // Events without several age groups use the first row. Otherwise the first row whose ages,
    // columns 0 to 1 inclusive, contain the athlete's age is taken.
    int row = marks.firstRow();
    if (round.multiAge) {
        row = -1;
        for (int r = marks.firstRow(); r <= marks.lastRow(); ++r) {
            if (DecimalValue(marks.text(r, 0), formats) <= age && DecimalValue(marks.text(r, 1), formats) >= age) {
                row = r;
                break;
            }
        }
        if (row < 0)
            return true;
    }
    // Compared in thousandths: the marks are decimal texts, the result a three-decimal key.
    auto thousandths = [](double v) { return qint64(std::llround(v * 1000.0)); };
    const qint64 m = thousandths(double(mark));
    const qint64 first = thousandths(DecimalValue(marks.text(row, 2), formats));
    const QString second = marks.text(row, 3).trimmed();
    // This text in the second column means that there is no second limit, and the first mark alone
    // decides. The setting picks the side: with it, a track mark of 52.50 against 52.50 passes;
    // without it, the mark must lie strictly beyond.
    if (second == u"9999.99"_s || second == u"9999,99"_s) {
        const bool track = round.trkField == u"T"_s;
        if (settings.entryqual_faster)
            return track ? m <= first : m >= first;
        return track ? m > first : m < first;
    }
    const qint64 last = thousandths(DecimalValue(second, formats));
    // With two marks the standard is a range and both ends belong to it.
    return first <= m && m <= last;
}

// Takes the age for the standard from the text of the age column. It can run one query per athlete
// when that column shows birth years.
int StandardAge(const HeatArray& rows, int row, bool relay, db::Database& meet)
{
    const QString text = rows.text(row, AgeText).trimmed();
    // Skips the first character and reads up to three digits after it, so a text such as "X160"
    // gives 160.
    if (relay)
        return int(common::leadingNumber(text.mid(1, 3)));
    QString digits = text;
    while (!digits.isEmpty() && digits[0].isLetter())
        digits.remove(0, 1);
    // Leading letters are gone by now, so "M45" gives 45. A value of 1000 or more cannot be an age
    // and is handled as a year below.
    const int value = int(common::leadingNumber(digits));
    if (value < 1000)
        return value;
    // The age column shows the birth year: the athlete's age is what the standard's groups hold.
    const qint64 athNo = common::leadingNumber(rows.value(row, Competitor));
    const std::optional<db::Row> athlete = meet.selectFirst(u"SELECT Ath_age FROM Athlete WHERE Ath_no = ?"_s, {athNo});
    return athlete ? athlete->toInt(u"Ath_age"_s) : 0;
}

// Runs an update again when another user holds the lock. `store` can run several times, so it must
// be repeatable. There is no pause between tries.
void UpdateWithRetry(const std::function<void()>& store, bool multiUser, int attempts)
{
    for (int attempt = 1;; ++attempt) {
        try {
            store();
            return;
        } catch (const errors::Error& e) {
            // Other errors, single-user operation and the last permitted try pass the exception
            // on, which makes the surrounding placing fail as a whole.
            if (!multiUser || e.number() != db::err::Locked || attempt >= attempts)
                throw;
        }
    }
}

// Returns the event's next status code, or an empty text when the present one should stay. U
// stands for unseeded, a digit for a seeded round and a letter for a finished one.
QString NextEventStatus(const QString& current, const QString& roundLetter, int rounds, bool allResultsIn,
                        bool roundEmpty)
{
    // The round's place among the event's rounds: its seeded code is that digit, its done code
    // the letter of the same place.
    int ordinal = 0;
    // With 3 rounds P, S and F are 1, 2 and 3; with 4 rounds Q comes in as 2 and S moves to 3. A
    // round that does not fit the number of rounds keeps 0 and gets no digit or letter.
    if (rounds == 1 && (roundLetter == u"F"_s || roundLetter == u"P"_s))
        ordinal = 1;
    else if (rounds >= 2 && rounds <= 4) {
        if (roundLetter == u"P"_s)
            ordinal = 1;
        else if (roundLetter == u"Q"_s && rounds == 4)
            ordinal = 2;
        else if (roundLetter == u"S"_s)
            ordinal = rounds - 1;
        else if (roundLetter == u"F"_s)
            ordinal = rounds;
    }
    QString code;
    if (ordinal > 0) {
        const QString order = u"U1A2B3C4D"_s;
        if (allResultsIn) {
            // From the round's seeded code or any earlier one.
            if (order.left(2 * ordinal).contains(current))
                code = QString(QChar(u'A' + ordinal - 1));
        } else {
            const QString done = QString(QChar(u'A' + ordinal - 1));
            // A finished round that lacks a result again goes back to its digit, as does status S:
            // for the second round "B" or "S" becomes "2".
            if ((done + u"S"_s).contains(current))
                code = QString::number(ordinal);
        }
    }
    // This comes last because an empty round is unseeded whatever the steps above chose.
    if (!allResultsIn && roundEmpty)
        code = u"U"_s;
    return code;
}

// Places the whole round and stores the outcome in one transaction; returns false, with the round
// restored, if that fails. Of the heats it places the open one alone; the others keep the heat
// places read from the meet. `recompute` also renews age grades and combined-event points.
bool PlaceRound(db::Database& meet, OpenRound& round, const PlacingState& state, bool recompute,
                const common::MeetServices& services, ui::Prompt& prompt)
{
    const OpenRound before = round;
    try {
        db::Transaction transaction(meet);
        const bool relay = isRelay(round);
        // Points places are kept for the final, so placing an earlier round clears them for the
        // event. This runs before the rows are read, so that those already hold the cleared value.
        if (round.roundLetter != u"F"_s)
            meet.execute(u"UPDATE "_s + (relay ? u"Relay"_s : u"Entry"_s) + u" SET Fin_ptsplace = ? WHERE Event_ptr = ?"_s,
                         {0, round.eventPtr});
        const StoredRound stored = readStoredRound(meet, round, 0, services, prompt);
        const StatusKeys keys = StatusSortKey(round.trkField, services.formats());
        PendingWrites writes;
        // Must come before orderRound, which builds its keys from the heat places set here.
        placeOpenHeat(meet, round, stored, writes, state, keys, services, true);
        const RoundOrder order = orderRound(meet, round, state, keys, services, prompt);
        placeGroups(round, stored, writes, state, keys, order, recompute, services);
        // Writing once at the end, after both placing phases, means that a row touched by both is
        // updated with a single statement.
        writes.write(meet, round, state.multiUser);
        const StatusChange status = updateEventStatus(meet, round, state, order.allResultsIn, order.roundEmpty);
        transaction.commit();
        if (status.changed)
            showEventStatus(state, status.code, order.allResultsIn, order.roundEmpty);
    } catch (const std::exception& e) {
        // Uncommitted work is given up, so the grid must go back too; otherwise it would show
        // places that the meet does not hold.
        round = before;
        prompt.message(u"Error updating finish places ! "_s + errorText(e));
        return false;
    }
    // The places are stored: a failure here is the flagging's own and reported by it.
    if (state.records)
        FlagRecordBreakers(meet, round, *state.records, services, prompt);
    return true;
}

bool PlaceAfterChange(db::Database& meet, OpenRound& round, const PlacingState& state,
                      const common::MeetServices& services, ui::Prompt& prompt)
{
    // Below the threshold a change is followed by a full placing, without recomputing derived
    // results. From the threshold on only the open heat is placed, so round places, points places
    // and the event status wait for a call of PlaceRound.
    return round.heatCount < HeatCountThreshold ? PlaceRound(meet, round, state, false, services, prompt)
                                                : PlaceHeats(meet, round, state, services, prompt);
}

// Places the open heat alone, with the same transaction and restore pattern as PlaceRound. Round
// places, event status and record flags are not touched.
bool PlaceHeats(db::Database& meet, OpenRound& round, const PlacingState& state,
                const common::MeetServices& services, ui::Prompt& prompt)
{
    const OpenRound before = round;
    try {
        db::Transaction transaction(meet);
        const StoredRound stored = readStoredRound(meet, round, state.openHeat, services, prompt);
        PendingWrites writes;
        // The final argument selects the heat-only mode, which leaves points places alone and
        // stores no separate judges' place.
        placeOpenHeat(meet, round, stored, writes, state, StatusSortKey(round.trkField, services.formats()), services,
                      false);
        writes.write(meet, round, state.multiUser);
        transaction.commit();
    } catch (const std::exception& e) {
        round = before;
        prompt.message(u"Error updating heat places ! "_s + errorText(e));
        return false;
    }
    return true;
}

} // namespace velmora::run
