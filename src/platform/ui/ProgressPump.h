#pragma once

#include <QElapsedTimer>

namespace velmora::ui {

// When a long piece of work shows how far it is. Work that is over within about half a second
// shows nothing; longer work shows its progress then and at most every tenth of a second after,
// so the window stays painted without the showing slowing the work. Window code does the
// showing: this only says when.
class ProgressPump {
public:
    static constexpr qint64 FirstMs = 500;
    static constexpr qint64 IntervalMs = 100;

    // `firstMs`: how long the work runs before it first shows (0: from the start).
    explicit ProgressPump(qint64 firstMs = FirstMs) : m_firstMs(firstMs) {}

    void start()
    {
        m_clock.start();
        m_shown = false;
        m_lastMs = 0;
    }
    // True, once, when it is time to show again.
    bool due()
    {
        if (!m_clock.isValid())
            start();
        const qint64 now = m_clock.elapsed();
        if (m_shown ? now - m_lastMs < IntervalMs : now < m_firstMs)
            return false;
        m_shown = true;
        m_lastMs = now;
        return true;
    }
    // Whether the progress has been shown at all.
    bool shown() const { return m_shown; }
    qint64 elapsedMs() const { return m_clock.isValid() ? m_clock.elapsed() : 0; }

private:
    QElapsedTimer m_clock;
    qint64 m_firstMs;
    qint64 m_lastMs = 0;
    bool m_shown = false;
};

} // namespace velmora::ui
