#pragma once

#include "platform/ui/Prompt.h"

#include <QList>
#include <QObject>
#include <QString>

#include <deque>
#include <functional>
#include <limits>
#include <optional>
#include <utility>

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
// holds (said of no list when `list` is empty: the window has closed).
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

// What a screen showed, and from when, for the values typed blind: a key the program takes late
// (busy for a moment) or a run of keys typed at pace was typed against what the screen showed
// before, not against what it shows by the time the program gets to the key. What it showed
// only during a run of keys typed at pace (the run starting less than `pause` after it showed)
// the official has not seen yet.
template <class Shown>
class ShownWhileTyping {
public:
    // From `at` on the screen shows `shown`; `opened` starts afresh on a list the official
    // opened (another round): what it shows then stands as seen.
    void note(qint64 at, const Shown& shown, bool opened)
    {
        if (opened)
            m_shown.clear();
        m_shown.emplace_back(opened ? std::numeric_limits<qint64>::min() : at, shown);
    }
    // The latest kept; null before any.
    const Shown* latest() const { return m_shown.empty() ? nullptr : &m_shown.back().second; }
    // What the official had seen when the run of keys that began at `runStart` started: the
    // latest shown at least `pause` before it, else the first kept. Null before any.
    Shown* seenBy(qint64 runStart, qint64 pause)
    {
        if (m_shown.empty())
            return nullptr;
        auto seen = m_shown.begin();
        for (auto it = m_shown.begin(); it != m_shown.end(); ++it)
            if (it->first <= runStart - pause)
                seen = it;
        return &seen->second;
    }
    // Every one kept, changed alike: what this screen stored itself stands in all of them.
    template <class Change>
    void changeAll(Change change)
    {
        for (auto& shown : m_shown)
            change(shown.second);
    }
    // Forgets what no run of keys from `runStart` on is judged against any more: what the
    // screen showed before a state seen for a while already.
    void forgetBefore(qint64 runStart, qint64 pause, qint64 seenFor)
    {
        while (m_shown.size() > 1
               && (m_shown.size() > KeptStates || m_shown[1].first <= runStart - pause - seenFor))
            m_shown.pop_front();
    }

private:
    static constexpr std::size_t KeptStates = 64;
    std::deque<std::pair<qint64, Shown>> m_shown;
};

} // namespace velmora::common
