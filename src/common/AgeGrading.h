#pragma once

#include "common/MeetSettingsRecord.h"
#include "platform/db/Database.h"

#include <QHash>
#include <QString>

#include <optional>

namespace velmora::common {

// What age grading reads: the meet's athletes (age and sex) and the look-up database's factor
// tables agegrade06 and occode06. A caller opens it once for a round and grades every result
// of the round through it; rows are read when first asked for and kept.
class AgeGradeTables {
public:
    AgeGradeTables(db::Database& meet, db::Database& system) : m_meet(meet), m_system(system) {}

    struct Athlete {
        int age = 0;
        QString sex;
    };
    std::optional<Athlete> athlete(qint64 athNo);
    // The open-class value of a sex and code ("M100", "F10000R").
    std::optional<float> openClass(const QString& sexAndCode);
    // The age factor of a sex and code at an age.
    std::optional<float> factor(const QString& sexAndCode, int age);

private:
    db::Database& m_meet;
    db::Database& m_system;
    std::optional<QHash<qint64, Athlete>> m_athletes;
    QHash<QString, std::optional<float>> m_openClass;
    QHash<QString, QHash<int, float>> m_factors;
};

// The age-graded mark and percentage of a mark (seconds, or metres for field events) of the
// athlete in an event of the age-grading code (GetRecordEventCode's code). Both are 0 when
// the mark is 0 or the code has no open-class value for the sex. `subEventNo` is above 0 for a
// sub-event of a combined event, which grades with other factors by the meet's settings.
// Always true.
bool ComputeAgeGrade(float& graded, float& percent, float mark, const QString& trkField, const QString& kindCode,
                     const QString& sex, qint64 athNo, const QString& code, int subEventNo, AgeGradeTables& tables,
                     const MeetSettingsRecord& settings);

// ComputeAgeGrade of a mark in its event's measure: the tables grade field events in metres, so
// a field mark in inches (measure "E") is graded as the metres it converts to and its graded mark
// is given back in inches. Any other mark is graded as it stands.
bool ComputeAgeGradeInMeasure(float& graded, float& percent, float mark, const QString& measure,
                              const QString& trkField, const QString& kindCode, const QString& sex, qint64 athNo,
                              const QString& code, int subEventNo, AgeGradeTables& tables,
                              const MeetSettingsRecord& settings);

} // namespace velmora::common
