#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

namespace velmora::devices {

// A text box of the scoreboard dialogs that takes only the characters of its set, typed or
// pasted; letters become capitals first, so a lower-case letter of the set only admits its key.
class AcceptedCharacters : public QValidator {
    Q_OBJECT
public:
    AcceptedCharacters(const QString& characters, QObject* parent);
    void setCharacters(const QString& characters) { m_characters = characters.toUpper(); }
    State validate(QString& input, int& pos) const override;

private:
    QString m_characters;
};

// Gives the box the set and the length; an empty set takes any character (in capitals).
void acceptCharacters(QLineEdit* box, const QString& characters, int length);

// The number a field holds: its digits with the blanks dropped; 0 when it has none.
int fieldNumber(const QString& text);

} // namespace velmora::devices
