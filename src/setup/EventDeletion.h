#pragma once

#include "platform/ui/Prompt.h"

#include <QString>
#include <QStringList>

namespace velmora::common {
class GridArray;
}
namespace velmora::db {
class Database;
}

namespace velmora::setup {

// The tables that hang on an event by its pointer, cleared with it. Entries, relays and
// sub-events go by the event's kind; every event loses the rows of the shared tables.
QStringList EventDependentTables(const QString& trackOrField, const QString& indRel);

// Whether results stand in the way of deleting the event: a plain event once its first round
// is done (status other than U or 1); a combined event once any sub-event is past seeding.
bool EventHasResults(db::Database& meet, qint64 eventPtr, const QString& trackOrField, const QString& eventStatus);

// Deletes the event and every row that hangs on it, all in one transaction: on any failure
// nothing is deleted. Throws db::Error.
void DeleteEventCascade(db::Database& meet, qint64 eventPtr, const QString& trackOrField, const QString& indRel);

enum class DeleteOutcome { NothingToDelete, EventGone, HasResults, MultiUser, Declined, Deleted, Failed };

// The Delete Event command on the highlighted row of the events list: its refusals and two
// questions through the prompt, then the cascade. A database failure is reported and leaves
// the meet as it was.
DeleteOutcome DeleteEventCommand(db::Database& meet, const common::GridArray& list, int row, bool multiUserMode,
                                 ui::Prompt& prompt);

// The re-number dialog's inputs and answers.
struct RenumberChoice {
    bool Accept = false;
    bool IncreaseEvents = true; // add the offset; false subtracts it
    int OffsetAmount = 0;
    int StartEventNo = 0;
    int EndEventNo = 0;
};

// The numbers the dialog offers: the events of the list's first and last rows (1 and 999
// when an event is not found).
void RenumberBounds(db::Database& meet, const common::GridArray& list, int& lowEventNo, int& highEventNo);

// A box of the dialog as a whole number: the number the text starts with (0 when none),
// halves to the even number. Values far outside any event number (an exponent such as 9e9)
// are held at +-99999, which the checks refuse like any other number out of range.
int ReadRenumberBox(const QString& text);

// The box a refusal puts the focus in.
enum class RenumberField { None, Offset, Start };

// The checks of the dialog's OK: brings the start and end within the bounds, then refuses
// with its message (shown through the prompt) an end before the start, a range shifted
// past 999 or below 1, and a shift that finds a number still in use: the range is moved one
// number at a time from its leading end, every whole number of it, so no event outside the
// range may hold a number of the shifted range. Accept is set when everything passes and the
// offset is above 0. False after a refusal, with the box to focus in `focus`.
bool CheckRenumberChoice(db::Database& meet, int lowEventNo, int highEventNo, RenumberChoice& choice, ui::Prompt& prompt,
                         RenumberField* focus = nullptr);

// Shifts the numbers of the events from StartEventNo to EndEventNo by the offset, in one
// transaction. Returns the number of events changed. Throws db::Error.
int RenumberEvents(db::Database& meet, const RenumberChoice& choice);

} // namespace velmora::setup
