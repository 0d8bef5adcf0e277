#pragma once

#include "common/GridArray.h"
#include "common/StoredElsewhere.h"
#include "crosscountry/RaceFinishers.h"

#include <QHash>
#include <QString>

#include <vector>

namespace velmora::database {
class MeetSession;
}
namespace velmora::db {
class Database;
class Row;
} // namespace velmora::db
namespace velmora::common {
struct MeetSettingsRecord;
}

namespace velmora::crosscountry {

// The name cell of a runner: the display name, one blank and the age text.
QString RunnerNameCell(const db::Row& athlete, const common::MeetSettingsRecord& settings);
// The team cell: the team's name cased, or a blank when the team is not there.
QString TeamCell(db::Database& meet, qint64 teamNo);

// The columns of a chute's finish list. Column 0 always holds the row's index and column 7 the
// same index as a six-digit key, so a row's position is its rank within the chute.
namespace RankColumn {
enum : int { Rank = 0, CompNo = 1, Name = 2, Team = 3, TeamNo = 4, AthNo = 5, Sex = 6, SortKey = 7 };
}
constexpr int RankLastColumn = RankColumn::SortKey;
// The rows a list has when a chute is opened, saved or emptied.
constexpr int RankListRows = 160;
// The most rows a chute's list holds: no more than its race can hold.
constexpr int MaxRankRows = MaxRaceFinishers;
// What the rank window says when the list can grow no further.
QString RankListFullText();

// The moves a chute list's Insert and Delete make, column 0 of both lists being the rank. Down:
// the cells of columns firstColumn..lastColumn move one row down from `row` on (the last row's
// are lost) and each row below `row` gets its index as its rank again. Up: the rows below `row`
// move one row up, over `row`. The freed row is for the caller to reset.
void MoveChuteRowsDown(common::GridArray& list, int row, int firstColumn, int lastColumn);
void MoveChuteRowsUp(common::GridArray& list, int row, int firstColumn, int lastColumn);

// "000001" for rank 1: the last six characters of "00000" and the rank.
QString RankSortKey(int rank);
// The number a cell's text stands for: the leading signed whole number, blanks anywhere in it
// skipped, reading stopping at the first character that cannot continue it ("-9" reads -9,
// "1 2" reads 12, " ", "-" and "abc" read 0). Digits past what a 64-bit number holds are not
// read, so a very long number reads as its first 18 digits.
qint64 ReadWholeNumber(const QString& text);

// Where the cursor goes once an edit of `editedRow` has been stored: the rows the grid first
// scrolls by (+1 down, -1 up, 0 none) and the row that becomes current (0: none moves).
struct CursorMove {
    int scroll = 0;
    int row = 0;
};
CursorMove MoveAfterEdit(bool forward, bool back, int editedRow, int firstVisibleRow, int visibleRows, int lastRow);

// What the grid does once an edited cell has been handled.
enum class RankEdit {
    MoveOn,      // the cursor moves on by the last key (the row may or may not have changed)
    Stay,        // the list was reordered; the cursor stays
    InvalidRank, // the rank was refused: "Invalid rank number." and the cell opens again
};

// The competitor numbers of a list's rows whose Comp# is not blank, each with the count of rows
// that hold it: a reading checks each number read against them instead of going through the
// whole list again.
class CompNoCounts {
public:
    CompNoCounts() = default;
    explicit CompNoCounts(const common::GridArray& list);
    // A row of the list other than the one whose Comp# is `own` holds `number`.
    bool heldByAnother(qint64 number, const QString& own) const;
    // A row's Comp# went from `before` to `after`.
    void changed(const QString& before, const QString& after);

private:
    void add(const QString& compNo, int by);
    QHash<qint64, int> m_rows;
};

// The finish order of one chute of a race, as the rank window holds it between loads and
// saves: the list, its checks of typed and read competitor numbers, and its buttons' work.
// Database failures are thrown as errors::Error for the window to report.
class ChuteRanks {
public:
    explicit ChuteRanks(database::MeetSession& session);

    qint32 EventPtr = 0;
    bool MultipleChutes = false;
    qint16 ChuteNo = 1;
    bool DataChanged = false;
    QString EventGender;
    QString EventNumberText;
    // Rows 1 to N, columns 0 to 7, every cell text.
    common::GridArray ChuteRankArray;
    int EditedRow = 0;
    // The row a runner was last typed into since the list was loaded (0: none).
    int LastTypedRow = 0;
    // The list as the last load showed it, row by row: what each row showed before this window
    // typed into it. Save stores a row typed here only over what it showed; a row typed while keys
    // typed on past a message went on takes what it showed when they were typed (the screen's).
    common::GridArray ShownRanks;
    // The first empty row the last refused save named; 0 when it named none.
    int FirstEmptyRow = 0;

    // Rows first to last become empty rows (none when first > last).
    void ResetRankRows(int first, int last);
    // 160 empty rows.
    void EmptyList();
    // Reads the race's gender and number, then fills the list from the stored ranks of the
    // chute (growing it so that ten empty rows follow the last). The caller empties it first.
    void LoadChuteRanks();
    // Replaces the chute's stored ranks by the filled rows, numbered without gaps (and, for a
    // race through one chute, placed), in one transaction; then loads the chute afresh. The
    // chute's ranks are read inside it: a row this window changed goes in only where the meet
    // still holds what the row showed (ShownRanks); where another computer stored another runner
    // meanwhile, or the same runner at another rank, the meet's stands and the official is told.
    // A row this window left as it was takes what the meet holds. Rows of that list left empty
    // before its last runner are named first and closed up only on a Yes chosen on purpose;
    // No stores nothing and leaves the list as it is (false, FirstEmptyRow the first of them).
    // False, told and with nothing stored, when the race would hold more than MaxRaceFinishers:
    // the list then stays as it is.
    bool Save();

    // The grid's handler of a stored Comp# or Rank cell: typed is the edited text, old the
    // cell's value before the edit.
    RankEdit UpdateCompNo(int row, const QString& typed, const QString& old);
    RankEdit UpdateRank(int row, const QString& typed, const QString& old);

    // Fills row `row` of `list` for competitor number `number` (not 0) by the rules every
    // number typed or read passes: an unknown runner (-9), a number nobody of the race's
    // gender holds, a duplicate in this chute (another row of `list`) or in another saved
    // chute, and a gender mismatch all give an unknown runner whose name says why.
    void TakeRunner(common::GridArray& list, int row, qint64 number);

    // The buttons.
    void Insert(int row);
    void Delete(int row);
    // Adds `rows` empty rows at the end; false (nothing added) for 0 or less; above 100 counts 100.
    // The list never grows past MaxRankRows.
    bool Increase(qint64 rows);
    // The rows the list grows by when an edit of `editedRow` ends forward: ten (or what the
    // limit leaves) once the last row is filled, so the next finisher gets a row of his own;
    // 0 before the last row, and when the list is full.
    int RowsPastEnd(int editedRow) const;
    enum class Reversal { Reversed, Unchanged, InvalidRange };
    Reversal Reverse(qint64 first, qint64 last);
    // The last row holding a known runner; 0 when none does.
    int LastKnownRunner() const;
    // The last row whose Comp# is not blank; 0 when none is.
    int LastFilledRow() const;
    // The row the keyboard goes on to after a save, `stored` or refused: the row after the last
    // runner, where the next finisher goes, so that no number typed next goes over a stored one;
    // after a refused save, which left the list as typed, the row after the one typed last. The
    // list grows to hold it (no further than MaxRankRows).
    int RowToGoOn(bool stored);
    // Appends to a bar-code reading's copy of the list one number read after the rows read so
    // far (`read` of them after `last`), passed through TakeRunner, its duplicates found by
    // `numbers` (the copy's, kept up to date here); 0 is no runner and adds nothing, nor does a
    // runner past what the race can hold (see FinishersWithRow). True when a row was added.
    bool AddReadRunner(common::GridArray& reading, int last, int& read, qint64 number, CompNoCounts& numbers);
    // The finishers the race would hold with this chute filled to row `row`, its other chutes
    // as they were at the load.
    qint64 FinishersWithRow(int row) const;
    // Rows last + 1 to last + count of `added` (all eight columns) appended after `last`.
    void AppendRead(const common::GridArray& added, int last, int count);

private:
    bool rowFilled(int row) const;
    // A runner of the list as it is to be stored.
    struct StoredRunner {
        qint64 athNo = 0;
        QVariant sex;
        qint64 teamNo = 0;
    };
    // The rows to store, the meet's chute read in the save's transaction and set against what
    // this window showed and typed; what is refused goes into `refused`. `filledRows`, when given,
    // tells for each row of the list (from 1) whether it stores a runner.
    std::vector<StoredRunner> rowsToStore(db::Database& meet, QList<common::StoredElsewhere>& refused,
                                          std::vector<bool>* filledRows = nullptr) const;
    void saveList(db::Database& meet, const std::vector<StoredRunner>& rows);
    // TakeRunner, the duplicates within the list found by `numbers` when given.
    void takeRunner(common::GridArray& list, int row, qint64 number, const CompNoCounts* numbers);
    void growTo(int lastRow);
    void unknownRunner(common::GridArray& list, int row, const QString& note) const;
    database::MeetSession& m_session;
    // The race's chutes as the last load found them.
    RaceChutes m_race;
};

} // namespace velmora::crosscountry
