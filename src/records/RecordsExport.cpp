/*
 * Turns one record tag's rows of the records grid into an interchange file and hands that file
 * over for copying. ExportRecordsTag checks the tag and asks the user, clears an old work file,
 * counts the rows to go out, writes the lines from BuildRecordsExportLines and finally calls
 * CopyRecordsExportFile. The count and the line builder share one test for which rows belong, so
 * they cannot disagree. The grids are only read, so the export shows what the screen holds and not
 * what the database may hold by now.
 */
#include "records/RecordsExport.h"

#include "common/TextHelpers.h"
#include "interchange/InterchangeLine.h"
#include "interchange/OtherRecords.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"
#include "records/RecordsGrid.h"

#include <QFile>

namespace velmora::records {

namespace Col = RecordColumn;
namespace TagCol = TagListColumn;

namespace {

const QChar CR(u'\r');

// The single test for a row's place in the file. A row without a record has an empty Value, and
// one whose record has no mark holds 0, so both stay out.
bool exported(const common::GridArray& records, int row, qint64 tagPtr)
{
    return common::LeadingNumber(records.text(row, Col::Value)) > 0 && records.text(row, Col::TagPtr).toLongLong() == tagPtr
        && !records.boolean(row, Col::Hide);
}

// The first division whose abbreviation is exactly the record's.
bool findDivision(const common::GridArray& divisions, const QString& abbr, interchange::RecordLineDivision& found)
{
    // Tested first so that the row bounds of an empty grid are never used.
    if (divisions.rowCount() == 0)
        return false;
    for (int row = divisions.firstRow(); row <= divisions.lastRow(); ++row) {
        if (divisions.text(row, 1) != abbr)
            continue;
        found.number = WholeNumberOf(divisions.text(row, 0));
        found.lowAge = WholeNumberOf(divisions.text(row, 5));
        found.highAge = WholeNumberOf(divisions.text(row, 6));
        found.lowLetter = divisions.text(row, 7);
        found.highLetter = divisions.text(row, 8);
        return true;
    }
    return false;
}

// Gathers a row's cells for the line builders. Most texts go over as they stand; the ages pass
// through WholeNumberOf, which rounds them and keeps them between -32768 and 32767. The tag's
// order and name come from the caller, since they are alike for all rows of the file.
interchange::RecordLineValues lineValues(const common::GridArray& records, int row, int tagOrder, const QString& tagName)
{
    interchange::RecordLineValues v;
    v.trackOrField = records.text(row, Col::TrackOrField);
    v.genderWord = records.text(row, Col::GenderWord);
    v.distance = records.text(row, Col::Distance);
    v.kind = records.text(row, Col::Kind);
    v.lowAge = WholeNumberOf(records.text(row, Col::LowAge));
    v.highAge = WholeNumberOf(records.text(row, Col::HighAge));
    v.division = records.text(row, Col::Division);
    v.measure = records.text(row, Col::Measure);
    v.tagOrder = tagOrder;
    v.tagName = tagName;
    v.mark = float(common::LeadingNumber(records.text(row, Col::Value)));
    v.hand = records.boolean(row, Col::Hand);
    v.course = records.text(row, Col::Course);
    v.holder = records.text(row, Col::Holder);
    v.year = records.text(row, Col::Year);
    v.month = records.text(row, Col::Month);
    v.day = records.text(row, Col::Day);
    v.eventNumber = records.text(row, Col::Number);
    v.team = records.text(row, Col::Team);
    v.relayNames = records.text(row, Col::RelayNames);
    return v;
}

} // namespace

int CountExportedRecords(const common::GridArray& records, qint64 tagPtr)
{
    int count = 0;
    for (int row = 1; row <= records.lastRow(); ++row) {
        if (exported(records, row, tagPtr))
            ++count;
    }
    return count;
}

QStringList BuildRecordsExportLines(const RecordsExportSource& source, const interchange::ExportProducer& producer)
{
    // tagRow has to be a row of the tags grid; ExportRecordsTag makes sure of that before it calls
    // here.
    const qint64 tagPtr = source.tags.text(source.tagRow, TagCol::Ptr).toLongLong();
    const int tagOrder = WholeNumberOf(source.tags.text(source.tagRow, TagCol::Order));
    const QString tagName = source.tags.text(source.tagRow, TagCol::Name);
    QStringList lines;
    QString header = interchange::InterchangeHeaderStart(interchange::filetype::Records);
    lines << interchange::FinishInterchangeHeader(header, producer.organisation, producer.version, producer.now);
    for (int row = 1; row <= source.records.lastRow(); ++row) {
        if (!exported(source.records, row, tagPtr))
            continue;
        const interchange::RecordLineValues values = lineValues(source.records, row, tagOrder, tagName);
        interchange::RecordLineDivision division;
        const bool matched = findDivision(source.divisions, values.division, division);
        // A division that is not found is passed as a null pointer, not as a RecordLineDivision
        // full of defaults, so the builder can tell the two apart.
        lines << interchange::BuildRecordRecordG1(values, matched ? &division : nullptr, source.settings);
        const QString g2 = interchange::BuildRecordRecordG2(values);
        if (!g2.isEmpty())
            lines << g2;
    }
    return lines;
}

void ExportRecordsTag(const RecordsExportSource& source, const interchange::ExportProducer& producer,
                      const QString& workPath, ui::Prompt& prompt, const interchange::ExportCopyHost& host)
{
    const common::GridArray& tags = source.tags;
    // LoadTagList gives a meet without tags one placeholder tag. A lone placeholder therefore
    // counts as no tags at all, while a placeholder beside another tag lets the export go on.
    if (tags.rowCount() == 0
        || (tags.rowCount() == 1 && tags.text(tags.firstRow(), TagCol::Name) == QLatin1String(PlaceholderTagName))) {
        prompt.message(QStringLiteral("No records are set-up to export."));
        return;
    }
    // The range check stands before the first read of the chosen tag's cells.
    if (source.tagRow < tags.firstRow() || source.tagRow > tags.lastRow())
        return;
    const QString tagName = tags.text(source.tagRow, TagCol::Name).trimmed();
    if (prompt.yesNo(QStringLiteral("Create a records export file for the ") + tagName + QStringLiteral(" tag ?") + CR
                     + QStringLiteral("Note:  Hidden records will not be exported."))
        != ui::Answer::Yes)
        return;
    try {
        // The old work file goes before the rows are counted, so a tag with nothing to export does
        // not leave an earlier export lying under this path. A failed removal is thrown and shown
        // by the handler below.
        if (QFile::exists(workPath) && !QFile::remove(workPath))
            throw errors::Error(errors::err::FileAccess, QStringLiteral("Permission denied: ") + workPath);
        if (CountExportedRecords(source.records, tags.text(source.tagRow, TagCol::Ptr).toLongLong()) == 0) {
            prompt.message(QStringLiteral("No records are set-up for the selected tag."));
            return;
        }
        interchange::ExportWorkFile work(workPath);
        // All lines are built before the first one is added, so a text that cannot be written
        // throws before any line reaches the work file.
        for (const QString& line : BuildRecordsExportLines(source, producer))
            work.add(line);
        // Commit comes after the last line. The work object ends with the try block, so it is
        // already destroyed when the copy below reads the file.
        work.commit();
    } catch (const errors::Error& e) {
        prompt.error(QStringLiteral("Error in creating Record Export: ") + e.text());
        return;
    } catch (const std::exception& e) {
        prompt.error(QStringLiteral("Error in creating Record Export: ") + QString::fromUtf8(e.what()));
        return;
    }
    if (!CopyRecordsExportFile(workPath, QStringLiteral("Records Export"), host))
        prompt.message(QStringLiteral("Problem copying Record .tcl file to destination chosen."));
}

bool CopyRecordsExportFile(const QString& source, const QString& chooserCaption, const interchange::ExportCopyHost& host)
{
    interchange::ExportCopyTexts texts;
    // Only the text for a cancelled copy is replaced; the other members of ExportCopyTexts keep
    // their defaults.
    texts.cancelled = QStringLiteral("The Record file will not be copied !");
    return interchange::CopyExportFileToDestination(source, false, QStringLiteral("TCL"), chooserCaption, host, texts);
}

} // namespace velmora::records
