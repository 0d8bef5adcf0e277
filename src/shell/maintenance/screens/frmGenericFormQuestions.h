#pragma once

#include "platform/ui/Prompt.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace velmora::reports {
struct ReportPrintContext;
}

namespace velmora::ui {
class TypedForm;
}

namespace velmora::shell {

// "Generic Forms": the options of a blank finish-line sheet, the number of lanes (no more than
// fit on one page of the paper of the report preferences), individual or relay with room for
// the runners, and the signature line. Made once: OK, Cancel and the close box only hide it, and
// its answers stay readable after it has closed.
class frmGenericFormQuestions : public QDialog {
    Q_OBJECT
public:
    // enterAsTab: the program's Enter-as-Tab preference, read at each Enter.
    frmGenericFormQuestions(const reports::ReportPrintContext& printing, ui::Prompt& prompt, const bool& enterAsTab,
                            QWidget* parent = nullptr);

    bool Accept() const { return m_accept; }
    qint16 NumLanes() const { return m_numLanes; }
    QString IndRel() const { return m_indRel; } // "R" for a relay with room for names, else "I"
    bool InclSignature() const { return m_inclSignature; }
    bool InclRelNames() const { return m_inclRelNames; }

    void cmdOk_Click();
    void cmdCancel_Click();
    void EnterKeyAction();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;
    void showEvent(QShowEvent* event) override;

private:
    const reports::ReportPrintContext& m_printing;
    ui::Prompt& m_prompt;
    const bool& m_enterAsTab;

    QLineEdit* m_txtLanes = nullptr;
    ui::TypedForm* m_typing = nullptr;
    QRadioButton* m_optIndRel[2] = {};
    QCheckBox* m_chkQuestion[2] = {};
    bool m_accept = false;
    qint16 m_numLanes = 0;
    QString m_indRel = QStringLiteral("I");
    bool m_inclSignature = false;
    bool m_inclRelNames = false;
};

} // namespace velmora::shell
