/*
 * Checks the qualifying standards of a meet from both ends. The first test loads the TimeStd rows
 * of the chosen tags into a table with one row per event and a best and worst mark that bound the
 * range. The second hands such bounds directly to the two confirm functions, which accept a mark,
 * refuse it or ask the user.
 */
#include "CommonMeetTest.h"

#include "common/QualifyingStandards.h"

namespace velmora::test {
namespace {

using namespace common;

class QualifyingStandardsTest : public CommonMeetTest {
protected:
    qint64 addEvent(const QString& trk, const QVariantMap& more = {})
    {
        QVariantMap values{{"Event_no", 1}, {"Ind_rel", "I"}, {"Event_gender", "F"}, {"Event_stroke", "A"},
                           {"Low_age", 13}, {"High_Age", 14}, {"Trk_Field", trk}, {"Event_rounds", 1}};
        // Inserting an existing key replaces its value, so a test's fields win over the defaults.
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            values.insert(it.key(), it.value());
        return addRow("Event", values);
    }
    // The tags stand in column 0 from row 1 on, one pointer to a row.
    GridArray tags(std::initializer_list<int> pointers)
    {
        GridArray result(1, int(pointers.size()), 0, 1);
        int r = 1;
        for (int p : pointers)
            result.set(r++, 0, QString::number(p));
        return result;
    }
};

TEST_F(QualifyingStandardsTest, TheTableHoldsTheRangeOfEachEventByTagsAndSetting)
{
    const qint64 run = addEvent("T");
    const qint64 shot = addEvent("F", {{"Event_stroke", "O"}});
    // This event has no standard and must not get a row, which is why the count below is 2 and not
    // 3.
    const qint64 none = addEvent("T");
    Q_UNUSED(none);
    for (auto [event, tag, mark] : {std::tuple{run, 1, 12.5}, {run, 2, 11.0}, {shot, 1, 9.5}, {shot, 2, 1.0}})
        addRow("TimeStd", {{"tag_ptr", tag}, {"tag_gender", "F"}, {"event_ptr", event}, {"low_age", 13},
                           {"high_Age", 14}, {"tag_time", mark}, {"tag_course", "M"}});
    GridArray table;
    int count = -1;
    EXPECT_FALSE(LoadQualifyingStandards(tags({0}), table, count, meet(), services(), prompt()));
    // When no tag is chosen the load fails before it touches the count.
    EXPECT_EQ(count, -1);

    struct Case {
        bool faster;
        double runBest, runWorst, shotBest, shotWorst;
    };
    // A run is better when lower and a throw when higher, so the open ends are 0 and 9999. With
    // the setting off the range lies on the other side of the standard, 0.01 away from it: 12.51
    // and up for the run, 9.49 and down for the shot.
    for (const Case c : {Case{true, 0, 12.5, 9999, 9.5}, Case{false, 12.51, 99999, 9.49, 0}}) {
        settings().entryqual_faster = c.faster;
        ASSERT_TRUE(LoadQualifyingStandards(tags({1}), table, count, meet(), services(), prompt()));
        ASSERT_EQ(count, 2);
        EXPECT_EQ(table.value(1, 0).toLongLong(), run);
        EXPECT_FLOAT_EQ(table.value(1, 4).toFloat(), float(c.runBest));
        EXPECT_FLOAT_EQ(table.value(1, 6).toFloat(), float(c.runWorst));
        EXPECT_FLOAT_EQ(table.value(2, 4).toFloat(), float(c.shotBest));
        EXPECT_FLOAT_EQ(table.value(2, 6).toFloat(), float(c.shotWorst));
    }
    // Two tags: between the two standards; a standard of exactly 1.0 counts as none.
    ASSERT_TRUE(LoadQualifyingStandards(tags({1, 2}), table, count, meet(), services(), prompt()));
    // The shot's second standard is 1.0, so only the run is left. The setting is still off from
    // the last pass of the loop, yet the bounds are the two standards themselves, without the
    // 0.01.
    ASSERT_EQ(count, 1);
    EXPECT_FLOAT_EQ(table.value(1, 4).toFloat(), 11.0f);
    EXPECT_FLOAT_EQ(table.value(1, 6).toFloat(), 12.5f);
}

TEST_F(QualifyingStandardsTest, MarksOutsideTheRangeAreAskedAboutOrRefusedQuietly)
{
    settings().entryqual_faster = true;
    // A time equal to the standard qualifies. The 13.0 on the next line is too slow but passes,
    // because age 15 lies outside the 13-14 the standard is for.
    EXPECT_TRUE(ConfirmTimeQualifies(12.5f, 14, 13, 14, 0, 12.5f, true, "T", "A", "M", services(), prompt()));
    EXPECT_TRUE(ConfirmTimeQualifies(13.0f, 15, 13, 14, 0, 12.5f, true, "T", "A", "M", services(), prompt()));
    // The flag after the two bounds decides whether the user is asked; without it a time of 0,
    // shown as NT, is refused with no message.
    EXPECT_FALSE(ConfirmTimeQualifies(0.0f, 14, 13, 14, 0, 12.5f, false, "T", "A", "M", services(), prompt()));
    EXPECT_TRUE(prompt().texts().isEmpty());
    prompt().queueAnswer(ui::Answer::Yes);
    EXPECT_TRUE(ConfirmTimeQualifies(0.0f, 14, 13, 14, 0, 12.5f, true, "T", "A", "M", services(), prompt()));
    EXPECT_EQ(prompt().lastText(), QStringLiteral("Converted time of NT is too slow and does not meet the qualifying time "
                                                  "of 12.50 for this event !\r\rAccept this entry time ?"));
    // An English mark against a metric standard is converted first: 30-00 is 9.14m.
    prompt().queueAnswer(ui::Answer::No);
    // The marks are in inches: 30 feet are 360, or 9.144 metres, short of the 9.50 needed. The
    // result is the user's answer, here No.
    EXPECT_FALSE(ConfirmFieldMarkQualifies(360.0f, 360.0f, "M", "M", "E", "E", 14, 13, 14, 9999, 9.5f, "O", true, "F",
                                           services(), prompt()));
    EXPECT_EQ(prompt().lastText(), QStringLiteral("9.14m is worse than the qualifying mark of 9.50m for this event !\r\r"
                                                  "Accept this entry mark ?"));
    EXPECT_TRUE(ConfirmFieldMarkQualifies(360.0f, 360.0f, "M", "E", "E", "E", 14, 13, 14, 9999, 9.5f, "O", false, "F",
                                          services(), prompt()))
        << "standards in two measures check nothing";
}

} // namespace
} // namespace velmora::test
