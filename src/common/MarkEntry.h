#pragma once

#include "common/Decimal.h"
#include "common/MeetServices.h"
#include "platform/ui/Prompt.h"

#include <QString>

namespace velmora::common {

// Reads a typed time (or, in the device form, a time from a timing-system file) as
// seconds. Outputs: valid (false when refused, and then the value is 0), hand (a trailing
// H), status (" ", a status word's letter, or "X" for an exhibition mark). Distance and
// the kind code go to the range check. Statuses allowed: status words other than N and NT
// are accepted. Show message: refusals are reported in a message box. The services give the
// decimal mark and the meet settings of the range check. `declined`, when given, says whether
// the official answered No to the range check's question (nothing else refused the time).
float ParseTimeEntry(const QString& text, bool& valid, bool& hand, int distance, QString& status,
                     const QString& eventKindCode, bool statusesAllowed, bool showMessage,
                     bool deviceForm, const MeetServices& services, ui::Prompt& prompt, bool* declined = nullptr);

// Reads a typed field mark: metres when the returned measure is "M", inches when "E". The
// caller passes the event's measure in and gets back the measure the text was typed in.
float ParseMarkEntry(const QString& text, bool& valid, QString& measure, int distance,
                     QString& status, const QString& eventKindCode, bool statusesAllowed,
                     bool showMessage, bool passAllowed, const MeetServices& services, ui::Prompt& prompt);

// Reads typed points: only the whole part counts (7345.6 gives 7345).
qint64 ParsePointsEntry(const QString& text, bool& valid, QString& status,
                        const QString& eventKindCode, bool statusesAllowed, bool showMessage,
                        const SystemFormats& formats, ui::Prompt& prompt);

// A packed time hhmmss.hh as seconds (105.23 is 1:05.23, that is 65.23 seconds).
Decimal PackedTimeToSeconds(const Decimal& packed);
float PackedTimeToSeconds(float packed);

// Packed feet and inches (2005.5 is 20 feet 5.5 inches) as inches (245.5).
Decimal FeetInchesToInches(const Decimal& packed);
float FeetInchesToInches(float packed);

} // namespace velmora::common
