/*
 * Shows the meet's teams in two table views laid side by side over one model and one selection, so
 * name and abbreviation stay in place while the other columns scroll. The model holds no teams of
 * its own: it reads a TeamList, whose current row is what the commands act on. A command changes
 * or rereads the list, resets the model and then calls showCurrentRow, because the reset makes the
 * views lose their place. Moving through the grid sends the new row back to the list. After a
 * sort, an add or an edit the team is found again by its number, since its row may have changed.
 */
#include "roster/screens/frmTeams.h"

#include "common/Names.h"
#include "common/ProgramTexts.h"
#include "common/screens/ListScreenKeys.h"
#include "database/MeetSession.h"
#include "database/session/DivisionCache.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/ChoosingList.h"
#include "platform/ui/screens/FormRegistry.h"
#include "platform/ui/screens/Hourglass.h"
#include "roster/TeamDelete.h"
#include "roster/TeamFlags.h"
#include "roster/screens/TeamScreens.h"
#include "roster/screens/frmTeamAddEdit.h"
#include "roster/screens/frmTeamCoaches.h"

#include <QColor>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::roster {

namespace {

using ui::twipsToPixels;
namespace Col = TeamColumn;

// Used for cells and headings alike, so a centred column also gets a centred heading.
bool centred(int column)
{
    return column == Col::Assoc || column == Col::Division || column == Col::Region || column == Col::Status
           || column == Col::State || column == Col::Country;
}

// The headings that sort: columns 0 to 7, 13 and 16.
bool sortsByHeading(int column)
{
    // The column number doubles as the sort index for cmdSort_Click. There 8 means the order of
    // entry, not the grid column 8, so a click on that heading must not sort.
    return (column >= 0 && column <= 7) || column == Col::City || column == Col::Country;
}

} // namespace

// --- TeamGridModel ---

TeamGridModel::TeamGridModel(const TeamList& list, const database::MeetSession& session, QObject* parent)
    : QAbstractTableModel(parent), m_list(list), m_session(session)
{
}

// Qt passes a valid parent to ask for the children of a cell. A flat table has none, so the answer
// must be 0.
int TeamGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_list.count();
}

int TeamGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Col::Count;
}

QVariant TeamGridModel::data(const QModelIndex& index, int role) const
{
    // The list may be rebuilt under an open dialog before the grid hears of it.
    if (!index.isValid() || index.row() >= m_list.count())
        return {};
    if (role == Qt::TextAlignmentRole)
        return centred(index.column()) ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    const db::Row& team = m_list.row(index.row());
    // Four columns are computed on every call: the name gets its casing from the meet settings,
    // division and region numbers become names, and the status code becomes a word. The others
    // show their field unchanged.
    switch (index.column()) {
    case Col::Name:
        return common::CaseTeamName(team.text(QStringLiteral("Team_name")), m_session.MeetSettings());
    case Col::Division:
        return database::GetDivisionName(team.toInt(QStringLiteral("Team_div")), m_session);
    case Col::Region:
        return database::GetRegionName(team.toInt(QStringLiteral("Team_region")), m_session);
    case Col::Status:
        return TeamStatusWord(team.text(QStringLiteral("Team_stat")));
    default:
        return team.text(TeamColumnField(index.column()));
    }
}

QVariant TeamGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return TeamColumnHeading(section, m_session.MeetSettings().TeamWord);
    // With m_marked at -1 no section matches and no heading is yellow.
    if (role == Qt::BackgroundRole && section == m_marked)
        return QColor(255, 255, 0);
    if (role == Qt::TextAlignmentRole && centred(section))
        return int(Qt::AlignCenter);
    return {};
}

// Announces all headings as changed, because the one that loses the mark must be repainted as well
// as the one that gains it.
void TeamGridModel::setMarkedHeading(int column)
{
    m_marked = column;
    emit headerDataChanged(Qt::Horizontal, 0, Col::Count - 1);
}

// Reads nothing from the database; it only tells the views that the list behind them has changed.
// A reset drops their current index and selection, so callers follow it with showCurrentRow.
void TeamGridModel::reload()
{
    beginResetModel();
    endResetModel();
}

// --- frmTeams ---

frmTeams::frmTeams(TeamScreens& screens, QWidget* parent)
    : QDialog(parent), m_screens(screens), m_list(screens.session.MeetDatabase())
{
    const ui::Hourglass hourglass;
    setObjectName(QStringLiteral("frmTeams"));
    // Must be set before the RefreshTeamRecordset call at the end of the constructor, which tests
    // it.
    FirstActivation = true;
    SortIndex = 0;

    // Without a primary screen the dialog keeps its default size and SmallScreen stays false. This
    // has to be settled before the sort buttons are built, as one caption depends on it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        SmallScreen = ui::pixelsToTwips(area.width()) < 10000;
        if (SmallScreen) {
            resize(area.size());
            move(area.topLeft());
        } else {
            // The title bar the window manager adds comes off the height.
            const int titleBar = qMax(style()->pixelMetric(QStyle::PM_TitleBarHeight), 32);
            // The window takes 92 percent of the free area with a 4 percent margin at the left and
            // top. An area of 1920 by 1040 at the origin with a title bar of 32 gives 1766 by 924,
            // placed at 76, 41.
            resize(int(area.width() * 0.92), int(area.height() * 0.92) - titleBar);
            move(area.x() + int(area.width() * 0.04), area.y() + int(area.height() * 0.04));
        }
    }

    auto* layout = new QHBoxLayout(this);

    auto* left = new QWidget(this);
    left->setObjectName(QStringLiteral("vsLeft"));
    auto* leftLayout = new QVBoxLayout(left);
    auto addButton = [&](const char* name, const QString& caption, void (frmTeams::*slot)()) {
        auto* button = new QPushButton(caption, left);
        button->setObjectName(QString::fromLatin1(name));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then
        // press one of them.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, slot);
        leftLayout->addWidget(button);
        return button;
    };
    m_editTeam = addButton("cmdEditTeam", QStringLiteral("&Edit Team"), &frmTeams::cmdEditTeam_Click);
    m_delTeam = addButton("cmdDelTeam", QStringLiteral("&Delete Team"), &frmTeams::cmdDelTeam_Click);
    addButton("cmdCoaches", QStringLiteral("Coac&hes"), &frmTeams::cmdCoaches_Click);
    m_addTeam = addButton("cmdAddTeam", QStringLiteral("&Add Teams"), &frmTeams::cmdAddTeam_Click);
    addButton("cmdPrintTeam", QStringLiteral("&Reports"), &frmTeams::cmdPrintTeam_Click);
    leftLayout->addStretch();
    addButton("cmdClose", QStringLiteral("&Close"), &frmTeams::cmdClose_Click);
    layout->addWidget(left);

    auto* middle = new QVBoxLayout;
    layout->addLayout(middle, 1);

    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("vsTop"));
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    auto* sortBy = new QLabel(QStringLiteral("Sort By:"), top);
    sortBy->setObjectName(QStringLiteral("lblSortBy"));
    topLayout->addWidget(sortBy);
    // Each number is the sort index given to cmdSort_Click. For name, abbreviation, city and
    // country it is also the grid column; 8 stands for the order of entry and has no heading to
    // mark.
    const std::pair<int, QString> sorts[] = {{0, QStringLiteral("Name")},
                                             {1, QStringLiteral("ABBR")},
                                             {13, QStringLiteral("City")},
                                             {16, QStringLiteral("Country")},
                                             {8, SmallScreen ? QStringLiteral("Last") : QStringLiteral("Last Entered")}};
    for (const auto& [index, caption] : sorts) {
        auto* button = new QPushButton(caption, top);
        button->setObjectName(QStringLiteral("cmdSort_%1").arg(index));
        // paintSortButtons reads this property back to find the button of the active order.
        button->setProperty("sortIndex", index);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, i = index] { cmdSort_Click(i); });
        topLayout->addWidget(button);
        m_sortButtons << button;
    }
    topLayout->addStretch();
    middle->addWidget(top);

    auto* alpha = new QWidget(this);
    alpha->setObjectName(QStringLiteral("vsAlphaTeam"));
    auto* alphaLayout = new QHBoxLayout(alpha);
    alphaLayout->setContentsMargins(0, 0, 0, 0);
    alphaLayout->setSpacing(2);
    for (int i = 0; i < 26; ++i) {
        auto* button = new QPushButton(QString(QChar(u'A' + i)), alpha);
        button->setObjectName(QStringLiteral("cmdAlphaTeam_%1").arg(i));
        button->setAutoDefault(false);
        // A click on a letter leaves the keyboard focus where it was, so the arrow keys go on
        // working in the grid.
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("W")) * 2);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        connect(button, &QPushButton::clicked, this, [this, i] { cmdAlphaTeam_Click(i); });
        alphaLayout->addWidget(button);
    }
    middle->addWidget(alpha);

    auto* center = new QWidget(this);
    center->setObjectName(QStringLiteral("vsCenter"));
    auto* centerLayout = new QHBoxLayout(center);
    centerLayout->setContentsMargins(0, 0, 0, 0);
    centerLayout->setSpacing(0);
    m_model = new TeamGridModel(m_list, m_screens.session, this);
    m_left = new QTableView(center);
    m_left->setObjectName(QStringLiteral("TDBGridTMLeft"));
    m_grid = new QTableView(center);
    m_grid->setObjectName(QStringLiteral("TDBGridTM"));
    for (QTableView* view : {m_left, m_grid}) {
        view->setModel(m_model);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->verticalHeader()->hide();
        view->setWordWrap(false);
        QPalette p = view->palette();
        p.setColor(QPalette::HighlightedText, Qt::white);
        // Only one of the two views can have the focus. Giving the inactive state the active
        // colours makes the selected row look like one unbroken line across both.
        p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
        p.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::white);
        view->setPalette(p);
        // Lets eventFilter take some keys before the view handles them itself.
        view->installEventFilter(this);
        connect(view, &QTableView::doubleClicked, this, [this] { cmdEditTeam_Click(); });
        connect(view->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
            if (sortsByHeading(column))
                cmdSort_Click(column);
        });
    }
    // Both parts show the same rows and the same current row.
    m_left->setSelectionModel(m_grid->selectionModel());
    // Both keep a horizontal scroll bar, so their rows stay level at the foot of the list.
    m_left->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_left->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_left->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_left->horizontalHeader()->setSectionsMovable(false);
    // The scroll bars drive each other in both directions. This does not loop, because setValue
    // emits valueChanged only when the value really changes.
    connect(m_grid->verticalScrollBar(), &QScrollBar::valueChanged, m_left->verticalScrollBar(), &QScrollBar::setValue);
    connect(m_left->verticalScrollBar(), &QScrollBar::valueChanged, m_grid->verticalScrollBar(), &QScrollBar::setValue);
    ui::RowChoosesWhatIsShown(*m_grid);
    // Carries a row chosen in either view into the list, so that the commands act on it. m_syncing
    // is true while showCurrentRow moves the selection to match the list; writing back then would
    // be circular.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (!m_syncing && current.isValid())
            m_list.setCurrentIndex(current.row());
    });
    centerLayout->addWidget(m_left);
    centerLayout->addWidget(m_grid, 1);
    middle->addWidget(center, 1);

    // A failed read is reported and the window is still built, so the constructor does not throw
    // for it.
    try {
        RefreshTeamRecordset();
    } catch (const db::Error& e) {
        m_screens.session.prompt().error(QStringLiteral("Error reading the teams: ") + e.description());
    }
    paintSortButtons(0);
}

void frmTeams::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

// Runs at each showing. The grid setup, the second read and the heading mark happen only the first
// time; the captions are renewed every time, so they follow a changed TeamWord.
void frmTeams::Form_Activate()
{
    if (FirstActivation) {
        ConfigTeamGrid();
        if (m_list.current()) {
            // cmdAddTeam_Click goes to this number once the editor closes, so it starts as a team
            // that is in the list.
            m_screens.flags.LastSavedTeamNo = m_list.currentTeamNo();
            try {
                RefreshTeamRecordset();
            } catch (const db::Error& e) {
                m_screens.session.prompt().error(QStringLiteral("Error reading the teams: ") + e.description());
            }
            SetHeaderColor(0);
        }
        // Cleared only after the read above, so that RefreshTeamRecordset leaves the sideways
        // scroll position alone during the first activation.
        FirstActivation = false;
    }
    const QString word = m_screens.session.MeetSettings().TeamWord;
    setWindowTitle(word);
    // The ampersand sets the shortcut letter. With the word Team the three captions read Edit
    // Team, Add Teams and Delete Team; the plural is made by adding an s.
    m_editTeam->setText(QStringLiteral("&Edit ") + word);
    m_addTeam->setText(QStringLiteral("&Add ") + word + QStringLiteral("s"));
    m_delTeam->setText(QStringLiteral("&Delete ") + word);
}

// Splits the columns between the two views and sets their widths, which are given in twips and
// turned into pixels.
void frmTeams::ConfigTeamGrid()
{
    const common::MeetSettingsRecord& settings = m_screens.session.MeetSettings();
    m_model->reload();
    const int nameWidth = SmallScreen ? 2000 : 2800;
    // Both views have every column of the shared model, so each hides the ones the other shows.
    // Abbr is the last column on the left.
    for (int c = 0; c < Col::Count; ++c) {
        m_left->setColumnHidden(c, c > Col::Abbr);
        m_grid->setColumnHidden(c, c <= Col::Abbr);
    }
    m_left->setColumnWidth(Col::Name, twipsToPixels(nameWidth));
    m_left->setColumnWidth(Col::Abbr, twipsToPixels(800));
    // Exactly the two columns plus the frame on both sides, so the left part has nothing to scroll
    // sideways.
    m_left->setFixedWidth(twipsToPixels(nameWidth) + twipsToPixels(800) + 2 * m_left->frameWidth());
    // Indexed by column number. The leading zeros belong to columns of the left view, whose widths
    // are set above.
    static const int widths[Col::Count] = {0,    0,    1900, 1000, 800,  1600, 1400, 800,  2000, 2000,
                                           2000, 1700, 1700, 1700, 400,  1100, 900,  1700, 1700, 1700,
                                           2700, 1700, 1700, 1700, 1700, 1700, 1700, 1700, 1700};
    for (int c = Col::Short; c < Col::Count; ++c)
        m_grid->setColumnWidth(c, twipsToPixels(widths[c]));
    // Must come after the loop that splits the columns, since that loop shows every column of the
    // right view again.
    m_grid->setColumnHidden(Col::Assoc, !TeamAssocColumnShown(settings));
    m_grid->setColumnHidden(Col::Division, !TeamDivisionColumnShown(settings));
    showCurrentRow();
}

// Turns a sort index into the heading to mark. 13 marks column 13, while 8 and anything beyond
// Country give -1 and clear the mark.
void frmTeams::SetHeaderColor(int sortIndex)
{
    m_model->setMarkedHeading(sortIndex == 8 || sortIndex > Col::Country ? -1 : sortIndex);
}

// Keeps the team's number instead of its row, because a reread or a new order can move the team to
// another row.
void frmTeams::RememberCurrentTeam()
{
    RememberedTeamNo = m_list.currentTeamNo();
}

// Rereads the list, then brings the grid into line with it. If the read throws, the model reset
// and the move are skipped and the error goes to the caller; each caller catches db::Error and
// reports it.
void frmTeams::RefreshTeamRecordset()
{
    m_list.refresh();
    m_model->reload();
    showCurrentRow();
    if (!FirstActivation && !m_list.isEmpty())
        m_grid->horizontalScrollBar()->setValue(0);
}

// Relies on RememberedTeamNo, so the caller must set it before the list is reread.
void frmTeams::GoToTeam(int sortIndex)
{
    m_list.goToTeam(RememberedTeamNo, sortIndex);
    showCurrentRow();
}

// Puts both parts of the grid on the list's current row.
void frmTeams::showCurrentRow()
{
    // An empty list or an index outside the model leaves the grid as it is.
    const int row = m_list.currentIndex();
    if (row < 0 || row >= m_model->rowCount())
        return;
    // Held until the selection has been moved, so the currentRowChanged handler does not write the
    // row back to the list.
    m_syncing = true;
    // Takes the leftmost visible column of the right view as the current one, so that scrollTo
    // moves up or down without jumping sideways. Short is used when no column lies at position 0,
    // where logicalIndexAt gives -1.
    const int column = m_grid->horizontalHeader()->logicalIndexAt(0) >= 0 ? m_grid->horizontalHeader()->logicalIndexAt(0)
                                                                           : int(Col::Short);
    m_grid->setCurrentIndex(m_model->index(row, column));
    m_grid->selectRow(row);
    m_grid->scrollTo(m_model->index(row, column));
    m_syncing = false;
}

// A sort started from a heading without a button, such as column 5, leaves every button plain.
void frmTeams::paintSortButtons(int index)
{
    for (QPushButton* button : std::as_const(m_sortButtons)) {
        button->setStyleSheet(button->property("sortIndex").toInt() == index
                                  ? QStringLiteral("background-color: rgb(128, 0, 0); color: white;")
                                  : QString());
    }
}

// The opener is tested before it is called, as it may not be set. With no opener, or one that
// answers false for this screen, the user gets the message.
void frmTeams::openOther(const QString& screen)
{
    if (!m_screens.open || !m_screens.open(screen))
        m_screens.session.prompt().message(common::NotCompletedMessage());
}

// --- commands ---

void frmTeams::cmdSort_Click(int index)
{
    if (m_list.isEmpty()) {
        m_screens.session.prompt().message(QStringLiteral("Nothing to sort !"));
        return;
    }
    {
        const ui::Hourglass hourglass;
        SortIndex = index;
        SetHeaderColor(index);
        // The number must be taken before the order changes and the list is reread; GoToTeam below
        // uses it to return to the same team in the new order.
        RememberCurrentTeam();
        m_list.setOrder(index);
        try {
            RefreshTeamRecordset();
        } catch (const db::Error& e) {
            m_screens.session.prompt().error(QStringLiteral("Error sorting the teams: ") + e.description());
        }
        GoToTeam(index);
    }
    paintSortButtons(index);
}

// Index 0 is A and 25 is Z. The search depends on the order in force, so SortIndex goes along, and
// a refusal tells the user to sort by name or abbreviation first. Without a current team the click
// does nothing.
void frmTeams::cmdAlphaTeam_Click(int index)
{
    if (!m_list.current())
        return;
    if (!m_list.alphaSearch(index, SortIndex)) {
        m_screens.session.prompt().message(
            QStringLiteral("Alpha search only available by Name or by ABBR\rFirst press Sort by Name or Sort by ABBR."));
        return;
    }
    showCurrentRow();
    m_grid->horizontalScrollBar()->setValue(0);
}

void frmTeams::cmdAddTeam_Click()
{
    TeamEditFlags& flags = m_screens.flags;
    frmTeamAddEdit& editor = m_screens.forms.get<frmTeamAddEdit>(m_screens);
    editor.setWindowTitle(QStringLiteral("Add New Team"));
    // The flags are shared with the editor through m_screens and must be set before it is shown.
    flags.TeamEditCancelled = false;
    flags.AddingTeam = true;
    flags.FirstNewTeam = true;
    // The editor works on this window's own list. The callback lets it have the grid redrawn from
    // that list without knowing about the grid.
    editor.showFor(m_list, [this] {
        m_model->reload();
        showCurrentRow();
    });
    try {
        RefreshTeamRecordset();
    } catch (const db::Error& e) {
        m_screens.session.prompt().error(QStringLiteral("Error reading the teams: ") + e.description());
    }
    // Goes to the team saved last, not to the one that was current before. The reread above
    // happens whether or not the editor was cancelled.
    RememberedTeamNo = flags.LastSavedTeamNo;
    GoToTeam(SortIndex);
    flags.AddingTeam = false;
}

void frmTeams::cmdEditTeam_Click()
{
    TeamEditFlags& flags = m_screens.flags;
    frmTeamAddEdit& editor = m_screens.forms.get<frmTeamAddEdit>(m_screens);
    editor.setWindowTitle(QStringLiteral("Team Edit"));
    flags.TeamEditCancelled = false;
    if (!m_list.current()) {
        m_screens.session.prompt().message(QStringLiteral("Nothing to Edit"));
        return;
    }
    flags.AddingTeam = false;
    editor.showFor(m_list);
    // After a cancel the grid stays as it was. Otherwise the change may have moved the team in the
    // sort order, so it is remembered by number, the list is reread and the team is looked up
    // again.
    if (!flags.TeamEditCancelled) {
        RememberCurrentTeam();
        try {
            RefreshTeamRecordset();
        } catch (const db::Error& e) {
            m_screens.session.prompt().error(QStringLiteral("Error reading the teams: ") + e.description());
        }
        GoToTeam(SortIndex);
    }
}

void frmTeams::cmdDelTeam_Click()
{
    const TeamDeleteOutcome outcome =
        DeleteTeamCommand(m_list, m_screens.session.MultiUserMode(), m_screens.session.MeetSettings().TeamWord,
                          m_screens.flags, m_screens.session.prompt());
    // Other outcomes leave the grid untouched. After a deletion it is redrawn from the list as the
    // command left it, with no further read here.
    if (outcome == TeamDeleteOutcome::Deleted) {
        m_model->reload();
        showCurrentRow();
    }
}

void frmTeams::cmdCoaches_Click()
{
    if (!m_list.current()) {
        m_screens.session.prompt().message(QStringLiteral("Nothing to Edit"));
        return;
    }
    frmTeamCoaches& coaches = m_screens.forms.get<frmTeamCoaches>(m_screens);
    // The dialog exists once and is shared with the team editor, so a true left from there has to
    // be cleared before each opening from the list.
    coaches.CalledFromAddEdit = false;
    coaches.showFor(&m_list, nullptr);
    // The grid shows the names the dialog stored in the current row.
    m_model->reload();
    showCurrentRow();
}

void frmTeams::cmdPrintTeam_Click()
{
    openOther(QStringLiteral("frmRptTeams"));
}

void frmTeams::cmdClose_Click()
{
    accept();
}

void frmTeams::keyPressEvent(QKeyEvent* event)
{
    const auto showRow = [this](int index) {
        m_list.setCurrentIndex(index);
        showCurrentRow();
    };
    // The actions are passed as callbacks: add, close, first row, last row and opening another
    // screen. Keys the shared handler does not take go on to QDialog.
    const common::ListScreenKeys keys{[this] { cmdAddTeam_Click(); }, [this] { cmdClose_Click(); },
                                      [showRow] { showRow(0); }, [this, showRow] { showRow(m_list.count() - 1); },
                                      [this](const QString& screen) { openOther(screen); }};
    if (!common::HandleListScreenKey(event, keys))
        QDialog::keyPressEvent(event);
}

// The window sees the grid's keys first: Home and End go to the first and last team, and the
// window's own keys work whichever part of the grid has the focus.
bool frmTeams::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_left || watched == m_grid)) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Left to itself, a table view would use Home and End to move between the columns of a
        // row. Returning true keeps these keys from the view; others, such as the arrows, still
        // reach it.
        switch (key->key()) {
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_F1:
        case Qt::Key_F3:
        case Qt::Key_Escape:
            keyPressEvent(key);
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velmora::roster
