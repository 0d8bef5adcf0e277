/*
 * Builds and dismantles the main window and program context around a test, and drives log-in and
 * meet creation through the same buttons and menu command a user has. A modal window blocks the
 * call that opens it, so the log-in is queued first and the menu command run after. The file
 * chooser and the program's end are hooks that read and count in the fixture's own members.
 */
#include "ShellTestSupport.h"

#include "database/MeetSession.h"
#include "database/session/ProgramSettings.h"
#include "platform/ui/screens/FormRegistry.h"
#include "shell/CommandRegistry.h"
#include "shell/SessionServices.h"
#include "shell/ShellState.h"
#include "shell/screens/frmLogIn.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

namespace velmora::test {

// Each test leaves its session with nothing open.
void ShellTest::closeSession()
{
    database::MeetSession& session = this->session();
    session.MeetDatabase().close();
    session.ReportDatabase().close();
    session.SystemDatabase().close();
    session.TranslationDatabase().close();
    session.MainLanguageLabels().reset();
    session.MainLanguagePhrases().reset();
    session.setMeetDatabasePath(QString());
}

void ShellTest::SetUp()
{
    FolderTest::SetUp();
    context = std::make_unique<app::AppContext>(promptShared());
    window = std::make_unique<shell::frmVelmora>(context->program());
    window->setFileChooser([this](const QString&, const QString&, const QString&) { return chosenFile; });
    window->setProgramEnd([this] { ++programEnds; });
}

void ShellTest::TearDown()
{
    // Queued actions go first, while the window they may touch still exists. The window goes
    // before the context it was built on, and closeSession() still needs that context.
    cancelPendingModalActions();
    window.reset();
    context->forms().unloadAll();
    closeSession();
    context.reset();
    FolderTest::TearDown();
}

void ShellTest::logInNext(int row, const QString& password, int method)
{
    whenModal<shell::frmLogIn>([row, password, method](shell::frmLogIn& login) {
        // Method 2 opens nothing, so neither a row nor a password is entered for it.
        if (method != 2) {
            login.findChild<QAbstractButton*>(QStringLiteral("OptUserName_%1").arg(row))->click();
            QTest::keyClicks(login.findChild<QLineEdit*>(QStringLiteral("txtPassword_%1").arg(row)), password);
        }
        login.findChild<QAbstractButton*>(QStringLiteral("optOpenDatabaseMethod_%1").arg(method))->click();
        login.findChild<QAbstractButton*>(QStringLiteral("cmdOk"))->click();
        if (login.isVisible()) // refused: leave without opening
        {
            login.findChild<QAbstractButton*>(QStringLiteral("optOpenDatabaseMethod_2"))->click();
            login.findChild<QAbstractButton*>(QStringLiteral("cmdOk"))->click();
        }
    });
}

void ShellTest::createMeet(const QString& name, int row, int method)
{
    // Set before the command runs, since the window's chooser returns this member.
    chosenFile = meetPath(name);
    logInNext(row, QString(), method);
    window->runMenuCommand(QStringLiteral("mnuOpenDb"));
}

} // namespace velmora::test
