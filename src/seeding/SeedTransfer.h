#pragma once

#include <QString>

#include <optional>

namespace velmora::database {
class MeetSession;
}

namespace velmora::seeding {

// The answers of the Copy entries / Combine results dialog. They are read only when accept is true.
struct SeedTransferAnswers {
    bool accept = false;
    int copyType = 0;       // 0: copy and delete from the source; 1: copy and leave the source
    bool inclSeeds = true;  // false when the user accepted events that do not match
    qint64 sourceEvtPtr = 0;
    qint64 targetEvtPtr = 0;
};

// The OK button of the dialog: kind "T" copies entries, "C" combines results. Runs the tests in
// their order; a refusal shows its message and leaves accept false. Reads the Event table only,
// but for the lock of an event whose holder is gone, which is freed. answers.copyType is the method
// chosen.
void CheckSeedTransfer(database::MeetSession& session, const QString& formType, const QString& sourceText,
                       const QString& targetText, SeedTransferAnswers& answers);

// In multi-user mode, the name of another user holding the event's lock; nothing when it is free
// or held by this user. A holder who is gone gives up the lock first; of one the presence file
// cannot tell about, the user is told so.
std::optional<QString> EventLockedByOther(database::MeetSession& session, qint64 eventPtr);

} // namespace velmora::seeding
