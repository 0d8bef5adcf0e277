#pragma once

#include "common/GridArray.h"

#include <QDialog>

class QLabel;
class QModelIndex;
class QPushButton;
class QTableView;

namespace velmora::database {
class MeetSession;
}

namespace velmora::ui {
class Forms;
}

namespace velmora::setup {

class GridArrayModel;

// The Divisions screen: the meet's divisions in a grid. Add, a click on a name edits, a click
// on a code deletes, a click on a heading sorts; with birth-date ranges it also shows ages,
// date codes, birth dates and maximum entries and offers the two youth presets. Every change is
// stored at once; Close reloads the division cache.
class frmDivisionsSetup : public QDialog {
    Q_OBJECT
public:
    frmDivisionsSetup(database::MeetSession& session, ui::Forms& forms, const bool& enterMovesField,
                      QWidget* parent = nullptr);

    // Opens the screen afresh and shows it modally.
    int showDivisions();
    // The opening steps: size, place, help text, a fresh fill sorted by number.
    void Form_Load();

    common::GridArray DivisionsArray;
    int SortColumn = 7;

    void FillDivisionsGrid();
    void ConfigDivisions();

public slots:
    void cmdAdd_Click();
    void cmdYouth_Click();
    void cmdYouthAAU_Click();
    void cmdClose_Click();
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool ranges() const;
    void cellClicked(const QModelIndex& index);
    void headingClicked(int section);
    void editDivision(int row);
    void deleteDivision(int row);
    void applyPreset(bool usatf);
    void placeButtons();
    void restoreColumn(int row);

    database::MeetSession& m_session;
    ui::Forms& m_forms;
    const bool& m_enterMovesField;
    GridArrayModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QLabel* m_help = nullptr;
    QWidget* m_bar = nullptr;
    QPushButton* m_youth = nullptr;
    QPushButton* m_youthAau = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_close = nullptr;
    int m_highest = 0;
};

} // namespace velmora::setup
