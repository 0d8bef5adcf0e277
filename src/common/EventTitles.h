#pragma once

#include <QChar>
#include <QString>

namespace velmora::common {

class MeetServices;

// The position (1 to 35) of an event kind code in "ABCDEFGHIJKLMNOPQRSTUVWXYZ123456789",
// case-sensitive; 0 for any other character.
int eventKindIndex(QChar code);

// The title of an event from the fields of its Event row: gender, age group, distance,
// unit, event name, event type, note and division. shortAgeGroup and shortTitle choose the
// compact forms; leaveOutGenderAndAge drops the gender word and age group at the front.
// indRel is the event's Ind_rel: a relay event ("R") of a running kind (a dash or run kept
// from another program) is titled as a relay, "Men 4x100 Meter Relay", like kind W.
QString FormatEventTitle(const QString& genderCode, float distance, const QString& kindCode,
                         int lowAge, int highAge, int divisionNo, const QString& measure,
                         const QString& note, const QString& eventType, const QString& indRel, int relayLegs,
                         bool shortAgeGroup, bool shortTitle, bool leaveOutGenderAndAge,
                         const MeetServices& services);

// The event-name table's name of a kind code, or a single blank.
QString GetEventName(const QString& kindCode, const MeetServices& services);
// The keyword label of gender B, G, M, W or X; empty for any other code.
QString GetGenderWord(const QString& genderCode, const MeetServices& services);
// The age-group text (possibly empty): "11-12", "13 & Under", "Under 14", "40+" and so on.
QString FormatAgeGroup(int lowAge, int highAge, bool shortForm, const MeetServices& services);
// "Timed Finals", "Prelims/Finals", ... or "Unknown".
QString GetRoundsFormatText(int rounds, bool shortForm);
// The status of an event by its Event_stat code: "Unseeded", "Prelims Seeded", "F - Done"...
QString GetEventStatusText(const QString& statusCode, int rounds, bool shortForm, bool plain);
// The finals set-up of an event: "Timed Finals", "2 Finals", "Not Applicable"...
QString GetFinalsSetupText(const QString& finalsSetupCode, int rounds, const QString& trackOrField,
                           int numberOfFinals);

// The number of sub-events and the short name of a combined event's kind code ("1" 10 and
// "Dec", "2" 7 and "Hept", ... any other 5 and "Pent"); with useEventName the name is the
// event-name table's entry for the code. The result carries nothing (always false).
bool GetMultiEventKind(const QString& kindCode, int& count, QString& name, bool useEventName,
                       const MeetServices& services);

} // namespace velmora::common
