#pragma once

#include "common/GridArray.h"
#include "common/MeetServices.h"
#include "platform/db/Database.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace velmora::reports {
class MainLanguageLabels;
}
namespace velmora::ui {
class Prompt;
}

namespace velmora::labels {

// An award label stock: its template, labels per sheet and whether it is a dot-matrix stock.
struct AwardStock {
    QString templateName;
    int perPage = 1;
    bool dotMatrix = false;
};
// The stocks of the run screen's award-label preferences, by their LabelType (0 to 5); the first
// stock for any other number. The Labels screen offers the same stocks among its own.
const AwardStock& AwardStockOf(int labelType);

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
// The gender letter of a mixed multi-age event's title for one competitor: boys and girls up to
// an age group ending at 14, men and women from 15; `otherwise` for any other sex letter.
QString MixedAgeGenderCode(const QString& sexLetter, int groupHighAge, const QString& otherwise);

// The award types of the label screen, by option index.
namespace AwardType {
enum : int { Standard = 0, MarkStandard = 1, PersonalBest = 2, ByHeat = 3, Exhibition = 4 };
}
// The sort orders of award labels, by option index.
namespace AwardSort {
enum : int { EventNumber = 0, TeamEvent = 1, TeamAthlete = 2, Athlete = 3, SessionOrder = 4 };
}

// What the label run knows of the event round it labels.
struct AwardRound {
    int awardType = AwardType::Standard;
    int sortBy = AwardSort::EventNumber;
    bool useNT = false;            // an entry without a seed mark counts as "NT" for a personal best
    QString roundLetter = QStringLiteral("F");
    bool relay = false;
    int listRow = 1;               // the round's row in the event list
    QString eventNumberText;       // as the event list shows it
    QString eventTitle;
    db::Row event;                 // the Event row
    common::GridArray ageGroups;   // rows from 1: low age (0), high age (1)
    QString heatOrder;             // "A", "B" or "C"
    bool fastestHeatRule = true;
    int heats = 0;                 // the round's heats
    int individualLow = 1, individualHigh = 9999, relayLow = 1, relayHigh = 9999;
    int relayNames = 4;            // 0 to 8
    int width = 55;
    QString sessionDate;
    QString roundWord;             // empty for a final
    common::GridArray standards;   // the event's standards, best first: tag (0), mark (1), low age (2), high age (3)
    qint64 teamFilter = 0;         // 0: every team
};

// The rows the labels of a round look up.
struct AwardTables {
    QHash<qint64, db::Row> athletes; // by Ath_no
    QHash<qint64, db::Row> teams;    // by Team_no
    std::vector<db::Row> legs;       // the event's RelayNames rows
};

// One label row of `labelaward`: five lines fitted to the width and its sort key.
struct AwardLabelRow {
    std::array<QString, 5> lines;
    QString key;
};

// The labels that one Entry (or Relay) row of the round earns, in the order they are written:
// none, one for an athlete, one per relay name for a relay.
QList<AwardLabelRow> AwardLabelsOfEntry(const AwardRound& round, const db::Row& entry, const AwardTables& tables,
                                        const common::MeetServices& services, const reports::MainLanguageLabels& labels);

// The word that ends line 1 of a round's award labels: none for a final, the language's word
// for preliminaries, quarter-finals or semi-finals.
QString AwardRoundWord(const QString& roundLetter, const reports::MainLanguageLabels& labels);

// The event title of an award label: the event list's `listTitle`, or on a dot-matrix stock the
// event's own title in its short form.
QString AwardEventTitle(const db::Row& event, const QString& indRel, const QString& listTitle, bool dotMatrix,
                        const common::MeetServices& services);

// Fills what `round` takes from the meet for an event of `rounds` rounds: the Event row (for a
// combined event's sub-event `multPtr`, with the sub-event's distance, kind, measure, note and
// heat order), the heat order, the fastest-heat rule, the age groups and the event's standards.
// `tags`: the meet's time-standard tags, loaded at the first use. Messages go to `prompt`.
void LoadAwardRoundFacts(AwardRound& round, db::Database& meet, db::Database& reportDb, const db::Row& event,
                         int rounds, qint32 multPtr, std::optional<common::GridArray>& tags,
                         const common::MeetServices& services, ui::Prompt& prompt);

// The rows of an event round in the order they come: the event's Entry rows (a sub-event's
// Entrymulti rows), or its Relay rows; and the athletes they (or the relays' legs) name, by
// number.
std::vector<db::Row> AwardRoundRows(db::Database& meet, qint32 eventPtr, qint32 multPtr, bool relay,
                                    QHash<qint64, db::Row>& athletes);

// The meet's teams by number.
QHash<qint64, db::Row> TeamsByNumber(db::Database& meet);

// The award labels of one event round, from the Labels screen or the run screen's Awards: every
// row of the round through AwardLabelsOfEntry, in the rows' order.
QList<AwardLabelRow> AwardLabelsOfRound(db::Database& meet, const AwardRound& round, qint32 multPtr,
                                        const QHash<qint64, db::Row>& teams, const common::MeetServices& services,
                                        const reports::MainLanguageLabels& labels);

} // namespace velmora::labels
