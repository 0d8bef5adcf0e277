/*
 * Collects FieldLynx bytes into messages and answers them by their three-letter code. The receive
 * event reads the port, bytes gather in the buffer until EOT, and the message is then cut to its
 * start and handed to the reply functions. Request and result text travels coded, so it is decoded
 * before those functions see it. Failures go to the operator, and for results and competitors also
 * back to the port as "NOK".
 */
#include "devices/links/FieldLynxLink.h"

#include "database/MeetSession.h"
#include "database/session/ProgramSettings.h"
#include "platform/errors/Error.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/Prompt.h"

#include <exception>

namespace velmora::devices {

FieldLynxLink::FieldLynxLink(LinkContext& link, serial::SerialPort& port)
    : m_link(link)
    , m_port(port)
{
}

void FieldLynxLink::show(const QString& text)
{
    m_link.session.prompt().message(text, m_link.messageTitle);
}

void FieldLynxLink::send(const char* code)
{
    QByteArray bytes;
    bytes += ctl::SOH;
    bytes += code;
    bytes += ctl::STX;
    bytes += ctl::EOT;
    m_port.Output(bytes);
}

void FieldLynxLink::MSCommFieldLynx_OnComm()
{
    QByteArray bytes;
    try {
        bytes = m_port.Input();
    } catch (const errors::Error&) {
        return;
    }
    receive(bytes);
}

void FieldLynxLink::receive(const QByteArray& bytes)
{
    if (m_link.settings.FieldTimerKind != QLatin1String("FLYNXS"))
        return;
    for (const char byte : bytes) {
        if (byte == ctl::EOT) {
            // Each message is a thing of its own: what it could not store is said again.
            m_link.session.prompt().userActs();
            // The wrapper turns exceptions into a prompt, so a failing message does not stop the
            // later ones of the same read.
            HandlePortMessage([this] { takeMessage(); }, QStringLiteral("Error on the FieldLynx port."),
                              [this](const QString& text) { show(text); });
        } else {
            CollectMessageByte(m_buffer, byte, MaxMessageBytes);
        }
    }
}

void FieldLynxLink::takeMessage()
{
    // What stands before the message (noise, the rest of a broken one) is cut away; a code with
    // nothing before it lost its SOH and is no message.
    QByteArray message = m_buffer;
    // Emptied before any handling, so a handler that throws leaves nothing behind for the next
    // message.
    m_buffer.clear();
    for (const char* code : {"HFL", "SRQ", "RFF", "IRQ"}) {
        const qsizetype at = message.indexOf(code);
        if (at == 0)
            message.clear();
        else if (at > 0)
            message = message.mid(at - 1);
    }
    const QByteArray code = message.mid(1, 3);
    QString error;
    const QChar cr(13);
    if (code == "HFL") {
        QByteArray reply;
        reply += ctl::SOH;
        reply += "HMM";
        reply += ctl::STX;
        reply += FieldLynxEncodeText(toWire(QString::fromLatin1(FieldLynxIdentification) + m_link.versionLabel));
        reply += ctl::ETX;
        reply += "CHK=";
        // The sum is taken while the reply ends in "CHK=", so it covers SOH through the equals
        // sign, the same span VerifyCheckValue adds up.
        reply += FieldLynxCheckValue(reply);
        reply += ctl::EOT;
        m_port.Output(reply);
    } else if (code == "SRQ") {
        // FieldLynx gets the empty reply or nothing; the operator hears of a failure.
        if (!WriteFieldLynxStartList(m_link, m_port, FieldLynxDecodeText(message), error) && !error.isEmpty())
            show(QStringLiteral("Error in returning start list to FieldLynx.") + cr + error);
    } else if (code == "RFF") {
        // The check runs on the message as received, because the sum counts the coded bytes, not
        // the decoded ones.
        if (!VerifyCheckValue(message)) {
            send("NOK");
            show(QStringLiteral("Error in result transmission from FieldLynx."));
        } else if (WriteLynxResultFile(m_link, FieldLynxDecodeText(message), error, QStringLiteral(".lff"))) {
            send("ROK");
        } else {
            send("NOK");
            show(QStringLiteral("Error in writing result file transmitted by FieldLynx.") + cr + error);
        }
    } else if (code == "IRQ") {
        if (!SendCompetitorReply(m_link, m_port, FieldLynxDecodeText(message), error)) {
            send("NOK");
            show(QStringLiteral("Error in returning competitor requested by FieldLynx.") + cr + error);
        }
    }
}

} // namespace velmora::devices
