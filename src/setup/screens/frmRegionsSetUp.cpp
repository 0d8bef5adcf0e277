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
    : QDialog(parent), m_session(session), m_forms(forms), m_enterMovesField(enterMovesField)
{
    setObjectName(QStringLiteral("frmRegionsSetUp"));
    setWindowTitle(QStringLiteral("Regions"));
    setModal(true);
    RegionsArray.redim(1, 1, 0, Col::Last);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_model = new GridArrayModel(RegionsArray, this);
    m_grid = makeCodeListGrid(this, QStringLiteral("TDBGridRegions"), m_model);
    // A click acts; moving the current cell with the keyboard does not.
    connect(m_grid, &QTableView::clicked, this, &frmRegionsSetUp::cellClicked);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &frmRegionsSetUp::headingClicked);
    layout->addWidget(m_grid, 1);

    m_help = addHelpPanel(this, layout, 1450);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("vsBottBott"));
    bar->setFixedHeight(twipsToPixels(480));
    m_add = new QPushButton(QStringLiteral("&Add"), bar);
    m_add->setObjectName(QStringLiteral("cmdOk"));
    m_add->setAutoDefault(false);
    connect(m_add, &QPushButton::clicked, this, &frmRegionsSetUp::cmdAdd_Click);
    auto* close = new QPushButton(QStringLiteral("&Close"), bar);
    close->setObjectName(QStringLiteral("cmdCancel"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &frmRegionsSetUp::cmdClose_Click);
    layout->addWidget(bar);
}

bool frmRegionsSetUp::masters() const
{
    return m_session.MeetSettings().Meet_class == 6;
}

int frmRegionsSetUp::showRegions()
{
    Form_Load();
    return exec();
}

void frmRegionsSetUp::Form_Load()
{
    resize(twipsToPixels(masters() ? 7250 : 4200), twipsToPixels(6050));
    common::PositionForm(this, 0.3, 0.3);
    m_help->setText(RegionsHelpText(masters()).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    SortColumn = Col::NumberKey;
    FillRegionsGrid();
    ConfigRegions();
    widenToColumns(this, m_grid);
    common::LayoutOkCancel(this);
}

void frmRegionsSetUp::FillRegionsGrid()
{
    try {
        const ui::Hourglass hourglass;
        m_highest = setup::FillRegionsGrid(m_session.MeetDatabase(), RegionsArray, SortColumn);
    } catch (const errors::Error& e) {
        reportStepError(m_session.prompt(), QStringLiteral("FillRegionsGrid"), e);
    }
    m_model->reload();
}

void frmRegionsSetUp::ConfigRegions()
{
    QStringList headings{QStringLiteral("Reg#"), QStringLiteral("Code"), QStringLiteral("Region Name"),
                         QString(), QString(), QString(), QStringLiteral("Female Size"), QStringLiteral("Male Size"),
                         QStringLiteral("Combined Size")};
    m_model->setHeadings(headings);
    m_model->setAlignment(Col::Code, Qt::AlignCenter);
    for (int c : {int(Col::FemSize), int(Col::MaleSize), int(Col::CombSize)})
        m_model->setAlignment(c, Qt::AlignCenter);
    m_model->reload();
    const int widths[] = {600, 600, 1800};
    for (int c = Col::Number; c <= Col::Name; ++c)
        setColumnWidthTwips(m_grid, c, widths[c]);
    for (int c = Col::NumberKey; c <= Col::Last; ++c) {
        const bool size = c >= Col::FemSize;
        m_grid->setColumnHidden(c, !(size && masters()));
        if (size)
            setColumnWidthTwips(m_grid, c, 1200);
    }
}

void frmRegionsSetUp::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    common::LayoutOkCancel(this);
}

void frmRegionsSetUp::headingClicked(int section)
{
    if (section > Col::Name)
        return;
    SortColumn = Col::NumberKey + section;
    common::XArraySort().Sort(RegionsArray, SortColumn);
    m_model->reload();
}

void frmRegionsSetUp::restoreColumn(int row)
{
    m_grid->setCurrentIndex(m_model->index(std::max(0, row - RegionsArray.firstRow()), 0));
}

void frmRegionsSetUp::cellClicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const int row = m_model->arrayRow(index.row());
    if (index.column() == Col::Name)
        editRegion(row);
    else if (index.column() == Col::Code)
        deleteRegion(row);
}

void frmRegionsSetUp::cmdAdd_Click()
{
    frmRegAddEdit& dialog = m_forms.get<frmRegAddEdit>(m_session.MeetSettings(), m_enterMovesField, m_session.prompt());
    const int number = m_highest + 1;
    dialog.RegNo = number;
    dialog.RegCode.clear();
    dialog.RegName.clear();
    dialog.FemSize = 0;
    dialog.MaleSize = 0;
    dialog.CombSize = 0;
    dialog.RegionArray = &RegionsArray;
    dialog.CurRow = RegionsArray.rowCount() + 1;
    dialog.showDialog();
    if (!dialog.Accept)
        return;
    try {
        AddRegion(m_session.MeetDatabase(), number,
                  {dialog.NewRegCode, dialog.NewRegName, dialog.NewFemSize, dialog.NewMaleSize, dialog.NewCombSize});
    } catch (const errors::Error& e) {
        reportStepError(m_session.prompt(), QStringLiteral("Add region"), e);
    }
    FillRegionsGrid();
}

void frmRegionsSetUp::editRegion(int row)
{
    frmRegAddEdit& dialog = m_forms.get<frmRegAddEdit>(m_session.MeetSettings(), m_enterMovesField, m_session.prompt());
    const int number = RegionsArray.text(row, Col::Number).toInt();
    dialog.RegNo = number;
    dialog.RegCode = RegionsArray.text(row, Col::Code);
    dialog.RegName = RegionsArray.text(row, Col::Name);
    dialog.FemSize = RegionsArray.text(row, Col::FemSize).toInt();
    dialog.MaleSize = RegionsArray.text(row, Col::MaleSize).toInt();
    dialog.CombSize = RegionsArray.text(row, Col::CombSize).toInt();
    dialog.RegionArray = &RegionsArray;
    dialog.CurRow = row;
    dialog.showDialog();
    if (dialog.Accept) {
        const RegionValues values{dialog.NewRegCode, dialog.NewRegName, dialog.NewFemSize, dialog.NewMaleSize,
                                  dialog.NewCombSize};
        const QString code = values.code.trimmed().toUpper();
        const QString name = values.name.trimmed();
        RegionsArray.set(row, Col::Code, code);
        RegionsArray.set(row, Col::CodeKey, DivisionCodeKey(code, number));
        RegionsArray.set(row, Col::Name, name);
        RegionsArray.set(row, Col::NameKey, DivisionNameKey(name, code, number));
        RegionsArray.set(row, Col::FemSize, QString::number(values.femSize));
        RegionsArray.set(row, Col::MaleSize, QString::number(values.maleSize));
        RegionsArray.set(row, Col::CombSize, QString::number(values.combSize));
        try {
            StoreRegionEdit(m_session.MeetDatabase(), number, values);
        } catch (const errors::Error& e) {
            reportStepError(m_session.prompt(), QStringLiteral("Edit region"), e);
            FillRegionsGrid();
        }
        common::XArraySort().Sort(RegionsArray, SortColumn);
        m_model->reload();
    }
    restoreColumn(row);
}

void frmRegionsSetUp::deleteRegion(int row)
{
    const QString code = RegionsArray.text(row, Col::Code);
    if (m_session.prompt().yesNo(QStringLiteral("Delete Code ") + code + QStringLiteral(" ?")) == ui::Answer::Yes) {
        try {
            if (DeleteRegion(m_session.MeetDatabase(), RegionsArray.text(row, Col::Number).toInt())) {
                m_add->setFocus();
                FillRegionsGrid();
                m_grid->setCurrentIndex(m_model->index(0, 0));
                return;
            }
        } catch (const errors::Error& e) {
            reportStepError(m_session.prompt(), QStringLiteral("Delete region"), e);
        }
    }
    restoreColumn(row);
}

void frmRegionsSetUp::cmdClose_Click()
{
    reject();
}

void frmRegionsSetUp::reject()
{
    try {
        database::LoadRegionCache(m_session);
    } catch (const errors::Error& e) {
        reportStepError(m_session.prompt(), QStringLiteral("LoadRegionCache"), e);
    }
    QDialog::reject();
}

} // namespace velmora::setup
