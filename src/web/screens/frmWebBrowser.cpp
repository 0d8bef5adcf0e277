#include "web/screens/frmWebBrowser.h"

#include "platform/files/Folders.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Hourglass.h"
#include "platform/ui/screens/Typing.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimer>
#include <QApplication>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <algorithm>

namespace velmora::web {

namespace {

constexpr int px(int twips) { return ui::twipsToPixels(twips); }

constexpr int NameColumn = 0;
constexpr int AddressColumn = 1;
// Typing into the address cell stops here (the table keeps 120).
constexpr int TypedAddressLength = 100;
// The loading timer looks at the page this often.
constexpr int LoadingTick = 5;

const QString LoadingCaption = QStringLiteral("Working on Loading...");

// The page of the browser's view: it goes to web pages and to pages of this computer (a
// program's scheme or script text stays where it is), and a link that asks for a window of its
// own opens in the same view.
class BrowserPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool) override
    {
        const QString scheme = url.scheme().toLower();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
            return true;
        // A page of this computer opens from the address box, the history and from another
        // page of this computer (its frames and links), never from a page of the web.
        if (url.isLocalFile())
            return type == NavigationTypeTyped || type == NavigationTypeBackForward || type == NavigationTypeReload
                   || this->url().isLocalFile();
        return false;
    }
    QWebEnginePage* createWindow(WebWindowType) override { return this; }
};

} // namespace

// The favourites as the grid shows them, with an empty line at the end on which a new favourite
// is typed; every edit is written into the table at once.
class FavouritesModel : public QAbstractTableModel {
public:
    using Failure = std::function<void(const db::Error&)>;

    FavouritesModel(FavouritePages* pages, Failure failure, QObject* parent)
        : QAbstractTableModel(parent), m_pages(pages), m_failure(std::move(failure))
    {
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !m_pages ? 0 : int(m_pages->pages().size()) + 1;
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }
    int favouriteCount() const { return m_pages ? int(m_pages->pages().size()) : 0; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        if (index.row() >= favouriteCount())
            return index.column() == NameColumn ? m_newName : QString();
        const FavouritePages::Page& page = m_pages->pages().at(index.row());
        return index.column() == NameColumn ? page.comment : page.url;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        if (orientation == Qt::Vertical)
            return section < favouriteCount() ? QStringLiteral(" ") : QStringLiteral("*");
        return section == NameColumn ? QStringLiteral("Web Site Name") : QStringLiteral("Web Site Address (URL)");
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
    }

    // A value written into a cell, as typed into it and left.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole || !typing)
            return false;
        return typing->commit(index, value.toString());
    }

    // What a cell left with `text` comes to: written into the table at once, the list read again
    // once the cell has closed, the cursor on the cell.
    ui::CellAnswer typed(QAbstractItemView* grid, const QModelIndex& index, const QString& text)
    {
        if (!m_pages)
            return ui::CellAnswer::held();
        const int row = index.row();
        const int column = index.column();
        const auto readAgain = [this, grid, row, column] {
            refresh();
            // Back on the cell without choosing its row's page again.
            const QSignalBlocker quiet(grid->selectionModel());
            grid->setCurrentIndex(this->index(std::min(row, rowCount() - 1), column));
        };
        try {
            if (row < favouriteCount()) {
                const FavouritePages::Page page = m_pages->pages().at(row);
                if ((column == NameColumn ? page.comment : page.url) == text)
                    return ui::CellAnswer::passed();
                m_pages->change(row, column == AddressColumn ? text : page.url, column == NameColumn ? text : page.comment);
            } else if (column == NameColumn) {
                // A name alone waits on the new line until its address is typed.
                m_newName = text;
                emit dataChanged(index, index);
                return ui::CellAnswer::stored();
            } else {
                m_pages->add(text, m_newName);
                m_newName.clear();
            }
        } catch (const db::Error& failure) {
            // Not stored, and said: the cell opens again with what was typed.
            m_failure(failure);
            return ui::CellAnswer::refused(text).then(readAgain);
        }
        return ui::CellAnswer::stored().then(readAgain);
    }
    ui::TypedGridDelegate* typing = nullptr;

    void refresh()
    {
        beginResetModel();
        endResetModel();
    }
private:
    FavouritePages* m_pages;
    Failure m_failure;
    QString m_newName;
};

namespace {

// A favourite's cell editor: typing stops at what its field holds.
class FavouritesDelegate : public ui::TypedGridDelegate {
public:
    using ui::TypedGridDelegate::TypedGridDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* box = new QLineEdit(parent);
        box->setFrame(false);
        box->setMaxLength(index.column() == NameColumn ? FavouriteNameLength : TypedAddressLength);
        return box;
    }
};

// A toolbar button reached by Tab and pressed by its underlined letter with Alt, as every other
// button of the program.
QAction* addButton(QToolBar* bar, const QString& objectName, const QString& caption, const QString& tip,
                   QStyle::StandardPixmap picture)
{
    QAction* action = bar->addAction(bar->style()->standardIcon(picture), QString(caption).remove(u'&'));
    action->setObjectName(objectName);
    action->setIconText(caption);
    action->setToolTip(tip);
    if (QWidget* button = bar->widgetForAction(action)) {
        button->setObjectName(objectName);
        button->setFocusPolicy(Qt::TabFocus);
    }
    return action;
}

} // namespace

frmWebBrowser::frmWebBrowser(ui::Prompt& prompt, MakerPages makerPages, std::function<QString()> downloadFolder,
                             QString& updatePackage, QWidget* parent)
    : QDialog(parent),
      m_prompt(prompt),
      m_makerPages(std::move(makerPages)),
      m_downloadFolder(std::move(downloadFolder)),
      m_updatePackage(updatePackage),
      m_openedAt(QDateTime::currentDateTime()),
      m_programFolder(files::programFolder())
{
    setObjectName(QStringLiteral("frmWebBrowser"));
    setWindowTitle(BrowserTitle);
    // As large as the program's other big screens: nearly the whole screen, title bar on it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        const int titleBar = std::max(style()->pixelMetric(QStyle::PM_TitleBarHeight), 32);
        resize(std::max(px(9825), int(area.width() * 0.96)), std::max(px(6630), int(area.height() * 0.98) - titleBar));
        move(area.x() + int(area.width() * 0.02), area.y() + int(area.height() * 0.01));
    } else {
        resize(px(9825), px(6630));
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The main toolbar: the page's Back, Forward, Stop, Reload and Print, the favourites and the
    // program's own pages. Every button first starts the loading timer.
    auto* buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("vsButtons"));
    buttons->setFixedHeight(px(735));
    auto* toolbar = new QToolBar(buttons);
    toolbar->setObjectName(QStringLiteral("tbToolBar"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    auto* buttonsLayout = new QHBoxLayout(buttons);
    buttonsLayout->setContentsMargins(px(60), 0, 0, 0);
    buttonsLayout->addWidget(toolbar);
    const auto button = [this, toolbar](const char* key, const QString& caption, const QString& tip,
                                        QStyle::StandardPixmap picture, std::function<void()> action) {
        connect(addButton(toolbar, QStringLiteral("tbToolBar_") + QLatin1String(key), caption, tip, picture),
                &QAction::triggered, this, [this, action = std::move(action)] {
                    startLoadingTimer();
                    action();
                });
    };
    button("Back", QStringLiteral("&Back"), QStringLiteral("Back"), QStyle::SP_ArrowBack, [this] {
        if (m_view->history()->canGoBack()) {
            m_pageLoading = true;
            m_view->back();
        }
    });
    button("Forward", QStringLiteral("&Forward"), QStringLiteral("Forward"), QStyle::SP_ArrowForward, [this] {
        if (m_view->history()->canGoForward()) {
            m_pageLoading = true;
            m_view->forward();
        }
    });
    button("Stop", QStringLiteral("&Stop"), QStringLiteral("Stop"), QStyle::SP_BrowserStop, [this] { stopLoading(); });
    button("Refresh", QStringLiteral("&Reload"), QStringLiteral("Refresh"), QStyle::SP_BrowserReload, [this] {
        if (!m_view->url().isEmpty()) {
            m_pageLoading = true;
            m_view->reload();
        }
    });
    button("Print", QStringLiteral("&Print"), QStringLiteral("Print Current Page"), QStyle::SP_FileIcon,
           [this] { printPage(); });
    button("Favorites", QStringLiteral("Fa&vorites"), QStringLiteral("View Favorite Sites"),
           QStyle::SP_FileDialogContentsView, [this] { showFavourites(true); });
    button("Zorv", QStringLiteral("VL &Update"), QStringLiteral("Brenvik Update Page"), QStyle::SP_ArrowUp, [this] {
        m_address->setEditText(m_makerPages.updates);
        openFromAddressBox();
    });
    button("Close", QStringLiteral("&Close"), QStringLiteral("Close Web Browser"), QStyle::SP_DialogCloseButton,
           [this] { reject(); });
    layout->addWidget(buttons);

    // The address row.
    m_addressRow = new QWidget(this);
    m_addressRow->setObjectName(QStringLiteral("vs2ndTop"));
    m_addressRow->setFixedHeight(px(1005));
    auto* label = new QLabel(QStringLiteral("&Address:"), m_addressRow);
    label->setObjectName(QStringLiteral("lblAddress"));
    label->move(px(120), px(120));
    m_address = new QComboBox(m_addressRow);
    m_address->setObjectName(QStringLiteral("cboAddress"));
    m_address->setEditable(true);
    m_address->setInsertPolicy(QComboBox::NoInsert);
    m_address->setGeometry(px(120), px(480), px(5115), m_address->sizeHint().height());
    label->setBuddy(m_address);
    // Enter opens the typed address; the box's own Enter would also pick a history entry. The
    // keyboard's keys reach the box itself (its line edit only gets them handed on), so the box
    // is watched.
    m_address->installEventFilter(this);
    connect(m_address, &QComboBox::activated, this, [this](int index) {
        m_address->setEditText(m_address->itemText(index));
        openFromAddressBox();
    });
    m_logo = new QToolButton(m_addressRow);
    m_logo->setObjectName(QStringLiteral("picKorvex"));
    m_logo->setAutoRaise(true);
    m_logo->setToolTip(m_makerPages.home);
    m_logo->setIcon(QIcon(files::resourceFile(QStringLiteral("pictures/velmora-logo.png"))));
    m_logo->setIconSize(QSize(48, 48));
    m_logo->setFixedSize(56, 56);
    m_logo->move(px(9825) - m_logo->width() - px(50), (px(1005) - m_logo->height()) / 2);
    connect(m_logo, &QToolButton::clicked, this, [this] {
        m_address->setEditText(m_makerPages.home);
        openFromAddressBox();
    });
    layout->addWidget(m_addressRow);

    // The page area: the page view fills it; the favourites panel lies over it.
    auto* pageArea = new QWidget(this);
    pageArea->setObjectName(QStringLiteral("vsBottom"));
    m_view = new QWebEngineView(pageArea);
    m_view->setObjectName(QStringLiteral("brwWebBrowser"));
    m_view->setPage(new BrowserPage(QWebEngineProfile::defaultProfile(), m_view));
    // Tab and Shift+Tab leave the page for the toolbar and the address box, as from any control:
    // the page would keep them among its links for ever. Its inner view exists once it has the
    // keyboard.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && m_view->isAncestorOf(now))
            now->installEventFilter(this);
    });
    connect(m_view, &QWebEngineView::loadStarted, this, [this] { m_pageLoading = true; });
    connect(m_view, &QWebEngineView::loadFinished, this, [this] { m_pageLoading = false; });
    connect(QWebEngineProfile::defaultProfile(), &QWebEngineProfile::downloadRequested, this,
            &frmWebBrowser::downloadRequested);
    auto* pageLayout = new QVBoxLayout(pageArea);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(m_view);
    layout->addWidget(pageArea, 1);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("timTimer"));
    m_timer->setInterval(LoadingTick);
    connect(m_timer, &QTimer::timeout, this, &frmWebBrowser::loadingTick);

    m_favouritesPanel = new QGroupBox(QStringLiteral("Favorite Web Sites"), pageArea);
    m_favouritesPanel->setObjectName(QStringLiteral("FrameFav"));
    m_favouritesPanel->setGeometry(px(360), px(360), px(7935), px(3975));
    m_favouritesPanel->setAutoFillBackground(true);
    m_favouritesPanel->installEventFilter(this);
    auto* favBar = new QToolBar(m_favouritesPanel);
    favBar->setObjectName(QStringLiteral("FavToolBar"));
    favBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    favBar->move(px(600), px(360));
    connect(addButton(favBar, QStringLiteral("FavToolBar_Add"), QStringLiteral("Add"),
                      QStringLiteral("Save Current Web Page to Favorites"), QStyle::SP_FileDialogNewFolder),
            &QAction::triggered, this, &frmWebBrowser::addFavourite);
    connect(addButton(favBar, QStringLiteral("FavToolBar_Delete"), QStringLiteral("Delete"),
                      QStringLiteral("Delete Selected Page from Favorites"), QStyle::SP_TrashIcon),
            &QAction::triggered, this, &frmWebBrowser::deleteFavourite);
    connect(addButton(favBar, QStringLiteral("FavToolBar_Close"), QStringLiteral("Close"),
                      QStringLiteral("Close Favorites"), QStyle::SP_DialogCloseButton),
            &QAction::triggered, this, [this] { showFavourites(false); });
    favBar->adjustSize();
    m_loadingLabel = new QLabel(QStringLiteral("Loading Web Site...."), m_favouritesPanel);
    m_loadingLabel->setObjectName(QStringLiteral("lblLoading"));
    // Beside the favourites toolbar, which is wider here than its buttons were drawn.
    m_loadingLabel->move(std::max(px(3120), favBar->geometry().right() + px(240)), px(600));
    m_loadingLabel->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0); font-weight: bold;"));
    m_loadingLabel->adjustSize();
    m_loadingLabel->hide();
    m_grid = new QTableView(m_favouritesPanel);
    m_grid->setObjectName(QStringLiteral("TDBGFav"));
    m_grid->setGeometry(px(600), px(1080), px(7215), px(2775));
    auto* typing = new FavouritesDelegate(m_grid, m_prompt);
    // Enter keeps the cell (moving to another row opens its page); Tab goes on to the next cell.
    typing->endingKey = [](const QKeyEvent& key) -> std::optional<ui::CellMove> {
        const std::optional<ui::CellMove> move = ui::TypedGridDelegate::EnterAndTabKeys(key);
        return move == ui::CellMove::Down ? ui::CellMove::Stay : move;
    };
    m_grid->setItemDelegate(typing);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->installEventFilter(this);
    m_panelScroll = new QScrollBar(Qt::Vertical, m_favouritesPanel);
    m_panelScroll->setObjectName(QStringLiteral("VScroll1"));
    m_panelScroll->setGeometry(px(120), px(1080), px(255), px(975));
    m_panelScroll->setRange(0, 5000);
    m_panelScroll->setSingleStep(100);
    m_panelScroll->setPageStep(500);
    m_panelScroll->setValue(1920);
    connect(m_panelScroll, &QScrollBar::valueChanged, this,
            [this](int twips) { m_favouritesPanel->move(m_favouritesPanel->x(), px(twips)); });
    m_favouritesPanel->hide();

    // The favourites: a database that cannot be opened is said, and the first page still opens.
    try {
        m_favourites = std::make_unique<FavouritePages>(m_programFolder,
                                                        [this](const QString& text) { m_prompt.message(text); });
    } catch (const db::Error& failure) {
        reportFavouritesFailure(QStringLiteral("Form_Load"), failure);
    }
    m_model = new FavouritesModel(
        m_favourites.get(), [this](const db::Error& failure) { reportFavouritesFailure(QStringLiteral("TDBGFav"), failure); },
        this);
    m_grid->setModel(m_model);
    m_model->typing = typing;
    typing->check = [this](const QModelIndex& cell, const QString& text) { return m_model->typed(m_grid, cell, text); };
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setColumnWidth(NameColumn, px(2400));
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!m_choosingRow && current.isValid())
                    favouriteChosen(current.row());
            });

    m_address->setEditText(m_makerPages.home);
    if (!m_makerPages.home.isEmpty())
        openFromAddressBox();
}

frmWebBrowser::~frmWebBrowser()
{
    m_timer->stop();
    // The grid is hidden after the favourites are gone: it must not read them then.
    m_grid->setModel(nullptr);
    m_address->removeEventFilter(this);
    m_grid->removeEventFilter(this);
    m_favouritesPanel->removeEventFilter(this);
}

QStringList frmWebBrowser::history() const
{
    QStringList items;
    for (int i = 0; i < m_address->count(); ++i)
        items << m_address->itemText(i);
    return items;
}

bool frmWebBrowser::loading() const { return m_timer->isActive(); }

void frmWebBrowser::startLoadingTimer() { m_timer->start(); }

QString frmWebBrowser::pageTitle() const
{
    const QString title = m_view->title();
    return title.isEmpty() ? BrowserTitle : title;
}

void frmWebBrowser::loadingTick()
{
    if (m_pageLoading) {
        setWindowTitle(LoadingCaption);
        if (m_favouritesPanel->isVisible() && !m_loadingLabel->isVisible())
            m_loadingLabel->show();
        return;
    }
    m_timer->stop();
    m_loadingLabel->hide();
    setWindowTitle(pageTitle());
    if (m_view->url().isEmpty())
        return;
    m_location = m_view->url().toString();
    m_address->setEditText(m_location);
    // Every page not offered already goes to the end of the history, again when shown again.
    if (!IsKnownAddress(m_location, m_programFolder, m_makerPages, m_favourites.get()))
        m_address->addItem(m_location);
}

void frmWebBrowser::stopLoading()
{
    m_timer->stop();
    m_view->stop();
    m_pageLoading = false;
    m_loadingLabel->hide();
    setWindowTitle(pageTitle());
}

void frmWebBrowser::printPage()
{
    if (m_view->url().isEmpty() || m_pageLoading) {
        m_prompt.message(QStringLiteral("The Print command is currently disabled."));
        return;
    }
    QPrintDialog dialog(&m_printer, this);
    dialog.setObjectName(QStringLiteral("dlgPrint"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The page is laid out by the engine on its own: wait here until it has printed.
    QEventLoop waiting;
    bool printed = false;
    const auto finished = [&waiting, &printed](bool ok) {
        printed = ok;
        waiting.quit();
    };
    const QString pdf = m_printer.outputFormat() == QPrinter::PdfFormat ? m_printer.outputFileName() : QString();
    QMetaObject::Connection done;
    if (!pdf.isEmpty()) {
        done = connect(m_view->page(), &QWebEnginePage::pdfPrintingFinished, &waiting,
                       [finished](const QString&, bool ok) { finished(ok); });
        m_view->page()->printToPdf(pdf, m_printer.pageLayout());
    } else {
        done = connect(m_view, &QWebEngineView::printFinished, &waiting, finished);
        m_view->print(&m_printer);
    }
    waiting.exec();
    disconnect(done);
    if (!printed)
        m_prompt.message(QStringLiteral("Print command Error: the page could not be printed."));
}

void frmWebBrowser::downloadRequested(QWebEngineDownloadRequest* download)
{
    // Only a download of this browser's own page from the web, into the desktop's download
    // folder (a file of this computer is not copied there).
    if (download->page() != m_view->page())
        return;
    if (download->url().isLocalFile()) {
        download->cancel();
        return;
    }
    const QString folder = m_downloadFolder ? m_downloadFolder() : QString();
    if (folder.isEmpty()) {
        download->cancel();
        return;
    }
    download->setDownloadDirectory(folder);
    connect(download, &QWebEngineDownloadRequest::isFinishedChanged, this, [this] {
        setWindowTitle(pageTitle());
        if (!m_view->url().isEmpty())
            m_address->setEditText(m_view->url().toString());
    });
    download->accept();
}

void frmWebBrowser::openFromAddressBox() { openAddress(m_address->currentText()); }

void frmWebBrowser::openAddress(const QString& address)
{
    const std::optional<QUrl> url = WebAddressToOpen(address);
    if (!url) {
        m_prompt.message(NotAWebAddressMessage(address));
        return;
    }
    m_address->setEditText(address.trimmed());
    startLoadingTimer();
    m_pageLoading = true;
    m_view->setUrl(*url);
}

void frmWebBrowser::showFavourites(bool shown) { m_favouritesPanel->setVisible(shown); }

void frmWebBrowser::reportFavouritesFailure(const QString& step, const db::Error& failure)
{
    m_prompt.message(step + QStringLiteral(": ") + failure.text() + QStringLiteral(" Error Number: ")
                     + QString::number(failure.number()));
}

void frmWebBrowser::selectFavourite(int row, bool editName)
{
    m_choosingRow = true;
    const QModelIndex cell = m_model->index(row, NameColumn);
    m_grid->setCurrentIndex(cell);
    m_choosingRow = false;
    if (editName)
        m_grid->edit(cell);
}

void frmWebBrowser::addFavourite()
{
    if (!m_favourites)
        return;
    try {
        const AddedFavourite added = AddFavourite(*m_favourites, m_location, m_address->currentText(), m_view->title(),
                                                  m_programFolder, m_makerPages);
        m_model->refresh();
        if (added.outcome != AddedFavourite::Added)
            m_prompt.message(AddFavouriteMessage(added.outcome));
        if (added.row >= 0)
            selectFavourite(added.row, true);
    } catch (const db::Error& failure) {
        m_model->refresh();
        reportFavouritesFailure(QStringLiteral("FavToolBar_ButtonClick"), failure);
    }
}

void frmWebBrowser::deleteFavourite()
{
    const int row = m_grid->currentIndex().row();
    if (!m_favourites || row < 0 || row >= int(m_favourites->pages().size()))
        return;
    if (m_prompt.yesNo(DeleteFavouriteQuestion(m_favourites->pages().at(row)), BrowserTitle) != ui::Answer::Yes)
        return;
    try {
        m_favourites->remove(row);
        m_model->refresh();
        selectFavourite(0, false);
    } catch (const db::Error& failure) {
        m_model->refresh();
        reportFavouritesFailure(QStringLiteral("FavToolBar_ButtonClick"), failure);
    }
}

void frmWebBrowser::favouriteChosen(int row)
{
    if (!m_favourites || row >= int(m_favourites->pages().size()))
        return;
    m_address->setEditText(m_favourites->pages().at(row).url);
    openFromAddressBox();
}

void frmWebBrowser::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int logoLeft = m_addressRow->width() - m_logo->width() - px(50);
    m_logo->move(logoLeft, m_logo->y());
    if (logoLeft - px(300) > 0)
        m_address->resize(logoLeft - px(300) - m_address->x(), m_address->height());
}

bool frmWebBrowser::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_favouritesPanel && event->type() == QEvent::MouseButtonDblClick) {
        m_favouritesPanel->move(m_favouritesPanel->x(), m_favouritesPanel->y() + px(100));
        return true;
    }
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() && m_view->isAncestorOf(static_cast<QWidget*>(watched))) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == Qt::NoModifier;
        if (plain && key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier))
            return focusNextChild();
        if (plain && (key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Tab))
            return focusPreviousChild();
    }
    if (watched == m_address && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openFromAddressBox();
            return true;
        }
    }
    // Delete on the grid (a cell being edited takes its own keys) deletes as the toolbar does.
    if (watched == m_grid && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        deleteFavourite();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmWebBrowser::done(int result)
{
    // Every way out (Close, the close box, Escape) looks once for a downloaded update.
    if (!m_closing) {
        m_closing = true;
        m_timer->stop();
        m_view->stop();
        const QString folder = m_downloadFolder ? m_downloadFolder() : QString();
        m_updatePackage.clear();
        if (const std::optional<QString> package = DownloadedUpdatePackage(folder, m_openedAt)) {
            if (m_prompt.yesNo(InstallUpdateQuestion(folder), QString()) == ui::Answer::Yes)
                m_updatePackage = *package;
        }
    }
    QDialog::done(result);
}

} // namespace velmora::web
