/*
 * Moves attempts between the SeriesHoriz table and the series grid, and hands the best of them on
 * to the open round. LoadAttempts builds the grid from HeatLanes, so HeatLanes, the event keys and
 * WindPerAttempt must be set before it runs. EnterTyped checks a typed value, compares the stored
 * cell with what the screen showed, writes the attempt and notes the athlete in Changed.
 * StoreSeriesResults later goes through Changed, has BestOf read the stored attempts again and
 * stores a result line for the athlete. Grid rows count from 1 and follow the order of the
 * HeatLanes rows.
 */
#include "run/FieldSeriesHorizontal.h"

#include "common/HeatArray.h"
#include "common/MarkConversion.h"
#include "common/MarkDisplay.h"
#include "common/MarkEntry.h"
#include "common/WindReadings.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"
#include "run/FieldSeriesVertical.h"
#include "run/ResultEntry.h"
#include "database/MeetSession.h"
#include "platform/errors/Error.h"

using namespace Qt::StringLiterals;
using velmora::common::GridArray;

namespace velmora::run {
namespace {

// Values bound to this must end with athlete, Event_ptr, Mult_ptr, Rnd_ltr and attempt number, in
// that order. The leading space lets it follow a table name or a SET list directly.
const QString AttemptKey = u" WHERE Ath_no = ? AND Event_ptr = ? AND Mult_ptr = ? AND Rnd_ltr = ? AND Attempt_no = ?"_s;

} // namespace

// The meet, the services and the prompt are held by reference, so they must outlive this object.
HorizontalSeries::HorizontalSeries(db::Database& meet, const common::MeetServices& services, ui::Prompt& prompt)
    : m_meet(meet)
    , m_services(services)
    , m_prompt(prompt)
{
}

// Inverts markColumn and windColumn by trying each attempt. With winds, column 9 is the wind of
// attempt 3, as the marks stand in 4, 6, 8 and so on; without winds it is the mark of attempt 6.
int HorizontalSeries::attemptOfColumn(int column, bool& wind) const
{
    wind = false;
    for (int k = 1; k <= HorizontalAttempts; ++k) {
        if (column == markColumn(k))
            return k;
        if (WindPerAttempt && column == windColumn(k)) {
            wind = true;
            return k;
        }
    }
    return 0;
}

// Grid row 1 is HeatLanes.firstRow(), whatever number that is. The row is not checked here, so
// callers make sure of it first.
qint64 HorizontalSeries::athleteOf(int row) const
{
    return common::leadingNumber(HeatLanes.value(HeatLanes.firstRow() + row - 1, HeatLaneColumn::AthNo));
}

bool HorizontalSeries::NamedRow(int row) const
{
    return AttemptsArray.rowCount() > 0 && row >= AttemptsArray.firstRow() && row <= AttemptsArray.lastRow()
           && !AttemptsArray.text(row, 2).trimmed().isEmpty() && athleteOf(row) != 0;
}

// Goes by the text on the grid, where LoadAttempts leaves a single space in an open cell. A
// missing wind does not make an attempt open.
int HorizontalSeries::FirstOpenAttempt(int row) const
{
    for (int k = 1; k <= HorizontalAttempts; ++k)
        if (AttemptsArray.text(row, markColumn(k)).trimmed().isEmpty())
            return markColumn(k);
    return 0;
}

HorizontalSeries::Cell HorizontalSeries::NextCell(int row, int column, Move move) const
{
    const Cell stay{row, column};
    const int first = markColumn(1);
    const int last = bestColumn() - 1; // the last attempt's mark, or its wind
    // Steps through the rows one way and gives 0 when it runs off the grid; rows start at 1, so 0
    // cannot be taken for one.
    auto namedAfter = [this](int from, int step) {
        for (int r = from + step; r >= AttemptsArray.firstRow() && r <= AttemptsArray.lastRow(); r += step)
            if (NamedRow(r))
                return r;
        return 0;
    };
    switch (move) {
    // With winds this walks 4, 5, 6 up to 15, through filled cells too. From 15 the search goes
    // down the rows only and does not start again at the top.
    case Move::Forward:
        if (column >= first && column < last)
            return {row, column + 1};
        // Athletes whose six attempts are all in are passed over.
        for (int r = namedAfter(row, 1); r != 0; r = namedAfter(r, 1))
            if (const int open = FirstOpenAttempt(r))
                return {r, open};
        return stay;
    // Unlike Forward, this takes the nearest named athlete above whether or not an attempt is
    // open, and lands on column 15 with winds, 9 without.
    case Move::Back:
        if (column > first && column <= last)
            return {row, column - 1};
        if (const int r = namedAfter(row, -1))
            return {r, last};
        return stay;
    case Move::Down:
        if (const int r = namedAfter(row, 1))
            return {r, column};
        return stay;
    case Move::Up:
        if (const int r = namedAfter(row, -1))
            return {r, column};
        return stay;
    }
    return stay;
}

// A status wins over the value. No status and a value of 0 give the single space of an open cell,
// so an attempt that so far has only a wind still shows its mark as open.
QString HorizontalSeries::Shown(float value, const QString& status) const
{
    const QString s = status.trimmed();
    if (!s.isEmpty())
        return s;
    if (value > 0)
        return common::FormatMark(value, u"F"_s, Measure, Abbr, u" "_s, false, false, false, false, m_services);
    return u" "_s;
}

void HorizontalSeries::LoadAttempts()
{
    const int n = HeatLanes.rowCount();
    if (n == 0) {
        AttemptsArray = GridArray();
        return;
    }
    AttemptsArray.redim(1, n, 0, bestColumn());
    for (int r = 1; r <= n; ++r) {
        const int source = HeatLanes.firstRow() + r - 1;
        for (int c = 0; c <= 3; ++c)
            AttemptsArray.set(r, c, HeatLanes.text(source, c));
        for (int c = 4; c < bestColumn(); ++c)
            AttemptsArray.set(r, c, u" "_s);
        // The best is the result HeatLanes brought along; it is not worked out from the attempts
        // read below.
        AttemptsArray.set(r, bestColumn(), HeatLanes.text(source, HeatLaneColumn::ResultShown));
        const qint64 athNo = athleteOf(r);
        if (athNo == 0)
            continue;
        const std::vector<db::Row> rows = m_meet.select(
            u"SELECT * FROM SeriesHoriz WHERE Ath_no = ? AND Event_ptr = ? AND Mult_ptr = ? AND Rnd_ltr = ? "
            u"ORDER BY Attempt_no"_s,
            {athNo, EvtPtr, MultiPtr, RndLtr});
        for (const db::Row& row : rows) {
            const int k = row.toInt(u"Attempt_no"_s);
            // Attempt 7 would land on the best column, and attempt 0 on the name column with winds
            // or the team column without, so numbers outside 1 to 6 are passed over.
            if (k < 1 || k > HorizontalAttempts)
                continue;
            AttemptsArray.set(r, markColumn(k), Shown(row.value(u"Res_dist"_s).toFloat(), row.text(u"Res_stat"_s)));
            if (WindPerAttempt) {
                const QString wind = row.text(u"Res_wind"_s).trimmed();
                AttemptsArray.set(r, windColumn(k), wind.isEmpty() ? u" "_s : wind);
            }
        }
    }
}

// Updates the attempt's row and adds one only when the update touched none. Field names go into
// the SQL text as they are, so they must be SeriesHoriz columns. Columns not named keep their
// values: a wind typed after the mark leaves the mark alone.
void HorizontalSeries::write(qint64 athNo, int attempt, const QVariantList& fields)
{
    QStringList parts;
    QVariantList values;
    for (int i = 0; i + 1 < fields.size(); i += 2) {
        parts << fields[i].toString() + u" = ?"_s;
        values << fields[i + 1];
    }
    const QVariantList key{athNo, EvtPtr, MultiPtr, RndLtr, attempt};
    if (m_meet.execute(u"UPDATE SeriesHoriz SET "_s + parts.join(u", "_s) + AttemptKey, values + key) == 0) {
        db::NewRow added = m_meet.addNew(u"SeriesHoriz"_s);
        added.set(u"Event_ptr"_s, EvtPtr);
        added.set(u"Mult_ptr"_s, MultiPtr);
        added.set(u"Ath_no"_s, athNo);
        added.set(u"Rnd_ltr"_s, RndLtr);
        added.set(u"Attempt_no"_s, attempt);
        // The defaults are set before the given fields, which then replace them. A wind entered
        // before its mark thus makes a row with distance 0 and a blank status.
        added.set(u"Res_dist"_s, 0);
        added.set(u"Res_stat"_s, u" "_s);
        added.set(u"Res_wind"_s, u" "_s);
        for (int i = 0; i + 1 < fields.size(); i += 2)
            added.set(fields[i].toString(), fields[i + 1]);
        added.update();
    }
}

void HorizontalSeries::store(qint64 athNo, int attempt, const QVariantList& fields)
{
    db::Transaction transaction(m_meet);
    // Checked inside the transaction and before the write: when it throws, the commit is never
    // reached.
    if (RoundLockCheck)
        RoundLockCheck();
    write(athNo, attempt, fields);
    transaction.commit();
}

// Forms the stored value as the grid does, trimmed, so that EnterTyped can compare the two as
// text. A missing row, a distance of 0 without a status and a blank wind all give an empty string,
// as an open cell does.
QString HorizontalSeries::storedCell(qint64 athNo, int attempt, bool wind) const
{
    const auto row =
        m_meet.selectFirst(u"SELECT * FROM SeriesHoriz"_s + AttemptKey, {athNo, EvtPtr, MultiPtr, RndLtr, attempt});
    if (!row)
        return QString();
    if (wind)
        return row->text(u"Res_wind"_s).trimmed();
    return Shown(row->value(u"Res_dist"_s).toFloat(), row->text(u"Res_stat"_s)).trimmed();
}

HorizontalSeries::Entry HorizontalSeries::EnterTyped(int row, int column, const QString& text,
                                                     const std::optional<QString>& typedAgainst,
                                                     QList<common::StoredElsewhere>* gathered)
{
    if (row < 1 || row > AttemptsArray.lastRow())
        return Entry::Refused;
    bool wind = false;
    const int attempt = attemptOfColumn(column, wind);
    const qint64 athNo = athleteOf(row);
    // The columns before the first attempt and the best column give attempt 0, so they take no
    // entry, nor does a row without a name or athlete number.
    if (attempt == 0 || athNo == 0 || AttemptsArray.text(row, 2).trimmed().isEmpty())
        return Entry::Refused;
    // An empty cell left empty (an attempt passed over with Tab) stores nothing.
    if (text.trimmed().isEmpty() && AttemptsArray.text(row, column).trimmed().isEmpty())
        return Entry::Stored;
    QVariantList fields;
    QString shown; // the cell as it is to show the value
    QString status = u" "_s;
    if (wind) {
        // An emptied wind cell is not parsed: the single space is stored and clears the reading.
        QString reading = u" "_s;
        if (!text.trimmed().isEmpty()
            && !common::ParseWindEntry(text, reading, true, m_services.formats(), m_prompt))
            return Entry::Refused;
        fields = {u"Res_wind"_s, reading};
        shown = reading;
    } else {
        bool ok = false;
        QString measure = Measure;
        float value = common::ParseMarkEntry(text, ok, measure, Distance, status, Abbr, true, true, true, m_services,
                                             m_prompt);
        if (!ok)
            return Entry::Refused;
        status = status.trimmed().isEmpty() ? u" "_s : status.trimmed();
        // An attempt is a mark, a pass, a foul or no mark: the other statuses belong to the round.
        if (status != u" "_s && status != u"P"_s && status != u"F"_s && status != u"N"_s) {
            m_prompt.message(u"Not a valid"_s + u" Mark"_s);
            return Entry::Refused;
        }
        // Converted to the event's measure before it is stored, so that BestOf can compare the
        // distances as plain numbers.
        if (status == u" "_s && value > 0 && measure != Measure)
            value = common::ConvertMark(value, measure, Measure, Abbr);
        // A pass, foul or no mark replaces the distance with 0 and blanks the wind, so nothing of
        // an earlier mark remains in the attempt.
        if (status != u" "_s)
            value = 0;
        fields = {u"Res_dist"_s, value, u"Res_stat"_s, status};
        if (status != u" "_s)
            fields << u"Res_wind"_s << u" "_s;
        shown = Shown(value, status);
    }
    // Written only over what the screen showed when the value was typed, as the meet holds it now.
    const QString showed = (typedAgainst ? *typedAgainst : AttemptsArray.text(row, column)).trimmed();
    std::optional<QString> there;
    {
        db::Transaction transaction(m_meet);
        if (RoundLockCheck)
            RoundLockCheck();
        // If the screen showed an open cell and another computer has since stored a foul, this
        // gives "F" against an empty string, so nothing is written.
        const QString stored = storedCell(athNo, attempt, wind);
        if (stored != showed) {
            there = stored;
        } else {
            write(athNo, attempt, fields);
            transaction.commit();
        }
    }
    if (there) {
        // Told once the transaction is over; the cell shows what the meet holds.
        AttemptsArray.set(row, column, there->isEmpty() ? u" "_s : *there);
        const QString name = AttemptsArray.text(row, 2).trimmed();
        const auto windShown = [this](const QString& reading) {
            const QString signedReading = common::ShownWindReading(reading, m_services.formats());
            return signedReading.isEmpty() ? reading.trimmed() : signedReading;
        };
        common::StoredElsewhere refused;
        refused.where = (wind ? u"The wind of attempt "_s : u"Attempt "_s) + QString::number(attempt) + u" of "_s + name;
        refused.what = wind ? u"reading"_s : u"mark"_s;
        refused.there = wind ? windShown(*there) : *there;
        refused.typed = wind ? windShown(shown) : shown.trimmed();
        if (gathered)
            *gathered << refused;
        else
            m_prompt.message(common::StoredElsewhereText({refused}, u"series"_s));
        return Entry::StoredElsewhere;
    }
    // The grid and Changed are touched only after the commit: a failure that throws leaves the
    // cell as it was.
    AttemptsArray.set(row, column, shown);
    if (!wind && status != u" "_s && WindPerAttempt)
        AttemptsArray.set(row, windColumn(attempt), u" "_s);
    Changed.insert(athNo);
    return Entry::Stored;
}

// Attempts F, 6.10 with wind 1.2, 6.10 with wind 0.4 and P give 6.10 with wind 1.2: the second
// 6.10 is not greater, and the F is cleared at the end because there is a mark. F, N and P give F,
// as N does not replace F. A pass only sets any.
BestAttempt HorizontalSeries::BestOf(qint64 athNo) const
{
    BestAttempt best;
    const std::vector<db::Row> rows = m_meet.select(
        u"SELECT * FROM SeriesHoriz WHERE Ath_no = ? AND Event_ptr = ? AND Mult_ptr = ? AND Rnd_ltr = ? "
        u"ORDER BY Attempt_no"_s,
        {athNo, EvtPtr, MultiPtr, RndLtr});
    for (const db::Row& row : rows) {
        best.any = true;
        const QString status = row.text(u"Res_stat"_s).trimmed();
        if (status == u"F"_s) {
            best.status = u"F"_s;
        } else if (status == u"N"_s) {
            if (best.status != u"F"_s)
                best.status = u"N"_s;
        } else if (status.isEmpty()) {
            // Only a greater mark replaces the best: of two equal marks the earlier keeps its wind.
            const float value = row.value(u"Res_dist"_s).toFloat();
            if (value > best.value) {
                best.value = value;
                const QString wind = row.text(u"Res_wind"_s).trimmed();
                best.wind = wind.isEmpty() ? u"-0.0"_s : wind;
            }
        }
    }
    if (best.value > 0)
        best.status = u" "_s;
    return best;
}

bool StoreSeriesResults(database::MeetSession& session, OpenRound& round, const PlacingState& state,
                        const HorizontalSeries& series)
{
    using namespace common::HeatColumn;
    try {
        // Changed is read but not emptied, so a second call stores the same athletes again from
        // their attempts as they then stand.
        for (const qint64 athNo : series.Changed) {
            const BestAttempt best = series.BestOf(athNo);
            if (!best.any)
                continue;
            int row = 0;
            // Both the competitor and the open heat must match; an athlete with no such row is
            // skipped and the others go on.
            for (int r = round.rows.firstRow(); r <= round.rows.lastRow() && round.rows.rowCount() > 0; ++r) {
                if (common::leadingNumber(round.rows.value(r, Competitor)) == athNo
                    && common::leadingNumber(round.rows.value(r, Heat)) == state.openHeat) {
                    row = r;
                    break;
                }
            }
            if (row == 0)
                continue;
            ResultLine line;
            line.value = best.value;
            line.status = best.status;
            line.disqualified = round.rows.boolean(row, Disqualified);
            if (best.value > 0)
                line.shown = series.Shown(best.value, u" "_s);
            else if (best.status == u"F"_s)
                line.shown = u"FOUL"_s;
            else if (best.status == u"N"_s)
                line.shown = u"ND"_s;
            else
                line.shown = u" "_s;
            StoreResultLine(session, round, row, line, state);
            // Without a mark, best.wind is still the "-0.0" it started with, so a foul does not
            // hand on the wind of some attempt.
            if (series.WindPerAttempt && EnterAttemptWind(session, round, row, best.wind) == CellOutcome::Failed)
                return false;
        }
    } catch (const std::exception& e) {
        const auto* error = dynamic_cast<const errors::Error*>(&e);
        session.prompt().message(u"Error in Field Series: "_s + (error ? error->text() : QString::fromUtf8(e.what())));
        return false;
    }
    return true;
}

} // namespace velmora::run
