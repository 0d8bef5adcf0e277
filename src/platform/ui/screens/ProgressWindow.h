#pragma once

#include <QDialog>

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

} // namespace velmora::ui
