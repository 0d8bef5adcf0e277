/*
 * Loads, checks and saves the lane orders, waterfall positions and custom alley names that are
 * edited as grids. The build functions lay down defaults and put the stored rows over them, the
 * refusal and duplicate functions judge the cells, and the save functions write inside one
 * transaction. A save that is given the grid as first read compares it with the edited one and
 * with what the meet holds now, then writes the changed rows and those that have no stored row
 * yet. Numbers in cells are read through CellNumber by the checks and the saves alike, so both see
 * the same value.
 */
#include "common/LanePreferences.h"

#include "common/ChangedSettings.h"

#include "platform/db/Database.h"

#include <QSet>

#include <cmath>
#include <optional>

namespace velmora::common {

namespace {

// Bounds the grid's rows, its order columns and the order_01 to order_10 fields alike, so the
// three have to change together.
constexpr int MaxLanes = 10;

QString orderField(int k)
{
    return QStringLiteral("order_%1").arg(k, 2, 10, QLatin1Char('0'));
}

QString twoBlanks()
{
    return QStringLiteral("  ");
}

QString rowLabel(int row, bool alleys)
{
    if (alleys)
        return row == 1 ? QStringLiteral("1 Alley  ") : QString::number(row) + QStringLiteral(" Alleys ");
    return row == 1 ? QStringLiteral("1 Lane   ") : QString::number(row) + QStringLiteral(" Lanes  ");
}

// A count outside the grid is dropped: an event on 12 lanes marks no row.
void markUsed(QSet<int>& used, int count)
{
    if (count >= 1 && count <= MaxLanes)
        used.insert(count);
}

// The rows of the orders that some event runs on.
QSet<int> usedCounts(db::Database& meet, const LaneOrderTarget& target)
{
    QSet<int> used;
    // A custom target concerns a single event, so its two sizes are enough and the event table is
    // not read.
    if (target.CustomLanes) {
        markUsed(used, target.PreLaneSize);
        markUsed(used, target.FinLaneSize);
        return used;
    }
    db::Query events = meet.query(QStringLiteral("SELECT * FROM Event"));
    while (events.next()) {
        const db::Row& e = events.row();
        if (e.text(QStringLiteral("Trk_Field")) != QLatin1String("T"))
            continue;
        const QString rule = e.text(QStringLiteral("Std_lanes"));
        if (target.alleys()) {
            if (rule == QLatin1String("4")) {
                markUsed(used, e.toInt(QStringLiteral("Rnd1_alleys")));
                markUsed(used, e.toInt(QStringLiteral("Rnd2_alleys")));
            }
        } else if (rule == QLatin1String("1")) {
            const QString kind = e.text(QStringLiteral("Event_stroke")).toUpper();
            // contains() looks for a substring, so without the length test an empty kind or one
            // such as "AB" would pass as well.
            if (kind.size() != 1 || !QStringLiteral("ABEFGWX").contains(kind))
                continue;
            markUsed(used, e.toInt(QStringLiteral("Num_prelanes")));
            // The finals' lane count matters just for events of more than one round; in others the
            // field is ignored.
            if (e.toInt(QStringLiteral("Event_rounds")) > 1)
                markUsed(used, e.toInt(QStringLiteral("Num_finlanes")));
        }
    }
    return used;
}

void loadOrderRow(GridArray& orders, const db::Row& row, const QSet<int>& used)
{
    const int n = int(std::lround(row.toDouble(QStringLiteral("tot_lanes"))));
    // n becomes a grid row, so a stored count outside 1 to 10 is skipped rather than written past
    // the grid.
    if (n < 1 || n > MaxLanes)
        return;
    for (int k = 1; k <= MaxLanes; ++k)
        orders.set(n, k, row.text(orderField(k)));
    orders.set(n, LaneUsedColumn, used.contains(n) ? QStringLiteral("Y") : QStringLiteral("N"));
}

// The order fields of row n as stored: whole numbers, 0 beyond n.
QVariantList storedOrder(const GridArray& orders, int n)
{
    QVariantList values;
    // Gives ten values whatever n is: row 3 holding 2, 3, 1 becomes 2, 3, 1 and seven zeros. The
    // bound comes before the cast, because converting a double that qint64 cannot hold is
    // undefined.
    for (int k = 1; k <= MaxLanes; ++k)
        values << (k <= n ? qint64(qBound(-1e9, CellNumber(orders.text(n, k)), 1e9)) : 0);
    return values;
}

void saveOrderRow(db::Database& meet, const QString& table, const QString& keyCondition,
                  const QVariantList& keys, const QVariantList& order)
{
    QStringList sets;
    for (int k = 1; k <= MaxLanes; ++k)
        sets << orderField(k) + QStringLiteral(" = ?");
    // Values are bound in the order of the question marks: the ten order fields of SET first, then
    // the keys of WHERE.
    meet.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(db::quoteName(table), sets.join(QStringLiteral(", ")), keyCondition),
                 order + keys);
}

} // namespace

// Reads the number a text starts with and stops at the first character that does not fit: "5,5"
// gives 5.5, "-3" gives -3, and an empty text or "abc" gives 0. Callers that must tell an empty
// cell from a zero test the text themselves.
double CellNumber(const QString& text)
{
    QString digits;
    // Blanks and tabs go wherever they stand, so "1 0" reads as 10.
    for (const QChar c : text) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            digits += c;
    }
    int i = 0;
    bool negative = false;
    if (i < digits.size() && (digits[i] == QLatin1Char('-') || digits[i] == QLatin1Char('+')))
        negative = digits[i++] == QLatin1Char('-');
    // Far beyond any lane or position: a long run of digits stops growing there and stays finite.
    constexpr double Ceiling = 1e15;
    double value = 0;
    // isDigit() also accepts digits of other scripts; the limit of 128 keeps the reading to 0 to
    // 9.
    for (; i < digits.size() && digits[i].isDigit() && digits[i].unicode() < 128; ++i) {
        if (value < Ceiling)
            value = value * 10 + digits[i].digitValue();
    }
    // A fraction is read with either decimal mark, so that 5,5 is never taken for 5.
    if (i < digits.size() && (digits[i] == QLatin1Char('.') || digits[i] == QLatin1Char(','))) {
        double scale = 0.1;
        for (++i; i < digits.size() && digits[i].isDigit() && digits[i].unicode() < 128; ++i, scale /= 10)
            value += digits[i].digitValue() * scale;
    }
    return negative ? -value : value;
}

QString LaneOrderTarget::table() const
{
    if (CustomLanes)
        return QStringLiteral("CustomLanes");
    return alleys() ? QStringLiteral("StdAlleys") : QStringLiteral("StdLanes");
}

// Works in layers, later ones over earlier: blanks and row labels, the built-in orders for a
// custom target, the stored rows, and last the blanking of cells beyond each row's count. Changing
// that order would let defaults cover stored values.
GridArray BuildLaneOrderArray(db::Database& meet, const LaneOrderTarget& target)
{
    const QSet<int> used = usedCounts(meet, target);
    GridArray orders(1, MaxLanes, 0, LaneUsedColumn);
    for (int r = 1; r <= MaxLanes; ++r) {
        for (int c = 0; c <= MaxLanes; ++c)
            orders.set(r, c, twoBlanks());
        orders.set(r, 0, rowLabel(r, target.alleys()));
    }
    if (target.CustomLanes) {
        // A lane count the event has no order of its own for shows the built-in order, not
        // the meet's standard one.
        FillDefaultLaneOrders(orders);
        // Set for all rows here, since loadOrderRow sets the mark just for counts that have a
        // stored row.
        for (int r = 1; r <= MaxLanes; ++r)
            orders.set(r, LaneUsedColumn, used.contains(r) ? QStringLiteral("Y") : QStringLiteral("N"));
        for (const db::Row& row : meet.select(QStringLiteral("SELECT * FROM CustomLanes WHERE event_ptr = ? ORDER BY tot_lanes"),
                                              {target.EvtPtr}))
            loadOrderRow(orders, row, used);
    } else {
        for (const db::Row& row : meet.select(QStringLiteral("SELECT * FROM %1").arg(db::quoteName(target.table()))))
            loadOrderRow(orders, row, used);
    }
    // Stored rows carry a value in all ten order fields, zeros beyond their count when saved from
    // here. Blanking comes last so that row 4 shows columns 1 to 4 and nothing after them.
    for (int r = 1; r <= MaxLanes; ++r) {
        for (int c = r + 1; c <= MaxLanes; ++c)
            orders.set(r, c, twoBlanks());
    }
    return orders;
}

void FillDefaultLaneOrders(GridArray& orders)
{
    for (int n = 1; n <= MaxLanes; ++n) {
        // Seeds go out from the middle, first up, then down: n = 8 has middle 4 and gives 4, 5, 3,
        // 6, 2, 7, 1, 8. Rounding the middle of an even count down is what keeps the last step at
        // lane n; n = 5 gives 3, 4, 2, 5, 1.
        const int middle = (n + 1) / 2;
        for (int k = 1; k <= n; ++k) {
            const int step = k / 2;
            const int lane = k == 1 ? middle : (k % 2 == 0 ? middle + step : middle - step);
            orders.set(n, k, QString::number(lane));
        }
    }
}

QString LaneCellRefusal(int row, int column, const QString& text)
{
    const double value = CellNumber(text);
    // The limit is 10 in all rows, not the row's own lane count, so 9 is accepted in row 4. The
    // floor test turns away fractions such as 5,5.
    if (text.trimmed().isEmpty() || value < 1 || value > MaxLanes || value != std::floor(value))
        return QStringLiteral("Please enter a number from 1 to 10 in row %1, column %2.").arg(row).arg(column);
    return QString();
}

int FindDuplicateLaneRow(const GridArray& orders)
{
    // Starts at row 2, as row 1 has a single lane. Cells are compared as numbers, so "3" and "3,0"
    // clash, and so do two blank cells, both 0. The lowest such row is returned, 0 when there is
    // none.
    for (int r = 2; r <= MaxLanes; ++r) {
        for (int i = 1; i <= r; ++i) {
            for (int k = i + 1; k <= r; ++k) {
                if (CellNumber(orders.text(r, i)) == CellNumber(orders.text(r, k)))
                    return r;
            }
        }
    }
    return 0;
}

int SaveLaneOrders(db::Database& meet, const LaneOrderTarget& target, const GridArray& orders, const GridArray* read)
{
    // Opened before the meet is read again, so the comparison and the writes belong to the same
    // transaction.
    db::Transaction transaction(meet);
    QList<int> counts;
    if (target.CustomLanes) {
        // Equal sizes count once: 8 and 8 give one row to save, 8 and 6 give two.
        for (int n : {target.PreLaneSize, target.FinLaneSize})
            if (n >= 1 && n <= MaxLanes && !counts.contains(n))
                counts << n;
    } else {
        for (int n = 1; n <= MaxLanes; ++n)
            counts << n;
    }
    int clashed = 0;
    // Without the grid as first read there is nothing to compare with, and all the counts gathered
    // above are written.
    if (read) {
        // Over the orders as the meet holds them now: only the rows changed here are written.
        const ChangedRows changed = ChangedGridRows(*read, orders, BuildLaneOrderArray(meet, target), counts, storedOrder);
        clashed = changed.clashed;
        QList<int> written = changed.rows;
        // An event's count without an order of its own gets the order the window showed for it.
        for (int n : counts)
            if (target.CustomLanes && !written.contains(n)
                && !meet.seek(QStringLiteral("CustomLanes"), QStringLiteral("custlaneevtlane"), {target.EvtPtr, n}))
                written << n;
        counts = written;
    }
    if (target.CustomLanes) {
        for (int n : counts) {
            const QVariantList order = storedOrder(orders, n);
            // Decided per count, as an event can have a row for its preliminary size and none yet
            // for its final size.
            if (meet.seek(QStringLiteral("CustomLanes"), QStringLiteral("custlaneevtlane"), {target.EvtPtr, n})) {
                saveOrderRow(meet, QStringLiteral("CustomLanes"), QStringLiteral("event_ptr = ? AND tot_lanes = ?"),
                             {target.EvtPtr, n}, order);
            } else {
                db::NewRow row = meet.addNew(QStringLiteral("CustomLanes"));
                row.set(QStringLiteral("event_ptr"), target.EvtPtr);
                row.set(QStringLiteral("tot_lanes"), n);
                for (int k = 1; k <= MaxLanes; ++k)
                    row.set(orderField(k), order.at(k - 1));
                row.update();
            }
        }
    } else {
        // The standard tables hold a row for every count from their creation; none is added.
        for (int n : counts)
            saveOrderRow(meet, target.table(), QStringLiteral("tot_lanes = ?"), {n}, storedOrder(orders, n));
    }
    // A clash does not hold back the commit; its count goes to the caller.
    transaction.commit();
    return clashed;
}

// --- waterfall and custom alleys ---

GridArray BuildPositionArray(db::Database& meet, bool customAlleys, qint64 eventPtr)
{
    GridArray positions(1, RankCount, 0, 1);
    for (int r = 1; r <= RankCount; ++r) {
        positions.set(r, 0, QString::number(r));
        // A rank without a waterfall row shows its own number, the same default the waterfall lane
        // order falls back on; an alley name has no default and shows a blank.
        positions.set(r, 1, customAlleys ? QStringLiteral(" ") : QString::number(r));
    }
    if (customAlleys) {
        for (const db::Row& row : meet.select(QStringLiteral("SELECT * FROM CustomAlleys WHERE event_ptr = ?"), {eventPtr})) {
            const double rank = CellNumber(row.text(QStringLiteral("order_no")));
            const QString name = row.text(QStringLiteral("alley_name"));
            if (rank >= 1 && rank <= RankCount && !name.trimmed().isEmpty())
                positions.set(int(rank), 1, name.toUpper());
        }
    } else {
        db::Query rows = meet.query(QStringLiteral("SELECT * FROM Waterfall"));
        while (rows.next()) {
            const double rank = CellNumber(rows.row().text(QStringLiteral("Pos_no")));
            const double position = CellNumber(rows.row().text(QStringLiteral("Rank_no")));
            // Both numbers must be in range, or the row is passed over and the rank keeps what it
            // has. Where two rows name the same rank, the later one read is shown.
            if (rank >= 1 && rank <= RankCount && position >= 1 && position <= RankCount)
                positions.set(int(rank), 1, QString::number(qint64(position)));
        }
    }
    return positions;
}

QString WaterfallCellRefusal(int row, const QString& text)
{
    const double value = CellNumber(text);
    // The message spells its limit out, so a change of RankCount has to be made in that text too.
    if (text.trimmed().isEmpty() || value < 1 || value > RankCount || value != std::floor(value))
        return QStringLiteral("Please enter a number from 1 to 160 in row %1.").arg(row);
    return QString();
}

bool FindDuplicatePositions(const GridArray& positions, int& first, int& second)
{
    // The outer loop ends one short because the last rank has no later partner. The outputs get
    // the pair with the lower rank in first, and stay as they were when false is returned.
    for (int i = 1; i < RankCount; ++i) {
        const double a = CellNumber(positions.text(i, 1));
        for (int j = i + 1; j <= RankCount; ++j) {
            if (a == CellNumber(positions.text(j, 1))) {
                first = i;
                second = j;
                return true;
            }
        }
    }
    return false;
}

int SavePositions(db::Database& meet, bool customAlleys, qint64 eventPtr, const GridArray& positions,
                  const GridArray* read)
{
    db::Transaction transaction(meet);
    QList<int> ranks;
    for (int r = 1; r <= RankCount; ++r)
        ranks << r;
    int clashed = 0;
    if (read) {
        // Over the ranks as the meet holds them now: only the ones changed here are written.
        const GridArray held = BuildPositionArray(meet, customAlleys, eventPtr);
        const ChangedRows changed =
            ChangedGridRows(*read, positions, held, ranks, [customAlleys](const GridArray& grid, int r) {
                // Defines what counts as a change: for alley names, letter case and outer blanks
                // do not, so "a1 " equals "A1"; positions are compared as whole numbers.
                const QString text = grid.text(r, 1);
                return QVariantList{customAlleys ? QVariant(text.trimmed().toUpper()) : QVariant(qint64(CellNumber(text)))};
            });
        ranks = changed.rows;
        clashed = changed.clashed;
        // A rank without a row of its own gets the one the window showed for it.
        QSet<int> stored;
        // The alias r gives both queries the same column name, so one loop reads either table.
        for (const db::Row& row : customAlleys ? meet.select(QStringLiteral("SELECT order_no AS r FROM CustomAlleys WHERE event_ptr = ?"), {eventPtr})
                                               : meet.select(QStringLiteral("SELECT Pos_no AS r FROM Waterfall")))
            stored.insert(row.toInt(QStringLiteral("r")));
        for (int r = 1; r <= RankCount; ++r)
            if (!stored.contains(r) && !ranks.contains(r))
                ranks << r;
        if (!customAlleys && clashed > 0) {
            // Another computer's positions and these, together, must still give each rank a
            // position of its own.
            GridArray merged = held;
            for (int r : ranks)
                merged.set(r, 1, positions.text(r, 1));
            int first = 0;
            int second = 0;
            // If the meet now has position 5 at rank 2 and this grid moved rank 9 to 5, the merged
            // grid holds 5 twice. The return comes before the write loop, so no position is
            // stored, and -1 stands apart from a count of clashes.
            if (FindDuplicatePositions(merged, first, second))
                return -1;
        }
    }
    for (int r : ranks) {
        int changed = 0;
        if (customAlleys) {
            QString name = positions.text(r, 1).toUpper();
            // An empty name is stored as one blank, which a later load shows as the same blank
            // default.
            if (name.isEmpty())
                name = QStringLiteral(" ");
            changed = meet.execute(QStringLiteral("UPDATE CustomAlleys SET alley_name = ? WHERE event_ptr = ? AND order_no = ?"),
                                   {name, eventPtr, r});
            // No row changed means the rank has none yet, so one is added with the same name.
            if (changed == 0) {
                db::NewRow row = meet.addNew(QStringLiteral("CustomAlleys"));
                row.set(QStringLiteral("event_ptr"), eventPtr);
                row.set(QStringLiteral("order_no"), r);
                row.set(QStringLiteral("alley_name"), name);
                row.update();
            }
        } else {
            // Every row of the rank gets the position, so the screen, this store and the lane
            // order of a heat agree whichever row of a rank each of them reads.
            const qint64 position = qint64(CellNumber(positions.text(r, 1)));
            changed = meet.execute(QStringLiteral("UPDATE Waterfall SET Rank_no = ? WHERE Pos_no = ?"), {position, r});
            if (changed == 0) {
                db::NewRow row = meet.addNew(QStringLiteral("Waterfall"));
                row.set(QStringLiteral("Pos_no"), r);
                row.set(QStringLiteral("Rank_no"), position);
                row.update();
            }
        }
    }
    // Reached after the whole loop, so the ranks are committed together.
    transaction.commit();
    return clashed;
}

} // namespace velmora::common
