#pragma once

#include <QString>

namespace velmora::devices {

// What the last scoreboard request built and where the paging timer stands in it. One for the
// whole program, held by the device ports; every request overwrites it, every tick reads it.
struct ScoreboardPageStore {
    // Generic and Fairtron boards. The text is a 20-character head, the title and heading lines
    // (100 characters each) and the result lines (100 each).
    QString GenText;
    int GenCurrentPage = 0;   // the page the next tick sends (from 0)
    int GenRowsPerPage = 1;   // result rows a page counts
    int GenLinesPerPage = 1;  // result lines a page shows
    int GenMessageLength = 0; // characters of a page message before EOT
    int GenPageCount = 0;     // pages the timer cycles through
    int GenLineWidth = 0;     // characters one line of the board holds
    int GenDisplayLines = 0;  // lines of characters the board holds

    // Daktronics boards. The text is a carriage return, the sequence digit and the six-character
    // code, then the board's lines (100 characters each) or its fixed-digit blocks.
    int DakSequence = 0;      // the last message's sequence digit, 0 to 9
    QString DakText;
    int DakCurrentPage = 0;   // the page the next tick sends (from 0)
    int DakRowsPerPage = 1;   // rows (entries, teams) a page shows
    int DakLinesPerPage = 1;  // row lines a page shows (fixed digit: the board's lanes)
    int DakMessageLength = 0; // characters of every message of the request
    int DakPageCount = 0;     // pages the timer cycles through
    int DakLineWidth = 0;     // characters one line of the board holds
    int DakDisplayLines = 0;  // lines of characters the board holds

    // Shared by the senders of both makes: the request shows awards only, asks for team scores,
    // and the lines added to the row count when pages are counted.
    bool AwardsOnly = false;
    bool TeamScoresRequest = false;
    int LineCount = 0;
};

} // namespace velmora::devices
