// Numbers typed or read from files, and the exact arithmetic done on them.
#include "FuzzSupport.h"

#include "common/Decimal.h"
#include "common/DecimalSeparator.h"
#include "common/ListHelpers.h"
#include "common/MarkDisplay.h"
#include "common/MarkEntry.h"

using namespace velmora;
using namespace Qt::StringLiterals;
using common::Decimal;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Input in = fuzz::split(data, size);
    fuzz::resetServices(true);
    fuzz::useComma(in.option(0));
    const QChar sep = common::separatorInUse();

    QString normal = in.text;
    (void)common::NormalizeNumberText(normal);
    QString twoDecimals = in.text;
    (void)common::NormalizeDecimal(twoDecimals);

    const std::optional<Decimal> d = common::readNumberText(in.text);
    if (!d)
        return 0;
    const std::optional<Decimal> again = Decimal::parse(d->toText(sep), sep);
    fuzz::check(again && *again == *d, in.text, "a number changes when its text is read back");

    // The arithmetic the program does on such numbers: nothing may overflow or wrap.
    const Decimal one = *d;
    const Decimal other = Decimal::fromSingle(one.toSingle());
    (void)(one + other);
    (void)(one - other);
    (void)(one * other);
    (void)one.dividedBy(other);
    (void)one.roundedToSignificant(7);
    (void)one.roundedToInt();
    (void)one.floorToInt();
    (void)one.truncated(2);
    (void)one.withScale(2);
    (void)common::numberText(one);
    (void)common::PackedTimeToSeconds(one);
    (void)common::FeetInchesToInches(one);
    (void)common::PackedTimeToSeconds(one.toSingle());
    (void)common::FeetInchesToInches(one.toSingle());
    (void)common::RoundUpToTenth(one.toSingle());
    (void)common::RoundUpToHundredth(one.toSingle());
    return 0;
}
