/*
 * Lists the team pairings of a dual meet in a modal dialog, lets the operator check the ones to
 * score and stores the checked ones on Accept. showPairs builds the list from the meet before the
 * dialog runs; row clicks and the select buttons then change the check flags in m_pairs and redraw
 * the grid through refresh. The grid's model reads that same array by reference, so whoever
 * changes it must have the model reloaded. m_shownPairs keeps the list as it was read, and Accept
 * hands both lists to the store. DataChanged and m_closing decide whether leaving the dialog asks
 * about unsaved checks.
 */
#include "run/screens/frmDblDual.h"

#include "database/MeetSession.h"
#include "common/ListHelpers.h"
#include "platform/errors/Error.h"
#include "platform/files/Folders.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Hourglass.h"
#include "run/scoring/DualPairs.h"
#include "platform/errors/WriteRefusal.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace velmora::run {
namespace P = scoring::PairColumn;
using ui::twipsToPixels;

// The pair list as the grid shows it: the check flag as a picture, checked rows on yellow.
class DualPairModel : public QAbstractTableModel {
public:
    // The pair list is held by reference, not copied. The dialog may assign a new list into its
    // array at any time, but the array object itself must outlive the model, and reload() must
    // follow each change.
    DualPairModel(const common::GridArray& pairs, const QString& teamWord, QObject* parent)
        : QAbstractTableModel(parent), m_pairs(pairs), m_teamWord(teamWord)
    {
        // Slot 0 takes the unchecked picture and slot 1 the checked one, so the flag itself picks
        // the slot. A file that is not in the program folder leaves its slot null, and data() then
        // shows a plain check box for that state.
        const QString folder = files::programFolder();
        for (const auto& [file, index] : {std::pair{u"chkoff95.bmp"_s, 0}, std::pair{u"chkon95.bmp"_s, 1}}) {
            const QString path = QDir(folder).filePath(file);
            if (QFile::exists(path))
                m_pictures[index] = QPixmap(path);
        }
    }
    int rowCount(const QModelIndex& = QModelIndex()) const override { return m_pairs.rowCount(); }
    // Counts the hidden columns too: ConfigDualGrid hides those from P::TeamANo on.
    int columnCount(const QModelIndex& = QModelIndex()) const override { return 6; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // An empty list answers nothing here, before a row of the array is worked out and read.
        if (!index.isValid() || m_pairs.rowCount() == 0)
            return {};
        // The view counts rows from 0, the array from its own first row: with a first row of 1,
        // view row 2 is array row 3.
        const int r = m_pairs.firstRow() + index.row();
        const bool checked = m_pairs.boolean(r, P::Checked);
        switch (role) {
        case Qt::DisplayRole:
            // The check column gives no text, because its flag shows as a picture or a check box.
            return index.column() == P::Checked ? QVariant() : QVariant(m_pairs.text(r, index.column()));
        case Qt::DecorationRole:
            if (index.column() == P::Checked && !m_pictures[checked ? 1 : 0].isNull())
                return m_pictures[checked ? 1 : 0];
            return {};
        case Qt::CheckStateRole:
            // The check box stands in just where the picture is null. Answering in both roles
            // would draw the two side by side in one cell.
            if (index.column() == P::Checked && m_pictures[checked ? 1 : 0].isNull())
                return checked ? Qt::Checked : Qt::Unchecked;
            return {};
        case Qt::BackgroundRole:
            // White is given outright for unchecked rows, and black for the text below, so the
            // yellow rows stay readable under a dark system palette.
            return checked ? QColor(255, 255, 0) : QColor(255, 255, 255);
        case Qt::ForegroundRole:
            return QColor(Qt::black);
        case Qt::TextAlignmentRole:
            return index.column() <= P::Gender ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal)
            return {};
        if (role == Qt::TextAlignmentRole)
            return section <= P::Gender ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
        if (role != Qt::DisplayRole)
            return {};
        switch (section) {
        case P::Checked:
            return u" "_s;
        case P::Gender:
            return u"Gender"_s;
        case P::TeamA:
        case P::TeamB:
            return m_teamWord;
        default:
            return QString();
        }
    }
    void reload()
    {
        // A full reset, since the number of rows may have changed. The view loses its place with
        // it, which is why refresh() notes the top row first.
        beginResetModel();
        endResetModel();
    }

private:
    const common::GridArray& m_pairs;
    QString m_teamWord;
    QPixmap m_pictures[2];
};

frmDblDual::frmDblDual(database::MeetSession& session, QWidget* parent)
    : QDialog(parent)
    , m_session(session)
{
    setObjectName(u"frmDblDual"_s);
    setWindowTitle(u"Double Dual Meet"_s);
    setModal(true);
    resize(twipsToPixels(9175), twipsToPixels(6500));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    auto* body = new QHBoxLayout;
    auto* left = new QWidget;
    left->setObjectName(u"vsLeft"_s);
    auto* buttons = new QVBoxLayout(left);
    buttons->setContentsMargins(0, 0, 0, 0);
    // Makes one button of the left column. Auto-default is off so that Enter does not press a
    // button by accident; without it a dialog would treat a push button as the answer to Enter.
    auto add = [&](const char* name, const QString& caption, void (frmDblDual::*slot)()) {
        auto* button = new QPushButton(caption);
        button->setObjectName(QString::fromLatin1(name));
        button->setMinimumHeight(twipsToPixels(700));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, slot);
        buttons->addWidget(button);
        return button;
    };
    add("cmdSelectAllFemale", u"Select All &Female"_s, &frmDblDual::cmdSelectAllFemale_Click);
    add("cmdSelectAllMale", u"Select All &Male"_s, &frmDblDual::cmdSelectAllMale_Click);
    add("cmdDeSelectAll", u"&De-Select All"_s, &frmDblDual::cmdDeSelectAll_Click);
    add("cmdAccept", u"&Accept"_s, &frmDblDual::cmdAccept_Click);
    add("cmdClose", u"&Close"_s, &frmDblDual::cmdClose_Click);
    buttons->addStretch();
    body->addWidget(left);

    auto* top = new QWidget;
    top->setObjectName(u"vsTop"_s);
    auto* grid = new QVBoxLayout(top);
    grid->setContentsMargins(0, 0, 0, 0);
    m_caption = new QLabel(u"TEAM PAIRINGS "_s);
    m_caption->setObjectName(u"lblTeamPairings"_s);
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setStyleSheet(u"color: rgb(0, 0, 255); font-weight: bold;"_s);
    grid->addWidget(m_caption);
    m_grid = new QTableView;
    m_grid->setObjectName(u"TDBGridDual"_s);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_grid->setWordWrap(false);
    // Qt holds a column at the header's minimum section size, so the minimum is lowered to let the
    // check column be as narrow as ConfigDualGrid asks.
    m_grid->horizontalHeader()->setMinimumSectionSize(1);
    grid->addWidget(m_grid);
    body->addWidget(top, 1);
    outer->addLayout(body, 1);

    auto* bottom = new QWidget;
    bottom->setObjectName(u"vsMiddle"_s);
    bottom->setFixedHeight(twipsToPixels(600));
    auto* bottomLayout = new QHBoxLayout(bottom);
    auto* text = new QLabel(u"- Select the dual meet pairings you want scored -"_s);
    text->setObjectName(u"pnlBotText"_s);
    text->setAlignment(Qt::AlignCenter);
    bottomLayout->addWidget(text);
    outer->addWidget(bottom);

    // Made once and bound to m_pairs, so a later showing swaps the array's contents and keeps the
    // model. The team word is copied here; a change of it in the settings does not reach a dialog
    // that already exists.
    m_model = new DualPairModel(m_pairs, m_session.MeetSettings().TeamWord.isEmpty() ? u"Team"_s
                                                                                    : m_session.MeetSettings().TeamWord,
                                this);
    m_grid->setModel(m_model);
    resize(qMax(width(), sizeHint().width()), height());
    // Turns the view's row into an array row before passing it on. Shift has to be the sole
    // modifier held: Ctrl+Shift counts as a plain click and toggles the row.
    connect(m_grid, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            rowClicked(m_pairs.firstRow() + index.row(), QGuiApplication::keyboardModifiers() == Qt::ShiftModifier);
    });
}

frmDblDual::~frmDblDual() = default;

// Clears both flags first, so a dialog shown a second time starts without pending changes from the
// first.
void frmDblDual::showPairs()
{
    DataChanged = false;
    m_closing = false;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Leaves three tenths of the spare space to the left and above. On an area 1920 pixels
        // wide, a dialog of 620 leaves 1300 spare and stands 390 from the left edge.
        move(area.left() + int((area.width() - width()) * 0.3), area.top() + int((area.height() - height()) * 0.3));
    }
    // A failure is told and the dialog opens all the same, with what the lists hold by then.
    try {
        BuildDualPairs();
    } catch (const errors::Error& e) {
        m_session.prompt().error(u"Error: "_s + errors::failureOfCommand(u"Double Dual Meet"_s, e));
    }
    ConfigDualGrid();
    exec();
}

void frmDblDual::BuildDualPairs()
{
    db::Database& meet = m_session.MeetDatabase();
    // Both lists are emptied before the teams are read, so a read that fails cannot leave an
    // earlier showing's pairs on the screen.
    m_pairs = common::GridArray();
    m_shownPairs = common::GridArray();
    const common::GridArray teams = scoring::BuildDualTeamList(meet, m_session.MeetSettings());
    m_pairs = scoring::BuildDualPairList(teams);
    scoring::MarkStoredPairings(meet, m_pairs, teams.rowCount());
    // Copied last, after the stored pairings have been marked, so the copy carries the checks the
    // operator saw at the start.
    m_shownPairs = m_pairs;
}

void frmDblDual::ConfigDualGrid()
{
    m_model->reload();
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_grid->setColumnHidden(c, c >= P::TeamANo);
    m_grid->setColumnWidth(P::Checked, twipsToPixels(400));
    // The gender word is never cut, whatever the font.
    m_grid->setColumnWidth(P::Gender, qMax(twipsToPixels(700), m_grid->fontMetrics().horizontalAdvance(u"Female"_s) + 12));
    m_grid->setColumnWidth(P::TeamA, twipsToPixels(2700));
    m_grid->setColumnWidth(P::TeamB, twipsToPixels(2700));
}

void frmDblDual::refresh()
{
    // rowAt gives -1 when no row stands at the top, as in an empty list, and then nothing is
    // scrolled. The scroll goes to the gender column because scrolling needs a visible cell.
    const int top = m_grid->rowAt(0);
    m_model->reload();
    if (top >= 0)
        m_grid->scrollTo(m_model->index(top, P::Gender), QAbstractItemView::PositionAtTop);
}

// A plain click toggles one row; a Shift click leaves the choice of rows to CheckRowRange. Each
// click counts as a change, so checking a row and unchecking it again still brings the question on
// closing.
void frmDblDual::rowClicked(int row, bool shift)
{
    if (m_pairs.rowCount() == 0 || row < m_pairs.firstRow() || row > m_pairs.lastRow())
        return;
    if (shift)
        common::CheckRowRange(m_pairs, row);
    else
        m_pairs.set(row, P::Checked, !m_pairs.boolean(row, P::Checked));
    DataChanged = true;
    refresh();
}

// An empty gender clears each check, while a named one adds checks and removes none: Female and
// then Male leaves both selected. The row count in the loop's condition keeps an empty array from
// being walked.
void frmDblDual::selectGender(const QString& gender)
{
    for (int r = m_pairs.firstRow(); r <= m_pairs.lastRow() && m_pairs.rowCount() > 0; ++r) {
        if (gender.isEmpty())
            m_pairs.set(r, P::Checked, false);
        else if (m_pairs.text(r, P::Gender) == gender)
            m_pairs.set(r, P::Checked, true);
    }
    DataChanged = true;
    refresh();
}

void frmDblDual::cmdSelectAllFemale_Click()
{
    selectGender(u"Female"_s);
}

void frmDblDual::cmdSelectAllMale_Click()
{
    selectGender(u"Male"_s);
}

void frmDblDual::cmdDeSelectAll_Click()
{
    selectGender(QString());
}

void frmDblDual::cmdAccept_Click()
{
    ui::Prompt& prompt = m_session.prompt();
    try {
        // False from the store is told as nothing selected, and the dialog stays open with the
        // checks as they are.
        if (!scoring::StoreDualPairings(m_session.MeetDatabase(), m_pairs, &m_shownPairs)) {
            prompt.message(u"Please select at least one dual meet pair."_s);
            return;
        }
    } catch (const errors::Error& e) {
        // Nothing was stored: the earlier pairings stay and the dialog stays open.
        prompt.error(u"Error: "_s + errors::failureOfCommand(u"Double Dual Meet"_s, e));
        return;
    }
    // Both flags are settled before accept(), so a close event on the way out has nothing to ask.
    DataChanged = false;
    m_closing = true;
    accept();
}

void frmDblDual::cmdClose_Click()
{
    if (DataChanged) {
        const ui::Answer answer =
            m_session.prompt().yesNoCancel(u"Data has changed and has not been saved.\r\rSave Now ?"_s);
        if (answer == ui::Answer::Cancel)
            return;
        if (answer == ui::Answer::Yes) {
            // Returns whatever Accept did. When it refuses or fails, the dialog has to stay open
            // with the checks still marked as unsaved.
            cmdAccept_Click();
            return;
        }
        DataChanged = false;
    }
    m_closing = true;
    reject();
}

void frmDblDual::closeEvent(QCloseEvent* event)
{
    // The window's own close box comes this way. The question is turned round compared with the
    // Close button: Yes goes back to the dialog, No drops the changes and lets it close.
    if (!m_closing && DataChanged) {
        const ui::Answer answer = m_session.prompt().yesNo(
            u"Changes have been made !\rReturn to the Double Dual Menu ?\rAnswer No to exit without saving changes."_s);
        if (answer == ui::Answer::Yes) {
            event->ignore();
            return;
        }
        DataChanged = false;
    }
    QDialog::closeEvent(event);
}

void frmDblDual::keyPressEvent(QKeyEvent* event)
{
    // Esc would otherwise go to QDialog's own reject and pass by the question about unsaved
    // changes. Alt+C has to be pressed without another modifier.
    if (event->key() == Qt::Key_Escape || (event->key() == Qt::Key_C && event->modifiers() == Qt::AltModifier)) {
        cmdClose_Click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace velmora::run
