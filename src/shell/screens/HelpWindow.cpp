#include "shell/screens/HelpWindow.h"

#include "platform/files/Folders.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/FormRegistry.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace velmora::shell {
namespace {

// The help folders, the user's own first: pages, and their pictures in "pictures" of each.
QStringList helpFolders()
{
    QStringList folders;
    for (const QString& base : files::resourceSearchFolders())
        folders << QDir::cleanPath(QDir(base).filePath(QStringLiteral("help")));
    return folders;
}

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

// What the page says of the picture its link opens (the alt text of the picture inside the
// link), for the picture window's caption.
QString pictureCaption(const QString& pagePath, const QString& picture)
{
    QFile page(pagePath);
    if (!page.open(QIODevice::ReadOnly))
        return QString();
    const QRegularExpression link(QStringLiteral("<a\\s[^>]*href=\"(?:[^\"]*/)?") + QRegularExpression::escape(picture)
                                  + QStringLiteral("\"[^>]*>\\s*<img[^>]*alt=\"([^\"]*)\""));
    return link.match(QString::fromUtf8(page.readAll())).captured(1);
}

} // namespace

QString helpFolder()
{
    return QDir(files::resourcesFolder()).filePath(QStringLiteral("help"));
}

void ShowHelpPage(ui::Forms& forms, ui::Prompt& prompt, const QString& page)
{
    frmHelp& help = forms.get<frmHelp>(prompt);
    help.showPage(page);
    help.exec();
}

QString LinkOutsideHelpMessage(const QUrl& link)
{
    return QStringLiteral("This link leads out of the help: ") + link.toDisplayString()
           + QStringLiteral("\rThe help window shows only the help's own pages, and opens web addresses (http and "
                            "https) in your web browser.");
}

QString NoBrowserMessage(const QUrl& link)
{
    return QStringLiteral("No web browser could be started for this link: ") + link.toDisplayString()
           + QStringLiteral("\rType the address into a web browser to see the page.");
}

frmHelp::frmHelp(ui::Prompt& prompt, QWidget* parent)
    : QDialog(parent)
    , m_prompt(prompt)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("VELMORA Help"));
    resize(720, 560);
    auto* layout = new QVBoxLayout(this);
    m_browser = new HelpBrowser;
    m_browser->setObjectName(QStringLiteral("txtHelp"));
    // Every link goes through followLink: the window never shows what is no help page.
    m_browser->setOpenLinks(false);
    m_browser->setOpenExternalLinks(false);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &frmHelp::followLink);
    layout->addWidget(m_browser);
    auto* close = new QPushButton(QStringLiteral("&Close"));
    close->setObjectName(QStringLiteral("cmdClose"));
    layout->addWidget(close, 0, Qt::AlignHCenter);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void frmHelp::showPage(const QString& page)
{
    showPageAt(page, QString());
}

void frmHelp::showPageAt(const QString& page, const QString& fragment)
{
    m_page = page;
    // A page of the user's own wins over the installed one; pictures and links are found in
    // either folder, the user's first.
    const QString path = files::resourceFile(QStringLiteral("help/") + page);
    if (!QFileInfo(path).isFile()) {
        m_browser->setPlainText(QStringLiteral("The help page ") + page + QStringLiteral(" cannot be found."));
        return;
    }
    m_browser->setSearchPaths(helpFolders());
    QUrl url = QUrl::fromLocalFile(path);
    if (!fragment.isEmpty())
        url.setFragment(fragment);
    m_browser->setSource(url);
}

void frmHelp::followLink(const QUrl& link)
{
    const QUrl url = link.isRelative() ? m_browser->source().resolved(link) : link;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        // A desktop without a browser to start would leave the click without a word on screen.
        if (!QDesktopServices::openUrl(url))
            m_prompt.message(NoBrowserMessage(url));
        return;
    }
    if (url.isLocalFile()) {
        // A page or a picture of one of the help folders, by its name there; nothing else.
        const QFileInfo target(url.toLocalFile());
        const QString folder = QDir::cleanPath(target.absolutePath());
        const QString suffix = target.suffix().toLower();
        for (const QString& help : helpFolders()) {
            if (folder == help && (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))) {
                showPageAt(target.fileName(), url.fragment());
                return;
            }
            if (folder == QDir(help).filePath(QStringLiteral("pictures")) && suffix == QLatin1String("png")) {
                showPicture(files::resourceFile(QStringLiteral("help/pictures/") + target.fileName()), target.fileName());
                return;
            }
        }
    }
    m_prompt.message(LinkOutsideHelpMessage(url));
}

void frmHelp::showPicture(const QString& path, const QString& name)
{
    const QString caption = pictureCaption(m_browser->source().toLocalFile(), name);
    frmHelpPicture picture(path, caption.isEmpty() ? windowTitle() : caption, this);
    picture.exec();
    // The keyboard goes back to the page, on the picture's link, for the next Tab.
    activateWindow();
    m_browser->setFocus(Qt::OtherFocusReason);
}

frmHelpPicture::frmHelpPicture(const QString& path, const QString& title, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHelpPicture"));
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("scrPicture"));
    auto* shown = new QLabel;
    shown->setObjectName(QStringLiteral("imgPicture"));
    const QPixmap pixmap(path);
    shown->setPixmap(pixmap);
    area->setWidget(shown);
    area->setAlignment(Qt::AlignCenter);
    layout->addWidget(area);
    auto* close = new QPushButton(QStringLiteral("&Close"));
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setDefault(true);
    layout->addWidget(close, 0, Qt::AlignHCenter);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // The whole picture where the screen has room for it, else as much as it has.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QSize room = screen ? screen->availableGeometry().size() : QSize(1024, 768);
    const QSize frame(2 * area->frameWidth() + layout->contentsMargins().left() + layout->contentsMargins().right(),
                      2 * area->frameWidth() + layout->contentsMargins().top() + layout->contentsMargins().bottom()
                          + layout->spacing() + close->sizeHint().height());
    const QSize whole = pixmap.size() + frame;
    resize(whole.boundedTo(room));
    if (whole.width() > room.width() || whole.height() > room.height())
        setWindowState(windowState() | Qt::WindowMaximized);
    area->setFocus();
}

} // namespace velmora::shell
