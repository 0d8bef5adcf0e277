/*
 * Runs a label screen as a modal dialog. showForm refreshes it through the derived Form_Activate
 * and then waits in exec, while the close box and reject lead to the derived cmdClose_Click.
 */
#include "labels/screens/LabelScreen.h"

#include "database/MeetSession.h"
#include "platform/ui/screens/Typing.h"
#include "reports/screens/ReportScreenKeys.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace velmora::labels {

LabelScreen::LabelScreen(database::MeetSession& session, reports::ReportPrintContext& printing, QWidget* parent)
    : QDialog(parent), m_session(session), m_printing(printing), m_typing(new ui::TypedForm(this, session.prompt()))
{
}

void LabelScreen::showForm()
{
    // Activation comes first because exec returns only after the screen is hidden.
    Form_Activate();
    exec();
}

void LabelScreen::reject()
{
    // The derived Close runs before QDialog::reject records the Rejected result.
    cmdClose_Click();
    QDialog::reject();
}

void LabelScreen::closeEvent(QCloseEvent* event)
{
    // The close box hides the screen like Close.
    event->ignore();
    reject();
}

void LabelScreen::keyPressEvent(QKeyEvent* event)
{
    if (m_eventList && reports::TakeEscape(event)) // Esc does not close a screen with an event list
        return;
    QDialog::keyPressEvent(event);
}

void LabelScreen::keyReleaseEvent(QKeyEvent* event)
{
    if (m_eventList && reports::ReportScreenKeyRelease(event, *m_eventList, [this] { cmdClose_Click(); }))
        return;
    QDialog::keyReleaseEvent(event);
}

void LabelScreen::openPreferences()
{
    if (m_openPreferences)
        m_openPreferences();
}

} // namespace velmora::labels
