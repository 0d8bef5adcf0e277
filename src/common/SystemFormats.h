#pragma once

#include <QLocale>
#include <QString>

namespace velmora::common {

// How this computer writes decimals and dates, learnt once at start-up from the system's
// locale, and whether a results export is writing.
struct SystemFormats {
    // True for a decimal point, false for a decimal comma: marks are written and read with it.
    bool decimalPoint = true;
    // True only while a results export writes: the mark formatters then write a point even
    // when the separator in use is the comma.
    bool exporting = false;
    // The order of the parts of the short date: 1 month first, 2 day first, 3 year first; 0
    // when not learnt, and the system's own order is then read whenever it is needed.
    int dateOrder = 0;
    // The separator of the short date: "/", "-", "." or empty.
    QString dateSeparator;

    QChar separatorInUse() const { return decimalPoint ? QLatin1Char('.') : QLatin1Char(','); }
};

// The formats of the given locale (the system's at start-up).
SystemFormats systemFormatsOf(const QLocale& locale);

} // namespace velmora::common
