#pragma once

#include <QObject>

class QAbstractItemView;
class QKeyEvent;
class QWidget;

namespace velmora::ui {

// The keys every window answers alike, whatever its own handling, so that each one is worked from
// the keyboard alone. Installed on the application (before the keys typed ahead are watched, so
// that a key held behind a message reaches this only once it is replayed):
// - Tab and Shift+Tab leave a grid or list for the next control: its current row, which is often
//   the window's choice (the event shown, the athlete or team worked on), never moves by them. A
//   grid whose open cell Tab commits walks on to the next cell and leaves from its last one
//   (leaveGrid());
// - Tab and Shift+Tab into a group of options come to the option chosen, so that a Space meant
//   for the next control never chooses another;
// - Enter on a focused button presses it, as Space does (a message box answers its keys itself);
// - Space on the current row of a list is a click on its current cell (on the row's first shown
//   cell when the current column is hidden), where a click ticks or opens a row; in a cell typed
//   into or a tick box of its own, Space stays the cell's;
// - Esc while a drop-down list is open closes only the list, never the window under it;
// - a letter typed with Alt that no control of the window has adds no character to a box: the
//   key goes on to the window, as one the box does not use;
// - a character typed on a list whose row chooses what the window shows (RowChoosesWhatIsShown)
//   chooses nothing and is named as not taken;
// - a command of a window's menu bar that is also one of its buttons (Close) has one letter: Alt
//   and the letter runs it at once, where two controls of one letter would only move between them.
class WindowKeys : public QObject {
    Q_OBJECT
public:
    WindowKeys();
    ~WindowKeys() override;

    // Moves the keyboard from `view` to the control after it (before it when `forward` is false),
    // as Tab and Shift+Tab do from any other control.
    static void leaveGrid(QAbstractItemView& view, bool forward);
    // The menu bar's own commands keep their letters; a button of the same caption gives its up.
    static void lettersToTheMenus(QWidget& window);

    // Whether a window's own handling of a key with Alt (Alt+C closing it as its key goes up) is
    // left to do anything: the window shows, and none of its buttons or menu bar commands has the
    // key as its letter. Where one has, the toolkit presses that control as the key goes down, and
    // the window's handling would press it a second time (closing the window again as it next
    // opens, a moment later).
    static bool letterLeftToWindow(const QWidget& window, const QKeyEvent& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace velmora::ui
