#pragma once

#include <QApplication>
#include <QTimer>

#include <functional>
#include <memory>

namespace velmora::test {

// Acts on the next modal dialog of type T as soon as it is showing (the modal loop is running).
template <class T>
void whenModal(std::function<void(T&)> act)
{
    auto* timer = new QTimer;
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
