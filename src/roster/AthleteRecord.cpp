/*
 * Checks, converts and stores what is typed into the athlete editor. The boxes stay texts until
 * WriteAthleteRecord turns them into column values. The check functions change nothing themselves:
 * they hand back a message, and where needed a new age or competitor number for the caller to put
 * into the box. Writing does not repeat the checks, so a caller has to run them first.
 */
#include "roster/AthleteRecord.h"

#include "common/DatesAndTimes.h"
#include "common/MeetSettingsRecord.h"
#include "common/SystemFormats.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "roster/RowValues.h"

namespace velmora::roster {

namespace {

// Only a box of length 0 is filled; one that already holds blanks keeps them.
void placeholder(QString& box, const QString& value)
{
    if (box.isEmpty())
        box = value;
}

} // namespace

// The result is never negative: "-5" stops at the minus sign and gives 0. "15 yrs" gives 15.
qint64 NumberOfText(const QString& text)
{
    qint64 n = 0;
    for (const QChar c : text.trimmed()) {
        if (!c.isDigit())
            break;
        // Past any number a box may hold: the range checks refuse it without wrapping round.
        n = qMin<qint64>(n * 10 + c.digitValue(), Q_INT64_C(99999999999));
    }
    return n;
}

// Fill the boxes after CheckBirthDate has run: it computes a missing age only while the age box is
// blank, and "0" no longer counts as blank.
void FillPlaceholders(AthleteFields& f)
{
    const QString blank = QStringLiteral(" ");
    placeholder(f.firstName, blank);
    placeholder(f.initial, blank);
    placeholder(f.schoolYear, QStringLiteral("  "));
    placeholder(f.age, QStringLiteral("0"));
    placeholder(f.regNo, blank);
    placeholder(f.compNo, QStringLiteral("0"));
    ContactFields& h = f.home;
    for (QString* box : {&f.citizenOf, &h.state, &h.country, &h.addr1, &h.addr2, &h.province, &h.city, &h.zip,
                         &h.dayPhone, &h.eveningPhone, &h.fax, &h.email})
        placeholder(*box, blank);
}

// The comparison is exact, so a text with other letter case or a trailing blank is stored as
// normal.
QString StatusCode(const QString& statusText)
{
    if (statusText == QLatin1String("Exhibition"))
        return QStringLiteral("x");
    if (statusText == QLatin1String("Foreigner"))
        return QStringLiteral("*");
    return QStringLiteral(" ");
}

QString StatusText(const QString& statusCode)
{
    if (statusCode == QLatin1String("x"))
        return QStringLiteral("Exhibition");
    if (statusCode == QLatin1String("*"))
        return QStringLiteral("Foreigner");
    return QStringLiteral("Normal");
}

BirthDateCheck CheckBirthDate(const QString& text, bool recomputeAge, const QString& ageText, const QDate& calcDate,
                              const QDate& today, const common::SystemFormats& formats)
{
    BirthDateCheck check;
    if (text.trimmed().isEmpty())
        return check;
    const QDate date = common::readDateText(text, formats);
    if (!date.isValid()) {
        check.ok = false;
        check.message = common::InvalidDateMessage(QStringLiteral("Birth Date"), text);
        return check;
    }
    // The limit depends on the year alone: with any today in 2024, 1 January 1914 passes and 31
    // December 1913 is too old.
    if (date < QDate(today.year() - 110, 1, 1)) {
        check.ok = false;
        check.message = QStringLiteral("Date too old!");
        return check;
    }
    // Without a valid age-up date, today is both the upper limit and the day on which the age is
    // counted. Later dates are refused before the age is computed, so no birth date after that day
    // reaches AgeOnDate.
    QDate upper = calcDate.isValid() ? calcDate : today;
    if (date > upper) {
        check.ok = false;
        check.message = QStringLiteral("Date exceeds age calculation date !");
        return check;
    }
    // When neither condition holds, age stays unset, which tells the caller to leave the box as it
    // is.
    if (recomputeAge || ageText.trimmed().isEmpty())
        check.age = common::AgeOnDate(date, upper);
    return check;
}

CompNoCheck CheckCompNo(db::Database& meet, const common::MeetSettingsRecord& settings, const QString& text,
                        const QString& sex, bool adding, qint64 editedAthNo, bool boxEnabled)
{
    CompNoCheck check;
    const qint64 n = NumberOfText(text);
    // NumberOfText stops growing at a value far above 99,999, so even a very long row of digits
    // lands here instead of wrapping into the valid range.
    if (n < 0 || n > 99999) {
        check.ok = false;
        check.message = QStringLiteral("Competitor numbers can only range from 0 to 99,999 !");
        return check;
    }
    // 0 stands for no number, so any count of athletes may share it.
    if (settings.compno_uniqueness == 2 || n == 0)
        return check;
    const bool perSex = settings.compno_uniqueness == 1;
    // Anything other than "M", an empty sex included, is looked up as "F".
    const QString athSex = sex == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("F");
    const auto found = perSex ? meet.seek(QStringLiteral("Athlete"), QStringLiteral("athsexcompno"), {athSex, n})
                              : meet.seek(QStringLiteral("Athlete"), QStringLiteral("athcompno"), {n});
    if (!found)
        return check;
    // While editing, finding the athlete's own row is no conflict. A new athlete has no row yet,
    // so for him any holder is one.
    if (!adding && found->toLong(QStringLiteral("Ath_no")) == editedAthNo)
        return check;
    // With the box enabled the user can correct the number, so it is refused; otherwise ok stays
    // true and a replacement is handed back.
    if (boxEnabled) {
        check.ok = false;
        if (perSex && athSex == QLatin1String("F"))
            check.message = QStringLiteral("Competitor number is already assigned to another female athlete !");
        else if (perSex)
            check.message = QStringLiteral("Competitor number is already assigned to another male athlete !");
        else
            check.message = QStringLiteral("Competitor number is already assigned to another athlete !");
        return check;
    }
    const auto last = meet.selectFirst(perSex ? QStringLiteral("SELECT Comp_no FROM Athlete ORDER BY Ath_Sex DESC, Comp_no DESC")
                                              : QStringLiteral("SELECT Comp_no FROM Athlete ORDER BY Comp_no DESC"));
    check.replacement = (last ? last->toLong(QStringLiteral("Comp_no")) : 0) + 1;
    return check;
}

// The last name is checked first, so with both blank its box is the one reported. A first name
// that holds just the blank from FillPlaceholders is still refused. When both pass, the message is
// empty and box is -1.
NameCheck CheckNames(const QString& lastName, const QString& firstName)
{
    if (lastName.trimmed().isEmpty())
        return {QStringLiteral("Last Name cannot be blank !"), 0};
    if (firstName.trimmed().isEmpty())
        return {QStringLiteral("First Name cannot be blank !"), 1};
    return {};
}

std::optional<qint64> FindSameAthlete(db::Database& meet, const QString& lastName, const QString& firstName,
                                      const QString& initial, qint64 teamNo, const QString& sex)
{
    // Null counts as an empty text, so a missing initial matches one stored as a blank. The sex
    // must match exactly. With several matches the lowest athlete number is returned. The athlete
    // being edited is not left out, so the caller may get his own number back.
    const auto row = meet.selectFirst(
        QStringLiteral("SELECT Ath_no FROM Athlete WHERE upper(trim(COALESCE(Last_name, ''))) = ? "
                       "AND upper(trim(COALESCE(First_name, ''))) = ? AND upper(trim(COALESCE(Initial, ''))) = ? "
                       "AND Team_no = ? AND Ath_Sex = ? ORDER BY Ath_no"),
        {lastName.trimmed().toUpper(), firstName.trimmed().toUpper(), initial.trimmed().toUpper(), teamNo, sex});
    if (!row)
        return std::nullopt;
    return row->toLong(QStringLiteral("Ath_no"));
}

QString CheckAge(const common::MeetSettingsRecord& settings, const QString& ageText)
{
    if (!settings.Enter_ages)
        return QString();
    const qint64 age = NumberOfText(ageText);
    // In these meets a blank box, "0" and a text without leading digits are all refused, since
    // each gives an age below 1.
    if ((settings.Meet_class == 6 || settings.Meet_class == 8) && (ageText.trimmed().isEmpty() || age < 1))
        return QStringLiteral("Age group and Masters meets require an age !");
    // 109 passes and 110 does not.
    if (age < 0 || age > 109)
        return QStringLiteral("Athlete age range is 0 to 109 !");
    return QString();
}

qint64 WriteAthleteRecord(db::Database& meet, const AthleteFields& fields, qint64 athNo,
                          const common::SystemFormats& formats)
{
    // A text that cannot be read as a date is stored as Null without any message here, so
    // CheckBirthDate has to come before.
    const QDate birth = common::readDateText(fields.birthDate, formats);
    FieldValues values = {
        {QStringLiteral("Last_name"), fields.lastName},
        {QStringLiteral("First_name"), fields.firstName},
        {QStringLiteral("Initial"), fields.initial.toUpper()},
    };
    // Leaving the column out of the list, rather than writing an empty text, is what keeps the
    // stored sex of an edited athlete.
    if (!fields.sex.isEmpty())
        values.append({QStringLiteral("Ath_Sex"), fields.sex});
    values += {
        {QStringLiteral("Birth_date"), birth.isValid() ? QVariant(birth) : QVariant()},
        {QStringLiteral("Team_no"), NumberOfText(fields.teamNo)},
        {QStringLiteral("Schl_yr"), fields.schoolYear},
        {QStringLiteral("Ath_age"), NumberOfText(fields.age)},
        {QStringLiteral("Reg_no"), fields.regNo},
        {QStringLiteral("Comp_no"), NumberOfText(fields.compNo)},
        {QStringLiteral("Ath_stat"), StatusCode(fields.status)},
        {QStringLiteral("Citizen_of"), fields.citizenOf},
        {QStringLiteral("Home_state"), fields.home.state},
        {QStringLiteral("Home_cntry"), fields.home.country},
        {QStringLiteral("Home_addr1"), fields.home.addr1},
        {QStringLiteral("Home_addr2"), fields.home.addr2},
        {QStringLiteral("Home_prov"), fields.home.province},
        {QStringLiteral("Home_city"), fields.home.city},
        {QStringLiteral("Home_zip"), fields.home.zip},
        {QStringLiteral("Home_daytele"), fields.home.dayPhone},
        {QStringLiteral("Home_evetele"), fields.home.eveningPhone},
        {QStringLiteral("Home_faxtele"), fields.home.fax},
        {QStringLiteral("Home_email"), fields.home.email},
    };
    db::Transaction transaction(meet);
    // 0 asks for a new row, and athNo then takes the number returned for it. For an edit, no
    // updated row means the athlete is gone, and the exception leaves before the commit.
    if (athNo == 0)
        athNo = AddRowOfValues(meet, QStringLiteral("Athlete"), values);
    else if (UpdateRowOfValues(meet, QStringLiteral("Athlete"), QStringLiteral("Ath_no"), athNo, values) == 0)
        throw errors::Error(AthleteGone, QStringLiteral("This athlete is no longer in the database; nothing was saved."));
    transaction.commit();
    return athNo;
}

} // namespace velmora::roster
