/*
 * Opens the serial ports of the timing, field-event, scoreboard and bar-code devices and leads
 * their incoming bytes to the handlers. The openers for the devices differ in line settings, modes
 * and buffer sizes, and all end in one common routine that closes, configures and opens the port
 * and tells the user about a failure. AttachLinks builds the handlers and connects the ports'
 * signals and the paging timer to them, and it may run again for another session. The scoreboard
 * sender is owned here but lent to the port events as a raw pointer, so it is exchanged or
 * detached there before it is destroyed.
 */
#include "devices/ports/DevicePorts.h"

#include "database/session/ProgramSettings.h"
#include "devices/links/FieldLynxLink.h"
#include "devices/links/PhotoFinishLink.h"
#include "devices/events/PortEvents.h"

#include <QCoreApplication>
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"

namespace velmora::devices {

namespace {

// The line is fixed at no parity, eight data bits and one stop bit, so 9600 gives "9600,N,8,1".
QString lineSettings(qint32 baud)
{
    return QString::number(baud) + QStringLiteral(",N,8,1");
}

// Works on the caller's variable, so a rate taken from the settings record is corrected there too:
// 0 or 1200 becomes 9600, while 2400 stays.
void floorBaud(qint32& baud)
{
    if (baud < 2400)
        baud = 9600;
}

} // namespace

QString PortInUseMessage()
{
    return QStringLiteral("The port cannot be opened properly because some other software has already opened the port.")
           + QLatin1Char('\r')
           + QStringLiteral("HotSync by Palm Pilot is the most likely program that is running and if it is, you must "
                            "disable it.");
}

DevicePorts::DevicePorts(ui::Prompt& prompt, database::ProgramSettingsRecord& settings)
    : m_prompt(prompt)
    , m_settings(settings)
{
}

DevicePorts::~DevicePorts()
{
    // The sender reads the ports and the timer: stopped and detached before they go.
    TimScbdScreenDelay.stop();
    // Members are destroyed in reverse order of declaration, so the sender goes before the port
    // events; without this they would hold a dangling pointer for a moment.
    if (m_portEvents)
        m_portEvents->setScoreboard(nullptr);
}

void DevicePorts::setScoreboard(std::unique_ptr<ScoreboardSender> sender)
{
    // A tick must not start paging on a sender that is about to be replaced.
    TimScbdScreenDelay.stop();
    // The port events get the new pointer before the move below destroys the old sender. The
    // pointer stays valid, because moving a unique_ptr does not move the object; an empty sender
    // passes null.
    if (m_portEvents)
        m_portEvents->setScoreboard(sender.get());
    m_scoreboard = std::move(sender);
}

void DevicePorts::AttachLinks(database::MeetSession& session, const QString& programFolder,
                              const QString& versionLabel, const QString& messageTitle, std::function<void()> beep)
{
    // Null receivers disconnect every listener of the signal. Without this a second call would
    // leave the old lambdas connected, and each byte would be handled twice or reach a link that
    // no longer exists.
    QObject::disconnect(&MSCommTimer, &serial::SerialPort::OnComm, nullptr, nullptr);
    QObject::disconnect(&MSCommFieldLynx, &serial::SerialPort::OnComm, nullptr, nullptr);
    QObject::disconnect(&MSCommButtonTimer, &serial::SerialPort::OnComm, nullptr, nullptr);
    QObject::disconnect(&MSCommBarCode, &serial::SerialPort::OnComm, nullptr, nullptr);
    QObject::disconnect(&MSCommScbd, &serial::SerialPort::OnComm, nullptr, nullptr);
    QObject::disconnect(&TimScbdScreenDelay, &QTimer::timeout, nullptr, nullptr);
    // Links from an earlier call still exist here although their context is replaced; with the
    // signals disconnected, no incoming byte can reach them before they are rebuilt below.
    m_linkContext.reset(new LinkContext{session, m_settings, programFolder, versionLabel, messageTitle, beep});
    // The download and bar-code handlers let the screens repaint while they work; the ports do
    // not call them again meanwhile.
    const auto letEventsRun = [] { QCoreApplication::processEvents(); };
    m_buttonTimer = std::make_unique<ButtonTimerDownloads>(
        ButtonTimerDownloads::Context{session, m_settings, crossCountry, beep, letEventsRun});
    m_portEvents = std::make_unique<PortEvents>(m_settings, crossCountry, letEventsRun);
    // The sender outlives the port events that are rebuilt here, so it has to be handed to the new
    // object again; it may be null.
    m_portEvents->setScoreboard(m_scoreboard.get());
    QObject::connect(&MSCommButtonTimer, &serial::SerialPort::OnComm, &MSCommButtonTimer,
                     [this] { m_buttonTimer->MSCommButtonTimer_OnComm(MSCommButtonTimer); });
    QObject::connect(&MSCommBarCode, &serial::SerialPort::OnComm, &MSCommBarCode,
                     [this] { m_portEvents->MSCommBarCode_OnComm(MSCommBarCode); });
    QObject::connect(&MSCommScbd, &serial::SerialPort::OnComm, &MSCommScbd,
                     [this] { m_portEvents->MSCommScbd_OnComm(MSCommScbd); });
    QObject::connect(&TimScbdScreenDelay, &QTimer::timeout, &TimScbdScreenDelay,
                     [this] { m_portEvents->TimScbdScreenDelay_Timer(); });
    m_photoLink = std::make_unique<PhotoFinishLink>(*m_linkContext, MSCommTimer);
    m_fieldLink = std::make_unique<FieldLynxLink>(*m_linkContext, MSCommFieldLynx);
    // The lambda holds the bare link pointer, which is valid as long as the link is replaced only
    // after the signal was disconnected.
    QObject::connect(&MSCommTimer, &serial::SerialPort::OnComm, &MSCommTimer,
                     [link = m_photoLink.get()] { link->MSCommTimer_OnComm(); });
    QObject::connect(&MSCommFieldLynx, &serial::SerialPort::OnComm, &MSCommFieldLynx,
                     [link = m_fieldLink.get()] { link->MSCommFieldLynx_OnComm(); });
}

void DevicePorts::setPortDevices(const serial::PortDevices& devices)
{
    for (serial::SerialPort* port : {&MSCommTimer, &MSCommFieldLynx, &MSCommScbd, &MSCommButtonTimer, &MSCommBarCode})
        port->setDevices(devices);
}

bool DevicePorts::open(serial::SerialPort& port, int number, const PortSetup& setup)
{
    try {
        // The port is closed first, so that the new number and settings are applied to a closed
        // port; an opener can therefore be called on a port already in use by this program.
        if (port.PortOpen())
            port.setPortOpen(false);
        port.CommPort = number;
        port.Settings = setup.settings;
        port.InputLen = 0;
        port.InputMode = setup.inputMode;
        port.NullDiscard = setup.nullDiscard;
        port.Handshaking = setup.handshaking;
        port.RThreshold = 1;
        port.DTREnable = true;
        // A negative size leaves the buffer as the port has it, possibly from an earlier opening.
        // Other sizes are narrowed to 16 bits and must not exceed 32767.
        if (setup.receiveSize >= 0)
            port.InBufferSize = qint16(setup.receiveSize);
        if (setup.sendSize >= 0)
            port.OutBufferSize = qint16(setup.sendSize);
        if (!port.PortOpen())
            port.setPortOpen(true);
        return true;
    } catch (const errors::Error& e) {
        // A port held by other software gets its own full text without the prefix; other errors
        // are shown as prefix plus error text. Exceptions of other types pass to the caller.
        if (e.number() == serial::err::PortInUse)
            m_prompt.message(PortInUseMessage());
        else
            m_prompt.message(QString::fromLatin1(setup.failurePrefix) + e.text());
        return false;
    }
}

bool DevicePorts::OpenPhotoFinishPort(int port, qint32& baud, int receiveSize, int sendSize)
{
    floorBaud(baud);
    return open(MSCommTimer, port,
                {lineSettings(baud), 1, false, 0, receiveSize, sendSize, "Error opening Photo Finish port: "});
}

bool DevicePorts::OpenFieldLynxPort(int port, int receiveSize, int sendSize)
{
    return open(MSCommFieldLynx, port,
                {QStringLiteral("9600,N,8,1"), 1, false, 0, receiveSize, sendSize, "Error opening FieldLynx port: "});
}

bool DevicePorts::OpenButtonTimerPort(int port, qint32& baud, int receiveSize, int sendSize)
{
    floorBaud(baud);
    return open(MSCommButtonTimer, port,
                {lineSettings(baud), 1, false, 0, receiveSize, sendSize, "Error opening Button Timer port: "});
}

bool DevicePorts::OpenButtonTimerPortWatch(int port, qint32& baud, int receiveSize, int sendSize)
{
    return OpenButtonTimerPort(port, baud, receiveSize, sendSize);
}

// Shares the port object with the other button timer openers but asks for NUL discarding and
// handshaking value 2, which is why it cannot delegate to OpenButtonTimerPort as the watch does.
bool DevicePorts::OpenButtonTimerPortChronomix(int port, qint32& baud, int receiveSize, int sendSize)
{
    floorBaud(baud);
    return open(MSCommButtonTimer, port,
                {lineSettings(baud), 1, true, 2, receiveSize, sendSize, "Error opening Button Timer port: "});
}

// The rate is fixed, so no settings variable is touched; the send size of -1 keeps the port's
// present buffer.
bool DevicePorts::OpenButtonTimerPortPowerTime(int port)
{
    return open(MSCommButtonTimer, port, {QStringLiteral("9600,N,8,1"), 1, true, 0, 512, -1, "Error opening port: "});
}

// Input mode 0 sets this opener apart; the others pass 1.
bool DevicePorts::OpenBarCodePort(int port, qint32& baud, int receiveSize, int sendSize)
{
    floorBaud(baud);
    return open(MSCommBarCode, port,
                {lineSettings(baud), 0, false, 0, receiveSize, sendSize, "Error opening Bar Code port: "});
}

bool DevicePorts::OpenScoreboardPort(int port, qint32& baud)
{
    floorBaud(baud);
    return open(MSCommScbd, port, {lineSettings(baud), 1, false, 0, -1, 5120, "Error opening port: "});
}

void DevicePorts::OpenConfiguredPorts(bool& photoPending, bool& fieldPending, bool& scoreboardPending)
{
    if (photoPending) {
        if (m_settings.FinishTimerPort > 0) {
            MSCommTimer.setPortOpen(false);
            OpenPhotoFinishPort(m_settings.FinishTimerPort, m_settings.FinishTimerBaud, 1024, 4096);
        }
        // Cleared even when the opening failed, so the user is told once and the next call does
        // not try again.
        photoPending = false;
    }
    if (fieldPending) {
        if (m_settings.FieldTimerPort > 0) {
            MSCommFieldLynx.setPortOpen(false);
            OpenFieldLynxPort(m_settings.FieldTimerPort, 1024, 4096);
        }
        fieldPending = false;
    }
    if (scoreboardPending) {
        if (m_settings.ScoreboardPort > 0) {
            MSCommScbd.setPortOpen(false);
            OpenScoreboardPort(m_settings.ScoreboardPort, m_settings.ScoreboardBaud);
        }
        scoreboardPending = false;
    }
}

bool DevicePorts::ReopenPhotoFinishPort()
{
    return OpenPhotoFinishPort(m_settings.FinishTimerPort, m_settings.FinishTimerBaud, 1024, 4096);
}

} // namespace velmora::devices
