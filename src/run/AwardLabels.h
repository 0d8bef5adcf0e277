#pragma once

#include "common/GridArray.h"
#include "common/MeetServices.h"
#include "labels/AwardLabelRows.h"
#include "run/RunRound.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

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
namespace velmora::ui {
class Prompt;
}

namespace velmora::run {

class RunAwardPreferences;

// One award label: five lines of at most 55 characters and its sort key, headed by the number of
// the use of the command that made it.
using AwardLabel = labels::AwardLabelRow;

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
    int sessionDay = 0;  // the chosen session's day, 0 when none
};

// The places that earn a label; a high place of 0 takes the meet's number of awards.
struct AwardPlaceRange {
    int individualLow = 1;
    int individualHigh = 0;
    int relayLow = 1;
    int relayHigh = 0;
};

// The labels of the open round's places, sorted by their keys: the Labels screen's standard
// labels (or its labels by heat, awardType 1) of the round as the meet stores it, each key headed
// by `runNumber`; a relay earns one per runner. `tags`: the meet's time-standard tags, loaded at
// the first use.
QList<AwardLabel> BuildAwardLabelRows(db::Database& meet, db::Database& reportDb, const OpenRound& round,
                                      const AwardRoundFacts& facts, int awardType, int relayNames, bool dotMatrix,
                                      qint32 runNumber, std::optional<common::GridArray>& tags,
                                      const common::MeetServices& services, const reports::MainLanguageLabels& labels,
                                      ui::Prompt& prompt, const AwardPlaceRange& range = {});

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
