/*
 * Builds and runs the modal dialog for a meet's seeding preferences. Showing it loads the stored
 * values into the controls, and OK reads them back, checks them, saves them and closes, while
 * Cancel closes without saving. The values as loaded are kept beside the screen and handed to the
 * save, which reports settings changed elsewhere. Buttons lead to the lane, alley and waterfall
 * screens, and the stored values are loaded again on return. Keys pass through an event filter on
 * the controls, with the dialog's own key handler behind it.
 */
#include "common/screens/frmSeedPref.h"

#include "common/ChangedSettings.h"
#include "common/MeetSettingsRecord.h"
#include "common/screens/ScreenHelpers.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Typing.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace velmora::common {

namespace {

// The position in this list ties a caption to its box txtRule_0 to txtRule_2 and to the same index
// in the stored rules, so the order must not change alone.
const char* const RuleCaptions[] = {"Timed Final Events", "Round 1 of Multiple Rounds", "Rounds 2, 3, and 4"};
// The index is also that of the check box and of the stored value. It is not the order on the
// screen: 3 and 4 stand in the dual meet band, and 6 stands beside 0.
const char* const SeedCaptions[] = {"Allow Foreign athletes in Final",
                                    "Allow Exhibition athletes in Final",
                                    "Seed Exhibition athletes last",
                                    "Even / Odd Seeding",
                                    "Strict Even / Odd Assignment",
                                    "Use special Random Select Method for Seeding (creates athlete/relay slots)",
                                    "Apply NCAA rule 10-5a"};
const char* const RuleLegend[] = {"A = No Randomization", "B = Randomize all lanes", "C = Randomize half and half",
                                  "D = Randomize in pairs"};

// Qt has two codes for this key: Key_Return on the main keyboard and Key_Enter on the number pad.
bool isEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Number pad keys carry a modifier of their own. Without removing it, the pad's Enter would fail
// the tests for no modifier and for Ctrl alone.
Qt::KeyboardModifiers modifiersOf(const QKeyEvent* key)
{
    return key->modifiers() & ~Qt::KeypadModifier;
}

} // namespace

// The database, the prompt and the meet settings are kept by reference and must outlive the
// dialog. The constructor only builds the controls; their values come from Form_Activate.
frmSeedPref::frmSeedPref(db::Database& meet, ui::Prompt& prompt, const MeetSettingsRecord& settings,
                         SeedPrefLinks links, QWidget* parent)
    : QDialog(parent), m_meet(meet), m_prompt(prompt), m_settings(settings), m_links(std::move(links))
{
    setObjectName(QStringLiteral("frmSeedPref"));
    setWindowTitle(QStringLiteral("Seeding Preferences"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    const QIcon editIcon = style()->standardIcon(QStyle::SP_FileDialogDetailedView);

    // Bands 1 to 3: the three order screens.
    auto addOrderBand = [&](int index, const char* band, const char* title, const char* labelName, const char* labelText,
                            const char* buttonName, void (frmSeedPref::*handler)()) {
        auto* holder = new QWidget(this);
        holder->setObjectName(QLatin1String(band));
        auto* holderLayout = new QVBoxLayout(holder);
        holderLayout->setContentsMargins(0, 0, 0, 0);
        auto* panel = new QGroupBox(QLatin1String(title), holder);
        panel->setObjectName(QStringLiteral("pnlSeed_%1").arg(index));
        auto* row = new QHBoxLayout(panel);
        auto* label = new QLabel(QLatin1String(labelText), panel);
        label->setObjectName(QLatin1String(labelName));
        auto* button = new QPushButton(editIcon, QString(), panel);
        button->setObjectName(QLatin1String(buttonName));
        // One title starts with a space, which is trimmed for the tool tip and the accessible
        // name. The button shows just an icon, so these two are the only words it has.
        button->setToolTip(QString::fromLatin1(title).trimmed());
        button->setAccessibleName(QString::fromLatin1(title).trimmed());
        button->setAutoDefault(false);
        // The filter lets Escape, Alt+C and Ctrl+Enter work while this button has the focus.
        button->installEventFilter(this);
        row->addWidget(label);
        row->addWidget(button);
        row->addStretch();
        holderLayout->addWidget(panel);
        layout->addWidget(holder);
        connect(button, &QPushButton::clicked, this, handler);
    };
    addOrderBand(0, "vs1st", "Standard Lane Preferences", "sivbLB1", "Click to view or edit", "cmdStdLanes",
                 &frmSeedPref::cmdStdLanes_Click);
    addOrderBand(1, "vs2nd", "Standard Alley Preferences", "lblStdAlley", "Click to view or edit ", "cmdStdAlley",
                 &frmSeedPref::cmdStdAlley_Click);
    addOrderBand(2, "vs3rd", " Waterfall Start Position Preferences", "lblWaterfall", "Click to view or edit",
                 "cmdWaterfall", &frmSeedPref::cmdWaterfall_Click);

    // Band 4: the randomization rules.
    auto* rulesBand = new QWidget(this);
    rulesBand->setObjectName(QStringLiteral("vs4th"));
    auto* rulesBandLayout = new QVBoxLayout(rulesBand);
    rulesBandLayout->setContentsMargins(0, 0, 0, 0);
    auto* rulesPanel = new QGroupBox(QStringLiteral("Randomization Rules for In-Lane Races"), rulesBand);
    rulesPanel->setObjectName(QStringLiteral("pnlSeed_3"));
    auto* rulesGrid = new QGridLayout(rulesPanel);
    // Created before the loops below, which register the rule boxes and later the team lists with
    // it.
    m_typing = new ui::TypedForm(this, m_prompt);
    for (int i = 0; i < 3; ++i) {
        auto* box = new QLineEdit(rulesPanel);
        box->setObjectName(QStringLiteral("txtRule_%1").arg(i));
        // A rule is a single letter. The event filter further limits what can be typed, so both
        // must change if rules ever grow longer.
        box->setMaxLength(1);
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 12);
        box->setAlignment(Qt::AlignCenter);
        box->installEventFilter(this);
        m_typing->addField(box);
        auto* caption = new QLabel(QLatin1String(RuleCaptions[i]), rulesPanel);
        caption->setObjectName(QStringLiteral("lblRules_%1").arg(i));
        caption->setBuddy(box);
        rulesGrid->addWidget(box, i, 0);
        rulesGrid->addWidget(caption, i, 1);
        m_rules << box;
    }
    m_closeGaps = new QCheckBox(QStringLiteral("Close Gaps"), rulesPanel);
    m_closeGaps->setObjectName(QStringLiteral("ChkCloseGaps"));
    m_closeGaps->installEventFilter(this);
    rulesGrid->addWidget(m_closeGaps, 1, 2);
    auto* legend = new QVBoxLayout;
    for (int i = 0; i < 4; ++i) {
        auto* line = new QLabel(QLatin1String(RuleLegend[i]), rulesPanel);
        line->setObjectName(QStringLiteral("lblRandom_%1").arg(i));
        legend->addWidget(line);
    }
    rulesGrid->addLayout(legend, 0, 3, 4, 1);
    rulesGrid->setColumnStretch(2, 1);
    rulesBandLayout->addWidget(rulesPanel);
    layout->addWidget(rulesBand);

    // The boxes are made in one go so that their index matches the captions. They start as
    // children of the dialog, and the panel layouts take them over when they are added below.
    for (int i = 0; i < 7; ++i) {
        auto* box = new QCheckBox(QLatin1String(SeedCaptions[i]), this);
        box->setObjectName(QStringLiteral("chkSeed_%1").arg(i));
        box->installEventFilter(this);
        m_seed << box;
    }

    // Band 5: finals and exhibition rules, Random Select and NCAA rule 10-5a.
    auto* checks = new QWidget(this);
    checks->setObjectName(QStringLiteral("vs5th"));
    auto* checksLayout = new QVBoxLayout(checks);
    checksLayout->setContentsMargins(0, 0, 0, 0);
    auto* checksPanel = new QGroupBox(checks);
    checksPanel->setObjectName(QStringLiteral("pnlSeed_4"));
    auto* checksGrid = new QGridLayout(checksPanel);
    checksGrid->addWidget(m_seed[0], 0, 0);
    checksGrid->addWidget(m_seed[1], 1, 0);
    checksGrid->addWidget(m_seed[2], 2, 0);
    checksGrid->addWidget(m_seed[6], 0, 1);
    checksGrid->addWidget(m_seed[5], 3, 0, 1, 2);
    checksLayout->addWidget(checksPanel);
    layout->addWidget(checks);

    // Band 6: two-team dual meets.
    auto* dual = new QWidget(this);
    dual->setObjectName(QStringLiteral("vs6th"));
    auto* dualLayout = new QVBoxLayout(dual);
    dualLayout->setContentsMargins(0, 0, 0, 0);
    auto* dualPanel = new QGroupBox(QStringLiteral("2 Team Dual Meets"), dual);
    dualPanel->setObjectName(QStringLiteral("pnlSeed_5"));
    auto* dualGrid = new QGridLayout(dualPanel);
    m_team1 = new QComboBox(dualPanel);
    m_team1->setObjectName(QStringLiteral("cboTeam1"));
    m_team2 = new QComboBox(dualPanel);
    m_team2->setObjectName(QStringLiteral("cboTeam2"));
    m_even = new QLabel(QStringLiteral("Team for even lanes"), dualPanel);
    m_even->setObjectName(QStringLiteral("lblDualEven"));
    m_odd = new QLabel(QStringLiteral("Team for odd lanes"), dualPanel);
    m_odd->setObjectName(QStringLiteral("lblDualOdd"));
    for (QComboBox* list : {m_team1, m_team2}) {
        list->setMinimumContentsLength(24);
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->installEventFilter(this);
        m_typing->addField(list);
    }
    dualGrid->addWidget(m_seed[3], 0, 0);
    dualGrid->addWidget(m_team1, 0, 1);
    dualGrid->addWidget(m_even, 0, 2);
    dualGrid->addWidget(m_seed[4], 1, 0);
    dualGrid->addWidget(m_team2, 1, 1);
    dualGrid->addWidget(m_odd, 1, 2);
    dualGrid->setColumnStretch(3, 1);
    dualLayout->addWidget(dualPanel);
    layout->addWidget(dual);
    // Ticking one even/odd rule unticks the other; unticking changes nothing else.
    connect(m_seed[3], &QCheckBox::clicked, this, [this](bool ticked) {
        if (ticked)
            m_seed[4]->setChecked(false);
    });
    connect(m_seed[4], &QCheckBox::clicked, this, [this](bool ticked) {
        if (ticked)
            m_seed[3]->setChecked(false);
    });

    const QList<QPushButton*> buttons =
        AddButtonRow(this, layout, {{QStringLiteral("cmdOk"), QStringLiteral("&OK")},
                                    {QStringLiteral("cmdCancel"), QStringLiteral("&Cancel")}});
    // The buttons come back in the order they were named: OK first, then Cancel.
    m_ok = buttons[0];
    m_cancel = buttons[1];
    connect(m_ok, &QPushButton::clicked, this, &frmSeedPref::cmdOk_Click);
    connect(m_cancel, &QPushButton::clicked, this, &frmSeedPref::cmdCancel_Click);

    // The size must be settled before the position, which is worked out from it. On a screen 1080
    // pixels high, a dialog 600 high goes (1080 - 600) * 0.2 = 96 pixels down.
    adjustSize();
    PositionForm(this, 0.5, 0.2);
}

// Fills the controls before the dialog appears, then blocks until it closes. The result is
// QDialog's accepted or rejected code, and accepted means the values were saved.
int frmSeedPref::showPreferences()
{
    Form_Activate();
    return exec();
}

// Runs before the dialog is shown and again after one of the order screens was opened. It replaces
// whatever is on the screen with the stored values, including entries not yet saved.
void frmSeedPref::Form_Activate()
{
    SeedPreferenceValues values;
    QList<SeedTeamItem> teams;
    try {
        values = LoadSeedPreferences(m_meet);
        teams = LoadSeedTeams(m_meet);
    } catch (const errors::Error& e) {
        m_prompt.error(QStringLiteral("Problem reading the seeding preferences: ") + e.text());
    }
    // Kept as loaded, not as later edited: cmdOk_Click passes it to the save as the state this
    // dialog started from.
    m_read = values;
    for (int i = 0; i < 3; ++i)
        m_rules[i]->setText(values.rules[i]);
    m_closeGaps->setChecked(values.closeGaps);
    for (int i = 0; i < 7; ++i)
        m_seed[i]->setChecked(values.seed[i]);
    // Both lists are emptied first, since this method can run several times in one showing. The
    // abbreviation is padded to six characters before the name, so "ABC" is followed by three
    // blanks, and the team number is stored as the item's data.
    for (QComboBox* list : {m_team1, m_team2}) {
        list->clear();
        for (const SeedTeamItem& team : teams)
            list->addItem(team.abbr.leftJustified(6) + team.name, team.teamNo);
    }
    // Only now can a team be chosen, because clearing and refilling a list loses its choice.
    chooseTeam(m_team1, values.teamEven);
    chooseTeam(m_team2, values.teamOdd);
    // In a meet of style 1 the dual meet controls are disabled but still filled, so valuesOnScreen
    // goes on reading the stored choices from them.
    const bool dual = m_settings.meet_meetstyle != 1;
    for (QWidget* w : std::initializer_list<QWidget*>{m_team1, m_team2, m_seed[3], m_seed[4], m_odd, m_even})
        w->setEnabled(dual);
    m_typing->returnTo(m_rules[0]);
}

void frmSeedPref::chooseTeam(QComboBox* list, qint32 teamNo)
{
    // A team number that belongs to no team leaves the list without a choice.
    list->setCurrentIndex(list->findData(teamNo));
}

// The counterpart of Form_Activate: it reads the controls by the same indexes and changes nothing.
// A team list without a choice gives 0.
SeedPreferenceValues frmSeedPref::valuesOnScreen() const
{
    SeedPreferenceValues values;
    for (int i = 0; i < 3; ++i)
        values.rules[i] = m_rules[i]->text();
    values.closeGaps = m_closeGaps->isChecked();
    for (int i = 0; i < 7; ++i)
        values.seed[i] = m_seed[i]->isChecked();
    // The chosen item's own team number: two teams may share an abbreviation.
    values.teamEven = m_team1->currentIndex() >= 0 ? m_team1->currentData().toInt() : 0;
    values.teamOdd = m_team2->currentIndex() >= 0 ? m_team2->currentData().toInt() : 0;
    return values;
}

// The steps depend on their order: nothing is saved before the check passes, and the dialog closes
// only after the save worked. On a failed check or save it stays open with the entries untouched.
void frmSeedPref::cmdOk_Click()
{
    const SeedPreferenceValues values = valuesOnScreen();
    const int meetStyle = m_settings.meet_meetstyle;
    const SeedPrefCheck check = CheckSeedPreferences(values, meetStyle);
    if (!check.ok()) {
        if (check.field == SeedPrefField::Rules) {
            m_prompt.message(check.message, m_prompt.caption());
            // The rule typed into last is there to be typed over.
            for (QLineEdit* box : m_rules)
                if (focusWidget() == box)
                    m_typing->returnTo(box);
        } else {
            m_prompt.message(check.message);
            m_typing->returnTo(check.field == SeedPrefField::EvenTeam ? m_team1 : m_team2);
        }
        return;
    }
    // This only informs. The message offers no choice here, and the save follows once it is
    // closed.
    if (values.seed[5])
        m_prompt.message(RandomSelectWarning(), m_prompt.caption(), ui::Icon::Warning);
    QStringList changedElsewhere;
    try {
        // The save gets the values read at loading along with the new ones, and returns a list of
        // settings changed elsewhere in the meantime.
        changedElsewhere = SaveSeedPreferences(m_meet, values, meetStyle, &m_read);
    } catch (const errors::Error& e) {
        // Nothing was stored; the values stay on the screen for another try or Cancel.
        m_prompt.error(QStringLiteral("Problem saving the seeding preferences: ") + e.text());
        return;
    }
    // The save has already been done at this point, so the notice does not keep the dialog open.
    if (!changedElsewhere.isEmpty())
        m_prompt.message(SettingsChangedElsewhereText(windowTitle(), int(changedElsewhere.size())));
    accept();
    // The hook is optional. It runs after a successful save only, so the rest of the program picks
    // up the new settings; Cancel never gets here.
    if (m_links.reloadMeetSettings)
        m_links.reloadMeetSettings();
}

void frmSeedPref::cmdCancel_Click()
{
    reject();
}

// The values are loaded as soon as openScreen returns, so they include the opened screen's changes
// only if that call lasts until the screen is closed. Without the hook, just the reload takes
// place.
void frmSeedPref::openAndReload(const QString& screen, const QVariantMap& properties)
{
    if (m_links.openScreen)
        m_links.openScreen(screen, properties);
    // Coming back shows the stored values again, as every activation does.
    Form_Activate();
}

// Lanes and alleys share the screen frmStdLanes; the LaneOrAlley property, "L" here and "A" for
// alleys, tells it which to show.
void frmSeedPref::cmdStdLanes_Click()
{
    openAndReload(QStringLiteral("frmStdLanes"),
                  {{QStringLiteral("LaneOrAlley"), QStringLiteral("L")}, {QStringLiteral("CustomLanes"), false}});
}

void frmSeedPref::cmdStdAlley_Click()
{
    openAndReload(QStringLiteral("frmStdLanes"),
                  {{QStringLiteral("LaneOrAlley"), QStringLiteral("A")}, {QStringLiteral("CustomLanes"), false}});
}

void frmSeedPref::cmdWaterfall_Click()
{
    openAndReload(QStringLiteral("frmWaterfall"), {{QStringLiteral("CustomType"), QStringLiteral("L")}});
}

// The setting is asked for at the moment of the key press, so a change to it counts at once.
// Without the hook, Enter acts as OK.
void frmSeedPref::EnterKeyAction()
{
    if (m_links.enterAsTab && m_links.enterAsTab())
        focusNextChild();
    else
        cmdOk_Click();
}

// Sees key presses before the control does, and returning true keeps them from it. The order
// matters: the dialog's keys come first, then plain Enter, then the letter check, so Ctrl+Enter
// means OK even inside a rule box.
bool frmSeedPref::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (handleDialogKey(key))
            return true;
        const bool plainEnter = isEnter(key) && modifiersOf(key) == Qt::NoModifier;
        auto* box = qobject_cast<QLineEdit*>(watched);
        // The cast gives null for a control that is not a line edit, and the test for null comes
        // before the search in the list.
        const bool ruleBox = box && m_rules.contains(box);
        // The Close Gaps box and the order buttons are filtered too but are not in this group;
        // plain Enter on them takes Qt's normal path.
        const bool enterControl = ruleBox || watched == m_team1 || watched == m_team2
                                  || m_seed.contains(qobject_cast<QCheckBox*>(watched));
        if (plainEnter && enterControl) {
            EnterKeyAction();
            return true;
        }
        // Keys such as Backspace and Tab carry no printable text, so they skip this block and keep
        // their usual effect in the box.
        if (ruleBox && !key->text().isEmpty() && key->text().at(0).isPrint()) {
            // Only the rule letters and a blank get in, as capitals.
            const QString letter = key->text().toUpper();
            // A blank counts as printable and would be swallowed below. Returning false leaves it
            // to the line edit, which types it as usual.
            if (letter == QLatin1String(" "))
                return false;
            // Typing "b" inserts "B", while "e" is dropped. The size is tested because a text such
            // as "AB" would also be found within "ABCD". The insert replaces selected text, but a
            // full box with nothing selected has no room and stays as it is.
            if (letter.size() == 1 && QStringLiteral("ABCD").contains(letter))
                box->insert(letter);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Shared by the event filter and keyPressEvent, so these keys mean the same wherever the focus is.
// True tells the caller that the key was used up and must go no further.
bool frmSeedPref::handleDialogKey(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = modifiersOf(event);
    // Escape counts with any modifier, while C needs Alt alone, so an ordinary C still reaches the
    // rule boxes.
    if (event->key() == Qt::Key_Escape || (event->key() == Qt::Key_C && mods == Qt::AltModifier)) {
        cmdCancel_Click();
        return true;
    }
    if (isEnter(event) && mods == Qt::ControlModifier) {
        cmdOk_Click();
        return true;
    }
    return false;
}

// Receives keys that the focused control left unused, such as those from the OK and Cancel
// buttons, which have no event filter. A key the filter has taken does not arrive here, so no
// action runs twice.
void frmSeedPref::keyPressEvent(QKeyEvent* event)
{
    if (!handleDialogKey(event))
        QDialog::keyPressEvent(event);
}

} // namespace velmora::common
