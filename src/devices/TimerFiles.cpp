/*
 * Writes the text files a timing system reads: the schedule of events, rounds and heats, the
 * people file and the start lists. Each file is gathered as lines, encoded as Windows-1252 and
 * saved in the program folder, then copied to a shared folder when the timer kind in the settings
 * calls for it. The start lists are built from the schedule files on disk, so the schedules have
 * to be written first. Errors while building are thrown, caught in the same method and returned as
 * false with a text. Replaced characters set one flag that all writes of a TimerFiles object
 * share.
 */
#include "devices/TimerFiles.h"

#include "common/EventTitles.h"
#include "common/GridArray.h"
#include "common/MeetServices.h"
#include "common/Names.h"
#include "common/SeedMarks.h"
#include "common/TextHelpers.h"
#include "common/XArraySort.h"
#include "database/session/ProgramSettings.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "platform/files/SaveFile.h"
#include "platform/files/TextFile.h"
#include "platform/ui/Prompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

namespace velmora::devices {

namespace {

// Ends the comment lines that head the schedule and people files. Those lines start with a
// semicolon, which is how WriteStartListFile knows to skip them when it reads a schedule back.
const QString Tag = QStringLiteral("Korvex's T&F for Windows");

// Reads a whole number from a field of any type. Null gives 0, and a text that is not a number as
// a whole falls back to the number it starts with, rounded. Null and 0 therefore look alike, and
// the code below takes a pointer or heat of 0 as none.
qint64 num(const db::Row& row, const QString& field)
{
    const QVariant v = row.value(field);
    if (v.isNull())
        return 0;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    return ok ? n : qint64(std::nearbyint(common::LeadingNumber(v.toString())));
}

// Null gives an empty string. Blanks are kept, so callers trim where a blank must not count.
QString text(const db::Row& row, const QString& field)
{
    return row.value(field).toString();
}

// An errors::Error carries its message as a QString; for other exceptions what() is read as UTF-8.
// The pointer form of dynamic_cast gives null on another type instead of throwing.
QString describe(const std::exception& e)
{
    if (const auto* error = dynamic_cast<const errors::Error*>(&e))
        return error->text();
    return QString::fromUtf8(e.what());
}

// Both codes share the schedule's file name and line form. The shared folder belongs to LYNXF
// alone, so code that copies files tests for that code and not through this function.
bool isFinishLynx(const QString& code)
{
    return code == QLatin1String("LYNXS") || code == QLatin1String("LYNXF");
}

// The whole number a piece of device text starts with (blanks skipped, 0 when none).
int leadingWhole(const QString& text)
{
    return int(std::nearbyint(common::LeadingNumber(text.trimmed())));
}

// Commas separate the fields of the files and names are written without quotes, so a comma inside
// a name would shift every field after it.
QString removeCommas(QString text)
{
    return text.remove(QLatin1Char(','));
}

// "fin", "pre", "sem" or "qtr"; empty for no round letter.
QString roundPrefixOfSession(const QString& round)
{
    // Lower case without the underscore is the form that isRoundPrefix accepts and heatField
    // builds on.
    return common::RoundColumnPrefix(round).toLower().remove(QLatin1Char('_'));
}

// The prefix becomes part of a column name in the SQL text, where a placeholder cannot stand. Only
// these four spellings, in lower case, may get that far.
bool isRoundPrefix(const QString& prefix)
{
    return prefix == QLatin1String("pre") || prefix == QLatin1String("qtr") || prefix == QLatin1String("sem")
           || prefix == QLatin1String("fin");
}

QString heatField(const QString& prefix)
{
    return prefix + QStringLiteral("_heat");
}

// Number 12 with letter A gives "12A", or "12" without the letter. WriteStartListFile finds the
// event again from this text through splitScheduleLine, so the letter has to stay the last
// character.
QString eventDisplayNumber(const db::Row& event, bool withLetter)
{
    QString number = QString::number(num(event, QStringLiteral("Event_no")));
    if (withLetter)
        number += text(event, QStringLiteral("Event_ltr")).trimmed();
    return number;
}

// Gives exactly one character, so that sort keys built with it keep the same length. An event
// without a letter gets a blank, which sorts before the letters and puts 12 ahead of 12A.
QString letterOrBlank(const db::Row& event)
{
    return (text(event, QStringLiteral("Event_ltr")) + QLatin1Char(' ')).left(1);
}

// One round of an event or one sub-event; it becomes as many lines in the file as it has heats.
// The key only orders the rows and is not written. A subEvent of 0 means an ordinary round, and
// the title stays a blank in formats that carry none.
struct ScheduleRow {
    QString eventText;
    int round = 0;
    int heats = 0;
    QString key;
    int subEvent = 0;
    QString title = QStringLiteral(" ");
    QString distance;
};

// The parts of a schedule line: event text, round and heat.
struct ScheduleLine {
    QString numberText;
    QString letter;
    int round = 0;
    int heat = 0;
};

// Splits "12A,1,3" into the number text 12, the letter A, round 1 and heat 3, and ignores what
// follows a third comma. Fewer than two commas give false and leave `out` as it was. A round or
// heat that does not start with a number becomes 0 and is not a failure. A lower-case event letter
// is stored in upper case.
bool splitScheduleLine(const QString& line, ScheduleLine& out)
{
    const int first = line.indexOf(QLatin1Char(','));
    const int second = first < 0 ? -1 : line.indexOf(QLatin1Char(','), first + 1);
    if (second < 0)
        return false;
    QString event = line.left(first).trimmed();
    out.round = leadingWhole(line.mid(first + 1, second - first - 1));
    out.heat = leadingWhole(line.mid(second + 1).section(QLatin1Char(','), 0, 0));
    out.letter.clear();
    if (!event.isEmpty()) {
        const QChar last = event.back().toUpper();
        if (last >= QLatin1Char('A') && last <= QLatin1Char('Z')) {
            out.letter = QString(last);
            event.chop(1);
        }
    }
    out.numberText = event;
    return true;
}

QString targetPath(const QString& folder, const QString& name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

} // namespace

QString FormatPlainDistance(double distance)
{
    // Seven significant digits are about what a float holds, so its rounding error does not show:
    // 1609.344 stays "1609.344", and 100.0 becomes "100" because the g format drops trailing
    // zeros.
    return QString::number(double(float(distance)), 'g', 7);
}

QString StartListRoundPrefix(bool combined, int round, int rounds)
{
    // In a combined event the round number names the sub-event, so it says nothing about the
    // round, and the final's columns are used whatever it is.
    if (combined)
        return QStringLiteral("fin");
    if (round == 1 && rounds > 1)
        return QStringLiteral("pre");
    // Also catches an event with a single round, which the test above lets through. Four rounds
    // give pre, qtr, sem and fin, three give pre, sem and fin, two give pre and fin. A number that
    // fits none, such as round 5 of 4, ends in the empty string, and the start list leaves that
    // heat out.
    if (round == rounds)
        return QStringLiteral("fin");
    if (round == 2 && rounds == 4)
        return QStringLiteral("qtr");
    if (round == 2 && rounds == 3)
        return QStringLiteral("sem");
    if (round == 3 && rounds == 4)
        return QStringLiteral("sem");
    return QString();
}

QString ReplacedCharactersMessage()
{
    return QStringLiteral("Some names hold characters that the timing system's files cannot carry. "
                          "They were written with \"?\" in their place.");
}

TimerFiles::TimerFiles(db::Database& meet, const common::MeetServices& services,
                       const database::ProgramSettingsRecord& settings, QString programFolder)
    : m_meet(meet)
    , m_services(services)
    , m_settings(settings)
    , m_programFolder(std::move(programFolder))
{
}

QString TimerFiles::localPath(const QString& name) const
{
    return QDir(m_programFolder).filePath(name);
}

// Saves the lines in the program folder, each ended by CR LF. A character outside the code page
// does not fail the save; it sets m_replaced, which is not reset here and so covers all files
// written by this object.
bool TimerFiles::writeLocal(const QString& name, const QStringList& lines, QString& error)
{
    QByteArray bytes;
    // The 40 bytes a line are an estimate for the first allocation; longer lines let the array
    // grow.
    bytes.reserve(lines.size() * 40);
    for (const QString& line : lines) {
        bool ok = false;
        QByteArray encoded = files::toWindows1252(line, &ok);
        if (!ok) {
            // One name the code page cannot hold must not stop the file of the whole meet.
            encoded.clear();
            // Goes by whole code points, so a character stored as a surrogate pair gives one "?"
            // and not two.
            for (const char32_t c : line.toUcs4()) {
                bool charOk = false;
                const QByteArray one = files::toWindows1252(QString::fromUcs4(&c, 1), &charOk);
                encoded += charOk ? one : QByteArray("?");
            }
            m_replaced = true;
        }
        bytes += encoded;
        bytes += "\r\n";
    }
    files::SaveFile file(localPath(name));
    // Comparing the written count with the size also catches a write that stored only part of the
    // bytes. commit() comes last, and its failure fails the save like the others.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

// Returns 1 after a copy, 0 when the folder is the program folder itself and -1 with `error` set
// on a failure. `target` is filled before any of these, so a caller can name it in its message.
// Callers test for a value below 0, which makes a skipped copy a success.
int TimerFiles::copyToShared(const QString& name, const QString& folder, QString& target, QString& error) const
{
    const QString local = localPath(name);
    target = targetPath(folder, name);
    // The same file reached by another spelling of the path is not copied onto itself.
    const QString sharedFolder = QFileInfo(folder).canonicalFilePath();
    const QString localFolder = QFileInfo(m_programFolder).canonicalFilePath();
    // canonicalFilePath gives an empty string for a folder that does not exist. Without the first
    // test, two missing folders would count as the same one and the copy would be skipped without
    // an error.
    if (!sharedFolder.isEmpty() && sharedFolder == localFolder)
        return 0;
    QFile source(local);
    if (!source.open(QIODevice::ReadOnly)) {
        error = source.errorString();
        return -1;
    }
    const QByteArray bytes = source.readAll();
    // Written under a temporary name in the shared folder and renamed over the old file, so
    // the timing system never reads a half-copied file.
    files::SaveFile copy(target);
    if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size() || !copy.commit()) {
        error = copy.errorString();
        return -1;
    }
    return 1;
}

// ---------------------------------------------------------------- schedule

qint16 GetHighestHeatNo(db::Database& meet, const QString& table, qint32 pointer, const QString& roundPrefix,
                        bool bySubEvent)
{
    // Thrown before a query is built, since the prefix is about to become a column name.
    if (!isRoundPrefix(roundPrefix))
        throw errors::Error(0, QStringLiteral("Unknown round ") + roundPrefix);
    // An unseeded row counts as heat 0, and MAX over no rows gives null, which the return turns
    // into 0 as well. Callers take the highest heat as the number of heats, and 0 as not seeded.
    const QString sql = QStringLiteral("SELECT MAX(COALESCE(%1, 0)) FROM %2 WHERE %3 = ?")
                            .arg(db::quoteName(heatField(roundPrefix)), db::quoteName(table),
                                 bySubEvent ? QStringLiteral("Mult_ptr") : QStringLiteral("Event_ptr"));
    const std::optional<db::Row> row = meet.selectFirst(sql, {pointer});
    return row && !row->value(0).isNull() ? qint16(row->value(0).toLongLong()) : qint16(0);
}

// Gives the distance right-justified in seven places, then the unit: 1500 in a photo schedule
// gives "   1500M". A field schedule puts 0 in place of the distance. Kind C sets the unit L
// before the measure is looked at, so C with measure E is still L.
QString FormatTimerDistance(double distance, const QString& kindCode, const QString& measure,
                            const QString& scheduleKind)
{
    QString number = QStringLiteral("0");
    if (scheduleKind == QLatin1String("P"))
        number = QString::number(qint64(std::nearbyint(distance)));
    QString unit = QStringLiteral("M");
    if (kindCode == QLatin1String("C"))
        unit = QStringLiteral("L");
    else if (measure == QLatin1String("E"))
        unit = QStringLiteral("Y");
    return number.rightJustified(7, QLatin1Char(' ')) + unit;
}

// Gathers the rounds and sub-events that are due, sorts them and writes one line per heat in the
// form of the chosen timer. Kind P goes by the finish timer's settings, any other kind by the
// field timer's. A session pointer of 0 takes the whole meet. On success errorText stays a single
// blank; on false it tells whether creating or copying failed.
bool TimerFiles::WriteTimerSchedule(const QString& kind, qint32 sessionPtr, QString& errorText)
{
    errorText = QStringLiteral(" ");
    const bool photo = kind == QLatin1String("P");
    const QString code = photo ? m_settings.FinishTimerKind : m_settings.FieldTimerKind;
    // Field schedules are written in the same form as the LYNXS and LYNXF ones. The flag also
    // decides whether unseeded events are listed and where a sub-event's number goes.
    const bool lynxLines = !photo || isFinishLynx(code);
    const bool hawk = photo && code == QLatin1String("HAWK");
    const bool withTitle = photo && (code == QLatin1String("MACF") || hawk);

    // A finish timer code that none of the branches knows leaves the name empty, which becomes an
    // error at the start of the try block, before any query.
    QString fileName;
    if (!photo)
        fileName = FieldLynxScheduleFileName;
    else if (isFinishLynx(code))
        fileName = LynxScheduleFileName;
    else if (code == QLatin1String("MACF"))
        fileName = MacFinishScheduleFileName;
    else if (hawk)
        fileName = HawkeyeScheduleFileName;

    std::vector<ScheduleRow> rows;
    qint64 totalHeats = 0;
    try {
        if (fileName.isEmpty())
            throw errors::Error(0, QStringLiteral("no schedule file for the timing system ") + code);

        // Leaves out just the opposite kind, F from a photo schedule and T from a field schedule.
        // A combined event, marked M, passes both; its sub-events are tested by their own
        // Trk_Field.
        auto passes = [&](const QString& trackField) {
            return !(photo ? trackField == QLatin1String("F") : trackField == QLatin1String("T"));
        };
        // A sub-event brings its own distance, stroke, measure and note, while sex, ages and
        // division come from the combined event it belongs to.
        auto titleOf = [&](const db::Row& event, const db::Row* sub) {
            const db::Row& own = sub ? *sub : event;
            return common::FormatEventTitle(
                text(event, QStringLiteral("Event_sex")), float(own.value(QStringLiteral("Event_dist")).toDouble()),
                text(own, QStringLiteral("Event_stroke")), int(num(event, QStringLiteral("Low_age"))),
                int(num(event, QStringLiteral("High_Age"))), int(num(event, QStringLiteral("Div_no"))),
                text(own, QStringLiteral("Res_Meas")), text(own, QStringLiteral("event_note")),
                sub ? QStringLiteral(" ") : text(event, QStringLiteral("Event_Type")), sub ? QStringLiteral(" ") : text(event, QStringLiteral("Ind_rel")),
                sub ? 4 : int(num(event, QStringLiteral("Relay_size"))), false, false, false, m_services);
        };
        // Completes and stores a row for both kinds of caller. The heats are summed here because
        // the hawk file states the total in its first line, ahead of the rows. The hawk form gives
        // the event three places, so its number goes in without the letter.
        auto finish = [&](ScheduleRow& row, const db::Row& event, const db::Row* sub) {
            const db::Row& own = sub ? *sub : event;
            row.eventText = eventDisplayNumber(event, !hawk);
            if (withTitle)
                row.title = titleOf(event, sub);
            row.distance = FormatTimerDistance(own.value(QStringLiteral("Event_dist")).toDouble(),
                                               text(own, QStringLiteral("Event_stroke")),
                                               text(own, QStringLiteral("Res_Meas")), kind);
            totalHeats += row.heats;
            rows.push_back(row);
        };
        auto addSubEvent = [&](const db::Row& event, const db::Row& sub, const QString& key) {
            if (!passes(text(sub, QStringLiteral("Trk_Field"))))
                return;
            const qint32 multPtr = qint32(num(sub, QStringLiteral("Mult_ptr")));
            const bool any = m_meet.selectFirst(QStringLiteral("SELECT 1 FROM Entrymulti WHERE Mult_ptr = ?"), {multPtr})
                                 .has_value();
            int heats = any ? GetHighestHeatNo(m_meet, QStringLiteral("Entrymulti"), multPtr, QStringLiteral("fin"), true)
                            : 0;
            // No heat is seeded yet. The lynx form still lists the sub-event with one heat; the
            // other forms leave it out.
            if (heats == 0) {
                if (!lynxLines)
                    return;
                heats = 1;
            }
            const int number = int(num(sub, QStringLiteral("MultiEvent_no")));
            ScheduleRow row;
            // In the lynx form the round place carries the sub-event's number, with 10 written as
            // 0. WriteStartListFile turns 0 back into 10, so the two places have to change
            // together. The other forms write round 1 and carry the number in a field of its own.
            row.round = lynxLines ? (number == 10 ? 0 : number) : 1;
            row.heats = heats;
            row.key = key;
            row.subEvent = number;
            finish(row, event, &sub);
        };
        auto addRound = [&](const db::Row& event, const QString& prefix, int round, const QString& key) {
            const bool individual = text(event, QStringLiteral("Ind_rel")) == QLatin1String("I");
            const int rounds = int(num(event, QStringLiteral("Event_rounds")));
            int heats = GetHighestHeatNo(m_meet, individual ? QStringLiteral("Entry") : QStringLiteral("Relay"),
                                         qint32(num(event, QStringLiteral("Event_ptr"))), prefix, false);
            if (heats == 0) {
                // An unseeded round is listed only when it is the event's first and the form is
                // lynx; later rounds appear once they have heats.
                const bool firstRound = prefix == QLatin1String("pre") || rounds == 1;
                if (!firstRound || !lynxLines)
                    return;
                heats = photo && code == QLatin1String("LYNXF") ? m_settings.UnseededHeats : 1;
                if (heats <= 0)
                    return;
            }
            ScheduleRow row;
            row.round = round;
            row.heats = heats;
            row.key = key;
            finish(row, event, nullptr);
        };

        if (sessionPtr != 0) {
            // Read once into a hash, so that the session's items find their events without a query
            // each.
            QHash<qint64, db::Row> events;
            for (db::Row& event : m_meet.select(QStringLiteral("SELECT * FROM Event")))
                events.insert(num(event, QStringLiteral("Event_ptr")), std::move(event));
            for (const db::Row& item : m_meet.select(QStringLiteral("SELECT * FROM Sessitem WHERE Sess_ptr = ?"), {sessionPtr})) {
                const auto found = events.constFind(num(item, QStringLiteral("Event_ptr")));
                // An item whose event no longer exists is passed over and does not fail the
                // schedule.
                if (found == events.cend())
                    continue;
                const db::Row& event = *found;
                // Keys are compared as text, so the order is padded to four places: 0002 sorts
                // before 0010, while a plain 2 would come after 10.
                const QString key = common::PadLeft(QString::number(num(item, QStringLiteral("Sess_order"))), 4,
                                                    QStringLiteral("0"));
                const qint64 multPtr = num(item, QStringLiteral("Multi_ptr"));
                // A sub-event has no rounds of its own and does not reach the round code below,
                // even when its Eventmulti row is not found.
                if (multPtr != 0) {
                    const std::optional<db::Row> sub =
                        m_meet.selectFirst(QStringLiteral("SELECT * FROM Eventmulti WHERE Mult_ptr = ?"), {multPtr});
                    if (sub)
                        addSubEvent(event, *sub, key);
                    continue;
                }
                if (!passes(text(event, QStringLiteral("Trk_Field"))))
                    continue;
                const QString round = text(item, QStringLiteral("Sess_rnd"));
                const int rounds = int(num(event, QStringLiteral("Event_rounds")));
                // Turns the round letter into the round's place in the event. With four rounds Q
                // is 2, S is 3 and F is 4; with three S is 2 and F is 3. What fits no branch, such
                // as the F of a single-round event, stays 1.
                int number = 1;
                if (round == QLatin1String("Q") && rounds == 4)
                    number = 2;
                else if (round == QLatin1String("S") && (rounds == 3 || rounds == 4))
                    number = rounds - 1;
                else if (round == QLatin1String("F") && rounds >= 2 && rounds <= 4)
                    number = rounds;
                const QString prefix = roundPrefixOfSession(round);
                if (prefix.isEmpty())
                    continue;
                addRound(event, prefix, number, key);
            }
        } else {
            for (const db::Row& event : m_meet.select(QStringLiteral("SELECT * FROM Event ORDER BY Event_ptr"))) {
                // The key runs number, letter, round and sub-event, all at fixed widths: round 2
                // of event 12A gives "012A200", and sub-event 3 of event 12 gives "012 103".
                const QString base = common::PadLeft(QString::number(num(event, QStringLiteral("Event_no"))), 3,
                                                     QStringLiteral("0"))
                                     + letterOrBlank(event);
                // Has to come before the test with passes, which lets M through and would list the
                // combined event as ordinary rounds.
                if (text(event, QStringLiteral("Trk_Field")) == QLatin1String("M")) {
                    const auto subs = m_meet.select(
                        QStringLiteral("SELECT * FROM Eventmulti WHERE Event_ptr = ? ORDER BY Mult_ptr"),
                        {num(event, QStringLiteral("Event_ptr"))});
                    for (const db::Row& sub : subs) {
                        addSubEvent(event, sub,
                                    base + QStringLiteral("1")
                                        + common::PadLeft(QString::number(num(sub, QStringLiteral("MultiEvent_no"))), 2,
                                                          QStringLiteral("0")));
                    }
                    continue;
                }
                if (!passes(text(event, QStringLiteral("Trk_Field"))))
                    continue;
                const int rounds = int(num(event, QStringLiteral("Event_rounds")));
                for (int i = 1; i <= rounds; ++i) {
                    QString prefix = QStringLiteral("fin");
                    // What is neither last, first nor second of four is a semifinal: round 2 of 3
                    // or round 3 of 4. StartListRoundPrefix has to give the same prefixes for
                    // these numbers, since it reads them back from the file.
                    if (i != rounds) {
                        if (i == 1)
                            prefix = QStringLiteral("pre");
                        else if (i == 2 && rounds == 4)
                            prefix = QStringLiteral("qtr");
                        else
                            prefix = QStringLiteral("sem");
                    }
                    addRound(event, prefix, i, base + QString::number(i) + QStringLiteral("00"));
                }
            }
        }

        // Stable, so rows with equal keys, such as session items of the same order, keep the order
        // in which they were read.
        std::stable_sort(rows.begin(), rows.end(), [](const ScheduleRow& a, const ScheduleRow& b) { return a.key < b.key; });

        QStringList lines;
        const QChar soh(1), dc3(19), stx(2), eot(4);
        // Each message starts with SOH and DC3 and ends with EOT, with STX between its code and
        // its data; the closing message has no data and no STX. Without rows the file still holds
        // the first line, with a total of 0, and the closing one.
        if (hawk) {
            lines << QString(soh) + dc3 + QStringLiteral("HTPNR") + stx
                         + QString::number(totalHeats).rightJustified(6, QLatin1Char(' ')) + eot;
            for (const ScheduleRow& row : rows) {
                for (int h = 1; h <= row.heats; ++h) {
                    const QString sub = row.subEvent == 0 ? QStringLiteral("  ")
                                                          : common::PadLeft(QString::number(row.subEvent), 2, QStringLiteral("_"));
                    // The fields have fixed places. Round 1, event 7, heat 2 starts the data as
                    // "1__7_2", followed by two blanks when there is no sub-event. left(50) is
                    // needed because leftJustified fills a short title but does not cut a long
                    // one.
                    lines << QString(soh) + dc3 + QStringLiteral("HTPIT") + stx + QString::number(row.round)
                                 + common::PadLeft(row.eventText, 3, QStringLiteral("_"))
                                 + common::PadLeft(QString::number(h), 2, QStringLiteral("_")) + sub + row.distance
                                 + row.title.left(50).leftJustified(50, QLatin1Char(' ')) + QString(25, QLatin1Char(' '))
                                 + eot;
                }
            }
            lines << QString(soh) + dc3 + QStringLiteral("HTPET") + eot;
        } else if (rows.empty()) {
            // The file is written even when nothing is due, so a schedule from an earlier run does
            // not stay behind. WriteStartListFile skips the comment line and finds no heats.
            lines << (photo ? QStringLiteral(";No running events set-up") : QStringLiteral(";No field events set-up"));
        } else {
            if (lynxLines)
                lines << QStringLiteral(";Created by ") + Tag;
            for (const ScheduleRow& row : rows) {
                for (int h = 1; h <= row.heats; ++h) {
                    // Gives lines such as "12A,1,3", which splitScheduleLine takes apart again. Of
                    // the forms that reach this branch, only MACF is not lynx; it adds the
                    // sub-event number and the title.
                    QString line = row.eventText + QLatin1Char(',') + QString::number(row.round) + QLatin1Char(',')
                                   + QString::number(h);
                    if (!lynxLines)
                        line += QLatin1Char(',') + QString::number(row.subEvent) + QLatin1Char(',') + row.title;
                    lines << line;
                }
            }
        }
        QString error;
        // Thrown inside the try block, so a failed save gets the same opening text as an error
        // while building.
        if (!writeLocal(fileName, lines, error))
            throw errors::Error(0, error);
    } catch (const std::exception& e) {
        errorText = QStringLiteral("Error creating file with schedule, ") + describe(e);
        return false;
    }

    const bool sharing = photo ? code == QLatin1String("LYNXF") : code == QLatin1String("FLYNXF");
    if (sharing) {
        QString target;
        QString error;
        // A failed copy makes the call return false although the local file is already written.
        if (copyToShared(fileName, photo ? m_settings.FinishTimerFolder : m_settings.FieldTimerFolder, target, error) < 0) {
            errorText = QStringLiteral("Error copying schedule file to ") + target + QStringLiteral(", ") + error;
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------- people

QString GetTimerTeamName(const db::Row& team, const common::MeetServices& services,
                         const database::ProgramSettingsRecord& settings)
{
    auto cased = [&](const QString& name) {
        return removeCommas(common::CaseTeamName(name, services.settings()).trimmed());
    };
    const QString fullName = cased(text(team, QStringLiteral("Team_name")));
    // Value 1 takes the short name, 2 the abbreviation, 3 the alternate abbreviation and any other
    // value the full name. A blank short name falls back to the full name, a blank alternate
    // abbreviation to the ordinary one.
    switch (settings.TimerTeamName) {
    case 1: {
        const QString shortName = text(team, QStringLiteral("Team_short"));
        return shortName.trimmed().isEmpty() ? fullName : cased(shortName);
    }
    case 2:
        return text(team, QStringLiteral("Team_abbr"));
    case 3: {
        const QString alternate = text(team, QStringLiteral("Team_altabbr"));
        return alternate.trimmed().isEmpty() ? text(team, QStringLiteral("Team_abbr")) : alternate;
    }
    default:
        return fullName;
    }
}

// Writes one line per athlete: competitor number, last name, first name, team, an empty field, sex
// and, if there are any, the entered events. `kind` does not change the content; it decides
// together with the settings whether the file is copied and to which folder.
bool TimerFiles::WritePeopleFile(const QString& kind, QString& errorText)
{
    errorText = QStringLiteral(" ");
    try {
        QHash<qint64, db::Row> teams;
        for (db::Row& team : m_meet.select(QStringLiteral("SELECT * FROM Team")))
            teams.insert(num(team, QStringLiteral("Team_no")), std::move(team));
        // Display number and sort key of every event: the last three digits, then the letter.
        QHash<qint64, std::pair<QString, QString>> events;
        for (const db::Row& event : m_meet.select(QStringLiteral("SELECT Event_ptr, Event_no, Event_ltr FROM Event"))) {
            const QString number = QString::number(num(event, QStringLiteral("Event_no")));
            events.insert(num(event, QStringLiteral("Event_ptr")),
                          {eventDisplayNumber(event, true),
                           number.right(3).rightJustified(3, QLatin1Char('0')) + letterOrBlank(event)});
        }
        // Filled in one pass over the entries, which saves a query per athlete. Entries of an
        // event that is not found are left out.
        QHash<qint64, QList<std::pair<QString, QString>>> entered;
        for (const db::Row& entry : m_meet.select(QStringLiteral("SELECT Ath_no, Event_ptr FROM Entry"))) {
            const auto event = events.constFind(num(entry, QStringLiteral("Event_ptr")));
            if (event != events.cend())
                entered[num(entry, QStringLiteral("Ath_no"))].append(*event);
        }

        QStringList lines;
        lines << QStringLiteral(";Athletes in competitor number order - created by ") + Tag;
        // The order of the lines comes from this index alone; they are not sorted afterwards.
        db::Query athletes = m_meet.tableInIndexOrder(QStringLiteral("Athlete"), QStringLiteral("athcompno"));
        const common::MeetSettingsRecord& meetSettings = m_services.settings();
        while (athletes.next()) {
            const db::Row& athlete = athletes.row();
            QString line = QString::number(num(athlete, QStringLiteral("Comp_no"))) + QLatin1Char(',')
                           + common::CaseAthleteName(removeCommas(text(athlete, QStringLiteral("Last_name"))), meetSettings).trimmed()
                           + QLatin1Char(',')
                           + common::CaseAthleteName(removeCommas(text(athlete, QStringLiteral("First_name"))), meetSettings).trimmed()
                           + QLatin1Char(',');
            const auto team = teams.constFind(num(athlete, QStringLiteral("Team_no")));
            // An athlete without a known team gets an empty team field. The commas are written
            // either way, so the sex keeps its place.
            if (team != teams.cend())
                line += GetTimerTeamName(*team, m_services, m_settings);
            line += QStringLiteral(",,") + text(athlete, QStringLiteral("Ath_Sex"));
            auto items = entered.value(num(athlete, QStringLiteral("Ath_no")));
            if (!items.isEmpty()) {
                // Sorted by the padded key and not by the display number, which as text would put
                // 10 ahead of 9.
                std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
                QStringList numbers;
                for (const auto& item : items)
                    numbers << item.first;
                line += QLatin1Char(',');
                // Several numbers stand in quotes, because the commas between them would otherwise
                // read as field separators: one event gives 12A, two give "9,12A".
                line += numbers.size() == 1 ? numbers.front() : QLatin1Char('"') + numbers.join(QLatin1Char(',')) + QLatin1Char('"');
            }
            lines << line;
        }
        QString error;
        if (!writeLocal(PeopleFileName, lines, error))
            throw errors::Error(0, error);
    } catch (const std::exception& e) {
        errorText = QStringLiteral("Error creating people file, ") + describe(e);
        return false;
    }

    QString folder;
    // Without a sharing timer of this kind the local file is the whole job, and the call succeeds
    // without a copy.
    if (kind == QLatin1String("P") && m_settings.FinishTimerKind == QLatin1String("LYNXF"))
        folder = m_settings.FinishTimerFolder;
    else if (kind == QLatin1String("F") && m_settings.FieldTimerKind == QLatin1String("FLYNXF"))
        folder = m_settings.FieldTimerFolder;
    else
        return true;
    QString target;
    QString error;
    if (copyToShared(PeopleFileName, folder, target, error) < 0) {
        errorText = QStringLiteral("Error copying people file to ") + target + QStringLiteral(", ") + error;
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- start lists

QString GetFieldLynxEventCode(const QString& strokeCode)
{
    // Built on the first call and kept. A stroke code outside the table gives HT1, so the field is
    // never empty.
    static const QHash<QString, QString> codes{
        {QStringLiteral("K"), QStringLiteral("HJ1")}, {QStringLiteral("L"), QStringLiteral("PV1")},
        {QStringLiteral("M"), QStringLiteral("LJ1")}, {QStringLiteral("N"), QStringLiteral("TJ1")},
        {QStringLiteral("O"), QStringLiteral("DT1")}, {QStringLiteral("P"), QStringLiteral("HT1")},
        {QStringLiteral("Q"), QStringLiteral("JT1")}, {QStringLiteral("R"), QStringLiteral("SP1")},
        {QStringLiteral("S"), QStringLiteral("WT1")},
    };
    return codes.value(strokeCode, QStringLiteral("HT1"));
}

// Fills the array with the competitors of one heat, from row 1: column 0 the athlete or team
// number, 1 the lane, 3 the lane as sortable text, and for relays 2 the letter and 4 the Relay_no.
// When no row matches, the array is not touched and can still hold an earlier heat, so a caller
// has to go by rowCount. The result is true either way and does not tell whether rows were found.
bool FindEntryAtHeatLane(db::Database& meet, const QString& entryKind, common::GridArray& heatRows, int& rowCount,
                         const QString& roundPrefix, int heatNumber, qint32 eventPointer, qint32 multPointer)
{
    rowCount = 0;
    if (!isRoundPrefix(roundPrefix))
        return true;
    const bool athletes = entryKind == QLatin1String("I");
    const QString heat = db::quoteName(heatField(roundPrefix));
    const QString lane = db::quoteName(roundPrefix + QStringLiteral("_lane"));
    QString sql;
    QVariant key = eventPointer;
    if (!athletes) {
        // The aliases heat and lane let one loop read the rows of all three queries, whichever
        // round's columns they come from.
        sql = QStringLiteral("SELECT Team_no, Team_ltr, Relay_no, %1 AS heat, %2 AS lane FROM Relay WHERE Event_ptr = ? "
                             "ORDER BY Event_ptr, Relay_no")
                  .arg(heat, lane);
    } else if (multPointer != 0) {
        // A sub-event is read from the final's columns whatever prefix was passed.
        sql = QStringLiteral("SELECT Ath_no, Fin_heat AS heat, Fin_lane AS lane FROM Entrymulti WHERE Mult_ptr = ?");
        key = multPointer;
    } else {
        sql = QStringLiteral("SELECT Ath_no, %1 AS heat, %2 AS lane FROM Entry WHERE Event_ptr = ?").arg(heat, lane);
    }
    const int lastColumn = athletes ? 3 : 4;
    for (const db::Row& row : meet.select(sql, {key})) {
        if (num(row, QStringLiteral("heat")) != heatNumber)
            continue;
        ++rowCount;
        // The first match sizes the array anew for this heat; later ones add a row and have to
        // keep those already filled.
        if (rowCount == 1)
            heatRows.redim(1, 1, 0, lastColumn);
        else
            heatRows.redimPreserve(rowCount, lastColumn);
        const qint64 laneNo = num(row, QStringLiteral("lane"));
        heatRows.set(rowCount, 0, num(row, athletes ? QStringLiteral("Ath_no") : QStringLiteral("Team_no")));
        heatRows.set(rowCount, 1, laneNo);
        if (!athletes) {
            heatRows.set(rowCount, 2, text(row, QStringLiteral("Team_ltr")));
            heatRows.set(rowCount, 4, QString::number(num(row, QStringLiteral("Relay_no"))));
        }
        // Three digits make the text sort follow the lanes: 002 comes before 010.
        heatRows.set(rowCount, 3, QString::number(laneNo).rightJustified(3, QLatin1Char('0')));
    }
    return true;
}

// Puts the photo heats and then the field heats into one file, going by the lines of the schedule
// files, so WriteTimerSchedule must have run for each pass that is due. A heat gives a header line
// and then one line per competitor, which starts with a comma.
bool TimerFiles::WriteStartListFile(QString& errorText)
{
    errorText = QStringLiteral(" ");
    const bool photoPass = m_settings.FinishTimerKind == QLatin1String("LYNXF") && m_settings.FinishStartLists;
    const bool fieldPass = m_settings.FieldTimerKind == QLatin1String("FLYNXF") && m_settings.FieldStartLists;
    try {
        std::vector<db::Row> events = m_meet.select(QStringLiteral("SELECT * FROM Event ORDER BY Event_ptr"));
        QHash<qint64, db::Row> teams;
        QHash<qint64, db::Row> athletes;
        if (photoPass || fieldPass) {
            for (db::Row& team : m_meet.select(QStringLiteral("SELECT * FROM Team")))
                teams.insert(num(team, QStringLiteral("Team_no")), std::move(team));
            for (db::Row& athlete : m_meet.select(
                     QStringLiteral("SELECT Ath_no, Comp_no, Last_name, First_name, Team_no FROM Athlete")))
                athletes.insert(num(athlete, QStringLiteral("Ath_no")), std::move(athlete));
        }
        const common::MeetSettingsRecord& meetSettings = m_services.settings();
        auto cleanName = [&](const db::Row& row, const QString& field) {
            return removeCommas(common::CaseAthleteName(text(row, field), meetSettings).trimmed());
        };

        QStringList lines;
        int dataLines = 0;
        common::GridArray heatRows;
        const common::XArraySort sorter;
        for (int pass = 1; pass <= 2; ++pass) {
            if (pass == 1 ? !photoPass : !fieldPass)
                continue;
            const bool photo = pass == 1;
            QStringList schedule;
            QString readError;
            const QString scheduleFile = localPath(photo ? LynxScheduleFileName : FieldLynxScheduleFileName);
            // A schedule that cannot be read ends the whole file, even if the other pass has
            // already gathered its lines.
            if (!files::readLines(scheduleFile, &schedule, &readError))
                throw errors::Error(0, readError.isEmpty() ? QStringLiteral("cannot read ") + scheduleFile : readError);
            for (const QString& scheduleLine : schedule) {
                if (scheduleLine.startsWith(QLatin1Char(';')))
                    continue;
                // Counts lines that may still be passed over below, so the closing note about
                // missing start lists stands for schedules without any heat line.
                ++dataLines;
                ScheduleLine parts;
                if (!splitScheduleLine(scheduleLine, parts))
                    throw errors::Error(0, QStringLiteral("bad schedule line: ") + scheduleLine);
                const qint64 eventNo = qint64(std::nearbyint(common::LeadingNumber(parts.numberText)));
                // splitScheduleLine gives the letter in upper case, or empty when there is none,
                // so the stored one is trimmed and compared without regard to case.
                const auto event = std::find_if(events.cbegin(), events.cend(), [&](const db::Row& row) {
                    return num(row, QStringLiteral("Event_no")) == eventNo
                           && text(row, QStringLiteral("Event_ltr")).trimmed().compare(parts.letter, Qt::CaseInsensitive) == 0;
                });
                // The schedule can be older than the meet data: an event that is gone is passed
                // over, while a line that cannot be split stops the file.
                if (event == events.cend())
                    continue;
                const QString trackField = text(*event, QStringLiteral("Trk_Field"));
                const QString skipped = photo ? QStringLiteral("F") : QStringLiteral("T");
                if (trackField == skipped)
                    continue;
                const bool combined = trackField == QLatin1String("M");
                const qint32 eventPtr = qint32(num(*event, QStringLiteral("Event_ptr")));
                std::optional<db::Row> sub;
                if (combined) {
                    // Undoes the 0 that the schedule writes for sub-event 10.
                    const int number = parts.round == 0 ? 10 : parts.round;
                    sub = m_meet.selectFirst(
                        QStringLiteral("SELECT * FROM Eventmulti WHERE Event_ptr = ? AND MultiEvent_no = ? ORDER BY Mult_ptr"),
                        {eventPtr, number});
                    if (!sub || text(*sub, QStringLiteral("Trk_Field")) == skipped)
                        continue;
                }
                const QString prefix =
                    StartListRoundPrefix(combined, parts.round, int(num(*event, QStringLiteral("Event_rounds"))));
                if (prefix.isEmpty())
                    continue;
                int count = 0;
                const QString indRel = text(*event, QStringLiteral("Ind_rel"));
                FindEntryAtHeatLane(m_meet, indRel, heatRows, count, prefix, parts.heat, eventPtr,
                                    sub ? qint32(num(*sub, QStringLiteral("Mult_ptr"))) : 0);
                // An empty heat is not sorted, since the array may hold the heat before. It still
                // gets its header line, with no competitors below.
                if (count > 0)
                    sorter.Sort(heatRows, 3);

                const db::Row& own = sub ? *sub : *event;
                QString title = common::FormatEventTitle(
                    text(*event, QStringLiteral("Event_sex")), float(own.value(QStringLiteral("Event_dist")).toDouble()),
                    text(own, QStringLiteral("Event_stroke")), int(num(*event, QStringLiteral("Low_age"))),
                    int(num(*event, QStringLiteral("High_Age"))), int(num(*event, QStringLiteral("Div_no"))),
                    text(own, QStringLiteral("Res_Meas")), text(own, QStringLiteral("event_note")),
                    sub ? QStringLiteral(" ") : text(*event, QStringLiteral("Event_Type")), sub ? QStringLiteral(" ") : text(*event, QStringLiteral("Ind_rel")),
                    sub ? 0 : int(num(*event, QStringLiteral("Relay_size"))), true, false, false, m_services);
                // The title made above names the sub-event alone, so the kind of combined event is
                // put in front of it.
                if (sub) {
                    int subEvents = 0;
                    QString kindName;
                    common::GetMultiEventKind(text(*event, QStringLiteral("Event_stroke")), subEvents, kindName, false,
                                              m_services);
                    title = kindName + QLatin1Char(' ') + title;
                }
                // The number, letter, round and heat go out as they were read, so sub-event 10
                // keeps its 0 and the header matches the line in the schedule.
                QString line = parts.numberText + parts.letter + QLatin1Char(',') + QString::number(parts.round)
                               + QLatin1Char(',') + QString::number(parts.heat) + QLatin1Char(',') + title;
                // A photo header leaves five empty fields between the title and the distance; a
                // field header has its event code right after the title.
                if (photo)
                    line += QStringLiteral(",,,,,,") + FormatPlainDistance(own.value(QStringLiteral("Event_dist")).toDouble());
                else
                    line += QLatin1Char(',') + GetFieldLynxEventCode(text(own, QStringLiteral("Event_stroke")));
                lines << line;

                for (int r = 1; r <= count; ++r) {
                    const qint64 id = heatRows.value(r, 0).toLongLong();
                    const QString laneText = QString::number(heatRows.value(r, 1).toLongLong());
                    if (indRel == QLatin1String("I")) {
                        const auto athlete = athletes.constFind(id);
                        if (athlete == athletes.cend()) {
                            // An entry whose athlete row is missing keeps a line in the heat, with
                            // 0 for both number and lane.
                            lines << QStringLiteral(",0,0,Unknown,,");
                            continue;
                        }
                        const auto team = teams.constFind(num(*athlete, QStringLiteral("Team_no")));
                        lines << QLatin1Char(',') + QString::number(num(*athlete, QStringLiteral("Comp_no"))) + QLatin1Char(',')
                                     + laneText + QLatin1Char(',') + cleanName(*athlete, QStringLiteral("Last_name"))
                                     + QLatin1Char(',') + cleanName(*athlete, QStringLiteral("First_name")) + QLatin1Char(',')
                                     + (team == teams.cend() ? QStringLiteral("Unknown")
                                                             : GetTimerTeamName(*team, m_services, m_settings));
                    } else {
                        const auto team = teams.constFind(id);
                        const QString teamText =
                            team == teams.cend() ? QStringLiteral("Unknown") : GetTimerTeamName(*team, m_services, m_settings);
                        const QString abbr = team == teams.cend() ? QString() : text(*team, QStringLiteral("Team_abbr"));
                        // A relay has no competitor number, so that field stays empty and the team
                        // stands where the last name would. The line ends with abbreviation and
                        // letter, such as "CHS B", the form that RelayRowOfTeam takes apart.
                        lines << QStringLiteral(",,") + laneText + QLatin1Char(',') + teamText + QStringLiteral(",,") + abbr
                                     + QLatin1Char(' ') + heatRows.text(r, 2);
                    }
                }
            }
        }
        if (dataLines == 0)
            lines << QStringLiteral(";No start lists available");
        QString error;
        if (!writeLocal(StartListFileName, lines, error))
            throw errors::Error(0, error);
    } catch (const std::exception& e) {
        errorText = QStringLiteral("Error creating start list file, ") + describe(e);
        return false;
    }

    const std::pair<bool, QString> copies[] = {{photoPass, m_settings.FinishTimerFolder},
                                              {fieldPass, m_settings.FieldTimerFolder}};
    // One file serves both passes, so it can be copied to two folders. A failure at the first one
    // ends the call before the second is tried.
    for (const auto& [due, folder] : copies) {
        if (!due)
            continue;
        QString target;
        QString error;
        if (copyToShared(StartListFileName, folder, target, error) < 0) {
            errorText = QStringLiteral("Error copying start list file to ") + target + QStringLiteral(", ") + error;
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------- all files

void WriteAllTimerFiles(TimerFiles& files, const database::ProgramSettingsRecord& settings, ui::Prompt& prompt,
                        bool showMessages)
{
    // Sharing here needs both the timer kind and the start list setting. A port above 0 is enough
    // for a schedule, but not for the people file or the start lists.
    const bool photoSharing = settings.FinishTimerKind == QLatin1String("LYNXF") && settings.FinishStartLists;
    const bool fieldSharing = settings.FieldTimerKind == QLatin1String("FLYNXF") && settings.FieldStartLists;
    QString error;
    // Shows the error at once and returns true for a failure, so that it can stand as the last
    // part of the conditions below.
    auto failed = [&](bool ok) {
        if (!ok)
            prompt.message(error);
        return !ok;
    };
    auto noteReplaced = [&] {
        if (files.replacedCharacters())
            prompt.message(ReplacedCharactersMessage());
    };
    // The left side is tested first, so a schedule that is not due is not written. Both schedules
    // precede the start lists, which are built from them.
    if ((photoSharing || settings.FinishTimerPort > 0)
        && failed(files.WriteTimerSchedule(QStringLiteral("P"), settings.FinishScheduleSession, error)))
        return;
    if ((fieldSharing || settings.FieldTimerPort > 0)
        && failed(files.WriteTimerSchedule(QStringLiteral("F"), settings.FieldScheduleSession, error)))
        return;
    // The people file may have been saved with replaced characters before its copy failed, so the
    // note about them is given on this way out too.
    if (photoSharing && failed(files.WritePeopleFile(QStringLiteral("P"), error))) {
        noteReplaced();
        return;
    }
    if (fieldSharing && failed(files.WritePeopleFile(QStringLiteral("F"), error))) {
        noteReplaced();
        return;
    }
    if (!photoSharing && !fieldSharing) {
        if (showMessages)
            prompt.message(QStringLiteral("Schedule successfully created."));
        noteReplaced();
        return;
    }
    const bool written = !failed(files.WriteStartListFile(error));
    // Comes before the result is tested, so the note appears whether or not the start lists
    // succeeded.
    noteReplaced();
    if (!written || !showMessages)
        return;
    QStringList lines;
    if (photoSharing)
        lines << QStringLiteral("Photo Schedule and start lists successfully copied to ") + settings.FinishTimerFolder
                     + QLatin1Char('.');
    if (fieldSharing)
        lines << QStringLiteral("Field Schedule and start lists successfully copied to ") + settings.FieldTimerFolder
                     + QLatin1Char('.');
    // When both timers share files, their two sentences go into one message, parted by a carriage
    // return.
    prompt.message(lines.join(QLatin1Char('\r')));
}

} // namespace velmora::devices
