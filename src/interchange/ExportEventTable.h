#pragma once

#include "common/GridArray.h"
#include "common/MeetSettingsRecord.h"
#include "common/SystemFormats.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>

namespace velmora::db {
class Database;
class Row;
} // namespace velmora::db

namespace velmora::interchange {

// One exported event: what the E1 and F1 lines of its entries and relays carry of it.
struct ExportEvent {
    qint32 eventPtr = 0;
    QString descriptor;                           // EventDescriptor: 21 characters, 20 for a relay
    int roundCount = 1;                           // Event_rounds
    QString statusLetter = QStringLiteral(" ");
    QString divisionNumberText = QStringLiteral(" 0"); // the event's own Div_no in 2
    QString eventNumberText;                      // Event_no in 3
    QString eventLetter = QStringLiteral(" ");
    QString eventTypeLetter = QStringLiteral(" ");
    QString eventGender = QStringLiteral(" ");
    QString seedMeasure = QStringLiteral(" ");
    QString noteText;                             // event_note in 12
    QString divisionAbbr = QStringLiteral(" ");
    int relaySize = 0;
    QString trackField;                           // Trk_Field as stored
    bool relay = false;
};

// The events the entries export and the results export for the club program write, in the order
// the event table gives them, each found by its event_ptr.
class ExportEventTable {
public:
    void append(const ExportEvent& event);
    // The first event of that pointer; nullptr when the event is not exported.
    const ExportEvent* find(qint32 eventPtr) const;
    const QList<ExportEvent>& events() const { return m_events; }
    bool isEmpty() const { return m_events.isEmpty(); }
    // Events with entries passed over because they are not done (results export only).
    int notDone = 0;

private:
    QList<ExportEvent> m_events;
    QHash<qint32, qsizetype> m_byPointer;
};

// The division part of a descriptor: " 099YY", or in a meet of divisions by event with
// birth-date ranges the found division's low and high age (99 at most) in 2 each and its two
// year-date letters.
QString DivisionAgeText(const db::Row& event, const common::MeetSettingsRecord& settings,
                        const common::GridArray& divisions);
// The abbreviation of the event's division in a meet of divisions by event; one blank otherwise.
QString ExportDivisionAbbr(const db::Row& event, const common::MeetSettingsRecord& settings,
                           const common::GridArray& divisions);
// Trk_Field (individual events only), event_sex, the distance right-aligned in 6, the stroke,
// low and high age in two digits each (99 at most), the division part, the status letter and "U".
QString EventDescriptor(const db::Row& event, const QString& divisionAgeText, const common::SystemFormats& formats);
ExportEvent ExportEventOf(const db::Row& event, const common::MeetSettingsRecord& settings,
                          const common::GridArray& divisions, const common::SystemFormats& formats);

// The events with entries (relay events: with relay teams). The results export (`results`)
// passes over events of another division than `divNo` in a meet of divisions by event, and
// counts those not done (status "U" or "1") instead of taking them.
ExportEventTable BuildExportEventTable(db::Database& meet, const common::MeetSettingsRecord& settings,
                                       const common::GridArray& divisions, const common::SystemFormats& formats,
                                       bool results, int divNo);

// The warning of the results export about events it leaves out as not done; empty for none.
QString NotDoneWarning(int notDone);

// The teams an export writes, in team_name order: the chosen team, region and (in a meet of
// divisions by team) division, 0 for all; the values are bound.
struct TeamQuery {
    QString sql;
    QVariantList params;
};
TeamQuery BuildTeamQuery(qint32 teamNo, int regionNo, int divNo, int meetType);

// The team code of C1 and F1 lines: team_abbr trimmed, cut or padded to four characters.
QString TeamCode(const QString& teamAbbr);

} // namespace velmora::interchange
