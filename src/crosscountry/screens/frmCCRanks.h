#pragma once

#include "common/StoredElsewhere.h"
#include "crosscountry/ChuteRanks.h"
#include "crosscountry/screens/CrossCountryLinks.h"

#include <QDialog>

#include <functional>

class QModelIndex;
class QPushButton;
class QTableView;

namespace velmora::ui {
class CellAnswer;
}

namespace velmora::crosscountry {

class RankGridDelegate;
class RankGridModel;

// "Enter Ranks - " and the race: the finish order of one chute, typed as competitor numbers
// into the grid or read by a bar-code reader, stored in CCrank by Save. The caller sets
// EventPtr, EventName and MultipleChutes and shows it with showRanks().
class frmCCRanks : public QDialog {
    Q_OBJECT
public:
    explicit frmCCRanks(CrossCountryLinks links, QWidget* parent = nullptr);
    ~frmCCRanks() override;

    qint32 EventPtr = 0;
    QString EventName;
    bool MultipleChutes = false;

    // Loads the chute of CurrentChute and shows the window modally.
    void showRanks();

    ChuteRanks& ranks() { return m_ranks; }
    bool FirstActivation = true;

    // The buttons.
    void cmdChuteNumber_Click();
    void cmdSave_Click();
    void cmdInsert_Click();
    void cmdDelete_Click();
    void cmdIncrease_Click();
    void cmdRevers_Click();
    void cmdReadBarCodes_Click();
    void cmdList_Click();
    void cmdClose_Click();
    // The grid's action once a cell has closed: 2 moves on after an edit (a refused rank is said
    // inside the key that ended it).
    void TDBGridRanks_PostEvent(int message);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void Form_Load();
    void Form_Activate();
    void ConfigRanks();
    // What a Rank or Comp# cell was left with comes to, for the grid's cell editor.
    ui::CellAnswer update(const QModelIndex& cell, const QString& typed);
    void keyDown(int key, Qt::KeyboardModifiers modifiers);
    // Runs a command; a failure is told once and leaves the window as it is.
    bool guarded(const std::function<void()>& command);
    // Saves the list; false when the save failed or was refused (the list stays as it is).
    bool save();
    // Yes saves (false when the save failed), No goes on; false for Cancel.
    bool saveIfChanged();
    // A closing way: true when the window may close.
    bool mayClose();
    void endEditing();
    // Insert and Delete: the change at the grid's current row.
    void atCurrentRow(const std::function<void(int row)>& change);
    void teamColumnCurrent(int row);
    int firstVisibleRow() const;
    int visibleRows() const;
    void scrollTo(int firstRow);

    CrossCountryLinks m_links;
    ChuteRanks m_ranks;
    // The list as it showed before a save's message, while keys typed on past it go on.
    common::TypedBeforeReload<common::GridArray> m_typedBefore;
    QTableView* m_grid = nullptr;
    RankGridModel* m_model = nullptr;
    RankGridDelegate* m_delegate = nullptr;
    QPushButton* m_chuteButton = nullptr;
    bool m_forward = false;
    bool m_back = false;
};

} // namespace velmora::crosscountry
