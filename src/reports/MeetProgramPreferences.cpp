/*
 * Keeps the meet program form's choices in a text file of 33 lines, one value to a line, where the
 * position alone says which option a value belongs to. Reading starts from the defaults, lays the
 * file's lines over them and applies them one by one; writing fills the same positions. The boxes
 * go through SetMeetProgramPref on reading, so that at most one of the three splits ends up
 * ticked.
 */
#include "reports/MeetProgramPreferences.h"

#include "common/TextHelpers.h"
#include "platform/files/Folders.h"
#include "platform/files/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velmora::reports {

using namespace Qt::StringLiterals;

namespace {

// The number of lines, the default list in the reader, prefLine and the writer describe one layout
// and have to change together.
constexpr int LineCount = 33;

// The preference line of each box (1-based).
int prefLine(int index)
{
    if (index <= 16)
        return 8 + index;
    switch (index) {
    case 17:
        return 29;
    case 18:
        return 30;
    case 19:
        return 32;
    default:
        return 33;
    }
}

qint64 whole(const QString& text) { return qint64(common::LeadingNumber(text)); }
QString flag(bool on) { return on ? u"-1"_s : u"0"_s; }

// An option group's index from a line; false for a member the group does not have.
bool optionIndex(const QString& line, int members, int& index)
{
    const qint64 value = whole(line);
    if (value < 0 || value >= members)
        return false;
    index = int(value);
    return true;
}

} // namespace

MeetProgramOptions DefaultMeetProgramOptions()
{
    MeetProgramOptions options;
    options.pref.fill(false);
    options.pref[pref::EntryMarks] = true;
    options.pref[pref::LineForResults] = true;
    options.pref[pref::CompetitorNo] = true;
    options.pref[pref::SignatureLine] = true;
    options.relayNames = u"4"_s;
    options.athletesPerLapSheet = 4;
    options.topHowMany.clear();
    return options;
}

// Ticking one split clears the other two, while unticking leaves them alone, so all three may be
// off. `index` is not checked and must be 0 to 20.
void SetMeetProgramPref(MeetProgramOptions& options, int index, bool ticked)
{
    options.pref[size_t(index)] = ticked;
    if (!ticked)
        return;
    const int splits[] = {pref::MultiAgeSplit, pref::RegionSplit, pref::TeamSplit};
    if (std::find(std::begin(splits), std::end(splits), index) == std::end(splits))
        return;
    for (int other : splits)
        if (other != index)
            options.pref[size_t(other)] = false;
}

QString meetProgramPreferencesPath()
{
    return QDir(files::programFolder()).filePath(u"zorvprogpref.mem"_s);
}

// Replaces `options` as a whole, so session and team choices, which the file does not hold, go
// back to their defaults. A missing file is created from the defaults. After a false result
// `options` may hold a mix of defaults and values already applied.
bool ReadMeetProgramPreferences(const QString& path, MeetProgramOptions& options)
{
    options = DefaultMeetProgramOptions();
    if (!QFileInfo::exists(path))
        return WriteMeetProgramPreferences(path, options);
    QStringList read;
    if (!files::readLines(path, &read))
        return false;
    QStringList lines{u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"4"_s};
    for (int index = 0; index <= 16; ++index)
        lines << flag(options.pref[size_t(index)]);
    lines << u"0"_s << u"0"_s << u"0"_s << u"0"_s << u"-1"_s << u"0"_s << u"4"_s << u"0"_s << u"0"_s;
    for (int i = 0; i < LineCount && i < read.size(); ++i)
        lines[i] = read.at(i).trimmed();
    const auto line = [&](int number) { return lines.at(number - 1); };
    // Anything other than exactly "0" counts as ticked, not just the "-1" that the writer uses.
    const auto ticked = [&](int number) { return line(number) != u"0"_s; };

    // Applied in the form's order; a value no control can take ends the reading.
    const auto fail = [&] {
        // With the file removed, the next reading finds none and writes the defaults.
        QFile::remove(path);
        return false;
    };
    if (!optionIndex(line(1), 4, options.column))
        return fail();
    if (line(26) != u"0"_s)
        options.column = 3; // an older file's Flat HTML switch
    if (!optionIndex(line(2), 4, options.sortOrder) || !optionIndex(line(3), 3, options.dateTime)
        || !optionIndex(line(4), 3, options.marks) || !optionIndex(line(5), 3, options.entriesChoice))
        return fail();
    options.topHowMany = whole(line(6)) > 0 ? line(6) : QString();
    options.relayNames = whole(line(7)) > 0 ? line(7) : QString();
    for (int index = 0; index <= 16; ++index)
        SetMeetProgramPref(options, index, ticked(prefLine(index)));
    options.onePerPage = ticked(25);
    options.doubleSpace = ticked(27);
    options.ignorePerformanceList = ticked(28);
    SetMeetProgramPref(options, pref::SignatureLine, ticked(29));
    SetMeetProgramPref(options, pref::NextRoundAlternates, ticked(30));
    // Only the lower bound is looked at here; a number above 4 is kept, and WriteLapCounterRows
    // refuses it.
    options.athletesPerLapSheet = whole(line(31)) > 0 ? int(whole(line(31))) : 4;
    SetMeetProgramPref(options, pref::RegionSplit, ticked(32));
    SetMeetProgramPref(options, pref::TeamSplit, ticked(33));
    return true;
}

bool WriteMeetProgramPreferences(const QString& path, const MeetProgramOptions& options, QString* error)
{
    QStringList lines(LineCount);
    lines[0] = QString::number(options.column);
    lines[1] = QString::number(options.sortOrder);
    lines[2] = QString::number(options.dateTime);
    lines[3] = QString::number(options.marks);
    lines[4] = QString::number(options.entriesChoice);
    lines[5] = QString::number(whole(options.topHowMany));
    lines[6] = QString::number(whole(options.relayNames));
    for (int index = 0; index <= 20; ++index)
        lines[prefLine(index) - 1] = flag(options.pref[size_t(index)]);
    lines[24] = flag(options.onePerPage);
    lines[25] = u"0"_s;
    lines[26] = flag(options.doubleSpace);
    lines[27] = flag(options.ignorePerformanceList);
    lines[30] = QString::number(options.athletesPerLapSheet);
    return files::writeLines(path, lines, error);
}

} // namespace velmora::reports
