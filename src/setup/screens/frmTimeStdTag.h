#pragma once

#include "setup/screens/DialogFields.h"

class QLineEdit;

namespace velmora::ui {
class Prompt;
}

namespace velmora::setup {

// The tag dialog of the time standards screen: one tag name of at most four capitals.
class frmTimeStdTag : public OkCancelFieldDialog {
    Q_OBJECT
public:
    frmTimeStdTag(const bool& enterMovesField, ui::Prompt& prompt, QWidget* parent = nullptr);

    QString FormCaption;
    QString TagNameStart;
    bool Accept = false;
    QString TagName;

    int showDialog();

public slots:
    void cmdOk_Click() override;
    void cmdCancel_Click();

private:
    ui::Prompt& m_prompt;
    QLineEdit* m_name = nullptr;
};

} // namespace velmora::setup
