#pragma once

#include <QDialog>

class QTextBrowser;

namespace velmora::shell {

// The help window: the program's help pages (HTML in the help folder).
class frmHelp : public QDialog {
    Q_OBJECT
public:
    explicit frmHelp(QWidget* parent = nullptr);
    // Shows a page of the help folder by file name; a missing page says so in the window.
    void showPage(const QString& page);
    QString pageShown() const { return m_page; }

private:
    QTextBrowser* m_browser = nullptr;
    QString m_page;
};

// The folder of the installed help pages (a page of the same name in "help" of the program
// folder is the user's own and wins).
QString helpFolder();

} // namespace velmora::shell
