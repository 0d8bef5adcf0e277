// The athlete age ranges of the score reports, as stored in the meet and checked by the dialog's
// OK, and the event list of the score report screen.
#include "reports/ScoreAgeCriteria.h"

#include "common/EventList.h"
#include "common/MeetServices.h"
#include "platform/db/Database.h"
#include "reports/ScoreEventList.h"
#include "support/NewMeet.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <ostream>

// Age ranges are typed into an array or stored as rows of a real meet file, then run through the
// report functions and read back as "low-high" texts, so one list comparison covers content and
// order. The fixture opens a fresh copy of a new meet for each test. Events must be added before
// listed() is called, because it builds the list from the meet at that moment. The printer is
// global because Qt's list type is, which is how GoogleTest finds it.
inline void PrintTo(const QStringList& list, std::ostream* os) { *os << '[' << list.join(u'|').toStdString() << ']'; }

namespace velmora::test {
namespace {

using namespace Qt::StringLiterals;
using common::GridArray;
namespace ac = reports::AgeCriteria;

// "low-high" of every range that is not empty, in array order.
QStringList rangesOf(const GridArray& criteria)
{
    // A cell that is empty or not a number reads as 0, so a row of "" and "" or of "0" and "0" is
    // left out, while "5" and "0" is still listed as 5-0.
    QStringList ranges;
    for (int row = 1; row <= criteria.lastRow(); ++row)
        if (criteria.text(row, ac::Low).toInt() != 0 || criteria.text(row, ac::High).toInt() != 0)
            ranges << criteria.text(row, ac::Low) + u'-' + criteria.text(row, ac::High);
    return ranges;
}

GridArray typed(const QList<std::pair<const char*, const char*>>& rows)
{
    GridArray criteria = reports::NewAgeCriteriaArray();
    int row = 0;
    for (const auto& [low, high] : rows) {
        ++row;
        criteria.set(row, ac::Low, QString::fromLatin1(low));
        criteria.set(row, ac::High, QString::fromLatin1(high));
    }
    return criteria;
}

class ScoreAgeCriteriaTest : public FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        // A failed copy leaves SetUp here, so nothing tries to open a missing file; GoogleTest
        // then skips the test body but still runs TearDown.
        ASSERT_TRUE(copyNewMeet(meetPath(u"meet.mdb"_s)));
        meet = db::Database::open(meetPath(u"meet.mdb"_s), db::OpenMode::Exclusive);
    }
    void TearDown() override
    {
        meet.close();
        FolderTest::TearDown();
    }
    void store(const QList<std::pair<int, int>>& ranges)
    {
        meet.execute(u"DELETE FROM Agegroup"_s);
        for (const auto& [low, high] : ranges)
            meet.insertValues(u"Agegroup"_s, {u"Low_age"_s, u"High_age"_s}, {low, high});
    }
    qint64 event(const QVariantMap& more)
    {
        QVariantMap values{{u"Event_no"_s, 1},       {u"Ind_rel"_s, u"I"_s},      {u"Event_gender"_s, u"M"_s},
                           {u"Event_sex"_s, u"M"_s}, {u"Event_stroke"_s, u"A"_s}, {u"Event_dist"_s, 100.0},
                           {u"Low_age"_s, 0},        {u"High_Age"_s, 109},        {u"Trk_Field"_s, u"T"_s},
                           {u"Res_Meas"_s, u"M"_s},  {u"Event_rounds"_s, 1},      {u"Event_stat"_s, u"S"_s}};
        // A key in `more` replaces the default of the same name. Keys are case-sensitive, so an
        // override must spell High_Age as above; High_age would sit beside the default of 109.
        values.insert(more);
        return addMeetRow(meet, u"Event"_s, values);
    }
    QStringList listed(const QString& low = QString(), const QString& high = QString())
    {
        GridArray list;
        reports::BuildScoreEventList(meet, services, low, high, list);
        QStringList shown;
        // The placeholder of an empty list comes out as two spaces: a blank number trimmed to
        // nothing, the joining space and a status word of one space.
        for (int row = 1; row <= list.lastRow(); ++row)
            shown << list.text(row, common::EventListColumn::ShownNumber).trimmed() + u' '
                         + list.text(row, common::EventListColumn::StatusWord);
        return shown;
    }

    db::Database meet;
    common::BasicMeetServices services;
};

TEST_F(ScoreAgeCriteriaTest, OkFillsOpenEndsSortsAndStopsAtALowAboveItsHigh)
{
    struct Case {
        QList<std::pair<const char*, const char*>> typed;
        QStringList ranges;
        int bad;
    };
    // The row returned counts after sorting: 15-12 is typed in row 1 but moves behind 11-12, so 2
    // is expected. A blank low becomes 0 and a blank high 109, yet a row blank on both sides, or 0
    // and 0, drops out instead of becoming 0-109.
    const Case cases[] = {
        {{{"40", ""}, {"", "12"}}, {u"0-12"_s, u"40-109"_s}, 0},
        {{{"13", "14"}, {"", ""}, {"11", "12"}}, {u"11-12"_s, u"13-14"_s}, 0},
        {{{"15", "12"}, {"11", "12"}}, {u"11-12"_s, u"15-12"_s}, 2},
        {{{"0", "0"}}, {}, 0},
    };
    for (const Case& c : cases) {
        GridArray criteria = typed(c.typed);
        EXPECT_EQ(reports::NormalizeAgeCriteria(criteria), c.bad);
        EXPECT_EQ(rangesOf(criteria), c.ranges);
        EXPECT_EQ(criteria.text(1, ac::RowNo), u"1"_s);
        // No case fills row 24, so this and the next line show what an unused row holds after the
        // sort: its own number and the key 999999.
        EXPECT_EQ(criteria.text(24, ac::RowNo), u"24"_s);
        EXPECT_EQ(criteria.text(24, ac::Key), u"999999"_s);
    }
    for (const auto& [text, ok] : {std::pair{"", true}, {"0", true}, {"109", true}, {"110", false}, {"120", false}})
        EXPECT_EQ(reports::AgeCellAccepted(QString::fromLatin1(text)), ok) << text;
}

TEST_F(ScoreAgeCriteriaTest, PresetsFillTheirRangesAndEmptyTheRest)
{
    struct Case {
        reports::AgePreset preset;
        int rows;
        const char* first;
        const char* last;
    };
    for (const Case& c : {Case{reports::AgePreset::StandardA, 6, "0-10", "19-109"},
                          Case{reports::AgePreset::StandardB, 8, "0-6", "19-109"},
                          Case{reports::AgePreset::Wma, 17, "0-29", "105-109"},
                          Case{reports::AgePreset::TenYear, 9, "0-29", "100-109"}}) {
        // Nineteen rows are typed, two more than the longest preset, so a row the preset failed to
        // empty would raise the count.
        GridArray criteria = typed({{"1", "2"}, {"3", "4"}, {"5", "6"}, {"7", "8"}, {"9", "10"}, {"11", "12"}, {"13", "14"},
                                    {"15", "16"}, {"17", "18"}, {"19", "20"}, {"21", "22"}, {"23", "24"}, {"25", "26"},
                                    {"27", "28"}, {"29", "30"}, {"31", "32"}, {"33", "34"}, {"35", "36"}, {"37", "38"}});
        reports::FillAgePreset(criteria, c.preset);
        const QStringList ranges = rangesOf(criteria);
        ASSERT_EQ(ranges.size(), c.rows);
        EXPECT_EQ(ranges.first(), QString::fromLatin1(c.first));
        EXPECT_EQ(ranges.last(), QString::fromLatin1(c.last));
    }
}

TEST_F(ScoreAgeCriteriaTest, StoredRangesLoadByLowAgeAndAreStoredOnce)
{
    EXPECT_EQ(rangesOf(reports::LoadAgeCriteria(meet)), QStringList{u"0-109"_s});
    // 30-39 is stored before 30-34 and stays ahead of it: equal low ages are not put in order of
    // rising high age.
    store({{40, 49}, {30, 39}, {30, 34}});
    EXPECT_EQ(rangesOf(reports::LoadAgeCriteria(meet)), (QStringList{u"30-39"_s, u"30-34"_s, u"40-49"_s}));

    // The repeated 11-12 is stored once, and 13-0, whose low is above its high, is not stored.
    GridArray accepted = typed({{"11", "12"}, {"11", "12"}, {"13", "0"}, {"15", "16"}});
    reports::StoreAgeCriteria(meet, accepted);
    QStringList stored;
    for (const db::Row& r : meet.select(u"SELECT Low_age, High_age FROM Agegroup"_s))
        stored << r.text(u"Low_age"_s) + u'-' + r.text(u"High_age"_s);
    EXPECT_EQ(stored, (QStringList{u"11-12"_s, u"15-16"_s}));

    // With no usable range left the table ends up empty, and loading an empty table gives 0-109.
    GridArray none = typed({{"5", "0"}});
    reports::StoreAgeCriteria(meet, none);
    EXPECT_TRUE(meet.select(u"SELECT * FROM Agegroup"_s).empty());
    EXPECT_EQ(rangesOf(reports::LoadAgeCriteria(meet)), QStringList{u"0-109"_s});

    // More ranges than the dialog holds: the 24 lowest.
    QList<std::pair<int, int>> many;
    // Lows 60, 58 and so on down to 2 make 30 ranges, stored highest first so that loading has to
    // sort. The 24 lowest have lows 2 to 48, which leaves out 6.
    for (int age = 60; age >= 1; age -= 2)
        many << std::pair{age, age + 1};
    store(many);
    int leftOut = -1;
    const GridArray loaded = reports::LoadAgeCriteria(meet, &leftOut);
    EXPECT_EQ(leftOut, 6);
    EXPECT_EQ(reports::AgeCriteriaLeftOutText(leftOut),
              u"The meet holds 30 age ranges; the score reports take the 24 with the lowest ages.\r\r"
              u"Age Criteria shows those 24, and OK there keeps only them."_s);
    EXPECT_TRUE(reports::AgeCriteriaLeftOutText(0).isEmpty());
    EXPECT_EQ(loaded.rowCount(), 24);
    EXPECT_EQ(rangesOf(loaded).first(), u"2-3"_s);
    EXPECT_EQ(rangesOf(loaded).last(), u"48-49"_s);
}

TEST_F(ScoreAgeCriteriaTest, TheEventListOffersFinalsOfTrackAndFieldEventsWithinTheAgeFilter)
{
    EXPECT_EQ(listed(), QStringList{u"  "_s}); // the placeholder
    event({{u"Event_no"_s, 1}, {u"Event_Type"_s, u"C"_s}});
    event({{u"Event_no"_s, 2}, {u"Event_Type"_s, u"R"_s}});
    EXPECT_EQ(listed(), QStringList{u"  "_s});
    event({{u"Event_no"_s, 3}, {u"Low_age"_s, 11}, {u"High_Age"_s, 12}});
    event({{u"Event_no"_s, 4}, {u"Event_rounds"_s, 2}, {u"Event_stat"_s, u"1"_s}}); // first round not done
    event({{u"Event_no"_s, 5}, {u"Event_rounds"_s, 2}, {u"Event_stat"_s, u"2"_s}, {u"Low_age"_s, 13}, {u"High_Age"_s, 14}});
    event({{u"Event_no"_s, 6}, {u"Event_stat"_s, u"A"_s}});
    EXPECT_EQ(listed(), (QStringList{u"3 Scored"_s, u"5 Seeded"_s, u"6 Done"_s}));
    // An event must lie wholly inside the filter: 11-12 takes event 3, while event 5 (13-14) and
    // event 6 (0-109) reach outside it.
    EXPECT_EQ(listed(u"11"_s, u"12"_s), QStringList{u"3 Scored"_s});
    EXPECT_EQ(listed(u"11"_s, u"14"_s), (QStringList{u"3 Scored"_s, u"5 Seeded"_s}));
    // A low above its high filters nothing.
    EXPECT_EQ(listed(u"12"_s, u"11"_s), (QStringList{u"3 Scored"_s, u"5 Seeded"_s, u"6 Done"_s}));
    EXPECT_EQ(listed(u"0"_s, u"109"_s), (QStringList{u"3 Scored"_s, u"5 Seeded"_s, u"6 Done"_s}));
    // A high of 0 is not handled like the crossed pair 12 and 11: here no event is left.
    EXPECT_EQ(listed(u"90"_s, u"0"_s), QStringList{u"  "_s});
}

} // namespace
} // namespace velmora::test
