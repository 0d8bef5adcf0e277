#pragma once

// The keys of a screen that lists rows to add and edit (events, teams): F3 adds, Esc and Alt+C
// close, F1 opens the help and Ctrl+F1 the scoreboard control screen, Home and End go to the
// first and the last row. The screen's keyPressEvent hands its keys here first.

#include <QString>

#include <functional>

class QKeyEvent;

namespace velmora::common {

struct ListScreenKeys {
    std::function<void()> add;
    std::function<void()> close;
    std::function<void()> first;
    std::function<void()> last;
    std::function<void(const QString& screen)> open; // "ShowHelpFile" or "frmScbdCtrlF1"
};

// True when the key was one of them; its step has then run.
bool HandleListScreenKey(const QKeyEvent* event, const ListScreenKeys& keys);

} // namespace velmora::common
