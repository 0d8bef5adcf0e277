#pragma once

#include "database/session/ProgramSettings.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace velmora::db {
class Database;
}

namespace velmora::common {
struct MeetSettingsRecord;
}

namespace velmora::database {
class MeetSession;
class SecretStore;
}

namespace velmora::reports {

// The printers of this computer as the preferences list them, rows from 1 in the system's
// order: device name, port (location) and driver (make and model). A computer without any
// printer gets one row of empty texts: the system's default printer, as printing reads an
// empty name.
using PrinterList = QList<database::PrinterNames>;
PrinterList PreferencePrinterRows(const PrinterList& installed);

// The Meet field behind each box of chkReptPref, by index.
extern const std::array<const char*, 21> ReportPrefFields;

// The report preferences as the dialog's controls hold them. An option group holds the number
// of its chosen option, -1 when none is chosen; a printer list the number of its chosen row,
// 0 for none.
struct ReportPreferenceValues {
    std::array<bool, 21> chkReptPref{};
    int optAthCase = 2;    // 0 "Upper/Lower Case", 1 "All Upper Case", 2 "Leave as is"
    int optTeamCase = 2;
    int optHolderCase = 2;
    int optOpenSenior = 0; // 0 "No Designation", 1 "Senior", 2 "Open"
    int optApNews = 0;     // 0 "Short Team Name", 1 "Full Team Name", 2 "Team Abbreviation"
    int optTeamScore = 0;  // 1: team score matching sex of event
    int optTeamScoreHow = 0; // 1: score through current event number
    QString lblMeetDate;
    std::array<QString, 3> txtRptHead; // meet name, meet name 2, location
    int optMeetDate = 0;   // 0 with meet name, 1 with meet name 2, 2 with location, 3 not at all
    std::array<bool, 3> chkHeadersOnly{true, true, true};
    int optPaper = 0;      // 0 8 1/2 x 11, 1 8 1/2 x 14, 2 A4
    int optToScreen = 0;   // 1: print directly to the printer
    QString txtCopiesToPrinter;
    int cboReportPrinter = 0;
    int cboLabelPrinter = 0;
};

// What an activation shows: the Meet row's fields, the AP-news choice and meet date of the meet
// settings, the printing choices of the program settings with the paper size as the settings
// file holds it, and each printer list on the row of its stored printer. Engine errors reach
// the caller.
ReportPreferenceValues ReadReportPreferences(db::Database& meet, const common::MeetSettingsRecord& meetSettings,
                                             const database::ProgramSettingsRecord& settings,
                                             const PrinterList& printers);

// The number a copies text stands for: its leading number rounded, halves to the even
// neighbour; nothing when it is below 1 or too large for the setting.
std::optional<qint16> CopiesToPrinter(const QString& text);

// The first of OK's refusals that applies, as its message; nothing when OK may store.
std::optional<QString> CheckReportPreferences(const ReportPreferenceValues& values);

// The Meet fields of the dialog changed since `read` (as the dialog read them when it opened;
// every one without it), written in one write over the row as it reads it (every field or none):
// what another computer stored meanwhile in the others stays. The fields another computer
// changed too keep its values and are returned.
QStringList SaveReportPreferenceFields(db::Database& meet, const ReportPreferenceValues& values,
                                       const ReportPreferenceValues* read = nullptr);

// The printing choices of the values put into the program settings (the printers by their row
// of `printers`). The values have passed CheckReportPreferences.
void TakePrintingChoices(const ReportPreferenceValues& values, const PrinterList& printers,
                         database::ProgramSettingsRecord& settings);

// OK: the refusals in order, then the Meet fields (those changed since `read`, as
// SaveReportPreferenceFields writes them, a clash with another computer said once), the printing
// choices into the program settings and their file, and the meet settings read again. False,
// with nothing stored and the dialog to stay open, after a refusal or when the Meet fields
// cannot be stored. A settings file that cannot be written is reported and leaves the settings
// in memory as they were.
bool StoreReportPreferences(database::MeetSession& session, const ReportPreferenceValues& values,
                            const PrinterList& printers, database::ProgramSettingsRecord& settings,
                            database::SecretStore& secrets, const ReportPreferenceValues* read = nullptr);

} // namespace velmora::reports
