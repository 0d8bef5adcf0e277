/*
 * Shows messages and questions as modal Qt boxes and turns the button pressed into an Answer.
 * Messages and button questions go through run(), which builds the box, blocks until it closes and
 * hands back the raw button code; text input uses QInputDialog instead, with the same caption and
 * line-break handling. Each box is parented to the window active at the moment of the call, and
 * nothing is kept between calls.
 */
#include "platform/ui/MessageBoxPrompt.h"

#include <QApplication>
#include <QInputDialog>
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

QString titleOrCaption(const QString& title) { return title.isEmpty() ? messageCaption() : title; }

// The program's multi-line messages break lines with a lone carriage return.
QString boxText(QString text)
{
    // The pairs must go first: with lone carriage returns replaced before them, "a\r\nb" would end
    // up with two line breaks instead of one.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

int run(const QString& text, const QString& title, Icon icon, QMessageBox::StandardButtons buttons,
        QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(boxIcon(icon), titleOrCaption(title), boxText(text), buttons, QApplication::activeWindow());
    box.setDefaultButton(defaultButton);
    return box.exec();
}

} // namespace

void MessageBoxPrompt::message(const QString& text, const QString& title, Icon icon)
{
    run(text, title, icon, QMessageBox::Ok, QMessageBox::Ok);
}

Answer MessageBoxPrompt::yesNo(const QString& text, const QString& title, Icon icon)
{
    const int result = run(text, title, icon, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    return result == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

Answer MessageBoxPrompt::yesNoCancel(const QString& text, const QString& title, Icon icon)
{
    const int result = run(text, title, icon, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                           QMessageBox::Yes);
    if (result == QMessageBox::Yes)
        return Answer::Yes;
    if (result == QMessageBox::No)
        return Answer::No;
    // Esc and the window's close button end here too, since Qt reports them as the Cancel button.
    return Answer::Cancel;
}

QString MessageBoxPrompt::input(const QString& text, const QString& title, const QString& defaultValue)
{
    bool ok = false;
    const QString value = QInputDialog::getText(QApplication::activeWindow(), titleOrCaption(title), boxText(text),
                                                QLineEdit::Normal, defaultValue, &ok);
    // An accepted but empty field also tests as empty, so a caller cannot tell it from Cancel with
    // isEmpty().
    return ok ? value : QString();
}

} // namespace velmora::ui
