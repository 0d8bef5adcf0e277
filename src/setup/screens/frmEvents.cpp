/*
 * Runs the events list: a grid over EventGridArray, sort and command buttons, and read-only boxes
 * with the set-up of the highlighted event. LoadEventList() fills the array from the meet
 * database, ConfigEventGrid() sets up the columns, and rowChanged() copies the row's hidden
 * columns into the boxes. Commands open other screens by name through openScreen(), passing a
 * property map and reading answers where needed. ReloadOnActivate decides whether the next
 * Form_Activate() reads the events again, and SelectLastEdited whether it then looks up the last
 * edited event. CurrentEventRow counts from 1 like the array, while the grid's own rows count from
 * 0.
 */
#include "setup/screens/frmEvents.h"

#include "common/MeetServices.h"
#include "common/screens/ListScreenKeys.h"
#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "platform/ui/screens/ChoosingList.h"
#include "platform/ui/screens/Hourglass.h"
#include "platform/ui/Prompt.h"
#include "setup/EventDeletion.h"
#include "setup/SetupState.h"
#include "setup/screens/EventsScreenLink.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora::setup {

namespace {

namespace Col = EventGridColumn;
using ui::twipsToPixels;

// Windows narrower than this use the narrow layout. At 1440 twips to the inch, it is just under
// seven inches.
constexpr int NarrowTwips = 10000;

// The order matches the array columns from Col::FinalsSetup on: rowChanged() puts column
// FinalsSetup + i into box i. Moving a caption without its column would label the wrong value.
const char* const DetailCaptions[] = {"Finals Set-Up",     "Number of Lanes/Pos", "Advancement",
                                      "Heat/Flight Assignment", "Lane/Pos Assignment", "Finals Heat Order",
                                      "Prelim Heat Order", "Score this Event",    "Multi-Age Group",
                                      "Entry Fee"};
// The position is the sort choice itself: it is stored in EventSortChoice and passed to the sort.
const char* const SortCaptions[] = {"Event #", "Gender", "Age Group", "Distance", "Event Type", "Last Entered"};

} // namespace

// --- EventGridModel ---

EventGridModel::EventGridModel(const common::GridArray& array, QObject* parent)
    : QAbstractTableModel(parent), m_array(array)
{
}

// A table has no child rows, so a valid parent gives 0, as Qt expects of flat models.
int EventGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_array.rowCount();
}

int EventGridModel::columnCount(const QModelIndex& parent) const
{
    // Counts the hidden columns too; ConfigEventGrid() hides them in the view, not in the model.
    return parent.isValid() ? 0 : Col::Last + 1;
}

QVariant EventGridModel::data(const QModelIndex& index, int role) const
{
    // The row is checked against the array as it is now, because the array can shrink before the
    // view has been told.
    if (!index.isValid() || index.row() >= m_array.rowCount())
        return {};
    // Grid row 0 is the array's first row, so with an array starting at 1, grid row 4 reads array
    // row 5.
    if (role == Qt::DisplayRole)
        return m_array.text(m_array.firstRow() + index.row(), index.column());
    // The event name keeps the view's default alignment; the other columns are centred.
    if (role == Qt::TextAlignmentRole && index.column() != Col::Title)
        return int(Qt::AlignCenter);
    return {};
}

QVariant EventGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Before setHeadings() has run the list is empty, and the base class supplies its numbered
    // headings.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_headings.size())
        return m_headings.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

// Sends no signal itself. The new headings show once reload() resets the model, which
// ConfigEventGrid() does right after.
void EventGridModel::setHeadings(const QStringList& headings)
{
    m_headings = headings;
}

// Copies nothing: the reset makes the view ask for the row count and the cells again. It is needed
// after each change to the array, which can't notify the view. A reset also drops the view's
// current row, so callers set the row again afterwards.
void EventGridModel::reload()
{
    beginResetModel();
    endResetModel();
}

// --- frmEvents ---

frmEvents::frmEvents(database::MeetSession& session, EventEditorFlags& editorFlags, const ScreenOpener& opener,
                     QWidget* parent)
    : ActivatedDialog(parent), m_session(session), m_editorFlags(editorFlags), m_opener(opener)
{
    ui::Hourglass hourglass;
    setObjectName(QStringLiteral("frmEvents"));
    setWindowTitle(QStringLiteral("Events"));
    m_lists = SeedingOptionLists::load();
    // One empty row exists before the first load, so cell() and the model have a valid row to work
    // with.
    EventGridArray.redim(1, 1, 0, Col::Last);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // The title bar the window manager adds comes off the height; move() places the frame,
        // so the title bar stays on the screen.
        const int titleBar = qMax(style()->pixelMetric(QStyle::PM_TitleBarHeight), 32);
        // On a 1920 by 1040 work area with a 32-pixel title bar this gives 1843 by 987 pixels. The
        // window starts 38 pixels in from the left, which leaves about the same margin on the
        // right.
        resize(int(area.width() * 0.96), int(area.height() * 0.98) - titleBar);
        move(area.x() + int(area.width() * 0.02), area.y() + int(area.height() * 0.01));
    }
    // Taken after the resize, since the width just set decides it. The sort captions and column
    // widths below depend on it.
    NarrowLayout = ui::pixelsToTwips(width()) < NarrowTwips;

    auto* layout = new QHBoxLayout(this);

    // Command buttons.
    auto* left = new QWidget(this);
    left->setObjectName(QStringLiteral("vsLeft"));
    auto* leftLayout = new QVBoxLayout(left);
    // Returns the button so that two of them can be kept: Custom Lanes, which rowChanged() enables
    // and renames, and Close, which takes the focus from the detail boxes.
    auto addButton = [&](const char* name, const char* caption, void (frmEvents::*slot)()) {
        auto* button = new QPushButton(QString::fromUtf8(caption), left);
        button->setObjectName(QString::fromLatin1(name));
        connect(button, &QPushButton::clicked, this, slot);
        leftLayout->addWidget(button);
        return button;
    };
    addButton("cmdAddEvt", "&Add Events", &frmEvents::cmdAddEvt_Click);
    addButton("cmdEditEvt", "&Edit Event", &frmEvents::cmdEditEvt_Click);
    addButton("cmdDelEvt", "&Delete Event", &frmEvents::cmdDelEvt_Click);
    addButton("cmdReNumber", "Re-&Number", &frmEvents::cmdReNumber_Click);
    addButton("cmdComments", "E&vent Comments", &frmEvents::cmdComments_Click);
    m_customLanes = addButton("cmdCustomLanes", "Custom &Lanes", &frmEvents::cmdCustomLanes_Click);
    addButton("cmdMultiEvents", "&Multi Sub-Events", &frmEvents::cmdMultiEvents_Click);
    addButton("cmdPrintEvt", "&Reports", &frmEvents::cmdPrintEvt_Click);
    addButton("cmdRecords", "Rec&ords", &frmEvents::cmdRecords_Click);
    addButton("cmdSessions", "&Sessions", &frmEvents::cmdSessions_Click);
    addButton("cmdTimeStds", "&Time/Mark Standards", &frmEvents::cmdTimeStds_Click);
    leftLayout->addStretch();
    m_close = addButton("cmdClose", "&Close", &frmEvents::cmdClose_Click);
    layout->addWidget(left);

    auto* middle = new QVBoxLayout;
    layout->addLayout(middle, 1);

    // Sort buttons.
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("vsTop"));
    auto* topLayout = new QHBoxLayout(top);
    auto* sortBy = new QLabel(QStringLiteral("Sort By:"), top);
    sortBy->setObjectName(QStringLiteral("lblSortBy"));
    topLayout->addWidget(sortBy);
    for (int i = 0; i < 6; ++i) {
        QString caption = QString::fromLatin1(SortCaptions[i]);
        if (NarrowLayout && i == 5)
            caption = QStringLiteral("Last");
        if (NarrowLayout && i == 2)
            caption = QStringLiteral("Age Grp");
        auto* button = new QPushButton(caption, top);
        button->setObjectName(QStringLiteral("cmdSort_%1").arg(i));
        connect(button, &QPushButton::clicked, this, [this, i] { cmdSort_Click(i); });
        topLayout->addWidget(button);
        m_sortButtons << button;
    }
    topLayout->addStretch();
    middle->addWidget(top);

    auto* body = new QHBoxLayout;
    middle->addLayout(body, 1);

    // The grid.
    auto* center = new QWidget(this);
    center->setObjectName(QStringLiteral("vsCenter"));
    auto* centerLayout = new QVBoxLayout(center);
    centerLayout->setContentsMargins(0, 0, 0, 0);
    // Made before the widths below are worked out, because columnWidth() measures its texts in the
    // grid's font.
    m_grid = new QTableView(center);
    m_grid->setObjectName(QStringLiteral("TDBGridEvt"));
    // The list grows by what its rounds and status columns need beyond their designed widths.
    center->setFixedWidth(twipsToPixels(NarrowLayout ? 5000 : 6500) + widenedBy());
    // Panel and grid are widened by the same amount, so the grid stays about 75 twips narrower
    // than the panel around it.
    m_grid->setFixedWidth(twipsToPixels((NarrowLayout ? 5000 : 6500) - 75) + widenedBy());
    m_model = new EventGridModel(EventGridArray, this);
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->installEventFilter(this);
    connect(m_grid, &QTableView::doubleClicked, this, [this] { cmdEditEvt_Click(); });
    ui::RowChoosesWhatIsShown(*m_grid);
    // Connected after setModel(), which gives the view a new selection model; a connection made
    // earlier would listen to the old one. An invalid current index counts as row 1.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { rowChanged(current.isValid() ? current.row() + 1 : 1); });
    // The size comparison ends the recursion, because resizeSection() sends this signal again.
    // While m_titleWidth is 0 the rule is off, and ConfigEventGrid() can set widths freely.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        // The event name keeps its width.
        if (section == Col::Title && m_titleWidth > 0 && size != m_titleWidth)
            m_grid->horizontalHeader()->resizeSection(Col::Title, m_titleWidth);
    });
    centerLayout->addWidget(m_grid);
    body->addWidget(center);

    // The highlighted event's set-up.
    auto* right = new QWidget(this);
    right->setObjectName(QStringLiteral("vsRight"));
    auto* rightLayout = new QGridLayout(right);
    for (int i = 0; i < 10; ++i) {
        auto* label = new QLabel(QString::fromLatin1(DetailCaptions[i]), right);
        label->setObjectName(QStringLiteral("lblEData_%1").arg(i));
        auto* box = new QLineEdit(right);
        box->setObjectName(QStringLiteral("txtEData_%1").arg(i));
        box->setReadOnly(true);
        // Shown only: no tab stop, and a click on it hands the keyboard to Close.
        box->setFocusPolicy(Qt::ClickFocus);
        box->installEventFilter(this);
        rightLayout->addWidget(label, i, 0);
        rightLayout->addWidget(box, i, 1);
        m_details << box;
    }
    rightLayout->setRowStretch(10, 1);
    body->addWidget(right, 1);

    paintSortButtons();
}

db::Database& frmEvents::meet() const
{
    return m_session.MeetDatabase();
}

bool frmEvents::emptyList() const
{
    return IsEmptyEventList(EventGridArray);
}

// The row is held within the array, so a current row of 5 in a list of three reads row 3.
QString frmEvents::cell(int column) const
{
    const int row = qBound(EventGridArray.firstRow(), CurrentEventRow, EventGridArray.lastRow());
    return EventGridArray.text(row, column);
}

// Text that is not a number gives 0, and so does the row shown when loading fails.
qint64 frmEvents::currentEventPtr() const
{
    return cell(Col::EventPtr).toLongLong();
}

int frmEvents::showEvents()
{
    return exec();
}

// While the screen is hidden only the flag is set; the events are then read at the next
// activation.
void frmEvents::refresh()
{
    ReloadOnActivate = true;
    if (isVisible())
        Form_Activate();
}

// Called at activation and directly after the editor, but it reads the events only when a reload
// was asked for. m_activating stops a second run inside the first, for instance if an error
// message shown during loading makes the window active again.
void frmEvents::Form_Activate()
{
    if (!ReloadOnActivate || m_activating)
        return;
    m_activating = true;
    LoadEventList();
    ConfigEventGrid();
    // The event is found by its pointer because adding, editing or sorting can change its row. If
    // it isn't found, the row set by the load stays, and the request is dropped either way.
    if (SelectLastEdited) {
        if (m_lastEvtPtr > 0) {
            const int row = FindEventRow(EventGridArray, m_lastEvtPtr);
            if (row > 0)
                setCurrentRow(row);
        }
        SelectLastEdited = false;
    }
    ReloadOnActivate = false;
    m_activating = false;
}

// Passes the current sort choice along, so a reload keeps the order the user picked. Errors are
// handled here, and callers can go on with a usable array in either case.
void frmEvents::LoadEventList()
{
    try {
        // Declared inside the try block, so the wait cursor ends before the catch block shows its
        // message.
        const ui::Hourglass hourglass; // the events are read and sorted
        BuildEventGridArray(meet(), EventGridArray, m_lists, m_session.services(), EventSortChoice);
    } catch (const db::Error& e) {
        // The list shows the meet as empty rather than half a list.
        m_session.prompt().error(QStringLiteral("Problem reading the events: ") + e.description());
        // What was read so far is replaced by one row of blanks with a title and pointer 0, so no
        // half-read event can be chosen for a command.
        EventGridArray.redim(1, 1, 0, Col::Last);
        for (int c = 0; c <= Col::Last; ++c)
            EventGridArray.set(1, c, QStringLiteral(" "));
        EventGridArray.set(1, Col::Title, QStringLiteral("No events in database"));
        EventGridArray.set(1, Col::EventPtr, QStringLiteral("0"));
    }
    m_model->reload();
    // The list may have become shorter: after deleting the last of 12 events, row 12 becomes row
    // 11.
    if (CurrentEventRow > EventGridArray.lastRow())
        CurrentEventRow = EventGridArray.lastRow();
    if (CurrentEventRow < 1)
        CurrentEventRow = 1;
    setCurrentRow(CurrentEventRow);
}

// Sets headings, hidden columns and widths, then selects the row again. It relies on
// CurrentEventRow, so LoadEventList() runs before it.
void frmEvents::ConfigEventGrid()
{
    QStringList headings;
    for (int c = 0; c <= Col::Last; ++c)
        headings << QString();
    headings[Col::Number] = QStringLiteral("Evt #");
    headings[Col::Title] = QStringLiteral("Event Name");
    headings[Col::Rounds] = QStringLiteral("Rnds");
    headings[Col::Status] = QStringLiteral("Status");
    m_model->setHeadings(headings);
    m_model->reload();
    // Columns after Status are data only; cell() and rowChanged() read them from the array though
    // they are never shown.
    for (int c = 0; c <= Col::Last; ++c)
        m_grid->setColumnHidden(c, c > Col::Status);
    // Zero switches off the fixed name width while the columns are set. The real width is stored
    // afterwards and holds from then on.
    m_titleWidth = 0;
    for (int c = 0; c <= Col::Status; ++c)
        m_grid->setColumnWidth(c, columnWidth(c));
    m_titleWidth = columnWidth(Col::Title);
    setCurrentRow(CurrentEventRow);
}

// The width tables have four entries, so the column must be 0 to 3. Number and name keep their
// designed width, since no texts are listed for them. If the rounds column is designed at 43
// pixels and its longest text needs 62 with padding, 62 is used.
int frmEvents::columnWidth(int column) const
{
    const int widths[] = {850, 3600, 650, 1000};
    const int narrow[] = {650, 2500, 550, 900};
    const int designed = twipsToPixels(NarrowLayout ? narrow[column] : widths[column]);
    // The rounds and the status are never cut: their longest texts set the least width.
    QStringList longest;
    if (column == Col::Rounds)
        longest = {QStringLiteral("Rnds"), QStringLiteral("P/Q/S/F"), QStringLiteral("P/S/F")};
    else if (column == Col::Status)
        longest = {QStringLiteral("Unseeded"), QStringLiteral("F - Seeded"), QStringLiteral("P - Seeded"),
                   QStringLiteral("Q - Seeded"), QStringLiteral("S - Seeded"), QStringLiteral("Unknown")};
    const QFontMetrics metrics(m_grid ? m_grid->font() : font());
    int needed = 0;
    // Two average characters are added to each text as room for the cell's margins.
    for (const QString& text : longest)
        needed = std::max(needed, metrics.horizontalAdvance(text) + 2 * metrics.averageCharWidth());
    return std::max(designed, needed);
}

// Adds up what the rounds and status columns take beyond their design: 62 instead of 43 pixels for
// one and no change for the other gives 19. It can't be negative, as columnWidth() never goes
// below the design. The tables must match those in columnWidth().
int frmEvents::widenedBy() const
{
    int extra = 0;
    for (int column : {int(Col::Rounds), int(Col::Status)}) {
        const int widths[] = {850, 3600, 650, 1000};
        const int narrow[] = {650, 2500, 550, 900};
        extra += columnWidth(column) - twipsToPixels(NarrowLayout ? narrow[column] : widths[column]);
    }
    return extra;
}

// Takes a row counted from 1 and holds it within the list, so callers may pass a row that no
// longer exists. An empty model is left alone.
void frmEvents::setCurrentRow(int row)
{
    if (m_model->rowCount() == 0)
        return;
    row = qBound(1, row, m_model->rowCount());
    m_grid->setCurrentIndex(m_model->index(row - 1, 0));
    m_grid->selectRow(row - 1);
    // Called directly because the view signals only a change of current row. The boxes must also
    // be refreshed when the row number is the same but its contents are new.
    rowChanged(row);
}

// Reached from the grid's signal and from setCurrentRow(). The row is stored even when it lies
// outside the array; only the boxes and the lane button are then left as they were.
void frmEvents::rowChanged(int row)
{
    CurrentEventRow = row;
    if (row < EventGridArray.firstRow() || row > EventGridArray.lastRow())
        return;
    for (int i = 0; i < m_details.size(); ++i)
        m_details[i]->setText(EventGridArray.text(row, Col::FinalsSetup + i));
    // The button's caption and state come from the same two columns on which
    // cmdCustomLanes_Click() chooses its screen, so a new lane rule affects both places.
    const LaneButtonState lanes =
        LaneButtonFor(EventGridArray.text(row, Col::TrackOrField), EventGridArray.text(row, Col::LaneRule));
    m_customLanes->setEnabled(lanes.enabled);
    m_customLanes->setText(lanes.caption);
}

// A button's position equals its sort choice. The others get an empty style sheet, which takes off
// the highlight of the previous choice.
void frmEvents::paintSortButtons()
{
    for (int i = 0; i < m_sortButtons.size(); ++i) {
        m_sortButtons[i]->setStyleSheet(i == EventSortChoice
                                            ? QStringLiteral("background-color: rgb(128, 0, 0); color: white;")
                                            : QString());
    }
}

// Returns true when the opener gave a result. Otherwise the user has already been told, and the
// answers map is left untouched, so callers need no message of their own.
bool frmEvents::openScreen(const QString& screen, const QVariantMap& properties, QVariantMap* answers)
{
    std::optional<QVariantMap> result;
    // An opener that isn't set ends the same way as a screen that gives no result.
    if (m_opener)
        result = m_opener(screen, properties);
    if (!result) {
        m_session.prompt().message(NotCompletedMessage());
        return false;
    }
    if (answers)
        *answers = *result;
    return true;
}

// --- commands ---

void frmEvents::cmdSort_Click(int index)
{
    // A list without events has nothing to reorder, so the choice and the highlighted button stay
    // as they are.
    if (emptyList()) {
        m_session.prompt().message(QStringLiteral("Nothing to sort !"));
        return;
    }
    {
        ui::Hourglass hourglass;
        // Stored as well as used, so that later loads sort by it too. The array is sorted in place
        // without reading the database, and the highlight keeps its row number, which may now hold
        // another event.
        EventSortChoice = index;
        SortEventGridArray(EventGridArray, index);
        m_model->reload();
        setCurrentRow(CurrentEventRow);
    }
    paintSortButtons();
}

// Sets the flags and runs the editor, but doesn't reload: the callers do that with
// Form_Activate(), which finds both flags set.
void frmEvents::runEventEditor(bool adding, const QString& caption)
{
    ReloadOnActivate = true;
    SelectLastEdited = true;
    m_editorFlags.EditCancelled = false;
    m_editorFlags.AddingEvent = adding;
    // The editor keeps the highlighted event as its last one until it saves a new event.
    m_lastEvtPtr = currentEventPtr();
    QVariantMap answers;
    // An answer without LastEvtPtr leaves the highlighted event as the one to select again.
    if (openScreen(QStringLiteral("frmEvtAddEdit"),
                   {{QStringLiteral("Caption"), caption}, {QStringLiteral("EventPtr"), currentEventPtr()}}, &answers))
        m_lastEvtPtr = answers.value(QStringLiteral("LastEvtPtr"), m_lastEvtPtr).toLongLong();
}

// Has no check for an empty list, unlike editing, because the first event is added from here.
void frmEvents::cmdAddEvt_Click()
{
    m_editorFlags.FirstAddPending = true;
    runEventEditor(true, QStringLiteral("Add New Event"));
    Form_Activate();
}

void frmEvents::cmdEditEvt_Click()
{
    if (emptyList()) {
        m_session.prompt().message(QStringLiteral("Nothing to Edit !"));
        return;
    }
    runEventEditor(false, QStringLiteral("Event Edit"));
    unsetCursor();
    Form_Activate();
}

void frmEvents::cmdDelEvt_Click()
{
    const DeleteOutcome outcome =
        DeleteEventCommand(meet(), EventGridArray, CurrentEventRow, m_session.MultiUserMode(), m_session.prompt());
    // An event that is already gone also calls for a reload, since the grid still shows it. With
    // other outcomes the list is left alone.
    if (outcome == DeleteOutcome::Deleted || outcome == DeleteOutcome::EventGone) {
        LoadEventList();
        ConfigEventGrid();
    }
}

void frmEvents::cmdReNumber_Click()
{
    if (emptyList()) {
        m_session.prompt().message(QStringLiteral("There are no events to re-number !"));
        return;
    }
    try {
        // Starting bounds of 1 and 999. The dialog receives whatever they hold after
        // RenumberBounds() has run.
        int low = 1;
        int high = 999;
        RenumberBounds(meet(), EventGridArray, low, high);
        QVariantMap answers;
        if (!openScreen(QStringLiteral("frmEventsReNumber"),
                        {{QStringLiteral("LowEventNo"), low}, {QStringLiteral("HighEventNo"), high}}, &answers))
            return;
        // The dialog's OK moved the events while it was open.
        if (!answers.value(QStringLiteral("Accept")).toBool())
            return;
    } catch (const db::Error& e) {
        // Goes on to the reload below, so after an error the grid shows the numbers the database
        // really holds.
        m_session.prompt().error(QStringLiteral("Problem re-numbering events: ") + e.description());
    }
    LoadEventList();
    ConfigEventGrid();
}

void frmEvents::cmdComments_Click()
{
    if (emptyList()) {
        m_session.prompt().message(QStringLiteral("No events set-up !"));
        return;
    }
    // Only tests that the event still exists; the record itself isn't used. If it is gone, for
    // example deleted on another computer, no screen opens.
    if (!meet().seek(QStringLiteral("Event"), QStringLiteral("eventptr"), {currentEventPtr()}))
        return;
    openScreen(QStringLiteral("frmEvtComments"),
               {{QStringLiteral("EventType"), QStringLiteral("E")},
                {QStringLiteral("EventPtr"), currentEventPtr()},
                {QStringLiteral("EventName"),
                 QStringLiteral("Event ") + cell(Col::Number) + QStringLiteral(" - ") + cell(Col::Title)}});
}

// Works for track events only, and the lane rule picks the screen. Rules 1 and 4 open the same
// screen for lanes or alleys, 2 opens it with the event's own lane counts, and 5 opens the
// waterfall screen. A blank or different rule opens nothing.
void frmEvents::cmdCustomLanes_Click()
{
    if (cell(Col::TrackOrField) != QLatin1String("T"))
        return;
    const QString number = cell(Col::Number);
    const qint64 ptr = currentEventPtr();
    switch (cell(Col::LaneRule).trimmed().toInt()) {
    case 1:
        openScreen(QStringLiteral("frmStdLanes"), {{QStringLiteral("LaneOrAlley"), QStringLiteral("L")},
                                                   {QStringLiteral("EvtNumLtr"), number},
                                                   {QStringLiteral("CustomLanes"), false}});
        break;
    case 2: {
        // The lane counts are read from the event's record at this moment, not from the grid. If
        // the event is gone, nothing opens.
        const std::optional<db::Row> event = meet().seek(QStringLiteral("Event"), QStringLiteral("eventptr"), {ptr});
        if (!event)
            return;
        openScreen(QStringLiteral("frmStdLanes"),
                   {{QStringLiteral("EvtNumLtr"), number},
                    {QStringLiteral("EvtPtr"), ptr},
                    {QStringLiteral("PreLaneSize"), event->toInt(QStringLiteral("Num_prelanes"))},
                    {QStringLiteral("FinLaneSize"), event->toInt(QStringLiteral("Num_finlanes"))},
                    {QStringLiteral("LaneOrAlley"), QStringLiteral("N")},
                    {QStringLiteral("CustomLanes"), true}});
        break;
    }
    case 4:
        openScreen(QStringLiteral("frmStdLanes"), {{QStringLiteral("LaneOrAlley"), QStringLiteral("A")},
                                                   {QStringLiteral("EvtNumLtr"), number},
                                                   {QStringLiteral("CustomLanes"), false}});
        break;
    case 5:
        openScreen(QStringLiteral("frmWaterfall"),
                   {{QStringLiteral("EventPtr"), ptr}, {QStringLiteral("CustomType"), QStringLiteral("A")}});
        break;
    default:
        break;
    }
}

// One combined event anywhere in the list is enough. The screen gets no event pointer, so the
// highlighted row plays no part in what it shows.
void frmEvents::cmdMultiEvents_Click()
{
    for (int row = EventGridArray.firstRow(); row <= EventGridArray.lastRow(); ++row) {
        if (EventGridArray.text(row, Col::TrackOrField) == QLatin1String("M")) {
            openScreen(QStringLiteral("frmEventMulti"), {});
            return;
        }
    }
    m_session.prompt().message(QStringLiteral("No multi-events have been set-up.\r\rClick Add Event and set-up a multi-event."));
}

// Opens with an empty list too, unlike records, sessions and standards, which need events first.
void frmEvents::cmdPrintEvt_Click()
{
    openScreen(QStringLiteral("frmRptEvt"), {});
}

void frmEvents::cmdRecords_Click()
{
    if (emptyList()) {
        m_session.prompt().message(QStringLiteral("Must set-up events first before setting up records !"));
        return;
    }
    openScreen(QStringLiteral("frmRecords"), {});
}

void frmEvents::cmdSessions_Click()
{
    if (emptyList()) {
        m_session.prompt().message(QStringLiteral("No events set-up !"));
        return;
    }
    openScreen(QStringLiteral("frmSessions"), {});
}

void frmEvents::cmdTimeStds_Click()
{
    if (emptyList()) {
        m_session.prompt().message(QStringLiteral("Must set-up events first before setting up time standards !"));
        return;
    }
    openScreen(QStringLiteral("frmTimeStd"), {});
}

// Hiding ends the exec() behind showEvents() but keeps the object. The flag makes the next opening
// read the events again, since other screens may have changed them meanwhile.
void frmEvents::cmdClose_Click()
{
    ReloadOnActivate = true;
    hide();
}

// --- window events ---

void frmEvents::keyPressEvent(QKeyEvent* event)
{
    // The handlers are matched by position: add, close, first row, last row, open a screen. Keys
    // the shared handler doesn't take go on to QDialog.
    const common::ListScreenKeys keys{[this] { cmdAddEvt_Click(); }, [this] { cmdClose_Click(); },
                                      [this] { setCurrentRow(1); }, [this] { setCurrentRow(m_model->rowCount()); },
                                      [this](const QString& screen) { openScreen(screen, {}); }};
    if (!common::HandleListScreenKey(event, keys))
        QDialog::keyPressEvent(event);
}

void frmEvents::closeEvent(QCloseEvent* event)
{
    // The close box runs Close, which keeps the screen and its sort order.
    if (event->spontaneous()) {
        // Spontaneous events come from the window system. Ignoring the event keeps Qt from closing
        // the window itself; a close() made by the program takes the normal path below.
        event->ignore();
        cmdClose_Click();
        return;
    }
    QDialog::closeEvent(event);
}

bool frmEvents::eventFilter(QObject* watched, QEvent* event)
{
    // For an object that isn't a line edit the cast gives null, which the list of boxes never
    // holds. Returning false lets the box still handle its own focus event.
    if (event->type() == QEvent::FocusIn && m_details.contains(qobject_cast<QLineEdit*>(watched))) {
        m_close->setFocus();
        return false;
    }
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The table would otherwise handle these keys first; Home and End, for example, would move
        // within the grid instead of running the screen's first and last row commands.
        if (key->key() == Qt::Key_Home || key->key() == Qt::Key_End || key->key() == Qt::Key_F3
            || key->key() == Qt::Key_F1) {
            keyPressEvent(key);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velmora::setup
