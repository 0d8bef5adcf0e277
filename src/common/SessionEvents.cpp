/*
 * Lists the event rounds scheduled in the chosen sessions and formats their start times.
 * GetSessionEvents reads all sessions, runs one item query for each session that passes the
 * filters, and sizes the list only when the number of items is known. An empty result and a
 * database error leave the same one-row list, so only the return value tells them apart.
 */
#include "common/SessionEvents.h"

#include "common/TextHelpers.h"
#include "platform/db/Database.h"

#include <vector>

namespace velmora::common {

namespace {

using namespace SessionEventColumn;

QString fieldText(const db::Row& row, const QString& field)
{
    const QVariant v = row.value(field);
    return v.isNull() ? QString() : v.toString();
}

void makeEmptyList(SessionEventList& list)
{
    // Only column 0 is filled here, so a reader has to test it for "0" before using the other
    // columns.
    list.redim(1, 1, EventPtr, Day);
    list.set(1, EventPtr, QStringLiteral("0"));
}

// The number at the front of a text, as the hour of "09:30" is read.
int leadingNumber(const QString& text)
{
    // Blanks in front are skipped and reading stops at the first character that is not a digit: "
    // 9" and "9:" both give 9, and a text without digits gives 0.
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    int value = 0;
    for (; i < text.size() && text.at(i).isDigit(); ++i)
        value = value * 10 + text.at(i).digitValue();
    return value;
}

} // namespace

bool GetSessionEvents(db::Database& meet, SessionEventList& list, qint32 sessionPtr, int meetDay,
                      const MeetSettingsRecord& settings)
{
    try {
        struct Item {
            db::Row session;
            db::Row item;
        };
        // The session row is kept beside each of its items because the day is stored with the
        // session, not the item.
        std::vector<Item> items;
        const std::vector<db::Row> sessions = meet.select(QStringLiteral("SELECT * FROM Session ORDER BY Sess_ptr"));
        for (const db::Row& session : sessions) {
            const qint64 ptr = session.toLong(QStringLiteral("Sess_ptr"));
            const int day = session.toInt(QStringLiteral("Sess_day"));
            // A filter of 0 or less lets every session through; when both are given, a session
            // must match both.
            if ((sessionPtr > 0 && ptr != sessionPtr) || (meetDay > 0 && day != meetDay))
                continue;
            for (db::Row& item : meet.select(QStringLiteral("SELECT * FROM Sessitem WHERE Sess_ptr = ?"), {ptr}))
                items.push_back({session, std::move(item)});
        }
        if (items.empty()) {
            makeEmptyList(list);
            return true;
        }

        const QDate meetStart = settings.Meet_start;
        list.redim(1, int(items.size()), EventPtr, Day);
        int row = 1;
        for (const Item& it : items) {
            const int day = it.session.toInt(QStringLiteral("Sess_day"));
            list.set(row, EventPtr, QString::number(it.item.toLong(QStringLiteral("Event_ptr"))));
            list.set(row, Round, fieldText(it.item, QStringLiteral("Sess_rnd")));
            list.set(row, TimedFinalHeats, fieldText(it.item, QStringLiteral("Timed_finalheats")));
            list.set(row, Mark, QStringLiteral("0"));
            // Day 1 is the start date itself, hence the minus one: day 3 of a meet that starts on
            // the 10th falls on the 12th.
            list.set(row, Date, meetStart.addDays(day - 1));
            list.set(row, StartTime, FormatStartTime(it.item.text(QStringLiteral("Start_time")),
                                                     it.item.text(QStringLiteral("am_pm")), false,
                                                     settings.military_time));
            list.set(row, AltEventNo, fieldText(it.item, QStringLiteral("AltEvent_no")));
            const QString letter = it.item.text(QStringLiteral("AltEvent_ltr"));
            list.set(row, AltEventLetter, letter.isEmpty() ? QStringLiteral(" ") : letter.left(1));
            list.set(row, Day, day);
            ++row;
        }
        return true;
    } catch (const db::Error&) {
        makeEmptyList(list);
        return false;
    }
}

QString FormatStartTime(const QString& startTime, const QString& amPm, bool keepLeadingZero, bool militaryTime)
{
    // Both texts are cut or padded to a fixed width, so the tests below can rely on two characters
    // for the hour and two for the marker.
    const QString time = startTime.leftJustified(5, QLatin1Char(' '), true);
    const QString marker = amPm.leftJustified(2, QLatin1Char(' '), true);
    if (isBlank(time))
        return QStringLiteral(" ");
    if (militaryTime) {
        const int hour = leadingNumber(time.left(2));
        // "09:30" with PM gives 9 + 12 and ":30", so "21:30". Noon, 12 PM, fails the test on the
        // hour and keeps its 12.
        if (marker == QLatin1String("PM") && hour < 12)
            return QString::number(hour + 12) + time.mid(2);
        // Midnight's hour is 00 on the 24-hour clock.
        if (marker == QLatin1String("AM") && hour == 12)
            return QStringLiteral("00") + time.mid(2);
        return time;
    }
    QString shown = time;
    // One zero at most is removed, so "00:15" becomes "0:15".
    if (shown.startsWith(QLatin1Char('0')) && !keepLeadingZero)
        shown.remove(0, 1);
    return shown + QLatin1Char(' ') + marker;
}

} // namespace velmora::common
