#pragma once

#include "web/WebBrowser.h"

#include <QDateTime>
#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QScrollBar;
class QTableView;
class QToolButton;

namespace velmora::ui {
class Prompt;
}

namespace velmora::web {

class FavouritesModel;

// The web browser of the Web menu: the address box with its history, the maker's two pages, and
// the favourite sites of the web-favourites database. Pages open in the desktop's own browser;
// only web addresses (http and https) are handed to it. When it closes it offers an update
// package downloaded meanwhile, and only records where that package is.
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

    void done(int result) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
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
    QGroupBox* m_favouritesPanel = nullptr;
    QTableView* m_grid = nullptr;
    QScrollBar* m_panelScroll = nullptr;
};

} // namespace velmora::web
