/*
 * Counts an athlete's results, words the refusal or confirmation of a deletion, and carries out
 * the deletion or a mass scratch. DeleteAthlete does not look at results itself, so a caller must
 * test CountResults before it. Both database changes open their own transaction and commit once,
 * after their last statement.
 */
#include "roster/AthleteActions.h"

#include "common/AthleteLookups.h"
#include "common/MeetSettingsRecord.h"
#include "common/Names.h"
#include "common/TextHelpers.h"
#include "platform/db/Database.h"

namespace velmora::roster {

int CountResults(const std::vector<db::Row>& entries)
{
    int results = 0;
    for (const db::Row& entry : entries) {
        // An entry with both times counts once; a semi-final time or a status alone does not
        // count.
        if (entry.toDouble(QStringLiteral("Fin_Time")) > 0 || entry.toDouble(QStringLiteral("Pre_Time")) > 0)
            ++results;
    }
    return results;
}

QString DeleteRefusalText(int results)
{
    return QStringLiteral("Athlete has results entered in ") + QString::number(results) + QStringLiteral(" event")
        + (results > 1 ? QStringLiteral("s") : QString()) + QStringLiteral(", so deletion is not permitted !");
}

QString DeleteQuestionText(const QString& name, const QString& sex, int entries)
{
    if (entries == 0)
        return QStringLiteral("Delete ") + name + QStringLiteral(" ?");
    // Any value other than "F", including the "Z" of no athlete, gives "his".
    const QString pronoun = sex == QLatin1String("F") ? QStringLiteral("her") : QStringLiteral("his");
    return QStringLiteral("Delete ") + name + QStringLiteral(" and all ") + pronoun + QStringLiteral(" entries ?");
}

void DeleteAthlete(db::Database& meet, qint64 athNo)
{
    db::Transaction transaction(meet);
    // A table name cannot be a bound parameter, so it is put into the text from this fixed list;
    // only the number is bound.
    for (const char* table : {"entry", "relaynames", "entrymulti", "athlete", "cctime", "ccrank", "serieshoriz",
                              "seriesvertical"})
        meet.execute(QStringLiteral("DELETE FROM %1 WHERE ath_no = ?").arg(QString::fromLatin1(table)), {athNo});
    transaction.commit();
}

int ScratchAllEntries(db::Database& meet, qint64 athNo, const QSet<qint64>& listedEvents)
{
    const std::vector<db::Row> entries =
        meet.select(QStringLiteral("SELECT * FROM Entry WHERE Ath_no = ? ORDER BY Event_ptr"), {athNo});
    db::Transaction transaction(meet);
    int scratched = 0;
    for (const db::Row& entry : entries) {
        const qint64 eventPtr = entry.toLong(QStringLiteral("Event_ptr"));
        if (!listedEvents.contains(eventPtr) || entry.toBool(QStringLiteral("Scr_stat")))
            continue;
        // A status counts even without a time: Fin_Time 0 with a non-blank Pre_stat keeps the
        // entry, while a status of spaces does not.
        bool result = false;
        for (const char* round : {"Fin", "Pre", "Sem"}) {
            const QString prefix = QString::fromLatin1(round);
            if (entry.toDouble(prefix + QStringLiteral("_Time")) > 0
                || !common::TrimText(entry.text(prefix + QStringLiteral("_stat"))).isEmpty())
                result = true;
        }
        if (result)
            continue;
        // Adds up what each update returns, so skipped entries add nothing.
        scratched += meet.execute(QStringLiteral("UPDATE Entry SET Scr_stat = 1, Fin_heat = 0, Fin_lane = 0, Pre_heat = 0, "
                                                 "Pre_lane = 0, Sem_heat = 0, Sem_lane = 0 WHERE Ath_no = ? AND Event_ptr = ?"),
                                  {athNo, eventPtr});
    }
    transaction.commit();
    return scratched;
}

} // namespace velmora::roster
