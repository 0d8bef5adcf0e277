#pragma once

#include "common/GridArray.h"
#include "common/MeetSettingsRecord.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/GridMessages.h"
#include "platform/ui/screens/Typing.h"
#include "roster/AthleteEntries.h"

#include <QAbstractTableModel>
#include <QTableView>
#include <QWidget>

#include <functional>
#include <optional>

class QKeyEvent;
class QLabel;
class QLineEdit;

namespace velmora::roster {

// A grid over one entries grid array (its row 1 is the grid's first row): captions and alignments
// set by column, check-box pictures in the check columns. The roster's entries grid and the relay
// entries list are made from it; each names its array and its check columns, and keeps its own
// tips, row colours, editable cells and typed-cell checks (in its grid's cell editor).
class EntryArrayModel : public QAbstractTableModel {
    Q_OBJECT
public:
    EntryArrayModel(const common::GridArray& array, int columns, QList<int> checkColumns, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // A value written into a cell otherwise than by its editor: taken as one typed (`typed`).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    void setCaptions(const QStringList& captions);
    void setCaption(int column, const QString& caption);
    void setAlignments(const QList<Qt::Alignment>& cells, const QList<Qt::Alignment>& headings);
    void setAlignment(int column, Qt::Alignment cells, Qt::Alignment heading);
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void reload();
    void refreshRow(int row);

    // Judges a text written into a cell as one typed into it; whether it was stored.
    std::function<bool(const QModelIndex& cell, const QString& text)> typed;

protected:
    bool isCheckColumn(int column) const { return m_checkColumns.contains(column); }
    // Whether a column's cells may open at all (whether one really does is decided when it opens).
    virtual bool columnEditable(int column) const { Q_UNUSED(column); return true; }
    // The tip over a cell (array row, column) and over a heading; nothing for none.
    virtual QVariant cellTip(int row, int column) const = 0;
    virtual QVariant headingTip(int section) const = 0;
    // The colour of a row (array row); nothing for the grid's own.
    virtual QVariant rowBackground(int row) const { Q_UNUSED(row); return {}; }

    const common::GridArray& m_array;

private:
    int m_columns;
    QList<int> m_checkColumns;
    QStringList m_captions;
    QList<Qt::Alignment> m_cellAlign;
    QList<Qt::Alignment> m_headAlign;
};

// The entries grid array as the two panes of the entries grid show it: yellow entered rows and
// the panel's cell tips.
class EntriesGridModel : public EntryArrayModel {
    Q_OBJECT
public:
    EntriesGridModel(AthleteEntries& panel, QObject* parent = nullptr);

protected:
    QVariant cellTip(int row, int column) const override;
    QVariant headingTip(int section) const override;
    QVariant rowBackground(int row) const override;

private:
    AthleteEntries& m_panel;
};

// One pane of a two-pane entries grid: one selection, rows of 20 pixels, light grid lines; a typed
// key opens the current cell (through the pane's own before-edit rule) and never searches the rows.
class EntryGridPane : public QTableView {
    Q_OBJECT
public:
    EntryGridPane(QAbstractItemView::SelectionBehavior selecting, const QString& styleSheet, QWidget* parent = nullptr);
    bool editing() const { return state() == EditingState; }
    // Opens the cell's editor as a click on the current cell would.
    bool openEditor(const QModelIndex& index) { return edit(index, AllEditTriggers, nullptr); }

    // The grid's posted messages, which a key or click on the pane holds until it has been handled.
    ui::GridMessages* messages = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// Joins a two-pane grid's fixed left pane to its right pane: one selection, one vertical scroll, no
// scroll bars and no moved or resized columns on the left.
void joinFixedLeftPane(QTableView* left, QTableView* right);

// One pane of the entries grid: the panel's before-edit check decides whether a cell opens.
class EntriesPane : public EntryGridPane {
    Q_OBJECT
public:
    EntriesPane(AthleteEntries& panel, QWidget* parent = nullptr);
    std::function<void(const GridAction&)> actionTaken;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    AthleteEntries& m_panel;
};

// The cell editor of an entries grid, on the shared typing: each typed key passes through the
// grid's key rule first. A cell opens with its text as shown, selected.
class EntryCellDelegate : public ui::TypedGridDelegate {
    Q_OBJECT
public:
    using ui::TypedGridDelegate::TypedGridDelegate;

protected:
    QString openingText(const QModelIndex& index) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A cell's editor: an editable drop-down of the items (so many shown at once) when there are
    // any, else a frameless line; either keeps to the typing limit.
    QWidget* cellEditor(QWidget* parent, int column, const QStringList& items, int visibleItems, int typingLimit,
                        const QString& objectName) const;
    // The column of the cell a line edits.
    static int editedColumn(const QLineEdit& line);
    // The key the cell's editor keeps for a typed one: itself, another, or none (a null QChar).
    virtual QChar keptKey(const QLineEdit& line, QChar typed) const = 0;
};

// The typing rules of the entries grid's cells: the key filter, the typing limits and the
// division drop-down.
class EntriesDelegate : public EntryCellDelegate {
    Q_OBJECT
public:
    using EntryCellDelegate::EntryCellDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    QStringList divisions; // the drop-down of the division column, sorted

protected:
    QChar keptKey(const QLineEdit& line, QChar typed) const override;
};

// The entries grid: a fixed left pane (`TDBGridEntries_0`) with the event and its entered box,
// the right pane (`TDBGridEntries`) with the entry's cells, both over the panel's entries grid array.
class EntriesGrid : public QWidget {
    Q_OBJECT
public:
    EntriesGrid(AthleteEntries& panel, ui::Prompt& prompt, QWidget* parent = nullptr);

    // Lays the grid out by the meet's settings and the roster's switches.
    void ConfigEntriesGrid(const common::MeetSettingsRecord& settings, bool narrowScreen, bool showRelays,
                           const common::GridArray& divisions, const QString& sessionNo);
    void showRelayColumns(bool show);
    void setDecColumn(bool shown);
    void setDivisionColumn(bool shown, bool narrowScreen, const common::GridArray& divisions);
    void reload();

    EntriesPane* leftPane() const { return m_left; }
    EntriesPane* rightPane() const { return m_right; }
    EntriesGridModel* model() const { return m_model; }

    // Loads the entries again (message 3).
    std::function<void()> reloadEntries;
    // Tells the roster to skip its next activation.
    std::function<void()> skipNextActivate;

    // Carries out a posted message (1 to 4) at once.
    void TDBGridEntries_PostEvent(int message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void act(const GridAction& action);
    // What a typed cell comes to: the panel's check of it, said inside the key that ended it.
    ui::CellAnswer checkCell(const ui::TypedGridDelegate& delegate, const QModelIndex& cell, const QString& text);
    // The keys that end a cell's value: Enter stores it where it is, Tab and Shift+Tab go along the
    // row, the arrows up and down.
    static std::optional<ui::CellMove> endingKey(const QKeyEvent& key);
    void fitColumn(int col, int twips);
    void currentMoved(const QModelIndex& index);

    AthleteEntries& m_panel;
    ui::Prompt& m_prompt;
    EntriesGridModel* m_model;
    // Each pane's own: a delegate's editors are committed and closed by the view that opened them
    // alone, and a view given another's editor says it does not belong to it.
    EntriesDelegate* m_leftDelegate;
    EntriesDelegate* m_delegate; // the right pane's, where the entry's cells are typed
    EntriesPane* m_left;
    EntriesPane* m_right;
    QLabel* m_caption;
    bool m_moving = false;
    ui::GridMessages m_posted{this};
};

// The check-box pictures of the grid, drawn here.
QPixmap checkBoxPicture(bool checked);

} // namespace velmora::roster
