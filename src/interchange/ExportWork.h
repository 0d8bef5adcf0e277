#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <functional>

namespace velmora::interchange {

// Who made an interchange file and when, as its header line says: the organisation name, the
// program's release label and the moment of writing. The program passes its own name and release
// label (ExportCommands); tests pass fixed values and a fixed clock.
struct ExportProducer {
    QString organisation;
    QString version;
    QDateTime now;
};

// The counts the counts window shows while an export writes.
struct ExportCounts {
    int teams = 0;
    int athletes = 0;
    int entries = 0;
    int relays = 0;
    int relayNames = 0;
};
// Hears the counts and the whole seconds since the export began.
using ExportProgress = std::function<void(const ExportCounts&, float elapsed)>;

// The lines of an export's work file, written in one piece when the export is complete: a failed
// or abandoned export leaves the file of the export before it as it was.
class ExportWorkFile {
public:
    explicit ExportWorkFile(QString path) : m_path(std::move(path)) {}
    void add(const QString& line) { m_lines.append(line); }
    const QStringList& lines() const { return m_lines; }
    const QString& path() const { return m_path; }
    // Writes the lines (Windows-1252, CR LF) through a temporary file that then replaces the
    // work file. Throws errors::Error when the file cannot be written.
    void commit() const;

private:
    QString m_path;
    QStringList m_lines;
};

// The whole seconds since the start, and whether they grew since they were last told.
class ElapsedSeconds {
public:
    ElapsedSeconds() { m_clock.start(); }
    // True when the whole seconds have grown since the last call that said so.
    bool grew();
    float shown() const { return float(m_shown); }

private:
    QElapsedTimer m_clock;
    qint64 m_shown = 0;
};

// Whether columns 3-118 of a record hold anything but blanks.
bool RecordHasContent(const QString& line);

} // namespace velmora::interchange
