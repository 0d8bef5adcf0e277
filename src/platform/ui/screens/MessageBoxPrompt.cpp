#include "platform/ui/screens/MessageBoxPrompt.h"

#include "platform/ui/screens/KeysTypedAhead.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace velmora::ui {

namespace {

QMessageBox::Icon boxIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

QString titleOrCaption(const QString& title, const QString& caption) { return title.isEmpty() ? caption : title; }

// The program's multi-line messages break lines with a lone carriage return.
QString boxText(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// What a window needs across to show its whole title beside the window manager's buttons.
int titleWidth(const QWidget& window)
{
    QFont titleFont = window.font();
    titleFont.setBold(true);
    return QFontMetrics(titleFont).horizontalAdvance(window.windowTitle()) + TitleBarButtonsWidth;
}

// A message box is as narrow as its text, and the window manager cuts a longer title short:
// the box is made wide enough for its title as well.
void keepTitleWhole(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const int width = titleWidth(box);
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

// The window a box belongs to: the prompt's owner while a screen has set one, else the active one.
QWidget* boxParent(const Prompt& prompt)
{
    if (auto* owner = qobject_cast<QWidget*>(prompt.owner()))
        return owner;
    return QApplication::activeWindow();
}

} // namespace

MessageBoxPrompt::MessageBoxPrompt() = default;
MessageBoxPrompt::~MessageBoxPrompt() = default;

void MessageBoxPrompt::watchKeys()
{
    if (!m_typedAhead)
        m_typedAhead = std::make_unique<KeysTypedAhead>();
}

int MessageBoxPrompt::exec(QDialog& box, QWidget* over)
{
    watchKeys();
    // Closed whatever way exec() ends, or the keyboard would stay held.
    struct Showing {
        KeysTypedAhead& keys;
        ~Showing() { keys.boxClosed(); }
    } showing{*m_typedAhead};
    m_typedAhead->boxShowing(&box, over);
    return box.exec();
}

bool MessageBoxPrompt::keysTypedOn() const
{
    return m_typedAhead && m_typedAhead->keysTypedOn();
}

void MessageBoxPrompt::onceKeysTypedOnHaveGone(QObject* context, std::function<void()> then)
{
    if (m_typedAhead)
        m_typedAhead->onceHeldKeysHaveGone(context, std::move(then));
    else if (context)
        then();
}

void MessageBoxPrompt::dropKeysTypedOn()
{
    if (m_typedAhead)
        m_typedAhead->dropKeysTypedOn();
}

int MessageBoxPrompt::run(const QString& text, const QString& title, Icon icon, QMessageBox::StandardButtons buttons,
                          QMessageBox::StandardButton defaultButton)
{
    QWidget* over = boxParent(*this);
    QMessageBox box(boxIcon(icon), titleOrCaption(title, caption()), boxText(text), buttons, over);
    box.setDefaultButton(defaultButton);
    // OK and Cancel carry an underlined letter, as Yes and No do, that Alt and it press.
    if (QAbstractButton* ok = box.button(QMessageBox::Ok))
        ok->setText(QStringLiteral("&OK"));
    if (QAbstractButton* cancel = box.button(QMessageBox::Cancel))
        cancel->setText(QStringLiteral("&Cancel"));
    keepTitleWhole(box);
    return exec(box, over);
}

void MessageBoxPrompt::message(const QString& text, const QString& title, Icon icon)
{
    run(text, title, icon, QMessageBox::Ok, QMessageBox::Ok);
}

Answer MessageBoxPrompt::yesNo(const QString& text, const QString& title, Icon icon)
{
    const int result = run(text, title, icon, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    return result == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

Answer MessageBoxPrompt::yesNoDefaultNo(const QString& text, const QString& title, Icon icon)
{
    const int result = run(text, title, icon, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return result == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

Answer MessageBoxPrompt::okCancel(const QString& text, const QString& title, Icon icon)
{
    const int result = run(text, title, icon, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
    return result == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
}

Answer MessageBoxPrompt::yesNoCancel(const QString& text, const QString& title, Icon icon)
{
    const int result = run(text, title, icon, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (result == QMessageBox::Yes)
        return Answer::Yes;
    if (result == QMessageBox::No)
        return Answer::No;
    return Answer::Cancel;
}

QString MessageBoxPrompt::input(const QString& text, const QString& title, const QString& defaultValue)
{
    QWidget* over = boxParent(*this);
    QInputDialog box(over);
    box.setWindowTitle(titleOrCaption(title, caption()));
    box.setLabelText(boxText(text));
    box.setTextValue(defaultValue);
    box.setOkButtonText(QStringLiteral("&OK"));
    box.setCancelButtonText(QStringLiteral("&Cancel"));
    // Its title whole, as the message boxes: the dialog takes the width of its text box.
    if (auto* edit = box.findChild<QLineEdit*>())
        edit->setMinimumWidth(titleWidth(box));
    return exec(box, over) == QDialog::Accepted ? box.textValue() : QString();
}

} // namespace velmora::ui
