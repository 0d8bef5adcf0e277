// Typed dates (in each date order) and clock times.
#include "FuzzSupport.h"

#include "common/DatesAndTimes.h"

using namespace velmora;
using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Input in = fuzz::split(data, size);
    static const char* const separators[] = {"/", "-", ".", ""};
    fuzz::resetServices(true);
    common::SystemFormats formats;
    // Maps the two low bits to orders 1, 2, 3 and 1 again, and the next two pick the separator.
    // Options 0x0B give 1 + 3 % 3 = 1 and separator index 2, a point.
    formats.dateOrder = 1 + (in.options & 3) % 3;
    formats.dateSeparator = QString::fromLatin1(separators[(in.options >> 2) & 3]);

    const QDate date = common::readDateText(in.text, formats);
    // Must agree with the reader on every input, refused ones included, so that no entry passes
    // the check and then reads as no date.
    const bool validated = common::ValidateDateEntry(in.text, in.option(4), true, formats, fuzz::prompt());
    fuzz::check(validated == date.isValid(), in.text, "the check and the reader agree");
    const QString fixed = common::FormatDateText(in.text, formats);
    if (date.isValid()) {
        fuzz::check(date.year() >= 100 && date.year() <= 9999, in.text, "a year has three or four digits");
        fuzz::check(!fixed.isEmpty(), in.text, "a date has a fixed-width text");
        // Written month first and read back month first, it is the same date.
        common::SystemFormats monthFirst;
        // Fixed formats, whatever order the input was typed in, so the round trip tests the date
        // and not the fuzzed settings.
        monthFirst.dateOrder = 1;
        monthFirst.dateSeparator = u"/"_s;
        fuzz::check(common::readDateText(common::DateToText(date, monthFirst), monthFirst) == date, in.text,
                    "a date changes when read back");
    }

    const int seconds = common::TimeOfDayToSeconds(in.text, in.option(5));
    // The bound is 86,400 + 6,000 = 92,400 seconds, so minutes typed past 59 in the last hour
    // still fit.
    fuzz::check(seconds >= 0 && seconds < 24 * 3600 + 100 * 60, in.text, "a clock time lies within a day");
    (void)common::FormatTimeOfDay(seconds, in.option(6));
    return 0;
}
