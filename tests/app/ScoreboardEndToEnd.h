#pragma once

// A scoreboard on a serial port as the end-to-end walks drive it: a pseudo-terminal the test
// plays, beside the program started through its own wiring.
#include "EndToEndSupport.h"

#include "devices/scoreboard/ScoreboardFrames.h"

namespace velmora::test {

// Runs the program's events until the test's peer says it is done.
inline void waitForPeer()
{
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(outPath(u"peer-done"_s)) && waited.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    check(QFile::exists(outPath(u"peer-done"_s)), u"the scoreboard peer finished"_s);
}

class ScoreboardEndToEnd : public EndToEnd {
protected:
    // A board on port 3, which the device settings put in a folder of ours; `configured`: the
    // settings say so already, with the board `kind`.
    void boardOnPort3(bool configured = true, const QString& kind = u"GEN"_s)
    {
        const QString settingsFile = QDir(programFolder()).filePath(u"zorvsys.mem"_s);
        QStringList lines;
        ASSERT_TRUE(files::readLines(settingsFile, &lines));
        if (configured) {
            lines[database::SettingsLine::ScoreboardPort] = u"3"_s;
            lines[database::SettingsLine::ScoreboardKind] = kind;
            ASSERT_TRUE(files::writeLines(settingsFile, lines));
        }
        const QString devices = QDir(home.path()).filePath(u"dev"_s);
        ASSERT_TRUE(QDir().mkpath(devices));
        ASSERT_TRUE(files::writeLines(QDir(programFolder()).filePath(u"velmora.ini"_s),
                                      {u"[serial]"_s, u"DeviceFolder="_s + devices}));
        board = std::make_unique<Pty>(devices, u"ttyS2"_s);
        ASSERT_TRUE(board->ok());
    }
    // One generic frame: its text up to EOT, once the two check characters have come and match.
    QString frame(int waitMs = 60000)
    {
        auto complete = [](const QByteArray& b) {
            const qsizetype end = b.indexOf('\x04');
            return end >= 0 && b.size() >= end + 3;
        };
        if (!complete(pending))
            pending += board->receive([&](const QByteArray& b) { return complete(pending + b); }, waitMs);
        const qsizetype end = pending.indexOf('\x04');
        if (end < 0 || pending.size() < end + 3)
            return u"<nothing>"_s;
        const QByteArray got = pending.left(end + 1);
        const QByteArray check = pending.mid(end + 1, 2);
        pending.remove(0, end + 3);
        if (check != devices::DecimalCheckDigits(got))
            return u"<bad check characters>"_s;
        return files::fromWindows1252(got.left(end));
    }
    // The next `count` bytes the board got (a Daktronics message has no end mark of its own).
    QByteArray bytes(qsizetype count, int waitMs = 60000)
    {
        if (pending.size() < count)
            pending += board->receive([&](const QByteArray& b) { return pending.size() + b.size() >= count; }, waitMs);
        const QByteArray got = pending.left(count);
        pending.remove(0, got.size());
        return got;
    }
    void peerDone()
    {
        QFile done(QDir(out()).filePath(u"peer-done"_s));
        ASSERT_TRUE(done.open(QIODevice::WriteOnly));
    }
    std::unique_ptr<Pty> board;
    QByteArray pending; // what came after the last frame taken
};

} // namespace velmora::test
