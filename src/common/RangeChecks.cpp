/*
 * Asks the user about a typed time or mark that lies outside what its event makes plausible, and
 * returns true when it may stand. Both checks first let pass what the settings exempt, then look
 * up a limit in a fixed table, by distance for times and by event code for marks. Only a value
 * beyond the limit reaches the prompt through askToAccept; where no limit is found the value is
 * accepted.
 */
#include "common/RangeChecks.h"

#include "common/Decimal.h"
#include "common/EventCodes.h"
#include "platform/ui/Prompt.h"

namespace velmora::common {

namespace {

// Limits are in seconds and both belong to the band. The texts are what the prompt shows and are
// not derived from the numbers, so a changed limit needs its text changed too.
struct TimeBand {
    int fromMetres;
    Decimal lowest;
    Decimal highest;
    const char* lowestText;
    const char* highestText;
};

// Sorted by distance; each band reaches up to the next one's start.
const TimeBand TimeBands[] = {
    {1, Decimal(35, 1), Decimal::fromInt(25), "3.50", "25.00"},
    {60, Decimal::fromInt(5), Decimal::fromInt(45), "5.00", "45.00"},
    {90, Decimal::fromInt(7), Decimal::fromInt(120), "7 seconds", "2:00.00"},
    {120, Decimal::fromInt(10), Decimal::fromInt(150), "10 seconds", "2:30.00"},
    {250, Decimal::fromInt(20), Decimal::fromInt(180), "20 seconds", "3 minutes"},
    {450, Decimal::fromInt(50), Decimal::fromInt(360), "50 seconds", "6 minutes"},
    {900, Decimal::fromInt(90), Decimal::fromInt(720), "1:30.00", "12 minutes"},
    {1400, Decimal::fromInt(120), Decimal::fromInt(1440), "2:00.00", "24 minutes"},
    {2000, Decimal::fromInt(180), Decimal::fromInt(2400), "3:00.00", "40 minutes"},
    {3000, Decimal::fromInt(360), Decimal::fromInt(3600), "6 minutes", "60 minutes"},
    {4000, Decimal::fromInt(480), Decimal::fromInt(5400), "8 minutes", "1 hr 30 minutes"},
    {5000, Decimal::fromInt(600), Decimal::fromInt(7200), "10 minutes", "2 hours"},
    {6000, Decimal::fromInt(780), Decimal::fromInt(10800), "13 minutes", "3 hours"},
    {10000, Decimal::fromInt(1320), Decimal::fromInt(36000), "22 minutes", "10 hours"},
    {20000, Decimal::fromInt(2880), Decimal::fromInt(36000), "48 minutes", "10 hours"},
    {30000, Decimal::fromInt(4800), Decimal::fromInt(93600), "1 hr 20 minutes", "26 hours"},
};

// The limit twice over, in metres and in inches, each with its own prompt text; for K, 132 inches
// are the 11 feet of the text.
struct MarkLimit {
    char code;
    Decimal metric;
    const char* metricText;
    int inches;
    const char* englishText;
};

const MarkLimit MarkLimits[] = {
    {'K', Decimal(35, 1), "Maximum height is 3.50 meters", 132, "Maximum height is 11 feet"},
    {'L', Decimal::fromInt(9), "Maximum height is 9.00 meters", 324, "Maximum height is 27 feet"},
    {'M', Decimal::fromInt(12), "Maximum jump is 12.00 meters", 480, "Maximum jump is 40 feet"},
    {'N', Decimal::fromInt(24), "Maximum jump is 24.00 meters", 960, "Maximum jump is 80 feet"},
    {'O', Decimal::fromInt(100), "Maximum throw is 100.00 meters", 3840, "Maximum throw is 320 feet"},
    {'P', Decimal::fromInt(120), "Maximum throw is 120.00 meters", 4500, "Maximum throw is 375 feet"},
    {'Q', Decimal::fromInt(120), "Maximum throw is 120.00 meters", 4500, "Maximum throw is 375 feet"},
    {'R', Decimal::fromInt(30), "Maximum throw is 30.00 meters", 1200, "Maximum throw is 100 feet"},
    {'S', Decimal::fromInt(120), "Maximum throw is 120.00 meters", 4500, "Maximum throw is 375 feet"},
};

bool askToAccept(ui::Prompt& prompt, const QString& text)
{
    return prompt.yesNo(text, prompt.caption(), ui::Icon::Question)
        == ui::Answer::Yes;
}

} // namespace

bool CheckTimeRange(float time, int distance, const QString& eventKindCode, const MeetSettingsRecord& settings,
                    ui::Prompt& prompt)
{
    const MeetSettingsRecord& s = settings;
    if (!s.check_times || s.MeetKindLetter == QLatin1String("S")
        || s.MeetKindLetter == QLatin1String("L") || s.MeetKindLetter == QLatin1String("W")
        || time == 0.0f)
        return true;

    const bool mileRun = eventKindCode == QLatin1String("C");
    const bool walk = eventKindCode == QLatin1String("D");
    const bool relay = eventKindCode == QLatin1String("W");
    std::int64_t metres = std::int64_t(WorkingDistance(eventKindCode, distance));
    // Miles become metres through 1760 yards of 0.9144 m: distance 1 gives 1609.344, rounded to
    // 1609. For walks and relays a distance of 100 or more is not taken as miles.
    if (mileRun || ((walk || relay) && distance < 100))
        metres = (Decimal::fromInt(distance) * Decimal(17600, 1) * Decimal(9144, 4)).roundedToInt();
    // A walk is judged as a run 1.45 times as long, which allows more time: one mile, 1609, counts
    // as 2333 and moves from the 1400 band to the 2000 band.
    if (walk)
        metres = (Decimal::fromInt(metres) * Decimal(145, 2)).roundedToInt();
    if (metres <= 0)
        return true;

    // The last band that starts at or below the distance wins, so 800 falls in the band from 450,
    // and 30000 and beyond share the last one. This relies on the table's ascending order.
    const TimeBand* band = nullptr;
    for (const TimeBand& b : TimeBands) {
        if (metres >= b.fromMetres)
            band = &b;
    }
    const Decimal t = Decimal::fromSingle(time);
    if (!band || (t >= band->lowest && t <= band->highest))
        return true;

    return askToAccept(prompt, QStringLiteral("Time entered is out of range for this event !\r"
                                      "Range permitted is from ")
                       + QLatin1String(band->lowestText) + QStringLiteral(" to ")
                       + QLatin1String(band->highestText)
                       + QStringLiteral("\rAccept the time anyway ?"));
}

bool CheckMarkRange(float mark, const QString& eventKindCode, const QString& measure,
                    const MeetSettingsRecord& settings, ui::Prompt& prompt)
{
    const MeetSettingsRecord& s = settings;
    if (!s.check_times || s.MeetKindLetter == QLatin1String("L") || mark == 0.0f)
        return true;
    const bool metric = measure == QLatin1String("M");
    if (!metric && measure != QLatin1String("E"))
        return true;
    // Codes in the table are single characters; this also keeps at(0) below from reading an empty
    // string.
    if (eventKindCode.size() != 1)
        return true;
    const MarkLimit* limit = nullptr;
    for (const MarkLimit& l : MarkLimits) {
        if (eventKindCode.at(0) == QLatin1Char(l.code))
            limit = &l;
    }
    if (!limit)
        return true;
    const Decimal m = Decimal::fromSingle(mark);
    // The mark is taken to be in the unit of its measure, metres for M and inches for E. The limit
    // itself passes: K accepts 3.50 and asks at 3.51. There is no lower limit.
    const Decimal max = metric ? limit->metric : Decimal::fromInt(limit->inches);
    if (m <= max)
        return true;
    return askToAccept(prompt, QStringLiteral("Mark entered is out of range for this event !\r")
                       + QLatin1String(metric ? limit->metricText : limit->englishText)
                       + QStringLiteral("\rAccept the Mark anyway ?"));
}

} // namespace velmora::common
