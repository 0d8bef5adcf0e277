#pragma once

#include "common/GridArray.h"
#include "common/MarkDisplay.h"
#include "common/MeetServices.h"
#include "common/StoredElsewhere.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace velmora::db {
class Database;
}

namespace velmora::ui {
class Prompt;
}

namespace velmora::run {

// A flight has at most this many bar heights.
constexpr int MaxBarHeights = 19;

// The columns of the flight's athletes that the run screen hands to a series screen
// (HeatLanes): rows 1 to N, one per named athlete of the open flight.
namespace HeatLaneColumn {
enum : int {
    Position = 0,
    CompNo = 1,
    Name = 2,
    Team = 3,
    ResultShown = 4,
    Result = 5,
    AthNo = 6,
    Wind = 7,
};
}
constexpr int HeatLanesLastColumn = 7;

// The named athletes of the open flight (the heat grid's rows) as a series screen takes them.
common::GridArray FlightHeatLanes(const common::GridArray& heatRows);

// A bar height in whole centimetres as the heights grid shows it (common::HeightText).
using common::HeightText;
// The centimetres of a height text, read exactly ("1.15" is 115); " " and unreadable text give 0.
int HeightCentimetres(const QString& text, const common::SystemFormats& formats);

// Reads a typed attempt code: the X, O and P of the text in their order, anything else dropped,
// padded or cut to three characters ("x o" gives "XO "). Two O's are refused with "Please enter
// only one O per column." (false, code empty).
bool CheckAttemptCode(const QString& typed, QString& code, ui::Prompt& prompt);

// What the vertical-jump series screen keeps of one flight of a high jump or pole vault: the
// bar heights (SeriesVertColumns) and every athlete's attempt codes at each height
// (SeriesVertical, per height; per height column in a jump-off). Every store is written at once;
// a database failure reaches the caller with the stored rows as they were.
class VerticalSeries {
public:
    VerticalSeries(db::Database& meet, const common::MeetServices& services, ui::Prompt& prompt);

    // Inputs, as the run screen sets them.
    bool IsJumpOff = false;
    common::GridArray HeatLanes;
    qint32 EvtPtr = 0;
    int FlightNo = 1;
    qint32 MultiPtr = 0;
    QString RndLtr = QStringLiteral("F");
    QString Abbr = QStringLiteral("K");
    // Run inside every write's transaction: throws when this user no longer holds the round's
    // lock, and nothing is stored (the run screen sets it; empty, nothing is checked).
    std::function<void()> RoundLockCheck;

    // State behind the two grids.
    common::GridArray HeightsArray;  // row 1, columns 0 to 18
    common::GridArray AttemptsArray; // rows of HeatLanes, columns 0 to BestColumn
    int BestColumn = 4;
    int HeightColumnsShown = 1;
    bool SeriesChanged = false;

    // Finds or makes the flight's heights row and, in an ordinary event, stores its heights in
    // ascending order with the empty slots last (one transaction); fills HeightsArray.
    void LoadBarHeights();
    // Rebuilds AttemptsArray from HeatLanes and the stored codes.
    void LoadAttemptCodes();
    void reload()
    {
        LoadBarHeights();
        LoadAttemptCodes();
    }

    // Checks a typed bar height: a metric mark (feet and inches refused with "The Field Series
    // for vertical events can only be entered in metric.") of at most 9.99 ("Height is too
    // large !"). False after the messages.
    bool CheckBarHeight(const QString& typed, float& metres);
    // Stores a checked height in heights-grid column 0 to 18 (0 empties the slot).
    void StoreBarHeight(int column, float metres);
    // Writes the flight's bar heights (centimetres, at most MaxBarHeights; the other slots
    // become 0), adding the flight's heights row when it has none.
    void StoreBarHeights(const QList<int>& centimetres);
    // Writes an athlete's code at a bar height of an ordinary event. A blank code adds no row
    // unless `addBlank`.
    void StoreHeightCode(qint64 athNo, int centimetres, const QString& code, bool addBlank);
    // Stores a checked code of AttemptsArray row r, column k (4 to BestColumn - 1); sets
    // SeriesChanged. A blank code where nothing is stored stores nothing.
    void StoreAttemptCode(int row, int column, const QString& code);

    // What became of a checked height or code typed into the grids: stored, or not, because the
    // meet holds something else there than what the screen showed when it was typed
    // (`typedAgainst`, else the cell as the grid shows it), read inside the write's transaction:
    // another computer's. The cell then shows what the meet holds, and the official is told, or,
    // with `gathered`, the refusal is added there.
    enum class Entry { Stored, StoredElsewhere };
    Entry StoreTypedHeight(int column, float metres, const std::optional<QString>& typedAgainst = std::nullopt,
                           QList<common::StoredElsewhere>* gathered = nullptr);
    Entry StoreTypedCode(int row, int column, const QString& code,
                         const std::optional<QString>& typedAgainst = std::nullopt,
                         QList<common::StoredElsewhere>* gathered = nullptr);
    // A cell left as it was, nothing typed into it: it takes what the meet holds there now (another
    // computer's height or code among it), nothing stored. True when that differs from what it showed.
    bool TakeStoredHeight(int column);
    bool TakeStoredCode(int row, int column);
    // The height of a heights-grid column (0 to 18) in centimetres; 0 for an empty one.
    int HeightOfColumn(int column) const { return heightOfColumn(column); }
    // The attempts column (4 on) that grids shown earlier (`heights`, `attempts`: copies of
    // HeightsArray and AttemptsArray) had at the height of AttemptsArray's column `column` (4 to
    // BestColumn - 1), the columns moving as heights are added; in a jump-off the same column.
    // 0 when they had none there.
    int ShownColumnOfHeight(const common::GridArray& heights, const common::GridArray& attempts, int column) const;
    // Every named athlete's best height and status into the round's result (one transaction:
    // on failure nothing is stored and the Best cells are as they were).
    void CalcBest();

private:
    int heightOfColumn(int column) const;
    // What the meet holds for a heights-grid column and for a code of AttemptsArray, trimmed
    // ("1.85", "XO"; empty for none).
    QString storedHeight(int column) const;
    QString storedCode(int row, int column) const;
    Entry refusedHere(common::StoredElsewhere refused, QList<common::StoredElsewhere>* gathered);
    void checkLock() const
    {
        if (RoundLockCheck)
            RoundLockCheck();
    }
    db::Database& m_meet;
    const common::MeetServices& m_services;
    ui::Prompt& m_prompt;
};

} // namespace velmora::run
