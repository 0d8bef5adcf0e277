/*
 * Checks how athlete preferences are stored and how ages follow from the age-up date, using the
 * fixture's meet database. Preferences make a round trip through SaveAthletePreferences and
 * ReadAthletePreferences, with the settings filling in a missing age-up date. RecomputeAges
 * rewrites the stored ages for a given date and returns how many athletes it scanned and how many
 * it changed.
 */
#include "RosterTest.h"

#include "roster/AthletePreferences.h"

namespace velmora::test {
namespace {

using namespace roster;

class AthletePreferencesTest : public RosterTest {};

TEST_F(AthletePreferencesTest, TheAgeUpDateStartsIn1960)
{
    EXPECT_EQ(CheckAgeUpDate(QDate(1959, 12, 31)), QStringLiteral("Meet age-up date is too old !"));
    EXPECT_TRUE(CheckAgeUpDate(QDate(1960, 1, 1)).isEmpty());
}

TEST_F(AthletePreferencesTest, SavedPreferencesAreReadBackAndMastersMeetsAlwaysEnterAges)
{
    // The stored date must be NULL for the read to fall back on Meet_start from the settings.
    meet().execute("UPDATE Meet SET Calc_date = NULL");
    settings.Meet_start = QDate(2025, 6, 1);
    AthletePreferences p = ReadAthletePreferences(meet(), settings);
    EXPECT_EQ(p.Calc_date, QDate(2025, 6, 1)) << "an empty age-up date shows the meet's first day";
    p.Enter_ages = false;
    p.Enter_birthdate = true;
    p.compno_uniqueness = 1;
    p.use_compnumbers = true;
    p.Calc_date = QDate(1960, 1, 1);
    // Enter_ages was set to false above, yet classes 6 and 8 read it back as true; class 1 keeps
    // the false.
    for (const int meetClass : {1, 6, 8}) {
        SaveAthletePreferences(meet(), p, meetClass);
        const AthletePreferences back = ReadAthletePreferences(meet(), settings);
        EXPECT_EQ(back.Enter_ages, meetClass != 1) << meetClass;
        EXPECT_TRUE(back.Enter_birthdate);
        EXPECT_TRUE(back.use_compnumbers);
        EXPECT_EQ(back.compno_uniqueness, 1);
        EXPECT_EQ(back.Calc_date, QDate(1960, 1, 1));
    }
}

TEST_F(AthletePreferencesTest, AgesAreCountedAgainOnTheAgeUpDate)
{
    const qint64 team = addTeam("NOR", "Northfield");
    const qint64 born = addAthlete(team, "Born", "A", {{"Birth_date", QDate(2000, 6, 15)}, {"Ath_age", 5}});
    const qint64 kept = addAthlete(team, "Kept", "B", {{"Ath_age", 17}});
    const qint64 negative = addAthlete(team, "Negative", "C", {{"Ath_age", -2}});
    const qint64 none = addAthlete(team, "None", "D", {{"Ath_age", QVariant()}});
    const qint64 noneBorn = addAthlete(team, "NoneBorn", "E", {{"Ath_age", QVariant()}, {"Birth_date", QDate(2010, 1, 1)}});
    // This is the day before Born's birthday, so 2024 - 2000 = 24 drops to 23. The three changes
    // are 5 to 23, -2 to 0 and null to 14; Kept has no birth date and stays at 17.
    AgeRecount counts = RecomputeAges(meet(), QDate(2024, 6, 14));
    EXPECT_EQ(field(born, "Ath_age").toInt(), 23);
    EXPECT_EQ(field(kept, "Ath_age").toInt(), 17);
    EXPECT_EQ(field(negative, "Ath_age").toInt(), 0);
    EXPECT_TRUE(field(none, "Ath_age").isNull()) << "no age and no birth date: nothing to change";
    EXPECT_EQ(field(noneBorn, "Ath_age").toInt(), 14);
    EXPECT_EQ(counts.scanned, 5);
    EXPECT_EQ(counts.changed, 3);
    // One day later Born turns 24. NoneBorn is still 14, and an age that comes out the same is not
    // counted as changed.
    counts = RecomputeAges(meet(), QDate(2024, 6, 15));
    EXPECT_EQ(field(born, "Ath_age").toInt(), 24);
    EXPECT_EQ(counts.changed, 1);
}

} // namespace
} // namespace velmora::test
