#pragma once

#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/Prompt.h"
#include "reports/LanguageLabels.h"
#include "reports/ReportBusyForm.h"
#include "reports/ReportParameters.h"
#include "reports/ReportPrinting.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace velmora::reports {

// One entry of the combined-event tables' event lists.
struct CombinedTableEvent {
    QString text;     // "100 Meter", "80 Hurdles IAAF", "High Jump"...
    int distance = 0; // 0 for field events
    QString code;     // the event kind code
    QString ageClass = QStringLiteral(" "); // "MIDGET", "YOUTH" or a blank
};

// The women's list (26 entries) or the men's (28), with the language's meter word and the
// event-name table's names.
QList<CombinedTableEvent> CombinedTableEvents(bool men, const MainLanguageLabels& labels,
                                              const common::MeetServices& services);

// The start value read from its text (from its beginning, 0 when no number starts it), a whole
// number with halves to even; nothing when it is below 200 or above 1500.
std::optional<int> ReadStartPoints(const QString& text);

// A mark cut (never rounded) to hundredths: "10.85", "10.50", "12.00".
QString CutToHundredths(double value);

// One line of the reckoner: a mark and the points it earns.
struct CombinedTableRow {
    QString mark;
    QString points;
};

// Times of the track events: each row the highest points value, not above the start, whose
// cut time it is. The five values above the start only seed the comparison.
QList<CombinedTableRow> TrackTableRows(float a, float b, float c, int start, const QString& code,
                                       const common::MeetServices& services);
// Distances and heights, raised to the hundredth at or above the exact mark (jumps in
// centimetres in the tables); the throws O, P, Q and S to an even centimetre when `evenCentimetres`.
QList<CombinedTableRow> FieldTableRows(float a, float b, float c, int start, const QString& code, bool evenCentimetres);
// The midget hurdles: the fastest hundredth of each new lower points value, points from the
// time scaled by 1.13 (men) or 1.07 (women), the unscaled time shown.
QList<CombinedTableRow> MidgetHurdlesRows(float a, float b, float c, int start, bool men,
                                          const common::MeetServices& services);

// The mark right-aligned in 7 and the points in 6.
QString CombinedTableCell(const CombinedTableRow& row);

// One printed line of multitables: its page and six cells (a blank for none).
struct CombinedTableLine {
    int page = 1;
    std::array<QString, 6> cells;
};
// The rows six columns to a page, 57 lines to a full page; the last page spreads its rows
// evenly over the six columns, down each column first.
QList<CombinedTableLine> CombinedTablePages(const QList<CombinedTableRow>& rows);

struct MultiTablesInputs {
    bool men = false;
    int entry = 4;     // the index chosen in the sex's list; -1 none
    QString startText; // txtStartPoint
    const QList<CombinedTableEvent>* events = nullptr; // the sex's list
    const common::MeetSettingsRecord* settings = nullptr;
    db::Database* reports = nullptr;
    const common::MeetServices* services = nullptr;
    const MainLanguageLabels* labels = nullptr;
    ReportHeaderSettings header;
    ReportPrintContext* printing = nullptr;
    report::ReportEngine* control = nullptr;
    ui::Prompt* prompt = nullptr;
    ReportBusyForm* form = nullptr;
    QString pdfFile;
};

enum class MultiTablesOutcome { TemplateMissing, BadStart, NoChoice, NoTable, ParametersFailed, NoRows, Printed, PrintFailed, Failed };

// OK of the dialog: the table's marks into multitables and through zorvmultitables. The meet
// settings are only read: the midget and youth entries take their tables from a copy.
MultiTablesOutcome RunMultiTables(const MultiTablesInputs& in, int* rowCount = nullptr);

} // namespace velmora::reports
