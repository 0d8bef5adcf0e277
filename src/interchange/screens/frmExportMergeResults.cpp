/*
 * Lets the user narrow a meet's rounds by session, gender and kind of round and tick the ones to
 * merge. Changing any of the three runs LoadMergeEventList, which refills the event array from the
 * current choices. exec rebuilds both lists when m_reload is set, as it is after Create Export or
 * Close. Create Export closes the window whether or not anything is ticked: m_accept says if there
 * is work to do, and m_fileChoice which kind of round was chosen.
 */
#include "interchange/screens/frmExportMergeResults.h"

#include "common/SessionList.h"
#include "common/screens/TickGrid.h"
#include "database/MeetSession.h"
#include "interchange/MergeEventList.h"
#include "interchange/MergeResultsExport.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/ChoosingList.h"
#include "platform/ui/screens/Hourglass.h"
#include "reports/screens/ReportScreenParts.h"
#include "platform/errors/WriteRefusal.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::interchange {

using namespace Qt::StringLiterals;

namespace {

int tw(int twips) { return ui::twipsToPixels(twips); }

const QString Notes = u" - This menu is used to merge results from two computers.  Select the events to merge into "
                      u"another database.\n"
                      u" - Only eligible events are shown. There are 3 kinds of results mergers:\n"
                      u" - 1) Completed rounds are those that have results for every athlete/relay through the round "
                      u"shown.\n"
                      u" - 2) Seeded rounds are those rounds that are seeded, but have no results entered for the "
                      u"given round.\n"
                      u" - 3) Partially Completed is used when the same event is run from two computers that are not "
                      u"sharing the database."_s;

// The session list: Page Up, Page Down, Home and End move the event list instead.
class SessionGrid : public QTableView {
public:
    // Keeps a plain pointer to the event grid without owning it, so that grid has to exist before
    // this one is made.
    SessionGrid(common::TickGrid* events, QWidget* parent) : QTableView(parent), m_events(events) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        switch (event->key()) {
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            // exec puts the focus on the session list, so these keys page through the events
            // without leaving it. Arrow keys fall to the base class and move between sessions.
            m_events->moveByPageKey(event->key());
            event->accept();
            return;
        default:
            QTableView::keyPressEvent(event);
        }
    }

private:
    common::TickGrid* m_events;
};

} // namespace

frmExportMergeResults::frmExportMergeResults(database::MeetSession& session, QWidget* parent)
    : TickListDialog(true, parent), m_session(session)
{
    setObjectName(u"frmExportMergeResults"_s);
    setWindowTitle(u"Merge Results"_s);
    m_sessions.redim(1, 1, 0, 5);
    m_events.redim(1, 1, 0, mergelist::LastColumn);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(tw(90), tw(90), tw(90), tw(90));
    auto* body = new QHBoxLayout;
    outer->addLayout(body, 1);

    auto* left = new QWidget(this);
    left->setObjectName(u"vsLeft"_s);
    left->setFixedWidth(tw(1605) + tw(200));
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    const auto group = [this, left](const QString& name, const QString& title, const QString& optionName,
                                    const QList<QPair<int, QString>>& options, QButtonGroup*& buttons) {
        auto* box = new QGroupBox(left);
        box->setObjectName(name);
        auto* layout = new QVBoxLayout(box);
        auto* label = new QLabel(title, box);
        layout->addWidget(label);
        buttons = new QButtonGroup(this);
        for (const auto& [index, text] : options) {
            auto* option = new QRadioButton(text, box);
            option->setObjectName(optionName + QString::number(index));
            // The id is set here because LoadMergeEventList reads checkedId and turns it into
            // gender and round kind; ids chosen by QButtonGroup itself are negative.
            buttons->addButton(option, index);
            layout->addWidget(option);
        }
        return box;
    };
    auto* gender = group(u"fraGender"_s, u"Gender"_s, u"optSex_"_s, {{1, u"Female"_s}, {2, u"Male"_s}, {3, u"Both"_s}}, m_sex);
    gender->findChild<QLabel*>()->setObjectName(u"Label1"_s);
    auto* rounds = group(u"fraRounds"_s, u"Rounds"_s, u"optRnds_"_s,
                         {{0, u"Completed"_s}, {1, u"Seeded"_s}, {2, u"Partially\nCompleted"_s}}, m_rounds);
    rounds->findChild<QLabel*>()->setObjectName(u"lblFilter"_s);
    // Both genders and completed rounds are the opening choice. rebuild leaves these buttons
    // alone, so later showings keep what the user picked.
    m_sex->button(3)->setChecked(true);
    m_rounds->button(0)->setChecked(true);
    leftLayout->addWidget(gender);
    leftLayout->addWidget(rounds);
    const auto button = [left, leftLayout](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, left);
        b->setObjectName(name);
        b->setAutoDefault(false);
        leftLayout->addWidget(b);
        return b;
    };
    QPushButton* selectAll = button(u"cmdSelectAll"_s, u"Select &All"_s);
    QPushButton* deselectAll = button(u"cmdDeSelectAll"_s, u"&De-Select All"_s);
    leftLayout->addSpacing(tw(240));
    QPushButton* create = button(u"cmdCreateExport"_s, u"Create &Export"_s);
    QPushButton* close = button(u"cmdClose"_s, u"&Close"_s);
    leftLayout->addStretch(1);
    body->addWidget(left);

    auto* right = new QVBoxLayout;
    body->addLayout(right, 1);
    m_eventGrid = new common::TickGrid(m_events, this);
    m_eventGrid->setObjectName(u"TDBGridEvt"_s);
    setTickList(m_eventGrid);
    m_eventGrid->setPlaceholderColumn(mergerow::EventPtr);
    m_eventGrid->setCurrentColumnAfterClick(mergelist::Hidden);
    m_eventGrid->gridModel()->setStatusColumn(mergelist::Status);
    m_eventGrid->gridModel()->setRoundStatusColumn(mergelist::Mode);
    m_eventGrid->setColumns({{mergerow::Selected, u" "_s, 500, Qt::AlignHCenter, true},
                             {mergelist::EventNumber, u"Evt #"_s, 650},
                             {mergerow::Round, u"Round"_s, 700},
                             {mergelist::Status, u"Status"_s, 1200},
                             {mergelist::Title, u"Event Name"_s, 3250, Qt::AlignLeft, false, true}});

    m_sessionModel = new common::TickGridModel(m_sessions, this);
    // Columns 0 to 3 are shown. Column 4, the key that LoadMergeEventList reads, stays out of
    // sight.
    m_sessionModel->setColumns({{0, u"Day"_s, 550}, {1, u"Start Time"_s, 1000}, {2, u"Session #"_s, 1000},
                                {3, u"Session Title"_s, 1500, Qt::AlignLeft, false, true}});
    m_sessionGrid = new SessionGrid(m_eventGrid, this);
    m_sessionGrid->setObjectName(u"TDBGridSess"_s);
    m_sessionGrid->setModel(m_sessionModel);
    m_sessionGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_sessionGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_sessionGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_sessionGrid->verticalHeader()->hide();
    m_sessionGrid->verticalHeader()->setDefaultSectionSize(m_sessionGrid->fontMetrics().height() + 4);
    m_sessionGrid->horizontalHeader()->setStretchLastSection(true);
    for (const auto& [column, width] : {std::pair{0, 550}, std::pair{1, 1000}, std::pair{2, 1000}})
        m_sessionGrid->setColumnWidth(column, std::max(tw(width), m_sessionGrid->horizontalHeader()->sectionSizeHint(column)));

    QLabel* sessionCaption = reports::makeListCaption(this, u"lblSessionList"_s, u"SESSION LIST"_s);
    QLabel* eventCaption = reports::makeListCaption(this, u"lblEventList"_s, u"EVENT LIST "_s);
    right->addWidget(sessionCaption);
    right->addWidget(m_sessionGrid);
    right->addWidget(eventCaption);
    right->addWidget(m_eventGrid, 1);

    m_notes = makeNotesPanel(this);
    outer->addWidget(m_notes);

    // idClicked comes once per click, where a toggled signal would come twice, for the button
    // going off and the one going on, and load the list twice.
    connect(m_sex, &QButtonGroup::idClicked, this, [this] { LoadMergeEventList(); });
    connect(m_rounds, &QButtonGroup::idClicked, this, [this] { LoadMergeEventList(); });
    connect(selectAll, &QPushButton::clicked, this, [this] { m_eventGrid->tickAll(); });
    connect(deselectAll, &QPushButton::clicked, this, [this] { m_eventGrid->untickAll(); });
    connect(create, &QPushButton::clicked, this, [this] { cmdCreateExport_Click(); });
    connect(close, &QPushButton::clicked, this, [this] { closeDialog(); });

    // Size and place: 9600 twips wide, most of the screen high.
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1366, 768);
    // A screen with less than 8000 twips of usable height is filled but for 25 twips; a larger one
    // is used to 85 percent. At 15 twips a pixel, 768 pixels are 11520 twips, so the window gets
    // 652 pixels. The session list's height goes by the same test.
    const int height = screen.height() - tw(25) < tw(8000) ? screen.height() - tw(25) : int(screen.height() * 0.85);
    m_sessionGrid->setFixedHeight(screen.height() - tw(25) < tw(8000) ? tw(1460) : tw(1720));
    resize(std::min(std::max(tw(9600), sizeHint().width()), screen.width()), height);
}

frmExportMergeResults::~frmExportMergeResults() = default;

// Turns the view's row, counted from 0, into the array's, counted from 1. With no current cell it
// answers 1, the row for which no session key is read.
int frmExportMergeResults::sessionRow() const
{
    const QModelIndex current = m_sessionGrid->currentIndex();
    return current.isValid() ? current.row() + 1 : 1;
}

int frmExportMergeResults::exec()
{
    if (m_reload)
        rebuild();
    m_sessionGrid->setFocus();
    m_lastSessionRow = sessionRow();
    return QDialog::exec();
}

// Refills the session list, selects its first row and then loads the events that go with it. The
// order matters: LoadMergeEventList reads the current session row, so the sessions have to be in
// place before it runs.
void frmExportMergeResults::rebuild()
{
    m_notes->setText(Notes);
    try {
        common::FillSessionList(m_session.MeetDatabase(), m_sessions, m_session.MeetSettings().military_time);
    } catch (const errors::Error& e) {
        m_session.prompt().error(u"Error: "_s + errors::failureOfCommand(u"Merge Results"_s, e));
        // One empty row is enough to go on with: row 1 needs no key, so the events can still be
        // listed.
        m_sessions.redim(1, 1, 0, 5);
    }
    m_sessionModel->rebind();
    m_sessionGrid->setCurrentIndex(m_sessionModel->index(0, 0));
    m_lastSessionRow = 1;
    ui::RowChoosesWhatIsShown(*m_sessionGrid);
    if (QItemSelectionModel* selection = m_sessionGrid->selectionModel()) {
        // rebuild runs again on later showings. Without this, each run would add another handler
        // and one change of session would load the events several times.
        disconnect(selection, nullptr, this, nullptr);
        connect(selection, &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
            const int row = current.isValid() ? current.row() + 1 : 1;
            if (row == m_lastSessionRow)
                return;
            m_lastSessionRow = row;
            LoadMergeEventList();
        });
    }
    LoadMergeEventList();
    m_reload = false;
}

void frmExportMergeResults::LoadMergeEventList()
{
    // An empty session array has a last row below 1, and std::clamp needs an upper bound no lower
    // than its lower one; hence the max.
    const int row = std::clamp(sessionRow(), 1, std::max(1, m_sessions.lastRow()));
    // Row 1 always gives key 0. Row 3 gives the number in its column 4.
    const qint64 key = row > 1 ? m_sessions.text(row, 4).toLongLong() : 0;
    const int sex = m_sex->checkedId();
    // Any id other than 1 or 2 counts as both genders, also -1 for no button checked.
    const MergeGender gender = sex == 1 ? MergeGender::Female : sex == 2 ? MergeGender::Male : MergeGender::Both;
    // The id is cast as it is, so the values of MergeRounds have to follow the button ids 0 to 2;
    // -1 becomes 0.
    const MergeRounds rounds = MergeRounds(std::max(0, m_rounds->checkedId()));
    // The first step captures this function's locals by reference and so has to run before the
    // function returns. The second leaves the array without rows, from 1 to 0.
    loadTickList(
        m_session.prompt(),
        [&] {
            interchange::LoadMergeEventList(m_session.MeetDatabase(), m_session.services(), key, gender, rounds,
                                            m_events);
        },
        [this] { m_events.redim(1, 0, 0, mergelist::LastColumn); });
}

void frmExportMergeResults::cmdCreateExport_Click()
{
    m_fileChoice = std::max(0, m_rounds->checkedId());
    m_accept = false;
    // The placeholder row stands for no round, ticked or not.
    for (int r = 1; r <= m_events.lastRow() && !m_eventGrid->placeholderShown(); ++r) {
        // A row counts only when it is ticked and its event pointer is above 0, and one such row
        // is enough: a ticked row with pointer 0 is passed over, the next with pointer 12 ends the
        // search.
        if (m_events.boolean(r, mergerow::Selected) && m_events.text(r, mergerow::EventPtr).toLongLong() > 0) {
            m_accept = true;
            break;
        }
    }
    m_reload = true;
    QDialog::accept();
}

// Clears m_accept, which an earlier showing may have set, and leaves m_fileChoice as it was.
void frmExportMergeResults::closeDialog()
{
    m_reload = true;
    m_accept = false;
    QDialog::reject();
}

} // namespace velmora::interchange
