#pragma once

#include "roster/ContactData.h"
#include "roster/screens/DialogKeys.h"

#include <QHash>

class QComboBox;
class QLineEdit;

namespace velmora::shell {
struct ProgramContext;
}

namespace velmora::roster {

// "Contact Information": one athlete's home address, telephones and e-mail. For an athlete in
// the meet OK stores them in his row at once; for a new athlete it only hands them back to
// the editor, which stores them with the athlete.
class frmAthContacts : public HidingAnswerDialog {
    Q_OBJECT
public:
    explicit frmAthContacts(shell::ProgramContext& program, QWidget* parent = nullptr);

    // The athlete whose row OK writes (0: a new athlete, nothing is written) and the values
    // the boxes start from; after OK, Contacts holds what was typed.
    qint64 AthNo = 0;
    ContactFields Contacts;
    bool Accepted = false;

    int showContacts();

public slots:
    void cmdOk_Click();
    void cmdCancel_Click() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString stateText() const;
    shell::ProgramContext& m_program;
    QString m_baseCountry;
    QHash<int, QLineEdit*> m_boxes; // txtAthData by index
    QComboBox* m_state = nullptr;   // cboAthData 2
    QComboBox* m_country = nullptr; // cboAthData 3
};

} // namespace velmora::roster
