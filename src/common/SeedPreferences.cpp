/*
 * Loads, checks and saves the meet's seeding choices, which sit in the Meet row. SeedPreferencesOf
 * turns a row into values and seedSettingValues turns values back into named fields; both go
 * through the same two field tables, so what is read and what is written line up.
 * SaveSeedPreferences checks nothing itself, so CheckSeedPreferences has to be called before it.
 */
#include "common/SeedPreferences.h"

#include "common/ChangedSettings.h"
#include "common/Names.h"
#include "common/TextHelpers.h"
#include "platform/db/Database.h"

#include <optional>

namespace velmora::common {

namespace {

// Position links a name here to an element of `rules`, and a name in the next table to one of
// `seed`. The loops below run to a fixed 3 and 7, so a new name means changing them too.
const char* const RuleFields[] = {"timedfinal_randrule", "round1_randrule", "round234_randrule"};
const char* const SeedFields[] = {"foreign_infinal", "exh_infinal", "seed_exhlast", "dual_evenodd",
                                  "strict_evenodd",  "random_select", "ncaa_rule105a"};

bool isRuleLetter(const QString& rule)
{
    // The length test is needed because contains() also accepts an empty text and runs such as
    // "BC".
    return rule.size() == 1 && QStringLiteral("ABCD").contains(rule);
}

} // namespace

QString SeedTeamItem::itemText() const
{
    return abbr + QLatin1Char(';') + name + QLatin1Char(';') + QString::number(teamNo);
}

SeedPreferenceValues SeedPreferencesOf(const db::Row& row)
{
    SeedPreferenceValues values;
    // The added A is the default for an empty field: an empty text gives A, while "B" becomes "BA"
    // and is cut to B.
    for (int i = 0; i < 3; ++i)
        values.rules[i] = (row.text(QLatin1String(RuleFields[i])) + QStringLiteral("A")).left(1);
    values.closeGaps = row.toBool(QStringLiteral("round1_closegaps"));
    for (int i = 0; i < 7; ++i)
        values.seed[i] = row.toBool(QLatin1String(SeedFields[i]));
    values.teamEven = qint32(row.toLong(QStringLiteral("team_evenlanes")));
    values.teamOdd = qint32(row.toLong(QStringLiteral("team_oddlanes")));
    return values;
}

SeedPreferenceValues LoadSeedPreferences(db::Database& meet)
{
    const std::optional<db::Row> row = meet.selectFirst(QStringLiteral("SELECT * FROM Meet"));
    if (!row)
        throw db::Error(db::err::NoCurrentRecord, QStringLiteral("No current record."));
    return SeedPreferencesOf(*row);
}

QList<SeedTeamItem> LoadSeedTeams(db::Database& meet)
{
    QList<SeedTeamItem> teams;
    for (const db::Row& row : meet.select(QStringLiteral("SELECT * FROM Team ORDER BY team_name"))) {
        SeedTeamItem item;
        item.abbr = TrimText(row.text(QStringLiteral("Team_abbr")));
        item.name = CaseName(row.text(QStringLiteral("Team_name")), true, false);
        item.teamNo = qint32(row.toLong(QStringLiteral("Team_no")));
        teams << item;
    }
    return teams;
}

SeedPrefCheck CheckSeedPreferences(const SeedPreferenceValues& values, int meetStyle)
{
    if (meetStyle >= 2) {
        // The test for a positive number keeps two unset teams out of this message: 0 and 0 falls
        // to the next test, 5 and 5 is caught here.
        if (values.teamEven > 0 && values.teamEven == values.teamOdd)
            return {SeedPrefField::EvenTeam, QStringLiteral("Dual meets cannot have the same team assigned to both odd and even")};
        if (values.teamEven <= 0)
            return {SeedPrefField::EvenTeam, QStringLiteral("Please select a valid team.")};
        if (values.teamOdd <= 0)
            return {SeedPrefField::OddTeam, QStringLiteral("Please select a valid team.")};
    }
    for (const QString& rule : values.rules) {
        if (!isRuleLetter(rule))
            return {SeedPrefField::Rules, QStringLiteral("Please enter one of the letters A thru D for the Randomization Rules !")};
    }
    return {};
}

namespace {

// The fields as the screen writes them; a standard meet's (not `dual`) have no dual-meet teams.
SettingValues seedSettingValues(const SeedPreferenceValues& values, bool dual)
{
    SettingValues settings;
    for (int i = 0; i < 7; ++i)
        settings.append({QLatin1String(SeedFields[i]), values.seed[i]});
    // With `dual` false a team number of 5 is written as 0, so it does not outlive a change to a
    // standard meet.
    settings.append({QStringLiteral("team_evenlanes"), dual ? values.teamEven : 0});
    settings.append({QStringLiteral("team_oddlanes"), dual ? values.teamOdd : 0});
    for (int i = 0; i < 3; ++i)
        settings.append({QLatin1String(RuleFields[i]), values.rules[i]});
    settings.append({QStringLiteral("round1_closegaps"), values.closeGaps});
    return settings;
}

} // namespace

// The values read earlier and the row's present ones are both built with `dual` true, so stored
// team numbers show as they are and can differ from the zeros that a meet style below 2 writes.
// Without `read` an empty list is passed.
QStringList SaveSeedPreferences(db::Database& meet, const SeedPreferenceValues& values, int meetStyle,
                                const SeedPreferenceValues* read)
{
    // What the meet holds is compared as it is stored; what the official leaves, as it is written.
    return WriteChangedMeetSettings(meet, read ? seedSettingValues(*read, true) : SettingValues(),
                                    seedSettingValues(values, meetStyle >= 2),
                                    [](const db::Row& row) { return seedSettingValues(SeedPreferencesOf(row), true); });
}

// Gives only the text; CheckSeedPreferences and SaveSeedPreferences do not use it, so showing it
// is up to the caller.
QString RandomSelectWarning()
{
    return QStringLiteral("Warning !\r\rYou have selected Random Select for a seeding choice.\r"
                          "It is imperative that you understand what this does when you use the Seeding Menu.\r"
                          "Refer to the Help for details, but basically for each event, it will erase all of your "
                          "entries for the event and create computerized entries for each team for the event.");
}

} // namespace velmora::common
