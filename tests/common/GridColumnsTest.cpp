/*
 * Checks two helpers that link a list of column descriptions to a grid: one answers header
 * requests by position, the other turns an array column number back into the position where it is
 * shown.
 */
#include "common/screens/GridColumns.h"

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

struct Column {
    int column;
    QString caption;
    Qt::Alignment alignment;
};

TEST(GridColumnsTest, CaptionsAndAlignmentsAcrossTheTopOnly)
{
    // Sections count positions in this list, so section 1 is array column 7.
    const QList<Column> columns{{4, QStringLiteral("Name"), Qt::AlignLeft}, {7, QStringLiteral("Mark"), Qt::AlignRight}};
    // The helper adds vertical centring to the column's own alignment.
    const QVariant alignedRight = QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    const struct {
        int section;
        Qt::Orientation orientation;
        int role;
        QVariant expected;
    } cases[] = {
        {0, Qt::Horizontal, Qt::DisplayRole, QStringLiteral("Name")},
        {1, Qt::Horizontal, Qt::DisplayRole, QStringLiteral("Mark")},
        {1, Qt::Horizontal, Qt::TextAlignmentRole, alignedRight},
        {1, Qt::Horizontal, Qt::ToolTipRole, QVariant()},
        {0, Qt::Vertical, Qt::DisplayRole, QVariant()},
        {2, Qt::Horizontal, Qt::DisplayRole, QVariant()},
        {-1, Qt::Horizontal, Qt::DisplayRole, QVariant()},
    };
    for (const auto& c : cases) {
        const QVariant header = common::columnHeader(columns, c.section, c.orientation, c.role);
        EXPECT_EQ(header, c.expected) << c.section << " " << c.orientation << " " << c.role;
        // An unanswered request must yield an invalid QVariant, which is checked on its own
        // besides equality.
        EXPECT_EQ(header.isValid(), c.expected.isValid()) << c.section << " " << c.orientation << " " << c.role;
    }
}

TEST(GridColumnsTest, AnArrayColumnIsFoundWhereItIsShown)
{
    // Array column 4 appears twice, and the first position, 0, must win. A number not shown gives
    // -1, as does any number in an empty list.
    const QList<Column> columns{{4, QStringLiteral("Name"), Qt::AlignLeft},
                                {7, QStringLiteral("Mark"), Qt::AlignRight},
                                {4, QStringLiteral("Again"), Qt::AlignLeft}};
    const struct {
        int arrayColumn;
        int expected;
    } cases[] = {{4, 0}, {7, 1}, {5, -1}, {-1, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(common::viewColumnIn(columns, c.arrayColumn), c.expected) << c.arrayColumn;
    EXPECT_EQ(common::viewColumnIn(QList<Column>{}, 4), -1);
}

} // namespace
} // namespace velmora::test
