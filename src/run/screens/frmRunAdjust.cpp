#include "run/screens/frmRun.h"

#include "common/ProgramTexts.h"
#include "database/MeetSession.h"
#include "database/session/ProgramSettings.h"
#include "platform/ui/Prompt.h"
#include "run/RoundPlacing.h"
#include "run/RunRound.h"
#include "seeding/SeedPreview.h"
#include "seeding/screens/frmSeedPreview.h"

#include <QCoreApplication>
#include <QTableView>

namespace velmora::run {

// Adjust: the open round in the Preview / Adjust dialog, on a copy until the user keeps the
// changes: its Accept stores heats, lanes and scratches; then the new rows are completed, shown
// and placed.
void frmRun::adjustOpenRound()
{
    database::MeetSession& session = m_links.session;
    SkipNextActivate[1] = true;
    common::HeatArray copy = m_round.rows;
    seeding::frmSeedPreview preview(session, [this] {
        if (!m_links.open || !m_links.open(QStringLiteral("mnuAthlete")))
            m_links.session.prompt().message(common::NotCompletedMessage());
    }, this);
    preview.UnSeeded = m_round.unseeded;
    preview.setHeatArray(copy);
    preview.Lanes = m_round.laneOrder;
    preview.NumRnds = m_round.rounds;
    preview.NeedResults = true;
    preview.MultiAge = m_round.multiAge;
    preview.TrkField = m_round.trkField;
    preview.EvName = m_round.kind;
    preview.EnterMovesField = m_links.settings.EnterKeyMovesField;
    preview.Printing = m_links.printing;
    preview.CurEvtDivNo = m_round.divNo;
    preview.RecordTrackWind = m_round.recordsWind;
    for (int heat = 1; heat <= m_round.winds.upperBound(); ++heat)
        preview.Wind << m_round.winds.at(heat);
    // Stored by the preview's Accept while it is open: a refused write leaves it open as adjusted.
    bool stored = false;
    preview.store = [&] {
        // The wind readings follow the heats they were read in.
        common::WindReadingArray winds;
        const QStringList newWind = preview.NewWind();
        winds.redim(int(newWind.size()));
        for (int heat = 1; heat <= newWind.size(); ++heat)
            winds.set(heat, newWind.at(heat - 1));
        QString failure;
        if (!StoreAdjustedRound(session, m_round, copy, preview.AthleteScr, preview.RelayScr,
                                m_round.recordsWind ? &winds : nullptr, &failure)) {
            session.prompt().error(seeding::HeatsNotSavedText(failure));
            return false;
        }
        stored = true;
        return true;
    };
    preview.showPreview();
    afterModal();
    QCoreApplication::processEvents();
    if (stored) {
        CompleteAdjustedRows(session, m_round);
        if (CurHeat > m_round.heatCount)
            CurHeat = m_round.heatCount;
        ShowHeatCaption();
        // As after a typed result: a large round gets the open heat's heat places alone.
        if (m_round.lockHeld)
            PlaceAfterChange(session.MeetDatabase(), m_round, placingState(), session.services(),
                             session.prompt());
        BuildHeatArray(CurHeat);
        // Heats may have been added or emptied: the list shows the round's heats as stored.
        refreshEventList();
        refreshEventAndRecords();
    }
    m_eventGrid->setFocus();
}

} // namespace velmora::run
