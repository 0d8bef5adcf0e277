/*
 * Scores one mark of a combined event as INT(A × base^C / D), where the base is how far the mark
 * beats the threshold B. ComputeCombinedPoints picks a parameter set by point table, event and age
 * class, adjusts B or the mark where needed, and passes them to score, which forms the base and
 * calls formula. ComputeCombinedPointsInMeasure first turns inches into metres. Only the power is
 * taken in floating point; the rest runs in Decimal, so that a product near a whole number isn't
 * cut to the wrong point.
 */
#include "common/CombinedPoints.h"

#include "common/Decimal.h"
#include "common/MarkConversion.h"
#include "common/MarkDisplay.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace velmora::common {

using namespace Qt::StringLiterals;

namespace {

// The factor a, the threshold b and the exponent c. The threshold is in seconds for races, in
// centimetres for field kinds K, L, M and N, and in metres for the other field kinds.
struct Params {
    float a, b, c;
};

// Distances match exactly: 600 has a row for women but none for men, so a men's 600 finds no
// parameters.
struct RaceRow {
    qint32 distance;
    Params p;
};

struct FieldRow {
    char kind;
    Params p;
};

const RaceRow MenRaces[] = {
    {50, {72.7291f, 10.0f, 1.81f}},    {55, {65.372f, 10.75f, 1.81f}},  {60, {58.015f, 11.5f, 1.81f}},
    {75, {42.71f, 13.8f, 1.81f}},      {100, {25.4347f, 18.0f, 1.81f}}, {200, {5.8425f, 38.0f, 1.81f}},
    {300, {2.58503f, 60.1f, 1.81f}},   {400, {1.53775f, 82.0f, 1.81f}}, {800, {0.13279f, 235.0f, 1.85f}},
    {1000, {0.08713f, 305.5f, 1.85f}}, {1500, {0.03768f, 480.0f, 1.85f}},
};

const RaceRow WomenRaces[] = {
    {50, {66.6476f, 11.0f, 1.81f}},   {55, {56.3662f, 12.0f, 1.81f}},  {60, {46.0849f, 13.0f, 1.81f}},
    {75, {33.4188f, 15.7f, 1.81f}},   {100, {17.857f, 21.0f, 1.81f}},  {200, {4.99087f, 42.5f, 1.81f}},
    {300, {1.6845f, 70.0f, 1.85f}},   {400, {1.34285f, 91.7f, 1.81f}}, {600, {0.2327f, 180.0f, 1.85f}},
    {800, {0.11193f, 254.0f, 1.88f}}, {1000, {0.07068f, 337.0f, 1.88f}}, {1500, {0.02883f, 535.0f, 1.88f}},
};

const FieldRow MenField[] = {
    {'K', {0.8465f, 75.0f, 1.42f}},   {'L', {0.2797f, 100.0f, 1.35f}}, {'M', {0.14354f, 220.0f, 1.4f}},
    {'N', {0.06533f, 640.0f, 1.4f}},  {'R', {51.39f, 1.5f, 1.05f}},    {'O', {12.91f, 4.0f, 1.1f}},
    {'Q', {10.14f, 7.0f, 1.08f}},     {'P', {13.0449f, 7.0f, 1.05f}},  {'S', {47.8338f, 1.5f, 1.05f}},
};

const FieldRow WomenField[] = {
    {'K', {1.84523f, 75.0f, 1.348f}}, {'L', {0.44125f, 100.0f, 1.35f}}, {'M', {0.188807f, 210.0f, 1.41f}},
    {'N', {0.08559f, 600.0f, 1.41f}}, {'R', {56.0211f, 1.5f, 1.05f}},   {'O', {12.3311f, 3.0f, 1.1f}},
    {'Q', {15.9803f, 3.8f, 1.04f}},   {'P', {17.5458f, 6.0f, 1.05f}},   {'S', {52.1403f, 1.5f, 1.05f}},
};

// Kept apart from the other hurdle parameters because shorter hurdle races of some age classes are
// scored with them too.
const Params Hurdles110 = {5.74352f, 28.5f, 1.92f};
const Params Hurdles100Women = {9.23076f, 26.7f, 1.835f};

const RaceRow YouthRaces[] = {
    {50, {25.4347f, 13.4f, 1.81f}}, {60, {25.5f, 14.5f, 1.81f}}, {80, {23.0f, 17.3f, 1.81f}},
    {100, {18.0f, 20.5f, 1.81f}},   {200, {3.0f, 48.5f, 1.79f}}, {300, {1.15f, 73.0f, 1.88f}},
    {600, {0.13f, 200.0f, 1.89f}},  {800, {0.077f, 275.0f, 1.89f}}, {1000, {0.11f, 330.0f, 1.78f}},
};

const RaceRow YouthHurdles[] = {
    {50, {18.5f, 16.0f, 1.51f}}, {60, {17.5f, 17.5f, 1.51f}}, {80, {15.0f, 21.0f, 1.51f}},
};

// Some thresholds are 0 here, so a zero b must not be taken for a missing entry.
const FieldRow YouthField[] = {
    {'K', {1.5f, 44.7f, 1.32f}}, {'M', {0.098f, 25.0f, 1.42f}}, {'R', {63.0f, 1.28f, 1.05f}},
    {'O', {19.5f, 0.0f, 1.07f}}, {'Q', {19.5f, 0.0f, 1.07f}},   {'T', {13.0f, 0.0f, 1.04f}},
};

// Returns a pointer into the table, which lives as long as the program, or null when no row fits.
template <std::size_t N>
const Params* findRace(const RaceRow (&rows)[N], qint32 distance)
{
    for (const RaceRow& r : rows)
        if (r.distance == distance)
            return &r.p;
    return nullptr;
}

// The whole text must equal the one letter, so an empty or longer kind finds nothing.
template <std::size_t N>
const Params* findField(const FieldRow (&rows)[N], const QString& kind)
{
    for (const FieldRow& r : rows)
        if (kind == QLatin1Char(r.kind))
            return &r.p;
    return nullptr;
}

bool uspMeet(const MeetSettingsRecord& settings)
{
    return settings.Meet_class == 3 || settings.Meet_class == 5;
}

// Expects the class trimmed and in capitals, as ComputeCombinedPoints passes it on.
bool midget(const QString& ageClass)
{
    return ageClass == u"MIDGET"_s || ageClass == u"SUB-MIDGET"_s;
}

// A power taken to fifteen significant digits, as an exact decimal.
Decimal fifteenDigits(double value)
{
    // Infinity and not-a-number have no digits to read below, so they become zero along with zero
    // itself.
    if (!std::isfinite(value) || value == 0.0)
        return Decimal();
    char buf[40];
    // Precision 14 means one digit before the point and 14 after it. So 123.456 is written with
    // exponent 2, its digits are gathered as 123456000000000, and scale 12 puts the point back.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    std::int64_t digits = 0;
    const char* p = buf;
    for (; p < res.ptr && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits = digits * 10 + (*p - '0');
    int exponent = 0;
    // from_chars doesn't accept a leading plus sign, so it is stepped over; a minus sign is read
    // as part of the number.
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), res.ptr, exponent);
    int scale = 14 - exponent;
    // A very small power would need more decimals than Decimal holds, so its last digits are
    // dropped until the scale fits.
    while (scale > Decimal::MaxScale) {
        digits /= 10;
        --scale;
    }
    // An exponent above 14 leaves zeros to add on the right, done by multiplying with a power of
    // ten.
    if (scale < 0)
        return Decimal(digits, 0) * Decimal(static_cast<std::int64_t>(std::pow(10.0, -scale)), 0);
    return Decimal(digits, scale);
}

// INT(A × base^C / D) with the base and the parameters as the decimals they read as.
qint32 formula(const Decimal& base, float a, float c, float d)
{
    const Decimal power = fifteenDigits(std::pow(base.toDouble(), Decimal::fromSingle(c).toDouble()));
    Decimal product = Decimal::fromSingle(a) * power;
    const Decimal divisor = Decimal::fromSingle(d);
    // Halving as a multiplication by 0.5 needs no quotient of limited length.
    if (divisor == Decimal(2, 0))
        product = product * Decimal(5, 1);
    else if (divisor != Decimal(1, 0))
        product = product.dividedBy(divisor, 18);
    return qint32(product.floorToInt());
}

bool isThrow(const QString& kind, bool withOther)
{
    // These kinds are the ones whose threshold is in metres. T joins them only for the youth
    // tables, the only ones with a row for it.
    static const QString throws = u"PQROS"_s;
    return kind.size() == 1 && (throws.contains(kind.at(0)) || (withOther && kind == u"T"_s));
}

// A mark that only equals the threshold scores 0, and the strict comparisons keep the base
// positive for the fractional power. A men's mark of 7.00 in kind M gives 700 - 220 = 480 as the
// base and 814 points.
qint32 score(float mark, float a, float b, float c, float d, const QString& trkField, const QString& kind,
             bool otherIsThrow)
{
    if (trkField == u"T"_s)
        return b > mark ? formula(Decimal::fromSingle(b) - Decimal::fromSingle(mark), a, c, d) : 0;
    if (isThrow(kind, otherIsThrow))
        return mark > b ? formula(Decimal::fromSingle(mark) - Decimal::fromSingle(b), a, c, d) : 0;
    if (100.0f * mark > b)
        return formula(Decimal::fromSingle(mark) * Decimal(100, 0) - Decimal::fromSingle(b), a, c, d);
    return 0;
}

// Hand times are scored as if a little slower: B moves down by 0.24 s up to 200 m and by
// 0.14 s up to 400 m.
float handTimeB(float b, qint32 distance)
{
    if (distance >= 1 && distance <= 200)
        return (Decimal::fromSingle(b) - Decimal(24, 2)).toSingle();
    if (distance >= 201 && distance <= 400)
        return (Decimal::fromSingle(b) - Decimal(14, 2)).toSingle();
    return b;
}

} // namespace

bool GetCombinedTableParams(float& a, float& b, float& c, const QString& sex, const QString& trkField,
                            qint32 distance, const QString& kindCode, const QString& ageClass,
                            const MeetSettingsRecord& settings)
{
    // Cleared first, so that an event without parameters leaves zeros and the final test returns
    // false.
    a = b = c = 0.0f;
    const bool men = sex == u"M"_s;
    const bool women = sex == u"F"_s;
    const Params* p = nullptr;
    if ((men || women) && trkField == u"T"_s) {
        if (kindCode == u"A"_s || kindCode == u"B"_s) {
            p = men ? findRace(MenRaces, distance) : findRace(WomenRaces, distance);
        } else if (kindCode == u"E"_s && men) {
            // Static because p still points at one of them after this block has ended.
            static const Params H50{29.8738f, 13.0f, 1.92f}, H55{25.1955f, 14.25f, 1.92f},
                H60{20.5173f, 15.5f, 1.92f}, H80{25.4f, 18.2f, 1.8f}, H100{8.73753f, 26.0f, 1.835f};
            const bool youth = ageClass == u"YOUTH"_s || ageClass == u"SUB-YOUTH"_s;
            switch (distance) {
            case 50: p = &H50; break;
            case 55: p = &H55; break;
            case 60: p = &H60; break;
            // In meets of class 3 or 5 the midget classes get the 110 m parameters here.
            // ComputeCombinedPoints stretches their time under the same condition, so the two must
            // change together.
            case 80: p = uspMeet(settings) && midget(ageClass) ? &Hurdles110 : &H80; break;
            // The youth classes get the 110 m parameters in the same meets, but their time is not
            // stretched.
            case 100: p = uspMeet(settings) && youth ? &Hurdles110 : &H100; break;
            case 110: p = &Hurdles110; break;
            default: break;
            }
        } else if (kindCode == u"E"_s) {
            static const Params H50{31.1453f, 14.0f, 1.835f}, H55{25.5966f, 15.5f, 1.835f},
                H60{20.0479f, 17.0f, 1.835f}, H80{12.2092f, 22.0f, 1.835f};
            switch (distance) {
            case 50: p = &H50; break;
            case 55: p = &H55; break;
            case 60: p = &H60; break;
            case 80: p = uspMeet(settings) && midget(ageClass) ? &Hurdles100Women : &H80; break;
            case 100: p = &Hurdles100Women; break;
            default: break;
            }
        }
    } else if ((men || women) && trkField == u"F"_s) {
        p = men ? findField(MenField, kindCode) : findField(WomenField, kindCode);
    }
    if (p) {
        a = p->a;
        b = p->b;
        c = p->c;
    }
    return a > 0.0f && b > 0.0f && c > 0.0f;
}

// Takes no sex, as one set of tables serves all. The divisor d is 2 except for hurdles, where it
// is 1.
bool GetYouthCombinedTableParams(float& a, float& b, float& c, float& d, const QString& trkField, qint32 distance,
                                 const QString& kindCode)
{
    a = b = c = 0.0f;
    d = 2.0f;
    const Params* p = nullptr;
    if (trkField == u"T"_s) {
        if (kindCode == u"A"_s || kindCode == u"B"_s)
            p = findRace(YouthRaces, distance);
        else if (kindCode == u"E"_s)
            p = findRace(YouthHurdles, distance);
    } else if (trkField == u"F"_s) {
        p = findField(YouthField, kindCode);
    }
    if (kindCode == u"E"_s)
        d = 1.0f;
    if (p) {
        a = p->a;
        b = p->b;
        c = p->c;
    }
    // The threshold is left out of the test because 0 is a valid one here.
    return a > 0.0f && c > 0.0f;
}

bool ComputeCombinedPoints(qint32& points, float mark, const QString& sex, const QString& trkField, qint32 distance,
                           const QString& kindCode, const QString& pointTable, const QString& ageClass,
                           const MeetSettingsRecord& settings)
{
    points = 0;
    const QString age = ageClass.trimmed().toUpper();
    // No mark is no failure: it scores 0 and returns true. False is kept for events the chosen
    // table doesn't hold.
    if (mark == 0.0f)
        return true;
    mark = RoundUpToHundredth(mark);

    float a = 0.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    // Tables 1 and 2 share one parameter set, as do 4 and 5; 2 and 5 are their hand-timed forms.
    // Any other table gives 0 points and true.
    if (pointTable == u"1"_s || pointTable == u"2"_s) {
        if (!GetCombinedTableParams(a, b, c, sex, trkField, distance, kindCode, age, settings))
            return false;
        if (pointTable == u"2"_s)
            b = handTimeB(b, distance);
        // The time is stretched to fit the longer race's parameters: a boy's 12.34 times 1.13 is
        // 13.9442, cut to 13.94.
        if (kindCode == u"E"_s && uspMeet(settings) && distance == 80 && midget(age)) {
            // Midget hurdles are scored as the 110 m (boys) or 100 m (girls) hurdles.
            if (sex == u"M"_s)
                mark = (Decimal::fromSingle(mark) * Decimal(113, 2)).truncated(2).toSingle();
            else if (sex == u"F"_s)
                mark = (Decimal::fromSingle(mark) * Decimal(107, 2)).truncated(2).toSingle();
        }
        points = score(mark, a, b, c, 1.0f, trkField, kindCode, false);
    } else if (pointTable == u"4"_s || pointTable == u"5"_s) {
        if (!GetYouthCombinedTableParams(a, b, c, d, trkField, distance, kindCode))
            return false;
        if (pointTable == u"5"_s)
            b = handTimeB(b, distance);
        points = score(mark, a, b, c, d, trkField, kindCode, true);
    }
    return true;
}

bool ComputeCombinedPointsInMeasure(qint32& points, float mark, const QString& measure, const QString& sex,
                                    const QString& trkField, qint32 distance, const QString& kindCode,
                                    const QString& pointTable, const QString& ageClass,
                                    const MeetSettingsRecord& settings)
{
    const bool inches = trkField != u"T"_s && measure == u"E"_s;
    // Zero and negative marks are passed on unconverted. The points have no unit, so nothing is
    // converted back.
    const float metres = inches && mark > 0.0f ? ConvertMarkUnits(mark, u"E"_s, kindCode) : mark;
    return ComputeCombinedPoints(points, metres, sex, trkField, distance, kindCode, pointTable, ageClass, settings);
}

} // namespace velmora::common
