/*
 * Shows ten coach names in a modal dialog and, on OK, passes them to SaveCoaches and back to the
 * team editor if one opened it. CalledFromAddEdit and NewTeam are set by the opener before
 * showFor; together with the shared AddingTeam flag they decide what fill shows and where OK
 * saves. Names move as CoachNames arrays whose index matches the order of the boxes.
 */
#include "roster/screens/frmTeamCoaches.h"

#include "common/screens/ScreenHelpers.h"
#include "database/MeetSession.h"
#include "database/session/ProgramSettings.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/ButtonRow.h"
#include "platform/ui/screens/Hourglass.h"
#include "roster/TeamCoaches.h"
#include "roster/TeamFlags.h"
#include "roster/TeamList.h"
#include "roster/screens/TeamScreens.h"
#include "roster/screens/frmTeamAddEdit.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora::roster {

frmTeamCoaches::frmTeamCoaches(TeamScreens& screens, QWidget* parent) : QDialog(parent), m_screens(screens)
{
    const ui::Hourglass hourglass;
    setObjectName(QStringLiteral("frmTeamCoaches"));
    setWindowTitle(QStringLiteral("Coaches"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    static const char* const labels[] = {"Head Coach :",        "Assistant Coach :",   "3rd Coach/Trainer :",
                                         "4th Coach/Trainer :", "5th Coach/Trainer :", "6th Coach/Trainer :",
                                         "7th Coach/Trainer :", "8th Coach/Trainer :", "9th Coach/Trainer :",
                                         "10th Coach/Trainer :"};
    // Object names count from 1 and m_boxes from 0, so txtCoach_1 is m_boxes[0]. The head and
    // assistant boxes take 25 characters, the other eight 30.
    for (int i = 0; i < 10; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtCoach_%1").arg(i + 1));
        box->setMaxLength(i < 2 ? 25 : 30);
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 18);
        box->installEventFilter(this);
        auto* label = new QLabel(QString::fromLatin1(labels[i]), this);
        label->setObjectName(QStringLiteral("lblCoach_%1").arg(i + 1));
        form->addRow(label, box);
        m_boxes << box;
    }
    layout->addLayout(form);
    const ui::OkCancelButtons buttons = ui::addOkCancelRow(layout, this, true);
    // Neither button is left as the default, so Enter in a box is free for eventFilter to
    // interpret.
    buttons.ok->setAutoDefault(false);
    buttons.ok->setDefault(false);
    buttons.cancel->setAutoDefault(false);
    connect(buttons.ok, &QPushButton::clicked, this, &frmTeamCoaches::cmdOk_Click);
    connect(buttons.cancel, &QPushButton::clicked, this, &frmTeamCoaches::cmdCancel_Click);
    adjustSize();
    common::PositionForm(this, 0.5, 0.5);
}

// Both pointers are borrowed for the time exec runs and may be null; the code below tests them
// before use.
int frmTeamCoaches::showFor(TeamList* list, frmTeamAddEdit* editor)
{
    m_list = list;
    m_editor = editor;
    const int result = exec();
    m_list = nullptr;
    m_editor = nullptr;
    return result;
}

void frmTeamCoaches::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    fill();
}

// Runs at each showing, so names left over from an earlier use are replaced. Without an editor, an
// empty set of names stands in for its boxes.
void frmTeamCoaches::fill()
{
    const CoachesMode mode = CoachesModeOf(m_screens.flags.AddingTeam, CalledFromAddEdit);
    const CoachNames editor = m_editor ? m_editor->coachBoxes() : CoachNames{};
    const CoachesView view = FillCoaches(mode, m_list ? m_list->current() : nullptr, editor, NewTeam);
    setWindowTitle(view.title);
    for (int i = 0; i < 10; ++i)
        m_boxes[i]->setText(view.boxes[size_t(i)]);
    m_boxes[0]->setFocus();
}

// Saves first and closes only on success. The mode is worked out again from the same flags that
// fill used.
void frmTeamCoaches::cmdOk_Click()
{
    const CoachesMode mode = CoachesModeOf(m_screens.flags.AddingTeam, CalledFromAddEdit);
    CoachNames boxes;
    for (int i = 0; i < 10; ++i)
        boxes[size_t(i)] = m_boxes[i]->text();
    CoachNames editor = m_editor ? m_editor->coachBoxes() : CoachNames{};
    try {
        // While adding from the editor there need not be a team row yet, so none is asked for. The
        // other modes need a current row, and the throw sends its absence through the same message
        // as a failed save.
        if (mode != CoachesMode::FromEditorAdding && (!m_list || !m_list->current()))
            throw db::Error(db::err::NoCurrentRecord, QStringLiteral("No current record."));
        SaveCoaches(mode, boxes, editor, m_screens.session.MeetDatabase(), m_list ? m_list->currentTeamNo() : 0);
        // The check above guarantees a list here; reloading makes its current row match what was
        // just saved.
        if (mode != CoachesMode::FromEditorAdding)
            m_list->reloadCurrent();
    } catch (const db::Error& e) {
        // The dialog stays open with the names as typed.
        m_screens.session.prompt().error(QStringLiteral("Error saving the coaches: ") + e.description());
        return;
    }
    // Boxes and editor take the names as SaveCoaches left them, and only after it succeeded, so a
    // failure changes neither.
    for (int i = 0; i < 10; ++i)
        m_boxes[i]->setText(boxes[size_t(i)]);
    if (m_editor)
        m_editor->setCoachBoxes(editor);
    accept();
}

void frmTeamCoaches::cmdCancel_Click()
{
    reject();
}

void frmTeamCoaches::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Escape || (event->key() == Qt::Key_C && mods == Qt::AltModifier)) {
        cmdCancel_Click();
        return;
    }
    // Plain Enter is swallowed here, so a key that did not come from a name box cannot close the
    // dialog by way of QDialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (mods == Qt::ControlModifier)
            cmdOk_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool frmTeamCoaches::eventFilter(QObject* watched, QEvent* event)
{
    // The cast gives null for anything but a line edit, and m_boxes holds no null, so other
    // widgets fall through to QDialog.
    if (event->type() == QEvent::KeyPress && m_boxes.contains(qobject_cast<QLineEdit*>(watched))) {
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Ctrl+Enter confirms whatever the setting; plain Enter moves to the next box when
            // EnterKeyMovesField is on and confirms when it is off.
            if (mods == Qt::ControlModifier || !m_screens.settings.EnterKeyMovesField)
                cmdOk_Click();
            else
                focusNextChild();
            return true;
        }
        if (key->key() == Qt::Key_Escape || (key->key() == Qt::Key_C && mods == Qt::AltModifier)) {
            cmdCancel_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velmora::roster
