/*
 * Builds the main window: its menus, title labels, wait panel and background picture, together
 * with the start-up on first activation and the way out of the program. Each menu item carries a
 * command name, and runMenuCommand() sends that name through the command registry's dispatcher,
 * either to a handler from defineHandlers() or to what another area registered. setMenuState()
 * brings labels, enabled items and the printing context in line with the session and has to follow
 * an open or close of a meet. Window events lead to Form_Activate(), which runs the start-up
 * sequence once it is pending and then the device ports. The menu, the close box, the keys and the
 * application's quit share one flag, so the exit steps run once.
 */
#include "database/session/ProgramSettings.h"
#include "database/session/RecentDatabases.h"
#include "platform/errors/Error.h"
#include "shell/screens/frmVelmora.h"

#include "common/screens/ScreenHelpers.h"
#include "database/MeetSession.h"
#include "platform/db/DbTypes.h"
#include "platform/files/Folders.h"
#include "platform/ui/screens/FileDialogs.h"
#include "platform/ui/screens/FormRegistry.h"
#include "platform/ui/screens/Hourglass.h"
#include "platform/ui/Prompt.h"
#include "shell/CommandRegistry.h"
#include "shell/MeetOpener.h"
#include "shell/ShellState.h"
#include "shell/Startup.h"
#include "shell/UserRights.h"
#include "shell/screens/HelpWindow.h"
#include "shell/maintenance/BackupRestore.h"
#include "shell/maintenance/Updates.h"
#include "shell/maintenance/MaintenanceReports.h"
#include "shell/maintenance/RepairCommand.h"
#include "shell/maintenance/screens/frmGenericFormQuestions.h"
#include "platform/report/ReportEngine.h"
#include "reports/ReportPrinting.h"
#include "shell/screens/InfoScreens.h"
#include "shell/screens/MainWindowMaintenance.h"
#include "shell/screens/PictureScreens.h"
#include "shell/screens/UserAdminDialogs.h"
#include "shell/screens/frmLogIn.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QMenuBar>
#include <QScreen>

namespace velmora::shell {

namespace {

void say(ui::Prompt& prompt, const QString& text)
{
    prompt.message(text, ProgramMessageTitle(), ui::Icon::None);
}

// The 16 commands that need an open meet.
const char* const kMeetCommands[] = {"mnuSetup", "mnuEvents", "mnuAthlete", "mnuRelays", "mnuTeams", "mnuSeeding",
                                     "mnuRun", "mnuReports", "mnuLabels", "mnuSaveAs", "mnuBackupdb", "mnuPurge",
                                     "mnuImport", "mnuExport", "mnuOpenSingleOrMultiUser", "mnuNetworkAdmin"};

// Submenu titles: enabled with a meet whatever their items are.
bool isMenuTitle(const QString& name)
{
    static const QStringList titles = {QStringLiteral("mnuSetup"), QStringLiteral("mnuReports"),
                                       QStringLiteral("mnuLabels"), QStringLiteral("mnuPurge"),
                                       QStringLiteral("mnuImport"), QStringLiteral("mnuExport")};
    return titles.contains(name);
}

// Works for a whole table as well as for a SELECT with a condition: it asks only whether a first
// row comes back, so the result says nothing about how many there are.
bool tableIsEmpty(database::MeetSession& session, const QString& sql)
{
    return !session.MeetDatabase().selectFirst(sql).has_value();
}

// A command that needs rows in the meet first (events, sessions): without them it says so.
std::function<void()> whenRowsExist(const ProgramContext& context, const QString& sql, const QString& refusal,
                                    const QString& command)
{
    // The strings are copied into the lambda, because the arguments are references that may be
    // gone by the time the menu item is used; the context is kept by reference and must outlive
    // the handler. The lambda calls the registry's runCommand() and not runMenuCommand(), which
    // would find this same handler under the same name and go round without end.
    return [=, &context] {
        if (tableIsEmpty(context.session, sql)) {
            say(context.prompt, refusal);
            return;
        }
        context.commands.runCommand(command);
    };
}

} // namespace

// The order of the steps matters. The labels and the wait panel exist before anything sets their
// text, the menus before the calls that look up actions by name, and the handlers before
// setMenuState(), which asks them what can run. The session hook, the ShowHelpFile command and the
// quit connection come last and call back into a window that is built.
frmVelmora::frmVelmora(ProgramContext& context, QWidget* parent)
    : QMainWindow(parent)
    , m_context(context)
    , m_maintenance(std::make_unique<MainWindowMaintenance>(*this))
    , m_rptCrystalMain(std::make_unique<report::ReportEngine>())
{
    setObjectName(QStringLiteral("frmVelmora"));
    ShellState& state = this->state();
    state.TitlePrefix = TitlePrefixBase();
    m_context.prompt.setCaption(ProgramMessageTitle());

    // The whole screen: maximized, and, once restored, still with its title bar on the screen
    // (move() places the frame, not the inside of the window).
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        resize(area.width(), qMax(200, area.height() - ui::twipsToPixels(25)));
        move(area.topLeft());
    }
    setWindowState(windowState() | Qt::WindowMaximized);

    m_background = new QLabel(this);
    m_background->setObjectName(QStringLiteral("vsImage"));
    m_background->setAlignment(Qt::AlignCenter);
    m_background->setAutoFillBackground(true);
    // The picture fills whatever room the window has; it never sizes the window.
    m_background->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // The window's keys (Esc, F1) need a focus to come back to after the menu bar was used by
    // keyboard; without one the menu bar kept the focus and took them.
    m_background->setFocusPolicy(Qt::StrongFocus);
    setCentralWidget(m_background);
    m_background->setFocus();
    // The title labels are children of the picture and stand in no layout, so placeTitleLabels()
    // has to position them after each change of text or size. They start hidden: setTitleLabels()
    // shows 0 and 1, and setMenuState() shows 4 and 5 once a meet is open.
    for (int i = 0; i < 6; ++i) {
        m_titleLabels[i] = new QLabel(m_background);
        m_titleLabels[i]->setObjectName(QStringLiteral("lblZorv_%1").arg(i));
        m_titleLabels[i]->hide();
    }
    QFont big = font();
    big.setFamily(QStringLiteral("Times New Roman"));
    big.setPointSize(36);
    big.setBold(true);
    m_titleLabels[1]->setFont(big);
    big.setPointSize(20);
    m_titleLabels[0]->setFont(big);
    QFont small = font();
    small.setPointSize(12);
    small.setBold(true);
    for (int i = 2; i < 6; ++i)
        m_titleLabels[i]->setFont(small);

    m_waitPanel = new QLabel(this);
    m_waitPanel->setObjectName(QStringLiteral("pnlZipProgress"));
    m_waitPanel->setFrameShape(QFrame::Panel);
    m_waitPanel->setFrameShadow(QFrame::Raised);
    m_waitPanel->setAlignment(Qt::AlignCenter);
    m_waitPanel->setAutoFillBackground(true);
    m_waitPanel->hide();
    // The loop goes over the addresses of the two members, so that each new bar is stored in the
    // member itself. The bars are children of the wait panel and disappear with it; they stay
    // hidden until showZipStatus() needs them.
    for (QProgressBar** bar : {&m_zipMajor, &m_zipMinor}) {
        *bar = new QProgressBar(m_waitPanel);
        (*bar)->setRange(0, 100);
        (*bar)->setTextVisible(true);
        (*bar)->setFormat(QString());
        (*bar)->hide();
    }
    m_zipMajor->setObjectName(QStringLiteral("dzMajorStat"));
    m_zipMinor->setObjectName(QStringLiteral("dzMinorStat"));

    // The background picture: the shipped one becomes the user's own on first start.
    const QDir program(files::programFolder());
    if (QFile::exists(program.filePath(QStringLiteral("default.bmp"))) && !QFile::exists(program.filePath(QStringLiteral("zorv.bmp"))))
        QFile::copy(program.filePath(QStringLiteral("default.bmp")), program.filePath(QStringLiteral("zorv.bmp")));
    // The file is looked for again because the copy above may not have succeeded. The copy is made
    // only while zorv.bmp is absent, so a picture already there is kept.
    if (QFile::exists(program.filePath(QStringLiteral("zorv.bmp"))))
        setBackgroundPicture(program.filePath(QStringLiteral("zorv.bmp")));

    // The menu items connect to a command name and not to a handler, which is why the menus can be
    // built before the handlers exist. setMenuState() needs both: it walks the actions and asks
    // commandAvailable() about each.
    buildMenus();
    defineHandlers();
    setCaption(noMeetCaption(state));
    setMenuState();
    // A high school or college meet names its teams schools: the loader says so as it reads the
    // meet's class, at every open and after every saved set-up.
    session().hooks().teamCaptionChanged = [this](const QString& caption) { showTeamCaption(caption); };
    showTeamCaption(session().TeamMenuCaption());

    // Other screens' F1 shows the same help window.
    m_context.commands.registerCommand(QStringLiteral("ShowHelpFile"),
                                       [this] { showHelpPage(QStringLiteral("zorv.html")); });

    // The window is the context object of this connection, so it ends with the window.
    // exitProgram() sets m_exitDone before it runs the same steps, so when its own exit(0) leads
    // to aboutToQuit the steps are not run a second time.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        // The desktop session is ending (or the program quits some other way): this user's
        // locks and log-on are released all the same.
        if (!m_exitDone) {
            m_exitDone = true;
            RunExitSteps(session(), services(), m_context.ftp);
        }
    });
}

// The hook and the command live in objects that belong to the context and hold lambdas with this
// window's pointer, so both are taken back before the window goes. The picture is a plain pointer
// without a parent and is deleted by hand.
frmVelmora::~frmVelmora()
{
    session().hooks().teamCaptionChanged = {};
    m_context.commands.unregisterCommand(QStringLiteral("ShowHelpFile"));
    delete m_picture;
}

// ---------------------------------------------------------------- menus

QAction* frmVelmora::addCommand(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    const QString command = action->objectName();
    connect(action, &QAction::triggered, this, [this, command] { runMenuCommand(command); });
    if (menu)
        menu->addAction(action);
    else
        menuBar()->addAction(action);
    m_actions.insert(command, action);
    return action;
}

// The name goes to the menu as well as to its action. setRecentDatabases() and showTeamCaption()
// find the QMenu through findChild(), while the enabling in setMenuState() works on the action,
// which greys out the title and with it the way to the items below.
QMenu* frmVelmora::addSubmenu(QMenu* parent, const char* name, const QString& caption)
{
    QMenu* menu = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    m_actions.insert(QString::fromLatin1(name), menu->menuAction());
    return menu;
}

void frmVelmora::buildMenus()
{
    QMenu* file = addSubmenu(nullptr, "mnuFile", QStringLiteral("&File"));
    addCommand(file, "mnuOpenDb", QStringLiteral("&Open / New"), QKeySequence(QStringLiteral("Ctrl+O")));
    addCommand(file, "mnuSaveAs", QStringLiteral("&Save As"));
    file->addSeparator();
    addCommand(file, "mnuBackupdb", QStringLiteral("&Backup..."), QKeySequence(QStringLiteral("Ctrl+B")));
    addCommand(file, "mnuRestoredb", QStringLiteral("&Restore..."), QKeySequence(QStringLiteral("Ctrl+R")));
    addCommand(file, "mnuRepair", QStringLiteral("Repair &Database"));
    QMenu* purge = addSubmenu(file, "mnuPurge", QStringLiteral("&Purge"));
    addCommand(purge, "mnuPurgeRemoveData", QStringLiteral("&Remove Data Selectively"));
    addCommand(purge, "mnuPurgeResetResultsOnly", QStringLiteral("Reset &Event Results Only"));
    addCommand(purge, "mnuPurgeResetResultsSeeding", QStringLiteral("Reset Event Results and &Seeding"));
    addCommand(purge, "mnuPurgeScores", QStringLiteral("Reset S&cores"));
    file->addSeparator();
    QMenu* import = addSubmenu(file, "mnuImport", QStringLiteral("&Import"));
    addCommand(import, "mnuImpEntries", QStringLiteral("&Entries"));
    addCommand(import, "mnuImpRosters", QStringLiteral("Athlete R&osters"));
    addCommand(import, "mnuImpMergeEntries", QStringLiteral("Mer&ge Entries (Velmora to Velmora)"));
    addCommand(import, "mnuImpResults", QStringLiteral("&Merge Results (Velmora to Velmora)"));
    import->addSeparator();
    addCommand(import, "mnuImpSemiColon", QStringLiteral("Semi-&Colon Delimited Rosters/Entries"));
    addCommand(import, "mnuImpRecords", QStringLiteral("Recor&ds"));
    QMenu* exportMenu = addSubmenu(file, "mnuExport", QStringLiteral("&Export"));
    addCommand(exportMenu, "mnuExpResultsToOQ", QStringLiteral("Results for &Ostrana"));
    exportMenu->addSeparator();
    addCommand(exportMenu, "mnuExpEntries", QStringLiteral("&Entries for Velmora Merge of same meet"));
    addCommand(exportMenu, "mnuExpRosters", QStringLiteral("Athletes / &Teams / Email"));
    addCommand(exportMenu, "mnuExpAdvancers", QStringLiteral("&Advancers"));
    addCommand(exportMenu, "mnuExpAdvancersCrossCountry", QStringLiteral("Advancers for &Cross Country"));
    addCommand(exportMenu, "mnuExpResultsToVL", QStringLiteral("&Results for Velmora Merge of same meet"));
    exportMenu->addSeparator();
    // The item is created but not shown. It still has its entry in m_actions and a handler, so
    // code that looks the command up by name finds it.
    addCommand(exportMenu, "mnuExpSemiColonEntries", QStringLiteral("Semi-colon &Delimited Entries"))->setVisible(false);
    addCommand(exportMenu, "mnuExpSemiColonResults", QStringLiteral("&Semi-colon Delimited Results"));
    addCommand(exportMenu, "mnuExpRecords", QStringLiteral("Recor&ds"));
    exportMenu->addSeparator();
    addCommand(exportMenu, "mnuExpMeetEvents", QStringLiteral("&Meet Events for Ostrana"));
    addCommand(file, "mnuUnzipAnyFile", QStringLiteral("Un&zip any File"));
    file->addSeparator();
    addCommand(file, "mnuInstallUpdate", QStringLiteral("Install &Update"));
    addCommand(file, "mnuCreateUpdate", QStringLiteral("&Create Update"));
    file->addSeparator();
    addCommand(file, "mnuOpenSingleOrMultiUser", QStringLiteral("Open in &Multi-User Mode"));
    addCommand(file, "mnuNetworkAdmin", QStringLiteral("&Network Administration"));
    file->addSeparator();
    addCommand(file, "mnuExitProg", QStringLiteral("E&xit..."), QKeySequence(QStringLiteral("Ctrl+Q")));
    // This separator has to stay the last entry built into the File menu: setRecentDatabases()
    // appends its items at the end, and they are meant to stand below it. It takes number 0 of the
    // mnuDbList names, so the files start at 1.
    m_recentSeparator = file->addSeparator();
    m_recentSeparator->setObjectName(QStringLiteral("mnuDbList_0"));

    QMenu* setup = addSubmenu(nullptr, "mnuSetup", QStringLiteral("Set-&up"));
    addCommand(setup, "mnuMeetDesc", QStringLiteral("&Meet Set-up"));
    addCommand(setup, "mnuAthParam", QStringLiteral("&Athlete / Relay Preferences"));
    addCommand(setup, "mnuSeedPref", QStringLiteral("Seeding &Preferences"));
    addCommand(setup, "mnuReportPref", QStringLiteral("&Report Preferences"));
    setup->addSeparator();
    addCommand(setup, "mnuEntryScoringPref", QStringLiteral("&Entry / Scoring Preferences"));
    addCommand(setup, "mnuScoring", QStringLiteral("&Scoring Set-up"));
    setup->addSeparator();
    QMenu* divReg = addSubmenu(setup, "mnuDivReg", QStringLiteral("&Division / Region Names"));
    addCommand(divReg, "mnuDivisionsSetup", QStringLiteral("&Divisions"));
    addCommand(divReg, "mnuRegionsSetup", QStringLiteral("&Regions"));
    QMenu* language = addSubmenu(setup, "mnuLanguage", QStringLiteral("&Language Preferences"));
    addCommand(language, "mnuLanguageKeyWords", QStringLiteral("&Keywords"));
    addCommand(language, "mnuLanguagePhrases", QStringLiteral("&Phrases"));
    addCommand(language, "mnuLanguageEventNames", QStringLiteral("&Event Names"));
    setup->addSeparator();
    addCommand(setup, "mnuTimingConsole", QStringLiteral("Photo &Finish Interface"));
    addCommand(setup, "mnuScoreboardVendor", QStringLiteral("Alpha Scoreboard &Interface"));
    addCommand(setup, "mnuButtonInterface", QStringLiteral("&Button Finish Interface"));
    addCommand(setup, "mnuFieldLynxInterface", QStringLiteral("FieldL&ynx Interface"));
    setup->addSeparator();
    QMenu* options = addSubmenu(setup, "mnuOptions", QStringLiteral("&Options"));
    addCommand(options, "mnuPersonalPref", QStringLiteral("&Personal Preferences"));
    addCommand(options, "mnuGlobalChanges", QStringLiteral("&Global Changes"));
    addCommand(options, "mnuImpPict", QStringLiteral("&Import Picture"));
    addCommand(options, "mnuColor", QStringLiteral("Picture &Color"));
    addCommand(options, "mnuMyComputer", QStringLiteral("&My Computer"));

    // These commands sit on the menu bar themselves, and their letters share it with the submenu
    // titles. A new letter here also counts in menuBarCaption(), which looks for a free one for
    // the teams caption.
    addCommand(nullptr, "mnuEvents", QStringLiteral("&Events"));
    addCommand(nullptr, "mnuAthlete", QStringLiteral("&Athletes"));
    addCommand(nullptr, "mnuRelays", QStringLiteral("Rela&ys"));
    addCommand(nullptr, "mnuTeams", QStringLiteral("&Teams"));
    addCommand(nullptr, "mnuSeeding", QStringLiteral("&Seeding"));
    addCommand(nullptr, "mnuRun", QStringLiteral("Ru&n"));

    QMenu* reports = addSubmenu(nullptr, "mnuReports", QStringLiteral("&Reports"));
    addCommand(reports, "mnuRptAboutZorv", QStringLiteral("A&bout Zorv"));
    addCommand(reports, "mnuRptAdministrative", QStringLiteral("A&dministrative"));
    addCommand(reports, "mnuRptEvent", QStringLiteral("&Events"));
    addCommand(reports, "mnuRptTeam", QStringLiteral("&Teams"));
    addCommand(reports, "mnuRptAthlete", QStringLiteral("&Athlete Rosters"));
    addCommand(reports, "mnuRptSessions", QStringLiteral("&Sessions"));
    addCommand(reports, "mnuRptMultiTables", QStringLiteral("Combined E&vent Tables"));
    addCommand(reports, "mnuRptAgeGrading", QStringLiteral("Age Grad&ing Tables"))->setVisible(false);
    reports->addSeparator();
    QMenu* generic = addSubmenu(reports, "mnuRptGenericForms", QStringLiteral("&Generic Forms"));
    addCommand(generic, "mnuRptGenericFormsEntry", QStringLiteral("&Entry Form"));
    addCommand(generic, "mnuRptGenericFormsHeatSheet", QStringLiteral("&Finish Line Sheet"));
    addCommand(generic, "mnuRptGenericFormsVertical", QStringLiteral("&Vertical Events"));
    addCommand(generic, "mnuRptGenericFormsHorizJumps", QStringLiteral("Horizontal &Jumps"));
    addCommand(generic, "mnuRptGenericFormsHorizThrows", QStringLiteral("Horizontal &Throws"));
    addCommand(reports, "mnuRptEntries", QStringLiteral("E&ntry Lists"));
    addCommand(reports, "mnuRptMeetCheckin", QStringLiteral("Meet &Check-in"));
    addCommand(reports, "mnuRptWarmupSheet", QStringLiteral("&Warm-up Report"));
    reports->addSeparator();
    addCommand(reports, "mnuRptPsychSheet", QStringLiteral("&Performance Lists"));
    addCommand(reports, "mnuRptMeetProgram", QStringLiteral("&Meet Program"));
    addCommand(reports, "mnuRptFinishLineSheets", QStringLiteral("Finish &Line Sheets"));
    addCommand(reports, "mnuRptFieldScoreSheets", QStringLiteral("&Field Event Score Sheets"));
    addCommand(reports, "mnuRptLapTimer", QStringLiteral("Lap Counter S&heets"));
    reports->addSeparator();
    addCommand(reports, "mnuRptResults", QStringLiteral("&Results"));
    addCommand(reports, "mnuRptTeamScores", QStringLiteral("Sc&ores"));
    reports->addSeparator();
    addCommand(reports, "mnuRptMeetSummary", QStringLiteral("Meet Summar&y"));
    addCommand(reports, "mnuRptExceptions", QStringLiteral("E&xceptions Report"));
    addCommand(reports, "mnuRptMedalCount", QStringLiteral("Medal Co&unt"));

    QMenu* labels = addSubmenu(nullptr, "mnuLabels", QStringLiteral("&Labels"));
    addCommand(labels, "mnuLabelMailing", QStringLiteral("&Competitor / Mailing / Registration Labels"));
    addCommand(labels, "mnuLabelDeck", QStringLiteral("&Entry Cards/Tag Labels"));
    addCommand(labels, "mnuLabelAward", QStringLiteral("&Award Labels"));
    addCommand(labels, "mnuLabelBarCodes", QStringLiteral("&Bar Code Competitor Labels"));

    QMenu* web = addSubmenu(nullptr, "mnuWeb", QStringLiteral("&Web"));
    addCommand(web, "mnuWebBrowser", QStringLiteral("&Web Browser"));
    addCommand(web, "mnuDirectAthletics", QStringLiteral("&DirectAthletics"));

    QMenu* help = addSubmenu(nullptr, "mnuHelp", QStringLiteral("&Help"));
    addCommand(help, "mnuHelpContent", QStringLiteral("&Contents"));
    addCommand(help, "mnuReleaseNotes", QStringLiteral("&Release Notes"));
    addCommand(help, "mnuHelpAbout", QStringLiteral("A&bout"));
    addCommand(help, "mnuTechSupport", QStringLiteral("&Tech Support"));
    addCommand(help, "mnuHelpLicense", QStringLiteral("&License Agreement"));
    addCommand(help, "mnuHelpCustom", QStringLiteral("Custom &Help"));
}

// Commands handled here; every other command runs what another area registered under its
// name, and is disabled while nothing is.
void frmVelmora::defineHandlers()
{
    // runMenuCommand() looks in this map before it turns to the registry, so an entry here takes
    // the place of a registered command of the same name. An entry that only checks something and
    // then passes on to a registered screen needs a line in commandAvailable() too, or its item
    // would be enabled with no screen behind it.
    m_handlers.insert(QStringLiteral("mnuOpenDb"), [this] { OpenNewOrSaveAsDatabase(*this, false); });
    m_handlers.insert(QStringLiteral("mnuSaveAs"), [this] { SaveAsCommand(*this); });
    m_handlers.insert(QStringLiteral("mnuOpenSingleOrMultiUser"), [this] { SwitchUserMode(*this); });
    m_handlers.insert(QStringLiteral("mnuNetworkAdmin"), [this] {
        // The function gives two answers: refused ends the command with no dialog, and only
        // otherwise does the returned value choose between the administrator's dialog and the one
        // for the passwords.
        bool refused = false;
        const bool admin = NetworkAdminShowsAdminDialog(session(), &refused);
        if (refused)
            return;
        if (admin)
            m_context.forms.get<frmLogInAdminPassWords>(m_context).exec();
        else
            m_context.forms.get<frmLogInPasswords>(m_context).exec();
    });
    m_handlers.insert(QStringLiteral("mnuExitProg"), [this] { exitProgram(); });
    m_handlers.insert(QStringLiteral("mnuRepair"), [this] { RepairDatabaseCommand(*m_maintenance); });
    m_handlers.insert(QStringLiteral("mnuBackupdb"), [this] { BackupDatabaseCommand(*m_maintenance); });
    m_handlers.insert(QStringLiteral("mnuRestoredb"), [this] { RestoreDatabaseCommand(*m_maintenance); });
    m_handlers.insert(QStringLiteral("mnuInstallUpdate"),
                      [this] { InstallUpdateCommand(*m_maintenance, state(), m_context.printing.ReportPrinted); });
    m_handlers.insert(QStringLiteral("mnuCreateUpdate"), [this] { CreateUpdateCommand(*m_maintenance); });
    m_handlers.insert(QStringLiteral("mnuUnzipAnyFile"), [this] { UnzipAnyFileCommand(*m_maintenance, state()); });
    m_handlers.insert(QStringLiteral("mnuRptAboutZorv"), [this] {
        const MaintenanceReportSettings settings = MenuReportSettings(session(), m_context.printing, state().ImportExportBusy);
        AdminReportInput input;
        input.releaseLabel = ReleaseLabel();
        input.revisionDate = RevisionDate();
        input.meetDatabase = &session().MeetDatabase();
        PrintAdminReport(*m_rptCrystalMain, m_context.printing, m_context.prompt, input, settings);
    });
    // This sheet asks its questions first and prints nothing unless they were accepted. The three
    // other generic sheets below have no questions and go through printGenericSheet() with fixed
    // values.
    m_handlers.insert(QStringLiteral("mnuRptGenericFormsHeatSheet"), [this] {
        frmGenericFormQuestions& questions = m_context.forms.get<frmGenericFormQuestions>(m_context.printing, m_context.prompt,
                                                                                                 m_context.settings.EnterKeyMovesField);
        questions.exec();
        if (!questions.Accept())
            return;
        const MaintenanceReportSettings settings = MenuReportSettings(session(), m_context.printing, state().ImportExportBusy);
        PrintGenericSheet(*m_rptCrystalMain, m_context.printing, m_context.prompt, questions.IndRel(), QStringLiteral("L"), questions.NumLanes(),
                          questions.InclSignature(), settings, questions.InclRelNames());
    });
    m_handlers.insert(QStringLiteral("mnuRptGenericFormsVertical"), [this] { printGenericSheet(QStringLiteral("V")); });
    m_handlers.insert(QStringLiteral("mnuRptGenericFormsHorizJumps"), [this] { printGenericSheet(QStringLiteral("J")); });
    m_handlers.insert(QStringLiteral("mnuRptGenericFormsHorizThrows"), [this] { printGenericSheet(QStringLiteral("H")); });
    m_handlers.insert(QStringLiteral("mnuExpSemiColonEntries"), [this] {
        say(m_context.prompt, QStringLiteral("Export of Entries in semi-colon delimited format. ") + NotCompletedMessage());
    });
    m_handlers.insert(QStringLiteral("mnuExpRecords"), [this] { say(m_context.prompt, QStringLiteral("Go to Events / Records to export records.")); });
    m_handlers.insert(QStringLiteral("mnuRptAgeGrading"), [this] {
        say(m_context.prompt, QStringLiteral("Age-Grading Table Reports. ") + NotCompletedMessage());
    });
    m_handlers.insert(QStringLiteral("mnuPersonalPref"), [this] { m_context.forms.get<frmPersonalPref>(m_context).exec(); });
    m_handlers.insert(QStringLiteral("mnuMyComputer"), [this] { m_context.forms.get<frmMyComputer>().exec(); });
    m_handlers.insert(QStringLiteral("mnuHelpAbout"), [this] { m_context.forms.get<frmHelpAbout>().exec(); });
    m_handlers.insert(QStringLiteral("mnuTechSupport"), [this] { m_context.forms.get<frmTechSupport>().exec(); });
    m_handlers.insert(QStringLiteral("mnuImpPict"), [this] {
        frmSelPicture& picture = m_context.forms.get<frmSelPicture>(m_context.prompt);
        picture.setMainWindow(this);
        picture.exec();
    });
    m_handlers.insert(QStringLiteral("mnuColor"), [this] {
        frmColorPict& colour = m_context.forms.get<frmColorPict>(m_context.settings);
        colour.setMainWindow(this);
        colour.exec();
    });
    m_handlers.insert(QStringLiteral("mnuHelpContent"), [this] { showHelpPage(QStringLiteral("zorv.html")); });
    m_handlers.insert(QStringLiteral("mnuReleaseNotes"), [this] { showHelpPage(QStringLiteral("zorvreleasenotes.html")); });
    m_handlers.insert(QStringLiteral("mnuHelpLicense"), [this] { showHelpPage(QStringLiteral("zorvlicense.html")); });
    m_handlers.insert(QStringLiteral("mnuHelpCustom"), [this] { showHelpPage(QStringLiteral("zorvcustom.html")); });

    // Commands with a condition of their own before the other area's screen opens.
    m_handlers.insert(QStringLiteral("mnuEvents"), [this] {
        // Events may change what the athlete roster lists: it reads its list again when next shown.
        m_context.commands.runCommand(QStringLiteral("RosterRequery"));
        m_context.commands.runCommand(QStringLiteral("frmEvents"));
    });
    m_handlers.insert(QStringLiteral("mnuMeetDesc"), [this] { m_context.commands.runCommand(QStringLiteral("frmMeetDesc")); });
    m_handlers.insert(QStringLiteral("mnuRelays"), [this] {
        if (tableIsEmpty(session(), QStringLiteral("SELECT ind_rel FROM event WHERE ind_rel = 'R'"))) {
            say(m_context.prompt, QStringLiteral("No relay events set-up...go to Events Menu !"));
            return;
        }
        // A yield to what is pending but the official's own keys: those typed at once after the
        // command are for the relays screen, which takes them as it shows.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        m_context.commands.runCommand(QStringLiteral("mnuRelays"));
    });
    m_handlers.insert(QStringLiteral("mnuSeeding"),
                      whenRowsExist(m_context, QStringLiteral("SELECT * FROM event"),
                                    QStringLiteral("Must set-up events first before seeding !"),
                                    QStringLiteral("mnuSeeding")));
    m_handlers.insert(QStringLiteral("mnuRun"),
                      whenRowsExist(m_context, QStringLiteral("SELECT * FROM event"),
                                    QStringLiteral("Must set-up events first !"),
                                    QStringLiteral("mnuRun")));
    m_handlers.insert(QStringLiteral("mnuRptSessions"),
                      whenRowsExist(m_context, QStringLiteral("SELECT * FROM session"),
                                    QStringLiteral("No sessions have been set-up, so cannot create a session report !"),
                                    QStringLiteral("mnuRptSessions")));
    m_handlers.insert(QStringLiteral("mnuRptWarmupSheet"),
                      whenRowsExist(m_context, QStringLiteral("SELECT * FROM session"),
                                    QStringLiteral("No sessions have been set-up, so cannot create a warm-up report !"),
                                    QStringLiteral("mnuRptWarmupSheet")));
    m_handlers.insert(QStringLiteral("mnuWebBrowser"), [this] {
        if (session().MultiUserMode()) {
            say(m_context.prompt, QStringLiteral("Must be Admin User in Single-User Mode to Access the Web Browser."));
            return;
        }
        ShellState& state = this->state();
        // The flag is lowered before the browser opens and raised only if a downloaded update's
        // path is in the state once the browser command returns. The install then goes through
        // runMenuCommand() like a choice from the menu, with its own availability check and
        // dispatch inside the one still running.
        state.InstallFromDownload = false;
        m_context.commands.runCommand(QStringLiteral("mnuWebBrowser"));
        if (!state.DownloadedUpdatePath.isEmpty()) {
            state.InstallFromDownload = true;
            runMenuCommand(QStringLiteral("mnuInstallUpdate"));
        }
    });
}

// The screen a command leads to, where it is another area's.
bool frmVelmora::commandAvailable(const QString& command) const
{
    // These commands have a handler in this window, but the handler ends in a screen that another
    // area registers. Without the table, m_handlers alone would make them look available.
    // mnuEvents, for example, is in m_handlers from the start, yet it counts as available only
    // while frmEvents is registered.
    static const QHash<QString, QString> screenOf = {
        {QStringLiteral("mnuEvents"), QStringLiteral("frmEvents")},
        {QStringLiteral("mnuMeetDesc"), QStringLiteral("frmMeetDesc")},
        {QStringLiteral("mnuRelays"), QStringLiteral("mnuRelays")},
        {QStringLiteral("mnuSeeding"), QStringLiteral("mnuSeeding")},
        {QStringLiteral("mnuRun"), QStringLiteral("mnuRun")},
        {QStringLiteral("mnuRptSessions"), QStringLiteral("mnuRptSessions")},
        {QStringLiteral("mnuRptWarmupSheet"), QStringLiteral("mnuRptWarmupSheet")},
        {QStringLiteral("mnuWebBrowser"), QStringLiteral("mnuWebBrowser")},
    };
    // No handler is defined under a submenu title's name, so without this answer the title would
    // count as unavailable and setMenuState() would disable the whole submenu even with a meet
    // open.
    if (isMenuTitle(command))
        return true;
    const auto screen = screenOf.constFind(command);
    if (screen != screenOf.constEnd())
        return m_context.commands.hasCommand(screen.value());
    return m_handlers.contains(command) || m_context.commands.hasCommand(command);
}

QAction* frmVelmora::menuAction(const QString& objectName) const
{
    // value() gives null for a name that is not in the map, and the search then goes on to the
    // recent files, which are kept apart because they are rebuilt. A pointer to one of those is
    // good only until the next setRecentDatabases(), and the final result can be null, so callers
    // have to test it.
    if (QAction* action = m_actions.value(objectName))
        return action;
    for (QAction* action : m_recentActions) {
        if (action->objectName() == objectName)
            return action;
    }
    return nullptr;
}

bool frmVelmora::backupMeet()
{
    return BackupDatabaseCommand(*m_maintenance);
}

// The kind is handed on as it is. The remaining values are fixed here because these sheets have no
// dialog that would ask for them. The settings are read afresh for each print, so they follow the
// session as it stands at that moment.
void frmVelmora::printGenericSheet(const QString& kind)
{
    const MaintenanceReportSettings settings = MenuReportSettings(session(), m_context.printing, state().ImportExportBusy);
    PrintGenericSheet(*m_rptCrystalMain, m_context.printing, m_context.prompt, kind, QStringLiteral("F"), 0, false, settings);
}

// The single way from a menu name to running code, also used by this window when it starts a
// command itself. A command that cannot run is dropped silently here, so calling it for a disabled
// item does no harm. Everything else goes through dispatchCommand() and, inside it, through
// runGuarded(), which gets the prompt and the item's plain words for reporting.
void frmVelmora::runMenuCommand(const QString& command)
{
    if (!commandAvailable(command))
        return;
    const auto handler = m_handlers.constFind(command);
    // A refused write that no window of the command said is said with the menu's words for it.
    const QAction* item = menuAction(command);
    // The menu text is reduced to plain words by taking out the ampersand and the dots:
    // "&Backup..." becomes "Backup" and "E&xit..." becomes "Exit". It is read at each run, because
    // captions such as the one for repairing change with the state of the meet.
    const QString named = item ? item->text().remove(u'&').remove(QStringLiteral("...")).trimmed() : QString();
    // The lambdas hold the iterator, the command and the words by reference. They are good only
    // while this call is on the stack, so they must be run during the dispatch and not be stored
    // for later.
    if (handler != m_handlers.constEnd())
        m_context.commands.dispatchCommand(session(), state(), command, [this, &handler, &named] {
            runGuarded(m_context.prompt, handler.value(), named);
        });
    else
        m_context.commands.dispatchCommand(session(), state(), command, [this, &command, &named] {
            runGuarded(m_context.prompt, [this, &command] { m_context.commands.runCommand(command); }, named);
        });
}

// ---------------------------------------------------------------- title and menu state

void frmVelmora::setCaption(const QString& caption)
{
    setWindowTitle(caption);
}

QString frmVelmora::caption() const
{
    return windowTitle();
}

void frmVelmora::setTitleLabels()
{
    // The program runs on Linux: its name stands alone.
    m_titleLabels[0]->setText(QString());
    m_titleLabels[1]->setText(QStringLiteral("Velmora"));
    m_titleLabels[0]->show();
    m_titleLabels[1]->show();
    placeTitleLabels();
    SetTitleLabelColor(m_context.settings.PictureColor);
}

// Lays the labels out by hand from the size of the picture area, the large name first and label 0
// below it. In an area 1000 wide and 600 high, a name of 200 by 50 goes to x (1000 - 200) / 4 =
// 200 and y 600 / 6 = 100, and the next label starts at 100 + 50 + 8 = 158. Labels 2, 4 and 5
// follow after a wider gap, with their left edge on that of the name. adjustSize() comes before
// each move because the position depends on the label's size.
void frmVelmora::placeTitleLabels()
{
    const int w = m_background->width();
    int y = m_background->height() / 6;
    for (int i : {1, 0}) {
        QLabel* label = m_titleLabels[i];
        label->adjustSize();
        label->move((w - label->width()) / 4, y);
        y += label->height() + 8;
    }
    y += 24;
    const int left = (w - m_titleLabels[1]->width()) / 4;
    for (int i : {2, 4, 5}) {
        QLabel* label = m_titleLabels[i];
        label->adjustSize();
        label->move(left, y);
        y += label->height() + 6;
    }
}

void frmVelmora::SetTitleLabelColor(int colorIndex)
{
    static const QColor colours[8] = {QColor(255, 0, 0), QColor(255, 255, 255), QColor(0, 0, 255), QColor(255, 255, 0),
                                      QColor(0, 255, 0), QColor(0, 0, 0),       QColor(255, 0, 255), QColor(0, 255, 255)};
    // An index outside 0 to 7 gives black, so a stored setting that is out of range cannot read
    // past the table.
    const QColor colour = colorIndex >= 0 && colorIndex < 8 ? colours[colorIndex] : QColor(0, 0, 0);
    for (QLabel* label : m_titleLabels) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, colour);
        label->setPalette(p);
    }
}

// Has to be called after a meet is opened or closed or the user mode changes, since nothing here
// follows the session by itself. It refreshes the mode and user labels, enables the commands,
// hands the database to the printing context and sets the two captions that depend on the state.
void frmVelmora::setMenuState()
{
    const bool open = meetIsOpen(session());
    if (open) {
        const QString mode = session().MultiUserMode() ? QStringLiteral("Multi-User Mode") : QStringLiteral("Single-User Mode");
        const QString user = QStringLiteral("User Name:  ") + session().LoggedInUserName();
        if (m_titleLabels[4]->text() != mode)
            m_titleLabels[4]->setText(mode);
        if (m_titleLabels[5]->text() != user)
            m_titleLabels[5]->setText(user);
        m_titleLabels[4]->show();
        m_titleLabels[5]->show();
    } else {
        m_titleLabels[4]->setText(QStringLiteral(" "));
        m_titleLabels[5]->setText(QStringLiteral(" "));
    }
    placeTitleLabels();
    SetTitleLabelColor(m_context.settings.PictureColor);

    // A meet command needs both an open meet and something that can run it. For the submenu titles
    // in the list the second part is answered with yes by commandAvailable(), so they depend on
    // the meet alone.
    for (const char* name : kMeetCommands) {
        const QString command = QString::fromLatin1(name);
        if (QAction* action = m_actions.value(command))
            action->setEnabled(open && commandAvailable(command));
    }
    // Every other command: enabled exactly when something can run it.
    for (auto it = m_actions.constBegin(); it != m_actions.constEnd(); ++it) {
        // The meet commands were settled above and must be passed over here, or they would be
        // enabled again without a meet. m_actions also holds titles such as mnuFile that have no
        // handler, so isKnownCommand() must turn those down, or this loop could disable a whole
        // menu.
        bool meetCommand = false;
        for (const char* name : kMeetCommands)
            meetCommand = meetCommand || it.key() == QLatin1String(name);
        if (!meetCommand && isKnownCommand(it.key()))
            it.value()->setEnabled(commandAvailable(it.key()));
    }
    // The printing context gets a bare pointer to the session's database and null when no meet is
    // open, so reports see a change of meet only after this has run.
    m_context.printing.MeetDatabasePath = session().MeetDatabasePath();
    m_context.printing.MeetDatabase = open ? &session().MeetDatabase() : nullptr;
    // The action is used without a null test here and in the lines below. This relies on
    // buildMenus() having made it under exactly this name.
    m_actions.value(QStringLiteral("mnuRepair"))
        ->setText(open ? QStringLiteral("Repair and Compact &Database") : QStringLiteral("Repair &Database"));
    // The mode item always offers the other mode. S belongs to Save As, so the single-user
    // caption has its own key.
    m_actions.value(QStringLiteral("mnuOpenSingleOrMultiUser"))
        ->setText(session().MultiUserMode() && open ? QStringLiteral("Open in Sin&gle-User Mode")
                                                    : QStringLiteral("Open in &Multi-User Mode"));
}

QString frmVelmora::menuBarCaption(const QString& caption) const
{
    // Alt+C on the window asks to leave the program, and each letter of the menu bar opens one
    // menu: a caption whose letter is C ("S&chools") or another menu's takes the first of its
    // letters that is free.
    QAction* teams = m_actions.value(QStringLiteral("mnuTeams"));
    // Says whether a letter is spoken for on the menu bar. The comparison goes through
    // QKeySequence::mnemonic(), so upper and lower case count as the same letter. The teams item
    // itself is left out, since it would otherwise block the letter it already has, and hidden
    // items do not count.
    const auto taken = [this, teams](QChar letter) {
        const QKeySequence alt(QKeySequence::mnemonic(u'&' + QString(letter)));
        if (letter.toUpper() == u'C')
            return true;
        for (const QAction* other : menuBar()->actions())
            if (other != teams && other->isVisible() && QKeySequence::mnemonic(other->text()) == alt)
                return true;
        return false;
    };
    // A caption stays as it is when it has no ampersand, when the ampersand is its last character,
    // or when its letter is free. "&Teams" comes back unchanged because no other item of the bar
    // uses T.
    const qsizetype at = caption.indexOf(u'&');
    if (at < 0 || at + 1 >= caption.size() || !taken(caption.at(at + 1)))
        return caption;
    const QString plain = QString(caption).remove(u'&');
    // For "S&chools" the plain text is tried from the left: S belongs to Seeding, c is kept for
    // leaving, h belongs to Help, and o is free, so the result is "Sch&ools". If no letter is
    // free, the caption is returned without any.
    for (qsizetype i = 0; i < plain.size(); ++i)
        if (plain.at(i).isLetterOrNumber() && !taken(plain.at(i)))
            return plain.left(i) + u'&' + plain.mid(i);
    return plain;
}

void frmVelmora::showTeamCaption(const QString& caption)
{
    // An empty caption means there is nothing to say, and the words already on the menu stay.
    if (caption.isEmpty())
        return;
    m_actions.value(QStringLiteral("mnuTeams"))->setText(menuBarCaption(caption));
    // In the Reports menu every letter of "Schools" already opens another report: the item takes
    // its letter only where no other item of the menu has it, so that each letter opens one.
    QAction* report = m_actions.value(QStringLiteral("mnuRptTeam"));
    // "S&chools" asks for C, which "Meet &Check-in" has, so the report item reads "Schools"
    // without a letter; "&Teams" keeps its T. A caption without an ampersand gives an empty
    // sequence, which equals that of the separators, and comes out the same on either branch.
    const QKeySequence letter = QKeySequence::mnemonic(caption);
    bool taken = false;
    for (const QAction* other : menuBar()->findChild<QMenu*>(QStringLiteral("mnuReports"))->actions())
        taken = taken || (other != report && other->isVisible() && QKeySequence::mnemonic(other->text()) == letter);
    report->setText(taken ? QString(caption).remove(u'&') : caption);
}

// Replaces the whole list at the end of the File menu. The old actions belong to the window and
// not to the menu, so taking them off the menu is not enough and they are deleted here;
// m_recentActions is cleared right after so that menuAction() does not meet a deleted one. The
// first path becomes mnuDbList_1, as the separator has number 0, and all the items are dispatched
// under the one name mnuDbList.
void frmVelmora::setRecentDatabases(const QStringList& paths)
{
    QMenu* file = menuBar()->findChild<QMenu*>(QStringLiteral("mnuFile"));
    for (QAction* action : std::as_const(m_recentActions)) {
        file->removeAction(action);
        delete action;
    }
    m_recentActions.clear();
    m_recentSeparator->setVisible(true);
    for (int i = 0; i < paths.size(); ++i) {
        auto* action = new QAction(paths.at(i), this);
        action->setObjectName(QStringLiteral("mnuDbList_%1").arg(i + 1));
        const QString path = paths.at(i);
        connect(action, &QAction::triggered, this, [this, path] {
            // The open rebuilds the list and deletes this item: the path travels by value.
            m_context.commands.dispatchCommand(session(), state(), QStringLiteral("mnuDbList"), [this, path] {
                runGuarded(m_context.prompt, [this, path] { OpenRecentDatabase(*this, path); });
            });
        });
        file->addAction(action);
        m_recentActions.append(action);
    }
}

// ---------------------------------------------------------------- wait panel and pictures

void frmVelmora::showWaitMessage(const QString& text, int widthTwips)
{
    QFont f = m_waitPanel->font();
    f.setPointSize(10);
    f.setBold(true);
    m_waitPanel->setFont(f);
    m_waitPanel->setText(text);
    const int w = ui::twipsToPixels(widthTwips);
    const int h = ui::twipsToPixels(630);
    m_waitPanel->setGeometry((width() - w) / 2, (height() - h) / 4, w, h);
    m_waitPanel->show();
    m_waitPanel->raise();
    QCoreApplication::processEvents();
}

void frmVelmora::hideWaitMessage()
{
    m_waitPanel->hide();
}

// The bars lie over the same panel that showWaitMessage() uses, so its text is emptied first. If a
// line comes to 22 pixels, the upper bar takes 4 to 26, the lower starts at 8 + 22 + 11 = 41 and
// ends at 63, and the panel is 3 * 22 + 12 = 78 high. As with the wait message, processing events
// at the end paints the progress and lets user input in.
void frmVelmora::showZipStatus(int majorPercent, const QString& majorText, int minorPercent, const QString& minorText)
{
    const int w = ui::twipsToPixels(6000);
    const int line = ui::twipsToPixels(330);
    m_waitPanel->setText(QString());
    m_waitPanel->setGeometry((width() - w) / 2, (height() - 3 * line) / 4, w, 3 * line + 12);
    m_zipMajor->setGeometry(6, 4, w - 12, line);
    m_zipMinor->setGeometry(6, 8 + line + line / 2, w - 12, line);
    // QProgressBar ignores a value outside its range and would keep showing the old one, so the
    // percentages are clamped: 104 is shown as 100. In the format, %p is the bar's own placeholder
    // for the percentage.
    m_zipMajor->setValue(std::clamp(majorPercent, 0, 100));
    m_zipMajor->setFormat(majorText + QStringLiteral("  %p%"));
    m_zipMinor->setValue(std::clamp(minorPercent, 0, 100));
    m_zipMinor->setFormat(minorText + QStringLiteral("  %p%"));
    m_zipMajor->show();
    m_zipMinor->show();
    m_waitPanel->show();
    m_waitPanel->raise();
    QCoreApplication::processEvents();
}

// Each flag picks one bar; a bar that is not asked for appears as null in the list and is passed
// over. The panel goes only when neither bar is visible any more, so clearing the lower one leaves
// the upper one in place. A plain wait text shown without bars goes with the panel.
void frmVelmora::clearZipStatus(bool major, bool minor)
{
    for (QProgressBar* bar : {major ? m_zipMajor : nullptr, minor ? m_zipMinor : nullptr}) {
        if (!bar)
            continue;
        bar->setValue(0);
        bar->setFormat(QString());
        bar->hide();
    }
    if (!m_zipMajor->isVisible() && !m_zipMinor->isVisible())
        m_waitPanel->hide();
}

// The file is read into a local pixmap first, so one that cannot be read leaves the present
// picture in place. m_picture keeps the full-size original, and resizeEvent() scales from it each
// time, so repeated resizing does not wear the picture down.
void frmVelmora::setBackgroundPicture(const QString& file)
{
    QPixmap pixmap(file);
    if (pixmap.isNull())
        return;
    delete m_picture;
    m_picture = new QPixmap(pixmap);
    // The picture covers the whole area in its own proportions, and what does not fit is cut off.
    // In an area of 1600 by 900, a picture of 800 by 600 is doubled to 1600 by 1200, and the
    // centred label loses 150 rows at the top and at the bottom.
    m_background->setPixmap(m_picture->scaled(m_background->size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
}

void frmVelmora::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    if (m_picture)
        m_background->setPixmap(m_picture->scaled(m_background->size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
    // The labels follow no layout, so they are placed again whenever the window changes its size,
    // with or without a picture.
    placeTitleLabels();
}

int frmVelmora::widthTwips() const
{
    return ui::pixelsToTwips(width());
}

// ---------------------------------------------------------------- dialogs of the open chain

LogInAnswer frmVelmora::runLogIn(const QString& databasePath, const UserTable& users)
{
    // Whatever the panel said ("Creating Database...") is done by now.
    hideWaitMessage();
    // The three setters have to come before exec(), whose load() builds the rows from them, and
    // the answers are read after it. The result of exec() is not needed, because leaving without
    // OK is recorded as the Do Not Open method.
    frmLogIn& login = m_context.forms.get<frmLogIn>(services(), m_context.prompt);
    login.setCurrentDatabase(databasePath);
    login.setPassWordArray(users);
    login.setComputerName(state().ThisComputerName);
    login.exec();
    LogInAnswer answer;
    answer.method = OpenMethod(login.OPenDataBaseMethod());
    answer.userName = login.UserName();
    answer.userRow = login.UserRow();
    answer.badUser = login.BadUser();
    // The claim is moved out of the dialog, so from here on the answer holds it and the dialog
    // keeps no share that could prolong the log-on.
    answer.claim = login.takeClaim();
    return answer;
}

QString frmVelmora::chooseMeetFile(const QString& title, const QString& folder, const QString& fileName,
                                   MeetFileChoice choice)
{
    QString chosen;
    // A chooser function that has been set takes the place of the dialog. The steps after this
    // branch apply to its result as well, so it may return a name without a suffix, or an empty
    // string for a cancel.
    if (m_fileChooser) {
        chosen = m_fileChooser(title, folder, fileName);
    } else {
        QFileDialog dialog(this, title, folder, QStringLiteral("VELMORA databases (*.mdb)"));
        // Save As saves: its button says Save. It refuses a name that is taken with its own
        // words, so the dialog asks nothing about replacing one.
        dialog.setAcceptMode(choice == MeetFileChoice::SaveAs ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        // AnyFile lets a name be given that does not exist yet, which the combined Open / New
        // command needs.
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(QStringLiteral("mdb"));
        dialog.selectFile(fileName);
        ui::fitFileDialog(dialog);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().first();
    }
    // The working folder is set back to the program's on each way through, a cancel included, so
    // that a move made during the choosing does not last.
    QDir::setCurrent(files::programFolder());
    // Only a name without any suffix gets one: "Spring" becomes "Spring.mdb", while "Spring.2"
    // counts as having the suffix "2" and stays. A cancel stays empty, which tells the caller that
    // nothing was chosen.
    if (!chosen.isEmpty() && QFileInfo(chosen).suffix().isEmpty())
        chosen += QStringLiteral(".mdb");
    return chosen;
}

void frmVelmora::showNewMeetScreens()
{
    m_context.commands.runCommand(QStringLiteral("frmMeetDesc"));
    m_context.commands.runCommand(QStringLiteral("frmMeetDesc2"));
}

void frmVelmora::closeOtherForms(bool includeOnlineEntry)
{
    common::CloseOtherForms(m_context.forms, includeOnlineEntry);
}

void frmVelmora::processEvents()
{
    QCoreApplication::processEvents();
}

void frmVelmora::showHelpPage(const QString& page)
{
    ShowHelpPage(m_context.forms, m_context.prompt, page);
}

// ---------------------------------------------------------------- activation, keys, shutdown

bool frmVelmora::event(QEvent* e)
{
    // The start-up runs on the first activation; a display without a window manager never
    // activates the window, so the first show starts it too (a second call does nothing).
    const bool firstShow = e->type() == QEvent::Show && state().StartupPending;
    // The call is queued and runs only after this event has been handled, so the start-up's
    // dialogs do not open from inside the delivery of a show or activate event. Both events can
    // queue a call, so Form_Activate() must bear being called more than once.
    if (e->type() == QEvent::WindowActivate || firstShow)
        QMetaObject::invokeMethod(this, [this] { Form_Activate(); }, Qt::QueuedConnection);
    return QMainWindow::event(e);
}

// Runs at each activation of the window, not only at the start. The start-up part depends on
// StartupPending, while the port step at the end is reached whenever none of the earlier returns
// is taken.
void frmVelmora::Form_Activate()
{
    // The start-up sequence can process events and show dialogs, and a dialog that closes
    // activates this window again. Such a nested call ends here, so the sequence is not entered a
    // second time while it is running.
    if (m_inStartup)
        return;
    ShellState& state = this->state();
    // The flag is good for one activation and is lowered as it is used; the next one goes through
    // as usual.
    if (state.SkipNextActivate) {
        state.SkipNextActivate = false;
        return;
    }
    ui::Hourglass hourglass;
    if (state.StartupPending) {
        m_inStartup = true;
        bool failed = false;
        const OpenResult result = RunStartupSequence(*this, m_context.startupHooks, &failed);
        m_inStartup = false;
        if (failed)
            return;
        if (result == OpenResult::NotMeetDatabase) {
            // The path is kept before the session forgets it, because the message names the file.
            // The database is closed and the caption reset before the message, and the official is
            // then led straight to Open / New. setMenuState() comes last, so the menus match
            // whatever that command opened.
            const QString path = session().MeetDatabasePath();
            session().MeetDatabase().close();
            session().setMeetDatabasePath(QString());
            setCaption(noMeetCaption(state));
            say(m_context.prompt, path + QStringLiteral(" is not a Velmora Database !"));
            runMenuCommand(QStringLiteral("mnuOpenDb"));
            setMenuState();
            return;
        }
        // This failure has already been reported, so the session is only put back to the state
        // without a meet and nothing more is said.
        if (result == OpenResult::FailedReported) {
            session().MeetDatabase().close();
            session().setMeetDatabasePath(QString());
            setCaption(noMeetCaption(state));
            setMenuState();
            return;
        }
        m_context.commands.runCommand(QStringLiteral("preloadMeetScreens"));
    }
    // A port that fails to open has been reported by its opener; the activation goes on.
    if (m_context.startupHooks.openDevicePorts) {
        // The opener gets the three pending flags to work from. With no opener set, they are
        // lowered below, so that no port stays marked as waiting.
        m_context.startupHooks.openDevicePorts(state.PhotoFinishPortPending, state.FieldLynxPortPending,
                                               state.ScoreboardPortPending);
    } else {
        state.PhotoFinishPortPending = false;
        state.FieldLynxPortPending = false;
        state.ScoreboardPortPending = false;
    }
}

// While an import or export is busy this returns and changes nothing, so even an official who
// answered Yes stays in the program. m_exitDone is set before the exit steps, so that a close or
// quit arriving while they run does not start them again. The steps come first, while the forms
// still exist; then the forms are unloaded, the window is hidden, and either m_endProgram or the
// application's exit ends the run.
void frmVelmora::exitProgram()
{
    if (state().ImportExportBusy)
        return;
    if (!m_exitDone) {
        m_exitDone = true;
        RunExitSteps(session(), services(), m_context.ftp);
    }
    m_context.forms.unloadAll();
    hide();
    if (m_endProgram)
        m_endProgram();
    else
        QCoreApplication::exit(0);
}

void frmVelmora::askExit(const QString& question)
{
    if (m_context.prompt.yesNo(question, ProgramMessageTitle()) == ui::Answer::Yes)
        exitProgram();
}

// Closing the window never ends the program by itself. The event is refused, and the question is
// put through the dispatcher under the name mnuExitProg; on Yes, exitProgram() does the leaving.
// Once the exit steps have run, a further close is accepted without a question.
void frmVelmora::closeEvent(QCloseEvent* e)
{
    if (m_exitDone) {
        e->accept();
        return;
    }
    e->ignore();
    // Ending the desktop session goes through the application's quit instead (see the
    // constructor), which releases this user's locks and log-on without a question.
    m_context.commands.dispatchCommand(session(), state(), QStringLiteral("mnuExitProg"), [this] { askExit(QStringLiteral("Exit Velmora ?")); });
}

void frmVelmora::keyPressEvent(QKeyEvent* e)
{
    // The keypad and other extra modifiers are masked out, so that the exact comparisons below do
    // not fail because of them. Escape is taken with any modifier and C only with Alt alone.
    // menuBarCaption() keeps the letter C off the teams item, because a menu bar item with that
    // letter would take Alt+C before it got here.
    const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (e->key() == Qt::Key_Escape || (e->key() == Qt::Key_C && mods == Qt::AltModifier)) {
        e->accept();
        m_context.commands.dispatchCommand(session(), state(), QStringLiteral("mnuExitProg"), [this] { askExit(QStringLiteral("Exit VELMORA ?")); });
        return;
    }
    if (e->key() == Qt::Key_F1 && mods == Qt::NoModifier) {
        showHelpPage(QStringLiteral("zorv.html"));
        return;
    }
    // Ctrl+F1 goes to the dispatcher by name alone, with no handler from this window, so it
    // depends on what is registered under frmScbdCtrlF1. F1 with Shift or Alt matches neither test
    // and is left to QMainWindow.
    if (e->key() == Qt::Key_F1 && mods == Qt::ControlModifier) {
        m_context.commands.dispatchCommand(session(), state(), QStringLiteral("frmScbdCtrlF1"));
        return;
    }
    QMainWindow::keyPressEvent(e);
}

} // namespace velmora::shell
