#pragma once

#include "common/GridArray.h"
#include "common/SystemFormats.h"

#include <QString>

#include <optional>

namespace velmora::common {
class MeetServices;
}

namespace velmora::db {
class Database;
}

namespace velmora::setup {

// Columns of the conversions grid: one row per formula of an event, one placeholder row (letter
// "A", the rest blank) for an event without formulas, or the one row "No events available".
namespace ConversionColumn {
enum : int {
    EventPtr = 0,
    EventNumber = 1,
    EventName = 2,
    Letter = 3,
    Name = 4,
    Sign1 = 5,
    Factor1 = 6,
    Sign2 = 7,
    Factor2 = 8,
    Last = Factor2,
};
}

// Rebuilds the grid from every event (in number order) and its formulas (in letter order);
// factors are shown in the separator in use.
void LoadConversionGrid(db::Database& meet, const common::MeetServices& services, common::GridArray& grid);

// What the formula dialog is given for a row: the formula itself when it is edited (Edit, or Add
// on an event without formulas), else a new formula under the first free letter.
struct ConversionInputs {
    qint64 eventPtr = 0;
    // A new formula (Add, or the placeholder of an event without formulas): stored by
    // AddConversion, under the letter shown unless another computer took it meanwhile.
    bool adding = false;
    QString eventLabel; // the grid's number, a blank, the event's title
    QString letter;
    QString name;
    QString sign1;
    QString factor1;
    QString sign2;
    QString factor2;
};
// Nothing, with the message to show, when the row offers nothing to add or edit.
std::optional<ConversionInputs> ConversionInputsForRow(const common::GridArray& grid, int row, bool editMode,
                                                       const common::SystemFormats& formats, QString& message);

// A factor box's value: the number its text starts with, in the separator in use (empty is 0).
double FactorValue(const QString& text, const common::SystemFormats& formats);

// The formula dialog's checks on OK, in their order; the message of the first that fails.
std::optional<QString> CheckConversionFields(const QString& name, const QString& sign1, const QString& factor1,
                                             const QString& sign2, const QString& factor2,
                                             const common::SystemFormats& formats);

// Stores the formula under (event, letter): edited when it exists, else added. A factor of 0 is
// stored with the sign "+", which leaves a mark unchanged.
void StoreConversion(db::Database& meet, qint64 eventPtr, const QString& letter, const QString& name,
                     const QString& sign1, const QString& factor1, const QString& sign2, const QString& factor2,
                     const common::SystemFormats& formats);

// Adds a new formula of the event. Its letter is taken inside the write: the letter the dialog
// showed, or, when another computer gave that one to a formula of the event meanwhile, the first
// letter still free (`takenBy` is then the name of the formula that holds the shown letter).
// Nothing is stored, and the letter is empty, when every letter is taken.
struct AddedConversion {
    QString letter;
    QString takenBy;
};
AddedConversion AddConversion(db::Database& meet, qint64 eventPtr, const QString& shownLetter, const QString& name,
                              const QString& sign1, const QString& factor1, const QString& sign2,
                              const QString& factor2, const common::SystemFormats& formats);
// What the official is told once when the letter shown was taken meanwhile (`eventLabel` as the
// dialog shows the event).
QString ConversionLetterTakenText(const QString& eventLabel, const QString& shownLetter, const AddedConversion& added,
                                  const QString& name);

// The message when every letter of the event is taken.
QString AllConversionLettersUsedText();

// Deletes the formula; false when there is none.
bool DeleteConversion(db::Database& meet, qint64 eventPtr, const QString& letter);

} // namespace velmora::setup
