#pragma once

#include "common/MeetSettingsRecord.h"

#include <QString>

namespace velmora::common {

// Points of one combined-event mark (seconds for running events, metres for field events) by the
// sub-event's point table: "1" IAAF, "2" IAAF with hand times, "4" youth, "5" youth with hand
// times; any other table scores nothing. The age class is the name of the athlete's division.
// `points` is always set (0 when nothing scores). False when the table has no parameters for the
// sub-event; a mark of 0 is True with 0 points.
bool ComputeCombinedPoints(qint32& points, float mark, const QString& sex, const QString& trkField, qint32 distance,
                           const QString& kindCode, const QString& pointTable, const QString& ageClass,
                           const MeetSettingsRecord& settings);

// ComputeCombinedPoints of a mark in its sub-event's measure: the tables score field events in
// metres, so a field mark kept in inches (measure "E") is scored as the metres it converts to, cut
// to the centimetre as every conversion of a mark is. Times and metric marks score as they stand.
bool ComputeCombinedPointsInMeasure(qint32& points, float mark, const QString& measure, const QString& sex,
                                    const QString& trkField, qint32 distance, const QString& kindCode,
                                    const QString& pointTable, const QString& ageClass,
                                    const MeetSettingsRecord& settings);

// A, B and C of the IAAF combined-events tables (all 0 when there are none) by sex ("M", "F"),
// track/field ("T", "F"), distance, kind code and age class ("MIDGET", "YOUTH"... in capitals,
// for the midget and youth hurdles of USATF and AAU meets). True when all three are above 0.
bool GetCombinedTableParams(float& a, float& b, float& c, const QString& sex, const QString& trkField,
                            qint32 distance, const QString& kindCode, const QString& ageClass,
                            const MeetSettingsRecord& settings);

// A, B, C and the divisor D of the youth tables by track/field, distance and kind code; D is 1
// for hurdles and 2 otherwise. True when A and C are above 0.
bool GetYouthCombinedTableParams(float& a, float& b, float& c, float& d, const QString& trkField, qint32 distance,
                                 const QString& kindCode);

} // namespace velmora::common
