// Typed lane preferences and waterfall positions.
#include "FuzzSupport.h"

#include "common/LanePreferences.h"

#include <cmath>

using namespace velmora;

// Puts one typed text through the number reader, the lane check and the position check, then
// compares their answers, an empty refusal meaning accepted.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Input in = fuzz::split(data, size);
    const double value = common::CellNumber(in.text);
    // Runs before either verdict is used, so it holds for refused text too.
    fuzz::check(std::isfinite(value), in.text, "a cell's number is finite");
    const bool lane = common::LaneCellRefusal(8, 3, in.text).isEmpty();
    const bool position = common::WaterfallCellRefusal(7, in.text).isEmpty();
    if (lane) {
        fuzz::check(value >= 1 && value <= 10 && value == std::floor(value), in.text, "an accepted lane is 1 to 10");
        fuzz::check(position, in.text, "an accepted lane is an accepted position");
    }
    if (position) {
        // Being whole and at most 160, the value loses nothing in the cast to qint64 below: 12.0
        // is stored as "12".
        fuzz::check(value >= 1 && value <= 160 && value == std::floor(value), in.text, "an accepted position is 1 to 160");
        // What the screen stores is typed back unchanged.
        const QString stored = QString::number(qint64(value));
        fuzz::check(common::CellNumber(stored) == value && common::WaterfallCellRefusal(7, stored).isEmpty(), in.text,
                    "a stored position reads back the same");
    }
    return 0;
}
