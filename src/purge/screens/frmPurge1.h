#pragma once

#include "purge/DataPurge.h"

#include <QDialog>

#include <functional>

class QCheckBox;

namespace velmora::database {
class MeetSession;
}

namespace velmora::purge {

// File, Purge, Remove Data Selectively: ticks for what goes, then Purge asks, offers a backup
// and removes. Made afresh for each showing.
class frmPurge1 : public QDialog {
    Q_OBJECT
public:
    // The hooks offer File, Backup and close the other screens before anything is removed.
    frmPurge1(database::MeetSession& session, PurgeHooks hooks, QWidget* parent = nullptr);

    void showPurge();
    void cmdPurge_Click();

    PurgeChoice choice() const;
    PurgeOutcome lastOutcome() const { return m_outcome; }

private:
    database::MeetSession& m_session;
    PurgeHooks m_hooks;
    QCheckBox* m_entries = nullptr;
    QCheckBox* m_athletes = nullptr;
    QCheckBox* m_teams = nullptr;
    QCheckBox* m_events = nullptr;
    PurgeOutcome m_outcome = PurgeOutcome::NothingTicked;
};

} // namespace velmora::purge
