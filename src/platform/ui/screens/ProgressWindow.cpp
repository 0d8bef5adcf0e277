/*
 * Reports how far work has come while that work holds the GUI thread. The timed wrapper creates
 * its window only when a counter first comes due, then passes later counters to it.
 */
#include "platform/ui/screens/ProgressWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace velmora::ui {

ProgressWindow::ProgressWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ProgressWindow"));
    setWindowTitle(QStringLiteral("VELMORA"));
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setMinimumWidth(300);
    auto* layout = new QVBoxLayout(this);
    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("lblHeading"));
    QFont bold = m_heading->font();
    bold.setBold(true);
    m_heading->setFont(bold);
    m_counter = new QLabel(this);
    m_counter->setObjectName(QStringLiteral("lblCounter"));
    layout->addWidget(m_heading);
    layout->addWidget(m_counter);
}

void ProgressWindow::setHeading(const QString& text)
{
    m_heading->setText(text);
}

QString ProgressWindow::heading() const
{
    return m_heading->text();
}

void ProgressWindow::step(const QString& counter)
{
    m_counter->setText(counter);
    if (!isVisible()) {
        show();
        raise();
    }
    // Painting happens here, inside the caller's loop; input stays queued, but timers and other
    // events still run, so their handlers can be entered mid-work.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString ProgressWindow::counter() const
{
    return m_counter->text();
}

TimedProgress::TimedProgress(QString heading, QWidget* parent, qint64 firstMs)
    : m_heading(std::move(heading)), m_parent(parent), m_pump(firstMs)
{
    // The wait of firstMs counts from construction, not from the first step.
    m_pump.start();
}

TimedProgress::~TimedProgress()
{
    // Null if no counter came due or the window went with its parent; otherwise closing also
    // deletes it.
    if (m_window)
        m_window->close();
}

void TimedProgress::show(const QString& counter)
{
    // Without a QApplication no widget may be created, so console runs show nothing.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    if (!m_window) {
        m_window = new ProgressWindow(m_parent);
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        // A heading of only blanks, such as "  ", becomes "Printing"; others stay untrimmed.
        m_window->setHeading(m_heading.trimmed().isEmpty() ? QStringLiteral("Printing") : m_heading);
    }
    m_window->step(counter);
}

} // namespace velmora::ui
