#include "platform/files/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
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

bool prepareFolders(QString* error)
{
    const QString program = programFolder();
    for (const QString& folder : {program, meetFolder()}) {
        if (!QDir().mkpath(folder)) {
            setError(error, QStringLiteral("Can't create the folder %1").arg(QDir::toNativeSeparators(folder)));
            return false;
        }
    }
    const QDir source(resourcesFolder());
    if (!source.exists())
        return true;
    QDirIterator it(source.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString relative = source.relativeFilePath(from);
        const QString to = QDir(program).filePath(relative);
        if (QFileInfo::exists(to))
            continue; // the user's copy wins: settings and edited files are never overwritten
        if (!QDir().mkpath(QFileInfo(to).path()) || !QFile::copy(from, to)) {
            setError(error, QStringLiteral("Can't copy %1 into %2").arg(relative, QDir::toNativeSeparators(program)));
            return false;
        }
        QFile::setPermissions(to, QFile::permissions(to) | QFile::WriteOwner);
    }
    return true;
}

} // namespace velmora::files
