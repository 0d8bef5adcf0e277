// The Combined Event Tables dialog: its lists at each showing, the sex colours, Close keeping
// the choices, the start refusal and a run to PDF.
#include "reports/screens/frmRptMultiTables.h"

#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "reports/ReportDatabase.h"
#include "support/PdfText.h"
#include "support/TestFolders.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmora;
using reports::MultiTablesOutcome;

namespace {

// Gives each test a dialog already shown over a freshly made report database. The session has no
// meet open, so whatever these tests do must work without one. The one form object lasts for the
// whole test, which is what lets a test close the dialog and show it again.
class MultiTablesScreenTest : public test::FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        QDir(programDir()).mkpath(u"reports"_s);
        QList<reports::KeywordLabelRow> keywordLabels;
        ASSERT_TRUE(reports::CreateReportDatabase(QDate(2024, 5, 1), keywordLabels, prompt()));
        reportDb = db::Database::open(reports::reportDatabasePath(), db::OpenMode::Exclusive);
        // The printing context holds only a pointer, so `reportDb` has to stay in place and open
        // for as long as the form may print.
        printing.ReportDatabase = &reportDb;
        form = std::make_unique<reports::frmRptMultiTables>(session, printing);
        form->pdfFile = meetPath(u"tables.pdf"_s);
        form->show();
        // Called directly after `show()`, so the tests do not wait for the window system to
        // activate the window.
        form->Form_Activate();
    }
    void TearDown() override
    {
        // The form goes first because its printing context points at `reportDb`; the database is
        // then closed before the base class finishes with the folders.
        form.reset();
        reportDb.close();
        FolderTest::TearDown();
    }
    template <class T>
    T* control(const char* name)
    {
        // Finds a control by object name and type together. The callers use the result at once, so
        // both must match.
        return form->findChild<T*>(QString::fromLatin1(name));
    }
    QColor textColour(QWidget* w) { return w->palette().color(QPalette::WindowText); }

    database::MeetSession session{prompt()}; // no meet open
    db::Database reportDb;
    reports::ReportPrintContext printing;
    std::unique_ptr<reports::frmRptMultiTables> form;
};

TEST_F(MultiTablesScreenTest, FirstShowingAndTheSexColours)
{
    EXPECT_EQ(form->windowTitle(), u"Combined Event Tables"_s);
    EXPECT_TRUE(control<QRadioButton>("optSex0")->isChecked());
    EXPECT_EQ(control<QLineEdit>("txtStartPoint")->text(), u"1050"_s);
    EXPECT_EQ(control<QComboBox>("cboFemale")->count(), 26);
    EXPECT_EQ(control<QComboBox>("cboMale")->count(), 28);
    EXPECT_EQ(control<QComboBox>("cboFemale")->currentIndex(), 4);
    EXPECT_EQ(textColour(control<QRadioButton>("optSex0")), QColor(255, 0, 0));
    control<QRadioButton>("optSex1")->click();
    EXPECT_EQ(textColour(control<QRadioButton>("optSex1")), QColor(255, 0, 0));
    // Red follows the choice: `optSex0` loses it as soon as `optSex1` is clicked, and the
    // `cboMale` list takes it as well.
    EXPECT_NE(textColour(control<QRadioButton>("optSex0")), QColor(255, 0, 0));
    EXPECT_EQ(textColour(control<QComboBox>("cboMale")), QColor(255, 0, 0));
}

TEST_F(MultiTablesScreenTest, CloseKeepsTheChoicesAndTheListsComeBackOnEntryFour)
{
    control<QRadioButton>("optSex1")->click();
    // Entry 19 differs from the opening entry 4, so finding 4 again later proves that showing the
    // dialog reset the list.
    control<QComboBox>("cboMale")->setCurrentIndex(19);
    control<QLineEdit>("txtStartPoint")->setText(u"800"_s);
    control<QPushButton>("cmdCancel")->click();
    EXPECT_FALSE(form->isVisible());
    form->show();
    form->Form_Activate();
    EXPECT_TRUE(control<QRadioButton>("optSex1")->isChecked());
    EXPECT_EQ(control<QLineEdit>("txtStartPoint")->text(), u"800"_s);
    EXPECT_EQ(control<QComboBox>("cboMale")->currentIndex(), 4);
}

TEST_F(MultiTablesScreenTest, ABadStartIsRefusedAndEnterRunsTheTable)
{
    auto* start = control<QLineEdit>("txtStartPoint");
    // 150 lies below the lower limit of 200 that the message names.
    start->setText(u"150"_s);
    control<QPushButton>("cmdOk")->click();
    EXPECT_EQ(form->lastOutcome(), MultiTablesOutcome::BadStart);
    EXPECT_EQ(prompt().texts(), QStringList{u"Please enter a number from 200 to 1500 for starting point."_s});
    EXPECT_EQ(form->focusWidget(), start);

    prompt().clear();
    start->setText(u"600"_s);
    control<QComboBox>("cboFemale")->setCurrentIndex(17); // high jump
    // Return is typed in the box itself and no button is clicked, so the key alone has to start
    // the run.
    QTest::keyClick(start, Qt::Key_Return);
    ASSERT_EQ(form->lastOutcome(), MultiTablesOutcome::Printed) << prompt().texts().join(u'|').toStdString();
    EXPECT_GT(form->lastRowCount(), 0);
    const QString text = test::pdfText(form->pdfFile, 1);
    EXPECT_TRUE(text.contains(u"High Jump Women"_s)) << text.toStdString();
    // The page pairs the mark 1.48 with 599 points, one below the 600 asked for.
    EXPECT_TRUE(text.contains(u"1.48   599"_s)) << text.toStdString();
}

} // namespace
