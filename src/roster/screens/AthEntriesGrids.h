#pragma once

#include "platform/ui/screens/Typing.h"
#include "roster/AthEntriesPanel.h"

#include <QAbstractTableModel>
#include <QTableView>

#include <functional>
#include <optional>

class QKeyEvent;

namespace velmora::roster {

// ELIGIBLE EVENTS: the event number and name of each eligible event, entered ones in yellow.
class EligibleEventsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    EligibleEventsModel(AthEntriesPanel& panel, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void reload();
    void refresh();

private:
    AthEntriesPanel& m_panel;
};

// ENTRIES: one slot per eligible event; a typed cell goes through the panel's check in the grid's
// cell editor.
class SelEntriesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    SelEntriesModel(AthEntriesPanel& panel, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // A value written into a cell otherwise than by its editor: taken as one typed (`typed`).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void reload();
    void refresh();

    // Judges a text written into a cell as one typed into it; whether it was taken.
    std::function<bool(const QModelIndex& cell, const QString& text)> typed;

private:
    AthEntriesPanel& m_panel;
};

// The cells of ENTRIES, on the shared typing: typing limits and the key filter. A cell opens with
// its text trimmed and one blank, selected.
class SelEntriesDelegate : public ui::TypedGridDelegate {
    Q_OBJECT
public:
    using ui::TypedGridDelegate::TypedGridDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    QString openingText(const QModelIndex& index) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The ENTRIES grid's view: whether a cell is being edited, and opening the current cell.
class SelEntriesView : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;
    bool editing() const { return state() == EditingState; }
    bool openEditor(const QModelIndex& index) { return edit(index, AllEditTriggers, nullptr); }
};

// The two grids of the athlete editor's entries panel, wired to the panel object.
class AthEntriesGrids : public QObject {
    Q_OBJECT
public:
    AthEntriesGrids(AthEntriesPanel& panel, QTableView& eligible, SelEntriesView& entries, ui::Prompt& prompt,
                    QObject* parent = nullptr);

    std::function<QString()> ageText;
    std::function<bool()> enterAsTab;
    std::function<void()> pressOk;

    // Lays both grids out over the panel's arrays (after every load).
    void ConfigEntriesGrid();
    void ConfigSelEntriesGrid(const common::MeetSettingsRecord& settings);
    // The width ENTRIES needs to show its columns without scrolling sideways.
    int entriesWidth() const;
    void clearKeys() { m_keys.clear(); }
    // The Event # cell of ENTRIES' first row shown opened for typing, its text selected, the
    // keyboard in it.
    void editFirstCell();
    // OK pressed while an entry's cell is still open (Alt+O typed in its mark): its value is taken
    // first, as Enter in it takes it; false when it was refused (opened again for correcting).
    // `open` is given the cell that was open, none when none was.
    bool commitOpenForButton(QPersistentModelIndex& open);
    // OK's write refused: the keyboard back on `cell`, open for typing again.
    void returnTo(const QPersistentModelIndex& cell);

    EntryKeys& keys() { return m_keys; }
    bool EntriesGridClicked = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void toggle(const QModelIndex& index);
    // Opens the current cell for typing, the keyboard in the grid.
    void openCurrent();
    // The keys that leave a cell, noted for where it goes next.
    std::optional<ui::CellMove> entryKeyMove(const QKeyEvent& key);
    // What a cell left by a key or a click comes to: the panel's check, said inside the key.
    ui::CellAnswer checkCell(const QModelIndex& cell, const QString& text);
    // Where the key that left the current cell goes: the next cell opened, or OK.
    void navigate();

    AthEntriesPanel& m_panel;
    QTableView& m_eligible;
    SelEntriesView& m_entries;
    ui::Prompt& m_prompt;
    EligibleEventsModel* m_eligibleModel;
    SelEntriesModel* m_entriesModel;
    SelEntriesDelegate* m_delegate;
    EntryKeys m_keys;
};

} // namespace velmora::roster
