#pragma once

#include "purge/EventReset.h"

#include <QDialog>

class QLabel;

namespace velmora::database {
class MeetSession;
}

namespace velmora::purge {

class EventTickList;

// File, Purge, Reset Event Results Only ("R"), Reset Event Results and Seeding ("E") and
// Reset Scores ("S") over the ticked events. Made afresh for each showing.
class frmPurgeReset : public QDialog {
    Q_OBJECT
public:
    explicit frmPurgeReset(database::MeetSession& session, QWidget* parent = nullptr);

    // Set before the showing: "R", "E" or "S".
    QString ResetType = QStringLiteral("R");

    void showReset();
    void cmdOk_Click();
    EventTickList* eventList() const { return m_list; }
    int lastReset() const { return m_lastReset; }

private:
    database::MeetSession& m_session;
    EventTickList* m_list = nullptr;
    QLabel* m_explain = nullptr;
    int m_lastReset = -1;
};

} // namespace velmora::purge
