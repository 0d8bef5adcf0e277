#pragma once

#include "common/GridArray.h"
#include "crosscountry/screens/CrossCountryLinks.h"

#include <QDialog>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QTableView;

namespace velmora::setup {
class GridArrayModel;
}

namespace velmora::crosscountry {

class frmCCRanks;
class frmCCTime;

// "Cross Country / Road Race Module": the races the run screen hands in, four options and the
// commands that act on the race of the grid's current row. The caller sets EventArray (rows
// from 1: number and letter, round, name, Event_ptr), shows it with showModule() and reads
// WasChanged afterwards.
class frmCCmodule : public QDialog {
    Q_OBJECT
public:
    explicit frmCCmodule(CrossCountryLinks links, QWidget* parent = nullptr);
    ~frmCCmodule() override;

    common::GridArray EventArray;
    bool WasChanged = false;
    bool FlatHtml = false;
    bool ScoresOnly = false;
    QStringList ModuleOptions;
    qint32 SelectedEventPtr = 0;
    QString SelectedEventTitle;

    void showModule();

    // The menu commands.
    void mnuClose_Click();
    void mnuRanks_Click();
    void mnuTimes_Click();
    void mnuSelectTimes_Click();
    void mnuMatch_Click();
    void mnuMergeChutes_Click();
    void mnuDownload_Click();
    void mnuUpdate_Click();
    void mnuAthlete_Click();
    void mnuList_Click();
    void mnuListandScore_Click();

    // Made before the rank window is shown, with its properties set (for tests to look at).
    std::function<void(frmCCRanks&)> beforeRanksShown;
    std::function<void(frmCCTime&)> beforeTimesShown;
    // Told each property the dual listing sets on the time window, in the order it sets them.
    std::function<void(const QString& property, const QVariant& value)> recordTimeInput;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load();
    void LayoutEventGrid();
    // Reads the race of the grid's current row; the name alone in `eventName`.
    void takeRace(QString* eventName = nullptr);
    void boxClicked(int index, bool checked);
    bool multipleChutes() const;
    void showTimes(bool selectTimes, bool multiple, bool match, bool merge);

    CrossCountryLinks m_links;
    QTableView* m_grid = nullptr;
    QLabel* m_updated = nullptr;
    QLabel* m_top = nullptr; // vsTop
    setup::GridArrayModel* m_model = nullptr;
    std::array<QCheckBox*, 4> m_boxes{};
    bool m_firstActivation = true;
};

} // namespace velmora::crosscountry
