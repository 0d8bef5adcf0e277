/*
 * Runs the meet summary form against a small meet built from scratch for each test, and checks its
 * starting choices, its filter lists, its printing and its keyboard handling. The fixture creates
 * a report database and a meet database, fills the meet with a few rows and hands both to the form
 * through a session and a print context. Tests reach the widgets by object name, drive them with
 * clicks and key presses, then read back widget state, prompt texts or the text of the printed
 * PDF. Meet settings are held in the session, so a change to the Meet row has to be reloaded, and
 * the form activated again, before it shows.
 */
#include "reports/screens/frmRptMeetSummary.h"

#include "database/MeetSession.h"
#include "database/session/MeetSettings.h"
#include "platform/db/Database.h"
#include "platform/ui/screens/Hourglass.h"
#include "reports/ReportDatabase.h"
#include "support/NewMeet.h"
#include "support/PdfText.h"
#include "support/ProgressWatch.h"
#include "support/TestFolders.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmora;
using reports::MeetSummaryOutcome;
namespace kind = reports::SummaryKind;

namespace {

// Holds everything the form borrows, so the databases and the print context stay alive as long as
// the form does. The form itself is built on the first open() and kept until TearDown.
class MeetSummaryScreenTest : public test::FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        QDir(programDir()).mkpath(u"reports"_s);
        // No keyword labels are supplied; the report database is created from an empty list.
        QList<reports::KeywordLabelRow> keywordLabels;
        // The file has to exist before it can be opened below, and its folder before that. A fatal
        // failure here leaves SetUp, and GoogleTest then skips the test body.
        ASSERT_TRUE(reports::CreateReportDatabase(QDate(2007, 2, 8), keywordLabels, prompt()));
        reportDb = db::Database::open(reports::reportDatabasePath(), db::OpenMode::Exclusive);
        // The context keeps a pointer, so reportDb must stay in place while anything prints.
        printing.ReportDatabase = &reportDb;
        const QString path = meetPath(u"meet.mdb"_s);
        ASSERT_TRUE(test::copyNewMeet(path));
        session.setMeetDatabase(db::Database::open(path, db::OpenMode::Shared));
        session.setMeetDatabasePath(path);
        printing.MeetDatabasePath = path;
        db::Database& meet = session.MeetDatabase();
        hawks = test::addMeetRow(meet, u"Team"_s, {{"Team_name", "Hawks"}, {"Team_short", "Hawks"}, {"Team_abbr", "HAWK"}});
        owls = test::addMeetRow(meet, u"Team"_s, {{"Team_name", "Owls"}, {"Team_short", "Owls"}, {"Team_abbr", "OWL"}});
        const qint64 dash = test::addMeetRow(meet, u"Event"_s,
            {{"Event_no", 3}, {"Ind_rel", "I"}, {"Event_gender", "M"}, {"Event_sex", "M"}, {"Event_stroke", "A"},
             {"Event_dist", 100.0}, {"Low_age", 0}, {"High_Age", 109}, {"Trk_Field", "T"}, {"Res_Meas", "M"},
             {"Event_rounds", 1}});
        // Adams is the only athlete with an entry, so he is the one the printing tests look for.
        // His row number is the base from which the other two are reckoned.
        adams = test::addMeetRow(meet, u"Athlete"_s, {{"Last_name", "Adams"}, {"First_name", "Tom"}, {"Ath_Sex", "M"},
                                                       {"Ath_age", 16}, {"Team_no", hawks}});
        // Insertion order matters: the tests expect Cole at adams + 1 and Baker at adams + 2.
        test::addMeetRow(meet, u"Athlete"_s, {{"Last_name", "Cole"}, {"First_name", "Ann"}, {"Ath_Sex", "F"},
                                              {"Ath_age", 14}, {"Team_no", owls}});
        // Baker has no age on purpose. His list text then lacks the "M16" kind of suffix, and a
        // lower age limit drops him.
        test::addMeetRow(meet, u"Athlete"_s, {{"Last_name", "Baker"}, {"First_name", "Sam"}, {"Ath_Sex", "M"},
                                              {"Team_no", owls}});
        // Seed and final time differ, 11.5 against 11.2, so a printout showing 11.20 must have
        // taken the final time.
        test::addMeetRow(meet, u"Entry"_s, {{"Event_ptr", dash}, {"Ath_no", adams}, {"ConvSeed_time", 11.5},
                                            {"Fin_Time", 11.2}, {"Fin_place", 1}});
        test::addMeetRow(meet, u"Session"_s, {{"Sess_day", 1}, {"Sess_name", "Friday"}, {"Sess_no", 1}});
        reload();
    }
    void TearDown() override
    {
        // The form goes first because it works on the session and print context whose databases
        // are closed next.
        form.reset();
        session.MeetDatabase().close();
        reportDb.close();
        FolderTest::TearDown();
    }
    // Brings the session's settings in line with the Meet row, then empties the prompt so that
    // later checks on its texts see only what the form itself said.
    void reload()
    {
        database::LoadMeetSettings(false, session);
        prompt().clear();
    }
    // Builds the form once but activates it at every call. A second open() therefore stands for
    // showing the same form again, with widget pointers from the first still valid.
    reports::frmRptMeetSummary& open()
    {
        if (!form) {
            form = std::make_unique<reports::frmRptMeetSummary>(session, printing);
            form->pdfFile = meetPath(u"summary.pdf"_s);
        }
        form->Form_Activate();
        return *form;
    }
    // Looks a widget up by object name and type; a wrong type counts as not found too. The check
    // is an EXPECT because GoogleTest's ASSERT macros cannot be used in a function that returns a
    // value.
    template <class T = QWidget>
    T* control(const QString& name)
    {
        T* found = form->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    // Gives each row as "text;id", the id coming from the model's second column. The row for all
    // athletes carries 0, as in "-- ALL;0".
    QStringList athleteItems()
    {
        QStringList items;
        auto* combo = control<QComboBox>(u"cboAthlete"_s);
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i) + u';' + combo->model()->index(i, 1).data().toString();
        return items;
    }
    // The column name is put into the SQL text because a placeholder can only stand for a value;
    // the value itself is bound.
    void setMeet(const QString& field, const QVariant& value)
    {
        session.MeetDatabase().execute(u"UPDATE Meet SET %1 = ?"_s.arg(field), {value});
        reload();
    }

    // Members are destroyed in reverse order, so the form, declared after the session, database
    // and print context, goes before them.
    database::MeetSession session{prompt()};
    db::Database reportDb;
    reports::ReportPrintContext printing;
    std::unique_ptr<reports::frmRptMeetSummary> form;
    qint64 hawks = 0, owls = 0, adams = 0;
};

TEST_F(MeetSummaryScreenTest, OpensWithItsFirstChoicesInRed)
{
    open();
    EXPECT_EQ(form->windowTitle(), u"Meet Summary"_s);
    const char* on[] = {"optReportType0", "optTeamorAth0", "optSwimRel1", "optSex3", "optSort1", "chkRost1", "chkRost2"};
    for (const char* name : on) {
        auto* button = control<QAbstractButton>(QString::fromLatin1(name));
        EXPECT_TRUE(button->isChecked()) << name;
    }
    for (const char* name : {"chkRost0", "chkRost3", "chkRost4", "chkRost5", "chkRost6"})
        EXPECT_FALSE(control<QCheckBox>(QString::fromLatin1(name))->isChecked()) << name;
    EXPECT_TRUE(control(u"optReportType0"_s)->styleSheet().contains(u"255, 0, 0"_s));
    EXPECT_TRUE(control(u"optTeamorAth0"_s)->styleSheet().contains(u"255, 0, 0"_s));
    EXPECT_FALSE(control(u"optReportType1"_s)->styleSheet().contains(u"255, 0, 0"_s));
    EXPECT_EQ(control<QCheckBox>(u"chkRost4"_s)->text(), u"Include Scratches"_s);
    EXPECT_EQ(control<QGroupBox>(u"pnlRost5"_s)->title(), session.MeetSettings().TeamWord);

    // "By Event" after Record Breakers only; the chosen kind and layout move the red along.
    auto* byAthlete = control<QRadioButton>(u"optTeamorAth1"_s);
    control<QRadioButton>(u"optReportType3"_s)->click();
    EXPECT_EQ(byAthlete->text(), u"By Event"_s);
    EXPECT_TRUE(control(u"optReportType3"_s)->styleSheet().contains(u"255, 0, 0"_s));
    EXPECT_FALSE(control(u"optReportType0"_s)->styleSheet().contains(u"255, 0, 0"_s));
    control<QRadioButton>(u"optReportType4"_s)->click();
    EXPECT_EQ(byAthlete->text(), u"By Athlete"_s);
    byAthlete->click();
    EXPECT_TRUE(byAthlete->styleSheet().contains(u"255, 0, 0"_s));
    EXPECT_FALSE(control(u"optTeamorAth0"_s)->styleSheet().contains(u"255, 0, 0"_s));

    // The caption follows the meet setting, and the form picks it up at the next activation.
    setMeet(u"use_declarationmethod"_s, true);
    open();
    EXPECT_EQ(control<QCheckBox>(u"chkRost4"_s)->text(), u"Include Undeclared"_s);
}

TEST_F(MeetSummaryScreenTest, TheAthleteListFollowsTheFiltersWithNonePicked)
{
    open();
    EXPECT_EQ(athleteItems(), (QStringList{u"-- ALL;0"_s, u"Adams, Tom  M16;"_s + QString::number(adams),
                                           u"Baker, Sam;"_s + QString::number(adams + 2),
                                           u"Cole, Ann  W14;"_s + QString::number(adams + 1)}));
    auto* athlete = control<QComboBox>(u"cboAthlete"_s);
    EXPECT_EQ(athlete->currentIndex(), -1);
    // Picks Adams first, so that the -1 after the next click shows that refilling the list drops
    // the selection.
    athlete->setCurrentIndex(1);
    control<QRadioButton>(u"optSex1"_s)->click();
    EXPECT_EQ(athleteItems(), (QStringList{u"-- ALL;0"_s, u"Cole, Ann  W14;"_s + QString::number(adams + 1)}));
    EXPECT_EQ(athlete->currentIndex(), -1);
    control<QRadioButton>(u"optSex3"_s)->click();
    QTest::keyClicks(control<QLineEdit>(u"txtLowage"_s), u"15x."_s);
    EXPECT_EQ(control<QLineEdit>(u"txtLowage"_s)->text(), u"15"_s); // digits only
    // Adams at 16 passes the limit of 15; Cole at 14 and Baker without an age do not.
    EXPECT_EQ(athleteItems(), (QStringList{u"-- ALL;0"_s, u"Adams, Tom  M16;"_s + QString::number(adams)}));
    control<QLineEdit>(u"txtLowage"_s)->clear();
    auto* team = control<QComboBox>(u"cboTeam"_s);
    const int owlsRow = team->findText(u"Owls"_s);
    ASSERT_GT(owlsRow, 0);
    team->setCurrentIndex(owlsRow);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test sends it
    // by hand.
    emit team->activated(owlsRow);
    // The row for all athletes plus Baker and Cole, the two Owls.
    EXPECT_EQ(athleteItems().size(), 3);

    // Close and open again: the team is back on All, the athlete list keeps its filters.
    form->cmdCancel_Click();
    EXPECT_FALSE(form->isVisible());
    open();
    EXPECT_EQ(team->currentIndex(), 0);
    // Without the team filter there would be four rows, so three shows that the list was not
    // refilled for All.
    EXPECT_EQ(athleteItems().size(), 3);
}

TEST_F(MeetSummaryScreenTest, TheDivisionListServesDivisionMeetsAndIsRefilledAtEachShowing)
{
    open();
    EXPECT_FALSE(control(u"cboDivision"_s)->isEnabled());
    EXPECT_FALSE(form->divisionMeet());
    EXPECT_TRUE(control(u"lblDivision"_s)->styleSheet().contains(u"128, 128, 128"_s));
    setMeet(u"Meet_meettype"_s, 3);
    open();
    EXPECT_TRUE(control(u"cboDivision"_s)->isEnabled());
    EXPECT_TRUE(control(u"lblDivision"_s)->styleSheet().contains(u"0, 0, 255"_s));
    auto* division = control<QComboBox>(u"cboDivision"_s);
    // Counted rather than assumed, since the copied meet may bring divisions of its own.
    const int before = division->count();
    EXPECT_GE(before, 1);
    EXPECT_TRUE(division->itemText(0).startsWith(u"--"_s));
    test::addMeetRow(session.MeetDatabase(), u"Divisions"_s, {{"Div_abbr", "ZV"}, {"Div_name", "Zed Varsity"}, {"Div_no", 93}});
    open();
    EXPECT_EQ(division->count(), before + 1);
    EXPECT_NE(division->findText(u"ZV  Zed Varsity"_s), -1);
}

TEST_F(MeetSummaryScreenTest, OkPrintsAndAPickedAthletePrintsAloneAsAJournal)
{
    open();
    // Starts from another report type, so that finding optReportType0 checked after OK proves that
    // printing for one athlete switched it.
    control<QRadioButton>(u"optReportType1"_s)->click();
    auto* athlete = control<QComboBox>(u"cboAthlete"_s);
    athlete->setCurrentIndex(1);
    form->cmdOk_Click();
    ASSERT_EQ(form->lastOutcome(), MeetSummaryOutcome::Printed) << prompt().texts().join(u'|').toStdString();
    EXPECT_TRUE(control<QRadioButton>(u"optReportType0"_s)->isChecked());
    EXPECT_TRUE(control<QCheckBox>(u"chkRost0"_s)->isChecked());
    EXPECT_TRUE(control<QRadioButton>(u"optSwimRel2"_s)->isChecked());
    const QString text = test::pdfText(meetPath(u"summary.pdf"_s));
    EXPECT_TRUE(text.contains(u"Individual Meet Summary"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"11.20"_s) && text.contains(u"#3 Men 100 Meter Dash"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"Cole"_s)) << text.toStdString();
}

// Gathering the rows says how far it is in the printout's own progress window (shown from the
// start here), which is gone when the printout is.
TEST_F(MeetSummaryScreenTest, GatheringTheRowsShowsHowFarItIs)
{
    open();
    // With no delay the window appears even though three athletes are gathered almost at once.
    form->setProgressDelay(0);
    {
        // Must exist before the click, because the whole printout runs inside cmdOk_Click.
        test::ProgressWatch watch;
        form->cmdOk_Click();
        EXPECT_TRUE(watch.seen().contains(u"Meet Summary|Gathering athlete 1 of 3"_s)) << watch.seen().join(u',').toStdString();
    }
    EXPECT_EQ(form->lastOutcome(), MeetSummaryOutcome::Printed) << prompt().texts().join(u'|').toStdString();
    EXPECT_TRUE(test::pdfText(meetPath(u"summary.pdf"_s)).contains(u"Adams"_s));
    // Lets queued window events run before looking for a leftover progress window.
    QApplication::processEvents();
    EXPECT_EQ(test::shownProgressWindow(), nullptr);
}

TEST_F(MeetSummaryScreenTest, KeysRunOkMoveOnAndTheCloseBoxHides)
{
    open();
    form->show();
    form->activateWindow();
    // Keyboard focus is only dependable in an active window, and the next steps depend on it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    auto* female = control<QRadioButton>(u"optSex1"_s);
    female->setFocus();
    QTest::keyClick(female, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), female);
    // Control+Return runs OK from within a text box, while plain Return above only moved the focus
    // on.
    QTest::keyClick(control(u"txtHighage"_s), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(form->lastOutcome(), MeetSummaryOutcome::Printed) << prompt().texts().join(u'|').toStdString();
    // Escape leaves the form open; close() is what hides it.
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    form->close();
    EXPECT_FALSE(form->isVisible());
}

TEST_F(MeetSummaryScreenTest, AMeetWithoutAthletesIsToldSo)
{
    session.MeetDatabase().execute(u"DELETE FROM Athlete"_s);
    // Built here instead of through open(), which discards the result of Form_Activate that this
    // test needs.
    form = std::make_unique<reports::frmRptMeetSummary>(session, printing);
    EXPECT_FALSE(form->Form_Activate());
    EXPECT_EQ(prompt().texts(), (QStringList{u"No athletes in database !"_s}));
}

TEST_F(MeetSummaryScreenTest, ANarrowScreenTakesTheShortForm)
{
    open();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // The expectation follows the screen the test runs on, so either form of the layout can be the
    // right one. A twip is 1/1440 inch; at 96 dots per inch 10000 of them make about 667 pixels.
    const bool narrow = available.width() < ui::twipsToPixels(10000);
    EXPECT_EQ(form->narrowScreen(), narrow);
    // isVisibleTo answers for the label even while the form itself has not been shown.
    EXPECT_EQ(control(u"lblSessionList"_s)->isVisibleTo(form.get()), !narrow);
    if (narrow) {
        // The layout's own minimum may exceed the short height, for instance with large fonts, so
        // the greater of the two is the limit.
        EXPECT_LE(form->height(), std::max(ui::twipsToPixels(7175), form->minimumSizeHint().height()));
    }
}

} // namespace
