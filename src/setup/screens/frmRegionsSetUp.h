#pragma once

#include "setup/screens/CodeListScreen.h"

namespace velmora::setup {

// The Regions screen: the meet's regions in a grid, with the three minimum team sizes in a
// masters meet. Add, a click on a name edits, a click on a code deletes, a click on a heading
// sorts. Every change is stored at once; Close reloads the region cache.
class frmRegionsSetUp : public CodeListScreen {
    Q_OBJECT
public:
    frmRegionsSetUp(database::MeetSession& session, ui::Forms& forms, const bool& enterMovesField,
                    QWidget* parent = nullptr);

    int showRegions();

public slots:
    void cmdAdd_Click() override;

private:
    bool masters() const;
    int openingWidthTwips() const override;
    QString helpText() const override;
    int fillRows() override;
    void configGrid() override;
    void editRow(int row) override;
    bool deleteStored(int number) override;
    void reloadCache() override;
};

} // namespace velmora::setup
