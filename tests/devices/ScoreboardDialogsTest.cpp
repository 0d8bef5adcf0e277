/*
 * Checks the rules of the scoreboard layout first as plain functions and then through the two
 * dialogs that use a scoreboard's settings. The layout tests turn a settings record into fields,
 * type over them and store them back, looking at the message, the field at fault and the stored
 * values. The dialog tests press real keys and buttons in a running dialog, with a recording
 * sender in place of the board and a real meet database for the event lookup. The dialogs block
 * while they are shown, so what the operator does is queued on a timer before each showing.
 */
#include "devices/scoreboard/ScoreboardLayout.h"
#include "devices/screens/frmScbdCtrlF1.h"
#include "devices/screens/frmScbdCustomize.h"

#include "common/ProgramTexts.h"
#include "database/MeetSession.h"
#include "database/session/ProgramSettings.h"
#include "devices/events/PortEvents.h"
#include "devices/ports/DevicePorts.h"
#include "platform/db/Database.h"
#include "support/NewMeet.h"
#include "support/TestFolders.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace velmora::test {
namespace {

using devices::LayoutFields;

// ---------------------------------------------------------------- the layout's rules

TEST(ScoreboardLayout, RowsAndListsFollowTheBoard)
{
    // The digits of shownRows are the numbers of the rows in view: DAKF hides rows 2 and 3 and so
    // reads "01456". A fonts count of 0 means that the board's font list is empty, and an empty
    // second label goes with a board that has no second list.
    const struct {
        const char* code;
        const char* shownRows; // rows shown, by number
        const char* row0;
        int fonts;
        const char* second;
        bool check, frames;
    } cases[] = {
        {"DAKM", "0123456", "Number of Bulbs Vertically (Rows) :", 9, "Baud Rate :", true, true},
        {"DAKS", "012456", "Number of Bulbs Vertically (Rows) :", 10, "Baud Rate :", false, true},
        {"DAKF", "01456", "Number of Lanes on Board :", 0, "Baud Rate :", false, true},
        {"FAIRM", "012456", "Number of Bulbs Vertically (Rows) :", 6, "Clock Font Size :", false, true},
        {"FAIRF", "0124", "Number of Result Rows :", 0, "", false, false},
        {"GEN", "0123456", "Number of Bulbs Vertically (Rows) :", 6, "Clock Font Size :", false, true},
    };
    for (const auto& c : cases) {
        const devices::LayoutOfBoard b = devices::ScoreboardLayoutOf(QString::fromLatin1(c.code));
        QString shown;
        for (int i = 0; i < 7; ++i) {
            if (b.rows[i].shown)
                shown += QString::number(i);
        }
        EXPECT_EQ(shown, QString::fromLatin1(c.shownRows)) << c.code;
        EXPECT_EQ(b.rows[0].label, QString::fromLatin1(c.row0)) << c.code;
        EXPECT_EQ(b.fonts.size(), c.fonts) << c.code;
        EXPECT_EQ(b.secondLabel, QString::fromLatin1(c.second)) << c.code;
        EXPECT_EQ(b.teamAbbr, c.check) << c.code;
        EXPECT_EQ(b.nameFrames, c.frames) << c.code;
    }
    // The place row takes a blank and the digits 1 to 9 but no 0, so a typed 10 ends up as 1 in
    // the dialog test further down.
    EXPECT_EQ(devices::ScoreboardLayoutOf(QStringLiteral("FAIRF")).rows[1].accepted, QStringLiteral(" 123456789"));
    EXPECT_EQ(devices::ScoreboardLayoutOf(QStringLiteral("GEN")).second.size(), 9);
}

// The fields as a dialog of the board shows the defaults, with `change` typed over them.
LayoutFields fieldsOf(database::ProgramSettingsRecord& s, const char* code,
                      const std::function<void(LayoutFields&)>& change = {})
{
    // The kind is written into the caller's record, not into a copy, so the fields and the later
    // store call work on the same board. A caller that compares records must take its copy after
    // this call.
    s.ScoreboardKind = QString::fromLatin1(code);
    LayoutFields f = devices::ScoreboardLayoutFields(s);
    if (change)
        change(f);
    return f;
}

// A record that passes the checks of the boards tested here, so a case that types over one row
// fails because of that row alone. The font and baud choices count from 1 while the dialog's lists
// count from 0: choice 3 is list position 2.
database::ProgramSettingsRecord defaults()
{
    database::ProgramSettingsRecord s;
    s.ScoreboardRows = 80;
    s.ScoreboardColumns = 128;
    s.ScoreboardLineGap = 1;
    s.ScoreboardFontHeight = 7;
    s.ScoreboardFontWidth = 5;
    s.ScoreboardResultRows = 8;
    s.ScoreboardCycleDelay = 8;
    s.ScoreboardBaud = 9600;
    s.ScoreboardFontChoice = 3;
    s.ScoreboardBaudChoice = 4;
    s.ScoreboardResultOrder = QStringLiteral("F");
    s.ScoreboardFieldUnits = s.ScoreboardMultiUnits = QStringLiteral("M");
    s.ScoreboardFontIntensity = 16;
    s.ScoreboardMaxPlaceSize = 9;
    return s;
}

TEST(ScoreboardLayout, ChecksRunInOrderAndTheFirstFailureStoresNothing)
{
    // The ranges are tried at or just past their ends: a delay of 2 or 60 passes, 1 and 61 do not.
    // Limits differ by board, so 7 bulbs high pass on DAKM and fail on GEN. An empty text fails
    // for the cycle delay and the place size. The field is the number of the row at fault, or -1
    // when the layout passes.
    const struct {
        const char* code;
        int row;
        const char* typed;
        const char* message; // empty: passes
        int field;
    } cases[] = {
        {"GEN", 4, "1", "Scoreboard cycle delay must be from 2 to 60 seconds.", 4},
        {"GEN", 4, "61", "Scoreboard cycle delay must be from 2 to 60 seconds.", 4},
        {"GEN", 4, "", "Scoreboard cycle delay must be from 2 to 60 seconds.", 4},
        {"GEN", 4, "2", "", -1},
        {"GEN", 4, "60", "", -1},
        {"DAKM", 0, "7", "", -1},
        {"GEN", 0, "7", "Number of bulbs high limited to 8 to 200.", 0},
        {"DAKS", 1, "60", "", -1},
        {"DAKS", 1, "401", "Number of bulbs wide limited to 60 to 400.", 1},
        {"FAIRM", 1, "313", "Number of bulbs wide limited to 8 to 312.", 1},
        {"DAKF", 0, "11", "Number of lanes limited to 1 to 10.", 0},
        {"FAIRF", 0, "16", "Number of rows limited to 1 to 15.", 0},
        {"FAIRF", 1, "", "Place size limited to 1 to 99.", 1},
        {"FAIRM", 2, "17", "Font Intensity range is 1 to 16.", 2},
        {"DAKF", 0, "1 0", "", -1}, // blanks between digits are dropped
    };
    for (const auto& c : cases) {
        // A fresh record for each case, because a passing case stores its values and would change
        // the start of the next one.
        database::ProgramSettingsRecord s = defaults();
        const LayoutFields f = fieldsOf(s, c.code, [&](LayoutFields& f) { f.rows[c.row] = QString::fromLatin1(c.typed); });
        const database::ProgramSettingsRecord before = s;
        const devices::LayoutCheck check = devices::StoreScoreboardLayout(f, s);
        EXPECT_EQ(check.message, QString::fromLatin1(c.message)) << c.code << " row " << c.row << " " << c.typed;
        EXPECT_EQ(check.field, c.field) << c.code << " row " << c.row << " " << c.typed;
        if (*c.message) {
            // The record began with a delay of 8, so a refused 1, 61 or empty text must leave that
            // 8 in place.
            EXPECT_EQ(s.ScoreboardCycleDelay, before.ScoreboardCycleDelay);
        }
    }
    // Both out of range: only the cycle delay is told.
    database::ProgramSettingsRecord s = defaults();
    // One bulb high is outside 8 to 200 and a delay of 1 is outside 2 to 60. Row 4 is reported
    // although row 0 comes first on the dialog, which fixes the order of the checks.
    const LayoutFields both = fieldsOf(s, "GEN", [](LayoutFields& f) {
        f.rows[4] = QStringLiteral("1");
        f.rows[0] = QStringLiteral("1");
    });
    EXPECT_EQ(devices::StoreScoreboardLayout(both, s).field, 4);
}

TEST(ScoreboardLayout, FontTextsGiveTheirTwoNumbers)
{
    // The Daktronics cases go by the text and leave the index at -1; the FAIRM and GEN cases go by
    // the list position and leave the text empty. A text needs a number on both sides of an x of
    // either case: "9X5" gives 9 and 5, while "75", "x5" and "7x" are refused. On GEN a position
    // of -1, nothing chosen, is refused too.
    const struct {
        const char* code;
        const char* text;
        int index;
        bool ok;
        int high, wide;
    } cases[] = {
        {"DAKM", "11x7", -1, true, 11, 7}, {"DAKS", "9X5", -1, true, 9, 5}, {"DAKM", "75", -1, false, 0, 0},
        {"DAKM", "x5", -1, false, 0, 0},   {"DAKM", "7x", -1, false, 0, 0}, {"FAIRM", "", 3, true, 7, 5}, // 7x5 high std
        {"GEN", "", 5, true, 9, 5},        {"GEN", "", -1, false, 0, 0},
    };
    for (const auto& c : cases) {
        database::ProgramSettingsRecord s = defaults();
        const LayoutFields f = fieldsOf(s, c.code, [&](LayoutFields& f) {
            f.fontText = QString::fromLatin1(c.text);
            f.fontIndex = c.index;
        });
        const devices::LayoutCheck check = devices::StoreScoreboardLayout(f, s);
        EXPECT_EQ(check.message.isEmpty(), c.ok) << c.code << c.text << c.index;
        if (c.ok) {
            EXPECT_EQ(s.ScoreboardFontHeight, c.high) << c.text;
            EXPECT_EQ(s.ScoreboardFontWidth, c.wide) << c.text;
        } else {
            EXPECT_EQ(check.message, QStringLiteral("Invalid Font choice."));
            // The rows are fields 0 to 6, so 7 is the first number after them and stands for the
            // font list.
            EXPECT_EQ(check.field, 7);
        }
    }
}

TEST(ScoreboardLayout, OkStoresWhatTheBoardShows)
{
    // A generic board: size, intensity, combined screens, fonts by position, 9600 whatever shows.
    database::ProgramSettingsRecord s = defaults();
    LayoutFields f = fieldsOf(s, "GEN", [](LayoutFields& f) {
        // In order: bulbs high, bulbs wide, intensity, combined screens, cycle delay, and the
        // units of field and multi-events. The meaning of rows 2 and 3 depends on the board; on
        // the full matrix below they are line gap and columns.
        f.rows = {QStringLiteral("64"), QStringLiteral("192"), QStringLiteral("12"), QStringLiteral("Y"),
                  QStringLiteral("10"), QStringLiteral("E"), QStringLiteral("M")};
        f.fontIndex = 3;
        f.secondIndex = 8;
        f.secondText = QStringLiteral("1200");
        f.nameCase = 1;
        f.nameStyle = 2;
    });
    ASSERT_TRUE(devices::StoreScoreboardLayout(f, s).message.isEmpty());
    EXPECT_EQ(s.ScoreboardRows, 64);
    EXPECT_EQ(s.ScoreboardColumns, 192);
    EXPECT_EQ(s.ScoreboardFontIntensity, 12);
    EXPECT_TRUE(s.ScoreboardCombineScreens);
    EXPECT_EQ(s.ScoreboardCycleDelay, 10);
    EXPECT_EQ(s.ScoreboardFieldUnits, "E");
    // Positions from 0 are stored as choices from 1: font position 3 becomes 4, and second-list
    // position 8 becomes 9.
    EXPECT_EQ(s.ScoreboardFontChoice, 4);
    EXPECT_EQ(s.ScoreboardBaudChoice, 9);
    EXPECT_EQ(s.ScoreboardBaud, 9600);
    EXPECT_EQ(s.ScoreboardNameCase, 1);
    EXPECT_EQ(s.ScoreboardNameForm, 2);

    // A full matrix: line gap, double column, its rate; "1200" is kept as typed.
    s = defaults();
    // The fields are built anew from the fresh record, since those of the generic board would
    // carry its own meaning of rows 2 and 3 along.
    f = fieldsOf(s, "DAKM", [](LayoutFields& f) {
        f.rows[2] = QStringLiteral("3");
        f.rows[3] = QStringLiteral("2");
        f.secondText = QStringLiteral("1200");
        f.teamAbbr = true;
    });
    ASSERT_TRUE(devices::StoreScoreboardLayout(f, s).message.isEmpty());
    EXPECT_EQ(s.ScoreboardLineGap, 3);
    EXPECT_TRUE(s.ScoreboardDoubleColumn);
    EXPECT_EQ(s.ScoreboardBaud, 1200);
    EXPECT_TRUE(s.ScoreboardTeamAbbr);
    f.secondText = QStringLiteral("fast"); // no number: the stored rate stays
    // An emptied column row reads as a single column, so the flag that the typed 2 set above is
    // taken back by this second store.
    f.rows[3] = QString();
    ASSERT_TRUE(devices::StoreScoreboardLayout(f, s).message.isEmpty());
    EXPECT_EQ(s.ScoreboardBaud, 1200);
    EXPECT_FALSE(s.ScoreboardDoubleColumn);

    // The small matrix keeps its line gap too.
    s = defaults();
    f = fieldsOf(s, "DAKS", [](LayoutFields& f) { f.rows[2] = QStringLiteral("4"); });
    ASSERT_TRUE(devices::StoreScoreboardLayout(f, s).message.isEmpty());
    EXPECT_EQ(s.ScoreboardLineGap, 4);

    // Fixed-digit boards: lanes and order, rows and places; the bulbs and fonts stay.
    s = defaults();
    f = fieldsOf(s, "DAKF", [](LayoutFields& f) {
        f.rows[0] = QStringLiteral("6");
        f.rows[1] = QStringLiteral("L");
    });
    ASSERT_TRUE(devices::StoreScoreboardLayout(f, s).message.isEmpty());
    EXPECT_EQ(s.ScoreboardResultRows, 6);
    EXPECT_EQ(s.ScoreboardResultOrder, "L");
    EXPECT_EQ(s.ScoreboardRows, 80);
    EXPECT_EQ(s.ScoreboardFontHeight, 7);
    s = defaults();
    // Set before fieldsOf so that the stored unit differs from the usual M. Row 5 is then emptied,
    // and the E that survives shows that a hidden row is not stored.
    s.ScoreboardFieldUnits = QStringLiteral("E");
    f = fieldsOf(s, "FAIRF", [](LayoutFields& f) {
        f.rows[0] = QStringLiteral("12");
        f.rows[1] = QStringLiteral("5");
        f.rows[5] = QString(); // hidden on this board
    });
    ASSERT_TRUE(devices::StoreScoreboardLayout(f, s).message.isEmpty());
    EXPECT_EQ(s.ScoreboardResultRows, 12);
    EXPECT_EQ(s.ScoreboardMaxPlaceSize, 5);
    EXPECT_EQ(s.ScoreboardFieldUnits, "E");
}

// ---------------------------------------------------------------- the dialogs

// Records what the scoreboard is asked.
class RecordingBoard : public devices::ScoreboardSender {
public:
    // Writes source, kind, event, round, heat, sub-event and page into one text. The brackets make
    // an empty event visible, as in "DAK 2 3 [] 2 0 0 0". The round comes by reference in this
    // interface, but the recorder leaves it unchanged. Returning false does not keep the dialog
    // open: it closes after OK all the same.
    bool SendDaktronicsScoreboard(int source, int kind, const QString& event, int& round, int heat, int sub,
                                  int page) override
    {
        calls << QStringLiteral("DAK %1 %2 [%3] %4 %5 %6 %7").arg(source).arg(kind).arg(event).arg(round).arg(heat).arg(sub).arg(page);
        return false;
    }
    bool SendGenericScoreboard(int source, int kind, const QString& event, int& round, int heat, int sub,
                               int page) override
    {
        calls << QStringLiteral("GEN %1 %2 [%3] %4 %5 %6 %7").arg(source).arg(kind).arg(event).arg(round).arg(heat).arg(sub).arg(page);
        return false;
    }
    QStringList calls;
};

// Runs the dialogs against a new meet with three events and a generic board on port 3. The members
// are declared in the order they depend on each other: request is built from session, settings and
// ports, and being last it is destroyed first.
class ScoreboardDialogsTest : public FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        const QString path = meetPath(QStringLiteral("meet.mdb"));
        ASSERT_TRUE(copyNewMeet(path));
        session.setMeetDatabase(db::Database::open(path, db::OpenMode::Exclusive));
        // Event 12 exists both without a letter and as 12A, and event 3 without one. That leaves
        // 12B and 7 as well-formed numbers that are not in the database.
        for (const auto& [number, letter] : {std::pair{12, " "}, std::pair{12, "A"}, std::pair{3, " "}})
            addMeetRow(session.MeetDatabase(), QStringLiteral("Event"),
                       {{"Event_no", number}, {"Event_ltr", letter}, {"Ind_rel", "I"}, {"Trk_Field", "T"}});
        // The plain pointer is taken before the move, which hands ownership to ports. It stays
        // valid as long as no other scoreboard is set there.
        auto recording = std::make_unique<RecordingBoard>();
        board = recording.get();
        ports.setScoreboard(std::move(recording));
        settings = defaults();
        settings.ScoreboardKind = QStringLiteral("GEN");
        settings.ScoreboardPort = 3;
    }
    void TearDown() override
    {
        session.MeetDatabase().close();
        FolderTest::TearDown();
    }

    // Shows the display dialog and, once it is up, does what the operator does in it.
    void display(const std::function<void(QDialog&)>& act)
    {
        // The timer must be started before showDialog, which blocks. If the action leaves the
        // dialog open, as after a refusal, it is rejected here, since showDialog would otherwise
        // not return. The references captured stay valid because this function is still waiting.
        QTimer::singleShot(0, request.get(), [&] {
            act(*request);
            if (request->isVisible())
                request->reject();
        });
        request->showDialog();
    }
    static QLineEdit* field(QWidget& dialog, int i) { return dialog.findChild<QLineEdit*>(QStringLiteral("txtScbd_%1").arg(i)); }
    // Goes through key events so that the field's own key handling decides what is taken, which
    // setText would bypass. The old text is deleted by a separate key, so typing an empty text
    // really empties the field.
    static void type(QWidget& dialog, int i, const QString& text)
    {
        QLineEdit* box = field(dialog, i);
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    static void click(QWidget& dialog, const char* name) { dialog.findChild<QPushButton*>(QString::fromLatin1(name))->click(); }
    // The fields in order are round, event, heat, sub-event, kind of request and page.
    static QString texts(QWidget& dialog)
    {
        QStringList all;
        for (int i = 0; i < 6; ++i)
            all << field(dialog, i)->text();
        return all.join(u'|');
    }

    database::MeetSession session{prompt()};
    database::ProgramSettingsRecord settings;
    devices::DevicePorts ports{prompt(), settings};
    RecordingBoard* board = nullptr;
    // The same dialog object serves all showings of a test, so what was typed in one is still
    // there in the next.
    std::unique_ptr<devices::frmScbdCtrlF1> request =
        std::make_unique<devices::frmScbdCtrlF1>(session, settings, ports, prompt(), QStringLiteral("Title"));
};

TEST_F(ScoreboardDialogsTest, TheDisplayRequestFillsItsDefaultsAndKeepsWhatWasTyped)
{
    QString shown, instructions;
    bool pageShown = false;
    display([&](QDialog& d) {
        shown = texts(d);
        instructions = d.findChild<QLabel*>(QStringLiteral("PnlInstructions"))->text();
        pageShown = field(d, 5)->isVisible();
        EXPECT_EQ(d.focusWidget(), field(d, 0));
        type(d, 0, QStringLiteral("2"));
        // A small letter is accepted and goes out as a capital, which is why the recorded event is
        // 12A.
        type(d, 1, QStringLiteral("12a"));
        type(d, 2, QStringLiteral("99"));
        type(d, 4, QStringLiteral("3")); // not offered on this board
        EXPECT_EQ(field(d, 4)->text(), QString());
        type(d, 4, QStringLiteral("5"));
        click(d, "cmdOk");
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(shown, "1|1|1|0|1|0");
    EXPECT_TRUE(pageShown);
    EXPECT_EQ(instructions, "  Request 1 = Start List\n  Request 2 = Results\n  Request 5 = Awards Only\n"
                            "  Heat 99 = Complete Results\n");
    // From the left: source 2, kind 5, event 12A, round 2, heat 99, sub-event 0 and page 0. The
    // kind comes before the event here although it is the fifth field of the dialog.
    EXPECT_EQ(board->calls, QStringList{"GEN 2 5 [12A] 2 99 0 0"});
    // Opened again: what was typed stays; an emptied field gets its default.
    settings.ScoreboardKind = QStringLiteral("DAKS");
    display([&](QDialog& d) {
        shown = texts(d);
        pageShown = field(d, 5)->isVisible();
        instructions = d.findChild<QLabel*>(QStringLiteral("PnlInstructions"))->text();
        // Kind 3 was refused while the board was GEN; with DAKS it can be typed, so the offered
        // requests follow the settings at the time of showing.
        type(d, 4, QStringLiteral("3"));
        type(d, 1, QString());
        type(d, 2, QString());
        click(d, "cmdOk");
    });
    EXPECT_EQ(shown, "2|12A|99|0|5|0");
    EXPECT_FALSE(pageShown);
    EXPECT_EQ(instructions.count(u'\n'), 6) << "six lines, each ended";
    EXPECT_TRUE(instructions.contains(QStringLiteral("  Request 3 = Women's Team Scores")));
    // Team scores need no event; an emptied heat passes 0.
    EXPECT_EQ(board->calls.value(1), "DAK 2 3 [] 2 0 0 0");
    display([&](QDialog& d) { shown = texts(d); });
    // Round 2 and kind 3 were kept from the last showing. Event and heat had been left empty and
    // come back as their default 1.
    EXPECT_EQ(shown, "2|1|1|0|3|0");
    EXPECT_TRUE(prompt().texts().isEmpty());
}

TEST_F(ScoreboardDialogsTest, TheDisplayRequestRefusesWhatItCannotSend)
{
    // The event cases fall into two groups: texts that are no number with at most one letter after
    // it, and well-formed ones that have no row in the meet. A sub-event may be 0 to 10, and an
    // empty one is accepted.
    const struct {
        int port;
        const char* event;
        const char* sub;
        const char* message; // empty: sent
        int focus;           // field with the focus afterwards; -1 unchanged
    } cases[] = {
        {0, "12", "0", "Scoreboard Port is not open.", -1},
        {3, "A", "0", "Invalid event number.", 1},
        {3, "1B2", "0", "Invalid event number.", 1},
        {3, "", "0", "Invalid event number.", 1},
        {3, "12B", "0", "Event number not found in database.", 1},
        {3, "7", "0", "Event number not found in database.", 1},
        {3, "3", "11", "Please enter a number from 0 to 10 for Multi-Event Sub-Event.", 3},
        {3, "3", "10", "", -1},
        {3, "12", "", "", -1},
    };
    for (const auto& c : cases) {
        settings.ScoreboardPort = qint16(c.port);
        prompt().clear();
        board->calls.clear();
        bool visible = false;
        QWidget* focus = nullptr;
        display([&](QDialog& d) {
            type(d, 1, QString::fromLatin1(c.event));
            type(d, 3, QString::fromLatin1(c.sub));
            // Puts the focus in a known place, so that a move to the field at fault is the
            // dialog's doing. With the port closed it is expected to stay here, on field 0.
            field(d, 0)->setFocus();
            click(d, "cmdOk");
            // Read inside the action because display rejects a dialog that is still open right
            // after it.
            visible = d.isVisible();
            focus = d.focusWidget();
        });
        if (*c.message) {
            EXPECT_EQ(prompt().texts(), QStringList{QString::fromLatin1(c.message)}) << c.event;
            EXPECT_TRUE(visible) << c.event;
            EXPECT_TRUE(board->calls.isEmpty()) << c.event;
            EXPECT_EQ(focus, field(*request, c.focus < 0 ? 0 : c.focus)) << c.event;
        } else {
            EXPECT_TRUE(prompt().texts().isEmpty()) << c.event;
            EXPECT_FALSE(visible) << c.event;
            EXPECT_EQ(board->calls.size(), 1) << c.event;
        }
    }
}

TEST_F(ScoreboardDialogsTest, EnterMovesOnOrPressesOkAndCtrlEnterPressesOk)
{
    settings.EnterKeyMovesField = true;
    QWidget* after = nullptr;
    display([&](QDialog& d) {
        field(d, 0)->setFocus();
        QTest::keyClick(field(d, 0), Qt::Key_Return);
        after = d.focusWidget();
    });
    EXPECT_EQ(after, field(*request, 1));
    EXPECT_TRUE(board->calls.isEmpty());
    display([&](QDialog& d) {
        // The default event 1 has no row in this meet, so OK would be refused without a typed
        // event.
        type(d, 1, QStringLiteral("12"));
        QTest::keyClick(field(d, 2), Qt::Key_Return, Qt::ControlModifier);
    });
    EXPECT_EQ(board->calls.size(), 1);
    settings.EnterKeyMovesField = false;
    // Event 12 is still in its field from the showing before, so this plain Enter can send a
    // second request.
    display([&](QDialog& d) { QTest::keyClick(field(d, 0), Qt::Key_Return); });
    EXPECT_EQ(board->calls.size(), 2);
}

TEST_F(ScoreboardDialogsTest, TheLayoutDialogShowsTheBoardsRowsAndStoresOnlyAtOk)
{
    int saved = 0;
    // Unlike the display request, a new dialog is made for each showing, so anything it remembers
    // must come from settings. The callback counts how often the dialog saves and reports success.
    auto show = [&](const char* code, const std::function<void(QDialog&)>& act) {
        settings.ScoreboardKind = QString::fromLatin1(code);
        devices::frmScbdCustomize dialog(settings, prompt(), QStringLiteral("Title"), [&saved] {
            ++saved;
            return true;
        });
        QTimer::singleShot(0, &dialog, [&] {
            act(dialog);
            if (dialog.isVisible())
                dialog.reject();
        });
        dialog.showDialog();
    };
    QStringList shown;
    show("DAKM", [&](QDialog& d) {
        for (int i = 0; i < 7; ++i)
            shown << field(d, i)->text();
        shown << d.findChild<QComboBox*>(QStringLiteral("cboFontSize"))->currentText()
              << d.findChild<QComboBox*>(QStringLiteral("cboBaudRate"))->currentText()
              << d.findChild<QLabel*>(QStringLiteral("pnlTop"))->text();
        EXPECT_TRUE(d.findChild<QCheckBox*>(QStringLiteral("chkInclTeamAbbr"))->isVisible());
        EXPECT_TRUE(d.findChild<QRadioButton*>(QStringLiteral("optAthCase_0"))->isChecked());
        // Letters become capitals; a character the row does not take is not typed.
        type(d, 5, QStringLiteral("e"));
        EXPECT_EQ(field(d, 5)->text(), "E");
        // The field was emptied first and the 3 is not taken, so it ends up empty. The refusal
        // below must then come from the cycle delay alone.
        type(d, 3, QStringLiteral("3"));
        EXPECT_EQ(field(d, 3)->text(), "");
        type(d, 4, QStringLiteral("1"));
        click(d, "cmdOk");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.focusWidget(), field(d, 4));
    });
    EXPECT_EQ(shown.join(u'|'), "80|128|1|1|8|M|M|7x5|9600|Daktronics Full Matrix");
    EXPECT_EQ(prompt().texts(), QStringList{"Scoreboard cycle delay must be from 2 to 60 seconds."});
    // An E had been typed in this row before the refused OK, so the old M shows that nothing was
    // stored in part.
    EXPECT_EQ(settings.ScoreboardFieldUnits, "M");
    EXPECT_EQ(saved, 0);

    show("FAIRF", [&](QDialog& d) {
        EXPECT_FALSE(d.findChild<QComboBox*>(QStringLiteral("cboFontSize"))->isVisible());
        EXPECT_FALSE(d.findChild<QWidget*>(QStringLiteral("fraAthlete"))->isVisible());
        EXPECT_FALSE(field(d, 5)->isVisible());
        // The maximum place takes no 0.
        type(d, 1, QStringLiteral("10"));
        EXPECT_EQ(field(d, 1)->text(), "1");
        click(d, "cmdOk");
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(settings.ScoreboardMaxPlaceSize, 1);
    EXPECT_EQ(saved, 1);

    // Enter moves on with the preference on, on an option button always; otherwise it is OK.
    settings.EnterKeyMovesField = true;
    QString afterRow, afterOption;
    show("GEN", [&](QDialog& d) {
        field(d, 0)->setFocus();
        QTest::keyClick(field(d, 0), Qt::Key_Return);
        afterRow = d.focusWidget()->objectName();
        auto* option = d.findChild<QRadioButton*>(QStringLiteral("optAthCase_0"));
        option->setFocus();
        QTest::keyClick(option, Qt::Key_Return);
        afterOption = d.focusWidget()->objectName();
    });
    EXPECT_EQ(afterRow, "txtScbd_1");
    // Which control comes next is left open; it is enough that Enter moved the focus off the
    // option button.
    EXPECT_NE(afterOption, "optAthCase_0");
    // Neither Enter counted as OK, and the dialog was then rejected by show, so the count has not
    // moved.
    EXPECT_EQ(saved, 1);
    settings.EnterKeyMovesField = false;
    show("GEN", [&](QDialog& d) { QTest::keyClick(field(d, 0), Qt::Key_Return); });
    EXPECT_EQ(saved, 2);

    show("GEN", [&](QDialog& d) {
        // Changes one option button and one list, then cancels. List position 3 would have been
        // stored as choice 4, so the 3 that remains below is the old choice.
        d.findChild<QRadioButton*>(QStringLiteral("optName_2"))->click();
        d.findChild<QComboBox*>(QStringLiteral("cboFontSize"))->setCurrentIndex(3);
        click(d, "cmdCancel");
    });
    EXPECT_EQ(settings.ScoreboardNameForm, 0);
    EXPECT_EQ(settings.ScoreboardFontChoice, 3);
    EXPECT_EQ(saved, 2);
}

} // namespace
} // namespace velmora::test
