#pragma once

#include "roster/AthletePreferences.h"

#include <QDate>
#include <QDialog>
#include <QHash>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace velmora::shell {
struct ProgramContext;
}

namespace velmora::ui {
class TypedForm;
}

namespace velmora::roster {

// "Athlete / Relay Preferences": which athlete fields are entered, how relays may be made up,
// how competitor numbers are given and the meet's age-up date. OK stores them in the Meet row,
// may count every athlete's age again, reads the settings back and closes the roster and the
// athlete editor so that both come back with the new settings.
class frmMeetAthPref : public QDialog {
    Q_OBJECT
public:
    explicit frmMeetAthPref(shell::ProgramContext& program, QWidget* parent = nullptr);

public slots:
    void cmdOk_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Activate();
    void mastersRule();

    shell::ProgramContext& m_program;
    QHash<int, QCheckBox*> m_checks; // chkData by index
    QRadioButton* m_unique[3] = {};
    QLineEdit* m_calcDate = nullptr;
    ui::TypedForm* m_typing = nullptr;
    // The preferences as the window read them, an empty age-up date read as the meet's first day:
    // OK writes only what the official changed since.
    AthletePreferences m_read;
    QDate m_readMeetStart;
};

} // namespace velmora::roster
