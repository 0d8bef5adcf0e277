/*
 * Works the export commands through the real menu actions and dialogs on a freshly created meet,
 * then checks the dialog's answers, the messages said and the files written. The fixture wires the
 * program, fills the meet and offers a helper that triggers a menu action while a callback waits
 * to work the modal dialog. Answers are read from the dialog after it closes, because the form
 * registry keeps the same form between runs. The two online exports and the advancers command are
 * called directly instead. State shared by all of this is the prompt's list of texts, the busy
 * flag in the shell state, and temp.tcl in the program folder.
 */
#include "../shell/ShellTestSupport.h"

#include "app/ProgramWiring.h"
#include "common/ProgramTexts.h"
#include "database/MeetSession.h"
#include "database/session/DivisionCache.h"
#include "database/session/MeetSettings.h"
#include "interchange/AdvancersFile.h"
#include "interchange/screens/ExportCommands.h"
#include "interchange/screens/frmExportResults.h"
#include "platform/db/Database.h"
#include "platform/ui/screens/FormRegistry.h"
#include "shell/CommandRegistry.h"
#include "shell/ShellState.h"
#include "shell/screens/ProgressWindows.h"
#include "shell/screens/frmVelmora.h"
#include "support/NewMeet.h"
#include "support/WhenModal.h"
#include "platform/files/Folders.h"
#include "platform/files/TextFile.h"

#include <QDir>
#include <QFile>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace velmora::test {
namespace {

using interchange::frmExportResults;

// The export commands on a new meet with two teams, two divisions and the default regions:
// main()'s wiring with the exports offered, as they will be once they write their files.
class ExportCommandsTest : public ShellTest {
protected:
    // The order matters: the base set-up provides context and window, the wiring comes before the
    // export commands are registered, and the meet must exist before rows can be added to it. The
    // rows go straight into the database, so the division cache is loaded only after both
    // divisions are in. The prompt is cleared last because tests compare its texts as a whole
    // list, and anything said during set-up would count.
    void SetUp() override
    {
        ShellTest::SetUp();
        app::wireProgram(*context);
        interchange::RegisterExportCommands(context->program());
        window->Form_Activate();
        // These two commands are given empty bodies before the meet is created, so that running
        // either of them opens nothing.
        context->commands().registerCommand(QStringLiteral("frmMeetDesc"), [] {});
        context->commands().registerCommand(QStringLiteral("frmMeetDesc2"), [] {});
        createMeet(QStringLiteral("Spring.mdb"));
        db::Database& meet = session().MeetDatabase();
        central = addMeetRow(meet, QStringLiteral("Team"), {{"Team_abbr", "CEN"}, {"Team_name", "Central"}});
        west = addMeetRow(meet, QStringLiteral("Team"), {{"Team_abbr", "WES"}, {"Team_name", "West"}});
        addMeetRow(meet, QStringLiteral("Divisions"), {{"Div_no", 3}, {"Div_abbr", "GIR"}, {"Div_name", "Girls"}});
        addMeetRow(meet, QStringLiteral("Divisions"), {{"Div_no", 12}, {"Div_abbr", "OPN"}, {"Div_name", "Open"}});
        database::LoadDivisionCache(session());
        prompt().clear();
    }

    // Runs a menu command; `act` works the options dialog when it shows.
    void run(const QString& command, std::function<void(frmExportResults&)> act)
    {
        // An action that is missing or greyed ends this helper at once, but an ASSERT leaves only
        // the function it stands in, so the calling test goes on.
        QAction* action = window->menuAction(command);
        ASSERT_TRUE(action && action->isEnabled()) << command.toStdString();
        bool shown = false;
        // The callback has to be waiting before the action is triggered, because a modal dialog
        // holds up trigger() until it is closed. The shown flag then proves that the callback
        // really ran; without it, checks inside a callback that was never called would pass
        // unnoticed.
        whenModal<frmExportResults>([&shown, act](frmExportResults& dialog) {
            shown = true;
            act(dialog);
        });
        action->trigger();
        QTest::qWait(0);
        EXPECT_TRUE(shown) << command.toStdString();
        // Used for runs ended by OK and by Cancel alike, so this holds the rule that the busy flag
        // is down again however the dialog was left.
        EXPECT_FALSE(context->shellState().ImportExportBusy);
    }

    // The registry returns the form the menu command showed, which is why Ok(), Sex() and the
    // other answers can be read after the dialog has closed, and why a reference to it stays good
    // across several runs.
    frmExportResults& dialog() { return context->forms().get<frmExportResults>(session()); }

    template <class T>
    static T* child(QWidget& dialog, const QString& name)
    {
        T* found = dialog.findChild<T*>(name);
        EXPECT_TRUE(found) << name.toStdString();
        return found;
    }
    static void click(QWidget& dialog, const char* name) { child<QAbstractButton>(dialog, QString::fromLatin1(name))->click(); }
    // isHidden() asks whether the box itself was hidden. A box that is merely out of sight because
    // a parent is not showing does not count as hidden, which isVisible() would not tell apart.
    static bool shows(QWidget& dialog, const char* name) { return !child<QWidget>(dialog, QString::fromLatin1(name))->isHidden(); }

    // Row keys of the two teams, compared later with what TeamNo() gives back for the chosen list
    // entry.
    qint64 central = 0;
    qint64 west = 0;
};

// Each export shows its own caption and boxes; zipping is never offered but is on for the rosters
// and club results exports, and the export type counts for the rosters export alone.
TEST_F(ExportCommandsTest, EachExportShowsItsOwnOptions)
{
    const struct {
        const char* command;
        const char* caption;
        // A twip is 1/1440 inch, so at 96 pixels to the inch 15 twips make one pixel. The entries
        // export's 5120 therefore asks for at least 341 pixels, the integer division dropping the
        // remainder.
        int heightTwips;
        bool relays, addresses, heatLane, notes, copyLast, exportType;
        // The expected zip and export style answers do not follow from what the dialog shows: the
        // zip box is hidden in all four cases, yet two expect zipping to be on.
        bool zip;
        int exportStyle;
        bool writes; // the entries file is written, then offered for copying
        const char* said; // what the export says at its end; null: that it is not completed
    } cases[] = {
        {"mnuExpEntries", "Export Entries", 5120, true, true, true, true, false, false, false, 0, true,
         "The export file will not be copied !"},
        // The e-mail list of athletes, of a meet whose athletes have no e-mail address.
        {"mnuExpRosters", "Export Rosters", 5955, false, true, false, false, false, true, true, 2, false,
         "No data using selected criteria"},
        {"mnuExpResultsToOQ", "Export Results", 4760, true, true, false, false, true, false, true, 0, false,
         "There are no events that have been completed !"},
        {"mnuExpSemiColonResults", "Export Results", 4300, true, false, false, false, false, false, false, 0, false,
         "There are no events that have been completed !"},
    };
    for (const auto& c : cases) {
        // The whole list of texts is compared below, so a message left from the previous case
        // would fail this one.
        prompt().clear();
        if (c.writes) {
            // Only the entries export gets as far as the counts window and the file chooser. Both
            // open inside the trigger, after the options dialog, so their callbacks are set up
            // before the run. Rejecting the chooser is what brings the message that the file will
            // not be copied.
            whenModal<shell::frmCLImpCnt>([](shell::frmCLImpCnt& counts) { counts.accept(); });
            whenModal<QFileDialog>([](QFileDialog& chooser) { chooser.reject(); });
        }
        run(QString::fromLatin1(c.command), [&c](frmExportResults& d) {
            EXPECT_EQ(d.windowTitle(), QString::fromLatin1(c.caption));
            // At least the export's own height, and never less than its boxes need.
            EXPECT_GE(d.height(), c.heightTwips / 15) << c.command;
            // Fonts and styles differ between platforms, so the fixed height may be too small for
            // the boxes; the size hint is the layout's own answer to what they need.
            EXPECT_GE(d.height(), d.sizeHint().height()) << c.command;
            EXPECT_GE(d.width(), d.sizeHint().width()) << c.command;
            EXPECT_EQ(shows(d, "fraRelays"), c.relays) << c.command;
            EXPECT_EQ(shows(d, "chkInclAddresses"), c.addresses) << c.command;
            EXPECT_EQ(shows(d, "chkHeatLane"), c.heatLane) << c.command;
            EXPECT_EQ(shows(d, "chkIncludeNotes"), c.notes) << c.command;
            EXPECT_EQ(shows(d, "chkCopyLast"), c.copyLast) << c.command;
            EXPECT_EQ(shows(d, "fraAthleteTeam"), c.exportType) << c.command;
            EXPECT_FALSE(shows(d, "chkZiptheFile")) << c.command;
            EXPECT_TRUE(shows(d, "fraSex") && shows(d, "cboTeam") && shows(d, "cboDivision") && shows(d, "cboRegion"));
            // The e-mail list of athletes, chosen even where the frame is hidden.
            click(d, "optAthTeam_2");
            // The athletes' list was picked just before in all four cases, yet only the rosters
            // export expects style 2. The others expect 0, which shows that a choice in a hidden
            // frame is ignored.
            click(d, "cmdOk");
        });
        // Ok() tells how the dialog was left, not whether a file came of it: the rosters case
        // expects true here although the export ends with "No data using selected criteria".
        EXPECT_TRUE(dialog().Ok()) << c.command;
        EXPECT_EQ(dialog().ZiptheFile(), c.zip) << c.command;
        EXPECT_EQ(dialog().ExportStyle(), c.exportStyle) << c.command;
        // The entries file is written and offered for copying; a meet without results has no
        // club results file.
        EXPECT_EQ(prompt().texts(), QStringList{c.said ? QString::fromLatin1(c.said) : common::NotCompletedMessage()})
            << c.command;

        // Cancel: no export, the answers of the OK stay.
        prompt().clear();
        run(QString::fromLatin1(c.command), [](frmExportResults& d) {
            click(d, "optAthTeam_0");
            click(d, "cmdCancel");
        });
        EXPECT_FALSE(dialog().Ok()) << c.command;
        EXPECT_EQ(dialog().ZiptheFile(), c.zip) << c.command;
        // The option was changed to optAthTeam_0 before Cancel. For the rosters export the style
        // must still be 2, so the answer is the one stored at OK and is not read from the buttons.
        EXPECT_EQ(dialog().ExportStyle(), c.exportStyle) << c.command;
        EXPECT_TRUE(prompt().texts().isEmpty()) << c.command;
    }
}

// The answers of an OK, kept through a Cancel, which says nothing; the team is read when asked.
TEST_F(ExportCommandsTest, AnswersOfOkStayAfterCancelAndTheTeamIsReadWhenAsked)
{
    run(QStringLiteral("mnuExpResultsToOQ"), [this](frmExportResults& d) {
        auto* teams = child<QComboBox>(d, QStringLiteral("cboTeam"));
        EXPECT_EQ(teams->currentIndex(), 0) << "all teams first";
        // The first entry stands for all teams and is reported as number 0, so 0 means no
        // restriction to one team.
        EXPECT_EQ(d.TeamNo(), 0);
        teams->setCurrentIndex(teams->findText(QStringLiteral("West")));
        auto* divisions = child<QComboBox>(d, QStringLiteral("cboDivision"));
        EXPECT_TRUE(divisions->isEnabled());
        // The list text is built from the number in two digits, the abbreviation and the name:
        // division 3 with GIR and Girls becomes "03 GIR Girls". A text that is not found gives -1,
        // hence the comparison with 0.
        EXPECT_GE(divisions->findText(QStringLiteral("03 GIR Girls")), 0);
        divisions->setCurrentIndex(divisions->findText(QStringLiteral("12 OPN Open")));
        auto* regions = child<QComboBox>(d, QStringLiteral("cboRegion"));
        EXPECT_EQ(regions->itemText(0), QStringLiteral("--  All Regions"));
        regions->setCurrentIndex(regions->findText(QStringLiteral("SE  Southeast")));
        click(d, "optSex_1");
        click(d, "optRelay_2");
        click(d, "chkInclAddresses");
        click(d, "chkCopyLast");
        click(d, "cmdOk");
    });
    frmExportResults& d = dialog();
    EXPECT_TRUE(d.Ok());
    // The stored answers are codes, not button numbers: optSex_1 gives "F" and optRelay_2 gives
    // "N". The team and region answers are numbers, Southeast being region 2.
    EXPECT_EQ(d.Sex(), QStringLiteral("F"));
    EXPECT_EQ(d.Relays(), QStringLiteral("N"));
    EXPECT_EQ(d.TeamNo(), west);
    EXPECT_EQ(d.DivNo(), 12);
    EXPECT_EQ(d.RegionNo(), 2);
    EXPECT_TRUE(d.InclAddresses());
    EXPECT_TRUE(d.CopyLastCL());

    prompt().clear();
    run(QStringLiteral("mnuExpResultsToOQ"), [this](frmExportResults& d) {
        // The choices stay, the copy box and the team list start afresh.
        EXPECT_TRUE(child<QRadioButton>(d, QStringLiteral("optSex_1"))->isChecked());
        EXPECT_TRUE(child<QCheckBox>(d, QStringLiteral("chkInclAddresses"))->isChecked());
        EXPECT_FALSE(child<QCheckBox>(d, QStringLiteral("chkCopyLast"))->isChecked());
        auto* teams = child<QComboBox>(d, QStringLiteral("cboTeam"));
        EXPECT_EQ(teams->currentIndex(), 0);
        teams->setCurrentIndex(teams->findText(QStringLiteral("Central")));
        click(d, "optSex_2");
        click(d, "cmdCancel");
    });
    EXPECT_FALSE(d.Ok());
    EXPECT_EQ(d.Sex(), QStringLiteral("F")) << "the last OK's answer";
    EXPECT_EQ(d.Relays(), QStringLiteral("N"));
    // The copy box came up unticked in the second run, yet the answer is still true. Resetting the
    // box for a new showing must not touch what the last OK stored.
    EXPECT_TRUE(d.CopyLastCL());
    EXPECT_EQ(d.TeamNo(), central) << "the list as it stands";
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join('|').toStdString();

    // Closing the window is a Cancel too: no export on the last OK's answers.
    run(QStringLiteral("mnuExpSemiColonResults"), [](frmExportResults& d) { click(d, "cmdOk"); });
    // Ok() has to be true first, otherwise the false expected after closing the window would prove
    // nothing. close() takes the window's own way out and presses no button.
    ASSERT_TRUE(d.Ok());
    prompt().clear();
    run(QStringLiteral("mnuExpSemiColonResults"), [](frmExportResults& d) { d.close(); });
    EXPECT_FALSE(d.Ok());
    EXPECT_TRUE(prompt().texts().isEmpty());
}

TEST_F(ExportCommandsTest, DivisionsByEventLeaveNoDivisionChoiceToTheRostersExport)
{
    // The meet type is changed by SQL behind the session's back, so the settings are loaded again
    // before a dialog is opened; otherwise the session would go on with the values it read
    // earlier.
    session().MeetDatabase().execute(QStringLiteral("UPDATE Meet SET Meet_meettype = 2"));
    database::LoadMeetSettings(false, session());
    run(QStringLiteral("mnuExpRosters"),
        [](frmExportResults& d) { EXPECT_FALSE(child<QComboBox>(d, QStringLiteral("cboDivision"))->isEnabled()); d.reject(); });
    // The entries export uses the same form right after the rosters export greyed the list, so the
    // box has to be enabled again for it.
    run(QStringLiteral("mnuExpEntries"),
        [](frmExportResults& d) { EXPECT_TRUE(child<QComboBox>(d, QStringLiteral("cboDivision"))->isEnabled()); d.reject(); });
}

// Report users are refused every export with its own text, before any dialog, and a refused
// rosters export leaves the next entries export as it is.
TEST_F(ExportCommandsTest, ReportUsersAreRefused)
{
    session().setUserClass(database::UserClass::Report);
    for (const char* command : {"mnuExpEntries", "mnuExpRosters", "mnuExpResultsToOQ", "mnuExpSemiColonResults"}) {
        prompt().clear();
        // Triggered directly, since run() expects the options dialog to show and here it must not.
        window->menuAction(QString::fromLatin1(command))->trigger();
        QTest::qWait(0);
        EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Exports can only be performed when\r"
                                                               "Database User is logged-on as Admin, Run, or Clerk.")})
            << command;
        EXPECT_FALSE(context->shellState().ImportExportBusy) << command;
    }
    // Clerk is one of the permitted users. The last command refused above was not the entries
    // export, so the caption checked below also shows that no refused export left its own kind
    // behind in the form.
    session().setUserClass(database::UserClass::Clerk);
    prompt().clear();
    run(QStringLiteral("mnuExpEntries"), [](frmExportResults& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Export Entries"));
        d.reject();
    });
}

// The online-entry service's Upload Results: the rights of Results for Ostrana, temp.tcl of the
// program folder written for the screen to send.
TEST_F(ExportCommandsTest, TheUploadsResultsFileWithTheRightsOfTheClubResultsExport)
{
    db::Database& meet = session().MeetDatabase();
    // One event with one round and one entry with a time and first place gives the export a result
    // to write. The plain meet of the fixture has none and would end with a message instead.
    const qint64 event = addMeetRow(meet, QStringLiteral("Event"),
                                    {{"Event_no", 1}, {"Ind_rel", "I"}, {"Event_gender", "M"}, {"Event_sex", "M"},
                                     {"Event_dist", 100.0}, {"Event_stroke", "A"}, {"Low_age", 0}, {"High_Age", 109},
                                     {"Event_stat", "S"}, {"Seed_Meas", "M"}, {"Res_Meas", "M"}, {"Event_rounds", 1},
                                     {"Trk_Field", "T"}});
    const qint64 john = addMeetRow(meet, QStringLiteral("Athlete"),
                                   {{"Last_name", "Doe"}, {"First_name", "John"}, {"Ath_Sex", "M"}, {"Team_no", central}});
    addMeetRow(meet, QStringLiteral("Entry"), {{"Event_ptr", event}, {"Ath_no", john}, {"Fin_Time", 11.2}, {"Fin_place", 1}});
    const QString path = QDir(files::programFolder()).filePath(QStringLiteral("temp.tcl"));
    // A file left by an earlier run is removed first, so that its absence after the refusal shows
    // that nothing was written.
    QFile::remove(path);

    session().setUserClass(database::UserClass::Report);
    EXPECT_FALSE(interchange::RunOnlineResultsExport(context->program()));
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Exports can only be performed when\r"
                                                           "Database User is logged-on as Admin, Run, or Clerk.")});
    EXPECT_FALSE(QFile::exists(path));

    session().setUserClass(database::UserClass::Clerk);
    prompt().clear();
    bool busyWhileWriting = false;
    // The flag is down both before and after the call, so it can only be caught while up from
    // inside the progress callback.
    EXPECT_TRUE(interchange::RunOnlineResultsExport(
        context->program(), [&](const interchange::ExportCounts&, float) { busyWhileWriting = context->shellState().ImportExportBusy; }));
    EXPECT_TRUE(busyWhileWriting);
    EXPECT_FALSE(context->shellState().ImportExportBusy);
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join('|').toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_GE(lines.size(), 7);
    EXPECT_TRUE(lines.at(0).startsWith("A105Results From VL to OQ"));
    EXPECT_TRUE(lines.at(3).startsWith("C1CEN Central"));
    EXPECT_TRUE(lines.at(4).startsWith("D1M"));
    EXPECT_TRUE(lines.at(7).startsWith("E6  1 Men 100 Meter Dash"));
}

// The path is handed back through the second argument: a refused export leaves it empty, a
// completed one names the file it wrote. The name ends with the meet's own name, Spring from
// Spring.mdb, and only this ending is checked. Opening the file without text mode keeps the
// carriage returns, so the search can require the event row to begin right after a full line end.
TEST_F(ExportCommandsTest, TheUploadsMeetEventsFileWithTheRightsOfTheMeetEventsExport)
{
    addMeetRow(session().MeetDatabase(), QStringLiteral("Event"),
               {{"Event_no", 1}, {"Ind_rel", "I"}, {"Event_gender", "M"}, {"Event_sex", "M"}, {"Event_dist", 100.0},
                {"Event_stroke", "A"}, {"Low_age", 0}, {"High_Age", 109}, {"Event_stat", "U"}, {"Seed_Meas", "M"},
                {"Res_Meas", "M"}, {"Event_rounds", 1}, {"Trk_Field", "T"}});
    QString path;
    session().setUserClass(database::UserClass::Report);
    EXPECT_FALSE(interchange::RunOnlineMeetEventsExport(context->program(), path));
    EXPECT_TRUE(path.isEmpty());
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Exports can only be performed when\r"
                                                           "Database User is logged-on as Admin, Run, or Clerk.")});
    session().setUserClass(database::UserClass::Run);
    prompt().clear();
    ASSERT_TRUE(interchange::RunOnlineMeetEventsExport(context->program(), path));
    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(files::programFolder()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(path).fileName().endsWith(QStringLiteral("-MeetEvents-Spring.ev1"))) << path.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains(";*>\r\n1;1;T;F;1;I;M;0;109;100;"));
    EXPECT_FALSE(context->shellState().ImportExportBusy);
}

// The advancers command around its dialogs: nothing without Create Export; the hand selection
// left with Cancel, then Yes (nothing counted, written or copied) or No (the run goes on); an
// error said after "Error: ", the file of the export before kept; the busy flag cleared on
// every road.
TEST_F(ExportCommandsTest, TheAdvancersCommandAroundItsDialogs)
{
    db::Database& meet = session().MeetDatabase();
    const qint64 dash = addMeetRow(meet, QStringLiteral("Event"),
                                   {{"Event_no", 1}, {"Ind_rel", "I"}, {"Event_gender", "M"}, {"Event_sex", "M"},
                                    {"Event_dist", 100.0}, {"Event_stroke", "A"}, {"Low_age", 0}, {"High_Age", 109},
                                    {"Event_stat", "A"}, {"Event_rounds", 1}, {"Trk_Field", "T"}});
    const qint64 john = addMeetRow(meet, QStringLiteral("Athlete"),
                                   {{"Last_name", "Doe"}, {"First_name", "John"}, {"Ath_Sex", "M"}, {"Team_no", central}});
    addMeetRow(meet, QStringLiteral("Entry"), {{"Event_ptr", dash}, {"Ath_no", john}, {"Fin_Time", 11.2}, {"Fin_place", 1}});
    const QString path = QDir(files::programFolder()).filePath(QStringLiteral("temp.tcl"));
    ASSERT_TRUE(files::writeLines(path, {QStringLiteral("the file of the export before")}));
    // Also false when the file cannot be opened, so a deleted file counts as changed just as an
    // overwritten one does.
    const auto before = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) && file.readAll().startsWith("the file of the export before");
    };

    // Row 1 of the grid describes the dash as the options dialog would hand it over, with the
    // event's database key as text. With TopMany at 1 and John in first place, he is expected to
    // come up already ticked.
    interchange::AdvancersOptions options;
    options.CustomSelect = true;
    options.TopMany = 1;
    options.Evt_ = common::GridArray(1, 1, 0, 29);
    options.Evt_.set(1, interchange::advevent::Selected, true);
    options.Evt_.set(1, interchange::advevent::Shown, QStringLiteral("1"));
    options.Evt_.set(1, interchange::advevent::EventPtr, QString::number(dash));
    options.Evt_.set(1, interchange::advevent::Rounds, QStringLiteral("1"));
    options.Evt_.set(1, interchange::advevent::Kind, QStringLiteral("I"));
    options.Evt_.set(1, interchange::advevent::Status, QStringLiteral("D"));
    bool created = false;
    QStringList asked;
    bool busyWhenAsked = false;
    interchange::AdvancersDialogs dialogs;
    // The callbacks capture the local variables by reference, so the stages below change their
    // behaviour by setting created or options without building the dialogs again. An empty result
    // stands for closing without Create Export.
    dialogs.askOptions = [&](const QString& advType) -> std::optional<interchange::AdvancersOptions> {
        asked << advType;
        busyWhenAsked = context->shellState().ImportExportBusy;
        if (!created)
            return std::nullopt;
        return options;
    };
    int selections = 0;
    dialogs.select = [&](const interchange::AdvancerSelectRequest& request, common::GridArray& candidates) {
        ++selections;
        EXPECT_EQ(request.EventName, QStringLiteral("1 Men 100 Meter Dash"));
        EXPECT_TRUE(candidates.boolean(1, interchange::advcand::Tick)) << "first place, ticked";
        // False means that the selection was left with Cancel, which is what makes the command ask
        // its question.
        return false;
    };
    const QString question = QStringLiteral("Cancel the export of advancers ?");

    interchange::RunAdvancersCommand(QStringLiteral("T"), dialogs, context->program());
    EXPECT_EQ(asked, QStringList{QStringLiteral("T")});
    EXPECT_TRUE(busyWhenAsked);
    EXPECT_FALSE(context->shellState().ImportExportBusy) << "closed without Create Export";
    EXPECT_TRUE(prompt().texts().isEmpty());
    EXPECT_TRUE(before());

    // The flag is raised by hand to act as another running export. The number of questions asked
    // stays at 1, so the command turned back before its first dialog. The test lowers the flag
    // itself, as it was the one that raised it.
    context->shellState().ImportExportBusy = true;
    interchange::RunAdvancersCommand(QStringLiteral("C"), dialogs, context->program());
    EXPECT_EQ(asked.size(), 1) << "nothing while another import or export runs";
    context->shellState().ImportExportBusy = false;

    created = true;
    bool counted = false;
    // Set up once for two runs: the Yes run must not reach the counts window, so the callback is
    // still waiting when the No run does.
    whenModal<shell::frmCLImpCnt>([&counted](shell::frmCLImpCnt& counts) {
        counted = true;
        counts.accept();
    });
    prompt().queueAnswer(ui::Answer::Yes);
    interchange::RunAdvancersCommand(QStringLiteral("T"), dialogs, context->program());
    QTest::qWait(0);
    EXPECT_EQ(selections, 1);
    EXPECT_EQ(prompt().texts(), QStringList{question});
    EXPECT_FALSE(counted) << "no final counts after Yes";
    EXPECT_TRUE(before()) << "nothing written";
    EXPECT_FALSE(context->shellState().ImportExportBusy);

    prompt().clear();
    prompt().queueAnswer(ui::Answer::No);
    whenModal<QFileDialog>([](QFileDialog& chooser) { chooser.reject(); });
    interchange::RunAdvancersCommand(QStringLiteral("T"), dialogs, context->program());
    QTest::qWait(0);
    EXPECT_TRUE(counted);
    EXPECT_EQ(prompt().texts(), (QStringList{question, QStringLiteral("The export file will not be copied !")}));
    QStringList lines;
    ASSERT_TRUE(files::readLines(path, &lines));
    // The row of the advancing athlete is the last of the six, so its presence shows that the tick
    // set before the selection was kept although the selection was left with Cancel.
    ASSERT_EQ(lines.size(), 6) << "No goes on with the ticks as left";
    EXPECT_TRUE(lines.at(5).startsWith(QStringLiteral("E1M"))) << lines.at(5).toStdString();
    EXPECT_FALSE(context->shellState().ImportExportBusy);

    // A name the file's code page cannot hold stops the export.
    ASSERT_TRUE(files::writeLines(path, {QStringLiteral("the file of the export before")}));
    // The marker file is written again just before, because the No run replaced it; only then can
    // before() show that the failed export left the file alone.
    meet.execute(QStringLiteral("UPDATE Athlete SET Last_name = ?"), {QStringLiteral("Dо\u0436")});
    // Without hand selection neither the selection nor its question comes up, so the error is the
    // one text expected.
    options.CustomSelect = false;
    prompt().clear();
    interchange::RunAdvancersCommand(QStringLiteral("T"), dialogs, context->program());
    QTest::qWait(0);
    ASSERT_EQ(prompt().texts().size(), 1);
    EXPECT_TRUE(prompt().texts().first().startsWith(QStringLiteral("Error: "))) << prompt().texts().first().toStdString();
    EXPECT_TRUE(before());
    EXPECT_FALSE(context->shellState().ImportExportBusy);
    // A wait cursor set during the export must be taken back on the error road as well, or it
    // would stay over the whole program.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace velmora::test
