#pragma once

#include "platform/ui/screens/GridMessages.h"
#include "roster/AthEntriesPanel.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>
#include <optional>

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

// ENTRIES: one slot per eligible event; a typed cell goes through the panel's check before the
// model takes it, and the check's code is handled once the grid has finished with the cell.
class SelEntriesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    SelEntriesModel(AthEntriesPanel& panel, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void reload();
    void refresh();

    std::function<QString()> ageText;
    std::function<void(int code)> posted;
    QString refusedText; // the text of the last refused cell

private:
    AthEntriesPanel& m_panel;
};

// The cells of ENTRIES: typing limits, the key filter, the keys that leave a cell.
class SelEntriesDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    SelEntriesDelegate(AthEntriesPanel& panel, EntryKeys& keys, QObject* parent = nullptr);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The text the next opened cell starts from, once.
    std::optional<QString> reopenText;
    // A cell left by a key without a change.
    std::function<void()> leftUnchanged;
    // The grid's posted messages, which a key in an editor holds until it has been handled.
    ui::GridMessages* messages = nullptr;

private:
    AthEntriesPanel& m_panel;
    EntryKeys& m_keys;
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
    // Carries out a code the check posted.
    void PostEvent(int code);
    void clearKeys() { m_keys.clear(); }

    EntryKeys& keys() { return m_keys; }
    bool EntriesGridClicked = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void toggle(const QModelIndex& index);
    void openCurrent(const QString& text);
    void post(int code);

    AthEntriesPanel& m_panel;
    QTableView& m_eligible;
    SelEntriesView& m_entries;
    ui::Prompt& m_prompt;
    EligibleEventsModel* m_eligibleModel;
    SelEntriesModel* m_entriesModel;
    SelEntriesDelegate* m_delegate;
    EntryKeys m_keys;
    ui::GridMessages m_posted{this};
};

} // namespace velmora::roster
