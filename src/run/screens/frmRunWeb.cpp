/*
 * Sends the last event page, the index spreadsheet page and the last heat page from the run form.
 * Its methods check that the links they need are present, collect the facts of the round the form
 * holds, and hand them to the matching sender together with the web settings and the session's
 * prompt. While a page goes out, the heat description label serves as the status panel, and
 * liveScreen puts its text and style back afterwards.
 */
#include "run/screens/frmRun.h"

#include "database/MeetSession.h"
#include "platform/ui/Prompt.h"
#include "reports/ReportPrinting.h"
#include "common/Names.h"
#include "run/LiveUpload.h"

#include <QCoreApplication>
#include <QLabel>

namespace velmora::run {

// The status panel shows each step in dark red; an empty caption puts back what it showed.
static LiveUploadScreen liveScreen(QLabel* panel)
{
    // Text and style are copied now, before the first step overwrites them. The callback keeps
    // these copies but only a pointer to the label, so the label must outlive the returned screen.
    const QString caption = panel->text();
    const QString style = panel->styleSheet();
    LiveUploadScreen screen;
    screen.status = [panel, caption, style](const QString& text) {
        if (text.isEmpty()) {
            panel->setText(caption);
            panel->setStyleSheet(style);
        } else {
            panel->setText(text);
            panel->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));
        }
    };
    // This lets the label repaint during a send. Waiting clicks and keys are handled then too, so
    // other form code can run before the send returns.
    screen.keepAlive = [] { QCoreApplication::processEvents(); };
    return screen;
}

bool frmRun::sendLastEventPage(const QString& typeLetter)
{
    // The tests run left to right: printing must be known to exist before its ReportDatabase is
    // looked at. False here means that nothing was sent and no message was shown.
    if (!m_links.ftp || !m_links.printing || !m_links.printing->ReportDatabase)
        return false;
    database::MeetSession& session = m_links.session;
    LiveRoundFacts facts = LiveFactsOf(m_round, session.MeetSettings().Meet_start);
    facts.pageOwner = LivePageOwner(session);
    return SendLastEventPage(*m_links.printing->ReportDatabase, facts, typeLetter, *m_links.ftp,
                             WebSettingsOf(m_links.settings), session.prompt(), liveScreen(m_heatDescription));
}

bool frmRun::sendIndexSpreadsheetPage()
{
    if (!m_links.ftp || !m_links.printing || !m_links.printing->ReportDatabase)
        return false;
    database::MeetSession& session = m_links.session;
    LiveRoundFacts facts = LiveFactsOf(m_round, session.MeetSettings().Meet_start);
    facts.pageOwner = LivePageOwner(session);
    return SendIndexSpreadsheetPage(*m_links.printing->ReportDatabase, facts, *m_links.ftp,
                                    WebSettingsOf(m_links.settings), session.prompt(), liveScreen(m_heatDescription));
}

void frmRun::sendLastHeatPage()
{
    // The row must lie within the event list, since number and title are read from it below.
    // Missing printing is no reason to stop here, because the labels have a fallback.
    if (!m_links.ftp || !m_round.open || CurEvtRow < 1 || CurEvtRow > m_eventList.lastRow())
        return;
    database::MeetSession& session = m_links.session;
    const common::MeetSettingsRecord& meet = session.MeetSettings();
    LastHeatFacts facts;
    facts.eventNumber = m_eventList.text(CurEvtRow, 1).trimmed();
    facts.eventTitle = m_eventList.text(CurEvtRow, 5).trimmed();
    facts.roundLetter = m_round.roundLetter;
    // Both flags are exact comparisons: a code other than "R" counts as individual, and one other
    // than "T" as not track.
    facts.relay = m_round.indRel == QLatin1String("R");
    facts.track = m_round.trkField == QLatin1String("T");
    facts.rounds = m_round.rounds;
    facts.heats = m_round.heatCount;
    facts.heat = CurHeat;
    facts.heatWind = m_round.windPerHeat;
    facts.athleteWind = m_round.windPerAttempt;
    facts.winds = m_round.winds;
    facts.meetName2 = meet.Meet_name2;
    facts.meetLocation = meet.Meet_location;
    facts.meetTitle = meet.MeetTitle;
    facts.teamWord = meet.TeamWord;
    facts.ageColumnCode = common::GetAgeColumnCode(meet);
    facts.pageOwner = LivePageOwner(session);
    static const reports::MainLanguageLabels english; // no print context: the built-in words
    SendLastHeatPage(facts, m_heatRows, m_links.printing ? m_links.printing->Labels : english,
                     session.services().formats(), *m_links.ftp, WebSettingsOf(m_links.settings), session.prompt(),
                     liveScreen(m_heatDescription), WebUploadBusy);
}

} // namespace velmora::run
