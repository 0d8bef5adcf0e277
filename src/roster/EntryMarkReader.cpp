/*
 * Turns the text typed for an entry mark into a seed mark and the two texts shown for it. The path
 * is fixed: an optional conversion letter is split off, the rest is parsed by the event's kind,
 * the letter's formula is applied, and last comes the unit or hand-time conversion. A refusal at
 * the letter, the parser or the size check ends the reading with false. The formulas, services and
 * prompt are held by reference and must outlive the reader.
 */
#include "roster/EntryMarkReader.h"

#include "common/Decimal.h"
#include "common/MarkConversion.h"
#include "common/MarkDisplay.h"
#include "common/MarkEntry.h"

#include <cmath>

namespace velmora::roster {

namespace {

using common::Decimal;

// A sign other than the four leaves the mark as it is, apart from the pass through a single.
Decimal step(const Decimal& mark, const QString& sign, const Decimal& factor)
{
    Decimal result = mark;
    if (sign == QLatin1String("+"))
        result = mark + factor;
    else if (sign == QLatin1String("-"))
        result = mark - factor;
    else if (sign == QLatin1String("*"))
        result = mark * factor;
    else if (sign == QLatin1String("/"))
        result = mark.dividedBy(factor);
    // Each step is held as a single, as the stored seed mark is.
    return Decimal::fromSingle(result.toSingle());
}

// Tries the separator in use first and then the other one, so with a comma in use both "1,05" and
// "1.05" can be read.
Decimal factorValue(const QString& text, QChar separator)
{
    const QString trimmed = text.trimmed();
    if (auto value = Decimal::parse(trimmed, separator))
        return *value;
    // A factor written with the other mark still means the same number.
    if (auto value = Decimal::parse(trimmed, separator == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.')))
        return *value;
    // Blank or unreadable text gives zero, which applyFormula takes as "no such step".
    return {};
}

} // namespace

EntryMarkReader::EntryMarkReader(const common::GridArray& formulas, const common::MeetServices& services,
                                 ui::Prompt& prompt)
    : m_formulas(formulas), m_services(services), m_prompt(prompt)
{
}

// The second step works on the result of the first. For a time, 10.241 becomes 10.250 and is cut
// to 10.25, while 10.240 becomes 10.249 and stays 10.24; a field mark or points are cut without
// that addition.
float EntryMarkReader::applyFormula(float mark, const QString& sign1, const QString& factor1, const QString& sign2,
                                    const QString& factor2, bool time, QChar separator)
{
    Decimal value = Decimal::fromSingle(mark);
    const Decimal f1 = factorValue(factor1, separator);
    const Decimal f2 = factorValue(factor2, separator);
    // Only a factor above zero counts, so a blank factor beside "*" does not wipe the mark out and
    // "/" never divides by zero.
    if (f1 > Decimal())
        value = step(value, sign1, f1);
    if (f2 > Decimal())
        value = step(value, sign2, f2);
    if (!(value > Decimal()))
        return 0.0f;
    if (time)
        value = value + Decimal(9, 3);
    return value.truncated(2).toSingle();
}

bool EntryMarkReader::read(const QString& typed, const MarkEvent& event, EntryMark& mark) const
{
    // Starts from the defaults, so nothing of an earlier reading remains. The hand flag may be
    // written before a refusal; the fields are complete only when true is returned.
    mark = EntryMark();
    QString text = typed.trimmed();
    QString letter;
    int formulaRow = 0;
    // A capital counts as a conversion letter only from three characters on: "A52.3" is split into
    // "A" and "52.3", while a two-character text goes to the parser whole. Lower case is not
    // recognised, so callers raise the text first.
    if (text.size() >= 3 && text[0] >= QLatin1Char('A') && text[0] <= QLatin1Char('Z')) {
        for (int r = m_formulas.firstRow(); m_formulas.rowCount() > 0 && r <= m_formulas.lastRow(); ++r) {
            if (m_formulas.text(r, 0).trimmed().toLongLong() == event.eventPtr && m_formulas.text(r, 1) == text.left(1)) {
                formulaRow = r;
                break;
            }
        }
        if (formulaRow == 0) {
            m_prompt.message(QStringLiteral("Invalid conversion letter in front of the mark"), m_prompt.caption(),
                             ui::Icon::Warning);
            return false;
        }
        letter = text.left(1);
        text = text.mid(1);
    }

    const common::SystemFormats& formats = m_services.formats();
    const int distance = int(std::lround(event.distance));
    bool valid = false;
    QString status;
    // Only the field branch hands the unit to its parser; for times and points it stays the
    // event's own.
    QString unit = event.seedMeas;
    float entered = 0;
    if (event.trkField == QLatin1String("F")) {
        entered = common::ParseMarkEntry(text, valid, unit, distance, status, event.kindCode, false, true, false,
                                         m_services, m_prompt);
    } else if (event.trkField == QLatin1String("M")) {
        entered = float(common::ParsePointsEntry(text, valid, status, event.kindCode, false, true, formats, m_prompt));
    } else {
        entered = common::ParseTimeEntry(text, valid, mark.hand, distance, status, event.kindCode, false, true, false,
                                         m_services, m_prompt);
    }
    if (!valid)
        return false;
    // A mark too large for the seed fields could not be shown and read back as typed.
    if (!std::isfinite(entered) || std::fabs(entered) >= 1.0e7f) {
        m_prompt.message(text + QStringLiteral(" meaning unclear, re-enter, please !"), m_prompt.caption(),
                         ui::Icon::Warning);
        return false;
    }

    // The mark as typed is kept in entered for the first text, while value goes on through the
    // conversions.
    float value = entered;
    if (formulaRow > 0 && entered > 0.0f) { // no mark stays no mark whatever the letter
        value = applyFormula(entered, m_formulas.text(formulaRow, 2), m_formulas.text(formulaRow, 3),
                             m_formulas.text(formulaRow, 4), m_formulas.text(formulaRow, 5),
                             event.trkField != QLatin1String("F") && event.trkField != QLatin1String("M"),
                             formats.separatorInUse());
    }
    // The unit and hand-time conversions take the result of the formula, so the letter's factors
    // always apply to the mark in the unit it was typed in.
    if (event.trkField == QLatin1String("F"))
        mark.seed = common::ConvertMark(value, unit, event.seedMeas, event.kindCode);
    else if (event.trkField == QLatin1String("M"))
        mark.seed = value;
    else if (value > 0.0f)
        mark.seed = common::ConvertHandToFat(value, event.distance, event.kindCode, mark.hand, m_services.settings());
    else {
        // No time stays no time: a zero typed as a hand time gets no allowance and no "h".
        mark.hand = false;
        mark.seed = value;
    }

    mark.letter = letter.isEmpty() ? QStringLiteral(" ") : letter;
    mark.entered = entered;
    mark.typedUnit = unit;
    mark.markText = letter
        + common::FormatMark(entered, event.trkField, unit, event.kindCode, QStringLiteral("Y"), false, false, false,
                             false, m_services)
        + (mark.hand ? QStringLiteral("h") : QString());
    // This text shows the seed in the event's unit, unlike markText, which shows the typed mark in
    // the typed unit. The first flag is set only when metres were typed for an event seeded in
    // "E".
    mark.conversionText = common::FormatMark(mark.seed, event.trkField, event.seedMeas, event.kindCode,
                                             QStringLiteral("Y"),
                                             unit == QLatin1String("M") && event.seedMeas == QLatin1String("E"), false,
                                             false, false, m_services);
    return true;
}

} // namespace velmora::roster
