/*
 * Works out where the program, meet, resource and update folders lie, and which copy of a shipped
 * file is used. The three overrides are static state that is asked first; other paths are built
 * from the results at each call, so a change of override reaches them at once. A resource lookup
 * goes through programFolder(), then activeUpdateFolder(), which compares the update's VERSION
 * file with the program's version, then resourcesFolder(). Only prepareFolders() and
 * recoverUpdateFolder() change the disk.
 */
#include "platform/files/Folders.h"

#include "platform/files/ProgramFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace velmora::files {

namespace {
QString& programOverride()
{
    static QString path;
    return path;
}
QString& meetOverride()
{
    static QString path;
    return path;
}
QString& resourcesOverride()
{
    static QString path;
    return path;
}

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}
} // namespace

QString programFolder()
{
    // An empty override means none is set, so an empty path can never be chosen as a folder.
    if (!programOverride().isEmpty())
        return programOverride();
    QString path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(path).filePath(QStringLiteral("velmora"));
}

QString meetFolder()
{
    if (!meetOverride().isEmpty())
        return meetOverride();
    return QDir::home().filePath(QStringLiteral("zorvs"));
}

QString resourcesFolder()
{
    if (!resourcesOverride().isEmpty())
        return resourcesOverride();
    // An installed program keeps its resources in ../share/velmora beside bin/; a program run
    // from its build folder uses the source tree's.
    const QString installed =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/velmora/resources"));
    // Without an application object the source tree's folder is used. The cleaned path has no ".."
    // left in it: /usr/bin/../share/velmora/resources comes back as /usr/share/velmora/resources.
    if (QCoreApplication::instance() && QFileInfo::exists(installed))
        return QDir::cleanPath(installed);
    return QStringLiteral(VELMORA_SOURCE_RESOURCES);
}

// Both folders are replaced at each call, so a caller changing one must pass the other again to
// keep it.
void overrideFolders(const QString& program, const QString& meet)
{
    programOverride() = program;
    meetOverride() = meet;
}

void overrideResourcesFolder(const QString& folder) { resourcesOverride() = folder; }

QString programVersion() { return QStringLiteral(VELMORA_VERSION); }

int compareVersions(const QString& a, const QString& b)
{
    // Runs of other characters compare character by character, letters before the rest and '~'
    // before even the end; runs of digits compare as numbers.
    const QByteArray left = a.trimmed().toLatin1();
    const QByteArray right = b.trimmed().toLatin1();
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    // The weight of a character in a non-digit run: '~' is -1, the end or a digit 0, a letter its
    // code, anything else 256 and up. So "1.2~a" comes before "1.2", and "1.2" before "1.2La".
    const auto order = [&](const QByteArray& s, qsizetype i) {
        if (i >= s.size() || isDigit(s.at(i)))
            return 0;
        const char c = s.at(i);
        if (isLetter(c))
            return int(c);
        if (c == '~')
            return -1;
        return int(static_cast<unsigned char>(c)) + 256;
    };
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < left.size() || j < right.size()) {
        // One side may already stand at a digit or its end, which weighs 0. No non-digit weighs 0,
        // so the two then differ and the loop returns; neither index runs past its end.
        while ((i < left.size() && !isDigit(left.at(i))) || (j < right.size() && !isDigit(right.at(j)))) {
            const int l = order(left, i);
            const int r = order(right, j);
            if (l != r)
                return l < r ? -1 : 1;
            ++i;
            ++j;
        }
        // Leading zeros carry no value, so "1.02" equals "1.2". They must go before the digits are
        // paired, as the longer run is taken for the larger number below.
        while (i < left.size() && left.at(i) == '0')
            ++i;
        while (j < right.size() && right.at(j) == '0')
            ++j;
        // The first differing digit decides only when both runs are equally long. For 10 against 9
        // it is negative, but the left still has a digit left over, so the left is larger. No
        // number is converted, so long runs can't overflow.
        int firstDifference = 0;
        while (i < left.size() && j < right.size() && isDigit(left.at(i)) && isDigit(right.at(j))) {
            if (firstDifference == 0)
                firstDifference = left.at(i) - right.at(j);
            ++i;
            ++j;
        }
        if (i < left.size() && isDigit(left.at(i)))
            return 1;
        if (j < right.size() && isDigit(right.at(j)))
            return -1;
        if (firstDifference != 0)
            return firstDifference < 0 ? -1 : 1;
    }
    return 0;
}

QString updateFolder() { return QDir(programFolder()).filePath(QStringLiteral("update")); }

QString installedUpdateVersion()
{
    QFile file(QDir(updateFolder()).filePath(QStringLiteral("VERSION")));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(file.read(64)).trimmed();
}

QString activeUpdateFolder()
{
    const QString version = installedUpdateVersion();
    // An update of the program's own version is not active: with program 1.2Lb, an update 1.2Lb
    // gives an empty path and 1.2Lc gives the folder.
    if (version.isEmpty() || compareVersions(version, programVersion()) <= 0)
        return QString();
    return updateFolder();
}

void recoverUpdateFolder()
{
    const QString current = updateFolder();
    const QString previous = current + QStringLiteral(".old");
    const QString staging = current + QStringLiteral(".new");
    // This must come before the loop below, which deletes the ".old" folder. The ".new" folder is
    // never put in place here, even when no current folder exists.
    if (!QFileInfo::exists(current) && QFileInfo::exists(previous))
        QDir().rename(previous, current);
    for (const QString& left : {previous, staging}) {
        if (QFileInfo::exists(left))
            QDir(left).removeRecursively();
    }
}

QStringList resourceSearchFolders()
{
    QStringList folders{programFolder()};
    const QString update = activeUpdateFolder();
    if (!update.isEmpty())
        folders << update;
    folders << resourcesFolder();
    return folders;
}

QString resourceFile(const QString& relativePath)
{
    const QStringList folders = resourceSearchFolders();
    // The last folder is left out of the search: its path is returned unchecked, so callers get a
    // path even when the file is nowhere. The list holds at least the program and resources
    // folders, so last() is valid.
    for (qsizetype i = 0; i + 1 < folders.size(); ++i) {
        const QString candidate = QDir(folders.at(i)).filePath(relativePath);
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return QDir(folders.last()).filePath(relativePath);
}

bool prepareFolders(QString* error)
{
    const QString program = programFolder();
    // mkpath() makes missing parents and succeeds on a folder that exists, so this can run at each
    // start. The first failure ends the loop; folders made before it stay.
    for (const QString& folder : {program, QDir(program).filePath(ReportsFolderName), meetFolder()}) {
        if (!QDir().mkpath(folder)) {
            setError(error, QStringLiteral("Can't create the folder %1").arg(QDir::toNativeSeparators(folder)));
            return false;
        }
    }
    return true;
}

} // namespace velmora::files
