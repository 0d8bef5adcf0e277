/*
 * Offers four team reports, namely rosters, contacts, addresses and the entry fee summary, and
 * passes the chosen one with its options to the report builder. buildUi wires most controls
 * straight into m_options, so cmdOk_Click has only the team, division, region and surcharges left
 * to read. showForm runs Form_Activate, which words the captions for the meet and refills the
 * lists, and opens the dialog only if that left m_activated set. Closing merely hides the dialog,
 * so its choices last until the next showing, but it also sets m_firstActivation, which makes that
 * showing look for teams again.
 */
#include "reports/screens/frmRptTeams.h"

#include "common/Names.h"
#include "database/MeetSession.h"
#include "database/screens/Pickers.h"
#include "database/session/DivisionCache.h"
#include "database/session/MeetSettings.h"
#include "platform/errors/Error.h"
#include "platform/ui/screens/Hourglass.h"
#include "reports/EntriesReport.h"
#include "reports/screens/ReportScreenParts.h"
#include "platform/ui/screens/Typing.h"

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

namespace {
int tw(int twips) { return ui::twipsToPixels(twips); }
}

frmRptTeams::frmRptTeams(database::MeetSession& session, ReportPrintContext& printing, QWidget* parent)
    : RosterReportDialog(parent), m_session(session), m_printing(printing)
{
    setObjectName(u"frmRptTeams"_s);
    setWindowTitle(u"Team Reports"_s);
    // Must exist before buildUi, which registers the surcharge and coaches boxes with it.
    m_typing = new ui::TypedForm(this, session.prompt());
    buildUi();
}

void frmRptTeams::buildUi()
{
    buildFrame(u"mnuPreferences"_s);
    auto* upper = new QGridLayout;
    upper->setHorizontalSpacing(tw(90));
    body()->addLayout(upper);
    const auto panel = [this](const QString& name) {
        auto* box = new QGroupBox(this);
        box->setObjectName(name);
        return box;
    };
    // The report kinds sit in panels of their own, one group: one of them is chosen, and it is the
    // group's one stop of Tab.
    auto* reports = new QButtonGroup(this);
    // Files each button under its report number, 1 to 4, both as its id in the group and as its
    // place in m_reports. These numbers go into m_options.report and are unrelated to the digits
    // in the panel names. The group is needed because Qt makes radio buttons exclusive by
    // themselves only within one parent, and these have four.
    const auto reportButton = [this, reports](int report, const QString& caption, QWidget* parent) {
        auto* button = new QRadioButton(caption, parent);
        button->setObjectName(u"optTeamReport"_s + QString::number(report));
        reports->addButton(button, report);
        m_reports[size_t(report)] = button;
        enterMovesOn(button);
        connect(button, &QRadioButton::clicked, this, [this, report] { chooseReport(report); });
        return button;
    };

    // Team rosters with their three layouts.
    auto* rosters = panel(u"pnlRost0"_s);
    auto* rostersLayout = new QVBoxLayout(rosters);
    rostersLayout->addWidget(reportButton(1, u"Team Rosters"_s, rosters));
    auto* layouts = new QGroupBox(rosters);
    layouts->setObjectName(u"fraOne"_s);
    auto* layoutsLayout = new QVBoxLayout(layouts);
    layoutsLayout->setSpacing(0);
    auto* layoutGroup = new QButtonGroup(layouts);
    const QStringList layoutCaptions{u"Basic"_s, u"2 Column"_s, u"Athlete / Entry Count"_s};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QRadioButton(layoutCaptions.at(i), layouts);
        button->setObjectName(u"optBasic"_s + QString::number(i + 1));
        // Layout ids run from 1, one above the caption's place in the list: "2 Column" is at 1 and
        // has id 2.
        layoutGroup->addButton(button, i + 1);
        layoutsLayout->addWidget(button);
        enterMovesOn(button);
    }
    // setChecked sends no idClicked, so this does not reach m_options.layout. The button checked
    // here has to agree with the value m_options starts with; the same holds for gender, sort and
    // the two check boxes set further down.
    layoutGroup->button(1)->setChecked(true);
    connect(layoutGroup, &QButtonGroup::idClicked, this, [this](int id) { m_options.layout = id; });
    rostersLayout->addWidget(layouts);
    upper->addWidget(rosters, 0, 0);

    // The entry fee summary with its team and surcharges.
    auto* fees = panel(u"pnlRost5"_s);
    auto* feesLayout = new QGridLayout(fees);
    feesLayout->addWidget(reportButton(4, u"&Entry Fee Summary"_s, fees), 0, 0, 1, 2);
    m_teamLabel = new QLabel(u"Team :"_s, fees);
    m_teamLabel->setObjectName(u"lblTeam"_s);
    m_team = new QComboBox(fees);
    m_team->setObjectName(u"cboTeam"_s);
    m_team->setMinimumWidth(tw(2600));
    feesLayout->addWidget(m_teamLabel, 1, 0);
    feesLayout->addWidget(m_team, 1, 1);
    for (int index = 0; index < 2; ++index) {
        auto* label = new QLabel(index == 0 ? u"Athlete Surcharge :"_s : u"Team Surcharge :"_s, fees);
        label->setObjectName(u"lblAthSurcharge"_s + QString::number(index));
        auto* edit = new QLineEdit(u"0.00"_s, fees);
        edit->setObjectName(u"txtSurCharge"_s + QString::number(index));
        edit->setMaxLength(7);
        // Limits which characters can be typed, not their order, and the box holds seven of them
        // at most, as in "1250.00".
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[ 0-9.,]*"_s), edit));
        edit->setFixedWidth(tw(900));
        edit->installEventFilter(this);
        // Enter in a text box may run the report, depending on EnterKeyAction, while on the radio
        // buttons and lists it is given to enterMovesOn.
        enterRuns(edit, [this] { EnterKeyAction(); });
        m_surcharges.boxes[size_t(index)] = edit;
        feesLayout->addWidget(label, index + 2, 0);
        feesLayout->addWidget(edit, index + 2, 1, Qt::AlignLeft);
    }
    upper->addWidget(fees, 0, 1, 2, 1);

    // Contacts with the number of coaches; addresses with phones and postal order.
    auto* contacts = panel(u"pnlRost1"_s);
    auto* contactsLayout = new QGridLayout(contacts);
    contactsLayout->addWidget(reportButton(2, u"Contacts &List"_s, contacts), 0, 0, 1, 2);
    auto* coachesLabel = new QLabel(u"Number of coaches to list (1-10) :"_s, contacts);
    coachesLabel->setObjectName(u"lblNumCoaches"_s);
    m_coaches = new QLineEdit(u"2"_s, contacts);
    m_coaches->setObjectName(u"txtNumCoaches"_s);
    m_coaches->setFixedWidth(tw(500));
    m_coaches->installEventFilter(this);
    enterRuns(m_coaches, [this] { EnterKeyAction(); });
    // Unlike the clicked signals, textChanged also follows setText from code. The "2" above was
    // put in before this connection, so it does not pass through here.
    connect(m_coaches, &QLineEdit::textChanged, this, [this](const QString& text) { m_options.coaches = text; });
    // Comes after the fee panel because the loop there fills m_surcharges.boxes.
    m_surcharges.checkAsLeft(*m_typing, m_session);
    m_typing->addField(m_coaches);
    contactsLayout->addWidget(coachesLabel, 1, 0);
    contactsLayout->addWidget(m_coaches, 1, 1);
    upper->addWidget(contacts, 1, 0);
    auto* addresses = panel(u"pnlRost2"_s);
    auto* addressLayout = new QVBoxLayout(addresses);
    addressLayout->addWidget(reportButton(3, u"&Address List"_s, addresses));
    for (const auto& [index, caption] : {std::pair{1, u"Include phone numbers"_s}, {2, u"By Postal Code"_s}}) {
        auto* box = new QCheckBox(caption, addresses);
        box->setObjectName(u"chkRost"_s + QString::number(index));
        addressLayout->addWidget(box);
        // The index picks which of the two options the click is written to: 1 the phone numbers, 2
        // the postal order.
        connect(box, &QCheckBox::clicked, this, [this, index](bool on) {
            (index == 1 ? m_options.phones : m_options.byPostalCode) = on;
        });
    }
    upper->addWidget(addresses, 0, 2, 2, 1);

    // Gender, sort, filters and counting options.
    auto* middle = new QWidget(this);
    middle->setObjectName(u"vsMiddle"_s);
    auto* middleLayout = new QHBoxLayout(middle);
    middleLayout->setContentsMargins(0, 0, 0, 0);
    auto* genders = new QGroupBox(u"Gender"_s, middle);
    genders->setObjectName(u"SSFrame1"_s);
    auto* gendersLayout = new QVBoxLayout(genders);
    gendersLayout->setSpacing(0);
    auto* genderGroup = new QButtonGroup(genders);
    const QStringList genderCaptions{u" &Both"_s, u" &Women Only"_s, u" &Men Only"_s};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QRadioButton(genderCaptions.at(i), genders);
        button->setObjectName(u"optGender"_s + QString::number(i));
        // Gender ids start at 0 for both, unlike the layout and sort ids, which start at 1.
        genderGroup->addButton(button, i);
        gendersLayout->addWidget(button);
    }
    genderGroup->button(0)->setChecked(true);
    connect(genderGroup, &QButtonGroup::idClicked, this, [this](int id) { m_options.gender = id; });
    middleLayout->addWidget(genders);
    auto* sorts = new QGroupBox(u"Sort"_s, middle);
    sorts->setObjectName(u"fraSort"_s);
    auto* sortsLayout = new QVBoxLayout(sorts);
    sortsLayout->setSpacing(0);
    auto* sortGroup = new QButtonGroup(sorts);
    for (int i = 1; i <= 3; ++i) {
        // Made without a caption: Form_Activate words it with the meet's own term for a team.
        auto* button = new QRadioButton(sorts);
        button->setObjectName(u"optSort"_s + QString::number(i));
        sortGroup->addButton(button, i);
        sortsLayout->addWidget(button);
        enterMovesOn(button);
        m_sorts[size_t(i)] = button;
    }
    sortGroup->button(1)->setChecked(true);
    connect(sortGroup, &QButtonGroup::idClicked, this, [this](int id) { m_options.sort = id; });
    middleLayout->addWidget(sorts);
    auto* filters = new QGridLayout;
    m_divisionLabel = new QLabel(u"Division"_s, middle);
    m_divisionLabel->setObjectName(u"lblDivision"_s);
    m_division = new QComboBox(middle);
    m_division->setObjectName(u"cboDivision"_s);
    enterMovesOn(m_division);
    auto* regionLabel = new QLabel(u"Region"_s, middle);
    regionLabel->setObjectName(u"lblRegion"_s);
    m_region = new QComboBox(middle);
    m_region->setObjectName(u"cboRegion"_s);
    enterMovesOn(m_region);
    for (QComboBox* combo : {m_division, m_region})
        combo->setMinimumWidth(tw(2400));
    m_includeScratches = new QCheckBox(u"Include Scratches :"_s, middle);
    m_includeScratches->setObjectName(u"chkInclScr"_s);
    // Right to left puts the box after its caption, which is why the caption ends in a colon.
    m_includeScratches->setLayoutDirection(Qt::RightToLeft);
    m_includeScratches->setChecked(true);
    connect(m_includeScratches, &QCheckBox::clicked, this, [this](bool on) { m_options.includeScratches = on; });
    auto* relayOnly = new QCheckBox(u"Include Relay Only Alternates :"_s, middle);
    relayOnly->setObjectName(u"chkInclRelOnlyAlt"_s);
    relayOnly->setLayoutDirection(Qt::RightToLeft);
    relayOnly->setChecked(true);
    connect(relayOnly, &QCheckBox::clicked, this, [this](bool on) { m_options.includeRelayOnlyAlternates = on; });
    filters->addWidget(m_divisionLabel, 0, 0);
    filters->addWidget(m_division, 0, 1);
    filters->addWidget(regionLabel, 1, 0);
    filters->addWidget(m_region, 1, 1);
    filters->addWidget(m_includeScratches, 2, 0, 1, 2, Qt::AlignLeft);
    filters->addWidget(relayOnly, 3, 0, 1, 2, Qt::AlignLeft);
    middleLayout->addLayout(filters, 1);
    body()->addWidget(middle);

    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen a size of 1366 by 768 is assumed, so the placing below still has
    // numbers to work with.
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1366, 768);
    resize(std::max(sizeHint().width(), tw(9000)), std::max(tw(6720), sizeHint().height()));
    move(available.x() + (available.width() - width()) / 2, available.y() + (available.height() - height()) / 4);
}

// Form_Activate may give up, as it does for a meet without teams. The dialog must not open then,
// since its cancel has already been carried out.
void frmRptTeams::showForm()
{
    Form_Activate();
    if (!m_activated)
        return;
    exec();
}

// Clicks and Form_Activate both come through here, so the stored number and what the form shows
// for it change together.
void frmRptTeams::chooseReport(int report)
{
    m_options.report = report;
    showChosenReport(m_reports, report);
}

void frmRptTeams::Form_Activate()
{
    // Cleared first, so that an early return below tells showForm not to open the dialog.
    m_activated = false;
    const common::MeetSettingsRecord& settings = m_session.MeetSettings();
    const common::SystemFormats& formats = m_session.services().formats();
    const ui::Hourglass hourglass;
    try {
        const QString& word = settings.TeamWord;
        // With "Club" as the team word the captions become "Club Rosters", "Club Reports", "Club
        // name", "Club abbrev" and "Club size".
        m_reports[1]->setText(word + u" Rosters"_s);
        setWindowTitle(word + u" Reports"_s);
        const QStringList sortWords{u" name"_s, u" abbrev"_s, u" size"_s};
        for (int i = 1; i <= 3; ++i)
            m_sorts[size_t(i)]->setText(word + sortWords.at(i - 1));
        m_teamLabel->setText(word);
        // Only the caption changes with the declaration method; the box and the option behind it
        // stay the same.
        m_includeScratches->setText(settings.use_declarationmethod ? u"Include Undeclared :"_s : u"Include Scratches :"_s);
        m_surcharges.showMeetAmounts(settings, formats);
        // Runs on the first showing and on the first after each cancel. An activation without a
        // cancel in between keeps the team list and the team chosen in it.
        if (m_firstActivation) {
            m_firstActivation = false;
            if (!m_session.MeetDatabase().selectFirst(u"SELECT Team_no FROM Team"_s)) {
                m_session.prompt().message(u"No teams in database !"_s);
                // Sets m_firstActivation again, so the next showing repeats the check and opens
                // once the meet has a team.
                cmdCancel_Click();
                return;
            }
            database::FillTeamCombo(this, m_session);
        }
        // Divisions can be chosen only in these two cases; otherwise the list is disabled and its
        // label turns grey.
        m_divisionsEnabled = settings.Meet_meettype == 3 || settings.linkteams_todivisions;
        m_division->setEnabled(m_divisionsEnabled);
        m_divisionLabel->setStyleSheet(m_divisionsEnabled ? u"color: rgb(128, 0, 0);"_s : u"color: rgb(128, 128, 128);"_s);
        fillDivisionsAndRegions(m_session);
    } catch (const errors::Error& e) {
        m_session.prompt().error(u"Error in Form Activate of Team Report: "_s + e.text());
    }
    // Stands outside the try block, so after an error the form still opens with the report chosen
    // last.
    chooseReport(m_options.report);
    m_activated = true;
    focusOk();
}

// Checks the number of coaches when the focus reaches the OK button, and sends the user back to
// the box with the reason if it is refused.
void frmRptTeams::cmdOk_GotFocus()
{
    if (TeamCoachesOk(m_coaches->text()))
        return;
    m_session.prompt().message(TeamCoachesMessage());
    m_typing->returnTo(m_coaches);
}

// Gathers the inputs and runs the builder, unless a run is already under way or the report
// database is not open. The options go in by pointer and the reload as a callback on this form, so
// both must stay valid until the builder returns.
void frmRptTeams::cmdOk_Click()
{
    if (m_builder.running())
        return;
    TeamReportInputs in;
    in.options = &m_options;
    readTeamDivisionRegion(in);
    in.surcharges = m_surcharges.texts();
    // With no callback set, setting up is allowed.
    in.maySetUp = m_maySetUp ? m_maySetUp() : true;
    in.reloadMeetSettings = [this] { database::LoadMeetSettings(false, m_session); };
    FillReportRunInputs(in, m_session, m_printing, m_control, *this, pdfFile);
    if (!ReportDatabaseOpen(m_printing, m_session.prompt()))
        return;
    m_lastOutcome = m_builder.cmdOk_Click(in);
}

// Hiding ends the exec() in showForm and keeps the controls and m_options for the next showing.
void frmRptTeams::cmdCancel_Click()
{
    m_firstActivation = true;
    hide();
}

// Enter moves to the next control only when m_enterAsTab is set and says so; otherwise it acts as
// a click on OK.
void frmRptTeams::EnterKeyAction()
{
    if (m_enterAsTab && m_enterAsTab())
        focusNextChild();
    else
        cmdOk_Click();
}

} // namespace velmora::reports
