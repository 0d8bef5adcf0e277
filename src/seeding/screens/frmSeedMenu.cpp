/*
 * Runs the seeding window: a session list, the rounds of the chosen session, filters above them
 * and buttons that act on the marked rounds. SeedRoundArray is what they share: BuildSeedRoundList
 * fills it, clicks mark it, and seeding, previews, pads and copying read the marks. A change of
 * session, gender, age range or Hide/Show button rebuilds it. Previews and the copying and
 * declaration pads get a store callback, so data is written while they are still open. Close
 * writes timer files if seeding changed them, saves the options and keeps the rows that activate()
 * goes back to.
 */
#include "seeding/screens/frmSeedMenu.h"

#include "seeding/screens/SeedingGridParts.h"
#include "seeding/screens/frmSeedDeclareByTeam.h"

#include "common/EventTitles.h"
#include "common/ProgramTexts.h"
#include "common/SessionList.h"
#include "database/MeetSession.h"
#include "platform/errors/Error.h"
#include "platform/ui/Messages.h"
#include "platform/ui/screens/ChoosingList.h"
#include "platform/ui/screens/Typing.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/FormRegistry.h"
#include "platform/ui/screens/Hourglass.h"
#include "seeding/EntryCopy.h"
#include "seeding/ScratchPad.h"
#include "seeding/SeedConsolidate.h"
#include "seeding/SeedingRun.h"
#include "seeding/screens/SeedingScreens.h"
#include "seeding/screens/frmScrPadAddEntries.h"
#include "seeding/screens/frmScratchPad.h"
#include "seeding/screens/frmSeedPreview.h"
#include "seeding/screens/frmSeedTransfer.h"
#include "common/screens/TickGrid.h"
#include "platform/errors/WriteRefusal.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::seeding {

using namespace seedcol;

namespace {

// Column widths and window geometry are in twips, 15 to the pixel. The division drops fractions: a
// width of 4800 gives 320 pixels, and 650 gives 43.
constexpr int TwipsPerPixel = 15;
// The room left for a title bar when no window is open under the seeding window to measure it by.
constexpr int DefaultTitleBarRoom = 40;

using GridColumn = common::TickGridColumn;

} // namespace

namespace {

// Goes by position in the list, so the grid's columns must already have been set from the same
// list.
void applyWidths(QTableView* grid, const QList<GridColumn>& columns)
{
    for (int i = 0; i < columns.size(); ++i)
        grid->setColumnWidth(i, columns.at(i).widthTwips / TwipsPerPixel);
}

} // namespace

// m_builder is made from m_links, not from the parameter, which has been moved from by then.
// Members are initialised in the order the class declares them, so m_links has to stay declared
// before m_builder.
frmSeedMenu::frmSeedMenu(SeedMenuLinks links, QWidget* parent)
    : QDialog(parent), m_links(std::move(links)), m_builder(m_links.session.MeetDatabase(), m_links.session.services()),
      m_random(QRandomGenerator::securelySeeded())
{
    setObjectName(QStringLiteral("frmSeedMenu"));
    setWindowTitle(QStringLiteral("Seeding the Meet"));
    setModal(true);
    const ui::Hourglass hourglass;
    buildUi();

    // Has to follow buildUi, because it sets the height of the session grid made there.
    placeOnScreen();

    const QString path = seedMenuOptionsPath(m_links.programFolder);
    QString error;
    // A failed read is only reported; the window still opens with whatever Options then holds.
    if (!readSeedMenuOptions(path, Options, &error))
        m_links.session.prompt().error(error);
    // setChecked raises no clicked, so showing the options does not write them back into Options.
    m_prompt->setChecked(optionChecked(Options[0]));
    m_preview->setChecked(optionChecked(Options[1]));
    m_askQuestions->setChecked(optionChecked(Options[2]));
}

frmSeedMenu::~frmSeedMenu() = default;

void frmSeedMenu::buildUi()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);

    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("mnuSeedMenuBar"));
    outer->setMenuBar(bar);
    // The menu is taken as a plain widget so that the same helper serves the bar and the menus in
    // it. An entry put straight on the bar, such as Close, runs at once when clicked.
    auto addAction = [this](QWidget* menu, const char* name, const QString& caption, std::function<void()> run) {
        auto* action = new QAction(caption, menu);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, std::move(run));
        menu->addAction(action);
        return action;
    };
    addAction(bar, "mnuClose", QStringLiteral("&Close"), [this] { cmdClose_Click(); });
    addAction(bar, "mnuEvents", QStringLiteral("&Events"), [this] { mnuEvents_Click(); });
    QMenu* reports = bar->addMenu(QStringLiteral("&Reports"));
    reports->setObjectName(QStringLiteral("mnuReports"));
    // Reports are opened by command name through the window's links; openReport tells the user
    // when the command was not carried out.
    addAction(reports, "mnuPerfLists", QStringLiteral("&Performance Lists"), [this] { openReport(QStringLiteral("mnuRptPsychSheet")); });
    addAction(reports, "mnuMeetProgram", QStringLiteral("&Meet Program"), [this] { openReport(QStringLiteral("mnuRptMeetProgram")); });
    addAction(reports, "mnuFinishLine", QStringLiteral("Finish &Line Sheets"),
              [this] { openReport(QStringLiteral("mnuRptFinishLineSheets")); });
    addAction(reports, "mnuFieldScore", QStringLiteral("&Field Score Sheets"),
              [this] { openReport(QStringLiteral("mnuRptFieldScoreSheets")); });
    // The lap-counter sheets of Reports, Lap Counter Sheets.
    addAction(reports, "mnuLapTimer", QStringLiteral("Lap &Timer Sheets"), [this] { openReport(QStringLiteral("mnuRptLapTimer")); });
    QMenu* labels = bar->addMenu(QStringLiteral("&Labels"));
    labels->setObjectName(QStringLiteral("mnuLabels"));
    addAction(labels, "mnuEntryCards", QStringLiteral("&Entry Cards/Tag Labels"), [this] { openReport(QStringLiteral("mnuLabelDeck")); });

    // The top band: progress, age range, gender, options and the Masters/Veterans panel.
    auto* band = new QHBoxLayout;
    // The fifth panel gets no contents here, and activate() shows it only for one class of meet.
    // The first, with the progress texts, gets twice the stretch of the others.
    for (int i = 0; i < 5; ++i) {
        m_panels[i] = new QFrame(this);
        m_panels[i]->setObjectName(QStringLiteral("pnlRost_%1").arg(i));
        m_panels[i]->setFrameShape(QFrame::StyledPanel);
        band->addWidget(m_panels[i], i == 0 ? 2 : 1);
    }
    {
        auto* layout = new QVBoxLayout(m_panels[0]);
        m_progress1 = new QLabel(m_panels[0]);
        m_progress1->setObjectName(QStringLiteral("lblProgress1"));
        m_progress2 = new QLabel(m_panels[0]);
        m_progress2->setObjectName(QStringLiteral("lblProgress2"));
        layout->addWidget(m_progress1);
        layout->addWidget(m_progress2);
    }
    {
        auto* layout = new QVBoxLayout(m_panels[1]);
        layout->addWidget(new QLabel(QStringLiteral("Age Range"), m_panels[1]));
        auto* row = new QHBoxLayout;
        m_lowAge = new QLineEdit(QStringLiteral("0"), m_panels[1]);
        m_lowAge->setObjectName(QStringLiteral("txtLowage"));
        m_highAge = new QLineEdit(QStringLiteral("109"), m_panels[1]);
        m_highAge->setObjectName(QStringLiteral("txtHighage"));
        for (QLineEdit* box : {m_lowAge, m_highAge}) {
            // Digits or nothing can be typed, so a minus sign never gets in; the upper limit is
            // left to ageBoxLeft. The box owns its validator.
            box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
            box->setMaximumWidth(50);
            box->installEventFilter(this);
        }
        // Each age box is checked as it is left.
        m_typing = new ui::TypedForm(this, m_links.session.prompt());
        m_typing->addField(m_lowAge, [this] { return ageBoxLeft(m_lowAge, QStringLiteral("Low age limited to 0 - 109")); });
        m_typing->addField(m_highAge, [this] { return ageBoxLeft(m_highAge, QStringLiteral("high age limited to 0 - 109")); });
        row->addWidget(m_lowAge);
        row->addWidget(new QLabel(QStringLiteral("to"), m_panels[1]));
        row->addWidget(m_highAge);
        row->addStretch();
        layout->addLayout(row);
    }
    {
        auto* layout = new QVBoxLayout(m_panels[2]);
        layout->setSpacing(2);
        layout->addWidget(new QLabel(QStringLiteral("Gender"), m_panels[2]));
        m_sex = new QButtonGroup(this);
        auto* row = new QVBoxLayout;
        const QString captions[] = {QStringLiteral("Female"), QStringLiteral("Male"), QStringLiteral("Both")};
        // The button numbers go straight into the list filter as the gender, so the order of the
        // captions must match the numbers of SeedListFilters.
        for (int i = 1; i <= 3; ++i) {
            auto* option = new QRadioButton(captions[i - 1], m_panels[2]);
            option->setObjectName(QStringLiteral("optSex_%1").arg(i));
            m_sex->addButton(option, i);
            row->addWidget(option);
        }
        m_sex->button(SeedListFilters::Both)->setChecked(true);
        // idClicked follows only a click, so the default checked above builds no list while the
        // window is still being made.
        connect(m_sex, &QButtonGroup::idClicked, this, [this] { BuildSeedRoundList(); });
        layout->addLayout(row);
    }
    {
        auto* layout = new QVBoxLayout(m_panels[3]);
        m_askQuestions = new QCheckBox(QStringLiteral("Ask Questions"), m_panels[3]);
        m_askQuestions->setObjectName(QStringLiteral("chkAskQuestions"));
        m_prompt = new QCheckBox(QStringLiteral("Prompt if a Re-Seed"), m_panels[3]);
        m_prompt->setObjectName(QStringLiteral("chkPrompt"));
        m_preview = new QCheckBox(QStringLiteral("Preview each Event"), m_panels[3]);
        m_preview->setObjectName(QStringLiteral("chkPreview"));
        // The numbers are places in Options and must be the ones the constructor reads back: 0 for
        // the re-seed prompt, 1 for the preview, 2 for the questions.
        const std::pair<QCheckBox*, int> boxes[] = {{m_prompt, 0}, {m_preview, 1}, {m_askQuestions, 2}};
        for (const auto& [box, index] : boxes) {
            layout->addWidget(box);
            // The names from the structured binding are captured as copies, since the connection
            // outlives this loop.
            connect(box, &QCheckBox::clicked, this, [this, box = box, index = index] {
                // A ticked box is kept as "-1" and an empty one as "0", the texts that go to the
                // options file on Close.
                Options[std::size_t(index)] = box->isChecked() ? QStringLiteral("-1") : QStringLiteral("0");
            });
        }
    }
    outer->addLayout(band);

    // The button column beside the two grids.
    auto* body = new QHBoxLayout;
    auto* buttons = new QVBoxLayout;
    auto addButton = [this, buttons](const char* name, const QString& caption, std::function<void()> run) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        // Without this, Return in a text box could press one of these buttons, and the first of
        // them starts the seeding.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, std::move(run));
        buttons->addWidget(button);
        return button;
    };
    addButton("cmdStartSeed", QStringLiteral("S&tart Seeding"), [this] { cmdStartSeed_Click(); });
    addButton("cmdPreview", QStringLiteral("&Preview or Adjust"), [this] { cmdPreview_Click(); });
    addButton("cmdScratchPad", QStringLiteral("&ScratchPad"), [this] { cmdScratchPad_Click(); });
    addButton("cmdScratchBack", QStringLiteral("Scratch &Back"), [this] { cmdScratchBack_Click(); });
    addButton("cmdDecPad", QStringLiteral("Declarat&ion Pad"), [this] { cmdDecPad_Click(); });
    addButton("cmdDecByTeam", QStringLiteral("Declaration by Team"),
              [this] { m_links.forms.get<frmSeedDeclareByTeam>(m_links.session).showScreen(); });
    addButton("cmdTransfer", QStringLiteral("Copy E&ntries"), [this] { cmdTransfer_Click(); });
    addButton("cmdConsolidate", QStringLiteral("C&onsolidate Meet"), [this] { cmdConsolidate_Click(); });
    addButton("cmdSelectAll", QStringLiteral("Select &All"), [this] { cmdSelectAll_Click(); });
    addButton("cmdDeSelectAll", QStringLiteral("&De-Select All"), [this] { cmdDeSelectAll_Click(); });
    // The callback reads m_showDone when clicked, by which time this assignment has filled it. The
    // same holds for the two buttons below.
    m_showDone = addButton("cmdShowDone", QStringLiteral("Hide Done"), [this] { toggleShow(ShowDone, m_showDone, QStringLiteral("Done")); });
    m_showSeeded = addButton("cmdShowSeeded", QStringLiteral("Hide Seeded"),
                             [this] { toggleShow(ShowSeeded, m_showSeeded, QStringLiteral("Seeded")); });
    m_showUnSeeded = addButton("cmdShowUnSeeded", QStringLiteral("Hide Un-Seeded"),
                               [this] { toggleShow(ShowUnSeeded, m_showUnSeeded, QStringLiteral("Un-Seeded")); });
    m_refresh = addButton("cmdRefresh", QStringLiteral("Refresh E&vents"), [this] {
        BuildSeedRoundList();
    });
    buttons->addStretch();
    addButton("cmdClose", QStringLiteral("&Close"), [this] { cmdClose_Click(); });
    body->addLayout(buttons);

    auto* grids = new QVBoxLayout;
    m_sessionModel = new common::TickGridModel(SeedSessionArray, this);
    m_sessionGrid = makeSeedingGrid(this, QStringLiteral("TDBGridSess"), m_sessionModel, QAbstractItemView::SelectRows);
    // The filter passes the paging keys of both grids to the window, so they work on the event
    // list whichever grid has the keyboard.
    m_sessionGrid->installEventFilter(this);
    grids->addWidget(makeGridCaption(this, {}, QStringLiteral("SESSION LIST")));
    grids->addWidget(m_sessionGrid);
    ui::RowChoosesWhatIsShown(*m_sessionGrid);
    // The selection model belongs to the model set on the grid, so this connection can only be
    // made now, and giving the grid another model later would lose it.
    connect(m_sessionGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { sessionRowChanged(); });

    // The shared tick grid: a marked round is yellow across, an unmarked one grey when done and
    // cyan when seeded; the clicks are the seeding menu's own (Seed and Manual columns).
    m_eventGrid = new common::TickGrid(SeedRoundArray, this);
    m_eventGrid->setObjectName(QStringLiteral("TDBGridEvt"));
    m_eventModel = m_eventGrid->gridModel();
    m_eventModel->setHighlightColumn(Selected);
    m_eventModel->setRoundColourAcross(true);
    m_eventGrid->setClickHandler([this](const QModelIndex& index, bool shift) { eventGridClicked(index, shift); });
    m_eventGrid->installEventFilter(this);
    grids->addWidget(makeGridCaption(this, {}, QStringLiteral("EVENT LIST ")));
    grids->addWidget(m_eventGrid, 1);
    body->addLayout(grids, 1);
    outer->addLayout(body, 1);
}

void frmSeedMenu::placeOnScreen()
{
    // Size and place by the screen the window opens on.
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1366, 768);
    // The geometry is worked out in twips: a screen 768 pixels high goes in as 11520, and each
    // result is divided by 15 again. A narrow result also changes the event columns, the progress
    // panel and the top position.
    const SeedMenuGeometry g = seedMenuGeometry(screen.width() * TwipsPerPixel, screen.height() * TwipsPerPixel);
    NarrowLayout = g.narrow;
    m_sessionGrid->setFixedHeight(g.sessionBandHeight / TwipsPerPixel);
    // The sizes are the whole window's, its title bar included (the window it opens over has the
    // same): it then covers the window behind as it should, the run screen's button rows
    // included, and nothing of it falls off the screen. Opened over no window, it leaves the room
    // a title bar commonly takes.
    int titleBar = DefaultTitleBarRoom;
    // The frame includes title bar and borders and the plain geometry does not, so the difference
    // is the room they take.
    if (const QWidget* owner = parentWidget(); owner && owner->isVisible())
        titleBar = qMax(0, owner->frameGeometry().height() - owner->geometry().height());
    // The whole window is first limited to the screen and then the title bar is taken off, because
    // resize() sets the inside only. A window of 700 pixels on a screen of 768 with a bar of 40
    // gets a height of 660 and a top of 34.
    const int height = qMin(g.height / TwipsPerPixel, screen.height()) - titleBar;
    const int top = g.narrow ? 0 : (screen.height() - height - titleBar) / 2;
    resize(g.width / TwipsPerPixel, height);
    move(screen.left() + g.left / TwipsPerPixel, screen.top() + top);
}

void frmSeedMenu::showMenu()
{
    // Over whichever window opened it this time.
    if (!isVisible())
        placeOnScreen();
    // Runs before exec() so that the lists are filled by the time the window appears. A window
    // already on the screen has not been moved.
    activate();
    exec();
}

void frmSeedMenu::activate()
{
    // A seeding run raises this flag while its own dialogs come and go. Refreshing then would
    // bring back the panels hidden for the run and clear the progress texts.
    if (SkipNextActivation) {
        SkipNextActivation = false;
        return;
    }
    database::MeetSession& session = m_links.session;
    const bool masters = session.MeetSettings().Meet_class == 6;
    m_panels[4]->setVisible(masters);
    // The narrow layout has no room for the progress panel; a seeding run shows it for as long as
    // it lasts.
    if (NarrowLayout) {
        m_panels[0]->setVisible(false);
    } else {
        for (int i = 1; i <= (masters ? 4 : 3); ++i)
            m_panels[i]->setMinimumWidth(2100 / TwipsPerPixel);
        m_panels[0]->setVisible(true);
        setProgress(QString(), QString());
    }
    m_refresh->setVisible(session.MultiUserMode());

    try {
        // The lists are filled only on the first showing and on the first one after a Close. On
        // other activations the rounds keep their marks.
        if (FirstActivation || ReopenAfterClose) {
            common::FillSessionList(session.MeetDatabase(), SeedSessionArray, session.MeetSettings().military_time);
            ConfigSeedSessionGrid();
            // Row 1 stands for no particular session, as BuildSeedRoundList takes a session only
            // from row 2 on. The first showing therefore goes to row 2 if there is one; a later
            // one goes to the row left at Close, or to row 1 if the list has become too short for
            // it.
            const int sessionRow = FirstActivation ? (SeedSessionArray.rowCount() > 1 ? 2 : 1)
                                                   : (SavedSessionRow >= 1 && SavedSessionRow <= SeedSessionArray.lastRow()
                                                          ? SavedSessionRow
                                                          : 1);
            CurrentSessionRow = sessionRow; // the build below is for this row
            // sessionRowChanged does nothing while either of the two flags is raised, so this move
            // does not build the list once more.
            setSessionRow(sessionRow);
            BuildSeedRoundList();
            ConfigSeedEventGrid();
            if (ReopenAfterClose && SavedEventRow >= 1 && SavedEventRow <= SeedRoundArray.lastRow())
                setEventRow(SavedEventRow);
            // Lowered only after everything has been filled: when a read throws, the flags stay
            // raised and the next activation tries again.
            FirstActivation = false;
            ReopenAfterClose = false;
        }
    } catch (const errors::Error& error) {
        session.prompt().error(error.text());
    }
    CurrentSessionRow = sessionRow();
    m_eventGrid->horizontalScrollBar()->setValue(0);
}

void frmSeedMenu::ConfigSeedSessionGrid()
{
    // The first number of each entry is the array's column. Column 4, from which
    // BuildSeedRoundList takes the session, is in the array but not among the columns shown.
    const QList<GridColumn> columns = {
        {0, QStringLiteral("Day"), 550, Qt::AlignHCenter},
        {1, QStringLiteral("Start Time"), 1000, Qt::AlignHCenter},
        {2, QStringLiteral("Session #"), 1000, Qt::AlignHCenter},
        {3, QStringLiteral("Session Title"), 1500, Qt::AlignLeft},
    };
    m_sessionModel->setColumns(columns);
    applyWidths(m_sessionGrid, columns);
    m_sessionGrid->horizontalHeader()->setStretchLastSection(true);
}

void frmSeedMenu::ConfigSeedEventGrid()
{
    // The order here is the order on the screen and need not follow the array. eventGridClicked
    // looks the array's column up in this list, so columns can be moved here without touching the
    // click handling.
    const QList<GridColumn> columns = {
        {Seed, QStringLiteral("Seed"), 500, Qt::AlignHCenter, true},
        {EventNumber, QStringLiteral("Evt #"), 650, Qt::AlignHCenter},
        {Round, QStringLiteral("Rnd"), 600, Qt::AlignHCenter},
        {Status, QStringLiteral("Status"), 1200, Qt::AlignHCenter},
        {Manual, QStringLiteral("Manual"), 700, Qt::AlignHCenter, true},
        {Title, QStringLiteral("Event Name"), NarrowLayout ? 3250 : 4800, Qt::AlignLeft},
        {Entries, QStringLiteral("Entries"), 650, Qt::AlignHCenter},
        {Heats, QStringLiteral("Heats"), 500, NarrowLayout ? Qt::AlignHCenter : Qt::AlignLeft},
    };
    m_eventModel->setColumns(columns);
    applyWidths(m_eventGrid, columns);
    m_eventGrid->horizontalHeader()->setStretchLastSection(true);
}

// Collects the filters from the window, has the whole list built again and puts the current row on
// the first round. A caller that wants another row or scroll position must set it afterwards.
void frmSeedMenu::BuildSeedRoundList()
{
    SeedListFilters filters;
    // checkedId() is -1 when no button is checked, and the list is then built for both genders.
    filters.gender = m_sex->checkedId() > 0 ? m_sex->checkedId() : int(SeedListFilters::Both);
    filters.lowAge = m_lowAge->text();
    filters.highAge = m_highAge->text();
    // CurrentSessionRow goes before the grid's own row because activate() sets it ahead of the
    // grid; the grid is asked only while it is still 0.
    const int row = CurrentSessionRow > 0 ? CurrentSessionRow : sessionRow();
    // Row 1, no row and a row past the end all give 0, so no session is named in the filter.
    filters.sessionPtr = row >= 2 && row <= SeedSessionArray.lastRow() ? SeedSessionArray.text(row, 4).toLongLong() : 0;
    filters.showDone = ShowDone;
    filters.showSeeded = ShowSeeded;
    filters.showUnSeeded = ShowUnSeeded;
    try {
        m_builder.BuildSeedRoundList(filters, SeedRoundArray);
    } catch (const errors::Error& error) {
        // A failed build may leave the array half filled, so a placeholder row replaces it before
        // the grid reads it again.
        writeSeedPlaceholderRow(SeedRoundArray);
        m_links.session.prompt().error(error.text());
    }
    // The number of rows may have changed, so the model is bound again and not just redrawn, and
    // only then can a row be chosen.
    m_eventModel->rebind();
    setEventRow(1);
}

// Gives the array's row, counted from 1, where the grid counts from 0; 0 means that no row is
// current.
int frmSeedMenu::sessionRow() const
{
    const QModelIndex current = m_sessionGrid->currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

int frmSeedMenu::eventRow() const
{
    const QModelIndex current = m_eventGrid->currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

void frmSeedMenu::setSessionRow(int row)
{
    if (row >= 1 && row <= m_sessionModel->rowCount())
        m_sessionGrid->setCurrentIndex(m_sessionModel->index(row - 1, 0));
}

// Keeps the column the user was in, or takes the second one when there is no current cell. A row
// outside the list is ignored, so callers may pass a remembered row unchecked.
void frmSeedMenu::setEventRow(int row)
{
    if (row >= 1 && row <= m_eventModel->rowCount()) {
        const QModelIndex current = m_eventGrid->currentIndex();
        m_eventGrid->setCurrentIndex(m_eventModel->index(row - 1, current.isValid() ? current.column() : 1));
    }
}

void frmSeedMenu::sessionRowChanged()
{
    const int row = sessionRow();
    // Nothing is built when the list already belongs to this row, or while activate() is setting
    // the row and will build the list itself.
    if (row < 1 || row == CurrentSessionRow || FirstActivation || ReopenAfterClose)
        return;
    CurrentSessionRow = row;
    BuildSeedRoundList();
}

void frmSeedMenu::redrawEvents(int column)
{
    const int first = m_eventGrid->rowAt(0) + 1;
    m_eventModel->redraw();
    Q_UNUSED(column);
    if (first >= 1)
        m_eventGrid->verticalScrollBar()->setValue(m_eventGrid->verticalScrollBar()->value());
}

void frmSeedMenu::eventGridClicked(const QModelIndex& index, bool shift)
{
    if (!index.isValid())
        return;
    const int row = index.row() + 1;
    // The clicked column is a place on the screen; clickSeedRound wants the array's column.
    const int column = m_eventModel->columns().at(index.column()).column;
    // Noted before clickSeedRound, which changes the array at once, so that a refused write can be
    // undone.
    const bool manualBefore = SeedRoundArray.boolean(row, Manual);
    const SeedClick click = clickSeedRound(SeedRoundArray, row, column, shift);
    // Only the Manual switch goes to the database at the click. The other marks live in the array
    // until one of the buttons uses them.
    if (click.kind == SeedClick::ManualSwitched) {
        try {
            storeAutoSeed(m_links.session.MeetDatabase(), SeedRoundArray, row, click.autoSeed);
        } catch (const errors::Error& error) {
            // What the grid shows must be what is stored.
            SeedRoundArray.set(row, Manual, manualBefore);
            m_links.session.prompt().error(error.text());
        }
    }
    if (click.kind != SeedClick::Nothing)
        redrawEvents(click.currentColumn);
}

void frmSeedMenu::cmdSelectAll_Click()
{
    // Select All goes through markForSelectAll for each round, while De-Select All below clears
    // the mark with the plain markRound.
    m_eventGrid->tickAll([this](int row) { markForSelectAll(SeedRoundArray, row); });
}

void frmSeedMenu::cmdDeSelectAll_Click()
{
    m_eventGrid->untickAll([this](int row) { markRound(SeedRoundArray, row, false); });
}

// The flag is one of the window's Show members, changed in place. The caption names what the next
// click will do, so rounds that are shown have a button saying "Hide".
void frmSeedMenu::toggleShow(bool& flag, QPushButton* button, const QString& word)
{
    flag = !flag;
    button->setText((flag ? QStringLiteral("Hide ") : QStringLiteral("Show ")) + word);
    BuildSeedRoundList();
}

void frmSeedMenu::cmdPreview_Click()
{
    ui::Prompt& prompt = m_links.session.prompt();
    const PreviewChoice choice = previewChoice(SeedRoundArray);
    switch (choice.kind) {
    case PreviewChoice::NoneChosen:
        QApplication::beep();
        // The round the official points at has its results: say so rather than ask for a seeded one.
        if (const QModelIndex current = m_eventGrid->currentIndex(); current.isValid()) {
            // The current grid row counts from 0, so it is added to the array's first row. An
            // empty text means there is nothing special to say about this round, and the general
            // message follows.
            if (const QString why = unchoosableRoundMessage(SeedRoundArray, SeedRoundArray.firstRow() + current.row());
                !why.isEmpty()) {
                prompt.message(why);
                return;
            }
        }
        prompt.message(QStringLiteral("Please select a seeded event or") + QChar(13) + QStringLiteral("select a manual seed event"));
        return;
    case PreviewChoice::SeveralChosen:
        QApplication::beep();
        prompt.message(QStringLiteral("Please select one event at a time !"));
        return;
    case PreviewChoice::MultiHeader:
        prompt.message(multiHeaderMessage(SeedRoundArray.text(choice.row, Title)));
        return;
    // Only this case, with exactly one row to work on, goes on to the preview; each of the others
    // ends in a message.
    case PreviewChoice::Row:
        PreviewEventRound(choice.row, true);
        return;
    }
}

void frmSeedMenu::PreviewEventRound(int row, bool fromPreviewButton)
{
    // The namespace function of the same name prepares the heats and supplies the storing; this
    // window only lends it the dialog through the callback.
    const bool stored = seeding::PreviewEventRound(
        m_links.session, SeedRoundArray, row, fromPreviewButton, MultiAgeGroupArray,
        [this](common::HeatArray& heats, const SeedPreviewInput& input, const StoreSeedPreview& store) {
            return showSeedPreview(heats, input, store);
        },
        m_random);
    // Lets the screen repaint where the closed preview stood before the method goes on.
    QCoreApplication::processEvents();
    // A preview that stored nothing leaves the timer files as they were. After one that did, a
    // redraw is enough, as the rows themselves have not been exchanged.
    if (stored) {
        TimerFilesStale = true;
        m_eventModel->redraw();
    }
}

SeedPreviewResult frmSeedMenu::showSeedPreview(common::HeatArray& heats, const SeedPreviewInput& input,
                                               const StoreSeedPreview& store)
{
    // Made new for each preview and gone on return, unlike the dialogs taken from the form
    // registry. All its inputs have to be set before showPreview(), which returns only once the
    // preview is over.
    frmSeedPreview dialog(m_links.session, [this] {
        if (!m_links.open || !m_links.open(QStringLiteral("mnuAthlete")))
            notCompleted();
    }, this);
    dialog.UnSeeded = input.unSeeded;
    dialog.setHeatArray(heats);
    dialog.Lanes = input.lanes;
    dialog.NumRnds = input.numRnds;
    dialog.NeedResults = false;
    dialog.MultiAge = input.multiAge;
    dialog.TrkField = input.trkField;
    dialog.EvName = input.evName;
    dialog.CurEvtDivNo = input.divNo;
    dialog.EnterMovesField = m_links.enterMovesField;
    dialog.Printing = m_links.printing;
    // Called while the preview is still open. The references it captures hold because the dialog
    // and the caller's store both outlast showPreview(). An empty store counts as success, so the
    // preview can then close without a write.
    dialog.store = [&dialog, &store] { return !store || store({true, dialog.AthleteScr, dialog.RelayScr}); };
    dialog.showPreview();
    SeedPreviewResult result;
    // The answers are copied out because the dialog is destroyed on return.
    result.acceptChanges = dialog.AcceptChanges;
    result.athleteScr = dialog.AthleteScr;
    result.relayScr = dialog.RelayScr;
    return result;
}

void frmSeedMenu::cmdConsolidate_Click()
{
    ui::Prompt& prompt = m_links.session.prompt();
    if (prompt.yesNo(consolidateWarning()) != ui::Answer::Yes)
        return;
    bool any = false;
    // Stops at the first round that qualifies, since this only decides whether there is anything
    // to do; the consolidation gets the whole list.
    for (int r = SeedRoundArray.firstRow(); r <= SeedRoundArray.lastRow() && !any; ++r)
        any = consolidateQualifies(SeedRoundArray, r);
    if (!any) {
        prompt.message(QStringLiteral("No Finals events with more than one round have been selected ! "));
        return;
    }
    ConsolidateRainedOutFinals(m_links.session, SeedRoundArray);
    // The rounds may no longer be those listed, so the list is read again.
    BuildSeedRoundList();
}

void frmSeedMenu::cmdTransfer_Click()
{
    database::MeetSession& session = m_links.session;
    if (session.MeetSettings().showAlternate_EventNumbers) {
        session.prompt().message(QStringLiteral("The Copy Entries routines can NOT be used with Alternate Event Numbers.")
                                 + QChar(13)
                                 + QStringLiteral("Go to Report Preferences / Format and uncheck Show Alternate Event Numbers."));
        return;
    }
    // The dialog comes from the form registry and may still hold earlier inputs, so both of them
    // are set each time.
    auto& dialog = m_links.forms.get<frmSeedTransfer>(session, m_links.enterMovesField);
    dialog.FormType = QStringLiteral("T");
    dialog.InitialSourceEvtNo = QStringLiteral(" ");
    // The first ticked round proposes the event to copy from; with none ticked the field keeps the
    // blank set above.
    for (int row = SeedRoundArray.firstRow(); row <= SeedRoundArray.lastRow(); ++row) {
        if (SeedRoundArray.boolean(row, seedcol::Seed)) {
            dialog.InitialSourceEvtNo = SeedRoundArray.text(row, seedcol::EventNumber);
            break;
        }
    }
    dialog.showDialog();
    if (!dialog.answers.accept)
        return;
    // A copy by value, so that the rest of the method no longer depends on the dialog, which lives
    // on in the registry.
    const SeedTransferAnswers answers = dialog.answers;
    // Noted now because the rebuild at the end moves to the first row. It is -1 when no row is in
    // view.
    const int firstVisible = m_eventGrid->rowAt(0);
    ui::Messages messages;
    common::GridArray pad;
    int rounds = 1;
    QString trkField;
    QString roundLabel;
    // The sort order belongs to the program when a link to it was given and to this window
    // otherwise. It is a reference, so a choice made with the pad's sort buttons is there for the
    // next pad.
    QString& sortOrder = m_links.padSortOrder ? *m_links.padSortOrder : m_padSortOrder;
    if (!CopyEntriesArray(session, answers.sourceEvtPtr, sortOrder, pad, rounds, trkField, roundLabel, messages)) {
        messages.show(session.prompt());
        return;
    }
    messages.show(session.prompt());
    QString targetTitle = QStringLiteral(" ");
    QString sourceNumber;
    try {
        // An event that is not found leaves the blank title; only a failed read ends the copying.
        if (const auto target = session.MeetDatabase().selectFirst(
                QStringLiteral("SELECT * FROM Event WHERE Event_ptr = ?"), {answers.targetEvtPtr}))
            targetTitle = common::FormatEventTitle(
                target->text(QStringLiteral("Event_sex")), float(target->toDouble(QStringLiteral("Event_dist"))),
                target->text(QStringLiteral("Event_stroke")), int(target->toDouble(QStringLiteral("Low_age"))),
                int(target->toDouble(QStringLiteral("High_Age"))), int(target->toDouble(QStringLiteral("Div_no"))),
                target->text(QStringLiteral("Res_Meas")), target->text(QStringLiteral("event_note")),
                target->text(QStringLiteral("Event_Type")), target->text(QStringLiteral("Ind_rel")), int(target->toDouble(QStringLiteral("Relay_size"))), false,
                false, false, session.services());
    } catch (const errors::Error& error) {
        session.prompt().error(QStringLiteral("Error: ") + errors::failureOfCommand(QStringLiteral("Transfer"), error));
        return;
    }
    sourceNumber = pad.text(pad.firstRow(), padcol::EventNumber);
    // Copy type 0 also removes the entries from the source event, and the pad's title says so
    // before anything is accepted.
    const QString title = answers.copyType == 0 ? QStringLiteral("Copy Entries to ") + targetTitle
                                                      + QStringLiteral(" and Delete Entries from Event ") + sourceNumber
                                                : QStringLiteral("Copy Entries to ") + targetTitle;
    EntryCopyRequest request;
    request.sourceEvtPtr = answers.sourceEvtPtr;
    request.targetEvtPtr = answers.targetEvtPtr;
    request.copyType = answers.copyType;
    request.inclSeeds = answers.inclSeeds;
    // The entries ticked are copied by the pad's Accept: one the disk refuses leaves the pad open.
    bool copied = false;
    showScratchPad(pad, {rounds, trkField, QStringLiteral("T"), roundLabel, std::nullopt, title,
                         [&](frmScratchPad& padDialog) {
                             // A negative count means that the copy was refused and keeps the pad
                             // open. Zero still counts as done.
                             copied = CopyTickedEntries(session, request, padDialog.NewHeat()) >= 0;
                             return copied;
                         }});
    // copied is set only by the store callback, so this also covers a pad closed without storing
    // anything.
    if (!copied)
        return;
    BuildSeedRoundList();
    if (firstVisible >= 0)
        m_eventGrid->scrollTo(m_eventModel->index(firstVisible, 0), QAbstractItemView::PositionAtTop);
}

frmScratchPad& frmSeedMenu::scratchPad()
{
    // The pad keeps a reference to this string, so it has to be the program's or the window's own
    // and never a local one.
    QString& sortOrder = m_links.padSortOrder ? *m_links.padSortOrder : m_padSortOrder;
    ScratchPadLinks links;
    links.athleteMenu = [this] {
        if (!m_links.open || !m_links.open(QStringLiteral("mnuAthlete")))
            notCompleted();
    };
    links.askRank = m_links.askRank;
    links.addEntries = [this](qint64 eventPtr, const common::GridArray& oldList) -> std::optional<common::GridArray> {
        auto& dialog = m_links.forms.get<frmScrPadAddEntries>(m_links.session, this);
        dialog.EventPtr = eventPtr;
        // The dialog outlives this call but the list belongs to the caller, so the pointer is set
        // for the showing and taken away straight after it.
        dialog.OldList = &oldList;
        dialog.showDialog();
        dialog.OldList = nullptr;
        // An empty answer tells the pad that there is nothing to add.
        if (dialog.NewEntriesAdded <= 0)
            return std::nullopt;
        return dialog.AddedEntriesArray;
    };
    return m_links.forms.get<frmScratchPad>(m_links.session, sortOrder, std::move(links), this);
}

// Hands the inputs to the pad, shows it until it is closed and returns it so that callers can read
// its outputs. The pad edits the caller's array in place, so that array must live for as long as
// NewHeat() is used.
frmScratchPad& frmSeedMenu::showScratchPad(common::GridArray& pad, const ScratchPadOpening& opening)
{
    frmScratchPad& padDialog = scratchPad();
    padDialog.setHeatArray(pad);
    padDialog.NumRnds = opening.rounds;
    padDialog.TrkField = opening.trkField;
    // Without a letter in the opening, RndLtr stays as the pad has it.
    if (opening.roundLetter)
        padDialog.RndLtr = *opening.roundLetter;
    padDialog.PadType = opening.padType;
    padDialog.HeatNoteTitle = opening.heading;
    if (!opening.title.isEmpty())
        padDialog.setWindowTitle(opening.title);
    // The callback refers to opening, which is only sure to exist during this call. It is
    // therefore emptied again as soon as the pad has closed.
    if (opening.store)
        padDialog.store = [&padDialog, &opening] { return opening.store(padDialog); };
    padDialog.showPad();
    padDialog.store = {};
    return padDialog;
}

void frmSeedMenu::cmdDecPad_Click()
{
    database::MeetSession& session = m_links.session;
    ui::Prompt& prompt = session.prompt();
    DeclarationRound round;
    const DeclarationCheck check = CheckDeclarationSelection(SeedRoundArray, session.services(), round);
    if (check != DeclarationCheck::Ok) {
        // Only a wrong number of marked rounds beeps; the other refusals just show their text.
        if (check == DeclarationCheck::NoneSelected || check == DeclarationCheck::SeveralSelected)
            QApplication::beep();
        prompt.message(DeclarationRefusal(check));
        return;
    }
    QString& sortOrder = m_links.padSortOrder ? *m_links.padSortOrder : m_padSortOrder;
    ui::Messages messages;
    common::GridArray pad;
    const bool built = BuildDeclarationPad(session, round, sortOrder, pad, messages);
    // Shown whether or not the pad was built: a refusal gives its reason here, and a built pad can
    // have remarks too.
    messages.show(prompt);
    if (!built)
        return;
    QString trkField = QStringLiteral("T");
    try {
        if (const auto event = session.MeetDatabase().selectFirst(QStringLiteral("SELECT Trk_Field FROM Event WHERE Event_ptr = ?"),
                                                                  {round.eventPtr})) {
            // A blank field in the event keeps the "T" set above, as does an event that is not
            // found.
            if (!event->text(QStringLiteral("Trk_Field")).trimmed().isEmpty())
                trkField = event->text(QStringLiteral("Trk_Field")).trimmed();
        }
    } catch (const errors::Error& error) {
        prompt.error(QStringLiteral("Error: ") + errors::failureOfCommand(QStringLiteral("Declaration Pad"), error));
        return;
    }
    // Stored by the pad's Accept while it is open: a refused write leaves it open as declared.
    // Each row goes in over what it showed: the pad as built.
    const common::GridArray shownPad = pad;
    showScratchPad(pad, {round.rounds, trkField, QStringLiteral("D"), round.roundName, round.roundLetter, {},
                         [&](frmScratchPad& padDialog) {
                             // A negative result is a refused write. The messages are shown before
                             // it is passed on, so the user reads them with the pad still open.
                             const int written = StoreDeclarations(session, round, padDialog.NewHeat(),
                                                                   padDialog.EntriesWereAdded, messages, &shownPad);
                             messages.show(prompt);
                             return written >= 0;
                         }});
    QCoreApplication::processEvents();
}

void frmSeedMenu::notCompleted()
{
    m_links.session.prompt().message(common::NotCompletedMessage());
}

void frmSeedMenu::openReport(const QString& command)
{
    if (!m_links.open || !m_links.open(command))
        notCompleted();
}

void frmSeedMenu::mnuEvents_Click()
{
    // Users limited to reports are turned away before the events screen is opened at all.
    if (m_links.session.UserClass() == database::UserClass::Report) {
        m_links.session.prompt().message(QStringLiteral("Access denied to Report Only Users."));
        return;
    }
    if (!m_links.open || !m_links.open(QStringLiteral("mnuEvents"))) {
        notCompleted();
        return;
    }
    // Events may have been changed on that screen, so the rounds are read again.
    BuildSeedRoundList();
}

void frmSeedMenu::setProgress(const QString& first, const QString& second)
{
    m_progress1->setText(first);
    m_progress2->setText(second);
}

void frmSeedMenu::cmdStartSeed_Click()
{
    // Stands between the run and the screen: the run puts its questions to this object, and the
    // two callbacks below lead previews and break points back to this window's own dialogs.
    SeedingScreens questions(m_links.forms, m_links.session.services(), m_links.enterMovesField, m_links.session.prompt());
    questions.preview = [this](common::GridArray& list, int row) {
        // The false tells that the preview comes from a run and not from the Preview button.
        // Whether it stored anything is noted here at once.
        if (seeding::PreviewEventRound(
                m_links.session, list, row, false, MultiAgeGroupArray,
                [this](common::HeatArray& heats, const SeedPreviewInput& input, const StoreSeedPreview& store) {
                    return showSeedPreview(heats, input, store);
                },
                m_random))
            TimerFilesStale = true;
    };
    // No store is passed, so the pad writes nothing itself; the run reads the marked array
    // afterwards and learns from the answer whether to use it.
    questions.breakPoints = [this](common::GridArray& pad, int rounds, const QString& trkField) {
        return showScratchPad(pad, {rounds, trkField, QStringLiteral("P"), QStringLiteral(" "), std::nullopt,
                                    QStringLiteral("Pick Break Points")})
            .AcceptChanges;
    };
    SeedingRun run(m_links.session, questions, m_random);
    run.setProgress([this](const QString& first, const QString& second) {
        setProgress(first, second);
        // Lets the new texts be painted during the run while clicks and keys wait, so that no
        // button can start something else in the middle of it.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    run.setRebuildList([this] { BuildSeedRoundList(); });
    SeedingOptions options;
    options.promptReseed = m_prompt->isChecked();
    options.preview = m_preview->isChecked();
    options.askQuestions = m_askQuestions->isChecked();
    // The filter and option panels go away for the run and the progress panel is shown, in the
    // narrow layout too. The options have been read above, so hiding the boxes does not affect
    // them.
    for (int i = 1; i <= 4; ++i)
        m_panels[i]->setVisible(false);
    m_panels[0]->setVisible(true);
    // Raised for just the length of the run, so that an activation caused by one of its dialogs
    // does not bring the panels back.
    SkipNextActivation = true;
    const SeedingOutcome outcome = run.cmdStartSeed_Click(SeedRoundArray, options);
    SkipNextActivation = false;
    // Added to what previews during the run may already have noted; a run that seeded nothing does
    // not lower the flag.
    if (outcome.seeded > 0)
        TimerFilesStale = true;
    // Puts the panels back as activate() arranges them: the fifth only for its class of meet, the
    // progress panel only in the wide layout.
    for (int i = 1; i <= 3; ++i)
        m_panels[i]->setVisible(true);
    m_panels[4]->setVisible(m_links.session.MeetSettings().Meet_class == 6);
    m_panels[0]->setVisible(!NarrowLayout);
    // The run may have changed the array behind the grid, so the model takes it up anew.
    m_eventModel->rebind();
}

void frmSeedMenu::writeTimerFiles(bool showMessages)
{
    // The timing-system file writer is not built yet: this is where it is called.
    if (m_links.writeAllTimerFiles)
        m_links.writeAllTimerFiles(showMessages);
}

void frmSeedMenu::cmdClose_Click()
{
    if (TimerFilesStale)
        writeTimerFiles(false);
    QString error;
    // A failed write is reported but does not keep the window open.
    if (!writeSeedMenuOptions(seedMenuOptionsPath(m_links.programFolder), Options, &error))
        m_links.session.prompt().error(error);
    TimerFilesStale = false;
    // The rows are noted for the next showing, and ReopenAfterClose makes activate() read the
    // lists again and go back to them.
    SavedSessionRow = sessionRow();
    SavedEventRow = eventRow();
    ReopenAfterClose = true;
    hide();
    // Calls the base class's done() directly: reject() is overridden to come here, so going
    // through it would start this method over again.
    QDialog::done(QDialog::Rejected);
}

// QDialog also comes here when the window is closed by its close box, so that way saves the
// options and rows as the Close button does.
void frmSeedMenu::reject()
{
    cmdClose_Click();
}

bool frmSeedMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == m_lowAge || watched == m_highAge) {
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Moving the keyboard on leaves the box, and leaving it is what runs ageBoxLeft.
                // The key is used up here so that it does not go on to the dialog.
                focusNextChild();
                return true;
            }
        } else if (watched == m_sessionGrid || watched == m_eventGrid) {
            switch (key->key()) {
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
            case Qt::Key_Home:
            case Qt::Key_End:
                // Handled by the window, so that Page Down in the session list scrolls the events
                // and not the sessions.
                keyPressEvent(key);
                return true;
            default:
                break;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Runs as an age box is left. Empty text becomes "0"; 0 to 109 is accepted and builds the list
// again, whether or not the number changed, while 110 brings the message and the answer false,
// with the list left as it was.
bool frmSeedMenu::ageBoxLeft(QLineEdit* box, const QString& message)
{
    QString text = box->text().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("0");
    box->setText(text);
    const qint32 age = leadingNumber(text);
    if (age < 0 || age > 109) {
        m_links.session.prompt().message(message);
        return false;
    }
    BuildSeedRoundList();
    return true;
}

void frmSeedMenu::keyPressEvent(QKeyEvent* event)
{
    // Keys of the number pad carry a modifier of their own; without taking it off, the comparisons
    // below would fail for them.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    // The step of one page: a view 300 pixels high with rows of 20 gives 15. Both limits keep the
    // numbers at 1 or more, so there is no division by zero and a very low window still moves.
    const int shown = qMax(1, m_eventGrid->viewport()->height() / qMax(1, m_eventGrid->verticalHeader()->defaultSectionSize()));
    QScrollBar* scroll = m_eventGrid->verticalScrollBar();
    switch (event->key()) {
    case Qt::Key_Escape:
        cmdClose_Click();
        return;
    case Qt::Key_C:
        if (mods == Qt::AltModifier) {
            cmdClose_Click();
            return;
        }
        break;
    case Qt::Key_PageDown:
        // The page keys move only the view and leave the current round alone, while Home and End
        // below change it. The scroll bar keeps the value within its own range, so no check is
        // needed at either end.
        scroll->setValue(scroll->value() + shown);
        return;
    case Qt::Key_PageUp:
        scroll->setValue(scroll->value() - shown);
        return;
    case Qt::Key_End:
        setEventRow(m_eventModel->rowCount());
        return;
    case Qt::Key_Home:
        setEventRow(1);
        return;
    case Qt::Key_U:
        if (mods == Qt::ControlModifier) {
            writeTimerFiles(true);
            // The files have just been dealt with, so Close does not call for them again unless
            // something is seeded in between.
            TimerFilesStale = false;
            return;
        }
        break;
    case Qt::Key_F1:
        if (mods == Qt::ControlModifier) {
            if (!m_links.open || !m_links.open(QStringLiteral("frmScbdCtrlF1")))
                notCompleted();
        } else if (m_links.open)
            m_links.open(QStringLiteral("ShowHelpFile"));
        return;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

} // namespace velmora::seeding
