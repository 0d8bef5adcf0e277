#pragma once

#include <QString>

namespace velmora::interchange {

// The event codes of semicolon-delimited files (100, 110H, 1MILE, HJ, DEC) and the event kind
// letters (Event_stroke) they stand for. The two directions are not mirror images: half
// marathon and marathon are written as a bare distance and read back by the 600 rule, Other is
// written "UN" and never read, outdoor pentathlon is written "PENT" and read back as indoor.

// A distance of a file or of an event as a whole number, halves to the even neighbour.
qint64 WholeDistance(double distance);

// Individual events: the code (upper case, as the import makes it) and the distance give the
// kind letter and its class (T running, F field, M combined). False, both outputs empty, for a
// code in no row.
bool EventKindFromCode(const QString& code, qint64 distance, QString& kind, QString& eventClass);
// Relays: blank W, "S" X, "D" Y, "H" Z. False, the output empty, for any other code.
bool RelayKindFromCode(const QString& code, QString& kind);
// The code written for an event of this kind and distance; empty for a kind without one.
QString EventCodeFromKind(const QString& kind, qint64 distance);

} // namespace velmora::interchange
