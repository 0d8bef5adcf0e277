#include "platform/ui/screens/ProgressWindow.h"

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
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString ProgressWindow::counter() const
{
    return m_counter->text();
}

} // namespace velmora::ui
