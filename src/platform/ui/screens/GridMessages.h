#pragma once

#include <QPointer>

#include <deque>
#include <functional>

class QObject;

namespace velmora::ui {

// What a grid's handler leaves to be done once the event in progress has finished: the move to
// the next cell, a message, a cell opened again, rows reloaded. A key or click on the grid holds
// what it posts and delivers it as the last thing it does, so the key typed next acts on the grid
// as the message left it however fast it follows, keys already waiting in the queue included (a
// later turn of the event loop would come only after all of them); and nothing is delivered in
// the middle of the edit that posted it, not even while a message of its check shows. A message
// posted outside a key or click (a cell left for another window) is delivered on the event loop's
// next turn.
class GridMessages {
public:
    explicit GridMessages(QObject* context);
    GridMessages(const GridMessages&) = delete;
    GridMessages& operator=(const GridMessages&) = delete;

    void post(std::function<void()> action);

    // For as long as a key or click on the grid is being handled; a null grid holds nothing.
    class Holding {
    public:
        explicit Holding(GridMessages* messages);
        ~Holding();
        Holding(const Holding&) = delete;
        Holding& operator=(const Holding&) = delete;

    private:
        GridMessages* m_messages;
    };

private:
    // Runs what waits, in the order posted (and what those post in turn).
    void deliver();

    QPointer<QObject> m_context;
    std::deque<std::function<void()>> m_waiting;
    int m_holding = 0;
    bool m_scheduled = false;
};

} // namespace velmora::ui
