/*
 * Links the open meet to a meet of the online-entry service and moves data between the two:
 * entries come down into an import, results and meet events go up from files written by an export.
 * A log-in fills m_meets, which feeds the grid, the name in the link caption and the download. The
 * import and the exports are functions handed in as OnlineEntryRuns. Window events can be handled
 * while a command is still running, so m_busy keeps out a second command and closing until the
 * first has ended, and m_cancel carries a Cancel click to the service call.
 */
#include "interchange/screens/frmDAMain.h"

#include "common/ProgramTexts.h"
#include "database/MeetSession.h"
#include "database/session/OnlineServiceSettings.h"
#include "database/session/RecentDatabases.h"
#include "database/session/SessionServices.h"
#include "interchange/OnlineEntriesImport.h"
#include "interchange/online/OnlineEntryWork.h"
#include "interchange/screens/frmDALogin.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/ButtonRow.h"
#include "shell/CommandRegistry.h"
#include "shell/ProgramContext.h"
#include "shell/ShellState.h"
#include "shell/UserRights.h"
#include "platform/errors/WriteRefusal.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velmora::interchange {

using namespace Qt::StringLiterals;
using online::ServiceAnswer;

namespace {

// The order is shared with the values array in showCounts and with the numbers in the label names,
// so a caption can't be moved without moving its value too.
const QStringList CountCaptions = {u"Teams :"_s,  u"Athletes :"_s,    u"Entries :"_s,
                                   u"Relays :"_s, u"Relay Names :"_s, u"Exceptions :"_s};

QString handleText(qint32 handle)
{
    return QString::number(handle);
}

} // namespace

frmDAMain::frmDAMain(shell::ProgramContext& context, OnlineEntryRuns runs, QString serviceAddress, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_runs(std::move(runs))
    , m_client(std::move(serviceAddress))
{
    setObjectName(u"frmDAMain"_s);
    setWindowTitle(u"DirectAthletics Online Entries"_s);
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    m_loggedIn = new QLabel(u"Not logged in."_s);
    m_loggedIn->setObjectName(u"lblLoggedIn"_s);
    auto* logIn = new QPushButton(u"&Log In"_s);
    logIn->setObjectName(u"cmdLogIn"_s);
    top->addWidget(m_loggedIn, 1);
    top->addWidget(logIn);
    layout->addLayout(top);

    auto* meetsLabel = new QLabel(u"Meets you manage :"_s);
    meetsLabel->setObjectName(u"lblMeets"_s);
    layout->addWidget(meetsLabel);
    // The five columns follow the order of `texts` in showMeets, which fills them by position.
    m_grid = new QTableWidget(0, 5);
    m_grid->setObjectName(u"grdMeets"_s);
    m_grid->setHorizontalHeaderLabels({u"Meet"_s, u"Start"_s, u"End"_s, u"Sport"_s, u"Handle"_s});
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < 5; ++column)
        m_grid->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    m_grid->setMinimumSize(620, 160);
    layout->addWidget(m_grid, 1);

    auto* linkRow = new QHBoxLayout;
    m_link = new QLabel;
    m_link->setObjectName(u"lblLink"_s);
    m_link->setWordWrap(true);
    auto* link = new QPushButton(u"Lin&k This Meet to the Selected Meet"_s);
    link->setObjectName(u"cmdLink"_s);
    linkRow->addWidget(m_link, 1);
    linkRow->addWidget(link);
    layout->addLayout(linkRow);

    auto* commands = new QHBoxLayout;
    auto* download = new QPushButton(u"&Download Entries"_s);
    download->setObjectName(u"cmdDownload"_s);
    auto* uploadResults = new QPushButton(u"Upload &Results"_s);
    uploadResults->setObjectName(u"cmdUploadResults"_s);
    auto* uploadEvents = new QPushButton(u"Upload &Meet Events"_s);
    uploadEvents->setObjectName(u"cmdUploadEvents"_s);
    commands->addWidget(download);
    commands->addWidget(uploadResults);
    commands->addWidget(uploadEvents);
    layout->addLayout(commands);

    auto* countsFrame = new QGroupBox(u"Counts"_s);
    countsFrame->setObjectName(u"fraCounts"_s);
    auto* counts = new QGridLayout(countsFrame);
    for (int i = 0; i < 6; ++i) {
        auto* caption = new QLabel(CountCaptions.at(i));
        caption->setObjectName(u"lblCntCaption_"_s + QString::number(i));
        m_counts[i] = new QLabel(u"0"_s);
        m_counts[i]->setObjectName(u"lblCnt_"_s + QString::number(i));
        m_counts[i]->setMinimumWidth(60);
        // Captions and values fill two blocks of three rows, going down first: number 4 (Relay
        // Names) has 4 % 3 = 1 and (4 / 3) * 2 = 2, so its caption is in row 1, column 2 and its
        // value in column 3.
        counts->addWidget(caption, i % 3, (i / 3) * 2);
        counts->addWidget(m_counts[i], i % 3, (i / 3) * 2 + 1);
    }
    m_elapsed = new QLabel;
    m_elapsed->setObjectName(u"lblElapsedTime"_s);
    counts->addWidget(m_elapsed, 3, 0, 1, 4);
    layout->addWidget(countsFrame);

    m_status = new QLabel;
    m_status->setObjectName(u"lblStatus"_s);
    m_status->setWordWrap(true);
    layout->addWidget(m_status);

    auto* bottom = new QHBoxLayout;
    layout->addLayout(bottom);
    const QList<QPushButton*> buttons =
        ui::addButtonRow(bottom, nullptr, {{u"cmdCancel"_s, u"Cancel"_s}, {u"cmdClose"_s, u"&Close"_s}}, false);
    m_cancelButton = buttons[0];
    // Cancel is enabled by setWaiting for as long as a waiting text is shown.
    m_cancelButton->setEnabled(false);
    QPushButton* close = buttons[1];

    m_commands = {logIn, link, download, uploadResults, uploadEvents};
    connect(logIn, &QPushButton::clicked, this, &frmDAMain::cmdLogIn_Click);
    connect(link, &QPushButton::clicked, this, &frmDAMain::cmdLink_Click);
    connect(download, &QPushButton::clicked, this, &frmDAMain::cmdDownload_Click);
    connect(uploadResults, &QPushButton::clicked, this, &frmDAMain::cmdUploadResults_Click);
    connect(uploadEvents, &QPushButton::clicked, this, &frmDAMain::cmdUploadEvents_Click);
    connect(m_cancelButton, &QPushButton::clicked, this, &frmDAMain::cmdCancel_Click);
    connect(close, &QPushButton::clicked, this, &frmDAMain::reject);

    // The user name remembered for the service.
    QStringList lines;
    try {
        database::ReadOnlineLoginFile(lines);
    } catch (const errors::Error&) {
        // The log-in form says it when it opens.
    }
    m_userName = lines.value(0).trimmed();
    showLink();
}

frmDAMain::~frmDAMain()
{
    // The client belongs to this window, so a log-in ends with it and the next opening starts
    // without one.
    m_client.logOut();
}

void frmDAMain::say(const QString& text)
{
    m_context.prompt.message(text, shell::ProgramMessageTitle());
}

bool frmDAMain::mayStart(const QString& rightsCommand)
{
    // Tested before the rights, so a command clicked during another one is turned away at once. An
    // empty command name, as the log-in passes, skips the rights table.
    if (m_busy) {
        say(u"Please wait: the online-entry service is still busy with the last command."_s);
        return false;
    }
    return rightsCommand.isEmpty() || shell::mayRunCommand(m_context.session, m_context.state, rightsCommand);
}

bool frmDAMain::needLogIn()
{
    // The commands ask this after mayStart in the same condition, so a user without the right to a
    // command is not asked to log in for it.
    if (m_client.loggedIn())
        return true;
    say(u"Please log in to DirectAthletics first."_s);
    return false;
}

online::CallControl frmDAMain::control()
{
    // Clears the last Cancel, which would otherwise end the new call as well. The returned value
    // points at m_cancel, so it must not outlive this window, and two calls at once would share
    // the one flag; m_busy prevents that.
    m_cancel = false;
    return {[] { QCoreApplication::processEvents(QEventLoop::AllEvents, 20); }, &m_cancel, TimeoutMs};
}

void frmDAMain::setWaiting(const QString& text)
{
    m_status->setText(text);
    // The text decides the button: any waiting text enables Cancel, an empty one disables it. Work
    // that Cancel can't stop therefore writes to m_status directly instead of coming through here.
    m_cancelButton->setEnabled(!text.isEmpty());
    // Shows the new text before a long call starts. Clicks waiting in the queue are handled here
    // too, so the commands set m_busy before they call this.
    QCoreApplication::processEvents();
}

void frmDAMain::setCounts(const QString& text)
{
    for (QLabel* count : m_counts)
        count->setText(text);
    // Emptying the caption also tells showCounts that a new run has begun.
    m_elapsed->clear();
}

void frmDAMain::showCounts(const ImportCounts& counts, float elapsedSeconds)
{
    const int values[6] = {counts.teams, counts.athletes, counts.entries, counts.relays, counts.relayNames,
                           counts.exceptions};
    for (int i = 0; i < 6; ++i)
        m_counts[i]->setText(QString::number(values[i]));
    // Whole seconds, never fewer than shown before.
    const int seconds = int(elapsedSeconds);
    // With 3 shown, 3.9 seconds is cut to 3 and changes nothing, while 4.0 writes 4. The "seconds"
    // property keeps its value from the run before, say 42; the test for an empty caption lets the
    // new run start again from 0.
    if (m_elapsed->text().isEmpty() || seconds > m_elapsed->property("seconds").toInt()) {
        m_elapsed->setProperty("seconds", seconds);
        m_elapsed->setText(ElapsedTimeCaption(seconds));
    }
    // Repaints the counts in the middle of an import or export; a command clicked meanwhile is
    // refused by mayStart.
    QCoreApplication::processEvents();
}

const online::ManagedMeet* frmDAMain::linkedMeet() const
{
    const qint32 handle = m_context.session.MeetSettings().DA_meethandle;
    // A handle of 0 means not linked and matches nothing. The result points into m_meets, so it is
    // good until loadMeets replaces that list, and it is null for a linked meet that the list does
    // not hold, as before the first log-in.
    for (const online::ManagedMeet& meet : m_meets)
        if (handle != 0 && meet.handle == handle)
            return &meet;
    return nullptr;
}

void frmDAMain::showLink()
{
    const common::MeetSettingsRecord& settings = m_context.session.MeetSettings();
    if (!m_context.session.MeetDatabase().isOpen()) {
        m_link->setText(u"No meet is open."_s);
        return;
    }
    if (settings.DA_meethandle == 0) {
        m_link->setText(u"This meet is not linked to an online meet."_s);
        return;
    }
    // The link itself is known from the meet settings alone; the name is added when the list holds
    // that meet. Before a log-in the caption therefore gives just the number.
    const online::ManagedMeet* meet = linkedMeet();
    m_link->setText(u"This meet is linked to online meet "_s + handleText(settings.DA_meethandle)
                    + (meet ? u" ("_s + meet->name + u")"_s : QString()) + u"."_s);
}

void frmDAMain::showMeets()
{
    // Emptied first and refilled in the order of m_meets, so that grid row n is m_meets[n].
    // cmdLink_Click depends on this, and sorting the grid on screen would break it.
    m_grid->setRowCount(0);
    const common::SystemFormats& formats = m_context.session.services().formats();
    for (const online::ManagedMeet& meet : m_meets) {
        const int row = m_grid->rowCount();
        m_grid->insertRow(row);
        const QStringList texts = {meet.name, online::MeetListDateText(meet.start, formats, m_context.prompt),
                                   online::MeetListDateText(meet.end, formats, m_context.prompt), meet.sport,
                                   handleText(meet.handle)};
        for (int column = 0; column < texts.size(); ++column)
            m_grid->setItem(row, column, new QTableWidgetItem(texts.at(column)));
        // Selects the meet already linked, so the user sees which one it is when choosing another.
        if (meet.handle == m_context.session.MeetSettings().DA_meethandle)
            m_grid->selectRow(row);
    }
    showLink();
}

bool frmDAMain::loadMeets()
{
    setWaiting(u"Reading the meets you manage, please wait..."_s);
    const online::ManagedMeetsAnswer answer = m_client.managedMeets(control());
    setWaiting(QString());
    // On a failure or a cancel the earlier list and the grid stay as they were; m_meets is
    // replaced after a good answer.
    if (!answer.ok()) {
        if (answer.kind != ServiceAnswer::Kind::Cancelled)
            say(answer.failure);
        return false;
    }
    m_meets = answer.meets;
    showMeets();
    return true;
}

void frmDAMain::cmdLogIn_Click()
{
    if (!mayStart(QString()))
        return;
    m_busy = true;
    // Resets m_busy on whichever way the function is left, by a return or an exception. Here it
    // covers the log-in form and the reading of the meets after it.
    const auto done = qScopeGuard([this] { m_busy = false; });
    frmDALogin login(
        m_context.prompt,
        [this](const QString& user, const QString& password) {
            // The wait is shown on both windows: the log-in form has a status text of its own. Its
            // Cancel button reaches this call through the second function below, which sets the
            // flag that control() handed over.
            setWaiting(u"Logging in, please wait..."_s);
            online::LogInAnswer answer = m_client.logIn(user, password, control());
            setWaiting(QString());
            return answer;
        },
        [this] { m_cancel = true; }, this);
    login.exec();
    if (!login.LoggedIn) {
        // A failed or abandoned second log-in leaves the caption alone if the client still holds
        // the first one.
        m_loggedIn->setText(m_client.loggedIn() ? m_loggedIn->text() : u"Not logged in."_s);
        return;
    }
    m_userName = login.UserName;
    m_loggedIn->setText(u"Logged in as "_s + m_userName + u"."_s);
    loadMeets();
}

void frmDAMain::cmdLink_Click()
{
    if (!mayStart(u"DALinkMeet"_s) || !needLogIn())
        return;
    const int row = m_grid->currentRow();
    // A current row can remain without being selected, so the selection is tested as well; the
    // range test protects the lookup in m_meets.
    if (row < 0 || row >= m_meets.size() || m_grid->selectedItems().isEmpty()) {
        say(u"Please select the online meet to link this meet to."_s);
        return;
    }
    const online::ManagedMeet& meet = m_meets.at(row);
    try {
        // The unpublished handle and the sport are passed along with the handle, all from the same
        // list entry. If this throws, the caption is left as it was.
        online::LinkMeetToOnlineMeet(m_context.session, meet.handle, meet.unpublishedHandle, meet.sport);
    } catch (const errors::Error& e) {
        m_context.prompt.error(u"Error: "_s + errors::failureOfCommand(u"DirectAthletics Online Entries"_s, e), shell::ProgramMessageTitle());
        return;
    }
    showLink();
}

void frmDAMain::cmdDownload_Click()
{
    if (!mayStart(u"mnuImpEntries"_s) || !needLogIn())
        return;
    if (m_context.session.MeetSettings().DA_meethandle == 0) {
        say(u"This meet is not linked to an online meet: link it to one of your meets first."_s);
        return;
    }
    // Being linked is not enough: the list entry is needed for its needsDivisions setting, so a
    // linked meet outside the user's list can't be downloaded.
    const online::ManagedMeet* meet = linkedMeet();
    if (!meet) {
        say(u"The online meet this meet is linked to is not among the meets you manage."_s);
        return;
    }
    if (!m_runs.importEntries) {
        say(common::NotCompletedMessage());
        return;
    }
    const bool divisionMatch = meet->needsDivisions == 1;
    m_busy = true;
    const auto done = qScopeGuard([this] { m_busy = false; });
    // Started before the download, so the time shown covers both the download and the import; for
    // that reason the callbacks ignore the elapsed time the import reports and read this clock.
    QElapsedTimer clock;
    clock.start();
    setCounts(u"0"_s);
    setWaiting(u"Downloading the entries, please wait..."_s);
    // `meet` stays valid during the wait because m_busy keeps cmdLogIn_Click, and with it
    // loadMeets, from replacing the list.
    const online::MeetEntriesAnswer answer = m_client.meetEntries(meet->handle, control());
    setWaiting(QString());
    if (!answer.ok()) {
        if (answer.kind != ServiceAnswer::Kind::Cancelled)
            say(answer.failure);
        return;
    }
    const QStringList lines = online::DownloadedEntryLines(answer.entries);
    // Written directly, so that Cancel stays disabled: the import is given no way to be cancelled.
    m_status->setText(u"Importing the entries, please wait..."_s);
    EntriesImportResult result;
    try {
        result = m_runs.importEntries(lines, divisionMatch, [this, &clock](const ImportCounts& counts, float, bool) {
            showCounts(counts, float(clock.elapsed()) / 1000.0f);
        });
    } catch (const errors::Error& e) {
        m_status->clear();
        m_context.prompt.error(u"Error: "_s + errors::failureOfCommand(u"Download"_s, e), shell::ProgramMessageTitle());
        return;
    }
    m_status->clear();
    // An import that did not run leaves no counts to show and no exceptions to print.
    if (!result.ran)
        return;
    // Shows the final counts even if the last progress report came before the end.
    showCounts(result.counts, float(clock.elapsed()) / 1000.0f);
    // The report function may be empty; then neither the message announcing the report nor the
    // report itself appears.
    if (result.hadExceptions && m_runs.printExceptions) {
        say(u"There were exceptions during the import."_s + u"\r"_s + u"The Exceptions Report will be created now."_s);
        m_runs.printExceptions(result.exceptions);
    }
}

// Reads the file an export wrote and sends it through `upload`, the waiting text shown; false
// (said, unless cancelled) when the file cannot be read or the service did not take it.
bool frmDAMain::sendFile(const QString& path, const QString& waiting,
                         const std::function<online::UploadAnswer(const QString&, const QByteArray&,
                                                                  const online::CallControl&)>& upload,
                         online::UploadAnswer& answer)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        say(u"Can't read "_s + path);
        return false;
    }
    // The whole file is held in memory before the wait begins, so nothing more is read from disk
    // during the sending.
    const QByteArray bytes = file.readAll();
    setWaiting(waiting);
    // The service gets the bare file name without its folder: "C:/meet/res.csv" goes up as
    // "res.csv". The answer is handed back to the caller, which needs the new handles in it after
    // uploading events.
    answer = upload(QFileInfo(path).fileName(), bytes, control());
    setWaiting(QString());
    if (answer.ok())
        return true;
    if (answer.kind != ServiceAnswer::Kind::Cancelled)
        say(answer.failure);
    return false;
}

void frmDAMain::cmdUploadResults_Click()
{
    if (!mayStart(u"mnuExpResultsToOQ"_s) || !needLogIn())
        return;
    const qint32 handle = m_context.session.MeetSettings().DA_meethandle;
    if (handle == 0) {
        say(u"This meet is not linked to an online meet: link it to one of your meets first."_s);
        return;
    }
    if (!m_runs.writeResultsFile) {
        say(common::NotCompletedMessage());
        return;
    }
    m_busy = true;
    const auto done = qScopeGuard([this] { m_busy = false; });
    QElapsedTimer clock;
    clock.start();
    setCounts(u"0"_s);
    m_status->setText(u"Writing the results file, please wait..."_s);
    QCoreApplication::processEvents();
    // An export has no exceptions to count, so the sixth value is given as 0 and the same six
    // labels serve for both directions.
    const QString path = m_runs.writeResultsFile([this, &clock](const ExportCounts& counts, float) {
        showCounts({counts.teams, counts.athletes, counts.entries, counts.relays, counts.relayNames, 0},
                   float(clock.elapsed()) / 1000.0f);
    });
    m_status->clear();
    // An empty path means there is no file to send, and the command ends without a message from
    // here.
    if (path.isEmpty())
        return;
    online::UploadAnswer answer;
    // Binds the meet handle read at the start, so that sendFile can serve both uploads without
    // knowing about meets.
    const auto upload = [this, handle](const QString& name, const QByteArray& bytes, const online::CallControl& wait) {
        return m_client.uploadResults(handle, name, bytes, wait);
    };
    if (!sendFile(path, u"Sending the results, please wait..."_s, upload, answer))
        return;
    say(u"The results were uploaded to DirectAthletics."_s);
}

void frmDAMain::cmdUploadEvents_Click()
{
    if (!mayStart(u"mnuExpMeetEvents"_s) || !needLogIn())
        return;
    const common::MeetSettingsRecord& settings = m_context.session.MeetSettings();
    // Copied out of the settings at the start, because the same value decides three things:
    // whether to ask, which meet to send to and whether a new link is made afterwards. Unlike the
    // results, events may be sent with a handle of 0.
    const qint32 handle = settings.DA_meethandle;
    // Replacing the events of an existing online meet needs a Yes; an unlinked meet has nothing to
    // replace, so the question is skipped.
    if (handle != 0
        && m_context.prompt.yesNo(u"This meet is linked to online meet "_s + handleText(handle)
                                      + u". Its events on DirectAthletics will be replaced by the events of this "
                                        u"meet."_s
                                      + u"\r"_s + u"Do you want to continue?"_s,
                                  shell::ProgramMessageTitle())
               != ui::Answer::Yes)
        return;
    if (!m_runs.writeMeetEventsFile) {
        say(common::NotCompletedMessage());
        return;
    }
    m_busy = true;
    const auto done = qScopeGuard([this] { m_busy = false; });
    const QString path = m_runs.writeMeetEventsFile();
    if (path.isEmpty())
        return;
    online::UploadAnswer answer;
    const auto upload = [this, handle](const QString& name, const QByteArray& bytes, const online::CallControl& wait) {
        return m_client.uploadMeetEvents(handle, name, bytes, wait);
    };
    if (!sendFile(path, u"Sending the meet events, please wait..."_s, upload, answer))
        return;
    if (handle == 0) {
        try {
            // The new online meet exists by now, so the handles come from the service's answer,
            // while the sport is the one in this meet's own settings. If storing the link throws,
            // the error is told and the success message is skipped.
            online::LinkMeetToOnlineMeet(m_context.session, answer.meetHandle, answer.unpublishedHandle,
                                         m_context.session.MeetSettings().DA_meetsport);
        } catch (const errors::Error& e) {
            m_context.prompt.error(u"Error: "_s + errors::failureOfCommand(u"Upload Events"_s, e), shell::ProgramMessageTitle());
            return;
        }
        showLink();
        say(u"The meet events were uploaded: DirectAthletics made the new online meet "_s
            + handleText(answer.meetHandle) + u", and this meet is linked to it."_s);
        return;
    }
    say(u"The meet events were uploaded to DirectAthletics."_s);
}

void frmDAMain::cmdCancel_Click()
{
    // Just sets the flag: the running service call has to notice it and return Cancelled, and the
    // command then tidies up in its own function.
    m_cancel = true;
}

void frmDAMain::reject()
{
    // The Close button and Esc arrive here. Closing during a command would end the window while
    // its function is still using it.
    if (m_busy) {
        say(u"Please wait: the online-entry service is still busy with the last command."_s);
        return;
    }
    QDialog::reject();
}

void frmDAMain::closeEvent(QCloseEvent* event)
{
    // The close box is refused here with the event ignored, so the window stays open and
    // QDialog::closeEvent does not run.
    if (m_busy) {
        event->ignore();
        say(u"Please wait: the online-entry service is still busy with the last command."_s);
        return;
    }
    QDialog::closeEvent(event);
}

void RegisterOnlineEntryCommand(shell::ProgramContext& context, OnlineEntryRuns runs)
{
    // The context is held by reference and must outlive the registered command; the runs are
    // copied into it, so they can be used at each opening. The service address is read anew each
    // time the command runs.
    context.commands.registerCommand(u"mnuDirectAthletics"_s, [&context, runs] {
        // A window of its own: a download closes the other screens, and the active window it
        // would otherwise belong to may be one of them.
        frmDAMain screen(context, runs, database::ReadOnlineServiceAddress(), nullptr);
        screen.exec();
    });
}

} // namespace velmora::interchange
