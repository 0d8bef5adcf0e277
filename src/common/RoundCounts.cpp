#include "common/RoundCounts.h"

#include "platform/db/Database.h"

#include <algorithm>
#include <exception>

namespace velmora::common {

namespace {

using Rows = std::vector<db::Row>;

// The first row whose key field equals the key, in rows ordered by that field.
Rows::const_iterator firstWith(const Rows& rows, const QString& field, qint64 key)
{
    return std::lower_bound(rows.begin(), rows.end(), key, [&](const db::Row& row, qint64 k) {
        return row.toLong(field) < k;
    });
}

bool isLive(const db::Row& row)
{
    return !row.toBool(QStringLiteral("Scr_stat")) && !row.toBool(QStringLiteral("Alt_stat"));
}

} // namespace

bool CountRoundEntriesAndHeats(qint32& highestHeat, qint32& entryCount, qint32 eventPtr,
                               const QString& indRel, const QString& roundLetter, int rounds,
                               const std::vector<db::Row>& entryRows,
                               const std::vector<db::Row>& relayRows)
{
    highestHeat = 0;
    entryCount = 0;
    try {
        const Rows& rows = indRel == QLatin1String("R") ? relayRows : entryRows;
        const QString eventField = QStringLiteral("Event_ptr");
        auto it = firstWith(rows, eventField, eventPtr);
        if (it == rows.end() || it->toLong(eventField) != eventPtr)
            return false;
        for (; it != rows.end() && it->toLong(eventField) == eventPtr; ++it) {
            if (!isLive(*it))
                continue;
            if (roundLetter == QLatin1String("F")) {
                const int heat = it->toInt(QStringLiteral("Fin_heat"));
                if (rounds == 1 || heat > 0)
                    ++entryCount;
                highestHeat = std::max(highestHeat, qint32(heat));
            } else if (roundLetter == QLatin1String("P")) {
                ++entryCount;
                highestHeat = std::max(highestHeat, qint32(it->toInt(QStringLiteral("Pre_heat"))));
            } else if (roundLetter == QLatin1String("S") || roundLetter == QLatin1String("Q")) {
                const int heat = it->toInt(roundLetter == QLatin1String("S") ? QStringLiteral("Sem_heat")
                                                                             : QStringLiteral("Qtr_heat"));
                if (heat > 0) {
                    ++entryCount;
                    highestHeat = std::max(highestHeat, qint32(heat));
                }
            }
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool CountMultiEventEntriesAndHeats(qint32& highestHeat, qint32& entryCount, qint32 eventPtr,
                                    qint32 subEventPtr, const std::vector<db::Row>& multiEntryRows,
                                    const std::vector<db::Row>& entryRows)
{
    highestHeat = 0;
    entryCount = 0;
    try {
        const QString eventField = QStringLiteral("Event_ptr");
        auto it = firstWith(entryRows, eventField, eventPtr);
        if (it == entryRows.end() || it->toLong(eventField) != eventPtr)
            return false;
        for (; it != entryRows.end() && it->toLong(eventField) == eventPtr; ++it) {
            if (isLive(*it))
                ++entryCount;
        }
        if (entryCount == 0)
            return false;
        const QString multField = QStringLiteral("Mult_ptr");
        for (auto m = firstWith(multiEntryRows, multField, subEventPtr);
             m != multiEntryRows.end() && m->toLong(multField) == subEventPtr; ++m)
            highestHeat = std::max(highestHeat, qint32(m->toInt(QStringLiteral("Fin_heat"))));
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

} // namespace velmora::common
