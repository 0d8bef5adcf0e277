#pragma once

#include "common/SystemFormats.h"
#include "setup/screens/DialogFields.h"

#include <QDate>

class QLineEdit;

namespace velmora::ui {
class Prompt;
class TypedForm;
}

namespace velmora::setup {

// The Edit Date dialog: a later earliest birth date for a division, between DivDate and
// DivMaxDate (both allowed). The date is shown and read in the system's order.
class frmDivDateEdit : public OkCancelDialog {
    Q_OBJECT
public:
    frmDivDateEdit(const common::SystemFormats& formats, ui::Prompt& prompt, QWidget* parent = nullptr);

    QDate DivDate;
    QDate DivMaxDate;
    bool Accept = false;
    QDate NewDivDate;

    int showDialog();

public slots:
    void cmdOk_Click();
    void cmdCancel_Click();

private:
    const common::SystemFormats& m_formats;
    ui::Prompt& m_prompt;
    QLineEdit* m_date = nullptr;
    ui::TypedForm* m_typing = nullptr;
};

} // namespace velmora::setup
