#include "reports/screens/frmRptMeetProg.h"

#include "common/EventList.h"
#include "common/ListHelpers.h"
#include "common/Names.h"
#include "common/ProgramTexts.h"
#include "common/SessionList.h"
#include "common/screens/TickGrid.h"
#include "database/MeetSession.h"
#include "database/screens/Pickers.h"
#include "platform/errors/Error.h"
#include "platform/ui/screens/FileDialogs.h"
#include "platform/ui/screens/Hourglass.h"
#include "reports/MeetProgramPreferences.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::reports {

using namespace Qt::StringLiterals;
namespace col = common::EventListColumn;

namespace {

QRadioButton* radio(QButtonGroup* group, QLayout* layout, const QString& name, const QString& caption, int index)
{
    auto* button = new QRadioButton(caption);
    button->setObjectName(name + QString::number(index));
    group->addButton(button, index);
    layout->addWidget(button);
    return button;
}

QLineEdit* numberBox(const QString& name, const QString& characters, int length)
{
    auto* box = new QLineEdit;
    box->setObjectName(name);
    box->setMaxLength(length);
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[%1]*"_s.arg(characters)), box));
    box->setMaximumWidth(48);
    return box;
}

const char* const prefCaptions[21] = {
    "Records", "Mark Standards", "Entry Qualifying Mark", "Event Comments", "Entry Marks", "Line For Results",
    "Competitor #", "Events With No Entries", "Event Start Time", "Entry Status", "Alternate Event #'s",
    "Advancement Formula", "Prior Round Results", "Round 1 Alternates", "Empty Lanes", "Show Ranks",
    "Multi-age Split", "Signature Line", "Next Rnd Alternates", "Region Split", "Team Split"};

} // namespace

frmRptMeetProg::frmRptMeetProg(database::MeetSession& session, ReportPrintContext& printing, QWidget* parent)
    : QDialog(parent), m_session(session), m_printing(printing)
{
    setObjectName(u"frmRptMeetProg"_s);
    buildUi();
    // The options as the last run left them.
    MeetProgramOptions saved;
    ReadMeetProgramPreferences(meetProgramPreferencesPath(), saved);
    applyOptions(saved);
}

frmRptMeetProg::~frmRptMeetProg() = default;

void frmRptMeetProg::buildUi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int height = screen ? screen->availableGeometry().height() - 25 / 15 : 700;
    m_compact = ui::pixelsToTwips(height) < 8000;
    resize(ui::twipsToPixels(9600), std::min(height, ui::twipsToPixels(9600)));

    auto* outer = new QVBoxLayout(this);
    m_sessionList.redim(1, 1, 0, 5);
    m_sessionModel = new common::TickGridModel(m_sessionList, this);
    m_sessionModel->setColumns({{0, u"Day"_s, 550, Qt::AlignHCenter},
                                {1, u"Start Time"_s, 1000, Qt::AlignHCenter},
                                {2, u"Session #"_s, 1000, Qt::AlignHCenter},
                                {3, u"Session Title"_s, 1500, Qt::AlignLeft}});
    m_sessionGrid = new QTableView;
    m_sessionGrid->setObjectName(u"TDBGridSess"_s);
    m_sessionGrid->setModel(m_sessionModel);
    m_sessionGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_sessionGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_sessionGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_sessionGrid->verticalHeader()->hide();
    m_sessionGrid->verticalHeader()->setDefaultSectionSize(m_sessionGrid->fontMetrics().height() + 6);
    m_sessionGrid->horizontalHeader()->setStretchLastSection(true);
    for (int i = 0; i < 4; ++i)
        m_sessionGrid->setColumnWidth(i, std::max(ui::twipsToPixels(m_sessionModel->columns().at(i).widthTwips),
                                                  m_sessionGrid->horizontalHeader()->sectionSizeHint(i)));
    // The session list never pages: those keys move the event list (on the form's key release).
    m_sessionGrid->installEventFilter(this);
    auto* sessionCaption = new QLabel(u"SESSION LIST"_s);
    sessionCaption->setObjectName(u"lblSessionList"_s);
    outer->addWidget(sessionCaption);
    m_sessionGrid->setMaximumHeight(ui::twipsToPixels(m_compact ? 1460 : 1720));
    outer->addWidget(m_sessionGrid);
    connect(m_sessionGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { sessionRowChanged(); });

    // Filters of the event list.
    auto* filters = new QHBoxLayout;
    m_rounds = new QButtonGroup(this);
    filters->addWidget(new QLabel(u"Rounds"_s));
    for (const auto& [index, caption] : {std::pair{0, "All Rounds"}, {1, "Prelims Only"}, {2, "Finals Only"}, {3, "Round 1 Only"}})
        radio(m_rounds, filters, u"optRnds"_s, QString::fromLatin1(caption), index);
    m_rounds->button(0)->setChecked(true);
    filters->addSpacing(12);
    filters->addWidget(new QLabel(u"Gender"_s));
    m_sex = new QButtonGroup(this);
    for (const auto& [index, caption] : {std::pair{1, "&Female"}, {2, "&Male"}, {3, "&Both"}})
        radio(m_sex, filters, u"optSex"_s, QString::fromLatin1(caption), index);
    m_sex->button(3)->setChecked(true);
    auto* ages = new QGroupBox(u"Age Range"_s);
    ages->setObjectName(u"fraAgeRange"_s);
    auto* agesLayout = new QHBoxLayout(ages);
    m_lowAge = numberBox(u"txtLowage"_s, u"0-9"_s, 3);
    m_highAge = numberBox(u"txtHighage"_s, u"0-9"_s, 3);
    agesLayout->addWidget(m_lowAge);
    agesLayout->addWidget(new QLabel(u"to"_s));
    agesLayout->addWidget(m_highAge);
    filters->addWidget(ages);
    filters->addStretch();
    outer->addLayout(filters);
    connect(m_rounds, &QButtonGroup::idClicked, this, [this] { FillMeetProgEventList(); });
    connect(m_sex, &QButtonGroup::idClicked, this, [this] { FillMeetProgEventList(); });
    connect(m_lowAge, &QLineEdit::editingFinished, this, [this] { ageBoxLeft(m_lowAge, u"Low age limited to 0 - 109"_s); });
    connect(m_highAge, &QLineEdit::editingFinished, this, [this] { ageBoxLeft(m_highAge, u"high age limited to 0 - 109"_s); });

    m_eventCaption = new QLabel;
    m_eventCaption->setObjectName(u"lblEventList"_s);
    outer->addWidget(m_eventCaption);
    m_eventGrid = new common::TickGrid(m_eventList);
    m_eventGrid->setObjectName(u"TDBGridEvt"_s);
    m_eventGrid->setCurrentColumnAfterClick(col::Heats);
    outer->addWidget(m_eventGrid, 1);
    for (QLabel* caption : {sessionCaption, m_eventCaption}) {
        QFont font = caption->font();
        font.setBold(true);
        caption->setFont(font);
        caption->setStyleSheet(u"color: rgb(0, 0, 255);"_s);
    }

    // The options.
    auto* options = new QHBoxLayout;
    const auto frame = [&](int index, const QString& caption) {
        auto* box = new QGroupBox(caption);
        box->setObjectName(u"fraQuestion"_s + QString::number(index));
        m_frames[size_t(index)] = box;
        return box;
    };
    QGroupBox* columns = frame(0, u"Columns"_s);
    auto* columnsLayout = new QVBoxLayout(columns);
    m_column = new QButtonGroup(this);
    for (const auto& [index, caption] : {std::pair{0, "Single"}, {1, "Double"}, {2, "Triple"}, {3, "Flat HTML"}})
        radio(m_column, columnsLayout, u"optColumn"_s, QString::fromLatin1(caption), index);
    QGroupBox* stamp = frame(1, u"Time Stamp"_s);
    auto* stampLayout = new QVBoxLayout(stamp);
    m_dateTime = new QButtonGroup(this);
    for (const auto& [index, caption] : {std::pair{0, "Date + Time"}, {1, "Date Only"}, {2, "None"}})
        radio(m_dateTime, stampLayout, u"optDateTime"_s, QString::fromLatin1(caption), index);
    auto* left = new QVBoxLayout;
    left->addWidget(columns);
    left->addWidget(stamp);
    left->addStretch();
    options->addLayout(left);

    QGroupBox* include = frame(2, u"Include in Meet Program"_s);
    auto* includeLayout = new QGridLayout(include);
    for (int index = 0; index < 21; ++index) {
        auto* box = new QCheckBox(QString::fromLatin1(prefCaptions[index]));
        box->setObjectName(u"chkPref"_s + QString::number(index));
        m_pref[size_t(index)] = box;
    }
    int row = 0;
    for (int index : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9})
        includeLayout->addWidget(m_pref[size_t(index)], row++, 0);
    row = 0;
    for (int index : {10, 11, 12, 13, 14, 17, 18})
        includeLayout->addWidget(m_pref[size_t(index)], row++, 1);
    m_relayNamesLabel = new QLabel(u"Relay Names (0-8) :"_s);
    m_relayNames = numberBox(u"txtNumRelNames"_s, u" 0-8"_s, 1);
    includeLayout->addWidget(m_relayNamesLabel, row, 1);
    includeLayout->addWidget(m_relayNames, row++, 2);
    m_topHowManyLabel = new QLabel(u"Top How Many :"_s);
    m_topHowMany = numberBox(u"txtTopHowMany"_s, u" 0-9"_s, 3);
    includeLayout->addWidget(m_topHowManyLabel, row, 1);
    includeLayout->addWidget(m_topHowMany, row++, 2);
    m_psychFrame = new QGroupBox(u"Sort Order"_s);
    m_psychFrame->setObjectName(u"fraPsychSort"_s);
    auto* psychLayout = new QVBoxLayout(m_psychFrame);
    m_psychSort = new QButtonGroup(this);
    for (const auto& [index, caption] :
         {std::pair{0, "Best to Worst"}, {1, "Worst to Best"}, {2, "Alphabetical"}, {3, "Competitor #"}})
        radio(m_psychSort, psychLayout, u"optPsychSort"_s, QString::fromLatin1(caption), index);
    includeLayout->addWidget(m_psychFrame, 0, 3, 5, 1);
    m_entriesFrame = new QGroupBox;
    m_entriesFrame->setObjectName(u"fraEntries"_s);
    auto* entriesLayout = new QVBoxLayout(m_entriesFrame);
    m_entries = new QButtonGroup(this);
    for (const auto& [index, caption] : {std::pair{0, "All entries"}, {1, "Entries minus scr"}, {2, "Scratches only"}})
        radio(m_entries, entriesLayout, u"optEntriesChoice"_s, QString::fromLatin1(caption), index);
    includeLayout->addWidget(m_entriesFrame, 5, 3, 4, 1);
    options->addWidget(include, 1);

    QGroupBox* format = frame(4, u"Format"_s);
    auto* formatLayout = new QVBoxLayout(format);
    for (int index : {15, 16, 19, 20})
        formatLayout->addWidget(m_pref[size_t(index)]);
    m_marks = new QButtonGroup(this);
    for (const auto& [index, caption] : {std::pair{0, "Standard"}, {1, "Std + Unconv"}, {2, "Unconv + Notes"}})
        radio(m_marks, formatLayout, u"optStdorUnConv"_s, QString::fromLatin1(caption), index);
    m_onePerPage = new QCheckBox(u"1 Event Per Page"_s);
    m_onePerPage->setObjectName(u"chkOnePerPage"_s);
    m_doubleSpace = new QCheckBox(u"Double Space"_s);
    m_doubleSpace->setObjectName(u"chkDblSpace"_s);
    m_ignorePerfList = new QCheckBox(u"Ignore PerfList"_s);
    m_ignorePerfList->setObjectName(u"chkIgnorePerformanceList"_s);
    for (QCheckBox* box : {m_onePerPage, m_doubleSpace, m_ignorePerfList})
        formatLayout->addWidget(box);
    options->addWidget(format);
    outer->addLayout(options);
    // Multi-age, Region and Team Split exclude each other.
    for (int index : {pref::MultiAgeSplit, pref::RegionSplit, pref::TeamSplit}) {
        connect(m_pref[size_t(index)], &QCheckBox::clicked, this, [this, index](bool ticked) {
            if (!ticked)
                return;
            for (int other : {pref::MultiAgeSplit, pref::RegionSplit, pref::TeamSplit})
                if (other != index)
                    m_pref[size_t(other)]->setChecked(false);
        });
    }

    auto* bottom = new QHBoxLayout;
    m_athPerLapLabel = new QLabel(u"Athletes Per Lap Counter Sheet (1-4) :"_s);
    m_athPerLapSheet = numberBox(u"txtAthPerLapSheet"_s, u" 1-4"_s, 1);
    bottom->addWidget(m_athPerLapLabel);
    bottom->addWidget(m_athPerLapSheet);
    bottom->addWidget(new QLabel(u"Team :"_s));
    m_team = new QComboBox;
    m_team->setObjectName(u"cboTeam"_s);
    m_team->setMinimumWidth(200);
    bottom->addWidget(m_team);
    bottom->addStretch();
    const auto button = [&](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption);
        b->setObjectName(name);
        b->setAutoDefault(false);
        b->setMinimumHeight(ui::twipsToPixels(m_compact ? 400 : 700) - 8);
        bottom->addWidget(b);
        return b;
    };
    connect(button(u"cmdSelectAll"_s, u"Select &All"_s), &QPushButton::clicked, this, &frmRptMeetProg::cmdSelectAll_Click);
    connect(button(u"cmdDeSelectAll"_s, u"&De-Select All"_s), &QPushButton::clicked, this,
            &frmRptMeetProg::cmdDeSelectAll_Click);
    connect(button(u"cmdPreferences"_s, u"&Preferences"_s), &QPushButton::clicked, this,
            [this] {
                if (m_openPreferences)
                    m_openPreferences();
                else
                    m_session.prompt().message(u"Report Preferences. "_s + common::NotCompletedMessage());
            });
    m_createReport = button(u"cmdCreateReport"_s, u"C&reate Report"_s);
    connect(m_createReport, &QPushButton::clicked, this, &frmRptMeetProg::cmdCreateReport_Click);
    connect(button(u"cmdClose"_s, u"&Close"_s), &QPushButton::clicked, this, &frmRptMeetProg::cmdClose_Click);
    auto* closeX = new QPushButton;
    closeX->setObjectName(u"cmdCloseX"_s);
    closeX->setFixedSize(16, 16);
    closeX->setAutoDefault(false);
    closeX->setToolTip(u"Close"_s);
    bottom->addWidget(closeX);
    connect(closeX, &QPushButton::clicked, this, &frmRptMeetProg::cmdClose_Click);
    outer->addLayout(bottom);
}

void frmRptMeetProg::showForm()
{
    activateForm();
    exec();
}

// Every opening starts afresh: sessions, event rounds, teams and the kind's options.
void frmRptMeetProg::activateForm()
{
    const ui::Hourglass hourglass;
    try {
        common::FillSessionList(m_session.MeetDatabase(), m_sessionList, m_session.MeetSettings().military_time);
        m_sessionModel->rebind();
        m_sessionRow = m_sessionList.rowCount() >= 2 ? 2 : 1;
        {
            const QSignalBlocker blocker(m_sessionGrid->selectionModel());
            m_sessionGrid->selectRow(m_sessionRow - 1);
        }
        // The all-sessions row stays in view above the first session.
        m_sessionGrid->scrollToTop();
        database::FillTeamCombo(this, m_session);
    } catch (const errors::Error& e) {
        m_session.prompt().error(u"Error: "_s + e.text());
    }
    applyKind();
    FillMeetProgEventList();
    m_sessionGrid->setFocus();
}

void frmRptMeetProg::applyKind()
{
    static const QHash<QString, QString> titles{{u"M"_s, u"Meet Program"_s},
                                                {u"P"_s, u"Performance Lists"_s},
                                                {u"F"_s, u"Field Score Sheets"_s},
                                                {u"L"_s, u"Finish Line Sheets"_s},
                                                {u"T"_s, u"Lap Counter Sheets"_s}};
    const QString& k = m_kind;
    const QString title = titles.value(k, titles.value(u"M"_s));
    setWindowTitle(title);
    m_eventCaption->setText(u"EVENT LIST for "_s + title);
    m_frames[2]->setTitle(u"Include in "_s + title);
    const bool mp = k == u"M"_s;
    const bool perf = k == u"P"_s;
    const bool lane = k == u"L"_s;
    const bool lap = k == u"T"_s;
    m_frames[0]->setVisible(mp || perf);
    m_frames[1]->setVisible(!lap);
    m_frames[2]->setVisible(!lap);
    m_frames[4]->setVisible(mp || perf);
    m_pref[pref::LineForResults]->setVisible(mp || perf);
    m_pref[pref::EntryStatus]->setVisible(perf);
    m_pref[pref::AdvancementFormula]->setVisible(mp || lane);
    m_pref[pref::PriorRoundResults]->setVisible(mp);
    m_pref[pref::RoundOneAlternates]->setVisible(mp);
    m_pref[pref::EmptyLanes]->setVisible(mp || lane);
    m_pref[pref::SignatureLine]->setVisible(lane);
    m_pref[pref::NextRoundAlternates]->setVisible(mp);
    m_topHowManyLabel->setVisible(perf);
    m_topHowMany->setVisible(perf);
    m_psychFrame->setVisible(perf);
    m_entriesFrame->setVisible(perf);
    m_relayNamesLabel->setVisible(mp || perf || lane);
    m_relayNames->setVisible(mp || perf || lane);
    for (int index : {pref::ShowRanks, pref::MultiAgeSplit, pref::RegionSplit, pref::TeamSplit})
        m_pref[size_t(index)]->setVisible(perf);
    for (int index = 0; index < 3; ++index)
        m_marks->button(index)->setVisible(perf);
    m_doubleSpace->setVisible(perf);
    m_ignorePerfList->setVisible(mp);
    m_athPerLapLabel->setVisible(lap);
    m_athPerLapSheet->setVisible(lap);
    const bool declaration = m_session.MeetSettings().use_declarationmethod;
    m_entries->button(1)->setText(perf && declaration ? u"Declared only"_s : u"Entries minus scr"_s);
    m_entries->button(2)->setText(perf && declaration ? u"Undeclared only"_s : u"Scratches only"_s);

    // SetupEventGrid: field score sheets give the Format column's width to the event name.
    const bool field = k == u"F"_s;
    QList<common::TickGridColumn> columns{{col::Tick, u" "_s, 500, Qt::AlignHCenter, true},
                                          {col::ShownNumber, u"Evt #"_s, 650, Qt::AlignHCenter},
                                          {col::Round, u"Rnd"_s, 600, Qt::AlignHCenter},
                                          {col::StatusWord, u"Status"_s, 1200, Qt::AlignHCenter}};
    if (!field)
        columns.append({col::ListKind, u"Format"_s, 700, Qt::AlignHCenter});
    columns.append({col::Title, u"Event Name"_s, field ? 3950 : 3250, Qt::AlignLeft, false, true});
    columns.append({col::Heats, field ? u"Flights"_s : u"Heats"_s, 500, Qt::AlignHCenter});
    m_eventGrid->setColumns(columns);
}

void frmRptMeetProg::applyOptions(const MeetProgramOptions& o)
{
    m_column->button(o.column)->setChecked(true);
    m_dateTime->button(o.dateTime)->setChecked(true);
    m_psychSort->button(o.sortOrder)->setChecked(true);
    m_entries->button(o.entriesChoice)->setChecked(true);
    m_marks->button(o.marks)->setChecked(true);
    for (int index = 0; index < 21; ++index)
        m_pref[size_t(index)]->setChecked(o.pref[size_t(index)]);
    m_onePerPage->setChecked(o.onePerPage);
    m_doubleSpace->setChecked(o.doubleSpace);
    m_ignorePerfList->setChecked(o.ignorePerformanceList);
    m_topHowMany->setText(o.topHowMany);
    m_relayNames->setText(o.relayNames);
    m_athPerLapSheet->setText(QString::number(o.athletesPerLapSheet));
}

MeetProgramOptions frmRptMeetProg::options() const
{
    MeetProgramOptions o;
    o.kind = m_kind;
    o.column = m_column->checkedId();
    o.dateTime = m_dateTime->checkedId();
    o.sortOrder = m_psychSort->checkedId();
    o.entriesChoice = m_entries->checkedId();
    o.marks = m_marks->checkedId();
    for (int index = 0; index < 21; ++index)
        o.pref[size_t(index)] = m_pref[size_t(index)]->isChecked();
    o.onePerPage = m_onePerPage->isChecked();
    o.doubleSpace = m_doubleSpace->isChecked();
    o.ignorePerformanceList = m_ignorePerfList->isChecked();
    o.topHowMany = m_topHowMany->text();
    o.relayNames = m_relayNames->text();
    // An empty box reads as 0, which Create Report refuses for lap-counter sheets.
    o.athletesPerLapSheet = m_athPerLapSheet->text().trimmed().toInt();
    o.sessionRow = m_sessionRow;
    if (m_sessionRow >= 2 && m_sessionRow <= m_sessionList.lastRow()) {
        o.sessionTitle = m_sessionList.text(m_sessionRow, 3);
        o.sessionDay = m_sessionList.text(m_sessionRow, 0).toInt();
        o.sessionPtr = m_sessionList.text(m_sessionRow, 4).toLongLong();
    }
    const int team = m_team->currentIndex();
    if (team >= 0 && m_team->model()) {
        o.teamNo = m_team->model()->index(team, 2).data().toLongLong();
        // The heat rows carry the team's abbreviation: the filter compares with it.
        o.teamText = m_team->model()->index(team, 0).data().toString();
    }
    o.compactLayout = m_compact;
    return o;
}

void frmRptMeetProg::FillMeetProgEventList()
{
    MeetProgramListFilters filters;
    filters.gender = m_sex->checkedId();
    filters.rounds = m_rounds->checkedId();
    filters.lowAge = m_lowAge->text();
    filters.highAge = m_highAge->text();
    if (m_sessionRow >= 2 && m_sessionRow <= m_sessionList.lastRow())
        filters.sessionPtr = m_sessionList.text(m_sessionRow, 4).toLongLong();
    try {
        const ui::Hourglass hourglass;
        reports::FillMeetProgEventList(m_session.MeetDatabase(), m_session.services(), m_kind, filters, m_eventList);
    } catch (const errors::Error& e) {
        // The list stays usable: it shows no event round.
        m_eventList = common::GridArray();
        m_session.prompt().error(u"Error: "_s + e.text());
    }
    m_eventGrid->rebind();
}

void frmRptMeetProg::sessionRowChanged()
{
    const int row = m_sessionGrid->currentIndex().row() + 1;
    if (row < 1 || row == m_sessionRow)
        return;
    m_sessionRow = row;
    FillMeetProgEventList();
}

bool frmRptMeetProg::ageBoxLeft(QLineEdit* box, const QString& message)
{
    const int age = box->text().trimmed().toInt();
    if (age < 0 || age > 109) {
        m_session.prompt().message(message);
        box->setFocus();
        return false;
    }
    if (age == 0)
        box->clear();
    FillMeetProgEventList();
    return true;
}

void frmRptMeetProg::cmdSelectAll_Click()
{
    // The placeholder stands for no event round: it is never ticked.
    if (IsMeetProgPlaceholder(m_eventList))
        return;
    for (int row = 1; row <= m_eventList.lastRow(); ++row)
        m_eventList.set(row, col::Tick, true);
    m_eventGrid->gridModel()->redraw();
}

void frmRptMeetProg::cmdDeSelectAll_Click()
{
    for (int row = 1; row <= m_eventList.lastRow() && m_eventList.rowCount() > 0; ++row)
        m_eventList.set(row, col::Tick, false);
    m_eventGrid->gridModel()->redraw();
}

void frmRptMeetProg::cmdCreateReport_Click()
{
    ReportHeaderSettings header;
    header.PaperSize = m_printing.PaperSize;
    header.MeetDatabasePath = m_session.MeetDatabasePath();
    header.Formats = m_session.services().formats();
    header.Meet = m_session.MeetSettings();
    header.AgeColumnCode = common::GetAgeColumnCode(header.Meet);

    MeetProgramInputs in;
    in.options = options();
    in.eventList = &m_eventList;
    in.meet = &m_session.MeetDatabase();
    in.reports = m_printing.ReportDatabase;
    in.services = &m_session.services();
    in.labels = &m_printing.Labels;
    in.header = &header;
    in.printing = &m_printing;
    in.control = &m_control;
    in.prompt = &m_session.prompt();
    in.form = this;
    in.pdfFile = pdfFile;
    in.htmlFolder = &m_htmlFolder;
    in.htmlChooser = [this](const QString& title, const QString& folder, const QString& fileName, const QString& filter) {
        QFileDialog dialog(this, title, folder, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(u"htm"_s);
        dialog.selectFile(fileName);
        ui::fitFileDialog(dialog);
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                       : QString();
    };
    if (!in.reports) {
        m_session.prompt().error(u"Error: the report database is not open."_s);
        return;
    }
    m_creator.createReport(in);
}

void frmRptMeetProg::cmdClose_Click()
{
    QString error;
    if (!WriteMeetProgramPreferences(meetProgramPreferencesPath(), options(), &error))
        m_session.prompt().error(u"The meet program options could not be saved: "_s + error);
    hide();
}

void frmRptMeetProg::reject()
{
    cmdClose_Click();
}

void frmRptMeetProg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept(); // Esc does not close the screen
        return;
    }
    QDialog::keyPressEvent(event);
}

// The screen's keys act on release: Alt+C closes; Page Up, Page Down, Home and End move the
// event list whichever control has the focus.
void frmRptMeetProg::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_C && event->modifiers() == Qt::AltModifier) {
        cmdClose_Click();
        return;
    }
    if (m_eventGrid->moveByPageKey(event->key()))
        return;
    QDialog::keyReleaseEvent(event);
}

bool frmRptMeetProg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_sessionGrid && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString frmRptMeetProg::createReportCaption() const
{
    return m_createReport->text();
}

void frmRptMeetProg::setCreateReportButton(const QString& caption, int foreColour)
{
    m_createReport->setText(caption);
    QPalette palette = m_createReport->palette();
    palette.setColor(QPalette::ButtonText, foreColour == 0 ? QApplication::palette().color(QPalette::ButtonText)
                                                           : QColor::fromRgb(QRgb(foreColour)));
    m_createReport->setPalette(palette);
}

void frmRptMeetProg::setBusyPointer(bool busy)
{
    if (busy == m_busy || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    m_busy = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void frmRptMeetProg::processEvents()
{
    QCoreApplication::processEvents();
}

void frmRptMeetProg::unload()
{
    hide();
}

} // namespace velmora::reports
