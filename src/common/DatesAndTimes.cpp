/*
 * Converts dates and times of day between typed text, QDate or seconds, and display text. Date
 * order and separator come from the SystemFormats passed in; when its order is 0, reading and
 * fixed-width formatting detect one from the system locale. Formatting and validating typed dates
 * both go through readDateText, so a change in what it accepts reaches them all. Times are counted
 * in seconds after midnight, and no state is kept between calls.
 */
#include "common/DatesAndTimes.h"

#include "common/TextHelpers.h"
#include "platform/ui/Prompt.h"

#include <QStringList>

namespace velmora::common {

namespace {

// The order of the first year, month and day fields of a date format, skipping quoted text.
int orderOfFormat(const QString& format)
{
    bool quoted = false;
    // Quoted literals can hold the same letters, as the "de" in d 'de' MMMM does, so they must not
    // count. The first unquoted y, d or M decides: yyyy-MM-dd gives 3 and dd.MM.yyyy gives 2.
    for (QChar c : format) {
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        if (c == QLatin1Char('y'))
            return 3;
        if (c == QLatin1Char('d'))
            return 2;
        if (c == QLatin1Char('M'))
            return 1;
    }
    return 1;
}

int dateOrderInUse(const SystemFormats& formats)
{
    return formats.dateOrder != 0 ? formats.dateOrder : DetectDateOrder();
}

// The probe date (3 February 1896) written in the locale's short date form.
QString probeText(const QLocale& locale)
{
    return locale.toString(QDate(1896, 2, 3), QLocale::ShortFormat);
}

// The number at the start of a text, after leading blanks; 0 when there is none.
int leadingNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    int value = 0;
    int digits = 0;
    // Stopping after nine digits keeps the value at 999999999 or below, which fits an int.
    while (i < text.size() && text.at(i).isDigit() && digits < 9) {
        value = value * 10 + text.at(i).digitValue();
        ++i;
        ++digits;
    }
    return value;
}

} // namespace

int DetectDateOrder()
{
    return DetectDateOrder(QLocale::system());
}

int DetectDateOrder(const QLocale& locale)
{
    return orderOfFormat(locale.dateFormat(QLocale::ShortFormat));
}

QString DetectDateSeparator()
{
    return DetectDateSeparator(QLocale::system());
}

QString DetectDateSeparator(const QLocale& locale)
{
    const QString probe = probeText(locale);
    // The candidates are tried in this order, not in the order they stand in the text: a probe
    // holding both "-" and "." gives "-".
    for (const char* sep : {"/", "-", "."}) {
        if (probe.contains(QLatin1String(sep)))
            return QLatin1String(sep);
    }
    return QString();
}

QDate readDateText(const QString& text, const SystemFormats& formats)
{
    QStringList parts;
    QString current;
    // Each run of digits becomes a part and whatever stands between only separates, so 5/3/2004,
    // 5-3-2004 and 5 3 2004 split alike.
    for (QChar c : text) {
        if (c.isDigit()) {
            current += c;
        } else if (!current.isEmpty()) {
            parts.append(current);
            current.clear();
        }
    }
    if (!current.isEmpty())
        parts.append(current);
    if (parts.size() < 2 || parts.size() > 3)
        return QDate();
    for (const QString& p : parts) {
        if (p.size() > 4)
            return QDate();
    }

    int year = 0;
    int month = 0;
    int day = 0;
    bool yearGiven = parts.size() == 3;
    // A first part of three or four digits overrides the order in use: 2004-5-3 is 3 May 2004 even
    // on a month-first system. With a shorter first part the order decides, so 5/3/2004 is 3 May
    // month first and 5 March day first.
    const int order = parts.first().size() > 2 ? 3 : dateOrderInUse(formats);
    if (order == 3 && yearGiven) {
        year = parts[0].toInt();
        month = parts[1].toInt();
        day = parts[2].toInt();
    } else if (order == 2) {
        day = parts[0].toInt();
        month = parts[1].toInt();
        if (yearGiven)
            year = parts[2].toInt();
    } else {
        // Two parts under the year-first order land here too and are read as month, then day.
        month = parts[0].toInt();
        day = parts[1].toInt();
        if (yearGiven)
            year = parts[2].toInt();
    }
    if (!yearGiven) {
        year = QDate::currentDate().year();
    } else if ((order == 3 ? parts[0] : parts[2]).size() <= 2) {
        // Two-digit years fall in 1930 to 2029.
        year += year < 30 ? 2000 : 1900;
    } else if (year < 100) {
        // "0029" is no two-digit year, and a date of the first century is no meet's or athlete's:
        // refused rather than read as 29 AD (which shows as 1929) or guessed into a century.
        return QDate();
    }
    // QDate rejects combinations such as 31 April or month 0, so the parts need no range checks of
    // their own.
    const QDate date(year, month, day);
    return date.isValid() ? date : QDate();
}

QString FormatDateText(const QString& dateText, const SystemFormats& formats)
{
    const QString& s = formats.dateSeparator;
    const bool yearFirst = dateOrderInUse(formats) == 3;
    // The blank form is as wide as a filled one, with the four blanks where the year would stand.
    if (dateText.isEmpty()) {
        return yearFirst ? QStringLiteral("    ") + s + QStringLiteral("  ") + s + QStringLiteral("  ")
                         : QStringLiteral("  ") + s + QStringLiteral("  ") + s + QStringLiteral("    ");
    }
    const QDate date = readDateText(dateText, formats);
    if (!date.isValid())
        return QString();
    QString year = QString::number(date.year());
    if (year.size() == 2)
        year.prepend(QStringLiteral("19"));
    const QString month = QString::number(date.month()).rightJustified(2, QLatin1Char('0'));
    const QString day = QString::number(date.day()).rightJustified(2, QLatin1Char('0'));
    if (yearFirst)
        return year + s + month + s + day;
    if (dateOrderInUse(formats) == 2)
        return day + s + month + s + year;
    return month + s + day + s + year;
}

// The month comes first here whatever order the formats hold; only the separator is taken from
// them.
QString DateToText(const QDate& date, const SystemFormats& formats)
{
    if (!date.isValid())
        return QString();
    const QString& s = formats.dateSeparator;
    return QString::number(date.month()) + s + QString::number(date.day()) + s
        + QString::number(date.year());
}

int AgeOnDate(const QDate& birthDate, QDate& asOfDate)
{
    if (asOfDate.isNull())
        asOfDate = QDate::currentDate();
    if (!birthDate.isValid())
        return 0;
    // The difference in years is one too high until the birthday has come. For a birth on 29
    // February 2004 and an as-of date of 28 February 2023 it is 19, the birthday moves to 1 March,
    // and the result is 18.
    const int years = asOfDate.year() - birthDate.year();
    // 29 February in a year without it counts from 1 March.
    QDate birthday(asOfDate.year(), birthDate.month(), birthDate.day());
    if (!birthday.isValid())
        birthday = QDate(asOfDate.year(), birthDate.month(), 1).addMonths(1);
    return asOfDate < birthday ? years - 1 : years;
}

QString InvalidDateMessage(const QString& field, const QString& text)
{
    const QString message = QStringLiteral("Invalid date, please re-enter!");
    if (field.isEmpty())
        return message;
    const QString typed = TrimText(text);
    return message + QStringLiteral("\r") + field + QStringLiteral(": ")
           + (typed.isEmpty() ? QStringLiteral("(empty)") : QLatin1Char('"') + typed + QLatin1Char('"'));
}

bool ValidateDateEntry(const QString& text, bool required, bool quiet, const SystemFormats& formats,
                       ui::Prompt& prompt)
{
    return ValidateDateEntry(text, required, quiet, formats, prompt, QString());
}

bool ValidateDateEntry(const QString& text, bool required, bool quiet, const SystemFormats& formats,
                       ui::Prompt& prompt, const QString& field)
{
    // This test must come first: an empty text also fails the parse below and would be reported as
    // an invalid date instead of a missing one.
    if (required && TrimText(text).isEmpty()) {
        prompt.message(QStringLiteral("Date required !"), prompt.caption(), ui::Icon::None);
        return false;
    }
    if (!readDateText(text, formats).isValid()) {
        if (!quiet)
            prompt.message(InvalidDateMessage(field, text), prompt.caption(), ui::Icon::None);
        return false;
    }
    return true;
}

int ClockHour(int hour, bool militaryTime)
{
    if (militaryTime)
        return hour;
    // Hours 0 and 12 leave no remainder and show as 12, while 15 shows as 3.
    return hour % 12 == 0 ? 12 : hour % 12;
}

QString FormatTimeOfDay(int seconds, bool militaryTime)
{
    qint64 s = seconds;
    // A full minute can be added because the division below drops the leftover seconds: 32701
    // becomes 32761 and shows 09:06 AM, while 32700 stays 09:05 AM.
    if (s % 60 != 0)
        s += 60; // rounded up to the next whole minute
    // The hour is rounded down for negative values too, which keeps the minutes within 0 to 59.
    const qint64 hours = s >= 0 ? s / 3600 : -((-s + 3599) / 3600);
    const qint64 minutes = (s - hours * 3600) / 60;
    const bool military = militaryTime;
    QString suffix;
    // Hours 24 to 47 belong to the next day and start over: 86399 rounds up into hour 24 and shows
    // 12:00 AM. Military time changes only the afternoon hours, and the suffix stays.
    qint64 shown = hours;
    if (hours >= 0 && hours <= 11) {
        suffix = QStringLiteral("AM");
    } else if (hours >= 12 && hours <= 23) {
        suffix = QStringLiteral("PM");
        shown = military ? hours : hours - 12;
    } else if (hours >= 24 && hours <= 35) {
        suffix = QStringLiteral("AM");
        shown = hours - 24;
    } else if (hours >= 36 && hours <= 47) {
        suffix = QStringLiteral("PM");
        shown = military ? hours - 24 : hours - 36;
    }
    QString text;
    if (shown == 0)
        text = QStringLiteral("12:");
    else if (shown >= 1 && shown <= 9)
        text = QLatin1Char('0') + QString::number(shown) + QLatin1Char(':');
    else
        text = QString::number(shown) + QLatin1Char(':');
    text += minutes >= 0 && minutes <= 9 ? QLatin1Char('0') + QString::number(minutes)
                                         : QString::number(minutes);
    return text + QLatin1Char(' ') + suffix;
}

TimeOfDayParts ReadTimeOfDayParts(const QString& text)
{
    TimeOfDayParts parts;
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        // Split at the colon, so a one-digit hour ("7:30") keeps its minutes.
        parts.hours = leadingNumber(QStringView(text).left(colon));
        parts.minutes = leadingNumber(QStringView(text).mid(colon + 1, 2));
    } else {
        // Without a colon the text is read by position, two characters for the hour, one skipped,
        // two for the minutes, so 07.30 gives 7 and 30.
        parts.hours = leadingNumber(QStringView(text).left(2));
        parts.minutes = leadingNumber(QStringView(text).mid(3, 2));
    }
    return parts;
}

int TimeOfDayToSeconds(const QString& text, bool morning)
{
    const auto [hours, minutes] = ReadTimeOfDayParts(text);
    if (hours > 23)
        return 0; // no hour of any clock
    const int clock = hours * 3600 + minutes * 60;
    // From 13 on the morning flag has no effect: 13:45 is 49500 either way.
    if (hours > 12)
        return clock; // the 24-hour clock, as military time writes it
    // Hour 12 starts each half of the day, so it counts as 0 hours: 12:15 is 900 in the morning
    // and 43200 + 900 = 44100 after noon, while 1:30 after noon is 43200 + 5400 = 48600.
    if (morning)
        return hours == 12 ? minutes * 60 : clock;
    return hours == 12 ? 43200 + minutes * 60 : 43200 + clock;
}

QString DateToSystemText(const QDate& date, const SystemFormats& formats)
{
    if (!date.isValid())
        return QString();
    const QString sep = formats.dateSeparator.isEmpty() ? QStringLiteral("/") : formats.dateSeparator;
    const QString day = QString::number(date.day());
    const QString month = QString::number(date.month());
    const QString year = QString::number(date.year());
    // An order of 0 is not looked up from the system here; it is written month first, as order 1
    // is.
    switch (formats.dateOrder) {
    case 2:
        return day + sep + month + sep + year;
    case 3:
        return year + sep + month + sep + day;
    default:
        return DateToText(date, formats);
    }
}

QString DateEntryHint(const SystemFormats& formats)
{
    const QString sep = formats.dateSeparator.isEmpty() ? QStringLiteral("/") : formats.dateSeparator;
    // Both %1 marks are filled by the single arg call below, since QString replaces every
    // occurrence of the lowest-numbered marker.
    const QString order = formats.dateOrder == 2   ? QStringLiteral("dd%1mm%1yyyy")
                          : formats.dateOrder == 3 ? QStringLiteral("yyyy%1mm%1dd")
                                                   : QStringLiteral("mm%1dd%1yyyy");
    return order.arg(sep);
}

} // namespace velmora::common
