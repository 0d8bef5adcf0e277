#pragma once

#include <QByteArray>
#include <QString>

namespace velmora::devices {

// The two check characters of a generic board's message: the last two decimal digits of the sum
// of its bytes, a blank before a sum below 10 (an empty message gives " 0").
QByteArray DecimalCheckDigits(const QByteArray& bytes);

// The text as the boards read it: Windows-1252, one byte per character; a character the code
// page cannot hold goes out as "?".
QByteArray ScoreboardBytes(const QString& text);

// The first `width` characters of the text, filled with blanks to exactly `width`.
QString FitText(const QString& text, int width);
// The text right-aligned in `width` characters; a longer text keeps its last `width`.
QString RightIn(const QString& text, int width);

} // namespace velmora::devices
