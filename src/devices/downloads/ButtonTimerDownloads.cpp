/*
 * Turns the raw bytes of button and hand-held timers into small text files of "channel,time" or
 * "channel,time,number" lines. A port event hands its bytes to receive, which picks a decoder by
 * the configured timer code. Bytes gather in DownloadBuffer, and for the line-based timers
 * finished lines gather in further members, so a transmission may be split across events at any
 * byte. When a decoder meets its end mark or a full memory, it asks nextFile for an unused
 * numbered path, builds the lines, passes them to writeFile and, if that succeeds, announces the
 * result through completed.
 */
#include "devices/downloads/ButtonTimerDownloads.h"

#include "common/TextHelpers.h"
#include "database/MeetSession.h"
#include "database/session/ProgramSettings.h"
#include "platform/errors/Error.h"
#include "platform/files/SaveFile.h"
#include "platform/files/TextFile.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/Prompt.h"

#include <QDir>

#include <cmath>

namespace velmora::devices {

namespace {

// Characters from..from+length-1 (counted from 1) of a line; what lies beyond its end is missing.
QString chars(const QString& line, int from, int length)
{
    return line.mid(from - 1, length);
}

// An infinite or not-a-number result becomes 0 here, because whole and the time sums convert the
// value to an integer, which is undefined for such values.
double number(const QString& text)
{
    const double value = common::LeadingNumber(text);
    return std::isfinite(value) ? value : 0;
}

// Rounds to the nearest integer; with the default rounding mode a half goes to the even neighbour,
// so 2.5 gives 2 and 3.5 gives 4.
qint64 whole(const QString& text)
{
    return qint64(std::nearbyint(number(text)));
}

// Reads the two half-bytes as decimal digits: 0x59 is 89, and 10 * 5 + 9 gives 59. The digits are
// not checked, so 0xFF gives 165 and callers that need a range must test it themselves.
int bcd(quint8 byte)
{
    return 10 * (byte / 16) + byte % 16;
}

QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

// Hundredths with a point before the last two digits (123.45, 1.00, .99, .01).
QString watchTimeText(qint64 hundredths)
{
    // Whole and fractional parts are split in integers, so no float rounding touches a watch time.
    // Below one second the whole part is left empty: 7 gives ".07".
    const qint64 whole = hundredths / 100;
    return (whole > 0 ? QString::number(whole) : QString()) + QLatin1Char('.')
           + QString::number(hundredths % 100).rightJustified(2, QLatin1Char('0'));
}

// The device's event code names a file: letters and digits only.
bool plainCode(const QString& code)
{
    // The code goes straight into a file name, so separators, dots and blanks must not pass. The
    // ranges are spelled out to admit ASCII only; an empty code passes.
    for (const QChar c : code) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
              || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))))
            return false;
    }
    return true;
}

} // namespace

QString DownloadTimeText(float seconds)
{
    // A float carries about seven significant digits, so asking for more would show conversion
    // noise: 65.3f widened to double is about 65.300003, and seven digits bring back "65.3".
    return QString::number(double(seconds), 'g', 7);
}

// Expects hours, minutes, seconds and hundredths, one byte each; fewer than four bytes give 0.
// Bytes 00 01 05 30 (hex) make 6000 + 500 + 30 = 6530 hundredths, or 65.3. The sum stays in
// integers and is divided once.
float ReadBcdTime(const QByteArray& bytes)
{
    if (bytes.size() < 4)
        return 0;
    const int hours = bcd(quint8(bytes[0]));
    const int minutes = bcd(quint8(bytes[1]));
    const int seconds = bcd(quint8(bytes[2]));
    const int hundredths = bcd(quint8(bytes[3]));
    return float((qint64(hours) * 360000 + minutes * 6000 + seconds * 100 + hundredths) / 100.0);
}

// Two bytes hold four digits: 12 34 (hex) gives 1234. Three bytes hold five digits and a last
// half-byte that the integer division drops: 12 34 50 gives 12000 + 340 + 5 = 12345. Any other
// length gives 0, which decodeSprint8 treats as no number.
qint32 ReadBcdNumber(const QByteArray& bytes)
{
    if (bytes.size() == 2)
        return 100 * bcd(quint8(bytes[0])) + bcd(quint8(bytes[1]));
    if (bytes.size() == 3)
        return 1000 * bcd(quint8(bytes[0])) + 10 * bcd(quint8(bytes[1])) + bcd(quint8(bytes[2])) / 10;
    return 0;
}

bool SplitNibbles(qint16 value, qint16& high, qint16& low)
{
    high = 0;
    low = 0;
    // Rounding down, rather than towards zero, keeps low within 0 to 15 for negative values too:
    // -1 gives high -1 and low 15. For 167 the parts are 10 and 7.
    high = qint16(std::floor(value / 16.0));
    low = qint16(value - 16 * high);
    return true;
}

// Context holds references to the session, the settings and the shared state, so all three must
// outlive this object. The callbacks may be left empty; each is tested before it is called.
ButtonTimerDownloads::ButtonTimerDownloads(Context context)
    : m_context(std::move(context))
{
}

void ButtonTimerDownloads::show(const QString& text)
{
    // The text must be stored before the callback runs, since instructionsChanged takes no
    // argument and can find the new caption only in the shared state.
    m_context.shared.instructions = text;
    if (m_context.shared.instructionsChanged)
        m_context.shared.instructionsChanged();
    if (m_context.letEventsRun)
        m_context.letEventsRun();
}

void ButtonTimerDownloads::report(const QString& text)
{
    m_context.session.prompt().message(text);
}

void ButtonTimerDownloads::progress(int count)
{
    // Only counts ending in 0 are shown, which limits repainting to every tenth item. The watch
    // decoder calls this for each byte, so the same count can arrive several times in a row.
    const QString text = QString::number(count);
    if (!text.endsWith(QLatin1Char('0')))
        return;
    // The label repaints only for a count it does not show yet.
    const QString shown = QStringLiteral("Reading : ") + text;
    // Both conditions are needed: if something else has replaced the caption since, the same count
    // has to be shown again.
    if (shown == m_shownProgress && m_context.shared.instructions == shown)
        return;
    m_shownProgress = shown;
    show(shown);
}

void ButtonTimerDownloads::completed(const QString& opening, const QString& path, int times, int races)
{
    QString text = opening + QLatin1Char('\r') + QStringLiteral("Times saved in ") + path + QLatin1Char('\r')
                   + QString::number(times) + QStringLiteral(" times downloaded.");
    // The default of -1 leaves the race line out; 0 would still print it.
    if (races >= 0)
        text += QLatin1Char('\r') + QString::number(races) + QStringLiteral(" race files saved.");
    // Forgetting the last progress text lets the next download show its first count even when it
    // equals the one shown last.
    m_shownProgress.clear();
    show(text);
    if (m_context.beep) {
        m_context.beep();
        m_context.beep();
    }
    if (m_context.letEventsRun)
        m_context.letEventsRun();
}

QString ButtonTimerDownloads::nextFile(const QString& extension, int numberAt,
                                       const std::function<QString(const QString&)>& name)
{
    // Checked before each save, because the folder of the open meet is the only place the
    // downloads go.
    const QString folder = m_context.session.MeetDatabaseFolder();
    if (folder.isEmpty() || !QDir(folder).exists()) {
        report(QStringLiteral("The download was not saved: no meet database is open."));
        return QString();
    }
    // Numbering continues after the highest number present and does not fill gaps: files 0001 and
    // 0005 lead to 0006. With no files the first is 0001.
    qint64 last = 0;
    const QStringList present =
        QDir(folder).entryList({QStringLiteral("*") + extension}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& file : present) {
        // Names that start with an event code or other numbers carry theirs just before the extension.
        const QString digits = numberAt > 0 ? chars(file, numberAt, 4) : file.chopped(extension.size()).right(4);
        last = std::max(last, whole(digits));
    }
    // The names have room for four digits, and both ways of reading them back take exactly four
    // characters, so a fifth digit would break the search for the highest number.
    if (last >= 9999) {
        report(QStringLiteral("The download was not saved: the download files of this timer in ") + folder
               + QStringLiteral(" have reached number 9999. Move them to another folder and download again."));
        return QString();
    }
    return QDir(folder).filePath(name(QString::number(last + 1).rightJustified(4, QLatin1Char('0'))));
}

bool ButtonTimerDownloads::writeFile(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toLatin1() + "\r\n";
    files::SaveFile file(path);
    // The order matters: a path already taken is refused before anything is opened, and commit
    // runs only after every byte was accepted. An empty list of lines still makes a file, of zero
    // length.
    if (QFile::exists(path) || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        report(QStringLiteral("The download was not saved: ") + path + QStringLiteral(" - ")
               + (QFile::exists(path) ? QStringLiteral("the file exists already") : file.errorString()));
        return false;
    }
    return true;
}

void ButtonTimerDownloads::MSCommButtonTimer_OnComm(serial::SerialPort& port)
{
    QByteArray bytes;
    try {
        bytes = port.Input();
    } catch (const errors::Error&) {
        // A failed read drops this event only; what earlier events left in the buffers stays for
        // the next one.
        return;
    }
    receive(bytes);
}

void ButtonTimerDownloads::receive(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    const QString& code = m_context.settings.ButtonTimerKind;
    // The watch sends one binary memory image, so its bytes go on as a block; the other timers are
    // decoded byte by byte because an end mark may fall anywhere in a block.
    if (code == QLatin1String("NIELK")) {
        watch(bytes);
        return;
    }
    for (const char byte : bytes) {
        if (code == QLatin1String("TMACH"))
            timeMachineOrChronomix(byte, false);
        else if (code == QLatin1String("CHRON"))
            timeMachineOrChronomix(byte, true);
        else if (code == QLatin1String("SPRINT8"))
            sprint8(byte);
        else if (code == QLatin1String("POWRT")) {
            if (!powerTime(byte))
                return;
        } else {
            return;
        }
    }
}

// ---------------------------------------------------------------- Time Machine, Chronomix 737

void ButtonTimerDownloads::keepByte(char byte)
{
    // The limit is tested before adding, so the buffer never exceeds MaxLineBytes. After a drop,
    // collecting restarts with the current byte, and the tail of the long line is taken as a line
    // of its own.
    if (DownloadBuffer.size() >= MaxLineBytes)
        DownloadBuffer.clear();
    DownloadBuffer += byte;
}

void ButtonTimerDownloads::timeMachineOrChronomix(char byte, bool chronomix)
{
    // For the Chronomix, byte 26 ends the download and may come without a line end, so a partly
    // received line is discarded rather than joined to the next download.
    if (chronomix && byte == 26) {
        DownloadBuffer.clear();
        writeLinesFile(QStringLiteral(".ch7"), false);
        return;
    }
    // Byte 13 is skipped and byte 10 ends the line, so lines ending in either CR LF or LF alone
    // come out the same.
    if (byte == 13)
        return;
    if (byte != 10) {
        keepByte(byte);
        return;
    }
    const QString line = QString::fromLatin1(DownloadBuffer);
    DownloadBuffer.clear();
    if (chronomix) {
        // A line starting with character code 25 opens a new Chronomix download, and anything
        // collected before it is discarded.
        if (!line.isEmpty() && line.at(0).unicode() == 25) {
            DownloadCount = 0;
            DownloadLines.clear();
            return;
        }
    } else {
        enum { None, Start, End, Event } kind = None;
        // The marks are looked for at every offset, ignoring case, so control characters in front
        // do not hide them. The leftmost mark decides.
        for (int i = 0; i < line.size() && kind == None; ++i) {
            const QString rest = line.mid(i).toUpper();
            if (rest.startsWith(QLatin1String("START OF RETRANSMIT")))
                kind = Start;
            else if (rest.startsWith(QLatin1String("END OF RETRANSMIT")))
                kind = End;
            else if (rest.startsWith(QLatin1String("EVENT")))
                kind = Event;
        }
        if (kind == Event) {
            // The position is counted from the start of the line, not from the word found: one
            // leading character followed by "EVENT 012" gives "012".
            DownloadEvent = chars(line, 8, 3);
            return;
        }
        if (kind == Start) {
            DownloadCount = 0;
            DownloadLines.clear();
            // The start mark resets the event to "0", so an event line counts for a download only
            // when it follows the start mark.
            DownloadEvent = QStringLiteral("0");
            return;
        }
        if (kind == End) {
            writeLinesFile(QStringLiteral(".tm2"), true);
            return;
        }
    }
    ++DownloadCount;
    DownloadLines << line;
    progress(DownloadCount);
}

void ButtonTimerDownloads::writeLinesFile(const QString& extension, bool timeMachine)
{
    QString event = DownloadEvent;
    // A code with any other character is replaced by "0", so the download is still saved under a
    // valid name.
    if (timeMachine && !plainCode(event))
        event = QStringLiteral("0");
    const QString path = nextFile(extension, timeMachine ? 0 : 1, [&](const QString& number) {
        return timeMachine ? event + QLatin1Char('-') + number + extension : number + extension;
    });
    const int count = DownloadCount;
    QStringList out;
    for (const QString& line : DownloadLines) {
        if (line.isEmpty())
            continue;
        // Only lines whose first character has code 23 or 20 carry a result; code 20 adds a
        // competitor number as a third field.
        const int kind = line.at(0).unicode();
        if (kind != 23 && kind != 20)
            continue;
        const qint64 channel = whole(chars(line, 2, 2));
        // Columns 14, 17 and 20 hold hours, minutes and seconds with decimals: "00", "01" and
        // "05.30" give 60 + 5.3, written as "65.3". With channel "02" the line becomes "2,65.3".
        const double seconds =
            number(chars(line, 14, 2)) * 3600 + number(chars(line, 17, 2)) * 60 + number(chars(line, 20, 5));
        QString text = QString::number(channel) + QLatin1Char(',') + DownloadTimeText(float(seconds));
        if (kind == 20)
            text += QLatin1Char(',') + QString::number(number(chars(line, 28, 5)), 'g', 15);
        out << text;
    }
    // Cleared before the path is tested, so a failed save does not leave lines that would run into
    // the next download.
    DownloadCount = 0;
    DownloadLines.clear();
    if (path.isEmpty() || !writeFile(path, out))
        return;
    completed(timeMachine ? QStringLiteral("Time Machine Download complete.")
                          : QStringLiteral("Chronomix 737 Download complete."),
              path, count);
}

// ---------------------------------------------------------------- Power Time

bool ButtonTimerDownloads::powerTime(char byte)
{
    const quint8 b = quint8(byte);
    // These byte values are skipped as filler; only byte 13 ends a line.
    if (b == 0 || b == 10 || b == 127 || b == 255)
        return true;
    if (b != 13) {
        keepByte(byte);
        return true;
    }
    const QString line = QString::fromLatin1(DownloadBuffer);
    DownloadBuffer.clear();
    // The second character tells the kind of line. K starts a new list and becomes its first
    // entry, N lines count only after a K, and T closes the download.
    const QString kind = line.mid(1, 1).toUpper();
    if (kind == QLatin1String("K")) {
        PowerTimeLines = QStringList{line};
    } else if (kind == QLatin1String("N")) {
        if (!PowerTimeLines.isEmpty()) {
            PowerTimeLines << line;
            progress(int(PowerTimeLines.size()));
        }
    } else if (kind == QLatin1String("T")) {
        writePowerTimeFile();
        // False makes receive drop what is left of the current block after the closing line.
        return false;
    }
    return true;
}

void ButtonTimerDownloads::writePowerTimeFile()
{
    // The first entry is the K line, so fewer than two entries means there are no times and no
    // file is made.
    if (PowerTimeLines.size() < 2)
        return;
    const QString& k = PowerTimeLines.front();
    // Passing both fields through whole lets only numbers reach the file name. Fields 12 and 1
    // with number 0001 give "012-01-0001.pw2", which is why the file number is read before the
    // extension.
    const QString first = common::PadLeft(QString::number(whole(chars(k, 3, 3))), 3, QStringLiteral("0"));
    const QString second = common::PadLeft(QString::number(whole(chars(k, 7, 3))), 2, QStringLiteral("0"));
    const QString path = nextFile(QStringLiteral(".pw2"), 0, [&](const QString& number) {
        return first + QLatin1Char('-') + second + QLatin1Char('-') + number + QStringLiteral(".pw2");
    });
    if (path.isEmpty())
        return;
    QStringList out;
    for (qsizetype i = 1; i < PowerTimeLines.size(); ++i) {
        const QString& line = PowerTimeLines[i];
        if (line.mid(1, 1) != QLatin1String("N"))
            continue;
        // Columns 9 to 16 are four pairs without separators: "00010530" gives 6000 + 500 + 30 =
        // 6530 hundredths.
        const qint64 hundredths = qint64(number(chars(line, 9, 2)) * 360000 + number(chars(line, 11, 2)) * 6000
                                         + number(chars(line, 13, 2)) * 100 + number(chars(line, 15, 2)));
        QString text = DownloadTimeText(float(hundredths / 100.0));
        const qsizetype point = text.indexOf(QLatin1Char('.'));
        // DownloadTimeText drops trailing zeros, so two decimals are restored: "65" becomes
        // "65.00" and "65.3" becomes "65.30". The max keeps the number of added zeros from going
        // negative.
        text += point < 0 ? QStringLiteral(".00") : QString(std::max<qsizetype>(0, 2 - (text.size() - point - 1)), QLatin1Char('0'));
        out << QStringLiteral("1,") + text;
    }
    if (!writeFile(path, out))
        return;
    completed(QStringLiteral("Power Time Download complete."), path, int(PowerTimeLines.size() - 1));
}

// ---------------------------------------------------------------- Sprint 8

void ButtonTimerDownloads::sprint8(char byte)
{
    // Byte 13 or 26 ends the whole transmission, not one record. Neither 0x0D nor 0x1A is a pair
    // of decimal digits, so a well-formed BCD byte cannot be taken for the end.
    if (byte != 13 && byte != 26) {
        keepByte(byte);
        return;
    }
    decodeSprint8();
}

void ButtonTimerDownloads::decodeSprint8()
{
    // Decoding works on a copy and the buffer is emptied first, so bytes received while progress
    // lets events run are not mixed into this download.
    const QByteArray content = DownloadBuffer;
    DownloadBuffer.clear();
    const QString path = nextFile(QStringLiteral(".sp8"), 1, [](const QString& number) { return number + QStringLiteral(".sp8"); });
    SprintNumberedTimes.clear();
    QStringList out;
    qsizetype p = 0;
    const qsizetype size = content.size();
    while (p < size) {
        // The marker byte gives the record's kind and length. Records cut off by the end of the
        // data add nothing, and an unknown byte is stepped over singly until a marker is met
        // again.
        const int marker = quint8(content[p]);
        if (marker == 160) {
            p += 5;
        } else if (marker >= 161 && marker <= 168) {
            if (p + 4 < size) {
                // Markers 161 to 168 are channels 1 to 8: A1 00 01 05 30 (hex) gives "1,65.3".
                out << QString::number(marker - 160) + QLatin1Char(',') + DownloadTimeText(ReadBcdTime(content.mid(p + 1, 4)));
                ++DownloadCount;
            }
            p += 5;
        } else if (marker >= 177 && marker <= 184) {
            if (p + 4 < size)
                SprintNumberedTimes.append({QString::number(marker - 166), DownloadTimeText(ReadBcdTime(content.mid(p + 1, 4))),
                                            QStringLiteral("0")});
            p += 5;
        } else if (marker >= 193 && marker <= 200) {
            const qsizetype available = std::min<qsizetype>(3, size - p - 1);
            if (available >= 2) {
                const qint32 competitor = ReadBcdNumber(content.mid(p + 1, available));
                const QString channel = QString::number(marker - 182);
                for (NumberedTime& row : SprintNumberedTimes) {
                    // The number goes to every waiting time of its channel. Rows already numbered
                    // are left alone, so a later number cannot replace an earlier one.
                    if (row.channel == channel && whole(row.number) == 0)
                        row.number = QString::number(competitor);
                }
            }
            p += 4;
        } else if (marker == 192) {
            p += 3;
        } else {
            p += 1;
        }
        progress(DownloadCount);
    }
    for (const NumberedTime& row : SprintNumberedTimes) {
        // Times that never received a number are not written.
        if (whole(row.number) > 0)
            out << row.channel + QLatin1Char(',') + row.time + QLatin1Char(',') + row.number;
    }
    const int count = DownloadCount;
    DownloadCount = 0;
    SprintNumberedTimes.clear();
    if (path.isEmpty() || !writeFile(path, out))
        return;
    completed(QStringLiteral("Sprint 8 Download complete."), path, count);
}

// ---------------------------------------------------------------- Nielsen-Kellerman watch

void ButtonTimerDownloads::watch(const QByteArray& bytes)
{
    constexpr qsizetype MemorySize = 8228;
    // The watch memory is read by fixed positions, so leftovers of a broken-off download would
    // shift everything after them. The flag is cleared here so that it acts once.
    if (m_context.shared.RestartWatchDownload) {
        DownloadBuffer.clear();
        m_context.shared.RestartWatchDownload = false;
    }
    for (const char byte : bytes) {
        DownloadBuffer += byte;
        // Leaves out 8 bytes and counts one per 4 bytes: 48 bytes show 10.
        progress(int(std::nearbyint((DownloadBuffer.size() - 8) / 4.0)));
        if (DownloadBuffer.size() >= MemorySize) {
            const QByteArray memory = DownloadBuffer;
            DownloadBuffer.clear();
            decodeWatch(memory);
        }
    }
}

WatchMemory DecodeWatchMemory(const QByteArray& memory)
{
    // Positions count from 1, and any position outside the memory reads as 0, so short input needs
    // no further length checks.
    auto at = [&memory](qsizetype position) {
        return position >= 1 && position <= memory.size() ? quint8(memory[position - 1]) : quint8(0);
    };
    // Both values are two bytes, high byte first, and serve below to decide where reading stops.
    const int recorded = 256 * at(8193) + at(8194);
    const int end = 256 * at(8205) + at(8206);
    WatchMemory decoded;
    WatchRace race;
    auto keep = [&] {
        decoded.races.append(race);
        race.times.clear();
    };
    qsizetype p = 1;
    while (p <= 8228) {
        // Four bytes of 255 end the data; this must be tested before the single 255 that begins a
        // race header.
        if (at(p) == 255 && at(p + 1) == 255 && at(p + 2) == 255 && at(p + 3) == 255)
            break;
        if (at(p) == 255) {
            // Times before the first header are a race of their own, not part of the next one.
            if (!race.times.isEmpty()) {
                if (decoded.raceCount == 0)
                    decoded.raceCount = 1;
                keep();
            }
            ++decoded.raceCount;
            int month = bcd(at(p + 3));
            if (month < 0 || month > 12)
                month = 1;
            int day = bcd(at(p + 4));
            if (day < 0 || day > 31)
                day = 1;
            int hour = bcd(at(p + 5));
            // Hours above 12 are lowered by 80, so byte 0x89 gives 9. Values from 13 to 79 turn
            // negative by this and become 1.
            if (hour > 12)
                hour -= 80;
            if (hour < 0)
                hour = 1;
            const int minute = bcd(at(p + 6));
            race.header = twoDigits(month) + twoDigits(day) + QLatin1Char('-') + twoDigits(hour) + twoDigits(minute);
            p += 8;
            continue;
        }
        if (at(p) == 0) {
            qint64 count = 0;
            for (int i = 1; i <= 3; ++i) {
                qint16 high = 0, low = 0;
                SplitNibbles(qint16(at(p + i)), high, low);
                // The three bytes form one number of hundredths, high byte first: 00 19 82 (hex)
                // is 25 * 256 + 130 = 6530, written "65.30".
                count = count * 256 + 16 * high + low;
            }
            race.times << watchTimeText(count);
            ++decoded.timeCount;
            // Tested after the time is stored, so the entry at which reading stops is still part
            // of the result.
            if (p >= end - 3 || decoded.raceCount > recorded)
                break;
        }
        p += 4;
    }
    // No header follows the last race, so its times are kept here.
    if (!race.times.isEmpty()) {
        if (decoded.raceCount == 0)
            decoded.raceCount = 1;
        keep();
    }
    return decoded;
}

void ButtonTimerDownloads::decodeWatch(const QByteArray& memory)
{
    const WatchMemory decoded = DecodeWatchMemory(memory);
    DownloadCount = 0;
    QString lastPath;
    for (const WatchRace& race : decoded.races) {
        lastPath = NextButtonTimerFileName(race);
        // A failure has already been reported. The files of earlier races stay, and no completion
        // message appears.
        if (lastPath.isEmpty())
            return;
    }
    completed(QStringLiteral("Nielsen-Kellerman Download complete."), lastPath, decoded.timeCount, decoded.raceCount);
}

// Also writes the file, and does so before the next race asks for a name, since nextFile numbers
// from the files present. The number leads the name, as in "0007-0612-0930.nk2", so it is read
// from the first character.
QString ButtonTimerDownloads::NextButtonTimerFileName(const WatchRace& race)
{
    const QString path = nextFile(QStringLiteral(".nk2"), 1, [&race](const QString& number) {
        return number + QLatin1Char('-') + race.header + QStringLiteral(".nk2");
    });
    if (path.isEmpty())
        return QString();
    QStringList lines;
    for (const QString& time : race.times)
        lines << QStringLiteral("1,") + time;
    return writeFile(path, lines) ? path : QString();
}

} // namespace velmora::devices
