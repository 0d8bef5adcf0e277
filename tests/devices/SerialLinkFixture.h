/*
 * Connects the program's serial ports to timing devices that a test plays itself. SetUp opens a
 * new meet, creates two Pty devices in a folder of their own and has DevicePorts open ports 1 and
 * 2 on them. A test then adds rows with the helpers, sends a frame with ask() and compares the
 * answer that comes back over the same device. The devices must exist before the ports are opened,
 * and TearDown closes the ports before the meet.
 */
#pragma once

#include "Pty.h"
#include "database/MeetSession.h"
#include "database/session/MeetSettings.h"
#include "database/session/ProgramSettings.h"
#include "devices/ports/DevicePorts.h"
#include "platform/db/Database.h"
#include "support/NewMeet.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>

#include <memory>

// Bytes compared as text, so a failure shows them readably.
#define EXPECT_BYTES(a, b) EXPECT_EQ(QByteArray(a).toStdString(), QByteArray(b).toStdString())

namespace velmora::test {

// The text ends at its first zero byte, so a frame that holds one cannot be built this way.
inline QByteArray bytesOf(const char* text)
{
    return QByteArray(text);
}

// A frame as the timing systems send them: SOH, code, STX, text, EOT.
inline QByteArray lynxFrame(const QByteArray& code, const QByteArray& text = QByteArray())
{
    return QByteArray("\x01") + code + "\x02" + text + "\x04";
}

// A meet with a photo-finish port (ttyS0) and a FieldLynx port (ttyS1) played by the test.
class SerialLinkFixture : public FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        const QString path = meetPath(QStringLiteral("meet.mdb"));
        // A fatal failure here makes GoogleTest skip the test body, but TearDown still runs.
        ASSERT_TRUE(copyNewMeet(path));
        session.setMeetDatabase(db::Database::open(path, db::OpenMode::Exclusive));
        session.setMeetDatabasePath(path);
        database::LoadMeetSettings(false, session);
        settings.FinishTimerKind = QStringLiteral("LYNXS");
        settings.FieldTimerKind = QStringLiteral("FLYNXS");
        devFolder = QDir(programDir()).filePath(QStringLiteral("dev"));
        QDir().mkpath(devFolder);
        photo = std::make_unique<Pty>(devFolder, QStringLiteral("ttyS0"));
        field = std::make_unique<Pty>(devFolder, QStringLiteral("ttyS1"));
        ASSERT_TRUE(photo->ok() && field->ok());
        serial::PortDevices where;
        where.folder = devFolder;
        // Set before the ports are opened, because port 1 has to lead to ttyS0 and port 2 to ttyS1
        // in this folder.
        devices.setPortDevices(where);
        devices.AttachLinks(session, programDir(), QStringLiteral("1.2Lb"), QStringLiteral("Title"), [this] { ++beeps; });
        qint32 baud = 9600;
        ASSERT_TRUE(devices.OpenPhotoFinishPort(1, baud, 1024, 4096));
        ASSERT_TRUE(devices.OpenFieldLynxPort(2, 1024, 4096));
        // Drops what the set-up itself may have shown, so a test sees its own messages only.
        prompt().clear();
    }
    void TearDown() override
    {
        devices.MSCommTimer.setPortOpen(false);
        devices.MSCommFieldLynx.setPortOpen(false);
        session.MeetDatabase().close();
        FolderTest::TearDown();
    }

    db::Database& meet() { return session.MeetDatabase(); }
    qint64 add(const QString& table, const QVariantMap& values) { return addMeetRow(meet(), table, values); }
    qint32 event(int number, const QVariantMap& values = {})
    {
        QVariantMap row{{"Event_no", number},  {"Ind_rel", "I"},      {"Event_gender", "M"}, {"Event_sex", "M"},
                        {"Event_stroke", "A"}, {"Event_dist", 100.0}, {"Low_age", 0},        {"High_Age", 109},
                        {"Trk_Field", "T"},    {"Seed_Meas", "M"},    {"Res_Meas", "M"},     {"Event_rounds", 1},
                        {"Event_stat", "U"}};
        // A value with the name of a default replaces it, and other names are added to the row.
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            row[it.key()] = it.value();
        return qint32(add(QStringLiteral("Event"), row));
    }
    qint64 athlete(const QString& last, const QString& first, const QVariantMap& values = {})
    {
        QVariantMap row{{"Last_name", last}, {"First_name", first}, {"Ath_Sex", "M"}, {"Ath_age", 20}};
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            row[it.key()] = it.value();
        return add(QStringLiteral("Athlete"), row);
    }
    qint64 team(qint64 number, const QString& name, const QString& abbr)
    {
        add(QStringLiteral("Team"), {{"Team_no", number}, {"Team_name", name}, {"Team_short", name}, {"Team_abbr", abbr}});
        // The caller's own number goes back, not the counter that add() returns.
        return number;
    }
    void entry(qint32 eventPtr, qint64 athNo, const QVariantMap& values)
    {
        QVariantMap row{{"Event_ptr", eventPtr}, {"Ath_no", athNo}};
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            row[it.key()] = it.value();
        add(QStringLiteral("Entry"), row);
    }
    void writeProgramFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(QDir(programDir()).filePath(name));
        // WriteOnly empties an existing file first. A failure ends this helper only, and the
        // calling test goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray meetFile(const QString& name) const
    {
        QFile file(QDir(meetDir()).filePath(name));
        // The marker tells a file that was not written from one that is empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // The device sends `request`; what the program answers until `frames` EOT bytes came back.
    static QByteArray ask(Pty& device, const QByteArray& request, int frames = 1)
    {
        device.send(request);
        // The test runs on all bytes received so far, so with frames = 2 a first complete frame
        // does not end the wait.
        return device.receive([frames](const QByteArray& got) { return got.count('\x04') >= frames; });
    }

    database::MeetSession session{prompt()};
    database::ProgramSettingsRecord settings;
    // Takes settings, so it has to stay declared after it: members are constructed in this order.
    devices::DevicePorts devices{prompt(), settings};
    QString devFolder;
    std::unique_ptr<Pty> photo;
    std::unique_ptr<Pty> field;
    int beeps = 0;
};

} // namespace velmora::test
