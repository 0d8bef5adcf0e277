#include "platform/ui/screens/NoticeClosesScreens.h"

#include "platform/ui/OnceToldPrompt.h"
#include "platform/ui/screens/BusyWaitWindow.h"
#include "platform/ui/screens/ProgressWindow.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>

namespace velmora::ui {

namespace {

// Closed once the code that runs now (the failed read's screen, most often) has returned.
void closeSoon(QWidget* screen)
{
    QTimer::singleShot(0, screen, [screen] { screen->close(); });
}

} // namespace

NoticeClosesScreens::NoticeClosesScreens(OnceToldPrompt& prompt, QObject* parent) : QObject(parent), m_prompt(prompt)
{
    m_prompt.setNoticeSaid([] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (isScreen(window) && window->isVisible())
                closeSoon(window);
    });
}

NoticeClosesScreens::~NoticeClosesScreens()
{
    m_prompt.setNoticeSaid({});
}

bool NoticeClosesScreens::isScreen(const QWidget* window)
{
    return window && window->isWindow() && qobject_cast<const QDialog*>(window) && !qobject_cast<const QMessageBox*>(window)
           && !qobject_cast<const QInputDialog*>(window) && !qobject_cast<const QFileDialog*>(window)
           && !qobject_cast<const QProgressDialog*>(window) && !dynamic_cast<const ProgressWindow*>(window)
           && !dynamic_cast<const BusyWaitWindow*>(window);
}

bool NoticeClosesScreens::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* screen = static_cast<QWidget*>(watched);
        if (m_prompt.noticeTold() && isScreen(screen) && !screen->testAttribute(Qt::WA_DontShowOnScreen)) {
            // Sent before the window is put on the display: it never is. A window that came and
            // went at once could leave the display's keyboard on it, gone.
            screen->setAttribute(Qt::WA_DontShowOnScreen, true);
            QTimer::singleShot(0, screen, [screen] {
                screen->close();
                // A screen that would not close (a question answered Cancel) is not left shown
                // nowhere: it closes all the same.
                if (screen->isVisible())
                    screen->hide();
                screen->setAttribute(Qt::WA_DontShowOnScreen, false);
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace velmora::ui
