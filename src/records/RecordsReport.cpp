/*
 * Turns the rows of the records grid into a table of report lines and has it printed. The print
 * routine passes a callback to the listing routine; the callback empties recordsrept, filters the
 * grid and writes one line for each row it keeps. The wanted order is carried by sort_field, a
 * text key built mostly from zero-padded parts, so the grid itself is never sorted here.
 */
#include "records/RecordsReport.h"

#include "common/Names.h"
#include "common/TextHelpers.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"
#include "records/RecordsGrid.h"
#include "reports/ReportParameters.h"
#include "reports/ReportPrinting.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace velmora::records {

namespace Col = RecordColumn;

namespace {

// Three digits make ages compared as text fall in number order: 9 gives 009, which comes before
// 012 and 109.
QString three(int value)
{
    return common::PadLeft(QString::number(value), 3, QStringLiteral("0"));
}

// An empty name goes out as one blank. The case style wins over capitals when both settings are
// on.
QString holderText(const QString& text, const common::MeetSettingsRecord& settings)
{
    QString name = text.trimmed();
    if (name.isEmpty())
        return QStringLiteral(" ");
    if (settings.Punct_recholders)
        return common::CaseName(name, true, false);
    if (settings.ucase_recholders)
        return name.toUpper();
    return name;
}

} // namespace

QString RecordDateText(int year, int month, int day, const common::SystemFormats& formats)
{
    // The full date is counted from 1 January: year 2023, month 2, day 30 goes to 1 February and
    // then 29 days on, to 2 March. The zero parts are dealt with first, because a month or day of
    // 0 would count backwards.
    if (year == 0)
        return QStringLiteral(" ");
    if (month == 0)
        return QString::number(year);
    if (day == 0)
        return QString::number(month) + formats.dateSeparator + QString::number(year);
    // A day past the end of its month carries into the next one (the 30th of February is the
    // 1st or 2nd of March).
    const QDate date = QDate(year, 1, 1).addMonths(month - 1).addDays(day - 1);
    if (!date.isValid())
        return QString::number(month) + formats.dateSeparator + QString::number(year);
    return reports::ShortDateText(date, formats);
}

int FillRecordsReport(db::Database& report, const common::GridArray& records, const RecordsReportOptions& options,
                      const common::MeetSettingsRecord& settings, const common::SystemFormats& formats,
                      const QString& eventWord)
{
    const int lowAge = WholeNumberOf(options.lowAge);
    int highAge = WholeNumberOf(options.highAge);
    // An upper age of 0 means no limit and becomes 109. With the range 0 to 109 the age test is
    // off.
    if (highAge == 0)
        highAge = 109;
    const bool ageTest = lowAge > 0 || highAge < 109;
    db::Transaction transaction(report);
    report.execute(QStringLiteral("DELETE FROM recordsrept"));
    int written = 0;
    int sequence = 1;
    // Taken from the first grid row, so the sequence stays at 1 until a written row has another
    // event.
    QString previousEvent = records.rowCount() > 0 ? records.text(records.firstRow(), Col::EventPtr) : QString();
    for (int r = records.firstRow(); r <= records.lastRow() && records.rowCount() > 0; ++r) {
        if ((records.text(r, Col::Holder) + records.text(r, Col::Mark)).trimmed().isEmpty())
            continue;
        if (records.boolean(r, Col::Hide))
            continue;
        const QString sex = records.text(r, Col::Gender);
        if (options.sex == RecordsReportSex::Female && sex != QLatin1String("F"))
            continue;
        if (options.sex == RecordsReportSex::Male && sex != QLatin1String("M"))
            continue;
        if (options.selectedOnly && records.text(r, Col::TagPtr).toLongLong() != options.selectedTag)
            continue;
        const int low = WholeNumberOf(records.text(r, Col::LowAge));
        const int high = WholeNumberOf(records.text(r, Col::HighAge));
        // A record's age group has to contain the whole range asked for: with 13 to 14, a group
        // 11-14 stays and 13-13 is dropped.
        if (ageTest && (low > lowAge || high < highAge))
            continue;

        db::NewRow line = report.addNew(QStringLiteral("recordsrept"));
        ++written;
        const QString numberLetter = records.text(r, Col::Number);
        line.set(QStringLiteral("tag_name"), records.text(r, Col::TagName).left(12));
        line.set(QStringLiteral("event_numltr"),
                 options.sort == RecordsReportSort::ByEvent ? numberLetter.left(4) : QStringLiteral(" "));
        // A single tag's list shows the title alone. Otherwise the event word and number go before
        // it, and the text is padded or cut to exactly 50 characters.
        if (options.selectedOnly)
            line.set(QStringLiteral("event_name"), records.text(r, Col::Title).left(50));
        else
            line.set(QStringLiteral("event_name"), (eventWord + QLatin1Char(' ') + numberLetter + QStringLiteral("  ")
                                                    + records.text(r, Col::Title))
                                                       .leftJustified(50, QLatin1Char(' '), true));
        line.set(QStringLiteral("Record_date"),
                 RecordDateText(WholeNumberOf(records.text(r, Col::Year)), WholeNumberOf(records.text(r, Col::Month)),
                                WholeNumberOf(records.text(r, Col::Day)), formats)
                     .left(12));
        line.set(QStringLiteral("Record_Holder"), holderText(records.text(r, Col::Holder), settings).left(39));
        line.set(QStringLiteral("Record_Holderteam"), holderText(records.text(r, Col::Team), settings).left(24));
        const QString relayNames = records.text(r, Col::RelayNames).left(50);
        if (!relayNames.isEmpty())
            line.set(QStringLiteral("Relay_Names"), relayNames);
        const QString mark = records.text(r, Col::Mark).left(11);
        if (!mark.isEmpty())
            line.set(QStringLiteral("Record_Time"), mark);

        // The upper age leads, so groups sort from young to old: 0-10 gives 010000, 11-12 gives
        // 012011 and 0-109 gives 109000.
        const QString ages = three(high) + three(low);
        const QString rest = records.text(r, Col::IndRel) + records.text(r, Col::Kind)
            + common::PadLeft(records.text(r, Col::Distance), 5, QStringLiteral("0"));
        QString key;
        if (options.sort == RecordsReportSort::ByEvent) {
            // The sequence keeps the grid's own order of events, rising when the event pointer
            // changes. Sequence 3, sex F and ages 11-12 give the key 0003F012011.
            if (records.text(r, Col::EventPtr) != previousEvent) {
                ++sequence;
                previousEvent = records.text(r, Col::EventPtr);
            }
            key = common::PadLeft(QString::number(sequence), 4, QStringLiteral("0")) + sex + ages;
        } else if (settings.Meet_meettype == 2) {
            key = sex + records.text(r, Col::DivisionNo) + ages + rest;
        } else if (settings.Meet_class == 6) {
            // The individual or relay code leads here, which separates the two before sex and age
            // are compared.
            key = records.text(r, Col::IndRel) + sex + ages + records.text(r, Col::Kind)
                + common::PadLeft(records.text(r, Col::Distance), 5, QStringLiteral("0"));
        } else {
            key = sex + ages + rest;
        }
        line.set(QStringLiteral("sort_field"), key.left(89));
        line.update();
    }
    transaction.commit();
    return written;
}

bool PrintRecordsReport(report::ReportEngine& control, reports::ReportPrintContext& printing,
                        const reports::ReportHeaderSettings& header, const common::GridArray& records,
                        const RecordsReportOptions& options, const QString& pdfFile, ui::Prompt& prompt)
{
    reports::ListingReport listing;
    listing.run.templateName = options.selectedOnly ? QStringLiteral("zorvrecordsonetag") : QStringLiteral("zorvrecords");
    listing.run.windowTitle = QStringLiteral("Records Report");
    listing.run.sortTable = QStringLiteral("recordsrept");
    listing.run.pdfFile = pdfFile;
    listing.title = printing.Labels.label(QStringLiteral("l_Records"));
    return reports::PrintListingReport(
        control, printing, header, listing,
        [&](db::Database& report) {
            // The callback holds references to the arguments, so it has to run before
            // PrintRecordsReport returns.
            return FillRecordsReport(report, records, options, header.Meet, header.Formats,
                                     printing.Labels.label(QStringLiteral("l_event")));
        },
        prompt);
}

} // namespace velmora::records
