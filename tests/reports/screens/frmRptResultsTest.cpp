/*
 * Runs the results screen over a real meet database and a report database, from the list of rounds
 * to the finished PDF, text and HTML files. Tests put events, teams and entries in before `open`,
 * which builds the screen and activates it, then click the grid and the options and start the
 * report. Results are read back from the event list, the recorded messages, the preference file or
 * the text of the output. Modal dialogs block the call that shows them, so their answers are
 * queued beforehand with `whenModal` or `saveAs`. The form lives until it is reset, so ticks and
 * choices carry over between runs in one test.
 */
#include "reports/screens/frmRptResults.h"

#include "common/EventList.h"
#include "common/screens/TickGrid.h"
#include "database/MeetSession.h"
#include "database/session/MeetSettings.h"
#include "platform/db/Database.h"
#include "platform/files/TextFile.h"
#include "reports/ReportDatabase.h"
#include "reports/ResultsReportPreferences.h"
#include "reports/screens/frmRptResultsMasters.h"
#include "support/NewMeet.h"
#include "support/PdfText.h"
#include "support/TestFolders.h"
#include "support/WhenModal.h"
#include "reports/screens/frmrptResultsAPQuestions.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmora;
namespace col = common::EventListColumn;

namespace {

// Gives each test its own copy of a new meet and a new report database. The form is not made here
// but by the first `open`, so a test can fill the meet or change its settings beforehand.
class ResultsScreenTest : public test::FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        const QString path = meetPath(u"meet.mdb"_s);
        ASSERT_TRUE(test::copyNewMeet(path));
        session.setMeetDatabase(db::Database::open(path, db::OpenMode::Shared));
        session.setMeetDatabasePath(path);
        // The settings are loaded only after the session has its database and path, because they
        // belong to that meet.
        database::LoadMeetSettings(false, session);
        QDir(programDir()).mkpath(u"reports"_s);
        QList<reports::KeywordLabelRow> keywordLabels;
        ASSERT_TRUE(reports::CreateReportDatabase(QDate(2007, 2, 8), keywordLabels, prompt()));
        reportDb = db::Database::open(reports::reportDatabasePath(), db::OpenMode::Exclusive);
        printing.ReportDatabase = &reportDb;
        // Drops anything said during the set-up, so tests can count their own messages from zero.
        prompt().clear();
    }
    void TearDown() override
    {
        // The form works on both databases, so it is destroyed before either is closed, and both
        // are closed before the base class finishes with the folders.
        form.reset();
        reportDb.close();
        session.MeetDatabase().close();
        FolderTest::TearDown();
    }
    // Adds one row and returns its counter. Tests use that number to link tables: an event's goes
    // into `Event_ptr`, a team's into `Team_no` and an athlete's into `Ath_no`.
    qint64 add(const QString& table, const QVariantMap& values)
    {
        db::NewRow row = session.MeetDatabase().addNew(table);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            row.set(it.key(), it.value());
        // The counter is taken while the new row is still being filled in, before `update()`
        // stores it.
        const qint64 counter = row.counter();
        row.update();
        return counter;
    }
    // Makes an event with a single round, so each event gives one row in the list. `Event_sex` is
    // derived from the gender: "F" gives "W" and anything else gives "M". The ages run from 0 to
    // 109 unless a test narrows them.
    qint64 event(int number, const QString& status, const QString& gender = u"F"_s)
    {
        return add(u"Event"_s, {{"Event_no", number},    {"Ind_rel", "I"},       {"Event_gender", gender},
                                {"Event_sex", gender == u"F"_s ? "W" : "M"}, {"Event_stroke", "A"},
                                {"Event_dist", 100.0},   {"Low_age", 0},         {"High_Age", 109},
                                {"Trk_Field", "T"},      {"Seed_Meas", "M"},     {"Res_Meas", "M"},
                                {"Event_rounds", 1},     {"Event_stat", status}, {"Std_lanes", "1"},
                                {"Score_event", true},   {"Heats_infinal", 1},   {"Num_finlanes", 8}});
    }
    // The first call builds the screen; a later one only activates it again and keeps its state.
    // After `form.reset()` the next call builds a new screen, which stands for a new run of the
    // program.
    reports::frmRptResults& open()
    {
        if (!form)
            form = std::make_unique<reports::frmRptResults>(session, printing);
        form->Form_Activate();
        return *form;
    }
    common::TickGrid* grid() { return form->findChild<common::TickGrid*>(u"TDBGridEvt"_s); }
    // Rows count from 1 here, as in `EventList`, while the grid's model counts from 0, so
    // `click(5)` hits model row 4.
    void click(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        common::TickGrid* g = grid();
        // The row is scrolled into view first, since a click at the place of a row outside the
        // viewport would not reach it.
        g->scrollTo(g->model()->index(row - 1, 4));
        const QRect cell = g->visualRect(g->model()->index(row - 1, 4));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, modifiers, cell.center());
    }
    // Lists the ticked rows as text such as "3,4,5". It reads the event list and not the grid, so
    // it shows what a report would work from.
    QString ticked()
    {
        QString out;
        for (int row = 1; row <= form->EventList.lastRow(); ++row)
            if (form->EventList.boolean(row, col::Tick))
                out += (out.isEmpty() ? u""_s : u","_s) + QString::number(row);
        return out;
    }

    database::MeetSession session{prompt()};
    db::Database reportDb;
    reports::ReportPrintContext printing;
    std::unique_ptr<reports::frmRptResults> form;
};

TEST_F(ResultsScreenTest, ShiftClicksTickRangesAndPlainClicksFlip)
{
    for (int number = 1; number <= 10; ++number)
        event(number, u"U"_s);
    open();
    form->resize(900, 900);
    form->show();
    ASSERT_EQ(form->EventList.rowCount(), 10);
    // In each case the ticks end up running from the lowest to the highest of the ticked rows and
    // the clicked one. Rows 2 and 4 with a Shift click on 7 give 2 to 7, which also fills the gap
    // at 3. With nothing ticked before, only the clicked row is ticked.
    const struct {
        QList<int> before;
        int shiftClicked;
        QString after;
    } cases[] = {
        {{3, 9}, 6, u"3,4,5,6,7,8,9"_s},
        {{2, 4}, 7, u"2,3,4,5,6,7"_s},
        {{5, 8}, 2, u"2,3,4,5,6,7,8"_s},
        {{}, 4, u"4"_s},
        {{4}, 4, u"4"_s}, // a ticked row stays ticked
    };
    for (const auto& c : cases) {
        // Clears what the case before left ticked, as all cases share one list.
        form->cmdDeSelectAll_Click();
        for (int row : c.before)
            click(row);
        click(c.shiftClicked, Qt::ShiftModifier);
        EXPECT_EQ(ticked(), c.after) << c.shiftClicked;
    }
    // A plain click flips, the current row too; keys move without ticking.
    form->cmdDeSelectAll_Click();
    click(5);
    // The second click lands on a row that is already current, so the flip cannot depend on the
    // current row changing.
    click(5);
    EXPECT_EQ(ticked(), QString());
    click(5);
    EXPECT_EQ(ticked(), u"5"_s);
    QTest::keyClick(grid(), Qt::Key_Down);
    QTest::keyClick(grid(), Qt::Key_Space);
    EXPECT_EQ(ticked(), u"5"_s);
    // Down moved from row 5 to row 6, which is model row 5, and Space left the ticks as they were.
    EXPECT_EQ(grid()->currentIndex().row(), 5);

    // Ticked rows are yellow across; an unticked round's status shows its state.
    const QModelIndex status = grid()->model()->index(4, 3);
    // Row 5 of the list is model row 4. Column 3 is the round's status, and column 1 stands for
    // the rest of the row.
    EXPECT_EQ(status.data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 0));
    EXPECT_EQ(grid()->model()->index(4, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 0));
    // The statuses are set straight in the list, and the grid's model has to show them without a
    // rebuild. Rows 2 and 3 here are model rows 1 and 2.
    form->EventList.set(2, col::RoundStatus, u"S"_s);
    form->EventList.set(3, col::RoundStatus, u"D"_s);
    EXPECT_EQ(grid()->model()->index(1, 3).data(Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 255));
    EXPECT_EQ(grid()->model()->index(2, 3).data(Qt::BackgroundRole).value<QColor>(), QColor(192, 192, 192));
    // The state colours only the status cell; the other cells of an unticked row stay white, as
    // does the status of a round that is still "U".
    EXPECT_EQ(grid()->model()->index(2, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 255));
    EXPECT_EQ(grid()->model()->index(0, 3).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 255));

    // Another filter builds the list afresh, nothing ticked.
    form->findChild<QRadioButton*>(u"optRnds2"_s)->click();
    EXPECT_EQ(ticked(), QString());
}

TEST_F(ResultsScreenTest, ThePlaceholderTakesNoClickNorSelectAllAndDoesNotReport)
{
    // The meet has no events, so the list holds one row with a message in place of a round.
    open();
    form->show();
    ASSERT_EQ(form->EventList.text(1, col::Title), u"No events match filter criteria"_s);
    click(1);
    EXPECT_EQ(ticked(), QString());
    form->cmdSelectAll_Click();
    EXPECT_EQ(ticked(), QString());
    // Set past the grid, which refuses such a tick, so the report has to recognise the placeholder
    // by itself.
    form->EventList.set(1, col::Tick, true); // however it came to be ticked, it is no round
    form->cmdCreateReport_Click();
    EXPECT_EQ(prompt().lastText(), u"No events have been selected !"_s);
    form->cmdDeSelectAll_Click();
    EXPECT_EQ(ticked(), QString());
}

TEST_F(ResultsScreenTest, CloseWritesTheOptionsTheProgramsEndDoesNot)
{
    const QString file = reports::resultsPreferencesPath();
    open();
    QStringList lines;
    ASSERT_TRUE(files::readLines(file, &lines));
    // The file is already there with its 22 lines after the first `open`, before the screen has
    // ever been closed.
    EXPECT_EQ(lines.size(), 22);
    EXPECT_TRUE(form->findChild<QRadioButton*>(u"optColumn0"_s)->isChecked());
    EXPECT_TRUE(form->findChild<QCheckBox*>(u"chkPref5"_s)->isChecked());
    EXPECT_EQ(form->findChild<QLineEdit*>(u"txtNumRelNames"_s)->text(), u"4"_s);

    form->findChild<QRadioButton*>(u"optStyle2"_s)->click();
    form->findChild<QRadioButton*>(u"optColumn6"_s)->click();
    form->findChild<QCheckBox*>(u"chkOnePerPage"_s)->click();
    form->findChild<QCheckBox*>(u"chkPref10"_s)->click();
    form->findChild<QLineEdit*>(u"txtTopHowMany"_s)->setText(u"12"_s);
    form->findChild<QLineEdit*>(u"txtNumRelNames"_s)->clear();
    form->HtmlFolder = u"/srv/html"_s;
    form->show();
    // The close event is sent straight to the form, as a close box would deliver it. `sendEvent`
    // returns after the event has been handled, so the file can be read at once.
    QCloseEvent closeBox;
    QCoreApplication::sendEvent(form.get(), &closeBox);
    EXPECT_FALSE(form->isVisible());
    ASSERT_TRUE(files::readLines(file, &lines));
    ASSERT_EQ(lines.size(), 22);
    // Radio groups are stored as the number of the chosen button, here column 6 and style 2. The
    // tick of `chkOnePerPage` is stored as -1 and the typed 12 as it stands.
    EXPECT_EQ(lines.at(0), u"6"_s);
    EXPECT_EQ(lines.at(1), u"2"_s);
    EXPECT_EQ(lines.at(4), u"-1"_s);
    EXPECT_EQ(lines.at(5), u"12"_s);
    EXPECT_EQ(lines.at(6), u"0"_s);
    EXPECT_EQ(lines.at(16), u"0"_s);
    EXPECT_EQ(lines.at(19), u"/srv/html"_s);

    // The program ending while the screen is hidden writes nothing.
    QFile::remove(file);
    // The file was removed just before, so any write made while the screen is destroyed would
    // bring it back. `lines` still holds the saved options for the next step.
    form.reset();
    EXPECT_FALSE(QFile::exists(file));
    // The next run starts from the file: Relay Names blank, Top How Many 12.
    ASSERT_TRUE(files::writeLines(file, lines));
    open();
    EXPECT_EQ(form->findChild<QLineEdit*>(u"txtNumRelNames"_s)->text(), QString());
    EXPECT_EQ(form->findChild<QLineEdit*>(u"txtTopHowMany"_s)->text(), u"12"_s);
    EXPECT_TRUE(form->findChild<QRadioButton*>(u"optStyle2"_s)->isChecked());
}

TEST_F(ResultsScreenTest, AgesAreCheckedAndPreferencesGoThroughItsOpener)
{
    event(1, u"U"_s);
    open();
    form->show();
    auto* high = form->findChild<QLineEdit*>(u"txtHighage"_s);
    // Sends the focus-out event directly, so the age check runs without the keyboard focus really
    // moving and without an active window.
    const auto leave = [](QWidget* box) {
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(box, &out);
    };
    high->setText(u"110"_s);
    leave(high);
    EXPECT_EQ(prompt().lastText(), u"high age limited to 0 - 109"_s);
    // The refused number stays in the box, where the operator can correct it.
    EXPECT_EQ(high->text(), u"110"_s);
    high->setText(u"109"_s);
    leave(high);
    // Still one message: 109 is the limit itself and is accepted.
    EXPECT_EQ(prompt().texts().size(), 1);
    high->setText(u"0"_s);
    leave(high);
    // A 0 is cleared on leaving the box, so it then reads as no entry.
    EXPECT_TRUE(high->text().isEmpty());

    // With no opener set the button only gives a message. Once a callback is set, a click runs it,
    // and the count of 1 shows that it ran a single time.
    form->cmdPreferences_Click();
    EXPECT_TRUE(prompt().lastText().startsWith(u"Report Preferences. "_s));
    int opened = 0;
    form->setPreferencesOpener([&opened] { ++opened; });
    form->findChild<QPushButton*>(u"cmdPreferences"_s)->click();
    EXPECT_EQ(opened, 1);
}

TEST_F(ResultsScreenTest, CreateReportPrintsTheTickedRoundsWithTheTeamScores)
{
    const qint64 dash = event(1, u"S"_s);
    event(2, u"1"_s);
    const qint64 north = add(u"Team"_s, {{"Team_name", "Northfield"}, {"Team_short", "Northfield"}, {"Team_abbr", "NOR"}});
    const qint64 river = add(u"Team"_s, {{"Team_name", "Riverside"}, {"Team_short", "Riverside"}, {"Team_abbr", "RIV"}});
    // The runners are entered out of order, with places 2, 1 and 3, so the order on the page must
    // come from their places. Riverside has two of them and 10 + 6 = 16 points against
    // Northfield's 8.
    const struct {
        const char* last;
        qint64 team;
        int place;
        double time;
        double points;
    } runners[] = {{"Young", north, 2, 12.41, 8}, {"Abbott", river, 1, 12.05, 10}, {"Moss", river, 3, 12.77, 6}};
    for (const auto& r : runners) {
        const qint64 ath = add(u"Athlete"_s, {{"Last_name", r.last}, {"First_name", "Ann"}, {"Team_no", r.team},
                                               {"Ath_Sex", "F"}, {"Ath_age", 16}});
        // The entry ties an athlete to the event and already carries place, time and points; the
        // test does not score the event itself.
        add(u"Entry"_s, {{"Event_ptr", dash}, {"Ath_no", ath}, {"Fin_heat", 1}, {"Fin_place", r.place},
                         {"Fin_Time", r.time}, {"Ev_score", r.points}, {"Fin_heatplace", r.place}});
    }
    open();
    form->show();
    ASSERT_EQ(form->EventList.rowCount(), 2);
    // The word shown comes from the event's status: "S" reads as Scored and "1" as Seeded.
    EXPECT_EQ(form->EventList.text(1, col::StatusWord), u"Scored"_s);
    EXPECT_EQ(form->EventList.text(2, col::StatusWord), u"Seeded"_s);
    // Only the first event is ticked, which is why the rankings below speak of one event scored.
    click(1);
    form->findChild<QRadioButton*>(u"optColumn6"_s)->click();
    form->findChild<QRadioButton*>(u"optFormat1"_s)->click();
    form->pdfFile = QDir(meetDir()).filePath(u"results.pdf"_s);
    form->cmdCreateReport_Click();
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(u'|').toStdString();
    // The button must have its usual caption again once the report is done.
    EXPECT_EQ(form->findChild<QPushButton*>(u"cmdCreateReport"_s)->text(), u"Create &Report"_s);
    EXPECT_TRUE(form->isVisible());

    const QString text = test::pdfText(form->pdfFile, 1);
    // With the variable set, the PDF is also copied to a fixed place for looking at. `QFile::copy`
    // does not overwrite, so a copy already there stays.
    if (!qEnvironmentVariableIsEmpty("VELMORA_KEEP_PDF"))
        QFile::copy(form->pdfFile, u"/tmp/results-screen.pdf"_s);
    EXPECT_TRUE(text.contains(u"Results"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Event 1"_s)) << text.toStdString();
    const qsizetype abbott = text.indexOf(u"Abbott"_s);
    const qsizetype young = text.indexOf(u"Young"_s);
    const qsizetype moss = text.indexOf(u"Moss"_s);
    // `indexOf` gives -1 for a missing name, which would pass a plain "less than". Requiring
    // `abbott >= 0` and a rising order proves that all three names are there.
    EXPECT_TRUE(abbott >= 0 && abbott < young && young < moss) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Women - Team Rankings - 1 Events Scored"_s)) << text.toStdString();
    // The search starts at the rankings heading, so a team name printed beside a runner further up
    // is not taken for the ranking line.
    const qsizetype riverside = text.indexOf(u"Riverside"_s, text.indexOf(u"Team Rankings"_s));
    EXPECT_GT(riverside, 0);
    EXPECT_TRUE(text.contains(u"16"_s));
}

// Takes the next save dialog with `path` typed into its name box. Typed, not selected: once the
// shown dialog's name box has the keyboard (sooner on a loaded machine), selecting a file leaves
// the box as it was, and the dialog saves under the name it proposed.
void saveAs(const QString& path)
{
    // This only queues the answer. The caller must start the step that opens the save dialog
    // afterwards.
    test::whenModal<QFileDialog>([path](QFileDialog& dialog) {
        // `fileNameEdit` is the name of the box in Qt's own file dialog; where it is not found,
        // selecting the file is the way left.
        if (auto* name = dialog.findChild<QLineEdit*>(u"fileNameEdit"_s))
            name->setText(path);
        else
            dialog.selectFile(path);
        // `QFileDialog` makes `accept()` protected while `QDialog` has it public. The call through
        // the base still runs the file dialog's version, because the function is virtual.
        static_cast<QDialog&>(dialog).accept();
    });
}

TEST_F(ResultsScreenTest, MastersNewsIsSavedAsATextFileOrPrinted)
{
    // A masters meet: the event column carries the age group.
    session.MeetSettings().Meet_class = 6;
    const qint64 dash = event(1, u"S"_s);
    // Narrows the 0 to 109 that `event` gives to 45 to 49, which is what prints as W45 for a
    // women's event.
    session.MeetDatabase().execute(u"UPDATE Event SET Low_age = 45, High_Age = 49 WHERE Event_ptr = ?"_s, {dash});
    const qint64 north = add(u"Team"_s, {{"Team_name", "Northfield"}, {"Team_short", "Northfield"}, {"Team_abbr", "NOR"}});
    const struct {
        const char* last;
        int place;
        double time;
    } runners[] = {{"Young", 2, 12.41}, {"Abbott", 1, 12.05}};
    for (const auto& r : runners) {
        const qint64 ath = add(u"Athlete"_s, {{"Last_name", r.last}, {"First_name", "Ann"}, {"Team_no", north},
                                               {"Ath_Sex", "F"}, {"Ath_age", 46}});
        add(u"Entry"_s, {{"Event_ptr", dash}, {"Ath_no", ath}, {"Fin_heat", 1}, {"Fin_place", r.place},
                         {"Fin_Time", r.time}, {"Fin_heatplace", r.place}});
    }
    open();
    form->show();
    click(1);
    form->findChild<QRadioButton*>(u"optColumn5"_s)->click();

    // To a disk file, with places and teams, saved where the operator chooses.
    const QString saved = QDir(meetDir()).filePath(u"masters.txt"_s);
    // Two dialogs follow each other here. The save dialog's answer is queued from inside the first
    // callback, before OK is clicked, so that it is ready when that dialog opens.
    test::whenModal<reports::frmRptResultsMasters>([saved](reports::frmRptResultsMasters& dialog) {
        dialog.findChild<QCheckBox*>(u"chkAnswer_0"_s)->click();
        dialog.findChild<QCheckBox*>(u"chkAnswer_2"_s)->click();
        saveAs(saved);
        dialog.findChild<QPushButton*>(u"cmdOk"_s)->click();
    });
    form->cmdCreateReport_Click();
    ASSERT_EQ(prompt().texts().size(), 1) << prompt().texts().join(u'|').toStdString();
    EXPECT_TRUE(prompt().lastText().startsWith(u"US Masters News File successfully copied to:"_s));
    QStringList lines;
    ASSERT_TRUE(files::readLines(saved, &lines));
    const QString text = lines.join(u'\n');
    // The first two lines are skipped. The age group stands only on the first runner of the event,
    // and the second has blanks in its place, so the columns still line up.
    EXPECT_EQ(lines.mid(2), (QStringList{u"  100m"_s, u"W45 1 Abbott, Ann         NOR  12.05"_s,
                                         u"    2 Young, Ann          NOR  12.41"_s}))
        << text.toStdString();
    // Compared as folders and not as plain strings; the screen remembers where the operator saved
    // the file.
    EXPECT_EQ(QDir(form->MastersFolder), QDir(meetDir()));
    EXPECT_EQ(form->findChild<QPushButton*>(u"cmdCreateReport"_s)->text(), u"Create &Report"_s);

    // For printing: the one-column Courier report, read back from its PDF.
    prompt().clear();
    form->pdfFile = QDir(meetDir()).filePath(u"masters.pdf"_s);
    // Only the output is changed this time. Event 1 is still ticked on the same form, and the
    // places asked for in the first run are remembered, which is why "W45 1" appears again.
    test::whenModal<reports::frmRptResultsMasters>([](reports::frmRptResultsMasters& dialog) {
        dialog.findChild<QRadioButton*>(u"optOutPut_1"_s)->click();
        dialog.findChild<QPushButton*>(u"cmdOk"_s)->click();
    });
    form->cmdCreateReport_Click();
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(u'|').toStdString();
    if (!qEnvironmentVariableIsEmpty("VELMORA_KEEP_PDF"))
        QFile::copy(form->pdfFile, u"/tmp/masters-news.pdf"_s);
    const QString pdf = test::pdfText(form->pdfFile, 1);
    // Each block under its title.
    EXPECT_TRUE(pdf.contains(u"W45 1 Abbott, Ann"_s) && pdf.contains(u"12.05"_s)) << pdf.toStdString();
    // The event title has to come before its runners and the runners in order of place.
    EXPECT_LT(pdf.indexOf(u"100m"_s), pdf.indexOf(u"Abbott"_s)) << pdf.toStdString();
    EXPECT_LT(pdf.indexOf(u"Abbott"_s), pdf.indexOf(u"Young"_s)) << pdf.toStdString();

    // Cancelled: nothing is made and nothing is said.
    QFile::remove(form->pdfFile);
    // The PDF of the run before was removed first, so a file found afterwards could only come from
    // this cancelled run.
    test::whenModal<reports::frmRptResultsMasters>(
        [](reports::frmRptResultsMasters& dialog) { dialog.findChild<QPushButton*>(u"cmdCancel"_s)->click(); });
    form->cmdCreateReport_Click();
    EXPECT_TRUE(prompt().texts().isEmpty());
    EXPECT_FALSE(QFile::exists(form->pdfFile));
}

TEST_F(ResultsScreenTest, FlatHtmlAndApNewsAreSavedWhereTheOperatorChooses)
{
    const qint64 dash = event(1, u"S"_s);
    const qint64 team = add(u"Team"_s, {{"Team_name", "Riverside"}, {"Team_short", "Riverside"}, {"Team_abbr", "RIV"}});
    const qint64 ath = add(u"Athlete"_s, {{"Last_name", "Abbott"}, {"First_name", "Ann"}, {"Team_no", team},
                                           {"Ath_Sex", "F"}, {"Ath_age", 16}});
    add(u"Entry"_s, {{"Event_ptr", dash}, {"Ath_no", ath}, {"Fin_heat", 1}, {"Fin_place", 1}, {"Fin_Time", 12.05},
                     {"Ev_score", 10}, {"Fin_heatplace", 1}});
    // A folder apart from the meet's, so the folder remembered after saving can only be the one
    // typed into the save dialog.
    QTemporaryDir target;
    ASSERT_TRUE(target.isValid());
    open();
    form->show();
    click(1);

    form->findChild<QRadioButton*>(u"optColumn4"_s)->click();
    const QString page = QDir(target.path()).filePath(u"Results.htm"_s);
    // The HTML page asks no questions of its own, so the save dialog is the only one to answer.
    saveAs(page);
    form->cmdCreateReport_Click();
    EXPECT_EQ(prompt().texts(), QStringList{u"HTML File successfully copied to:\r\r"_s + page});
    // Just the folder is remembered, without the file name; AP News keeps its own folder in the
    // same way.
    EXPECT_EQ(form->HtmlFolder, target.path());
    QStringList lines;
    ASSERT_TRUE(files::readLines(page, &lines));
    EXPECT_FALSE(lines.filter(u"Abbott"_s).isEmpty()) << lines.join(u'\n').toStdString();
    EXPECT_FALSE(lines.filter(u"Riverside"_s).isEmpty());

    // AP News: the dialog's answers, then the save dialog.
    form->findChild<QRadioButton*>(u"optColumn3"_s)->click();
    const QString news = QDir(target.path()).filePath(u"news.txt"_s);
    // Two answers are waiting at once for this run, this one and the `saveAs` below. Each is for
    // its own type of dialog, so the questions and the save dialog each get the right one.
    test::whenModal<reports::frmrptResultsAPQuestions>([](reports::frmrptResultsAPQuestions& dialog) {
        EXPECT_EQ(dialog.windowTitle(), u"AP News Export"_s);
        // This choice is the one that later reads back as `OfficialAP()` false.
        dialog.findChild<QRadioButton*>(u"optAPOfficial1"_s)->click();
        dialog.findChild<QPushButton*>(u"cmdOk"_s)->click();
    });
    saveAs(news);
    prompt().clear();
    form->cmdCreateReport_Click();
    EXPECT_EQ(prompt().texts(), QStringList{u"AP News File successfully copied to:\r\r"_s + news});
    EXPECT_EQ(form->ApNewsFolder, target.path());
    ASSERT_TRUE(files::readLines(news, &lines));
    ASSERT_GE(lines.size(), 2);
    // The last line must be the winner's, beginning with the place and holding the name and the
    // team between commas.
    EXPECT_TRUE(lines.last().startsWith(u" 1. "_s) && lines.last().contains(u"Abbott"_s)
                && lines.last().contains(u", Riverside, "_s))
        << lines.join(u'\n').toStdString();

    // Cancelled: nothing built, nothing said, the file as it was.
    QFile::remove(news);
    prompt().clear();
    test::whenModal<reports::frmrptResultsAPQuestions>([](reports::frmrptResultsAPQuestions& dialog) {
        EXPECT_TRUE(dialog.findChild<QRadioButton*>(u"optAPOfficial1"_s)->isChecked()) << "the last choice is kept";
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    form->cmdCreateReport_Click();
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(u'|').toStdString();
    EXPECT_FALSE(QFile::exists(news));
    // The questions dialog is a child of the form and outlives its showing, so its answers can
    // still be read after the cancel.
    auto* questions = form->findChild<reports::frmrptResultsAPQuestions*>();
    ASSERT_NE(questions, nullptr);
    // `Accepted()` speaks for the last showing alone, while the other answers remain from the run
    // that was accepted.
    EXPECT_FALSE(questions->Accepted());
    EXPECT_TRUE(questions->TxtFile()) << "a cancel keeps the earlier answers";
    EXPECT_FALSE(questions->OfficialAP());
}

TEST_F(ResultsScreenTest, PagingKeysMoveTheEventListFromAnyControlAndAltCCloses)
{
    for (int number = 1; number <= 4; ++number)
        event(number, u"U"_s);
    add(u"Session"_s, {{"Sess_no", 1}, {"Sess_day", 1}, {"Sess_name", "Morning"}});
    add(u"Session"_s, {{"Sess_no", 2}, {"Sess_day", 1}, {"Sess_name", "Evening"}});
    open();
    form->show();
    auto* sessions = form->findChild<QTableView*>(u"TDBGridSess"_s);
    // The first showing opens on the first session.
    EXPECT_EQ(sessions->currentIndex().row(), 1);
    EXPECT_EQ(form->SessionRow, 2);
    // The press goes to the session list, which must ignore it, and the release goes to the form,
    // which is where paging keys act on the event list.
    QTest::keyPress(sessions, Qt::Key_End);
    QTest::keyRelease(form.get(), Qt::Key_End);
    EXPECT_EQ(sessions->currentIndex().row(), 1); // the session list does not move
    // Moves off the first session to row 0, where all four events are listed.
    sessions->setCurrentIndex(sessions->model()->index(0, 0));
    ASSERT_EQ(form->EventList.rowCount(), 4);
    QTest::keyRelease(form.get(), Qt::Key_End);
    // The release alone moves the list: End goes to the fourth event, model row 3, and Home back
    // to model row 0.
    EXPECT_EQ(grid()->currentIndex().row(), 3);
    QTest::keyRelease(form.get(), Qt::Key_Home);
    EXPECT_EQ(grid()->currentIndex().row(), 0);
    // Alt+C closes it once: Close is pressed as the key goes down and its release presses
    // nothing more, which would close the screen again as it next opens.
    QApplication::setActiveWindow(form.get());
    QTest::keyClick(form.get(), Qt::Key_C, Qt::AltModifier);
    // Waits up to a second, since the screen may hide only after the key event has been dealt
    // with.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !form->isVisible(); }, 1000));
    // Closing marks the screen for a refresh, so that the next showing does not rely on the old
    // list.
    EXPECT_TRUE(form->NeedsRefresh);
    form->show();
    // A press left over from Alt+C would arrive through the event loop. The wait lets it run, so a
    // screen still visible afterwards shows that there was none.
    QTest::qWait(250);
    EXPECT_TRUE(form->isVisible());
}

} // namespace
