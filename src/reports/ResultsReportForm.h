#pragma once

#include "common/GridArray.h"
#include "platform/db/Database.h"
#include "reports/GatheringForm.h"

#include <QString>

#include <array>

namespace velmora::reports {

// The layouts of the results report form's "Columns" frame, by option index.
enum ResultsLayout {
    LayoutSingleCourier = 0,
    LayoutDouble = 1,
    LayoutTriple = 2,
    LayoutApNews = 3,
    LayoutFlatHtml = 4,
    LayoutUsMastNews = 5,
    LayoutSingle = 6,
};

// The report styles, by option index.
enum ResultsStyle {
    StyleCompiled = 0,
    StyleResultsByHeat = 1,
    StyleMasters = 2,
};

// The check boxes of the form's preferences, by index.
enum ResultsPref {
    PrefRecords = 1,
    PrefStandards = 2,
    PrefEntryQual = 3,
    PrefComments = 4,
    PrefEntryMarks = 5,
    PrefAdvanceFormula = 6,
    PrefScratches = 7,
    PrefNoShows = 8,
    PrefPriorResults = 9,
    PrefTeamPoints = 10,
    PrefCompetitorNumber = 11,
    PrefFieldSeries = 12,
};

// What the user chose on the results report form, as values.
struct ResultsReportOptions {
    int optColumn = LayoutSingle;
    int optStyle = StyleCompiled;
    int optFormat = 0;   // 0 "Publication Order", 1 "Event # Order", 2 "Session Order"; -1 none
    int optDateTime = 0; // 0 "Date/Time", 1 "Date Only", 2 "None"; -1 none
    int optSex = 3;      // 1 "Female", 2 "Male", 3 "Both"
    std::array<bool, 13> chkPref{}; // indexes 1 to 12
    bool chkOnePerPage = false;
    QString txtTopHowMany;
    QString txtNumRelNames;
    qint64 cboTeam = 0; // the chosen team's number, 0 for all teams
    bool SmallScreen = false; // the form's small layout: the short busy caption

    bool pref(int index) const { return chkPref.at(index); }
    bool resultsByHeat() const { return optStyle == StyleResultsByHeat; }
};

// The answers of the AP News Export dialog.
struct ApNewsAnswers {
    bool Accepted = false;
    bool TxtFile = false;
    bool OfficialAP = false;
};

// The answers of the U.S. Masters News Format dialog.
struct MastersNewsAnswers {
    bool Accepted = false;
    bool InclPlaces = false;
    bool InclAthAges = false;
    bool InclTeamAbbr = false;
    bool InclPercent = false;
    bool DiskFile = false;
    bool TabDelimited = false;
    bool WAVAFed = false;
};

// What the last event block of a report hands to the team-score lines.
struct TeamScoreCall {
    qint32 throughEvent = 0;
    QString gender;
    int division = 0;
    QString text;
    QString roundLetter;
    qint64 eventPtr = 0;
    qint64 multPtr = 0;
    QString eventStroke;
    QString resultMeasure;
    // The block's number (event_change) and group number (event_ptr) in `results`: they follow
    // the report's event blocks, so the team scores never join the last event's group.
    int blockCounter = 0;
    qint64 reportEventPtr = 0;
};

// The results report form as the builder sees it: its options, its session and event lists, its
// Create Report button, and the procedures of the form that the builder calls. A form that
// cannot give a procedure a run needs (provides() false) gets the not-completed notice from the
// builder before anything changes.
class ResultsReportForm : public GatheringForm {
public:

    ResultsReportOptions options;
    // One row per event round offered, rows from 1, columns 0 to 29 (column 0 the tick).
    common::GridArray EventList;
    // Row 1 stands for all sessions; column 3 holds a session's name, column 4 its Sess_ptr.
    common::GridArray SessionList;
    // The row of SessionList the event list was built for; 1 is all sessions.
    int SessionRow = 1;
    // The folders the three export files were last saved in.
    QString HtmlFolder;
    QString ApNewsFolder;
    QString MastersFolder;

    // The Create Report button and the pointer, as the builder leaves them: the caption of the
    // report being made (in the colour given); none: the button reads as it was made.
    QString cmdCreateReportCaption;
    int cmdCreateReportForeColor = 0;
    bool hourglass = false;

    // Lets pending window events run (the screen repaints the button).
    virtual void letEventsRun() {}

    enum class Procedure {
        BuildResultsEventTitle,
        InsertRunningTeamScores,
        WriteFlatHtmlResults,
        WriteApNewsResults,
        WriteMastersNewsResults,
    };
    virtual bool provides(Procedure procedure) const = 0;

    // The blocks of the "Compiled" and "Masters / WMA" styles: appends one row per ticked event
    // round and scoring group to `list` in the event list's column layout, titled, with its key in
    // column 29.
    virtual void BuildResultsEventTitle(db::Database& meet, common::GridArray& list, int& TickedCount,
                                        bool ByTeamOrEntry, bool RetitleAll, int& BlockCount) = 0;
    // Adds one block of team-score rows to `results`, numbering on from resultsRowNo.
    virtual void InsertRunningTeamScores(db::Database& reports, const TeamScoreCall& call, qint64& resultsRowNo) = 0;
    virtual void WriteFlatHtmlResults(db::Database& reports, bool fieldSeries) = 0;
    virtual ApNewsAnswers askApNews() = 0;
    virtual void WriteApNewsResults(db::Database& reports, bool htmlFile, bool standardPunctuation) = 0;
    virtual MastersNewsAnswers askMastersNews() = 0;
    virtual void WriteMastersNewsResults(db::Database& reports, db::Database& meet, const MastersNewsAnswers& answers) = 0;
};

// The round-column switches of a round: only ever turns switches on (the caller clears them).
void SetBooleans(int NumRnds, const QString& RndLtr, bool& ShowSeed, bool ShowSeedTime, bool& ShowFinal,
                 bool& ShowPrelim, bool& ShowSemi, bool& ShowQtr);

// The sort-place key of a results line: its place (or a code for a line without rank) in the
// compiled styles, its heat and heat place under "Results by heat" (not for a combined event's
// points). Statuses are compared exactly.
void SetSortPlaces(QString& SortPlace, qint32 Place, const QString& TrkField, const QString& EntryQualStat,
                   const QString& Exh, bool PriorRnd, const QString& Stat, bool Scratched, int HeatNo, qint32 HeatPlace,
                   bool resultsByHeat, bool exhibitionGetsFinalsRank);

} // namespace velmora::reports
