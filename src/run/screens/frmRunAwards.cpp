/*
 * Checks that awards can be run for the current event row, gathers that row's facts and hands the
 * work to the free function of the same name, with the button showing progress meanwhile.
 */
#include "run/screens/frmRun.h"

#include "database/MeetSession.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/screens/FormRegistry.h"
#include "reports/ReportPrinting.h"
#include "run/AwardLabels.h"
#include "run/screens/frmRunPrefAward.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTableView>

namespace velmora::run {

void frmRun::cmdAwards_Click()
{
    if (Rescoring || !m_links.printing || !m_round.open || CurEvtRow < 1 || CurEvtRow > m_eventList.lastRow()) {
        // Ctrl+Q sets this flag before the call, so leaving it set here would turn the next plain
        // Awards command into a remainder run.
        AwardsRemainder = false;
        return;
    }
    SkipNextActivate[1] = true;
    if (!m_report)
        m_report = std::make_unique<report::ReportEngine>();
    QPushButton* button = m_buttons.value(QStringLiteral("cmdAwards"));
    // Read before the text changes, since the callback below puts this caption back.
    const QString caption = button ? button->text() : QString();
    AwardCommandContext context{m_links.session, m_round, *m_links.printing, *m_report, {}, ReportPdfFile, {}};
    context.facts.eventNumber = m_eventList.text(CurEvtRow, 1).trimmed();
    context.facts.eventTitle = m_eventList.text(CurEvtRow, 5).trimmed();
    context.facts.sessionDay = SessionDay;
    context.showCreating = [button, caption](bool creating) {
        if (!button)
            return;
        button->setText(creating ? QStringLiteral("Creating...") : caption);
        button->setStyleSheet(creating ? QStringLiteral("color: rgb(128, 0, 0);") : QString());
        // Lets the button repaint before the work goes on.
        QCoreApplication::processEvents();
    };
    // The award-label preferences, read at every use.
    const RunAwardPreferences& prefs = m_links.forms.get<frmRunPrefAward>(m_links.session.prompt(), this).answers();
    // The run:: qualifier is needed: unqualified, the name would find this member function
    // instead.
    run::cmdAwards_Click(context, prefs, m_pendingAwards, AwardsRemainder, Rescoring);
    afterModal();
    m_eventGrid->setFocus();
}

} // namespace velmora::run
