#include "setup/screens/frmRegAddEdit.h"

#include "common/screens/ScreenHelpers.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Hourglass.h"
#include "setup/Divisions.h"
#include "setup/Regions.h"
#include "setup/screens/DialogFields.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace velmora::setup {

using ui::twipsToPixels;

frmRegAddEdit::frmRegAddEdit(const common::MeetSettingsRecord& meet, const bool& enterMovesField, ui::Prompt& prompt,
                             QWidget* parent)
    : CodeEditDialog(meet, enterMovesField, prompt, QStringLiteral("frmRegAddEdit"), parent)
{
    m_code = addField(QStringLiteral("txtRegCode"), QStringLiteral("Code :"), 2).second;
    m_code->setFixedWidth(twipsToPixels(600));
    capitalizeAsTyped(m_code);
    m_name = addField(QStringLiteral("txtRegName"), QStringLiteral("Region Name :"), 20).second;
    const char* captions[] = {"Women's Minimum Team Size :", "Men's Minimum Team Size :", "Combined Minimum Team Size :"};
    for (int i = 0; i < 3; ++i) {
        auto [label, box] = addField(QStringLiteral("txtTeamSize_%1").arg(i), QString::fromLatin1(captions[i]), 3);
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
        box->setFixedWidth(twipsToPixels(600));
        m_sizeLabels << label;
        m_size << box;
    }
    finishLayout();
}

bool frmRegAddEdit::masters() const
{
    return m_meet.Meet_class == 6;
}

int frmRegAddEdit::showDialog()
{
    Accept = false;
    for (int i = 0; i < 3; ++i) {
        m_size[i]->setVisible(masters());
        m_sizeLabels[i]->setVisible(masters());
    }
    if (masters()) {
        m_size[0]->setText(QString::number(FemSize));
        m_size[1]->setText(QString::number(MaleSize));
        m_size[2]->setText(QString::number(CombSize));
    }
    resize(twipsToPixels(5400), twipsToPixels(masters() ? 3200 : 2200));
    common::PositionForm(this, 0.45, 0.3);
    setWindowTitle(QStringLiteral("Edit Region #") + QString::number(RegNo));
    m_code->setText(RegCode.trimmed());
    m_name->setText(RegName.trimmed());
    m_code->setFocus();
    m_code->selectAll();
    return exec();
}

void frmRegAddEdit::cmdOk_Click()
{
    static const common::GridArray noRows;
    const RegionCheck check =
        CheckRegionFields({m_code->text(), m_name->text()}, RegionArray ? *RegionArray : noRows, CurRow);
    if (!check.passed()) {
        m_prompt.message(check.message);
        QLineEdit* box = check.field == RegionField::Name ? m_name : m_code;
        box->setFocus();
        box->selectAll();
        return;
    }
    Accept = true;
    NewRegName = m_name->text();
    NewRegCode = m_code->text().toUpper();
    // An empty size field counts as 0.
    NewFemSize = masters() ? FieldNumber(m_size[0]->text()) : 0;
    NewMaleSize = masters() ? FieldNumber(m_size[1]->text()) : 0;
    NewCombSize = masters() ? FieldNumber(m_size[2]->text()) : 0;
    accept();
}

} // namespace velmora::setup
