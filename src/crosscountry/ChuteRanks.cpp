/*
 * Holds a chute's finish order as a grid of text cells in which a row's position is the rank. A
 * load fills the grid from CCrank and keeps a copy in ShownRanks; typed numbers, rank changes,
 * bar-code readings and the row operations then work on the grid in memory. A save reads the chute
 * again inside a transaction, merges it row by row with the grid and the copy, rewrites the
 * chute's ranks and reloads. Competitor numbers, typed or read, pass through takeRunner, which
 * turns a refused one into an unknown runner instead of dropping the finisher.
 */
#include "crosscountry/ChuteRanks.h"

#include "common/Names.h"
#include "common/XArraySort.h"
#include "crosscountry/PositionGaps.h"
#include "crosscountry/RaceFinishers.h"
#include "crosscountry/RunnerAthletes.h"
#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace velmora::crosscountry {

using common::GridArray;
using namespace RankColumn;

namespace {

// Text fields of the store take no empty text: an empty one is stored as Null.
QVariant storedText(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// The first athlete of `sex` who holds `number`, in the order of the index athsexcompno, with
// his team: the columns of RunnerAthleteColumns(). A reading looks up every number it takes, so
// the statement is kept short.
std::optional<db::Row> runnerOfNumber(db::Database& meet, const QString& sex, qint64 number)
{
    // The text is built once and reused. The LEFT JOIN and COALESCE keep an athlete without a team
    // in the result, and the closing rowid order makes the choice definite when several athletes
    // of one sex share a number.
    static const QString sql = u"SELECT "_s + RunnerAthleteFields(u"a"_s, u"t"_s)
                               + u" FROM Athlete a LEFT JOIN Team t ON t.Team_no = COALESCE(a.Team_no, 0)"
                                 u" WHERE a.Ath_sex = ? AND a.Comp_no = ? ORDER BY a.Ath_sex, a.Comp_no, a.rowid LIMIT 1"_s;
    return meet.selectFirst(sql, {sex, number});
}

} // namespace

void MoveChuteRowsDown(common::GridArray& list, int row, int firstColumn, int lastColumn)
{
    // Runs from the bottom up so that each row is copied before it is written over; from the top
    // down, the cells of `row` would be repeated through the whole list.
    for (int i = list.lastRow(); i > row; --i) {
        list.set(i, 0, QString::number(i));
        for (int c = firstColumn; c <= lastColumn; ++c)
            list.set(i, c, list.text(i - 1, c));
    }
}

void MoveChuteRowsUp(common::GridArray& list, int row, int firstColumn, int lastColumn)
{
    // Runs from the top down, reading each row before it is overwritten. The last row keeps its
    // old cells, so until the caller resets it, its runner stands in the list twice.
    for (int i = row; i < list.lastRow(); ++i)
        for (int c = firstColumn; c <= lastColumn; ++c)
            list.set(i, c, list.text(i + 1, c));
}

QString RankSortKey(int rank)
{
    // The zeros make text order agree with number order: "000002" sorts before "000010", whereas
    // plain "2" would sort after "10". The reordering in UpdateRank and Reverse relies on this.
    return (u"00000"_s + QString::number(rank)).right(6);
}

qint64 ReadWholeNumber(const QString& text)
{
    qint64 value = 0;
    bool negative = false;
    bool started = false;
    int digits = 0;
    for (const QChar c : text) {
        if (c == u' ')
            continue;
        // A sign counts only before the first digit and only once: "+7" reads 7, "5-3" reads 5 and
        // "--5" reads 0.
        if (!started && (c == u'-' || c == u'+')) {
            negative = c == u'-';
            started = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            break;
        started = true;
        // Eighteen digits always fit a signed 64-bit number, so the multiplication below cannot
        // overflow. Leading zeros count towards the eighteen.
        if (++digits > 18)
            break;
        value = value * 10 + (c.unicode() - u'0');
    }
    return negative ? -value : value;
}

CursorMove MoveAfterEdit(bool forward, bool back, int editedRow, int firstVisibleRow, int visibleRows, int lastRow)
{
    // A default move, with both members 0, is the answer at either end of the list and when
    // neither direction is given.
    CursorMove move;
    if (forward) {
        if (editedRow >= lastRow)
            return move;
        // Scrolls shortly before the cursor would reach the bottom edge. With first visible row 1
        // and 20 visible rows, leaving row 17 gives 20 and no scroll, while leaving row 18 gives
        // 21 and scrolls by one.
        if (editedRow - firstVisibleRow + 4 > visibleRows)
            move.scroll = 1;
        move.row = editedRow + 1;
    } else if (back) {
        if (editedRow <= 1)
            return move;
        // Going back scrolls only when the row above lies outside the view: with first visible row
        // 5, leaving row 5 gives -1 and scrolls, leaving row 6 gives 0 and does not.
        if (editedRow - 1 - firstVisibleRow < 0)
            move.scroll = -1;
        move.row = editedRow - 1;
    }
    return move;
}

ChuteRanks::ChuteRanks(database::MeetSession& session)
    : m_session(session)
{
    EmptyList();
}

void ChuteRanks::ResetRankRows(int first, int last)
{
    // An empty row holds one blank in its visible cells and "0" as its athlete and team numbers;
    // tests for emptiness therefore trim the text or read it as a number. The sex cell takes
    // EventGender as it is at the time of the call.
    for (int r = first; r <= last; ++r) {
        ChuteRankArray.set(r, Rank, QString::number(r));
        ChuteRankArray.set(r, CompNo, u" "_s);
        ChuteRankArray.set(r, Name, u" "_s);
        ChuteRankArray.set(r, Team, u" "_s);
        ChuteRankArray.set(r, TeamNo, u"0"_s);
        ChuteRankArray.set(r, AthNo, u"0"_s);
        ChuteRankArray.set(r, Sex, EventGender);
        ChuteRankArray.set(r, SortKey, RankSortKey(r));
    }
}

void ChuteRanks::EmptyList()
{
    ChuteRankArray.redim(1, RankListRows, 0, RankLastColumn);
    ResetRankRows(1, RankListRows);
}

void ChuteRanks::growTo(int lastRow)
{
    const int before = ChuteRankArray.lastRow();
    if (lastRow <= before)
        return;
    // Existing rows keep their cells; only the rows added past the former end are reset.
    ChuteRankArray.redimPreserve(lastRow);
    ResetRankRows(before + 1, lastRow);
}

QString RunnerNameCell(const db::Row& athlete, const common::MeetSettingsRecord& settings)
{
    return RunnerNameCell(RunnerAthleteOf(athlete), settings);
}

QString TeamCell(db::Database& meet, qint64 teamNo)
{
    const auto team = meet.seek(u"Team"_s, u"tmteamno"_s, {teamNo});
    if (!team)
        return u" "_s;
    return TeamCellOf(team->text(u"Team_name"_s));
}

void ChuteRanks::LoadChuteRanks()
{
    db::Database& meet = m_session.MeetDatabase();
    // When the event is not found, gender and number become empty texts and the load goes on with
    // whatever ranks are stored.
    const auto event = meet.selectFirst(u"SELECT * FROM Event WHERE Event_ptr = ?"_s, {EventPtr});
    EventGender = event ? event->text(u"Event_gender"_s) : QString();
    EventNumberText = event ? event->text(u"Event_no"_s) + event->text(u"Event_ltr"_s).trimmed() : QString();
    // Kept for FinishersWithRow, which can then check every number of a reading without asking the
    // database again.
    m_race = RaceChutes::read(meet, EventPtr);
    const auto& settings = m_session.MeetSettings();
    // The ranks with their athletes and teams, in one pass.
    const auto ranks = meet.select(u"SELECT r.Ath_no, "_s + RunnerAthleteColumns() + u" FROM CCrank r"_s
                                       + RunnerAthleteJoins(u"r"_s)
                                       + u" WHERE r.Event_ptr = ? AND r.Chute_no = ? ORDER BY r.Chute_rank"_s,
                                   {EventPtr, ChuteNo});
    // Ten empty rows follow the last rank.
    const int count = int(ranks.size());
    // Grows the list when fewer than ten rows would follow the last runner. With 160 rows, 150
    // runners fit as they are; 151 give 161 rows, and rows 151 to 161 are reset before the runners
    // are filled in.
    if (count > ChuteRankArray.lastRow() - 10) {
        const int from = std::max(ChuteRankArray.firstRow(), ChuteRankArray.lastRow() - 9);
        ChuteRankArray.redimPreserve(count + 10);
        ResetRankRows(from, count + 10);
    }
    TeamCells teams;
    int n = 0;
    for (const db::Row& rank : ranks) {
        ++n;
        // The athlete's columns start at index 1, after r.Ath_no; this offset must follow any
        // change to the SELECT list.
        const RunnerAthlete athlete = ReadRunnerAthlete(rank, 1);
        if (athlete.found) {
            ChuteRankArray.set(n, CompNo, QString::number(athlete.compNo));
            ChuteRankArray.set(n, Name, RunnerNameCell(athlete, settings));
            ChuteRankArray.set(n, Team, teams.of(athlete));
            ChuteRankArray.set(n, TeamNo, QString::number(athlete.teamNo));
            ChuteRankArray.set(n, AthNo, QString::number(athlete.athNo));
            ChuteRankArray.set(n, Sex, athlete.sex);
        } else {
            // A stored runner whose athlete is gone is shown, and saved again, as unknown.
            unknownRunner(ChuteRankArray, n, u" "_s);
        }
        // The rank shown is the runner's place in the sorted result, not the stored Chute_rank, so
        // stored ranks 1, 2 and 4 appear as 1, 2 and 3.
        ChuteRankArray.set(n, Rank, QString::number(n));
        ChuteRankArray.set(n, SortKey, RankSortKey(n));
    }
    // The copy is taken after the rows are filled and before anything is typed. rowsToStore tells
    // a row changed here from an untouched one by comparing with it.
    ShownRanks = ChuteRankArray;
    LastTypedRow = 0;
}

bool ChuteRanks::Save()
{
    FirstEmptyRow = 0;
    // The rows the official chose to close the list up over.
    QList<int> agreed;
    // Each pass reads the race and merges the rows anew in its own transaction. A pass ends in a
    // return, except after the official agrees to close up empty rows, when the work starts over
    // because the meet may have changed during the question.
    for (;;) {
        db::Database& meet = m_session.MeetDatabase();
        qint64 refused = 0;
        QList<common::StoredElsewhere> elsewhere;
        // The ranks are the rows' places: rows of the list as it would be stored that lie empty
        // before its last runner are closed up only on purpose.
        QList<int> empty;
        QString emptyText;
        {
            db::Transaction transaction(meet);
            // The race as it stands now, another computer's chutes with it, and this list in place
            // of the chute's stored ranks, each row over what it showed.
            const RaceChutes race = RaceChutes::read(meet, EventPtr);
            // Indexed by list row from 1, entry 0 being unused; hence the size minus one as the
            // last row below.
            std::vector<bool> filledRows;
            const std::vector<StoredRunner> rows = rowsToStore(meet, elsewhere, &filledRows);
            const auto filled = [&filledRows](int r) { return r < int(filledRows.size()) && filledRows[size_t(r)]; };
            empty = RowsEmptyBeforeLastFilled(1, int(filledRows.size()) - 1, filled);
            // Suppose the official agreed to close up over row 3. The next pass goes on if row 3
            // is still the only empty one or none is left, but asks again if row 5 has become
            // empty too.
            if (!empty.isEmpty() && !std::all_of(empty.cbegin(), empty.cend(), [&agreed](int r) { return agreed.contains(r); })) {
                // Asked once the transaction is over: nothing is written meanwhile.
                emptyText = RunnersMoveUp(empty, u"is empty"_s, u"are empty"_s, filled);
            } else if (const qint64 finishers = race.finishersWith(ChuteNo, qint64(rows.size()));
                       finishers > MaxRaceFinishers) {
                refused = finishers;
            } else {
                empty.clear();
                // The only branch that writes. The other two leave the block without a commit and
                // only note what must be asked or told afterwards.
                saveList(meet, rows);
                transaction.commit();
            }
        }
        if (!emptyText.isEmpty()) {
            if (!CloseUpOnPurpose(m_session.prompt(), {emptyText}, int(empty.size()))) {
                FirstEmptyRow = empty.first();
                return false;
            }
            // Another computer's save meanwhile may leave other rows empty: those are asked about
            // in their turn.
            agreed = empty;
            continue;
        }
        // Told once the transaction is over: nobody waits on the meet while the message is read.
        if (refused > 0) {
            m_session.prompt().message(TooManyFinishersText(refused));
            return false;
        }
        // The load writes only the rows it finds runners for, so the list must be emptied first;
        // otherwise runners below a shortened list would stay on screen.
        EmptyList();
        LoadChuteRanks();
        DataChanged = false;
        // Refused rows do not fail the save: the rest is stored, and the message comes when the
        // list already shows what the meet holds.
        if (!elsewhere.isEmpty())
            m_session.prompt().message(common::StoredElsewhereText(elsewhere, u"list"_s));
        return true;
    }
}

bool ChuteRanks::rowFilled(int row) const
{
    // "-9", an unknown runner, is a finisher too.
    return ReadWholeNumber(ChuteRankArray.text(row, CompNo)) != 0;
}

// Compares three states of each row: the runner in the list now, the one the last load showed and
// the one the meet holds. Suppose a row showed athlete 5 and now has 8. If the meet still has 5,
// or has 8 already, 8 is stored; if it has 7, then 7 stays and the change is reported in
// `refused`. Must run in the same transaction as the delete and inserts, or the comparison could
// be out of date when they happen.
std::vector<ChuteRanks::StoredRunner> ChuteRanks::rowsToStore(db::Database& meet,
                                                              QList<common::StoredElsewhere>& refused,
                                                              std::vector<bool>* filledRows) const
{
    // The chute as the meet holds it now: each rank's runner (-9 an unknown one) as a load shows it.
    struct Held {
        StoredRunner runner;
        qint64 key = 0;
        QString shown;
    };
    std::vector<Held> held;
    const auto& settings = m_session.MeetSettings();
    for (const db::Row& rank : meet.select(u"SELECT r.Ath_no, r.Ath_sex, r.Team_no, "_s + RunnerAthleteColumns()
                                               + u" FROM CCrank r"_s + RunnerAthleteJoins(u"r"_s)
                                               + u" WHERE r.Event_ptr = ? AND r.Chute_no = ? ORDER BY r.Chute_rank"_s,
                                           {EventPtr, ChuteNo})) {
        const RunnerAthlete athlete = ReadRunnerAthlete(rank, 3);
        Held h;
        // The values as CCrank has them, athlete number included. A row left to the meet is
        // written back with these, even when its athlete was not found.
        h.runner = {rank.toLongAt(0), rank.value(1), rank.toLongAt(2)};
        h.key = athlete.found ? athlete.athNo : -9;
        h.shown = athlete.found ? QString::number(athlete.compNo) + u' ' + RunnerNameCell(athlete, settings).trimmed()
                                : u"-9 Unknown"_s;
        held.push_back(std::move(h));
    }
    // A row's runner as a list shows it: its athlete number, -9 unknown, 0 an empty row.
    const auto keyOf = [](const GridArray& list, int r) -> qint64 {
        // A row outside the list counts as empty, so the lists compared may differ in length and
        // ShownRanks may still be unfilled. All unknown runners share the key -9, so one unknown
        // over another counts as unchanged.
        if (r < list.firstRow() || r > list.lastRow() || list.rowCount() == 0
            || ReadWholeNumber(list.text(r, CompNo)) == 0)
            return 0;
        const qint64 athNo = ReadWholeNumber(list.text(r, AthNo));
        return athNo > 0 ? athNo : -9;
    };
    // Goes to the longest of the three, so that runners another computer added past the end of
    // this list are not lost when the chute is rewritten.
    const int rows = std::max({ChuteRankArray.lastRow(), ShownRanks.lastRow(), int(held.size())});
    // Each row: as typed here (0 none), or as the meet holds it (-1 none).
    std::vector<int> fromList(size_t(rows + 1), 0);
    std::vector<int> fromMeet(size_t(rows + 1), -1);
    const auto yours = [this](int r) {
        return (ChuteRankArray.text(r, CompNo).trimmed() + u' ' + ChuteRankArray.text(r, Name).trimmed()).trimmed();
    };
    for (int r = 1; r <= rows; ++r) {
        const qint64 mine = keyOf(ChuteRankArray, r);
        const qint64 showed = keyOf(ShownRanks, r);
        const qint64 there = r <= int(held.size()) ? held[size_t(r - 1)].key : 0;
        // A row untouched here takes the meet's runner without a message, even if another computer
        // changed it; a message is added only when a change made here gives way.
        if (mine == showed || (there != showed && there != mine)) {
            // Left as it was here, or another computer's since it showed: the meet's stands.
            if (r <= int(held.size()))
                fromMeet[size_t(r)] = r - 1;
            if (mine != showed)
                refused << common::StoredElsewhere{u"Rank "_s + QString::number(r), u"runner"_s,
                                                   there != 0 ? held[size_t(r - 1)].shown : QString(), yours(r)};
        } else if (mine != 0) {
            // Typed over what it showed, or the runner the meet holds there already.
            fromList[size_t(r)] = r;
        }
    }
    // A runner typed here whom the meet holds at another rank of the chute stays at that one.
    QHash<qint64, int> meetRankOf;
    // Only rows where the meet's runner stands go into the map. Moving a runner from rank 3 to 5
    // here is therefore no clash while the meet still holds what ranks 3 to 5 showed: those rows
    // count as typed here.
    for (int r = 1; r <= rows; ++r)
        if (fromMeet[size_t(r)] >= 0 && held[size_t(fromMeet[size_t(r)])].key > 0)
            meetRankOf.insert(held[size_t(fromMeet[size_t(r)])].key, r);
    for (int r = 1; r <= rows; ++r) {
        if (fromList[size_t(r)] == 0)
            continue;
        const qint64 mine = keyOf(ChuteRankArray, r);
        const auto at = meetRankOf.constFind(mine);
        if (mine <= 0 || at == meetRankOf.constEnd())
            continue;
        // Without this the runner would be stored twice in the chute. If the meet has him at rank
        // 3 and he was typed at rank 5, rank 5 goes back to the meet's runner there, or stays
        // empty when the meet's chute is shorter.
        fromList[size_t(r)] = 0;
        refused << common::StoredElsewhere{u"Rank "_s + QString::number(r), u"runner"_s,
                                           held[size_t(at.value() - 1)].shown, yours(r),
                                           u"at rank "_s + QString::number(at.value())};
        if (r <= int(held.size()))
            fromMeet[size_t(r)] = r - 1;
    }
    std::vector<StoredRunner> stored;
    if (filledRows)
        filledRows->assign(size_t(rows + 1), false);
    // Ascending order matters: saveList numbers the runners by their position in this vector, so
    // skipped rows close up.
    for (int r = 1; r <= rows; ++r) {
        if (fromList[size_t(r)] > 0)
            stored.push_back({ReadWholeNumber(ChuteRankArray.text(r, AthNo)), storedText(ChuteRankArray.text(r, Sex)),
                              ReadWholeNumber(ChuteRankArray.text(r, TeamNo))});
        else if (fromMeet[size_t(r)] >= 0)
            stored.push_back(held[size_t(fromMeet[size_t(r)])].runner);
        else
            continue;
        if (filledRows)
            (*filledRows)[size_t(r)] = true;
    }
    return stored;
}

void ChuteRanks::saveList(db::Database& meet, const std::vector<StoredRunner>& rows)
{
    // Removes the whole chute before inserting it again, so it has to run inside the caller's
    // transaction: a failure between the two would otherwise leave the chute without ranks.
    meet.execute(u"DELETE FROM CCrank WHERE Event_ptr = ? AND Chute_no = ?"_s, {EventPtr, ChuteNo});
    // A row a runner: the layer checks the values it writes (see LayerCheckedWrites).
    const db::LayerCheckedWrites checkedWrites(meet);
    int n = 0;
    const QStringList fields{u"Event_ptr"_s, u"Ath_no"_s,  u"Ath_sex"_s,   u"Team_no"_s,
                             u"Chute_no"_s,  u"Chute_rank"_s, u"Fin_place"_s};
    // Ranks run from 1 without gaps. With one chute the rank is also the finish place; with
    // several, Fin_place is stored as Null, since a rank within one chute does not tell the place
    // in the race.
    for (const StoredRunner& runner : rows) {
        ++n;
        meet.insertValues(u"CCrank"_s, fields,
                          {EventPtr, runner.athNo, runner.sex, runner.teamNo, ChuteNo, n,
                           MultipleChutes ? QVariant() : QVariant(n)});
    }
}

void ChuteRanks::unknownRunner(GridArray& list, int row, const QString& note) const
{
    // The "-9" makes the row count as filled, so the finisher keeps his rank. As an athlete number
    // it is not above 0, so LastKnownRunner passes over the row.
    list.set(row, CompNo, u"-9"_s);
    list.set(row, Name, u"Unknown"_s + note);
    list.set(row, Team, u" "_s);
    list.set(row, TeamNo, u"0"_s);
    list.set(row, AthNo, u"-9"_s);
    list.set(row, Sex, EventGender);
}

CompNoCounts::CompNoCounts(const GridArray& list)
{
    for (int r = list.firstRow(); r <= list.lastRow(); ++r)
        add(list.text(r, CompNo), 1);
}

void CompNoCounts::add(const QString& compNo, int by)
{
    // Blank rows are left out, so filling an empty row or clearing a filled one through changed()
    // adjusts one count only.
    if (compNo.trimmed().isEmpty())
        return;
    m_rows[ReadWholeNumber(compNo)] += by;
}

bool CompNoCounts::heldByAnother(qint64 number, const QString& own) const
{
    // The row being filled may already hold the number and must not count against itself: with one
    // row holding 12 and `own` "12", 1 > 1 is false; a second such row makes it 2 > 1, a
    // duplicate.
    const bool ownHolds = !own.trimmed().isEmpty() && ReadWholeNumber(own) == number;
    return m_rows.value(number) > (ownHolds ? 1 : 0);
}

void CompNoCounts::changed(const QString& before, const QString& after)
{
    add(before, -1);
    add(after, 1);
}

void ChuteRanks::TakeRunner(GridArray& list, int row, qint64 number)
{
    // Without counts, duplicates are found by going through the list, which is enough for a single
    // typed number.
    takeRunner(list, row, number, nullptr);
}

void ChuteRanks::takeRunner(GridArray& list, int row, qint64 number, const CompNoCounts* numbers)
{
    // Handled before any lookup, so several unknown runners in one list are never taken for
    // duplicates of each other.
    if (number == -9) {
        unknownRunner(list, row, QString());
        return;
    }
    db::Database& meet = m_session.MeetDatabase();
    const QString numberText = QString::number(number);
    std::optional<db::Row> found;
    if (EventGender == u"X"_s) {
        // A number held by a boy and by a girl gives the boy.
        found = runnerOfNumber(meet, u"M"_s, number);
        if (!found)
            found = runnerOfNumber(meet, u"F"_s, number);
    } else {
        found = runnerOfNumber(meet, EventGender, number);
    }
    if (!found) {
        unknownRunner(list, row, u" - #"_s + numberText + u" not found or Gender mismatch"_s);
        return;
    }
    bool duplicate = numbers && numbers->heldByAnother(number, list.text(row, CompNo));
    // Runs only when no counts were given. The row itself is skipped, so typing its own number
    // again is accepted.
    for (int r = list.firstRow(); !numbers && !duplicate && r <= list.lastRow(); ++r)
        duplicate = r != row && !list.text(r, CompNo).trimmed().isEmpty() && ReadWholeNumber(list.text(r, CompNo)) == number;
    if (duplicate) {
        unknownRunner(list, row, u" - duplicate #"_s + numberText);
        return;
    }
    const RunnerAthlete athlete = ReadRunnerAthlete(*found, 0);
    if (MultipleChutes) {
        // With several chutes the athlete may already be stored in another chute of this race. A
        // stored rank in this same chute is no obstacle, because a save replaces this chute's
        // ranks.
        const auto saved = meet.seek(u"CCrank"_s, u"ccrankathnoevt"_s, {athlete.athNo, EventPtr});
        if (saved && saved->toInt(u"Chute_no"_s) != ChuteNo) {
            unknownRunner(list, row, u" - duplicate #"_s + numberText + u" in chute "_s + saved->text(u"Chute_no"_s));
            return;
        }
    }
    if (athlete.sex != EventGender && EventGender != u"X"_s) {
        unknownRunner(list, row, u" - #"_s + numberText + u" gender mismatch"_s);
        return;
    }
    // Reached only after all checks have passed; each refusal above has already filled the row as
    // unknown and returned.
    list.set(row, CompNo, numberText);
    list.set(row, Name, RunnerNameCell(athlete, m_session.MeetSettings()));
    list.set(row, Team, athlete.teamFound ? TeamCellOf(athlete.teamName) : u" "_s);
    list.set(row, TeamNo, QString::number(athlete.teamNo));
    list.set(row, AthNo, QString::number(athlete.athNo));
    list.set(row, Sex, athlete.sex);
}

RankEdit ChuteRanks::UpdateCompNo(int row, const QString& typed, const QString& old)
{
    EditedRow = row;
    const qint64 number = ReadWholeNumber(typed);
    // Blank over blank, or any two texts that read as 0, changes nothing: the list is not marked
    // as changed and LastTypedRow stays.
    if (number == 0 && ReadWholeNumber(old) == 0)
        return RankEdit::MoveOn;
    LastTypedRow = row;
    if (number == 0) {
        ResetRankRows(row, row); // the row keeps its rank and key
    } else if (number < std::numeric_limits<qint32>::min() || number > std::numeric_limits<qint32>::max()) {
        // No competitor holds a number past the 32-bit range.
        unknownRunner(ChuteRankArray, row, u" - #"_s + QString::number(number) + u" not found or Gender mismatch"_s);
    } else {
        TakeRunner(ChuteRankArray, row, number);
    }
    DataChanged = true;
    return RankEdit::MoveOn;
}

RankEdit ChuteRanks::UpdateRank(int row, const QString& typed, const QString& old)
{
    EditedRow = row;
    const qint64 rank = ReadWholeNumber(typed);
    // Compares numbers, not texts, so retyping the rank with blanks or leading zeros reorders
    // nothing.
    if (ReadWholeNumber(old) == rank)
        return RankEdit::MoveOn;
    // A rank is a 16-bit number: anything past it is as impossible as a rank past the list.
    if (rank < 1 || rank > ChuteRankArray.lastRow() || rank > std::numeric_limits<qint16>::max())
        return RankEdit::InvalidRank;
    const int r = int(rank);
    ChuteRankArray.set(row, Rank, QString::number(r));
    ChuteRankArray.set(row, SortKey, RankSortKey(r));
    // The rows between the old and the new place shift by one to make room. Moving row 2 to rank 5
    // gives rows 3 to 5 the ranks 2 to 4; moving row 5 to rank 2 gives rows 2 to 4 the ranks 3 to
    // 5. Ranks stay free of duplicates.
    const int step = r > row ? -1 : 1;
    const int from = r > row ? row + 1 : r;
    const int to = r > row ? r : row - 1;
    for (int j = from; j <= to; ++j) {
        ChuteRankArray.set(j, Rank, QString::number(j + step));
        ChuteRankArray.set(j, SortKey, RankSortKey(j + step));
    }
    // Until this sort the rows still lie in their old places; it makes position and rank agree
    // again, as the other methods expect.
    common::XArraySort().Sort(ChuteRankArray, SortKey);
    // The runner now lies at row r, so a later RowToGoOn counts from there.
    LastTypedRow = r;
    DataChanged = true;
    return RankEdit::Stay;
}

void ChuteRanks::Insert(int row)
{
    if (row < ChuteRankArray.firstRow() || row > ChuteRankArray.lastRow())
        return;
    // Any runner in the last row, an unknown one too, moves down into a new row rather than
    // being written over.
    if (ReadWholeNumber(ChuteRankArray.text(ChuteRankArray.lastRow(), CompNo)) != 0)
        ChuteRankArray.redimPreserve(ChuteRankArray.lastRow() + 1);
    // Moves only the cells from Comp# to Sex and renumbers the ranks. The sort keys follow in the
    // loop below, which also gives a newly added last row its key.
    MoveChuteRowsDown(ChuteRankArray, row, CompNo, Sex);
    for (int g = ChuteRankArray.lastRow(); g > row; --g)
        ChuteRankArray.set(g, SortKey, RankSortKey(g));
    ResetRankRows(row, row);
}

void ChuteRanks::Delete(int row)
{
    if (row < ChuteRankArray.firstRow() || row > ChuteRankArray.lastRow())
        return;
    // Rank and key belong to the position, not to the runner, and so stay where they are. The
    // reset that follows removes the copy left in the last row.
    MoveChuteRowsUp(ChuteRankArray, row, CompNo, Sex);
    ResetRankRows(ChuteRankArray.lastRow(), ChuteRankArray.lastRow());
    DataChanged = true;
}

bool ChuteRanks::Increase(qint64 rows)
{
    if (rows <= 0 || ChuteRankArray.lastRow() >= MaxRankRows)
        return false;
    // The request is cut to 100 before it is narrowed to int, so a huge number cannot wrap. From
    // 160 rows, a request for 500 gives 260, if MaxRankRows allows that many.
    growTo(std::min(ChuteRankArray.lastRow() + int(std::min<qint64>(rows, 100)), MaxRankRows));
    return true;
}

int ChuteRanks::RowsPastEnd(int editedRow) const
{
    const int last = ChuteRankArray.lastRow();
    if (editedRow < last || ChuteRankArray.text(last, CompNo).trimmed().isEmpty())
        return 0;
    // Only tells the number; growing the list is left to the caller. At the limit the result is 0.
    return std::min(10, MaxRankRows - last);
}

QString RankListFullText()
{
    return u"The list holds at most "_s + QString::number(MaxRankRows) + u" ranks: this chute is full."_s;
}

ChuteRanks::Reversal ChuteRanks::Reverse(qint64 first, qint64 last)
{
    // Checked before the range, so equal ends give Unchanged even when they lie outside the list.
    if (first == last)
        return Reversal::Unchanged;
    // The upper end may not pass the last known runner; with no known runner that row is 0 and
    // every range is refused. The checks also keep the values within the list, so the conversions
    // to int below lose nothing.
    if (last < first || last > LastKnownRunner() || first < 1)
        return Reversal::InvalidRange;
    // For 3 to 6 the rows get the ranks 6, 5, 4 and 3, and the sort then puts them in that order.
    // Unknown runners and empty rows within the range are turned round with the others.
    for (qint64 j = 0; first + j <= last; ++j) {
        ChuteRankArray.set(int(first + j), Rank, QString::number(last - j));
        ChuteRankArray.set(int(first + j), SortKey, RankSortKey(int(last - j)));
    }
    common::XArraySort().Sort(ChuteRankArray, SortKey);
    DataChanged = true;
    return Reversal::Reversed;
}

int ChuteRanks::LastKnownRunner() const
{
    for (int r = ChuteRankArray.lastRow(); r >= ChuteRankArray.firstRow(); --r)
        if (ReadWholeNumber(ChuteRankArray.text(r, AthNo)) > 0)
            return r;
    return 0;
}

int ChuteRanks::LastFilledRow() const
{
    for (int r = ChuteRankArray.lastRow(); r >= ChuteRankArray.firstRow(); --r)
        if (!ChuteRankArray.text(r, CompNo).trimmed().isEmpty())
            return r;
    return 0;
}

int ChuteRanks::RowToGoOn(bool stored)
{
    // The 1 is added to either choice: after a refused save with row 12 typed last it gives 13,
    // after a stored list of 40 runners 41.
    const int row = (!stored && LastTypedRow > 0 ? LastTypedRow : LastFilledRow()) + 1;
    if (row > ChuteRankArray.lastRow())
        Increase(10);
    // Increase adds nothing once the list is full; the cursor then stays on the last row.
    return std::min(row, ChuteRankArray.lastRow());
}

bool ChuteRanks::AddReadRunner(GridArray& reading, int last, int& read, qint64 number, CompNoCounts& numbers)
{
    if (number == 0 || number < std::numeric_limits<qint32>::min() || number > std::numeric_limits<qint32>::max())
        return false;
    // With 20 rows before the reading and 3 read so far, the next number goes into row 24. Refused
    // numbers take a row as well, as unknown runners, so the order of finish is kept.
    const int row = last + read + 1;
    if (FinishersWithRow(row) > MaxRaceFinishers)
        return false;
    if (row > reading.lastRow())
        reading.redimPreserve(row);
    reading.set(row, Rank, QString::number(row));
    reading.set(row, SortKey, RankSortKey(row));
    // Must be read before takeRunner overwrites the cell. The counts then follow what the row
    // really holds, which is "-9" and not the number read when the runner was refused.
    const QString before = reading.text(row, CompNo);
    takeRunner(reading, row, number, &numbers);
    numbers.changed(before, reading.text(row, CompNo));
    ++read;
    return true;
}

qint64 ChuteRanks::FinishersWithRow(int row) const
{
    // Other chutes count as they were at the last load; Save reads the race again before it
    // decides.
    return m_race.finishersWith(ChuteNo, row);
}

void ChuteRanks::AppendRead(const GridArray& added, int last, int count)
{
    if (count <= 0)
        return;
    // The new rows past the runners read are made empty; those the runners fill are not first.
    // The cells read are texts already: they are taken as they are.
    const int before = ChuteRankArray.lastRow();
    // Keeps ten rows after the last runner read. With 160 rows, `last` 155 and 20 runners, the
    // list grows to 185: rows 156 to 175 are copied and 176 to 185 reset.
    if (last + count + 10 > before)
        ChuteRankArray.redimPreserve(last + count + 10);
    for (int r = last + 1; r <= last + count; ++r)
        for (int c = Rank; c <= SortKey; ++c)
            ChuteRankArray.set(r, c, added.value(r, c));
    ResetRankRows(std::max(before, last + count) + 1, ChuteRankArray.lastRow());
    DataChanged = true;
}

} // namespace velmora::crosscountry
