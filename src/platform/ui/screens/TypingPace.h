#pragma once

#include <QObject>

#include <deque>

class QInputEvent;

namespace velmora::ui {

// When the official typed, or clicked, what the program is handling now: by the display's own
// stamp on each key, so a key that waited while the program was busy (a slow shared folder, a
// loaded computer) was still typed when it was typed, at the pace it was typed, however late the
// program takes it; a key typed ahead of a message and let go after it counts when it was typed
// too. Keys typed with no pause of AnswerPause between them are one run, typed blind: what a
// screen showed only during the run the official has not seen yet. A click is looked at: it
// starts a run of its own. Times are the program's monotonic milliseconds (now()).
class TypingPace : public QObject {
    Q_OBJECT
public:
    // The one watch of the program's keys and clicks, made on first use.
    static TypingPace& instance();
    static qint64 now();

    // When the key or click the program handles now (or handled last) was typed; 0 before any.
    qint64 lastInputAt() const;
    // The first key of the run that the key or click typed at `at` belongs to.
    qint64 runStartOf(qint64 at) const;
    qint64 runStart() const { return runStartOf(lastInputAt()); }
    // When the last key or click was typed that has reached the program; 0 before any.
    qint64 lastTypedAt() const;
    // Counts every key and click as the program takes it: one that comes between two readings
    // was still on its way at the first.
    quint64 inputsTaken() const { return m_taken; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TypingPace();
    // When it was typed by the display's clock (in milliseconds; this program's while that is
    // the same).
    qint64 displayTimeOf(const QInputEvent& input, qint64 takenAt);
    void note(qint64 at, bool click);

    struct Input {
        qint64 at = 0; // by the display's clock
        bool click = false;
    };
    std::deque<Input> m_inputs; // the latest ones, by when they were typed
    qint64 m_handled = 0;       // by the display's clock
    quint64 m_taken = 0;
    // The display stamps with the same monotonic clock as this program (an X server, a Wayland
    // compositor on this computer) until a stamp says otherwise; then its clock is ahead of this
    // program's by at least m_ahead.
    bool m_sameClock = true;
    bool m_aheadKnown = false;
    qint64 m_ahead = 0;
};

} // namespace velmora::ui
