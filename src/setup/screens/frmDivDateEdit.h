#pragma once

#include "common/SystemFormats.h"

#include <QDate>
#include <QDialog>

class QLineEdit;

namespace velmora::ui {
class Prompt;
}

namespace velmora::setup {

// The Edit Date dialog: a later earliest birth date for a division, between DivDate and
// DivMaxDate (both allowed). The date is shown and read in the system's order.
class frmDivDateEdit : public QDialog {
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

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    const common::SystemFormats& m_formats;
    ui::Prompt& m_prompt;
    QLineEdit* m_date = nullptr;
};

} // namespace velmora::setup
