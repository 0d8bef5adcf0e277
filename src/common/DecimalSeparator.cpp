#include "common/DecimalSeparator.h"

namespace velmora::common {

bool UsesDecimalPoint()
{
    return UsesDecimalPoint(QLocale::system());
}

bool UsesDecimalPoint(const QLocale& locale)
{
    // Write 1.33 the way the system does and look at the third character from the end.
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString text = plain.toString(1.33, 'f', 2);
    return !(text.size() >= 3 && text.at(text.size() - 3) == QLatin1Char(','));
}

QString numberText(float value, const SystemFormats& formats)
{
    return Decimal::fromSingle(value).toText(formats.separatorInUse());
}

QString numberText(const Decimal& value, const SystemFormats& formats)
{
    return value.toText(formats.separatorInUse());
}

std::optional<Decimal> readNumberText(QStringView text, const SystemFormats& formats)
{
    return Decimal::parse(text, formats.separatorInUse());
}

} // namespace velmora::common
