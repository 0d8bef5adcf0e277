// Answers of the online-entry service: outside input read before anything is imported or
// linked. The first byte picks the call whose answer the rest is read as. What an accepted answer
// yields always fits the meet's link fields.
#include "interchange/online/OnlineEnvelopes.h"

#include "FuzzCheck.h"

#include <QByteArray>

#include <cstdint>

using namespace velmora::interchange::online;
using velmora::fuzz::check;

namespace {

// Takes the first byte as the choice of a reader and the remaining bytes as the answer it is
// given. Whichever reader runs, its result goes through checkFailure, which ties ok() to an empty
// failure text in both directions. The first four cases then check what their own answer holds,
// while the default case stops there.
void checkFailure(const ServiceAnswer& answer)
{
    check(answer.ok() == answer.failure.isEmpty(), "a refused answer says why, an accepted one says nothing");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Without a first byte there is no choice to read, and size - 1 would wrap around.
    if (size == 0)
        return 0;
    // A one-byte input leaves this empty, so the readers also meet an answer with no content.
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    // A first byte of 7 gives 7 % 5 = 2, the meet entries; 4 and 9 both land in default.
    switch (data[0] % 5) {
    case 0: {
        const LogInAnswer answer = ReadLogInAnswer(bytes);
        checkFailure(answer);
        check(!answer.ok() || !answer.token.isEmpty(), "an accepted log-in has a token");
        break;
    }
    case 1: {
        const ManagedMeetsAnswer answer = ReadManagedMeetsAnswer(bytes);
        checkFailure(answer);
        check(answer.ok() || answer.meets.isEmpty(), "a refused list has no meets");
        for (const ManagedMeet& meet : answer.meets) {
            check(meet.handle > 0, "every meet has a handle");
            check(meet.unpublishedHandle >= 0, "no unpublished handle is negative");
            check(meet.sport.size() <= 10, "every sport fits the link's field");
            check(meet.needsDivisions == 0 || meet.needsDivisions == 1, "the divisions flag is 0 or 1");
            check(!meet.name.isEmpty(), "every meet has a name");
        }
        break;
    }
    case 2: {
        const MeetEntriesAnswer answer = ReadMeetEntriesAnswer(bytes);
        checkFailure(answer);
        check(answer.ok() || answer.entries.isEmpty(), "refused entries are empty");
        break;
    }
    case 3: {
        const UploadAnswer answer = ReadUploadMeetEventsAnswer(bytes);
        checkFailure(answer);
        // Zero passes for the unpublished handle but not for the meet's own.
        check(!answer.ok() || (answer.meetHandle > 0 && answer.unpublishedHandle >= 0), "a made meet has handles");
        break;
    }
    default:
        checkFailure(ReadUploadResultsAnswer(bytes));
        break;
    }
    return 0;
}
