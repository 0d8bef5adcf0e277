#pragma once

#include "common/SystemFormats.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace velmora::database {
class MeetSession;
}
namespace velmora::db {
class Database;
class Row;
} // namespace velmora::db
namespace velmora::ui {
class Prompt;
}

namespace velmora::purge {

// What Set-up, Options, Global Changes sets on the ticked events.
enum class GlobalField {
    EntryFee,    // Entry_fee
    PrelimLanes, // Num_prelanes: lanes of the rounds before the final (a one-round event's only round)
    FinalLanes,  // Num_finlanes: lanes in the final
    LaneRule,    // Std_lanes of running events: 1 Standard Lanes ... 6 Waterfall Start
};

struct GlobalChange {
    GlobalField field = GlobalField::EntryFee;
    QString text;     // the fee or the number of lanes as typed
    int laneRule = 1; // the entry of the running events' lane-order list, from 1
};

// The value read from the text once it has passed its check.
struct GlobalValue {
    qint64 feeTenThousandths = 0;
    int lanes = 0;
    int laneRule = 0;
};

// Checks the typed value as the event editor checks its own boxes; false after its message.
// The fee is typed with the system's decimal mark.
bool CheckGlobalChange(const GlobalChange& change, const common::SystemFormats& formats, ui::Prompt& prompt,
                       GlobalValue& value);

struct GlobalChangeResult {
    int changed = 0;
    QStringList kept; // "12 Boys 100 Meter Dash - already seeded" for each event left as it was
};

// Sets the value on the events of the session's meet, in one transaction that reads each event's
// status, lock and lanes as it writes: an event already seeded, or locked by another user ("locked
// by Run1"; this user's own lock is no obstacle), keeps its lanes and lane order, a rule of the
// event editor that refuses the value for one event keeps that event as it was, and both are
// listed by `title`. A failure throws db::Error and changes nothing.
GlobalChangeResult ApplyGlobalChange(database::MeetSession& session, const GlobalChange& change,
                                     const GlobalValue& value, const std::vector<qint64>& eventPtrs,
                                     const std::function<QString(const db::Row& event)>& title);

// The screen's OK: refuses an empty choice and a bad value, frees the part of a lock's holder who
// is gone as the lock takers do (and says, once, a lock whose holder cannot be told), changes,
// and reports what changed and which events were kept. A database failure is reported and
// changes nothing. The number changed, or -1 after a refusal or a failure.
int GlobalChangeCommand(database::MeetSession& session, const GlobalChange& change,
                        const std::vector<qint64>& eventPtrs, const common::SystemFormats& formats,
                        ui::Prompt& prompt, const std::function<QString(const db::Row& event)>& title);

} // namespace velmora::purge
