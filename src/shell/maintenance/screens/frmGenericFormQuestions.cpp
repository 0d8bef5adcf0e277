/*
 * Builds a modal dialog that collects the options of a finish-line sheet and checks the lane count
 * against what the chosen paper can hold. The widgets keep the working input, and cmdOk_Click
 * copies it into the members that the accessors return. Closing by Cancel, Escape or the close box
 * ends in cmdCancel_Click, so m_accept tells a caller whether the answers count. Enter in a field
 * passes through eventFilter to EnterKeyAction, which either moves the focus or acts as OK.
 */
#include "shell/maintenance/screens/frmGenericFormQuestions.h"

#include "common/TextHelpers.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Hourglass.h"
#include "platform/ui/screens/Typing.h"
#include "reports/ReportPrinting.h"
#include "shell/maintenance/MaintenanceReports.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace velmora::shell {

using namespace Qt::StringLiterals;

// Keeps references to all three arguments, so they must outlive the dialog; a later change of
// paper size or of the Enter preference takes effect without rebuilding it.
frmGenericFormQuestions::frmGenericFormQuestions(const reports::ReportPrintContext& printing, ui::Prompt& prompt,
                                                 const bool& enterAsTab, QWidget* parent)
    : QDialog(parent), m_printing(printing), m_prompt(prompt), m_enterAsTab(enterAsTab)
{
    setObjectName(u"frmGenericFormQuestions"_s);
    setWindowTitle(u"Generic Forms"_s);
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    auto* lanes = new QHBoxLayout;
    auto* label = new QLabel(u"Number of Lanes :"_s, this);
    label->setObjectName(u"lblLabel"_s);
    m_txtLanes = new QLineEdit(u"10"_s, this);
    m_txtLanes->setObjectName(u"txtLanes"_s);
    m_txtLanes->setFixedWidth(ui::twipsToPixels(700));
    m_txtLanes->setAlignment(Qt::AlignRight);
    label->setBuddy(m_txtLanes);
    lanes->addWidget(label);
    lanes->addWidget(m_txtLanes);
    lanes->addStretch(1);
    layout->addLayout(lanes);

    const QString kinds[2] = {u"Individual"_s, u"Relay"_s};
    for (int i = 0; i < 2; ++i) {
        m_optIndRel[i] = new QRadioButton(kinds[i], this);
        m_optIndRel[i]->setObjectName(u"optIndRel"_s + QString::number(i));
        layout->addWidget(m_optIndRel[i]);
    }
    m_optIndRel[0]->setChecked(true);
    // The index is not the screen order: box 1 (relay names) stands above box 0 (signature), and
    // the tab order below follows the screen.
    m_chkQuestion[1] = new QCheckBox(u"Include Space for Relay Names :"_s, this);
    m_chkQuestion[1]->setObjectName(u"chkQuestion1"_s);
    m_chkQuestion[0] = new QCheckBox(u"Inlcude Signature Line :"_s, this);
    m_chkQuestion[0]->setObjectName(u"chkQuestion0"_s);
    m_chkQuestion[0]->setChecked(true);
    layout->addWidget(m_chkQuestion[1]);
    layout->addWidget(m_chkQuestion[0]);
    // Room for the runners' names only means something on a relay sheet.
    m_chkQuestion[1]->setEnabled(false);
    // Watching button 1 alone is enough, because radio buttons with the same parent exclude each
    // other: choosing button 0 toggles button 1 off and disables the box.
    connect(m_optIndRel[1], &QRadioButton::toggled, m_chkQuestion[1], &QCheckBox::setEnabled);

    auto* bar = new QWidget(this);
    bar->setObjectName(u"vsBottBott"_s);
    bar->setFixedHeight(ui::twipsToPixels(480));
    auto* ok = new QPushButton(u"&OK"_s, bar);
    ok->setObjectName(u"cmdOk"_s);
    auto* cancel = new QPushButton(u"&Cancel"_s, bar);
    cancel->setObjectName(u"cmdCancel"_s);
    auto* buttons = new QHBoxLayout(bar);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    for (QPushButton* button : {ok, cancel}) {
        // With no auto-default button, Enter in a field cannot press one behind the back of
        // eventFilter.
        button->setAutoDefault(false);
        button->setFixedSize(ui::twipsToPixels(1100), ui::twipsToPixels(360));
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    layout->addWidget(bar);

    setTabOrder(m_txtLanes, m_optIndRel[0]);
    setTabOrder(m_optIndRel[0], m_optIndRel[1]);
    setTabOrder(m_optIndRel[1], m_chkQuestion[1]);
    setTabOrder(m_chkQuestion[1], m_chkQuestion[0]);
    setTabOrder(m_chkQuestion[0], ok);
    setTabOrder(ok, cancel);
    for (QWidget* field : {static_cast<QWidget*>(m_txtLanes), static_cast<QWidget*>(m_optIndRel[0]),
                           static_cast<QWidget*>(m_optIndRel[1]), static_cast<QWidget*>(m_chkQuestion[1]),
                           static_cast<QWidget*>(m_chkQuestion[0])})
        field->installEventFilter(this);
    m_typing = new ui::TypedForm(this, m_prompt);
    m_typing->addField(m_txtLanes);
    connect(ok, &QPushButton::clicked, this, &frmGenericFormQuestions::cmdOk_Click);
    connect(cancel, &QPushButton::clicked, this, &frmGenericFormQuestions::cmdCancel_Click);
}

// The same dialog is shown again and again, so the focus is put back on the lanes each time; the
// other input stays as it was left.
void frmGenericFormQuestions::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_txtLanes->setFocus();
}

// Stores the answers before checking them, so a refused press has already replaced the earlier
// ones. Read them only when Accept() is true.
void frmGenericFormQuestions::cmdOk_Click()
{
    // The number the box starts with, rounded halves to even; one too large for the answer
    // counts as the largest, which no page holds.
    const double typed = std::nearbyint(common::LeadingNumber(m_txtLanes->text()));
    // Clamping comes before the cast because 40000 does not fit a qint16; it becomes 32767. A
    // typed 2.5 gives 2, and 0.5 gives 0, which is refused below.
    m_numLanes = qint16(std::clamp(typed, double(std::numeric_limits<qint16>::min()),
                                   double(std::numeric_limits<qint16>::max())));
    m_inclRelNames = m_chkQuestion[1]->isChecked();
    // A disabled names box keeps its tick, so the relay button is tested as well. A relay without
    // names counts as "I".
    m_indRel = m_optIndRel[1]->isChecked() && m_inclRelNames ? u"R"_s : u"I"_s;
    m_inclSignature = m_chkQuestion[0]->isChecked();
    // The limit depends on the kind and the signature line, so both must be set first; the same
    // number of lanes can pass with one choice and fail with another.
    const int maximum = MaxFinishLineLanes(m_printing.PaperSize, m_indRel, m_inclSignature);
    if (m_numLanes < 1) {
        m_prompt.message(u"Please enter the number of lanes."_s, m_prompt.caption());
        m_typing->returnTo(m_txtLanes);
        return;
    }
    if (m_numLanes > maximum) {
        m_prompt.message(u"Too many lanes to fit on page; maximum lanes is "_s + QString::number(maximum) + u"."_s,
                         m_prompt.caption());
        m_typing->returnTo(m_txtLanes);
        return;
    }
    m_accept = true;
    // Hiding sets no dialog result code; callers have to ask Accept().
    hide();
}

void frmGenericFormQuestions::cmdCancel_Click()
{
    m_accept = false;
    hide();
}

// Qt calls this for Escape and the close box. Without the detour, m_accept could still be true
// from an earlier OK.
void frmGenericFormQuestions::reject()
{
    cmdCancel_Click();
}

void frmGenericFormQuestions::EnterKeyAction()
{
    if (m_enterAsTab)
        focusNextChild();
    else
        cmdOk_Click();
}

bool frmGenericFormQuestions::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            EnterKeyAction();
            // Consumes the key, so neither the field nor QDialog handles the same Enter a second
            // time.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velmora::shell
