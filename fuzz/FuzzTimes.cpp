// Typed and timing-system times. A time that is accepted shows as a text that reads back to
// the same text: nothing the program stores is refused or changed when typed back.
#include "FuzzSupport.h"

#include "common/Decimal.h"
#include "common/MarkDisplay.h"
#include "common/MarkEntry.h"
#include "common/MeetServices.h"

using namespace velmora;
using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Input in = fuzz::split(data, size);
    static const char* const kinds[] = {"A", "B", "C", "D", "W"};
    static const int distances[] = {100, 1500, 1, 10000};
    const QString kind = QString::fromLatin1(kinds[(in.options >> 5) % 5]);
    const int distance = distances[(in.options >> 3) & 3];
    const bool device = in.option(2);

    common::BasicMeetServices& services = fuzz::resetServices(in.option(1));
    fuzz::useComma(in.option(0));
    services.values.check_times = in.option(6);

    bool valid = false;
    bool hand = false;
    QString status;
    const float seconds = common::ParseTimeEntry(in.text, valid, hand, distance, status, kind, in.option(7),
                                                 in.option(1), device, services, fuzz::prompt());
    fuzz::check(valid || seconds == 0.0f, in.text, "a refused time has the value 0");
    // Timing systems may send 100 hours and more, which only typing cannot give.
    if (!valid || seconds <= 0.0f || common::Decimal::fromSingle(seconds) >= common::Decimal::fromInt(360000))
        return 0;

    services.values.check_times = false;
    const QString shown = common::FormatMark(seconds, u"T"_s, u"M"_s, kind, u" "_s, false, false, false, false, services);
    const float again = common::ParseTimeEntry(shown, valid, hand, distance, status, kind, false, false, false, services, fuzz::prompt());
    fuzz::check(valid, in.text, "a stored time is refused when typed back");
    fuzz::check(common::FormatMark(again, u"T"_s, u"M"_s, kind, u" "_s, false, false, false, false, services) == shown,
                in.text, "a stored time changes when typed back");
    return 0;
}
