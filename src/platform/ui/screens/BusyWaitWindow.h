#pragma once

#include <QDialog>
#include <QStringList>
#include <QTimer>

class QLabel;
class QPushButton;

namespace velmora::ui {

// Shown while the program waits for another computer's lock on a shared file: which file,
// who else has it open, how long the wait has lasted, and Cancel. It appears only once a wait
// has lasted a moment, keeps the program's windows painted while the wait lasts (input goes
// to this window alone) and goes away by itself when the wait is over.
class BusyWaitWindow : public QDialog {
public:
    explicit BusyWaitWindow(QWidget* parent = nullptr);

    // One step of a wait. True to go on waiting; False once Cancel has been pressed.
    bool step(const QString& path, const QStringList& holders, qint64 waitedMs);

    static constexpr qint64 ShowAfterMs = 500;

protected:
    void reject() override; // Escape cancels as the button does

private:
    void cancel();

    QLabel* m_file = nullptr;
    QLabel* m_holders = nullptr;
    QLabel* m_waited = nullptr;
    QPushButton* m_cancel = nullptr;
    QTimer m_over; // no step for a while: the wait is over
    bool m_cancelled = false;
    qint64 m_lastMs = 0;
};

} // namespace velmora::ui
