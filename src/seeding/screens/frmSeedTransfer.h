#pragma once

#include "seeding/SeedTransfer.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace velmora::database {
class MeetSession;
}
namespace velmora::ui {
class TypedForm;
}

namespace velmora::seeding {

// "Copy Entries" (kind "T") or "Combine Results" (kind "C"): names a source and a target event
// and the method. The caller sets FormType and InitialSourceEvtNo, calls showDialog() and reads
// `answers` when answers.accept is true.
class frmSeedTransfer : public QDialog {
    Q_OBJECT
public:
    frmSeedTransfer(database::MeetSession& session, const bool& enterMovesField, QWidget* parent = nullptr);

    QString FormType = QStringLiteral("T");
    QString InitialSourceEvtNo = QStringLiteral(" ");
    SeedTransferAnswers answers;

    int showDialog();
    // Sets the window up for the kind as set (done by showDialog).
    void prepare();

public slots:
    void cmdOk_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    database::MeetSession& m_session;
    const bool& m_enterMovesField;
    QLineEdit* m_source = nullptr; // txtEvent(0)
    QLineEdit* m_target = nullptr; // txtEvent(1)
    QRadioButton* m_methods[2] = {};
    ui::TypedForm* m_typing = nullptr;
};

} // namespace velmora::seeding
