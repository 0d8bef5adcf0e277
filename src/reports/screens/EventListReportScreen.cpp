/*
 * Tries the screen's own keys first and hands the rest to QDialog, and sends the close box through
 * the Close handler.
 */
#include "reports/screens/EventListReportScreen.h"

#include "reports/screens/ReportScreenKeys.h"

#include <QKeyEvent>

namespace velmora::reports {

// QDialog answers its close box by calling reject(), which would otherwise bypass
// cmdClose_Click().
void EventListReportScreen::reject()
{
    cmdClose_Click();
}

void EventListReportScreen::keyPressEvent(QKeyEvent* event)
{
    if (TakeEscape(event)) // Esc does not close the screen
        return;
    QDialog::keyPressEvent(event);
}

void EventListReportScreen::keyReleaseEvent(QKeyEvent* event)
{
    if (ReportScreenKeyRelease(event, *m_eventGrid, [this] { cmdClose_Click(); }))
        return;
    QDialog::keyReleaseEvent(event);
}

void EventListReportScreen::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // A resize can arrive before the controls exist.
    if (m_top)
        layOutPanels();
}

} // namespace velmora::reports
