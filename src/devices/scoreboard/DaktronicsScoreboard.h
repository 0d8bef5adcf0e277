#pragma once

#include <QString>

#include <optional>

namespace velmora::database {
class MeetSession;
struct ProgramSettingsRecord;
} // namespace velmora::database

namespace velmora::reports {
class MainLanguageLabels;
}

namespace velmora::ui {
class Prompt;
}

namespace velmora::devices {

// What a Daktronics board holds and how a request's messages are cut. Zero bulbs, line gap or
// font sizes are set to 30, 80, 1, 7 and 5 in the settings themselves.
struct DakGeometry {
    int displayLines = 1;
    int lineWidth = 0;
    int linesPerPage = 1; // fixed digit: the board's lanes
    int rowsPerPage = 1;  // doubled on a two-column full-matrix board
    int messageLength = 0;
    int nameWidth = 0;
    int columnGap = 0;
};
DakGeometry DaktronicsGeometry(database::ProgramSettingsRecord& settings, bool teamScores);

// Carriage return, the sequence digit and the board's code for the request: on a fixed-digit
// board "0220  " results, "0320  "/"0420  " women's/men's team scores, "0520  " awards and
// "0120  " otherwise; the matrix boards always "0120  " and their blank first line.
QString DaktronicsHead(const QString& boardCode, int sequence, int kind, bool awardsOnly, bool teamScores);

// The text centred on a board line of `width` characters (halves of a blank go to the even
// count) and filled with blanks to 100; a longer text is cut to 100.
QString DakCentredLine(const QString& text, int width);

// What the heading of a page is made from.
struct DakHeadingFacts {
    QString boardCode;
    QString trackOrField; // the event's: "T", "F" or "M"
    int rounds = 1;
    int round = 1;
    int heat = 1;
    int kind = 1;
    bool awardsOnly = false;
    bool subEvent = false;   // a sub-event of a combined event
    QString subTrackOrField; // the sub-event's "T" or "F"
    int lineWidth = 0;
};
struct DakHeading {
    QString text; // fixed digit: 10 characters; matrix boards: a centred line of 100
    QString prefix = QStringLiteral("fin_");
    QString letter; // "F", "P", "S", "Q" or empty
};
DakHeading DaktronicsHeading(const DakHeadingFacts& facts, const reports::MainLanguageLabels& labels);

// The arguments of one request, as the console, the display dialog and the run screen pass them.
struct DakRequest {
    int kind = 1;
    QString eventText;
    int round = 1; // awards set it to the event's last round
    int heat = 1;
    int subEvent = 0;
    int page = 0;
    bool awardsOnly = false;
};

// A request's pages, as built and before they are sent.
struct DakPages {
    QString text;
    int rows = 0;      // rows (or teams) the page count rests on
    int lineCount = 0; // group headings counted with them
    int pageCount = 1;
    bool alwaysCycle = false; // small-matrix boards cycle even one page
    DakGeometry geometry;
};

// The pages of a start-list, results or awards request; nothing when the event, the sub-event or
// any entry of the round and heat is not found. Database failures are thrown.
std::optional<DakPages> BuildDaktronicsPages(database::MeetSession& session, database::ProgramSettingsRecord& settings,
                                             const reports::MainLanguageLabels& labels, DakRequest& request,
                                             int sequence, ui::Prompt& prompt);

// The pages of a team-score request (kind 3 women, 4 men; the heat is the division). The meet's
// own team-score switches are left alone: the totals cover every event of the gender.
DakPages BuildDaktronicsTeamScorePages(database::MeetSession& session, database::ProgramSettingsRecord& settings,
                                       const reports::MainLanguageLabels& labels, int kind, int division, int page,
                                       int sequence, ui::Prompt& prompt);

} // namespace velmora::devices
