/*
 * Runs the shared behaviour of dialogs built around one tick list (loading under the wait pointer,
 * list keys, closing), and needs the derived dialog to hand over its list before it loads, as
 * loadTickList uses it unchecked.
 */
#include "interchange/screens/TickListDialog.h"

#include "common/screens/TickGrid.h"
#include "platform/errors/Error.h"
#include "platform/errors/WriteRefusal.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Hourglass.h"

#include <QKeyEvent>
#include <QLabel>

namespace velmora::interchange {

using namespace Qt::StringLiterals;

TickListDialog::TickListDialog(bool escapeCloses, QWidget* parent) : QDialog(parent), m_escapeCloses(escapeCloses) {}

void TickListDialog::reject()
{
    // closeDialog has to end in QDialog::reject() by name: a plain reject() there would come back
    // to this override and call closeDialog again without end.
    closeDialog();
}

void TickListDialog::loadTickList(ui::Prompt& prompt, const std::function<void()>& load,
                                  const std::function<void()>& empty, const QString& title)
{
    QString error;
    {
        // The inner block destroys this before the prompt opens, so the reason has to be carried
        // out of it in `error`.
        const ui::Hourglass busy;
        try {
            load();
        } catch (const errors::Error& e) {
            error = e.text();
            empty();
        }
    }
    m_list->rebind();
    if (!error.isEmpty())
        prompt.error(u"Error: "_s + errors::failureOfCommand(title, error), title);
}

void TickListDialog::keyPressEvent(QKeyEvent* event)
{
    if (m_list && m_list->takeDialogKey(event, m_escapeCloses))
        return;
    QDialog::keyPressEvent(event);
}

QLabel* makeNotesPanel(QWidget* parent)
{
    auto* notes = new QLabel(parent);
    notes->setObjectName(u"pnlBottom"_s);
    notes->setFrameShape(QFrame::StyledPanel);
    notes->setWordWrap(true);
    notes->setMargin(ui::twipsToPixels(60));
    return notes;
}

} // namespace velmora::interchange
