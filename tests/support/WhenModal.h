#pragma once

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QTimer>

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
            act(*dialog);
        } else if (++*tries > 500) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(10);
}

} // namespace velmora::test
