#pragma once

#include "setup/screens/DialogFields.h"

class QLineEdit;

namespace velmora::ui {
class Prompt;
}

namespace velmora::setup {

// The "Scoring" dialog of the Default command: how many places a default point table scores.
// It is only hidden when it closes, so the last number typed is offered again.
class frmScorePlaces : public OkCancelFieldDialog {
    Q_OBJECT
public:
    explicit frmScorePlaces(ui::Prompt& prompt, QWidget* parent = nullptr);

    // Shows the dialog modally; the answers are read afterwards.
    void showPlaces();

    bool Cancelled = false;
    int NumPlaces = 16;

public slots:
    void cmdOk_Click() override;
    void cmdCancel_Click();
    void reject() override;

private:
    ui::Prompt& m_prompt;
    QLineEdit* m_places = nullptr;
};

} // namespace velmora::setup
