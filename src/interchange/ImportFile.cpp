/*
 * Prepares a chosen file for import and describes it for the user. An archive can first be
 * unpacked into an emptied work folder. Loading then reads the lines, checks the header's type,
 * refuses a file without usable records and pads the lines, in that order, so the user is told of
 * the first problem only. The description is drawn from the header and the line after it by fixed
 * columns.
 */
#include "interchange/ImportFile.h"

#include "common/DatesAndTimes.h"
#include "interchange/ImportLine.h"
#include "interchange/InterchangeLine.h"
#include "platform/ui/Prompt.h"
#include "platform/zip/Zip.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace velmora::interchange {

// Deletes the files standing directly in `workFolder`, hidden ones too, before unpacking, so the
// folder must hold nothing worth keeping. Subfolders are left alone.
bool UnzipImportArchive(const QString& zipPath, const QString& workFolder, QString* error)
{
    QDir folder(workFolder);
    if (!folder.exists())
        QDir().mkpath(workFolder);
    // Whatever an earlier import left there goes first.
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
        folder.remove(name);
    zip::ExtractLimits limits;
    limits.maxBytes = MaxImportBytes;
    return zip::extractAll(zipPath, workFolder, nullptr, error, zip::EntryNames::Flat, limits);
}

std::optional<QStringList> LoadInterchangeFile(const QString& path, const QString& extension, int importKind,
                                               bool mergeEntriesOnly, ui::Prompt& prompt,
                                               const std::function<void(int)>& progress)
{
    QStringList raw;
    QString error;
    if (!ReadInterchangeFile(path, &raw, &error) || raw.isEmpty()) {
        prompt.message(QStringLiteral("Error reading file; ") + error);
        return std::nullopt;
    }
    const QString header = raw.first().trimmed();
    // The type check comes before the tests of the content and does its own telling, so no second
    // message is shown here.
    if (!CheckInterchangeFileType(header, importKind, mergeEntriesOnly, extension, prompt))
        return std::nullopt;
    // `raw` is known to hold at least one line here, which makes cbegin() + 1 valid. A file of a
    // header alone gives an empty range, for which all_of is true.
    const bool nothingAfterHeader =
        std::all_of(raw.cbegin() + 1, raw.cend(), [](const QString& line) { return line.trimmed().isEmpty(); });
    if (nothingAfterHeader) {
        // A file whose lines end with a carriage return alone reads as one long header line.
        const QString name = QDir::toNativeSeparators(QFileInfo(path).fileName());
        prompt.message(QStringLiteral("Error reading file; ") + name
                       + (header.contains(QLatin1Char('\r'))
                              ? QStringLiteral(" holds no line after its header: its lines end with a carriage return "
                                               "alone, where interchange files end them with a carriage return and a "
                                               "line feed.")
                              : QStringLiteral(" holds no line after its header: there is nothing in it to import.")));
        return std::nullopt;
    }
    // Team, athlete, entry, relay and result records all begin with a letter from C to G and a
    // digit; a file with none of them after its header (garbage under a good header) imports
    // nothing, and is said so rather than taken as an import of no records.
    const bool anyRecord = std::any_of(raw.cbegin() + 1, raw.cend(), [](const QString& line) {
        const QString code = line.left(2).toUpper();
        // "D1" and "d1" count as records, while "B1" and a lone "D" do not. The size is tested
        // before the characters are read, and the bound of 128 is needed because isDigit() also
        // accepts digits of other scripts.
        return code.size() == 2 && code.at(0) >= QLatin1Char('C') && code.at(0) <= QLatin1Char('G') && code.at(1).isDigit()
               && code.at(1).unicode() < 128;
    });
    if (!anyRecord) {
        prompt.message(NothingToImportMessage(path, true));
        return std::nullopt;
    }
    raw[0] = header;
    PadInterchangeLines(raw, progress);
    return raw;
}

QString NothingToImportMessage(const QString& path, bool afterHeader)
{
    return QStringLiteral("Error reading file; ") + QDir::toNativeSeparators(QFileInfo(path).fileName())
           + QStringLiteral(" holds no record an import reads") + (afterHeader ? QStringLiteral(" after its header") : QString())
           + QStringLiteral(": none of its lines is a team, athlete, entry, relay or result record, so there is nothing "
                            "in it to import.");
}

void PadInterchangeLines(QStringList& lines, const std::function<void(int)>& progress)
{
    // Padded in place: each line's old text is let go before the next is padded.
    for (int i = 1; i < lines.size(); ++i) {
        lines[i] = PadInterchangeLine(lines.at(i));
        // Index 99 is the hundredth line, so 250 lines report 100 and 200; there is no closing
        // call for the rest.
        if (progress && (i + 1) % 100 == 0)
            progress(i + 1);
    }
}

ImportFileDescription DescribeImportFile(const QStringList& lines, const common::SystemFormats& formats)
{
    ImportFileDescription d;
    // Without lines the date is null and every text empty, the meet name included.
    if (lines.isEmpty())
        return d;
    // The trimmed header may end before column 70; ImportLine reads the columns beyond its end as
    // blanks, so no length test is needed.
    const ImportLine header(lines.first(), 1);
    d.createDate = ParseInterchangeDate(header.columns(63, 70));
    d.maker = header.columns(30, 54).trimmed() + QStringLiteral(" from ") + header.columns(55, 62).trimmed();
    d.purpose = header.columns(5, 29).trimmed();
    d.meetName = QStringLiteral("(Not Applicable)");
    // Only the line right after the header is looked at; unless it is a B1 line the meet name
    // stays "(Not Applicable)".
    if (lines.size() > 1 && lines.at(1).startsWith(QLatin1String("B1"))) {
        const ImportLine meet(lines.at(1), 2);
        d.meetName = meet.columns(3, 47).trimmed();
        if (!meet.columns(93, 100).trimmed().isEmpty()) {
            const QString first = common::DateToSystemText(ParseInterchangeDate(meet.columns(93, 100)), formats);
            d.meetName += QLatin1Char(' ') + first;
            const QString last = common::DateToSystemText(ParseInterchangeDate(meet.columns(101, 108)), formats);
            // A meet of one day shows its date once; " to " follows only when the last date gives
            // a text that differs from the first.
            if (!last.isEmpty() && last != first)
                d.meetName += QStringLiteral(" to ") + last;
        }
    }
    return d;
}

} // namespace velmora::interchange
