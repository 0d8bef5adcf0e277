#pragma once

// The skeleton of every writer of a fixed-width interchange file (entries, rosters, results for
// the club program, merge results, advancers): the header and meet lines that open the file, the
// counts the counts window hears, the team records held back until the team's first athlete or
// relay, and the work file written only when complete. A format's writer derives from
// InterchangeFileWriter and writes its own lines only. Files of another shape (the semicolon
// file, the meet-events file, the web pages) do not use it.
#include "common/MeetSettingsRecord.h"
#include "common/SystemFormats.h"
#include "interchange/EntriesExport.h"
#include "interchange/ExportWork.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace velmora::db {
class Database;
class Row;
} // namespace velmora::db

namespace velmora::interchange {

// The column list of a SELECT that names what it reads: each column once, in the given order.
QString SelectColumns(const QStringList& columns);

// The columns a line builder reads, by number, in the rows of one statement: each name's
// position is found in the first row that asks for it, so that the thousands of rows of an
// export are read by position rather than by name. Values read as db::Row reads them; a name
// the rows lack throws as db::Row does.
class RowColumns {
public:
    // `names` (one per column number) must outlive the reader: a writer's table of names.
    RowColumns(const QString* names, int count) : m_names(names), m_at(std::size_t(count), Unknown) {}

    bool has(const db::Row& row, int k) const { return at(row, k) >= 0; }
    const QVariant& value(const db::Row& row, int k) const;
    // The stored types of the db layer are read straight; others convert as QVariant does.
    QString text(const db::Row& row, int k) const
    {
        const QVariant& v = value(row, k);
        if (v.isNull())
            return QString(QLatin1String(""));
        if (v.typeId() == QMetaType::QString)
            return *static_cast<const QString*>(v.constData());
        return v.toString();
    }
    qint64 whole(const db::Row& row, int k) const
    {
        const QVariant& v = value(row, k);
        if (v.isNull())
            return 0;
        switch (v.typeId()) {
        case QMetaType::Int: return *static_cast<const int*>(v.constData());
        case QMetaType::LongLong: return *static_cast<const qlonglong*>(v.constData());
        default: return v.toLongLong();
        }
    }
    int toInt(const db::Row& row, int k) const
    {
        const QVariant& v = value(row, k);
        if (v.isNull())
            return 0;
        if (v.typeId() == QMetaType::Int)
            return *static_cast<const int*>(v.constData());
        return v.toInt();
    }
    bool flag(const db::Row& row, int k) const
    {
        const QVariant& v = value(row, k);
        if (v.isNull())
            return false;
        if (v.typeId() == QMetaType::Bool)
            return *static_cast<const bool*>(v.constData());
        return v.toBool();
    }
    double number(const db::Row& row, int k) const
    {
        const QVariant& v = value(row, k);
        return v.isNull() ? 0.0 : v.toDouble();
    }
    float single(const db::Row& row, int k) const { return singleOf(value(row, k)); }
    // QVariant::toFloat, a stored single read straight.
    static float singleOf(const QVariant& v)
    {
        if (v.typeId() == QMetaType::Float)
            return *static_cast<const float*>(v.constData());
        return v.toFloat();
    }

private:
    static constexpr int Unknown = -2;
    int at(const db::Row& row, int k) const;

    const QString* m_names;
    mutable std::vector<int> m_at;
    mutable int m_width = -1; // the column count of the rows the positions were found in
};

class InterchangeFileWriter {
protected:
    InterchangeFileWriter(ExportWorkFile& work, const ExportProgress& progress) : m_work(work), m_progress(progress) {}

    // The header line of the file type (of a teams-only rosters file), then the meet's B1 and B2.
    void writeOpening(db::Database& meet, const common::MeetSettingsRecord& settings,
                      const common::SystemFormats& formats, int fileType, const ExportProducer& producer,
                      bool teamsOnly = false);
    void add(const QString& line) { m_work.add(line); }

    // The counts and whole seconds so far, to the counts window.
    void tell();
    // The seconds moved on: told with the counts.
    void tick()
    {
        m_elapsed.grew();
        tell();
    }

    // The team's C1 line and those of C2 to C6 that hold anything, kept until writeTeamLines().
    void holdTeamLines(const db::Row& team, const QString& teamCode, const common::MeetSettingsRecord& settings);
    // The held team lines, once, before the team's first athlete or relay; the team is counted.
    void writeTeamLines();

    // The team's athletes by name (of the sex "F" or "M", of both otherwise), read by the columns
    // of their D1 lines and, with `addresses`, of their address lines.
    static std::vector<db::Row> teamAthletes(db::Database& meet, const QVariant& teamNo, const QString& sex,
                                             bool addresses);

    // Counts an athlete or a team once in the file, whatever lines name it again; true when new.
    bool countAthlete(qint32 athNo);
    void countTeam(qint32 teamNo);

    // Writes the work file (see ExportWorkFile::commit) and gives the counts and seconds.
    EntriesExportResult finish();
    EntriesExportResult result() const;

    ExportCounts m_counts;

private:
    ExportWorkFile& m_work;
    const ExportProgress& m_progress;
    ElapsedSeconds m_elapsed;
    QStringList m_teamLines;
    QSet<qint32> m_athletesCounted;
    QSet<qint32> m_teamsCounted;
};

} // namespace velmora::interchange
