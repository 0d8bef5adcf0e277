#pragma once

#include "web/WebPublishing.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;

namespace velmora::database {
struct ProgramSettingsRecord;
class SecretStore;
}

namespace velmora::ui {
class TypedForm;
}

namespace velmora::web {

// The Web screen of the run screen: the live results site's address, user name, password and
// working directory, the server type, the refresh delays of the live pages, the order of the
// event index and the run screen's two switches; Open Web Site and Upload Event Index, Close Web
// Site and Close. It shows what the settings file holds and saves the settings on Close.
class frmInternet : public QDialog {
    Q_OBJECT
public:
    frmInternet(net::FtpService& ftp, database::ProgramSettingsRecord& settings, database::SecretStore& secrets,
                ui::Prompt& prompt, WebPublisher::Meet meet, QWidget* parent = nullptr);

    // How long each transfer may wait for the site's answer.
    int TimeoutMs = 15000;
    bool busy() const { return m_busy; }

    void cmdOpenLoadSite_Click();
    void cmdCloseWebSite_Click();
    // Checks the delays, keeps the screen in the settings, saves them and closes; false (the
    // screen stays) when a delay is refused or the command is busy.
    bool cmdClose_Click();

    void reject() override;

private:
    void Form_Load();
    void copyConnection();
    bool checkDelay(QLineEdit* box, const QString& below, const QString& unusable, qint16& value);
    bool keepScreen();
    void resetOpenCaption();

    net::FtpService& m_ftp;
    database::ProgramSettingsRecord& m_settings;
    database::SecretStore& m_secrets;
    ui::Prompt& m_prompt;
    WebPublisher::Meet m_meet;
    bool m_busy = false;
    bool m_closing = false; // the screen itself closes: the close box then runs no Close

    QLineEdit* m_address = nullptr;
    QLineEdit* m_user = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_directory = nullptr;
    QLineEdit* m_heatDelay = nullptr;
    QLineEdit* m_eventDelay = nullptr;
    QButtonGroup* m_serverType = nullptr;
    QButtonGroup* m_sort = nullptr;
    QCheckBox* m_pictures = nullptr;
    QCheckBox* m_runKeys = nullptr;
    QCheckBox* m_plainFtp = nullptr;
    QPushButton* m_open = nullptr;
    QPushButton* m_closeSite = nullptr;
    QPushButton* m_close = nullptr;
    ui::TypedForm* m_typing = nullptr;
};

} // namespace velmora::web
