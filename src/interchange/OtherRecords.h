#pragma once

#include "common/MeetSettingsRecord.h"
#include "common/SystemFormats.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace velmora::db {
class Database;
class Row;
} // namespace velmora::db

namespace velmora::interchange {

// E4 (kind "I") or F4 (kind "R"): the entry's or relay's entry_note in columns 3-62. An empty
// text when the note is blank: such entries get no note line.
QString BuildEntryNoteRecord(const db::Row& row, const QString& kind);

// E6 (kind "I") or F6 (kind "R"): event number, letter and the event's title (as
// FormatEventTitle gives it) in columns 7-118.
QString BuildEventTitleRecord(const QString& kind, int eventNo, const QString& eventLetter, const QString& title);

// One relay leg of an F3 line.
struct RelayLeg {
    QString sex;       // Ath_Sex
    qint32 athNo = 0;
    QString lastName;
    QString round;     // Event_round: "P" or "F"
    int position = 0;  // Pos_no, 1 to 8
};
// The legs of a relay as F3 lines carry them: the prelim legs first, then the final's, each by
// leg position; legs whose athlete is not in the Athlete table are left out.
QList<RelayLeg> LoadRelayLegs(db::Database& meet, qint32 relayNo);
// The F3 lines of the legs, eight groups of 13 characters to a line; none without legs.
QStringList BuildRelayLegRecords(const QList<RelayLeg>& legs);

// G1: a record of the records file, from its RecordsbyEvent row, its event's Event row, the
// division number it belongs to (0 for none) and the meet settings.
QString BuildRecordRecordG1(const db::Row& record, const db::Row& event, int divisionNo,
                            const common::MeetSettingsRecord& settings, const common::SystemFormats& formats);
// G2: the record holder's team and relay names; an empty text when the record has no holder's
// team (no G2 line follows its G1 then).
QString BuildRecordRecordG2(const db::Row& record);

// H1: the advancement settings of a track event of more than one round that advances by
// Adv_How "2", from its Event row; an empty text for any other event.
QString BuildAdvancementRecordH1(const db::Row& event);

} // namespace velmora::interchange
