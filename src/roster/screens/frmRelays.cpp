/*
 * Runs the meet's relay screen: events and eligible athletes on the left, the entries with the
 * legs and the team list on the right. RelayEntries holds the events, entries and teams, RelayLegs
 * holds the legs, and the screen passes user actions to them and shows the row they return. An
 * event change, a sort or an added relay ends in showEntries, which reloads the list, sets the row
 * and then loads that relay's legs. Rows in the lists' arrays count from 1 and model rows from 0,
 * so indexes are shifted on the way. m_settingRow marks moves of the current cell made by code,
 * and SkipNextActivate makes one call of Form_Activate return early.
 */
#include "roster/screens/frmRelays.h"

#include "common/Conversions.h"
#include "common/Names.h"
#include "common/screens/ScreenHelpers.h"
#include "common/StandardTags.h"
#include "common/TextHelpers.h"
#include "common/ProgramTexts.h"
#include "common/QualifyingStandards.h"
#include "database/MeetSession.h"
#include "database/session/NetworkUsers.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/ChoosingList.h"
#include "platform/ui/screens/FormRegistry.h"
#include "platform/ui/screens/Hourglass.h"
#include "roster/screens/RelayGrids.h"
#include "roster/screens/RelayLegPanel.h"
#include "roster/screens/frmRelLtr.h"
#include "shell/CommandRegistry.h"
#include "shell/ProgramContext.h"
#include "platform/errors/WriteRefusal.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace velmora::roster {

namespace {

namespace C = RelCol;
namespace E = RelEvtCol;
namespace T = RelTeamCol;
using ui::twipsToPixels;

// Windows narrower than this get the small layout with shorter headings and fewer columns. If a
// pixel is 15 twips, the limit is about 667 pixels.
constexpr int NarrowTwips = 10000;
const QString ActiveButton = QStringLiteral("background-color: rgb(128, 0, 0); color: white;");

QLabel* captionBar(const QString& text, const QString& style, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(style);
    return label;
}

// The layout's width of a column, widened where this computer's font would clip its heading.
QTableView* pickList(const QString& name, QWidget* parent)
{
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->setDefaultSectionSize(20);
    return view;
}

} // namespace

// The order is fixed: the lists and legs come first because the models are built over them, then
// the size, because SmallScreen and the panel heights are taken from it, then the widgets, and
// last the event filters on them.
frmRelays::frmRelays(shell::ProgramContext& program, QWidget* parent) : QDialog(parent), m_program(program)
{
    ui::Hourglass hourglass;
    setObjectName(QStringLiteral("frmRelays"));
    setWindowTitle(QStringLiteral("Relays"));
    database::MeetSession& session = m_program.session;
    m_lists = std::make_unique<RelayEntries>(meet(), session.services(), m_program.prompt);
    // The session is asked at each call rather than once here, so a change of its mode or user
    // while the screen is open is seen.
    m_lists->multiUserMode = [&session] { return session.MultiUserMode(); };
    m_lists->loggedInUserRow = [&session] { return session.LoggedInUserRow(); };
    m_lists->judgeLock = [this, &session](qint64 ptr) {
        database::JudgeEventLock(database::LockTable::Event, ptr, session, m_program.prompt);
    };
    // Lets RelayEntries ask for a relay's letter, sex and age without knowing the dialog. The
    // request fills the dialog, exec waits for the user, and the answer is read from the dialog's
    // fields.
    m_lists->askDesignator = [this](const DesignatorRequest& request) {
        // The designator is made once for the program, so it is not a child of this screen.
        frmRelLtr& dialog = m_program.forms.get<frmRelLtr>(m_program.prompt, nullptr);
        // The dialog is used again and again, so a cancel left from the last time has to be
        // cleared before it opens.
        dialog.RelayLetterCancelled = false;
        dialog.ProposedRelayLetter = request.letter;
        dialog.setRelAge(request.age);
        dialog.setRelSex(request.sex);
        dialog.setRage(request.ages);
        dialog.exec();
        // Set after the dialog has closed, so that the next call of Form_Activate does not load
        // the entries again while a relay is being added.
        SkipNextActivate = true;
        DesignatorAnswer answer;
        answer.cancelled = dialog.RelayLetterCancelled;
        answer.letter = dialog.letter();
        answer.sex = dialog.RelSexNew();
        answer.age = dialog.RelAgeNew();
        return answer;
    };

    m_legs = std::make_unique<RelayLegs>(meet(), session.services(), m_program.prompt);
    // The legs use the same lock test as the entries, so both refuse changes under the same
    // condition.
    m_legs->refusedByLock = [this] { return m_lists->refusedByLock(); };

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Takes the full width of the screen and its height less a margin, but at least 300 pixels
        // high. Without a primary screen the dialog keeps its default size.
        resize(area.width(), qMax(300, area.height() - twipsToPixels(25) - 32));
        move(area.topLeft());
    }
    // This must follow the resize, as it reads the new width, and come before buildLayout, which
    // uses it for widths and heights.
    SmallScreen = ui::pixelsToTwips(width()) < NarrowTwips;
    buildLayout();
    paintButtons(m_sortButtons, 0);
    paintButtons(m_entrySortButtons, 0);
    // The keys of the screen have to work wherever the focus is, so each child present at this
    // point gets the filter. It runs after buildLayout because findChildren returns only widgets
    // that already exist.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    installEventFilter(this);
}

frmRelays::~frmRelays() = default;

db::Database& frmRelays::meet() const
{
    return m_program.session.MeetDatabase();
}

// The meet can have its own word for a team, used on the sort button and in two headings. An empty
// setting falls back to "Team".
QString frmRelays::teamWord() const
{
    const QString word = m_program.session.MeetSettings().TeamWord;
    return word.isEmpty() ? QStringLiteral("Team") : word;
}

// Called once, from the constructor. Widths that depend on fonts and ages are corrected later by
// the Config methods, so the fixed widths of the left column and the leg area are only starting
// values.
void frmRelays::buildLayout()
{
    const common::MeetSettingsRecord& st = m_program.session.MeetSettings();
    const int displayHeight = height();
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->setSpacing(4);

    // The left column: the event sort buttons, the events, the eligible athletes, the foot.
    m_leftColumn = new QWidget(this);
    m_leftColumn->setObjectName(QStringLiteral("vsLeft1"));
    m_leftColumn->setFixedWidth(twipsToPixels(SmallScreen ? 3200 : (st.use_compnumbers ? 4100 : 3800)));
    auto* left = new QVBoxLayout(m_leftColumn);
    left->setContentsMargins(0, 0, 0, 0);
    const char* const sortCaptions[] = {"Event #", "Gender", "Age Grp", "Distance", "Event Type"};
    QHBoxLayout* sortRow = nullptr;
    for (int i = 0; i < 5; ++i) {
        // Two buttons share the first row with the label, and the remaining three go on a second
        // row that starts at index 2.
        if (i == 0 || i == 2) {
            sortRow = new QHBoxLayout;
            if (i == 0)
                sortRow->addWidget(new QLabel(QStringLiteral("Sort By:"), m_leftColumn));
            left->addLayout(sortRow);
        }
        auto* button = new QPushButton(QString::fromLatin1(sortCaptions[i]), m_leftColumn);
        button->setObjectName(QStringLiteral("cmdSort_%1").arg(i));
        // A button that takes no focus leaves the keyboard in the list where the user was working.
        button->setFocusPolicy(Qt::NoFocus);
        // The index is copied into the slot, since the loop variable is gone by the time of a
        // click.
        connect(button, &QPushButton::clicked, this, [this, i] { guarded([this, i] { cmdSort_Click(i); }); });
        sortRow->addWidget(button);
        m_sortButtons << button;
    }
    m_eventsPanel = new QWidget(m_leftColumn);
    m_eventsPanel->setObjectName(QStringLiteral("vsLeft1TopTop_3"));
    auto* eventsLayout = new QVBoxLayout(m_eventsPanel);
    eventsLayout->setContentsMargins(0, 0, twipsToPixels(50), 0);
    eventsLayout->setSpacing(0);
    eventsLayout->addWidget(captionBar(QStringLiteral("RELAY EVENTS"), QStringLiteral("font-weight: bold; color: white; "
                                                                                     "background-color: rgb(0, 0, 255);"),
                                       m_eventsPanel));
    m_events = pickList(QStringLiteral("TDBGridRelEvt"), m_eventsPanel);
    m_events->verticalHeader()->hide();
    m_events->setStyleSheet(QStringLiteral("QTableView { selection-background-color: palette(highlight); "
                                           "selection-color: white; }"));
    eventsLayout->addWidget(m_events);
    // The share is taken from the height the constructor has just set. At 1000 pixels the events
    // get 400, or 300 on a small screen, and the athletes get what is left of the column.
    m_eventsPanel->setFixedHeight(int(displayHeight * (SmallScreen ? 0.30 : 0.40)));
    left->addWidget(m_eventsPanel);
    left->addWidget(captionBar(QStringLiteral("ELIGIBLE ATHLETES"), QStringLiteral("font-weight: bold;"), m_leftColumn));
    m_athGrid = pickList(QStringLiteral("TDBGridRelAth"), m_leftColumn);
    m_athGrid->verticalHeader()->hide();
    left->addWidget(m_athGrid, 1);
    auto* foot = new QHBoxLayout;
    // Makes a button whose command runs through guarded, so an error ends in a message. The
    // command is copied into the connection. The lambda's own references to locals are used only
    // while the layout is being built.
    auto addButton = [&](QLayout* layout, QWidget* owner, const QString& name, const QString& caption,
                         const std::function<void()>& run) {
        auto* button = new QPushButton(caption, owner);
        button->setObjectName(name);
        connect(button, &QPushButton::clicked, this, [this, run] { guarded(run); });
        layout->addWidget(button);
        return button;
    };
    addButton(foot, m_leftColumn, QStringLiteral("cmdClose"), QStringLiteral("&Close"), [this] { cmdClose_Click(); });
    m_swimUp = addButton(foot, m_leftColumn, QStringLiteral("cmdSwimUp"), QStringLiteral("Show &Age-ups"),
                         [this] { cmdSwimUp_Click(); });
    addButton(foot, m_leftColumn, QStringLiteral("cmdAddRelay"), QStringLiteral("Add &Relay"), [this] { cmdAddRelay_Click(); });
    left->addLayout(foot);
    outer->addWidget(m_leftColumn);

    // The right part: entry sort buttons, the entries, and the band with legs and teams.
    auto* right = new QVBoxLayout;
    auto* topStrip = new QHBoxLayout;
    topStrip->addWidget(new QLabel(QStringLiteral("Sort By:"), this));
    const QString entryCaptions[] = {teamWord(), QStringLiteral("Time"), QStringLiteral("Heat")};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(entryCaptions[i], this);
        button->setObjectName(QStringLiteral("cmdSortE_%1").arg(i));
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, [this, i] { guarded([this, i] { cmdSortE_Click(i); }); });
        topStrip->addWidget(button);
        m_entrySortButtons << button;
    }
    topStrip->addStretch();
    right->addLayout(topStrip);

    right->addWidget(captionBar(QStringLiteral("RELAY TEAM ENTRIES"),
                                QStringLiteral("font-weight: bold; color: rgb(0, 0, 255);"), this));
    // One model serves both panes: the left one shows team and letter and stays in place, the
    // right one shows the other columns and can scroll. Each pane has its own delegate, so the
    // editors of the two are kept apart.
    m_entriesModel = new RelayEntriesModel(*m_lists, this);
    m_left = new RelayEntriesPane(*m_lists, this);
    m_left->setObjectName(QStringLiteral("TDBGridRelEntries_0"));
    m_right = new RelayEntriesPane(*m_lists, this);
    m_right->setObjectName(QStringLiteral("TDBGridRelEntries"));
    m_leftDelegate = new RelayEntriesDelegate(m_left, m_program.prompt);
    m_delegate = new RelayEntriesDelegate(m_right, m_program.prompt);
    for (RelayEntriesPane* pane : {m_left, m_right}) {
        RelayEntriesDelegate* delegate = pane == m_left ? m_leftDelegate : m_delegate;
        // The delegate is captured by value because the loop variable ends with each turn.
        // checkEntryCell needs to know which of the two has the open editor.
        delegate->check = [this, delegate](const QModelIndex& cell, const QString& text) {
            return checkEntryCell(*delegate, cell, text);
        };
        delegate->endingKey = [this](const QKeyEvent& key) { return entryKeyMove(key); };
        pane->setModel(m_entriesModel);
        pane->setItemDelegate(delegate);
        // Both panes get the same queue that act posts to, so work put off by either one is kept
        // in a single order.
        pane->messages = &m_posted;
        // Mouse presses arrive at the viewport and not at the view, and eventFilter compares the
        // watched object with these two viewports.
        pane->viewport()->installEventFilter(this);
        pane->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView { font-weight: bold; }"));
        connect(pane->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
            // Three headings do the same as the sort buttons: team is button 0, entry time 1, heat
            // and lane 2. A click on another heading gives -1 and does nothing.
            const int button = column == C::Team ? 0 : (column == C::Mark ? 1 : (column == C::HeatLane ? 2 : -1));
            if (button >= 0)
                guarded([this, button] { cmdSortE_Click(button); });
        });
    }
    joinFixedLeftPane(m_left, m_right);
    m_right->horizontalHeader()->setSectionsMovable(false);
    // Connected after the panes are joined. The right pane's selection model stands for the
    // current cell of the whole list, and act takes a cell of the left columns from it as well.
    connect(m_right->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        // Moves made by setEntriesRow and showEntries are skipped: they load the legs themselves,
        // and RowColChange is meant for moves by the user.
        if (m_settingRow || !current.isValid())
            return;
        guarded([this, current] { act(m_lists->RowColChange(current.row() + 1, current.column())); });
    });
    // A double click in the fixed part is handed to DeleteRelay with its row and column. When no
    // row comes back, the list is left as it is.
    connect(m_left, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        guarded([this, index] {
            if (const auto row = m_lists->DeleteRelay(index.row() + 1, index.column()))
                showEntries(*row);
        });
    });
    // Written by code, a cell is typed into the pane that shows it.
    m_entriesModel->typed = [this](const QModelIndex& cell, const QString& text) {
        return (cell.column() <= C::Letter ? m_leftDelegate : m_delegate)->commit(cell, text);
    };
    auto* panes = new QHBoxLayout;
    panes->setSpacing(0);
    panes->addWidget(m_left);
    panes->addWidget(m_right, 1);
    right->addLayout(panes, 1);

    auto* band = new QHBoxLayout;
    m_legArea = new QWidget(this);
    m_legArea->setObjectName(QStringLiteral("vsRightBottLeft"));
    m_legArea->setFixedWidth(twipsToPixels(SmallScreen ? 3100 : (st.use_compnumbers ? 4500 : 3550)));
    auto* legs = new QVBoxLayout(m_legArea);
    legs->setContentsMargins(0, 0, 0, 0);
    auto* copies = new QHBoxLayout;
    addButton(copies, m_legArea, QStringLiteral("cmdPrelimToFinal_0"), QStringLiteral("Copy Pre to Fin"),
              [this] { cmdPrelimToFinal_Click(0); })
        ->setToolTip(QStringLiteral("Click to copy athletes from Prelims column to the Finals column"));
    addButton(copies, m_legArea, QStringLiteral("cmdPrelimToFinal_1"), QStringLiteral("Copy Fin to Pre"),
              [this] { cmdPrelimToFinal_Click(1); })
        ->setToolTip(QStringLiteral("Click to copy athletes from Finals column to the Prelims column"));
    legs->addLayout(copies);
    legs->addWidget(captionBar(QStringLiteral("RELAY ORDER"), QStringLiteral("font-weight: bold;"), m_legArea));
    m_legGrid = pickList(QStringLiteral("TDBGridPreFinNames"), m_legArea);
    m_legGrid->verticalHeader()->hide();
    // Overrides the whole-row selection set by pickList, because a single number or name cell of a
    // leg has to be chosen.
    m_legGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    legs->addWidget(m_legGrid, 1);
    band->addWidget(m_legArea);
    auto* teamsPanel = new QVBoxLayout;
    teamsPanel->setSpacing(0);
    teamsPanel->addWidget(captionBar(QStringLiteral("Double Click to Add Relay (F3)"),
                                     QStringLiteral("background-color: rgb(255, 255, 0); color: black;"), this));
    m_teams = pickList(QStringLiteral("TDBGridTeams"), this);
    m_teams->verticalHeader()->setVisible(!SmallScreen);
    connect(m_teams, &QTableView::doubleClicked, this, [this] { guarded([this] { TDBGridTeams_DblClick(); }); });
    connect(m_teams->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        guarded([this, column] {
            // Without a current team the index row is -1, so SortTeams is given 0. It returns the
            // row to choose after the sort, counted from 1: a result of 3 selects model row 2, and
            // one of 0 or less keeps the row that was current.
            const int row = m_lists->SortTeams(column, m_teams->currentIndex().row() + 1);
            // Read before the reload, because the view can lose its current row when the model is
            // read again.
            const int keep = m_teams->currentIndex().row();
            m_teamsModel->reload();
            const int target = row > 0 ? row - 1 : keep;
            if (target >= 0)
                m_teams->setCurrentIndex(m_teamsModel->index(target, T::Abbr));
        });
    });
    teamsPanel->addWidget(m_teams, 1);
    band->addLayout(teamsPanel, 1);
    auto* bandWidget = new QWidget(this);
    bandWidget->setObjectName(QStringLiteral("vsRightBott"));
    bandWidget->setLayout(band);
    band->setContentsMargins(0, 0, 0, 0);
    bandWidget->setFixedHeight(twipsToPixels(2780));
    right->addWidget(bandWidget);
    outer->addLayout(right, 1);

    m_eventsModel = new RelayListModel(m_lists->RelayEventArray, E::Last + 1, this);
    // Only the selected event has a tip. For other rows the empty optional means that there is
    // none.
    m_eventsModel->tip = [this](int row, int) -> std::optional<QString> {
        if (row != m_lists->CurrentEventRow)
            return std::nullopt;
        return m_lists->EventTip();
    };
    m_events->setModel(m_eventsModel);
    ui::RowChoosesWhatIsShown(*m_events);
    connect(m_events->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (m_settingRow)
            return;
        // Row 0 stands for no current event, and eventRowChanged turns it into the first row.
        guarded([this, current] { eventRowChanged(current.isValid() ? current.row() + 1 : 0); });
    });
    m_teamsModel = new RelayListModel(m_lists->RelayTeamArray, T::Last + 1, this);
    m_teams->setModel(m_teamsModel);
    // The panel needs the finished leg and athlete grids and owns the logic between them. This
    // class gives it the callbacks and sets up the columns of its two models.
    m_panel = new RelayLegPanel(*m_legs, m_legGrid, m_athGrid, true, this);
    m_athModel = m_panel->athletesModel();
    m_legsModel = m_panel->legsModel();
    m_panel->reload = [this] { LoadEligibleRelayAthletes(); };
    m_panel->isLoading = [this] { return FirstActivate; };
    m_panel->guarded = [this](const std::function<void()>& change) {
        // guarded keeps the exception to itself, so this flag is how the failure is noticed: when
        // change throws, the line that clears the flag is never reached.
        bool failed = true;
        guarded([&] {
            change();
            failed = false;
        });
        // After a failure the panel shows the legs as stored, not what the change left.
        if (failed)
            m_panel->onceNumberClosed([this] { LoadEligibleRelayAthletes(); });
    };
}

// The activation is queued so that it runs inside exec's event loop. It may close the dialog when
// there are no teams or relay events, and closing before exec would not keep exec from showing it.
int frmRelays::showRelays()
{
    setWindowState(windowState() | Qt::WindowMaximized);
    QTimer::singleShot(0, this, [this] { Form_Activate(); });
    return exec();
}

// Wraps commands started from slots, so that an exception does not travel into Qt's event loop,
// which is not built to carry one. The caller gets no result and has to find out for itself
// whether the command finished.
void frmRelays::guarded(const std::function<void()>& command)
{
    try {
        command();
    } catch (const errors::Error& e) {
        // This handler stands before the general one so that the program's own errors get the
        // numbered text.
        m_program.prompt.error(QStringLiteral("Error: ") + errors::numberedFailureOfCommand(QStringLiteral("Relays"), e, QStringLiteral(" ")));
    } catch (const std::exception& e) {
        m_program.prompt.error(QStringLiteral("Error: ") + errors::failureOfCommand(QStringLiteral("Relays"), e));
    }
}

void frmRelays::notCompleted(const QString& what)
{
    m_program.prompt.message(what + common::NotCompletedMessage(), QString(), ui::Icon::None);
}

// Marks the button of the sort in force and clears the style of the others, so one call is enough
// to move the mark.
void frmRelays::paintButtons(const QList<QPushButton*>& buttons, int active)
{
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setStyleSheet(i == active ? ActiveButton : QString());
}

// ---------------------------------------------------------------- activation

void frmRelays::Form_Activate()
{
    // Runs at the opening and again after a dialog or another command. The first run also loads
    // the events and teams, lays out their grids and reads the standards, while later runs only
    // read the entries again. FirstActivate stays true until those steps have succeeded, so a
    // failure lets the next run try them again.
    try {
        if (!meet().selectFirst(QStringLiteral("SELECT Team_no FROM Team"))) {
            m_program.prompt.message(QStringLiteral("No teams have been entered."), m_program.prompt.caption(),
                                     ui::Icon::None);
            cmdClose_Click();
            return;
        }
        // The flag is good for one call and is cleared as it is used. The test for teams comes
        // before it, so a meet without teams closes the screen even when this activation was to be
        // skipped.
        if (SkipNextActivate) {
            SkipNextActivate = false;
            return;
        }
        const common::MeetSettingsRecord& st = m_program.session.MeetSettings();
        if (st.Meet_meettype == 4)
            m_lists->BuildDivisionList();
        if (FirstActivate) {
            // The events are loaded before their grid is set up, because ConfigRelEventGrid
            // selects CurrentEventRow in the reloaded model.
            m_lists->LoadRelayEvents();
            ConfigRelEventGrid();
            m_lists->LoadRelayTeams();
            ConfigTeamGrid();
        }
        // Known only after the events have been loaded, so the test cannot move up beside the one
        // for teams.
        if (m_lists->noRelayEvents()) {
            m_program.prompt.message(QStringLiteral("No relay events set-up...go to Events Menu !"),
                                     m_program.prompt.caption(), ui::Icon::Warning);
            cmdClose_Click();
            return;
        }
        if (FirstActivate)
            m_lists->SelectEvent(m_lists->CurrentEventRow); // the selected event's age groups
        loadEntries(0, QStringLiteral("A"), 0);
        // The division list was rebuilt above, so its pick list has to follow. In the first run
        // the layout of the entries grid, started from showEntries, does this already.
        if (!FirstActivate)
            setDivisionColumn();
        // reloadStandardsAndConversions returns at once unless FirstActivate is still true, so it
        // has to run before the flag is cleared.
        reloadStandardsAndConversions();
        FirstActivate = false;
        m_entrySortButtons[0]->setText(teamWord());
        // The entries have just been read again, so the sort column and the marked button both go
        // back to the team.
        m_lists->EntrySortColumn = C::TeamKey;
        paintButtons(m_entrySortButtons, 0);
    } catch (const errors::Error& e) {
        m_program.prompt.message(QStringLiteral("Form Activate Error: ")
                                     + errors::numberedFailureOfCommand(QStringLiteral("Relays"), e, QStringLiteral(" ")),
                                 QString(), ui::Icon::None);
    }
}

void frmRelays::reloadStandardsAndConversions()
{
    // Loaded at each opening. The time standards and conversion screens cannot open while this
    // one does, and the program's stale flags stay for the athlete screen to read.
    if (!FirstActivate)
        return;
    common::GridArray tags;
    int count = 0;
    // The flag stays false unless the tags load, the standards load and at least one standard is
    // found. The standards are read by the tags, so the second load is not tried when the first
    // fails.
    m_lists->QualifyingMarksFlag = false;
    if (common::LoadQualifyingTags(meet(), tags, m_program.prompt)
        && common::LoadQualifyingStandards(tags, m_lists->QualifyingMarkArray, count, meet(),
                                           m_program.session.services(), m_program.prompt))
        m_lists->QualifyingMarksFlag = count > 0;
    common::LoadConversions(m_lists->ConversionTextArray, m_lists->ConversionsArray, meet(),
                            m_program.session.services().formats(), m_program.prompt);
}

// ---------------------------------------------------------------- the events list

void frmRelays::ConfigRelEventGrid()
{
    m_eventsModel->reload();
    // The columns after the title hold values for the code, such as the event pointer, ages and
    // rounds, which LoadEligibleRelayAthletes reads from the same array.
    for (int c = 0; c <= E::Last; ++c)
        m_events->setColumnHidden(c, c > E::Title);
    m_eventsModel->setCaptions({QStringLiteral("Evt #"), QStringLiteral("Event Name")});
    m_eventsModel->centred = {E::EvtNo};
    m_events->setColumnWidth(E::EvtNo, twipsToPixels(650));
    m_events->setColumnWidth(E::Title, twipsToPixels(2500));
    setEventRow(m_lists->CurrentEventRow);
}

void frmRelays::setEventRow(int row)
{
    // Marks the move as made by code, so that the selected event is not chosen and its entries not
    // loaded a second time. Rows come in counted from 1.
    m_settingRow = true;
    m_events->setCurrentIndex(m_eventsModel->index(row - 1, E::EvtNo));
    m_settingRow = false;
}

void frmRelays::eventRowChanged(int row)
{
    try {
        // SelectEvent returns the entry row to show. Row 0, meaning no current event, is taken as
        // row 1.
        showEntries(m_lists->SelectEvent(row < 1 ? 1 : row));
    } catch (const errors::Error& e) {
        m_program.prompt.message(QStringLiteral("Set Relays Error: ")
                                     + errors::numberedFailureOfCommand(QStringLiteral("Relays"), e, QStringLiteral(" ")),
                                 QString(), ui::Icon::None);
        // After a failure the entries grid keeps its present columns, as the new event was not
        // shown.
        return;
    }
    // The entries grid follows the new event's columns once this change has been handled.
    QTimer::singleShot(0, this, [this] { guarded([this] { ConfigEntryGrid(); }); });
}

void frmRelays::cmdSort_Click(int index)
{
    {
        // Lives in its own block, so the wait cursor ends before the buttons are painted.
        ui::Hourglass hourglass;
        // When the sort is not done, the mark stays on the button of the order still shown.
        if (!m_lists->SortEvents(index))
            return;
        m_eventsModel->reload();
        // Reloading the model can drop the current row, so it is set again quietly. The entries
        // are not read again.
        setEventRow(m_lists->CurrentEventRow);
    }
    paintButtons(m_sortButtons, index);
}

// ---------------------------------------------------------------- the entries list

void frmRelays::loadEntries(qint64 teamNo, const QString& letter, qint64 relayNo)
{
    // The callers here pass 0, "A" and 0. A failed load returns before showEntries, so neither the
    // entries model nor the legs are reloaded after the message.
    int row = 1;
    try {
        row = m_lists->LoadRelayEntries(teamNo, letter, relayNo);
    } catch (const errors::Error& e) {
        m_program.prompt.message(QStringLiteral("Set Relays Error: ")
                                     + errors::numberedFailureOfCommand(QStringLiteral("Relays"), e, QStringLiteral(" ")),
                                 QString(), ui::Icon::None);
        return;
    }
    showEntries(row);
}

// Brings the whole right side in line with the entries array. The model is reloaded first, then
// the row is set, and only then are the legs loaded, because LoadEligibleRelayAthletes asks for
// the current row. Reversing the last two would show another relay's legs.
void frmRelays::showEntries(int row)
{
    if (m_layoutPending) {
        ConfigEntryGrid();
        m_layoutPending = false;
    }
    const common::MeetSettingsRecord& st = m_program.session.MeetSettings();
    // These two columns depend on the event and are set here as well as in ConfigEntryGrid, which
    // after a change of event runs later from a timer. A mixed event outside meet type 4 shows the
    // sex only if it has age groups.
    m_right->setColumnHidden(C::Sex, !(m_lists->CurEventGender == QLatin1String("X")
                                       && (st.Meet_meettype == 4 || m_lists->AgeGroupFlag)));
    m_right->setColumnHidden(C::Age, !m_lists->AgeGroupFlag);
    m_entriesModel->reload();
    setEntriesRow(row);
    LoadEligibleRelayAthletes();
    if (m_lists->RelayJustAdded) {
        // A new relay opens its entry time for typing.
        m_lists->RelayJustAdded = false;
        // The row was given from 1, so the relay in row 5 has its entry time at model row 4.
        const QModelIndex mark = m_entriesModel->index(row - 1, C::Mark);
        // The move to the entry time is made quietly, or RowColChange would run for a cell the
        // user did not go to.
        m_settingRow = true;
        m_right->setCurrentIndex(mark);
        m_settingRow = false;
        m_right->setFocus();
        m_right->openEditor(mark);
    }
}

// Selects the whole row without running the handler for user moves.
void frmRelays::setEntriesRow(int row)
{
    m_settingRow = true;
    const QModelIndex index = m_entriesModel->index(row - 1, C::Team);
    m_right->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The team column is hidden in the right pane, so the scroll aims at the entry time of the
    // same row.
    m_right->scrollTo(m_entriesModel->index(row - 1, C::Mark));
    m_settingRow = false;
}

// Counts from 1 and gives 1 when no cell is current. That number does not prove that the row
// exists, so LoadEligibleRelayAthletes tests for an empty array as well.
int frmRelays::currentEntriesRow() const
{
    const QModelIndex index = m_right->currentIndex();
    return index.isValid() ? index.row() + 1 : 1;
}

void frmRelays::cmdSortE_Click(int index)
{
    // The current row goes in and the row to show after the sort comes back, since sorting can
    // move the relay to another place.
    const int row = m_lists->SortEntries(index, currentEntriesRow());
    paintButtons(m_entrySortButtons, index);
    showEntries(row);
}

// Carries out what RowColChange asked for. The row is redrawn at once, while a reload or the
// opening of a cell is posted and waits until the present key or click is done.
void frmRelays::act(const RelayAction& action)
{
    m_entriesModel->refreshRow(currentEntriesRow());
    // A full reload ends in showEntries, which loads the legs too, so loading them here as well
    // would do the work twice.
    if (action.legsChanged && !action.reload)
        LoadEligibleRelayAthletes();
    // At the end of the key or click: the key typed next finds the grid as they leave it.
    if (action.reload) {
        m_posted.post([this] { loadEntries(0, QStringLiteral("A"), 0); });
        return;
    }
    if (action.editCell) {
        // Only the cell that became current opens; the user may have moved on meanwhile.
        const QPersistentModelIndex target(m_right->currentIndex());
        m_posted.post([this, target] {
            RelayEntriesPane* pane = target.column() <= C::Letter ? m_left : m_right;
            // An index that has become invalid has column -1, which picks the left pane above but
            // fails the first test here, so nothing opens. A cell already open in either pane is
            // also left alone.
            if (target.isValid() && m_right->currentIndex() == target && !m_left->editing() && !m_right->editing()) {
                pane->setFocus();
                pane->openEditor(target);
            }
        });
    }
}

// Tells the delegate where the current cell goes when a key ends an open cell. An empty answer
// means that the key does not end the cell and stays with the editor.
std::optional<ui::CellMove> frmRelays::entryKeyMove(const QKeyEvent& key)
{
    // The keys of the number pad carry a modifier of their own. It is dropped so that they count
    // as the plain keys.
    const Qt::KeyboardModifiers held = key.modifiers() & ~Qt::KeypadModifier;
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return ui::CellMove::Stay;
    case Qt::Key_Tab:
        // Stored as by Enter, then on to the next cell, so that the value typed next never lands
        // on the one just stored; past the last cell it leaves the grid.
        return held & Qt::ShiftModifier ? ui::CellMove::Previous : ui::CellMove::Next;
    // Qt normally reports Shift+Tab as this key, so both forms lead to the previous cell.
    case Qt::Key_Backtab:
        return ui::CellMove::Previous;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // With Shift, Ctrl or Alt held, the arrow is not a move to another relay and is left to
        // the editor.
        if (held != Qt::NoModifier)
            return std::nullopt;
        // As from the grid: the arrow makes the relay it reaches the highlighted one.
        m_lists->PendingClick = true;
        return key.key() == Qt::Key_Up ? ui::CellMove::Up : ui::CellMove::Down;
    default:
        return std::nullopt;
    }
}

// Decides what becomes of a typed cell. BeforeColUpdate judges the text, and its answer is turned
// into refused, held, passed or stored. Follow-up work is attached with then, so that it runs
// after the editor has closed and not while the model is being written.
ui::CellAnswer frmRelays::checkEntryCell(const ui::TypedGridDelegate& delegate, const QModelIndex& cell,
                                         const QString& text)
{
    const int row = cell.row() + 1;
    // The text as the array has it now, which BeforeColUpdate also receives as the old value.
    const QString before = m_lists->RelayEntryArray.text(row, cell.column());
    // A cell left as it was opened, nothing typed into it, is no edit.
    if (delegate.leftAsOpened() && !delegate.typedInto() && text == before)
        return ui::CellAnswer::passed();
    // Stays empty when guarded has caught an error, which is how a failed update is told from one
    // that was judged.
    std::optional<RelayAction> checked;
    guarded([&] { checked = m_lists->BeforeColUpdate(row, cell.column(), text, before); });
    // The whole row is redrawn whatever the outcome, since an update may touch more than the typed
    // cell.
    m_entriesModel->refreshRow(row);
    // Not stored, and said: the cell opens again with what was typed, as after any refusal.
    if (!checked)
        return ui::CellAnswer::refused(text + QLatin1Char(' '));
    const RelayAction& action = *checked;
    // A refusal that reopens the cell needs both flags. With cancel alone the code goes on, and
    // the answer further down is passed, so the cell closes with nothing stored from it.
    if (action.cancel && action.reopen) {
        // Said inside the key that ended the cell, once: the keys typed meanwhile wait behind it.
        if (!m_lists->PendingCellMessage.trimmed().isEmpty())
            m_program.prompt.message(m_lists->PendingCellMessage, m_program.prompt.caption(), ui::Icon::None);
        return ui::CellAnswer::refused(text + QLatin1Char(' '));
    }
    // Once the cell has closed, never under its own commit: the relays read again, or the legs
    // of the relay as it now stands.
    if (action.reload)
        return ui::CellAnswer::held().then([this] { loadEntries(0, QStringLiteral("A"), 0); });
    // The legs are loaded again after a cancel too if the action says they changed, because the
    // test below looks at legsChanged alone.
    ui::CellAnswer answer = action.cancel ? ui::CellAnswer::passed() : ui::CellAnswer::stored();
    if (action.legsChanged)
        return std::move(answer).then([this] { LoadEligibleRelayAthletes(); });
    return answer;
}

// Lays out both panes for the meet's settings and the selected event. It runs before the first
// entries are shown and again after each change of event, so it sets each column outright and
// relies on nothing from an earlier run.
void frmRelays::ConfigEntryGrid()
{
    const common::MeetSettingsRecord& st = m_program.session.MeetSettings();
    const bool byEntry = st.Meet_meettype == 4;
    const bool mixed = m_lists->CurEventGender == QLatin1String("X");
    const Qt::Alignment centre = Qt::AlignCenter;
    const Qt::Alignment leftAlign = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment rightAlign = Qt::AlignRight | Qt::AlignVCenter;
    RelayEntriesModel& m = *m_entriesModel;
    m.setCaption(C::Team, teamWord());
    m.setCaption(C::Letter, QString());
    m.setAlignment(C::Letter, centre, centre);
    m.setCaption(C::Age, QStringLiteral("Age"));
    m.setCaption(C::Mark, QStringLiteral("Entry Time"));
    m.setAlignment(C::Mark, rightAlign, centre);
    m.setCaption(C::HeatLane, SmallScreen ? QStringLiteral("H/L") : QStringLiteral("Heat/Lane"));
    m.setCaption(C::Scr, QStringLiteral("SCR"));
    m.setCaption(C::Alt, QStringLiteral("Alt"));
    m.setCaption(C::Exh, QStringLiteral("Exh"));
    m.setCaption(C::Pl, QStringLiteral("Pl"));
    m.setCaption(C::Division, byEntry && SmallScreen ? QStringLiteral("Div") : QStringLiteral("Division"));
    m.setCaption(C::Sex, mixed && SmallScreen ? QStringLiteral("Sx") : QStringLiteral("Gen"));
    m.setCaption(C::Dec, QStringLiteral("Dec"));
    m.setCaption(C::Conv, QStringLiteral("Conv Time"));
    m.setAlignment(C::Conv, rightAlign, centre);
    m.setCaption(C::Notes, QStringLiteral("Entry Notes"));
    m.setAlignment(C::Notes, leftAlign, leftAlign);
    for (int c : {C::Age, C::HeatLane, C::Scr, C::Alt, C::Exh, C::Pl, C::Division, C::Sex, C::Dec})
        m.setAlignment(c, centre, centre);

    // The left part: the team and the letter, fixed.
    for (int c = 0; c < C::Count; ++c)
        m_left->setColumnHidden(c, c > C::Letter);
    m_left->setColumnWidth(C::Team, twipsToPixels(2200));
    m_left->setColumnWidth(C::Letter, twipsToPixels(250));
    m_left->setFixedWidth(twipsToPixels(2200 + 250) + 2);

    // The right part: the entry's cells by the meet's settings and the selected event.
    for (int c = 0; c < C::Count; ++c)
        m_right->setColumnHidden(c, c <= C::Letter || (c >= C::TeamNo && c <= C::RelayNo));
    m_right->setColumnHidden(C::Pl, !st.showfinishplace_withentry);
    m_right->setColumnHidden(C::Division, !byEntry);
    m_right->setColumnHidden(C::Sex, !(mixed && (byEntry || m_lists->AgeGroupFlag)));
    m_right->setColumnHidden(C::Age, !m_lists->AgeGroupFlag);
    m_right->setColumnHidden(C::Dec, !st.use_declarationmethod);
    m_right->setColumnHidden(C::Notes, !st.noteswith_eachentry);
    // The blank column takes the place of the notes, so exactly one of the two is shown.
    m_right->setColumnHidden(C::Blank, st.noteswith_eachentry);
    // The layout's widths, widened where this computer's font would clip the heading.
    QFont bold = m_right->horizontalHeader()->font();
    // The style sheet draws the headings bold, so the text is measured in bold. Measured in the
    // plain font, a long heading would come out too narrow.
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    auto width = [this, &metrics](int col, int twips) {
        const QString caption = m_entriesModel->headerData(col, Qt::Horizontal).toString();
        // Takes the larger of the layout's width and the heading plus 12 pixels. At 15 twips to a
        // pixel, 400 twips are about 27 pixels, and a heading of 30 pixels widens the column to
        // 42. The captions are read here, so they must be set first.
        m_right->setColumnWidth(col, qMax(twipsToPixels(twips), caption.isEmpty() ? 0 : metrics.horizontalAdvance(caption) + 12));
    };
    width(C::Mark, SmallScreen ? 850 : 1000);
    width(C::Conv, SmallScreen ? 800 : 1000);
    width(C::Scr, 400);
    width(C::Alt, 400);
    width(C::Exh, 400);
    width(C::HeatLane, SmallScreen ? 500 : 850);
    width(C::Division, byEntry && SmallScreen ? 500 : 700);
    width(C::Sex, SmallScreen ? 250 : 400);
    width(C::Age, 600);
    // Comes after the plain width, which would otherwise undo the room made for the ages.
    common::FitAgeColumn(m_right, C::Age, common::AgeTexts::AgeAlone);
    width(C::Blank, 25);
    width(C::Pl, 400);
    width(C::Notes, 2000);
    width(C::Dec, 450);

    setDivisionColumn();
    // The old ages are cleared first, since the event selected before may have offered a list and
    // this one may not.
    m_leftDelegate->ages.clear();
    m_delegate->ages.clear();
    // Ages are offered for meet class 6 when the event is open from 0 to 109. The row count is
    // tested first, because without events there is no current row to read.
    if (st.Meet_class == 6 && m_lists->RelayEventArray.rowCount() > 0
        && m_lists->RelayEventArray.text(m_lists->CurrentEventRow, E::LowAge).toInt() == 0
        && m_lists->RelayEventArray.text(m_lists->CurrentEventRow, E::HighAge).toInt() == 109) {
        // Starts at 1, so the first entry of AgeList is not offered.
        for (int i = 1; i < st.AgeList.size(); ++i)
            for (RelayEntriesDelegate* delegate : {m_leftDelegate, m_delegate})
                delegate->ages << QString::number(st.AgeList[i]);
    }
}

// Fills the pick list of divisions and shows or hides its column. It stands apart from
// ConfigEntryGrid because later activations rebuild the division list without laying the grid out
// again.
void frmRelays::setDivisionColumn()
{
    const common::MeetSettingsRecord& st = m_program.session.MeetSettings();
    QStringList items;
    if (st.Meet_meettype == 4) {
        m_right->setColumnHidden(C::Division, false);
        const common::GridArray& divisions = m_lists->DivisionList;
        // The array gives its own first row, and the row count is tested before the last row is
        // asked for, so an empty list yields no items.
        for (int r = divisions.firstRow(); divisions.rowCount() > 0 && r <= divisions.lastRow(); ++r)
            items << divisions.text(r, 0);
        items.sort(Qt::CaseInsensitive);
    } else {
        m_right->setColumnHidden(C::Division, true);
        if (SmallScreen)
            m_right->setColumnWidth(C::HeatLane, twipsToPixels(500));
    }
    // Outside meet type 4 the list is empty here, which also removes divisions offered earlier.
    // Both delegates get the same items, so it does not matter which pane opens the cell.
    m_leftDelegate->divisions = items;
    m_delegate->divisions = items;
}

// ---------------------------------------------------------------- the team list

void frmRelays::ConfigTeamGrid()
{
    m_teamsModel->reload();
    for (int c = 0; c <= T::Last; ++c)
        m_teams->setColumnHidden(c, c > T::Name);
    m_teamsModel->setCaptions({QStringLiteral("Abbr"), teamWord()});
    m_teams->setColumnWidth(T::Abbr, twipsToPixels(800));
    m_teams->horizontalHeader()->setStretchLastSection(true);
    // A first team is chosen at once, so the heading sort and the adding of a relay have a current
    // row to work from.
    if (m_teamsModel->rowCount() > 0)
        m_teams->setCurrentIndex(m_teamsModel->index(0, T::Abbr));
}

void frmRelays::TDBGridTeams_DblClick()
{
    SkipNextActivate = true;
    const QModelIndex current = m_teams->currentIndex();
    if (!current.isValid())
        return;
    // The array row is one more than the model row. The team number is taken from a hidden column,
    // as the abbreviation shown need not identify the team.
    const qint64 teamNo = m_lists->RelayTeamArray.value(current.row() + 1, T::TeamNo).toLongLong();
    // AddRelay may ask for the designator through askDesignator. It returns the new relay's row,
    // or nothing when there is no relay to show.
    const auto row = m_lists->AddRelay(teamNo);
    // The activation that follows the designator's closing does nothing.
    Form_Activate();
    // showEntries runs after the skipped activation, and it opens the entry time of the new relay
    // if RelayJustAdded is set.
    if (row)
        showEntries(*row);
}

void frmRelays::cmdAddRelay_Click()
{
    std::optional<qint64> team;
    // pickTeam is a callback that may not be set, and an unset one counts as no team chosen.
    if (pickTeam)
        team = pickTeam();
    // The flag is set and used up by the next line, so coming back from the choice of a team does
    // not load the entries again.
    SkipNextActivate = true;
    Form_Activate();
    if (!team)
        return;
    for (int r = 1; r <= m_lists->RelayTeamArray.lastRow(); ++r) {
        if (m_lists->RelayTeamArray.value(r, T::TeamNo).toLongLong() == *team) {
            // The team is made current first, because TDBGridTeams_DblClick takes its team from
            // the current row. A team that is not in the list falls through the loop and nothing
            // is added.
            m_teams->setCurrentIndex(m_teamsModel->index(r - 1, T::Abbr));
            TDBGridTeams_DblClick();
            return;
        }
    }
}

// ---------------------------------------------------------------- the leg panel

void frmRelays::LoadEligibleRelayAthletes()
{
    // Describes the relay of the current entry by joining two rows: the event gives gender, ages,
    // division and rounds, the entry gives team, letter, age, sex and number. With no entries or
    // no relay events the description keeps its defaults and is loaded as it is.
    LegRelay relay;
    const RelayEntries& lists = *m_lists;
    const int row = currentEntriesRow();
    if (lists.RelayEntryArray.rowCount() > 0 && !lists.noRelayEvents()) {
        const common::GridArray& events = lists.RelayEventArray;
        const int e = lists.CurrentEventRow;
        relay.eventPtr = events.text(e, E::EventPtr).trimmed().toLongLong();
        relay.gender = events.text(e, E::Gender);
        relay.queryGender = relay.gender;
        relay.lowAge = events.text(e, E::LowAge).toInt();
        relay.highAge = events.text(e, E::HighAge).toInt();
        relay.division = events.text(e, E::Div).toInt();
        relay.rounds = events.text(e, E::Rounds).toInt();
        relay.multiAge = lists.AgeGroupFlag;
        const common::GridArray& entries = lists.RelayEntryArray;
        relay.teamNo = entries.text(row, C::TeamNo).trimmed().toLongLong();
        relay.letter = entries.text(row, C::Letter);
        // The column holds text, so the number at its start is taken as the relay's age.
        relay.relayAge = int(common::LeadingNumber(entries.text(row, C::Age).trimmed()));
        relay.relaySex = entries.text(row, C::Sex);
        relay.relayNo = entries.text(row, C::RelayNo).trimmed().toLongLong();
    }
    try {
        m_legs->LoadEligibleRelayAthletes(relay);
    } catch (const errors::Error& e) {
        // Reported once; the panel shows nothing rather than a part of it.
        m_program.prompt.error(QStringLiteral("Error: ") + errors::numberedFailureOfCommand(QStringLiteral("Relays"), e, QStringLiteral(" ")));
        m_legs->clear();
    }
    // The athlete and leg grids are laid out once, at the first load. Loads after that keep widths
    // the user has changed.
    if (m_gridsPending) {
        LayOutGrid(m_program.prompt, QStringLiteral("ConfigAthGrid"), [this] { ConfigAthGrid(); });
        LayOutGrid(m_program.prompt, QStringLiteral("ConfigPFGrid"), [this] { ConfigPFGrid(); });
        m_gridsPending = false;
    }
    m_panel->showLoaded();
}

void frmRelays::ConfigAthGrid()
{
    const common::MeetSettingsRecord& st = m_program.session.MeetSettings();
    const QString age = common::GetAgeColumnCode(st) == QLatin1String("Y") ? QStringLiteral("Yr") : QStringLiteral("Age");
    m_athModel->setCaptions({age, QStringLiteral(" "), QStringLiteral("Comp#"), QStringLiteral("Name")});
    m_athModel->centred = {EligibleCol::Age, EligibleCol::Mark, EligibleCol::Comp};
    for (int c = 0; c <= EligibleCol::Last; ++c)
        m_athGrid->setColumnHidden(c, c == EligibleCol::AthNo);
    // Follows the loop, which has just shown this column. The numbers give way on a small screen
    // even when the meet uses them.
    m_athGrid->setColumnHidden(EligibleCol::Comp, !st.use_compnumbers || SmallScreen);
    const int widths[] = {450, 500, 600, 2000};
    for (int c = 0; c < 4; ++c)
        m_athGrid->setColumnWidth(c, fittedWidth(m_athGrid, c, widths[c]));
    // Both fits follow the loop above, which sets the same columns to their plain widths.
    common::FitAgeColumn(m_athGrid, EligibleCol::Age, common::AgeTexts::WithSexLetter);
    // An athlete on a relay of an age group is marked with its letter and age ("A100").
    common::FitAgeColumn(m_athGrid, EligibleCol::Mark, common::AgeTexts::WithRelayLetter);
    m_athGrid->horizontalHeader()->setStretchLastSection(true);
    // The column widens where the ages and this computer's font need more room than the layout
    // gives the list, rather than hide its first columns behind a scroll bar.
    int needed = m_athGrid->frameWidth() * 2 + m_athGrid->verticalScrollBar()->sizeHint().width();
    // Adds the shown columns to the frame and scroll bar counted above, since a hidden column
    // takes no room.
    for (int c = 0; c <= EligibleCol::Name; ++c)
        needed += m_athGrid->isColumnHidden(c) ? 0 : m_athGrid->columnWidth(c);
    const QMargins margins = m_leftColumn->layout()->contentsMargins();
    // The column can grow here but not shrink. If it is 273 pixels wide and the grid needs 300, it
    // becomes 300 plus the margins, and if the grid needs 250, it stays at 273.
    m_leftColumn->setFixedWidth(qMax(m_leftColumn->width(), needed + margins.left() + margins.right()));
}

void frmRelays::ConfigPFGrid()
{
    // The prelims and the finals stand side by side here, so the two number columns are shown
    // together or not at all.
    const bool numbers = m_program.session.MeetSettings().use_compnumbers && !SmallScreen;
    m_legsModel->setCaptions({SmallScreen ? QStringLiteral(" ") : QStringLiteral("Pos"), QStringLiteral("Comp#"),
                              QStringLiteral("Prelims"), QStringLiteral("Comp#"), QStringLiteral("Finals")});
    m_legsModel->centred = {LegCol::Pos, LegCol::PreComp, LegCol::FinComp};
    // The columns after the finals name are not shown on this screen, although the model has them.
    for (int c = 0; c <= LegCol::Last; ++c)
        m_legGrid->setColumnHidden(c, c > LegCol::FinName || ((c == LegCol::PreComp || c == LegCol::FinComp) && !numbers));
    m_legGrid->setColumnWidth(LegCol::Pos, twipsToPixels(SmallScreen ? 250 : 350));
    m_legGrid->setColumnWidth(LegCol::PreComp, fittedWidth(m_legGrid, LegCol::PreComp, 600));
    m_legGrid->setColumnWidth(LegCol::FinComp, fittedWidth(m_legGrid, LegCol::FinComp, 600));
    m_legGrid->setColumnWidth(LegCol::PreName, twipsToPixels(SmallScreen ? 1300 : (numbers ? 1440 : 1500)));
    m_legGrid->setColumnWidth(LegCol::FinName, twipsToPixels(SmallScreen ? 1200 : (numbers ? 1100 : 1400)));
    m_legGrid->horizontalHeader()->setStretchLastSection(true);
    // The panel widens where this computer's font needs more room than the layout gives it.
    int needed = m_legGrid->frameWidth() * 2 + m_legGrid->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c <= LegCol::FinName; ++c)
        needed += m_legGrid->isColumnHidden(c) ? 0 : m_legGrid->columnWidth(c);
    // As with the athletes, the area only widens: the larger of its present width and the sum is
    // kept.
    m_legArea->setFixedWidth(qMax(m_legArea->width(), needed));
}

void frmRelays::FocusRelayNamesGrid()
{
    // There are no legs to type into when the list is empty or its first row has relay number 0.
    if (m_lists->RelayEntryArray.rowCount() == 0 || m_lists->RelayEntryArray.text(1, C::RelayNo).trimmed() == QLatin1String("0"))
        return;
    // An event with one round has its legs in the finals columns, so rounds 1 leads to FinComp,
    // and 2 or 3 to PreComp.
    const int target = m_legs->Relay.rounds == 1 ? LegCol::FinComp : LegCol::PreComp;
    // Without competitor numbers there is no number cell to go to.
    if (m_legGrid->isColumnHidden(target))
        return;
    // The topmost row in view is used, so the list does not scroll. Without a row at the top,
    // rowAt gives -1 and row 0 is taken.
    const QModelIndex cell = m_legsModel->index(m_legGrid->rowAt(0) < 0 ? 0 : m_legGrid->rowAt(0), target);
    // Setting a cell that is already current sends no change signal, so the panel would hear
    // nothing and the cell has to be opened directly.
    if (m_legGrid->currentIndex() == cell) {
        // Already there: the cell opens all the same.
        m_legGrid->edit(cell);
        return;
    }
    // Set before the move, so the panel finds the flag when the change of cell reaches it.
    m_panel->StartTyping = true;
    m_legGrid->setCurrentIndex(cell);
}

void frmRelays::cmdPrelimToFinal_Click(int index)
{
    // Index 0 copies prelims to finals and 1 the other way, as the two buttons say. The legs are
    // read again only if the copy reports that it was done.
    if (m_legs->CopyLegs(index))
        LoadEligibleRelayAthletes();
}

void frmRelays::cmdSwimUp_Click()
{
    // The flag is turned before the load, so the athletes are read with the new choice. The
    // caption then offers the opposite.
    m_legs->ShowAgeUps = !m_legs->ShowAgeUps;
    m_swimUp->setText((m_legs->ShowAgeUps ? QStringLiteral("Hide ") : QStringLiteral("Show ")) + QStringLiteral("&Age-ups"));
    LoadEligibleRelayAthletes();
}

// ---------------------------------------------------------------- keys and closing

bool frmRelays::formKey(int key, Qt::KeyboardModifiers modifiers)
{
    // Other modifiers, such as that of the number pad, are left out so that they do not spoil the
    // comparisons below.
    const Qt::KeyboardModifiers mods = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // An open leg cell is found by the object name of its editor. The name has to match the one
    // given where the editor is made, or Escape would close the screen instead of ending the cell.
    const bool editing = m_left->editing() || m_right->editing()
        || m_legGrid->findChild<QLineEdit*>(QStringLiteral("legEditor")) != nullptr;
    // While a cell is open, Escape and Alt+C pass this test by and go on to the editor.
    if ((key == Qt::Key_Escape || (key == Qt::Key_C && mods == Qt::AltModifier)) && !editing) {
        cmdClose_Click();
        return true;
    }
    if (key == Qt::Key_Home || key == Qt::Key_End) {
        if (m_eventsModel->rowCount() > 0) {
            // The row is set without m_settingRow, so the change counts as the user's own and
            // loads the entries of the first or last event.
            const int row = key == Qt::Key_Home ? 0 : m_eventsModel->rowCount() - 1;
            m_events->setCurrentIndex(m_eventsModel->index(row, E::EvtNo));
        }
        // The key is not used up, so the widget that has the focus still receives it.
        return false;
    }
    if (key == Qt::Key_F3 && mods == Qt::NoModifier) {
        guarded([this] { cmdAddRelay_Click(); });
        return true;
    }
    if (key == Qt::Key_F8 && mods == Qt::NoModifier) {
        FocusRelayNamesGrid();
        return true;
    }
    // Has to stand before the plain F1 test, which ignores modifiers and would open the help for
    // Ctrl+F1 too.
    if (key == Qt::Key_F1 && mods == Qt::ControlModifier) {
        if (m_program.commands.hasCommand(QStringLiteral("frmScbdCtrlF1")))
            m_program.commands.dispatchCommand(m_program.session, m_program.state, QStringLiteral("frmScbdCtrlF1"));
        else
            notCompleted(QStringLiteral("Scoreboard Display. "));
        // The screen is activated again afterwards, which reads the entries anew in case they
        // changed meanwhile.
        Form_Activate();
        return true;
    }
    if (key == Qt::Key_F1) {
        m_program.commands.runCommand(QStringLiteral("ShowHelpFile"));
        return true;
    }
    return false;
}

bool frmRelays::eventFilter(QObject* watched, QEvent* event)
{
    // The click is noted on the press: the move of the current cell it causes comes after.
    if (event->type() == QEvent::MouseButtonPress && (watched == m_left->viewport() || watched == m_right->viewport()))
        m_lists->PendingClick = true;
    // A key that the focused widget ignores is passed to its parent, which has this filter as
    // well, so formKey can see one press more than once. Home and End then just choose the same
    // row again.
    if (event->type() == QEvent::KeyPress && isVisible()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (formKey(key->key(), key->modifiers()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmRelays::reject()
{
    // With an entry cell open the request is dropped, so a close from the window does not take the
    // typed text away.
    if (m_left->editing() || m_right->editing())
        return;
    cmdClose_Click();
}

void frmRelays::cmdClose_Click()
{
    // Closing stores nothing, and the result is always Rejected, so a caller cannot learn from it
    // whether anything was changed.
    hide();
    QDialog::done(QDialog::Rejected);
}

} // namespace velmora::roster
