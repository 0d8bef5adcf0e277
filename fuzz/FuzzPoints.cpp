// Typed points.
#include "FuzzSupport.h"

#include "common/MarkEntry.h"

using namespace velmora;
using namespace Qt::StringLiterals;

// Reads the text as points under the chosen separator and options, then feeds an accepted,
// non-zero result back in as plain digits and expects the same number.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Input in = fuzz::split(data, size);
    fuzz::resetServices(true);
    fuzz::useComma(in.option(0));
    bool valid = false;
    QString status;
    const qint64 points = common::ParsePointsEntry(in.text, valid, status, u"1"_s, in.option(1), in.option(2),
                                                     fuzz::formats(), fuzz::prompt());
    fuzz::check(valid || points == 0, in.text, "refused points have the value 0");
    fuzz::check(points >= 0, in.text, "points are never negative");
    if (valid && points > 0) {
        // Both options are off for this second reading, and it overwrites valid, so the check
        // after it judges the retyped text, not the input.
        const qint64 again = common::ParsePointsEntry(QString::number(points), valid, status, u"1"_s, false, false,
                                                       fuzz::formats(), fuzz::prompt());
        fuzz::check(valid && again == points, in.text, "points change when typed back");
    }
    return 0;
}
