// The Administrative dialog: its keys, its busy band and its runs.
#include "reports/screens/frmRptAdmin.h"

#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "reports/ReportDatabase.h"
#include "support/NewMeet.h"
#include "support/PdfText.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmora;
using reports::AdminReportOutcome;

namespace {

// Runs the dialog against a new meet without events and a report database of its own. Tests that
// need something to print call addEntry() first.
class AdminScreenTest : public test::FolderTest {
protected:
    // The reports folder must exist before the report database is created in it, and that database
    // is opened before printing points to it. The form comes last because it is given both the
    // session and the printing context.
    void SetUp() override
    {
        FolderTest::SetUp();
        QDir(programDir()).mkpath(u"reports"_s);
        QList<reports::KeywordLabelRow> keywordLabels;
        ASSERT_TRUE(reports::CreateReportDatabase(QDate(2024, 5, 1), keywordLabels, prompt()));
        reportDb = db::Database::open(reports::reportDatabasePath(), db::OpenMode::Exclusive);
        printing.ReportDatabase = &reportDb;
        const QString path = meetPath(u"meet.mdb"_s);
        ASSERT_TRUE(test::copyNewMeet(path));
        session.setMeetDatabase(db::Database::open(path, db::OpenMode::Shared));
        session.setMeetDatabasePath(path);
        printing.MeetDatabasePath = path;
        form = std::make_unique<reports::frmRptAdmin>(session, printing);
        // The lambda reads the flag at each call, so a test can switch Enter-as-Tab on after the
        // form is built.
        form->setEnterAsTab([this] { return enterAsTab; });
        form->pdfFile = meetPath(u"statistics.pdf"_s);
        form->show();
    }
    // The form is dropped while both databases are still open, and both are closed before the base
    // class finishes with the folders.
    void TearDown() override
    {
        form.reset();
        session.MeetDatabase().close();
        reportDb.close();
        FolderTest::TearDown();
    }
    // Adds one men's event, one athlete and one entry with a final time. The statistics must then
    // count 1 entered, 1 not scratched and 1 competed.
    void addEntry()
    {
        const qint64 event = test::addMeetRow(session.MeetDatabase(), u"Event"_s,
                                              {{"Event_no", 4}, {"Ind_rel", "I"}, {"Event_sex", "M"}, {"Event_stroke", "A"},
                                               {"Event_dist", 100.0}, {"Trk_Field", "T"}, {"Event_rounds", 1}});
        const qint64 athlete = test::addMeetRow(session.MeetDatabase(), u"Athlete"_s,
                                                {{"Last_name", "Ames"}, {"First_name", "Al"}, {"Ath_Sex", "M"}});
        test::addMeetRow(session.MeetDatabase(), u"Entry"_s, {{"Event_ptr", event}, {"Ath_no", athlete}, {"Fin_Time", 11.0}});
    }

    database::MeetSession session{prompt()};
    db::Database reportDb;
    reports::ReportPrintContext printing;
    std::unique_ptr<reports::frmRptAdmin> form;
    bool enterAsTab = false;
};

TEST_F(AdminScreenTest, ItsOneChoiceAndItsButtons)
{
    auto* choice = form->findChild<QRadioButton*>(u"optChoice0"_s);
    ASSERT_TRUE(choice);
    EXPECT_TRUE(choice->isChecked());
    EXPECT_EQ(choice->text(), u"Entries / Declarations Statistics"_s);
    EXPECT_EQ(form->windowTitle(), u"Administrative"_s);
    EXPECT_EQ(form->findChild<QPushButton*>(u"cmdOk"_s)->text(), u"&OK"_s);
    EXPECT_EQ(form->findChild<QPushButton*>(u"cmdCancel"_s)->text(), u"&Close"_s);
}

// The first key press goes to the Close button on purpose: with Ctrl held, Enter must run the
// report instead of pressing the button that has it.
TEST_F(AdminScreenTest, CtrlEnterFromAnyControlAndEnterOnTheChoiceRunIt)
{
    auto* choice = form->findChild<QRadioButton*>(u"optChoice0"_s);
    auto* close = form->findChild<QPushButton*>(u"cmdCancel"_s);
    // No events: each run says so and leaves the dialog idle.
    QTest::keyClick(close, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(form->lastOutcome(), AdminReportOutcome::NoEvents);
    EXPECT_EQ(prompt().texts(), QStringList{u"No events have been set-up !"_s});
    // After a run the OK button must be back and the status label hidden, or the dialog would
    // still look busy. isVisibleTo asks about the widget's own state relative to the form.
    EXPECT_TRUE(form->findChild<QPushButton*>(u"cmdOk"_s)->isVisibleTo(form.get()));
    EXPECT_FALSE(form->findChild<QLabel*>(u"lblStatus"_s)->isVisibleTo(form.get()));

    prompt().clear();
    choice->setFocus();
    QTest::keyClick(choice, Qt::Key_Return);
    EXPECT_EQ(prompt().texts().size(), 1);

    // With Enter-as-Tab, Enter moves on and runs nothing.
    prompt().clear();
    enterAsTab = true;
    choice->setFocus();
    QTest::keyClick(choice, Qt::Key_Return);
    EXPECT_TRUE(prompt().texts().isEmpty());
    // An empty message list alone could mean that the key was ignored; the moved focus shows that
    // it acted as Tab.
    EXPECT_NE(QApplication::focusWidget(), choice);
}

TEST_F(AdminScreenTest, OkPrintsAndEscapeDoesNotClose)
{
    // Without this row the run would end as NoEvents and there would be no page to read.
    addEntry();
    form->findChild<QPushButton*>(u"cmdOk"_s)->click();
    ASSERT_EQ(form->lastOutcome(), AdminReportOutcome::Printed) << prompt().texts().join(u'|').toStdString();
    const QString text = test::pdfText(form->pdfFile, 0, QRectF(), 6.0);
    // The blanks inside these strings are part of the check, since they show the figures standing
    // under their column headings.
    for (const QString& expected : {u"Event# Entered  Not SCR Competed Event Name"_s, u"    4      1       1        1    Men"_s,
                                    u"1 men average"_s, u"MEN NOT SCRATCHED         1"_s, u"1 Event :     0      1"_s})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << '\n' << text.toStdString();
    // Escape closes a QDialog by default, so this guards the form's different behaviour; only the
    // Close button ends it here.
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    form->findChild<QPushButton*>(u"cmdCancel"_s)->click();
    EXPECT_FALSE(form->isVisible());
}

} // namespace
