#pragma once

#include <QPoint>
#include <QSize>

#include <functional>

class QKeyEvent;
class QLabel;
class QString;
class QWidget;

namespace velmora::ui {

// A list (a grid or a drop-down) whose current row or entry chooses what its window shows: the
// event the run screen runs, the team or session worked on. A character typed on it chooses
// nothing, as Tab does not: its rows are not searched for the character (the run screen would
// open another event and move its lock), and the character is named as not taken beside the
// list. WindowKeys does it in every window for every list so marked.
void RowChoosesWhatIsShown(QWidget& list);
bool ChoosesWhatIsShown(const QWidget& list);

// Whether `key`, typed on `list` with the keyboard, is a character no such list takes.
bool TypedOnChoosingList(const QWidget& list, const QKeyEvent& key);

// The note beside `list` naming the characters typed on it that were not taken: those typed on
// the same row just before are named with them.
void NameNotTakenOnList(QWidget& list, const QString& typed);
// The note, when it shows, goes (another key than Enter was pressed on the list).
void HideNotTakenOnList(QWidget& list);

// The note over `parent` (a grid's viewport, a window) that names keys not taken, one for each
// parent, made when `make` is set and there is none yet; grids and lists name their keys on it.
QLabel* NotTakenNote(QWidget& parent, bool make = true);
// `note` saying `text`, whole within its parent (wrapped where wider), where `place` puts a note
// of its size; it hides after a while, and the computer beeps.
void ShowNotTakenNote(QLabel& note, const QString& text, const std::function<QPoint(QWidget&, const QSize&)>& place);

} // namespace velmora::ui
