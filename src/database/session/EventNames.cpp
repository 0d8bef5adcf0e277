/*
 * Keeps a text file of event names, one row per meet kind and kind code, each row pairing a
 * built-in name with the name to show. The built-in table is the master: updating merges the shown
 * names found in the file into it and writes the result back. Reading and saving pass the rows
 * through whole, and loading puts the rows that fit the session's meet into its two name tables.
 * The file is the only link between these steps, so an update or a save reaches a session only
 * when its names are loaded again.
 */
#include "database/session/EventNames.h"

#include "common/TextHelpers.h"
#include "platform/files/Folders.h"
#include "platform/files/TextFile.h"
#include "platform/ui/Prompt.h"

#include <QDir>
#include <QFileInfo>

namespace velmora::database {

namespace {

// A code's place in this string, counted from 1, is its slot in the session's name tables, so
// reordering or inserting a character would move names to other slots.
const QString KindCodes = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ123456789");

// Kind and code together identify a row; the name alone does not, since the ten S rows share one.
struct BuiltIn {
    char kind;
    char code;
    const char* name;
};

// By meet kind (track, swim-bike-run, lifeguard, wheelchair), then kind code.
const BuiltIn builtIns[] = {
    {'T', 'A', "Dash"}, {'T', 'B', "Run"}, {'T', 'C', "Mile Run"}, {'T', 'D', "Race Walk"},
    {'T', 'E', "Hurdles"}, {'T', 'H', "Steeplechase"}, {'T', 'I', "Half Marathon"}, {'T', 'J', "Marathon"},
    {'T', 'K', "High Jump"}, {'T', 'L', "Pole Vault"}, {'T', 'M', "Long Jump"}, {'T', 'N', "Triple Jump"},
    {'T', 'O', "Discus Throw"}, {'T', 'P', "Hammer Throw"}, {'T', 'Q', "Javelin Throw"}, {'T', 'R', "Shot Put"},
    {'T', 'S', "Weight Throw"}, {'T', 'T', "Other"}, {'T', 'W', "Relay"}, {'T', 'X', "Sprint Medley"},
    {'T', 'Y', "Distance Medley"}, {'T', 'Z', "Shuttle Hurdle"}, {'T', '1', "Decathlon"}, {'T', '2', "Heptathlon"},
    {'T', '3', "Indoor Pentathlon"}, {'T', '4', "Outdoor Pentathlon"}, {'T', '5', "Triathlon"},
    {'T', '6', "Weight Pentathlon"}, {'T', '7', "Biathlon"}, {'T', '8', "Tetrathlon"}, {'T', '9', "Octathlon"},
    {'S', 'A', "Swim-Bike-Run"}, {'S', 'B', "Swim-Bike-Run"}, {'S', 'C', "Swim-Bike-Run"},
    {'S', 'D', "Swim-Bike-Run"}, {'S', 'E', "Swim-Bike-Run"}, {'S', 'F', "Swim-Bike-Run"},
    {'S', 'G', "Swim-Bike-Run"}, {'S', 'H', "Swim-Bike-Run"}, {'S', 'I', "Swim-Bike-Run"},
    {'S', 'J', "Swim-Bike-Run"},
    {'L', 'A', "Surf Swim"}, {'L', 'B', "Run-Swim-Run"}, {'L', 'C', "Rescue Board"},
    {'L', 'D', "Internat'l Ironman"}, {'L', 'E', "Intnat'l Ironwoman"}, {'L', 'F', "Surf Ski"},
    {'L', 'G', "Beach Run"}, {'L', 'H', "Beach Flags"}, {'L', 'I', "10'6 Board"}, {'L', 'J', "American Ironman"},
    {'L', 'K', "American Ironwoman"}, {'L', 'L', "Host Event"}, {'L', 'T', "Surfboat"}, {'L', 'U', "Rescue Race"},
    {'L', 'V', "Landline"}, {'L', 'W', "Swim Relay"}, {'L', 'X', "4x100 Beach Relay"},
    {'L', 'Y', "Rescue Board Rescue Race"}, {'L', 'Z', "Host Event"},
    {'W', 'A', "Dash"}, {'W', 'B', "Run"}, {'W', 'C', "Other"}, {'W', 'D', "Table Tennis"}, {'W', 'E', "Slalom"},
    {'W', 'F', "Freestyle"}, {'W', 'G', "Backstroke"}, {'W', 'H', "Breaststroke"}, {'W', 'I', "Butterfly"},
    {'W', 'J', "Indiv Medley"}, {'W', 'K', "Weightlifting"}, {'W', 'L', "Archery"}, {'W', 'M', "Other"},
    {'W', 'N', "Other"}, {'W', 'O', "Discus Throw"}, {'W', 'P', "Club"}, {'W', 'Q', "Javelin Throw"},
    {'W', 'R', "Shot Put"}, {'W', 'S', "Softball"}, {'W', 'T', "Other"}, {'W', 'W', "Relay"}, {'W', 'X', "Other"},
    {'W', 'Y', "Other"},
};

// The fields of a line split at ";" with double quotes dropped, numbered from 0 here; none
// when the line cannot be split.
QStringList splitFields(const QString& line)
{
    QStringList fields;
    int count = 0;
    if (!common::SplitDelimitedLine(line, fields, count, QStringLiteral(";"), true))
        return {};
    // The splitter's first entry is dropped so that kind, code, built-in name and shown name stand
    // at 0 to 3.
    fields.removeFirst();
    return fields;
}

} // namespace

// The path does not depend on the meet, so a changed name shows in every meet of that kind.
QString eventNamesFile()
{
    return QDir(files::programFolder()).filePath(QStringLiteral("TFEventNames.txt"));
}

QStringList builtInEventNameRows()
{
    QStringList rows;
    for (const BuiltIn& b : builtIns) {
        const QString name = QString::fromLatin1(b.name);
        // The name goes in twice, as built-in and as shown name: "T;A;Dash;Dash".
        rows << QStringLiteral("%1;%2;%3;%3").arg(QString(QLatin1Char(b.kind)), QString(QLatin1Char(b.code)), name);
    }
    return rows;
}

bool UpdateEventNamesFile(ui::Prompt& prompt)
{
    const QString path = eventNamesFile();
    QString error;
    if (!QFileInfo::exists(path)) {
        if (files::writeLines(path, builtInEventNameRows(), &error))
            return true;
        prompt.error(QStringLiteral("Problem initializing event names: ") + error);
        return false;
    }
    QStringList lines;
    if (!files::readLines(path, &lines, &error)) {
        prompt.error(QStringLiteral("Problem initializing event names: ") + error);
        return false;
    }
    QList<QStringList> table;
    // The split relies on no built-in name holding a semicolon.
    for (const QString& row : builtInEventNameRows())
        table.append(row.split(QLatin1Char(';')));
    for (const QString& line : lines) {
        const QString kept = line.trimmed();
        if (kept.isEmpty())
            continue;
        const QStringList fields = splitFields(kept);
        if (fields.size() < 4)
            continue;
        // Every row is looked at, so the last of several lines for one row wins.
        for (QStringList& row : table) {
            // All three must match exactly. "T;A;Dash;Sprint" gives the Dash row the shown name
            // Sprint, while "T;A;Sprint;Sprint" matches nothing and is lost, because only the
            // table's rows are written back.
            if (row[0] == fields[0] && row[1] == fields[1] && row[2] == fields[2])
                row[3] = fields[3];
        }
    }
    QStringList out;
    for (const QStringList& row : table)
        out << row[0] + QLatin1Char(';') + row[1] + QLatin1Char(';') + row[2] + QLatin1Char(';') + row[3].trimmed();
    // Written whole and then put in place: a failure leaves the old file as it was.
    if (!files::writeLines(path, out, &error)) {
        prompt.error(QStringLiteral("Problem initializing event names: ") + error);
        return false;
    }
    return true;
}

// The caller's rows are cleared only once the file has been read, so a failed read leaves them as
// they were. Lines with fewer than four fields are left out.
bool ReadEventNameRows(QList<EventNameRow>* rows, QString* error)
{
    QStringList lines;
    if (!files::readLines(eventNamesFile(), &lines, error))
        return false;
    rows->clear();
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        const QStringList fields = splitFields(line);
        if (fields.size() >= 4)
            rows->append({fields[0], fields[1], fields[2], fields[3]});
    }
    return true;
}

// The rows replace the whole file, so the caller must pass all of them, not just those changed.
// Kind, code and built-in name should stay as read, or the next update drops the row.
bool SaveEventNameRows(const QList<EventNameRow>& rows, ui::Prompt& prompt)
{
    QStringList out;
    for (const EventNameRow& row : rows)
        out << row.kind + QLatin1Char(';') + row.code + QLatin1Char(';') + row.builtIn + QLatin1Char(';') + row.shown.trimmed();
    QString error;
    if (files::writeLines(eventNamesFile(), out, &error))
        return true;
    prompt.error(QStringLiteral("Problem saving event names: ") + error);
    return false;
}

bool LoadEventNames(MeetSession& session)
{
    auto& shown = session.EventNameTable();
    auto& standard = session.EventStandardNameTable();
    // Blanked before the file is read: after a failure, or for a code without a line, a slot holds
    // one blank and no name of an earlier meet.
    shown.fill(QStringLiteral(" "));
    standard.fill(QStringLiteral(" "));

    QStringList lines;
    QString error;
    if (!files::readLines(eventNamesFile(), &lines, &error)) {
        session.prompt().error(QStringLiteral("Problem setting up event names array: ") + error);
        return false;
    }
    const QString kind = session.MeetSettings().MeetKindLetter;
    // Meets of kind C and R take the T rows as well as any of their own. Both share the same
    // slots, so the later line in the file wins.
    const bool trackRows = kind == QLatin1String("T") || kind == QLatin1String("C") || kind == QLatin1String("R");
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        const QStringList fields = splitFields(line);
        if (fields.size() < 4)
            continue;
        if (fields[0] != kind && !(fields[0] == QLatin1String("T") && trackRows))
            continue;
        // "A" gives 1, "Z" 26, "1" 27 and "9" 35; an unknown code gives 0 and is skipped. The test
        // for empty is needed because indexOf finds an empty string at 0, which would overwrite
        // slot 1.
        const int index = fields[1].isEmpty() ? -1 : KindCodes.indexOf(fields[1].toUpper()) + 1;
        if (index < 1)
            continue;
        shown[std::size_t(index)] = fields[3];
        standard[std::size_t(index)] = fields[2];
    }
    return true;
}

} // namespace velmora::database
