#pragma once

#include "common/GridArray.h"
#include "common/MeetServices.h"

#include <QString>

namespace velmora::db {
class Database;
}

namespace velmora::reports {

// The filters of the results report form's event list.
struct ResultsListFilters {
    int optSex = 3;        // 1 Female, 2 Male, 3 Both
    int optRnds = 0;       // 0 All Rounds, 1 Prelims Only, 2 Finals Only, 3 Round 1 Only
    QString lowAge;        // as typed; blank is 0
    QString highAge;       // as typed; blank or 0 is 109
    qint64 sessionPtr = 0; // 0: every session
    // With one session, each round takes its session item's report type (column 4 "Heats" for
    // "H"); otherwise every round reads as a performance list.
    bool itemFormats = false;
};

// The event rounds the results report offers (rows from 1, the columns of
// common::EventListColumn, every row unticked, entries and heats counted): with every session
// one row per round of each event in event-number and round order (a combined event by its own
// rounds); with one session its items in schedule order, a combined event's sub-event as its
// one round. An event passes the age filter only when its whole range lies inside the boxes'
// range; a low age above the high age filters nothing. With nothing to list, the one
// placeholder row "No events match filter criteria" (event pointer "0"). Database failures reach
// the caller.
void FillResultsEventList(db::Database& meet, const common::MeetServices& services, const ResultsListFilters& filters,
                          common::GridArray& EventList);

} // namespace velmora::reports
