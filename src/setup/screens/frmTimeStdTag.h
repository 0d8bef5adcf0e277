#pragma once

#include <QDialog>

class QLineEdit;

namespace velmora::ui {
class Prompt;
}

namespace velmora::setup {

// The tag dialog of the time standards screen: one tag name of at most four capitals.
class frmTimeStdTag : public QDialog {
    Q_OBJECT
public:
    frmTimeStdTag(const bool& enterMovesField, ui::Prompt& prompt, QWidget* parent = nullptr);

    QString FormCaption;
    QString TagNameStart;
    bool Accept = false;
    QString TagName;

    int showDialog();

public slots:
    void cmdOk_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    const bool& m_enterMovesField;
    ui::Prompt& m_prompt;
    QLineEdit* m_name = nullptr;
};

} // namespace velmora::setup
