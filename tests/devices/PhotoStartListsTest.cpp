/*
 * Drives the start-list dialog for photo finish and FieldLynx the way a user would, on a new meet
 * that holds two sessions. A test adjusts the shared settings record and calls show() with the
 * clicks to make. Those clicks run inside the dialog's own event loop, so show() comes back once
 * the dialog has closed. The checks then look at the settings, the number of saves, the messages
 * raised and the files written, and at what show() noted about the grid and the controls before
 * the clicks.
 */
#include "devices/screens/frmPhotoStartLists.h"

#include "database/MeetSession.h"
#include "database/session/MeetSettings.h"
#include "database/session/ProgramSettings.h"
#include "platform/db/Database.h"
#include "support/NewMeet.h"
#include "support/TestFolders.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

// Must stay in the global namespace next to QString: GoogleTest finds it by argument-dependent
// lookup and then prints failed values as quoted text.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace velmora::test {
namespace {

class PhotoStartListsTest : public FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        const QString path = meetPath(QStringLiteral("meet.mdb"));
        ASSERT_TRUE(copyNewMeet(path));
        session.setMeetDatabase(db::Database::open(path, db::OpenMode::Exclusive));
        // Works on the session, so the database has to be set on it first.
        database::LoadMeetSettings(false, session);
        for (int i = 1; i <= 2; ++i) {
            db::NewRow row = session.MeetDatabase().addNew(QStringLiteral("Session"));
            row.set(QStringLiteral("Sess_no"), i);
            row.set(QStringLiteral("Sess_name"), QStringLiteral("Session %1").arg(i));
            row.set(QStringLiteral("Sess_day"), i);
            // The key is taken from the row being added, before update() ends the add. The list
            // keeps insertion order, so sessionPtrs.at(1) is the key of "Session 2".
            sessionPtrs << qint32(row.counter());
            row.update();
        }
        settings.FinishTimerKind = QStringLiteral("LYNXF");
        settings.FinishTimerFolder = shared.path();
        settings.FieldTimerKind = QStringLiteral("NONE");
        settings.UnseededHeats = 1;
        // Messages raised while setting up must not count in the exact comparisons of
        // prompt().texts().
        prompt().clear();
    }
    void TearDown() override
    {
        // The meet file is open exclusively, so it is released before the base class runs its own
        // TearDown.
        session.MeetDatabase().close();
        FolderTest::TearDown();
    }

    // Shows the dialog and, once it is up, does what the user does in it.
    void show(const QString& type, const std::function<void(devices::frmPhotoStartLists&)>& act)
    {
        // The save callback only counts, so a test can tell a change of the record in memory from
        // a request to store it.
        devices::frmPhotoStartLists dialog(session, settings, [this] { ++saves; }, programDir());
        dialog.InterfaceType = type;
        // A zero timer fires on the first turn of the event loop, which showStartLists() starts,
        // so the dialog is already up. The captures by reference hold because this function waits
        // in that loop.
        QTimer::singleShot(0, &dialog, [&] {
            shownRows = dialog.findChild<QTableView*>(QStringLiteral("TDBGridSess"))->model()->rowCount();
            currentRow = dialog.findChild<QTableView*>(QStringLiteral("TDBGridSess"))->currentIndex().row();
            // isVisibleTo() asks whether the control itself was hidden, whatever the state of the
            // dialog around it.
            sharingShown = dialog.findChild<QCheckBox*>(QStringLiteral("chkActivate"))->isVisibleTo(&dialog);
            heatsShown = dialog.findChild<QLineEdit*>(QStringLiteral("txtNumUnSeededHeats"))->isVisibleTo(&dialog);
            height = dialog.height();
            act(dialog);
            // Some actions leave the dialog open, such as a refused OK. Without this the event
            // loop would not end and the test would hang.
            if (dialog.isVisible())
                dialog.reject();
        });
        dialog.showStartLists();
    }
    static void click(QWidget& dialog, const char* name)
    {
        dialog.findChild<QAbstractButton*>(QString::fromLatin1(name))->click();
    }
    bool shared_has(const char* name) const { return QFile::exists(QDir(shared.path()).filePath(QString::fromLatin1(name))); }

    database::MeetSession session{prompt()};
    database::ProgramSettingsRecord settings;
    QTemporaryDir shared;
    QList<qint32> sessionPtrs;
    int saves = 0;
    int shownRows = 0;
    // -1 is also the row of an invalid index, so a grid without a current row cannot pass for row
    // 0.
    int currentRow = -1;
    bool sharingShown = false;
    bool heatsShown = false;
    int height = 0;
};

TEST_F(PhotoStartListsTest, FileSharingShowsTheFolderRowsAndOkWritesAndCopiesTheFiles)
{
    settings.FinishScheduleSession = sessionPtrs.at(1);
    show(QStringLiteral("P"), [](devices::frmPhotoStartLists& dialog) {
        click(dialog, "chkActivate");
        // 2.5 has to end as 2 in the settings: the half is not rounded up.
        dialog.findChild<QLineEdit*>(QStringLiteral("txtNumUnSeededHeats"))->setText(QStringLiteral("2.5"));
        click(dialog, "optTeamName_2");
        click(dialog, "cmdOk");
    });
    // Two sessions give three rows because the grid starts with a row that stands for session 0.
    // The second session is therefore row 2.
    EXPECT_EQ(shownRows, 3);
    EXPECT_EQ(currentRow, 2); // the stored session
    EXPECT_TRUE(sharingShown);
    EXPECT_TRUE(heatsShown);
    // Integer division: 7100 / 15 is 473, and the 6100 / 15 of serial mode is 406, so the dialog
    // is 67 pixels taller with the sharing controls.
    EXPECT_EQ(height, 7100 / 15);
    EXPECT_EQ(prompt().texts(), QStringList{"Schedule and start lists successfully copied to " + shared.path() + "."});
    EXPECT_TRUE(settings.FinishStartLists);
    EXPECT_EQ(settings.UnseededHeats, 2);
    EXPECT_EQ(settings.TimerTeamName, 2);
    EXPECT_EQ(settings.FinishScheduleSession, sessionPtrs.at(1));
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(shared_has("lynx.sch") && shared_has("lynx.ppl") && shared_has("lynx.evt"));
}

TEST_F(PhotoStartListsTest, SerialModeShowsTheSessionsOnlyAndWritesTheSchedule)
{
    settings.FinishTimerKind = QStringLiteral("LYNXS");
    settings.FinishTimerPort = 2;
    settings.FinishScheduleSession = 987654; // gone: the first row
    show(QStringLiteral("P"), [](devices::frmPhotoStartLists& dialog) { click(dialog, "cmdOk"); });
    EXPECT_EQ(currentRow, 0);
    EXPECT_FALSE(sharingShown);
    EXPECT_FALSE(heatsShown);
    EXPECT_EQ(height, 6100 / 15);
    EXPECT_EQ(prompt().texts(), QStringList{"Schedule successfully created."});
    // The key that matches no session is not kept: OK stores the 0 of the first row.
    EXPECT_EQ(settings.FinishScheduleSession, 0);
    EXPECT_TRUE(QFile::exists(QDir(programDir()).filePath("lynx.sch")));
    // The shared folder is still configured here, yet serial mode leaves the schedule in the
    // program folder.
    EXPECT_FALSE(shared_has("lynx.sch"));
}

TEST_F(PhotoStartListsTest, FieldLynxUntickedTurnsUpdatesOffAndWritesNothing)
{
    settings.FieldTimerKind = QStringLiteral("FLYNXF");
    settings.FieldStartLists = true;
    show(QStringLiteral("F"), [](devices::frmPhotoStartLists& dialog) {
        click(dialog, "chkActivate"); // was ticked
        click(dialog, "cmdOk");
    });
    EXPECT_TRUE(sharingShown);
    EXPECT_FALSE(heatsShown);
    EXPECT_FALSE(settings.FieldStartLists);
    // Turning the updates off is a change to store, so OK saves once even though it writes no
    // schedule.
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(prompt().texts().isEmpty());
    EXPECT_FALSE(QFile::exists(QDir(programDir()).filePath("fldlynx.sch")));
}

// The option button writes into the settings record as it is clicked. Cancel does not take that
// back; it only leaves out the save.
TEST_F(PhotoStartListsTest, CancelSavesNothingButTheTeamChoiceCountsAtOnce)
{
    show(QStringLiteral("P"), [](devices::frmPhotoStartLists& dialog) {
        click(dialog, "optTeamName_3");
        click(dialog, "cmdCancel");
    });
    EXPECT_EQ(settings.TimerTeamName, 3);
    EXPECT_EQ(saves, 0);
}

TEST_F(PhotoStartListsTest, AnUnseededHeatsCountOutsideZeroTo32767IsRefused)
{
    // One value lies above the range and one below it. The settings start at 1, so a value that
    // slipped through would show in the check of UnseededHeats.
    for (const char* typed : {"40000", "-3"}) {
        SCOPED_TRACE(typed);
        prompt().clear();
        bool stillOpen = false;
        show(QStringLiteral("P"), [&stillOpen, typed](devices::frmPhotoStartLists& dialog) {
            click(dialog, "chkActivate");
            dialog.findChild<QLineEdit*>(QStringLiteral("txtNumUnSeededHeats"))->setText(QString::fromLatin1(typed));
            click(dialog, "cmdOk");
            // Has to be read here, because show() rejects a dialog that is still open as soon as
            // this function returns.
            stillOpen = dialog.isVisible();
        });
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(prompt().texts(), QStringList{"Please enter a number of heats from 0 to 32767."});
        EXPECT_EQ(settings.UnseededHeats, 1);
        EXPECT_EQ(saves, 0);
        EXPECT_FALSE(QFile::exists(QDir(programDir()).filePath("lynx.sch")));
    }
}

TEST_F(PhotoStartListsTest, AFolderChosenForFieldLynxBecomesItsSharedFolder)
{
    settings.FieldTimerKind = QStringLiteral("FLYNXF");
    QString caption;
    show(QStringLiteral("F"), [&](devices::frmPhotoStartLists& dialog) {
        // Replaces the folder picker, which would otherwise wait for a user. It is set here
        // because the dialog object exists only inside show().
        dialog.chooseFolder = [&](const QString& title, const QString&) {
            caption = title;
            return QStringLiteral("/srv/field");
        };
        click(dialog, "cmdChangeLocation");
    });
    EXPECT_EQ(caption, QStringLiteral("Select Shared Folder for FieldLynx"));
    EXPECT_EQ(settings.FieldTimerFolder, QStringLiteral("/srv/field"));
    EXPECT_EQ(settings.FinishTimerFolder, shared.path());
    // OK was never clicked and show() rejects the dialog, so this one save comes from the folder
    // choice itself.
    EXPECT_EQ(saves, 1);
}

} // namespace
} // namespace velmora::test
