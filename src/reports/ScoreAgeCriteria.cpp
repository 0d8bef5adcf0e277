/*
 * Keeps the age ranges of the score reports in a text grid and carries them between the meet's
 * Agegroup table and the dialog. LoadAgeCriteria builds the grid sorted by its key column,
 * NormalizeAgeCriteria completes and re-sorts it after editing, and StoreAgeCriteria writes it
 * back in one transaction. The keys are fixed-width texts, so their text order is their number
 * order, and the key of an empty range puts it behind the filled ones.
 */
#include "reports/ScoreAgeCriteria.h"

#include "common/AgeGroupPresets.h"
#include "common/TextHelpers.h"
#include "common/XArraySort.h"
#include "platform/db/Database.h"

#include <algorithm>

namespace velmora::reports {

using namespace Qt::StringLiterals;
using common::GridArray;
namespace ac = AgeCriteria;

namespace {

int ageOf(const GridArray& criteria, int row, int column)
{
    return int(common::LeadingNumber(criteria.text(row, column)));
}

void emptyRow(GridArray& criteria, int row)
{
    criteria.set(row, ac::Low, u"0"_s);
    criteria.set(row, ac::High, u"0"_s);
    criteria.set(row, ac::Key, u"999999"_s);
}

void renumber(GridArray& criteria)
{
    for (int row = 1; row <= criteria.lastRow(); ++row)
        criteria.set(row, ac::RowNo, QString::number(row));
}

} // namespace

GridArray NewAgeCriteriaArray()
{
    GridArray criteria(1, ac::Rows, 0, ac::Last);
    for (int row = 1; row <= ac::Rows; ++row) {
        criteria.set(row, ac::RowNo, QString::number(row));
        emptyRow(criteria, row);
    }
    return criteria;
}

GridArray LoadAgeCriteria(db::Database& meet, int* leftOut)
{
    const std::vector<db::Row> stored = meet.select(u"SELECT Low_age, High_age FROM Agegroup"_s);
    if (leftOut)
        *leftOut = std::max(0, int(stored.size()) - ac::Rows);
    GridArray criteria = NewAgeCriteriaArray();
    if (stored.empty()) {
        criteria.set(1, ac::High, u"109"_s);
        criteria.set(1, ac::Key, u"109000"_s);
        return criteria;
    }
    // The grid grows for the moment so that each stored range takes part in the sort; cutting it
    // to 24 rows first would keep the first ones in table order instead of the lowest.
    if (int(stored.size()) > ac::Rows) {
        criteria.redimPreserve(int(stored.size()));
        for (int row = ac::Rows + 1; row <= criteria.lastRow(); ++row)
            emptyRow(criteria, row);
    }
    int k = 0;
    for (const db::Row& range : stored) {
        ++k;
        const QString low = QString::number(range.toInt(u"Low_age"_s));
        criteria.set(k, ac::Low, low);
        criteria.set(k, ac::High, QString::number(range.toInt(u"High_age"_s)));
        // The table position breaks ties between equal low ages: low age 11 read as the second
        // range gives 011002.
        criteria.set(k, ac::Key, common::PadLeft(low, 3, u"0"_s) + common::PadLeft(QString::number(k), 3, u"0"_s));
    }
    common::XArraySort().Sort(criteria, ac::Key);
    criteria.redimPreserve(ac::Rows);
    renumber(criteria);
    return criteria;
}

QString AgeCriteriaLeftOutText(int leftOut)
{
    if (leftOut <= 0)
        return QString();
    return u"The meet holds %1 age ranges; the score reports take the %2 with the lowest ages."_s
               .arg(ac::Rows + leftOut)
               .arg(ac::Rows)
        + u"\r\r"_s + u"Age Criteria shows those %1, and OK there keeps only them."_s.arg(ac::Rows);
}

namespace {

// The ranges an array stores: a range equal to the one after it once, one whose high age is 0
// not at all.
QList<std::pair<int, int>> storedRanges(const GridArray& criteria)
{
    QList<std::pair<int, int>> ranges;
    // Each row looks only at the one after it, so 11-12, 11-12, 13-14 gives two ranges, while
    // equal ranges with another between them both stay.
    for (int row = 1; row <= criteria.lastRow(); ++row) {
        if (row < criteria.lastRow() && ageOf(criteria, row, ac::Low) == ageOf(criteria, row + 1, ac::Low)
            && ageOf(criteria, row, ac::High) == ageOf(criteria, row + 1, ac::High))
            continue;
        if (ageOf(criteria, row, ac::High) > 0)
            ranges.append({ageOf(criteria, row, ac::Low), ageOf(criteria, row, ac::High)});
    }
    return ranges;
}

// The ranges for the official: "11-12, 13-14".
QString rangesShown(const QList<std::pair<int, int>>& ranges)
{
    QStringList shown;
    for (const auto& [low, high] : ranges)
        shown << QString::number(low) + u'-' + QString::number(high);
    return shown.join(u", "_s);
}

} // namespace

bool StoreAgeCriteria(db::Database& meet, GridArray& criteria, const GridArray* shown,
                      QList<common::StoredElsewhere>* refused)
{
    // Of equal neighbours the last one survives: with three equal rows the first two are emptied
    // in turn, and emptying a row changes nothing for the comparisons still to come.
    for (int row = 1; row < criteria.lastRow(); ++row) {
        if (ageOf(criteria, row, ac::Low) == ageOf(criteria, row + 1, ac::Low)
            && ageOf(criteria, row, ac::High) == ageOf(criteria, row + 1, ac::High))
            emptyRow(criteria, row);
    }
    db::Transaction transaction(meet);
    // The ranges go in over those the report showed: another computer's stored meanwhile stay.
    if (shown) {
        // The meet is read again inside the transaction that also replaces the ranges, so the
        // comparison and the write belong together.
        GridArray now = LoadAgeCriteria(meet);
        const QList<std::pair<int, int>> there = storedRanges(now);
        const QList<std::pair<int, int>> showed = storedRanges(*shown);
        const QList<std::pair<int, int>> mine = storedRanges(criteria);
        // Writing goes ahead when the meet still holds what was shown, or already holds what is to
        // be stored. Shown 11-12, now 13-14 and own 15-16 is refused and reported; with own still
        // 11-12 there is no change of the user's to lose, so only the grid is replaced.
        if (there != showed && there != mine) {
            if (mine != showed && refused)
                *refused << common::StoredElsewhere{u"Age criteria"_s, u"age ranges"_s, rangesShown(there),
                                                    rangesShown(mine)};
            criteria = std::move(now);
            return false;
        }
    }
    // When no row has a high age above 0 the table ends empty, and the next load gives the single
    // range 0 to 109.
    meet.execute(u"DELETE FROM Agegroup"_s);
    for (int row = 1; row <= criteria.lastRow(); ++row) {
        if (ageOf(criteria, row, ac::High) > 0)
            meet.insertValues(u"Agegroup"_s, {u"Low_age"_s, u"High_age"_s},
                              {ageOf(criteria, row, ac::Low), ageOf(criteria, row, ac::High)});
    }
    transaction.commit();
    return true;
}

void FillAgePreset(GridArray& criteria, AgePreset preset)
{
    switch (preset) {
    case AgePreset::StandardA:
        common::FillStandardAgeGroupsA(criteria, 0, 109);
        break;
    case AgePreset::StandardB:
        common::FillStandardAgeGroupsB(criteria, 0, 109);
        break;
    case AgePreset::Wma:
        common::FillMastersAgeGroups(criteria, 0, 109, 5);
        break;
    case AgePreset::TenYear:
        common::FillMastersAgeGroups(criteria, 0, 109, 10);
        break;
    }
}

bool AgeCellAccepted(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return true;
    // toInt takes whole numbers only, so 12.5 and 12a are refused like -1 and 110.
    bool ok = false;
    const int age = trimmed.toInt(&ok);
    return ok && age >= 0 && age <= 109;
}

int NormalizeAgeCriteria(GridArray& criteria)
{
    for (int row = 1; row <= criteria.lastRow(); ++row) {
        const int low = ageOf(criteria, row, ac::Low);
        const int high = ageOf(criteria, row, ac::High);
        if (low == 0 && high == 0) {
            emptyRow(criteria, row);
            continue;
        }
        if (low > 0 && high == 0)
            criteria.set(row, ac::High, u"109"_s);
        if (high > 0 && low == 0)
            criteria.set(row, ac::Low, u"0"_s);
        // Open ends are filled before the key is written, because the key is built from the cells:
        // low age 20 with a blank high age becomes 20 to 109 with key 020109.
        criteria.set(row, ac::Key, common::PadLeft(criteria.text(row, ac::Low), 3, u"0"_s)
                                       + common::PadLeft(criteria.text(row, ac::High), 3, u"0"_s));
    }
    common::XArraySort().Sort(criteria, ac::Key);
    renumber(criteria);
    // Checked after sorting, so the row returned is the one the range now stands in; a range of 15
    // to 12 stays in the grid as typed.
    for (int row = 1; row <= criteria.lastRow(); ++row) {
        const int low = ageOf(criteria, row, ac::Low);
        const int high = ageOf(criteria, row, ac::High);
        if ((low != 0 || high != 0) && low > high)
            return row;
    }
    return 0;
}

} // namespace velmora::reports
