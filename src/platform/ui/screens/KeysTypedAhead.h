#pragma once

#include <QElapsedTimer>
#include <QEvent>
#include <QHash>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QAbstractItemView;
class QDialog;
class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace velmora::ui {

// How long the keys pause before a key that answers a message or question on purpose: the
// official has stopped typing and looked. The box must have shown at least this long, too.
inline constexpr std::chrono::milliseconds AnswerPause{300};

// Keys an official types while a message or question comes up were meant for the window behind
// it, never as its answer: typing blind at forty keys a second, nobody sees a box in its first
// moments, and "Accept the time anyway ?" would be answered with the next time's Enter. Every key
// already on its way as a box shows (queued in the program or by the display) is held back, and
// so is every key that reaches the box while the typing goes on. The box takes a click, or a key
// pressed after a pause of AnswerPause with no key in it (and once it has shown that long), and
// from then on every key the official presses on it, none of them ever replayed into the window
// behind (Alt and a button's underlined letter press the button as the letter does, and any other
// key with Alt or Ctrl pressed after the pause is the box's too, doing nothing; Alt, Shift or Ctrl
// alone breaks no pause); an input box, which the official asks for, takes the keys
// pressed once it has shown. Once it is answered the held keys go, in their order and ahead of
// any key typed later, to the window they were typed for, as if typed
// just after the answer: no key is lost or moved. When the answer has closed that window they go
// nowhere, and a notice that takes no keys says how many were not used.
//
// A window the program opens on the official's key or click (Field Series with Ctrl+F, Relay
// Names) is where the keys typed after that key go, as they would on a computer that kept up;
// typed at once, they are still on their way to the window it blocks as it shows, and the toolkit
// would drop them. They are taken as it shows and go to it once it has shown, in their order and
// ahead of any key typed later; a key among them that closes it sends the rest where the keyboard
// is then.
// A button pressed by its underlined letter with Alt while no box shows is pressed in that key's
// own turn, as Enter or Space press it, not a moment later (the toolkit shows it pressed first):
// the window it opens is then one opened on the key, and takes the keys typed after it. So is one
// whose letter was held: in its turn, once the keys before it are taken, and the keys held after
// it go where the press took the keyboard (the form OK cleared for the next athlete). The pause
// before a key with Alt or Ctrl ends as its modifier goes down: Alt+O typed on after a Tab is no
// answer to a box, however long the O comes after the Alt.
//
// A click is the official's word as much as a key: one made while keys are held (already on its
// way as a box shows, or made while held keys wait to go on) is held with them and goes in its
// turn, on the cell or control it was made on, however the rows moved meanwhile; the keys after it
// go where it took the keyboard, to a window it opened too. A click on another window goes to
// that window, and so do the keys after it; where that one has closed, or takes nothing now
// another is open over it, the keys typed after the click are not used, and the notice of keys not
// used says so. A click on the box itself answers it. (A click on a window that another already
// blocked as it was made is the toolkit's: it goes nowhere, as ever.)
class KeysTypedAhead : public QObject {
    Q_OBJECT
public:
    KeysTypedAhead();
    ~KeysTypedAhead() override;

    // Called just before `box` shows over `window`, and once it has closed.
    void boxShowing(QDialog* box, QWidget* window);
    void boxClosed();

    // Keys typed on past the box just answered wait to go on: the value it was about has ended
    // with the key that brought it up, and they are for what comes after it. Only a key pressed,
    // or a click, counts: the release of the key that brought the box up is no typing on.
    bool keysTypedOn() const;
    // The keys typed on past the box just answered are not used: they are dropped, and the notice
    // of keys not used says how many.
    void dropKeysTypedOn();
    // Runs `then` (queued on `context`, while it lives) once no held key waits any more and no
    // box shows: after the last held key and what it set going, or once they were dropped. At
    // once when none waits.
    void onceHeldKeysHaveGone(QObject* context, std::function<void()> then);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    // What was decided for a key of the official's, kept for the same key on its way through the
    // windows and widgets, and from its shortcut check to the key itself.
    struct Decision {
        const QEvent* event = nullptr;
        int type = 0;
        int key = 0;
        QString text;
        bool hold = false;
        bool is(const QKeyEvent* other) const;
        bool is(int otherKey) const { return event != nullptr && key == otherKey; }
    };
    // A click held: where it was made, so that it lands there again in its turn.
    struct HeldClick {
        QEvent::Type type = QEvent::None;
        Qt::MouseButton button = Qt::NoButton;
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers modifiers;
        quint64 timestamp = 0;
        QPointer<QWidget> widget; // the widget under the pointer
        QPoint at;                // where in it
        // Made on a grid's cell: the cell by its row and column, and where in it.
        QPointer<QAbstractItemView> view;
        int row = -1;
        int column = -1;
        QPoint inCell;
    };
    // A key or a click of the official's, held.
    struct Held {
        std::unique_ptr<QKeyEvent> key;
        std::unique_ptr<HeldClick> click;
        bool isKeyPress() const;
    };
    struct Box {
        QPointer<QDialog> dialog;
        QPointer<QWidget> window;
        qint64 shownAt = 0;
        bool activated = false;
        // A key was pressed on it on purpose: the official works it now.
        bool seen = false;
        // On the screen: before, the official cannot have seen it, and no key answers it.
        bool exposed = false;
    };
    void takeQueuedKeys();
    // A window about to show: when it is a modal one opened on the official's key or click, the
    // keys queued behind that key are taken for it.
    void windowShowing(QWidget* window);
    // A button's shortcut event, from the official's key while no box shows: the button is pressed
    // at once; false when the event is not a button's own letter.
    bool pressedAtOnce(QObject* watched, QEvent* event);
    // A key or click of the official's is being taken in this turn of the event loop.
    void noteInput();
    bool inputTurn() const;
    // The keys queued before a box are being taken, for the window that was modal then.
    bool taking() const;
    bool keyHeld(QObject* watched, QKeyEvent* key);
    bool atBox(Box& box, QObject* watched, QKeyEvent* key);
    bool heldAtBox(Box& box, QKeyEvent* key);
    bool hold(QKeyEvent* key);
    // Whether a click on the way to `watched` is held; when it is, it is taken here.
    bool clickHeld(QObject* watched, QMouseEvent* mouse);
    // The same, for a click while held keys wait to go on.
    bool clickWaits(QObject* watched, QMouseEvent* mouse);
    void push(Held held);
    // The held click made again in its turn, and the keys after it sent where it took the keyboard.
    void madeAgain(const HeldClick& click);
    // The held click made again where it was made; the window it went to, none when its widget
    // or cell is gone.
    QWidget* replay(const HeldClick& click);
    // Whether the keys have paused before this one, and the box has shown that long; the key is
    // noted as the last one pressed.
    bool pausedBefore(const Box& box, const QKeyEvent* key = nullptr);
    void notePressed(const QKeyEvent* key);
    // A modifier key going down begins a chord (Alt+O): noted as the chord's start.
    void noteChord(const QKeyEvent* key);
    // A key pressed on purpose, with these modifiers held, works the box from now on.
    void seenWith(Box& box, Qt::KeyboardModifiers modifiers);
    void deliverLater();
    void deliverNext();
    QObject* receiverNow() const;
    // Why the keys held are not used: the window they were typed for has closed, or it stays open
    // to correct what it refused.
    enum class DropReason { WindowClosed, Refused, WindowBehind };
    // After a click on a window that takes nothing now (closed, or behind another): the keys typed
    // after it, up to the next click, are not used.
    void dropKeysAfterClick(DropReason reason);
    void dropHeld(DropReason reason = DropReason::WindowClosed);
    void forgetWindow();
    // The notice of keys not used, over `stayingOpen` (the window that refused them) when given.
    void tellDropped(int count, DropReason reason, QWidget* stayingOpen = nullptr);
    void runOnceGone();

    QElapsedTimer m_clock;
    qint64 m_lastKeyAt = -1;     // when the official last pressed a key, by the program's clock
    quint64 m_lastKeyStamp = 0;  // and by the display's stamp on it (0: the display gives none)
    qint64 m_chordAt = -1;       // when Alt or Ctrl of the last chord went down, by the program's clock
    quint64 m_chordStamp = 0;    // and by the display's stamp
    std::deque<Held> m_held;
    bool m_clickDown = false; // a press was held whose release has not come yet
    quint64 m_pressStamp = 0; // the display's stamp on the last press that reached its window
    bool m_replaying = false; // a held click is being made again, its widget not reached yet
    bool m_inReplay = false;  // a held click is being made again, and what it set going runs
    bool m_openedByClick = false; // the held click made again opened the window the keys go to
    // The window the held keys were typed for (the one the first box showed over), when known.
    QPointer<QWidget> m_for;
    bool m_forKnown = false;
    bool m_forQuestion = false; // they were typed while a question showed, not a message
    bool m_forOpened = false;   // they were typed for a window that opened, not one behind a box
    bool m_inputTurn = false;   // a key or click is being taken in this turn of the event loop
    int m_inputLevel = 0;       // in the event loop of this depth
    quint64 m_inputSerial = 0;
    QTimer m_windowWait;        // for the window to have the keyboard again
    bool m_waitedForWindow = false;
    std::vector<Box> m_boxes;
    QPointer<QWidget> m_lastWindow; // the window the last box closed over
    QPointer<QWidget> m_notice;     // the last notice of keys not used
    // For each box about to show whose queued keys are being taken, the modal window then.
    std::vector<QPointer<QWidget>> m_takingOver;
    Decision m_last;
    Decision m_override;       // a shortcut check decided, its key not yet seen
    Decision m_mnemonicPressed; // a box's button pressed at a key's shortcut check, its key not yet seen
    QHash<int, bool> m_pressHeld; // keys pressed while a box showed: whether each was held
    bool m_deliveryPosted = false;
    // For each held key or click being sent (the outermost first), the modal window as it went.
    std::vector<QPointer<QWidget>> m_sending;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> m_onceGone;
    QTimer m_deliverTimer;
};

} // namespace velmora::ui
