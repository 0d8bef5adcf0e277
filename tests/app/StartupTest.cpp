/*
 * Runs the program's start-up against throwaway folders and checks what it leaves behind: files,
 * open databases, messages and wiring. The tests that open the main window share one path:
 * app::prepareProgram readies the folders, app::wireProgram joins the parts of an AppContext, and
 * Form_Activate on the window does the start proper, opening or rebuilding the side databases.
 * What the program says on the way is read back from the scripted prompt that fixture and context
 * share. The remaining tests stop after wiring, or call single functions, and look at the hooks,
 * settings and sessions directly.
 */
#include "app/AppContext.h"
#include "app/ProgramWiring.h"
#include "app/Startup.h"
#include "common/DatesAndTimes.h"
#include "common/DecimalSeparator.h"
#include "common/MeetServices.h"
#include "database/MeetSession.h"
#include "database/session/MeetSettings.h"
#include "database/schema/MeetSchema.h"
#include "database/session/ProgramSettings.h"
#include "database/session/SideDatabases.h"
#include "platform/db/Database.h"
#include "platform/files/Folders.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScriptedPrompt.h"
#include "platform/ui/screens/MessageBoxPrompt.h"
#include "reports/LanguageLabels.h"
#include "reports/ReportDatabase.h"
#include "reports/ReportPrinting.h"
#include "shell/ShellState.h"
#include "setup/screens/frmEvtAddEdit.h"
#include "shell/screens/frmVelmora.h"
#include "support/TestFolders.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

namespace velmora::test {
namespace {

// Each test works on a fresh program context, as runProgram builds one.
class StartupTest : public FolderTest {
protected:
    // Built on the fixture's own prompt, so a message the program gives through this context can
    // be read from prompt().texts() in the test.
    app::AppContext context{promptShared()};
};

TEST_F(StartupTest, ShippedFilesAreReadWhereInstalledAndTheUsersOwnVersionWins)
{
    QTemporaryDir installed;
    for (const char* name : {"reports/zorvadmin.rpt", "reports/README.md", "help/zorv.html"}) {
        // QFile does not create missing folders, so reports and help must exist before the files
        // in them are opened for writing.
        QDir(installed.path()).mkpath(QFileInfo(QString::fromLatin1(name)).path());
        QFile f(QDir(installed.path()).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("installed");
    }
    // Must come before prepareProgram and the path look-ups, which are expected to answer with
    // paths inside this folder.
    files::overrideResourcesFolder(installed.path());

    // The folder is taken away first, so finding it afterwards proves that prepareProgram made it.
    QDir(meetDir()).removeRecursively();
    ASSERT_TRUE(app::prepareProgram(prompt()));
    EXPECT_TRUE(QDir(meetDir()).exists());
    EXPECT_TRUE(QDir(programDir()).exists(QStringLiteral("reports")));
    // Nothing shipped is copied into the user's folder, developers' notes least of all.
    for (const char* name : {"reports/zorvadmin.rpt", "reports/README.md", "help/zorv.html"})
        EXPECT_FALSE(QFile::exists(QDir(programDir()).filePath(QString::fromLatin1(name)))) << name;
    // A template fixed in a new version reaches the user who never changed it...
    EXPECT_EQ(reports::reportTemplatePath(QStringLiteral("zorvadmin")),
              QDir(installed.path()).filePath(QStringLiteral("reports/zorvadmin.rpt")));
    // ...and the user's own version stays the user's.
    const QString own = QDir(programDir()).filePath(QStringLiteral("reports/zorvadmin.rpt"));
    // An empty file is enough: the choice between the two templates turns on the user's file being
    // there, and only the returned path is compared.
    QFile user(own);
    ASSERT_TRUE(user.open(QIODevice::WriteOnly));
    user.close();
    EXPECT_EQ(reports::reportTemplatePath(QStringLiteral("zorvadmin")), own);
    // The user has no copy of this one, so the installed path is still the answer even though the
    // template beside it now resolves to the user's folder.
    EXPECT_EQ(files::resourceFile(QStringLiteral("help/zorv.html")),
              QDir(installed.path()).filePath(QStringLiteral("help/zorv.html")));
    // The override belongs to no context object, so it is withdrawn here before the temporary
    // folder goes, and later tests do not look there.
    files::overrideResourcesFolder(QString());
}

// The same day is written under four locales and read back, so a wrong order shows up as a wrong
// date. With order 2, "05/03/2004" is 5 March; read with order 1 it would be 3 May.
TEST_F(StartupTest, TheSystemsDateOrderSeparatorAndDecimalMarkAreLearnt)
{
    struct Case {
        QLocale locale;
        // 1 puts the month first, 2 the day and 3 the year, as the shown column illustrates:
        // 03/05/2004, 05/03/2004 and 2004-03-05.
        int order;
        const char* separator;
        // False for locales that write decimals with a comma, such as German and Swedish.
        bool decimalPoint;
        const char* shown; // 5 March 2004 as the date boxes show it
    };
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), 1, "/", true, "03/05/2004"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), 2, "/", true, "05/03/2004"},
        {QLocale(QLocale::German, QLocale::Germany), 2, ".", false, "05.03.2004"},
        {QLocale(QLocale::Swedish, QLocale::Sweden), 3, "-", false, "2004-03-05"},
    };
    for (const Case& c : cases) {
        // A new session for each locale keeps formats learnt in one turn from passing for those of
        // the next.
        database::MeetSession session(prompt());
        app::learnSystemFormats(session, c.locale);
        const common::SystemFormats& formats = session.services().formats();
        const std::string name = c.locale.name().toStdString();
        EXPECT_EQ(formats.dateOrder, c.order) << name;
        EXPECT_EQ(formats.dateSeparator, QString::fromLatin1(c.separator)) << name;
        EXPECT_EQ(formats.decimalPoint, c.decimalPoint) << name;
        // FormatDateText takes the date in year-month-day form whatever the locale; only its
        // result follows the learnt formats. The next check goes the opposite way, from the shown
        // text to a QDate.
        EXPECT_EQ(common::FormatDateText(QStringLiteral("2004-03-05"), formats), QString::fromLatin1(c.shown)) << name;
        EXPECT_EQ(common::readDateText(QString::fromLatin1(c.shown), formats), QDate(2004, 3, 5)) << name;
    }
}

// Values are written through one context and looked for in the other, then the reverse, so state
// shared between contexts would show in either direction.
TEST_F(StartupTest, EachContextHasItsOwnSessionWhichItsServicesWorkOn)
{
    app::AppContext other(promptShared());
    other.session().setMeetDatabasePath(QStringLiteral("/meets/other.mdb"));
    other.services().setDatabasePasswords(QStringLiteral("main"), QStringLiteral("second"));
    // Set through the services and read from the session, which shows that both work on one
    // record.
    EXPECT_EQ(other.session().MainDatabasePassword(), QStringLiteral("main"));
    EXPECT_TRUE(context.session().MeetDatabasePath().isEmpty());
    EXPECT_TRUE(context.session().MainDatabasePassword().isEmpty());
    context.services().setDatabasePasswords(QStringLiteral("mine"), QString());
    EXPECT_EQ(context.session().MainDatabasePassword(), QStringLiteral("mine"));
    // Checked again after the fixture's context got a password of its own: "mine" there must leave
    // "main" here.
    EXPECT_EQ(other.session().MainDatabasePassword(), QStringLiteral("main"));
}

TEST_F(StartupTest, TheProgramStartsItsMainWindowWithTheReportDatabase)
{
    ASSERT_TRUE(app::prepareProgram(prompt()));
    // Wiring comes before the window is built, because the window is handed the context's program
    // and its activation relies on what was joined there.
    app::wireProgram(context);
    shell::frmVelmora window(context.program());
    int ends = 0;
    // The end of the program is replaced by a counter, so the exit menu can be triggered without
    // ending the test run. A value of 1 later shows that it was called exactly once.
    window.setProgramEnd([&] { ++ends; });
    window.Form_Activate();
    EXPECT_TRUE(QFile::exists(reports::reportDatabasePath()));
    // The context keeps the report database's keyword labels as start-up built them.
    EXPECT_EQ(context.printing().KeywordLabels.size(), reports::keywordLabels().size());
    EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral("'No Database Open'")));
    EXPECT_EQ(context.prompt().caption(), QStringLiteral("Velmora"));
    window.menuAction(QStringLiteral("mnuExitProg"))->trigger();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(window.isVisible());
}

// The older mainlang table is written by hand before the start, which then has to add the missing
// column, keep the translated text and ignore the column it does not know.
TEST_F(StartupTest, TheStartBringsTheTranslationTablesUpAndMarksTheLabelsAdded)
{
    ASSERT_TRUE(app::prepareProgram(prompt()));
    // An older main language: translated, without the last label, with one no label has.
    {
        db::Database translation = db::Database::create(files::translationDatabaseFile());
        QList<reports::LabelDef> older = reports::keywordLabels();
        // One label goes and another comes, so the old table has as many columns as there are
        // labels now. Comparing counts would find no difference; only comparing names does.
        older.removeLast();
        older.append(reports::LabelDef{QStringLiteral("l_Heats2"), 10, QStringLiteral("Heats")});
        db::TableDef table;
        table.name = QStringLiteral("mainlang");
        // Each label is a text column named after its key, as wide as the label allows. The
        // translation is then a row of this table, not a row per label.
        for (const reports::LabelDef& label : older)
            table.fields << db::FieldDef{label.key, db::FieldType::Text, label.size, true};
        translation.createTable(table);
        // The function supplies the text for each column: "Serie" for l_Heat, the English wording
        // for the others. That one differing word later tells a kept translation from a freshly
        // built one.
        database::AddLabelRow(translation, table.name, older, [](const reports::LabelDef& label) {
            return label.key == QLatin1String("l_Heat") ? QStringLiteral("Serie") : label.english;
        });
    }
    app::wireProgram(context);
    shell::frmVelmora window(context.program());
    window.setProgramEnd([] {});
    window.Form_Activate();
    // Completing an older table is silent, unlike the rebuilding of a damaged one.
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(QLatin1Char('|')).toStdString();

    QStringList marked;
    for (const reports::KeywordLabelRow& row : context.printing().KeywordLabels) {
        if (row.mark == QLatin1String("X"))
            marked << row.name;
    }
    // The mark X sits on the label that the old table lacked and on no other. With the list
    // compared whole, an extra mark fails as surely as a missing one.
    EXPECT_EQ(marked, QStringList{reports::keywordLabels().last().key});
    // The reports print the translation kept, and the added label in English.
    const auto language = context.session().ReportDatabase().selectFirst(QStringLiteral("SELECT * FROM language"));
    ASSERT_TRUE(language.has_value());
    EXPECT_EQ(language->text(QStringLiteral("l_Heat")), QStringLiteral("Serie"));
    EXPECT_EQ(language->text(reports::keywordLabels().last().key), reports::keywordLabels().last().english);
    // Asserted first because the next line dereferences the optional.
    ASSERT_TRUE(context.session().MainLanguageLabels().has_value());
    EXPECT_FALSE(context.session().MainLanguageLabels()->has(QStringLiteral("l_Heats2")));
    window.menuAction(QStringLiteral("mnuExitProg"))->trigger();
}

TEST_F(StartupTest, ADamagedTranslationDatabaseIsRebuiltAndSaidAndTheSupportDatabasesOpen)
{
    ASSERT_TRUE(app::prepareProgram(prompt()));
    {
        // The inner block closes the file, so its bytes are on disk before the start tries to open
        // it as a database.
        QFile damaged(files::translationDatabaseFile());
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray(4096, '\x5a'));
    }
    app::wireProgram(context);
    shell::frmVelmora window(context.program());
    window.setProgramEnd([] {});
    window.Form_Activate();
    const QStringList texts = prompt().texts();
    // At least one message, since later steps may speak too; the assertion also guards the at(0)
    // below.
    ASSERT_GE(texts.size(), 1) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(texts.at(0).startsWith(QStringLiteral("The language translation tables were damaged and have been rebuilt.")))
        << texts.join(QLatin1Char('|')).toStdString();
    // This text would mean that the rebuild had failed as well.
    EXPECT_FALSE(texts.contains(QStringLiteral("Unable to create or access the language translation tables !")));
    // The unusable file is kept beside the new one under its base name with .damaged.mdb added, so
    // its contents are not lost.
    EXPECT_TRUE(QFile::exists(QDir(files::programFolder()).filePath(
        QFileInfo(files::translationDatabaseFile()).completeBaseName() + QStringLiteral(".damaged.mdb"))));
    // The support databases open again, with no file removed by hand.
    EXPECT_TRUE(db::Database::check(files::translationDatabaseFile()).sound());
    EXPECT_NO_THROW(db::Database::open(files::translationDatabaseFile(), db::OpenMode::Shared));
    // The steps after it still ran.
    EXPECT_TRUE(QFile::exists(QDir(files::programFolder()).filePath(QString::fromLatin1(database::WebPagesFileName))))
        << QDir(files::programFolder()).entryList().join(QLatin1Char(' ')).toStdString();
}

// A look-up database the program cannot use, damaged or another program's, is set aside and built
// again at the start, which says so; the next start finds it sound and says nothing.
TEST_F(StartupTest, AnUnusableLookupDatabaseIsSetAsideAndBuiltAgain)
{
    // Builds a genuine look-up database and keeps its first third, so the file starts correctly
    // but lacks the rest. A 300 KB file would end after 100 KB.
    const auto cutShort = [] {
        ASSERT_TRUE(database::CreateSystemDatabase());
        QFile file(files::systemDatabaseFile());
        ASSERT_TRUE(file.resize(file.size() / 3));
    };
    // A sound database holding only a table that is not the program's. It opens without error, so
    // it has to be recognised by its contents, and it is reported in other words than a damaged
    // file.
    const auto foreign = [] {
        db::Database other = db::Database::create(files::systemDatabaseFile());
        db::TableDef table;
        table.name = QStringLiteral("Customers");
        table.fields << db::FieldDef{QStringLiteral("Name"), db::FieldType::Text, 40, true};
        other.createTable(table);
    };
    const struct {
        const char* what;
        // Runs after prepareProgram, so the program folder exists by the time the bad file is
        // written into it.
        std::function<void()> spoil;
        const char* said;
    } cases[] = {
        {"empty", [] { QFile f(files::systemDatabaseFile()); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); },
         "The zorv-sys.mdb data look-up file was damaged and has been rebuilt."},
        {"garbage", [] {
             QFile f(files::systemDatabaseFile());
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(QByteArray(8192, '\x5a'));
         }, "The zorv-sys.mdb data look-up file was damaged and has been rebuilt."},
        {"cut short", cutShort, "The zorv-sys.mdb data look-up file was damaged and has been rebuilt."},
        {"another program's", foreign, "The zorv-sys.mdb data look-up file was not Velmora's own"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty program folder; otherwise the rebuilt database and the
        // .damaged copy of the case before would still lie there.
        QDir(files::programFolder()).removeRecursively();
        ASSERT_TRUE(app::prepareProgram(prompt()));
        c.spoil();
        // The bytes are taken before the start touches the file, to be compared with the copy set
        // aside. For the "empty" case both are empty arrays.
        const QByteArray spoilt = [] {
            QFile f(files::systemDatabaseFile());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        // All cases and both starts share one prompt, so it is emptied to make the count of
        // messages below belong to this start alone.
        prompt().clear();
        {
            // The fixture's context is not used here, because two separate starts are needed. The
            // block destroys the window and then its context before the second start begins on the
            // same files.
            app::AppContext fresh{promptShared()};
            app::wireProgram(fresh);
            shell::frmVelmora window(fresh.program());
            window.setProgramEnd([] {});
            window.Form_Activate();
            const QStringList texts = prompt().texts();
            // Exactly one message: the rebuild is told once and no other step complains.
            ASSERT_EQ(texts.size(), 1) << texts.join(QLatin1Char('|')).toStdString();
            const QString kept = QDir(files::programFolder()).filePath(QStringLiteral("zorv-sys.damaged.mdb"));
            // Only the beginning and the end of the message are fixed here: what was wrong, and
            // the full path, in the platform's own notation, where the old file is kept.
            EXPECT_TRUE(texts.at(0).startsWith(QLatin1String(c.said))) << texts.at(0).toStdString();
            EXPECT_TRUE(texts.at(0).endsWith(QStringLiteral("The file found there is kept as ")
                                             + QDir::toNativeSeparators(kept) + QStringLiteral(".")))
                << texts.at(0).toStdString();
            QFile keptFile(kept);
            ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
            EXPECT_EQ(keptFile.readAll(), spoilt);
            // The start went on to its end, with the look-up database open and whole.
            EXPECT_TRUE(fresh.session().SystemDatabase().isOpen());
            EXPECT_TRUE(fresh.session().SystemDatabase().hasTable(QStringLiteral("StateCanada")));
            // Finding a row shows that the rebuilt database was filled, not merely given its
            // tables.
            EXPECT_TRUE(fresh.session()
                            .SystemDatabase()
                            .selectFirst(QStringLiteral("SELECT Cntry_name FROM Country WHERE Cntry_code = ?"),
                                         {QStringLiteral("CAN")})
                            .has_value());
            EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral("'No Database Open'")));
            window.menuAction(QStringLiteral("mnuExitProg"))->trigger();
        }
        prompt().clear();
        {
            // A second start on the folder as the first left it. Silence here proves that the
            // rebuilt file passes the same checks that rejected the spoilt one.
            app::AppContext again{promptShared()};
            app::wireProgram(again);
            shell::frmVelmora window(again.program());
            window.setProgramEnd([] {});
            window.Form_Activate();
            EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(again.session().SystemDatabase().isOpen());
            window.menuAction(QStringLiteral("mnuExitProg"))->trigger();
        }
    }
}

// A look-up database of an earlier version, without the age-grading tables, is the program's own:
// it is kept, gains the tables, and nothing is said.
TEST_F(StartupTest, ALookupDatabaseOfAnEarlierVersionIsKeptAndCompleted)
{
    ASSERT_TRUE(app::prepareProgram(prompt()));
    ASSERT_TRUE(database::CreateSystemDatabase());
    {
        db::Database earlier = db::Database::open(files::systemDatabaseFile(), db::OpenMode::Exclusive);
        // Two tables are dropped to pass for an earlier version, and Country is cut down to CAN so
        // that this very file can be recognised after the start.
        earlier.dropTable(QStringLiteral("agegrade06"));
        earlier.dropTable(QStringLiteral("occode06"));
        earlier.execute(QStringLiteral("DELETE FROM Country WHERE Cntry_code <> ?"), {QStringLiteral("CAN")});
    }
    app::wireProgram(context);
    shell::frmVelmora window(context.program());
    window.setProgramEnd([] {});
    window.Form_Activate();
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(QLatin1Char('|')).toStdString();
    // No file was set aside, so lacking tables count as an older version and not as damage.
    EXPECT_FALSE(QFileInfo::exists(QDir(files::programFolder()).filePath(QStringLiteral("zorv-sys.damaged.mdb"))));
    db::Database& lookUp = context.session().SystemDatabase();
    ASSERT_TRUE(lookUp.isOpen());
    EXPECT_TRUE(lookUp.hasTable(QStringLiteral("agegrade06")));
    // The file itself was kept: its rows are those it had.
    EXPECT_EQ(lookUp.select(QStringLiteral("SELECT Cntry_code FROM Country")).size(), 1u);
    window.menuAction(QStringLiteral("mnuExitProg"))->trigger();
}

// Opens the editor through the context's forms and then fires the callback that follows a save of
// the meet settings.
TEST_F(StartupTest, SavedMeetSettingsUnloadTheEventEditor)
{
    app::wireProgram(context);
    // A QPointer turns null when its object is destroyed, so it can be asked about the form after
    // the unloading, where a plain pointer would dangle.
    QPointer<setup::frmEvtAddEdit> editor =
        &context.forms().get<setup::frmEvtAddEdit>(context.session(), context.editorFlags(), false);
    // The callback has to have been filled in by wireProgram; it is checked before being called.
    ASSERT_TRUE(context.meetSetup().meetSaved);
    context.meetSetup().meetSaved();
    // No event loop is run by the test in between, so the form must be gone by the time the
    // callback returns.
    EXPECT_TRUE(editor.isNull());
}

TEST_F(StartupTest, PrintingReadsThroughTheHeldReportDatabaseWithTheProgramsPrinterChoices)
{
    app::wireProgram(context);
    database::MeetSession& session = context.session();
    reports::ReportPrintContext& printing = context.printing();
    // Comparing addresses shows that printing uses the session's own database object and not a
    // second connection to the same file.
    EXPECT_EQ(printing.ReportDatabase, &session.ReportDatabase());

    // The choices are changed after wiring, so the values found below can only have come through
    // the hooks run next.
    context.settings().PaperSize = 2;
    context.settings().PrinterCopies = 3;
    context.settings().PrintDirect = true;
    context.settings().ReportPrinterDevice = QStringLiteral("Office");
    context.settings().LabelPrinterDevice = QStringLiteral("Labels");
    // Calls by hand what the session runs once its side databases are open; no database is opened
    // for it here. These hooks carry the printer choices from the program settings into the print
    // context.
    for (const auto& hook : session.hooks().sideDatabasesOpened)
        hook(session);
    EXPECT_EQ(printing.PaperSize, 2);
    EXPECT_EQ(printing.CopiesToPrinter, 3);
    EXPECT_TRUE(printing.PrintToPrinter);
    EXPECT_EQ(printing.ReportPrinter.at(0), QStringLiteral("Office"));
    EXPECT_EQ(printing.LabelPrinter.at(0), QStringLiteral("Labels"));
}

// Changes settings after wiring and reads them through the services, where a copy taken earlier
// would show the old values.
TEST_F(StartupTest, TheHelpersAndTheReportBuildersReadTheSessionsOwnSettings)
{
    app::wireProgram(context);
    database::MeetSession& session = context.session();
    session.MeetSettings().Meet_meettype = 3;
    session.MeetSettings().Punct_recholders = true;
    context.settings().BaseCountry = QStringLiteral("CAN");

    // No copy to fall behind: the services the session hands to the helpers see its record and
    // the program settings.
    const common::MeetServices& services = session.services();
    // The same address, not merely equal values: a change to the session's record is seen by the
    // helpers at once.
    EXPECT_EQ(&services.settings(), &session.MeetSettings());
    EXPECT_EQ(services.settings().Meet_meettype, 3);
    EXPECT_TRUE(services.settings().Punct_recholders);
    EXPECT_EQ(services.baseCountry(), QStringLiteral("CAN"));
    // The second value is set after the first has been read, so a country remembered from the
    // first call would still give CAN.
    context.settings().BaseCountry = QStringLiteral("AUS");
    EXPECT_EQ(services.baseCountry(), QStringLiteral("AUS"));

    session.MeetSettings() = {};
}

// Two connections to one file play the two computers. The second holds a write in an open
// transaction, the session's write has to wait for it, and a timer presses Cancel in the wait
// window.
TEST_F(StartupTest, AMeetWaitingForAnotherComputerShowsTheWaitWindowWhoseCancelGivesUp)
{
    app::wireProgram(context);
    const QString path = QDir(meetDir()).filePath(QStringLiteral("shared.mdb"));
    {
        db::Database file = db::Database::create(path);
        file.createTable(db::TableDef{QStringLiteral("Meet"), {db::FieldDef{QStringLiteral("Meet_name1")}}, {}});
        file.execute(QStringLiteral("INSERT INTO Meet (Meet_name1) VALUES ('County')"));
    }
    database::MeetSession& session = context.session();
    session.setMeetDatabase(db::Database::open(path, db::OpenMode::Shared));
    db::Database otherComputer = db::Database::open(path, db::OpenMode::Shared);
    // The update below stays uncommitted until save.commit() near the end, so the file remains
    // locked for the whole of the session's attempt.
    db::Transaction save(otherComputer);
    otherComputer.execute(QStringLiteral("UPDATE Meet SET Meet_name1 = 'Busy'"));

    // The official presses Cancel once the window is up.
    QString shownFile;
    // The write blocks the test's only thread, so nobody could press a button after it. The timer
    // fires from the events handled while the wait window is up.
    QTimer official;
    QObject::connect(&official, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // Every 20 ms the top-level windows are searched; until the wait window is visible, a
            // tick does nothing.
            if (w->objectName() != QLatin1String("BusyWaitWindow") || !w->isVisible())
                continue;
            // The label is read before the click, as the window may not outlast the Cancel.
            shownFile = w->findChild<QLabel*>(QStringLiteral("lblFile"))->text();
            w->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        }
    });
    // Has to run before the write begins, since control does not return here until the wait is
    // over.
    official.start(20);
    try {
        session.MeetDatabase().execute(QStringLiteral("UPDATE Meet SET Meet_name1 = 'Mine'"));
        ADD_FAILURE() << "wrote past another computer's lock";
    } catch (const db::Error& error) {
        // Cancel reaches the caller as the ordinary locked error, so code that already handles a
        // busy file needs no separate case for giving up.
        EXPECT_EQ(error.number(), db::err::Locked);
    }
    official.stop();
    EXPECT_EQ(shownFile, path);
    // Committed only after the session's write was refused; an earlier commit would release the
    // lock and let that write through.
    save.commit();
    session.MeetDatabase().close();
}

// Needs neither folders nor a context, hence a plain test without the fixture.
TEST(StartupPromptTest, TheProgramSpeaksThroughMessageBoxesUnlessItsStarterHandsAPrompt)
{
    auto scripted = std::make_shared<ui::ScriptedPrompt>();
    // Equal shared pointers mean the very prompt handed in is used, not a wrapper around it. With
    // none given, the next line expects a message box prompt to be made.
    EXPECT_EQ(app::programPrompt(scripted), scripted);
    EXPECT_NE(dynamic_cast<ui::MessageBoxPrompt*>(app::programPrompt(nullptr).get()), nullptr);
}

} // namespace
} // namespace velmora::test
