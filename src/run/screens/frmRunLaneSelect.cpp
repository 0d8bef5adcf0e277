#include "run/screens/frmRunLaneSelect.h"

#include "platform/ui/Prompt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace velmora::run {

frmRunLaneSelect::frmRunLaneSelect(ui::Prompt& prompt, QWidget* parent)
    : QDialog(parent)
    , m_prompt(prompt)
{
    setObjectName(QStringLiteral("frmRunLaneSelect"));
    setModal(true);
    setMinimumWidth(340);
    auto* layout = new QVBoxLayout(this);
    m_heading = new QLabel;
    m_heading->setObjectName(QStringLiteral("lblTitle"));
    QFont bold = m_heading->font();
    bold.setBold(true);
    m_heading->setFont(bold);
    layout->addWidget(m_heading);
    auto* row = new QHBoxLayout;
    m_label = new QLabel;
    m_label->setObjectName(QStringLiteral("lblLane"));
    m_lane = new QLineEdit;
    m_lane->setObjectName(QStringLiteral("txtLane"));
    m_lane->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), m_lane));
    m_label->setBuddy(m_lane);
    row->addWidget(m_label);
    row->addWidget(m_lane);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    auto* okButton = new QPushButton(QStringLiteral("&OK"));
    okButton->setObjectName(QStringLiteral("cmdOk"));
    okButton->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"));
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(okButton, &QPushButton::clicked, this, &frmRunLaneSelect::ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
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
    Accept = false;
    LaneChoice = 0;
    exec();
}

void frmRunLaneSelect::ok()
{
    bool number = false;
    const int lane = m_lane->text().trimmed().toInt(&number);
    if (!number || lane < LowLane || lane > HighLane) {
        m_prompt.message(positions() ? QStringLiteral("Position number out of range !")
                                     : QStringLiteral("Lane number out of range !"));
        m_lane->setFocus();
        m_lane->selectAll();
        return;
    }
    Accept = true;
    LaneChoice = qint16(lane);
    accept();
}

} // namespace velmora::run
