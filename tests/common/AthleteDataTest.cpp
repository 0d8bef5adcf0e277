/*
 * Runs hand-built athlete rows through common::GetAthleteData and checks the texts it fills in.
 * athlete() supplies a complete default row that a case alters field by field, and the fixture's
 * settings and prompt are passed along with it. GoogleTest builds a new fixture for each test, so
 * settings start fresh there but stay changed from one call to the next inside a test. Joining
 * city and state is checked directly through common::FormatCityState.
 */
#include "common/AthleteData.h"
#include "common/MeetServices.h"
#include "common/Names.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedPrompt.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmora;

namespace {

class AthleteDataTest : public ::testing::Test {
protected:
    common::MeetSettingsRecord& settings() { return m_settings; }
    ui::ScriptedPrompt& prompt() { return m_prompt; }

    // insert() replaces a default whose key exists and adds a column otherwise. keys() and
    // values() of a QVariantMap come in the same key order, so each name stays paired with its
    // value in the row.
    static db::Row athlete(QVariantMap changes = {})
    {
        QVariantMap fields{{u"Comp_no"_s, 1234},          {u"Reg_no"_s, u"R-77"_s},   {u"Last_name"_s, u"Smith"_s},
                           {u"First_name"_s, u"John"_s},   {u"Initial"_s, QVariant()}, {u"Pref_name"_s, QVariant()},
                           {u"Ath_stat"_s, QVariant()},   {u"Schl_yr"_s, QVariant()}, {u"Ath_age"_s, 45},
                           {u"Birth_date"_s, QVariant()}, {u"Ath_Sex"_s, u"M"_s},    {u"Citizen_of"_s, u" USA "_s},
                           {u"Home_city"_s, u"Springfield"_s}, {u"Home_state"_s, u"IL"_s}};
        for (auto it = changes.cbegin(); it != changes.cend(); ++it)
            fields.insert(it.key(), it.value());
        return db::Row(fields.keys(), fields.values());
    }

private:
    common::MeetSettingsRecord m_settings;
    ui::ScriptedPrompt m_prompt;
};

TEST_F(AthleteDataTest, NumbersNameCountryAndExhibition)
{
    common::AthleteTexts t;
    common::GetAthleteData(athlete(), t, false, settings(), prompt());
    EXPECT_EQ(t.compNo, u"1234"_s);
    EXPECT_EQ(t.regNo, u"R-77"_s);
    // The name has a fixed width of 44: the ten characters of "John Smith" are filled up, and the
    // 50-letter surname below is cut.
    EXPECT_EQ(t.name.size(), 44);
    EXPECT_TRUE(t.name.startsWith(u"John Smith"_s)) << t.name.toStdString();
    EXPECT_EQ(t.country, u" "_s);
    EXPECT_EQ(t.homeTown, u"Springfield, IL"_s);
    EXPECT_EQ(t.age, u"45"_s);
    EXPECT_EQ(t.exhibition, u" "_s);

    common::GetAthleteData(athlete({{u"Comp_no"_s, QVariant()}, {u"Reg_no"_s, u"   "_s}, {u"Ath_age"_s, QVariant()},
                                     {u"Last_name"_s, QString(50, u'L')}}),
                            t, false, settings(), prompt());
    EXPECT_EQ(t.compNo, u" "_s);
    // Three blanks become fifteen, whereas the leading blanks of "  R9" in the next call are kept
    // as entered.
    EXPECT_EQ(t.regNo, QString(15, u' '));
    EXPECT_EQ(t.age, u"0"_s);
    EXPECT_EQ(t.name.size(), 44);

    common::GetAthleteData(athlete({{u"Reg_no"_s, u"  R9"_s}}), t, false, settings(), prompt());
    EXPECT_EQ(t.regNo, u"  R9"_s);

    settings().Show_countrycode = true;
    common::GetAthleteData(athlete(), t, false, settings(), prompt());
    EXPECT_EQ(t.country, u"USA"_s);
    common::GetAthleteData(athlete({{u"Citizen_of"_s, QVariant()}}), t, false, settings(), prompt());
    // A null country gives an empty text, not the single blank seen while Show_countrycode was
    // off.
    EXPECT_EQ(t.country, QString());

    struct Case {
        QVariant status;
        bool foreignAsExhibition;
        QString mark;
    };
    // Lower-case x counts like X, but * is marked only with foreign_treatasexhibition on, and a
    // null status stays blank even then.
    const Case cases[] = {{u"x"_s, false, u"X"_s}, {u"X"_s, false, u"X"_s}, {u"*"_s, false, u" "_s},
                          {u"*"_s, true, u"X"_s},  {QVariant(), true, u" "_s}};
    for (const Case& c : cases) {
        settings().foreign_treatasexhibition = c.foreignAsExhibition;
        common::GetAthleteData(athlete({{u"Ath_stat"_s, c.status}}), t, false, settings(), prompt());
        EXPECT_EQ(t.exhibition, c.mark) << c.status.toString().toStdString();
    }
}

TEST_F(AthleteDataTest, SexAndAgeColumnForGroupedAges)
{
    struct Case {
        bool enterAges;
        int meetClass;
        bool grouped;
        QString sex;
        QVariant age;
        QString column; // empty: the plain age column
    };
    // Class 6 joins sex and age without grouping (F and 50 give W50), while class 1 needs the
    // grouped flag. Age 0 leaves a single blank, and with Enter_ages off the plain column is used
    // even for class 6 with grouping.
    const Case cases[] = {
        {true, 6, false, u"M"_s, 45, u"M45"_s}, {true, 6, false, u"F"_s, 50, u"W50"_s},
        {true, 6, false, u"F"_s, 0, u" "_s},    {true, 1, true, u"M"_s, 7, u"M7"_s},
        {true, 1, false, u"M"_s, 45, QString()}, {false, 6, true, u"M"_s, 45, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column.toStdString());
        settings().Enter_ages = c.enterAges;
        settings().Meet_class = c.meetClass;
        common::AthleteTexts t;
        common::GetAthleteData(athlete({{u"Ath_Sex"_s, c.sex}, {u"Ath_age"_s, c.age}}), t, c.grouped, settings(), prompt());
        // The plain column is compared with what FormatAgeColumn itself returns, so this pins that
        // the two agree, not what the text looks like.
        if (c.column.isEmpty())
            EXPECT_EQ(t.ageColumn, common::FormatAgeColumn(QString(), c.age.toInt(), QDate(), false, settings()));
        else
            EXPECT_EQ(t.ageColumn, c.column);
    }
}

TEST_F(AthleteDataTest, CityAndState)
{
    struct Case {
        QString city, state, expected;
    };
    // A city of blanks counts as empty and the state is trimmed. A city without a state keeps one
    // trailing blank, but loses the comma.
    const Case cases[] = {{u"Springfield"_s, u"IL"_s, u"Springfield, IL"_s},
                          {QString(), u"IL"_s, u"IL"_s},
                          {u"  "_s, u" IL "_s, u"IL"_s},
                          {u"Springfield"_s, QString(), u"Springfield "_s},
                          {QString(), QString(), QString()}};
    for (const Case& c : cases)
        EXPECT_EQ(common::FormatCityState(c.city, c.state, settings()), c.expected) << c.expected.toStdString();

    settings().Punct_teams = true;
    EXPECT_EQ(common::FormatCityState(u"SPRINGFIELD"_s, u"IL"_s, settings()), u"Springfield, IL"_s);
    // Punct_teams recases each word of the city and leaves the state as given, so "ny" stays lower
    // case.
    EXPECT_EQ(common::FormatCityState(u"NEW YORK"_s, u"ny"_s, settings()), u"New York, ny"_s);
}

} // namespace
