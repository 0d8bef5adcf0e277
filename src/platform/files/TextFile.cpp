#include "platform/files/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace velmora::files {

namespace {
void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}
} // namespace

QByteArray toWindows1252(const QString& text, bool* ok)
{
    QStringEncoder encoder("windows-1252");
    QByteArray bytes = encoder(text);
    if (ok)
        *ok = !encoder.hasError();
    return bytes;
}

QString fromWindows1252(const QByteArray& bytes)
{
    QStringDecoder decoder("windows-1252");
    return decoder(bytes);
}

bool readText(const QString& path, QString* text, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("Can't read %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
        return false;
    }
    *text = fromWindows1252(file.readAll());
    return true;
}

bool readLines(const QString& path, QStringList* lines, QString* error)
{
    QString text;
    if (!readText(path, &text, error))
        return false;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList result = text.split(QLatin1Char('\n'));
    if (!result.isEmpty() && result.last().isEmpty())
        result.removeLast(); // the ending of the last line
    *lines = result;
    return true;
}

bool readLinesOver(const QString& path, QStringList& lines, QString* error)
{
    if (!QFileInfo::exists(path))
        return writeLines(path, lines, error);
    QStringList read;
    if (!readLines(path, &read, error))
        return false;
    for (int i = 0; i < lines.size() && i < read.size(); ++i)
        lines[i] = read.at(i).trimmed();
    return true;
}

bool writeText(const QString& path, const QString& text, QString* error)
{
    bool encoded = false;
    const QByteArray bytes = toWindows1252(text, &encoded);
    if (!encoded) {
        setError(error, QStringLiteral("%1: the text holds characters that Windows-1252 cannot store")
                            .arg(QDir::toNativeSeparators(path)));
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        setError(error, QStringLiteral("Can't write %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
        return false;
    }
    return true;
}

bool writeLines(const QString& path, const QStringList& lines, QString* error)
{
    QString text;
    for (const QString& line : lines) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    return writeText(path, text, error);
}

bool isPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

QString findFileNoCase(const QString& folder, const QString& name)
{
    if (!isPlainFileName(name))
        return QString();
    const QDir dir(folder);
    if (dir.exists(name))
        return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return QString();
}

} // namespace velmora::files
