// Typed fields of the division, sub-event and session dialogs: numbers, distances, lanes and
// session numbers and start times.
#include "FuzzSupport.h"

#include "setup/Divisions.h"
#include "common/DatesAndTimes.h"
#include "setup/SessionEditor.h"
#include "setup/SessionSchedule.h"
#include "setup/SubEvents.h"

using namespace velmora;

// The dialog checks all get the same text, and what they accept is read again and held against the
// range of the field. The option bits pick the surroundings: 0 a custom distance, 1 the sub-event
// kind, 2 lanes from the text, 3 the military clock, 4 the flag for turning the time into seconds,
// 5 one line or 200.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Input in = fuzz::split(data, size);
    const QString& text = in.text;
    fuzz::check(setup::FieldNumber(text) >= 0, text, "a field's number is never negative");

    // The same text as low and high age: accepted only as an age from 0 to 109.
    static const common::GridArray noRows;
    const setup::DivisionFields fields{QStringLiteral("AB"), QStringLiteral("Open"), text, text,
                                       QStringLiteral("Y"),  QStringLiteral("Y"),    text.left(2)};
    // Only the upper end is tested, as the check above has already ruled out a negative number.
    if (setup::CheckDivisionFields(fields, true, noRows, 1).passed())
        fuzz::check(setup::FieldNumber(text) <= 109, text, "an accepted age is 0 to 109");

    setup::SubEventEntry entry;
    entry.distanceOption = in.option(0) ? 17 : 8;
    entry.customDistance = text;
    entry.kind = in.option(1) ? 3 : 2;
    entry.lanes = in.option(2) ? text : QStringLiteral("8");
    if (setup::CheckSubEventEntry(entry).passed()) {
        if (entry.distanceOption == 17) {
            bool whole = false;
            // Read as 64 bits, since for kind 3 no upper limit is asked: 40000 may pass there, but
            // must not for kind 2.
            const qint64 distance = text.trimmed().toLongLong(&whole);
            fuzz::check(whole && distance >= 1 && (entry.kind == 3 || distance <= 32767), text,
                        "an accepted custom distance is a whole number the field holds");
        }
        // Blank lanes may be accepted too, and hold no number to test.
        if (in.option(2) && !text.trimmed().isEmpty()) {
            bool number = false;
            const int lanes = text.trimmed().toInt(&number);
            fuzz::check(number && lanes >= 1 && lanes <= 160, text, "accepted lanes are 1 to 160");
        }
    }

    const setup::SessionNumber session = setup::SplitSessionNumber(text);
    if (session.valid)
        fuzz::check(session.number >= 0 && session.number <= 32767 && session.letter.size() == 1, text,
                    "a valid session number is an Integer with one letter or a blank");
    const bool military = in.option(3);
    if (setup::CheckSessionTimeBox(text, military).passed()) {
        const int seconds = common::TimeOfDayToSeconds(text, !in.option(4));
        fuzz::check(seconds >= 0 && seconds < 86400, text, "an accepted start time is a time of one day");
    }

    // The schedule's typed start times, alternate numbering starts and typed characters.
    const setup::ScheduleStartTime start = setup::ReadScheduleStartTime(text, military);
    if (start.valid)
        fuzz::check(start.hours >= 0 && start.hours <= (military ? 23 : 12) && start.minutes >= 0 && start.minutes <= 59,
                    text, "an accepted schedule time is a time of the meet's clock");
    const int lines = in.option(5) ? 1 : 200;
    const int first = setup::AutoNumberStart(text, lines);
    // A start of 0 passes as it is. Otherwise the last number counts: with 200 lines a start of
    // 9800 ends at 9800 + 199 = 9999, and 9801 would go past it.
    fuzz::check(first == 0 || (first >= 1 && first + lines - 1 <= 9999), text,
                "alternate numbering never goes past 9999");
    // Each character is filtered by itself; a null result or a backspace passes besides digits and
    // the colon.
    for (const QChar c : text) {
        const QChar kept = setup::FilterScheduleKey(setup::SessionScheduleColumn::Start, c);
        fuzz::check(kept.isNull() || kept == QLatin1Char('\b') || kept == QLatin1Char(':') || (kept >= QLatin1Char('0') && kept <= QLatin1Char('9')),
                    text, "a start time takes digits and colons only");
    }
    return 0;
}
