#pragma once

#include "crosscountry/screens/CrossCountryLinks.h"

#include <QDialog>

class QLabel;

namespace velmora::crosscountry {

// "Download from Timer": tells how to start the configured button timer's transmission and
// opens its port; the port's handler writes the download file and reports here. The port is
// closed on every way out.
class frmCCDownLoad : public QDialog {
    Q_OBJECT
public:
    explicit frmCCDownLoad(CrossCountryLinks links, QWidget* parent = nullptr);
    ~frmCCDownLoad() override;

    void showDownload();
    void cmdStart_Click();
    void cmdClose_Click();

protected:
    void reject() override;

private:
    void closePort();
    CrossCountryLinks m_links;
    QLabel* m_timer = nullptr;
    QLabel* m_instructions = nullptr;
};

} // namespace velmora::crosscountry
