/*
 * Restricts text boxes to a character set through a validator and reads numbers back from their
 * text.
 */
#include "devices/screens/ScoreboardFields.h"

#include <QLineEdit>

namespace velmora::devices {

AcceptedCharacters::AcceptedCharacters(const QString& characters, QObject* parent)
    : QValidator(parent)
    , m_characters(characters.toUpper())
{
}

// Capitals are written back into the box's own text, so the set, itself in capitals, is compared
// like with like.
QValidator::State AcceptedCharacters::validate(QString& input, int&) const
{
    input = input.toUpper();
    if (m_characters.isEmpty())
        return Acceptable;
    for (const QChar c : input) {
        if (!m_characters.contains(c))
            return Invalid;
    }
    return Acceptable;
}

void acceptCharacters(QLineEdit* box, const QString& characters, int length)
{
    // A box set up earlier keeps its validator and only changes the set, so repeated calls do not
    // pile up validators.
    if (auto* existing = qobject_cast<AcceptedCharacters*>(const_cast<QValidator*>(box->validator())))
        existing->setCharacters(characters);
    else
        box->setValidator(new AcceptedCharacters(characters, box));
    box->setMaxLength(length);
}

// "1 2x3" gives 12, since "x" ends the number; "12345" gives 0.
int fieldNumber(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
        else if (c != QLatin1Char(' '))
            break;
    }
    // The fields hold a few characters; a longer number is no value of theirs.
    return digits.isEmpty() || digits.size() > 4 ? 0 : digits.toInt();
}

} // namespace velmora::devices
