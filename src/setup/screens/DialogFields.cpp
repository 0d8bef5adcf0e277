/*
 * Turns key presses, focus changes and OK into the storing and closing of small dialogs of typed
 * values. OkCancelFieldDialog filters the events of each box given to addBox, so Enter reaches
 * eventFilter before the box and goes through handleFieldEvent to the derived cmdOk_Click or to
 * the next field. That method ends in storeAndAccept, which closes the dialog only when the store
 * succeeds. The free functions build the button bars and captioned rows.
 */
#include "setup/screens/DialogFields.h"

#include "common/screens/ScreenHelpers.h"
#include "platform/ui/screens/ButtonRow.h"
#include "platform/ui/screens/Hourglass.h"
#include "platform/ui/screens/Typing.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace velmora::setup {

void capitalizeAsTyped(QLineEdit* box)
{
    // textEdited fires for the user's edits only, so the setText below does not call this handler
    // again, and text set by the program keeps its case.
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
        const QString upper = text.toUpper();
        if (upper == text)
            return;
        // setText moves the cursor to the end. After a "b" typed between "A" and "C" it stood at
        // 2; unless it is put back, the next letter would land after the "C".
        const int cursor = box->cursorPosition();
        box->setText(upper);
        box->setCursorPosition(cursor);
    });
}

bool handleFieldEvent(QWidget* dialog, QObject* watched, QEvent* event, bool enterMovesField,
                      const std::function<void()>& ok)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box || event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    if (enterMovesField) {
        QWidget* next = box->nextInFocusChain();
        // The focus chain is a ring: coming back to the box ends the search when no other widget
        // of this dialog can take the focus, and the keyboard then stays in the box.
        while (next && next != box && (!next->isVisible() || !next->isEnabled() || next->focusPolicy() == Qt::NoFocus
                                       || next->window() != dialog))
            next = next->nextInFocusChain();
        if (next)
            next->setFocus(Qt::TabFocusReason);
    } else {
        ok();
    }
    return true;
}

OkCancelBar addOkCancelBar(QWidget* dialog, QBoxLayout* layout, const QString& cancelCaption)
{
    auto* bar = new QWidget(dialog);
    bar->setObjectName(QStringLiteral("vsBottBott"));
    bar->setFixedHeight(ui::twipsToPixels(480));
    auto* ok = new QPushButton(QStringLiteral("&OK"), bar);
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(cancelCaption, bar);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setAutoDefault(false);
    layout->addWidget(bar);
    return {ok, cancel};
}

CaptionedBox addCaptionedBoxRow(QWidget* parent, QBoxLayout* layout, const QString& caption, const QString& labelName,
                                const QString& boxName, int maxLength)
{
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(caption, parent);
    label->setObjectName(labelName);
    auto* box = new QLineEdit(parent);
    box->setObjectName(boxName);
    box->setMaxLength(maxLength);
    row->addWidget(label);
    row->addWidget(box);
    row->addStretch();
    layout->addLayout(row);
    return {label, box};
}

CentredOkCancel addCentredOkCancel(QWidget* dialog, QBoxLayout* layout, const QString& barName)
{
    auto* bar = new QWidget(dialog);
    bar->setObjectName(barName);
    auto* barLayout = new QHBoxLayout(bar);
    const QList<QPushButton*> buttons = ui::addButtonRow(barLayout, bar,
                                                         {{QStringLiteral("cmdOk"), QStringLiteral("&OK")},
                                                          {QStringLiteral("cmdCancel"), QStringLiteral("&Cancel")}},
                                                         true);
    for (QPushButton* button : buttons)
        button->setAutoDefault(false);
    layout->addWidget(bar);
    return {bar, barLayout, buttons[0], buttons[1]};
}

// Named objects, because the constructor keeps a reference to the flag: a temporary bool passed
// there would be gone by the next Enter.
const bool OkCancelFieldDialog::EnterRunsOk = false;
const bool OkCancelFieldDialog::EnterMovesOn = true;

OkCancelFieldDialog::OkCancelFieldDialog(const bool& enterMovesField, ui::Prompt& prompt, QWidget* parent)
    : OkCancelDialog(parent), m_enterMovesField(enterMovesField), m_typing(new ui::TypedForm(this, prompt))
{
}

void OkCancelFieldDialog::addBox(QLineEdit* box, std::function<bool()> check)
{
    box->installEventFilter(this);
    m_typing->addField(box, std::move(check));
    m_boxes << box;
}

bool OkCancelFieldDialog::storeAndAccept()
{
    // The box the keyboard was in: OK's letter leaves it there; a click on OK took it away, and
    // a refused write gives it back all the same.
    QWidget* focus = QApplication::focusWidget();
    QLineEdit* box = m_boxes.contains(focus) ? static_cast<QLineEdit*>(focus) : m_lastBox.data();
    // Reached with no box when the focus is elsewhere and no box has had it yet; the first enabled
    // box that is not hidden is taken then.
    for (QLineEdit* shown : std::as_const(m_boxes))
        if (!box && shown->isVisibleTo(this) && shown->isEnabled())
            box = shown;
    // Cleared before each try, so that only a refusedIn() call made during this store counts.
    m_refusedIn = nullptr;
    if (!ui::StoreByButton(*m_typing, box, store)) {
        if (m_refusedIn && m_refusedIn != box)
            m_typing->returnTo(m_refusedIn);
        return false;
    }
    accept();
    return true;
}

bool OkCancelFieldDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Only noted, not consumed: the event goes on to the base filter and the box gains the focus
    // as usual.
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(watched); box && m_boxes.contains(box))
            m_lastBox = box;
    if (handleFieldEvent(this, watched, event, m_enterMovesField, [this] { cmdOk_Click(); }))
        return true;
    return OkCancelDialog::eventFilter(watched, event);
}

void OkCancelDialog::resizeEvent(QResizeEvent* event)
{
    // addOkCancelBar gives its bar no layout, so Qt does not move the buttons when the width
    // changes; the call below does.
    QDialog::resizeEvent(event);
    common::LayoutOkCancel(this);
}

void OkCancelDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    common::LayoutOkCancel(this);
}

} // namespace velmora::setup
