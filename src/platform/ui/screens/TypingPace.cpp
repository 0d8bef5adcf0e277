#include "platform/ui/screens/TypingPace.h"

#include "platform/ui/screens/KeysTypedAhead.h"

#include <QCoreApplication>
#include <QInputEvent>
#include <QPointer>

#include <algorithm>
#include <chrono>

namespace velmora::ui {

namespace {

// More than the longest run worth judging: a whole heat typed blind is a few hundred keys.
constexpr std::size_t KeptInputs = 1024;
// A stamp of this program's own clock is never further behind it than this.
constexpr qint64 LongestWait = 10 * 60 * 1000;

bool isTyping(QEvent::Type type)
{
    return type == QEvent::KeyPress || type == QEvent::ShortcutOverride;
}

bool isClick(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
}

} // namespace

TypingPace& TypingPace::instance()
{
    static QPointer<TypingPace> pace;
    if (!pace)
        pace = new TypingPace;
    return *pace;
}

qint64 TypingPace::now()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

TypingPace::TypingPace() : QObject(QCoreApplication::instance())
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

qint64 TypingPace::displayTimeOf(const QInputEvent& input, qint64 takenAt)
{
    const quint64 stamp = input.timestamp();
    if (stamp == 0)
        return takenAt + m_ahead;
    if (m_sameClock) {
        // The display's stamps are of 32 bits (an X server's wrap after 49 days).
        const qint64 behind = qint64(quint32(quint32(takenAt) - quint32(stamp)));
        // A key let go long after it was typed tells nothing of the clock.
        if (behind <= LongestWait || !input.spontaneous())
            return takenAt - behind;
        // Nor does a click a test tool made up a stamp for: it counts when it is taken.
        if (!isTyping(input.type()))
            return takenAt;
        m_sameClock = false;
        m_inputs.clear();
    }
    // Its clock is ahead of this program's by at least what the key taken soonest after it was
    // typed says.
    if (input.spontaneous() && (!m_aheadKnown || qint64(stamp) - takenAt > m_ahead)) {
        m_ahead = qint64(stamp) - takenAt;
        m_aheadKnown = true;
    }
    return qint64(stamp);
}

void TypingPace::note(qint64 at, bool click)
{
    auto place = std::upper_bound(m_inputs.begin(), m_inputs.end(), at,
                                  [](qint64 time, const Input& input) { return time < input.at; });
    // The same key on its way again (to a cell's editor, let go after a message): noted once.
    if (place != m_inputs.begin() && std::prev(place)->at == at) {
        std::prev(place)->click = std::prev(place)->click || click;
        return;
    }
    m_inputs.insert(place, {at, click});
    if (m_inputs.size() > KeptInputs)
        m_inputs.pop_front();
}

qint64 TypingPace::runStartOf(qint64 programAt) const
{
    const qint64 at = programAt + m_ahead;
    auto place = std::upper_bound(m_inputs.begin(), m_inputs.end(), at,
                                  [](qint64 time, const Input& input) { return time < input.at; });
    if (place == m_inputs.begin())
        return programAt;
    auto input = std::prev(place);
    if (at - input->at >= AnswerPause.count())
        return programAt;
    while (!input->click && input != m_inputs.begin() && input->at - std::prev(input)->at < AnswerPause.count())
        --input;
    return input->at - m_ahead;
}

qint64 TypingPace::lastInputAt() const
{
    return m_handled == 0 ? 0 : m_handled - m_ahead;
}

qint64 TypingPace::lastTypedAt() const
{
    return m_inputs.empty() ? 0 : m_inputs.back().at - m_ahead;
}

bool TypingPace::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (!isTyping(type) && !isClick(type))
        return QObject::eventFilter(watched, event);
    const auto& input = static_cast<const QInputEvent&>(*event);
    // A key the program sends itself is the official's only as a key typed before, let go now:
    // it keeps the display's stamp.
    if (!event->spontaneous() && (input.timestamp() == 0 || !isTyping(type)))
        return false;
    const qint64 at = displayTimeOf(input, now());
    note(at, isClick(type));
    m_handled = at;
    ++m_taken;
    return false;
}

} // namespace velmora::ui
