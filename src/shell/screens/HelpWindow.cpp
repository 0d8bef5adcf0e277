#include "shell/screens/HelpWindow.h"

#include "platform/files/Folders.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace velmora::shell {

QString helpFolder()
{
    return QDir(files::resourcesFolder()).filePath(QStringLiteral("help"));
}

frmHelp::frmHelp(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("VELMORA Help"));
    resize(720, 560);
    auto* layout = new QVBoxLayout(this);
    m_browser = new QTextBrowser;
    m_browser->setObjectName(QStringLiteral("txtHelp"));
    m_browser->setOpenExternalLinks(false);
    layout->addWidget(m_browser);
    auto* close = new QPushButton(QStringLiteral("&Close"));
    close->setObjectName(QStringLiteral("cmdClose"));
    layout->addWidget(close, 0, Qt::AlignHCenter);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void frmHelp::showPage(const QString& page)
{
    m_page = page;
    // A page of the user's own wins over the installed one; pictures and links are found in
    // either folder, the user's first.
    const QString path = files::resourceFile(QStringLiteral("help/") + page);
    if (!QFileInfo(path).isFile()) {
        m_browser->setPlainText(QStringLiteral("The help page ") + page + QStringLiteral(" cannot be found."));
        return;
    }
    m_browser->setSearchPaths({QDir(files::programFolder()).filePath(QStringLiteral("help")), helpFolder()});
    m_browser->setSource(QUrl::fromLocalFile(path));
}

} // namespace velmora::shell
