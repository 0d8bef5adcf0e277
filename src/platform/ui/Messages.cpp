/*
 * Queues messages and later replays them in order on a prompt.
 */
#include "platform/ui/Messages.h"

namespace velmora::ui {

void Messages::message(const QString& text, const QString& title, Icon icon)
{
    m_items.append({text, title, icon});
}

QStringList Messages::texts() const
{
    QStringList result;
    for (const Item& item : m_items)
        result.append(item.text);
    return result;
}

void Messages::show(Prompt& prompt)
{
    // The list is emptied before the first box opens, so a message added while one is showing
    // waits for the next show().
    const QList<Item> items = std::exchange(m_items, {});
    for (const Item& item : items)
        prompt.message(item.text, item.title, item.icon);
}

} // namespace velmora::ui
