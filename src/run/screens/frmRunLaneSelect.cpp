/*
 * Builds one dialog that asks for a lane or a position and can be shown again and again.
 * showLaneSelect words it from TitleType and TrkField, drops the previous answer and waits in
 * exec. ok closes it only for a whole number within the caller's limits, so the answer may be used
 * when Accept is true.
 */
#include "run/screens/frmRunLaneSelect.h"

#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Typing.h"
#include "run/screens/NumberPrompt.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velmora::run {

frmRunLaneSelect::frmRunLaneSelect(ui::Prompt& prompt, QWidget* parent)
    : QDialog(parent)
    , m_prompt(prompt)
{
    setObjectName(QStringLiteral("frmRunLaneSelect"));
    setModal(true);
    setMinimumWidth(340);
    const NumberPromptParts parts = BuildNumberPrompt(*this, prompt, QStringLiteral("lblTitle"),
                                                      QStringLiteral("lblLane"), QStringLiteral("txtLane"), 4);
    m_heading = parts.heading;
    m_label = parts.label;
    m_lane = parts.box;
    m_typing = parts.typing;
    connect(AddPromptButtons(*this, parts.layout), &QPushButton::clicked, this, &frmRunLaneSelect::ok);
}

void frmRunLaneSelect::showLaneSelect()
{
    QString title;
    if (TitleType == QLatin1String("A"))
        title = positions() ? QStringLiteral("Scratch From Position") : QStringLiteral("Scratch From Lane");
    else
        title = positions() ? QStringLiteral("Insert Athlete Into Empty Position")
                            : QStringLiteral("Insert Athlete Into Empty Lane");
    setWindowTitle(title);
    m_heading->setText(title);
    m_label->setText((positions() ? QStringLiteral("&Position (") : QStringLiteral("&Lane ("))
                     + QString::number(LowLane) + QStringLiteral(" - ") + QString::number(HighLane)
                     + QStringLiteral(") :"));
    m_lane->clear();
    m_lane->setFocus();
    // Reset before the modal loop: a cancelled showing then reads false and 0, not the answer of
    // the showing before.
    Accept = false;
    LaneChoice = 0;
    exec();
}

void frmRunLaneSelect::ok()
{
    bool number = false;
    const int lane = m_lane->text().trimmed().toInt(&number);
    // Both limits count as valid: from 1 to 8, the numbers 1 and 8 pass while 0 and 9 are refused.
    // An empty box leaves number false and gets the same message.
    if (!number || lane < LowLane || lane > HighLane) {
        m_prompt.message(positions() ? QStringLiteral("Position number out of range !")
                                     : QStringLiteral("Lane number out of range !"));
        m_typing->returnTo(m_lane);
        return;
    }
    Accept = true;
    // LowLane and HighLane are qint16 themselves, so a lane that passed the check loses nothing
    // here.
    LaneChoice = qint16(lane);
    accept();
}

} // namespace velmora::run
