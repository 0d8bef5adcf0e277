/*
 * Runs the event list window from which a cross country or road race is ranked, timed, matched,
 * merged and listed. The menu commands for a race first copy the current grid row into
 * SelectedEventPtr and SelectedEventTitle, then hand those and the check box states to another
 * window or to a list maker. The check boxes are mirrored as text in ModuleOptions, loaded when
 * the window is shown and saved by the Close command. ScoresOnly and FlatHtml are one-run flags
 * that a menu entry raises just before it calls the shared list command, which reads and lowers
 * them.
 */
#include "crosscountry/screens/frmCCmodule.h"

#include "common/screens/ScreenHelpers.h"
#include "crosscountry/ModuleChecks.h"
#include "crosscountry/ScoredList.h"
#include "crosscountry/TrackTablesCopy.h"
#include "crosscountry/screens/ListPrinter.h"
#include "crosscountry/screens/frmCCDownLoad.h"
#include "crosscountry/screens/frmCCRanks.h"
#include "crosscountry/screens/frmCCTime.h"
#include "database/MeetSession.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/ProgressWindow.h"
#include "setup/screens/GridArrayModel.h"
#include "platform/errors/WriteRefusal.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace velmora::crosscountry {

// Builds the menus, grid and boxes only. The saved options and the grid's rows come in with
// Form_Load, so showModule() is the way to open the window.
frmCCmodule::frmCCmodule(CrossCountryLinks links, QWidget* parent)
    : QDialog(parent)
    , m_links(std::move(links))
{
    setObjectName(u"frmCCmodule"_s);
    setWindowTitle(u"Cross Country / Road Race Module"_s);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    bar->setObjectName(u"mnuBar"_s);
    layout->setMenuBar(bar);
    // Makes one menu action and ties it to its command. With a menu given, the action goes into
    // that menu and the bar argument is not used; with a null menu it sits directly on the bar.
    // The action belongs to the window, and the callback is moved into the connection, so it lives
    // as long as the action does.
    auto item = [this](QMenu* menu, QMenuBar* onBar, const char* name, const QString& caption,
                       std::function<void()> run) {
        auto* action = new QAction(caption, this);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
        if (menu)
            menu->addAction(action);
        else
            onBar->addAction(action);
        return action;
    };
    item(nullptr, bar, "mnuClose", u"&Close"_s, [this] { mnuClose_Click(); });
    item(nullptr, bar, "mnuRanks", u"&Ranks"_s, [this] { mnuRanks_Click(); });
    item(nullptr, bar, "mnuTimes", u"&Times"_s, [this] { mnuTimes_Click(); });
    item(nullptr, bar, "mnuMatch", u"&Match"_s, [this] { mnuMatch_Click(); });
    item(nullptr, bar, "mnuMergeChutes", u"MergeC&hutes"_s, [this] { mnuMergeChutes_Click(); });
    item(nullptr, bar, "mnuList", u"&List"_s, [this] { mnuList_Click(); });
    QMenu* score = bar->addMenu(u"&Score"_s);
    score->setObjectName(u"mnuScore"_s);
    item(score, bar, "mnuListandScore", u"&List and Team Scores"_s, [this] { mnuListandScore_Click(); });
    // The flag has to be raised before the call, because the command copies it into its options at
    // the start. The FlatHTML entries below work the same way, and the last of them raises both
    // flags.
    item(score, bar, "mnuScoresOnly", u"Team &Scores Only"_s, [this] {
        ScoresOnly = true;
        mnuListandScore_Click();
    });
    item(nullptr, bar, "mnuSelectTimes", u"S&electTimes"_s, [this] { mnuSelectTimes_Click(); });
    item(nullptr, bar, "mnuDownload", u"&Download"_s, [this] { mnuDownload_Click(); });
    item(nullptr, bar, "mnuUpdate", u"&Update"_s, [this] { mnuUpdate_Click(); });
    QMenu* flat = bar->addMenu(u"&FlatHTML"_s);
    flat->setObjectName(u"mnuFlatHTML"_s);
    item(flat, bar, "mnuFlatListOnly", u"&List Only"_s, [this] {
        FlatHtml = true;
        mnuList_Click();
    });
    item(flat, bar, "mnuFlatListandScores", u"List and &Team Scores"_s, [this] {
        FlatHtml = true;
        mnuListandScore_Click();
    });
    item(flat, bar, "mnuFlatScoresOnly", u"Team &Scores Only"_s, [this] {
        FlatHtml = true;
        ScoresOnly = true;
        mnuListandScore_Click();
    });
    item(nullptr, bar, "mnuAthlete", u"&Athlete"_s, [this] { mnuAthlete_Click(); });

    // The top panel: a blank line that says when a list is being made.
    m_top = new QLabel(u" "_s);
    m_top->setObjectName(u"vsTop"_s);
    m_top->setAlignment(Qt::AlignHCenter);
    layout->addWidget(m_top);
    auto* caption = new QLabel(u"Event List"_s);
    caption->setObjectName(u"lblEventList"_s);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    caption->setStyleSheet(u"color: blue;"_s);
    caption->setAlignment(Qt::AlignHCenter);
    layout->addWidget(caption);
    m_grid = new QTableView;
    m_grid->setObjectName(u"TDBGridEvt"_s);
    // The model shows EventArray, where column 3 is the event's key. That column gets an empty
    // heading here and is hidden in LayoutEventGrid, but takeRace() still reads it from the array.
    m_model = new setup::GridArrayModel(EventArray, m_grid);
    m_model->setHeadings({u"Evt #"_s, u"Rnd"_s, u"Event Name"_s, QString()});
    m_model->setAlignment(0, Qt::AlignHCenter | Qt::AlignVCenter);
    m_model->setAlignment(1, Qt::AlignHCenter | Qt::AlignVCenter);
    m_model->setAlignment(2, Qt::AlignLeft | Qt::AlignVCenter);
    m_grid->setModel(m_model);
    // The grid only picks a race: no cell can be edited, and a click selects one whole row, which
    // matches takeRace() reading a single current row.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->setMinimumHeight(260);
    layout->addWidget(m_grid, 1);
    m_updated = new QLabel;
    m_updated->setObjectName(u"lblUpdated"_s);
    m_updated->setWordWrap(true);
    m_updated->hide();
    layout->addWidget(m_updated);

    // The order of both lists is the order of the option indexes: entry i names and labels box i,
    // which is also ModuleOptions[i] and the box looked up through ModuleOption. Moving an entry
    // in one list alone would put a caption on the wrong option.
    static const char* const names[] = {"chkAverageMile", "chkRoundUpToSeconds", "chkIncludeCompno", "chkMultipleChutes"};
    static const char* const captions[] = {"Show average mile", "Round up to nearest second on reports",
                                           "Include Comp# on Score report", "Using more than one chute"};
    for (int i = 0; i < ModuleOptionCount; ++i) {
        auto* box = new QCheckBox(QString::fromLatin1(captions[i]));
        box->setObjectName(QString::fromLatin1(names[i]));
        connect(box, &QCheckBox::toggled, this, [this, i](bool checked) { boxClicked(i, checked); });
        layout->addWidget(box);
        m_boxes[size_t(i)] = box;
    }
    // Gives the list its full length, since boxClicked() assigns by index and needs the entry to
    // exist. No box is toggled before this point.
    ModuleOptions = QStringList(ModuleOptionCount, u"0"_s);
}

frmCCmodule::~frmCCmodule() = default;

// Fills the window, then blocks in exec() until it is closed. The zero timer can fire only once an
// event loop runs, so the grid is laid out after exec() has started, and m_firstActivation keeps
// that to one time for each showing.
void frmCCmodule::showModule()
{
    Form_Load();
    QTimer::singleShot(0, this, [this] {
        if (m_firstActivation) {
            LayoutEventGrid();
            m_firstActivation = false;
        }
    });
    exec();
}

void frmCCmodule::Form_Load()
{
    WasChanged = false;
    ScoresOnly = false;
    FlatHtml = false;
    m_firstActivation = true;
    if (!multipleChutes() || m_links.CurrentChute == 0)
        m_links.CurrentChute = 1;
    QStringList options;
    QString error;
    // A failed load is told and the window still opens, with the boxes set from whatever the list
    // then holds.
    if (!LoadModuleOptions(ModuleOptionsPath(m_links.programFolder), options, &error))
        m_links.session.prompt().error(u"Error: "_s + errors::failureOfCommand(u"Loading the module options"_s, error));
    // Any text other than "0" ticks the box, so a stored "-1" does. Signals are blocked and
    // boxClicked() is called by hand because toggled fires only on a change: a box that already
    // had the right state would otherwise leave its ModuleOptions entry untouched.
    for (int i = 0; i < ModuleOptionCount; ++i) {
        QSignalBlocker block(m_boxes[size_t(i)]);
        m_boxes[size_t(i)]->setChecked(options.value(i) != u"0"_s);
        boxClicked(i, m_boxes[size_t(i)]->isChecked());
    }
    m_model->reload();
    // Wide enough for the whole menu bar on one line.
    const int menuWidth = layout()->menuBar() ? layout()->menuBar()->sizeHint().width() + 24 : 0;
    // The size is the layout's own wish, but at least 480 by 520, and wider when the menu bar
    // needs it. A bar of 600 gives 624 with the margin of 24.
    resize(sizeHint().expandedTo(QSize(std::max(480, menuWidth), 520)));
    common::PositionForm(this, 0.45, 0.3);
}

void frmCCmodule::LayoutEventGrid()
{
    m_model->reload();
    m_grid->setColumnHidden(3, true);
    // The divisions are in whole numbers, so the widths come to 43, 40 and 193. The last is only a
    // starting value, as the event name column is then set to stretch over the space left.
    m_grid->setColumnWidth(0, 650 / 15);
    m_grid->setColumnWidth(1, 600 / 15);
    m_grid->setColumnWidth(2, 2900 / 15);
    m_grid->horizontalHeader()->setStretchLastSection(false);
    m_grid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    // Selects the first race only when none is current, so a choice already made is kept and an
    // empty list stays without one.
    if (m_model->rowCount() > 0 && !m_grid->currentIndex().isValid())
        m_grid->setCurrentIndex(m_model->index(0, 0));
}

// Keeps ModuleOptions in step with a box, "-1" for ticked and "0" for not. Unticking the box for
// several chutes also goes back to chute 1, so a higher chute number does not linger in
// single-chute work.
void frmCCmodule::boxClicked(int index, bool checked)
{
    ModuleOptions[index] = checked ? u"-1"_s : u"0"_s;
    if (index == ModuleOption::MultipleChutes && !checked)
        m_links.CurrentChute = 1;
}

bool frmCCmodule::multipleChutes() const
{
    return m_boxes[ModuleOption::MultipleChutes]->isChecked();
}

// Copies the chosen race into SelectedEventPtr and SelectedEventTitle, taking the first row when
// none is current. The grid's row is turned into the array's own row through arrayRow(), as the
// two need not be numbered alike. With an empty list or a row past the end it returns early, and
// the earlier selection and the caller's eventName stay as they were.
void frmCCmodule::takeRace(QString* eventName)
{
    const int modelRow = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : 0;
    const int row = m_model->arrayRow(modelRow);
    if (EventArray.rowCount() == 0 || row > EventArray.lastRow())
        return;
    SelectedEventPtr = EventArray.text(row, 3).toInt();
    // An event number 12 with the name "5000 Run" gives "#12 5000 Run". The bare name from column
    // 2 is what eventName receives.
    SelectedEventTitle = u"#"_s + EventArray.text(row, 0) + u' ' + EventArray.text(row, 2);
    if (eventName)
        *eventName = EventArray.text(row, 2);
}

void frmCCmodule::mnuClose_Click()
{
    QString error;
    if (!SaveModuleOptions(ModuleOptionsPath(m_links.programFolder), ModuleOptions, &error)) {
        // The options stay on screen so that nothing is lost unsaid.
        m_links.session.prompt().error(u"Error: "_s + errors::failureOfCommand(u"Saving the module options"_s, error));
        return;
    }
    // Reached only after the options were saved, so this command never closes the window over a
    // failed save.
    done(QDialog::Accepted);
}

void frmCCmodule::mnuRanks_Click()
{
    takeRace();
    frmCCRanks ranks(m_links, this);
    ranks.EventPtr = SelectedEventPtr;
    ranks.EventName = SelectedEventTitle;
    ranks.MultipleChutes = multipleChutes();
    // The optional hook runs after the properties are set and before the window shows, so it sees
    // the final values and may still change them.
    if (beforeRanksShown)
        beforeRanksShown(ranks);
    ranks.showRanks();
}

// Goes on only when the box for several chutes is ticked and MergeChutesRefusal() returns an empty
// text; any other text is the reason shown. A database error in that check is told and ends the
// command as well.
void frmCCmodule::mnuMergeChutes_Click()
{
    ui::Prompt& prompt = m_links.session.prompt();
    if (!multipleChutes()) {
        prompt.message(u"Merging chutes not necessary when not using Multiple Chutes."_s);
        return;
    }
    takeRace();
    try {
        if (const QString refusal = MergeChutesRefusal(m_links.session.MeetDatabase(), SelectedEventPtr);
            !refusal.isEmpty()) {
            prompt.message(refusal);
            return;
        }
    } catch (const errors::Error& error) {
        prompt.error(u"Error: "_s + errors::failureOfCommand(u"Merge All Chutes"_s, error));
        return;
    }
    // Merging opens the time window with matching and merging both on. Several chutes is passed as
    // true outright, since the test above has already required it.
    showTimes(false, true, true, true);
}

void frmCCmodule::mnuTimes_Click()
{
    showTimes(false, multipleChutes(), false, false);
}

void frmCCmodule::mnuSelectTimes_Click()
{
    showTimes(true, multipleChutes(), false, false);
}

void frmCCmodule::mnuMatch_Click()
{
    showTimes(false, multipleChutes(), true, false);
}

// The single route by which the Times, SelectTimes, Match and MergeChutes commands open the time
// window. They differ only in the flags passed. FromDual keeps its default of false here; the dual
// listing sets up its own window in mnuListandScore_Click().
void frmCCmodule::showTimes(bool selectTimes, bool multiple, bool match, bool merge)
{
    takeRace();
    frmCCTime times(m_links, this);
    times.EventPtr = SelectedEventPtr;
    times.EventName = SelectedEventTitle;
    times.SelectTimes = selectTimes;
    times.MultipleChutes = multiple;
    times.MatchRanksTimes = match;
    times.MergeChutes = merge;
    if (beforeTimesShown)
        beforeTimesShown(times);
    times.showTimes();
}

void frmCCmodule::mnuDownload_Click()
{
    if (const QString refusal = DownloadRefusal(m_links.settings); !refusal.isEmpty()) {
        m_links.session.prompt().message(refusal);
        return;
    }
    frmCCDownLoad download(m_links, this);
    download.showDownload();
}

void frmCCmodule::mnuUpdate_Click()
{
    // Its question and messages belong to this window: closing another window, a preview left
    // over it, cannot take them with it.
    const ui::PromptOwner owner(m_links.session.prompt(), this);
    QString eventName;
    takeRace(&eventName);
    // Hides the result of an earlier update, so that a run which is refused or fails does not
    // leave an old success line standing.
    m_updated->hide();
    // A long race takes a while: its progress shows, and the window says when it is done.
    int copied = 0;
    std::unique_ptr<ui::TimedProgress> progress;
    // The callback notes the latest runner number, which serves as the count in the closing line.
    // It creates the progress window on its first call, so a run that stops before copying anyone
    // shows none.
    const bool done = UpdateTrackTables(m_links.session, SelectedEventPtr, eventName, [&](int runner, int total) {
        copied = runner;
        if (!progress)
            progress = std::make_unique<ui::TimedProgress>(u"Update"_s, this);
        progress->step([&] { return u"Copying runner %1 of %2"_s.arg(runner).arg(total); });
    });
    // Takes the progress window down before the outcome is looked at, on success and failure
    // alike.
    progress.reset();
    if (!done)
        return;
    WasChanged = true;
    // The wording follows the count: 1 gives "1 runner of", while 0 or 25 gives "runners of".
    m_updated->setText(u"Update done: "_s + QString::number(copied) + (copied == 1 ? u" runner of "_s : u" runners of "_s)
                       + eventName.trimmed() + u" copied into the meet."_s);
    m_updated->show();
}

void frmCCmodule::mnuAthlete_Click()
{
    if (m_links.showAthletes)
        m_links.showAthletes();
}

void frmCCmodule::mnuList_Click()
{
    // While the list is made the top panel says so and the options cannot be changed under it.
    const auto showBusy = [this](bool busy) {
        m_top->setText(busy ? u"Creating Report Please Wait..."_s : u" "_s);
        for (QCheckBox* box : m_boxes)
            box->setVisible(!busy);
        // Paints at once, since the list is made in this same call and a queued paint would wait
        // until it was over.
        repaint();
    };
    showBusy(true);
    // Hiding a box does not change its tick, so the options can still be read while the boxes are
    // out of sight.
    const bool roundUp = m_boxes[ModuleOption::RoundUpToSeconds]->isChecked();
    const bool chutes = multipleChutes();
    takeRace();
    ListPrinter printer(m_links, this);
    ListRaceResults(m_links.session, SelectedEventPtr, SelectedEventTitle, chutes, roundUp, FlatHtml, printer.print());
    // A flat-HTML request serves one run, whatever its outcome.
    FlatHtml = false;
    showBusy(false);
    m_grid->setFocus();
}

// Makes the scored list, alone or with the scores only. Unless the meet style is 1, the race must
// first pass the finishers check and then go through the time window, so that the listing works
// from matched and saved times.
void frmCCmodule::mnuListandScore_Click()
{
    ScoredListOptions options;
    options.scoresOnly = ScoresOnly;
    options.flatHtml = FlatHtml;
    // Each flag serves one run, whatever its outcome.
    FlatHtml = false;
    // Both flags are lowered before the checks below, because a refusal returns early and a flag
    // left up would carry over into the next list.
    ScoresOnly = false;
    options.averageMile = m_boxes[ModuleOption::AverageMile]->isChecked();
    options.roundUpToSeconds = m_boxes[ModuleOption::RoundUpToSeconds]->isChecked();
    options.includeCompNo = m_boxes[ModuleOption::IncludeCompno]->isChecked();
    options.multipleChutes = multipleChutes();
    takeRace();
    database::MeetSession& session = m_links.session;
    try {
        if (options.scoresOnly && RefuseScoresOnly(session, SelectedEventPtr))
            return;
        // The dual listing cannot go on without saving its match of the chute the time window
        // opens on, which such a race refuses.
        const qint16 chute = m_links.CurrentChute >= 1 && m_links.CurrentChute <= 10 ? m_links.CurrentChute : qint16(1);
        // The chute checked is CurrentChute when it lies from 1 to 10, and otherwise 1: 4 stays 4,
        // while 0 or 11 becomes 1. The style test is repeated further down, where the time window
        // opens, and the two must agree, or a race could reach that window unchecked.
        if (session.MeetSettings().meet_meetstyle != 1)
            if (const QString refusal = RaceFinishersRefusal(session.MeetDatabase(), SelectedEventPtr, chute);
                !refusal.isEmpty()) {
                session.prompt().message(refusal);
                return;
            }
    } catch (const errors::Error& error) {
        session.prompt().error(u"Error: "_s + errors::failureOfCommand(u"List and Score"_s, error));
        return;
    }
    if (session.MeetSettings().meet_meetstyle != 1) {
        // The dual listing: the chute's ranks and times are matched and saved first.
        frmCCTime times(m_links, this);
        // Sets one property of the time window and, when a recorder is attached, reports the same
        // name and value to it. A property assigned directly would work but would be absent from
        // the record.
        const auto set = [this](const char* property, auto& field, auto value) {
            field = value;
            if (recordTimeInput)
                recordTimeInput(QString::fromLatin1(property), QVariant::fromValue(value));
        };
        set("EventPtr", times.EventPtr, SelectedEventPtr);
        set("EventName", times.EventName, SelectedEventTitle);
        set("SelectTimes", times.SelectTimes, false);
        set("MultipleChutes", times.MultipleChutes, options.multipleChutes);
        set("MatchRanksTimes", times.MatchRanksTimes, true);
        set("FromDual", times.FromDual, true);
        if (beforeTimesShown)
            beforeTimesShown(times);
        times.showTimes();
    }
    // Comes after the time window has closed, so the list is made from what was saved there.
    ListPrinter printer(m_links, this);
    ListAndScore(session, SelectedEventPtr, SelectedEventTitle, options, printer.print());
    m_grid->setFocus();
}

// F1 is offered to the help first; a key it does not take goes on to QDialog, which keeps the
// usual dialog keys such as Escape working.
void frmCCmodule::keyPressEvent(QKeyEvent* event)
{
    if (!ShowHelpOnF1(m_links, *event))
        QDialog::keyPressEvent(event);
}

} // namespace velmora::crosscountry
