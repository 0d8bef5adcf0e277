#include "crosscountry/ChuteTimes.h"

#include "common/Decimal.h"
#include "common/MarkDisplay.h"
#include "common/MarkEntry.h"
#include "common/TextHelpers.h"
#include "common/XArraySort.h"
#include "crosscountry/ChuteRanks.h"
#include "crosscountry/PositionGaps.h"
#include "crosscountry/RaceFinishers.h"
#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <functional>
#include <limits>

using namespace Qt::StringLiterals;

namespace velmora::crosscountry {

using common::Decimal;
using namespace TimeColumn;

namespace {

const QString NoTimeKey = u"999999999"_s;

// The row's cells set to what `cells` gives; whether any of them changed.
bool setCells(common::GridArray& list, int row, std::initializer_list<std::pair<int, QString>> cells)
{
    bool changed = false;
    for (const auto& [column, value] : cells) {
        if (list.text(row, column) != value) {
            list.set(row, column, value);
            changed = true;
        }
    }
    return changed;
}

// Rows first to last of a time list made empty: their rank, and no runner or time.
void resetRows(common::GridArray& list, int first, int last)
{
    for (int r = first; r <= last; ++r) {
        list.set(r, Rank, QString::number(r));
        for (int c : {Chute, CompNo, Time, Name, Unused, Team, Hand})
            list.set(r, c, u" "_s);
        for (int c : {TeamNo, AthNo, Seconds})
            list.set(r, c, u"0"_s);
        list.set(r, SortKey, NoTimeKey);
    }
}

qint64 number(const common::GridArray& array, int row, int column)
{
    return ReadWholeNumber(array.text(row, column));
}

float seconds(const common::GridArray& array, int row)
{
    return float(common::LeadingNumber(array.text(row, Seconds)));
}

} // namespace

// A rank of the race with the time of its chute and chute rank.
struct ChuteTimes::MergedFinisher {
    qint64 rowid = 0;
    qint64 athNo = 0;
    qint64 chute = 0;
    qint64 rank = 0;
    float time = 0;
    bool hand = false;
    RunnerAthlete athlete;
};

// Every rank of the race, each with the first time stored under its chute and chute rank, in
// the merged order: by time, equal times by the lower chute and then the lower chute rank (the
// stored single decides).
std::vector<ChuteTimes::MergedFinisher> ChuteTimes::mergedFinishers(db::Database& meet, qint32 eventPtr)
{
    QHash<QPair<qint64, qint64>, QPair<float, bool>> timeOf;
    for (const db::Row& t : meet.select(u"SELECT Chute_no, Chute_rank, Fin_Time, Fin_hand FROM CCtime "
                                        u"WHERE Event_ptr = ? ORDER BY Chute_no, Chute_rank, rowid"_s,
                                        {eventPtr})) {
        const QPair<qint64, qint64> key{t.toLongAt(0), t.toLongAt(1)};
        if (!timeOf.contains(key))
            timeOf.insert(key, {std::max(0.0F, float(t.toDoubleAt(2))), t.toBoolAt(3)});
    }
    // The ranks with their athletes and teams, in one pass.
    std::vector<MergedFinisher> finishers;
    for (const db::Row& r :
         meet.select(u"SELECT r.rowid AS rid, r.Ath_no, r.Chute_no, r.Chute_rank, "_s + RunnerAthleteColumns()
                         + u" FROM CCrank r"_s + RunnerAthleteJoins(u"r"_s) + u" WHERE r.Event_ptr = ? ORDER BY r.rowid"_s,
                     {eventPtr})) {
        MergedFinisher f{r.toLongAt(0), r.toLongAt(1), r.toLongAt(2), r.toLongAt(3), 0, false, ReadRunnerAthlete(r, 4)};
        const auto found = timeOf.constFind({f.chute, f.rank});
        if (found != timeOf.constEnd()) {
            f.time = found->first;
            f.hand = found->second;
        }
        finishers.push_back(std::move(f));
    }
    std::stable_sort(finishers.begin(), finishers.end(), [](const MergedFinisher& a, const MergedFinisher& b) {
        if (a.time != b.time)
            return a.time < b.time;
        if (a.chute != b.chute)
            return a.chute < b.chute;
        return a.rank < b.rank;
    });
    return finishers;
}

namespace {

// The columns of the times a load lists (loadedTimes()).
enum { TimeAt, HandAt, TimeAthNoAt, TimeAthleteAt };

// A chute's rank and the time of the same position.
struct PairedRank {
    qint64 athNo = 0;
    RunnerAthlete athlete;
    float time = 0;
    bool hand = false;
};

// The chute's ranks (Ath_no, then the runner's athlete) paired by position with its times: the
// times past the last rank go to unknown runners (-9), and the runners past the last time keep
// their places without a time: a time nobody took is never put in.
std::vector<PairedRank> pairByPosition(const std::vector<db::Row>& ranks, const std::vector<db::Row>& times)
{
    const size_t n = std::max(ranks.size(), times.size());
    std::vector<PairedRank> pairs(n);
    for (size_t k = 0; k < n; ++k) {
        PairedRank& p = pairs[k];
        p.athNo = k < ranks.size() ? ranks[k].toLongAt(0) : -9;
        if (k < ranks.size())
            p.athlete = ReadRunnerAthlete(ranks[k], 1);
        if (k < times.size()) {
            p.time = float(times[k].toDoubleAt(TimeAt));
            p.hand = times[k].toBoolAt(HandAt);
        }
    }
    return pairs;
}

} // namespace

QString TimeSortKey(float value)
{
    const Decimal hundredths = Decimal::fromSingle(value) * Decimal::fromInt(100);
    return (u"00000000"_s + hundredths.normalized().toText()).right(9);
}

QString SecondsText(float value)
{
    return Decimal::fromSingle(value).toText();
}

ChuteTimes::ChuteTimes(database::MeetSession& session)
    : m_session(session)
{
    EmptyList();
}

void ChuteTimes::ResetTimeRows(int first, int last)
{
    resetRows(ChuteTimeArray, first, last);
}

void ChuteTimes::EmptyList()
{
    ChuteTimeArray.redim(1, TimeListRows, 0, TimeLastColumn);
    ResetTimeRows(1, TimeListRows);
}

void ChuteTimes::growForRows(int count)
{
    // As the list grows row by row while it is filled: once a row comes within ten of the end,
    // the rows from there on are made empty and ten empty rows follow the last.
    const int last = ChuteTimeArray.lastRow();
    if (count <= last - 10)
        return;
    const int from = std::max(ChuteTimeArray.firstRow(), last - 9);
    ChuteTimeArray.redimPreserve(count + 10);
    ResetTimeRows(from, count + 10);
}

QString ChuteTimes::timeText(float time, bool hand) const
{
    if (time == 0)
        return u" "_s;
    const QString text = common::FormatMark(time, u"T"_s, u"M"_s, EventStroke, u"Y"_s, false, hand,
                                            m_session.MeetSettings().roundresults_uptotenths, false,
                                            m_session.services());
    return hand ? text + u"h"_s : text;
}

void ChuteTimes::readEvent()
{
    // Each load reads the teams afresh.
    m_teamCells = TeamCells();
    const auto event = m_session.MeetDatabase().selectFirst(u"SELECT * FROM Event WHERE Event_ptr = ?"_s, {EventPtr});
    EventGender = event ? event->text(u"Event_gender"_s) : QString();
    EventDistance = event ? float(common::LeadingNumber(event->text(u"Event_dist"_s))) : 0.0F;
    EventStroke = event ? event->text(u"Event_stroke"_s) : QString();
    EventNumberText = event ? event->text(u"Event_no"_s) + event->text(u"Event_ltr"_s).trimmed() : QString();
}

// One listed runner: the athlete's cells (read with his row), or an unknown runner's.
void ChuteTimes::writeRow(int row, qint64 athNo, const RunnerAthlete& athlete, float time, bool hand,
                          bool unknownAsMinus9)
{
    writeRow(ChuteTimeArray, m_teamCells, row, athNo, athlete, time, hand, unknownAsMinus9);
}

void ChuteTimes::writeRow(common::GridArray& a, TeamCells& teams, int row, qint64 athNo, const RunnerAthlete& athlete,
                          float time, bool hand, bool unknownAsMinus9) const
{
    a.set(row, Rank, QString::number(row));
    if (athlete.found) {
        a.set(row, CompNo, QString::number(athlete.compNo));
        a.set(row, Name, RunnerNameCell(athlete, m_session.MeetSettings()));
        a.set(row, Team, teams.of(athlete));
        a.set(row, TeamNo, QString::number(athlete.teamNo));
    } else {
        a.set(row, CompNo, unknownAsMinus9 ? u"-9"_s : u"0"_s);
        a.set(row, Name, u"Unknown  "_s);
        a.set(row, Team, u" "_s);
        a.set(row, TeamNo, u"0"_s);
    }
    a.set(row, AthNo, QString::number(athNo));
    a.set(row, Time, timeText(time, hand));
    a.set(row, Seconds, SecondsText(time));
    a.set(row, Hand, hand ? u"H"_s : u" "_s);
    a.set(row, SortKey, TimeSortKey(time));
}

QString UntimedNote(int untimed)
{
    return untimed == 1 ? u"1 competitor has no time."_s
                        : QString::number(untimed) + u" competitors have no time."_s;
}

TimeLoad ChuteTimes::MatchRanksAndTimes()
{
    readEvent();
    LastTypedRow = 0;
    db::Database& meet = m_session.MeetDatabase();
    // The times, and the runners of the select times, with their athletes and teams in one pass.
    const std::vector<db::Row> times = loadedTimes(meet);
    const auto timeOf = [](const db::Row& t) { return float(t.toDoubleAt(TimeAt)); };
    const QString chute = QString::number(ChuteNo);
    if (!MatchRanksTimes) {
        growForRows(int(std::count_if(times.begin(), times.end(), [&](const db::Row& t) { return timeOf(t) != 0; })));
        int r = 0;
        for (const db::Row& t : times) {
            const float time = timeOf(t);
            if (time == 0)
                continue;
            ++r;
            const qint64 athNo = t.toLongAt(TimeAthNoAt);
            writeRow(r, athNo > 0 ? athNo : 0, ReadRunnerAthlete(t, TimeAthleteAt), time, t.toBoolAt(HandAt), false);
            if (ChuteTimeArray.text(r, CompNo) == u"0"_s)
                ChuteTimeArray.set(r, AthNo, u"0"_s);
            ChuteTimeArray.set(r, Chute, chute);
        }
        ShownTimes = ChuteTimeArray;
        return TimeLoad::Filled;
    }

    const std::vector<db::Row> ranks = chuteRanks(meet);
    const int R = int(ranks.size());
    const int T = int(times.size());
    ui::Prompt& prompt = m_session.prompt();
    ShownTimes = ChuteTimeArray;
    if (T == 0 || R == 0) {
        if (T == 0)
            prompt.message(u"No times have been entered for chute "_s + chute + u".\rSelect another chute or exit and use "_s
                           u"the Times selection to enter a list of times for this chute."_s);
        else
            prompt.message(u"No ranks have been entered for chute "_s + chute + u".\rSelect another chute or exit and use "_s
                           u"the Ranks selection to enter athletes with their order of finish."_s);
        return MultipleChutes ? TimeLoad::Empty : TimeLoad::Closed;
    }
    if (R != T)
        prompt.message(u"Note: Only "_s + QString::number(R) + u" competitors and "_s + QString::number(T)
                       + u" times have been entered for chute "_s + chute + u"\rThe lists will be adjusted"_s
                       + (T < R ? u"\r"_s + UntimedNote(R - T) : QString()));
    const std::vector<PairedRank> pairs = pairByPosition(ranks, times);
    growForRows(int(pairs.size()));
    int k = 0;
    for (const PairedRank& p : pairs) {
        writeRow(++k, p.athNo, p.athlete, p.time, p.hand, true);
        ChuteTimeArray.set(k, Chute, chute);
    }
    ShownTimes = ChuteTimeArray;
    return TimeLoad::Filled;
}

std::vector<db::Row> ChuteTimes::chuteRanks(db::Database& meet) const
{
    return meet.select(u"SELECT r.Ath_no, "_s + RunnerAthleteColumns() + u" FROM CCrank r"_s + RunnerAthleteJoins(u"r"_s)
                           + u" WHERE r.Event_ptr = ? AND r.Chute_no = ? ORDER BY r.Chute_rank"_s,
                       {EventPtr, ChuteNo});
}

bool ChuteTimes::MergeAllChutes()
{
    readEvent();
    LastTypedRow = 0;
    db::Database& meet = m_session.MeetDatabase();
    qint64 refused = 0;
    {
        db::Transaction transaction(meet);
        refused = mergeChutes(meet);
        if (refused == 0)
            transaction.commit();
    }
    // Told once the transaction is over: nobody waits on the meet while the message is read.
    if (refused > 0) {
        EmptyList();
        ShownTimes = ChuteTimeArray;
        m_shownOrigins.clear();
        m_session.prompt().message(TooManyFinishersText(refused));
        return false;
    }
    ShownTimes = ChuteTimeArray;
    return true;
}

qint64 ChuteTimes::mergeChutes(db::Database& meet)
{
    const std::vector<MergedFinisher> finishers = mergedFinishers(meet, EventPtr);
    // Each runner gets a place: the race must hold no more than places go to.
    if (qint64(finishers.size()) > MaxRaceFinishers)
        return qint64(finishers.size());
    TeamCells teams;
    ChuteTimeArray = mergedList(finishers, teams, &m_shownOrigins);
    m_teamCells = teams;
    int place = 0;
    for (const MergedFinisher& f : finishers)
        meet.execute(u"UPDATE CCrank SET Fin_Time = ?, Fin_hand = ?, Fin_place = ? WHERE rowid = ?"_s,
                     {f.time, f.hand, ++place, f.rowid});
    return 0;
}

common::GridArray ChuteTimes::mergedList(const std::vector<MergedFinisher>& finishers, TeamCells& teams,
                                         std::vector<ChuteAndRank>* origins) const
{
    const int rows = std::max<int>(int(finishers.size()), finishers.size() < 40 ? 50 : 0);
    common::GridArray list;
    list.redim(1, rows, 0, TimeLastColumn);
    resetRows(list, 1, rows);
    if (origins)
        origins->clear();
    int place = 0;
    for (const MergedFinisher& f : finishers) {
        ++place;
        writeRow(list, teams, place, f.athNo, f.athlete, f.time, f.hand, true);
        list.set(place, Chute, QString::number(f.chute));
        if (origins)
            origins->push_back({f.chute, f.rank});
    }
    return list;
}

TimeLoad ChuteTimes::Load()
{
    if (mergeMode())
        return MergeAllChutes() ? TimeLoad::Filled : TimeLoad::Closed;
    return MatchRanksAndTimes();
}

std::vector<db::Row> ChuteTimes::loadedTimes(db::Database& meet) const
{
    const QString timesOf = u"SELECT t.Fin_Time, t.Fin_hand, t.Ath_no, "_s + RunnerAthleteColumns() + u" FROM CCtime t"_s
                            + RunnerAthleteJoins(u"t"_s);
    if (SelectTimes)
        return meet.select(timesOf + u" WHERE t.Event_ptr = ? AND t.Chute_no = 11 AND t.Ath_no > 0 "
                                     u"ORDER BY t.Chute_rank"_s,
                           {EventPtr});
    return meet.select(timesOf + u" WHERE t.Event_ptr = ? AND t.Chute_no = ? AND t.Ath_no = 0 ORDER BY t.Chute_rank"_s,
                       {EventPtr, ChuteNo});
}

void ChuteTimes::mergeStoredTimes(db::Database& meet, common::GridArray& list,
                                  QList<common::StoredElsewhere>& refused) const
{
    struct Held {
        float time = 0;
        bool hand = false;
        qint64 athNo = 0;
        RunnerAthlete athlete;
    };
    std::vector<Held> held;
    // The times as a load lists them now.
    const std::vector<db::Row> rows = loadedTimes(meet);
    for (const db::Row& t : rows) {
        Held h{float(t.toDoubleAt(0)), t.toBoolAt(1), t.toLongAt(2), ReadRunnerAthlete(t, 3)};
        if (h.time == 0)
            continue;
        if (!h.athlete.found)
            h.athNo = 0;
        held.push_back(std::move(h));
    }
    // A row as a list shows it: its time, hand flag and (select times) runner; empty without a time.
    const auto keyOf = [this](const common::GridArray& a, int r) -> QString {
        if (a.rowCount() == 0 || r < a.firstRow() || r > a.lastRow() || seconds(a, r) == 0)
            return QString();
        return TimeSortKey(seconds(a, r)) + (a.text(r, Hand) == u"H"_s ? u"h"_s : u" "_s)
               + (SelectTimes ? QString::number(number(a, r, AthNo)) : QString());
    };
    const auto heldKey = [this](const Held& h) {
        return TimeSortKey(h.time) + (h.hand ? u"h"_s : u" "_s) + (SelectTimes ? QString::number(h.athNo) : QString());
    };
    const auto heldShown = [this](const Held& h) {
        const QString time = timeText(h.time, h.hand).trimmed();
        return SelectTimes && h.athlete.found ? QString::number(h.athlete.compNo) + u' ' + time : time;
    };
    const int count = std::max({list.lastRow(), ShownTimes.lastRow(), int(held.size())});
    if (list.lastRow() < count) {
        const int from = list.lastRow() + 1;
        list.redimPreserve(count);
        resetRows(list, from, count);
    }
    for (int r = 1; r <= count; ++r) {
        const QString mine = keyOf(list, r);
        const QString showed = keyOf(ShownTimes, r);
        const QString there = r <= int(held.size()) ? heldKey(held[size_t(r - 1)]) : QString();
        if (mine != showed && (there == showed || there == mine))
            continue; // typed here over what it showed: this window's stands
        if (mine != showed) {
            const QString typedTime = list.text(r, Time).trimmed();
            const QString comp = list.text(r, CompNo).trimmed();
            refused << common::StoredElsewhere{u"Rank "_s + QString::number(r), u"time"_s,
                                               there.isEmpty() ? QString() : heldShown(held[size_t(r - 1)]),
                                               SelectTimes && !comp.isEmpty() ? comp + u' ' + typedTime : typedTime};
        }
        // The meet's row stands.
        for (int c : {CompNo, Time, Name, Team, Hand})
            list.set(r, c, u" "_s);
        for (int c : {TeamNo, AthNo, Seconds})
            list.set(r, c, u"0"_s);
        list.set(r, SortKey, NoTimeKey);
        if (r > int(held.size()))
            continue;
        const Held& h = held[size_t(r - 1)];
        list.set(r, Time, timeText(h.time, h.hand));
        list.set(r, Seconds, SecondsText(h.time));
        list.set(r, Hand, h.hand ? u"H"_s : u" "_s);
        list.set(r, SortKey, TimeSortKey(h.time));
        if (SelectTimes && h.athlete.found) {
            list.set(r, CompNo, QString::number(h.athlete.compNo));
            list.set(r, AthNo, QString::number(h.athNo));
            list.set(r, TeamNo, QString::number(h.athlete.teamNo));
        }
    }
}

common::GridArray ChuteTimes::listedNow(db::Database& meet, std::vector<ChuteAndRank>* origins) const
{
    TeamCells teams;
    if (mergeMode())
        return mergedList(mergedFinishers(meet, EventPtr), teams, origins);
    const std::vector<PairedRank> pairs = pairByPosition(chuteRanks(meet), loadedTimes(meet));
    common::GridArray list;
    if (pairs.empty())
        return list;
    list.redim(1, int(pairs.size()), 0, TimeLastColumn);
    resetRows(list, 1, int(pairs.size()));
    int k = 0;
    for (const PairedRank& p : pairs) {
        writeRow(list, teams, ++k, p.athNo, p.athlete, p.time, p.hand, true);
        list.set(k, Chute, QString::number(ChuteNo));
    }
    return list;
}

void ChuteTimes::mergeStoredRunners(db::Database& meet, common::GridArray& list,
                                    QList<common::StoredElsewhere>& refused) const
{
    std::vector<ChuteAndRank> origins;
    const common::GridArray there = listedNow(meet, &origins);
    // The row of the meet's list each row of the list stands for: the same place in a match; in
    // a merged list the runner the row showed, by his chute and chute rank (0: gone meanwhile).
    QHash<ChuteAndRank, int> thereRowOf;
    for (size_t i = 0; i < origins.size(); ++i)
        thereRowOf.insert(origins[i], int(i) + 1);
    const auto thereRow = [&](int r) -> int {
        if (!mergeMode())
            return there.rowCount() > 0 && r <= there.lastRow() ? r : 0;
        return r >= 1 && r <= int(m_shownOrigins.size()) ? thereRowOf.value(m_shownOrigins[size_t(r - 1)], 0) : 0;
    };
    const auto inList = [](const common::GridArray& a, int r) {
        return a.rowCount() > 0 && r >= a.firstRow() && r <= a.lastRow();
    };
    // A row's runner and its time as a list shows them: empty for none.
    const auto runnerKey = [&](const common::GridArray& a, int r) -> QString {
        if (!inList(a, r) || number(a, r, CompNo) == 0)
            return QString();
        const qint64 athNo = number(a, r, AthNo);
        return athNo > 0 && number(a, r, CompNo) != -9 ? QString::number(athNo) : u"-9"_s;
    };
    const auto timeKey = [&](const common::GridArray& a, int r) -> QString {
        if (!inList(a, r) || seconds(a, r) == 0)
            return QString();
        return TimeSortKey(seconds(a, r)) + (a.text(r, Hand) == u"H"_s ? u"h"_s : u" "_s);
    };
    const auto runnerShown = [&](const common::GridArray& a, int r) -> QString {
        if (runnerKey(a, r).isEmpty())
            return QString();
        return (a.text(r, CompNo).trimmed() + u' ' + a.text(r, Name).trimmed()).trimmed();
    };
    const auto timeShown = [&](const common::GridArray& a, int r) -> QString {
        return timeKey(a, r).isEmpty() ? QString() : a.text(r, Time).trimmed();
    };
    struct Part {
        QString what;
        std::function<QString(const common::GridArray&, int)> key;
        std::function<QString(const common::GridArray&, int)> shown;
        QList<int> columns;
    };
    const Part parts[] = {{u"runner"_s, runnerKey, runnerShown, {CompNo, Name, Team, TeamNo, AthNo, Chute}},
                          {u"time"_s, timeKey, timeShown, {Time, Seconds, Hand, SortKey}}};
    int count = std::max(list.lastRow(), ShownTimes.rowCount() > 0 ? ShownTimes.lastRow() : 0);
    if (!mergeMode() && there.rowCount() > 0)
        count = std::max(count, there.lastRow());
    if (list.lastRow() < count) {
        const int from = list.lastRow() + 1;
        list.redimPreserve(count);
        resetRows(list, from, count);
    }
    common::GridArray empty;
    empty.redim(1, 1, 0, TimeLastColumn);
    resetRows(empty, 1, 1);
    for (int r = 1; r <= count; ++r) {
        const int t = thereRow(r);
        const common::GridArray& from = t > 0 ? there : empty;
        const int fromRow = t > 0 ? t : 1;
        for (const Part& part : parts) {
            const QString mine = part.key(list, r);
            const QString showed = part.key(ShownTimes, r);
            const QString held = part.key(from, fromRow);
            if (mine != showed && (held == showed || held == mine))
                continue; // typed here over what it showed: this window's stands
            if (mine != showed)
                refused << common::StoredElsewhere{u"Rank "_s + QString::number(r), part.what, part.shown(from, fromRow),
                                                   part.shown(list, r)};
            // The meet's stands: what it holds now, another computer's since the row showed.
            if (mine != held || mine != showed)
                for (int c : part.columns)
                    if (c != Chute || mergeMode())
                        list.set(r, c, from.text(fromRow, c));
        }
    }
    // The runners another computer added to the race since the merged list was read join it.
    if (mergeMode()) {
        QSet<ChuteAndRank> shown(m_shownOrigins.cbegin(), m_shownOrigins.cend());
        for (size_t i = 0; i < origins.size(); ++i) {
            if (shown.contains(origins[i]))
                continue;
            int row = list.lastRow() + 1;
            for (int r = list.lastRow(); r >= list.firstRow() && number(list, r, CompNo) == 0 && seconds(list, r) == 0; --r)
                row = r;
            if (row > list.lastRow()) {
                list.redimPreserve(row);
                resetRows(list, row, row);
            }
            for (int c = Chute; c <= SortKey; ++c)
                list.set(row, c, there.text(int(i) + 1, c));
        }
    }
}

int ChuteTimes::RowToGoOn(bool stored)
{
    auto& a = ChuteTimeArray;
    int row = 0;
    if (matchMode() || (!stored && LastTypedRow > 0)) {
        // Matched rows stay in place, and so does every list a save left as typed: the row after
        // the one typed last.
        if (LastTypedRow <= 0)
            return 0;
        row = LastTypedRow + 1;
    } else {
        // Stored in time order: the row after the last time (or, with runners, the last runner).
        const bool runners = SelectTimes || mergeMode();
        row = a.firstRow();
        for (int r = a.lastRow(); r >= a.firstRow(); --r) {
            if (seconds(a, r) != 0 || (runners && number(a, r, CompNo) != 0)) {
                row = r + 1;
                break;
            }
        }
    }
    if (row > a.lastRow())
        Increase(std::max(10, row - a.lastRow()));
    return std::min(row, a.lastRow());
}

ChuteTimes::EmptyRows ChuteTimes::emptyRows(const common::GridArray& a) const
{
    EmptyRows found;
    // Select times name their runners, and a merged list is stored by its runners' chutes and
    // ranks: only a chute's times, and the ranks it is matched with, are kept by position.
    if (SelectTimes || mergeMode())
        return found;
    const auto timed = [&a](int r) { return seconds(a, r) != 0; };
    const auto runner = [&a](int r) { return number(a, r, CompNo) != 0; };
    QStringList& gaps = found.said;
    QList<int>& named = found.rows;
    if (!MatchRanksTimes) {
        const QList<int> empty = RowsEmptyBeforeLastFilled(a.firstRow(), a.lastRow(), timed);
        if (!empty.isEmpty()) {
            // The rank the save gives the first time after the first empty row: its place in
            // time order among the times, as the save sorts them.
            int next = empty.first() + 1;
            while (!timed(next))
                ++next;
            common::GridArray sorted = a;
            common::XArraySort().Sort(sorted, SortKey);
            int rank = 0;
            for (int r = sorted.firstRow(); r <= sorted.lastRow(); ++r) {
                if (seconds(sorted, r) == 0)
                    continue;
                ++rank;
                if (number(sorted, r, Rank) == next)
                    break;
            }
            const bool single = empty.size() == 1;
            const QString it = single ? u"it"_s : u"them"_s;
            gaps << RowsText(empty) + (single ? u" is empty"_s : u" are empty"_s) + u", with times after "_s + it
                        + u".\rSaved as it is, the list closes up and each time after "_s + it
                        + u" moves up: the time of row "_s + QString::number(next) + u" is stored for rank "_s
                        + QString::number(rank) + u", and Match gives it to the runner of rank "_s
                        + QString::number(rank) + u"."_s;
            named << empty;
        }
    } else {
        const QList<int> noRunner = RowsEmptyBeforeLastFilled(a.firstRow(), a.lastRow(), runner);
        if (!noRunner.isEmpty())
            gaps << RunnersMoveUp(noRunner, u"has no runner"_s, u"have no runner"_s, runner);
        // A runner without a time among runners with times: the times after it are stored one
        // rank up, and the chute's next Match gives each to the runner before its own.
        const auto both = [&](int r) { return runner(r) && timed(r); };
        QList<int> untimed;
        for (int r : RowsEmptyBeforeLastFilled(a.firstRow(), a.lastRow(), both))
            if (runner(r))
                untimed << r;
        if (!untimed.isEmpty()) {
            int next = untimed.first() + 1;
            while (!both(next))
                ++next;
            // The rank the save gives that time, and the row of the runner stored with that rank.
            int rank = 0;
            for (int r = a.firstRow(); r <= next; ++r)
                rank += both(r) ? 1 : 0;
            int takenBy = a.firstRow();
            for (int runners = 0; takenBy <= next; ++takenBy)
                if (runner(takenBy) && ++runners == rank)
                    break;
            const bool single = untimed.size() == 1;
            const QString it = single ? u"it"_s : u"them"_s;
            gaps << (single ? u"The runner of "_s : u"The runners of "_s) + RowsText(untimed).toLower()
                        + (single ? u" has no time"_s : u" have no time"_s) + u", with times after "_s + it
                        + u".\rSaved as it is, each time after "_s + it
                        + u" goes to a runner before its own: the time of row "_s + QString::number(next)
                        + u" is stored for the runner of row "_s + QString::number(takenBy) + u"."_s;
        }
        named << noRunner << untimed;
    }
    std::sort(named.begin(), named.end());
    return found;
}

TimeLoad ChuteTimes::Save()
{
    FirstEmptyRow = 0;
    // The rows the official chose to close the list up over.
    QList<int> agreed;
    for (;;) {
        EmptyRows unasked;
        const TimeLoad load = saveOver(agreed, unasked);
        if (unasked.rows.isEmpty())
            return load;
        // Asked once the save's transaction is over: nothing has been written.
        if (!CloseUpOnPurpose(m_session.prompt(), unasked.said, int(unasked.rows.size()))) {
            FirstEmptyRow = unasked.rows.first();
            return TimeLoad::Refused;
        }
        // Another computer's save meanwhile may leave other rows empty: those are asked about
        // in their turn.
        agreed = unasked.rows;
    }
}

TimeLoad ChuteTimes::saveOver(const QList<int>& agreed, EmptyRows& unasked)
{
    db::Database& meet = m_session.MeetDatabase();
    common::GridArray list = ChuteTimeArray;
    const bool merge = mergeMode();
    const bool match = matchMode();
    const auto comp = [&list](int r) { return number(list, r, CompNo); };
    const auto renumber = [&list] {
        common::XArraySort().Sort(list, SortKey);
        for (int r = list.firstRow(); r <= list.lastRow(); ++r)
            list.set(r, Rank, QString::number(r));
    };
    const auto chuteOf = [&](int r) -> qint64 {
        if (SelectTimes)
            return 11;
        if (!merge)
            return ChuteNo;
        qint64 chute = number(list, r, Chute);
        if (chute == 0) {
            chute = 10;
            list.set(r, Chute, u"10"_s);
        }
        return chute;
    };
    // The writes of the save, made in its transaction below.
    const auto store = [&] {
        std::vector<qint64> chuteRankOfRow(size_t(list.lastRow() + 1), 0);
        if (MatchRanksTimes) {
            if (merge)
                meet.execute(u"DELETE FROM CCrank WHERE Event_ptr = ?"_s, {EventPtr});
            else
                meet.execute(u"DELETE FROM CCrank WHERE Event_ptr = ? AND Chute_no = ?"_s, {EventPtr, ChuteNo});
            std::array<qint64, 12> counter{};
            int k = 0;
            const QStringList fields{u"Event_ptr"_s, u"Ath_no"_s,   u"Ath_sex"_s,  u"Team_no"_s,  u"Chute_no"_s,
                                     u"Chute_rank"_s, u"Fin_Time"_s, u"Fin_stat"_s, u"Fin_hand"_s, u"Fin_place"_s};
            for (int r = list.firstRow(); r <= list.lastRow(); ++r) {
                if (comp(r) == 0)
                    continue;
                const qint64 chute = chuteOf(r);
                ++k;
                const qint64 rank = ++counter[size_t(std::clamp<qint64>(chute, 0, 11))];
                chuteRankOfRow[size_t(r)] = rank;
                const qint64 athNo = number(list, r, AthNo);
                // The runner's sex goes with him, as the rank window stores it.
                QVariant sex = EventGender.isEmpty() ? QVariant() : QVariant(EventGender);
                if (athNo > 0)
                    if (const auto athlete = meet.seek(u"Athlete"_s, u"athno"_s, {athNo}))
                        sex = athlete->value(u"Ath_sex"_s);
                meet.insertValues(u"CCrank"_s, fields,
                                  {EventPtr, athNo, sex, number(list, r, TeamNo), chute, rank, seconds(list, r), u" "_s,
                                   list.text(r, Hand) == u"H"_s, MultipleChutes ? QVariant() : QVariant(k)});
            }
        }
        if (!match && !merge)
            renumber();
        if (SelectTimes)
            meet.execute(u"DELETE FROM CCtime WHERE Event_ptr = ? AND Chute_no = 11"_s, {EventPtr});
        else if (merge)
            meet.execute(u"DELETE FROM CCtime WHERE Event_ptr = ?"_s, {EventPtr});
        else
            meet.execute(u"DELETE FROM CCtime WHERE Event_ptr = ? AND Chute_no = ?"_s, {EventPtr, ChuteNo});
        std::array<qint64, 12> counter{};
        const QStringList fields{u"Event_ptr"_s, u"Ath_no"_s,   u"Chute_no"_s,
                                 u"Chute_rank"_s, u"Fin_Time"_s, u"Fin_hand"_s, u"Fin_stat"_s};
        const bool withRunner = SelectTimes || MatchRanksTimes;
        for (int r = list.firstRow(); r <= list.lastRow(); ++r) {
            const float time = seconds(list, r);
            if (time == 0 || (withRunner && comp(r) == 0))
                continue;
            const qint64 chute = chuteOf(r);
            qint64 rank = ++counter[size_t(std::clamp<qint64>(chute, 0, 11))];
            if (merge)
                rank = chuteRankOfRow[size_t(r)];
            meet.insertValues(u"CCtime"_s, fields,
                              {EventPtr, MatchRanksTimes ? qint64(0) : number(list, r, AthNo), chute, rank, time,
                               list.text(r, Hand) == u"H"_s, u" "_s});
        }
    };
    qint64 finishers = 0;
    QList<common::StoredElsewhere> elsewhere;
    int typedAt = 0;
    {
        db::Transaction transaction(meet);
        // Each row goes in over what it showed: a chute's times and the select times by their
        // times, a match and a merged list by their runners and times.
        if (!MatchRanksTimes)
            mergeStoredTimes(meet, list, elsewhere);
        else
            mergeStoredRunners(meet, list, elsewhere);
        // The row the last value was typed in, as the list will be stored: matched rows without a
        // runner are not.
        typedAt = 0;
        for (int r = list.firstRow(); match && r <= std::min(LastTypedRow, list.lastRow()); ++r)
            typedAt += comp(r) != 0 ? 1 : 0;
        // A merged list is put in time order before anything is numbered, so that a runner's rank
        // and time get the same chute rank.
        if (merge)
            renumber();
        // The list as it would be stored: rows left empty among its positions are closed up only
        // over the rows the official chose to.
        EmptyRows empty = emptyRows(list);
        if (!std::all_of(empty.rows.cbegin(), empty.rows.cend(), [&agreed](int r) { return agreed.contains(r); })) {
            unasked = std::move(empty);
            return TimeLoad::Refused;
        }
        finishers = finishersAfterSave(meet, list);
        if (finishers <= MaxRaceFinishers) {
            store();
            transaction.commit();
        }
    }
    // Told once the transaction is over: nobody waits on the meet while the message is read.
    if (finishers > MaxRaceFinishers) {
        m_session.prompt().message(TooManyFinishersText(finishers));
        return TimeLoad::Refused;
    }
    EmptyList();
    const TimeLoad load = Load();
    LastTypedRow = typedAt;
    DataChanged = false;
    Saved = true;
    if (!elsewhere.isEmpty())
        m_session.prompt().message(common::StoredElsewhereText(elsewhere, u"list"_s));
    return load;
}

qint64 ChuteTimes::finishersAfterSave(db::Database& meet, const common::GridArray& list) const
{
    const RaceChutes race = RaceChutes::read(meet, EventPtr);
    // Times alone, a chute's or the select times, leave the race's ranks as they are.
    if (!MatchRanksTimes)
        return race.finishers();
    qint64 runners = 0;
    for (int r = list.firstRow(); r <= list.lastRow(); ++r)
        runners += number(list, r, CompNo) != 0 ? 1 : 0;
    // A merged list replaces every chute of the race, a matched one its own.
    return mergeMode() ? runners : race.finishersWith(ChuteNo, runners);
}

void ChuteTimes::Insert(int row)
{
    if (row < ChuteTimeArray.firstRow() || row > ChuteTimeArray.lastRow())
        return;
    const int last = ChuteTimeArray.lastRow();
    if (number(ChuteTimeArray, last, AthNo) > 0) {
        ChuteTimeArray.redimPreserve(last + 1);
        ResetTimeRows(last + 1, last + 1);
    }
    MoveChuteRowsDown(ChuteTimeArray, row, Chute, SortKey);
    ResetTimeRows(row, row);
}

void ChuteTimes::Delete(int row)
{
    if (row < ChuteTimeArray.firstRow() || row > ChuteTimeArray.lastRow())
        return;
    MoveChuteRowsUp(ChuteTimeArray, row, Chute, SortKey);
    ResetTimeRows(ChuteTimeArray.lastRow(), ChuteTimeArray.lastRow());
    DataChanged = true;
}

bool ChuteTimes::Increase(qint64 rows)
{
    if (rows <= 0)
        return false;
    const int before = ChuteTimeArray.lastRow();
    ChuteTimeArray.redimPreserve(before + int(std::min<qint64>(rows, 100)));
    ResetTimeRows(before + 1, ChuteTimeArray.lastRow());
    return true;
}

int ChuteTimes::RowsPastEnd(int editedRow, bool refusedTyped) const
{
    const int last = ChuteTimeArray.lastRow();
    if (editedRow < last || last < ChuteTimeArray.firstRow())
        return 0;
    const bool timed = seconds(ChuteTimeArray, last) != 0;
    const bool runner = number(ChuteTimeArray, last, CompNo) != 0;
    return timed || runner || refusedTyped ? 10 : 0;
}

ChuteTimes::TypedTime ChuteTimes::UpdateTime(int row, const QString& typed)
{
    auto& a = ChuteTimeArray;
    if (typed.trimmed().isEmpty()) {
        if (seconds(a, row) == 0 && a.text(row, Time).trimmed().isEmpty())
            return TypedTime::Taken;
        LastTypedRow = row;
        DataChanged |= setCells(a, row, {{Time, u" "_s}, {Seconds, u"0"_s}, {Hand, u" "_s}, {SortKey, NoTimeKey}});
        return TypedTime::Taken;
    }
    bool valid = false;
    bool hand = false;
    bool declined = false;
    QString status;
    const float time = common::ParseTimeEntry(typed.trimmed(), valid, hand, int(EventDistance), status, EventStroke,
                                              false, true, false, m_session.services(), m_session.prompt(), &declined);
    if (!valid)
        return declined ? TypedTime::Declined : TypedTime::Refused;
    LastTypedRow = row;
    DataChanged |= setCells(a, row, {{Time, timeText(time, hand)}, {Seconds, SecondsText(time)},
                                     {Hand, hand ? u"H"_s : u" "_s}, {SortKey, time == 0 ? NoTimeKey : TimeSortKey(time)}});
    return TypedTime::Taken;
}

void ChuteTimes::UpdateCompNo(int row, const QString& typed)
{
    auto& a = ChuteTimeArray;
    const qint64 compNo = ReadWholeNumber(typed);
    if (compNo == 0 && number(a, row, CompNo) == 0)
        return;
    LastTypedRow = row;
    const auto runnerCells = [&](const QString& comp, const QString& name, const QString& team, qint64 teamNo,
                                 qint64 athNo) {
        DataChanged |= setCells(a, row, {{CompNo, comp}, {Name, name}, {Team, team}, {TeamNo, QString::number(teamNo)},
                                         {AthNo, QString::number(athNo)}});
    };
    if (compNo == 0) {
        runnerCells(u" "_s, u" "_s, u" "_s, 0, 0);
        return;
    }
    if (compNo == -9) {
        runnerCells(u"-9"_s, u"Unknown"_s, u" "_s, 0, -9);
        return;
    }
    db::Database& meet = m_session.MeetDatabase();
    std::optional<db::Row> athlete;
    if (compNo >= std::numeric_limits<qint32>::min() && compNo <= std::numeric_limits<qint32>::max()) {
        if (EventGender == u"X"_s) {
            athlete = meet.seek(u"Athlete"_s, u"athsexcompno"_s, {u"M"_s, compNo});
            if (!athlete)
                athlete = meet.seek(u"Athlete"_s, u"athsexcompno"_s, {u"F"_s, compNo});
        } else {
            athlete = meet.seek(u"Athlete"_s, u"athsexcompno"_s, {EventGender, compNo});
        }
    }
    if (!athlete) {
        // Nobody of the race's gender holds the number: an unknown runner that says so.
        runnerCells(u"-9"_s, u"Unknown - #"_s + QString::number(compNo) + u" not found or Gender mismatch"_s, u" "_s, 0, -9);
        return;
    }
    const qint64 teamNo = ReadWholeNumber(athlete->text(u"Team_no"_s));
    runnerCells(QString::number(compNo), RunnerNameCell(*athlete, m_session.MeetSettings()), TeamCell(meet, teamNo),
                teamNo, athlete->toLong(u"Ath_no"_s));
}

void ChuteTimes::TakeReadTimes(const QList<float>& times, const QList<qint64>& competitors)
{
    const int n = int(times.size());
    if (n == 0)
        return;
    ChuteTimeArray.redim(1, n + 10, 0, TimeLastColumn);
    ResetTimeRows(1, n + 10);
    for (int v = 1; v <= n; ++v) {
        const float t = times[v - 1];
        if (!(t > 0))
            continue;
        auto& a = ChuteTimeArray;
        for (int c : {CompNo, Name, Team, TeamNo, AthNo, Hand})
            a.set(v, c, u" "_s);
        a.set(v, Time, timeText(t, false));
        a.set(v, Seconds, SecondsText(t));
        a.set(v, SortKey, TimeSortKey(t));
        if (SelectTimes && v - 1 < competitors.size()) {
            UpdateCompNo(v, QString::number(competitors[v - 1]));
            // A number nobody holds leaves the time without a runner.
            if (number(a, v, AthNo) <= 0) {
                for (int c : {CompNo, Name, Team, TeamNo, AthNo})
                    a.set(v, c, u" "_s);
            }
        }
    }
    DataChanged = true;
}

} // namespace velmora::crosscountry
