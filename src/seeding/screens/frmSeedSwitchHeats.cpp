/*
 * Asks for two heat numbers in a small modal dialog and hands them back to the caller. showDialog
 * fills the boxes from SwitchOne and SwitchTwo and blocks in exec; OK, or Enter in a box, leads to
 * cmdOk_Click, which checks both texts against LastHeat and then either closes the dialog or keeps
 * it open. No heats are exchanged here: the caller acts on Accept and the two new numbers after
 * showDialog returns.
 */
#include "seeding/screens/frmSeedSwitchHeats.h"

#include "common/screens/ScreenHelpers.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Typing.h"
#include "seeding/PreviewHeats.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace velmora::seeding {

frmSeedSwitchHeats::frmSeedSwitchHeats(ui::Prompt& prompt, QWidget* parent) : QDialog(parent), m_prompt(prompt)
{
    setObjectName(QStringLiteral("frmSeedSwitchHeats"));
    setWindowTitle(QStringLiteral("Switch Heats"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* boxes = new QFormLayout;
    const char* captions[2] = {"       Heat :", "with Heat :"};
    m_typing = new ui::TypedForm(this, m_prompt);
    for (int i = 0; i < 2; ++i) {
        m_heat[i] = new QLineEdit(this);
        m_heat[i]->setObjectName(QStringLiteral("txtHeat_%1").arg(i));
        // Limits typing to three digits or blanks. An empty box or a heat beyond LastHeat gets
        // past it, so cmdOk_Click still has to check the texts.
        m_heat[i]->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]{0,3}")), m_heat[i]));
        m_heat[i]->setMaximumWidth(60);
        m_heat[i]->installEventFilter(this);
        m_typing->addField(m_heat[i]);
        boxes->addRow(QString::fromLatin1(captions[i]), m_heat[i]);
    }
    layout->addLayout(boxes);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("cmdOk"));
    // With autoDefault left on, QDialog could click a button on Enter by itself; Enter belongs to
    // eventFilter.
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] {
        Accept = false;
        reject();
    });
}

void frmSeedSwitchHeats::showDialog()
{
    // Cleared on each showing, so closing with Esc never leaves a true from an earlier use.
    Accept = false;
    m_heat[0]->setText(QString::number(SwitchOne));
    m_heat[1]->setText(QString::number(SwitchTwo));
    adjustSize();
    common::PositionForm(this, 0.5, 0.25);
    m_typing->returnTo(m_heat[0]);
    exec();
}

void frmSeedSwitchHeats::cmdOk_Click()
{
    const QString refusal = SwitchHeatsRefusal(m_heat[0]->text(), m_heat[1]->text(), LastHeat);
    if (!refusal.isEmpty()) {
        m_prompt.message(refusal, m_prompt.caption());
        // The heat typed into last is there to be typed over.
        for (QLineEdit* box : m_heat)
            if (focusWidget() == box)
                m_typing->returnTo(box);
        return;
    }
    SwitchOneNew = m_heat[0]->text().trimmed().toInt();
    SwitchTwoNew = m_heat[1]->text().trimmed().toInt();
    // The same heat twice closes the dialog but counts as nothing to do: 3 and 3 give false, 3 and
    // 5 give true.
    Accept = SwitchOneNew != SwitchTwoNew;
    accept();
}

bool frmSeedSwitchHeats::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (EnterMovesField)
                focusNextChild();
            else
                cmdOk_Click();
            // Consumes the key, so the box and the dialog do not act on the same Enter again.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velmora::seeding
