/*
 * Gives small dialogs their common keys, their OK and Cancel row and a way to end by hiding.
 * HandleDialogKey decides nothing beyond which callback to run; keys it returns false for go on as
 * usual.
 */
#include "roster/screens/DialogKeys.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

namespace velmora::roster {

bool HandleDialogKey(QEvent* event, bool enterMovesField, const std::function<void()>& ok,
                     const std::function<void()>& cancel, const std::function<void()>& next)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // KeypadModifier is masked out, so Ctrl with the keypad's Enter still equals ControlModifier.
    const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (key->key() == Qt::Key_Escape || (key->key() == Qt::Key_C && mods == Qt::AltModifier)) {
        cancel();
        return true;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (mods == Qt::ControlModifier || !enterMovesField)
            ok();
        else
            next();
        return true;
    }
    return false;
}

OkCancelButtons AddOkCancelRow(QWidget* dialog, QBoxLayout* layout)
{
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    auto* ok = new QPushButton(QStringLiteral("&OK"), dialog);
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), dialog);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setAutoDefault(false);
    bar->addWidget(ok);
    bar->addWidget(cancel);
    bar->addStretch();
    layout->addLayout(bar);
    return {ok, cancel};
}

void HidingAnswerDialog::answer(bool accepted)
{
    hide();
    // Sets the result and lets a modal exec() return.
    QDialog::done(accepted ? QDialog::Accepted : QDialog::Rejected);
}

void HidingAnswerDialog::reject()
{
    // QDialog also comes here when its window is closed. The base reject is not called, so the
    // dialog stays up unless cmdCancel_Click ends it through answer().
    cmdCancel_Click();
}

} // namespace velmora::roster
