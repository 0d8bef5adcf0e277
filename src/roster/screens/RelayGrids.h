#pragma once

#include "common/GridArray.h"
#include "platform/ui/Prompt.h"
#include "roster/RelayEntries.h"
#include "roster/RelayLegs.h"
#include "roster/screens/EntriesGrid.h"
#include "roster/screens/RosterModels.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>
#include <optional>

namespace velmora::roster {

// Lays a grid out; a failure ends the layout and is told once as the procedure's name, " Error: ",
// the error's number and text.
void LayOutGrid(ui::Prompt& prompt, const QString& procedure, const std::function<void()>& layout);

// A column's width in twips, widened when its heading would not fit.
int fittedWidth(QTableView* view, int column, int twips);

// A list to pick from over a grid array, with centred columns and a tip.
class RelayListModel : public GridArrayModel {
    Q_OBJECT
public:
    using GridArrayModel::GridArrayModel;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    QList<int> centred;
    // The background of a row (array row); nothing for the grid's own.
    std::function<QVariant(int row)> background;
    // The background of one cell (array row, column), before the row's.
    std::function<QVariant(int row, int column)> cellBackground;
    // The tip over a cell (array row, column); nothing for none.
    std::function<std::optional<QString>(int row, int column)> tip;
};

// The legs grid: the number cells take a typed competitor number, which the leg panel checks
// and stores.
class RelayLegsModel : public RelayListModel {
    Q_OBJECT
public:
    RelayLegsModel(RelayLegs& legs, QObject* parent = nullptr);
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Told of what a typed number came to, with its cell and the text typed.
    std::function<void(const QModelIndex&, RelayLegs::TypedNumber, const QString&)> checked;
    // Runs the check of a typed number so that a failure is reported (the number then counts
    // as not typed).
    std::function<void(const std::function<void()>&)> guard;
    // Checks and stores a typed number (position, column, text, the cell's value); when none is
    // given, the legs' own check against what they show.
    std::function<RelayLegs::TypedNumber(int, int, const QString&, const QString&)> typeNumber;

private:
    RelayLegs& m_legs;
};

// The number cells' editor: digits and blanks, five at most, the whole text selected. The
// keys that end a number (Enter, Tab, Shift+Tab, Up, Down) go to `ended`, which checks the
// number, closes the cell and goes where they lead before the next key is read.
class LegNumberDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    LegNumberDelegate(LegGridKeys& keys, bool escapeReachesGrid, QObject* parent = nullptr)
        : QStyledItemDelegate(parent), m_keys(keys), m_escapeReachesGrid(escapeReachesGrid)
    {
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    std::optional<QString> reopenText;
    std::function<void(QLineEdit*)> ended;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LegGridKeys& m_keys;
    bool m_escapeReachesGrid;
};

// The relay entries list: the lists' tips; only the editable columns open.
class RelayEntriesModel : public EntryArrayModel {
    Q_OBJECT
public:
    RelayEntriesModel(RelayEntries& lists, QObject* parent = nullptr);

protected:
    QVariant cellTip(int row, int column) const override;
    QVariant headingTip(int section) const override;
    bool columnEditable(int column) const override { return RelayEntries::BeforeColEdit(column); }

private:
    RelayEntries& m_lists;
};

// One part of the entries grid: only the columns that may be edited open; Tab is Enter.
class RelayEntriesPane : public EntryGridPane {
    Q_OBJECT
public:
    RelayEntriesPane(RelayEntries& lists, QWidget* parent = nullptr);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    RelayEntries& m_lists;
};

// The typing rules of the entries grid's cells: the key filter, the limits, the drop-downs.
class RelayEntriesDelegate : public EntryCellDelegate {
    Q_OBJECT
public:
    using EntryCellDelegate::EntryCellDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    QStringList divisions; // the division column's list (abbreviations), sorted
    QStringList ages;      // the age column's list; empty: typed

protected:
    QChar keptKey(const QLineEdit& line, QChar typed) const override;
};

} // namespace velmora::roster
