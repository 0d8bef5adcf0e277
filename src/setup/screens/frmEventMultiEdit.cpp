/*
 * Builds the sub-event dialog, fills it from one stored sub-event and writes the choices back on
 * OK. The caller sets EvtName, EvtPtr, MultEvtNo and MultPtr before showDialog(), which loads the
 * lists and the entry, shows them and runs the dialog modally. SubEventEntry carries the values
 * both ways: showEntry() spreads it over the controls and readEntry() gathers it again for the
 * check and the store. Option buttons sit in lists whose index is the code held in the entry, so
 * captions, list positions and codes must stay in step.
 */
#include "setup/screens/frmEventMultiEdit.h"

#include "common/EventCodes.h"
#include "common/screens/ScreenHelpers.h"
#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Hourglass.h"
#include "platform/ui/screens/Typing.h"
#include "setup/screens/DialogFields.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace velmora::setup {

using ui::twipsToPixels;

namespace {

// Indexed by the distance option, 0 to 17. Option 17 goes with the text box below the buttons, and
// showEntry() fills that box for no other option.
const char* const DistanceCaptions[] = {"None", "55",   "60",   "80",   "100", "110", "200", "300", "400",
                                        "800",  "1500", "1600", "2K",   "3K",  "3200", "5K", "10K", "Custom"};
// Indexed by the event kind. Entry 0 only keeps the numbering, and the blanks at 6, 7, 21 and 22
// belong to buttons that are made but hidden.
const char* const KindCaptions[] = {"",          "Dash",          "Run",          "Mile",         "Race Walk",
                                    "Hurdles",   "",              "",             "Steeplechase", "Half Marathon",
                                    "Marathon",  "High Jump",     "Pole Vault",   "Long Jump",    "Triple Jump",
                                    "Discus Throw", "Hammer Throw", "Javelin",    "Shot Put",     "Weight Throw",
                                    "Other",     "",              ""};

} // namespace

// The Enter setting is held by reference: a change made by its owner counts from the next key
// press, and both the setting and the session must outlive the dialog.
frmEventMultiEdit::frmEventMultiEdit(database::MeetSession& session, const bool& enterMovesField, QWidget* parent)
    : OkCancelDialog(parent), m_session(session), m_enterMovesField(enterMovesField)
{
    setObjectName(QStringLiteral("frmEventMultiEdit"));
    setWindowTitle(QStringLiteral("Edit Multi-Sub Event"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    auto* areas = new QHBoxLayout;
    layout->addLayout(areas, 1);

    // Distance.
    auto* distance = new QGroupBox(QStringLiteral("Distance"), this);
    distance->setObjectName(QStringLiteral("fraDistance"));
    auto* distanceGrid = new QGridLayout(distance);
    auto* distanceGroup = new QButtonGroup(this);
    for (int p = 0; p <= 17; ++p) {
        auto* option = new QRadioButton(QString::fromLatin1(DistanceCaptions[p]), distance);
        option->setObjectName(QStringLiteral("optDist_%1").arg(p));
        option->installEventFilter(this);
        distanceGroup->addButton(option, p);
        // Option 0 spans the top row, 1 to 8 run down the left column, 9 to 16 down the right, and
        // 17 spans row 9. For example, option 12 (2K) lands in row 4 of the right column.
        if (p == 0)
            distanceGrid->addWidget(option, 0, 0, 1, 2);
        else if (p <= 8)
            distanceGrid->addWidget(option, p, 0);
        else if (p <= 16)
            distanceGrid->addWidget(option, p - 8, 1);
        else
            distanceGrid->addWidget(option, 9, 0, 1, 2);
        m_dist << option;
    }
    m_custom = new QLineEdit(distance);
    m_custom->setObjectName(QStringLiteral("txtCustDist"));
    m_custom->setMaxLength(6);
    m_custom->installEventFilter(this);
    distanceGrid->addWidget(m_custom, 10, 0, 1, 2);
    distanceGrid->setRowStretch(11, 1);
    areas->addWidget(distance);

    // Event type.
    auto* type = new QGroupBox(QStringLiteral("Event Type"), this);
    type->setObjectName(QStringLiteral("fraEventType"));
    auto* typeGrid = new QGridLayout(type);
    typeGrid->addWidget(new QLabel(QStringLiteral("Running Event"), type), 0, 0);
    typeGrid->addWidget(new QLabel(QStringLiteral("Field Event"), type), 0, 1, 1, 2);
    auto* kindGroup = new QButtonGroup(this);
    // A null at index 0 lets the kind code index the list directly. Loops over the list therefore
    // start at 1.
    m_kind << nullptr;
    int trackRow = 1;
    int fieldIndex = 0;
    for (int p = 1; p <= 22; ++p) {
        auto* option = new QRadioButton(QString::fromLatin1(KindCaptions[p]), type);
        option->setObjectName(QStringLiteral("optStroke_%1").arg(p));
        option->installEventFilter(this);
        kindGroup->addButton(option, p);
        // Hidden kinds still get a button and a place in the list. Otherwise the codes after them
        // would shift, and an entry with such a kind could not be shown and read back unchanged.
        const bool hidden = p == 6 || p == 7 || p == 21 || p == 22;
        if (hidden) {
            option->hide();
        } else if (p <= 10) {
            typeGrid->addWidget(option, trackRow++, 0);
        } else {
            // Field kinds fill two columns of five. Discus Throw (15) has index 4 and goes to row
            // 5, column 1; Hammer Throw (16) has index 5 and starts column 2 at row 1.
            typeGrid->addWidget(option, 1 + fieldIndex % 5, 1 + fieldIndex / 5);
            ++fieldIndex;
        }
        // The clicked signal is not sent by setChecked(), so showEntry() can check a kind without
        // kindClicked() resetting the stored heat and lane assignments.
        connect(option, &QRadioButton::clicked, this, [this, p] { kindClicked(p); });
        m_kind << option;
    }
    auto* results = new QGroupBox(QStringLiteral("Results"), type);
    results->setObjectName(QStringLiteral("fraResults"));
    auto* resultsLayout = new QHBoxLayout(results);
    m_metric = new QRadioButton(QStringLiteral("Metric"), results);
    m_metric->setObjectName(QStringLiteral("optResultsME_0"));
    m_english = new QRadioButton(QStringLiteral("English"), results);
    m_english->setObjectName(QStringLiteral("optResultsME_1"));
    // These two have no button group; they exclude each other because radio buttons with the same
    // parent do so by default.
    for (QRadioButton* b : {m_metric, m_english}) {
        b->installEventFilter(this);
        resultsLayout->addWidget(b);
    }
    typeGrid->addWidget(results, 10, 0, 1, 3);
    typeGrid->addWidget(new QLabel(QStringLiteral("Scoring Table"), type), 11, 0);
    m_scoreTable = new QComboBox(type);
    m_scoreTable->setObjectName(QStringLiteral("cboScoreTable"));
    typeGrid->addWidget(m_scoreTable, 12, 0);
    typeGrid->addWidget(new QLabel(QStringLiteral("Event Note"), type), 11, 1);
    m_note = new QLineEdit(type);
    m_note->setObjectName(QStringLiteral("txtEventNote"));
    m_note->setMaxLength(12);
    m_note->installEventFilter(this);
    typeGrid->addWidget(m_note, 12, 1, 1, 2);
    areas->addWidget(type, 1);

    // Seeding.
    auto* seeding = new QGroupBox(QStringLiteral("Seeding"), this);
    seeding->setObjectName(QStringLiteral("fraSeeding"));
    auto* seedingLayout = new QVBoxLayout(seeding);
    const CaptionedBox lanes = addCaptionedBoxRow(seeding, seedingLayout, QStringLiteral("Number of Lanes :"),
                                                  QStringLiteral("lblNumLanes"), QStringLiteral("txtNumFinLanes"), 3);
    m_lanesLabel = lanes.label;
    m_numLanes = lanes.box;
    m_numLanes->setFixedWidth(twipsToPixels(600));
    // The pattern also accepts an empty or blank box, so typing alone does not guarantee a number.
    // The entry is checked when OK is pressed.
    m_numLanes->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), m_numLanes));
    m_numLanes->installEventFilter(this);
    seedingLayout->addWidget(new QLabel(QStringLiteral("Heat/Flight Assign"), seeding));
    m_heatAssign = new QComboBox(seeding);
    m_heatAssign->setObjectName(QStringLiteral("cboHeatAssign"));
    seedingLayout->addWidget(m_heatAssign);
    seedingLayout->addWidget(new QLabel(QStringLiteral("Lane/Pos Assignment"), seeding));
    m_laneAssign = new QComboBox(seeding);
    m_laneAssign->setObjectName(QStringLiteral("cboLaneAssign"));
    seedingLayout->addWidget(m_laneAssign);
    m_orderFrame = new QGroupBox(QStringLiteral("Section Order"), seeding);
    m_orderFrame->setObjectName(QStringLiteral("fraFinHeatOrd"));
    auto* orderLayout = new QVBoxLayout(m_orderFrame);
    auto* orderGroup = new QButtonGroup(this);
    m_order << nullptr;
    const char* orderCaptions[] = {"", "Random", "High to Low Points", "Low to High Points"};
    for (int p = 1; p <= 3; ++p) {
        auto* option = new QRadioButton(QString::fromLatin1(orderCaptions[p]), m_orderFrame);
        option->setObjectName(QStringLiteral("optFinHeatOrd_%1").arg(p));
        option->installEventFilter(this);
        orderGroup->addButton(option, p);
        orderLayout->addWidget(option);
        m_order << option;
    }
    seedingLayout->addWidget(m_orderFrame);
    seedingLayout->addStretch();
    areas->addWidget(seeding);

    m_typing = new ui::TypedForm(this, m_session.prompt());
    for (QLineEdit* box : {m_custom, m_numLanes})
        m_typing->addField(box);
    m_typing->addField(m_note, {}, ui::TypedForm::Entry::AsIs);

    const OkCancelBar bar = addOkCancelBar(this, layout, QStringLiteral("&Close"));
    connect(bar.ok, &QPushButton::clicked, this, &frmEventMultiEdit::cmdOk_Click);
    connect(bar.cancel, &QPushButton::clicked, this, &frmEventMultiEdit::cmdCancel_Click);
}

// Codes count from 1 and list element 0 is skipped, so code 2 selects combo index 1. A code
// outside the list, such as 7 in a list of four elements, selects the first entry. readEntry()
// adds the 1 back, which turns "no entry" (-1) into code 0 again.
void frmEventMultiEdit::fillCombo(QComboBox* combo, const QStringList& list, int code)
{
    combo->clear();
    for (int i = 1; i < list.size(); ++i)
        combo->addItem(list.at(i));
    // Code 0 chooses no entry.
    combo->setCurrentIndex(code >= 1 && code < list.size() ? code - 1 : code == 0 ? -1 : 0);
}

// Kinds up to 10 get the running wording and 11 to 19 the field wording. From 20 on, the captions
// stay as they were last set.
void frmEventMultiEdit::SetTrackFieldCaptions(int position)
{
    if (position <= 10) {
        m_orderFrame->setTitle(QStringLiteral("Section Order"));
        m_lanesLabel->setText(QStringLiteral("Number of Lanes :"));
    } else if (position <= 19) {
        m_orderFrame->setTitle(QStringLiteral("Flight Order"));
        m_lanesLabel->setText(QStringLiteral("Number of Positions :"));
    }
}

// Runs on the user's choice of a kind, not while an entry is being shown. It sets the track or
// field letter that readEntry() later hands over, so the letter follows the last click and is not
// worked out at OK.
void frmEventMultiEdit::kindClicked(int position)
{
    SetTrackFieldCaptions(position);
    if (position < 1 || position > 20)
        return;
    // The previous heat and lane choices are dropped: both combos are filled again with their
    // first entry selected.
    fillCombo(m_heatAssign, m_heats, 1);
    fillCombo(m_laneAssign, m_lanes, 1);
    if (position <= 10) {
        m_trackOrField = QStringLiteral("T");
    } else {
        // Field events have no running distance, so the option goes back to None.
        m_dist[0]->setChecked(true);
        m_trackOrField = QStringLiteral("F");
    }
}

// Returns the result of exec(), or Rejected without opening when the entry can't be read. The
// lists are filled before showEntry(), because fillCombo() turns the entry's codes into positions
// in them.
int frmEventMultiEdit::showDialog()
{
    // Cleared at each showing, so a dialog object used twice doesn't report its earlier answer.
    Accepted = false;
    setWindowTitle(EvtName);
    common::FillCombinedTableLists(m_tables, m_heats, m_lanes, m_orders);
    // The kinds' names as the meet's event-name table has them.
    for (int p = 1; p <= 20; ++p) {
        // A blank name in the table leaves the built-in caption on the button.
        const QString name = m_session.services().eventNameEntry(p).trimmed();
        if (!name.isEmpty())
            m_kind[p]->setText(name);
    }
    SubEventEntry entry;
    try {
        entry = LoadSubEventEntry(m_session.MeetDatabase(), EvtPtr, MultPtr, m_session.MeetSettings().meet_numlanes);
    } catch (const errors::Error& e) {
        m_session.prompt().error(QStringLiteral("Problem reading the sub-event: ") + e.text());
        return QDialog::Rejected;
    }
    showEntry(entry);
    resize(std::max(sizeHint().width(), twipsToPixels(9000)), sizeHint().height());
    common::PositionForm(this, 0.5, 0.25);
    // The zero timer fires once exec() runs its event loop, so OK gets the focus after the dialog
    // has come up. The button is found by its object name; if that name changes, the focus simply
    // stays where it was.
    QTimer::singleShot(0, this, [this] {
        if (auto* ok = findChild<QPushButton*>(QStringLiteral("cmdOk")))
            ok->setFocus();
    });
    return exec();
}

// Codes outside a button range are clamped rather than refused: kind 0 checks Dash and order 0
// checks Random. Pressing OK then stores the button shown, not the code that was read.
void frmEventMultiEdit::showEntry(const SubEventEntry& entry)
{
    m_note->setText(entry.note);
    m_custom->clear();
    m_dist[std::clamp(entry.distanceOption, 0, 17)]->setChecked(true);
    if (entry.distanceOption == 17)
        m_custom->setText(entry.customDistance);
    (entry.english ? m_english : m_metric)->setChecked(true);
    m_kind[std::clamp(entry.kind, 1, 22)]->setChecked(true);
    m_trackOrField = entry.trackOrField;
    SetTrackFieldCaptions(entry.kind);
    m_numLanes->setText(entry.lanes);
    m_order[std::clamp(entry.order, 1, 3)]->setChecked(true);
    fillCombo(m_scoreTable, m_tables, entry.scoreTable);
    fillCombo(m_heatAssign, m_heats, entry.heatAssign);
    fillCombo(m_laneAssign, m_lanes, entry.laneAssign);
}

// The reverse of showEntry(). The custom distance text is passed on even when another distance is
// checked, so the receiver must look at distanceOption first.
SubEventEntry frmEventMultiEdit::readEntry() const
{
    SubEventEntry entry;
    for (int p = 0; p <= 17; ++p) {
        if (m_dist[p]->isChecked())
            entry.distanceOption = p;
    }
    entry.customDistance = m_custom->text();
    for (int p = 1; p <= 22; ++p) {
        if (m_kind[p]->isChecked())
            entry.kind = p;
    }
    entry.english = m_english->isChecked();
    entry.scoreTable = m_scoreTable->currentIndex() + 1;
    entry.note = m_note->text();
    entry.lanes = m_numLanes->text();
    entry.heatAssign = m_heatAssign->currentIndex() + 1;
    entry.laneAssign = m_laneAssign->currentIndex() + 1;
    // Set to 0 first, so that an unchecked group gives 0 whatever value the entry starts with.
    entry.order = 0;
    for (int p = 1; p <= 3; ++p) {
        if (m_order[p]->isChecked())
            entry.order = p;
    }
    entry.trackOrField = m_trackOrField;
    return entry;
}

// Checks, stores, then closes. A failed check or a database error leaves the dialog open with what
// was typed and Accepted still false.
void frmEventMultiEdit::cmdOk_Click()
{
    const SubEventEntry entry = readEntry();
    const SubEventCheck check = CheckSubEventEntry(entry);
    if (!check.passed()) {
        m_session.prompt().message(check.message);
        // Only these two fields take the keyboard back; for others the message alone is shown.
        if (check.field == SubEventField::CustomDistance)
            m_typing->returnTo(m_custom);
        else if (check.field == SubEventField::Lanes)
            m_typing->returnTo(m_numLanes);
        return;
    }
    try {
        // False means the slot was taken meanwhile, which is told but still closes the dialog as
        // accepted. The message names the first four words of EvtName: "Women Heptathlon 100 Meter
        // Hurdles" gives "Women Heptathlon 100 Meter".
        if (!StoreSubEvent(m_session.MeetDatabase(), EvtPtr, MultPtr, MultEvtNo, entry,
                           m_session.MeetSettings().meet_numlanes))
            // The list is built again as the dialog closes accepted, with the other computer's.
            m_session.prompt().message(SubEventTakenText(EvtName.section(QLatin1Char(' '), 0, 3)));
    } catch (const errors::Error& e) {
        m_session.prompt().error(QStringLiteral("Problem storing the sub-event: ") + e.text());
        return;
    }
    Accepted = true;
    accept();
}

void frmEventMultiEdit::cmdCancel_Click()
{
    reject();
}

// Watches the edit boxes and option buttons, which have this filter installed. Enter moves to the
// next control or acts as OK, depending on the setting at that moment.
bool frmEventMultiEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (m_enterMovesField)
                focusNextChild();
            else
                cmdOk_Click();
            // The key is consumed here; passed on, it could reach the dialog's own Enter handling
            // and press a button as well.
            return true;
        }
    }
    return OkCancelDialog::eventFilter(watched, event);
}



} // namespace velmora::setup
