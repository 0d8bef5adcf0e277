/*
 * Builds the Athlete Reports dialog and keeps its choices in m_options, which the report builder
 * reads. Clicks and typed ages are written to m_options as they happen, while team, division and
 * region are read from their lists at OK. showForm loads the defaults once, then runs
 * Form_Activate for what depends on the meet, and opens the dialog if that set m_activated.
 * Because loading happens once, choices last from one showing of the same form to the next.
 */
#include "reports/screens/frmRptAth.h"

#include "common/Names.h"
#include "database/MeetSession.h"
#include "database/screens/Pickers.h"
#include "database/session/DivisionCache.h"
#include "platform/errors/Error.h"
#include "platform/ui/screens/Hourglass.h"
#include "reports/screens/ReportScreenParts.h"
#include "platform/ui/screens/Typing.h"
#include "platform/errors/WriteRefusal.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QVBoxLayout>

namespace velmora::reports {

using namespace Qt::StringLiterals;
namespace chk = AthleteCheck;

namespace {

int tw(int twips) { return ui::twipsToPixels(twips); }

// Indexed by the AthleteCheck numbers, so the order must follow them. The caption about athletes
// with no entries stands twice because the rosters and the four-column roster have separate boxes
// for it.
const char* const checkCaptions[chk::Count] = {
    "Include coaches", "Include athletes with no entries", "Include scratches in entry count",
    "Include alternates in entry count", "Sort by Team", "Include team address", "Separate page each team",
    "Include athletes with no entries", "Add ' to class year", "By Team", "By Postal Code", "Include competitor number",
    "Include competitor #", "Include birth date", "Sort by Division"};

} // namespace

frmRptAth::frmRptAth(database::MeetSession& session, ReportPrintContext& printing, QWidget* parent)
    : RosterReportDialog(parent), m_session(session), m_printing(printing)
{
    setObjectName(u"frmRptAth"_s);
    setWindowTitle(u"Athlete Reports"_s);
    // Comes before buildUi, which adds the two age boxes to it.
    m_typing = new ui::TypedForm(this, session.prompt());
    buildUi();
}

void frmRptAth::buildUi()
{
    buildFrame(u"mnuPreference"_s);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(tw(90));
    grid->setVerticalSpacing(tw(45));
    body()->addLayout(grid);

    const auto panel = [this](const QString& name, const QString& caption) {
        auto* box = new QGroupBox(caption, this);
        box->setObjectName(name);
        return box;
    };
    // One index ties the box together: it picks the caption, ends the object name, places the box
    // in m_checks and names the option that a click sets.
    const auto check = [this](int index, QWidget* parent, QLayout* layout) {
        auto* box = new QCheckBox(QString::fromUtf8(checkCaptions[index]), parent);
        box->setObjectName(u"chkRost"_s + QString::number(index));
        m_checks[size_t(index)] = box;
        layout->addWidget(box);
        enterMovesOn(box);
        // Setting one option may change another, so the team and division boxes are both set again
        // from m_options after a click. setChecked sends no clicked signal, so this does not call
        // itself, and Form_Load can fill the boxes in the same way.
        connect(box, &QCheckBox::clicked, this, [this, index](bool on) {
            m_options.setChecked(index, on);
            for (int other : {chk::ByTeam, chk::ByDivision})
                m_checks[size_t(other)]->setChecked(m_options.checked(other));
        });
        return box;
    };
    // An option group: buttons named `name` and their index from 1, kept in `target`.
    const auto options = [this](const QString& name, const QStringList& captions, QWidget* parent, QLayout* layout,
                                int* target) {
        // Buttons are numbered from 1, unlike the places in captions. With target at 2, the sort
        // group starts on its second button, optSort2.
        auto* group = new QButtonGroup(parent);
        for (int i = 0; i < captions.size(); ++i) {
            auto* button = new QRadioButton(captions.at(i), parent);
            button->setObjectName(name + QString::number(i + 1));
            group->addButton(button, i + 1);
            layout->addWidget(button);
            enterMovesOn(button);
        }
        // The target must already hold a number from 1 to the count of captions, as button() gives
        // null for others.
        group->button(*target)->setChecked(true);
        // The lambda keeps the pointer, so target has to live as long as the buttons. Here it
        // points into m_options, a member that Form_Load overwrites in place, which leaves the
        // address valid.
        connect(group, &QButtonGroup::idClicked, this, [target](int id) { *target = id; });
        return group;
    };

    // Athlete Rosters, with its layouts, counts, grouping and relays.
    auto* rosters = panel(u"pnlRost0"_s, QString());
    auto* rostersLayout = new QGridLayout(rosters);
    auto* athletes = new QRadioButton(u"Athlete Rosters"_s, rosters);
    rostersLayout->addWidget(athletes, 0, 0, 1, 2);
    // Returns the box with its layout, since the callers need the layout to fill it and the box to
    // place it in the grid.
    const auto frame = [rosters](const QString& name) {
        auto* box = new QGroupBox(rosters);
        box->setObjectName(name);
        auto* layout = new QVBoxLayout(box);
        layout->setSpacing(0);
        layout->setContentsMargins(tw(60), tw(30), tw(60), tw(30));
        return std::pair{box, layout};
    };
    auto [layouts, layoutsLayout] = frame(u"frame0"_s);
    options(u"optBasic"_s, {u"Basic"_s, u"2 Column"_s, u"Detailed"_s}, layouts, layoutsLayout, &m_options.layout);
    auto [counts, countsLayout] = frame(u"frame1"_s);
    for (int index : {chk::NoEntries, chk::Scratches, chk::Alternates, chk::CompetitorNumber})
        check(index, counts, countsLayout);
    auto [grouping, groupingLayout] = frame(u"frame3"_s);
    for (int index : {chk::ByTeam, chk::ByDivision, chk::SeparatePages, chk::TeamAddress, chk::Coaches, chk::BirthDate})
        check(index, grouping, groupingLayout);
    auto [relays, relaysLayout] = frame(u"frame2"_s);
    options(u"optSwimRel"_s, {u"Athletes Only"_s, u"Relays Only"_s, u"Athletes + Relays"_s, u"Relay Only Athletes"_s}, relays,
            relaysLayout, &m_options.relays);
    rostersLayout->addWidget(layouts, 1, 0);
    rostersLayout->addWidget(relays, 2, 0);
    rostersLayout->addWidget(counts, 1, 1);
    rostersLayout->addWidget(grouping, 2, 1);
    grid->addWidget(rosters, 0, 0, 2, 2);

    // The four-column roster and the address list.
    auto* four = panel(u"pnlRost1"_s, QString());
    auto* fourLayout = new QVBoxLayout(four);
    auto* fourColumns = new QRadioButton(u"4 Column Roster by Team"_s, four);
    fourLayout->addWidget(fourColumns);
    for (int index : {chk::FourColumnNoEntries, chk::ClassYearApostrophe, chk::FourColumnCompetitorNumber})
        check(index, four, fourLayout);
    fourLayout->addStretch();
    grid->addWidget(four, 0, 2);
    auto* address = panel(u"pnlRost2"_s, QString());
    auto* addressLayout = new QVBoxLayout(address);
    auto* addresses = new QRadioButton(u"Address List"_s, address);
    addressLayout->addWidget(addresses);
    for (int index : {chk::AddressByTeam, chk::AddressByPostalCode})
        check(index, address, addressLayout);
    addressLayout->addStretch();
    grid->addWidget(address, 1, 2);
    // The three report kinds sit in three panels, one group: one of them is chosen, and it is the
    // group's one stop of Tab.
    m_reports = {nullptr, athletes, fourColumns, addresses};
    auto* reports = new QButtonGroup(this);
    for (int report = 1; report <= 3; ++report) {
        QRadioButton* button = m_reports[size_t(report)];
        button->setObjectName(u"optAthReport"_s + QString::number(report));
        reports->addButton(button, report);
        enterMovesOn(button);
        connect(button, &QRadioButton::clicked, this, [this, report] { chooseReport(report); });
    }

    // Filters and order.
    auto* filters = new QHBoxLayout;
    auto* ages = panel(u"pnlRost3"_s, u"Age Range"_s);
    auto* agesLayout = new QHBoxLayout(ages);
    // Makes one age box; both ends of the range get the same limits.
    const auto ageBox = [this, ages](const QString& name) {
        auto* edit = new QLineEdit(ages);
        edit->setObjectName(name);
        // Digits only: an age fits its 16 bits.
        edit->setMaxLength(3);
        // The pattern also matches an empty text, so an age can be left blank. With three places
        // the largest entry is 999.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), edit));
        edit->setFixedWidth(tw(600));
        enterMovesOn(edit);
        return edit;
    };
    m_lowAge = ageBox(u"txtLowage"_s);
    m_highAge = ageBox(u"txtHighage"_s);
    m_typing->addField(m_lowAge);
    m_typing->addField(m_highAge);
    auto* to = new QLabel(u"to"_s, ages);
    to->setObjectName(u"lblTo"_s);
    agesLayout->addWidget(m_lowAge);
    agesLayout->addWidget(to);
    agesLayout->addWidget(m_highAge);
    // The ages stay text in m_options, updated at each change, so OK has no need to read the boxes
    // again.
    connect(m_lowAge, &QLineEdit::textChanged, this, [this](const QString& text) { m_options.lowAge = text; });
    connect(m_highAge, &QLineEdit::textChanged, this, [this](const QString& text) { m_options.highAge = text; });
    filters->addWidget(ages);
    auto* sexes = panel(u"pnlRost4"_s, u"Gender"_s);
    auto* sexLayout = new QVBoxLayout(sexes);
    sexLayout->setSpacing(0);
    options(u"optSex"_s, {u"&Female"_s, u"&Male"_s, u"&Both"_s}, sexes, sexLayout, &m_options.sex);
    filters->addWidget(sexes);
    m_teamPanel = panel(u"pnlRost5"_s, u"Team"_s);
    auto* teamLayout = new QGridLayout(m_teamPanel);
    m_team = new QComboBox(m_teamPanel);
    m_team->setObjectName(u"cboTeam"_s);
    m_team->setMinimumWidth(tw(2600));
    enterMovesOn(m_team);
    m_divisionLabel = new QLabel(u"Division"_s, m_teamPanel);
    m_divisionLabel->setObjectName(u"lblDivision"_s);
    m_division = new QComboBox(m_teamPanel);
    m_division->setObjectName(u"cboDivision"_s);
    enterMovesOn(m_division);
    auto* regionLabel = new QLabel(u"Region"_s, m_teamPanel);
    regionLabel->setObjectName(u"sivbLB1"_s);
    m_region = new QComboBox(m_teamPanel);
    m_region->setObjectName(u"cboRegion"_s);
    teamLayout->addWidget(m_team, 0, 0, 1, 2);
    teamLayout->addWidget(m_divisionLabel, 1, 0);
    teamLayout->addWidget(m_division, 1, 1);
    teamLayout->addWidget(regionLabel, 2, 0);
    teamLayout->addWidget(m_region, 2, 1);
    filters->addWidget(m_teamPanel, 1);
    auto* sorts = panel(u"pnlRost6"_s, u"Sort"_s);
    auto* sortLayout = new QVBoxLayout(sorts);
    sortLayout->setSpacing(0);
    // Alt+P is the Preferences menu's, so the competitor order has no letter of its own.
    options(u"optSort"_s, {u"&Alphabetical"_s, u"A&ge"_s, u"Comp #"_s}, sorts, sortLayout, &m_options.sort);
    filters->addWidget(sorts);
    body()->addLayout(filters);

    const QScreen* screen = QGuiApplication::primaryScreen();
    // The fixed rectangle stands in where no primary screen is reported, so the placing below has
    // sizes to work with.
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1366, 768);
    resize(std::max(sizeHint().width(), tw(9600)), std::max(tw(6795), sizeHint().height()));
    // Centres the form across the screen and leaves a quarter of the free height above it. On 1366
    // by 768 starting at 0, a form of 700 by 500 goes to x 333 and y 67.
    move(available.x() + (available.width() - width()) / 2, available.y() + (available.height() - height()) / 4);
}

// Puts the options back to their defaults and ticks both competitor number boxes, for the rosters
// and for the four-column roster, when the meet uses such numbers. The boxes are then set from the
// options, so the two agree at the start.
void frmRptAth::Form_Load()
{
    m_options = AthleteReportOptions();
    if (m_session.MeetSettings().use_compnumbers) {
        m_options.setChecked(chk::CompetitorNumber, true);
        m_options.setChecked(chk::FourColumnCompetitorNumber, true);
    }
    for (int index = 0; index < chk::Count; ++index)
        m_checks[size_t(index)]->setChecked(m_options.checked(index));
    m_loaded = true;
}

// An activation that found no athletes leaves m_activated false, and the dialog is not opened.
void frmRptAth::showForm()
{
    if (!m_loaded)
        Form_Load();
    Form_Activate();
    if (!m_activated)
        return;
    exec();
}

// Keeps the number for the report and lets showChosenReport bring the buttons into line. Clicks
// and Form_Activate both come through here.
void frmRptAth::chooseReport(int report)
{
    m_options.report = report;
    showChosenReport(m_reports, report);
}

// Brings captions, lists and the division controls into line with the meet as it is now, as its
// settings may have changed since the last showing.
void frmRptAth::Form_Activate()
{
    if (!m_loaded)
        Form_Load();
    // Cleared first, so that the early return below is seen by showForm as a refusal.
    m_activated = false;
    const common::MeetSettingsRecord& settings = m_session.MeetSettings();
    const ui::Hourglass hourglass;
    try {
        m_teamPanel->setTitle(settings.TeamWord);
        m_checks[chk::Scratches]->setText(settings.use_declarationmethod ? u"Include undeclared in entry count"_s
                                                                         : u"Include scratches in entry count"_s);
        // One row is enough to show that there are athletes; the number itself is not used.
        if (!m_session.MeetDatabase().selectFirst(u"SELECT Ath_no FROM Athlete"_s)) {
            m_session.prompt().message(u"No athletes in database !"_s);
            cmdCancel_Click();
            return;
        }
        database::FillTeamCombo(this, m_session);
        // Any one of the three settings is enough to make divisions available.
        m_divisionsEnabled = settings.Meet_meettype == 3 || settings.linkteams_todivisions || settings.usedivision_birthdateranges;
        m_division->setEnabled(m_divisionsEnabled);
        m_divisionLabel->setStyleSheet(m_divisionsEnabled ? u"color: rgb(0, 0, 255);"_s : u"color: rgb(128, 128, 128);"_s);
        m_checks[chk::ByDivision]->setEnabled(m_divisionsEnabled);
        // A disabled box cannot be unticked by the user, so a division sort left from an earlier
        // showing is removed from both the option and the box. Otherwise it would still go to the
        // report.
        if (!m_divisionsEnabled) {
            m_options.setChecked(chk::ByDivision, false);
            m_checks[chk::ByDivision]->setChecked(false);
        }
        m_checks[chk::SeparatePages]->setText(m_divisionsEnabled ? u"Separate page each team/division"_s
                                                                 : u"Separate page each team"_s);
        fillDivisionsAndRegions(m_session);
    } catch (const errors::Error& e) {
        // A failed read is reported, and activation goes on with the controls as far as they were
        // filled.
        m_session.prompt().error(u"Error: "_s + errors::failureOfCommand(u"Athlete Reports"_s, e));
    }
    // Shows the report kept in m_options again, so an earlier choice returns with the form.
    chooseReport(m_options.report);
    m_activated = true;
    focusOk();
}

// Compares the two texts as typed. A refused range brings its message and sends the user back to
// the lower age, whichever of the two is wrong.
void frmRptAth::cmdOk_GotFocus()
{
    if (AthleteAgeRangeOk(m_lowAge->text(), m_highAge->text()))
        return;
    m_session.prompt().message(AthleteAgeRangeMessage());
    m_typing->returnTo(m_lowAge);
}

void frmRptAth::cmdOk_Click()
{
    // A second OK while a report is being built is dropped.
    if (m_builder.running())
        return;
    AthleteReportInputs in;
    // The builder gets a pointer to the form's own options and not a copy; m_options is a member
    // and so outlasts this call.
    in.options = &m_options;
    readTeamDivisionRegion(in);
    FillReportRunInputs(in, m_session, m_printing, m_control, *this, pdfFile);
    // Without an open report database nothing is built, and m_lastOutcome keeps its earlier value.
    if (!ReportDatabaseOpen(m_printing, m_session.prompt()))
        return;
    m_lastOutcome = m_builder.cmdOk_Click(in);
}

} // namespace velmora::reports
