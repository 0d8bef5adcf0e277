#pragma once

#include "platform/ui/screens/ButtonStore.h"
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
// readable after it has closed. OK, its start number taken, has the caller's store number the
// athletes while the dialog is open: refused (said by the store), the dialog stays as chosen.
class frmAthCompNumbering : public HidingAnswerDialog {
    Q_OBJECT
public:
    // `prompt`: what a start number refused is said through, and the store's refusals too.
    frmAthCompNumbering(db::Database& meet, const common::MeetSettingsRecord& settings, ui::Prompt& prompt,
                        QWidget* parent = nullptr);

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
    // Numbers the athletes by the answers; false when it was refused (and said). Kept for one
    // showing.
    ui::ButtonStore store;

public slots:
    void cmdOk_Click();
    void cmdCancel_Click() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    db::Database& m_meet;
    const common::MeetSettingsRecord& m_settings;
    ui::Prompt& m_prompt;
    QRadioButton* m_gender[3] = {};
    QRadioButton* m_order[2] = {};
    QRadioButton* m_numbering[4] = {};
    QLineEdit* m_start = nullptr;
    QCheckBox* m_skip = nullptr;
    QComboBox* m_team = nullptr;
    QComboBox* m_day = nullptr;
};

} // namespace velmora::roster
