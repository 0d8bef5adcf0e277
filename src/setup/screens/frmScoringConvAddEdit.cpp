/*
 * Edits one conversion formula, made of a name and two steps of a sign and a factor, in a modal
 * dialog. The caller fills the public input strings and calls showDialog, which copies them into
 * the boxes. OK checks the fields together, copies them to the New... members, sets Accept and
 * then runs storeAndAccept, so the answers are complete before they are stored. Each other way out
 * goes through reject, which clears Accept.
 */
#include "setup/screens/frmScoringConvAddEdit.h"

#include "common/screens/ScreenHelpers.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Hourglass.h"
#include "setup/ConversionFormulas.h"
#include "setup/screens/DialogFields.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace velmora::setup {

using ui::twipsToPixels;

// The prompt and the formats are kept as references, so both must outlive the dialog.
frmScoringConvAddEdit::frmScoringConvAddEdit(ui::Prompt& prompt, const common::SystemFormats& formats,
                                             const bool& enterMovesField, QWidget* parent)
    : OkCancelFieldDialog(enterMovesField, prompt, parent), m_prompt(prompt), m_formats(formats)
{
    setObjectName(QStringLiteral("frmScoringConvAddEdit"));
    setWindowTitle(QStringLiteral("Entry Conversion Formulas"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_event = new QLabel(this);
    m_event->setObjectName(QStringLiteral("pnlEvent"));
    m_event->setAlignment(Qt::AlignCenter);
    m_event->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QFont bold = m_event->font();
    bold.setBold(true);
    m_event->setFont(bold);
    layout->addWidget(m_event);

    auto* fields = new QWidget(this);
    auto* grid = new QGridLayout(fields);
    const char* captions[] = {"Ltr", "Formula Name", "Sign 1", "Factor 1", "Sign 2", "Factor 2"};
    for (int c = 0; c < 6; ++c)
        grid->addWidget(new QLabel(QString::fromLatin1(captions[c]), fields), 0, c, Qt::AlignCenter);
    m_letter = new QLabel(fields);
    m_letter->setObjectName(QStringLiteral("lblConvLtr"));
    m_letter->setAlignment(Qt::AlignCenter);
    grid->addWidget(m_letter, 1, 0);
    m_name = new QLineEdit(fields);
    m_name->setObjectName(QStringLiteral("txtConvName"));
    m_name->setMaxLength(12);
    m_name->setMinimumWidth(twipsToPixels(1600));
    addBox(m_name);
    grid->addWidget(m_name, 1, 1);
    // Escaped so that the separator stands for itself inside the pattern's brackets. It is taken
    // once, when the dialog is built, so these validators do not follow a later change of
    // separator.
    const QString separator = QRegularExpression::escape(QString(formats.separatorInUse()));
    for (int i = 0; i < 2; ++i) {
        m_sign[i] = new QLineEdit(fields);
        m_sign[i]->setObjectName(QStringLiteral("txtSign_%1").arg(i));
        m_sign[i]->setMaxLength(1);
        m_sign[i]->setAlignment(Qt::AlignCenter);
        m_sign[i]->setFixedWidth(twipsToPixels(500));
        // The question mark lets the box be empty, so a step can be left without a sign. The minus
        // stands first in the brackets because between two characters it would mean a range.
        m_sign[i]->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-+*/]?")), m_sign[i]));
        addBox(m_sign[i]);
        // Pairs sign and factor under their captions: step 0 takes columns 2 and 3, step 1 columns
        // 4 and 5.
        grid->addWidget(m_sign[i], 1, 2 + 2 * i);
        m_factor[i] = new QLineEdit(fields);
        m_factor[i]->setObjectName(QStringLiteral("txtFactor_%1").arg(i));
        m_factor[i]->setMaxLength(8);
        m_factor[i]->setFixedWidth(twipsToPixels(900));
        // Digits, blanks and the decimal separator in use.
        m_factor[i]->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9 ") + separator + QStringLiteral("]*")), m_factor[i]));
        addBox(m_factor[i], [this, i] { return factorLeft(m_factor[i]); });
        grid->addWidget(m_factor[i], 1, 3 + 2 * i);
    }
    layout->addWidget(fields, 1);
    const OkCancelBar bar = addOkCancelBar(this, layout);
    connect(bar.ok, &QPushButton::clicked, this, &frmScoringConvAddEdit::cmdOk_Click);
    connect(bar.cancel, &QPushButton::clicked, this, &frmScoringConvAddEdit::cmdCancel_Click);
}

void frmScoringConvAddEdit::showDialog()
{
    // Cleared at the start because the same dialog can be shown again, and an earlier OK must not
    // count for this showing. The boxes are refilled for the same reason.
    Accept = false;
    m_event->setText(EvtName);
    m_letter->setText(ConvLtr);
    m_name->setText(ConvName);
    m_sign[0]->setText(Sign1);
    m_sign[1]->setText(Sign2);
    m_factor[0]->setText(Factor1);
    m_factor[1]->setText(Factor2);
    resize(std::max(sizeHint().width(), twipsToPixels(6000)), twipsToPixels(2300));
    common::PositionForm(this, 0.25, 0.4);
    m_name->setFocus();
    m_name->selectAll();
    exec();
}

void frmScoringConvAddEdit::cmdOk_Click()
{
    if (const std::optional<QString> refusal =
            CheckConversionFields(m_name->text(), m_sign[0]->text(), m_factor[0]->text(), m_sign[1]->text(),
                                  m_factor[1]->text(), m_formats)) {
        m_prompt.message(*refusal);
        // The keyboard goes to the name box whichever field was refused; the message has to say
        // which one it was.
        typing().returnTo(m_name);
        return;
    }
    // A factor that reads as zero is handed on as a plain "0", so 0 and 000 give the same answer.
    // Other factors keep the text as typed, separator included.
    auto factorText = [this](QLineEdit* box) {
        return FactorValue(box->text(), m_formats) == 0 ? QStringLiteral("0") : box->text();
    };
    NewConvName = m_name->text();
    NewSign1 = m_sign[0]->text();
    NewSign2 = m_sign[1]->text();
    NewFactor1 = factorText(m_factor[0]);
    NewFactor2 = factorText(m_factor[1]);
    // Accept and the answers must be set before storeAndAccept, as the caller's store function
    // reads the New... members while the dialog is still open.
    Accept = true;
    storeAndAccept();
}

void frmScoringConvAddEdit::cmdCancel_Click()
{
    reject();
}

// Accept can still be true here, after an OK whose store was refused and left the dialog open, so
// leaving has to clear it.
void frmScoringConvAddEdit::reject()
{
    // Cancel, Esc, Alt+C and the close box.
    Accept = false;
    QDialog::reject();
}

// Runs when a factor box is left; false means the value is refused. 999 passes and 1000 is the
// first whole number that does not.
bool frmScoringConvAddEdit::factorLeft(QLineEdit* box)
{
    if (FactorValue(box->text(), m_formats) < 1000)
        return true;
    // Leaving for Cancel drops the formula anyway; OK checks the limit again.
    const QWidget* next = focusWidget();
    if (next && next->objectName() == QLatin1String("cmdCancel"))
        return true;
    m_prompt.message(QStringLiteral("A factor cannot be greater than 999."));
    return false;
}

} // namespace velmora::setup
