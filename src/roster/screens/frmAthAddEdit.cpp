/*
 * Builds and runs the dialog in which one athlete is added or edited: personal fields, a team
 * picker, and grids of eligible events and chosen entries. Each activation refills the form, from
 * the roster's current row for an edit or with blanks and remembered values for a new athlete,
 * then reloads the events once. A field is checked as the keyboard leaves it, and OK runs its own
 * checks over the form before storing the athlete and his entries in one transaction. Flags such
 * as SavingAthlete, OkPressed, PickerClicked and AthEditCancelled tell the handlers which of these
 * steps is under way, so the order in which they are set and cleared matters. After adding, OK
 * normally clears the form for the next athlete; after an edit it closes the dialog.
 */
#include "roster/screens/frmAthAddEdit.h"

#include "common/AthleteLookups.h"
#include "common/DatesAndTimes.h"
#include "common/MeetServices.h"
#include "common/ProgramTexts.h"
#include "common/TextHelpers.h"
#include "database/MeetSession.h"
#include "database/session/NetworkUsers.h"
#include "database/session/ProgramSettings.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Hourglass.h"
#include "platform/ui/screens/Typing.h"
#include "roster/AthleteRecord.h"
#include "roster/RosterState.h"
#include "roster/TeamPicker.h"
#include "roster/screens/AthEntriesGrids.h"
#include "roster/screens/RosterModels.h"
#include "roster/screens/frmAthContacts.h"
#include "roster/screens/frmAthlete.h"
#include "shell/CommandRegistry.h"
#include "shell/ProgramContext.h"
#include "platform/errors/WriteRefusal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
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
#include <QTimer>
#include <QVBoxLayout>

namespace velmora::roster {

namespace {

using ui::twipsToPixels;

// Width in twips below which the primary screen counts as small; it picks the fixed dialog size
// and the narrower notes column.
constexpr int NarrowTwips = 10000;

// The athlete's text boxes: index, caption, the Athlete field's length.
struct BoxDef {
    // Key of the box in m_boxes and the number in its object name. The whole form addresses boxes
    // by it, so box(17) means the competitor number wherever the entry stands in the table.
    int index;
    const char* caption;
    // Becomes the box's maximum length, so typed text cannot outgrow the Athlete field it is
    // stored in.
    int length;
};
// The order here is only the order of creation; layout and tab order are set separately in the
// constructor. Index 7 has no caption because it never shows: it carries the team number that
// belongs to the abbreviation. Indexes 8 to 10 and 12 to 16 are hidden as well and carry the
// contact details.
const BoxDef Boxes[] = {
    {0, "Last Name", 20},  {1, "First Name", 20}, {2, "MI", 1},      {5, "Age", 3},          {6, "Class YR", 2},
    {3, "Reg ID#", 15},    {17, "Competitor#", 5}, {11, "City", 30},  {7, "", 10},           {8, "Address", 30},
    {9, "Address", 30},    {10, "Province", 30},  {12, "Zip", 10},   {13, "Office", 20},     {14, "Home", 20},
    {15, "Fax", 20},       {16, "Email", 40},
};

// The validator belongs to the box passed as parent and is deleted with it. It matches the whole
// text, so "[0-9]*" accepts an empty box and refuses a single letter. It limits typing only:
// setText from code passes it by.
QRegularExpressionValidator* pattern(const char* expression, QObject* parent)
{
    return new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(expression)), parent);
}

} // namespace

// Builds the widgets once; the athlete's values come later, in Form_Activate. Without a parent of
// its own the dialog becomes a child of the roster screen. The size is chosen first because the
// picker's width is computed from it, and the lists are filled last, when the signals are
// connected.
frmAthAddEdit::frmAthAddEdit(shell::ProgramContext& program, RosterFlags& flags, frmAthlete& roster, QWidget* parent)
    : QDialog(parent ? parent : &roster), m_program(program), m_flags(flags), m_roster(roster)
{
    ui::Hourglass hourglass;
    setObjectName(QStringLiteral("frmAthAddEdit"));
    setWindowTitle(QStringLiteral("Athlete Add/Edit"));
    const common::MeetSettingsRecord& s = m_program.session.MeetSettings();

    // A small screen gets a fixed size at its top left corner. Otherwise the dialog takes 96% of
    // the available area with a 2% offset, less 32 pixels of height: an area of 1920 by 1040 at
    // 0,0 gives 1843 by 966 at 38,20.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        SmallScreen = ui::pixelsToTwips(area.width()) < NarrowTwips;
        if (SmallScreen) {
            resize(twipsToPixels(9600), twipsToPixels(7175));
            move(area.topLeft());
        } else {
            resize(int(area.width() * 0.96), int(area.height() * 0.96) - 32);
            move(area.x() + int(area.width() * 0.02), area.y() + int(area.height() * 0.02));
        }
    }

    for (const BoxDef& def : Boxes) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("txtAthData_%1").arg(def.index));
        edit->setMaxLength(def.length);
        edit->installEventFilter(this);
        m_boxes.insert(def.index, edit);
    }
    // The two names and the initial take no double quote.
    for (int i : {0, 1, 2})
        box(i)->setValidator(pattern("[^\"]*", box(i)));
    // Age and competitor number take digits only, or nothing.
    for (int i : {5, 17})
        box(i)->setValidator(pattern("[0-9]*", box(i)));
    // textEdited comes from typing alone, so the setText inside does not call the handler again.
    // setText moves the cursor to the end; putting it back lets the official type in the middle of
    // a text.
    for (int i : {2, 3, 6}) {
        connect(box(i), &QLineEdit::textEdited, this, [this, i](const QString& text) {
            if (text != text.toUpper()) {
                const int cursor = box(i)->cursorPosition();
                box(i)->setText(text.toUpper());
                box(i)->setCursorPosition(cursor);
            }
        });
    }
    // A changed age chooses the eligible events again.
    connect(box(5), &QLineEdit::textChanged, this, [this] {
        // Form_Activate changes this box too and loads the events itself once all fields stand.
        // Without the m_activating test the list would also be loaded from a half-filled form.
        if (ShowEntries && !m_activating)
            LoadAthEligibleEvents();
    });
    // Whoever changes the abbreviation for good must set this box as well, since the save takes
    // the team from here and not from the abbreviation.
    box(7)->hide();
    // All but City (11) are edited through the contact dialog. The boxes still exist on the form
    // so that a new athlete's details have a place until he is stored.
    for (int i = 8; i <= 16; ++i) {
        if (i != 11)
            box(i)->hide();
    }
    for (int i = 0; i < 4; ++i) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("cboAthData_%1").arg(i));
        // Status can only be picked. The two country boxes and the state box also accept a typed
        // code that is not in their list.
        combo->setEditable(i != 0);
        // The country and state lists hold long names: the box shows codes and stays narrow.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(i == 0 ? 10 : 6);
        combo->installEventFilter(this);
        m_combos << combo;
    }
    // The home country, which the contact dialog edits; "Citizen of" is the separate box 1.
    m_combos[3]->hide();
    for (int i : {2, 5, 6})
        box(i)->setMaximumWidth(60);
    m_teamAbbr = new QLineEdit(this);
    m_teamAbbr->setObjectName(QStringLiteral("txtTeamAbbr"));
    m_teamAbbr->setMaxLength(6);
    m_teamAbbr->installEventFilter(this);
    m_birthDate = new QLineEdit(this);
    m_birthDate->setObjectName(QStringLiteral("txtBirthDate"));
    m_birthDate->setMaxLength(10);
    m_birthDate->installEventFilter(this);
    m_teamName = new QLabel(QStringLiteral("Team Name"), this);
    m_teamName->setObjectName(QStringLiteral("lblTeamName"));
    m_teamName->setMinimumWidth(200);

    auto* outer = new QVBoxLayout(this);
    auto* upper = new QHBoxLayout;
    auto* left = new QVBoxLayout;

    // The athlete's fields.
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("vsTop"));
    auto* grid = new QGridLayout(top);
    // One form row takes three grid rows: caption, field, and a bold copy of the caption for a
    // field that can be turned off. Birth Date in form row 1 thus fills grid rows 3, 4 and 5. Bold
    // copies go into m_offLabels, where showSwitches finds them by field; a field placed without
    // an offLabel has none.
    auto place = [&](QWidget* field, const QString& caption, int row, int column, const char* offLabel = nullptr) {
        grid->addWidget(new QLabel(caption, top), row * 3, column);
        grid->addWidget(field, row * 3 + 1, column);
        if (offLabel) {
            auto* label = new QLabel(caption, top);
            label->setObjectName(QString::fromLatin1(offLabel));
            QFont bold = label->font();
            bold.setBold(true);
            label->setFont(bold);
            grid->addWidget(label, row * 3 + 2, column);
            m_offLabels.insert(field, label);
        }
    };
    place(box(0), QStringLiteral("Last Name"), 0, 0);
    place(box(1), QStringLiteral("First Name"), 0, 1);
    place(box(2), QStringLiteral("MI"), 0, 2, "lblMiddleInitial");
    auto* sexFrame = new QGroupBox(QStringLiteral("Gender"), top);
    sexFrame->setObjectName(QStringLiteral("sexFrame"));
    auto* sexLayout = new QHBoxLayout(sexFrame);
    m_male = new QRadioButton(QStringLiteral("Male"), sexFrame);
    m_male->setObjectName(QStringLiteral("optMale"));
    m_female = new QRadioButton(QStringLiteral("Female"), sexFrame);
    m_female->setObjectName(QStringLiteral("optFemale"));
    for (QRadioButton* option : {m_male, m_female}) {
        // In the tab order after the initial, where M and F choose the gender.
        option->setFocusPolicy(Qt::StrongFocus);
        option->installEventFilter(this);
        sexLayout->addWidget(option);
    }
    // clicked is not emitted by setChecked, so filling the form does not run sexChosen. Code that
    // changes the gender on the official's behalf, as the M and F keys do, has to call it.
    connect(m_female, &QRadioButton::clicked, this, [this] { sexChosen(true); });
    connect(m_male, &QRadioButton::clicked, this, [this] { sexChosen(false); });
    // Spans the three grid rows that make up form row 0.
    grid->addWidget(sexFrame, 0, 3, 3, 1);
    place(m_teamAbbr, QStringLiteral("Team Abbr"), 0, 4);
    grid->addWidget(m_teamName, 1, 5);
    place(m_birthDate, QStringLiteral("Birth Date"), 1, 0, "lblBirthDate");
    place(box(5), QStringLiteral("Age"), 1, 1, "lblAge");
    place(box(6), QStringLiteral("Class YR"), 1, 2, "lblClassYr");
    place(box(3), QStringLiteral("Reg ID#"), 1, 3, "lblRegID");
    place(m_combos[0], QStringLiteral("Status"), 1, 4, "lblAthStat");
    place(m_combos[1], QStringLiteral("Citizen of"), 1, 5, "lblCitizenOf");
    place(box(17), QStringLiteral("Competitor#"), 2, 0, "lblCompNo");
    place(box(11), QStringLiteral("City"), 2, 1, "lblCity");
    place(m_combos[2], QStringLiteral("State"), 2, 2, "lblState");
    left->addWidget(top);
    // A greyed box says nothing of why: this line tells where it is turned on.
    m_switchedOff = new QLabel(this);
    m_switchedOff->setObjectName(QStringLiteral("lblSwitchedOff"));
    m_switchedOff->setWordWrap(true);
    m_switchedOff->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));
    left->addWidget(m_switchedOff);

    // The entries panel.
    auto* middle = new QWidget(this);
    middle->setObjectName(QStringLiteral("vsMiddle"));
    auto* middleLayout = new QHBoxLayout(middle);
    auto* midLeft = new QGroupBox(QStringLiteral("ENTRIES"), middle);
    midLeft->setObjectName(QStringLiteral("vsMidLeft"));
    // A first width in twips from the columns this meet shows: with finish place, declaration
    // method and notes on a larger screen it is 2900 + 400 + 400 + 2000 = 5700.
    // LoadAthEligibleEvents later replaces it by the width the grid really needs.
    int leftWidth = 2900 + (s.showfinishplace_withentry ? 400 : 0) + (s.use_declarationmethod ? 400 : 0)
        + (s.noteswith_eachentry ? (SmallScreen ? 1200 : 2000) : 0);
    midLeft->setFixedWidth(twipsToPixels(leftWidth));
    auto* midLeftLayout = new QVBoxLayout(midLeft);
    m_selEntries = new SelEntriesView(midLeft);
    m_selEntries->setObjectName(QStringLiteral("TDBGridSelEntries"));
    m_selEntries->setFocusPolicy(Qt::ClickFocus);
    midLeftLayout->addWidget(m_selEntries);
    auto* midRight = new QGroupBox(QStringLiteral("ELIGIBLE EVENTS"), middle);
    midRight->setObjectName(QStringLiteral("vsMidRight"));
    auto* midRightLayout = new QVBoxLayout(midRight);
    m_eligible = new QTableView(midRight);
    m_eligible->setObjectName(QStringLiteral("TDBGridEntries"));
    // Enter there does what it does in a field: the grid is in the tab order between them.
    m_eligible->installEventFilter(this);
    midRightLayout->addWidget(m_eligible);
    for (QGroupBox* caption : {midLeft, midRight})
        caption->setStyleSheet(QStringLiteral("QGroupBox::title { color: rgb(0, 0, 255); }"));
    // The panel holds the entry data and rules while m_grids shows them. The panel must exist
    // before m_grids, which is built on it, and it asks the session through the callbacks below at
    // the time of each call, so a change of user or mode is seen.
    m_panel = std::make_unique<AthEntriesPanel>(m_program.session.MeetDatabase(), m_program.session.services(),
                                                m_program.prompt);
    m_panel->multiUserMode = [this] { return m_program.session.MultiUserMode(); };
    // Shifted by one, so the user in row 0 gets code 1.
    m_panel->lockCode = [this] { return m_program.session.LoggedInUserRow() + 1; };
    m_panel->judgeLock = [this](qint64 ptr) {
        database::JudgeEventLock(database::LockTable::Event, ptr, m_program.session, m_program.prompt);
    };
    m_grids = new AthEntriesGrids(*m_panel, *m_eligible, *m_selEntries, m_program.prompt, this);
    // These callbacks are all the grids know of the form: the age as typed now, whether Enter
    // moves on, and how to press OK. Reading the box on each call keeps them from working with an
    // old age.
    m_grids->ageText = [this] { return box(5)->text(); };
    m_grids->enterAsTab = [this] { return m_program.settings.EnterKeyMovesField; };
    m_grids->pressOk = [this] { cmdOk_Click(); };
    middleLayout->addWidget(midLeft);
    middleLayout->addWidget(midRight, 1);
    left->addWidget(middle, 1);
    upper->addLayout(left, 1);

    // The team picker.
    auto* right = new QGroupBox(QStringLiteral("Double Click to Select"), this);
    right->setObjectName(QStringLiteral("vsRight"));
    right->setStyleSheet(QStringLiteral("QGroupBox::title { background-color: rgb(255, 255, 0); color: black; }"));
    // width() is the size set at the top of the constructor, so this line has to stay below that
    // resize.
    right->setFixedWidth(int(width() * 0.28));
    auto* rightLayout = new QVBoxLayout(right);
    // The model keeps a reference to TeamArray, not a copy. Each change to the array, whether
    // loaded or sorted, must be followed by the model's reload() or the view shows old rows.
    m_teamModel = new GridArrayModel(TeamArray, 7, this);
    m_teams = new QTableView(right);
    m_teams->setObjectName(QStringLiteral("TDBGridTeams"));
    m_teams->setModel(m_teamModel);
    m_teams->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_teams->setSelectionMode(QAbstractItemView::SingleSelection);
    m_teams->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Clicking the picker leaves the focus where it was, so a half-typed abbreviation is not
    // checked on its way out.
    m_teams->setFocusPolicy(Qt::NoFocus);
    m_teams->verticalHeader()->hide();
    m_teams->horizontalHeader()->setStretchLastSection(true);
    // Only the abbreviation and the name show. The code still reads hidden columns: 2 holds the
    // team number and 3 the abbreviation that a double click puts in the box.
    for (int c = 2; c <= 6; ++c)
        m_teams->setColumnHidden(c, true);
    m_teams->setColumnWidth(0, twipsToPixels(800));
    // Notes a click in the picker while the abbreviation box has the keyboard;
    // txtTeamAbbr_LostFocus then skips its check once.
    connect(m_teams, &QTableView::clicked, this, [this] { PickerClicked = TeamAbbrFocused; });
    connect(m_teams, &QTableView::doubleClicked, this, [this] { teamDoubleClicked(); });
    connect(m_teams->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { teamHeadingClicked(c); });
    rightLayout->addWidget(m_teams);
    upper->addWidget(right);
    outer->addLayout(upper, 1);

    // The buttons.
    m_bottom = new QWidget(this);
    m_bottom->setObjectName(QStringLiteral("vsBottom"));
    auto* buttons = new QHBoxLayout(m_bottom);
    buttons->addStretch();
    auto addButton = [&](const char* name, const QString& caption, void (frmAthAddEdit::*slot)()) {
        auto* button = new QPushButton(caption, m_bottom);
        button->setObjectName(QString::fromLatin1(name));
        // Keeps Enter from pressing whichever button QDialog would take as its default;
        // eventFilter decides what Enter does in a field.
        button->setAutoDefault(false);
        // A press on a button leaves the focus in the field, so that Cancel (and the mouse going
        // down on OK) is known before the field's check of its leaving would run.
        button->setFocusPolicy(Qt::TabFocus);
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, slot);
        buttons->addWidget(button);
        return button;
    };
    m_okEntries = addButton("cmdOkEntries", QStringLiteral("&Entries"), &frmAthAddEdit::cmdOkEntries_Click);
    m_ok = addButton("cmdOk", QStringLiteral("&OK"), &frmAthAddEdit::cmdOk_Click);
    m_cancel = addButton("cmdCancel", QStringLiteral("&Cancel"), &frmAthAddEdit::cmdCancel_Click);
    QPushButton* contact = addButton("cmdContact", QStringLiteral("Contact &Info"), &frmAthAddEdit::cmdContact_Click);
    QPushButton* addTeam = addButton("cmdAddTeam", QStringLiteral("&Teams Menu"), &frmAthAddEdit::cmdAddTeam_Click);
    buttons->addStretch();
    outer->addWidget(m_bottom);

    // The tab order of the fields, then the buttons.
    m_athleteFields = {box(0), box(1), box(2),      m_male,      m_female, m_teamAbbr, m_birthDate, box(5),
                       box(6), box(3), m_combos[0], m_combos[1], box(17),  box(11),    m_combos[2]};
    // ENTRIES takes no Tab of its own: the last athlete field hands the keyboard to it, and Tab on
    // from its last cell (Shift+Tab back from its first) goes where Tab from that field would.
    const QList<QWidget*> order = m_athleteFields
        + QList<QWidget*>{m_selEntries, m_ok, m_cancel, m_okEntries, contact, m_eligible, addTeam};
    // setTabOrder links two widgets at a time, so the chain holds only if the pairs are set in
    // sequence from first to last.
    for (int i = 0; i < order.size() - 1; ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);

    // The fields as the official types into them, each checked as it is left.
    m_typing = new ui::TypedForm(this, m_program.prompt);
    for (int i : {0, 1, 2})
        m_typing->addField(box(i));
    m_typing->addField(m_teamAbbr, [this] { return txtTeamAbbr_LostFocus(); });
    m_typing->addField(m_birthDate, [this] { return txtBirthDate_LostFocus(); }, ui::TypedForm::Entry::CursorAtStart);
    for (int i : {5, 6, 3})
        m_typing->addField(box(i), [this, i] { return txtAthData_LostFocus(i); });
    for (QComboBox* combo : m_combos)
        m_typing->addField(combo, [this] { return cboAthData_LostFocus(); }, ui::TypedForm::Entry::AsIs);
    for (int i : {17, 11})
        m_typing->addField(box(i), [this, i] { return txtAthData_LostFocus(i); });
    connect(m_teamAbbr, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text != text.toUpper()) {
            const int cursor = m_teamAbbr->cursorPosition();
            m_teamAbbr->setText(text.toUpper());
            m_teamAbbr->setCursorPosition(cursor);
        }
    });
    // textChanged also fires for setText, so the picker follows the box when code fills it. A text
    // that no team begins with leaves the picker's row as it was, and a blank one does too.
    connect(m_teamAbbr, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString t = text.trimmed();
        if (t.isEmpty())
            return;
        const int row = FindTeamPrefix(TeamArray, t);
        if (row > 0)
            selectTeamRow(row);
    });
    // setEditText with the capitals fires this signal once more; that second call finds nothing to
    // change, which ends it.
    for (int i : {1, 2, 3}) {
        connect(m_combos[i], &QComboBox::editTextChanged, this, [this, i](const QString& text) {
            if (text != text.toUpper())
                m_combos[i]->setEditText(text.toUpper());
        });
    }
    // Runs after the handlers above are connected, so texts the lists put into the boxes pass
    // through them.
    fillLists();
}

// Fills the choices that stay the same for each athlete. Without the system database the country
// and state lists stay empty and codes have to be typed. A failure while reading is reported and
// the dialog goes on with the items added so far.
void frmAthAddEdit::fillLists()
{
    m_combos[0]->addItems({QStringLiteral("Exhibition"), QStringLiteral("Foreigner"), QStringLiteral("Normal")});
    db::Database& system = m_program.session.SystemDatabase();
    if (!system.isOpen())
        return;
    try {
        for (const db::Row& row : system.select(QStringLiteral("SELECT Cntry_code, Cntry_name FROM Country ORDER BY Cntry_code"))) {
            const QString code = row.text(QStringLiteral("Cntry_code"));
            // The item shows code and name but carries the code alone as its data, which the
            // handler below puts in the box.
            for (int i : {1, 3})
                m_combos[i]->addItem(code + QStringLiteral(" - ") + row.text(QStringLiteral("Cntry_name")), code);
        }
        for (const db::Row& row : system.select(QStringLiteral("SELECT State_code, State_name FROM State ORDER BY State_code")))
            m_combos[2]->addItem(row.text(QStringLiteral("State_code")) + QStringLiteral(" - ") + row.text(QStringLiteral("State_name")),
                                 row.text(QStringLiteral("State_code")));
    } catch (const errors::Error& e) {
        say(QStringLiteral("Error: ") + errors::failureOfCommand(QStringLiteral("Athlete Add/Edit"), e));
    }
    for (int i : {1, 2, 3}) {
        // Picking an item first shows its whole text; this cuts it to the stored code, so "CA -
        // California" becomes "CA". activated answers the user's choice only, not a change of
        // index made by code.
        connect(m_combos[i], qOverload<int>(&QComboBox::activated), this, [this, i](int item) {
            m_combos[i]->setEditText(m_combos[i]->itemData(item).toString());
        });
    }
}

void frmAthAddEdit::say(const QString& text)
{
    m_program.prompt.message(text, QString(), ui::Icon::None);
}

// ---------------------------------------------------------------- activation

void frmAthAddEdit::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Waits until the showing is finished and the event loop runs again, because Form_Activate may
    // show a message or close the dialog at once. With this as context the call is dropped if the
    // dialog is deleted first.
    QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

// For an edited athlete OK closes the editor anyway, so the second button has a use only while
// adding: store and close, instead of store and clear for the next.
void frmAthAddEdit::layoutButtons()
{
    m_okEntries->setVisible(m_flags.AddingAthlete);
}

// Settings are read anew at each activation, so a preference changed in between takes effect the
// next time the editor opens. A field turned off keeps its value and is still saved; it just
// cannot be typed in. City and State hang on one switch.
void frmAthAddEdit::showSwitches()
{
    const common::MeetSettingsRecord& s = m_program.session.MeetSettings();
    const QList<std::pair<QWidget*, bool>> switches{
        {box(2), s.enter_middleinitial}, {m_birthDate, s.Enter_birthdate}, {box(5), s.Enter_ages},
        {box(6), s.Enter_schoolyr},      {box(3), s.enter_regno},          {m_combos[0], s.enter_athstat},
        {m_combos[1], s.enter_citizenof}, {box(17), s.use_compnumbers},     {box(11), s.Use_hometown},
        {m_combos[2], s.Use_hometown}};
    for (const auto& [field, on] : switches) {
        field->setEnabled(on);
        field->setStyleSheet(on ? QString() : QStringLiteral("background-color: palette(window);"));
        // value() gives null for a field without a bold label.
        if (QLabel* label = m_offLabels.value(field))
            label->setVisible(!on);
    }
    // The boxes the athlete preferences turn on, by the names of their ticks there.
    const QList<std::pair<bool, const char*>> preferences{
        {s.Enter_birthdate, "Enter birth dates"},   {s.Enter_ages, "Enter ages"},
        {s.enter_middleinitial, "Enter middle initial"}, {s.Enter_schoolyr, "Enter school year"},
        {s.enter_regno, "Enter Registration Numbers"}, {s.enter_athstat, "Enter Athlete Status"},
        {s.enter_citizenof, "Enter 'Citizen of'"},  {s.use_compnumbers, "Enter competitor numbers"}};
    // Collects the quoted names of the ticks that are off. With ages and competitor numbers off
    // the line names "Enter ages", "Enter competitor numbers"; with none off the line is hidden.
    QStringList off;
    for (const auto& [on, tick] : preferences)
        if (!on)
            off << QStringLiteral("\"%1\"").arg(QString::fromLatin1(tick));
    m_switchedOff->setText(off.isEmpty() ? QString()
                                         : QStringLiteral("Greyed boxes are turned off for this meet: tick ") + off.join(QStringLiteral(", "))
                                               + QStringLiteral(" under Set-up, Athlete / Relay Preferences to type in them."));
    m_switchedOff->setVisible(!off.isEmpty());
}

// Prepares the form for one athlete: teams, switches, current team, fields, then events. It runs
// after each showing, and cmdOk_Click calls it directly to go on to the next new athlete without
// closing the dialog.
void frmAthAddEdit::Form_Activate()
{
    // Messages shown below let other events run, so a second activation could arrive before the
    // first has ended.
    if (m_activating)
        return;
    // Coming back from a dialog opened on top must not refill the form, or what the official has
    // typed would be lost. The flag covers one activation.
    if (BackFromContacts) {
        BackFromContacts = false;
        return;
    }
    if (BackFromTeams) {
        BackFromTeams = false;
        return;
    }
    m_activating = true;
    // Together with m_activating this covers the whole refill. Both ways out, the early return
    // without teams and the end of the method, have to undo the two.
    m_typing->setQuiet(true);
    OkFromEntries = false;
    layoutButtons();
    try {
        // Teams are read the first time and again after the editor was closed, since OK and Cancel
        // set ReloadTeams on closing. Between the athletes of one Add the list stays as it is.
        if (FirstActivation || ReloadTeams) {
            if (!LoadTeamList()) {
                say(QStringLiteral("Please add a team first."));
                // The next opening tries the list again, when a team may have been added.
                ReloadTeams = true;
                m_activating = false;
                m_typing->setQuiet(false);
                closeEditor();
                return;
            }
            m_teamModel->setCaptions({QStringLiteral("Abbr"), m_program.session.MeetSettings().TeamWord.isEmpty()
                                                                  ? QStringLiteral("Team")
                                                                  : m_program.session.MeetSettings().TeamWord});
            FirstActivation = false;
            ReloadTeams = false;
        }
        showSwitches();
        // The second and later athletes of one Add keep the team of the athlete saved last, also
        // when the roster listed nobody as the Add began.
        if (!m_flags.AddingAthlete || m_flags.TeamFromRosterRow) {
            // The team comes from the athlete the roster stands on, or, if it stands on none, from
            // the first team of the picker. Array rows count from 1, so row 1 is the first.
            if (const db::Row* row = m_roster.currentRow()) {
                CurTeamAbbr = common::TrimText(row->text(QStringLiteral("team_abbr")));
                CurTeamName = row->text(QStringLiteral("team_name"));
                CurTeamNo = row->text(QStringLiteral("Team_no"));
            } else if (TeamArray.rowCount() > 0) {
                CurTeamAbbr = TeamArray.text(1, 0);
                CurTeamName = TeamArray.text(1, 1);
                CurTeamNo = TeamArray.text(1, 2);
            }
        }
        if (m_flags.AddingAthlete) {
            // The fields come before SelectCurrentTeam, which looks at the abbreviation box to see
            // whether a team is named at all.
            InitNewAth();
            SelectCurrentTeam();
        } else {
            fillFromRoster();
            m_teamName->setText(CurTeamName);
            SelectCurrentTeam();
        }
    } catch (const errors::Error& e) {
        say(QStringLiteral("Error: ") + errors::failureOfCommand(QStringLiteral("Athlete Add/Edit"), e));
    }
    m_grids->clearKeys();
    m_grids->EntriesGridClicked = false;
    // Loaded once, after team, gender, age and birth date are in place. For a new athlete the team
    // is read from the picker's selected row, so the selection above must come first.
    LoadAthEligibleEvents();
    box(0)->setFocus();
    m_activating = false;
    m_typing->setQuiet(false);
}

// Copies the roster's current row into the form, including the hidden contact boxes; with no
// current row the form stays untouched. SavingAthlete is raised meanwhile so that no changed box
// loads the events from a mix of two athletes.
void frmAthAddEdit::fillFromRoster()
{
    const db::Row* row = m_roster.currentRow();
    if (!row)
        return;
    auto text = [row](const char* field) { return row->text(QString::fromLatin1(field)); };
    SavingAthlete = true;
    box(0)->setText(text("last_name").trimmed());
    box(1)->setText(text("first_name").trimmed());
    box(2)->setText(text("initial").trimmed().toUpper());
    const QString sex = text("ath_sex");
    if (sex == QLatin1String("M"))
        m_male->setChecked(true);
    else if (sex == QLatin1String("F"))
        m_female->setChecked(true);
    m_teamAbbr->setText(common::TrimText(text("team_abbr")));
    // The number goes with the abbreviation set above; the two must always name the same team.
    box(7)->setText(text("Team_no"));
    m_birthDate->setText(common::DateToSystemText(row->date(QStringLiteral("birth_date")), m_program.session.services().formats()));
    // An age never entered shows as an empty box, apart from a stored 0; the competitor number
    // below is treated the same way.
    box(5)->setText(row->isNull(QStringLiteral("ath_age")) ? QString() : text("ath_age"));
    box(6)->setText(text("schl_yr"));
    box(3)->setText(text("reg_no"));
    // StatusText turns the stored value into the list's wording. This box is not editable, so a
    // text that is not among its items would leave the choice unchanged.
    m_combos[0]->setCurrentText(StatusText(text("ath_stat")));
    // The lists show their codes without the blanks stored for none, which would stand unseen
    // before what is typed.
    m_combos[1]->setEditText(text("citizen_of").trimmed());
    box(17)->setText(row->isNull(QStringLiteral("comp_no")) ? QString() : text("comp_no"));
    box(11)->setText(text("home_city"));
    m_combos[2]->setEditText(text("home_state").trimmed());
    box(8)->setText(text("home_addr1"));
    box(9)->setText(text("home_addr2"));
    box(10)->setText(text("home_prov"));
    box(12)->setText(text("home_zip"));
    box(13)->setText(text("home_daytele"));
    box(14)->setText(text("home_evetele"));
    box(15)->setText(text("home_faxtele"));
    box(16)->setText(text("home_email"));
    m_combos[3]->setEditText(text("home_cntry").trimmed());
    SavingAthlete = false;
}

// Blanks the form for a new athlete but carries over what tends to repeat in a row of additions:
// the gender of the athlete saved last and the current team. With LastSex other than "M", Female
// is chosen.
void frmAthAddEdit::InitNewAth()
{
    try {
        box(0)->clear();
        box(1)->clear();
        box(2)->clear();
        if (LastSex == QLatin1String("M"))
            m_male->setChecked(true);
        else
            m_female->setChecked(true);
        m_birthDate->clear();
        if (CurTeamAbbr.trimmed().isEmpty()) {
            // Without a team the box holds blanks, which SelectCurrentTeam trims and treats as no
            // team, and the team number is 0.
            m_teamAbbr->setText(QStringLiteral("     "));
            box(7)->setText(QStringLiteral("0"));
        } else {
            m_teamAbbr->setText(CurTeamAbbr);
            box(7)->setText(CurTeamNo);
        }
        m_teamName->setText(CurTeamName);
        box(6)->clear();
        box(5)->clear();
        box(3)->clear();
        box(17)->setText(QStringLiteral("0"));
        // Offers the highest number in use plus one: after 412 the box shows 413. Nothing is
        // reserved by this, so the number is judged again on saving.
        if (m_program.session.MeetSettings().autoinc_compno)
            box(17)->setText(QString::number(qint64(common::GetMaxCompNo(m_program.session.MeetDatabase())) + 1));
        m_combos[0]->setCurrentText(QStringLiteral("Normal"));
        for (int i : {1, 2, 3})
            m_combos[i]->setEditText(QString());
        // Clears the hidden contact boxes too; otherwise the previous athlete's address and phones
        // would be stored with the next one.
        for (int i = 8; i <= 16; ++i)
            box(i)->clear();
    } catch (const errors::Error& e) {
        say(QStringLiteral("Error Initializing athlete data: ") + errors::numberedFailureOfCommand(QString(), e));
    }
}

// ---------------------------------------------------------------- the team picker

bool frmAthAddEdit::LoadTeamList()
{
    // The qualifier is needed: unqualified, the name would find this member instead of the free
    // function that fills the array. The model is reloaded even when no team is found, so the view
    // does not go on showing rows that are gone.
    const bool found = roster::LoadTeamList(m_program.session.MeetDatabase(), TeamArray, TeamsByName);
    m_teamModel->reload();
    if (!found) {
        say(QStringLiteral("Problem: All teams have been deleted."));
        return false;
    }
    return true;
}

// Takes a row of TeamArray, not of the view. With the array starting at 1, array row 5 is view row
// 4. A row outside the array is ignored. It also writes the team's name beside the box, so callers
// that want the name blank must clear it afterwards.
void frmAthAddEdit::selectTeamRow(int row)
{
    if (row < TeamArray.firstRow() || row > TeamArray.lastRow())
        return;
    m_teams->selectRow(row - TeamArray.firstRow());
    m_teams->scrollTo(m_teamModel->index(row - TeamArray.firstRow(), 0));
    m_teamName->setText(TeamArray.text(row, 1));
}

// Brings the picker to CurTeamAbbr; the box is only asked whether it is blank. Both have to be set
// before the call. A blank box gets the first row with no name shown, and an abbreviation no
// longer in the list falls back to the first team.
void frmAthAddEdit::SelectCurrentTeam()
{
    if (TeamArray.rowCount() == 0)
        return;
    if (m_teamAbbr->text().trimmed().isEmpty()) {
        m_teams->selectRow(0);
        m_teamName->clear();
        return;
    }
    const int row = FindTeamRow(TeamArray, CurTeamAbbr.trimmed());
    selectTeamRow(row > 0 ? row : 1);
}

// Sorts by abbreviation or name when the other heading is clicked; a click on the column already
// sorted by does nothing. Sorting moves the rows, so the chosen team's abbreviation is noted first
// and looked for afterwards, which keeps the same team selected.
void frmAthAddEdit::teamHeadingClicked(int column)
{
    const int current = m_teams->currentIndex().isValid() ? m_teams->currentIndex().row() + 1 : 1;
    const QString noted = TeamArray.rowCount() ? TeamArray.text(current, 0) : QString();
    if (column == 0 && TeamsByName)
        TeamsByName = false;
    else if (column == 1 && !TeamsByName)
        TeamsByName = true;
    else
        return;
    SortTeamList(TeamArray, TeamsByName);
    m_teamModel->reload();
    for (int r = TeamArray.firstRow(); r <= TeamArray.lastRow(); ++r) {
        if (TeamArray.text(r, 0) == noted) {
            m_teams->selectRow(r - 1);
            break;
        }
    }
}

// Takes the double-clicked team into the box with its number and name.
void frmAthAddEdit::teamDoubleClicked()
{
    PickerClicked = TeamAbbrFocused;
    const QModelIndex index = m_teams->currentIndex();
    if (!index.isValid())
        return;
    // The row is noted before the text changes. Setting the abbreviation fires textChanged, which
    // may move the selection to the first team beginning with that text; number and name below
    // still come from the team clicked.
    const int row = index.row() + 1;
    m_teamAbbr->setText(common::TrimText(TeamArray.text(row, 3)));
    box(7)->setText(TeamArray.text(row, 2));
    m_teamName->setText(TeamArray.text(row, 1));
    m_teamAbbr->setFocus();
}

// OK's check of the team, and the step that makes typing count: leaving the box verifies the
// abbreviation but does not touch box 7, while here the number is set to match it. It has to run
// before the duplicate search and the save, which both read box 7.
bool frmAthAddEdit::CheckTeamAbbr()
{
    const int row = FindTeamRow(TeamArray, m_teamAbbr->text());
    bool ok = row > 0;
    if (ok) {
        selectTeamRow(row);
        box(7)->setText(TeamArray.text(row, 2));
        m_teamName->setText(TeamArray.text(row, 1));
    } else {
        say(QStringLiteral("Invalid Team Abbreviation !"));
    }
    TeamAbbrFocused = false;
    PickerClicked = false;
    // The box may lose the keyboard after this, and need not be checked a second time. eventFilter
    // clears the flag when the keyboard enters the box again.
    TeamCheckedByOk = true;
    return ok;
}

// Checks the abbreviation as the box is left and returns false to keep the keyboard there. The
// check is skipped when OK has already done it, after a click in the picker, and when the editor
// is being cancelled. A blank abbreviation may be left here; only its team name is cleared.
bool frmAthAddEdit::txtTeamAbbr_LostFocus()
{
    // OK runs the checks itself, so the first field left afterwards uses up the flag and goes
    // unchecked.
    if (OkPressed) {
        OkPressed = false;
        return true;
    }
    if (!TeamCheckedByOk && !PickerClicked && !m_flags.AthEditCancelled) {
        const QString t = m_teamAbbr->text().trimmed();
        m_teamName->clear();
        if (!t.isEmpty()) {
            const int row = FindTeamRow(TeamArray, t);
            if (row <= 0) {
                say(QStringLiteral("Invalid team abbreviation."));
                return false;
            }
            selectTeamRow(row);
        }
        // Where teams are linked to divisions, another team can mean other eligible events.
        if (m_program.session.MeetSettings().linkteams_todivisions && ShowEntries)
            LoadAthEligibleEvents();
    }
    TeamAbbrFocused = false;
    PickerClicked = false;
    TeamCheckedByOk = false;
    return true;
}

// ---------------------------------------------------------------- field checks

qint64 frmAthAddEdit::teamForDivision() const
{
    // While adding, the picker's selected row is the team, as it follows the box while the
    // official types. View row 0 is array row 1, hence the + 1. Nothing selected gives 0.
    if (m_flags.AddingAthlete) {
        const QModelIndex current = m_teams->currentIndex();
        return current.isValid() && TeamArray.rowCount() > 0 ? NumberOfText(TeamArray.text(current.row() + 1, 2)) : 0;
    }
    // The team the abbreviation box names now; the stored team while it names none.
    const QString typed = m_teamAbbr->text().trimmed();
    const int row = typed.isEmpty() ? 0 : FindTeamRow(TeamArray, typed);
    if (row > 0)
        return NumberOfText(TeamArray.text(row, 2));
    const db::Row* stored = m_roster.currentRow();
    return stored ? stored->toLong(QStringLiteral("Team_no")) : 0;
}

// Gathers what decides eligibility from the form as it stands, not from the stored athlete, lets
// the panel work out events and entries, and then lays both grids out anew. Callers run it after a
// change of team, gender, age or birth date.
void frmAthAddEdit::LoadAthEligibleEvents()
{
    // On OK, showFields writes the age box again, which would load the lists between the
    // official's OK and the saving of the entries he chose in them.
    if (SavingAthlete)
        return;
    AthleteFacts facts;
    facts.showEntries = ShowEntries;
    const db::Row* row = m_roster.currentRow();
    // 0 stands for an athlete not stored yet. The same convention is used for editedAthNo on
    // saving.
    facts.athNo = m_flags.AddingAthlete || !row ? 0 : row->toLong(QStringLiteral("Ath_no"));
    facts.teamNo = teamForDivision();
    facts.sex = m_female->isChecked() ? QStringLiteral("F") : QStringLiteral("M");
    facts.ageText = box(5)->text();
    facts.birthDate = m_birthDate->text().trimmed();
    // The panel works on its own copies of these settings, so they are handed over before each
    // load.
    m_panel->Conv_ = Conv_;
    m_panel->Conv2_ = Conv2_;
    m_panel->Qual_ = Qual_;
    m_panel->QualOk = QualOk;
    if (m_panel->LoadAthEligibleEvents(facts))
        CurAthNo = m_panel->CurAthNo;
    m_grids->ConfigEntriesGrid();
    m_grids->ConfigSelEntriesGrid(m_program.session.MeetSettings());
    if (QWidget* frame = findChild<QWidget*>(QStringLiteral("vsMidLeft"))) {
        // Grid width plus the frame's side margins plus the layout's left margin, counted twice to
        // stand for the right one too: 300 with frame margins of 1 and a layout margin of 9 gives
        // 300 + 1 + 1 + 18 = 320.
        const int needed = m_grids->entriesWidth() + frame->contentsMargins().left() + frame->contentsMargins().right()
            + 2 * frame->layout()->contentsMargins().left();
        frame->setFixedWidth(needed);
    }
}

// Answers a gender chosen by mouse or by key. It only warns and leaves the new choice standing: if
// AthSex is "M" with entries and Female is chosen, the message speaks of Male events. A new
// athlete has no stored entries, so he gets no warning.
void frmAthAddEdit::sexChosen(bool female)
{
    if (ShowEntries)
        LoadAthEligibleEvents();
    const QString other = female ? QStringLiteral("M") : QStringLiteral("F");
    if (!m_flags.AddingAthlete && AthSex == other && StartIndRelEntCnt > 0) {
        say(QStringLiteral("Warning:   Athlete is entered in ") + (female ? QStringLiteral("Male") : QStringLiteral("Female"))
            + QStringLiteral(" events !\r\rBefore changing the gender, you should Cancel and remove the individual and relay "
                             "entries from the main Athlete screen."));
    }
}

// Leaving the box passes true to have the age worked out from the date; OK passes false. A
// computed age goes into the age box, whose textChanged then reloads the eligible events.
bool frmAthAddEdit::CheckBirthDate(bool recomputeAge)
{
    const common::MeetSettingsRecord& s = m_program.session.MeetSettings();
    const BirthDateCheck check = roster::CheckBirthDate(m_birthDate->text(), recomputeAge, box(5)->text(), s.Calc_date,
                                                        QDate::currentDate(), m_program.session.services().formats());
    if (!check.ok) {
        say(check.message);
        return false;
    }
    if (check.age)
        box(5)->setText(QString::number(*check.age));
    return true;
}

// Returns the reason the number is refused, or an empty text, and shows nothing itself. That lets
// saveAthlete call it inside the transaction and speak after it has ended. A number that is
// replaced is written to the box, so callers must read the box again afterwards.
QString frmAthAddEdit::compNoRefusal()
{
    const db::Row* row = m_roster.currentRow();
    const qint64 edited = row ? row->toLong(QStringLiteral("Ath_no")) : 0;
    const CompNoCheck check = roster::CheckCompNo(m_program.session.MeetDatabase(), m_program.session.MeetSettings(),
                                                  box(17)->text(), m_male->isChecked() ? QStringLiteral("M") : QStringLiteral("F"),
                                                  m_flags.AddingAthlete, edited, box(17)->isEnabled());
    if (!check.ok)
        return check.message;
    if (check.replacement)
        box(17)->setText(QString::number(*check.replacement));
    return QString();
}

bool frmAthAddEdit::CheckCompNo()
{
    const QString refusal = compNoRefusal();
    if (!refusal.isEmpty())
        say(refusal);
    return refusal.isEmpty();
}

// Only the competitor number (17) is judged here; age, class year, registration number and city
// may be left with whatever they hold. After Cancel nothing is checked, so no message stands in
// the way of closing.
bool frmAthAddEdit::txtAthData_LostFocus(int index)
{
    if (m_flags.AthEditCancelled)
        return true;
    if (OkPressed) {
        OkPressed = false;
        return true;
    }
    return index != 17 || CheckCompNo();
}

// Accepts any code, listed or not, but still uses up OkPressed so that the next field left is
// checked again.
bool frmAthAddEdit::cboAthData_LostFocus()
{
    OkPressed = false;
    return true;
}

bool frmAthAddEdit::txtBirthDate_LostFocus()
{
    if (OkPressed) {
        OkPressed = false;
        return true;
    }
    if (m_flags.AthEditCancelled)
        return true;
    if (!CheckBirthDate(true))
        return false;
    // Needed besides the reload by the age box: two dates can give the same age, in which case the
    // age text does not change and stays silent, though the dates may fall in different divisions.
    if (m_program.session.MeetSettings().usedivision_birthdateranges && ShowEntries)
        LoadAthEligibleEvents();
    return true;
}

// ---------------------------------------------------------------- OK, Cancel and the other buttons

AthleteFields frmAthAddEdit::fieldsOfForm() const
{
    AthleteFields f;
    f.lastName = box(0)->text();
    f.firstName = box(1)->text();
    f.initial = box(2)->text();
    // With neither option chosen the sex stays empty here, whereas the searches and the event list
    // take that case as one of the two.
    f.sex = m_male->isChecked() ? QStringLiteral("M") : m_female->isChecked() ? QStringLiteral("F") : QString();
    f.birthDate = m_birthDate->text().trimmed();
    f.teamNo = box(7)->text();
    f.schoolYear = box(6)->text();
    f.age = box(5)->text();
    f.regNo = box(3)->text();
    f.compNo = box(17)->text();
    f.status = m_combos[0]->currentText();
    f.citizenOf = m_combos[1]->currentText().trimmed();
    f.home = contactFields();
    return f;
}

// Shows what FillPlaceholders put in, so that form and record agree. The competitor number matters
// most: saveAthlete takes it from the box, not from the fields. The caller raises SavingAthlete
// first, as the age box would otherwise reload the events.
void frmAthAddEdit::showFields(const AthleteFields& f)
{
    box(1)->setText(f.firstName);
    box(2)->setText(f.initial);
    box(6)->setText(f.schoolYear);
    box(5)->setText(f.age);
    box(3)->setText(f.regNo);
    box(17)->setText(f.compNo);
    m_combos[1]->setEditText(f.citizenOf.trimmed());
    setContactFields(f.home);
}

// Checks in a fixed order, stops at the first refusal with the keyboard in the box concerned, asks
// about entries, then stores. Nothing is written before saveAthlete, so each return above it
// leaves the meet unchanged. An open entry cell has to be taken first, because the limits and the
// save work on the entries.
void frmAthAddEdit::cmdOk_Click()
{
    // Where the keyboard was as OK was pressed: a write the disk refuses gives it back there.
    const QPointer<QWidget> keyboardWas = QApplication::focusWidget();
    QPersistentModelIndex openEntry;
    // An entry's cell still open (Alt+O typed in its mark) is taken first, as Enter in it is.
    if (!m_grids->commitOpenForButton(openEntry))
        return;
    OkPressed = true;
    OkMouseDown = false;
    m_grids->EntriesGridClicked = false;
    const NameCheck names = CheckNames(box(0)->text(), box(1)->text());
    if (!names.message.isEmpty()) {
        say(names.message);
        m_typing->returnTo(box(names.box));
        return;
    }
    if (!CheckTeamAbbr()) {
        m_typing->returnTo(m_teamAbbr);
        return;
    }
    // A date in a box that is turned off does not stop the saving, since the official could not
    // correct it there.
    if (!CheckBirthDate(false) && m_birthDate->isEnabled()) {
        m_typing->returnTo(m_birthDate);
        return;
    }
    if (!CheckCompNo()) {
        m_typing->returnTo(box(17));
        return;
    }
    db::Database& meet = m_program.session.MeetDatabase();
    const QString sex = m_male->isChecked() ? QStringLiteral("M") : QStringLiteral("F");
    const db::Row* rosterRow = m_roster.currentRow();
    const qint64 editedAthNo = m_flags.AddingAthlete || !rosterRow ? 0 : rosterRow->toLong(QStringLiteral("Ath_no"));
    try {
        // Looks for the same name, initial, team and sex. An edited athlete finds himself, which
        // is allowed: editing number 57, a match of 57 passes and a match of 80 is refused. While
        // adding, any match is refused.
        const auto same = FindSameAthlete(meet, box(0)->text(), box(1)->text(), box(2)->text(), NumberOfText(box(7)->text()), sex);
        if (same && (m_flags.AddingAthlete || *same != editedAthNo)) {
            say(QStringLiteral("This exact athlete name, sex, and team is already in the database !"));
            m_typing->returnTo(box(0));
            return;
        }
    } catch (const errors::Error& e) {
        say(QStringLiteral("Error: ") + errors::failureOfCommand(QStringLiteral("Saving the athlete"), e));
        return;
    }
    const QString age = CheckAge(m_program.session.MeetSettings(), box(5)->text());
    if (!age.isEmpty()) {
        say(age);
        m_typing->returnTo(box(5));
        return;
    }

    // Entries that the changed birth date, age or sex took off the list, and the entry limits.
    QList<qint64> ineligible;
    if (!m_flags.AddingAthlete) {
        // Yes has these entries deleted with the save, No clears the list and so keeps them, and
        // Cancel returns to the editor with nothing stored.
        ineligible = m_panel->IneligibleEntries();
        if (!ineligible.isEmpty()) {
            const ui::Answer answer = m_program.prompt.yesNoCancel(
                AthEntriesPanel::IneligibleQuestion(int(ineligible.size())), QString(), ui::Icon::None);
            if (answer == ui::Answer::Cancel)
                return;
            if (answer != ui::Answer::Yes)
                ineligible.clear();
        }
    }
    // The entry limits are a question, not a ban: the official may exceed them by answering Yes,
    // and any other answer goes back to the form.
    const QString limit = m_panel->EntryLimitMessage(!m_flags.AddingAthlete, RelEntCnt, AthDivMaxEntries);
    if (!limit.isEmpty() && m_program.prompt.yesNo(limit, QString(), ui::Icon::None) != ui::Answer::Yes)
        return;

    // Placeholders are filled into the fields first and shown on the form next, because
    // saveAthlete reads part of its input from the form.
    AthleteFields fields = fieldsOfForm();
    FillPlaceholders(fields);
    SavingAthlete = true;
    showFields(fields);
    qint64 athNo = 0;
    const bool saved = saveAthlete(fields, editedAthNo, ineligible, athNo);
    SavingAthlete = false;
    if (!saved) {
        // Said once: the editor stays as typed, the keyboard back in the cell or box it was in.
        if (openEntry.isValid())
            m_grids->returnTo(openEntry);
        else if (keyboardWas && isAncestorOf(keyboardWas))
            m_typing->returnTo(keyboardWas);
        OkPressed = false;
        return;
    }
    m_flags.LastAthleteNo = athNo;
    CurAthNo = athNo;
    // Kept for the next athlete of the same Add. Clearing TeamFromRosterRow below makes
    // Form_Activate use these values instead of the roster row's team.
    CurTeamAbbr = m_teamAbbr->text();
    CurTeamNo = box(7)->text();
    CurTeamName = m_teamName->text();
    if (!fields.sex.isEmpty())
        LastSex = fields.sex;
    if (m_flags.AddingAthlete)
        m_flags.TeamFromRosterRow = false;
    if (m_flags.AddingAthlete && !OkFromEntries) {
        // The keys typed on meanwhile are for the next athlete: they wait for the cleared form.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        OkPressed = false;
        // The dialog stays open; this clears the fields and loads the events for the next athlete.
        Form_Activate();
        return;
    }
    ReloadTeams = true;
    OkPressed = false;
    hide();
    QDialog::done(QDialog::Accepted);
}

// Stores everything in one transaction and returns true only after its commit. editedAthNo is 0
// for a new athlete; athNo receives the number under which he was stored, which the entries need,
// so the record is written before them.
bool frmAthAddEdit::saveAthlete(const AthleteFields& fields, qint64 editedAthNo, const QList<qint64>& ineligible,
                                qint64& athNo)
{
    // The athlete, the removal of his ineligible entries and his entries are stored together or
    // not at all; after a failure the editor stays open with everything as typed.
    db::Database& meet = m_program.session.MeetDatabase();
    QString numberRefused;
    try {
        // Leaving the block without commit undoes what was written, so each return below drops the
        // athlete's record along with the entries.
        db::Transaction transaction(meet);
        // The competitor number is sought again inside the write: another computer may have given
        // it to an athlete since the form offered or checked it (refused, or replaced by the next
        // when the box takes no typing).
        numberRefused = compNoRefusal();
        if (numberRefused.isEmpty()) {
            // compNoRefusal may just have put another number in the box, so the record takes the
            // number from there and not from the fields gathered before the write.
            AthleteFields numbered = fields;
            numbered.compNo = box(17)->text();
            try {
                athNo = WriteAthleteRecord(meet, numbered, editedAthNo, m_program.session.services().formats());
            } catch (const errors::Error& e) {
                say(QStringLiteral("Error recording athlete data: ") + errors::numberedFailureOfCommand(QString(), e));
                return false;
            }
            if (!ineligible.isEmpty())
                m_panel->DeleteEntries(athNo, ineligible);
            // With entries not shown there is nothing chosen to store, and the athlete is saved
            // alone.
            if (ShowEntries && !m_panel->SaveAthleteEntries(athNo))
                return false;
            transaction.commit();
        }
    } catch (const errors::Error& e) {
        say(QStringLiteral("Error: ") + errors::numberedFailureOfCommand(QStringLiteral("Saving the athlete"), e));
        return false;
    }
    // A refused number skips the commit above, and the transaction has ended with its block by the
    // time this runs.
    if (!numberRefused.isEmpty()) {
        // Said once the write is let go of, so that no other computer waits on it while the
        // message shows.
        say(numberRefused);
        m_typing->returnTo(box(17));
        return false;
    }
    return true;
}

void frmAthAddEdit::cmdOkEntries_Click()
{
    // Must be set before cmdOk_Click, which reads it to close the editor rather than clear it for
    // another athlete. Form_Activate resets it.
    OkFromEntries = true;
    cmdOk_Click();
}

// Closes with Rejected and changes no flags; cmdCancel_Click sets its own before calling it.
void frmAthAddEdit::closeEditor()
{
    hide();
    QDialog::done(QDialog::Rejected);
}

void frmAthAddEdit::cmdCancel_Click()
{
    m_grids->clearKeys();
    // Set before the dialog hides: hiding takes the keyboard from the current field, and that
    // field's check must already see the cancel.
    m_flags.AthEditCancelled = true;
    m_flags.AddingAthlete = false;
    ReloadTeams = true;
    closeEditor();
}

void frmAthAddEdit::reject()
{
    // Whatever rejects a QDialog arrives here, so the flags are set the same way as by the Cancel
    // button.
    cmdCancel_Click();
}

void frmAthAddEdit::closeEvent(QCloseEvent* event)
{
    // A spontaneous event comes from the window system, such as the title bar's close button, and
    // is turned into Cancel. Other closes go to QDialog, which rejects a dialog that is still
    // visible; that would be Cancel too, so the closing paths here hide the dialog before done().
    if (event->spontaneous()) {
        event->ignore();
        cmdCancel_Click();
        return;
    }
    QDialog::closeEvent(event);
}

// Gathers the home details from hidden and visible boxes alike: City and State are the ones on the
// main form, so a city just typed goes along to the contact dialog.
ContactFields frmAthAddEdit::contactFields() const
{
    ContactFields f;
    f.state = m_combos[2]->currentText().trimmed();
    f.country = m_combos[3]->currentText().trimmed();
    f.addr1 = box(8)->text();
    f.addr2 = box(9)->text();
    f.province = box(10)->text();
    f.city = box(11)->text();
    f.zip = box(12)->text();
    f.dayPhone = box(13)->text();
    f.eveningPhone = box(14)->text();
    f.fax = box(15)->text();
    f.email = box(16)->text();
    return f;
}

// The reverse of contactFields. It also changes City and State on the main form, so a city edited
// in the contact dialog shows there at once.
void frmAthAddEdit::setContactFields(const ContactFields& f)
{
    m_combos[2]->setEditText(f.state.trimmed());
    m_combos[3]->setEditText(f.country.trimmed());
    const QList<std::pair<int, QString>> texts{{8, f.addr1},  {9, f.addr2},     {10, f.province},    {11, f.city},
                                               {12, f.zip},   {13, f.dayPhone}, {14, f.eveningPhone}, {15, f.fax},
                                               {16, f.email}};
    for (const auto& [index, text] : texts)
        box(index)->setText(text);
}

void frmAthAddEdit::cmdContact_Click()
{
    // A new athlete's contact details wait in the editor's boxes until he is saved; an
    // athlete in the meet has them stored at once.
    BackFromContacts = true;
    frmAthContacts contacts(m_program, this);
    const db::Row* row = m_roster.currentRow();
    contacts.AthNo = m_flags.AddingAthlete || !row ? 0 : row->toLong(QStringLiteral("Ath_no"));
    contacts.Contacts = contactFields();
    contacts.showContacts();
    BackFromContacts = false;
    // A dialog closed without accepting leaves the boxes as they were.
    if (contacts.Accepted)
        setContactFields(contacts.Contacts);
}

void frmAthAddEdit::cmdAddTeam_Click()
{
    BackFromTeams = true;
    const bool shown = m_program.commands.dispatchCommand(m_program.session, m_program.state, QStringLiteral("mnuTeams"), [this] {
        if (!m_program.commands.runCommand(QStringLiteral("frmTeams")))
            say(common::NotCompletedMessage());
    });
    BackFromTeams = false;
    // The command was not carried out, so the teams cannot have changed through it and the picker
    // is left alone.
    if (!shown)
        return;
    // Teams may have been added, renamed or deleted meanwhile. With none left no athlete can be
    // stored, and the editor is cancelled.
    if (!LoadTeamList()) {
        cmdCancel_Click();
        return;
    }
    SelectCurrentTeam();
}

// ---------------------------------------------------------------- keys and focus

bool frmAthAddEdit::focusNextPrevChild(bool next)
{
    // Only moving forward can go to the entries; Shift+Tab follows the normal order. Enter as Tab
    // comes through here too, since focusNextChild calls this method.
    if (next && handOverToEntries())
        return true;
    return QDialog::focusNextPrevChild(next);
}

// Returns true when the move has been dealt with, so that the normal Tab step is left out. It
// stays out of the way when entries are not shown, while the mouse is down on OK, and after
// Cancel.
bool frmAthAddEdit::handOverToEntries()
{
    // The first entry follows the athlete's last field as the official types on: the keys meant
    // for its cells never reach OK or Cancel, which come next in the tab order.
    if (!ShowEntries || OkMouseDown || m_flags.AthEditCancelled)
        return false;
    // The last field depends on the meet's switches: with the hometown off and competitor numbers
    // on, it is Competitor# instead of State.
    QWidget* last = nullptr;
    for (QWidget* field : std::as_const(m_athleteFields))
        if (field->isEnabled() && field->isVisible())
            last = field;
    QWidget* focus = QApplication::focusWidget();
    // An editable list has an inner text box, so the keyboard being inside the last field counts
    // as being on it.
    if (!last || !focus || (focus != last && !last->isAncestorOf(focus)))
        return false;
    // The field's check runs as the keyboard leaves it; a field it refused has the keyboard back.
    m_selEntries->setFocus(Qt::TabFocusReason);
    if (QApplication::focusWidget() == m_selEntries)
        EditFirstEntryCell();
    // True even if the field's check took the keyboard back; a false here would let Tab move on
    // from the refused field.
    return true;
}

void frmAthAddEdit::EditFirstEntryCell()
{
    m_grids->editFirstCell();
}

// Sees keys and mouse presses before the fields, options, buttons and eligible grid do. Returning
// true swallows the event.
bool frmAthAddEdit::eventFilter(QObject* watched, QEvent* event)
{
    // The press comes before the click, early enough for a field's leaving check to know that
    // Cancel or OK is on its way.
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == m_cancel)
            m_flags.AthEditCancelled = true;
        else if (watched == m_ok)
            OkMouseDown = true;
    }
    if (event->type() == QEvent::FocusIn && watched == m_teamAbbr) {
        TeamAbbrFocused = true;
        PickerClicked = false;
        // An OK's check of the box is over once the keyboard comes to it again: for the next
        // athlete's team too, leaving the box checks what it holds then.
        TeamCheckedByOk = false;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Other modifiers are dropped, above all the keypad one, so that Enter on the number pad
        // counts as plain Enter.
        const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (key->key() == Qt::Key_Escape) {
            cmdCancel_Click();
            return true;
        }
        if (key->key() == Qt::Key_F1 && mods == Qt::NoModifier) {
            m_program.commands.runCommand(QStringLiteral("ShowHelpFile"));
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (mods == Qt::ControlModifier)
                return true;
            // Swallowed because Enter in an editable QComboBox would by default add the typed text
            // to its list.
            if (qobject_cast<QComboBox*>(watched))
                return true;
            if (qobject_cast<QLineEdit*>(watched) || qobject_cast<QRadioButton*>(watched) || watched == m_eligible) {
                if (m_program.settings.EnterKeyMovesField)
                    focusNextChild();
                else
                    cmdOk_Click();
                return true;
            }
        }
        // M and F choose the gender on either option: Tab brings the keyboard to the first
        // option whichever is chosen, so the key typed names the gender wanted.
        if ((watched == m_female || watched == m_male) && !(mods & (Qt::ControlModifier | Qt::AltModifier))
            && key->text().size() == 1) {
            const QChar letter = key->text().at(0).toUpper();
            if (letter == QLatin1Char('M') || letter == QLatin1Char('F')) {
                QRadioButton* chosen = letter == QLatin1Char('M') ? m_male : m_female;
                chosen->setFocus();
                // Typing the letter of the gender already chosen only moves the keyboard. A real
                // change needs the explicit call to sexChosen, as setChecked emits no clicked.
                if (!chosen->isChecked()) {
                    chosen->setChecked(true);
                    sexChosen(chosen == m_female);
                }
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velmora::roster
