/*
 * Drives the scores report screen against a freshly copied meet database and checks what it
 * offers, remembers and stores. The fixture prepares the report database, a meet with two events
 * and the print context; the first open() builds the screen and later calls activate the same one
 * again. Tests change the meet through setMeet(), which also reloads the session's settings, and
 * the screen takes them up at its next activation. Messages collect in a shared prompt, which
 * reload() and the tests clear where earlier ones must not count.
 */
#include "reports/screens/frmRptScores.h"

#include "common/EventList.h"
#include "common/screens/TickGrid.h"
#include "database/MeetSession.h"
#include "database/session/MeetSettings.h"
#include "platform/db/Database.h"
#include "reports/ReportDatabase.h"
#include "reports/ScoreAgeCriteria.h"
#include "reports/screens/frmRptScoreCriteria.h"
#include "support/NewMeet.h"
#include "support/TestFolders.h"
#include "support/WhenModal.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmora;

namespace {

// The screen is built from the session and the print context, so both have to outlive it.
class ScoresScreenTest : public test::FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        QDir(programDir()).mkpath(u"reports"_s);
        QList<reports::KeywordLabelRow> keywordLabels;
        ASSERT_TRUE(reports::CreateReportDatabase(QDate(2007, 2, 8), keywordLabels, prompt()));
        reportDb = db::Database::open(reports::reportDatabasePath(), db::OpenMode::Exclusive);
        // The print context keeps a pointer to the member, so reportDb has to stay open for as
        // long as the screen may use it.
        printing.ReportDatabase = &reportDb;
        const QString path = meetPath(u"meet.mdb"_s);
        ASSERT_TRUE(test::copyNewMeet(path));
        session.setMeetDatabase(db::Database::open(path, db::OpenMode::Shared));
        session.setMeetDatabasePath(path);
        printing.MeetDatabasePath = path;
        // Events 3 and 4 differ only in their number; they are the two rows the event grid is
        // expected to show.
        for (int number : {3, 4})
            test::addMeetRow(session.MeetDatabase(), u"Event"_s,
                             {{"Event_no", number}, {"Ind_rel", "I"}, {"Event_gender", "M"}, {"Event_sex", "M"},
                              {"Event_stroke", "A"}, {"Event_dist", 100.0}, {"Low_age", 0}, {"High_Age", 109},
                              {"Trk_Field", "T"}, {"Res_Meas", "M"}, {"Event_rounds", 1}, {"Event_stat", "S"}});
        reload();
    }
    void TearDown() override
    {
        // The screen goes first, while the databases it was given are still open.
        form.reset();
        session.MeetDatabase().close();
        reportDb.close();
        FolderTest::TearDown();
    }
    void reload()
    {
        // A direct change to the Meet table reaches the session only through this load. What the
        // load itself may say is then dropped from the prompt.
        database::LoadMeetSettings(false, session);
        prompt().clear();
    }
    void setMeet(const QString& field, const QVariant& value)
    {
        // The field name becomes part of the statement and must be a plain column name, while the
        // value is bound. Without a WHERE the update reaches every Meet row.
        session.MeetDatabase().execute(u"UPDATE Meet SET %1 = ?"_s.arg(field), {value});
        reload();
    }
    reports::frmRptScores& open()
    {
        if (!form) {
            form = std::make_unique<reports::frmRptScores>(session, printing);
            form->pdfFile = meetPath(u"scores.pdf"_s);
        }
        // Activation runs on every call, also for a screen that exists already, which is how a
        // test imitates coming back from another window.
        form->Form_Activate();
        return *form;
    }
    template <class T = QWidget>
    T* control(const QString& name)
    {
        // A wrong name or widget type gives null and a failure that carries the name; the test
        // itself goes on.
        T* found = form->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    database::MeetSession session{prompt()};
    db::Database reportDb;
    reports::ReportPrintContext printing;
    std::unique_ptr<reports::frmRptScores> form;
};

TEST_F(ScoresScreenTest, TheMeetDecidesWhichChoicesAreOffered)
{
    setMeet(u"Meet_meettype"_s, 2);
    open();
    EXPECT_EQ(form->windowTitle(), u"Scores"_s);
    EXPECT_TRUE(control<QRadioButton>(u"OptTeamIndiv0"_s)->isChecked());
    EXPECT_TRUE(control<QCheckBox>(u"chkGender0"_s)->isChecked());
    EXPECT_TRUE(control<QCheckBox>(u"chkGender1"_s)->isChecked());
    EXPECT_FALSE(control<QCheckBox>(u"chkGender2"_s)->isChecked());
    EXPECT_EQ(control<QRadioButton>(u"optGrouping2"_s)->text(), u"By Division"_s);
    // Leaves By Division chosen, so that the next activation has a choice it must undo.
    control<QRadioButton>(u"optGrouping2"_s)->click();

    // A meet without divisions: By Division is refused and Normal chosen again.
    setMeet(u"Meet_meettype"_s, 1);
    open();
    EXPECT_FALSE(control<QRadioButton>(u"optGrouping2"_s)->isEnabled());
    EXPECT_TRUE(control<QRadioButton>(u"optGrouping0"_s)->isChecked());

    // The meet type is still 1 from the step before; here only the style changes.
    setMeet(u"meet_meetstyle"_s, 3);
    open();
    EXPECT_EQ(form->windowTitle(), u"Scores - Double Dual Meets"_s);
    for (const char* name : {"OptTeamIndiv1", "optGrouping1", "optGrouping2", "chkGender3", "chkGender4"})
        EXPECT_FALSE(control(QString::fromLatin1(name))->isEnabled()) << name;
    for (const char* name : {"optAgeCriteria1", "optAgeCriteria2", "OptTeamIndiv2"})
        EXPECT_TRUE(control(QString::fromLatin1(name))->isEnabled()) << name;
}

TEST_F(ScoresScreenTest, TicksLastUntilCloseAndTheAgeBoxesRebuildTheList)
{
    open();
    auto* grid = control<common::TickGrid>(u"TDBGridEvt"_s);
    ASSERT_EQ(grid->model()->rowCount(), 2);
    control<QPushButton>(u"cmdSelectAll"_s)->click();
    EXPECT_TRUE(form->eventList().boolean(1, common::EventListColumn::Tick));
    open(); // back from another window: the ticks stay
    EXPECT_TRUE(form->eventList().boolean(2, common::EventListColumn::Tick));
    // The form object survives this call, so the empty tick afterwards shows that closing resets
    // the list, not that a new screen was built.
    form->cmdClose_Click();
    open();
    EXPECT_FALSE(form->eventList().boolean(1, common::EventListColumn::Tick));

    form->show();
    form->activateWindow();
    // Focus changes reach the age box only in an active window, so the checks made on leaving it
    // need the screen shown and active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    auto* high = control<QLineEdit>(u"txtHighage"_s);
    high->setFocus();
    // 110 is one above the highest age taken. The message is expected once the focus moves on, not
    // while typing.
    QTest::keyClicks(high, u"110"_s);
    control<QLineEdit>(u"txtTopHowMany"_s)->setFocus();
    EXPECT_EQ(prompt().texts(), QStringList{u"high age limited to 0 - 109"_s});
    prompt().clear();
    high->setText(u"0"_s);
    control<QLineEdit>(u"txtTopHowMany"_s)->setFocus();
    // Entering and leaving once more makes sure the box is left after the 0 was set, wherever the
    // refusal had put the keyboard. A 0 is then blanked without a message.
    high->setFocus();
    control<QLineEdit>(u"txtTopHowMany"_s)->setFocus();
    EXPECT_TRUE(high->text().isEmpty());
    EXPECT_TRUE(prompt().texts().isEmpty());
    form->hide();
}

TEST_F(ScoresScreenTest, MoreAgeRangesThanTheReportsTakeAreToldWhenTheScreenOpens)
{
    // Makes the ranges 1-1 to 26-26. The 24 lowest end with 24-24, hence the 24 expected in row
    // 24.
    for (int age = 1; age <= 26; ++age)
        session.MeetDatabase().insertValues(u"Agegroup"_s, {u"Low_age"_s, u"High_age"_s}, {age, age});
    open();
    EXPECT_EQ(prompt().texts(),
              QStringList{u"The meet holds 26 age ranges; the score reports take the 24 with the lowest ages.\r\r"
                          u"Age Criteria shows those 24, and OK there keeps only them."_s});
    EXPECT_EQ(form->ageCriteria().text(24, reports::AgeCriteria::High), u"24"_s);
}

TEST_F(ScoresScreenTest, AgeCriteriaAreCheckedOnOkAndCancelledEditsAreDropped)
{
    open();
    form->cmdAgeCriteria_Click();
    EXPECT_EQ(prompt().texts(), QStringList{u"Age criteria not being used...select 'Use Athlete Age' first."_s});
    control<QRadioButton>(u"optAgeCriteria1"_s)->click();

    // Edits ended by Cancel never reach the screen.
    test::whenModal<reports::frmRptScoreCriteria>([](reports::frmRptScoreCriteria& dialog) {
        // Fills the dialog with other ranges. Row 1 ending at 109 and row 2 at 0 afterwards show
        // that the screen kept its own.
        dialog.cmdStdB_Click();
        dialog.findChild<QPushButton*>(u"cmdCancel"_s)->click();
    });
    form->cmdAgeCriteria_Click();
    EXPECT_EQ(form->ageCriteria().text(1, reports::AgeCriteria::High), u"109"_s);
    EXPECT_EQ(form->ageCriteria().text(2, reports::AgeCriteria::High), u"0"_s);

    // Worked from the keyboard alone, every key sent to the widget that has the keyboard. The
    // ages typed as the window opens go into row 1's Low Age, Enter and Tab moving on to its High
    // Age and the next row's Low Age; Enter on an age left with Esc opens it again, never pressing
    // OK. OK (Alt+O) checks the ranges as the mouse does: the bad row is refused and opened for
    // correcting, the row is typed again (an age over 109 refused on the way), and the ranges are
    // stored sorted.
    prompt().clear();
    // Has to be set up before cmdAgeCriteria_Click(), which does not return until the dialog is
    // closed.
    test::whenModal<reports::frmRptScoreCriteria>([this](reports::frmRptScoreCriteria& dialog) {
        auto* grid = dialog.findChild<QTableView*>(u"TDBGridMultiAge"_s);
        const auto cell = [grid](int row, int column) { return grid->model()->index(row, column); };
        const auto type = [](const QString& keys) {
            for (const QChar key : keys) {
                // Looked up again for each key, because an age editor opens or closes between keys
                // and the keyboard moves with it.
                QWidget* focus = QApplication::focusWidget();
                ASSERT_NE(focus, nullptr);
                if (key == u'\r')
                    QTest::keyClick(focus, Qt::Key_Return);
                else if (key == u'\t')
                    QTest::keyClick(focus, Qt::Key_Tab);
                else if (key == u'\x1b')
                    QTest::keyClick(focus, Qt::Key_Escape);
                else
                    QTest::keyClick(focus, key.toLatin1());
            }
        };
        // Alt+O presses OK a moment later, as a button pressed by its letter shows itself pressed.
        const auto okByKeyboard = [&dialog, this] {
            // The message count before the key tells a new refusal from an old one. The wait ends
            // when the dialog closes or the count grows, at the latest after two seconds.
            const qsizetype said = prompt().texts().size();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible() || prompt().texts().size() > said; }, 2000));
        };
        const auto selected = [] {
            auto* age = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            return age ? age->selectedText() : u"(no age open)"_s;
        };
        ASSERT_EQ(QApplication::focusWidget(), grid);
        EXPECT_EQ(grid->currentIndex(), cell(0, 0));
        // Row 1 becomes 15 to 12 and row 2 gets the Low Age 40. The last Enter opens row 2's High
        // Age, and Esc leaves it at 0, with cell (1, 2) current.
        type(u"15\t12\r40\r\x1b"_s);
        EXPECT_EQ(grid->currentIndex(), cell(1, 2));
        EXPECT_EQ(QApplication::focusWidget(), grid);
        type(u"\r"_s);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().lastText().toStdString();
        EXPECT_EQ(selected(), u"0"_s);
        okByKeyboard();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(prompt().lastText(), u"The low age cannot be greater than its corresponding high age !"_s);
        // The row's Low Age is open, its text selected.
        EXPECT_EQ(grid->currentIndex(), cell(0, 1));
        EXPECT_EQ(selected(), u"15"_s);
        type(u"11\r120\r"_s);
        EXPECT_EQ(prompt().lastText(), u"Ages limited to 0 to 109 !"_s);
        // Lets the event loop run, so that the refused cell can open again before it is looked at.
        QTest::qWait(20);
        // Refused with nothing typed on: the cell opens again with what it held.
        EXPECT_EQ(grid->currentIndex(), cell(0, 2));
        EXPECT_EQ(selected(), u"12"_s);
        type(u"16\r"_s);
        okByKeyboard();
        // If OK was refused unexpectedly, the dialog is closed here; otherwise the modal call
        // would never return and the test would hang.
        if (dialog.isVisible())
            dialog.reject();
    });
    form->cmdAgeCriteria_Click();
    EXPECT_EQ(prompt().texts(), (QStringList{u"The low age cannot be greater than its corresponding high age !"_s,
                                             u"Ages limited to 0 to 109 !"_s}));
    QStringList stored;
    for (const db::Row& r : session.MeetDatabase().select(u"SELECT Low_age, High_age FROM Agegroup"_s))
        stored << r.text(u"Low_age"_s) + u'-' + r.text(u"High_age"_s);
    // Row 1 was corrected to 11 and 16. Row 2 was left at 40 and 0, and its High Age of 0 is
    // stored as 109.
    EXPECT_EQ(stored, (QStringList{u"11-16"_s, u"40-109"_s}));
}

} // namespace
