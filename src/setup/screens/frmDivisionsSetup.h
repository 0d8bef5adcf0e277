#pragma once

#include "setup/screens/CodeListScreen.h"

class QPushButton;

namespace velmora::setup {

// The Divisions screen: the meet's divisions in a grid. Add, a click on a name edits, a click
// on a code deletes, a click on a heading sorts; with birth-date ranges it also shows ages,
// date codes, birth dates and maximum entries and offers the two youth presets. Every change is
// stored at once; Close reloads the division cache.
class frmDivisionsSetup : public CodeListScreen {
    Q_OBJECT
public:
    frmDivisionsSetup(database::MeetSession& session, ui::Forms& forms, const bool& enterMovesField,
                      QWidget* parent = nullptr);

    // Opens the screen afresh and shows it modally.
    int showDivisions();

public slots:
    void cmdAdd_Click() override;
    void cmdYouth_Click();
    void cmdYouthAAU_Click();

private:
    bool ranges() const;
    int openingWidthTwips() const override;
    QString helpText() const override;
    void beforeFill() override;
    int fillRows() override;
    void configGrid() override;
    void editRow(int row) override;
    bool deleteStored(int number) override;
    bool asksForBlankCode() const override { return false; }
    void reloadCache() override;
    void placeButtons() override;
    void applyPreset(bool usatf);

    QPushButton* m_youth = nullptr;
    QPushButton* m_youthAau = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace velmora::setup
