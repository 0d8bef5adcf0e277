/*
 * Shows a wait that the caller runs itself, by calling step() again and again with the time waited
 * so far. No call says that the wait is over: each step that gets as far as the labels restarts a
 * timer, and once steps stop the timer hides the window. Cancel only sets a flag, which step()
 * reports as false.
 */
#include "platform/ui/screens/BusyWaitWindow.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora::ui {

BusyWaitWindow::BusyWaitWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("BusyWaitWindow"));
    setWindowTitle(QStringLiteral("VELMORA"));
    setWindowModality(Qt::ApplicationModal);
    setWindowFlag(Qt::WindowCloseButtonHint, false);

    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Waiting for another computer to finish its work on the meet:"), this);
    m_file = new QLabel(this);
    m_file->setObjectName(QStringLiteral("lblFile"));
    m_file->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = m_file->font();
    bold.setBold(true);
    m_file->setFont(bold);
    m_holders = new QLabel(this);
    m_holders->setObjectName(QStringLiteral("lblHolders"));
    m_holders->setWordWrap(true);
    m_waited = new QLabel(this);
    m_waited->setObjectName(QStringLiteral("lblWaited"));
    layout->addWidget(heading);
    layout->addWidget(m_file);
    layout->addSpacing(6);
    layout->addWidget(m_holders);
    layout->addWidget(m_waited);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cancel->setDefault(true);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    connect(m_cancel, &QPushButton::clicked, this, &BusyWaitWindow::cancel);

    // Steps come every few hundredths of a second; a pause of a quarter second ends the wait.
    m_over.setSingleShot(true);
    m_over.setInterval(250);
    connect(&m_over, &QTimer::timeout, this, &QWidget::hide);
}

bool BusyWaitWindow::step(const QString& path, const QStringList& holders, qint64 waitedMs)
{
    // Time running backwards marks a new wait: after a last step at 1200 ms, one at 0 clears an
    // old Cancel, while one at 1250 belongs to the same wait and still returns false.
    if (waitedMs < m_lastMs)
        m_cancelled = false; // a new wait
    m_lastMs = waitedMs;
    if (m_cancelled)
        return false;
    if (waitedMs < ShowAfterMs)
        return true; // most waits are over before anyone would notice
    if (!isVisible()) {
        show();
        raise();
    }
    m_file->setText(path);
    m_holders->setText(holders.isEmpty()
                           ? QStringLiteral("The meet is open on another computer.")
                           : QStringLiteral("The meet is open on: %1.").arg(holders.join(QLatin1String(", "))));
    // Whole seconds, rounded down but at least 1: 500 ms gives 1, 2700 ms gives 2.
    const qint64 seconds = qMax<qint64>(1, waitedMs / 1000);
    m_waited->setText((seconds == 1 ? QStringLiteral("Waited 1 second.") : QStringLiteral("Waited %1 seconds.").arg(seconds))
                      + QStringLiteral(" Cancel to stop; what you were doing is not saved."));
    // Restarted before events run, so a timeout left overdue by a slow step does not hide the
    // window here.
    m_over.start();
    // A click on Cancel is handled inside this call, so the flag has to be read again after it.
    QCoreApplication::processEvents();
    return !m_cancelled;
}

void BusyWaitWindow::cancel()
{
    m_cancelled = true;
    hide();
}

void BusyWaitWindow::reject()
{
    // QDialog also routes a close request here, so that stops the wait too.
    cancel();
}

} // namespace velmora::ui
