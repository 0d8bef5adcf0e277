#include "platform/serial/SerialPort.h"

#include "platform/errors/Error.h"

#include <QDir>
#include <QFileInfo>
#include <QSerialPort>
#include <QSettings>
#include <QTimer>

#include <unistd.h>

namespace velmora::serial {

namespace {

[[noreturn]] void fail(int number, const QString& text)
{
    throw errors::Error(number, text);
}

struct LineSettings {
    qint32 baud = 9600;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
};

// "9600,N,8,1": baud rate, parity (N, E, O, M, S), data bits (5 to 8) and stop bits (1, 1.5, 2).
LineSettings parseSettings(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    const auto bad = [&text]() {
        fail(err::BadSettings, QStringLiteral("Invalid port settings: %1").arg(text));
    };
    if (parts.size() != 4)
        bad();
    LineSettings s;
    bool ok = false;
    s.baud = parts[0].trimmed().toInt(&ok);
    if (!ok || s.baud <= 0)
        bad();
    const QString parity = parts[1].trimmed().toUpper();
    if (parity == QLatin1String("N"))
        s.parity = QSerialPort::NoParity;
    else if (parity == QLatin1String("E"))
        s.parity = QSerialPort::EvenParity;
    else if (parity == QLatin1String("O"))
        s.parity = QSerialPort::OddParity;
    else if (parity == QLatin1String("M"))
        s.parity = QSerialPort::MarkParity;
    else if (parity == QLatin1String("S"))
        s.parity = QSerialPort::SpaceParity;
    else
        bad();
    const int bits = parts[2].trimmed().toInt(&ok);
    if (!ok || bits < 5 || bits > 8)
        bad();
    s.dataBits = QSerialPort::DataBits(bits);
    const QString stop = parts[3].trimmed();
    if (stop == QLatin1String("1"))
        s.stopBits = QSerialPort::OneStop;
    else if (stop == QLatin1String("1.5"))
        s.stopBits = QSerialPort::OneAndHalfStop;
    else if (stop == QLatin1String("2"))
        s.stopBits = QSerialPort::TwoStop;
    else
        bad();
    return s;
}

} // namespace

QString PortDevices::devicePath(int port) const
{
    if (port < 1)
        fail(err::InvalidPort, QStringLiteral("Invalid Port Number %1").arg(port));
    QString name = port <= names.size() ? names[port - 1].trimmed() : QString();
    if (name.isEmpty())
        name = QStringLiteral("ttyS%1").arg(port - 1);
    // The name comes from a settings file; it may only name a device inside the folder.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1String(".."))
        || name == QLatin1String("."))
        fail(err::InvalidPort, QStringLiteral("Invalid device name for port %1: %2").arg(port).arg(name));
    return QDir(folder.isEmpty() ? QStringLiteral("/dev") : folder).filePath(name);
}

PortDevices ReadPortDevices(const QString& iniPath)
{
    PortDevices devices;
    const QSettings file(iniPath, QSettings::IniFormat);
    const QString folder = file.value(QStringLiteral("serial/DeviceFolder")).toString().trimmed();
    if (!folder.isEmpty())
        devices.folder = folder;
    for (int port = 1; port <= 8; ++port)
        devices.names << file.value(QStringLiteral("serial/Port%1").arg(port)).toString().trimmed();
    return devices;
}

SerialPort::SerialPort(QObject* parent)
    : QObject(parent)
    , m_port(std::make_unique<QSerialPort>())
{
    connect(m_port.get(), &QSerialPort::readyRead, this, &SerialPort::received);
}

SerialPort::~SerialPort() = default;

bool SerialPort::PortOpen() const
{
    return m_port->isOpen();
}

void SerialPort::setPortOpen(bool open)
{
    if (!open) {
        if (m_port->isOpen())
            m_port->close();
        return;
    }
    if (m_port->isOpen())
        return;
    const QString path = m_devices.devicePath(CommPort);
    const LineSettings line = parseSettings(Settings);
    if (!QFileInfo::exists(path))
        fail(err::InvalidPort, QStringLiteral("Invalid Port Number %1: %2 does not exist").arg(CommPort).arg(path));
    m_port->setPortName(path);
    m_port->setReadBufferSize(InBufferSize > 0 ? InBufferSize : 0);
    if (!m_port->open(QIODevice::ReadWrite)) {
        const QSerialPort::SerialPortError error = m_port->error();
        const QString description = m_port->errorString();
        m_port->clearError();
        if (error == QSerialPort::DeviceNotFoundError)
            fail(err::InvalidPort, QStringLiteral("Invalid Port Number %1: %2").arg(CommPort).arg(description));
        // A device we may read and write but cannot open is held by someone else (the lock
        // file or the exclusive mode of another program).
        const QByteArray native = QFile::encodeName(path);
        if (error == QSerialPort::PermissionError && ::access(native.constData(), R_OK | W_OK) == 0)
            fail(err::PortInUse, QStringLiteral("Port already open"));
        fail(err::HardwareUnavailable, QStringLiteral("%1: %2").arg(path, description));
    }
    const bool configured = m_port->setBaudRate(line.baud) && m_port->setParity(line.parity)
                            && m_port->setDataBits(line.dataBits) && m_port->setStopBits(line.stopBits)
                            && m_port->setFlowControl(Handshaking >= 2   ? QSerialPort::HardwareControl
                                                      : Handshaking == 1 ? QSerialPort::SoftwareControl
                                                                         : QSerialPort::NoFlowControl);
    if (!configured) {
        const QString description = m_port->errorString();
        m_port->close();
        fail(err::BadSettings, QStringLiteral("%1: %2").arg(Settings, description));
    }
    // Pseudo-terminals and some adapters have no DTR line; the port works without it.
    if (DTREnable)
        m_port->setDataTerminalReady(true);
    m_port->clearError();
    m_openPath = path;
    if (m_port->bytesAvailable() > 0 && RThreshold > 0)
        QTimer::singleShot(0, this, &SerialPort::received);
}

QByteArray SerialPort::Input()
{
    if (!m_port->isOpen())
        fail(err::PortNotOpen, QStringLiteral("Port is not open"));
    m_readInEvent = true;
    QByteArray bytes = InputLen > 0 ? m_port->read(InputLen) : m_port->readAll();
    if (NullDiscard)
        bytes.replace('\0', QByteArray());
    return bytes;
}

void SerialPort::Output(const QByteArray& bytes)
{
    if (!m_port->isOpen())
        fail(err::PortNotOpen, QStringLiteral("Port is not open"));
    if (m_port->write(bytes) != bytes.size())
        fail(err::WriteFailed, QStringLiteral("Error writing to %1: %2").arg(m_openPath, m_port->errorString()));
    while (m_port->bytesToWrite() > 0) {
        if (!m_port->waitForBytesWritten(5000))
            fail(err::WriteFailed, QStringLiteral("Error writing to %1: %2").arg(m_openPath, m_port->errorString()));
    }
}

void SerialPort::received()
{
    if (RThreshold < 1)
        return;
    if (m_inEvent) {
        m_again = true;
        return;
    }
    m_inEvent = true;
    bool again = false;
    do {
        m_again = false;
        m_readInEvent = false;
        emit OnComm();
        const qint64 after = m_port->isOpen() ? m_port->bytesAvailable() : 0;
        // Bytes that came while the handler ran (the port announces none while it runs), or
        // that it left for its next read; a handler that reads nothing is not called again.
        again = m_port->isOpen() && RThreshold > 0 && (m_again || (after > 0 && m_readInEvent));
    } while (again);
    m_inEvent = false;
}

} // namespace velmora::serial
