#include "common/SeedPreferences.h"

#include "common/Names.h"
#include "common/TextHelpers.h"
#include "platform/db/Database.h"

#include <optional>

namespace velmora::common {

namespace {

const char* const RuleFields[] = {"timedfinal_randrule", "round1_randrule", "round234_randrule"};
const char* const SeedFields[] = {"foreign_infinal", "exh_infinal", "seed_exhlast", "dual_evenodd",
                                  "strict_evenodd",  "random_select", "ncaa_rule105a"};

bool isRuleLetter(const QString& rule)
{
    return rule.size() == 1 && QStringLiteral("ABCD").contains(rule);
}

} // namespace

QString SeedTeamItem::itemText() const
{
    return abbr + QLatin1Char(';') + name + QLatin1Char(';') + QString::number(teamNo);
}

SeedPreferenceValues LoadSeedPreferences(db::Database& meet)
{
    SeedPreferenceValues values;
    const std::optional<db::Row> row = meet.selectFirst(QStringLiteral("SELECT * FROM Meet"));
    if (!row)
        throw db::Error(db::err::NoCurrentRecord, QStringLiteral("No current record."));
    for (int i = 0; i < 3; ++i)
        values.rules[i] = (row->text(QLatin1String(RuleFields[i])) + QStringLiteral("A")).left(1);
    values.closeGaps = row->toBool(QStringLiteral("round1_closegaps"));
    for (int i = 0; i < 7; ++i)
        values.seed[i] = row->toBool(QLatin1String(SeedFields[i]));
    values.teamEven = qint32(row->toLong(QStringLiteral("team_evenlanes")));
    values.teamOdd = qint32(row->toLong(QStringLiteral("team_oddlanes")));
    return values;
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

void SaveSeedPreferences(db::Database& meet, const SeedPreferenceValues& values, int meetStyle)
{
    const bool dual = meetStyle >= 2;
    QStringList sets;
    QVariantList params;
    for (int i = 0; i < 7; ++i) {
        sets << QLatin1String(SeedFields[i]) + QStringLiteral(" = ?");
        params << values.seed[i];
    }
    sets << QStringLiteral("team_evenlanes = ?") << QStringLiteral("team_oddlanes = ?");
    params << (dual ? values.teamEven : 0) << (dual ? values.teamOdd : 0);
    for (int i = 0; i < 3; ++i) {
        sets << QLatin1String(RuleFields[i]) + QStringLiteral(" = ?");
        params << values.rules[i];
    }
    sets << QStringLiteral("round1_closegaps = ?");
    params << values.closeGaps;
    meet.execute(QStringLiteral("UPDATE Meet SET ") + sets.join(QStringLiteral(", ")), params);
}

QString RandomSelectWarning()
{
    return QStringLiteral("Warning !\r\rYou have selected Random Select for a seeding choice.\r"
                          "It is imperative that you understand what this does when you use the Seeding Menu.\r"
                          "Refer to the Help for details, but basically for each event, it will erase all of your "
                          "entries for the event and create computerized entries for each team for the event.");
}

} // namespace velmora::common
