/*
 * Shows the meet's athletes in a grid with the current athlete's entries below, and runs the
 * commands on them. m_rows holds the loaded roster and m_current the index of the current athlete;
 * RefreshAthleteRecordset reloads the rows, and setRow leads through rowChanged to
 * LoadAthleteEntries. Row indexes do not survive a reload, so commands keep the place by athlete
 * number: CurrentAthNo is set, the rows are reloaded, GoToAthlete finds him again. Form_Activate
 * is called after other dialogs to bring settings, entries and look-up arrays up to date.
 */
#include "roster/screens/frmAthlete.h"

#include "common/DatesAndTimes.h"
#include "common/MeetServices.h"
#include "common/Names.h"
#include "common/ProgramTexts.h"
#include "common/StandardTags.h"
#include "common/screens/ScreenHelpers.h"
#include "database/MeetSession.h"
#include "database/session/NetworkUsers.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/ChoosingList.h"
#include "platform/ui/screens/FormRegistry.h"
#include "platform/ui/screens/Hourglass.h"
#include "roster/AthleteQuery.h"
#include "roster/screens/EntriesGrid.h"
#include "roster/screens/RosterModels.h"
#include "roster/CompNumbering.h"
#include "roster/screens/frmRelLtr.h"
#include "common/Conversions.h"
#include "common/QualifyingStandards.h"
#include "roster/screens/frmAthAddEdit.h"
#include "roster/screens/frmAthCompNumbering.h"
#include "roster/screens/frmAthContacts.h"
#include "roster/screens/frmAthFilter.h"
#include "roster/screens/frmAthSearch.h"
#include "shell/CommandRegistry.h"
#include "shell/ProgramContext.h"
#include "platform/errors/WriteRefusal.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora::roster {

namespace {

namespace Col = RosterColumn;
using ui::twipsToPixels;

// A form narrower than this, in twips, counts as a small screen and gets smaller button text,
// shorter captions and other column widths.
constexpr int NarrowTwips = 10000;

// The position is the sort order: button i calls cmdSort_Click(i), so this sequence has to agree
// with the meaning of SortIndex, where 0 is by name and 1 by team.
const char* const SortCaptions[] = {"Name", "Team", "ID#", "Gender", "Birth Date", "Age", "Last Entered"};

// The sort order a click on a column's heading applies; -1 for none.
int headingSortOrder(int column)
{
    // Orders 0 to 5 have a sort button as well. 7, 8 and 9 can be reached only by a heading, and
    // paintSortButtons then marks no button, since the buttons end at 6.
    switch (column) {
    case Col::LastName:
        return 0;
    case Col::Gen:
        return 3;
    case Col::TeamName:
        return 1;
    case Col::Age:
        return 5;
    case Col::BirthDate:
        return 4;
    case Col::RegNo:
        return 2;
    case Col::CompNo:
        return 7;
    case Col::Abbr:
        return 8;
    case Col::YR:
        return 9;
    default:
        return -1;
    }
}

} // namespace

// Builds the form and loads the rows, but not yet any entries: the row change raised by the load
// is ignored, and Form_Activate loads the entries later.
frmAthlete::frmAthlete(shell::ProgramContext& program, RosterFlags& flags, QWidget* parent)
    : QDialog(parent), m_program(program), m_flags(flags)
{
    ui::Hourglass hourglass;
    setObjectName(QStringLiteral("frmAthlete"));
    setWindowTitle(QStringLiteral("Athletes"));

    // The panel's state at load: the placeholder row and an unknown division.
    m_panel = std::make_unique<AthleteEntries>(meet(), m_program.session.services(), m_program.prompt);
    // Asked at the time of use rather than copied, so a change between single-user and multi-user
    // mode while the roster is open is seen.
    m_panel->multiUserMode = [this] { return m_program.session.MultiUserMode(); };
    m_panel->judgeLock = [this](qint64 ptr) {
        database::JudgeEventLock(database::LockTable::Event, ptr, m_program.session, m_program.prompt);
    };
    m_panel->askRelayLetter = [this](const QString& proposed) {
        return m_program.forms.get<frmRelLtr>(m_program.prompt, this).askLetter(proposed);
    };
    DivisionsArray.redim(1, 1, 0, 1);
    DivisionsArray.set(1, 0, QStringLiteral(" "));
    DivisionsArray.set(1, 1, QStringLiteral("-1"));

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        resize(area.width(), qMax(300, area.height() - twipsToPixels(25) - 32));
        move(area.topLeft());
    }
    // Taken from the width just given, so it has to stand after the resize.
    SmallScreen = ui::pixelsToTwips(width()) < NarrowTwips;

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    auto* menu = new QMenuBar(this);
    // Each menu slot runs inside guarded, because an exception must not travel out into Qt's event
    // loop.
    auto addMenu = [&](const char* name, const QString& caption, void (frmAthlete::*slot)()) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [this, slot] { guarded([this, slot] { (this->*slot)(); }); });
        return action;
    };
    addMenu("mnuClose", QStringLiteral("&Close"), &frmAthlete::cmdClose_Click);
    addMenu("mnuEvents", QStringLiteral("E&vents"), &frmAthlete::mnuEvents_Click);
    addMenu("mnuRelays", QStringLiteral("Rela&ys"), &frmAthlete::mnuRelays_Click);
    m_teamsMenu = addMenu("mnuTeams", QStringLiteral("&Teams"), &frmAthlete::mnuTeams_Click);
    addMenu("mnuReports", QStringLiteral("&Reports"), &frmAthlete::mnuReports_Click);
    addMenu("mnuShortcuts", QStringLiteral("Shortc&uts"), &frmAthlete::mnuShortcuts_Click);
    outer->setMenuBar(menu);

    // The letter bar.
    auto* alpha = new QWidget(this);
    alpha->setObjectName(QStringLiteral("vsAlphaAth"));
    auto* alphaLayout = new QHBoxLayout(alpha);
    alphaLayout->setContentsMargins(0, 0, 0, 0);
    alphaLayout->setSpacing(1);
    for (int i = 0; i < 26; ++i) {
        auto* letter = new QPushButton(QString(QChar(u'A' + i)), alpha);
        letter->setObjectName(QStringLiteral("cmdAlphaAth_%1").arg(i));
        // The letter buttons take no focus, so a click on the bar leaves the keyboard where it
        // was.
        letter->setFocusPolicy(Qt::NoFocus);
        letter->setMinimumWidth(18);
        connect(letter, &QPushButton::clicked, this, [this, i] { guarded([this, i] { cmdAlphaAth_Click(i); }); });
        alphaLayout->addWidget(letter);
        m_letters << letter;
    }
    outer->addWidget(alpha);

    // The sort bar.
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("vsTop"));
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    auto* sortBy = new QLabel(QStringLiteral("Sort By:"), top);
    sortBy->setObjectName(QStringLiteral("vsSortBy"));
    m_session = new QPushButton(QStringLiteral("Session All"), top);
    m_session->setObjectName(QStringLiteral("cmdSession"));
    connect(m_session, &QPushButton::clicked, this, [this] { guarded([this] { cmdSession_Click(); }); });
    topLayout->addWidget(m_session);
    topLayout->addWidget(sortBy);
    for (int i = 0; i < 7; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(SortCaptions[i]), top);
        button->setObjectName(QStringLiteral("cmdSort_%1").arg(i));
        connect(button, &QPushButton::clicked, this, [this, i] { guarded([this, i] { cmdSort_Click(i); }); });
        topLayout->addWidget(button);
        m_sortButtons << button;
    }
    topLayout->addStretch();
    outer->addWidget(top);

    auto* middle = new QHBoxLayout;
    m_leftPanel = new QWidget(this);
    m_leftPanel->setObjectName(QStringLiteral("vsLeft"));
    auto* leftLayout = new QVBoxLayout(m_leftPanel);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto addButton = [&](const char* name, const QString& caption, void (frmAthlete::*slot)()) {
        auto* button = new QPushButton(caption, m_leftPanel);
        button->setObjectName(QString::fromLatin1(name));
        connect(button, &QPushButton::clicked, this, [this, slot] { guarded([this, slot] { (this->*slot)(); }); });
        leftLayout->addWidget(button);
        return button;
    };
    addButton("cmdAddAth", QStringLiteral("&Add Athletes"), &frmAthlete::cmdAddAth_Click);
    addButton("cmdEditAth", QStringLiteral("&Edit Athlete"), &frmAthlete::cmdEditAth_Click);
    addButton("cmdDelAth", QStringLiteral("&Delete Athlete"), &frmAthlete::cmdDelAth_Click);
    addButton("cmdFilterAth", QStringLiteral("&Filter Athletes"), &frmAthlete::cmdFilterAth_Click);
    m_showRel = addButton("cmdShowRel", QStringLiteral("Show Relays"), &frmAthlete::cmdShowRel_Click);
    addButton("cmdScratchAll", QStringLiteral("Scratc&h All"), &frmAthlete::cmdScratchAll_Click);
    addButton("cmdCompNo", QStringLiteral("Com&p#"), &frmAthlete::cmdCompNo_Click);
    addButton("cmdContact", QStringLiteral("Contact &Info"), &frmAthlete::cmdContact_Click);
    m_showAll = addButton("cmdShowAll", QStringLiteral("Eligible Only "), &frmAthlete::cmdShowAll_Click);
    leftLayout->addStretch();
    addButton("cmdClose", QStringLiteral("&Close"), &frmAthlete::cmdClose_Click);
    middle->addWidget(m_leftPanel);

    // The athlete grid: a frozen left part beside the rest, scrolling up and down together.
    m_center = new QWidget(this);
    m_center->setObjectName(QStringLiteral("vsCenter"));
    auto* centerLayout = new QHBoxLayout(m_center);
    centerLayout->setContentsMargins(0, 0, 0, 0);
    centerLayout->setSpacing(0);
    m_model = new RosterModel(m_rows, this);
    m_model->setDateText([this](const QDate& date) {
        return common::DateToSystemText(date, m_program.session.services().formats());
    });
    m_left = new QTableView(m_center);
    m_left->setObjectName(QStringLiteral("TDBGrid1_0"));
    m_grid = new QTableView(m_center);
    m_grid->setObjectName(QStringLiteral("TDBGrid1"));
    for (QTableView* view : {m_left, m_grid}) {
        view->setModel(m_model);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->verticalHeader()->setDefaultSectionSize(20);
        view->setStyleSheet(QStringLiteral("QTableView { selection-background-color: palette(highlight); selection-color: white; }"));
        connect(view->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this](int column) { guarded([this, column] { headingClicked(column); }); });
        connect(view, &QTableView::doubleClicked, this, [this] { guarded([this] { cmdEditAth_Click(); }); });
    }
    // One selection model for both halves makes a row picked in either the current row of both,
    // and one connection to currentRowChanged is enough. This must follow setModel, which gives
    // each view a selection model of its own.
    m_left->setSelectionModel(m_grid->selectionModel());
    m_left->verticalHeader()->hide();
    // Both halves keep a horizontal scroll bar, so their rows stand in viewports of one height and
    // both can scroll to the same last line; the right half's vertical bar scrolls both.
    m_left->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_left->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->verticalHeader()->hide();
    QScrollBar* const leftBar = m_left->verticalScrollBar();
    QScrollBar* const gridBar = m_grid->verticalScrollBar();
    // The two bars set each other without going round for ever, since a scroll bar emits
    // valueChanged only when its value really changes.
    connect(gridBar, &QScrollBar::valueChanged, leftBar, &QScrollBar::setValue);
    connect(leftBar, &QScrollBar::valueChanged, gridBar, &QScrollBar::setValue);
    // A reload or a resize sets each half's range on its own: the names follow the right half
    // again once both have theirs.
    const auto realign = [leftBar, gridBar] {
        if (leftBar->value() != gridBar->value())
            leftBar->setValue(gridBar->value());
    };
    connect(gridBar, &QScrollBar::rangeChanged, this, realign);
    connect(leftBar, &QScrollBar::rangeChanged, this, realign);
    ui::RowChoosesWhatIsShown(*m_grid);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& index) {
        // Code that moves the row itself raises m_settingRow and loads the entries on its own, if
        // at all; without this test they would be loaded twice.
        if (m_settingRow)
            return;
        m_current = index.isValid() ? index.row() : -1;
        guarded([this] { rowChanged(); });
    });
    // The left part: exactly the four name columns; none of them moves, Gen keeps its width.
    for (int c = 0; c < Col::Count; ++c)
        m_left->setColumnHidden(c, c > Col::Gen);
    m_left->setColumnWidth(Col::LastName, 130);
    m_left->setColumnWidth(Col::FirstName, twipsToPixels(1200));
    m_left->setColumnWidth(Col::MI, twipsToPixels(375));
    m_left->setColumnWidth(Col::Gen, twipsToPixels(500));
    m_left->horizontalHeader()->setSectionResizeMode(Col::Gen, QHeaderView::Fixed);
    m_left->horizontalHeader()->setSectionsMovable(false);
    // The sum of the four visible columns and 4 pixels to spare; RefreshAthleteRecordset adds the
    // same 4 when it widens this half.
    m_left->setFixedWidth(130 + twipsToPixels(1200 + 375 + 500) + 4);
    // Headings of one height, so that the first rows of both halves start on one line.
    const int headingHeight =
        std::max(m_left->horizontalHeader()->sizeHint().height(), m_grid->horizontalHeader()->sizeHint().height());
    m_left->horizontalHeader()->setFixedHeight(headingHeight);
    m_grid->horizontalHeader()->setFixedHeight(headingHeight);
    // Both halves show the same model, so a column number means the same in each, and this half
    // hides the four columns the other one shows.
    for (int c = 0; c <= Col::Gen; ++c)
        m_grid->setColumnHidden(c, true);
    // In twips, in the order of the Col constants. The four zeros are the name columns hidden
    // here, and the loop starts behind them at CompNo. A new column needs its width at its own
    // place, or those behind it shift.
    const int widths[Col::Count] = {0, 0, 0, 0, 750, 400, 525, 900, 950, 2000, 1600, 1400, 1000, 1500, 400};
    for (int c = Col::CompNo; c < Col::Count; ++c)
        m_grid->setColumnWidth(c, twipsToPixels(widths[c]));
    common::FitAgeColumn(m_grid, Col::Age, common::AgeTexts::AgeAlone);
    centerLayout->addWidget(m_left);
    centerLayout->addWidget(m_grid, 1);
    middle->addWidget(m_center, 1);
    outer->addLayout(middle, 1);

    // The entries panel.
    m_bottom = new QWidget(this);
    m_bottom->setObjectName(QStringLiteral("vsBottom"));
    auto* bottomLayout = new QVBoxLayout(m_bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    m_entriesGrid = new EntriesGrid(*m_panel, m_program.prompt, m_bottom);
    // The entries grid asks for a fresh load through this, so the roster's current athlete, mode
    // and session are used and a failure is reported.
    m_entriesGrid->reloadEntries = [this] { guarded([this] { LoadAthleteEntries(); }); };
    // The relay designator closing does not activate the roster here, so a relay made from the
    // grid leaves nothing to skip: the next activation (after another dialog) must run in full.
    bottomLayout->addWidget(m_entriesGrid);
    outer->addWidget(m_bottom);

    // Has to run after the children are made: findChildren gives those that exist now, and a
    // widget added later would not send its keys through eventFilter.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);

    if (SmallScreen) {
        QFont small = font();
        small.setPointSize(8);
        for (QPushButton* button : findChildren<QPushButton*>()) {
            if (button != m_session && !m_letters.contains(button))
                button->setFont(small);
        }
        // Birth Date and Last Entered are the captions shortened here; the buttons are addressed
        // by their place in SortCaptions.
        m_sortButtons[4]->setText(QStringLiteral("Birth"));
        m_sortButtons[6]->setText(QStringLiteral("Last"));
    }
    layoutPanels();
    applySwitchesToGrid();
    RefreshAthleteRecordset();
    // cmdAddAth_Click goes to LastAthleteNo when the editor closes, so it starts as the first
    // athlete listed. An empty roster leaves it unchanged.
    if (const db::Row* row = currentRow())
        m_flags.LastAthleteNo = row->toLong(QStringLiteral("Ath_no"));
    paintSortButtons();
}

frmAthlete::~frmAthlete() = default;

db::Database& frmAthlete::meet() const
{
    return m_program.session.MeetDatabase();
}

// exec does not return before the roster closes, so the first activation is queued ahead of it
// with a zero timer and runs once the dialog's event loop has started.
int frmAthlete::showRoster()
{
    setWindowState(windowState() | Qt::WindowMaximized);
    QTimer::singleShot(0, this, [this] { guarded([this] { Form_Activate(); }); });
    return exec();
}

// The pointer goes into m_rows and is invalid after the next RefreshAthleteRecordset. Take what is
// needed from it before a reload, or call this again.
const db::Row* frmAthlete::currentRow() const
{
    if (m_current < 0 || m_current >= int(m_rows.size()))
        return nullptr;
    return &m_rows[size_t(m_current)];
}

// Runs a command started by a click, a key or a timer and reports an exception instead of letting
// it out. What the command had done before the throw stands, as nothing is rolled back here.
void frmAthlete::guarded(const std::function<void()>& command)
{
    try {
        command();
    } catch (const errors::Error& e) {
        m_program.prompt.error(QStringLiteral("Error: ") + errors::failureOfCommand(QStringLiteral("Athletes"), e));
    } catch (const std::exception& e) {
        m_program.prompt.error(QStringLiteral("Error: ") + errors::failureOfCommand(QStringLiteral("Athletes"), e));
    }
}

void frmAthlete::notCompleted(const QString& what)
{
    m_program.prompt.message(what + common::NotCompletedMessage(), QString(), ui::Icon::None);
}

void frmAthlete::dispatch(const QString& command, const std::function<void()>& run)
{
    m_program.commands.dispatchCommand(m_program.session, m_program.state, command, run);
}

// ---------------------------------------------------------------- the grid

void frmAthlete::setRow(int index)
{
    // Brings the index into the loaded rows, so callers may overshoot: with 50 rows, 60 becomes 49
    // and -3 becomes 0. With no rows it is -1, which means no current athlete.
    m_current = m_rows.empty() ? -1 : qBound(0, index, int(m_rows.size()) - 1);
    // Raised while the views are changed, so that their signal is ignored, and dropped before
    // rowChanged. The entries are thus loaded once, even when the row is the same as before.
    m_settingRow = true;
    if (m_current >= 0) {
        const QModelIndex cell = m_model->index(m_current, Col::LastName);
        m_grid->selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_left->setCurrentIndex(cell);
        showCurrentRow();
    } else {
        m_grid->selectionModel()->clear();
    }
    m_settingRow = false;
    rowChanged();
}

void frmAthlete::setCurrentIndex(int index)
{
    setRow(index);
}

// CurTeamStat has to be set before the load, because LoadAthleteEntries copies it into the view it
// hands to the panel. With no current row the panel keeps what it shows.
void frmAthlete::rowChanged()
{
    const db::Row* row = currentRow();
    if (!row)
        return;
    CurTeamStat = row->text(QStringLiteral("Team_stat"));
    LoadAthleteEntries();
}

// Replaces the rows using SqlWhere and SortIndex and makes the first one current, without loading
// its entries. A caller that wants to stay on an athlete must have his number in CurrentAthNo
// before this and call GoToAthlete after it.
void frmAthlete::RefreshAthleteRecordset()
{
    m_rows = LoadRoster(meet(), SqlWhere, SortIndex);
    // The views must learn of the replaced rows before their columns are measured below.
    m_model->reload();
    // Dates, teams and names wider than the layout's columns show whole; the names half grows
    // with its columns.
    common::WidenColumnsToCells(m_grid);
    const int names = common::WidenColumnsToCells(m_left) + 4;
    // The names half only grows; a later list of shorter names leaves it as wide as it was.
    if (names > m_left->width())
        m_left->setFixedWidth(names);
    m_current = -1;
    if (!m_rows.empty()) {
        // The first row becomes current without counting as a move of the user's.
        m_current = 0;
        m_settingRow = true;
        const QModelIndex cell = m_model->index(0, Col::LastName);
        m_grid->selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_settingRow = false;
    }
}

void frmAthlete::RememberCurrentAthlete()
{
    if (const db::Row* row = currentRow())
        CurrentAthNo = row->toLong(QStringLiteral("Ath_no"));
}

// An athlete no longer among the rows, as after a narrower filter, gives a negative index. The
// roster then stays on the first row, which the reload made current, and no entries are loaded
// here.
void frmAthlete::GoToAthlete(int sortIndex)
{
    const int index = FindAthleteRow(m_rows, CurrentAthNo, sortIndex);
    if (index >= 0)
        setRow(index);
}

void frmAthlete::headingClicked(int column)
{
    const int order = headingSortOrder(column);
    if (order >= 0)
        cmdSort_Click(order);
}

// Called again at each activation, since the meet's settings may have been changed meanwhile. City
// and state hang on one switch.
void frmAthlete::applySwitchesToGrid()
{
    const common::MeetSettingsRecord& s = m_program.session.MeetSettings();
    m_grid->setColumnHidden(Col::CompNo, !s.use_compnumbers);
    m_grid->setColumnHidden(Col::YR, !s.Enter_schoolyr);
    m_grid->setColumnHidden(Col::Age, !s.Enter_ages);
    m_grid->setColumnHidden(Col::BirthDate, !s.Enter_birthdate);
    m_grid->setColumnHidden(Col::CitizenOf, !s.enter_citizenof);
    m_grid->setColumnHidden(Col::City, !s.Use_hometown);
    m_grid->setColumnHidden(Col::ST, !s.Use_hometown);
}

// With the word "Club" the menu reads "Clubs", sort button 1 reads "Club" and the model is given
// "Club" too. An empty word falls back to "Team".
void frmAthlete::applyTeamWord()
{
    QString word = m_program.session.MeetSettings().TeamWord;
    if (word.isEmpty())
        word = QStringLiteral("Team");
    m_teamsMenu->setText(QStringLiteral("&") + word + QStringLiteral("s"));
    m_sortButtons[1]->setText(word);
    m_model->setTeamWord(word);
}

void frmAthlete::paintSortButtons()
{
    for (int i = 0; i < m_sortButtons.size(); ++i) {
        m_sortButtons[i]->setStyleSheet(i == SortIndex ? QStringLiteral("background-color: rgb(128, 0, 0); color: white;")
                                                       : QString());
    }
}

// BottomFraction is the entries panel's share of the height, with at least 40 pixels kept: 0.25 of
// 1000 gives 250, and 0.1 of 300 would give 30 and is raised to 40.
void frmAthlete::layoutPanels()
{
    m_bottom->setFixedHeight(qMax(40, int(BottomFraction * float(height()))));
}

void frmAthlete::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    layoutPanels();
}

// ---------------------------------------------------------------- the entries panel

void frmAthlete::rebuildDivisions()
{
    // Only meet type 4 reads the divisions; for the others the array keeps the content it has, at
    // first the placeholder row from the constructor.
    if (m_program.session.MeetSettings().Meet_meettype != 4)
        return;
    QList<QStringList> divisions;
    for (const db::Row& row : meet().select(QStringLiteral("SELECT * FROM divisions ORDER BY div_no"))) {
        if (row.text(QStringLiteral("div_abbr")).trimmed().isEmpty())
            continue;
        divisions << QStringList{row.text(QStringLiteral("div_abbr")), row.text(QStringLiteral("div_no")),
                                 row.text(QStringLiteral("div_name"))};
    }
    // Rows without an abbreviation were passed over, so the list can be empty even when the table
    // is not. One unknown row numbered -1 then keeps the array from having none.
    if (divisions.isEmpty())
        divisions << QStringList{QStringLiteral("??"), QStringLiteral("-1"), QStringLiteral("Unknown")};
    // The array counts rows from 1 and columns from 0 (abbreviation, number, name), so entry r of
    // the list goes to row r + 1.
    DivisionsArray.redim(1, int(divisions.size()), 0, 2);
    for (int r = 0; r < divisions.size(); ++r) {
        for (int c = 0; c < 3; ++c)
            DivisionsArray.set(r + 1, c, divisions[r][c]);
    }
}

// Reads ShowRelays, DivisionsArray and SessionFilterNo, so these must be up to date before the
// call. EntriesGridReady tells Form_Activate that the set-up has been done.
void frmAthlete::ConfigEntriesGrid()
{
    m_entriesGrid->ConfigEntriesGrid(m_program.session.MeetSettings(), SmallScreen, ShowRelays, DivisionsArray,
                                     SessionFilterNo);
    EntriesGridReady = true;
}

// Loads the entries of the current athlete, with number 0 when there is none, then refills the
// entries grid and gives the keyboard to the roster grid. When the panel reports the athlete gone,
// the rows are read again and the load is tried once more for the athlete who is then current.
void frmAthlete::LoadAthleteEntries()
{
    EntriesView view;
    view.EntriesMode = EntriesMode;
    view.ShowRelays = ShowRelays;
    view.SessionFilter = SessionFilter;
    view.SessionFilterNo = SessionFilterNo;
    view.CurTeamStat = CurTeamStat;
    view.DivisionsArray = &DivisionsArray;
    const db::Row* row = currentRow();
    if (!m_panel->LoadAthleteEntries(row ? row->toLong(QStringLiteral("Ath_no")) : 0, view)) {
        // Deleted on another computer: on to the next athlete, or the first after the last.
        const int next = m_current + 1 < int(m_rows.size()) ? m_current + 1 : 0;
        // The number is taken from the old rows, before the reload replaces them. With three rows
        // and the last one current, 2 + 1 is not below 3, so next is row 0. A number of 0 says
        // that no other athlete was listed.
        CurrentAthNo = m_rows.size() > 1 ? m_rows[size_t(next)].toLong(QStringLiteral("Ath_no")) : 0;
        RefreshAthleteRecordset();
        if (!m_rows.empty() && CurrentAthNo != 0)
            GoToAthlete(SortIndex);
        // The reload made the earlier pointer invalid, so the row is fetched again, and the team
        // status that was copied into the view is renewed with it.
        row = currentRow();
        view.CurTeamStat = row ? row->text(QStringLiteral("Team_stat")) : QString();
        CurTeamStat = view.CurTeamStat;
        if (!m_panel->LoadAthleteEntries(row ? row->toLong(QStringLiteral("Ath_no")) : 0, view))
            return;
    }
    Summary = m_panel->Summary;
    const bool decMethod = m_program.session.MeetSettings().use_declarationmethod;
    // The full set-up is done once when asked for. Otherwise only the declaration column is
    // changed, and only when the setting differs from the one remembered at the previous load.
    if (ConfigEntriesOnLoad) {
        ConfigEntriesGrid();
        ConfigEntriesOnLoad = false;
    } else if (LastDecMethod != decMethod) {
        m_entriesGrid->setDecColumn(decMethod);
    }
    m_entriesGrid->reload();
    m_grid->setFocus();
    LastDecMethod = decMethod;
}

void frmAthlete::reloadQualifyingAndConversions()
{
    // The time-standards screen marks the qualifying marks stale on the session.
    database::ReloadFlags& reload = m_program.session.Reload();
    // The first activation loads in any case; later ones load only when one of the two marks says
    // the standards have changed. Both marks are cleared even after a failed load, so it is not
    // repeated at each activation.
    if (m_flags.QualStdChanged || reload.QualMarksStale || FirstActivate) {
        common::GridArray tags;
        int count = 0;
        // The standards are read only if their tags could be loaded; otherwise count stays 0. Tags
        // without a single standard also count as having none.
        const bool loaded = common::LoadQualifyingTags(meet(), tags, m_program.prompt)
            && common::LoadQualifyingStandards(tags, m_panel->QualStdArray, count, meet(), m_program.session.services(),
                                               m_program.prompt);
        HasQualStandards = loaded && count > 0;
        m_panel->HasQualStandards = HasQualStandards;
        m_flags.QualStdChanged = false;
        reload.QualMarksStale = false;
    }
    // Both arrays belong to the panel and are filled in place; the athlete editor is given their
    // addresses, so they must not be moved elsewhere.
    if (m_flags.ConvChanged || FirstActivate) {
        common::LoadConversions(m_panel->ConvTextArray, m_panel->ConvFormulaArray, meet(),
                                m_program.session.services().formats(), m_program.prompt);
        m_flags.ConvChanged = false;
    }
}

// ---------------------------------------------------------------- activation

void frmAthlete::Form_Activate()
{
    // Works once: it passes over a single activation and clears itself.
    if (SkipActivate) {
        SkipActivate = false;
        return;
    }
    // Takes up a filter that is still pending. The first activation skips this, as the constructor
    // has only just loaded the rows.
    if (m_flags.AthFilterApply && !FirstActivate) {
        SqlWhere = m_flags.AthFilterWhere;
        RefreshAthleteRecordset();
    }
    m_flags.AthFilterApply = false;
    m_panel->SkipEntriesClick = false;
    // The divisions come before the load, since LoadAthleteEntries hands the array to the panel
    // and may set up the entries grid from it.
    rebuildDivisions();
    applyTeamWord();
    applySwitchesToGrid();
    if (!m_rows.empty())
        LoadAthleteEntries();
    const common::MeetSettingsRecord& s = m_program.session.MeetSettings();
    // The first activation leaves the division column to the full set-up of the grid. Later ones
    // adjust only this column, because the meet type may have changed since.
    if (!FirstActivate) {
        if (s.Meet_meettype != 4) {
            m_entriesGrid->setDivisionColumn(false, SmallScreen, DivisionsArray);
            if (SmallScreen)
                m_entriesGrid->rightPane()->setColumnWidth(EntriesCol::HeatLane, twipsToPixels(500));
            else
                m_entriesGrid->rightPane()->setColumnWidth(EntriesCol::Division, twipsToPixels(800));
        } else {
            m_entriesGrid->setDivisionColumn(true, SmallScreen, DivisionsArray);
        }
    }
    // With an empty roster LoadAthleteEntries was not called above, so the grid can still be
    // without its set-up here.
    if (!EntriesGridReady)
        ConfigEntriesGrid();
    reloadQualifyingAndConversions();
    FirstActivate = false;
    showCurrentRow();
}

bool frmAthlete::moveByKey(int key, Qt::KeyboardModifiers modifiers)
{
    // The halves share one current athlete whose cell is in one half only: the arrows and the
    // page keys move the athlete here, for both halves alike.
    if ((modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != Qt::NoModifier || m_current < 0)
        return false;
    // A page is the number of rows that fit, less one, so that one known row stays in view: 400
    // pixels with rows of 20 move by 19. The inner max keeps the divisor above 0, the outer one
    // makes a page at least one row.
    const int page = std::max(1, m_grid->viewport()->height() / std::max(1, m_grid->verticalHeader()->defaultSectionSize()) - 1);
    switch (key) {
    // setRow holds the index within the rows, so Up on the first athlete stays there, and the key
    // still counts as handled.
    case Qt::Key_Up: setRow(m_current - 1); return true;
    case Qt::Key_Down: setRow(m_current + 1); return true;
    case Qt::Key_PageUp: setRow(m_current - page); return true;
    case Qt::Key_PageDown: setRow(m_current + page); return true;
    default: return false;
    }
}

void frmAthlete::showCurrentRow()
{
    if (m_current < 0)
        return;
    // The right half scrolls (the names follow it); its column at the left edge keeps it where the
    // user has scrolled it across.
    const int column = m_grid->columnAt(0) >= 0 ? m_grid->columnAt(0) : int(Col::CompNo);
    m_grid->scrollTo(m_model->index(m_current, column));
}

// ---------------------------------------------------------------- keys and closing

bool frmAthlete::formKey(int key, Qt::KeyboardModifiers modifiers)
{
    // Shift, Ctrl and Alt are the only flags looked at; others that Qt can add, such as the
    // keypad's, would make the comparisons with NoModifier fail.
    const Qt::KeyboardModifiers mods = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (key == Qt::Key_F3 && mods == Qt::NoModifier) {
        guarded([this] { cmdAddAth_Click(); });
        return true;
    }
    if (key == Qt::Key_F4 && mods == Qt::NoModifier) {
        guarded([this] { cmdEditAth_Click(); });
        return true;
    }
    if (key == Qt::Key_Escape || (key == Qt::Key_C && mods == Qt::AltModifier)) {
        // Esc in a cell being edited ends that edit only.
        QWidget* focus = QApplication::focusWidget();
        // An open cell editor lies inside the entries grid without being a table view. When the
        // table view itself has the keyboard no cell is being edited, and the key closes the
        // roster.
        if (focus && focus != m_entriesGrid && m_entriesGrid->isAncestorOf(focus) && qobject_cast<QTableView*>(focus) == nullptr)
            return false;
        cmdClose_Click();
        return true;
    }
    if (key == Qt::Key_Home) {
        setRow(0);
        return true;
    }
    if (key == Qt::Key_End) {
        // An empty roster passes -1, which setRow turns into no current athlete.
        setRow(int(m_rows.size()) - 1);
        return true;
    }
    if (key == Qt::Key_F3 && mods == Qt::ControlModifier) {
        // AddWithEntries is false for this one call and reaches the editor as ShowEntries. It is
        // set back here as well, because cmdAddAth_Click returns before its own reset when the
        // meet has no team.
        AddWithEntries = false;
        guarded([this] { cmdAddAth_Click(); });
        AddWithEntries = true;
        return true;
    }
    if (key == Qt::Key_F6 && mods == Qt::NoModifier) {
        QString type;
        if (SortIndex == 0)
            type = QStringLiteral("A");
        else if (SortIndex == 1)
            type = QStringLiteral("T");
        else if (SortIndex == 7)
            type = QStringLiteral("C");
        // A search fits only the orders by name, team and competitor number (0, 1 and 7). In any
        // other order F6 is taken and does nothing.
        if (type.isEmpty())
            return true;
        // The search moves this roster's current row while the user types, so nothing has to be
        // read back from it afterwards.
        frmAthSearch search(*this, m_program.prompt);
        search.SearchType = type;
        search.exec();
        guarded([this] { Form_Activate(); });
        return true;
    }
    if ((key == Qt::Key_F7 || key == Qt::Key_F8) && mods == Qt::NoModifier) {
        if (key == Qt::Key_F7) {
            // F7 gives the entries panel a tenth more of the height, up to 0.8, and F8 a tenth
            // less, down to 0.1. From 0.75, F7 gives 0.85, which is cut to 0.8.
            BottomFraction += 0.1f;
            if (!(BottomFraction < 0.8f))
                BottomFraction = 0.8f;
        } else {
            BottomFraction -= 0.1f;
            if (!(BottomFraction > 0.1f))
                BottomFraction = 0.1f;
        }
        layoutPanels();
        // Handles the waiting layout and paint events before the key returns, so that a key held
        // down shows each step.
        QCoreApplication::processEvents();
        return true;
    }
    if (key == Qt::Key_F1 && mods == Qt::ControlModifier) {
        if (m_program.commands.hasCommand(QStringLiteral("frmScbdCtrlF1")))
            m_program.commands.dispatchCommand(m_program.session, m_program.state, QStringLiteral("frmScbdCtrlF1"));
        else
            notCompleted(QStringLiteral("Scoreboard Display. "));
        return true;
    }
    if (key == Qt::Key_F1 && mods == Qt::NoModifier) {
        m_program.commands.runCommand(QStringLiteral("ShowHelpFile"));
        return true;
    }
    return false;
}

bool frmAthlete::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees a key before the focused child does. formKey serves the whole form and comes
    // first; moveByKey is asked only for the two halves of the roster, so the arrows in the
    // entries grid stay its own.
    if (event->type() == QEvent::KeyPress && isVisible()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (formKey(key->key(), key->modifiers()))
            return true;
        if ((watched == m_left || watched == m_grid) && moveByKey(key->key(), key->modifiers()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// QDialog calls this for its own ways of dismissing, which thus end like Close. cmdClose_Click
// goes on to done and not to reject, so the two do not call each other in a circle.
void frmAthlete::reject()
{
    cmdClose_Click();
}

void frmAthlete::closeEvent(QCloseEvent* event)
{
    // The close box hides the roster as Close does; an unload ordered by code goes ahead.
    if (event->spontaneous()) {
        // Ignored because cmdClose_Click does the hiding and ends exec itself.
        event->ignore();
        cmdClose_Click();
        return;
    }
    QDialog::closeEvent(event);
}

// Hides the form without destroying it, so its rows, order and filter are still there if the same
// object is shown again.
void frmAthlete::cmdClose_Click()
{
    hide();
    QDialog::done(QDialog::Rejected);
}

// ---------------------------------------------------------------- commands

void frmAthlete::cmdAddAth_Click()
{
    // Tested before the editor is fetched or a flag is changed, so the refusal leaves nothing
    // behind. One row is enough to know that a team exists.
    if (!meet().selectFirst(QStringLiteral("SELECT Team_no FROM Team"))) {
        const QString word = m_program.session.MeetSettings().TeamWord.isEmpty() ? QStringLiteral("Team")
                                                                                 : m_program.session.MeetSettings().TeamWord;
        m_program.prompt.message(QStringLiteral("Please add at least one ") + word + QStringLiteral(" before adding an athlete.\r")
                                     + QStringLiteral("Click ") + word + QStringLiteral("s at the top of this screen."),
                                 QString(), ui::Icon::None);
        return;
    }
    frmAthAddEdit& editor = m_program.forms.get<frmAthAddEdit>(m_program, m_flags, *this);
    editor.setWindowTitle(QStringLiteral("Add New Athlete"));
    m_flags.AthEditCancelled = false;
    m_flags.AddingAthlete = true;
    m_flags.TeamFromRosterRow = true;
    // Each of these inputs is set before exec because the edit command fills the same fields with
    // another athlete's values. A new athlete starts with no relay entries, so both counts are 0.
    editor.ShowEntries = AddWithEntries;
    editor.RelEntCnt = 0;
    editor.StartIndRelEntCnt = 0;
    editor.QualOk = HasQualStandards;
    editor.AthDivMaxEntries = Summary.divMax;
    editor.Conv_ = &m_panel->ConvTextArray;
    editor.Conv2_ = &m_panel->ConvFormulaArray;
    editor.Qual_ = &m_panel->QualStdArray;
    editor.exec();
    AddWithEntries = true;
    // Read again however the editor ended, unlike after an edit. The roster then lands on
    // LastAthleteNo, not on the athlete who was current before.
    RefreshAthleteRecordset();
    CurrentAthNo = m_flags.LastAthleteNo;
    GoToAthlete(SortIndex);
    Form_Activate();
}

void frmAthlete::cmdEditAth_Click()
{
    frmAthAddEdit& editor = m_program.forms.get<frmAthAddEdit>(m_program, m_flags, *this);
    editor.setWindowTitle(QStringLiteral("Athlete Edit"));
    // Cleared before the editor opens, so that the test after exec sees the answer of this edit
    // only.
    m_flags.AthEditCancelled = false;
    if (!currentRow()) {
        m_program.prompt.message(QStringLiteral("Nothing to Edit !"), QString(), ui::Icon::Warning);
        unsetCursor();
        return;
    }
    m_flags.AddingAthlete = false;
    editor.ShowEntries = true;
    // Summary was filled when the current athlete's entries were loaded, so these counts, the sex
    // and the division limit are his.
    editor.RelEntCnt = Summary.relayEntries;
    editor.StartIndRelEntCnt = Summary.indRelEntries;
    editor.QualOk = HasQualStandards;
    editor.AthSex = Summary.sex;
    editor.AthDivMaxEntries = Summary.divMax;
    editor.Conv_ = &m_panel->ConvTextArray;
    editor.Conv2_ = &m_panel->ConvFormulaArray;
    editor.Qual_ = &m_panel->QualStdArray;
    editor.exec();
    // A cancelled edit keeps the rows as loaded. After an accepted one the name or team may have
    // changed, and with it his place in the order, so he is found again by number and not by row.
    if (!m_flags.AthEditCancelled) {
        RememberCurrentAthlete();
        RefreshAthleteRecordset();
        GoToAthlete(SortIndex);
    }
    unsetCursor();
    Form_Activate();
}

// The refusals come one after the other, each before anything is changed: no current athlete,
// multi-user mode, results on his entries. The question is asked last and shows how many entries
// he has.
void frmAthlete::cmdDelAth_Click()
{
    ui::Prompt& prompt = m_program.prompt;
    const db::Row* row = currentRow();
    if (!row) {
        prompt.message(QStringLiteral("Nothing to delete !"), QString(), ui::Icon::Warning);
        return;
    }
    if (m_program.session.MultiUserMode()) {
        prompt.message(QStringLiteral("Deletions may only be performed by Admin when in Single-User mode."), QString(),
                       ui::Icon::None);
        return;
    }
    const int entries = int(Summary.entries.size());
    const int results = CountResults(Summary.entries);
    if (results > 0) {
        prompt.message(DeleteRefusalText(results), QString(), ui::Icon::None);
        return;
    }
    const QString name = common::FormatAthleteName(row->text(QStringLiteral("last_name")), row->text(QStringLiteral("first_name")),
                                                   row->text(QStringLiteral("initial")), QString(), false,
                                                   QStringLiteral(" "), m_program.session.MeetSettings());
    if (prompt.yesNo(DeleteQuestionText(name, row->text(QStringLiteral("ath_sex")), entries)) != ui::Answer::Yes)
        return;
    const qint64 athNo = row->toLong(QStringLiteral("Ath_no"));
    const bool several = m_rows.size() > 1;
    // The athlete after him, or the first when he was last: where the roster lands.
    const int next = m_current + 1 < int(m_rows.size()) ? m_current + 1 : 0;
    // With five rows, row 4 current leads to row 0 and row 2 to row 3. An only athlete would land
    // on himself, which the test of several prevents. All this is read before the delete, since
    // the reload replaces the rows.
    const qint64 landing = m_rows[size_t(next)].toLong(QStringLiteral("Ath_no"));
    DeleteAthlete(meet(), athNo);
    if (several) {
        CurrentAthNo = landing;
        RefreshAthleteRecordset();
        GoToAthlete(SortIndex);
    } else {
        // No athlete is left to go to, so the entries are loaded directly, for athlete number 0.
        RefreshAthleteRecordset();
        LoadAthleteEntries();
    }
}

void frmAthlete::cmdScratchAll_Click()
{
    // Summary lists the entries found at the last load, so an athlete without any is turned away
    // before the question.
    if (!currentRow() || Summary.entries.empty()) {
        m_program.prompt.message(QStringLiteral("No individual event entries to scratch !"), QString(), ui::Icon::None);
        return;
    }
    if (m_program.prompt.yesNo(QStringLiteral("Scratch all individual entries for ") + Summary.displayName
                                   + QStringLiteral(" that do not have results ?\r\rNote that if the athlete is seeded "
                                                    "with a heat and lane, scratching will remove the athlete from the "
                                                    "heat and leave the lane empty."),
                               QString(), ui::Icon::Question)
        != ui::Answer::Yes)
        return;
    const QList<qint64> listed = m_panel->listedEvents();
    ScratchAllEntries(meet(), Summary.athNo, QSet<qint64>(listed.cbegin(), listed.cend()));
    // The database was changed behind the panel, which shows the scratches only after a new load.
    LoadAthleteEntries();
}

void frmAthlete::cmdSort_Click(int index)
{
    if (!currentRow()) {
        m_program.prompt.message(QStringLiteral("Nothing to sort !"), QString(), ui::Icon::Warning);
        return;
    }
    {
        ui::Hourglass hourglass;
        // SortIndex comes first because the reload orders by it, and the athlete is remembered
        // before the reload makes row 0 current. The same athlete therefore stays current in the
        // new order.
        SortIndex = index;
        RememberCurrentAthlete();
        RefreshAthleteRecordset();
        GoToAthlete(index);
    }
    paintSortButtons();
}

void frmAthlete::cmdAlphaAth_Click(int index)
{
    if (m_rows.empty())
        return;
    // The jump relies on rows standing in the order of the name or the team; any other order is
    // refused with a message that uses the meet's own word for a team.
    if (SortIndex != 0 && SortIndex != 1) {
        const QString word = m_program.session.MeetSettings().TeamWord.isEmpty() ? QStringLiteral("Team")
                                                                                 : m_program.session.MeetSettings().TeamWord;
        m_program.prompt.message(QStringLiteral("Alpha search only available by Name or by ") + word
                                     + QStringLiteral("\rFirst press Sort by Name or Sort by ") + word + QStringLiteral("."),
                                 QString(), ui::Icon::None);
        return;
    }
    // Letter buttons count from 0 for A to 25 for Z. The last argument is true when the rows stand
    // by team, so that team names are searched instead.
    setRow(AlphaJumpRow(m_rows, index, SortIndex == 1));
}

void frmAthlete::cmdFilterAth_Click()
{
    frmAthFilter& filter = m_program.forms.get<frmAthFilter>(m_program, m_flags, *this);
    filter.exec();
    if (m_flags.AthFilterApply) {
        SqlWhere = m_flags.AthFilterWhere;
        RefreshAthleteRecordset();
    }
    // Cleared before Form_Activate, which would otherwise find the same filter pending and read
    // the rows a second time.
    m_flags.AthFilterApply = false;
    Form_Activate();
}

void frmAthlete::cmdCompNo_Click()
{
    ui::Prompt& prompt = m_program.prompt;
    if (!meet().selectFirst(QStringLiteral("SELECT Ath_no FROM Athlete"))) {
        prompt.message(QStringLiteral("No athletes in the database !"), QString(), ui::Icon::Warning);
        return;
    }
    frmAthCompNumbering& dialog =
        m_program.forms.get<frmAthCompNumbering>(meet(), m_program.session.MeetSettings(), prompt);
    // Asked and numbered by the dialog's OK while it is open (its start number checked there): a
    // write the disk refuses leaves it open as chosen; No to the question ends it, nothing changed.
    bool numbering = false;
    // Captures the locals of this function by reference, numbering among them, so it may be called
    // only while showNumbering below is running.
    dialog.store = [&] {
        NumberingOptions options;
        options.startNumber = StartNumberOfText(dialog.CompStartText()).value_or(0);
        options.teamNo = dialog.TeamFilt;
        options.teamAbbr = dialog.TeamAbbr;
        options.day = dialog.DayPtr;
        options.gender = dialog.GenderChoice;
        options.byTeamByAth = dialog.ByTeamByAth;
        options.zeroOut = dialog.ZeroOut;
        options.masters = dialog.MastersNumbering;
        options.mastersByAgeGroup = dialog.MastersNumberingByAgeGroup;
        options.skipNoEntry = dialog.SkipNoEntry;
        // No also returns true: the value tells the dialog that it may close, not that athletes
        // were numbered. That is what numbering is for.
        if (prompt.yesNo(NumberingQuestion(options), QString(), ui::Icon::None) != ui::Answer::Yes)
            return true;
        // Stored row by row: what a refusal met part way stands, and the roster shows it.
        numbering = true;
        NumberingResult result;
        // Caught here and not left to guarded, because false has to get back to the dialog to keep
        // it open.
        try {
            ui::Hourglass hourglass;
            result = NumberCompetitors(meet(), m_program.session.MeetSettings(), options);
        } catch (const std::exception& e) {
            prompt.error(QStringLiteral("Error: ") + errors::failureOfCommand(QStringLiteral("Competitor Numbering"), e));
            return false;
        }
        if (!options.zeroOut)
            prompt.message(NumberingReport(result), QString(), ui::Icon::None);
        return true;
    };
    dialog.showNumbering();
    // The rows are read again whenever the numbering was begun, even if it then failed and the
    // dialog was cancelled. Without a start nothing has changed, and the roster is left as it is.
    if (!numbering)
        return;
    RememberCurrentAthlete();
    RefreshAthleteRecordset();
    GoToAthlete(SortIndex);
    Form_Activate();
}

void frmAthlete::cmdContact_Click()
{
    if (!currentRow()) {
        m_program.prompt.message(QStringLiteral("No athletes in the database !"), QString(), ui::Icon::Warning);
        return;
    }
    const qint64 athNo = currentRow()->toLong(QStringLiteral("Ath_no"));
    frmAthContacts contacts(m_program, this);
    // A number other than 0 makes the dialog's OK write the athlete's row itself, so after
    // Accepted only the reload is left to do here.
    contacts.AthNo = athNo;
    contacts.Contacts = ReadContactData(meet(), athNo);
    contacts.showContacts();
    if (contacts.Accepted) {
        RememberCurrentAthlete();
        RefreshAthleteRecordset();
        GoToAthlete(SortIndex);
    }
    Form_Activate();
}

void frmAthlete::cmdShowAll_Click()
{
    static const QStringList modes{QStringLiteral("N"), QStringLiteral("A"), QStringLiteral("S"), QStringLiteral("E")};
    static const QStringList captions{QStringLiteral("Eligible Only"), QStringLiteral("All Events"),
                                      QStringLiteral("Events Same Gender"), QStringLiteral("Entries Only")};
    // Goes round N, A, S, E and back: from E, (3 + 1) % 4 is 0. A mode not in the list gives -1
    // and so starts at N too. Both lists must keep the same order, as one index serves them.
    const int next = (modes.indexOf(EntriesMode) + 1) % modes.size();
    EntriesMode = modes[next];
    m_showAll->setText(captions[next]);
    LoadAthleteEntries();
}

void frmAthlete::cmdShowRel_Click()
{
    // Turned over before the load, because the view handed to the panel carries it. The columns
    // are shown or hidden after that, and the grid is then filled again.
    ShowRelays = !ShowRelays;
    m_showRel->setText(ShowRelays ? QStringLiteral("Hide Relays") : QStringLiteral("Show Relays"));
    LoadAthleteEntries();
    m_entriesGrid->showRelayColumns(ShowRelays);
    m_entriesGrid->reload();
    // Left set on purpose of the next activation: Form_Activate is what clears it.
    m_panel->SkipEntriesClick = true;
}

void frmAthlete::cmdSession_Click()
{
    // The choice of a session is a function held in the shared flags; while none is set, the
    // command only says that it cannot be done.
    if (!m_flags.ChooseSession) {
        notCompleted(QStringLiteral("Select Session. "));
        return;
    }
    qint32 session = 0;
    QString number;
    const bool changed = m_flags.ChooseSession(qint32(SessionFilter), session, number);
    // Choosing the session already in force changes nothing. SessionFilter and its text
    // SessionFilterNo are both set before the two calls below, which read them.
    if (changed && session != SessionFilter) {
        SessionFilter = session;
        SessionFilterNo = number;
        m_session->setText(QStringLiteral("Session ") + SessionFilterNo);
        ConfigEntriesGrid();
        LoadAthleteEntries();
    }
    Form_Activate();
}

void frmAthlete::mnuEvents_Click()
{
    dispatch(QStringLiteral("mnuEvents"), [this] {
        // runCommand answers false when the command could not be run, and the message is then said
        // in its place.
        if (!m_program.commands.runCommand(QStringLiteral("frmEvents")))
            notCompleted(QString());
    });
    // The events may have been changed in that screen, so the current athlete's entries are loaded
    // again.
    Form_Activate();
}

void frmAthlete::mnuRelays_Click()
{
    dispatch(QStringLiteral("mnuRelays"), [this] {
        // An ind_rel of R marks a relay event; a single one is enough for the relay screen to be
        // opened.
        if (!meet().selectFirst(QStringLiteral("SELECT ind_rel FROM event WHERE ind_rel = 'R'"))) {
            m_program.prompt.message(QStringLiteral("No relay events set-up...go to Events Menu !"), QString(), ui::Icon::Warning);
            return;
        }
        if (!m_program.commands.runCommand(QStringLiteral("frmRelays")))
            notCompleted(QStringLiteral("Relays. "));
    });
    Form_Activate();
}

void frmAthlete::mnuTeams_Click()
{
    dispatch(QStringLiteral("mnuTeams"), [this] {
        // Cleared before the screen opens, so that the test afterwards sees a deletion made during
        // this visit only.
        if (m_flags.Teams)
            m_flags.Teams->TeamDeleted = false;
        if (!m_program.commands.runCommand(QStringLiteral("frmTeams")))
            notCompleted(QString());
        // A deleted team took its athletes with it.
        if (m_flags.Teams && m_flags.Teams->TeamDeleted) {
            // Form_Activate loads entries but, with no filter pending, does not read the rows
            // again; without this the athletes of the deleted team would stay listed.
            RefreshAthleteRecordset();
            LoadAthleteEntries();
        }
    });
    Form_Activate();
}

void frmAthlete::mnuReports_Click()
{
    // Dispatched as mnuRptAthlete, which differs from the object name mnuReports of the menu item;
    // a search for the command has to use the name given here.
    dispatch(QStringLiteral("mnuRptAthlete"), [this] {
        if (!m_program.commands.runCommand(QStringLiteral("frmRptAth")))
            notCompleted(QStringLiteral("Athlete Reports. "));
    });
    Form_Activate();
}

void frmAthlete::mnuShortcuts_Click()
{
    // Falls back to the help file when the shortcuts cannot be shown. The roster's data is not
    // touched, so no Form_Activate follows as in the other menu commands.
    if (!m_program.commands.runCommand(QStringLiteral("AthleteShortcuts")))
        m_program.commands.runCommand(QStringLiteral("ShowHelpFile"));
}

} // namespace velmora::roster
