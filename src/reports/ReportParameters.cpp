/*
 * Fills the `parameters` row that a report prints its headings from, and runs plain listing
 * reports. Meet settings are gathered into a ReportHeaderSettings, turned into header lines, date
 * stamp and page length, and set on a ParametersRow, which holds them in memory until save()
 * writes them. PrintListingReport puts the steps in order: template, parameters, the caller's
 * rows, then printing, stopping at the first step that fails.
 */
#include "reports/ReportParameters.h"

#include "common/DatesAndTimes.h"
#include "common/Names.h"
#include "database/MeetSession.h"
#include "reports/LanguageLabels.h"
#include "platform/errors/Error.h"
#include "platform/errors/WriteRefusal.h"
#include "platform/ui/Prompt.h"


namespace velmora::reports {

// Now and PageLabel are not set here; FillReportParameters uses the current time for an invalid
// Now and the l_Page label for a null PageLabel.
ReportHeaderSettings CurrentReportHeader(database::MeetSession& session, int paperSize)
{
    ReportHeaderSettings header;
    header.PaperSize = paperSize;
    header.MeetDatabasePath = session.MeetDatabasePath();
    header.Formats = session.services().formats();
    header.Meet = session.MeetSettings();
    header.AgeColumnCode = common::GetAgeColumnCode(header.Meet);
    return header;
}

using namespace Qt::StringLiterals;

namespace {

const QString parametersTable = u"parameters"_s;

QString blankIfEmpty(const QString& text) { return text.isEmpty() ? u" "_s : text; }

} // namespace

// Loads the stored row, or null for every field when the table is empty; save() then inserts
// instead of updating. Keys are lower-cased, so the case of a field name does not matter.
ParametersRow::ParametersRow(db::Database& reportDatabase)
    : m_db(reportDatabase)
    , m_layout(reportDatabase.table(parametersTable))
{
    const auto row = m_db.selectFirst(u"SELECT * FROM parameters"_s);
    m_isNew = !row.has_value();
    for (const db::FieldDef& field : m_layout.fields)
        m_values.insert(field.name.toLower(), row ? row->value(field.name) : QVariant());
}

// Both set() and value() look fields up here, so a misspelt name throws rather than reading as
// null or being lost at save().
const db::FieldDef& ParametersRow::fieldDef(const QString& field) const
{
    const db::FieldDef* def = m_layout.field(field);
    if (!def)
        throw db::Error(db::err::ItemNotFound, u"Item not found in this collection: %1"_s.arg(field));
    return *def;
}

// The checks come before the value is kept, so a refused text leaves the row as it was. Text that
// is too long throws and is not cut: a caller with free text has to shorten it first. Null passes
// unchecked.
void ParametersRow::set(const QString& field, const QVariant& value)
{
    const db::FieldDef& def = fieldDef(field);
    if (def.type == db::FieldType::Text && !value.isNull()) {
        const QString text = value.toString();
        // A text field with no size in the layout is held to 255 characters.
        const int size = def.size > 0 ? def.size : 255;
        if (text.size() > size)
            throw db::Error(db::err::FieldTooSmall,
                            u"The field '%1' is too small to accept the amount of data you attempted to add."_s
                                .arg(def.name));
        if (text.isEmpty() && !def.allowZeroLength)
            throw db::Error(db::err::ZeroLengthNotAllowed,
                            u"Field '%1' cannot be a zero-length string."_s.arg(def.name));
    }
    m_values.insert(def.name.toLower(), value);
    // Keyed by the lower-cased name, so a field set twice is written once, with its last value.
    m_changed.insert(def.name.toLower(), def.name);
}

QVariant ParametersRow::value(const QString& field) const { return m_values.value(fieldDef(field).name.toLower()); }

// Writes the fields set since the last save. The UPDATE has no WHERE clause and relies on the
// table holding a single row. If the write throws, the changes stay marked and a later save()
// tries them again.
void ParametersRow::save()
{
    // An insert happens even when no field was set.
    if (m_isNew) {
        db::NewRow row = m_db.addNew(parametersTable);
        for (const QString& name : std::as_const(m_changed))
            row.set(name, m_values.value(name.toLower()));
        row.update();
        m_isNew = false;
    } else if (!m_changed.isEmpty()) {
        // Field names come from the table's own layout, never from outside.
        QStringList assignments;
        QVariantList params;
        for (const QString& name : std::as_const(m_changed)) {
            assignments.append(name + u" = ?"_s);
            params.append(m_values.value(name.toLower()));
        }
        m_db.execute(u"UPDATE parameters SET "_s + assignments.join(u", "_s), params);
    }
    m_changed.clear();
}

// Scales the paper's base line count by the font size. An unknown paper size gives back `current`,
// while an unlisted font size gives 0.
int ReportPageLength(int fontSize, int paperSize, int current)
{
    int base = 0;
    switch (paperSize) {
    case 0: base = 60; break; // 8 1/2 x 11
    case 1: base = 78; break; // 8 1/2 x 14
    case 2: base = 64; break; // A4
    default: return current;
    }
    // Lines per page relative to 10-point type, in hundredths.
    int factor = 0;
    switch (fontSize) {
    case 8: factor = 109; break;
    case 9: factor = 106; break;
    case 10: factor = 102; break;
    case 11: factor = 99; break;
    case 12: factor = 88; break;
    default: factor = 0; break;
    }
    // Multiplying first keeps the hundredths in whole-number arithmetic: 10-point on paper 0 is
    // 102 * 60 / 100 = 61, where 102 / 100 * 60 would give 60.
    return factor * base / 100;
}

// Code "B" puts the time before the date, "N" leaves both out, and any other code gives the date
// alone. Missing parts leave their blanks behind at the front, which the final trim removes, so
// "N" yields just the page label.
QString ReportDateStamp(const QString& code, const QDateTime& now, bool militaryTime, const QString& pageLabel,
                        const common::SystemFormats& formats)
{
    QString timePart;
    if (code == u"B"_s) {
        const int hour = common::ClockHour(now.time().hour(), militaryTime);
        // AM or PM is taken from the 24-hour clock, not from `hour`, which ClockHour may have
        // converted.
        timePart = QString::number(hour) + u":"_s + QString::number(now.time().minute()).rightJustified(2, u'0')
            + u" "_s + (now.time().hour() >= 12 ? u"PM"_s : u"AM"_s);
    }
    const QString datePart = code == u"N"_s ? QString() : ShortDateText(now.date(), formats);
    return (timePart + u"  "_s + datePart + u"  "_s + pageLabel).trimmed();
}

// Lays the meet's names, location and dates out on three lines, each a single blank when unused or
// when no meet database is named. incl_meetdate decides where the dates go: 1 after Meet_name2, 2
// after the location, 0 leaves them to MeetTitle, used in place of Meet_name1.
HeaderLines ReportHeaderLines(const ReportHeaderSettings& s)
{
    HeaderLines lines{u" "_s, u" "_s, u" "_s};
    if (s.MeetDatabasePath.isEmpty())
        return lines;

    const bool name2Shown = !s.Meet.Meet_name2.trimmed().isEmpty() && !s.Meet.report_excludemeetname2;
    const bool locationShown = !s.Meet.report_excludelocation;
    const int dm = s.Meet.incl_meetdate;
    const QString dates = s.Meet.MeetDates;
    const auto withDates = [&](const QString& line, int when) { return dm == when ? line + u" - "_s + dates : line; };
    // Leaves the line alone when the location is excluded. A blank location prints the dates by
    // themselves whatever incl_meetdate says, which also avoids a line beginning with " - ".
    const auto locationLine = [&](QString& line) {
        if (!locationShown)
            return;
        line = withDates(s.Meet.Meet_location, 2);
        if (s.Meet.Meet_location.trimmed().isEmpty())
            line = dates;
    };

    if (s.Meet.report_excludemeetname && !(s.Meet.Meet_name2 + s.Meet.Meet_location).trimmed().isEmpty()) {
        if (!name2Shown) {
            locationLine(lines.header_1);
        } else {
            lines.header_1 = withDates(s.Meet.Meet_name2, 1);
            locationLine(lines.header_2);
        }
    } else {
        lines.header_1 = dm != 0 ? s.Meet.Meet_name1 : s.Meet.MeetTitle;
        if (!name2Shown) {
            locationLine(lines.header_2);
        } else {
            lines.header_2 = withDates(s.Meet.Meet_name2, 1);
            locationLine(lines.header_3);
        }
    }
    // ParametersRow::set() refuses an empty text in a field that does not allow one, so empty
    // lines become a blank.
    lines.header_1 = blankIfEmpty(lines.header_1);
    lines.header_2 = blankIfEmpty(lines.header_2);
    lines.header_3 = blankIfEmpty(lines.header_3);
    return lines;
}

// Fixed choices for a plain one-column sheet. The values are only set, so the caller still has to
// save the row; a title longer than its field throws.
void SetPlainSheetParameters(ParametersRow& row, const QString& title)
{
    row.set(u"rept_title"_s, title);
    row.set(u"num_columns"_s, 1);
    row.set(u"incl_datetime"_s, u"B"_s);
    row.set(u"id_comp_none"_s, u"N"_s);
    row.set(u"incl_rnames"_s, false);
    row.set(u"sep_pages"_s, false);
    row.set(u"linefor_results"_s, false);
    row.set(u"incl_teampoints"_s, true);
}

// Sets the fields without saving them. On false, those set before the error remain in `row`, so
// the caller must not save it.
bool FillReportParameters(ParametersRow& row, const QString& dateStampCode, int fontSize,
                          const ReportHeaderSettings& settings, const MainLanguageLabels& labels)
{
    try {
        const HeaderLines lines = ReportHeaderLines(settings);
        row.set(u"header_1"_s, lines.header_1);
        row.set(u"header_2"_s, lines.header_2);
        row.set(u"header_3"_s, lines.header_3);
        // Padding before the cut makes the text exactly 45 characters, whatever the length of the
        // name.
        row.set(u"meet_name"_s, blankIfEmpty((settings.Meet.Meet_name1 + QString(45, u' ')).left(45)));
        row.set(u"age_yr"_s, blankIfEmpty(settings.AgeColumnCode));
        row.set(u"incl_compno"_s, settings.Meet.use_compnumbers);
        row.set(u"lastname_first"_s, settings.Meet.Lastname_first);
        row.set(u"team_or_school"_s, settings.Meet.TeamWord == u"School"_s ? u"S"_s : u"T"_s);
        // For any other paper size the row keeps the page length it already had.
        if (settings.PaperSize >= 0 && settings.PaperSize <= 2)
            row.set(u"page_length"_s, ReportPageLength(fontSize, settings.PaperSize, 0));
        const QDateTime now = settings.Now.isValid() ? settings.Now : QDateTime::currentDateTime();
        // The test is for null, not empty: an empty but non-null PageLabel prints no label at all.
        row.set(u"date_stamp"_s,
                blankIfEmpty(ReportDateStamp(dateStampCode, now, settings.Meet.military_time,
                                             settings.PageLabel.isNull() ? labels.label(u"l_Page"_s)
                                                                         : settings.PageLabel,
                                             settings.Formats)));
        row.set(u"ath_perpagecnt"_s, 0);
        return true;
    } catch (const db::Error&) {
        return false;
    }
}

QString ShortDateText(const QDate& date, const common::SystemFormats& formats)
{
    // The system's short date in the order and with the separator learnt at start-up, always
    // with the full year and without leading zeros: at most ten characters, as report fields
    // allow.
    const QString sep = formats.dateSeparator.isEmpty() ? u"/"_s : formats.dateSeparator;
    const QString day = QString::number(date.day());
    const QString month = QString::number(date.month());
    const QString year = QString::number(date.year());
    // For 7 March, order 2 begins "7/3/" and the default "3/7/"; order 3 puts the year first.
    switch (formats.dateOrder) {
    case 2: return day + sep + month + sep + year;
    case 3: return year + sep + month + sep + day;
    default: return month + sep + day + sep + year;
    }
}

// `fill` writes the listing's rows and returns their number. False means that nothing was printed;
// errors thrown while filling are shown through the prompt.
bool PrintListingReport(report::ReportEngine& control, ReportPrintContext& printing,
                        const ReportHeaderSettings& header, const ListingReport& listing,
                        const std::function<int(db::Database& report)>& fill, ui::Prompt& prompt)
{
    if (!ReportTemplateFound(listing.run.templateName, prompt)) {
        return false;
    }
    db::Database* report = printing.ReportDatabase;
    if (!report || !report->isOpen()) {
        const QString problem = QStringLiteral("Problem entering report parameters !");
        listing.missingDatabaseIsError ? prompt.error(problem) : prompt.message(problem);
        return false;
    }
    try {
        {
            // The parameters are saved before `fill` runs, and this function does not restore them
            // when there turns out to be no data.
            ParametersRow row(*report);
            if (!FillReportParameters(row, QStringLiteral("D"), 10, header, printing.Labels)) {
                prompt.message(QStringLiteral("Problem entering report parameters !"));
                return false;
            }
            // Cut here because set() throws on a title that is too long for its field.
            row.set(QStringLiteral("rept_title"), listing.title.left(90));
            row.set(QStringLiteral("incl_datetime"), QStringLiteral("N"));
            row.set(QStringLiteral("sep_pages"), false);
            row.save();
        }
        if (fill(*report) == 0) {
            prompt.message(QStringLiteral("No data for the report with selected criteria"));
            return false;
        }
    } catch (const std::exception& failure) {
        prompt.error(QStringLiteral("Error: ")
                     + (listing.numberedErrors ? errors::numberedFailureOfCommand(listing.run.windowTitle, failure)
                                               : errors::failureOfCommand(listing.run.windowTitle, failure)));
        return false;
    }
    // Outside the try block, so an exception from printing goes on to the caller.
    return PrintReport(control, printing, listing.run, prompt);
}

} // namespace velmora::reports
