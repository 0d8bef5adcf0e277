#pragma once

// The one way an official's keys commit a value, are refused, move on and are answered, in every
// grid and every form typed into. A screen plugs in its check and its moves; everything else is
// here, so that each screen behaves alike however the keys arrive (one at a time, in one batch
// from a loaded computer, past a message that was still coming up):
//
// - A key that ends a value (Enter, Tab, an arrow: the screen says which, and where it sends the
//   keyboard) commits it and moves on before its own handling ends, so the key typed next lands
//   in the cell or field it was typed for however fast it follows.
// - The check runs once per value, inside that key. A refusal is said there, once, through the
//   Prompt: the keys typed meanwhile are held by the message (KeysTypedAhead) and never answer it.
// - Once it is answered: when the official had typed on past it (Prompt::keysTypedOn()), the
//   refused cell or field is left as it was and the key moves on as from a stored value, so the
//   held keys go to the cells or fields after it; when nothing was typed on, the refused value is
//   opened again with its text selected, for correcting.
// - Each editor is committed and closed once; an editor that has been closed takes nothing more
//   from the toolkit's own handling (no "closeEditor/commitData called with an editor that does
//   not belong to this view").
//
// Grids: TypedGridDelegate, set on the view (one delegate per view: a delegate shared by two
// views hands each one the other's editors). The screen gives `check` (what the typed text comes
// to: a CellAnswer) and, when its keys or moves differ from Enter down / Tab on, `endingKey` and
// `target`; `opensOnArrival` when a cell opens as soon as it is reached. A model whose setData is
// written to by tests or code calls commit(). A check never reloads or resets the rows itself:
// what must follow the edit goes in CellAnswer::then(), which runs once the editor has closed.
// Forms: TypedForm, on the dialog; addField() each field with the check that runs as it is left
// (it says a refusal itself and returns false). The form's OK, refusing, calls returnTo(): the
// keys typed on past its message were for what the OK was to bring, and are not used.
// An editable drop-down (QComboBox) serves as a grid's cell editor as a line does; its arrow
// keys and F4 choose in its list. So does one whose entries are only chosen from: its chosen text
// is the value, and a key ends it while its list is closed; a choice made in its list can end it
// at once (end()).
// On the grid itself: a click on the current cell opens it a moment later (the toolkit's
// "selected clicked"), and a key typed before that moment opens it as any key does, with the key;
// characters typed on a cell that takes no typing are named under the grid, all of them, never a
// search of its rows, unless the screen says that the cell names its row (a place, a row's
// number) and which cell of the row, of the same meaning, takes its keys (`typingGoesTo`): they
// are then the first of that cell's value, which Enter there opens too. Every cell of a column a
// screen limits keeps to its length however it opens (typed into, reached, opened again, handed
// keys). Enter on the grid, no cell open, never presses
// the window's default button. A click that leaves an open cell for another cell takes the
// keyboard to the cell clicked, whatever the check of the cell left does to the rows; a key that
// ends a value with Tab goes on to the next cell, and past the grid's last one (Shift+Tab: its
// first) leaves the grid, as Tab on the grid itself does.

#include <QModelIndex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>
#include <vector>

class QAbstractItemView;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QTimer;
class QWidget;

namespace velmora::ui {

class Prompt;

// Where the key that ends a cell's value sends the keyboard.
enum class CellMove { Stay, Next, Previous, Down, Up };

// Where a key leads by the moves a screen's own key handling flagged, the first flagged of next,
// previous, down and up (nowhere: the cell is only left).
constexpr CellMove CellMoveFlagged(bool next, bool previous, bool down, bool up)
{
    return next       ? CellMove::Next
           : previous ? CellMove::Previous
           : down     ? CellMove::Down
           : up       ? CellMove::Up
                      : CellMove::Stay;
}

// What a grid's check made of the text a cell was left with.
class CellAnswer {
public:
    enum class Verdict {
        Stored,  // kept: the key moves on
        Passed,  // nothing kept and nothing to correct (left as it was; told later): the key moves on
        Refused, // said why, not kept: opened again for correcting, unless the official typed on past it
        Held,    // not kept, and the cursor stays (the screen moves it itself, in then())
    };
    static CellAnswer stored() { return CellAnswer(Verdict::Stored); }
    static CellAnswer passed() { return CellAnswer(Verdict::Passed); }
    // Opened again with `reopenText` (a null text: with the text the cell opens with).
    static CellAnswer refused(const QString& reopenText = QString());
    // Refused, and another cell (not the refused one) is where the correcting is done.
    static CellAnswer refusedAt(const QModelIndex& cell, const QString& reopenText = QString());
    static CellAnswer held() { return CellAnswer(Verdict::Held); }

    // Runs once the cell's editor has closed, before the key moves on (rows read again).
    CellAnswer then(std::function<void()> afterwards) &&;
    // The screen's own move, in place of the key's, whenever the key moves on.
    CellAnswer instead(std::function<void()> move) &&;

private:
    friend class TypedGridDelegate;
    explicit CellAnswer(Verdict verdict) : m_verdict(verdict) {}
    Verdict m_verdict;
    QString m_reopenText;
    QPersistentModelIndex m_reopenAt;
    std::function<void()> m_then;
    std::function<void()> m_instead;
};

// The cell editor of a grid an official types into. Set it on the view (`view->setItemDelegate`);
// it belongs to the view. A cell opens with its text selected whole (openingText()). The most
// characters a column takes are the maximum length createEditor() gives its line.
class TypedGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TypedGridDelegate(QAbstractItemView* view, Prompt& prompt);

    // What the text a cell is left with comes to; it says a refusal itself, through the prompt.
    std::function<CellAnswer(const QModelIndex& cell, const QString& text)> check;
    // The move a key asks for when it ends a cell's value; none: the key is the editor's. By
    // default Enter goes down, Tab on and Shift+Tab back (EnterAndTabKeys).
    std::function<std::optional<CellMove>(const QKeyEvent& key)> endingKey;
    // The cell a move leads to from `from`; an invalid one: the cursor stays. By default the cell
    // below or above, and the next or previous cell that takes typing (NeighbourCell).
    std::function<QModelIndex(const QModelIndex& from, CellMove move)> target;
    // A cell reached by Enter or an arrow opens for typing at once (as one reached by Tab does).
    bool opensOnArrival = false;
    // For a cell that takes no typing and names its row (a place, a row's number): the cell of
    // that row, of the same meaning, its characters and Enter go to, opened with the character
    // typed, when it takes typing just then. None (as by default, and for every other cell): the
    // characters typed are named as not taken. A screen sets it only where its grid opens on such
    // a cell, so that a new grid hands no keys to a cell they were not typed for.
    std::function<QModelIndex(const QModelIndex& cell)> typingGoesTo;

    // A value written into a cell otherwise than by its editor (a model's setData): judged by
    // `check` as one typed and left with a click; whether it was stored.
    bool commit(const QModelIndex& cell, const QString& text);
    // Opens a cell for typing with a text of the screen's (null: the cell's own), selected.
    void open(const QModelIndex& cell, const QString& text = QString());
    // The cell still open for typing as a button of the screen's is pressed (OK): its value
    // judged by `check` as one left with a click, and its editor closed. False when it was not
    // kept (refused: opened again once the event is done); true when it was, or none was open.
    bool commitOpen();
    // As commitOpen(), for a button that stops at a value refused (OK, a preset): the keys typed on
    // past the refusal's message were for what the button was to bring and are not used, and the
    // cell opens again for correcting.
    bool commitOpenForButton();
    // The cell still open for typing gives way to a button of the screen's that fills the grid
    // itself (a preset): its editor is closed, nothing of it judged or kept.
    void discardOpen();
    // A screen's button refused what the grid holds, its message saying why: the keys typed on past
    // the message were for what the button was to bring (the window closed) and are not used; the
    // grid has the keyboard back, its cursor on `cell`.
    void returnTo(const QModelIndex& cell);
    // A character typed on a cell that takes none, named under the grid; also one typed on a cell
    // its screen keeps from typing just now (an event not entered).
    void nameNotTaken(const QModelIndex& cell, const QString& typed);
    // While `check` runs: whether a key ends the value (it then moves on after the check).
    bool keyEnding() const { return m_keyEnding; }
    // While `check` runs: whether the editor holds just what it opened with.
    bool leftAsOpened() const { return m_leftAsOpened; }
    // While `check` runs: whether the official typed into the editor, even when its text came back
    // to what it opened with (a value retyped over itself).
    bool typedInto() const { return m_typedInto; }
    // While `check` runs: whether the editor holds just the cell's own text it opened with, not a
    // text the screen opened it with (a refused value opened again): nothing was typed into it.
    bool leftUntouched() const { return m_leftUntouched; }

    static std::optional<CellMove> EnterAndTabKeys(const QKeyEvent& key);
    // Enter, Tab and Right on, Shift+Tab and Left back, Down and Up a row (a grid whose cells
    // hold short values, in which the arrows do not move within the text).
    static std::optional<CellMove> EnterTabAndArrowKeys(const QKeyEvent& key);
    // The cell below or above, or the next or previous cell in reading order that takes typing.
    static QModelIndex NeighbourCell(const QAbstractItemView& view, const QModelIndex& from, CellMove move);
    // The first cell of `cell`'s row, as the view shows its columns, that takes typing (no tick
    // box); none when the row has none shown.
    static QModelIndex FirstTypedCell(const QAbstractItemView& view, const QModelIndex& cell);
    // A key a screen's character filter turned into `kept` for `line`: none when refused, the
    // filter's character in place of the one typed. True when the key was dealt with here.
    static bool TypeFiltered(QLineEdit& line, QChar typed, QChar kept);
    // Where `move` goes within the columns first..last of every row: along the row and on to the
    // next row's first, or back to the previous row's last; a row down or up. None past the first
    // or the last row, and none for Stay.
    static QModelIndex CellWithinColumns(const QAbstractItemModel& model, const QModelIndex& from, CellMove move,
                                         int first, int last);

protected:
    // The text a cell's editor opens with.
    virtual QString openingText(const QModelIndex& index) const;

    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    bool eventFilter(QObject* object, QEvent* event) override;
    // An editor that ends its cell's value itself (a choice made from a list): as a key would.
    void end(QWidget* editor, CellMove move) { endByKey(editor, move); }

    QAbstractItemView* view() const { return m_view; }

private:
    void endByKey(QWidget* editor, CellMove move);
    void finish(CellAnswer answer, int row, int column, std::optional<CellMove> move, bool typedOn);
    // Where the keys typed on a cell that takes no typing go: into the cell the screen gives.
    bool passTyping(const QModelIndex& cell, QKeyEvent& key);
    // `cell` opened for typing with `key`'s character as its value's first.
    void openWithKey(const QModelIndex& cell, const QKeyEvent& key);
    void moveOn(int row, int column, CellMove move);
    // The grid's own events: clicks on its viewport, keys on it and, for Enter, on its window.
    bool viewEvent(QObject* object, QEvent* event);

    QAbstractItemView* m_view; // the grid it belongs to, its parent
    Prompt& m_prompt;
    QString m_pendingText;
    bool m_hasPendingText = false;
    QPersistentModelIndex m_pendingCell;
    bool m_keyEnding = false;
    // The value was ended by Tab (forward) or Shift+Tab: past the grid's last (first) cell they
    // leave it.
    bool m_tabEnded = false;
    bool m_tabForward = true;
    bool m_buttonStops = false;
    bool m_leftAsOpened = false;
    bool m_typedInto = false;
    bool m_leftUntouched = false;
    QPointer<QWidget> m_committing;
    QPointer<QWidget> m_storing;           // the editor whose value setModelData is storing
    QPointer<QWidget> m_letGoWhileStoring; // let go by the view meanwhile, deleted once that is over
    std::optional<CellAnswer> m_answer;
    bool m_lastKept = true;
    int m_committedRow = -1;
    int m_committedColumn = -1;
    QPointer<QWidget> m_viewport; // the grid's viewport, its clicks watched
    // A click on the current cell: it opens once the double-click time has gone by.
    bool m_opensWhenClicked = false;
    QPersistentModelIndex m_pressedCell;
    bool m_pressedSelected = false;
    QTimer* m_openClicked;
    // The Enter on its way from the grid to its window, and the window watched for it.
    const QEvent* m_enterFromGrid = nullptr;
    QPointer<QWidget> m_window;
    // The note of characters not taken, and the cell they were typed on.
    QPointer<QLabel> m_notTaken;
    QPersistentModelIndex m_notTakenCell;
    QString m_notTakenTyped;
};

// The fields of a dialog an official types into: line edits and combo boxes, Tab and Shift+Tab
// (and Enter, where the screen makes it Tab) moving between them. Each field's check runs as the
// keyboard leaves it for another field (by a key or a click), never when a message or a list
// takes the keyboard for a moment. A field refused with nothing typed on has the keyboard back,
// its text as typed and selected; a field refused while the official typed on past its message
// gets back the text it had when the keyboard came to it, and the keys go on to the next fields.
// A box held to a length or a mask, reached by Tab or given back refused, has its text selected
// whatever its entry, so that a full one is typed over rather than refusing every key.
class TypedForm : public QObject {
    Q_OBJECT
public:
    TypedForm(QWidget* form, Prompt& prompt);

    // How a field is readied as the keyboard comes to it, so that keys already on their way type
    // over it as keys typed later do. CursorAtStart: a box held to its length, reached by Tab,
    // given back refused or entered full, keeps the cursor at its start with its text selected.
    enum class Entry { SelectAll, CursorAtStart, AsIs };
    // `check` (none: no check) runs as `field` is left; false: it refused, having said why.
    void addField(QWidget* field, std::function<bool()> check = {}, Entry entry = Entry::SelectAll);
    // Whether `field` is one of the form's with a check run as it is left.
    bool checks(const QWidget* field) const;
    // A check refused `field`, having said why: with nothing typed on past the message, the field
    // has the keyboard back for correcting; else it is left as it was when the keyboard came to it.
    void refused(QWidget* field);
    // Said by a check as it refuses its field: the correcting is done in `field` instead (the
    // refused value was cleared there too), which then has the keyboard back when nothing was
    // typed on past the message.
    void correctIn(QWidget* field) { m_correctIn = field; }
    // Runs `field`'s check now, as leaving it would (Enter in it, a key of the screen's pressed in
    // it), a refusal answered as on leaving; false when it refused.
    bool checkNow(QWidget* field);
    // The keyboard back to `field`, its text selected (the form's OK refused it). Keys the
    // official typed on past the refusal's message are not used: the notice of keys not used
    // says how many.
    void returnTo(QWidget* field);
    // Checks are not run while this holds (the form fills or clears its fields).
    void setQuiet(bool quiet) { m_quiet = quiet; }
    // The screen has shown a value of its own in `field` (stored, or another one's) while the
    // keyboard may be in it: that is what a refusal typed on past puts back.
    void shown(QWidget* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Field {
        QPointer<QWidget> widget;
        std::function<bool()> check;
        Entry entry;
        QString entryText;
    };
    Field* fieldOf(const QObject* widget);
    void ready(QWidget* widget);
    void left(Field& field);
    static QString textOf(const QWidget* widget);
    static void setTextOf(QWidget* widget, const QString& text);

    QWidget* m_form;
    Prompt& m_prompt;
    std::vector<Field> m_fields;
    QPointer<QWidget> m_readyPending;
    // It was reached by Tab or given back refused: a box held to its length is selected whole.
    bool m_readyWhole = false;
    QPointer<QWidget> m_current; // the field the keyboard was last brought to, while not left
    QPointer<QWidget> m_correctIn; // where the check just refusing its field has it corrected
    bool m_quiet = false;
    bool m_checking = false;
    bool m_returning = false;
};

} // namespace velmora::ui
