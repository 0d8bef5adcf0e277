#pragma once

#include "common/EventList.h"
#include "common/GridArray.h"

#include <QHash>
#include <QString>
#include <QVariantList>

#include <optional>
#include <vector>

namespace velmora::db {
class Database;
class Row;
} // namespace velmora::db

namespace velmora::common {
class MeetServices;
}

namespace velmora::seeding {

// Columns of SeedRoundArray, the seeding menu's list of event rounds (rows 1 to n), which the
// seeding run reads too.
namespace seedcol {
enum : int {
    Seed = 0,         // Boolean: chosen for seeding
    EventNumber = 1,  // 12A, or the alternate number
    Round = 2,        // P, Q, S or F
    Status = 3,       // Un-Seeded, Seeded, Done, Scored
    Manual = 4,       // Boolean: seeded by hand (not Auto_seed)
    Title = 5,
    EventPtr = 6,     // "0" in the placeholder row
    Rounds = 7,
    Gender = 8,
    Distance = 9,
    KindCode = 10,
    IndRel = 11,
    EventStatus = 12,
    RoundStatus = 13, // N, S or D
    Lanes = 14,
    LaneOrder = 15,
    HeatOrder = 16,
    HeatsInFinal = 17,
    Entries = 18,
    Heats = 19,
    Selected = 20,    // Boolean: highlighted, chosen for Preview or Adjust
    Scored = 21,      // Boolean
    MultPtr = 22,     // "0" for an ordinary round
    SortKey = 23,
    Last = 23,
};
} // namespace seedcol

// What the menu's filter controls say.
struct SeedListFilters {
    enum Gender { Female = 1, Male = 2, Both = 3 };
    int gender = Both;
    QString lowAge = QStringLiteral("0");
    QString highAge = QStringLiteral("109");
    qint64 sessionPtr = 0; // 0: all events
    bool showUnSeeded = true;
    bool showSeeded = true;
    bool showDone = true;
};

// The event query of a build: the criteria are bound, never written into the text.
using SeedEventQuery = common::EventFilterQuery;
SeedEventQuery seedEventQuery(int gender, const QString& lowAge, const QString& highAge);

// The numeric value a box's text starts with (0 when it starts with none).
qint32 leadingNumber(const QString& text);

// Builds SeedRoundArray from the meet database. Each build reads the tables afresh.
class SeedRoundList {
public:
    SeedRoundList(db::Database& meet, const common::MeetServices& services);

    // Rebuilds `array` from the filters: all events in sort-key order, or the items of one
    // session in their order. An empty result is the one placeholder row.
    void BuildSeedRoundList(const SeedListFilters& filters, common::GridArray& array);

    // The rounds of one event that are listed, in the order P, Q, S, F.
    void AddEventRoundsToSeedList(qint32& rowCount, const QString& eventStatus, int rounds, qint32 subEventPtr,
                                  const QString& roundFilter);
    // One row, or none when the round is not the filter's.
    void AddSeedRoundRow(const QString& round, const QString& eventStatus, qint32& rowCount,
                         const QString& roundStatus, const QString& roundFilter, qint32 subEventPtr);

private:
    void readTables(qint64 sessionPtr);
    void writePlaceholder();

    db::Database& m_meet;
    const common::MeetServices& m_services;
    SeedListFilters m_filters;
    common::GridArray* m_array = nullptr;
    const db::Row* m_event = nullptr;
    const db::Row* m_subEvent = nullptr;
    std::vector<db::Row> m_entries;
    std::vector<db::Row> m_relays;
    std::vector<db::Row> m_multiEntries;
    std::vector<db::Row> m_items;
    QHash<QString, int> m_firstItem; // event, sub-event and round to its first session item
};

void writeSeedPlaceholderRow(common::GridArray& array);

} // namespace velmora::seeding
