/*
 * Locates the result file a photo-finish system wrote for one heat and turns its comma-separated
 * lines into rows that can be compared with that heat. The path comes either from a name built out
 * of event, round and heat or from matching the header lines of the files in a shared folder.
 * ReadTrackResultLines checks the header before it takes any result, then reports through flags
 * how well the lines fit the heat. Times and place words stay text in those rows; TimerTimeValue
 * and StatusOfPlaceWord interpret them separately. Nothing is remembered between calls.
 */
#include "devices/TrackResults.h"

#include "common/MarkEntry.h"
#include "common/TextHelpers.h"
#include "platform/files/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace velmora::devices {

using namespace Qt::StringLiterals;
namespace H = common::HeatColumn;

namespace {

// Timing files write numbers with a point whatever the computer's separator.
double fileNumber(const QString& text)
{
    return common::LeadingNumber(text, QLatin1Char('.'));
}

// The checks in this file use count as the index of the last field: a count of 3 is what permits
// reading fields[3].
bool split(const QString& line, QStringList& fields, int& count)
{
    return common::SplitDelimitedLine(line, fields, count, u","_s, false);
}

// The first row of the shown heat holding the lane; 0 when none does.
int heatRowOfLane(const common::HeatArray& rows, int lane)
{
    for (int r = rows.firstRow(); r <= rows.lastRow() && rows.rowCount() > 0; ++r) {
        if (common::leadingNumber(rows.value(r, H::Lane)) == lane)
            return r;
    }
    return 0;
}

} // namespace

// Rounds to the nearest whole number, so "3.7" gives 4. Text whose value is not finite or lies
// beyond 1e9 gives 0, which keeps the conversion to int in range; callers treat 0 as no lane or no
// number.
int FileWholeNumber(const QString& text)
{
    const double value = std::nearbyint(fileNumber(text));
    if (!std::isfinite(value) || std::fabs(value) > 1e9)
        return 0;
    return int(value);
}

bool LineFitsHeat(const common::HeatArray& rows, int lane, int compNo, bool relay)
{
    if (rows.rowCount() == 0)
        return false;
    // The first and last rows serve as the lane range, so the rows must be in lane order. With
    // lanes 1 to 8, lane 9 is refused here; a gap inside the range is caught by the row search
    // below.
    const qint64 firstLane = common::leadingNumber(rows.value(rows.firstRow(), H::Lane));
    const qint64 lastLane = common::leadingNumber(rows.value(rows.lastRow(), H::Lane));
    if (lane < firstLane || lane > lastLane)
        return false;
    const int row = heatRowOfLane(rows, lane);
    if (row == 0 || rows.text(row, H::Name).trimmed().isEmpty())
        return false;
    // A competitor number of 0 means the file gave none, and the lane alone then decides. Relay
    // lines are compared with the relay number instead of the athlete's.
    if (compNo > 0 && common::leadingNumber(rows.value(row, relay ? H::RelayNo : H::CompNo)) != compNo)
        return false;
    return true;
}

QString EventDesignation(const QString& listedNumber, bool alternateNumbers, int eventNumber,
                         const QString& eventLetter)
{
    if (alternateNumbers)
        return QString::number(eventNumber) + eventLetter.trimmed();
    return listedNumber;
}

// Event "12", ordinal 1, heat 3 for LYNXS gives 0012103.LIF. An unlisted system code gives a name
// without extension. The path comes back even when no such file is present, so a result does not
// prove that the file exists.
QString SerialResultFilePath(const QString& folder, const QString& photoFinishCode, const QString& designation,
                             int ordinal, int heat)
{
    QString extension;
    if (photoFinishCode == u"LYNXS"_s)
        extension = u".LIF"_s;
    else if (photoFinishCode == u"HAWK"_s)
        extension = u".HWK"_s;
    else if (photoFinishCode == u"MACF"_s)
        extension = u".MAC"_s;
    const QString name = common::PadLeft(designation, 4, u"0"_s) + QString::number(ordinal)
                         + common::PadLeft(QString::number(heat), 2, u"0"_s) + extension;
    // The links may have written the name in either case: take whichever is there.
    const QDir dir(folder);
    const QStringList present = dir.entryList(QDir::Files);
    for (const QString& file : present) {
        if (file.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(file);
    }
    return dir.filePath(name);
}

bool ReadDeviceResultFile(const QString& path, QStringList* lines, QString* error)
{
    return files::readDeviceFileLines(path, QStringLiteral("any race's result file"), lines, error);
}

namespace {

// The first line of a file without its ending, read without the rest of the file: the header
// that tells a shared folder's result files apart. Empty when the file cannot be read.
QString firstLineOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray line = file.readLine(4096);
    // The file is opened without text translation, so a line may end in both characters; the loop
    // removes either or both.
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return files::fromWindows1252(line);
}

} // namespace

// Files are tried in name order and the first matching header wins. The event is compared as text,
// so "012" does not match "12", while round and heat are compared as numbers, so "01" matches 1.
// An empty result means no match; unreadable files and short headers are passed over.
QString FindSharedResultFile(const QString& folder, const QString& extension, const QString& designation,
                             int ordinal, int heat)
{
    const QDir dir(folder);
    const QStringList files = dir.entryList({u"*."_s + extension}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& file : files) {
        QStringList fields;
        int count = 0;
        if (!split(firstLineOf(dir.filePath(file)).trimmed(), fields, count) || count < 3)
            continue;
        if (fields[1].trimmed() == designation.trimmed() && fileNumber(fields[2]) == ordinal
            && fileNumber(fields[3]) == heat)
            return dir.filePath(file);
    }
    return {};
}

TrackFileRead ReadTrackResultLines(const QStringList& fileLines, const TrackFileFacts& facts)
{
    TrackFileRead read;
    QStringList lines;
    for (const QString& line : fileLines) {
        const QString kept = line.trimmed();
        // Blank lines are dropped first, so the header is the first line with text and trailing
        // blanks do not count as results.
        if (!kept.isEmpty())
            lines << kept;
    }
    if (lines.isEmpty()) {
        read.refusal = u"Error getting results, the results file is empty."_s;
        return read;
    }
    const bool mac = facts.photoFinishCode == u"MACF"_s;
    QStringList header;
    int headerCount = 0;
    if (!split(lines.first(), header, headerCount)) {
        read.refusal = u"Problem reading results file."_s;
        return read;
    }
    if (mac && facts.multPtr > 0) {
        if (headerCount < 4) {
            read.refusal = u"Error getting results, the header line has no round of the combined event."_s;
            return read;
        }
        // For a combined event the round to compare stands in field 4. It is moved into field 2
        // before the check below, so that the comparison and the mismatch message both use it;
        // "10" becomes "0" and thus matches ordinal 0.
        header[2] = header[4] == u"10"_s ? u"0"_s : header[4];
    }
    if (headerCount < 3) {
        read.refusal = u"Problem reading results file."_s;
        return read;
    }
    if (lines.size() == 1) {
        read.refusal = u"No results found in the results file."_s;
        return read;
    }
    if (header[1].trimmed() != facts.designation.trimmed() || fileNumber(header[2]) != facts.ordinal
        || fileNumber(header[3]) != facts.heat) {
        read.refusal = u"Problem, Results Mismatch !\r\rResult file: event "_s + header[1] + u", round "_s + header[2]
                       + u", heat "_s + header[3] + u"\r    Korvex: event "_s + facts.designation + u", round "_s
                       + QString::number(facts.ordinal) + u", heat "_s + QString::number(facts.heat);
        return read;
    }
    if (!mac && headerCount >= 5)
        read.wind = header[5];
    else if (mac && headerCount >= 6)
        read.wind = header[6];

    namespace T = TimerResColumn;
    using T::SortKey, T::Position, T::CompNo, T::Name, T::Team, T::Time, T::Place;
    const int resultLines = int(lines.size()) - 1;
    read.rows.redim(1, resultLines, 0, Place);
    // Each row gets placeholders first, because a line too short to read is skipped below and
    // keeps them: sort key "000" and a blank in the other columns. Row r therefore always belongs
    // to result line r.
    for (int r = 1; r <= resultLines; ++r) {
        read.rows.set(r, SortKey, u"000"_s);
        for (int c = Position; c <= Place; ++c)
            read.rows.set(r, c, u" "_s);
    }
    const bool relay = facts.indRel == u"R"_s;
    for (int r = 1; r <= resultLines; ++r) {
        QStringList fields;
        int count = 0;
        if (!split(lines.at(r), fields, count) || count < (mac ? 8 : 7))
            continue;
        // The MACF layout has lane and competitor number the other way round, and team and time
        // one field later. Place and the two name fields are in the same positions in both
        // layouts.
        const QString& placeField = fields[1];
        const QString& compField = fields[mac ? 3 : 2];
        const QString& laneField = fields[mac ? 2 : 3];
        const QString& teamField = fields[mac ? 7 : 6];
        const QString& timeField = fields[mac ? 8 : 7];
        int lane = FileWholeNumber(laneField);
        if (lane > 0)
            read.lanesGiven = true;
        const int compNo = FileWholeNumber(compField);
        // An athlete's line without a lane takes the lane from the heat by competitor number: if
        // number 214 is in lane 5, the row gets position 5 and sort key "005". lanesGiven is set
        // before this, so it tells only of lanes the file itself held.
        if (!relay && lane == 0 && compNo > 0) {
            const common::HeatArray& heat = facts.heatRows;
            for (int h = heat.firstRow(); h <= heat.lastRow() && heat.rowCount() > 0; ++h) {
                if (common::leadingNumber(heat.value(h, H::CompNo)) == compNo) {
                    lane = int(common::leadingNumber(heat.value(h, H::Lane)));
                    break;
                }
            }
        }
        if (compNo > 0 || lane > 0)
            read.timesAndPlacesOnly = false;
        read.rows.set(r, SortKey, common::PadLeft(QString::number(lane), 3, u"0"_s));
        read.rows.set(r, Position, QString::number(lane));
        read.rows.set(r, CompNo, QString::number(compNo));
        read.rows.set(r, Name, fields[4] + u", "_s + fields[5]);
        read.rows.set(r, Team, teamField + u' ');
        read.rows.set(r, Time, timeField + u' ');
        read.rows.set(r, Place, placeField + u' ');
        // One line that does not fit clears the flag for the whole file, but the row is kept.
        if (!LineFitsHeat(facts.heatRows, lane, compNo, relay))
            read.positionsMatch = false;
    }
    return read;
}

void UsePlacesAsPositions(common::GridArray& rows)
{
    using namespace TimerResColumn;
    for (int r = rows.firstRow(); r <= rows.lastRow() && rows.rowCount() > 0; ++r) {
        // Position must be replaced before the sort key, which is built from it.
        rows.set(r, Position, rows.value(r, Place));
        rows.set(r, SortKey, common::PadLeft(rows.text(r, Position), 3, u"0"_s));
    }
}

// False is returned only for text without a point that is not a number from 0 up to, but not
// including, 360000. A missing time, or one the parser rejects, returns true with seconds at 0, so
// callers must look at both.
bool TimerTimeValue(const QString& timeField, const QString& photoFinishCode, int distance, const QString& kindCode,
                    QString& placeText, float& seconds, const common::MeetServices& services, ui::Prompt& prompt)
{
    seconds = 0;
    QString text = timeField;
    // Here the time field can hold a word such as DNF; it is handed over through placeText, in the
    // form StatusOfPlaceWord reads. In other cases placeText is left unchanged.
    if (photoFinishCode == u"HAWK"_s && text.trimmed().startsWith(u'D')) {
        placeText = text;
        return true;
    }
    if (!(fileNumber(text) > 0))
        return true;
    text = text.trimmed();
    // "2:05" becomes "2:05.00", which sends it to the colon handling below; the plain-number
    // branch would refuse it.
    if (!text.contains(u'.') && text.contains(u':'))
        text += u".00"_s;
    if (!text.contains(u'.')) {
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (!ok || !std::isfinite(value) || value < 0 || value >= 360000)
            return false;
        seconds = float(value);
        return true;
    }
    // Colons part hours, minutes and seconds: each part after one holds two digits.
    const qsizetype point = text.indexOf(u'.');
    QStringList parts = text.left(point).split(u':');
    // The first part stays as written: "1:2:3.45" becomes "1:02:03.45".
    for (qsizetype i = 1; i < parts.size(); ++i)
        parts[i] = common::PadLeft(parts[i], 2, u"0"_s);
    text = parts.join(u':') + text.mid(point);
    bool valid = true;
    bool hand = false;
    QString status;
    seconds = common::ParseTimeEntry(text, valid, hand, distance, status, kindCode, true, false, true, services,
                                     prompt);
    // A status other than a single space also discards the time, even when the parser calls the
    // entry valid.
    if (!valid || status != u" "_s)
        seconds = 0;
    return true;
}

// The match is exact apart from surrounding blanks, so "dnf" is not recognised. The code is not
// simply the word's first letter: DNS gives S and DNF gives D. A numeric place or any other text
// gives an empty string.
QString StatusOfPlaceWord(const QString& placeText)
{
    const QString word = placeText.trimmed();
    if (word == u"DNS"_s)
        return u"S"_s;
    if (word == u"DNF"_s)
        return u"D"_s;
    if (word == u"FS"_s)
        return u"F"_s;
    if (word == u"SCR"_s)
        return u"R"_s;
    if (word == u"DQ"_s)
        return u"Q"_s;
    return {};
}

} // namespace velmora::devices
