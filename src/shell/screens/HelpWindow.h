#pragma once

#include <QDialog>

class QTextBrowser;
class QUrl;

namespace velmora::ui {
class Forms;
class Prompt;
} // namespace velmora::ui

namespace velmora::shell {

// The help window: the program's help pages (HTML in the help folder). It keeps to them: a link
// to another page of the help is followed, a picture of the help opens whole in a window of its
// own, a web address opens in the desktop's browser, and any other link (a file elsewhere, say)
// is refused and said.
class frmHelp : public QDialog {
    Q_OBJECT
public:
    explicit frmHelp(ui::Prompt& prompt, QWidget* parent = nullptr);
    // Shows a page of the help folder by file name; a missing page says so in the window.
    void showPage(const QString& page);
    QString pageShown() const { return m_page; }
    // What a click on the link does, as the page's text resolves it.
    void followLink(const QUrl& link);

private:
    void showPageAt(const QString& page, const QString& fragment);
    void showPicture(const QString& path, const QString& name);

    ui::Prompt& m_prompt;
    QTextBrowser* m_browser = nullptr;
    QString m_page;
};

// A picture of the help at its own size, scrolled where it is larger than the screen.
class frmHelpPicture : public QDialog {
    Q_OBJECT
public:
    frmHelpPicture(const QString& path, const QString& title, QWidget* parent = nullptr);
};

// The program's one help window (made on first use) showing the page, until it is closed.
void ShowHelpPage(ui::Forms& forms, ui::Prompt& prompt, const QString& page);

// The folder of the installed help pages (a page of the same name in "help" of the program
// folder is the user's own and wins).
QString helpFolder();

// The refusal of a link that leads out of the help.
QString LinkOutsideHelpMessage(const QUrl& link);
// What a web address of the help says when no web browser could be started for it.
QString NoBrowserMessage(const QUrl& link);

} // namespace velmora::shell
