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
    if (QCoreApplication::instance() && QFileInfo::exists(installed))
        return QDir::cleanPath(installed);
    return QStringLiteral(VELMORA_SOURCE_RESOURCES);
}

void overrideFolders(const QString& program, const QString& meet)
{
    programOverride() = program;
    meetOverride() = meet;
}

void overrideResourcesFolder(const QString& folder) { resourcesOverride() = folder; }

QString programVersion() { return QStringLiteral(VELMORA_VERSION); }

int compareVersions(const QString& a, const QString& b)
{
    const QStringList left = a.trimmed().split(QLatin1Char('.'));
    const QStringList right = b.trimmed().split(QLatin1Char('.'));
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        const qlonglong l = i < left.size() ? left.at(i).toLongLong() : 0;
        const qlonglong r = i < right.size() ? right.at(i).toLongLong() : 0;
        if (l != r)
            return l < r ? -1 : 1;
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
    if (version.isEmpty() || compareVersions(version, programVersion()) <= 0)
        return QString();
    return updateFolder();
}

void recoverUpdateFolder()
{
    const QString current = updateFolder();
    const QString previous = current + QStringLiteral(".old");
    const QString staging = current + QStringLiteral(".new");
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
    for (const QString& folder : {program, QDir(program).filePath(ReportsFolderName), meetFolder()}) {
        if (!QDir().mkpath(folder)) {
            setError(error, QStringLiteral("Can't create the folder %1").arg(QDir::toNativeSeparators(folder)));
            return false;
        }
    }
    return true;
}

} // namespace velmora::files
