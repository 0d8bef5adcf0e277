/*
 * Exercises loading and saving of the program's settings on real files: the system file with one
 * setting to a line, the keyring and its fallback file for the FTP password, and velmora.ini with
 * database passwords, web pages and the sites allowed plain FTP. Most tests write a file, load it
 * into a ProgramSettingsRecord and compare record, file and keyring, then save and compare again.
 * The prompt collects what the user is told, so messages can be counted and matched. One fixture
 * with parameters repeats the round trip under two locales.
 */
#include "common/DatesAndTimes.h"
#include "common/DecimalSeparator.h"
#include "database/session/ProgramSettings.h"
#include "database/session/SecretStore.h"
#include "platform/errors/Error.h"
#include "platform/errors/WriteRefusal.h"
#include "platform/files/FileTesting.h"
#include "platform/files/TextFile.h"
#include "support/FileRights.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QScopeGuard>
#include <QSettings>


using namespace velmora;
using namespace velmora::database;

namespace {

// Holds the parts that loading and saving need: a keyring, a printer source and a record.
// GoogleTest builds a new fixture for each test, so no test starts with the record or the keyring
// values of another.
class ProgramSettingsTest : public test::FolderTest {
protected:
    QStringList fileLines()
    {
        QStringList lines;
        // EXPECT and not ASSERT, since ASSERT returns without a value and does not compile in a
        // function that returns one. A failed read marks the test as failed and the list goes back
        // as it stands.
        EXPECT_TRUE(files::readLines(systemSettingsFile(), &lines));
        return lines;
    }
    // ASSERT leaves only this helper; after a failed write the test is marked as failed but its
    // next statements still run.
    void writeFile(const QStringList& lines) { ASSERT_TRUE(files::writeLines(systemSettingsFile(), lines)); }

    MemorySecretStore keyring;
    // A fixed printer keeps the default lines the same on every machine. The three names end up,
    // in this order, in device, port and driver lines of the file.
    const PrinterSource printer = [] {
        return PrinterNames{QStringLiteral("Office"), QStringLiteral("usb"), QStringLiteral("ipp")};
    };
    ProgramSettingsRecord settings;
};

TEST_F(ProgramSettingsTest, MissingFileIsCreatedWithItsDefaultLines)
{
    // No file has been written yet, so the load itself has to create the one that fileLines()
    // reads next.
    LoadSystemSettings(keyring, settings, prompt(), printer);
    const QStringList lines = fileLines();
    // ASSERT stops the test here on a wrong size, because the lines below are indexed and an index
    // past the end of a QStringList is not allowed.
    ASSERT_EQ(lines.size(), 63);
    EXPECT_EQ(lines[SettingsLine::FtpAddress], QStringLiteral("No FTP"));
    for (const int line : {SettingsLine::ImportFolder, SettingsLine::RestoreFolder, SettingsLine::FinishTimerFolder,
                           SettingsLine::FieldTimerFolder, SettingsLine::SemicolonImportFolder})
        EXPECT_EQ(lines[line], defaultDataFolder()) << line;
    EXPECT_EQ(lines[SettingsLine::ReportPrinterDevice], QStringLiteral("Office"));
    EXPECT_EQ(lines[SettingsLine::ReportPrinterPort], QStringLiteral("usb"));
    EXPECT_EQ(lines[SettingsLine::LabelPrinterDriver], QStringLiteral("ipp"));
    EXPECT_EQ(lines[SettingsLine::PrinterCopies], QStringLiteral("1"));
    // An option that is on stands in the file as -1 and comes back as true in the record below.
    EXPECT_EQ(lines[SettingsLine::WebFunctionKeys], QStringLiteral("-1"));
    EXPECT_EQ(lines[SettingsLine::FinishTimerKind], QStringLiteral("WTCH"));

    EXPECT_EQ(settings.FtpAddress, QStringLiteral(" ")); // memory holds a blank on a first start
    EXPECT_EQ(settings.BaseCountry, QStringLiteral("USA"));
    EXPECT_EQ(settings.ScoreboardColumns, 128);
    EXPECT_EQ(settings.FinishTimerBaud, 9600);
    EXPECT_TRUE(settings.WebFunctionKeys);
    // The display name is looked up from the code in the record: the default line WTCH gives Watch
    // Timing.
    EXPECT_EQ(GetTimerName(settings), QStringLiteral("Watch Timing"));
    EXPECT_EQ(GetScoreboardName(settings), QStringLiteral("None configured"));
}

TEST_F(ProgramSettingsTest, ShortAndLongFilesComeBackWithSixtyThreeLines)
{
    // Only the first 40 of 63 lines are written. The load has to add the other 23 with their
    // defaults and keep what the file did hold, CAN in place of the default USA.
    QStringList shortFile = defaultSystemSettingsLines(printer).mid(0, 40);
    shortFile[SettingsLine::BaseCountry] = QStringLiteral("CAN");
    writeFile(shortFile);
    LoadSystemSettings(keyring, settings, prompt(), printer);
    QStringList lines = fileLines();
    ASSERT_EQ(lines.size(), 63);
    EXPECT_EQ(lines[SettingsLine::BaseCountry], QStringLiteral("CAN"));
    EXPECT_EQ(lines[SettingsLine::UnseededHeats], QStringLiteral("1"));
    EXPECT_EQ(lines[SettingsLine::FtpAddress], QStringLiteral("No FTP"));
    // Here a file existed, so the record holds the same text as the line, where a first start
    // leaves a blank in memory.
    EXPECT_EQ(settings.FtpAddress, QStringLiteral("No FTP"));

    QStringList longFile = defaultSystemSettingsLines(printer);
    // 63 lines and 7 extra make 70; the load cuts the file back to 63.
    for (int i = 0; i < 7; ++i)
        longFile << QStringLiteral("extra");
    writeFile(longFile);
    LoadSystemSettings(keyring, settings, prompt(), printer);
    EXPECT_EQ(fileLines().size(), 63);
}

TEST_F(ProgramSettingsTest, ValuesAreReadByTheirType)
{
    struct Case {
        const char* text;
        int expected;
    };
    // A half rounds to the even neighbour, so 45.5 gives 46 but 44.5 gives 44. Digits at the start
    // count and the text after them is dropped, so 12abc gives 12; a text that starts with no
    // number gives 0 and does not fail the load.
    const Case numbers[] = {{"45.5", 46}, {"44.5", 44}, {"12abc", 12}, {"abc", 0}, {"-7", -7}};
    for (const Case& c : numbers) {
        // Each round starts again from the default lines, so the one changed line is the only
        // difference the load can react to.
        QStringList lines = defaultSystemSettingsLines(printer);
        lines[SettingsLine::HeatRefreshDelay] = QString::fromLatin1(c.text);
        writeFile(lines);
        LoadSystemSettings(keyring, settings, prompt(), printer);
        EXPECT_EQ(settings.HeatRefreshDelay, c.expected) << c.text;
    }
    // Of these texts only 0 reads as false. An empty line reads as true, so blanking a line does
    // not switch the option off.
    const std::pair<const char*, bool> booleans[] = {{"1", true}, {"-1", true}, {"yes", true}, {"", true}, {"0", false}};
    for (const auto& [text, expected] : booleans) {
        QStringList lines = defaultSystemSettingsLines(printer);
        lines[SettingsLine::EnterKeyMovesField] = QString::fromLatin1(text);
        writeFile(lines);
        LoadSystemSettings(keyring, settings, prompt(), printer);
        EXPECT_EQ(settings.EnterKeyMovesField, expected) << text;
    }
}

TEST_F(ProgramSettingsTest, ZeroCopiesAreOneButTheFileKeepsWhatItHeld)
{
    QStringList lines = defaultSystemSettingsLines(printer);
    lines[SettingsLine::PrinterCopies] = QStringLiteral("0");
    writeFile(lines);
    LoadSystemSettings(keyring, settings, prompt(), printer);
    // The step from 0 to 1 is made in memory only. A load of a file with all its lines does not
    // write it back, so the 0 stays on disk until the save puts the record's 1 there.
    EXPECT_EQ(settings.PrinterCopies, 1);
    EXPECT_EQ(fileLines()[SettingsLine::PrinterCopies], QStringLiteral("0"));
    ASSERT_TRUE(SaveSystemSettings(keyring, settings, prompt()));
    EXPECT_EQ(fileLines()[SettingsLine::PrinterCopies], QStringLiteral("1"));
}

// A start reads the file the last save wrote and leaves it as it is, blank lines and all.
TEST_F(ProgramSettingsTest, AFileTheProgramSavedIsReadWithoutBeingWrittenAgain)
{
    // Reads raw bytes and not lines, so a change in line endings or blanks would show as well.
    const auto bytes = [] {
        QFile file(systemSettingsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    LoadSystemSettings(keyring, settings, prompt(), printer);
    ASSERT_TRUE(SaveSystemSettings(keyring, settings, prompt()));
    const QByteArray saved = bytes();
    // Makes sure the saved file has a line holding a single blank; without one the comparison
    // below would not cover that case.
    ASSERT_TRUE(saved.contains("\r\n \r\n")) << "no blank line saved";
    // A second record, so that its values can only come from this load and not be left over from
    // the first.
    ProgramSettingsRecord reloaded;
    LoadSystemSettings(keyring, reloaded, prompt(), printer);
    EXPECT_EQ(bytes(), saved);
    EXPECT_EQ(reloaded.FtpPassword, settings.FtpPassword);
    EXPECT_EQ(fileLines().size(), 63);
}

TEST_F(ProgramSettingsTest, NumberTooLargeForItsSettingFailsTheLoad)
{
    QStringList lines = defaultSystemSettingsLines(printer);
    // A well-formed number, but larger than this setting takes. The load must throw and not cut it
    // to fit.
    lines[SettingsLine::HeatRefreshDelay] = QStringLiteral("40000");
    writeFile(lines);
    try {
        LoadSystemSettings(keyring, settings, prompt(), printer);
        // Reached only when nothing was thrown; without it the test would pass although the load
        // accepted the number.
        ADD_FAILURE() << "the load passed";
    } catch (const errors::Error& e) {
        EXPECT_EQ(e.number(), errors::err::Overflow);
        // Told by the setting's name, whatever its place in the file.
        EXPECT_EQ(fileLines().indexOf(QStringLiteral("40000")), SettingsLine::HeatRefreshDelay);
        EXPECT_EQ(e.text(), QStringLiteral("Overflow: the setting HeatRefreshDelay of %1 holds 40000.").arg(systemSettingsFile()));
    }
}

TEST_F(ProgramSettingsTest, FtpPasswordLivesInTheKeyringNeverInTheFile)
{
    LoadSystemSettings(keyring, settings, prompt(), printer);
    settings.FtpPassword = QStringLiteral("s3cret;pass");
    ASSERT_TRUE(SaveSystemSettings(keyring, settings, prompt()));
    EXPECT_EQ(keyring.values.value(QStringLiteral("FtpPassword")), QStringLiteral("s3cret;pass"));
    QString text;
    ASSERT_TRUE(files::readText(systemSettingsFile(), &text));
    EXPECT_FALSE(text.contains(QStringLiteral("s3cret")));

    ProgramSettingsRecord reloaded;
    // The saved file has no password in it, so the value in this new record has to come from the
    // keyring.
    LoadSystemSettings(keyring, reloaded, prompt(), printer);
    EXPECT_EQ(reloaded.FtpPassword, QStringLiteral("s3cret;pass"));

    // A password an older installation left in the file moves to the keyring.
    QStringList lines = defaultSystemSettingsLines(printer);
    // The keyring still holds s3cret;pass from the save above. A password found in the file
    // therefore wins over the stored one: it goes into the record, replaces the keyring's value
    // and is taken out of its line.
    lines[SettingsLine::FtpPassword] = QStringLiteral("oldpass");
    writeFile(lines);
    LoadSystemSettings(keyring, reloaded, prompt(), printer);
    EXPECT_EQ(reloaded.FtpPassword, QStringLiteral("oldpass"));
    EXPECT_EQ(keyring.values.value(QStringLiteral("FtpPassword")), QStringLiteral("oldpass"));
    EXPECT_NE(fileLines()[SettingsLine::FtpPassword], QStringLiteral("oldpass"));
}

// A settings file that cannot be written (the disk full or read-only, a folder in its place) is
// said once: the file named once, what refused it and what to do, and that it was kept as it was.
TEST_F(ProgramSettingsTest, SaveFailureIsSaidOnceWithTheFileKeptAndReturnsFalse)
{
    // Messages name the file with the system's own separators, so the search text needs the same
    // form.
    const QString named = QDir::toNativeSeparators(systemSettingsFile());
    const struct {
        const char* name;
        int refusedWith; // the disk's error (0: a folder stands where the file should be)
        QString why;     // what the message says of the file
    } cases[] = {
        {"a full disk", ENOSPC, errors::refusedWriteText(systemSettingsFile(), errors::Refusal::NoRoom)},
        {"a read-only disk", EROFS, errors::refusedWriteText(systemSettingsFile(), errors::Refusal::ReadOnlyDisk)},
        {"a folder in its place", 0, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears away what the case before left, a folder by this call or a file by the next, so
        // that the load below creates the file anew.
        QDir(systemSettingsFile()).removeRecursively();
        QFile::remove(systemSettingsFile());
        LoadSystemSettings(keyring, settings, prompt(), printer);
        const QStringList before = fileLines();
        if (c.refusedWith) {
            // Set after the load, which must still be able to write the file that serves as the
            // state to compare with.
            files::testing::refuseWrites(1, c.refusedWith);
        } else {
            // mkpath cannot make a folder while a file of that name exists, so the file goes
            // first.
            ASSERT_TRUE(QFile::remove(systemSettingsFile()));
            ASSERT_TRUE(QDir().mkpath(systemSettingsFile()));
        }
        // Drops anything said so far, so the count below covers this save alone; the flipped
        // option gives the save something that differs from the file.
        prompt().clear();
        settings.EnterKeyMovesField = !settings.EnterKeyMovesField;
        EXPECT_FALSE(SaveSystemSettings(keyring, settings, prompt()));
        // Lifted before the checks, because the ASSERT that follows may leave the test and the
        // refusal would then still be in force.
        files::testing::liftRefusal();
        ASSERT_EQ(prompt().texts().size(), 1) << prompt().texts().join(u'|').toStdString();
        const QString said = prompt().lastText();
        // For the folder case the reason is empty and only the fixed opening is compared; the two
        // disk errors must be followed at once by their own wording.
        EXPECT_TRUE(said.startsWith(QStringLiteral("Problem writing to Korvex system file: ")
                                    + (c.why.isEmpty() ? QString() : c.why)))
            << said.toStdString();
        EXPECT_TRUE(said.endsWith(QStringLiteral(" The settings file was kept as it was."))) << said.toStdString();
        EXPECT_EQ(said.count(named), 1) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral(" - "))) << said.toStdString();
        EXPECT_EQ(prompt().shown().last().icon, ui::Icon::Error);
        // In the folder case there is no file left to read, so only the refused writes can be
        // compared with the earlier lines.
        if (c.refusedWith) {
            EXPECT_EQ(fileLines(), before);
        }
    }
}

TEST_F(ProgramSettingsTest, WithoutAKeyringTheSettingsAreSavedAndThePasswordGoesToAnOwnerOnlyFile)
{
    LoadSystemSettings(keyring, settings, prompt(), printer);
    // Set after the load, so the keyring fails only from the first save on.
    keyring.failing = true;
    const QString secrets = QDir(programDir()).filePath(QStringLiteral("velmora.secrets"));

    // A blank password: nothing to keep, nothing to tell, and the ticked options are saved.
    settings.EnterKeyMovesField = true;
    ASSERT_TRUE(SaveSystemSettings(keyring, settings, prompt()));
    EXPECT_EQ(fileLines()[SettingsLine::EnterKeyMovesField], QStringLiteral("-1"));
    EXPECT_FALSE(QFile::exists(secrets));
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(u'\n').toStdString();

    // A password: into the owner-only file, never the settings file; the user is told once.
    settings.FtpPassword = QStringLiteral("s3cret=pass");
    ASSERT_TRUE(SaveSystemSettings(keyring, settings, prompt()));
    // Saves a second time with the same password; the single message counted below shows that the
    // notice is not repeated.
    ASSERT_TRUE(SaveSystemSettings(keyring, settings, prompt()));
    ASSERT_EQ(prompt().texts().size(), 1);
    EXPECT_TRUE(prompt().lastText().contains(secrets)) << prompt().lastText().toStdString();
    // Qt reports the rights of the current user beside those of the owner, so the two User bits
    // are masked out. What remains must be exactly read and write for the owner, with nothing for
    // the group or others.
    EXPECT_EQ(QFile::permissions(secrets) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QString text;
    ASSERT_TRUE(files::readText(systemSettingsFile(), &text));
    EXPECT_FALSE(text.contains(QStringLiteral("s3cret")));

    ProgramSettingsRecord reloaded;
    // The keyring is still failing, so the password has to come from the fallback file, with the
    // equals sign inside it intact.
    LoadSystemSettings(keyring, reloaded, prompt(), printer);
    EXPECT_EQ(reloaded.FtpPassword, QStringLiteral("s3cret=pass"));
    EXPECT_TRUE(reloaded.EnterKeyMovesField);

    // Once a keyring answers again the password moves there and the file goes.
    keyring.failing = false;
    // The reloaded record carries the password read from the fallback file. This save stores it in
    // the keyring and only then can the file be done without.
    ASSERT_TRUE(SaveSystemSettings(keyring, reloaded, prompt()));
    EXPECT_EQ(keyring.values.value(QStringLiteral("FtpPassword")), QStringLiteral("s3cret=pass"));
    EXPECT_FALSE(QFile::exists(secrets));
}

TEST_F(ProgramSettingsTest, DeviceNamesMatchCodesExactly)
{
    // The lower-case dakm and the finish timer code NONE match no entry. An unknown code gives an
    // empty name, not an error and not a default text.
    settings.ScoreboardKind = QStringLiteral("dakm");
    settings.FinishTimerKind = QStringLiteral("NONE");
    settings.FieldTimerKind = QStringLiteral("FLYNXF");
    settings.ButtonTimerKind = QStringLiteral("NIELK");
    EXPECT_EQ(GetScoreboardName(settings), QString());
    EXPECT_EQ(GetTimerName(settings), QString());
    EXPECT_EQ(GetFieldTimerName(settings), QStringLiteral("File Sharing Mode"));
    EXPECT_EQ(GetButtonTimerName(settings), QStringLiteral("Nielsen-Kellerman Watch"));
}

// Every setting is read and written through its owner, and the files look the same whatever
// the system's date order and decimal mark: whole numbers without grouping, texts as stored.
struct SystemFormats {
    // Passed to QLocale and also used as the ending of the test's name, so it may hold only
    // letters, digits and underscores.
    const char* locale;
    int dateOrder; // 1 month first, 2 day first
    // False where the locale writes a comma, as de_DE does.
    bool decimalPoint;
};

// GoogleTest finds this through the namespace of the type and prints the locale in its messages,
// where it would otherwise show the raw bytes of the struct.
void PrintTo(const SystemFormats& formats, std::ostream* os) { *os << formats.locale; }

// Runs the settings tests with Qt's default locale replaced by the one in the parameter.
class ProgramSettingsOnEverySystem : public ProgramSettingsTest, public ::testing::WithParamInterface<SystemFormats> {
protected:
    void SetUp() override
    {
        ProgramSettingsTest::SetUp();
        const QLocale system(QString::fromLatin1(GetParam().locale));
        // Changes what a plain QLocale() means in the whole process, so code that formats by the
        // default locale would now write in that locale's style.
        QLocale::setDefault(system);
        const common::SystemFormats formats = common::systemFormatsOf(system);
        // If the locale data does not give the expected formats, a failed ASSERT in SetUp keeps
        // the test body from running under the wrong ones.
        ASSERT_EQ(formats.dateOrder, GetParam().dateOrder);
        ASSERT_EQ(formats.decimalPoint, GetParam().decimalPoint);
    }
    // The default locale outlives the fixture, so it is set back to C for later tests. GoogleTest
    // calls this after a failed test or SetUp too.
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        ProgramSettingsTest::TearDown();
    }
};

TEST_P(ProgramSettingsOnEverySystem, EachSettingIsReadAndWrittenThroughItsOwner)
{
    // Not created by a single setting, and nothing to read before the file exists.
    EXPECT_FALSE(SaveSystemSetting(SettingsLine::PictureColor, settings));
    EXPECT_FALSE(QFile::exists(systemSettingsFile()));
    EXPECT_EQ(ReadSystemSetting(SettingsLine::BaseCountry), std::nullopt);

    QStringList lines = defaultSystemSettingsLines(printer);
    lines[SettingsLine::HeatRefreshDelay] = QStringLiteral("45.5"); // the file's mark is a point
    lines[SettingsLine::FinishTimerBaud] = QStringLiteral("19200");
    lines[SettingsLine::BaseCountry] = QStringLiteral(" CAN ");
    writeFile(lines);
    LoadSystemSettings(keyring, settings, prompt(), printer);
    // Under de_DE the locale's own mark is a comma, yet 45.5 must still be read with a point and
    // round to 46.
    EXPECT_EQ(settings.HeatRefreshDelay, 46);
    EXPECT_EQ(settings.FinishTimerBaud, 19200);
    // The blanks around CAN are dropped, by the full load here and by the single read in the next
    // check.
    EXPECT_EQ(settings.BaseCountry, QStringLiteral("CAN"));
    EXPECT_EQ(ReadSystemSetting(SettingsLine::BaseCountry), QStringLiteral("CAN"));

    // The title colour: its own line changes, the others stay as they stand.
    settings.PictureColor = 6;
    settings.ScoreboardBaud = 38400; // in memory only
    ASSERT_TRUE(SaveSystemSetting(SettingsLine::PictureColor, settings));
    lines = fileLines();
    EXPECT_EQ(lines[SettingsLine::PictureColor], QStringLiteral("6"));
    // Saving one line must not carry other changes along: the 38400 set in memory stays out and
    // the line keeps its 9600 until the full save.
    EXPECT_EQ(lines[SettingsLine::ScoreboardBaud], QStringLiteral("9600"));
    EXPECT_EQ(lines[SettingsLine::FinishTimerBaud], QStringLiteral("19200"));

    // The FTP password never goes through a single line.
    settings.FtpPassword = QStringLiteral("s3cret");
    EXPECT_FALSE(SaveSystemSetting(SettingsLine::FtpPassword, settings));
    EXPECT_FALSE(fileLines().join(u'\n').contains(QStringLiteral("s3cret")));

    // The base country with all the others.
    settings.BaseCountry = QStringLiteral("AUS");
    ASSERT_TRUE(SaveSystemSettings(keyring, settings, prompt()));
    lines = fileLines();
    ASSERT_EQ(lines.size(), ProgramSettingsLines);
    EXPECT_EQ(lines[SettingsLine::BaseCountry], QStringLiteral("AUS"));
    // The full save writes the record, so the 45.5 in the file becomes the rounded 46, without a
    // decimal mark under either locale.
    EXPECT_EQ(lines[SettingsLine::HeatRefreshDelay], QStringLiteral("46"));
    EXPECT_EQ(lines[SettingsLine::ScoreboardBaud], QStringLiteral("38400"));
    EXPECT_EQ(lines[SettingsLine::EnterKeyMovesField], QStringLiteral("0"));
    EXPECT_EQ(ReadSystemSetting(SettingsLine::BaseCountry), QStringLiteral("AUS"));
    // Count names no setting line, so the read answers nullopt even though the file exists.
    EXPECT_EQ(ReadSystemSetting(SettingsLine::Count), std::nullopt);

    ProgramSettingsRecord reloaded;
    LoadSystemSettings(keyring, reloaded, prompt(), printer);
    EXPECT_EQ(reloaded.PictureColor, 6);
    EXPECT_EQ(reloaded.BaseCountry, QStringLiteral("AUS"));
    EXPECT_EQ(reloaded.ScoreboardBaud, 38400);
    // The single save refused this password, but the full save put it into the keyring, from where
    // the load fetches it.
    EXPECT_EQ(reloaded.FtpPassword, QStringLiteral("s3cret"));

    // The two database passwords, beside the settings file.
    {
        // The braces matter: QSettings may hold values back until its destructor writes them, and
        // the file has to be complete before the passwords are read.
        QSettings ini(QDir(programDir()).filePath(QStringLiteral("velmora.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("database/main"), QStringLiteral("Main 1.5"));
        ini.setValue(QStringLiteral("database/second"), QStringLiteral("zweites=Wort"));
    }
    const DatabasePasswords passwords = ReadDatabasePasswords();
    EXPECT_EQ(passwords.main, QStringLiteral("Main 1.5"));
    EXPECT_EQ(passwords.second, QStringLiteral("zweites=Wort"));
}

TEST_F(ProgramSettingsTest, DatabasePasswordsAreReadWholeHoweverTheyAreWritten)
{
    const QString ini = QDir(programDir()).filePath(QStringLiteral("velmora.ini"));
    // QSettings would split an unquoted value at its commas into a list; a password has to come
    // back as one text with the blanks around its commas. Blanks around the equals sign and
    // enclosing quotes are not part of it, and bytes beyond ASCII are taken as UTF-8.
    const struct {
        const char* line; // as typed into the file
        const char* password;
    } cases[] = {
        {"main=plain", "plain"},
        {"main=ab, cd ,ef", "ab, cd ,ef"},
        {"main = one,two", "one,two"},
        {"main=\"quoted, as written\"", "quoted, as written"},
        {"main=caf\xc3\xa9,au lait", "caf\u00e9,au lait"},
    };
    for (const auto& c : cases) {
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The same key in an earlier section checks that main is taken from [database] and not
        // from the first match in the file.
        file.write("[serial]\nmain=not this\n[database]\n");
        file.write(c.line);
        file.write("\nsecond=x,y\n");
        file.close();
        const DatabasePasswords passwords = ReadDatabasePasswords();
        EXPECT_EQ(passwords.main, QString::fromUtf8(c.password)) << c.line;
        EXPECT_EQ(passwords.second, QStringLiteral("x,y")) << c.line;
    }
    // What the program itself would write reads back too.
    QFile::remove(ini);
    {
        // QSettings puts quotes around a value with a comma or semicolon, so the reader has to
        // take them off again.
        QSettings written(ini, QSettings::IniFormat);
        written.setValue(QStringLiteral("database/main"), QStringLiteral("a,b; c"));
    }
    EXPECT_EQ(ReadDatabasePasswords().main, QStringLiteral("a,b; c"));
}

TEST_F(ProgramSettingsTest, TheMakersWebPagesAreTheProgramsOwnUnlessTheInstallationNamesOthers)
{
    EXPECT_EQ(ReadMakerWebPages().home, QStringLiteral("https://velmora.org/"));
    EXPECT_EQ(ReadMakerWebPages().updates, QStringLiteral("https://velmora.org/updates/"));
    QFile file(QDir(programDir()).filePath(QStringLiteral("velmora.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The comma must not cut the address short. An empty UpdatesPage counts as not named, so the
    // program's own page stays in use while HomePage is replaced.
    file.write("[web]\nHomePage=https://club.example.org/track,field\nUpdatesPage=\n");
    file.close();
    EXPECT_EQ(ReadMakerWebPages().home, QStringLiteral("https://club.example.org/track,field"));
    EXPECT_EQ(ReadMakerWebPages().updates, QStringLiteral("https://velmora.org/updates/"));
}

// Plain FTP is off for every site until the user ticks it for one; the tick belongs to that site
// however its address is written, and the other settings of the file stay. Nothing is written
// while no site is ticked.
TEST_F(ProgramSettingsTest, PlainFtpIsTickedSiteBySite)
{
    const QString ini = QDir(programDir()).filePath(QStringLiteral("velmora.ini"));
    const auto text = [&ini] {
        QFile file(ini);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    ASSERT_TRUE(SetPlainFtpAllowed(settings, QStringLiteral("ftp.club.example"), false));
    EXPECT_FALSE(QFile::exists(ini)) << "no file is made for a site left unticked";
    {
        // An unrelated key, read again further down to show that ticking and unticking leave it
        // alone.
        QSettings written(ini, QSettings::IniFormat);
        written.setValue(QStringLiteral("database/main"), QStringLiteral("kept"));
    }
    EXPECT_FALSE(PlainFtpAllowed(settings, QStringLiteral("ftp.club.example")));
    ASSERT_TRUE(SetPlainFtpAllowed(settings, QStringLiteral(" ftp://FTP.Club.example/ "), true));
    for (const char* same : {"ftp.club.example", "FTP.CLUB.EXAMPLE", "ftp://ftp.club.example"})
        EXPECT_TRUE(PlainFtpAllowed(settings, QString::fromLatin1(same))) << same;
    // A port or another scheme makes a different site, so the tick for ftp.club.example covers
    // neither its port 2121 nor ftps. An empty or blank address has no tick.
    for (const char* other : {"ftp.club.example:2121", "ftps://ftp.club.example", "ftp.other.example", "", " "})
        EXPECT_FALSE(PlainFtpAllowed(settings, QString::fromLatin1(other))) << other;
    // Two sites are ticked for a moment, so that unticking the first can show that the second
    // keeps its tick.
    ASSERT_TRUE(SetPlainFtpAllowed(settings, QStringLiteral("ftp.other.example"), true));
    ASSERT_TRUE(SetPlainFtpAllowed(settings, QStringLiteral("ftp.club.example"), false));
    EXPECT_FALSE(PlainFtpAllowed(settings, QStringLiteral("ftp.club.example")));
    EXPECT_TRUE(PlainFtpAllowed(settings, QStringLiteral("ftp.other.example")));
    EXPECT_EQ(ReadDatabasePasswords().main, QStringLiteral("kept"));
    ASSERT_TRUE(SetPlainFtpAllowed(settings, QStringLiteral("ftp.other.example"), false));
    EXPECT_FALSE(PlainFtpAllowed(settings, QStringLiteral("ftp.other.example")));
    // With the last site unticked the key itself is gone, not left behind with an empty value.
    EXPECT_FALSE(text().contains(QStringLiteral("PlainFtpSites"))) << text().toStdString();
    EXPECT_EQ(ReadDatabasePasswords().main, QStringLiteral("kept"));
}

// Ticking a site writes only its line into velmora.ini, as the official wrote the file: every
// other line stays byte for byte (comments, blanks, line endings), the line goes into the [ftp]
// section or a new one at the end, and unticking takes it out again.
TEST_F(ProgramSettingsTest, TickingPlainFtpWritesItsLineAloneIntoTheHandWrittenFile)
{
    const QString ini = QDir(programDir()).filePath(QStringLiteral("velmora.ini"));
    const QString site = QStringLiteral("ftp.club.example");
    const struct {
        const char* what;
        std::optional<QByteArray> before; // none: no file
        // Added lines take the file's own line ending, CR LF in the second case and LF in the
        // rest. The new key goes after the last key of an existing [ftp] section, before the blank
        // line that ends it.
        QByteArray ticked;
        // Not always the same as before: a line ending added to the last line stays, and a list
        // once rewritten keeps its new quoting. An [ftp] heading goes along with the key when
        // nothing else stands under it, so the first case ends with an empty file.
        QByteArray unticked;
        // Quotes and escapes are resolved here. QSettings takes a doubled @ at the start of a
        // value as one, so @@at in the file reads as @at.
        QStringList sites; // as QSettings reads the ticked file
    } cases[] = {
        {"no file", std::nullopt, "[ftp]\nPlainFtpSites=ftp.club.example\n", "", {site}},
        {"comments and CR LF, no [ftp]",
         "; Club installation\r\n[database]\r\nmain = our pass, with a comma\r\n\r\n",
         "; Club installation\r\n[database]\r\nmain = our pass, with a comma\r\n\r\n[ftp]\r\n"
         "PlainFtpSites=ftp.club.example\r\n",
         "; Club installation\r\n[database]\r\nmain = our pass, with a comma\r\n\r\n",
         {site}},
        {"[ftp] between sections, its own comment and key",
         "[ftp]\n; the club's site has no TLS\nTimeout=5\n\n[web]\nHomePage=https://club.example/\n",
         "[ftp]\n; the club's site has no TLS\nTimeout=5\nPlainFtpSites=ftp.club.example\n\n[web]\n"
         "HomePage=https://club.example/\n",
         "[ftp]\n; the club's site has no TLS\nTimeout=5\n\n[web]\nHomePage=https://club.example/\n",
         {site}},
        {"no last line ending", "[web]\nHomePage=https://club.example/",
         "[web]\nHomePage=https://club.example/\n[ftp]\nPlainFtpSites=ftp.club.example\n",
         "[web]\nHomePage=https://club.example/\n", {site}},
        {"sites written by hand, some to be quoted",
         "[ftp]\nPlainFtpSites = ftp.old.example, \"old site, with comma\", @@at, q\\\"z, back\\\\slash\n; end\n",
         "[ftp]\nPlainFtpSites=ftp.old.example, \"old site, with comma\", \"@@at\", \"q\\\"z\", \"back\\\\slash\", "
         "ftp.club.example\n; end\n",
         "[ftp]\nPlainFtpSites=ftp.old.example, \"old site, with comma\", \"@@at\", \"q\\\"z\", \"back\\\\slash\"\n; end\n",
         {QStringLiteral("ftp.old.example"), QStringLiteral("old site, with comma"), QStringLiteral("@at"),
          QStringLiteral("q\"z"), QStringLiteral("back\\slash"), site}},
    };
    const auto bytes = [&ini] {
        QFile file(ini);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(ini);
        if (c.before) {
            QFile file(ini);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*c.before);
        }
        // A record can hold ticks of its own for the run, so each case gets a new one.
        ProgramSettingsRecord run;
        ASSERT_TRUE(SetPlainFtpAllowed(run, site, true));
        EXPECT_EQ(bytes(), c.ticked);
        // Reads the line with QSettings as well, to show that the quoting written is valid for a
        // standard reader.
        EXPECT_EQ(QSettings(ini, QSettings::IniFormat).value(QStringLiteral("ftp/PlainFtpSites")).toStringList(),
                  c.sites);
        // Only the CR LF case has a database password, and it must still read whole after the
        // tick; the others give an empty text.
        EXPECT_EQ(ReadDatabasePasswords().main, c.before && c.before->contains("our pass")
                                                    ? QStringLiteral("our pass, with a comma")
                                                    : QString());
        ASSERT_TRUE(SetPlainFtpAllowed(run, site, false));
        EXPECT_EQ(bytes(), c.unticked);
        // A fresh record holds no tick, so this answer can only come from the file.
        EXPECT_FALSE(PlainFtpAllowed(ProgramSettingsRecord(), site));
    }
}

// A tick the file refuses (a read-only program folder) is said by its reason and holds for the
// rest of the run, an untick as well as a tick; what the file holds is what the next run sees.
TEST_F(ProgramSettingsTest, APlainFtpTickTheFileRefusesHoldsForTheRun)
{
    const QString ini = QDir(programDir()).filePath(QStringLiteral("velmora.ini"));
    const QString club = QStringLiteral("ftp.club.example");
    const QString other = QStringLiteral("ftp.other.example");
    // Ticked while the folder can still be written, so the file holds one site before the refusals
    // start.
    ASSERT_TRUE(SetPlainFtpAllowed(settings, other, true));
    const QByteArray written = [&ini] {
        QFile file(ini);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const QFile::Permissions open = QFile::permissions(programDir());
    // Puts the rights back on every way out, a failed ASSERT or the skip included. It is declared
    // before the object that drops the file rights, so it runs after that one has been destroyed.
    const auto reopen = qScopeGuard([&] { QFile::setPermissions(programDir(), open); });
    ASSERT_TRUE(QFile::setPermissions(programDir(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                                        | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    const test::WithoutFileRights user;
    // Some accounts, such as root, are not bound by folder rights. If the probe file can be opened
    // for writing, no refusal can be provoked and the test has nothing to show.
    if (QFile probe(QDir(programDir()).filePath(QStringLiteral("probe"))); probe.open(QIODevice::WriteOnly))
        GTEST_SKIP() << "this test runs with the right to write any folder";

    QString error;
    // False means that the file was not changed; the tick still counts in this record, as the next
    // checks show.
    EXPECT_FALSE(SetPlainFtpAllowed(settings, club, true, &error));
    EXPECT_TRUE(error.contains(ini)) << error.toStdString();
    EXPECT_TRUE(PlainFtpAllowed(settings, club));
    error.clear();
    EXPECT_TRUE(SetPlainFtpAllowed(settings, club, true, &error)) << "a tick that holds is not written again";
    EXPECT_TRUE(error.isEmpty());
    // This site is ticked in the file, which cannot be changed, so the record has to hold an
    // untick that overrules it.
    EXPECT_FALSE(SetPlainFtpAllowed(settings, other, false, &error));
    EXPECT_FALSE(PlainFtpAllowed(settings, other)) << "an untick the file refuses holds too";

    // An empty record stands for the next start: it sees only the file, where the other site is
    // still ticked and the club is not.
    const ProgramSettingsRecord nextRun;
    EXPECT_FALSE(PlainFtpAllowed(nextRun, club));
    EXPECT_TRUE(PlainFtpAllowed(nextRun, other));
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), written);
    // Unticked again: the file says so already, nothing to write, nothing held.
    EXPECT_TRUE(SetPlainFtpAllowed(settings, club, false));
    EXPECT_TRUE(settings.PlainFtpNotSaved.contains(other));
    EXPECT_FALSE(settings.PlainFtpNotSaved.contains(club));
}

// The two locales differ in both date order and decimal mark, so a value formatted by the system's
// rules would fail under at least one of them.
INSTANTIATE_TEST_SUITE_P(MonthFirstPointAndDayFirstComma, ProgramSettingsOnEverySystem,
                         ::testing::Values(SystemFormats{"en_US", 1, true}, SystemFormats{"de_DE", 2, false}),
                         [](const ::testing::TestParamInfo<SystemFormats>& info) {
                             // Names each test after its locale where GoogleTest would use a
                             // running number; the names within a suite must differ.
                             return std::string(info.param.locale);
                         });

} // namespace
