// Numbers typed or read from files, and the exact arithmetic done on them.
#include "FuzzSupport.h"

#include "common/Decimal.h"
#include "common/DecimalSeparator.h"
#include "common/ListHelpers.h"
#include "common/MarkDisplay.h"
#include "common/MarkEntry.h"
#include "common/TextHelpers.h"

#include <cmath>

using namespace velmora;
using namespace Qt::StringLiterals;
using common::Decimal;

namespace {

// The shortest text of a number text that has been read: no "+", no leading zeros, no
// trailing zero decimals, no separator without decimals, "0" for every zero.
QString exactText(QString text, QChar sep)
{
    // Works on the text alone, without Decimal, so it can serve as an independent answer to
    // compare with. "-007.50" becomes "-7.5" and "+.5" becomes "0.5". It does not validate, so the
    // text must already have been accepted as a number.
    bool negative = false;
    if (text.startsWith(u'-') || text.startsWith(u'+')) {
        negative = text.startsWith(u'-');
        text.remove(0, 1);
    }
    const qsizetype at = text.indexOf(sep);
    QString whole = at < 0 ? text : text.left(at);
    QString decimals = at < 0 ? QString() : text.mid(at + 1);
    while (whole.startsWith(u'0'))
        whole.remove(0, 1);
    while (decimals.endsWith(u'0'))
        decimals.chop(1);
    if (whole.isEmpty())
        whole = u"0"_s;
    // Only a true zero loses its minus: "-0.00" gives "0", while "-0.5" still has decimals and
    // keeps it.
    if (whole == u"0"_s && decimals.isEmpty())
        negative = false;
    return (negative ? u"-"_s : QString()) + whole + (decimals.isEmpty() ? QString() : QString(sep) + decimals);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Input in = fuzz::split(data, size);
    fuzz::resetServices(true);
    fuzz::useComma(in.option(0));
    const common::SystemFormats& formats = fuzz::formats();
    const QChar sep = formats.separatorInUse();

    // Normalized as a copy, since the checks below need the text as it was typed.
    QString normal = in.text;
    (void)common::NormalizeNumberText(normal, formats);
    QString twoDecimals = in.text;
    (void)common::NormalizeDecimal(twoDecimals, formats);

    // Comes before the early return, so it also covers texts that are no number at all.
    fuzz::check(!std::isnan(common::LeadingNumber(in.text, sep)), in.text, "a typed number is never NaN");

    const std::optional<Decimal> d = common::readNumberText(in.text, formats);
    // Refusing a text is a valid outcome; only accepted ones have an exact value to compare.
    if (!d)
        return 0;
    fuzz::check(d->toText(sep) == exactText(in.text, sep), in.text, "a number is read exactly, never clamped or cut");
    const std::optional<Decimal> again = Decimal::parse(d->toText(sep), sep);
    fuzz::check(again && *again == *d, in.text, "a number changes when its text is read back");

    // The arithmetic the program does on such numbers: nothing may overflow or wrap.
    const Decimal one = *d;
    // A float keeps about seven significant digits, so a long number gives a second operand close
    // to the first but not equal. The results below are discarded: these calls only have to finish
    // without a crash or a sanitizer report.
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
    (void)common::numberText(one, formats);
    (void)common::PackedTimeToSeconds(one);
    (void)common::FeetInchesToInches(one);
    (void)common::PackedTimeToSeconds(one.toSingle());
    (void)common::FeetInchesToInches(one.toSingle());
    (void)common::RoundUpToTenth(one.toSingle());
    (void)common::RoundUpToHundredth(one.toSingle());
    return 0;
}
