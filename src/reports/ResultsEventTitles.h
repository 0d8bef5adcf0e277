#pragma once

#include "common/GridArray.h"
#include "common/MeetServices.h"
#include "platform/ui/Prompt.h"

#include <QString>

namespace velmora::db {
class Database;
}

namespace velmora::reports {

// What the block titles read of the form besides its event list.
struct ResultsTitleOptions {
    int optColumn = 0;
    int optFormat = 0;
    QString eventLabel; // the report language's l_event
    bool labelled = true; // in event number and session order a title begins with eventLabel and the number
};

// The report blocks of the "Compiled" and "Masters / WMA" styles (and of "Results by heat" in a
// meet divided by team or by entry, unlabelled): for every ticked real row of
// EventList (the placeholder row counts as none), one block per scoring group of its event (age
// groups of a multi-age event, divisions in a meet whose divisions are set by team or by entry,
// otherwise the whole event), and for a mixed event split that way a women's, a men's and, for
// a relay, a mixed block. Each block is a copy of the row with its gender, ages, division, title
// (column 5) and order key (column 29), appended to ReportEventList after row BlockCount.
// TickedCount counts the ticked rows; its value is part of the keys of each row's blocks.
// Database failures reach the caller; rows added before stay.
void BuildResultsEventTitle(db::Database& meet, const common::GridArray& EventList, common::GridArray& ReportEventList,
                            int& TickedCount, bool ByTeamOrEntry, bool RetitleAll, int& BlockCount,
                            const ResultsTitleOptions& options, const common::MeetServices& services,
                            ui::Prompt& prompt);

} // namespace velmora::reports
