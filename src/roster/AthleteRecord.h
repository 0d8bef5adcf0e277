#pragma once

#include "roster/ContactData.h"

#include <QDate>
#include <QString>

#include <optional>

namespace velmora::common {
struct MeetSettingsRecord;
struct SystemFormats;
} // namespace velmora::common

namespace velmora::db {
class Database;
}

namespace velmora::roster {

// The boxes of the athlete editor, as texts, each feeding one field of the Athlete row.
struct AthleteFields {
    QString lastName, firstName, initial;
    QString sex; // "M", "F", or empty when neither option is on (the field is then left alone)
    QString birthDate; // as typed, in the system's date order; empty for no date
    QString teamNo;
    QString schoolYear, age, regNo, compNo;
    QString status; // "Exhibition", "Foreigner" or anything else for normal
    QString citizenOf;
    ContactFields home; // the home address boxes, which the contact dialog edits too
};

// An empty box (length 0) takes its placeholder: two blanks for the school year, 0 for the age
// and competitor number, one blank for the other texts. The names and team are left alone.
void FillPlaceholders(AthleteFields& fields);

// "x" for "Exhibition", "*" for "Foreigner", a blank otherwise; and back for the editor's box.
QString StatusCode(const QString& statusText);
QString StatusText(const QString& statusCode);

// The birth-date check of the editor. An empty box passes and leaves the age alone. The date
// must lie from 1 January of (today's year - 110) to the age-up date, both included. The age is
// recomputed (whole years on the age-up date) when asked, or when the age box is blank.
struct BirthDateCheck {
    bool ok = true;
    QString message;
    std::optional<int> age; // the age box's new value
};
BirthDateCheck CheckBirthDate(const QString& text, bool recomputeAge, const QString& ageText, const QDate& calcDate,
                              const QDate& today, const common::SystemFormats& formats);

// The competitor-number check: 0 to 99,999; unique in the meet, per sex or not at all by the
// meet's setting, the edited athlete's own number excepted. With the box switched off a number
// held by another athlete is replaced by the next one after the last in index order.
struct CompNoCheck {
    bool ok = true;
    QString message;
    std::optional<qint64> replacement;
};
CompNoCheck CheckCompNo(db::Database& meet, const common::MeetSettingsRecord& settings, const QString& text,
                        const QString& sex, bool adding, qint64 editedAthNo, bool boxEnabled);

// The name checks of OK: the message and the box (0 last name, 1 first name) when refused.
struct NameCheck {
    QString message;
    int box = -1;
};
NameCheck CheckNames(const QString& lastName, const QString& firstName);

// The first athlete with the same names and initial (trimmed, any letter case), team and sex.
std::optional<qint64> FindSameAthlete(db::Database& meet, const QString& lastName, const QString& firstName,
                                      const QString& initial, qint64 teamNo, const QString& sex);

// The age checks of OK (only when ages are entered): empty when the age passes.
QString CheckAge(const common::MeetSettingsRecord& settings, const QString& ageText);

// Writes the fields into the athlete's row: a new row when athNo is 0, else the row of athNo.
// Returns the row's athlete number. Either the whole row is stored or nothing is; an edited
// athlete whose row is gone is not stored again (errors::Error AthleteGone).
constexpr int AthleteGone = 3021;
qint64 WriteAthleteRecord(db::Database& meet, const AthleteFields& fields, qint64 athNo,
                          const common::SystemFormats& formats);

// The competitor-number box's value as a number: its leading digits, 0 when it has none.
qint64 NumberOfText(const QString& text);

} // namespace velmora::roster
