#pragma once

#include "common/GridArray.h"

#include <QDialog>
#include <QString>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QWidget;

namespace velmora::database {
class MeetSession;
struct ProgramSettingsRecord;
} // namespace velmora::database

namespace velmora::setup {
class GridArrayModel;
}

namespace velmora::ui {
class TypedForm;
}

namespace velmora::devices {

// "Update Start Lists": the session of the timer schedule, the team text of the timer files
// and, for a system sharing files, its shared folder, the start-list switch and the heats of
// unseeded rounds. OK stores the choices and writes the files.
class frmPhotoStartLists : public QDialog {
    Q_OBJECT
public:
    frmPhotoStartLists(database::MeetSession& session, database::ProgramSettingsRecord& settings,
                       std::function<void()> saveSettings, QString programFolder, QWidget* parent = nullptr);

    // "P" photo-finish system, "F" field-event system; set before showing.
    QString InterfaceType = QStringLiteral("P");
    // The folder chooser: caption and starting folder in, the chosen folder out (empty: cancelled).
    std::function<QString(const QString& caption, const QString& start)> chooseFolder;

    // Loads the session list and the stored choices, then shows the dialog modally.
    int showStartLists();

private:
    void firstActivation();
    void cmdOk_Click();
    void cmdChangeLocation_Click();
    bool fileSharing() const;
    void setSharingLayout(bool sharing);

    database::MeetSession& m_session;
    database::ProgramSettingsRecord& m_settings;
    std::function<void()> m_saveSettings;
    QString m_programFolder;
    common::GridArray m_sessions;
    int m_selectedRow = 1;

    QTableView* m_grid = nullptr;
    setup::GridArrayModel* m_model = nullptr;
    QWidget* m_middle = nullptr;
    QLabel* m_location = nullptr;
    QPushButton* m_changeLocation = nullptr;
    QCheckBox* m_activate = nullptr;
    QLabel* m_numHeatsLabel = nullptr;
    QLineEdit* m_numHeats = nullptr;
    ui::TypedForm* m_typing = nullptr;
    std::array<QRadioButton*, 4> m_teamName{};
};

} // namespace velmora::devices
