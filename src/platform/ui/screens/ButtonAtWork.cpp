#include "platform/ui/screens/ButtonAtWork.h"

#include <QAbstractButton>
#include <QColor>
#include <QPalette>
#include <QVariant>

namespace velmora::ui {

namespace {

// Where a button at work keeps the caption it was made with.
constexpr const char* MadeCaption = "captionAsMade";

} // namespace

void showAtWork(QAbstractButton& button, const QString& caption)
{
    // A work begun while another is still at it (a second click) keeps the first one's caption.
    if (!button.property(MadeCaption).isValid())
        button.setProperty(MadeCaption, button.text());
    button.setText(caption);
    QPalette dark = button.palette();
    dark.setColor(QPalette::ButtonText, QColor(128, 0, 0));
    button.setPalette(dark);
    button.repaint();
}

void showDone(QAbstractButton& button)
{
    const QVariant made = button.property(MadeCaption);
    if (!made.isValid())
        return;
    button.setText(made.toString());
    button.setProperty(MadeCaption, QVariant());
    // The colours of the window around it again.
    button.setPalette(QPalette());
    button.repaint();
}

ButtonAtWork::ButtonAtWork(QAbstractButton* button, const QString& caption) : m_button(button)
{
    if (m_button)
        showAtWork(*m_button, caption);
}

ButtonAtWork::~ButtonAtWork()
{
    if (m_button)
        showDone(*m_button);
}

} // namespace velmora::ui
