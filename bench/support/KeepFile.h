#pragma once

// With VELMORA_BENCH_KEEP naming a folder, a benchmark keeps the last file it wrote there, so that
// the files of two builds can be compared byte for byte.
#include <QDir>
#include <QFile>
#include <QString>

namespace velmora::bench {

// Where the file `name` is kept; empty when nothing is kept.
inline QString keptPath(const char* name)
{
    const QString folder = qEnvironmentVariable("VELMORA_BENCH_KEEP");
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QString::fromLatin1(name));
}

// Keeps a copy of the file `path` under `name`.
inline void keepFile(const QString& path, const char* name)
{
    const QString kept = keptPath(name);
    if (kept.isEmpty())
        return;
    QFile::remove(kept);
    QFile::copy(path, kept);
}

} // namespace velmora::bench
