#pragma once

#include <QString>
#include <QStringList>

namespace velmora::common {

// The printed advancement rule of a round. Kind "T" advances by time (or mark), "P" by
// place and time: "16 Advance:  Top 3 Each Heat plus Next 2 Best Times", or
// "Top 8 Advance by Time" ("by Mark" for a field event, track-or-field code "F") when the
// kind is "T" or no qualifiers per heat are set.
QString FormatAdvanceText(const QString& kind, int nextRoundSize, int qualifiersPerHeat,
                          const QString& trackOrField, int nextBest);

// The gender code of an event: M male, F female, X mixed. Every rule that matches an event
// with an athlete's sex, or chooses men's or women's points, records and standings, reads this
// code; the gender word (Event_sex: B boys, G girls, M men, W women, X mixed) only names the
// event. An event without a code takes the one its gender word stands for, "M" when it has
// neither.
QString EventGenderCode(const QString& eventGender, const QString& eventSex);

// The distance an event is worked with: a marathon (kind "J") as 50000 and a half marathon
// (kind "I") as 25000, whatever is stored (the editor leaves its distance box's value there);
// any other kind its stored distance. Range checks and look-ups by distance read it so.
double WorkingDistance(const QString& kindCode, double storedDistance);

// Splits a typed event number such as "12A" into 12 and "A". A trailing capital is the
// letter; the rest must be digits. False (number 0) when it is not an event number.
bool SplitEventNumber(const QString& text, float& number, QString& letter);

// The captions of the seeding settings of an event, indexed by the stored code (entry 0 is
// "Unknown"): advancement of track and field events, heat assignment of track and field
// events, lane assignment of track events and position order of field events.
void FillSeedingOptionLists(QStringList& trackAdvance, QStringList& fieldAdvance,
                            QStringList& trackHeats, QStringList& fieldHeats,
                            QStringList& trackLanes, QStringList& fieldPositions);

// The captions of a combined-event sub-event's settings, indexed the same way: points
// table, heat assignment, position assignment and heat order.
void FillCombinedTableLists(QStringList& pointsTables, QStringList& heatAssignment,
                            QStringList& positionAssignment, QStringList& heatOrder);

// The heading code of a combined-event sub-event: "100", "400H", "1Mile", "HJ"...; "UNK"
// for a kind without one.
QString GetEventShortCode(const QString& kindCode, qint32 distance);

// The code under which the age-grading factor tables list an event ("100", "110H",
// "10000R", "1MILEW", "MAR"...); one blank for an event they do not list. Only metric
// events are graded, besides mile runs and race walks.
QString GetRecordEventCode(const QString& kindCode, qint32 distance, const QString& sex,
                           const QString& measure, const QString& eventType);

} // namespace velmora::common
