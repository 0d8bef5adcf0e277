/*
 * Drives one screen that serves two kinds of label run: award labels when LabelType is "A", entry
 * cards and tag labels otherwise. buildUi makes the controls once, and applyKind shows, hides and
 * renames them at each activation. Session row, gender, rounds and ages filter the event list, and
 * a change to one of them refills it through LoadEventList. Creating labels gathers the controls
 * into a LabelChoices and hands it to the run with both lists. Close sets ReloadLists, so the next
 * activation fills sessions, events and teams again.
 */
#include "labels/screens/frmLabelAward.h"

#include "labels/screens/LabelScreenControls.h"

#include "common/EventList.h"
#include "common/SessionList.h"
#include "common/TextHelpers.h"
#include "common/screens/TickGrid.h"
#include "database/MeetSession.h"
#include "database/screens/Pickers.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/ButtonAtWork.h"
#include "platform/ui/screens/ChoosingList.h"
#include "platform/ui/screens/Typing.h"
#include "platform/ui/screens/Hourglass.h"
#include "reports/ReportPrinting.h"
#include "reports/ResultsEventList.h"
#include "reports/screens/ReportScreenKeys.h"
#include "reports/screens/ReportScreenPlacement.h"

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
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::labels {

using namespace Qt::StringLiterals;
namespace col = common::EventListColumn;

frmLabelAward::frmLabelAward(database::MeetSession& session, reports::ReportPrintContext& printing, QWidget* parent)
    : LabelScreen(session, printing, parent)
{
    setObjectName(u"frmLabelAward"_s);
    // The base constructor has already made m_typing, which buildUi needs to register the number
    // boxes.
    buildUi();
}

frmLabelAward::~frmLabelAward()
{
    // Qt deletes the child widgets in the base class destructor, after this class's own members
    // are gone. Taking the filters off here keeps late events of those widgets from reaching a
    // half-destroyed screen.
    for (QLineEdit* box : numberBoxes())
        box->removeEventFilter(this);
    m_sessionGrid->removeEventFilter(this);
}

QList<QLineEdit*> frmLabelAward::numberBoxes() const
{
    // This one list decides which boxes get the event filter, which are registered with the typing
    // form and which lose the filter in the destructor. It reads the members as they are, so call
    // it only once the boxes exist.
    return {m_places[0], m_places[1], m_places[2], m_places[3], m_lowAge, m_highAge, m_relayNames, m_blanks};
}

void frmLabelAward::buildUi()
{
    const QRect available = QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry() : QRect();
    // Settled before any control is made, because button heights, the session grid's height, the
    // busy caption and the final placement depend on it.
    SmallScreen = reports::compactReportScreen(available);
    auto* outer = new QHBoxLayout(this);

    auto* left = new QVBoxLayout;
    auto* closeX = new QPushButton(u"X"_s);
    closeX->setObjectName(u"cmdCloseX"_s);
    connect(closeX, &QPushButton::clicked, this, &frmLabelAward::cmdClose_Click);
    left->addWidget(closeX, 0, Qt::AlignRight);
    m_team = new QComboBox;
    m_team->setObjectName(u"cboTeam"_s);
    left->addWidget(m_team);
    left->addWidget(labelAgeRange(m_lowAge, m_highAge, 700));
    auto* genderLabel = new QLabel(u"Gender"_s);
    genderLabel->setObjectName(u"Label1"_s);
    left->addWidget(genderLabel);
    m_sex = new QButtonGroup(this);
    addLabelOption(m_sex, left, u"optSex"_s, u"&Female"_s, 1);
    addLabelOption(m_sex, left, u"optSex"_s, u"&Male"_s, 2);
    addLabelOption(m_sex, left, u"optSex"_s, u"&Both"_s, 3)->setChecked(true);
    // idClicked comes from a click and not from setChecked, so checking the defaults during the
    // build does not reach LoadEventList while the event grid is still missing.
    connect(m_sex, &QButtonGroup::idClicked, this, [this] { LoadEventList(); });
    auto* roundsLabel = new QLabel(u"Rounds"_s);
    roundsLabel->setObjectName(u"lblFilter"_s);
    left->addWidget(roundsLabel);
    m_rounds = new QButtonGroup(this);
    addLabelOption(m_rounds, left, u"optRnds"_s, u"All Rounds"_s, 0)->setChecked(true);
    addLabelOption(m_rounds, left, u"optRnds"_s, u"Prelims Only"_s, 1);
    addLabelOption(m_rounds, left, u"optRnds"_s, u"Finals Only"_s, 2);
    addLabelOption(m_rounds, left, u"optRnds"_s, u"Round 1 Only"_s, 3);
    // The group is shared by both kinds, so the click is stored in the current kind's own field,
    // from which applyKind restores it.
    connect(m_rounds, &QButtonGroup::idClicked, this, [this](int id) {
        (LabelType == u"A"_s ? AwardRounds : EntryRounds) = id;
        LoadEventList();
    });
    const int buttonHeight = ui::twipsToPixels(SmallScreen ? 400 : 700);
    const auto button = [&](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption);
        b->setObjectName(name);
        b->setMinimumHeight(buttonHeight);
        left->addWidget(b);
        return b;
    };
    connect(button(u"cmdPreferences"_s, u"&Preferences"_s), &QPushButton::clicked, this, [this] {
        openPreferences();
        Form_Activate();
    });
    connect(button(u"cmdSelectAll"_s, u"Select &All"_s), &QPushButton::clicked, this, [this] { m_eventGrid->tickAll(); });
    connect(button(u"cmdDeSelectAll"_s, u"&De-Select All"_s), &QPushButton::clicked, this, [this] { m_eventGrid->untickAll(); });
    m_create = button(u"cmdCreateReport"_s, u"Create &Labels"_s);
    connect(m_create, &QPushButton::clicked, this, &frmLabelAward::cmdCreateReport_Click);
    connect(button(u"cmdClose"_s, u"&Close"_s), &QPushButton::clicked, this, &frmLabelAward::cmdClose_Click);
    left->addStretch();
    outer->addLayout(left);

    auto* right = new QVBoxLayout;
    const auto caption = [](const QString& text) {
        auto* l = new QLabel(text);
        l->setStyleSheet(u"font-weight: bold; color: rgb(0, 0, 255);"_s);
        return l;
    };
    right->addWidget(caption(u"SESSION LIST"_s));
    m_sessionModel = new common::TickGridModel(SessionList, this);
    m_sessionModel->setColumns({{0, u"Day"_s, 550}, {1, u"Start Time"_s, 1000}, {2, u"Session #"_s, 1000},
                                {3, u"Session Title"_s, 1500, Qt::AlignLeft, false, true}});
    m_sessionGrid = new QTableView;
    m_sessionGrid->setObjectName(u"TDBGridSess"_s);
    m_sessionGrid->setModel(m_sessionModel);
    m_sessionGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_sessionGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_sessionGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_sessionGrid->verticalHeader()->hide();
    m_sessionGrid->horizontalHeader()->setStretchLastSection(true);
    m_sessionGrid->setFixedHeight(ui::twipsToPixels(SmallScreen ? 1460 : 1720));
    right->addWidget(m_sessionGrid);
    ui::RowChoosesWhatIsShown(*m_sessionGrid);
    connect(m_sessionGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        // View rows count from 0 and SessionRow from 1, so view row 2 becomes 3. Without a current
        // row the index is -1, which gives 0 and is raised to 1. Comparing with SessionRow avoids
        // reloading the events when the row has not really changed.
        const int row = std::max(1, m_sessionGrid->currentIndex().row() + 1);
        if (row != SessionRow) {
            SessionRow = row;
            LoadEventList();
        }
    });
    right->addWidget(caption(u"EVENT LIST "_s));
    m_eventGrid = new common::TickGrid(EventList);
    m_eventGrid->setObjectName(u"TDBGridEvt"_s);
    // Switches on the base class's key handling for event lists; without it Esc would go to
    // QDialog and close the screen.
    setEventList(m_eventGrid);
    m_eventGrid->setCurrentColumnAfterClick(col::Heats);
    right->addWidget(m_eventGrid, 1);

    auto* bottom = new QHBoxLayout;
    auto* stocks = new QGroupBox(u"Label Selection"_s);
    stocks->setObjectName(u"fraQuestion1"_s);
    auto* stocksLayout = new QVBoxLayout(stocks);
    m_stock = new QButtonGroup(this);
    auto* laser = new QLabel(u"Laser"_s);
    laser->setObjectName(u"sivbLB1"_s);
    stocksLayout->addWidget(laser);
    // The ids are the stock numbers that choices passes on, while the order here is only the order
    // on screen: 5 stands between 2 and 3. Laser and dot matrix stocks share one group, so a
    // single stock is checked across both.
    for (const auto& [index, text] : {std::pair{0, "3 x 10"}, {1, "2 x 10"}, {2, "A4 - UK (2x8)"}, {5, "A4 - AUS (3x11)"},
                                      {3, "3\" x 5\" (1x3)"}, {8, "3.5\" x 8.5\" (1x3)"}, {9, "A4 - 97x140mm (2x2)"}})
        addLabelOption(m_stock, stocksLayout, u"optLabelType"_s, QString::fromLatin1(text), index);
    auto* dot = new QLabel(u"Dot Matrix"_s);
    dot->setObjectName(u"sivbLB2"_s);
    stocksLayout->addWidget(dot);
    for (const auto& [index, text] : {std::pair{4, "1\" x 3.5\""}, {10, "1\" x 4\""}, {7, "3\" x 5\""}, {6, "3.5\" x 8.5\""}})
        addLabelOption(m_stock, stocksLayout, u"optLabelType"_s, QString::fromLatin1(text), index);
    m_stock->button(0)->setChecked(true);
    connect(m_stock, &QButtonGroup::idClicked, this, [this](int id) { (LabelType == u"A"_s ? AwardStock : EntryStock) = id; });
    bottom->addWidget(stocks);

    m_formatFrame = new QGroupBox(u"Award Type"_s);
    m_formatFrame->setObjectName(u"fraQuestion2"_s);
    auto* format = new QGridLayout(m_formatFrame);
    m_awardType = new QButtonGroup(this);
    // These are made without captions because their texts depend on the kind; applyKind sets them.
    for (int index = 0; index <= 4; ++index) {
        auto* b = new QRadioButton;
        b->setObjectName(u"optAwardType"_s + QString::number(index));
        m_awardType->addButton(b, index);
        format->addWidget(b, index, 0, 1, 2);
    }
    m_awardType->button(0)->setChecked(true);
    // Place ranges go with award types 0 and 3 only. Clicking 2, Personal Best, greys the four
    // boxes and their captions, and clicking 3, By Heat, enables them again. Entry kinds return
    // early because their place boxes are hidden.
    connect(m_awardType, &QButtonGroup::idClicked, this, [this](int id) {
        if (LabelType != u"A"_s)
            return;
        const bool places = id == 0 || id == 3;
        for (int k = 0; k < 4; ++k) {
            m_places[std::size_t(k)]->setEnabled(places);
            m_placeLabels[std::size_t(k)]->setEnabled(places);
        }
    });
    m_useNT = new QCheckBox(u"Use NT"_s);
    m_useNT->setObjectName(u"ChkUseNT"_s);
    format->addWidget(m_useNT, 0, 2, 1, 2);
    m_inclEntry = new QCheckBox(u"Include Entry Mark :"_s);
    m_inclEntry->setObjectName(u"chkInclEntryTime"_s);
    // Right-to-left layout puts the caption before the box, in line with the captions of the
    // number boxes below.
    m_inclEntry->setLayoutDirection(Qt::RightToLeft);
    m_inclEntry->setChecked(true);
    format->addWidget(m_inclEntry, 5, 0, 1, 4);
    const char* placeCaptions[] = {"Individual Places :", "To", "Relay Places :", "To"};
    const char* placeNames[] = {"txtBotHowMany", "txtTopHowMany", "txtBotHowManyRel", "txtTopHowManyRel"};
    const common::MeetSettingsRecord& s = m_session.MeetSettings();
    const QString placeTexts[] = {u"1"_s, QString::number(s.indtopmany_awards), u"1"_s, QString::number(s.reltopmany_awards)};
    for (int k = 0; k < 4; ++k) {
        auto* l = new QLabel(QString::fromLatin1(placeCaptions[k]));
        l->setObjectName(u"lblPlaces"_s + QString::number(k));
        m_placeLabels[std::size_t(k)] = l;
        m_places[std::size_t(k)] = labelNumberBox(QString::fromLatin1(placeNames[k]), placeTexts[k], u" 0-9"_s, 3, 700);
        // k / 2 picks the grid row and k % 2 the left or right pair. For k = 3 the caption goes to
        // row 7, column 2, and the box to row 7, column 3.
        format->addWidget(l, 6 + k / 2, (k % 2) * 2);
        format->addWidget(m_places[std::size_t(k)], 6 + k / 2, (k % 2) * 2 + 1);
    }
    auto* relayNames = new QLabel(u"Relay Athlete Names (0-8) :"_s);
    relayNames->setObjectName(u"lblRelayNames"_s);
    // One character out of blank and 0 to 8 keeps the count from passing 8 without a check on
    // leaving.
    m_relayNames = labelNumberBox(u"txtNumRelNames"_s, u"4"_s, u" 0-8"_s, 1, 700);
    format->addWidget(relayNames, 8, 0, 1, 3);
    format->addWidget(m_relayNames, 8, 3);
    bottom->addWidget(m_formatFrame);

    auto* sortFrame = new QGroupBox(u"Sort By"_s);
    sortFrame->setObjectName(u"fraQuestion0"_s);
    auto* sortLayout = new QVBoxLayout(sortFrame);
    m_sortBy = new QButtonGroup(this);
    // The ids are the sort numbers read by choices, not positions. Adding 2 and 3 last puts the
    // blanks count directly under them, which for entry kinds are the blank individual and blank
    // relay cards.
    for (int index : {0, 4, 1, 2, 3}) {
        auto* b = new QRadioButton;
        b->setObjectName(u"optSortBy"_s + QString::number(index));
        m_sortBy->addButton(b, index);
        sortLayout->addWidget(b);
    }
    auto* blanks = new QHBoxLayout;
    m_blanksLabel = new QLabel(u"# Blanks :"_s);
    m_blanksLabel->setObjectName(u"lblBlanks"_s);
    m_blanks = labelNumberBox(u"txtBlanks"_s, u"10"_s, u" 0-9"_s, 4, 700);
    blanks->addWidget(m_blanksLabel);
    blanks->addWidget(m_blanks);
    sortLayout->addLayout(blanks);
    addLabelOption(m_sortBy, sortLayout, u"optSortBy"_s, u"Team"_s, 5);
    addLabelOption(m_sortBy, sortLayout, u"optSortBy"_s, u"Competitor #"_s, 6);
    m_sortBy->button(0)->setChecked(true);
    sortLayout->addStretch();
    bottom->addWidget(sortFrame);
    right->addLayout(bottom);
    outer->addLayout(right, 1);

    // Runs after all the boxes have been made. The two age boxes get a check that can refuse the
    // value and that reloads the event list when it passes; the others are registered without one.
    for (QLineEdit* box : numberBoxes()) {
        box->installEventFilter(this);
        if (box == m_lowAge)
            m_typing->addField(box, [this] { return ageLeft(m_lowAge, u"Low age limited to 0 - 109"_s); });
        else if (box == m_highAge)
            m_typing->addField(box, [this] { return ageLeft(m_highAge, u"high age limited to 0 - 109"_s); });
        else
            m_typing->addField(box);
    }
    m_sessionGrid->installEventFilter(this);
    reports::placeReportScreen(*this, available, ui::twipsToPixels(9600), SmallScreen);
}

// Turns the shared controls to the kind in LabelType. Hidden controls keep their state, and
// choices still reads them, so a choice that is valid for one kind only has to be dealt with here
// or there.
void frmLabelAward::applyKind()
{
    const bool award = LabelType == u"A"_s;
    // Sorts 5 and 6 are hidden for awards further down. A choice left from entry cards falls back
    // to event number, as otherwise a button the user cannot see would stay checked and go to the
    // run.
    if (award && (m_sortBy->checkedId() == 5 || m_sortBy->checkedId() == 6))
        m_sortBy->button(0)->setChecked(true);
    setWindowTitle(award ? u"Award Labels"_s : u"Entry Cards/Tag Labels"_s);
    m_formatFrame->setTitle(award ? u"Award Type"_s : u"Format"_s);
    const char* awardCaptions[] = {"Standard Award Label", "Mark Standard Achievement", "Personal Best", "By Heat",
                                   "Exhibition Performances"};
    const char* entryCaptions[] = {"Heat/Lane Number", "Rank Order Best-Worst", "Rank Order Worst-Best",
                                   "Session Choices (H/P)", ""};
    for (int k = 0; k <= 4; ++k)
        m_awardType->button(k)->setText(QString::fromLatin1(award ? awardCaptions[k] : entryCaptions[k]));
    m_awardType->button(4)->setVisible(award);
    for (int k = 0; k < 4; ++k) {
        m_places[std::size_t(k)]->setVisible(award);
        m_placeLabels[std::size_t(k)]->setVisible(award);
    }
    m_useNT->setVisible(award);
    m_inclEntry->setVisible(!award);
    // These stocks are offered for entry kinds only, which leaves 0, 1, 2, 4, 5 and 10 for awards.
    for (int index : {3, 6, 7, 8, 9})
        m_stock->button(index)->setVisible(!award);
    // Brings back this kind's own stock. setChecked does not emit idClicked, so nothing is written
    // back to the remembered values.
    m_stock->button(award ? AwardStock : EntryStock)->setChecked(true);
    m_sortBy->button(1)->setText(award ? u"Team/Event"_s : u"Lane"_s);
    m_sortBy->button(2)->setText(award ? u"Team/Athlete"_s : u"Blank Individual"_s);
    m_sortBy->button(3)->setText(award ? u"Athlete"_s : u"Blank Relay"_s);
    m_sortBy->button(0)->setText(u"Event Number"_s);
    m_sortBy->button(4)->setText(u"Session Order"_s);
    m_sortBy->button(5)->setVisible(!award);
    m_sortBy->button(6)->setVisible(!award);
    m_blanksLabel->setVisible(!award);
    m_blanks->setVisible(!award);
    const int rounds = award ? AwardRounds : EntryRounds;
    // Rounds filter the event list, so a different remembered round needs a reload. It is called
    // directly because setChecked does not run the click handler.
    if (m_rounds->checkedId() != rounds) {
        m_rounds->button(rounds)->setChecked(true);
        LoadEventList();
    }
}

// Brings the screen up to date for each showing and after Preferences. The lists are refilled only
// while ReloadLists is set; otherwise the chosen session stays, and the events are reloaded only
// if applyKind finds another round.
void frmLabelAward::Form_Activate()
{
    if (ReloadLists) {
        const ui::Hourglass hourglass;
        common::FillSessionList(m_session.MeetDatabase(), SessionList, m_session.MeetSettings().military_time);
        m_sessionModel->rebind();
        // Row 2 is the first row that LoadEventList reads a session from, so a first pick takes it
        // when it exists and row 1 otherwise. Later showings keep the old row within the new list:
        // SessionRow 6 with a rowCount of 4 becomes 4. The inner max keeps the upper bound at 1
        // for an empty list, since clamp needs bounds in order.
        int row = 1;
        if (PickFirstSession && SessionList.rowCount() > 1)
            row = 2;
        else if (!PickFirstSession)
            row = std::clamp(SessionRow, 1, std::max(1, SessionList.rowCount()));
        PickFirstSession = false;
        {
            // Without the blocker selectRow could run the row handler and load the events a second
            // time. The inner block ends the silence before SessionRow is set and the single load
            // follows.
            const QSignalBlocker blocker(m_sessionGrid->selectionModel());
            m_sessionGrid->selectRow(row - 1);
        }
        SessionRow = row;
        LoadEventList();
        database::FillTeamCombo(this, m_session);
        m_team->setCurrentIndex(0);
        ReloadLists = false;
    }
    applyKind();
    // Replaces an upper individual place that reads as 0 with the meet's setting; any other number
    // the user typed is kept.
    if (common::LeadingNumber(m_places[1]->text().trimmed()) == 0)
        m_places[1]->setText(QString::number(m_session.MeetSettings().indtopmany_awards));
    m_sessionGrid->setFocus();
}

// Refills EventList from the filter controls as they stand, so SessionRow and the checked buttons
// must be set before the call. The columns are set again each time because they depend on the
// kind.
void frmLabelAward::LoadEventList()
{
    reports::ResultsListFilters filters;
    filters.optSex = m_sex->checkedId();
    // checkedId gives -1 when nothing is checked, which is raised to 0, All Rounds.
    filters.optRnds = std::max(0, m_rounds->checkedId());
    filters.lowAge = m_lowAge->text();
    filters.highAge = m_highAge->text();
    filters.itemFormats = true;
    // Column 4 carries the session's number for the filter and is not among the columns the grid
    // shows. SessionRow 1, or a row past the end of the list, gives 0 instead of reading a cell.
    filters.sessionPtr = SessionRow >= 2 && SessionRow <= SessionList.lastRow() ? SessionList.text(SessionRow, 4).toLongLong() : 0;
    reports::FillResultsEventList(m_session.MeetDatabase(), m_session.services(), filters, EventList);
    const bool entry = LabelType != u"A"_s;
    QList<common::TickGridColumn> columns{{col::Tick, u" "_s, 500, Qt::AlignHCenter, true},
                                          {col::ShownNumber, u"Evt #"_s, 650},
                                          {col::Round, u"Rnd"_s, 600},
                                          {col::StatusWord, u"Status"_s, 1200}};
    if (entry)
        columns.append({col::ListKind, u"Format"_s, 700});
    // The title gives up exactly the width of the Format column, 3950 - 700 = 3250, so the columns
    // take the same total width for both kinds.
    columns.append({col::Title, u"Event Name"_s, entry ? 3250 : 3950, Qt::AlignLeft, false, true});
    columns.append({col::Heats, u"Heats"_s, 500});
    m_eventGrid->setColumns(columns);
    m_eventGrid->rebind();
}

// Gives the typing form its verdict on an age box. A refused value leaves the event list as it
// was; each accepted one reloads it, even when the text has not changed.
bool frmLabelAward::ageLeft(QLineEdit* box, const QString& message)
{
    if (!acceptLabelAgeBox(box, message, m_session.prompt()))
        return false;
    LoadEventList();
    return true;
}

// Copies the controls into a plain LabelChoices. The number boxes go over as typed, so an empty or
// blank text reaches the run as such.
LabelChoices frmLabelAward::choices() const
{
    LabelChoices o;
    o.labelType = LabelType;
    o.stock = std::max(0, m_stock->checkedId());
    o.awardType = m_awardType->checkedId();
    // Type 4 is hidden for entry kinds but may still be checked from award labels. It goes over as
    // -1, the value checkedId gives when nothing is checked.
    if (LabelType != u"A"_s && o.awardType == 4)
        o.awardType = -1;
    o.sortBy = std::max(0, m_sortBy->checkedId());
    o.lowPlace = m_places[0]->text();
    o.highPlace = m_places[1]->text();
    o.lowRelayPlace = m_places[2]->text();
    o.highRelayPlace = m_places[3]->text();
    o.relayNames = m_relayNames->text();
    o.blanks = m_blanks->text();
    o.includeEntryMark = m_inclEntry->isChecked();
    o.useNT = m_useNT->isChecked();
    const int team = m_team->currentIndex();
    // Only rows after the first name a team, whose number stands in the model's third column. Row
    // 0, or no current row, leaves teamNo at its default.
    if (team > 0 && m_team->model())
        o.teamNo = m_team->model()->index(team, 2).data().toLongLong();
    o.sessionRow = SessionRow;
    return o;
}

void frmLabelAward::cmdCreateReport_Click()
{
    LabelRunContext context{m_session, m_printing, m_control, EventList, SessionList, pdfFile, [this](bool creating) {
                                if (creating)
                                    ui::showAtWork(*m_create,
                                                   SmallScreen ? u"Creating..."_s : u"Creating Report Please Wait..."_s);
                                else
                                    ui::showDone(*m_create);
                                // Lets the button repaint while the run keeps this thread busy.
                                // User input is held back, so a second click cannot start another
                                // run inside this one.
                                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                            }};
    // The namespace is needed: a plain cmdCreateReport_Click would find this member, which takes
    // no arguments, and not the function that does the run.
    m_lastOutcome = labels::cmdCreateReport_Click(context, choices());
    // Restores the button whichever way the run returned, even if it did not report the end
    // through the callback.
    ui::showDone(*m_create);
}

void frmLabelAward::cmdClose_Click()
{
    // Hiding alone would keep the old lists at the next showing. The filter and format controls
    // are not reset, but the team combo goes back to its first row with the refill.
    ReloadLists = true;
    hide();
}

bool frmLabelAward::eventFilter(QObject* watched, QEvent* event)
{
    // Enter moves on from the age and place boxes only; the relay name and blanks boxes are
    // watched too but keep the usual handling.
    const bool enterMovesOn = watched == m_lowAge || watched == m_highAge
                              || std::find(m_places.begin(), m_places.end(), watched) != m_places.end();
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (enterMovesOn && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            focusNextChild(); // whatever the program's Enter-as-Tab setting
            // The key ends here; passed on, Enter could press the dialog's default button.
            return true;
        }
        // Keys recognised here are swallowed on the press, so the session grid does not act on
        // them and change the session.
        if (watched == m_sessionGrid && reports::IsSessionListPageKey(event))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velmora::labels
