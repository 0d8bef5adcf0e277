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
    // Starts another line of the record, keeping the buffer: a writer builds thousands of lines
    // in one builder.
    LineBuilder& restart(const QString& recordCode);
    // Starts a part of a line of the record (a round block), without the record code: the
    // columns its errors name count from the part's first, as those of a line begun empty.
    LineBuilder& restartPart(const QString& recordCode);

    // The next column to be written (from 1).
    int column() const { return int(m_line.size()) + 1; }
    const QString& text() const { return m_line; }

    // The value left-justified, blank-padded and cut to the width.
    LineBuilder& text(const char* field, QStringView value, int width);
    // The value as it is; it must be exactly the width.
    LineBuilder& exact(const char* field, QStringView value, int width);
    // The trimmed value right-aligned with the fill; a longer value does not fit.
    LineBuilder& right(const char* field, QStringView value, int width, QChar fill = QLatin1Char(' '));
    // The value right-aligned with blanks and cut to its last characters.
    LineBuilder& rightCut(const char* field, QStringView value, int width);
    // A whole number as right() and rightCut() take its digits, written without a text of its own.
    LineBuilder& rightNumber(const char* field, qint64 value, int width, QChar fill = QLatin1Char(' '));
    LineBuilder& rightCutNumber(const char* field, qint64 value, int width);
    // The first character of the value, a blank when it is empty.
    LineBuilder& letter(const char* field, QStringView value);
    LineBuilder& blanks(int width);
    // The columns another builder holds (a round block), each field of which it checked.
    LineBuilder& append(const LineBuilder& part);
    // Text the caller took from a checked line, as the line start of continuing().
    LineBuilder& start(QStringView text);

    // Blanks to column 118 and the check value: the finished 120-character line.
    QString finish() const;

private:
    LineBuilder() = default;
    [[noreturn]] void doesNotFit(const char* field, QStringView value, int width) const;
    void append(const char* field, QStringView value);
    void appendPadded(const char* field, QStringView value, qsizetype width, QChar fill);
    QString m_record;
    QString m_line;
};

// A short text built on the stack (a formatted mark or number) before it joins a line.
class FieldText {
public:
    static constexpr int Room = 64;
    FieldText& operator+=(QChar c)
    {
        if (m_size < Room)
            m_text[m_size++] = c.unicode();
        return *this;
    }
    FieldText& operator+=(QStringView text);
    // The digits of a whole number, with "-" before a negative one (as QString::number writes it).
    FieldText& appendNumber(qint64 value);
    int size() const { return m_size; }
    QStringView view() const { return QStringView(m_text, m_size); }

private:
    char16_t m_text[Room];
    int m_size = 0;
};

// Characters from..from+width-1 (from 1) of the value padded with blanks to its full stored
// width: the head or tail of a text that a record splits.
QString part(const QString& value, int fullWidth, int from, int width);

} // namespace velmora::interchange
