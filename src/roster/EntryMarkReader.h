#pragma once

#include "common/GridArray.h"
#include "common/MeetServices.h"
#include "platform/ui/Prompt.h"

#include <QString>

namespace velmora::roster {

// A typed entry mark read as the entry screens read it: an optional conversion letter in
// front, the mark in the event's grammar (time, field mark or points), the letter's formula,
// the unit and hand-time conversions, and the two texts the grids show.
struct EntryMark {
    QString letter = QStringLiteral(" "); // the conversion letter, " " for none
    float entered = 0;                    // the mark as typed (seconds, metres, inches, points)
    QString typedUnit;                    // "M" or "E" for field marks, else the event's unit
    bool hand = false;                    // typed as a hand time
    float seed = 0;                       // the converted seed mark, in the event's unit
    QString markText;                     // the "Entry Mark" text: letter, mark, "h"
    QString conversionText;               // the "Conversion" text
};

// The event a mark is typed for.
struct MarkEvent {
    qint64 eventPtr = 0;
    float distance = 0;
    QString kindCode;  // Event_stroke
    QString seedMeas;  // "M" or "E"
    QString trkField;  // "T", "F" or "M"
};

class EntryMarkReader {
public:
    // `formulas` is the ConversionsArray (columns 0 event pointer, 1 letter, 2 and 3 the first
    // sign and factor, 4 and 5 the second).
    EntryMarkReader(const common::GridArray& formulas, const common::MeetServices& services, ui::Prompt& prompt);

    // False when the text is refused; the user has been told (or answered No).
    bool read(const QString& typed, const MarkEvent& event, EntryMark& mark) const;

    // The mark after a letter's formula: each step exact in decimals and held as a single,
    // then cut to hundredths (a time rounded up from a thousandth on); 0 for a result of zero
    // or less.
    static float applyFormula(float mark, const QString& sign1, const QString& factor1, const QString& sign2,
                              const QString& factor2, bool time, QChar separator);

private:
    const common::GridArray& m_formulas;
    const common::MeetServices& m_services;
    ui::Prompt& m_prompt;
};

} // namespace velmora::roster
