/*
 * Builds the Meet Summary dialog, keeps its choices in one options record and hands them to the
 * report run. The constructor only creates the controls. Each showing goes through Form_Activate,
 * which sets the defaults the first time and then refreshes the session, team and division lists
 * from the meet. Clicks write straight into the options, while the athlete, team and age boxes are
 * read by readControls just before they are needed. OK passes pointers to this shared state to the
 * run, which may change the options, so the controls are set from them again afterwards.
 */
#include "reports/screens/frmRptMeetSummary.h"

#include "common/Names.h"
#include "common/ProgramTexts.h"
#include "common/SessionList.h"
#include "common/screens/TickGrid.h"
#include "database/MeetSession.h"
#include "database/screens/Pickers.h"
#include "database/session/DivisionCache.h"
#include "platform/errors/Error.h"
#include "platform/ui/screens/ChoosingList.h"
#include "platform/ui/screens/Hourglass.h"
#include "reports/screens/ReportScreenKeys.h"
#include "reports/screens/ReportScreenParts.h"
#include "platform/errors/WriteRefusal.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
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
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::reports {

using namespace Qt::StringLiterals;
namespace chk = SummaryCheck;
namespace kind = SummaryKind;

namespace {

int tw(int twips) { return ui::twipsToPixels(twips); }
bool isEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }
const QString Red = u"color: rgb(255, 0, 0);"_s;

// The order is the SummaryCheck order: position n here labels check box n and option n. A caption
// moved without its constant would put the wrong words on a switch. The scratches caption is only
// a starting text, since Form_Activate sets it again from the meet settings.
const char* const checkCaptions[chk::Count] = {
    "1 Athlete per page", "Show Mark Standards", "Show * for Improved Marks", "Count NT for Improvement",
    "Include Scratches", "Include alternates", "Include athletes with no entries"};

} // namespace

// No meet data is read here. The defaults and lists wait for the first showing, when m_loaded is
// still false and makes Form_Activate call Form_Load.
frmRptMeetSummary::frmRptMeetSummary(database::MeetSession& session, ReportPrintContext& printing, QWidget* parent)
    : OkCloseReportScreen(parent), m_session(session), m_printing(printing)
{
    setObjectName(u"frmRptMeetSummary"_s);
    setWindowTitle(u"Meet Summary"_s);
    buildUi();
}

// The child widgets are deleted later, by the QWidget base destructor, when the members of this
// class are already gone. Taking the filters off first keeps late events of those children from
// being sent through a half-destroyed dialog.
frmRptMeetSummary::~frmRptMeetSummary()
{
    for (QButtonGroup* group : {m_reportType, m_teamOrAthlete, m_athletesRelays, m_sex, m_sort})
        for (QAbstractButton* button : group->buttons())
            button->removeEventFilter(this);
    m_lowAge->removeEventFilter(this);
    m_highAge->removeEventFilter(this);
}

// Runs once, from the constructor, and lays the parts out from top to bottom: menus, session list,
// option frames, pickers, button bar. The signal handlers connected here are what keep m_options
// in step with the clicks.
void frmRptMeetSummary::buildUi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen a 1366 by 768 area is assumed, so the size and position sums below
    // still have numbers to work with.
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1366, 768);
    m_narrowScreen = available.width() < tw(10000);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(tw(60), 0, tw(60), tw(60));
    outer->setSpacing(tw(60));
    addReportMenus(this, outer, [this] { cmdCancel_Click(); }, [this] { mnuPreferences_Click(); });

    // The session list: the current row is the session printed.
    m_sessionCaption = makeListCaption(this, u"lblSessionList"_s, u"SESSION LIST"_s);
    const SessionListGrid sessions = makeSessionListGrid(this, this, m_sessionList);
    m_sessionModel = sessions.model;
    m_sessionGrid = sessions.grid;
    // Room for at least three sessions on a narrow screen and five otherwise, measured in default
    // row heights. The stretch of 1 given below lets the list take the spare height.
    m_sessionGrid->setMinimumHeight(m_sessionGrid->verticalHeader()->defaultSectionSize() * (m_narrowScreen ? 3 : 5));
    outer->addWidget(m_sessionCaption);
    outer->addWidget(m_sessionGrid, 1);

    QWidget* middle = makeNamedPanel(this, u"vsMiddle"_s);
    auto* grid = new QGridLayout(middle);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(tw(90));
    grid->setVerticalSpacing(tw(45));
    // Makes one frame of radio buttons, stores its group through the reference and returns the box
    // for the grid. The number passed as first is the id of the first button, and these ids are
    // the values kept in the options: Gender starts at 1, so Both is 3, while Layout starts at 0,
    // so By Athlete is 1.
    const auto frame = [&](const QString& name, const QString& caption, const QString& buttons, int first,
                           const QStringList& captions, QButtonGroup*& group) {
        const OptionFrame made = makeOptionFrame(middle, this, name, caption, buttons, first, captions);
        group = made.group;
        return made.box;
    };
    grid->addWidget(frame(u"fraReportType"_s, u"Report Type"_s, u"optReportType"_s, 0,
                          {u"Detailed Journal"_s, u"Summary Totals"_s, u"1st Round Scratches"_s, u"Record Breakers"_s,
                           u"Improved Marks Over Seed Mark"_s},
                          m_reportType),
                    0, 0, 2, 1);
    grid->addWidget(frame(u"fraLayout"_s, u"Layout"_s, u"optTeamorAth"_s, 0, {u"By Team"_s, u"By Athlete"_s},
                          m_teamOrAthlete),
                    0, 1);
    grid->addWidget(frame(u"fraList"_s, u"List"_s, u"optSwimRel"_s, 1,
                          {u"Athletes + Relays"_s, u"Athletes Only"_s, u"Relays Only"_s}, m_athletesRelays),
                    1, 1);
    grid->addWidget(frame(u"pnlRost4"_s, u"Gender"_s, u"optSex"_s, 1, {u"&Female"_s, u"&Male"_s, u"&Both"_s}, m_sex), 0, 2);
    grid->addWidget(frame(u"pnlRost6"_s, u"Sort"_s, u"optSort"_s, 1, {u"&Alphabetical"_s, u"A&ge"_s}, m_sort), 1, 2);
    // idClicked comes from a user's click and not from setChecked, so showOptions can set the
    // buttons without running these handlers. The option is stored before colourChoices is called
    // because that method reads the report type from it.
    connect(m_reportType, &QButtonGroup::idClicked, this, [this](int index) {
        m_options.reportType = index;
        colourChoices();
    });
    connect(m_teamOrAthlete, &QButtonGroup::idClicked, this, [this](int index) {
        m_options.teamOrAthlete = index;
        colourChoices();
    });
    connect(m_athletesRelays, &QButtonGroup::idClicked, this, [this](int index) { m_options.athletesRelays = index; });
    // Gender is one of the filters of the athlete list, so a change here has to query the list
    // again.
    connect(m_sex, &QButtonGroup::idClicked, this, [this](int index) {
        m_options.sex = index;
        FillSummaryAthleteCombo();
    });
    connect(m_sort, &QButtonGroup::idClicked, this, [this](int index) { m_options.sort = index; });

    QStringList switchCaptions;
    for (const char* text : checkCaptions)
        switchCaptions << QString::fromLatin1(text);
    QList<QCheckBox*> made;
    auto* switches = makeSwitchFrame(middle, u"fraOptions"_s, u"Options"_s, u"chkRost"_s, switchCaptions, 4, made);
    // The boxes must come back in caption order, as the same index links the box, its caption and
    // its option. The handler captures the index by value because the loop variable is gone when a
    // click arrives.
    for (int index = 0; index < chk::Count; ++index) {
        m_checks[size_t(index)] = made.at(index);
        connect(made.at(index), &QCheckBox::clicked, this,
                [this, index](bool on) { m_options.checks[size_t(index)] = on; });
    }
    grid->addWidget(switches, 2, 0, 1, 3);

    // One athlete or an age range; the team and the division.
    auto* pick = new QGroupBox(u"Pick 1 Athlete"_s, middle);
    pick->setObjectName(u"pnlRost3"_s);
    auto* pickLayout = new QGridLayout(pick);
    m_athlete = new QComboBox(pick);
    m_athlete->setObjectName(u"cboAthlete"_s);
    m_athlete->setMinimumWidth(tw(3000));
    // Two columns: the name that is shown and the athlete number behind it. readControls takes the
    // number from column 1, so the pick doesn't depend on the text of the name.
    auto* athletes = new QStandardItemModel(0, 2, m_athlete);
    m_athlete->setModel(athletes);
    m_athlete->setModelColumn(0);
    auto* ageCaption = new QLabel(u"Age range"_s, pick);
    ageCaption->setObjectName(u"lblAgeRange"_s);
    // Makes an age box that takes at most three digits and may be empty. Its handler reads both
    // boxes, so no text may be set until m_lowAge and m_highAge are both assigned.
    const auto ageBox = [&](const QString& name) {
        auto* edit = new QLineEdit(pick);
        edit->setObjectName(name);
        edit->setMaxLength(3);
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), edit));
        edit->setFixedWidth(tw(600));
        edit->installEventFilter(this);
        // Each change of the text runs the athlete query again. Typing 12 therefore queries twice,
        // first for 1 and then for 12.
        connect(edit, &QLineEdit::textChanged, this, [this] {
            m_options.lowAge = m_lowAge->text();
            m_options.highAge = m_highAge->text();
            FillSummaryAthleteCombo();
        });
        return edit;
    };
    m_lowAge = ageBox(u"txtLowage"_s);
    m_highAge = ageBox(u"txtHighage"_s);
    auto* to = new QLabel(u"to"_s, pick);
    to->setObjectName(u"lblTo"_s);
    auto* ages = new QHBoxLayout;
    ages->addWidget(ageCaption);
    ages->addWidget(m_lowAge);
    ages->addWidget(to);
    ages->addWidget(m_highAge);
    ages->addStretch();
    pickLayout->addWidget(m_athlete, 0, 0);
    pickLayout->addLayout(ages, 1, 0);
    grid->addWidget(pick, 3, 0, 1, 2);

    m_teamPanel = new QGroupBox(u"Team"_s, middle);
    m_teamPanel->setObjectName(u"pnlRost5"_s);
    auto* teamLayout = new QVBoxLayout(m_teamPanel);
    m_team = new QComboBox(m_teamPanel);
    m_team->setObjectName(u"cboTeam"_s);
    m_team->setMinimumWidth(tw(2400));
    m_divisionLabel = new QLabel(u"Division"_s, m_teamPanel);
    m_divisionLabel->setObjectName(u"lblDivision"_s);
    m_division = new QComboBox(m_teamPanel);
    m_division->setObjectName(u"cboDivision"_s);
    teamLayout->addWidget(m_team);
    teamLayout->addWidget(m_divisionLabel);
    teamLayout->addWidget(m_division);
    grid->addWidget(m_teamPanel, 3, 2);
    ui::RowChoosesWhatIsShown(*m_team);
    // The activated signal is raised by a user's pick only. Filling the box and setting its index
    // in Form_Activate doesn't start another athlete query.
    connect(m_team, &QComboBox::activated, this, &frmRptMeetSummary::FillSummaryAthleteCombo);
    ui::RowChoosesWhatIsShown(*m_division);
    connect(m_division, &QComboBox::activated, this, &frmRptMeetSummary::FillSummaryAthleteCombo);
    outer->addWidget(middle);

    // OK and Close, and the caption of a run in progress.
    m_bar = addOkCloseBar(this, outer);
    connect(m_bar.ok, &QPushButton::clicked, this, &frmRptMeetSummary::cmdOk_Click);
    connect(m_bar.cancel, &QPushButton::clicked, this, &frmRptMeetSummary::cmdCancel_Click);
    ui::RowChoosesWhatIsShown(*m_sessionGrid);
    // Grid rows count from 0 and m_sessionRow from 1, so a click on the third line stores 3. An
    // invalid index, as when the current row is lost, leaves the last session in place.
    connect(m_sessionGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid() && current.row() + 1 != m_sessionRow)
                    m_sessionRow = current.row() + 1;
            });

    // A narrow screen: 7175 twips high and no caption over the session list.
    const int height = m_narrowScreen ? tw(7175)
                       : available.height() > tw(9500) ? tw(9500)
                                                      : available.height() - tw(25);
    m_sessionCaption->setVisible(!m_narrowScreen);
    // The width is at least 8400 twips, and the height is never below what the layout needs, even
    // where the screen has less to offer.
    resize(std::max(sizeHint().width(), tw(8400)), std::max(height, minimumSizeHint().height()));
    // Must follow the resize because it uses the new size. The dialog is centred across the screen
    // with a quarter of the spare height above it: 200 spare pixels put 50 above and 150 below.
    move(available.x() + (available.width() - width()) / 2, available.y() + (available.height() - this->height()) / 4);
}

// Puts the choices back to their defaults: the journal, By Team, athletes and relays, both
// genders, alphabetical, with two switches on. Form_Activate calls it whenever m_loaded is false,
// which is at the first showing and at the one after a meet without athletes.
void frmRptMeetSummary::Form_Load()
{
    m_firstActivation = true;
    // Drops the lists that earlier runs kept, so the next run starts with empty ones.
    m_lists = SummaryLists();
    m_sessionRow = 1;
    m_teamListFilled = false;
    m_options = MeetSummaryOptions();
    m_options.reportType = kind::Journal;
    m_options.teamOrAthlete = 0;
    m_options.athletesRelays = 1;
    m_options.sex = 3;
    m_options.sort = 1;
    m_options.checks[chk::ShowStandards] = true;
    m_options.checks[chk::ShowImprovedStar] = true;
    showOptions();
    m_loaded = true;
}

// The controls as the options hold them.
void frmRptMeetSummary::showOptions()
{
    const std::pair<QButtonGroup*, int> groups[] = {{m_reportType, m_options.reportType},
                                                    {m_teamOrAthlete, m_options.teamOrAthlete},
                                                    {m_athletesRelays, m_options.athletesRelays},
                                                    {m_sex, m_options.sex},
                                                    {m_sort, m_options.sort}};
    // A value with no button of that id gives a null button, and the group then keeps the choice
    // it had.
    for (const auto& [group, chosen] : groups)
        if (QAbstractButton* button = group->button(chosen))
            button->setChecked(true);
    for (int index = 0; index < chk::Count; ++index)
        m_checks[size_t(index)]->setChecked(m_options.checked(index));
    // Checking buttons from code raises no idClicked, so the colours and the layout caption have
    // to be brought up to date here.
    colourChoices();
}

// Works from the checked state of the buttons, not from the options, so the buttons must be set
// first. An empty style sheet takes the red off a button that is no longer chosen.
void frmRptMeetSummary::colourChoices()
{
    // The chosen report kind and layout in red; "By Event" for the record breakers.
    for (QButtonGroup* group : {m_reportType, m_teamOrAthlete})
        for (QAbstractButton* button : group->buttons())
            button->setStyleSheet(button->isChecked() ? Red : QString());
    // Only the words on the button change. Its id stays 1, so a layout already chosen is kept when
    // the report type changes.
    m_teamOrAthlete->button(1)->setText(m_options.reportType == kind::RecordBreakers ? u"By Event"_s : u"By Athlete"_s);
}

// Doesn't open the dialog when Form_Activate returns false, as the user has already had the
// message by then. Otherwise exec returns once the dialog is hidden.
void frmRptMeetSummary::showForm()
{
    if (!Form_Activate())
        return;
    exec();
}

// Refreshes what depends on the open meet and returns whether the dialog may be shown. Only a meet
// without athletes gives false; a database error is reported and the dialog still opens.
bool frmRptMeetSummary::Form_Activate()
{
    if (!m_loaded)
        Form_Load();
    const common::MeetSettingsRecord& settings = m_session.MeetSettings();
    const ui::Hourglass hourglass;
    try {
        m_teamPanel->setTitle(settings.TeamWord);
        // One row is enough to know that the meet has athletes, so nothing is counted.
        if (!m_session.MeetDatabase().selectFirst(u"SELECT Ath_no FROM Athlete"_s)) {
            m_session.prompt().message(u"No athletes in database !"_s);
            // Unloaded: the next showing starts afresh.
            m_loaded = false;
            hide();
            return false;
        }
        if (m_firstActivation)
            FillSummaryAthleteCombo();
        common::FillSessionList(m_session.MeetDatabase(), m_sessionList, settings.military_time);
        SetupSummarySessionGrid();
        // The session list has just been read again and may be shorter. If row 6 was chosen and
        // only four sessions are left, the choice goes back to the first.
        if (m_sessionRow > m_sessionList.lastRow())
            m_sessionRow = 1;
        {
            // Holds back currentRowChanged while the remembered row is shown again, as
            // m_sessionRow already has the right value.
            const QSignalBlocker blocker(m_sessionGrid->selectionModel());
            m_sessionGrid->selectRow(m_sessionRow - 1);
        }
        m_firstActivation = false;
        m_checks[chk::Scratches]->setText(settings.use_declarationmethod ? u"Include Undeclared"_s
                                                                         : u"Include Scratches"_s);
        // The team list is built only after Form_Load or a Close, and then stands on its first
        // entry.
        if (!m_teamListFilled) {
            database::FillTeamCombo(this, m_session);
            m_team->setCurrentIndex(0);
            m_teamListFilled = true;
        }
        // Only meet types 2, 3 and 4 use divisions. The flag kept here also decides whether the
        // athlete query looks up a division and is passed on to the run.
        m_divisionMeet = settings.Meet_meettype == 2 || settings.Meet_meettype == 3 || settings.Meet_meettype == 4;
        m_division->setEnabled(m_divisionMeet);
        m_divisionLabel->setStyleSheet(m_divisionMeet ? u"color: rgb(0, 0, 255);"_s : u"color: rgb(128, 128, 128);"_s);
        if (m_divisionMeet) {
            // Starts from an empty list so that divisions of an earlier showing can't remain among
            // the new ones.
            m_divisionList = common::GridArray();
            database::FillDivisionList(m_divisionList, m_session);
            database::FillDivisionCombo(this, m_divisionList);
        }
    } catch (const errors::Error& e) {
        // The screen stays usable: what was filled stays, the rest is empty.
        m_session.prompt().error(u"Error: "_s + errors::failureOfCommand(u"Meet Summary"_s, e));
    }
    // Reached after a reported error as well, so OK has the focus and the caller gets true in both
    // cases.
    m_bar.ok->setFocus();
    return true;
}

void frmRptMeetSummary::SetupSummarySessionGrid()
{
    setSessionListColumns({m_sessionModel, m_sessionGrid}, 3, true);
}

// Rebuilds the athlete list for the current gender, ages, team and division. It runs after each
// change of one of these filters and leaves no athlete picked.
void frmRptMeetSummary::FillSummaryAthleteCombo()
{
    // The team handler doesn't store its choice itself, so the controls must be read before the
    // query is built from m_options.
    readControls();
    const common::MeetSettingsRecord& s = m_session.MeetSettings();
    int divisionNo = 0;
    QDate from, to;
    if (m_divisionMeet) {
        // The box text begins with the abbreviation, and its first three characters are compared
        // after trimming. A text starting with "JR " is looked up as "JR". With no match the
        // division stays 0 and both dates stay invalid.
        const QString abbreviation = m_division->currentText().left(3).trimmed();
        for (int row = m_divisionList.firstRow(); row <= m_divisionList.lastRow() && m_divisionList.rowCount() > 0; ++row) {
            if (m_divisionList.text(row, 0).trimmed() != abbreviation)
                continue;
            divisionNo = m_divisionList.value(row, 1).toInt();
            from = m_divisionList.value(row, 3).toDate();
            to = m_divisionList.value(row, 4).toDate();
            break;
        }
    }
    auto* model = static_cast<QStandardItemModel*>(m_athlete->model());
    model->removeRows(0, model->rowCount());
    // Added before the query, so this entry is there even if the query fails. Its number is 0,
    // which is also what readControls gives when nothing is picked.
    model->appendRow({new QStandardItem(u"-- ALL"_s), new QStandardItem(u"0"_s)});
    try {
        const EntriesQuery query = SummaryAthleteListQuery(m_options, divisionNo, from, to, s);
        db::Query rows = m_session.MeetDatabase().query(query.sql, query.values);
        while (rows.next()) {
            const db::Row& a = rows.row();
            QString name = common::FormatAthleteName(a.text(u"Last_name"_s), a.text(u"First_name"_s), u" "_s,
                                                     a.text(u"Pref_name"_s), true, u" "_s, s);
            const int age = a.toInt(u"Ath_age"_s);
            // The gender and age follow the name only when the age is known. A girl of 14 gets
            // "W14" and a boy "M14", while an age of 0 adds nothing.
            if (age > 0) {
                const QString sex = a.text(u"Ath_Sex"_s);
                name += u"  "_s + (sex == u"F"_s ? u"W"_s : sex) + QString::number(age);
            }
            // The number is stored as text and turned back into a number by readControls. The
            // model takes ownership of both items.
            model->appendRow({new QStandardItem(name), new QStandardItem(QString::number(a.toLong(u"Ath_no"_s)))});
        }
    } catch (const errors::Error& e) {
        m_session.prompt().error(u"Error: "_s + errors::failureOfCommand(u"Meet Summary"_s, e));
    }
    // A refilled list has no athlete picked.
    m_athlete->setCurrentIndex(-1);
}

// The choices the controls hold now: the athlete, the team and the age boxes.
void frmRptMeetSummary::readControls()
{
    // Gives the number in a hidden column of the current row, or 0 when no row is chosen. Athlete
    // numbers are in column 1 and team numbers in column 2.
    const auto number = [](const QComboBox* combo, int column) -> qint64 {
        const int row = combo->currentIndex();
        return row >= 0 && combo->model() ? combo->model()->index(row, column).data().toLongLong() : 0;
    };
    m_options.athleteNo = number(m_athlete, 1);
    m_options.teamNo = number(m_team, 2);
    m_options.lowAge = m_lowAge->text();
    m_options.highAge = m_highAge->text();
}

void frmRptMeetSummary::cmdOk_Click()
{
    // The run lets events through by way of processEvents, so a second click or Ctrl+Enter can
    // arrive while it is still working. That call must not start another run.
    if (m_run.running())
        return;
    readControls();
    MeetSummaryInputs in;
    // The inputs hold pointers to members of this dialog, not copies. Changes the run makes to the
    // options therefore land in m_options.
    in.options = &m_options;
    in.usesDivisions = m_divisionMeet;
    in.divisionText = m_division->currentText();
    in.divisionList = &m_divisionList;
    in.sessionList = &m_sessionList;
    in.sessionRow = m_sessionRow;
    // The same lists go into every run, so what one run has loaded is there for the next until
    // Form_Load empties them.
    in.lists = &m_lists;
    in.reload = &m_session.Reload();
    FillReportRunInputs(in, m_session, m_printing, m_control, *this, pdfFile);
    // Without an open report database nothing runs, and m_lastOutcome keeps the result of the run
    // before.
    if (!ReportDatabaseOpen(m_printing, m_session.prompt()))
        return;
    m_lastOutcome = m_run.cmdOk_Click(in);
    // The run's own changes (one athlete alone, as a journal) stay on the screen.
    showOptions();
}

// Only hides the dialog, which also ends the exec in showForm. Clearing the flag makes the next
// showing build the team list again.
void frmRptMeetSummary::cmdCancel_Click()
{
    m_teamListFilled = false;
    hide();
}

// Without an opener set by the owner, the menu command answers with a message instead.
void frmRptMeetSummary::mnuPreferences_Click()
{
    if (m_openPreferences)
        m_openPreferences();
    else
        m_session.prompt().message(u"Report Preferences. "_s + common::NotCompletedMessage());
}

void frmRptMeetSummary::showBusy(const QString& caption)
{
    m_bar.showBusy(caption);
}

// Lets the window repaint and take clicks during a long run, which is why cmdOk_Click checks for a
// run in progress.
void frmRptMeetSummary::processEvents()
{
    QCoreApplication::processEvents();
}

// Sees the keys of the controls it was installed on before they do. Returning true stops the key
// there; the rest goes on to QDialog.
bool frmRptMeetSummary::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (TakeCtrlEnter(key, [this] { cmdOk_Click(); }))
            return true;
        // Enter moves on from the gender, sort and list choices and the age boxes.
        const QString name = watched->objectName();
        // The option buttons are known by the start of their object names, so renaming those
        // frames in buildUi would end this behaviour. The report type and layout buttons are not
        // among them.
        const bool movesOn = watched == m_lowAge || watched == m_highAge || name.startsWith(u"optSex"_s)
                             || name.startsWith(u"optSort"_s) || name.startsWith(u"optSwimRel"_s);
        // Taking the key here also keeps Enter from reaching the dialog, where it could press the
        // default button.
        if (isEnter(key) && key->modifiers() == Qt::NoModifier && movesOn) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velmora::reports
