#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace velmora::database {
class MeetSession;
} // namespace velmora::database

namespace velmora::interchange {

// The rules of an entries import (or of a records import, FileCode 8): how athletes and teams
// are matched, which entries are taken and how events are found. Made once; OK and Cancel hide
// it, so its answers stay readable and its boxes keep their values until it is unloaded.
class frmImportQuestions : public QDialog {
    Q_OBJECT
public:
    explicit frmImportQuestions(database::MeetSession& session, QWidget* parent = nullptr);

    // Inputs, set before it is shown: the file type (1, 2, 6, 12, or 8 for records) and
    // whether a type-2 file comes from the club program's edition told apart by its header.
    int FileCode = 0;
    bool UsingWinOQ = false;

    int exec() override;

    bool Accept() const { return m_accept; }
    bool IncludeNTs() const { return m_includeNTs; }
    bool EnforceQualTimes() const { return m_enforceQualTimes; }
    bool UpdateTimesOnly() const { return m_updateTimesOnly; }
    bool ReplaceCompNo() const { return m_replaceCompNo; }
    bool MatchDivNumber() const { return m_matchDivNumber; }
    bool MatchEventNumbers() const { return m_matchEventNumbers; }
    bool MatchAthNameAndTeam() const { return m_matchAthNameAndTeam; }
    bool MatchTeamAbbrandTeamName() const { return m_matchTeamAbbrandTeamName; }
    bool AllSameDivision() const { return m_allSameDivision; }
    int DivNo() const { return m_divNo; }

private:
    void cmdOk_Click();
    void cmdCancel_Click();

    database::MeetSession& m_session;
    QGroupBox* m_athMatching = nullptr;
    QGroupBox* m_teamMatching = nullptr;
    QRadioButton* m_optAthMatch[2] = {};
    QRadioButton* m_optTeamMatch[2] = {};
    QCheckBox* m_chkQuestion[6] = {};
    QGroupBox* m_oqEntries = nullptr;
    QCheckBox* m_chkAllSameDiv = nullptr;
    QLabel* m_lblDivNo = nullptr;
    QComboBox* m_cboDivision = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;

    bool m_accept = false;
    bool m_includeNTs = false;
    bool m_enforceQualTimes = false;
    bool m_updateTimesOnly = false;
    bool m_replaceCompNo = false;
    bool m_matchDivNumber = false;
    bool m_matchEventNumbers = false;
    bool m_matchAthNameAndTeam = true;
    bool m_matchTeamAbbrandTeamName = true;
    bool m_allSameDivision = false;
    int m_divNo = 0;
};

} // namespace velmora::interchange
