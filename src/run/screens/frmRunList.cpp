/*
 * Runs the results list for the round open on the run screen. The List button's handler gathers
 * the request flags, the preferences and a set of callbacks into the screen, passes them to the
 * free function that does the listing, then takes the flags back and rebuilds the heat. The two
 * helpers above it make the save-file and progress callbacks, which capture this form and so must
 * not outlive it.
 */
#include "run/screens/frmRun.h"

#include "database/MeetSession.h"
#include "platform/files/Folders.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/FileDialogs.h"
#include "platform/ui/screens/Hourglass.h"
#include "reports/ReportPrinting.h"
#include "run/ResultsList.h"
#include "run/screens/frmRunPrefResults.h"
#include "platform/ui/screens/FormRegistry.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QTableView>

namespace velmora::run {

// The returned chooser opens a save dialog with the proposed name filled in. Cancelling gives an
// empty string, which is how the caller tells that no file was chosen.
reports::SaveFileChooser frmRun::htmlSaveChooser()
{
    return [this](const QString& title, const QString& folder, const QString& fileName, const QString& filter) {
        QFileDialog dialog(this, title, folder, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.selectFile(fileName);
        ui::fitFileDialog(dialog);
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                       : QString();
    };
}

// The heading's text and style are copied when this is called, not when progress starts, so call
// it while the normal caption is showing. Empty text puts that copy back.
std::function<void(const QString&)> frmRun::headingProgress()
{
    const QString caption = m_heatDescription->text();
    const QString style = m_heatDescription->styleSheet();
    return [this, caption, style](const QString& text) {
        if (text.isEmpty()) {
            m_heatDescription->setText(caption);
            m_heatDescription->setStyleSheet(style);
        } else {
            m_heatDescription->setText(text);
            m_heatDescription->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));
        }
        // The listing holds the event loop, so the new text is painted only if events are handled
        // here. Other waiting events are handled too.
        QCoreApplication::processEvents();
    };
}

void frmRun::cmdList_Click(bool followsScore)
{
    // The printing link is tested here because it is dereferenced for the context below.
    if (Rescoring || !m_round.open || !m_links.printing)
        return;
    database::MeetSession& session = m_links.session;
    ResultsListRequests requests;
    requests.ListFollowsScore = followsScore;
    requests.WebSendRequest = WebSendRequest;
    requests.WebSendCrossCountryRoad = WebSendCCRR;
    requests.HtmlPageRequest = ResultsHtmlRequest;
    requests.RescoringMeet = Rescoring;
    // The run menu's results preferences, read at every run.
    const RunResultsPreferences& prefs = m_links.forms.get<frmRunPrefResults>(session.prompt(), this).answers();
    const ResultsListOptions options = ResultsListOptionsOf(prefs);
    // The engine is made at the first listing and kept for later ones.
    if (!m_report)
        m_report = std::make_unique<report::ReportEngine>();

    ResultsListContext context{session, m_round, *m_links.printing, *m_report};
    context.pdfFile = ReportPdfFile;
    context.lastScoreTeams = &m_relayTeams;
    // Placing alone leaves the heat array as it was, so the current heat is rebuilt right after
    // it.
    context.placeRound = [this] {
        placeOpenRound(false);
        BuildHeatArray(CurHeat);
    };
    context.progress = headingProgress();
    context.focusEventGrid = [this] { m_eventGrid->setFocus(); };
    context.chooser = htmlSaveChooser();
    if (m_links.ftp)
        context.sendLastEventPage = [this](const QString& typeLetter) { return sendLastEventPage(typeLetter); };
    // The printout's preview or the save dialog is modal: the round stays as it is on return.
    SkipNextActivate[1] = true;
    {
        // The inner block ends the hourglass before afterModal runs.
        const ui::Hourglass hourglass;
        // The run:: is needed: without it the name finds this member function, which hides the
        // free one.
        run::cmdList_Click(context, options, requests);
    }
    afterModal();
    // What the listing left in the request flags becomes the screen's own state, to be passed in
    // again at the next listing.
    WebSendRequest = requests.WebSendRequest;
    WebSendCCRR = requests.WebSendCrossCountryRoad;
    ResultsHtmlRequest = requests.HtmlPageRequest;
    BuildHeatArray(CurHeat);
    m_eventGrid->setFocus();
}

} // namespace velmora::run
