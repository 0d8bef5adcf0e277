#pragma once

#include "common/SystemFormats.h"
#include "platform/ui/Prompt.h"

#include <QDate>
#include <QLocale>
#include <QString>

namespace velmora::common {

// The order (1 month first, 2 day first, 3 year first) and the separator ("/", "-", "." or
// empty) of the system's (or the given locale's) short date format.
int DetectDateOrder();
int DetectDateOrder(const QLocale& locale);
QString DetectDateSeparator();
QString DetectDateSeparator(const QLocale& locale);

// Reads a date typed or stored as text, by the date order of the formats; an invalid date when
// the text is not one. A four-digit first part is always a year; a year written with three or
// four digits below 100 is refused.
QDate readDateText(const QString& text, const SystemFormats& formats);

// The fixed-width date of the online-entry meet list: 05/01/2004 (year first on a system
// that writes the year first); blanks and separators for an empty text. An invalid date
// gives an empty result.
QString FormatDateText(const QString& dateText, const SystemFormats& formats);

// Month, separator, day, separator, year without leading zeros (3/5/2004).
QString DateToText(const QDate& date, const SystemFormats& formats);

// The date as the system writes it: its date order and separator ("5.3.2026", "2026-3-5"), the
// month first when the order is not known; empty for an invalid date.
QString DateToSystemText(const QDate& date, const SystemFormats& formats);
// What a date box shows while it is empty: "dd.mm.yyyy", "yyyy-mm-dd" or "mm/dd/yyyy".
QString DateEntryHint(const SystemFormats& formats);

// Whole years of age on the as-of date. A null as-of date means today, which is written
// back into it. A null birth date gives 0.
int AgeOnDate(const QDate& birthDate, QDate& asOfDate);

// Checks a typed date; reports "Date required !" or "Invalid date, please re-enter!"
// unless quiet. True when the text is a date.
bool ValidateDateEntry(const QString& text, bool required, bool quiet, const SystemFormats& formats,
                       ui::Prompt& prompt);
// The same for a screen with more than one date: the message names the box (its caption) and
// what it holds on a second line.
bool ValidateDateEntry(const QString& text, bool required, bool quiet, const SystemFormats& formats,
                       ui::Prompt& prompt, const QString& field);

// "Invalid date, please re-enter!", with the box's caption and what it holds on a second line
// when a caption is given.
QString InvalidDateMessage(const QString& field, const QString& text);

// The hour of a clock time (0 to 23) as stamps show it beside AM or PM: 12 for the hour after
// midnight and for noon, 1 to 11 otherwise; the hour itself with military time.
int ClockHour(int hour, bool militaryTime);

// A clock time from seconds after midnight, rounded up to the minute: "09:05 AM",
// "12:30 PM", "13:45 PM" with military time (the meet setting).
QString FormatTimeOfDay(int seconds, bool militaryTime);
// Seconds after midnight from "hh:mm" and the AM/PM choice; hours 13 and above are read
// as hours of the 24-hour clock, and an hour above 23 gives 0. Unreadable parts count as 0.
// The hours and minutes a typed time of day holds, read as TimeOfDayToSeconds reads them.
struct TimeOfDayParts {
    int hours = 0;
    int minutes = 0;
};
TimeOfDayParts ReadTimeOfDayParts(const QString& text);
int TimeOfDayToSeconds(const QString& text, bool morning);

} // namespace velmora::common
