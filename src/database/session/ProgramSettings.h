#pragma once

#include "platform/files/ProgramFiles.h"
#include "platform/ui/Prompt.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velmora::database {

class SecretStore;

// The lines of zorvsys.mem, one setting each, numbered from 0 in the file's order and named
// after the setting. Every reader and writer of the file goes by these names.
namespace SettingsLine {
enum Line : int {
    PictureColor = 0,
    PaperSize,
    ImportFolder,
    ReportPrinterDevice,
    ReportPrinterPort,
    ReportPrinterDriver,
    LabelPrinterDevice,
    LabelPrinterPort,
    LabelPrinterDriver,
    BaseCountry,
    FtpAddress,
    HeatRefreshDelay,
    EventRefreshDelay,
    RestoreFolder,
    FtpUserName,
    FtpPassword,
    FtpDirectory,
    FtpServerType,
    FinishTimerPort,
    ScoreboardPort,
    FinishTimerKind,
    ScoreboardKind,
    EnterKeyMovesField,
    PrinterCopies,
    PrintDirect,
    FieldTimerKind,
    FieldTimerPort,
    ButtonTimerKind,
    ButtonTimerPort,
    FinishTimerBaud,
    FinishTimerFolder,
    FieldTimerFolder,
    FinishScheduleSession,
    FieldScheduleSession,
    FinishStartLists,
    FieldStartLists,
    WebEventOrder,
    ScoreboardRows,
    ScoreboardColumns,
    ScoreboardLineGap,
    ScoreboardFontHeight,
    ScoreboardFontWidth,
    ScoreboardResultRows,
    ScoreboardNameCase,
    ScoreboardNameForm,
    ScoreboardCycleDelay,
    ScoreboardBaud,
    ScoreboardFontChoice,
    ScoreboardBaudChoice,
    ScoreboardResultOrder,
    ScoreboardFieldUnits,
    ScoreboardMultiUnits,
    ScoreboardFontIntensity,
    ScoreboardMaxPlaceSize,
    ScoreboardTeamAbbr,
    ScoreboardDoubleColumn,
    ScoreboardCombineScreens,
    UnseededHeats,
    WebFunctionKeys,
    WebPictureLinks,
    BarCodePort,
    TimerTeamName,
    SemicolonImportFolder,
    Count
};
} // namespace SettingsLine

// The settings of this installation, kept in zorvsys.mem in the program folder, one per line
// in the order of SettingsLine.
struct ProgramSettingsRecord {
    qint16 PictureColor = 0;
    qint16 PaperSize = 0;
    QString ImportFolder;
    QString ReportPrinterDevice;
    QString ReportPrinterPort;
    QString ReportPrinterDriver;
    QString LabelPrinterDevice;
    QString LabelPrinterPort;
    QString LabelPrinterDriver;
    QString BaseCountry;
    QString FtpAddress;
    qint16 HeatRefreshDelay = 0;
    qint16 EventRefreshDelay = 0;
    QString RestoreFolder;
    QString FtpUserName;
    QString FtpPassword; // kept in the user's keyring, never in the file
    QString FtpDirectory;
    qint16 FtpServerType = 0;
    qint16 FinishTimerPort = 0;
    qint16 ScoreboardPort = 0;
    QString FinishTimerKind;
    QString ScoreboardKind;
    bool EnterKeyMovesField = false;
    qint16 PrinterCopies = 0;
    bool PrintDirect = false;
    QString FieldTimerKind;
    qint16 FieldTimerPort = 0;
    QString ButtonTimerKind;
    qint16 ButtonTimerPort = 0;
    qint32 FinishTimerBaud = 0;
    QString FinishTimerFolder;
    QString FieldTimerFolder;
    qint32 FinishScheduleSession = 0;
    qint32 FieldScheduleSession = 0;
    bool FinishStartLists = false;
    bool FieldStartLists = false;
    qint16 WebEventOrder = 0;
    qint16 ScoreboardRows = 0;
    qint16 ScoreboardColumns = 0;
    qint16 ScoreboardLineGap = 0;
    qint16 ScoreboardFontHeight = 0;
    qint16 ScoreboardFontWidth = 0;
    qint16 ScoreboardResultRows = 0;
    qint16 ScoreboardNameCase = 0;
    qint16 ScoreboardNameForm = 0;
    qint16 ScoreboardCycleDelay = 0;
    qint32 ScoreboardBaud = 0;
    qint16 ScoreboardFontChoice = 0;
    qint16 ScoreboardBaudChoice = 0;
    QString ScoreboardResultOrder;
    QString ScoreboardFieldUnits;
    QString ScoreboardMultiUnits;
    qint16 ScoreboardFontIntensity = 0;
    qint16 ScoreboardMaxPlaceSize = 0;
    bool ScoreboardTeamAbbr = false;
    bool ScoreboardDoubleColumn = false;
    bool ScoreboardCombineScreens = false;
    qint16 UnseededHeats = 0;
    bool WebFunctionKeys = false;
    bool WebPictureLinks = false;
    qint16 BarCodePort = 0;
    qint16 TimerTeamName = 0;
    QString SemicolonImportFolder;

    // Not of the file: the plain-FTP ticks that velmora.ini refused to keep, by site (see
    // SetPlainFtpAllowed). They hold until the program ends.
    QHash<QString, bool> PlainFtpNotSaved;
};

// The settings in use for the whole program.

constexpr int ProgramSettingsLines = SettingsLine::Count;
static_assert(ProgramSettingsLines == 63);

// zorvsys.mem in the program folder.
using files::systemSettingsFile;
// The default data folder: the meet folder.
QString defaultDataFolder();

// The default printer's device name, port and driver, asked for when defaults are made.
struct PrinterNames {
    QString device;
    QString port;
    QString driver;
};
// Given by the program, which can ask the printing system; without it the printer lines are empty.
using PrinterSource = std::function<PrinterNames()>;

// The 63 default texts of the file, line 0 first.
QStringList defaultSystemSettingsLines(const PrinterSource& defaultPrinter = {});

// Loads the settings from the file, creating it with the defaults when it is missing, and
// writes it back with exactly 63 lines. The FTP password is read from the keyring. Failures
// (the file cannot be read or written, a number too large for its setting) are thrown as
// errors::Error; the settings set before keep their values.
void LoadSystemSettings(SecretStore& secrets, ProgramSettingsRecord& settings, ui::Prompt& prompt,
                        const PrinterSource& defaultPrinter = {});

// Writes the settings to the file, the FTP password to the keyring. False after
// "Problem writing to Korvex system file: <path> could not be written: <what refused>. <what to
// do> The settings file was kept as it was." (or the path and the description of another failure).
bool SaveSystemSettings(SecretStore& secrets, const ProgramSettingsRecord& settings, ui::Prompt& prompt);

// One line of the file as it stands, trimmed, for the screens that show the stored value when
// they open; nothing when the file is missing or shorter.
std::optional<QString> ReadSystemSetting(SettingsLine::Line line);

// Writes one setting into its line of the file, keeping its other lines as they stand (trimmed);
// a missing file is not created and the FTP password is never written this way. False when the
// file cannot be read or written.
bool SaveSystemSetting(SettingsLine::Line line, const ProgramSettingsRecord& settings);

// The two database passwords, settings of the installation kept in velmora.ini in the program
// folder (empty when not set).
struct DatabasePasswords {
    QString main;
    QString second;
};
DatabasePasswords ReadDatabasePasswords();

// The maker's two web pages that the web browser offers on its own buttons, settings of the
// installation in velmora.ini ([web] UpdatesPage= and HomePage=), with the program's own
// addresses when they are not set.
struct MakerWebPages {
    QString updates; // "VL Update"
    QString home;    // the logo, and the page shown first
};
MakerWebPages ReadMakerWebPages();

// Plain FTP, ticked by the user site by site (off for every site until ticked): the FTP password
// may go in clear text to a site that offers no TLS. Kept in velmora.ini of the program folder
// ([ftp] PlainFtpSites=), each site by its address without "ftp://" and in lower case. The file
// is the installation's, written by hand: Set writes that one line only, every other line as it
// stood. When the file cannot be written, the tick holds in `settings` until the program ends
// and Set returns false with the reason; a tick that stands already writes nothing.
bool PlainFtpAllowed(const ProgramSettingsRecord& settings, const QString& address);
bool SetPlainFtpAllowed(ProgramSettingsRecord& settings, const QString& address, bool allowed,
                        QString* error = nullptr);

// The display names of the configured device codes; empty for a code not in the table.
QString GetTimerName(const ProgramSettingsRecord& settings);
QString GetScoreboardName(const ProgramSettingsRecord& settings);
QString GetFieldTimerName(const ProgramSettingsRecord& settings);
QString GetButtonTimerName(const ProgramSettingsRecord& settings);

} // namespace velmora::database
