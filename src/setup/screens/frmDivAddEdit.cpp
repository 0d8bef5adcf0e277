/*
 * Edits one division: showDialog copies the inputs into the boxes, and cmdOk_Click checks their
 * text and turns it into the New... answers. Both, like fieldOf, find the numbered boxes by
 * position, 0 to 4, in the order the constructor adds them, so a field inserted there shifts the
 * indexes in all three.
 */
#include "setup/screens/frmDivAddEdit.h"

#include "setup/screens/DialogFields.h"

#include <QLineEdit>

namespace velmora::setup {

frmDivAddEdit::frmDivAddEdit(const common::MeetSettingsRecord& meet, const bool& enterMovesField, ui::Prompt& prompt,
                             QWidget* parent)
    : CodeEditDialog(meet, enterMovesField, prompt, QStringLiteral("frmDivAddEdit"), parent)
{
    addCodeAndName(QStringLiteral("txtDivCode"), 3, QStringLiteral("txtDivName"), QStringLiteral("Division Name :"), 20,
                   700);
    addNumberedFields(QStringLiteral("txtAge"),
                      {{"Low Age (0-109) :", 3, "[0-9 ]*"},
                       {"High Age (1-109) :", 3, "[0-9 ]*"},
                       {"Low age date calculation (Y/D/L) :", 1, "[YDLydl]?"},
                       {"High age date calculation (Y/D/L) :", 1, "[YDLydl]?"},
                       {"Max entries :", 2, "[0-9]*"}},
                      700);
    // Matters for the two calculation boxes, whose patterns also admit small y, d and l; digits
    // are unaffected.
    for (QLineEdit* box : m_numbered)
        capitalizeAsTyped(box);
    finishLayout();
}

int frmDivAddEdit::showDialog()
{
    Accept = false;
    const bool ranges = m_meet.usedivision_birthdateranges;
    // Without birthdate ranges the first four boxes are hidden but still filled below and read by
    // OK; only the maximum of entries stays in view.
    showNumberedFields(4, ranges);
    m_numbered[0]->setText(QString::number(LowAge));
    // A high age of 0 counts as not set and is shown as 109, while a low age of 0 is shown as it
    // is.
    m_numbered[1]->setText(QString::number(HighAge == 0 ? 109 : HighAge));
    m_numbered[2]->setText(LowCalc.trimmed().isEmpty() ? QStringLiteral("Y") : LowCalc);
    m_numbered[3]->setText(HighCalc.trimmed().isEmpty() ? QStringLiteral("Y") : HighCalc);
    m_numbered[4]->setText(QString::number(MaxEntries));
    return showRow(QStringLiteral("Edit Division #") + QString::number(DivNo), DivCode, DivName, ranges ? 3810 : 2310);
}

QLineEdit* frmDivAddEdit::fieldOf(DivisionField field) const
{
    switch (field) {
    case DivisionField::Code: return m_code;
    case DivisionField::Name: return m_name;
    case DivisionField::LowAge: return m_numbered[0];
    case DivisionField::HighAge: return m_numbered[1];
    case DivisionField::LowCalc: return m_numbered[2];
    case DivisionField::HighCalc: return m_numbered[3];
    case DivisionField::MaxEntries: return m_numbered[4];
    case DivisionField::None: break;
    }
    return m_code;
}

void frmDivAddEdit::cmdOk_Click()
{
    // Handed to the check when DivisionArray is null, so that it still gets an array to refer to.
    static const common::GridArray noRows;
    const DivisionFields fields{m_code->text(),   m_name->text(),   m_numbered[0]->text(), m_numbered[1]->text(),
                                m_numbered[2]->text(), m_numbered[3]->text(), m_numbered[4]->text()};
    const FieldCheck check = CheckDivisionFields(fields, m_meet.usedivision_birthdateranges,
                                                 DivisionArray ? *DivisionArray : noRows, CurRow);
    if (!check.passed()) {
        // A refusal returns before Accept or an answer is touched, and the dialog stays open.
        refuse(check.message, fieldOf(check.field));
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
    // Comes last because the store runs inside this call, while the dialog is open, and relies on
    // the answers set above.
    storeAndAccept();
}

} // namespace velmora::setup
