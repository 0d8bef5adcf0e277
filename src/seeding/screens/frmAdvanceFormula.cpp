/*
 * Runs two modal dialogs, one for heat counts and the randomization letter, one for choosing an
 * advancement formula. Each builds its widgets once in the constructor; showDialog then calls
 * prepare, which fills and sizes them from the public values, so a caller sets values first and
 * reads them back afterwards. OK checks the typing and writes results only when it passes, setting
 * Accepted last before closing. A refused entry leaves the dialog open with the keyboard back in
 * the box concerned.
 */
#include "seeding/screens/frmAdvanceFormula.h"

#include "common/MeetServices.h"
#include "common/MeetSettingsRecord.h"
#include "common/TextHelpers.h"
#include "common/screens/ScreenHelpers.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/ButtonStore.h"
#include "platform/ui/screens/Typing.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <cmath>

namespace velmora::seeding {

namespace {

// Heights in this code are divided by this to get pixels: 4350 becomes 290.
constexpr int Twips = 15;

QLabel* topPanel(QWidget* parent)
{
    auto* top = new QLabel(QStringLiteral("Event"), parent);
    top->setObjectName(QStringLiteral("pnlTop"));
    top->setFrameShape(QFrame::Panel);
    top->setFrameShadow(QFrame::Raised);
    top->setAlignment(Qt::AlignCenter);
    top->setWordWrap(true);
    QFont font = top->font();
    font.setBold(true);
    top->setFont(font);
    top->setMinimumHeight(28);
    return top;
}

QLineEdit* numberBox(QWidget* parent, const QString& name, int digits)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(digits);
    // The pattern also matches an empty box, so an OK handler can meet one without any digit.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("99999")) + 12);
    return box;
}

// The foot of both windows: below a stretch, the bottom bar with OK and Cancel running the
// window's own commands; closing the window any other way leaves `accepted` false. OK is the
// default button unless Enter moves between fields (set as the window is prepared).
template <typename Dialog>
void addOkCancelFoot(Dialog* dialog, QVBoxLayout* dialogLayout, bool& accepted)
{
    dialogLayout->addStretch();
    auto* bar = new QWidget(dialog);
    bar->setObjectName(QStringLiteral("vsBottBott"));
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 2, 0, 2);
    auto* ok = new QPushButton(QStringLiteral("&OK"), bar);
    ok->setObjectName(QStringLiteral("cmdOk"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), bar);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    // Qt makes the push buttons of a dialog auto-default, which would let Enter press one of them
    // even when Enter is meant to move between fields. Only prepare decides whether OK is the
    // default.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    layout->addStretch();
    layout->addWidget(ok);
    layout->addWidget(cancel);
    layout->addStretch();
    dialogLayout->addWidget(bar);
    QObject::connect(ok, &QPushButton::clicked, dialog, &Dialog::cmdOk_Click);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &Dialog::cmdCancel_Click);
    // Escape, the close box and Cancel all end in this signal; done with Accepted does not emit
    // it. The flag is captured by reference and must therefore be a member of the dialog.
    QObject::connect(dialog, &QDialog::rejected, dialog, [&accepted] { accepted = false; });
}

int boxNumber(const QLineEdit* box)
{
    // The number boxes hold at most three characters, so the rounded value fits an int.
    return int(std::lround(common::LeadingNumber(box->text())));
}

} // namespace

frmAdvanceFormula::frmAdvanceFormula(const common::MeetSettingsRecord& settings, const bool& enterMovesField,
                                     ui::Prompt& prompt, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_enterMovesField(enterMovesField), m_prompt(prompt)
{
    setObjectName(QStringLiteral("frmAdvanceFormula"));
    setWindowTitle(QStringLiteral("Seeding"));
    setModal(true);
    setFixedWidth(480);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    m_top = topPanel(this);
    layout->addWidget(m_top);

    for (int i = 0; i < 4; ++i) {
        auto* line = new QLabel(this);
        line->setObjectName(QStringLiteral("lbladvance_%1").arg(i));
        m_lines << line;
    }
    layout->addWidget(m_lines[0]);
    layout->addWidget(m_lines[1]);
    auto* counts = new QGridLayout;
    m_typing = new ui::TypedForm(this, m_prompt);
    for (int i = 0; i < 2; ++i) {
        QLineEdit* box = numberBox(this, QStringLiteral("txtData_%1").arg(i), 3);
        m_typing->addField(box);
        // The order of m_boxes is fixed: 0 is the heat count, 1 the count advancing to each heat,
        // 2 the letter. prepare and cmdOk_Click use these numbers, and a refusal names its box by
        // them.
        m_boxes << box;
        counts->addWidget(m_lines[2 + i], i, 0);
        counts->addWidget(box, i, 1);
    }
    counts->setColumnStretch(0, 1);
    layout->addLayout(counts);

    m_randomization = new QGroupBox(QStringLiteral("Randomization Rules"), this);
    m_randomization->setObjectName(QStringLiteral("fraRandomization"));
    auto* rules = new QGridLayout(m_randomization);
    rules->setVerticalSpacing(1);
    auto* choice = new QLabel(QStringLiteral("Ltr Choice"), m_randomization);
    choice->setObjectName(QStringLiteral("lblChoice"));
    auto* letter = new QLineEdit(m_randomization);
    letter->setObjectName(QStringLiteral("txtData_2"));
    letter->setMaxLength(1);
    // One letter from A to D in either case, a blank, or nothing at all.
    letter->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Da-d ]?")), letter));
    letter->setFixedWidth(letter->fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 12);
    m_typing->addField(letter);
    // textEdited comes only from the user's typing, so setting the text here does not call the
    // handler again. A typed b turns into B at once.
    connect(letter, &QLineEdit::textEdited, letter, [letter](const QString& text) {
        if (text != text.toUpper())
            letter->setText(text.toUpper());
    });
    m_boxes << letter;
    rules->addWidget(choice, 0, 0);
    rules->addWidget(letter, 1, 0, Qt::AlignTop);
    const QStringList texts{QStringLiteral("A = No Randomization"), QStringLiteral("B = Randomize all lanes"),
                            QStringLiteral("C = Randomize half and half"), QStringLiteral("D = Randomize in pairs")};
    for (int i = 0; i < texts.size(); ++i) {
        auto* rule = new QLabel(texts.at(i), m_randomization);
        rule->setObjectName(QStringLiteral("lblRand_%1").arg(i));
        rules->addWidget(rule, i, 1);
    }
    rules->setColumnStretch(1, 1);
    layout->addWidget(m_randomization);

    m_closeGaps = new QCheckBox(QStringLiteral("Close Gaps (if B)"), this);
    m_closeGaps->setObjectName(QStringLiteral("ChkCloseGaps"));
    layout->addWidget(m_closeGaps);
    // The reference stays good when a caller assigns the whole of values, because that overwrites
    // the same member in place.
    addOkCancelFoot(this, layout, values.Accepted);
}

// Brings the reused window up to date with values; it has to run before each exec, since texts,
// visibility and height all remain from the last showing.
void frmAdvanceFormula::prepare()
{
    values.Accepted = false;
    m_boxes[0]->setText(QString::number(values.HeatCnt));
    m_boxes[1]->setText(QString::number(values.AdvToHeatCnt));
    // Reduced to what the box accepts: a blank followed by bc gives B.
    m_boxes[2]->setText(values.RandomRuleLtr.trimmed().left(1).toUpper());
    m_top->setText(values.EventName);
    m_lines[0]->setText(values.EntriesLabel);
    m_lines[1]->setText(values.LanesLabel);
    m_lines[2]->setText(values.HeatLabel);
    m_lines[3]->setText(values.AdvToHeatLabel);
    m_randomization->setVisible(values.InLanes);
    // Form B shows the most and gets 4700, or 313 pixels; form C keeps 4000, or 266. Other forms
    // get 4350 with the randomization group, 2600 without it.
    int height = 4000;
    const bool b = values.FormType == QLatin1String("B");
    const bool c = values.FormType == QLatin1String("C");
    if (b)
        height = 4700;
    else if (!c)
        height = values.InLanes ? 4350 : 2600;
    // Form C asks for no counts, form B for both, and the other forms for the heat count alone.
    m_lines[2]->setVisible(!c);
    m_boxes[0]->setVisible(!c);
    m_lines[3]->setVisible(b);
    m_boxes[1]->setVisible(b);
    m_closeGaps->setVisible(values.ShowCloseGaps);
    // Set even while the box is hidden, because OK reads it regardless; a hidden box thus hands
    // back the meet's setting unchanged.
    m_closeGaps->setChecked(m_settings.round1_closegaps);
    setFixedHeight(height / Twips);
    auto* ok = findChild<QPushButton*>(QStringLiteral("cmdOk"));
    ok->setDefault(!m_enterMovesField);
    common::LayoutOkCancel(this);
    common::PositionForm(this, 0.3, 0.25);
    // With form C the heat box is hidden and cannot take the keyboard, so OK gets it.
    if (c)
        ok->setFocus(Qt::OtherFocusReason);
    else
        m_typing->returnTo(m_boxes[0]);
}

int frmAdvanceFormula::showDialog()
{
    prepare();
    return exec();
}

void frmAdvanceFormula::cmdOk_Click()
{
    // Hidden boxes are read as well and still hold what prepare put there: with form C a HeatCnt
    // of 6 comes back as NewHeatCnt 6.
    const int count = boxNumber(m_boxes[0]);
    const int next = boxNumber(m_boxes[1]);
    const CountRefusal refusal = CheckSeedingCounts(values, count, next);
    if (!refusal.message.isEmpty()) {
        m_prompt.message(refusal.message);
        // The refusal carries the index of the box at fault.
        m_typing->returnTo(m_boxes[refusal.box]);
        return;
    }
    // Results go into separate New fields, so the values offered remain beside them for
    // comparison, and a refusal or Cancel leaves the New fields as they were.
    values.NewHeatCnt = count;
    values.NewRandomRuleLtr = m_boxes[2]->text();
    values.NewAdvToHeatCnt = next;
    values.NewCloseGaps = m_closeGaps->isChecked();
    values.Accepted = true;
    done(QDialog::Accepted);
}

void frmAdvanceFormula::cmdCancel_Click()
{
    // Raises the rejected signal, whose handler from the foot clears Accepted.
    reject();
}

frmAdvFormula2::frmAdvFormula2(const common::MeetServices& services, const bool& enterMovesField, ui::Prompt& prompt,
                               QWidget* parent)
    : QDialog(parent), m_services(services), m_enterMovesField(enterMovesField), m_prompt(prompt)
{
    setObjectName(QStringLiteral("frmAdvFormula2"));
    setWindowTitle(QStringLiteral("Advancement Formula"));
    setModal(true);
    setFixedWidth(420);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(2);
    m_top = topPanel(this);
    layout->addWidget(m_top);
    m_currentHeats = new QLabel(this);
    m_currentHeats->setObjectName(QStringLiteral("lblCurrentNumHeats"));
    layout->addWidget(m_currentHeats);
    m_advance = new QLabel(this);
    m_advance->setObjectName(QStringLiteral("lbladvance"));
    layout->addWidget(m_advance);
    layout->addSpacing(4);
    // All twelve lines are made once, each 16 pixels high, and prepare shows as many as there are
    // formulas. The object names count from 1, the list from 0.
    for (int c = 1; c <= 12; ++c) {
        auto* line = new QLabel(this);
        line->setObjectName(QStringLiteral("lblFormulas_%1").arg(c));
        line->setFixedHeight(240 / Twips);
        line->setIndent(24);
        m_formulaLines << line;
        layout->addWidget(line);
    }
    layout->addSpacing(4);
    auto* selectionRow = new QHBoxLayout;
    auto* selectionLabel = new QLabel(QStringLiteral("Select Advancement Formula"), this);
    selectionLabel->setObjectName(QStringLiteral("lblSelection"));
    m_selection = numberBox(this, QStringLiteral("txtSelection"), 2);
    m_typing = new ui::TypedForm(this, m_prompt);
    m_typing->addField(m_selection);
    selectionRow->addStretch();
    selectionRow->addWidget(selectionLabel);
    selectionRow->addWidget(m_selection);
    selectionRow->addStretch();
    layout->addLayout(selectionRow);
    addOkCancelFoot(this, layout, values.Accepted);
}

// Rebuilds the formula list for this round, and with it the lines shown, the number suggested and
// the height. cmdOk_Click picks from this same list, so the numbers on screen and the choice
// agree.
void frmAdvFormula2::prepare()
{
    values.Accepted = false;
    m_top->setText(values.EventName);
    // The places to fill in the next round: 2 heats of 8 lanes make 16.
    const int places = values.HeatsInNextRnd * values.LanesInNextRnd;
    m_formulas = BuildAdvancementFormulas(places, values.NumHeats);
    for (int c = 1; c <= 12; ++c) {
        const bool shown = c <= m_formulas.size();
        m_formulaLines[c - 1]->setVisible(shown);
        m_formulaLines[c - 1]->setText(shown ? m_formulas.at(c - 1).line : QString());
    }
    m_selection->setText(QString::number(PreselectedFormula(m_formulas, values.CurNumAdvByPlace)));
    const QString p = values.RndLtr;
    // The next round follows from the letter and the number of rounds: P of four leads to the
    // quarterfinals, P of three and Q to the semifinals, and the rest, such as P of two or S, to
    // the finals.
    QString next = QStringLiteral("l_finals");
    if (p == QLatin1String("P") && values.NumRnds == 4)
        next = QStringLiteral("l_quarterfinals");
    else if ((p == QLatin1String("P") && values.NumRnds == 3) || p == QLatin1String("Q"))
        next = QStringLiteral("l_semifinals");
    // A letter other than S or Q counts as the preliminaries. These names are keys; keywordLabel
    // supplies the words the user reads.
    QString current = QStringLiteral("l_preliminaries");
    if (p == QLatin1String("S"))
        current = QStringLiteral("l_semifinals");
    else if (p == QLatin1String("Q"))
        current = QStringLiteral("l_quarterfinals");
    m_currentHeats->setText(QStringLiteral("Current ") + m_services.keywordLabel(current) + QStringLiteral(" have ")
                            + QString::number(values.NumHeats) + QStringLiteral(" heats"));
    m_advance->setText(QString::number(places) + QStringLiteral(" runners advance to ") + m_services.keywordLabel(next)
                       + QStringLiteral(" by place and time"));
    // The height depends on how many formulas there are, so it is set after the list has been
    // built.
    setFixedHeight(AdvancementFormulaHeight(int(m_formulas.size())) / Twips);
    findChild<QPushButton*>(QStringLiteral("cmdOk"))->setDefault(!m_enterMovesField);
    common::LayoutOkCancel(this);
    common::PositionForm(this, 0.3, 0.25);
    m_typing->returnTo(m_selection);
}

int frmAdvFormula2::showDialog()
{
    // A round without heats has nothing to advance from.
    if (values.NumHeats < 1) {
        // Tested ahead of prepare, so the formulas are never built for fewer than one heat.
        // Accepted is cleared here because prepare, which normally does it, does not run.
        values.Accepted = false;
        m_prompt.message(NoHeatsToAdvanceText());
        return QDialog::Rejected;
    }
    prepare();
    return exec();
}

// Works in a strict order: check the number, store through the caller's callback, and only then
// fill in the results and close.
void frmAdvFormula2::cmdOk_Click()
{
    const int choice = boxNumber(m_selection);
    // Has to come before the list is read, since at accepts only existing positions: choice 1 is
    // entry 0, and with three formulas 3 is the last.
    const QString refusal = CheckFormulaChoice(choice, int(m_formulas.size()));
    if (!refusal.isEmpty()) {
        m_prompt.message(refusal);
        m_typing->returnTo(m_selection);
        return;
    }
    // A copy, which the storing callback captures by value, so it does not depend on the list
    // staying as it is.
    const AdvancementFormula chosen = m_formulas.at(choice - 1);
    // Stored while the dialog is open, where its caller stores it: a write refused leaves the
    // choice as typed, the keyboard back in it.
    const ui::ButtonStore store =
        values.store ? ui::ButtonStore([this, chosen] { return values.store(chosen.topByPlace, chosen.byTime); })
                     : ui::ButtonStore();
    // Without a callback from the caller an empty store is passed. On false the method leaves
    // before values is touched, so Accepted stays false and the dialog stays open.
    if (!ui::StoreByButton(*m_typing, m_selection, store))
        return;
    values.TopManyByPlace = chosen.topByPlace;
    values.NumByTime = chosen.byTime;
    values.Accepted = true;
    done(QDialog::Accepted);
}

void frmAdvFormula2::cmdCancel_Click()
{
    // Ends like the close box: the rejected handler clears Accepted and no formula is stored.
    reject();
}

} // namespace velmora::seeding
