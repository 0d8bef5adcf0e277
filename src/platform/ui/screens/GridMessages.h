#pragma once

#include <QPointer>

#include <deque>
#include <functional>

class QObject;

namespace velmora::ui {

// What a grid's handler leaves to be done once the event in progress has finished: the move to
// the next cell, a message, a cell opened again, rows reloaded. The key that ended the edit
// delivers it as the last thing it does, so the key typed next acts on the grid as the message
// left it however fast it follows, keys already waiting in the queue included (a later turn of
// the event loop would come only after all of them). A message posted outside a key's handling
// (a click elsewhere ended the edit) is delivered on the event loop's next turn.
class GridMessages {
public:
    explicit GridMessages(QObject* context);
    GridMessages(const GridMessages&) = delete;
    GridMessages& operator=(const GridMessages&) = delete;

    void post(std::function<void()> action);
    // Runs what waits, in the order posted (and what those post in turn).
    void deliver();

private:
    QPointer<QObject> m_context;
    std::deque<std::function<void()>> m_waiting;
    bool m_scheduled = false;
};

} // namespace velmora::ui
