/*
 * Checks that access rights hold at each way into a screen, not just at the menu. The fixtures
 * wire the program, then register commands that count calls, so a refusal shows as an unchanged
 * counter plus the prompt's text. Modal screens block their caller, so whatever is to act on one
 * is scheduled before the command that opens it. The last two tests use the same wiring for the
 * set-up screens' help and for the run screen's menus.
 */
#include "../shell/ShellTestSupport.h"

#include "app/ProgramWiring.h"
#include "platform/ui/Prompt.h"
#include "setup/screens/EventsScreenLink.h"
#include "shell/CommandRegistry.h"
#include "shell/ShellState.h"
#include "shell/screens/HelpWindow.h"
#include "run/screens/frmRun.h"
#include "platform/db/Database.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace velmora::test {
namespace {

// The program as main() puts it together, with a report user logged on to an open meet.
class UserRightsPathsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        app::wireProgram(*context);
        window->Form_Activate();
        // The screens behind the commands are stand-ins that count what reaches them.
        for (QAction* action : setupCommands()) {
            context->commands().registerCommand(action->objectName(), [this] { ++reached; });
        }
        context->commands().registerCommand(QStringLiteral("frmMeetDesc"), [this] { ++reached; });
        context->commands().registerCommand(QStringLiteral("frmMeetDesc2"), [this] { ++reached; });
        createMeet(QStringLiteral("Relays.mdb"), 6, 1);
        reached = 0;
        EXPECT_EQ(session().UserClass(), database::UserClass::Report);
    }

    // Every command of the Set-up menu and its submenus.
    QList<QAction*> setupCommands() const
    {
        QList<QAction*> commands;
        auto* setup = window->menuBar()->findChild<QMenu*>(QStringLiteral("mnuSetup"));
        // The search descends into nested submenus but leaves out the menu it starts from, hence
        // the append.
        QList<QMenu*> menus = setup->findChildren<QMenu*>();
        menus.append(setup);
        for (const QMenu* menu : menus) {
            for (QAction* action : menu->actions()) {
                // An action that only opens a submenu runs no command; that submenu's own actions
                // are gathered on its own turn.
                if (!action->isSeparator() && !action->menu())
                    commands.append(action);
            }
        }
        return commands;
    }

    int reached = 0;
};

TEST_F(UserRightsPathsTest, AReportUserIsRefusedEverySetUpCommandOnEveryPath)
{
    // A screen the command opens anyway is closed again, and counted.
    QTimer closer;
    // A timer still ticks inside a modal screen's own event loop; without it, one wrongly opened
    // screen would hang the test.
    QObject::connect(&closer, &QTimer::timeout, [this] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ++reached;
            modal->close();
        }
    });
    closer.start(20);

    window->show();
    window->activateWindow();
    // Qt delivers a shortcut only in the active window, so the key path would prove nothing before
    // this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    struct Path {
        const char* name;
        std::function<void(QAction*)> take;
    };
    const QKeySequence key(QStringLiteral("Ctrl+Shift+F12"));
    // The order counts: the administrator's check below picks the shortcut as 1 and the opener as
    // 2.
    const Path paths[] = {
        {"menu item", [](QAction* action) { action->trigger(); }},
        {"shortcut",
         [&](QAction* action) {
             action->setShortcut(key);
             QTest::keySequence(window.get(), key);
             // Cleared before the next command takes the same key, since Qt triggers neither of
             // two actions sharing one shortcut.
             action->setShortcut({});
         }},
        {"button on another screen",
         [this](QAction* action) { context->setupOpener()(action->objectName(), QVariantMap()); }},
    };
    const QList<QAction*> commands = setupCommands();
    // Guards against an empty or shortened list, with which the loops would pass untested.
    ASSERT_GE(commands.size(), 20);
    for (const Path& path : paths) {
        for (QAction* command : commands) {
            prompt().clear();
            path.take(command);
            // Lets events already queued run, so that a late opening is counted against this
            // command and not the next.
            QTest::qWait(0);
            EXPECT_EQ(reached, 0) << path.name << " " << command->objectName().toStdString();
            // The texts are joined, so a refusal said twice fails as well as one not said.
            EXPECT_EQ(prompt().texts().join(QLatin1Char('|')).toStdString(), "Access denied to Report Only Users.")
                << path.name << " " << command->objectName().toStdString();
            // One leak is reported once, not again for each command after it.
            reached = 0;
        }
    }

    // The same paths take an administrator through.
    session().setUserClass(database::UserClass::Admin);
    prompt().clear();
    paths[1].take(window->menuAction(QStringLiteral("mnuScoring")));
    paths[2].take(window->menuAction(QStringLiteral("mnuAthParam")));
    // One call by shortcut and one through the opener; a program refusing everybody would leave 0.
    EXPECT_EQ(reached, 2);
    EXPECT_EQ(prompt().texts().join(QLatin1Char('|')).toStdString(), "");
}

// The report screens' Preferences button opens a Set-up screen: a report user is refused it there
// too, an administrator reaches it.
TEST_F(UserRightsPathsTest, TheReportScreensPreferencesButtonPassesTheSetUpRights)
{
    for (const char* command : {"mnuRptResults", "mnuRptMeetProgram"}) {
        for (const auto userClass : {database::UserClass::Report, database::UserClass::Admin}) {
            // Set on each pass, because the first screen's round ends as administrator.
            session().setUserClass(userClass);
            prompt().clear();
            reached = 0;
            bool pressed = false;
            // Queued first because the command returns only when its screen closes; the shot fires
            // inside that screen's event loop.
            QTimer::singleShot(0, [&pressed] {
                QWidget* screen = QApplication::activeModalWidget();
                if (!screen)
                    return;
                if (auto* button = screen->findChild<QPushButton*>(QStringLiteral("cmdPreferences"))) {
                    button->click();
                    pressed = true;
                }
                // Runs with or without the button, so the command returns and the test can fail
                // instead of hanging.
                screen->close();
            });
            ASSERT_TRUE(context->commands().runCommand(QString::fromLatin1(command)));
            // A report user's expected count is 0, which a missing button would also give.
            ASSERT_TRUE(pressed) << command;
            const bool report = userClass == database::UserClass::Report;
            EXPECT_EQ(reached, report ? 0 : 1) << command;
            EXPECT_EQ(prompt().texts().join(QLatin1Char('|')).toStdString(),
                      report ? "Access denied to Report Only Users." : "")
                << command;
        }
    }
}

// The help button of the set-up screens reaches the main window's help through the wiring.
class SetUpScreenHelpTest : public ShellTest {};

TEST_F(SetUpScreenHelpTest, ShowsTheProgramsHelpWindow)
{
    app::wireProgram(*context);
    bool shown = false;
    // Set up before the opener is called, which waits until the help window is rejected.
    whenModal<shell::frmHelp>([&](shell::frmHelp& help) {
        shown = true;
        help.reject();
    });
    EXPECT_TRUE(context->setupOpener()(QStringLiteral("ShowHelpFile"), QVariantMap()).has_value());
    EXPECT_TRUE(shown);
}


// The run screen's menus reach other areas' screens through the one rights table: while an
// import runs the Events item is refused there as it is on the main menu, afterwards it runs.
class RunScreenRightsTest : public ShellTest {};

TEST_F(RunScreenRightsTest, TheRunScreenMenusPassTheRightsTable)
{
    app::wireProgram(*context);
    window->Form_Activate();
    context->commands().registerCommand(QStringLiteral("frmMeetDesc"), [] {});
    context->commands().registerCommand(QStringLiteral("frmMeetDesc2"), [] {});
    createMeet(QStringLiteral("Run.mdb"));
    // Written before the run screen opens, so that it has an event to list.
    db::NewRow event = session().MeetDatabase().addNew(QStringLiteral("Event"));
    event.set(QStringLiteral("Event_no"), 1);
    event.set(QStringLiteral("Event_rounds"), 1);
    event.set(QStringLiteral("Event_stat"), QStringLiteral("U"));
    event.set(QStringLiteral("Trk_Field"), QStringLiteral("T"));
    event.set(QStringLiteral("Ind_rel"), QStringLiteral("I"));
    event.update();
    int reached = 0;
    context->commands().registerCommand(QStringLiteral("frmEvents"), [&reached] { ++reached; });
    whenModal<run::frmRun>([this](run::frmRun& run) {
        auto* events = run.findChild<QAction*>(QStringLiteral("mnuRunEvents"));
        // With the flag set the first trigger must add nothing; cleared, the second adds 1, so the
        // total is 1. Were the flag ignored it would be 2.
        context->shellState().ImportExportBusy = true;
        events->trigger();
        context->shellState().ImportExportBusy = false;
        events->trigger();
        // Ends the run screen, letting the menu command below return.
        run.findChild<QAction*>(QStringLiteral("mnuRunClose"))->trigger();
    });
    window->runMenuCommand(QStringLiteral("mnuRun"));
    EXPECT_EQ(reached, 1);
}

} // namespace
} // namespace velmora::test
