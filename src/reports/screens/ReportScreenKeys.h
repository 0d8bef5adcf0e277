#pragma once

#include <functional>

class QEvent;
class QKeyEvent;

namespace velmora::common {
class TickGrid;
}

namespace velmora::reports {

// The keys every report screen with a session list and an event list answers alike.

// Escape never closes the screen: true when the key was taken.
bool TakeEscape(QKeyEvent* event);

// Ctrl+Enter makes the report (`ok`) whichever control has the focus: true when the key was taken.
bool TakeCtrlEnter(QKeyEvent* event, const std::function<void()>& ok);

// The screen's keys act on release: Alt+C closes (where no button of the screen has C as its
// letter, which closes it as the key goes down); Page Up, Page Down, Home and End move the event
// list whichever control has the focus. True when the key was taken.
bool ReportScreenKeyRelease(QKeyEvent* event, common::TickGrid& eventList, const std::function<void()>& close);

// The session list does not page: a key press of Page Up, Page Down, Home or End meant for it.
bool IsSessionListPageKey(const QEvent* event);

} // namespace velmora::reports
