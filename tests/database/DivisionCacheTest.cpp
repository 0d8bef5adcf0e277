/*
 * Checks the session's cached divisions and regions, the lookups that read them, and the pick
 * lists and combo texts built for the user. Each test writes its own rows into emptied tables,
 * then loads a cache or fills a list and reads the result. The order matters: rows have to be
 * stored before loading, because the lookups answer from what was loaded. Number 0 stands for
 * "all" throughout and has a row of its own at the front.
 */
#include "SessionFixtures.h"

#include "database/session/DivisionCache.h"
#include "database/session/MeetSettings.h"

using namespace velmora;
using namespace velmora::database;

namespace {

class DivisionCacheTest : public test::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        const QString path = createMeet();
        session().setMeetDatabase(db::Database::open(path, db::OpenMode::Exclusive));
        // A new meet comes with ten divisions and four regions. They are removed so that the row
        // counts below depend on the test's own rows alone.
        meet().execute(QStringLiteral("DELETE FROM Divisions"));
        meet().execute(QStringLiteral("DELETE FROM Regions"));
    }
    db::Database& meet() { return session().MeetDatabase(); }
    // abbr and name are variants, so that a test can store Null as well as text. Fields not given
    // in more are left unset.
    void division(qint64 no, const QVariant& abbr, const QVariant& name, const QVariantMap& more = {})
    {
        db::NewRow row = meet().addNew(QStringLiteral("Divisions"));
        row.set(QStringLiteral("Div_no"), no);
        row.set(QStringLiteral("Div_abbr"), abbr);
        row.set(QStringLiteral("Div_name"), name);
        for (auto it = more.begin(); it != more.end(); ++it)
            row.set(it.key(), it.value());
        // The row is stored by this call, so all values have to be set before it.
        row.update();
    }
    void region(qint64 no, const QVariant& abbr, const QString& name)
    {
        db::NewRow row = meet().addNew(QStringLiteral("Regions"));
        row.set(QStringLiteral("Reg_no"), no);
        row.set(QStringLiteral("Reg_abbr"), abbr);
        row.set(QStringLiteral("Reg_name"), name);
        row.update();
    }
};

TEST_F(DivisionCacheTest, CacheHoldsNamedDivisionsByNumberBehindTheAllRow)
{
    const QDate today = QDate::currentDate();
    division(5, QStringLiteral("V"), QStringLiteral("Varsity"),
             {{QStringLiteral("low_age"), 14}, {QStringLiteral("high_age"), 18}, {QStringLiteral("low_yeardate"), QStringLiteral("D")},
              {QStringLiteral("beg_date"), QDate(2008, 1, 1)}, {QStringLiteral("max_entries"), 4}});
    // Here 0 entries means no limit was given: the cache shows 99 for it, while the 4 of division
    // 5 is kept.
    division(2, QStringLiteral("jv"), QStringLiteral("junior"), {{QStringLiteral("max_entries"), 0}});
    // Divisions 3 and 4, with a blank and a Null abbreviation, stay out of the cache. That leaves
    // 2, 5 and 7 behind the row for all, hence four rows.
    division(3, QStringLiteral(" "), QStringLiteral("Unnamed"));
    division(4, QVariant(), QStringLiteral("No abbreviation"));
    division(7, QStringLiteral("JV"), QStringLiteral("Second JV"));
    LoadDivisionCache(session());

    const common::GridArray& cache = session().DivisionCache();
    ASSERT_EQ(cache.rowCount(), 4);
    // Rows are counted from 1 and columns from 0; row 1 is the one for all divisions.
    EXPECT_EQ(cache.text(1, 0), QStringLiteral("0"));
    EXPECT_EQ(cache.text(1, 6), QStringLiteral("109"));
    EXPECT_EQ(cache.text(2, 0), QStringLiteral("2"));
    EXPECT_EQ(cache.text(2, 9), QStringLiteral("99"));
    // No low_yeardate was stored for division 2, so "Y" is the default; division 5 keeps its "D".
    EXPECT_EQ(cache.text(2, 7), QStringLiteral("Y"));
    EXPECT_EQ(cache.text(3, 0), QStringLiteral("5"));
    EXPECT_EQ(cache.text(3, 7), QStringLiteral("D"));
    EXPECT_EQ(cache.text(3, 9), QStringLiteral("4"));

    int low = -1, high = -1;
    EXPECT_TRUE(GetDivisionAgeRange(0, low, high, session()));
    EXPECT_EQ(std::pair(low, high), std::pair(0, 109));
    // An unknown number returns false and leaves both ages alone, so they still hold 0 and 109
    // from the call before.
    EXPECT_FALSE(GetDivisionAgeRange(42, low, high, session()));
    EXPECT_EQ(std::pair(low, high), std::pair(0, 109));
    // Division 2 has no ages. It is found, and its unset limits read as 0 and 0, not as the full
    // range.
    EXPECT_TRUE(GetDivisionAgeRange(2, low, high, session()));
    EXPECT_EQ(std::pair(low, high), std::pair(0, 0));
    EXPECT_TRUE(GetDivisionAgeRange(5, low, high, session()));
    EXPECT_EQ(std::pair(low, high), std::pair(14, 18));

    QDate from(2000, 1, 1), to(2000, 12, 31);
    EXPECT_TRUE(GetDivisionDateRange(5, from, to, session()));
    EXPECT_EQ(from, QDate(2008, 1, 1));
    EXPECT_EQ(to, QDate(2000, 12, 31)); // no end date: left as the caller had it
    // The row for all has today as both dates, so this call replaces the two values left by the
    // one before.
    EXPECT_TRUE(GetDivisionDateRange(0, from, to, session()));
    EXPECT_EQ(from, today);
    EXPECT_EQ(to, today);

    EXPECT_EQ(GetDivisionAbbr(0, session()), QString());
    // A single blank marks an unknown number, which tells it from the empty abbreviation of the
    // row for all.
    EXPECT_EQ(GetDivisionAbbr(42, session()), QStringLiteral(" "));
    EXPECT_EQ(GetDivisionName(5, session()), QStringLiteral("Varsity"));
    // Division 3 is in the table but was not cached for want of an abbreviation, so it counts as
    // unknown.
    EXPECT_EQ(GetDivisionName(3, session()), QStringLiteral(" "));

    // Abbreviations are found whatever their case; a shared one gives the lower number.
    EXPECT_EQ(GetDivisionNoByAbbr(QStringLiteral("jv "), session()), 2);
    EXPECT_EQ(GetDivisionNoByAbbr(QStringLiteral("JV"), session()), 2);
    EXPECT_EQ(GetDivisionNoByAbbr(QStringLiteral("v"), session()), 5);
    EXPECT_EQ(GetDivisionNoByAbbr(QString(), session()), 0);
    // An unknown abbreviation gives 0, just as an empty one does, so the result alone does not
    // tell "not found" from "all".
    EXPECT_EQ(GetDivisionNoByAbbr(QStringLiteral("X"), session()), 0);
}

TEST_F(DivisionCacheTest, RegionsAndPickLists)
{
    region(1, QStringLiteral("NE"), QStringLiteral("North East"));
    // Left out for its blank abbreviation, so the cache holds regions 1 and 3 and the row for all.
    region(2, QStringLiteral(" "), QStringLiteral("Blank"));
    region(3, QStringLiteral("CA"), QStringLiteral("central"));
    division(1, QStringLiteral("V"), QStringLiteral("Varsity"));
    division(2, QStringLiteral("JV"), QStringLiteral("junior"));
    LoadRegionCache(session());
    EXPECT_EQ(session().RegionCache().rowCount(), 3);
    EXPECT_EQ(GetRegionName(3, session()), QStringLiteral("central"));
    EXPECT_EQ(GetRegionName(0, session()), QString());
    EXPECT_EQ(GetRegionName(2, session()), QStringLiteral(" "));

    common::GridArray divisions;
    // Filled without a call to LoadDivisionCache in this test, unlike the region lookups above.
    FillDivisionList(divisions, session());
    const QDate today = QDate::currentDate();
    ASSERT_EQ(divisions.rowCount(), 3);
    // The row for all begins 40000 days back, about 109 years, which matches its top age of 109.
    EXPECT_EQ(divisions.value(1, 3).toDate(), today.addDays(-40000));
    EXPECT_EQ(divisions.text(2, 2), QStringLiteral("junior")); // by name, whatever the case
    // A division without dates gets a span of 4000 days, about 11 years, ending today.
    EXPECT_EQ(divisions.value(2, 3).toDate(), today.addDays(-4000));
    EXPECT_EQ(divisions.value(2, 4).toDate(), today);
    // Each item is the abbreviation, two blanks and the name. The row for all stays first, outside
    // the sorting by name.
    EXPECT_EQ(pickListComboItems(divisions),
              (QStringList{QStringLiteral("--  All Divisions"), QStringLiteral("JV  junior"), QStringLiteral("V  Varsity")}));

    common::GridArray regions;
    FillRegionList(regions, session());
    // "central" comes before "North East" although small letters follow capitals in a plain
    // comparison: the names are sorted without regard to case.
    EXPECT_EQ(pickListComboItems(regions),
              (QStringList{QStringLiteral("--  All Regions"), QStringLiteral("CA  central"), QStringLiteral("NE  North East")}));
}

TEST_F(DivisionCacheTest, TeamComboBeginsWithAllTeamsInTheMeetsWord)
{
    // Written before LoadMeetSettings, which brings the value into the session. With class 1 the
    // word for teams is "Schools".
    meet().execute(QStringLiteral("UPDATE Meet SET Meet_class = ?"), {1});
    LoadMeetSettings(false, session());
    const QStringList items = teamComboItems(session());
    // Stops here on an empty list, since first() needs at least one item.
    ASSERT_FALSE(items.isEmpty());
    EXPECT_EQ(items.first(), QStringLiteral("      ;All Schools;0"));
}

} // namespace
