#pragma once

#include "common/GridArray.h"
#include "labels/LabelDeclarations.h"
#include "platform/ui/Messages.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <functional>
#include <vector>

namespace velmora::labels {

// The label kinds of the competitor, mailing and registration label screen, by option index.
enum MailLabelKind {
    CompetitorLabels = 0,
    TeamMailingLabels = 1,
    AthleteMailingLabels = 2,
    AthleteRegistration = 3,
    RelayRegistration = 4,
    TeamRegistration = 5,
};
// The sort options of both frames, by option index.
enum MailLabelSort { SortByCompetitor = 0, SortAlphabetical = 1, SortPostalCode = 2, SortByTeam = 3, SortByAthlete = 4,
                     SortCompetitorNo = 5, SortByAssocTeam = 6 };
// The check boxes, by index.
enum MailLabelCheck { IncludeNoAddress = 0, IncludeCoaches = 1, IncludeScratches = 2, IncludeAlternates = 3,
                      IncludeHeatLane = 4, IncludeNoEntries = 5, IncludeNoCompetitorNo = 6, IncludeEventNo = 7 };

// The screen's choices as a run reads them.
struct MailLabelChoices {
    int kind = CompetitorLabels;
    int stock = 0;                 // 0 to 7
    int firstSort = SortByTeam;    // 3, 4, 0 or 6
    int secondSort = SortAlphabetical; // 1, 5 or 2
    int sex = 3;                   // 1 female, 2 male, 3 both
    QString lowAge, highAge;
    std::array<bool, 8> checks{true, false, false, false, false, false, true, false};
    QString compLow = QStringLiteral("0");
    QString compHigh = QStringLiteral("1");
    QString copies = QStringLiteral("1");
    qint64 teamNo = 0;
    int divisionNo = 0;
    bool checked(int index) const { return checks[std::size_t(index)]; }
};

// The template and line layout of a kind on a stock.
struct MailLabelLayout {
    QString templateName;
    int lineCount = 5;   // lines printed per label
    int bufferLines = 5; // line fields of an athlete or relay row
    bool largeStock = false; // athlete registration labels list the events
};
MailLabelLayout MailLabelLayoutOf(int kind, int stock);

// A team's association code: two characters, blanks unless the meet gives divisions by event
// from birth-date ranges; "00" counts as none.
QString AssociationCode(const QString& lsc, int meetType, bool birthDateRanges);

// The division number of the division combo's text in the screen's list (rows 1 on: abbreviation,
// number, name); 0 for "--", no text or no match.
int DivisionNumberOf(const common::GridArray& divisions, const QString& comboText);

struct LabelQuery {
    QString sql;
    QVariantList values;
};
// The athlete and team selections of a run: ages 0 and 109 mean no bound.
LabelQuery AthleteSelectionQuery(const MailLabelChoices& choices, int lowAge, int highAge);
LabelQuery TeamSelectionQuery(const MailLabelChoices& choices);

// One event line of an athlete's registration label.
struct AthleteEventLine {
    QString longTitle, mark, blank, status, key, shortTitle;
};

// The meet rows a run reads, each read once.
struct MailLabelTables {
    std::vector<db::Row> teams; // the team selection, in its order
    QHash<qint64, qsizetype> teamIndex;
    std::vector<db::Row> athletes; // the athlete selection, in its order
    QHash<qint64, qsizetype> athleteIndex;
    QHash<qint64, db::Row> events;
    QHash<qint64, std::vector<db::Row>> entriesOfAthlete; // in Entry order
    QHash<qint64, std::vector<db::Row>> relaysOfTeam;     // in Relay order
    QHash<qint64, db::Row> relayOfNumber;                 // the first Relay row of a number
    QHash<qint64, std::vector<db::Row>> legsOfAthlete;    // RelayNames rows of an athlete
    QHash<QString, qint64> legAthlete;                    // "relay|round|position": the first leg row's athlete

    // Reads the selections (and, for relays and event lines, the event, entry and relay rows;
    // the entry rows only with `entryRows`).
    void load(db::Database& meet, const MailLabelChoices& choices, bool eventRows, bool entryRows = true);
    const db::Row* team(qint64 teamNo) const;
    const db::Row* athlete(qint64 athNo) const;
};

// The labels a run makes, in the order written; `count` is the run's label count.
struct MailLabelRows {
    struct Label {
        QStringList lines; // line_1 on
        QString key;
        // A relay's team line made with the team's short name, and with its abbreviation: printed
        // instead of line_1, in that order, when line_1 does not fit the label whole.
        QString line1Short, line1Abbr;
    };
    std::vector<Label> labels;
    qint32 count = 0;
    QString lastKey() const { return labels.empty() ? QString() : labels.back().key; }
};

struct MailLabelStep {
    const MailLabelChoices& choices;
    const MailLabelTables& tables;
    const common::MeetServices& services;
    MailLabelLayout layout;
    ui::Messages& messages;
    MailLabelRows& rows;
    // What an event's lines share, made once for every athlete's line of it.
    struct EventLineFacts {
        int rounds = 0, division = 0;
        QString round, key, longTitle, shortTitle, trkField, stroke;
    };
    mutable QHash<qint64, EventLineFacts> eventLines;
    // The selected athletes' lines of their entries, made as the entries are read, each with the
    // messages its seed marks gave; once read, the event lines take them from here.
    struct EntryLines {
        std::vector<AthleteEventLine> lines;
        ui::Messages said;
    };
    QHash<qint64, EntryLines> entryLines;
    bool entryLinesRead = false;

    void WriteTeamLabels();
    void WriteRelayLabels();
    void WriteAthleteLabels();
    void WriteCoachLabels();
    // Reads every entry once, in Entry order, and keeps the lines of the selected athletes' ones
    // (in place of the tables' entry rows, which need not be loaded then).
    void ReadEntryLines(db::Database& meet);
    std::vector<AthleteEventLine> BuildAthleteEventLines(qint64 athNo) const;
    // The line of an entry or relay row; false when it has none (not taken, no event, another round).
    bool EventLineOf(const db::Row& row, const QString& legRound, const QString* relayLetter, ui::Messages& said,
                     AthleteEventLine& line) const;
    // The copies of a competitor label: 1, or the copies box when above 0; -1 past the 16-bit count.
    static int CopiesOf(const QString& box);
};

struct MailLabelContext {
    database::MeetSession& session;
    reports::ReportPrintContext& printing;
    report::ReportEngine& control;
    QString pdfFile; // when set, the labels go to this PDF file
    std::function<void(bool creating)> showCreating;
};

enum class MailLabelOutcome { Refused, NoRows, TemplateMissing, ParametersFailed, NoData, Failed, Printed };

// OK: checks the meet has what the kind needs, writes one row per label into `labelaward` in one
// transaction and prints them, in the order of their keys, on the label printer.
MailLabelOutcome PrintMailRegLabels(MailLabelContext& context, const MailLabelChoices& choices);

} // namespace velmora::labels
