#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace velmora::common {

// An exact decimal number: units scaled by 10^-scale (12.34 is 1234 with scale 2).
// Marks, conversions and time layouts are computed on this, never in binary floating
// point, so that 10.21 + 0.09 is exactly 10.30.
class Decimal {
public:
    static constexpr int MaxScale = 18;

    constexpr Decimal() = default;
    constexpr Decimal(std::int64_t units, int scale) : m_units(units), m_scale(scale) {}
    static constexpr Decimal fromInt(std::int64_t value) { return Decimal(value, 0); }

    // The value as the program writes a single-precision number: rounded to seven
    // significant digits, trailing zeros dropped. NaN and infinities read as 0.
    static Decimal fromSingle(float value);
    // Digits with an optional sign and at most one separator ("12.5", "-0,25", ".5"), read
    // exactly: trailing zero decimals are dropped, and a value that needs more than the units
    // or MaxScale decimals is refused.
    static std::optional<Decimal> parse(QStringView text, QChar separator = QLatin1Char('.'));

    std::int64_t units() const { return m_units; }
    int scale() const { return m_scale; }
    bool isZero() const { return m_units == 0; }
    bool isNegative() const { return m_units < 0; }

    // Trailing zero decimals removed (12.50 becomes 12.5, 3.00 becomes 3).
    Decimal normalized() const;
    Decimal withScale(int scale) const; // more decimals only; fewer decimals truncate
    // Cut (towards zero) after the given number of decimals.
    Decimal truncated(int decimals) const;
    // The whole part rounded down (towards minus infinity).
    Decimal floor() const;
    std::int64_t floorToInt() const;
    // Rounded half away from zero to the given number of significant digits.
    Decimal roundedToSignificant(int digits) const;
    // Rounded half to even to a whole number.
    std::int64_t roundedToInt() const;

    Decimal operator+(const Decimal& other) const;
    Decimal operator-(const Decimal& other) const;
    Decimal operator*(const Decimal& other) const;
    Decimal operator-() const { return Decimal(-m_units, m_scale); }
    // The quotient rounded to the given number of significant digits (a single-precision
    // quotient is seven). Division by zero gives 0.
    Decimal dividedBy(const Decimal& divisor, int significantDigits = 7) const;

    int compare(const Decimal& other) const;
    bool operator==(const Decimal& o) const { return compare(o) == 0; }
    bool operator!=(const Decimal& o) const { return compare(o) != 0; }
    bool operator<(const Decimal& o) const { return compare(o) < 0; }
    bool operator<=(const Decimal& o) const { return compare(o) <= 0; }
    bool operator>(const Decimal& o) const { return compare(o) > 0; }
    bool operator>=(const Decimal& o) const { return compare(o) >= 0; }

    // The shortest text: no trailing zeros, no exponent, no thousands separators,
    // "0." before a fraction below one ("0.5").
    QString toText(QChar separator = QLatin1Char('.')) const;
    // Appends the shortest text to a buffer of at least 48 chars; returns the length.
    int writeText(char16_t* out, char16_t separator) const;
    float toSingle() const;
    double toDouble() const;

private:
    std::int64_t m_units = 0;
    int m_scale = 0;
};

} // namespace velmora::common
