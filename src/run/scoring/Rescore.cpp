/*
 * Holds the conditions and the wording for scoring the meet again: whether it may run at all, what
 * the user is asked, and which finals are left out. The functions read settings and list rows and
 * change nothing.
 */
#include "run/scoring/Rescore.h"

#include "run/RunEventList.h"

using namespace Qt::StringLiterals;

namespace velmora::run::scoring {

// A row outside the list, or an empty list, gives false, so callers may pass a row that does not
// exist.
bool IsCompletedFinal(const common::GridArray& eventList, int row)
{
    if (eventList.rowCount() == 0 || row < eventList.firstRow() || row > eventList.lastRow())
        return false;
    return eventList.text(row, RunListColumn::Round) == u"F"_s && eventList.text(row, RunListColumn::RowStatus) == u"D"_s;
}

// The first reason that applies is returned; one completed final is enough to allow the run.
QString RescoreRefusal(bool multiUser, const common::MeetSettingsRecord& settings, const common::GridArray& eventList)
{
    if (multiUser)
        return u"Must be in Single-User Mode to re-score the Meet."_s;
    if (settings.meet_meetstyle == 3)
        return u"Re-scoring not available for double dual meets."_s;
    for (int r = eventList.firstRow(); r <= eventList.lastRow() && eventList.rowCount() > 0; ++r)
        if (IsCompletedFinal(eventList, r))
            return QString();
    return u"None of the events in this session are completed final rounds and so none can be re-scored."_s;
}

QString RescoreQuestion()
{
    return u" --- Caution ---\r"
           u"You are about to re-Score all completed events in the event list at top left of this screen.\r"
           u"\r"
           u"To re-score one event, use Ctrl-S.\r"
           u"Are you sure you want to continue ?"_s;
}

// Without the fastest-heat setting nothing is skipped. With it, any one of the conditions below is
// enough.
bool RescoreSkipsFinal(const common::MeetSettingsRecord& settings, bool multiAge, const QString& heatOrderCode)
{
    if (!settings.score_fastestheatonly)
        return false;
    return multiAge || settings.Meet_meettype == 3 || settings.Meet_meettype == 4 || heatOrderCode == u"C"_s;
}

} // namespace velmora::run::scoring
