#pragma once

#include <QLatin1String>
#include <QString>

namespace velmora::files {

// The program's own files in the program folder, each named here once.
inline constexpr QLatin1String SystemSettingsFileName("zorvsys.mem");
inline constexpr QLatin1String RecentDatabasesFileName("zorvdb.mem");
inline constexpr QLatin1String DatabasePasswordsFileName("velmora.ini");
inline constexpr QLatin1String SystemDatabaseFileName("zorv-sys.mdb"); // the look-up database
inline constexpr QLatin1String TranslationDatabaseFileName("tftranslation.mdb");
inline constexpr QLatin1String ReportsFolderName("reports");
inline constexpr QLatin1String ReportDatabaseFileName("vlreport.mdb");

QString systemSettingsFile();
QString recentDatabaseFile();
QString systemDatabaseFile();
QString translationDatabaseFile();
QString reportsFolder();
QString reportDatabaseFile();

} // namespace velmora::files
