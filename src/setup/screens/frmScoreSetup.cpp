/*
 * Lets the user edit the points a place scores, for the whole meet or one division at a time, and
 * writes them to the meet database. showScoring runs Form_Load, then Form_Activate, and enters the
 * modal loop only if the second succeeds. Edits live in the grid model's array, while m_read keeps
 * the points as last read or stored, and a save hands over both. DataChanged links the handlers:
 * an accepted entry or a default table sets it, and it decides whether leaving the screen or the
 * division has something to save.
 */
#include "setup/screens/frmScoreSetup.h"

#include "common/ChangedSettings.h"
#include "common/screens/OrderGrid.h"
#include "common/screens/ScreenHelpers.h"
#include "database/MeetSession.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/ButtonStore.h"
#include "platform/ui/screens/ChoosingList.h"
#include "platform/ui/screens/FormRegistry.h"
#include "platform/ui/screens/Hourglass.h"
#include "setup/ScoringSetup.h"
#include "setup/screens/GridArrayModel.h"
#include "setup/screens/frmScorePlaces.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::setup {

namespace Col = ScoringColumn;
using ui::twipsToPixels;

namespace {

// The keys that end an entry: Tab, Enter and Down go on, Shift+Tab and Up back, the screen's way.
std::optional<ui::CellMove> pointsKey(const QKeyEvent& key)
{
    // Enter goes down with or without Shift, while Shift+Up and Shift+Down match neither test and
    // give nullopt, so they do not end the entry. Qt usually reports Shift+Tab as Key_Backtab, but
    // a Key_Tab with Shift held is accepted too.
    const bool shift = key.modifiers() & Qt::ShiftModifier;
    const int k = key.key();
    if ((k == Qt::Key_Tab && !shift) || k == Qt::Key_Return || k == Qt::Key_Enter || (k == Qt::Key_Down && !shift))
        return ui::CellMove::Down;
    if (k == Qt::Key_Backtab || (k == Qt::Key_Tab && shift) || (k == Qt::Key_Up && !shift))
        return ui::CellMove::Up;
    return std::nullopt;
}

} // namespace

// Builds the widgets and hangs the screen's rules on the shared grid as callbacks; no points are
// read yet. The widgets are children of the dialog, so Qt deletes them with it and the raw
// pointers stay valid for its lifetime.
frmScoreSetup::frmScoreSetup(database::MeetSession& session, ui::Forms& forms, QWidget* parent)
    : QDialog(parent), m_session(session), m_forms(forms)
{
    setObjectName(QStringLiteral("frmScoreSetup"));
    setWindowTitle(QStringLiteral("Scoring Set-up"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("lblGridCaption"));
    m_title->setAlignment(Qt::AlignCenter);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_title->setStyleSheet(QStringLiteral("color: #0000c0;"));
    layout->addWidget(m_title);

    const common::OrderGrid grid = common::makeOrderGrid(this, QStringLiteral("TDBGridScoring"), m_session.prompt());
    m_grid = grid.view;
    m_model = grid.model;
    m_delegate = grid.delegate;
    m_delegate->maxLength = 4;
    m_delegate->endingKey = pointsKey;
    // NextPointsCell counts rows from 1 and the model from 0, hence the +1 going in and the -1
    // coming out: leaving model row 0 asks about row 1, and an answer of row 2 becomes model row
    // 1. maleFemale() is asked at the time of the move, because it decides which columns are in
    // use.
    m_delegate->target = [this](const QModelIndex& from, ui::CellMove move) {
        const GridCell to = NextPointsCell({from.row() + 1, from.column()}, move == ui::CellMove::Down, maleFemale());
        return m_model->index(to.row - 1, to.column);
    };
    m_delegate->opensOnArrival = true;
    // A place names its row: points typed on it are the row's first points, so that the points
    // are typed down the column from the place the grid opens on.
    m_delegate->typingGoesTo = [grid = m_grid](const QModelIndex& cell) {
        return cell.column() == Col::Place ? ui::TypedGridDelegate::FirstTypedCell(*grid, cell) : QModelIndex();
    };
    // With tab navigation on, QTableView would itself take Tab as a move to the neighbouring cell;
    // here pointsKey makes Tab run down the points.
    m_grid->setTabKeyNavigation(false);
    // Relies on the four points columns standing next to each other in ScoringColumn. A new column
    // placed between them would become editable as well.
    m_model->editable = [](int, int column) { return column >= Col::MaleIndiv && column <= Col::FemaleRelay; };
    m_model->check = [this](int, int, const QString& text) {
        return ReadPointsEntry(text, m_session.services().formats());
    };
    // An empty QVariant leaves a role at its default look. The place numbers get the button
    // colour, so the read-only column looks like a row header.
    m_model->style = [this](int, int column, int role) -> QVariant {
        if (column == Col::Place) {
            if (role == Qt::BackgroundRole)
                return QApplication::palette().color(QPalette::Button);
            if (role == Qt::TextAlignmentRole)
                return int(Qt::AlignCenter);
            return {};
        }
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    };
    m_model->refusal = [](int, int, const QString&) { return QStringLiteral("Please enter a number from 0 to 999."); };
    // An entry typed in the grid becomes a change here, once the delegate has accepted it. Without
    // this flag OK would close without writing and a change of division would drop the points.
    connect(m_delegate, &common::OrderGridDelegate::accepted, this, [this](int row, int) {
        DataChanged = true;
        EditedRow = row;
    });
    layout->addWidget(m_grid, 1);

    auto* middle = new QWidget(this);
    middle->setObjectName(QStringLiteral("vsMiddle"));
    middle->setMinimumHeight(twipsToPixels(1000));
    auto* middleLayout = new QVBoxLayout(middle);
    m_help = new QLabel(middle);
    m_help->setObjectName(QStringLiteral("pnlBottext"));
    m_help->setWordWrap(true);
    m_help->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    middleLayout->addWidget(m_help);
    layout->addWidget(middle);

    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("vsBottBott"));
    m_bar->setFixedHeight(twipsToPixels(480));
    auto* barLayout = new QHBoxLayout(m_bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->setSpacing(0);
    barLayout->addStretch(1);
    m_division = new QComboBox(m_bar);
    m_division->setObjectName(QStringLiteral("cboDivision"));
    m_division->setFixedSize(twipsToPixels(2400), twipsToPixels(360));
    ui::RowChoosesWhatIsShown(*m_division);
    // QComboBox emits activated for a choice by the user and not for setCurrentIndex. So
    // Form_Activate can fill the box, and cboDivision_Click can put it back after a failed save,
    // without starting the handler again.
    connect(m_division, &QComboBox::activated, this, &frmScoreSetup::cboDivision_Click);
    barLayout->addWidget(m_division);
    auto addButton = [&](const char* name, const QString& caption, void (frmScoreSetup::*slot)()) {
        auto* button = new QPushButton(caption, m_bar);
        button->setObjectName(QString::fromLatin1(name));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then
        // click one; on this screen Enter ends a points entry.
        button->setAutoDefault(false);
        button->setFixedSize(twipsToPixels(1100), twipsToPixels(360));
        connect(button, &QPushButton::clicked, this, slot);
        barLayout->addWidget(button);
        return button;
    };
    m_default = addButton("cmdDefault", QStringLiteral("&Default"), &frmScoreSetup::cmdDefault_Click);
    m_ok = addButton("cmdOk", QStringLiteral("&OK"), &frmScoreSetup::cmdOk_Click);
    m_cancel = addButton("cmdCancel", QStringLiteral("&Cancel"), &frmScoreSetup::cmdCancel_Click);
    // A click on Cancel leaves the keyboard in a value still being typed, which Cancel drops: it is
    // no change until its cell is left.
    m_cancel->setFocusPolicy(Qt::TabFocus);
    barLayout->addStretch(1);
    layout->addWidget(m_bar);
}

// Gives the model's own array and not a copy, so a caller holding the reference sees later edits,
// and other points once another division is loaded.
const common::GridArray& frmScoreSetup::points() const
{
    return m_model->array();
}

bool frmScoreSetup::maleFemale() const
{
    return m_session.MeetSettings().diffpts_malefemale;
}

// Each way out ends in Rejected, even after a successful save, so the result does not tell the
// caller whether points were stored. exec is skipped when Form_Activate has already closed the
// screen.
int frmScoreSetup::showScoring()
{
    Form_Load();
    if (!Form_Activate())
        return QDialog::Rejected;
    return exec();
}

void frmScoreSetup::Form_Load()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the shorter window is used. The tall one, 9100 twips, needs 10000
    // twips of free height.
    const bool tall = screen && screen->availableGeometry().height() >= twipsToPixels(10000);
    resize(twipsToPixels(6000), twipsToPixels(tall ? 9100 : 7100));
    common::PositionForm(this, 0.5, 0.3);
    DataChanged = false;
    EditedRow = 0;
    CurrentDivision = 0;
    m_closingByCode = false;
    // Empties the grid so that points from an earlier showing cannot stand there if the coming
    // read fails. The headings follow in ConfigScoring.
    m_model->setArray(common::GridArray(), {});
    m_help->setText(ScoringSetupHelpText());
}

bool frmScoreSetup::Form_Activate()
{
    // The qualifier is needed: inside the class the plain name means the member, which hides the
    // function. The same holds for LoadScoringGrid and SaveScoringGrid below.
    ScoringKind = setup::ScoringKind(m_session.MeetSettings());
    const bool byDivision = ScoringKind == 2;
    m_division->setEnabled(byDivision);
    m_division->setVisible(byDivision);
    CurrentDivision = 0;
    if (byDivision) {
        DivisionList = ScoringDivisionList(m_session.DivisionCache());
        if (DivisionList.rowCount() == 0) {
            m_session.prompt().message(QStringLiteral("Meet is set-up for Divisions, but no Divisions are set-up.\r"
                                                      "Click Set-up pull down and select Division / Region Names and "
                                                      "enter your Division Names for the 1st two Divisions."));
            DataChanged = false;
            closeByCode();
            return false;
        }
        // The list's divisions start at row 1, with the number in column 0. When the meet does not
        // score by division, CurrentDivision stays 0 and that is the value the points are read and
        // saved under.
        CurrentDivision = DivisionList.value(1, 0).toInt();
        m_division->clear();
        // List row r becomes box index r - 1, so three divisions in rows 1 to 3 take indexes 0 to
        // 2. DivisionOfBoxText later finds the division from this joined text, so the two must
        // agree on its form.
        for (int r = 1; r <= DivisionList.lastRow(); ++r)
            m_division->addItem(DivisionList.text(r, 1) + QStringLiteral("  ") + DivisionList.text(r, 2));
        m_division->setCurrentIndex(0);
    }
    // The load comes before ConfigScoring, which hands the model's present array back to it
    // together with the headings.
    LoadScoringGrid(CurrentDivision);
    ConfigScoring();
    // Placed a second time because ConfigScoring may have widened the window to fit the columns.
    common::PositionForm(this, 0.5, 0.3);
    return true;
}

bool frmScoreSetup::LoadScoringGrid(int division)
{
    // The read goes into a local array, so an error halfway leaves the model and m_read as they
    // were. On success both get the same points, which makes m_read the baseline for the next
    // save.
    common::GridArray grid;
    try {
        const ui::Hourglass hourglass;
        setup::LoadScoringGrid(m_session.MeetDatabase(), division, grid, m_session.services().formats());
    } catch (const errors::Error& e) {
        m_session.prompt().error(QStringLiteral("Problem reading the points: ") + e.text());
        return false;
    }
    m_model->array() = grid;
    m_read = grid;
    m_model->refresh();
    return true;
}

void frmScoreSetup::ConfigScoring()
{
    m_title->setText(ScoringGridTitle(ScoringKind, DivisionList, CurrentDivision));
    // Without a split by sex the two male columns carry everybody's points under neutral headings
    // and the female columns are hidden, not removed. The blank headings keep the list at six
    // entries, so that each heading still meets its own column.
    const bool split = maleFemale();
    QStringList headings{QStringLiteral("Place")};
    if (split)
        headings << QStringLiteral("Male Indiv") << QStringLiteral("Male Relay") << QStringLiteral("Female Indiv")
                 << QStringLiteral("Female Relay");
    else
        headings << QStringLiteral("Individual Pts") << QStringLiteral("Relay Points") << QString() << QString();
    headings << QString();
    m_model->setArray(m_model->array(), headings);
    setColumnWidthTwips(m_grid, Col::Place, 500);
    for (int c = Col::MaleIndiv; c <= Col::FemaleRelay; ++c) {
        const bool women = c >= Col::FemaleIndiv;
        m_grid->setColumnHidden(c, women && !split);
        setColumnWidthTwips(m_grid, c, split ? 1150 : 1600);
    }
    m_grid->setColumnWidth(Col::Filler, std::max(1, twipsToPixels(25)));
    widenToColumns(this, m_grid);
}

bool frmScoreSetup::SaveScoringGrid()
{
    // Raised before the write is tried, so it stays set even if the write fails.
    m_session.Reload().ScoringPointsChanged = true;
    int changedElsewhere = 0;
    try {
        const ui::Hourglass hourglass;
        changedElsewhere = setup::SaveScoringGrid(m_session.MeetDatabase(), CurrentDivision, m_model->array(),
                                                  maleFemale(), m_session.services().formats(), &m_read);
    } catch (const errors::Error& e) {
        // Nothing was written; the points stay on the screen for another try.
        m_session.prompt().error(QStringLiteral("Problem saving the points: ") + e.text());
        return false;
    }
    // What is on the screen is now the stored state. Without this step a second save would compare
    // with the points from before the first one. DataChanged is left to the callers, which clear
    // it after a true result.
    m_read = m_model->array();
    // Changes made elsewhere are only reported; the save still counts as done.
    if (changedElsewhere > 0)
        m_session.prompt().message(common::SettingsChangedElsewhereText(windowTitle(), changedElsewhere));
    return true;
}

void frmScoreSetup::cboDivision_Click()
{
    // The save has to come before CurrentDivision changes, since SaveScoringGrid writes under that
    // number. The box already shows the new division at this point, which is why a failed save has
    // to turn it back: a division in list row 2 is index 1.
    if (DataChanged && !SaveScoringGrid()) {
        // The points stay with the division they were typed for.
        for (int r = 1; r <= DivisionList.lastRow(); ++r) {
            if (DivisionList.value(r, 0).toInt() == CurrentDivision)
                m_division->setCurrentIndex(r - 1);
        }
        return;
    }
    DataChanged = false;
    // A text that matches no division leaves CurrentDivision alone, and the same division is read
    // again. Only the title needs renewing, as the columns do not depend on the division.
    if (const std::optional<int> division = DivisionOfBoxText(m_division->currentText(), DivisionList)) {
        CurrentDivision = *division;
        m_title->setText(ScoringGridTitle(ScoringKind, DivisionList, CurrentDivision));
    }
    LoadScoringGrid(CurrentDivision);
}

void frmScoreSetup::cmdDefault_Click()
{
    if (m_session.prompt().yesNo(QStringLiteral("Reset points to their default settings ?")) != ui::Answer::Yes)
        return;
    int places = 0;
    // Kinds 1 and 2 ask for the number of places; for another kind DefaultPoints is called with 0
    // places. Fewer than 3 ends the command with the grid untouched, so the user has to start it
    // again.
    if (ScoringKind == 1 || ScoringKind == 2) {
        frmScorePlaces& dialog = m_forms.get<frmScorePlaces>(m_session.prompt(), nullptr);
        dialog.showPlaces();
        if (dialog.Cancelled)
            return;
        places = dialog.NumPlaces;
        if (places < 3) {
            m_session.prompt().message(QStringLiteral("Please select at least 3 places for scoring."),
                                       m_session.prompt().caption());
            return;
        }
    }
    const QList<int> table = DefaultPoints(ScoringKind, places);
    if (table.isEmpty())
        return; // the multi-event system has no built-in table
    // Changes the screen's array and not the database. m_read keeps the old points, so a later
    // save can tell which places the default table altered.
    ApplyDefaultPoints(m_model->array(), table);
    DataChanged = true;
    m_model->refresh();
}

void frmScoreSetup::cmdOk_Click()
{
    // A cell still being typed in counts as entered (or is refused with its message); a refused
    // write leaves the points on the screen, the keyboard where it was.
    const QModelIndex current = m_grid->currentIndex();
    // Has to be read before StoreByButton enters the open cell. If the cell showed 8 and 10 was
    // being typed, the callback sees the difference and sets DataChanged before testing it; with
    // no change at all it reports success without a write.
    const QString before = current.data().toString();
    if (!ui::StoreByButton(*m_delegate, [this, current, before] {
            if (current.isValid() && current.data().toString() != before)
                DataChanged = true;
            return !DataChanged || SaveScoringGrid();
        }))
        return;
    // Cleared first so that cmdCancel_Click, used here to close, does not ask about saving what
    // was just saved.
    DataChanged = false;
    cmdCancel_Click();
}

void frmScoreSetup::cmdCancel_Click()
{
    // Drops a value still being typed before DataChanged is tested, so an unfinished cell alone
    // does not raise the question.
    m_delegate->discardOpen();
    if (!DataChanged) {
        closeByCode();
        return;
    }
    switch (m_session.prompt().yesNoCancel(QStringLiteral("Data has changed and has not been saved.\r\rSave Now ?"),
                                           m_session.prompt().caption())) {
    // After a good save cmdOk_Click comes back into this method with DataChanged cleared and
    // closes. After a failed one the screen stays open, as it does for the third answer.
    case ui::Answer::Yes:
        cmdOk_Click();
        break;
    case ui::Answer::No:
        closeByCode();
        break;
    default:
        break;
    }
}

void frmScoreSetup::reject()
{
    // Esc: the Cancel button's logic.
    cmdCancel_Click();
}

void frmScoreSetup::closeByCode()
{
    // While this is set, closeEvent neither drops the open cell nor asks its question. Form_Load
    // clears it for the next showing.
    m_closingByCode = true;
    done(QDialog::Rejected);
}

void frmScoreSetup::keyPressEvent(QKeyEvent* event)
{
    // The keypad bit is masked out so that it cannot spoil the exact comparison with Alt.
    // Ctrl+Alt+C, for one, does not match and goes on to QDialog.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_C && mods == Qt::AltModifier) {
        cmdCancel_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmScoreSetup::closeEvent(QCloseEvent* event)
{
    if (!m_closingByCode)
        m_delegate->discardOpen();
    // The question is put the other way round from the one in cmdCancel_Click: Yes means stay, so
    // it is Yes that ignores the event.
    if (!m_closingByCode && DataChanged
        && m_session.prompt().yesNo(QStringLiteral("Changes have been made !\rReturn to Scoring Set-up ?\r"
                                                   "Answer No to exit without saving changes to points on screen."),
                                    m_session.prompt().caption())
               == ui::Answer::Yes) {
        event->ignore();
        return;
    }
    m_closingByCode = false;
    QDialog::closeEvent(event);
}

} // namespace velmora::setup
