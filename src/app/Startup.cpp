#include "app/Startup.h"

#include "app/AppContext.h"
#include "app/ProgramWiring.h"
#include "common/SystemFormats.h"
#include "database/MeetSession.h"
#include "platform/errors/Error.h"
#include "platform/files/Folders.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/CurrentCellMark.h"
#include "platform/ui/screens/KeyboardReturn.h"
#include "platform/ui/screens/MessageBoxPrompt.h"
#include "platform/ui/screens/NoticeClosesScreens.h"
#include "platform/ui/screens/WindowKeys.h"
#include "shell/screens/frmVelmora.h"

#include <QApplication>
#include <QIcon>

#include <exception>
#include <functional>

namespace velmora::app {

namespace {

// The last guard of every event: an error that no command caught on its way out of an event
// handler is told, as the commands tell theirs, and the program goes on; it is logged too, as the
// fault of the program it is.
class ProgramApplication : public QApplication {
public:
    using QApplication::QApplication;

    std::function<void(const QString& text)> tell;

    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const errors::Error& e) {
            told(e.text());
        } catch (const std::exception& e) {
            told(QString::fromUtf8(e.what()));
        } catch (...) {
            told(QStringLiteral("An unknown error."));
        }
        return false;
    }

private:
    void told(const QString& text)
    {
        qCritical("An error left an event handler: %s", qUtf8Printable(text));
        // One message at a time: a handler that fails again while it shows is only logged.
        if (!tell || m_telling)
            return;
        m_telling = true;
        tell(QStringLiteral("Error: ") + text);
        m_telling = false;
    }

    bool m_telling = false;
};

} // namespace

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
    ProgramApplication app(argc, argv);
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
    // then see each key first. The grid or list with the keyboard shows where it is.
    ui::WindowKeys windowKeys;
    ui::CurrentCellMark currentCells;

    AppContext context(programPrompt(std::move(prompt)));
    app.tell = [&context](const QString& text) { context.prompt().error(text); };
    struct Untold {
        ProgramApplication& app;
        ~Untold() { app.tell = {}; }
    } untold{app};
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
