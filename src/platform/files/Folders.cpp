#include "platform/files/Folders.h"

#include "platform/files/ProgramFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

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

QString resourceFile(const QString& relativePath)
{
    const QString own = QDir(programFolder()).filePath(relativePath);
    if (QFileInfo(own).isFile())
        return own;
    return QDir(resourcesFolder()).filePath(relativePath);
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
