/*
 * Runs the import's database reads against a real meet file: the event table, the legs of a relay
 * and the wind readings. Each test writes its own rows, calls a loader and compares what comes
 * back. Event rows are sorted by a text key that starts with the gender, so each gender forms one
 * run of rows, and the blocks give the first and last row of each run. Legs go from the loader to
 * the record builder, and readings are fetched through a lookup made from the meet.
 */
#include "interchange/ImportEventTable.h"
#include "interchange/OtherRecords.h"
#include "interchange/ResultFields.h"

#include "InterchangeTest.h"
#include "common/GridArray.h"
#include "support/NewMeet.h"

using namespace velmora;
using namespace velmora::interchange;
namespace col = velmora::interchange::importcol;

namespace {

class ImportEventTableTest : public test::FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        const QString path = meetPath(QStringLiteral("meet.mdb"));
        ASSERT_TRUE(test::copyNewMeet(path));
        m_meet = db::Database::open(path, db::OpenMode::Exclusive);
        // Events already in the copied meet are removed, so a table holds just the filler rows and
        // what the test adds.
        m_meet.execute(QStringLiteral("DELETE FROM Event"));
    }

    // An event with the given fields; the rest as a new event would have them.
    void addEvent(const QVariantMap& values)
    {
        db::NewRow row = m_meet.addNew(QStringLiteral("Event"));
        const QVariantMap defaults{{"Event_no", 1},      {"Ind_rel", "I"},       {"Event_gender", "M"},
                                   {"Event_sex", "M"},   {"Event_dist", 100.0},  {"Event_stroke", "A"},
                                   {"Low_age", 0},       {"High_Age", 109},      {"Multi_age", false},
                                   {"Event_stat", "U"},  {"Seed_Meas", "M"},     {"Res_Meas", "M"},
                                   {"Event_rounds", 1},  {"Div_no", 0}};
        // A field the test names wins even when its value is null, which is how event 23 is stored
        // without a gender.
        for (auto it = defaults.cbegin(); it != defaults.cend(); ++it)
            row.set(it.key(), values.contains(it.key()) ? values.value(it.key()) : it.value());
        // This second pass brings in fields that have no default, such as Event_ltr.
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            row.set(it.key(), it.value());
        row.update();
    }

    QStringList column(const common::GridArray& table, int c) const
    {
        QStringList values;
        for (int r = table.firstRow(); r <= table.lastRow(); ++r)
            values << table.text(r, c);
        return values;
    }

    db::Database m_meet;
};

} // namespace

TEST_F(ImportEventTableTest, NoEventsGivesTheFillerRowsInGenderOrder)
{
    common::GridArray table;
    ImportEventBlocks blocks;
    ASSERT_TRUE(LoadImportEventTable(m_meet, 1, table, QStringLiteral("I"), blocks));
    EXPECT_EQ(table.firstRow(), 1);
    EXPECT_EQ(table.lastRow(), 3);
    EXPECT_EQ(column(table, col::Gender), (QStringList{"F", "M", "X"}));
    // A filler key has zeros for distance and ages and a blank for the stroke, so it sorts before
    // the events of its gender.
    EXPECT_EQ(column(table, col::SortKey), (QStringList{"F00000 00000000", "M00000 00000000", "X00000 00000000"}));
    EXPECT_EQ(column(table, col::EventNumber), (QStringList{"0", "0", "0"}));
    EXPECT_EQ(column(table, col::Status), (QStringList{"U", "U", "U"}));
    // The filler row counts as part of its block, so first and last are equal when a gender has no
    // events.
    EXPECT_EQ(blocks.firstF, 1);
    EXPECT_EQ(blocks.lastF, 1);
    EXPECT_EQ(blocks.firstM, 2);
    EXPECT_EQ(blocks.lastM, 2);
    EXPECT_EQ(blocks.firstX, 3);
    EXPECT_EQ(blocks.lastX, 3);
}

TEST_F(ImportEventTableTest, KeysBlocksAndMixedRelays)
{
    // Event 12 is keyed M00100A01201103: gender M, distance 00100, stroke A, high age 012, low age
    // 011, division 03. Distances are padded to five digits but not cut, so event 14 gives
    // F100000A01400900.
    addEvent({{"Event_no", 12}, {"Event_ltr", "A"}, {"Low_age", 11}, {"High_Age", 12}, {"Div_no", 3}});
    addEvent({{"Event_no", 13}, {"Event_ltr", " "}, {"Low_age", 9}, {"High_Age", 12}, {"Event_dist", 1500.0}});
    addEvent({{"Event_no", 14}, {"Low_age", 9}, {"High_Age", 14}, {"Event_gender", "F"}, {"Event_dist", 100000.0}});
    addEvent({{"Event_no", 20}, {"Ind_rel", "R"}, {"Event_gender", "X"}, {"Multi_age", true}, {"Event_dist", 400.0}});
    addEvent({{"Event_no", 21}, {"Ind_rel", "R"}, {"Event_gender", "M"}, {"Multi_age", true}});
    addEvent({{"Event_no", 22}, {"Ind_rel", "I"}, {"Event_gender", "X"}, {"Multi_age", true}});
    addEvent({{"Event_no", 23}, {"Ind_rel", "I"}, {"Event_gender", QVariant()}, {"Event_dist", 42195.0}});

    common::GridArray table;
    ImportEventBlocks blocks;
    ASSERT_TRUE(LoadImportEventTable(m_meet, 2, table, QStringLiteral("I"), blocks));
    // An event without a gender sorts before every block and belongs to none.
    EXPECT_EQ(column(table, col::SortKey),
              (QStringList{"42195A10900000", "F00000 00000000", "F100000A01400900", "M00000 00000000",
                           "M00100A01201103", "M01500A01200900", "X00000 00000000", "X00100A10900000"}));
    EXPECT_EQ(blocks.firstF, 2);
    EXPECT_EQ(blocks.lastF, 3);
    EXPECT_EQ(blocks.firstM, 4);
    EXPECT_EQ(blocks.lastM, 6);
    EXPECT_EQ(blocks.firstX, 7);
    EXPECT_EQ(blocks.lastX, 8);
    // The event letter is joined to the number, 12 and A giving 12A, while a blank letter adds
    // nothing.
    EXPECT_EQ(table.text(5, col::EventNumber), QStringLiteral("12A"));
    EXPECT_EQ(table.text(6, col::EventNumber), QStringLiteral("13"));
    EXPECT_EQ(table.text(3, col::Distance), QStringLiteral("100000"));
    EXPECT_EQ(table.text(1, col::Gender), QString());

    // Divisions count only in a meet of divisions by event.
    ASSERT_TRUE(LoadImportEventTable(m_meet, 1, table, QStringLiteral("I"), blocks));
    for (int r = 1; r <= table.lastRow(); ++r)
        EXPECT_EQ(table.text(r, col::Division), QStringLiteral("00"));

    // The mixed relay for several age groups is filed under X, M and F; a men's one only under M.
    ASSERT_TRUE(LoadImportEventTable(m_meet, 1, table, QStringLiteral("R"), blocks));
    EXPECT_EQ(column(table, col::SortKey), (QStringList{"F00000 00000000", "F00400A10900000", "M00000 00000000",
                                                        "M00100A10900000", "M00400A10900000", "X00000 00000000",
                                                        "X00400A10900000"}));
    // Event 20 stands in three rows. The key takes the gender of the block it is filed under,
    // while OwnGender keeps X in each.
    for (const int r : {2, 5, 7}) {
        EXPECT_EQ(table.text(r, col::OwnGender), QStringLiteral("X"));
        EXPECT_EQ(table.text(r, col::EventNumber), QStringLiteral("20"));
    }

    // The records import takes every event together.
    ASSERT_TRUE(LoadRecordsImportEventTable(m_meet, 1, table, blocks));
    // 3 filler rows, 7 events and 2 further rows for the mixed relay, which is filed three times,
    // make 12.
    EXPECT_EQ(table.lastRow(), 3 + 7 + 2);
    // The X block holds its filler, relay 20 and event 22; the individual mixed event is not filed
    // under M and F as well.
    EXPECT_EQ(blocks.lastX - blocks.firstX + 1, 3);
}

TEST_F(ImportEventTableTest, AgesOrderWithinABlock)
{
    addEvent({{"Event_no", 1}, {"Low_age", 9}, {"High_Age", 14}});
    addEvent({{"Event_no", 2}, {"Low_age", 11}, {"High_Age", 12}});
    addEvent({{"Event_no", 3}, {"Low_age", 9}, {"High_Age", 12}});
    common::GridArray table;
    ImportEventBlocks blocks;
    ASSERT_TRUE(LoadImportEventTable(m_meet, 1, table, QStringLiteral("I"), blocks));
    QStringList numbers;
    for (int r = blocks.firstM + 1; r <= blocks.lastM; ++r)
        numbers << table.text(r, col::EventNumber);
    // High age is compared before low age: 9-12, then 11-12, then 9-14. Sorting by low age first
    // would have put event 1 second.
    EXPECT_EQ(numbers, (QStringList{"3", "2", "1"}));
}

TEST_F(ImportEventTableTest, AKindWithAQuoteIsBoundNotSpliced)
{
    addEvent({{"Event_no", 1}});
    common::GridArray table;
    ImportEventBlocks blocks;
    // The whole string is compared as one kind, which no event has, so just the 3 filler rows come
    // back. Were the quotes read as SQL, event 1 would match and add a row.
    ASSERT_TRUE(LoadImportEventTable(m_meet, 1, table, QStringLiteral("I' OR '1'='1"), blocks));
    EXPECT_EQ(table.lastRow(), 3);
}

TEST_F(ImportEventTableTest, AFailedReadGivesFalse)
{
    // Without the table the query fails, and the loader must answer false instead of letting an
    // exception out.
    m_meet.execute(QStringLiteral("DROP TABLE Event"));
    common::GridArray table;
    ImportEventBlocks blocks;
    EXPECT_FALSE(LoadImportEventTable(m_meet, 1, table, QStringLiteral("I"), blocks));
}

TEST_F(ImportEventTableTest, RelayLegsLeaveOutLegsWithoutAnAthlete)
{
    for (const auto& [no, last, sex] : {std::tuple{1, "Abbott", "F"}, {2, "Baker", ""}, {4, "Dunn", "M"}}) {
        db::NewRow athlete = m_meet.addNew(QStringLiteral("Athlete"));
        athlete.set(QStringLiteral("Ath_no"), no);
        athlete.set(QStringLiteral("Last_name"), QString::fromLatin1(last));
        athlete.set(QStringLiteral("First_name"), QStringLiteral("Pat"));
        // An empty sex is stored as null, so Baker's place for it in the record stays blank.
        athlete.set(QStringLiteral("Ath_Sex"), *sex ? QVariant(QString::fromLatin1(sex)) : QVariant());
        athlete.update();
    }
    // Final legs stored before prelim legs; athlete 3 is not in the athlete table.
    for (const auto& [ath, pos, round] : {std::tuple{4, 1, "F"}, {1, 2, "P"}, {2, 1, "P"}, {3, 3, "P"}}) {
        db::NewRow leg = m_meet.addNew(QStringLiteral("RelayNames"));
        leg.set(QStringLiteral("Relay_no"), 9);
        leg.set(QStringLiteral("Event_ptr"), 1);
        leg.set(QStringLiteral("Ath_no"), ath);
        leg.set(QStringLiteral("Pos_no"), pos);
        leg.set(QStringLiteral("Event_round"), QString::fromLatin1(round));
        leg.update();
    }
    const QStringList lines = BuildRelayLegRecords(LoadRelayLegs(m_meet, 9));
    ASSERT_EQ(lines.size(), 1);
    // Each leg takes 13 columns: sex, athlete number in 5, name cut or padded to 5, round and
    // position. Prelim legs come before final ones and follow their positions, so Baker P1 and
    // Abbott P2 precede Dunn F1. Athlete 3 is left out without a gap.
    EXPECT_EQ(test::cols(lines[0], 3, 41), QStringLiteral("     2BakerP1F    1AbbotP2M    4Dunn F1"));
    EXPECT_EQ(test::cols(lines[0], 42, 118), QString(77, QLatin1Char(' ')));
}

TEST_F(ImportEventTableTest, HeatWindReadingsOfTheMeet)
{
    // Heat 2 has one reading for each round, and heat 1 of the final has two that differ in
    // Mult_ptr alone, so a lookup that ignored either part could return the wrong one.
    for (const auto& [mult, heat, round, reading] :
         {std::tuple{0, 2, "P", "+1.2"}, {0, 2, "F", "-0.3"}, {70, 1, "F", "+0.8"}, {0, 1, "F", "+2.1"}}) {
        db::NewRow row = m_meet.addNew(QStringLiteral("Windreading"));
        row.set(QStringLiteral("event_ptr"), 7);
        row.set(QStringLiteral("Mult_ptr"), mult);
        row.set(QStringLiteral("Heat_no"), heat);
        row.set(QStringLiteral("Rnd_ltr"), QString::fromLatin1(round));
        row.set(QStringLiteral("wind_reading"), QString::fromLatin1(reading));
        row.update();
    }
    const WindReadingLookup winds = meetWindReadings(m_meet);
    // A stored Mult_ptr of 0 is asked for as nullopt.
    EXPECT_EQ(winds(7, 2, QStringLiteral("P"), std::nullopt), std::optional<QString>(QStringLiteral("+1.2")));
    EXPECT_EQ(winds(7, 2, QStringLiteral("F"), std::nullopt), std::optional<QString>(QStringLiteral("-0.3")));
    EXPECT_EQ(winds(7, 1, QStringLiteral("F"), 70), std::optional<QString>(QStringLiteral("+0.8")));
    // A heat or event without a reading gives nullopt, not an empty text.
    EXPECT_EQ(winds(7, 3, QStringLiteral("F"), std::nullopt), std::nullopt);
    EXPECT_EQ(winds(8, 2, QStringLiteral("P"), std::nullopt), std::nullopt);
}
