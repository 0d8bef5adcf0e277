#pragma once

#include "common/GridArray.h"

#include <QString>

#include <functional>

namespace velmora::database {
class MeetSession;
}
namespace velmora::report {
class ReportEngine;
}
namespace velmora::reports {
struct ReportPrintContext;
}

namespace velmora::labels {

// A stock of the label screen (index 0 to 10): its templates, work table and line width.
struct LabelStock {
    QString awardTemplate; // empty: entry cards only
    QString entryTemplate;
    QString table;
    int width = 55;
    bool dotMatrix = false;
};
const LabelStock& LabelStockOf(int index);

// The label screen's choices as a run reads them.
struct LabelChoices {
    QString labelType = QStringLiteral("A"); // "A" award labels, anything else entry cards
    int stock = 0;
    int awardType = 0; // -1 when no option is chosen
    int sortBy = 0;
    QString lowPlace = QStringLiteral("1");
    QString highPlace;
    QString lowRelayPlace = QStringLiteral("1");
    QString highRelayPlace;
    QString relayNames = QStringLiteral("4");
    QString blanks = QStringLiteral("10");
    bool includeEntryMark = true;
    bool useNT = false;
    qint64 teamNo = 0;
    int sessionRow = 1; // 1: all sessions
};

struct LabelRunContext {
    database::MeetSession& session;
    reports::ReportPrintContext& printing;
    report::ReportEngine& control;
    const common::GridArray& eventList;   // the event list, ticks in column 0
    const common::GridArray& sessionList; // row 1 all sessions, then day (0) and Sess_ptr (4)
    QString pdfFile;                      // when set, the labels go to this PDF file
    std::function<void(bool creating)> showCreating;
};

// The parameters row of a label run: the meet's heading without date or time, the title, no
// separate pages. False when the row cannot be written.
bool FillLabelReportParameters(database::MeetSession& session, reports::ReportPrintContext& printing,
                               const QString& title);

enum class LabelOutcome { Refused, TemplateMissing, ParametersFailed, NoData, Failed, Printed };

// Create Labels: checks the choices, writes one row per label or card of the ticked rounds
// (or the blank cards) into the stock's work table in one transaction and prints it with the
// stock's template.
LabelOutcome cmdCreateReport_Click(LabelRunContext& context, const LabelChoices& choices);

} // namespace velmora::labels
