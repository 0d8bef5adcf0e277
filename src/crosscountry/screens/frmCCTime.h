#pragma once

#include "common/GridArray.h"
#include "common/StoredElsewhere.h"
#include "crosscountry/ChuteTimes.h"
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

// "Select Download File": the download files offered (FileArray rows from 1: name, date and
// time, key); NameOfFile is the name picked, a single blank when the official cancels.
class frmCCReadFile : public QDialog {
    Q_OBJECT
public:
    explicit frmCCReadFile(QWidget* parent = nullptr);
    common::GridArray FileArray;
    QString NameOfFile = QStringLiteral(" ");
    void showChooser();

private:
    void take();
    QTableView* m_grid = nullptr;
};

// "Enter Times - " and the race: the finish times of one chute, the select times, a chute's
// ranks matched with its times, or all chutes merged, by the properties the caller sets before
// showTimes(): EventPtr, EventName, SelectTimes, MultipleChutes, MatchRanksTimes, MergeChutes,
// FromDual.
class frmCCTime : public QDialog {
    Q_OBJECT
public:
    explicit frmCCTime(CrossCountryLinks links, QWidget* parent = nullptr);
    ~frmCCTime() override;

    qint32 EventPtr = 0;
    QString EventName;
    bool SelectTimes = false;
    bool MultipleChutes = false;
    bool MatchRanksTimes = false;
    bool MergeChutes = false;
    // The dual listing: the list can only be left by saving it.
    bool FromDual = false;

    // Loads the list on the first activation and shows the window modally.
    void showTimes();
    ChuteTimes& times() { return m_times; }

    // The buttons.
    void cmdChuteNumber_Click();
    void cmdReadTimes_Click();
    void cmdList_Click();
    void cmdIncrease_Click();
    void cmdDelete_Click();
    void cmdInsert_Click();
    void cmdSave_Click();
    void cmdClose_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void Form_Load();
    void Form_Activate();
    void ConfigRanks();
    // What a Time or Comp# cell was left with comes to, for the grid's cell editor.
    ui::CellAnswer update(const QModelIndex& cell, const QString& typed);
    // Runs a command; a failure is told once and leaves the window as it is.
    bool guarded(const std::function<void()>& command);
    // Saves; false when the save failed (told) and the list stays as typed.
    bool save();
    bool mayClose();
    void endEditing();
    int currentRow() const;
    void toCell(int row, int column);

    CrossCountryLinks m_links;
    ChuteTimes m_times;
    // The list as it showed before a save's message, while keys typed on past it go on.
    common::TypedBeforeReload<common::GridArray> m_typedBefore;
    QTableView* m_grid = nullptr;
    RankGridModel* m_model = nullptr;
    RankGridDelegate* m_delegate = nullptr;
    QPushButton* m_chuteButton = nullptr;
    QPushButton* m_readButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QPushButton* m_insertButton = nullptr;
    bool m_firstActivation = true;
    bool m_closing = false;
    // The last key that ended a cell was Enter.
    bool m_enterEnded = false;
};

} // namespace velmora::crosscountry
