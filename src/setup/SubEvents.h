#pragma once

#include "common/GridArray.h"
#include "common/MeetServices.h"

#include <QList>
#include <QString>

namespace velmora::db {
class Database;
}

namespace velmora::ui {
class Prompt;
}

namespace velmora::setup {

// Columns of the sub-event list: one row per slot of every combined event.
namespace SubEventColumn {
enum : int {
    Number = 0,   // the combined event's number and letter
    Slot = 1,
    Name = 2,
    Status = 3,
    Table = 4,
    Measure = 5,
    Positions = 6,
    HeatAssign = 7,
    PosAssign = 8,
    HeatOrder = 9,
    MultPtr = 10, // -1 for a slot without a sub-event
    EventPtr = 11,
    Kind = 12,
    Gender = 13,
    Group = 14,   // alternates from one combined event to the next
    Last = Group,
};
}

// Builds the list afresh: the combined events in event order, each with as many rows as its
// kind has slots, defined or not.
void FillSubEventList(db::Database& meet, common::GridArray& list, const common::MeetServices& services);

// One sub-event of a standard programme.
struct ProgrammeRow {
    int number = 0;
    QString trackOrField = QStringLiteral("F");
    float distance = 0;
    QString kind = QStringLiteral("A");
    QString heatAssign = QStringLiteral("1");
    QString laneAssign = QStringLiteral("1");
    QString order = QStringLiteral("A");
    int lanes = 16;
    QString table = QStringLiteral("1");
};

// The standard programme of a combined event of this kind and gender: its sub-events in order.
// The youth and indoor flags answer the set-up's questions; the meet's class and lane count
// come from `settings`.
QList<ProgrammeRow> BuildStandardProgramme(const QString& kindCode, const QString& gender, bool youth, bool indoor,
                                           const common::MeetSettingsRecord& settings,
                                           const common::MeetServices& services);

// Messages of the automatic set-up.
QString NoAutoSetupMessage();      // biathlons and tetrathlons
QString HasSubEventsMessage();     // sub-events already there

// Whether combined event `eventPtr` has any sub-event.
bool HasSubEvents(db::Database& meet, qint64 eventPtr);

// Writes a programme as the sub-events of combined event `eventPtr`, in one transaction. The
// test for sub-events already there is made inside it, so a programme written meanwhile from
// another computer is not doubled: false then, and nothing written.
bool WriteStandardProgramme(db::Database& meet, qint64 eventPtr, const QList<ProgrammeRow>& programme);

// Deletes sub-event `multPtr` of combined event `eventPtr` after its checks and the question,
// with its entries, attempts, wind readings and session items, in one transaction. True when it
// was deleted; every refusal has been said.
bool DeleteSubEvent(db::Database& meet, qint64 eventPtr, qint64 multPtr, const QString& rowText, bool multiUser,
                    ui::Prompt& prompt);

// --- the sub-event dialog ---

// The distance options: 0 "None", 1 to 16 the listed distances, 17 "Custom".
int DistanceOptionFor(float distance);
// The distance of option p counted from 1 (p - 1 in the list above); 0 above 17.
float DistanceForOption(int position);

// The dialog's choices, as its controls hold them.
struct SubEventEntry {
    int distanceOption = 4;  // 0 to 17
    QString customDistance;  // the custom box
    int kind = 1;            // 1 to 22: the letter's position in "ABCDEFGHIJKLMNOPQRSTUV"
    bool english = false;
    int scoreTable = 1;      // 1 to 5; 0: no entry chosen
    QString note;
    QString lanes;           // the lanes box
    int heatAssign = 1;      // 1 to 3; 0: none
    int laneAssign = 1;      // 1; 0: none
    int order = 1;           // 1 to 3; 0: none
    QString trackOrField = QStringLiteral("T"); // the family of the last chosen kind
};

// The stored sub-event in the dialog's terms; the new-sub-event choices when it has no row.
SubEventEntry LoadSubEventEntry(db::Database& meet, qint64 eventPtr, qint64 multPtr, int meetLanes);

enum class SubEventField { None, CustomDistance, Lanes };
struct SubEventCheck {
    QString message; // empty when OK may store
    SubEventField field = SubEventField::None;
    bool passed() const { return message.isEmpty(); }
};

// OK's checks in their order: the custom distance, a distance for a running event, metric
// field events with point tables, the lanes or positions. A custom distance that is no whole
// number, or one beyond 32,767 for anything but a mile, and a lanes box that is no number are
// refused too: they would be stored as something else than what was typed.
SubEventCheck CheckSubEventEntry(const SubEventEntry& entry);

// Stores the dialog's choices: the sub-event's row, added (numbered `slot`, unseeded, seeded
// automatically) when it has none. False, with nothing stored, when the slot it would add holds
// a sub-event already (another computer set it up since the list was read).
bool StoreSubEvent(db::Database& meet, qint64 eventPtr, qint64 multPtr, int slot, const SubEventEntry& entry,
                   int meetLanes);
// What the official is told then, `where` naming the slot ("Event 5 - #3").
QString SubEventTakenText(const QString& where);

} // namespace velmora::setup
