#pragma once

#include <QString>
#include <QStringList>

namespace velmora::db {
class Database;
class Row;
} // namespace velmora::db

namespace velmora::common {
class GridArray;
class MeetServices;
} // namespace velmora::common

namespace velmora::database {
struct ProgramSettingsRecord;
} // namespace velmora::database

namespace velmora::ui {
class Prompt;
} // namespace velmora::ui

namespace velmora::devices {

// File names of the timing systems' files, written first into the program folder.
inline constexpr QLatin1String LynxScheduleFileName("lynx.sch");
inline constexpr QLatin1String FieldLynxScheduleFileName("fldlynx.sch");
inline constexpr QLatin1String MacFinishScheduleFileName("mac.sch");
inline constexpr QLatin1String HawkeyeScheduleFileName("hawk.sch");
inline constexpr QLatin1String PeopleFileName("lynx.ppl");
inline constexpr QLatin1String StartListFileName("lynx.evt");

// The said-once notice after names were written with "?" for characters the timing systems'
// code page cannot hold.
QString ReplacedCharactersMessage();

// The schedule, people and start-list files that the photo-finish system (kind "P") and the
// field-event system (kind "F") read. Each writer builds its file in the program folder and,
// for a system in file-sharing mode, puts a copy into the folder that system watches. The
// copy goes to a temporary name there and replaces the old file in one step, so the timing
// system never reads half a file. Writers return false with the message to show in errorText;
// they show nothing themselves.
class TimerFiles {
public:
    TimerFiles(db::Database& meet, const common::MeetServices& services,
               const database::ProgramSettingsRecord& settings, QString programFolder);

    // lynx.sch, fldlynx.sch, mac.sch or hawk.sch for the session (0: every event of the meet).
    bool WriteTimerSchedule(const QString& kind, qint32 sessionPtr, QString& errorText);
    // lynx.ppl: every athlete of the meet with the events entered; copied for the system of `kind`.
    bool WritePeopleFile(const QString& kind, QString& errorText);
    // lynx.evt: the start lists of the heats the schedule files name, for each system in
    // file-sharing mode with start-list updates on.
    bool WriteStartListFile(QString& errorText);

    // True once a name had a character replaced in any file written by this object.
    bool replacedCharacters() const { return m_replaced; }

private:
    struct Loaded;
    bool writeLocal(const QString& name, const QStringList& lines, QString& error);
    // 1 copied, 0 nothing to copy (same file), -1 failed with target and error set.
    int copyToShared(const QString& name, const QString& folder, QString& target, QString& error) const;
    QString localPath(const QString& name) const;

    db::Database& m_meet;
    const common::MeetServices& m_services;
    const database::ProgramSettingsRecord& m_settings;
    QString m_programFolder;
    bool m_replaced = false;
};

// The highest heat of the round ("pre", "qtr", "sem" or "fin") among the rows of `table`
// (Entry, Relay or Entrymulti) of the event, or of the sub-event with bySubEvent; 0 for none.
qint16 GetHighestHeatNo(db::Database& meet, const QString& table, qint32 pointer, const QString& roundPrefix,
                        bool bySubEvent);

// The 8-character distance field of the Hawkeye records: the distance rounded (photo-finish
// kind only, else 0) right-aligned in 7, then L (mile), Y (English) or M.
QString FormatTimerDistance(double distance, const QString& kindCode, const QString& measure,
                            const QString& scheduleKind);

// The team text of a Team row by the program setting TimerTeamName (0 full name, 1 short
// name, 2 abbreviation, 3 alternate abbreviation).
QString GetTimerTeamName(const db::Row& team, const common::MeetServices& services,
                         const database::ProgramSettingsRecord& settings);

// Collects the athletes (entryKind "I") or relay teams of one heat of a round into heatRows
// (rows from 1): column 0 Ath_no or Team_no, 1 lane, 2 relay letter, 3 lane as three digits,
// 4 Relay_no. Athletes of a sub-event come from Entrymulti by multPointer. rowCount 0 leaves
// the array as it was.
bool FindEntryAtHeatLane(db::Database& meet, const QString& entryKind, common::GridArray& heatRows,
                         int& rowCount, const QString& roundPrefix, int heatNumber, qint32 eventPointer,
                         qint32 multPointer);

// A distance as the timing systems read it: plain, no trailing zeros, always a decimal point
// (the lines they read are comma-separated).
QString FormatPlainDistance(double distance);

// The entry fields' round prefix of a requested round of an event with `rounds` rounds: "fin"
// for a combined event's sub-event, else "pre", "qtr", "sem" or "fin"; empty when the round
// fits no rule.
QString StartListRoundPrefix(bool combined, int round, int rounds);

// The field-event system's code of a field event kind (HJ1, PV1, ... HT1 for any other).
QString GetFieldLynxEventCode(const QString& strokeCode);

// Brings the schedule, people and start-list files of both systems up to date after seeding
// and on Ctrl+U. Errors are always shown; success only with showMessages.
void WriteAllTimerFiles(TimerFiles& files, const database::ProgramSettingsRecord& settings, ui::Prompt& prompt,
                        bool showMessages);

} // namespace velmora::devices
