#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace velmora::db {
class Database;
class Row;
} // namespace velmora::db

namespace velmora::common {

// The seeding rules of the Meet row, as the seeding preferences screen edits them.
struct SeedPreferenceValues {
    // Randomization rule letters A to D: timed finals, round 1, rounds 2 to 4.
    std::array<QString, 3> rules{QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("A")};
    bool closeGaps = false; // round1_closegaps
    // By box: 0 foreign_infinal, 1 exh_infinal, 2 seed_exhlast, 3 dual_evenodd,
    // 4 strict_evenodd, 5 random_select, 6 ncaa_rule105a.
    std::array<bool, 7> seed{};
    qint32 teamEven = 0; // team_evenlanes, a Team_no or 0
    qint32 teamOdd = 0;  // team_oddlanes
};

// One team of the dual-meet lists.
struct SeedTeamItem {
    QString abbr;   // Team_abbr trimmed
    QString name;   // Team_name cased
    qint32 teamNo = 0;

    // The list's text: abbreviation, name and number joined by ";".
    QString itemText() const;
};

// The stored values: a rule field that is empty or Null reads "A", a longer one its first
// letter; Null Booleans and team numbers read false and 0.
SeedPreferenceValues LoadSeedPreferences(db::Database& meet);
SeedPreferenceValues SeedPreferencesOf(const db::Row& row);

// Every team, in order of name.
QList<SeedTeamItem> LoadSeedTeams(db::Database& meet);

// Which control a refusal sends the user back to.
enum class SeedPrefField { None, EvenTeam, OddTeam, Rules };

struct SeedPrefCheck {
    SeedPrefField field = SeedPrefField::None;
    QString message;
    bool ok() const { return field == SeedPrefField::None; }
};

// Checks the values before they are stored. In a dual meet (meet style 2 or more) the teams
// must be chosen (teamEven/teamOdd 0 is no choice) and differ; every rule must be one of the
// letters A to D.
SeedPrefCheck CheckSeedPreferences(const SeedPreferenceValues& values, int meetStyle);

// Writes the seeding fields of the Meet row, and no other; in a standard meet (style 1) both
// team fields become 0. Given the values as the screen read them when it opened, only the
// fields changed since are written, over the row as the write reads it; the fields another
// computer changed too keep its values and are returned.
QStringList SaveSeedPreferences(db::Database& meet, const SeedPreferenceValues& values, int meetStyle,
                                const SeedPreferenceValues* read = nullptr);

// The warning shown at every save while Random Select is ticked.
QString RandomSelectWarning();

} // namespace velmora::common
