#include "setup/screens/frmTimeStdTag.h"

#include "common/screens/ScreenHelpers.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Hourglass.h"
#include "setup/screens/DialogFields.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora::setup {

using ui::twipsToPixels;

frmTimeStdTag::frmTimeStdTag(const bool& enterMovesField, ui::Prompt& prompt, QWidget* parent)
    : OkCancelFieldDialog(enterMovesField, prompt, parent), m_prompt(prompt)
{
    setObjectName(QStringLiteral("frmTimeStdTag"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("vsTop"));
    auto* row = new QHBoxLayout(top);
    row->addStretch();
    row->addWidget(new QLabel(QStringLiteral("Tag Name :"), top));
    m_name = new QLineEdit(top);
    m_name->setObjectName(QStringLiteral("txtTagName"));
    m_name->setMaxLength(4);
    m_name->setFixedWidth(twipsToPixels(900));
    addBox(m_name);
    capitalizeAsTyped(m_name);
    row->addWidget(m_name);
    row->addStretch();
    layout->addWidget(top, 1);
    const OkCancelBar bar = addOkCancelBar(this, layout);
    connect(bar.ok, &QPushButton::clicked, this, &frmTimeStdTag::cmdOk_Click);
    connect(bar.cancel, &QPushButton::clicked, this, &frmTimeStdTag::cmdCancel_Click);
    resize(twipsToPixels(4200), twipsToPixels(1500));
}

int frmTimeStdTag::showDialog()
{
    common::PositionForm(this, 0.5, 0.3);
    setWindowTitle(FormCaption);
    Accept = false;
    m_name->setText(TagNameStart);
    m_name->setFocus();
    m_name->selectAll();
    return exec();
}

void frmTimeStdTag::cmdOk_Click()
{
    if (m_name->text().trimmed().isEmpty()) {
        m_prompt.message(QStringLiteral("Tag name cannot be blank !"));
        typing().returnTo(m_name);
        return;
    }
    Accept = true;
    TagName = m_name->text();
    storeAndAccept();
}

void frmTimeStdTag::cmdCancel_Click()
{
    Accept = false;
    reject();
}




} // namespace velmora::setup
