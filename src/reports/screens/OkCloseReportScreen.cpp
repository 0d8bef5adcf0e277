/*
 * Gives Ctrl+Enter to the OK handler and the close box to the Close handler, leaving untaken keys
 * to QDialog.
 */
#include "reports/screens/OkCloseReportScreen.h"

#include "reports/screens/ReportScreenKeys.h"

#include <QKeyEvent>

namespace velmora::reports {

void OkCloseReportScreen::reject()
{
    // During a run the request is simply dropped.
    if (!running())
        cmdCancel_Click();
}

void OkCloseReportScreen::keyPressEvent(QKeyEvent* event)
{
    if (TakeEscape(event) || TakeCtrlEnter(event, [this] { cmdOk_Click(); }))
        return;
    QDialog::keyPressEvent(event);
}

} // namespace velmora::reports
