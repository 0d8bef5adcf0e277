#pragma once

#include "database/MeetSession.h"

#include <QString>
#include <QStringList>

namespace velmora::database {

// The event-names file in the program folder: one row per meet kind and kind code,
// "kind letter;kind code;built-in name;shown name".
QString eventNamesFile();

// The 83 built-in rows in file order, each with its shown name equal to its built-in name.
QStringList builtInEventNameRows();

// Creates the file with the built-in rows when it is missing; otherwise writes it anew from
// the built-in rows, keeping the shown names the file holds for them. The new file replaces
// the old one only once it is complete. False after "Problem initializing event names: ".
bool UpdateEventNamesFile(ui::Prompt& prompt);

// One row of the file: meet-kind letter, kind code, built-in name, shown name.
struct EventNameRow {
    QString kind;
    QString code;
    QString builtIn;
    QString shown;
    bool operator==(const EventNameRow&) const = default;
};

// The rows of the file in file order, as every reader takes them (blank lines and lines of
// fewer than four fields skipped, double quotes dropped). False, with a reason, when it can't
// be read.
bool ReadEventNameRows(QList<EventNameRow>* rows, QString* error);
// Writes the rows, shown names trimmed, through a temporary file that replaces the old one only
// once complete. The caller has refused shown names the file cannot keep. False after
// "Problem saving event names: ".
bool SaveEventNameRows(const QList<EventNameRow>& rows, ui::Prompt& prompt);

// Fills the session's EventNameTable and EventStandardNameTable from the file for the meet's
// kind letter (cross-country and road-race letters take the track rows). False after
// "Problem setting up event names array: ".
bool LoadEventNames(MeetSession& session);

} // namespace velmora::database
