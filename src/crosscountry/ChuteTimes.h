#pragma once

#include "common/GridArray.h"
#include "common/StoredElsewhere.h"
#include "crosscountry/RunnerAthletes.h"

#include <QString>

#include <utility>
#include <vector>

namespace velmora::database {
class MeetSession;
}
namespace velmora::db {
class Database;
}

namespace velmora::crosscountry {

// The columns of the time list. Every cell is text; 5 and 12 are never filled.
namespace TimeColumn {
enum : int {
    Rank = 0,
    Chute = 1,
    CompNo = 2,
    Time = 3,
    Name = 4,
    Unused = 5,
    Team = 6,
    TeamNo = 7,
    AthNo = 8,
    Seconds = 9,
    Hand = 10,
    SortKey = 11,
    Spacer = 12,
};
}
constexpr int TimeLastColumn = TimeColumn::Spacer;
// The rows a list has when it is opened, when another chute is chosen and after a save.
constexpr int TimeListRows = 160;

// The nine-character key of a time: the hundredths of the exact decimal of the single, padded
// with zeros ("000006125" for 61.25; "000000000" for no time).
QString TimeSortKey(float seconds);
// The shortest decimal text of the single, with a point ("61.25", "0").
QString SecondsText(float seconds);

// The match's note of the runners left without a time ("970 competitors have no time.").
QString UntimedNote(int untimed);

// What a load of the list left the window to do.
enum class TimeLoad {
    Filled, // the list is shown
    Empty,  // a chute without data in a race of several chutes: the window stays for another
    Closed, // a race of one chute without data, or a merge refused: the window closes
    Refused, // a save refused: nothing is stored and the list stays as it is
};

// The finish times of a race as the time window holds them: the times of one chute, the select
// times (chute 11), a chute's ranks matched with its times, or every chute merged into one
// order. Database failures are thrown as errors::Error for the window to report.
class ChuteTimes {
public:
    explicit ChuteTimes(database::MeetSession& session);

    qint32 EventPtr = 0;
    bool SelectTimes = false;
    bool MultipleChutes = false;
    bool MatchRanksTimes = false;
    bool MergeChutes = false;
    qint16 ChuteNo = 1;
    bool DataChanged = false;
    bool Saved = false;
    // The first empty row the last refused save named; 0 when it named none.
    int FirstEmptyRow = 0;
    // The row the last value was typed into since the list was loaded (0: none); a save carries
    // it over to the row it is stored in.
    int LastTypedRow = 0;

    // Left by each load.
    QString EventGender;
    float EventDistance = 0;
    QString EventStroke;
    QString EventNumberText;

    // Rows 1 to N, columns 0 to 12.
    common::GridArray ChuteTimeArray;
    // The list as the last load showed it, row by row: what each row showed before this window
    // typed into it. Every list is saved row by row only over what each showed; a row typed while
    // keys typed on past a message went on takes what it showed when they were typed (the
    // screen's).
    common::GridArray ShownTimes;

    bool mergeMode() const { return MatchRanksTimes && MergeChutes; }
    bool matchMode() const { return MatchRanksTimes && !MergeChutes; }

    // Rows first to last become empty rows; column 12 is left alone.
    void ResetTimeRows(int first, int last);
    // 160 empty rows.
    void EmptyList();

    // Fills the list in every mode but merge: the chute's or the select times, or the chute's
    // ranks paired by position with its times (messages through the prompt).
    TimeLoad MatchRanksAndTimes();
    // Gives every rank of the race the time of its chute and chute rank, orders them by time,
    // chute and rank, stores the places and lists the race in that order; one transaction.
    // False, told and with nothing stored or listed, for a race of more runners than
    // MaxRaceFinishers.
    bool MergeAllChutes();
    // Loads the list as the mode asks.
    TimeLoad Load();

    // Stores the list and loads it again, all writes in one transaction: a failure leaves
    // CCrank and CCtime as they were and the list as typed. What the list stores over is read
    // inside it: a row this window changed goes in only where the meet still holds what the row
    // showed (ShownTimes), its time and, in a match or a merged list, its runner each on its own;
    // where another computer stored another one meanwhile, the meet's stands and the official is
    // told; what this window left as it was takes the meet's, and a runner another computer
    // added to the race joins a merged list.
    // A chute's times, and in match mode its runners, are kept by position: rows of the list as
    // it would be stored left empty among them (a time missing, a runner missing, a runner
    // without a time) are named first and closed up only on a Yes chosen on purpose; No stores
    // nothing (Refused, FirstEmptyRow the first of them). A race of more ranks than
    // MaxRaceFinishers once the list is stored is refused and told before anything is
    // written: Refused.
    TimeLoad Save();

    // What came of a typed time: taken (the row holds it), refused by the entry check (which said
    // why), or declined (the official answered No to its question): the last two change nothing.
    enum class TypedTime { Taken, Refused, Declined };
    // The grid's handlers. A row is marked changed (DataChanged) only when what it holds changes:
    // a value typed over itself changes nothing.
    TypedTime UpdateTime(int row, const QString& typed);
    void UpdateCompNo(int row, const QString& typed);

    // The buttons.
    void Insert(int row);
    void Delete(int row);
    // Adds `rows` empty rows at the end; false (nothing added) for 0 or less; above 100 counts 100.
    bool Increase(qint64 rows);
    // The row the keyboard goes on to after a save, `stored` or refused, so that nothing typed next
    // goes over a stored value: in a match, whose rows keep their places, and in any list a refused
    // save left as typed, the row after the one typed last (0 when none was: the keyboard stays);
    // in a list stored in time order, the row after its last time (with runners, its last runner).
    // The list grows to hold it.
    int RowToGoOn(bool stored);
    // The rows the list grows by when Enter ends the edit of `editedRow`: ten once the last row
    // holds a time or a runner, or a time was typed for it that was refused (`refusedTyped`), so
    // the next one typed gets a row of its own and never lands on the one before; 0 before the
    // last row and while the last row is empty.
    int RowsPastEnd(int editedRow, bool refusedTyped = false) const;

    // Replaces the list by the times read from a download (positions 1 to n; select times with
    // their competitor numbers) and marks it changed.
    void TakeReadTimes(const QList<float>& times, const QList<qint64>& competitors);

    // A rank's chute and chute rank.
    using ChuteAndRank = std::pair<qint64, qint64>;

private:
    struct MergedFinisher;
    // Every rank of the race with its time, in the merged order.
    static std::vector<MergedFinisher> mergedFinishers(db::Database& meet, qint32 eventPtr);
    // The merged list of `finishers`, with the chute and chute rank of each row in `origins`.
    common::GridArray mergedList(const std::vector<MergedFinisher>& finishers, TeamCells& teams,
                                 std::vector<ChuteAndRank>* origins) const;
    // The chute's ranks with their athletes and teams, in chute-rank order.
    std::vector<db::Row> chuteRanks(db::Database& meet) const;
    // A match or a merged list as a load would show it now (the merged list's rows' chutes and
    // chute ranks in `origins`), read in the save's transaction.
    common::GridArray listedNow(db::Database& meet, std::vector<ChuteAndRank>* origins) const;
    // A match or a merged list set row by row against what a load would show now: the runner and
    // the time of each row this window left as it was, or another computer changed since it
    // showed, are the meet's; what is refused goes into `refused`.
    void mergeStoredRunners(db::Database& meet, common::GridArray& list, QList<common::StoredElsewhere>& refused) const;
    // The times a load lists, in their order: the chute's, or the select times with their
    // runners; each row's time, hand flag and athlete's number, then its RunnerAthlete columns.
    std::vector<db::Row> loadedTimes(db::Database& meet) const;
    // The list set row by row against the meet's times, read in the save's transaction: the rows
    // this window left as they were, or whose times another computer changed since they showed,
    // take the meet's; what is refused goes into `refused`.
    void mergeStoredTimes(db::Database& meet, common::GridArray& list, QList<common::StoredElsewhere>& refused) const;
    // The rows of `list` left empty among its positions, which a save would close the list up
    // over, and what that would do, a line of the save's question for each kind.
    struct EmptyRows {
        QList<int> rows;
        QStringList said;
    };
    EmptyRows emptyRows(const common::GridArray& list) const;
    // The save, which closes the list up only over the `agreed` rows: other rows left empty go
    // into `unasked`, and nothing is written (Refused).
    TimeLoad saveOver(const QList<int>& agreed, EmptyRows& unasked);
    // The merge inside its transaction: 0 once done, or the race's runners when they are more
    // than a race holds (nothing then written or listed).
    qint64 mergeChutes(db::Database& meet);
    // The finishers the race would hold once `list` is stored, read inside the save's transaction.
    qint64 finishersAfterSave(db::Database& meet, const common::GridArray& list) const;
    void readEvent();
    void writeRow(int row, qint64 athNo, const RunnerAthlete& athlete, float time, bool hand, bool unknownAsMinus9);
    void writeRow(common::GridArray& list, TeamCells& teams, int row, qint64 athNo, const RunnerAthlete& athlete,
                  float time, bool hand, bool unknownAsMinus9) const;
    QString timeText(float time, bool hand) const;
    void growForRows(int count);
    database::MeetSession& m_session;
    // The team cells of the load.
    TeamCells m_teamCells;
    // The chute and chute rank of each row of a merged list as it showed (ShownTimes).
    std::vector<ChuteAndRank> m_shownOrigins;
};

} // namespace velmora::crosscountry
