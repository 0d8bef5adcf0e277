/*
 * Builds and runs the results report screen: two grids on the right, the session list choosing
 * what the event list shows, with filters, buttons and report options around them. Choices live in
 * three places: the controls, the options fields that the report builder reads, and PrefValues,
 * the lines of the preferences file. The constructor takes them from file to options to controls;
 * readControls takes them back from the controls before a report and at closing. Sex, rounds, ages
 * and session are filters, read straight from the controls whenever the event list is filled.
 * While a report is made, ResultsReportBuilder calls back into this screen for titles, team
 * scores, exports and the busy display.
 */
#include "reports/screens/frmRptResults.h"

#include "reports/screens/ReportScreenKeys.h"

#include "common/EventList.h"
#include "common/ListHelpers.h"
#include "common/Names.h"
#include "common/ProgramTexts.h"
#include "common/SessionList.h"
#include "common/screens/TickGrid.h"
#include "database/MeetSession.h"
#include "database/screens/Pickers.h"
#include "platform/errors/Error.h"
#include "platform/ui/screens/ButtonAtWork.h"
#include "platform/ui/screens/ChoosingList.h"
#include "platform/ui/screens/FileDialogs.h"
#include "platform/ui/screens/Hourglass.h"
#include "reports/ApNewsResults.h"
#include "reports/FlatHtmlResults.h"
#include "reports/ResultsEventList.h"
#include "reports/ResultsEventTitles.h"
#include "reports/ResultsReport.h"
#include "reports/ResultsReportPreferences.h"
#include "reports/ResultsTeamScores.h"
#include "reports/screens/ReportScreenParts.h"
#include "reports/screens/frmRptResultsMasters.h"
#include "reports/screens/frmrptResultsAPQuestions.h"
#include "reports/screens/ReportScreenPlacement.h"
#include "platform/ui/screens/Typing.h"
#include "platform/errors/WriteRefusal.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QComboBox>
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
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora::reports {

using namespace Qt::StringLiterals;
namespace col = common::EventListColumn;

namespace {

// Makes one choice of a group. The index is the button's id in the group as well as the end of its
// object name, so it is also the number that checkedId gives back and that options and PrefValues
// hold. The button gets its parent from the layout once that is placed in a widget.
QRadioButton* radio(QButtonGroup* group, QLayout* layout, const QString& name, const QString& caption, int index)
{
    auto* button = new QRadioButton(caption);
    button->setObjectName(name + QString::number(index));
    group->addButton(button, index);
    layout->addWidget(button);
    return button;
}

// The characters go into a regular expression class that the whole text must match: "0-9" gives
// [0-9]* and takes digits only, " 0-8" also takes blanks but no 9. An empty box passes, so whoever
// reads the text must cope with none.
QLineEdit* numberBox(const QString& name, const QString& characters, int length)
{
    auto* box = new QLineEdit;
    box->setObjectName(name);
    box->setMaxLength(length);
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[%1]*"_s.arg(characters)), box));
    box->setMaximumWidth(48);
    return box;
}

QLabel* gridCaption(const QString& text)
{
    QLabel* caption = makeListCaption(nullptr, QString(), text);
    caption->setAlignment(Qt::AlignHCenter);
    return caption;
}

// Indexed by the number of the check box, 1 to 12. Entry 0 is a blank filler, so that index 9 is
// "Prior Results (1 col)" without any subtraction.
const char* const prefCaptions[13] = {"",
                                      "Records",
                                      "Mark Standards",
                                      "Entry Qual Mark",
                                      "Event Comments",
                                      "Entry Marks",
                                      "Advance Formula",
                                      "Scratches",
                                      "No Shows",
                                      "Prior Results (1 col)",
                                      "Team Points",
                                      "Competitor Number",
                                      "Field Series"};

} // namespace

// The order matters: the two arrays get their dimensions before buildUi hands them to the grids,
// and the controls exist before showOptions sets them.
frmRptResults::frmRptResults(database::MeetSession& session, ReportPrintContext& printing, QWidget* parent)
    : EventListReportScreen(parent), m_session(session), m_printing(printing)
{
    setObjectName(u"frmRptResults"_s);
    setWindowTitle(u"Results"_s);
    const ui::Hourglass hourglass;
    EventList.redim(1, 1, 0, 29);
    SessionList.redim(1, 1, 0, 5);
    buildUi();
    // Agrees with button 3, "Both", which buildUi checks. showOptions does not set the sex
    // buttons, so the two have to be kept alike by hand.
    options.optSex = 3;
    QString error;
    // A missing file is written with the defaults, and again at every close: a disk that refuses
    // it is not said here.
    if (!ReadResultsPreferences(resultsPreferencesPath(), PrefValues, &error) && !errors::saysRefusedWrite(error))
        m_session.prompt().error(u"The results report options could not be read: "_s + error);
    // The values go to options first and from there to the controls, because showOptions looks at
    // options and not at PrefValues.
    ApplyResultsPrefValues(PrefValues, *this);
    showOptions();
}

frmRptResults::~frmRptResults() = default;

// Lays out the whole screen and connects it. The ids given to the option buttons are stored
// values: changing one changes the meaning of preferences files already written, while the order
// on the screen is free.
void frmRptResults::buildUi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1366, 768);
    // Decided once, from the space of the primary screen, or from 1366 by 768 when there is none.
    // It sets the button and grid heights below and goes to options too.
    SmallScreen = compactReportScreen(available);
    options.SmallScreen = SmallScreen;

    auto* outer = new QHBoxLayout(this);

    // The left column: close box, team, ages, gender, rounds and the buttons.
    auto* left = new QVBoxLayout;
    auto* closeX = new QPushButton;
    closeX->setObjectName(u"cmdCloseX"_s);
    closeX->setFixedSize(ui::twipsToPixels(250), ui::twipsToPixels(250));
    closeX->setAutoDefault(false);
    closeX->setToolTip(u"Close"_s);
    connect(closeX, &QPushButton::clicked, this, &frmRptResults::cmdClose_Click);
    left->addWidget(closeX);
    auto* teamLabel = new QLabel(u"Team"_s);
    left->addWidget(teamLabel);
    m_team = new QComboBox;
    m_team->setObjectName(u"cboTeam"_s);
    left->addWidget(m_team);
    auto* ages = new QGroupBox(u"Age Range"_s);
    ages->setObjectName(u"fraAgeRange"_s);
    auto* agesLayout = new QHBoxLayout(ages);
    m_lowAge = numberBox(u"txtLowage"_s, u"0-9"_s, 3);
    m_highAge = numberBox(u"txtHighage"_s, u"0-9"_s, 3);
    auto* to = new QLabel(u"to"_s);
    to->setObjectName(u"lblTo"_s);
    agesLayout->addWidget(m_lowAge);
    agesLayout->addWidget(to);
    agesLayout->addWidget(m_highAge);
    left->addWidget(ages);
    for (QLineEdit* box : {m_lowAge, m_highAge})
        box->installEventFilter(this);

    auto* genderLabel = new QLabel(u"Gender"_s);
    genderLabel->setObjectName(u"Label1"_s);
    left->addWidget(genderLabel);
    m_sex = new QButtonGroup(this);
    for (const auto& [index, caption] : {std::pair{1, "&Female"}, {2, "&Male"}, {3, "&Both"}})
        radio(m_sex, left, u"optSex"_s, QString::fromLatin1(caption), index);
    m_sex->button(3)->setChecked(true);
    auto* roundsLabel = new QLabel(u"Rounds"_s);
    roundsLabel->setObjectName(u"lblFilter2"_s);
    left->addWidget(roundsLabel);
    m_rounds = new QButtonGroup(this);
    for (const auto& [index, caption] : {std::pair{0, "All Rounds"}, {1, "Prelims Only"}, {2, "Finals Only"}, {3, "Round 1 Only"}})
        radio(m_rounds, left, u"optRnds"_s, QString::fromLatin1(caption), index);
    m_rounds->button(0)->setChecked(true);
    // idClicked comes from a click and not from setChecked, so checking the starting buttons above
    // does not fill the event list before its grid exists.
    connect(m_rounds, &QButtonGroup::idClicked, this, [this] { FillResultsEventList(); });
    connect(m_sex, &QButtonGroup::idClicked, this, [this] { FillResultsEventList(); });
    left->addStretch();
    // Adds a button below the ones made so far, so the order of these calls is the order on the
    // screen. Auto-default is off so that Enter in another control does not press one of them.
    const auto button = [&](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption);
        b->setObjectName(name);
        b->setAutoDefault(false);
        b->setMinimumHeight(ui::twipsToPixels(SmallScreen ? 400 : 700));
        left->addWidget(b);
        return b;
    };
    connect(button(u"cmdPreferences"_s, u"&Preferences"_s), &QPushButton::clicked, this,
            &frmRptResults::cmdPreferences_Click);
    connect(button(u"cmdSelectAll"_s, u"Select &All"_s), &QPushButton::clicked, this, &frmRptResults::cmdSelectAll_Click);
    connect(button(u"cmdDeSelectAll"_s, u"&De-Select All"_s), &QPushButton::clicked, this,
            &frmRptResults::cmdDeSelectAll_Click);
    m_createReport = button(u"cmdCreateReport"_s, u"Create &Report"_s);
    connect(m_createReport, &QPushButton::clicked, this, &frmRptResults::cmdCreateReport_Click);
    connect(button(u"cmdClose"_s, u"&Close"_s), &QPushButton::clicked, this, &frmRptResults::cmdClose_Click);
    outer->addLayout(left);

    // The grids and, below them, the report options.
    auto* right = new QVBoxLayout;
    right->addWidget(gridCaption(u"SESSION LIST"_s));
    const SessionListGrid sessions = makeSessionListGrid(nullptr, this, SessionList, 6, false);
    m_sessionModel = sessions.model;
    m_sessionGrid = sessions.grid;
    m_sessionGrid->setFixedHeight(ui::twipsToPixels(SmallScreen ? 1460 : 1720));
    m_sessionGrid->installEventFilter(this);
    right->addWidget(m_sessionGrid);
    ui::RowChoosesWhatIsShown(*m_sessionGrid);
    // The connection is to the grid's present selection model. Giving the grid another model would
    // bring a new selection model, and this connection would have to be made again.
    connect(m_sessionGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { sessionRowChanged(); });

    right->addWidget(gridCaption(u"EVENT LIST "_s));
    m_eventGrid = new common::TickGrid(EventList);
    m_eventGrid->setObjectName(u"TDBGridEvt"_s);
    m_eventGrid->setCurrentColumnAfterClick(col::Heats);
    right->addWidget(m_eventGrid, 1);

    auto* bottom = new QHBoxLayout;
    auto* columns = new QGroupBox(u"Columns"_s);
    columns->setObjectName(u"fraQuestion0"_s);
    auto* columnsLayout = new QVBoxLayout(columns);
    m_column = new QButtonGroup(this);
    // The ids are not in the order shown: "Single" is 6 but stands second. The export choices 3 to
    // 5 below join the same group, so choosing an export unchecks the column layout and the other
    // way round.
    for (const auto& [index, caption] : {std::pair{0, "Single Courier"}, {6, "Single"}, {1, "Double"}, {2, "Triple"}})
        radio(m_column, columnsLayout, u"optColumn"_s, QString::fromLatin1(caption), index);
    auto* export_ = new QLabel(u"Export File"_s);
    export_->setObjectName(u"sivbLB1"_s);
    columnsLayout->addWidget(export_);
    for (const auto& [index, caption] : {std::pair{3, "AP News"}, {4, "Flat HTML"}, {5, "US Mast News"}})
        radio(m_column, columnsLayout, u"optColumn"_s, QString::fromLatin1(caption), index);
    columnsLayout->addStretch();
    bottom->addWidget(columns);

    auto* include = new QGroupBox(u"Include in Results"_s);
    include->setObjectName(u"fraQuestion2"_s);
    auto* includeLayout = new QGridLayout(include);
    for (int index = 1; index <= 12; ++index) {
        auto* box = new QCheckBox(QString::fromLatin1(prefCaptions[index]));
        box->setObjectName(u"chkPref"_s + QString::number(index));
        m_pref[size_t(index)] = box;
        // Listens to clicked, not toggled, so ticks set by showOptions are not written back into
        // PrefValues. A tick is kept as "-1" and its absence as "0".
        connect(box, &QCheckBox::clicked, this, [this, index](bool on) {
            PrefValues[ResultsPrefCheckLine(index)] = on ? u"-1"_s : u"0"_s;
        });
    }
    // Boxes 1 to 5 take rows 0 to 4 of the left half, and the time stamp frame then spans rows 5
    // to 7.
    int row = 0;
    for (int index : {1, 2, 3, 4, 5})
        includeLayout->addWidget(m_pref[size_t(index)], row++, 0, 1, 2);
    auto* stamp = new QGroupBox(u"Time Stamp "_s);
    stamp->setObjectName(u"fraQuestion3"_s);
    auto* stampLayout = new QVBoxLayout(stamp);
    m_dateTime = new QButtonGroup(this);
    for (const auto& [index, caption] : {std::pair{0, "Date/Time"}, {1, "Date Only"}, {2, "None"}})
        radio(m_dateTime, stampLayout, u"optDateTime"_s, QString::fromLatin1(caption), index);
    includeLayout->addWidget(stamp, row++, 0, 3, 2);
    // The right half starts again at the top. Its seven boxes take rows 0 to 6, which leaves row 7
    // for the top how many box and row 8 for the relay names.
    row = 0;
    for (int index : {9, 6, 7, 8, 11, 10, 12})
        includeLayout->addWidget(m_pref[size_t(index)], row++, 2, 1, 2);
    auto* topLabel = new QLabel(u"Top How Many :"_s);
    topLabel->setObjectName(u"lblTopMany"_s);
    m_topHowMany = numberBox(u"txtTopHowMany"_s, u" 0-9"_s, 4);
    includeLayout->addWidget(topLabel, row, 2);
    includeLayout->addWidget(m_topHowMany, row++, 3);
    auto* relayLabel = new QLabel(u"Relay Names (0-8) :"_s);
    relayLabel->setObjectName(u"lblRelayNames"_s);
    m_relayNames = numberBox(u"txtNumRelNames"_s, u" 0-8"_s, 1);
    // The ages are checked as they are left (Enter moves on, as Tab does).
    m_typing = new ui::TypedForm(this, m_session.prompt());
    // The age is captured by value because the loop variable is gone when the check runs. The two
    // number boxes after this are added without a check.
    for (QLineEdit* age : {m_lowAge, m_highAge})
        m_typing->addField(age, [this, age] { return ageBoxLeft(age); });
    m_typing->addField(m_topHowMany);
    m_typing->addField(m_relayNames);
    includeLayout->addWidget(relayLabel, row, 2);
    includeLayout->addWidget(m_relayNames, row++, 3);
    for (QLineEdit* box : {m_topHowMany, m_relayNames})
        box->installEventFilter(this);
    bottom->addWidget(include, 1);

    auto* formatColumn = new QVBoxLayout;
    auto* format = new QGroupBox(u"Format"_s);
    format->setObjectName(u"fraQuestion4"_s);
    auto* formatLayout = new QVBoxLayout(format);
    m_format = new QButtonGroup(this);
    for (const auto& [index, caption] : {std::pair{0, "Publication Order"}, {1, "Event # Order"}, {2, "Session Order"}})
        radio(m_format, formatLayout, u"optFormat"_s, QString::fromLatin1(caption), index);
    m_onePerPage = new QCheckBox(u"1 Event Per Page"_s);
    m_onePerPage->setObjectName(u"chkOnePerPage"_s);
    formatLayout->addWidget(m_onePerPage);
    connect(m_onePerPage, &QCheckBox::clicked, this,
            [this](bool on) { PrefValues[PrefLineOnePerPage] = on ? u"-1"_s : u"0"_s; });
    formatColumn->addWidget(format);
    auto* styleFrame = new QGroupBox(u"Style"_s);
    styleFrame->setObjectName(u"SSFrame1"_s);
    auto* styleLayout = new QVBoxLayout(styleFrame);
    m_style = new QButtonGroup(this);
    for (const auto& [index, caption] : {std::pair{0, "Compiled"}, {1, "Results by heat"}, {2, "Masters / WMA"}})
        radio(m_style, styleLayout, u"optStyle"_s, QString::fromLatin1(caption), index);
    formatColumn->addWidget(styleFrame);
    formatColumn->addStretch();
    bottom->addLayout(formatColumn);
    right->addLayout(bottom);
    outer->addLayout(right, 1);

    // Each of these groups keeps the id of its chosen button, as text, in its own line of
    // PrefValues. The sex and rounds groups are left out, being filters of the event list.
    const std::pair<QButtonGroup*, int> groups[] = {
        {m_column, PrefLineColumn}, {m_style, PrefLineStyle}, {m_format, PrefLineFormat}, {m_dateTime, PrefLineDateTime}};
    // The line = line capture makes a copy, since C++17 does not let a lambda capture a structured
    // binding by its name.
    for (const auto& [group, line] : groups)
        connect(group, &QButtonGroup::idClicked, this, [this, line = line](int id) { PrefValues[line] = QString::number(id); });

    // Width 9600 twips unless the options need more; the height of the screen, title bar
    // included.
    const int width = std::max(ui::twipsToPixels(9600), sizeHint().width());
    // Comes last because the width asked for above depends on sizeHint, which counts only what has
    // been laid out by then.
    placeReportScreen(*this, available, width, SmallScreen);
}

// Carries options to the controls; readControls is the way back. An id without a button gives a
// null pointer and leaves its group as it was. Nothing here raises a clicked signal, so PrefValues
// stays untouched.
void frmRptResults::showOptions()
{
    const ResultsReportOptions& o = options;
    if (QAbstractButton* b = m_column->button(o.optColumn))
        b->setChecked(true);
    if (QAbstractButton* b = m_style->button(o.optStyle))
        b->setChecked(true);
    if (QAbstractButton* b = m_format->button(o.optFormat))
        b->setChecked(true);
    if (QAbstractButton* b = m_dateTime->button(o.optDateTime))
        b->setChecked(true);
    m_onePerPage->setChecked(o.chkOnePerPage);
    m_topHowMany->setText(o.txtTopHowMany);
    m_relayNames->setText(o.txtNumRelNames);
    for (int index = 1; index <= 12; ++index)
        m_pref[size_t(index)]->setChecked(o.chkPref[size_t(index)]);
}

// Copies the controls into options, which do not follow them by themselves. It has to run before
// anything that relies on options, as it does at the start of a report and at closing. A group
// with no button checked gives -1.
void frmRptResults::readControls()
{
    ResultsReportOptions& o = options;
    o.optColumn = m_column->checkedId();
    o.optStyle = m_style->checkedId();
    o.optFormat = m_format->checkedId();
    o.optDateTime = m_dateTime->checkedId();
    o.optSex = m_sex->checkedId();
    o.chkOnePerPage = m_onePerPage->isChecked();
    o.txtTopHowMany = m_topHowMany->text();
    o.txtNumRelNames = m_relayNames->text();
    for (int index = 1; index <= 12; ++index)
        o.chkPref[size_t(index)] = m_pref[size_t(index)]->isChecked();
    // Zero means that no team is chosen, as after each refresh, which sets the combo to index -1.
    // Otherwise the number comes from the third column of the combo's model. The column count is
    // tested because a combo not yet filled has a model with fewer columns.
    o.cboTeam = 0;
    const int team = m_team->currentIndex();
    if (team >= 0 && m_team->model() && m_team->model()->columnCount() > 2)
        o.cboTeam = m_team->model()->index(team, 2).data().toLongLong();
    o.SmallScreen = SmallScreen;
}

// The lists are ready before the dialog appears. exec returns when cmdClose_Click hides the
// dialog, which ends its event loop without destroying the screen.
void frmRptResults::showForm()
{
    Form_Activate();
    exec();
}

// Rebuilds the lists only while NeedsRefresh is set, at first and after each close. A failure
// before the flag is cleared leaves it set, so the next activation tries again. In either case the
// current event cell and the focus are put in place at the end, which is all that happens on the
// return from the preferences.
void frmRptResults::Form_Activate()
{
    EventListLastCol = 29;
    if (NeedsRefresh) {
        const ui::Hourglass hourglass;
        try {
            // Taken before the list is filled anew. Grid rows count from 0 and list rows from 1,
            // and with no current row the -1 becomes row 1. With the third row chosen, keptRow is
            // 3; if the new list has two rows, row 2 is taken instead.
            const int keptRow = std::max(1, m_sessionGrid->currentIndex().row() + 1);
            common::FillSessionList(m_session.MeetDatabase(), SessionList, m_session.MeetSettings().military_time);
            SetupResultsSessionGrid();
            int row = std::min(keptRow, SessionList.rowCount());
            // The first showing starts on the first session, row 2, or on row 1 when the list
            // holds no session.
            if (FirstShow)
                row = SessionList.rowCount() > 1 ? 2 : 1;
            FirstShow = false;
            {
                // Without the blocker, selecting the row would run sessionRowChanged and fill the
                // event list once here and again just below.
                const QSignalBlocker blocker(m_sessionGrid->selectionModel());
                m_sessionGrid->selectRow(row - 1);
            }
            // The all-sessions row stays in view above the first session.
            m_sessionGrid->scrollToTop();
            SessionRow = row;
            FillResultsEventList();
            SetupResultsEventGrid();
            NeedsRefresh = false;
            database::FillTeamCombo(this, m_session);
            // No team is preselected, so readControls gives team 0 until the user picks one.
            m_team->setCurrentIndex(-1);
        } catch (const errors::Error& e) {
            m_session.prompt().error(u"Error: "_s + errors::failureOfCommand(u"Results"_s, e));
        }
    }
    // The cell can be made current only if the list has a row and the heats column is among those
    // the grid shows; the result is negative when it is not.
    const int heats = m_eventGrid->gridModel()->viewColumnOf(col::Heats);
    if (m_eventGrid->gridModel()->rowCount() > 0 && heats >= 0) {
        const int current = std::max(0, m_eventGrid->currentIndex().row());
        m_eventGrid->setCurrentIndex(m_eventGrid->gridModel()->index(current, heats));
        // Making the cell current may scroll the grid sideways to reach it, so the first columns
        // are brought back into view.
        m_eventGrid->horizontalScrollBar()->setValue(0);
    }
    m_sessionGrid->setFocus();
    SessionRow = std::max(1, m_sessionGrid->currentIndex().row() + 1);
}

void frmRptResults::SetupResultsSessionGrid()
{
    setSessionListColumns({m_sessionModel, m_sessionGrid}, 4, false);
    m_sessionGrid->horizontalHeader()->setStretchLastSection(true);
}

void frmRptResults::SetupResultsEventGrid()
{
    setEventTickListColumns(*m_eventGrid);
    m_eventGrid->rebind();
}

// Fills the event list for the filters as they now stand in the controls. It also sets SessionRow,
// which sessionRowChanged compares with, so the callers need not do so.
void frmRptResults::FillResultsEventList()
{
    SessionRow = std::max(1, m_sessionGrid->currentIndex().row() + 1);
    ResultsListFilters filters;
    filters.optSex = m_sex->checkedId();
    filters.optRnds = m_rounds->checkedId();
    filters.lowAge = m_lowAge->text();
    filters.highAge = m_highAge->text();
    // Row 1 stands for all sessions and leaves the session filter unset. From row 2 on, column 4
    // of the list holds the session's key: with the third row chosen, the text of row 3, column 4
    // is used.
    if (SessionRow >= 2 && SessionRow <= SessionList.lastRow())
        filters.sessionPtr = SessionList.text(SessionRow, 4).toLongLong();
    try {
        const ui::Hourglass hourglass;
        // The namespace is needed: without it the name would find this member, which takes no
        // arguments, and not the free function. The same holds for the other calls below that
        // share a member's name.
        reports::FillResultsEventList(m_session.MeetDatabase(), m_session.services(), filters, EventList);
    } catch (const errors::Error& e) {
        // The list stays usable: it offers no event round.
        EventList = common::GridArray();
        m_session.prompt().error(u"Error: "_s + errors::failureOfCommand(u"Results"_s, e));
    }
    // Runs after a failure too, so that the grid shows the emptied list and not the rows it had
    // before.
    m_eventGrid->rebind();
}

// A lost current row gives 0 and is passed over, as is the row whose events are already listed,
// which saves a second query.
void frmRptResults::sessionRowChanged()
{
    const int row = m_sessionGrid->currentIndex().row() + 1;
    if (row < 1 || row == SessionRow)
        return;
    FillResultsEventList();
}

// Called by m_typing when an age box is left. A refused age returns false before the list is
// touched, so the events shown still match the last accepted limits.
bool frmRptResults::ageBoxLeft(QLineEdit* box)
{
    const QString message = box == m_lowAge ? u"Low age limited to 0 - 109"_s : u"high age limited to 0 - 109"_s;
    if (!AgeBoxAccepted(box, message, m_session.prompt()))
        return false;
    FillResultsEventList();
    return true;
}

void frmRptResults::cmdSelectAll_Click()
{
    m_eventGrid->tickAll();
}

void frmRptResults::cmdDeSelectAll_Click()
{
    m_eventGrid->untickAll();
}

// The opener is set from outside and may be empty; calling an empty std::function would throw,
// hence the test and the message in its place.
void frmRptResults::cmdPreferences_Click()
{
    if (m_openPreferences)
        m_openPreferences();
    else
        m_session.prompt().message(u"Report Preferences. "_s + common::NotCompletedMessage());
    Form_Activate();
}

// Collects what the builder needs and runs it. The controls are read first because the builder
// works from options. The header is made anew at each click, so it follows the present settings
// and paper size.
void frmRptResults::cmdCreateReport_Click()
{
    readControls();
    if (!ReportDatabaseOpen(m_printing, m_session.prompt()))
        return;
    const ReportHeaderSettings header = CurrentReportHeader(m_session, m_printing.PaperSize);
    ResultsReportContext context{m_session.MeetDatabase(), *m_printing.ReportDatabase, m_session.MeetSettings(),
                                 m_session.services(),     m_printing.Labels,         m_printing,
                                 m_control,                header,                    m_session.prompt(),
                                 pdfFile};
    // The builder gets this screen as its ResultsReportForm and calls its overrides while it
    // works. The context lives on the stack, which is enough because the whole report is made
    // within this call.
    ResultsReportBuilder builder(*this, context);
    builder.cmdCreateReport_Click();
}

// Brings the screen in line with cmdCreateReportCaption and hourglass, then lets waiting events
// run so that the change is painted. Setting those fields alone shows nothing. An empty caption
// means that the work is over and gives the button its resting look.
void frmRptResults::letEventsRun()
{
    if (cmdCreateReportCaption.isEmpty())
        ui::showDone(*m_createReport);
    else
        ui::showAtWork(*m_createReport, cmdCreateReportCaption);
    m_busyPointer.set(hourglass);
    QCoreApplication::processEvents();
}

// Names the procedures that this screen carries out itself; the answer for others is false. An
// override added to or taken from this class must be matched here.
bool frmRptResults::provides(Procedure procedure) const
{
    return procedure == Procedure::BuildResultsEventTitle || procedure == Procedure::InsertRunningTeamScores
           || procedure == Procedure::WriteMastersNewsResults || procedure == Procedure::WriteFlatHtmlResults
           || procedure == Procedure::WriteApNewsResults;
}

// The function returned holds a pointer to this screen as parent of the dialog, so it must not be
// kept beyond the screen's life. An empty string means that the user chose no file.
SaveFileChooser frmRptResults::textSaveChooser()
{
    return [this](const QString& title, const QString& folder, const QString& fileName, const QString& filter) {
        QFileDialog dialog(this, title, folder, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // Used when the name is typed without an extension: "results" becomes results.htm or
        // results.txt. The test also matches a filter with *.html, which gets htm as well.
        dialog.setDefaultSuffix(filter.contains(u"*.htm"_s) ? u"htm"_s : u"txt"_s);
        dialog.selectFile(fileName);
        ui::fitFileDialog(dialog);
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                       : QString();
    };
}

MastersNewsAnswers frmRptResults::askMastersNews()
{
    // The dialog is a child of this screen and is deleted with it. Keeping it between calls also
    // keeps the state of its controls.
    if (!m_mastersFormat)
        m_mastersFormat = new frmRptResultsMasters(m_session.prompt(), this);
    return m_mastersFormat->ask();
}

void frmRptResults::WriteMastersNewsResults(db::Database& reports, db::Database& meet, const MastersNewsAnswers& answers)
{
    // The save dialog gets the arrow.
    hourglass = false;
    // hourglass is only a field; this call carries it to the pointer before the dialog opens.
    letEventsRun();
    reports::WriteMastersNewsResults(reports, meet, answers, m_printing.Labels.label(u"l_prelims"_s),
                                     {MastersFolder, textSaveChooser()}, m_session.prompt());
}

// Passes on the choices that readControls stored when the report began, not the present state of
// the buttons. TickedCount and BlockCount are references and can come back changed to the builder.
void frmRptResults::BuildResultsEventTitle(db::Database& meet, common::GridArray& list, int& TickedCount,
                                           bool ByTeamOrEntry, bool RetitleAll, int& BlockCount)
{
    ResultsTitleOptions titleOptions;
    titleOptions.optColumn = options.optColumn;
    titleOptions.optFormat = options.optFormat;
    titleOptions.eventLabel = m_printing.Labels.label(u"l_event"_s);
    reports::BuildResultsEventTitle(meet, EventList, list, TickedCount, ByTeamOrEntry, RetitleAll, BlockCount,
                                    titleOptions, m_session.services(), m_session.prompt());
}

void frmRptResults::InsertRunningTeamScores(db::Database& reports, const TeamScoreCall& call, qint64& resultsRowNo)
{
    // A fresh array for each call, so no scores are carried over from the call before. The row
    // number is the caller's own variable and goes on from call to call.
    common::GridArray scores;
    reports::InsertRunningTeamScores(reports, m_session.MeetDatabase(), scores, call, resultsRowNo,
                                     options.optColumn == LayoutDouble, m_session.services(), m_printing.Labels,
                                     m_session.prompt());
}

void frmRptResults::WriteFlatHtmlResults(db::Database& reports, bool fieldSeries)
{
    // In the order of the time stamp buttons: 0 is date and time, 1 the date only, 2 none. A new
    // button needs its entry here and a wider clamp below.
    static const FlatHtmlTimeStamp stamps[] = {FlatHtmlTimeStamp::DateTime, FlatHtmlTimeStamp::DateOnly,
                                               FlatHtmlTimeStamp::None};
    FlatHtmlResultsSettings settings;
    // The clamp keeps the index inside the table: -1, when no button is checked, becomes 0 and
    // gives date and time, and a stored 5 becomes 2 and gives none.
    settings.stamp = stamps[std::clamp(options.optDateTime, 0, 2)];
    settings.records = options.pref(PrefRecords);
    settings.standards = options.pref(PrefStandards);
    settings.qualifying = options.pref(PrefEntryQual);
    settings.comments = options.pref(PrefComments);
    settings.entryMarks = options.pref(PrefEntryMarks);
    settings.fieldSeries = fieldSeries;
    // A pointer to the shared labels, not a copy; the printing context has to outlive the call.
    settings.labels = &m_printing.Labels;
    // The save dialog gets the arrow.
    hourglass = false;
    letEventsRun();
    reports::WriteFlatHtmlResults(reports, m_session.MeetDatabase(), settings, m_session.services(), HtmlFolder,
                                  textSaveChooser(), m_session.prompt());
}

ApNewsAnswers frmRptResults::askApNews()
{
    if (!m_apQuestions)
        m_apQuestions = new frmrptResultsAPQuestions(this);
    return m_apQuestions->ask();
}

// The two flags come from the caller; the style and the mark standards come from options. As in
// the other exports, the pointer is reset before the writer can open its save dialog.
void frmRptResults::WriteApNewsResults(db::Database& reports, bool htmlFile, bool standardPunctuation)
{
    ApNewsSettings settings;
    settings.html = htmlFile;
    settings.standard = standardPunctuation;
    settings.resultsByHeat = options.resultsByHeat();
    settings.markStandards = options.pref(PrefStandards);
    settings.labels = &m_printing.Labels;
    hourglass = false;
    letEventsRun();
    reports::WriteApNewsResults(reports, m_session.MeetSettings(), settings, ApNewsFolder, textSaveChooser(),
                                m_session.prompt());
}

void frmRptResults::cmdClose_Click()
{
    NeedsRefresh = true;
    // The two number boxes have no handler that writes to PrefValues as the buttons do, so their
    // text must be read and stored here before the file is written.
    readControls();
    StoreResultsPrefBoxes(PrefValues, *this);
    QString error;
    // Written again at every close: a disk that refuses it (full, read-only) is not said again at
    // each, as no file written again later is; any other failure is.
    if (!WriteResultsPreferences(resultsPreferencesPath(), PrefValues, &error) && !errors::saysRefusedWrite(error))
        m_session.prompt().error(u"The results report options could not be saved: "_s + error);
    // Hiding ends the exec in showForm. It happens even when the file could not be written, so a
    // failed save does not keep the screen open.
    hide();
}

void frmRptResults::closeEvent(QCloseEvent* event)
{
    // The window's close box closes as Close does; the screen stays loaded.
    event->ignore();
    cmdClose_Click();
}

// Handles Enter in the age boxes and the page keys of the session grid; everything else goes on to
// QDialog.
bool frmRptResults::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == m_lowAge || watched == m_highAge) {
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Moving the focus makes the box lose it, which brings on the same age check as
                // Tab. Returning true keeps the key from the dialog, where Enter could press a
                // button.
                focusNextChild();
                return true;
            }
        } else if (watched == m_sessionGrid && IsSessionListPageKey(event)) {
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velmora::reports
