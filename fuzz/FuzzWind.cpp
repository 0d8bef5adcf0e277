// Typed and timing-system wind readings. Every accepted reading fits its four characters and
// reads back to itself.
#include "FuzzSupport.h"

#include "common/WindReadings.h"

using namespace velmora;
using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Input in = fuzz::split(data, size);
    fuzz::resetServices(true);
    fuzz::useComma(in.option(0));
    QString reading;
    if (!common::ParseWindEntry(in.text, reading, in.option(1), fuzz::formats(), fuzz::prompt()))
        return 0;
    fuzz::check(!reading.isEmpty() && reading.size() <= 4, in.text, "a reading fits four characters");
    QString again;
    fuzz::check(common::ParseWindEntry(reading, again, false, fuzz::formats(), fuzz::prompt()), in.text, "a stored reading is refused when typed back");
    fuzz::check(again == reading, in.text, "a stored reading changes when typed back");
    return 0;
}
