#pragma once

#include "common/GridArray.h"
#include "common/MeetServices.h"
#include "common/StoredElsewhere.h"

#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace velmora::db {
class Database;
}

namespace velmora::database {
class MeetSession;
}

namespace velmora::ui {
class Prompt;
}

namespace velmora::run {

constexpr int HorizontalAttempts = 6;

// The best of an athlete's attempts as the round's result: the greatest mark (the earlier of two
// equal ones, with its wind), status " " when there is one; else "F" after a foul, "N" after a
// no mark, " " for passes alone.
struct BestAttempt {
    float value = 0;
    QString status = QStringLiteral(" ");
    QString wind = QStringLiteral("-0.0");
    bool any = false; // an attempt is stored at all
};

// What the series screen of a long or triple jump or a throw keeps of one flight: six attempts
// per athlete in SeriesHoriz (the mark, or P, F or N; a wind per attempt in the long and triple
// jump), each stored the moment it is accepted.
class HorizontalSeries {
public:
    HorizontalSeries(db::Database& meet, const common::MeetServices& services, ui::Prompt& prompt);

    // Inputs.
    common::GridArray HeatLanes; // as FlightHeatLanes gives them
    qint32 EvtPtr = 0;
    qint32 MultiPtr = 0;
    QString RndLtr = QStringLiteral("F");
    QString Abbr;               // the event kind code
    QString Measure = QStringLiteral("M"); // the event's results measure
    bool WindPerAttempt = false;
    int Distance = 0;
    // Run inside every write's transaction: throws when this user no longer holds the round's
    // lock, and nothing is stored (the run screen sets it; empty, nothing is checked).
    std::function<void()> RoundLockCheck;

    // Rows of HeatLanes; columns 0 position, 1 competitor number, 2 name, 3 team, then each
    // attempt's mark (and wind), then the best.
    common::GridArray AttemptsArray;
    int markColumn(int attempt) const { return 4 + (WindPerAttempt ? 2 : 1) * (attempt - 1); }
    int windColumn(int attempt) const { return markColumn(attempt) + 1; }
    int bestColumn() const { return markColumn(HorizontalAttempts + 1); }
    // The attempt of a column and whether it is its wind; 0 for other columns.
    int attemptOfColumn(int column, bool& wind) const;

    // Where the cursor goes from an attempt cell: Forward (Tab, Enter) to the row's next attempt
    // cell and, from its last, to the first open attempt of the next athlete who has one; Back
    // to the cell before and, from the first, to the previous athlete's last attempt cell; Down
    // and Up to the same cell of the next or previous athlete. The cell itself when there is
    // nowhere to go.
    enum class Move { Forward, Back, Down, Up };
    struct Cell {
        int row = 0;
        int column = 0;
    };
    Cell NextCell(int row, int column, Move move) const;
    // An athlete's row: a name and an athlete number.
    bool NamedRow(int row) const;
    // The mark column of the row's first attempt with no mark, pass or foul; 0 when all six are in.
    int FirstOpenAttempt(int row) const;

    // The athletes whose attempts were stored since the screen opened.
    QSet<qint64> Changed;

    void LoadAttempts();
    // What became of a value typed into a mark or wind cell.
    enum class Entry { Stored, Refused, StoredElsewhere };
    // Checks and stores what was typed into a mark or wind cell of AttemptsArray: Refused (after
    // the message) when it cannot be taken. The attempt is written only while the meet holds in it
    // what the screen showed when the value was typed (`typedAgainst`, else the cell as
    // AttemptsArray shows it), read inside the write's transaction: when another computer stored
    // something else there, the cell shows what the meet holds, nothing is written and the official
    // is told (or, with `gathered`, the refusal is added there): StoredElsewhere. A database
    // failure is thrown with nothing stored.
    Entry EnterTyped(int row, int column, const QString& text, const std::optional<QString>& typedAgainst = std::nullopt,
                     QList<common::StoredElsewhere>* gathered = nullptr);
    // The same; true when it was stored.
    bool EnterCell(int row, int column, const QString& text) { return EnterTyped(row, column, text) == Entry::Stored; }

    // The best attempt of an athlete in the flight's round, from the stored attempts.
    BestAttempt BestOf(qint64 athNo) const;
    // The text an attempt, or a best mark, is shown by.
    QString Shown(float value, const QString& status) const;

    // Writes fields (name, value, name, value…) of an athlete's attempt of the flight's round,
    // adding the attempt's row when it has none.
    void store(qint64 athNo, int attempt, const QVariantList& fields);

private:
    qint64 athleteOf(int row) const;
    // Writes the fields inside the caller's transaction.
    void write(qint64 athNo, int attempt, const QVariantList& fields);
    // What the meet holds of an attempt as its mark or wind cell shows it, read in the caller's
    // transaction.
    QString storedCell(qint64 athNo, int attempt, bool wind) const;
    db::Database& m_meet;
    const common::MeetServices& m_services;
    ui::Prompt& m_prompt;
};

struct OpenRound;
struct PlacingState;

// Makes the best attempt of every athlete whose series changed the athlete's result in the open
// round (mark, status, the derived values, and in the long and triple jump the best mark's wind),
// through the one routine that stores a result line. A disqualification stays. False after a
// failure, which is reported; the results stored before it stay.
bool StoreSeriesResults(database::MeetSession& session, OpenRound& round, const PlacingState& state,
                        const HorizontalSeries& series);

} // namespace velmora::run
