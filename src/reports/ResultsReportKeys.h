#pragma once

#include "common/GridArray.h"
#include "common/MeetSettingsRecord.h"
#include "platform/db/Database.h"
#include "reports/ResultsReportForm.h"

#include <QString>

namespace velmora::reports {

// The four short codes of an event list row (columns of the form's event grid).
struct EventOrderCodes {
    QString kindOrder;
    QString sortKind;
    QString genderOrder;
    QString distance;
};
EventOrderCodes GetEventOrderCodes(const common::GridArray& list, int row, const QString& Trk_Field,
                                   const common::MeetSettingsRecord& settings);

// The text order key of a list row for meets without divisions and with divisions. `optFormat`
// is the form's order option (0 publication, 1 event number, 2 session; -1 none gives an empty key).
QString BuildEventOrderKey(const common::GridArray& list, int row, const QString& runningNumber, const QString& Trk_Field,
                           int multiEventNo, int optFormat, const common::MeetSettingsRecord& settings);
QString BuildDivisionEventOrderKey(const common::GridArray& list, int row, const QString& runningNumber,
                                   const QString& Trk_Field, int multiEventNo, int optFormat,
                                   const common::MeetSettingsRecord& settings);

// Fills ReportEventList (rows from 1, columns 0 to 29) from the chosen rows of the event grid,
// each with its key in column 29: the builder's own list of the "Results by heat" style. Other
// styles ask the form. Returns the number of rows.
int FillResultsByHeatEventList(db::Database& meet, const common::GridArray& eventGrid, common::GridArray& list,
                               bool divisionsByTeamOrEntry, int optFormat, const common::MeetSettingsRecord& settings);

// Sorts the rows of ReportEventList on column 29 as text, ascending; equal keys keep their order.
void SortReportEventList(common::GridArray& list);

} // namespace velmora::reports
