#pragma once

#include "common/GridArray.h"
#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"
#include "reports/LanguageLabels.h"
#include "reports/ReportParameters.h"

#include <QString>

namespace velmora::reports {

// The event a list's lines belong to.
struct PlainListEvent {
    qint64 eventPtr = 0;
    QString eventTitle;
    QString eventNumText;
};

// The parameters row of a one-column plain list: the header of the meet, `title`, time and date,
// one column. "Problem entering report parameters !" and false when the header fails.
bool WriteListParameters(db::Database& reports, const QString& title, const ReportHeaderSettings& header,
                         const MainLanguageLabels& labels, ui::Prompt& prompt);

// A cross-country or road-race finish list as plain text: fills the parameters row (title, one
// column, time and date), then writes the column heading, its underline and one numbered line per
// finisher of `finishers` (rows from 1: 1 chute, 2 competitor number, 3 time, 4 name, 5 a short
// mark after the name, 6 team, 9 a count for the short list, 12 points). The full layout leaves
// out rows whose competitor number reads 0; the short one (place and time) rows whose column 9
// reads 0. "Problem entering report parameters !" and nothing written when the header fails.
void WriteResultsParameters(db::Database& reports, const common::GridArray& finishers, const QString& title,
                            const PlainListEvent& event, bool fullLayout, bool chuteColumn,
                            const ReportHeaderSettings& header, const MainLanguageLabels& labels, ui::Prompt& prompt);

// A chute's finish order as plain text: the parameters row, then the heading, its underline and
// one numbered line per row of `ranks` (rows from 1: 1 competitor number, 2 name, 3 team) whose
// competitor number is not 0. False when the parameters row could not be written (told).
bool WriteRankList(db::Database& reports, const common::GridArray& ranks, const QString& title,
                   const PlainListEvent& event, const ReportHeaderSettings& header, const MainLanguageLabels& labels,
                   ui::Prompt& prompt);

// The score table of a combined event as plain text: a heading with one column per sub-event
// (`subEvents` rows 1 to n, column 2 the short title), then per athlete of `results` (rows from 1,
// columns as the combined-event scoring fills them, the athlete's fields from `baseColumn`) marks,
// points, optionally age-graded marks and percentages, running totals and a dashed line. Eight or
// more sub-events print 132 wide, six or seven 96, fewer 79. Errors are thrown to the caller.
bool RenderScoredResultText(db::Database& reports, const common::GridArray& results, const common::GridArray& subEvents,
                            int subEventCount, const QString& eventTitle, qint64 eventPtr, int baseColumn,
                            const common::MeetServices& services, const MainLanguageLabels& labels);

} // namespace velmora::reports
