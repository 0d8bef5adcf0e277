#include "platform/db/DbTypes.h"

#include <limits>

namespace velmora::db {

QString fieldTypeName(FieldType type)
{
    switch (type) {
    case FieldType::Boolean: return QStringLiteral("Boolean");
    case FieldType::Byte: return QStringLiteral("Byte");
    case FieldType::Integer: return QStringLiteral("Integer");
    case FieldType::Long: return QStringLiteral("Long");
    case FieldType::Currency: return QStringLiteral("Currency");
    case FieldType::Single: return QStringLiteral("Single");
    case FieldType::Double: return QStringLiteral("Double");
    case FieldType::Date: return QStringLiteral("Date");
    case FieldType::Text: return QStringLiteral("Text");
    case FieldType::Memo: return QStringLiteral("Memo");
    }
    return QString();
}

namespace {

// Whether two characters can be the same letter apart from case. Plain ASCII letters differ in
// case by one bit only; any other pair is left to the full comparison.
bool mayMatch(QChar a, QChar b)
{
    const char16_t x = a.unicode();
    const char16_t y = b.unicode();
    if (x >= 0x80 || y >= 0x80)
        return true;
    return (x | 0x20) == (y | 0x20);
}

} // namespace

const FieldDef* TableDef::field(const QString& name) const
{
    // Rows are filled field by field over tables of a hundred fields: names that differ in
    // length, first or last letter are passed over before the full comparison, and the name as
    // the table spells it is tried first (two fields' names never differ in letter case only).
    const qsizetype n = name.size();
    if (n == 0) {
        for (const FieldDef& f : fields)
            if (f.name.isEmpty())
                return &f;
        return nullptr;
    }
    const QChar first = name.front();
    const QChar last = name.back();
    for (const FieldDef& f : fields) {
        if (f.name.size() != n)
            continue;
        const QChar fieldFirst = f.name.front();
        const QChar fieldLast = f.name.back();
        if ((fieldFirst == first && fieldLast == last && f.name == name)
            || (mayMatch(fieldFirst, first) && mayMatch(fieldLast, last) && f.name.compare(name, Qt::CaseInsensitive) == 0))
            return &f;
    }
    return nullptr;
}

const IndexDef* TableDef::index(const QString& name) const
{
    for (const IndexDef& i : indexes)
        if (i.name.compare(name, Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

qint64 currencyFromText(const QString& text)
{
    // Digits with at most one decimal point (or comma); more than four decimals are rounded
    // half away from zero. Exact: no floating point on the way.
    const QString s = text.trimmed();
    const auto bad = [&] {
        return Error(err::DataTypeMismatch, QStringLiteral("Data type mismatch: '%1' is not an amount of money.").arg(text));
    };
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s.at(i) == u'-' || s.at(i) == u'+')) {
        negative = s.at(i) == u'-';
        ++i;
    }
    constexpr qint64 limit = std::numeric_limits<qint64>::max() / 10 - 10;
    qint64 whole = 0;
    int wholeDigits = 0;
    for (; i < s.size() && s.at(i).isDigit(); ++i, ++wholeDigits) {
        whole = whole * 10 + s.at(i).digitValue();
        if (whole > limit / 10000)
            throw Error(err::NumericOverflow, QStringLiteral("Numeric field overflow: '%1' is too large.").arg(text));
    }
    qint64 fraction = 0;
    int fractionDigits = 0;
    bool roundUp = false;
    if (i < s.size() && (s.at(i) == u'.' || s.at(i) == u',')) {
        ++i;
        for (; i < s.size() && s.at(i).isDigit(); ++i, ++fractionDigits) {
            if (fractionDigits < 4)
                fraction = fraction * 10 + s.at(i).digitValue();
            else if (fractionDigits == 4)
                roundUp = s.at(i).digitValue() >= 5;
        }
    }
    if (i != s.size() || wholeDigits + fractionDigits == 0)
        throw bad();
    for (int k = std::min(fractionDigits, 4); k < 4; ++k)
        fraction *= 10;
    qint64 value = whole * 10000 + fraction + (roundUp ? 1 : 0);
    return negative ? -value : value;
}

QString currencyToText(qint64 tenThousandths)
{
    const bool negative = tenThousandths < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(tenThousandths) : quint64(tenThousandths);
    return QStringLiteral("%1%2.%3")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(magnitude / 10000)
        .arg(magnitude % 10000, 4, 10, QLatin1Char('0'));
}

QString quoteName(const QString& name)
{
    QString s = name;
    s.replace(u'"', QLatin1String("\"\""));
    return u'"' + s + u'"';
}

} // namespace velmora::db
