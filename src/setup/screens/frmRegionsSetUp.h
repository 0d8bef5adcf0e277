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

// The Regions screen: the meet's regions in a grid, with the three minimum team sizes in a
// masters meet. Add, a click on a name edits, a click on a code deletes, a click on a heading
// sorts. Every change is stored at once; Close reloads the region cache.
class frmRegionsSetUp : public QDialog {
    Q_OBJECT
public:
    frmRegionsSetUp(database::MeetSession& session, ui::Forms& forms, const bool& enterMovesField,
                    QWidget* parent = nullptr);

    int showRegions();
    // The opening steps: size, place, help text, a fresh fill sorted by number.
    void Form_Load();

    common::GridArray RegionsArray;
    int SortColumn = 3;

    void FillRegionsGrid();
    void ConfigRegions();

public slots:
    void cmdAdd_Click();
    void cmdClose_Click();
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool masters() const;
    void cellClicked(const QModelIndex& index);
    void headingClicked(int section);
    void editRegion(int row);
    void deleteRegion(int row);
    void restoreColumn(int row);

    database::MeetSession& m_session;
    ui::Forms& m_forms;
    const bool& m_enterMovesField;
    GridArrayModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QLabel* m_help = nullptr;
    QPushButton* m_add = nullptr;
    int m_highest = 0;
};

} // namespace velmora::setup
