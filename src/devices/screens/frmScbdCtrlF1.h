#pragma once

#include "setup/screens/DialogFields.h"

#include <QString>

#include <array>

class QLabel;
class QLineEdit;

namespace velmora::database {
class MeetSession;
struct ProgramSettingsRecord;
} // namespace velmora::database

namespace velmora::ui {
class Prompt;
class TypedForm;
}

namespace velmora::devices {

class DevicePorts;

// "Scoreboard Display": the operator puts a page of an event on the scoreboard. Made once and
// only hidden, so its fields keep what was typed for the next opening.
class frmScbdCtrlF1 : public setup::OkCancelFieldDialog {
    Q_OBJECT
public:
    frmScbdCtrlF1(database::MeetSession& session, database::ProgramSettingsRecord& settings, DevicePorts& ports,
                  ui::Prompt& prompt, const QString& messageTitle, QWidget* parent = nullptr);
    ~frmScbdCtrlF1() override;

    enum Field { Round = 0, EventNumber, Heat, SubEvent, Request, Page, FieldCount };

    // Refills the empty fields, sets the request and page fields for the board and shows the
    // dialog modally.
    int showDialog();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void cmdOk_Click() override;
    void refuse(const QString& message, int field);

    database::MeetSession& m_session;
    database::ProgramSettingsRecord& m_settings;
    DevicePorts& m_ports;
    ui::Prompt& m_prompt;
    ui::TypedForm* m_typing = nullptr;
    QString m_messageTitle;
    std::array<QLabel*, FieldCount> m_labels{};
    std::array<QLineEdit*, FieldCount> m_fields{};
    QLabel* m_top = nullptr;
    QLabel* m_instructions = nullptr;
};

} // namespace velmora::devices
