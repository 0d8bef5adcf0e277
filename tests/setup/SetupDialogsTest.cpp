#include "SetupTest.h"

#include "common/DatesAndTimes.h"
#include "database/MeetSession.h"
#include "database/session/ProgramSettings.h"
#include "database/session/SecretStore.h"
#include "setup/MeetSetup.h"
#include "setup/screens/frmEventsReNumber.h"
#include "setup/screens/frmMeetDesc2.h"
#include "setup/screens/frmEvtComments.h"

#include <QApplication>
#include <QCheckBox>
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
        meet().close();
        session.setMeetDatabase(db::Database::open(meetFile(), db::OpenMode::Exclusive));
    }
    void TearDown() override
    {
        session.MeetDatabase().close();
        meet() = db::Database::open(meetFile(), db::OpenMode::Exclusive);
        SetupTest::TearDown();
    }
    database::MeetSession session{prompt()};
    db::Database& db() { return session.MeetDatabase(); }
    qint64 add(const QString& table, const QVariantMap& values)
    {
        db::NewRow row = db().addNew(table);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            row.set(it.key(), it.value());
        const qint64 ptr = row.counter();
        row.update();
        return ptr;
    }
    db::Row rowOf(const QString& sql, qint64 key) { return *db().selectFirst(sql, {key}); }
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
        QTimer::singleShot(0, &dialog, [&dialog, act] {
            if (dialog.isVisible())
                act();
        });
    }
};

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
        EXPECT_EQ(first->selectedText(), "Heats by time");
        EXPECT_EQ(child<QLineEdit>(dialog, "txtComment_2")->text(), " ");
        EXPECT_TRUE(child<QLineEdit>(dialog, "txtComment_4")->isVisible());
        EXPECT_FALSE(child<QCheckBox>(dialog, "chkAddSponsor")->isChecked());
        // A 64th character cannot be typed.
        auto* third = child<QLineEdit>(dialog, "txtComment_3");
        third->setFocus();
        QTest::keyClicks(third, QString(70, 'z'));
        EXPECT_EQ(third->text().size(), 63);
        // Enter moves on to the next line.
        QTest::keyClick(third, Qt::Key_Return);
        EXPECT_EQ(dialog.focusWidget(), child<QLineEdit>(dialog, "txtComment_4"));
        child<QLineEdit>(dialog, "txtComment_4")->setText("   ");
        first->setText("  Final at 3 pm ");
        child<QCheckBox>(dialog, "chkAddSponsor")->setChecked(true);
        child<QPushButton>(dialog, "cmdOk")->click();
    });
    EXPECT_EQ(dialog.showComments(), QDialog::Accepted);
    db::Row row = rowOf("SELECT * FROM Event WHERE Event_ptr = ?", ptr);
    EXPECT_EQ(row.text("Comm_1"), "Final at 3 pm");
    EXPECT_EQ(row.text("Comm_2"), " ");
    EXPECT_EQ(row.text("Comm_3"), QString(63, 'z'));
    EXPECT_EQ(row.text("Comm_4"), " ");
    EXPECT_TRUE(row.toBool("add_sponsor"));
    EXPECT_EQ(row.text("Locked_by"), "FINISH-PC");

    // Cancel after typing writes nothing; the next showing reads the row again.
    whenShown(dialog, [&] {
        child<QLineEdit>(dialog, "txtComment_1")->setText("changed");
        QTest::keyClick(child<QLineEdit>(dialog, "txtComment_1"), Qt::Key_C, Qt::AltModifier);
    });
    EXPECT_EQ(dialog.showComments(), QDialog::Rejected);
    EXPECT_EQ(rowOf("SELECT * FROM Event WHERE Event_ptr = ?", ptr).text("Comm_1"), "Final at 3 pm");
    whenShown(dialog, [&] {
        EXPECT_EQ(child<QLineEdit>(dialog, "txtComment_1")->text(), "Final at 3 pm");
        EXPECT_TRUE(child<QCheckBox>(dialog, "chkAddSponsor")->isChecked());
        child<QCheckBox>(dialog, "chkAddSponsor")->setChecked(false);
        QTest::keyClick(child<QLineEdit>(dialog, "txtComment_1"), Qt::Key_Return, Qt::NoModifier);
        child<QPushButton>(dialog, "cmdOk")->click();
    });
    dialog.showComments();
    EXPECT_FALSE(rowOf("SELECT * FROM Event WHERE Event_ptr = ?", ptr).toBool("add_sponsor"));
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join('\n').toStdString();
}

TEST_F(SetupDialogsTest, CommentsOfASubEventUseTwoLinesOfItsRow)
{
    const qint64 eventPtr = add("Event", {{"Event_no", 9}, {"Event_stroke", "1"}, {"Comm_3", "event's"}});
    const qint64 mult = add("Eventmulti", {{"MultiEvent_no", 2}, {"Event_ptr", eventPtr}, {"Comm_1", "Javelin"}});
    frmEvtComments dialog(session);
    // An earlier event showing leaves text in lines 3 and 4.
    dialog.EventPtr = eventPtr;
    whenShown(dialog, [&] { child<QPushButton>(dialog, "cmdCancel")->click(); });
    dialog.showComments();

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
    EXPECT_EQ(rowOf("SELECT * FROM Event WHERE Event_ptr = ?", eventPtr).text("Comm_3"), "event's");
}

TEST_F(SetupDialogsTest, CommentsOfARowGoneMeanwhileAreReportedAndTheDialogStays)
{
    const qint64 ptr = add("Event", {{"Event_no", 4}, {"Event_stroke", "A"}});
    frmEvtComments dialog(session);
    dialog.EventPtr = ptr;
    whenShown(dialog, [&] {
        db().execute("DELETE FROM Event WHERE Event_ptr = ?", {ptr}); // another computer deleted it
        child<QPushButton>(dialog, "cmdOk")->click();
        EXPECT_TRUE(dialog.isVisible());
        dialog.reject();
    });
    dialog.showComments();
    ASSERT_EQ(prompt().texts().size(), 1);
    EXPECT_TRUE(prompt().texts().first().startsWith("Problem saving the event comments: "));
}

TEST_F(SetupDialogsTest, RenumberDialogOffersTheRangeAndAnswersAfterItsChecks)
{
    for (int n : {1, 12, 40, 45})
        add("Event", {{"Event_no", n}, {"Event_stroke", "A"}});
    frmEventsReNumber dialog(session);
    dialog.LowEventNo = 1;
    dialog.HighEventNo = 45;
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
        EXPECT_EQ(dialog.StartEventNo, 20);
        // Refused: 9e9 is far too large, with the focus on the offset.
        fill("9e9", "40", "45");
        child<QPushButton>(dialog, "cmdOk")->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.focusWidget(), child<QLineEdit>(dialog, "txtOffset_0"));
        fill("5", "38", "99");
        child<QPushButton>(dialog, "cmdOk")->click();
    });
    dialog.showRenumber();
    EXPECT_EQ(prompt().texts(),
              (QStringList{"The starting event number must be less than the ending event number.",
                           "The offset amount is too large and will cause the last event 45 to exceed 999."}));
    EXPECT_TRUE(dialog.Accept);
    EXPECT_TRUE(dialog.IncreaseEvents);
    EXPECT_EQ(dialog.OffsetAmount, 5);
    EXPECT_EQ(dialog.StartEventNo, 38);
    EXPECT_EQ(dialog.EndEventNo, 45); // lowered to the offered high

    // Each opening starts afresh; a decrease of 0 closes as Cancel would.
    whenShown(dialog, [&] {
        EXPECT_EQ(child<QLineEdit>(dialog, "txtOffset_0")->text(), "");
        EXPECT_TRUE(child<QRadioButton>(dialog, "optEvt_0")->isChecked());
        child<QRadioButton>(dialog, "optEvt_1")->setChecked(true);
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
    EXPECT_FALSE(dialog.Accept);
}

// The proposal and the saved date on a day-first and a year-first system.
class NewMeetStartupScreen : public SetupDialogsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(NewMeetStartupScreen, ProposesTheDateInTheSystemsOrderAndRefusesNoDate)
{
    session.services().setFormats(common::systemFormatsOf(QLocale(QString::fromLatin1(GetParam()))));
    const common::SystemFormats& formats = session.services().formats();
    db().execute("UPDATE Meet SET Meet_class = 6, Meet_start = ?, Meet_end = ?, meet_numlanes = 9",
                 {QDate(2004, 5, 10), QDate(2004, 5, 12)});
    database::ProgramSettingsRecord settings;
    database::MemorySecretStore secrets;
    MeetSetupServices services = defaultMeetSetupServices(settings, secrets, prompt());
    int reloads = 0;
    services.reloadMeetSettings = [&reloads] { ++reloads; };
    frmMeetDesc2 dialog(session, services);
    EXPECT_EQ(dialog.windowTitle(), "New Meet Start-up ");
    whenShown(dialog, [&] {
        auto* date = child<QLineEdit>(dialog, "txtCalcDate");
        EXPECT_EQ(date->text(), common::DateToSystemText(QDate(2004, 12, 31), formats));
        EXPECT_EQ(dialog.focusWidget(), child<QPushButton>(dialog, "cmdOk"));
        // Cleared and Enter: refused, and the focus stays in the box.
        date->setFocus();
        date->clear();
        QTest::keyClick(date, Qt::Key_Return);
        EXPECT_EQ(dialog.focusWidget(), date);
        EXPECT_TRUE(dialog.isVisible());
        date->setText("31.31.31x");
        child<QPushButton>(dialog, "cmdOk")->click();
        EXPECT_TRUE(dialog.isVisible());
        date->setText(common::DateToSystemText(QDate(2004, 6, 1), formats));
        QTest::keyClick(date, Qt::Key_Return);
        EXPECT_EQ(dialog.focusWidget(), child<QPushButton>(dialog, "cmdOk"));
        child<QPushButton>(dialog, "cmdOk")->click();
    });
    EXPECT_EQ(dialog.showStartup(), QDialog::Accepted);
    EXPECT_EQ(prompt().texts(), (QStringList{"Invalid date, please re-enter!", "Invalid date, please re-enter!"}));
    const db::Row row = *db().selectFirst("SELECT * FROM Meet");
    EXPECT_EQ(row.date("Calc_date"), QDate(2004, 6, 1));
    EXPECT_EQ(row.toInt("indtopmany_awards"), 9);
    EXPECT_EQ(row.toInt("reltopmany_awards"), 9);
    EXPECT_EQ(reloads, 1);
}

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
        dialog.close();
    });
    dialog.showStartup();
    EXPECT_EQ(db().selectFirst("SELECT Calc_date FROM Meet")->date("Calc_date"), QDate(2001, 1, 1));
    EXPECT_TRUE(prompt().texts().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(DayAndYearFirst, NewMeetStartupScreen, ::testing::Values("de_DE", "sv_SE", "en_US"));

} // namespace
