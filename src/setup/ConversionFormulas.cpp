/*
 * Reads, prepares, checks and stores the conversion formulas of a meet's events. A formula is a
 * name with two pairs of sign and factor, found by its event pointer and a letter from A to Z.
 * LoadConversionGrid lays the formulas out as grid rows, and ConversionInputsForRow turns a chosen
 * row into the starting values for an edit or an addition. The typed texts should pass
 * CheckConversionFields before StoreConversion or AddConversion, since neither of these checks
 * them. Factors travel as text with the decimal separator in use and become numbers through
 * FactorValue.
 */
#include "setup/ConversionFormulas.h"

#include "common/DecimalSeparator.h"
#include "common/EventTitles.h"
#include "common/MeetServices.h"
#include "common/TextHelpers.h"
#include "platform/db/Database.h"

#include <QHash>
#include <QList>

namespace velmora::setup {

namespace Col = ConversionColumn;

namespace {

// Cuts a text to its first characters and gives a single blank for an empty one, so "*x" becomes
// "*" and "" becomes " ".
QString firstOrBlank(const QString& text, int length = 1)
{
    const QString cut = text.left(length);
    return cut.isEmpty() ? QStringLiteral(" ") : cut;
}

// Appends one row, numbered from 1. An empty grid has no bounds to extend, so the first row sets
// the dimensions and later ones only lengthen them. Fewer cells than columns are allowed:
// cells.value gives an empty text past the end of the list.
void addRow(common::GridArray& grid, const QStringList& cells)
{
    const int row = grid.rowCount() == 0 ? 1 : grid.lastRow() + 1;
    if (grid.rowCount() == 0)
        grid.redim(1, 1, 0, Col::Last);
    else
        grid.redimPreserve(row);
    for (int c = 0; c <= Col::Last; ++c)
        grid.set(row, c, cells.value(c));
}

} // namespace

void LoadConversionGrid(db::Database& meet, const common::MeetServices& services, common::GridArray& grid)
{
    const common::SystemFormats& formats = services.formats();
    // Starts from an empty grid, so rows of an earlier load vanish and addRow sets the dimensions
    // afresh.
    grid = common::GridArray();
    const std::vector<db::Row> events = meet.select(QStringLiteral("SELECT * FROM Event ORDER BY Event_no, Event_ltr"));
    for (const db::Row& event : events) {
        const qint64 eventPtr = event.toLong(QStringLiteral("Event_ptr"));
        const QString number = QString::number(event.toInt(QStringLiteral("Event_no"))) + event.text(QStringLiteral("Event_ltr"));
        const QString title = common::FormatEventTitle(
            event.text(QStringLiteral("Event_sex")), float(event.toDouble(QStringLiteral("Event_dist"))),
            event.text(QStringLiteral("Event_stroke")), event.toInt(QStringLiteral("Low_age")),
            event.toInt(QStringLiteral("High_Age")), event.toInt(QStringLiteral("Div_no")),
            event.text(QStringLiteral("Seed_Meas")), event.text(QStringLiteral("event_note")),
            event.text(QStringLiteral("Event_Type")), event.text(QStringLiteral("Ind_rel")), event.toInt(QStringLiteral("Relay_size")), false, false, false,
            services);
        const QString ptr = QString::number(eventPtr);
        const std::vector<db::Row> formulas = meet.seekAll(QStringLiteral("Conversions"), QStringLiteral("ConvEvtPtrLtr"), {eventPtr});
        if (formulas.empty()) {
            // An event without formulas still gets a row, or it could not be chosen for its first
            // one. Letter A with a blank name marks this placeholder, and ConversionInputsForRow
            // recognises it by exactly that pair.
            addRow(grid, {ptr, number, title, QStringLiteral("A"), QStringLiteral(" "), QStringLiteral(" "),
                          QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")});
            continue;
        }
        for (const db::Row& formula : formulas) {
            // The blank appended to each factor is for the grid only; ConversionInputsForRow trims
            // it off again.
            addRow(grid, {ptr, number, title, firstOrBlank(formula.text(QStringLiteral("Conv_ltr"))),
                          firstOrBlank(formula.text(QStringLiteral("Conv_name")), 12),
                          firstOrBlank(formula.text(QStringLiteral("sign_1"))),
                          common::numberText(float(formula.toDouble(QStringLiteral("factor_1"))), formats) + QLatin1Char(' '),
                          firstOrBlank(formula.text(QStringLiteral("sign_2"))),
                          common::numberText(float(formula.toDouble(QStringLiteral("factor_2"))), formats) + QLatin1Char(' ')});
        }
    }
    // With no events at all the grid still holds one row. Its event pointer of 0 makes
    // ConversionInputsForRow refuse it with a message.
    if (grid.rowCount() == 0)
        addRow(grid, {QStringLiteral("0"), QStringLiteral(" "), QStringLiteral("No events available"), QStringLiteral("A"),
                      QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")});
}

// Gives the values the entry fields start with, or nullopt with the reason in message. A row is
// taken over as it stands when editing or when it is a placeholder; otherwise the event gets a new
// formula with default values under its first free letter.
std::optional<ConversionInputs> ConversionInputsForRow(const common::GridArray& grid, int row, bool editMode,
                                                       const common::SystemFormats& formats, QString& message)
{
    const qint64 eventPtr = grid.value(row, Col::EventPtr).toLongLong();
    if (eventPtr == 0) {
        message = QStringLiteral("Events must be set-up first before entering conversions.");
        return std::nullopt;
    }
    ConversionInputs inputs;
    inputs.eventPtr = eventPtr;
    inputs.eventLabel = grid.text(row, Col::EventNumber) + QLatin1Char(' ') + grid.text(row, Col::EventName);
    const bool placeholder = grid.text(row, Col::Letter) == QLatin1String("A") && common::isBlank(grid.text(row, Col::Name));
    // The defaults multiply by 1 and add 0, which leaves a value unchanged. They are written with
    // the separator in use, so a comma gives "1,0" and "0,0".
    const QString one = QStringLiteral("1") + formats.separatorInUse() + QLatin1Char('0');
    const QString zero = QStringLiteral("0") + formats.separatorInUse() + QLatin1Char('0');
    // A placeholder has no stored formula behind it, so opening it counts as adding even in edit
    // mode.
    inputs.adding = placeholder || !editMode;
    if (editMode || placeholder) {
        // Replaces blank cells only. For a placeholder this fills in both signs and both factors;
        // a stored formula keeps what it has.
        auto orDefault = [](const QString& text, const QString& fallback) {
            return common::isBlank(text) ? fallback : text.trimmed();
        };
        inputs.letter = grid.text(row, Col::Letter);
        inputs.name = grid.text(row, Col::Name).trimmed();
        inputs.sign1 = orDefault(grid.text(row, Col::Sign1), QStringLiteral("*"));
        inputs.sign2 = orDefault(grid.text(row, Col::Sign2), QStringLiteral("+"));
        inputs.factor1 = orDefault(grid.text(row, Col::Factor1), one);
        inputs.factor2 = orDefault(grid.text(row, Col::Factor2), zero);
        return inputs;
    }
    // Collects the event's letters from the grid: with A, B and D in use, the new formula gets C.
    // Letters stored by another computer since the grid was loaded are not seen here, which is why
    // AddConversion looks at the table again.
    QString used;
    for (int r = grid.firstRow(); r <= grid.lastRow(); ++r) {
        if (grid.value(r, Col::EventPtr).toLongLong() == eventPtr)
            used += grid.text(r, Col::Letter);
    }
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if (!used.contains(QLatin1Char(letter))) {
            inputs.letter = QString(QLatin1Char(letter));
            break;
        }
    }
    if (inputs.letter.isEmpty()) {
        // Every letter is taken: the table cannot hold a 27th formula of the event.
        message = AllConversionLettersUsedText();
        return std::nullopt;
    }
    inputs.name = QStringLiteral(" ");
    inputs.sign1 = QStringLiteral("*");
    inputs.sign2 = QStringLiteral("+");
    inputs.factor1 = one;
    inputs.factor2 = zero;
    return inputs;
}

double FactorValue(const QString& text, const common::SystemFormats& formats)
{
    return common::LeadingNumber(text, formats.separatorInUse());
}

// Returns the message for the first rule broken, or nullopt when the fields can be stored. The
// factors are compared as numbers, so "0" and "0.0" count alike where the point is the separator.
std::optional<QString> CheckConversionFields(const QString& name, const QString& sign1, const QString& factor1,
                                             const QString& sign2, const QString& factor2,
                                             const common::SystemFormats& formats)
{
    const double f1 = FactorValue(factor1, formats);
    const double f2 = FactorValue(factor2, formats);
    auto multiplies = [](const QString& sign) { return sign == QLatin1String("*") || sign == QLatin1String("/"); };
    if (common::isBlank(name))
        return QStringLiteral("Conversion Name is required.");
    // Zero is refused only beside * or /. The default pair "*" 1.0 and "+" 0.0 passes, while "*" 0
    // does not.
    if ((multiplies(sign1) && f1 == 0) || (multiplies(sign2) && f2 == 0))
        return QStringLiteral("Cannot multiply or divide by zero.");
    // Reached with two zeros only when neither sign multiplies or divides, so the formula would
    // change nothing.
    if (f1 == 0 && f2 == 0)
        return QStringLiteral("Both factors cannot be zero.");
    // A factor without an operation could not be applied; the letter boxes take only + - * /.
    if ((sign1.trimmed().isEmpty() && f1 != 0) || (sign2.trimmed().isEmpty() && f2 != 0))
        return QStringLiteral("Please enter a sign (+, -, * or /) for each factor.");
    if (f1 >= 1000 || f2 >= 1000)
        return QStringLiteral("A factor cannot be greater than 999.");
    return std::nullopt;
}

namespace {

// A formula's signs and factors as stored: a factor of 0 with the sign "+".
struct StoredFormula {
    QString sign1;
    double factor1;
    QString sign2;
    double factor2;
};
// Brings a checked formula into its stored form. The sign beside a factor of 0 no longer matters
// and becomes "+", so "*" 1.5 with a blank sign and 0 is stored as "*" 1.5 and "+" 0.
StoredFormula storedFormula(const QString& sign1, const QString& factor1, const QString& sign2, const QString& factor2,
                            const common::SystemFormats& formats)
{
    const double f1 = FactorValue(factor1, formats);
    const double f2 = FactorValue(factor2, formats);
    return {f1 == 0 ? QStringLiteral("+") : sign1, f1, f2 == 0 ? QStringLiteral("+") : sign2, f2};
}

void addFormula(db::Database& meet, qint64 eventPtr, const QString& letter, const QString& name, const StoredFormula& f)
{
    db::NewRow row = meet.addNew(QStringLiteral("Conversions"));
    row.set(QStringLiteral("Event_ptr"), eventPtr);
    row.set(QStringLiteral("Conv_ltr"), letter);
    row.set(QStringLiteral("Conv_name"), name);
    row.set(QStringLiteral("sign_1"), f.sign1);
    row.set(QStringLiteral("factor_1"), f.factor1);
    row.set(QStringLiteral("sign_2"), f.sign2);
    row.set(QStringLiteral("factor_2"), f.factor2);
    // The fields set above are written as one new record here; without this call nothing is added.
    row.update();
}

} // namespace

// Writes the formula under exactly the letter given, replacing the name, signs and factors already
// there. When no record matches, for instance because the formula was deleted in the meantime, it
// is added instead.
void StoreConversion(db::Database& meet, qint64 eventPtr, const QString& letter, const QString& name,
                     const QString& sign1, const QString& factor1, const QString& sign2, const QString& factor2,
                     const common::SystemFormats& formats)
{
    const StoredFormula f = storedFormula(sign1, factor1, sign2, factor2, formats);
    const int changed = meet.execute(QStringLiteral("UPDATE Conversions SET Conv_name = ?, sign_1 = ?, factor_1 = ?, "
                                                    "sign_2 = ?, factor_2 = ? WHERE Event_ptr = ? AND Conv_ltr = ?"),
                                     {name, f.sign1, f.factor1, f.sign2, f.factor2, eventPtr, letter});
    if (changed > 0)
        return;
    addFormula(meet, eventPtr, letter, name, f);
}

// Adds a formula without overwriting one that took the shown letter since the grid was loaded. The
// result tells the caller which letter was used and, if the shown one was taken, the name of the
// formula holding it.
AddedConversion AddConversion(db::Database& meet, qint64 eventPtr, const QString& shownLetter, const QString& name,
                              const QString& sign1, const QString& factor1, const QString& sign2,
                              const QString& factor2, const common::SystemFormats& formats)
{
    const StoredFormula f = storedFormula(sign1, factor1, sign2, factor2, formats);
    // Opened before the letters are read, so that looking for a free letter and adding the record
    // belong to one transaction.
    db::Transaction transaction(meet);
    QHash<QString, QString> held; // letter -> name, as the meet holds them now
    // Letters are trimmed and put in upper case here and in the lookups below, so a stored "c "
    // still counts as C being taken.
    for (const db::Row& r : meet.select(QStringLiteral("SELECT Conv_ltr, Conv_name FROM Conversions WHERE Event_ptr = ?"),
                                        {eventPtr}))
        held.insert(r.text(QStringLiteral("Conv_ltr")).trimmed().toUpper(), r.text(QStringLiteral("Conv_name")).trimmed());
    AddedConversion added;
    if (!held.contains(shownLetter.trimmed().toUpper())) {
        added.letter = shownLetter;
    } else {
        // The name is kept for ConversionLetterTakenText. If C was shown but A, B and C are held
        // by now, the loop settles on D.
        added.takenBy = held.value(shownLetter.trimmed().toUpper());
        for (char letter = 'A'; letter <= 'Z' && added.letter.isEmpty(); ++letter) {
            if (!held.contains(QString(QLatin1Char(letter))))
                added.letter = QString(QLatin1Char(letter));
        }
        // All 26 letters are held: the function returns before anything is added, and the empty
        // letter tells the caller so.
        if (added.letter.isEmpty())
            return added;
    }
    addFormula(meet, eventPtr, added.letter, name, f);
    transaction.commit();
    return added;
}

// Words the notice for a formula that AddConversion stored under another letter than the one
// shown. It needs both takenBy and letter filled, so it does not suit the case where no letter was
// free. QChar(13) starts the second line.
QString ConversionLetterTakenText(const QString& eventLabel, const QString& shownLetter, const AddedConversion& added,
                                  const QString& name)
{
    return QStringLiteral("Letter ") + shownLetter + QStringLiteral(" of event ") + eventLabel.trimmed()
        + QStringLiteral(": another computer stored ") + added.takenBy + QStringLiteral(" here meanwhile.")
        + QChar(13) + QStringLiteral("Your ") + name.trimmed() + QStringLiteral(" is stored as letter ") + added.letter
        + QLatin1Char('.');
}

QString AllConversionLettersUsedText()
{
    return QStringLiteral("All 26 conversion letters (A to Z) are used by this event.");
}

// True when a record was deleted, false when the event has no formula under that letter, for
// instance because it is already gone.
bool DeleteConversion(db::Database& meet, qint64 eventPtr, const QString& letter)
{
    return meet.execute(QStringLiteral("DELETE FROM Conversions WHERE Event_ptr = ? AND Conv_ltr = ?"),
                        {eventPtr, letter})
        > 0;
}

} // namespace velmora::setup
