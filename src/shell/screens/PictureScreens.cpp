#include "shell/screens/PictureScreens.h"

#include "database/session/ProgramSettings.h"
#include "platform/files/Folders.h"
#include "platform/files/TextFile.h"
#include "platform/ui/screens/ButtonRow.h"
#include "platform/ui/screens/FileDialogs.h"
#include "platform/ui/Prompt.h"
#include "shell/ShellState.h"
#include "shell/screens/frmVelmora.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace velmora::shell {

frmSelPicture::frmSelPicture(ui::Prompt& prompt, QWidget* parent)
    : QDialog(parent), m_prompt(prompt)
{
    setObjectName(QStringLiteral("frmSelPicture"));
    setWindowTitle(QStringLiteral("Select Background Picture"));
}

int frmSelPicture::exec()
{
    const QString program = files::programFolder();
    QString chosen;
    if (m_chooser) {
        chosen = m_chooser();
    } else {
        QFileDialog dialog(this, QStringLiteral("Import Backgound Picture"), program,
                           QStringLiteral("Picture Files (*.bmp)"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setDefaultSuffix(QStringLiteral("bmp"));
        dialog.selectFile(QStringLiteral("zorv.bmp"));
        ui::fitFileDialog(dialog);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().first();
    }
    QDir::setCurrent(program);
    if (chosen.isEmpty())
        return Rejected;
    const QString refusal = checkPictureChoice(chosen);
    if (!refusal.isEmpty()) {
        m_prompt.message(refusal);
        return Rejected;
    }
    const QString target = QDir(program).filePath(QStringLiteral("zorv.bmp"));
    if (QFileInfo(chosen).absoluteFilePath() != QFileInfo(target).absoluteFilePath()) {
        // Put in place whole: a copy the disk refuses leaves the picture before it for the next start.
        QFile source(chosen);
        QString error;
        if (!source.open(QIODevice::ReadOnly))
            error = QDir::toNativeSeparators(chosen) + QStringLiteral(": ") + source.errorString();
        else
            files::writeBytes(target, source.readAll(), &error);
        if (!error.isEmpty())
            m_prompt.message(QStringLiteral("Problem copying the picture: ") + error);
    }
    if (m_window)
        m_window->setBackgroundPicture(chosen);
    return Accepted;
}

frmColorPict::frmColorPict(database::ProgramSettingsRecord& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("frmColorPict"));
    setWindowTitle(QStringLiteral("Picture Color"));
    auto* layout = new QVBoxLayout(this);
    auto* panel = new QGroupBox(QStringLiteral("Select Color"));
    auto* grid = new QGridLayout(panel);
    const QStringList names = {QStringLiteral("Red"),   QStringLiteral("White"), QStringLiteral("Blue"),
                               QStringLiteral("Yellow"), QStringLiteral("Green"), QStringLiteral("Black"),
                               QStringLiteral("Magenta"), QStringLiteral("Cyan")};
    for (int i = 0; i < 8; ++i) {
        m_options[i] = new QRadioButton(names.at(i));
        m_options[i]->setObjectName(QStringLiteral("optColor_%1").arg(i));
        grid->addWidget(m_options[i], i % 4, i / 4);
        // Clicking previews the colour; only OK keeps it.
        connect(m_options[i], &QRadioButton::clicked, this, [this, i] {
            if (m_window)
                m_window->SetTitleLabelColor(i);
        });
    }
    layout->addWidget(panel);
    const auto [ok, cancel] = ui::addOkCancelRow(layout, this, true);
    connect(ok, &QPushButton::clicked, this, &frmColorPict::cmdOk_Click);
    connect(cancel, &QPushButton::clicked, this, &frmColorPict::cmdCancel_Click);
    // Alt+C is Cancel's own access key.
    auto* ctrlEnter = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Return")), this);
    connect(ctrlEnter, &QShortcut::activated, this, &frmColorPict::cmdOk_Click);
}

int frmColorPict::exec()
{
    // An index outside the eight colours shows none chosen.
    const int index = m_settings.PictureColor;
    for (QRadioButton* option : m_options)
        option->setAutoExclusive(false), option->setChecked(false), option->setAutoExclusive(true);
    if (index >= 0 && index < 8)
        m_options[index]->setChecked(true);
    return QDialog::exec();
}

int frmColorPict::chosen() const
{
    for (int i = 0; i < 8; ++i) {
        if (m_options[i]->isChecked())
            return i;
    }
    return m_settings.PictureColor;
}

void frmColorPict::cmdOk_Click()
{
    const int index = chosen();
    if (m_window)
        m_window->SetTitleLabelColor(index);
    // Only the colour's line of the settings file changes; a missing file is not created.
    m_settings.PictureColor = qint16(index);
    database::SaveSystemSetting(database::SettingsLine::PictureColor, m_settings);
    accept();
}

void frmColorPict::cmdCancel_Click()
{
    reject();
}

void frmColorPict::reject()
{
    if (m_window)
        m_window->SetTitleLabelColor(m_settings.PictureColor);
    QDialog::reject();
}

} // namespace velmora::shell
