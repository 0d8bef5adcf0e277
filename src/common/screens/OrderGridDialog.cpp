/*
 * Builds the grid for a derived dialog and settles how the dialog closes. Cancel, Esc and Alt+C
 * run cmdCancel_Click, while the close box arrives in closeEvent; m_changed decides whether either
 * one asks, and m_closingByCode keeps closeEvent quiet once closeByCode has run. This class just
 * clears m_changed, so the derived dialog has to raise it when a value is stored.
 */
#include "common/screens/OrderGridDialog.h"

#include "common/screens/OrderGrid.h"
#include "platform/ui/Prompt.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::common {

OrderGridDialog::OrderGridDialog(db::Database& meet, ui::Prompt& prompt, const QString& name,
                                 const QString& gridName, const QString& closeQuestion, QWidget* parent)
    : QDialog(parent), m_meet(meet), m_prompt(prompt), m_closeQuestion(closeQuestion)
{
    setObjectName(name);
    setModal(true);
    m_layout = new QVBoxLayout(this);

    // Not added to m_layout here: the derived dialog places it among its other parts.
    m_top = new QWidget(this);
    m_top->setObjectName(QStringLiteral("vsTop"));
    auto* topLayout = new QVBoxLayout(m_top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    const OrderGrid grid = makeOrderGrid(m_top, gridName, prompt);
    m_grid = grid.view;
    m_model = grid.model;
    m_delegate = grid.delegate;
    topLayout->addWidget(m_grid);
}

QLabel* OrderGridDialog::newHelpLabel(QWidget* parent)
{
    auto* help = new QLabel(parent);
    help->setObjectName(QStringLiteral("pnlBottext"));
    help->setWordWrap(true);
    help->setFrameShape(QFrame::Panel);
    help->setFrameShadow(QFrame::Sunken);
    help->setMargin(4);
    return help;
}

void OrderGridDialog::startShowing()
{
    // Both matter when the same dialog is shown again: a leftover m_closingByCode would let the
    // close box drop changes unasked.
    m_changed = false;
    m_closingByCode = false;
}

void OrderGridDialog::closeByCode(int result)
{
    m_closingByCode = true;
    done(result);
}

void OrderGridDialog::cmdCancel_Click()
{
    // A value still being typed is no change until its cell is left: Cancel drops it.
    m_delegate->discardOpen();
    if (!m_changed) {
        closeByCode(QDialog::Rejected);
        return;
    }
    switch (m_prompt.yesNoCancel(QStringLiteral("Data has changed and has not been saved.\r\rSave Now ?"),
                                 m_prompt.caption())) {
    case ui::Answer::Yes:
        cmdOk_Click();
        break;
    case ui::Answer::No:
        closeByCode(QDialog::Rejected);
        break;
    default:
        break;
    }
}

void OrderGridDialog::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    // Taken before QDialog sees the key, as its own Esc handling would reject the dialog without
    // asking.
    if (event->key() == Qt::Key_Escape || (event->key() == Qt::Key_C && mods == Qt::AltModifier)) {
        cmdCancel_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void OrderGridDialog::closeEvent(QCloseEvent* event)
{
    if (!m_closingByCode)
        m_delegate->discardOpen();
    // Yes keeps the dialog open, so the closing question must be worded for that; any other answer
    // closes it and drops the changes.
    if (!m_closingByCode && m_changed && m_prompt.yesNo(m_closeQuestion, m_prompt.caption()) == ui::Answer::Yes) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace velmora::common
