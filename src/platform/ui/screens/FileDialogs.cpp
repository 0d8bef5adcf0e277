/*
 * Sizes file dialogs to the screen and asks for a folder with one so sized; an empty string means
 * that nothing was chosen.
 */
#include "platform/ui/screens/FileDialogs.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>

namespace velmora::ui {

void fitFileDialog(QFileDialog& dialog)
{
    const QScreen* screen = dialog.parentWidget() ? dialog.parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QSize wanted(960, 600);
    // At most nine tenths of the free screen: 1024 by 600 gives 922 by 540, while 1920 by 1040
    // leaves the wanted 960 by 600.
    const QSize room = screen ? screen->availableGeometry().size() * 0.9 : wanted;
    dialog.resize(wanted.boundedTo(room));
    // The name takes what the other columns leave; they show their whole text.
    if (auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = list->header();
        header->setStretchLastSection(false);
        // Sets every column, so the stretch for column 0 has to come after it.
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
}

QString chooseFolder(QWidget* parent, const QString& title, const QString& caption, const QString& startFolder)
{
    QFileDialog dialog(parent, caption.isEmpty() ? title : caption + QStringLiteral(" - ") + title, startFolder);
    dialog.setObjectName(QStringLiteral("frmBackup"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setLabelText(QFileDialog::LookIn, title);
    fitFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    QString folder = dialog.selectedFiles().first();
    // Drops closing slashes, "/data/meet/" becoming "/data/meet"; the size test keeps a lone "/"
    // from becoming empty, which would read as nothing chosen.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

} // namespace velmora::ui
