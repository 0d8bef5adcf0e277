#pragma once

#include <QChar>
#include <QString>
#include <QValidator>

#include <functional>

class QLineEdit;

namespace velmora::ui {

// A box's rule for each character typed into it: the character the box keeps for it (a letter
// in capitals, say), or a null character when the box refuses it.
using CharacterRule = std::function<QChar(QChar)>;

// The rule held on a box: every character typed or pasted into it goes through the rule, and a
// text with a character the rule refuses is not taken. Characters the box held already (a value
// the screen showed) stay as they are, so the official can always delete them.
class CharacterRuleValidator : public QValidator {
    Q_OBJECT
public:
    CharacterRuleValidator(QLineEdit& box, CharacterRule rule);
    State validate(QString& input, int& pos) const override;

private:
    CharacterRule m_rule;
    QString m_held; // the box's text before the edit being judged
};

// `box` takes what `rule` keeps of each character typed into it.
void HoldToCharacters(QLineEdit& box, CharacterRule rule);

} // namespace velmora::ui
