#pragma once

#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"
#include "reports/LanguageLabels.h"

namespace velmora::reports {

// Adds the `evtcomm` row of an event (mult_ptr 0 or less) or of a combined-event sub-event to the
// report database, under rowKey: its comment lines trimmed, a single blank for a missing line,
// the sponsor label before line 1 when the event asks for it. `count` goes up by the number of
// lines that are not empty. False, quietly, when the event is not found; False after a message
// on an error.
bool WriteEventComments(db::Database& meet, db::Database& reports, qint64 event_ptr, int& count, qint64 rowKey,
                        qint64 mult_ptr, const MainLanguageLabels& labels, ui::Prompt& prompt);

// The same for an event, for callers without sub-events.
bool AddEventCommentRow(db::Database& meet, db::Database& reports, qint64 event_ptr, int& count, qint64 rowKey,
                        const MainLanguageLabels& labels, ui::Prompt& prompt);

} // namespace velmora::reports
