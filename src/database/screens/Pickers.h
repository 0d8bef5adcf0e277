#pragma once

#include "common/GridArray.h"
#include "database/MeetSession.h"

class QWidget;

namespace velmora::database {

// Fill the screen's combo `cboDivision` (`cboRegion`) with one item per row of the pick list:
// the abbreviation, two blanks and the name. Nothing is selected. False when the screen has
// no combo of that name.
bool FillDivisionCombo(QWidget* screen, const common::GridArray& list);
bool FillRegionCombo(QWidget* screen, const common::GridArray& list);

// Fill the screen's combo `cboTeam`: first "All Teams" (or "All Schools"), then every team by
// name, the abbreviation in a narrow column and the name in a wide one; the name column's
// item data (Qt::UserRole) is the team number ("0" for all). Nothing is selected. Engine errors reach the caller.
bool FillTeamCombo(QWidget* screen, MeetSession& session);

} // namespace velmora::database
