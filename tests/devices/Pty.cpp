/*
 * Creates a pseudo-terminal pair so that a test can play the device on a serial line. The program
 * opens the device side through a link in a test folder, and the test uses the master side, which
 * does not block. Both share one thread, so the waiting loops process Qt events to let the program
 * read and answer.
 */
#include "Pty.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace velmora::test {

Pty::Pty(const QString& folder, const QString& name)
{
    int master = -1;
    int device = -1;
    if (::openpty(&master, &device, nullptr, nullptr, nullptr) != 0)
        return;
    // Raw mode passes bytes unchanged, without echo or line-end translation.
    termios raw{};
    ::tcgetattr(device, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(device, TCSANOW, &raw);
    m_device = QString::fromLocal8Bit(::ttyname(device));
    ::close(device);
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    m_master = master;
    m_link = QDir(folder).filePath(name);
    // QFile::link() does not replace an existing file, so an old link has to go first.
    QFile::remove(m_link);
    QFile::link(m_device, m_link);
}

Pty::~Pty()
{
    if (m_master >= 0)
        ::close(m_master);
    if (!m_link.isEmpty())
        QFile::remove(m_link);
}

void Pty::send(const QByteArray& bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::write(m_master, bytes.constData() + sent, size_t(bytes.size() - sent));
        if (n > 0) {
            sent += n;
        } else {
            // The buffer is full until the program reads: let it.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(1);
        }
    }
}

// Returns what has arrived when the time runs out, even if done is still false.
QByteArray Pty::receive(const std::function<bool(const QByteArray&)>& done, int waitMs)
{
    QByteArray got;
    QElapsedTimer timer;
    timer.start();
    while (!done(got) && timer.elapsed() < waitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        char buffer[4096];
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n > 0)
            got.append(buffer, n);
        else
            QThread::msleep(1);
    }
    return got;
}

QByteArray Pty::drain()
{
    QByteArray got;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(m_master, buffer, sizeof buffer)) > 0)
        got.append(buffer, n);
    return got;
}

QByteArray Pty::receiveAll(int waitMs)
{
    // The condition is never met, so this waits the full time.
    return receive([](const QByteArray&) { return false; }, waitMs);
}

bool Pty::runUntil(const std::function<bool()>& done, int waitMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < waitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    // Asked once more, so a condition met in the last pass still counts.
    return done();
}

} // namespace velmora::test
