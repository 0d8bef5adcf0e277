/*
 * Carries judges' decisions on a round through an edit cycle: the round's placed rows are copied
 * into an editable array, typed cells are checked there, and the differences are written back to
 * the round and its stored rows. The edited array is separate from the round, so checking a cell
 * or resetting the array changes nothing in the round until the write-back. Two text sort keys
 * travel with each array row, and a change of a judged place or heat place has to refresh them.
 * The row number of the round, also kept in the array, is what ties an edited row to its source
 * after sorting.
 */
#include "run/JudgesDecisions.h"

#include "common/EventTitles.h"
#include "common/HeatAssignments.h"
#include "common/TextHelpers.h"
#include "common/XArraySort.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "platform/errors/WriteRefusal.h"
#include "platform/ui/Prompt.h"
#include "run/RoundPlacing.h"
#include "run/RunRound.h"

#include <cmath>

using namespace Qt::StringLiterals;
using velmora::common::GridArray;
using velmora::common::HeatArray;
using velmora::common::PadLeft;
using velmora::common::SystemFormats;
namespace HC = velmora::common::HeatColumn;

namespace velmora::run {
namespace {

// The whole value of a cell: the number it begins with, a half going to the even number.
qint64 wholeOf(const QString& text, const SystemFormats& formats)
{
    return qint64(std::nearbyint(DecimalValue(text, formats)));
}

// Zero padding makes the sort keys order as text the way their numbers do: 7 at width 3 is "007",
// which sorts before "012".
QString digits(qint64 value, int width)
{
    return PadLeft(QString::number(value), width, u"0"_s);
}

// Swaps the last `tail` characters and keeps whatever stands before them, so a key's group or heat
// prefix survives. "00200004" with tail 5 and "00001" gives "00200001". A key shorter than the
// tail is replaced whole, because the kept length is held at 0 or more.
QString replaceTail(const QString& key, int tail, const QString& replacement)
{
    return key.left(qMax(0, int(key.size()) - tail)) + replacement;
}

} // namespace

// Each list holds the status characters that permit a decision on that round. For a final the
// first character follows from the round count: with 3 rounds 'A' + 2 is 'C', so "CS" is the list.
// A letter and count with no list here, such as "S" with 2 rounds, is not restricted.
bool JudgesDecisionAllowed(const QString& eventStat, const QString& roundLetter, int rounds)
{
    QString allowed;
    if (roundLetter == u"P"_s)
        allowed = u"A2B3C4DS"_s;
    else if (roundLetter == u"Q"_s)
        allowed = u"B3C4DS"_s;
    else if (roundLetter == u"S"_s && rounds == 3)
        allowed = u"B3CS"_s;
    else if (roundLetter == u"S"_s && rounds == 4)
        allowed = u"C4DS"_s;
    else if (roundLetter == u"F"_s && rounds >= 1 && rounds <= 4)
        allowed = QString(QChar(u'A' + rounds - 1)) + u"S"_s;
    else
        return true;
    return allowed.contains(eventStat);
}

// A non-zero multPtr selects the sub-event's row rather than the event's. The status is trimmed
// because the check looks it up as a piece of text, where padding would prevent a match. No row
// found gives an empty text.
QString JudgesDecisionStatus(db::Database& meet, const OpenRound& round)
{
    const std::optional<db::Row> row =
        round.multPtr != 0
            ? meet.selectFirst(u"SELECT Event_stat FROM Eventmulti WHERE Event_ptr = ? AND Mult_ptr = ?"_s,
                               {round.eventPtr, round.multPtr})
            : meet.selectFirst(u"SELECT Event_stat FROM Event WHERE Event_ptr = ?"_s, {round.eventPtr});
    return row ? row->text(u"Event_stat"_s).trimmed() : QString();
}

GridArray BuildJudgesDecisionArray(const OpenRound& round, const common::MeetServices& services)
{
    using namespace JDColumn;
    const HeatArray& rows = round.rows;
    const SystemFormats& formats = services.formats();
    const int meetType = services.settings().Meet_meettype;
    const bool divisions = meetType == 3 || meetType == 4;
    GridArray jd;
    int n = 0;
    for (int r = rows.firstRow(); rows.rowCount() > 0 && r <= rows.lastRow(); ++r) {
        // The computed place decides here, not the shown one, so a judged place alone does not
        // bring an unplaced row into the array.
        if (wholeOf(rows.text(r, HC::Place), formats) <= 0 || rows.text(r, HC::Name).trimmed().isEmpty())
            continue;
        ++n;
        // The first kept row fixes the 16 columns (0 to 15), and later rows only lengthen the
        // array. With no kept row the array stays without rows, which is why loops over it test
        // rowCount() first.
        if (n == 1)
            jd.redim(1, 1, 0, 15);
        else
            jd.redimPreserve(n);
        jd.set(n, JudgesPlace, rows.value(r, HC::JudgesPlace));
        jd.set(n, Place, rows.value(r, HC::Place));
        QString name = rows.text(r, HC::Name).trimmed();
        if (round.indRel == u"R"_s) {
            name += u" - '"_s + rows.text(r, HC::TeamAbbr) + u"'"_s;
        } else {
            const QString compNo = rows.text(r, HC::CompNo).trimmed();
            if (!compNo.isEmpty())
                name = u"#"_s + compNo + u" "_s + name;
        }
        jd.set(n, Name, name);
        jd.set(n, Result, rows.value(r, HC::ResultShown));
        jd.set(n, Points, rows.value(r, HC::EventPoints));
        jd.set(n, JudgesPoints, rows.value(r, HC::JudgesEventPoints));
        QString placeKey;
        jd.set(n, Group, u" "_s);
        const GridArray& groups = round.groups;
        auto groupRow = [&](qint64 g) { return groups.rowCount() > 0 && g >= groups.firstRow() && g <= groups.lastRow(); };
        // Division grouping comes before age grouping: when the meet type asks for divisions,
        // multiAge is not looked at.
        if (divisions) {
            placeKey = PadLeft(rows.text(r, HC::DivisionGroup), 3, u"0"_s);
            qint64 g = wholeOf(rows.text(r, HC::DivisionGroup), formats);
            // Only the name lookup treats group 0 as group 1. The key prefix was taken from the
            // cell before this and keeps the group as it stands.
            if (g == 0)
                g = 1;
            if (groupRow(g))
                jd.set(n, Group, groups.text(int(g), 3).trimmed());
        } else if (round.multiAge) {
            placeKey = PadLeft(rows.text(r, HC::AgeGroup), 3, u"0"_s);
            const qint64 g = wholeOf(rows.text(r, HC::AgeGroup), formats);
            if (groupRow(g))
                jd.set(n, Group,
                       common::FormatAgeGroup(int(wholeOf(groups.text(int(g), 1), formats)),
                                              int(wholeOf(groups.text(int(g), 2), formats)), true, services));
        }
        jd.set(n, Heat, rows.value(r, HC::Heat));
        jd.set(n, JudgesHeatPlace, rows.value(r, HC::JudgesHeatPlace));
        jd.set(n, HeatPlace, rows.value(r, HC::HeatPlace));
        // Group "2" with shown place "4" gives "00200004"; without groups the key is just "00004".
        // The place must stay in the last five characters, since later edits replace exactly that
        // tail.
        jd.set(n, PlaceKey, placeKey + PadLeft(rows.text(r, HC::PlaceShown), 5, u"0"_s));
        const qint64 judgesHeatPlace = wholeOf(rows.text(r, HC::JudgesHeatPlace), formats);
        // A judged heat place above 0 wins over the computed one, so the heat key sorts by the
        // place in effect.
        const qint64 heatPlace = judgesHeatPlace > 0 ? judgesHeatPlace : wholeOf(rows.text(r, HC::HeatPlace), formats);
        // Heat "2", heat place 3 and shown place "4" give "002" + "003" + "00004" = "00200300004".
        jd.set(n, HeatKey, (u"000"_s + rows.text(r, HC::Heat).trimmed()).right(3)
                               + PadLeft(QString::number(heatPlace), 3, u"0"_s)
                               + PadLeft(rows.text(r, HC::PlaceShown), 5, u"0"_s));
        jd.set(n, Competitor, rows.value(r, HC::Competitor));
        jd.set(n, RelayNo, rows.value(r, HC::RelayNo));
        // Sorting moves the array's rows, so this number is the way back to the round's row when
        // the edits are applied.
        jd.set(n, RoundRow, QString::number(r));
        jd.set(n, Spare, u" "_s);
    }
    if (n > 0)
        common::XArraySort().Sort(jd, PlaceKey);
    return jd;
}

// Compares each array row with its round row and builds one UPDATE per row from the fields that
// differ. The round's cells are changed as the loop runs, ahead of the commit, so a failure has to
// undo both the database work and the round in memory.
JudgesDecisionResult ApplyJudgesDecisionArray(db::Database& meet, OpenRound& round, const GridArray& jd,
                                              bool multiUser, const common::MeetServices& services,
                                              ui::Prompt& prompt)
{
    using namespace JDColumn;
    const SystemFormats& formats = services.formats();
    JudgesDecisionResult result;
    // The transaction covers only the database; this copy is what puts the round's rows back when
    // a write throws.
    const HeatArray before = round.rows;
    HeatArray& rows = round.rows;
    const bool finalRound = round.roundLetter == u"F"_s;
    const QString prefix = round.roundLetter == u"F"_s   ? u"Fin_"_s
                           : round.roundLetter == u"P"_s ? u"Pre_"_s
                           : round.roundLetter == u"S"_s ? u"Sem_"_s
                           : round.roundLetter == u"Q"_s ? u"Qtr_"_s
                                                         : QString();
    auto number = [&](const QVariant& cell) { return DecimalValue(cell.toString(), formats); };

    // This pass comes before any cell or record is touched, so a refusal leaves nothing to undo.
    // It returns with `completed` still false.
    if (round.multPtr != 0) {
        // A sub-event's entry row has no field for judges' points.
        for (int i = jd.firstRow(); jd.rowCount() > 0 && i <= jd.lastRow(); ++i) {
            const int r = jd.text(i, RoundRow).toInt();
            if (r >= rows.firstRow() && r <= rows.lastRow()
                && number(jd.value(i, JudgesPoints)) != number(rows.value(r, HC::JudgesEventPoints))) {
                prompt.message(u"JD Points cannot be stored for a sub-event of a combined event !"_s);
                return result;
            }
        }
    }
    try {
        db::Transaction transaction(meet);
        for (int i = jd.firstRow(); jd.rowCount() > 0 && i <= jd.lastRow(); ++i) {
            const int r = jd.text(i, RoundRow).toInt();
            if (r < rows.firstRow() || r > rows.lastRow())
                continue;
            QStringList fields;
            QVariantList values;
            // A judged place (overall or in the heat) that differs from the row's: 0 gives the
            // computed place back, any other place is shown in its stead; both are stored.
            const auto takeJudgedPlace = [&](int judgedAt, int judged, int shown, int computed, const QString& field) {
                // Places are compared as numbers, not as text, so a different spelling of the same
                // value is no change and writes nothing.
                const double place = number(jd.value(i, judgedAt));
                if (place == number(rows.value(r, judged)))
                    return false;
                if (place == 0) {
                    rows.set(r, judged, u" "_s);
                    rows.set(r, shown, rows.value(r, computed));
                } else {
                    rows.set(r, judged, jd.text(i, judgedAt).trimmed());
                    rows.set(r, shown, jd.text(i, judgedAt).trimmed());
                }
                // The column name is the round's prefix plus the field, such as "Fin_jdplace".
                // `fields` and `values` must grow in step, because the placeholders are bound in
                // that order.
                fields << prefix + field;
                values << qint64(std::nearbyint(place));
                return true;
            };
            if (takeJudgedPlace(JudgesPlace, HC::JudgesPlace, HC::PlaceShown, HC::Place, u"jdplace"_s))
                result.placeChanged = true;
            const double points = number(jd.value(i, JudgesPoints));
            if (points != number(rows.value(r, HC::JudgesEventPoints))) {
                // 0 withdraws the judged points and shows the computed ones again, -1 is kept as a
                // decision but shows a blank, and any other value is shown as typed.
                if (points == 0) {
                    rows.set(r, HC::JudgesEventPoints, u" "_s);
                    rows.set(r, HC::EventPointsShown, rows.value(r, HC::EventPoints));
                } else if (points == -1) {
                    rows.set(r, HC::JudgesEventPoints, u"-1"_s);
                    rows.set(r, HC::EventPointsShown, u" "_s);
                } else {
                    rows.set(r, HC::JudgesEventPoints, jd.text(i, JudgesPoints).trimmed());
                    rows.set(r, HC::EventPointsShown, jd.text(i, JudgesPoints).trimmed());
                }
                // Only a final has its judged points stored; in other rounds the change stays in
                // the round's rows. The column takes no round prefix.
                if (finalRound) {
                    fields << u"JDEv_score"_s;
                    values << float(points);
                }
                result.anyChange = true;
            }
            if (takeJudgedPlace(JudgesHeatPlace, HC::JudgesHeatPlace, HC::HeatPlaceShown, HC::HeatPlace,
                                u"jdheatplace"_s))
                result.anyChange = true;
            // Without a prefix no place column can be named, so the row's UPDATE is left out.
            if (fields.isEmpty() || prefix.isEmpty())
                continue;
            result.anyChange = true;
            const std::optional<db::Row> entry = common::FindEntryRecord(
                meet, round.indRel == u"R"_s ? u"R"_s : u"I"_s, qint32(common::leadingNumber(jd.value(i, Competitor))),
                round.eventPtr, qint32(common::leadingNumber(jd.value(i, RelayNo))), round.multPtr);
            if (!entry)
                continue;
            const QString table = common::RoundTableName(round.indRel == u"R"_s ? u"R"_s : u"I"_s, round.multPtr);
            QString where;
            if (table == u"Relay"_s) {
                where = u"Relay_no = ?"_s;
                // The key values are added after the field values because the WHERE placeholders
                // follow those of the SET list.
                values << entry->toLong(u"Relay_no"_s);
            } else if (table == u"Entrymulti"_s) {
                where = u"Ath_no = ? AND Mult_ptr = ?"_s;
                values << entry->toLong(u"Ath_no"_s) << entry->toLong(u"Mult_ptr"_s);
            } else {
                where = u"Ath_no = ? AND Event_ptr = ?"_s;
                values << entry->toLong(u"Ath_no"_s) << entry->toLong(u"Event_ptr"_s);
            }
            QStringList parts;
            for (const QString& field : fields)
                parts << field + u" = ?"_s;
            const QString sql = u"UPDATE "_s + table + u" SET "_s + parts.join(u", "_s) + u" WHERE "_s + where;
            UpdateWithRetry([&] { meet.execute(sql, values); }, multiUser);
        }
        // One commit after the loop keeps the edits together: an error at any row leaves none of
        // the earlier rows' updates stored.
        transaction.commit();
    } catch (const std::exception& e) {
        round.rows = before;
        // A refused write is said in its own words, the command named.
        const QString text = errors::textOf(e);
        prompt.message(errors::saysRefusedWrite(text) ? u"Error: "_s + errors::failureOfCommand(u"Judges Decisions"_s, text)
                                                      : u"Error storing Judges Decisions ! "_s + text);
        // A fresh result drops the change flags gathered before the failure, since the round is
        // back as it was.
        return JudgesDecisionResult{};
    }
    // Set also when nothing differed, so a caller tells "no change" from "failed" by this flag and
    // not by `anyChange`.
    result.completed = true;
    return result;
}

// A refusal returns before the cell is set, so the array keeps its former value and keys. An
// accepted place updates the keys but does not re-sort the rows.
QString CheckJudgesDecisionCell(GridArray& jd, int row, int column, const QString& typed, const SystemFormats& formats)
{
    using namespace JDColumn;
    const int n = jd.rowCount();
    const QString text = typed.trimmed();
    if (column == JudgesPlace) {
        const qint64 v = wholeOf(typed, formats);
        // The upper limit is the larger of the row count and 36: with 8 rows 36 passes and 37 is
        // refused, with 50 rows 50 passes and 51 is refused.
        if (v < 0 || (v > n && v > 36))
            return u"JD Places must be a number from 0 to "_s + QString::number(n) + u" !"_s;
        jd.set(row, JudgesPlace, text);
        // A blank or 0 falls back to the computed place, and both keys end in that same effective
        // place. Typing 1 turns the tail "00004" into "00001" in each.
        const qint64 p = v > 0 ? v : wholeOf(jd.text(row, Place), formats);
        jd.set(row, PlaceKey, replaceTail(jd.text(row, PlaceKey), 5, digits(p, 5)));
        jd.set(row, HeatKey, replaceTail(jd.text(row, HeatKey), 5, digits(p, 5)));
        return QString();
    }
    if (column == JudgesHeatPlace) {
        const qint64 v = wholeOf(typed, formats);
        // The same limit as for places, with a ceiling of 99 on top: with 120 rows 100 is still
        // refused.
        if (v < 0 || v > 99 || (v > n && v > 36))
            return u"JD Heat Places should be a number from 0 to number of athletes/relays in a heat/flight !"_s;
        jd.set(row, JudgesHeatPlace, text);
        const qint64 hp = v > 0 ? v : wholeOf(jd.text(row, HeatPlace), formats);
        // The heat and heat place are rebuilt, while the last five characters, the effective
        // overall place, are carried over from the old key.
        jd.set(row, HeatKey, digits(wholeOf(jd.text(row, Heat), formats), 3) + digits(hp, 3)
                                 + jd.text(row, HeatKey).right(5));
        return QString();
    }
    if (column == JudgesPoints) {
        // A second decimal separator is refused here, before the text is read as a number.
        if (typed.count(formats.separatorInUse()) >= 2)
            return u"Invalid decimal place !"_s;
        const float x = float(DecimalValue(typed, formats));
        // -1 is the one negative value let through: -0.5 and 999.5 are both refused. Points are
        // part of neither key, so no key changes.
        if (!(x == -1.0f || (x >= 0.0f && x <= 999.0f)))
            return u"JD Points limited to 0 to 999 or -1 to indicate no points !"_s;
        jd.set(row, JudgesPoints, text);
        return QString();
    }
    return u" "_s;
}

// Works on the array alone. The blanks reach the round when the array is applied, where they count
// as 0 and bring the computed values back. The rows keep their present order.
void ResetJudgesDecisions(GridArray& jd)
{
    using namespace JDColumn;
    SystemFormats formats;
    for (int r = jd.firstRow(); jd.rowCount() > 0 && r <= jd.lastRow(); ++r) {
        jd.set(r, JudgesPlace, u" "_s);
        jd.set(r, JudgesHeatPlace, u" "_s);
        jd.set(r, JudgesPoints, u" "_s);
        const qint64 place = wholeOf(jd.text(r, Place), formats);
        // Only the tail is replaced, so the group prefix stays; the heat key below holds no group
        // and is rebuilt whole.
        jd.set(r, PlaceKey, replaceTail(jd.text(r, PlaceKey), 5, digits(place, 5)));
        jd.set(r, HeatKey, digits(wholeOf(jd.text(r, Heat), formats), 3) + digits(wholeOf(jd.text(r, HeatPlace), formats), 3)
                               + digits(place, 5));
    }
}

} // namespace velmora::run
