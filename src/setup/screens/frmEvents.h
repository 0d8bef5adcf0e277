#pragma once

#include "common/GridArray.h"
#include "setup/EventGrid.h"
#include "setup/SetupState.h"
#include "setup/screens/ActivatedDialog.h"
#include "setup/screens/EventsScreenLink.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace velmora::db {
class Database;
}

namespace velmora::database {
class MeetSession;
}

namespace velmora::setup {

// The grid array of the events screen as a table model: array row r is model row r - 1.
class EventGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit EventGridModel(const common::GridArray& array, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void setHeadings(const QStringList& headings);
    void reload(); // the array has changed

private:
    const common::GridArray& m_array;
    QStringList m_headings;
};

// The events screen: every event of the open meet in a grid, sorted six ways, with the
// highlighted event's set-up beside it and the event commands. Shown by the Events command
// through showEvents(); it exists once (the program's ui::Forms).
class frmEvents : public ActivatedDialog {
    Q_OBJECT
public:
    frmEvents(database::MeetSession& session, EventEditorFlags& editorFlags, const ScreenOpener& opener,
              QWidget* parent = nullptr);

    // Shows the screen modally; its list is rebuilt when due (always after a Close).
    int showEvents();
    // Marks the list for a rebuild; rebuilds at once when the screen is showing.
    void refresh();

    // --- state (members the commands share) ---
    common::GridArray EventGridArray;
    int EventSortChoice = 0;
    int CurrentEventRow = 1;
    bool ReloadOnActivate = true;
    bool SelectLastEdited = false;
    bool NarrowLayout = false;

    void LoadEventList();
    void ConfigEventGrid();
    void Form_Activate() override;

public slots:
    void cmdAddEvt_Click();
    void cmdEditEvt_Click();
    void cmdDelEvt_Click();
    void cmdReNumber_Click();
    void cmdComments_Click();
    void cmdCustomLanes_Click();
    void cmdMultiEvents_Click();
    void cmdPrintEvt_Click();
    void cmdRecords_Click();
    void cmdSessions_Click();
    void cmdTimeStds_Click();
    void cmdClose_Click();
    void cmdSort_Click(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    database::MeetSession& m_session;
    EventEditorFlags& m_editorFlags;
    const ScreenOpener& m_opener;
    db::Database& meet() const;
    bool emptyList() const;
    QString cell(int column) const;
    qint64 currentEventPtr() const;
    // Runs the event editor on the highlighted event; the last event it saved is highlighted after.
    void runEventEditor(bool adding, const QString& caption);
    void rowChanged(int row);
    void paintSortButtons();
    void setCurrentRow(int row);
    // A list column's width: as designed, or what its longest texts need when more.
    int columnWidth(int column) const;
    // How much wider than designed the list is for them.
    int widenedBy() const;
    // Opens another area's screen; false (after the not-completed notice) when it is not there.
    bool openScreen(const QString& screen, const QVariantMap& properties, QVariantMap* answers = nullptr);

    SeedingOptionLists m_lists;
    EventGridModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QList<QPushButton*> m_sortButtons;
    QList<QLineEdit*> m_details;
    QPushButton* m_customLanes = nullptr;
    QPushButton* m_close = nullptr;
    qint64 m_lastEvtPtr = 0;
    int m_titleWidth = 0;
    bool m_activating = false;
};

} // namespace velmora::setup
