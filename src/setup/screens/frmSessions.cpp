/*
 * Runs the dialog that puts rounds of events into sessions: sessions on top, the event list below
 * left, the schedule below right. Database work is done by free functions called through guarded,
 * and two models show SessionRoundArray and SessionScheduleArray, whose rows count from 1 while
 * grid rows count from 0. Choosing a session sets CurrSessKey and reloads the schedule. Adding or
 * removing a round changes the database first, then the schedule, then the mark that colours the
 * event list. Typed cells go through the delegate to acceptScheduleCell. Until Form_Activate
 * clears FirstActivate, a row change loads no schedule.
 */
#include "setup/screens/frmSessions.h"

#include "common/DatesAndTimes.h"
#include "common/ProgramTexts.h"
#include "database/MeetSession.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/ChoosingList.h"
#include "platform/ui/screens/FormRegistry.h"
#include "platform/ui/screens/HoldingGrid.h"
#include "platform/ui/screens/Hourglass.h"
#include "platform/ui/screens/Typing.h"
#include "setup/screens/GridArrayModel.h"
#include "setup/screens/frmSessAddEdit.h"
#include "setup/screens/frmSessHeats.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::setup {

namespace RC = SessionRoundColumn;
namespace SC = SessionScheduleColumn;
using ui::twipsToPixels;

namespace {

const QColor kYellow(255, 255, 0);

QLabel* gridCaption(const QString& text, QWidget* parent, const char* name)
{
    auto* caption = new QLabel(text, parent);
    caption->setObjectName(QString::fromLatin1(name));
    caption->setStyleSheet(QStringLiteral("font-weight: bold; color: rgb(0, 0, 255);"));
    caption->setAlignment(Qt::AlignCenter);
    return caption;
}

// Its keys and clicks hold `messages`, when given, until they have been handled.
QTableView* makeGrid(QWidget* parent, const char* name, ui::GridMessages* messages = nullptr)
{
    auto* grid = new ui::HoldingGrid(messages, parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->verticalHeader()->hide();
    // Row height follows the grid's own font, with 6 pixels to spare, so a larger font does not
    // cut the text.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->setGridStyle(Qt::SolidLine);
    grid->setStyleSheet(QStringLiteral("QTableView { gridline-color: rgb(211, 211, 211); }"));
    return grid;
}

} // namespace

// The session list: day, start time, entry limit, number and letter, title; ordered by day, start
// time, number and letter.
class SessionListModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    // Filled from outside by RefreshSessionList. Whoever replaces the rows must call reload
    // afterwards, or the grid goes on with the old row count.
    std::vector<db::Row> rows;
    bool small = false;
    bool militaryTime = false;

    // A table has no child rows, so a valid parent answers 0, as Qt expects of flat models.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : int(rows.size()); }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : 5; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= int(rows.size()))
            return {};
        const db::Row& row = rows[std::size_t(index.row())];
        if (role == Qt::DisplayRole) {
            switch (index.column()) {
            case 0:
                return QString::number(row.toInt(QStringLiteral("Sess_day")));
            case 1:
                return common::FormatTimeOfDay(int(row.toLong(QStringLiteral("Sess_starttime"))), militaryTime);
            case 2:
                return QString::number(row.toInt(QStringLiteral("Sess_entrymax")));
            case 3:
                // Number and letter are joined without a blank: session 3 with letter A shows as
                // 3A, and without a letter as 3.
                return QString::number(row.toInt(QStringLiteral("Sess_no"))) + row.text(QStringLiteral("Sess_ltr")).trimmed();
            default:
                return row.text(QStringLiteral("Sess_name"));
            }
        }
        if (role == Qt::TextAlignmentRole)
            return int(index.column() == 4 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        if (role == Qt::ToolTipRole && index.column() == 2)
            return QStringLiteral(" Maximum individual entries per person for this session ");
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal)
            return {};
        if (role == Qt::TextAlignmentRole)
            return int(section == 4 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        if (role != Qt::DisplayRole)
            return {};
        switch (section) {
        case 0:
            return QStringLiteral("Day");
        case 1:
            return QStringLiteral("Start Time");
        case 2:
            return small ? QStringLiteral("EMax") : QStringLiteral("Entry Limit");
        case 3:
            return QStringLiteral("Session #");
        default:
            return QStringLiteral("Title for Session");
        }
    }
    // The rows have already been replaced when this runs, so the reset merely tells the views to
    // start again. It also drops the grid's current cell, which is why callers set one afterwards.
    void reload()
    {
        beginResetModel();
        endResetModel();
    }
    // Answers 0 for a row outside the list, so the -1 that currentSessionRow gives when nothing is
    // current turns into key 0, no session.
    qint64 key(int row) const
    {
        return row >= 0 && row < int(rows.size()) ? rows[std::size_t(row)].toLong(QStringLiteral("Sess_ptr")) : 0;
    }
};

// The event list: rounds already in a session are yellow.
class SessionRoundModel : public GridArrayModel {
public:
    SessionRoundModel(const common::GridArray& array, QObject* parent) : GridArrayModel(array, parent), m_array(array) {}
    QVariant data(const QModelIndex& index, int role) const override
    {
        // White needs exactly N in the Scheduled column; a row with another value there is yellow.
        // Model row 0 is array row 1, hence the + 1 here and in the other lookups.
        if (role == Qt::BackgroundRole && index.isValid() && index.row() < m_array.rowCount())
            return m_array.text(index.row() + 1, RC::Scheduled) == QLatin1String("N") ? QColor(Qt::white) : kYellow;
        return GridArrayModel::data(index, role);
    }

private:
    const common::GridArray& m_array;
};

// The schedule: typed cells go to the screen's checks.
class SessionScheduleModel : public GridArrayModel {
public:
    SessionScheduleModel(const common::GridArray& array, frmSessions& screen)
        : GridArrayModel(array, &screen), m_array(array), m_screen(screen)
    {
    }
    QModelIndex dragCell; // painted yellow while a drag passes over the schedule

    // Asked of the screen at the moment of use, because whether a cell may be edited depends on
    // its line, on a drag in progress and on whether the schedule is empty.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = GridArrayModel::flags(index);
        if (index.isValid() && m_screen.scheduleCellEditable(index.row() + 1, index.column()))
            f |= Qt::ItemIsEditable;
        return f;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::BackgroundRole && index.isValid() && index == dragCell)
            return kYellow;
        if (role == Qt::ToolTipRole && index.isValid()) {
            switch (index.column()) {
            case SC::AltEventNo:
                return QStringLiteral(" Optional Alternate Event Numbers; 4 digits and an alpha character permitted ");
            case SC::Report:
                return QStringLiteral(" H = Heat Sheet,  P = Performance List ");
            case SC::RoundShown:
                return QStringLiteral(" P = Prelims,  Q = Qtrs  S = Semis,  F = Finals,  or F plus a number of final "
                                      "heats in split session ");
            case SC::Title:
                return QStringLiteral(" Drag an event name to another row to change its order in the session ");
            case SC::Order:
                return QStringLiteral(" Click any number in the order number column to change the order ");
            default:
                return {};
            }
        }
        // The editor starts from the trimmed value plus one blank, so a stored 12A opens as 12A
        // followed by a space. The refusal that reopens a cell trimmed builds its text in the same
        // way.
        if (role == Qt::EditRole && index.isValid() && index.row() < m_array.rowCount())
            return m_array.text(index.row() + 1, index.column()).trimmed() + QLatin1Char(' ');
        return GridArrayModel::data(index, role);
    }
    // The model holds its array as const and stores nothing itself. The text goes to the screen
    // and from there to the delegate, so a value set through the model takes the same road as a
    // typed one.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole || !index.isValid())
            return false;
        return m_screen.typedIntoSchedule(index, value.toString());
    }
    // Takes the model's row, counted from 0, and announces the whole line, hidden columns
    // included, so that other cells of the line that changed along with the typed one are drawn
    // again.
    void rowChanged(int row) { emit dataChanged(index(row, 0), index(row, SC::Last)); }

private:
    const common::GridArray& m_array;
    frmSessions& m_screen;
};

// The schedule's cell editor: the column's typing limit and the characters it takes.
class ScheduleCellDelegate : public ui::TypedGridDelegate {
public:
    ScheduleCellDelegate(QAbstractItemView* grid, ui::Prompt& prompt) : ui::TypedGridDelegate(grid, prompt) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* line = new QLineEdit(parent);
        line->setObjectName(QStringLiteral("cellEditor"));
        line->setFrame(false);
        // Typing limits by schedule column, in the order of the headings. A 0, for the event
        // number and the event name, sets no limit; those two columns are not opened for typing
        // anyway.
        const int limits[] = {0, 6, 1, 3, 0, 3, 6, 3};
        if (index.column() < 8 && limits[index.column()] > 0)
            line->setMaxLength(limits[index.column()]);
        return line;
    }

protected:
    QString openingText(const QModelIndex& index) const override { return index.data(Qt::EditRole).toString(); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* line = qobject_cast<QLineEdit*>(watched);
        if (line && event->type() == QEvent::KeyPress) {
            const QString typed = static_cast<QKeyEvent*>(event)->text();
            // Filters single printable characters and lets arrows, Enter, Backspace and the like
            // go on to the base class. FilterScheduleKey decides by the current column, since
            // different columns take different characters.
            if (typed.size() == 1 && typed.at(0).isPrint()) {
                const QChar kept = FilterScheduleKey(view()->currentIndex().column(), typed.at(0));
                if (TypeFiltered(*line, typed.at(0), kept))
                    return true;
            }
        }
        return ui::TypedGridDelegate::eventFilter(watched, event);
    }
};

frmSessions::frmSessions(database::MeetSession& session, ui::Forms& forms, const ScreenOpener& opener, QWidget* parent)
    : QDialog(parent), m_session(session), m_forms(forms), m_opener(opener)
{
    setObjectName(QStringLiteral("frmSessions"));
    setWindowTitle(QStringLiteral("Sessions"));
    setModal(true);
    const ui::Hourglass hourglass;
    // Both arrays get their shape before the models below are made on them: rows starting at 1
    // with none filled yet, columns 0 to Last.
    SessionRoundArray.redim(1, 0, 0, RC::Last);
    SessionScheduleArray.redim(1, 0, 0, SC::Last);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* left = new QWidget(this);
    left->setObjectName(QStringLiteral("vsLeft"));
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    // Makes a button of the left column. Auto-default is off so that Enter elsewhere in the dialog
    // does not press a button, and the event filter lets F3, Home and End work while a button has
    // the focus.
    auto button = [this, left, leftLayout](const char* name, const char* caption, void (frmSessions::*slot)()) {
        auto* b = new QPushButton(QString::fromUtf8(caption), left);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        leftLayout->addWidget(b);
        b->installEventFilter(this);
    };
    button("cmdAddSess", "&Add Session", &frmSessions::cmdAddSess_Click);
    button("cmdEditSess", "&Edit Session", &frmSessions::cmdEditSess_Click);
    button("cmdDelSess", "&Delete Session", &frmSessions::cmdDelSess_Click);
    button("cmdMoveAll", "&Move All", &frmSessions::cmdMoveAll_Click);
    button("cmdRemoveAll", "ReMo&ve All", &frmSessions::cmdRemoveAll_Click);
    button("cmdAutoNumber", "Auto &Number", &frmSessions::cmdAutoNumber_Click);
    button("cmdPrintSess", "&Reports", &frmSessions::cmdPrintSess_Click);
    leftLayout->addStretch();
    button("cmdClose", "&Close", &frmSessions::cmdClose_Click);
    layout->addWidget(left);

    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    m_top = new QWidget(right);
    m_top->setObjectName(QStringLiteral("vsTop"));
    auto* topLayout = new QVBoxLayout(m_top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    m_sessionGrid = makeGrid(m_top, "TDBGridSess");
    m_sessionModel = new SessionListModel(this);
    m_sessionGrid->setModel(m_sessionModel);
    m_sessionGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_sessionGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_sessionGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_sessionGrid->horizontalHeader()->setStretchLastSection(true);
    topLayout->addWidget(m_sessionGrid);
    rightLayout->addWidget(m_top);

    auto* bottom = new QHBoxLayout;
    m_bottomLeft = new QWidget(right);
    m_bottomLeft->setObjectName(QStringLiteral("vsBottLeft"));
    auto* bottomLeftLayout = new QVBoxLayout(m_bottomLeft);
    bottomLeftLayout->setContentsMargins(0, 0, 0, 0);
    bottomLeftLayout->addWidget(gridCaption(QStringLiteral("EVENT LIST - (Double Click to Add)"), m_bottomLeft, "lblEvtCaption"));
    m_eventGrid = makeGrid(m_bottomLeft, "TDBGridEvt");
    m_roundModel = new SessionRoundModel(SessionRoundArray, this);
    m_eventGrid->setModel(m_roundModel);
    // With no selection to paint over them, the yellow and white backgrounds stay visible. The
    // current index alone tells which round is meant, and currentRoundRow reads it.
    m_eventGrid->setSelectionMode(QAbstractItemView::NoSelection);
    m_eventGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_eventGrid->setFocusPolicy(Qt::StrongFocus);
    m_eventGrid->horizontalHeader()->setStretchLastSection(true);
    bottomLeftLayout->addWidget(m_eventGrid);
    bottom->addWidget(m_bottomLeft);

    auto* bottomRight = new QWidget(right);
    bottomRight->setObjectName(QStringLiteral("vsBottRight"));
    auto* bottomRightLayout = new QVBoxLayout(bottomRight);
    bottomRightLayout->setContentsMargins(0, 0, 0, 0);
    bottomRightLayout->addWidget(
        gridCaption(QStringLiteral("SESSION SCHEDULE - (Double Click Evt # to Delete)"), bottomRight, "lblSchedCaption"));
    // This grid shares m_posted with the screen: work posted while it handles a key or a click
    // waits until that is finished. scheduleCellChanged relies on this to open an editor without
    // disturbing the event that moved the cell.
    m_scheduleGrid = makeGrid(bottomRight, "TDBGridSessLines", &m_posted);
    m_scheduleModel = new SessionScheduleModel(SessionScheduleArray, *this);
    m_scheduleGrid->setModel(m_scheduleModel);
    m_delegate = new ScheduleCellDelegate(m_scheduleGrid, m_session.prompt());
    // The delegate knows cells by model index; the screen's checks count rows from 1, so the row
    // is shifted here once for the whole checking path.
    m_delegate->check = [this](const QModelIndex& cell, const QString& text) {
        return acceptScheduleCell(cell.row() + 1, cell.column(), text);
    };
    m_delegate->endingKey = [this](const QKeyEvent& key) { return scheduleKeyMove(key); };
    // Clears both move flags as the neighbour is worked out, so a move asked for by one key is not
    // still pending when a later cell is accepted.
    m_delegate->target = [this](const QModelIndex& from, ui::CellMove move) {
        MoveDownAfterEdit = false;
        MoveUpAfterEdit = false;
        return ui::TypedGridDelegate::NeighbourCell(*m_scheduleGrid, from, move);
    };
    m_delegate->opensOnArrival = true;
    // An event's number names its line: a time typed on it is the line's start.
    m_delegate->typingGoesTo = [model = m_scheduleModel](const QModelIndex& cell) {
        return cell.column() == SC::EventNo ? model->index(cell.row(), SC::Start) : QModelIndex();
    };
    m_scheduleGrid->setItemDelegate(m_delegate);
    m_scheduleGrid->setSelectionMode(QAbstractItemView::NoSelection);
    m_scheduleGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_scheduleGrid->horizontalHeader()->setStretchLastSection(true);
    bottomRightLayout->addWidget(m_scheduleGrid);
    bottom->addWidget(bottomRight, 1);
    rightLayout->addLayout(bottom, 1);
    layout->addWidget(right, 1);

    // Both the grid and its viewport are watched because Qt sends key presses to the grid and
    // mouse events to the viewport inside it.
    for (QTableView* grid : {m_sessionGrid, m_eventGrid, m_scheduleGrid}) {
        grid->installEventFilter(this);
        grid->viewport()->installEventFilter(this);
    }
    // Without tracking, Qt reports mouse moves only while a button is down, and mouseOnGrid needs
    // the unpressed ones to notice that a drag was released somewhere else.
    m_eventGrid->viewport()->setMouseTracking(true);
    ui::RowChoosesWhatIsShown(*m_sessionGrid);
    // Has to come after setModel, which gives the view a new selection model; a connection made
    // earlier would listen to the old one. The same holds for the schedule's connection below.
    connect(m_sessionGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { sessionRowChanged(); });
    connect(m_sessionGrid, &QTableView::doubleClicked, this, [this] { cmdEditSess_Click(); });
    connect(m_eventGrid, &QTableView::doubleClicked, this, [this] { TDBGridEvt_DblClick(); });
    connect(m_scheduleGrid, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { TDBGridSessLines_DblClick(index); });
    connect(m_scheduleGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { scheduleCellChanged(current); });

    // The screen fills the display.
    int widthTwips = 20000;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // The window manager's frame and title bar go around it.
        resize(area.width() - 8, area.height() - 48);
        move(area.topLeft());
        // Counted at 15 twips to the pixel, so a display 1024 pixels wide gives 15360. Without a
        // screen the 20000 set above stands, which selects the wide layout.
        widthTwips = screen->geometry().width() * 15;
    }
    applyLayout(widthTwips);
}

frmSessions::~frmSessions() = default;

db::Database& frmSessions::meet()
{
    return m_session.MeetDatabase();
}

// Chooses sizes by display width. At 640 pixels, 9600 twips, the small layout applies; at 800,
// 12000 twips, the event list is 4300 wide; from 12500 twips on it is 5000. Before the first
// activation the grids are left alone, since Form_Activate sets them up once their data is read.
void frmSessions::applyLayout(int screenWidthTwips)
{
    SmallScreen = screenWidthTwips < 10000;
    m_top->setFixedHeight(twipsToPixels(SmallScreen ? 1860 : 2625));
    m_bottomLeft->setFixedWidth(twipsToPixels(SmallScreen ? 3400 : screenWidthTwips >= 12500 ? 5000 : 4300));
    if (!FirstActivate) {
        SetupSessionGrid();
        SetupSessionRoundGrid();
        SetupSessionScheduleGrid();
    }
}

// Runs one step of work and turns an errors::Error into a message naming that step; other
// exceptions pass through. The hourglass lives inside the try block, so it is gone before the
// message appears. A false result means the work may have stopped halfway, and callers that depend
// on it must not go on.
bool frmSessions::guarded(const QString& step, const std::function<void()>& work)
{
    try {
        const ui::Hourglass hourglass;
        work();
        return true;
    } catch (const errors::Error& e) {
        m_session.prompt().error(QStringLiteral("Problem ") + step + QStringLiteral(": ") + e.text());
    }
    return false;
}

void frmSessions::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

// Fills the screen once, on the first showing; later showings return at once. The event list is
// built before the schedule because LoadSessionSchedule is handed its array. FirstActivate is
// cleared near the end, so the row changes made while the grids are set up do not load the
// schedule on their own.
void frmSessions::Form_Activate()
{
    if (!FirstActivate)
        return;
    BuildSessionRoundList();
    SetupSessionRoundGrid();
    RefreshSessionList();
    SetupSessionGrid();
    CurrSessKey = m_sessionModel->key(currentSessionRow());
    LoadSessionSchedule();
    SetupSessionScheduleGrid();
    FirstActivate = false;
    DragSource.clear();
}

// ---- the session list ----

void frmSessions::RefreshSessionList()
{
    guarded(QStringLiteral("reading the sessions"), [this] {
        m_sessionModel->militaryTime = m_session.MeetSettings().military_time;
        // The order here is the order of the grid's rows. After a day or start time is changed a
        // session can stand in another row, so callers find it again by key and not by row number.
        m_sessionModel->rows = meet().select(
            QStringLiteral("SELECT Sess_day, Sess_starttime, Sess_entrymax, Sess_no, Sess_ltr, Sess_ptr, Sess_name "
                           "FROM Session ORDER BY Sess_day, Sess_starttime, Sess_no, Sess_ltr"));
    });
    // With signals blocked, choosing the first row does not reach sessionRowChanged, and
    // CurrSessKey still names the session from before the refresh. Callers must follow up with
    // GoToSession or selectSessionRow, or set the key themselves as Form_Activate does.
    const QSignalBlocker block(m_sessionGrid->selectionModel());
    m_sessionModel->reload();
    if (m_sessionModel->rowCount() > 0)
        m_sessionGrid->setCurrentIndex(m_sessionModel->index(0, 3));
}

void frmSessions::SetupSessionGrid()
{
    m_sessionModel->small = SmallScreen;
    m_sessionModel->reload();
    const int widths[] = {SmallScreen ? 500 : 650, 1000, SmallScreen ? 650 : 1000, 1000, 500};
    for (int c = 0; c < 5; ++c)
        setColumnWidthTwips(m_sessionGrid, c, widths[c]);
    // The reload above has reset the model and with it the current cell, so the first session is
    // made current again if there is one.
    if (m_sessionModel->rowCount() > 0 && !m_sessionGrid->currentIndex().isValid())
        m_sessionGrid->setCurrentIndex(m_sessionModel->index(0, 3));
}

int frmSessions::currentSessionRow() const
{
    const QModelIndex current = m_sessionGrid->currentIndex();
    return current.isValid() ? current.row() : -1;
}

int frmSessions::sessionCount() const
{
    return m_sessionModel->rowCount();
}

// Makes a row current and sees to it that its schedule gets loaded, whether or not the grid
// reports a change. With no sessions it goes straight to sessionRowChanged, which sets the key to
// 0 and empties what is shown.
void frmSessions::selectSessionRow(int row)
{
    if (m_sessionModel->rowCount() == 0) {
        sessionRowChanged();
        return;
    }
    // Rows outside the list are pulled to its ends: -1 becomes 0, and 9 in a list of four sessions
    // becomes 3. Callers may therefore pass row - 1 without a test of their own. The empty list
    // has to be dealt with first, as the upper bound would then be -1.
    row = std::clamp(row, 0, m_sessionModel->rowCount() - 1);
    const QModelIndex target = m_sessionModel->index(row, 3);
    // Setting the index that is already current sends no signal, yet after a refresh that row may
    // hold another session, so the change is reported by hand.
    if (m_sessionGrid->currentIndex() == target)
        sessionRowChanged();
    else
        m_sessionGrid->setCurrentIndex(target);
    m_sessionGrid->selectRow(row);
}

// The one place where a change of row becomes a change of CurrSessKey while the screen is in use.
// The key is set before the load because LoadSessionSchedule reads it.
void frmSessions::sessionRowChanged()
{
    CurrSessKey = m_sessionModel->key(currentSessionRow());
    if (!FirstActivate)
        LoadSessionSchedule();
}

// Start time of the current session as stored, 0 when no row is current. Adding one round and
// moving all of them both pass it on with the session's key.
int frmSessions::sessionStartSeconds() const
{
    const int row = currentSessionRow();
    return row < 0 ? 0 : int(m_sessionModel->rows[std::size_t(row)].toLong(QStringLiteral("Sess_starttime")));
}

void frmSessions::GoToSession()
{
    // A key that is not in the list leaves this at 0, so the first session is chosen. That happens
    // after an add visit in which nothing has been saved yet and LastSessKey is still 0.
    int found = 0;
    for (int r = 0; r < m_sessionModel->rowCount(); ++r) {
        if (m_sessionModel->key(r) == GoToSessKey) {
            found = r;
            break;
        }
    }
    selectSessionRow(found);
}

// ---- the event list ----

void frmSessions::BuildSessionRoundList()
{
    // The setup:: prefix is needed: this method has the same name as the free function and would
    // otherwise hide it. The model is not told of the new contents, so callers reload it or set up
    // its grid afterwards.
    guarded(QStringLiteral("building the event list"),
            [this] { setup::BuildSessionRoundList(meet(), SessionRoundArray, m_session.services()); });
}

void frmSessions::SetupSessionRoundGrid()
{
    m_roundModel->setHeadings({QStringLiteral("Evt #"), QStringLiteral("Rnd"), QStringLiteral("Event Name")});
    m_roundModel->setAlignment(RC::EventNo, Qt::AlignCenter);
    m_roundModel->setAlignment(RC::Round, Qt::AlignCenter);
    m_roundModel->setAlignment(RC::Title, Qt::AlignLeft | Qt::AlignVCenter);
    m_roundModel->reload();
    // The columns after the title hold what the code needs about a round, such as its keys and the
    // Scheduled mark. They stay in the model but are hidden.
    for (int c = 0; c <= RC::Last; ++c)
        m_eventGrid->setColumnHidden(c, c > RC::Title);
    setColumnWidthTwips(m_eventGrid, RC::EventNo, SmallScreen ? 550 : 650);
    setColumnWidthTwips(m_eventGrid, RC::Round, SmallScreen ? 375 : 600);
    setColumnWidthTwips(m_eventGrid, RC::Title, 2000);
}

// A changed Scheduled mark alters nothing but a row's colour, so painting again is enough. A model
// reset would also lose the current row.
void frmSessions::redrawEventList()
{
    m_eventGrid->viewport()->update();
}

// Row in SessionRoundArray, counted from 1; 0 means that no round is current, so callers test for
// 0 before they use it.
int frmSessions::currentRoundRow() const
{
    const QModelIndex current = m_eventGrid->currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

// ---- the schedule ----

void frmSessions::LoadSessionSchedule()
{
    // With no sessions left, an old key must not bring back the schedule of a deleted one.
    if (m_sessionModel->rowCount() == 0)
        CurrSessKey = 0;
    guarded(QStringLiteral("loading the session schedule"), [this] {
        setup::LoadSessionSchedule(meet(), CurrSessKey, SessionRoundArray, SessionScheduleArray,
                                   m_session.MeetSettings().military_time);
    });
    // Skipped during the first activation, when SetupSessionScheduleGrid does the same right after
    // the load. The blocker keeps the reset and the jump to the first cell from reaching
    // scheduleCellChanged.
    if (!FirstActivate) {
        const QSignalBlocker block(m_scheduleGrid->selectionModel());
        m_scheduleModel->reload();
        m_scheduleGrid->setCurrentIndex(m_scheduleModel->index(0, 0));
    }
}

void frmSessions::SetupSessionScheduleGrid()
{
    const bool military = m_session.MeetSettings().military_time;
    m_scheduleModel->setHeadings({QStringLiteral("Evt #"), QStringLiteral("Alt #"),
                                  SmallScreen ? QStringLiteral("Rpt") : QStringLiteral("Report"), QStringLiteral("P/Q/S/F"),
                                  QStringLiteral("Event Name"), SmallScreen ? QStringLiteral("Ord") : QStringLiteral("Order"),
                                  QStringLiteral("Start"), SmallScreen ? QStringLiteral(" ") : QStringLiteral("AmPm")});
    for (int c : {int(SC::EventNo), int(SC::AltEventNo), int(SC::Report), int(SC::RoundShown), int(SC::Order)})
        m_scheduleModel->setAlignment(c, Qt::AlignCenter);
    m_scheduleModel->setAlignment(SC::Title, Qt::AlignLeft | Qt::AlignVCenter);
    m_scheduleModel->setAlignment(SC::Start, military ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
    m_scheduleModel->setAlignment(SC::AmPm, Qt::AlignLeft | Qt::AlignVCenter);
    {
        const QSignalBlocker block(m_scheduleGrid->selectionModel());
        m_scheduleModel->reload();
        m_scheduleGrid->setCurrentIndex(m_scheduleModel->index(0, 0));
    }
    for (int c = 0; c <= SC::Last; ++c) {
        // Columns from SessPtr on are for the code alone. AmPm goes away with military time, and
        // the alternate number shows only when the meet's settings ask for it.
        const bool hidden = c >= SC::SessPtr || (c == SC::AmPm && military)
            || (c == SC::AltEventNo && !m_session.MeetSettings().showAlternate_EventNumbers);
        m_scheduleGrid->setColumnHidden(c, hidden);
    }
    const int widths[] = {SmallScreen ? 500 : 650,  SmallScreen ? 500 : 650, SmallScreen ? 330 : 600,
                          SmallScreen ? 630 : 750,  SmallScreen ? 1900 : 2600, SmallScreen ? 400 : 550,
                          SmallScreen ? 550 : 650,  SmallScreen ? 200 : 500};
    for (int c = 0; c <= SC::AmPm; ++c)
        setColumnWidthTwips(m_scheduleGrid, c, widths[c]);
}

// Takes an array row, counted from 1. Nothing can be edited while DragSource is set, so cells the
// pointer passes over do not open, nor when ScheduleIsEmpty says that there is no real line.
bool frmSessions::scheduleCellEditable(int row, int column) const
{
    if (!DragSource.isEmpty() || row < 1 || row > SessionScheduleArray.lastRow() || ScheduleIsEmpty(SessionScheduleArray))
        return false;
    switch (column) {
    case SC::AltEventNo:
    case SC::Report:
    case SC::Order:
    case SC::Start:
    case SC::AmPm:
        return true;
    case SC::RoundShown:
        // Compared as text: an empty value and 0 are not greater than 0 and keep the cell closed,
        // while 3 or 12 opens it. The round can thus be retyped only on a line that carries a
        // number of final heats.
        return SessionScheduleArray.text(row, SC::FinalHeats) > QLatin1String("0");
    default:
        return false;
    }
}

void frmSessions::scheduleCellChanged(const QModelIndex& current)
{
    if (!current.isValid() || !scheduleCellEditable(current.row() + 1, current.column()))
        return;
    // The cell opens for typing as soon as it is reached.
    m_posted.post([this, current] {
        // By the time posted work runs, the current cell may have moved on or an editor may
        // already be open, so both are tested again.
        if (m_scheduleGrid->currentIndex() == current && !scheduleEditing())
            openScheduleEditor(current, QString());
    });
}

// Recognises an editor by the object name that createEditor gives it. Visibility counts as well,
// because a closed editor can remain a child of the viewport until Qt deletes it.
bool frmSessions::scheduleEditing() const
{
    for (const QLineEdit* editor : m_scheduleGrid->viewport()->findChildren<QLineEdit*>(QStringLiteral("cellEditor"))) {
        if (editor->isVisible())
            return true;
    }
    return false;
}

void frmSessions::openScheduleEditor(const QModelIndex& index, const QString& text)
{
    if (!index.isValid())
        return;
    m_scheduleGrid->setFocus();
    m_delegate->open(index, text);
}

// Tells the delegate whether a key ends the edit and where to go next; no value means that the key
// belongs to the editor. Tab, Enter and Down go down, Up and Backtab go up. Shift+Enter stays in
// place, and Shift+Down or Shift+Up does not end the edit. Shift+Tab arrives from Qt as Backtab,
// which is why Backtab is exempt from the Shift rule.
std::optional<ui::CellMove> frmSessions::scheduleKeyMove(const QKeyEvent& key)
{
    const bool shift = key.modifiers() & Qt::ShiftModifier;
    // Cleared before the key is looked at, so a key that moves nowhere leaves neither flag set for
    // acceptScheduleCell to find.
    MoveDownAfterEdit = false;
    MoveUpAfterEdit = false;
    switch (key.key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (shift)
            return std::nullopt;
        break;
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Backtab:
        break;
    default:
        return std::nullopt;
    }
    // Shift with any of them but Tab ends the value and moves nowhere.
    if (shift && key.key() != Qt::Key_Backtab)
        return ui::CellMove::Stay;
    const bool up = key.key() == Qt::Key_Up || key.key() == Qt::Key_Backtab;
    (up ? MoveUpAfterEdit : MoveDownAfterEdit) = true;
    return up ? ui::CellMove::Up : ui::CellMove::Down;
}

bool frmSessions::typedIntoSchedule(const QModelIndex& cell, const QString& text)
{
    return m_delegate->commit(cell, text);
}

// The delegate's check of a typed cell, row counted from 1. The answer refuses the text and keeps
// the cell open, stores it and lets the key move on, stores it and closes the cell, or holds while
// the schedule is loaded again. Messages are shown here, before the answer goes back.
ui::CellAnswer frmSessions::acceptScheduleCell(int row, int column, const QString& text)
{
    // A cell left as it was opened stores nothing and still moves on as the key asks.
    if (m_delegate->leftAsOpened())
        return ui::CellAnswer::passed();
    // Kept in members because the follow-up at the end runs later and needs the row that was
    // edited, whatever is current by then.
    EditedRow = row;
    EditedCol = column;
    ScheduleCellResult result;
    // Read before the call, which is handed the array itself and may change this very cell.
    const QString previous = SessionScheduleArray.text(row, column);
    const bool stored = guarded(QStringLiteral("storing the schedule line"), [&] {
        result = AcceptScheduleCell(meet(), SessionScheduleArray, row, column, text,
                                    previous, m_session.MeetSettings().military_time);
    });
    // Not stored, and said: the cell opens again with what was typed, as after any refusal.
    if (!stored)
        return ui::CellAnswer::refused(text);
    // A refusal may come without a message; the cell then simply opens again with the typed text.
    if (!result.accepted) {
        if (!result.message.isEmpty())
            m_session.prompt().message(result.message);
        // The text goes back trimmed with one blank behind it, the form in which a cell opens.
        // Both flags are cleared so that the key that ended the edit causes no move.
        if (result.followUp == ScheduleFollowUp::ReopenTrimmed) {
            MoveDownAfterEdit = false;
            MoveUpAfterEdit = false;
            return ui::CellAnswer::refused(text.trimmed() + QLatin1Char(' '));
        }
        return ui::CellAnswer::refused(text);
    }
    m_scheduleModel->rowChanged(row - 1);
    // The reload resets the model and makes the first cell current, so it is left to the follow-up
    // instead of being done while the delegate is still busy with this cell.
    if (result.followUp == ScheduleFollowUp::Reload) {
        return ui::CellAnswer::held().then([this] {
            LoadSessionSchedule();
            m_scheduleGrid->setFocus();
        });
    }
    // Ended by a moving key: the value is stored and nothing is added, so the delegate goes on to
    // the neighbouring cell. An edit that ended another way, by a click elsewhere for example,
    // falls through and closes.
    if (m_delegate->keyEnding() && (MoveDownAfterEdit || MoveUpAfterEdit))
        return ui::CellAnswer::stored();
    // The accepted cell closes: the current column goes back to the first and the focus to the
    // event list.
    return ui::CellAnswer::stored().then([this] {
        m_scheduleGrid->setCurrentIndex(m_scheduleModel->index(EditedRow - 1, 0));
        m_eventGrid->setFocus();
    });
}

// ---- drags ----

void frmSessions::ClearDragState()
{
    // Ends a drag in both grids. The yellow cell goes first, then the repaint; emptying DragSource
    // lets schedule cells be edited again, as scheduleCellEditable refuses while it is set.
    m_scheduleModel->dragCell = QModelIndex();
    m_scheduleGrid->viewport()->update();
    m_eventGrid->viewport()->update();
    DragSource.clear();
}

// Three kinds of answer: -1 outside the schedule's viewport, 0 inside it but below or beside the
// lines, otherwise the line counted from 1. The release handler drops nothing on -1, and the drop
// itself treats 0 as no target.
int frmSessions::scheduleLineAt(const QPoint& globalPos) const
{
    const QPoint at = m_scheduleGrid->viewport()->mapFromGlobal(globalPos);
    if (!m_scheduleGrid->viewport()->rect().contains(at))
        return -1;
    const QModelIndex index = m_scheduleGrid->indexAt(at);
    return index.isValid() ? index.row() + 1 : 0;
}

// Follows a drag by hand from press to release, for the event list and the schedule. True means
// that the event is used up and the grid does not see it; false lets ordinary clicks, double
// clicks and selection work as usual.
bool frmSessions::mouseOnGrid(QObject* watched, QEvent* event)
{
    const bool onEvents = watched == m_eventGrid->viewport();
    const bool onSchedule = watched == m_scheduleGrid->viewport();
    if (!onEvents && !onSchedule)
        return false;
    QTableView* grid = onEvents ? m_eventGrid : m_scheduleGrid;
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A press is only remembered and still goes to the grid. Whether it becomes a drag is
        // settled by how far the mouse moves.
        if (mouse->button() == Qt::LeftButton) {
            m_pressAt = mouse->position().toPoint();
            m_pressIndex = grid->indexAt(m_pressAt);
            m_pressOn = watched;
        }
        return false;
    case QEvent::MouseMove:
        if (m_dragging) {
            // The schedule's current cell follows the pointer while the drag passes over it.
            const QPoint global = mouse->globalPosition().toPoint();
            const QPoint at = m_scheduleGrid->viewport()->mapFromGlobal(global);
            const QModelIndex under = m_scheduleGrid->indexAt(at);
            if (m_scheduleGrid->viewport()->rect().contains(at) && under.isValid()) {
                // The current cell follows the pointer silently; otherwise scheduleCellChanged
                // would be called for each cell the drag passes over.
                const QSignalBlocker block(m_scheduleGrid->selectionModel());
                m_scheduleGrid->setCurrentIndex(under);
                m_scheduleModel->dragCell = under;
                m_scheduleGrid->viewport()->update();
            }
            return true;
        }
        // A drag starts once the mouse has moved far enough, horizontal and vertical distance
        // added. With Qt's usual distance of 10, moving from (100, 50) to (106, 55) makes 11 and
        // starts it, while (104, 53) makes 7 and does not. The press must have hit a real cell of
        // the same grid.
        if ((mouse->buttons() & Qt::LeftButton) && m_pressOn == watched && m_pressIndex.isValid()
            && (mouse->position().toPoint() - m_pressAt).manhattanLength() >= QApplication::startDragDistance()) {
            if (onEvents) {
                // The dragged round becomes the list's current row, which the drop reads.
                m_eventGrid->setCurrentIndex(m_pressIndex);
                DragSource = QStringLiteral("Evt");
            } else {
                // A line can be picked up by its event number or its name; the other columns are
                // for typing, and there the move stays an ordinary one.
                if (m_pressIndex.column() != SC::EventNo && m_pressIndex.column() != SC::Title)
                    return false;
                // The line is remembered by its order number and not by its row, since that is
                // what MoveScheduleLine is given as the line to move.
                DragFromOrder = SessionScheduleArray.text(m_pressIndex.row() + 1, SC::Order);
                DragSource = QStringLiteral("Self");
            }
            m_scheduleModel->dragCell = m_scheduleGrid->currentIndex();
            m_scheduleGrid->viewport()->update();
            m_dragging = true;
            grid->viewport()->setCursor(Qt::DragMoveCursor);
            return true;
        }
        // A drag released elsewhere ends when the mouse comes back over the list unpressed.
        if (onEvents && mouse->buttons() == Qt::NoButton && !DragSource.isEmpty() && !FirstActivate)
            ClearDragState();
        return false;
    case QEvent::MouseButtonRelease:
        m_pressOn = nullptr;
        if (!m_dragging)
            return false;
        // Cleared before the drop is carried out, because the drop can show messages, and mouse
        // moves after them must not count as part of this drag.
        m_dragging = false;
        grid->viewport()->unsetCursor();
        {
            // Qt sends the release to the viewport where the press began, even when the pointer is
            // over the other grid. The global position is therefore translated into the schedule's
            // coordinates.
            const int line = scheduleLineAt(mouse->globalPosition().toPoint());
            if (line >= 0)
                TDBGridSessLines_DragDrop(line);
        }
        return true;
    default:
        return false;
    }
}

void frmSessions::TDBGridSessLines_DragDrop(int line)
{
    if (sessionCount() == 0) {
        m_session.prompt().message(QStringLiteral("Must set-up a session first !"));
        return;
    }
    if (line < 1 || line > SessionScheduleArray.lastRow()) {
        ClearDragState();
        return;
    }
    if (DragSource == QLatin1String("Evt")) {
        // The event list's current row was set to the dragged round when the drag began. On an
        // empty schedule the round goes to position 1 whatever line was hit; otherwise it takes
        // the line under the pointer.
        const int roundRow = currentRoundRow();
        if (roundRow > 0 && !IsPlaceholderRound(SessionRoundArray, roundRow))
            addRound(roundRow, ScheduleIsEmpty(SessionScheduleArray) ? 1 : line);
        ClearDragState();
        return;
    }
    if (DragSource == QLatin1String("Self")) {
        bool moved = false;
        if (!guarded(QStringLiteral("moving the schedule line"),
                     [&] { moved = MoveScheduleLine(meet(), CurrSessKey, DragFromOrder.toInt(), line); })
            || !moved)
            return;
        LoadSessionSchedule();
        ClearDragState();
    }
}

// ---- adding and removing rounds ----

void frmSessions::addRound(int roundRow, int position)
{
    // Adding runs in three steps that can each end it: the check, the question about a split with
    // its heat count, and the storing. The screen is touched only after the last one, so a round
    // given up on the way leaves the lists as they were.
    RoundCheck check = RoundCheck::Ok;
    if (!guarded(QStringLiteral("checking the round"),
                 [&] { check = CheckAddRoundToSession(meet(), CurrSessKey, SessionRoundArray, roundRow); }))
        return;
    // Stays 0 when the round goes in whole. After a Yes to the split question, 0 from the prompt
    // means cancelled instead, and nothing is added.
    int splitHeats = 0;
    if (check == RoundCheck::AskSplit) {
        if (m_session.prompt().yesNo(RoundCheckMessage(check)) != ui::Answer::Yes)
            return;
        frmSessHeats prompt(m_session.prompt(), this);
        prompt.SplitHeatsCount = 1;
        splitHeats = prompt.showPrompt();
        if (splitHeats == 0)
            return;
    } else if (check != RoundCheck::Ok) {
        m_session.prompt().message(RoundCheckMessage(check));
        return;
    }
    // Two ways to fail: an error, already reported by guarded, or a refusal text returned by
    // AddRoundToSession, which is shown here.
    QString refusal;
    if (!guarded(QStringLiteral("adding the round"), [&] {
            refusal = AddRoundToSession(meet(), SessionRoundArray, roundRow,
                                        {CurrSessKey, sessionStartSeconds(), position, splitHeats});
        }))
        return;
    if (!refusal.isEmpty()) {
        m_session.prompt().message(refusal);
        return;
    }
    LoadSessionSchedule();
    // Only this row's mark changes, so it is set in the array directly and the list painted again,
    // without reading the whole event list from the database.
    SessionRoundArray.set(roundRow, RC::Scheduled, QStringLiteral("Y"));
    redrawEventList();
}

void frmSessions::TDBGridEvt_DblClick()
{
    if (sessionCount() == 0) {
        m_session.prompt().message(QStringLiteral("Must set-up a session first !"));
        return;
    }
    const int roundRow = currentRoundRow();
    if (roundRow == 0 || IsPlaceholderRound(SessionRoundArray, roundRow))
        return;
    // Position 0 stands for no particular line, as a double click in the event list points at
    // none; a drop passes a line from 1 upwards.
    addRound(roundRow, 0);
}

void frmSessions::TDBGridSessLines_DblClick(const QModelIndex& index)
{
    if (!index.isValid() || (index.column() != SC::EventNo && index.column() != SC::Title)
        || ScheduleIsEmpty(SessionScheduleArray))
        return;
    const int row = index.row() + 1;
    const auto& a = SessionScheduleArray;
    if (m_session.prompt().yesNo(QStringLiteral("Remove Event ") + a.text(row, SC::EventNo) + QStringLiteral(" - ")
                                 + a.text(row, SC::Title) + QStringLiteral(" on line ") + a.text(row, SC::Order)
                                 + QStringLiteral(" ?"))
        != ui::Answer::Yes)
        return;
    // Copied out before the removal because LoadSessionSchedule fills the array anew, and the loop
    // below still needs these values to find the round in the event list.
    const qint64 eventPtr = a.text(row, SC::EventPtr).toLongLong();
    const qint64 multPtr = a.text(row, SC::MultPtr).toLongLong();
    const QString round = a.text(row, SC::Round);
    bool removed = false;
    if (!guarded(QStringLiteral("removing the round"), [&] {
            removed = RemoveScheduleLine(meet(), a.text(row, SC::SessPtr).toLongLong(), eventPtr, multPtr, round);
        }))
        return;
    if (!removed)
        return;
    LoadSessionSchedule();
    // The removed round becomes free again. Event, round and MultPtr must all match, since one
    // event can have several rounds in the list.
    for (int r = 1; r <= SessionRoundArray.lastRow(); ++r) {
        if (SessionRoundArray.text(r, RC::EventPtr).toLongLong() == eventPtr && SessionRoundArray.text(r, RC::Round) == round
            && SessionRoundArray.text(r, RC::MultPtr).toLongLong() == multPtr) {
            SessionRoundArray.set(r, RC::Scheduled, QStringLiteral("N"));
            break;
        }
    }
    redrawEventList();
}

void frmSessions::cmdMoveAll_Click()
{
    if (sessionCount() == 0) {
        m_session.prompt().message(QStringLiteral("No sessions have been set-up, so cannot move all events into a session !"));
        return;
    }
    // Looks for at least one real round still marked N, so the question is not asked when there is
    // nothing to move. Placeholder rows do not count.
    bool any = false;
    for (int r = 1; r <= SessionRoundArray.lastRow() && !any; ++r)
        any = !IsPlaceholderRound(SessionRoundArray, r) && SessionRoundArray.text(r, RC::Scheduled) == QLatin1String("N");
    if (!any) {
        m_session.prompt().message(QStringLiteral("No events available to move into the session !"));
        return;
    }
    if (m_session.prompt().yesNo(QStringLiteral("Move all remaining events into selected session ?")) != ui::Answer::Yes)
        return;
    // The lists are refreshed whether or not this succeeds, so that after an error the schedule
    // shows what the database really holds. MoveAllRounds is handed the event array, and a repaint
    // follows for the colours.
    guarded(QStringLiteral("moving the events into the session"),
            [this] { MoveAllRounds(meet(), CurrSessKey, sessionStartSeconds(), SessionRoundArray); });
    LoadSessionSchedule();
    redrawEventList();
}

void frmSessions::cmdRemoveAll_Click()
{
    if (ScheduleIsEmpty(SessionScheduleArray)) {
        m_session.prompt().message(QStringLiteral("No events to remove from the selected session !"));
        return;
    }
    if (m_session.prompt().yesNo(QStringLiteral("Move all events from currently selected session ?")) != ui::Answer::Yes)
        return;
    // RemoveAllRounds gets no event array, so the marks are brought up to date by building the
    // list again from the database. That comes before the schedule is loaded, because the load is
    // handed the array.
    guarded(QStringLiteral("removing the events from the session"), [this] { RemoveAllRounds(meet(), CurrSessKey); });
    BuildSessionRoundList();
    m_roundModel->reload();
    LoadSessionSchedule();
}

void frmSessions::cmdAutoNumber_Click()
{
    if (!m_session.MeetSettings().showAlternate_EventNumbers) {
        m_session.prompt().message(QStringLiteral("Auto Numbering is for Alternate Event Numbers.\r\rAuto Numbering can "
                                                  "only be performed if 'Show Alternate Event Numbers' is checked in "
                                                  "Report Preferences / Format."));
        return;
    }
    const QString answer = m_session.prompt().input(QStringLiteral("Re-number the current Session's Alternate Event "
                                                                   "Numbers consecutively starting with the following "
                                                                   "number :"));
    // The start number is worked out from the answer and the number of lines in the schedule. 0
    // means there is no number to start with, and nothing is changed.
    const int start = AutoNumberStart(answer, SessionScheduleArray.rowCount());
    if (start == 0 || ScheduleIsEmpty(SessionScheduleArray))
        return;
    guarded(QStringLiteral("numbering the alternate event numbers"),
            [this, start] { AutoNumberAltEvents(meet(), CurrSessKey, start); });
    LoadSessionSchedule();
}

// ---- sessions ----

void frmSessions::cmdAddSess_Click()
{
    // The registry keeps the editor between visits, so the mode and the cancelled flag left by the
    // last visit have to be set again before it is shown.
    auto& editor = m_forms.get<frmSessAddEdit>(m_session);
    editor.setWindowTitle(QStringLiteral("Add New Session"));
    editor.SessEditCancelled = false;
    editor.SessAddMode = true;
    editor.showEditor();
    // Done even when the visit ended with Cancel, because the editor stays open after each OK and
    // sessions may have been added before that. The one saved last is then selected.
    RefreshSessionList();
    GoToSessKey = editor.LastSessKey;
    GoToSession();
}

void frmSessions::cmdEditSess_Click()
{
    auto& editor = m_forms.get<frmSessAddEdit>(m_session);
    // Reset first, or a Cancel from an earlier visit would make this edit look cancelled and the
    // list would not be refreshed.
    editor.SessEditCancelled = false;
    if (currentSessionRow() < 0) {
        m_session.prompt().message(QStringLiteral("Nothing to Edit"));
        return;
    }
    editor.SessAddMode = false;
    editor.EditSessKey = CurrSessKey;
    editor.showEditor();
    if (editor.SessEditCancelled)
        return;
    // The edited session stays selected wherever a new day or time puts it.
    GoToSessKey = CurrSessKey;
    // The refresh makes the first row current without changing CurrSessKey; GoToSession then finds
    // the edited session by its key and loads its schedule.
    RefreshSessionList();
    GoToSession();
}

void frmSessions::cmdDelSess_Click()
{
    // Remembered before the refresh, which puts the current row back to the first one.
    const int row = currentSessionRow();
    if (row < 0)
        return;
    if (m_session.prompt().yesNo(QStringLiteral("Are you sure want to delete this session and all session items "
                                                "associated with it ?"))
        != ui::Answer::Yes)
        return;
    if (!guarded(QStringLiteral("deleting the session"), [this] { DeleteSession(meet(), CurrSessKey); }))
        return;
    // The event list is rebuilt as well, since rounds of the deleted session may be free again.
    // The selection comes last because it loads the schedule, which is handed the new event array.
    // Deleting row 3 selects row 2; deleting row 0 asks for -1, which becomes 0.
    RefreshSessionList();
    BuildSessionRoundList();
    m_roundModel->reload();
    // The session before the deleted one, or the new first one.
    selectSessionRow(row - 1);
}

void frmSessions::cmdPrintSess_Click()
{
    if (sessionCount() == 0) {
        m_session.prompt().message(QStringLiteral("No sessions have been set-up, so cannot create a session report !"));
        return;
    }
    // Stays without a value both when no opener was given and when the opener could not show the
    // report screen; either way the user is told.
    std::optional<QVariantMap> opened;
    if (m_opener)
        opened = m_opener(QStringLiteral("frmRptSession"), {{QStringLiteral("ReportType"), QStringLiteral("S")}});
    if (!opened)
        m_session.prompt().message(common::NotCompletedMessage());
}

void frmSessions::cmdClose_Click()
{
    accept();
}

// ---- keys ----

void frmSessions::keyPressEvent(QKeyEvent* event)
{
    // Handled here so that Escape leaves through cmdClose_Click and the dialog ends as accepted;
    // QDialog's own handling would reject it.
    if (event->key() == Qt::Key_Escape) {
        cmdClose_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Sees the events of the left buttons, the three grids and their viewports. Mouse events go to the
// drag handling first, which ignores objects other than the two lower viewports.
bool frmSessions::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove
        || event->type() == QEvent::MouseButtonRelease) {
        if (mouseOnGrid(watched, event))
            return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_F3:
            cmdAddSess_Click();
            return true;
        case Qt::Key_Home:
            // Home and End choose the first or last session but are not used up, so the widget
            // with the focus gets the key too. F3 is consumed. With no sessions End passes -1,
            // which selectSessionRow answers before it looks at the row.
            selectSessionRow(0);
            break;
        case Qt::Key_End:
            selectSessionRow(sessionCount() - 1);
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velmora::setup
