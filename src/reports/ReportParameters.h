#pragma once

#include "common/MeetSettingsRecord.h"
#include "common/SystemFormats.h"
#include "platform/db/Database.h"
#include "reports/LanguageLabels.h"
#include "reports/ReportPrinting.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>

namespace velmora::database {
class MeetSession;
}

namespace velmora::reports {

// The one row of the report database's `parameters` table, being edited: read when made (a new
// row when the table has none), changed field by field, stored by save(). Values are checked
// against the table's layout as they are set, so a bad field or an overlong text fails at once.
class ParametersRow {
public:
    explicit ParametersRow(db::Database& reportDatabase); // throws db::Error

    bool isNew() const { return m_isNew; }
    void set(const QString& field, const QVariant& value); // throws db::Error
    QVariant value(const QString& field) const;            // throws db::Error
    QString text(const QString& field) const { return value(field).toString(); }
    void save();                                           // throws db::Error

private:
    const db::FieldDef& fieldDef(const QString& field) const;

    db::Database& m_db;
    db::TableDef m_layout;
    bool m_isNew = false;
    QHash<QString, QVariant> m_values;  // by lower-case field name
    QHash<QString, QString> m_changed;  // lower-case name -> name as created
};

// What the common report header is made from: the meet settings as the open meet holds them,
// the paper size of the program settings and the page word of the main language.
struct ReportHeaderSettings {
    QString MeetDatabasePath; // empty when no meet is open
    common::MeetSettingsRecord Meet; // the record itself: its names, dates, title and team word
    QString AgeColumnCode; // GetAgeColumnCode
    int PaperSize = 0;
    QString PageLabel; // the page word; a null text reads l_Page of the main language
    QDateTime Now;     // the time stamped on the report; invalid means the current time
    common::SystemFormats Formats; // the system's date form for the date stamp
};

// The header of a printout of the open meet: the meet settings in memory, the system's formats
// and the paper of the program settings.
ReportHeaderSettings CurrentReportHeader(database::MeetSession& session, int paperSize);

// Lines per page of a report printed at a font size on a paper size; `current` comes back for a
// paper size the program does not know.
int ReportPageLength(int fontSize, int paperSize, int current);
// The time, date and page word printed in the header: code "B" time and date, "D" date only,
// "N" neither.
QString ReportDateStamp(const QString& code, const QDateTime& now, bool militaryTime, const QString& pageLabel,
                        const common::SystemFormats& formats);
// The three header lines (a single blank for a line that is not used).
struct HeaderLines {
    QString header_1;
    QString header_2;
    QString header_3;
};
HeaderLines ReportHeaderLines(const ReportHeaderSettings& settings);

// Fills the common part of the parameters row; the caller then sets its own fields and saves the
// row. False, with nothing shown, when any step failed (the caller says "Problem entering report
// parameters !").
bool FillReportParameters(ParametersRow& row, const QString& dateStampCode, int fontSize,
                          const ReportHeaderSettings& settings, const MainLanguageLabels& labels);

// The own fields of a one-column plain sheet (draft sheets, combined-event printouts, plain
// result lists) after FillReportParameters: its title, time and date in the header, no
// competitor ids, no relay names, one run of pages, team points shown. The caller saves the row.
void SetPlainSheetParameters(ParametersRow& row, const QString& title);

// A report of one listing table (the records, the time standards), as its screen prints it.
struct ListingReport {
    ReportRun run;            // the template, window title, sort table and PDF file
    QString title;            // the parameters row's report title
    bool missingDatabaseIsError = false; // the report database not open: an error, not a message
    bool numberedErrors = false;         // a failure shows "Error: <number>, <text>"
};

// Checks the template and the report database, fills the parameters row (date only, size 10, the
// title, no time, one run of pages), lets `fill` write the listing's lines and prints them.
// Nothing written: "No data for the report with selected criteria". True when printed.
bool PrintListingReport(report::ReportEngine& control, ReportPrintContext& printing,
                        const ReportHeaderSettings& header, const ListingReport& listing,
                        const std::function<int(db::Database& report)>& fill, ui::Prompt& prompt);

// The system's short date format, used wherever a report prints a date.
QString ShortDateText(const QDate& date, const common::SystemFormats& formats);

} // namespace velmora::reports
