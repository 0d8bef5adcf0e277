#pragma once

#include "common/GridArray.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QRadioButton;

namespace velmora::database {
class MeetSession;
} // namespace velmora::database

namespace velmora::interchange {

// The options of the entries, rosters and results exports: gender, relays, team, division and
// region, and by export the addresses, heats and lanes, notes, roster kind, copy of the last
// file and zipping. The caller sets FileCode, shows it modally and reads the answers; OK and
// Cancel only hide it, so the answers and the operator's choices carry over to the next export.
class frmExportResults : public QDialog {
    Q_OBJECT
public:
    explicit frmExportResults(database::MeetSession& session, QWidget* parent = nullptr);

    // Set before it is shown: 1 entries, 3 rosters, 5 results for the club program, 20
    // semicolon results.
    int FileCode = 0;

    int exec() override;
    void reject() override;

    bool Ok() const { return m_ok; }
    QString Sex() const { return m_sex; }
    QString Relays() const { return m_relays; }
    // The team chosen in the list at the moment of asking; 0 for all teams.
    qint32 TeamNo() const;
    qint32 DivNo() const { return m_divNo; }
    int RegionNo() const { return m_regionNo; }
    bool InclAddresses() const { return m_inclAddresses; }
    bool HeatLane() const { return m_heatLane; }
    bool IncludeNotes() const { return m_includeNotes; }
    bool ZiptheFile() const { return m_zipTheFile; }
    bool CopyLastCL() const { return m_copyLastCL; }
    int ExportStyle() const { return m_exportStyle; }

private:
    void Form_Activate();
    void cmdOk_Click();
    void cmdCancel_Click();

    database::MeetSession& m_session;
    bool m_placed = false;
    common::GridArray m_regionList;

    QHBoxLayout* m_frames = nullptr;
    QGroupBox* m_fraSex = nullptr;
    QGroupBox* m_fraRelays = nullptr;
    QGroupBox* m_fraAthleteTeam = nullptr;
    QRadioButton* m_optSex[3] = {};
    QRadioButton* m_optRelay[3] = {};
    QRadioButton* m_optAthTeam[4] = {};
    QComboBox* m_cboTeam = nullptr;
    QComboBox* m_cboDivision = nullptr;
    QComboBox* m_cboRegion = nullptr;
    QCheckBox* m_chkInclAddresses = nullptr;
    QCheckBox* m_chkHeatLane = nullptr;
    QCheckBox* m_chkIncludeNotes = nullptr;
    QCheckBox* m_chkZiptheFile = nullptr;
    QCheckBox* m_chkCopyLast = nullptr;
    QPushButton* m_cmdOk = nullptr;
    QPushButton* m_cmdCancel = nullptr;

    // Empty until the first OK.
    bool m_ok = false;
    QString m_sex;
    QString m_relays;
    bool m_copyLastCL = false;
    bool m_zipTheFile = false;
    bool m_inclAddresses = false;
    bool m_heatLane = false;
    bool m_includeNotes = false;
    int m_exportStyle = 0;
    qint32 m_divNo = 0;
    int m_regionNo = 0;
};

} // namespace velmora::interchange
