/*
 * Hands out competitor numbers to a chosen part of the meet's athletes, and supplies the question
 * asked before and the report shown after. The athletes are selected and sorted first, then put
 * into a walking order, and each one that passes the entry and day conditions gets the next number
 * that the meet's uniqueness setting allows. All changes of a run share one transaction, so
 * running out of numbers leaves the old ones in place. Numbers are computed in 64 bits and checked
 * against the 32-bit limit before they are written.
 */
#include "roster/CompNumbering.h"

#include "common/EntryChecks.h"
#include "common/MeetSettingsRecord.h"
#include "common/SessionEvents.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"

#include <limits>

namespace velmora::roster {

namespace {

constexpr qint64 MaxNumber = std::numeric_limits<qint32>::max();

// The Masters groups: row 1 every age below 30 or above 99 (base 0), rows 2 to 15 the
// five-year groups from 30 (base 30, 35, ... 95).
int mastersRow(int age)
{
    // The division drops the remainder: ages 30 to 34 give row 2, 35 gives 3, and 95 to 99 give
    // 15.
    return age >= 30 && age <= 99 ? (age - 20) / 5 : 1;
}

int mastersBase(int row)
{
    // Gives back the lowest age of a row made by mastersRow: row 2 gives 30 and row 15 gives 95.
    // Change the two together.
    return row == 1 ? 0 : 5 * row + 20;
}

} // namespace

std::optional<qint64> StartNumberOfText(const QString& text)
{
    QString digits = text;
    // Blanks are dropped wherever they stand, so "1 000" reads as 1000.
    digits.remove(QLatin1Char(' '));
    if (digits.isEmpty())
        return 0;
    // The largest number allowed, 2147483647, has ten digits; a longer text is refused even if it
    // starts with zeros.
    if (digits.size() > 10)
        return std::nullopt;
    bool ok = false;
    const qint64 n = digits.toLongLong(&ok);
    if (!ok || n < 0 || n > MaxNumber)
        return std::nullopt;
    return n;
}

QString NumberingQuestion(const NumberingOptions& options)
{
    if (options.teamNo < 1)
        return QStringLiteral("Are you sure you want to re-number competitor numbers ?\r\rRe-numbering is not reversible !");
    return QStringLiteral("Are you sure you want to re-number competitor numbers for ") + options.teamAbbr
        + QStringLiteral(" ?\r\rRe-numbering is not reversible !");
}

// First and last mean the order of assignment, not the size: in Masters numbering the last may be
// the smaller one. Neither is looked at when nothing was assigned.
QString NumberingReport(const NumberingResult& result)
{
    if (!result.assigned)
        return QStringLiteral("No competitor numbers were assigned.");
    return QStringLiteral("First competitor number assigned just now was ") + QString::number(result.first)
        + QStringLiteral(".\rLast competitor number assigned just now was ") + QString::number(result.last)
        + QStringLiteral(".");
}

NumberingResult NumberCompetitors(db::Database& meet, const common::MeetSettingsRecord& settings,
                                  const NumberingOptions& options)
{
    NumberingResult result;
    // A start number of 0 (or none) starts at 1.
    qint64 running = qMax<qint64>(options.startNumber - 1, 0);

    QString where;
    QVariantList params;
    if (options.gender == 1)
        where = QStringLiteral("WHERE ath_sex = 'F' ");
    else if (options.gender == 2)
        where = QStringLiteral("WHERE ath_sex = 'M' ");
    if (options.teamNo > 0) {
        where += where.isEmpty() ? QStringLiteral("WHERE ") : QStringLiteral("AND ");
        where += QStringLiteral("team_no = ? ");
        // The team is the one bound value; the gender conditions are fixed texts.
        params << options.teamNo;
    }
    QString order;
    if (options.byTeamByAth == 0)
        order = options.mastersByAgeGroup ? QStringLiteral("ORDER BY team_no, ath_sex, ath_age, last_name, first_name, initial")
                                          : QStringLiteral("ORDER BY team_no, ath_sex, last_name, first_name, initial");
    else
        order = options.mastersByAgeGroup ? QStringLiteral("ORDER BY ath_age, last_name, first_name, initial")
                                          : QStringLiteral("ORDER BY last_name, first_name, initial");
    // The walk below keeps pointers into this vector, so it must stay unchanged until the
    // numbering ends.
    const std::vector<db::Row> selection =
        meet.select(QStringLiteral("SELECT Ath_no, Ath_Sex, Ath_age, Team_no FROM athlete ") + where + order, params);

    // The rounds of the chosen day, with each event's number of rounds in column 9.
    common::GridArray dayList;
    if (options.day > 0) {
        // When no events are reported, the list is given a single row with event 0, so the loops
        // below still have a row to work on.
        if (!common::GetSessionEvents(meet, dayList, 0, options.day, settings)) {
            dayList.redim(1, 1, 0, 9);
            dayList.set(1, 0, QStringLiteral("0"));
        }
        // The copy makes room for column 9. An event that is not found leaves that column unset.
        common::GridArray widened(1, dayList.lastRow(), 0, 9);
        for (int r = dayList.firstRow(); r <= dayList.lastRow(); ++r) {
            for (int c = 0; c <= qMin(8, dayList.lastColumn()); ++c)
                widened.set(r, c, dayList.value(r, c));
            const auto event = meet.selectFirst(QStringLiteral("SELECT Event_rounds FROM Event WHERE Event_ptr = ?"),
                                                {dayList.text(r, 0).toLongLong()});
            if (event)
                widened.set(r, 9, event->toInt(QStringLiteral("Event_rounds")));
        }
        dayList = widened;
    }

    db::Transaction transaction(meet);
    // Clearing the whole selection first keeps its old numbers from counting as taken in the
    // search below. Athletes passed over later therefore end with 0. When a day is chosen, old
    // numbers stay and still count as taken.
    if (options.day == 0) {
        for (const db::Row& athlete : selection)
            meet.execute(QStringLiteral("UPDATE Athlete SET Comp_no = 0 WHERE Ath_no = ?"), {athlete.toLong(QStringLiteral("Ath_no"))});
    }
    if (options.zeroOut) {
        transaction.commit();
        return result;
    }

    // The walk: by team, the teams in name order (athletes of a missing team are passed over),
    // or every athlete of the selection in its order.
    std::vector<const db::Row*> walk;
    if (options.byTeamByAth == 0) {
        const std::vector<db::Row> teams = options.teamNo > 0
            ? meet.select(QStringLiteral("SELECT Team_no FROM team WHERE team_no = ?"), {options.teamNo})
            : meet.select(QStringLiteral("SELECT Team_no FROM team ORDER BY team_name"));
        for (const db::Row& team : teams) {
            const qint64 teamNo = team.toLong(QStringLiteral("Team_no"));
            // Within a team the order of the selection is kept; only the order of the teams comes
            // from their names.
            for (const db::Row& athlete : selection) {
                if (athlete.toLong(QStringLiteral("Team_no")) == teamNo)
                    walk.push_back(&athlete);
            }
        }
    } else {
        for (const db::Row& athlete : selection)
            walk.push_back(&athlete);
    }

    // Index 0 is unused, as mastersRow gives 1 to 15. Each counter starts just below the start
    // number.
    qint64 counters[16][2];
    for (auto& row : counters)
        row[0] = row[1] = running;
    for (const db::Row* athlete : walk) {
        const qint32 athNo = qint32(athlete->toLong(QStringLiteral("Ath_no")));
        // Both conditions come before any counter moves, so an athlete passed over uses up no
        // number.
        if (options.skipNoEntry && !common::HasLiveEntry(athNo, meet, settings))
            continue;
        if (options.day > 0 && !common::CompetesInListedRound(athNo, meet, dayList, settings))
            continue;
        const QString sex = athlete->text(QStringLiteral("Ath_Sex"));
        qint64 candidate = 0;
        if (options.masters) {
            const int row = mastersRow(athlete->toInt(QStringLiteral("Ath_age")));
            // Column 0 counts everyone when numbers are unique in the whole meet, and the men when
            // they are unique per sex; column 1 takes the rest. Per sex, a man and a woman of one
            // age group can thus both start at the same number.
            const int which = settings.compno_uniqueness == 0 || (settings.compno_uniqueness == 1 && sex == QLatin1String("M")) ? 0 : 1;
            // Age 42 is row 4 with base 40, so with start number 1 the first number is 40001, and
            // with start number 500 it is 40500.
            candidate = qint64(mastersBase(row)) * 1000 + ++counters[row][which];
        } else {
            candidate = running + 1;
        }
        if (settings.compno_uniqueness != 2) {
            const bool perSex = settings.compno_uniqueness == 1;
            // Tries upwards until a number is free. The queries see the numbers just written, so
            // if 40001 was taken and the first athlete got 40002, the next one starts at 40002 and
            // moves on to 40003.
            for (;;) {
                if (candidate > MaxNumber)
                    break;
                const auto held = perSex ? meet.selectFirst(QStringLiteral("SELECT Ath_no FROM Athlete WHERE Comp_no = ? AND Ath_Sex = ?"),
                                                            {candidate, sex})
                                         : meet.selectFirst(QStringLiteral("SELECT Ath_no FROM Athlete WHERE Comp_no = ?"), {candidate});
                if (!held)
                    break;
                ++candidate;
            }
        }
        // Tested outside the search as well, because with uniqueness 2 the loop does not run. The
        // exception skips the commit, which also covers the clearing done above.
        if (candidate > MaxNumber)
            throw errors::Error(errors::err::Overflow,
                                QStringLiteral("Competitor numbers would pass 2,147,483,647; no number was changed."));
        meet.execute(QStringLiteral("UPDATE Athlete SET Comp_no = ? WHERE Ath_no = ?"), {candidate, athNo});
        // Keeps any jump over taken numbers, so plain numbering goes on from the number really
        // assigned; Masters numbering goes by its counters instead.
        running = candidate;
        if (!result.assigned)
            result.first = candidate;
        result.assigned = true;
        result.last = candidate;
    }
    transaction.commit();
    return result;
}

} // namespace velmora::roster
