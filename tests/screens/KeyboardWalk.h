#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <Qt>

#include <functional>

class QAbstractItemView;
class QWidget;

namespace velmora::test {

// What an official working `window` with the keyboard alone would find wrong, one line each:
// - no control has the keyboard as it opens;
// - Tab (and Shift+Tab) typed from there does not come back round, skips a control it could
//   reach, changes a choice on its way (the current row of a list, a drop-down's entry, a tick
//   or option), or lands on an option not chosen (of a group with one chosen, or of no group);
// - Esc on an open drop-down list closes more than the list, or changes its entry;
// - a character typed on a list whose row chooses what the window shows (one another of its
//   rows begins with) changes a choice, or is not named as not taken there.
// Every key goes to the widget that has the keyboard, as a keyboard sends it.
QStringList keyboardWalkProblems(QWidget& window);

// What the check of the grids typed into is told of the windows, and what it went through.
struct GridTyping {
    // Every text said so far, and every row of the meet, read back.
    std::function<QStringList()> said;
    std::function<QString()> stored;
    // What a grid's opening column takes, where 7 and 8 are none of its values: "window grid".
    QHash<QString, QStringList> columnValues;
    // The cells whose screen hands the keys typed on them to another of their row: "window grid
    // column", the caption of that cell.
    QHash<QString, QString> handedOn;
    // The columns whose length the window's words give: "window grid column", the length.
    QHash<QString, int> columnLengths;
    // Out: each cell gone through, "window grid column" and how ("named", "handed", "opened").
    QStringList checked;
};

// What an official would find wrong with each grid and list of `window` that has rows, once it
// has the keyboard, one line each:
// - it shows no current cell, or one out of sight, or shows it no otherwise than it does without
//   the keyboard (read from what it paints);
// - on a grid typed into, a column typed from that cell as one types without looking (a value,
//   Enter, another, Enter: those `columnValues` gives, else 7 and 8) does not show each value
//   where it was taken, is answered with a message (what `said` gives), or is neither taken nor
//   named as not taken there (under the grid, or in a message once Enter ends it); a cell whose
//   screen hands its keys on names nothing;
// - on the row it opens on, the first of those values (or 75) and Enter typed on each cell that
//   takes no typing go, whole, to the cell of its row the screen hands them to (its
//   `typingGoesTo`), which must be the one `handedOn` names, stored there and no other row
//   changed; or, where it hands them to none, are named whole as not taken, nothing of the grid
//   nor of the meet (what `stored` gives) changed;
// - each cell of that row that takes typing, opened each way a cell opens (typed into, reached,
//   opened again with a text, handed keys), holds the same of a long text typed into it, and no
//   more characters than its column's length (the most its editor takes, which is the one
//   `columnLengths` gives).
QStringList currentCellProblems(QWidget& window, GridTyping& typing);

// Enter on the window's focused Cancel or Close button: false when the window is still shown
// afterwards. True when it has no such button.
bool enterPressesCancelOrClose(QWidget& window, QString* pressed = nullptr);

// The control that has the keyboard in `window` (a grid for its open cell, a drop-down for its
// line): its name, or "nothing".
QString keyboardIn(QWidget& window);

// The letter that closes `window` with Alt: that of its Close, Cancel or Exit command of the menu
// bar or button; a null character when it has none.
QChar closingLetter(QWidget& window);

// The key typed on `window`, to the widget that has the keyboard: whether the window closed by it
// (a button pressed by its letter presses a moment later).
bool closedBy(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The window's access letters as "Alt+C Close" lines, in order: its menu bar's menus and every
// control with a letter.
QStringList accessLetters(QWidget& window);

// The lists and grids of `window` a click may work (tick a row, open it): every one shown that
// is not a grid typed into, in the window's order.
QList<QAbstractItemView*> clickableLists(QWidget& window);

// The keyboard taken to `list` with Tab from where it is, then on each shown column of its
// current row in turn (reached with the arrow keys) Space pressed (`bySpace`) or a click made on
// that cell: what each changed of what the window shows, one line a column ("column 2: +... -...",
// the windows it opened, which are closed again at once, and what `said` gained). A column whose
// cell takes Space as its own (a tick box, a cell typed into) says so and is left alone.
QStringList worksOfEachColumn(QWidget& window, QAbstractItemView& list, bool bySpace,
                              const std::function<QStringList()>& said);

// The classes of top-level windows declared under `sourceFolder` (headers of classes derived,
// directly or through the program's own window classes, from QDialog or QMainWindow), each
// with the header it is declared in: "frmTeams src/roster/screens/frmTeams.h". A class only
// derived from is a kind of window, not one, and is left out.
QStringList windowClassesOfSource(const QString& sourceFolder);

} // namespace velmora::test
