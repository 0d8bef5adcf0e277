/*
 * Lets the user pick a session, narrow its event rounds by gender, round and age, tick events, and
 * run the check-in report on them. Changes to the session, round, gender or age choice lead to
 * FillCheckinEventList, which rereads those controls and refills m_eventList. The event grid shows
 * that array, and the report builder is handed pointers to it and to m_sessionList.
 * m_firstActivation ties opening and closing together: Close sets it, and the next Form_Activate
 * reads the lists again and clears it. While a report runs, events are still processed, so the
 * handlers for Preferences, Create Report and Close first ask m_builder.running().
 */
#include "reports/screens/frmRptCheckin.h"

#include "reports/screens/ReportScreenKeys.h"

#include "common/EventList.h"
#include "common/Names.h"
#include "common/ProgramTexts.h"
#include "common/SessionList.h"
#include "common/screens/TickGrid.h"
#include "database/MeetSession.h"
#include "database/screens/Pickers.h"
#include "platform/errors/Error.h"
#include "platform/ui/screens/ButtonAtWork.h"
#include "platform/ui/screens/ChoosingList.h"
#include "platform/ui/screens/Hourglass.h"
#include "reports/CheckinEventList.h"
#include "reports/screens/ReportScreenParts.h"
#include "reports/screens/ReportScreenPlacement.h"
#include "platform/ui/screens/Typing.h"
#include "platform/errors/WriteRefusal.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QScreen>
#include <QTableView>

namespace velmora::reports {

using namespace Qt::StringLiterals;
namespace col = common::EventListColumn;

namespace {

// Layout numbers in this form are twips, 1440 to the inch, while Qt geometry takes pixels, so each
// one passes through here or through placeAtTwips.
int tw(int twips) { return ui::twipsToPixels(twips); }

// The switches of the Parameters frame, in the order of CheckinChoices.
const char* const SwitchNames[5] = {"chkbyTeam", "chkSepAgeGrpPages", "chkOneEvtPerPage", "chkShowEvtDesc", "chkDblSpace"};
// Entry i belongs to SwitchNames[i] and m_switches[i]. buildUi ticks 3 and 4 by number and
// choices() reads all five by number, so a new order has to be carried through in all of these
// places.
const char* const SwitchCaptions[5] = {"By Team :", "Separate Page Each Age Group :", "One Event Per Group :",
                                       "Show Event Descriptions :", "Double Space :"};

} // namespace

// Keeps references to the session and the printing context, so both must outlive the form. The
// session, event and team lists are filled in Form_Activate, not here.
frmRptCheckin::frmRptCheckin(database::MeetSession& session, ReportPrintContext& printing, QWidget* parent)
    : EventListReportScreen(parent), m_session(session), m_printing(printing)
{
    setObjectName(u"frmRptCheckin"_s);
    setWindowTitle(u"Meet Check-in Sheets"_s);
    const ui::Hourglass hourglass;
    buildUi();
}

frmRptCheckin::~frmRptCheckin() = default;

// Works in a fixed order: screen size, panels, controls, then the button strip, whose measured
// width decides the window width and how far the filters move right. layOutPanels comes last
// because it needs m_stripWidth and the finished panels.
void frmRptCheckin::buildUi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Qt returns a null primary screen when there is no display, so a fixed size stands in for it.
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1366, 768);
    // Set before any control is made, because the age frame, the button strip and the panel
    // heights all depend on it.
    m_smallScreen = compactReportScreen(available);

    m_top = makeNamedPanel(this, u"vsTop"_s);
    m_middle = makeNamedPanel(this, u"vsMiddle"_s);
    m_bottom = makeNamedPanel(this, u"vsBottom"_s);
    m_buttonStrip = makeNamedPanel(this, u"vsLeftB"_s);

    // The session list, with the filters of the event list beside it.
    m_sessionCaption = makeListCaption(m_top, u"lblSessionList"_s, u"SESSION LIST"_s);
    const SessionListGrid sessions = makeSessionListGrid(m_top, this, m_sessionList);
    m_sessionModel = sessions.model;
    m_sessionGrid = sessions.grid;
    // The session list never pages: those keys move the event list (on the form's key release).
    m_sessionGrid->installEventFilter(this);
    ui::RowChoosesWhatIsShown(*m_sessionGrid);
    // A view has a selection model only once it has a model, and setting another model would
    // create a new one, so this connection has to follow the making of the grid and would be lost
    // if its model were replaced.
    connect(m_sessionGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { sessionRowChanged(); });
    SetupCheckinSessionGrid();

    placeAtTwips(makeCaptionLabel(m_top, u"lblFilter"_s, u"Rounds"_s), 4500, 30);
    m_rounds = new QButtonGroup(this);
    for (const auto& [index, caption] : {std::pair{0, "All Rounds"}, {1, "Prelims Only"}, {2, "Finals Only"}, {3, "Round 1 Only"}})
        placeAtTwips(makeOptionButton(m_rounds, m_top, u"optRnds"_s, QString::fromLatin1(caption), index), 4500, 270 + 240 * index);
    m_rounds->button(0)->setChecked(true);
    placeAtTwips(makeCaptionLabel(m_top, u"Label1"_s, u"Gender"_s), 6150, 30);
    m_sex = new QButtonGroup(this);
    // The ids start at 1, so 30 + 240 * index puts Female at 270, level with All Rounds, whose id
    // is 0 and whose base is 270. The ids themselves go into the list filters.
    for (const auto& [index, caption] : {std::pair{1, "&Female"}, {2, "&Male"}, {3, "&Both"}})
        placeAtTwips(makeOptionButton(m_sex, m_top, u"optSex"_s, QString::fromLatin1(caption), index), 6150, 30 + 240 * index);
    m_sex->button(3)->setChecked(true);
    placeAtTwips(makeCaptionLabel(m_top, u"lblTeam"_s, u"Team :"_s), 7300, 30);
    m_team = new QComboBox(m_top);
    m_team->setObjectName(u"cboTeam"_s);
    m_team->setGeometry(tw(7300), tw(270), tw(1950), std::max(tw(330), m_team->sizeHint().height()));
    m_ageFrame = new QGroupBox(u"Age Range"_s, m_top);
    m_ageFrame->setObjectName(u"fraAgeRange"_s);
    m_ageFrame->setGeometry(tw(7300), tw(m_smallScreen ? 660 : 940), tw(1950), tw(700));
    // The validator and the length let through nothing but up to three digits, so 999 can still be
    // typed; the range is checked when the box is left. The event filter gives Enter its meaning
    // here.
    const auto ageBox = [this](const QString& name) {
        auto* box = new QLineEdit(m_ageFrame);
        box->setObjectName(name);
        box->setMaxLength(3);
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), box));
        box->installEventFilter(this);
        return box;
    };
    m_lowAge = ageBox(u"txtLowage"_s);
    m_highAge = ageBox(u"txtHighage"_s);
    m_lowAge->setGeometry(tw(150), tw(270), tw(600), tw(345));
    placeAtTwips(makeCaptionLabel(m_ageFrame, u"lblTo"_s, u"to"_s), 870, 315);
    m_highAge->setGeometry(tw(1200), tw(270), tw(600), tw(345));
    // idClicked comes from user clicks and not from setChecked, so setting a button in code does
    // not refill the list.
    connect(m_rounds, &QButtonGroup::idClicked, this, [this] { FillCheckinEventList(); });
    connect(m_sex, &QButtonGroup::idClicked, this, [this] { FillCheckinEventList(); });
    // The ages are checked as they are left (Enter moves on, as Tab does).
    m_typing = new ui::TypedForm(this, m_session.prompt());
    m_typing->addField(m_lowAge, [this] { return ageBoxLeft(m_lowAge, u"Low age limited to 0 - 109"_s); });
    m_typing->addField(m_highAge, [this] { return ageBoxLeft(m_highAge, u"high age limited to 0 - 109"_s); });
    m_closeX = new QPushButton(u"X"_s, m_top);
    m_closeX->setObjectName(u"cmdCloseX"_s);
    // Keeps Enter in the dialog from pressing the X as an automatic default button.
    m_closeX->setAutoDefault(false);
    m_closeX->setToolTip(u"Close"_s);
    connect(m_closeX, &QPushButton::clicked, this, &frmRptCheckin::cmdClose_Click);

    // The event list.
    m_eventCaption = makeListCaption(m_middle, u"lblEventList"_s, u"EVENT LIST "_s);
    m_eventGrid = new common::TickGrid(m_eventList, m_middle);
    m_eventGrid->setObjectName(u"TDBGridEvt"_s);
    m_eventGrid->setCurrentColumnAfterClick(col::Heats);
    SetupCheckinEventGrid();

    // The layout switches and the entry designator.
    auto* parameters = new QGroupBox(u"Parameters"_s, m_bottom);
    parameters->setObjectName(u"fraQuestion0"_s);
    for (int i = 0; i < 5; ++i) {
        auto* box = new QCheckBox(QString::fromLatin1(SwitchCaptions[i]), parameters);
        box->setObjectName(QString::fromLatin1(SwitchNames[i]));
        // Puts the tick box to the right of its caption; giving all five the widest width below
        // then lines the boxes up in one column.
        box->setLayoutDirection(Qt::RightToLeft);
        placeAtTwips(box, 120, 260 + 260 * i);
        m_switches[size_t(i)] = box;
    }
    m_switches[3]->setChecked(true);
    m_switches[4]->setChecked(true);
    int widest = 0;
    for (QCheckBox* box : m_switches)
        widest = std::max(widest, box->width());
    for (QCheckBox* box : m_switches)
        box->resize(widest, box->height());
    parameters->setGeometry(tw(60), tw(60), widest + tw(300), tw(1700));
    auto* designator = new QGroupBox(u"Entry Designator"_s, m_bottom);
    designator->setObjectName(u"fraQuestion1"_s);
    m_labelType = new QButtonGroup(this);
    int optionsWidth = 0;
    // These ids become CheckinChoices::designator. The first option has id 1, hence index - 1 in
    // its position: 260, 560, 860 and 1160 twips.
    for (const auto& [index, caption] : {std::pair{1, "\"X\""}, {2, "Event Number"}, {3, "Underline _____"}, {4, "Heat / Lane"}}) {
        QRadioButton* option = makeOptionButton(m_labelType, designator, u"optLabelType"_s, QString::fromLatin1(caption), index);
        placeAtTwips(option, 150, 260 + 300 * (index - 1));
        optionsWidth = std::max(optionsWidth, option->width());
    }
    m_labelType->button(1)->setChecked(true);
    designator->setGeometry(parameters->geometry().right() + tw(120), tw(60), optionsWidth + tw(400), tw(1700));

    // The buttons, down the right-hand side.
    StripButtons strip(m_buttonStrip, m_smallScreen ? 400 : 700);
    const auto button = [&strip](const QString& name, const QString& caption) { return strip.add(name, caption); };
    connect(button(u"cmdSelectAll"_s, u"Select &All"_s), &QPushButton::clicked, this, &frmRptCheckin::cmdSelectAll_Click);
    connect(button(u"cmdDeSelectAll"_s, u"&De-Select All"_s), &QPushButton::clicked, this,
            &frmRptCheckin::cmdDeSelectAll_Click);
    connect(button(u"cmdPreferences"_s, u"&Preferences"_s), &QPushButton::clicked, this, [this] {
        // A click can arrive during a run, through the builder's processEvents callback.
        if (m_builder.running())
            return;
        if (m_openPreferences)
            m_openPreferences();
        else
            m_session.prompt().message(u"Report Preferences. "_s + common::NotCompletedMessage());
        // With the form already open m_firstActivation is false, so this only returns the focus to
        // the session grid and notes its row; the lists are not read again.
        Form_Activate();
    });
    m_createReport = button(u"cmdCreateReport"_s, u"Create &Report"_s);
    connect(m_createReport, &QPushButton::clicked, this, &frmRptCheckin::cmdCreateReport_Click);
    connect(button(u"cmdClose"_s, u"&Close"_s), &QPushButton::clicked, this, &frmRptCheckin::cmdClose_Click);
    // The strip is as wide as the widest caption, Create Report's working one included.
    m_stripWidth =
        strip.fitWidestCaption(m_smallScreen ? u"Creating..."_s : u"Creating Report Please Wait..."_s, *m_createReport);
    // The layout numbers allow 1500 twips for the button strip. The measured width takes its
    // place, so the window widens or narrows by the difference.
    placeReportScreen(*this, available, tw(9600 - 1500) + m_stripWidth, m_smallScreen);
    // Moves the filters by that same difference. If the strip measures 2000 twips, Rounds goes
    // from 4500 to 5000 and layOutPanels widens the session list from 4400 to 4900. The age boxes
    // are not direct children and move with their frame. The shift is relative, so it must run
    // once only, which is why it is not in layOutPanels.
    for (QWidget* control : m_top->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (control != m_sessionGrid && control != m_sessionCaption && control != m_closeX)
            control->move(control->x() + m_stripWidth - tw(1500), control->y());
    layOutPanels();
}

// Takes its positions from the current window size and the fixed strip width, never from earlier
// positions, so it can be repeated without drift.
void frmRptCheckin::layOutPanels()
{
    // The session panel docks at the top, the switches at the bottom, the buttons on the right;
    // the event list fills the rest. Each grid keeps 50 twips to its panel's edges.
    const int topHeight = tw(m_smallScreen ? 1460 : 1720);
    const int bottomHeight = tw(1840);
    const int listWidth = width() - m_stripWidth;
    m_top->setGeometry(0, 0, width(), topHeight);
    m_bottom->setGeometry(0, height() - bottomHeight, listWidth, bottomHeight);
    // In a window lower than the two fixed panels together, 1720 + 1840 = 3560 twips on a normal
    // screen, the height becomes 0 instead of negative.
    m_middle->setGeometry(0, topHeight, listWidth, std::max(0, height() - topHeight - bottomHeight));
    m_buttonStrip->setGeometry(listWidth, topHeight, m_stripWidth, std::max(0, height() - topHeight));
    const int captionHeight = m_sessionCaption->sizeHint().height();
    const int sessionWidth = tw(4400) + m_stripWidth - tw(1500);
    m_sessionCaption->setGeometry(0, 0, sessionWidth, captionHeight);
    m_sessionGrid->setGeometry(0, captionHeight, sessionWidth - tw(50), std::max(0, topHeight - tw(50) - captionHeight));
    m_closeX->setGeometry(width() - tw(330), tw(30), tw(270), tw(270));
    m_eventCaption->setGeometry(0, 0, listWidth - tw(50), captionHeight);
    m_eventGrid->setGeometry(0, captionHeight, listWidth - tw(50), std::max(0, m_middle->height() - tw(50) - captionHeight));
}

void frmRptCheckin::SetupCheckinSessionGrid()
{
    setSessionListColumns({m_sessionModel, m_sessionGrid}, 3, true);
    m_sessionGrid->scrollToTop();
}

void frmRptCheckin::SetupCheckinEventGrid()
{
    setEventTickListColumns(*m_eventGrid);
}

// GridArray rows count from 1 and Qt rows from 0. With no current row Qt gives -1, which becomes 0
// here and is raised to 1, the All Sessions row.
int frmRptCheckin::sessionGridRow() const
{
    const int row = m_sessionGrid->currentIndex().row() + 1;
    return row >= 1 ? row : 1;
}

// The lists are filled before exec so that the window opens with its content; hiding the dialog
// ends exec.
void frmRptCheckin::showForm()
{
    Form_Activate();
    exec();
}

// Reads the lists only on the first activation after construction or Close; otherwise it just
// restores the focus and the remembered row. A failed read is reported and the form still opens.
void frmRptCheckin::Form_Activate()
{
    if (m_firstActivation) {
        const ui::Hourglass hourglass;
        try {
            common::FillSessionList(m_session.MeetDatabase(), m_sessionList, m_session.MeetSettings().military_time);
        } catch (const errors::Error& e) {
            // Leaves a single row after a failure, so that the All Sessions text and the selection
            // below still have row 1 to work on.
            m_sessionList.redim(1, 1, 0, 5);
            m_session.prompt().error(u"Error: "_s + errors::failureOfCommand(u"Meet Check-in Sheets"_s, e));
        }
        m_sessionList.set(1, 3, u"All Sessions"_s);
        SetupCheckinSessionGrid();
        // The remembered row may lie beyond a list that has become shorter: row 6 with four rows
        // left becomes row 4.
        int row = std::min(m_currentSessionRow, m_sessionList.rowCount());
        // The very first opening prefers row 2, the first session after All Sessions, if there is
        // one. Close does not set this flag again, so later openings return to the row last used.
        if (m_firstSessionPick) {
            if (m_sessionList.rowCount() >= 2)
                row = 2;
            m_firstSessionPick = false;
        }
        {
            // Without the blocker, selecting the row could reach sessionRowChanged and fill the
            // event list there, and then again below.
            const QSignalBlocker blocker(m_sessionGrid->selectionModel());
            m_sessionGrid->selectRow(std::max(row, 1) - 1);
            m_sessionGrid->setCurrentIndex(m_sessionModel->index(std::max(row, 1) - 1, 0));
        }
        m_currentSessionRow = sessionGridRow();
        FillCheckinEventList();
        SetupCheckinEventGrid();
        m_firstActivation = false;
        try {
            database::FillTeamCombo(this, m_session);
            // The team goes back to the first entry at each opening, whereas the round, gender and
            // age choices stay as they were.
            m_team->setCurrentIndex(0);
        } catch (const errors::Error& e) {
            m_session.prompt().error(u"Error: "_s + errors::failureOfCommand(u"Meet Check-in Sheets"_s, e));
        }
    }
    m_sessionGrid->setFocus();
    m_currentSessionRow = sessionGridRow();
}

// Builds the filters from the controls at each call, so callers only need to change a control
// first. The team is not a filter of this list; it reaches the report through choices().
void frmRptCheckin::FillCheckinEventList()
{
    CheckinListFilters filters;
    filters.gender = m_sex->checkedId();
    filters.rounds = m_rounds->checkedId();
    filters.lowAge = m_lowAge->text();
    filters.highAge = m_highAge->text();
    m_currentSessionRow = sessionGridRow();
    // Row 1 is All Sessions and leaves sessionPtr at its default. From row 2 on, column 4 holds
    // the session's key.
    if (m_currentSessionRow >= 2 && m_currentSessionRow <= m_sessionList.lastRow())
        filters.sessionPtr = m_sessionList.text(m_currentSessionRow, 4).toLongLong();
    try {
        // Declared inside the try block, so it is gone before the catch block shows its message.
        const ui::Hourglass hourglass;
        // The namespace is spelled out because this member function hides the free function of the
        // same name.
        reports::FillCheckinEventList(m_session.MeetDatabase(), m_session.services(), filters, m_eventList);
    } catch (const errors::Error& e) {
        // The form stays usable: the list shows no event round.
        WriteNoEventsRow(m_eventList);
        m_session.prompt().error(u"Error: "_s + errors::failureOfCommand(u"Meet Check-in Sheets"_s, e));
    }
    // Needed after success and failure alike, since the array has been rewritten behind the grid.
    m_eventGrid->rebind();
}

// Leaves early when there is no current row, or when the row is the one the list was last filled
// for, since FillCheckinEventList records it.
void frmRptCheckin::sessionRowChanged()
{
    const int row = m_sessionGrid->currentIndex().row() + 1;
    if (row < 1 || row == m_currentSessionRow)
        return;
    FillCheckinEventList();
}

// Gives m_typing the verdict on the age being left. A refused age leaves the event list alone; an
// accepted one refills it without comparing it with the earlier value.
bool frmRptCheckin::ageBoxLeft(QLineEdit* box, const QString& message)
{
    if (!AgeBoxAccepted(box, message, m_session.prompt()))
        return false;
    FillCheckinEventList();
    return true;
}

void frmRptCheckin::cmdSelectAll_Click()
{
    m_eventGrid->tickAll();
}

void frmRptCheckin::cmdDeSelectAll_Click()
{
    m_eventGrid->untickAll();
}

// Takes the layout choices and the team as values when called; later clicks do not alter the
// returned copy.
CheckinChoices frmRptCheckin::choices() const
{
    CheckinChoices c;
    c.byTeam = m_switches[0]->isChecked();
    c.separateAgeGroupPages = m_switches[1]->isChecked();
    c.oneEventPerGroup = m_switches[2]->isChecked();
    c.showEventDescriptions = m_switches[3]->isChecked();
    c.doubleSpace = m_switches[4]->isChecked();
    // checkedId is -1 when no option is checked, which becomes 1, the "X" designator.
    c.designator = std::max(1, m_labelType->checkedId());
    const int team = m_team->currentIndex();
    // The team number is in the third column of the combo's model. With no team selected, or a
    // model of fewer columns, teamNo keeps its default.
    if (team >= 0 && m_team->model() && m_team->model()->columnCount() > 2)
        c.teamNo = m_team->model()->index(team, 2).data().toLongLong();
    c.teamText = m_team->currentText().trimmed().toUpper();
    return c;
}

// Gathers all that the builder needs and lets it reach the form through callbacks. The two early
// returns leave m_lastOutcome at the result of the previous run.
void frmRptCheckin::cmdCreateReport_Click()
{
    if (m_builder.running())
        return;
    if (!ReportDatabaseOpen(m_printing, m_session.prompt()))
        return;
    CheckinRunInputs in;
    in.rows.choices = choices();
    // The lists go over as pointers, so the builder works on the form's own arrays, unlike the
    // choices, which are copied.
    in.rows.sessionList = &m_sessionList;
    in.rows.sessionRow = sessionGridRow();
    in.rows.eventList = &m_eventList;
    in.rows.meet = &m_session.MeetDatabase();
    in.rows.reports = m_printing.ReportDatabase;
    in.rows.services = &m_session.services();
    in.rows.labels = &m_printing.Labels;
    in.rows.gathering = this;
    in.header.PaperSize = m_printing.PaperSize;
    in.header.MeetDatabasePath = m_session.MeetDatabasePath();
    in.header.Formats = m_session.services().formats();
    in.header.Meet = m_session.MeetSettings();
    in.header.AgeColumnCode = common::GetAgeColumnCode(in.header.Meet);
    in.printing = &m_printing;
    in.control = &m_control;
    in.prompt = &m_session.prompt();
    in.smallScreen = m_smallScreen;
    in.buttonCaption = [this] { return m_createReport->text(); };
    // The run's own colour marks its working caption; without one the button reads as it was made.
    in.setButton = [this](const QString& caption, int colour) {
        // Colour 0 stands for the idle button, and the caption passed with it is not used.
        if (colour == 0)
            ui::showDone(*m_createReport);
        else
            ui::showAtWork(*m_createReport, caption);
    };
    in.setBusy = [this](bool busy) { m_busyPointer.set(busy); };
    // Lets the window repaint and take clicks during the run, which is why a second Create Report
    // or a Close has to be turned away by running().
    in.processEvents = [] { QCoreApplication::processEvents(); };
    in.pdfFile = pdfFile;
    m_lastOutcome = m_builder.cmdCreateReport_Click(in);
}

void frmRptCheckin::cmdClose_Click()
{
    if (m_builder.running())
        return;
    // Makes the next Form_Activate read the sessions, events and teams again; without it a
    // reopened form would show the old lists.
    m_firstActivation = true;
    hide();
}

// Returning true swallows the key. The session grid loses its paging keys this way, and Enter in
// an age box does not go on to the dialog, where it could press a default button.
bool frmRptCheckin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_sessionGrid && IsSessionListPageKey(event))
        return true;
    if ((watched == m_lowAge || watched == m_highAge) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Moving the focus makes the box lose it, so Enter leads to the same age check as Tab.
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velmora::reports
