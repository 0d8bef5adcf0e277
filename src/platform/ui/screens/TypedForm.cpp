#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Typing.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace velmora::ui {

TypedForm::TypedForm(QWidget* form, Prompt& prompt) : QObject(form), m_form(form), m_prompt(prompt)
{
}

void TypedForm::addField(QWidget* field, std::function<bool()> check, Entry entry)
{
    if (!field)
        return;
    m_fields.push_back({field, std::move(check), entry, textOf(field)});
    field->installEventFilter(this);
}

bool TypedForm::checks(const QWidget* field) const
{
    return std::any_of(m_fields.cbegin(), m_fields.cend(),
                       [field](const Field& f) { return f.widget == field && bool(f.check); });
}

TypedForm::Field* TypedForm::fieldOf(const QObject* widget)
{
    for (Field& field : m_fields)
        if (field.widget == widget)
            return &field;
    return nullptr;
}

QString TypedForm::textOf(const QWidget* widget)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return line->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->currentText();
    return {};
}

void TypedForm::setTextOf(QWidget* widget, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        line->setText(text);
        line->setModified(false);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentText(text);
    }
}

namespace {

// A box that takes only so many characters, or only those of its mask: once it holds them, a key
// typed where its cursor is goes nowhere, and only a selected text is typed over.
bool heldToItsLength(const QLineEdit& line)
{
    constexpr int NoLimit = 32767; // the toolkit's length of a box given none
    return line.maxLength() < NoLimit || !line.inputMask().isEmpty();
}

bool holdsItsLength(const QLineEdit& line)
{
    return !line.inputMask().isEmpty() || line.text().size() >= line.maxLength();
}

} // namespace

void TypedForm::ready(QWidget* widget)
{
    if (!widget || widget != m_readyPending)
        return;
    m_readyPending = nullptr;
    const Field* field = fieldOf(widget);
    auto* line = qobject_cast<QLineEdit*>(widget);
    if (!line) {
        if (auto* combo = qobject_cast<QComboBox*>(widget))
            line = combo->lineEdit();
    }
    if (!field || !line)
        return;
    // Reached by Tab or given back refused, a box held to its length has its text selected, so
    // that the keys typed next replace it; one whose cursor goes to its start has it selected
    // from its start also when clicked into full.
    const bool limited = heldToItsLength(*line);
    const bool whole = limited && (m_readyWhole || (field->entry == Entry::CursorAtStart && holdsItsLength(*line)));
    switch (field->entry) {
    case Entry::SelectAll:
        line->selectAll();
        break;
    case Entry::CursorAtStart:
        if (whole) {
            line->end(false);
            line->home(true);
        } else {
            line->setCursorPosition(0);
        }
        break;
    case Entry::AsIs:
        if (whole)
            line->selectAll();
        break;
    }
}

void TypedForm::shown(QWidget* widget)
{
    if (Field* field = fieldOf(widget))
        field->entryText = textOf(widget);
}

void TypedForm::refused(QWidget* widget)
{
    const QPointer<QWidget> correctIn = std::exchange(m_correctIn, nullptr);
    Field* field = fieldOf(widget);
    if (!field || !widget)
        return;
    if (m_prompt.keysTypedOn()) {
        // Typed on past the message, the keys were for the fields after it: this one is left as
        // it was when the keyboard came to it, and the keyboard stays where they were typed for.
        const QScopedValueRollback<bool> quiet(m_quiet, true);
        setTextOf(widget, field->entryText);
        return;
    }
    // Back to the field, its text as typed and selected, for correcting (or to the one the check
    // named for it).
    returnTo(correctIn ? correctIn.data() : widget);
}

void TypedForm::returnTo(QWidget* widget)
{
    if (!widget)
        return;
    // Keys typed on past the message that refused the form's OK were for what the OK was to bring
    // (the next athlete's form): none of them is typed into this one, and the official is told
    // how many were not used.
    m_prompt.dropKeysTypedOn();
    const QScopedValueRollback<bool> returning(m_returning, true);
    widget->setFocus(Qt::OtherFocusReason);
    m_readyPending = widget;
    m_readyWhole = true;
    ready(widget);
    // Once more as the focus has settled: a field refused as it was left drops its selection in
    // its own leaving, which comes after its check; keys already waiting find it readied first.
    m_readyPending = widget;
    m_readyWhole = true;
    QTimer::singleShot(0, this, [this, field = QPointer<QWidget>(widget)] { ready(field); });
}

bool TypedForm::checkNow(QWidget* widget)
{
    Field* field = fieldOf(widget);
    if (!field || !field->check || m_quiet || m_checking)
        return true;
    const QPointer<QWidget> guarded = field->widget;
    const QScopedValueRollback<bool> checking(m_checking, true);
    if (field->check()) {
        m_correctIn = nullptr;
        return true;
    }
    if (guarded)
        refused(guarded);
    return false;
}

void TypedForm::left(Field& field)
{
    if (!field.check || m_quiet || m_checking || !m_form->isVisible())
        return;
    const QPointer<QWidget> widget = field.widget;
    // The field the keyboard went to loses it again when the refused one takes it back: that is
    // no leaving of its own.
    const QScopedValueRollback<bool> checking(m_checking, true);
    if (!field.check() && widget)
        refused(widget);
    m_correctIn = nullptr;
}

bool TypedForm::eventFilter(QObject* watched, QEvent* event)
{
    Field* field = fieldOf(watched);
    if (!field)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool back = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
        // Back from a message or a list, or sent back by a refusal, the field is as the official
        // left it; one the keyboard reaches only as the message goes is entered now.
        if (m_returning || (back && field->widget == m_current)) {
            m_current = field->widget;
            break;
        }
        m_current = field->widget;
        field->entryText = textOf(field->widget);
        // Once it has taken the focus and a click on it has placed its cursor; at the latest as
        // the first key or the click reaches it, so keys already waiting type over it as keys
        // typed later do.
        m_readyPending = field->widget;
        m_readyWhole = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
        QTimer::singleShot(0, this, [this, widget = field->widget] { ready(widget); });
        break;
    }
    case QEvent::KeyPress:
    case QEvent::MouseButtonRelease:
        if (watched == m_readyPending)
            ready(m_readyPending);
        break;
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // A message box or a menu taking the keyboard is no leaving of the field.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (m_current == field->widget)
                m_current = nullptr;
            left(*field);
        }
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace velmora::ui
