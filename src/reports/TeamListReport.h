#pragma once

#include "common/GridArray.h"
#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/Prompt.h"
#include "reports/LanguageLabels.h"
#include "reports/ReportBusyForm.h"
#include "reports/ReportParameters.h"
#include "reports/ReportPrinting.h"
#include "reports/ReportRunInputs.h"

#include <QString>

#include <array>
#include <functional>

namespace velmora::reports {

// The choices of the team report form. Option groups hold the control index of the chosen button.
struct TeamReportOptions {
    int report = 1; // 1 team rosters, 2 contacts list, 3 address list, 4 entry fee summary
    int layout = 1; // 1 "Basic", 2 "2 Column", 3 "Athlete / Entry Count"
    int sort = 1;   // 1 name, 2 abbreviation, 3 size
    int gender = 0; // 0 both, 1 women only, 2 men only
    bool phones = false;       // chkRost(1) "Include phone numbers"
    bool byPostalCode = false; // chkRost(2) "By Postal Code"
    bool includeScratches = true;            // chkInclScr
    bool includeRelayOnlyAlternates = true;  // chkInclRelOnlyAlt
    QString coaches = QStringLiteral("2");   // txtNumCoaches
};

// The coaches check: the box's number from 1 to 10.
bool TeamCoachesOk(const QString& coaches);
QString TeamCoachesMessage();

struct TeamTemplateChoice {
    QString templateName;
    QString title;
};
// The template and title of the choices, before the division, region and gender parts.
TeamTemplateChoice ChooseTeamTemplate(const TeamReportOptions& options, const QString& teamWord,
                                      const MainLanguageLabels& labels);

struct TeamReportInputs : ReportRunSources {
    const TeamReportOptions* options = nullptr;
    qint64 teamNo = 0; // the team box's team (the entry fee summary's); 0 for all teams
    bool divisionsEnabled = false;
    QString divisionText;
    const common::GridArray* divisionList = nullptr; // abbreviation, number, name from row 1
    QString regionText;
    const common::GridArray* regionList = nullptr;
    std::array<QString, 2> surcharges; // per athlete, per team
    // Whether the user may change the meet's set-up: only then are changed surcharges stored.
    bool maySetUp = false;
    std::function<void()> reloadMeetSettings;
};

enum class TeamReportOutcome {
    Ignored,          // a run was already in progress
    Refused,          // coaches or a surcharge box refused: nothing changed
    TemplateMissing,  // "Report file ... cannot be found !"
    ParametersFailed, // "Problem entering report parameters !"
    NoTeams,          // "There are no teams that match the filter criteria !"
    Printed,
    PrintFailed,
    Failed,
};

// OK of the team report form: stores changed surcharges, chooses template and title, lists the
// teams, counts their athletes, entries and relays or sums their fees where the report asks for
// it, writes the `teams` rows (one transaction of the report database) and prints them.
class TeamReportBuilder : public ReportBuilderState {
public:
    TeamReportOutcome cmdOk_Click(const TeamReportInputs& inputs);
};

} // namespace velmora::reports
