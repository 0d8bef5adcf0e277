#pragma once

// A window that keeps what the official typed into it by a button (OK, Accept, Save, Done) stores
// it while it is still open, through the store its caller gives it, and closes only once it is
// stored. A write refused (the disk full, the meet's folder out of reach) is said once, by the
// store itself, in the refused write's words with the command's name; the window then stays open
// with everything as it was typed and the keyboard back where it was, and the next press of the
// button stores it, once there is room.

#include <QModelIndex>

#include <functional>

class QWidget;

namespace velmora::ui {

class Prompt;
class TypedForm;
class TypedGridDelegate;

// What the window's caller gives it: stores what the window holds; false when the write was
// refused (and said). None: the window has nothing of its own to store.
using ButtonStore = std::function<bool()>;

// The press of the button of a window whose grid holds what is stored: the value still open in a
// cell is taken first (one refused is corrected first: false). True once stored, or with nothing
// to store. Refused: the keys typed on past its message were for what the button was to bring and
// are not used; the grid has the keyboard back on the cell it was on, open for typing again when
// it was open.
bool StoreByButton(TypedGridDelegate& grid, const ButtonStore& store);

// The same for a window of boxes: refused, the keyboard is back in `field` (the box it was in),
// its text selected.
bool StoreByButton(TypedForm& form, QWidget* field, const ButtonStore& store);

// The same for a window of neither (a list of ticks): refused, the keys typed on past its message
// are not used (`prompt` drops them) and the keyboard is back in `field`.
bool StoreByButton(Prompt& prompt, QWidget* field, const ButtonStore& store);

} // namespace velmora::ui
