/*
 * Fills the session pickers' array from the Session table, with a fixed first row that stands for
 * all sessions. Database errors are not caught here and go on to the caller.
 */
#include "common/SessionList.h"

#include "common/DatesAndTimes.h"
#include "common/GridArray.h"
#include "platform/db/Database.h"

namespace velmora::common {

namespace {

void writeAllSessionsRow(GridArray& list)
{
    list.set(1, 0, QStringLiteral("All"));
    list.set(1, 1, QStringLiteral(" "));
    list.set(1, 2, QStringLiteral("All"));
    list.set(1, 3, QStringLiteral("All Events"));
    list.set(1, 4, QStringLiteral("0"));
    list.set(1, 5, QStringLiteral("0"));
}

QString fieldText(const db::Row& row, const QString& field)
{
    const QVariant v = row.value(field);
    return v.isNull() ? QString() : v.toString();
}

} // namespace

void FillSessionList(db::Database& meet, GridArray& sessionList, bool militaryTime)
{
    // The sessions are read before the array is resized, so an error in the query leaves the
    // caller's array as it was.
    const std::vector<db::Row> sessions = meet.select(
        QStringLiteral("SELECT * FROM Session ORDER BY Sess_day, Sess_starttime, Sess_no, Sess_ltr"));
    // The extra row is for "All", so the array has a row even when the meet has no session.
    sessionList.redim(1, int(sessions.size()) + 1, 0, 5);
    writeAllSessionsRow(sessionList);
    int row = 2;
    for (const db::Row& session : sessions) {
        sessionList.set(row, 0, fieldText(session, QStringLiteral("Sess_day")));
        // Null is tested apart from 0, because 0 seconds is a real start time, midnight.
        if (session.isNull(QStringLiteral("Sess_starttime"))) {
            sessionList.set(row, 1, QString());
            sessionList.set(row, 5, QString());
        } else {
            const qint64 start = session.toLong(QStringLiteral("Sess_starttime"));
            sessionList.set(row, 1, FormatTimeOfDay(int(start), militaryTime));
            sessionList.set(row, 5, QString::number(start));
        }
        // Number 2 and letter A give "2A"; a Null letter adds nothing.
        sessionList.set(row, 2, fieldText(session, QStringLiteral("Sess_no")) + fieldText(session, QStringLiteral("Sess_ltr")));
        sessionList.set(row, 3, fieldText(session, QStringLiteral("Sess_name")));
        sessionList.set(row, 4, fieldText(session, QStringLiteral("Sess_ptr")));
        ++row;
    }
}

} // namespace velmora::common
