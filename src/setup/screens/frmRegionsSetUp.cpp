/*
 * Lists a meet's regions in a grid and carries each add, edit and delete through to the meet
 * database. The CodeListScreen base is given its behaviour through the overrides here, and the
 * rows shown live in m_rows. Add and edit both load the inputs of a frmRegAddEdit dialog and give
 * it a store callback, which writes while the dialog is still open and is cleared once it has
 * closed. After an add the grid is refilled; after an edit the row is patched in m_rows and the
 * list sorted again.
 */
#include "setup/screens/frmRegionsSetUp.h"

#include "common/XArraySort.h"
#include "common/screens/ScreenHelpers.h"
#include "database/MeetSession.h"
#include "database/session/DivisionCache.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/FormRegistry.h"
#include "platform/ui/screens/Hourglass.h"
#include "setup/Divisions.h"
#include "setup/Regions.h"
#include "setup/screens/CodeListScreen.h"
#include "setup/screens/GridArrayModel.h"
#include "setup/screens/frmRegAddEdit.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::setup {

namespace Col = RegionColumn;
using ui::twipsToPixels;

frmRegionsSetUp::frmRegionsSetUp(database::MeetSession& session, ui::Forms& forms, const bool& enterMovesField,
                                 QWidget* parent)
    : CodeListScreen(session, forms, enterMovesField,
                     {QStringLiteral("frmRegionsSetUp"), QStringLiteral("Regions"), QStringLiteral("TDBGridRegions"),
                      QStringLiteral("region"), QStringLiteral("FillRegionsGrid"), QStringLiteral("LoadRegionCache"),
                      Col::Last, Col::NumberKey, 1450},
                     parent)
{
    m_add = addBarButton("cmdOk", QStringLiteral("&Add"), &frmRegionsSetUp::cmdAdd_Click);
    addBarButton("cmdCancel", QStringLiteral("&Close"), &frmRegionsSetUp::cmdClose_Click);
}

bool frmRegionsSetUp::masters() const
{
    // The same test as in frmRegAddEdit; the two must agree, or the grid's size columns and the
    // dialog's size boxes would appear in different meets.
    return m_session.MeetSettings().Meet_class == 6;
}

int frmRegionsSetUp::showRegions()
{
    Form_Load();
    return exec();
}

int frmRegionsSetUp::openingWidthTwips() const
{
    return masters() ? 7250 : 4200;
}

QString frmRegionsSetUp::helpText() const
{
    return RegionsHelpText(masters());
}

int frmRegionsSetUp::fillRows()
{
    return setup::FillRegionsGrid(m_session.MeetDatabase(), m_rows, SortColumn);
}

void frmRegionsSetUp::configGrid()
{
    // Headings go by column position. The three empty ones stand for the columns between the name
    // and the sizes, which stay hidden in every meet.
    QStringList headings{QStringLiteral("Reg#"), QStringLiteral("Code"), QStringLiteral("Region Name"),
                         QString(), QString(), QString(), QStringLiteral("Female Size"), QStringLiteral("Male Size"),
                         QStringLiteral("Combined Size")};
    m_model->setHeadings(headings);
    m_model->setAlignment(Col::Code, Qt::AlignCenter);
    for (int c : {int(Col::FemSize), int(Col::MaleSize), int(Col::CombSize)})
        m_model->setAlignment(c, Qt::AlignCenter);
    m_model->reload();
    const int widths[] = {600, 600, 1800};
    // The column number is also the index into widths, so Number to Name must stay within 0 to 2.
    for (int c = Col::Number; c <= Col::Name; ++c)
        setColumnWidthTwips(m_grid, c, widths[c]);
    for (int c = Col::NumberKey; c <= Col::Last; ++c) {
        const bool size = c >= Col::FemSize;
        // A size column is visible only in a masters meet; the key columns before FemSize fail the
        // size test and are hidden either way.
        m_grid->setColumnHidden(c, !(size && masters()));
        if (size)
            setColumnWidthTwips(m_grid, c, 1200);
    }
}

void frmRegionsSetUp::cmdAdd_Click()
{
    frmRegAddEdit& dialog = m_forms.get<frmRegAddEdit>(m_session.MeetSettings(), m_enterMovesField, m_session.prompt());
    // The number the caption shows; the write takes the highest stored plus 1 as it stores, so a
    // number another computer took meanwhile goes to the next, which the refilled list shows.
    dialog.RegNo = m_highest + 1;
    dialog.RegCode.clear();
    dialog.RegName.clear();
    dialog.FemSize = 0;
    dialog.MaleSize = 0;
    dialog.CombSize = 0;
    dialog.RegionArray = &m_rows;
    // With 5 rows CurRow becomes 6, a row that does not exist, since a new region has no row of
    // its own yet.
    dialog.CurRow = m_rows.rowCount() + 1;
    // Stored by the dialog's OK while it is open: a refused write leaves it open as typed.
    bool added = false;
    // The callback holds references to locals of this method, so it must be cleared before the
    // method returns.
    dialog.store = [this, &dialog, &added] {
        try {
            AddRegion(m_session.MeetDatabase(),
                      {dialog.NewRegCode, dialog.NewRegName, dialog.NewFemSize, dialog.NewMaleSize, dialog.NewCombSize});
        } catch (const errors::Error& e) {
            reportStepError(m_session.prompt(), QStringLiteral("Add region"), e);
            return false;
        }
        added = true;
        return true;
    };
    dialog.showDialog();
    dialog.store = {};
    if (added)
        fillGrid();
}

void frmRegionsSetUp::editRow(int row)
{
    frmRegAddEdit& dialog = m_forms.get<frmRegAddEdit>(m_session.MeetSettings(), m_enterMovesField, m_session.prompt());
    // The write goes by region number, not by grid row, so the sort order has no bearing on which
    // region is changed.
    const int number = m_rows.text(row, Col::Number).toInt();
    dialog.RegNo = number;
    dialog.RegCode = m_rows.text(row, Col::Code);
    dialog.RegName = m_rows.text(row, Col::Name);
    dialog.FemSize = m_rows.text(row, Col::FemSize).toInt();
    dialog.MaleSize = m_rows.text(row, Col::MaleSize).toInt();
    dialog.CombSize = m_rows.text(row, Col::CombSize).toInt();
    dialog.RegionArray = &m_rows;
    dialog.CurRow = row;
    // Stored by the dialog's OK while it is open: a refused write leaves it open as typed.
    bool edited = false;
    dialog.store = [this, &dialog, &edited, row, number] {
        const RegionValues values{dialog.NewRegCode, dialog.NewRegName, dialog.NewFemSize, dialog.NewMaleSize,
                                  dialog.NewCombSize};
        try {
            // The write comes first: if it throws, m_rows is left alone and the grid keeps showing
            // the old values.
            StoreRegionEdit(m_session.MeetDatabase(), number, values);
        } catch (const errors::Error& e) {
            reportStepError(m_session.prompt(), QStringLiteral("Edit region"), e);
            return false;
        }
        // The dialog upper-cases the code but does not trim it, so a typed " ab" is put in the
        // grid as "AB" here.
        setCodeAndName(row, number, values.code.trimmed().toUpper(), values.name.trimmed());
        m_rows.set(row, Col::FemSize, QString::number(values.femSize));
        m_rows.set(row, Col::MaleSize, QString::number(values.maleSize));
        m_rows.set(row, Col::CombSize, QString::number(values.combSize));
        edited = true;
        return true;
    };
    dialog.showDialog();
    dialog.store = {};
    // Sorting waits until the dialog has closed, because the callback addresses the row by its
    // index and a sort could move it.
    if (edited)
        sortAgain();
    restoreColumn(row);
}

bool frmRegionsSetUp::deleteStored(int number)
{
    return DeleteRegion(m_session.MeetDatabase(), number);
}

void frmRegionsSetUp::reloadCache()
{
    database::LoadRegionCache(m_session);
}

} // namespace velmora::setup
