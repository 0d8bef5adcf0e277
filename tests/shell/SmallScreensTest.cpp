/*
 * Drives the shell's small windows as a user would and checks what they show, ask and save. A test
 * typically queues an action with whenModal and then runs a menu command; the command blocks while
 * its window is open, so the action runs inside that call and has to close the window for it to
 * return. Results reach the assertions through captured locals, the scripted prompt's list of
 * texts, the context's settings or lines read back from disk. The prompt's record builds up, so
 * tests clear it before the part whose messages they count.
 */
#include "database/session/ProgramSettings.h"
#include "ShellTestSupport.h"

#include "database/MeetSession.h"
#include "platform/files/FileTesting.h"
#include "platform/files/TextFile.h"
#include "platform/ui/screens/Hourglass.h"
#include "shell/SessionServices.h"
#include "shell/ShellState.h"
#include "shell/Startup.h"
#include "shell/screens/HelpWindow.h"
#include "shell/screens/InfoScreens.h"
#include "shell/screens/PictureScreens.h"
#include "shell/screens/ProgressWindows.h"
#include "shell/screens/UserAdminDialogs.h"
#include "support/DesktopPages.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextBrowser>

namespace velmora::test {
namespace {

using shell::ShellState;

class SmallScreensTest : public ShellTest {};

// A plain TEST without the fixture: these functions only turn values into text and need no window,
// folders or context.
TEST(ShellTextsTest, MemoryDatesAndElapsedTimeReadAsTheProgramWritesThem)
{
    // 536870912 / 1048576 = 512, written with three decimals. The next value is 8 * 1024 = 8192
    // megabytes plus 524288 bytes, which is half a megabyte, so it also covers the thousands comma
    // and a fraction. The qint64 keeps the product from overflowing an int.
    EXPECT_EQ(shell::megabytesText(536870912), QStringLiteral("512.000  Megabytes"));
    EXPECT_EQ(shell::megabytesText(qint64(8) * 1024 * 1048576 + 524288), QStringLiteral("8,192.500  Megabytes"));
    EXPECT_EQ(shell::revisionDateText(), QStringLiteral("Revision Date :  8 Feb 2007"));
    // Zero takes the singular just as one does; 2.5 takes the plural. 2.5f is exact in binary, so
    // no rounding digits can slip into the text.
    EXPECT_EQ(shell::elapsedTimeText(0), QStringLiteral("Elapsed Time :  0 second"));
    EXPECT_EQ(shell::elapsedTimeText(1), QStringLiteral("Elapsed Time :  1 second"));
    EXPECT_EQ(shell::elapsedTimeText(2.5f), QStringLiteral("Elapsed Time :  2.5 seconds"));
}

TEST_F(SmallScreensTest, ANewLookUpDatabaseReplacesTheOldOnlyOnceCopied)
{
    const QDir program(programDir());
    // The file closes when the lambda returns, so the data is on disk before the swap reads it. A
    // failed ASSERT_TRUE in here leaves only the lambda, not the test.
    auto write = [&](const QString& name, const QByteArray& data) {
        QFile f(program.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    };
    // The two contents differ so that the read below tells which file ended up under the old name.
    write(QStringLiteral("zorv-sys.mdb"), "old");
    write(QStringLiteral("zorv-sysnew.mdb"), "new");
    shell::SwapLookupDatabase(programDir());
    QFile f(program.filePath(QStringLiteral("zorv-sys.mdb")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("new"));
    // The swap must use up the delivered file and leave no .new file behind either.
    EXPECT_FALSE(QFile::exists(program.filePath(QStringLiteral("zorv-sysnew.mdb"))));
    EXPECT_FALSE(QFile::exists(program.filePath(QStringLiteral("zorv-sys.mdb.new"))));
}

TEST_F(SmallScreensTest, ImportCountsShowTheLinesOfTheirKind)
{
    shell::frmCLImpCnt counts;
    // The window is never shown in this test, so isVisible() would be false for every label.
    // isHidden() tells whether the label itself was hidden.
    auto shown = [&](int label) { return !counts.findChild<QLabel*>(QStringLiteral("lblCLCnt_%1").arg(label))->isHidden(); };
    // The type S hides eight of the thirteen labels and keeps four; label 6 is in neither list and
    // is checked only under I.
    counts.setImpExpType(QStringLiteral("S"));
    for (int label : {0, 1, 4, 5, 7, 8, 11, 12})
        EXPECT_FALSE(shown(label)) << label;
    for (int label : {2, 3, 9, 10})
        EXPECT_TRUE(shown(label)) << label;
    // The same window is switched from S to E to I, so setting a type has to show labels as well
    // as hide them: label 0, hidden under S, must come back here, and label 5 must come back under
    // I.
    counts.setImpExpType(QStringLiteral("E"));
    EXPECT_TRUE(shown(0));
    EXPECT_FALSE(shown(5));
    EXPECT_EQ(counts.findChild<QLabel*>(QStringLiteral("pnlTop"))->text(), QStringLiteral("Export File Progress"));
    counts.setImpExpType(QStringLiteral("I"));
    for (int label = 0; label < 13; ++label)
        EXPECT_TRUE(shown(label)) << label;
    // With the OK button off, the finished label is what remains to tell the user that the run is
    // over.
    counts.setShowOk(false);
    EXPECT_FALSE(counts.findChild<QLabel*>(QStringLiteral("lblFinished"))->isHidden());
    EXPECT_TRUE(counts.findChild<QAbstractButton*>(QStringLiteral("cmdOk"))->isHidden());
}

TEST_F(SmallScreensTest, AMessageWindowGrowsWithItsLines)
{
    shell::frmMessage message;
    message.Mess1 = QStringLiteral("Duplicate session number !");
    message.Mess2 = QStringLiteral("Choose another number.");
    // Filled in by the queued action while the window is open and compared after it has closed.
    int height = 0;
    int okTop = 0;
    int secondLineTop = 0;
    whenModal<shell::frmMessage>([&](shell::frmMessage& m) {
        height = m.height();
        okTop = m.findChild<QAbstractButton*>(QStringLiteral("cmdOk"))->y();
        secondLineTop = m.findChild<QLabel*>(QStringLiteral("lblMessage_1"))->y();
        // Labels count from 0, so two lines use lblMessage_0 and lblMessage_1, and the third is
        // hidden.
        EXPECT_TRUE(m.findChild<QLabel*>(QStringLiteral("lblMessage_2"))->isHidden());
        m.findChild<QAbstractButton*>(QStringLiteral("cmdOk"))->click();
    });
    // The action above must be queued before this call, which returns only once OK has been
    // clicked.
    message.DisplayMessage(2, 0.5, 0.9, false);
    // The expected sizes are in twips and go through the same conversion to whole pixels as the
    // screens use. The button is measured from the last line in use, so it moves down as lines are
    // added.
    EXPECT_EQ(height, ui::twipsToPixels(1850));
    EXPECT_EQ(okTop, secondLineTop + ui::twipsToPixels(430));
}

TEST_F(SmallScreensTest, TheAdministratorConfirmsPasswordsIntoTheUserFile)
{
    window->Form_Activate();
    createMeet(QStringLiteral("Relays.mdb"));
    const QString userFile = shell::userFilePath(meetPath(QStringLiteral("Relays.mdb")));
    QStringList before;
    files::readLines(userFile, &before);
    before[5] = QStringLiteral("XTIMING-PC");
    files::writeLines(userFile, before);

    // Drops whatever creating the meet said, so that the texts below count from 0. The answers are
    // used in the order queued, which must follow the order in which the dialog asks its
    // questions.
    prompt().clear();
    prompt().queueAnswer(ui::Answer::No);  // blank password for Run 2: keep the old one
    prompt().queueAnswer(ui::Answer::Yes); // remove the log-ons
    whenModal<shell::frmLogInAdminPassWords>([](shell::frmLogInAdminPassWords& dialog) {
        // Run 1 counts as logged on through the line written above, so its password cannot be
        // chosen for change.
        EXPECT_FALSE(dialog.findChild<QAbstractButton*>(QStringLiteral("OptUserName_1"))->isEnabled());
        dialog.findChild<QAbstractButton*>(QStringLiteral("OptUserName_4"))->click();
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("txtPassword_4")), QStringLiteral("desk42"));
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("txtConfirm_4")), QStringLiteral("desk43"));
        // desk42 against desk43: the refusal is the first text checked below.
        dialog.confirmRow(4);
        // Typed without clearing the boxes first, which works only because the refusal emptied
        // them. Left-over text would make the confirmation twelve stars long instead of the six
        // expected.
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("txtPassword_4")), QStringLiteral("desk42"));
        // Upper case here and lower case above must still agree, because passwords are compared
        // without regard to case.
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("txtConfirm_4")), QStringLiteral("DESK42"));
        EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("txtConfirm_4"))->displayText(), QStringLiteral("******"));
        dialog.confirmRow(4);
        dialog.findChild<QAbstractButton*>(QStringLiteral("OptUserName_2"))->click();
        // Nothing was typed for Run 2, so this asks whether to blank the password and takes the
        // queued No.
        dialog.confirmRow(2);
        dialog.findChild<QCheckBox*>(QStringLiteral("chkRemoveLoggedIn"))->setChecked(true);
        dialog.findChild<QAbstractButton*>(QStringLiteral("cmdOk"))->click();
    });
    window->runMenuCommand(QStringLiteral("mnuNetworkAdmin"));
    // An assertion rather than an expectation, because at() on a missing index would abort the
    // whole run.
    ASSERT_GE(prompt().texts().size(), 4);
    EXPECT_EQ(prompt().texts().at(0), QStringLiteral("User:  Clerk 1\r\rNew password NOT confirmed. Please re-enter."));
    EXPECT_EQ(prompt().texts().at(1), QStringLiteral("User:  Clerk 1\r\rNew password confirmed."));
    EXPECT_EQ(prompt().texts().at(2), QStringLiteral("User:  Run 2\r\rNo Password has been entered.\r"
                                                     "Remove previous password and make new password blank ?"));
    // Enter on it keeps the password: No is its default.
    EXPECT_EQ(prompt().shown().at(2).kind, ui::ScriptedPrompt::Kind::YesNoDefaultNo);
    EXPECT_TRUE(prompt().texts().at(3).startsWith(QStringLiteral("Are you sure you want to remove all logged-in users except Admin ?")));

    QStringList after;
    files::readLines(userFile, &after);
    // Index 13 is 3 * 4 + 1, Clerk 1's password. It has to match through the service and yet not
    // stand in the file as typed, which the next line checks.
    EXPECT_TRUE(context->services().PasswordMatches(QStringLiteral("DESK42"), after.at(13)));
    EXPECT_FALSE(after.at(13).contains(QStringLiteral("DESK42")));
    EXPECT_EQ(after.at(7).trimmed(), QString()); // Run 2 kept its (blank) password
    EXPECT_EQ(after.at(5), QStringLiteral(" "));  // Run 1's stale log-on removed
    EXPECT_TRUE(after.at(2).startsWith(QLatin1Char('X'))); // Admin's own stays
}

// Another computer logs on while the administrator's window is open: saving a password or
// removing the stale log-ons writes only what the administrator changed, that log-on stays.
TEST_F(SmallScreensTest, TheAdministratorsSavesKeepALogOnMadeMeanwhile)
{
    window->Form_Activate();
    createMeet(QStringLiteral("Relays.mdb"));
    const QString userFile = shell::userFilePath(meetPath(QStringLiteral("Relays.mdb")));
    QStringList before;
    files::readLines(userFile, &before);
    // Run 1's log-on is in the file before the window opens, so it is among those the
    // administrator sees and asks to remove.
    before[5] = QStringLiteral("XTIMING-PC");
    files::writeLines(userFile, before);

    prompt().clear();
    prompt().queueAnswer(ui::Answer::Yes); // remove the log-ons
    whenModal<shell::frmLogInAdminPassWords>([&](shell::frmLogInAdminPassWords& dialog) {
        QStringList meanwhile;
        files::readLines(userFile, &meanwhile);
        meanwhile[17] = QStringLiteral("XFIELD-PC"); // Clerk 2 logs on at another computer
        files::writeLines(userFile, meanwhile);
        dialog.findChild<QAbstractButton*>(QStringLiteral("OptUserName_4"))->click();
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("txtPassword_4")), QStringLiteral("desk42"));
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("txtConfirm_4")), QStringLiteral("desk42"));
        dialog.confirmRow(4);
        // Read between the password save and the removal of log-ons, so that a lost line can be
        // pinned to the step that lost it.
        QStringList saved;
        files::readLines(userFile, &saved);
        EXPECT_EQ(saved.at(17), QStringLiteral("XFIELD-PC"));
        dialog.findChild<QCheckBox*>(QStringLiteral("chkRemoveLoggedIn"))->setChecked(true);
        dialog.findChild<QAbstractButton*>(QStringLiteral("cmdOk"))->click();
    });
    window->runMenuCommand(QStringLiteral("mnuNetworkAdmin"));

    QStringList after;
    files::readLines(userFile, &after);
    EXPECT_TRUE(context->services().PasswordMatches(QStringLiteral("DESK42"), after.at(13)));
    EXPECT_EQ(after.at(5), QStringLiteral(" "));           // the stale log-on the window showed is removed
    EXPECT_EQ(after.at(17), QStringLiteral("XFIELD-PC")); // the one made meanwhile stays
    EXPECT_TRUE(after.at(2).startsWith(QLatin1Char('X')));
}

TEST_F(SmallScreensTest, TheAdministratorsPasswordBoxesTakePasteAndInputMethods)
{
    window->Form_Activate();
    createMeet(QStringLiteral("Relays.mdb"));
    const QString userFile = shell::userFilePath(meetPath(QStringLiteral("Relays.mdb")));
    prompt().clear();
    whenModal<shell::frmLogInAdminPassWords>([](shell::frmLogInAdminPassWords& dialog) {
        // The boxes get their text here without key presses, so whatever limits the characters
        // must work on the text itself and not only on typed keys.
        auto* password = dialog.findChild<QLineEdit*>(QStringLiteral("txtPassword_4"));
        auto* confirm = dialog.findChild<QLineEdit*>(QStringLiteral("txtConfirm_4"));
        dialog.findChild<QAbstractButton*>(QStringLiteral("OptUserName_4"))->click();
        // Seven characters are pasted but six stars are expected below: the hyphen is dropped,
        // leaving desk42, which then agrees with DESK42 in the other box.
        QApplication::clipboard()->setText(QStringLiteral("desk-42"));
        password->paste();
        // A commit string is how an input method delivers finished text; sent straight to the box,
        // it produces no key press.
        QInputMethodEvent composed;
        composed.setCommitString(QStringLiteral("DESK42"));
        QApplication::sendEvent(confirm, &composed);
        // With this echo mode displayText() gives the mask and not the text, so its length shows
        // how many characters were accepted.
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        EXPECT_EQ(password->displayText(), QStringLiteral("******"));
        EXPECT_EQ(confirm->displayText(), QStringLiteral("******"));
        dialog.confirmRow(4);
        dialog.findChild<QAbstractButton*>(QStringLiteral("cmdOk"))->click();
    });
    window->runMenuCommand(QStringLiteral("mnuNetworkAdmin"));
    // The whole list is compared: one confirmation and nothing else, neither a refusal nor a
    // question about log-ons, since that box was not ticked.
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("User:  Clerk 1\r\rNew password confirmed.")});
    QStringList after;
    files::readLines(userFile, &after);
    EXPECT_TRUE(context->services().PasswordMatches(QStringLiteral("DESK42"), after.at(13)));
}

// Password Administration by the keyboard alone: it opens on Done; Run 1 chosen with the arrow
// key and Space on the options, its password typed and confirmed with Tab; Shift+Tab from Done then goes
// through Run 1's boxes only, never another user's, and leaving Run 1's empty confirmation asks
// with No as the answer Enter gives.
TEST_F(SmallScreensTest, PasswordAdministrationOpensOnDoneAndOnlyTheChosenUsersBoxesTakeTheKeyboard)
{
    window->Form_Activate();
    createMeet(QStringLiteral("Relays.mdb"));
    const QString userFile = shell::userFilePath(meetPath(QStringLiteral("Relays.mdb")));
    prompt().clear();
    // Keys go to whatever has the focus at that moment, as at a real keyboard. Events are
    // processed after each key so that a change of focus has settled before the next one is sent.
    const auto type = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QCoreApplication::processEvents();
    };
    const auto focused = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
    QStringList walked;
    QString chosen;
    bool opensOnDone = false;
    whenModal<shell::frmLogInAdminPassWords>([&](shell::frmLogInAdminPassWords& dialog) {
        // QApplication::focusWidget() reports only a widget in the active window, so the dialog is
        // made active before the focus is first read.
        QApplication::setActiveWindow(&dialog);
        opensOnDone = focused() == QStringLiteral("cmdOk");
        // Tab round to the options, which come at Admin with none chosen yet; Down and Space choose
        // Run 1.
        for (int n = 0; n < 3 && !focused().startsWith(QStringLiteral("OptUserName")); ++n)
            type(Qt::Key_Tab);
        type(Qt::Key_Down);
        type(Qt::Key_Space);
        chosen = focused();
        // An ASSERT here would leave only the lambda, with the dialog still open and the menu
        // command never returning. The dialog is closed instead, and the ASSERT_EQ on chosen after
        // the command reports the failure.
        if (chosen != QStringLiteral("txtPassword_1")) {
            dialog.reject();
            return;
        }
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("desk42"));
        type(Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("desk42"));
        // Leaving the confirmation box by Tab is what confirms the password; confirmRow is not
        // called in this test. That gives the first text checked below.
        type(Qt::Key_Tab);
        // The walk backwards from Done enters and leaves Run 1's now empty confirmation, which
        // brings up the question about a blank password.
        for (int n = 0; n < 8; ++n) {
            type(Qt::Key_Tab, Qt::ShiftModifier);
            walked << focused();
        }
        dialog.findChild<QAbstractButton*>(QStringLiteral("cmdOk"))->click();
    });
    window->runMenuCommand(QStringLiteral("mnuNetworkAdmin"));
    EXPECT_TRUE(opensOnDone);
    ASSERT_EQ(chosen, QStringLiteral("txtPassword_1")) << "Down from the options chose Run 1";
    // Buttons and options may take the focus freely; a name starting with txt is a password box
    // and must end in _1, Run 1's row.
    for (const QString& name : walked)
        EXPECT_TRUE(!name.startsWith(QStringLiteral("txt")) || name.endsWith(QStringLiteral("_1"))) << walked.join(u' ').toStdString();
    // Without this the loop above would also pass for a walk that never reached a password box.
    EXPECT_TRUE(walked.contains(QStringLiteral("txtConfirm_1"))) << walked.join(u' ').toStdString();
    ASSERT_GE(prompt().shown().size(), 2) << prompt().texts().join(u'|').toStdString();
    EXPECT_EQ(prompt().texts().first(), QStringLiteral("User:  Run 1\r\rNew password confirmed."));
    EXPECT_EQ(prompt().texts().at(1), QStringLiteral("User:  Run 1\r\rNo Password has been entered.\r"
                                                     "Remove previous password and make new password blank ?"));
    EXPECT_EQ(prompt().shown().at(1).kind, ui::ScriptedPrompt::Kind::YesNoDefaultNo);
    QStringList after;
    files::readLines(userFile, &after);
    EXPECT_TRUE(context->services().PasswordMatches(QStringLiteral("DESK42"), after.at(4)));
}

TEST_F(SmallScreensTest, OtherUsersSeeTheSummaryAndNoMeetSaysSo)
{
    window->Form_Activate();
    prompt().clear();
    // With no meet open the command only says so and opens no window; no modal action is queued to
    // close one.
    window->runMenuCommand(QStringLiteral("mnuNetworkAdmin"));
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("No database open.")});

    // Logs in as row 1 with method 1, multi-user. Not being the administrator, this user gets the
    // summary window from the same menu command that opens the password dialog in the tests above.
    createMeet(QStringLiteral("Summary.mdb"), 1, 1);
    // Shows that the summary window really opened. Had it not, the expectations inside the action
    // would be skipped without a sound.
    bool summary = false;
    whenModal<shell::frmLogInPasswords>([&](shell::frmLogInPasswords& dialog) {
        summary = true;
        // Row 1 is the user who has just logged in: marked with an X and shown in red.
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lblLoggedOn_1"))->text(), QStringLiteral("X"));
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lblUser_1"))->palette().color(QPalette::WindowText),
                  QColor(255, 0, 0));
        dialog.findChild<QAbstractButton*>(QStringLiteral("cmdOk"))->click();
    });
    window->runMenuCommand(QStringLiteral("mnuNetworkAdmin"));
    EXPECT_TRUE(summary);
}

TEST_F(SmallScreensTest, PictureColourPreviewsAndKeepsOnlyWhatOkChose)
{
    window->Form_Activate();
    // The other lines are filler. The value 5 goes both into the file and into the context's
    // settings, because the two are held separately and both are checked later. The spaces around
    // USA show what a save does to a line it was not asked to change.
    QStringList settings(63, QStringLiteral("0"));
    settings[database::SettingsLine::PictureColor] = QStringLiteral("5");
    settings[database::SettingsLine::BaseCountry] = QStringLiteral(" USA ");
    const QString file = QDir(programDir()).filePath(QStringLiteral("zorvsys.mem"));
    files::writeLines(file, settings);
    context->settings().PictureColor = 5;
    // Reads the main window's label afresh at each call, so it also sees a preview while the
    // dialog is still open.
    auto titleColour = [&] {
        return window->findChild<QLabel*>(QStringLiteral("lblZorv_1"))->palette().color(QPalette::WindowText);
    };

    whenModal<shell::frmColorPict>([&](shell::frmColorPict& dialog) {
        EXPECT_TRUE(dialog.findChild<QAbstractButton*>(QStringLiteral("optColor_5"))->isChecked());
        dialog.findChild<QAbstractButton*>(QStringLiteral("optColor_7"))->click();
        // Choosing 7 recolours the title at once, before OK.
        EXPECT_EQ(titleColour(), QColor(0, 255, 255));
        dialog.findChild<QAbstractButton*>(QStringLiteral("cmdCancel"))->click();
    });
    window->runMenuCommand(QStringLiteral("mnuColor"));
    // Cancel takes the title back to the colour of 5, black, and the stored number never left 5.
    EXPECT_EQ(titleColour(), QColor(0, 0, 0));
    EXPECT_EQ(context->settings().PictureColor, 5);

    whenModal<shell::frmColorPict>([](shell::frmColorPict& dialog) {
        dialog.findChild<QAbstractButton*>(QStringLiteral("optColor_3"))->click();
        dialog.findChild<QAbstractButton*>(QStringLiteral("cmdOk"))->click();
    });
    window->runMenuCommand(QStringLiteral("mnuColor"));
    EXPECT_EQ(titleColour(), QColor(255, 255, 0));
    QStringList stored;
    files::readLines(file, &stored);
    // The save must keep all 63 lines; the two at() calls below also depend on that.
    ASSERT_EQ(stored.size(), 63);
    EXPECT_EQ(stored.at(database::SettingsLine::PictureColor), QStringLiteral("3"));
    // The value survives, but without its surrounding spaces: lines are trimmed on their way
    // through the save.
    EXPECT_EQ(stored.at(database::SettingsLine::BaseCountry), QStringLiteral("USA"));
}

TEST_F(SmallScreensTest, EscUndoesThePictureColourPreviewAsCancelDoes)
{
    window->Form_Activate();
    context->settings().PictureColor = 5;
    // Puts the title in the colour of 5 first, so that the check at the end compares against a
    // known starting point.
    window->SetTitleLabelColor(5);
    whenModal<shell::frmColorPict>([](shell::frmColorPict& dialog) {
        dialog.findChild<QAbstractButton*>(QStringLiteral("optColor_7"))->click();
        QApplication::setActiveWindow(&dialog);
        // Sent to the window and not to a particular widget, so the key takes the path of a typed
        // one to whatever has the focus. That needs the dialog to be active.
        QTest::keyClick(dialog.windowHandle(), Qt::Key_Escape);
    });
    window->runMenuCommand(QStringLiteral("mnuColor"));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lblZorv_1"))->palette().color(QPalette::WindowText),
              QColor(0, 0, 0));
    EXPECT_EQ(context->settings().PictureColor, 5);
}

TEST_F(SmallScreensTest, APictureMustBeAnExistingBmpByName)
{
    shell::frmSelPicture picture(prompt());
    picture.setMainWindow(window.get());
    // No file is created for either case. field.BMP still gets the message about its name, so the
    // ending is checked before existence, and upper case does not pass.
    const struct {
        QString chosen;
        QString message;
    } cases[] = {
        {meetPath(QStringLiteral("field.BMP")), QStringLiteral("Must select a .bmp file")},
        {meetPath(QStringLiteral("missing.bmp")), QStringLiteral("Cannot open ") + meetPath(QStringLiteral("missing.bmp"))},
    };
    for (const auto& c : cases) {
        // The chooser captures c by reference, which holds because it is used within this pass and
        // replaced before exec() runs again after the loop.
        picture.setFileChooser([&] { return c.chosen; });
        prompt().clear();
        // No modal action is queued, so exec() has to come back by itself when the picture is
        // refused.
        EXPECT_EQ(picture.exec(), QDialog::Rejected);
        EXPECT_EQ(prompt().lastText(), c.message);
    }
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::green);
    const QString chosen = meetPath(QStringLiteral("stadium.bmp"));
    ASSERT_TRUE(image.save(chosen, "BMP"));
    picture.setFileChooser([&] { return chosen; });
    EXPECT_EQ(picture.exec(), QDialog::Accepted);
    const QString kept = QDir(programDir()).filePath(QStringLiteral("zorv.bmp"));
    QFile copied(kept);
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    // The bytes of the accepted picture, kept for comparison after the failed copy. The file is
    // then closed, as a QFile that is still open cannot be opened again below.
    const QByteArray stadium = copied.readAll();
    copied.close();

    // Another picture the disk refuses to copy: said, and the one before kept for the next start.
    image.fill(Qt::blue);
    const QString other = meetPath(QStringLiteral("track.bmp"));
    ASSERT_TRUE(image.save(other, "BMP"));
    picture.setFileChooser([&] { return other; });
    prompt().clear();
    // Refuses writing only around the exec() call; lifted straight after, so that the rest of the
    // test and its clean-up can write.
    files::testing::refuseWrites(1);
    // Still accepted although the copy fails: the failure costs the user a message, not the
    // choice. The first picture was green and this one is blue, so unchanged bytes prove that
    // zorv.bmp was left alone.
    EXPECT_EQ(picture.exec(), QDialog::Accepted);
    files::testing::liftRefusal();
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Problem copying the picture: ") + kept
                                            + QStringLiteral(" could not be written: the disk is full. Free some space "
                                                             "on it and try again.")});
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), stadium);
}

TEST_F(SmallScreensTest, HelpPagesAndInformationScreensOpenWithoutAMeet)
{
    window->Form_Activate();
    QString page;
    whenModal<shell::frmHelp>([&](shell::frmHelp& help) {
        page = help.pageShown();
        help.findChild<QAbstractButton*>(QStringLiteral("cmdClose"))->click();
    });
    window->runMenuCommand(QStringLiteral("mnuReleaseNotes"));
    EXPECT_EQ(page, QStringLiteral("zorvreleasenotes.html"));
    // The name shown must also belong to a page that is really in the help folder.
    EXPECT_TRUE(QFile::exists(QDir(shell::helpFolder()).filePath(page)));

    QString version;
    QString revision;
    whenModal<shell::frmHelpAbout>([&](shell::frmHelpAbout& about) {
        version = about.findChild<QLabel*>(QStringLiteral("lblVersion"))->text();
        revision = about.findChild<QLabel*>(QStringLiteral("lblRevDate"))->text();
        about.findChild<QAbstractButton*>(QStringLiteral("cmdClose"))->click();
    });
    window->runMenuCommand(QStringLiteral("mnuHelpAbout"));
    EXPECT_EQ(version, QStringLiteral("Version 1.2Lb"));
    EXPECT_EQ(revision, QStringLiteral("Revision Date :  8 Feb 2007"));
}

// The help window follows the help's own pages, opens its pictures whole and web addresses in
// the desktop's browser; a link to anything else is refused and said, the page staying shown.
TEST_F(SmallScreensTest, TheHelpWindowKeepsToTheHelpsOwnPages)
{
    // A second help folder, inside the test's program folder, for pages of the user's own; the
    // installed pages come from shell::helpFolder().
    const QDir own(QDir(programDir()).filePath(QStringLiteral("help")));
    ASSERT_TRUE(own.mkpath(QStringLiteral(".")));
    const auto write = [](const QString& path, const QByteArray& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write(own.filePath(QStringLiteral("mine.html")), "<html><head><title>Mine</title></head><body><p>Our meet</p></body></html>");
    // Both files lie beside the help folder, not in it. Their texts are looked for after each
    // link, to show that neither was displayed.
    const QString notes = QDir(programDir()).filePath(QStringLiteral("notes.html"));
    write(notes, "<html><body><p>Private notes</p></body></html>");
    const QString secret = QDir(programDir()).filePath(QStringLiteral("velmora.secrets"));
    write(secret, "password");

    shell::frmHelp help(prompt());
    help.showPage(QStringLiteral("zorv.html"));
    auto* text = help.findChild<QTextBrowser*>(QStringLiteral("txtHelp"));
    ASSERT_NE(text, nullptr);
    // Must exist before a link is followed, as it collects the addresses handed to the desktop.
    const DesktopPages browser;
    const auto refused = [](const QUrl& link) { return QStringList{shell::LinkOutsideHelpMessage(link)}; };
    struct Case {
        const char* what;
        QUrl link;
        QString page;                 // the page shown after it
        QStringList told;             // what it said
        QString picture = QString();  // the caption of the picture window it opened
        bool web = false;             // handed to the desktop's browser
    };
    // The list is built while zorv.html is shown, so the expected text for ../zorv.html is
    // resolved against that page. The case itself also runs with zorv.html shown, after the
    // installed page has been opened again, so the window resolves the link from the same place.
    const Case cases[] = {
        {"another page of the help", QUrl(QStringLiteral("help-run.html")), QStringLiteral("help-run.html"), {}},
        {"a picture of the help, whole", QUrl(QStringLiteral("pictures/frmRun.png")), QStringLiteral("help-run.html"),
         {}, QStringLiteral("The run screen")},
        {"a place in a page", QUrl(QStringLiteral("help-setup.html#top")), QStringLiteral("help-setup.html"), {}},
        {"a page of the user's own", QUrl::fromLocalFile(own.filePath(QStringLiteral("mine.html"))),
         QStringLiteral("mine.html"), {}},
        {"an installed page from the user's own", QUrl(QStringLiteral("zorv.html")), QStringLiteral("zorv.html"), {}},
        {"a web address", QUrl(QStringLiteral("https://velmora.org/")), QStringLiteral("zorv.html"), {}, {}, true},
        {"a file elsewhere", QUrl::fromLocalFile(secret), QStringLiteral("zorv.html"), refused(QUrl::fromLocalFile(secret))},
        {"a page outside the help", QUrl::fromLocalFile(notes), QStringLiteral("zorv.html"), refused(QUrl::fromLocalFile(notes))},
        {"a way out of the help's folder", QUrl(QStringLiteral("../zorv.html")), QStringLiteral("zorv.html"),
         refused(text->source().resolved(QUrl(QStringLiteral("../zorv.html"))))},
        {"a system file", QUrl(QStringLiteral("file:///etc/passwd")), QStringLiteral("zorv.html"),
         refused(QUrl(QStringLiteral("file:///etc/passwd")))},
        {"another scheme", QUrl(QStringLiteral("ftp://example.org/x.html")), QStringLiteral("zorv.html"),
         refused(QUrl(QStringLiteral("ftp://example.org/x.html")))},
    };
    // The order of the cases matters: one window follows them all, each starting from the page the
    // last one left. The picture case expects help-run.html because the case before opened it, and
    // the refused links expect zorv.html to stay.
    for (const Case& c : cases) {
        prompt().clear();
        const qsizetype webBefore = browser.opened.size();
        QString caption;
        QSize shown;
        if (!c.picture.isEmpty())
            whenModal<shell::frmHelpPicture>([&](shell::frmHelpPicture& picture) {
                caption = picture.windowTitle();
                // Without the label, shown keeps its invalid size and the comparison below fails,
                // where a null pointer would crash.
                if (auto* image = picture.findChild<QLabel*>(QStringLiteral("imgPicture")))
                    shown = image->pixmap().size();
                QTest::keyClick(&picture, Qt::Key_Escape);
            });
        help.followLink(c.link);
        // If the picture window did not open, its action is still waiting and would act during a
        // later case.
        cancelPendingModalActions();
        EXPECT_EQ(help.pageShown(), c.page) << c.what;
        EXPECT_EQ(prompt().texts(), c.told) << c.what;
        EXPECT_EQ(caption, c.picture) << c.what;
        if (!c.picture.isEmpty()) {
            // The same size as the file's own image, so the picture is shown unscaled.
            EXPECT_EQ(shown, QImage(QDir(shell::helpFolder()).filePath(QStringLiteral("pictures/frmRun.png"))).size()) << c.what;
        }
        // Counted as a difference because opened keeps growing over the cases.
        EXPECT_EQ(browser.opened.size() - webBefore, c.web ? 1 : 0) << c.what;
        EXPECT_FALSE(text->toPlainText().contains(QStringLiteral("password"))) << c.what;
        EXPECT_FALSE(text->toPlainText().contains(QStringLiteral("Private notes"))) << c.what;
    }
    // Over all the cases together, just this one address reached the browser.
    EXPECT_EQ(browser.opened, QList<QUrl>{QUrl(QStringLiteral("https://velmora.org/"))});
}

TEST_F(SmallScreensTest, PersonalPreferencesKeepTheEnterKeySwitch)
{
    window->Form_Activate();
    createMeet(QStringLiteral("Prefs.mdb"));
    whenModal<shell::frmPersonalPref>([](shell::frmPersonalPref& prefs) {
        // The box must start clear, or the check at the end would pass even if OK stored nothing.
        EXPECT_FALSE(prefs.findChild<QCheckBox*>(QStringLiteral("chkData"))->isChecked());
        prefs.findChild<QCheckBox*>(QStringLiteral("chkData"))->setChecked(true);
        prefs.findChild<QAbstractButton*>(QStringLiteral("cmdOk"))->click();
    });
    window->runMenuCommand(QStringLiteral("mnuPersonalPref"));
    EXPECT_TRUE(context->settings().EnterKeyMovesField);
}

TEST_F(SmallScreensTest, AltCClosesTheInformationScreens)
{
    window->Form_Activate();
    const QStringList commands{QStringLiteral("mnuHelpAbout"), QStringLiteral("mnuTechSupport"),
                               QStringLiteral("mnuMyComputer"), QStringLiteral("mnuColor")};
    for (const QString& command : commands) {
        SCOPED_TRACE(command.toStdString());
        bool closed = false;
        // QDialog matches the windows of all four commands, which are of different classes.
        whenModal<QDialog>([&closed](QDialog& dialog) {
            QApplication::setActiveWindow(&dialog);
            QTest::keyPress(dialog.windowHandle(), Qt::Key_C, Qt::AltModifier);
            QTest::keyRelease(dialog.windowHandle(), Qt::Key_C, Qt::AltModifier);
            // The button's access key clicks it the way a mouse does, after a short press.
            closed = QTest::qWaitFor([&dialog] { return !dialog.isVisible(); });
            // Closes the window by other means so that the menu command returns and the remaining
            // commands are still tried; closed stays false and fails the check below.
            if (!closed)
                dialog.reject();
        });
        window->runMenuCommand(command);
        EXPECT_TRUE(closed);
    }
}

} // namespace
} // namespace velmora::test
