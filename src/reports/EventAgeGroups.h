#pragma once

#include "common/MeetSettingsRecord.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"
#include "common/GridArray.h"

#include <QHash>
#include <QList>

#include <optional>

namespace velmora::reports {

// The Multiage rows of every event of the meet, read in one pass, for a screen or report that
// looks up the groups of many events: each event's rows in the order a look-up by that event
// reads them. An error of the read is kept and told by each look-up, as its own query would.
class StoredAgeGroups {
public:
    static StoredAgeGroups read(db::Database& meet);

private:
    friend bool LoadEventAgeGroups(db::Database&, common::GridArray&, qint64, const common::MeetSettingsRecord&,
                                   ui::Prompt&, const StoredAgeGroups*);
    struct Group {
        std::optional<int> low;  // nullopt: a Null age
        std::optional<int> high;
    };
    QHash<qint64, QList<Group>> m_byEvent;
    std::optional<QString> m_error;
};

// EventAgeGroupArray of one event: rows from 1, columns 0 low age, 1 high age and 2 the key of
// both ages as three digits each, sorted by the key. An event of a Masters meet open to ages 0 to
// 109 gets the fixed Masters bands (individual) or one group per relay age; any other event its
// Multiage rows (from `stored` when given, else read). False, quietly, when there are none; False
// after a message on an error.
bool LoadEventAgeGroups(db::Database& meet, common::GridArray& groups, qint64 event_ptr, const common::MeetSettingsRecord& settings,
                        ui::Prompt& prompt, const StoredAgeGroups* stored = nullptr);

} // namespace velmora::reports
