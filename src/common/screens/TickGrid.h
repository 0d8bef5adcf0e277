#pragma once

#include "common/GridArray.h"

#include <QAbstractTableModel>
#include <QList>
#include <QTableView>

#include <functional>

class QKeyEvent;

namespace velmora::common {

// One shown column of a grid over a grid array.
struct TickGridColumn {
    int column = 0;          // the array's column
    QString caption;
    int widthTwips = 0;      // 0: sized to its contents
    Qt::Alignment alignment = Qt::AlignHCenter;
    bool tick = false;       // a Boolean column shown as a tick box
    bool stretch = false;    // takes the width left over
};

// The rows 1 to n of a grid array, through chosen columns. Ticked rows (array column 0) are
// yellow across; the status column of an unticked row is grey for a done round, cyan for a
// seeded one and white otherwise (round status letter in array column 13).
class TickGridModel : public QAbstractTableModel {
public:
    TickGridModel(GridArray& array, QObject* parent);

    void setColumns(QList<TickGridColumn> columns);
    const QList<TickGridColumn>& columns() const { return m_columns; }
    int viewColumnOf(int arrayColumn) const;
    // The array was rebuilt, or only its values changed.
    void rebind();
    void redraw();
    // Whether rows show the round colours (event lists) or plain ones (session lists).
    void setRoundColours(bool on) { m_roundColours = on; }
    // The array column that holds the status text coloured by the round status (-1: none, a
    // list of plain rows, yellow when ticked).
    void setStatusColumn(int arrayColumn) { m_statusColumn = arrayColumn; }
    // The Boolean array column that makes a row yellow (the tick unless set otherwise).
    void setHighlightColumn(int arrayColumn) { m_highlightColumn = arrayColumn; }
    // Whether an unticked row takes its round colour across rather than in its status cell.
    void setRoundColourAcross(bool on) { m_colourAcross = on; }
    // The array column of the letter that colours the status cell: "D" done, "S" seeded
    // (the round status letter unless set otherwise).
    void setRoundStatusColumn(int arrayColumn) { m_roundStatusColumn = arrayColumn; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    GridArray& m_array;
    QList<TickGridColumn> m_columns;
    bool m_roundColours = false;
    int m_statusColumn = 3;
    int m_highlightColumn = 0;
    bool m_colourAcross = false;
    int m_roundStatusColumn;
};

// The event grid of the choosing screens (seeding menu, meet program, results report): every
// mouse click on a row of a real list flips its tick, the current row included; Shift held at
// the click ticks the range from the nearest ticked rows (CheckRowRange), never unticking; the
// keys move without ticking, but for Space on the current cell, which the window keys make a
// click there. The placeholder row of an empty list (event pointer "0") takes no tick, from a
// click or from Select All, whoever handles the clicks. The rows in view stay in view and the
// current cell goes to the heats column.
class TickGrid : public QTableView {
    Q_OBJECT
public:
    TickGrid(GridArray& array, QWidget* parent = nullptr);

    TickGridModel* gridModel() const { return m_model; }
    void setColumns(const QList<TickGridColumn>& columns);
    // The array was rebuilt: show it from its first row.
    void rebind();
    // The array column that becomes current after a click (the heats column).
    void setCurrentColumnAfterClick(int arrayColumn) { m_afterClickColumn = arrayColumn; }
    // Whether the cell clicked stays current instead (a list whose hidden column is made current
    // only when it opens).
    void setKeepClickedCell(bool on) { m_keepClickedCell = on; }
    // Whether the list is the placeholder of an empty list.
    bool placeholderShown() const;
    // The array column whose "0" in row 1 marks the placeholder (the event pointer of the
    // event lists unless set otherwise).
    void setPlaceholderColumn(int arrayColumn) { m_placeholderColumn = arrayColumn; }
    // Makes a row (1-based) current, keeping the current column.
    void setCurrentRow(int row);
    // Page Up, Page Down, Home and End pressed anywhere on a screen move the list; true when the
    // key was one of them and the list has rows.
    bool moveByPageKey(int key);
    // A key pressed in the list's dialog: Page Up, Page Down, Home and End move the list, and
    // Escape does nothing where it does not close the dialog. True when the key was taken.
    bool takeDialogKey(QKeyEvent* event, bool escapeCloses);

    // Flips or range-ticks a row as a click with or without Shift does.
    void clickRow(int row, bool shift);
    // Select All and De-Select All. `tick` marks one row as the screen's Select All does (by
    // default it ticks it); `untick` unmarks one (by default it unticks it).
    void tickAll(const std::function<void(int row)>& tick = {});
    void untickAll(const std::function<void(int row)>& untick = {});
    // A screen whose clicks mean more than a tick takes every click itself (the cell clicked,
    // Shift as it stood at the click).
    void setClickHandler(std::function<void(const QModelIndex& index, bool shift)> handler)
    {
        m_clickHandler = std::move(handler);
    }

signals:
    void ticksChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    GridArray& m_array;
    TickGridModel* m_model = nullptr;
    int m_afterClickColumn = 19;
    int m_placeholderColumn = -1;
    bool m_keepClickedCell = false;
    std::function<void(const QModelIndex&, bool)> m_clickHandler;
};

} // namespace velmora::common
