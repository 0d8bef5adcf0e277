#pragma once

#include <QString>

namespace velmora::interchange {

// Builds one interchange line field by field, keeping track of the columns, so that a value
// that does not fit its columns stops the line with an error naming the record, the field,
// its columns and the value, instead of shifting every later column. Text that the file's code
// page cannot hold, and line breaks in a field, stop it the same way.
class LineBuilder {
public:
    explicit LineBuilder(const QString& recordCode);
    // Continues a line whose first columns the caller built (a line prefix).
    static LineBuilder continuing(const QString& record, const QString& start);

    // The next column to be written (from 1).
    int column() const { return int(m_line.size()) + 1; }
    const QString& text() const { return m_line; }

    // The value left-justified, blank-padded and cut to the width.
    LineBuilder& text(const char* field, const QString& value, int width);
    // The value as it is; it must be exactly the width.
    LineBuilder& exact(const char* field, const QString& value, int width);
    // The trimmed value right-aligned with the fill; a longer value does not fit.
    LineBuilder& right(const char* field, const QString& value, int width, QChar fill = QLatin1Char(' '));
    // The value right-aligned with blanks and cut to its last characters.
    LineBuilder& rightCut(const char* field, const QString& value, int width);
    // The first character of the value, a blank when it is empty.
    LineBuilder& letter(const char* field, const QString& value);
    LineBuilder& blanks(int width);

    // Blanks to column 118 and the check value: the finished 120-character line.
    QString finish() const;

private:
    LineBuilder() = default;
    [[noreturn]] void doesNotFit(const char* field, const QString& value, int width) const;
    void append(const char* field, const QString& value);
    void appendPadded(const char* field, QStringView value, qsizetype width, QChar fill);
    QString m_record;
    QString m_line;
};

// Characters from..from+width-1 (from 1) of the value padded with blanks to its full stored
// width: the head or tail of a text that a record splits.
QString part(const QString& value, int fullWidth, int from, int width);

} // namespace velmora::interchange
