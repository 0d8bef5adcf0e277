/*
 * Builds the replies to the timing systems' requests and stores the result files they transmit. A
 * start-list request is cut into event, round and heat, moved along a schedule file if it asks for
 * the next or previous heat, looked up in the meet database and written to the port as framed
 * lines. Result transmissions take the other way: the first line gives the file name, and the
 * lines go into the meet's folder. Most public functions run inside guarded(), which turns
 * exceptions into error text and false. False with an empty text means that nothing matched the
 * request.
 */
#include "devices/links/SerialReplies.h"

#include "common/EventTitles.h"
#include "common/MeetServices.h"
#include "common/Names.h"
#include "common/TextHelpers.h"
#include "common/XArraySort.h"
#include "database/MeetSession.h"
#include "database/session/ProgramSettings.h"
#include "devices/TimerFiles.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "platform/files/SaveFile.h"
#include "platform/files/TextFile.h"
#include "platform/serial/SerialPort.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cmath>
#include <exception>
#include <limits>
#include <optional>

namespace velmora::devices {

namespace {

// Thrown from deep inside a step. guarded() turns it into the caller's error text; outside
// guarded() it travels on to HandlePortMessage.
[[noreturn]] void fail(const QString& text)
{
    throw errors::Error(0, text);
}

QString describe(const std::exception& e)
{
    // An Error carries its text as a QString, so that is taken directly; other exceptions only
    // offer bytes, read as UTF-8.
    if (const auto* error = dynamic_cast<const errors::Error*>(&e))
        return error->text();
    return QString::fromUtf8(e.what());
}

// Runs a reply or file step: a failure inside it becomes the error text and the result false.
template <class Step>
bool guarded(QString& errorText, Step&& step)
{
    // Cleared before the step runs, so text from an earlier call cannot pass for a failure, and a
    // step may still set its own text before returning false.
    errorText.clear();
    try {
        return step();
    } catch (const std::exception& e) {
        errorText = describe(e);
        return false;
    }
}

// Reads a column as a whole number whatever its stored type. Null gives 0, and a text that is no
// integer falls back to its leading number, rounded: "12.6" gives 13.
qint64 num(const db::Row& row, const QString& field)
{
    const QVariant v = row.value(field);
    if (v.isNull())
        return 0;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    return ok ? n : qint64(std::nearbyint(common::LeadingNumber(v.toString())));
}

QString text(const db::Row& row, const QString& field)
{
    return row.value(field).toString();
}

// Device text: one character per byte.
QString fromWire(const QByteArray& bytes)
{
    return files::fromWindows1252(bytes);
}

// The leading number of device text, rounded to a whole number (0 when there is none).
qint64 leadingWhole(const QString& text)
{
    const double value = std::nearbyint(common::LeadingNumber(text.trimmed()));
    // Values beyond the 32-bit range count as 0, so callers can cast the result to int without
    // losing digits.
    if (!std::isfinite(value) || std::abs(value) > double(std::numeric_limits<qint32>::max()))
        return 0;
    return qint64(value);
}

// A field that must be a whole number, as the timing systems' requests give heats.
int strictWhole(const QString& field, const QString& what)
{
    bool ok = false;
    // The whole field has to be a number: "3" passes, while "3a" and an empty field throw.
    // leadingWhole() would read those as 3 and 0, and the reply would then list the wrong heat.
    const double value = field.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        fail(QStringLiteral("Type mismatch: the %1 \"%2\" is not a number").arg(what, field));
    const double whole = std::nearbyint(value);
    // The limit is 16 bits, so a heat of 40000 throws instead of being searched for.
    if (whole < std::numeric_limits<qint16>::min() || whole > std::numeric_limits<qint16>::max())
        fail(QStringLiteral("Overflow: the %1 \"%2\" is too large").arg(what, field));
    return int(whole);
}

QString cased(const QString& name)
{
    // The replies are comma-separated: a comma inside a name would shift the fields after it.
    return common::CaseName(name, true, false).trimmed().remove(QLatin1Char(','));
}

// "12A" is event number text 12 and letter A; "12" has no letter.
void splitEventText(const QString& field, QString& numberText, QString& letter)
{
    numberText = field.trimmed();
    letter.clear();
    if (!numberText.isEmpty()) {
        // Only one letter is taken off, in upper case: "12a" gives "12" and "A". A field that is
        // just a letter leaves an empty number text, which is later read as event 0.
        const QChar last = numberText.back().toUpper();
        if (last >= QLatin1Char('A') && last <= QLatin1Char('Z')) {
            letter = QString(last);
            numberText.chop(1);
        }
    }
}

void write(serial::SerialPort& port, const QByteArray& bytes)
{
    port.Output(bytes);
}

// SOH, the message code and STX: what every frame begins with.
QByteArray frameStart(const char* code)
{
    QByteArray bytes;
    bytes += ctl::SOH;
    bytes += code;
    bytes += ctl::STX;
    return bytes;
}

QByteArray frame(const char* code, const QByteArray& text = QByteArray())
{
    return frameStart(code) + text + ctl::EOT;
}

// The lines of a schedule file as they stand (without their line ends), comments included.
QList<QByteArray> readScheduleLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("%1: %2").arg(path, file.errorString()));
    QList<QByteArray> lines = file.readAll().split('\n');
    // Splitting leaves an empty last piece after a closing line end, and a single empty piece for
    // an empty file. Removing it makes an empty file an empty list; blank lines further up stay.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    for (QByteArray& line : lines) {
        // Lines may end in CR LF or LF. The CR has to go, because requests are compared with whole
        // lines.
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

QList<QString> heatLines(const QString& path)
{
    QList<QString> lines;
    for (const QByteArray& line : readScheduleLines(path)) {
        // Comment lines are left out, so stepping to the next or previous line always lands on a
        // line meant as a heat.
        if (!line.startsWith(';'))
            lines << fromWire(line);
    }
    return lines;
}

// ---------------------------------------------------------------- finding the heat

// What a request names once the schedule has been followed.
struct HeatRequest {
    QString numberText;
    QString letter;
    int round = 0;
    int heat = 0;
    int subEvent = 0; // MacFinish and Hawkeye name the sub-event themselves
};

// The system decides in FindRequestedHeat whether the event letter counts, where the sub-event
// number comes from and whether track or field events answer.
enum class System { FinishLynx, MacFinish, Hawkeye, FieldLynx };

// A heat as the reply writers use it. Rows count from 1 up to `count`; column 0 holds the athlete
// or, for a relay, the team number, column 1 the lane, and column 2 the text written behind a
// relay team's abbreviation. `sub` is set only for a combined event.
struct FoundHeat {
    db::Row event;
    std::optional<db::Row> sub;
    bool relay = false;
    common::GridArray rows;
    int count = 0;

    // Distance, stroke, measure and note of a combined event belong to its sub-event, so they are
    // read through here; sex, ages and division come from `event`.
    const db::Row& own() const { return sub ? *sub : event; }
};

// The event round and heat of a request and its lanes in order; false when nothing answers
// the request (the caller sends its empty reply). Database failures are thrown.
bool FindRequestedHeat(db::Database& meet, System system, const HeatRequest& request, FoundHeat& found)
{
    const qint64 eventNo = leadingWhole(request.numberText);
    std::optional<db::Row> event;
    // Several events may share a number and differ by letter. The order by Event_ptr makes the
    // first match the same on every request.
    for (db::Row& row : meet.select(QStringLiteral("SELECT * FROM Event WHERE Event_no = ? ORDER BY Event_ptr"), {eventNo})) {
        // A Hawkeye request has no letter, so for it the first event with the number is taken.
        if (system == System::Hawkeye
            || text(row, QStringLiteral("Event_ltr")).trimmed().compare(request.letter, Qt::CaseInsensitive) == 0) {
            // The row is moved out of the result list, which is why the loop must end right here.
            event = std::move(row);
            break;
        }
    }
    if (!event)
        return false;
    const bool field = system == System::FieldLynx;
    // In a combined event the sub-event must be of the asking system's own kind: "F" for
    // FieldLynx, "T" for the three track systems.
    const QString ownKind = field ? QStringLiteral("F") : QStringLiteral("T");
    const QString trackField = text(*event, QStringLiteral("Trk_Field"));
    const bool combined = trackField == QLatin1String("M");
    if (combined) {
        int number = request.subEvent;
        if (system == System::FinishLynx || system == System::FieldLynx)
            number = request.round == 0 ? 10 : request.round;
        found.sub = meet.selectFirst(
            QStringLiteral("SELECT * FROM Eventmulti WHERE Event_ptr = ? AND MultiEvent_no = ? ORDER BY Mult_ptr"),
            {num(*event, QStringLiteral("Event_ptr")), number});
        if (!found.sub || text(*found.sub, QStringLiteral("Trk_Field")) != ownKind)
            return false;
    } else if (field ? trackField == QLatin1String("T") : trackField == QLatin1String("F")) {
        return false;
    }
    const QString prefix =
        StartListRoundPrefix(combined, request.round, int(num(*event, QStringLiteral("Event_rounds"))));
    // An empty prefix means the event has no start list for that round.
    if (prefix.isEmpty())
        return false;
    // Everything but "I" counts as a relay. FieldLynx never gets relays, so its rows are always
    // read as athletes.
    found.relay = !field && text(*event, QStringLiteral("Ind_rel")) != QLatin1String("I");
    if (!FindEntryAtHeatLane(meet, found.relay ? QStringLiteral("R") : QStringLiteral("I"), found.rows, found.count,
                             prefix, request.heat, qint32(num(*event, QStringLiteral("Event_ptr"))),
                             found.sub ? qint32(num(*found.sub, QStringLiteral("Mult_ptr"))) : 0))
        return false;
    // Column 3 is the sort key that puts the lanes in order. An empty heat is still found, with
    // count 0, and the callers decide what to answer.
    if (found.count > 0)
        common::XArraySort().Sort(found.rows, 3);
    // Moved out last, because the lookups above still read the event's columns.
    found.event = std::move(*event);
    return true;
}

// Joins two rows into one title: sex, age range and division from the event, distance, stroke,
// measure and note from own(). For a sub-event the type and the individual or relay mark are blank
// and the relay size is 0, since those columns describe the whole combined event.
QString eventTitle(const FoundHeat& heat, const common::MeetServices& services)
{
    const db::Row& event = heat.event;
    const db::Row& own = heat.own();
    return common::FormatEventTitle(
        text(event, QStringLiteral("Event_sex")), float(own.value(QStringLiteral("Event_dist")).toDouble()),
        text(own, QStringLiteral("Event_stroke")), int(num(event, QStringLiteral("Low_age"))),
        int(num(event, QStringLiteral("High_Age"))), int(num(event, QStringLiteral("Div_no"))),
        text(own, QStringLiteral("Res_Meas")), text(own, QStringLiteral("event_note")),
        heat.sub ? QStringLiteral(" ") : text(event, QStringLiteral("Event_Type")), heat.sub ? QStringLiteral(" ") : text(event, QStringLiteral("Ind_rel")),
        heat.sub ? 0 : int(num(event, QStringLiteral("Relay_size"))), true, false, false, services);
}

std::optional<db::Row> athleteOf(db::Database& meet, qint64 athNo)
{
    return meet.seek(QStringLiteral("Athlete"), QStringLiteral("athno"), {athNo});
}

std::optional<db::Row> teamOf(db::Database& meet, qint64 teamNo)
{
    return meet.seek(QStringLiteral("Team"), QStringLiteral("tmteamno"), {teamNo});
}

// The team text of the timer files, or "Unknown" for a team that is not there.
QString timerTeamText(LinkContext& link, const std::optional<db::Row>& team)
{
    return team ? GetTimerTeamName(*team, link.session.services(), link.settings) : QStringLiteral("Unknown");
}

// The team's full name as the replies write it, or "Unknown".
QString teamNameText(const std::optional<db::Row>& team)
{
    return team ? cased(text(*team, QStringLiteral("Team_name"))) : QStringLiteral("Unknown");
}

// An athlete's line of the FinishLynx and FieldLynx start lists: competitor number, lane,
// last and first name, team.
QString lynxAthleteLine(LinkContext& link, const db::Row& athlete, const QString& lane)
{
    const std::optional<db::Row> team = teamOf(link.session.MeetDatabase(), num(athlete, QStringLiteral("Team_no")));
    // The leading comma leaves the first field empty, the one the heading line fills with the
    // event.
    return QLatin1Char(',') + QString::number(num(athlete, QStringLiteral("Comp_no"))) + QLatin1Char(',') + lane
           + QLatin1Char(',') + cased(text(athlete, QStringLiteral("Last_name"))) + QLatin1Char(',')
           + cased(text(athlete, QStringLiteral("First_name"))) + QLatin1Char(',') + timerTeamText(link, team);
}

// One line of a start-list reply; the last one ends the frame.
void writeListLine(serial::SerialPort& port, const QString& line, bool last)
{
    QByteArray bytes = toWire(line);
    bytes += ctl::CR;
    if (last)
        bytes += ctl::EOT;
    write(port, bytes);
}

// The request text of FinishLynx and FieldLynx: event, round, heat and an optional direction,
// with the schedule followed for "+" and "-". False: no heat (the schedule has none to give).
// The text of a request: from character 6 up to ETX (what follows it, a check value, is no part
// of the request).
QString requestText(const QByteArray& message)
{
    // Five bytes come before the text: SOH, three code letters and STX.
    QByteArray body = message.mid(5);
    const qsizetype etx = body.indexOf(ctl::ETX);
    if (etx >= 0)
        body.truncate(etx);
    return fromWire(body);
}

// Fills the request from the message and, for a direction, replaces it with the neighbouring
// schedule line. "12A,1,3" asks for event 12A, round 1, heat 3. "12A,1,3,+" looks for the line
// "12A,1,3" in the schedule and takes the one after it.
bool ReadLynxRequest(const QByteArray& message, const QString& schedulePath, HeatRequest& request)
{
    const QString text = requestText(message);
    const qsizetype c1 = text.indexOf(QLatin1Char(','));
    const qsizetype c2 = c1 < 0 ? -1 : text.indexOf(QLatin1Char(','), c1 + 1);
    // Two commas are the least a request can have; the third, with the direction, is optional.
    if (c2 < 0)
        fail(QStringLiteral("Invalid start list request: ") + text);
    const qsizetype c3 = text.indexOf(QLatin1Char(','), c2 + 1);
    const QString field1 = text.left(c1).trimmed();
    const QString field2 = text.mid(c1 + 1, c2 - c1 - 1).trimmed();
    const QString field3 = c3 >= 0 ? text.mid(c2 + 1, c3 - c2 - 1) : text.mid(c2 + 1).trimmed();
    const QString direction = c3 >= 0 ? text.mid(c3 + 1).trimmed().left(1) : QString();
    if (field1.isEmpty())
        fail(QStringLiteral("Invalid start list request: no event in ") + text);
    splitEventText(field1, request.numberText, request.letter);
    request.round = int(leadingWhole(field2));
    // The heat is read strictly and throws on bad text, while a round without a number passes as
    // 0.
    request.heat = strictWhole(field3, QStringLiteral("heat"));
    if (direction != QLatin1String("+") && direction != QLatin1String("-"))
        return true;

    const QList<QString> lines = heatLines(schedulePath);
    // An empty schedule is not an error: false makes the caller send the empty reply.
    if (lines.isEmpty())
        return false;
    const bool next = direction == QLatin1String("+");
    const bool zeros = leadingWhole(field1) == 0 && leadingWhole(field2) == 0 && leadingWhole(field3) == 0;
    qsizetype chosen = -1;
    if (zeros) {
        // "0,0,0" names no heat to start from, so "+" gives the first line and "-" the last.
        chosen = next ? 0 : lines.size() - 1;
    } else {
        const QString key = field1 + QLatin1Char(',') + field2 + QLatin1Char(',') + field3;
        // The whole line must equal the key, so "12,1,3" is not found where the schedule says
        // "12,01,3".
        const qsizetype at = lines.indexOf(key);
        if (at < 0)
            return false;
        // Both directions run in a circle. With five lines, "+" from index 4 gives 0, and "-" from
        // index 0 gives 4.
        chosen = next ? (at + 1) % lines.size() : (at == 0 ? lines.size() - 1 : at - 1);
    }
    const QString& line = lines[chosen];
    const qsizetype l1 = line.indexOf(QLatin1Char(','));
    const qsizetype l2 = l1 < 0 ? -1 : line.indexOf(QLatin1Char(','), l1 + 1);
    if (l2 < 0 || line.left(l1).trimmed().isEmpty())
        fail(QStringLiteral("Invalid schedule line: ") + line);
    // The chosen line overwrites event, round and heat, so the reply's heading names the heat sent
    // and not the one asked from.
    splitEventText(line.left(l1), request.numberText, request.letter);
    request.round = int(leadingWhole(line.mid(l1 + 1, l2 - l1 - 1)));
    request.heat = int(leadingWhole(line.mid(l2 + 1)));
    return true;
}

// The heat of a FinishLynx or FieldLynx start-list request; false once the empty reply has been
// sent for a request that names none.
bool FindLynxHeat(LinkContext& link, serial::SerialPort& port, const QByteArray& message, System system,
                  QLatin1String scheduleName, HeatRequest& request, FoundHeat& heat)
{
    // The order matters: the request has to be filled before the database search reads it. An
    // exception from either skips the empty reply and ends in the caller's error text.
    if (ReadLynxRequest(message, QDir(link.programFolder).filePath(scheduleName), request)
        && FindRequestedHeat(link.session.MeetDatabase(), system, request, heat))
        return true;
    write(port, frame("SRP"));
    return false;
}

// "event and letter,round,heat" of a start-list heading.
QString headingKey(const HeatRequest& request)
{
    return request.numberText + request.letter + QLatin1Char(',') + QString::number(request.round) + QLatin1Char(',')
           + QString::number(request.heat);
}

// ---------------------------------------------------------------- result files

// A result's event, round and heat name a file in the meet's folder: letters and digits only.
bool plainNamePart(const QString& part)
{
    // An empty part passes; how long a part may be is checked in resultFileName(). Separators and
    // dots fail, so a part cannot lead out of the folder.
    for (const QChar c : part) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
              || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))))
            return false;
    }
    return true;
}

QString meetFolderOrFail(LinkContext& link)
{
    const QString folder = link.session.MeetDatabaseFolder();
    // Without an open meet there is no folder that belongs to the results, so the transmission is
    // refused and not stored elsewhere.
    if (folder.isEmpty() || !link.session.MeetDatabase().isOpen())
        fail(QStringLiteral("No meet database is open: the result file was not stored."));
    return folder;
}

// Replaces the file (whatever the letter case of an older file of that name) in one step.
void storeFile(const QString& folder, const QString& name, const QByteArray& bytes)
{
    // Looks for the name in any letter case first, so a file sent again replaces the old one
    // instead of standing beside it.
    QString path = files::findFileNoCase(folder, name);
    if (path.isEmpty())
        path = QDir(folder).filePath(name);
    files::SaveFile file(path);
    // A failed open, a short write and a failed commit all throw, so the timing system is not told
    // "OK" for a file that is not there.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        fail(QStringLiteral("%1: %2").arg(path, file.errorString()));
}

// The lines of a transmission that end with CR; what follows the last CR is left out.
QList<QByteArray> transmittedLines(const QByteArray& message)
{
    QList<QByteArray> lines = message.mid(5).split(ctl::CR);
    // The split always gives at least one piece, so there is one to remove. "A", CR, "B", CR, tail
    // gives "A" and "B"; a check value in the tail is never stored.
    lines.removeLast();
    return lines;
}

QByteArray crlfFile(const QList<QByteArray>& lines)
{
    QByteArray bytes;
    for (const QByteArray& line : lines) {
        bytes += line;
        // Written out in full, so the files have CR LF line ends on every platform.
        bytes += "\r\n";
    }
    return bytes;
}

// The result file of an event, round and heat; empty when a part does not fit its place in
// the name or holds anything but letters and digits.
QString resultFileName(const QString& event, const QString& round, const QString& heat, const QString& extension)
{
    // The name has no separators, so the lengths keep the parts apart: event "0012", round "1" and
    // heat "03" make "0012103" plus the extension. A longer part would shift the ones behind it.
    if (event.size() > 4 || round.size() > 1 || heat.size() > 2 || !plainNamePart(event) || !plainNamePart(round)
        || !plainNamePart(heat))
        return QString();
    return event + round + heat + extension;
}

// Stores the lines of a result transmission in the meet's folder under the name `nameOf` gives.
template <class NameOf>
bool storeTransmission(LinkContext& link, const QByteArray& message, QString& errorText, NameOf&& nameOf)
{
    // The name is worked out inside the guard, because nameOf may throw when the first line is
    // missing or too short. Nothing is written unless the name is valid.
    return guarded(errorText, [&] {
        const QString name = nameOf();
        if (name.isEmpty()) {
            errorText = InvalidResultNameMessage();
            return false;
        }
        storeFile(meetFolderOrFail(link), name, crlfFile(transmittedLines(message)));
        return true;
    });
}

QString padZeros(const QString& part, int width)
{
    // An empty part stays empty and is not turned into zeros, and a part that is too long passes
    // unchanged for resultFileName() to refuse. "12" at width 4 gives "0012".
    if (part.isEmpty() || part.size() >= width)
        return part;
    return QString(width - part.size(), QLatin1Char('0')) + part;
}

} // namespace

QString InvalidResultNameMessage()
{
    return QStringLiteral("Invalid event/Round/Heat data found in result file.");
}

// Converts the text in one go where it can. If a character has no Windows-1252 code, it goes
// character by character and only that one becomes "?". Working on UCS-4 makes a surrogate pair
// one "?" and not two.
QByteArray toWire(const QString& text)
{
    bool ok = false;
    QByteArray bytes = files::toWindows1252(text, &ok);
    if (ok)
        return bytes;
    bytes.clear();
    for (const char32_t c : text.toUcs4()) {
        bool charOk = false;
        const QByteArray one = files::toWindows1252(QString::fromUcs4(&c, 1), &charOk);
        bytes += charOk ? one : QByteArray("?");
    }
    return bytes;
}

void RemoveUnderscores(QString& text)
{
    text.remove(QLatin1Char('_'));
}

bool VerifyCheckValue(const QByteArray& message)
{
    const qsizetype at = message.indexOf("CHK=");
    // A message without a check value is accepted, as not every sender adds one.
    if (at < 0)
        return true;
    quint32 sum = 0;
    // The sum runs from the first byte through the equals sign, three places after `at`. The bytes
    // are taken unsigned, because a signed char would subtract for codes of 128 and up.
    for (qsizetype i = 0; i <= at + 3; ++i)
        sum += quint8(message[i]);
    quint32 value = 0;
    // Reads up to eight upper-case hexadecimal digits: "000001A4" is 420. Any other character
    // counts as 0, so a garbled value normally fails the comparison and does not throw.
    for (const char c : message.mid(at + 4, 8)) {
        int digit = 0;
        if (c >= '1' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        value = value * 16 + quint32(digit);
    }
    return value == sum;
}

QByteArray FieldLynxCheckValue(const QByteArray& text)
{
    quint32 sum = 0;
    for (const char c : text)
        sum += quint8(c);
    // A sum of 420 becomes "1A4" and then "000001A4", the form VerifyCheckValue reads back.
    // Callers pass the frame with "CHK=" already at its end.
    return QByteArray::number(sum, 16).toUpper().rightJustified(8, '0').right(8);
}

// Shifts every byte up by 82, so "A" (65) travels as 147. The result never falls below 82, which
// keeps coded text clear of the control bytes that frame a message.
QByteArray FieldLynxEncodeText(const QByteArray& text)
{
    QByteArray coded(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int c = quint8(text[i]);
        // 173 is the last code that fits, as 173 + 82 = 255. A higher one would wrap round into a
        // wrong character, so the reply is given up with an error.
        if (c > 173)
            fail(QStringLiteral("The character %1 (code %2) cannot be sent to FieldLynx.")
                     .arg(fromWire(QByteArray(1, text[i])))
                     .arg(c));
        coded[i] = char(c + 82);
    }
    return coded;
}

QByteArray FieldLynxDecodeText(const QByteArray& message)
{
    // SOH, the code and STX are sent uncoded and copied as they are.
    QByteArray decoded = message.left(5);
    for (qsizetype i = 5; i < message.size(); ++i) {
        const int c = quint8(message[i]);
        if (c == ctl::ETX || c == ctl::EOT) {
            // The coded text ends at ETX or EOT; the check value behind it is plain and goes over
            // unchanged.
            decoded += message.mid(i);
            break;
        }
        // Bytes below 82 wrap within 128 codes, since 46 = 128 - 82: 147 gives 65, and 81 gives
        // 127.
        decoded += char(c >= 82 ? c - 82 : c + 46);
    }
    return decoded;
}

// ---------------------------------------------------------------- FinishLynx start list

bool WriteFinishLynxStartList(LinkContext& link, serial::SerialPort& port, const QByteArray& message,
                              QString& errorText)
{
    return guarded(errorText, [&] {
        HeatRequest request;
        FoundHeat heat;
        // The empty reply has already been sent when this is false, so nothing more may be
        // written.
        if (!FindLynxHeat(link, port, message, System::FinishLynx, LynxScheduleFileName, request, heat))
            return false;
        db::Database& meet = link.session.MeetDatabase();
        const common::MeetServices& services = link.session.services();
        QByteArray heading = frameStart("SRP");
        heading += toWire(headingKey(request) + QLatin1Char(',') + eventTitle(heat, services) + QStringLiteral(",,,,,,")
                          + FormatPlainDistance(heat.own().value(QStringLiteral("Event_dist")).toDouble()));
        heading += ctl::CR;
        // With no rows there is no last line to carry the EOT, so the heading closes the frame.
        if (heat.count == 0)
            heading += ctl::EOT;
        write(port, heading);
        for (int r = 1; r <= heat.count; ++r) {
            // Stands in for an athlete who is not in the database. The row is still sent, so the
            // last one always comes and ends the frame.
            QString line = QStringLiteral(",0,0,Unknown,,");
            const qint64 id = heat.rows.value(r, 0).toLongLong();
            const QString lane = QString::number(heat.rows.value(r, 1).toLongLong());
            if (heat.relay) {
                const std::optional<db::Row> team = teamOf(meet, id);
                // A relay has no competitor number, so that field stays empty. The team fills the
                // last-name field, and abbreviation and relay text follow in the team field.
                line = QStringLiteral(",,") + lane + QLatin1Char(',') + timerTeamText(link, team) + QStringLiteral(",,") + (team ? text(*team, QStringLiteral("Team_abbr")) : QString())
                       + QLatin1Char(' ') + heat.rows.text(r, 2);
            } else if (const std::optional<db::Row> athlete = athleteOf(meet, id)) {
                line = lynxAthleteLine(link, *athlete, lane);
            }
            writeListLine(port, line, r == heat.count);
        }
        return true;
    });
}

// ---------------------------------------------------------------- MacFinish start list

bool WriteMacFinishStartList(LinkContext& link, serial::SerialPort& port, const QByteArray& message,
                             QString& errorText)
{
    return guarded(errorText, [&] {
        // MacFinish gets this one refusal for an empty schedule, a heat it cannot find and a heat
        // without entries.
        const QByteArray refusal = frame("SLR", "NOK");
        const QString asked = fromWire(message.mid(5));
        qsizetype commas[4];
        qsizetype from = 0;
        // Four commas are required: "12A,1,3,0,+" is event, round, heat, sub-event and direction.
        // Without a direction the fourth comma still has to be there.
        for (qsizetype& comma : commas) {
            comma = asked.indexOf(QLatin1Char(','), from);
            if (comma < 0)
                fail(QStringLiteral("Invalid start list request: ") + asked);
            from = comma + 1;
        }
        const QString field1 = asked.left(commas[0]).trimmed();
        const QString field2 = asked.mid(commas[0] + 1, commas[1] - commas[0] - 1).trimmed();
        const QString field3 = asked.mid(commas[1] + 1, commas[2] - commas[1] - 1).trimmed();
        const QString field4 = asked.mid(commas[2] + 1, commas[3] - commas[2] - 1).trimmed();
        // Only the one character after the fourth comma counts; anything but "+" or "-" means the
        // heat as asked.
        const QString direction = asked.mid(commas[3] + 1, 1);
        if (field1.isEmpty())
            fail(QStringLiteral("Invalid start list request: no event in ") + asked);
        HeatRequest request;
        splitEventText(field1, request.numberText, request.letter);
        request.round = int(leadingWhole(field2));
        request.heat = strictWhole(field3, QStringLiteral("heat"));
        request.subEvent = strictWhole(field4, QStringLiteral("sub-event"));

        if (direction == QLatin1String("+") || direction == QLatin1String("-")) {
            const QList<QString> lines = heatLines(QDir(link.programFolder).filePath(MacFinishScheduleFileName));
            if (lines.isEmpty()) {
                write(port, refusal);
                return false;
            }
            const bool next = direction == QLatin1String("+");
            qsizetype chosen = -1;
            // The sub-event is not looked at here: event, round and heat of 0 are enough to start
            // at either end of the schedule.
            if (leadingWhole(field1) == 0 && leadingWhole(field2) == 0 && leadingWhole(field3) == 0) {
                chosen = next ? 0 : lines.size() - 1;
            } else {
                const QString key = QStringList{field1, field2, field3, field4}.join(QLatin1Char(','));
                for (qsizetype i = 0; i < lines.size() && chosen < 0; ++i) {
                    const QString& line = lines[i];
                    qsizetype cut = -1;
                    // Finds the fourth comma, so that only the first four fields are compared:
                    // "12A,1,3,0,Final" matches the key "12A,1,3,0". A line with fewer commas is
                    // compared whole.
                    for (int n = 0, at = 0; n < 4; ++n) {
                        cut = line.indexOf(QLatin1Char(','), at);
                        if (cut < 0)
                            break;
                        at = int(cut) + 1;
                    }
                    if ((cut < 0 ? line : line.left(cut)) == key)
                        chosen = next ? (i + 1) % lines.size() : (i == 0 ? lines.size() - 1 : i - 1);
                }
                if (chosen < 0) {
                    write(port, refusal);
                    return false;
                }
            }
            const QStringList parts = lines[chosen].split(QLatin1Char(','));
            if (parts.size() < 2 || parts[0].trimmed().isEmpty())
                fail(QStringLiteral("Invalid schedule line: ") + lines[chosen]);
            splitEventText(parts[0], request.numberText, request.letter);
            request.round = int(leadingWhole(parts[1]));
            // section() gives the text from the third field to the end of the line, and only its
            // leading number is used. A missing heat or sub-event reads as 0.
            request.heat = int(leadingWhole(lines[chosen].section(QLatin1Char(','), 2)));
            request.subEvent = int(leadingWhole(lines[chosen].section(QLatin1Char(','), 3)));
        }

        db::Database& meet = link.session.MeetDatabase();
        FoundHeat heat;
        // A heat without entries is refused, where FinishLynx would get a heading alone.
        if (!FindRequestedHeat(meet, System::MacFinish, request, heat) || heat.count == 0) {
            write(port, refusal);
            return false;
        }
        const common::MeetServices& services = link.session.services();
        QByteArray heading = frameStart("SLR");
        heading += toWire(headingKey(request) + QLatin1Char(',') + QString::number(request.subEvent) + QLatin1Char(',') + eventTitle(heat, services));
        heading += ctl::CR;
        write(port, heading);
        for (int r = 1; r <= heat.count; ++r) {
            QString line = QStringLiteral(",0,0,Unknown,,");
            const qint64 id = heat.rows.value(r, 0).toLongLong();
            const QString lane = QString::number(heat.rows.value(r, 1).toLongLong());
            if (heat.relay) {
                const std::optional<db::Row> team = teamOf(meet, id);
                // Unlike the FinishLynx lines, these start with the lane. For a relay the leading
                // number of column 4 stands where an athlete has the competitor number.
                line = lane + QLatin1Char(',') + QString::number(leadingWhole(heat.rows.text(r, 4))) + QLatin1Char(',')
                       + teamNameText(team)
                       + QStringLiteral(",,,") + (team ? text(*team, QStringLiteral("Team_abbr")) : QString())
                       + QLatin1Char(' ') + heat.rows.text(r, 2);
            } else if (const std::optional<db::Row> athlete = athleteOf(meet, id)) {
                const std::optional<db::Row> team = teamOf(meet, num(*athlete, QStringLiteral("Team_no")));
                line = lane + QLatin1Char(',') + QString::number(num(*athlete, QStringLiteral("Comp_no")))
                       + QLatin1Char(',') + cased(text(*athlete, QStringLiteral("Last_name"))) + QLatin1Char(',')
                       + cased(text(*athlete, QStringLiteral("First_name"))) + QLatin1Char(',')
                       + common::FormatAgeColumn(text(*athlete, QStringLiteral("Schl_yr")),
                                                 int(num(*athlete, QStringLiteral("Ath_age"))),
                                                 athlete->value(QStringLiteral("Birth_date")).toDate(), false,
                                                 services.settings())
                       + QLatin1Char(',')
                       + teamNameText(team);
            }
            writeListLine(port, line, r == heat.count);
        }
        return true;
    });
}

// ---------------------------------------------------------------- Hawkeye start list

namespace {

// Hawkeye frames carry a DC3 after SOH and a five-letter code; the rest is as in the other frames.
QByteArray hawkFrame(const char* code, const QString& body)
{
    QByteArray bytes;
    bytes += ctl::SOH;
    bytes += ctl::DC3;
    bytes += code;
    bytes += ctl::STX;
    bytes += toWire(body);
    bytes += ctl::EOT;
    return bytes;
}

QString leftIn(const QString& text, int width)
{
    // The result is exactly `width` characters long, cut or padded, so the fields behind it keep
    // their positions.
    return text.trimmed().left(width).leftJustified(width, QLatin1Char(' '));
}

QString rightIn(const QString& text, int width)
{
    // Pads on the left only: "7" at width 3 becomes two blanks and "7". A longer number is not cut
    // and makes the record wider.
    return text.rightJustified(width, QLatin1Char(' '));
}

} // namespace

bool WriteHawkeyeStartList(LinkContext& link, serial::SerialPort& port, const QByteArray& message,
                           QString& errorText)
{
    return guarded(errorText, [&] {
        // Eight characters after the header: round 1, event 3, heat 2, sub-event 2. The key is
        // kept as it came, underscores included, because the title record sends it back.
        const QString key = fromWire(message.mid(8, 8));
        HeatRequest request;
        request.round = int(leadingWhole(key.left(1)));
        QString event = key.mid(1, 3);
        QString heatText = key.mid(4, 2);
        QString sub = key.mid(6, 2);
        RemoveUnderscores(event);
        RemoveUnderscores(heatText);
        RemoveUnderscores(sub);
        request.numberText = event;
        request.heat = int(leadingWhole(heatText));
        request.subEvent = int(leadingWhole(sub));

        db::Database& meet = link.session.MeetDatabase();
        FoundHeat heat;
        if (!FindRequestedHeat(meet, System::Hawkeye, request, heat) || heat.count == 0) {
            // A count of 0 is the whole answer when no heat or no entry is found; no title or
            // closing frame follows.
            write(port, hawkFrame("HTSNC", QStringLiteral("  0")));
            return false;
        }
        const common::MeetServices& services = link.session.services();
        // The order of the frames is count, title, one record for each lane and the closing frame,
        // so the receiver knows the number of records before they come.
        write(port, hawkFrame("HTSNC", rightIn(QString::number(heat.count), 3)));
        const db::Row& own = heat.own();
        write(port, hawkFrame("HTPIT", key
                                           + FormatTimerDistance(own.value(QStringLiteral("Event_dist")).toDouble(),
                                                                 text(own, QStringLiteral("Event_stroke")),
                                                                 text(own, QStringLiteral("Res_Meas")), QStringLiteral("P"))
                                           + leftIn(eventTitle(heat, services), 50) + QString(25, QLatin1Char(' '))));
        for (int r = 1; r <= heat.count; ++r) {
            const qint64 id = heat.rows.value(r, 0).toLongLong();
            // All three kinds of record are 62 characters long: lane 2, number 5, then 15, 15 and
            // 25. A relay leaves the number and the second name blank.
            QString record = rightIn(QString::number(heat.rows.value(r, 1).toLongLong()), 2);
            if (heat.relay) {
                const std::optional<db::Row> team = teamOf(meet, id);
                record += QString(5, QLatin1Char(' '))
                          + leftIn(team ? text(*team, QStringLiteral("Team_abbr")).trimmed() + QLatin1Char(' ')
                                              + heat.rows.text(r, 2)
                                        : QStringLiteral("UNK"),
                                   15)
                          + QString(15, QLatin1Char(' '))
                          + leftIn(teamNameText(team), 25);
            } else if (const std::optional<db::Row> athlete = athleteOf(meet, id)) {
                const std::optional<db::Row> team = teamOf(meet, num(*athlete, QStringLiteral("Team_no")));
                record += rightIn(QString::number(num(*athlete, QStringLiteral("Comp_no"))), 5)
                          + leftIn(cased(text(*athlete, QStringLiteral("First_name"))), 15)
                          + leftIn(cased(text(*athlete, QStringLiteral("Last_name"))), 15)
                          + leftIn(teamNameText(team), 25);
            } else {
                // An unknown athlete still gets a record, with 60 blanks after the lane, so the
                // records agree with the count already sent.
                record += QString(60, QLatin1Char(' '));
            }
            write(port, hawkFrame("HTSIC", record));
        }
        // Built by hand because the closing frame has neither STX nor text, which hawkFrame()
        // would add.
        QByteArray end;
        end += ctl::SOH;
        end += ctl::DC3;
        end += "HTSET";
        end += ctl::EOT;
        write(port, end);
        return true;
    });
}

// ---------------------------------------------------------------- FieldLynx start list

bool WriteFieldLynxStartList(LinkContext& link, serial::SerialPort& port, const QByteArray& message,
                             QString& errorText)
{
    return guarded(errorText, [&] {
        HeatRequest request;
        FoundHeat heat;
        if (!FindLynxHeat(link, port, message, System::FieldLynx, FieldLynxScheduleFileName, request, heat))
            return false;
        db::Database& meet = link.session.MeetDatabase();
        const QString asked = requestText(message);
        // True when something other than blanks follows the third comma, as in "12,1,3,+".
        const bool direction =
            asked.count(QLatin1Char(',')) >= 3 && !asked.section(QLatin1Char(','), 3).trimmed().isEmpty();
        // A heat without entries gets the empty reply if it was asked for by name. When stepping
        // through the schedule its heading is sent, so the operator can step on past it.
        if (heat.count == 0 && !direction) {
            write(port, frame("SRP"));
            return false;
        }
        const common::MeetServices& services = link.session.services();
        // The whole list is gathered as plain text first, because coding and check value apply to
        // it as one piece.
        QByteArray plain = toWire(headingKey(request) + QLatin1Char(',') + eventTitle(heat, services) + QLatin1Char(',')
                                  + GetFieldLynxEventCode(text(heat.own(), QStringLiteral("Event_stroke"))));
        plain += ctl::CR;
        for (int r = 1; r <= heat.count; ++r) {
            QString line = QStringLiteral(",0,0,Unknown,,");
            if (const std::optional<db::Row> athlete = athleteOf(meet, heat.rows.value(r, 0).toLongLong()))
                line = lynxAthleteLine(link, *athlete, QString::number(heat.rows.value(r, 1).toLongLong()));
            plain += toWire(line);
            plain += ctl::CR;
        }
        QByteArray reply = frameStart("SRP");
        // Coding may throw on a character it cannot carry. Nothing has been written by then, so
        // the port never gets half a frame.
        reply += FieldLynxEncodeText(plain);
        reply += ctl::ETX;
        reply += "CHK=";
        // "CHK=" must be in the reply before the sum is taken, since the sum includes it.
        reply += FieldLynxCheckValue(reply);
        reply += ctl::EOT;
        write(port, reply);
        return true;
    });
}

// ---------------------------------------------------------------- competitors

namespace {

// The athletes with this number (and sex, unless "X"), in index order.
std::vector<db::Row> athletesByNumber(db::Database& meet, const QString& sex, qint64 number)
{
    // "X" asks for either sex, so the search uses the index on the number alone; otherwise sex and
    // number are looked up together.
    if (sex == QLatin1String("X"))
        return meet.seekAll(QStringLiteral("Athlete"), QStringLiteral("athcompno"), {number});
    return meet.seekAll(QStringLiteral("Athlete"), QStringLiteral("athsexcompno"), {sex, number});
}

// The reply text to a FinishLynx or MacFinish competitor request (sex and number after the
// code): empty without a number or an athlete, `ambiguous` for several athletes, otherwise
// what `line` makes of the one athlete, the team and the number.
template <class Line>
QString competitorReplyText(LinkContext& link, const QByteArray& message, const QString& ambiguous, Line&& line)
{
    const QString asked = fromWire(message.mid(5));
    // The first character is the sex, the rest the number: "M123" asks for competitor 123 among
    // "M".
    const qint64 number = leadingWhole(asked.mid(1));
    if (number == 0)
        return QString();
    db::Database& meet = link.session.MeetDatabase();
    const std::vector<db::Row> found = athletesByNumber(meet, asked.left(1), number);
    // A number held by several athletes is answered as ambiguous, so that no name is guessed.
    if (found.size() > 1)
        return ambiguous;
    if (found.empty())
        return QString();
    const db::Row& athlete = found.front();
    return line(athlete, teamOf(meet, num(athlete, QStringLiteral("Team_no"))), number);
}

} // namespace

bool SendCompetitorReply(LinkContext& link, serial::SerialPort& port, const QByteArray& message, QString& errorText)
{
    return guarded(errorText, [&] {
        const QString reply = competitorReplyText(
            link, message, QStringLiteral("AMB"),
            [](const db::Row& athlete, const std::optional<db::Row>& team, qint64 number) {
                return QString::number(number) + QLatin1Char(',') + cased(text(athlete, QStringLiteral("Last_name")))
                       + QLatin1Char(',') + cased(text(athlete, QStringLiteral("First_name"))) + QLatin1Char(',')
                       + teamNameText(team);
            });
        // The frame goes out even with an empty text, so FinishLynx or FieldLynx gets an answer
        // for an unknown number too. False is therefore left to real failures.
        write(port, frame("IRP", toWire(reply)));
        return true;
    });
}

bool SendMacFinishCompetitorReply(LinkContext& link, serial::SerialPort& port, const QByteArray& message,
                                  QString& errorText)
{
    return guarded(errorText, [&] {
        const QString reply = competitorReplyText(
            link, message, QStringLiteral("0,,,,,"),
            [&link](const db::Row& athlete, const std::optional<db::Row>& team, qint64 number) {
                return QString::number(number) + QLatin1Char(',') + text(athlete, QStringLiteral("Ath_Sex"))
                       + QLatin1Char(',') + cased(text(athlete, QStringLiteral("Last_name"))) + QLatin1Char(',')
                       + cased(text(athlete, QStringLiteral("First_name"))) + QLatin1Char(',')
                       + common::FormatAgeColumn(text(athlete, QStringLiteral("Schl_yr")),
                                                 int(num(athlete, QStringLiteral("Ath_age"))),
                                                 athlete.value(QStringLiteral("Birth_date")).toDate(), false,
                                                 link.session.services().settings())
                       + QLatin1Char(',') + teamNameText(team);
            });
        write(port, frame("IDR", toWire(reply)));
        return true;
    });
}

bool SendHawkeyeCompetitorReply(LinkContext& link, serial::SerialPort& port, const QByteArray& message,
                                QString& errorText)
{
    return guarded(errorText, [&] {
        // The number takes five places after the eight-byte header, and the sex letter follows it.
        const qint64 number = leadingWhole(fromWire(message.mid(8, 5)));
        const QString letter = fromWire(message.mid(13, 1));
        // Any letter other than "F" or "M", or none at all, searches both sexes.
        const QString sex = letter == QLatin1String("F") || letter == QLatin1String("M") ? letter : QStringLiteral("X");
        // Without a number no reply is sent, and this does not count as a failure.
        if (number == 0)
            return true;
        db::Database& meet = link.session.MeetDatabase();
        const std::vector<db::Row> found = athletesByNumber(meet, sex, number);
        // Width 7 is the start list's lane and number together, 2 + 5, with the lane left blank.
        // With the 55 characters that follow, the record is again 62 long.
        QString record = rightIn(QString::number(number), 7);
        if (found.empty()) {
            record += QString(55, QLatin1Char(' '));
        } else {
            // When several athletes share the number the first one is sent; this reply has no
            // ambiguous form.
            const db::Row& athlete = found.front();
            const std::optional<db::Row> team = teamOf(meet, num(athlete, QStringLiteral("Team_no")));
            record += leftIn(cased(athlete.value(QStringLiteral("First_name")).toString()), 15)
                      + leftIn(cased(athlete.value(QStringLiteral("Last_name")).toString()), 15)
                      + leftIn(teamNameText(team), 25);
        }
        write(port, hawkFrame("HTSIC", record));
        return true;
    });
}

// ---------------------------------------------------------------- schedules

bool SendFinishLynxSchedule(QString& errorText)
{
    errorText.clear();
    return true;
}

bool SendMacFinishSchedule(LinkContext& link, serial::SerialPort& port, QString& errorText)
{
    return guarded(errorText, [&] {
        // The file is read before anything is sent, so a missing schedule throws while the port is
        // still untouched.
        const QList<QByteArray> lines = readScheduleLines(QDir(link.programFolder).filePath(MacFinishScheduleFileName));
        write(port, frameStart("SCR"));
        int sent = 0;
        for (const QByteArray& line : lines) {
            if (line.startsWith(';'))
                continue;
            // The bytes go out as they stand in the file, without a change of character set, and
            // get CR LF whatever line end the file has.
            write(port, line + "\r\n");
            ++sent;
        }
        // The frame is already open here, so "NOK" goes in as its text if the file held nothing
        // but comments, and EOT closes it in both cases.
        write(port, sent > 0 ? QByteArray(1, ctl::EOT) : QByteArray("NOK") + ctl::EOT);
        return true;
    });
}

bool SendHawkeyeSchedule(LinkContext& link, serial::SerialPort& port, QString& errorText)
{
    return guarded(errorText, [&] {
        for (const QByteArray& line : readScheduleLines(QDir(link.programFolder).filePath(HawkeyeScheduleFileName))) {
            // Lines shorter than five bytes, blank ones among them, are passed over. The others
            // are written without a frame or line end added.
            if (line.size() >= 5)
                write(port, line);
        }
        return true;
    });
}

// ---------------------------------------------------------------- result files

QString LynxResultFileName(const QByteArray& message, const QString& extension)
{
    const QList<QByteArray> lines = transmittedLines(message);
    if (lines.isEmpty())
        fail(QStringLiteral("The transmission holds no complete line."));
    const QStringList fields = fromWire(lines.front()).split(QLatin1Char(','));
    if (fields.size() < 4)
        fail(QStringLiteral("The first line of the result file holds fewer than four fields."));
    const QString event = padZeros(fields[0].trimmed(), 4);
    const QString round = fields[1].trimmed();
    const QString heat = padZeros(fields[2].trimmed(), 2);
    return resultFileName(event, round, heat, extension);
}

bool WriteLynxResultFile(LinkContext& link, const QByteArray& message, QString& errorText, const QString& extension)
{
    return storeTransmission(link, message, errorText, [&] { return LynxResultFileName(message, extension); });
}

QString MacFinishResultFileName(const QByteArray& message)
{
    const QList<QByteArray> lines = transmittedLines(message);
    if (lines.isEmpty())
        fail(QStringLiteral("The transmission holds no complete line."));
    const QStringList fields = fromWire(lines.front()).split(QLatin1Char(','));
    if (fields.size() < 5)
        fail(QStringLiteral("The first line of the result file holds fewer than five fields."));
    const QString event = padZeros(fields[0].trimmed(), 4);
    const QString subEvent = fields[3].trimmed();
    const qint64 subNumber = leadingWhole(subEvent);
    // A sub-event takes the round's place in the name. With round 1, a sub-event of 10 gives "0",
    // 7 gives "7" and 0 leaves "1". FindRequestedHeat reads a round of 0 back as 10 in the same
    // way. A number above 10 has two digits and is refused as too long.
    const QString round = subNumber == 10 ? QStringLiteral("0") : subNumber > 0 ? subEvent : fields[1].trimmed();
    const QString heat = padZeros(fields[2].trimmed(), 2);
    return resultFileName(event, round, heat, QStringLiteral(".mac"));
}

bool WriteMacFinishResultFile(LinkContext& link, const QByteArray& message, QString& errorText)
{
    return storeTransmission(link, message, errorText, [&] { return MacFinishResultFileName(message); });
}

QString HawkeyeResultFileName(const QString& event, const QString& round, const QString& heat, const QString& subEvent)
{
    // What the timing system sends is outside text: a value that is not a plain number or word
    // (a path, say) is refused, never read as 0 and stored under another heat's name.
    for (const QString& value : {event, round, heat, subEvent}) {
        if (!plainNamePart(value.trimmed()))
            return QString();
    }
    auto part = [](const QString& value) {
        const QString trimmed = value.trimmed();
        // A blank value, or a word without a leading number, becomes "0", so each part of the name
        // is filled.
        return leadingWhole(trimmed) == 0 ? QStringLiteral("0") : trimmed;
    };
    const QString eventPart = padZeros(part(event), 4);
    QString roundPart = part(round);
    // A sub-event above 0 replaces the round, and 10 is written as "0" to fit the single place.
    // Event "12", round "1", heat "3" give "0012103.hwk" without a sub-event, and "0012003.hwk"
    // with sub-event "10".
    if (leadingWhole(subEvent) > 0) {
        roundPart = subEvent.trimmed();
        if (roundPart == QLatin1String("10"))
            roundPart = QStringLiteral("0");
    }
    const QString heatPart = padZeros(part(heat), 2);
    return resultFileName(eventPart, roundPart, heatPart, QStringLiteral(".hwk"));
}

// Writes the gathered rows as one result file. `rows` is changed on the way: withdrawn rows are
// taken out and the rest sorted by place. The three progress texts record how far the work came,
// so the caller can show them beside the error.
bool WriteHawkeyeResultFile(LinkContext& link, common::GridArray& rows, const QString& event, const QString& heat,
                            const QString& subEvent, const QString& round, int rowCount, const QString& wind,
                            const QString& closingCode, QString& errorText, QString& progress1, QString& progress2,
                            QString& progress3)
{
    progress1 = QStringLiteral("Newfile not named yet");
    return guarded(errorText, [&] {
        const common::XArraySort sorter;
        int count = rowCount;
        if (closingCode == QLatin1String("RFJ") && count > 0) {
            // Only the withdrawn rows go; an identifier that sorts after them stays.
            int kept = 0;
            for (int r = 1; r <= count; ++r) {
                if (rows.text(r, 0) == QLatin1String("ZZZZZ"))
                    continue;
                ++kept;
                // Rows move up within the same grid. `kept` never passes `r`, so no unread row is
                // overwritten: of A, ZZZZZ, C the third moves to row 2 and the count becomes 2.
                if (kept != r) {
                    for (int c = 0; c <= 3; ++c)
                        rows.set(kept, c, rows.value(r, c));
                }
            }
            count = kept;
            // With no rows left the grid is not resized; the test for 0 below ends the work.
            if (count > 0)
                rows.redimPreserve(count);
        }
        progress1 = QStringLiteral("No results received; ResCnt = 0 after RFJ deletes");
        // A race whose rows were all withdrawn is a success without a file.
        if (count == 0)
            return true;

        const QString name = HawkeyeResultFileName(event, round, heat, subEvent);
        if (name.isEmpty()) {
            errorText = InvalidResultNameMessage();
            return false;
        }
        // The folder is asked for before the rows are sorted and the lines built, so a closed meet
        // ends the work early.
        const QString folder = meetFolderOrFail(link);
        progress1 = QStringLiteral("Name for received file will be: ") + name;

        if (count > 1)
            sorter.Sort(rows, 3);
        progress2 = QStringLiteral("About to write line 1");
        // Cuts the nine wind characters by position, leaving out the second and sixth: "+ 1.2 MPS"
        // gives "+1.2" and the unit "MPS".
        QString windField = wind.left(1) + wind.mid(2, 3);
        QString unit = wind.mid(6, 3);
        if (unit == QLatin1String("N/A"))
            windField = QStringLiteral("N/A ");
        // Event, round and heat are read back from the name, so the first line always agrees with
        // it: "0012103.hwk" gives "12,1,3,,+1.2,MPS".
        const QString first = QString::number(leadingWhole(name.left(4))) + QLatin1Char(',')
                              + QString::number(leadingWhole(name.mid(4, 1))) + QLatin1Char(',')
                              + QString::number(leadingWhole(name.mid(5, 2))) + QStringLiteral(",,") + windField
                              + QLatin1Char(',') + unit;
        QByteArray bytes = toWire(first) + "\r\n";
        progress2 = QStringLiteral("Wrote line 1: ") + first;
        const int total = count + 1;
        for (int r = 1; r <= count; ++r) {
            const QString of = QString::number(r + 1) + QStringLiteral(" of ") + QString::number(total);
            progress3 = QStringLiteral("About to write line ") + of;
            // Place, identifier, lane, three empty fields and time: "1,101,4,,,,10.52".
            const QString line = QString::number(leadingWhole(rows.text(r, 3))) + QLatin1Char(',')
                                 + rows.text(r, 0).trimmed() + QLatin1Char(',')
                                 + QString::number(leadingWhole(rows.text(r, 1))) + QStringLiteral(",,,,")
                                 + rows.text(r, 2).trimmed();
            progress3 = QStringLiteral("About to write line ") + of + QStringLiteral(": ") + line;
            bytes += toWire(line) + "\r\n";
            progress3 = QStringLiteral("Wrote line ") + of + QStringLiteral(": ") + line;
        }
        // Stored only after every line has been built, so an error on the way leaves an older file
        // as it was.
        storeFile(folder, name, bytes);
        return true;
    });
}

void CollectMessageByte(QByteArray& buffer, char byte, qsizetype maxBytes)
{
    // Zero bytes are filler between messages and would shift the positions the fields are read
    // from.
    if (byte == 0)
        return;
    // At the limit everything gathered so far is dropped, but the new byte is kept and starts the
    // buffer again. This bounds the memory a line without EOT can take.
    if (buffer.size() >= maxBytes)
        buffer.clear();
    buffer += byte;
}

void HandlePortMessage(const std::function<void()>& handle, const QString& errorCaption,
                       const std::function<void(const QString&)>& show)
{
    try {
        handle();
    } catch (const errors::Error& e) {
        show(errorCaption + QLatin1Char('\r') + e.text());
    } catch (const std::exception& e) {
        show(errorCaption + QLatin1Char('\r') + QString::fromUtf8(e.what()));
    }
}

} // namespace velmora::devices
