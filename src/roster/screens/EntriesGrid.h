#pragma once

#include "common/GridArray.h"
#include "common/MeetSettingsRecord.h"
#include "platform/ui/Prompt.h"
#include "roster/AthleteEntries.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

class QLineEdit;

namespace velmora::roster {

// The entries grid array as the two panes of the entries grid show it: texts, check-box
// pictures, yellow entered rows, cell tips; a typed cell goes to the panel's checks.
class EntriesGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    EntriesGridModel(AthleteEntries& panel, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void setCaptions(const QStringList& captions);
    void setAlignments(const QList<Qt::Alignment>& cells, const QList<Qt::Alignment>& headings);
    void reload();
    void refreshRow(int row);
    // The text of the last refused edit, which a reopened cell shows again.
    QString refusedText;

    // Told of what a typed cell's check answered.
    std::function<void(const GridAction&)> actionTaken;

private:
    AthleteEntries& m_panel;
    QStringList m_captions;
    QList<Qt::Alignment> m_cellAlign;
    QList<Qt::Alignment> m_headAlign;
};

// One pane of the entries grid: the panel's before-edit check decides whether a cell opens.
class EntriesPane : public QTableView {
    Q_OBJECT
public:
    EntriesPane(AthleteEntries& panel, QWidget* parent = nullptr);
    std::function<void(const GridAction&)> actionTaken;
    bool editing() const { return state() == EditingState; }
    // Opens the cell's editor as a click on the current cell would.
    bool openEditor(const QModelIndex& index) { return edit(index, AllEditTriggers, nullptr); }

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    AthleteEntries& m_panel;
};

// A grid cell editor that reopens a refused cell with the refused text, counts a cell left as it
// was opened as no edit, and passes each typed key through the grid's key rule.
class EntryCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The text a reopened cell starts from (a refused text and one blank), once.
    std::optional<QString> reopenText;

protected:
    // The key the cell's editor keeps for a typed one: itself, another, or none (a null QChar).
    virtual QChar keptKey(const QLineEdit& line, QChar typed) const = 0;
    // A reopened refused text may be longer than the cell's typing limit.
    bool reopenBeyondLimit = false;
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
    void fitColumn(int col, int twips);
    void currentMoved(const QModelIndex& index);

    AthleteEntries& m_panel;
    ui::Prompt& m_prompt;
    EntriesGridModel* m_model;
    EntriesDelegate* m_delegate;
    EntriesPane* m_left;
    EntriesPane* m_right;
    QLabel* m_caption;
    bool m_moving = false;
};

// The check-box pictures of the grid, drawn here.
QPixmap checkBoxPicture(bool checked);

} // namespace velmora::roster
