#pragma once

#include <QtGlobal>

namespace velmora::common {
class AgeGradeTables;
}

namespace velmora::database {
class MeetSession;
}

namespace velmora::run {

// Combines the first-round results of one event into another of the same kind (both with their
// first round done, as the Combine Results dialog checked): the source's rows of that round join
// the target's round in heats numbered after the target's own, with their results, winds,
// attempts and relay legs; with copy type 0 they move (the source loses them), with any other
// type they are copied. Both events' locks are taken for it; one transaction writes it all, so
// a refusal or failure (reported) leaves both events as they were. Then the target's round is
// placed with its age grades and combined points computed again. True when combined.
bool CombineResults(database::MeetSession& session, qint64 sourceEvtPtr, qint64 targetEvtPtr, int copyType,
                    common::AgeGradeTables* ageGrades);

} // namespace velmora::run
