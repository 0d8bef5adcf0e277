#include "database/session/ProgramSettings.h"

#include "platform/errors/Error.h"
#include "database/session/SecretStore.h"
#include "platform/files/Folders.h"
#include "platform/files/TextFile.h"
#include "platform/ui/Prompt.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cfenv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <variant>

namespace velmora::database {

namespace {

using R = ProgramSettingsRecord;
using Member = std::variant<qint16 R::*, qint32 R::*, bool R::*, QString R::*>;

enum class Default { Text, DataFolder, PrinterDevice, PrinterPort, PrinterDriver };

struct Line {
    Member member;
    const char* text; // the default, for Default::Text
    Default kind = Default::Text;
};

const Line lines[ProgramSettingsLines] = {
    {&R::PictureColor, "0"},
    {&R::PaperSize, "0"},
    {&R::ImportFolder, "", Default::DataFolder},
    {&R::ReportPrinterDevice, "", Default::PrinterDevice},
    {&R::ReportPrinterPort, "", Default::PrinterPort},
    {&R::ReportPrinterDriver, "", Default::PrinterDriver},
    {&R::LabelPrinterDevice, "", Default::PrinterDevice},
    {&R::LabelPrinterPort, "", Default::PrinterPort},
    {&R::LabelPrinterDriver, "", Default::PrinterDriver},
    {&R::BaseCountry, "USA"},
    {&R::FtpAddress, "No FTP"},
    {&R::HeatRefreshDelay, "30"},
    {&R::EventRefreshDelay, "60"},
    {&R::RestoreFolder, "", Default::DataFolder},
    {&R::FtpUserName, " "},
    {&R::FtpPassword, " "},
    {&R::FtpDirectory, " "},
    {&R::FtpServerType, "0"},
    {&R::FinishTimerPort, "0"},
    {&R::ScoreboardPort, "0"},
    {&R::FinishTimerKind, "WTCH"},
    {&R::ScoreboardKind, "NONE"},
    {&R::EnterKeyMovesField, "0"},
    {&R::PrinterCopies, "1"},
    {&R::PrintDirect, "0"},
    {&R::FieldTimerKind, "NONE"},
    {&R::FieldTimerPort, "0"},
    {&R::ButtonTimerKind, "NONE"},
    {&R::ButtonTimerPort, "0"},
    {&R::FinishTimerBaud, "9600"},
    {&R::FinishTimerFolder, "", Default::DataFolder},
    {&R::FieldTimerFolder, "", Default::DataFolder},
    {&R::FinishScheduleSession, "0"},
    {&R::FieldScheduleSession, "0"},
    {&R::FinishStartLists, "0"},
    {&R::FieldStartLists, "0"},
    {&R::WebEventOrder, "0"},
    {&R::ScoreboardRows, "80"},
    {&R::ScoreboardColumns, "128"},
    {&R::ScoreboardLineGap, "1"},
    {&R::ScoreboardFontHeight, "7"},
    {&R::ScoreboardFontWidth, "5"},
    {&R::ScoreboardResultRows, "8"},
    {&R::ScoreboardNameCase, "0"},
    {&R::ScoreboardNameForm, "0"},
    {&R::ScoreboardCycleDelay, "8"},
    {&R::ScoreboardBaud, "9600"},
    {&R::ScoreboardFontChoice, "3"},
    {&R::ScoreboardBaudChoice, "4"},
    {&R::ScoreboardResultOrder, "F"},
    {&R::ScoreboardFieldUnits, "M"},
    {&R::ScoreboardMultiUnits, "M"},
    {&R::ScoreboardFontIntensity, "16"},
    {&R::ScoreboardMaxPlaceSize, "9"},
    {&R::ScoreboardTeamAbbr, "0"},
    {&R::ScoreboardDoubleColumn, "0"},
    {&R::ScoreboardCombineScreens, "0"},
    {&R::UnseededHeats, "1"},
    {&R::WebFunctionKeys, "-1"},
    {&R::WebPictureLinks, "0"},
    {&R::BarCodePort, "0"},
    {&R::TimerTeamName, "0"},
    {&R::SemicolonImportFolder, "", Default::DataFolder},
};

constexpr int FtpAddressLine = 10;
constexpr int FtpPasswordLine = 15;
constexpr int PrinterCopiesLine = 23;

// Line 15 of the file when the FTP password is in the keyring; the password never is in the file.
const QString KeyringMarker = QStringLiteral("(in keyring)");
const QString FtpPasswordKey = QStringLiteral("FtpPassword");

std::function<PrinterNames()>& printerSource()
{
    static std::function<PrinterNames()> source;
    return source;
}

// The number at the start of the text (0 when it starts with none), rounded to the nearest
// whole number, halves to the even one; "12abc" is 12, "45.5" is 46, "44.5" is 44.
template <typename T>
T readNumber(const QString& text, int line)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return 0;
    const double value = std::nearbyint(m.captured(0).toDouble());
    if (value < double(std::numeric_limits<T>::min()) || value > double(std::numeric_limits<T>::max()))
        throw errors::Error(errors::err::Overflow,
                            QStringLiteral("Overflow: line %1 of %2 holds %3.").arg(line).arg(systemSettingsFile(), text));
    return T(value);
}

QString lineText(const R& settings, int line)
{
    return std::visit(
        [&](auto member) -> QString {
            using T = std::decay_t<decltype(settings.*member)>;
            if constexpr (std::is_same_v<T, bool>)
                return settings.*member ? QStringLiteral("-1") : QStringLiteral("0");
            else if constexpr (std::is_same_v<T, QString>)
                return settings.*member;
            else
                return QString::number(settings.*member);
        },
        lines[line].member);
}

void setFromText(R& settings, int line, const QString& text)
{
    std::visit(
        [&](auto member) {
            using T = std::decay_t<decltype(settings.*member)>;
            if constexpr (std::is_same_v<T, bool>)
                settings.*member = text != QLatin1String("0");
            else if constexpr (std::is_same_v<T, QString>)
                settings.*member = text;
            else
                settings.*member = readNumber<T>(text, line);
        },
        lines[line].member);
}

// Where the FTP password goes when no keyring service answers: a file only the user can read.
QString secretsFile()
{
    return QDir(files::programFolder()).filePath(QStringLiteral("velmora.secrets"));
}

// The password from the keyring, else from the owner-only file; empty when neither has it.
QString readSecret()
{
    QString value;
    if (SecretStore::current().read(FtpPasswordKey, &value, nullptr) && !value.isEmpty())
        return value;
    if (!FileSecretStore(secretsFile()).read(FtpPasswordKey, &value, nullptr))
        value.clear();
    return value;
}

// Into the keyring; without one, into the owner-only file, and the user is told when that file
// is first made.
bool storeSecret(const QString& value, QString* error)
{
    FileSecretStore file(secretsFile());
    if (SecretStore::current().write(FtpPasswordKey, value, nullptr)) {
        file.remove(FtpPasswordKey, nullptr);
        return true;
    }
    const bool existed = QFileInfo::exists(file.path());
    if (!file.write(FtpPasswordKey, value, error))
        return false;
    if (!existed)
        ui::Prompt::current().message(QStringLiteral("No keyring service is available, so the FTP password is kept in ")
                                      + QDir::toNativeSeparators(file.path())
                                      + QStringLiteral(", a file only you can read."));
    return true;
}

void forgetSecret()
{
    SecretStore::current().remove(FtpPasswordKey, nullptr);
    FileSecretStore(secretsFile()).remove(FtpPasswordKey, nullptr);
}

} // namespace

ProgramSettingsRecord& ProgramSettings()
{
    static ProgramSettingsRecord settings;
    return settings;
}

QString defaultDataFolder()
{
    return files::meetFolder();
}

void setDefaultPrinterSource(std::function<PrinterNames()> source)
{
    printerSource() = std::move(source);
}

QStringList defaultSystemSettingsLines()
{
    const PrinterNames printer = printerSource() ? printerSource()() : PrinterNames{};
    QStringList texts;
    for (const Line& line : lines) {
        switch (line.kind) {
        case Default::Text: texts << QString::fromLatin1(line.text); break;
        case Default::DataFolder: texts << defaultDataFolder(); break;
        case Default::PrinterDevice: texts << printer.device; break;
        case Default::PrinterPort: texts << printer.port; break;
        case Default::PrinterDriver: texts << printer.driver; break;
        }
    }
    return texts;
}

void LoadSystemSettings(ProgramSettingsRecord& settings)
{
    const QString path = systemSettingsFile();
    QStringList texts = defaultSystemSettingsLines();
    QString error;
    const bool existed = QFileInfo::exists(path);
    if (existed) {
        QStringList read;
        if (!files::readLines(path, &read, &error))
            throw errors::Error(errors::err::FileAccess, error);
        for (int i = 0; i < read.size() && i < ProgramSettingsLines; ++i)
            texts[i] = read[i].trimmed();
    }

    // A password left in the file by an older installation moves to the keyring.
    QString password = texts[FtpPasswordLine];
    if (password == KeyringMarker) {
        password = readSecret();
    } else if (!password.trimmed().isEmpty()) {
        if (!storeSecret(password, &error))
            throw errors::Error(errors::err::DeviceIO, QStringLiteral("The FTP password cannot be put away: %1").arg(error));
        texts[FtpPasswordLine] = KeyringMarker;
    }

    for (int line = 0; line < ProgramSettingsLines; ++line) {
        if (line != FtpPasswordLine)
            setFromText(settings, line, texts[line]);
    }
    settings.FtpPassword = password.isEmpty() ? QStringLiteral(" ") : password;
    if (settings.PrinterCopies == 0)
        settings.PrinterCopies = 1;
    if (!existed)
        settings.FtpAddress = QStringLiteral(" "); // the new file says "No FTP"; memory holds a blank

    // The file keeps the texts as read (or defaulted), completed to exactly 63 lines.
    if (!files::writeLines(path, texts, &error))
        throw errors::Error(errors::err::FileAccess, error);
}

bool SaveSystemSettings(const ProgramSettingsRecord& settings)
{
    const QString path = systemSettingsFile();
    QStringList texts;
    for (int line = 0; line < ProgramSettingsLines; ++line)
        texts << lineText(settings, line);
    texts[PrinterCopiesLine] = settings.PrinterCopies == 0 ? QStringLiteral("1") : texts[PrinterCopiesLine];

    // The secret's store never stops the settings file: both are written, a failure of either is
    // reported.
    QString error;
    bool ok = true;
    if (settings.FtpPassword.trimmed().isEmpty()) {
        forgetSecret();
        texts[FtpPasswordLine] = settings.FtpPassword;
    } else {
        ok = storeSecret(settings.FtpPassword, &error);
        texts[FtpPasswordLine] = KeyringMarker;
    }
    QString fileError;
    if (!files::writeLines(path, texts, &fileError)) {
        ok = false;
        error = fileError;
    }
    if (!ok) {
        ui::Prompt::current().message(QStringLiteral("Problem writing to Korvex system file: ") + path
                                      + QStringLiteral(" - ") + error);
        return false;
    }
    return true;
}

namespace {

QString nameOf(const QString& code, std::initializer_list<std::pair<const char*, const char*>> table)
{
    for (const auto& [c, name] : table) {
        if (code == QLatin1String(c))
            return QString::fromLatin1(name);
    }
    return QString();
}

} // namespace

QString GetTimerName(const ProgramSettingsRecord& settings)
{
    return nameOf(settings.FinishTimerKind, {{"WTCH", "Watch Timing"},
                                             {"LYNXS", "FinishLynx Serial Mode"},
                                             {"LYNXF", "FinishLynx File Sharing Mode"},
                                             {"HAWK", "Omega Hawkeye"},
                                             {"MACF", "MacFinish"},
                                             {"SCANO", "Scan-O-Vision"}});
}

QString GetScoreboardName(const ProgramSettingsRecord& settings)
{
    return nameOf(settings.ScoreboardKind, {{"NONE", "None configured"},
                                            {"DAKM", "Daktronics Full Matrix"},
                                            {"DAKF", "Daktronics Fixed Digit"},
                                            {"DAKS", "Daktronics Small Matrix"},
                                            {"FAIRM", "Fairtron/TransLux Full Matrix"},
                                            {"FAIRF", "Fairtron/TransLux Fixed Digit"},
                                            {"GEN", "Generic"}});
}

QString GetFieldTimerName(const ProgramSettingsRecord& settings)
{
    return nameOf(settings.FieldTimerKind,
                  {{"NONE", "None configured"}, {"FLYNXS", "Serial Mode"}, {"FLYNXF", "File Sharing Mode"}});
}

QString GetButtonTimerName(const ProgramSettingsRecord& settings)
{
    return nameOf(settings.ButtonTimerKind, {{"NONE", "None configured"},
                                             {"SPRINT8", "Time Tech Sprint 8"},
                                             {"TMACH", "Time Machine"},
                                             {"CHRON", "Chronomix 737"},
                                             {"NIELK", "Nielsen-Kellerman Watch"},
                                             {"POWRT", "Omega Power Time"}});
}

} // namespace velmora::database
