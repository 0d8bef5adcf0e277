#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace velmora::test {

// Takes the web pages the program hands to the desktop's browser, so that no browser starts,
// and keeps them for the test to read. Made, it takes http and https; gone, they go back.
class DesktopPages : public QObject {
    Q_OBJECT
public:
    DesktopPages();
    ~DesktopPages() override;
    QList<QUrl> opened;
public slots:
    void open(const QUrl& page) { opened << page; }
};

} // namespace velmora::test
