#include "setup/screens/frmDivAddEdit.h"

#include "common/screens/ScreenHelpers.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Hourglass.h"
#include "setup/screens/DialogFields.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace velmora::setup {

using ui::twipsToPixels;

frmDivAddEdit::frmDivAddEdit(const common::MeetSettingsRecord& meet, const bool& enterMovesField, ui::Prompt& prompt,
                             QWidget* parent)
    : CodeEditDialog(meet, enterMovesField, prompt, QStringLiteral("frmDivAddEdit"), parent)
{
    m_code = addField(QStringLiteral("txtDivCode"), QStringLiteral("Code :"), 3, QString()).second;
    m_name = addField(QStringLiteral("txtDivName"), QStringLiteral("Division Name :"), 20, QString()).second;
    const char* captions[] = {"Low Age (0-109) :", "High Age (1-109) :", "Low age date calculation (Y/D/L) :",
                              "High age date calculation (Y/D/L) :", "Max entries :"};
    const char* accepts[] = {"[0-9 ]*", "[0-9 ]*", "[YDLydl]?", "[YDLydl]?", "[0-9]*"};
    const int lengths[] = {3, 3, 1, 1, 2};
    for (int i = 0; i < 5; ++i) {
        auto [label, box] = addField(QStringLiteral("txtAge_%1").arg(i), QString::fromLatin1(captions[i]), lengths[i],
                                     QString::fromLatin1(accepts[i]));
        box->setFixedWidth(twipsToPixels(700));
        m_ageLabels << label;
        m_age << box;
    }
    m_code->setFixedWidth(twipsToPixels(700));
    capitalizeAsTyped(m_code);
    for (int i = 0; i < 5; ++i)
        capitalizeAsTyped(m_age[i]);
    finishLayout();
}

int frmDivAddEdit::showDialog()
{
    Accept = false;
    const bool ranges = m_meet.usedivision_birthdateranges;
    for (int i = 0; i < 4; ++i) {
        m_age[i]->setVisible(ranges);
        m_ageLabels[i]->setVisible(ranges);
    }
    resize(twipsToPixels(5400), twipsToPixels(ranges ? 3810 : 2310));
    common::PositionForm(this, 0.45, 0.3);
    setWindowTitle(QStringLiteral("Edit Division #") + QString::number(DivNo));
    m_code->setText(DivCode.trimmed());
    m_name->setText(DivName.trimmed());
    m_code->selectAll();
    m_age[0]->setText(QString::number(LowAge));
    m_age[1]->setText(QString::number(HighAge == 0 ? 109 : HighAge));
    m_age[2]->setText(LowCalc.trimmed().isEmpty() ? QStringLiteral("Y") : LowCalc);
    m_age[3]->setText(HighCalc.trimmed().isEmpty() ? QStringLiteral("Y") : HighCalc);
    m_age[4]->setText(QString::number(MaxEntries));
    m_code->setFocus();
    return exec();
}

QLineEdit* frmDivAddEdit::fieldOf(DivisionField field) const
{
    switch (field) {
    case DivisionField::Code: return m_code;
    case DivisionField::Name: return m_name;
    case DivisionField::LowAge: return m_age[0];
    case DivisionField::HighAge: return m_age[1];
    case DivisionField::LowCalc: return m_age[2];
    case DivisionField::HighCalc: return m_age[3];
    case DivisionField::MaxEntries: return m_age[4];
    case DivisionField::None: break;
    }
    return m_code;
}

void frmDivAddEdit::cmdOk_Click()
{
    static const common::GridArray noRows;
    const DivisionFields fields{m_code->text(),   m_name->text(),   m_age[0]->text(), m_age[1]->text(),
                                m_age[2]->text(), m_age[3]->text(), m_age[4]->text()};
    const FieldCheck check = CheckDivisionFields(fields, m_meet.usedivision_birthdateranges,
                                                 DivisionArray ? *DivisionArray : noRows, CurRow);
    if (!check.passed()) {
        m_prompt.message(check.message);
        QLineEdit* box = fieldOf(check.field);
        box->setFocus();
        box->selectAll();
        return;
    }
    Accept = true;
    NewDivName = fields.name;
    NewDivCode = fields.code.toUpper();
    NewLowAge = FieldNumber(fields.lowAge);
    NewHighAge = FieldNumber(fields.highAge);
    NewLowCalc = fields.lowCalc;
    NewHighCalc = fields.highCalc;
    NewMaxEntries = FieldNumber(fields.maxEntries);
    accept();
}

} // namespace velmora::setup
