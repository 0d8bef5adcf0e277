/*
 * Exercises the text lines of a draft heat sheet: title, column headings, heat headings and lane
 * lines in fixed columns, for track, field, relay and alley starts. draftHeats builds a filled
 * heat array, DraftSheetLines turns it into DraftLine items with the help of a DraftSheetRound and
 * the language labels, and textsOf strips these down to plain text. Expected strings depend on
 * exact column positions, so changing a column width shifts many of them at once.
 */
#include "seeding/DraftSheet.h"

#include "reports/LanguageLabels.h"
#include "seeding/SeedPreview.h"

#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::seeding;
using namespace velmora::common::HeatColumn;

namespace {

reports::MainLanguageLabels englishLabels()
{
    // Track and field words are both present, as are "Team" and "School", so each test can see
    // which one the sheet picks.
    reports::MainLanguageLabels labels;
    labels.set({{"l_compnum", "Comp#"}, {"l_name", "Name"},   {"l_team", "Team"},     {"l_school", "School"},
                {"l_time", "Time"},     {"l_mark", "Mark"},   {"l_heat", "Heat"},     {"l_flight", "Flight"},
                {"l_section", "Section"}, {"l_event", "Event"}},
               {});
    return labels;
}

// One heat per entry of `heats`, each a list of lanes; lane L of heat H holds "Runner H-L".
common::HeatArray draftHeats(const QString& round, const QList<QList<int>>& heats, bool relay = false)
{
    // The lanes are counted first because the array is created with its final number of rows.
    int n = 0;
    for (const auto& lanes : heats)
        n += int(lanes.size());
    common::HeatArray array(1, n, 0, common::HeatArrayShortLastColumn);
    int r = 0;
    for (int h = 1; h <= heats.size(); ++h) {
        for (const int lane : heats.at(h - 1)) {
            ++r;
            // Each cell starts as one blank, so columns not set below hold a blank and not an
            // empty text.
            for (int c = 0; c <= common::HeatArrayShortLastColumn; ++c)
                array.set(r, c, QStringLiteral(" "));
            array.set(r, EventPtr, "5");
            array.set(r, EventNumber, "7");
            array.set(r, IndRel, relay ? "R" : "I");
            array.set(r, Title, "Boys 100 Meter Dash");
            array.set(r, Round, round);
            array.set(r, RoundLabel, "Finals");
            array.set(r, Heat, QString::number(h));
            array.set(r, Lane, QString::number(lane));
            array.set(r, SortKey, common::HeatSortKey(QString::number(h), QString::number(lane)));
            // Lane 2 gets competitor number 0 to provide the case that must print blank.
            array.set(r, CompNo, QString::number(lane == 2 ? 0 : 100 + lane));
            array.set(r, Name, QStringLiteral("Runner %1-%2").arg(h).arg(lane));
            array.set(r, AgeText, "17");
            array.set(r, TeamName, "Northfield Athletic Club");
            array.set(r, SeedShown, "11.23");
            if (relay) {
                // For a relay the team letter travels in TeamAbbr; the sheet prints it after the
                // name.
                array.set(r, TeamAbbr, "B");
                array.set(r, RelayNo, QString::number(40 + r));
            }
        }
    }
    // Numbering comes last, when all rows have been filled.
    NumberPreviewRows(array);
    return array;
}

QStringList textsOf(const QList<DraftLine>& lines)
{
    QStringList texts;
    for (const DraftLine& line : lines)
        texts << line.text;
    return texts;
}

TEST(DraftSheet, HeadingsLinesAndLookAhead)
{
    const reports::MainLanguageLabels labels = englishLabels();
    // Two heats with two lanes and one lane give seven lines: headings, rule, section 1, two
    // lanes, section 2, one lane.
    common::HeatArray heats = draftHeats("F", {{1, 2}, {1}});
    EXPECT_EQ(DraftSheetTitle(heats, labels), QStringLiteral("Event 7 Boys 100 Meter Dash Finals"));
    // The word before the number is the chosen language's.
    reports::MainLanguageLabels spanish;
    spanish.set({{"l_event", "Prueba"}}, {});
    EXPECT_EQ(DraftSheetTitle(heats, spanish), QStringLiteral("Prueba 7 Boys 100 Meter Dash Finals"));
    DraftSheetRound round;
    const QList<DraftLine> lines = DraftSheetLines(heats, round, labels);
    const QStringList texts = textsOf(lines);
    ASSERT_EQ(texts.size(), 7);
    EXPECT_EQ(texts.at(0), QStringLiteral("     Comp#  Name                            Team                             Time           "));
    EXPECT_EQ(texts.at(1), QString(92, '='));
    EXPECT_EQ(texts.at(2), QStringLiteral(" Section  1"));
    EXPECT_EQ(texts.at(3), QStringLiteral("   1   101  Runner 1-1 17                   Northfield Athletic Club        11.23 __________"));
    // A competitor number of 0 prints blank.
    EXPECT_EQ(texts.at(4).mid(4, 6), QStringLiteral("      "));
    EXPECT_EQ(texts.at(5), QStringLiteral(" Section  2"));
    // Headings and lane lines fill the full width of 92, the same as the rule; section lines are
    // shorter and are left out here.
    for (const int i : {0, 3, 4, 6})
        EXPECT_EQ(texts.at(i).size(), 92) << i;
    QList<int> lookAhead;
    for (const DraftLine& line : lines)
        lookAhead << line.lookAhead;
    EXPECT_EQ(lookAhead, (QList<int>{4, 0, 2, 0, 1, 2, 0}));

    // A preliminary round of a track event: the advancement first, heats headed "Heat".
    common::HeatArray prelims = draftHeats("P", {{1}});
    round.advancement = QStringLiteral("Top 8 Advance by Time");
    const QList<DraftLine> first = DraftSheetLines(prelims, round, labels);
    EXPECT_EQ(first.at(0).text, QStringLiteral("     Top 8 Advance by Time"));
    // The advancement line takes over the first place and its look-ahead of 4, and moves the heat
    // heading from index 2 to index 3.
    EXPECT_EQ(first.at(0).lookAhead, 4);
    EXPECT_EQ(first.at(3).text, QStringLiteral(" Heat  1"));

    // A field event: flights, and its marks under "Mark"; a school meet heads its teams "School".
    round.advancement.clear();
    // The same preliminary array is used again: for a field event the word is "Flight", whatever
    // the round.
    round.trkField = QStringLiteral("F");
    round.teamWord = QStringLiteral("School");
    const QStringList field = textsOf(DraftSheetLines(prelims, round, labels));
    EXPECT_TRUE(field.at(0).contains(QStringLiteral("School                           Mark"))) << field.at(0).toStdString();
    EXPECT_EQ(field.at(2), QStringLiteral(" Flight  1"));

    // A relay prints its team and letter, and no age; a long name is cut at 30.
    common::HeatArray relays = draftHeats("F", {{3}}, true);
    relays.set(1, Name, QStringLiteral("A very long relay team name of the club"));
    const QStringList relayLines = textsOf(DraftSheetLines(relays, DraftSheetRound(), labels));
    // The name column starts at position 12 and is 30 wide. This name fills it completely, so no
    // room is left for the letter B.
    EXPECT_EQ(relayLines.at(3).mid(12, 30), QStringLiteral("A very long relay team name of"));
    EXPECT_EQ(DraftSheetLines(draftHeats("F", {{3}}, true), DraftSheetRound(), labels).at(3).text.mid(12, 30).trimmed(),
              QStringLiteral("Runner 1-3 B"));
}

TEST(DraftSheet, AlleyStartsListEachHeatByAlleyAndLeaveTheArrayAsItWas)
{
    const reports::MainLanguageLabels labels = englishLabels();
    common::HeatArray heats = draftHeats("F", {{1, 2, 3, 4, 5, 6}, {1}});
    // Alley starts print in another order than the lanes, so a copy is kept to show that the sort
    // keys are still the lane ones afterwards.
    const common::HeatArray before = heats;
    DraftSheetRound round;
    round.laneRule = QStringLiteral("D");
    round.alleys = 4;
    // With four alleys, lane 5 gives (5 - 1) % 4 + 1 = alley 1 and (5 - 1) / 4 = 1, the second
    // group, B. Lane 4 is still alley 4 of group A.
    round.alleyNames = {"1", "2", "3", "4"};
    QStringList texts = textsOf(DraftSheetLines(heats, round, labels));
    // Lane 5 is alley 1 of group B, right after lane 1; lane 6 after lane 2.
    QStringList lanes;
    // Index 3 is the first lane line, after headings, rule and the first section line. The second
    // heat starts again at 1-1A.
    for (int i = 3; i < texts.size(); ++i)
        lanes << texts.at(i).left(8);
    EXPECT_EQ(lanes, (QStringList{"    1-1A", "    5-1B", "    2-2A", "    6-2B", "    3-3A", "    4-4A", " Section",
                                  "    1-1A"}));
    // The alley suffix makes these lines four characters wider than the usual 92.
    EXPECT_EQ(texts.at(3).size(), 96);
    for (int r = 1; r <= heats.rowCount(); ++r)
        EXPECT_EQ(heats.text(r, SortKey), before.text(r, SortKey));

    // Custom alleys: a lane without a name prints a blank and comes first in its heat; no alley
    // is looked for outside lanes 1 to 160.
    round.laneRule = QStringLiteral("E");
    // The list is zero-based while lanes start at 1, so index 0 names lane 1 "B" and index 1 names
    // lane 2 "A".
    round.alleyNames = QStringList(160, QStringLiteral(" "));
    round.alleyNames[0] = "B";
    round.alleyNames[1] = "A";
    common::HeatArray custom = draftHeats("F", {{1, 2, 3, 200}});
    texts = textsOf(DraftSheetLines(custom, round, labels));
    lanes.clear();
    for (int i = 3; i < texts.size(); ++i)
        lanes << texts.at(i).left(8).trimmed();
    // Blank names sort before letters, and lanes 3 and 200 keep their lane order among themselves.
    // Lane 2 then precedes lane 1 because A comes before B.
    EXPECT_EQ(lanes, (QStringList{"3-", "200-", "2-A", "1-B"}));
}

} // namespace
