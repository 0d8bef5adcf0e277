#pragma once

#include "common/GridArray.h"
#include "interchange/screens/TickListDialog.h"

class QButtonGroup;
class QLabel;
class QRadioButton;
class QTableView;

namespace velmora::common {
class TickGrid;
class TickGridModel;
} // namespace velmora::common

namespace velmora::database {
class MeetSession;
} // namespace velmora::database

namespace velmora::interchange {

// Merge Results: the event rounds whose results go into a merge file for another computer that
// runs the same meet, by session, gender and kind of round (completed, seeded, partially
// completed). Create Export and Close only hide it: the gender and rounds choices stay, and the
// next showing lists the meet afresh with nothing ticked.
class frmExportMergeResults : public TickListDialog {
    Q_OBJECT
public:
    explicit frmExportMergeResults(database::MeetSession& session, QWidget* parent = nullptr);
    ~frmExportMergeResults() override;

    int exec() override;

    // True only after Create Export with a real round ticked.
    bool Accept() const { return m_accept; }
    // 0 completed, 1 seeded, 2 partially completed, as of the last Create Export.
    int FileChoice() const { return m_fileChoice; }
    common::GridArray& EvtArray() { return m_events; }

private:
    void rebuild();
    void LoadMergeEventList();
    void cmdCreateExport_Click();
    void closeDialog() override;
    int sessionRow() const;

    database::MeetSession& m_session;
    common::GridArray m_sessions;
    common::GridArray m_events;
    bool m_reload = true;
    bool m_accept = false;
    int m_fileChoice = 0;
    int m_lastSessionRow = 1;

    QTableView* m_sessionGrid = nullptr;
    common::TickGridModel* m_sessionModel = nullptr;
    common::TickGrid* m_eventGrid = nullptr;
    QButtonGroup* m_sex = nullptr;
    QButtonGroup* m_rounds = nullptr;
    QLabel* m_notes = nullptr;
};

} // namespace velmora::interchange
