#include "reports/RelayRowNames.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmora;

namespace {

// A relay's name in a fixed number of characters: the first of the team's names that fits whole
// with the letter, else the shortest cut before the letter; the letter always shows.
TEST(RelayNameInWidthTest, TheNameGivesWayAndTheLetterAlwaysShows)
{
    const struct {
        const char* name;
        const char* shortName;
        const char* abbr;
        const char* letter;
        bool suppressA;
        int width;
        const char* expected;
    } cases[] = {
        {"Owls", "Owls", "OWL", "B", false, 25, "Owls - 'B'"},
        {"Hawthorne Harriers Running Clu", "Hawthorne Ha", "HHRC", "B", false, 25, "Hawthorne Ha - 'B'"},
        // No short name: the abbreviation stands in.
        {"Westbrook Maplewood Track Club", "", "WMTC", "A", false, 25, "WMTC - 'A'"},
        {"Hawthorne Harriers Running Clu", "Hawthorne Ha", "HHRC", "B", false, 10, "HHRC - 'B'"},
        // Nothing fits whole: the abbreviation with the letter alone, cut before the letter.
        {"Hawthorne Harriers Running Clu", "Hawthorne Ha", "HHRC", "B", false, 8, "HHRC 'B'"},
        {"Hawthorne Harriers Running Clu", "Hawthorne Ha", "HHRC", "B", false, 6, "HH 'B'"},
        {"Hawthorne Harriers Running Clu", "", "", "B", false, 12, "Hawthorn 'B'"},
        // Relay A of a meet that leaves its letter out.
        {"Hawthorne Harriers Running Clu", "Hawthorne Ha", "HHRC", "A", true, 30, "Hawthorne Harriers Running Clu"},
        {"Hawthorne Harriers Running Clu", "Hawthorne Ha", "HHRC", "A", true, 20, "Hawthorne Ha"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reports::RelayNameInWidth(QString::fromLatin1(c.name), QString::fromLatin1(c.shortName),
                                            QString::fromLatin1(c.abbr), QString::fromLatin1(c.letter), c.suppressA,
                                            c.width)
                      .toStdString(),
                  c.expected)
            << c.name << " '" << c.letter << "' in " << c.width;
}

} // namespace
