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

#include <QHash>
#include <QString>

#include <array>
#include <vector>

namespace velmora::reports {

// The team medal array: one row per team from 1; column 0 the team number, 1 to 3 golds,
// silvers and bronzes of all genders, 4 to 6 the women's, 7 to 9 the men's, 10 to 12 the sort
// keys of the three blocks. `teamCount` rows are in use; 0 means none yet (no placeholder row).
struct TeamMedals {
    common::GridArray rows;
    int teamCount = 0;
};

// Adds the medals (final places 1 to 3, the judges' place first) of entries (kind "I") or relays
// (any other kind) to the teams. An entry counts for its athlete's team and sex; a relay for its
// team and its event's gender, or its own sex in a mixed event.
void CountMedals(TeamMedals& medals, const std::vector<db::Row>& rows, const QString& kind,
                 const QHash<qint64, db::Row>& athletes, const QHash<qint64, db::Row>& events);

// "0003" "0000" "0012": a block's gold, silver and bronze counts as one key.
QString MedalKey(qint64 gold, qint64 silver, qint64 bronze);

struct MedalCountOptions {
    std::array<bool, 3> genders{true, false, false}; // Combined, Female, Male
    bool separatePages = false;
};

struct MedalCountInputs : ReportRunSources {
    const MedalCountOptions* options = nullptr;
};

enum class MedalCountOutcome { Ignored, TemplateMissing, ParametersFailed, CountFailed, NoMedals, Printed, PrintFailed, Failed };

// OK of the medal count: the `medalcount` rows of the chosen blocks, ranked by golds, silvers,
// bronzes and then team name, written in one transaction and printed.
class MedalCountRun {
public:
    MedalCountOutcome cmdOk_Click(const MedalCountInputs& inputs);
    bool running() const { return m_running; }

private:
    bool m_running = false;
};

} // namespace velmora::reports
