#pragma once

#include "run/RunEventList.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace velmora::database {
class MeetSession;
}
namespace velmora::reports {
struct ReportPrintContext;
}

namespace velmora::run {

// The rounds of the meet that have their results: those the run screen's event list shows done
// or scored (a combined event's sub-events among them). Database failures reach the caller.
std::vector<EventRoundKey> RoundsWithResults(database::MeetSession& session);

// A round's results page for the live site as F12 sends it (with a race's type letter "C" or
// "R", the team-score page F10 sends): the round read from the meet without touching its lock,
// listed as the run screen's List lists it for the web with the run screen's results
// preferences. A race is listed with the team places its Score gives, decided for the page
// alone, so its pages are those F12 and F10 send. Nothing when the round lists nothing; `why`
// then says what the list said. The list asks nothing: entries without a result are listed as
// they stand, as Score Event lists them.
std::optional<QStringList> RoundResultsPageLines(database::MeetSession& session, reports::ReportPrintContext& printing,
                                                 const EventRoundKey& key, const QString& scoreLetter,
                                                 int refreshSeconds, bool pictureLinks, QString* why = nullptr);

} // namespace velmora::run
