#pragma once

// Shared by the harnesses that feed whole interchange files to the entries import and the
// results merge: reading an input as such a file, the meet's events, and what every result
// and refusal must hold. Options they share: bit 0 decimal comma; bit 6 lines finished with
// valid check values; bit 7 the answer to every question.

#include "FuzzSupport.h"

#include "common/SystemFormats.h"
#include "database/MeetSession.h"
#include "interchange/EntriesImport.h"
#include "interchange/InterchangeLine.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "platform/files/TextFile.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace velmora::fuzz {

// The bodies of the entries import, results merge and records import harnesses, one input
// each; the fuzzers' benchmark times the first two.
int EntriesImportInput(const std::uint8_t* data, std::size_t size);
int ResultsMergeInput(const std::uint8_t* data, std::size_t size);
int RecordsImportInput(const std::uint8_t* data, std::size_t size);

// The folder of the harnesses' meets: in memory where the system offers it (/dev/shm), so that
// the engine's syncs cost nothing and a run makes thousands of inputs a second.
inline QString meetPath(const QString& name)
{
    static QTemporaryDir folder(QFileInfo(QStringLiteral("/dev/shm")).isDir()
                                    ? QStringLiteral("/dev/shm/velmora-fuzz-XXXXXX")
                                    : QDir::tempPath() + QStringLiteral("/velmora-fuzz-XXXXXX"));
    return folder.filePath(name);
}

// The bytes of a non-empty input after its options byte, read as Windows-1252 the way the file
// layer reads an interchange file.
inline QString windows1252Text(const std::uint8_t* data, std::size_t size)
{
    return files::fromWindows1252(QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));
}

// Sets the meet's decimal separator for the next input: a comma when option bit 0 is set.
inline void useDecimalSeparator(database::MeetSession& session, std::uint8_t options)
{
    common::SystemFormats formats;
    formats.decimalPoint = !(options & 1);
    session.services().setFormats(formats);
}

// Appends the lines of `text` to `lines` as the loader gives them, padded to their read width.
// With option bit 6 each line is first cut to its body, cleared of what no line may hold and
// finished with a valid check value (the type-12 kind for a download), so that random fields
// reach the import itself.
inline void appendFileLines(QStringList& lines, const QString& text, std::uint8_t options, bool download = false)
{
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (options & 64) {
            QString body = line.left(interchange::BodyWidth);
            body.remove(QChar(10)).remove(QChar(13)).remove(QChar(26));
            for (QChar& c : body) {
                if (interchange::windows1252Code(c) < 0)
                    c = QLatin1Char('?');
            }
            line = download ? body.leftJustified(interchange::BodyWidth, QLatin1Char(' '))
                                  + interchange::OnlineEntryLineChecksum(body.leftJustified(interchange::BodyWidth, QLatin1Char(' ')))
                            : interchange::FinishInterchangeLine(body);
        }
        // A download is handed over as split, a file as the loader reads it.
        lines.append(download ? line : interchange::PadInterchangeLine(line));
    }
}

// Adds an event of all ages, measured in metres, to the meet.
inline void addEvent(db::Database& m, int no, const char* indRel, const char* gender, double distance,
                     const char* kind, const char* trkField, const char* status, int rounds)
{
    db::NewRow row = m.addNew(QStringLiteral("Event"));
    row.set(QStringLiteral("Event_no"), no);
    row.set(QStringLiteral("Ind_rel"), QString::fromLatin1(indRel));
    row.set(QStringLiteral("Event_gender"), QString::fromLatin1(gender));
    row.set(QStringLiteral("Event_sex"), QString::fromLatin1(gender));
    row.set(QStringLiteral("Event_dist"), distance);
    row.set(QStringLiteral("Event_stroke"), QString::fromLatin1(kind));
    row.set(QStringLiteral("Trk_Field"), QString::fromLatin1(trkField));
    row.set(QStringLiteral("Low_age"), 0);
    row.set(QStringLiteral("High_Age"), 109);
    row.set(QStringLiteral("Event_stat"), QString::fromLatin1(status));
    row.set(QStringLiteral("Seed_Meas"), QStringLiteral("M"));
    row.set(QStringLiteral("Res_Meas"), QStringLiteral("M"));
    row.set(QStringLiteral("Event_rounds"), rounds);
    row.update();
}

// What every import or merge that ran must hold: its exceptions counted, listed and flagged alike.
inline void checkResult(const interchange::EntriesImportResult& r, const QString& text)
{
    check(r.counts.exceptions == (r.exceptions.rowCount() > 0 ? r.exceptions.lastRow() : 0), text,
          "every exception has its row");
    check(r.hadExceptions == (r.counts.exceptions > 0), text, "the exceptions flag follows the count");
}

// What every refused file must hold: the refusal names its line.
inline void checkRefusal(const errors::Error& e, const QString& text)
{
    check(e.text().startsWith(QStringLiteral("line ")), text, "a refusal names its line");
}

} // namespace velmora::fuzz
