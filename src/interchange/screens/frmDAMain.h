#pragma once

#include "interchange/EntriesImport.h"
#include "interchange/ExportWork.h"
#include "interchange/online/OnlineEntryClient.h"

#include <QDialog>

#include <atomic>
#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace velmora::shell {
struct ProgramContext;
} // namespace velmora::shell

namespace velmora::interchange {

// What the online-entry screen hands its work to between the service's calls.
struct OnlineEntryRuns {
    // Imports the downloaded lines into the open meet (the division-match flag second), showing
    // its counts through the progress; errors::Error when it fails.
    std::function<EntriesImportResult(const QStringList& lines, bool divisionMatch, const ImportProgress& progress)>
        importEntries;
    // Prints an import's exceptions report.
    std::function<void(const common::GridArray& exceptions)> printExceptions;
    // Write the results file and the meet-events file for upload; the file's path, or empty when
    // the run refused or failed (it said why).
    std::function<QString(const ExportProgress& progress)> writeResultsFile;
    std::function<QString()> writeMeetEventsFile;
};

// The online-entry service screen (Web, DirectAthletics): Log In, the managed meets of the
// logged-in user, the link of the open meet to one of them, Download Entries, Upload Results and
// Upload Meet Events. One command at a time: while a call runs, the window stays live, Cancel
// gives the call up, and the other commands and the close are refused. The session token lives
// as long as the screen.
class frmDAMain : public QDialog {
    Q_OBJECT
public:
    frmDAMain(shell::ProgramContext& context, OnlineEntryRuns runs, QString serviceAddress, QWidget* parent = nullptr);
    ~frmDAMain() override;

    // How long one call may wait for the service.
    int TimeoutMs = 60000;
    bool busy() const { return m_busy; }
    const QList<online::ManagedMeet>& meets() const { return m_meets; }

    void cmdLogIn_Click();
    void cmdLink_Click();
    void cmdDownload_Click();
    void cmdUploadResults_Click();
    void cmdUploadEvents_Click();
    void cmdCancel_Click();
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Refuses a command while another runs (said) or when the rights of `rightsCommand` refuse it.
    bool mayStart(const QString& rightsCommand);
    bool needLogIn();
    // The call's waiting: the window's events, Cancel and the time-out.
    online::CallControl control();
    bool loadMeets();
    void showMeets();
    void showLink();
    void showCounts(const ImportCounts& counts, float elapsedSeconds);
    void setCounts(const QString& text);
    void setWaiting(const QString& text);
    const online::ManagedMeet* linkedMeet() const;
    bool sendFile(const QString& path, const QString& waiting,
                  const std::function<online::UploadAnswer(const QString&, const QByteArray&,
                                                           const online::CallControl&)>& upload,
                  online::UploadAnswer& answer);
    void say(const QString& text);

    shell::ProgramContext& m_context;
    OnlineEntryRuns m_runs;
    online::OnlineEntryClient m_client;
    QList<online::ManagedMeet> m_meets;
    QString m_userName;
    bool m_busy = false;
    std::atomic<bool> m_cancel{false};

    QLabel* m_loggedIn = nullptr;
    QTableWidget* m_grid = nullptr;
    QLabel* m_link = nullptr;
    QLabel* m_counts[6] = {};
    QLabel* m_elapsed = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QList<QPushButton*> m_commands;
};

// Registers Web, DirectAthletics: the screen shown modally, with these runs.
void RegisterOnlineEntryCommand(shell::ProgramContext& context, OnlineEntryRuns runs);

} // namespace velmora::interchange
