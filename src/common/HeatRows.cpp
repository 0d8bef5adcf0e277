/*
 * Prepares the in-memory arrays that heats are kept in: blank rows for lanes nobody holds, a
 * one-row placeholder heat and a fixed status code table, besides working out the printed height
 * of a relay's names. Heat and lane cells are variants, so they pass through one strict reader
 * that throws when a cell is no number. The functions that return bool catch standard exceptions
 * themselves and turn them into false, so a caller tests the result. Array rows count from 1, and
 * new rows go in behind the caller's rowCount.
 */
#include "common/HeatRows.h"

#include "platform/ui/Prompt.h"

#include <QList>
#include <QSet>

#include <cmath>
#include <exception>
#include <stdexcept>

namespace velmora::common {

using namespace Qt::StringLiterals;

namespace {

// A cell as a 16-bit whole number; a cell that is no number is a failure, as the heat and lane
// cells of a heat array must hold numbers.
int wholeNumber(const QVariant& cell)
{
    bool ok = false;
    double value = 0;
    if (cell.typeId() == QMetaType::Bool) {
        value = cell.toBool() ? -1 : 0;
        ok = true;
    } else {
        value = cell.toString().trimmed().toDouble(&ok);
    }
    // The limit is tested before rounding and is the same on both sides, so 32767.4 and -32768 are
    // both refused.
    if (!ok || std::abs(value) > 32767)
        throw std::invalid_argument("not a whole number");
    // In the default rounding mode a tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return int(std::nearbyint(value));
}

template <typename List, typename Reader>
bool laneRange(int& lowestLane, int& highestLane, const List& laneOrder, int count, Reader read)
{
    // A count of 0 leaves 10 and 0, a range with nothing in it, over which a loop from lowest to
    // highest does not run. Lanes 12 and 14 give 10 to 14.
    lowestLane = 10;
    highestLane = 0;
    try {
        // Tested up front because at() asserts on a bad index instead of throwing, so the catch
        // below would not help.
        if (count > laneOrder.size())
            return false;
        for (int k = 0; k < count; ++k) {
            const int lane = read(laneOrder.at(k));
            if (lane < lowestLane)
                lowestLane = lane;
            if (lane > highestLane)
                highestLane = lane;
        }
    } catch (const std::exception&) {
        // The two outputs then hold the range of the entries read before the bad one, not the
        // values they came in with.
        return false;
    }
    return true;
}

// Rows 1 to lastRow, keeping the rows that stay and the columns.
void resizeRows(HeatArray& heats, int lastRow)
{
    // An array without rows that does not start at row 1 is laid out anew from row 1 with the same
    // columns; it has no cells to lose.
    if (heats.firstRow() != 1 && heats.rowCount() == 0)
        heats.redim(1, lastRow, heats.firstColumn(), heats.lastColumn());
    else
        heats.redimPreserve(lastRow);
}

} // namespace

bool GetLaneRange(int& lowestLane, int& highestLane, const QStringList& laneOrder, int count)
{
    return laneRange(lowestLane, highestLane, laneOrder, count,
                     [](const QString& lane) { return wholeNumber(lane); });
}

bool GetLaneRange(int& lowestLane, int& highestLane, const QList<int>& laneOrder, int count)
{
    return laneRange(lowestLane, highestLane, laneOrder, count, [](int lane) { return lane; });
}

bool AddEmptyLaneRows(int firstHeat, int lastHeat, int lowestLane, int highestLane, qint32& rowCount,
                      HeatArray& heats, const EmptyLaneRound& round)
{
    using namespace HeatColumn;
    try {
        if (heats.columnCount() == 0)
            return false;
        const int lastColumn = heats.lastColumn();
        // The places taken, read once: a round of a thousand lanes is not searched per lane.
        auto place = [](int heat, int lane) { return (qint64(heat) << 32) | quint32(lane); };
        // Heat sits in the upper 32 bits and lane in the lower: heat 2, lane 3 is 2 * 4294967296 +
        // 3. The quint32 cast keeps a negative lane from spilling into the heat bits.
        QSet<qint64> occupied;
        const int lastRow = rowCount > 0 ? heats.lastRow() : 0;
        for (int row = 1; row <= lastRow; ++row)
            occupied.insert(place(wholeNumber(heats.value(row, Heat)), wholeNumber(heats.value(row, Lane))));
        // Free pairs are gathered before the array is touched, so it is resized once and an
        // unreadable cell leaves it and rowCount unchanged. Heats 1 to 2 over lanes 1 to 3, with
        // 1/2 and 2/1 held, give 1/1, 1/3, 2/2 and 2/3.
        QList<std::pair<int, int>> open;
        for (int heat = firstHeat; heat <= lastHeat; ++heat) {
            for (int lane = lowestLane; lane <= highestLane; ++lane) {
                if (!occupied.contains(place(heat, lane)))
                    open.append({heat, lane});
            }
        }
        if (open.isEmpty())
            return true;
        resizeRows(heats, rowCount + int(open.size()));
        for (const auto& [heat, lane] : open) {
            // Raised before the cells are written, so a row that fails halfway is already counted.
            ++rowCount;
            const int row = rowCount;
            // A space goes into the whole row first, so columns not set below hold a text. The
            // flag columns keep that space when setFlags is off.
            for (int column = heats.firstColumn(); column <= lastColumn; ++column)
                heats.set(row, column, u" "_s);
            heats.set(row, EventPtr, QString::number(round.eventPtr));
            heats.set(row, EventNumber, round.eventNumber);
            heats.set(row, IndRel, round.indRel);
            heats.set(row, Title, round.title);
            heats.set(row, Round, round.round);
            heats.set(row, Heat, QString::number(heat));
            heats.set(row, Lane, QString::number(lane));
            heats.set(row, RoundLabel, round.roundLabel);
            // Built from the heat and lane texts of this same row, so both must be stored before
            // it.
            heats.set(row, SortKey, HeatSortKey(heats.text(row, Heat), heats.text(row, Lane)));
            heats.set(row, SeedText, u"0"_s);
            if (round.setFlags) {
                heats.set(row, round.flagColumn1, false);
                heats.set(row, round.flagColumn2, false);
            }
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool InitStatusCodeTable(GridArray& table)
{
    static const char* const rows[11][3] = {
        {"L", " ", "1"}, {"S", " ", "1"}, {"Y", " ", "1"}, {"L", "B", "1"}, {"S", "B", "1"}, {"Y", "B", "1"},
        {" ", "N", "2"}, {"L", "X", "3"}, {"S", "X", "3"}, {"Y", "X", "3"}, {" ", "Z", "4"},
    };
    try {
        table.redim(1, 11, 0, 2);
        for (int column : {1, 0, 2}) {
            // The array's rows count from 1 and the static table's from 0, hence row - 1; columns
            // count from 0 in both.
            for (int row = 1; row <= 11; ++row)
                table.set(row, column, QString::fromLatin1(rows[row - 1][column]));
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool CreateEmptyHeatOne(HeatArray& heats, int lastColumn, const QString& round, const QString& eventNumber,
                        const QString& title, qint32 eventPtr, const QString& indRel, ui::Prompt& prompt)
{
    using namespace HeatColumn;
    try {
        // Checked before redim, so too small a lastColumn leaves the array as it was; the throw is
        // caught below and ends in the message.
        if (lastColumn < SortKey)
            throw std::out_of_range("subscript out of range");
        heats.redim(1, 1, 0, lastColumn);
        heats.set(1, Mark, u" "_s);
        heats.set(1, SortKey, HeatSortKey(1, 1));
        heats.set(1, EventPtr, QString::number(eventPtr));
        heats.set(1, EventNumber, eventNumber);
        heats.set(1, IndRel, indRel);
        heats.set(1, Title, title);
        heats.set(1, Round, round);
        heats.set(1, Heat, u"1"_s);
        heats.set(1, Lane, u"1"_s);
    } catch (const std::exception&) {
        prompt.message(u"Problem creating an empty heat one"_s);
        return false;
    }
    return true;
}

void AddRelayNameLines(float& height, int sheetColumns, const std::array<QString, 8>& legNames)
{
    // Takes leg numbers from 1, while legNames is indexed from 0. Joining the names first lets one
    // trim decide for the whole line.
    auto named = [&](int first, int last) {
        QString joined;
        for (int leg = first; leg <= last; ++leg)
            joined += legNames[std::size_t(leg - 1)];
        return !joined.trimmed().isEmpty();
    };
    if (sheetColumns == 1) {
        for (int first : {1, 5}) {
            if (named(first, first + 3))
                height += 0.89f;
        }
        return;
    }
    // With names in legs 1 and 6 alone, pairs 1-2 and 5-6 count and 2.0 is added; on a one-column
    // sheet the same names add 0.89 twice, 1.78.
    for (int first : {1, 3, 5, 7}) {
        if (named(first, first + 1))
            height += 1.0f;
    }
}

} // namespace velmora::common
