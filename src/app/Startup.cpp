#include "app/Startup.h"

#include "app/AppContext.h"
#include "app/ProgramWiring.h"
#include "common/SystemFormats.h"
#include "database/MeetSession.h"
#include "platform/files/Folders.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/KeyboardReturn.h"
#include "platform/ui/screens/MessageBoxPrompt.h"
#include "platform/ui/screens/NoticeClosesScreens.h"
#include "platform/ui/screens/WindowKeys.h"
#include "shell/screens/frmVelmora.h"

#include <QApplication>
#include <QIcon>

namespace velmora::app {

void learnSystemFormats(database::MeetSession& session, const QLocale& locale)
{
    const common::SystemFormats formats = common::systemFormatsOf(locale);
    session.services().setFormats(formats);
}

std::shared_ptr<ui::Prompt> programPrompt(std::shared_ptr<ui::Prompt> handed)
{
    if (handed)
        return handed;
    return std::make_shared<ui::MessageBoxPrompt>();
}

bool prepareProgram(ui::Prompt& prompt)
{
    QString error;
    if (!files::prepareFolders(&error)) {
        prompt.error(error);
        return false;
    }
    return true;
}

int runProgram(int& argc, char** argv, const std::function<void(shell::frmVelmora&)>& started,
               std::shared_ptr<ui::Prompt> prompt)
{
    // The web browser's page view shares its graphics contexts with the windows: said before
    // the application starts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velmora"));
    QApplication::setOrganizationName(QStringLiteral("velmora"));
    // The desktop finds the program's entry and icon by this name (the installed .desktop file's).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.velmora.Velmora"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.velmora.Velmora")));
    // Whenever a window closes, the keyboard goes back to the window left behind, whether or not
    // a window manager is there to do it.
    ui::KeyboardReturn keyboardReturn;
    app.installEventFilter(&keyboardReturn);
    // Tab, Enter and Esc alike in every window; before the keys typed ahead are watched, which
    // then see each key first.
    ui::WindowKeys windowKeys;

    AppContext context(programPrompt(std::move(prompt)));
    context.prompt().watchKeys();
    // Once the meet is named damaged, no screen goes on showing what it read around the damage.
    ui::NoticeClosesScreens damageCloses(context.onceToldPrompt());
    app.installEventFilter(&damageCloses);
    learnSystemFormats(context.session(), QLocale::system());
    if (!prepareProgram(context.prompt()))
        return 1;
    wireProgram(context);

    shell::frmVelmora window(context.program());
    context.mainWindow() = &window;
    context.backupMeet() = [&window] { return window.backupMeet(); };
    window.show();
    // With no window manager nothing gives the new window the keyboard: Alt+F and Ctrl+O, which
    // the help's first page names, would reach no widget.
    window.activateWindow();
    if (started)
        started(window);
    const int code = app.exec();
    context.backupMeet() = {};
    return code;
}

} // namespace velmora::app
