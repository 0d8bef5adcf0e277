#include "shell/maintenance/screens/frmGenericFormQuestions.h"

#include "platform/ui/screens/ButtonRow.h"
#include "platform/ui/Prompt.h"
#include "reports/ReportPrinting.h"
#include "shell/maintenance/MaintenanceReports.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmora::shell {

using namespace Qt::StringLiterals;

frmGenericFormQuestions::frmGenericFormQuestions(const reports::ReportPrintContext& printing, ui::Prompt& prompt,
                                                 QWidget* parent)
    : QDialog(parent), m_printing(printing), m_prompt(prompt)
{
    setObjectName(u"frmGenericFormQuestions"_s);
    setWindowTitle(u"Generic Forms"_s);
    auto* layout = new QVBoxLayout(this);

    auto* kinds = new QHBoxLayout;
    m_individual = new QRadioButton(u"&Individual"_s, this);
    m_individual->setObjectName(u"optIndividual"_s);
    m_individual->setChecked(true);
    m_relay = new QRadioButton(u"&Relay"_s, this);
    m_relay->setObjectName(u"optRelay"_s);
    kinds->addWidget(m_individual);
    kinds->addWidget(m_relay);
    kinds->addStretch();
    layout->addLayout(kinds);

    auto* form = new QFormLayout;
    m_lanes = new QLineEdit(QString::number(m_numLanes), this);
    m_lanes->setObjectName(u"txtNumLanes"_s);
    m_lanes->setValidator(new QIntValidator(1, 99, m_lanes));
    m_lanes->setMaxLength(2);
    form->addRow(u"Number of &lanes"_s, m_lanes);
    layout->addLayout(form);

    m_signature = new QCheckBox(u"Include &signature line"_s, this);
    m_signature->setObjectName(u"chkSignature"_s);
    m_relayNames = new QCheckBox(u"Include space for relay &names"_s, this);
    m_relayNames->setObjectName(u"chkRelayNames"_s);
    layout->addWidget(m_signature);
    layout->addWidget(m_relayNames);

    const auto [ok, cancel] = ui::addOkCancelRow(layout, this);

    connect(ok, &QPushButton::clicked, this, &frmGenericFormQuestions::cmdOk_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_relay, &QRadioButton::toggled, this, &frmGenericFormQuestions::updateRelayNames);
    updateRelayNames();
}

void frmGenericFormQuestions::updateRelayNames()
{
    m_relayNames->setEnabled(m_relay->isChecked());
}

int frmGenericFormQuestions::exec()
{
    m_accept = false;
    return QDialog::exec();
}

void frmGenericFormQuestions::cmdOk_Click()
{
    const int lanes = m_lanes->text().trimmed().toInt();
    const int maximum = MaxFinishLineLanes(m_printing.PaperSize, m_signature->isChecked());
    if (lanes < 1) {
        m_prompt.message(u"Please enter the number of lanes."_s, m_prompt.caption());
        m_lanes->setFocus();
        return;
    }
    if (lanes > maximum) {
        m_prompt.message(u"Too many lanes to fit on page; maximum lanes is "_s + QString::number(maximum),
                                      m_prompt.caption());
        m_lanes->setFocus();
        return;
    }
    m_accept = true;
    m_indRel = m_relay->isChecked() ? u"R"_s : u"I"_s;
    m_inclSignature = m_signature->isChecked();
    m_inclRelNames = m_relay->isChecked() && m_relayNames->isChecked();
    m_numLanes = lanes;
    accept();
}

} // namespace velmora::shell
