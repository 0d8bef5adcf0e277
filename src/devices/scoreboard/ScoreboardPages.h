#pragma once

#include "common/GridArray.h"

#include <QString>

namespace velmora::common {
class MeetServices;
}

namespace velmora::db {
class Database;
}

namespace velmora::reports {
class MainLanguageLabels;
}

namespace velmora::ui {
class Prompt;
}

namespace velmora::devices {

// The records a fixed-digit board shows beside an event: at most four, one per record tag in tag
// order and scoring group (columns 1 and 2 the group's ages), records marked hidden left out.
// `records` gets rows 1 to `count`, in ascending order of value: 0 label (tag name, after the age
// group on a multi-age event, then 10 blanks), 1 the mark as shown (" " without a value), 2 the
// value with two decimals, 3 the holder and 40 blanks, 4 the sort key. False when no record was
// found; after a database failure (reported as "Error getting Scbd records: ") the count is 0.
bool GetScoreboardRecords(const common::GridArray& groups, int& count, qint64 eventPtr, bool multiAge,
                          const QString& kindCode, const QString& trackOrField, const QString& measure,
                          common::GridArray& records, db::Database& meet, const common::MeetServices& services,
                          ui::Prompt& prompt);

// What the team-score page reads besides its arguments: the meet's kind and division rules,
// the division names, the labels and whether a full-matrix board shows two columns.
struct TeamScorePageContext {
    const common::MeetServices& services;
    const reports::MainLanguageLabels& labels;
    bool doubleColumn = false;
};

// The team-score text of a Daktronics board from the scores of the team totals (columns 2
// points, 3 place, 4 short name, 5 abbreviation): matrix boards in lines of 100, a fixed-digit
// board a 35-character head and then 240 characters a screen.
QString BuildScoreboardTeamScores(const common::GridArray& scores, const QString& gender, int division,
                                  bool smallMatrix, bool fixedDigit, int teamCount, int lineWidth, int page,
                                  int rowsPerPage, const TeamScorePageContext& context);

} // namespace velmora::devices
