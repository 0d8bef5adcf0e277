/*
 * Lets the user choose one kind of exception, the sessions, a team, gender and ages, then prints
 * what matches. showForm() fills the lists through Form_Activate() and runs the dialog, and
 * cmdOk_Click() packs the controls and lists into the inputs of RunExceptionsReport(). The grids
 * show array members of the form, so code that changes an array has to redraw or rebind its grid
 * afterwards. Array rows count from 1, view rows from 0. While m_running is set, OK and Close do
 * nothing, because events are still handled during a run.
 */
#include "reports/screens/frmRptExceptions.h"

#include "common/screens/ScreenHelpers.h"
#include "common/screens/TickGrid.h"
#include "database/MeetSession.h"
#include "database/screens/Pickers.h"
#include "database/session/DivisionCache.h"
#include "platform/errors/Error.h"
#include "platform/ui/screens/Hourglass.h"
#include "platform/ui/screens/Typing.h"
#include "reports/ReportParameters.h"
#include "reports/screens/ReportScreenKeys.h"
#include "reports/screens/ReportScreenParts.h"
#include "platform/errors/WriteRefusal.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QVBoxLayout>

namespace velmora::reports {

using namespace Qt::StringLiterals;

namespace {

// The designed measures are in twips; every one used for a widget or layout here goes through this
// conversion to pixels.
int tw(int twips) { return ui::twipsToPixels(twips); }

// The designed heights of the bands below the session list, and the window's width.
constexpr int QuestionBandHeight = 1890;
constexpr int LowerBandHeight = 1116;
constexpr int ButtonBandHeight = 480;
constexpr int DesignedWidth = 7485;

// Indexed by kind number, which is also the button's id in m_kindGroup and its place in m_kinds,
// so the order must follow the values of ExceptionKind.
const char* const KindCaptions[ExceptionKind::Count] = {"Exceed Max Entries",
                                                         "Slower Than Mark Standard",
                                                         "Do Not Meet Qualifying Mark",
                                                         "Ages That Are Not Correct",
                                                         "Faster Than or Equal To Mark Standard",
                                                         "Within Qualifying Mark",
                                                         "Check Relay Ages",
                                                         "Event/Athlete Sex/Age Mismatch",
                                                         "List Athletes With No Entries"};
// Where each kind stands: the left column, then the right, from the top.
constexpr int LeftKinds[] = {0, 1, 2, 3, 7};
// Together the two lists must name each kind exactly once. A kind left out would have no button,
// and its entry in m_kinds would stay null when optReportType_Click() recolours them all.
constexpr int RightKinds[] = {8, 4, 5, 6};

bool isEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

// Works on a copy of the widget's palette, so the colour takes effect only when the copy is set
// back.
void setTextColour(QWidget* widget, const QColor& colour)
{
    // Active and inactive only: a disabled control keeps its grey.
    QPalette palette = widget->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, colour);
    widget->setPalette(palette);
}

QGroupBox* panel(QWidget* parent, const QString& name, const QString& caption)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    return box;
}

// The index serves twice: it ends the object name (optSex and 3 give optSex3) and is the id that
// the group's checkedId() returns, which choices() reads. Ids must not be -1, as Qt keeps that for
// "none checked".
QRadioButton* option(QWidget* parent, QButtonGroup* group, const QString& name, int index, const QString& caption)
{
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(name + QString::number(index));
    group->addButton(button, index);
    return button;
}

QVBoxLayout* tightColumn(QWidget* box)
{
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(tw(60), 0, tw(60), 0);
    layout->setSpacing(0);
    return layout;
}

} // namespace

// A screen under 10000 twips wide gets fixed heights whatever its own height. On a wider one the
// window takes the screen's height less 25, with a ceiling of 9500: a height of 9000 gives 8975,
// and 11520 gives 9500.
ExceptionsScreenHeights exceptionsScreenHeights(int screenWidthTwips, int screenHeightTwips)
{
    if (screenWidthTwips < 10000)
        return {1500, 7175};
    return {1775, screenHeightTwips > 9500 ? 9500 : screenHeightTwips - 25};
}

// The order matters: findChildren() sees only widgets that already exist, so the filter is
// installed after buildUi(), and a control added later would need its own installEventFilter().
frmRptExceptions::frmRptExceptions(database::MeetSession& session, ReportPrintContext& printing, QWidget* parent)
    : QDialog(parent), m_session(session), m_printing(printing)
{
    setObjectName(u"frmRptExceptions"_s);
    setWindowTitle(u"Exceptions Report"_s);
    buildUi();
    // The screen sees its keys before its controls do.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    // Each maximum is selected whole as the keyboard comes to it, so what is typed replaces it.
    auto* typing = new ui::TypedForm(this, m_session.prompt());
    for (QLineEdit* box : m_maxEntry)
        typing->addField(box);
    // With no primary screen the layout is worked out for 1366 by 768 pixels, so the sizing never
    // reads a null screen.
    const QScreen* screen = QGuiApplication::primaryScreen();
    sizeForScreen(screen ? screen->availableGeometry() : QRect(0, 0, 1366, 768));
}

// The child widgets outlive this class's members, because QWidget deletes them in its own
// destructor. Taking the filter off here ends the calls to eventFilter() while the members it
// reads still exist.
frmRptExceptions::~frmRptExceptions()
{
    for (QWidget* child : findChildren<QWidget*>())
        child->removeEventFilter(this);
}

void frmRptExceptions::buildUi()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(tw(60), tw(30), tw(60), 0);
    outer->setSpacing(tw(45));

    // The session list takes what the other bands leave.
    auto* top = new QWidget(this);
    top->setObjectName(u"vsTop"_s);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);
    QLabel* caption = makeListCaption(top, u"lblSessionList"_s, u"SESSION LIST"_s);
    m_sessions.redim(1, 1, 0, SessionColumn::Pointer);
    // The grid is given the form's own array, which LoadSessionGrid() fills later; until then it
    // has nothing loaded to show.
    m_sessionGrid = new common::TickGrid(m_sessions, top);
    m_sessionGrid->setObjectName(u"TDBGridSess"_s);
    m_sessionGrid->setCurrentColumnAfterClick(SessionColumn::Day);
    m_sessionGrid->horizontalHeader()->setStretchLastSection(true);
    // The placeholder of a meet without sessions stands for every event: a click ticks nothing.
    m_sessionGrid->setClickHandler([this](const QModelIndex& index, bool shift) {
        // The view's row 0 is the array's row 1, hence the added one in both calls.
        if (!IsSessionPlaceholder(m_sessions, index.row() + 1))
            m_sessionGrid->clickRow(index.row() + 1, shift);
    });
    topLayout->addWidget(caption);
    topLayout->addWidget(m_sessionGrid, 1);
    outer->addWidget(top, 1);

    // Kept in a member because its height is not known yet: sizeForScreen() sets it from the
    // screen's size.
    m_middleBand = buildMiddleBand();
    outer->addWidget(m_middleBand);
    outer->addWidget(buildQuestionBand());
    outer->addWidget(buildLowerBand());

    m_bar = addDialogBottomBar(this, outer, u"&Close"_s);
    connect(m_bar.ok, &QPushButton::clicked, this, &frmRptExceptions::cmdOk_Click);
    connect(m_bar.cancel, &QPushButton::clicked, this, &frmRptExceptions::cmdCancel_Click);
}

QWidget* frmRptExceptions::buildMiddleBand()
{
    auto* band = new QWidget(this);
    band->setObjectName(u"vsTimeStdGrid"_s);
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(tw(60));

    auto* buttons = new QVBoxLayout;
    auto* selectAll = new QPushButton(u"Select &All Sessions"_s, band);
    selectAll->setObjectName(u"cmdSelectAll"_s);
    auto* deselectAll = new QPushButton(u"&De-Select All Sessions"_s, band);
    deselectAll->setObjectName(u"cmdDeSelectAll"_s);
    for (QPushButton* button : {selectAll, deselectAll}) {
        // Push buttons in a QDialog are auto-default, so one with the focus would answer Enter.
        // Turning it off keeps Enter from changing the session ticks.
        button->setAutoDefault(false);
        button->setMinimumWidth(std::max(tw(1215), button->sizeHint().width()));
        buttons->addWidget(button);
    }
    buttons->addStretch();
    connect(selectAll, &QPushButton::clicked, this, &frmRptExceptions::cmdSelectAll_Click);
    connect(deselectAll, &QPushButton::clicked, this, &frmRptExceptions::cmdDeSelectAll_Click);
    row->addLayout(buttons);

    auto* tags = new QVBoxLayout;
    tags->setSpacing(0);
    auto* tagCaption = new QLabel(u"Check 1 Std if Mark Std report"_s, band);
    tagCaption->setObjectName(u"lblTagsCaption"_s);
    tagCaption->setStyleSheet(u"color: rgb(0, 0, 255);"_s);
    m_tags.redim(1, 1, 0, TagColumn::Tick);
    m_tagGrid = new common::TickGrid(m_tags, band);
    m_tagGrid->setObjectName(u"TDBGridTags"_s);
    m_tagGrid->gridModel()->setRoundColours(false);
    m_tagGrid->horizontalHeader()->setStretchLastSection(true);
    // Entering the tick cell, by a click or an arrow key, flips it; the cursor goes back to the
    // name, so the next entry flips again.
    m_tagGrid->setClickHandler([](const QModelIndex&, bool) {});
    connect(m_tagGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { tagCellEntered(current); });
    tags->addWidget(tagCaption);
    tags->addWidget(m_tagGrid, 1);
    row->addLayout(tags, 1);

    auto* limits = panel(band, u"vsEntryLimits"_s, u"Max Entries Per Athlete (blank = no limit) "_s);
    // As wide as its caption, at the least as designed.
    limits->setFixedWidth(std::max(tw(3495), limits->fontMetrics().horizontalAdvance(limits->title()) + tw(300)));
    auto* grid = new QGridLayout(limits);
    grid->setContentsMargins(tw(90), tw(30), tw(90), tw(30));
    grid->setVerticalSpacing(tw(30));
    const QString labels[3] = {u"Max entries including relays :"_s, u"Max individual entries :"_s,
                               u"Max relay entries :"_s};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(labels[i], limits);
        label->setObjectName(u"lblMaxEntry"_s + QString::number(i));
        auto* box = new QLineEdit(limits);
        box->setObjectName(u"txtMaxEntry"_s + QString::number(i));
        // Spaces and digits pass, and so does an empty box, which means no limit. The text is not
        // turned into a number here; choices() hands it on as typed.
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[ 0-9]*"_s), box));
        box->setMaxLength(6);
        box->setFixedWidth(tw(600));
        // The place in the array tells which limit it is: 0 with relays, 1 individual, 2 relay.
        // choices() copies the texts in the same order.
        m_maxEntry[size_t(i)] = box;
        grid->addWidget(label, i, 0, Qt::AlignRight);
        grid->addWidget(box, i, 1);
    }
    grid->setRowStretch(3, 1);
    row->addWidget(limits);
    return band;
}

QWidget* frmRptExceptions::buildQuestionBand()
{
    auto* band = new QWidget(this);
    band->setObjectName(u"vsQuestions"_s);
    band->setFixedHeight(tw(QuestionBandHeight));
    auto* bandLayout = new QHBoxLayout(band);
    bandLayout->setContentsMargins(0, 0, 0, 0);
    auto* kinds = panel(band, u"pnlRost0"_s, QString());
    bandLayout->addWidget(kinds);
    auto* grid = new QGridLayout(kinds);
    grid->setContentsMargins(tw(90), tw(30), tw(90), tw(30));
    grid->setVerticalSpacing(0);
    grid->setHorizontalSpacing(tw(180));
    m_kindGroup = new QButtonGroup(this);
    const auto addKind = [&](int kind, int row, int column) {
        QRadioButton* button = option(kinds, m_kindGroup, u"optReportType"_s, kind, QString::fromLatin1(KindCaptions[kind]));
        // A kind that cannot be run stays visible but disabled, so the user sees the full list and
        // can only pick from the available ones.
        button->setEnabled(ExceptionKindAvailable(kind));
        m_kinds[size_t(kind)] = button;
        grid->addWidget(button, row, column);
    };
    for (int row = 0; row < int(std::size(LeftKinds)); ++row)
        addKind(LeftKinds[row], row, 0);
    for (int row = 0; row < int(std::size(RightKinds)); ++row)
        addKind(RightKinds[row], row, 1);
    m_kinds[ExceptionKind::MaxEntries]->setChecked(true);
    // idClicked is emitted for a user's click only, not for setChecked(), so the first kind has to
    // be coloured by hand.
    setTextColour(m_kinds[ExceptionKind::MaxEntries], QColor(255, 0, 0));
    connect(m_kindGroup, &QButtonGroup::idClicked, this, &frmRptExceptions::optReportType_Click);

    // The page break under the right column; the mark standards' choice across the foot, in one
    // line, as it serves no kind that runs.
    m_separateTeams = new QCheckBox(u"Each Team On a Separate Page"_s, kinds);
    m_separateTeams->setObjectName(u"chkSepTeam"_s);
    // The right column's four kinds fill rows 0 to 3, which leaves row 4 free beside the fifth
    // kind of the left column. The marks then go in row 5 across both columns. Another kind on the
    // right would need this row.
    grid->addWidget(m_separateTeams, 4, 1);
    auto* marks = new QFrame(kinds);
    marks->setObjectName(u"fraSeedSwumTime"_s);
    auto* markLayout = new QHBoxLayout(marks);
    markLayout->setContentsMargins(0, 0, 0, 0);
    auto* markCaption = new QLabel(u"For Qual / Std"_s, marks);
    markCaption->setObjectName(u"lblSeedSwumTime"_s);
    markLayout->addWidget(markCaption);
    m_markGroup = new QButtonGroup(this);
    markLayout->addWidget(option(marks, m_markGroup, u"optSeedSwumTime"_s, 0, u"Entry Mark"_s));
    markLayout->addWidget(option(marks, m_markGroup, u"optSeedSwumTime"_s, 1, u"Perf Mark"_s));
    markLayout->addStretch();
    m_markGroup->button(1)->setChecked(true);
    grid->addWidget(marks, 5, 0, 1, 2);
    // Column 2 holds nothing; it takes the spare width so that the two columns of kinds stay
    // together at the left.
    grid->setColumnStretch(2, 1);
    return band;
}

QWidget* frmRptExceptions::buildLowerBand()
{
    auto* band = new QWidget(this);
    band->setObjectName(u"vsMiddle"_s);
    band->setFixedHeight(tw(LowerBandHeight));
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(tw(60));

    auto* sort = panel(band, u"pnlRost6"_s, u"Sort"_s);
    auto* sortLayout = tightColumn(sort);
    // The ids are 1 and 2, and choices() tests for 2 to sort by team.
    m_sortGroup = new QButtonGroup(this);
    sortLayout->addWidget(option(sort, m_sortGroup, u"optSort"_s, 1, u"By At&hlete"_s));
    sortLayout->addWidget(option(sort, m_sortGroup, u"optSort"_s, 2, u"By &Team"_s));
    sortLayout->addStretch();
    m_sortGroup->button(1)->setChecked(true);
    row->addWidget(sort);

    auto* team = panel(band, u"pnlRost5"_s, u"Team"_s);
    auto* teamLayout = new QGridLayout(team);
    teamLayout->setContentsMargins(tw(60), 0, tw(60), tw(30));
    teamLayout->setVerticalSpacing(tw(30));
    m_team = new QComboBox(team);
    m_team->setObjectName(u"cboTeam"_s);
    m_team->setMinimumWidth(tw(2000));
    m_divisionLabel = new QLabel(u"Division"_s, team);
    m_divisionLabel->setObjectName(u"lblDivision"_s);
    m_division = new QComboBox(team);
    m_division->setObjectName(u"cboDivision"_s);
    teamLayout->addWidget(m_team, 0, 0, 1, 2);
    teamLayout->addWidget(m_divisionLabel, 1, 0);
    teamLayout->addWidget(m_division, 1, 1);
    teamLayout->setColumnStretch(1, 1);
    row->addWidget(team, 1);

    auto* gender = panel(band, u"pnlRost4"_s, u"Gender"_s);
    auto* genderLayout = tightColumn(gender);
    // The ids are the values passed on as the sex choice: 1 female, 2 male, 3 both. They do not
    // follow the order on the screen, so the buttons can be moved but not renumbered.
    m_sexGroup = new QButtonGroup(this);
    genderLayout->addWidget(option(gender, m_sexGroup, u"optSex"_s, 3, u"&Both"_s));
    genderLayout->addWidget(option(gender, m_sexGroup, u"optSex"_s, 1, u"&Female"_s));
    genderLayout->addWidget(option(gender, m_sexGroup, u"optSex"_s, 2, u"&Male"_s));
    m_sexGroup->button(3)->setChecked(true);
    row->addWidget(gender);

    auto* ages = panel(band, u"pnlRost3"_s, u"Age Range"_s);
    auto* ageLayout = new QHBoxLayout(ages);
    ageLayout->setContentsMargins(tw(60), 0, tw(60), tw(30));
    m_lowAge = new QLineEdit(ages);
    m_lowAge->setObjectName(u"txtLowage"_s);
    auto* to = new QLabel(u"to"_s, ages);
    to->setObjectName(u"lblTo"_s);
    m_highAge = new QLineEdit(ages);
    m_highAge->setObjectName(u"txtHighage"_s);
    for (QLineEdit* age : {m_lowAge, m_highAge}) {
        age->setMaxLength(3);
        // Only digits can be typed, at most three, and either box may stay empty. Nothing here
        // checks that the low age is below the high one.
        age->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), age));
        age->setFixedWidth(tw(500));
    }
    ageLayout->addWidget(m_lowAge);
    ageLayout->addWidget(to);
    ageLayout->addWidget(m_highAge);
    row->addWidget(ages);
    return band;
}

void frmRptExceptions::sizeForScreen(const QRect& screen)
{
    const ExceptionsScreenHeights heights =
        exceptionsScreenHeights(ui::pixelsToTwips(screen.width()), ui::pixelsToTwips(screen.height()));
    // Set before the resize below, because the window's minimum height includes this band.
    m_middleBand->setFixedHeight(tw(heights.middleBand));
    // Never narrower than the controls need in the font in use.
    resize(std::max(tw(DesignedWidth), minimumSizeHint().width()), std::max(tw(heights.window), minimumSizeHint().height()));
    // Centred across, but only a quarter of the spare height goes above: with 100 pixels to spare
    // the window starts 25 from the top.
    move(screen.x() + (screen.width() - width()) / 2, screen.y() + (screen.height() - height()) / 4);
}

// The lists are filled before exec(), so the dialog opens complete. exec() returns once the form
// is hidden, which is how cmdCancel_Click() ends it.
void frmRptExceptions::showForm()
{
    Form_Activate();
    exec();
}

// Two flags decide what is reloaded: sessions and tags on the first activation after Close, and
// the team list when it is not filled. The division settings are read every time, so a changed
// meet type shows at once. An errors::Error is shown to the user, and the form stays usable.
void frmRptExceptions::Form_Activate()
{
    const ui::Hourglass hourglass;
    const common::MeetSettingsRecord& settings = m_session.MeetSettings();
    try {
        if (m_firstActivation) {
            LoadSessionGrid(m_session.MeetDatabase(), m_sessions, settings.military_time);
            SetupSessionGrid();
            SelectSessionRow();
            // The tag list is about to be loaded afresh, so the key remembered from the previous
            // list no longer applies.
            m_checkedTagKey = 0;
            LoadTagGrid(m_session.MeetDatabase(), m_tags);
            LayoutTagGrid();
            // Cleared only after both loads have succeeded. If one throws, the next activation
            // loads both again.
            m_firstActivation = false;
        }
        if (!m_teamListFilled) {
            database::FillTeamCombo(this, m_session);
            m_team->setCurrentIndex(0);
            m_teamListFilled = true;
        }
        // Only these three meet types use divisions. For the others the list is not filled, the
        // combo is disabled and its label turns grey.
        m_divisionsInUse = settings.Meet_meettype == 2 || settings.Meet_meettype == 3 || settings.Meet_meettype == 4;
        m_division->setEnabled(m_divisionsInUse);
        m_divisionLabel->setStyleSheet(m_divisionsInUse ? u"color: rgb(0, 0, 255);"_s : u"color: rgb(128, 128, 128);"_s);
        if (m_divisionsInUse) {
            database::FillDivisionList(m_divisionList, m_session);
            database::FillDivisionCombo(this, m_divisionList);
            // No division is chosen to begin with, so choices() yields an empty division text
            // until the user picks one.
            m_division->setCurrentIndex(-1);
        }
    } catch (const errors::Error& e) {
        m_session.prompt().error(u"Error: "_s + errors::failureOfCommand(u"Exceptions Report"_s, e));
    }
    // Outside the try block, so OK gets the focus after a failed load too.
    m_bar.ok->setFocus();
}

// The Pointer column is not laid out, yet it stays in the array, where SelectSessionRow() reads
// it.
void frmRptExceptions::SetupSessionGrid()
{
    m_sessionGrid->setColumns({{SessionColumn::Day, u"Day"_s, 550, Qt::AlignHCenter},
                               {SessionColumn::StartTime, u"Start Time"_s, 1000, Qt::AlignHCenter},
                               {SessionColumn::Number, u"Session #"_s, 1000, Qt::AlignHCenter},
                               {SessionColumn::Name, u"Session Title"_s, 1500, Qt::AlignLeft}});
    m_sessionGrid->rebind();
}

// Makes current the first row whose Pointer cell reads 1. Empty or non-numeric text converts to 0
// and does not match, and with no match row 1 is taken.
void frmRptExceptions::SelectSessionRow()
{
    int row = 1;
    for (int r = 1; r <= m_sessions.lastRow(); ++r) {
        if (m_sessions.text(r, SessionColumn::Pointer).toLongLong() == 1) {
            row = r;
            break;
        }
    }
    m_sessionGrid->setCurrentRow(row);
}

// Gives the array's row, so the view's row 2 comes back as 3. With no current cell it answers 1,
// the same fallback as SelectSessionRow().
int frmRptExceptions::sessionRow() const
{
    const QModelIndex current = m_sessionGrid->currentIndex();
    return current.isValid() ? current.row() + 1 : 1;
}

void frmRptExceptions::LayoutTagGrid()
{
    m_tagGrid->setColumns({{TagColumn::Name, u"Tag"_s, 900, Qt::AlignHCenter},
                           {TagColumn::Tick, u"Time Stds"_s, 1100, Qt::AlignHCenter, true}});
    // Rebinding can move the current cell. With the selection model silent, such a move cannot
    // reach tagCellEntered() and flip a tag that nobody entered.
    const QSignalBlocker blocker(m_tagGrid->selectionModel());
    m_tagGrid->rebind();
}

void frmRptExceptions::tagCellEntered(const QModelIndex& current)
{
    if (!current.isValid())
        return;
    // TagColumn numbers the array's columns, while the index carries the view's column, so the
    // number is translated before the two are compared.
    const int tickColumn = m_tagGrid->gridModel()->viewColumnOf(TagColumn::Tick);
    if (current.column() != tickColumn)
        return;
    ToggleTag(m_tags, current.row() + 1, m_checkedTagKey);
    m_tagGrid->gridModel()->redraw();
    const QSignalBlocker blocker(m_tagGrid->selectionModel());
    m_tagGrid->setCurrentIndex(m_tagGrid->model()->index(current.row(), m_tagGrid->gridModel()->viewColumnOf(TagColumn::Name)));
    // The blocked signals are also the ones that tell the view its current cell moved, so the
    // repaint has to be asked for here.
    m_tagGrid->viewport()->update();
}

// SelectAllSessions() is given only the array, so the grid must be told to redraw or the new ticks
// would not show.
void frmRptExceptions::cmdSelectAll_Click()
{
    SelectAllSessions(m_sessions);
    m_sessionGrid->gridModel()->redraw();
}

void frmRptExceptions::cmdDeSelectAll_Click()
{
    m_sessionGrid->untickAll();
}

// Recolours every kind, not just the previous one, so no record of the last choice is needed.
// Disabled kinds are set to black too but still look grey, as setTextColour() leaves that colour
// group alone.
void frmRptExceptions::optReportType_Click(int index)
{
    m_kindChosen = true;
    for (int kind = 0; kind < ExceptionKind::Count; ++kind)
        setTextColour(m_kinds[size_t(kind)], kind == index ? QColor(255, 0, 0) : QColor(0, 0, 0));
}

// A snapshot taken from the controls, with texts left as typed. It changes nothing, so it can be
// called at any time once the form is built.
ExceptionsChoices frmRptExceptions::choices() const
{
    ExceptionsChoices c;
    // checkedId() is -1 when no button is checked; that becomes kind 0.
    c.kind = std::max(0, m_kindGroup->checkedId());
    for (int i = 0; i < 3; ++i)
        c.maxEntry[size_t(i)] = m_maxEntry[size_t(i)]->text();
    c.byTeam = m_sortGroup->checkedId() == 2;
    c.sex = m_sexGroup->checkedId() > 0 ? m_sexGroup->checkedId() : 3;
    c.lowAge = m_lowAge->text();
    c.highAge = m_highAge->text();
    const int team = m_team->currentIndex();
    // The team's number sits in the third column of the combo's model. A combo that has not been
    // filled has no such column, and teamNo then keeps its default.
    if (team >= 0 && m_team->model() && m_team->model()->columnCount() > 2)
        c.teamNo = m_team->model()->index(team, 2).data().toLongLong();
    c.divisionText = m_division->currentText();
    c.separatePages = m_separateTeams->isChecked();
    return c;
}

void frmRptExceptions::cmdOk_Click()
{
    // The run calls processEvents(), so a second click on OK can arrive while the first is still
    // at work. It is dropped here.
    if (m_running)
        return;
    if (!ReportDatabaseOpen(m_printing, m_session.prompt()))
        return;
    // Set only after the database check, so that an early return does not leave the form marked as
    // running.
    m_running = true;
    const ui::Hourglass hourglass;
    // These inputs hold pointers to the form's own lists, and a callback holds the form itself.
    // That works because the run finishes before this function returns; they must not be kept
    // beyond it.
    ExceptionsRunInputs in;
    in.choices = choices();
    in.divisionsInUse = m_divisionsInUse;
    in.divisionList = &m_divisionList;
    in.sessions = &m_sessions;
    in.sessionRow = sessionRow();
    in.meet = &m_session.MeetDatabase();
    FillReportSources(in, m_session, m_printing);
    FillReportPrinting(in, m_session, m_printing, m_control);
    in.showBusy = [this](const QString& caption) { showBusy(caption); };
    in.processEvents = [] { QCoreApplication::processEvents(); };
    in.gathering = this;
    in.pdfFile = pdfFile;
    m_lastResult = RunExceptionsReport(in);
    m_running = false;
}

void frmRptExceptions::showBusy(const QString& caption)
{
    m_bar.showBusy(caption);
}

// Ignored during a run, which is still using the form's lists. Otherwise the cleared flags make
// the next Form_Activate() reload the lists, and hide() ends the exec() in showForm(). The other
// controls are not touched, so their choices remain.
void frmRptExceptions::cmdCancel_Click()
{
    if (m_running)
        return;
    m_teamListFilled = false;
    m_firstActivation = true;
    hide();
}

// The window's close box closes as Close does; Escape never gets here (keyPressEvent takes it).
void frmRptExceptions::reject()
{
    // QDialog's close event calls reject() and is ignored if the dialog is still visible
    // afterwards. During a run the close box therefore does nothing.
    cmdCancel_Click();
}

void frmRptExceptions::keyPressEvent(QKeyEvent* event)
{
    // QDialog would turn Escape into reject(), so the key has to be caught before the base class
    // sees it.
    if (TakeEscape(event))
        return;
    QDialog::keyPressEvent(event);
}

// Serves releases that reach the dialog itself. Those of a child control are met first in
// eventFilter(), and one handled there goes no further, so a key does not act twice.
void frmRptExceptions::keyReleaseEvent(QKeyEvent* event)
{
    if (ReportScreenKeyRelease(event, *m_sessionGrid, [this] { cmdCancel_Click(); }))
        return;
    QDialog::keyReleaseEvent(event);
}

bool frmRptExceptions::eventFilter(QObject* watched, QEvent* event)
{
    // The session list pages on the key's release alone, whichever control has the focus.
    if (watched == m_sessionGrid && IsSessionListPageKey(event))
        return true;
    if (event->type() == QEvent::KeyRelease && watched->isWidgetType()
        && ReportScreenKeyRelease(static_cast<QKeyEvent*>(event), *m_sessionGrid, [this] { cmdCancel_Click(); }))
        return true;
    auto* box = qobject_cast<QLineEdit*>(watched);
    // Only the three maximum boxes get the Enter handling; the age boxes are line edits too and
    // keep the dialog's usual behaviour.
    const bool maximum = box && std::find(m_maxEntry.begin(), m_maxEntry.end(), box) != m_maxEntry.end();
    if (maximum && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isEnter(key) && key->modifiers() == Qt::NoModifier) {
            // Without a preference callback, Enter counts as OK.
            if (m_enterAsTab && m_enterAsTab())
                focusNextChild();
            else
                cmdOk_Click();
            // The press stops here. Passed on, it could reach the dialog, whose default button
            // answers Enter as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velmora::reports
