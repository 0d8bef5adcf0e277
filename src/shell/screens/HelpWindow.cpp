#include "shell/screens/HelpWindow.h"

#include "platform/files/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace velmora::shell {
namespace {

// A page's pictures are looked for beside it first, then in each of the help folders in turn
// (a relative picture of an installed page resolves to the installed folder alone otherwise).
class HelpBrowser : public QTextBrowser {
public:
    QVariant loadResource(int type, const QUrl& name) override
    {
        QVariant found = QTextBrowser::loadResource(type, name);
        if (!found.isNull())
            return found;
        // The name arrives resolved against the page's own folder.
        const QString pageFolder = QFileInfo(source().toLocalFile()).absolutePath();
        const QString relative = name.isRelative() ? name.path() : QDir(pageFolder).relativeFilePath(name.toLocalFile());
        if (relative.isEmpty() || relative.startsWith(QStringLiteral("..")) || QDir::isAbsolutePath(relative))
            return found;
        for (const QString& folder : searchPaths()) {
            QFile file(QDir(folder).filePath(relative));
            if (file.open(QIODevice::ReadOnly))
                return file.readAll();
        }
        return found;
    }
};

} // namespace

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
    m_browser = new HelpBrowser;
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
