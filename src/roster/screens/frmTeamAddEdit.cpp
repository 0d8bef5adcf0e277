/*
 * Fills the team editor's boxes, hands what is typed to TeamEditor for checking and saving, then
 * closes or goes on to the next team. showFor lends the dialog a list and runs it modally; being
 * shown calls Form_Activate, which rebuilds the choice lists and loads the current team or a new
 * one. Values travel between the widgets and TeamEditor as a TeamForm, taken by readForm and put
 * back by showForm. The coaches dialog opens on top and shares the coach boxes, and
 * ReturningFromCoaches keeps the Form_Activate that follows from overwriting unsaved typing.
 */
#include "roster/screens/frmTeamAddEdit.h"

#include "database/MeetSession.h"
#include "database/session/ProgramSettings.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/FormRegistry.h"
#include "platform/ui/screens/Hourglass.h"
#include "platform/ui/screens/Typing.h"
#include "roster/TeamFlags.h"
#include "roster/TeamList.h"
#include "roster/screens/TeamScreens.h"
#include "roster/screens/frmTeamCoaches.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::roster {

namespace {

using namespace TeamField;

// Qt reports the main Return key and the keypad's Enter as two different keys; the form treats
// them alike.
bool isEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

// The base country is copied once, so the state field that shows, its length limit and the state
// table read stay the same for the life of the object. The look-up lists are loaded last because
// they fill combo boxes made further up.
frmTeamAddEdit::frmTeamAddEdit(TeamScreens& screens, QWidget* parent)
    : QDialog(parent), m_screens(screens), m_baseCountry(screens.settings.BaseCountry)
{
    setObjectName(QStringLiteral("frmTeamAddEdit"));
    setWindowTitle(QStringLiteral("Teams"));
    m_editor.ReturningFromCoaches = false;
    const ui::Hourglass hourglass;

    // Boxes are appended in index order, so m_text[i] is the box of TeamField index i; the rest of
    // the class relies on that.
    for (int i = 0; i < Count; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtTeamData_%1").arg(i));
        box->installEventFilter(this);
        m_text << box;
    }
    // Character limits by field index: index 0 takes 4, index 1 takes 30. A field added without a
    // limit here would get 0 and its box would accept no text.
    const int longest[Count] = {4, 30, 16, 25, 25, 30, 30, 30, 30, 10, 20, 20, 20, 50,
                                30, 30, 30, 30, 30, 30, 30, 30, 3, 6};
    for (int i = 0; i < Count; ++i)
        m_text[i]->setMaxLength(longest[i]);
    // Coaches 3 to 10 have no place in the layout. Their hidden boxes carry the names between
    // readForm, showForm and the coaches dialog.
    for (int i = Coach3; i <= Coach10; ++i)
        m_text[i]->hide();
    for (int i = 0; i < TeamChoice::Count; ++i) {
        auto* list = new QComboBox(this);
        list->setObjectName(QStringLiteral("cboTeamData_%1").arg(i));
        // The status list stays a fixed choice, which is why showForm selects its item by text.
        // The others accept typed text, and NoInsert keeps that text from becoming a new item in
        // the list.
        if (i != TeamChoice::Status) {
            list->setEditable(true);
            list->setInsertPolicy(QComboBox::NoInsert);
            list->lineEdit()->installEventFilter(this);
        }
        list->installEventFilter(this);
        m_choice << list;
    }
    m_choice[TeamChoice::Status]->addItems({QStringLiteral("Exhibition"), QStringLiteral("Normal")});
    m_choice[TeamChoice::Country]->lineEdit()->setMaxLength(3);

    // Puts a label above a field. Adding the field to the box's layout also makes it a child of
    // that box, and the buddy link lets the label pass the keyboard to it.
    auto caption = [this](const QString& text, QWidget* field) {
        auto* box = new QWidget(this);
        auto* v = new QVBoxLayout(box);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(1);
        auto* label = new QLabel(text, box);
        label->setBuddy(field);
        v->addWidget(label);
        v->addWidget(field);
        return box;
    };

    auto* layout = new QVBoxLayout(this);
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("vsTop"));
    auto* topGrid = new QGridLayout(top);
    topGrid->addWidget(caption(QStringLiteral("Team Abbr"), m_text[Abbr]), 0, 0);
    topGrid->addWidget(caption(QStringLiteral("Full Team Name"), m_text[Name]), 0, 1, 1, 2);
    topGrid->addWidget(caption(QStringLiteral("Alt Abbr"), m_text[AltAbbr]), 1, 0);
    topGrid->addWidget(caption(QStringLiteral("Short Team Name"), m_text[Short]), 1, 1);
    topGrid->addWidget(caption(QStringLiteral("Team Status"), m_choice[TeamChoice::Status]), 1, 2);
    // Puts the label below the list and hands the label back through the reference, so that
    // Form_Activate can grey it together with its list.
    auto underLabel = [this, top](QComboBox* list, QLabel*& label, const char* name, const QString& text) {
        auto* box = new QWidget(top);
        auto* v = new QVBoxLayout(box);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(1);
        label = new QLabel(text, box);
        label->setObjectName(QString::fromLatin1(name));
        v->addWidget(list);
        v->addWidget(label);
        return box;
    };
    topGrid->addWidget(underLabel(m_choice[TeamChoice::Division], m_lblDivision, "lblDivision", QStringLiteral("Division")), 2, 0);
    topGrid->addWidget(underLabel(m_choice[TeamChoice::Association], m_lblAssociation, "lblAssociation",
                                  QStringLiteral("Association")),
                       2, 1);
    topGrid->addWidget(caption(QStringLiteral("Region"), m_choice[TeamChoice::Region]), 2, 2);
    topGrid->setColumnStretch(1, 2);
    topGrid->setColumnStretch(2, 1);
    layout->addWidget(top);

    auto* middle = new QWidget(this);
    middle->setObjectName(QStringLiteral("vsMiddle"));
    auto* midGrid = new QGridLayout(middle);
    midGrid->addWidget(caption(QStringLiteral("Coach"), m_text[Head]), 0, 0, 1, 2);
    midGrid->addWidget(caption(QStringLiteral("Address"), m_text[Addr1]), 1, 0, 1, 2);
    midGrid->addWidget(caption(QStringLiteral("Address"), m_text[Addr2]), 2, 0, 1, 2);
    midGrid->addWidget(caption(QStringLiteral("Province"), m_text[Province]), 3, 0, 1, 2);
    midGrid->addWidget(caption(QStringLiteral("City"), m_text[City]), 4, 0, 1, 2);
    // The state list and the free-text state share one cell; the end of the constructor shows one
    // and hides the other.
    auto* stateBox = new QWidget(middle);
    auto* stateLayout = new QHBoxLayout(stateBox);
    stateLayout->setContentsMargins(0, 0, 0, 0);
    stateLayout->addWidget(m_choice[TeamChoice::State]);
    stateLayout->addWidget(m_text[StateText]);
    midGrid->addWidget(caption(QStringLiteral("State"), stateBox), 5, 0);
    midGrid->addWidget(caption(QStringLiteral("Zip"), m_text[Zip]), 5, 1);
    midGrid->addWidget(caption(QStringLiteral("Asst Coach"), m_text[Asst]), 0, 2);
    midGrid->addWidget(caption(QStringLiteral("Home"), m_text[HomePhone]), 1, 2);
    midGrid->addWidget(caption(QStringLiteral("Office"), m_text[OfficePhone]), 2, 2);
    midGrid->addWidget(caption(QStringLiteral("Fax"), m_text[Fax]), 3, 2);
    midGrid->addWidget(caption(QStringLiteral("Email"), m_text[Email]), 4, 2);
    midGrid->addWidget(caption(QStringLiteral("Country"), m_choice[TeamChoice::Country]), 5, 2);
    midGrid->setColumnStretch(0, 2);
    midGrid->setColumnStretch(1, 1);
    midGrid->setColumnStretch(2, 3);
    layout->addWidget(middle, 1);

    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("vsBottom"));
    auto* bar = new QHBoxLayout(bottom);
    bar->setSpacing(0);
    bar->addStretch();
    // With auto default off no button acts as the dialog's default for Enter. What Enter does is
    // decided in eventFilter and keyPressEvent.
    auto addButton = [&](const char* name, const QString& text, void (frmTeamAddEdit::*slot)()) {
        auto* button = new QPushButton(text, bottom);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoDefault(false);
        button->setMinimumWidth(ui::twipsToPixels(1100));
        connect(button, &QPushButton::clicked, this, slot);
        bar->addWidget(button);
        return button;
    };
    m_coaches = addButton("cmdCoaches", QStringLiteral("Coac&hes"), &frmTeamAddEdit::cmdCoaches_Click);
    m_ok = addButton("cmdOk", QStringLiteral("&OK"), &frmTeamAddEdit::cmdOk_Click);
    m_cancel = addButton("cmdCancel", QStringLiteral("&Cancel"), &frmTeamAddEdit::cmdCancel_Click);
    bar->addStretch();
    layout->addWidget(bottom);

    // The keyboard order of the form.
    const QList<QWidget*> order = {m_text[Abbr],      m_text[Name],          m_text[Short],
                                   m_choice[TeamChoice::Status], m_choice[TeamChoice::Division],
                                   m_choice[TeamChoice::Association], m_choice[TeamChoice::Region],
                                   m_text[Head],      m_text[Asst],          m_text[Addr1],
                                   m_text[Addr2],     m_text[Province],      m_text[City],
                                   m_choice[TeamChoice::State], m_text[Zip], m_choice[TeamChoice::Country],
                                   m_text[HomePhone], m_text[OfficePhone],   m_text[Fax],
                                   m_text[Email],     m_ok,                  m_cancel,
                                   m_coaches,         m_text[StateText],     m_text[AltAbbr]};
    // Links each widget to its successor, stopping one short of the end because order[i + 1] is
    // read. TeamEnterKey moves along this same chain.
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);

    // The boxes OK can refuse, as the official types into them: OK refused gives the keyboard back to one.
    m_typing = new ui::TypedForm(this, m_screens.session.prompt());
    // These are the same four fields that cmdOk_Click passes to returnTo.
    m_typing->addField(m_text[Abbr]);
    m_typing->addField(m_text[Name]);
    m_typing->addField(m_choice[TeamChoice::Division]);
    m_typing->addField(m_choice[TeamChoice::Region]);

    // The base country chooses between the state list and a free-text state.
    const bool other = otherCountry();
    m_choice[TeamChoice::State]->setVisible(!other);
    m_text[StateText]->setVisible(other);
    // Australian state codes run to three letters, such as NSW; the other lists take two.
    m_choice[TeamChoice::State]->lineEdit()->setMaxLength(m_baseCountry == QLatin1String("AUS") ? 3 : 2);

    // Takes 76% of the available width, leaving 12% on either side, and starts 6% down. On an
    // available area of 1000 by 800 at the origin that is 760 wide, placed at 120, 48. Without a
    // screen the dialog keeps its default size and place.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        resize(int(area.width() * 0.76), sizeHint().height());
        move(area.x() + int(area.width() * 0.12), area.y() + int(area.height() * 0.06));
    }
    loadLookupLists();
}

// This base country has no table in loadLookupLists, so the state is typed into a plain box. Any
// other value keeps the state list, even one for which no table is read.
bool frmTeamAddEdit::otherCountry() const
{
    return m_baseCountry == QLatin1String("OTH");
}

// The country list and the base country's state list, from the look-up database: code and
// name in the drop-down, the code in the box.
void frmTeamAddEdit::loadLookupLists()
{
    // Gives a combo box a two-column model and a table as its drop-down. The model and the view
    // are children of the list and go with it.
    auto fill = [this](QComboBox* list, const QString& sql, const QString& nameField, const QString& namePrefix) {
        auto* model = new QStandardItemModel(0, 2, list);
        db::Database& lookup = m_screens.session.SystemDatabase();
        // With the look-up database closed the model stays empty, and the box can still be typed
        // into.
        if (lookup.isOpen()) {
            for (const db::Row& r : lookup.select(sql)) {
                model->appendRow({new QStandardItem(r.value(0).toString()),
                                  new QStandardItem(namePrefix + r.text(nameField))});
            }
        }
        auto* view = new QTableView(list);
        view->horizontalHeader()->hide();
        view->verticalHeader()->hide();
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setShowGrid(false);
        list->setModel(model);
        list->setView(view);
        // A column width can be set only once the view has columns, so this follows setModel and
        // setView.
        view->setColumnWidth(0, list->fontMetrics().horizontalAdvance(QStringLiteral("WWWW")));
        view->horizontalHeader()->setStretchLastSection(true);
        view->setMinimumWidth(ui::twipsToPixels(4000));
        list->setModelColumn(0);
        // Setting a model makes the combo box select its first row. Clearing the index and the
        // text leaves the box blank instead of showing the first code.
        list->setCurrentIndex(-1);
        list->setEditText(QString());
    };
    // One try covers both reads, so when the countries fail the states are not read either.
    try {
        fill(m_choice[TeamChoice::Country], QStringLiteral("SELECT Cntry_code, Cntry_name FROM Country ORDER BY Cntry_code"),
             QStringLiteral("Cntry_name"), QStringLiteral("- "));
        QString table;
        if (m_baseCountry == QLatin1String("USA"))
            table = QStringLiteral("State");
        else if (m_baseCountry == QLatin1String("CAN"))
            table = QStringLiteral("StateCanada");
        else if (m_baseCountry == QLatin1String("AUS"))
            table = QStringLiteral("StateAustralia");
        // The table name comes from the three literals above. For any other base country it is
        // empty and the state list is left unfilled.
        if (!table.isEmpty())
            fill(m_choice[TeamChoice::State],
                 QStringLiteral("SELECT State_code, State_name FROM ") + table + QStringLiteral(" ORDER BY State_code"),
                 QStringLiteral("State_name"), QString());
    } catch (const db::Error& e) {
        // The editor stays usable: codes can still be typed.
        m_screens.session.prompt().error(QStringLiteral("Error reading the countries and states: ") + e.description());
    }
}

// The list is borrowed: it must outlive the call, and m_list is null again once exec returns.
// Form_Activate and cmdOk_Click do nothing without it. The callback is dropped as well, so nothing
// it captured is held until the next opening.
int frmTeamAddEdit::showFor(TeamList& list, std::function<void()> listChanged)
{
    m_list = &list;
    m_listChanged = std::move(listChanged);
    const int result = exec();
    m_list = nullptr;
    m_listChanged = nullptr;
    return result;
}

// By the time the dialog is shown, showFor has set m_list, which Form_Activate needs.
void frmTeamAddEdit::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

// Clearing an editable list also clears its text, and adding items to an empty one selects the
// first. Index -1 undoes that selection, so a caller that wants to keep the old text has to save
// it beforehand.
void frmTeamAddEdit::fillChoice(int index, const QStringList& items)
{
    QComboBox* list = m_choice[index];
    list->clear();
    list->addItems(items);
    list->setCurrentIndex(-1);
}

// Runs when the dialog is shown, after each team saved while adding, and when the coaches dialog
// closes. The first two load a team into the boxes; the last rebuilds the lists and leaves the
// typing alone.
void frmTeamAddEdit::Form_Activate()
{
    TeamEditFlags& flags = m_screens.flags;
    const common::MeetSettingsRecord& settings = m_screens.session.MeetSettings();
    // reject sets TeamEditCancelled and this class does not clear it, so it has to be false again
    // before the next opening for the boxes to be filled.
    if (flags.TeamEditCancelled || !m_list)
        return;
    // On a return from the coaches dialog the value is left as cmdCoaches_Click set it, false, so
    // a second visit for the same new team does not count as the first.
    if (!m_editor.ReturningFromCoaches)
        m_editor.CoachesNewTeam = flags.AddingTeam;
    const bool divisions = TeamDivisionsEnabled(settings);
    const bool associations = TeamAssociationsEnabled(settings);
    m_choice[TeamChoice::Division]->setEnabled(divisions);
    m_lblDivision->setEnabled(divisions);
    m_choice[TeamChoice::Association]->setEnabled(associations);
    m_lblAssociation->setEnabled(associations);

    // The lists are built afresh; what they showed stays when the coaches dialog closes.
    const QString kept[] = {m_choice[TeamChoice::Association]->currentText(), m_choice[TeamChoice::Division]->currentText(),
                            m_choice[TeamChoice::Region]->currentText()};
    if (associations) {
        const common::GridArray& table = m_screens.session.AssociationList();
        QStringList items;
        // Each item is column 0, two blanks and column 1. The row count is tested too, so an empty
        // table gives no items whatever its first and last row say.
        for (int row = table.firstRow(); row <= table.lastRow() && table.rowCount() > 0; ++row)
            items << table.text(row, 0) + QStringLiteral("  ") + table.text(row, 1);
        fillChoice(TeamChoice::Association, items);
    }
    // A failed read is reported and the form is still filled. If the divisions fail, the regions
    // are not built either.
    try {
        if (divisions) {
            m_editor.BuildDivisionTable(m_screens.session.MeetDatabase());
            fillChoice(TeamChoice::Division, TeamEditor::ListItems(m_editor.DivisionTable, 2));
        }
        m_editor.BuildRegionTable(m_screens.session);
        fillChoice(TeamChoice::Region, TeamEditor::ListItems(m_editor.RegionTable, 2));
    } catch (const db::Error& e) {
        m_screens.session.prompt().error(QStringLiteral("Error reading the divisions and regions: ") + e.description());
    }

    // Only the three rebuilt lists lost their text, so only they are restored. Returning here
    // skips ShowTeam and InitNewTeam, which would replace what has been typed but not saved. The
    // flag is cleared so that the next activation loads a team again.
    if (m_editor.ReturningFromCoaches) {
        m_choice[TeamChoice::Association]->setEditText(kept[0]);
        m_choice[TeamChoice::Division]->setEditText(kept[1]);
        m_choice[TeamChoice::Region]->setEditText(kept[2]);
        m_editor.ReturningFromCoaches = false;
        m_text[Head]->setFocus();
        return;
    }
    m_editor.ComputePresets(*m_list, flags, settings, m_screens.session.AssociationList());
    // TeamEditor works on a copy of what the boxes show now, and showForm then puts the result on
    // the screen.
    TeamForm form = readForm();
    // With no current team in the list, editing falls back to a new team's form.
    if (!flags.AddingTeam && m_list->current())
        m_editor.ShowTeam(*m_list->current(), form, otherCountry());
    else
        m_editor.InitNewTeam(form, otherCountry());
    showForm(form);
    m_text[Abbr]->setFocus();
}

// Resets the boxes to a new team by the same read, change and show round as Form_Activate, but
// without rebuilding the lists or computing the presets again.
void frmTeamAddEdit::InitNewTeam()
{
    TeamForm form = readForm();
    m_editor.InitNewTeam(form, otherCountry());
    showForm(form);
}

// Takes the texts exactly as they stand, blanks included. The hidden coach boxes are read too, and
// a list gives its text whether it was picked or typed.
TeamForm frmTeamAddEdit::readForm() const
{
    TeamForm form;
    for (int i = 0; i < Count; ++i)
        form.text[size_t(i)] = m_text[i]->text();
    for (int i = 0; i < TeamChoice::Count; ++i)
        form.choice[size_t(i)] = m_choice[i]->currentText();
    return form;
}

// A box is written only where its text differs, since setText moves the cursor to the end and
// drops the undo history.
void frmTeamAddEdit::showForm(const TeamForm& form)
{
    for (int i = 0; i < Count; ++i) {
        if (m_text[i]->text() != form.text[size_t(i)])
            m_text[i]->setText(form.text[size_t(i)]);
    }
    // The status list cannot hold free text: a status that matches no item gives index -1 and
    // leaves it with nothing chosen.
    for (int i = 0; i < TeamChoice::Count; ++i) {
        QComboBox* list = m_choice[i];
        // Without the blanks that stand for none: unseen, they would stand before what is typed.
        if (list->isEditable())
            list->setEditText(form.choice[size_t(i)].trimmed());
        else
            list->setCurrentIndex(list->findText(form.choice[size_t(i)]));
    }
}

// Names 0 and 1 are the head and assistant; name i from 2 on sits in box Coach3 + i - 2, so name 2
// is Coach3 and name 9 is Coach3 + 7. This needs the coach indexes to be consecutive.
CoachNames frmTeamAddEdit::coachBoxes() const
{
    CoachNames names;
    names[0] = m_text[Head]->text();
    names[1] = m_text[Asst]->text();
    for (int i = 2; i < 10; ++i)
        names[size_t(i)] = m_text[Coach3 + i - 2]->text();
    return names;
}

// The reverse of coachBoxes, with the same index mapping. It changes the boxes alone; the names
// are saved with the team on OK.
void frmTeamAddEdit::setCoachBoxes(const CoachNames& names)
{
    m_text[Head]->setText(names[0]);
    m_text[Asst]->setText(names[1]);
    for (int i = 2; i < 10; ++i)
        m_text[Coach3 + i - 2]->setText(names[size_t(i)]);
}

// Checking and saving happen in TeamEditor::Ok; this method prepares its input and turns the
// result into what the dialog does next. Any result but Saved leaves the dialog open.
void frmTeamAddEdit::cmdOk_Click()
{
    if (!m_list)
        return;
    TeamEditFlags& flags = m_screens.flags;
    TeamForm form = readForm();
    const db::Row* team = m_list->current();
    // The current team's number and abbreviation go along with the form; the number is 0 when the
    // list has no current team.
    const TeamEditor::OkInput input{m_screens.session.MeetDatabase(),
                                    m_screens.session.MeetSettings(),
                                    m_baseCountry,
                                    flags,
                                    team ? m_list->currentTeamNo() : 0,
                                    team ? team->text(QStringLiteral("Team_abbr")) : QString()};
    const TeamEditor::OkResult result = m_editor.Ok(form, input, m_screens.session.prompt());
    // Shown before the result is looked at, so changes Ok made to the form appear even when it
    // refuses.
    showForm(form);
    switch (result) {
    case TeamEditor::OkResult::AbbrRequired:
    case TeamEditor::OkResult::AbbrTaken:
        m_typing->returnTo(m_text[Abbr]);
        return;
    case TeamEditor::OkResult::NameRequired:
        m_typing->returnTo(m_text[Name]);
        return;
    case TeamEditor::OkResult::DivisionInvalid:
        m_typing->returnTo(m_choice[TeamChoice::Division]);
        return;
    case TeamEditor::OkResult::RegionInvalid:
        m_typing->returnTo(m_choice[TeamChoice::Region]);
        return;
    // No single box is to blame here, so the keyboard is not sent anywhere and the texts stay for
    // another try.
    case TeamEditor::OkResult::Failed:
        return;
    case TeamEditor::OkResult::Saved:
        break;
    }
    if (flags.AddingTeam) {
        // The list behind the editor stands on the team just added.
        try {
            // The list must be read again before indexOf can find the new team's number among its
            // rows.
            m_list->refresh();
            m_list->setCurrentIndex(m_list->indexOf(flags.LastSavedTeamNo));
        } catch (const db::Error& e) {
            // The team is already saved at this point, so a failed read is reported and the editor
            // still goes on to the next team.
            m_screens.session.prompt().error(QStringLiteral("Error reading the teams: ") + e.description());
        }
        if (m_listChanged)
            m_listChanged();
        // These boxes are out of sight and readForm would take the last team's coaches from them
        // into the next team's form.
        for (int i = Coach3; i <= Coach10; ++i)
            m_text[i]->setText(QStringLiteral(" "));
        // AddingTeam is still set, so this prepares the boxes for the next new team and the dialog
        // stays open.
        Form_Activate();
    } else {
        accept();
    }
}

void frmTeamAddEdit::cmdCancel_Click()
{
    reject();
}

// The flag is set before the dialog closes, so it already stands when exec returns to showFor's
// caller.
void frmTeamAddEdit::reject()
{
    // Esc, Alt+C, the close box and the Cancel button all end here.
    m_screens.flags.TeamEditCancelled = true;
    QDialog::reject();
}

// ReturningFromCoaches is set before the dialog opens and used up by the Form_Activate at the end.
// CalledFromAddEdit and NewTeam must be set before showFor, because the coaches dialog reads them
// as it is shown. Its result is not needed: its OK has already written to the coach boxes, and its
// Cancel leaves them alone.
void frmTeamAddEdit::cmdCoaches_Click()
{
    m_editor.ReturningFromCoaches = true;
    frmTeamCoaches& coaches = m_screens.forms.get<frmTeamCoaches>(m_screens);
    coaches.CalledFromAddEdit = true;
    coaches.NewTeam = m_editor.CoachesNewTeam;
    coaches.showFor(m_list, this);
    m_editor.CoachesNewTeam = false;
    Form_Activate();
}

// Depending on the user's setting, plain Enter acts like Tab or saves from whichever field has the
// keyboard.
void frmTeamAddEdit::TeamEnterKey()
{
    if (m_screens.settings.EnterKeyMovesField)
        focusNextChild();
    else
        cmdOk_Click();
}

// Handles keys that reach the dialog itself, for instance from a button; those typed in the fields
// are dealt with first by eventFilter.
void frmTeamAddEdit::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Escape) {
        cmdCancel_Click();
        return;
    }
    if (event->key() == Qt::Key_C && mods == Qt::AltModifier) {
        cmdCancel_Click();
        return;
    }
    // Plain Enter is swallowed, so QDialog does not get to press a button with it.
    if (isEnter(event)) {
        if (mods == Qt::ControlModifier)
            cmdOk_Click();
        return;
    }
    if (event->key() == Qt::Key_F1 && mods == Qt::NoModifier) {
        if (m_screens.open)
            m_screens.open(QStringLiteral("ShowHelpFile"));
        return;
    }
    QDialog::keyPressEvent(event);
}

// Sees the events of the boxes and lists before they do. Returning true ends a key here; false
// lets the field handle it.
bool frmTeamAddEdit::eventFilter(QObject* watched, QEvent* event)
{
    // Blanks around the abbreviation go when the box loses the keyboard. The event itself still
    // goes on to the box.
    if (event->type() == QEvent::FocusOut && watched == m_text[Abbr]) {
        const QString trimmed = m_text[Abbr]->text().trimmed();
        if (trimmed != m_text[Abbr]->text())
            m_text[Abbr]->setText(trimmed);
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Keypad Enter arrives with the keypad modifier set; without removing it, the comparison with
    // NoModifier below would fail.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    // The form's keys first: Esc and Alt+C cancel, Ctrl+Enter confirms, Enter moves on or
    // confirms.
    if (key->key() == Qt::Key_Escape || (key->key() == Qt::Key_C && mods == Qt::AltModifier)) {
        cmdCancel_Click();
        return true;
    }
    // Enter is consumed with any modifier, but with others, such as Shift, it does nothing.
    if (isEnter(key)) {
        if (mods == Qt::ControlModifier)
            cmdOk_Click();
        else if (mods == Qt::NoModifier)
            TeamEnterKey();
        return true;
    }
    if (key->key() == Qt::Key_F1 && mods == Qt::NoModifier) {
        if (m_screens.open)
            m_screens.open(QStringLiteral("ShowHelpFile"));
        return true;
    }
    // Letters typed into the abbreviations, the postal code and the state and country lists
    // become capitals.
    QLineEdit* edit = qobject_cast<QLineEdit*>(watched);
    // The filter is installed on both the list and its inner line edit, so either is resolved to
    // the line edit. The status list has none, which leaves edit null and rules out capitals.
    if (!edit) {
        if (auto* list = qobject_cast<QComboBox*>(watched))
            edit = list->lineEdit();
    }
    const bool capitals = edit
                          && (edit == m_text[Abbr] || edit == m_text[AltAbbr] || edit == m_text[Zip]
                              || edit == m_choice[TeamChoice::State]->lineEdit()
                              || edit == m_choice[TeamChoice::Country]->lineEdit());
    // Typing "a" inserts "A" and stops the original key; "A" or "7" is unchanged by toUpper and
    // takes the normal path. Keys with Ctrl or Alt are left alone so that shortcuts work. insert
    // replaces a selection and keeps to the box's maximum length, as typing does.
    if (capitals && !key->text().isEmpty() && key->text() != key->text().toUpper() && !(mods & ~Qt::ShiftModifier)) {
        edit->insert(key->text().toUpper());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velmora::roster
