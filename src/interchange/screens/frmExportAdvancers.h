#pragma once

#include "common/GridArray.h"
#include "interchange/AdvancersExport.h"
#include "interchange/screens/TickListDialog.h"

#include <cstdint>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QTableView;
class QWidget;

namespace velmora::common {
class TickGrid;
class TickGridModel;
} // namespace velmora::common

namespace velmora::database {
class MeetSession;
} // namespace velmora::database

namespace velmora::interchange {

// Export Advancers: the options of the advancers exports, track and field ("T") or cross-country
// and road races ("C"). Create Export and Close only hide it: the number and option boxes keep
// what the user entered, hidden ones included, and the next showing lists the events and
// standard tags afresh with nothing ticked.
class frmExportAdvancers : public TickListDialog {
    Q_OBJECT
public:
    explicit frmExportAdvancers(database::MeetSession& session, QWidget* parent = nullptr);
    ~frmExportAdvancers() override;

    int exec() override;

    // The answers as the exports read them (the event list copied with its ticks).
    AdvancersOptions answers() const;

    QString AdvType;            // set by the caller before each showing
    bool Ok = false;            // Create Export accepted
    std::int16_t TopMany = 0;
    std::int16_t MaxQual = 0;
    std::int32_t TagPtr = 0;    // the one standard tag ticked, 0 for none
    bool InclRelNames = false;
    bool CustomSelect = false;
    bool CustomSelectCCAth = false;
    bool UseBestMark = false;
    bool AdvanceAll = false;
    bool SelectEntireRoster = false;
    bool IncludeAddresses = false; // as of the last accepted Create Export
    common::GridArray Evt_;        // the event list, the user's ticks in column 0

private:
    void reinitialise();
    void LoadAdvancerEventList();
    void SetupAdvancerEventGrid();
    void LoadStandardTagList();
    void SetupStandardTagGrid();
    void tagCellChanged();
    void cmdCreateExport_Click();
    void closeDialog() override;

    database::MeetSession& m_session;
    common::GridArray m_tags; // StandardTagArray
    bool m_reinitialise = true;

    common::TickGrid* m_eventGrid = nullptr;
    QTableView* m_tagGrid = nullptr;
    common::TickGridModel* m_tagModel = nullptr;
    QWidget* m_tagPanel = nullptr;
    QGridLayout* m_options = nullptr;
    QLabel* m_topManyLabel = nullptr;
    QLabel* m_maxQualLabel = nullptr;
    QLineEdit* m_topMany = nullptr;
    QLineEdit* m_maxQual = nullptr;
    QCheckBox* m_includeAddresses = nullptr;
    QCheckBox* m_customSelect = nullptr;
    QCheckBox* m_inclRelayNames = nullptr;
    QCheckBox* m_useBestMark = nullptr;
    QCheckBox* m_advanceAll = nullptr;
    QCheckBox* m_customSelectCCAth = nullptr;
    QCheckBox* m_selectEntireRoster = nullptr;
    QLabel* m_notes = nullptr;
};

} // namespace velmora::interchange
