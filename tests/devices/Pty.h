#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace velmora::test {

// A pseudo-terminal pair standing in for a device: the program opens the device side through a
// link named like a serial device; the test plays the device on the other side.
class Pty {
public:
    // Makes the pair and the link `folder`/`name` to its device side.
    Pty(const QString& folder, const QString& name);
    ~Pty();
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    bool ok() const { return m_master >= 0; }
    QString devicePath() const { return m_device; }

    // The device sends these bytes.
    void send(const QByteArray& bytes);
    // What the program has sent so far, letting the program's events run until `done` says the
    // bytes are complete (or a generous wait has passed, for replies that never come).
    QByteArray receive(const std::function<bool(const QByteArray&)>& done, int waitMs = 3000);
    // Takes whatever the program has sent so far, without waiting.
    QByteArray drain();
    // Lets the program's events run for a moment and gives what it sent meanwhile.
    QByteArray receiveAll(int waitMs = 300);
    // Runs the program's events until `done` is true (or the wait has passed).
    static bool runUntil(const std::function<bool()>& done, int waitMs = 3000);

private:
    int m_master = -1;
    QString m_device;
    QString m_link;
};

} // namespace velmora::test
