/*
 * Builds, checks and reads the fixed-width lines of interchange files. On the way out, a body or
 * header is padded to 118 columns and closed with a check value; on the way in, the parts of a
 * file become one list of lines whose check values are worked out again with the same sums and
 * compared. Reading tests neither the file type nor the check values, so an import calls those two
 * checks itself on the lines it got. The check sums and character tests share one table of
 * Windows-1252 codes, built on first use and only read afterwards.
 */
#include "interchange/InterchangeLine.h"

#include "common/DatesAndTimes.h"
#include "platform/errors/Error.h"
#include "platform/files/TextFile.h"
#include "platform/ui/Prompt.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <vector>

namespace velmora::interchange {

namespace {

// Separates the lines of the refusals CheckInterchangeFileType shows.
const QChar CR(u'\r');

// Unicode to Windows-1252, built from the decoder the file layer reads with, so a line read
// from a file always maps back to the bytes it was read from.
const std::vector<qint16>& codeTable()
{
    // Initialised once, on the first call, even when several threads arrive together. The table
    // has an entry for each of the 65536 values a QChar can hold, so a lookup needs no range
    // check; -1 marks a character without a code.
    static const std::vector<qint16> table = [] {
        std::vector<qint16> codes(0x10000, -1);
        QStringDecoder decoder("windows-1252");
        for (int byte = 0; byte < 256; ++byte) {
            const char b = char(byte);
            const QString decoded = decoder(QByteArray(&b, 1));
            // A byte that does not decode to one real character gets no entry, so the replacement
            // character stays at -1 and is refused on writing.
            if (decoded.size() == 1 && decoded.at(0) != QChar::ReplacementCharacter)
                codes[decoded.at(0).unicode()] = qint16(byte);
        }
        return codes;
    }();
    return table;
}

// Does not return, so the check sums can go on after their test as if the code were valid. The
// character is named by itself and by its four-digit hexadecimal value, since it may not be
// visible in the message.
[[noreturn]] void notInCodePage(QChar c)
{
    throw errors::Error(err::NotInCodePage,
                        QStringLiteral("The character \"%1\" (U+%2) cannot be written in an interchange file")
                            .arg(c)
                            .arg(c.unicode(), 4, 16, QLatin1Char('0')));
}

// The last two digits of the value in reverse order.
// The last digit, then the one before it ("0" when there is none): every value summed here is
// above zero.
QString reversedLastDigits(qint64 value)
{
    // 3759 gives "95": the units digit first, then the tens digit.
    const QChar digits[2]{QLatin1Char(char('0' + value % 10)), QLatin1Char(char('0' + value / 10 % 10))};
    return QString(digits, 2);
}

bool sameText(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// What a file of the given types is, and where it is imported: told when an import refuses it.
struct FileTypeNote {
    QList<int> types;
    const char* description;
    const char* hint;
};
// A type may stand in one row only: the search in CheckInterchangeFileType runs through the whole
// table, so a later row would replace an earlier match. A type without a row, such as 0 or 11, is
// refused without a description or hint.
const FileTypeNote FileTypeNotes[] = {
    {{1, 12}, "File selected is a Merge Meet Entries file", "To import this file, click on File/Import/Merge Entries"},
    {{2}, "File selected is an Entries File from Ostrana", "To import this file, click on File/Import/Entries"},
    {{3}, "File selected is a Rosters Only file", "To import this file, click on File/Import/Rosters Only"},
    {{4, 9, 10}, "File selected is a Merge Results file", "To import this file, click on File/Import/Merge Results"},
    {{5}, "File selected is Results from VL to OQ", "This file can only be imported into Ostrana"},
    {{6}, "File selected is an Advancers Entries file", "To import this file, click on File/Import/Entries"},
    {{7}, "File selected is Best Marks from OQ to OQ", "This file can only be imported into Ostrana"},
    {{8}, "File selected is Records File", "To import this file, click on Events/Records/Import"},
};

} // namespace

int windows1252Code(QChar c)
{
    return codeTable()[c.unicode()];
}

// Only line feed, carriage return and Ctrl-Z are refused among the control characters; a tab has a
// code in the table and passes.
qsizetype firstUnwritableChar(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 32 && c < 127)
            continue; // printable ASCII: the same in the code page, and no line break
        if (c == 10 || c == 13 || c == 26 || codeTable()[c] < 0)
            return i;
    }
    return -1;
}

// For 118 blanks the sum is 116 x 32 = 3712, the value 3712 + 37 + 10 = 3759 and the result "95".
// LineBuilder::finish works out the same value on its own for ASCII lines, so a change to the sum
// here must be made there too.
QString InterchangeLineChecksum(const QString& text)
{
    const std::vector<qint16>& codes = codeTable();
    qint64 sum = 0;
    // Negative for a text shorter than two characters; the first loop then does nothing and the
    // second starts at 0.
    const qsizetype summed = text.size() - 2;
    for (qsizetype i = 0; i < summed; ++i) {
        const char16_t c = text.at(i).unicode();
        const int code = c < 0x80 ? c : codes[c]; // ASCII keeps its code
        if (code < 0)
            notInCodePage(text.at(i));
        sum += code;
    }
    // The last two characters add nothing to the sum, but they are still written to the file and
    // so must have a code.
    for (qsizetype i = qMax<qsizetype>(summed, 0); i < text.size(); ++i) {
        if (codes[text.at(i).unicode()] < 0)
            notInCodePage(text.at(i));
    }
    return reversedLastDigits((sum + checkvalue::Addend) / checkvalue::Divisor + checkvalue::Offset);
}

// "AB" gives 65 x 3 + 66 x 7 = 657, plus the offset 667, and so "76". Unlike the standard value,
// the last two characters count too, and a swap of neighbours can change the result because their
// weights differ.
QString OnlineEntryLineChecksum(const QString& text)
{
    const std::vector<qint16>& codes = codeTable();
    qint64 sum = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int code = codes[text.at(i).unicode()];
        if (code < 0)
            notInCodePage(text.at(i));
        // Positions count from 1: the first character stands in an odd position.
        sum += qint64(code) * (i % 2 == 0 ? checkvalue::OddWeight : checkvalue::EvenWeight);
    }
    return reversedLastDigits(sum / checkvalue::OnlineDivisor + checkvalue::OnlineOffset);
}

QString MeetEventsLineChecksum(const QString& text)
{
    const std::vector<qint16>& codes = codeTable();
    qint64 sum = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int code = codes[text.at(i).unicode()];
        if (code < 0)
            notInCodePage(text.at(i));
        // The weight runs from 1 to 9 and starts again at the tenth character. "AB" gives 65 x 1 +
        // 66 x 2 = 197, written "00197".
        sum += qint64(code) * (i % checkvalue::EventsWeights + 1);
    }
    return QString::number(sum % checkvalue::EventsModulus).rightJustified(5, QLatin1Char('0'));
}

// The line is padded first, so one whose trailing blanks were lost gives the same sum as when it
// was written. An empty line fails: its check columns are blank, while 118 blanks call for digits.
bool VerifyInterchangeLineChecksum(const QString& line, int fileType)
{
    if (line.startsWith(QLatin1String("A1")))
        return true;
    const QString padded = PadInterchangeLine(line);
    const QString body = padded.left(BodyWidth);
    // The check sums throw for a character outside the code page; here that means a failed line,
    // not an error for the caller.
    try {
        const QString expected = fileType == 12 ? OnlineEntryLineChecksum(body) : InterchangeLineChecksum(body);
        return padded.mid(BodyWidth, 2) == expected;
    } catch (const errors::Error&) {
        return false; // a character no file of this kind can hold
    }
}

// Takes the leading digits of the two columns once blanks are trimmed: "A104" and "A1 4" both give
// 4, and a header without a digit there gives 0, which no import of a .tcl file accepts.
int InterchangeFileType(const QString& headerLine)
{
    const QString field = headerLine.mid(2, 2).trimmed();
    qsizetype end = 0;
    while (end < field.size() && field.at(end).isDigit())
        ++end;
    return field.left(end).toInt();
}

int FirstFailingInterchangeLine(const QStringList& lines, const std::function<void(int)>& progress)
{
    if (lines.isEmpty())
        return 0;
    // The first line sets the kind of check for the whole list. Where several parts were read into
    // one list, that is the header of part 01; an "A1" line further down passes without a check.
    const int fileType = InterchangeFileType(lines.first());
    for (int i = 0; i < lines.size(); ++i) {
        if (progress && (i + 1) % 100 == 0)
            progress(i + 1);
        if (!VerifyInterchangeLineChecksum(lines.at(i), fileType))
            return i + 1;
    }
    return 0;
}

// The prompt is used only on failure, and only the first failing line is named, counted from 1
// over all parts together.
bool CheckInterchangeFileIntegrity(const QStringList& lines, ui::Prompt& prompt,
                                   const std::function<void(int)>& progress)
{
    const int failing = FirstFailingInterchangeLine(lines, progress);
    if (failing == 0)
        return true;
    prompt.message(QStringLiteral("File fails integrity check in line ") + QString::number(failing));
    return false;
}

// The result has exactly 122 characters, so taking any column up to there needs no test of the
// length.
QString PadInterchangeLine(const QString& line)
{
    if (line.size() >= ReadWidth)
        return line.left(ReadWidth);
    return line + QString(ReadWidth - line.size(), QLatin1Char(' '));
}

QString FinishInterchangeLine(const QString& body)
{
    // Must come before the padding: the resize in FinishCheckedInterchangeLine would cut a longer
    // body without a word and give it a valid check value.
    if (body.size() > BodyWidth) {
        throw errors::Error(err::FieldTooWide,
                            QStringLiteral("Interchange record %1: its fields take %2 columns, more than %3")
                                .arg(body.left(2))
                                .arg(body.size())
                                .arg(BodyWidth));
    }
    // These three characters have codes in the table, so the check sum would let them through, yet
    // they would break the line in the file. Characters without a code are left to the check sum,
    // which throws for them.
    for (const QChar c : body) {
        if (c == QChar(10) || c == QChar(13) || c == QChar(26)) {
            throw errors::Error(err::FieldTooWide,
                                QStringLiteral("Interchange record %1: a line break in \"%2\"").arg(body.left(2), body.trimmed()));
        }
    }
    return FinishCheckedInterchangeLine(body);
}

QString FinishCheckedInterchangeLine(const QString& body)
{
    QString line;
    line.reserve(LineWidth);
    line += body;
    // Fills up to column 118 before the sum is taken, because the blanks count in it. A body
    // longer than 118 would be cut here.
    line.resize(BodyWidth, QLatin1Char(' '));
    line += InterchangeLineChecksum(line);
    return line;
}

QString FinishInterchangeHeader(QString& header, const QString& organisation, const QString& version,
                                const QDateTime& now)
{
    // Four columns for "A1" and the type, then 25 for the title.
    constexpr int TitleEnd = 29;
    // The title is refused, not cut: leftJustified without its truncate argument keeps a longer
    // text whole, which would push every later field out of its columns.
    if (header.size() > TitleEnd) {
        throw errors::Error(err::FieldTooWide,
                            QStringLiteral("Interchange record A1: the title \"%1\" is longer than 25 characters")
                                .arg(header.mid(4)));
    }
    QString line = header.leftJustified(TitleEnd, QLatin1Char(' '));
    // The organisation takes columns 30-54, the version 55-62, the date 63-70, the time 71-78 and
    // " 1" columns 79-80. Organisation and version are cut when too long; "VL " leaves five
    // characters for the version.
    line += organisation.leftJustified(25, QLatin1Char(' '), true);
    line += (QStringLiteral("VL ") + version).leftJustified(8, QLatin1Char(' '), true);
    line += FormatInterchangeDate(now.date());
    line += FormatInterchangeTime(now.time());
    line += QStringLiteral(" 1");
    // The caller's header is replaced only once the line is complete, so it keeps its old text
    // when something throws.
    header = FinishInterchangeLine(line);
    return header;
}

// Every title has to fit the 25 columns FinishInterchangeHeader allows. teamsOnly matters for the
// rosters type alone.
QString InterchangeFileTitle(int fileType, bool teamsOnly)
{
    switch (fileType) {
    case filetype::MergeEntries:
        return QStringLiteral("Merge Meet Entries");
    case filetype::Rosters:
        return teamsOnly ? QStringLiteral("Teams Only") : QStringLiteral("Rosters Only");
    case filetype::MergeResults:
        return QStringLiteral("Merge Meet Results");
    case filetype::ResultsForClub:
        return QStringLiteral("Results From VL to OQ");
    case filetype::Advancers:
        return QStringLiteral("Merge Advancer Entries");
    case filetype::Records:
        return QStringLiteral("Records From VL");
    case filetype::MergeSeeding:
        return QStringLiteral("Merge Seeding");
    case filetype::MergePartialResults:
        return QStringLiteral("Merge Partial Results");
    default:
        return QString();
    }
}

// Type 4 gives "A104Merge Meet Results"; a type without a title gives just its code, such as
// "A102".
QString InterchangeHeaderStart(int fileType, bool teamsOnly)
{
    return QStringLiteral("A1%1").arg(fileType, 2, 10, QLatin1Char('0')) + InterchangeFileTitle(fileType, teamsOnly);
}

// 5 March 2024 becomes "03/05-24" and 31 December 1999 "12/31/99". The separator before the year
// carries the century for ParseInterchangeDate, so only the years 1900 to 2099 come back
// unchanged.
QString FormatInterchangeDate(const QDate& date)
{
    if (!date.isValid())
        return QString(8, QLatin1Char(' '));
    const QString year = QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
    return QStringLiteral("%1/%2%3%4")
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.year() < 2000 ? QLatin1Char('/') : QLatin1Char('-'))
        .arg(year.right(2));
}

QString FormatInterchangeTime(const QTime& time)
{
    // Noon belongs to the afternoon, and the hour after midnight reads 12 as on any clock.
    const bool afternoon = time.hour() >= 12;
    // The hour is filled with a blank and the minute with a zero, which keeps the field at eight
    // characters and the header columns after it in place.
    return QStringLiteral("%1:%2 %3")
        .arg(common::ClockHour(time.hour(), false), 2, 10, QLatin1Char(' '))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(afternoon ? QLatin1String("PM") : QLatin1String("AM"));
}

QString FormatDateMdyLong(const QDate& date)
{
    if (!date.isValid())
        return QString();
    return QStringLiteral("%1/%2/%3")
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.year());
}

QString FormatEventsFileDate(const QDate& date)
{
    return FormatDateMdyLong(date);
}

QString StripControlChars(const QString& text)
{
    const auto control = [](QChar c) { return c == QChar(10) || c == QChar(13) || c == QChar(26); };
    // A null text does not take this shortcut; it runs through the copy below and comes out empty.
    if (!text.isNull() && std::none_of(text.cbegin(), text.cend(), control))
        return text; // nearly every text: kept as it is, not copied
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c != QChar(10) && c != QChar(13) && c != QChar(26))
            out.append(c);
    }
    return out;
}

QDate ParseInterchangeDate(const QString& text)
{
    // Accepts a field only when something is left after trimming and all of it is digits, so the
    // blanks written for a missing date give an invalid date.
    const auto whole = [](const QString& field, bool* ok) {
        const QString trimmed = field.trimmed();
        *ok = !trimmed.isEmpty();
        for (const QChar c : trimmed)
            *ok = *ok && c.isDigit();
        return *ok ? trimmed.toInt() : 0;
    };
    bool monthOk = false;
    bool dayOk = false;
    const int month = whole(text.mid(0, 2), &monthOk);
    const int day = whole(text.mid(3, 2), &dayOk);
    if (!monthOk || !dayOk)
        return QDate();
    // The year is the leading number of its two columns, 0 when there is none.
    const QString yearField = text.mid(6, 2).trimmed();
    qsizetype end = 0;
    while (end < yearField.size() && yearField.at(end).isDigit())
        ++end;
    // "03/05-24" gives 1900 + 24 + 100 = 2024, "12/31/99" gives 1999. A text that ends after the
    // day is read as the year 1900.
    int year = 1900 + yearField.left(end).toInt();
    if (text.mid(5, 1) == QLatin1String("-"))
        year += 100;
    // QDate itself rejects impossible days such as 30 February and comes out invalid.
    return QDate(year, month, day);
}

bool CheckInterchangeFileType(const QString& headerLine, int importKind, bool mergeEntriesOnly,
                              const QString& extension, ui::Prompt& prompt)
{
    if (!sameText(extension, ".tcl") && !sameText(extension, "tcl"))
        return true;

    // The note is looked up before the type is judged, and is used only if the type is refused.
    const int type = InterchangeFileType(headerLine);
    QString description;
    QString hint;
    for (const FileTypeNote& note : FileTypeNotes) {
        if (note.types.contains(type)) {
            description = QString::fromLatin1(note.description);
            hint = QString::fromLatin1(note.hint);
        }
    }

    // Each import kind sets both its verdict and its refusal text. One type can suit several
    // imports: type 1 is taken by entries and by rosters. mergeEntriesOnly narrows the entries
    // import alone.
    bool accepted = false;
    QString refusal;
    switch (importKind) {
    case ImportEntries:
        if (mergeEntriesOnly) {
            accepted = type == 1;
            refusal = QStringLiteral("Not a merge entries file for VL to VL only !");
        } else {
            accepted = type == 1 || type == 2 || type == 6 || type == 12;
            refusal = QStringLiteral("Not a meet entry file !");
        }
        break;
    case ImportMergeResults:
        accepted = type == 4 || type == 9 || type == 10;
        refusal = QStringLiteral("Not a Merge Results file !");
        break;
    case ImportRosters:
        accepted = type == 1 || type == 2 || type == 3 || type == 6;
        refusal = QStringLiteral("Not eligible as a Rosters file !");
        break;
    case ImportRecords:
        accepted = type == 8;
        refusal = QStringLiteral("Not a Records file !");
        break;
    default:
        prompt.message(QStringLiteral("Not proper file type"));
        return false;
    }
    if (accepted)
        return true;
    // A type 4 file given to the entries import shows three lines: the refusal, what the file is
    // and the menu command that takes it. A type without a note shows the refusal alone.
    if (description.isEmpty())
        prompt.message(refusal + CR);
    else
        prompt.message(refusal + CR + description + CR + hint);
    return false;
}

QStringList InterchangeFileParts(const QString& path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    // The first six characters alone decide whether a file belongs to a set: "TCL", two characters
    // of any kind and a hyphen.
    if (!name.startsWith(QLatin1String("TCL"), Qt::CaseInsensitive) || name.size() < 6 ||
        name.at(5) != QLatin1Char('-')) {
        return {path};
    }
    // The parts of a set differ only in their part number; the folder is the chosen file's.
    const QString stem = name.left(6);
    const QString folder = info.absolutePath();
    QStringList parts;
    // For "TCL07-03.tcl" the search starts at "TCL07-01.tcl", whichever part was chosen, and ends
    // at the first gap. The name pattern has room for one digit after the zero, hence the limit of
    // 9.
    for (int part = 1; part <= 9; ++part) {
        const QString found = files::findFileNoCase(folder, stem + QStringLiteral("0%1.tcl").arg(part));
        if (found.isEmpty())
            break;
        parts.append(found);
    }
    return parts;
}

bool ReadInterchangeFile(const QString& path, QStringList* lines, QString* error)
{
    const QStringList parts = InterchangeFileParts(path);
    if (parts.isEmpty()) {
        if (error) {
            *error = QStringLiteral("The first part of %1 is missing")
                         .arg(QDir::toNativeSeparators(QFileInfo(path).fileName()));
        }
        return false;
    }
    // The sizes of all parts are added up before any part is opened, so an oversized set is
    // refused without loading it into memory.
    qint64 bytes = 0;
    for (const QString& part : parts)
        bytes += QFileInfo(part).size();
    if (bytes > MaxImportBytes) {
        if (error) {
            *error = QStringLiteral("%1 holds %2 bytes, more than the %3 bytes an import reads; no interchange file "
                                    "is that large.")
                         .arg(QDir::toNativeSeparators(QFileInfo(path).fileName()))
                         .arg(bytes)
                         .arg(MaxImportBytes);
        }
        return false;
    }
    // Lines are gathered here first, so the caller's list stays untouched when a later part cannot
    // be read.
    QStringList all;
    for (const QString& part : parts) {
        QStringList partLines;
        if (!files::readLines(part, &partLines, error))
            return false;
        all += partLines;
    }
    *lines = all;
    return true;
}

} // namespace velmora::interchange
