/*
 * Builds and runs the options screen for five kinds of sheet, told apart by the letter in m_kind:
 * meet programs, performance lists, field score sheets, finish line sheets and lap counter sheets.
 * The constructor makes the controls once and sets them from the saved preferences. showForm then
 * refreshes sessions and teams, arranges the controls for the kind and fills the event list before
 * the dialog opens. A change of session, round, gender or age refills that list. Create Report
 * gathers options, list and databases into one input for m_creator; closing saves the options and
 * hides the screen.
 */
#include "reports/screens/frmRptMeetProg.h"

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
#include "reports/MeetProgramPreferences.h"
#include "reports/screens/ReportSaveDialog.h"
#include "reports/screens/ReportScreenParts.h"
#include "reports/screens/ReportScreenPlacement.h"
#include "platform/ui/screens/Typing.h"
#include "platform/errors/WriteRefusal.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFontInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QScreen>
#include <QTableView>

#include <optional>

namespace velmora::reports {

using namespace Qt::StringLiterals;
namespace col = common::EventListColumn;

namespace {

int tw(int twips)
{
    return ui::twipsToPixels(twips);
}

// Moves a control to its place in twips (into another frame when given), sized to its caption.
void put(QWidget* widget, int left, int top, QWidget* parent = nullptr)
{
    // The parent changes first because a child's position counts from its parent's corner.
    if (parent)
        widget->setParent(parent);
    placeAtTwips(widget, left, top);
}

// The characters go into a regular expression class: " 1-4" becomes [ 1-4]*, which with a length
// of 1 admits one blank or one digit from 1 to 4. The star lets the box be empty, so whoever reads
// the text must cope with that. The box owns its validator and deletes it with itself.
QLineEdit* numberBox(QWidget* parent, const QString& name, const QString& characters, int length)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(length);
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[%1]*"_s.arg(characters)), box));
    return box;
}

// The position in this table is the option's number: buildUi gives caption n to m_pref[n], and
// applyOptions and options() copy that box to and from pref[n]. A caption moved here without its
// pref constant would label the wrong switch.
const char* const prefCaptions[21] = {
    "Records", "Mark Standards", "Entry Qualifying Mark", "Event Comments", "Entry Marks", "Line For Results",
    "Competitor #", "Events With No Entries", "Event Start Time", "Entry Status", "Alternate Event #'s",
    "Advancement Formula", "Prior Round Results", "Round 1 Alternates", "Empty Lanes", "Show Ranks",
    "Multi-age Split", "Signature Line", "Next Rnd Alternates", "Region Split", "Team Split"};

} // namespace

frmRptMeetProg::frmRptMeetProg(database::MeetSession& session, ReportPrintContext& printing, QWidget* parent)
    : EventListReportScreen(parent), m_session(session), m_printing(printing)
{
    setObjectName(u"frmRptMeetProg"_s);
    // The controls must exist before applyOptions, which writes straight into them. The
    // preferences are read here only, so a later showForm finds the controls as they were left.
    buildUi();
    // The options as the last run left them.
    MeetProgramOptions saved;
    ReadMeetProgramPreferences(meetProgramPreferencesPath(), saved);
    applyOptions(saved);
}

frmRptMeetProg::~frmRptMeetProg() = default;

void frmRptMeetProg::buildUi()
{
    // 9600 twips wide; a low screen takes the compact layout.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen to ask, a size of 1366 by 768 stands in, so the layout can still be worked
    // out.
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1366, 768);
    m_compact = compactReportScreen(available);

    m_top = makeNamedPanel(this, u"vsTop"_s);
    m_middle = makeNamedPanel(this, u"vsMiddle"_s);
    m_bottom = makeNamedPanel(this, u"vsBottom"_s);
    m_buttonStrip = makeNamedPanel(this, u"vsButtons"_s);
    // The options keep their places in twips: their type is made small enough for the longest
    // caption of the Include frame's left column to fit before its right column.
    {
        QFont small = m_bottom->font();
        QCheckBox probe(u"Events With No Entries"_s);
        // The size drops a pixel at a time until the probe fits the 2035 twips between the left
        // column at 120 and the right one at 2200, less a gap of 45. If nothing fits, 9 pixels is
        // kept. This comes before the option controls are made because they are sized to their
        // captions in this type.
        for (int pixels = QFontInfo(small).pixelSize(); pixels >= 9; --pixels) {
            small.setPixelSize(pixels);
            probe.setFont(small);
            if (probe.sizeHint().width() <= tw(2200 - 120 - 45))
                break;
        }
        m_bottom->setFont(small);
    }

    // The session list, with the filters of the event list and the team beside it.
    m_sessionCaption = makeListCaption(m_top, u"lblSessionList"_s, u"SESSION LIST"_s);
    const SessionListGrid sessions = makeSessionListGrid(m_top, this, m_sessionList);
    m_sessionModel = sessions.model;
    m_sessionGrid = sessions.grid;
    setSessionListColumns({m_sessionModel, m_sessionGrid}, 4, false);
    // The session list never pages: those keys move the event list (on the form's key release).
    m_sessionGrid->installEventFilter(this);
    ui::RowChoosesWhatIsShown(*m_sessionGrid);
    connect(m_sessionGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { sessionRowChanged(); });

    put(makeCaptionLabel(m_top, u"lblRounds"_s, u"Rounds"_s), 4500, 30);
    m_rounds = new QButtonGroup(this);
    for (const auto& [index, caption] : {std::pair{0, "All Rounds"}, {1, "Prelims Only"}, {2, "Finals Only"}, {3, "Round 1 Only"}})
        put(makeOptionButton(m_rounds, m_top, u"optRnds"_s, QString::fromLatin1(caption), index), 4500, 270 + 240 * index);
    m_rounds->button(0)->setChecked(true);
    put(makeCaptionLabel(m_top, u"lblGender"_s, u"Gender"_s), 6150, 30);
    // These ids start at 1, so the first button stands at 30 + 240 = 270, level with All Rounds.
    // The checked id is handed on unchanged as the gender filter, so the numbers matter beyond the
    // layout.
    m_sex = new QButtonGroup(this);
    for (const auto& [index, caption] : {std::pair{1, "&Female"}, {2, "&Male"}, {3, "&Both"}})
        put(makeOptionButton(m_sex, m_top, u"optSex"_s, QString::fromLatin1(caption), index), 6150, 30 + 240 * index);
    m_sex->button(3)->setChecked(true);
    put(makeCaptionLabel(m_top, u"lblTeam"_s, u"Team :"_s), 7300, 30);
    m_team = new QComboBox(m_top);
    m_team->setObjectName(u"cboTeam"_s);
    m_team->setGeometry(tw(7300), tw(270), tw(1950), std::max(tw(330), m_team->sizeHint().height()));
    m_ageFrame = new QGroupBox(u"Age Range"_s, m_top);
    m_ageFrame->setObjectName(u"fraAgeRange"_s);
    m_ageFrame->setGeometry(tw(7300), tw(m_compact ? 660 : 940), tw(1950), tw(700));
    m_lowAge = numberBox(m_ageFrame, u"txtLowage"_s, u"0-9"_s, 3);
    m_highAge = numberBox(m_ageFrame, u"txtHighage"_s, u"0-9"_s, 3);
    m_lowAge->setGeometry(tw(150), tw(270), tw(600), tw(345));
    put(makeCaptionLabel(m_ageFrame, u"lblTo"_s, u"to"_s), 870, 315);
    m_highAge->setGeometry(tw(1200), tw(270), tw(600), tw(345));
    // idClicked comes from the user's clicks and not from setChecked, so setting a button in code
    // does not refill the event list.
    connect(m_rounds, &QButtonGroup::idClicked, this, [this] { FillMeetProgEventList(); });
    connect(m_sex, &QButtonGroup::idClicked, this, [this] { FillMeetProgEventList(); });
    // The ages are checked as they are left, and on Enter.
    m_typing = new ui::TypedForm(this, m_session.prompt());
    m_typing->addField(m_lowAge, [this] { return ageBoxLeft(m_lowAge, u"Low age limited to 0 - 109"_s); });
    m_typing->addField(m_highAge, [this] { return ageBoxLeft(m_highAge, u"high age limited to 0 - 109"_s); });
    for (QLineEdit* age : {m_lowAge, m_highAge})
        connect(age, &QLineEdit::returnPressed, this, [this, age] { m_typing->checkNow(age); });
    m_closeX = new QPushButton(m_top);
    m_closeX->setObjectName(u"cmdCloseX"_s);
    m_closeX->setGeometry(tw(9300), tw(30), tw(250), tw(250));
    // QDialog lets an auto-default button answer Enter. With that off, Enter typed in an age box
    // cannot press this button and close the screen.
    m_closeX->setAutoDefault(false);
    m_closeX->setToolTip(u"Close"_s);
    connect(m_closeX, &QPushButton::clicked, this, &frmRptMeetProg::cmdClose_Click);

    // The event list.
    m_eventCaption = makeListCaption(m_middle, u"lblEventList"_s, u"EVENT LIST "_s);
    m_eventGrid = new common::TickGrid(m_eventList, m_middle);
    m_eventGrid->setObjectName(u"TDBGridEvt"_s);
    m_eventGrid->setCurrentColumnAfterClick(col::Heats);

    // The buttons, down the right-hand side.
    StripButtons strip(m_buttonStrip, m_compact ? 400 : 700);
    const auto button = [&strip](const QString& name, const QString& caption) { return strip.add(name, caption); };
    connect(button(u"cmdSelectAll"_s, u"Select &All"_s), &QPushButton::clicked, this, &frmRptMeetProg::cmdSelectAll_Click);
    connect(button(u"cmdDeSelectAll"_s, u"&De-Select All"_s), &QPushButton::clicked, this,
            &frmRptMeetProg::cmdDeSelectAll_Click);
    connect(button(u"cmdPreferences"_s, u"&Preferences"_s), &QPushButton::clicked, this, [this] {
        // The preferences screen is reached through a function that may be unset; then a message
        // takes its place. Either way the focus goes back to the session list.
        if (m_openPreferences)
            m_openPreferences();
        else
            m_session.prompt().message(u"Report Preferences. "_s + common::NotCompletedMessage());
        m_sessionGrid->setFocus();
    });
    m_createReport = button(u"cmdCreateReport"_s, u"C&reate Report"_s);
    connect(m_createReport, &QPushButton::clicked, this, &frmRptMeetProg::cmdCreateReport_Click);
    connect(button(u"cmdClose"_s, u"&Close"_s), &QPushButton::clicked, this, &frmRptMeetProg::cmdClose_Click);
    // The strip is as wide as the widest caption, Create Report's working one included; the
    // screen widens with it.
    m_stripWidth =
        strip.fitWidestCaption(m_compact ? u"Creating..."_s : u"Creating Report Please Wait..."_s, *m_createReport);
    // The design width of 9600 twips counts 1500 for the button strip, so 8100 remain and the
    // measured strip is added. The loop below moves the filters right by the same excess: a strip
    // of 120 pixels where 1500 twips make 100 shifts them by 20. It takes direct children only, as
    // the controls in the age frame travel with it, and it must run once, since a second pass
    // would add the shift again.
    placeReportScreen(*this, available, tw(9600 - 1500) + m_stripWidth, m_compact);
    // The session list takes the extra width; the filters and the team keep to the right.
    for (QWidget* control : m_top->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (control != m_sessionGrid && control != m_sessionCaption && control != m_closeX)
            control->move(control->x() + m_stripWidth - tw(1500), control->y());

    // The options: Columns and Time Stamp, the Include frame, the Format frame.
    const auto frame = [&](int index, const QString& caption, int left, int widthTwips) {
        // The index is the frame's slot in m_frames, which applyKind uses to show and hide it.
        // Slots 0, 1, 2 and 4 are filled here and slot 3 is not, hence the null test in
        // layOutPanels.
        auto* box = new QGroupBox(caption, m_bottom);
        box->setObjectName(u"fraQuestion"_s + QString::number(index));
        box->setGeometry(tw(left), tw(60), tw(widthTwips), tw(3020));
        m_frames[size_t(index)] = box;
        return box;
    };
    QGroupBox* columns = frame(0, u"Columns"_s, 60, 1440);
    // Columns and Time Stamp share one column of the panel. Columns ends at 60 + 1440 = 1500 and
    // Time Stamp starts at 1620, which leaves 120 twips between them.
    columns->resize(columns->width(), tw(1440));
    m_column = new QButtonGroup(this);
    for (const auto& [index, caption] : {std::pair{0, "Single"}, {1, "Double"}, {2, "Triple"}, {3, "Flat HTML"}})
        put(makeOptionButton(m_column, columns, u"optColumn"_s, QString::fromLatin1(caption), index), 120, 240 + 240 * index);
    QGroupBox* stamp = frame(1, u"Time Stamp"_s, 60, 1440);
    stamp->setGeometry(tw(60), tw(1620), tw(1440), tw(1200));
    m_dateTime = new QButtonGroup(this);
    for (const auto& [index, caption] : {std::pair{0, "Date + Time"}, {1, "Date Only"}, {2, "None"}})
        put(makeOptionButton(m_dateTime, stamp, u"optDateTime"_s, QString::fromLatin1(caption), index), 120, 240 + 240 * index);

    QGroupBox* include = frame(2, u"Include in Meet Program"_s, 1560, 4200);
    for (int index = 0; index < 21; ++index) {
        auto* box = new QCheckBox(QString::fromLatin1(prefCaptions[index]), include);
        box->setObjectName(u"chkPref"_s + QString::number(index));
        m_pref[size_t(index)] = box;
    }
    // The left column holds 0 to 9 and the right one the kind's own switches; each kind moves
    // Alternate Event #'s, Advancement Formula, Empty Lanes and Signature Line to its places.
    for (int index = 0; index <= 9; ++index)
        put(m_pref[size_t(index)], 120, 200 + 240 * index);
    // Show Ranks and the three splits are missing from both columns because they move to the
    // Format frame further down. Empty Lanes starts at 2360, the height of Entry Status on the
    // left (200 + 240 * 9), and applyKind relies on that match.
    for (const auto& [index, top] : {std::pair{10, 200}, {11, 680}, {12, 920}, {13, 1160}, {18, 1400}, {17, 1640}, {14, 2360}})
        put(m_pref[size_t(index)], 2200, top);
    m_psychFrame = new QGroupBox(u"Sort Order"_s, include);
    m_psychFrame->setObjectName(u"fraPsychSort"_s);
    m_psychFrame->setGeometry(tw(2200), tw(200), tw(1950), tw(1200));
    m_psychSort = new QButtonGroup(this);
    for (const auto& [index, caption] :
         {std::pair{0, "Best to Worst"}, {1, "Worst to Best"}, {2, "Alphabetical"}, {3, "Competitor #"}})
        put(makeOptionButton(m_psychSort, m_psychFrame, u"optPsychSort"_s, QString::fromLatin1(caption), index), 120, 230 + 225 * index);
    m_entriesFrame = new QGroupBox(include);
    m_entriesFrame->setObjectName(u"fraEntries"_s);
    m_entriesFrame->setGeometry(tw(2200), tw(1460), tw(1950), tw(860));
    m_entries = new QButtonGroup(this);
    for (const auto& [index, caption] : {std::pair{0, "All entries"}, {1, "Entries minus scr"}, {2, "Scratches only"}})
        put(makeOptionButton(m_entries, m_entriesFrame, u"optEntriesChoice"_s, QString::fromLatin1(caption), index), 120, 120 + 240 * index);
    m_topHowManyLabel = makeCaptionLabel(include, u"lblTopHowMany"_s, u"Top How Many :"_s);
    put(m_topHowManyLabel, 2200, 2420);
    m_topHowMany = numberBox(include, u"txtTopHowMany"_s, u" 0-9"_s, 3);
    m_relayNamesLabel = makeCaptionLabel(include, u"lblNumRelNames"_s, u"Relay Names (0-8) :"_s);
    put(m_relayNamesLabel, 2200, 2730);
    m_relayNames = numberBox(include, u"txtNumRelNames"_s, u" 0-8"_s, 1);
    // Both boxes line up after the longer label.
    const int boxLeft = std::max(m_topHowManyLabel->geometry().right(), m_relayNamesLabel->geometry().right()) + 6;
    // QRect::right() is the last pixel inside the label, so the added 6 leaves five clear pixels
    // before the boxes.
    m_topHowMany->setGeometry(boxLeft, tw(2370), tw(450), tw(300));
    m_relayNames->setGeometry(boxLeft, tw(2680), tw(450), tw(300));

    QGroupBox* format = frame(4, u"Format"_s, 5820, 2200);
    m_onePerPage = new QCheckBox(u"1 Event Per Page"_s, format);
    m_onePerPage->setObjectName(u"chkOnePerPage"_s);
    put(m_onePerPage, 120, 240);
    put(m_pref[pref::ShowRanks], 120, 480, format);
    m_doubleSpace = new QCheckBox(u"Double Space"_s, format);
    m_doubleSpace->setObjectName(u"chkDblSpace"_s);
    put(m_doubleSpace, 120, 760);
    // The three boxes start on the same spot. For performance lists applyKind moves Region Split
    // to 1320 and Team Split to 1600, and leaves Multi-age Split at 1040; other kinds hide them.
    for (int index : {pref::MultiAgeSplit, pref::RegionSplit, pref::TeamSplit})
        put(m_pref[size_t(index)], 120, 1040, format);
    auto* line = new QFrame(format);
    line->setObjectName(u"Line1"_s);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(tw(120), tw(1900), tw(1950), tw(30));
    m_line1 = line;
    m_marks = new QButtonGroup(this);
    for (const auto& [index, caption] : {std::pair{0, "Standard"}, {1, "Std + Unconv"}, {2, "Unconv + Notes"}})
        put(makeOptionButton(m_marks, format, u"optStdorUnConv"_s, QString::fromLatin1(caption), index), 120, 2000 + 240 * index);
    m_ignorePerfList = new QCheckBox(u"Ignore PerfList"_s, format);
    m_ignorePerfList->setObjectName(u"chkIgnorePerformanceList"_s);
    put(m_ignorePerfList, 120, 2760);
    // Multi-age, Region and Team Split exclude each other.
    for (int index : {pref::MultiAgeSplit, pref::RegionSplit, pref::TeamSplit}) {
        // A handler is used because an exclusive button group would not let the user clear the
        // last tick, and here none of the three may be chosen. It listens to clicked, which
        // setChecked does not emit, so clearing the others does not call it again. With Multi-age
        // on, a click on Region leaves only Region ticked.
        connect(m_pref[size_t(index)], &QCheckBox::clicked, this, [this, index](bool ticked) {
            if (!ticked)
                return;
            for (int other : {pref::MultiAgeSplit, pref::RegionSplit, pref::TeamSplit})
                if (other != index)
                    m_pref[size_t(other)]->setChecked(false);
        });
    }

    // Lap-counter sheets show only the sheet size below the lists.
    m_athPerLapLabel = makeCaptionLabel(m_bottom, u"lblAthPerLapSheet"_s, u"Athletes Per Lap Counter Sheet (1-4) :"_s);
    put(m_athPerLapLabel, 120, 400);
    m_athPerLapSheet = numberBox(m_bottom, u"txtAthPerLapSheet"_s, u" 1-4"_s, 1);
    m_athPerLapSheet->setGeometry(m_athPerLapLabel->geometry().right() + tw(120), tw(380), tw(540), tw(300));

    // Each frame holds its controls whole, under its title and top line in this style and type; a
    // control a kind moves later keeps the same room. Inner frames first: their frame fits them.
    const QList<QGroupBox*> frames = findChildren<QGroupBox*>();
    // findChildren lists a frame ahead of the frames inside it, so walking backwards reaches Sort
    // Order before the Include frame around it. The room kept in m_titleRooms is in pixels, and
    // applyKind adds it when it moves a control within that frame.
    for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame) {
        if (const int room = fitFrameToControls(**frame); room > 0)
            m_titleRooms.insert(*frame, room);
    }
    layOutPanels();
}

// Places the panels from the current window size, the strip width and the kind. It runs at the end
// of buildUi and again from applyKind, because the height of the options depends on the kind.
void frmRptMeetProg::layOutPanels()
{
    // The session panel docks at the top, the options at the bottom, the buttons on the right;
    // the event list fills the rest. Each grid keeps 50 twips to its panel's edges.
    const int topHeight = tw(m_compact ? 1460 : 1720);
    // An option frame starts at 60 and is 3020 high, so with 60 below it the panel needs 3140
    // twips. The loop below raises that for a frame that grew; bottom() is the last pixel inside,
    // hence its + 1. Hidden frames are measured too, as hiding leaves their geometry in place.
    int bottomHeight = tw(m_kind == u"T"_s ? 1000 : 3140);
    // The options' frames whole, however much they grew to hold their controls.
    if (m_kind != u"T"_s)
        for (const QGroupBox* frame : m_frames)
            if (frame)
                bottomHeight = std::max(bottomHeight, frame->geometry().bottom() + 1 + tw(60));
    const int stripWidth = m_stripWidth;
    const int listWidth = width() - stripWidth;
    m_top->setGeometry(0, 0, width(), topHeight);
    m_bottom->setGeometry(0, height() - bottomHeight, listWidth, bottomHeight);
    // The event list takes what the other two panels leave: in a window 600 pixels high with 115
    // above and 210 below, it gets 275. The limit of 0 keeps a very low window from giving a
    // negative height.
    m_middle->setGeometry(0, topHeight, listWidth, std::max(0, height() - topHeight - bottomHeight));
    m_buttonStrip->setGeometry(listWidth, topHeight, stripWidth, std::max(0, height() - topHeight));
    const int captionHeight = m_sessionCaption->sizeHint().height();
    // The same excess by which buildUi moved the filters is added here, so the list still ends 100
    // twips short of the Rounds buttons at 4500.
    const int sessionWidth = tw(4400) + stripWidth - tw(1500);
    m_sessionCaption->setGeometry(0, 0, sessionWidth, captionHeight);
    m_sessionGrid->setGeometry(0, captionHeight, sessionWidth, std::max(0, topHeight - tw(50) - captionHeight));
    m_closeX->move(width() - tw(300), tw(30));
    m_eventCaption->setGeometry(0, 0, listWidth - tw(50), captionHeight);
    m_eventGrid->setGeometry(0, captionHeight, listWidth - tw(50),
                             std::max(0, m_middle->height() - tw(50) - captionHeight));
}

// Everything is filled before the dialog appears. exec then holds the caller until the screen is
// hidden, which is how cmdClose_Click ends it.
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
        // Session rows count from 1: row 1 is the all-sessions row and row 2 the first session. If
        // row 5 was chosen and the meet now has four rows, the choice falls back to row 2, or to
        // row 1 when there are no sessions.
        common::FillSessionList(m_session.MeetDatabase(), m_sessionList, m_session.MeetSettings().military_time);
        m_sessionModel->rebind();
        // The first showing starts on the first session; later openings keep the session chosen
        // while the meet still has that row.
        if (m_firstShowing || m_sessionRow > m_sessionList.rowCount())
            m_sessionRow = m_sessionList.rowCount() >= 2 ? 2 : 1;
        m_firstShowing = false;
        {
            // The grid counts rows from 0, hence the - 1. The selection's signals are held back
            // because the event list is filled once at the end, after applyKind has set its
            // columns.
            const QSignalBlocker blocker(m_sessionGrid->selectionModel());
            m_sessionGrid->selectRow(m_sessionRow - 1);
        }
        // The all-sessions row stays in view above a session of the first page.
        m_sessionGrid->scrollToTop();
        m_sessionGrid->scrollTo(m_sessionModel->index(m_sessionRow - 1, 0), QAbstractItemView::EnsureVisible);
        database::FillTeamCombo(this, m_session);
    } catch (const errors::Error& e) {
        // A failure skips the rest of the block and is reported, and the screen still opens: the
        // kind's layout, the event list and the focus are dealt with after it.
        m_session.prompt().error(u"Error: "_s + errors::failureOfCommand(u"Meet Program"_s, e));
    }
    applyKind();
    FillMeetProgEventList();
    m_sessionGrid->setFocus();
}

// Fits the one set of controls to the kind in m_kind. Values are kept when a control is hidden, so
// a switch set for one kind still counts in options() for another. A position given here must not
// clash with a control shown for the same kind, as several places are shared between kinds.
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
    const bool field = k == u"F"_s;
    const bool lane = k == u"L"_s;
    const bool lap = k == u"T"_s;

    // What every kind starts from; a control a kind leaves alone keeps its place and value.
    m_athPerLapLabel->hide();
    m_athPerLapSheet->hide();
    // A visit as lap counter sheets hides these frames, so they are shown again first and the
    // branches below hide what the kind does without.
    for (int index : {0, 1, 2, 4})
        m_frames[size_t(index)]->show();
    for (int index : {pref::MultiAgeSplit, pref::RegionSplit, pref::TeamSplit})
        m_pref[size_t(index)]->hide();

    // Without a position the control only changes visibility. With one, the twips count from the
    // frame's original top and the title room is added: where 440 twips make 29 pixels and the
    // frame grew by 6, the control lands at 35. Leaving the room out would push it up into the
    // title.
    const auto show = [this](QWidget* widget, bool shown, std::optional<QPoint> twips = {}) {
        widget->setVisible(shown);
        if (twips)
            widget->move(tw(twips->x()), tw(twips->y()) + m_titleRooms.value(widget->parentWidget()));
    };
    const auto showLeft = [](QWidget* widget, bool shown, int leftTwips) {
        widget->setVisible(shown);
        widget->move(tw(leftTwips), widget->y());
    };
    QCheckBox* const* p = m_pref.data();
    if (lap) {
        for (int index : {0, 1, 2, 4})
            m_frames[size_t(index)]->hide();
        m_athPerLapLabel->show();
        m_athPerLapSheet->show();
        m_athPerLapLabel->move(m_athPerLapLabel->x(), tw(400));
        m_athPerLapSheet->move(m_athPerLapSheet->x(), tw(380));
    } else {
        m_frames[0]->setVisible(mp || perf);
        // x() is in pixels while show takes twips, so it is multiplied back at fifteen to the
        // pixel: 4 pixels give 60. When the Columns frame is hidden, Time Stamp rises from 1620 to
        // 75 and takes its place.
        show(m_frames[1], true, QPoint(m_frames[1]->x() * 15, mp || perf ? 1620 : 75));
        m_frames[4]->setVisible(mp || perf);
        show(p[pref::LineForResults], mp || perf);
        show(p[pref::EntryStatus], perf);
        // For performance lists the right column is taken by Sort Order and the entries choice, so
        // this box goes under the left column, at 2360 + 240 = 2600. For field and finish line
        // sheets it takes 1400, the row of Line For Results (200 + 240 * 5), which those kinds
        // hide.
        show(p[pref::AlternateEventNumbers], true,
             mp ? QPoint(2200, 440) : perf ? QPoint(120, 2600) : QPoint(120, 1400));
        if (mp)
            show(p[pref::AdvancementFormula], true, QPoint(2200, 680));
        else
            show(p[pref::AdvancementFormula], lane, lane ? std::optional(QPoint(2200, 440)) : std::nullopt);
        show(p[pref::PriorRoundResults], mp, mp ? std::optional(QPoint(2200, 920)) : std::nullopt);
        show(p[pref::RoundOneAlternates], mp, mp ? std::optional(QPoint(2200, 1160)) : std::nullopt);
        // Empty Lanes moves to the left column at its own height, into the row of Entry Status.
        // The two do not meet, since Entry Status is shown for performance lists alone.
        if (mp || lane)
            showLeft(p[pref::EmptyLanes], true, 120);
        else
            p[pref::EmptyLanes]->hide();
        show(p[pref::SignatureLine], lane, lane ? std::optional(QPoint(2200, 680)) : std::nullopt);
        show(p[pref::NextRoundAlternates], mp, mp ? std::optional(QPoint(2200, 1400)) : std::nullopt);
        m_topHowManyLabel->setVisible(perf);
        m_topHowMany->setVisible(perf);
        m_psychFrame->setVisible(perf);
        m_entriesFrame->setVisible(perf);
        m_relayNamesLabel->setVisible(mp || perf || lane);
        m_relayNames->setVisible(mp || perf || lane);
        show(p[pref::ShowRanks], perf);
        show(p[pref::MultiAgeSplit], perf);
        show(p[pref::RegionSplit], perf, perf ? std::optional(QPoint(120, 1320)) : std::nullopt);
        show(p[pref::TeamSplit], perf, perf ? std::optional(QPoint(120, 1600)) : std::nullopt);
        m_line1->setVisible(perf);
        for (int index = 0; index < 3; ++index)
            m_marks->button(index)->setVisible(perf);
        m_doubleSpace->setVisible(perf);
        // In the meet program this box takes the place of Show Ranks at 480, which only
        // performance lists show. The remaining kinds need no case, because the Format frame
        // around it is hidden for them.
        if (mp)
            show(m_ignorePerfList, true, QPoint(120, 480));
        else if (perf)
            m_ignorePerfList->hide();
    }
    const bool declaration = m_session.MeetSettings().use_declarationmethod;
    // Only the wording follows the meet's declaration setting. The ids 1 and 2 stay, so options()
    // reports the same numbers under either wording. The buttons are resized because the new text
    // may be longer than the one they were made for.
    if (perf) {
        m_entries->button(1)->setText(declaration ? u"Declared only"_s : u"Entries minus scr"_s);
        m_entries->button(2)->setText(declaration ? u"Undeclared only"_s : u"Scratches only"_s);
        for (int index : {1, 2})
            m_entries->button(index)->adjustSize();
    }
    // This waits until the kind's frames are settled, and gives the event list the space that the
    // options leave.
    layOutPanels();

    // SetupEventGrid: field score sheets give the Format column's width to the event name.
    QList<common::TickGridColumn> columns{{col::Tick, u" "_s, 500, Qt::AlignHCenter, true},
                                          {col::ShownNumber, u"Evt #"_s, 650, Qt::AlignHCenter},
                                          {col::Round, u"Rnd"_s, 600, Qt::AlignHCenter},
                                          {col::StatusWord, u"Status"_s, 1200, Qt::AlignHCenter}};
    if (!field)
        columns.append({col::ListKind, u"Format"_s, 700, Qt::AlignHCenter});
    // The 700 twips of the dropped Format column go to the name, 3250 + 700 = 3950, so the columns
    // add up to the same width for field sheets.
    columns.append({col::Title, u"Event Name"_s, field ? 3950 : 3250, Qt::AlignLeft, false, true});
    columns.append({col::Heats, field ? u"Flights"_s : u"Heats"_s, 500, Qt::AlignHCenter});
    m_eventGrid->setColumns(columns);
}

// The numbers must be ids that the groups hold, as button() gives null for an unknown one: 0 to 3
// for column and sort order, 0 to 2 for time stamp, entries and marks. setChecked does not set off
// the handler that keeps the three splits apart, so their ticks are taken as they come.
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

// Takes a snapshot of the controls, for a report run and for saving at close. Top How Many and
// Relay Names stay text, so an empty box remains distinct from 0.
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
    // On row 1, all sessions, the session fields keep their initial values. Otherwise column 3 of
    // the list gives the title, column 0 the day and column 4 the session's key.
    if (m_sessionRow >= 2 && m_sessionRow <= m_sessionList.lastRow()) {
        o.sessionTitle = m_sessionList.text(m_sessionRow, 3);
        o.sessionDay = m_sessionList.text(m_sessionRow, 0).toInt();
        o.sessionPtr = m_sessionList.text(m_sessionRow, 4).toLongLong();
    }
    const int team = m_team->currentIndex();
    // currentIndex is -1 while no team is chosen, and the team fields then stay as they were
    // initialised.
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
    // An sessionPtr left at its initial value goes with the all-sessions row. The ages are passed
    // as typed text, so an empty box reaches the filter as an empty string.
    MeetProgramListFilters filters;
    filters.gender = m_sex->checkedId();
    filters.rounds = m_rounds->checkedId();
    filters.lowAge = m_lowAge->text();
    filters.highAge = m_highAge->text();
    if (m_sessionRow >= 2 && m_sessionRow <= m_sessionList.lastRow())
        filters.sessionPtr = m_sessionList.text(m_sessionRow, 4).toLongLong();
    try {
        // The hourglass lives inside the try block, so it is gone again before the catch block
        // shows its message.
        const ui::Hourglass hourglass;
        // The namespace is spelled out because the member function of the same name hides the free
        // one inside this class.
        reports::FillMeetProgEventList(m_session.MeetDatabase(), m_session.services(), m_kind, filters, m_eventList);
    } catch (const errors::Error& e) {
        // The list stays usable: it shows no event round.
        m_eventList = common::GridArray();
        m_session.prompt().error(u"Error: "_s + errors::failureOfCommand(u"Meet Program"_s, e));
    }
    // The grid is bound again after success and failure alike, since m_eventList has new contents
    // in both cases.
    m_eventGrid->rebind();
}

void frmRptMeetProg::sessionRowChanged()
{
    // With no current row the grid answers -1, which becomes 0 and is ignored. The row already in
    // use is ignored too, which spares a second reading of the same events.
    const int row = m_sessionGrid->currentIndex().row() + 1;
    if (row < 1 || row == m_sessionRow)
        return;
    m_sessionRow = row;
    FillMeetProgEventList();
}

bool frmRptMeetProg::ageBoxLeft(QLineEdit* box, const QString& message)
{
    // A refused age returns false to the typing check and leaves the event list as it was.
    if (!AgeBoxAccepted(box, message, m_session.prompt()))
        return false;
    FillMeetProgEventList();
    return true;
}

void frmRptMeetProg::cmdSelectAll_Click()
{
    m_eventGrid->tickAll();
}

void frmRptMeetProg::cmdDeSelectAll_Click()
{
    m_eventGrid->untickAll();
}

void frmRptMeetProg::cmdCreateReport_Click()
{
    const ReportHeaderSettings header = CurrentReportHeader(m_session, m_printing.PaperSize);

    MeetProgramInputs in;
    // The options are copied, while most of the other inputs are pointers to what the screen and
    // session hold. header is a local variable, so its pointer is good only until this method
    // returns.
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
    in.htmlChooser = htmlSaveDialog(this);
    // If the report database is not open, the method ends here and no run is started.
    if (!ReportDatabaseOpen(m_printing, m_session.prompt()))
        return;
    m_creator.createReport(in);
}

void frmRptMeetProg::cmdClose_Click()
{
    QString error;
    // Written again at every close: a disk that refuses it (full, read-only) is not said again at
    // each, as no file written again later is; any other failure is.
    if (!WriteMeetProgramPreferences(meetProgramPreferencesPath(), options(), &error) && !errors::saysRefusedWrite(error))
        m_session.prompt().error(u"The meet program options could not be saved: "_s + error);
    hide();
}

bool frmRptMeetProg::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true consumes the key, so the session grid does not scroll by it. Other events
    // take the usual way through QDialog.
    if (watched == m_sessionGrid && IsSessionListPageKey(event))
        return true;
    return QDialog::eventFilter(watched, event);
}

QString frmRptMeetProg::createReportCaption() const
{
    return m_createReport->text();
}

// A colour of 0 means the run is over, and the caption passed with it is then not used.
void frmRptMeetProg::setCreateReportButton(const QString& caption, int foreColour)
{
    // The run's own colour marks its working caption; without one the button reads as it was made.
    if (foreColour == 0)
        ui::showDone(*m_createReport);
    else
        ui::showAtWork(*m_createReport, caption);
}

void frmRptMeetProg::setBusyPointer(bool busy)
{
    m_busyPointer.set(busy);
}

void frmRptMeetProg::processEvents()
{
    // Pending input is handled along with repainting, so a click on this screen can run its
    // handler inside this call, before the report run goes on.
    QCoreApplication::processEvents();
}

// Hides the screen without writing the options, unlike cmdClose_Click. The object and its controls
// remain, ready for another showForm.
void frmRptMeetProg::unload()
{
    hide();
}

} // namespace velmora::reports
