/*
 * Shows a small dialog with one report choice and runs the entries and declarations statistics
 * from it. OK, Enter and Ctrl+Enter all lead to cmdOk_Click, which fills the inputs and hands them
 * to m_run. The form lends itself to the run for its busy caption and event processing, so its
 * handlers must expect to be called while a report is still being made.
 */
#include "reports/screens/frmRptAdmin.h"

#include "common/screens/ScreenHelpers.h"
#include "database/MeetSession.h"
#include "platform/ui/screens/Hourglass.h"
#include "reports/screens/DialogBottomBar.h"
#include "reports/screens/ReportScreenKeys.h"
#include "reports/screens/ReportScreenParts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmora::reports {

using namespace Qt::StringLiterals;

frmRptAdmin::frmRptAdmin(database::MeetSession& session, ReportPrintContext& printing, QWidget* parent)
    : QDialog(parent), m_session(session), m_printing(printing)
{
    setObjectName(u"frmRptAdmin"_s);
    setWindowTitle(u"Administrative"_s);
    auto* outer = new QVBoxLayout(this);
    auto* top = new QGroupBox(this);
    top->setObjectName(u"vsTop"_s);
    auto* topLayout = new QVBoxLayout(top);
    m_choice = new QRadioButton(u"Entries / Declarations Statistics"_s, top);
    m_choice->setObjectName(u"optChoice0"_s);
    m_choice->setChecked(true);
    topLayout->addWidget(m_choice);
    outer->addWidget(top);

    m_bar = addDialogBottomBar(this, outer, u"&Close"_s);
    connect(m_bar.ok, &QPushButton::clicked, this, &frmRptAdmin::cmdOk_Click);
    connect(m_bar.cancel, &QPushButton::clicked, this, &frmRptAdmin::cmdCancel_Click);
    // At least 4800 twips wide, which is 3 1/3 inches, and as high as the contents ask.
    resize(std::max(sizeHint().width(), ui::twipsToPixels(4800)), sizeHint().height());
    common::PositionForm(this, 0.5, 0.25);
}

void frmRptAdmin::showForm()
{
    m_choice->setFocus();
    exec();
}

// Checks for a run in progress first, since processEvents can deliver another click or key while
// one is going. The inputs are gathered only once the report database is open, and the outcome is
// kept for lastOutcome().
void frmRptAdmin::cmdOk_Click()
{
    if (m_run.running())
        return;
    if (!ReportDatabaseOpen(m_printing, m_session.prompt()))
        return;
    AdminReportInputs in;
    FillReportRunInputs(in, m_session, m_printing, m_control, *this, pdfFile);
    m_lastOutcome = m_run.cmdOk_Click(in);
}

void frmRptAdmin::cmdCancel_Click()
{
    reject();
}

void frmRptAdmin::showBusy(const QString& caption)
{
    m_bar.showBusy(caption);
}

// Lets waiting clicks, keys and repaints through during a run.
void frmRptAdmin::processEvents()
{
    QCoreApplication::processEvents();
}

void frmRptAdmin::keyPressEvent(QKeyEvent* event)
{
    // A key that TakeEscape has dealt with goes no further.
    if (TakeEscape(event))
        return;
    // Enter on the choice: on with Enter-as-Tab, else the report.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier
        && focusWidget() == m_choice) {
        if (m_enterAsTab && m_enterAsTab())
            focusNextChild();
        else
            cmdOk_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Ctrl+Enter runs the report from whichever control has the focus.
void frmRptAdmin::keyReleaseEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::ControlModifier) {
        cmdOk_Click();
        return;
    }
    QDialog::keyReleaseEvent(event);
}

void frmRptAdmin::closeEvent(QCloseEvent* event)
{
    // The run works with this form and its m_control, so closing the window is refused until it
    // ends.
    if (m_run.running()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace velmora::reports
