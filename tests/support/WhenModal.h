#pragma once

#include <QApplication>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace velmora::test {

// The actions still waiting for their dialog.
inline QList<QPointer<QTimer>>& pendingModalActions()
{
    static QList<QPointer<QTimer>> pending;
    return pending;
}

// Drops the actions whose dialog never came: a test that ends must not leave one waiting for
// the next test's dialog.
inline void cancelPendingModalActions()
{
    for (const QPointer<QTimer>& timer : pendingModalActions())
        delete timer.data();
    pendingModalActions().clear();
}

// Acts on the next modal dialog of type T as soon as it is showing (the modal loop is running).
template <class T>
void whenModal(std::function<void(T&)> act)
{
    auto* timer = new QTimer;
    pendingModalActions().removeAll(nullptr);
    pendingModalActions().append(timer);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, act, tries] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            const QPointer<QDialog> shown(qobject_cast<QDialog*>(dialog));
            act(*dialog);
            // A fatal failure returns from the act with the dialog still up: it is ended, so that
            // the test stops on its failure instead of waiting for an answer that never comes.
            if (::testing::Test::HasFatalFailure() && shown && shown->isVisible())
                shown->done(QDialog::Rejected);
        } else if (++*tries > 500) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(10);
}

// Waits, as someone at the keyboard does, until what is typed goes to `widget`: its window has
// the keyboard and the widget the focus (a window shown under load takes a moment to get it).
// False when that never comes.
inline bool keyboardReaches(const QWidget* widget, int timeoutMs = 5000)
{
    return QTest::qWaitFor([widget] { return QApplication::focusWidget() == widget; }, timeoutMs);
}

// The same for any widget of `window`.
inline bool keyboardIn(const QWidget* window, int timeoutMs = 5000)
{
    return QTest::qWaitFor(
        [window] {
            const QWidget* focus = QApplication::focusWidget();
            return focus && focus->window() == window;
        },
        timeoutMs);
}

} // namespace velmora::test
