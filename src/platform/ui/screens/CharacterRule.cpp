#include "platform/ui/screens/CharacterRule.h"

#include <QLineEdit>

namespace velmora::ui {

CharacterRuleValidator::CharacterRuleValidator(QLineEdit& box, CharacterRule rule)
    : QValidator(&box), m_rule(std::move(rule)), m_held(box.text())
{
    // The box holds the edit's text already while it is judged: the text before it is kept here.
    connect(&box, &QLineEdit::textChanged, this, [this](const QString& text) { m_held = text; });
}

QValidator::State CharacterRuleValidator::validate(QString& input, int&) const
{
    // What the edit put between what it left of the text before it and after it is what was typed.
    const QString& before = m_held;
    qsizetype start = 0;
    while (start < input.size() && start < before.size() && input.at(start) == before.at(start))
        ++start;
    qsizetype end = 0;
    while (end < input.size() - start && end < before.size() - start
           && input.at(input.size() - 1 - end) == before.at(before.size() - 1 - end))
        ++end;
    for (qsizetype i = start; i < input.size() - end; ++i) {
        const QChar kept = m_rule(input.at(i));
        if (kept.isNull())
            return Invalid;
        input[i] = kept;
    }
    return Acceptable;
}

void HoldToCharacters(QLineEdit& box, CharacterRule rule)
{
    box.setValidator(new CharacterRuleValidator(box, std::move(rule)));
}

} // namespace velmora::ui
