#pragma once

#include "platform/ui/screens/GridMessages.h"
#include "platform/ui/screens/Typing.h"
#include "roster/RelayEntries.h"
#include "roster/RelayLegs.h"

#include <QDialog>
#include <QList>

#include <functional>
#include <memory>
#include <optional>

class QKeyEvent;
class QLabel;
class QPushButton;
class QTableView;
class QWidget;

namespace velmora::shell {
struct ProgramContext;
}

namespace velmora::roster {

class RelayLegPanel;
class RelayLegsModel;
class RelayListModel;
class RelayEntriesDelegate;
class RelayEntriesModel;
class RelayEntriesPane;

// The relays screen: the meet's relay events on the left, the relays entered in the selected
// event on the right with the teams below them, from which a relay is added. Every opening
// builds it afresh and shows it modally.
class frmRelays : public QDialog {
    Q_OBJECT
public:
    frmRelays(shell::ProgramContext& program, QWidget* parent = nullptr);
    ~frmRelays() override;

    // The team prompt of Add Relay: the chosen team's number, nothing when cancelled.
    std::function<std::optional<qint64>()> pickTeam;

    // Shows the screen modally.
    int showRelays();

    RelayEntries& lists() { return *m_lists; }
    RelayLegs& legs() { return *m_legs; }
    QTableView* legsGrid() const { return m_legGrid; }
    RelayLegPanel& panel() { return *m_panel; }
    QTableView* athletesGrid() const { return m_athGrid; }
    RelayEntriesPane* entriesGrid() const { return m_right; }
    RelayEntriesPane* entriesNames() const { return m_left; }
    QTableView* eventsGrid() const { return m_events; }
    QTableView* teamsGrid() const { return m_teams; }

    bool FirstActivate = true;
    bool SkipNextActivate = false;
    bool SmallScreen = false;

    void Form_Activate();
    void cmdSort_Click(int index);
    void cmdSortE_Click(int index);
    void cmdAddRelay_Click();
    void cmdClose_Click();
    // The team grid's double click: a relay of the highlighted team.
    void TDBGridTeams_DblClick();
    void ConfigEntryGrid();
    // The leg panel: the highlighted relay's legs and the athletes who may run them.
    void LoadEligibleRelayAthletes();
    void FocusRelayNamesGrid();
    void cmdPrelimToFinal_Click(int index);
    void cmdSwimUp_Click();

protected:
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    db::Database& meet() const;
    void guarded(const std::function<void()>& command);
    void notCompleted(const QString& what);
    bool formKey(int key, Qt::KeyboardModifiers modifiers);
    void buildLayout();
    void ConfigRelEventGrid();
    void ConfigTeamGrid();
    void ConfigAthGrid();
    void ConfigPFGrid();
    void loadEntries(qint64 teamNo, const QString& letter, qint64 relayNo);
    void showEntries(int row);
    void setEntriesRow(int row);
    void setEventRow(int row);
    int currentEntriesRow() const;
    void eventRowChanged(int row);
    void act(const RelayAction& action);
    // What a typed entry cell comes to: the lists' check of it, said inside the key that ended it.
    ui::CellAnswer checkEntryCell(const ui::TypedGridDelegate& delegate, const QModelIndex& cell, const QString& text);
    // The keys that end an entry cell's value: Enter and Tab store it where it is, the arrows move up or down.
    std::optional<ui::CellMove> entryKeyMove(const QKeyEvent& key);
    void setDivisionColumn();
    void reloadStandardsAndConversions();
    void paintButtons(const QList<QPushButton*>& buttons, int active);
    QString teamWord() const;

    shell::ProgramContext& m_program;
    std::unique_ptr<RelayEntries> m_lists;
    std::unique_ptr<RelayLegs> m_legs;
    RelayLegsModel* m_legsModel = nullptr;
    RelayLegPanel* m_panel = nullptr;
    RelayListModel* m_athModel = nullptr;
    QTableView* m_legGrid = nullptr;
    QTableView* m_athGrid = nullptr;
    QPushButton* m_swimUp = nullptr;
    bool m_gridsPending = true;
    RelayListModel* m_eventsModel = nullptr;
    RelayListModel* m_teamsModel = nullptr;
    RelayEntriesModel* m_entriesModel = nullptr;
    // Each pane's own: a delegate's editors are committed and closed by the view that opened them
    // alone, and a view given another's editor says it does not belong to it.
    RelayEntriesDelegate* m_leftDelegate = nullptr;
    RelayEntriesDelegate* m_delegate = nullptr; // the right pane's
    QTableView* m_events = nullptr;
    QTableView* m_teams = nullptr;
    RelayEntriesPane* m_left = nullptr;
    RelayEntriesPane* m_right = nullptr;
    QWidget* m_leftColumn = nullptr;
    QWidget* m_legArea = nullptr;
    QWidget* m_eventsPanel = nullptr;
    QList<QPushButton*> m_sortButtons;
    QList<QPushButton*> m_entrySortButtons;
    bool m_layoutPending = true;
    bool m_settingRow = false;
    // What the entries grid's handlers leave for the end of the key or click that caused it.
    ui::GridMessages m_posted{this};
};

} // namespace velmora::roster
