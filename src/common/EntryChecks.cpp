#include "common/EntryChecks.h"

#include "common/GridArray.h"
#include "common/MeetSettingsRecord.h"
#include "common/SeedMarks.h"
#include "platform/db/Database.h"

#include <optional>
#include <vector>

namespace velmora::common {

namespace {

bool isLiveEntry(const db::Row& entry, const MeetSettingsRecord& settings)
{
    const bool scratched = entry.toBool(QStringLiteral("Scr_stat"));
    if (settings.use_declarationmethod)
        return entry.text(QStringLiteral("Dec_stat")) == QLatin1String("D") && !scratched;
    return !scratched;
}

bool isLiveRelay(const db::Row& relay, const MeetSettingsRecord& settings)
{
    // A declared relay team stays in even when scratched: the declaration decides.
    if (settings.use_declarationmethod)
        return relay.text(QStringLiteral("Dec_stat")) == QLatin1String("D");
    return !relay.toBool(QStringLiteral("Scr_stat"));
}

std::vector<db::Row> entriesOf(db::Database& meet, qint32 athNo)
{
    return meet.seekAll(QStringLiteral("Entry"), QStringLiteral("entathno"), {athNo});
}

// The live relay teams the athlete runs for, once per leg row (a team met through its
// preliminary and its final line-up comes twice).
std::vector<db::Row> liveRelaysOf(db::Database& meet, qint32 athNo, const MeetSettingsRecord& settings)
{
    std::vector<db::Row> relays;
    for (const db::Row& leg : meet.seekAll(QStringLiteral("RelayNames"), QStringLiteral("relathno"), {athNo})) {
        const std::optional<db::Row> relay = meet.seek(QStringLiteral("Relay"), QStringLiteral("relrelayno"),
                                                       {leg.toLong(QStringLiteral("Relay_no"))});
        if (relay && isLiveRelay(*relay, settings))
            relays.push_back(*relay);
    }
    return relays;
}

// Whether an entry or relay row takes part in a listed round of its event.
bool inListedRound(const db::Row& row, const GridArray& roundList)
{
    const qint64 eventPtr = row.toLong(QStringLiteral("Event_ptr"));
    bool picked = false;
    bool p = false, q = false, s = false, f = false;
    int roundCount = 0;
    for (int i = 1; i <= roundList.lastRow(); ++i) {
        if (roundList.value(i, 0).toLongLong() != eventPtr)
            continue;
        picked = true;
        const QString letter = roundList.text(i, 1);
        p = p || letter == QLatin1String("P");
        q = q || letter == QLatin1String("Q");
        s = s || letter == QLatin1String("S");
        f = f || letter == QLatin1String("F");
        roundCount = roundList.value(i, 9).toInt();
    }
    if (!picked)
        return false;
    if (p || (roundCount == 1 && f))
        return true;
    // A later round counts only once the athlete has been placed in it.
    const std::pair<bool, const char*> later[] = {{f, "F"}, {s, "S"}, {q, "Q"}};
    for (const auto& [listed, letter] : later) {
        if (!listed)
            continue;
        qint32 heat = 0;
        qint32 lane = 0;
        GetHeatLaneFields(row, heat, lane, roundCount, QLatin1String(letter));
        if (heat > 0 && lane > 0)
            return true;
    }
    return false;
}

} // namespace

bool HasLiveEntry(qint32 athNo, db::Database& meet, const MeetSettingsRecord& settings)
{
    for (const db::Row& entry : entriesOf(meet, athNo)) {
        if (isLiveEntry(entry, settings))
            return true;
    }
    return !liveRelaysOf(meet, athNo, settings).empty();
}

bool CompetesInListedRound(qint32 athNo, db::Database& meet, const GridArray& roundList,
                           const MeetSettingsRecord& settings)
{
    if (roundList.rowCount() == 0)
        return false;
    for (const db::Row& entry : entriesOf(meet, athNo)) {
        if (isLiveEntry(entry, settings) && inListedRound(entry, roundList))
            return true;
    }
    for (const db::Row& relay : liveRelaysOf(meet, athNo, settings)) {
        if (inListedRound(relay, roundList))
            return true;
    }
    return false;
}

} // namespace velmora::common
