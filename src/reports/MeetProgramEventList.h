#pragma once

#include "common/GridArray.h"
#include "common/MeetServices.h"

#include <QString>

namespace velmora::db {
class Database;
}

namespace velmora::reports {

// The filters of the meet-program form's event list.
struct MeetProgramListFilters {
    enum Gender { Female = 1, Male = 2, Both = 3 };
    enum Rounds { AllRounds = 0, PrelimsOnly = 1, FinalsOnly = 2, Round1Only = 3 };
    int gender = Both;
    // The Event_gender the list is narrowed to: "F", "M", or empty for both.
    QString genderLetter() const
    {
        return gender == Female ? QStringLiteral("F") : gender == Male ? QStringLiteral("M") : QString();
    }
    QString lowAge;  // as typed; blank is 0
    QString highAge; // as typed; blank or 0 is 109
    int rounds = AllRounds;
    qint64 sessionPtr = 0; // 0: every session ("All")
};

// The event rounds a report kind (M, P, F, L, T) can be made for, as the form's event list
// (rows from 1, the columns of common::EventListColumn, every row unticked): with every session
// in event order, with one session in its schedule order. With nothing to list, the one
// placeholder row "No events match filter criteria" (event pointer "0"). Database failures
// reach the caller.
void FillMeetProgEventList(db::Database& meet, const common::MeetServices& services, const QString& kind,
                           const MeetProgramListFilters& filters, common::GridArray& list);

// The one row of a list with nothing to offer: "No events match filter criteria", event pointer
// "0", no heats, unticked.
void WriteNoEventsRow(common::GridArray& list);

} // namespace velmora::reports
