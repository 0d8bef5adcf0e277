/*
 * Turns bytes from two serial ports and a paging tick into stored bar codes and scoreboard
 * requests. Bar-code bytes gather as digits until byte 13 closes a number, which goes into the
 * shared device state. Console bytes gather until byte 4, and the finished message is cut by
 * position and sent through the scoreboard sender. Unfinished input waits in the two buffers
 * between reads, so one number or message may arrive in several pieces.
 */
#include "devices/events/PortEvents.h"

#include "common/TextHelpers.h"
#include "database/session/ProgramSettings.h"
#include "devices/downloads/ButtonTimerDownloads.h"
#include "platform/errors/Error.h"
#include "platform/serial/SerialPort.h"

#include <cmath>
#include <limits>

namespace velmora::devices {

namespace {

int number16(const QByteArray& text)
{
    const double value = std::nearbyint(common::LeadingNumber(QString::fromLatin1(text)));
    // The range test comes before the cast, because converting a double that does not fit an int
    // is undefined. "40000" gives 0.
    if (!std::isfinite(value) || value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        return 0;
    return int(value);
}

} // namespace

bool SendScoreboardRequest(ScoreboardSender& sender, const QString& boardCode, int requestSource, int displayKind,
                           const QString& event, int& round, int heat, int subEvent, int page)
{
    if (boardCode.startsWith(QLatin1String("DAK")))
        return sender.SendDaktronicsScoreboard(requestSource, displayKind, event, round, heat, subEvent, page);
    return sender.SendGenericScoreboard(requestSource, displayKind, event, round, heat, subEvent, page);
}

// Settings and shared state are held by reference: both must outlive this object, and a changed
// board code counts from the next message.
PortEvents::PortEvents(const database::ProgramSettingsRecord& settings, CrossCountryDeviceState& shared,
                       std::function<void()> letEventsRun)
    : m_settings(settings)
    , m_shared(shared)
    , m_letEventsRun(std::move(letEventsRun))
{
}

void PortEvents::MSCommBarCode_OnComm(serial::SerialPort& port)
{
    try {
        barCodes(port.Input());
    } catch (const errors::Error&) {
    }
}

void PortEvents::MSCommScbd_OnComm(serial::SerialPort& port)
{
    try {
        console(port.Input());
    } catch (const errors::Error&) {
    }
}

void PortEvents::barCodes(const QByteArray& bytes)
{
    // An empty read must not use up the new-reading flag.
    if (bytes.isEmpty())
        return;
    if (m_shared.NewBarCodeReading) {
        m_shared.NewBarCodeReading = false;
        m_shared.BarCodesRead = QList<qint32>{0, 0};
        m_shared.BarCodeCount = 0;
        BarCodeDigits.clear();
    }
    for (const char byte : bytes) {
        if (byte == 13) {
            bool ok = false;
            // An empty digit string fails to convert, so two 13 bytes in a row store nothing.
            const qint64 value = BarCodeDigits.toLongLong(&ok);
            // A number past the 32-bit range is no competitor number: dropped, not stored.
            if (ok && value > 0 && value <= std::numeric_limits<qint32>::max()
                && m_shared.BarCodeCount < std::numeric_limits<qint16>::max()) {
                ++m_shared.BarCodeCount;
                // Entry 0 is a placeholder: the first number makes the list two long and lands at
                // index 1.
                m_shared.BarCodesRead.resize(m_shared.BarCodeCount + 1);
                m_shared.BarCodesRead[m_shared.BarCodeCount] = qint32(value);
                m_shared.instructions = QStringLiteral("Reading : ") + QString::number(m_shared.BarCodeCount);
                if (m_shared.instructionsChanged)
                    m_shared.instructionsChanged();
                // The timer is not valid before its first start, so the first number lets events
                // run at once.
                if (m_letEventsRun && (!m_eventsRan.isValid() || m_eventsRan.hasExpired(EventsEveryMs))) {
                    m_letEventsRun();
                    m_eventsRan.start();
                }
            }
            BarCodeDigits.clear();
        } else if (byte >= '0' && byte <= '9') {
            if (BarCodeDigits.size() < MaxDigits)
                BarCodeDigits += QLatin1Char(byte);
            else
                BarCodeDigits = QStringLiteral("99999999999"); // too long to be a number of ours
        }
    }
}

void PortEvents::console(const QByteArray& bytes)
{
    for (const char byte : bytes) {
        if (byte != 4) {
            if (ConsoleBuffer.size() >= MaxConsoleBytes)
                ConsoleBuffer.clear();
            ConsoleBuffer += byte;
            continue;
        }
        const QByteArray message = ConsoleBuffer;
        ConsoleBuffer.clear();
        if (!m_scoreboard)
            continue;
        if (m_settings.ScoreboardKind.startsWith(QLatin1String("DAK"))) {
            // Position 9 must exist. After the first byte, "201203001" means round 2, event "012",
            // heat 3, sub-event 0, display kind 1; an eleventh byte gives the page.
            if (message.size() > 9) {
                // The sender takes the round by reference, so it needs a variable; a changed value
                // is dropped here.
                int selector = number16(message.mid(1, 1));
                m_scoreboard->SendDaktronicsScoreboard(1, number16(message.mid(9, 1)), QString::fromLatin1(message.mid(2, 3)),
                                                       selector, number16(message.mid(5, 2)), number16(message.mid(7, 2)),
                                                       message.size() == 10 ? 0 : number16(message.mid(10, 1)));
            }
        } else if (message.mid(1, 3) == "REQ") {
            int selector = number16(message.mid(5, 1));
            m_scoreboard->SendGenericScoreboard(1, number16(message.mid(13, 1)), QString::fromLatin1(message.mid(6, 3)),
                                                selector, number16(message.mid(9, 2)), number16(message.mid(11, 2)), 0);
        }
    }
}

void PortEvents::TimScbdScreenDelay_Timer()
{
    if (!m_scoreboard)
        return;
    int round = 1;
    SendScoreboardRequest(*m_scoreboard, m_settings.ScoreboardKind, 3, 1, QStringLiteral("1"), round, 1, 0, 0);
}

} // namespace velmora::devices
