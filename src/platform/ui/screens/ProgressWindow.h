#pragma once

#include "platform/ui/ProgressPump.h"

#include <QDialog>
#include <QPointer>

class QLabel;

namespace velmora::ui {

// A small window that says how far a long piece of work is: a heading and a counter line
// ("Page 12 of 263"). It is shown by the first step, and every step lets the program's windows
// repaint (the user's keys and clicks wait until the work is done), so neither this window nor
// the ones below it are left unpainted.
class ProgressWindow : public QDialog {
public:
    explicit ProgressWindow(QWidget* parent = nullptr);

    void setHeading(const QString& text);
    QString heading() const;
    // Shows the counter and lets the windows repaint.
    void step(const QString& counter);
    QString counter() const;

private:
    QLabel* m_heading = nullptr;
    QLabel* m_counter = nullptr;
};

// The progress of one piece of work: nothing while it is over within about half a second, then a
// progress window under `heading`, stepped at most every tenth of a second, closed when this goes.
class TimedProgress {
public:
    TimedProgress(QString heading, QWidget* parent, qint64 firstMs = ProgressPump::FirstMs);
    ~TimedProgress();
    TimedProgress(const TimedProgress&) = delete;
    TimedProgress& operator=(const TimedProgress&) = delete;

    // Shows `counter` when it is due; `counter` is only asked for then.
    template <typename Counter>
    void step(Counter&& counter)
    {
        if (m_pump.due())
            show(counter());
    }

private:
    void show(const QString& counter);

    QString m_heading;
    QPointer<QWidget> m_parent;
    ProgressPump m_pump;
    QPointer<ProgressWindow> m_window;
};

} // namespace velmora::ui
