#pragma once

#include "common/GridArray.h"
#include "common/MeetServices.h"
#include "run/RunRound.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>

namespace velmora::database {
class MeetSession;
}
namespace velmora::db {
class Database;
}
namespace velmora::report {
class ReportEngine;
}
namespace velmora::reports {
class MainLanguageLabels;
struct ReportPrintContext;
} // namespace velmora::reports

namespace velmora::run {

class RunAwardPreferences;

// A label stock of the award-label preferences.
struct AwardStock {
    QString templateName;
    int perPage = 1;
    bool shortTitles = false;
    bool dotMatrix = false;
};
// The stock of a LabelType (0 to 5); the first stock for any other number.
const AwardStock& AwardStockOf(int labelType);

// One award label: five lines of at most 55 characters and its sort key (digits only).
struct AwardLabel {
    std::array<QString, 5> lines;
    QString key;
};

// The labels that wait for a full sheet, for the rest of the program run.
struct PendingAwardLabels {
    QList<AwardLabel> labels;
    qint32 runNumber = 0; // uses of the command since the run screen was loaded
    bool running = false; // a use is under way
};

// What the labels say of the round beyond the open round's own facts.
struct AwardRoundFacts {
    QString eventNumber; // as the run screen's event list shows it
    QString eventTitle;  // the event list's title
    QString heatOrder;   // "A" fast to slow, "B" slow to fast, "C" random
    int sessionDay = 0;  // the chosen session's day, 0 when none
};

// The places that earn a label; a high place of 0 takes the meet's number of awards.
struct AwardPlaceRange {
    int individualLow = 1;
    int individualHigh = 0;
    int relayLow = 1;
    int relayHigh = 0;
};

// The gender letter of a mixed multi-age event's title for one competitor: boys and girls up to
// an age group ending at 14, men and women from 15; `otherwise` for any other sex letter.
QString MixedAgeGenderCode(const QString& sexLetter, int groupHighAge, const QString& otherwise);

// The rules every award label follows, made on the run screen or on the Labels screen.
//
// A final is labelled by the heat places of its fastest heat when the meet scores the fastest
// heat only, unless the event is multi-age, the meet scores by team or by entry (types 3 and
// 4) or its heats run in random order ("C").
bool AwardsByFastestHeat(const common::MeetSettingsRecord& settings, const QString& roundLetter, bool multiAge,
                         const QString& heatOrder);
// The fastest heat of a final by its heat order: the last of `heats` for "A" (fast to slow),
// heat 1 for "B" (slow to fast).
bool IsFastestAwardHeat(const QString& heatOrder, int heat, int heats);
// Whether a mark reaches a standard, compared in hundredths: a time at or under it, a distance,
// height or score at or over it.
bool ReachesAwardStandard(double mark, double standard, bool lowerIsBetter);
// The first standard of an event's standards (rows best first: tag in column 0, the mark with
// two decimals in 1, low and high age in 2 and 3) that `mark` reaches for an athlete of `age`
// (an age outside 0 to 109 counts as 0); a time shown to tenths is compared as shown. Blank
// when none is reached.
QString AwardStandardReached(const common::GridArray& standards, double mark, int age, bool lowerIsBetter,
                             bool tenths, QChar separator);

// The labels of the open round's places, sorted by their keys: who earns one by place (or heat
// place, or in the fastest heat), the five lines and the key of each; a relay earns one per
// runner. standards: the event's standards, best first (tag, low age, high age in columns 0, 2
// and 3, the mark as shown in column 6).
QList<AwardLabel> BuildAwardLabelRows(db::Database& meet, const OpenRound& round, const AwardRoundFacts& facts,
                                      int awardType, int relayNames, bool shortTitles, qint32 runNumber,
                                      const common::GridArray& standards, const common::MeetServices& services,
                                      const reports::MainLanguageLabels& labels, const AwardPlaceRange& range = {});

// How the command ended.
enum class AwardOutcome {
    Skipped,         // re-scoring, or a use already under way
    NothingWaiting,  // print-remaining with no labels waiting
    TemplateMissing,
    ParametersFailed,
    Held,            // labels wait for a full sheet
    NoLabels,
    Printed,
    PrintFailed,     // the labels stay waiting
};

struct AwardCommandContext {
    database::MeetSession& session;
    const OpenRound& round;
    reports::ReportPrintContext& printing;
    report::ReportEngine& control;
    AwardRoundFacts facts;
    QString pdfFile;                                 // when set, the labels go to this PDF file
    std::function<void(bool creating)> showCreating; // the Awards button's "Creating..."
};

// The Awards command (Ctrl+A; Ctrl+Q sets printRemaining first): makes the open round's labels,
// keeps them while the sheet is not full (with PageFull), writes the ones to print into
// `labelaward` in one transaction and prints them with the stock's template. Labels leave the
// store only once they are printed.
AwardOutcome cmdAwards_Click(AwardCommandContext& context, const RunAwardPreferences& prefs,
                             PendingAwardLabels& pending, bool& printRemaining, bool rescoring);

} // namespace velmora::run
