/*
 * Asks for a heat count from 1 to 20 and gives it back through SplitHeatsCount, with 0 meaning
 * that nothing was chosen. The caller sets SplitHeatsCount first and then calls showPrompt, which
 * runs the dialog modally and returns the result. The range is tested twice, as the focus leaves
 * the box and again on OK, while Cancel, Escape and closing skip the test and end with 0.
 */
#include "setup/screens/frmSessHeats.h"

#include "common/TextHelpers.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Hourglass.h"
#include "platform/ui/screens/Typing.h"
#include "setup/screens/DialogFields.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

namespace velmora::setup {

using ui::twipsToPixels;

frmSessHeats::frmSessHeats(ui::Prompt& prompt, QWidget* parent) : QDialog(parent), m_prompt(prompt)
{
    setObjectName(QStringLiteral("frmSessHeats"));
    setWindowTitle(QStringLiteral(" "));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    const CaptionedBox count = addCaptionedBoxRow(this, layout, QStringLiteral("Number of heats for this session :  "),
                                                  QStringLiteral("lblHowMany"), QStringLiteral("txtNumHeats"), 2);
    m_count = count.box;
    m_count->setFixedWidth(twipsToPixels(600));
    // The pattern limits typing to two digits but still lets through an empty box, 0 and 21 to 99,
    // so inRange has to do the real check.
    m_count->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), m_count));
    m_count->installEventFilter(this);
    // Checked as it is left, unless for Cancel, which takes no focus.
    m_typing = new ui::TypedForm(this, m_prompt);
    m_typing->addField(m_count, [this] { return countLeft(); });
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setAutoDefault(false);
    // Cancel leaves without the count's check.
    cancel->setFocusPolicy(Qt::TabFocus);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &frmSessHeats::cmdOk_Click);
    connect(cancel, &QPushButton::clicked, this, &frmSessHeats::cmdCancel_Click);
    resize(twipsToPixels(4800), twipsToPixels(1400));
}

int frmSessHeats::showPrompt()
{
    m_count->setText(QString::number(SplitHeatsCount));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + twipsToPixels(800));
    }
    m_count->setFocus();
    m_count->selectAll();
    // Cancel, Escape and the close box all leave without a count.
    if (exec() != QDialog::Accepted)
        SplitHeatsCount = 0;
    return SplitHeatsCount;
}

bool frmSessHeats::inRange() const
{
    const double value = common::LeadingNumber(m_count->text().trimmed());
    return value >= 1 && value <= 20;
}

bool frmSessHeats::countLeft()
{
    if (inRange())
        return true;
    m_prompt.message(QStringLiteral("Please enter 1 to 20 !"));
    return false;
}

void frmSessHeats::cmdOk_Click()
{
    // Tested again here, so a count outside 1 to 20 is not accepted however OK was reached. The
    // dialog stays open and the focus goes back to the box.
    if (!inRange()) {
        m_prompt.message(QStringLiteral("Please enter 1 to 20 !"));
        m_typing->returnTo(m_count);
        return;
    }
    SplitHeatsCount = int(std::lround(common::LeadingNumber(m_count->text().trimmed())));
    accept();
}

void frmSessHeats::cmdCancel_Click()
{
    SplitHeatsCount = 0;
    reject();
}

void frmSessHeats::closeEvent(QCloseEvent* event)
{
    // An accepted dialog can get a close event too, so the result is looked at first; without this
    // test the count just stored by OK could be wiped to 0.
    if (result() != QDialog::Accepted)
        SplitHeatsCount = 0;
    QDialog::closeEvent(event);
}

bool frmSessHeats::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_count && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter acts like Tab: it moves the focus on, which brings the check of the box with it,
        // and the key is swallowed so that the dialog does not handle it as well.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        // Escape goes straight to Cancel from inside the box, so the focus never has to leave it
        // and an unfinished count raises no message.
        if (key->key() == Qt::Key_Escape) {
            cmdCancel_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velmora::setup
