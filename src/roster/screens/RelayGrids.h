#pragma once

#include "common/GridArray.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Typing.h"
#include "roster/RelayEntries.h"
#include "roster/RelayLegs.h"
#include "roster/screens/EntriesGrid.h"
#include "roster/screens/RosterModels.h"

#include <QAbstractTableModel>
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

// The legs grid: the number cells take a typed competitor number, which the leg panel's cell
// editor checks and stores.
class RelayLegsModel : public RelayListModel {
    Q_OBJECT
public:
    RelayLegsModel(RelayLegs& legs, QObject* parent = nullptr);
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A number written into a cell otherwise than by its editor: taken as one typed (`typed`).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Judges a number written into a cell as one typed into it; whether it was stored.
    std::function<bool(const QModelIndex& cell, const QString& text)> typed;

private:
    RelayLegs& m_legs;
};

// The number cells' editor, on the shared typing: digits and blanks, five at most, the whole text
// and one blank selected. Every key going down is told to the legs' keys (where the number leads);
// the keys that end a number are Enter, Tab, Shift+Tab, Up and Down.
class LegNumberDelegate : public ui::TypedGridDelegate {
    Q_OBJECT
public:
    LegNumberDelegate(QAbstractItemView* grid, ui::Prompt& prompt, LegGridKeys& keys, bool escapeReachesGrid);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    QString openingText(const QModelIndex& index) const override;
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
