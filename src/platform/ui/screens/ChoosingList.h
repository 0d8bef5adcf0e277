#pragma once

class QKeyEvent;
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

} // namespace velmora::ui
