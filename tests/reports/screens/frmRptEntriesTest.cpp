/*
 * Drives the Entries screen through its named controls against a small meet, and checks the
 * messages, the stored options and the printed PDF. The fixture opens a report database and a
 * meet, then open() builds the form once and activates it again on later calls. Options travel
 * through a text file in the program folder, read when a new form is first activated and rewritten
 * when it closes, while surcharges go to the Meet row and the session's settings on OK. After a
 * direct change to the Meet row the settings must be reloaded before the form is activated, or it
 * shows the old values.
 */
#include "reports/screens/frmRptEntries.h"

#include "database/MeetSession.h"
#include "database/session/MeetSettings.h"
#include "platform/db/Database.h"
#include "reports/ReportDatabase.h"
#include "support/NewMeet.h"
#include "support/PdfText.h"
#include "support/ProgressWatch.h"
#include "support/TestFolders.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmora;
using reports::EntriesReportOutcome;

namespace {

// Holds the least that prints a page: one team, one event, one athlete with one entry, and one
// session. The counts in the tests, such as two rows in the session grid, depend on exactly these
// rows.
class EntriesScreenTest : public test::FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        QDir(programDir()).mkpath(u"reports"_s);
        QList<reports::KeywordLabelRow> keywordLabels;
        ASSERT_TRUE(reports::CreateReportDatabase(QDate(2007, 2, 8), keywordLabels, prompt()));
        reportDb = db::Database::open(reports::reportDatabasePath(), db::OpenMode::Exclusive);
        printing.ReportDatabase = &reportDb;
        const QString path = meetPath(u"meet.mdb"_s);
        ASSERT_TRUE(test::copyNewMeet(path));
        session.setMeetDatabase(db::Database::open(path, db::OpenMode::Shared));
        session.setMeetDatabasePath(path);
        printing.MeetDatabasePath = path;
        db::Database& meet = session.MeetDatabase();
        // addMeetRow returns the new row's key, which the athlete and entry rows need, so the team
        // and the event are added before them.
        const qint64 hawks = test::addMeetRow(meet, u"Team"_s, {{"Team_name", "Hawks"}, {"Team_short", "Hawks"}, {"Team_abbr", "HAWK"}});
        const qint64 dash = test::addMeetRow(meet, u"Event"_s,
            {{"Event_no", 3}, {"Ind_rel", "I"}, {"Event_gender", "M"}, {"Event_sex", "M"}, {"Event_stroke", "A"},
             {"Event_dist", 100.0}, {"Low_age", 0}, {"High_Age", 109}, {"Trk_Field", "T"}, {"Res_Meas", "M"},
             {"Event_rounds", 1}});
        const qint64 adams = test::addMeetRow(meet, u"Athlete"_s, {{"Last_name", "Adams"}, {"First_name", "Tom"},
                                                                    {"Ath_Sex", "M"}, {"Team_no", hawks}, {"Comp_no", 7}});
        test::addMeetRow(meet, u"Entry"_s, {{"Event_ptr", dash}, {"Ath_no", adams}, {"ConvSeed_time", 11.2}});
        test::addMeetRow(meet, u"Session"_s, {{"Sess_day", 1}, {"Sess_name", "Friday"}, {"Sess_no", 1}});
        reload();
    }
    void TearDown() override
    {
        form.reset();
        session.MeetDatabase().close();
        reportDb.close();
        FolderTest::TearDown();
    }
    // Brings the session's meet settings in line with the row, and clears the prompt so that
    // messages from loading don't mix with those a test expects.
    void reload()
    {
        database::LoadMeetSettings(false, session);
        prompt().clear();
    }
    // Keeps an existing form and only activates it again, as when the user comes back to the
    // screen. A test that wants a new program run has to reset the form first.
    reports::frmRptEntries& open()
    {
        if (!form) {
            form = std::make_unique<reports::frmRptEntries>(session, printing);
            form->setEnterAsTab([this] { return enterAsTab; });
            form->setSetUpRight([] { return true; });
            form->pdfFile = meetPath(u"entries.pdf"_s);
        }
        form->Form_Activate();
        return *form;
    }
    // The screen on the screen, active, as the user has it.
    void showActive()
    {
        open();
        form->show();
        form->activateWindow();
        // Focus events and hasFocus() depend on an active window, so the focus tests can't start
        // before this wait succeeds.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    template <class T = QWidget>
    T* control(const QString& name)
    {
        T* found = form->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QString path() const { return QDir(programDir()).filePath(u"zorventriespref.mem"_s); }
    // Splits the options file at its CR LF endings, so indexes count from 0. A missing file gives
    // an empty list, for which value() returns an empty string.
    QStringList fileLines() const
    {
        QFile file(path());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(file.readAll()).split(u"\r\n"_s);
    }
    // The field name goes into the SQL text and only the value is bound. The reload is needed
    // because the screen takes its meet choices from the session's settings.
    void setMeet(const QString& field, const QVariant& value)
    {
        session.MeetDatabase().execute(u"UPDATE Meet SET %1 = ?"_s.arg(field), {value});
        reload();
    }

    database::MeetSession session{prompt()};
    db::Database reportDb;
    reports::ReportPrintContext printing;
    std::unique_ptr<reports::frmRptEntries> form;
    bool enterAsTab = false;
};

TEST_F(EntriesScreenTest, AFirstUseWritesTheOptionsFileAndCloseRewritesItsBoxes)
{
    open();
    EXPECT_EQ(form->windowTitle(), u"Entries"_s);
    EXPECT_EQ(fileLines().mid(0, 25), (QStringList{u"-1"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"-1"_s, u"0"_s,
                                                   u"-1"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"1"_s, u"0"_s,
                                                   u"0"_s, u"0"_s, u"2"_s, u" "_s, u"0"_s, u"0"_s, u"-1"_s}));
    EXPECT_TRUE(control<QRadioButton>(u"optStartTime1"_s)->isChecked());
    EXPECT_TRUE(control<QRadioButton>(u"optSex2"_s)->isChecked());
    EXPECT_TRUE(control<QCheckBox>(u"chkRost14"_s)->isChecked());
    // Box 13 is remembered on line 24, box 14 not at all; the ages as numbers.
    control<QCheckBox>(u"chkRost13"_s)->click();
    control<QCheckBox>(u"chkRost14"_s)->click();
    control<QRadioButton>(u"optFormatType1"_s)->click();
    QTest::keyClicks(control<QLineEdit>(u"txtLowage"_s), u"12x"_s);
    control<QPushButton>(u"cmdCancel"_s)->click();
    EXPECT_FALSE(form->isVisible());
    const QStringList lines = fileLines();
    EXPECT_EQ(lines.value(24), u"0"_s);
    EXPECT_EQ(lines.value(14), u"0"_s);
    EXPECT_EQ(lines.value(18), u"1"_s);
    EXPECT_EQ(lines.value(21), u"0"_s);
    EXPECT_EQ(lines.value(22), u"12"_s);
    EXPECT_EQ(lines.value(23), u"0"_s);
    // The next program run's screen reads them back; box 14 is ticked again.
    form.reset();
    open();
    EXPECT_TRUE(control<QRadioButton>(u"optFormatType1"_s)->isChecked());
    EXPECT_FALSE(control<QCheckBox>(u"chkRost13"_s)->isChecked());
    EXPECT_TRUE(control<QCheckBox>(u"chkRost14"_s)->isChecked());
    EXPECT_EQ(control<QLineEdit>(u"txtLowage"_s)->text(), u"12"_s);
    EXPECT_TRUE(control<QLineEdit>(u"txtAthPerPage"_s)->text().isEmpty());
}

TEST_F(EntriesScreenTest, AShortOrOddFileAndTooManyAthletesAPage)
{
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n7\r\n1\r\n2\r\n0\r\n0\r\n0\r\n2\r\n5\r\n");
    file.close();
    showActive();
    EXPECT_TRUE(control<QRadioButton>(u"optTeamorAth1"_s)->isChecked());
    EXPECT_TRUE(control<QRadioButton>(u"optEvtDesc0"_s)->isChecked()); // line 14 names no option
    EXPECT_TRUE(control<QRadioButton>(u"optSwimRel1"_s)->isChecked());
    EXPECT_FALSE(control<QCheckBox>(u"chkRost0"_s)->isChecked());
    EXPECT_TRUE(control<QCheckBox>(u"chkRost13"_s)->isChecked()); // its line is missing
    EXPECT_EQ(control<QLineEdit>(u"txtAthPerPage"_s)->text(), u"5"_s);
    EXPECT_EQ(prompt().texts(), QStringList{u"Problem with number of athletes page."_s});
    // Moving to OK again warns again; an empty box is no problem.
    prompt().clear();
    // The focus is moved away first, because a control that already has it gets no new focus event
    // and the check on OK would not run again.
    control<QCheckBox>(u"chkRost0"_s)->setFocus(Qt::TabFocusReason);
    control<QPushButton>(u"cmdOk"_s)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(prompt().texts(), QStringList{u"Problem with number of athletes page."_s});
    prompt().clear();
    control<QLineEdit>(u"txtAthPerPage"_s)->clear();
    control<QPushButton>(u"cmdOk"_s)->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(prompt().texts().isEmpty());
    form->hide();
}

TEST_F(EntriesScreenTest, CaptionsAndTheDivisionBoxFollowTheMeet)
{
    open();
    EXPECT_EQ(control<QCheckBox>(u"chkRost2"_s)->text(), u"Include Scratches"_s);
    EXPECT_FALSE(control<QComboBox>(u"cboDivision"_s)->isEnabled());
    EXPECT_TRUE(control<QLabel>(u"lblDivision"_s)->styleSheet().contains(u"128, 128, 128"_s));
    EXPECT_EQ(control<QComboBox>(u"cboTeam"_s)->currentText(), u"All "_s + session.MeetSettings().TeamWord + u"s"_s);
    EXPECT_TRUE(control<QRadioButton>(u"optTeamorAth0"_s)->styleSheet().contains(u"255, 0, 0"_s));
    EXPECT_TRUE(control<QRadioButton>(u"optTeamorAth1"_s)->styleSheet().contains(u"0, 0, 255"_s));
    control<QRadioButton>(u"optTeamorAth1"_s)->click();
    EXPECT_TRUE(control<QRadioButton>(u"optTeamorAth1"_s)->styleSheet().contains(u"255, 0, 0"_s));
    // One row is the session from SetUp and the other is the All Events row, which stands first.
    EXPECT_EQ(control<QTableView>(u"TDBGridSess"_s)->model()->rowCount(), 2);
    EXPECT_EQ(control<QTableView>(u"TDBGridSess"_s)->model()->index(0, 3).data().toString(), u"All Events"_s);
    setMeet(u"use_declarationmethod"_s, true);
    setMeet(u"Meet_class"_s, 3);
    setMeet(u"Meet_meettype"_s, 4);
    session.MeetDatabase().execute(u"INSERT INTO Divisions (Div_no, Div_abbr, Div_name) VALUES (?, ?, ?)"_s,
                                   {2, u"JV"_s, u"Junior Varsity"_s});
    reload();
    // The same form is activated again, so the captions and the division list must be refreshed on
    // activation and not only when the form is built.
    open();
    EXPECT_EQ(control<QCheckBox>(u"chkRost2"_s)->text(), u"Include Undeclared"_s);
    EXPECT_EQ(control<QGroupBox>(u"pnlRost5"_s)->title(), u"Team"_s);
    QComboBox* divisions = control<QComboBox>(u"cboDivision"_s);
    EXPECT_TRUE(divisions->isEnabled());
    EXPECT_EQ(divisions->itemText(0), u"--  All Divisions"_s);
    // Position 0 belongs to the All Divisions entry, so the added division has to be found at 1 or
    // later.
    EXPECT_GE(divisions->findText(u"JV  Junior Varsity"_s), 1);
    EXPECT_EQ(divisions->currentIndex(), -1);
}

// The surcharge boxes with a decimal point and a decimal comma.
class EntriesScreenSurchargeTest : public EntriesScreenTest, public ::testing::WithParamInterface<bool> {};
// Bool() runs the test twice, with false for the decimal comma and true for the point.
INSTANTIATE_TEST_SUITE_P(DecimalMarks, EntriesScreenSurchargeTest, ::testing::Bool());

TEST_P(EntriesScreenSurchargeTest, TheSurchargeBoxesAreCheckedWhenLeft)
{
    const bool point = GetParam();
    common::SystemFormats formats = session.services().formats();
    formats.decimalPoint = point;
    // The formats are set before showActive() builds the form, so the first text it shows already
    // has the chosen mark.
    session.services().setFormats(formats);
    // Surcharges are stored as ten-thousandths: 25000 shows as 2.50, and the 12.00 typed last is
    // stored as 120000.
    setMeet(u"swimmer_surcharge"_s, 25000);
    showActive();
    QLineEdit* athlete = control<QLineEdit>(u"txtSurCharge0"_s);
    EXPECT_EQ(athlete->text(), point ? u"2.50"_s : u"2,50"_s);
    const auto typed = [point](const char* text) {
        QString t = QString::fromLatin1(text);
        return point ? t : t.replace(u'.', u',');
    };
    // The limit of 500 is itself allowed and 500.01 is the first value over it; three decimals are
    // refused with a different message. The valid 12 comes last so that OK has an acceptable value
    // to store.
    const struct {
        const char* text;
        const char* message;
        const char* shown;
    } cases[] = {
        {"500", "", "500.00"},
        {"500.01", "Surcharge must be between 0 and 500.00 !", "500.01"},
        {"1.234", "Entry Fee value is unlcear !", "1.234"},
        {"12", "", "12.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        prompt().clear();
        athlete->setFocus();
        // Selecting the old text makes the typed keys replace it instead of adding to it.
        athlete->selectAll();
        QTest::keyClicks(athlete, typed(c.text));
        QTest::keyClick(athlete, Qt::Key_Tab);
        EXPECT_EQ(prompt().texts(), c.message[0] ? QStringList{QString::fromLatin1(c.message)} : QStringList());
        EXPECT_EQ(athlete->text(), typed(c.shown));
        // A refused value stays in the box and the focus comes back to it; an accepted one is
        // shown with two decimals and the focus moves on.
        EXPECT_EQ(athlete->hasFocus(), c.message[0] != 0);
    }
    // OK stores the changed surcharge in the meet and its settings.
    prompt().clear();
    control<QPushButton>(u"cmdOk"_s)->click();
    EXPECT_EQ(form->lastOutcome(), EntriesReportOutcome::Printed) << prompt().texts().join(u'|').toStdString();
    EXPECT_EQ(session.MeetSettings().swimmer_surcharge, 120000);
    EXPECT_EQ(session.MeetDatabase().selectFirst(u"SELECT swimmer_surcharge FROM Meet"_s)->toLong(u"swimmer_surcharge"_s), 120000);
    form->hide();
}

TEST_F(EntriesScreenTest, EnterMovesOnOrRunsOkAndTheCloseBoxCloses)
{
    showActive();
    QLineEdit* low = control<QLineEdit>(u"txtLowage"_s);
    low->setFocus();
    // enterAsTab is still false here, so the low age box moves on with Enter whatever that setting
    // says, unlike the surcharge box below.
    QTest::keyClick(low, Qt::Key_Return);
    EXPECT_FALSE(low->hasFocus());
    EXPECT_EQ(form->lastOutcome(), EntriesReportOutcome::Ignored); // nothing ran
    // Enter in a surcharge box runs OK while Enter does not move between fields.
    QLineEdit* team = control<QLineEdit>(u"txtSurCharge1"_s);
    team->setFocus();
    QTest::keyClick(team, Qt::Key_Return);
    EXPECT_EQ(form->lastOutcome(), EntriesReportOutcome::Printed) << prompt().texts().join(u'|').toStdString();
    EXPECT_TRUE(test::pdfText(meetPath(u"entries.pdf"_s)).contains(u"Adams"_s));
    // Deleting the first printout makes the file's existence show whether a later key press ran
    // the report.
    QFile::remove(meetPath(u"entries.pdf"_s));
    enterAsTab = true;
    team->setFocus();
    QTest::keyClick(team, Qt::Key_Return);
    EXPECT_FALSE(team->hasFocus());
    EXPECT_FALSE(QFile::exists(meetPath(u"entries.pdf"_s)));
    // Ctrl+Enter runs OK from anywhere in the screen.
    QTest::keyClick(control<QCheckBox>(u"chkRost0"_s), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(QFile::exists(meetPath(u"entries.pdf"_s)));
    // Esc does nothing; the close box closes as Close does.
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    // The options file is removed so that finding it after close() proves that the close box wrote
    // it again.
    QFile::remove(path());
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(QFile::exists(path()));
}

// Gathering the rows says how far it is in the printout's own progress window (shown from the
// start here), which is gone when the printout is.
TEST_F(EntriesScreenTest, GatheringTheRowsShowsHowFarItIs)
{
    open();
    // Without a delay the progress window appears even for a single athlete, whose rows might
    // otherwise be gathered before it was due.
    form->setProgressDelay(0);
    {
        // The watch has to exist before the click, because the window comes and goes while the
        // report runs.
        test::ProgressWatch watch;
        control<QPushButton>(u"cmdOk"_s)->click();
        EXPECT_TRUE(watch.seen().contains(u"Entries|Gathering athlete 1 of 1"_s)) << watch.seen().join(u',').toStdString();
    }
    EXPECT_EQ(form->lastOutcome(), EntriesReportOutcome::Printed) << prompt().texts().join(u'|').toStdString();
    EXPECT_TRUE(test::pdfText(meetPath(u"entries.pdf"_s)).contains(u"Adams"_s));
    // Gives pending events a turn before the check that no progress window is left.
    QApplication::processEvents();
    EXPECT_EQ(test::shownProgressWindow(), nullptr);
}

TEST_F(EntriesScreenTest, AMeetWithoutAthletesIsRefused)
{
    session.MeetDatabase().execute(u"DELETE FROM Athlete"_s);
    // Built by hand because open() discards the result of Form_Activate(), and that result is what
    // this test checks. False means that the screen refuses to start.
    form = std::make_unique<reports::frmRptEntries>(session, printing);
    EXPECT_FALSE(form->Form_Activate());
    EXPECT_EQ(prompt().texts(), QStringList{u"No athletes in database !"_s});
}

} // namespace
