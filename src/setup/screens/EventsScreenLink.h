#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace velmora::setup {

// How the set-up screens open the screens of other areas (event editor, comments, lane
// orders, sub-events, reports, records, sessions, standards, re-number dialog, scoreboard
// request, help). The opener shows the named screen modally with the properties set and
// gives back what it answers (for example "LastEvtPtr" of the event editor, or "Accept" and
// "OffsetAmount" of the re-number dialog); nothing when that screen is not in the program
// yet, which the caller answers with the not-completed notice. The comments dialog takes
// "EventType" ("E" with "EventPtr", or "M" with the sub-event's "MultPtr") and "EventName".
using ScreenOpener = std::function<std::optional<QVariantMap>(const QString& screen, const QVariantMap& properties)>;

} // namespace velmora::setup
