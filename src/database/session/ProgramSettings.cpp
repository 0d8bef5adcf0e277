#include "database/session/ProgramSettings.h"

#include "platform/errors/Error.h"
#include "database/session/SecretStore.h"
#include "platform/files/Folders.h"
#include "platform/files/TextFile.h"
#include "platform/ui/Prompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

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
    SettingsLine::Line line;
    const char* name; // as messages name the setting
    Member member;
    const char* text; // the default, for Default::Text
    Default kind = Default::Text;
};

constexpr Line lines[ProgramSettingsLines] = {
    {SettingsLine::PictureColor, "PictureColor", &R::PictureColor, "0"},
    {SettingsLine::PaperSize, "PaperSize", &R::PaperSize, "0"},
    {SettingsLine::ImportFolder, "ImportFolder", &R::ImportFolder, "", Default::DataFolder},
    {SettingsLine::ReportPrinterDevice, "ReportPrinterDevice", &R::ReportPrinterDevice, "", Default::PrinterDevice},
    {SettingsLine::ReportPrinterPort, "ReportPrinterPort", &R::ReportPrinterPort, "", Default::PrinterPort},
    {SettingsLine::ReportPrinterDriver, "ReportPrinterDriver", &R::ReportPrinterDriver, "", Default::PrinterDriver},
    {SettingsLine::LabelPrinterDevice, "LabelPrinterDevice", &R::LabelPrinterDevice, "", Default::PrinterDevice},
    {SettingsLine::LabelPrinterPort, "LabelPrinterPort", &R::LabelPrinterPort, "", Default::PrinterPort},
    {SettingsLine::LabelPrinterDriver, "LabelPrinterDriver", &R::LabelPrinterDriver, "", Default::PrinterDriver},
    {SettingsLine::BaseCountry, "BaseCountry", &R::BaseCountry, "USA"},
    {SettingsLine::FtpAddress, "FtpAddress", &R::FtpAddress, "No FTP"},
    {SettingsLine::HeatRefreshDelay, "HeatRefreshDelay", &R::HeatRefreshDelay, "30"},
    {SettingsLine::EventRefreshDelay, "EventRefreshDelay", &R::EventRefreshDelay, "60"},
    {SettingsLine::RestoreFolder, "RestoreFolder", &R::RestoreFolder, "", Default::DataFolder},
    {SettingsLine::FtpUserName, "FtpUserName", &R::FtpUserName, " "},
    {SettingsLine::FtpPassword, "FtpPassword", &R::FtpPassword, " "},
    {SettingsLine::FtpDirectory, "FtpDirectory", &R::FtpDirectory, " "},
    {SettingsLine::FtpServerType, "FtpServerType", &R::FtpServerType, "0"},
    {SettingsLine::FinishTimerPort, "FinishTimerPort", &R::FinishTimerPort, "0"},
    {SettingsLine::ScoreboardPort, "ScoreboardPort", &R::ScoreboardPort, "0"},
    {SettingsLine::FinishTimerKind, "FinishTimerKind", &R::FinishTimerKind, "WTCH"},
    {SettingsLine::ScoreboardKind, "ScoreboardKind", &R::ScoreboardKind, "NONE"},
    {SettingsLine::EnterKeyMovesField, "EnterKeyMovesField", &R::EnterKeyMovesField, "0"},
    {SettingsLine::PrinterCopies, "PrinterCopies", &R::PrinterCopies, "1"},
    {SettingsLine::PrintDirect, "PrintDirect", &R::PrintDirect, "0"},
    {SettingsLine::FieldTimerKind, "FieldTimerKind", &R::FieldTimerKind, "NONE"},
    {SettingsLine::FieldTimerPort, "FieldTimerPort", &R::FieldTimerPort, "0"},
    {SettingsLine::ButtonTimerKind, "ButtonTimerKind", &R::ButtonTimerKind, "NONE"},
    {SettingsLine::ButtonTimerPort, "ButtonTimerPort", &R::ButtonTimerPort, "0"},
    {SettingsLine::FinishTimerBaud, "FinishTimerBaud", &R::FinishTimerBaud, "9600"},
    {SettingsLine::FinishTimerFolder, "FinishTimerFolder", &R::FinishTimerFolder, "", Default::DataFolder},
    {SettingsLine::FieldTimerFolder, "FieldTimerFolder", &R::FieldTimerFolder, "", Default::DataFolder},
    {SettingsLine::FinishScheduleSession, "FinishScheduleSession", &R::FinishScheduleSession, "0"},
    {SettingsLine::FieldScheduleSession, "FieldScheduleSession", &R::FieldScheduleSession, "0"},
    {SettingsLine::FinishStartLists, "FinishStartLists", &R::FinishStartLists, "0"},
    {SettingsLine::FieldStartLists, "FieldStartLists", &R::FieldStartLists, "0"},
    {SettingsLine::WebEventOrder, "WebEventOrder", &R::WebEventOrder, "0"},
    {SettingsLine::ScoreboardRows, "ScoreboardRows", &R::ScoreboardRows, "80"},
    {SettingsLine::ScoreboardColumns, "ScoreboardColumns", &R::ScoreboardColumns, "128"},
    {SettingsLine::ScoreboardLineGap, "ScoreboardLineGap", &R::ScoreboardLineGap, "1"},
    {SettingsLine::ScoreboardFontHeight, "ScoreboardFontHeight", &R::ScoreboardFontHeight, "7"},
    {SettingsLine::ScoreboardFontWidth, "ScoreboardFontWidth", &R::ScoreboardFontWidth, "5"},
    {SettingsLine::ScoreboardResultRows, "ScoreboardResultRows", &R::ScoreboardResultRows, "8"},
    {SettingsLine::ScoreboardNameCase, "ScoreboardNameCase", &R::ScoreboardNameCase, "0"},
    {SettingsLine::ScoreboardNameForm, "ScoreboardNameForm", &R::ScoreboardNameForm, "0"},
    {SettingsLine::ScoreboardCycleDelay, "ScoreboardCycleDelay", &R::ScoreboardCycleDelay, "8"},
    {SettingsLine::ScoreboardBaud, "ScoreboardBaud", &R::ScoreboardBaud, "9600"},
    {SettingsLine::ScoreboardFontChoice, "ScoreboardFontChoice", &R::ScoreboardFontChoice, "3"},
    {SettingsLine::ScoreboardBaudChoice, "ScoreboardBaudChoice", &R::ScoreboardBaudChoice, "4"},
    {SettingsLine::ScoreboardResultOrder, "ScoreboardResultOrder", &R::ScoreboardResultOrder, "F"},
    {SettingsLine::ScoreboardFieldUnits, "ScoreboardFieldUnits", &R::ScoreboardFieldUnits, "M"},
    {SettingsLine::ScoreboardMultiUnits, "ScoreboardMultiUnits", &R::ScoreboardMultiUnits, "M"},
    {SettingsLine::ScoreboardFontIntensity, "ScoreboardFontIntensity", &R::ScoreboardFontIntensity, "16"},
    {SettingsLine::ScoreboardMaxPlaceSize, "ScoreboardMaxPlaceSize", &R::ScoreboardMaxPlaceSize, "9"},
    {SettingsLine::ScoreboardTeamAbbr, "ScoreboardTeamAbbr", &R::ScoreboardTeamAbbr, "0"},
    {SettingsLine::ScoreboardDoubleColumn, "ScoreboardDoubleColumn", &R::ScoreboardDoubleColumn, "0"},
    {SettingsLine::ScoreboardCombineScreens, "ScoreboardCombineScreens", &R::ScoreboardCombineScreens, "0"},
    {SettingsLine::UnseededHeats, "UnseededHeats", &R::UnseededHeats, "1"},
    {SettingsLine::WebFunctionKeys, "WebFunctionKeys", &R::WebFunctionKeys, "-1"},
    {SettingsLine::WebPictureLinks, "WebPictureLinks", &R::WebPictureLinks, "0"},
    {SettingsLine::BarCodePort, "BarCodePort", &R::BarCodePort, "0"},
    {SettingsLine::TimerTeamName, "TimerTeamName", &R::TimerTeamName, "0"},
    {SettingsLine::SemicolonImportFolder, "SemicolonImportFolder", &R::SemicolonImportFolder, "", Default::DataFolder},
};

constexpr bool inLineOrder()
{
    for (int i = 0; i < ProgramSettingsLines; ++i) {
        if (lines[i].line != i)
            return false;
    }
    return true;
}
static_assert(inLineOrder(), "the table follows the file's lines");


// The FTP password's line of the file when the password is in the keyring; the password never is in the file.
const QString KeyringMarker = QStringLiteral("(in keyring)");
const QString FtpPasswordKey = QStringLiteral("FtpPassword");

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
        throw errors::Error(errors::err::Overflow, QStringLiteral("Overflow: the setting %1 of %2 holds %3.")
                                                       .arg(QString::fromLatin1(lines[line].name), systemSettingsFile(), text));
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
QString readSecret(SecretStore& secrets)
{
    QString value;
    if (secrets.read(FtpPasswordKey, &value, nullptr) && !value.isEmpty())
        return value;
    if (!FileSecretStore(secretsFile()).read(FtpPasswordKey, &value, nullptr))
        value.clear();
    return value;
}

// Into the keyring; without one, into the owner-only file, and the user is told when that file
// is first made.
bool storeSecret(SecretStore& secrets, const QString& value, QString* error, ui::Prompt& prompt)
{
    FileSecretStore file(secretsFile());
    if (secrets.write(FtpPasswordKey, value, nullptr)) {
        file.remove(FtpPasswordKey, nullptr);
        return true;
    }
    const bool existed = QFileInfo::exists(file.path());
    if (!file.write(FtpPasswordKey, value, error))
        return false;
    if (!existed)
        prompt.message(QStringLiteral("No keyring service is available, so the FTP password is kept in ")
                                      + QDir::toNativeSeparators(file.path())
                                      + QStringLiteral(", a file only you can read."));
    return true;
}

void forgetSecret(SecretStore& secrets)
{
    secrets.remove(FtpPasswordKey, nullptr);
    FileSecretStore(secretsFile()).remove(FtpPasswordKey, nullptr);
}

} // namespace

QString defaultDataFolder()
{
    return files::meetFolder();
}

QStringList defaultSystemSettingsLines(const PrinterSource& defaultPrinter)
{
    const PrinterNames printer = defaultPrinter ? defaultPrinter() : PrinterNames{};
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

void LoadSystemSettings(SecretStore& secrets, ProgramSettingsRecord& settings, ui::Prompt& prompt,
                        const PrinterSource& defaultPrinter)
{
    const QString path = systemSettingsFile();
    QStringList read;
    QString error;
    const bool existed = QFileInfo::exists(path);
    if (existed && !files::readLines(path, &read, &error))
        throw errors::Error(errors::err::FileAccess, error);
    // The defaults are only worked out for lines the file lacks: the default printer's names
    // come from the printing system, which takes a while to load.
    QStringList texts = read.size() >= ProgramSettingsLines ? read.mid(0, ProgramSettingsLines)
                                                            : defaultSystemSettingsLines(defaultPrinter);
    for (int i = 0; i < read.size() && i < ProgramSettingsLines; ++i)
        texts[i] = read[i].trimmed();

    // A password left in the file by an older installation moves to the keyring.
    QString password = texts[SettingsLine::FtpPassword];
    if (password == KeyringMarker) {
        password = readSecret(secrets);
    } else if (!password.trimmed().isEmpty()) {
        if (!storeSecret(secrets, password, &error, prompt))
            throw errors::Error(errors::err::DeviceIO, QStringLiteral("The FTP password cannot be put away: %1").arg(error));
        texts[SettingsLine::FtpPassword] = KeyringMarker;
    }

    for (int line = 0; line < ProgramSettingsLines; ++line) {
        if (line != SettingsLine::FtpPassword)
            setFromText(settings, line, texts[line]);
    }
    settings.FtpPassword = password.isEmpty() ? QStringLiteral(" ") : password;
    if (settings.PrinterCopies == 0)
        settings.PrinterCopies = 1;
    if (!existed)
        settings.FtpAddress = QStringLiteral(" "); // the new file says "No FTP"; memory holds a blank

    // The file keeps the texts as read (or defaulted), completed to exactly 63 lines. One that
    // has them already, blanks around a line aside (a blank password is saved as one), reads back
    // the same and is left alone: rewritten at every start, it would wait for the disk for nothing.
    bool readsBackTheSame = read.size() == ProgramSettingsLines;
    for (int i = 0; readsBackTheSame && i < ProgramSettingsLines; ++i)
        readsBackTheSame = read[i].trimmed() == texts[i];
    if (!readsBackTheSame && !files::updateLines(path, texts, &error))
        throw errors::Error(errors::err::FileAccess, error);
}

bool SaveSystemSettings(SecretStore& secrets, const ProgramSettingsRecord& settings, ui::Prompt& prompt)
{
    const QString path = systemSettingsFile();
    QStringList texts;
    for (int line = 0; line < ProgramSettingsLines; ++line)
        texts << lineText(settings, line);
    if (settings.PrinterCopies == 0)
        texts[SettingsLine::PrinterCopies] = QStringLiteral("1");

    // The secret's store never stops the settings file: both are written, a failure of either is
    // reported.
    QString error;
    bool ok = true;
    if (settings.FtpPassword.trimmed().isEmpty()) {
        forgetSecret(secrets);
        texts[SettingsLine::FtpPassword] = settings.FtpPassword;
    } else {
        ok = storeSecret(secrets, settings.FtpPassword, &error, prompt);
        texts[SettingsLine::FtpPassword] = KeyringMarker;
    }
    QString fileError;
    const bool written = files::writeLines(path, texts, &fileError);
    if (ok && written)
        return true;
    // The file named once, what kept it from being written and what to do; a file that could not
    // be written holds what it held before.
    const QString named = QDir::toNativeSeparators(path);
    const auto sentence = [](const QString& text) {
        return text.endsWith(u'.') || text.endsWith(u'!') ? text : text + u'.';
    };
    QString text = QStringLiteral("Problem writing to Korvex system file: ");
    if (!written) {
        text += sentence(fileError.contains(named) ? fileError : named + QStringLiteral(": ") + fileError)
              + QStringLiteral(" The settings file was kept as it was.");
        if (!error.isEmpty())
            text += u' ' + sentence(error);
    } else {
        text += named + QStringLiteral(": ") + sentence(error);
    }
    prompt.error(text);
    return false;
}

std::optional<QString> ReadSystemSetting(SettingsLine::Line line)
{
    QStringList texts;
    const QString path = systemSettingsFile();
    if (!QFileInfo::exists(path) || !files::readLines(path, &texts) || line >= texts.size())
        return std::nullopt;
    return texts.at(line).trimmed();
}

bool SaveSystemSetting(SettingsLine::Line line, const ProgramSettingsRecord& settings)
{
    if (line == SettingsLine::FtpPassword)
        return false;
    const QString path = systemSettingsFile();
    QStringList texts;
    if (!QFileInfo::exists(path) || !files::readLines(path, &texts))
        return false;
    for (QString& text : texts)
        text = text.trimmed();
    while (texts.size() <= line)
        texts.append(QString());
    texts[line] = lineText(settings, line);
    return files::writeLines(path, texts);
}

namespace {

// velmora.ini: the installation's settings, written by hand.
QString installationSettingsFile()
{
    return QDir(files::programFolder()).filePath(files::DatabasePasswordsFileName);
}

// A line of an ini file as QSettings reads it: the header of a section, a key's line, or neither
// (a comment, a blank line).
struct IniLine {
    std::optional<QString> section; // a header's section
    QString key;                    // a key line's key...
    QString value;                  // ...and the text after its "=", trimmed
};

IniLine iniLine(const QString& line)
{
    const QString text = line.trimmed();
    if (text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']')))
        return {text.mid(1, text.size() - 2).trimmed(), {}, {}};
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    if (equals <= 0 || text.startsWith(QLatin1Char(';')))
        return {};
    return {std::nullopt, text.left(equals).trimmed(), text.mid(equals + 1).trimmed()};
}

// A value of an ini file as one text. QSettings reads an unquoted value with commas as a list
// (and drops the blanks around them); a password typed into the file so is taken from its line
// whole.
QString wholeValue(const QSettings& file, const QString& section, const QString& key)
{
    const QVariant value = file.value(section + QLatin1Char('/') + key);
    if (value.typeId() != QMetaType::QStringList)
        return value.toString();
    QFile raw(file.fileName());
    if (!raw.open(QIODevice::ReadOnly))
        return value.toStringList().join(QLatin1Char(','));
    // The file as QSettings reads it: UTF-8.
    const QStringList lines = QString::fromUtf8(raw.readAll()).split(QLatin1Char('\n'));
    QString current;
    for (const QString& line : lines) {
        const IniLine read = iniLine(line);
        if (read.section)
            current = *read.section;
        else if (current.compare(section, Qt::CaseInsensitive) == 0 && read.key == key)
            return read.value;
    }
    return value.toStringList().join(QLatin1Char(','));
}

// A list as QSettings writes it into an ini file: an item of address characters as it is, any
// other quoted, with its backslashes, quotes and control characters escaped.
QByteArray iniListText(const QStringList& items)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9.:\\[\\]_-]+$"));
    QStringList texts;
    for (const QString& item : items) {
        if (plain.match(item).hasMatch()) {
            texts << item;
            continue;
        }
        QString quoted = item.startsWith(QLatin1Char('@')) ? QStringLiteral("\"@") : QStringLiteral("\"");
        for (const QChar c : item) {
            if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
                quoted += QLatin1Char('\\') + c;
            else if (c == QLatin1Char('\t'))
                quoted += QStringLiteral("\\t");
            else if (c == QLatin1Char('\n'))
                quoted += QStringLiteral("\\n");
            else if (c == QLatin1Char('\r'))
                quoted += QStringLiteral("\\r");
            else if (c.unicode() >= 32)
                quoted += c;
        }
        texts << quoted + QLatin1Char('"');
    }
    return texts.join(QStringLiteral(", ")).toUtf8();
}

// Where a section stands among the lines of an ini file: its first header, the last line of that
// section that is not blank, and every line of the key in the sections of that name.
struct IniSection {
    qsizetype header = -1;
    qsizetype last = -1;
    QList<qsizetype> keyLines;
};

IniSection findIniSection(const QByteArrayList& lines, const QString& section, const QString& key)
{
    IniSection found;
    bool inFirst = false;
    QString current;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString text = QString::fromUtf8(lines.at(i));
        const IniLine read = iniLine(text);
        if (read.section) {
            current = *read.section;
            inFirst = current == section && found.header < 0;
            if (inFirst)
                found.header = found.last = i;
            continue;
        }
        if (current != section)
            continue;
        if (read.key == key)
            found.keyLines << i;
        if (inFirst && !text.trimmed().isEmpty())
            found.last = i;
    }
    return found;
}

// Writes "key=value" into [section] of an ini file written by hand, or takes the key's line out
// for an empty value, every other line kept byte for byte: a missing line goes after the
// section's last, a missing section at the end of the file, and a section left empty goes with
// its header. The file is replaced whole through a temporary file.
bool writeIniLine(const QString& path, const QString& section, const QString& key, const QByteArray& value,
                  QString* error)
{
    QByteArray original;
    if (QFileInfo::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("Can't read %1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
            return false;
        }
        original = file.readAll();
    } else if (value.isEmpty()) {
        return true;
    }
    QByteArrayList lines = original.split('\n');
    bool endsInNewline = original.isEmpty() || original.endsWith('\n');
    if (endsInNewline)
        lines.removeLast();
    // A new line ends as the file's first line does.
    const QByteArray cr = !lines.isEmpty() && lines.first().endsWith('\r') ? QByteArray("\r") : QByteArray();

    IniSection at = findIniSection(lines, section, key);
    if (!value.isEmpty()) {
        const QByteArray line = key.toUtf8() + '=' + value + cr;
        if (!at.keyLines.isEmpty()) {
            lines[at.keyLines.takeFirst()] = line;
        } else if (at.header >= 0) {
            lines.insert(at.last + 1, line);
        } else {
            lines << '[' + section.toUtf8() + ']' + cr << line;
            endsInNewline = true;
        }
    }
    for (qsizetype i = at.keyLines.size() - 1; i >= 0; --i)
        lines.removeAt(at.keyLines.at(i));
    if (value.isEmpty()) {
        const IniSection left = findIniSection(lines, section, key);
        if (left.header >= 0 && left.last == left.header)
            lines.removeAt(left.header);
    }

    QByteArray bytes = lines.join('\n');
    if (endsInNewline && !lines.isEmpty())
        bytes += '\n';
    return bytes == original || files::writeBytes(path, bytes, error);
}

} // namespace

DatabasePasswords ReadDatabasePasswords()
{
    const QSettings file(installationSettingsFile(), QSettings::IniFormat);
    return {wholeValue(file, QStringLiteral("database"), QStringLiteral("main")),
            wholeValue(file, QStringLiteral("database"), QStringLiteral("second"))};
}

MakerWebPages ReadMakerWebPages()
{
    const QSettings file(installationSettingsFile(), QSettings::IniFormat);
    const auto page = [&file](const QString& key, const QString& fallback) {
        const QString value = wholeValue(file, QStringLiteral("web"), key).trimmed();
        return value.isEmpty() ? fallback : value;
    };
    return {page(QStringLiteral("UpdatesPage"), QStringLiteral("https://velmora.org/updates/")),
            page(QStringLiteral("HomePage"), QStringLiteral("https://velmora.org/"))};
}

namespace {

const QString PlainFtpSitesKey = QStringLiteral("ftp/PlainFtpSites");

QString ftpSiteKey(const QString& address)
{
    QString site = address.trimmed().toLower();
    if (site.startsWith(QLatin1String("ftp://")))
        site = site.mid(6);
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    return site;
}

QStringList savedPlainFtpSites()
{
    const QSettings file(installationSettingsFile(), QSettings::IniFormat);
    return file.value(PlainFtpSitesKey).toStringList();
}

} // namespace

bool PlainFtpAllowed(const ProgramSettingsRecord& settings, const QString& address)
{
    const QString site = ftpSiteKey(address);
    if (site.isEmpty())
        return false;
    const auto notSaved = settings.PlainFtpNotSaved.constFind(site);
    return notSaved != settings.PlainFtpNotSaved.cend() ? *notSaved : savedPlainFtpSites().contains(site);
}

bool SetPlainFtpAllowed(ProgramSettingsRecord& settings, const QString& address, bool allowed, QString* error)
{
    const QString site = ftpSiteKey(address);
    if (site.isEmpty() || PlainFtpAllowed(settings, site) == allowed)
        return true;
    const QStringList before = savedPlainFtpSites();
    QStringList sites = before;
    sites.removeAll(site);
    if (allowed)
        sites.append(site);
    QString why;
    if (sites == before
        || writeIniLine(installationSettingsFile(), QStringLiteral("ftp"), QStringLiteral("PlainFtpSites"),
                        iniListText(sites), &why)) {
        settings.PlainFtpNotSaved.remove(site);
        return true;
    }
    settings.PlainFtpNotSaved.insert(site, allowed);
    if (error)
        *error = why;
    return false;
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
