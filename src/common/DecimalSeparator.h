#pragma once

#include "common/Decimal.h"
#include "common/SystemFormats.h"

#include <QChar>
#include <QLocale>
#include <QString>

namespace velmora::common {

// Whether the system (or the given locale) writes decimals with a point.
bool UsesDecimalPoint();
bool UsesDecimalPoint(const QLocale& locale);

// A value as the program writes numbers: seven significant digits, no trailing zeros, no
// thousands separators, the separator of the formats.
QString numberText(float value, const SystemFormats& formats);
QString numberText(const Decimal& value, const SystemFormats& formats);

// Reads a number text written with the separator of the formats (or a plain integer).
std::optional<Decimal> readNumberText(QStringView text, const SystemFormats& formats);

} // namespace velmora::common
