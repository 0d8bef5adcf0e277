#pragma once

#include "devices/downloads/ButtonTimerDownloads.h"
#include "devices/scoreboard/ScoreboardPageStore.h"
#include "platform/serial/SerialPort.h"

#include <QTimer>

#include <QString>

#include <functional>
#include <memory>

namespace velmora::database {
class MeetSession;
struct ProgramSettingsRecord;
} // namespace velmora::database

namespace velmora::ui {
class Prompt;
}

namespace velmora::devices {

struct LinkContext;
class PhotoFinishLink;
class FieldLynxLink;
class PortEvents;
class ScoreboardSender;

// The serial ports of the five kinds of device the program talks to. The program holds one of
// these for its whole run; whichever screen is shown, a port stays open and its bytes reach the
// link that listens on it.
class DevicePorts {
public:
    DevicePorts(ui::Prompt& prompt, database::ProgramSettingsRecord& settings);
    ~DevicePorts();
    DevicePorts(const DevicePorts&) = delete;
    DevicePorts& operator=(const DevicePorts&) = delete;

    // Where port numbers lead, for all five ports.
    void setPortDevices(const serial::PortDevices& devices);

    serial::SerialPort MSCommTimer;       // photo-finish system
    serial::SerialPort MSCommFieldLynx;   // field-event measuring system
    serial::SerialPort MSCommScbd;        // scoreboard
    serial::SerialPort MSCommButtonTimer; // button or hand-held timer
    serial::SerialPort MSCommBarCode;     // bar-code reader

    // The openers: true when the port is open afterwards; a failure has been told to the user.
    // A baud rate below 2400 is set to 9600 in the caller's variable first.
    bool OpenPhotoFinishPort(int port, qint32& baud, int receiveSize, int sendSize);
    bool OpenFieldLynxPort(int port, int receiveSize, int sendSize);
    bool OpenButtonTimerPort(int port, qint32& baud, int receiveSize, int sendSize);
    bool OpenButtonTimerPortWatch(int port, qint32& baud, int receiveSize, int sendSize);
    bool OpenButtonTimerPortChronomix(int port, qint32& baud, int receiveSize, int sendSize);
    bool OpenButtonTimerPortPowerTime(int port);
    bool OpenBarCodePort(int port, qint32& baud, int receiveSize, int sendSize);
    bool OpenScoreboardPort(int port, qint32& baud);

    // The start-up's opening of the photo-finish, field-event and scoreboard ports, each once
    // per run: a pending port whose number is set is closed and opened afresh; the flag is
    // cleared whether or not a number was set.
    void OpenConfiguredPorts(bool& photoPending, bool& fieldPending, bool& scoreboardPending);

    // The run screen's photo-finish port at the settings' number and baud rate.
    bool ReopenPhotoFinishPort();

    // Starts listening on the photo-finish and FieldLynx ports: from now on their bytes are
    // answered by the serial links, which read the open meet of `session`.
    void AttachLinks(database::MeetSession& session, const QString& programFolder, const QString& versionLabel,
                     const QString& messageTitle, std::function<void()> beep);
    PhotoFinishLink* photoFinishLink() { return m_photoLink.get(); }
    FieldLynxLink* fieldLynxLink() { return m_fieldLink.get(); }
    ButtonTimerDownloads* buttonTimer() { return m_buttonTimer.get(); }
    PortEvents* portEvents() { return m_portEvents.get(); }

    // The scoreboard output that answers console requests and the paging tick; kept across
    // AttachLinks. None: nothing is sent to a scoreboard.
    void setScoreboard(std::unique_ptr<ScoreboardSender> sender);
    ScoreboardSender* scoreboard() { return m_scoreboard.get(); }

    // What the cross-country download and bar-code screens share with the port handlers.
    CrossCountryDeviceState crossCountry;
    // The scoreboard's paging timer; its interval and running belong to the scoreboard output.
    QTimer TimScbdScreenDelay;
    // The pages of the last scoreboard request and where the paging stands.
    ScoreboardPageStore scoreboardPages;

private:
    struct PortSetup {
        QString settings;
        int inputMode;
        bool nullDiscard;
        int handshaking;
        int receiveSize; // -1 keeps the port's
        int sendSize;    // -1 keeps the port's
        const char* failurePrefix;
    };
    bool open(serial::SerialPort& port, int number, const PortSetup& setup);

    ui::Prompt& m_prompt;
    database::ProgramSettingsRecord& m_settings;
    std::unique_ptr<LinkContext> m_linkContext;
    std::unique_ptr<PhotoFinishLink> m_photoLink;
    std::unique_ptr<FieldLynxLink> m_fieldLink;
    std::unique_ptr<ButtonTimerDownloads> m_buttonTimer;
    std::unique_ptr<PortEvents> m_portEvents;
    std::unique_ptr<ScoreboardSender> m_scoreboard;
};

// "The port cannot be opened properly because some other software..." for a port in use.
QString PortInUseMessage();

} // namespace velmora::devices
