/*
 * Tests the set-up dialogs for comments, renumbering, the calculation date, events and age groups
 * by running them modally over a real meet file. A test first schedules its actions with a zero
 * timer and then calls the dialog's show method, which blocks while the actions fill boxes and
 * press buttons. Once it returns, the test reads the dialog's public results, the rows in the
 * database and the messages kept by the prompt. A handler has to end by closing its dialog, or the
 * show method would not return. Several tests show one dialog object more than once to see what is
 * carried over between showings.
 */
#include "SetupTest.h"

#include "common/DatesAndTimes.h"
#include "database/MeetSession.h"
#include "database/session/EventNames.h"
#include "database/session/ProgramSettings.h"
#include "database/session/SecretStore.h"
#include "setup/MeetSetup.h"
#include "setup/screens/frmEventsReNumber.h"
#include "setup/screens/frmEvtAddEdit.h"
#include "setup/screens/frmEvtMultiAge.h"
#include "setup/SetupState.h"
#include "setup/screens/frmMeetDesc2.h"
#include "setup/screens/frmEvtComments.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTableWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace velmora;
using namespace velmora::setup;

namespace {

// The set-up dialogs over a meet session of their own: the test's meet is handed to it.
class SetupDialogsTest : public test::SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        // The session opens the file exclusively, so the handle of the base class has to be closed
        // before.
        meet().close();
        session.setMeetDatabase(db::Database::open(meetFile(), db::OpenMode::Exclusive));
    }
    void TearDown() override
    {
        session.MeetDatabase().close();
        // Gives the base class back an open meet for its own TearDown, after the session has
        // released the file.
        meet() = db::Database::open(meetFile(), db::OpenMode::Exclusive);
        SetupTest::TearDown();
    }
    database::MeetSession session{prompt()};
    // Goes through the session on each call, so it refers to the database that SetUp put there,
    // and is usable until TearDown closes it.
    db::Database& db() { return session.MeetDatabase(); }
    // Stores one row with the given columns and returns its key. The columns left out are not
    // touched here.
    qint64 add(const QString& table, const QVariantMap& values)
    {
        db::NewRow row = db().addNew(table);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            row.set(it.key(), it.value());
        // The key is read while the new row is still being edited, before update() writes it.
        const qint64 ptr = row.counter();
        row.update();
        return ptr;
    }
    // For rows that must exist: the result is dereferenced without a check. The SQL takes the key
    // as its single parameter.
    db::Row rowOf(const QString& sql, qint64 key) { return *db().selectFirst(sql, {key}); }
    // Looks a widget up by object name. It uses EXPECT, as GoogleTest's ASSERT macros cannot be
    // used in a function that returns a value; the name in the message tells which widget was not
    // found.
    template <class T>
    static T* child(QWidget& screen, const QString& name)
    {
        T* widget = screen.findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    // Runs `act` on the dialog once it shows modally.
    static void whenShown(QWidget& dialog, const std::function<void()>& act)
    {
        // Has to be called before the show method: the timer fires in the event loop that the
        // modal dialog starts. The function is copied into the timer, while what it captured by
        // reference stays valid because the test is blocked in the show method. A dialog that is
        // not visible by then skips the actions.
        QTimer::singleShot(0, &dialog, [&dialog, act] {
            if (dialog.isVisible())
                act();
        });
    }
};

// Shows one dialog three times on the same event: OK with changes, Cancel, and OK with the sponsor
// box cleared. This proves that values come from the row and not from the last showing.
TEST_F(SetupDialogsTest, CommentsOfAnEventAreShownTrimmedAndStored)
{
    const qint64 ptr = add("Event", {{"Event_no", 4}, {"Event_stroke", "A"}, {"Comm_1", "Heats by time"},
                                     {"Comm_2", " "}, {"Locked_by", "FINISH-PC"}});
    frmEvtComments dialog(session);
    dialog.EventType = "E";
    dialog.EventPtr = ptr;
    dialog.EventName = "Event 4 - Boys 100 Meter Dash";
    whenShown(dialog, [&] {
        EXPECT_EQ(child<QLabel>(dialog, "lblTitle")->text(), "Comments for: Event 4 - Boys 100 Meter Dash");
        auto* first = child<QLineEdit>(dialog, "txtComment_1");
        EXPECT_EQ(first->text(), "Heats by time");
        // The first line opens with its text selected, so typing replaces it.
        EXPECT_EQ(first->selectedText(), "Heats by time");
        EXPECT_EQ(child<QLineEdit>(dialog, "txtComment_2")->text(), " ");
        EXPECT_TRUE(child<QLineEdit>(dialog, "txtComment_4")->isVisible());
        EXPECT_FALSE(child<QCheckBox>(dialog, "chkAddSponsor")->isChecked());
        // A 64th character cannot be typed.
        auto* third = child<QLineEdit>(dialog, "txtComment_3");
        third->setFocus();
        // Keys are used because the point is the limit on typing: of 70 characters 63 stay, and
        // those are stored later.
        QTest::keyClicks(third, QString(70, 'z'));
        EXPECT_EQ(third->text().size(), 63);
        // Enter moves on to the next line.
        QTest::keyClick(third, Qt::Key_Return);
        EXPECT_EQ(dialog.focusWidget(), child<QLineEdit>(dialog, "txtComment_4"));
        // Spaces alone are stored as a single space, the same blank that the row already has in
        // its second comment.
        child<QLineEdit>(dialog, "txtComment_4")->setText("   ");
        first->setText("  Final at 3 pm ");
        child<QCheckBox>(dialog, "chkAddSponsor")->setChecked(true);
        child<QPushButton>(dialog, "cmdOk")->click();
    });
    EXPECT_EQ(dialog.showComments(), QDialog::Accepted);
    db::Row row = rowOf("SELECT * FROM Event WHERE Event_ptr = ?", ptr);
    // The blanks around the text are cut on saving, not while it is in the box.
    EXPECT_EQ(row.text("Comm_1"), "Final at 3 pm");
    EXPECT_EQ(row.text("Comm_2"), " ");
    EXPECT_EQ(row.text("Comm_3"), QString(63, 'z'));
    EXPECT_EQ(row.text("Comm_4"), " ");
    EXPECT_TRUE(row.toBool("add_sponsor"));
    // Saving leaves the lock held by another computer as it was.
    EXPECT_EQ(row.text("Locked_by"), "FINISH-PC");

    // Cancel after typing writes nothing; the next showing reads the row again.
    whenShown(dialog, [&] {
        child<QLineEdit>(dialog, "txtComment_1")->setText("changed");
        // Alt+C works as the key for Cancel, even with the keyboard in a comment line.
        QTest::keyClick(child<QLineEdit>(dialog, "txtComment_1"), Qt::Key_C, Qt::AltModifier);
    });
    EXPECT_EQ(dialog.showComments(), QDialog::Rejected);
    EXPECT_EQ(rowOf("SELECT * FROM Event WHERE Event_ptr = ?", ptr).text("Comm_1"), "Final at 3 pm");
    whenShown(dialog, [&] {
        EXPECT_EQ(child<QLineEdit>(dialog, "txtComment_1")->text(), "Final at 3 pm");
        EXPECT_TRUE(child<QCheckBox>(dialog, "chkAddSponsor")->isChecked());
        child<QCheckBox>(dialog, "chkAddSponsor")->setChecked(false);
        // Enter in a line only moves on, so the dialog is still open for the OK that follows.
        QTest::keyClick(child<QLineEdit>(dialog, "txtComment_1"), Qt::Key_Return, Qt::NoModifier);
        child<QPushButton>(dialog, "cmdOk")->click();
    });
    dialog.showComments();
    // Clearing the box must write false; it is not enough to write the flag when it is set.
    EXPECT_FALSE(rowOf("SELECT * FROM Event WHERE Event_ptr = ?", ptr).toBool("add_sponsor"));
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join('\n').toStdString();
}

// EventType "M" makes the dialog work on the row in Eventmulti named by MultPtr, with two comment
// lines in place of four.
TEST_F(SetupDialogsTest, CommentsOfASubEventUseTwoLinesOfItsRow)
{
    const qint64 eventPtr = add("Event", {{"Event_no", 9}, {"Event_stroke", "1"}, {"Comm_3", "event's"}});
    const qint64 mult = add("Eventmulti", {{"MultiEvent_no", 2}, {"Event_ptr", eventPtr}, {"Comm_1", "Javelin"}});
    frmEvtComments dialog(session);
    // An earlier event showing leaves text in lines 3 and 4.
    dialog.EventPtr = eventPtr;
    whenShown(dialog, [&] { child<QPushButton>(dialog, "cmdCancel")->click(); });
    dialog.showComments();

    // EventPtr still holds the event from the first showing, so the choice of table depends on
    // this letter.
    dialog.EventType = "M";
    dialog.MultPtr = mult;
    dialog.EventName = "Event 9 - #2 Javelin";
    whenShown(dialog, [&] {
        EXPECT_EQ(child<QLineEdit>(dialog, "txtComment_1")->text(), "Javelin");
        EXPECT_FALSE(child<QLineEdit>(dialog, "txtComment_3")->isVisible());
        EXPECT_FALSE(child<QLineEdit>(dialog, "txtComment_4")->isVisible());
        child<QLineEdit>(dialog, "txtComment_2")->setText("Best of three");
        child<QCheckBox>(dialog, "chkAddSponsor")->setChecked(true);
        child<QPushButton>(dialog, "cmdOk")->click();
    });
    dialog.showComments();
    const db::Row sub = rowOf("SELECT * FROM Eventmulti WHERE Mult_ptr = ?", mult);
    EXPECT_EQ(sub.text("Comm_1"), "Javelin");
    EXPECT_EQ(sub.text("Comm_2"), "Best of three");
    EXPECT_TRUE(sub.toBool("add_sponsor"));
    // Text left in the hidden lines must not reach the parent event, whose third comment stays as
    // it was.
    EXPECT_EQ(rowOf("SELECT * FROM Event WHERE Event_ptr = ?", eventPtr).text("Comm_3"), "event's");
}

// A save that finds no row gives a message and keeps the dialog open, so the typed text is not
// lost.
TEST_F(SetupDialogsTest, CommentsOfARowGoneMeanwhileAreReportedAndTheDialogStays)
{
    const qint64 ptr = add("Event", {{"Event_no", 4}, {"Event_stroke", "A"}});
    frmEvtComments dialog(session);
    dialog.EventPtr = ptr;
    whenShown(dialog, [&] {
        db().execute("DELETE FROM Event WHERE Event_ptr = ?", {ptr}); // another computer deleted it
        child<QPushButton>(dialog, "cmdOk")->click();
        EXPECT_TRUE(dialog.isVisible());
        // The failed OK did not close the dialog, so the handler does it; otherwise showComments()
        // would not return.
        dialog.reject();
    });
    dialog.showComments();
    // ASSERT, because first() below needs a list that is not empty.
    ASSERT_EQ(prompt().texts().size(), 1);
    EXPECT_TRUE(prompt().texts().first().startsWith("Problem saving the event comments: "));
}

// Takes the dialog through two refusals, a renumbering, a decrease of nothing and a Cancel. OK
// does the renumbering itself, before the dialog closes.
TEST_F(SetupDialogsTest, RenumberDialogOffersTheRangeAndAnswersAfterItsChecks)
{
    for (int n : {1, 12, 40, 45})
        add("Event", {{"Event_no", n}, {"Event_stroke", "A"}});
    frmEventsReNumber dialog(session);
    dialog.LowEventNo = 1;
    dialog.HighEventNo = 45;
    // Sets offset, first number and last number in that order. They are set directly, so leaving a
    // box plays no part.
    auto fill = [&](const QString& offset, const QString& start, const QString& end) {
        child<QLineEdit>(dialog, "txtOffset_0")->setText(offset);
        child<QLineEdit>(dialog, "txtOffset_1")->setText(start);
        child<QLineEdit>(dialog, "txtOffset_2")->setText(end);
    };
    whenShown(dialog, [&] {
        EXPECT_EQ(child<QLabel>(dialog, "lblEvt_1")->text(), "Starting Event Number (1-45) :");
        EXPECT_EQ(child<QLineEdit>(dialog, "txtOffset_0")->text(), "");
        EXPECT_EQ(child<QLineEdit>(dialog, "txtOffset_1")->text(), "1");
        EXPECT_EQ(child<QLineEdit>(dialog, "txtOffset_2")->text(), "45");
        EXPECT_EQ(child<QLineEdit>(dialog, "txtOffset_0")->maxLength(), 4);
        EXPECT_TRUE(child<QRadioButton>(dialog, "optEvt_0")->isChecked());
        // Refused: the range backwards, with the focus on the starting number.
        fill("5", "20", "10");
        child<QPushButton>(dialog, "cmdOk")->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.focusWidget(), child<QLineEdit>(dialog, "txtOffset_1"));
        // The public fields are filled even by a refused OK, so a caller has to look at Accept
        // before using them.
        EXPECT_EQ(dialog.StartEventNo, 20);
        // Refused: 9e9 is far too large, with the focus on the offset.
        fill("9e9", "40", "45");
        child<QPushButton>(dialog, "cmdOk")->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.focusWidget(), child<QLineEdit>(dialog, "txtOffset_0"));
        // Accepted: from 38 up, 40 becomes 45 and 45 becomes 50, while 1 and 12 lie below the
        // range. The new 45 equals an old number, so the event at 45 has to be out of the way for
        // the result to hold no duplicates.
        fill("5", "38", "99");
        child<QPushButton>(dialog, "cmdOk")->click();
    });
    dialog.showRenumber();
    // Two messages for three presses of OK: the accepted one says nothing.
    EXPECT_EQ(prompt().texts(),
              (QStringList{"The starting event number must be less than the ending event number.",
                           "The offset amount is too large and will cause the last event 45 to exceed 999."}));
    EXPECT_TRUE(dialog.Accept);
    EXPECT_TRUE(dialog.IncreaseEvents);
    EXPECT_EQ(dialog.OffsetAmount, 5);
    EXPECT_EQ(dialog.StartEventNo, 38);
    EXPECT_EQ(dialog.EndEventNo, 45); // lowered to the offered high
    // Moved by the OK itself, while the dialog was open.
    QStringList numbers;
    for (const db::Row& event : db().select("SELECT Event_no FROM Event ORDER BY Event_no"))
        numbers << event.text("Event_no");
    EXPECT_EQ(numbers.join(' '), "1 12 45 50");

    // Each opening starts afresh; a decrease of 0 closes as Cancel would.
    whenShown(dialog, [&] {
        EXPECT_EQ(child<QLineEdit>(dialog, "txtOffset_0")->text(), "");
        EXPECT_TRUE(child<QRadioButton>(dialog, "optEvt_0")->isChecked());
        child<QRadioButton>(dialog, "optEvt_1")->setChecked(true);
        // An offset that is not a number counts as 0, so there is nothing to move.
        fill("x", "2", "11");
        child<QPushButton>(dialog, "cmdOk")->click();
    });
    dialog.showRenumber();
    EXPECT_FALSE(dialog.Accept);
    EXPECT_FALSE(dialog.IncreaseEvents);
    EXPECT_FALSE(dialog.isVisible());

    whenShown(dialog, [&] {
        fill("5", "38", "45");
        child<QPushButton>(dialog, "cmdCancel")->click();
    });
    dialog.showRenumber();
    // The values typed were valid, yet Cancel leaves the answer at no.
    EXPECT_FALSE(dialog.Accept);
}

// The proposal and the saved date on a day-first and a year-first system.
class NewMeetStartupScreen : public SetupDialogsTest, public ::testing::WithParamInterface<const char*> {};

// Runs with one locale per parameter. Expected texts are made with the same formats the dialog
// uses, so the test holds for any order of day, month and year.
TEST_P(NewMeetStartupScreen, ProposesTheDateInTheSystemsOrderAndRefusesNoDate)
{
    // The formats are set before the dialog is built, so the proposed date appears in the order of
    // the chosen locale.
    session.services().setFormats(common::systemFormatsOf(QLocale(QString::fromLatin1(GetParam()))));
    const common::SystemFormats& formats = session.services().formats();
    // The lane count of 9 comes back below as the number of places that score awards, for
    // individual events and for relays.
    db().execute("UPDATE Meet SET Meet_class = 6, Meet_start = ?, Meet_end = ?, meet_numlanes = 9",
                 {QDate(2004, 5, 10), QDate(2004, 5, 12)});
    database::ProgramSettingsRecord settings;
    database::MemorySecretStore secrets;
    MeetSetupServices services = defaultMeetSetupServices(settings, secrets, prompt());
    int reloads = 0;
    // Replaces the reload with a counter, to show that a successful start-up reloads the settings
    // once and refused tries do not.
    services.reloadMeetSettings = [&reloads] { ++reloads; };
    frmMeetDesc2 dialog(session, services);
    EXPECT_EQ(dialog.windowTitle(), "New Meet Start-up ");
    whenShown(dialog, [&] {
        // The box is checked as the keyboard leaves it, which it does in the window that has it.
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        auto* date = child<QLineEdit>(dialog, "txtCalcDate");
        // For this meet class the proposal is the last day of the year in which the meet starts:
        // 10 May 2004 gives 31 December 2004.
        EXPECT_EQ(date->text(), common::DateToSystemText(QDate(2004, 12, 31), formats));
        EXPECT_EQ(dialog.focusWidget(), child<QPushButton>(dialog, "cmdOk"));
        // Cleared and Enter: refused, and the focus stays in the box.
        date->setFocus();
        date->clear();
        QTest::keyClick(date, Qt::Key_Return);
        EXPECT_EQ(dialog.focusWidget(), date);
        EXPECT_TRUE(dialog.isVisible());
        // This is no date in any order. click() does not move the focus, so here the check is made
        // by OK itself and not by leaving the box.
        date->setText("31.31.31x");
        child<QPushButton>(dialog, "cmdOk")->click();
        EXPECT_TRUE(dialog.isVisible());
        date->setText(common::DateToSystemText(QDate(2004, 6, 1), formats));
        // With a valid date Enter moves on to OK, but it does not press it.
        QTest::keyClick(date, Qt::Key_Return);
        EXPECT_EQ(dialog.focusWidget(), child<QPushButton>(dialog, "cmdOk"));
        child<QPushButton>(dialog, "cmdOk")->click();
    });
    EXPECT_EQ(dialog.showStartup(), QDialog::Accepted);
    // One message for Enter on the empty box and one for OK on the bad text; the valid date adds
    // none.
    EXPECT_EQ(prompt().texts(), (QStringList{"Invalid date, please re-enter!", "Invalid date, please re-enter!"}));
    const db::Row row = *db().selectFirst("SELECT * FROM Meet");
    EXPECT_EQ(row.date("Calc_date"), QDate(2004, 6, 1));
    EXPECT_EQ(row.toInt("indtopmany_awards"), 9);
    EXPECT_EQ(row.toInt("reltopmany_awards"), 9);
    EXPECT_EQ(reloads, 1);
}

// For meet class 1 the proposal is the first day of the meet, even though the row already has
// another calculation date.
TEST_P(NewMeetStartupScreen, AHighSchoolMeetProposesItsFirstDayAndClosingWritesNothing)
{
    session.services().setFormats(common::systemFormatsOf(QLocale(QString::fromLatin1(GetParam()))));
    db().execute("UPDATE Meet SET Meet_class = 1, Meet_start = ?, Calc_date = ?", {QDate(2004, 5, 10), QDate(2001, 1, 1)});
    database::ProgramSettingsRecord settings;
    database::MemorySecretStore secrets;
    MeetSetupServices services = defaultMeetSetupServices(settings, secrets, prompt());
    frmMeetDesc2 dialog(session, services);
    whenShown(dialog, [&] {
        EXPECT_EQ(child<QLineEdit>(dialog, "txtCalcDate")->text(),
                  common::DateToSystemText(QDate(2004, 5, 10), session.services().formats()));
        // Closing the window counts as leaving without saving, so the old date of 2001 has to
        // survive the proposal of 2004.
        dialog.close();
    });
    dialog.showStartup();
    EXPECT_EQ(db().selectFirst("SELECT Calc_date FROM Meet")->date("Calc_date"), QDate(2001, 1, 1));
    EXPECT_TRUE(prompt().texts().isEmpty());
}

// German puts the day first, Swedish the year, and US English the month.
INSTANTIATE_TEST_SUITE_P(DayAndYearFirst, NewMeetStartupScreen, ::testing::Values("de_DE", "sv_SE", "en_US"));

// In adding mode an OK stores the event and prepares the next one in the same window. Cancel drops
// only the one being prepared.
TEST_F(SetupDialogsTest, EventEditorAddsThreeEventsInOneOpeningThenCancels)
{
    session.MeetSettings().MeetKindLetter = "T";
    // The order matters: the names are loaded from the file that the first call brings up to date.
    // Without names the editor has no stroke texts such as "Dash", so a failure ends the test
    // here.
    ASSERT_TRUE(database::UpdateEventNamesFile(prompt()));
    ASSERT_TRUE(database::LoadEventNames(session)) << prompt().lastText().toStdString();
    // The editor works on this object and not on a copy, as the check of EditCancelled at the end
    // shows. It therefore has to live longer than the editor.
    EventEditorFlags flags;
    flags.AddingEvent = true;
    flags.FirstAddPending = true;
    frmEvtAddEdit editor(session, flags, false);
    editor.Caption = "Add New Event";
    whenShown(editor, [&] {
        EXPECT_EQ(editor.windowTitle(), "Add New Event");
        auto* number = child<QLineEdit>(editor, "txtEventno");
        // The meet has no events yet, so numbering starts at 1; from then on the number shown
        // tells whether an OK was taken.
        EXPECT_EQ(number->text(), "1");
        EXPECT_TRUE(child<QRadioButton>(editor, "optGender_1")->isChecked());
        EXPECT_TRUE(child<QRadioButton>(editor, "optDist_4")->isChecked());
        EXPECT_EQ(child<QRadioButton>(editor, "optStroke_1")->text(), "Dash");
        EXPECT_EQ(child<QComboBox>(editor, "cboLaneAssign")->currentText(), "Standard Lanes");
        EXPECT_FALSE(child<QComboBox>(editor, "cboDivision")->isEnabled());
        // Makes the next event change between girls and boys: events 1, 2 and 3 become G, B and G.
        child<QCheckBox>(editor, "chkAltSex")->setChecked(true);
        // 1: girls' 100 m dash, with Enter in the note (Enter-as-Tab off presses OK).
        child<QLineEdit>(editor, "txtEventNote")->setText("Heats");
        QTest::keyClick(child<QLineEdit>(editor, "txtEventNote"), Qt::Key_Return);
        EXPECT_EQ(number->text(), "2");
        EXPECT_TRUE(child<QRadioButton>(editor, "optGender_2")->isChecked());
        // 2: boys' long jump.
        child<QRadioButton>(editor, "optStroke_13")->click();
        EXPECT_EQ(child<QComboBox>(editor, "cboAdvance")->currentText(), "Mark");
        EXPECT_EQ(child<QLabel>(editor, "lblNumLanes_0")->text(), "Number of Positions :");
        child<QPushButton>(editor, "cmdOk")->click();
        EXPECT_EQ(number->text(), "3");
        // 3: a refused OK keeps the editor open, then the event goes in.
        child<QLineEdit>(editor, "txtEntryFee")->setText("600");
        child<QPushButton>(editor, "cmdOk")->click();
        EXPECT_EQ(prompt().lastText(), "Invalid Entry Fee");
        child<QLineEdit>(editor, "txtEntryFee")->setText("5");
        // Ctrl+Enter presses OK from within the box, so the event is stored without leaving it
        // first.
        QTest::keyClick(child<QLineEdit>(editor, "txtEntryFee"), Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(number->text(), "4");
        // Leaving an empty lanes box for another field is refused...
        editor.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&editor));
        auto* lanes = child<QLineEdit>(editor, "txtNumFinLanes");
        lanes->setFocus();
        lanes->clear();
        child<QLineEdit>(editor, "txtRelayRunners")->setFocus();
        // Lets posted events run, so that the refusal has put the focus back before it is checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(prompt().lastText(), "Lanes/Positions limited to 1 to 160 !");
        EXPECT_EQ(editor.focusWidget(), lanes);
        // ...but Cancel closes without the message, and the prepared event is not saved.
        prompt().clear();
        // Unlike click(), a real mouse press can take the focus from the box, which is still empty
        // and would be refused on leaving. Cancel has to get through without that message.
        QTest::mouseClick(child<QPushButton>(editor, "cmdCancel"), Qt::LeftButton);
    });
    // The result is Rejected although three events were stored, so a caller cannot take it to mean
    // that nothing changed.
    EXPECT_EQ(editor.showEditor(), QDialog::Rejected);
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join('\n').toStdString();
    const std::vector<db::Row> events = db().select("SELECT * FROM Event ORDER BY Event_no");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].text("Event_sex"), "G");
    // The note is stored padded with blanks, so it does not compare equal to the typed text.
    EXPECT_EQ(events[0].text("event_note"), "Heats       ");
    EXPECT_EQ(events[1].text("Event_sex"), "B");
    EXPECT_EQ(events[1].text("Event_stroke"), "M");
    EXPECT_EQ(events[1].text("Trk_Field"), "F");
    EXPECT_EQ(events[2].text("Event_sex"), "G");
    // The fee is stored in ten-thousandths: 5 becomes 50000.
    EXPECT_EQ(events[2].toLong("Entry_fee"), 50000);
    // Names the last event stored, not the one that was being prepared at Cancel.
    EXPECT_EQ(editor.LastEvtPtr(), events[2].toLong("Event_ptr"));
    EXPECT_TRUE(flags.EditCancelled);
}

// In editing mode the boxes are filled from the row of EventPtr, and OK stores it and closes
// instead of preparing another event.
TEST_F(SetupDialogsTest, EventEditorEditsTheChosenEventAndCloses)
{
    const qint64 ptr = add("Event", {{"Event_no", 7}, {"Event_ltr", " "}, {"Event_sex", "M"}, {"Event_gender", "M"},
                                     {"Event_stroke", "B"}, {"Event_dist", 1500.0f}, {"Trk_Field", "T"}, {"Ind_rel", "I"},
                                     {"Event_rounds", 2}, {"Num_prelanes", 8}, {"Num_finlanes", 8}, {"Std_lanes", "3"},
                                     {"Low_age", 0}, {"High_Age", 109}, {"Event_stat", "U"}, {"Res_Meas", "M"},
                                     {"Seed_Meas", "M"}, {"Entry_fee", "0"}});
    // Exists only to hold number 8, which the edited event then tries to take.
    add("Event", {{"Event_no", 8}, {"Event_stroke", "A"}});
    EventEditorFlags flags;
    flags.AddingEvent = false;
    frmEvtAddEdit editor(session, flags, false);
    editor.Caption = "Event Edit";
    editor.EventPtr = ptr;
    whenShown(editor, [&] {
        EXPECT_TRUE(editor.windowTitle().startsWith("Event Edit  -  ")) << editor.windowTitle().toStdString();
        EXPECT_EQ(child<QLineEdit>(editor, "txtEventno")->text(), "7");
        EXPECT_TRUE(child<QRadioButton>(editor, "optRounds_2")->isChecked());
        EXPECT_TRUE(child<QRadioButton>(editor, "optDist_10")->isChecked());
        EXPECT_EQ(child<QComboBox>(editor, "cboLaneAssign")->currentText(), "All Random");
        // Leaving the number box on a number in use is refused at once.
        editor.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&editor));
        auto* number = child<QLineEdit>(editor, "txtEventno");
        number->setFocus();
        number->setText("8");
        child<QLineEdit>(editor, "txtHighage")->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(prompt().lastText(), "Event number already used by another event !");
        // Sets the event's own number again, which is no clash with itself.
        number->setText("7");
        child<QLineEdit>(editor, "txtHighage")->setText("18");
        // Going from two rounds to one is part of the change saved below.
        child<QRadioButton>(editor, "optRounds_1")->click();
        child<QPushButton>(editor, "cmdOk")->click();
    });
    EXPECT_EQ(editor.showEditor(), QDialog::Accepted);
    const db::Row row = rowOf("SELECT * FROM Event WHERE Event_ptr = ?", ptr);
    EXPECT_EQ(row.toInt("High_Age"), 18);
    EXPECT_EQ(row.toInt("Event_rounds"), 1);
    // The lane choice was shown as a text in the combo box and not touched, and must come back as
    // the same code.
    EXPECT_EQ(row.text("Std_lanes"), "3");
    EXPECT_EQ(editor.LastEvtPtr(), ptr);
}

// The age groups live in an array passed between the editor and a dialog, which is replaced here
// by a function. OK checks the groups and calls the function again when they do not fit.
TEST_F(SetupDialogsTest, EventEditorTakesAgeGroupsFromTheirDialogAndReopensItOnAProblem)
{
    const qint64 ptr = add("Event", {{"Event_no", 3}, {"Event_sex", "G"}, {"Event_stroke", "A"}, {"Event_dist", 100.0f},
                                     {"Trk_Field", "T"}, {"Ind_rel", "I"}, {"Event_rounds", 1}, {"Num_prelanes", 8},
                                     {"Num_finlanes", 8}, {"Low_age", 0}, {"High_Age", 14}, {"Multi_age", true},
                                     {"Event_stat", "U"}, {"Res_Meas", "M"}, {"Seed_Meas", "M"}});
    add("Multiage", {{"event_ptr", ptr}, {"low_age", 0}, {"high_age", 14}, {"Heats_infinal", "A"}});
    EventEditorFlags flags;
    frmEvtAddEdit editor(session, flags, false);
    editor.EventPtr = ptr;
    QList<QStringList> shown; // the groups the dialog was given, each time
    int answer = 0;
    // Plays the dialog: it notes the groups it is given before overwriting them, and returns true
    // as an accepted dialog would.
    editor.openMultiAge = [&](MultiAgeDialogInput& input) {
        EXPECT_EQ(input.HighAge, 14);
        EXPECT_FALSE(input.PrelimFinal);
        shown << QStringList{input.MultiArray.text(1, 1), input.MultiArray.text(1, 2), input.MultiArray.text(2, 1),
                             input.MultiArray.text(2, 2)};
        // First a gap the editor's check finds, then groups that fit.
        input.MultiArray.set(1, 1, "0");
        input.MultiArray.set(1, 2, "10");
        // The first time the groups are 0-10 and 12-14, so age 11 belongs to none. The second time
        // they are 0-10 and 11-14, which cover the event without a gap.
        input.MultiArray.set(2, 1, answer++ == 0 ? "12" : "11");
        input.MultiArray.set(2, 2, "14");
        return true;
    };
    whenShown(editor, [&] {
        // The event has the box checked, so it is cleared first to show that the button then
        // refuses to open the dialog.
        child<QCheckBox>(editor, "chkMultiAge")->setChecked(false);
        child<QPushButton>(editor, "cmdMultiAge")->click();
        EXPECT_EQ(prompt().lastText(), "Must check the Multi-Age Group box first !");
        child<QCheckBox>(editor, "chkMultiAge")->setChecked(true);
        child<QPushButton>(editor, "cmdMultiAge")->click();
        child<QPushButton>(editor, "cmdOk")->click(); // the gap: the dialog opens again
        EXPECT_EQ(prompt().lastText(), "Multi-Age Group problem: Age groups must not overlap and there can be no age gaps !");
        // This OK works on the groups from the second opening and closes the editor.
        child<QPushButton>(editor, "cmdOk")->click();
    });
    EXPECT_EQ(editor.showEditor(), QDialog::Accepted);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], (QStringList{"", "14", "", "0"})); // low ages of 0 and high ages of 109 show empty
    const std::vector<db::Row> groups = db().select("SELECT * FROM Multiage WHERE event_ptr = ? ORDER BY low_age", {ptr});
    // The single group stored before has been replaced by two, and not kept beside them.
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[1].toInt("low_age"), 11);
    EXPECT_EQ(groups[1].toInt("high_age"), 14);
}

// Shows three dialogs in turn: one for ordering and final kinds, one for a preset and a refusal,
// and one for the way Enter moves. Grid rows and columns count from 0, while the rows of the
// resulting array count from 1.
TEST_F(SetupDialogsTest, MultipleAgeGroupsDialogFillsOrdersAndChecks)
{
    frmEvtMultiAge dialog(prompt());
    dialog.LowAge = 0;
    dialog.HighAge = 18;
    // Makes the column for the kind of final visible; the second dialog leaves it out and has it
    // hidden.
    dialog.PrelimFinal = true;
    whenShown(dialog, [&] {
        EXPECT_EQ(child<QLabel>(dialog, "lblGridCaption")->text(), "AGE RANGE = 0 TO 18");
        auto* grid = child<QTableWidget>(dialog, "TDBGridMultiAge");
        EXPECT_FALSE(grid->isColumnHidden(3));
        // Typed out of order: 15-18, 0-9, 10-14, and a 150 that is refused.
        const QStringList ages{"15", "18", "0", "9", "10", "14"};
        // Fills low and high age in turn: item 3, the "9", goes to row 1, column 2.
        for (int i = 0; i < ages.size(); ++i)
            grid->item(i / 2, 1 + i % 2)->setText(ages.at(i));
        grid->item(3, 1)->setText("150");
        EXPECT_EQ(prompt().lastText(), "Ages limited to 0 to 109 !");
        // A refused age is emptied, so the bad value cannot be left behind for OK.
        EXPECT_EQ(grid->item(3, 1)->text(), "");
        // The cell keeps the letter as data and shows a text for it, so the test sets the letter
        // and reads the text.
        grid->item(0, 3)->setData(Qt::UserRole, "B");
        EXPECT_EQ(grid->item(0, 3)->text(), "2 Finals");
        // A final kind is typed as its letter: c is taken, F is not.
        grid->setCurrentCell(1, 3);
        auto* kind = grid->findChild<QComboBox*>();
        ASSERT_NE(kind, nullptr);
        QTest::keyClick(kind, Qt::Key_C);
        // A letter that names no kind leaves the earlier choice alone, so C still stands when
        // Enter closes the cell.
        QTest::keyClick(kind, Qt::Key_F);
        QTest::keyClick(kind, Qt::Key_Return);
        EXPECT_EQ(grid->item(1, 3)->text(), "A & B Final");
        child<QPushButton>(dialog, "cmdOk")->click();
    });
    dialog.showMultiAge();
    EXPECT_TRUE(dialog.Accept);
    // Saved in order of age: the group 0-9 typed second comes first and 15-18 comes last. The
    // letters move with their groups, C to row 1 and B to row 3.
    EXPECT_EQ(dialog.NewMultiArray().text(1, 2), "9");
    EXPECT_EQ(dialog.NewMultiArray().text(3, 1), "15");
    EXPECT_EQ(dialog.NewMultiArray().text(3, 3), "B");
    EXPECT_EQ(dialog.NewMultiArray().text(1, 3), "C");

    // A preset, then a refusal that keeps the dialog open, then Cancel.
    frmEvtMultiAge second(prompt());
    second.LowAge = 0;
    second.HighAge = 109;
    whenShown(second, [&] {
        auto* grid = child<QTableWidget>(second, "TDBGridMultiAge");
        EXPECT_TRUE(grid->isColumnHidden(3));
        child<QPushButton>(second, "cmd5YearUS")->click();
        EXPECT_EQ(grid->item(16, 1)->text(), "105");
        // The event has no upper age limit, as 109 stands for open, so a last group that ends at
        // 107 would leave older ages out.
        grid->item(16, 2)->setText("107");
        child<QPushButton>(second, "cmdOk")->click();
        EXPECT_EQ(prompt().lastText(), "Last high age must be blank or 109 to equal overall event high age !");
        EXPECT_TRUE(second.isVisible());
        child<QPushButton>(second, "cmdCancel")->click();
    });
    second.showMultiAge();
    EXPECT_FALSE(second.Accept);

    // Without prelims and finals Enter goes from High Age to Low Age of the next row, and stays
    // on High Age of row 24.
    frmEvtMultiAge third(prompt());
    whenShown(third, [&] {
        auto* grid = child<QTableWidget>(third, "TDBGridMultiAge");
        // Types into the open cell and presses Enter. The lambda returns nothing, which ASSERT_NE
        // needs; a failure there ends only the lambda, not the test.
        auto typeAndEnter = [grid](const QString& text) {
            QLineEdit* cell = nullptr; // the open cell's editor (closed ones wait to be deleted)
            for (QLineEdit* edit : grid->viewport()->findChildren<QLineEdit*>())
                if (edit->isVisible())
                    cell = edit;
            ASSERT_NE(cell, nullptr);
            cell->setText(text);
            QTest::keyClick(cell, Qt::Key_Return);
        };
        grid->setCurrentCell(0, 1);
        typeAndEnter("5");
        EXPECT_EQ(grid->currentColumn(), 2);
        typeAndEnter("9");
        EXPECT_EQ(grid->currentRow(), 1);
        EXPECT_EQ(grid->currentColumn(), 1);
        // Index 23 is row 24, the last one, so Enter has no next row to go to.
        grid->setCurrentCell(23, 2);
        typeAndEnter("");
        EXPECT_EQ(grid->currentRow(), 23);
        EXPECT_EQ(grid->currentColumn(), 2);
        child<QPushButton>(third, "cmdCancel")->click();
    });
    third.showMultiAge();
    // Cancel does not take the edits back, so only Accept tells a caller whether to use the array.
    EXPECT_EQ(third.NewMultiArray().text(1, 1), "5");
    EXPECT_EQ(third.NewMultiArray().text(1, 2), "9");
    EXPECT_EQ(second.NewMultiArray().text(17, 2), "107"); // the edits stay in the array
}

} // namespace
