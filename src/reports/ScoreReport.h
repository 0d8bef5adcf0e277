#pragma once

#include "common/GridArray.h"
#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/Prompt.h"
#include "reports/LanguageLabels.h"
#include "reports/ReportParameters.h"
#include "reports/ReportPrinting.h"
#include "reports/ReportRunInputs.h"
#include "reports/ScoreLines.h"

#include <QList>
#include <QString>

#include <array>

namespace velmora::reports {

// The check boxes of the score report screen's "Gender Choices", by index.
namespace ScoreGenderBox {
enum : int { Male = 0, Female = 1, Combined = 2, CombinedIfBoth = 3, SeparatePages = 4, Count = 5 };
}
// Its "Athlete Criteria", by the index of the option.
namespace ScoreAgeCriteria {
enum : int { None = 0, AthleteAge = 1, EventAge = 2 };
}

// What the user chose on the score report screen, as values.
struct ScoreReportOptions {
    int OptTeamIndiv = ScoreReportType::Team;
    int optGrouping = ScoreGrouping::Normal;
    int optAgeCriteria = ScoreAgeCriteria::None;
    std::array<bool, ScoreGenderBox::Count> chkGender{true, true, false, false, false};
    QString txtTopHowMany;

    bool gender(int box) const { return chkGender.at(size_t(box)); }
};

// What a run shows on the screen while it works: the Create Report button's busy caption.
class ScoreReportForm {
public:
    virtual ~ScoreReportForm() = default;
    virtual void showBusy(bool busy) = 0;
    // Lets pending window events run once.
    virtual void processEvents() = 0;
};

// Everything a run reads and the screen's state it changes.
struct ScoreReportInputs {
    ScoreReportOptions options;
    const common::GridArray* eventList = nullptr;   // the screen's event list with its ticks
    const common::GridArray* ageCriteria = nullptr; // the athlete age ranges (AgeCriteriaArray)
    common::GridArray* eventAges = nullptr;         // the screen's EventAgeArray: an Event Age run rebuilds it
    const common::GridArray* regionCache = nullptr; // number, abbreviation, name, women's, men's, combined sizes

    db::Database* meet = nullptr;
    db::Database* reports = nullptr;
    const common::MeetServices* services = nullptr;
    const MainLanguageLabels* labels = nullptr;
    ReportHeaderSettings header;
    ReportPrintContext* printing = nullptr;
    report::ReportEngine* control = nullptr;
    ui::Prompt* prompt = nullptr;
    ScoreReportForm* form = nullptr;
    QString pdfFile; // when set, the printout goes to this PDF file
};

enum class ScoreReportOutcome {
    Ignored,          // a run was in progress
    Refused,          // a choice the run refuses: nothing was written
    TemplateMissing,  // "Can't find ..."
    ParametersFailed, // "Problem entering report parameters !"
    NotScoring,       // a double dual meet's events or pairings give no scores
    NoData,           // "No data for report !"
    Printed,
    PrintFailed,
    Failed,           // "Error: " and the failure's description
};

// The report groups (ScoreGroupArray): rows from 1, text cells: 0 the region or division number
// ("0" for the catch-all row), 1 the name, 2 to 4 the region's women's, men's and combined
// minimum team sizes in four digits ("9999" in the catch-all row). `regionSizes` tells whether
// some region has a size above 0.
common::GridArray BuildScoreGroups(int grouping, const common::GridArray& regionCache,
                                   const common::GridArray& divisionCache, int meetType, bool& regionSizes);

// The distinct age ranges of the ticked, scored events (EventAgeArray): 0 low, 1 high, 2 key
// (high, then low, in three digits each), ordered by the key. An event that cannot be found
// counts as 0 to 109.
common::GridArray BuildEventAgeArray(const common::GridArray& eventList, db::Database& meet);

// The ticked events of a double dual meet that are done or scored and set for scoring
// (DualEventArray): 0 pointer, 1 individual or relay, 2 gender, 3 heats fastest first, 4 0.
common::GridArray BuildDualEventArray(const common::GridArray& eventList, db::Database& meet);

// One row of the report table `dualscores`.
struct DualScoreRow {
    qint64 score_seq = 0;
    QString page_title;
    QString team_gender;
    QString ateam_name;
    QString ateam_pts;
    QString bteam_name;
    QString bteam_pts;
};
// The rows of the pairings' scores (DualScoreArray): the higher-scoring team first (the B team
// on equal points), points cut to hundredths.
QList<DualScoreRow> DualScoreRows(const common::GridArray& pairScores, const MainLanguageLabels& labels,
                                  const common::SystemFormats& formats);

// Create Report of the score report screen: checks the choices, writes the parameters row and
// the score rows (team, individual, or the pairings of a double dual meet) in one transaction of
// the report database, and prints them. The screen keeps one builder: a press while a run is in
// progress is ignored. The meet is only read.
class ScoreReportBuilder : public ReportBuilderState {
public:
    ScoreReportOutcome cmdCreateReport_Click(const ScoreReportInputs& inputs);
    // The caption of the last age group a run wrote (blank without age groups).
    QString ageGroupCaption() const { return m_ageGroupCaption; }

private:
    QString m_ageGroupCaption;
};

} // namespace velmora::reports
