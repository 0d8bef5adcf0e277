#pragma once

#include "common/GridArray.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QStringList>

#include "platform/ui/screens/Typing.h"

#include <functional>

class QPushButton;
class QTableView;
class QVBoxLayout;

namespace velmora::ui {
class Prompt;
}

namespace velmora::crosscountry {

// The columns a grid shows of its array: their captions and alignments, and those typed in place.
struct GridColumns {
    int count = 0;
    QStringList captions;
    QList<Qt::Alignment> alignments; // left for a column past the list
    QList<int> typed;
};

// A finish list's grid over the window's array (which outlives it): some columns are typed in
// place, the others filled by the program. Without columns given, the rank list's: Rank and Comp#
// typed.
class RankGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    RankGridModel(const common::GridArray& array, QObject* parent);
    RankGridModel(const common::GridArray& array, GridColumns columns, QObject* parent);

    // The array has changed size or order: everything is read again.
    void refresh();
    // The cells of the array changed in place (no editor is disturbed).
    void cellsChanged();
    // `grow` adds `count` rows at the array's end; the grid keeps its place and current cell.
    void appendRows(int count, const std::function<void()>& grow);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    const common::GridArray& m_array;
    GridColumns m_columns;
};

// The editor of a typed cell, through the shared cell editor (the window gives its check and its
// keys): it opens on the cell's text and one blank, all selected, so that leaving it always checks
// it, and takes only digits, "-" and blanks (up to 5; a free column anything up to its length).
class RankGridDelegate : public ui::TypedGridDelegate {
    Q_OBJECT
public:
    RankGridDelegate(QTableView* view, ui::Prompt& prompt);

    // A column whose editor takes any text of up to `maxLength` characters.
    void setFreeColumn(int column, int maxLength);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    QString openingText(const QModelIndex& index) const override;

private:
    QHash<int, int> m_freeColumns;
};

// What the rank and time windows share around their grid.
// The captions of a finish list's grid: bold and blue.
void StyleListCaptions(QTableView* grid);
// A rank column's width: its 600 twips, or more where the font needs it for the highest rank a
// race can hold, so a five-digit place of a large race is never cut.
int RankColumnWidth(const QTableView& grid);
// Ends the edit of the grid's current cell, if one is open, storing what was typed.
void EndGridEdit(QTableView* grid, RankGridDelegate* delegate);
// Runs a command; a failure is told once ("Error: " and why, a refused write with the name of
// the window's command, `commandName`). False when it failed.
bool RunOrTell(ui::Prompt& prompt, const QString& commandName, const std::function<void()>& command);
// The chute chosen for "Select Chute Number (1-10) :": 0 for no answer, and for an answer of three
// or more characters or outside 1 to 10 (told).
int AskChuteNumber(ui::Prompt& prompt);
// A button added to a window's column of buttons; it takes no Enter of its own.
QPushButton* AddColumnButton(QVBoxLayout* column, const char* name, const QString& caption);

} // namespace velmora::crosscountry
