/*
 * Gathers the choices for an advancers export in a dialog that is hidden and shown again without
 * being rebuilt. exec reloads the event and tag lists when m_reinitialise is set, as Create Export
 * and Close both leave it, and lays out the option boxes for the AdvType the caller has set. Event
 * ticks live in Evt_, and the one ticked tag is tracked in TagPtr. Create Export copies the boxes
 * into the public fields, has them judged, and sets Ok only when they are accepted; answers packs
 * the same fields for the export.
 */
#include "interchange/screens/frmExportAdvancers.h"

#include "common/EventList.h"
#include "common/FinalsEventList.h"
#include "common/screens/ScreenHelpers.h"
#include "common/screens/TickGrid.h"
#include "database/MeetSession.h"
#include "interchange/AdvancerLists.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Hourglass.h"
#include "reports/screens/ReportScreenParts.h"
#include "shell/ShellState.h"
#include "platform/errors/WriteRefusal.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace velmora::interchange {

using namespace Qt::StringLiterals;
namespace col = common::EventListColumn;

namespace {

int tw(int twips) { return ui::twipsToPixels(twips); }

const QString TrackNotes = u"  - Select the events to be advanced.  Enter Top How Many to advance from each event and/or, "_s
                           u"if there is a qualifying mark used for advancing, select one of the qualifying tags by "_s
                           u"checking one box."_s
                           u"  You may also limit the number to advance by mark standard by using the Maximum qualifers "_s
                           u"per event limit."_s;
const QString CrossCountryNotes =
    u"  - Select the events to be advanced.  Enter Top How Runners from each event advance."_s;

// A whole number of at most four digits (the answers are 16-bit): the text is selected when the
// box gets the focus, and Enter moves on as Tab does.
class NumberBox : public QLineEdit {
public:
    explicit NumberBox(QWidget* parent) : QLineEdit(parent)
    {
        setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,4}"_s), this));
        setMaxLength(4);
    }

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        // Selecting waits for the event loop: a mouse press that gives the focus then goes on to
        // place the cursor, which would undo a selection made at once.
        QTimer::singleShot(0, this, &QLineEdit::selectAll);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            focusNextChild();
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
};

// Four digits give at most 9999, well inside 16 bits, so the cast loses nothing. An empty box
// fails toInt and yields 0; "0150" is read as decimal and yields 150.
std::int16_t boxNumber(const QLineEdit* box) { return std::int16_t(box->text().trimmed().toInt()); }

} // namespace

// Builds the controls of both kinds at once, since AdvType is not set yet; reinitialise later
// shows and places those that fit it.
frmExportAdvancers::frmExportAdvancers(database::MeetSession& session, QWidget* parent)
    : TickListDialog(false, parent), m_session(session)
{
    setObjectName(u"frmExportAdvancers"_s);
    setWindowTitle(u"Export Advancers"_s);
    // One row with event pointer 0 gives the grid an array to stand on until exec loads the real
    // list into the same object.
    Evt_.redim(1, 1, 0, col::SortKey);
    Evt_.set(1, col::EventPtr, u"0"_s);
    m_tags.redim(1, 1, 0, tagcol::Ticked);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(tw(90), tw(90), tw(90), tw(90));

    auto* top = new QWidget(this);
    top->setObjectName(u"vsTop"_s);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    QLabel* eventCaption = reports::makeListCaption(top, u"lblEventList"_s, u"EVENT LIST "_s);
    m_eventGrid = new common::TickGrid(Evt_, top);
    m_eventGrid->setObjectName(u"TDBGridEvt"_s);
    setTickList(m_eventGrid);
    topLayout->addWidget(eventCaption);
    topLayout->addWidget(m_eventGrid, 1);
    outer->addWidget(top, 1);

    auto* bottom = new QWidget(this);
    bottom->setObjectName(u"vsBottom"_s);
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, tw(60), 0, 0);
    auto* options = m_options = new QGridLayout;
    options->setColumnStretch(1, 1);
    bottomLayout->addLayout(options, 1);
    const auto numberRow = [&](int index, QLabel*& label, QLineEdit*& box) {
        label = new QLabel(bottom);
        label->setObjectName(u"lblTopMany_"_s + QString::number(index));
        box = new NumberBox(bottom);
        box->setObjectName(u"txtTopMany_"_s + QString::number(index));
        box->setFixedWidth(tw(700));
        label->setBuddy(box);
        options->addWidget(label, index, 0, 1, 2);
        options->addWidget(box, index, 2);
    };
    numberRow(0, m_topManyLabel, m_topMany);
    numberRow(1, m_maxQualLabel, m_maxQual);
    // The number boxes are filled only here, so what the user types lasts from one showing to the
    // next. The maximum starts empty, which reads as 0.
    m_topMany->setText(u"1"_s);
    m_maxQualLabel->setText(u"Maximum Qualifiers per Event :"_s);
    const auto checkBox = [bottom](const QString& name, const QString& text) {
        auto* box = new QCheckBox(text, bottom);
        box->setObjectName(name);
        box->setLayoutDirection(Qt::RightToLeft); // the caption before its box, as the number rows
        return box;
    };
    m_includeAddresses = checkBox(u"chkIncludeAddresses"_s, u"Include Addresses :"_s);
    m_customSelect = checkBox(u"chkCustomSelect"_s, u"Custom Select Advancers :"_s);
    m_inclRelayNames = checkBox(u"chkInclRelayNames"_s, u"Include relay athlete names :"_s);
    m_useBestMark = checkBox(u"chkUseBestMark"_s, u"Use Best Mark from all Rounds :"_s);
    m_advanceAll = checkBox(u"chkAdvanceAll"_s, u"Advance All from All Rounds :"_s);
    m_customSelectCCAth = checkBox(u"chkCustomSelectCCAth"_s, u"Custom Select Advancing Runners :"_s);
    m_selectEntireRoster = checkBox(u"chkSelectEntireRoster"_s, u"Advance Entire Roster for Selected Teams :"_s);
    // All seven share one cell for now. This gives them a layout to belong to; reinitialise moves
    // the ones it shows to rows of their own.
    for (QCheckBox* box : {m_includeAddresses, m_customSelect, m_inclRelayNames, m_useBestMark, m_advanceAll,
                           m_customSelectCCAth, m_selectEntireRoster})
        options->addWidget(box, 2, 0);
    options->setRowStretch(9, 1);

    m_tagPanel = new QWidget(bottom);
    m_tagPanel->setObjectName(u"vsTimeStdTags"_s);
    auto* tagLayout = new QVBoxLayout(m_tagPanel);
    tagLayout->setContentsMargins(tw(120), 0, 0, 0);
    QLabel* tagCaption = reports::makeCaptionLabel(m_tagPanel, u"lblTagCaption"_s,
                                                   u"Limit entries to those that meet the selected mark standard below"_s);
    tagCaption->setStyleSheet(u"color: rgb(0, 0, 255);"_s);
    tagCaption->setWordWrap(true);
    m_tagModel = new common::TickGridModel(m_tags, this);
    m_tagGrid = new QTableView(m_tagPanel);
    m_tagGrid->setObjectName(u"TDBGridTags"_s);
    m_tagGrid->setModel(m_tagModel);
    m_tagGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tagGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tagGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tagGrid->verticalHeader()->hide();
    m_tagGrid->verticalHeader()->setDefaultSectionSize(m_tagGrid->fontMetrics().height() + 6);
    m_tagGrid->setPalette([this] {
        QPalette p = m_tagGrid->palette();
        p.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
        return p;
    }());
    tagLayout->addWidget(tagCaption);
    tagLayout->addWidget(m_tagGrid, 1);
    // The 2300 twips are the tag grid's two columns, 1200 and 1100 in SetupStandardTagGrid; 120 is
    // the left margin of this panel and 360 is left over beside the columns.
    m_tagPanel->setFixedWidth(tw(2300) + tw(120) + tw(360));
    bottomLayout->addWidget(m_tagPanel);
    // Has to follow setModel, which gives the view a new selection model.
    connect(m_tagGrid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { tagCellChanged(); });
    outer->addWidget(bottom);

    auto* buttons = new QHBoxLayout;
    const auto button = [this, buttons](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    QPushButton* selectAll = button(u"cmdSelectAll"_s, u"Select &All"_s);
    QPushButton* deselectAll = button(u"cmdDeSelectAll"_s, u"&De-Select All"_s);
    buttons->addStretch(1);
    QPushButton* create = button(u"cmdCreateExport"_s, u"Create &Export"_s);
    QPushButton* close = button(u"cmdClose"_s, u"&Close"_s);
    outer->addLayout(buttons);

    auto* notesPanel = new QWidget(this);
    notesPanel->setObjectName(u"vsNotes"_s);
    auto* notesLayout = new QVBoxLayout(notesPanel);
    notesLayout->setContentsMargins(0, tw(60), 0, 0);
    m_notes = makeNotesPanel(notesPanel);
    notesLayout->addWidget(m_notes);
    outer->addWidget(notesPanel);

    // Advance All and hand selection exclude each other, whichever layout shows them.
    connect(m_advanceAll, &QCheckBox::toggled, this, [this](bool on) {
        // Clearing the other box fires its own handler with on false, which does nothing, so the
        // two cannot set each other off in a loop.
        if (on && m_customSelect->isChecked())
            m_customSelect->setChecked(false);
    });
    connect(m_customSelect, &QCheckBox::toggled, this, [this](bool on) {
        if (on && m_advanceAll->isChecked())
            m_advanceAll->setChecked(false);
    });
    connect(selectAll, &QPushButton::clicked, this, [this] { m_eventGrid->tickAll(); });
    connect(deselectAll, &QPushButton::clicked, this, [this] { m_eventGrid->untickAll(); });
    connect(create, &QPushButton::clicked, this, [this] { cmdCreateExport_Click(); });
    connect(close, &QPushButton::clicked, this, [this] { closeDialog(); });

    // The screen's height less a little, but no taller than 9600 twips on a tall screen.
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1366, 768);
    int height = screen.height() - tw(25);
    // The limit and the height it leads to differ: 9800 twips stays 9800, while 10200 drops to
    // 9600.
    if (height > tw(10000))
        height = tw(9600);
    resize(std::min(std::max(tw(8400), sizeHint().width()), screen.width()), height);
    common::PositionForm(this, 0.3, 0.5);
}

frmExportAdvancers::~frmExportAdvancers() = default;

// Reloads only when the last closing, or the flag's starting value, asked for it. AdvType has to
// be set before the call, because reinitialise arranges the boxes and loads the events by it.
int frmExportAdvancers::exec()
{
    if (m_reinitialise)
        reinitialise();
    // The list opens at its first row and column.
    m_eventGrid->setCurrentRow(1);
    m_eventGrid->scrollToTop();
    m_eventGrid->setFocus();
    return QDialog::exec();
}

// Arranges the boxes for AdvType, then refills both lists, each before its grid is set up, because
// the setup binds the grid to the rows just loaded. Entered numbers and option boxes are not
// cleared, only shown or hidden.
void frmExportAdvancers::reinitialise()
{
    const bool crossCountry = AdvType == u"C"_s;
    m_useBestMark->hide();
    m_advanceAll->hide();
    m_selectEntireRoster->hide();

    m_tagPanel->setVisible(!crossCountry);
    m_maxQualLabel->setVisible(!crossCountry);
    m_maxQual->setVisible(!crossCountry);
    m_topManyLabel->setText(crossCountry ? u"Top How Many runners from each event advance :"_s
                                         : u"Top How Many from each event advance :"_s);
    m_customSelect->setText(crossCountry ? u"Custom Select Advancing Teams :"_s : u"Custom Select Advancers :"_s);
    m_inclRelayNames->setVisible(!crossCountry);
    m_useBestMark->setVisible(!crossCountry);
    m_advanceAll->setVisible(!crossCountry);
    m_customSelectCCAth->setVisible(crossCountry);
    m_selectEntireRoster->setVisible(crossCountry);
    // The boxes of the kind, top to bottom.
    const auto place = [options = m_options](QCheckBox* box, int row) {
        options->removeWidget(box);
        // Each box under the number boxes, its caption ending where theirs do.
        options->addWidget(box, row, 0, 1, 3);
    };
    // Rows 0 and 1 belong to the number boxes, so these begin at 2. Boxes of the other kind keep
    // the cells they had and, being hidden, take no room there.
    if (crossCountry) {
        place(m_customSelect, 2);
        place(m_customSelectCCAth, 3);
        place(m_includeAddresses, 4);
        place(m_selectEntireRoster, 5);
    } else {
        place(m_includeAddresses, 2);
        place(m_customSelect, 3);
        place(m_inclRelayNames, 4);
        place(m_useBestMark, 5);
        place(m_advanceAll, 6);
    }
    m_notes->setText(crossCountry ? CrossCountryNotes : TrackNotes);
    QCoreApplication::processEvents();

    LoadAdvancerEventList();
    SetupAdvancerEventGrid();
    QCoreApplication::processEvents();
    LoadStandardTagList();
    SetupStandardTagGrid();
    m_reinitialise = false;
}

void frmExportAdvancers::LoadAdvancerEventList()
{
    // loadTickList gets two steps: the load itself and one that writes a placeholder row. The
    // interchange qualifier is needed, as the bare name would find this method and not the free
    // function.
    loadTickList(
        m_session.prompt(),
        [this] { interchange::LoadAdvancerEventList(m_session.MeetDatabase(), m_session.services(), AdvType, Evt_); },
        [this] { common::WriteEventListPlaceholder(Evt_, u"No events available"_s); }, shell::ProgramMessageTitle());
}

void frmExportAdvancers::SetupAdvancerEventGrid()
{
    m_eventGrid->setColumns({{col::Tick, u" "_s, 500, Qt::AlignHCenter, true},
                             {col::ShownNumber, u"Evt #"_s, 650},
                             {col::StatusWord, u"Status"_s, 1000},
                             {col::Title, u"Event Name"_s, 3250, Qt::AlignLeft, false, true}});
    m_eventGrid->rebind();
}

void frmExportAdvancers::LoadStandardTagList()
{
    try {
        interchange::LoadStandardTagList(m_session.MeetDatabase(), m_tags);
    } catch (const errors::Error& e) {
        // Without its tags the list offers none; the message says why.
        m_tags.redim(1, 1, 0, tagcol::Ticked);
        // The single row left carries pointer 0, the value TagPtr uses for no tag.
        m_tags.set(1, tagcol::Name, u" "_s);
        m_tags.set(1, tagcol::Ptr, u"0"_s);
        m_tags.set(1, tagcol::Ticked, false);
        m_session.prompt().error(u"Error: "_s + errors::failureOfCommand(u"Export Advancers"_s, e), shell::ProgramMessageTitle());
    }
    // Runs after success and failure alike. A pointer kept from the last showing would limit the
    // export by a tag that no row shows as ticked.
    TagPtr = 0;
}

void frmExportAdvancers::SetupStandardTagGrid()
{
    m_tagModel->setColumns({{tagcol::Name, u"Tag"_s, 1200, Qt::AlignHCenter},
                            {tagcol::Ticked, u"Time Stds"_s, 1100, Qt::AlignHCenter, true}});
    for (const auto& [column, width] : {std::pair{0, 1200}, std::pair{1, 1100}})
        m_tagGrid->setColumnWidth(column, std::max(tw(width), m_tagGrid->horizontalHeader()->sectionSizeHint(column)));
    m_tagModel->rebind();
    // Starts on the name column, since making a cell of the tick column current would tick it.
    m_tagGrid->setCurrentIndex(m_tagModel->index(0, 0));
}

// Ticks tags by following the current cell. A click on the tick in the third row makes view row 2
// current; TickStandardTag gets array row 3 and TagPtr, and the current cell then returns to the
// name.
void frmExportAdvancers::tagCellChanged()
{
    const QModelIndex current = m_tagGrid->currentIndex();
    if (!current.isValid()) {
        m_tagGrid->setCurrentIndex(m_tagModel->index(0, 0));
        return;
    }
    // Moving into the tick column, by mouse or by key, flips the row's tick; the current cell
    // then goes back to the name, so the next click on a tick is again a move into its column.
    if (current.column() != m_tagModel->viewColumnOf(tagcol::Ticked))
        return;
    TickStandardTag(m_tags, current.row() + 1, TagPtr);
    // Enters this slot again, where the column test returns at once, so the tick flips only once.
    m_tagGrid->setCurrentIndex(m_tagModel->index(current.row(), 0));
    // The tick was changed in the array and not through the model, so the view has to be told to
    // draw it.
    m_tagModel->redraw();
}

// Packs the fields as the last press of Create Export left them, not the boxes as they stand now.
// TagPtr and Evt_ are the exception: the grids change them directly.
AdvancersOptions frmExportAdvancers::answers() const
{
    AdvancersOptions o;
    o.TopMany = TopMany;
    o.MaxQual = MaxQual;
    o.InclRelNames = InclRelNames;
    o.CustomSelect = CustomSelect;
    o.CustomSelectCCAth = CustomSelectCCAth;
    o.TagPtr = TagPtr;
    o.Evt_ = Evt_;
    o.IncludeAddresses = IncludeAddresses;
    o.UseBestMark = UseBestMark;
    o.AdvanceAll = AdvanceAll;
    o.SelectEntireRoster = SelectEntireRoster;
    return o;
}

// Copies the boxes into the fields, has them judged, and closes only when they are accepted;
// otherwise the dialog stays open. Boxes hidden for the current kind are read too. The fields have
// to be filled before answers is called, as it reads them.
void frmExportAdvancers::cmdCreateExport_Click()
{
    m_reinitialise = true;
    TopMany = boxNumber(m_topMany);
    MaxQual = boxNumber(m_maxQual);
    InclRelNames = m_inclRelayNames->isChecked();
    CustomSelect = m_customSelect->isChecked();
    CustomSelectCCAth = m_customSelectCCAth->isChecked();
    UseBestMark = m_useBestMark->isChecked();
    AdvanceAll = m_advanceAll->isChecked();
    SelectEntireRoster = m_selectEntireRoster->isChecked();
    AdvancersOptions asked = answers();
    // Goes into the copy only: the member keeps its accepted value until the check has passed.
    asked.IncludeAddresses = m_includeAddresses->isChecked();
    if (!AcceptAdvancersOptions(AdvType, asked, m_session.prompt(), shell::ProgramMessageTitle()))
        return;
    IncludeAddresses = asked.IncludeAddresses;
    Ok = true;
    QDialog::accept();
}

// Sets the reload flag as Create Export does, so ticks from a cancelled showing do not carry over
// to the next.
void frmExportAdvancers::closeDialog()
{
    Ok = false;
    m_reinitialise = true;
    QDialog::reject();
}

} // namespace velmora::interchange
