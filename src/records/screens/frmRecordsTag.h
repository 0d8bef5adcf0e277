#pragma once

#include "common/GridArray.h"

#include "setup/screens/DialogFields.h"

class QLineEdit;

namespace velmora::ui {
class Prompt;
}

namespace velmora::records {

// The record tag dialog: the order, name and flag of one tag, checked against the screen's tag
// list. It stores nothing; the caller reads the answers once it has closed.
class frmRecordsTag : public setup::OkCancelFieldDialog {
    Q_OBJECT
public:
    explicit frmRecordsTag(ui::Prompt& prompt, QWidget* parent = nullptr);
    ~frmRecordsTag() override;

    QString FormCaption;
    QString TagNameStart;
    QString sTagOrder;
    QString sTagFlag;
    int CurRow = 0;
    const common::GridArray* TagArray = nullptr;

    bool Accept = false;
    QString TagName;
    QString TagOrder;
    QString TagFlag;

    int showDialog();
    // For the store: the order typed is held by another tag (another computer's, added
    // meanwhile): said as the order check says it, the keyboard back in the order box.
    void refuseOrder();

public slots:
    void cmdOk_Click() override;
    void cmdCancel_Click();

private:
    void refuse(QLineEdit* field, const QString& message);

    ui::Prompt& m_prompt;
    QLineEdit* m_order = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_flag = nullptr;
};

} // namespace velmora::records
