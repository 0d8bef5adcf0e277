/*
 * Builds the event form in code and carries its values between the controls and an EventEditor,
 * which holds the form values, the field rules and the save. pull() copies the controls into the
 * editor and push() writes them back; handlers that apply a rule work between the two. The caller
 * sets EventPtr and Caption, then calls showEditor(), which fills the form before the modal loop
 * starts. m_pushing, m_checking and the cancel flags keep field checks quiet while the form is
 * filled, saved or abandoned.
 */
#include "setup/screens/frmEvtAddEdit.h"

#include "common/MeetServices.h"
#include "common/TextHelpers.h"
#include "common/screens/ScreenHelpers.h"
#include "database/MeetSession.h"
#include "database/session/NetworkUsers.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/CharacterRule.h"
#include "platform/ui/screens/Hourglass.h"
#include "platform/ui/screens/Typing.h"
#include "setup/screens/DialogFields.h"
#include "setup/screens/frmEvtMultiAge.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>


namespace velmora::setup {

namespace {

// The position is the distance option held in the rules, so the order is part of the data: 0 is
// "None" and 17 is "Custom", which the click handler and push() test by number.
const char* const DistanceCaptions[] = {"None", "55",   "60",   "80", "100",  "110", "200", "300", "400",
                                        "800",  "1500", "1600", "2K", "3K",   "3200", "5K", "10K", "Custom"};

// Makes one exclusive set of radio buttons. The returned list counts from 0, while first only
// shifts the object names: with first = 1 the button named optGender_1 is at index 0. Callers
// therefore add or subtract 1 where the stored value counts from 1.
QList<QRadioButton*> options(QWidget* parent, const QString& name, int first, const QStringList& captions)
{
    QList<QRadioButton*> buttons;
    // Each set gets its own group, so the buttons exclude each other by group and not by the
    // parent they happen to share.
    auto* group = new QButtonGroup(parent);
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QRadioButton(captions.at(i), parent);
        button->setObjectName(QStringLiteral("%1_%2").arg(name).arg(first + i));
        group->addButton(button);
        buttons << button;
    }
    return buttons;
}

// Selects one button by its list index; an index outside the list leaves the whole set unselected.
// A stored gender of 3 arrives as 2 and selects "Women", a stored 0 arrives as -1 and clears the
// set.
void check(const QList<QRadioButton*>& group, int index)
{
    if (index >= 0 && index < group.size()) {
        group[index]->setChecked(true);
        return;
    }
    // Nothing chosen.
    for (QRadioButton* button : group) {
        // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for
        // the moment of clearing and put back at once.
        button->group()->setExclusive(false);
        button->setChecked(false);
        button->group()->setExclusive(true);
    }
}

// The counterpart of check(): -1 when nothing is chosen. Adding 1 turns that into the 0 that
// stands for no choice in the values counted from 1, so an empty set survives a pull() and push().
int checkedIndex(const QList<QRadioButton*>& group)
{
    for (int i = 0; i < group.size(); ++i)
        if (group[i]->isChecked())
            return i;
    return -1;
}

// maxLength limits what can be typed and widthChars only sets the visible width, measured in zeros
// of the box's own font plus 14 pixels for frame and margins. The two may differ: the event number
// takes 4 characters but is drawn 5 wide.
QLineEdit* box(QWidget* parent, const char* name, int maxLength, int widthChars)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QString(widthChars, QLatin1Char('0'))) + 14);
    return edit;
}

void shade(QWidget* panel, PanelShade shade)
{
    // A plain child widget does not paint its Window colour by itself; without this the palette
    // set below would not show.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, shade == PanelShade::LightGrey ? QColor(224, 224, 224)
                                                                      : panel->style()->standardPalette().color(QPalette::Button));
    panel->setPalette(palette);
}

// Only the text colour changes. The label is not disabled, and the box beside it stays usable
// whether the label is black or grey.
void labelColour(QLabel* label, bool active)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, active ? QColor(0, 0, 0) : QColor(128, 128, 128));
    label->setPalette(palette);
}

// Gives a widget at least the width its longest caption needs; its own caption stays.
void reserveWidest(QWidget* widget, const QStringList& captions, const std::function<void(const QString&)>& setCaption)
{
    // Remembers the caption so it can be put back after the measuring. Only labels, buttons and
    // group boxes are known here; another kind of widget would yield an empty string and end up
    // with that as its caption.
    const QString shown = [widget] {
        if (auto* label = qobject_cast<QLabel*>(widget))
            return label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            return button->text();
        if (auto* group = qobject_cast<QGroupBox*>(widget))
            return group->title();
        return QString();
    }();
    int widest = 0;
    for (const QString& caption : captions) {
        setCaption(caption);
        // Both hints are taken into account, since a widget may ask for more room in one than in
        // the other. The captions have to be set for real because the hints are worked out from
        // the current text.
        widest = std::max({widest, widget->sizeHint().width(), widget->minimumSizeHint().width()});
    }
    setCaption(shown);
    widget->setMinimumWidth(widest);
}

} // namespace

frmEvtAddEdit::frmEvtAddEdit(database::MeetSession& session, EventEditorFlags& flags, bool enterAsTab, QWidget* parent)
    : QDialog(parent), m_session(session), m_flags(flags), m_enterAsTab(enterAsTab)
{
    // Lives until the constructor returns and so spans the whole of build().
    const ui::Hourglass hourglass;
    setObjectName(QStringLiteral("frmEvtAddEdit"));
    setWindowTitle(QStringLiteral("Event Add/Edit"));
    setModal(true);
    // Made before build(), because the handlers connected there reach the form values and rules
    // through m_editor.
    m_editor = std::make_unique<EventEditor>(session.MeetDatabase(), session.services(), session.prompt(), flags);
    build();
}

frmEvtAddEdit::~frmEvtAddEdit() = default;

// Creates the controls, then connects them, then reserves widths and installs the event filter.
// The order matters at the end: findChildren() returns only the widgets that exist at that moment,
// so a control added after that loop would not pass its keys through eventFilter(). No event data
// is read here; the values come with Form_Activate().
void frmEvtAddEdit::build()
{
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);

    // The event's number, gender, ages, note and division.
    auto* top = new QHBoxLayout;
    auto* numberLabel = new QLabel(QStringLiteral("Event # :"), this);
    m_eventNo = box(this, "txtEventno", 4, 5);
    // Digits and letters, the letters in capitals as they are typed.
    ui::HoldToCharacters(*m_eventNo, EventFieldRules::eventNumberKey);
    numberLabel->setBuddy(m_eventNo);
    top->addWidget(numberLabel);
    top->addWidget(m_eventNo);
    auto* genderBox = new QGroupBox(QStringLiteral("Gender"), this);
    genderBox->setObjectName(QStringLiteral("fraGender"));
    auto* genderLayout = new QHBoxLayout(genderBox);
    m_gender = options(genderBox, QStringLiteral("optGender"), 1,
                       {QStringLiteral("Girls"), QStringLiteral("Boys"), QStringLiteral("Women"), QStringLiteral("Men"),
                        QStringLiteral("Mixed")});
    for (QRadioButton* button : m_gender)
        genderLayout->addWidget(button);
    m_altSex = new QCheckBox(QStringLiteral("Alt Sex"), genderBox);
    m_altSex->setObjectName(QStringLiteral("chkAltSex"));
    genderLayout->addWidget(m_altSex);
    top->addWidget(genderBox);
    auto* agesBox = new QGroupBox(QStringLiteral("Age Group"), this);
    auto* agesLayout = new QHBoxLayout(agesBox);
    m_lowAge = box(agesBox, "txtLowage", 3, 3);
    m_highAge = box(agesBox, "txtHighage", 3, 3);
    for (QLineEdit* age : {m_lowAge, m_highAge})
        common::HoldToDigits(*age, false);
    agesLayout->addWidget(m_lowAge);
    agesLayout->addWidget(new QLabel(QStringLiteral("to"), agesBox));
    agesLayout->addWidget(m_highAge);
    top->addWidget(agesBox);
    auto* noteLabel = new QLabel(QStringLiteral("Note :"), this);
    m_note = box(this, "txtEventNote", 12, 12);
    top->addWidget(noteLabel);
    top->addWidget(m_note);
    auto* divisionLabel = new QLabel(QStringLiteral("Division :"), this);
    m_division = new QComboBox(this);
    m_division->setObjectName(QStringLiteral("cboDivision"));
    m_division->setMinimumContentsLength(16);
    top->addWidget(divisionLabel);
    top->addWidget(m_division);
    top->addStretch();
    layout->addLayout(top);

    // Kinds, distances, measures and the event type.
    auto* middle = new QHBoxLayout;
    auto* kindBox = new QGroupBox(QStringLiteral("Event"), this);
    kindBox->setObjectName(QStringLiteral("fraStroke"));
    auto* kindLayout = new QGridLayout(kindBox);
    kindLayout->setVerticalSpacing(0);
    QStringList kindCaptions;
    // The captions start empty because the names come from the session's tables, which
    // Form_Activate() reads on the first activation. Button i of 1 to 35 is also entry i of those
    // tables.
    for (int i = 1; i <= 35; ++i)
        kindCaptions << QString();
    m_kind = options(kindBox, QStringLiteral("optStroke"), 1, kindCaptions);
    // Fills column by column, seven to a column: kind 8 is index 7 and lands in row 0 of column 1.
    for (int i = 0; i < 35; ++i)
        kindLayout->addWidget(m_kind[i], i % 7, i / 7);
    middle->addWidget(kindBox, 1);

    auto* right = new QVBoxLayout;
    auto* distBox = new QGroupBox(QStringLiteral("Distance"), this);
    distBox->setObjectName(QStringLiteral("fraDist"));
    auto* distLayout = new QGridLayout(distBox);
    distLayout->setVerticalSpacing(0);
    QStringList distCaptions;
    for (const char* caption : DistanceCaptions)
        distCaptions << QString::fromLatin1(caption);
    m_dist = options(distBox, QStringLiteral("optDist"), 0, distCaptions);
    // Six to a column, so "Custom" at index 17 ends in row 5 of column 2 and its text box goes
    // right below it, in row 6.
    for (int i = 0; i < 18; ++i)
        distLayout->addWidget(m_dist[i], i % 6, i / 6);
    m_custDist = box(distBox, "txtCustDist", 9, 8);
    // The rule only answers yes or no for a character, while the filter wants the character to
    // enter: a refused one becomes a null QChar.
    ui::HoldToCharacters(*m_custDist,
                         [](QChar typed) { return EventFieldRules::customDistanceKey(typed) ? typed : QChar(); });
    distLayout->addWidget(m_custDist, 6, 2);
    right->addWidget(distBox);

    auto* measures = new QHBoxLayout;
    auto* entryBox = new QGroupBox(QStringLiteral("Entry Marks"), this);
    auto* entryLayout = new QHBoxLayout(entryBox);
    m_entryME = options(entryBox, QStringLiteral("optEntryME"), 0, {QStringLiteral("Metric"), QStringLiteral("English")});
    for (QRadioButton* button : m_entryME)
        entryLayout->addWidget(button);
    auto* resultBox = new QGroupBox(QStringLiteral("Results"), this);
    auto* resultLayout = new QHBoxLayout(resultBox);
    m_resultME = options(resultBox, QStringLiteral("optResultsME"), 0, {QStringLiteral("Metric"), QStringLiteral("English")});
    for (QRadioButton* button : m_resultME)
        resultLayout->addWidget(button);
    measures->addWidget(entryBox);
    measures->addWidget(resultBox);
    right->addLayout(measures);

    auto* types = new QHBoxLayout;
    m_cc = new QCheckBox(QStringLiteral("CC"), this);
    m_cc->setObjectName(QStringLiteral("chkCrossCountry"));
    m_rr = new QCheckBox(QStringLiteral("RR"), this);
    m_rr->setObjectName(QStringLiteral("chkRoadRace"));
    m_fieldRelay = new QCheckBox(QStringLiteral("Field/Run Relay"), this);
    m_fieldRelay->setObjectName(QStringLiteral("chkFieldorRunRelay"));
    m_jumpOff = new QCheckBox(QStringLiteral("Jump Off"), this);
    m_jumpOff->setObjectName(QStringLiteral("chkJumpOff"));
    for (QCheckBox* type : {m_cc, m_rr, m_fieldRelay, m_jumpOff})
        types->addWidget(type);
    auto* runnersLabel = new QLabel(QStringLiteral("# of Runners"), this);
    m_runners = box(this, "txtRelayRunners", 2, 2);
    types->addWidget(runnersLabel);
    types->addWidget(m_runners);
    types->addStretch();
    right->addLayout(types);

    auto* roundsBox = new QGroupBox(QStringLiteral("Rounds"), this);
    roundsBox->setObjectName(QStringLiteral("fraRounds"));
    auto* roundsLayout = new QGridLayout(roundsBox);
    m_rounds = options(roundsBox, QStringLiteral("optRounds"), 1,
                       {QStringLiteral("Finals Only"), QStringLiteral("Prelims/Finals"), QStringLiteral("Prelims/Semis/Finals"),
                        QStringLiteral("Pre/Qtrs/Semis/Finals")});
    // Two to a row: options 1 and 2 above, 3 and 4 below.
    for (int i = 0; i < 4; ++i)
        roundsLayout->addWidget(m_rounds[i], i / 2, i % 2);
    right->addWidget(roundsBox);
    right->addStretch();
    middle->addLayout(right);
    layout->addLayout(middle);

    // The first round and the final.
    auto* panels = new QHBoxLayout;
    m_prelimPanel = new QWidget(this);
    m_prelimPanel->setObjectName(QStringLiteral("pnlBott_0"));
    auto* prelim = new QGridLayout(m_prelimPanel);
    auto* prelimTitle = new QLabel(QStringLiteral("Prelims, Qtrs, Semis, or Finals Only"), m_prelimPanel);
    QFont bold = prelimTitle->font();
    bold.setBold(true);
    prelimTitle->setFont(bold);
    prelim->addWidget(prelimTitle, 0, 0, 1, 4);
    m_preHeatFrame = new QGroupBox(QStringLiteral("Heat Order"), m_prelimPanel);
    m_preHeatFrame->setObjectName(QStringLiteral("fraPreHeatOrd"));
    auto* preHeatLayout = new QVBoxLayout(m_preHeatFrame);
    m_preHeat = options(m_preHeatFrame, QStringLiteral("optPreHeatOrd"), 1,
                        {QStringLiteral("Fast to Slow"), QStringLiteral("Slow to Fast"), QStringLiteral("Random")});
    for (QRadioButton* button : m_preHeat)
        preHeatLayout->addWidget(button);
    prelim->addWidget(m_preHeatFrame, 1, 0, 4, 1);
    m_laneLabel = new QLabel(QStringLiteral("Number of Lanes :"), m_prelimPanel);
    m_laneLabel->setObjectName(QStringLiteral("lblNumLanes_0"));
    m_preLanes = box(m_prelimPanel, "txtNumPreLanes", 3, 3);
    prelim->addWidget(m_laneLabel, 1, 1);
    prelim->addWidget(m_preLanes, 1, 2);
    // Index 0 is the semi-finals and 1 the quarter-finals. push() and pull() rely on this order
    // for both m_heats and m_heatsLabels.
    const QStringList heatCaptions{QStringLiteral("Heats in Semis:"), QStringLiteral("Heats in Qtrs:")};
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(heatCaptions.at(i), m_prelimPanel);
        label->setObjectName(QStringLiteral("lblHeatsInQtrSemis_%1").arg(i));
        auto* heats = box(m_prelimPanel, i == 0 ? "txtHeatsInQtrSemis_0" : "txtHeatsInQtrSemis_1", 3, 3);
        prelim->addWidget(label, 2 + i, 1);
        prelim->addWidget(heats, 2 + i, 2);
        m_heatsLabels << label;
        m_heats << heats;
    }
    const QStringList comboCaptions{QStringLiteral("Advancement"), QStringLiteral("Heat/Flight Assign"),
                                    QStringLiteral("Lane/Pos Assignment")};
    // The combos are made in the order of their captions and named afterwards by position, so a
    // new caption has to keep step with the assignments below the loop.
    QList<QComboBox*> combos;
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(comboCaptions.at(i), m_prelimPanel);
        label->setObjectName(QStringLiteral("lblCombo_%1").arg(i));
        auto* combo = new QComboBox(m_prelimPanel);
        combo->setMinimumContentsLength(22);
        prelim->addWidget(label, 1 + i, 3);
        prelim->addWidget(combo, 1 + i, 4);
        combos << combo;
    }
    m_advance = combos[0];
    m_advance->setObjectName(QStringLiteral("cboAdvance"));
    m_heatAssign = combos[1];
    m_heatAssign->setObjectName(QStringLiteral("cboHeatAssign"));
    m_laneAssign = combos[2];
    m_laneAssign->setObjectName(QStringLiteral("cboLaneAssign"));
    panels->addWidget(m_prelimPanel, 3);

    m_finalPanel = new QWidget(this);
    m_finalPanel->setObjectName(QStringLiteral("pnlBott_2"));
    // The word final is special in C++ only in certain places, so it is allowed as a variable name
    // here.
    auto* final = new QGridLayout(m_finalPanel);
    auto* finalTitle = new QLabel(QStringLiteral("Finals Round if 2+ Rounds"), m_finalPanel);
    finalTitle->setFont(bold);
    final->addWidget(finalTitle, 0, 0, 1, 3);
    auto* finHeatsBox = new QGroupBox(QStringLiteral("Number of Final Heats"), m_finalPanel);
    finHeatsBox->setObjectName(QStringLiteral("fraFinHeats"));
    auto* finHeatsLayout = new QGridLayout(finHeatsBox);
    m_finHeats = options(finHeatsBox, QStringLiteral("optFinHeats"), 1,
                         {QStringLiteral("1 Final"), QStringLiteral("2 Finals"), QStringLiteral("3+ Finals :"),
                          QStringLiteral("1 Final, Score Prelims as 2nd Final")});
    // Placed by hand and not in a loop, because the third choice needs the box for its number of
    // heats beside it and the long fourth caption spans both columns.
    finHeatsLayout->addWidget(m_finHeats[0], 0, 0);
    finHeatsLayout->addWidget(m_finHeats[1], 0, 1);
    finHeatsLayout->addWidget(m_finHeats[2], 1, 0);
    m_heatsInFinal = box(finHeatsBox, "txtHeatsinFinal", 2, 2);
    finHeatsLayout->addWidget(m_heatsInFinal, 1, 1);
    finHeatsLayout->addWidget(m_finHeats[3], 2, 0, 1, 2);
    final->addWidget(finHeatsBox, 1, 0, 2, 1);
    auto* finLanesLabel = new QLabel(QStringLiteral("Number of Lanes :"), m_finalPanel);
    finLanesLabel->setObjectName(QStringLiteral("lblNumLanes_1"));
    m_finLanes = box(m_finalPanel, "txtNumFinLanes", 3, 3);
    final->addWidget(finLanesLabel, 1, 1);
    final->addWidget(m_finLanes, 1, 2);
    auto* orderLabel = new QLabel(QStringLiteral("Order :"), m_finalPanel);
    orderLabel->setObjectName(QStringLiteral("lblFinalsHeatOrder"));
    final->addWidget(orderLabel, 2, 1);
    // The two order buttons get a container of their own so that they fill a single cell of the
    // panel's grid.
    auto* orderBox = new QWidget(m_finalPanel);
    auto* orderLayout = new QVBoxLayout(orderBox);
    orderLayout->setContentsMargins(0, 0, 0, 0);
    m_finOrder = options(orderBox, QStringLiteral("optFinHeatOrd"), 1, {QStringLiteral("Fast to Slow"), QStringLiteral("Slow to Fast")});
    for (QRadioButton* button : m_finOrder)
        orderLayout->addWidget(button);
    final->addWidget(orderBox, 2, 2);
    panels->addWidget(m_finalPanel, 2);
    layout->addLayout(panels);

    // Age groups, scoring and fee.
    auto* bottom = new QHBoxLayout;
    m_multiAge = new QCheckBox(QStringLiteral("Multi-Age Group"), this);
    m_multiAge->setObjectName(QStringLiteral("chkMultiAge"));
    auto* multiAgeButton = new QPushButton(QStringLiteral("Multi-A&ge"), this);
    multiAgeButton->setObjectName(QStringLiteral("cmdMultiAge"));
    multiAgeButton->setAutoDefault(false);
    m_score = new QCheckBox(QStringLiteral("Score Event"), this);
    m_score->setObjectName(QStringLiteral("chkScore"));
    auto* feeLabel = new QLabel(QStringLiteral("Entry Fee :"), this);
    m_fee = box(this, "txtEntryFee", 8, 7);
    ui::HoldToCharacters(*m_fee, [](QChar typed) { return EventFieldRules::entryFeeKey(typed) ? typed : QChar(); });
    bottom->addWidget(m_multiAge);
    bottom->addWidget(multiAgeButton);
    bottom->addSpacing(20);
    bottom->addWidget(m_score);
    bottom->addSpacing(20);
    bottom->addWidget(feeLabel);
    bottom->addWidget(m_fee);
    bottom->addStretch();
    layout->addLayout(bottom);

    const CentredOkCancel bar = addCentredOkCancel(this, layout, QStringLiteral("vsBottom"));
    m_ok = bar.ok;
    m_cancel = bar.cancel;
    // A click on OK or Cancel leaves the field where it is: OK checks everything anyway, and
    // the field left for Cancel must not complain while the editor closes.
    for (QPushButton* button : {m_ok, m_cancel}) {
        button->setFocusPolicy(Qt::TabFocus);
        // 1100 twips are a little over three quarters of an inch, at 1440 twips to the inch.
        button->setMinimumWidth(ui::twipsToPixels(1100));
    }

    connect(m_ok, &QPushButton::clicked, this, &frmEvtAddEdit::cmdOk_Click);
    // pressed comes before clicked, so the cancel marks are already set when a field is left
    // during the click, and fieldLeft() then lets it go unchecked. Both marks are set because
    // fieldLeft() looks at the shared flags as well as the editor's rules.
    connect(m_cancel, &QPushButton::pressed, this, [this] {
        m_flags.EditCancelled = true;
        m_editor->rules.editCancelled = true;
    });
    connect(m_cancel, &QPushButton::clicked, this, &frmEvtAddEdit::cmdCancel_Click);
    connect(multiAgeButton, &QPushButton::clicked, this, &frmEvtAddEdit::cmdMultiAge_Click);
    for (int i = 0; i < 35; ++i)
        connect(m_kind[i], &QRadioButton::clicked, this, [this, i] { chooseKind(i + 1); });
    for (int i = 0; i < 4; ++i)
        connect(m_rounds[i], &QRadioButton::clicked, this, [this, i] { chooseRounds(i + 1); });
    // A distance goes straight into the rules without pull() or push(), so the other controls keep
    // what they show. Only "Custom", index 17, puts the custom box in the Tab order and moves the
    // keyboard there; for the others the box can still be clicked into.
    for (int i = 0; i < 18; ++i) {
        connect(m_dist[i], &QRadioButton::clicked, this, [this, i] {
            if (m_pushing)
                return;
            m_editor->rules.distanceOption = i;
            m_editor->form.customDistanceTabStop = i == 17;
            m_custDist->setFocusPolicy(i == 17 ? Qt::StrongFocus : Qt::ClickFocus);
            if (i == 17)
                m_custDist->setFocus();
        });
    }
    // Connects a check box to the rule that answers for it. pull() comes first so that the rule
    // works on what is typed now and push() does not overwrite it with older values. The inner
    // lambda copies box and rule, since tick itself is gone once build() returns.
    auto tick = [this](QCheckBox* box, void (EventFieldRules::*rule)(bool)) {
        connect(box, &QCheckBox::clicked, this, [this, box, rule] {
            if (m_pushing)
                return;
            pull();
            (m_editor->rules.*rule)(box->isChecked());
            push();
        });
    };
    tick(m_cc, &EventFieldRules::setCrossCountry);
    tick(m_rr, &EventFieldRules::setRoadRace);
    tick(m_fieldRelay, &EventFieldRules::setFieldOrRunRelay);
    tick(m_jumpOff, &EventFieldRules::setJumpOff);

    // The captions that follow the event kind take the room of their longest form from the
    // start: a change of kind then moves no box from under the pointer.
    const QStringList orders{QStringLiteral("Fast to Slow"), QStringLiteral("Slow to Fast"), QStringLiteral("Best to Worst"),
                             QStringLiteral("Worst to Best")};
    // The measuring swaps captions on the live widget, which is harmless here because the form has
    // not been shown yet.
    reserveWidest(m_laneLabel, {QStringLiteral("Number of Lanes :"), QStringLiteral("Number of Positions :")},
                  [this](const QString& text) { m_laneLabel->setText(text); });
    for (QRadioButton* order : {m_preHeat[0], m_preHeat[1], m_finOrder[0], m_finOrder[1]})
        reserveWidest(order, orders, [order](const QString& text) { order->setText(text); });
    reserveWidest(m_preHeatFrame, {QStringLiteral("Heat Order"), QStringLiteral("Flight Order")},
                  [this](const QString& text) { m_preHeatFrame->setTitle(text); });
    // The seeding lists keep the width they open with, whatever list a kind fills in later.
    for (QComboBox* combo : {m_advance, m_heatAssign, m_laneAssign})
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

    // The form sees Enter, Esc, Alt+C and Ctrl+Enter whichever control has the focus.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    // The boxes as the official types into them, those with a check checked as they are left.
    m_typing = new ui::TypedForm(this, m_session.prompt());
    // These boxes hand their check to fieldLeft(), whose false answer means that the content was
    // not accepted.
    for (QLineEdit* field : {m_eventNo, m_lowAge, m_highAge, m_preLanes, m_finLanes, m_fee})
        m_typing->addField(field, [this, field] { return fieldLeft(field); });
    for (QLineEdit* field : {m_custDist, m_runners, m_heats[0], m_heats[1], m_heatsInFinal})
        m_typing->addField(field);
    // The note has no check of its own and takes its text as typed, unlike the boxes above, which
    // use the default way of entry.
    m_typing->addField(m_note, {}, ui::TypedForm::Entry::AsIs);

    adjustSize();
}

// EventPtr and Caption must be set by the caller before this. Returns the dialog result, or
// Rejected without ever opening the window when the activation fails.
int frmEvtAddEdit::showEditor()
{
    m_editor->EventPtr = EventPtr;
    setWindowTitle(Caption.isEmpty() ? QStringLiteral("Event Add/Edit") : Caption);
    // Form_Activate() only ever sets this mark, so it is cleared here for an editor that is shown
    // again.
    m_closing = false;
    common::PositionForm(this, 0.5, 0.5);
    // Runs before exec(), so the window appears already filled; fieldLeft() ignores what happens
    // to the focus while the form is still hidden.
    Form_Activate();
    if (m_closing)
        return QDialog::Rejected;
    return exec();
}

// Form_Activate() sets the focus while the form is hidden, so it is set again here once the window
// is being shown. The selected number is replaced by the first key typed.
void frmEvtAddEdit::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_eventNo->selectAll();
    m_eventNo->setFocus(Qt::OtherFocusReason);
}

void frmEvtAddEdit::Form_Activate()
{
    // Taken before the call, so the fixed lists below depend on the state before this activation,
    // whatever the editor does to its mark.
    const bool first = m_editor->FirstActivate;
    if (!m_editor->Form_Activate()) {
        // A failure reported by the editor (or a damaged event table): it cannot go on.
        m_closing = true;
        return;
    }
    // Division list and kind names are filled once; later activations only push the values.
    if (first) {
        m_division->clear();
        m_division->addItems(m_editor->divisionItems);
        m_division->setEnabled(m_editor->divisionEnabled);
        // Each kind by the name event titles use, else by its base name.
        const auto& titles = m_session.EventNameTable();
        const auto& bases = m_session.EventStandardNameTable();
        for (int i = 1; i <= 35; ++i) {
            const QString title = titles[std::size_t(i)].trimmed();
            const QString caption = title.isEmpty() ? bases[std::size_t(i)].trimmed() : title;
            m_kind[i - 1]->setText(caption);
            // A code without a name is no kind to choose.
            m_kind[i - 1]->setVisible(!caption.isEmpty());
        }
    }
    // An edited event gets the title worked out by the editor, in place of the one set by
    // showEditor(). While adding, the caller's caption stays.
    if (!m_flags.AddingEvent)
        setWindowTitle(m_editor->Caption);
    push();
    m_eventNo->selectAll();
    m_eventNo->setFocus(Qt::OtherFocusReason);
}

// Writes the editor's form and rules into the controls and overwrites whatever they show. Typed
// text that should survive has to be taken over with pull() first, as chooseKind() does.
void frmEvtAddEdit::push()
{
    // Handlers and fieldLeft() return at once while this is set; otherwise they could pull a
    // half-filled form back into the editor.
    m_pushing = true;
    const EventForm& f = m_editor->form;
    const EventFieldRules& r = m_editor->rules;
    m_eventNo->setText(f.eventNo);
    check(m_gender, f.gender - 1);
    m_altSex->setChecked(f.altSex);
    m_lowAge->setText(f.lowAge);
    m_highAge->setText(f.highAge);
    m_note->setText(f.note);
    // Only the first two characters are compared, as numbers, so a stored 2 finds the item that
    // starts with 02. The first match wins; without a match the list stays where it was.
    if (m_editor->divisionEnabled) {
        // The list writes numbers with two digits: the division is found by its number.
        const int wanted = int(common::LeadingNumber(f.division.left(2)));
        for (int i = 0; i < m_division->count(); ++i) {
            if (int(common::LeadingNumber(m_division->itemText(i).left(2))) == wanted) {
                m_division->setCurrentIndex(i);
                break;
            }
        }
    }
    check(m_dist, r.distanceOption);
    m_custDist->setText(f.customDistance);
    // Strong focus puts the box in the Tab order, click focus leaves it reachable by mouse only.
    m_custDist->setFocusPolicy(r.distanceOption == 17 || f.customDistanceTabStop ? Qt::StrongFocus : Qt::ClickFocus);
    check(m_kind, r.kindOption - 1);
    m_cc->setChecked(r.crossCountry);
    m_rr->setChecked(r.roadRace);
    m_fieldRelay->setChecked(r.fieldOrRunRelay);
    m_jumpOff->setChecked(r.jumpOff);
    m_runners->setText(f.relayRunners);
    check(m_entryME, f.entryMeasure);
    check(m_resultME, f.resultMeasure);
    check(m_rounds, r.roundsOption - 1);
    m_preHeatFrame->setTitle(r.heatOrderCaption);
    m_preHeat[0]->setText(r.heatOrderOption1);
    m_preHeat[1]->setText(r.heatOrderOption2);
    m_finOrder[0]->setText(r.heatOrderOption1);
    m_finOrder[1]->setText(r.heatOrderOption2);
    check(m_preHeat, f.preHeatOrder - 1);
    m_laneLabel->setText(r.laneCountLabel);
    m_preLanes->setText(f.preLanes);
    m_heats[0]->setText(f.heatsSemi);
    m_heats[1]->setText(f.heatsQtr);
    labelColour(m_heatsLabels[0], r.semisLabelActive);
    labelColour(m_heatsLabels[1], r.qtrsLabelActive);
    // The items are replaced on each push because the rules can change the lists with the event
    // kind. The index must be set after the items: clear() drops the selection.
    auto fill = [](QComboBox* combo, const SeedingCombo& list) {
        combo->clear();
        combo->addItems(list.items);
        combo->setCurrentIndex(list.current);
    };
    fill(m_advance, r.advance);
    fill(m_heatAssign, r.heatAssign);
    fill(m_laneAssign, r.laneAssign);
    check(m_finHeats, f.finalHeats - 1);
    m_heatsInFinal->setText(f.heatsInFinal);
    m_finLanes->setText(f.finLanes);
    check(m_finOrder, f.finHeatOrder - 1);
    m_multiAge->setChecked(f.multiAge);
    m_score->setChecked(f.score);
    m_fee->setText(f.entryFee);
    shade(m_prelimPanel, r.prelimPanel);
    shade(m_finalPanel, r.finalsPanel);
    m_pushing = false;
}

// Reads the controls into the editor's form and rules, the reverse of push(). It checks nothing
// and takes texts as they stand. Captions, label colours, panel shades and list items are not read
// back, as the controls only display them.
void frmEvtAddEdit::pull()
{
    EventForm& f = m_editor->form;
    EventFieldRules& r = m_editor->rules;
    f.eventNo = m_eventNo->text();
    f.gender = checkedIndex(m_gender) + 1;
    f.altSex = m_altSex->isChecked();
    f.lowAge = m_lowAge->text();
    f.highAge = m_highAge->text();
    f.note = m_note->text();
    f.division = m_division->currentText();
    r.distanceOption = checkedIndex(m_dist);
    f.customDistance = m_custDist->text();
    r.kindOption = checkedIndex(m_kind) + 1;
    r.crossCountry = m_cc->isChecked();
    r.roadRace = m_rr->isChecked();
    r.fieldOrRunRelay = m_fieldRelay->isChecked();
    r.jumpOff = m_jumpOff->isChecked();
    f.relayRunners = m_runners->text();
    f.entryMeasure = checkedIndex(m_entryME);
    f.resultMeasure = checkedIndex(m_resultME);
    // Unlike the other sets, an empty one does not overwrite the value: the rules keep the rounds
    // they had, where adding 1 to -1 would have stored 0.
    if (checkedIndex(m_rounds) >= 0)
        r.roundsOption = checkedIndex(m_rounds) + 1;
    f.preHeatOrder = checkedIndex(m_preHeat) + 1;
    f.preLanes = m_preLanes->text();
    f.heatsSemi = m_heats[0]->text();
    f.heatsQtr = m_heats[1]->text();
    // Only the chosen index travels back, and it counts within the list last filled by push().
    r.advance.current = m_advance->currentIndex();
    r.heatAssign.current = m_heatAssign->currentIndex();
    r.laneAssign.current = m_laneAssign->currentIndex();
    f.finalHeats = checkedIndex(m_finHeats) + 1;
    f.heatsInFinal = m_heatsInFinal->text();
    f.finLanes = m_finLanes->text();
    f.finHeatOrder = checkedIndex(m_finOrder) + 1;
    f.multiAge = m_multiAge->isChecked();
    f.score = m_score->isChecked();
    f.entryFee = m_fee->text();
}

// A kind can change captions, seeding lists and other fields through the rules, so the whole form
// is pulled before and pushed after. option runs from 1 to 35.
void frmEvtAddEdit::chooseKind(int option)
{
    if (m_pushing)
        return;
    pull();
    m_editor->rules.chooseKind(option);
    push();
}

// option runs from 1 to 4. The rules are asked first and may refuse; push() runs in both cases, so
// the buttons end up showing what the rules hold and not simply what was clicked.
void frmEvtAddEdit::chooseRounds(int option)
{
    if (m_pushing)
        return;
    pull();
    if (m_editor->rules.roundsFocus(option))
        m_editor->rules.chooseRounds(option);
    push();
}

// Moves the keyboard to the control behind a field named by the editor. None and MultiAge have no
// control here and leave the focus alone.
void frmEvtAddEdit::focusField(EventField field)
{
    QWidget* target = nullptr;
    switch (field) {
    case EventField::EventNo: target = m_eventNo; break;
    case EventField::LowAge: target = m_lowAge; break;
    case EventField::HighAge: target = m_highAge; break;
    case EventField::CustomDistance: target = m_custDist; break;
    case EventField::EntryMetric: target = m_entryME[0]; break;
    case EventField::Ok: target = m_ok; break;
    case EventField::PreLanes: target = m_preLanes; break;
    case EventField::FinLanes: target = m_finLanes; break;
    case EventField::RelayRunners: target = m_runners; break;
    case EventField::HeatsSemi: target = m_heats[0]; break;
    case EventField::HeatsQtr: target = m_heats[1]; break;
    case EventField::None:
    case EventField::MultiAge: break;
    }
    // Text boxes go back through the typed form, which looks after their entry; buttons just take
    // the focus. The cast gives null for a null target, so the fields without a control pass both
    // branches.
    if (auto* box = qobject_cast<QLineEdit*>(target))
        m_typing->returnTo(box);
    else if (target)
        target->setFocus(Qt::OtherFocusReason);
}

void frmEvtAddEdit::cmdOk_Click()
{
    pull();
    // Pressing Cancel and releasing the mouse outside the button leaves this mark set without
    // closing the form; OK takes it back before the checks run.
    m_editor->rules.editCancelled = false;
    EventField focus = EventField::None;
    // Messages shown during the save can take the focus from a field. With this set, fieldLeft()
    // lets it go without a second check on top of those OK makes.
    m_checking = true;
    const EventEditor::OkResult result = m_editor->cmdOk_Click(focus);
    m_checking = false;
    // What the locks of rounds placed again inside the save could not tell, once it is over.
    database::SayLockNotice(m_session, m_session.prompt());
    switch (result) {
    // An edited event closes the form. An added one keeps it open, refilled from the editor with
    // the number selected, ready for the next event.
    case EventEditor::OkResult::SavedEdited:
        accept();
        return;
    case EventEditor::OkResult::SavedAdded:
        push();
        m_eventNo->selectAll();
        m_eventNo->setFocus(Qt::OtherFocusReason);
        return;
    case EventEditor::OkResult::AgeGroups:
        // push() has to come before the age group dialog: cmdMultiAge_Click() starts with a
        // pull(), which would otherwise put the old contents of the controls over what the editor
        // has just changed. The form stays open afterwards and the save is not called again from
        // here.
        push();
        cmdMultiAge_Click();
        return;
    case EventEditor::OkResult::Refused:
    case EventEditor::OkResult::Failed:
        // The editor may have altered values before it refused, so they are shown before the
        // keyboard goes to the field it named.
        push();
        focusField(focus);
        return;
    }
}

// Also reached from Esc and Alt+C, where no button was pressed, so the cancel marks are set here
// as well and before reject() hides the form and the focused field is left.
void frmEvtAddEdit::cmdCancel_Click()
{
    m_flags.EditCancelled = true;
    m_editor->rules.editCancelled = true;
    reject();
}

// Runs the age group dialog between beginMultiAgeEdit() and endMultiAgeEdit(). When the first says
// no, the dialog is not opened, the second is not called, and push() shows what the rules have
// left.
void frmEvtAddEdit::cmdMultiAge_Click()
{
    pull();
    EventFieldRules& rules = m_editor->rules;
    MultiAgeDialogInput input;
    if (!rules.beginMultiAgeEdit(m_session.MeetDatabase(), EventPtr, m_editor->form.multiAge, m_editor->form.lowAge,
                                 m_editor->form.highAge, input)) {
        push();
        return;
    }
    bool accepted = false;
    // When openMultiAge is set it stands in for the dialog. It has to return whether the groups
    // were accepted; the groups themselves are taken from input.MultiArray afterwards in both
    // cases.
    if (openMultiAge) {
        accepted = openMultiAge(input);
    } else {
        frmEvtMultiAge dialog(m_session.prompt(), this);
        dialog.MultiArray = input.MultiArray;
        dialog.LowAge = input.LowAge;
        dialog.HighAge = input.HighAge;
        dialog.PrelimFinal = input.PrelimFinal;
        dialog.IndRel = QStringLiteral("I");
        // The inputs are plain members that must be filled before this call. Accept and MultiArray
        // are read after it, while the dialog object still exists.
        dialog.showMultiAge();
        accepted = dialog.Accept;
        input.MultiArray = dialog.MultiArray;
    }
    // Called for a cancelled dialog too, with accepted false, so that each edit that was begun is
    // also ended.
    rules.endMultiAgeEdit(accepted, input.MultiArray);
    // The editor is not shown afresh by the dialog's closing: what was entered stays.
    rules.SkipNextActivate = false;
    push();
}

// Plain Enter either walks to the next control or answers as OK, depending on the setting given to
// the constructor. Ctrl+Enter is handled in eventFilter() and means OK under both settings.
void frmEvtAddEdit::EventEnterKey()
{
    if (m_enterAsTab)
        focusNextChild();
    else
        cmdOk_Click();
}

// Checks one field as the keyboard leaves it; true lets it go. Nothing is checked while the form
// is being cancelled, saved, filled or is not visible, since the focus then moves for reasons
// other than the official's typing.
bool frmEvtAddEdit::fieldLeft(QWidget* field)
{
    if (m_flags.EditCancelled || m_editor->rules.editCancelled || m_checking || m_pushing || !isVisible())
        return true;
    pull();
    EventEditor& e = *m_editor;
    if (field == m_eventNo) {
        // The event's original number and letter go along with the typed text, so the check knows
        // which event is being edited and whether it is a new one.
        EventFieldRules::EditedEvent edited{m_flags.AddingEvent, e.OrigEventNo, e.OrigEventLtr};
        try {
            return e.rules.checkEventNumber(m_session.MeetDatabase(), m_eventNo->text(), edited);
        } catch (const db::Error& error) {
            m_session.prompt().error(QStringLiteral("Problem reading the events: ") + error.description());
            // A failed read is reported but counts as passed: the keyboard would otherwise be held
            // in the field by an error that no typing can cure.
            return true;
        }
    }
    bool passed = true;
    if (field == m_lowAge)
        passed = e.CheckLowAge();
    else if (field == m_highAge)
        passed = e.CheckHighAge();
    else if (field == m_preLanes)
        passed = e.PrelimLanesLeft();
    else if (field == m_finLanes)
        passed = e.FinalLanesLeft();
    else if (field == m_fee)
        passed = e.rules.checkEntryFee(e.form.entryFee);
    else
        return true;
    // The checks work on the editor's form and may rewrite a value, so ages and fee are shown
    // again, also after a failed check. Only these three boxes are refreshed; a full push() would
    // reset controls that have nothing to do with the field.
    m_lowAge->setText(e.form.lowAge);
    m_highAge->setText(e.form.highAge);
    m_fee->setText(e.form.entryFee);
    return passed;
}

void frmEvtAddEdit::keyPressEvent(QKeyEvent* event)
{
    // Keys from the number pad carry a modifier of their own, which is removed so that the
    // comparison sees only Shift, Ctrl, Alt and the like.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    // Catches the keys that arrive at the dialog itself, since eventFilter() is installed on its
    // children only. Esc goes through cmdCancel_Click() and not to QDialog, which would reject
    // without setting the cancel marks.
    if (event->key() == Qt::Key_Escape || (event->key() == Qt::Key_C && mods == Qt::AltModifier)) {
        cmdCancel_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmEvtAddEdit::closeEvent(QCloseEvent* event)
{
    // The close box is Cancel.
    m_flags.EditCancelled = true;
    // Set before the base class rejects the dialog, so a field left by the closing is not checked.
    m_editor->rules.editCancelled = true;
    QDialog::closeEvent(event);
}

// Sees keys before the focused control does. Returning true ends the key there; returning false or
// passing it on lets the control have it. Without that, Enter would also reach QDialog, which may
// press the default button and run OK a second time.
bool frmEvtAddEdit::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::KeyPress && widget) {
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (key->key() == Qt::Key_Escape || (key->key() == Qt::Key_C && mods == Qt::AltModifier)) {
            // The widget with the keyboard may be a part of a combo box, so its parent is looked
            // at for an open list.
            if (auto* combo = qobject_cast<QComboBox*>(widget->parentWidget()); combo && combo->view()->isVisible())
                return false; // Esc closes only the open list
            cmdCancel_Click();
            return true;
        }
        // Tested before plain Enter and without exceptions, so it means OK even from a button.
        if (enter && mods == Qt::ControlModifier) {
            cmdOk_Click();
            return true;
        }
        // Push buttons are left out so that Enter on the focused button presses it, Multi-Age
        // included. Radio buttons and check boxes are not left out: there Enter moves on or saves
        // like in a text box.
        if (enter && mods == Qt::NoModifier && widget != m_ok && widget != m_cancel
            && !qobject_cast<QPushButton*>(widget)) {
            // With the list open, Enter belongs to the combo box, which uses it to take the
            // highlighted entry.
            if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->view()->isVisible())
                return false;
            EventEnterKey();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velmora::setup
