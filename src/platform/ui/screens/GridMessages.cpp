/*
 * Queues actions and runs them when the outermost Holding ends or, with none alive, from a zero
 * timer.
 */
#include "platform/ui/screens/GridMessages.h"

#include <QTimer>

namespace velmora::ui {

GridMessages::GridMessages(QObject* context) : m_context(context)
{
}

void GridMessages::post(std::function<void()> action)
{
    m_waiting.push_back(std::move(action));
    if (m_holding > 0 || m_scheduled || !m_context)
        return;
    m_scheduled = true;
    // Bound to the context, which owns this: never run once it has gone.
    QTimer::singleShot(0, m_context, [this] {
        m_scheduled = false;
        // A hold begun before the timer fired keeps the queue; its destructor delivers instead.
        if (m_holding == 0)
            deliver();
    });
}

void GridMessages::deliver()
{
    while (!m_waiting.empty()) {
        // Taken off the queue before it runs, since the action may end a Holding that re-enters
        // this loop.
        const std::function<void()> action = std::move(m_waiting.front());
        m_waiting.pop_front();
        action();
    }
}

GridMessages::Holding::Holding(GridMessages* messages) : m_messages(messages)
{
    if (m_messages)
        ++m_messages->m_holding;
}

GridMessages::Holding::~Holding()
{
    if (m_messages && --m_messages->m_holding == 0)
        m_messages->deliver();
}

} // namespace velmora::ui
