/*
 * Shows one team's entries in a grid, takes a declaration code for each in the DEC column and
 * writes the whole list in one save. DeclarationArray is the single copy of the rows: the loader
 * fills it, the table model reads it directly and acceptDec puts typed codes into it through the
 * cell editor's check callback. Changing the team or gender, or closing, first goes through
 * askToSave, and a refused save leaves rows, team and gender as they were. A load must be followed
 * by SetupDeclarationGrid, or the view keeps the former row count.
 */
#include "seeding/screens/frmSeedDeclareByTeam.h"

#include "seeding/screens/SeedingGridParts.h"

#include "common/screens/ScreenHelpers.h"
#include "database/MeetSession.h"
#include "database/screens/Pickers.h"
#include "platform/errors/Error.h"
#include "platform/errors/WriteRefusal.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/ButtonStore.h"
#include "platform/ui/screens/ChoosingList.h"
#include "platform/ui/screens/Hourglass.h"
#include "seeding/DeclarationsByTeam.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::seeding {

namespace Col = DeclarationColumn;
using ui::twipsToPixels;

namespace {
const QString kSaveQuestion = QStringLiteral("Declarations have changed and have not been saved.\r\rSave Now ?");
}

// Holds no rows of its own: every read goes to the screen's DeclarationArray, so a changed cell
// needs only a repaint but a changed number of rows needs reload(). Array rows count from 1 and
// model rows from 0, so model row 0 is array row 1; the column numbers are the same in both.
class TeamDeclarationModel : public QAbstractTableModel {
public:
    TeamDeclarationModel(frmSeedDeclareByTeam& screen) : QAbstractTableModel(&screen), m_screen(screen) {}
    const common::GridArray& rows() const { return m_screen.DeclarationArray; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : rows().rowCount();
    }
    // Covers the array's columns up to Last, including those past Note, which SetupDeclarationGrid
    // hides.
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : Col::Last + 1; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The row is checked against the array because the array is refilled before reload() tells
        // the view; a repaint in between, for instance behind an error message, can still ask for
        // a row that is gone.
        if (!index.isValid() || index.row() >= rows().rowCount())
            return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return rows().text(index.row() + 1, index.column()).trimmed();
        if (role == Qt::TextAlignmentRole) {
            if (index.column() == Col::Dec)
                return int(Qt::AlignCenter);
            if (index.column() == Col::Mark)
                return int(Qt::AlignRight | Qt::AlignVCenter);
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
        if (role == Qt::ToolTipRole && index.column() == Col::Dec)
            return QStringLiteral(" Enter D, S, A or leave blank for Declaration ");
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        static const char* captions[] = {"Name / Relay", "Event", "DEC", "Mark", "Note"};
        // The bound keeps the hidden columns from reading past the five captions.
        return section < 5 ? QString::fromLatin1(captions[section]) : QString();
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        // Editing is withheld by the same placeholder test that decCellReached and F6 make before
        // they open an editor; the three must agree.
        if (index.column() == Col::Dec && !IsDeclarationPlaceholder(rows()))
            f |= Qt::ItemIsEditable;
        return f;
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole || index.column() != Col::Dec)
            return false;
        // The model does not write the array itself. The value goes through the screen to the
        // delegate's commit, so a code set through the model takes the same way as a typed one.
        return m_screen.typedIntoDec(index, value.toString());
    }
    // Takes an array row, counted from 1, and repaints only its DEC cell, so an editor or position
    // elsewhere in the grid is not disturbed.
    void decChanged(int row) { emit dataChanged(index(row - 1, Col::Dec), index(row - 1, Col::Dec)); }
    void reload()
    {
        beginResetModel();
        endResetModel();
    }

private:
    frmSeedDeclareByTeam& m_screen;
};

frmSeedDeclareByTeam::frmSeedDeclareByTeam(database::MeetSession& session, QWidget* parent)
    : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmSeedDeclareByTeam"));
    setWindowTitle(QStringLiteral("Declarations By Team"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_team = new QComboBox(this);
    m_team->setObjectName(QStringLiteral("cboTeam"));
    m_team->setMinimumWidth(twipsToPixels(3600));
    m_team->installEventFilter(this);
    m_teamName = new QLabel(QStringLiteral("No Team Selected"), this);
    m_teamName->setObjectName(QStringLiteral("lblTeamName"));
    auto* genderBox = new QGroupBox(QStringLiteral("Gender"), this);
    genderBox->setObjectName(QStringLiteral("SSFrame1"));
    auto* genderLayout = new QHBoxLayout(genderBox);
    const char* captions[] = {"&Both", "&Female", "&Male"};
    for (int i = 0; i < 3; ++i) {
        m_sex[i] = new QRadioButton(QString::fromLatin1(captions[i]), genderBox);
        m_sex[i]->setObjectName(QStringLiteral("optSex_%1").arg(i));
        genderLayout->addWidget(m_sex[i]);
        connect(m_sex[i], &QRadioButton::clicked, this, [this] { genderChanged(); });
    }
    // setChecked does not raise clicked, so this default starts no load; the first load comes from
    // showEvent.
    m_sex[0]->setChecked(true);
    top->addWidget(m_team);
    top->addWidget(m_teamName, 1);
    top->addWidget(genderBox);
    layout->addLayout(top);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("TDBGridEntries"));
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    // The view opens no editor by itself. decCellReached does it, so that Changed and
    // LastEditedRow are set before the editor appears.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // Rows 1 to 0 make an empty list that already has its columns, so the model has something
    // valid to read before the first load.
    DeclarationArray.redim(1, 0, 0, Col::Last);
    m_model = new TeamDeclarationModel(*this);
    m_grid->setModel(m_model);
    m_delegate = new DeclarationCellEditor(m_grid, m_session.prompt(), QStringLiteral("decEditor"), true);
    // This check turns no text down: it stores the text at once, with the model row raised by one
    // to the array row.
    m_delegate->check = [this](const QModelIndex& cell, const QString& text) {
        acceptDec(cell.row() + 1, text);
        return ui::CellAnswer::stored();
    };
    m_grid->setItemDelegateForColumn(Col::Dec, m_delegate);
    // A cell is reached in two ways: by becoming current, through the keyboard or a click, and by
    // a click on the cell that is already current, which changes no index and so needs the second
    // connection. A click on another cell can raise both.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { decCellReached(current); });
    connect(m_grid, &QTableView::clicked, this, [this](const QModelIndex& index) { decCellReached(index); });
    layout->addWidget(m_grid, 1);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("vsBottBott"));
    auto* buttons = new QHBoxLayout(bar);
    auto* save = new QPushButton(QStringLiteral("&Save"), bar);
    save->setObjectName(QStringLiteral("cmdOk"));
    save->setAutoDefault(false);
    auto* close = new QPushButton(QStringLiteral("&Close"), bar);
    close->setObjectName(QStringLiteral("cmdCancel"));
    close->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(close);
    buttons->addStretch();
    layout->addWidget(bar);
    connect(save, &QPushButton::clicked, this, &frmSeedDeclareByTeam::cmdOk_Click);
    connect(close, &QPushButton::clicked, this, &frmSeedDeclareByTeam::cmdCancel_Click);
    ui::RowChoosesWhatIsShown(*m_team);
    connect(m_team, &QComboBox::activated, this, [this] { ChangeDeclarationTeam(); });

    resize(twipsToPixels(9600), twipsToPixels(7200));
    common::PositionForm(this, 0.5, 0.25);
}

void frmSeedDeclareByTeam::showScreen()
{
    exec();
}

// Every showing reads the teams afresh and looks TeamNo up among them. TeamNo outlasts the closing
// of the dialog, so the screen comes back to the team it last showed.
void frmSeedDeclareByTeam::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_closing = false;
    try {
        const QSignalBlocker block(m_team);
        database::FillTeamCombo(this, m_session);
        selectTeam(TeamNo);
    } catch (const errors::Error& e) {
        m_session.prompt().error(QStringLiteral("Problem reading the teams: ") + e.text());
    }
    LoadTeamDeclarations();
    SetupDeclarationGrid();
}

// Goes by the team number kept with each item, since positions shift when the list is filled
// again. Zero, or a number no longer in the list, leaves the selection alone.
void frmSeedDeclareByTeam::selectTeam(qint64 teamNo)
{
    if (teamNo == 0)
        return;
    for (int i = 0; i < m_team->count(); ++i) {
        if (m_team->itemData(i, Qt::UserRole).toLongLong() == teamNo) {
            m_team->setCurrentIndex(i);
            return;
        }
    }
}

bool frmSeedDeclareByTeam::askToSave(bool withCancel)
{
    if (!Changed)
        return true;
    const ui::Answer answer =
        withCancel ? m_session.prompt().yesNoCancel(kSaveQuestion) : m_session.prompt().yesNo(kSaveQuestion);
    if (answer == ui::Answer::Cancel)
        return false;
    // StoreByButton takes a code still open in its cell before save() runs, so the last one typed
    // is not left out.
    if (answer == ui::Answer::Yes)
        return ui::StoreByButton(*m_delegate, [this] { return save(); });
    // No is also leave to go on. Changed stays raised here; the team and gender changes clear it
    // once the new rows are loaded.
    return true;
}

void frmSeedDeclareByTeam::ChangeDeclarationTeam()
{
    // A save refused keeps the team's declarations on the screen as typed.
    if (!askToSave(false)) {
        // The box already shows the new choice while TeamNo still names the team whose rows are in
        // the grid, so the box is turned back to it.
        const QSignalBlocker block(m_team);
        selectTeam(TeamNo);
        return;
    }
    const int chosen = m_team->currentIndex();
    // With nothing chosen the index is -1 and the team number becomes 0; the load below still
    // runs, so the former team's rows are not simply left standing under the new heading.
    TeamNo = chosen < 0 ? 0 : m_team->itemData(chosen, Qt::UserRole).toLongLong();
    TeamText = QStringLiteral(" ");
    if (TeamNo != 0) {
        m_teamName->setText(m_team->currentText());
        TeamText = m_team->currentText();
    } else {
        m_teamName->setText(QStringLiteral("No Team Selected"));
    }
    LoadTeamDeclarations();
    SetupDeclarationGrid();
    // The rows are now as loaded. Without this, a No to the save question would bring the same
    // question again at the next change.
    Changed = false;
}

void frmSeedDeclareByTeam::genderChanged()
{
    if (!askToSave(false)) {
        // The click has already moved the button, but m_shownSex changes only in a load and so
        // still holds the gender on the screen. setChecked raises no clicked, so no second
        // question follows.
        m_sex[m_shownSex]->setChecked(true);
        return;
    }
    LoadTeamDeclarations();
    SetupDeclarationGrid();
    Changed = false;
}

void frmSeedDeclareByTeam::LoadTeamDeclarations()
{
    const DeclarationGender gender = m_sex[1]->isChecked() ? DeclarationGender::Female
        : m_sex[2]->isChecked()                            ? DeclarationGender::Male
                                                           : DeclarationGender::Both;
    m_shownSex = m_sex[1]->isChecked() ? 1 : m_sex[2]->isChecked() ? 2 : 0;
    try {
        const ui::Hourglass hourglass;
        // The namespace must be named here: the bare name would find this method, not the loader.
        seeding::LoadTeamDeclarations(m_session.MeetDatabase(), DeclarationArray, TeamNo, TeamText, gender,
                                      m_session.services());
    } catch (const errors::Error& e) {
        m_session.prompt().error(QStringLiteral("Problem reading the team's entries: ") + e.text());
    }
}

void frmSeedDeclareByTeam::SetupDeclarationGrid()
{
    {
        // Signals are held back while the reset drops the current cell and the first one is made
        // current, so that no cell counts as reached by the user.
        const QSignalBlocker block(m_grid->selectionModel());
        m_model->reload();
        m_grid->setCurrentIndex(m_model->index(0, 0));
    }
    const int widths[] = {3000, 1500, 600, 1000, 1000};
    for (int c = 0; c <= Col::Last; ++c) {
        m_grid->setColumnHidden(c, c > Col::Note);
        if (c <= Col::Note)
            m_grid->setColumnWidth(c, twipsToPixels(widths[c]));
    }
    // Wider where a name or a title would be cut.
    for (int c : {int(Col::Name), int(Col::Event)}) {
        // Fitting to the contents can also narrow a column, so the width from the table is the
        // lower limit: a Name column whose texts need less than 3000 twips stays at 3000.
        m_grid->resizeColumnToContents(c);
        m_grid->setColumnWidth(c, std::max(m_grid->columnWidth(c), twipsToPixels(widths[c])));
    }
}

void frmSeedDeclareByTeam::decCellReached(const QModelIndex& current)
{
    if (!current.isValid() || current.column() != Col::Dec || IsDeclarationPlaceholder(DeclarationArray))
        return;
    LastEditedRow = current.row() + 1;
    // Opening the cell counts as a change even if nothing is typed, so closing afterwards asks
    // about saving.
    Changed = true;
    m_delegate->open(current);
}

bool frmSeedDeclareByTeam::typedIntoDec(const QModelIndex& cell, const QString& text)
{
    return m_delegate->commit(cell, text);
}

// Takes an array row, counted from 1. The text is trimmed and put in capitals, so " d " is stored
// as "D"; empty or blank text is stored as a single space, not as an empty string.
void frmSeedDeclareByTeam::acceptDec(int row, const QString& text)
{
    DeclarationArray.set(row, Col::Dec, text.trimmed().isEmpty() ? QStringLiteral(" ") : text.trimmed().toUpper());
    LastEditedRow = row;
    Changed = true;
    m_model->decChanged(row);
}

void frmSeedDeclareByTeam::cmdOk_Click()
{
    // A code still open in its cell is taken first, as leaving the grid for the button takes it:
    // it is saved with the others, and its editor closing once the save is over changes nothing.
    // A save refused leaves the declarations as typed and the keyboard in the grid.
    bool saved = false;
    // Changed is tested inside the callback because taking the open code may be what raises it.
    // With nothing to save the callback answers true but saved stays false, so the keyboard does
    // not move to the team box.
    ui::StoreByButton(*m_delegate, [this, &saved] {
        saved = Changed && save();
        return saved || !Changed;
    });
    if (saved)
        m_team->setFocus();
}

bool frmSeedDeclareByTeam::save()
{
    if (!Changed)
        return true;
    QList<common::StoredElsewhere> refused;
    try {
        const ui::Hourglass hourglass;
        // Two outcomes are kept apart: a thrown error leaves Changed raised and returns false,
        // while rows listed in refused still count as a finished save.
        SaveTeamDeclarations(m_session.MeetDatabase(), DeclarationArray, &refused);
    } catch (const errors::Error& e) {
        m_session.prompt().error(QStringLiteral("Problem saving the declarations: ")
                                 + errors::failureOfCommand(QStringLiteral("Declarations By Team"), e));
        return false;
    }
    Changed = false;
    // Another computer's declarations kept: the list shows them, and they are told once.
    m_grid->viewport()->update();
    if (!refused.isEmpty())
        m_session.prompt().message(common::StoredElsewhereText(refused, QStringLiteral("list")));
    return true;
}

void frmSeedDeclareByTeam::cmdCancel_Click()
{
    if (!askToSave(true))
        return;
    // Raised before accept() so that a close event does not ask again; after a No, Changed is
    // still raised and would bring the question back.
    m_closing = true;
    accept();
}

void frmSeedDeclareByTeam::closeEvent(QCloseEvent* event)
{
    if (!m_closing && !askToSave(true)) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void frmSeedDeclareByTeam::keyPressEvent(QKeyEvent* event)
{
    // Escape is the close box: it asks about unsaved declarations.
    if (event->key() == Qt::Key_Escape) {
        cmdCancel_Click();
        return;
    }
    // F6 wherever the keyboard is: the DEC cell of the top row in view.
    if (event->key() == Qt::Key_F6 && event->modifiers() == Qt::NoModifier && !IsDeclarationPlaceholder(DeclarationArray)) {
        // With no row at the top left corner the index is invalid, and the first row is taken
        // instead.
        const QModelIndex top = m_grid->indexAt(QPoint(1, 1));
        const QModelIndex cell = m_model->index(top.isValid() ? top.row() : 0, Col::Dec);
        m_grid->setCurrentIndex(cell);
        // Setting the current index signals only when it changes, so the call is made here too for
        // a DEC cell that was already current.
        decCellReached(cell);
        return;
    }
    QDialog::keyPressEvent(event);
}

bool frmSeedDeclareByTeam::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == m_team && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            focusNextChild();
            return true;
        }
    }
    // Leaving the box takes a choice that has not yet been acted on. The comparison with TeamNo
    // keeps a team already loaded from being loaded, and asked about, a second time.
    if (watched == m_team && event->type() == QEvent::FocusOut) {
        const int chosen = m_team->currentIndex();
        const qint64 team = chosen < 0 ? 0 : m_team->itemData(chosen, Qt::UserRole).toLongLong();
        if (team != TeamNo)
            ChangeDeclarationTeam();
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velmora::seeding
