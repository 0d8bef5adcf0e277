/*
 * Decides which teams of a dual meet swim or run against each other and keeps that choice in the
 * Dualteams table. The team list feeds the pair list, whose check marks are then either read from
 * the table or written to it. Team order matters throughout: the earlier team of a pair is team A,
 * and stored pairings are matched by gender, team A and team B together. Both functions that write
 * do so inside their own transaction.
 */
#include "run/scoring/DualPairs.h"

#include "common/ListHelpers.h"
#include "common/Names.h"
#include "common/XArraySort.h"
#include "platform/db/Database.h"

#include <QSet>

#include <optional>
#include <vector>

using namespace Qt::StringLiterals;
using velmora::common::GridArray;

namespace velmora::run::scoring {
namespace P = PairColumn;

namespace {

QString labelOf(const GridArray& teams, int r)
{
    return (teams.text(r, 1) + u" ("_s + teams.text(r, 2) + u")"_s).trimmed();
}

// Opens no transaction, so the caller must hold one and commit it. The gender goes in as its first
// letter, "Female" as "F", which is the form the readers of the table compare with.
void insertPairings(db::Database& meet, const GridArray& pairs, bool checkedOnly)
{
    for (int r = pairs.firstRow(); r <= pairs.lastRow() && pairs.rowCount() > 0; ++r) {
        if (checkedOnly && !pairs.boolean(r, P::Checked))
            continue;
        meet.execute(u"INSERT INTO Dualteams (team_gender, ateam_no, bteam_no) VALUES (?, ?, ?)"_s,
                     {pairs.text(r, P::Gender).left(1), pairs.text(r, P::TeamANo).toLongLong(),
                      pairs.text(r, P::TeamBNo).toLongLong()});
    }
}

} // namespace

GridArray BuildDualTeamList(db::Database& meet, const common::MeetSettingsRecord& settings)
{
    std::vector<db::Row> chosen;
    if (settings.meet_meetstyle == 2 && settings.team_evenlanes != 0 && settings.team_oddlanes != 0) {
        const auto even = meet.selectFirst(u"SELECT * FROM Team WHERE Team_no = ?"_s, {settings.team_evenlanes});
        const auto odd = meet.selectFirst(u"SELECT * FROM Team WHERE Team_no = ?"_s, {settings.team_oddlanes});
        // If either lane team is missing from the Team table, the list stays empty and the search
        // below takes over.
        if (even && odd)
            chosen = {*even, *odd};
    }
    if (chosen.empty()) {
        for (const db::Row& team : meet.select(u"SELECT * FROM Team ORDER BY Team_no"_s)) {
            QString abbr = team.text(u"Team_abbr"_s).toUpper().trimmed();
            if (!common::IsUnattachedAbbr(abbr))
                chosen.push_back(team);
        }
    }
    GridArray teams;
    if (chosen.empty())
        return teams;
    teams.redim(1, int(chosen.size()), 0, 3);
    for (int r = 1; r <= int(chosen.size()); ++r) {
        const db::Row& team = chosen[size_t(r - 1)];
        const QString name = common::CaseName(team.text(u"Team_name"_s).trimmed(), true, false);
        teams.set(r, 0, team.toLong(u"Team_no"_s));
        teams.set(r, 1, name);
        teams.set(r, 2, team.text(u"Team_abbr"_s).toUpper().trimmed());
        // Upper case makes the sort ignore case, and padding and cutting give each key exactly 40
        // characters.
        teams.set(r, 3, (name.toUpper() + QString(40, u' ')).left(40));
    }
    // The sorted order decides who becomes team A, because BuildDualPairList puts the earlier row
    // first.
    common::XArraySort().Sort(teams, 3);
    return teams;
}

GridArray BuildDualPairList(const GridArray& teams)
{
    GridArray pairs;
    const int n = teams.rowCount();
    if (n < 2)
        return pairs;
    // Each gender has n * (n - 1) / 2 pairs, and two genders double that: three teams give 6 rows,
    // four give 12.
    pairs.redim(1, n * (n - 1), 0, 5);
    int row = 0;
    for (const QString& gender : {u"Female"_s, u"Male"_s}) {
        for (int a = 1; a < n; ++a) {
            for (int b = a + 1; b <= n; ++b) {
                ++row;
                pairs.set(row, P::Checked, false);
                pairs.set(row, P::Gender, gender);
                pairs.set(row, P::TeamA, labelOf(teams, a));
                pairs.set(row, P::TeamB, labelOf(teams, b));
                pairs.set(row, P::TeamANo, QString::number(teams.value(a, 0).toLongLong()));
                pairs.set(row, P::TeamBNo, QString::number(teams.value(b, 0).toLongLong()));
            }
        }
    }
    return pairs;
}

// Returns true just when it stored the pairings itself; otherwise it changes the marks in the grid
// and leaves the table alone.
bool MarkStoredPairings(db::Database& meet, GridArray& pairs, int teamCount)
{
    // Read where the pairings are written: another computer may be storing them as well.
    db::Transaction transaction(meet);
    const std::vector<db::Row> stored = meet.select(u"SELECT * FROM Dualteams"_s);
    // An empty table alone is not enough: from four teams on, the choice of pairings is left to
    // the user.
    if (stored.empty() && teamCount < 4) {
        if (pairs.rowCount() == 0)
            return false;
        for (int r = pairs.firstRow(); r <= pairs.lastRow(); ++r)
            pairs.set(r, P::Checked, true);
        insertPairings(meet, pairs, false);
        transaction.commit();
        return true;
    }
    for (const db::Row& pairing : stored) {
        const QString gender = pairing.text(u"team_gender"_s).left(1);
        for (int r = pairs.firstRow(); r <= pairs.lastRow() && pairs.rowCount() > 0; ++r) {
            // The empty test is needed because startsWith is true for an empty string, so a
            // pairing without a gender would otherwise match the first row with its two teams.
            if (!gender.isEmpty() && pairs.text(r, P::Gender).startsWith(gender)
                && pairs.text(r, P::TeamANo).toLongLong() == pairing.toLong(u"ateam_no"_s)
                && pairs.text(r, P::TeamBNo).toLongLong() == pairing.toLong(u"bteam_no"_s)) {
                pairs.set(r, P::Checked, true);
                break;
            }
        }
    }
    return false;
}

// The first query spares building the lists when pairings exist. MarkStoredPairings reads the
// table again inside its transaction, so pairings stored in between are still respected.
bool EnsureDualPairings(db::Database& meet, const common::MeetSettingsRecord& settings)
{
    if (meet.selectFirst(u"SELECT team_gender FROM Dualteams"_s))
        return false;
    const GridArray teams = BuildDualTeamList(meet, settings);
    GridArray pairs = BuildDualPairList(teams);
    return MarkStoredPairings(meet, pairs, teams.rowCount());
}

bool StoreDualPairings(db::Database& meet, const GridArray& pairs, const GridArray* shown)
{
    bool any = false;
    for (int r = pairs.firstRow(); r <= pairs.lastRow() && pairs.rowCount() > 0; ++r)
        any = any || pairs.boolean(r, P::Checked);
    // Leaving before the transaction keeps the old pairings when nothing is checked.
    if (!any)
        return false;
    db::Transaction transaction(meet);
    GridArray stored = pairs;
    // Each pairing goes in over what the list showed: one left as it was takes what the meet
    // holds now, another computer's choice of it with it.
    if (shown && shown->rowCount() == pairs.rowCount() && pairs.rowCount() > 0) {
        QSet<QString> there;
        for (const db::Row& pairing : meet.select(u"SELECT team_gender, ateam_no, bteam_no FROM Dualteams"_s))
            there.insert(pairing.text(u"team_gender"_s).left(1) + u'/' + QString::number(pairing.toLong(u"ateam_no"_s))
                         + u'/' + QString::number(pairing.toLong(u"bteam_no"_s)));
        for (int r = pairs.firstRow(); r <= pairs.lastRow(); ++r) {
            // A row whose mark differs from the one shown was changed in the list, so that choice
            // stands.
            if (pairs.boolean(r, P::Checked) != shown->boolean(r, P::Checked))
                continue;
            const QString key = pairs.text(r, P::Gender).left(1) + u'/' + QString::number(pairs.text(r, P::TeamANo).toLongLong())
                                + u'/' + QString::number(pairs.text(r, P::TeamBNo).toLongLong());
            // For example, a row shown unchecked and left so is stored after all if its key, such
            // as "F/12/7", is in the table by now.
            stored.set(r, P::Checked, there.contains(key));
        }
    }
    // Must follow the read above, which needs the old rows. Delete and inserts share one
    // transaction, so a failure between them does not leave the table half filled.
    meet.execute(u"DELETE FROM Dualteams"_s);
    insertPairings(meet, stored, true);
    transaction.commit();
    return true;
}

} // namespace velmora::run::scoring
