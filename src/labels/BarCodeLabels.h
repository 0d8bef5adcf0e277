#pragma once

#include "common/GridArray.h"
#include "labels/LabelDeclarations.h"

#include <QHash>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QVariantList>

#include <vector>

namespace velmora::common {
struct MeetSettingsRecord;
}

namespace velmora::labels {

// The running events of the bar-code screen: one-round individual track events of 1000 or
// more (or of kind "C"), by gender (1 female, 2 male, 3 both) and age range, in event-number
// order; the placeholder row "No eligible running events found" when none qualifies.
struct RunningEventQuery {
    QString sql;
    QVariantList values;
};
RunningEventQuery RunningEventsQuery(int sex, const QString& lowAge, const QString& highAge);
void LoadRunningEvents(db::Database& meet, const common::MeetServices& services, int sex, const QString& lowAge,
                       const QString& highAge, common::GridArray& list);

// The methods and sort orders of the bar-code screen, by option index.
enum BarCodeMethod { UseEventsAbove = 0, AthleteRoster = 1, TeamNumbers = 2, TestPage = 3 };
enum BarCodeSort { BarCodeByCompetitor = 0, BarCodeByName = 1, BarCodeByTeam = 2 };

// One label: the competitor number, the name line, the team text and the sort key.
struct BarCodeLabel {
    QString number, name, team, key;
    qint64 athNo = 0;
};

// The label row of an athlete (none without a competitor number). The team may be missing.
// A team without an abbreviation reads it as blank.
void GetBarCodeLabelData(std::vector<BarCodeLabel>& labels, const db::Row* team, const db::Row& athlete, int sortBy,
                         const common::MeetSettingsRecord& settings);

// The bar code of the stocks: Code 39, which carries digits and dots. The control's settings of
// the old stocks become the bar height in 1/40 inch (17 on laser sheets, 18 on 1" x 3.5", 15 on
// 1" x 4") and the wide-to-narrow ratio 3.0 of Code 39's bars, zint's own.
constexpr int BarCodeSymbology = 8; // zint's Code 39
struct BarCodeStock {
    int columns = 3, rows = 10;
    bool dotMatrix = false;
    int barHeight = 17;     // 1/40 inch
    double ratio = 3.0;     // wide to narrow bars
    int pageWidthTwips = 0; // dot matrix: the label is the page
};
BarCodeStock BarCodeStockOf(int index);
// The picture of a label in twips: the bars above their caption.
QSize BarCodePictureTwips(const BarCodeStock& stock);

// The value the bar code carries: the last `digits` characters of zeroes and the number, or of
// dots, the number and one trailing dot. Empty when the number does not fit: cut, it would scan
// as another athlete's.
QString BarCodeValue(const QString& number, int digits, bool leadingZeroes);

// Where each label of a page goes (top left of its picture, twips from the printable area's
// corner), row by row from the top, each row from the left.
std::vector<QPoint> BarCodeCells(const BarCodeStock& stock, QSize page, QSize printable, QSize picture, int topOffset);

struct BarCodeChoices {
    int method = UseEventsAbove;
    int stock = 0;
    int sortBy = BarCodeByCompetitor;
    int sex = 3;
    QString lowAge, highAge;
    qint64 teamNo = 0;
    QString compLow = QStringLiteral("0"), compHigh = QStringLiteral("1");
    QString digits = QStringLiteral("0");
    bool leadingZeroes = true;
    QString topOffset = QStringLiteral("0");
};

enum class BarCodeOutcome { Refused, NoLabels, Failed, Printed };

struct BarCodeContext {
    database::MeetSession& session;
    reports::ReportPrintContext& printing;
    report::ReportEngine& control;
    const common::GridArray& eventList;
    QString pdfFile; // when set, the labels go to this PDF file instead of the label printer
};

// The labels a run would print, gathered by its method and sorted; athletes whose numbers do not
// fit the digits are left out and named in `unfit`.
std::vector<BarCodeLabel> GatherBarCodeLabels(db::Database& meet, const common::MeetSettingsRecord& settings,
                                              const BarCodeChoices& choices, const common::GridArray& eventList,
                                              QStringList& unfit);

// Create Labels: gathers and sorts the labels and prints one bar code with its caption per label
// cell, as every printout prints: to the label printer, else into the preview (and from there to
// any printer or a PDF file).
BarCodeOutcome PrintBarCodeLabels(BarCodeContext& context, const BarCodeChoices& choices);

} // namespace velmora::labels
