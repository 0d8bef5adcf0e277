#pragma once

#include "common/GridArray.h"
#include "devices/links/SerialReplies.h"

#include <QByteArray>
#include <QString>

namespace velmora::devices {

// The receive side of the photo-finish port: gathers the bytes into messages and answers them
// by the configured system (FinishLynx serial, MacFinish, Hawkeye); with any other system the
// bytes are read and dropped. Every whole message of a read is handled, in order; a part of a
// message waits in the buffer for the rest.
class PhotoFinishLink {
public:
    PhotoFinishLink(LinkContext& link, serial::SerialPort& port);

    // The port's receive event.
    void MSCommTimer_OnComm();
    // Handles received bytes as the receive event does (after reading them from the port).
    void receive(const QByteArray& bytes);

    void SendFinishLynxIdentification();
    void SendFinishLynxOk();
    void SendFinishLynxNotOk();

    // The Hawkeye race as the link holds it between messages.
    struct HawkeyeRace {
        QString round, event, heat, subEvent, wind;
        common::GridArray results;
        int rowCount = 0;
        bool started = false; // an "SNR" has come since the program started
    };
    const HawkeyeRace& hawkeyeRace() const { return m_race; }
    const QByteArray& buffer() const { return m_buffer; }

    // A message longer than this is noise: the buffer is emptied rather than grown further.
    static constexpr qsizetype MaxMessageBytes = 1 << 20;

private:
    void dispatch(const QByteArray& message, const QString& code);
    void finishLynx(const QByteArray& message, const QString& code);
    void macFinish(const QByteArray& message, const QString& code);
    void hawkeye(const QByteArray& message, const QString& code);
    void show(const QString& text);
    void beep();

    LinkContext& m_link;
    serial::SerialPort& m_port;
    QByteArray m_buffer;
    HawkeyeRace m_race;
};

} // namespace velmora::devices
