/*
 * Copies the comment lines of one event or sub-event from the meet database into one evtcomm row
 * of the report database. The row is added even when all its lines are blank, and the caller's
 * count changes only once the row has been written.
 */
#include "reports/EventComments.h"

#include "platform/ui/Prompt.h"
#include "reports/LanguageLabels.h"

namespace velmora::reports {

using namespace Qt::StringLiterals;

bool WriteEventComments(db::Database& meet, db::Database& reports, qint64 event_ptr, int& count, qint64 rowKey,
                        qint64 mult_ptr, const MainLanguageLabels& labels, ui::Prompt& prompt)
{
    try {
        const bool subEvent = mult_ptr >= 1;
        const auto source = subEvent
            ? meet.selectFirst(u"SELECT * FROM eventmulti WHERE event_ptr = ? AND mult_ptr = ?"_s, {event_ptr, mult_ptr})
            : meet.selectFirst(u"SELECT * FROM event WHERE event_ptr = ?"_s, {event_ptr});
        if (!source)
            return false;

        int lines = 0;
        db::NewRow row = reports.addNew(u"evtcomm"_s);
        // The report row is filed under the caller's key, which need not be the event_ptr that was
        // read.
        row.set(u"event_ptr"_s, rowKey);

        row.set(u"comment_1"_s, u" "_s);
        const QString first = source->text(u"Comm_1"_s).trimmed();
        if (!first.isEmpty()) {
            QString prefix;
            if (source->toBool(u"add_sponsor"_s))
                prefix = labels.label(u"l_sponsor"_s).trimmed() + u": "_s;
            // The cut to 75 includes the label: a 7-letter label takes 9 with its colon and blank,
            // leaving 66 for the comment.
            row.set(u"comment_1"_s, (prefix + first).left(75).trimmed());
            ++lines;
        }
        const int lastLine = subEvent ? 2 : 4;
        // Only two lines are read for a sub-event, yet the loop runs to 4 so that comment_3 and
        // comment_4 still get their blank.
        for (int n = 2; n <= 4; ++n) {
            const QString field = u"comment_"_s + QString::number(n);
            row.set(field, u" "_s);
            if (n > lastLine)
                continue;
            const QString comment = source->text(u"Comm_"_s + QString::number(n)).trimmed();
            if (!comment.isEmpty()) {
                row.set(field, comment);
                ++lines;
            }
        }
        row.update();
        count += lines;
        return true;
    } catch (const db::Error& e) {
        prompt.error(u"Error getting event comments: "_s + e.description());
        return false;
    }
}

bool AddEventCommentRow(db::Database& meet, db::Database& reports, qint64 event_ptr, int& count, qint64 rowKey,
                        const MainLanguageLabels& labels, ui::Prompt& prompt)
{
    // A mult_ptr of 0 makes the call read the event table.
    return WriteEventComments(meet, reports, event_ptr, count, rowKey, 0, labels, prompt);
}

} // namespace velmora::reports
