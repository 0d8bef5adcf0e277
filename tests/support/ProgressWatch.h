#pragma once

#include "platform/ui/screens/ProgressWindow.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>

namespace velmora::test {

// The progress window on the screen, if one is.
inline ui::ProgressWindow* shownProgressWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* progress = dynamic_cast<ui::ProgressWindow*>(w); progress && progress->isVisible())
            return progress;
    return nullptr;
}

// Watches the progress windows while a piece of work runs (it lets the window events run): every
// "heading|counter" a shown window had, in order, once each.
class ProgressWatch {
public:
    ProgressWatch()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (const ui::ProgressWindow* progress = shownProgressWindow()) {
                const QString text = progress->heading() + u'|' + progress->counter();
                if (!m_seen.contains(text))
                    m_seen << text;
            }
        });
        m_timer.start(0);
    }
    QStringList seen() const { return m_seen; }

private:
    QTimer m_timer;
    QStringList m_seen;
};

} // namespace velmora::test
