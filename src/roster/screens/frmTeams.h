#pragma once

#include "roster/TeamList.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QList>

class QPushButton;
class QTableView;

namespace velmora::database {
class MeetSession;
}

namespace velmora::roster {

struct TeamScreens;

// The teams of the list as the grid shows them: 29 columns, four of them computed.
class TeamGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TeamGridModel(const TeamList& list, const database::MeetSession& session, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // The heading shown in yellow (-1: none).
    void setMarkedHeading(int column);
    int markedHeading() const { return m_marked; }
    void reload();

private:
    const TeamList& m_list;
    const database::MeetSession& m_session;
    int m_marked = -1;
};

// The team list: every team of the open meet in a grid, sorted eleven ways, found by first
// letter, added, edited and deleted. A new window for each opening, ordered by name.
class frmTeams : public QDialog {
    Q_OBJECT
public:
    explicit frmTeams(TeamScreens& screens, QWidget* parent = nullptr);

    TeamList& list() { return m_list; }
    int SortIndex = 0;
    qint64 RememberedTeamNo = 0;
    bool SmallScreen = false;
    bool FirstActivation = true;

    void SetHeaderColor(int sortIndex);
    void Form_Activate();

public slots:
    void cmdSort_Click(int index);
    void cmdAlphaTeam_Click(int index);
    void cmdAddTeam_Click();
    void cmdEditTeam_Click();
    void cmdDelTeam_Click();
    void cmdCoaches_Click();
    void cmdPrintTeam_Click();
    void cmdClose_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RememberCurrentTeam();
    void RefreshTeamRecordset();
    void GoToTeam(int sortIndex);
    void ConfigTeamGrid();
    void showCurrentRow();
    void paintSortButtons(int index);
    void openOther(const QString& screen);

    TeamScreens& m_screens;
    TeamList m_list;
    TeamGridModel* m_model = nullptr;
    QTableView* m_left = nullptr; // name and abbreviation, never scrolled sideways
    QTableView* m_grid = nullptr; // everything else
    QList<QPushButton*> m_sortButtons;
    QPushButton* m_editTeam = nullptr;
    QPushButton* m_addTeam = nullptr;
    QPushButton* m_delTeam = nullptr;
    bool m_syncing = false;
};

} // namespace velmora::roster
