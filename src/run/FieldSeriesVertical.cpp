/*
 * Keeps the bar heights and attempt codes of a vertical jump flight and works out each athlete's
 * best height. LoadBarHeights must run before LoadAttemptCodes, because it fills HeightsArray and
 * sets BestColumn, which give the attempts grid its width and its columns their heights. Heights
 * are stored in whole centimetres in SeriesVertColumns. Codes are stored in SeriesVertical and
 * found by height in an ordinary event, by column number in a jump-off. StoreTypedHeight and
 * StoreTypedCode write only over what the screen showed, and CalcBest then reads the grid and
 * updates the result table.
 */
#include "run/FieldSeriesVertical.h"

#include "common/Decimal.h"
#include "common/DecimalSeparator.h"
#include "common/HeatArray.h"
#include "common/HeatAssignments.h"
#include "common/MarkDisplay.h"
#include "common/MarkEntry.h"
#include "common/SeedMarks.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"
#include "run/RoundPlacing.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;
using velmora::common::Decimal;
using velmora::common::GridArray;

namespace velmora::run {
namespace {

// Numbers count from 1 and give h1_dist, h2_dist and so on, while HeightsArray columns count from
// 0; a caller that has a column passes column + 1.
QString heightField(int number)
{
    return u"h"_s + QString::number(number) + u"_dist"_s;
}

// Pads or cuts to a fixed width: XO becomes "XO ". Codes must therefore be trimmed before they are
// compared with typed or shown text.
QString threeCharacters(const QString& code)
{
    return (code + u"   "_s).left(3);
}

} // namespace

// Counts the named rows first to size the grid, then copies them under new numbers from 1: when
// heat rows 1 and 3 have names and row 2 has none, row 3 becomes row 2 here. The lane itself goes
// along in the Position column. With no named row the grid comes back without rows.
GridArray FlightHeatLanes(const GridArray& heatRows)
{
    using namespace common::HeatColumn;
    int n = 0;
    for (int r = heatRows.firstRow(); r <= heatRows.lastRow() && heatRows.rowCount() > 0; ++r)
        n += heatRows.text(r, Name).trimmed().isEmpty() ? 0 : 1;
    GridArray lanes;
    if (n == 0)
        return lanes;
    lanes.redim(1, n, 0, HeatLanesLastColumn);
    int out = 0;
    // The row count needs no test here, as n above 0 means that there are rows.
    for (int r = heatRows.firstRow(); r <= heatRows.lastRow(); ++r) {
        if (heatRows.text(r, Name).trimmed().isEmpty())
            continue;
        ++out;
        lanes.set(out, HeatLaneColumn::Position, heatRows.text(r, Lane).trimmed());
        lanes.set(out, HeatLaneColumn::CompNo, heatRows.text(r, CompNo).trimmed());
        lanes.set(out, HeatLaneColumn::Name, heatRows.text(r, Name).trimmed());
        lanes.set(out, HeatLaneColumn::Team, heatRows.text(r, TeamAbbr).trimmed());
        lanes.set(out, HeatLaneColumn::ResultShown, heatRows.text(r, ResultShown));
        lanes.set(out, HeatLaneColumn::Result, heatRows.text(r, Result));
        lanes.set(out, HeatLaneColumn::AthNo, heatRows.text(r, Competitor).trimmed());
        lanes.set(out, HeatLaneColumn::Wind, heatRows.text(r, Wind));
    }
    return lanes;
}

// With a point as separator, "1.85" gives 185. Empty and unreadable text both give 0, which is
// also the value of an unused slot, so a caller cannot tell these apart. The product is taken in
// decimals, so the binary error of a float does not enter it.
int HeightCentimetres(const QString& text, const common::SystemFormats& formats)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    const std::optional<Decimal> metres = Decimal::parse(trimmed, formats.separatorInUse());
    if (!metres)
        return 0;
    return int((*metres * Decimal::fromInt(100)).roundedToInt());
}

// The code is cleared first, so a refusal leaves it empty. "xo" gives "XO ", "x-o" gives "XO " too
// because characters other than X, P and O are dropped, and "oxo" is refused for its two O's.
// Empty text is accepted and leaves the code empty, which is how a cell is cleared.
bool CheckAttemptCode(const QString& typed, QString& code, ui::Prompt& prompt)
{
    code.clear();
    const QString text = typed.trimmed().toUpper();
    if (text.isEmpty())
        return true;
    // A dash alone is how a pass is written on the field: it is kept as one, never as nothing.
    if (QString(text).remove(u'-').remove(u' ').isEmpty()) {
        code = threeCharacters(u"P"_s);
        return true;
    }
    QString kept;
    int clearances = 0;
    for (const QChar c : text) {
        if (c == u'O')
            ++clearances;
        if (c == u'X' || c == u'P' || c == u'O')
            kept += c;
    }
    if (clearances >= 2) {
        prompt.message(u"Please enter only one O per column."_s);
        return false;
    }
    code = threeCharacters(kept);
    return true;
}

VerticalSeries::VerticalSeries(db::Database& meet, const common::MeetServices& services, ui::Prompt& prompt)
    : m_meet(meet)
    , m_services(services)
    , m_prompt(prompt)
{
}

// Takes a HeightsArray column, counted from 0; a caller with an attempts column passes column - 4.
// An unused slot, a column out of range and a grid not yet loaded all give 0.
int VerticalSeries::heightOfColumn(int column) const
{
    if (HeightsArray.rowCount() == 0 || column < 0 || column >= MaxBarHeights)
        return 0;
    const QString text = HeightsArray.text(1, column);
    return text == u" "_s ? 0 : HeightCentimetres(text, m_services.formats());
}

int VerticalSeries::ShownColumnOfHeight(const common::GridArray& heights, const common::GridArray& attempts,
                                        int column) const
{
    const int height = heightOfColumn(column - 4);
    for (int k = 4; k < attempts.lastColumn(); ++k) {
        const bool same = IsJumpOff ? k == column
                                    : k - 4 <= heights.lastColumn()
                                          && HeightCentimetres(heights.text(1, k - 4), m_services.formats()) == height;
        if (same)
            return k;
    }
    return 0;
}

// Also makes sure that the flight has its SeriesVertColumns row, adding one with every height 0
// when there is none: StoreBarHeight and StoreTypedHeight only update and rely on that row. The
// lock is checked before the first read, since this load writes too. The grid is filled only after
// the commit.
void VerticalSeries::LoadBarHeights()
{
    const QVariantList key{EvtPtr, MultiPtr, RndLtr, FlightNo};
    const QString where = u" WHERE Event_ptr = ? AND Mult_ptr = ? AND Rnd_ltr = ? AND flight_no = ?"_s;
    std::vector<int> heights(MaxBarHeights, 0);
    {
        db::Transaction transaction(m_meet);
        checkLock();
        std::optional<db::Row> row = m_meet.selectFirst(u"SELECT * FROM SeriesVertColumns"_s + where, key);
        if (!row) {
            db::NewRow added = m_meet.addNew(u"SeriesVertColumns"_s);
            added.set(u"Event_ptr"_s, EvtPtr);
            added.set(u"Mult_ptr"_s, MultiPtr);
            added.set(u"Rnd_ltr"_s, RndLtr);
            added.set(u"flight_no"_s, FlightNo);
            for (int n = 1; n <= MaxBarHeights; ++n)
                added.set(heightField(n), 0);
            added.update();
        } else {
            for (int n = 1; n <= MaxBarHeights; ++n)
                heights[size_t(n - 1)] = row->toInt(heightField(n));
        }
        // An ordinary event's heights go in ascending order, the empty slots last; equal heights
        // stay side by side. A jump-off keeps the columns as typed.
        if (!IsJumpOff) {
            // Every height sorts before every empty slot, and two empty slots count as equal, as
            // the sort requires: 190, 0, 180, 185 become 180, 185, 190, 0. Codes of an ordinary
            // event are found by height and so move with it; those of a jump-off are found by
            // column and would end up under another height.
            std::stable_sort(heights.begin(), heights.end(), [](int a, int b) {
                if (a <= 0 || b <= 0)
                    return a > 0 && b <= 0;
                return a < b;
            });
            QStringList parts;
            QVariantList values;
            for (int n = 1; n <= MaxBarHeights; ++n) {
                parts << heightField(n) + u" = ?"_s;
                values << qMax(0, heights[size_t(n - 1)]);
            }
            m_meet.execute(u"UPDATE SeriesVertColumns SET "_s + parts.join(u", "_s) + where, values + key);
        }
        transaction.commit();
    }
    HeightsArray.redim(1, 1, 0, MaxBarHeights - 1);
    int count = 0;
    for (int i = 0; i < MaxBarHeights; ++i) {
        HeightsArray.set(1, i, u" "_s);
        if (heights[size_t(i)] > 0) {
            HeightsArray.set(1, i, HeightText(heights[size_t(i)], m_services.formats()));
            // This is the last used slot, not the number of heights: a jump-off with heights in
            // slots 1 and 3 gives 3, and slot 2 stays as a blank column.
            count = i + 1;
        }
    }
    // Three heights take attempt columns 4, 5 and 6, so the best goes in column 7, and four height
    // columns are shown, the last one empty.
    HeightColumnsShown = count + 1;
    BestColumn = count + 4;
}

// Uses BestColumn and HeightsArray as LoadBarHeights left them, so it has to run again after the
// heights are reloaded, or codes would stand under the wrong columns.
void VerticalSeries::LoadAttemptCodes()
{
    const int n = HeatLanes.rowCount();
    if (n == 0) {
        AttemptsArray = GridArray();
        return;
    }
    AttemptsArray.redim(1, n, 0, BestColumn);
    for (int r = 1; r <= n; ++r) {
        const int source = HeatLanes.firstRow() + r - 1;
        for (int c = 0; c <= 3; ++c)
            AttemptsArray.set(r, c, HeatLanes.text(source, c));
        for (int k = 4; k <= BestColumn; ++k)
            AttemptsArray.set(r, k, u" "_s);
        AttemptsArray.set(r, BestColumn, HeatLanes.text(source, HeatLaneColumn::ResultShown));
        const qint64 athNo = common::leadingNumber(HeatLanes.value(source, HeatLaneColumn::AthNo));
        if (athNo == 0)
            continue;
        // Codes are gathered by key and then laid out by column. Two columns of equal height
        // therefore show the same stored code, and a code whose height is not among the columns
        // stays in the table without being shown.
        QHash<int, QString> codes;
        const std::vector<db::Row> rows = m_meet.select(
            u"SELECT Res_dist, Res_col, Res_xx FROM SeriesVertical WHERE Ath_no = ? AND Event_ptr = ? AND Mult_ptr = ? "
            u"AND Rnd_ltr = ?"_s,
            {athNo, EvtPtr, MultiPtr, RndLtr});
        for (const db::Row& row : rows) {
            const int key = row.toInt(IsJumpOff ? u"Res_col"_s : u"Res_dist"_s);
            // When a key is stored twice, the first row read counts; the query sets no order
            // between them.
            if (!codes.contains(key))
                codes.insert(key, row.isNull(u"Res_xx"_s) ? QString() : row.text(u"Res_xx"_s));
        }
        for (int k = 4; k < BestColumn; ++k) {
            // Attempt column 4 is Res_col 1 in a jump-off, and HeightsArray column 0 in an
            // ordinary event.
            const int key = IsJumpOff ? k - 3 : heightOfColumn(k - 4);
            const auto found = codes.constFind(key);
            if (found != codes.constEnd())
                AttemptsArray.set(r, k, found.value());
        }
    }
}

// Both tests run even when the first one fails, so one entry can bring two messages. The height is
// filled in on a refusal too, so it may be used only when the result is true.
bool VerticalSeries::CheckBarHeight(const QString& typed, float& metres)
{
    bool ok = false;
    QString measure = u"M"_s;
    QString status;
    metres = common::ParseMarkEntry(typed, ok, measure, 0, status, Abbr, false, true, false, m_services, m_prompt);
    if (!ok)
        return false;
    bool accepted = true;
    if (measure != u"M"_s) {
        m_prompt.message(u"The Field Series for vertical events can only be entered in metric."_s);
        accepted = false;
    }
    if (metres > 9.99f) {
        m_prompt.message(u"Height is too large !"_s);
        accepted = false;
    }
    return accepted;
}

// Writes the slot without comparing it with what the meet holds, which StoreTypedHeight does. The
// order of the heights and BestColumn stay as they are until LoadBarHeights runs again.
void VerticalSeries::StoreBarHeight(int column, float metres)
{
    if (column < 0 || column >= MaxBarHeights)
        return;
    const common::SystemFormats& formats = m_services.formats();
    // The nearest single to 1.15 lies just below it, so the product is rounded: cutting it off
    // could give 114 instead of 115.
    const int centimetres = int((Decimal::fromSingle(metres) * Decimal::fromInt(100)).roundedToInt());
    db::Transaction transaction(m_meet);
    checkLock();
    m_meet.execute(u"UPDATE SeriesVertColumns SET "_s + heightField(column + 1)
                       + u" = ? WHERE Event_ptr = ? AND Mult_ptr = ? AND Rnd_ltr = ? AND flight_no = ?"_s,
                   {centimetres, EvtPtr, MultiPtr, RndLtr, FlightNo});
    transaction.commit();
    // An emptied slot shows empty, as it does once the heights are read again.
    HeightsArray.set(1, column, HeightText(centimetres, formats));
}

// Replaces all the slots in one write: slots beyond the end of the list become 0, entries beyond
// MaxBarHeights are ignored and negative ones become 0. HeightsArray and BestColumn are not
// touched, so LoadBarHeights has to follow before the grid shows the new heights.
void VerticalSeries::StoreBarHeights(const QList<int>& centimetres)
{
    const QVariantList key{EvtPtr, MultiPtr, RndLtr, FlightNo};
    QStringList parts;
    QVariantList values;
    for (int n = 1; n <= MaxBarHeights; ++n) {
        parts << heightField(n) + u" = ?"_s;
        values << (n <= centimetres.size() ? qMax(0, centimetres.at(n - 1)) : 0);
    }
    db::Transaction transaction(m_meet);
    checkLock();
    if (m_meet.execute(u"UPDATE SeriesVertColumns SET "_s + parts.join(u", "_s)
                           + u" WHERE Event_ptr = ? AND Mult_ptr = ? AND Rnd_ltr = ? AND flight_no = ?"_s,
                       values + key)
        == 0) {
        db::NewRow added = m_meet.addNew(u"SeriesVertColumns"_s);
        added.set(u"Event_ptr"_s, EvtPtr);
        added.set(u"Mult_ptr"_s, MultiPtr);
        added.set(u"Rnd_ltr"_s, RndLtr);
        added.set(u"flight_no"_s, FlightNo);
        for (int n = 1; n <= MaxBarHeights; ++n)
            added.set(heightField(n), values.at(n - 1));
        added.update();
    }
    transaction.commit();
}

// Clearing a code keeps its row, with three spaces in it. When there is no row, a blank code adds
// one only if addBlank is set. Res_col is stored as 0, since the height alone finds the row in an
// ordinary event.
void VerticalSeries::StoreHeightCode(qint64 athNo, int centimetres, const QString& code, bool addBlank)
{
    const QString stored = threeCharacters(code);
    db::Transaction transaction(m_meet);
    checkLock();
    const int changed = m_meet.execute(
        u"UPDATE SeriesVertical SET Res_xx = ? WHERE Ath_no = ? AND Event_ptr = ? AND Mult_ptr = ? AND Rnd_ltr = ? "
        u"AND Res_dist = ?"_s,
        {stored, athNo, EvtPtr, MultiPtr, RndLtr, centimetres});
    if (changed == 0 && (addBlank || !code.trimmed().isEmpty())) {
        db::NewRow added = m_meet.addNew(u"SeriesVertical"_s);
        added.set(u"Event_ptr"_s, EvtPtr);
        added.set(u"Mult_ptr"_s, MultiPtr);
        added.set(u"Ath_no"_s, athNo);
        added.set(u"Rnd_ltr"_s, RndLtr);
        added.set(u"Res_dist"_s, centimetres);
        added.set(u"Res_col"_s, 0);
        added.set(u"Res_xx"_s, stored);
        added.update();
    }
    transaction.commit();
}

// Writes without looking at what is stored; StoreTypedCode makes that comparison before it calls
// this. Columns before 4 and the best column are ignored. A blank code with no stored row adds
// none, in a jump-off or out of it.
void VerticalSeries::StoreAttemptCode(int row, int column, const QString& code)
{
    if (row < 1 || row > AttemptsArray.lastRow() || column < 4 || column >= BestColumn)
        return;
    SeriesChanged = true;
    AttemptsArray.set(row, column, code);
    const int height = heightOfColumn(column - 4);
    const qint64 athNo =
        common::leadingNumber(HeatLanes.value(HeatLanes.firstRow() + row - 1, HeatLaneColumn::AthNo));
    if (!IsJumpOff) {
        StoreHeightCode(athNo, height, code, false);
        return;
    }
    const QString stored = threeCharacters(code);
    const QVariantList key{athNo, EvtPtr, MultiPtr, RndLtr, column - 3};
    // StoreTypedCode already has a transaction open on the same database when it comes here, so
    // this one, like the one in StoreHeightCode, can be a nested one.
    db::Transaction transaction(m_meet);
    checkLock();
    // An existing row gets only its new code. Res_dist is written when the row is added, and later
    // lookups in a jump-off go by Res_col.
    const int changed = m_meet.execute(
        u"UPDATE SeriesVertical SET Res_xx = ? WHERE Ath_no = ? AND Event_ptr = ? AND Mult_ptr = ? AND Rnd_ltr = ? "
        u"AND Res_col = ?"_s,
        QVariantList{stored} + key);
    if (changed == 0 && !code.trimmed().isEmpty()) {
        db::NewRow added = m_meet.addNew(u"SeriesVertical"_s);
        added.set(u"Event_ptr"_s, EvtPtr);
        added.set(u"Mult_ptr"_s, MultiPtr);
        added.set(u"Ath_no"_s, athNo);
        added.set(u"Rnd_ltr"_s, RndLtr);
        added.set(u"Res_dist"_s, height);
        added.set(u"Res_col"_s, column - 3);
        added.set(u"Res_xx"_s, stored);
        added.update();
    }
    transaction.commit();
}

// Gives the height through the same HeightText as the grid, trimmed, so that the two can be
// compared as text. A missing row and a stored 0 both give an empty string, as a blank cell does.
QString VerticalSeries::storedHeight(int column) const
{
    const auto row = m_meet.selectFirst(u"SELECT "_s + heightField(column + 1)
                                            + u" AS h FROM SeriesVertColumns WHERE Event_ptr = ? AND Mult_ptr = ? AND "
                                              u"Rnd_ltr = ? AND flight_no = ?"_s,
                                        {EvtPtr, MultiPtr, RndLtr, FlightNo});
    const int stored = row ? row->toInt(u"h"_s) : 0;
    return stored > 0 ? HeightText(stored, m_services.formats()).trimmed() : QString();
}

// The row must be looked up by the key StoreAttemptCode writes under, column number in a jump-off
// and height otherwise; with another key the comparison in StoreTypedCode would be made against
// the wrong attempt. A null code reads as empty.
QString VerticalSeries::storedCode(int row, int column) const
{
    const qint64 athNo =
        common::leadingNumber(HeatLanes.value(HeatLanes.firstRow() + row - 1, HeatLaneColumn::AthNo));
    const auto stored = m_meet.selectFirst(
        u"SELECT Res_xx FROM SeriesVertical WHERE Ath_no = ? AND Event_ptr = ? AND Mult_ptr = ? AND Rnd_ltr = ? AND "_s
            + (IsJumpOff ? u"Res_col = ?"_s : u"Res_dist = ?"_s),
        {athNo, EvtPtr, MultiPtr, RndLtr, IsJumpOff ? column - 3 : heightOfColumn(column - 4)});
    return stored && !stored->isNull(u"Res_xx"_s) ? stored->text(u"Res_xx"_s).trimmed() : QString();
}

// True only when the cell changed. BestColumn is not moved, so a height that turns up in a slot
// beyond those in use gets its attempt column only from LoadBarHeights.
bool VerticalSeries::TakeStoredHeight(int column)
{
    if (HeightsArray.rowCount() == 0 || column < 0 || column >= MaxBarHeights)
        return false;
    const QString there = storedHeight(column);
    if (there == HeightsArray.text(1, column).trimmed())
        return false;
    HeightsArray.set(1, column, there.isEmpty() ? u" "_s : there);
    return true;
}

// In an ordinary event the code is read under the height this column shows now, so a changed
// height has to be taken over before its codes.
bool VerticalSeries::TakeStoredCode(int row, int column)
{
    if (row < 1 || row > AttemptsArray.lastRow() || column < 4 || column >= BestColumn)
        return false;
    const QString there = storedCode(row, column);
    if (there == AttemptsArray.text(row, column).trimmed())
        return false;
    AttemptsArray.set(row, column, there.isEmpty() ? u" "_s : there);
    return true;
}

// Called once the transaction's block has ended, so that a message waiting for the official does
// not hold the transaction open.
VerticalSeries::Entry VerticalSeries::refusedHere(common::StoredElsewhere refused,
                                                  QList<common::StoredElsewhere>* gathered)
{
    if (gathered)
        *gathered << refused;
    else
        m_prompt.message(common::StoredElsewhereText({refused}, u"series"_s));
    return Entry::StoredElsewhere;
}

VerticalSeries::Entry VerticalSeries::StoreTypedHeight(int column, float metres,
                                                       const std::optional<QString>& typedAgainst,
                                                       QList<common::StoredElsewhere>* gathered)
{
    if (column < 0 || column >= MaxBarHeights)
        return Entry::Stored;
    const common::SystemFormats& formats = m_services.formats();
    const int centimetres = int((Decimal::fromSingle(metres) * Decimal::fromInt(100)).roundedToInt());
    const QString showed = (typedAgainst ? *typedAgainst : HeightsArray.text(1, column)).trimmed();
    QString there;
    {
        db::Transaction transaction(m_meet);
        checkLock();
        there = storedHeight(column);
        if (there == showed) {
            m_meet.execute(u"UPDATE SeriesVertColumns SET "_s + heightField(column + 1)
                               + u" = ? WHERE Event_ptr = ? AND Mult_ptr = ? AND Rnd_ltr = ? AND flight_no = ?"_s,
                           {centimetres, EvtPtr, MultiPtr, RndLtr, FlightNo});
            transaction.commit();
            HeightsArray.set(1, column, HeightText(centimetres, formats));
            return Entry::Stored;
        }
    }
    HeightsArray.set(1, column, there.isEmpty() ? u" "_s : there);
    return refusedHere({u"Bar height "_s + QString::number(column + 1), u"height"_s, there,
                        centimetres > 0 ? HeightText(centimetres, formats).trimmed() : QString()},
                       gathered);
}

VerticalSeries::Entry VerticalSeries::StoreTypedCode(int row, int column, const QString& code,
                                                     const std::optional<QString>& typedAgainst,
                                                     QList<common::StoredElsewhere>* gathered)
{
    if (row < 1 || row > AttemptsArray.lastRow() || column < 4 || column >= BestColumn)
        return Entry::Stored;
    // Taken before StoreAttemptCode runs, because that call puts the new code into the same cell.
    const QString showed = (typedAgainst ? *typedAgainst : AttemptsArray.text(row, column)).trimmed();
    QString there;
    {
        db::Transaction transaction(m_meet);
        checkLock();
        there = storedCode(row, column);
        if (there == showed) {
            StoreAttemptCode(row, column, code);
            transaction.commit();
            return Entry::Stored;
        }
    }
    AttemptsArray.set(row, column, there.isEmpty() ? u" "_s : there);
    const QString heightShown = HeightsArray.rowCount() > 0 ? HeightsArray.text(1, column - 4).trimmed() : QString();
    return refusedHere({AttemptsArray.text(row, 2).trimmed()
                            + (IsJumpOff ? u" in jump-off "_s + QString::number(column - 3) : u" at "_s + heightShown),
                        u"code"_s, there, code.trimmed()},
                       gathered);
}

// Works from the codes on the grid, not those in the table, so the grid must be up to date. With O
// at 1.80, XO at 1.85 and XXX at 1.90, the XXX first sets N, then the O at 1.85 ends the search,
// and the status goes back to blank because a height was cleared. XXX at the first height and
// nothing else leaves N.
void VerticalSeries::CalcBest()
{
    const common::SystemFormats& formats = m_services.formats();
    const QString table = common::RoundTableName(u"I"_s, MultiPtr);
    // A round letter that has no column prefix of its own is written to the Fin_ columns.
    const QString prefix = common::RoundColumnPrefix(RndLtr).isEmpty() ? u"Fin_"_s : common::RoundColumnPrefix(RndLtr);
    // Put back if anything throws: nothing is committed then, and the best column would otherwise
    // show results that the table does not hold.
    const GridArray before = AttemptsArray;
    bool changed = false;
    try {
        db::Transaction transaction(m_meet);
        checkLock();
        for (int r = AttemptsArray.firstRow(); r <= AttemptsArray.lastRow() && AttemptsArray.rowCount() > 0; ++r) {
            if (AttemptsArray.text(r, 2).trimmed().isEmpty())
                continue;
            float best = 0;
            QString status = u" "_s;
            bool seen = false;
            // Searching from the right finds the greatest height cleared only because
            // LoadBarHeights keeps an ordinary event's heights ascending. In a jump-off it finds
            // the last column cleared.
            for (int k = BestColumn - 1; k >= 4; --k) {
                const QString code = AttemptsArray.text(r, k);
                if (code.contains(u'O')) {
                    const QString height = HeightsArray.text(1, k - 4);
                    // The centimetres are read as a number with two decimals, so 185 becomes 1.85.
                    best = height == u" "_s ? 0.0f : Decimal(HeightCentimetres(height, formats), 2).toSingle();
                    seen = true;
                    break;
                }
                if (code.contains(u'X')) {
                    status = u"N"_s;
                    seen = true;
                }
            }
            // Passes do not count as jumping: a row of P codes alone gets S, unless its best
            // column already shows a number other than 0.
            if (!seen) {
                // Nothing jumped here: a result the run screen already holds stays.
                if (DecimalValue(AttemptsArray.text(r, BestColumn).trimmed(), formats) != 0.0)
                    continue;
                status = u"S"_s;
            }
            const qint32 athNo =
                qint32(common::leadingNumber(HeatLanes.value(HeatLanes.firstRow() + r - 1, HeatLaneColumn::AthNo)));
            const std::optional<db::Row> entry = common::FindEntryRecord(m_meet, u"I"_s, athNo, EvtPtr, 0, MultiPtr);
            // An athlete without an entry record is passed over, and the rows after it are still
            // written.
            if (!entry)
                continue;
            if (best > 0)
                status = u" "_s;
            // The key column and the value bound to it below are chosen by the same test on
            // MultiPtr and must stay in step.
            const QString where = MultiPtr > 0 ? u" WHERE Ath_no = ? AND Mult_ptr = ?"_s : u" WHERE Ath_no = ? AND Event_ptr = ?"_s;
            m_meet.execute(u"UPDATE "_s + table + u" SET "_s + prefix + u"Time = ?, "_s + prefix + u"course = ?, "_s + prefix
                               + u"stat = ?"_s + where,
                           {best, u"M"_s, status, athNo, MultiPtr > 0 ? MultiPtr : EvtPtr});
            AttemptsArray.set(r, BestColumn,
                              common::FormatMark(best, u"F"_s, u"M"_s, Abbr, status, false, false, false, false, m_services));
            changed = true;
        }
        transaction.commit();
    } catch (...) {
        AttemptsArray = before;
        throw;
    }
    // Reached only after the commit, and set only when at least one result was written.
    if (changed)
        SeriesChanged = true;
}

} // namespace velmora::run
