#pragma once

#include "common/MeetServices.h"
#include "common/WindReadings.h"

#include <QString>

namespace velmora::db {
class Database;
} // namespace velmora::db

namespace velmora::common {

// What screens and reports need to know about one round of an event or of a combined-event
// sub-event, as ReadEventRow fills it. The initial values are the defaults that stand for
// anything the reader does not find or does not read.
struct EventRoundDescription {
    int rounds = 1;
    int lowAge = 0;
    int highAge = 109;
    bool runInLanes = false;            // left as the caller had it when nothing decides it
    float distance = 100;
    QString kindCode = QStringLiteral("A");
    QString gender = QStringLiteral("M");
    bool multiAge = false;              // run for several age groups
    int divisionNo = 0;
    int eventNo = 0;
    QString eventLetter = QStringLiteral(" ");
    QString resultMeasure = QStringLiteral("M");
    QString eventNote = QStringLiteral(" ");
    int relaySize = 4;
    QString trackOrField = QStringLiteral("T");
    WindReadingArray windReadings;      // one heat without reading; loaded separately
    int subEventNo = 0;
    QString advanceKind = QStringLiteral("T"); // "T" by time or mark, "P" by place and time
    bool finalsScoredWithPrelims = false;
    int finalLanes = 0;                 // the meet's number of lanes by default
    QString eventType = QStringLiteral(" ");
    bool finalHeatOrderB = false;
    bool prelimHeatOrderB = false;
    QString divisionAbbr = QStringLiteral("   ");
    int nextRoundSize = 8;
    int qualifiersPerHeat = 0;
    QString advanceText = QStringLiteral(" ");
    QString scoringTable = QStringLiteral("1");
    int heatsInSemis = 2;
    int heatsInQuarters = 3;
    int heatsInFinal = 1;
    QString seedMeasure = QStringLiteral("M");
    QString eventKindCode = QStringLiteral("A"); // the event's own kind, also for a sub-event
    QString laneRule = QStringLiteral("A");
    int alleys = 4;
    bool scored = false;
};

// Fills the description of round roundLetter ("P", "Q", "S" or "F") of the event eventPtr
// or, with subEventPtr above 0, of that combined-event sub-event. Every value is first set
// to its default (runInLanes excepted); an event that is not there leaves the defaults.
// Traps nothing: a Null in a field the round cannot do without (ages, gender, kind,
// distance, measures, sub-event number) is thrown as db::Error 94 with the values read so
// far kept. The services give the meet's lanes, type and divisions.
void ReadEventRow(db::Database& meet, qint32 eventPtr, qint32 subEventPtr, const QString& roundLetter,
                  EventRoundDescription& round, const MeetServices& services);

} // namespace velmora::common
