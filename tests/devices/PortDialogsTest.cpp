/*
 * Tests the serial-port dialog and the timing-system dialogs on the program's own port code, with
 * pseudo-terminals in place of devices. showPorts() and showSystems() queue the user's actions,
 * then run the dialog until it closes. The dialogs and ChooseTimingSystem() work on the fixture's
 * ports, settings and prompt through one context, so a test sees their effect in the port states,
 * the stored numbers and codes, the messages and the count of saves. Some tests call
 * ChooseTimingSystem() directly to go through many combinations without a dialog.
 */
#include "devices/screens/frmButtonVendor.h"
#include "devices/screens/frmFieldLynxVendor.h"
#include "devices/screens/frmSCBDVendor.h"
#include "devices/screens/frmTimerOpenPort.h"
#include "devices/screens/frmTimerVendor.h"

#include "Pty.h"
#include "common/ProgramTexts.h"
#include "database/session/ProgramSettings.h"
#include "devices/ports/DevicePorts.h"
#include "support/TestFolders.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <tuple>
#include <memory>

// Inline, so the same definition in another test source can be linked into the same program.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace velmora::test {
namespace {

using devices::frmTimerOpenPort;

// Ports 1 to 4 lead to pseudo-terminals played by the test; ports above 4 lead nowhere.
class PortDialogsTest : public FolderTest {
protected:
    // Creates the links before the port code is pointed at their folder, then gives each of the
    // four systems a kind that uses a serial port. Tests that need a system without one overwrite
    // its code.
    void SetUp() override
    {
        FolderTest::SetUp();
        const QString folder = QDir(programDir()).filePath(QStringLiteral("dev"));
        QDir().mkpath(folder);
        for (int i = 0; i < 4; ++i) {
            // The links are ttyS0 to ttyS3 while port numbers start at 1, so port n is ttyS(n-1):
            // port 3 leads to ttyS2.
            ptys.push_back(std::make_unique<Pty>(folder, QStringLiteral("ttyS%1").arg(i)));
            ASSERT_TRUE(ptys.back()->ok());
        }
        serial::PortDevices where;
        where.folder = folder;
        // From here on the port numbers resolve inside the test folder, so no real serial device
        // of the machine is opened.
        ports.setPortDevices(where);
        settings.FinishTimerKind = QStringLiteral("LYNXS");
        settings.FinishTimerBaud = 9600;
        settings.ScoreboardKind = QStringLiteral("DAKM");
        settings.ScoreboardBaud = 9600;
        settings.ButtonTimerKind = QStringLiteral("CHRON");
        settings.FieldTimerKind = QStringLiteral("FLYNXS");
    }
    // Closes the ports while their pseudo-terminals still exist; the fixture's members are
    // destroyed only after TearDown.
    void TearDown() override
    {
        for (serial::SerialPort* port : {&ports.MSCommTimer, &ports.MSCommScbd, &ports.MSCommFieldLynx, &ports.MSCommButtonTimer})
            port->setPortOpen(false);
        FolderTest::TearDown();
    }

    // Builds what the dialogs get from the program. The word "Title" comes back as the title of
    // their message boxes, and the callback counts a save and returns true.
    devices::PortChoiceContext context()
    {
        return {ports, settings, prompt(), QStringLiteral("Title"), [this] {
                    ++saves;
                    return true;
                }};
    }

    // Shows the port dialog and, once it is up, does what the user does in it.
    void showPorts(const QString& portCall, const std::function<void(frmTimerOpenPort&)>& act)
    {
        frmTimerOpenPort dialog(context());
        dialog.PortCall = portCall;
        QTimer::singleShot(0, &dialog, [&] {
            act(dialog);
            // Ends the dialog as Cancel does. Tests that only look at the dialog rely on this to
            // leave it, and a refused OK would otherwise keep the loop running.
            if (dialog.isVisible())
                dialog.reject();
        });
        dialog.showDialog();
    }
    static QLineEdit* box(QWidget& dialog, int i)
    {
        return dialog.findChild<QLineEdit*>(QStringLiteral("txtPort_%1").arg(i));
    }
    // Sends real key presses instead of calling setText(), so the box's own key handling sees each
    // character. The old content is selected and deleted first, or the new digits would be added
    // to the number already there.
    static void type(QWidget& dialog, int i, const QString& text)
    {
        QLineEdit* port = box(dialog, i);
        port->setFocus();
        port->selectAll();
        QTest::keyClick(port, Qt::Key_Delete);
        QTest::keyClicks(port, text);
    }
    static void click(QWidget& dialog, const char* name)
    {
        dialog.findChild<QPushButton*>(QString::fromLatin1(name))->click();
    }

    // Shows a timing-system dialog; `act` runs while it is up.
    template <class Dialog>
    void showSystems(const std::function<void(Dialog&)>& act)
    {
        // The dialog is built anew for each call, so it shows what the settings hold at that
        // moment and nothing left from an earlier choice.
        Dialog dialog(context());
        QTimer::singleShot(0, &dialog, [&] {
            act(dialog);
            if (dialog.isVisible())
                dialog.reject();
        });
        dialog.showDialog();
    }
    // Returns the index of the checked option, or -1 if none is checked. The limit of 7 covers the
    // highest index in use, optScbd_6; a dialog with fewer options yields null for the rest, which
    // is skipped.
    template <class Dialog>
    static int selected(Dialog& dialog, const char* option)
    {
        for (int i = 0; i < 7; ++i) {
            auto* button = dialog.template findChild<QRadioButton*>(QStringLiteral("%1_%2").arg(QLatin1String(option)).arg(i));
            if (button && button->isChecked())
                return i;
        }
        return -1;
    }
    template <class Dialog>
    static void choose(Dialog& dialog, const char* option, int index)
    {
        // click() emits the clicked signal, which setChecked() would not do, so handlers tied to a
        // user's click run as well.
        dialog.template findChild<QRadioButton*>(QStringLiteral("%1_%2").arg(QLatin1String(option)).arg(index))->click();
    }

    // Declared before ports, so it is destroyed after it: the pseudo-terminals outlive the objects
    // that open them.
    std::vector<std::unique_ptr<Pty>> ptys;
    database::ProgramSettingsRecord settings;
    // Takes settings in its initializer, so settings has to be declared above it.
    devices::DevicePorts ports{prompt(), settings};
    int saves = 0;
};

// The calling menu decides which system's code is looked up for the title. The button code
// therefore matters only in the two BUTTON rows, and an empty call gives the general title.
TEST_F(PortDialogsTest, TheTitleNamesTheConfiguredSystemOfTheCallingMenu)
{
    const struct {
        const char* portCall;
        const char* buttonCode;
        const char* title;
    } cases[] = {
        {"PHOTO", "CHRON", "Select Serial Port for FinishLynx Serial Mode"},
        {"SCBD", "CHRON", "Select Serial Port for Daktronics Full Matrix"},
        {"BUTTON", "CHRON", "Select Serial Port for Chronomix 737"},
        {"BUTTON", "NONE", "Select Serial Port for None configured"},
        {"FIELD", "CHRON", "Select Serial Port for FieldLynx"},
        {"", "CHRON", "Open Serial Port"},
    };
    for (const auto& c : cases) {
        settings.ButtonTimerKind = QString::fromLatin1(c.buttonCode);
        QString title;
        showPorts(QString::fromLatin1(c.portCall), [&](frmTimerOpenPort& dialog) { title = dialog.windowTitle(); });
        EXPECT_EQ(title, QString::fromLatin1(c.title)) << c.portCall;
    }
    EXPECT_EQ(saves, 0) << "Cancel writes nothing";
}

TEST_F(PortDialogsTest, PairsOfSystemsWithoutASerialPortAreDisabledAndZeroedEvenOnCancel)
{
    // Three systems get kinds without a serial port but keep old port numbers: 3, 2 and 4. Only
    // the button timer stays on a serial kind, with port 1.
    settings.FinishTimerKind = QStringLiteral("LYNXF");
    settings.FinishTimerPort = 3;
    settings.FinishStartLists = true;
    settings.ScoreboardKind = QStringLiteral("NONE");
    settings.ScoreboardPort = 2;
    settings.FieldTimerKind = QStringLiteral("FLYNXF");
    settings.FieldTimerPort = 4;
    settings.FieldStartLists = true;
    settings.ButtonTimerPort = 1;
    QStringList shown;
    QList<bool> enabled;
    showPorts(QStringLiteral("PHOTO"), [&](frmTimerOpenPort& dialog) {
        for (int i = 0; i < 4; ++i) {
            shown << box(dialog, i)->text();
            enabled << box(dialog, i)->isEnabled();
        }
    });
    // The boxes run photo finish, scoreboard, button timer, FieldLynx, so only the third keeps its
    // number and can be edited.
    EXPECT_EQ(shown, (QStringList{"0", "0", "1", "0"}));
    EXPECT_EQ(enabled, (QList<bool>{false, false, true, false}));
    // The zeros go into the settings record while the dialog is up, not through OK, so Cancel does
    // not bring back the old numbers. They are not saved at that point either.
    EXPECT_EQ(settings.FinishTimerPort, 0);
    EXPECT_EQ(settings.ScoreboardPort, 0);
    EXPECT_EQ(settings.FieldTimerPort, 0);
    EXPECT_TRUE(settings.FinishStartLists) << "Cancel keeps the switches";
    EXPECT_EQ(saves, 0);

    // OK stores the zeros and turns the start-list updates of both systems off.
    showPorts(QStringLiteral("PHOTO"), [&](frmTimerOpenPort& dialog) { click(dialog, "cmdOk"); });
    EXPECT_FALSE(settings.FinishStartLists);
    EXPECT_FALSE(settings.FieldStartLists);
    EXPECT_EQ(settings.ButtonTimerPort, 1);
    EXPECT_EQ(saves, 1);
}

TEST_F(PortDialogsTest, TheSamePortTwiceIsRefusedAndZeroIsNeverADuplicate)
{
    qint32 baud = 9600;
    // A port is open beforehand so the test can show that the duplicate check comes before OK
    // closes anything.
    ASSERT_TRUE(ports.OpenPhotoFinishPort(1, baud, 1024, 4096));
    showPorts(QStringLiteral("PHOTO"), [&](frmTimerOpenPort& dialog) {
        type(dialog, 0, QStringLiteral("3"));
        type(dialog, 1, QStringLiteral("3"));
        click(dialog, "cmdOk");
        // Checked inside the action, since showPorts() closes the dialog right after it. The focus
        // goes to the first of the two equal boxes.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.focusWidget(), box(dialog, 0));
    });
    EXPECT_EQ(prompt().texts(), QStringList{"The two ports cannot be the same COM port number !"});
    EXPECT_EQ(prompt().shown().value(0).title, "Title");
    EXPECT_TRUE(ports.MSCommTimer.PortOpen()) << "nothing was closed";
    EXPECT_EQ(saves, 0);

    // Scoreboard and FieldLynx both 0 are no duplicate.
    prompt().clear();
    showPorts(QStringLiteral("PHOTO"), [&](frmTimerOpenPort& dialog) {
        // Port 1 is still open from the start of the test; OK with that same number raises no
        // message.
        type(dialog, 0, QStringLiteral("1"));
        type(dialog, 1, QStringLiteral("0"));
        type(dialog, 2, QStringLiteral("2"));
        type(dialog, 3, QStringLiteral("0"));
        click(dialog, "cmdOk");
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().lastText().toStdString();
    EXPECT_EQ(saves, 1);
}

TEST_F(PortDialogsTest, OkOpensEachPortAtItsNewNumberAndKeepsTheNumbers)
{
    // Off at the start, so the check below shows that OK with a working FieldLynx port turns the
    // updates on.
    settings.FieldStartLists = false;
    showPorts(QStringLiteral("FIELD"), [&](frmTimerOpenPort& dialog) {
        type(dialog, 0, QStringLiteral("1"));
        type(dialog, 1, QStringLiteral("2"));
        type(dialog, 2, QStringLiteral("3"));
        type(dialog, 3, QStringLiteral("4"));
        click(dialog, "cmdOk");
    });
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().lastText().toStdString();
    // The values stand in the order of the boxes, so box 3 with its 4 is the FieldLynx port.
    EXPECT_EQ(devices::TimerPortSettings(settings), (devices::TimerPortValues{1, 2, 3, 4}));
    EXPECT_TRUE(ports.MSCommTimer.PortOpen() && ports.MSCommScbd.PortOpen() && ports.MSCommFieldLynx.PortOpen());
    EXPECT_EQ(ports.MSCommFieldLynx.CommPort, 4);
    EXPECT_FALSE(ports.MSCommButtonTimer.PortOpen()) << "the download screens open it";
    EXPECT_TRUE(settings.FinishStartLists && settings.FieldStartLists);
    EXPECT_EQ(saves, 1);

    // 0 closes a port.
    showPorts(QStringLiteral("SCBD"), [&](frmTimerOpenPort& dialog) {
        // Only the scoreboard box is touched. The others are filled from the numbers stored in the
        // first round, which is why the photo-finish port is open again or still open afterwards.
        type(dialog, 1, QStringLiteral("0"));
        click(dialog, "cmdOk");
    });
    EXPECT_FALSE(ports.MSCommScbd.PortOpen());
    EXPECT_EQ(settings.ScoreboardPort, 0);
    EXPECT_TRUE(ports.MSCommTimer.PortOpen());
}

TEST_F(PortDialogsTest, AMissingDeviceIsToldTwiceWhileTheOtherStepsStillRun)
{
    settings.FinishStartLists = true;
    showPorts(QStringLiteral("PHOTO"), [&](frmTimerOpenPort& dialog) {
        // Ports 7 and 8 have no link in the test folder, so opening them fails; 3 and 4 exist.
        type(dialog, 0, QStringLiteral("7"));
        type(dialog, 1, QStringLiteral("8"));
        type(dialog, 2, QStringLiteral("3"));
        type(dialog, 3, QStringLiteral("4"));
        click(dialog, "cmdOk");
    });
    const QStringList texts = prompt().texts();
    // Fatal on purpose: the lines below index the list up to 3. Each failed port gives two
    // messages, first one with the reason, of which only the fixed start is compared, then a plain
    // one.
    ASSERT_EQ(texts.size(), 4) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts[0].startsWith("Error opening Photo Finish port: ")) << texts[0].toStdString();
    EXPECT_EQ(texts[1], "Cannot open Photo Finish Port ! ");
    EXPECT_TRUE(texts[2].startsWith("Error opening port: ")) << texts[2].toStdString();
    EXPECT_EQ(texts[3], "Cannot open Scoreboard Port ! ");
    // A port that failed to open is stored as 0, so 7 and 8 are gone, while the numbers of the
    // later boxes are kept.
    EXPECT_EQ(devices::TimerPortSettings(settings), (devices::TimerPortValues{0, 0, 3, 4}));
    EXPECT_TRUE(settings.FinishStartLists) << "a failed open keeps the switch";
    EXPECT_TRUE(ports.MSCommFieldLynx.PortOpen());
    EXPECT_EQ(saves, 1);
}

TEST_F(PortDialogsTest, EnterMovesToTheNextBoxOrPressesOk)
{
    settings.EnterKeyMovesField = true;
    showPorts(QStringLiteral("PHOTO"), [&](frmTimerOpenPort& dialog) {
        box(dialog, 0)->setFocus();
        QTest::keyClick(box(dialog, 0), Qt::Key_Return);
        EXPECT_EQ(dialog.focusWidget(), box(dialog, 1));
        EXPECT_TRUE(dialog.isVisible());
        // Letters and 9 are not taken.
        QTest::keyClicks(box(dialog, 1), QStringLiteral("9x2"));
        // The box held 0 and the move did not select it. 9 and x are dropped, so the 2 lands
        // behind the 0.
        EXPECT_EQ(box(dialog, 1)->text(), "02");
    });
    // With the option off, Return acts as OK even from a box in the middle. The first dialog was
    // rejected, so the one save counted below belongs to this one.
    settings.EnterKeyMovesField = false;
    bool closed = false;
    showPorts(QStringLiteral("PHOTO"), [&](frmTimerOpenPort& dialog) {
        QTest::keyClick(box(dialog, 2), Qt::Key_Return);
        // Read before showPorts() would close the dialog itself, so true means that Return closed
        // it.
        closed = !dialog.isVisible();
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(saves, 1);
}

// ---------------------------------------------------------------- timing-system choice

TEST_F(PortDialogsTest, TheConfiguredSystemIsSelectedAndAnUnknownCodeSelectsTheFirst)
{
    // WTCH really is option 0, whereas EDITED and the empty code match nothing and fall back to
    // it.
    const struct {
        const char* code;
        int index;
    } cases[] = {{"SCANO", 5}, {"MACF", 4}, {"WTCH", 0}, {"EDITED", 0}, {"", 0}};
    for (const auto& c : cases) {
        settings.FinishTimerKind = QString::fromLatin1(c.code);
        // Reset to -1 each round, so a dialog with no option checked fails instead of passing on
        // the last result.
        int shown = -1;
        showSystems<devices::frmTimerVendor>([&](devices::frmTimerVendor& dialog) { shown = selected(dialog, "optTimer"); });
        EXPECT_EQ(shown, c.index) << c.code;
    }
    settings.ButtonTimerKind = QStringLiteral("POWRT");
    int shown = -1;
    QString caption;
    showSystems<devices::frmButtonVendor>([&](devices::frmButtonVendor& dialog) {
        shown = selected(dialog, "optButton");
        caption = dialog.windowTitle();
    });
    EXPECT_EQ(shown, 5);
    EXPECT_EQ(caption, "Button Timer Vendor");
    EXPECT_EQ(saves, 0);
}

TEST_F(PortDialogsTest, TheScoreboardMakeIsChosenAndOnlyNoneClosesItsPort)
{
    // NONE is option 0 by its code; OTHER ends there because it is unknown.
    const struct {
        const char* code;
        int shown;
    } configured[] = {{"DAKM", 1}, {"FAIRF", 5}, {"GEN", 6}, {"NONE", 0}, {"OTHER", 0}};
    for (const auto& c : configured) {
        settings.ScoreboardKind = QString::fromLatin1(c.code);
        int shown = -1;
        showSystems<devices::frmSCBDVendor>([&](devices::frmSCBDVendor& dialog) { shown = selected(dialog, "optScbd"); });
        EXPECT_EQ(shown, c.shown) << c.code;
    }
    // The captions from top to bottom, None last.
    QStringList captions;
    QString title, heading;
    showSystems<devices::frmSCBDVendor>([&](devices::frmSCBDVendor& dialog) {
        title = dialog.windowTitle();
        heading = dialog.findChild<QLabel*>(QStringLiteral("pnlTop"))->text();
        QList<QRadioButton*> buttons = dialog.findChildren<QRadioButton*>();
        // findChildren() returns the buttons in the order of the object tree, not of the screen,
        // so they are sorted by height. That puts optScbd_0 last although its index is the lowest.
        std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
        for (QRadioButton* button : buttons)
            captions << button->objectName() + QLatin1Char(' ') + button->text();
    });
    EXPECT_EQ(title, "Scoreboard Vendor");
    EXPECT_EQ(heading, "Select Your Scoreboard");
    EXPECT_EQ(captions, (QStringList{"optScbd_1 Daktronics Full Matrix", "optScbd_2 Daktronics Fixed Digit",
                                     "optScbd_3 Daktronics Small Matrix", "optScbd_4 Fairtron Matrix",
                                     "optScbd_5 Fairtron Fixed Digit", "optScbd_6 Generic", "optScbd_0 None"}));

    // Another make keeps the open port; None closes it and forgets its number.
    settings.ScoreboardKind = QStringLiteral("DAKM");
    qint32 baud = 19200;
    ASSERT_TRUE(ports.OpenScoreboardPort(3, baud));
    // The port was opened directly and not through the dialog, so its number is put into the
    // settings by hand.
    settings.ScoreboardPort = 3;
    // The rounds build on one another: the port opened above has to stay open through GEN and
    // FAIRM, so NONE, which closes it, must come last.
    for (const auto& [option, code, open, port] :
         {std::tuple{6, "GEN", true, 3}, std::tuple{4, "FAIRM", true, 3}, std::tuple{0, "NONE", false, 0}}) {
        // Each round must add exactly one save, whatever the rounds before it counted.
        const int before = saves;
        showSystems<devices::frmSCBDVendor>([&](devices::frmSCBDVendor& dialog) {
            choose(dialog, "optScbd", option);
            click(dialog, "cmdOk");
        });
        EXPECT_EQ(settings.ScoreboardKind, QString::fromLatin1(code));
        EXPECT_EQ(ports.MSCommScbd.PortOpen(), open) << code;
        EXPECT_EQ(settings.ScoreboardPort, port) << code;
        EXPECT_EQ(saves, before + 1) << code;
    }
    // Cancel changes nothing.
    showSystems<devices::frmSCBDVendor>([&](devices::frmSCBDVendor& dialog) {
        choose(dialog, "optScbd", 6);
        click(dialog, "cmdCancel");
    });
    EXPECT_EQ(settings.ScoreboardKind, "NONE");
    EXPECT_TRUE(prompt().texts().isEmpty());
}

// OK on option 5 does not store anything: it shows the notice, moves the selection to option 0 and
// leaves the dialog open. The configured LYNXS stays until the user confirms another choice.
TEST_F(PortDialogsTest, ScanOVisionShowsTheNoticeAndMovesToManualTiming)
{
    settings.FinishTimerKind = QStringLiteral("LYNXS");
    int after = -1;
    bool open = false;
    showSystems<devices::frmTimerVendor>([&](devices::frmTimerVendor& dialog) {
        choose(dialog, "optTimer", 5);
        click(dialog, "cmdOk");
        // Both values are taken while the dialog is still up, because showSystems() rejects it
        // afterwards and isVisible() would then be false.
        after = selected(dialog, "optTimer");
        open = dialog.isVisible();
    });
    EXPECT_EQ(prompt().texts(), QStringList{QStringLiteral("Scan-o-vision Interface: ") + common::NotCompletedMessage()});
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(open);
    EXPECT_EQ(settings.FinishTimerKind, "LYNXS");
    EXPECT_EQ(saves, 0);
}

TEST_F(PortDialogsTest, AChoiceClosesTheOpenPortOnlyWhenItMakesThePortWrong)
{
    using devices::TimingSystemKind;
    // Each row gives the code before, whether the port is open, the option chosen and the expected
    // result. The number starts at 1 in each row, so 1 at the end means kept and 0 means
    // forgotten. A choice of file sharing or of no device forgets it in these rows; a change
    // between serial systems does so only if the port was open. LYNXS to HAWK with a closed port
    // keeps 1, while LYNXS to MACF with an open port ends at 0.
    const struct {
        TimingSystemKind kind;
        const char* before;
        bool open;
        int choice;
        const char* after;
        bool stillOpen;
        int port;
    } cases[] = {
        {TimingSystemKind::PhotoFinish, "LYNXS", true, 1, "LYNXS", true, 1},   // the same serial system again
        {TimingSystemKind::PhotoFinish, "LYNXF", true, 2, "LYNXF", false, 0},  // file sharing, even unchanged
        {TimingSystemKind::PhotoFinish, "LYNXS", false, 3, "HAWK", false, 1},  // another system, port closed
        {TimingSystemKind::PhotoFinish, "LYNXS", true, 4, "MACF", false, 0},   // another system, port open
        {TimingSystemKind::PhotoFinish, "WTCH", true, 0, "WTCH", false, 0},    // no device
        {TimingSystemKind::FieldLynx, "FLYNXF", true, 2, "FLYNXF", false, 0},
        {TimingSystemKind::FieldLynx, "FLYNXS", true, 1, "FLYNXS", true, 1},
        {TimingSystemKind::FieldLynx, "FLYNXS", true, 0, "NONE", false, 0},
        {TimingSystemKind::ButtonTimer, "SPRINT8", true, 1, "SPRINT8", true, 1},
        {TimingSystemKind::ButtonTimer, "SPRINT8", true, 2, "TMACH", false, 0},
        {TimingSystemKind::ButtonTimer, "NONE", true, 0, "NONE", false, 0},
    };
    int row = 0;
    for (const auto& c : cases) {
        ++row;
        // These three references pick the port, number and code of the row's system in the fixture
        // itself, so the loop sees what ChooseTimingSystem() changes there.
        serial::SerialPort& port = c.kind == TimingSystemKind::PhotoFinish ? ports.MSCommTimer
                                   : c.kind == TimingSystemKind::FieldLynx ? ports.MSCommFieldLynx
                                                                           : ports.MSCommButtonTimer;
        qint16& number = c.kind == TimingSystemKind::PhotoFinish ? settings.FinishTimerPort
                         : c.kind == TimingSystemKind::FieldLynx ? settings.FieldTimerPort
                                                                 : settings.ButtonTimerPort;
        QString& code = c.kind == TimingSystemKind::PhotoFinish ? settings.FinishTimerKind
                        : c.kind == TimingSystemKind::FieldLynx ? settings.FieldTimerKind
                                                                : settings.ButtonTimerKind;
        code = QString::fromLatin1(c.before);
        number = 1;
        qint32 baud = 9600;
        // Brings the port to a known state, so a row with open set to false really starts closed.
        port.setPortOpen(false);
        if (c.open) {
            const bool opened = c.kind == TimingSystemKind::PhotoFinish ? ports.OpenPhotoFinishPort(1, baud, 1024, 4096)
                                : c.kind == TimingSystemKind::FieldLynx ? ports.OpenFieldLynxPort(1, 1024, 4096)
                                                                        : ports.OpenButtonTimerPort(1, baud, 1024, 1024);
            // The message carries the row number, counted from 1, as the table rows have no name
            // of their own.
            ASSERT_TRUE(opened) << row;
        }
        const int savesBefore = saves;
        devices::PortChoiceContext choices = context();
        // Needs no devices:: prefix, because its arguments come from that namespace. It returns
        // true in each row, whether or not the port was closed.
        EXPECT_TRUE(ChooseTimingSystem(choices, c.kind, c.choice)) << row;
        EXPECT_EQ(code, QString::fromLatin1(c.after)) << row;
        EXPECT_EQ(port.PortOpen(), c.stillOpen) << row;
        EXPECT_EQ(number, c.port) << row;
        EXPECT_EQ(saves, savesBefore + 1) << row << ": the settings file is written every time";
        port.setPortOpen(false);
    }
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().lastText().toStdString();
}

TEST_F(PortDialogsTest, HawkeyeAndMacFinishSet9600AndNoDeviceTurnsTheUpdatesOff)
{
    using devices::TimingSystemKind;
    devices::PortChoiceContext choices = context();
    // Each case starts at 19200 so that a change to 9600 shows. HAWK is chosen while already
    // configured and still sets the rate, whereas the two FinishLynx options leave it alone.
    const struct {
        const char* before;
        int choice;
        qint32 baud;
    } photo[] = {{"HAWK", 3, 9600}, {"LYNXS", 4, 9600}, {"LYNXS", 1, 19200}, {"LYNXS", 2, 19200}};
    for (const auto& c : photo) {
        settings.FinishTimerKind = QString::fromLatin1(c.before);
        settings.FinishTimerBaud = 19200;
        settings.FinishStartLists = true;
        ChooseTimingSystem(choices, TimingSystemKind::PhotoFinish, c.choice);
        EXPECT_EQ(settings.FinishTimerBaud, c.baud) << c.choice;
        EXPECT_TRUE(settings.FinishStartLists) << c.choice;
    }
    // Option 0 is the choice without a device, and the switch is still on from the last round of
    // the loop.
    ChooseTimingSystem(choices, TimingSystemKind::PhotoFinish, 0);
    EXPECT_FALSE(settings.FinishStartLists);

    settings.FieldStartLists = true;
    // File sharing has no serial port but still uses start lists, so the switch stays on; only
    // option 0 turns it off.
    ChooseTimingSystem(choices, TimingSystemKind::FieldLynx, 2);
    EXPECT_TRUE(settings.FieldStartLists);
    ChooseTimingSystem(choices, TimingSystemKind::FieldLynx, 0);
    EXPECT_FALSE(settings.FieldStartLists);

    // The button timer's None touches no switch of the other systems.
    settings.FinishStartLists = true;
    settings.FieldStartLists = true;
    ChooseTimingSystem(choices, TimingSystemKind::ButtonTimer, 0);
    EXPECT_TRUE(settings.FinishStartLists && settings.FieldStartLists);
    EXPECT_EQ(settings.ButtonTimerKind, "NONE");
}

TEST_F(PortDialogsTest, OkOfTheFieldLynxDialogStoresTheChoiceAndCancelKeepsEverything)
{
    settings.FieldTimerKind = QStringLiteral("NONE");
    showSystems<devices::frmFieldLynxVendor>([&](devices::frmFieldLynxVendor& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "FieldLynx");
        // The choice differs from the configured NONE, so a Cancel that stored it would show as
        // FLYNXF.
        choose(dialog, "optField", 2);
        click(dialog, "cmdCancel");
    });
    EXPECT_EQ(settings.FieldTimerKind, "NONE");
    EXPECT_EQ(saves, 0);
    bool closed = false;
    showSystems<devices::frmFieldLynxVendor>([&](devices::frmFieldLynxVendor& dialog) {
        choose(dialog, "optField", 1);
        click(dialog, "cmdOk");
        // Taken inside the action to prove that OK closed the dialog, and not the reject() that
        // follows.
        closed = !dialog.isVisible();
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(settings.FieldTimerKind, "FLYNXS");
    EXPECT_EQ(saves, 1);

    // Esc, Alt+C and the close box leave everything as it was too.
    const std::function<void(QDialog&)> ways[] = {
        [](QDialog& dialog) { QTest::keyClick(dialog.findChild<QRadioButton*>("optField_2"), Qt::Key_Escape); },
        [](QDialog& dialog) {
            // The button's access key clicks it as a mouse does, after a short press.
            QApplication::setActiveWindow(&dialog);
            // Sent to the window and not to a widget, since access keys are matched as shortcuts
            // of the active window.
            QTest::keyPress(dialog.windowHandle(), Qt::Key_C, Qt::AltModifier);
            QTest::keyRelease(dialog.windowHandle(), Qt::Key_C, Qt::AltModifier);
            EXPECT_TRUE(QTest::qWaitFor([&dialog] { return !dialog.isVisible(); }));
        },
        [](QDialog& dialog) { dialog.close(); },
    };
    int way = 0;
    for (const auto& cancel : ways) {
        ++way;
        closed = false;
        showSystems<devices::frmFieldLynxVendor>([&](devices::frmFieldLynxVendor& dialog) {
            // Option 2 would be stored as FLYNXF, so a way of closing that kept the choice would
            // change the FLYNXS stored above.
            choose(dialog, "optField", 2);
            cancel(dialog);
            closed = !dialog.isVisible();
        });
        EXPECT_TRUE(closed) << way;
        EXPECT_EQ(settings.FieldTimerKind, "FLYNXS") << way;
    }
    // Still the one save from the OK above: none of the three ways added another.
    EXPECT_EQ(saves, 1);
}

} // namespace
} // namespace velmora::test
