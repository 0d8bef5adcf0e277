#pragma once

#include "common/GridArray.h"
#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/Prompt.h"
#include "reports/EntriesReport.h"
#include "reports/LanguageLabels.h"
#include "reports/ReportBusyForm.h"
#include "reports/ReportParameters.h"
#include "reports/ReportPrinting.h"
#include "reports/ReportRunInputs.h"

#include <QString>

#include <array>

namespace velmora::reports {

// The check boxes of the athlete report form, by their control index.
namespace AthleteCheck {
enum : int {
    Coaches = 0,
    NoEntries = 1,          // rosters: athletes with no entries
    Scratches = 2,          // in the entry count (undeclared, in a meet of declarations)
    Alternates = 3,         // in the entry count
    ByTeam = 4,
    TeamAddress = 5,
    SeparatePages = 6,
    FourColumnNoEntries = 7,
    ClassYearApostrophe = 8,
    AddressByTeam = 9,
    AddressByPostalCode = 10, // shown; nothing reads it
    CompetitorNumber = 11,
    FourColumnCompetitorNumber = 12,
    BirthDate = 13,
    ByDivision = 14,
    Count = 15
};
}

// The choices of the athlete report form. Option groups hold the control index of the chosen
// button (from 1); the check boxes their control index.
struct AthleteReportOptions {
    AthleteReportOptions();
    int report = 1; // 1 "Athlete Rosters", 2 "4 Column Roster by Team", 3 "Address List"
    int layout = 1; // 1 "Basic", 2 "2 Column", 3 "Detailed"
    int sex = 3;    // 1 women, 2 men, 3 both
    int sort = 1;   // 1 alphabetical, 2 age, 3 competitor number
    int relays = 1; // 1 athletes only, 2 relays only, 3 athletes + relays, 4 relay-only athletes
    std::array<bool, AthleteCheck::Count> checks{};
    QString lowAge;
    QString highAge;

    bool checked(int box) const { return checks.at(size_t(box)); }
    // Checking "Sort by Team" unchecks "Sort by Division" and the other way round.
    void setChecked(int box, bool on);
};

// The age check of OK getting the focus: false when the low age is above a high age other than 0.
bool AthleteAgeRangeOk(const QString& lowAge, const QString& highAge);
QString AthleteAgeRangeMessage();

// The template and title of the choices (before the division and region parts) and whether the
// printout keeps the control's output settings instead of the report preferences'.
struct AthleteTemplateChoice {
    QString templateName;
    QString title;
    bool keepOutput = false;
};
AthleteTemplateChoice ChooseAthleteTemplate(const AthleteReportOptions& options, const QString& teamWord,
                                            const MainLanguageLabels& labels);

// The athlete selection: each athlete with its team's fields, once, filtered and ordered by the
// choices, every value bound.
EntriesQuery AthleteRosterQuery(const AthleteReportOptions& options, int divisionNo, const QDate& divisionBegin,
                                const QDate& divisionEnd, int regionNo, qint64 teamNo,
                                const common::MeetSettingsRecord& settings);

// Everything a run reads: the form's choices and lists, and the program's parts.
struct AthleteReportInputs : ReportRunSources {
    const AthleteReportOptions* options = nullptr;
    qint64 teamNo = 0; // the team box's team; 0 for all teams
    bool divisionsEnabled = false;
    QString divisionText; // the division box's text: abbreviation, two blanks, name
    // FillDivisionList's rows from 1: abbreviation, number, name, first and last birth date.
    const common::GridArray* divisionList = nullptr;
    QString regionText;
    // FillRegionList's rows from 1: abbreviation, number, name.
    const common::GridArray* regionList = nullptr;
};

enum class AthleteReportOutcome {
    Ignored,          // a run was already in progress
    TemplateMissing,  // "Report file ... cannot be found !"
    ParametersFailed, // "Problem entering report parameters !"
    NoData,           // "No data for the report with selected criteria"
    Printed,
    PrintFailed,
    Failed, // "Error: " and the failure's description
};

// OK of the athlete report form: chooses template and title, writes the parameters row and one
// `athroster` row per listed athlete and relay team (in one transaction of the report database)
// and prints them. A press while a run is in progress is ignored.
class AthleteReportBuilder : public ReportBuilderState {
public:
    AthleteReportOutcome cmdOk_Click(const AthleteReportInputs& inputs);
    bool keepOutput() const { return m_keepOutput; }

private:
    bool m_keepOutput = false;
};

// The key of a relay event among the roster's sort keys: gender, low and high age in three
// digits each, stroke and the distance in whole metres in five.
QString RosterEventKey(const QString& gender, int lowAge, int highAge, const QString& stroke, double distance);

} // namespace velmora::reports
