#pragma once

#include "devices/links/SerialReplies.h"

#include <QByteArray>

namespace velmora::devices {

// The receive side of the FieldLynx port while FieldLynx works in serial mode ("FLYNXS"):
// hello, start-list, result-file and competitor messages; with any other code the bytes are
// read and dropped. Every whole message of a read is handled, in order.
class FieldLynxLink {
public:
    FieldLynxLink(LinkContext& link, serial::SerialPort& port);

    void MSCommFieldLynx_OnComm();
    void receive(const QByteArray& bytes);
    const QByteArray& buffer() const { return m_buffer; }

    static constexpr qsizetype MaxMessageBytes = 1 << 20;

private:
    void takeMessage();
    void send(const char* code);
    void show(const QString& text);

    LinkContext& m_link;
    serial::SerialPort& m_port;
    QByteArray m_buffer;
};

} // namespace velmora::devices
