#pragma once

#include "roster/screens/DialogKeys.h"


class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace velmora::common {
struct MeetSettingsRecord;
}

namespace velmora::db {
class Database;
}

namespace velmora::roster {

// "Competitor Numbering": whom to number, from which number, in which order. Shown modally;
// OK and Cancel only hide it, so its choices stay for the next use and its answers stay
// readable after it has closed.
class frmAthCompNumbering : public HidingAnswerDialog {
    Q_OBJECT
public:
    frmAthCompNumbering(db::Database& meet, const common::MeetSettingsRecord& settings, QWidget* parent = nullptr);

    // Shows the dialog modally, its lists filled afresh.
    int showNumbering();

    // --- answers ---
    QString CompStartText() const; // the start number box as typed
    qint64 TeamFilt = 0;
    int DayPtr = 0;
    QString TeamAbbr;
    int GenderChoice = 0;
    int ByTeamByAth = 0;
    bool Accept = false;
    bool ZeroOut = false;
    bool MastersNumbering = false;
    bool MastersNumberingByAgeGroup = false;
    bool SkipNoEntry = false;

public slots:
    void cmdOk_Click();
    void cmdCancel_Click() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    db::Database& m_meet;
    const common::MeetSettingsRecord& m_settings;
    QRadioButton* m_gender[3] = {};
    QRadioButton* m_order[2] = {};
    QRadioButton* m_numbering[4] = {};
    QLineEdit* m_start = nullptr;
    QCheckBox* m_skip = nullptr;
    QComboBox* m_team = nullptr;
    QComboBox* m_day = nullptr;
};

} // namespace velmora::roster
