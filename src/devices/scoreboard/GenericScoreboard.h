#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace velmora::common {
class MeetServices;
}

namespace velmora::db {
class Database;
class Row;
} // namespace velmora::db

namespace velmora::database {
class MeetSession;
struct ProgramSettingsRecord;
} // namespace velmora::database

namespace velmora::reports {
class MainLanguageLabels;
}

namespace velmora::devices {

// What a generic or Fairtron board holds: lines and characters, and the result lines a page
// shows. A board height or width of 0 is set to 30 or 80 in the settings themselves.
struct GenericGeometry {
    int displayLines = 1;
    int lineWidth = 0;
    int linesPerPage = 1;
    int messageLength = 320;
};
GenericGeometry GenericBoardGeometry(database::ProgramSettingsRecord& settings);

// The 20 characters in front of every message: SOH, "REP", STX, intensity, font and clock font
// right-aligned in two each, the page kind as one digit and 8 blanks.
QString GenericScoreboardHead(const database::ProgramSettingsRecord& settings, int kind);

// What the heading line of a page is made from.
struct GenericHeadingFacts {
    QString trackOrField; // the event's: "T", "F" or "M"
    int rounds = 1;       // the event's number of rounds
    int round = 1;
    int heat = 1;
    int kind = 1;
    bool awardsOnly = false;
    bool subEvent = false;        // a sub-event of a combined event
    QString subTrackOrField;      // the sub-event's "T" or "F"
    int lineWidth = 0;
};
// The heading words and the prefix of the round's fields ("fin_", "pre_", "sem_", "qtr_").
struct GenericHeading {
    QString text;
    QString prefix = QStringLiteral("fin_");
};
GenericHeading GenericScoreboardHeading(const GenericHeadingFacts& facts, const reports::MainLanguageLabels& labels);

// A request's pages, as built and before they are sent.
struct GenericPages {
    QString text;    // head, title, heading and the result lines
    int rows = 0;    // result lines
    int pageCount = 1;
    int lineCount = 0;
    int kind = 1;    // the kind the head shows
    GenericGeometry geometry;
};

// The arguments of one request, as the console, the display dialog and the run screen pass them.
struct GenericRequest {
    int kind = 1;
    QString eventText;
    int round = 1; // awards set it to the event's last round
    int heat = 1;
    int subEvent = 0;
    int page = 0;
    bool awardsOnly = false;
};

// Builds the pages of a request from the meet; nothing when the event, the sub-event or any
// entry of the round and heat is not found. Database failures are thrown.
std::optional<GenericPages> BuildGenericPages(database::MeetSession& session,
                                              database::ProgramSettingsRecord& settings,
                                              const reports::MainLanguageLabels& labels, GenericRequest& request);

// The athletes of the rows (by Ath_no; none for relays) and every team of the meet (by
// Team_no), read once for a request rather than one look-up a row.
void ReadScoreboardPeople(db::Database& meet, const std::vector<db::Row>& rows, bool relays,
                          QHash<qint64, db::Row>& athletes, QHash<qint64, db::Row>& teams);

// The event's title before a board shapes it; a sub-event's after the combined event's short
// name ("Dec 100 Meter Dash").
QString ScoreboardEventTitle(const db::Row& event, const db::Row* sub, const common::MeetServices& services);

// An event text as the console and the dialog give it: 12, 12A, 12a, " 5A". False for a text
// whose number part is no whole number.
bool SplitScoreboardEvent(const QString& text, int& number, QString& letter);

} // namespace velmora::devices
