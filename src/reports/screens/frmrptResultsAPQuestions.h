#pragma once

#include "reports/ResultsReportForm.h"

#include <QDialog>

class QRadioButton;

namespace velmora::reports {

// "AP News Export": asks the punctuation and the kind of file of an AP News export. Made once and
// only hidden, so the choices last until the program ends; the answers stay readable after it
// closes.
class frmrptResultsAPQuestions : public QDialog {
    Q_OBJECT
public:
    explicit frmrptResultsAPQuestions(QWidget* parent = nullptr);

    // Shows the dialog modally and gives its answers.
    ApNewsAnswers ask();

    bool Accepted() const { return m_accepted; }
    bool TxtFile() const { return m_txtFile; }
    bool OfficialAP() const { return m_officialAP; }

    void cmdOk_Click();
    void cmdCancel_Click();

protected:
    // Esc and the close box cancel.
    void reject() override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRadioButton* m_officialOption = nullptr;
    QRadioButton* m_textOption = nullptr;
    bool m_accepted = false;
    bool m_txtFile = false;
    bool m_officialAP = false;
    bool m_positioned = false;
};

} // namespace velmora::reports
