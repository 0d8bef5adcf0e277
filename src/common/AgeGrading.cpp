/*
 * Grades a mark against the open-class value and age factor of its sex and event code.
 * AgeGradeTables fetches athletes, open-class values and factors on demand and keeps them, so one
 * object should serve a whole round. ComputeAgeGrade picks the age and factor, derives a standard
 * from them and sets the graded mark and percentage; ComputeAgeGradeInMeasure wraps it with unit
 * conversion. The arithmetic runs in Decimal, because cutting binary floats to hundredths could
 * land one hundredth off.
 */
#include "common/AgeGrading.h"

#include "common/Decimal.h"
#include "common/MarkConversion.h"
#include "common/MarkDisplay.h"

#include <stdexcept>

namespace velmora::common {

using namespace Qt::StringLiterals;

// The first call reads the whole athlete table; later calls only look in the map. When a number
// occurs twice, the first row read wins.
std::optional<AgeGradeTables::Athlete> AgeGradeTables::athlete(qint64 athNo)
{
    if (!m_athletes) {
        m_athletes.emplace();
        db::Query q = m_meet.query(u"SELECT Ath_no, Ath_age, Ath_Sex FROM athlete"_s);
        while (q.next()) {
            const db::Row& r = q.row();
            const qint64 no = r.toLong(u"Ath_no"_s);
            if (!m_athletes->contains(no))
                m_athletes->insert(no, {r.toInt(u"Ath_age"_s), r.text(u"Ath_Sex"_s)});
        }
    }
    const auto it = m_athletes->constFind(athNo);
    if (it == m_athletes->constEnd())
        return std::nullopt;
    return *it;
}

// A code without a row is cached as an empty optional, so it too is sought only once.
std::optional<float> AgeGradeTables::openClass(const QString& sexAndCode)
{
    const QString key = sexAndCode.toUpper();
    const auto it = m_openClass.constFind(key);
    if (it != m_openClass.constEnd())
        return *it;
    const std::optional<db::Row> row = m_system.seek(u"occode06"_s, u"Evtcode"_s, {key});
    std::optional<float> value;
    if (row)
        value = float(row->toDouble(u"oc_value"_s));
    m_openClass.insert(key, value);
    return value;
}

// Loads all ages of a code together, the first row of an age winning. An age without a row gives
// nothing; there is no interpolation between ages.
std::optional<float> AgeGradeTables::factor(const QString& sexAndCode, int age)
{
    const QString key = sexAndCode.toUpper();
    auto it = m_factors.find(key);
    if (it == m_factors.end()) {
        QHash<int, float> ages;
        for (const db::Row& r : m_system.seekAll(u"agegrade06"_s, u"EvtAge"_s, {key}))
            if (!ages.contains(r.toInt(u"age"_s)))
                ages.insert(r.toInt(u"age"_s), float(r.toDouble(u"age_factor"_s)));
        it = m_factors.insert(key, ages);
    }
    const auto at = it->constFind(age);
    if (at == it->constEnd())
        return std::nullopt;
    return *at;
}

namespace {

// Rounds down to hundredths, also below zero: where the cut lands above the value, as -1.23 does
// for -1.234, one hundredth is taken off, giving -1.24.
Decimal hundredthBelow(const Decimal& value)
{
    const Decimal cut = value.truncated(2);
    return cut > value ? cut - Decimal(1, 2) : cut;
}

// The length of a walk from its code: 1MILEW is 1, HMAR 21000, 20000W 20000.
int walkLength(const QString& code)
{
    const qsizetype mile = code.indexOf(u"MILE"_s);
    if (mile >= 0)
        return code.left(mile).toInt();
    // HMAR must be tested before MAR, which it contains; otherwise a half marathon would get the
    // marathon's length.
    if (code.contains(u"HMAR"_s))
        return 21000;
    if (code.contains(u"MAR"_s))
        return 42000;
    bool ok = false;
    const int length = code.left(code.size() - 1).toInt(&ok);
    if (!ok)
        throw std::invalid_argument("Type mismatch");
    return length;
}

} // namespace

// Example on the track: mark 12.00, factor 0.9 and open-class value 9.8 give a standard of 10.89,
// a graded mark of 10.80 and 90.75 percent.
bool ComputeAgeGrade(float& graded, float& percent, float mark, const QString& trkField, const QString& kindCode,
                     const QString& sex, qint64 athNo, const QString& code, int subEventNo, AgeGradeTables& tables,
                     const MeetSettingsRecord& settings)
{
    graded = 0.0f;
    percent = 0.0f;
    mark = RoundUpToHundredth(mark);

    // These stand when the athlete is not found: the caller's sex, with age 0 for one-year factors
    // and 20 for five-year ones.
    int oneYear = 0, fiveYear = 20;
    QString athleteSex = sex;
    if (const auto athlete = tables.athlete(athNo)) {
        athleteSex = athlete->sex;
        oneYear = athlete->age;
        if (oneYear >= 100)
            oneYear = 100;
        // From 30 to 99 the age drops to a multiple of 5, so 47 becomes 45; younger ages and 100
        // stay as they are.
        fiveYear = oneYear >= 30 && oneYear < 100 ? oneYear - oneYear % 5 : oneYear;
    }

    const QString key = athleteSex + code;
    const float openClass = tables.openClass(key).value_or(0.0f);
    if (openClass == 0.0f || mark == 0.0f)
        return true;

    const bool subEvent = subEventNo > 0;
    // A sub-event uses one-year factors unless multievt_fiveyragegrade is set; any other event
    // uses them only when stdevt_oneyragegrade is set.
    const bool oneYearFactors = (subEvent || settings.stdevt_oneyragegrade) && !(subEvent && settings.multievt_fiveyragegrade);
    // Without a factor for the age, 1 leaves the mark as good as ungraded.
    const float factorValue = tables.factor(key, oneYearFactors ? oneYear : fiveYear).value_or(1.0f);

    const Decimal m = Decimal::fromSingle(mark);
    const Decimal f = Decimal::fromSingle(factorValue);
    const Decimal oc = Decimal::fromSingle(openClass);
    if (f.isZero())
        throw std::domain_error("Division by zero");
    // Adding 0.005 before rounding down rounds the standard half up to hundredths.
    Decimal standard = hundredthBelow(oc.dividedBy(f, 18) + Decimal(5, 3));

    if (trkField == u"T"_s) {
        const bool road = code.endsWith(u"R"_s);
        // walkLength throws on a code it can't read, so it is asked only for codes ending in W.
        const bool longWalk = code.endsWith(u"W"_s) && walkLength(code) > 10000;
        if (road || longWalk)
            standard = (standard + Decimal(5, 1)).floor();
        // Graded times round up: 0.0099 lifts a product of 10.809 to 10.8189, which is cut to
        // 10.81, while an exact 10.80 stays.
        graded = hundredthBelow(m * f + Decimal(99, 4)).toSingle();
        percent = hundredthBelow((standard * Decimal::fromInt(100)).dividedBy(m, 18) + Decimal(5, 3)).toSingle();
    } else {
        // Field marks are cut down, never up. With the even-centimetre setting, kinds O, P and Q
        // lose an odd last centimetre: 45.67 becomes 45.66.
        Decimal g = hundredthBelow(m * f);
        if ((kindCode == u"O"_s || kindCode == u"P"_s || kindCode == u"Q"_s) && settings.rounddown_toevencentimeter) {
            const std::int64_t hundredths = g.withScale(2).units();
            if (hundredths % 2 != 0)
                g = g - Decimal(1, 2);
        }
        graded = g.toSingle();
        // Here the standard is the divisor, and it may have been rounded down to zero.
        if (standard.isZero())
            throw std::domain_error("Division by zero");
        percent = hundredthBelow((m * Decimal::fromInt(100)).dividedBy(standard, 18) + Decimal(5, 3)).toSingle();
    }
    return true;
}

bool ComputeAgeGradeInMeasure(float& graded, float& percent, float mark, const QString& measure,
                              const QString& trkField, const QString& kindCode, const QString& sex, qint64 athNo,
                              const QString& code, int subEventNo, AgeGradeTables& tables,
                              const MeetSettingsRecord& settings)
{
    const bool inches = trkField != u"T"_s && measure == u"E"_s;
    const float tableMark = inches && mark > 0.0f ? ConvertMarkUnits(mark, u"E"_s, kindCode) : mark;
    const bool ok = ComputeAgeGrade(graded, percent, tableMark, trkField, kindCode, sex, athNo, code, subEventNo,
                                    tables, settings);
    // Only the graded mark goes back to inches; the percentage has no unit.
    if (inches && graded > 0.0f)
        graded = ConvertMarkUnits(graded, u"M"_s, kindCode);
    return ok;
}

} // namespace velmora::common
