/*
 * Lets the user put athletes on the legs of the relays in one heat. Three grids work together:
 * choosing a relay sets CurRelayRow, SetRelAthletes turns that heat row into a LegRelay, RelayLegs
 * loads it, and the panel shows the legs and the eligible athletes. Form_Load has to run before
 * Form_Activate, because it takes the input and reads the event's gender and ages that the loading
 * uses. The modal show runs both and routes the application's keys through the dialog while it is
 * open. The panel's changes come back through three callbacks, so reloads and error messages stay
 * in one place.
 */
#include "roster/screens/frmRelayNames.h"

#include "common/HeatArray.h"
#include "common/Names.h"
#include "common/screens/ScreenHelpers.h"
#include "platform/errors/Error.h"
#include "platform/ui/screens/ChoosingList.h"
#include "platform/ui/screens/Hourglass.h"
#include "platform/ui/screens/WindowKeys.h"
#include "roster/screens/RelayGrids.h"
#include "roster/screens/RelayLegPanel.h"
#include "platform/errors/WriteRefusal.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora::roster {

namespace {

namespace H = common::HeatColumn;
namespace L = LegCol;
using ui::twipsToPixels;

QLabel* gridCaption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("font-weight: bold; color: #0000ff;"));
    return label;
}

// The caller still sets what a click selects and whether cells can be edited, since the leg grid
// differs from the other two there.
QTableView* grid(const QString& name, QWidget* parent)
{
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    view->verticalHeader()->hide();
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setShowGrid(true);
    view->setStyleSheet(QStringLiteral("QTableView { gridline-color: #c0c0c0; }"));
    return view;
}

// How the athletes of a relay of the gender show their ages: a mixed relay's with their sex
// letter before the age.
common::AgeTexts athleteAges(const QString& gender)
{
    return gender == QLatin1String("X") ? common::AgeTexts::WithSexLetter : common::AgeTexts::AgeAlone;
}

// The digits of a text as one number: "W12" reads 12.
int digitsOf(const QString& text)
{
    // Digits are gathered wherever they stand, so a text without one leaves an empty string, which
    // toInt turns into 0.
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit())
            digits += c;
    }
    // Six digits at most, so the largest result is 999999 and the conversion cannot overflow an
    // int.
    return digits.left(6).toInt();
}

} // namespace

// Builds the widgets once and reads nothing from the meet itself. The relay list has no model
// until Form_Activate runs ConfigRelaysGrid, whereas the models of the other two grids come from
// the panel.
frmRelayNames::frmRelayNames(db::Database& meet, const common::MeetServices& services, ui::Prompt& prompt,
                             QWidget* parent)
    : QDialog(parent), m_meet(meet), m_services(services), m_prompt(prompt),
      m_legs(std::make_unique<RelayLegs>(meet, services, prompt))
{
    setObjectName(QStringLiteral("frmRelayNames"));
    setWindowTitle(QStringLiteral("Relay Names"));

    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("vsTopHeatDesc"));
    m_heading->setAlignment(Qt::AlignCenter);
    m_heading->setStyleSheet(QStringLiteral("font-weight: bold;"));

    m_athGrid = grid(QStringLiteral("TDBGridRelAth"), this);
    m_athGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_athGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_legGrid = grid(QStringLiteral("TDBGridPreFinNames"), this);
    m_legGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_relGrid = grid(QStringLiteral("TDBGridRelEntries"), this);
    m_relGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_relGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);

    m_close = new QPushButton(QStringLiteral("&Close"), this);
    m_close->setObjectName(QStringLiteral("cmdClose"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter pressed in a
    // grid could then click one of them.
    m_close->setAutoDefault(false);
    // A click on Close leaves the keyboard in a number cell still open until Close drops it: the
    // number is not stored on its way out.
    m_close->setFocusPolicy(Qt::TabFocus);
    m_swimUp = new QPushButton(QStringLiteral("Show &Age-ups"), this);
    m_swimUp->setObjectName(QStringLiteral("cmdSwimUp"));
    m_swimUp->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(m_swimUp, &QPushButton::clicked, this, [this] { cmdSwimUp_Click(); });

    auto* left = new QVBoxLayout;
    left->addWidget(gridCaption(QStringLiteral("ELIGIBLE ATHLETES"), this));
    left->addWidget(m_athGrid, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(gridCaption(QStringLiteral("RELAY ORDER"), this));
    right->addWidget(m_legGrid, 3);
    right->addWidget(gridCaption(QStringLiteral("RELAY TEAMS"), this));
    right->addWidget(m_relGrid, 2);
    auto* band = new QHBoxLayout;
    band->addWidget(m_close);
    band->addStretch(1);
    band->addWidget(m_swimUp);
    right->addLayout(band);
    auto* halves = new QHBoxLayout;
    halves->addLayout(left, 1);
    halves->addLayout(right, 1);
    auto* all = new QVBoxLayout(this);
    all->addWidget(m_heading);
    all->addLayout(halves, 1);

    // The panel works on the leg and athlete grids, so both must exist by now. Its two models are
    // fetched here because the captions and columns are set from this class.
    m_panel = new RelayLegPanel(*m_legs, m_legGrid, m_athGrid, false, this);
    m_athModel = m_panel->athletesModel();
    m_legsModel = m_panel->legsModel();
    // A reload goes through SetRelAthletes and not straight to RelayLegs, so that the relay is
    // described afresh from the highlighted heat row.
    m_panel->reload = [this] { SetRelAthletes(); };
    m_panel->isLoading = [this] { return IsLoading; };
    // Runs a change made in the panel. A failure is reported, and the relay is read again once the
    // number cell has closed, so the grid returns to what is stored without a reload under an open
    // editor.
    m_panel->guarded = [this](const std::function<void()>& change) {
        try {
            change();
        } catch (const errors::Error& e) {
            m_prompt.error(QStringLiteral("Error: ") + errors::numberedFailureOfCommand(QStringLiteral("Relay Names"), e, QStringLiteral(" ")));
            m_panel->onceNumberClosed([this] { SetRelAthletes(); });
        }
    };
}

frmRelayNames::~frmRelayNames() = default;

// Form_Load runs at once, but Form_Activate is queued and runs inside exec's event loop. By then
// the dialog is on screen and its grids have real widths, which FitWidthToGrids compares with what
// they need.
int frmRelayNames::showRelayNames(const RelayNamesInput& input)
{
    Form_Load(input);
    QTimer::singleShot(0, this, [this] { Form_Activate(); });
    // Keys reach the dialog before the control that has the focus, an open cell included.
    qApp->installEventFilter(this);
    const int result = exec();
    // The dialog object outlives exec, so a filter left in place would go on receiving the events
    // of the whole application.
    qApp->removeEventFilter(this);
    return result;
}

// Picks one of the two number columns of the legs: round letter "F" gives the finals column, any
// other letter the prelims column. nameColumn follows the same rule, so number and name belong to
// the same round.
int frmRelayNames::numberColumn() const
{
    return m_legs->DialogRound == QLatin1String("F") ? L::FinComp : L::PreComp;
}

int frmRelayNames::nameColumn() const
{
    return m_legs->DialogRound == QLatin1String("F") ? L::FinName : L::PreName;
}

// Puts back the state of an earlier opening, so one object can be shown again for another heat or
// round. Setting m_gridsPending makes the next SetRelAthletes lay out the leg grid for the new
// round.
void frmRelayNames::Form_Load(const RelayNamesInput& input)
{
    m_input = input;
    IsLoading = true;
    m_gridsPending = true;
    m_legs->ShowAgeUps = false;
    m_legs->OnAthleteRow = false;
    // Only the first letter after trimming counts, and a blank letter is taken as the finals: "
    // P1" gives "P", and "  " gives "F".
    m_legs->DialogRound = input.rndLtr.trimmed().isEmpty() ? QStringLiteral("F") : input.rndLtr.trimmed().left(1);
    m_legs->clear();
    const ui::Hourglass hourglass;
    // 8300 by at most 9000 twips.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The height is the smaller of the two. If a pixel is 15 twips, 9000 twips are 600 pixels, so
    // a taller screen gets 600 and a lower one its own height less a small margin.
    resize(twipsToPixels(8300), qMin(screen.height() - twipsToPixels(25), twipsToPixels(9000)));
    common::PositionForm(this, 0.2, 0.2);
    m_swimUp->setText(QStringLiteral("Show &Age-ups"));
    // These values stand when the event is not found or the read fails: the dialog then still
    // opens, as for a mixed event with ages 0 to 109.
    EventGender = QStringLiteral("X");
    EventLowAge = 0;
    EventHighAge = 109;
    try {
        if (const auto event = m_meet.selectFirst(
                QStringLiteral("SELECT Event_gender, Low_age, High_Age FROM Event WHERE Event_ptr = ?"),
                {input.curEvtPtr})) {
            EventGender = event->text(QStringLiteral("Event_gender"));
            EventLowAge = event->toInt(QStringLiteral("Low_age"));
            EventHighAge = event->toInt(QStringLiteral("High_Age"));
        }
    } catch (const errors::Error& e) {
        m_prompt.error(QStringLiteral("Error: ") + errors::numberedFailureOfCommand(QStringLiteral("Relay Names"), e, QStringLiteral(" ")));
    }
}

// The order matters: the relay row is found first, the relay list is built with that row
// highlighted, and then the legs are loaded. IsLoading stays true until the end, and the panel can
// ask for it through its callback.
void frmRelayNames::Form_Activate()
{
    CurRelayRow = 1;
    m_heading->setText(m_input.heatName);
    const common::GridArray& heat = m_input.heatRows;
    // Heat rows count from 1 and an empty lane has a blank name. With lanes 1 and 2 empty and a
    // relay in lane 3, CurRelayRow becomes 3. In a heat without names it stays 1, and
    // SetRelAthletes then describes no relay.
    for (int r = 1; heat.rowCount() > 0 && r <= heat.lastRow(); ++r) {
        if (!heat.text(r, H::Name).trimmed().isEmpty()) {
            CurRelayRow = r;
            break;
        }
    }
    LayOutGrid(m_prompt, QStringLiteral("ConfigRelaysGrid"), [this] { ConfigRelaysGrid(); });
    if (m_relModel->rowCount() > 0) {
        // Making the row current would call SetRelAthletes through the connection made in
        // ConfigRelaysGrid. The signals are held back so that the relay is loaded once, by the
        // call below.
        const QSignalBlocker quiet(m_relGrid->selectionModel());
        // The heat counts rows from 1 and the model from 0, so CurRelayRow 3 is model row 2.
        m_relGrid->setCurrentIndex(m_relModel->index(CurRelayRow - 1, H::Name));
    }
    SetRelAthletes();
    IsLoading = false;
}

// Runs at each activation, since the heat and its number of columns can differ from the last time.
// The view gets a new selection model together with the new data model, so the connection at the
// end has to be made again each time.
void frmRelayNames::ConfigRelaysGrid()
{
    const common::GridArray& heat = m_input.heatRows;
    // An empty heat has no last column to ask for. The columns up to RelayNo are taken instead,
    // which keeps the caption indexes used below within the list.
    const int columns = heat.rowCount() > 0 ? heat.lastColumn() + 1 : H::RelayNo + 1;
    delete m_relModel;
    m_relModel = new RelayListModel(heat, columns, this);
    QStringList captions;
    // The list is filled to its full length first, because assigning by index needs an entry that
    // already exists.
    for (int c = 0; c < columns; ++c)
        captions << QString();
    captions[H::Lane] = QStringLiteral("Lane");
    captions[H::Name] = QStringLiteral("Relay Name");
    captions[H::AgeText] = QStringLiteral("Age");
    captions[H::TeamAbbr] = QStringLiteral("Ltr");
    m_relModel->setCaptions(captions);
    m_relModel->centred = {H::Lane, H::AgeText, H::TeamAbbr};
    // CurRelayRow is read whenever a row is painted, so moving the yellow highlight takes a new
    // value and a repaint, not a change to the model.
    m_relModel->background = [this](int row) {
        return row == CurRelayRow ? QVariant(QColor(255, 255, 0)) : QVariant();
    };
    m_relGrid->setModel(m_relModel);
    // The age column appears for an event of several age groups only. The name then asks for 2450
    // twips instead of 2900, which makes room for the 450 of the age.
    for (int c = 0; c < columns; ++c)
        m_relGrid->setColumnHidden(c, c != H::Lane && c != H::Name && c != H::TeamAbbr
                                          && !(c == H::AgeText && m_input.evtMultiage));
    m_relGrid->setColumnWidth(H::Lane, twipsToPixels(600));
    m_relGrid->setColumnWidth(H::Name, twipsToPixels(m_input.evtMultiage ? 2450 : 2900));
    m_relGrid->setColumnWidth(H::AgeText, twipsToPixels(450));
    common::FitAgeColumn(m_relGrid, H::AgeText, common::AgeTexts::WithSexLetter);
    m_relGrid->setColumnWidth(H::TeamAbbr, twipsToPixels(450));
    // The relay name gives way so that the letter stays in sight in the dialog's right half.
    m_relGrid->horizontalHeader()->setSectionResizeMode(H::Name, QHeaderView::Stretch);
    // Any move of the current cell, a column of the same row included, loads the relay again.
    ui::RowChoosesWhatIsShown(*m_relGrid);
    connect(m_relGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // The current cell becomes invalid when the view loses its rows, and the relay
                // loaded last is then kept.
                if (!current.isValid())
                    return;
                CurRelayRow = current.row() + 1;
                // The model is not told that CurRelayRow changed, so the whole viewport is
                // repainted to take the yellow off the old row.
                m_relGrid->viewport()->update();
                SetRelAthletes();
            });
}

void frmRelayNames::ConfigAthGrid()
{
    const common::MeetSettingsRecord& st = m_services.settings();
    const QString age = common::GetAgeColumnCode(st) == QLatin1String("Y") ? QStringLiteral("Yr") : QStringLiteral("Age");
    m_athModel->setCaptions({age, QStringLiteral(" "), QStringLiteral("Comp#"), QStringLiteral("Name")});
    m_athModel->centred = {EligibleCol::Age, EligibleCol::Mark, EligibleCol::Comp};
    for (int c = 0; c <= EligibleCol::Last; ++c)
        m_athGrid->setColumnHidden(c, c == EligibleCol::AthNo || (c == EligibleCol::Comp && !st.use_compnumbers));
    const int widths[] = {450, 500, 600, 2000};
    for (int c = 0; c < 4; ++c)
        m_athGrid->setColumnWidth(c, fittedWidth(m_athGrid, c, widths[c]));
    // The loop above has set this column's width too, so the fit for the ages has to come after
    // it.
    common::FitAgeColumn(m_athGrid, EligibleCol::Age, athleteAges(EventGender));
    // An athlete on a relay of an age group is marked with its letter and age ("A100").
    if (m_input.evtMultiage)
        common::FitAgeColumn(m_athGrid, EligibleCol::Mark, common::AgeTexts::WithRelayLetter);
    m_athGrid->horizontalHeader()->setStretchLastSection(true);
}

void frmRelayNames::ConfigPFGrid()
{
    const common::MeetSettingsRecord& st = m_services.settings();
    const QString age = common::GetAgeColumnCode(st) == QLatin1String("Y") ? QStringLiteral("Yr") : QStringLiteral("Age");
    // Pos, Comp#, Yr or Age, and the name column of the dialog's round.
    QStringList captions{QStringLiteral("Pos"), QStringLiteral("Comp#"), QStringLiteral("Prelims"), QStringLiteral("Comp#"),
                         QStringLiteral("Finals"), QString(), QString(), age};
    m_legsModel->setCaptions(captions);
    m_legsModel->centred = {L::Pos, L::PreComp, L::FinComp, L::Age};
    // Position, age and the name of the dialog's round are shown, with the number column of that
    // round if the meet uses competitor numbers. The other round's columns stay in the model but
    // hidden.
    for (int c = 0; c <= L::Last; ++c)
        m_legGrid->setColumnHidden(c, !(c == L::Pos || c == L::Age || c == nameColumn()
                                        || (c == numberColumn() && st.use_compnumbers)));
    QHeaderView* header = m_legGrid->horizontalHeader();
    // From the array's own order each time: the dialog is laid out again at every opening, for
    // the round it is opened on.
    for (int c = 0; c < header->count(); ++c)
        header->moveSection(header->visualIndex(c), c);
    // Moves the age to the place just before the name. In the finals the age goes from position 7
    // to 4 and the name moves on to 5, so the user sees Pos, Comp#, Age, Finals. Without the loop
    // above, a second opening would start from the order left by the first.
    header->moveSection(header->visualIndex(L::Age), header->visualIndex(nameColumn()));
    m_legGrid->setColumnWidth(L::Pos, fittedWidth(m_legGrid, L::Pos, 500));
    m_legGrid->setColumnWidth(numberColumn(), fittedWidth(m_legGrid, numberColumn(), 600));
    m_legGrid->setColumnWidth(L::Age, fittedWidth(m_legGrid, L::Age, 450));
    common::FitAgeColumn(m_legGrid, L::Age, athleteAges(EventGender));
    m_legGrid->setColumnWidth(nameColumn(), twipsToPixels(1700));
    header->setStretchLastSection(true);
}

// Used by the first activation, a move in the relay list, the age-ups button and the panel's
// reload. An empty lane leaves team, letter and relay number at the defaults of LegRelay, and the
// load still runs with the event's data.
void frmRelayNames::SetRelAthletes()
{
    LegRelay relay;
    relay.eventPtr = m_input.curEvtPtr;
    relay.gender = EventGender;
    relay.queryGender = EventGender;
    relay.lowAge = EventLowAge;
    relay.highAge = EventHighAge;
    relay.division = m_input.curEvtDivNo;
    relay.rounds = m_input.numRnds;
    relay.multiAge = m_input.evtMultiage;
    const common::GridArray& heat = m_input.heatRows;
    // CurRelayRow is 1 even when the heat is empty, so the bounds are tested before the row is
    // read.
    if (heat.rowCount() > 0 && CurRelayRow >= 1 && CurRelayRow <= heat.lastRow()
        && !heat.text(CurRelayRow, H::Name).trimmed().isEmpty()) {
        relay.teamNo = heat.text(CurRelayRow, H::Competitor).trimmed().toLongLong();
        relay.letter = heat.text(CurRelayRow, H::TeamAbbr);
        relay.relayNo = heat.text(CurRelayRow, H::RelayNo).trimmed().toLongLong();
        // The heat's age text can carry a sex letter, and only its digits are the relay's age:
        // "W100" gives 100.
        if (m_input.evtMultiage)
            relay.relayAge = digitsOf(heat.text(CurRelayRow, H::AgeText));
    }
    try {
        m_legs->LoadEligibleRelayAthletes(relay);
    } catch (const errors::Error& e) {
        m_prompt.message(QStringLiteral("SetRelAthletes Error: ")
                             + errors::numberedFailureOfCommand(QStringLiteral("Relay Names"), e, QStringLiteral(" ")),
                         m_prompt.caption(), ui::Icon::None);
    }
    // The two grids are laid out once for each opening, before the loaded rows are shown. Later
    // loads keep the widths, including those the user has dragged.
    if (m_gridsPending) {
        LayOutGrid(m_prompt, QStringLiteral("ConfigAthGrid"), [this] { ConfigAthGrid(); });
        LayOutGrid(m_prompt, QStringLiteral("ConfigPFGrid"), [this] { ConfigPFGrid(); });
        FitWidthToGrids();
        m_gridsPending = false;
    }
    m_panel->showLoaded();
    // Each load ends with the keyboard in the relay list, so the arrow keys go on to the next
    // relay.
    m_relGrid->setFocus();
}

void frmRelayNames::FitWidthToGrids()
{
    // A grid needs its shown columns, the last at the width its layout gives it before it
    // stretches, beside its scroll bar.
    auto needed = [](QTableView* grid, int lastWidth) {
        const QHeaderView* header = grid->horizontalHeader();
        int width = grid->verticalScrollBar()->sizeHint().width() + 2 * grid->frameWidth() + lastWidth;
        int last = -1;
        // Sections are walked in the order they appear, because ConfigPFGrid moves the age column.
        // The last shown one is left out of the sum, as its present size includes the stretch.
        for (int v = 0; v < header->count(); ++v)
            if (!header->isSectionHidden(header->logicalIndex(v)))
                last = v;
        for (int v = 0; v < last; ++v)
            if (!header->isSectionHidden(header->logicalIndex(v)))
                width += header->sectionSize(header->logicalIndex(v));
        return width;
    };
    // The ages of a masters relay take more room than the layout's widths: the dialog widens
    // rather than hide a half's first columns behind a scroll bar.
    const int extra = std::max({0, needed(m_athGrid, fittedWidth(m_athGrid, EligibleCol::Name, 2000)) - m_athGrid->width(),
                                needed(m_legGrid, twipsToPixels(1700)) - m_legGrid->width()});
    // The larger shortfall of the two grids counts. If the athletes lack 40 pixels and the legs
    // have 10 to spare, extra is 40, and the dialog grows by 80 because both halves share the
    // width equally.
    if (extra == 0)
        return;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The width stops at the screen's. The dialog is placed again afterwards, since a wider one at
    // the old position could reach past the edge.
    resize(std::min(width() + 2 * extra, screen.width()), height());
    common::PositionForm(this, 0.2, 0.2);
}

void frmRelayNames::cmdSwimUp_Click()
{
    // The caption names what the next click will do, so it is the opposite of the flag just set.
    m_legs->ShowAgeUps = !m_legs->ShowAgeUps;
    m_swimUp->setText((m_legs->ShowAgeUps ? QStringLiteral("Hide ") : QStringLiteral("Show ")) + QStringLiteral("&Age-ups"));
    SetRelAthletes();
}

void frmRelayNames::FocusRelayNamesGrid()
{
    // Without competitor numbers there is no number cell to go to.
    if (m_legGrid->isColumnHidden(numberColumn()))
        return;
    // Goes to the topmost row in view, so a scrolled list does not jump. rowAt gives -1 when no
    // row is there, and row 0 is used then.
    const int top = m_legGrid->rowAt(0) < 0 ? 0 : m_legGrid->rowAt(0);
    m_legGrid->setCurrentIndex(m_legsModel->index(top, numberColumn()));
}

bool frmRelayNames::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees the events of the whole application. isAncestorOf is true only within the
    // same window, so the keys of a message box opened over the dialog are left alone.
    const bool ours = watched == this || (watched->isWidgetType() && isAncestorOf(static_cast<QWidget*>(watched)));
    if (ours && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        const bool closing = key->key() == Qt::Key_Escape || (key->key() == Qt::Key_C && mods == Qt::AltModifier);
        // Closing happens when the key is let go. While it is held down, the repeated releases are
        // marked as auto-repeat and do not count.
        if (event->type() == QEvent::KeyRelease && closing && !key->isAutoRepeat()) {
            // Close of that letter was pressed as Alt+C went down.
            if (key->key() == Qt::Key_Escape || ui::WindowKeys::letterLeftToWindow(*this, *key))
                cmdClose_Click();
            return true;
        }
        // The press of Escape is taken here, so neither an open cell nor QDialog acts on it before
        // the release closes the dialog.
        if (event->type() == QEvent::KeyPress && key->key() == Qt::Key_Escape)
            return true;
        if (event->type() == QEvent::KeyPress && key->key() == Qt::Key_F6 && mods == Qt::NoModifier) {
            // The flag is set before the current cell moves, so it already holds when the panel is
            // told of the move.
            m_panel->StartTyping = true;
            FocusRelayNamesGrid();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmRelayNames::keyPressEvent(QKeyEvent* event)
{
    // The dialog's keys when it is shown without the application-wide filter.
    if (eventFilter(this, event))
        return;
    QDialog::keyPressEvent(event);
}

void frmRelayNames::keyReleaseEvent(QKeyEvent* event)
{
    if (eventFilter(this, event))
        return;
    QDialog::keyReleaseEvent(event);
}

// QDialog calls this for the window's own close button too, so that way out also drops an open
// number.
void frmRelayNames::reject()
{
    cmdClose_Click();
}

void frmRelayNames::cmdClose_Click()
{
    // Every change is stored as it is made: closing writes nothing, a number still being typed
    // included, and asks nothing.
    m_panel->discardOpen();
    hide();
    // The base class is called by name with a fixed result. done does not call reject, so the two
    // do not run in a circle.
    QDialog::done(QDialog::Rejected);
}

} // namespace velmora::roster
