#pragma once

#include "common/MeetSettingsRecord.h"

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

// One record of the records file as the records screen holds it: the values its G1 line and
// the G2 line after it carry.
struct RecordLineValues {
    QString trackOrField; // Trk_Field
    QString genderWord;   // the event's gender word letter: W, M, G or B
    QString distance;     // the event distance as text
    QString kind;         // Event_stroke
    int lowAge = 0;
    int highAge = 0;
    QString division; // the event's division abbreviation, two blanks without one
    QString measure;  // Res_Meas
    int tagOrder = 0;
    QString tagName;
    float mark = 0;
    bool hand = false;
    QString course;
    QString holder;
    QString year; // texts as the screen shows them, a blank when absent
    QString month;
    QString day;
    QString eventNumber; // the number with its letter
    QString team;
    QString relayNames;
};

// The division of a divisions-by-event meet that a record belongs to (the first whose
// abbreviation equals the record's).
struct RecordLineDivision {
    int number = 0;
    int lowAge = 0;
    int highAge = 0;
    QString lowLetter;  // low_yeardate, "Y" when not set
    QString highLetter; // high_yeardate
};

// G1: a record of the records file. The mark is written with a decimal point whatever the
// system's separator, so that every computer reads it alike. A year that is not four characters
// long leaves year and century blank.
QString BuildRecordRecordG1(const RecordLineValues& record, const RecordLineDivision* division,
                            const common::MeetSettingsRecord& settings);
// G2: the record holder's team and relay names; an empty text when the record's team text is
// empty (no G2 line follows its G1 then).
QString BuildRecordRecordG2(const RecordLineValues& record);

// H1: the advancement settings of a track event of more than one round that advances by
// Adv_How "2", from its Event row; an empty text for any other event.
QString BuildAdvancementRecordH1(const db::Row& event);

} // namespace velmora::interchange
