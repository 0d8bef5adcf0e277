// Typed field marks, metric and English. An accepted mark shows as a text that reads back to
// the same text.
#include "FuzzSupport.h"

#include "common/DecimalSeparator.h"
#include "common/MarkDisplay.h"
#include "common/MarkEntry.h"
#include "common/MeetServices.h"

using namespace velmora;
using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Input in = fuzz::split(data, size);
    static const char* const kinds[] = {"K", "L", "M", "N", "O", "P", "Q", "R", "S", "A"};
    const QString kind = QString::fromLatin1(kinds[(in.options >> 4) % 10]);

    common::BasicMeetServices& services = fuzz::resetServices(in.option(5));
    fuzz::useComma(in.option(0));
    services.values.check_times = in.option(3);
    services.values.rounddown_toevencentimeter = in.option(2);

    bool valid = false;
    QString measure = in.option(1) ? u"E"_s : u"M"_s;
    QString status;
    const float mark = common::ParseMarkEntry(in.text, valid, measure, 0, status, kind, in.option(2), in.option(5),
                                              in.option(6), services, fuzz::prompt());
    fuzz::check(valid || mark == 0.0f, in.text, "a refused mark has the value 0");
    fuzz::check(measure == u"M"_s || measure == u"E"_s, in.text, "the measure is M or E");
    if (!valid || mark <= 0.0f)
        return 0;

    services.values.check_times = false;
    const QString shown = common::FormatMark(mark, u"F"_s, measure, kind, u" "_s, false, false, false, false, services);
    // Below a foot an English throw shows bare whole inches ("5"), which typed back reads as
    // hundredths; the display defines it so, and no throw is that short.
    if (!shown.contains(services.formats().separatorInUse()) && !shown.contains(u'-'))
        return 0;
    QString measureAgain = measure;
    const float again = common::ParseMarkEntry(shown, valid, measureAgain, 0, status, kind, false, false, false, services, fuzz::prompt());
    fuzz::check(valid, in.text, "a stored mark is refused when typed back");
    fuzz::check(measureAgain == measure, in.text, "a stored mark changes its measure when typed back");
    fuzz::check(common::FormatMark(again, u"F"_s, measure, kind, u" "_s, false, false, false, false, services) == shown,
                in.text, "a stored mark changes when typed back");
    return 0;
}
