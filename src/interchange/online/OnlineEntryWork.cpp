/*
 * Carries data between the online-entry service and the meet: the link to an online meet,
 * downloaded entries as text lines, and list dates as text.
 */
#include "interchange/online/OnlineEntryWork.h"

#include "common/DatesAndTimes.h"
#include "database/MeetSession.h"
#include "platform/files/TextFile.h"

namespace velmora::interchange::online {

void LinkMeetToOnlineMeet(database::MeetSession& session, qint32 meetHandle, qint32 unpublishedHandle,
                          const QString& sport)
{
    const QString stored = sport.trimmed().isEmpty() ? QStringLiteral(" ") : sport.trimmed();
    // Without a WHERE clause the update reaches every row of the table.
    session.MeetDatabase().execute(
        QStringLiteral("UPDATE meet SET DA_meethandle = ?, DA_unpubmeethandle = ?, DA_meetsport = ?"),
        {meetHandle, unpublishedHandle, stored});
    common::MeetSettingsRecord& settings = session.MeetSettings();
    settings.DA_meethandle = meetHandle;
    settings.DA_unpubmeethandle = unpublishedHandle;
    settings.DA_meetsport = stored;
}

QStringList DownloadedEntryLines(const QByteArray& entries)
{
    QStringList lines = files::fromWindows1252(entries).split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    // "A\r\nB\r\n" splits into "A\r", "B\r" and "", which ends as A and B. Empty input splits into
    // one empty line and so gives an empty list; of several empty lines at the end only one goes.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString MeetListDateText(const QDate& date, const common::SystemFormats& formats, ui::Prompt& prompt)
{
    const QString text = common::DateToSystemText(date, formats);
    if (!common::ValidateDateEntry(text, false, true, formats, prompt))
        return common::FormatDateText(QString(), formats);
    return common::FormatDateText(text, formats);
}

} // namespace velmora::interchange::online
