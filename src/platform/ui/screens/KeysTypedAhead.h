#pragma once

#include <QObject>
#include <QPointer>

#include <deque>
#include <memory>
#include <vector>

class QKeyEvent;
class QWidget;

namespace velmora::ui {

// Keys typed before a message or question showed were meant for the window behind it, never as
// its answer: an official typing times ahead would otherwise answer "Accept the time anyway ?"
// with the next time's Enter. From the moment a box shows, every key already on its way (queued
// in the program or by the display) is held back; the box takes only keys pressed after it
// showed. Once it is answered the held keys go, in their order and ahead of any key typed later,
// to whatever has the keyboard then, as if typed just after the answer: no key is lost or moved.
class KeysTypedAhead : public QObject {
    Q_OBJECT
public:
    KeysTypedAhead();
    ~KeysTypedAhead() override;

    // Called just before a box over `window` shows, and once it has closed.
    void boxShowing(QWidget* window);
    void boxClosed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Box {
        QPointer<QWidget> window;
        // The held key on its way as the box showed, if any.
        QKeyEvent* delivering = nullptr;
        bool deliveryReached = false;
    };
    void takeQueuedKeys();
    // The keys queued before a box are being taken, for the window that was modal then.
    bool taking() const;
    void deliverLater();
    void deliverNext();
    QObject* receiverNow() const;

    std::deque<std::unique_ptr<QKeyEvent>> m_held;
    std::vector<Box> m_boxes;
    QPointer<QWidget> m_lastWindow; // the window the last box closed over
    // For each box about to show whose queued keys are being taken, the modal window then.
    std::vector<QPointer<QWidget>> m_takingOver;
    QKeyEvent* m_delivering = nullptr; // the held key on its way: it passes
    bool m_deliveryReached = false;    // it has reached the filter (its shortcut check is done)
    bool m_deliveryPosted = false;
};

} // namespace velmora::ui
