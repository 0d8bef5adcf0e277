/*
 * Lets the operator enter four serial port numbers at once and applies them together. The
 * constructor builds one label and one box per device, showDialog fills them from the settings,
 * and cmdOk_Click turns them back into numbers, refuses a shared port and hands the rest to
 * ApplyTimerPorts. The index of a box is the same in the captions, the enabled flags and the port
 * values, so these orders must stay in step.
 */
#include "devices/screens/frmTimerOpenPort.h"

#include "common/TextHelpers.h"
#include "common/screens/ScreenHelpers.h"
#include "database/session/ProgramSettings.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Hourglass.h"
#include "platform/ui/screens/Typing.h"
#include "setup/screens/DialogFields.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <cmath>

namespace velmora::devices {

using ui::twipsToPixels;

// The base class reads context.settings before the context is moved into m_context, because bases
// are initialised first. In the body only m_context may be used.
frmTimerOpenPort::frmTimerOpenPort(PortChoiceContext context, QWidget* parent)
    : OkCancelFieldDialog(context.settings.EnterKeyMovesField, parent)
    , m_context(std::move(context))
{
    setObjectName(QStringLiteral("frmTimerOpenPort"));
    setWindowTitle(QStringLiteral("Open Serial Port"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("vsTop"));
    auto* grid = new QGridLayout(top);
    auto* hint = new QLabel(QStringLiteral("Enter 0 to close serial port"), top);
    hint->setObjectName(QStringLiteral("lblHint"));
    hint->setAlignment(Qt::AlignCenter);
    grid->addWidget(hint, 0, 0, 1, 4);
    const char* captions[] = {"Serial Port for Photo Finish (0-8) :", "Serial Port for Scoreboard (0-8) :",
                              "Serial Port for Button Finish Timer (0-8) :", "Serial Port for FieldLynx (0-8) :"};
    m_typing = new ui::TypedForm(this, m_context.prompt);
    for (int i = 0; i < 4; ++i) {
        m_labels[i] = new QLabel(QString::fromLatin1(captions[i]), top);
        m_labels[i]->setObjectName(QStringLiteral("lblPort_%1").arg(i));
        m_ports[i] = new QLineEdit(top);
        m_ports[i]->setObjectName(QStringLiteral("txtPort_%1").arg(i));
        // Digits 0 to 8 only; four of them keep every number a port setting can hold.
        m_ports[i]->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-8]*")), m_ports[i]));
        m_ports[i]->setMaxLength(4);
        m_ports[i]->setFixedWidth(twipsToPixels(600));
        m_ports[i]->installEventFilter(this);
        m_typing->addField(m_ports[i]);
        grid->addWidget(m_labels[i], i + 1, 1, Qt::AlignRight);
        grid->addWidget(m_ports[i], i + 1, 2);
    }
    // The pairs stand in the middle of the window, under the hint.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(3, 1);
    layout->addWidget(top, 1);

    const setup::OkCancelBar bar = setup::addOkCancelBar(this, layout);
    connect(bar.ok, &QPushButton::clicked, this, &frmTimerOpenPort::cmdOk_Click);
    connect(bar.cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(twipsToPixels(6000), twipsToPixels(3300));
}

int frmTimerOpenPort::showDialog()
{
    common::PositionForm(this, 0.5, 0.25);
    common::LayoutOkCancel(this);
    setWindowTitle(TimerOpenPortTitle(PortCall, m_context.settings));
    const std::array<bool, 4> enabled = TimerPortBoxesEnabled(m_context.settings);
    const TimerPortValues values = TimerPortSettings(m_context.settings);
    // A disabled box is still filled, so its number takes part in the duplicate check and is
    // handed on by OK with the others.
    for (int i = 0; i < 4; ++i) {
        m_labels[i]->setEnabled(enabled[i]);
        m_ports[i]->setEnabled(enabled[i]);
        m_ports[i]->setText(QString::number(values[i]));
    }
    // Qt gives no focus to a disabled widget, so in that case the first focus is left to the
    // dialog.
    if (m_ports[PhotoFinishBox]->isEnabled())
        m_ports[PhotoFinishBox]->setFocus();
    return exec();
}

void frmTimerOpenPort::cmdOk_Click()
{
    TimerPortValues values{};
    // LeadingNumber gives the number at the start of the text and nearbyint makes it whole; with
    // four digits at most it fits an int.
    for (int i = 0; i < 4; ++i)
        values[i] = int(std::nearbyint(common::LeadingNumber(m_ports[i]->text())));
    // A negative answer means that no port is shared. Otherwise it is the index of the box to
    // correct. Nothing has been applied at this point, so the operator can still change the number
    // or cancel without a port being touched.
    const int same = DuplicateTimerPortBox(values);
    if (same >= 0) {
        m_context.prompt.message(SameTimerPortMessage(), m_context.messageTitle);
        m_typing->returnTo(m_ports[same]);
        return;
    }
    {
        const ui::Hourglass hourglass;
        ApplyTimerPorts(m_context, values);
    }
    accept();
}




} // namespace velmora::devices
