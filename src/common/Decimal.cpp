#include "common/Decimal.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace velmora::common {

namespace {

__extension__ typedef __int128 Wide;

constexpr std::int64_t Pow10[19] = {
    1LL,
    10LL,
    100LL,
    1000LL,
    10000LL,
    100000LL,
    1000000LL,
    10000000LL,
    100000000LL,
    1000000000LL,
    10000000000LL,
    100000000000LL,
    1000000000000LL,
    10000000000000LL,
    100000000000000LL,
    1000000000000000LL,
    10000000000000000LL,
    100000000000000000LL,
    1000000000000000000LL,
};

Wide widePow10(int n)
{
    Wide p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

int digitCount(Wide v)
{
    if (v < 0)
        v = -v;
    int n = 1;
    while (v >= 10) {
        v /= 10;
        ++n;
    }
    return n;
}

constexpr Wide MaxUnits = std::numeric_limits<std::int64_t>::max();

// Brings a wide value with any scale (even negative) back into range: decimals are cut
// until the units fit; a negative scale is multiplied out.
Decimal narrow(Wide units, int scale)
{
    while (scale > Decimal::MaxScale || (scale > 0 && (units > MaxUnits || units < -MaxUnits))) {
        units /= 10;
        --scale;
    }
    while (scale < 0) {
        if (units > MaxUnits / 10 || units < -MaxUnits / 10)
            return Decimal(units < 0 ? -std::numeric_limits<std::int64_t>::max()
                                     : std::numeric_limits<std::int64_t>::max(),
                           0);
        units *= 10;
        ++scale;
    }
    if (units > MaxUnits)
        units = MaxUnits;
    if (units < -MaxUnits)
        units = -MaxUnits;
    return Decimal(std::int64_t(units), scale);
}

// Both values scaled to the larger scale.
void align(const Decimal& a, const Decimal& b, Wide& ua, Wide& ub, int& scale)
{
    scale = std::max(a.scale(), b.scale());
    ua = Wide(a.units()) * widePow10(scale - a.scale());
    ub = Wide(b.units()) * widePow10(scale - b.scale());
}

} // namespace

Decimal Decimal::fromSingle(float value)
{
    if (!std::isfinite(value) || value == 0.0f)
        return Decimal();
    // d.dddddde+XX: the seven significant digits of the value, correctly rounded.
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 6);
    const char* p = buf;
    const char* end = res.ptr;
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    std::int64_t digits = 0;
    int count = 0;
    for (; p < end && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') {
            digits = digits * 10 + (*p - '0');
            ++count;
        }
    }
    int exponent = 0;
    if (p < end && *p == 'e') {
        ++p;
        std::from_chars(*p == '+' ? p + 1 : p, end, exponent);
    }
    // value = digits * 10^(exponent - (count - 1))
    int scale = (count - 1) - exponent;
    Decimal d = narrow(Wide(negative ? -digits : digits), scale);
    return d.normalized();
}

std::optional<Decimal> Decimal::parse(QStringView text, QChar separator)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    // The value is read exactly or not at all: zeros after the separator count only once a
    // digit follows them, and a value that does not fit the units and scale is refused.
    std::int64_t units = 0;
    int scale = 0;
    int pendingZeros = 0;
    int digits = 0;
    bool fits = true;
    bool seenSeparator = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            ++digits;
            const int digit = c.unicode() - '0';
            if (seenSeparator && digit == 0) {
                ++pendingZeros;
                continue;
            }
            if (!fits || (units == 0 && digit == 0))
                continue;
            for (int z = seenSeparator ? pendingZeros + 1 : 1; z > 0 && fits; --z) {
                const int d = z == 1 ? digit : 0;
                if (units > (MaxUnits - d) / 10)
                    fits = false;
                else
                    units = units * 10 + d;
            }
            if (seenSeparator && fits) {
                scale += pendingZeros + 1;
                fits = scale <= MaxScale;
            }
            pendingZeros = 0;
        } else if (c == separator && !seenSeparator) {
            seenSeparator = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0 || !fits)
        return std::nullopt;
    return Decimal(negative ? -units : units, scale);
}

Decimal Decimal::normalized() const
{
    std::int64_t u = m_units;
    int s = m_scale;
    if (u == 0)
        return Decimal();
    while (s > 0 && u % 10 == 0) {
        u /= 10;
        --s;
    }
    return Decimal(u, s);
}

Decimal Decimal::withScale(int scale) const
{
    if (scale <= m_scale)
        return truncated(scale);
    return narrow(Wide(m_units) * widePow10(scale - m_scale), scale);
}

Decimal Decimal::truncated(int decimals) const
{
    if (decimals < 0)
        decimals = 0;
    if (m_scale <= decimals)
        return *this;
    return Decimal(m_units / Pow10[m_scale - decimals], decimals);
}

Decimal Decimal::floor() const
{
    return Decimal(floorToInt(), 0);
}

std::int64_t Decimal::floorToInt() const
{
    if (m_scale == 0)
        return m_units;
    const std::int64_t p = Pow10[m_scale];
    std::int64_t q = m_units / p;
    if (m_units < 0 && m_units % p != 0)
        --q;
    return q;
}

Decimal Decimal::roundedToSignificant(int digits) const
{
    if (m_units == 0)
        return Decimal();
    const int n = digitCount(m_units);
    if (n <= digits)
        return *this;
    const int drop = n - digits;
    const Wide p = widePow10(drop);
    Wide u = m_units < 0 ? -Wide(m_units) : Wide(m_units);
    Wide q = u / p;
    if ((u % p) * 2 >= p)
        ++q;
    if (m_units < 0)
        q = -q;
    return narrow(q, m_scale - drop);
}

std::int64_t Decimal::roundedToInt() const
{
    if (m_scale == 0)
        return m_units;
    const std::int64_t p = Pow10[m_scale];
    std::int64_t u = m_units < 0 ? -m_units : m_units;
    std::int64_t q = u / p;
    const std::int64_t r = u % p;
    if (r * 2 > p || (r * 2 == p && (q % 2) == 1))
        ++q;
    return m_units < 0 ? -q : q;
}

Decimal Decimal::operator+(const Decimal& other) const
{
    Wide a, b;
    int s;
    align(*this, other, a, b, s);
    return narrow(a + b, s);
}

Decimal Decimal::operator-(const Decimal& other) const
{
    Wide a, b;
    int s;
    align(*this, other, a, b, s);
    return narrow(a - b, s);
}

Decimal Decimal::operator*(const Decimal& other) const
{
    return narrow(Wide(m_units) * Wide(other.m_units), m_scale + other.m_scale);
}

Decimal Decimal::dividedBy(const Decimal& divisor, int significantDigits) const
{
    if (divisor.m_units == 0 || m_units == 0)
        return Decimal();
    const int da = digitCount(m_units);
    const int db = digitCount(divisor.m_units);
    int k = significantDigits + 3 - da + db;
    if (k < 0)
        k = 0;
    if (da + k > 36)
        k = 36 - da;
    const bool negative = (m_units < 0) != (divisor.m_units < 0);
    const Wide numerator = (m_units < 0 ? -Wide(m_units) : Wide(m_units)) * widePow10(k);
    const Wide denominator = divisor.m_units < 0 ? -Wide(divisor.m_units) : Wide(divisor.m_units);
    Wide q = numerator / denominator;
    int scale = m_scale + k - divisor.m_scale;
    if (numerator % denominator != 0) {
        // A sticky digit keeps "just above half" apart from an exact half.
        q = q * 10 + 1;
        ++scale;
    }
    // Round on the wide value before narrowing, so no digit is lost to the range.
    const int n = digitCount(q);
    if (n > significantDigits) {
        const int drop = n - significantDigits;
        const Wide p = widePow10(drop);
        Wide rq = q / p;
        if ((q % p) * 2 >= p)
            ++rq;
        q = rq;
        scale -= drop;
    }
    if (negative)
        q = -q;
    return narrow(q, scale).normalized();
}

int Decimal::compare(const Decimal& other) const
{
    Wide a, b;
    int s;
    align(*this, other, a, b, s);
    return a < b ? -1 : (a > b ? 1 : 0);
}

int Decimal::writeText(char16_t* out, char16_t separator) const
{
    const Decimal d = normalized();
    int len = 0;
    std::uint64_t u = d.m_units < 0 ? std::uint64_t(-(d.m_units + 1)) + 1 : std::uint64_t(d.m_units);
    if (d.m_units < 0)
        out[len++] = u'-';
    char digits[24];
    int nd = 0;
    do {
        digits[nd++] = char('0' + u % 10);
        u /= 10;
    } while (u != 0);
    // Pad so that there is at least one digit before the separator.
    while (nd <= d.m_scale)
        digits[nd++] = '0';
    for (int i = nd - 1; i >= 0; --i) {
        if (i == d.m_scale - 1)
            out[len++] = separator;
        out[len++] = char16_t(digits[i]);
    }
    return len;
}

QString Decimal::toText(QChar separator) const
{
    char16_t buf[48];
    const int len = writeText(buf, separator.unicode());
    return QString(reinterpret_cast<const QChar*>(buf), len);
}

namespace {
// Reads units x 10^-scale through its exact decimal text, so the result is the nearest
// binary value of the decimal (as the old engine's conversion of a decimal text did).
template <class Float>
Float decimalToFloat(qint64 units, int scale)
{
    char buf[48];
    auto res = std::to_chars(buf, buf + 32, units);
    char* p = res.ptr;
    if (scale > 0) {
        *p++ = 'e';
        *p++ = '-';
        res = std::to_chars(p, buf + sizeof buf, scale);
        p = res.ptr;
    }
    Float value = 0;
    std::from_chars(buf, p, value);
    return value;
}
} // namespace

float Decimal::toSingle() const { return decimalToFloat<float>(m_units, m_scale); }

double Decimal::toDouble() const { return decimalToFloat<double>(m_units, m_scale); }

} // namespace velmora::common
