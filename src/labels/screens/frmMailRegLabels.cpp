#include "labels/screens/frmMailRegLabels.h"

#include "labels/screens/LabelScreenControls.h"

#include "common/TextHelpers.h"
#include "database/MeetSession.h"
#include "database/screens/Pickers.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Typing.h"
#include "platform/ui/screens/Hourglass.h"
#include "reports/ReportPrinting.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace velmora::labels {

using namespace Qt::StringLiterals;

namespace {

QLabel* heading(const QString& text, const QString& name)
{
    auto* l = new QLabel(text);
    l->setObjectName(name);
    l->setStyleSheet(u"font-weight: bold;"_s);
    return l;
}

} // namespace

frmMailRegLabels::frmMailRegLabels(database::MeetSession& session, reports::ReportPrintContext& printing, QWidget* parent)
    : LabelScreen(session, printing, parent)
{
    setObjectName(u"frmMailRegLabels"_s);
    setWindowTitle(u"Competitor / Mailing / Registration Labels "_s);
    buildUi();
    // The highest competitor number of the meet closes the range.
    m_range[1]->setText(u"1"_s);
    if (!m_session.MeetDatabase().selectFirst(u"SELECT Ath_no FROM Athlete"_s))
        return;
    const auto last = m_session.MeetDatabase().selectFirst(u"SELECT Comp_no FROM Athlete ORDER BY Comp_no DESC"_s);
    m_range[1]->setText(QString::number(last ? last->toLong(u"Comp_no"_s) : 0));
}

frmMailRegLabels::~frmMailRegLabels()
{
    for (QWidget* w : enterMovesOn())
        w->removeEventFilter(this);
    m_ok->removeEventFilter(this);
}

QList<QWidget*> frmMailRegLabels::enterMovesOn() const
{
    QList<QWidget*> widgets{m_lowAge, m_highAge, m_range[0], m_range[1], m_copies, m_team, m_division};
    for (QCheckBox* c : m_checks)
        widgets << c;
    for (QButtonGroup* g : {m_kind, m_sex, m_firstSort, m_secondSort})
        for (QAbstractButton* b : g->buttons())
            widgets << b;
    return widgets;
}

void frmMailRegLabels::buildUi()
{
    auto* outer = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    QAction* close = bar->addAction(u"&Close"_s);
    close->setObjectName(u"mnuClose"_s);
    connect(close, &QAction::triggered, this, &frmMailRegLabels::cmdClose_Click);
    QAction* preferences = bar->addAction(u"&Preferences"_s);
    preferences->setObjectName(u"mnuPreferences"_s);
    connect(preferences, &QAction::triggered, this, [this] {
        openPreferences();
        Form_Activate();
    });
    outer->setMenuBar(bar);

    const auto check = [this](int index, const QString& caption, bool on) {
        auto* c = new QCheckBox(caption);
        c->setObjectName(u"chkLabel"_s + QString::number(index));
        c->setChecked(on);
        m_checks[std::size_t(index)] = c;
        return c;
    };

    // Label kinds and their options.
    auto* selection = new QGroupBox(u"Label Selection"_s);
    selection->setObjectName(u"fraLabelSelection"_s);
    auto* selectionLayout = new QHBoxLayout(selection);
    auto* left = new QVBoxLayout;
    m_kind = new QButtonGroup(this);
    m_kind->setObjectName(u"optAthReport"_s);
    addLabelOption(m_kind, left, m_kind->objectName(), u"Competitor Labels"_s, CompetitorLabels)->setChecked(true);
    auto* compOptions = new QGridLayout;
    compOptions->setContentsMargins(ui::twipsToPixels(300), 0, 0, 0);
    compOptions->addWidget(check(IncludeNoCompetitorNo, u"Include athletes with no competitor #"_s, true), 0, 0, 1, 4);
    auto* copiesLabel = new QLabel(u"Number of copies of Comp# labels :"_s);
    copiesLabel->setObjectName(u"lblCopies"_s);
    m_copies = labelNumberBox(u"txtNumberCompLabels"_s, u"1"_s, u"0-9"_s, 6, 900);
    compOptions->addWidget(copiesLabel, 1, 0, 1, 3);
    compOptions->addWidget(m_copies, 1, 3);
    auto* rangeLabel = new QLabel(u"Comp# range :"_s);
    rangeLabel->setObjectName(u"lblCompRange"_s);
    m_range[0] = labelNumberBox(u"TxtCompNoRange0"_s, u"0"_s, u"0-9"_s, 9, 900);
    m_range[1] = labelNumberBox(u"TxtCompNoRange1"_s, u"1"_s, u"0-9"_s, 9, 900);
    auto* rangeTo = new QLabel(u"to"_s);
    rangeTo->setObjectName(u"lblCompTo"_s);
    compOptions->addWidget(rangeLabel, 2, 0);
    compOptions->addWidget(m_range[0], 2, 1);
    compOptions->addWidget(rangeTo, 2, 2);
    compOptions->addWidget(m_range[1], 2, 3);
    left->addLayout(compOptions);
    addLabelOption(m_kind, left, m_kind->objectName(), u"Team Mailing Labels"_s, TeamMailingLabels);
    addLabelOption(m_kind, left, m_kind->objectName(), u"Athlete Mailing Labels"_s, AthleteMailingLabels);
    left->addWidget(check(IncludeNoAddress, u"Include teams / athletes with no address"_s, true));
    left->addStretch();
    selectionLayout->addLayout(left);
    auto* right = new QVBoxLayout;
    right->addWidget(heading(u"Registration Labels"_s, u"lblRegistration"_s));
    auto* registration = new QHBoxLayout;
    addLabelOption(m_kind, registration, m_kind->objectName(), u"Athlete"_s, AthleteRegistration);
    addLabelOption(m_kind, registration, m_kind->objectName(), u"Relay"_s, RelayRegistration);
    addLabelOption(m_kind, registration, m_kind->objectName(), u"Team"_s, TeamRegistration);
    right->addLayout(registration);
    auto* regOptions = new QGridLayout;
    regOptions->addWidget(check(IncludeScratches, u"Include Scratches"_s, false), 0, 0);
    regOptions->addWidget(check(IncludeEventNo, u"Include Event #"_s, false), 0, 1);
    regOptions->addWidget(check(IncludeAlternates, u"Include Alternates"_s, false), 1, 0);
    regOptions->addWidget(check(IncludeHeatLane, u"Include Heat/Lane"_s, false), 1, 1);
    regOptions->addWidget(check(IncludeNoEntries, u"Include Athletes with no entries"_s, false), 2, 0, 1, 2);
    regOptions->addWidget(check(IncludeCoaches, u"Include Registration Labels for coaches (1x only)"_s, false), 3, 0, 1, 2);
    right->addLayout(regOptions);
    right->addStretch();
    selectionLayout->addLayout(right);
    outer->addWidget(selection);
    connect(m_kind, &QButtonGroup::idClicked, this, [this] { colourKinds(); });

    // Stocks beside the two sorts.
    auto* middle = new QHBoxLayout;
    auto* size = new QGroupBox(u"Label Size"_s);
    size->setObjectName(u"fraLabelSize"_s);
    auto* sizeLayout = new QHBoxLayout(size);
    m_stock = new QButtonGroup(this);
    m_stock->setObjectName(u"optLabelType"_s);
    auto* laser = new QVBoxLayout;
    laser->addWidget(heading(u"Laser"_s, u"lblLaser"_s));
    addLabelOption(m_stock, laser, m_stock->objectName(), u"5160 - 1 x 2 5/8"_s, 0)->setChecked(true);
    addLabelOption(m_stock, laser, m_stock->objectName(), u"5161 - 1 x 4"_s, 1);
    addLabelOption(m_stock, laser, m_stock->objectName(), u"5162 - 1 1/3 x 4"_s, 2);
    addLabelOption(m_stock, laser, m_stock->objectName(), u"5163 - 2 x 4"_s, 3);
    addLabelOption(m_stock, laser, m_stock->objectName(), u"5164 - 3 1/3 x 4"_s, 4);
    laser->addStretch();
    sizeLayout->addLayout(laser);
    auto* other = new QVBoxLayout;
    other->addWidget(heading(u"Dot Matrix"_s, u"lblDotMatrix"_s));
    addLabelOption(m_stock, other, m_stock->objectName(), u"1 x 15/16 (1 col)"_s, 7);
    other->addWidget(heading(u"Laser"_s, u"lblLaserA4"_s));
    addLabelOption(m_stock, other, m_stock->objectName(), u"A4 - UK (7162)"_s, 5);
    addLabelOption(m_stock, other, m_stock->objectName(), u"A4 - AUS (33/page)"_s, 6);
    other->addStretch();
    sizeLayout->addLayout(other);
    middle->addWidget(size);
    auto* first = new QGroupBox(u"1st Sort"_s);
    first->setObjectName(u"fraSort1"_s);
    auto* firstLayout = new QVBoxLayout(first);
    m_firstSort = new QButtonGroup(this);
    m_firstSort->setObjectName(u"optSort"_s);
    addLabelOption(m_firstSort, firstLayout, m_firstSort->objectName(), u"By Team"_s, SortByTeam)->setChecked(true);
    addLabelOption(m_firstSort, firstLayout, m_firstSort->objectName(), u"By Athlete"_s, SortByAthlete);
    addLabelOption(m_firstSort, firstLayout, m_firstSort->objectName(), u"By Competitor #"_s, SortByCompetitor);
    addLabelOption(m_firstSort, firstLayout, m_firstSort->objectName(), u"By Assoc/Team"_s, SortByAssocTeam);
    firstLayout->addStretch();
    middle->addWidget(first);
    auto* second = new QGroupBox(u"2nd Sort"_s);
    second->setObjectName(u"fraSort2"_s);
    auto* secondLayout = new QVBoxLayout(second);
    m_secondSort = new QButtonGroup(this);
    m_secondSort->setObjectName(u"optSort"_s);
    addLabelOption(m_secondSort, secondLayout, m_secondSort->objectName(), u"Alphabetical"_s, SortAlphabetical)->setChecked(true);
    addLabelOption(m_secondSort, secondLayout, m_secondSort->objectName(), u"Competitor #"_s, SortCompetitorNo);
    addLabelOption(m_secondSort, secondLayout, m_secondSort->objectName(), u"Postal Code"_s, SortPostalCode);
    secondLayout->addStretch();
    middle->addWidget(second);
    outer->addLayout(middle);

    // Team and division, gender, ages.
    auto* lower = new QHBoxLayout;
    m_teamPanel = new QGroupBox(u"Team"_s);
    m_teamPanel->setObjectName(u"fraTeam"_s);
    auto* teamLayout = new QGridLayout(m_teamPanel);
    m_team = new QComboBox;
    m_team->setObjectName(u"cboTeam"_s);
    m_team->setMinimumWidth(ui::twipsToPixels(3300));
    teamLayout->addWidget(m_team, 0, 0, 1, 2);
    m_divisionLabel = new QLabel(u"Division"_s);
    m_divisionLabel->setObjectName(u"lblDivision"_s);
    m_division = new QComboBox;
    m_division->setObjectName(u"cboDivision"_s);
    teamLayout->addWidget(m_divisionLabel, 1, 0);
    teamLayout->addWidget(m_division, 1, 1);
    lower->addWidget(m_teamPanel, 1);
    auto* gender = new QGroupBox(u"Gender"_s);
    gender->setObjectName(u"fraGender"_s);
    auto* genderLayout = new QVBoxLayout(gender);
    m_sex = new QButtonGroup(this);
    m_sex->setObjectName(u"optSex"_s);
    addLabelOption(m_sex, genderLayout, m_sex->objectName(), u"&Both"_s, 3)->setChecked(true);
    addLabelOption(m_sex, genderLayout, m_sex->objectName(), u"&Female"_s, 1);
    addLabelOption(m_sex, genderLayout, m_sex->objectName(), u"&Male"_s, 2);
    lower->addWidget(gender);
    lower->addWidget(labelAgeRange(m_lowAge, m_highAge, 900), 0, Qt::AlignTop);
    outer->addLayout(lower);

    auto* bottom = new QHBoxLayout;
    m_status = new QLabel;
    m_status->setObjectName(u"vsBottBott"_s);
    bottom->addWidget(m_status, 1);
    m_ok = new QPushButton(u"&OK"_s);
    m_ok->setObjectName(u"cmdOk"_s);
    m_ok->setAutoDefault(false);
    m_close = new QPushButton(u"&Close"_s);
    m_close->setObjectName(u"cmdCancel"_s);
    m_close->setAutoDefault(false);
    for (QPushButton* b : {m_ok, m_close}) {
        b->setMinimumWidth(ui::twipsToPixels(1200));
        bottom->addWidget(b);
    }
    outer->addLayout(bottom);
    connect(m_ok, &QPushButton::clicked, this, &frmMailRegLabels::cmdOk_Click);
    connect(m_close, &QPushButton::clicked, this, &frmMailRegLabels::cmdClose_Click);

    for (QWidget* w : enterMovesOn()) {
        w->installEventFilter(this);
        if (qobject_cast<QLineEdit*>(w))
            m_typing->addField(w);
    }
    m_ok->installEventFilter(this);
    colourKinds();
}

void frmMailRegLabels::Form_Activate()
{
    const common::MeetSettingsRecord& s = m_session.MeetSettings();
    m_teamPanel->setTitle(s.TeamWord.isEmpty() ? u"Team"_s : s.TeamWord);
    m_checks[IncludeScratches]->setText(s.use_declarationmethod ? u"Include Undeclared"_s : u"Include Scratches"_s);
    if (!FirstActivation) {
        database::FillTeamCombo(this, m_session);
        m_team->setCurrentIndex(0);
        FirstActivation = true;
    }
    DivisionEnabled = s.Meet_meettype == 3 || (s.Meet_meettype == 2 && s.linkteams_todivisions);
    m_division->setEnabled(DivisionEnabled);
    m_divisionLabel->setStyleSheet(DivisionEnabled ? u"color: rgb(0, 0, 255);"_s : u"color: rgb(128, 128, 128);"_s);
    m_firstSort->button(SortByAssocTeam)->setEnabled(s.Meet_meettype == 2 && s.usedivision_birthdateranges);
    if (DivisionEnabled) {
        DivisionList = common::GridArray(1, 1, 0, 2);
        DivisionList.set(1, 0, u"--"_s);
        DivisionList.set(1, 1, u"0"_s);
        DivisionList.set(1, 2, u"All Divisions"_s);
        for (const db::Row& d : m_session.MeetDatabase().select(u"SELECT * FROM Divisions ORDER BY upper(Div_name)"_s)) {
            if (d.text(u"Div_abbr"_s).trimmed().isEmpty())
                continue;
            const int r = DivisionList.lastRow() + 1;
            DivisionList.redimPreserve(r);
            DivisionList.set(r, 0, d.text(u"Div_abbr"_s));
            DivisionList.set(r, 1, d.text(u"Div_no"_s));
            DivisionList.set(r, 2, d.text(u"Div_name"_s));
        }
        database::FillDivisionCombo(this, DivisionList);
        m_division->setCurrentIndex(-1);
    } else {
        DivisionList = common::GridArray();
    }
    colourKinds();
    m_ok->setFocus(Qt::OtherFocusReason);
}

void frmMailRegLabels::colourKinds()
{
    for (QAbstractButton* b : m_kind->buttons())
        b->setStyleSheet(b->isChecked() ? u"color: rgb(255, 0, 0);"_s : u"color: rgb(0, 0, 0);"_s);
}

bool frmMailRegLabels::ageRangeOk()
{
    const double low = common::LeadingNumber(m_lowAge->text().trimmed());
    const double high = common::LeadingNumber(m_highAge->text().trimmed());
    if (low > high && high != 0) {
        m_session.prompt().message(u"Age group High age cannot be lower than Low age !"_s);
        m_typing->returnTo(m_lowAge);
        return false;
    }
    return true;
}

MailLabelChoices frmMailRegLabels::choices() const
{
    MailLabelChoices o;
    o.kind = std::max(0, m_kind->checkedId());
    o.stock = std::max(0, m_stock->checkedId());
    o.firstSort = m_firstSort->checkedId() < 0 ? SortByTeam : m_firstSort->checkedId();
    o.secondSort = m_secondSort->checkedId() < 0 ? SortAlphabetical : m_secondSort->checkedId();
    o.sex = m_sex->checkedId() < 0 ? 3 : m_sex->checkedId();
    o.lowAge = m_lowAge->text();
    o.highAge = m_highAge->text();
    for (std::size_t i = 0; i < m_checks.size(); ++i)
        o.checks[i] = m_checks[i]->isChecked();
    o.compLow = m_range[0]->text();
    o.compHigh = m_range[1]->text();
    o.copies = m_copies->text();
    const int team = m_team->currentIndex();
    if (team > 0 && m_team->model())
        o.teamNo = m_team->model()->index(team, 2).data().toLongLong();
    if (DivisionEnabled)
        o.divisionNo = DivisionNumberOf(DivisionList, m_division->currentIndex() >= 0 ? m_division->currentText() : QString());
    return o;
}

void frmMailRegLabels::cmdOk_Click()
{
    if (m_running)
        return;
    const reports::RunInProgress running(m_running);
    MailLabelContext context{m_session, m_printing, m_control, pdfFile, [this](bool creating) {
                                 m_status->setText(creating ? u"Creating Report...Please wait..."_s : QString());
                                 m_ok->setEnabled(!creating);
                                 m_close->setEnabled(!creating);
                                 QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                             }};
    const ui::Hourglass hourglass;
    m_lastOutcome = PrintMailRegLabels(context, choices());
}

void frmMailRegLabels::cmdClose_Click()
{
    FirstActivation = false;
    hide();
}

void frmMailRegLabels::keyReleaseEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::ControlModifier) {
        cmdOk_Click();
        return;
    }
    LabelScreen::keyReleaseEvent(event);
}

bool frmMailRegLabels::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier
            && watched != m_ok) {
            focusNextChild();
            return true;
        }
    } else if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Not when the focus comes back from a message box.
        if (watched == m_ok && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            ageRangeOk();
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velmora::labels
