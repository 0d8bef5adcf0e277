#pragma once

#include "common/GridArray.h"
#include "platform/db/Database.h"
#include "roster/AthleteActions.h"
#include "roster/AthleteEntries.h"
#include "roster/RosterState.h"

#include <QDialog>
#include <QList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPushButton;
class QTableView;
class QWidget;

namespace velmora::shell {
struct ProgramContext;
}

namespace velmora::roster {

class EntriesGrid;
class frmRelLtr;
class RosterModel;

// The athlete roster: every athlete of the open meet with his team in the upper grid (a frozen
// left part with the names, the columns the athlete preferences choose on the right), the
// highlighted athlete's events below, and the roster commands around them. It exists once;
// every showing is modal and Close only hides it, so sort order, filter and switches survive.
class frmAthlete : public QDialog {
    Q_OBJECT
public:
    frmAthlete(shell::ProgramContext& program, RosterFlags& flags, QWidget* parent = nullptr);
    ~frmAthlete() override;

    // Shows the roster modally.
    int showRoster();

    // --- the athlete query and the grid's state ---
    std::optional<AthleteFilter> SqlWhere;
    int SortIndex = 0;
    bool FirstActivate = true;
    bool AddWithEntries = true;
    float BottomFraction = 0.4f;
    bool SmallScreen = false;
    qint64 CurrentAthNo = 0;
    QString CurTeamStat;

    // --- the entries panel ---
    QString EntriesMode = QStringLiteral("N");
    bool ShowRelays = false;
    qint64 SessionFilter = 0;
    QString SessionFilterNo = QStringLiteral("All");
    common::GridArray DivisionsArray;
    bool ConfigEntriesOnLoad = true;
    bool EntriesGridReady = false;
    bool SkipActivate = false;
    bool HasQualStandards = false;
    // What the entries loader leaves for the highlighted athlete.
    AthleteSummary Summary;
    // The declaration method as the last completed load of the entries found it.
    bool LastDecMethod = false;
    // The entries panel's logic and its grid.
    AthleteEntries& entries() { return *m_panel; }
    EntriesGrid* entriesGrid() const { return m_entriesGrid; }

    // The rows of the athlete query, and the highlighted one (null with none).
    const std::vector<db::Row>& rows() const { return m_rows; }
    const db::Row* currentRow() const;
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);

    void RefreshAthleteRecordset();
    void RememberCurrentAthlete();
    void GoToAthlete(int sortIndex);
    void LoadAthleteEntries();
    void ConfigEntriesGrid();
    void Form_Activate();

public slots:
    void cmdAddAth_Click();
    void cmdEditAth_Click();
    void cmdDelAth_Click();
    void cmdScratchAll_Click();
    void cmdSort_Click(int index);
    void cmdAlphaAth_Click(int index);
    void cmdFilterAth_Click();
    void cmdCompNo_Click();
    void cmdContact_Click();
    void cmdClose_Click();
    void cmdShowAll_Click();
    void cmdShowRel_Click();
    void cmdSession_Click();
    void mnuEvents_Click();
    void mnuRelays_Click();
    void mnuTeams_Click();
    void mnuReports_Click();
    void mnuShortcuts_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    db::Database& meet() const;
    // Runs a roster command; a failure nobody below handled is reported and the screen stays.
    void guarded(const std::function<void()>& command);
    // The notice of a screen that is not there yet.
    void notCompleted(const QString& what);
    // Runs a command of the main window's menus through the rights table.
    void dispatch(const QString& command, const std::function<void()>& run);
    void setRow(int index);
    // Scrolls both halves so that the current athlete is in view.
    void showCurrentRow();
    // Up, Down, Page Up and Page Down in either half; false for other keys.
    bool moveByKey(int key, Qt::KeyboardModifiers modifiers);
    void rowChanged();
    bool formKey(int key, Qt::KeyboardModifiers modifiers);
    void paintSortButtons();
    void applyTeamWord();
    void layoutPanels();
    void applySwitchesToGrid();
    void headingClicked(int column);
    void reloadQualifyingAndConversions();
    void rebuildDivisions();

    shell::ProgramContext& m_program;
    RosterFlags& m_flags;
    std::vector<db::Row> m_rows;
    int m_current = -1;
    RosterModel* m_model = nullptr;
    std::unique_ptr<AthleteEntries> m_panel;
    EntriesGrid* m_entriesGrid = nullptr;
    QTableView* m_left = nullptr;  // the frozen names
    QTableView* m_grid = nullptr;  // TDBGrid1's right part
    QWidget* m_center = nullptr;
    QWidget* m_bottom = nullptr;
    QWidget* m_leftPanel = nullptr;
    QList<QPushButton*> m_sortButtons;
    QList<QPushButton*> m_letters;
    QPushButton* m_showAll = nullptr;
    QPushButton* m_showRel = nullptr;
    QPushButton* m_session = nullptr;
    QAction* m_teamsMenu = nullptr;
    bool m_settingRow = false;
};

} // namespace velmora::roster
