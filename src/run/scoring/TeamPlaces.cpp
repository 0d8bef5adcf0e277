/*
 * Works out team places for cross country and road races and scores relays made up from single
 * athletes' marks. For the races, DecideRoundTeamPlaces turns round rows into runners and
 * DecideCrossCountryTeamPlaces ranks them; ShowRoundTeamPlaces puts the result in the rows in
 * memory, while AssignCrossCountryTeamPlaces also stores it in Entry. ScoreFieldRunRelay is a
 * separate path that forms teams, ranks them by total and splits their points among the members.
 * Before new values are written, old scores are reset, so an athlete who drops out of the scoring
 * keeps nothing from an earlier run.
 */
#include "run/scoring/TeamPlaces.h"

#include "common/Decimal.h"
#include "common/HeatArray.h"
#include "common/ListHelpers.h"
#include "common/MarkDisplay.h"
#include "common/PointsText.h"
#include "common/TextHelpers.h"
#include "platform/db/Database.h"
#include "run/RoundPlacing.h"
#include "run/RunRound.h"
#include "run/scoring/ScoreEvent.h"
#include "run/scoring/ScoringPlaces.h"

#include <algorithm>
#include <numeric>
#include <vector>

using namespace Qt::StringLiterals;
using namespace velmora::common::HeatColumn;
using velmora::common::Decimal;
using velmora::common::GridArray;
using velmora::common::HeatArray;

namespace velmora::run::scoring {
namespace {

// Joins both groups into one sortable number, age group first: age group 3 and division 12 give
// 3012. Division numbers must stay below 1000, or two different pairs could share a key.
qint64 groupKeyOf(const HeatArray& rows, int r)
{
    return common::leadingNumber(rows.value(r, AgeGroup)) * 1000 + common::leadingNumber(rows.value(r, DivisionGroup));
}

// Team number 0 is enough to count as unattached, whatever the text says. The check gets a local
// copy, so the caller's text cannot change.
bool unattached(qint64 team, const QString& teamText)
{
    QString text = teamText;
    return team == 0 || common::IsUnattachedAbbr(text);
}

// A status's first letter upper-cased; a blank for none.
QString firstUpper(const QString& text)
{
    return text.isEmpty() ? u" "_s : text.left(1).toUpper();
}

// Equal items keep the order they came in, so ties fall the same way when a round is scored again.
template <typename T, typename Less>
void stableSort(std::vector<T>& items, Less less)
{
    std::stable_sort(items.begin(), items.end(), less);
}

// Both columns must carry the same text, so the code here changes them through this one function.
void setPointsShown(HeatArray& rows, int r, const QString& text)
{
    rows.set(r, EventPointsShown, text);
    rows.set(r, EventPoints, text);
}

} // namespace

// Dynamic scoring needs both a cross country event and the setting. An event type that does not
// begin with C follows the road race rule, where relaySize is the number of scorers.
TeamPlaceRules TeamPlaceRulesOf(const QString& eventType, int relaySize, const common::MeetSettingsRecord& settings)
{
    TeamPlaceRules rules;
    rules.crossCountry = eventType.left(1).toUpper() == u"C"_s;
    rules.dynamic = rules.crossCountry && settings.ccdynamic_scoring;
    rules.scorers = settings.xccmaxscorers_perteam;
    rules.displacers = settings.xccnumberdisplacers_perteam;
    rules.minimum = settings.xccminimum_onteam;
    rules.nonTeamDisplace = settings.ccnonteam_displace;
    rules.roadScorers = relaySize;
    return rules;
}

// A missing team or athlete row counts as an empty status, which is no exhibition. Two queries run
// for each call, so a round costs two per placed runner.
bool IsExhibitionRunner(db::Database& meet, qint64 team, qint64 athNo, const common::MeetSettingsRecord& settings)
{
    const auto teamRow = meet.selectFirst(u"SELECT Team_stat FROM Team WHERE Team_no = ?"_s, {team});
    const auto athleteRow = meet.selectFirst(u"SELECT Ath_stat FROM Athlete WHERE Ath_no = ?"_s, {athNo});
    return IsExhibitionStatus(athleteRow ? athleteRow->text(u"Ath_stat"_s) : QString(),
                              teamRow ? teamRow->text(u"Team_stat"_s) : QString(), settings);
}

bool IsExhibitionStatus(const QString& athleteStatus, const QString& teamStatus,
                        const common::MeetSettingsRecord& settings)
{
    // A star stands for X only while foreign athletes are treated as exhibition. A team status
    // beginning with X makes each of its athletes an exhibition runner, whatever their own status.
    QString runnerStatus = firstUpper(athleteStatus);
    if (runnerStatus == u"*"_s && settings.foreign_treatasexhibition)
        runnerStatus = u"X"_s;
    return runnerStatus == u"X"_s || firstUpper(teamStatus) == u"X"_s;
}

// Marks the runners who take no team place, then numbers the others from 1 within each group.
// Sorting is done on pointers, so the caller's vector keeps its order and results can be read back
// by index. A teamPlace of 0 means no team place.
void DecideCrossCountryTeamPlaces(std::vector<TeamPlaceRunner>& runners, const TeamPlaceRules& rules)
{
    // Points into the caller's vector, which must not grow or shrink while these exist.
    struct Finisher {
        TeamPlaceRunner* runner = nullptr;
        bool nonScorer = false;
    };
    std::vector<Finisher> finishers;
    finishers.reserve(runners.size());
    for (TeamPlaceRunner& runner : runners) {
        runner.teamPlace = 0;
        runner.letter = u' ';
        finishers.push_back({&runner});
    }

    // By scoring group, team and place: each team's runners of a group stand together.
    stableSort(finishers, [](const Finisher& a, const Finisher& b) {
        if (a.runner->group != b.runner->group)
            return a.runner->group < b.runner->group;
        if (a.runner->team != b.runner->team)
            return a.runner->team < b.runner->team;
        return a.runner->place < b.runner->place;
    });
    const int scorers = rules.scorers;
    // Each turn handles one run of neighbours with the same group and team. The sort above makes
    // that run the whole team, best place first.
    for (size_t start = 0; start < finishers.size();) {
        const TeamPlaceRunner& first = *finishers[start].runner;
        size_t end = start;
        while (end + 1 < finishers.size() && finishers[end + 1].runner->group == first.group
               && finishers[end + 1].runner->team == first.team)
            ++end;
        const int m = int(end - start + 1);
        const bool loose = unattached(first.team, first.teamText);
        // Strikes the team's runners from position from, counted from 0, to its last one; 0
        // strikes the whole team.
        auto markFrom = [&](int from) {
            for (int i = from; i < m; ++i)
                finishers[start + size_t(i)].nonScorer = true;
        };
        if (rules.crossCountry && !rules.dynamic) {
            // Unattached runners and teams below the minimum take no places unless nonTeamDisplace
            // lets them push others back. A full team keeps its scorers and displacers: with 5 and
            // 2, a team of 9 loses its eighth and ninth runner.
            if (loose || m < rules.minimum) {
                if (!rules.nonTeamDisplace)
                    markFrom(0);
            } else if (m > scorers + rules.displacers) {
                markFrom(qMax(0, scorers + rules.displacers));
            }
        } else if (rules.dynamic) {
            // Without a number of scorers a team cannot be cut into scoring teams: no letters.
            if (scorers > 0 && m > scorers) {
                const QString alphabet = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"_s;
                // Only full blocks get a letter, and there are at most 26. Twelve runners with 5
                // scorers give five A, five B and two with a blank. A team of exactly 5 gets no
                // letter, and no runner is struck in dynamic scoring.
                const int blocks = qMin(m / scorers, int(alphabet.size()));
                for (int b = 0; b < blocks; ++b)
                    for (int i = 0; i < scorers; ++i)
                        finishers[start + size_t(b * scorers + i)].runner->letter = alphabet[b];
            }
        } else {
            // A road race team needs its full number of scorers and has no displacers. With 3
            // scorers, a team of 5 keeps its first three and a team of 2 keeps none.
            if (loose || m < rules.roadScorers)
                markFrom(0);
            else
                markFrom(qMax(0, rules.roadScorers));
        }
        start = end + 1;
    }

    stableSort(finishers, [](const Finisher& a, const Finisher& b) {
        return a.runner->group != b.runner->group ? a.runner->group < b.runner->group
                                                  : a.runner->place < b.runner->place;
    });
    // Struck runners do not advance the counter, so those behind them move up. If the runner in
    // place 1 is struck, places 2 and 3 become team places 1 and 2. Counting starts again with
    // each group.
    int counter = 0;
    qint64 group = -1;
    for (const Finisher& f : finishers) {
        if (f.runner->group != group) {
            group = f.runner->group;
            counter = 0;
        }
        if (!f.nonScorer)
            f.runner->teamPlace = ++counter;
    }
}

// Changes neither the rows nor the database, so it serves both the display and the stored scoring.
// Rows without a place are left out, and the result is empty when nobody is placed.
std::vector<RoundTeamPlace> DecideRoundTeamPlaces(db::Database& meet, const OpenRound& round, const EventFacts& event,
                                                  const common::MeetSettingsRecord& settings)
{
    const HeatArray& rows = round.rows;
    std::vector<TeamPlaceRunner> runners;
    std::vector<RoundTeamPlace> decided;
    for (int r = rows.firstRow(); r <= rows.lastRow() && rows.rowCount() > 0; ++r) {
        const qint64 place = common::leadingNumber(rows.value(r, PlaceShown));
        if (place == 0)
            continue;
        TeamPlaceRunner runner;
        runner.place = place;
        runner.team = common::leadingNumber(rows.value(r, TeamNo));
        runner.group = groupKeyOf(rows, r);
        runner.teamText = rows.text(r, TeamAbbr);
        const qint64 athNo = common::leadingNumber(rows.value(r, Competitor));
        // An exhibition runner is moved to team 0, so the unattached rule applies and the runner
        // does not help the real team reach its minimum size.
        if (IsExhibitionRunner(meet, runner.team, athNo, settings)) {
            runner.teamText = u"UNA"_s;
            runner.team = 0;
        }
        runners.push_back(runner);
        decided.push_back({r, athNo, 0, u' '});
    }
    DecideCrossCountryTeamPlaces(runners, TeamPlaceRulesOf(event.eventType, event.roadRaceSize, settings));
    // Both vectors were filled in the same loop and the ranking kept their order, so one index
    // means the same runner in both.
    for (size_t i = 0; i < runners.size(); ++i) {
        decided[i].teamPlace = runners[i].teamPlace;
        decided[i].letter = runners[i].letter;
    }
    return decided;
}

// Writes only to the rows in memory and leaves Entry untouched. The returned letters are keyed by
// athlete number and cover just the runners with a team place; the letter is a blank outside
// dynamic scoring.
QHash<qint64, QChar> ShowRoundTeamPlaces(db::Database& meet, OpenRound& round, const EventFacts& event,
                                        const common::MeetSettingsRecord& settings)
{
    const std::vector<RoundTeamPlace> decided = DecideRoundTeamPlaces(meet, round, event, settings);
    HeatArray& rows = round.rows;
    // Clears all rows first, because the loop below writes only runners with a team place and an
    // old number would otherwise stay visible.
    for (int r = rows.firstRow(); r <= rows.lastRow() && rows.rowCount() > 0; ++r)
        setPointsShown(rows, r, u" "_s);
    QHash<qint64, QChar> letters;
    for (const RoundTeamPlace& runner : decided) {
        if (runner.teamPlace == 0)
            continue;
        setPointsShown(rows, runner.row, QString::number(runner.teamPlace));
        letters.insert(runner.athNo, runner.letter);
    }
    return letters;
}

// Returns false when no runner is placed, before anything is changed, so earlier scores stay in
// that case.
bool AssignCrossCountryTeamPlaces(db::Database& meet, OpenRound& round, const EventFacts& event,
                                  const common::MeetSettingsRecord& settings, bool multiUser)
{
    HeatArray& rows = round.rows;
    const std::vector<RoundTeamPlace> decided = DecideRoundTeamPlaces(meet, round, event, settings);
    if (decided.empty())
        return false;
    const bool dynamic = TeamPlaceRulesOf(event.eventType, event.roadRaceSize, settings).dynamic;

    UpdateWithRetry(
        [&] {
            // Resets the whole event, because the updates below reach only runners with a team
            // place.
            meet.execute(u"UPDATE Entry SET Ev_score = 0, Team_ltr = ? WHERE Event_ptr = ?"_s, {u" "_s, round.eventPtr});
        },
        multiUser);
    for (int r = rows.firstRow(); r <= rows.lastRow() && rows.rowCount() > 0; ++r)
        setPointsShown(rows, r, u" "_s);

    for (const RoundTeamPlace& runner : decided) {
        if (runner.teamPlace == 0)
            continue;
        // A runner without an entry gets nothing; the next runner keeps the following place.
        if (!meet.selectFirst(u"SELECT Ath_no FROM Entry WHERE Event_ptr = ? AND Ath_no = ?"_s,
                              {round.eventPtr, runner.athNo}))
            continue;
        UpdateWithRetry(
            [&] {
                // Without dynamic scoring the letter is not written again and keeps the blank from
                // the reset.
                if (dynamic)
                    meet.execute(u"UPDATE Entry SET Ev_score = ?, Team_ltr = ? WHERE Event_ptr = ? AND Ath_no = ?"_s,
                                 {runner.teamPlace, QString(runner.letter), round.eventPtr, runner.athNo});
                else
                    meet.execute(u"UPDATE Entry SET Ev_score = ? WHERE Event_ptr = ? AND Ath_no = ?"_s,
                                 {runner.teamPlace, round.eventPtr, runner.athNo});
            },
            multiUser);
        // Reached only for a runner with an entry, so the number shown matches the one stored.
        setPointsShown(rows, runner.row, QString::number(runner.teamPlace));
    }
    return true;
}

// Adds up the best marks of each team, ranks the totals within a group and divides the team's
// points among its members. NoPlacedAthletes comes back before the database is touched, while
// NoTeams comes back after the event's scores were set to 0. The teams grid and teamCount are
// emptied first in either case.
FieldRelayResult ScoreFieldRunRelay(db::Database& meet, OpenRound& round, const EventFacts& event,
                                    const common::PointsByPlaceTable& table, const common::MeetSettingsRecord& settings,
                                    const common::SystemFormats& formats, bool multiUser, GridArray& teams,
                                    int& teamCount)
{
    struct Placed {
        qint64 group = 0;
        qint64 team = 0;
        qint64 place = 0;
        qint64 athNo = 0;
        Decimal mark;
        QString teamText;
    };
    const QChar separator = formats.decimalPoint ? u'.' : u',';
    HeatArray& rows = round.rows;
    const int size = event.relaySize;
    teams = GridArray();
    teamCount = 0;
    std::vector<Placed> placed;
    for (int r = rows.firstRow(); r <= rows.lastRow() && rows.rowCount() > 0; ++r) {
        const qint64 place = common::leadingNumber(rows.value(r, PlaceShown));
        if (place == 0)
            continue;
        const float mark = common::RoundUpToHundredth(float(DecimalValue(rows.text(r, Result).trimmed(), formats)));
        placed.push_back({groupKeyOf(rows, r), common::leadingNumber(rows.value(r, TeamNo)), place,
                          common::leadingNumber(rows.value(r, Competitor)), Decimal::fromSingle(mark),
                          rows.text(r, TeamAbbr)});
    }
    if (placed.empty())
        return FieldRelayResult::NoPlacedAthletes;
    // Brings each team's athletes together with the best placed first, so taking the first ones of
    // a run picks the scoring members.
    stableSort(placed, [](const Placed& a, const Placed& b) {
        if (a.group != b.group)
            return a.group < b.group;
        if (a.team != b.team)
            return a.team < b.team;
        return a.place < b.place;
    });

    // In a field event the larger total wins; otherwise the smaller one does, as with running
    // times. Only field events can let an undersized team score.
    const bool field = round.trkField == u"F"_s;
    const bool underSizeScores = field && settings.FieldRelayUnderSize_CanScore;
    struct Team {
        qint64 group = 0;
        Decimal total;
        QString totalText;
        QString key;
        std::vector<qint64> members;
    };
    std::vector<Team> formed;
    for (size_t start = 0; start < placed.size();) {
        size_t end = start;
        while (end + 1 < placed.size() && placed[end + 1].group == placed[start].group
               && placed[end + 1].team == placed[start].team)
            ++end;
        const int m = int(end - start + 1);
        int count = 0;
        // A team scores once at most, with its first athletes up to the relay size. With size 3, a
        // team of 5 uses three, and a team of 2 scores only in a field event with the setting on.
        // Unattached athletes form no team.
        if (!unattached(placed[start].team, placed[start].teamText)) {
            if (m >= size)
                count = size;
            else if (underSizeScores)
                count = m;
        }
        if (count > 0) {
            Team team;
            team.group = placed[start].group;
            for (int i = 0; i < count; ++i) {
                team.members.push_back(placed[start + size_t(i)].athNo);
                team.total = team.total + placed[start + size_t(i)].mark;
            }
            const QString text = team.total.toText(separator);
            team.totalText = text + common::FormatTwoDecimals(text, formats);
            // Six characters of group and ten of total make text order follow group and then
            // total. Group 3012 with a total text of 45.50 gives 0030120000045.50. This holds only
            // while totals have the same number of decimals.
            team.key = (u"000000"_s + QString::number(team.group)).right(6)
                + (u"0000000000"_s + team.totalText).right(10);
            formed.push_back(team);
        }
        start = end + 1;
    }

    UpdateWithRetry([&] { meet.execute(u"UPDATE Entry SET Ev_score = 0 WHERE Event_ptr = ?"_s, {round.eventPtr}); },
                    multiUser);
    for (int r = rows.firstRow(); r <= rows.lastRow() && rows.rowCount() > 0; ++r)
        setPointsShown(rows, r, u" "_s);
    if (formed.empty())
        return FieldRelayResult::NoTeams;

    // For field events the groups also come out in descending order. That does no harm, since
    // teams of a group still stand together and places restart at each group.
    stableSort(formed, [field](const Team& a, const Team& b) { return field ? a.key > b.key : a.key < b.key; });
    teamCount = int(formed.size());
    // Rows start at 1. Column 0 holds the total, columns 1 to size the athlete numbers with 0 for
    // an empty slot, then follow the sort key, the place and the team points.
    teams.redim(1, teamCount, 0, size + 3);
    size_t i = 0;
    int place = 0;
    qint64 group = -1;
    while (i < formed.size()) {
        const qint64 teamGroup = formed[i].key.left(6).toLongLong();
        if (teamGroup != group) {
            group = teamGroup;
            place = 0;
        }
        size_t end = i;
        // Ties are decided on the decimal totals, not on their text.
        while (end + 1 < formed.size() && formed[end + 1].key.left(6).toLongLong() == group
               && formed[end + 1].total == formed[i].total)
            ++end;
        const int tied = int(end - i + 1);
        // Tied teams share one place and the average of the points they cover. Two teams tied for
        // first with 10 and 8 points get 9 each, and the next team is third. The individual tables
        // are used, with points column 0.
        const int p = place + 1;
        float sum = 0;
        for (int k = 0; k < tied; ++k)
            sum += common::PointsForPlace(u"I"_s, event.gender, p + k, 0, table);
        const Decimal teamPoints = tied == 1 ? Decimal::fromSingle(sum)
                                             : Decimal::fromSingle(sum).dividedBy(Decimal::fromInt(tied), 15);
        for (size_t t = i; t <= end; ++t) {
            const Team& team = formed[t];
            const int row = int(t) + 1;
            teams.set(row, 0, team.totalText);
            for (int c = 1; c <= size; ++c)
                teams.set(row, c, c <= int(team.members.size()) ? QString::number(team.members[size_t(c - 1)]) : u"0"_s);
            teams.set(row, size + 1, team.key);
            teams.set(row, size + 2, p);
            teams.set(row, size + 3, teamPoints.toText(separator));
            // An undersized team splits its points among the members it has, so two athletes share
            // 9 points as 4.5 each.
            const int sharers = underSizeScores ? int(team.members.size()) : size;
            const float share = teamPoints.dividedBy(Decimal::fromInt(sharers), 15).toSingle();
            // Only the displayed text is shortened; Entry receives the full share.
            const QString shown = common::TrimToTwoDecimals(PointsValueText(share, formats), formats);
            for (qint64 athNo : team.members) {
                // An athlete without an entry is skipped, and that share is not spread over the
                // other members.
                if (!meet.selectFirst(u"SELECT Ath_no FROM Entry WHERE Event_ptr = ? AND Ath_no = ?"_s,
                                      {round.eventPtr, athNo}))
                    continue;
                UpdateWithRetry(
                    [&] {
                        meet.execute(u"UPDATE Entry SET Ev_score = ? WHERE Event_ptr = ? AND Ath_no = ?"_s,
                                     {double(share), round.eventPtr, athNo});
                    },
                    multiUser);
                // The number may stand on more than one row, so the search goes through all of
                // them and does not stop at the first match.
                for (int r = rows.firstRow(); r <= rows.lastRow(); ++r)
                    if (common::leadingNumber(rows.value(r, Competitor)) == athNo)
                        setPointsShown(rows, r, shown);
            }
        }
        // Moves on by the number of tied teams, so the places they covered are not given out
        // again.
        place += tied;
        i = end + 1;
    }
    return FieldRelayResult::Scored;
}

} // namespace velmora::run::scoring
