/*
 * Shows and edits the meet's description: names, place, dates, option groups and base country. The
 * constructor builds the controls once; each showing runs Form_Activate, which makes a new
 * MeetSetup, reads the stored values and fills the controls. From then on the controls hold the
 * state: a handler takes a snapshot with readControls, lets MeetSetup apply its rules to it, and
 * writes back what changed. OK sends such a snapshot to m_setup and closes only when it was saved.
 * One event filter on the form and its controls handles the form's keys, the focus rules and
 * Enter.
 */
#include "setup/screens/frmMeetDesc.h"

#include "common/DatesAndTimes.h"
#include "common/screens/ScreenHelpers.h"
#include "database/MeetSession.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Typing.h"
#include "setup/screens/DialogFields.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::setup {

namespace {

// Makes one exclusive set of radio buttons and returns them in caption order. Object names count
// from first: optClass with first 1 and seven captions gives optClass_1 to optClass_7, while
// optIndOutdoor starts at 0.
QList<QRadioButton*> optionGroup(QWidget* parent, QBoxLayout* layout, const QString& name, int first,
                                 const QStringList& captions)
{
    QList<QRadioButton*> buttons;
    auto* group = new QButtonGroup(parent);
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QRadioButton(captions.at(i), parent);
        button->setObjectName(QStringLiteral("%1_%2").arg(name).arg(first + i));
        group->addButton(button);
        layout->addWidget(button);
        buttons << button;
    }
    return buttons;
}

} // namespace

// Builds and connects the controls but reads no meet data. m_setup stays null until the first
// showing, so the handlers that use it test it.
frmMeetDesc::frmMeetDesc(database::MeetSession& session, MeetSetupServices& services, QWidget* parent)
    : QDialog(parent), m_session(session), m_services(services)
{
    setObjectName(QStringLiteral("frmMeetDesc"));
    setWindowTitle(QStringLiteral("Meet Set-up"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    auto* fields = new QFormLayout;
    const QStringList dataCaptions{QStringLiteral("Meet Name :"), QStringLiteral("Meet Name 2 :"),
                                   QStringLiteral("Location :")};
    for (int i = 0; i < 3; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtMeetData_%1").arg(i));
        box->setMaxLength(45);
        box->installEventFilter(this);
        fields->addRow(dataCaptions.at(i), box);
        m_data << box;
    }
    const QStringList dateCaptions{QStringLiteral("Start Date :"), QStringLiteral("End Date :")};
    for (int i = 0; i < 2; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtMeetDate_%1").arg(i));
        box->setMaxLength(10);
        box->installEventFilter(this);
        fields->addRow(dateCaptions.at(i), box);
        m_dates << box;
    }
    layout->addLayout(fields);
    // A date box is typed over whole, however it is entered (a click too): a date typed after the
    // old one's text would be cut at the box's length and the old date kept. A name is corrected
    // where it is clicked.
    m_typing = new ui::TypedForm(this, m_session.prompt());
    for (QLineEdit* box : m_data)
        m_typing->addField(box, {}, ui::TypedForm::Entry::AsIs);
    for (QLineEdit* box : m_dates)
        m_typing->addField(box);

    // Three columns keep the screen low enough for a laptop: the class beside the kind and the
    // arena, and the type above the style.
    auto* groups = new QGridLayout;
    // Adds a titled box of options at a grid cell, spanning the given rows, and returns its
    // buttons. Position in the returned list is what check and checkedIndex turn into option
    // numbers, so caption order is part of the stored meaning.
    auto addGroup = [&](const QString& title, const QString& name, int first, const QStringList& captions, int row,
                        int column, int rows = 1) {
        auto* box = new QGroupBox(title, this);
        auto* boxLayout = new QVBoxLayout(box);
        QList<QRadioButton*> buttons;
        // The meet type is made in two calls so that the "- Divisions -" label can stand between
        // the first option and the rest; first + 1 keeps the names running on as optMeetType_2 to
        // optMeetType_4.
        if (name == QLatin1String("optMeetType")) {
            buttons << optionGroup(box, boxLayout, name, first, captions.mid(0, 1));
            boxLayout->addWidget(new QLabel(QStringLiteral("- Divisions -"), box));
            QList<QRadioButton*> rest = optionGroup(box, boxLayout, name, first + 1, captions.mid(1));
            // One group for all four.
            auto* group = buttons.first()->group();
            // Each call made its own button group. Left apart, "Standard" and "By Team" could be
            // chosen together, so the later three move into the first group.
            for (QRadioButton* button : rest) {
                button->group()->removeButton(button);
                group->addButton(button);
            }
            buttons << rest;
        } else {
            buttons = optionGroup(box, boxLayout, name, first, captions);
        }
        for (QRadioButton* button : buttons)
            button->installEventFilter(this);
        boxLayout->addStretch();
        groups->addWidget(box, row, column, rows, 1);
        return buttons;
    };
    m_class = addGroup(QStringLiteral("Meet Class"), QStringLiteral("optClass"), 1,
                       {QStringLiteral("High School"), QStringLiteral("College"), QStringLiteral("USATF"),
                        QStringLiteral("IAAF"), QStringLiteral("AAU"), QStringLiteral("Masters/Veterans"),
                        QStringLiteral("Other")},
                       0, 0, 2);
    m_kind = addGroup(QStringLiteral("Kind of Meet"), QStringLiteral("optMeetKind"), 1,
                      {QStringLiteral("Track and Field / CC"), QStringLiteral("Swim-Bike-Run"),
                       QStringLiteral("Lifeguard"), QStringLiteral("Wheelchair")},
                      0, 1);
    m_type = addGroup(QStringLiteral("Meet Type"), QStringLiteral("optMeetType"), 1,
                      {QStringLiteral("Standard"), QStringLiteral("By Event"), QStringLiteral("By Team"),
                       QStringLiteral("By Entry")},
                      0, 2);
    m_style = addGroup(QStringLiteral("Meet Style"), QStringLiteral("optMeetStyle"), 1,
                       {QStringLiteral("Standard"), QStringLiteral("2 Team Dual"), QStringLiteral("3+ Team Dbl Dual")},
                       1, 2);
    m_arena = addGroup(QString(), QStringLiteral("optIndOutdoor"), 0,
                       {QStringLiteral("Outdoor"), QStringLiteral("Indoor")}, 1, 1);
    layout->addLayout(groups);

    m_divRanges = new QCheckBox(QStringLiteral("Use Division Birthdate Ranges"), this);
    m_divRanges->setObjectName(QStringLiteral("chkDivBirthdateRanges"));
    m_linkTeams = new QCheckBox(QStringLiteral("Link Teams to Divisions"), this);
    m_linkTeams->setObjectName(QStringLiteral("chkLinkTeamsToDivisions"));
    layout->addWidget(m_divRanges);
    layout->addWidget(m_linkTeams);
    // clicked comes from the user and not from setChecked, so correcting the other box here does
    // not set off that box's handler in turn. The snapshot already has the new tick, and only the
    // linked box is written back.
    connect(m_divRanges, &QCheckBox::clicked, this, [this](bool ticked) {
        MeetSetupValues v = readControls();
        MeetSetup::tickDivBirthdateRanges(v, ticked);
        m_linkTeams->setChecked(v.linkTeamsToDivisions);
    });
    connect(m_linkTeams, &QCheckBox::clicked, this, [this](bool ticked) {
        MeetSetupValues v = readControls();
        MeetSetup::tickLinkTeamsToDivisions(v, ticked);
        m_divRanges->setChecked(v.divBirthdateRanges);
    });
    for (int i = 0; i < m_style.size(); ++i) {
        connect(m_style[i], &QRadioButton::clicked, this, [this, i] {
            if (!m_setup)
                return;
            // The click has already moved the selection, so the snapshot carries the new style. On
            // a refusal the buttons go back to the style chooseMeetStyle left in v. The button at
            // index 1 is style 2.
            MeetSetupValues v = readControls();
            if (!m_setup->chooseMeetStyle(v, i + 1))
                check(m_style, v.meetStyle);
        });
    }

    auto* countryRow = new QHBoxLayout;
    countryRow->addWidget(new QLabel(QStringLiteral("Base Country :"), this));
    m_country = new QComboBox(this);
    m_country->setObjectName(QStringLiteral("cboBaseCountry"));
    // Two columns, the code narrow and the name wide; the box itself shows the code.
    auto* countryList = new QTableView(m_country);
    countryList->setObjectName(QStringLiteral("cboBaseCountryList"));
    countryList->horizontalHeader()->hide();
    countryList->verticalHeader()->hide();
    countryList->setShowGrid(false);
    countryList->setSelectionBehavior(QAbstractItemView::SelectRows);
    countryList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    countryList->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_country->setModel(new QStandardItemModel(0, 2, m_country));
    m_country->setView(countryList);
    m_country->setModelColumn(0);
    countryRow->addWidget(m_country);
    countryRow->addStretch();
    layout->addLayout(countryRow);

    // OK and Cancel meet at the bar's middle; with Cancel hidden OK stands in the middle.
    const CentredOkCancel bar = addCentredOkCancel(this, layout);
    bar.layout->setContentsMargins(0, 0, 0, 0);
    bar.layout->setSpacing(0);
    m_ok = bar.ok;
    m_cancel = bar.cancel;
    connect(m_ok, &QPushButton::clicked, this, &frmMeetDesc::cmdOk_Click);
    connect(m_cancel, &QPushButton::clicked, this, &frmMeetDesc::cmdCancel_Click);

    // The form sees Esc, Alt+C and Ctrl+Enter whichever of its controls has the focus.
    installEventFilter(this);
    // Has to follow the creation of the controls, since it reaches just those that exist now.
    // Boxes and buttons that already have this filter do not get it twice: Qt moves a filter
    // installed again to the front.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);

    // Form_Load: OK and Cancel sized, then centred.
    common::LayoutOkCancel(this);
    adjustSize();
    common::PositionForm(this, 0.5, 0.5);
}

int frmMeetDesc::showMeetSetup()
{
    return exec();
}

// Refills the form at every showing, so edits cancelled earlier do not come back.
void frmMeetDesc::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void frmMeetDesc::Form_Activate()
{
    const bool newMeet = m_session.NewMeetCreated();
    m_cancel->setVisible(!newMeet);
    // Forgets a key pressed in an earlier showing, whose release could otherwise close this one.
    m_pendingKey = PendingKey::None;
    const common::SystemFormats& formats = m_session.services().formats();
    m_setup = std::make_unique<MeetSetup>(m_session.MeetDatabase(), formats, m_services, m_session.prompt());
    MeetSetupValues values;
    try {
        // If reading fails, the error is shown and the form opens with the values of a default
        // MeetSetupValues.
        values = m_setup->activate(newMeet);
    } catch (const db::Error& e) {
        m_session.prompt().error(QStringLiteral("Problem reading the meet set-up: ") + e.description());
    }
    // The date boxes follow the system's date order and separator.
    for (QLineEdit* box : m_dates)
        box->setPlaceholderText(common::DateEntryHint(formats));
    auto* countries = static_cast<QStandardItemModel*>(m_country->model());
    // Emptied first, because the form can be shown again and showValues may have added a code of
    // its own last time. The list must be full before showValues looks the stored code up in it.
    countries->removeRows(0, countries->rowCount());
    for (const auto& [code, name] : BaseCountryList())
        addCountry(code, name);
    showValues(values);
    // Every showing starts at the first field, not where the last one was left.
    m_data[0]->setFocus(Qt::OtherFocusReason);
}

// Stores the code under Qt::UserRole in the first column, where findData and currentData look by
// default; showValues and readControls depend on that.
void frmMeetDesc::addCountry(const QString& code, const QString& name)
{
    auto* countries = static_cast<QStandardItemModel*>(m_country->model());
    auto* codeItem = new QStandardItem(code);
    codeItem->setData(code, Qt::UserRole);
    countries->appendRow({codeItem, new QStandardItem(name)});
    auto* list = static_cast<QTableView*>(m_country->view());
    list->resizeColumnsToContents();
    // Wide enough for both columns, the frame on either side and a scroll bar. Columns of 40 and
    // 160, a frame of 1 and a bar of 16 give 40 + 160 + 2 + 16 = 218.
    const int width = list->columnWidth(0) + list->columnWidth(1) + 2 * list->frameWidth();
    list->setMinimumWidth(width + list->verticalScrollBar()->sizeHint().width());
}

// Used after loading and again after OK, since m_setup->ok may change the values it is given. An
// option number outside its group leaves that group's selection alone.
void frmMeetDesc::showValues(const MeetSetupValues& v)
{
    m_data[0]->setText(v.name1);
    m_data[1]->setText(v.name2);
    m_data[2]->setText(v.location);
    m_dates[0]->setText(v.startText);
    m_dates[1]->setText(v.endText);
    m_divRanges->setChecked(v.divBirthdateRanges);
    m_linkTeams->setChecked(v.linkTeamsToDivisions);
    check(m_class, v.meetClass);
    check(m_style, v.meetStyle);
    check(m_type, v.meetType);
    check(m_kind, v.meetKind);
    // The arena is a yes or no value, so its two buttons are indexed from 0, unlike the other
    // groups, whose numbers start at 1.
    m_arena[v.indoor ? 1 : 0]->setChecked(true);
    const int index = m_country->findData(v.baseCountry);
    if (index >= 0) {
        m_country->setCurrentIndex(index);
    } else {
        // A code the list lacks is still what the settings hold.
        addCountry(v.baseCountry, QString());
        // addCountry appends, so the last entry is the one just added.
        m_country->setCurrentIndex(m_country->count() - 1);
    }
}

// Takes the controls as they stand, with dates as raw text; nothing is checked here. Handlers work
// on this copy, so a change made to it shows only if they write it back.
MeetSetupValues frmMeetDesc::readControls() const
{
    MeetSetupValues v;
    v.name1 = m_data[0]->text();
    v.name2 = m_data[1]->text();
    v.location = m_data[2]->text();
    v.startText = m_dates[0]->text();
    v.endText = m_dates[1]->text();
    v.meetClass = checkedIndex(m_class);
    v.meetKind = checkedIndex(m_kind);
    v.meetType = checkedIndex(m_type);
    v.meetStyle = checkedIndex(m_style);
    v.indoor = m_arena[1]->isChecked();
    v.divBirthdateRanges = m_divRanges->isChecked();
    v.linkTeamsToDivisions = m_linkTeams->isChecked();
    v.baseCountry = m_country->currentData().toString();
    return v;
}

// Turns a position into an option number: with the third button chosen the result is 3. A group
// with nothing chosen counts as option 1.
int frmMeetDesc::checkedIndex(const QList<QRadioButton*>& group)
{
    for (int i = 0; i < group.size(); ++i)
        if (group[i]->isChecked())
            return i + 1;
    return 1;
}

// The reverse of checkedIndex. A number below 1 or past the end is ignored and the present choice
// stays. Choosing a button this way sends no clicked signal, so the style handler can call it
// without being run again.
void frmMeetDesc::check(const QList<QRadioButton*>& group, int option)
{
    if (option >= 1 && option <= group.size())
        group[option - 1]->setChecked(true);
}

void frmMeetDesc::cmdOk_Click()
{
    if (!m_setup)
        return;
    MeetSetupValues v = readControls();
    MeetSetupField focus = MeetSetupField::None;
    // v and focus are both filled in by the call: v with the values as corrected, focus with the
    // field to return to after a refusal.
    const MeetSetup::OkResult result = m_setup->ok(v, focus);
    showValues(v); // the kind back to 1, blanks stored as a space
    if (result == MeetSetup::OkResult::Saved) {
        // The run screen reloads its scoring tags after the meet description changed.
        m_session.Reload().ScoringTagsChanged = true;
        accept();
        return;
    }
    QLineEdit* box = nullptr;
    switch (focus) {
    case MeetSetupField::Name:
        box = m_data[0];
        break;
    case MeetSetupField::StartDate:
        box = m_dates[0];
        break;
    case MeetSetupField::EndDate:
        box = m_dates[1];
        break;
    default:
        break;
    }
    // With no field named by focus, the cursor stays where it is and the form remains open.
    if (box)
        m_typing->returnTo(box);
}

void frmMeetDesc::cmdCancel_Click()
{
    reject();
}

// enterAsTab may be unset, and calling an empty function would throw, so it is tested first. Unset
// or answering false, Enter does the same as OK.
void frmMeetDesc::EnterKeyAction()
{
    const MeetSetupServices& services = m_services;
    if (services.enterAsTab && services.enterAsTab())
        focusNextChild();
    else
        cmdOk_Click();
}

// Keeps these keys from QDialog, which would reject at once on Esc and click the default button on
// Enter.
void frmMeetDesc::keyPressEvent(QKeyEvent* event)
{
    // Esc and Enter act when released, not here.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}

// The form's own keys act when released, and only when they were also pressed on the form: the
// Esc that closes an open drop-down list is pressed in the list and must not cancel the form.
bool frmMeetDesc::formKey(QKeyEvent* key)
{
    // Enter on the number pad carries the keypad modifier; with it masked out, Ctrl plus that key
    // also equals plain Ctrl.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (key->type() == QEvent::KeyPress) {
        // A held Esc or Ctrl+Enter keeps sending presses. They are swallowed without touching
        // m_pendingKey, so holding the key still leads to one action on release.
        if (key->isAutoRepeat())
            return key->key() == Qt::Key_Escape || (enter && mods == Qt::ControlModifier);
        if (key->key() == Qt::Key_Escape && mods == Qt::NoModifier)
            m_pendingKey = PendingKey::Escape;
        else if (key->key() == Qt::Key_C && mods == Qt::AltModifier)
            m_pendingKey = PendingKey::AltC;
        else if (enter && mods == Qt::ControlModifier)
            m_pendingKey = PendingKey::CtrlEnter;
        else
            return false;
        return true;
    }
    // Some platforms send a release for each repeat while the key is still down; acting on it
    // would close the form too early.
    if (key->isAutoRepeat())
        return false;
    const PendingKey pending = m_pendingKey;
    // Modifiers are not compared on release, since Alt may be let go first: Alt down, C down, Alt
    // up, C up still cancels.
    if ((pending == PendingKey::Escape && key->key() == Qt::Key_Escape)
        || (pending == PendingKey::AltC && key->key() == Qt::Key_C)) {
        m_pendingKey = PendingKey::None;
        cmdCancel_Click();
        return true;
    }
    if (pending == PendingKey::CtrlEnter && enter) {
        // Cleared before the call, because OK can show a message and handle further events
        // meanwhile; a second release must find nothing pending.
        m_pendingKey = PendingKey::None;
        cmdOk_Click();
        return true;
    }
    return false;
}

// Sees events before the control does; returning true keeps them from it. The form's keys come
// first, so the later key branch meets only what formKey declined. Focus events are acted on and
// then passed along.
bool frmMeetDesc::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        // Keys of the drop-down list (a window of its own) are the list's.
        if (widget && widget->window() == this && formKey(static_cast<QKeyEvent*>(event)))
            return true;
    }
    if (event->type() == QEvent::FocusIn) {
        // The cast gives null for anything but a radio button, and null is not in the list, so
        // other controls yield -1.
        const int type = m_type.indexOf(qobject_cast<QRadioButton*>(watched));
        if (type >= 0) {
            MeetSetupValues v = readControls();
            if (!MeetSetup::meetTypeFocus(v, type + 1, m_session.prompt())) {
                // A refused type falls back to option 1. Moving the focus there sends a new
                // FocusIn, so this branch runs once more for type 1.
                check(m_type, 1);
                m_type[0]->setFocus();
            }
        }
    } else if (event->type() == QEvent::FocusOut && watched == m_dates[0]) {
        // Leaving the start date lets startDateLeft adjust the snapshot; only the end date is
        // copied back to the form.
        MeetSetupValues v = readControls();
        MeetSetup::startDateLeft(v);
        m_dates[1]->setText(v.endText);
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const auto* widget = qobject_cast<QWidget*>(watched);
        // Enter gets its own meaning in the text boxes and the class, kind and type buttons. In
        // the style and arena groups, the tick boxes and the country list it takes the normal
        // path.
        const bool enterField = m_data.contains(qobject_cast<QLineEdit*>(watched))
                                || m_dates.contains(qobject_cast<QLineEdit*>(watched))
                                || m_class.contains(qobject_cast<QRadioButton*>(watched))
                                || m_kind.contains(qobject_cast<QRadioButton*>(watched))
                                || m_type.contains(qobject_cast<QRadioButton*>(watched));
        // Ctrl is left out because Ctrl+Enter is the form's OK key and acts on release. Enter with
        // Shift still counts as Enter.
        if (enter && enterField && widget && (key->modifiers() & Qt::ControlModifier) == 0) {
            EnterKeyAction();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velmora::setup
