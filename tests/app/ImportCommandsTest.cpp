#include "../shell/ShellTestSupport.h"
#include "../interchange/ImportFixture.h"

#include "app/ProgramWiring.h"
#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "platform/files/TextFile.h"
#include "shell/CommandRegistry.h"
#include "shell/ShellState.h"
#include "shell/screens/frmVelmora.h"
#include "support/NewMeet.h"
#include "support/PdfText.h"
#include "support/WhenModal.h"

#include <QAbstractButton>
#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTest>

namespace velmora::test {
namespace {

// The import commands as main() wires them, on a new meet.
class ImportCommandsTest : public ShellTest {
protected:
    void open(int method)
    {
        app::wireProgram(*context);
        window->Form_Activate();
        context->commands().registerCommand(QStringLiteral("frmMeetDesc"), [] {});
        context->commands().registerCommand(QStringLiteral("frmMeetDesc2"), [] {});
        createMeet(QStringLiteral("Spring.mdb"), 0, method);
        prompt().clear();
    }

    void run(const QString& command)
    {
        QAction* action = window->menuAction(command);
        ASSERT_TRUE(action && action->isEnabled()) << command.toStdString();
        action->trigger();
        QTest::qWait(0);
    }

    QString file(const QString& name, const QStringList& lines)
    {
        const QString path = meetPath(name);
        EXPECT_TRUE(files::writeLines(path, lines));
        return path;
    }

    static void choose(const QString& path)
    {
        whenModal<QFileDialog>([path](QFileDialog& dialog) {
            dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
            static_cast<QDialog&>(dialog).accept();
        });
    }
    static void press(const QString& screen, const QString& button)
    {
        whenModal<QDialog>([screen, button](QDialog& dialog) {
            EXPECT_EQ(dialog.objectName(), screen);
            if (auto* b = dialog.findChild<QAbstractButton*>(button))
                b->click();
            else
                dialog.reject();
        });
    }

    int count(const QString& sql)
    {
        return session().MeetDatabase().selectFirst(sql)->value(0).toInt();
    }
};

TEST_F(ImportCommandsTest, MultiUserMeetsAreRefusedEvenToTheAdministrator)
{
    open(1);
    ASSERT_TRUE(session().MultiUserMode());
    for (const char* command : {"mnuImpEntries", "mnuImpRosters", "mnuImpMergeEntries"}) {
        prompt().clear();
        run(QString::fromLatin1(command));
        EXPECT_EQ(prompt().texts(),
                  QStringList{"Importing can only be performed when database is in Single-User mode and \r"
                              "when Database User is logged-on as Admin."})
            << command;
        EXPECT_FALSE(context->shellState().ImportExportBusy);
    }
}

TEST_F(ImportCommandsTest, EntriesFromTheMenuWithTheExceptionsReport)
{
    open(0);
    test::addMeetRow(session().MeetDatabase(), QStringLiteral("Event"),
                     {{"Event_no", 1}, {"Ind_rel", "I"}, {"Event_gender", "M"}, {"Event_sex", "M"}, {"Event_dist", 100.0},
                      {"Event_stroke", "A"}, {"Low_age", 0}, {"High_Age", 109}, {"Event_stat", "U"}, {"Seed_Meas", "M"},
                      {"Res_Meas", "M"}, {"Event_rounds", 1}, {"Trk_Field", "T"}});
    E1 miss;
    miss.distance = QStringLiteral("   200");
    const QString path = file("club.tcl", {QStringLiteral("A102Entries"), c1("CEN", "Central"),
                                           d1("M", 1, "Doe", "John"), E1().text(), miss.text()});
    const QString pdf = meetPath("exceptions.pdf");
    choose(path);
    press(QStringLiteral("frmCLDisplay"), QStringLiteral("cmdOk"));
    press(QStringLiteral("frmImportQuestions"), QStringLiteral("cmdOk"));
    whenModal<QPrintPreviewDialog>([pdf](QPrintPreviewDialog& preview) {
        preview.printer()->setOutputFormat(QPrinter::PdfFormat);
        preview.printer()->setOutputFileName(pdf);
        preview.findChild<QPrintPreviewWidget*>()->print();
        preview.reject();
    });
    run(QStringLiteral("mnuImpEntries"));

    EXPECT_EQ(count("SELECT COUNT(*) FROM athlete"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM entry"), 1);
    EXPECT_TRUE(prompt().texts().contains("There were exceptions during the import.\r"
                                          "The Exceptions Report will be created now."))
        << prompt().texts().join('|').toStdString();
    EXPECT_FALSE(context->shellState().ImportExportBusy);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("Exception Report")) << text.toStdString();
    EXPECT_TRUE(text.contains("Doe, John"));
    EXPECT_TRUE(text.simplified().contains("Event sex/dist/evt-type/age match not found")) << text.toStdString();
}

TEST_F(ImportCommandsTest, ATeamsFileAsksNothingAndAnEntriesFileAsksForCompetitorNumbers)
{
    open(0);
    choose(file("teams.tcl", {QStringLiteral("A103Teams Only"), c1("CEN", "Central"), c1("WES", "West")}));
    press(QStringLiteral("frmCLDisplay"), QStringLiteral("cmdOk"));
    run(QStringLiteral("mnuImpRosters"));
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join('|').toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM team WHERE team_abbr IN ('CEN', 'WES')"), 2);

    choose(file("roster.tcl", {QStringLiteral("A103Rosters Only"), c1("CEN", "Central"), d1("M", 1, "Doe", "John", " ",
                                                                                              "        ", "  ", "77")}));
    press(QStringLiteral("frmCLDisplay"), QStringLiteral("cmdOk"));
    prompt().queueAnswer(ui::Answer::Yes);
    run(QStringLiteral("mnuImpRosters"));
    ASSERT_EQ(prompt().texts().size(), 1);
    EXPECT_TRUE(prompt().texts().first().startsWith("Copy competitor numbers from the import file ?"));
    EXPECT_EQ(count("SELECT comp_no FROM athlete"), 77);
}

TEST_F(ImportCommandsTest, AFileOfAnotherCommandIsSaidAndTheEntriesChooserComesAgain)
{
    open(0);
    const QString results = file("results.tcl", {QStringLiteral("A104Merge Meet Results")});
    choose(results);
    // The Entries command's chooser again; cancelled.
    whenModal<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    run(QStringLiteral("mnuImpMergeEntries"));
    EXPECT_EQ(prompt().texts(), QStringList{"Not a merge entries file for VL to VL only !\r"
                                            "File selected is a Merge Results file\r"
                                            "To import this file, click on File/Import/Merge Results"});
    EXPECT_FALSE(context->shellState().ImportExportBusy);

    prompt().clear();
    run(QStringLiteral("mnuImpRecords"));
    EXPECT_EQ(prompt().texts(), QStringList{"Select Events from the Main Menu to access Records !"});
}

} // namespace
} // namespace velmora::test
