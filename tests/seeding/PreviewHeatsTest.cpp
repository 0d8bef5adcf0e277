/*
 * Checks the edits made to a whole preview round: adding a heat, deleting empty heats, exchanging
 * two heats and parting team-mates. The builders heatsOf and splitHeats fill a heat array row by
 * row, one row per lane, and an edit then changes that array in place. layout and namesByHeat turn
 * the result into short texts to compare, and expectSound checks that positions and sort keys
 * still fit the rows. Wind readings, one per heat, travel in a separate list that must stay in
 * step with the heats.
 */
#include "seeding/PreviewHeats.h"

#include "seeding/SeedPreview.h"

#include "common/SystemFormats.h"

#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::seeding;
using namespace velmora::common::HeatColumn;

namespace {

// Heats of `lanes` lanes; occupants[h - 1] lists the lanes of heat h that hold an athlete, whose
// number is 100 * heat + lane.
common::HeatArray heatsOf(int lanes, const QList<QList<int>>& occupants, int lastColumn = common::HeatArrayShortLastColumn)
{
    const int n = int(occupants.size()) * lanes;
    common::HeatArray heats(1, n, 0, lastColumn);
    int r = 0;
    for (int h = 1; h <= occupants.size(); ++h) {
        for (int l = 1; l <= lanes; ++l) {
            ++r;
            for (int c = 0; c <= lastColumn; ++c)
                heats.set(r, c, QStringLiteral(" "));
            heats.set(r, EventPtr, "9");
            heats.set(r, EventNumber, "4");
            heats.set(r, IndRel, "I");
            heats.set(r, Title, "Girls 200 Meter Dash");
            heats.set(r, Round, "F");
            heats.set(r, Heat, QString::number(h));
            heats.set(r, Lane, QString::number(l));
            heats.set(r, SortKey, common::HeatSortKey(QString::number(h), QString::number(l)));
            // The number records where the athlete started, so 302 found in heat 2 shows at once
            // that heat 3 has moved. Open lanes keep the blank written above, not an empty text.
            if (occupants.at(h - 1).contains(l))
                heats.set(r, Competitor, QString::number(100 * h + l));
        }
    }
    // Numbering comes last because the loop blanks the columns from 0 on, the position column
    // among them.
    NumberPreviewRows(heats);
    return heats;
}

// "heat/lane=occupant" of every row in array order; an open lane shows "-".
QStringList layout(const common::HeatArray& heats)
{
    QStringList rows;
    for (int r = heats.firstRow(); r <= heats.lastRow(); ++r) {
        const QString who = heats.text(r, Competitor).trimmed();
        rows << heats.text(r, Heat) + u'/' + heats.text(r, Lane) + u'=' + (who.isEmpty() ? QStringLiteral("-") : who);
    }
    return rows;
}

// Column 0 is the position and the key matches heat and lane on every row, in key order.
void expectSound(const common::HeatArray& heats)
{
    // Starts below any key, so the first row passes. The comparison is strict, so two rows with
    // the same heat and lane fail. Keys are compared as text, which works because heat and lane
    // are padded with zeros: heat 1, lane 3 gives 0000100003.
    QString previous;
    for (int r = heats.firstRow(); r <= heats.lastRow(); ++r) {
        EXPECT_EQ(heats.text(r, Mark), QString::number(r));
        EXPECT_EQ(heats.text(r, SortKey), common::HeatSortKey(heats.text(r, Heat), heats.text(r, Lane)));
        EXPECT_LT(previous, heats.text(r, SortKey));
        previous = heats.text(r, SortKey);
    }
}

TEST(PreviewHeats, AddHeatAppendsAnEmptyHeatInTheLaneOrder)
{
    for (const bool results : {false, true}) {
        common::HeatArray heats =
            heatsOf(2, {{1, 2}, {1}, {2}}, results ? common::HeatArrayLastColumn : common::HeatArrayShortLastColumn);
        QStringList wind{"1.2", "-0.4", "0.0"};
        // The lane order is given as 2, 1, yet the new rows 7 and 8 must come out as lanes 1 and
        // 2, since rows stand in key order. With results, the new heat also gets a wind entry of
        // its own.
        AddPreviewHeat(heats, {"2", "1"}, results, results ? &wind : nullptr);
        EXPECT_EQ(PreviewHeatCount(heats), 4);
        EXPECT_EQ(layout(heats).mid(6), (QStringList{"4/1=-", "4/2=-"}));
        expectSound(heats);
        EXPECT_EQ(heats.text(8, Title), QStringLiteral("Girls 200 Meter Dash"));
        EXPECT_EQ(heats.text(8, Name), QStringLiteral(" "));
        if (results) {
            EXPECT_EQ(heats.value(8, Disqualified), QVariant(false));
            EXPECT_EQ(wind, (QStringList{"1.2", "-0.4", "0.0", "-0.0"}));
        }
    }
}

TEST(PreviewHeats, DeleteEmptyHeatsRefusesThenCondenses)
{
    // A round whose heats are all empty is refused like a single empty heat, because one heat must
    // remain. The shown list is refused even where there is an empty heat to delete, and an empty
    // text means the deletion may go ahead.
    const struct {
        QList<QList<int>> occupants;
        bool listShown;
        const char* refusal;
    } refusals[] = {
        {{{1}, {2}}, false, "There are no empty heats to delete."},
        {{{}}, false, "Must retain at least one heat."},
        {{{}, {}}, false, "Must retain at least one heat."},
        {{{1}, {}}, true, "Must hide athletes/relays first before deleting empty heats."},
        {{{1}, {}}, false, ""},
    };
    for (const auto& c : refusals)
        EXPECT_EQ(DeleteEmptyHeatsRefusal(heatsOf(2, c.occupants), c.listShown), QString::fromLatin1(c.refusal));

    // Heats 2 and 4 of 5 are empty (heat 4's lanes hold a 0): 1, 3 and 5 become 1, 2 and 3, and
    // each wind reading goes with its heat.
    common::HeatArray heats = heatsOf(2, {{1}, {}, {2}, {}, {1, 2}});
    // Row 7 is heat 4, lane 1, as three heats of two lanes come before it. A competitor of 0
    // counts as an open lane, so heat 4 is empty although its cell is not blank.
    heats.set(7, Competitor, QStringLiteral("0"));
    EXPECT_EQ(EmptyPreviewHeats(heats), (QList<int>{2, 4}));
    QStringList wind{"1.0", "2.0", "3.0", "4.0", "5.0"};
    DeleteEmptyPreviewHeats(heats, &wind);
    EXPECT_EQ(layout(heats), (QStringList{"1/1=101", "1/2=-", "2/1=-", "2/2=302", "3/1=501", "3/2=502"}));
    EXPECT_EQ(wind, (QStringList{"1.0", "3.0", "5.0"}));
    expectSound(heats);
}

TEST(PreviewHeats, SwitchHeatsMovesEachOccupantWithItsLane)
{
    EXPECT_EQ(SwitchHeatsRefusal("5", "1", 4), QStringLiteral("Heat number exceeds largest heat number of 4 !"));
    EXPECT_EQ(SwitchHeatsRefusal("1", "", 4), QStringLiteral("Please enter heat numbers from 1 to 4 !"));
    EXPECT_EQ(SwitchHeatsRefusal("0", "2", 4), QStringLiteral("Please enter heat numbers from 1 to 4 !"));
    EXPECT_TRUE(SwitchHeatsRefusal("3", "1", 4).isEmpty());

    // Both argument orders must give the same result. Heats 1 and 3 trade occupants lane by lane,
    // open lanes included, and the first and third wind readings trade with them.
    for (const auto& [one, two] : {std::pair{1, 3}, std::pair{3, 1}}) {
        common::HeatArray heats = heatsOf(3, {{1, 2, 3}, {1}, {2, 3}});
        QStringList wind{"1.0", "2.0", "3.0"};
        SwitchPreviewHeats(heats, one, two, &wind);
        EXPECT_EQ(layout(heats), (QStringList{"1/1=-", "1/2=302", "1/3=303", "2/1=201", "2/2=-", "2/3=-", "3/1=101",
                                              "3/2=102", "3/3=103"}));
        EXPECT_EQ(wind, (QStringList{"3.0", "2.0", "1.0"}));
        expectSound(heats);
    }
    // A lane the higher heat lacks stays in the lower heat.
    common::HeatArray uneven = heatsOf(3, {{1, 2, 3}, {1, 2}});
    // Cuts off row 6, which is heat 2, lane 3. Athlete 103 then has no counterpart there and
    // stays, while lanes 1 and 2 are exchanged.
    uneven.redimPreserve(5);
    SwitchPreviewHeats(uneven, 2, 1);
    EXPECT_EQ(layout(uneven), (QStringList{"1/1=201", "1/2=202", "1/3=103", "2/1=101", "2/2=102"}));
    expectSound(uneven);
}

TEST(PreviewHeats, RandomExchangesKeepEveryOccupantInItsOwnLane)
{
    common::HeatArray heats = heatsOf(4, {{1, 2, 3, 4}, {1, 3}, {2, 4}, {}, {1}});
    QMap<QString, QString> laneOf;
    for (int r = 1; r <= heats.rowCount(); ++r)
        if (!heats.text(r, Competitor).trimmed().isEmpty())
            laneOf.insert(heats.text(r, Competitor), heats.text(r, Lane));
    quint32 seed = 7;
    for (int i = 0; i < 40; ++i) {
        // The unsigned product wraps, which is well defined. The shifts below leave values that
        // fit a positive int, so both heat numbers fall between 1 and count. They may be equal,
        // which makes a heat trade with itself.
        seed = seed * 1103515245u + 12345u;
        const int count = PreviewHeatCount(heats);
        const int one = int(seed >> 8) % count + 1;
        const int two = int(seed >> 16) % count + 1;
        // Each tenth step adds an empty heat, so four join the first five and count has to be read
        // again on each turn.
        if (i % 10 == 9)
            AddPreviewHeat(heats, {"1", "2", "3", "4"}, false);
        else
            SwitchPreviewHeats(heats, one, two);
        expectSound(heats);
    }
    DeleteEmptyPreviewHeats(heats);
    expectSound(heats);
    EXPECT_TRUE(EmptyPreviewHeats(heats).isEmpty());
    for (int r = 1; r <= heats.rowCount(); ++r) {
        if (!heats.text(r, Competitor).trimmed().isEmpty()) {
            EXPECT_EQ(heats.text(r, Lane), laneOf.value(heats.text(r, Competitor)));
        }
    }
}

struct Occupant {
    const char* name;
    int team;
    const char* mark; // with a point; "" for none
    const char* abbr = "TM";
};

// Heats of equal size filled lane by lane with the occupants in the order given.
common::HeatArray splitHeats(int lanes, const QList<Occupant>& occupants, QChar separator)
{
    const int n = int(occupants.size());
    common::HeatArray heats(1, n, 0, common::HeatArrayShortLastColumn);
    for (int r = 1; r <= n; ++r) {
        const Occupant& o = occupants.at(r - 1);
        for (int c = 0; c <= common::HeatArrayShortLastColumn; ++c)
            heats.set(r, c, QStringLiteral(" "));
        // With four lanes, row 5 gives heat 2, lane 1. The competitor number set below is the
        // starting row, so it tells who moved after an exchange.
        const QString heat = QString::number((r - 1) / lanes + 1);
        const QString lane = QString::number((r - 1) % lanes + 1);
        heats.set(r, Heat, heat);
        heats.set(r, Lane, lane);
        heats.set(r, SortKey, common::HeatSortKey(heat, lane));
        heats.set(r, Name, QString::fromLatin1(o.name));
        heats.set(r, TeamNo, QString::number(o.team));
        heats.set(r, TeamAbbr, QString::fromLatin1(o.abbr));
        heats.set(r, SeedText, QString::fromLatin1(*o.mark ? o.mark : "0.00").replace('.', separator));
        if (*o.name)
            heats.set(r, Competitor, QString::number(r));
    }
    NumberPreviewRows(heats);
    return heats;
}

QStringList namesByHeat(const common::HeatArray& heats)
{
    QStringList names;
    for (int r = heats.firstRow(); r <= heats.lastRow(); ++r)
        names << heats.text(r, Heat) + u':' + heats.text(r, Name);
    return names;
}

TEST(PreviewHeats, TeamSplitPartsTeamMatesWithAPointAndAComma)
{
    for (const bool point : {true, false}) {
        common::SystemFormats formats;
        formats.decimalPoint = point;
        const QChar sep = formats.separatorInUse();
        EXPECT_EQ(TeamSplitRefusal(splitHeats(4, {{"A1", 1, "10.00"}, {"A2", 1, "10.10"}}, sep)),
                  QStringLiteral("Auto Team Switch requires more than one heat/flight."));

        // Track: team 1's two best seeds share heat 1; the second best changes places with the best
        // of heat 2 whose team has nobody in heat 1.
        common::HeatArray track = splitHeats(4, {{"A1", 1, "10.00"}, {"A2", 1, "10.10"}, {"B1", 2, "10.50"},
                                                 {"C1", 3, "10.70"}, {"D1", 4, "10.20"}, {"B2", 2, "10.30"},
                                                 {"E1", 5, "10.40"}, {"F1", 6, ""}},
                                             sep);
        // A2 leaves heat 1, where A1 of the same team has the better seed. D1 at 10.20 is the best
        // seed in heat 2 and no one of team 4 is in heat 1, so the two trade. B2 could not have
        // come instead, because B1 already swims there. Positions stay with the rows, while
        // competitor 2 moves to row 5.
        EXPECT_TRUE(SplitTeamsAcrossHeats(track, "T", formats));
        EXPECT_EQ(namesByHeat(track),
                  (QStringList{"1:A1", "1:D1", "1:B1", "1:C1", "2:A2", "2:B2", "2:E1", "2:F1"}));
        EXPECT_EQ(track.text(2, SeedText), QStringLiteral("000010") + sep + "20");
        EXPECT_EQ(track.text(8, SeedText), QStringLiteral("0"));
        EXPECT_EQ(track.text(5, Mark), QStringLiteral("5"));
        EXPECT_EQ(track.text(5, Competitor), QStringLiteral("2"));

        // Field, one pass longest first: a row without a mark comes last and takes the team-mate.
        common::HeatArray field =
            splitHeats(2, {{"A1", 1, "8.00"}, {"A2", 1, "7.50"}, {"D", 4, "7.80"}, {"E", 5, ""}}, sep);
        // A2 trades with E and not with D, although D has a mark of 7.80. A missing mark reads as
        // a padded zero here, whereas the track array shows a bare 0.
        EXPECT_TRUE(SplitTeamsAcrossHeats(field, "F", formats));
        EXPECT_EQ(namesByHeat(field), (QStringList{"1:A1", "1:E", "2:D", "2:A2"}));
        EXPECT_EQ(field.text(2, SeedText), QStringLiteral("000000") + sep + "00");

        // No partner: every other occupant is of the same team, or its team would meet itself.
        common::HeatArray alone = splitHeats(2, {{"A1", 1, "10.00"}, {"A2", 1, "10.10"}, {"A3", 1, "10.20"},
                                                 {"B1", 2, "10.30"}},
                                             sep);
        // B1 is the only occupant of heat 2 from another team, but A2 would meet A3 there. The
        // call returns false and leaves the order as it was.
        EXPECT_FALSE(SplitTeamsAcrossHeats(alone, "T", formats));
        EXPECT_EQ(namesByHeat(alone), (QStringList{"1:A1", "1:A2", "2:A3", "2:B1"}));

        // Unattached athletes are never parted, though they may be taken as partners.
        common::HeatArray unattached = splitHeats(2, {{"U1", 7, "10.00", "UNA"}, {"U2", 7, "10.10", "UNA"},
                                                      {"D", 4, "10.20"}, {"E", 5, "10.30"}},
                                                  sep);
        EXPECT_FALSE(SplitTeamsAcrossHeats(unattached, "T", formats));
        EXPECT_EQ(namesByHeat(unattached), (QStringList{"1:U1", "1:U2", "2:D", "2:E"}));
    }
}

} // namespace
