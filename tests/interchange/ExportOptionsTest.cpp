/*
 * Checks the rules behind the export options by calling free functions with fixed tables; no
 * window, database or file is used. A file code selects the layout of the options. The text of a
 * chosen list item is turned back into a division number or, by way of the region table, a region
 * number, and 0 stands for no choice. The export type is passed on for the rosters code and is 0
 * for the other codes tried here.
 */
#include "interchange/ExportOptions.h"

#include "common/CommonTest.h"

using namespace velmora;
using namespace velmora::interchange;

namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// Builds a table with rows from 1 and columns 0 to 2. List entry 0 goes to row 1, and a missing
// cell becomes an empty string.
common::GridArray rows(const QList<QStringList>& cells)
{
    common::GridArray array(1, int(cells.size()), 0, 2);
    for (int r = 0; r < cells.size(); ++r) {
        for (int c = 0; c < 3; ++c)
            array.set(r + 1, c, cells[r].value(c));
    }
    return array;
}

} // namespace

TEST(ExportOptions, WhatEachExportShows)
{
    // Codes 20 and 0 share a caption and the relay choice but not the height, 4300 against 5120.
    const struct {
        int fileCode;
        const char* caption;
        int height;
        bool relays, addresses, heatLane, notes, copyLast, exportType, zip, centred;
    } cases[] = {
        {1, "Export Entries", 5120, true, true, true, true, false, false, false, false},
        {3, "Export Rosters", 5955, false, true, false, false, false, true, true, true},
        {5, "Export Results", 4760, true, true, false, false, true, false, true, false},
        {20, "Export Results", 4300, true, false, false, false, false, false, false, false},
        {0, "Export Results", 5120, true, false, false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        const ExportOptionsLayout l = ExportOptionsLayoutFor(c.fileCode);
        EXPECT_EQ(l.caption, s(c.caption)) << c.fileCode;
        EXPECT_EQ(l.heightTwips, c.height) << c.fileCode;
        EXPECT_EQ(l.relays, c.relays) << c.fileCode;
        EXPECT_EQ(l.inclAddresses, c.addresses) << c.fileCode;
        EXPECT_EQ(l.heatLane, c.heatLane) << c.fileCode;
        EXPECT_EQ(l.includeNotes, c.notes) << c.fileCode;
        EXPECT_EQ(l.copyLast, c.copyLast) << c.fileCode;
        EXPECT_EQ(l.exportType, c.exportType) << c.fileCode;
        EXPECT_EQ(l.zipTheFile, c.zip) << c.fileCode;
        EXPECT_EQ(l.genderCentred, c.centred) << c.fileCode;
    }
}

TEST(ExportOptions, DivisionItemsAndTheNumberTheyGiveBack)
{
    const common::GridArray divisions =
        rows({{s("0"), s(""), s("All Divisions")}, {s("3"), s("GIR"), s("Girls")}, {s("12"), s("OPN"), s("Open")}});
    const QStringList items = ExportDivisionItems(divisions);
    EXPECT_EQ(items, (QStringList{s("  "), s("03 GIR Girls"), s("12 OPN Open")}));
    EXPECT_TRUE(ExportDivisionItems(common::GridArray()).isEmpty());

    // The number is read from the start of the item, so "03 GIR Girls" gives 3. An item without
    // one, such as "ab" or a blank, gives 0.
    const struct {
        const char* item;
        int divNo;
    } cases[] = {{"  ", 0}, {"", 0}, {"03 GIR Girls", 3}, {"12 OPN Open", 12}, {"99 X", 99}, {"7", 7}, {"ab", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ExportDivisionNo(s(c.item)), c.divNo) << c.item;
}

TEST(ExportOptions, TheRegionIsFoundByItsAbbreviation)
{
    // NE is listed twice and the first row wins, giving 4 and not 9. The match respects letter
    // case, so "ne" gives 0, as does SO, which is not listed.
    const common::GridArray regions = rows({{s("--"), s("0"), s("All Regions")},
                                            {s("NE"), s("4"), s("Northeast")},
                                            {s("W"), s("7"), s("West")},
                                            {s("NE"), s("9"), s("Second Northeast")}});
    const struct {
        const char* item;
        int regionNo;
    } cases[] = {{"--  All Regions", 0}, {"NE  Northeast", 4}, {"W  West", 7}, {"", 0}, {"SO  South", 0}, {"ne  x", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ExportRegionNo(regions, s(c.item)), c.regionNo) << c.item;
}

TEST(ExportOptions, TheExportTypeCountsForTheRostersExportOnly)
{
    for (int option = 0; option < 4; ++option) {
        EXPECT_EQ(ExportStyleFor(exportcode::Rosters, option), option);
        for (int other : {exportcode::Entries, exportcode::ClubResults, exportcode::SemicolonResults})
            EXPECT_EQ(ExportStyleFor(other, option), 0) << other;
    }
}
