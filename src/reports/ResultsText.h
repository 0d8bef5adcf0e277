#pragma once

#include "common/GridArray.h"
#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"
#include "reports/LanguageLabels.h"

#include <QString>

#include <functional>
#include <vector>

namespace velmora::reports {

// What a results printout shows besides the results themselves.
struct ResultsTextOptions {
    bool showStandards = false;
    bool showRecords = false;
    bool showQualifying = false;
    bool showComments = false;
    bool showPreviousRound = false;
    bool showSeries = false;      // attempt series under field-event results
    QString teamScoreKind = QStringLiteral(" "); // " " none, "C" by places, "R" by times, "F" field-event relay ranking
    bool showAverageMile = false;
    bool teamScoresOnly = false;  // print only the team-score section
    int teamTimeScorerCount = 0;  // runners whose times make up a team's total under "R"
};

// A runner the computed team scores count: his team's abbreviation and printed name, the
// division heading he is ranked under, his scoring-team letter, the place that counts for the
// team (0: none) and his time as text.
struct TeamScoreRunner {
    QString abbr;
    QString name;
    QString division;
    QString letter = QStringLiteral(" ");
    double teamPoints = 0;
    QString finTime;
};

// Emits one plain text line with its look-ahead, as a heading of the level (0: a line of the
// list; see SetPlainHeadingLevel).
using PlainLineWriter = std::function<void(int lookAhead, const QString& text, int headingLevel)>;

// The "Team Scores" block of the runners, in their order: kind "C" by places under the meet's
// cross-country settings (the scoring-team letters under dynamic scoring), kind "R" by the times
// of the first `teamTimeScorerCount` runners. Unattached runners and runners without a team
// place count for no team; each division is ranked apart. When no team can score, a line says
// so in place of the block, and the answer is false. With `labels` in another language than
// English the block's title and its place, team and total headings are that language's words.
bool WriteComputedTeamScores(const std::vector<TeamScoreRunner>& runners, const QString& teamScoreKind,
                             int teamTimeScorerCount, const common::MeetServices& services, ui::Prompt& prompt,
                             const PlainLineWriter& emitLine, const MainLanguageLabels* labels = nullptr);

// Renders the rows of the report table `results` (in the order of `ressequence`) as numbered
// fixed-width lines appended to `resultsplain`: event headings with their comments, records,
// standards and qualifying marks (from `evtcomm`, `records`, `timestds`, `qualtime`), result
// lines with attempt series and relay legs, pre-formatted team-score blocks, and the team
// scores of `teamScoreKind`. `fieldRelayTable` is the ready ranking of kind "F". The caller has
// emptied `resultsplain`. False after "Error creating report: "; lines written until then stay.
bool RenderResultsText(db::Database& reports, db::Database& meet, const ResultsTextOptions& options,
                       const common::GridArray& fieldRelayTable, const common::MeetServices& services,
                       const MainLanguageLabels& labels, ui::Prompt& prompt);

} // namespace velmora::reports
