#pragma once

#include <QDialog>

class QLineEdit;

namespace velmora::ui {
class Prompt;
class TypedForm;
}

namespace velmora::setup {

// How many of the last heats or flights of a one-round event run in the session it is split
// into: 1 to 20; 0 after Cancel.
class frmSessHeats : public QDialog {
    Q_OBJECT
public:
    explicit frmSessHeats(ui::Prompt& prompt, QWidget* parent = nullptr);

    int SplitHeatsCount = 1;
    // Shows the prompt with SplitHeatsCount; returns the count chosen.
    int showPrompt();

public slots:
    void cmdOk_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool inRange() const;
    // The count left out of range: said, refused.
    bool countLeft();

    ui::Prompt& m_prompt;
    QLineEdit* m_count = nullptr;
    ui::TypedForm* m_typing = nullptr;
};

} // namespace velmora::setup
