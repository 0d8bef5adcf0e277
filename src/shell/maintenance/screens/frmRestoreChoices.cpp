#include "shell/maintenance/screens/frmRestoreChoices.h"

#include "platform/ui/screens/ButtonRow.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Typing.h"
#include "platform/zip/Zip.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmora::shell {

using namespace Qt::StringLiterals;

frmRestoreChoices::frmRestoreChoices(ui::Prompt& prompt, QWidget* parent) : QDialog(parent), m_prompt(prompt)
{
    setObjectName(u"frmRestoreChoices"_s);
    setWindowTitle(u"Restore Choices"_s);
    auto* layout = new QVBoxLayout(this);

    auto* group = new QGroupBox(u"Restore the backup"_s, this);
    auto* groupLayout = new QVBoxLayout(group);
    const QString captions[4] = {
        u"&Replace the currently open database"_s,
        u"Unzip and copy the database to the currently open &folder"_s,
        u"Unzip and copy the database to a &selected folder"_s,
        u"Unzip and copy the database to a selected folder and o&pen it"_s,
    };
    for (int i = 0; i < 4; ++i) {
        m_choices[i] = new QRadioButton(captions[i], group);
        m_choices[i]->setObjectName(u"optRestoreChoice%1"_s.arg(i));
        groupLayout->addWidget(m_choices[i]);
    }
    m_choices[0]->setChecked(true);
    layout->addWidget(group);

    auto* renameRow = new QHBoxLayout;
    m_rename = new QCheckBox(u"Re&name the restored database to"_s, this);
    m_rename->setObjectName(u"chkRenameTheDb"_s);
    m_newName = new QLineEdit(this);
    m_newName->setObjectName(u"txtDbReName"_s);
    m_newName->setMaxLength(100);
    m_typing = new ui::TypedForm(this, m_prompt);
    m_typing->addField(m_newName);
    renameRow->addWidget(m_rename);
    renameRow->addWidget(m_newName, 1);
    layout->addLayout(renameRow);
    for (QRadioButton* choice : m_choices)
        connect(choice, &QRadioButton::toggled, this, &frmRestoreChoices::updateRename);
    connect(m_rename, &QCheckBox::toggled, this, &frmRestoreChoices::updateRename);

    const auto [ok, cancel] = ui::addOkCancelRow(layout, this);
    connect(ok, &QPushButton::clicked, this, &frmRestoreChoices::cmdOk_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    updateRename();
}

void frmRestoreChoices::setMeetOpen(bool open)
{
    m_choices[0]->setEnabled(open);
    m_choices[1]->setEnabled(open);
    if (!open && checkedChoice() < 2)
        m_choices[2]->setChecked(true);
}

int frmRestoreChoices::checkedChoice() const
{
    for (int i = 0; i < 4; ++i)
        if (m_choices[i]->isChecked())
            return i;
    return 0;
}

void frmRestoreChoices::updateRename()
{
    // The open meet is replaced under its own name: no renaming with the first choice.
    const bool replacing = checkedChoice() == 0;
    m_rename->setEnabled(!replacing);
    if (replacing)
        m_rename->setChecked(false);
    m_newName->setEnabled(m_rename->isChecked());
}

void frmRestoreChoices::cmdOk_Click()
{
    const int choice = checkedChoice();
    const bool rename = choice != 0 && m_rename->isChecked();
    QString name = m_newName->text().trimmed();
    if (name.endsWith(u".mdb"_s, Qt::CaseInsensitive))
        name.chop(4);
    if (rename && !zip::isSafeEntryName(name + u".mdb"_s, zip::EntryNames::Flat)) {
        m_prompt.message(u"Please enter a file name for the restored database, without a folder."_s,
                         m_prompt.caption());
        m_typing->returnTo(m_newName);
        return;
    }
    m_answers = RestoreChoices{false, choice, rename, rename ? name : QString()};
    accept();
}

RestoreChoices frmRestoreChoices::ask()
{
    m_answers = RestoreChoices{};
    exec();
    return m_answers;
}

} // namespace velmora::shell
