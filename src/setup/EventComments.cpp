/*
 * Reads and writes the comment lines and sponsor flag of one event or one sub-event. Both
 * directions take their table, key column and line count from the same event type, so the
 * generated SELECT and UPDATE address the same columns. A missing row ends either call with the
 * same error.
 */
#include "setup/EventComments.h"

#include "platform/db/Database.h"

namespace velmora::setup {

namespace {

bool isEvent(const QString& eventType)
{
    return eventType == QLatin1String("E");
}

QString tableOf(const QString& eventType)
{
    return isEvent(eventType) ? QStringLiteral("Event") : QStringLiteral("Eventmulti");
}

QString keyOf(const QString& eventType)
{
    return isEvent(eventType) ? QStringLiteral("Event_ptr") : QStringLiteral("Mult_ptr");
}

db::Error rowGone()
{
    return db::Error(db::err::NoCurrentRecord, QStringLiteral("No current record."));
}

} // namespace

int CommentLineCount(const QString& eventType)
{
    return isEvent(eventType) ? 4 : 2;
}

EventCommentLines ReadEventComments(db::Database& meet, const QString& eventType, qint64 rowPtr)
{
    const int count = CommentLineCount(eventType);
    QString fields;
    for (int i = 1; i <= count; ++i)
        fields += QStringLiteral("Comm_%1, ").arg(i);
    // The generated column list ends in a comma and a blank, so add_sponsor must follow it to
    // close the list. For a sub-event it reads "Comm_1, Comm_2, add_sponsor".
    const std::optional<db::Row> row = meet.selectFirst(QStringLiteral("SELECT ") + fields + QStringLiteral("add_sponsor FROM ")
                                                            + tableOf(eventType) + QStringLiteral(" WHERE ")
                                                            + keyOf(eventType) + QStringLiteral(" = ?"),
                                                        {rowPtr});
    if (!row)
        throw rowGone();
    EventCommentLines comments;
    for (int i = 1; i <= count; ++i)
        comments.lines << row->text(QStringLiteral("Comm_%1").arg(i));
    comments.addSponsor = row->toBool(QStringLiteral("add_sponsor"));
    return comments;
}

void SaveEventComments(db::Database& meet, const QString& eventType, qint64 rowPtr, const EventCommentLines& comments)
{
    const int count = CommentLineCount(eventType);
    QString assignments;
    QVariantList values;
    for (int i = 1; i <= count; ++i) {
        // A list shorter than the line count is allowed: value() gives an empty string past its
        // end, which is then stored as one blank.
        const QString line = comments.lines.value(i - 1).trimmed();
        assignments += QStringLiteral("Comm_%1 = ?, ").arg(i);
        values << (line.isEmpty() ? QStringLiteral(" ") : line);
    }
    // The values go in the order of the placeholders: the lines, the flag, then the key of the
    // WHERE clause.
    values << comments.addSponsor << rowPtr;
    const int changed = meet.execute(QStringLiteral("UPDATE ") + tableOf(eventType) + QStringLiteral(" SET ") + assignments
                                         + QStringLiteral("add_sponsor = ? WHERE ") + keyOf(eventType)
                                         + QStringLiteral(" = ?"),
                                     values);
    if (changed == 0)
        throw rowGone();
}

} // namespace velmora::setup
