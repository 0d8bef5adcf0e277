#pragma once

#include "web/WebBrowser.h"

#include <QDateTime>
#include <QDialog>
#include <QPrinter>

#include <functional>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QScrollBar;
class QTableView;
class QTimer;
class QToolButton;
class QWebEngineDownloadRequest;
class QWebEngineView;

namespace velmora::ui {
class Prompt;
}

namespace velmora::web {

class FavouritesModel;

// The web browser of the Web menu: its own page view with Back, Forward, Stop, Reload and Print,
// the address box with its history, the maker's two pages, and the favourite sites of the
// web-favourites database. Only web pages (http and https) are shown; downloads go into the
// desktop's download folder. When it closes it offers an update package downloaded meanwhile,
// and only records where that package is.
class frmWebBrowser : public QDialog {
    Q_OBJECT
public:
    // `downloadFolder` names the desktop's download folder when the screen closes;
    // `updatePackage` receives the package the user agreed to install ("" when none).
    frmWebBrowser(ui::Prompt& prompt, MakerPages makerPages, std::function<QString()> downloadFolder,
                  QString& updatePackage, QWidget* parent = nullptr);
    ~frmWebBrowser() override;

    const MakerPages& KorvexPages() const { return m_makerPages; }
    // The addresses of the history, in the order they were added.
    QStringList history() const;
    // A page is loading: the loading timer runs until it has.
    bool loading() const;

    void done(int result) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startLoadingTimer();
    void loadingTick();
    void stopLoading();
    void printPage();
    void downloadRequested(QWebEngineDownloadRequest* download);
    QString pageTitle() const;
    void openFromAddressBox();
    void openAddress(const QString& address);
    void showFavourites(bool shown);
    void addFavourite();
    void deleteFavourite();
    void favouriteChosen(int row);
    void selectFavourite(int row, bool editName);
    void reportFavouritesFailure(const QString& step, const db::Error& failure);

    ui::Prompt& m_prompt;
    MakerPages m_makerPages;
    std::function<QString()> m_downloadFolder;
    QString& m_updatePackage;
    QDateTime m_openedAt;
    QString m_programFolder;
    QString m_location; // the page opened last
    bool m_closing = false;
    bool m_choosingRow = false; // the program moves the favourites' current row

    std::unique_ptr<FavouritePages> m_favourites;
    FavouritesModel* m_model = nullptr;

    QWidget* m_addressRow = nullptr;
    QComboBox* m_address = nullptr;
    QToolButton* m_logo = nullptr;
    QWebEngineView* m_view = nullptr;
    QTimer* m_timer = nullptr;
    QLabel* m_loadingLabel = nullptr;
    bool m_pageLoading = false;
    QPrinter m_printer;
    QGroupBox* m_favouritesPanel = nullptr;
    QTableView* m_grid = nullptr;
    QScrollBar* m_panelScroll = nullptr;
};

} // namespace velmora::web
