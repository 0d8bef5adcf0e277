/*
 * Fills a code and name dialog from its public input fields, checks the typed values on OK and
 * hands them back in the New... fields. The three team sizes count only in a masters meet, class
 * 6; otherwise they are answered as 0.
 */
#include "setup/screens/frmRegAddEdit.h"

#include "setup/Divisions.h"
#include "setup/Regions.h"
#include "setup/screens/DialogFields.h"

#include <QLineEdit>

namespace velmora::setup {

frmRegAddEdit::frmRegAddEdit(const common::MeetSettingsRecord& meet, const bool& enterMovesField, ui::Prompt& prompt,
                             QWidget* parent)
    : CodeEditDialog(meet, enterMovesField, prompt, QStringLiteral("frmRegAddEdit"), parent)
{
    addCodeAndName(QStringLiteral("txtRegCode"), 2, QStringLiteral("txtRegName"), QStringLiteral("Region Name :"), 20,
                   600);
    addNumberedFields(QStringLiteral("txtTeamSize"),
                      {{"Women's Minimum Team Size :", 3, "[0-9]*"},
                       {"Men's Minimum Team Size :", 3, "[0-9]*"},
                       {"Combined Minimum Team Size :", 3, "[0-9]*"}},
                      600);
    finishLayout();
}

bool frmRegAddEdit::masters() const
{
    return m_meet.Meet_class == 6;
}

int frmRegAddEdit::showDialog()
{
    // Cleared on each showing, so that an earlier OK on the same object does not still count.
    Accept = false;
    showNumberedFields(3, masters());
    if (masters()) {
        m_numbered[0]->setText(QString::number(FemSize));
        m_numbered[1]->setText(QString::number(MaleSize));
        m_numbered[2]->setText(QString::number(CombSize));
    }
    return showRow(QStringLiteral("Edit Region #") + QString::number(RegNo), RegCode, RegName, masters() ? 3200 : 2200);
}

void frmRegAddEdit::cmdOk_Click()
{
    static const common::GridArray noRows;
    // CurRow is the edited row, or one past the last for an add. Without a RegionArray the check
    // runs against an empty list.
    const RegionCheck check =
        CheckRegionFields({m_code->text(), m_name->text()}, RegionArray ? *RegionArray : noRows, CurRow);
    if (!check.passed()) {
        // A refused entry returns before an answer field is touched.
        refuse(check.message, check.field == RegionField::Name ? m_name : m_code);
        return;
    }
    Accept = true;
    NewRegName = m_name->text();
    NewRegCode = m_code->text().toUpper();
    // An empty size field counts as 0.
    NewFemSize = masters() ? FieldNumber(m_numbered[0]->text()) : 0;
    NewMaleSize = masters() ? FieldNumber(m_numbered[1]->text()) : 0;
    NewCombSize = masters() ? FieldNumber(m_numbered[2]->text()) : 0;
    // Comes last because the caller's store callback reads the New... fields set above.
    storeAndAccept();
}

} // namespace velmora::setup
