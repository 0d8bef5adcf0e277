/*
 * Gives the roster report dialogs their common frame and handles the keys and focus of their
 * controls in one event filter. buildFrame has to run before body, focusOk or showBusy is used,
 * since it creates the layout and the bar they work on. enterMovesOn and enterRuns only record a
 * control and install the filter; what Enter does is looked up when the key arrives. The surcharge
 * boxes at the end stand apart from the dialog and work on line edits the caller supplies.
 */
#include "reports/screens/RosterReportDialog.h"

#include "database/screens/Pickers.h"
#include "database/session/DivisionCache.h"
#include "platform/ui/screens/Hourglass.h"
#include "reports/EntriesReport.h"
#include "reports/screens/ReportScreenKeys.h"
#include "platform/ui/screens/Typing.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora::reports {

using namespace Qt::StringLiterals;

namespace {
bool isEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }
}

RosterReportDialog::RosterReportDialog(QWidget* parent) : OkCloseReportScreen(parent) {}

void RosterReportDialog::buildFrame(const QString& preferencesName)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(ui::twipsToPixels(90), ui::twipsToPixels(45), ui::twipsToPixels(90), ui::twipsToPixels(45));
    addReportMenus(this, outer, [this] { cmdCancel_Click(); }, [this] { showPreferences(); }, preferencesName);
    m_body = new QVBoxLayout;
    // The body has the only stretch given here, so it takes the spare height between the menu and
    // the bar.
    outer->addLayout(m_body, 1);

    m_bar = addOkCloseBar(this, outer);
    // The filter needs OK's own focus events to tell when the user moves there, and its key
    // presses for Ctrl+Enter.
    m_bar.ok->installEventFilter(this);
    connect(m_bar.ok, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(m_bar.cancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void RosterReportDialog::enterMovesOn(QWidget* control)
{
    m_movesOn.insert(control);
    control->installEventFilter(this);
}

void RosterReportDialog::enterRuns(QWidget* control, std::function<void()> action)
{
    // A second call for the same control replaces its action. Qt keeps a filter object once per
    // watched object, so the key is still handled once.
    m_runs.insert(control, std::move(action));
    control->installEventFilter(this);
}

void RosterReportDialog::focusOk()
{
    m_bar.ok->setFocus();
    m_okHasFocus = true;
    cmdOk_GotFocus();
}

void RosterReportDialog::cmdCancel_Click()
{
    // Hiding keeps the dialog and what was entered in its controls for the next time it is shown.
    hide();
}

void RosterReportDialog::showPreferences()
{
    // Without an opener nothing opens, yet Form_Activate still runs.
    if (m_openPreferences)
        m_openPreferences();
    // Back from the preferences the dialog is active again.
    Form_Activate();
}

void RosterReportDialog::fillDivisionsAndRegions(database::MeetSession& session)
{
    if (m_divisionsEnabled) {
        database::FillDivisionList(m_divisionList, session);
        database::FillDivisionCombo(this, m_divisionList);
    } else {
        m_division->clear();
    }
    database::FillRegionList(m_regionList, session);
    database::FillRegionCombo(this, m_regionList);
}

void RosterReportDialog::showBusy(const QString& caption)
{
    m_bar.showBusy(caption);
}

void RosterReportDialog::processEvents()
{
    // Lets waiting events through during a run: the repaint of the busy caption, but also clicks
    // and keys, so this dialog's slots can be entered before the call returns.
    QCoreApplication::processEvents();
}

bool RosterReportDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (TakeCtrlEnter(key, [this] { cmdOk_Click(); }))
            return true;
        if (isEnter(key) && key->modifiers() == Qt::NoModifier) {
            // The actions are looked up before the controls that move on, so a control registered
            // for both runs its action and keeps the focus.
            if (const auto run = m_runs.constFind(watched); run != m_runs.constEnd()) {
                (*run)();
                return true;
            }
            if (m_movesOn.contains(watched)) {
                focusNextChild();
                return true;
            }
        }
    } else if (event->type() == QEvent::FocusIn && watched == m_bar.ok && !m_okHasFocus) {
        // The user moving to OK; the window coming back to the front is no such move.
        m_okHasFocus = true;
        // The flag is set before the check runs: if the check shows a message box, the window
        // loses and regains activation, and the returning focus must not start the check again.
        cmdOk_GotFocus();
    } else if (event->type() == QEvent::FocusOut && watched == m_bar.ok) {
        // Switching to another window and back leaves the flag set, so the check does not repeat.
        // Tabbing from OK to another control clears it, and the next move to OK checks anew.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            m_okHasFocus = false;
    }
    // Focus events are passed on even after they were acted on, so the button still handles them
    // itself.
    return QDialog::eventFilter(watched, event);
}

bool CheckSurchargeBox(QLineEdit& box, const common::SystemFormats& formats, ui::Prompt& prompt)
{
    QString text = box.text().trimmed();
    qint64 amount = 0;
    // An unclear text stays in the box as typed, spaces included, for the user to correct.
    // Otherwise the box takes the text as it stands after the check, even when the amount is
    // refused.
    const SurchargeCheck check = CheckSurchargeText(text, formats, amount);
    if (check != SurchargeCheck::Unclear)
        box.setText(text);
    if (check == SurchargeCheck::Ok)
        return true;
    prompt.message(SurchargeCheckMessage(check));
    return false;
}

void SurchargeBoxes::showMeetAmounts(const common::MeetSettingsRecord& settings, const common::SystemFormats& formats)
{
    boxes[0]->setText(SurchargeText(settings.swimmer_surcharge, formats));
    boxes[1]->setText(SurchargeText(settings.team_surcharge, formats));
}

void SurchargeBoxes::checkAsLeft(ui::TypedForm& typing, database::MeetSession& session)
{
    // The check keeps the box pointer and a reference to the session, so both boxes must be set
    // before this call and the session must outlive the form typing.
    for (QLineEdit* box : boxes)
        typing.addField(box, [box, &session] { return CheckSurchargeBox(*box, session.services().formats(), session.prompt()); });
}

int SurchargeBoxes::indexOf(const QObject* control) const
{
    // Boxes not yet set are null, so without this test a null control would be taken for box 0.
    if (!control)
        return -1;
    return control == boxes[0] ? 0 : control == boxes[1] ? 1 : -1;
}

std::array<QString, 2> SurchargeBoxes::texts() const
{
    return {boxes[0]->text(), boxes[1]->text()};
}

} // namespace velmora::reports
