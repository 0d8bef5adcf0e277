#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace velmora::database {
class MeetSession;
}

namespace velmora::ui {
class TypedForm;
}

namespace velmora::setup {

struct MeetSetupServices;

// The "New Meet Start-up " dialog, shown once for a new meet right after the meet set-up: the
// date ages are computed on, proposed from the meet's class and start date. OK stores it with
// the entry switches and award places that follow, and reloads the meet settings. It has no
// Cancel; closing the window otherwise writes nothing.
class frmMeetDesc2 : public QDialog {
    Q_OBJECT
public:
    frmMeetDesc2(database::MeetSession& session, MeetSetupServices& services, QWidget* parent = nullptr);

    int showStartup();

public slots:
    void cmdOk_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Activate();
    // ValidateDateEntry on the box; false (message shown) when no date.
    bool dateAccepted();

    database::MeetSession& m_session;
    MeetSetupServices& m_services;
    QLineEdit* m_date = nullptr;
    QPushButton* m_ok = nullptr;
    ui::TypedForm* m_typing = nullptr;
};

} // namespace velmora::setup
