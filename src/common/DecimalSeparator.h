#pragma once

#include "common/Decimal.h"

#include <QChar>
#include <QLocale>
#include <QString>

namespace velmora::common {

// The one place that says which decimal separator marks are written and read with: true
// for a point, false for a comma. The main window sets it once at start-up from
// UsesDecimalPoint(); tests set it to run with either.
extern bool DecimalPointInUse;

// True only while a results export writes: the mark formatters then write a point even
// when the separator in use is the comma.
extern bool ExportingResults;

inline QChar separatorInUse()
{
    return DecimalPointInUse ? QLatin1Char('.') : QLatin1Char(',');
}

// Whether the system (or the given locale) writes decimals with a point.
bool UsesDecimalPoint();
bool UsesDecimalPoint(const QLocale& locale);

// A value as the program writes numbers: seven significant digits, no trailing zeros, no
// thousands separators, the separator in use.
QString numberText(float value);
QString numberText(const Decimal& value);

// Reads a number text written with the separator in use (or a plain integer).
std::optional<Decimal> readNumberText(QStringView text);

} // namespace velmora::common
