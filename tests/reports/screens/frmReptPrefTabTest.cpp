// The report preferences dialog over a meet's Meet row and this computer's settings file,
// driven by its controls' names.
#include "reports/screens/frmReptPrefTab.h"

#include "database/MeetSession.h"
#include "database/session/MeetSettings.h"
#include "database/session/SecretStore.h"
#include "platform/db/Database.h"
#include "platform/files/TextFile.h"
#include "support/NewMeet.h"
#include "support/TestFolders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmora;

namespace {

// Each row is device, port and driver, the order in which the settings file keeps a printer on
// three lines. The tests pick printers by position: index 0 is Office and index 1 is Labels, so
// reordering the rows changes what they expect.
const reports::PrinterList TwoPrinters{{u"Office"_s, u"Room 2"_s, u"HP LaserJet"_s},
                                       {u"Labels"_s, u"Desk"_s, u"Zebra ZD420"_s}};

// Gives each test a fresh copy of a new meet, a settings record and a dialog built on both. The
// tests change the stored state first, then call open(), since the dialog fills its controls while
// it loads.
class ReportPreferencesTest : public test::FolderTest {
protected:
    // The order matters: the folders come before the paths, and the meet is open before
    // LoadMeetSettings reads it through the session. The prompt is cleared last because several
    // tests compare the whole list of messages.
    void SetUp() override
    {
        FolderTest::SetUp();
        const QString path = meetPath(u"meet.mdb"_s);
        ASSERT_TRUE(test::copyNewMeet(path));
        session.setMeetDatabase(db::Database::open(path, db::OpenMode::Shared));
        session.setMeetDatabasePath(path);
        database::LoadMeetSettings(false, session);
        // The callback supplies Office as the computer's own printer, which is why tests that
        // leave the report printer alone find index 0 selected.
        database::LoadSystemSettings(secrets, settings, prompt(), [] { return TwoPrinters.first(); });
        prompt().clear();
    }
    // The dialog goes first because it works on the session, and the database is closed before the
    // base class deals with the folders that hold its file.
    void TearDown() override
    {
        form.reset();
        session.MeetDatabase().close();
        FolderTest::TearDown();
    }

    // Replaces an earlier dialog with a new one, so a second call in a test shows what was stored
    // rather than what was left in the controls.
    reports::frmReptPrefTab& open(const reports::PrinterList& printers = TwoPrinters)
    {
        // The printer list is captured by value: the dialog keeps the callback, while an argument
        // such as the one in open({}) lives only until the call ends.
        form = std::make_unique<reports::frmReptPrefTab>(session, settings, secrets, [printers] { return printers; });
        form->Form_Load();
        EXPECT_TRUE(form->Form_Activate());
        return *form;
    }
    // A name without a match is recorded as a failure and null is still returned, so names passed
    // here must exist with the type asked for.
    template <typename T>
    T* find(const QString& name)
    {
        T* widget = form->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    // QAbstractButton is the common base of check boxes and radio buttons, so one helper reads
    // both.
    bool checked(const QString& name) { return find<QAbstractButton>(name)->isChecked(); }
    // Takes the assignments as SQL text and binds the values to their question marks in order.
    // Only the row changes; the meet settings already loaded into the session keep their old
    // values.
    void setMeet(const QString& assignments, const QVariantList& values = {})
    {
        session.MeetDatabase().execute(u"UPDATE Meet SET "_s + assignments, values);
    }
    // Reads the row again on each call, so a check made after OK sees the stored values. The
    // result is dereferenced unchecked, which relies on the meet having its row.
    db::Row meetRow() { return *session.MeetDatabase().selectFirst(u"SELECT * FROM Meet"_s); }
    // Returns the raw bytes, so comparing two results also notices a change in line endings or
    // blanks. A file that can't be opened gives an empty array.
    QByteArray settingsFile()
    {
        QFile file(database::systemSettingsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Runs steps while the dialog is showing modally; false when the dialog is still open after them.
    bool showAnd(const std::function<void()>& steps)
    {
        // exec() blocks, so the steps are queued beforehand and run once its event loop has
        // started and the dialog is visible. With the form as context, the call is dropped if the
        // form is destroyed first.
        QTimer::singleShot(0, form.get(), [this, steps] {
            steps();
            if (form->isVisible())
                form->done(-1);
        });
        // QDialog uses 0 for Rejected and 1 for Accepted, so -1 can only come from the timer
        // above. The result is therefore true after Cancel as well as after OK.
        return form->exec() != -1;
    }

    database::MeetSession session{prompt()};
    database::MemorySecretStore secrets;
    database::ProgramSettingsRecord settings;
    std::unique_ptr<reports::frmReptPrefTab> form;
};

// In each round one field is 1 and the other twenty are 0, and all 21 boxes are read. Two boxes
// tied to the same field, or two swapped ones, would show up as a wrong pair of i and j.
TEST_F(ReportPreferencesTest, EachBoxShowsItsFieldAlone)
{
    for (int i = 0; i < 21; ++i) {
        QStringList sets;
        // Every field is written in every round, which also clears the one set in the round
        // before.
        for (int j = 0; j < 21; ++j)
            sets << QString::fromLatin1(reports::ReportPrefFields[j]) + (i == j ? u" = 1"_s : u" = 0"_s);
        setMeet(sets.join(u", "_s));
        open();
        for (int j = 0; j < 21; ++j)
            EXPECT_EQ(checked(u"chkReptPref"_s + QString::number(j)), i == j) << i << " " << j;
    }
}

// Two flags choose among three name styles: Punct set gives option 0 even with ucase set, ucase
// alone gives option 1, and neither gives option 2. A null open_senior_none shows like N, and a
// null incl_meetdate like option 0.
TEST_F(ReportPreferencesTest, OptionsShowTheirFields)
{
    const struct {
        const char* set;
        QVariantList values;
        const char* option;
    } cases[] = {
        {"Punct_names = 1, ucase_names = 1", {}, "optAthCase0"},
        {"Punct_names = 0, ucase_names = 1", {}, "optAthCase1"},
        {"Punct_names = 0, ucase_names = 0", {}, "optAthCase2"},
        {"Punct_teams = 0, ucase_teams = 1", {}, "optTeamCase1"},
        {"Punct_recholders = 1, ucase_recholders = 0", {}, "optHolderCase0"},
        {"Punct_recholders = 0, ucase_recholders = 0", {}, "optHolderCase2"},
        {"open_senior_none = ?", {u"S"_s}, "optOpenSenior1"},
        {"open_senior_none = ?", {u"O"_s}, "optOpenSenior2"},
        {"open_senior_none = ?", {u"N"_s}, "optOpenSenior0"},
        {"open_senior_none = ?", {QVariant()}, "optOpenSenior0"},
        {"useeventsex_teamscore = 1", {}, "optTeamScore1"},
        {"useeventsex_teamscore = 0", {}, "optTeamScore0"},
        {"thrucurrentevt_teamscore = 1", {}, "optTeamScoreHow1"},
        {"incl_meetdate = ?", {QVariant()}, "optMeetDate0"},
        {"incl_meetdate = 2", {}, "optMeetDate2"},
        {"incl_meetdate = 3", {}, "optMeetDate3"},
    };
    for (const auto& c : cases) {
        setMeet(QString::fromLatin1(c.set), c.values);
        open();
        EXPECT_TRUE(checked(QString::fromLatin1(c.option))) << c.set;
    }
}

TEST_F(ReportPreferencesTest, ApNewsComesFromTheMeetSettings)
{
    // An empty letter falls back to the same option as S. The row holds F throughout, so only the
    // letter in memory can explain the options seen for the other letters.
    for (const auto& [letter, option] : {std::pair{"", "optApNews0"}, {"S", "optApNews0"}, {"F", "optApNews1"},
                                         {"A", "optApNews2"}}) {
        setMeet(u"apnews_team = 'F'"_s); // the row says otherwise: the settings in memory count
        session.MeetSettings().apnews_team = QString::fromLatin1(letter);
        open();
        EXPECT_TRUE(checked(QString::fromLatin1(option))) << letter;
    }
}

TEST_F(ReportPreferencesTest, HeadingsAndTheirLinesShowAsStored)
{
    // The boxes are the reverse of the exclude fields: 1, 0, 1 in the row must show as unticked,
    // ticked, unticked. The null second name must appear as one blank, while the blanks around the
    // first name are kept.
    setMeet(u"Meet_name1 = ?, Meet_name2 = ?, Meet_location = ?, report_excludemeetname = 1, "
            "report_excludemeetname2 = 0, report_excludelocation = 1"_s,
            {u"  County Finals "_s, QVariant(), u"Riverside"_s});
    // The dates are set in memory only, so the label can't have taken this text from the row.
    session.MeetSettings().MeetDates = u"3/5/2026 to 3/7/2026"_s;
    open();
    EXPECT_EQ(find<QLineEdit>(u"txtRptHead0"_s)->text(), u"  County Finals "_s);
    EXPECT_EQ(find<QLineEdit>(u"txtRptHead1"_s)->text(), u" "_s);
    EXPECT_EQ(find<QLineEdit>(u"txtRptHead2"_s)->text(), u"Riverside"_s);
    EXPECT_EQ(find<QLabel>(u"lblMeetDate"_s)->text(), u"3/5/2026 to 3/7/2026"_s);
    EXPECT_FALSE(checked(u"chkHeadersOnly0"_s));
    EXPECT_TRUE(checked(u"chkHeadersOnly1"_s));
    EXPECT_FALSE(checked(u"chkHeadersOnly2"_s));
}

TEST_F(ReportPreferencesTest, PrintingChoicesShowFromTheSettingsAndThePaperFromItsFile)
{
    settings.PrinterCopies = 3;
    settings.PrintDirect = true;
    settings.LabelPrinterDevice = u"Labels"_s;
    settings.LabelPrinterPort = u"Desk"_s;
    settings.LabelPrinterDriver = u"Zebra ZD420"_s;
    settings.PaperSize = 1; // memory only: the file's line counts
    open();
    EXPECT_EQ(find<QLineEdit>(u"txtCopiesToPrinter"_s)->text(), u"3"_s);
    EXPECT_TRUE(checked(u"optToScreen1"_s));
    EXPECT_TRUE(checked(u"optPaper0"_s));
    EXPECT_EQ(find<QComboBox>(u"cboReportPrinter"_s)->currentIndex(), 0);
    EXPECT_EQ(find<QComboBox>(u"cboLabelPrinter"_s)->currentIndex(), 1);
    EXPECT_EQ(find<QComboBox>(u"cboLabelPrinter"_s)->count(), 2);

    QStringList lines;
    ASSERT_TRUE(files::readLines(database::systemSettingsFile(), &lines));
    // Index 1 is the second line of the file. The padded value shows that blanks around the number
    // don't matter.
    for (const auto& [line, option] : {std::pair{"2", "optPaper2"}, {" 1 ", "optPaper1"}}) {
        lines[1] = QString::fromLatin1(line);
        ASSERT_TRUE(files::writeLines(database::systemSettingsFile(), lines));
        open();
        EXPECT_TRUE(checked(QString::fromLatin1(option))) << line;
    }
    // A number without an option leaves all three unticked instead of choosing a default. Pressing
    // OK in that state stores 0, as the check after the dialog shows.
    lines[1] = u"7"_s;
    ASSERT_TRUE(files::writeLines(database::systemSettingsFile(), lines));
    open();
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(checked(u"optPaper"_s + QString::number(i)));
    EXPECT_TRUE(showAnd([this] { find<QPushButton>(u"cmdOk"_s)->click(); }));
    EXPECT_EQ(settings.PaperSize, 0);

    // A file that ends before the paper line, or is empty, falls back to option 0. PaperSize is
    // set to 2 beforehand to show that the value in memory isn't used as the fallback.
    for (const QStringList& file : {QStringList{u"0"_s}, QStringList{}}) {
        ASSERT_TRUE(files::writeLines(database::systemSettingsFile(), file));
        settings.PaperSize = 2;
        open();
        EXPECT_TRUE(checked(u"optPaper0"_s));
    }
    QFile::remove(database::systemSettingsFile());
    open();
    EXPECT_TRUE(checked(u"optPaper0"_s));
}

// Ticking either box unticks the other, yet both may be off, unlike radio buttons. The last click
// unticks the second box and must not bring the first one back.
TEST_F(ReportPreferencesTest, TheHomeTownBoxesExcludeEachOther)
{
    open();
    auto* homeTown = find<QCheckBox>(u"chkReptPref0"_s);
    auto* both = find<QCheckBox>(u"chkReptPref18"_s);
    both->click();
    homeTown->click();
    EXPECT_TRUE(homeTown->isChecked());
    EXPECT_FALSE(both->isChecked());
    both->click();
    EXPECT_FALSE(homeTown->isChecked());
    both->click();
    EXPECT_FALSE(homeTown->isChecked());
    EXPECT_FALSE(both->isChecked());
}

TEST_F(ReportPreferencesTest, RefusalsComeInOrderAndStoreNothing)
{
    const QByteArray file = settingsFile();
    const QString copiesMessage = u"Number of copies to printer must be greater than zero !"_s;
    // The checks run in the order copies, report printer, label printer, meet name. The first row
    // breaks all four and gets only the copies message; the later rows mend one more at a time.
    // 0.4 rounds to 0 and 32767.5 to 32768, both outside the accepted range of 1 to 32767.
    const struct {
        const char* copies;
        bool reportPrinter;
        bool labelPrinter;
        const char* meetName;
        QString message;
    } cases[] = {
        {"0", false, false, " ", copiesMessage},
        {"-3", true, true, "Finals", copiesMessage},
        {"", true, true, "Finals", copiesMessage},
        {"many", true, true, "Finals", copiesMessage},
        {"0.4", true, true, "Finals", copiesMessage},
        {"40000", true, true, "Finals", copiesMessage},
        {"32767.5", true, true, "Finals", copiesMessage},
        {"1", false, false, " ", u"Please select a report printer."_s},
        {"2", true, false, " ", u"Please select a label printer."_s},
        {"2", true, true, "   ", u"Meet Name is required."_s},
    };
    for (const auto& c : cases) {
        open();
        prompt().clear();
        const bool closed = showAnd([&] {
            find<QLineEdit>(u"txtCopiesToPrinter"_s)->setText(QString::fromLatin1(c.copies));
            // Index -1 leaves a list without a selection, which is how a missing printer is
            // entered here.
            find<QComboBox>(u"cboReportPrinter"_s)->setCurrentIndex(c.reportPrinter ? 1 : -1);
            find<QComboBox>(u"cboLabelPrinter"_s)->setCurrentIndex(c.labelPrinter ? 0 : -1);
            find<QLineEdit>(u"txtRptHead0"_s)->setText(QString::fromLatin1(c.meetName));
            // This click changes a box whose field is under120_asseconds, so a row written in
            // spite of the refusal would be noticed below.
            find<QCheckBox>(u"chkReptPref3"_s)->click();
            find<QPushButton>(u"cmdOk"_s)->click();
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(find<QLineEdit>(u"txtCopiesToPrinter"_s)->text(), QString::fromLatin1(c.copies));
        });
        // False means that the steps left the dialog open and showAnd ended it with -1, which is
        // what a refusal should do.
        EXPECT_FALSE(closed) << c.copies;
        EXPECT_EQ(prompt().texts(), QStringList{c.message}) << c.copies;
        EXPECT_FALSE(meetRow().toBool(u"under120_asseconds"_s)) << c.copies;
        EXPECT_EQ(settingsFile(), file) << c.copies;
    }
}

TEST_F(ReportPreferencesTest, CopiesAreStoredRoundedHalvesToEven)
{
    // A half goes to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Text after the number
    // and a leading blank are ignored, and 32767 is the largest count accepted.
    for (const auto& [typed, copies] : {std::pair{"1", 1}, {"2.5", 2}, {"3.5", 4}, {"4 copies", 4}, {" 7", 7},
                                        {"32767", 32767}}) {
        open();
        // The init-capture gives the lambda a variable of its own, because before C++20 a lambda
        // can't capture a structured binding.
        ASSERT_TRUE(showAnd([&, typed = typed] {
            find<QLineEdit>(u"txtCopiesToPrinter"_s)->setText(QString::fromLatin1(typed));
            find<QPushButton>(u"cmdOk"_s)->click();
        })) << typed;
        EXPECT_EQ(settings.PrinterCopies, copies) << typed;
        QStringList lines;
        ASSERT_TRUE(files::readLines(database::systemSettingsFile(), &lines));
        EXPECT_EQ(lines.value(23), QString::number(copies)) << typed;
    }
}

TEST_F(ReportPreferencesTest, OkStoresEveryFieldTheSettingsFileAndReloadsTheMeetSettings)
{
    // Sets known starting values, so that the clicks below change them. Lastname_first starts at 1
    // because the click on box 6 has to clear it.
    setMeet(u"Lastname_first = 1, Punct_names = 1, open_senior_none = 'N', apnews_team = 'S'"_s);
    open();
    ASSERT_TRUE(showAnd([this] {
        // A click toggles: boxes 2, 12 and 20 go from off to on, and box 6 from on to off.
        for (int i : {2, 6, 12, 20})
            find<QCheckBox>(u"chkReptPref"_s + QString::number(i))->click();
        find<QRadioButton>(u"optAthCase1"_s)->click();
        find<QRadioButton>(u"optTeamCase0"_s)->click();
        find<QRadioButton>(u"optHolderCase2"_s)->click();
        find<QRadioButton>(u"optOpenSenior2"_s)->click();
        find<QRadioButton>(u"optApNews1"_s)->click();
        find<QRadioButton>(u"optTeamScore1"_s)->click();
        find<QRadioButton>(u"optTeamScoreHow1"_s)->click();
        find<QLineEdit>(u"txtRptHead0"_s)->setText(u" Spring Relays "_s);
        // Both three blanks and an empty text are stored as a single blank, as the expected
        // Meet_name2 and Meet_location show.
        find<QLineEdit>(u"txtRptHead1"_s)->setText(u"   "_s);
        find<QLineEdit>(u"txtRptHead2"_s)->setText(QString());
        find<QRadioButton>(u"optMeetDate1"_s)->click();
        find<QCheckBox>(u"chkHeadersOnly1"_s)->click();
        find<QRadioButton>(u"optPaper2"_s)->click();
        find<QRadioButton>(u"optToScreen1"_s)->click();
        find<QComboBox>(u"cboReportPrinter"_s)->setCurrentIndex(1);
        find<QComboBox>(u"cboLabelPrinter"_s)->setCurrentIndex(1);
        find<QLineEdit>(u"txtCopiesToPrinter"_s)->setText(u"3"_s);
        find<QPushButton>(u"cmdOk"_s)->click();
    }));
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(u'|').toStdString();
    const db::Row row = meetRow();
    for (int i = 0; i < 21; ++i) {
        // Reads as: for the four clicked boxes the field is set unless it is number 6, and for the
        // rest it is clear.
        const bool expected = i == 2 || i == 6 || i == 12 || i == 20 ? i != 6 : false;
        EXPECT_EQ(row.toBool(QString::fromLatin1(reports::ReportPrefFields[i])), expected) << i;
    }
    const std::pair<const char*, QVariant> fields[] = {
        {"Punct_names", false}, {"ucase_names", true}, {"Punct_teams", true}, {"ucase_teams", false},
        {"Punct_recholders", false}, {"ucase_recholders", false}, {"open_senior_none", u"O"_s},
        {"apnews_team", u"F"_s}, {"useeventsex_teamscore", true}, {"thrucurrentevt_teamscore", true},
        {"Meet_name1", u" Spring Relays "_s}, {"Meet_name2", u" "_s}, {"Meet_location", u" "_s},
        {"incl_meetdate", 1}, {"report_excludemeetname", false}, {"report_excludemeetname2", true},
        {"report_excludelocation", false}};
    // Both sides are compared as text, which lets one table hold flags, numbers and strings.
    for (const auto& [name, value] : fields)
        EXPECT_EQ(row.value(QString::fromLatin1(name)).toString(), value.toString()) << name;

    // Splitting at the line feed leaves the carriage return on each piece, so the expected values
    // also prove the CR LF endings. Lines count from 0: 1 is the paper, 3 to 8 are the two
    // printers, 23 the copies and 24 direct printing, with -1 for true.
    const QList<QByteArray> lines = settingsFile().split('\n');
    ASSERT_GE(lines.size(), 63);
    const std::pair<int, const char*> expectedLines[] = {
        {1, "2\r"}, {3, "Labels\r"}, {4, "Desk\r"}, {5, "Zebra ZD420\r"}, {6, "Labels\r"}, {7, "Desk\r"},
        {8, "Zebra ZD420\r"}, {23, "3\r"}, {24, "-1\r"}};
    for (const auto& [line, bytes] : expectedLines)
        EXPECT_EQ(lines.at(line), QByteArray(bytes)) << line;
    EXPECT_EQ(settings.PaperSize, 2);
    EXPECT_EQ(settings.ReportPrinterDevice, u"Labels"_s);

    // The meet settings follow the row at once.
    EXPECT_FALSE(session.MeetSettings().Lastname_first);
    EXPECT_TRUE(session.MeetSettings().ucase_names);
    EXPECT_TRUE(session.MeetSettings().military_time);
    EXPECT_EQ(session.MeetSettings().apnews_team, u"F"_s);

    // The next showing finds what was stored, both lists on the chosen printer.
    open();
    EXPECT_EQ(find<QComboBox>(u"cboReportPrinter"_s)->currentIndex(), 1);
    EXPECT_EQ(find<QComboBox>(u"cboLabelPrinter"_s)->currentIndex(), 1);
    EXPECT_TRUE(checked(u"optPaper2"_s));
    EXPECT_TRUE(checked(u"optMeetDate1"_s));
}

TEST_F(ReportPreferencesTest, CancelEscapeAndTheCloseBoxStoreNothing)
{
    const QByteArray file = settingsFile();
    // The lambdas look up the form when they are called, not here, because each round's open()
    // replaces it.
    const std::function<void()> ways[] = {
        [this] { find<QPushButton>(u"cmdCancel"_s)->click(); },
        [this] { QTest::keyClick(form.get(), Qt::Key_Escape); },
        [this] { form->close(); },
    };
    for (const auto& leave : ways) {
        open();
        // The return value is no help here, since Rejected also counts as closed. The visibility
        // and the result are checked afterwards instead: had the form stayed open, the result
        // would be -1.
        showAnd([&] {
            find<QCheckBox>(u"chkReptPref5"_s)->click();
            find<QRadioButton>(u"optPaper1"_s)->click();
            find<QLineEdit>(u"txtCopiesToPrinter"_s)->setText(u"9"_s);
            find<QLineEdit>(u"txtRptHead0"_s)->setText(u"Changed"_s);
            leave();
        });
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->result(), QDialog::Rejected);
        EXPECT_FALSE(meetRow().toBool(u"Scores_afterevt"_s));
        EXPECT_NE(meetRow().text(u"Meet_name1"_s), u"Changed"_s);
        EXPECT_EQ(settingsFile(), file);
        EXPECT_EQ(settings.PrinterCopies, 1);
    }
}

TEST_F(ReportPreferencesTest, EnterMovesOnFromTheBoxesAndCtrlEnterPressesOk)
{
    open();
    ASSERT_TRUE(showAnd([this] {
        auto* box = find<QCheckBox>(u"chkReptPref0"_s);
        // The page with the boxes must be the current one, because a widget on a hidden page can't
        // take the focus.
        find<QTabWidget>(u"vsIndexTabReportPref"_s)->setCurrentIndex(1);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(form->focusWidget(), find<QCheckBox>(u"chkReptPref1"_s)); // the next box down its column
        EXPECT_TRUE(form->isVisible());
        auto* copies = find<QLineEdit>(u"txtCopiesToPrinter"_s);
        copies->setText(u"2"_s);
        QTest::keyClick(copies, Qt::Key_Return);
        EXPECT_TRUE(form->isVisible());
        // Plain Enter in the same field left the dialog open, so only the Ctrl key makes this
        // press count as OK.
        QTest::keyClick(copies, Qt::Key_Return, Qt::ControlModifier);
    }));
    EXPECT_EQ(settings.PrinterCopies, 2);
}

TEST_F(ReportPreferencesTest, AComputerWithoutPrintersStoresTheDefaultPrinter)
{
    // With no printers the lists hold one entry that stands for the default printer, and empty
    // names match it. The name Gone matches nothing, so the label list starts without a selection
    // and OK is refused.
    settings.ReportPrinterDevice = settings.ReportPrinterPort = settings.ReportPrinterDriver = QString();
    settings.LabelPrinterDevice = u"Gone"_s;
    open({});
    auto* report = find<QComboBox>(u"cboReportPrinter"_s);
    EXPECT_EQ(report->count(), 1);
    EXPECT_EQ(report->currentIndex(), 0);
    EXPECT_EQ(find<QComboBox>(u"cboLabelPrinter"_s)->currentIndex(), -1);
    EXPECT_FALSE(showAnd([this] { find<QPushButton>(u"cmdOk"_s)->click(); }));
    EXPECT_EQ(prompt().lastText(), u"Please select a label printer."_s);
    // The same form is shown a second time after the refusal. Choosing the single entry stores an
    // empty device name, which replaces Gone.
    ASSERT_TRUE(showAnd([this] {
        find<QComboBox>(u"cboLabelPrinter"_s)->setCurrentIndex(0);
        find<QPushButton>(u"cmdOk"_s)->click();
    }));
    EXPECT_TRUE(settings.LabelPrinterDevice.isEmpty());
    EXPECT_TRUE(settings.ReportPrinterDevice.isEmpty());
}

TEST_F(ReportPreferencesTest, AMeetRowThatCannotBeWrittenKeepsTheDialogOpenAndStoresNothing)
{
    open();
    const QByteArray file = settingsFile();
    // The meet is reopened read-only under the form, which reaches it through the session. Loading
    // has already succeeded by then, so only the write on OK can fail.
    session.MeetDatabase().close();
    session.setMeetDatabase(db::Database::open(session.MeetDatabasePath(), db::OpenMode::ReadOnly));
    EXPECT_FALSE(showAnd([this] {
        find<QLineEdit>(u"txtCopiesToPrinter"_s)->setText(u"5"_s);
        find<QPushButton>(u"cmdOk"_s)->click();
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(find<QLineEdit>(u"txtCopiesToPrinter"_s)->text(), u"5"_s);
    }));
    ASSERT_EQ(prompt().texts().size(), 1);
    EXPECT_TRUE(prompt().lastText().startsWith(u"Error: "_s));
    EXPECT_TRUE(prompt().lastText().endsWith(u"The report preferences have not been saved."_s));
    // The settings file and the record are untouched because a failed row stops OK before it gets
    // to them.
    EXPECT_EQ(settingsFile(), file);
    EXPECT_EQ(settings.PrinterCopies, 1);
}

// The reverse of the case above: the row is stored, then the file fails. The dialog still closes,
// and the row and meet settings keep the new box, while the copies in memory stay at 1.
TEST_F(ReportPreferencesTest, ASettingsFileThatCannotBeWrittenIsReportedAndKeepsTheOldChoices)
{
    open();
    // A folder where the file belongs: nothing can be written in its place.
    const QString path = database::systemSettingsFile();
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkpath(path));
    const bool closed = showAnd([this] {
        find<QLineEdit>(u"txtCopiesToPrinter"_s)->setText(u"5"_s);
        find<QCheckBox>(u"chkReptPref7"_s)->click();
        find<QPushButton>(u"cmdOk"_s)->click();
    });
    // Removed before the checks, so a failing assertion can't leave the folder behind in the
    // file's place.
    QDir(path).removeRecursively();
    EXPECT_TRUE(closed);
    ASSERT_EQ(prompt().texts().size(), 1);
    EXPECT_TRUE(prompt().lastText().startsWith(u"Problem writing to Korvex system file: "_s));
    EXPECT_EQ(settings.PrinterCopies, 1);
    EXPECT_TRUE(meetRow().toBool(u"show_initial"_s));
    EXPECT_TRUE(session.MeetSettings().show_initial);
}

} // namespace
