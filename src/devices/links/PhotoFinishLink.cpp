/*
 * Gathers photo-finish bytes into messages and answers them in the protocol of the configured
 * timing system. The receive event reads the port, a full message leaves the buffer, and its code
 * picks the branch in one of three handlers. The FinishLynx and MacFinish handlers answer from the
 * message alone, while the Hawkeye one builds up a race over many messages and writes its file at
 * the closing code. The actual replies and files come from the shared serial reply functions,
 * whose error text is shown to the operator.
 */
#include "devices/links/PhotoFinishLink.h"

#include "database/MeetSession.h"
#include "database/session/ProgramSettings.h"
#include "devices/TimerFiles.h"
#include "platform/errors/Error.h"
#include "platform/files/TextFile.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/Prompt.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <exception>

namespace velmora::devices {

namespace {

QByteArray frame(const char* code, const QByteArray& text = QByteArray())
{
    QByteArray bytes;
    bytes += ctl::SOH;
    bytes += code;
    bytes += ctl::STX;
    bytes += text;
    bytes += ctl::EOT;
    return bytes;
}

// Positions count from 1, so position 2 is the byte after SOH: field(message, 2, 3) on SOH, "SRQ",
// STX gives "SRQ". A position past the end gives an empty text.
QString field(const QByteArray& message, int from, int length)
{
    return files::fromWindows1252(message.mid(from - 1, length));
}

} // namespace

PhotoFinishLink::PhotoFinishLink(LinkContext& link, serial::SerialPort& port)
    : m_link(link)
    , m_port(port)
{
}

void PhotoFinishLink::show(const QString& text)
{
    m_link.session.prompt().message(text, m_link.messageTitle);
}

void PhotoFinishLink::beep()
{
    if (m_link.beep)
        m_link.beep();
}

void PhotoFinishLink::SendFinishLynxIdentification()
{
    m_port.Output(frame("HMM", toWire(QString::fromLatin1(FinishLynxIdentification) + m_link.versionLabel)));
}

void PhotoFinishLink::SendFinishLynxOk()
{
    m_port.Output(frame("ROK"));
}

void PhotoFinishLink::SendFinishLynxNotOk()
{
    m_port.Output(frame("NOK"));
}

void PhotoFinishLink::MSCommTimer_OnComm()
{
    QByteArray bytes;
    try {
        bytes = m_port.Input();
    } catch (const errors::Error&) {
        // A failed read is dropped without a prompt; what the buffer already holds stays and waits
        // for the next receive event.
        return;
    }
    receive(bytes);
}

void PhotoFinishLink::receive(const QByteArray& bytes)
{
    const QString& system = m_link.settings.FinishTimerKind;
    const bool macFinish = system == QLatin1String("MACF");
    if (system != QLatin1String("LYNXS") && !macFinish && system != QLatin1String("HAWK"))
        return;
    for (const char byte : bytes) {
        // For MacFinish the exception needs a buffer of exactly five bytes: SOH, "IDM", STX. The
        // "X" that comes sixth is then collected as the sex letter, and a later "X" ends the
        // message.
        bool ends = byte == ctl::EOT;
        // MacFinish also ends a message at "X", except at the sex letter of a competitor
        // request, where "X" asks for either sex.
        if (macFinish && byte == 'X')
            ends = !(m_buffer.size() == 5 && m_buffer.startsWith(QByteArray(1, ctl::SOH) + "IDM" + ctl::STX));
        if (ends) {
            const QByteArray message = m_buffer;
            // The buffer is emptied before the handler runs, so a message that fails cannot run
            // into the next one.
            m_buffer.clear();
            // Hawkeye codes stand three positions further on than those of the other two systems,
            // and their data begins at position 9.
            const QString code = system == QLatin1String("HAWK") ? field(message, 5, 3) : field(message, 2, 3);
            // Each message is a thing of its own: what it could not store is said again.
            m_link.session.prompt().userActs();
            // The lambda holds references to locals of this loop turn. That works because
            // HandlePortMessage calls it before returning; it must not be kept for later.
            HandlePortMessage([this, &message, &code] { dispatch(message, code); },
                              QStringLiteral("Error on the photo-finish port."), [this](const QString& text) { show(text); });
            continue;
        }
        CollectMessageByte(m_buffer, byte, MaxMessageBytes);
    }
}

void PhotoFinishLink::dispatch(const QByteArray& message, const QString& code)
{
    const QString& system = m_link.settings.FinishTimerKind;
    if (system == QLatin1String("LYNXS"))
        finishLynx(message, code);
    else if (system == QLatin1String("MACF"))
        macFinish(message, code);
    else
        hawkeye(message, code);
}

void PhotoFinishLink::finishLynx(const QByteArray& message, const QString& code)
{
    QString error;
    const QChar cr(13);
    if (code == QLatin1String("HFL")) {
        SendFinishLynxIdentification();
    } else if (code == QLatin1String("SRQ")) {
        // False also covers a request that named no heat. The empty reply has then gone out
        // already, and the prompt ends with an empty error text.
        if (!WriteFinishLynxStartList(m_link, m_port, message, error))
            show(QStringLiteral("Error in returning start list to FinishLynx.") + cr + error);
    } else if (code == QLatin1String("RFL")) {
        // The check value comes first, so a damaged transmission never replaces a result file
        // already stored.
        if (!VerifyCheckValue(message)) {
            SendFinishLynxNotOk();
            show(QStringLiteral("Error in result transmission from FinishLynx."));
        } else if (WriteLynxResultFile(m_link, message, error, QStringLiteral(".lif"))) {
            // The OK goes out only after the file has been written and committed, since FinishLynx
            // takes it as the receipt.
            SendFinishLynxOk();
            beep();
        } else {
            SendFinishLynxNotOk();
            show(QStringLiteral("Error in writing result file transmitted by FinishLynx.") + cr + error);
        }
    } else if (code == QLatin1String("IRQ")) {
        // An unknown or ambiguous competitor is not a failure here: the function answers that
        // itself and returns true. Only an exception inside it leads to "NOK".
        if (!SendCompetitorReply(m_link, m_port, message, error)) {
            SendFinishLynxNotOk();
            show(QStringLiteral("Error in returning competitor requested by FinishLynx.") + cr + error);
        }
    } else if (code == QLatin1String("ORQ")) {
        if (!SendFinishLynxSchedule(error)) {
            SendFinishLynxNotOk();
            show(QStringLiteral("Error in returning the event schedule requested by FinishLynx.") + cr + error);
        }
    }
}

void PhotoFinishLink::macFinish(const QByteArray& message, const QString& code)
{
    QString error;
    const QChar cr(13);
    if (code == QLatin1String("WHM")) {
        m_port.Output(frame("WHR", toWire(QString::fromLatin1(FinishLynxIdentification) + m_link.versionLabel)));
    } else if (code == QLatin1String("SLM")) {
        if (!WriteMacFinishStartList(m_link, m_port, message, error))
            show(QStringLiteral("Error in returning start list to MacFinish.") + cr + error);
    } else if (code == QLatin1String("REM")) {
        if (WriteMacFinishResultFile(m_link, message, error)) {
            // MacFinish gets both outcomes under the same code "RER"; the text "OK" or "NOK" tells
            // them apart.
            m_port.Output(frame("RER", "OK"));
            beep();
        } else {
            m_port.Output(frame("RER", "NOK"));
            show(QStringLiteral("Error in writing result file transmitted by MacFinish.") + cr + error);
        }
    } else if (code == QLatin1String("IDM")) {
        if (!SendMacFinishCompetitorReply(m_link, m_port, message, error))
            show(QStringLiteral("Error in returning competitor requested by MacFinish.") + cr + error);
    } else if (code == QLatin1String("SCM")) {
        if (!SendMacFinishSchedule(m_link, m_port, error))
            show(QStringLiteral("Error in returning the event schedule requested by MacFinish.") + cr + error);
    } else if (code == QLatin1String("SFM")) {
        // The answer describes the schedule file by date, time and size in bytes, joined by
        // commas, without sending its lines.
        const QFileInfo schedule(QDir(m_link.programFolder).filePath(MacFinishScheduleFileName));
        if (!schedule.exists()) {
            // Nothing to describe yet: MacFinish asks again once the schedule is written.
            m_port.Output(frame("SFR", "NOK"));
            return;
        }
        const QDateTime changed = schedule.lastModified();
        const QLocale locale = QLocale::system();
        QString stamp = locale.toString(changed.date(), QLocale::ShortFormat);
        if (changed.time() != QTime(0, 0))
            stamp += QLatin1Char(' ') + locale.toString(changed.time(), QLocale::LongFormat);
        // The stamp is split at its first blank. Without a blank, as when the time is midnight and
        // was left out, the date and time fields both carry the whole stamp.
        const qsizetype blank = stamp.indexOf(QLatin1Char(' '));
        const QString date = blank < 0 ? stamp : stamp.left(blank);
        const QString time = blank < 0 ? stamp : stamp.mid(blank + 1);
        m_port.Output(frame("SFR", toWire(date + QLatin1Char(',') + time + QLatin1Char(',')
                                          + QString::number(schedule.size()))));
        beep();
    }
}

// Handles one message of a race that lives in m_race. "SNR" opens it, "RCV" and "RCC" add rows,
// "RCS" withdraws one, "RWM" sets the wind, and "RFC" or "RFJ" writes the file and clears the
// race. The "HR" codes only answer requests and leave the race alone.
void PhotoFinishLink::hawkeye(const QByteArray& message, const QString& code)
{
    QString error;
    const QChar cr(13);
    HawkeyeRace& race = m_race;
    auto addRow = [&race](const QString& id, const QString& lane, const QString& time, const QString& place) {
        // Rows count from 1, with identifier, lane, time and place in columns 0 to 3. The first
        // row creates the grid, since there is nothing yet to preserve; later ones grow it and
        // keep what it holds.
        ++race.rowCount;
        if (race.rowCount == 1)
            race.results.redim(1, 1, 0, 3);
        else
            race.results.redimPreserve(race.rowCount);
        race.results.set(race.rowCount, 0, id);
        race.results.set(race.rowCount, 1, lane);
        race.results.set(race.rowCount, 2, time);
        race.results.set(race.rowCount, 3, place);
    };
    if (code == QLatin1String("SNR")) {
        race.round = field(message, 9, 1);
        race.event = field(message, 10, 3);
        race.heat = field(message, 13, 2);
        race.subEvent = field(message, 15, 2);
        // Underscores fill unused places: the data "1_12_300" gives round "1", event "12", heat
        // "3" and sub-event "00".
        RemoveUnderscores(race.event);
        RemoveUnderscores(race.heat);
        RemoveUnderscores(race.subEvent);
        race.results = common::GridArray();
        race.rowCount = 0;
        race.started = true;
    } else if (code == QLatin1String("RCV") || code == QLatin1String("RCC")) {
        // A result before the first race start belongs to no race.
        if (!race.started)
            return;
        // An "RCC" message carries a three-character place at position 9, which moves identifier,
        // lane and time three positions on. "RCV" has no place, so 0 stands in.
        if (code == QLatin1String("RCV"))
            addRow(field(message, 9, 5), field(message, 14, 2), field(message, 16, 12), QStringLiteral("0"));
        else
            addRow(field(message, 12, 5), field(message, 17, 2), field(message, 19, 12), field(message, 9, 3));
    } else if (code == QLatin1String("RCS")) {
        const QString id = field(message, 9, 5);
        const QString lane = field(message, 14, 2);
        for (int r = 1; r <= race.rowCount; ++r) {
            if (race.results.text(r, 0) == id && race.results.text(r, 1) == lane) {
                // The row is only marked, so row numbers and rowCount stay as they are.
                // WriteHawkeyeResultFile takes marked rows out when the race closes with "RFJ".
                race.results.set(r, 0, QStringLiteral("ZZZZZ"));
                break;
            }
        }
    } else if (code == QLatin1String("RWM")) {
        // All nine characters are kept, blanks included, because the result writer cuts the wind
        // by position.
        race.wind = field(message, 9, 9);
    } else if (code == QLatin1String("RFC") || code == QLatin1String("RFJ")) {
        if (race.rowCount > 0) {
            QString p1, p2, p3;
            if (WriteHawkeyeResultFile(m_link, race.results, race.event, race.heat, race.subEvent, race.round,
                                       race.rowCount, race.wind, code, error, p1, p2, p3)) {
                beep();
            } else {
                show(QStringLiteral("Error in writing result file transmitted by Hawkeye.") + cr + QStringLiteral("Msg: ")
                     + error + cr + QStringLiteral("Msg1: ") + p1 + cr + QStringLiteral("Msg2: ") + p2 + cr
                     + QStringLiteral("Msg3: ") + p3 + cr + QString::number(race.rowCount)
                     + QStringLiteral(" results were in File."));
            }
        }
        // The race is cleared whether or not the file was written, so its rows cannot slip into
        // the next file. The started flag stays set.
        race.round = race.event = race.heat = race.subEvent = QStringLiteral("0");
        // Nine blanks keep the width the result writer expects when no wind message follows.
        race.wind = QString(9, QLatin1Char(' '));
        race.results = common::GridArray();
        race.rowCount = 0;
    } else if (code == QLatin1String("HRP")) {
        if (!SendHawkeyeSchedule(m_link, m_port, error))
            show(QStringLiteral("Error in returning the event schedule requested by Hawkeye.") + cr + error);
    } else if (code == QLatin1String("HRS")) {
        if (!WriteHawkeyeStartList(m_link, m_port, message, error))
            show(QStringLiteral("Error in returning the start list requested by Hawkeye.") + cr + error);
    } else if (code == QLatin1String("HRC")) {
        if (!SendHawkeyeCompetitorReply(m_link, m_port, message, error))
            show(QStringLiteral("Error in returning competitor requested by Hawkeye.") + cr + error);
    }
}

} // namespace velmora::devices
