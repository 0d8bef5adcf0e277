#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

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

// The text with the blanks in front that centre it on a line of `width` characters: half the
// difference, a half going to the even count (width 20: 5 characters get 8, 7 get 6). A text as
// long as the width or longer comes back as it is.
QString CentredIn(const QString& text, int width);

// A name or team as the board's name case shows it: 1 capitals, 2 as stored, otherwise word by
// word.
QString CaseByBoard(const QString& text, int nameCase);

// An age rounded down to a multiple of five: the age group a row is grouped under.
int AgeGroupStart(int age);

// The text of a failure, whatever threw it.
QString FailureText(const std::exception& e);

// A number as plain decimal text: 5123 rather than 5123.00.
QString PlainNumber(float value);

} // namespace velmora::devices
