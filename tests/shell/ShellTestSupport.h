#pragma once

#include "shell/screens/frmVelmora.h"
#include "support/TestFolders.h"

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

// A main window over the test's own folders, with a fresh shell state and no meet open.
class ShellTest : public FolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The log-in as a user types it: the row, the password and the open method (0 single,
    // 1 multi, 2 do not open).
    static void logInNext(int row, const QString& password, int method);
    // Creates a meet through File, Open / New, logging in as `row` with `method`.
    void createMeet(const QString& name, int row = 0, int method = 0);
    static void closeSession();

    std::unique_ptr<shell::frmVelmora> window;
    QString chosenFile;
    int programEnds = 0;
};

} // namespace velmora::test
