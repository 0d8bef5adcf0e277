#pragma once

#include "common/Decimal.h"
#include "common/GridArray.h"
#include "common/MeetSettingsRecord.h"
#include "common/SystemFormats.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"
#include "reports/LanguageLabels.h"

#include <QHash>
#include <QList>
#include <QString>

namespace velmora::reports {

// The totals of one block of a score report (one group, one age group): rows from 1, text
// cells. Row 1 collects the points of entries without a team (or, in individual reports,
// without an athlete). Points are written with at most seven significant digits in the
// decimal separator in use.
namespace ScoreTotals {
enum : int {
    Team = 0,
    Men = 1,
    Women = 2,
    SortKey = 4,
    Athlete = 5,
    Mixed = 6, // events of gender X; empty until the row gets mixed points
};
} // namespace ScoreTotals

// A new totals array holding its placeholder row (team 0, athlete 0, no points).
common::GridArray NewScoreTotalsArray();

// Adds the points of one scored entry to the column of its gender (M men, F women, X mixed;
// any other letter adds nothing). With `found` the points go to `row`; otherwise a row is
// appended for the team and athlete, `rowCount` counting it.
void AddScorePoints(const QString& gender, int row, common::GridArray& totals, bool found, int& rowCount,
                    const common::Decimal& points, qint64 teamNo, qint64 athNo, QChar separator);

// The report kinds of the score report screen, by the index of its Report Type option.
namespace ScoreReportType {
enum : int { Team = 0, Individual = 1, TeamTwoColumns = 2 };
}
// Its groupings, by the index of the Grouping option.
namespace ScoreGrouping {
enum : int { Normal = 0, ByRegion = 1, ByDivision = 2 };
}
// The gender codes of the line writers.
namespace ScoreGender {
enum : int { Men = 1, Women = 2, Combined = 3, CombinedIfBoth = 4 };
}

// One row of the report table `scores`.
struct ScoreLineRow {
    qint64 score_seq = 0;
    QString page_title;
    qint64 athteam_place = 0;
    QString athteam_name;
    QString age_year;
    QString team_name;
    QString team_abbr;
    float pts_score = 0;
    QString score_line;
};

// What the line writers read besides the totals: the screen's choices, the meet's teams and
// athletes (by number), its settings and words.
struct ScoreLineContext {
    int reportType = ScoreReportType::Team;
    int grouping = ScoreGrouping::Normal;
    int topHowMany = 0; // 0: every place
    QString ageGroupCaption;
    const QHash<qint64, db::Row>* teams = nullptr;
    const QHash<qint64, db::Row>* athletes = nullptr;
    const common::MeetSettingsRecord* settings = nullptr;
    common::SystemFormats formats;
    const MainLanguageLabels* labels = nullptr;
    ui::Messages* messages = nullptr; // problems met on the way, shown once after the run
};

// A team total as the team lines rank it: whole when its seven-digit text has "000" or "999"
// right after the separator (12.00001 is 12, 11.99999 is 12).
common::Decimal SnapScoreTotal(const common::Decimal& total, QChar separator);
// The sort key of a total: the whole part in five digits, a point and the hundredths cut
// (12.05 gives 00012.05).
QString ScoreSortKey(const common::Decimal& total);
// The points text of a team line: a total that arrived whole with three blanks after it ("12   "),
// one that snapping made whole with two zero decimals ("12.00"), any other cut to two decimals
// ("7.66").
QString ScorePointsText(const common::Decimal& total, QChar separator, const common::SystemFormats& formats);

// Ranks the totals of a gender code (1 men, 2 women, 3 combined, 4 combined if both score) and
// appends one `scores` row per listed team (per two teams in the two-column layout), numbered
// on from the rows already there. Unattached teams are left out and take no place.
void WriteTeamScoreLines(common::GridArray& totals, int genderCode, QList<ScoreLineRow>& rows,
                         const QString& groupName, const ScoreLineContext& context);
// The same for athletes (codes 1 to 3): one row per listed athlete, with name, age column,
// team and points (`score_line` holds them as text, in the separator in use); mixed points are
// left out.
void WriteIndividualScoreLines(common::GridArray& totals, int genderCode, QList<ScoreLineRow>& rows,
                               const QString& groupName, const ScoreLineContext& context);

} // namespace velmora::reports
