#include "setup/screens/frmDivisionsSetup.h"

#include "common/XArraySort.h"
#include "common/screens/ScreenHelpers.h"
#include "database/MeetSession.h"
#include "database/session/DivisionCache.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/FormRegistry.h"
#include "platform/ui/screens/Hourglass.h"
#include "reports/ReportParameters.h"
#include "setup/Divisions.h"
#include "setup/screens/CodeListScreen.h"
#include "setup/screens/GridArrayModel.h"
#include "setup/screens/frmDivAddEdit.h"
#include "setup/screens/frmDivDateEdit.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::setup {

namespace Col = DivisionColumn;
using ui::twipsToPixels;

frmDivisionsSetup::frmDivisionsSetup(database::MeetSession& session, ui::Forms& forms, const bool& enterMovesField,
                                     QWidget* parent)
    : QDialog(parent), m_session(session), m_forms(forms), m_enterMovesField(enterMovesField)
{
    setObjectName(QStringLiteral("frmDivisionsSetup"));
    setWindowTitle(QStringLiteral("Divisions"));
    setModal(true);
    DivisionsArray.redim(1, 1, 0, Col::Last);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_model = new GridArrayModel(DivisionsArray, this);
    m_grid = makeCodeListGrid(this, QStringLiteral("TDBGridDivisions"), m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    // A click acts; moving the current cell with the keyboard does not.
    connect(m_grid, &QTableView::clicked, this, &frmDivisionsSetup::cellClicked);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &frmDivisionsSetup::headingClicked);
    layout->addWidget(m_grid, 1);

    m_help = addHelpPanel(this, layout, 1800);

    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("vsBottBott"));
    m_bar->setFixedHeight(twipsToPixels(480));
    auto button = [this](const char* name, const char* caption, void (frmDivisionsSetup::*slot)()) {
        auto* b = new QPushButton(QString::fromUtf8(caption), m_bar);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    m_youth = button("cmdYouth", "&Youth USATF", &frmDivisionsSetup::cmdYouth_Click);
    // Alt+A belongs to Add; the AAU preset takes Alt+U.
    m_youthAau = button("cmdYouthAAU", "Youth AA&U", &frmDivisionsSetup::cmdYouthAAU_Click);
    m_add = button("cmdOk", "&Add", &frmDivisionsSetup::cmdAdd_Click);
    m_close = button("cmdCancel", "&Close", &frmDivisionsSetup::cmdClose_Click);
    layout->addWidget(m_bar);
}

bool frmDivisionsSetup::ranges() const
{
    return m_session.MeetSettings().usedivision_birthdateranges;
}

int frmDivisionsSetup::showDivisions()
{
    Form_Load();
    return exec();
}

void frmDivisionsSetup::Form_Load()
{
    // Each opening starts afresh, sorted by number.
    resize(twipsToPixels(ranges() ? 8500 : 4200), twipsToPixels(6050));
    common::PositionForm(this, 0.3, 0.3);
    m_help->setText(DivisionsHelpText().replace(QLatin1Char('\r'), QLatin1Char('\n')));
    SortColumn = Col::NumberKey;
    m_youth->setVisible(ranges());
    m_youthAau->setVisible(ranges());
    FillDivisionsGrid();
    ConfigDivisions();
    widenToColumns(this, m_grid);
    placeButtons();
}

void frmDivisionsSetup::FillDivisionsGrid()
{
    try {
        const ui::Hourglass hourglass;
        m_highest = setup::FillDivisionsGrid(m_session.MeetDatabase(), DivisionsArray, SortColumn,
                                             m_session.services().formats());
    } catch (const errors::Error& e) {
        reportStepError(m_session.prompt(), QStringLiteral("FillDivisionsGrid"), e);
    }
    m_model->reload();
}

void frmDivisionsSetup::ConfigDivisions()
{
    m_model->setHeadings({QStringLiteral("Div#"), QStringLiteral("Code"), QStringLiteral("Division Name"),
                          QStringLiteral("Range"), QStringLiteral("Calc"), QStringLiteral("Birthdate Range"),
                          QStringLiteral("Entry Max")});
    for (int c : {int(Col::Code), int(Col::Range), int(Col::Calc), int(Col::BirthDates), int(Col::MaxEntries)})
        m_model->setAlignment(c, Qt::AlignCenter);
    m_model->setAlignment(Col::Name, Qt::AlignLeft | Qt::AlignVCenter);
    m_model->reload();
    const int widths[] = {500, 600, 2200, 800, 600, 2400, 800};
    for (int c = 0; c <= Col::Last; ++c) {
        const bool hidden = c >= Col::NumberKey || (c >= Col::Range && !ranges());
        m_grid->setColumnHidden(c, hidden);
        if (c < Col::NumberKey)
            setColumnWidthTwips(m_grid, c, widths[c]);
    }
}

void frmDivisionsSetup::placeButtons()
{
    if (!ranges()) {
        common::LayoutOkCancel(this);
        return;
    }
    // The four buttons side by side, centred in the bar.
    const QList<QPushButton*> buttons{m_youth, m_youthAau, m_add, m_close};
    int total = 0;
    for (QPushButton* b : buttons) {
        b->setFixedSize(std::max(twipsToPixels(1400), b->sizeHint().width()), twipsToPixels(360));
        total += b->width();
    }
    int left = (m_bar->width() - total) / 2;
    for (QPushButton* b : buttons) {
        b->move(left, twipsToPixels(60));
        left += b->width();
    }
}

void frmDivisionsSetup::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    placeButtons();
}

void frmDivisionsSetup::headingClicked(int section)
{
    if (section > Col::Name)
        return;
    SortColumn = Col::NumberKey + section;
    common::XArraySort().Sort(DivisionsArray, SortColumn);
    m_model->reload();
}

void frmDivisionsSetup::restoreColumn(int row)
{
    // A further click on the same cell is again a change of cell.
    m_grid->setCurrentIndex(m_model->index(std::max(0, row - DivisionsArray.firstRow()), 0));
}

void frmDivisionsSetup::cellClicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const int row = m_model->arrayRow(index.row());
    if (index.column() == Col::Name)
        editDivision(row);
    else if (index.column() == Col::Code)
        deleteDivision(row);
}

void frmDivisionsSetup::cmdAdd_Click()
{
    frmDivAddEdit& dialog = m_forms.get<frmDivAddEdit>(m_session.MeetSettings(), m_enterMovesField, m_session.prompt());
    const int number = m_highest + 1;
    dialog.DivNo = number;
    dialog.DivCode.clear();
    dialog.DivName.clear();
    dialog.DivisionArray = &DivisionsArray;
    dialog.LowAge = 0;
    dialog.HighAge = 109;
    dialog.LowCalc = QStringLiteral("Y");
    dialog.HighCalc = QStringLiteral("Y");
    dialog.MaxEntries = 0;
    dialog.CurRow = DivisionsArray.rowCount() + 1;
    dialog.showDialog();
    if (!dialog.Accept)
        return;
    try {
        AddDivision(m_session.MeetDatabase(), number,
                    {dialog.NewDivCode, dialog.NewDivName, dialog.NewLowAge, dialog.NewHighAge, dialog.NewLowCalc,
                     dialog.NewHighCalc, dialog.NewMaxEntries},
                    m_session.MeetSettings());
    } catch (const errors::Error& e) {
        reportStepError(m_session.prompt(), QStringLiteral("Add division"), e);
    }
    FillDivisionsGrid();
}

void frmDivisionsSetup::editDivision(int row)
{
    frmDivAddEdit& dialog = m_forms.get<frmDivAddEdit>(m_session.MeetSettings(), m_enterMovesField, m_session.prompt());
    const QString range = DivisionsArray.text(row, Col::Range);
    const QString calc = DivisionsArray.text(row, Col::Calc);
    const int number = DivisionsArray.text(row, Col::Number).toInt();
    dialog.DivNo = number;
    dialog.DivCode = DivisionsArray.text(row, Col::Code);
    dialog.DivName = DivisionsArray.text(row, Col::Name);
    dialog.LowAge = range.section(QLatin1Char('-'), 0, 0).toInt();
    dialog.HighAge = range.section(QLatin1Char('-'), 1, 1).toInt();
    dialog.LowCalc = calc.mid(0, 1);
    dialog.HighCalc = calc.mid(2, 1);
    dialog.MaxEntries = DivisionsArray.text(row, Col::MaxEntries).trimmed().toInt();
    dialog.DivisionArray = &DivisionsArray;
    dialog.CurRow = row;
    dialog.showDialog();
    if (dialog.Accept) {
        const DivisionValues values{dialog.NewDivCode, dialog.NewDivName, dialog.NewLowAge, dialog.NewHighAge,
                                    dialog.NewLowCalc, dialog.NewHighCalc, dialog.NewMaxEntries};
        const QString code = values.code.trimmed().toUpper();
        const QString name = values.name.trimmed();
        DivisionsArray.set(row, Col::Code, code);
        DivisionsArray.set(row, Col::CodeKey, DivisionCodeKey(code, number));
        DivisionsArray.set(row, Col::Name, name);
        DivisionsArray.set(row, Col::NameKey, DivisionNameKey(name, code, number));
        try {
            db::Database& meet = m_session.MeetDatabase();
            if (DivisionStored(meet, number)) {
                QDate begDate;
                QDate endDate;
                if (ranges()) {
                    const common::MeetSettingsRecord& settings = m_session.MeetSettings();
                    ComputeDivisionDates(values.lowCalc, values.highCalc, values.lowAge, values.highAge, begDate,
                                         endDate, settings.Meet_start, settings.Meet_end);
                    const common::SystemFormats& formats = m_session.services().formats();
                    if (values.highCalc == QLatin1String("L")
                        && m_session.prompt().yesNo(QStringLiteral("Change the high age date ")
                                                    + reports::ShortDateText(begDate, formats)
                                                    + QStringLiteral(" to a later date ?"))
                               == ui::Answer::Yes) {
                        frmDivDateEdit& dateDialog = m_forms.get<frmDivDateEdit>(formats, m_session.prompt());
                        dateDialog.DivDate = begDate;
                        dateDialog.DivMaxDate = endDate;
                        dateDialog.showDialog();
                        if (dateDialog.Accept)
                            begDate = dateDialog.NewDivDate;
                    }
                    DivisionsArray.set(row, Col::Range,
                                       QString::number(values.lowAge) + QLatin1Char('-') + QString::number(values.highAge));
                    DivisionsArray.set(row, Col::Calc, values.lowCalc + QLatin1Char('-') + values.highCalc);
                    DivisionsArray.set(row, Col::BirthDates,
                                       reports::ShortDateText(endDate, formats) + QStringLiteral(" > ")
                                           + reports::ShortDateText(begDate, formats));
                    DivisionsArray.set(row, Col::MaxEntries, values.maxEntries > 0 ? QString::number(values.maxEntries)
                                                                                   : QStringLiteral(" "));
                }
                StoreDivisionEdit(meet, number, values, begDate, endDate, ranges());
            }
        } catch (const errors::Error& e) {
            reportStepError(m_session.prompt(), QStringLiteral("Edit division"), e);
            FillDivisionsGrid(); // the grid shows what is stored
        }
        common::XArraySort().Sort(DivisionsArray, SortColumn);
        m_model->reload();
    }
    restoreColumn(row);
}

void frmDivisionsSetup::deleteDivision(int row)
{
    const QString code = DivisionsArray.text(row, Col::Code);
    if (code.trimmed().isEmpty())
        return;
    if (m_session.prompt().yesNo(QStringLiteral("Delete Code ") + code + QStringLiteral(" ?")) == ui::Answer::Yes) {
        try {
            if (DeleteDivision(m_session.MeetDatabase(), DivisionsArray.text(row, Col::Number).toInt())) {
                m_add->setFocus();
                FillDivisionsGrid();
                m_grid->setCurrentIndex(m_model->index(0, 0));
                return;
            }
        } catch (const errors::Error& e) {
            reportStepError(m_session.prompt(), QStringLiteral("Delete division"), e);
        }
    }
    restoreColumn(row);
}

void frmDivisionsSetup::applyPreset(bool usatf)
{
    const YouthPreset preset = usatf ? YouthPreset::Usatf : YouthPreset::Aau;
    if (m_session.prompt().yesNo(YouthPresetQuestion(preset)) != ui::Answer::Yes)
        return;
    try {
        const ui::Hourglass hourglass;
        ApplyYouthPreset(m_session.MeetDatabase(), preset, m_session.MeetSettings());
    } catch (const errors::Error& e) {
        reportStepError(m_session.prompt(), QStringLiteral("Youth divisions"), e);
    }
    FillDivisionsGrid();
    ConfigDivisions();
    m_grid->setCurrentIndex(m_model->index(0, 0));
}

void frmDivisionsSetup::cmdYouth_Click()
{
    applyPreset(true);
}

void frmDivisionsSetup::cmdYouthAAU_Click()
{
    applyPreset(false);
}

void frmDivisionsSetup::cmdClose_Click()
{
    reject();
}

void frmDivisionsSetup::reject()
{
    // Close, Esc and the window's close box all reload the divisions other screens offer.
    try {
        database::LoadDivisionCache(m_session);
    } catch (const errors::Error& e) {
        reportStepError(m_session.prompt(), QStringLiteral("LoadDivisionCache"), e);
    }
    QDialog::reject();
}

} // namespace velmora::setup
