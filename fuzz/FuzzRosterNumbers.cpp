// Numbers typed into the athlete screens: the competitor-number and age boxes, and the start
// number of competitor numbering.
#include "FuzzSupport.h"

#include "roster/AthleteRecord.h"
#include "roster/CompNumbering.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Input in = fuzz::split(data, size);
    const qint64 number = roster::NumberOfText(in.text);
    fuzz::check(number >= 0 && number <= Q_INT64_C(99999999999), in.text, "a box's number is never negative nor wraps");
    const std::optional<qint64> start = roster::StartNumberOfText(in.text);
    if (start) {
        fuzz::check(*start >= 0 && *start <= 2147483647, in.text, "an accepted start number fits a competitor number");
        fuzz::check(roster::StartNumberOfText(QString::number(*start)) == start, in.text, "a start number reads back the same");
    }
    return 0;
}
