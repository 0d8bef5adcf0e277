/*
 * Runs the operator's screen for a meet under way: the event list, the heat grid of the open
 * round, records, team scores, heat buttons, commands, menus and keys. A move in the event list
 * reaches EventListRowChange, which opens the row's round into m_round and then builds the heat
 * grid and caption for CurHeat. Keys and many of the buttons meet in runKeyAction, which does
 * nothing during a re-score and tells failures. Commands that open another screen set a
 * SkipNextActivate or MenusOnlyActivate flag and end in afterModal, so Form_Activate knows how
 * much to read again. Commands that change results need the round's lock, and place or reopen the
 * round before redrawing.
 */
#include "run/screens/frmRun.h"

#include "run/JudgesDecisions.h"
#include "run/EventRecords.h"
#include "run/ResultEntry.h"
#include "run/RoundPlacing.h"
#include "run/RoundStandards.h"
#include "run/screens/frmRunFieldHorizSeries.h"
#include "run/screens/frmRunFieldVertSeries.h"
#include "run/screens/frmRunJD.h"
#include "run/screens/HeatGrid.h"

#include "common/Names.h"
#include "common/PointsByPlace.h"
#include "common/ProgramTexts.h"
#include "common/ScoringTags.h"
#include "common/screens/ScreenHelpers.h"
#include "database/MeetSession.h"
#include "database/session/ProgramSettings.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "platform/errors/WriteRefusal.h"
#include "platform/files/Folders.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/ChoosingList.h"
#include "platform/ui/screens/Typing.h"
#include "platform/ui/screens/FormRegistry.h"
#include "platform/ui/screens/Hourglass.h"
#include "run/RunNavigation.h"
#include "run/screens/frmRunPrefAward.h"
#include "run/screens/frmRunPrefResults.h"
#include "run/screens/frmRunRaceNum.h"
#include "run/screens/frmRunSession.h"
#include "roster/screens/frmRelayNames.h"
#include "run/scoring/DualScores.h"
#include "run/scoring/Rescore.h"
#include "run/scoring/ScoreEvent.h"
#include "setup/screens/GridArrayModel.h"

#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace velmora::run {

using namespace RunListColumn;
using ui::twipsToPixels;

// The event list with its status cells coloured by the round's state.
class EventListModel : public setup::GridArrayModel {
public:
    using setup::GridArrayModel::GridArrayModel;
    // Set to the list the model was built on. While it is null, data() leaves the colours to the
    // base model.
    const common::GridArray* array = nullptr;

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (index.isValid() && index.column() == StatusWord && array && array->rowCount() > 0
            && (role == Qt::BackgroundRole || role == Qt::ForegroundRole)) {
            if (role == Qt::ForegroundRole)
                return QColor(Qt::black);
            // The code in RowStatus picks the colour. Code D is split by the word shown: with
            // "Scored" it is magenta, with another word grey. The scored test has to come first,
            // since the plain D test would take those rows as well. S is cyan, and the rest stay
            // white.
            const int row = arrayRow(index.row());
            const QString code = array->text(row, RowStatus);
            if (code == QLatin1String("D") && array->text(row, StatusWord) == QLatin1String("Scored"))
                return QColor(0xFF, 0x00, 0xFF);
            if (code == QLatin1String("D"))
                return QColor(0xC0, 0xC0, 0xC0);
            if (code == QLatin1String("S"))
                return QColor(0x00, 0xFF, 0xFF);
            return QColor(0xFF, 0xFF, 0xFF);
        }
        return setup::GridArrayModel::data(index, role);
    }
};

namespace {

// The system's virtual key code of a key, 0 for keys the run screen does not map.
int keyCodeOf(const QKeyEvent* event)
{
    // F1 gives 112 and F12 gives 123; A gives 65 and Z gives 90. The sums rely on Qt numbering its
    // function keys and its letters without gaps. Callers treat 0 as a key that is not the
    // screen's.
    const int key = event->key();
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return 112 + (key - Qt::Key_F1);
    if (key == Qt::Key_Escape)
        return 27;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 65 + (key - Qt::Key_A);
    return 0;
}

// A key that a text box uses on its own text.
bool editsText(QObject* watched, const QKeyEvent* key)
{
    const auto* box = qobject_cast<const QLineEdit*>(watched);
    // Something other than a text box, or a box that is disabled, uses no editing keys, so the
    // screen may take them.
    if (!box || !box->isEnabled())
        return false;
    // A read-only box can still select and copy its text, so it keeps those two. Cut, paste, undo
    // and redo pass to the screen while the box is read-only.
    for (const QKeySequence::StandardKey edit : {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut,
                                                 QKeySequence::Paste, QKeySequence::Undo, QKeySequence::Redo})
        if (key->matches(edit))
            return !box->isReadOnly() || edit == QKeySequence::SelectAll || edit == QKeySequence::Copy;
    return false;
}

// Adds 1 for Shift, 2 for Ctrl and 4 for Alt, so Ctrl+Shift gives 3. Other modifiers, such as the
// keypad's, are dropped. A result of exactly 2 therefore means Ctrl without Shift or Alt, which is
// what eventFilter tests for.
int shiftOf(Qt::KeyboardModifiers modifiers)
{
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= 1;
    if (modifiers & Qt::ControlModifier)
        shift |= 2;
    if (modifiers & Qt::AltModifier)
        shift |= 4;
    return shift;
}

// The button takes no focus, so a click on it leaves the keyboard with the grid or box that had
// it.
QPushButton* makeButton(QHBoxLayout* row, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    row->addWidget(button);
    return button;
}

} // namespace

frmRun::frmRun(RunScreenLinks links, QWidget* parent)
    : QDialog(parent)
    , m_links(std::move(links))
{
    const ui::Hourglass hourglass;
    setObjectName(QStringLiteral("frmRun"));
    setWindowTitle(QStringLiteral("Run the Meet"));
    setModal(true);
    // Remembers the setting the heat grid is laid out under. Form_Activate compares it with the
    // meet's and lays the columns out again when competitor numbers were turned on or off.
    LaidOutCompNumbers = m_links.session.MeetSettings().use_compnumbers;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    // Must exist before buildMenus runs: items without a menu of their own are added straight to
    // m_menuBar.
    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("mnuRunBar"));
    layout->setMenuBar(m_menuBar);
    buildMenus(m_menuBar);

    // Top: the event list on the left, the records and team scores on the right.
    m_top = new QWidget;
    m_top->setObjectName(QStringLiteral("vsTop"));
    auto* top = new QHBoxLayout(m_top);
    top->setContentsMargins(0, 0, 0, 0);
    m_topLeft = new QWidget;
    m_topLeft->setObjectName(QStringLiteral("vsTopLeft"));
    auto* left = new QVBoxLayout(m_topLeft);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    m_eventCaption = new QLabel;
    m_eventCaption->setObjectName(QStringLiteral("lblEventListCaption"));
    QFont bold = m_eventCaption->font();
    bold.setBold(true);
    m_eventCaption->setFont(bold);
    m_eventCaption->setStyleSheet(QStringLiteral("color: #0000FF"));
    m_eventGrid = new QTableView;
    m_eventGrid->setObjectName(QStringLiteral("TDBGridEvt"));
    m_eventModel = new EventListModel(m_eventList, this);
    // Points at the screen's own member, so a new list assigned into m_eventList needs a reload of
    // the model but no new pointer.
    m_eventModel->array = &m_eventList;
    m_eventGrid->setModel(m_eventModel);
    m_eventGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_eventGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_eventGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_eventGrid->verticalHeader()->hide();
    m_eventGrid->setStyleSheet(QStringLiteral("QTableView::item:selected { background: palette(highlight); color: white; }"));
    left->addWidget(m_eventCaption);
    left->addWidget(m_eventGrid);
    m_topRight = new QWidget;
    m_topRight->setObjectName(QStringLiteral("vsTopRight"));
    auto* right = new QVBoxLayout(m_topRight);
    right->setContentsMargins(0, 0, 0, 0);
    // One row of blanks gives the panel something to show until a round's records are loaded.
    m_records.redim(1, 1, 0, RecordPanelLastColumn);
    for (int c = 0; c <= RecordPanelLastColumn; ++c)
        m_records.set(1, c, QStringLiteral(" "));
    m_recordsGrid = new QTableView;
    m_recordsGrid->setObjectName(QStringLiteral("TDBGridRecords"));
    m_recordsModel = new setup::GridArrayModel(m_records, this);
    m_recordsModel->setHeadings({QStringLiteral("Record"), QStringLiteral("Mark"), QStringLiteral("Holder"),
                                 QStringLiteral("Year"), QStringLiteral("Broken"), QString(), QString(), QString()});
    m_recordsGrid->setModel(m_recordsModel);
    // The columns after Broken stay in the array but are not shown, which is why their headings
    // are empty.
    for (int c = RecordColumn::Broken + 1; c <= RecordPanelLastColumn; ++c)
        m_recordsGrid->setColumnHidden(c, true);
    m_recordsGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_recordsGrid->verticalHeader()->hide();
    m_recordsGrid->horizontalHeader()->setStretchLastSection(true);
    right->addWidget(m_recordsGrid);
    m_teamScoresPanel = new QWidget;
    m_teamScoresPanel->setObjectName(QStringLiteral("vsTeamScores"));
    auto* scores = new QVBoxLayout(m_teamScoresPanel);
    scores->setContentsMargins(0, 0, 0, 0);
    m_teamScores.redim(1, 1, 0, 6);
    for (int c = 0; c <= 6; ++c)
        m_teamScores.set(1, c, QStringLiteral(" "));
    m_teamScoresCaption = new QLabel;
    m_teamScoresCaption->setObjectName(QStringLiteral("lblTeamScoresCaption"));
    m_teamScoresCaption->setAlignment(Qt::AlignCenter);
    m_teamScoresCaption->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255); font-weight: bold;"));
    scores->addWidget(m_teamScoresCaption);
    m_teamScoresGrid = new QTableView;
    m_teamScoresGrid->setObjectName(QStringLiteral("TDBGridTeamScores"));
    m_teamScoresModel = new setup::GridArrayModel(m_teamScores, this);
    m_teamScoresGrid->setModel(m_teamScoresModel);
    m_teamScoresGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_teamScoresGrid->setSelectionMode(QAbstractItemView::NoSelection);
    m_teamScoresGrid->verticalHeader()->hide();
    m_teamScoresGrid->horizontalHeader()->setMinimumSectionSize(1);
    scores->addWidget(m_teamScoresGrid);
    right->addWidget(m_teamScoresPanel);
    top->addWidget(m_topLeft);
    top->addWidget(m_topRight);
    layout->addWidget(m_top);

    // The heat description with the heat's wind, then the heat grid.
    m_heatDescriptionHolder = new QWidget;
    m_heatDescriptionHolder->setObjectName(QStringLiteral("vsHeatDescriptionHolder"));
    auto* description = new QHBoxLayout(m_heatDescriptionHolder);
    description->setContentsMargins(4, 0, 4, 0);
    m_heatDescription = new QLabel;
    m_heatDescription->setObjectName(QStringLiteral("vsHeatDescription"));
    m_heatDescription->setFont(bold);
    auto* windLabel = new QLabel(QStringLiteral("Win&d:"));
    windLabel->setObjectName(QStringLiteral("lblWind"));
    m_wind = new QLineEdit;
    m_wind->setObjectName(QStringLiteral("txtWind"));
    m_wind->setMaximumWidth(60);
    m_wind->setReadOnly(true);
    // Makes the label's Alt+D put the keyboard into the wind box.
    windLabel->setBuddy(m_wind);
    description->addWidget(m_heatDescription, 1);
    description->addWidget(windLabel);
    description->addWidget(m_wind);
    layout->addWidget(m_heatDescriptionHolder);
    m_heatGrid = new QTableView;
    m_heatGrid->setObjectName(QStringLiteral("TDBGridHeat"));
    m_heatModel = new HeatGridModel(m_heatRows, this);
    m_heatGrid->setModel(m_heatModel);
    m_heatGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_heatGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_heatGrid->verticalHeader()->hide();
    layout->addWidget(m_heatGrid, 1);

    // Heat buttons.
    m_heats = new QWidget;
    m_heats->setObjectName(QStringLiteral("vsHeats"));
    auto* heats = new QHBoxLayout(m_heats);
    heats->setContentsMargins(0, 0, 0, 0);
    heats->setSpacing(1);
    connect(makeButton(heats, QStringLiteral("cmdPrevHeat"), QStringLiteral("<")), &QPushButton::clicked, this,
            [this] { cmdPrevHeat_Click(); });
    // Buttons count from 1, as HeatButtons counts them, and slot 0 of the array is not used. The
    // number given to the click is the button's place in the strip, which HeatOfButton turns into
    // a heat.
    for (int k = 1; k <= 25; ++k) {
        m_heatButtons[size_t(k)] = makeButton(heats, QStringLiteral("cmdHeat_%1").arg(k), QString());
        m_heatButtons[size_t(k)]->setMinimumWidth(20);
        connect(m_heatButtons[size_t(k)], &QPushButton::clicked, this, [this, k] { cmdHeat_Click(k); });
    }
    connect(makeButton(heats, QStringLiteral("cmdNextHeat"), QStringLiteral(">")), &QPushButton::clicked, this,
            [this] { cmdNextHeat_Click(); });
    layout->addWidget(m_heats);

    // Command buttons over the function-key buttons: the keys keep their order, and each command
    // stands in the column of the key that runs it, so the caption under a button is its key.
    m_commands = new QWidget;
    m_commands->setObjectName(QStringLiteral("vsCommands"));
    auto* commands = new QGridLayout(m_commands);
    commands->setContentsMargins(0, 0, 0, 0);
    commands->setHorizontalSpacing(2);
    commands->setVerticalSpacing(1);
    const std::pair<const char*, const char*> buttons[] = {
        {"cmdPrevEvent", "Previous Event"}, {"cmdNextEvent", "Next Event"}, {"cmdSession", "Session"},
        {"cmdAdjust", "Adjust"},           {"cmdGetTimes", "Get Times"},   {"cmdRelayNames", "Relay Names"},
        {"cmdJD", "JD"},                   {"cmdAdvancerFormula", "Adv Formula"}, {"cmdFieldSeries", "Field Series"},
        {"cmdList", "List"},               {"cmdAwards", "Awards"},       {"cmdScore", "Score Event"},
        {"cmdRefresh", "Database Refresh"},
    };
    // The buttons are made before they have a place. The next loop puts each into the column of
    // its function key, looking it up by the names given here.
    for (const auto& [name, caption] : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(caption));
        button->setObjectName(QString::fromLatin1(name));
        button->setFocusPolicy(Qt::NoFocus);
        m_buttons.insert(QString::fromLatin1(name), button);
    }
    for (int i = 0; i < 13; ++i) {
        const int index = FunctionKeyButtonOrder()[i];
        // A key without a command of its own finds no button, and the cell above it stays empty.
        // The order of the columns comes from FunctionKeyButtonOrder; the number i is just the
        // column.
        if (QPushButton* command = m_buttons.value(CommandButtonOverKey(index)))
            commands->addWidget(command, 0, i);
        auto* button = new QPushButton(FunctionKeyButtonCaption(index));
        button->setObjectName(QStringLiteral("cmdFKey_%1").arg(index));
        button->setFocusPolicy(Qt::NoFocus);
        QFont small = button->font();
        small.setPointSizeF(small.pointSizeF() * 0.85);
        button->setFont(small);
        commands->addWidget(button, 1, i);
        m_fKeyButtons.insert(index, button);
        connect(button, &QPushButton::clicked, this, [this, index] { cmdFKey_Click(index); });
    }
    // Ties a command button to its action. The name has to be one from the table above, or the
    // lookup gives a null button and Qt makes no connection.
    auto on = [this](const char* name, std::function<void()> run) {
        connect(m_buttons.value(QString::fromLatin1(name)), &QPushButton::clicked, this, std::move(run));
    };
    on("cmdPrevEvent", [this] { cmdPrevEvent_Click(); });
    on("cmdNextEvent", [this] { cmdNextEvent_Click(); });
    on("cmdSession", [this] { cmdSession_Click(); });
    on("cmdAdjust", [this] { cmdAdjust_Click(); });
    // Goes through runKeyAction rather than straight to the command, so a click gets the same
    // handling of failures as the key. The buttons wired directly to a _Click method do without
    // that.
    on("cmdGetTimes", [this] { runKeyAction(RunKeyAction::GetTimes); });
    on("cmdRelayNames", [this] { cmdRelayNames_Click(); });
    on("cmdJD", [this] { runKeyAction(RunKeyAction::JudgesDecision); });
    on("cmdAdvancerFormula", [this] { runKeyAction(RunKeyAction::AdvanceFormula); });
    on("cmdFieldSeries", [this] { runKeyAction(RunKeyAction::FieldSeries); });
    on("cmdList", [this] { runKeyAction(RunKeyAction::List); });
    on("cmdAwards", [this] { runKeyAction(RunKeyAction::Awards); });
    on("cmdScore", [this] { runKeyAction(RunKeyAction::Score); });
    on("cmdRefresh", [this] { cmdRefresh_Click(); });
    layout->addWidget(m_commands);

    ui::RowChoosesWhatIsShown(*m_eventGrid);
    // Connected after setModel, because setModel gives the view a new selection model and a
    // connection made to the old one would not follow.
    connect(m_eventGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { EventListRowChange(); });

    // The heat grid's drag icon, when the program folder has one.
    const QString icon = QDir(files::programFolder()).filePath(QStringLiteral("point15.ico"));
    if (QFile::exists(icon))
        m_heatGrid->setProperty("dragIcon", icon);

    // Every key reaches the screen before its controls.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);

    // The preference dialogs load with the screen, hidden: List, Score and Awards read their
    // answers at every use.
    m_links.forms.get<frmRunPrefResults>(m_links.session.prompt(), this);
    m_links.forms.get<frmRunPrefAward>(m_links.session.prompt(), this);

    const QScreen* screen = QGuiApplication::primaryScreen();
    // Turns pixels into twips at 15 to the pixel and takes off 25: an available height of 1040
    // pixels gives 15575. Without a screen to ask, 10000 is used.
    const int heightTwips = screen ? screen->availableGeometry().height() * 15 - 25 : 10000;
    layOut(heightTwips);
    setUpHeatGridEditing();
}

frmRun::~frmRun()
{
    // The grids read this screen's arrays, and an edit still open reaches the column checks as
    // its editor closes: the child windows go first, while all they read is here, with nothing
    // of theirs reaching the screen any more and an open edit closed without its check.
    ClosingEdit = true;
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
    // Only direct children are deleted here, since each takes its own children with it. A list
    // that also held deeper widgets would name some that are already gone.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

// Picks the layout from the height alone and takes captions and panel heights from it. The width
// is the screen's, or 1366 when there is none.
void frmRun::layOut(int heightTwips)
{
    m_layout = RunLayoutForHeight(heightTwips);
    SmallScreenLayout = m_layout == RunLayout::Small;
    // True for the small layout as well as the medium one, so code that tells the two apart has to
    // test SmallScreenLayout first, as the column widths in ConfigEvents do.
    MediumScreenLayout = m_layout != RunLayout::Large;
    const RunLayoutCaptions captions = LayoutCaptions(m_layout);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int width = screen ? screen->availableGeometry().width() : 1366;
    resize(width, twipsToPixels(heightTwips));
    move(0, 0);
    m_top->setFixedHeight(twipsToPixels(captions.topHeight));
    m_heatDescriptionHolder->setFixedHeight(twipsToPixels(captions.heatDescriptionHeight));
    m_topLeft->setFixedWidth(width / 2);
    QFont description = m_heatDescription->font();
    if (SmallScreenLayout)
        description.setPointSize(8);
    m_heatDescription->setFont(description);
    m_buttons.value(QStringLiteral("cmdPrevEvent"))->setText(captions.prevEvent);
    m_buttons.value(QStringLiteral("cmdNextEvent"))->setText(captions.nextEvent);
    m_buttons.value(QStringLiteral("cmdGetTimes"))->setText(captions.getTimes);
    m_buttons.value(QStringLiteral("cmdRelayNames"))->setText(captions.relayNames);
    m_buttons.value(QStringLiteral("cmdScore"))->setText(captions.score);
    m_buttons.value(QStringLiteral("cmdRefresh"))->setText(captions.refresh);
    // With the constructor's sum this means at least 535 available pixels: 535 times 15 less 25 is
    // 8000. Below that the button rows get their lower heights.
    const bool tall = heightTwips >= 8000;
    m_heats->setFixedHeight(twipsToPixels(tall ? 425 : 355));
    for (QPushButton* command : std::as_const(m_buttons))
        command->setFixedHeight(twipsToPixels(tall ? 450 : 355));
    for (QPushButton* key : std::as_const(m_fKeyButtons))
        key->setFixedHeight(twipsToPixels(tall ? 355 : 255));
    // Each column as wide as its command's caption asks, in proportion, when the screen is narrow.
    if (auto* grid = qobject_cast<QGridLayout*>(m_commands->layout())) {
        for (int c = 0; c < grid->columnCount(); ++c) {
            // Starts at 1 so that a column without widgets still counts. The widest of the command
            // and its key sets the stretch, and the grid shares out the width by it: columns
            // asking 60 and 120 get one third and two thirds.
            int wanted = 1;
            for (int r = 0; r < grid->rowCount(); ++r)
                if (QLayoutItem* item = grid->itemAtPosition(r, c); item && item->widget())
                    wanted = std::max(wanted, item->widget()->sizeHint().width());
            grid->setColumnStretch(c, wanted);
        }
    }
}

void frmRun::showRun()
{
    // The whole screen, as the window manager leaves it.
    setWindowState(windowState() | Qt::WindowMaximized);
    // The activation of a showing: the screen comes up with its list and heat in place, whatever
    // a command of the last showing left to skip.
    SkipNextActivate.fill(false);
    // The team reports item names the meet's teams as the main window's Teams menu does.
    if (const QString caption = m_links.session.TeamMenuCaption(); !caption.isEmpty())
        m_actions.value(QStringLiteral("mnuRunTeamRpt"))->setText(caption);
    // Called by hand before the modal loop starts, so the list and heat are loaded when the screen
    // appears. exec() then holds this call until the screen is closed.
    Form_Activate();
    exec();
}

// ---------------------------------------------------------------- menus

QMenu* frmRun::addGroup(QMenuBar* bar, QMenu* parent, const char* name, const QString& caption)
{
    // A group inside another hangs from its parent, otherwise from the bar. It is entered in
    // m_actions like an item, so setInterfaceMenus can change its caption by name.
    QMenu* menu = parent ? parent->addMenu(caption) : bar->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    m_actions.insert(QString::fromLatin1(name), menu->menuAction());
    return menu;
}

// Without a menu the item goes on the bar itself. Each run is wrapped, because an exception must
// not leave a Qt slot, and a failure is told under the caption without its ampersands. A guarded
// item does nothing during a re-score; the four interface set-up items are made unguarded.
QAction* frmRun::addItem(QMenu* menu, const char* name, const QString& caption, std::function<void()> run, bool guarded)
{
    QAction* action = menu ? menu->addAction(caption) : m_menuBar->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    m_actions.insert(QString::fromLatin1(name), action);
    connect(action, &QAction::triggered, this, [this, run = std::move(run), guarded, command = QString(caption).remove(u'&')] {
        if (guarded && Rescoring)
            return;
        try {
            run();
        } catch (const std::exception& e) {
            m_links.session.prompt().error(QStringLiteral("Error: ") + errors::failureOfCommand(command, e));
        }
    });
    return action;
}

void frmRun::buildMenus(QMenuBar* bar)
{
    addItem(nullptr, "mnuRunClose", QStringLiteral("&Close"), [this] { mnuRunClose_Click(); });
    // Hands the reload flag over by reference. openReloading sets it, and Form_Activate reads the
    // list and the round again on the return.
    addItem(nullptr, "mnuRunEvents", QStringLiteral("&Events"), [this] { openReloading(QStringLiteral("mnuEvents"), ReloadAfterEvents); });
    addItem(nullptr, "mnuRunAthlete", QStringLiteral("&Athlete"), [this] { openReloading(QStringLiteral("mnuAthlete"), ReloadAfterAthletes); });
    addItem(nullptr, "mnuRunSeeding", QStringLiteral("&Seeding"), [this] { openReloading(QStringLiteral("mnuSeeding"), ReloadAfterSeeding); });

    QMenu* reports = addGroup(bar, nullptr, "mnuRunReports", QStringLiteral("&Reports"));
    const std::tuple<const char*, const char*, const char*> reportItems[] = {
        {"mnuRunEventRpt", "&Events", "mnuRptEvent"},
        {"mnuRunTeamRpt", "&Teams", "mnuRptTeam"},
        {"mnuRunAthleteRpt", "&Athlete Rosters", "mnuRptAthlete"},
        {"mnuRunPsychSheetRpt", "&Performance Lists", "mnuRptPsychSheet"},
        {"mnuRunMeetProgRpt", "&Meet Program", "mnuRptMeetProgram"},
        {"mnuRunFinishLineRpt", "Finish &Line Sheets", "mnuRptFinishLineSheets"},
        {"mnuRunFieldScoreSheetRpt", "&Field Score Sheets", "mnuRptFieldScoreSheets"},
        {"mnuRunRptLapTimer", "Lap Counter S&heets", "mnuRptLapTimer"},
        {"mnuRunResultsRpt", "&Results", "mnuRptResults"},
        {"mnuRunTeamScoresRpt", "Sc&ores", "mnuRptTeamScores"},
    };
    // Each row gives this screen's name for the item, its caption and the main menu command it
    // runs. The command is captured as a pointer, which is sound because string literals last as
    // long as the program.
    for (const auto& [name, caption, command] : reportItems)
        addItem(reports, name, QString::fromLatin1(caption), [this, command] { openOther(QString::fromLatin1(command), 0); });

    QMenu* labels = addGroup(bar, nullptr, "mnuRunLabels", QStringLiteral("&Labels"));
    addItem(labels, "mnuRunLabelMailing", QStringLiteral("&Competitor / Mailing / Registration Labels"),
            [this] { openOther(QStringLiteral("mnuLabelMailing"), 0); });
    addItem(labels, "mnuRunLabelDeck", QStringLiteral("&Entry Cards/Tag Labels"), [this] { openOther(QStringLiteral("mnuLabelDeck"), 0); });
    addItem(labels, "mnuRunLabelAward", QStringLiteral("&Award Labels"), [this] { openOther(QStringLiteral("mnuLabelAward"), 0); });
    addItem(labels, "mnuRunBarCodes", QStringLiteral("&Bar Code Competitor Labels"),
            [this] { openOther(QStringLiteral("mnuLabelBarCodes"), 0); });

    QMenu* prefs = addGroup(bar, nullptr, "mnuRunPref", QStringLiteral("&Preferences"));
    addItem(prefs, "mnuPrefResults", QStringLiteral("&Results"), [this] {
        // Set before the dialog opens. The activation in afterModal uses the flag up and returns
        // at once, so neither the event list nor the heat is read again for a change of
        // preferences.
        SkipNextActivate[0] = true;
        m_links.forms.get<frmRunPrefResults>(m_links.session.prompt(), this).showPreferences();
        afterModal();
    });
    addItem(prefs, "mnuPrefAwardLabels", QStringLiteral("&Award Labels"), [this] {
        SkipNextActivate[0] = true;
        m_links.forms.get<frmRunPrefAward>(m_links.session.prompt(), this).showPreferences();
        afterModal();
    });
    addItem(prefs, "mnuReportPreferences", QStringLiteral("Report &Preferences"), [this] { openOther(QStringLiteral("mnuReportPref"), 0); });

    QMenu* interfaces = addGroup(bar, nullptr, "mnuInterface", QStringLiteral("&Interfaces"));
    QMenu* setupMenu = addGroup(bar, interfaces, "mnuInterfaceSetup", QStringLiteral("Set-u&p"));
    // The activation after a timing-system choice runs whole, so the interface menus name the new system.
    addItem(setupMenu, "mnuInterfacePhotoSetup", QStringLiteral("&Photo Finish"), [this] { openOther(QStringLiteral("mnuTimingConsole"), -1); }, false);
    addItem(setupMenu, "mnuInterfaceScbdSetup", QStringLiteral("&Scoreboard"), [this] { openOther(QStringLiteral("mnuScoreboardVendor"), -1); }, false);
    addItem(setupMenu, "mnuInterfaceButtonSetup", QStringLiteral("&Button Timer"), [this] { openOther(QStringLiteral("mnuButtonInterface"), -1); }, false);
    addItem(setupMenu, "mnuInterfaceFieldLynxSetup", QStringLiteral("&FieldLynx"), [this] { openOther(QStringLiteral("mnuFieldLynxInterface"), -1); }, false);
    // For commands that affect a port. MenusOnlyActivate, unlike a skip flag, lets the return
    // bring the interface menus up to date, and stops it before the photo-finish port and the
    // lists.
    auto portItem = [this](const QString& command) {
        return [this, command] {
            MenusOnlyActivate = true;
            m_links.open(command);
            afterModal();
        };
    };
    // A port chosen for the photo-finish system or FieldLynx is followed by its start lists.
    auto openPortItem = [this](const QString& command, const qint16& port, const QString& startLists) {
        // The port is captured by reference into the settings record. The test after the command
        // then sees the number just chosen, where a copy would hold the one from when the menus
        // were built.
        return [this, command, &port, startLists] {
            MenusOnlyActivate = true;
            m_links.open(command);
            afterModal();
            // A port number below 1 means no port is set, so no start lists follow. The flag is
            // set again below because the first afterModal has used it up.
            if (startLists.isEmpty() || port < 1)
                return;
            MenusOnlyActivate = true;
            m_links.open(startLists);
            afterModal();
        };
    };
    QMenu* photo = addGroup(bar, interfaces, "mnuInterfacePhoto", QStringLiteral("&Photo Finish"));
    addItem(photo, "mnuIntPhotoOpenPort", QStringLiteral("&Open/Close Serial Port"),
            openPortItem(QStringLiteral("mnuIntPhotoOpenPort"), m_links.settings.FinishTimerPort, QStringLiteral("mnuIntPhotoStartLists")));
    addItem(photo, "mnuIntPhotoStartLists", QStringLiteral("&Update Start Lists"), portItem(QStringLiteral("mnuIntPhotoStartLists")));
    addItem(photo, "mnuIntPhotoBaudRate", QStringLiteral("&Set Baud Rate"), [this] { setBaudRate(); });
    QMenu* scoreboard = addGroup(bar, interfaces, "mnuInterfaceScbd", QStringLiteral("&Scoreboard"));
    addItem(scoreboard, "mnuIntScbdOpenPort", QStringLiteral("&Open/Close Serial Port"), portItem(QStringLiteral("mnuIntScbdOpenPort")));
    addItem(scoreboard, "mnuIntScbdCustomize", QStringLiteral("&Customize"), [this] { openOther(QStringLiteral("frmScbdCustomize"), 0); });
    QMenu* button = addGroup(bar, interfaces, "mnuInterfaceButton", QStringLiteral("&Button Timer"));
    addItem(button, "mnuIntButtonOpenPort", QStringLiteral("&Open/Close Serial Port"), portItem(QStringLiteral("mnuIntButtonOpenPort")));
    QMenu* fieldLynx = addGroup(bar, interfaces, "mnuInterfaceFieldLynx", QStringLiteral("&FieldLynx"));
    addItem(fieldLynx, "mnuIntFldLynxOpenPort", QStringLiteral("&Open/Close Serial Port"),
            openPortItem(QStringLiteral("mnuIntFldLynxOpenPort"), m_links.settings.FieldTimerPort, QStringLiteral("mnuIntFldLynxStartLists")));
    addItem(fieldLynx, "mnuIntFldLynxStartLists", QStringLiteral("&Update Start Lists"), portItem(QStringLiteral("mnuIntFldLynxStartLists")));

    addItem(nullptr, "mnuWeb", QStringLiteral("&Web"), [this] { openOther(QStringLiteral("frmWebSetup"), 4); });
    addItem(nullptr, "mnuCCRR", QStringLiteral("CC/RR"), [this] { mnuCCRR_Click(); });
    addItem(nullptr, "mnuRescoreMeet", QStringLiteral("Re-Sc&ore"), [this] { mnuRescoreMeet_Click(); });
    addItem(nullptr, "mnuCombineResults", QStringLiteral("Com&bine"), [this] { mnuCombineResults_Click(); });
    QMenu* help = addGroup(bar, nullptr, "mnuHelp", QStringLiteral("&Help"));
    addItem(help, "mnuHelpContents", QStringLiteral("&Contents"), [this] { m_links.open(QStringLiteral("ShowHelpFile")); });
    addItem(help, "mnuHelpShortCuts", QStringLiteral("S&hortcuts"),
            [this] { m_links.showHelpPage(QStringLiteral("zorvrun-shortcuts.html")); });
}

// Takes captions and enabled states from InterfaceMenus, which works them out from the settings.
// Each name looked up here must be one that buildMenus entered, since an unknown name gives a null
// action.
void frmRun::setInterfaceMenus()
{
    const InterfaceMenuStates m = InterfaceMenus(m_links.settings);
    m_actions.value(QStringLiteral("mnuInterfacePhoto"))->setText(m.photo);
    m_actions.value(QStringLiteral("mnuIntPhotoOpenPort"))->setEnabled(m.photoOpenPort);
    m_actions.value(QStringLiteral("mnuIntPhotoBaudRate"))->setEnabled(m.photoBaudRate);
    m_actions.value(QStringLiteral("mnuIntPhotoStartLists"))->setEnabled(m.photoStartLists);
    m_actions.value(QStringLiteral("mnuInterfaceScbd"))->setText(m.scoreboard);
    m_actions.value(QStringLiteral("mnuIntScbdOpenPort"))->setEnabled(m.scbdOpenPort);
    m_actions.value(QStringLiteral("mnuIntScbdCustomize"))->setEnabled(m.scbdCustomize);
    m_actions.value(QStringLiteral("mnuInterfaceButton"))->setText(m.button);
    m_actions.value(QStringLiteral("mnuInterfaceFieldLynx"))->setText(m.fieldLynx);
    m_actions.value(QStringLiteral("mnuIntFldLynxOpenPort"))->setEnabled(m.fieldLynxOpenPort);
    m_actions.value(QStringLiteral("mnuIntFldLynxStartLists"))->setEnabled(m.fieldLynxStartLists);
}

// ---------------------------------------------------------------- activation

void frmRun::Form_Activate()
{
    try {
        // Closing the screen with an edit open sets this to leave out the edit's check. It is
        // cleared here so that edits of this showing are checked again.
        ClosingEdit = false;
        // The first flag found set is used up and ends the activation. One flag goes per call, so
        // two flags left set would skip two activations. The test stands before everything else,
        // so a skipped activation does not touch the menus either.
        for (bool& skip : SkipNextActivate) {
            if (skip) {
                skip = false;
                return;
            }
        }
        const int style = m_links.session.MeetSettings().meet_meetstyle;
        // Styles 2 and 3 are the ones fillTeamScoresPanel loads dual scores for; in other meets
        // the panel is hidden.
        m_teamScoresPanel->setVisible(style == 2 || style == 3);
        // Asks whether the panel would show with its window. isVisible would answer false here at
        // the first activation, which showRun makes before the window is up.
        if (m_teamScoresPanel->isVisibleTo(this)) {
            m_teamScoresPanel->setFixedHeight(m_top->height() / 2);
            ConfigTeamScores();
        }
        // Set before the heat grid is laid out further down, because ConfigHeat takes the age
        // heading from it, and hides the column when the code is N.
        AgeColumnCode = common::GetAgeColumnCode(m_links.session.MeetSettings());
        setInterfaceMenus();
        QCoreApplication::processEvents();
        // The menus and the team scores panel are up to date by now. A return from a port command
        // ends here, with the port, the lists and the round left alone.
        if (MenusOnlyActivate) {
            MenusOnlyActivate = false;
            return;
        }
        // Opens the photo-finish port when a port number is set, the kind of timer is not WTCH and
        // the port is not open yet. An empty photoFinishPortOpen link counts as not open. An empty
        // openPhotoFinishPort link means there is nothing to open.
        if (m_links.settings.FinishTimerKind != QLatin1String("WTCH") && m_links.settings.FinishTimerPort > 0
            && m_links.openPhotoFinishPort && !(m_links.photoFinishPortOpen && m_links.photoFinishPortOpen()))
            m_links.openPhotoFinishPort();
        db::Database& meet = m_links.session.MeetDatabase();
        // The points table is kept in m_points for scoring and read again when the session says it
        // changed. The mark is cleared after the load, so a load that throws leaves it set for the
        // next activation.
        if (FirstActivation || m_links.session.Reload().ScoringPointsChanged) {
            common::LoadScoringPoints(m_points, meet, m_links.session.services(), m_links.session.prompt());
            m_links.session.Reload().ScoringPointsChanged = false;
        }
        if (FirstActivation || m_links.session.Reload().ScoringTagsChanged) {
            common::GridArray tags;
            int count = 0;
            common::LoadScoringTags(tags, count, meet);
            m_links.session.Reload().ScoringTagsChanged = false;
        }
        // Records changed on the records screen: the open round's panel shows them now.
        if (!FirstActivation && m_links.session.Reload().RunRecordsStale) {
            m_links.session.Reload().RunRecordsStale = false;
            loadRoundAnnotations();
        }
        // Worked out once, before the flags are cleared. The stale mark goes at once, but
        // FirstActivation and the ReloadAfter flags are cleared at the very end, so a failure on
        // the way leaves their reload still due.
        const bool reload = FirstActivation || ReloadAfterAthletes || ReloadAfterSeeding || ReloadAfterEvents
                            || ReloadAfterCrossCountry || m_links.session.Reload().RunRoundStale;
        m_links.session.Reload().RunRoundStale = false;
        if (FirstActivation) {
            const bool multiUser = m_links.session.MultiUserMode();
            // The refresh button and its function-key button, number 14, show only in multi-user
            // mode, which is also what cmdRefresh_Click requires.
            m_buttons.value(QStringLiteral("cmdRefresh"))->setVisible(multiUser);
            m_fKeyButtons.value(14)->setVisible(multiUser);
            ListedSession = 0;
            SessionName = QStringLiteral("All Events");
            // The order matters: the list is loaded and its columns laid out before a row is made
            // current, since making row 1 current is what opens the first round.
            LoadSessionEventList();
            ConfigEvents();
            fillTeamScoresPanel();
            // Must be false before the move below, or the row change it brings would be swallowed
            // and no round would be opened.
            SkipEventRowChange = false;
            moveToEventRow(1);
        } else if (reload) {
            RefreshEventListAndRound();
        } else {
            // The round stays open as it was: the grid only stands on its row again.
            refreshEventList();
        }
        QCoreApplication::processEvents();
        // Winds were turned on or off in the meet's preferences since the round was opened: it
        // is opened again, so its wind box and wind column take readings as the meet now records
        // them.
        if (!reload && m_round.open && m_roundWindsRecorded != m_links.session.MeetSettings().record_windreadings) {
            // Kept because opening the round puts CurHeat back to 1. It is then held within the
            // heats there are: heat 5 of a round that now has 3 becomes heat 3, and a round
            // without heats gives 1.
            const int heat = CurHeat;
            openRoundOfCurrentRow();
            ConfigHeat();
            CurHeat = qBound(1, heat, qMax(1, m_round.heatCount));
            BuildHeatArray(CurHeat);
            ShowHeatCaption();
        }
        // The heat shown lies beyond the last heat that has a row, so the round is opened again
        // and its first heat shown.
        if (!reload && CurHeat > LastRowHeat(m_round.rows)) {
            openRoundOfCurrentRow();
            ConfigHeat();
            BuildHeatArray(1);
            CurHeat = 1;
            ShowHeatCaption();
        }
        if (m_links.session.MeetSettings().use_compnumbers != LaidOutCompNumbers) {
            ConfigHeat();
            LaidOutCompNumbers = m_links.session.MeetSettings().use_compnumbers;
        }
        if (reload) {
            const int remembered = CurHeat;
            ConfigHeat();
            // The heat stays where it was as long as the rows still reach it; otherwise the screen
            // goes to heat 1.
            if (LastRowHeat(m_round.rows) >= remembered) {
                BuildHeatArray(remembered);
            } else {
                BuildHeatArray(1);
                CurHeat = 1;
            }
            ShowHeatCaption();
            m_eventGrid->setFocus();
            FirstActivation = ReloadAfterAthletes = ReloadAfterSeeding = ReloadAfterEvents = ReloadAfterCrossCountry = false;
        }
    } catch (const std::exception& e) {
        m_links.session.prompt().error(QStringLiteral("Error: ") + errors::failureOfCommand(QStringLiteral("Run the Meet"), e));
    }
}

// ---------------------------------------------------------------- event list

void frmRun::LoadSessionEventList()
{
    // The run:: prefix picks the free function; without it the name would mean this method.
    run::LoadSessionEventList(m_links.session.MeetDatabase(), ListedSession, m_eventList, m_links.session.services(),
                              SmallScreenLayout || MediumScreenLayout);
    showEventList();
    // The row goes back to 1 with each load. A caller that wants to stay on its round has to
    // remember the row first, as refreshEventList does.
    CurEvtRow = 1;
}

void frmRun::showEventList()
{
    // A row change during the reset would open a round, so one is swallowed. The earlier value is
    // put back afterwards, because EventListRowChange clears the flag when it uses it, and the
    // caller may have set it for a reason of its own.
    const bool skip = SkipEventRowChange;
    SkipEventRowChange = true;
    m_eventModel->reload();
    SkipEventRowChange = skip;
    m_eventCaption->setText(EventListCaption(SessionName, SessionNo, ListedSession != 0, m_layout));
}

void frmRun::ConfigEvents()
{
    QStringList headings;
    // The list needs an entry for each column before headings can be put in by column number.
    for (int c = 0; c <= RunEventListLastColumn; ++c)
        headings << QString();
    headings[ShownNumber] = QStringLiteral("Evt #");
    headings[Round] = QStringLiteral("Rnd");
    headings[StatusWord] = QStringLiteral("Status");
    headings[Title] = QStringLiteral("Event Name");
    headings[HeatCount] = QStringLiteral("HTs");
    m_eventModel->setHeadings(headings);
    for (int c : {int(ShownNumber), int(Round), int(StatusWord), int(HeatCount)})
        m_eventModel->setAlignment(c, Qt::AlignCenter);
    m_eventModel->setAlignment(Title, Qt::AlignLeft | Qt::AlignVCenter);
    m_eventModel->reload();
    for (int c = 0; c <= RunEventListLastColumn; ++c) {
        // The columns not named here stay hidden but carry what the screen works with, such as the
        // event's pointer and the status code. The heat count gives way on the small layout.
        const bool shown = c == ShownNumber || c == Round || c == StatusWord || c == Title
                           || (c == HeatCount && !SmallScreenLayout);
        m_eventGrid->setColumnHidden(c, !shown);
    }
    setup::setColumnWidthTwips(m_eventGrid, ShownNumber, SmallScreenLayout ? 550 : 650);
    setup::setColumnWidthTwips(m_eventGrid, Round, MediumScreenLayout ? 450 : 600);
    setup::setColumnWidthTwips(m_eventGrid, StatusWord, MediumScreenLayout ? 900 : 1000);
    setup::setColumnWidthTwips(m_eventGrid, Title, SmallScreenLayout ? 1000 : MediumScreenLayout ? 2900 : 4000);
    setup::setColumnWidthTwips(m_eventGrid, HeatCount, 250);
    QFont bold = m_eventGrid->horizontalHeader()->font();
    bold.setBold(true);
    m_eventGrid->horizontalHeader()->setFont(bold);
}

// Makes a row current and opens its round. False means the move was refused and the screen stayed
// on its old round. An empty list gives true, since nothing refused. The row is held within the
// list, so 0 becomes 1 and a number past the end becomes the last row.
bool frmRun::moveToEventRow(int row)
{
    if (m_eventList.rowCount() == 0)
        return true;
    row = qBound(1, row, m_eventList.lastRow());
    CurEvtRow = row;
    // Cleared before the move. The row change runs inside setCurrentIndex, or in the direct call,
    // and refuseMove sets the flag there, so the answer is known when the return line is reached.
    m_moveRefused = false;
    const QModelIndex index = m_eventModel->index(row - m_eventList.firstRow(), ShownNumber);
    if (m_eventGrid->currentIndex().row() == index.row())
        EventListRowChange(); // the grid stays on the row: open it all the same
    else
        m_eventGrid->setCurrentIndex(index);
    // Reads the flag and clears it in one step, so a refusal is reported once and does not reach a
    // later move.
    return !std::exchange(m_moveRefused, false);
}

void frmRun::refreshEventList()
{
    // The round being run stays current even where rounds were added or taken out above it;
    // its row number only when the list no longer holds it.
    const int remembered = CurEvtRow;
    // The key has to be taken from the old list, because the load replaces the rows and resets
    // CurEvtRow.
    const EventRoundKey running = EventRoundKeyOf(m_eventList, remembered);
    LoadSessionEventList();
    // CurEvtRow is 1 after the load, so a list of one row or none keeps it. Otherwise the round's
    // own row is looked for; failing that, the old number is used, not past the end: row 12 in a
    // list that now has 9 becomes row 9.
    if (m_eventList.lastRow() > CurEvtRow) {
        const int found = FindEventRoundRow(m_eventList, running);
        CurEvtRow = found > 0 ? found : qMin(remembered, m_eventList.lastRow());
    }
    reloadEventGrid();
}

void frmRun::RefreshEventListAndRound()
{
    // Taken first, because opening the round sets CurHeat to 1.
    const int heat = CurHeat;
    refreshEventList();
    // The refresh has already put the grid on this row with its signals blocked. moveToEventRow
    // therefore finds the row current and calls the row change itself, which reads the round
    // again.
    moveToEventRow(CurEvtRow);
    ConfigHeat();
    CurHeat = heat >= 1 && heat <= LastRowHeat(m_round.rows) ? heat : 1;
    BuildHeatArray(CurHeat);
    ShowHeatCaption();
}

void frmRun::reloadEventGrid()
{
    // A reset model leaves the grid without a current row, and the grid's next focus would make
    // the first row current and open its round.
    m_eventModel->reload();
    showCurrentEventRow();
}

void frmRun::showCurrentEventRow()
{
    if (m_eventList.rowCount() == 0 || CurEvtRow < m_eventList.firstRow() || CurEvtRow > m_eventList.lastRow())
        return;
    {
        // With the signals blocked, EventListRowChange does not run and the open round is not
        // opened again. The view does not hear of the change either, so it is scrolled and
        // repainted by hand below.
        const QSignalBlocker blocker(m_eventGrid->selectionModel());
        m_eventGrid->setCurrentIndex(m_eventModel->index(CurEvtRow - m_eventList.firstRow(), ShownNumber));
    }
    m_eventGrid->scrollTo(m_eventGrid->currentIndex());
    m_eventGrid->viewport()->update();
}

// Opens the round of CurEvtRow into m_round and takes its lock where it can. False means the
// screen is to stay on the round it had, and then CurHeat, the records and the qualifying marks
// are left as they were. True does not promise the lock: the round may be open for viewing only,
// so code that writes must test lockHeld.
bool frmRun::openRoundOfCurrentRow()
{
    const bool windsRecorded = m_links.session.MeetSettings().record_windreadings;
    const RoundLockRefusal refusal = OpenEventRound(m_links.session, m_eventList, CurEvtRow, m_round);
    m_lockRefusal = refusal.text;
    if (refusal.stayed)
        return false;
    // Names who holds the round when it is open without its lock. cmdAdjust_Click puts this before
    // its own message.
    m_heldBy = m_round.lockHeld ? QString() : refusal.heldBy;
    // Kept beside the round so Form_Activate can notice a later change of the setting and open the
    // round again under it.
    m_roundWindsRecorded = windsRecorded;
    // A newly opened round starts at heat 1. Callers that want to stay on a heat save it before
    // this call and set it again afterwards.
    CurHeat = 1;
    showGetTimesButton();
    loadRoundAnnotations();
    // Shown, never changed: no round was held to stay on.
    if (!refusal.text.isEmpty())
        m_links.session.prompt().message(refusal.text);
    return true;
}

void frmRun::showGetTimesButton()
{
    // The button takes the timing system of the round's kind while its interface is on; the F3
    // button and keys run Get Times whatever the button shows.
    QPushButton* button = m_buttons.value(QStringLiteral("cmdGetTimes"));
    const bool track = m_round.open && m_round.trkField == QLatin1String("T");
    const bool field = m_round.open && m_round.trkField == QLatin1String("F");
    if (field)
        button->setText(QStringLiteral("Get Marks"));
    else
        button->setText(LayoutCaptions(m_layout).getTimes);
    // A track round needs the finish system's start lists turned on, a field round the field
    // system's. With no round open, both tests fail and the button is off.
    button->setEnabled((track && m_links.settings.FinishStartLists) || (field && m_links.settings.FieldStartLists));
}

void frmRun::loadRoundAnnotations()
{
    database::MeetSession& session = m_links.session;
    // The marks of the previous round are dropped first, so a screen without an open round places
    // nothing against them.
    m_standardCheck = false;
    m_qualifyingMarks = common::GridArray();
    if (m_round.open)
        m_standardCheck = LoadQualifyingMarksArray(session.MeetDatabase(), m_round, m_qualifyingMarks,
                                                   session.services(), session.prompt());
    // Record breakers are flagged only after the round's records were loaded. The panel is redrawn
    // in either case, so it does not keep the last round's rows.
    if (LoadEventRecords(session.MeetDatabase(), m_round, m_records, session.services(), session.prompt()))
        FlagRecordBreakers(session.MeetDatabase(), m_round, m_records, session.services(), session.prompt());
    showRecords();
}

void frmRun::showRecords()
{
    m_recordsModel->reload();
    // Holders and marks show whole, on one line; the Broken column takes what is left.
    QHeaderView* header = m_recordsGrid->horizontalHeader();
    // Goes back to the default width first, so that a long holder's name in the last round does
    // not leave the column wide for this one.
    for (int c = 0; c < RecordColumn::Broken; ++c)
        m_recordsGrid->setColumnWidth(c, header->defaultSectionSize());
    common::WidenColumnsToCells(m_recordsGrid);
}

// Gathers what placing needs beside the round itself. It is built anew for each use, because it
// holds the current heat, list row and marks. The event list and the records go in as pointers to
// the screen's own arrays, so the state must not outlive the screen.
PlacingState frmRun::placingState()
{
    database::MeetSession& session = m_links.session;
    PlacingState state;
    // Loaded first, so that the fields assigned below have the last word.
    if (m_round.open)
        LoadResultFacts(session, m_round, CurHeat, state);
    state.ageGrades = m_ageGrades.get();
    state.openHeat = CurHeat;
    state.advanceByPlace = RoundAdvanceByPlace(session.MeetDatabase(), m_round);
    state.standardCheck = m_standardCheck;
    state.qualifyingMarks = m_qualifyingMarks;
    state.multiUser = session.MultiUserMode();
    state.eventList = &m_eventList;
    state.eventListRow = CurEvtRow;
    state.records = &m_records;
    return state;
}

// Places the round and redraws the event list and records whether or not the placing succeeded. It
// gives false without an open round or without its lock. Callers pass recompute as true when marks
// have changed, and false when just the places are to be worked out again. The heat grid is left
// to the caller.
bool frmRun::placeOpenRound(bool recompute)
{
    if (!m_round.open || !m_round.lockHeld)
        return false;
    database::MeetSession& session = m_links.session;
    const bool placed = PlaceRound(session.MeetDatabase(), m_round, placingState(), recompute, session.services(),
                                   session.prompt());
    reloadEventGrid();
    showRecords();
    return placed;
}

void frmRun::refreshEventAndRecords()
{
    // Cells only: the event list keeps its current row, so the round stays open as it is.
    if (m_eventModel->rowCount() > 0)
        emit m_eventModel->dataChanged(m_eventModel->index(0, 0),
                                       m_eventModel->index(m_eventModel->rowCount() - 1, m_eventModel->columnCount() - 1));
    showRecords();
}

void frmRun::EventListRowChange()
{
    // The flag swallows one row change and is used up by it.
    if (SkipEventRowChange) {
        SkipEventRowChange = false;
        return;
    }
    try {
        const QModelIndex current = m_eventGrid->currentIndex();
        // The grid's row becomes the array's row. With no current row the old number stands.
        if (current.isValid())
            CurEvtRow = m_eventModel->arrayRow(current.row());
        // A copy of the round before the move, to compare with the new one once it is open.
        const OpenRound before = m_round;
        if (!openRoundOfCurrentRow()) {
            // Two other users hold it: said in the screen's words once it stands whole again.
            refuseMove([this] { m_links.session.prompt().message(m_lockRefusal); });
            return;
        }
        // The columns are laid out again only when something they may depend on differs: the kind
        // of round, individual or relay, wind per attempt or part of a combined event. Moving
        // between two like rounds then changes the rows and leaves the layout alone. A model
        // without columns has not been laid out yet.
        if (before.roundLetter != m_round.roundLetter || before.indRel != m_round.indRel || before.rounds != m_round.rounds
            || before.trkField != m_round.trkField || before.windPerAttempt != m_round.windPerAttempt
            || (before.multPtr > 0) != (m_round.multPtr > 0) || m_heatModel->columnCount() == 0)
            ConfigHeat();
        BuildHeatArray(CurHeat);
        ShowHeatCaption();
        PositionOnRowChange = true;
    } catch (const std::exception& e) {
        // The round could not be opened (its lock or its rows refused).
        refuseMove([this, &e] {
            m_links.session.prompt().error(QStringLiteral("Error: ")
                                           + errors::failureOfCommand(QStringLiteral("Opening the event"), e));
        });
    }
}

void frmRun::refuseMove(const std::function<void()>& say)
{
    // The screen stays whole on the round it shows, its row of the list current again and its
    // caption over its heat, before anything is said.
    m_moveRefused = true;
    stayOnOpenRound();
    say();
    // A click on the list selects the row clicked once this is over: its row again after it.
    QTimer::singleShot(0, this, [this] { showCurrentEventRow(); });
}

void frmRun::stayOnOpenRound()
{
    // The open round is found again by its key, since the row the operator tried to reach may
    // already be in CurEvtRow. Should the list not hold the round, the row number stays as it is.
    if (m_round.open) {
        if (const int row = FindEventRoundRow(m_eventList, {m_round.eventPtr, m_round.multPtr, m_round.roundLetter}))
            CurEvtRow = row;
    }
    showCurrentEventRow();
    ShowHeatCaption();
}

// ---------------------------------------------------------------- heat

QString frmRun::heatWord() const
{
    const QString key = HeatWordKey(m_round.trkField, m_round.roundLetter);
    QString word;
    try {
        word = m_links.session.services().keywordLabel(key).trimmed();
    } catch (const std::exception&) {
        // No language table open: the English word.
    }
    // A label that is empty and a lookup that failed both end up here, so a word comes back in
    // each case. HeatWordKey chooses between flight, section and heat by the round.
    if (word.isEmpty())
        word = key == QLatin1String("l_flight") ? QStringLiteral("Flight")
               : key == QLatin1String("l_section") ? QStringLiteral("Section") : QStringLiteral("Heat");
    return word;
}

void frmRun::ShowHeatCaption()
{
    // The strip tells which heat each of the 25 places stands for, with 0 for a place not in use.
    // Its offset is kept because cmdHeat_Click needs it to turn a place back into a heat, so the
    // strip has to be drawn again whenever the heat or the number of heats changes.
    const HeatButtonStrip strip = HeatButtons(m_round.heatCount, CurHeat);
    HeatBtnOffset = strip.offset;
    for (int k = 1; k <= 25; ++k) {
        QPushButton* button = m_heatButtons[size_t(k)];
        const int h = strip.heat[size_t(k)];
        QFont font = button->font();
        font.setBold(h > 0);
        button->setFont(font);
        button->setText(h > 0 ? QString::number(h) : QString());
        QString style = h > 0 ? QStringLiteral("background-color: palette(dark);") : QString();
        // Replaces the ordinary style set just above, so the heat on screen stands out in red
        // among the others.
        if (h > 0 && h == CurHeat)
            style = QStringLiteral("background-color: #FF0000; color: white;");
        button->setStyleSheet(style);
    }
    QString shownNumber;
    QString title;
    // The row may lie outside the list, as after a load that brought no rows. Number and title
    // then stay empty.
    if (m_eventList.rowCount() > 0 && CurEvtRow >= m_eventList.firstRow() && CurEvtRow <= m_eventList.lastRow()) {
        shownNumber = m_eventList.text(CurEvtRow, ShownNumber);
        title = m_eventList.text(CurEvtRow, Title);
    }
    m_heatDescription->setStyleSheet(QStringLiteral("color: black"));
    m_heatDescription->setText(HeatCaptionText(heatWord(), CurHeat, m_round.heatCount, m_round.roundLetter, shownNumber, title));
    // A reading shows only when the round records wind and the array reaches this heat. A stored
    // "-0.0" is shown as an empty box.
    if (m_round.recordsWind && CurHeat >= 1 && CurHeat <= m_round.winds.upperBound()) {
        const QString reading = m_round.winds.at(CurHeat);
        m_wind->setText(reading == QLatin1String("-0.0") ? QString() : reading);
    } else {
        m_wind->clear();
    }
    if (m_windTyping)
        m_windTyping->shown(m_wind);
    // A box that takes nothing says so rather than ignoring the keys typed into it.
    const QString windNote = WindBoxNote(m_round, m_links.session.MeetSettings().record_windreadings);
    m_wind->setEnabled(windNote.isEmpty());
    m_wind->setPlaceholderText(windNote.isEmpty() ? QString() : QStringLiteral("off"));
    m_wind->setToolTip(windNote);
    if (QWidget* windLabel = m_heatDescriptionHolder->findChild<QLabel*>(QStringLiteral("lblWind"))) {
        windLabel->setEnabled(windNote.isEmpty());
        windLabel->setToolTip(windNote);
    }
    // The caption shows at once; a key typed meanwhile waits for the work it came in to end (the
    // cell it is for made current).
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmRun::ConfigHeat()
{
    using namespace common::HeatColumn;
    QStringList headings;
    // An entry for each column must be there before the headings are set by column number.
    for (int c = 0; c <= common::HeatArrayLastColumn; ++c)
        headings << QString();
    const bool field = m_round.trkField == QLatin1String("F");
    headings[Lane] = field ? QStringLiteral("Pos") : QStringLiteral("Lane");
    headings[CompNo] = QStringLiteral("Comp#");
    // A relay's row holds the team's name where an athlete's name stands and its relay letter
    // where an athlete's team stands.
    const bool relay = m_round.indRel == QLatin1String("R");
    headings[Name] = relay ? QStringLiteral("Team") : QStringLiteral("Name");
    headings[AgeText] = AgeColumnCode == QLatin1String("Y") ? QStringLiteral("Year") : QStringLiteral("Age");
    headings[TeamAbbr] = relay ? QStringLiteral("Relay") : QStringLiteral("Team");
    headings[SeedShown] = QStringLiteral("Seed");
    headings[ResultShown] = field ? QStringLiteral("Mark") : QStringLiteral("Time");
    headings[Wind] = QStringLiteral("Wind");
    headings[HeatPlaceShown] = field ? QStringLiteral("Fl Pl") : QStringLiteral("Ht Pl");
    headings[PlaceShown] = QStringLiteral("Place");
    headings[Points] = QStringLiteral("Points");
    headings[Note] = QStringLiteral("Note");
    m_heatModel->setHeadings(headings);
    m_heatModel->setAlignment(ResultShown, Qt::AlignRight | Qt::AlignVCenter);
    m_heatModel->setAlignment(HeatPlaceShown, Qt::AlignCenter);
    m_heatModel->setAlignment(PlaceShown, Qt::AlignCenter);
    m_heatModel->setAlignment(Lane, Qt::AlignCenter);
    m_heatModel->setAlignment(CompNo, Qt::AlignCenter);
    m_heatModel->setAlignment(AgeText, Qt::AlignCenter);
    m_heatModel->setAlignment(SeedShown, Qt::AlignRight | Qt::AlignVCenter);
    m_heatModel->reload();
    // Relays leave out the competitor number whatever the meet's setting says, and the age column
    // below likewise.
    const bool compNumbers = m_links.session.MeetSettings().use_compnumbers && m_round.indRel != QLatin1String("R");
    for (int c = 0; c < m_heatModel->columnCount(); ++c) {
        // Wind per attempt has a column of its own, while a heat's single wind stands in the box
        // above the grid. Points show only in a round that belongs to a combined event.
        const bool shown = c == Lane || c == Name || c == TeamAbbr || c == SeedShown || (c == CompNo && compNumbers)
                           || c == ResultShown || c == HeatPlaceShown || c == PlaceShown
                           || (c == Wind && m_round.windPerAttempt) || (c == Points && m_round.multPtr > 0) || c == Note
                           || (c == AgeText && AgeColumnCode != QLatin1String("N") && m_round.indRel != QLatin1String("R"));
        m_heatGrid->setColumnHidden(c, !shown);
    }
    // The widths are left alone while the model has no such columns; BuildHeatArray calls this
    // method again once it has.
    if (m_heatModel->columnCount() > SeedShown) {
        setup::setColumnWidthTwips(m_heatGrid, Lane, 600);
        setup::setColumnWidthTwips(m_heatGrid, CompNo, 800);
        setup::setColumnWidthTwips(m_heatGrid, Name, 4200);
        setup::setColumnWidthTwips(m_heatGrid, AgeText, 600);
        // A masters age of a hundred and more shows whole ("W100"), as the printouts show it.
        common::FitAgeColumn(m_heatGrid, AgeText, common::AgeTexts::WithSexLetter);
        setup::setColumnWidthTwips(m_heatGrid, TeamAbbr, 1800);
        setup::setColumnWidthTwips(m_heatGrid, SeedShown, 1300);
        setup::setColumnWidthTwips(m_heatGrid, ResultShown, 1300);
        setup::setColumnWidthTwips(m_heatGrid, Wind, 800);
        setup::setColumnWidthTwips(m_heatGrid, HeatPlaceShown, 700);
        setup::setColumnWidthTwips(m_heatGrid, PlaceShown, 700);
        setup::setColumnWidthTwips(m_heatGrid, Points, 800);
        setup::setColumnWidthTwips(m_heatGrid, Note, 2400);
    }
    LaidOutCompNumbers = m_links.session.MeetSettings().use_compnumbers;
}

void frmRun::BuildHeatArray(int heat)
{
    // Picks the heat's rows out of those already in m_round. Nothing is read from the meet here,
    // so a change stored elsewhere shows only after the round has been read again.
    m_heatRows = run::BuildHeatArray(m_round.rows, heat);
    m_heatModel->reload();
    noteHeatShown();
    // ConfigHeat keeps the name column visible in each kind of round, so a grid with columns and a
    // visible name is taken as laid out. Otherwise the layout is done now, with the columns in
    // place.
    if (m_heatModel->columnCount() > 0 && m_heatGrid->isColumnHidden(common::HeatColumn::Name) == false)
        return;
    ConfigHeat();
}

// ---------------------------------------------------------------- navigation

void frmRun::settle()
{
    m_eventGrid->setFocus();
    PositionOnRowChange = true;
    MoveToNextEmptyRow(false);
}

void frmRun::cmdNextEvent_Click()
{
    if (Rescoring || m_eventList.rowCount() == 0)
        return;
    moveToEventRow(NextWrapped(CurEvtRow, m_eventList.lastRow()));
    ShowHeatCaption();
    settle();
}

void frmRun::cmdPrevEvent_Click()
{
    if (Rescoring || m_eventList.rowCount() == 0)
        return;
    moveToEventRow(PreviousWrapped(CurEvtRow, m_eventList.lastRow()));
    ShowHeatCaption();
    settle();
}

// Stepping through the heats stays inside the open round: the lock is kept and the rows come from
// memory. CurHeat is set before the caption is drawn, since the caption and the button strip read
// it.
void frmRun::cmdNextHeat_Click()
{
    if (Rescoring || m_round.heatCount < 1)
        return;
    CurHeat = NextWrapped(CurHeat, m_round.heatCount);
    BuildHeatArray(CurHeat);
    ShowHeatCaption();
    settle();
}

void frmRun::cmdPrevHeat_Click()
{
    if (Rescoring || m_round.heatCount < 1)
        return;
    CurHeat = PreviousWrapped(CurHeat, m_round.heatCount);
    BuildHeatArray(CurHeat);
    ShowHeatCaption();
    settle();
}

void frmRun::cmdHeat_Click(int index)
{
    if (Rescoring)
        return;
    // The place of the button and the strip's last offset give the heat. A place without a heat,
    // or the heat already shown, changes nothing, but settle still puts the keyboard back.
    const int heat = HeatOfButton(index, m_round.heatCount, HeatBtnOffset);
    if (heat >= 1 && heat <= m_round.heatCount && heat != CurHeat) {
        CurHeat = heat;
        BuildHeatArray(CurHeat);
        ShowHeatCaption();
    }
    settle();
}

void frmRun::cmdRefresh_Click()
{
    if (Rescoring || !m_links.session.MultiUserMode())
        return;
    // One query fetches the status of all events, and the list is then matched against it by
    // Event_ptr, rather than asking the meet once for each row.
    const auto events = m_links.session.MeetDatabase().select(QStringLiteral("SELECT Event_ptr, Event_stat FROM Event"));
    QHash<qint64, QString> statuses;
    for (const db::Row& event : events)
        statuses.insert(event.toLong(QStringLiteral("Event_ptr")), event.text(QStringLiteral("Event_stat")));
    for (int r = m_eventList.firstRow(); r <= m_eventList.lastRow() && m_eventList.rowCount() > 0; ++r) {
        const auto found = statuses.constFind(m_eventList.text(r, EventPtr).toLongLong());
        // An event that is no longer in the table leaves its row as it stands, and so does a
        // status that gives no new words for this round.
        if (found == statuses.constEnd())
            continue;
        const auto words = RefreshedRowStatus(found.value(), m_eventList.text(r, Round), m_eventList.text(r, Rounds).toInt());
        if (!words)
            continue;
        m_eventList.set(r, StatusWord, words->word);
        m_eventList.set(r, RowStatus, words->code);
    }
    // The cells were changed in the array without a signal from the model, so the grid is
    // repainted directly. Its current row does not move, and the open round stays open.
    m_eventGrid->viewport()->update();
    fillTeamScoresPanel();
    settle();
}

void frmRun::cmdRelayNames_Click()
{
    if (Rescoring)
        return;
    if (m_round.open && m_round.indRel == QLatin1String("R")) {
        // Flag 1 is used up by the activation in afterModal, so the event list and the heat are
        // not read again after the names dialog.
        SkipNextActivate[1] = true;
        roster::RelayNamesInput input;
        input.heatRows = m_heatRows;
        input.heatName = m_heatDescription->text();
        input.curEvtPtr = m_round.eventPtr;
        input.numRnds = m_round.rounds;
        input.curEvtDivNo = m_round.divNo;
        input.rndLtr = m_round.roundLetter;
        // An event with sex code X and type C or R is passed as multi-age too, even when the round
        // itself is not marked so.
        input.evtMultiage = m_round.multiAge
            || (m_round.eventSex == QLatin1String("X")
                && (m_round.eventType == QLatin1String("C") || m_round.eventType == QLatin1String("R")));
        auto& dialog = m_links.forms.get<roster::frmRelayNames>(m_links.session.MeetDatabase(), m_links.session.services(),
                                                                m_links.session.prompt(), this);
        dialog.showRelayNames(input);
        afterModal();
    }
    m_eventGrid->setFocus();
}

void frmRun::cmdSession_Click()
{
    if (Rescoring)
        return;
    SkipNextActivate[1] = true;
    auto& dialog = m_links.forms.get<frmRunSession>(m_links.session.MeetDatabase(), m_links.session.MeetSettings().military_time, this);
    // Set at each showing, as the dialog is to start on the session listed now. Afterwards both a
    // different session and the Changed mark are needed before the list is replaced.
    dialog.StartSession = ListedSession;
    dialog.showSessions();
    if (dialog.CurrSession != ListedSession && dialog.Changed) {
        // The session listed now, kept for a first round of the new one that cannot be opened.
        const qint32 listed = ListedSession;
        const QString name = SessionName;
        const QString number = SessionNo;
        const int day = SessionDay;
        const common::GridArray list = m_eventList;
        ListedSession = dialog.CurrSession;
        SessionName = dialog.CurSessName;
        SessionNo = dialog.CurSessNo;
        SessionDay = qint16(dialog.SessDay.toInt());
        // Stays false when the load or the opening throws, because runTelling swallows the
        // exception after telling it. A failure and a refused first round therefore both lead to
        // the old session being put back. A session without events counts as moved.
        bool moved = false;
        runTelling([&] {
            LoadSessionEventList();
            moved = moveToEventRow(1);
        });
        if (!moved) {
            ListedSession = listed;
            SessionName = name;
            SessionNo = number;
            SessionDay = day;
            // The old list has to be back before stayOnOpenRound looks for the open round's row,
            // since the load has put the new session's rows in its place and CurEvtRow at 1.
            m_eventList = list;
            showEventList();
            stayOnOpenRound();
        }
    }
    afterModal();
    m_eventGrid->setFocus();
}

void frmRun::cmdAdjust_Click()
{
    if (Rescoring)
        return;
    // Nothing to adjust without a round; another user's round is not changed from here.
    if (!m_round.open) {
        m_eventGrid->setFocus();
        return;
    }
    if (!m_round.lockHeld) {
        const QString cannot = QStringLiteral("This event cannot be previewed at this time.");
        // The holder's name goes on a line of its own above the refusal when it is known.
        m_links.session.prompt().message(m_heldBy.isEmpty() ? cannot : m_heldBy + u'\n' + cannot);
        return;
    }
    adjustOpenRound();
}

void frmRun::mnuCCRR_Click()
{
    const common::GridArray rounds = CrossCountryRounds(m_eventList);
    if (rounds.rowCount() == 0) {
        m_links.session.prompt().message(QStringLiteral("There are no Individual Finals only running events."));
        return;
    }
    if (!m_links.crossCountry) {
        notCompleted(0);
        return;
    }
    // The lists stay as they are on return, unless the module copied results into the meet:
    // then the list and the round are read again at once, before anything else is done here.
    SkipNextActivate[0] = true;
    // True means results were copied into the meet. The skip flag set above still holds for
    // afterModal, so the reading is done here and not left to the activation.
    if (m_links.crossCountry(rounds))
        RefreshEventListAndRound();
    afterModal();
}

void frmRun::mnuRunClose_Click()
{
    if (heatGridEditing()) {
        // The edit ends without its check: nothing typed is stored. The screen closes even when
        // the heat cannot be read again (a damaged meet, say).
        ClosingEdit = true;
        try {
            m_heatModel->reload();
        } catch (const errors::Error& e) {
            m_links.session.prompt().error(QStringLiteral("Error: ") + errors::failureOfCommand(QStringLiteral("Closing the run screen"), e));
        }
    }
    SkipNextActivate[1] = SkipNextActivate[2] = false;
    LaidOutCompNumbers = m_links.session.MeetSettings().use_compnumbers;
    done(QDialog::Accepted);
    hide();
}

// ---------------------------------------------------------------- other screens

void frmRun::afterModal()
{
    // No activation comes by itself when a modal screen closes over this one's loop, so commands
    // call this to make it. It also uses up the flag the command set; leaving the call out would
    // let that flag skip a later activation instead.
    Form_Activate();
}

// Runs a command of another area and comes back. The number picks the skip flag that keeps the
// list and heat as they are, and -1 sets none, so the activation runs whole. A refused command
// passes through afterModal as well, which uses its flag up.
void frmRun::openOther(const QString& command, int skipFlag)
{
    if (skipFlag >= 0)
        SkipNextActivate[size_t(skipFlag)] = true;
    m_links.open(command);
    afterModal();
}

// The flag is one of the ReloadAfter members, passed by reference. It is set before the command
// runs and taken back when the command is refused, since then nothing was changed. Form_Activate
// clears it after the reload.
void frmRun::openReloading(const QString& command, bool& reloadFlag)
{
    reloadFlag = true;
    if (!m_links.open(command))
        reloadFlag = false;
    // The screen may have changed events, entries or heats: the return reloads, whatever an
    // earlier command left to skip.
    SkipNextActivate.fill(false);
    afterModal();
}

void frmRun::notCompleted(int skipFlag)
{
    // The activation after the notice uses this flag up. With -1 no flag is set and the screen is
    // brought up to date in full.
    if (skipFlag >= 0)
        SkipNextActivate[size_t(skipFlag)] = true;
    m_links.session.prompt().message(common::NotCompletedMessage());
    afterModal();
}

void frmRun::setBaudRate()
{
    MenusOnlyActivate = true;
    auto& prompt = m_links.forms.get<frmRunRaceNum>(m_links.session.prompt(), this);
    prompt.RaceNo = m_links.settings.FinishTimerBaud;
    // The number prompt serves several questions, told apart by this letter: B for the baud rate
    // here, N or L for the lanes in changeRoundLanes.
    prompt.FormType = QStringLiteral("B");
    prompt.showPrompt();
    if (prompt.Accepted) {
        m_links.settings.FinishTimerBaud = prompt.NewRaceNo;
        // An open port keeps the speed it was opened with, so it is opened again under the new
        // one. Without a port number the rate is just kept in the settings.
        if (m_links.settings.FinishTimerPort >= 1 && m_links.openPhotoFinishPort)
            m_links.openPhotoFinishPort();
    }
    afterModal();
}

void frmRun::addEmptyHeat()
{
    if (!m_round.open || !m_round.lockHeld)
        return;
    const int heat = AddEmptyHeat(m_round);
    // A result of 0 means that no heat was added, and the screen stays on the heat it shows.
    if (heat == 0)
        return;
    CurHeat = heat;
    ShowHeatCaption();
    BuildHeatArray(CurHeat);
}

void frmRun::changeRoundLanes()
{
    if (!m_round.open || !m_round.lockHeld)
        return;
    SkipNextActivate[0] = true;
    auto& prompt = m_links.forms.get<frmRunRaceNum>(m_links.session.prompt(), this);
    prompt.RaceNo = m_round.lanes;
    prompt.FormType = m_round.trkField == QLatin1String("F") ? QStringLiteral("N") : QStringLiteral("L");
    // Checked and stored by OK while the prompt is open: a number refused, or a write the disk
    // refuses, leaves it open with the number typed.
    prompt.store = [this, &prompt] {
        // The check comes before the store. False from this callback keeps the prompt open, both
        // for a number refused here and for a write that fails in storedOrSaid.
        const QString refusal = CheckRoundLanes(m_round, prompt.NewRaceNo);
        if (!refusal.isEmpty()) {
            m_links.session.prompt().message(refusal);
            return false;
        }
        return storedOrSaid(prompt.windowTitle(), [this, &prompt] { StoreRoundLanes(m_links.session, m_round, prompt.NewRaceNo); });
    };
    prompt.showPrompt();
    afterModal();
    if (!prompt.Accepted)
        return;
    const int heat = CurHeat;
    // The new number has been stored, so the round is read again to work from it. That sets
    // CurHeat to 1, hence the heat saved above and held within the heats there are now.
    openRoundOfCurrentRow();
    CurHeat = qBound(1, heat, qMax(1, m_round.heatCount));
    BuildHeatArray(CurHeat);
    ShowHeatCaption();
}

// ---------------------------------------------------------------- keys

RunKeyFacts frmRun::keyFacts() const
{
    RunKeyFacts facts;
    facts.rescoring = Rescoring;
    facts.trkField = m_round.trkField;
    facts.indRel = m_round.indRel;
    facts.useCompNumbers = m_links.session.MeetSettings().use_compnumbers;
    facts.multiUser = m_links.session.MultiUserMode();
    // The state of the buttons goes along with the facts of the round, so the choice of a key's
    // action can follow whether its button is enabled.
    facts.advanceFormulaEnabled = m_buttons.value(QStringLiteral("cmdAdvancerFormula"))->isEnabled();
    facts.judgesDecisionEnabled = m_buttons.value(QStringLiteral("cmdJD"))->isEnabled();
    facts.scoreEnabled = m_buttons.value(QStringLiteral("cmdScore"))->isEnabled();
    facts.windPerHeat = m_round.windPerHeat;
    facts.windPerAttempt = m_round.windPerAttempt;
    return facts;
}

void frmRun::Form_KeyDown(int keyCode, int shift)
{
    const RunKeyAction action = RunKeyFor(keyCode, shift, keyFacts());
    if (action == RunKeyAction::None)
        return;
    runKeyAction(action);
}

void frmRun::runKeyAction(RunKeyAction action)
{
    if (Rescoring)
        return;
    // One handler covers the commands started here, so a failure in one of them becomes a message
    // instead of an exception leaving a Qt event handler.
    try {
        using A = RunKeyAction;
        // The keys that run one of the screen's commands and nothing more.
        static const std::pair<A, void (frmRun::*)()> commands[] = {
            {A::PrevHeat, &frmRun::cmdPrevHeat_Click},
            {A::NextHeat, &frmRun::cmdNextHeat_Click},
            {A::PrevEvent, &frmRun::cmdPrevEvent_Click},
            {A::NextEvent, &frmRun::cmdNextEvent_Click},
            {A::Session, &frmRun::cmdSession_Click},
            {A::Adjust, &frmRun::cmdAdjust_Click},
            {A::Refresh, &frmRun::cmdRefresh_Click},
            {A::RelayNames, &frmRun::cmdRelayNames_Click},
            {A::AddEmptyHeat, &frmRun::addEmptyHeat},
            {A::ChangeLanes, &frmRun::changeRoundLanes},
            {A::Awards, &frmRun::cmdAwards_Click},
            {A::JudgesDecision, &frmRun::cmdJD_Click},
            {A::Score, &frmRun::cmdScore_Click},
            {A::AdvanceFormula, &frmRun::cmdAdvancerFormula_Click},
            {A::FieldSeries, &frmRun::cmdFieldSeries_Click},
            {A::InsertIntoLane, &frmRun::InsertIntoEmptyLane},
            {A::ScratchFromLane, &frmRun::ScratchFromLane},
        };
        // Commands that take no argument are run from the table. The switch below is for actions
        // that need a value, a check or a focus change of their own, so a new plain command needs
        // only a line in the table.
        for (const auto& [key, command] : commands) {
            if (key == action) {
                (this->*command)();
                return;
            }
        }
        switch (action) {
        case A::None:
            break;
        case A::PositionHeatGrid:
            PositionOnRowChange = true;
            MoveToNextEmptyRow(true);
            // The official types the result next: the keys go to the heat grid.
            m_heatGrid->setFocus();
            break;
        case A::Help:
            m_links.open(QStringLiteral("ShowHelpFile"));
            break;
        case A::WindBox:
            // The reading selected, so the wind typed next takes its place.
            m_wind->setFocus(Qt::ShortcutFocusReason);
            m_wind->selectAll();
            break;
        case A::WebEvent:
        case A::WebHeat: {
            if (const QString off = WebKeysRefusal(m_links.settings.WebFunctionKeys); !off.isEmpty()) {
                m_links.session.prompt().message(off);
                break;
            }
            // The plan says whether the event is to be scored, listed or both, or why it cannot be
            // sent. Its refusal is told before the connection is looked at.
            const WebKeyPlan plan = action == A::WebEvent ? WebEventPlan(m_round.multPtr > 0, m_round.eventType, WebUploadBusy)
                                                          : WebHeatPlan(m_round.eventType, WebUploadBusy);
            if (!plan.refusal.isEmpty()) {
                m_links.session.prompt().message(plan.refusal);
                break;
            }
            if (!m_links.ftp) {
                // The notice appears only if the plan would have scored or listed something;
                // otherwise the key does nothing.
                if (plan.score || plan.list)
                    notCompleted(-1);
                break;
            }
            // Set before the calls, because scoreEvent copies WebSendRequest into its flags. Both
            // requests are cleared after the calls, so the next Score or List by hand sends
            // nothing.
            WebSendRequest = plan.webSend;
            WebSendCCRR = plan.webCrossCountry;
            if (plan.score) {
                ScoreOnly = plan.scoreOnly;
                cmdScore_Click();
            }
            if (plan.list)
                cmdList_Click();
            WebSendRequest = false;
            WebSendCCRR = false;
            break;
        }
        case A::WebLastHeat:
            if (const QString off = WebKeysRefusal(m_links.settings.WebFunctionKeys); !off.isEmpty()) {
                m_links.session.prompt().message(off);
                break;
            }
            if (WebUploadBusy) {
                m_links.session.prompt().message(QStringLiteral("In progress sending a previous heat."));
                break;
            }
            if (!m_links.ftp) {
                notCompleted(-1);
                break;
            }
            sendLastHeatPage();
            break;
        case A::AwardsRemainder:
            AwardsRemainder = true;
            cmdAwards_Click();
            break;
        case A::ScoreboardConsole:
            openOther(QStringLiteral("frmScbdCtrlF1"), 0);
            break;
        case A::ScoreboardStartList:
        case A::ScoreboardHeatResults:
        case A::ScoreboardRoundResults:
            if (!m_links.scoreboard) {
                notCompleted(1);
                break;
            }
            // Without an open round there is no page to put up, and nothing is said.
            if (m_round.open)
                m_links.scoreboard(action == A::ScoreboardStartList ? 1 : 2, m_round.eventNumber, m_round.ordinal,
                                   action == A::ScoreboardRoundResults ? 99 : CurHeat, m_round.multiEventNo);
            break;
        case A::WriteTimerFiles:
            m_links.open(QStringLiteral("WriteAllTimerFiles"));
            break;
        case A::NextEmptyResultCell:
            PositionOnRowChange = true;
            MoveToNextEmptyResultCell();
            break;
        case A::List:
            cmdList_Click();
            break;
        case A::ScoreResultsPage:
        case A::ListResultsPage:
            // The request is for this command only: a refusal or an early end must not leave it
            // for the next List or Score by hand.
            ResultsHtmlRequest = true;
            setFocus();
            if (action == A::ScoreResultsPage)
                cmdScore_Click();
            else
                cmdList_Click();
            ResultsHtmlRequest = false;
            break;
        case A::GetTimes:
        case A::GetTimesDisplayOnly:
            cmdGetTimes_Click(action == A::GetTimesDisplayOnly);
            break;
        default:
            // Get Times, the scoreboard pages, awards, field series, JD, list, score and the
            // timing files belong to parts of the program that are not built yet.
            notCompleted(1);
            break;
        }
    } catch (const std::exception& e) {
        m_links.session.prompt().error(QStringLiteral("Error: ") + errors::failureOfCommand(QStringLiteral("Run the Meet"), e));
    }
}

void frmRun::cmdGetTimes_Click(bool displayOnly)
{
    if (!m_links.getTimes) {
        notCompleted(1);
        return;
    }
    if (Rescoring || !m_round.open || CurEvtRow < 1 || CurEvtRow > m_eventList.lastRow())
        return;
    GetTimesDisplayOnly = displayOnly;
    // The caption's text and colour are kept, since taking the results may use that line for its
    // progress. They are put back whatever the outcome.
    const QString keptCaption = m_heatDescription->text();
    const QString keptColour = m_heatDescription->styleSheet();
    PlacingState state = placingState();
    // The round and the placing state are handed over by reference, so the work is done on the
    // screen's own round. True asks for the round to be read again, which also brings the event
    // list and records up to date.
    const bool changed = m_links.getTimes(m_round, state, CurHeat, m_eventList.text(CurEvtRow, 1), displayOnly);
    GetTimesDisplayOnly = false;
    // Set after the results were taken, right before the return's activation, which uses it up.
    // The round was read again below if it changed, so the activation need not do so.
    SkipNextActivate[1] = true;
    m_heatDescription->setText(keptCaption);
    m_heatDescription->setStyleSheet(keptColour);
    if (changed) {
        reloadOpenRound();
        refreshEventAndRecords();
    }
    afterModal();
    m_eventGrid->setFocus();
}

// Runs a step and turns a failure into a message. The caller goes on either way and is not told,
// so it has to note for itself whether the step reached its end, as cmdSession_Click does.
void frmRun::runTelling(const std::function<void()>& step)
{
    try {
        step();
    } catch (const std::exception& e) {
        m_links.session.prompt().error(QStringLiteral("Error: ") + errors::failureOfCommand(QStringLiteral("Run the Meet"), e));
    }
}

// The counterpart for writes made while a prompt is open: false tells the prompt that nothing was
// stored and that it is to stay open with what was typed.
bool frmRun::storedOrSaid(const QString& command, const std::function<void()>& write)
{
    try {
        write();
        return true;
    } catch (const std::exception& e) {
        m_links.session.prompt().error(QStringLiteral("Error: ") + errors::failureOfCommand(command, e));
        return false;
    }
}

void frmRun::runOwnCommand(const QString& command, const std::function<void()>& run)
{
    // With a guard the rights table decides, and the command may not run at all. The answer is not
    // used, because the guard has already told the user why. Code after this call must not assume
    // that the command ran.
    if (m_links.guard)
        m_links.guard(command, run);
    else
        run();
}

void frmRun::cmdJD_Click()
{
    runOwnCommand(QStringLiteral("cmdJD"), [this] { judgesDecision(); });
}

void frmRun::judgesDecision()
{
    if (Rescoring || !m_round.open || !m_round.lockHeld)
        return;
    database::MeetSession& session = m_links.session;
    ui::Prompt& prompt = session.prompt();
    // Decisions build on a finished round, so the round's status is read from the meet rather than
    // taken from the event list on the screen.
    if (!JudgesDecisionAllowed(JudgesDecisionStatus(session.MeetDatabase(), m_round), m_round.roundLetter,
                               m_round.rounds)) {
        prompt.message(QStringLiteral(
            "Round must be completed before entering Judges Decisions or Tie Breaker results !"));
        m_eventGrid->setFocus();
        return;
    }
    common::GridArray decisions = BuildJudgesDecisionArray(m_round, session.services());
    if (decisions.rowCount() == 0) {
        prompt.message(QStringLiteral("No entries found !"));
        m_eventGrid->setFocus();
        return;
    }
    auto& dialog = m_links.forms.get<frmRunJD>(prompt, session.services().formats(), this);
    dialog.JDarray = &decisions;
    dialog.IndRel = m_round.indRel;
    dialog.RndLtr = m_round.roundLetter;
    dialog.NumRnds = m_round.rounds;
    dialog.JDHeatOnly = false;
    // Meet types 3 and 4 are treated as having several groups, and so is a multi-age round in
    // another type of meet.
    const int meetType = session.MeetSettings().Meet_meettype;
    dialog.MultiGrp = meetType == 3 || meetType == 4 || m_round.multiAge;
    // Stored by the dialog's OK while it is open: a refused write leaves it open with what was typed.
    JudgesDecisionResult result;
    dialog.store = [&] {
        result = ApplyJudgesDecisionArray(session.MeetDatabase(), m_round, decisions, session.MultiUserMode(),
                                          session.services(), prompt);
        return result.completed;
    };
    SkipNextActivate[0] = true;
    dialog.showJD();
    // The dialog outlives this call, while the array and the result it worked on are local. The
    // pointer and the callback are taken away so that a later showing cannot reach them.
    dialog.JDarray = nullptr;
    dialog.store = {};
    afterModal();
    // Places only: age grades and combined-event points stay as they are.
    if (dialog.Accept && result.placeChanged)
        placeOpenRound(false);
    // The heat is built again whether the dialog was accepted or not, so the grid matches the
    // round.
    BuildHeatArray(CurHeat);
    m_eventGrid->setFocus();
}

void frmRun::cmdAdvancerFormula_Click()
{
    runOwnCommand(QStringLiteral("cmdAdvancerFormula"), [this] { advancementFormula(); });
}

void frmRun::advancementFormula()
{
    if (Rescoring || !m_round.open || !m_round.lockHeld)
        return;
    if (!m_links.advancementFormula) {
        notCompleted(0);
        return;
    }
    database::MeetSession& session = m_links.session;
    ui::Prompt& prompt = session.prompt();
    const QString eventGone = QStringLiteral("Event not found !  Nothing was changed.");
    NextRoundFacts next;
    // Read before the dialog opens: when the event's row is gone there is nothing to offer, and
    // the command ends here.
    if (!LoadNextRoundFacts(session.MeetDatabase(), m_round, next)) {
        prompt.message(eventGone);
        return;
    }
    AdvancementChoice choice;
    choice.eventName = QStringLiteral("Event ") + m_round.shownNumber + QStringLiteral("  ") + m_round.title;
    choice.heats = LastRowHeat(m_round.rows);
    choice.roundLetter = m_round.roundLetter;
    choice.rounds = m_round.rounds;
    choice.nextHeats = next.heats;
    choice.nextLanes = next.lanes;
    // Kept to compare with the answer. The order of the round depends on this number, so the round
    // is placed again only when it differs.
    const int oldTop = RoundAdvanceByPlace(session.MeetDatabase(), m_round);
    choice.currentTop = oldTop;
    // Stored by the dialog's OK while it is open, and the round's order, which depends on how
    // many advance by place, placed again at once when that changed: a write refused leaves the
    // dialog open with the choice typed. The row may have gone while the dialog was open: then
    // nothing is stored or placed.
    bool found = true;
    choice.store = [&](int top, int next) {
        // A failed write gives false straight away. After that the answer is true if the row was
        // gone or the number by place is the same, and otherwise it is the result of placing the
        // round. With 2 stored, choosing 2 again stores and stops there, while 3 also places the
        // round.
        return storedOrSaid(QStringLiteral("Advancement Formula"),
                            [&] { found = StoreAdvancementFormula(session.MeetDatabase(), m_round, top, next, choice.heats); })
               && (!found || top == oldTop
                   || PlaceRound(session.MeetDatabase(), m_round, placingState(), false, session.services(), prompt));
    };
    SkipNextActivate[0] = true;
    m_links.advancementFormula(choice);
    choice.store = {};
    afterModal();
    if (!choice.accepted)
        return;
    if (!found) {
        prompt.message(eventGone);
        return;
    }
    // The places did not move, so there is nothing to redraw.
    if (choice.topByPlace == oldTop)
        return;
    // The round was already placed by the dialog's store, so what is left is to show it in the
    // list, the records and the heat.
    reloadEventGrid();
    showRecords();
    BuildHeatArray(CurHeat);
    m_eventGrid->setFocus();
}

void frmRun::cmdFieldSeries_Click()
{
    runOwnCommand(QStringLiteral("cmdFieldSeries"), [this] { fieldSeries(); });
}

void frmRun::fieldSeries()
{
    if (Rescoring || !m_round.open || !m_round.lockHeld || m_round.trkField != QLatin1String("F"))
        return;
    database::MeetSession& session = m_links.session;
    ui::Prompt& prompt = session.prompt();
    try {
        // Works from the rows of the heat on screen, so the series belongs to that flight and not
        // to the whole round.
        const common::GridArray lanes = FlightHeatLanes(m_heatRows);
        if (lanes.rowCount() == 0) {
            prompt.message(QStringLiteral("No athletes are in this flight."));
            return;
        }
        // Kinds K and L go on to the vertical series below; the other field kinds have the
        // horizontal dialog, which handles its own storing.
        if (m_round.kind != QLatin1String("K") && m_round.kind != QLatin1String("L")) {
            horizontalSeries(lanes);
            return;
        }
        // The vertical series goes ahead only if the round's results are measured with code M.
        if (RoundResultsMeasure(session.MeetDatabase(), m_round) != QLatin1String("M")) {
            prompt.message(QStringLiteral("The Field Series for vertical events can only be entered in metric."));
            return;
        }
        QString title;
        if (m_eventList.rowCount() > 0 && CurEvtRow >= m_eventList.firstRow() && CurEvtRow <= m_eventList.lastRow())
            title = m_eventList.text(CurEvtRow, Title);
        auto& dialog = m_links.forms.get<frmRunFieldVertSeries>(session.MeetDatabase(), session.services(), prompt, this);
        dialog.Abbr = m_round.kind;
        dialog.EvtName = heatWord() + QStringLiteral(" ") + QString::number(CurHeat) + QStringLiteral("  of  ")
                         + QString::number(m_round.heatCount) + QStringLiteral(" - ") + title;
        dialog.RndLtr = m_round.roundLetter;
        dialog.EvtPtr = m_round.eventPtr;
        dialog.MultiPtr = m_round.multPtr;
        dialog.HeatLanes = lanes;
        dialog.FlightNo = CurHeat;
        dialog.IsJumpOff = m_round.eventType.trimmed() == QLatin1String("J");
        dialog.RoundLockCheck = LockCheckOf(session, m_round);
        // The guard goes along so the dialog's own commands pass the same rights table as the
        // screen's.
        dialog.guard = m_links.guard;
        SkipNextActivate[0] = true;
        dialog.showSeries();
        afterModal();
        if (dialog.Accept) {
            // The results changed under the round: read it again and place it with its derived
            // results.
            const int heat = CurHeat;
            // Opening the round again brings in the stored results and resets the heat. It may
            // also come back without the lock, and placeOpenRound then changes nothing and the
            // round is just shown.
            openRoundOfCurrentRow();
            CurHeat = qBound(1, heat, qMax(1, m_round.heatCount));
            placeOpenRound(true);
            BuildHeatArray(CurHeat);
            ShowHeatCaption();
        }
    } catch (const std::exception& e) {
        // The program's own error type carries a text for the user; another exception has only
        // what() to offer. As it is caught here, runKeyAction does not report it a second time.
        const auto* error = dynamic_cast<const errors::Error*>(&e);
        prompt.message(QStringLiteral("Error in Field Series: ") + (error ? error->text() : QString::fromUtf8(e.what())));
    }
    m_eventGrid->setFocus();
}

void frmRun::cmdScore_Click()
{
    runOwnCommand(QStringLiteral("cmdScore"), [this] { scoreEvent(); });
}

void frmRun::scoreEvent()
{
    database::MeetSession& session = m_links.session;
    // Another user's round is shown, never changed, from here.
    if (!m_round.open || !m_round.lockHeld) {
        // The request to score without listing is dropped with the refusal, so that it does not
        // reach the next Score by hand.
        ScoreOnly = false;
        if (!Rescoring)
            m_eventGrid->setFocus();
        return;
    }
    // The requests go in as a copy that the scoring may change. They are written back to the
    // members after the block, which is how a request that has been served is ended.
    scoring::ScoreFlags flags{Rescoring, ScoreOnly, WebSendRequest, ResultsHtmlRequest};
    scoring::ScoreOutcome outcome;
    {
        // The wait cursor lasts for this block, so it is gone before the redrawing and before a
        // results list opens.
        const ui::Hourglass hourglass;
        try {
            // Made at the first Score and kept for later ones.
            if (!m_report)
                m_report = std::make_unique<report::ReportEngine>();
            scoring::ScoreContext ctx{session, m_round, m_eventList, CurEvtRow, m_points, placingState(), flags,
                                      m_teamScores, m_relayTeams, m_layout, m_links.printing, m_report.get(),
                                      ReportPdfFile};
            ctx.dateTime = m_links.forms.get<frmRunPrefResults>(session.prompt(), this).answers().DateTime;
            ctx.htmlChooser = htmlSaveChooser();
            ctx.progress = headingProgress();
            // Without a connection the callback stays empty.
            if (m_links.ftp)
                ctx.sendIndexSpreadsheetPage = [this] { return sendIndexSpreadsheetPage(); };
            outcome = scoring::ScoreEvent(ctx);
        } catch (const std::exception& e) {
            // A failure before anything was stored (the scoring switch, the placing): read the
            // round again so the screen shows what the meet holds.
            if (!Rescoring)
                session.prompt().error(QStringLiteral("Error: ") + errors::failureOfCommand(QStringLiteral("Score Event"), e));
            // After a failure nothing is known of how far the scoring got, so the round, the heat
            // and the list are all marked to be read again.
            outcome.reloadRound = outcome.rebuildHeat = outcome.refreshEvents = true;
            flags.callerLists = false;
        }
    }
    ScoreOnly = flags.callerLists;
    WebSendRequest = flags.webSend;
    ResultsHtmlRequest = flags.html;
    // In a re-score of the meet the next event is opened by the loop anyway, so the round is read
    // again only after a single Score. The heat is kept across the opening, within the heats there
    // are.
    if (outcome.reloadRound && !Rescoring) {
        const int heat = CurHeat;
        openRoundOfCurrentRow();
        CurHeat = qBound(1, heat, qMax(1, m_round.heatCount));
    }
    // The list shows the round's status and heats as the meet now holds them; a re-score of the
    // meet reads the list once, at its end.
    if (!Rescoring)
        refreshEventList();
    else if (outcome.refreshEvents)
        reloadEventGrid();
    if (outcome.teamScoresChanged) {
        ConfigTeamScores();
        m_teamScoresCaption->setText(outcome.teamScoresCaption);
    }
    // A re-score stops here for each event. The heat, the focus and the results list belong to a
    // Score by hand, and rescoreMeet puts its own row back at the end.
    if (Rescoring)
        return;
    if (outcome.rebuildHeat)
        BuildHeatArray(CurHeat);
    m_eventGrid->setFocus();
    if (outcome.runResultsList)
        cmdList_Click(true);
}

void frmRun::ConfigTeamScores()
{
    // The panel shows the list as it stands, read only; widths by the screen's layout size.
    const QString team = m_links.session.MeetSettings().TeamWord.isEmpty() ? QStringLiteral("Team")
                                                                           : m_links.session.MeetSettings().TeamWord;
    const bool full = m_layout == RunLayout::Large;
    m_teamScoresModel->setHeadings({full ? QStringLiteral("Gender") : QStringLiteral(" "), team, QStringLiteral("Score"),
                                    team, QStringLiteral("Score"), QString(), QString()});
    m_teamScoresModel->setAlignment(0, Qt::AlignCenter);
    m_teamScoresModel->setAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
    m_teamScoresModel->setAlignment(2, Qt::AlignCenter);
    m_teamScoresModel->setAlignment(3, Qt::AlignLeft | Qt::AlignVCenter);
    m_teamScoresModel->setAlignment(4, Qt::AlignCenter);
    m_teamScoresModel->reload();
    // Picks the column of the width table: 0 for the small layout, 1 for the medium and 2 for the
    // large. A team column on the medium layout is thus 1900 twips, or wider if its longest name
    // needs more.
    const int small = m_layout == RunLayout::Small ? 0 : m_layout == RunLayout::Medium ? 1 : 2;
    const int widths[5][3] = {{300, 300, 700}, {1400, 1900, 2300}, {600, 700, 800}, {1400, 1900, 2300}, {600, 700, 800}};
    for (int c = 0; c < m_teamScoresModel->columnCount(); ++c) {
        if (c <= 4) {
            m_teamScoresGrid->setColumnHidden(c, false);
            // Never narrower than its heading and its cells need in the screen's font.
            m_teamScoresGrid->resizeColumnToContents(c);
            const int needed = m_teamScoresGrid->columnWidth(c);
            m_teamScoresGrid->setColumnWidth(c, std::max(twipsToPixels(widths[c][small]), needed));
        } else {
            // The columns after the second score stay in the array without being shown.
            m_teamScoresGrid->setColumnHidden(c, true);
        }
    }
}

void frmRun::fillTeamScoresPanel()
{
    // A dual meet's panel shows the scores as they stand from the start, not only after the
    // next Score.
    const int style = m_links.session.MeetSettings().meet_meetstyle;
    if (style != 2 && style != 3)
        return;
    scoring::DualScoresInput input{m_links.session, m_eventList, m_layout};
    QString caption;
    // False leaves the panel and its caption as they stand.
    if (!scoring::CurrentDualPanel(m_teamScores, caption, input))
        return;
    ConfigTeamScores();
    m_teamScoresCaption->setText(caption);
}

void frmRun::mnuRescoreMeet_Click()
{
    runOwnCommand(QStringLiteral("mnuRescoreMeet"), [this] { rescoreMeet(); });
}

void frmRun::rescoreMeet()
{
    database::MeetSession& session = m_links.session;
    ui::Prompt& prompt = session.prompt();
    // The reasons not to start are asked for first, so the operator is not made to confirm
    // something that would then be refused.
    const QString refusal = scoring::RescoreRefusal(session.MultiUserMode(), session.MeetSettings(), m_eventList);
    if (!refusal.isEmpty()) {
        prompt.message(refusal);
        return;
    }
    if (prompt.yesNo(scoring::RescoreQuestion()) != ui::Answer::Yes)
        return;
    const QString keptCaption = m_heatDescription->text();
    const int keptRow = CurEvtRow;
    // While this is set, the commands, keys and guarded menu items that test it do nothing. That
    // is needed because processEvents in the loop lets clicks and keys through between two events.
    Rescoring = true;
    m_heatDescription->setStyleSheet(QStringLiteral("color: #800000"));
    try {
        // The loop sets CurEvtRow and opens each completed final itself, without moving the grid,
        // so EventListRowChange does not run and no heat is built for each event.
        for (int r = m_eventList.firstRow(); r <= m_eventList.lastRow() && m_eventList.rowCount() > 0; ++r) {
            if (!scoring::IsCompletedFinal(m_eventList, r))
                continue;
            m_heatDescription->setText(QStringLiteral("Re-Scoring Event ") + m_eventList.text(r, ShownNumber)
                                       + QStringLiteral("..."));
            QCoreApplication::processEvents();
            CurEvtRow = r;
            if (!openRoundOfCurrentRow()) {
                // Held by two other users: not scored again here, and said.
                prompt.message(m_lockRefusal);
                continue;
            }
            if (!m_round.open)
                continue;
            if (scoring::RescoreSkipsFinal(session.MeetSettings(), m_round.multiAge, m_eventList.text(r, HeatOrder)))
                continue;
            const auto event = session.MeetDatabase().selectFirst(
                QStringLiteral("SELECT Score_event FROM Event WHERE Event_ptr = ?"), {m_round.eventPtr});
            // An event that does not score is placed with its derived results and nothing more.
            // When its row is not found, it goes through scoreEvent like a scoring one.
            if (event && !event->toBool(QStringLiteral("Score_event")))
                placeOpenRound(true);
            else
                scoreEvent();
        }
    } catch (const std::exception& e) {
        // One round's failure ends the run; what was scored before it stays scored.
        prompt.error(QStringLiteral("Error: ") + errors::failureOfCommand(QStringLiteral("Re-Score"), e));
    }
    // Reached after a failure as well, since the handler above does not return. It has to be false
    // again before the kept row is opened, or the screen's commands would stay dead.
    Rescoring = false;
    // The statuses first: the kept row's round is then opened again as the list shows it.
    m_eventModel->reload();
    moveToEventRow(keptRow);
    m_heatDescription->setText(keptCaption);
    m_heatDescription->setStyleSheet(QStringLiteral("color: black"));
    QCoreApplication::processEvents();
}

void frmRun::horizontalSeries(const common::GridArray& lanes)
{
    database::MeetSession& session = m_links.session;
    ui::Prompt& prompt = session.prompt();
    // Taken before the dialog opens, for the measure and for storing the series. The placing in
    // the callback takes a new state, because the results have changed by then.
    PlacingState state = placingState();
    QString title;
    if (m_eventList.rowCount() > 0 && CurEvtRow >= m_eventList.firstRow() && CurEvtRow <= m_eventList.lastRow())
        title = m_eventList.text(CurEvtRow, Title);
    auto& dialog = m_links.forms.get<frmRunFieldHorizSeries>(session.MeetDatabase(), session.services(), prompt, this);
    dialog.Abbr = m_round.kind;
    dialog.EvtName = heatWord() + QStringLiteral(" ") + QString::number(CurHeat) + QStringLiteral("  of  ")
                     + QString::number(m_round.heatCount) + QStringLiteral(" - ") + title;
    dialog.RndLtr = m_round.roundLetter;
    dialog.EvtPtr = m_round.eventPtr;
    dialog.MultiPtr = m_round.multPtr;
    dialog.HeatLanes = lanes;
    dialog.Measure = state.resultMeasure;
    dialog.WindPerAttempt = m_round.windPerAttempt;
    dialog.Distance = int(m_round.distance);
    dialog.RoundLockCheck = LockCheckOf(session, m_round);
    // By Close, while the series is open: each changed athlete's best attempt becomes the result,
    // then the round is placed with its derived results. A refused write leaves the series open.
    dialog.store = [&] {
        // The results are stored first, and a refusal there ends it. Without an open round held by
        // this screen the storing is enough and the answer is true; otherwise the placing has to
        // succeed too before the dialog may close.
        return StoreSeriesResults(session, m_round, state, dialog.series())
               && (!m_round.open || !m_round.lockHeld
                   || PlaceRound(session.MeetDatabase(), m_round, placingState(), true, session.services(), prompt));
    };
    SkipNextActivate[0] = true;
    dialog.showSeries();
    afterModal();
    // Not accepted means no redrawing. The accepted case needs no placing here, as the callback
    // has already done it, and goes straight to showing the result.
    if (!dialog.Accept)
        return;
    reloadEventGrid();
    showRecords();
    BuildHeatArray(CurHeat);
}

void frmRun::cmdFKey_Click(int index)
{
    if (Rescoring)
        return;
    // Set before the Score runs, so that the scoring leaves the results list to the call of List
    // further down and the results do not come out twice.
    if (index == 0)
        ScoreOnly = true;
    if (index == 1) {
        // The button re-places the open round with its derived results, unlike the List key.
        if (placeOpenRound(true))
            BuildHeatArray(CurHeat);
        m_eventGrid->setFocus();
        return;
    }
    runKeyAction(FunctionKeyButtonAction(index));
    // The row's Score lists the results itself once the event is scored.
    if (index == 0)
        runKeyAction(RunKeyAction::List);
    m_eventGrid->setFocus();
}

void frmRun::keyPressEvent(QKeyEvent* event)
{
    const int code = keyCodeOf(event);
    if (code == 0) {
        QDialog::keyPressEvent(event);
        return;
    }
    // The key is accepted even when it has no action here. Esc in particular must not go on to
    // QDialog, which would close the screen.
    Form_KeyDown(code, shiftOf(event->modifiers()));
    event->accept();
}

bool frmRun::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && isVisible()) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int code = keyCodeOf(key);
        const int shift = shiftOf(key->modifiers());
        // Function keys, Esc and Ctrl letters are the screen's; typing stays with the controls,
        // and so do the keys that edit a text box's text (Ctrl+A selects it all, Ctrl+C copies).
        if (code != 0 && (code == 27 || code >= 112 || shift == 2) && !editsText(watched, key)) {
            // A wind typed and not yet stored is stored first; a refused one stays to be corrected.
            if (code != 27 && !txtWind_Commit())
                return true;
            Form_KeyDown(code, shift);
            // The key ends here even if it has no action, so the control under the filter does not
            // see it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmRun::closeEvent(QCloseEvent* event)
{
    // The event is refused so that the closing goes through mnuRunClose_Click, which ends an open
    // edit without its check before the screen is hidden.
    event->ignore();
    mnuRunClose_Click();
}

void frmRun::reject()
{
    // Esc never gets here (the screen's keys take it and do nothing); a close request does.
    mnuRunClose_Click();
}

} // namespace velmora::run
