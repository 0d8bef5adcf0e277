#pragma once

#include "common/GridArray.h"
#include "setup/screens/ActivatedDialog.h"
#include "setup/screens/EventsScreenLink.h"

class QTableView;

namespace velmora::database {
class MeetSession;
}

namespace velmora::setup {

class SubEventModel;

// The combined-event screen: every combined event with one row per sub-event slot. Sub-events
// are set up from the standard programmes, edited, commented and deleted here. Made at each
// opening from the events screen.
class frmEventMulti : public ActivatedDialog {
    Q_OBJECT
public:
    frmEventMulti(database::MeetSession& session, const ScreenOpener& opener, QWidget* parent = nullptr);

    common::GridArray SubEventArray;
    bool RefreshList = true;

    void FillSubEventList();
    void LayoutSubEventGrid();
    void Form_Activate() override;
    // The array row of the grid's current row (0 when there is none).
    int currentRow() const;
    void setCurrentRow(int row);

public slots:
    void cmdAutoSetup_Click();
    void cmdEditEvt_Click();
    void cmdDelEvt_Click();
    void cmdComments_Click();
    void cmdSessions_Click();
    void cmdPrintEvt_Click();
    void cmdClose_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool openScreen(const QString& screen, const QVariantMap& properties, QVariantMap* answers = nullptr);
    QString rowText(int row) const;
    void failed(const QString& step, const std::exception& error);

    database::MeetSession& m_session;
    const ScreenOpener& m_opener;
    SubEventModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
};

} // namespace velmora::setup
