#pragma once

#include "common/SystemFormats.h"

#include "setup/screens/DialogFields.h"

class QLabel;
class QLineEdit;

namespace velmora::ui {
class Prompt;
}

namespace velmora::setup {

// "Entry Conversion Formulas": one lettered formula of an event, a name and two sign-and-factor
// steps. The caller sets the inputs, shows it and reads Accept and the answers afterwards.
class frmScoringConvAddEdit : public OkCancelFieldDialog {
    Q_OBJECT
public:
    frmScoringConvAddEdit(ui::Prompt& prompt, const common::SystemFormats& formats, const bool& enterMovesField,
                          QWidget* parent = nullptr);

    void showDialog();

    QString EvtName;
    QString ConvLtr;
    QString ConvName;
    QString Sign1;
    QString Sign2;
    QString Factor1;
    QString Factor2;

    bool Accept = false;
    QString NewConvName;
    QString NewSign1;
    QString NewSign2;
    QString NewFactor1;
    QString NewFactor2;

public slots:
    void cmdOk_Click() override;
    void cmdCancel_Click();
    void reject() override;

private:
    // A factor left with 1000 or more is refused, unless for Cancel.
    bool factorLeft(QLineEdit* box);

    ui::Prompt& m_prompt;
    const common::SystemFormats& m_formats;
    QLabel* m_event = nullptr;
    QLabel* m_letter = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_sign[2] = {};
    QLineEdit* m_factor[2] = {};
};

} // namespace velmora::setup
