/*
 * Decides whether a menu or screen command may run for the current user, mode and meet, and words
 * the refusal. A static table gives each command its flags, which rightsFor turns into a
 * CommandRights. mayRunCommand is the full path: it takes a snapshot of session and shell, has
 * checkCommand find the first rule broken, and shows the text refusalText gives for it. The middle
 * steps work on plain values and touch neither session nor prompt, so they can be called on their
 * own with a made-up RightsState.
 */
#include "shell/UserRights.h"

#include "database/MeetSession.h"
#include "platform/ui/Prompt.h"
#include "shell/ShellState.h"

namespace velmora::shell {

namespace {

// Each value is a bit of its own, so a row can combine them with |: Busy | Meet | NoReport is 1 +
// 2 + 4 = 7. A new flag needs the next free power of two, a line in rightsFor and a test in
// checkCommand; without these it has no effect.
enum Flag : unsigned {
    Busy = 1,      // refused silently while an import or export runs
    Meet = 2,      // needs an open meet
    NoReport = 4,  // refused to report-only users
    NoClerk = 8,   // refused to clerk users
    // Needs both an Admin user and single-user mode; failing either one refuses the command.
    AdminSingle = 16,
    // Needs an Admin user but leaves the mode open, so it also passes in multi-user mode.
    AdminOnly = 32,
};

// One row of the table. Flags of 0 mean that no rule here refuses the command, not even during an
// import or export.
struct Entry {
    // Compared exactly, letter case included, with the name the caller passes.
    const char* command;
    unsigned flags;
};

// Set-up and everything under it is closed to report users: they may use reports and labels
// only, whichever way they reach a command.
const Entry kRights[] = {
    // File
    {"mnuOpenDb", Busy | NoReport},
    {"mnuSaveAs", Busy | NoReport},
    {"mnuBackupdb", Busy | Meet | NoReport},
    {"mnuRestoredb", Busy | AdminSingle},
    {"mnuRepair", Busy | AdminOnly},
    {"mnuRepairOpenMeet", Busy | AdminSingle},
    {"mnuPurgeRemoveData", Busy | Meet | AdminSingle},
    {"mnuPurgeResetResultsOnly", Busy | Meet | AdminSingle},
    {"mnuPurgeResetResultsSeeding", Busy | Meet | AdminSingle},
    {"mnuPurgeScores", Busy | Meet | AdminSingle},
    {"mnuImport", Busy | Meet},
    {"mnuImpEntries", Busy | Meet | AdminSingle},
    {"mnuImpRosters", Busy | Meet | AdminSingle},
    {"mnuImpMergeEntries", Busy | Meet | AdminSingle},
    {"mnuImpResults", Busy | Meet | AdminSingle},
    {"mnuImpSemiColon", Busy | Meet | AdminSingle},
    {"mnuImpRecords", Busy | Meet},
    // The records screen's Import.
    {"cmdImportRecords", Busy | Meet | AdminSingle},
    {"mnuExport", Meet},
    {"mnuExpResultsToOQ", Busy | Meet | NoReport},
    {"mnuExpEntries", Busy | Meet | NoReport},
    {"mnuExpRosters", Busy | Meet | NoReport},
    {"mnuExpAdvancers", Busy | Meet | NoReport},
    {"mnuExpAdvancersCrossCountry", Busy | Meet | NoReport},
    {"mnuExpResultsToVL", Busy | Meet | NoReport},
    {"mnuExpSemiColonEntries", 0},
    {"mnuExpSemiColonResults", Busy | Meet | NoReport},
    {"mnuExpRecords", 0},
    {"mnuExpMeetEvents", Busy | Meet | NoReport},
    {"mnuUnzipAnyFile", Busy},
    {"mnuInstallUpdate", Busy | AdminSingle},
    {"mnuCreateUpdate", Busy},
    {"mnuOpenSingleOrMultiUser", Busy | AdminOnly},
    {"mnuNetworkAdmin", Busy},
    {"mnuExitProg", Busy},
    {"mnuDbList", Busy},
    // Set-up
    {"mnuSetup", Meet | NoReport},
    {"mnuMeetDesc", Busy | Meet | NoReport},
    {"mnuAthParam", Busy | Meet | NoReport},
    {"mnuSeedPref", Busy | NoReport},
    // The lane and waterfall orders, from the seeding preferences or the events screen.
    {"frmStdLanes", Busy | Meet | NoReport},
    {"frmWaterfall", Busy | Meet | NoReport},
    // The sessions screen, from the events or the sub-events screen.
    {"frmSessions", Busy | Meet | NoReport},
    // The records screen, from the events screen.
    {"frmRecords", Busy | Meet | NoReport},
    {"mnuReportPref", Busy | Meet | NoReport},
    {"mnuEntryScoringPref", Busy | Meet | NoReport},
    {"mnuScoring", Busy | Meet | NoReport},
    {"mnuDivisionsSetup", Busy | Meet | NoReport},
    {"mnuRegionsSetup", Busy | Meet | NoReport},
    {"mnuLanguageKeyWords", Busy | NoReport},
    {"mnuLanguagePhrases", Busy | NoReport},
    {"mnuLanguageEventNames", Busy | NoReport},
    {"mnuTimingConsole", Busy | Meet | NoReport},
    {"mnuScoreboardVendor", Busy | Meet | NoReport},
    {"frmScbdCtrlF1", Busy | Meet | NoReport},
    {"mnuButtonInterface", Busy | Meet | NoReport},
    {"mnuFieldLynxInterface", Busy | Meet | NoReport},
    {"mnuPersonalPref", Busy | Meet | NoReport},
    {"mnuGlobalChanges", Busy | Meet | NoReport},
    {"mnuImpPict", Busy | NoReport},
    {"mnuColor", Busy | NoReport},
    {"mnuMyComputer", NoReport},
    // Bar commands
    {"mnuEvents", Busy | Meet | NoReport},
    {"mnuAthlete", Busy | Meet | NoReport},
    {"mnuRelays", Busy | Meet | NoReport},
    {"mnuTeams", Busy | Meet | NoReport},
    {"mnuSeeding", Busy | Meet | NoReport},
    {"mnuRun", Busy | Meet | NoReport | NoClerk},
    // The run screen's judges' decisions, advancement formula and field series change results: as the run screen.
    {"cmdJD", Busy | Meet | NoReport | NoClerk},
    {"cmdAdvancerFormula", Busy | Meet | NoReport | NoClerk},
    {"cmdFieldSeries", Busy | Meet | NoReport | NoClerk},
    {"cmdCalcBest", Busy | Meet | NoReport | NoClerk},
    // Scoring stores points and statuses: as the run screen.
    {"cmdScore", Busy | Meet | NoReport | NoClerk},
    {"mnuRescoreMeet", Busy | Meet | NoReport | NoClerk},
    {"mnuCombineResults", Busy | Meet | NoReport | NoClerk},
    // The run screen's serial ports: as the run screen.
    {"mnuIntPhotoOpenPort", Busy | Meet | NoReport | NoClerk},
    {"mnuIntScbdOpenPort", Busy | Meet | NoReport | NoClerk},
    {"mnuIntButtonOpenPort", Busy | Meet | NoReport | NoClerk},
    {"mnuIntFldLynxOpenPort", Busy | Meet | NoReport | NoClerk},
    // Reports
    {"mnuRptAboutZorv", Busy},
    {"mnuRptAdministrative", Busy | Meet},
    {"mnuRptEvent", Busy | Meet},
    {"mnuRptTeam", Busy | Meet},
    {"mnuRptAthlete", Busy | Meet},
    {"mnuRptSessions", Busy | Meet},
    {"mnuRptMultiTables", Busy},
    {"mnuRptAgeGrading", Busy},
    {"mnuRptGenericFormsEntry", Busy | Meet},
    {"mnuRptGenericFormsHeatSheet", 0},
    {"mnuRptGenericFormsVertical", Meet},
    {"mnuRptGenericFormsHorizJumps", Meet},
    {"mnuRptGenericFormsHorizThrows", Meet},
    {"mnuRptEntries", Busy | Meet},
    {"mnuRptMeetCheckin", Busy | Meet},
    {"mnuRptWarmupSheet", Busy | Meet},
    {"mnuRptPsychSheet", Busy | Meet},
    {"mnuRptMeetProgram", Busy | Meet},
    {"mnuRptFinishLineSheets", Busy | Meet},
    {"mnuRptFieldScoreSheets", Busy | Meet},
    {"mnuRptLapTimer", Busy | Meet},
    {"mnuRptResults", Busy | Meet},
    {"mnuRptTeamScores", Busy | Meet},
    {"mnuRptMeetSummary", Busy | Meet},
    {"mnuRptExceptions", Busy | Meet},
    {"mnuRptMedalCount", Busy | Meet},
    // Labels
    {"mnuLabelMailing", Busy | Meet},
    {"mnuLabelDeck", Busy | Meet},
    {"mnuLabelAward", Busy | Meet},
    {"mnuLabelBarCodes", Busy | Meet},
    // Web
    {"mnuWebBrowser", 0},
    {"mnuDirectAthletics", 0},
    // The online-entry screen's link of the open meet writes its Meet row; its download and
    // uploads go by the rights of File, Import, Entries and of the two exports.
    {"DALinkMeet", Busy | Meet | NoReport},
    // Help
    {"mnuHelpContent", Busy},
    {"mnuReleaseNotes", Busy},
    {"mnuHelpAbout", Busy},
    {"mnuTechSupport", Busy},
    {"mnuHelpLicense", Busy},
    {"mnuHelpCustom", Busy},
};

} // namespace

// Searches the table from the top and stops at the first match, so a second row for the same
// command would have no effect. For example, mnuRun has Busy, Meet, NoReport and NoClerk set,
// which makes it need a meet and refuse both report and clerk users, while the two admin rights
// stay off.
CommandRights rightsFor(const QString& command)
{
    for (const Entry& e : kRights) {
        if (command == QLatin1String(e.command)) {
            CommandRights r;
            // The one right stored the other way round: the flag says that the command is refused
            // while busy, the field that it isn't. mnuExport has only Meet, so it ignores busy.
            r.ignoresBusy = !(e.flags & Busy);
            r.needsMeet = e.flags & Meet;
            r.refusesReport = e.flags & NoReport;
            r.refusesClerk = e.flags & NoClerk;
            r.adminSingleUser = e.flags & AdminSingle;
            r.adminOnly = e.flags & AdminOnly;
            return r;
        }
    }
    // A name without a row gets a default-built CommandRights, and checkCommand applies that like
    // any other.
    return {};
}

// Tells a command that has a row with no flags, such as mnuWebBrowser, from a name that the table
// lacks; the result of rightsFor carries no such mark.
bool isKnownCommand(const QString& command)
{
    for (const Entry& e : kRights) {
        if (command == QLatin1String(e.command))
            return true;
    }
    return false;
}

// Copies what the rules need into plain values, so the check and its message rest on the same
// moment. It has to be taken afresh after a log-in, a change of mode or the opening of a meet.
RightsState currentRightsState(const database::MeetSession& session, const ShellState& shell)
{
    RightsState state;
    state.importExportBusy = shell.ImportExportBusy;
    // The path alone tells whether a meet is open; one of nothing but spaces counts as none.
    state.meetOpen = !session.MeetDatabasePath().trimmed().isEmpty();
    state.userClass = session.UserClass();
    state.multiUser = session.MultiUserMode();
    return state;
}

// The first broken rule decides the answer, so the order of the tests chooses which message the
// user sees. A report user who picks mnuRun with no meet open gets NoMeet; with a meet open the
// same user gets Report.
Refusal checkCommand(const QString& command, const RightsState& state)
{
    const CommandRights r = rightsFor(command);
    // Tested before the others, so that a command refused while an import or export runs brings up
    // no message, whatever else would refuse it.
    if (state.importExportBusy && !r.ignoresBusy)
        return Refusal::Busy;
    if (r.needsMeet && !state.meetOpen)
        return Refusal::NoMeet;
    if (r.refusesReport && state.userClass == UserClass::Report)
        return Refusal::Report;
    if (r.refusesClerk && state.userClass == UserClass::Clerk)
        return Refusal::Clerk;
    // An Admin in multi-user mode and a Clerk in single-user mode get the same refusal, which is
    // why its texts name both conditions.
    if (r.adminSingleUser && (state.multiUser || state.userClass != UserClass::Admin))
        return Refusal::AdminSingleUser;
    // The mode isn't looked at, so an Admin can use mnuOpenSingleOrMultiUser from either one.
    if (r.adminOnly && state.userClass != UserClass::Admin)
        return Refusal::AdminOnly;
    return Refusal::None;
}

// Gives the wording for a refusal from checkCommand. An empty text means there is nothing to show,
// not that the command may run: None and Busy both give one.
QString refusalText(const QString& command, Refusal refusal, bool multiUser)
{
    switch (refusal) {
    case Refusal::None:
    case Refusal::Busy:
        return QString();
    case Refusal::NoMeet:
        return NoMeetMessage();
    case Refusal::Report:
        if (command == QLatin1String("mnuBackupdb"))
            return QStringLiteral("Backup of database can only be performed when\r"
                                  "Database User is logged-on as Admin, Run, or Clerk.");
        if (command == QLatin1String("mnuOpenDb") || command == QLatin1String("mnuSaveAs"))
            return QStringLiteral("Report Level Users may not open new databases or use the Save As menu.\r"
                                  "Click File and select from list below the word 'Exit'.");
        // The prefix covers the whole group of export commands, so a new one named this way and
        // closed to report users gets this text without a change here.
        if (command.startsWith(QLatin1String("mnuExp")))
            return QStringLiteral("Exports can only be performed when\r"
                                  "Database User is logged-on as Admin, Run, or Clerk.");
        return ReportDeniedMessage();
    case Refusal::Clerk:
        return ClerkDeniedMessage();
    case Refusal::AdminSingleUser:
        if (command == QLatin1String("mnuRestoredb"))
            return QStringLiteral("Restore database can only be performed when database is in Single-User mode and \r"
                                  "when Database User is logged-on as Admin.");
        if (command == QLatin1String("mnuInstallUpdate"))
            return QStringLiteral("Install Update can only be performed when database is in Single-User mode and \r"
                                  "when Database User is logged-on as Admin.");
        // cmdImportRecords is named separately because it lacks the prefix. mnuImpPict has the
        // prefix but not the AdminSingle flag, so its refusal is worded under Report instead.
        if (command.startsWith(QLatin1String("mnuImp")) || command == QLatin1String("cmdImportRecords"))
            return QStringLiteral("Importing can only be performed when database is in Single-User mode and \r"
                                  "when Database User is logged-on as Admin.");
        // What remains are the purge and reset commands and mnuRepairOpenMeet, which share this
        // text.
        return AdminSingleUserMessage();
    case Refusal::AdminOnly:
        // The command switches to the other mode, so the text names the mode the user was going
        // to: Single-User when multiUser is true.
        if (command == QLatin1String("mnuOpenSingleOrMultiUser"))
            return multiUser ? QStringLiteral("Only Admin has the permission level to open a database in Single-User mode.")
                             : QStringLiteral("Only Admin has the permission level to open a database in Multi-User mode.");
        return QStringLiteral("Only Admin has the permission level to use this command.");
    }
    // Reached only by a value that none of the cases above returns for.
    return QString();
}

// Checks and tells in one call, so a caller needs no message of its own and only has to stop on
// false. That false can come without any message, when an import or export is running.
bool mayRunCommand(const database::MeetSession& session, const ShellState& shell, const QString& command)
{
    const RightsState state = currentRightsState(session, shell);
    const Refusal refusal = checkCommand(command, state);
    const QString text = refusalText(command, refusal, state.multiUser);
    if (!text.isEmpty())
        session.prompt().message(text, ProgramMessageTitle(), ui::Icon::None);
    // Judged by the refusal and not by the text, as Busy has an empty text yet must still stop the
    // command.
    return refusal == Refusal::None;
}

} // namespace velmora::shell
