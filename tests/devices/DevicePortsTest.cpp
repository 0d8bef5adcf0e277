/*
 * Runs the serial port openers against pseudo-terminals placed in a test folder under the names of
 * serial devices, so no real port is needed. The fixture points DevicePorts at that folder, a test
 * creates a Pty under the name its port number maps to (port 1 is ttyS0), and the result is read
 * back from the MSComm members, the caller's baud variable and the prompt's texts. The settings
 * record is shared with DevicePorts: values set after construction are seen at start-up, and the
 * baud correction lands in the same record. The last test covers the rule from port number to path
 * without opening anything.
 */
#include "devices/ports/DevicePorts.h"

#include "Pty.h"
#include "database/session/ProgramSettings.h"
#include "platform/errors/Error.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>

namespace velmora::test {
namespace {

using devices::DevicePorts;

class DevicePortsTest : public FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        folder = QDir(programDir()).filePath(QStringLiteral("dev"));
        QDir().mkpath(folder);
        // Without this the device folder would be the default /dev, and the tests would reach for
        // the machine's own ports.
        serial::PortDevices where;
        where.folder = folder;
        ports.setPortDevices(where);
    }

    QString folder;
    // Must stay above ports: members are built in the order they are declared, and ports takes
    // this record when it is built.
    database::ProgramSettingsRecord settings;
    DevicePorts ports{prompt(), settings};
};

// The limit itself is allowed: 2399 becomes 9600, while 2400 stays. The corrected rate has to
// appear both in the caller's variable and in the line settings, so 1200 gives "9600,N,8,1".
TEST_F(DevicePortsTest, aBaudRateBelow2400OpensAt9600AndIsCorrectedInTheCallersVariable)
{
    Pty pty(folder, QStringLiteral("ttyS0"));
    ASSERT_TRUE(pty.ok());
    const struct {
        qint32 baud;
        qint32 after;
    } cases[] = {{1200, 9600}, {2399, 9600}, {2400, 2400}, {19200, 19200}};
    for (const auto& c : cases) {
        // The opener writes the corrected rate back through its argument, so it gets a copy and
        // c.baud still holds the rate that was asked for.
        qint32 baud = c.baud;
        EXPECT_TRUE(ports.OpenPhotoFinishPort(1, baud, 1024, 4096)) << c.baud;
        EXPECT_EQ(baud, c.after);
        EXPECT_EQ(ports.MSCommTimer.Settings, QString::number(c.after) + QStringLiteral(",N,8,1"));
        EXPECT_TRUE(ports.MSCommTimer.PortOpen());
    }
    // Reopening an open port closes it first; nothing is said.
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().lastText().toStdString();
    EXPECT_EQ(ports.MSCommTimer.InBufferSize, 1024);
    EXPECT_EQ(ports.MSCommTimer.OutBufferSize, 4096);
    EXPECT_EQ(ports.MSCommTimer.InputMode, 1);
    EXPECT_EQ(ports.MSCommTimer.RThreshold, 1);
}

// One device is handed from control to control. A control cannot open a device that another one
// holds, so each is closed before a different one opens it; the two button timer openers share a
// control and can follow each other directly.
TEST_F(DevicePortsTest, eachOpenerSetsItsOwnLineAndBuffers)
{
    Pty pty(folder, QStringLiteral("ttyS2"));
    ASSERT_TRUE(pty.ok());
    qint32 baud = 4800;
    ASSERT_TRUE(ports.OpenButtonTimerPortChronomix(3, baud, 1024, 1024));
    EXPECT_EQ(ports.MSCommButtonTimer.Settings, QStringLiteral("4800,N,8,1"));
    EXPECT_TRUE(ports.MSCommButtonTimer.NullDiscard);
    EXPECT_EQ(ports.MSCommButtonTimer.Handshaking, 2);
    // Power Time keeps the send size the port had, the scoreboard its receive size.
    ports.MSCommButtonTimer.OutBufferSize = 777;
    ASSERT_TRUE(ports.OpenButtonTimerPortPowerTime(3));
    EXPECT_EQ(ports.MSCommButtonTimer.Settings, QStringLiteral("9600,N,8,1"));
    EXPECT_EQ(ports.MSCommButtonTimer.InBufferSize, 512);
    EXPECT_EQ(ports.MSCommButtonTimer.OutBufferSize, 777);
    // The opener before left 2 here, so 0 shows that this one sets the handshake itself and does
    // not inherit it.
    EXPECT_EQ(ports.MSCommButtonTimer.Handshaking, 0);
    ports.MSCommButtonTimer.setPortOpen(false);
    // A value no opener here asks for: finding 333 again afterwards shows that the receive size
    // was left alone while the send size became 5120.
    ports.MSCommScbd.InBufferSize = 333;
    ASSERT_TRUE(ports.OpenScoreboardPort(3, baud));
    EXPECT_EQ(ports.MSCommScbd.InBufferSize, 333);
    EXPECT_EQ(ports.MSCommScbd.OutBufferSize, 5120);
    ports.MSCommScbd.setPortOpen(false);
    ASSERT_TRUE(ports.OpenBarCodePort(3, baud, 1024, 1024));
    EXPECT_EQ(ports.MSCommBarCode.InputMode, 0);
    ports.MSCommBarCode.setPortOpen(false);
    ASSERT_TRUE(ports.OpenFieldLynxPort(3, 1024, 4096));
    EXPECT_EQ(ports.MSCommFieldLynx.Settings, QStringLiteral("9600,N,8,1"));
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().lastText().toStdString();
}

// A second port object takes ttyS0 first. The opener then returns false, leaves its control closed
// and shows the in-use text once, without the prefix that other open errors get.
TEST_F(DevicePortsTest, aPortThatAnotherOpenerHoldsGivesTheHotSyncMessage)
{
    Pty pty(folder, QStringLiteral("ttyS0"));
    ASSERT_TRUE(pty.ok());
    serial::SerialPort other;
    serial::PortDevices where;
    where.folder = folder;
    other.setDevices(where);
    other.CommPort = 1;
    other.setPortOpen(true);
    ASSERT_TRUE(other.PortOpen());

    qint32 baud = 9600;
    EXPECT_FALSE(ports.OpenPhotoFinishPort(1, baud, 1024, 4096));
    EXPECT_FALSE(ports.MSCommTimer.PortOpen());
    EXPECT_EQ(prompt().texts(), QStringList{devices::PortInUseMessage()});
    EXPECT_TRUE(devices::PortInUseMessage().contains(QStringLiteral("opened the port.\rHotSync by Palm Pilot")));
}

TEST_F(DevicePortsTest, aMissingDeviceOrAForbiddenNameIsReportedWithTheOpenersPrefix)
{
    qint32 baud = 9600;
    // Port 4 maps to ttyS3, and no Pty was made under that name.
    EXPECT_FALSE(ports.OpenPhotoFinishPort(4, baud, 1024, 4096));
    ASSERT_EQ(prompt().texts().size(), 1);
    EXPECT_TRUE(prompt().lastText().startsWith(QStringLiteral("Error opening Photo Finish port: ")));
    EXPECT_TRUE(prompt().lastText().contains(QStringLiteral("ttyS3")));

    // A device name from the settings file never reaches outside the device folder.
    serial::PortDevices where;
    where.folder = folder;
    where.names = QStringList{QStringLiteral("../ttyS0"), QStringLiteral("a/b")};
    ports.setPortDevices(where);
    // Seen from the dev folder, ../ttyS0 leads to this existing device, so the refusal has to come
    // from the check of the name and not from a missing device.
    Pty pty(programDir(), QStringLiteral("ttyS0"));
    for (int port : {1, 2}) {
        prompt().clear();
        EXPECT_FALSE(ports.OpenFieldLynxPort(port, 1024, 4096));
        EXPECT_TRUE(prompt().lastText().startsWith(QStringLiteral("Error opening FieldLynx port: Invalid device name")))
            << prompt().lastText().toStdString();
    }
    prompt().clear();
    // Port numbers start at 1. Asked for directly, 0 is an error; as a configured port it is
    // passed over in silence at start-up.
    EXPECT_FALSE(ports.OpenScoreboardPort(0, baud));
    EXPECT_TRUE(prompt().lastText().startsWith(QStringLiteral("Error opening port: ")));
}

// Each flag says that a port still waits to be opened, and the call clears all three, also the one
// whose port is 0 and stays closed. A second call with cleared flags must therefore leave a port
// closed that was closed in between.
TEST_F(DevicePortsTest, startUpOpensTheConfiguredPortsOnceAndCorrectsTheBaudRate)
{
    Pty photo(folder, QStringLiteral("ttyS1"));
    Pty field(folder, QStringLiteral("ttyS2"));
    settings.FinishTimerPort = 2;
    // Below 2400, so the opener's correction to 9600 has to end up in the settings record.
    settings.FinishTimerBaud = 1200;
    settings.FieldTimerPort = 3;
    settings.ScoreboardPort = 0;
    bool photoPending = true, fieldPending = true, scoreboardPending = true;
    ports.OpenConfiguredPorts(photoPending, fieldPending, scoreboardPending);
    EXPECT_TRUE(ports.MSCommTimer.PortOpen());
    EXPECT_TRUE(ports.MSCommFieldLynx.PortOpen());
    EXPECT_FALSE(ports.MSCommScbd.PortOpen());
    EXPECT_EQ(settings.FinishTimerBaud, 9600);
    EXPECT_FALSE(photoPending || fieldPending || scoreboardPending);
    EXPECT_TRUE(prompt().texts().isEmpty());

    // Nothing pending: nothing is touched again.
    ports.MSCommTimer.setPortOpen(false);
    ports.OpenConfiguredPorts(photoPending, fieldPending, scoreboardPending);
    EXPECT_FALSE(ports.MSCommTimer.PortOpen());
}

// Port n uses the name at place n of the list; where that name is empty or the list is too short,
// it falls back to ttyS followed by n - 1, so port 9 gives ttyS8.
TEST(PortDevicesTest, portNumbersNameDevicesInTheFolder)
{
    serial::PortDevices where;
    EXPECT_EQ(where.devicePath(1), QStringLiteral("/dev/ttyS0"));
    where.folder = QStringLiteral("/srv/ports");
    where.names = QStringList{QString(), QStringLiteral("ttyUSB0")};
    EXPECT_EQ(where.devicePath(1), QStringLiteral("/srv/ports/ttyS0"));
    EXPECT_EQ(where.devicePath(2), QStringLiteral("/srv/ports/ttyUSB0"));
    EXPECT_EQ(where.devicePath(9), QStringLiteral("/srv/ports/ttyS8"));
    // Separators of either kind and a bare .. are refused, since any of them could lead out of the
    // folder.
    for (const QString& name : {QStringLiteral(".."), QStringLiteral("x/../y"), QStringLiteral("a\\b")}) {
        where.names = QStringList{name};
        EXPECT_THROW(where.devicePath(1), errors::Error) << name.toStdString();
    }
    EXPECT_THROW(where.devicePath(0), errors::Error);
}

} // namespace
} // namespace velmora::test
