#pragma once

#include <QString>
#include <QStringList>

namespace velmora::db {
class Database;
}
namespace velmora::database {
struct ProgramSettingsRecord;
}

namespace velmora::crosscountry {

// The module's four options, one per check box, each "0" (off) or "-1" (on):
// 0 "Show average mile", 1 "Round up to nearest second on reports",
// 2 "Include Comp# on Score report", 3 "Using more than one chute".
constexpr int ModuleOptionCount = 4;
namespace ModuleOption {
enum : int { AverageMile = 0, RoundUpToSeconds = 1, IncludeCompno = 2, MultipleChutes = 3 };
}

// ccrrmod.mem in the program folder: four lines, one option each.
QString ModuleOptionsPath(const QString& programFolder);
// The options as the file gives them: up to four lines, trimmed; only "0" is off, anything
// else (an empty line too) is on and comes back "-1". A missing file is made with four "0".
// False, with a reason, when the file can be neither read nor made (the options are then off).
bool LoadModuleOptions(const QString& path, QStringList& options, QString* error = nullptr);
// Writes the options, replacing the file through a temporary name.
bool SaveModuleOptions(const QString& path, const QStringList& options, QString* error = nullptr);

// Why Merge Chutes cannot run for the race (its ranks and times of chutes 1 to 10 must pair
// up), or nothing when it can. Database failures are thrown.
QString MergeChutesRefusal(db::Database& meet, qint32 eventPtr);
// Why no more can be stored of the race: it holds more finishers than a race can, or would once
// chute `matchedChute` (0: none) is matched; nothing when it does not. Database failures are
// thrown.
QString RaceFinishersRefusal(db::Database& meet, qint32 eventPtr, qint16 matchedChute = 0);
// Why the timer download cannot start with these settings, or nothing when it can.
QString DownloadRefusal(const database::ProgramSettingsRecord& settings);

} // namespace velmora::crosscountry
