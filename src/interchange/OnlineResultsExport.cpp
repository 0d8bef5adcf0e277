/*
 * Exports the completed events in one pass: it builds the event table, warns about events not
 * done, collects the titles, hands everything to the club results writer and then narrows the
 * file's permissions. The event table decides which events are written and also which titles are
 * looked up, so the two agree. The outcomes the user has to know are told through the session's
 * prompt, and an errors::Error thrown from the event table onward becomes one message and a false
 * result.
 */
#include "interchange/OnlineResultsExport.h"

#include "common/EventTitles.h"
#include "common/MeetServices.h"
#include "database/MeetSession.h"
#include "interchange/ClubResultsExport.h"
#include "interchange/EntriesExport.h"
#include "interchange/ExportEventTable.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"

#include <QFile>
#include <QHash>

namespace velmora::interchange {

namespace {

// The titles of the exported events, as the E6 and F6 lines carry them.
QHash<qint32, QString> eventTitles(db::Database& meet, const ExportEventTable& events,
                                   const common::MeetServices& services)
{
    // Keyed by Event_ptr, the key the event table is searched by; events outside that table get no
    // title.
    QHash<qint32, QString> titles;
    db::Query rows = meet.query(QStringLiteral("SELECT * FROM Event"));
    while (rows.next()) {
        const db::Row& e = rows.row();
        const qint32 pointer = qint32(e.toLong(QStringLiteral("Event_ptr")));
        if (!events.find(pointer))
            continue;
        titles.insert(pointer, common::FormatEventTitle(
                                   e.text(QStringLiteral("Event_sex")), e.value(QStringLiteral("Event_dist")).toFloat(),
                                   e.text(QStringLiteral("Event_stroke")), e.toInt(QStringLiteral("Low_age")),
                                   e.toInt(QStringLiteral("High_Age")), e.toInt(QStringLiteral("Div_no")),
                                   e.text(QStringLiteral("Res_Meas")), e.text(QStringLiteral("Event_note")),
                                   e.text(QStringLiteral("Event_Type")), e.text(QStringLiteral("Ind_rel")),
                                   e.toInt(QStringLiteral("Relay_size")), false, false, false, services));
    }
    return titles;
}

} // namespace

bool ExportResultsForClubProduct(database::MeetSession& session, const ExportProducer& producer, const QString& path,
                                 const ExportProgress& progress)
{
    ui::Prompt& prompt = session.prompt();
    const QString failed = QStringLiteral("Error in creating OQ Result Export: ");
    // The service reads decimals with a point, whatever this computer writes.
    common::SystemFormats formats = session.services().formats();
    // Set on a local copy, before ExportMeet is built from it, so the session's own formats keep
    // the system's separator.
    formats.decimalPoint = true;
    formats.exporting = true;
    const ExportMeet meet{session.MeetDatabase(), session.MeetSettings(), session.DivisionCache(), formats};
    try {
        const ExportEventTable events =
            BuildExportEventTable(meet.meet, meet.settings, meet.divisions, meet.formats, true, 0);
        if (events.isEmpty()) {
            prompt.message(QStringLiteral("There are no events that have been completed !"));
            return false;
        }
        // The warning does not stop the export; the events that are done still go out.
        if (const QString warning = NotDoneWarning(events.notDone); !warning.isEmpty())
            prompt.message(warning);

        const QHash<qint32, QString> titles = eventTitles(meet.meet, events, session.services());
        ClubResultsExportOptions options;
        // The options hold only the address of the map, so titles has to stay alive until the
        // writer returns.
        options.eventTitles = &titles;
        options.serviceFinalLegs = true;
        ExportWorkFile work(path);
        const EntriesExportResult written = WriteClubResultsExport(meet, events, options, producer, work, progress);
        if (written.noTeams) {
            // The service is told of no team by a file of the meet alone.
            work.commit();
            prompt.message(QStringLiteral("No teams fit the Team, Division, and Region search criteria !"));
        }
        // Names, birth dates and addresses: for the owner's eyes only.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // The file of a meet without teams is in place by now, yet it counts as false like an
        // export that wrote nothing.
        return !written.noTeams;
    } catch (const errors::Error& e) {
        // The message is the fixed opening followed by the error's own text; the caller gets false
        // and no exception.
        prompt.error(failed + e.text());
        return false;
    }
}

} // namespace velmora::interchange
