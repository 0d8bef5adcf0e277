#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QSerialPort;

namespace velmora::serial {

// Numbers of the port failures; a port held by another program has its own, so the callers
// can tell the user what to close.
namespace err {
constexpr int InvalidPort = 8002;     // no such port, or a device name that is refused
constexpr int PortInUse = 8005;       // another program has the port open
constexpr int HardwareUnavailable = 8010; // the device exists but cannot be opened
constexpr int PortNotOpen = 8012;     // input or output on a closed port
constexpr int BadSettings = 8015;     // the line settings text cannot be applied
constexpr int WriteFailed = 8020;     // the device refused the bytes sent
} // namespace err

// Where port numbers lead: port n is the device names[n-1] (ttyS<n-1> unless set) in `folder`.
// A name is a plain file name; one holding a separator or ".." is refused.
struct PortDevices {
    QString folder = QStringLiteral("/dev");
    QStringList names; // index 0 is port 1; missing or empty entries take the default

    // The device path of the port; throws errors::Error (InvalidPort) for a port below 1 or a
    // name that would leave the folder.
    QString devicePath(int port) const;
};

// The program's device folder settings: [serial] DeviceFolder and Port1..Port8 of an ini file.
// Missing keys keep the defaults.
PortDevices ReadPortDevices(const QString& iniPath);

// A serial port with the properties the device links set one by one before they open it.
// Changing a property of an open port takes effect at the next open. Received bytes raise
// OnComm; a handler that is still running (a message box of its own runs an event loop) is not
// entered again: the bytes wait in the port and OnComm is raised once more when it returns.
class SerialPort : public QObject {
    Q_OBJECT
public:
    explicit SerialPort(QObject* parent = nullptr);
    ~SerialPort() override;

    void setDevices(const PortDevices& devices) { m_devices = devices; }
    const PortDevices& devices() const { return m_devices; }

    int CommPort = 1;
    QString Settings = QStringLiteral("9600,N,8,1");
    int InputLen = 0;  // bytes taken by one Input(); 0 takes everything waiting
    int InputMode = 0; // 0 text, 1 binary: both give bytes here; text callers decode them
    bool NullDiscard = false;
    int Handshaking = 0; // 0 none, 1 XON/XOFF, 2 RTS/CTS, 3 both (taken as RTS/CTS)
    int RThreshold = 0;  // 0: no OnComm; 1 or more: OnComm when bytes arrive
    bool DTREnable = false;
    int InBufferSize = 1024;
    int OutBufferSize = 512;

    bool PortOpen() const;
    // Opens (with the properties above) or closes the port. Throws errors::Error on failure;
    // the port is then closed.
    void setPortOpen(bool open);

    // Takes received bytes out of the port (zero bytes dropped with NullDiscard).
    QByteArray Input();
    // Sends the bytes, all of them before it returns to the caller's next write. Throws
    // errors::Error when the port is closed or the device refuses them.
    void Output(const QByteArray& bytes);

    // The device path the port opened, for messages.
    QString devicePath() const { return m_openPath; }

signals:
    void OnComm();

private:
    void received();
    void applySettings();

    std::unique_ptr<QSerialPort> m_port;
    PortDevices m_devices;
    QString m_openPath;
    bool m_inEvent = false;
    bool m_again = false;
    bool m_readInEvent = false;
};

} // namespace velmora::serial
