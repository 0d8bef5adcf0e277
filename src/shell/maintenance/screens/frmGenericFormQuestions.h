#pragma once

#include "platform/ui/Prompt.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace velmora::reports {
struct ReportPrintContext;
}

namespace velmora::shell {

// The options of a blank finish-line sheet: individual or relay, signature lines, room for relay
// runners and the number of lanes (no more than fit on one page). The answers stay readable after
// the dialog has closed.
class frmGenericFormQuestions : public QDialog {
    Q_OBJECT
public:
    frmGenericFormQuestions(const reports::ReportPrintContext& printing, ui::Prompt& prompt, QWidget* parent = nullptr);

    int exec() override;

    bool Accept() const { return m_accept; }
    QString IndRel() const { return m_indRel; } // "I" or "R"
    bool InclSignature() const { return m_inclSignature; }
    bool InclRelNames() const { return m_inclRelNames; }
    int NumLanes() const { return m_numLanes; }

private:
    const reports::ReportPrintContext& m_printing;
    ui::Prompt& m_prompt;
    void cmdOk_Click();
    void updateRelayNames();

    QRadioButton* m_individual = nullptr;
    QRadioButton* m_relay = nullptr;
    QCheckBox* m_signature = nullptr;
    QCheckBox* m_relayNames = nullptr;
    QLineEdit* m_lanes = nullptr;
    bool m_accept = false;
    QString m_indRel = QStringLiteral("I");
    bool m_inclSignature = false;
    bool m_inclRelNames = false;
    int m_numLanes = 8;
};

} // namespace velmora::shell
