#pragma once

#include "platform/ui/Prompt.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace velmora::common {

// A value not stored because another computer stored something else where it was typed since
// the screen showed it: where (a lane or position and its competitor, an attempt, a heat's wind,
// a row), what it was (a result, a reading, a mark), what the meet holds there now (empty when
// cleared) and what the official typed.
struct StoredElsewhere {
    QString where;
    QString what = QStringLiteral("result");
    QString there;
    QString typed;
    // Where the meet holds it, when not where it was typed ("at rank 3").
    QString here = QStringLiteral("here");
};

// What the official is told of them, once: one refusal in two lines; several a short line each
// under one heading; and that the screen (its `list`: "heat", "series"...) shows what the meet
// holds.
QString StoredElsewhereText(const QList<StoredElsewhere>& refused, const QString& list = QStringLiteral("heat"));

// Keys typed on past a message or question wait until it is answered, and the screen may show
// other values by then: the refused value's row read again, or the rows the places stored after
// the answer read back, with what another computer stored there meanwhile. Those keys were typed
// against what the screen showed before. From the answer until the last of them has gone, a value
// they end is judged against that (`Shown`), and what is refused for it is gathered and told once,
// after the last key.
template <class Shown>
class TypedBeforeReload {
public:
    // After a value whose message or question was answered: when keys typed on wait, `before`
    // (what the screen showed as they were typed) stands for them until they have gone, and
    // `tell` then has what was refused. Does nothing while it stands already.
    void afterAnswer(ui::Prompt& prompt, QObject* context, const Shown& before,
                     std::function<void(const QList<StoredElsewhere>&)> tell)
    {
        if (m_shown || !prompt.keysTypedOn())
            return;
        m_shown = before;
        m_refused.clear();
        prompt.onceKeysTypedOnHaveGone(context, [this, tell = std::move(tell)] {
            const QList<StoredElsewhere> refused = m_refused;
            end();
            tell(refused);
        });
    }
    // What the screen showed when the keys now going on were typed; null when none wait.
    Shown* shown() { return m_shown ? &*m_shown : nullptr; }
    // Where a refusal of a value they end goes; null when none wait (it is told at once).
    QList<StoredElsewhere>* gathered() { return m_shown ? &m_refused : nullptr; }
    // Nothing stands any more (the screen went to other values, or was closed).
    void end()
    {
        m_shown.reset();
        m_refused.clear();
    }

private:
    std::optional<Shown> m_shown;
    QList<StoredElsewhere> m_refused;
};

} // namespace velmora::common
