#pragma once

#include "common/SystemFormats.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

namespace velmora::database {
class MeetSession;
} // namespace velmora::database

namespace velmora::ui {
class Prompt;
} // namespace velmora::ui

namespace velmora::interchange::online {

// Links the open meet to a meet of the online-entry service: the three link fields of the
// `Meet` row in one update, and the meet settings in memory. An empty sport is stored as one
// blank, as a meet without a link holds it. Database failures are thrown as errors::Error and
// leave the settings in memory as they were.
void LinkMeetToOnlineMeet(database::MeetSession& session, qint32 meetHandle, qint32 unpublishedHandle,
                          const QString& sport);

// The downloaded entries as the import reads them: Windows-1252 text split at line feeds, a
// carriage return ending a line left out, and the empty line after the last line feed dropped.
QStringList DownloadedEntryLines(const QByteArray& entries);

// A date of the meet list as the list shows it: the fixed-width text of FormatDateText, blanks
// and separators when the service gave no date (the date is tested quietly first).
QString MeetListDateText(const QDate& date, const common::SystemFormats& formats, ui::Prompt& prompt);

} // namespace velmora::interchange::online
