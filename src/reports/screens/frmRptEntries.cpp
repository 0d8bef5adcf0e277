/*
 * Runs a modal dialog whose controls feed one options object, and hands that object with the
 * meet's data to a report builder. The constructor builds the controls and wires their clicks and
 * edits to m_options. showForm() loads the stored options if they are not loaded yet, lets
 * Form_Activate() refresh what depends on the meet, and then blocks in exec(). Data also flows
 * back, from m_options to the controls through showOptions(), after loading and after a run,
 * because a run may change the options. Closing saves the options and hides the dialog, so the
 * object keeps its state for the next showing.
 */
#include "reports/screens/frmRptEntries.h"

#include "common/Names.h"
#include "common/ProgramTexts.h"
#include "common/SessionList.h"
#include "common/screens/TickGrid.h"
#include "database/MeetSession.h"
#include "database/screens/Pickers.h"
#include "database/session/DivisionCache.h"
#include "database/session/MeetSettings.h"
#include "platform/errors/Error.h"
#include "platform/ui/screens/ChoosingList.h"
#include "platform/ui/screens/FileDialogs.h"
#include "platform/ui/screens/Hourglass.h"
#include "reports/screens/ReportSaveDialog.h"
#include "reports/screens/ReportScreenKeys.h"
#include "reports/screens/ReportScreenParts.h"
#include "reports/screens/RosterReportDialog.h"
#include "platform/ui/screens/Typing.h"
#include "platform/errors/WriteRefusal.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFocusEvent>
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
namespace chk = EntriesCheck;
namespace grp = EntriesGroup;

namespace {

// Lengths here are in twips, 1440 to the inch, and are scaled to screen pixels at this one place.
int tw(int twips) { return ui::twipsToPixels(twips); }

// The option groups in the order of their preference lines, with their captions.
struct GroupSpec {
    // The key under which m_options keeps the choice. Less grp::TeamOrAthlete it is also the index
    // into m_groups, so the eight values must be consecutive from there.
    int group;
    // Names the radio buttons of the group. eventFilter() tests for some of these prefixes, so a
    // name changed here must be changed there too.
    const char* name;
    // A caption's place, counted from 0, is the button's id and the value stored in the options:
    // "Relays Only" is 1 in its group. Reordering captions would change the meaning of stored
    // choices.
    std::vector<const char*> captions;
};
// buildUi() picks entries by their place in this array, not by their group value, so a new entry
// in the middle would shift the frames after it.
const GroupSpec groupSpecs[] = {
    {grp::TeamOrAthlete, "optTeamorAth", {"By Team", "By Athlete"}},
    {grp::EventDescription, "optEvtDesc", {"Description and Mark", "Event # and Mark", "Event # Only"}},
    {grp::AthletesRelays, "optSwimRel", {"Athletes Only", "Relays Only", "Athletes + Relays", "Relay Only Athletes"}},
    {grp::StartTimes, "optStartTime", {"Date + Time", "Date Only", "None"}},
    {grp::TimeStamp, "optDateTime", {"Date + Time", "Date Only", "None"}},
    {grp::FormatType, "optFormatType", {"&Entry List", "&Declaration Form"}},
    {grp::SortOrder, "optSort", {"&Alphabetical", "A&ge", "&Last Entered"}},
    {grp::Sex, "optSex", {"&Female", "&Male", "&Both"}},
};

// Indexed by the EntriesCheck values, so the order must follow them. The array has a fixed size: a
// caption left out at the end compiles and leaves a null pointer.
const char* const checkCaptions[EntriesCheck::Count] = {
    "Show Check-in Req", "Include athletes with no entries", "Include scratches", "Include alternates",
    "Show Ranks", "Include team address", "Separate page each team", "Include heat and position",
    "Line space between athletes", "Include Competitor #", "Include team entry fee", "Flat HTML", "One Column",
    "Include athlete Reg ID", "Include if no Competitor #"};

// The validator must match the whole text and holds back typing only. setText() goes past it, so a
// value loaded from the options can be one that the pattern would not let a user type. The maximum
// length holds for both. The validator belongs to the edit and is deleted with it.
QLineEdit* box(QWidget* parent, const QString& name, const QString& pattern, int length)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(length);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    return edit;
}

// Qt reports the main key as Key_Return and the one on the number pad as Key_Enter.
bool isEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

} // namespace

frmRptEntries::frmRptEntries(database::MeetSession& session, ReportPrintContext& printing, QWidget* parent)
    : OkCloseReportScreen(parent), m_session(session), m_printing(printing)
{
    setObjectName(u"frmRptEntries"_s);
    setWindowTitle(u"Entries"_s);
    // Must exist before buildUi(), which registers input boxes with it.
    m_typing = new ui::TypedForm(this, session.prompt());
    buildUi();
}

frmRptEntries::~frmRptEntries() = default;

void frmRptEntries::buildUi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen a size of 1366 by 768 is assumed, so that the sizing below still
    // has numbers to work with.
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1366, 768);
    m_smallScreen = available.width() < tw(10000);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(tw(60), 0, tw(60), tw(60));
    outer->setSpacing(tw(60));
    addReportMenus(this, outer, [this] { cmdCancel_Click(); }, [this] { mnuPreferences_Click(); });

    // The session list.
    auto* top = new QWidget(this);
    top->setObjectName(u"vsTop"_s);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);
    m_sessionCaption = makeListCaption(top, u"lblSessionList"_s, u"SESSION LIST"_s);
    const SessionListGrid sessions = makeSessionListGrid(top, this, m_sessionList);
    m_sessionModel = sessions.model;
    m_sessionGrid = sessions.grid;
    // Keeps at least four rows of sessions in view on a small screen and six on a larger one,
    // however much room the choices below take.
    m_sessionGrid->setMinimumHeight(m_sessionGrid->verticalHeader()->defaultSectionSize() * (m_smallScreen ? 4 : 6));
    topLayout->addWidget(m_sessionCaption);
    topLayout->addWidget(m_sessionGrid);
    outer->addWidget(top, 1);

    // The choices: layout and format, what is listed, start times, time stamp, sort and gender.
    QWidget* middle = makeNamedPanel(this, u"vsMiddle"_s);
    auto* grid = new QGridLayout(middle);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(tw(90));
    grid->setVerticalSpacing(tw(45));
    // Builds one framed group from its spec, records the button group in m_groups and connects it
    // to the options. The caller only places the returned box in the grid.
    const auto frame = [&](const QString& name, const QString& caption, const GroupSpec& choices) {
        QStringList captions;
        for (const char* text : choices.captions)
            captions << QString::fromLatin1(text);
        const OptionFrame made =
            makeOptionFrame(middle, this, name, caption, QString::fromLatin1(choices.name), 0, captions);
        const int g = choices.group;
        m_groups[size_t(g - grp::TeamOrAthlete)] = made.group;
        // idClicked comes from a click and not from setChecked(), so showOptions() can set the
        // buttons without writing back into m_options. The group number is captured by value
        // because the handler outlives this call.
        connect(made.group, &QButtonGroup::idClicked, this, [this, g](int index) {
            m_options.choose(g, index);
            // The limit on athletes per page counts only in the layout by athlete. Switching to
            // that layout can therefore make a number wrong that was ignored before, and it is
            // checked again here.
            if (g == grp::TeamOrAthlete) {
                colourLayoutCaptions();
                athletesPerPageChanged();
            }
        });
        return made.box;
    };
    grid->addWidget(frame(u"frame0"_s, u"Layout"_s, groupSpecs[0]), 0, 0);
    grid->addWidget(frame(u"pnlRost1"_s, u"Format"_s, groupSpecs[5]), 1, 0);
    grid->addWidget(frame(u"frame1"_s, u"Events"_s, groupSpecs[1]), 2, 0);
    grid->addWidget(frame(u"frame2"_s, u"List"_s, groupSpecs[2]), 0, 1, 2, 1);
    grid->addWidget(frame(u"fraStartTimes"_s, u"Event Start Times"_s, groupSpecs[3]), 2, 1);
    grid->addWidget(frame(u"fraQuestion1"_s, u"Time Stamp"_s, groupSpecs[4]), 0, 2);
    grid->addWidget(frame(u"pnlRost6"_s, u"Sort"_s, groupSpecs[6]), 1, 2);
    grid->addWidget(frame(u"pnlRost4"_s, u"Gender"_s, groupSpecs[7]), 2, 2);

    // The switches, in two columns.
    QStringList switchCaptions;
    for (const char* text : checkCaptions)
        switchCaptions << QString::fromLatin1(text);
    QList<QCheckBox*> made;
    auto* switches = makeSwitchFrame(middle, u"frame3"_s, u"Include"_s, u"chkRost"_s, switchCaptions, 8, made);
    for (int index = 0; index < chk::Count; ++index) {
        m_checks[size_t(index)] = made.at(index);
        // As with the option groups, clicked is used rather than toggled, so that setting a box
        // from the options raises no change.
        connect(made.at(index), &QCheckBox::clicked, this, [this, index](bool on) { m_options.setChecked(index, on); });
    }
    grid->addWidget(switches, 3, 0, 1, 3);

    // The filters and numbers.
    auto* filters = new QWidget(middle);
    auto* filterLayout = new QGridLayout(filters);
    filterLayout->setContentsMargins(0, 0, 0, 0);
    auto* ages = new QGroupBox(u"Age Range"_s, filters);
    ages->setObjectName(u"pnlRost3"_s);
    auto* ageLayout = new QHBoxLayout(ages);
    m_lowAge = box(ages, u"txtLowage"_s, u"[0-9]*"_s, 3);
    m_highAge = box(ages, u"txtHighage"_s, u"[0-9]*"_s, 3);
    auto* to = new QLabel(u"to"_s, ages);
    to->setObjectName(u"lblTo"_s);
    for (QLineEdit* age : {m_lowAge, m_highAge}) {
        age->setFixedWidth(tw(600));
        // Lets eventFilter() see Enter in these boxes and move the focus on.
        age->installEventFilter(this);
    }
    ageLayout->addWidget(m_lowAge);
    ageLayout->addWidget(to);
    ageLayout->addWidget(m_highAge);
    // textChanged is also sent by setText(), so showing the options writes the ages back into
    // them. The text comes back unchanged unless it was longer than three characters, when the
    // options take the shortened form.
    connect(m_lowAge, &QLineEdit::textChanged, this, [this](const QString& text) { m_options.lowAge = text; });
    connect(m_highAge, &QLineEdit::textChanged, this, [this](const QString& text) { m_options.highAge = text; });
    filterLayout->addWidget(ages, 0, 0, 2, 1);
    m_teamPanel = new QGroupBox(u"Team"_s, filters);
    m_teamPanel->setObjectName(u"pnlRost5"_s);
    auto* teamLayout = new QVBoxLayout(m_teamPanel);
    m_team = new QComboBox(m_teamPanel);
    m_team->setObjectName(u"cboTeam"_s);
    m_team->setMinimumWidth(tw(2400));
    teamLayout->addWidget(m_team);
    filterLayout->addWidget(m_teamPanel, 0, 1, 2, 1);
    m_divisionLabel = new QLabel(u"Division"_s, filters);
    m_divisionLabel->setObjectName(u"lblDivision"_s);
    m_division = new QComboBox(filters);
    m_division->setObjectName(u"cboDivision"_s);
    m_division->setMinimumWidth(tw(2200));
    filterLayout->addWidget(m_divisionLabel, 0, 2);
    filterLayout->addWidget(m_division, 1, 2);

    auto* numbers = new QGridLayout;
    auto* perPageLabel = new QLabel(u"Athletes per page"_s, filters);
    perPageLabel->setObjectName(u"lblAthPerPage"_s);
    // Accepts nothing, a space, or one digit from 1 to 3. Larger numbers can still arrive from
    // loaded options, which is why the number is checked elsewhere as well.
    m_athPerPage = box(filters, u"txtAthPerPage"_s, u"[ 1-3]?"_s, 1);
    m_athPerPage->setFixedWidth(tw(400));
    connect(m_athPerPage, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_options.athletesPerPage = text;
        athletesPerPageChanged();
    });
    numbers->addWidget(perPageLabel, 0, 0);
    numbers->addWidget(m_athPerPage, 0, 1);
    for (int index = 0; index < 2; ++index) {
        auto* label = new QLabel(index == 0 ? u"Athlete Surcharge :"_s : u"Team Surcharge :"_s, filters);
        label->setObjectName(u"lblAthSurcharge"_s + QString::number(index));
        // Box 0 holds the athlete amount and box 1 the team amount. The pattern admits both point
        // and comma, so it settles neither the decimal sign nor whether the text is a well-formed
        // number.
        m_surcharges.boxes[size_t(index)] = box(filters, u"txtSurCharge"_s + QString::number(index), u"[ 0-9.,]*"_s, 6);
        m_surcharges.boxes[size_t(index)]->setFixedWidth(tw(900));
        // A starting text only: Form_Activate() replaces it with the meet's amounts.
        m_surcharges.boxes[size_t(index)]->setText(u"0.00"_s);
        m_surcharges.boxes[size_t(index)]->installEventFilter(this);
        numbers->addWidget(label, index + 1, 0);
        numbers->addWidget(m_surcharges.boxes[size_t(index)], index + 1, 1);
    }
    m_surcharges.checkAsLeft(*m_typing, m_session);
    m_typing->addField(m_athPerPage);
    filterLayout->addLayout(numbers, 0, 3, 2, 1);
    // The empty fifth column takes the spare width, so the filters stay together on the left.
    filterLayout->setColumnStretch(4, 1);
    grid->addWidget(filters, 4, 0, 1, 3);
    outer->addWidget(middle);

    // OK and Close, and the caption of a run in progress.
    m_bar = addOkCloseBar(this, outer);
    // eventFilter() follows the focus of OK to decide when the warning about athletes per page is
    // due.
    m_bar.ok->installEventFilter(this);
    connect(m_bar.ok, &QPushButton::clicked, this, &frmRptEntries::cmdOk_Click);
    connect(m_bar.cancel, &QPushButton::clicked, this, &frmRptEntries::cmdCancel_Click);
    ui::RowChoosesWhatIsShown(*m_sessionGrid);
    // Connected to the selection model the grid has now. Giving the grid another model later would
    // replace that object and silently end this connection.
    connect(m_sessionGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // Grid rows count from 0 and m_sessionRow from 1, so clicking the top row stores
                // 1. An invalid index, as when the list is emptied, leaves the last choice
                // standing.
                if (current.isValid() && current.row() + 1 != m_sessionRow)
                    m_sessionRow = current.row() + 1;
            });

    // A small screen: the form is 7190 twips high and its session list has no caption.
    const int height = m_smallScreen ? tw(7190) : std::min(tw(9500), available.height() - tw(25));
    // The size is never less than the layout needs, even where the screen height asks for less.
    resize(std::max(sizeHint().width(), tw(9200)), std::max(height, minimumSizeHint().height()));
    m_sessionCaption->setVisible(!m_smallScreen);
    // Centred across, but with a quarter of the spare height above: of 200 spare pixels, 50 are
    // above and 150 below.
    move(available.x() + (available.width() - width()) / 2, available.y() + (available.height() - this->height()) / 4);
}

// Reads the stored options into a fresh object and shows them. It runs on the first showing, and
// again after a showing that found no athletes.
void frmRptEntries::Form_Load()
{
    m_firstActivation = true;
    m_sessionRow = 1;
    // Starts from the defaults so that nothing from an earlier load lingers if the file cannot be
    // read.
    m_options = EntriesReportOptions();
    QString error;
    // A missing file is written with the defaults, and again at every close: a disk that refuses
    // it is not said here.
    if (!m_options.load(EntriesReportOptions::preferencesPath(), &error) && !errors::saysRefusedWrite(error))
        m_session.prompt().error(u"The entries report options could not be read: "_s + error);
    showOptions();
    // Set even when reading failed, so the error is told once and the screen goes on with the
    // options it has.
    m_loaded = true;
}

// The controls as the options hold them.
void frmRptEntries::showOptions()
{
    for (int g = 0; g < 8; ++g) {
        // The loop counts from 0 while the group values start at TeamOrAthlete, so g = 7 asks for
        // the eighth group. A stored choice without a button leaves that group as it was.
        QAbstractButton* button = m_groups[size_t(g)]->button(m_options.chosen(grp::TeamOrAthlete + g));
        if (button)
            button->setChecked(true);
    }
    for (int index = 0; index < chk::Count; ++index)
        m_checks[size_t(index)]->setChecked(m_options.checked(index));
    // Keeps textChanged from reaching athletesPerPageChanged(), which could put up a message while
    // the controls are still being filled. A number out of range is told later, when OK gets the
    // focus.
    const QSignalBlocker perPage(m_athPerPage);
    m_athPerPage->setText(m_options.athletesPerPage);
    m_lowAge->setText(m_options.lowAge);
    m_highAge->setText(m_options.highAge);
    colourLayoutCaptions();
}

void frmRptEntries::colourLayoutCaptions()
{
    // The chosen layout in red, the other in blue.
    for (int index = 0; index < 2; ++index) {
        QAbstractButton* button = m_groups[0]->button(index);
        button->setStyleSheet(index == m_options.chosen(grp::TeamOrAthlete) ? u"color: rgb(255, 0, 0);"_s
                                                                              : u"color: rgb(0, 0, 255);"_s);
    }
}

void frmRptEntries::showForm()
{
    // The options have to be in the controls before activation, because its check on OK reads
    // them.
    if (!m_loaded)
        Form_Load();
    if (!Form_Activate())
        return;
    // Blocks until the dialog is hidden: hide() in cmdCancel_Click() ends this loop.
    exec();
}

// Refreshes what may have changed in the meet since the last showing. It is also called while the
// dialog is open, after the preferences, so it must not lose the user's choices.
bool frmRptEntries::Form_Activate()
{
    if (!m_loaded)
        Form_Load();
    const common::MeetSettingsRecord& settings = m_session.MeetSettings();
    const common::SystemFormats& formats = m_session.services().formats();
    const ui::Hourglass hourglass;
    // An error stops the refresh where it happened and is reported, but the screen still opens.
    // The controls not yet reached keep what they had.
    try {
        m_teamPanel->setTitle(settings.TeamWord);
        m_surcharges.showMeetAmounts(settings, formats);
        // Only the caption changes with the setting; the tick is the same option in both cases.
        m_checks[chk::IncludeScratches]->setText(settings.use_declarationmethod ? u"Include Undeclared"_s
                                                                                : u"Include Scratches"_s);
        common::FillSessionList(m_session.MeetDatabase(), m_sessionList, settings.military_time);
        SetupEntriesSessionGrid();
        // The session list may have become shorter. If row 5 was chosen and three sessions remain,
        // the choice goes back to row 1.
        if (m_sessionRow > m_sessionList.lastRow())
            m_sessionRow = 1;
        {
            // The row already comes from m_sessionRow, so its selection need not be reported back
            // to the handler that stores it.
            const QSignalBlocker blocker(m_sessionGrid->selectionModel());
            m_sessionGrid->selectRow(m_sessionRow - 1);
        }
        if (!m_session.MeetDatabase().selectFirst(u"SELECT Ath_no FROM Athlete"_s)) {
            m_session.prompt().message(u"No athletes in database !"_s);
            // Unloaded: the next showing reads the options file again.
            m_loaded = false;
            // Matters when the dialog is already open, as after the preferences: hiding it ends
            // the modal loop. Before exec() there is nothing to hide.
            hide();
            return false;
        }
        // Filled once per opening. A visit to the preferences keeps the chosen team, while closing
        // sets the flag again, so the next opening starts at the first entry.
        if (m_firstActivation) {
            database::FillTeamCombo(this, m_session);
            m_team->setCurrentIndex(0);
            m_firstActivation = false;
        }
        // Meet types 2, 3 and 4 offer divisions by themselves; for other types one of the two
        // settings must be on.
        m_divisionsEnabled = settings.Meet_meettype == 2 || settings.Meet_meettype == 3 || settings.Meet_meettype == 4
                             || settings.linkteams_todivisions || settings.usedivision_birthdateranges;
        m_division->setEnabled(m_divisionsEnabled);
        m_divisionLabel->setStyleSheet(m_divisionsEnabled ? u"color: rgb(0, 0, 255);"_s : u"color: rgb(128, 128, 128);"_s);
        // When divisions are off, the list and the combo keep their earlier contents. The builder
        // is therefore given m_divisionsEnabled along with them.
        if (m_divisionsEnabled) {
            database::FillDivisionList(m_divisionList, m_session);
            database::FillDivisionCombo(this, m_divisionList);
        }
    } catch (const errors::Error& e) {
        m_session.prompt().error(u"Error: "_s + errors::failureOfCommand(u"Entries"_s, e));
    }
    colourLayoutCaptions();
    // The focus goes to OK, which warns of too many athletes a page.
    m_bar.ok->setFocus();
    // On the way to exec() the window is not visible yet, so setFocus() brings no FocusIn and the
    // check is called directly. With the flag set, the FocusIn that follows when the window
    // appears does not warn a second time.
    m_okHasFocus = true;
    cmdOk_GotFocus();
    return true;
}

void frmRptEntries::SetupEntriesSessionGrid()
{
    setSessionListColumns({m_sessionModel, m_sessionGrid}, 3, true);
}

// Called for each change of the number and for each choice of layout. A value of 3 or less passes;
// anything above brings the message and puts the user back in the box.
void frmRptEntries::athletesPerPageChanged()
{
    if (m_options.byTeam() || m_options.athletesPerPageNumber() <= 3)
        return;
    m_session.prompt().message(u"Please enter 1, 2, or 3. Leave blank for no limits per page."_s);
    m_typing->returnTo(m_athPerPage);
}

void frmRptEntries::cmdOk_GotFocus()
{
    // This is a warning alone: it neither moves the focus nor keeps cmdOk_Click() from running.
    if (!m_options.byTeam() && m_options.athletesPerPageNumber() > 3)
        m_session.prompt().message(u"Problem with number of athletes page."_s);
}

void frmRptEntries::cmdOk_Click()
{
    // Events are processed during a run, so a second click or Ctrl+Enter can arrive before the
    // first run has ended.
    if (m_builder.running())
        return;
    // Much of this is pointers to members of the screen, so the builder works on the live options
    // and lists rather than on copies.
    EntriesReportInputs in;
    in.options = &m_options;
    const int team = m_team->currentIndex();
    // The team number is read from the third column of the combo's model, in the chosen row. With
    // no row chosen, teamNo keeps its initial value.
    if (team >= 0 && m_team->model())
        in.teamNo = m_team->model()->index(team, 2).data().toLongLong();
    in.divisionsEnabled = m_divisionsEnabled;
    in.divisionText = m_division->currentText();
    in.divisionList = &m_divisionList;
    in.sessionRow = m_sessionRow;
    in.sessionList = &m_sessionList;
    in.surcharges = m_surcharges.texts();
    // Without a callback the right is taken as given. The answer is kept in the inputs, so the run
    // and the refresh after it go by the same one.
    in.maySetUp = m_maySetUp ? m_maySetUp() : true;
    in.reloadMeetSettings = [this] { database::LoadMeetSettings(false, m_session); };
    FillReportRunInputs(in, m_session, m_printing, m_control, *this, pdfFile);
    in.htmlFolder = &m_htmlFolder;
    in.htmlChooser = htmlSaveDialog(this);
    if (!ReportDatabaseOpen(m_printing, m_session.prompt()))
        return;
    m_lastOutcome = m_builder.cmdOk_Click(in);
    // A run may have chosen options for the layout: the controls show what it used; the
    // surcharge boxes what the meet now holds.
    showOptions();
    // After a refused run, or without the right to change the set-up, the boxes keep what the user
    // typed.
    if (in.maySetUp) {
        const common::SystemFormats& formats = m_session.services().formats();
        if (m_lastOutcome != EntriesReportOutcome::Refused) {
            m_surcharges.showMeetAmounts(m_session.MeetSettings(), formats);
        }
    }
}

void frmRptEntries::cmdCancel_Click()
{
    QString error;
    // Written again at every close: a disk that refuses it (full, read-only) is not said again at
    // each, as no file written again later is; any other failure is.
    if (!m_options.save(EntriesReportOptions::preferencesPath(), m_session.services().formats(), &error)
        && !errors::saysRefusedWrite(error))
        m_session.prompt().error(u"The entries report options could not be saved: "_s + error);
    // Makes the next opening fill the team list anew. m_loaded stays set, so the options are not
    // read from the file again.
    m_firstActivation = true;
    hide();
}

// The result of Form_Activate() is not needed, since it hides the screen itself when there are no
// athletes.
void frmRptEntries::mnuPreferences_Click()
{
    if (m_openPreferences)
        m_openPreferences();
    else
        m_session.prompt().message(u"Report Preferences. "_s + common::NotCompletedMessage());
    // Back from the preferences the screen is active again.
    Form_Activate();
}

void frmRptEntries::EnterKeyAction()
{
    // The preference is asked at each press, so a change takes effect at once. With no callback
    // set, Enter starts the report.
    if (m_enterAsTab && m_enterAsTab())
        focusNextChild();
    else
        cmdOk_Click();
}

void frmRptEntries::showBusy(const QString& caption)
{
    m_bar.showBusy(caption);
}

void frmRptEntries::processEvents()
{
    // Lets the window repaint and take clicks during a run, which is why cmdOk_Click() has to
    // guard against being entered again.
    QCoreApplication::processEvents();
}

bool frmRptEntries::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    const int surcharge = m_surcharges.indexOf(edit);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Comes before the plain Enter handling, so Ctrl+Enter starts the report from any control
        // watched here.
        if (TakeCtrlEnter(key, [this] { cmdOk_Click(); }))
            return true;
        if (isEnter(key) && key->modifiers() == Qt::NoModifier) {
            // The surcharge boxes alone follow the Enter-as-Tab preference; the age boxes and
            // three of the option groups below do not.
            if (surcharge >= 0) {
                EnterKeyAction();
                return true;
            }
            // Enter moves on from these, whatever the Enter-as-Tab preference.
            const bool movesOn = edit == m_lowAge || edit == m_highAge
                                 || (qobject_cast<QRadioButton*>(watched)
                                     && (watched->objectName().startsWith(u"optSex"_s)
                                         || watched->objectName().startsWith(u"optSort"_s)
                                         || watched->objectName().startsWith(u"optSwimRel"_s)));
            if (movesOn) {
                focusNextChild();
                return true;
            }
        }
    } else if (event->type() == QEvent::FocusIn) {
        // The user moving to OK; the window coming back to the front is no such move.
        if (watched == m_bar.ok && !m_okHasFocus) {
            m_okHasFocus = true;
            cmdOk_GotFocus();
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Leaving a control, not the window: a message box taking the focus is no leaving.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool left = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        // When the warning box opens, OK loses the focus for a window reason and the flag stays
        // set. The FocusIn after the box closes then finds it set and does not warn again, which
        // would otherwise go on without end.
        if (watched == m_bar.ok && left)
            m_okHasFocus = false;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velmora::reports
