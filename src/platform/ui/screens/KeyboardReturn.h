#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace velmora::ui {

// The keyboard goes back where the official left it. A desktop's window manager makes the window
// left behind active when a window closes; on a plain X or kiosk session nothing does, and the
// keys X still gives to that window (the one under the pointer) would reach no widget. Installed
// on the application, this hook does it once for every window:
// - a window the program opened closes while it is active: the window it returns to is made
//   active (an open modal window, else the window it was opened over, else the one active before
//   it, else the program's window that is still shown);
// - a widget holding an inactive window's keyboard is hidden (a cell editor closed by Enter): the
//   keyboard goes back to the nearest widget around it that takes it (the grid), as it does in an
//   active window, so the next key still lands.
class KeyboardReturn : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The window the keyboard returns to once `closing` has closed; null when none is shown.
    QWidget* windowReturnedTo(const QWidget* closing) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void windowHidden(QWidget* window);
    void widgetHidden(QWidget* widget);

    // The windows in the order they were last active, the latest last.
    QList<QPointer<QWidget>> m_activated;
};

} // namespace velmora::ui
