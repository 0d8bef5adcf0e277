#include "database/session/ProgramSettings.h"
#include "database/session/SecretStore.h"
#include "platform/errors/Error.h"
#include "platform/files/TextFile.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>


using namespace velmora;
using namespace velmora::database;

namespace {

class ProgramSettingsTest : public test::FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        keyring = std::make_shared<MemorySecretStore>();
        previous = SecretStore::install(keyring);
        setDefaultPrinterSource([] { return PrinterNames{QStringLiteral("Office"), QStringLiteral("usb"),
                                                         QStringLiteral("ipp")}; });
    }
    void TearDown() override
    {
        SecretStore::install(previous);
        setDefaultPrinterSource({});
        FolderTest::TearDown();
    }

    QStringList fileLines()
    {
        QStringList lines;
        EXPECT_TRUE(files::readLines(systemSettingsFile(), &lines));
        return lines;
    }
    void writeFile(const QStringList& lines) { ASSERT_TRUE(files::writeLines(systemSettingsFile(), lines)); }

    std::shared_ptr<MemorySecretStore> keyring;
    std::shared_ptr<SecretStore> previous;
    ProgramSettingsRecord settings;
};

TEST_F(ProgramSettingsTest, MissingFileIsCreatedWithItsDefaultLines)
{
    LoadSystemSettings(settings);
    const QStringList lines = fileLines();
    ASSERT_EQ(lines.size(), 63);
    EXPECT_EQ(lines[10], QStringLiteral("No FTP"));
    for (const int line : {2, 13, 30, 31, 62})
        EXPECT_EQ(lines[line], defaultDataFolder()) << line;
    EXPECT_EQ(lines[3], QStringLiteral("Office"));
    EXPECT_EQ(lines[4], QStringLiteral("usb"));
    EXPECT_EQ(lines[8], QStringLiteral("ipp"));
    EXPECT_EQ(lines[23], QStringLiteral("1"));
    EXPECT_EQ(lines[58], QStringLiteral("-1"));
    EXPECT_EQ(lines[20], QStringLiteral("WTCH"));

    EXPECT_EQ(settings.FtpAddress, QStringLiteral(" ")); // memory holds a blank on a first start
    EXPECT_EQ(settings.BaseCountry, QStringLiteral("USA"));
    EXPECT_EQ(settings.ScoreboardColumns, 128);
    EXPECT_EQ(settings.FinishTimerBaud, 9600);
    EXPECT_TRUE(settings.WebFunctionKeys);
    EXPECT_EQ(GetTimerName(settings), QStringLiteral("Watch Timing"));
    EXPECT_EQ(GetScoreboardName(settings), QStringLiteral("None configured"));
}

TEST_F(ProgramSettingsTest, ShortAndLongFilesComeBackWithSixtyThreeLines)
{
    QStringList shortFile = defaultSystemSettingsLines().mid(0, 40);
    shortFile[9] = QStringLiteral("CAN");
    writeFile(shortFile);
    LoadSystemSettings(settings);
    QStringList lines = fileLines();
    ASSERT_EQ(lines.size(), 63);
    EXPECT_EQ(lines[9], QStringLiteral("CAN"));
    EXPECT_EQ(lines[57], QStringLiteral("1"));
    EXPECT_EQ(lines[10], QStringLiteral("No FTP"));
    EXPECT_EQ(settings.FtpAddress, QStringLiteral("No FTP"));

    QStringList longFile = defaultSystemSettingsLines();
    for (int i = 0; i < 7; ++i)
        longFile << QStringLiteral("extra");
    writeFile(longFile);
    LoadSystemSettings(settings);
    EXPECT_EQ(fileLines().size(), 63);
}

TEST_F(ProgramSettingsTest, ValuesAreReadByTheirType)
{
    struct Case {
        int line;
        const char* text;
        int expected;
    };
    const Case numbers[] = {{11, "45.5", 46}, {11, "44.5", 44}, {11, "12abc", 12}, {11, "abc", 0}, {11, "-7", -7}};
    for (const Case& c : numbers) {
        QStringList lines = defaultSystemSettingsLines();
        lines[c.line] = QString::fromLatin1(c.text);
        writeFile(lines);
        LoadSystemSettings(settings);
        EXPECT_EQ(settings.HeatRefreshDelay, c.expected) << c.text;
    }
    const std::pair<const char*, bool> booleans[] = {{"1", true}, {"-1", true}, {"yes", true}, {"", true}, {"0", false}};
    for (const auto& [text, expected] : booleans) {
        QStringList lines = defaultSystemSettingsLines();
        lines[22] = QString::fromLatin1(text);
        writeFile(lines);
        LoadSystemSettings(settings);
        EXPECT_EQ(settings.EnterKeyMovesField, expected) << text;
    }
}

TEST_F(ProgramSettingsTest, ZeroCopiesAreOneButTheFileKeepsWhatItHeld)
{
    QStringList lines = defaultSystemSettingsLines();
    lines[23] = QStringLiteral("0");
    writeFile(lines);
    LoadSystemSettings(settings);
    EXPECT_EQ(settings.PrinterCopies, 1);
    EXPECT_EQ(fileLines()[23], QStringLiteral("0"));
    ASSERT_TRUE(SaveSystemSettings(settings));
    EXPECT_EQ(fileLines()[23], QStringLiteral("1"));
}

TEST_F(ProgramSettingsTest, NumberTooLargeForItsSettingFailsTheLoad)
{
    QStringList lines = defaultSystemSettingsLines();
    lines[11] = QStringLiteral("40000");
    writeFile(lines);
    try {
        LoadSystemSettings(settings);
        ADD_FAILURE() << "the load passed";
    } catch (const errors::Error& e) {
        EXPECT_EQ(e.number(), errors::err::Overflow);
        EXPECT_EQ(e.text(), QStringLiteral("Overflow: line 11 of %1 holds 40000.").arg(systemSettingsFile()));
    }
}

TEST_F(ProgramSettingsTest, FtpPasswordLivesInTheKeyringNeverInTheFile)
{
    LoadSystemSettings(settings);
    settings.FtpPassword = QStringLiteral("s3cret;pass");
    ASSERT_TRUE(SaveSystemSettings(settings));
    EXPECT_EQ(keyring->values.value(QStringLiteral("FtpPassword")), QStringLiteral("s3cret;pass"));
    QString text;
    ASSERT_TRUE(files::readText(systemSettingsFile(), &text));
    EXPECT_FALSE(text.contains(QStringLiteral("s3cret")));

    ProgramSettingsRecord reloaded;
    LoadSystemSettings(reloaded);
    EXPECT_EQ(reloaded.FtpPassword, QStringLiteral("s3cret;pass"));

    // A password an older installation left in the file moves to the keyring.
    QStringList lines = defaultSystemSettingsLines();
    lines[15] = QStringLiteral("oldpass");
    writeFile(lines);
    LoadSystemSettings(reloaded);
    EXPECT_EQ(reloaded.FtpPassword, QStringLiteral("oldpass"));
    EXPECT_EQ(keyring->values.value(QStringLiteral("FtpPassword")), QStringLiteral("oldpass"));
    EXPECT_NE(fileLines()[15], QStringLiteral("oldpass"));
}

TEST_F(ProgramSettingsTest, SaveFailureIsReportedAndReturnsFalse)
{
    LoadSystemSettings(settings);
    // A folder where the file should be: it cannot be written.
    ASSERT_TRUE(QFile::remove(systemSettingsFile()));
    ASSERT_TRUE(QDir().mkpath(systemSettingsFile()));
    settings.FtpPassword = QStringLiteral("pw");
    EXPECT_FALSE(SaveSystemSettings(settings));
    EXPECT_TRUE(prompt().lastText().startsWith(QStringLiteral("Problem writing to Korvex system file: ")
                                               + systemSettingsFile() + QStringLiteral(" - ")));
}

TEST_F(ProgramSettingsTest, WithoutAKeyringTheSettingsAreSavedAndThePasswordGoesToAnOwnerOnlyFile)
{
    LoadSystemSettings(settings);
    keyring->failing = true;
    const QString secrets = QDir(programDir()).filePath(QStringLiteral("velmora.secrets"));

    // A blank password: nothing to keep, nothing to tell, and the ticked options are saved.
    settings.EnterKeyMovesField = true;
    ASSERT_TRUE(SaveSystemSettings(settings));
    EXPECT_EQ(fileLines()[22], QStringLiteral("-1"));
    EXPECT_FALSE(QFile::exists(secrets));
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(u'\n').toStdString();

    // A password: into the owner-only file, never the settings file; the user is told once.
    settings.FtpPassword = QStringLiteral("s3cret=pass");
    ASSERT_TRUE(SaveSystemSettings(settings));
    ASSERT_TRUE(SaveSystemSettings(settings));
    ASSERT_EQ(prompt().texts().size(), 1);
    EXPECT_TRUE(prompt().lastText().contains(secrets)) << prompt().lastText().toStdString();
    EXPECT_EQ(QFile::permissions(secrets) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QString text;
    ASSERT_TRUE(files::readText(systemSettingsFile(), &text));
    EXPECT_FALSE(text.contains(QStringLiteral("s3cret")));

    ProgramSettingsRecord reloaded;
    LoadSystemSettings(reloaded);
    EXPECT_EQ(reloaded.FtpPassword, QStringLiteral("s3cret=pass"));
    EXPECT_TRUE(reloaded.EnterKeyMovesField);

    // Once a keyring answers again the password moves there and the file goes.
    keyring->failing = false;
    ASSERT_TRUE(SaveSystemSettings(reloaded));
    EXPECT_EQ(keyring->values.value(QStringLiteral("FtpPassword")), QStringLiteral("s3cret=pass"));
    EXPECT_FALSE(QFile::exists(secrets));
}

TEST_F(ProgramSettingsTest, DeviceNamesMatchCodesExactly)
{
    settings.ScoreboardKind = QStringLiteral("dakm");
    settings.FinishTimerKind = QStringLiteral("NONE");
    settings.FieldTimerKind = QStringLiteral("FLYNXF");
    settings.ButtonTimerKind = QStringLiteral("NIELK");
    EXPECT_EQ(GetScoreboardName(settings), QString());
    EXPECT_EQ(GetTimerName(settings), QString());
    EXPECT_EQ(GetFieldTimerName(settings), QStringLiteral("File Sharing Mode"));
    EXPECT_EQ(GetButtonTimerName(settings), QStringLiteral("Nielsen-Kellerman Watch"));
}

} // namespace
