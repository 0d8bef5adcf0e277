/*
 * Lists the meet's divisions and writes each add, edit, delete or preset straight to the meet
 * database. The base screen drives it through the overrides here, which fill m_rows, set up the
 * grid and place the buttons. Adding and editing share one kind of dialog: its `store` callback
 * does the write while the dialog is open, and the list is refilled or sorted after it closes.
 * ranges() decides which columns, buttons and dates take part.
 */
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
    : CodeListScreen(session, forms, enterMovesField,
                     {QStringLiteral("frmDivisionsSetup"), QStringLiteral("Divisions"),
                      QStringLiteral("TDBGridDivisions"), QStringLiteral("division"),
                      QStringLiteral("FillDivisionsGrid"), QStringLiteral("LoadDivisionCache"), Col::Last,
                      Col::NumberKey, 1800},
                     parent)
{
    // Cells are selected singly, not as whole rows, because the column clicked decides what a
    // click does.
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_youth = addBarButton("cmdYouth", QStringLiteral("&Youth USATF"), &frmDivisionsSetup::cmdYouth_Click);
    // Alt+A belongs to Add; the AAU preset takes Alt+U.
    m_youthAau = addBarButton("cmdYouthAAU", QStringLiteral("Youth AA&U"), &frmDivisionsSetup::cmdYouthAAU_Click);
    m_add = addBarButton("cmdOk", QStringLiteral("&Add"), &frmDivisionsSetup::cmdAdd_Click);
    m_close = addBarButton("cmdCancel", QStringLiteral("&Close"), &frmDivisionsSetup::cmdClose_Click);
}

// Read from the meet settings at each call and not kept, so layout, filling and storing follow the
// current setting.
bool frmDivisionsSetup::ranges() const
{
    return m_session.MeetSettings().usedivision_birthdateranges;
}

int frmDivisionsSetup::showDivisions()
{
    Form_Load();
    return exec();
}

int frmDivisionsSetup::openingWidthTwips() const
{
    return ranges() ? 8500 : 4200;
}

QString frmDivisionsSetup::helpText() const
{
    return DivisionsHelpText();
}

// The presets are offered only with birth-date ranges; placeButtons() then lays out four buttons
// instead of two.
void frmDivisionsSetup::beforeFill()
{
    m_youth->setVisible(ranges());
    m_youthAau->setVisible(ranges());
}

int frmDivisionsSetup::fillRows()
{
    return setup::FillDivisionsGrid(m_session.MeetDatabase(), m_rows, SortColumn, m_session.services().formats());
}

// Headings, widths and hidden columns depend on ranges(). The shown widths add up to 7900 twips
// with ranges and 3300 without, which fit the opening widths of 8500 and 4200.
void frmDivisionsSetup::configGrid()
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
        // Columns from NumberKey on hold values for the code and stay hidden; without ranges,
        // those from Range on are hidden too.
        const bool hidden = c >= Col::NumberKey || (c >= Col::Range && !ranges());
        m_grid->setColumnHidden(c, hidden);
        // `widths` has entries only for the columns with headings, so the test also keeps the
        // index inside the array.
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
        // At least 1400 twips wide, and wider where the caption needs it, so the total has to be
        // summed before centring.
        b->setFixedSize(std::max(twipsToPixels(1400), b->sizeHint().width()), twipsToPixels(360));
        total += b->width();
    }
    // With a bar of 800 pixels and buttons totalling 480, the first starts at 160 and the others
    // follow without gaps.
    int left = (m_bar->width() - total) / 2;
    for (QPushButton* b : buttons) {
        b->move(left, twipsToPixels(60));
        left += b->width();
    }
}

void frmDivisionsSetup::cmdAdd_Click()
{
    // editRow() asks the registry for the same dialog type, so both methods set every input;
    // otherwise values from an earlier use could show up.
    frmDivAddEdit& dialog = m_forms.get<frmDivAddEdit>(m_session.MeetSettings(), m_enterMovesField, m_session.prompt());
    // The number the caption shows; the write takes the highest stored plus 1 as it stores, so a
    // number another computer took meanwhile goes to the next, which the refilled list shows.
    dialog.DivNo = m_highest + 1;
    dialog.DivCode.clear();
    dialog.DivName.clear();
    dialog.DivisionArray = &m_rows;
    dialog.LowAge = 0;
    dialog.HighAge = 109;
    dialog.LowCalc = QStringLiteral("Y");
    dialog.HighCalc = QStringLiteral("Y");
    dialog.MaxEntries = 0;
    // Rows count from 1, so one past the last matches no listed division: with 5 rows this is 6.
    dialog.CurRow = m_rows.rowCount() + 1;
    // Stored by the dialog's OK while it is open: a refused write leaves it open as typed.
    bool added = false;
    // Captures locals by reference, so it may run only while this method is waiting in
    // showDialog(). The dialog's New fields must be filled before it is called.
    dialog.store = [this, &dialog, &added] {
        try {
            AddDivision(m_session.MeetDatabase(),
                        {dialog.NewDivCode, dialog.NewDivName, dialog.NewLowAge, dialog.NewHighAge, dialog.NewLowCalc,
                         dialog.NewHighCalc, dialog.NewMaxEntries},
                        m_session.MeetSettings());
        } catch (const errors::Error& e) {
            reportStepError(m_session.prompt(), QStringLiteral("Add division"), e);
            return false;
        }
        added = true;
        return true;
    };
    dialog.showDialog();
    // Dropped at once, because the dialog can outlive this call while the captured `added` cannot.
    dialog.store = {};
    if (added)
        fillGrid();
}

// Rebuilds the dialog's inputs from the row's grid texts, then lets the callback store the
// answers. Sorting waits until the dialog has closed, since the callback and CurRow both rely on
// the row number staying put.
void frmDivisionsSetup::editRow(int row)
{
    frmDivAddEdit& dialog = m_forms.get<frmDivAddEdit>(m_session.MeetSettings(), m_enterMovesField, m_session.prompt());
    const QString range = m_rows.text(row, Col::Range);
    const QString calc = m_rows.text(row, Col::Calc);
    const int number = m_rows.text(row, Col::Number).toInt();
    dialog.DivNo = number;
    dialog.DivCode = m_rows.text(row, Col::Code);
    dialog.DivName = m_rows.text(row, Col::Name);
    // The cell holds both ages joined by a dash: "11-12" gives 11 and 12.
    dialog.LowAge = range.section(QLatin1Char('-'), 0, 0).toInt();
    dialog.HighAge = range.section(QLatin1Char('-'), 1, 1).toInt();
    // One letter on each side of a dash: "Y-L" gives Y at position 0 and L at position 2.
    dialog.LowCalc = calc.mid(0, 1);
    dialog.HighCalc = calc.mid(2, 1);
    // A division without a maximum shows a space, which trims to nothing and reads as 0.
    dialog.MaxEntries = m_rows.text(row, Col::MaxEntries).trimmed().toInt();
    dialog.DivisionArray = &m_rows;
    dialog.CurRow = row;
    // Stored by the dialog's OK while it is open: a refused write leaves it open as typed.
    bool edited = false;
    dialog.store = [this, &dialog, &edited, row, number] {
        const DivisionValues values{dialog.NewDivCode, dialog.NewDivName, dialog.NewLowAge, dialog.NewHighAge,
                                    dialog.NewLowCalc, dialog.NewHighCalc, dialog.NewMaxEntries};
        // Changes go into a copy, so an error thrown by the write leaves the listed rows as they
        // were.
        common::GridArray shown = m_rows;
        try {
            db::Database& meet = m_session.MeetDatabase();
            if (DivisionStored(meet, number)) {
                // Without ranges both dates stay null, and StoreDivisionEdit() is told so by its
                // last argument.
                QDate begDate;
                QDate endDate;
                if (ranges()) {
                    const common::MeetSettingsRecord& settings = m_session.MeetSettings();
                    ComputeDivisionDates(values.lowCalc, values.highCalc, values.lowAge, values.highAge, begDate,
                                         endDate, settings.Meet_start, settings.Meet_end);
                    const common::SystemFormats& formats = m_session.services().formats();
                    // Only the high age code L offers a later date; any answer but Yes keeps the
                    // computed one.
                    if (values.highCalc == QLatin1String("L")
                        && m_session.prompt().yesNo(QStringLiteral("Change the high age date ")
                                                    + reports::ShortDateText(begDate, formats)
                                                    + QStringLiteral(" to a later date ?"))
                               == ui::Answer::Yes) {
                        frmDivDateEdit& dateDialog = m_forms.get<frmDivDateEdit>(formats, m_session.prompt());
                        // The computed dates become the limits, so the new date can't fall before
                        // begDate or after endDate.
                        dateDialog.DivDate = begDate;
                        dateDialog.DivMaxDate = endDate;
                        dateDialog.showDialog();
                        if (dateDialog.Accept)
                            begDate = dateDialog.NewDivDate;
                    }
                    // Written in the form the next editRow() splits again, so the dash must stay.
                    shown.set(row, Col::Range,
                              QString::number(values.lowAge) + QLatin1Char('-') + QString::number(values.highAge));
                    shown.set(row, Col::Calc, values.lowCalc + QLatin1Char('-') + values.highCalc);
                    shown.set(row, Col::BirthDates,
                              reports::ShortDateText(endDate, formats) + QStringLiteral(" > ")
                                  + reports::ShortDateText(begDate, formats));
                    shown.set(row, Col::MaxEntries,
                              values.maxEntries > 0 ? QString::number(values.maxEntries) : QStringLiteral(" "));
                }
                StoreDivisionEdit(meet, number, values, begDate, endDate, ranges());
            }
        } catch (const errors::Error& e) {
            reportStepError(m_session.prompt(), QStringLiteral("Edit division"), e);
            return false;
        }
        // Reached only when nothing above has thrown, so the grid takes the new texts after the
        // database work.
        m_rows = shown;
        // Code and name are shown tidied: " ab " becomes "AB".
        setCodeAndName(row, number, values.code.trimmed().toUpper(), values.name.trimmed());
        edited = true;
        return true;
    };
    dialog.showDialog();
    dialog.store = {};
    if (edited)
        sortAgain();
    restoreColumn(row);
}

bool frmDivisionsSetup::deleteStored(int number)
{
    return DeleteDivision(m_session.MeetDatabase(), number);
}

void frmDivisionsSetup::applyPreset(bool usatf)
{
    const YouthPreset preset = usatf ? YouthPreset::Usatf : YouthPreset::Aau;
    if (m_session.prompt().yesNo(YouthPresetQuestion(preset)) != ui::Answer::Yes)
        return;
    try {
        // Its scope ends before the catch block runs, so the hourglass is gone when an error is
        // reported.
        const ui::Hourglass hourglass;
        ApplyYouthPreset(m_session.MeetDatabase(), preset, m_session.MeetSettings());
    } catch (const errors::Error& e) {
        reportStepError(m_session.prompt(), QStringLiteral("Youth divisions"), e);
    }
    // Refilled after a failure too, so the grid shows what the database holds now.
    fillGrid();
    configGrid();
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

void frmDivisionsSetup::reloadCache()
{
    // Close, Esc and the window's close box all reload the divisions other screens offer.
    database::LoadDivisionCache(m_session);
}

} // namespace velmora::setup
