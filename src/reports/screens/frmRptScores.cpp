/*
 * Runs the dialog in which a user chooses events, age ranges and options and starts a scores
 * report. showForm prepares the screen through Form_Activate and then runs it modally; closing
 * merely hides it, so choices stay in the controls, and m_rebuild asks for a fresh event list at
 * the next showing. m_eventList is shared: BuildScoreEventList fills it, the tick grid shows it
 * and cmdCreateReport_Click lends it to the report builder. m_ageCriteria holds the ranges the
 * reports use, and m_storedAgeCriteria the ones last known to be in the meet database.
 */
#include "reports/screens/frmRptScores.h"

#include "common/EventList.h"
#include "common/Names.h"
#include "common/screens/ScreenHelpers.h"
#include "common/screens/TickGrid.h"
#include "database/MeetSession.h"
#include "platform/errors/Error.h"
#include "platform/ui/screens/ButtonAtWork.h"
#include "platform/ui/screens/Hourglass.h"
#include "reports/ScoreAgeCriteria.h"
#include "reports/ScoreEventList.h"
#include "reports/screens/ReportScreenParts.h"
#include "reports/screens/frmRptScoreCriteria.h"
#include "platform/ui/screens/Typing.h"
#include "platform/errors/WriteRefusal.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora::reports {

using namespace Qt::StringLiterals;
namespace col = common::EventListColumn;
namespace box = ScoreGenderBox;

namespace {

int tw(int twips) { return ui::twipsToPixels(twips); }

// Ids follow the caption order, and other methods look buttons up by constants such as
// ScoreReportType::Individual, so a caption moved or inserted would change what an id means.
// captions must not be empty, because button 0 is checked at the end; a group thus starts with a
// choice made.
QGroupBox* optionFrame(const QString& caption, const QString& name, QButtonGroup* group,
                       const std::vector<const char*>& captions, QWidget* parent)
{
    auto* frame = new QGroupBox(caption, parent);
    auto* layout = new QVBoxLayout(frame);
    layout->setSpacing(0);
    for (int index = 0; index < int(captions.size()); ++index) {
        auto* button = new QRadioButton(QString::fromLatin1(captions[size_t(index)]), frame);
        button->setObjectName(name + QString::number(index));
        group->addButton(button, index);
        layout->addWidget(button);
    }
    group->button(0)->setChecked(true);
    return frame;
}

QLineEdit* numberBox(const QString& name, int length, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(length);
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), box));
    box->setMaximumWidth(tw(700));
    return box;
}

} // namespace

frmRptScores::frmRptScores(database::MeetSession& session, ReportPrintContext& printing, QWidget* parent)
    : QDialog(parent), m_session(session), m_printing(printing)
{
    setObjectName(u"frmRptScores"_s);
    setWindowTitle(u"Scores"_s);
    const ui::Hourglass hourglass;
    m_eventList.redim(1, 1, 0, col::SortKey);
    m_ageCriteria = NewAgeCriteriaArray();
    buildUi();
}

frmRptScores::~frmRptScores() = default;

void frmRptScores::buildUi()
{
    auto* outer = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->setSpacing(tw(60));

    m_type = new QButtonGroup(this);
    left->addWidget(optionFrame(u"Report Type"_s, u"OptTeamIndiv"_s, m_type, {"&Team", "&Individual", "Team 2 col"}, this));
    m_grouping = new QButtonGroup(this);
    left->addWidget(
        optionFrame(u"Grouping"_s, u"optGrouping"_s, m_grouping, {"&Normal ", "By Re&gion", "By Di&vision"}, this));
    m_ages = new QButtonGroup(this);
    QGroupBox* ages = optionFrame(u"Athlete Criteria"_s, u"optAgeCriteria"_s, m_ages,
                                  {"N&o age criteria", "&Use athlete age", "&Event Age"}, this);
    auto* criteria = new QPushButton(u"Age Criteria"_s, ages);
    criteria->setObjectName(u"cmdAgeCriteria"_s);
    criteria->setAutoDefault(false);
    ages->layout()->addWidget(criteria);
    connect(criteria, &QPushButton::clicked, this, &frmRptScores::cmdAgeCriteria_Click);
    left->addWidget(ages);

    auto* genders = new QGroupBox(u"Gender Choices"_s, this);
    auto* genderLayout = new QVBoxLayout(genders);
    genderLayout->setSpacing(0);
    // Captions stand in the order of the ScoreGenderBox positions, which also index m_gender and
    // chkGender in options().
    const char* const genderCaptions[] = {"Male", "Female", "Combined", "Combined if both score", "Separate pages"};
    for (int index = 0; index < box::Count; ++index) {
        auto* check = new QCheckBox(QString::fromLatin1(genderCaptions[index]), genders);
        check->setObjectName(u"chkGender"_s + QString::number(index));
        check->setChecked(index == box::Male || index == box::Female);
        genderLayout->addWidget(check);
        m_gender[size_t(index)] = check;
    }
    left->addWidget(genders);

    auto* filter = new QGroupBox(u"Event Age Filter"_s, this);
    auto* filterLayout = new QHBoxLayout(filter);
    m_lowAge = numberBox(u"txtLowage"_s, 3, filter);
    m_highAge = numberBox(u"txtHighage"_s, 3, filter);
    filterLayout->addWidget(m_lowAge);
    filterLayout->addWidget(new QLabel(u"to"_s, filter));
    filterLayout->addWidget(m_highAge);
    filterLayout->addStretch();
    left->addWidget(filter);

    auto* top = new QHBoxLayout;
    auto* topLabel = new QLabel(u"Top How Many :"_s, this);
    topLabel->setObjectName(u"lblTopHowMany"_s);
    m_topHowMany = numberBox(u"txtTopHowMany"_s, 5, this);
    // The ages are checked as they are left (Enter moves on, as Tab does).
    m_typing = new ui::TypedForm(this, m_session.prompt());
    for (QLineEdit* age : {m_lowAge, m_highAge})
        m_typing->addField(age, [this, age] { return ageBoxLeft(age); });
    m_typing->addField(m_topHowMany);
    top->addWidget(topLabel);
    top->addWidget(m_topHowMany);
    top->addStretch();
    left->addLayout(top);
    for (QLineEdit* box : {m_lowAge, m_highAge, m_topHowMany})
        box->installEventFilter(this);
    left->addStretch();

    // Adds each button as it is made, so the order of the calls below is the order on screen. With
    // autoDefault off, none of them becomes the button that Enter presses.
    const auto button = [&](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        b->setMinimumHeight(tw(450));
        left->addWidget(b);
        return b;
    };
    connect(button(u"cmdSelectAll"_s, u"Select &All"_s), &QPushButton::clicked, this, &frmRptScores::cmdSelectAll_Click);
    connect(button(u"cmdDeSelectAll"_s, u"&De-Select All"_s), &QPushButton::clicked, this,
            &frmRptScores::cmdDeSelectAll_Click);
    m_createReport = button(u"cmdCreateReport"_s, u"Create &Report"_s);
    connect(m_createReport, &QPushButton::clicked, this, &frmRptScores::cmdCreateReport_Click);
    connect(button(u"cmdClose"_s, u"&Close"_s), &QPushButton::clicked, this, &frmRptScores::cmdClose_Click);
    outer->addLayout(left);

    auto* right = new QVBoxLayout;
    auto* caption = new QLabel(u"EVENT LIST "_s, this);
    caption->setObjectName(u"lblEventList"_s);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    caption->setStyleSheet(u"color: rgb(0, 0, 255);"_s);
    caption->setAlignment(Qt::AlignHCenter);
    right->addWidget(caption);
    m_grid = new common::TickGrid(m_eventList, this);
    m_grid->setObjectName(u"TDBGridEvt"_s);
    m_grid->setCurrentColumnAfterClick(col::Heats);
    right->addWidget(m_grid, 1);
    outer->addLayout(right, 1);
    BindScoreEventGrid();

    // The screen's height less 25 twips, 9600 twips on a tall screen; placed 0.3 across, 0.5 down.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1366, 768);
    int height = available.height() - tw(25);
    // Worked in twips: a usable height of 9025 gives 9000, 10025 gives 10000 and stays, and 12000
    // gives 11975, which is over the limit and becomes 9600. The size hint still wins if the
    // controls need more room.
    if (height > tw(10000))
        height = tw(9600);
    resize(std::max(tw(9000), sizeHint().width()), std::max(height, sizeHint().height()));
    common::PositionForm(this, 0.3, 0.5);
}

void frmRptScores::BindScoreEventGrid()
{
    m_grid->setColumns({{col::Tick, u" "_s, 500, Qt::AlignHCenter, true},
                        {col::ShownNumber, u"Evt #"_s, 650, Qt::AlignHCenter},
                        {col::StatusWord, u"Status"_s, 1000, Qt::AlignHCenter},
                        {col::Title, u"Event Name"_s, 3250, Qt::AlignLeft, false, true}});
    m_grid->rebind();
}

void frmRptScores::BuildScoreEventList()
{
    try {
        // Ends with the try block, so the wait is over before an error message is shown.
        const ui::Hourglass hourglass;
        // The reports:: prefix is needed: inside the class the plain name finds this method, which
        // takes no arguments.
        reports::BuildScoreEventList(m_session.MeetDatabase(), m_session.services(), m_lowAge->text(), m_highAge->text(),
                                     m_eventList);
    } catch (const errors::Error& e) {
        // An error leaves an empty list, not part of one or events that do not match the ages in
        // the boxes. The grid shares this array, so it is bound again on both paths.
        m_eventList = common::GridArray();
        m_session.prompt().error(u"Error: "_s + errors::failureOfCommand(u"Scores"_s, e));
    }
    m_grid->rebind();
}

void frmRptScores::showForm()
{
    Form_Activate();
    exec();
}

void frmRptScores::Form_Activate()
{
    if (m_skipActivation) {
        m_skipActivation = false;
        return;
    }
    if (m_rebuild) {
        BuildScoreEventList();
        BindScoreEventGrid();
        m_rebuild = false;
    }
    try {
        int leftOut = 0;
        // If loading throws, m_ageCriteria and m_storedAgeCriteria keep their earlier values,
        // because the assignment is not reached. After a load both are equal, so StoreAgeCriteria
        // later gets the ranges as they were read.
        m_ageCriteria = LoadAgeCriteria(m_session.MeetDatabase(), &leftOut);
        m_storedAgeCriteria = m_ageCriteria;
        if (leftOut > 0)
            m_session.prompt().message(AgeCriteriaLeftOutText(leftOut));
    } catch (const errors::Error& e) {
        m_session.prompt().error(u"Error: "_s + errors::failureOfCommand(u"Scores"_s, e));
    }
    setWindowTitle(u"Scores"_s);
    // The screen is shown more than once, so the choices that a meet setting can switch off are
    // first switched on, and the tests below then take away. Without this, a restriction would
    // outlive the settings that caused it.
    for (QAbstractButton* b : {m_type->button(ScoreReportType::Individual), m_grouping->button(ScoreGrouping::ByRegion),
                               m_grouping->button(ScoreGrouping::ByDivision)})
        b->setEnabled(true);
    m_gender[box::CombinedIfBoth]->setEnabled(true);
    m_gender[box::SeparatePages]->setEnabled(true);
    const auto& settings = m_session.MeetSettings();
    QAbstractButton* byDivision = m_grouping->button(ScoreGrouping::ByDivision);
    // Meet types 2, 3 and 4 offer divisions; type 1 or 5 turns the choice off.
    if (settings.Meet_meettype >= 2 && settings.Meet_meettype <= 4)
        byDivision->setText(u"By Division"_s);
    else
        byDivision->setEnabled(false);
    // Comes after the meet type test so that it has the last word: with type 2 and style 3, By
    // Division passes the first test and is then switched off here.
    if (settings.meet_meetstyle == 3) {
        setWindowTitle(u"Scores - Double Dual Meets"_s);
        for (QAbstractButton* b : {m_type->button(ScoreReportType::Individual),
                                   m_grouping->button(ScoreGrouping::ByRegion), byDivision})
            b->setEnabled(false);
        m_gender[box::CombinedIfBoth]->setEnabled(false);
        m_gender[box::SeparatePages]->setEnabled(false);
    }
    // A disabled button can still be checked, and options() would report it. This must follow both
    // tests above, which decide whether By Division is on.
    if (!byDivision->isEnabled() && byDivision->isChecked())
        m_grouping->button(ScoreGrouping::Normal)->setChecked(true);
    for (int index = 1; index <= 2; ++index)
        m_ages->button(index)->setEnabled(true);
}

// Ids pass unchanged into the options. checkedId() is -1 when nothing is checked, and max() turns
// that into 0, the first choice of the frame. The top count goes along as text.
ScoreReportOptions frmRptScores::options() const
{
    ScoreReportOptions o;
    o.OptTeamIndiv = std::max(0, m_type->checkedId());
    o.optGrouping = std::max(0, m_grouping->checkedId());
    o.optAgeCriteria = std::max(0, m_ages->checkedId());
    for (int index = 0; index < box::Count; ++index)
        o.chkGender[size_t(index)] = m_gender[size_t(index)]->isChecked();
    o.txtTopHowMany = m_topHowMany->text();
    return o;
}

void frmRptScores::cmdSelectAll_Click() { m_grid->tickAll(); }

void frmRptScores::cmdDeSelectAll_Click() { m_grid->untickAll(); }

void frmRptScores::cmdAgeCriteria_Click()
{
    if (m_ages->checkedId() != ScoreAgeCriteria::AthleteAge) {
        m_session.prompt().message(u"Age criteria not being used...select 'Use Athlete Age' first."_s);
        return;
    }
    // Made at the first use and kept; this dialog is its parent and deletes it. Later uses get the
    // present ranges through setMultiArray, so cancelled edits do not return.
    if (!m_criteria)
        m_criteria = new frmRptScoreCriteria(m_session.prompt(), this);
    // The dialog edits a copy: ranges changed and then cancelled never reach a report.
    m_criteria->setMultiArray(m_ageCriteria);
    m_criteria->showDialog();
    if (!m_criteria->Accept())
        return;
    // StoreAgeCriteria works on this copy, so the catch block can still take the ranges as entered
    // from the dialog.
    common::GridArray accepted = m_criteria->NewMultiArray();
    QList<common::StoredElsewhere> refused;
    try {
        StoreAgeCriteria(m_session.MeetDatabase(), accepted, &m_storedAgeCriteria, &refused);
        // Stored, or another computer's ranges kept: the reports use what the meet holds.
        m_ageCriteria = accepted;
        m_storedAgeCriteria = accepted;
    } catch (const errors::Error& e) {
        // The ranges as entered serve the reports until a later activation loads the stored ones.
        // m_storedAgeCriteria stays as it was, since the store did not complete.
        m_ageCriteria = m_criteria->NewMultiArray();
        m_session.prompt().error(u"Error: "_s + errors::failureOfCommand(u"Scores"_s, e));
    }
    if (!refused.isEmpty())
        m_session.prompt().message(common::StoredElsewhereText(refused, QString()));
}

void frmRptScores::cmdCreateReport_Click()
{
    if (!ReportDatabaseOpen(m_printing, m_session.prompt()))
        return;
    // Carries pointers to members and to the session's cache, not copies, so ticks and age ranges
    // are read as they stand when the builder runs.
    ScoreReportInputs in;
    in.options = options();
    in.eventList = &m_eventList;
    in.ageCriteria = &m_ageCriteria;
    in.eventAges = &m_eventAges;
    in.regionCache = &m_session.RegionCache();
    FillReportRunInputs(in, m_session, m_printing, m_control, *this, pdfFile);
    const ScoreReportOutcome outcome = m_builder.cmdCreateReport_Click(in);
    if (outcome == ScoreReportOutcome::Ignored)
        return;
    m_lastOutcome = outcome;
    if (outcome == ScoreReportOutcome::Refused)
        QApplication::beep();
}

void frmRptScores::showBusy(bool busy)
{
    if (busy)
        ui::showAtWork(*m_createReport, u"Creating Report Please Wait..."_s);
    else
        ui::showDone(*m_createReport);
}

void frmRptScores::processEvents() { QCoreApplication::processEvents(); }

void frmRptScores::cmdClose_Click()
{
    m_rebuild = true;
    // hide() ends the event loop that exec() started, so showForm returns although the dialog was
    // neither accepted nor rejected.
    hide();
}

void frmRptScores::reject() { cmdClose_Click(); }

void frmRptScores::closeEvent(QCloseEvent* event)
{
    // The close box closes as Close does; the screen stays loaded.
    event->ignore();
    cmdClose_Click();
}

void frmRptScores::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_C && event->modifiers() == Qt::AltModifier) {
        cmdClose_Click();
        return;
    }
    // Escape is taken and dropped. Passed on, QDialog would call reject(), which closes this
    // screen.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    // A key that the focused control left unused arrives here, so page keys can move the grid from
    // elsewhere on the screen; keys the grid does not take go on to QDialog.
    if (m_grid->moveByPageKey(event->key()))
        return;
    QDialog::keyPressEvent(event);
}

// False means refused, and the event list then stays as it is. An accepted age rebuilds the list
// from both boxes, even if the text has not changed.
bool frmRptScores::ageBoxLeft(QLineEdit* box)
{
    const QString message = box == m_lowAge ? u"Low age limited to 0 - 109"_s : u"high age limited to 0 - 109"_s;
    if (!AgeBoxAccepted(box, message, m_session.prompt()))
        return false;
    BuildScoreEventList();
    return true;
}

bool frmRptScores::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Moving on makes the box lose the focus, and leaving an age box is what sets off its
            // check. True keeps Enter from going further, to the box or the dialog.
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velmora::reports
