/*
 * Fills the work tables of the report database with the results of the open round, then prints
 * them, writes them as an HTML page or hands them to the web callback. One ResultsListRun object
 * lives for a single command: run() checks the round, fills the tables inside one transaction,
 * commits, and passes to output() when output is wanted. The lists work directly on the open
 * round's rows, building sort keys in their Mark column and sorting them in place, so cleanUp()
 * puts the rows back in SortKey order. Annotation line counts feed the header height, which feeds
 * the look_ahead of the first line, so the steps inside run() depend on their order. One running
 * heat_seq numbers the heat lines, overall lines, non-advancers and team standings in the order
 * they are written.
 */
#include "run/ResultsList.h"

#include "common/Names.h"
#include "common/ProgramTexts.h"
#include "common/HeatArray.h"
#include "common/InLanes.h"
#include "common/MarkDisplay.h"
#include "common/RoundHeats.h"
#include "common/SeedMarks.h"
#include "common/StandardTags.h"
#include "common/TeamScores.h"
#include "common/TextHelpers.h"
#include "common/WindReadings.h"
#include "common/XArraySort.h"
#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "platform/errors/WriteRefusal.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Prompt.h"
#include "reports/EventComments.h"
#include "reports/EventRecords.h"
#include "reports/EventStandards.h"
#include "reports/EventTags.h"
#include "reports/ReportParameters.h"
#include "reports/ReportPrinting.h"
#include "reports/ResultsRowMarks.h"
#include "reports/ResultsText.h"
#include "run/ResultsRows.h"
#include "run/RoundPlacing.h"
#include "run/RunPreferences.h"

#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace velmora::run {

// Copied field by field, so an option added to both structures reaches the list through this
// function only once it has its own line here.
ResultsListOptions ResultsListOptionsOf(const RunResultsPreferences& prefs)
{
    ResultsListOptions options;
    options.InclRecords = prefs.InclRecords;
    options.InclTimeStds = prefs.InclTimeStds;
    options.InclQuals = prefs.InclQuals;
    options.InclEventComments = prefs.InclEventComments;
    options.InclNoShows = prefs.InclNoShows;
    options.InclPriorResults = prefs.InclPriorResults;
    options.ShowSeedTimes = prefs.ShowSeedTimes;
    options.ExcludeNoData = prefs.ExcludeNoData;
    options.InclAdvFormula = prefs.InclAdvFormula;
    options.InclFieldSeries = prefs.InclFieldSeries;
    options.ShowAvgMile = prefs.ShowAvgMile;
    options.InclByHeat = prefs.InclByHeat;
    options.NumRelNames = prefs.NumRelNames;
    options.Columns = prefs.Columns;
    options.DateTime = prefs.DateTime;
    return options;
}

using namespace common::HeatColumn;
using common::GridArray;
using common::HeatArray;

namespace {

// A refused write met by the list, said after the list's own words: what refused and what to do
// (other failures are said by those words alone).
QString refusalSaid(const std::exception& failure)
{
    // The text is built for whatever failed but returned only when it speaks of a refused write.
    // Otherwise the result is empty, and appending it leaves the caller's message unchanged.
    const QString text = errors::failureOfCommand(QStringLiteral("The results list"), failure);
    return errors::saysRefusedWrite(text) ? QStringLiteral("\r\r") + text : QString();
}

// A single space, written to the work tables where a text would otherwise be empty and also used
// to separate words in headings. Code that looks for "no heading" therefore has to trim first.
const QString Blank = QStringLiteral(" ");

QString blankIfEmpty(const QString& text)
{
    return text.isEmpty() ? Blank : text;
}

// Cuts to the column's width first and fills in the blank afterwards, so the result is never
// empty. Text that is already only spaces passes through as it is.
QString cut(const QString& text, int size)
{
    return blankIfEmpty(text.left(size));
}

// Only the first letter of the type counts; letters is a set of single codes, such as "CR" for
// either C or R.
bool isTypeLetter(const QString& type, const char* letters)
{
    return common::codeIn(type.left(1), letters);
}

// The key of a row without a place, in the order the list prints them.
QString statusKey(const HeatArray& rows, int r)
{
    // The order of the tests decides when several apply: an exhibition row with status Q gets
    // 88888 because Q is tested before exhibition, while one with status D gets 77777. The keys
    // have five digits so that they sort together with padded places.
    const QString status = rows.text(r, Status).trimmed();
    const QString name = rows.text(r, Name).trimmed();
    const bool exhibition = rows.value(r, Exhibition).toBool();
    const bool noPointsPlace = rows.text(r, PointsPlace).trimmed() == QLatin1String("999");
    // A row with neither name nor status shares the last key with the remaining statuses. Both
    // lists skip nameless rows anyway, whatever their key.
    if (status.isEmpty() && name.isEmpty() && !exhibition)
        return QStringLiteral("99999");
    // Named, no status, not exhibition and no 999 in PointsPlace: a competitor without a result.
    // 00000 sorts ahead of place 1, and ExcludeNoData recognises these rows by this key.
    if (status.isEmpty() && !exhibition && !noPointsPlace)
        return QStringLiteral("00000");
    if (status == QLatin1String("Q"))
        return QStringLiteral("88888");
    if (exhibition || noPointsPlace)
        return QStringLiteral("77777");
    if (status == QLatin1String("N"))
        return QStringLiteral("88885");
    if (status == QLatin1String("F"))
        return QStringLiteral("88886");
    if (status == QLatin1String("D"))
        return QStringLiteral("88887");
    if (status == QLatin1String("R"))
        return QStringLiteral("99998");
    return QStringLiteral("99999");
}

// A place wins over any status: place 12 becomes "00012" and the status is not looked at. An empty
// place and "0" both count as no place. The caller chooses the column, the place within the heat
// or the place in the round.
QString placeOrStatusKey(const HeatArray& rows, int r, int placeColumn)
{
    const QString place = rows.text(r, placeColumn).trimmed();
    if (!place.isEmpty() && place != QLatin1String("0"))
        return common::PadLeft(place, 5, QStringLiteral("0"));
    return statusKey(rows, r);
}

// The state of one list command. It holds references to the context, options, requests and open
// round, so these must outlive it, and its counters and flags start from their defaults and are
// not reset, so each command needs a new object.
class ResultsListRun {
public:
    // m_rows is the open round's own array, not a copy: each sort and each write to Mark, Spare or
    // RegNo changes what the rest of the program sees of the round.
    ResultsListRun(ResultsListContext& c, const ResultsListOptions& o, ResultsListRequests& r)
        : m_c(c), m_o(o), m_r(r), m_meet(c.session.MeetDatabase()), m_reports(c.session.ReportDatabase()),
          m_s(c.session.MeetSettings()), m_round(c.round), m_rows(c.round.rows),
          m_builders(c.session.MeetDatabase(), c.round, c.session.services(), c.printing.Labels)
    {
    }

    // withOutput false: ends once the work tables are filled, nothing printed, written or sent.
    ResultsListOutcome run(bool withOutput);

private:
    // What one line needs from the list that writes it. addResultLine() takes it by reference
    // because an overall line replaces divHeader with the heading it builds.
    struct Pass {
        // The heat number as printed, which is 0 when the overall list does not show heats.
        // realHeatNo keeps the row's actual heat and is the one used to look up the wind.
        int heatNo = 0;
        int realHeatNo = 0;
        // Holds the five-digit sort key as a number rather than a lane: place 3 gives 3, status Q
        // gives 88888.
        qint64 laneNo = 0;
        QString divHeader = Blank;
        // 1 on overall lines and -1 on lines of the list by heat.
        int eventChange = 1;
        double headingIncrement = 0;
        bool overall = false;
        int group = 0;
        int highestHeat = 0;
    };

    QString label(const char* key) const { return m_c.printing.Labels.label(QString::fromLatin1(key)); }
    // A prompt given in the context takes precedence over the session's own, so questions and
    // messages of the whole run go to one place.
    ui::Prompt& prompt() const { return m_c.prompt ? *m_c.prompt : m_c.session.prompt(); }
    const common::SystemFormats& formats() const { return m_c.session.services().formats(); }
    bool relay() const { return m_round.indRel == QLatin1String("R"); }
    bool field() const { return m_round.trkField == QLatin1String("F"); }
    QString eventType() const { return m_round.eventType.left(1); }

    void readEvent();
    void setParameters();
    void emptyWorkTables();
    void annotations();
    void listValues();
    void listByHeat();
    void listOverall();
    void listStandings();
    // The preceding round's competitors who did not reach the open round, ready to be listed.
    void prepareNonAdvancers();
    void writeNonAdvancers(const QList<int>& rows);
    int groupOf(const HeatArray& rows, int r) const;
    void addResultLine(int r, Pass& pass);
    double relayNameLines(const std::array<QString, 8>& legs) const;
    QString alternateAbbreviation(int r) const;
    QString priorCourseAndStandard(int r, qint64 athNo);
    GridArray fieldRelayRanking(const GridArray& teams) const;
    ResultsListOutcome output();
    void cleanUp();

    ResultsListContext& m_c;
    const ResultsListOptions& m_o;
    ResultsListRequests& m_r;
    db::Database& m_meet;
    db::Database& m_reports;
    const common::MeetSettingsRecord& m_s;
    OpenRound& m_round;
    HeatArray& m_rows;
    ResultsRows m_builders;

    // Also true when the option for seed times is off but prior results are wanted in a later
    // round, since the same column then carries the earlier mark.
    bool m_showSeed = false;
    bool m_avgMile = false;
    double m_miles = 0;
    // The layout width, 1 to 3. Options.Columns 4 is also a one-column layout and becomes 1 here,
    // so code that must tell 1 from 4 reads m_o.Columns instead.
    int m_columns = 1;
    int m_fontSize = 9;
    QString m_template;
    bool m_teamPoints = false;
    bool m_inLanes = false;
    // Three blanks stand when the event has no division or the division is not in the cache, so
    // the width is three either way.
    QString m_divisionAbbr = QStringLiteral("   ");
    int m_relaySize = 0;
    int m_eventNo = 0;
    bool m_scoreEvent = false;

    GridArray m_records;
    // Tells the mark formatter whether the records block was written. It is false when records are
    // switched off, the event is part of a multi-event, or no tags are found.
    bool m_recordsListed = false;
    GridArray m_standards;
    bool m_standardsFound = false;
    // The round's entry (or relay) rows by athlete (or relay) number, read once per list.
    std::optional<QHash<qint64, db::Row>> m_entries;
    // The four line counts serve the header height. They are capped after writing, so they can be
    // lower than the number of lines in the tables.
    int m_commentLines = 0;
    int m_recordLines = 0;
    int m_standardLines = 0;
    int m_qualifyingLines = 0;
    double m_headerHeight = 0;
    // The last heat_seq given out. It is never reset between the lists, and a value of 0 after
    // them means that no line was written.
    float m_heatSeq = 0;
    QString m_itemType;
    QString m_previousHeading = Blank;
    std::array<bool, 5> m_show{}; // seed, prelim, qtr, semi, final
    // Set again at the start of each list, so the first line of the list by heat and the first
    // line of the overall list both reserve room for the event header.
    bool m_firstRow = true;

    // Non-advancers: the preceding round's rows in key order, by group when the list is grouped
    // (group 0 holds them all otherwise, and those of a group the list does not show).
    HeatArray m_previous;
    QString m_previousLabel;
    QString m_previousLetter;
    QMap<int, QList<int>> m_nonAdvancers;
    // Not reset between groups: only the first non-advancer of the whole list asks for the extra
    // height.
    bool m_nonAdvancerFirst = true;
};

// Takes the event's own settings from the meet database. If the event row is not found, the
// defaults of the fields stand and the list goes on without lanes or division. It must precede
// setParameters(), which uses m_scoreEvent.
void ResultsListRun::readEvent()
{
    const std::optional<db::Row> event =
        m_meet.selectFirst(QStringLiteral("SELECT * FROM Event WHERE Event_ptr = ?"), {m_round.eventPtr});
    if (!event)
        return;
    m_relaySize = event->toInt(QStringLiteral("Relay_size"));
    m_eventNo = event->toInt(QStringLiteral("Event_no"));
    m_scoreEvent = event->toBool(QStringLiteral("Score_event"));
    m_inLanes = common::InLanes(qint32(event->toDouble(QStringLiteral("Event_dist"))), m_round.kind, m_round.indRel,
                                event->text(QStringLiteral("Std_lanes")).trimmed(), m_round.trkField, m_s);
    const int division = event->toInt(QStringLiteral("Div_no"));
    const GridArray& cache = m_c.session.DivisionCache();
    // Looks the division number up in column 0 of the cache and takes the abbreviation from column
    // 1, cut or padded to three characters: "JV" becomes "JV" and one blank. There is no break, so
    // the last match would win.
    for (int r = cache.firstRow(); division > 0 && cache.rowCount() > 0 && r <= cache.lastRow(); ++r) {
        if (cache.value(r, 0).toInt() == division)
            m_divisionAbbr = cache.text(r, 1).left(3).leftJustified(3);
    }
}

// Writes the one parameters row the report reads. The font size comes from ResultsListTemplate()
// and the scoring flag from readEvent(), so both have to run first. A refusal to fill the row is
// thrown, and run() turns it into ParametersFailed.
void ResultsListRun::setParameters()
{
    reports::ReportHeaderSettings header;
    header.MeetDatabasePath = m_c.session.MeetDatabasePath();
    header.Meet = m_s;
    header.AgeColumnCode = common::GetAgeColumnCode(header.Meet);
    header.PaperSize = m_c.printing.PaperSize;
    header.Formats = formats();
    reports::ParametersRow parameters(m_reports);
    if (!reports::FillReportParameters(parameters, m_o.DateTime, m_fontSize, header, m_c.printing.Labels))
        throw errors::Error(0, QStringLiteral("Problem entering report parameters !"));
    if (m_c.progress)
        m_c.progress(QStringLiteral("Creating Report Please Wait..."));
    // Points are shown when a scored final goes to the web, when the list follows a Score, or for
    // an event within a multi-event. A final listed by hand outside a multi-event shows none.
    m_teamPoints = (m_round.roundLetter == QLatin1String("F") && m_r.WebSendRequest && m_scoreEvent)
        || m_r.ListFollowsScore || m_round.multPtr > 0;
    parameters.set(QStringLiteral("rept_title"), label("l_results"));
    parameters.set(QStringLiteral("num_columns"), m_columns);
    parameters.set(QStringLiteral("incl_datetime"), QStringLiteral("B"));
    parameters.set(QStringLiteral("id_comp_none"), QStringLiteral("N"));
    parameters.set(QStringLiteral("incl_rnames"), true);
    parameters.set(QStringLiteral("sep_pages"), false);
    parameters.set(QStringLiteral("linefor_results"), false);
    parameters.set(QStringLiteral("incl_teampoints"), m_teamPoints);
    parameters.save();
}

// Runs inside the transaction and before annotations(), since the annotation writers add their
// rows to tables emptied here.
void ResultsListRun::emptyWorkTables()
{
    QStringList tables{QStringLiteral("results")};
    // resultsplain holds the text form, which output() renders only for the web, for HTML or for
    // Columns 1. With the other layouts its old rows are left alone.
    if (m_o.Columns == 1 || m_r.WebSendRequest || m_r.HtmlPageRequest)
        tables << QStringLiteral("resultsplain");
    tables << QStringLiteral("evtcomm") << QStringLiteral("records") << QStringLiteral("timestds")
           << QStringLiteral("qualtime");
    for (const QString& table : tables)
        m_reports.execute(QStringLiteral("DELETE FROM ") + db::quoteName(table));
}

// Writes comments, records, time standards and qualifying marks into their tables and keeps the
// line counts, records and standards for the lists that follow. Each block has its own option, and
// a block that is switched off leaves a count of 0.
void ResultsListRun::annotations()
{
    GridArray ageGroups;
    if (m_round.multiAge && m_round.groups.rowCount() > 0) {
        ageGroups = m_round.groups;
    } else {
        // An event without age groups gets a single made-up group so that the writers see one
        // array shape. For ages 13 to 14 the row holds 13 in column 1, 14 in column 2 and blanks
        // elsewhere, with at least columns 0 to 5 present.
        ageGroups = GridArray(1, 1, 0, std::max(5, m_round.groups.lastColumn()));
        for (int c = 0; c <= ageGroups.lastColumn(); ++c)
            ageGroups.set(1, c, Blank);
        ageGroups.set(1, 1, QString::number(m_round.lowAge));
        ageGroups.set(1, 2, QString::number(m_round.highAge));
    }
    const qint64 eventPtr = m_round.eventPtr;
    // An event within a multi-event lists no records, standards or qualifying marks; only its
    // comments can appear.
    const bool subEvent = m_round.multPtr > 0;
    ui::Messages messages;
    if (m_o.InclEventComments)
        reports::WriteEventComments(m_meet, m_reports, eventPtr, m_commentLines, eventPtr, 0, m_c.printing.Labels,
                                    prompt());

    m_recordsListed = true;
    GridArray recordTags;
    // The tags are loaded as part of the condition, so the writer runs only after a successful
    // load. A first tag of "0" skips the block, as it does for the standards and qualifying marks
    // below.
    if (m_o.InclRecords && !subEvent && reports::LoadRecordTags(m_meet, recordTags, prompt())
        && recordTags.text(1, 0) != QLatin1String("0")) {
        reports::WriteEventRecords(m_reports, m_meet, ageGroups, recordTags, m_recordLines, eventPtr, m_round.eventSex,
                                   m_round.multiAge, m_round.kind, m_divisionAbbr, m_o.Columns == 3, m_round.indRel,
                                   m_records, eventPtr, m_columns, messages, m_c.session.services());
        // The cap limits the height reserved, not what was written: 12 record lines count as 7 in
        // the header.
        m_recordLines = std::min(m_recordLines, 7);
    } else {
        m_recordsListed = false;
        m_recordLines = 0;
    }

    bool ran = false;
    GridArray standardTags;
    if (m_o.InclTimeStds && !subEvent && common::LoadTimeStandardTags(m_meet, standardTags, prompt())
        && standardTags.text(1, 0) != QLatin1String("0")) {
        ran = reports::WriteEventTimeStandards(m_reports, m_meet, ageGroups, standardTags, m_standards, m_standardLines,
                                               eventPtr, m_standardsFound, m_round.multiAge, m_round.eventSex,
                                               m_round.kind, m_divisionAbbr, eventPtr, false, messages,
                                               m_c.session.services());
        m_standardLines = std::min(m_standardLines, 3);
    }
    // Without a standards block, one row of placeholders keeps the array in its five-column shape,
    // and m_standardsFound stays false, which stops both standard lookups of a line before they
    // read it.
    if (!ran) {
        m_standardsFound = false;
        m_standards = GridArray(1, 1, 0, 4);
        const QStringList placeholder{Blank, QStringLiteral("0"), QStringLiteral("110"), QStringLiteral("110"),
                                      QStringLiteral("0")};
        for (int c = 0; c <= 4; ++c)
            m_standards.set(1, c, placeholder[c]);
    }

    GridArray qualifyingTags;
    if (m_o.InclQuals && !subEvent && common::LoadQualifyingTags(m_meet, qualifyingTags, prompt())
        && qualifyingTags.text(1, 0) != QLatin1String("0")) {
        GridArray windows;
        reports::WriteEventQualifyingMarks(m_reports, m_meet, ageGroups, qualifyingTags, m_qualifyingLines, eventPtr,
                                           m_round.multiAge, m_round.eventSex, m_round.kind, QStringLiteral("M"),
                                           eventPtr, windows, false, messages, m_c.session.services(),
                                           m_c.printing.Labels);
        m_qualifyingLines = std::min(m_qualifyingLines, 2);
    }
    // The writers' own complaints, shown once.
    for (const QString& text : messages.texts())
        prompt().message(text);
}

// Derives the values shared by the lines of the list: header height, layout letter and visible
// round columns. It needs the counts from annotations() and has to run before the first line is
// written.
void ResultsListRun::listValues()
{
    // In units of look_ahead, where a plain line counts 1. One column with two comment lines and
    // three record lines gives 2.0 + 2 + 3 = 7.0.
    const double base = m_columns == 1 ? 2.0 : m_columns == 2 ? 2.3 : m_columns == 3 ? 2.4 : 2.5;
    m_headerHeight = base + m_commentLines + m_recordLines + m_standardLines + m_qualifyingLines;

    const bool conversions = field() && m_s.showFieldEvent_Conversions;
    const bool windPerAthlete = m_round.windPerAttempt;
    // Each group of three letters is plain, with wind, with standards, and wind goes before
    // standards. With seed times shown, no wind per attempt and standards listed, the letter is F.
    // listOverall() chooses again by a slightly different rule.
    const QString letters = conversions ? QStringLiteral("GHI") : m_showSeed ? QStringLiteral("DEF") : QStringLiteral("ABC");
    m_itemType = letters.mid(windPerAthlete ? 1 : m_standardLines > 0 ? 2 : 0, 1);

    const QString& r = m_round.roundLetter;
    const int n = m_round.rounds;
    enum { Seed, Prelim, Qtr, Semi, Final };
    // At most two of the five columns are shown: the open round and the one before it, or the
    // seed. A final in a two-round event shows prelim and final, in a three- or four-round event
    // semi and final.
    m_show = {};
    if (n == 1) {
        m_show[Final] = true;
        m_show[Seed] = m_showSeed;
    } else if (r == QLatin1String("P")) {
        m_show[Seed] = m_show[Prelim] = true;
    } else if (r == QLatin1String("F") && n == 2) {
        m_show[Final] = m_show[Prelim] = true;
    } else if (r == QLatin1String("F")) {
        m_show[Final] = m_show[Semi] = true;
    } else if (r == QLatin1String("S") && n == 3) {
        m_show[Prelim] = m_show[Semi] = true;
    } else if (r == QLatin1String("S") && n == 4) {
        m_show[Qtr] = m_show[Semi] = true;
    } else if (r == QLatin1String("Q") && n == 4) {
        m_show[Prelim] = m_show[Qtr] = true;
    }
}

// Height taken by the relay names beneath a line. One column prints four names to a line at 0.89,
// the narrower layouts two names at 1.0, and a line without any name costs nothing. Four named
// legs add 0.89 in one column but 2.0 in two.
double ResultsListRun::relayNameLines(const std::array<QString, 8>& legs) const
{
    auto anyName = [&legs](int from, int to) {
        for (int i = from; i <= to; ++i) {
            if (!legs[size_t(i)].trimmed().isEmpty())
                return true;
        }
        return false;
    };
    double lines = 0;
    if (m_columns == 1) {
        lines += anyName(0, 3) ? 0.89 : 0;
        lines += anyName(4, 7) ? 0.89 : 0;
    } else {
        for (int pair = 0; pair < 4; ++pair)
            lines += anyName(2 * pair, 2 * pair + 1) ? 1.0 : 0;
    }
    return lines;
}

// A relay row's Competitor is already the team number; for an individual it is the athlete, whose
// team is read first. An empty answer, for a missing athlete or team or a blank alternate, tells
// the caller to keep the usual text.
QString ResultsListRun::alternateAbbreviation(int r) const
{
    qint64 teamNo = common::leadingNumber(m_rows.value(r, Competitor));
    if (!relay()) {
        const std::optional<db::Row> athlete =
            m_meet.selectFirst(QStringLiteral("SELECT Team_no FROM Athlete WHERE Ath_no = ?"), {teamNo});
        if (!athlete)
            return QString();
        teamNo = athlete->toLong(QStringLiteral("Team_no"));
    }
    const std::optional<db::Row> team =
        m_meet.selectFirst(QStringLiteral("SELECT Team_altabbr FROM Team WHERE Team_no = ?"), {teamNo});
    return team ? team->text(QStringLiteral("Team_altabbr")).trimmed() : QString();
}

// Column 19 of a listed row: the course letter of the mark the row brought into its round, and,
// while the list shows the event's standards, the standard that mark meets.
QString ResultsListRun::priorCourseAndStandard(int r, qint64 athNo)
{
    // Read on the first line that needs it and kept for the whole run. The optional tells "not
    // read yet" from "read, but no entries". If a number occurs twice, the later entry replaces
    // the earlier one.
    if (!m_entries) {
        m_entries.emplace();
        for (db::Row& entry : common::LoadRoundEntryRows(m_meet, m_round.eventPtr, m_round.multPtr, m_round.indRel))
            m_entries->insert(entry.toLong(relay() ? QStringLiteral("Relay_no") : QStringLiteral("Ath_no")), entry);
    }
    QString course = Blank;
    const qint64 key = relay() ? common::leadingNumber(m_rows.value(r, RelayNo)) : athNo;
    const auto found = m_entries->constFind(key);
    // A multi-event's rows keep a blank course. Otherwise the course is forced to exactly one
    // character, because the standard is appended directly behind it.
    if (m_round.multPtr == 0 && found != m_entries->constEnd()) {
        common::SeedMark brought;
        ui::Messages ignored;
        if (common::GetSeedMark(*found, m_rows.text(r, Round), m_round.rounds, brought, m_c.session.services(), ignored))
            course = (brought.course.trimmed() + Blank).left(1);
    }
    if (!m_standardsFound)
        return course;
    // Strips the markers around the number so that it can be compared with the standards:
    // "X58.12h" becomes "58.12". Text that does not then start with a positive number, such as a
    // status, returns the course alone.
    QString mark = m_rows.text(r, SeedShown).trimmed();
    if (mark.startsWith(u'X'))
        mark.remove(0, 1);
    if (mark.endsWith(u'h'))
        mark.chop(1);
    if (common::LeadingNumber(mark, m_c.session.services().formats().separatorInUse()) <= 0)
        return course;
    return course + m_builders.FindResultsRowStandard(m_rows, r, mark, m_standards, athNo).trimmed();
}

// Writes one line of the results table, for the list by heat and the overall list alike.
// pass.overall switches on what only the overall list has: the built heading, the team letter, the
// wind column and the note.
void ResultsListRun::addResultLine(int r, Pass& pass)
{
    // Identity.
    QString name = m_rows.text(r, Name);
    QString ageText = Blank;
    qint64 athNo = 0;
    qint64 relayNo = 0;
    if (relay()) {
        qint64 teamNo = 0;
        QString letter;
        common::TeamNameTexts team;
        m_builders.GetResultsRowRelay(m_rows, r, m_columns, name, teamNo, letter, relayNo, team);
    } else {
        m_builders.GetResultsRowAthlete(m_rows, r, name, athNo, ageText);
    }

    db::NewRow row = m_reports.addNew(QStringLiteral("results"));
    // Page height: the line, a new heading, the event header above the pass's first line, legs.
    double height = 1 + pass.headingIncrement;
    if (m_firstRow)
        height += m_headerHeight;
    m_firstRow = false;
    std::array<QString, 8> legs;
    if (relay() && m_o.NumRelNames >= 1) {
        m_builders.SetResultsRowRelayLegs(row, m_rows, r, legs, m_o.NumRelNames);
        height += relayNameLines(legs);
    }

    m_heatSeq += 1;
    row.set(QStringLiteral("heat_seq"), m_heatSeq);
    row.set(QStringLiteral("trk_field"), blankIfEmpty(m_round.trkField));
    row.set(QStringLiteral("evt_stroke"), blankIfEmpty(m_round.kind));
    row.set(QStringLiteral("res_meas"), blankIfEmpty(m_builders.measure()));
    row.set(QStringLiteral("multi_ptr"), m_round.multPtr);
    row.set(QStringLiteral("item_type"), m_itemType);
    row.set(QStringLiteral("adv_formula"), m_o.InclAdvFormula ? cut(m_c.advancementFormula, 60) : Blank);
    // Needs at least two heats in the listed round; with a single heat the lane flag is off even
    // for an event run in lanes.
    row.set(QStringLiteral("in_lanes"), pass.overall && pass.highestHeat >= 2 ? m_inLanes : false);

    if (pass.overall) {
        QString heading;
        int group = 0;
        m_builders.BuildResultsListHeading(m_rows, r, true, heading, group);
        // Types C and R get no round word behind their heading. For the rest, a letter other than
        // P, S or Q counts as finals.
        if (!isTypeLetter(eventType(), "CR")) {
            const QString& letter = m_round.roundLetter;
            const char* word = letter == QLatin1String("P")   ? "l_preliminaries"
                               : letter == QLatin1String("S") ? "l_semifinals"
                               : letter == QLatin1String("Q") ? "l_quarterfinals"
                                                              : "l_finals";
            heading += Blank + label(word);
        }
        // Extra height is charged only when the heading differs from the previous overall line's,
        // because only then is a new heading printed. A blank heading neither costs height nor
        // replaces the remembered one.
        if (heading != m_previousHeading && !heading.trimmed().isEmpty()) {
            height += m_columns == 1 ? 1.0 : 1.2;
            m_previousHeading = heading;
        }
        row.set(QStringLiteral("grp_no"), group);
        pass.divHeader = heading;
    }
    row.set(QStringLiteral("Div_Header"), cut(pass.divHeader, 70));
    row.set(QStringLiteral("look_ahead"), height);
    row.set(QStringLiteral("event_change"), pass.eventChange);
    row.set(QStringLiteral("is_jumpoff"), eventType() == QLatin1String("J"));

    const qint64 eventPtr = common::leadingNumber(m_rows.value(r, EventPtr));
    row.set(QStringLiteral("event_ptr"), eventPtr);
    row.set(QStringLiteral("realevent_ptr"), eventPtr);
    row.set(QStringLiteral("event_numltr"), cut(m_rows.text(r, EventNumber).trimmed(), 4));
    row.set(QStringLiteral("ind_rel"), blankIfEmpty(m_rows.text(r, IndRel).left(1)));
    row.set(QStringLiteral("event_name"), cut(label("l_event") + Blank + m_rows.text(r, EventNumber) + QStringLiteral("  ")
                                                  + m_rows.text(r, Title),
                                              100));
    row.set(QStringLiteral("round_ltr"), blankIfEmpty(m_rows.text(r, Round).left(1)));
    row.set(QStringLiteral("heat_no"), pass.heatNo);
    row.set(QStringLiteral("realheat_no"), pass.realHeatNo);
    row.set(QStringLiteral("lane_no"), pass.laneNo);
    row.set(QStringLiteral("heat_note"), Blank);
    row.set(QStringLiteral("ath_no"), common::leadingNumber(m_rows.value(r, Competitor)));
    row.set(QStringLiteral("comp_no"), QString::number(common::leadingNumber(m_rows.value(r, CompNo))));
    // The blank is written back into the round's own row, not just into the report line.
    if (m_rows.text(r, RegNo).trimmed().isEmpty())
        m_rows.set(r, RegNo, Blank);
    row.set(QStringLiteral("id_text"), cut(m_rows.text(r, RegNo), 15));
    row.set(QStringLiteral("age_year"), relay() ? Blank : cut(ageText, 4));
    row.set(QStringLiteral("team_name"), cut(m_rows.text(r, TeamName), 40));
    QString teamAbbr = m_rows.text(r, TeamAbbr);
    QString shownName = name;
    // Looked up only for the two- and three-column layouts, since it costs a query or two per
    // line. On a relay row the abbreviation column holds the relay letter, so the alternate
    // replaces the shown name there instead.
    if (m_s.Use_AltTeamAbbr && m_columns >= 2) {
        const QString alternate = alternateAbbreviation(r);
        if (!alternate.isEmpty())
            (relay() ? shownName : teamAbbr) = alternate;
    }
    if (relay() && m_s.suppress_Arelay && teamAbbr == QLatin1String("A"))
        teamAbbr = Blank;
    row.set(QStringLiteral("team_abbr"), cut(teamAbbr, 15));
    row.set(QStringLiteral("team_short"), cut(m_rows.text(r, TeamShort), 26));
    row.set(QStringLiteral("athrel_name"), cut(shownName, 46));

    if (pass.overall) {
        QString teamLetter = Blank;
        // The letter comes from the map in the context when there is one, with a blank for an
        // athlete it lacks. Without a map it is read per athlete from the entry table, using the
        // multi-event pointer and Entrymulti inside a multi-event.
        if (eventType() == QLatin1String("C") && m_s.ccdynamic_scoring && !relay()) {
            if (m_c.teamLetters) {
                teamLetter = QString(m_c.teamLetters->value(athNo, u' '));
            } else {
                const QString table = m_round.multPtr > 0 ? QStringLiteral("Entrymulti") : QStringLiteral("Entry");
                const std::optional<db::Row> entry = m_meet.selectFirst(
                    QStringLiteral("SELECT Team_ltr FROM ") + table + QStringLiteral(" WHERE Event_ptr = ? AND Ath_no = ?"),
                    {m_round.multPtr > 0 ? m_round.multPtr : m_round.eventPtr, athNo});
                if (entry)
                    teamLetter = blankIfEmpty(entry->text(QStringLiteral("Team_ltr")).left(1));
            }
        }
        row.set(QStringLiteral("Team_ltr"), teamLetter);
    }

    QString recordTag;
    QString markText;
    QString converted;
    float markValue = 0;
    // The third argument is the measure to convert to, the opposite of the event's own: "M" asks
    // for "E", anything else asks for "M".
    m_builders.FormatResultsRowMark(m_rows, r, m_builders.measure() == QLatin1String("M") ? QStringLiteral("E")
                                                                                        : QStringLiteral("M"),
                                    m_o.InclRecords, m_recordsListed, relayNo, athNo, m_records, recordTag, markText,
                                    converted, markValue);
    if (markText.trimmed().isEmpty())
        markText = Blank;
    row.set(QStringLiteral("show_seed"), m_show[0]);
    row.set(QStringLiteral("show_prelim"), m_show[1]);
    row.set(QStringLiteral("show_qtr"), m_show[2]);
    row.set(QStringLiteral("show_semi"), m_show[3]);
    row.set(QStringLiteral("show_final"), m_show[4]);
    row.set(QStringLiteral("show_points"), m_teamPoints);
    // Stored in the row before the prior-round columns are set from that same row. The value is
    // the course character followed by the standard, if one was met.
    m_rows.set(r, Spare, priorCourseAndStandard(r, athNo));
    m_builders.SetResultsRowPriorRound(row, m_showSeed, m_rows, r);
    QString standardTag = Blank;
    // A standard is looked up only for a real mark: standards must have been found, the value be
    // above zero and the text not be DQ.
    if (m_standardsFound && markValue > 0 && markText != QLatin1String("DQ"))
        standardTag = m_builders.FindResultsRowStandard(m_rows, r, markText, m_standards, athNo);
    m_builders.SetResultsRowRound(row, m_rows, r, standardTag, recordTag, markText, m_avgMile, markValue, m_miles);

    // The wind of the line: its heat's, or its own attempt's in a horizontal jump.
    QString reading;
    bool measured = false; // the line has a heat of the round or a wind of its own
    // Uses the actual heat, as heatNo is 0 on many lines. A heat number outside the wind array
    // leaves the reading empty and the line unmeasured.
    if (m_round.windPerHeat) {
        measured = pass.realHeatNo >= 1 && pass.realHeatNo <= m_round.winds.upperBound();
        if (measured)
            reading = m_round.winds.at(pass.realHeatNo);
    } else if (m_round.windPerAttempt) {
        measured = true;
        reading = m_rows.text(r, Wind);
    }
    QString wind = Blank;
    // A measured line without a reading shows NWI, while an unmeasured one stays blank. Lines of
    // the list by heat carry no wind here because their heading has it.
    if (pass.overall && markValue > 0 && measured) {
        wind = common::ShownWindReading(reading, formats());
        if (wind.isEmpty())
            wind = QStringLiteral("NWI");
    }
    row.set(QStringLiteral("res_wind"), cut(wind, 5));
    // A mark made with more wind than records allow is marked wind-aided.
    if (markValue > 0 && common::WindAided(reading)) {
        const QString& round = m_round.roundLetter;
        const QString markField = (round == QLatin1String("P")   ? QStringLiteral("pre")
                                   : round == QLatin1String("Q") ? QStringLiteral("qtr")
                                   : round == QLatin1String("S") ? QStringLiteral("sem")
                                                                 : QStringLiteral("fin"))
                                  + QStringLiteral("_time");
        const QString text = row.value(markField).toString().trimmed() + QStringLiteral("w");
        row.set(markField, text.rightJustified(13, QLatin1Char(' '), true));
    }
    row.set(QStringLiteral("res_converted"), cut(converted, 13));
    if (pass.overall)
        m_builders.SetResultsRowNote(row, athNo, relayNo);
    row.update();
}

// Writes the round heat by heat, ahead of the overall list. It does nothing when the option is
// off, for types C and R, without rows, or when the first and last rows belong to the same heat.
// It leaves m_rows sorted by heat; listOverall() builds its own keys and sorts again.
void ResultsListRun::listByHeat()
{
    if (!m_o.InclByHeat || isTypeLetter(eventType(), "CR") || m_rows.rowCount() == 0
        || common::leadingNumber(m_rows.value(m_rows.firstRow(), Heat))
               == common::leadingNumber(m_rows.value(m_rows.lastRow(), Heat)))
        return;
    for (int r = m_rows.firstRow(); r <= m_rows.lastRow(); ++r) {
        // Heat first, then the place within the heat: heat 2, place 3 gives "0000200003". After
        // the sort only the last five digits are kept, so Mark then holds "00003".
        m_rows.set(r, Mark, common::PadLeft(m_rows.text(r, Heat), 5, QStringLiteral("0"))
                                + placeOrStatusKey(m_rows, r, HeatPlaceShown));
    }
    common::XArraySort().Sort(m_rows, Mark);
    for (int r = m_rows.firstRow(); r <= m_rows.lastRow(); ++r)
        m_rows.set(r, Mark, m_rows.text(r, Mark).right(5));

    const QString heatWord = field() ? label("l_flight") : m_round.roundLetter == QLatin1String("F") ? label("l_section")
                                                                                                  : label("l_heat");
    // No row's heat is expected to be -1, so the first printed line opens a heading. The value
    // moves on only with printed lines, so a heat whose rows are all skipped gets no heading.
    qint64 previousHeat = -1;
    QString heading = Blank;
    m_firstRow = true;
    for (int r = m_rows.firstRow(); r <= m_rows.lastRow(); ++r) {
        const QString key = m_rows.text(r, Mark);
        // Nameless rows are never listed. Key 99999 needs InclNoShows, and key 00000, a competitor
        // without a result, is dropped by ExcludeNoData.
        if (m_rows.text(r, Name).trimmed().isEmpty() || (key == QLatin1String("99999") && !m_o.InclNoShows)
            || (key == QLatin1String("00000") && m_o.ExcludeNoData))
            continue;
        const qint64 heat = common::leadingNumber(m_rows.value(r, Heat));
        Pass pass;
        pass.eventChange = -1;
        pass.realHeatNo = int(heat);
        pass.laneNo = key.toLongLong();
        if (heat != previousHeat) {
            pass.headingIncrement = m_columns == 1 ? 1.0 : (m_columns == 2 || m_columns == 3) ? 1.2 : 0;
            heading = Blank + heatWord + QStringLiteral("  ") + QString::number(heat);
            // NWI stands unless the heat lies within the wind array and has a reading. Field
            // events and rounds without a wind per heat get no wind in the heading.
            if (!field() && m_round.windPerHeat) {
                QString wind = QStringLiteral("NWI");
                if (heat >= 1 && heat <= m_round.winds.upperBound()) {
                    const QString reading = common::ShownWindReading(m_round.winds.at(int(heat)), formats());
                    if (!reading.isEmpty())
                        wind = reading;
                }
                heading += QStringLiteral("   ") + label("l_wind") + QStringLiteral(": ") + wind;
            }
            previousHeat = heat;
        }
        pass.divHeader = heading;
        addResultLine(r, pass);
    }
}

// Lists the round in order of place, by division or age group or by sex where these apply, and
// places the non-advancers after their group. It uses up m_nonAdvancers, so prepareNonAdvancers()
// has to run before it.
void ResultsListRun::listOverall()
{
    // The overall list's own layout letter: either wind flag selects the wind letter.
    const bool conversions = field() && m_s.showFieldEvent_Conversions;
    if (conversions)
        m_itemType = m_round.windPerAttempt ? QStringLiteral("H") : m_standardLines > 0 ? QStringLiteral("I") : QStringLiteral("G");
    else if (m_showSeed)
        m_itemType = (m_round.windPerAttempt || m_round.windPerHeat) ? QStringLiteral("E")
                     : m_standardLines > 0                           ? QStringLiteral("F")
                                                                     : QStringLiteral("D");
    else
        m_itemType = (m_round.windPerAttempt || m_round.windPerHeat) ? QStringLiteral("B")
                     : m_standardLines > 0                           ? QStringLiteral("C")
                                                                     : QStringLiteral("A");

    const bool byDivision = m_s.Meet_meettype == 3 || m_s.Meet_meettype == 4;
    // Division grouping goes before age grouping when both apply, and separation by sex is
    // considered only for a list that is not grouped.
    const bool grouped = byDivision || m_round.multiAge;
    // Places given to each sex apart would interleave (1, 1, 2, 2 ...): each sex is a block.
    const bool bySex = !grouped && m_builders.PlacedBySex(m_rows);
    // Switched on in the row builders for the length of this list and off again after the loop, so
    // the setting does not carry over into later headings.
    m_builders.SetSexBlocks(bySex);
    // The number of characters ahead of the five-digit place key: three group digits and the "1"
    // make 4, one sex digit and the "1" make 2, the "1" alone makes 1. It must change together
    // with the key built below.
    const int prefix = grouped ? 4 : bySex ? 2 : 1;
    for (int r = m_rows.firstRow(); r <= m_rows.lastRow() && m_rows.rowCount() > 0; ++r) {
        QString key = QStringLiteral("1") + placeOrStatusKey(m_rows, r, PlaceShown);
        if (grouped)
            key = common::PadLeft(QString::number(common::leadingNumber(m_rows.value(r, byDivision ? DivisionGroup : AgeGroup))),
                                  3, QStringLiteral("0"))
                + key;
        else if (bySex)
            key = QString::number(m_builders.SexBlock(m_rows, r)) + key;
        // The result breaks ties within one place or status, lowest first. Group 12, place 3 and
        // result 10.52 give "012" + "1" + "00003" + "000010.520", from which mid(4, 5) later
        // recovers "00003".
        const double value = DecimalValue(m_rows.text(r, Result), formats());
        key += common::PadLeft(QString::number(value, 'f', 3), 10, QStringLiteral("0"));
        m_rows.set(r, Mark, key);
    }
    common::XArraySort().Sort(m_rows, Mark);
    int highestHeat = 0;
    for (int r = m_rows.firstRow(); r <= m_rows.lastRow() && m_rows.rowCount() > 0; ++r) {
        m_rows.set(r, Mark, m_rows.text(r, Mark).mid(prefix, 5));
        // Taken over the whole round, including rows that are skipped when printing.
        highestHeat = std::max(highestHeat, int(common::leadingNumber(m_rows.value(r, Heat))));
    }
    m_firstRow = true;
    // A group's non-advancers follow its own rows, numbered on from them, so the printed order
    // never depends on fractions of a row number.
    int listedGroup = -1;
    auto closeGroup = [this, &listedGroup] {
        // take() removes the group once written, so what remains in the map at the end is exactly
        // what has not been printed. The test for a positive group keeps out the starting value -1
        // and group 0.
        if (listedGroup > 0 && m_nonAdvancers.contains(listedGroup))
            writeNonAdvancers(m_nonAdvancers.take(listedGroup));
    };
    for (int r = m_rows.firstRow(); r <= m_rows.lastRow() && m_rows.rowCount() > 0; ++r) {
        const QString key = m_rows.text(r, Mark);
        if (m_rows.text(r, Name).trimmed().isEmpty() || (key == QLatin1String("99999") && !m_o.InclNoShows)
            || (key == QLatin1String("00000") && m_o.ExcludeNoData))
            continue;
        // A change of group first writes the non-advancers of the group just finished; the last
        // group is closed after the loop.
        if (grouped && groupOf(m_rows, r) != listedGroup) {
            closeGroup();
            listedGroup = groupOf(m_rows, r);
        }
        const int heat = int(common::leadingNumber(m_rows.value(r, Heat)));
        Pass pass;
        pass.overall = true;
        pass.eventChange = 1;
        pass.highestHeat = highestHeat;
        // The heat is printed only for events in lanes and not when the highest heat is 1;
        // otherwise 0 is stored.
        pass.heatNo = highestHeat != 1 && m_inLanes ? heat : 0;
        pass.realHeatNo = heat;
        pass.laneNo = key.toLongLong();
        addResultLine(r, pass);
    }
    m_builders.SetSexBlocks(false);
    // The list was written without a row when nothing passed: the command says so and ends.
    if (m_heatSeq == 0)
        return;
    closeGroup();
    // The rest: an ungrouped list's, and those of groups the list does not show.
    QList<int> rest;
    for (const QList<int>& group : std::as_const(m_nonAdvancers))
        rest << group;
    // The numbers are row indexes into m_previous, which is sorted by key, so sorting them puts
    // the leftover groups back into one sequence by place.
    std::sort(rest.begin(), rest.end());
    m_nonAdvancers.clear();
    writeNonAdvancers(rest);
}

// Gives the group a row is listed under, the same way for the open round and the preceding one, so
// that non-advancers meet their own group. With divisions, a number below 1 counts as group 1; 0
// means the list is not grouped.
int ResultsListRun::groupOf(const HeatArray& rows, int r) const
{
    if (m_s.Meet_meettype == 3 || m_s.Meet_meettype == 4)
        return std::max(1, int(common::leadingNumber(rows.value(r, DivisionGroup))));
    if (m_round.multiAge)
        return int(common::leadingNumber(rows.value(r, AgeGroup)));
    return 0;
}

// Loads the preceding round, drops those who reached the open one and leaves the others sorted in
// m_previous with their indexes per group. Nothing is written yet; listOverall() decides where
// each group goes. Any early return leaves the map empty, which simply means no such lines.
void ResultsListRun::prepareNonAdvancers()
{
    m_nonAdvancers.clear();
    const QString& letter = m_round.roundLetter;
    // Needs the option, a later round than the prelims and one of the one-column layouts, Columns
    // 1 or 4.
    if (letter == QLatin1String("P") || !m_o.InclPriorResults || !(m_o.Columns == 4 || m_o.Columns == 1)
        || m_round.rounds < 2)
        return;
    const char* labelKey = "l_preliminaries";
    m_previousLetter = QStringLiteral("P");
    // The round before the open one depends on how many there are: a final has semifinals before
    // it from three rounds on, a semifinal has quarterfinals only with four, and otherwise it is
    // the prelims.
    if (letter == QLatin1String("F") && m_round.rounds >= 3) {
        m_previousLetter = QStringLiteral("S");
        labelKey = "l_semifinals";
    } else if (letter == QLatin1String("S") && m_round.rounds == 4) {
        m_previousLetter = QStringLiteral("Q");
        labelKey = "l_quarterfinals";
    }
    m_previousLabel = label(labelKey);

    std::vector<db::Row> entries = common::LoadRoundEntryRows(m_meet, m_round.eventPtr, m_round.multPtr, m_round.indRel);
    const common::RoundPeople people = common::RoundPeople::load(m_meet);
    // The previous round of the open event, read as the run screen reads a round, column 9 as
    // the lists read it.
    common::RoundHeatsRequest request = RoundRowsRequest(m_round);
    request.roundLetter = m_previousLetter;
    request.teamNumberInColumn9 = false;
    HeatArray loaded(1, 1, 0, common::HeatArrayLastColumn);
    qint32 count = 0;
    QString roundLabel;
    GridArray groups;
    if (!common::LoadRoundHeats(entries, people, loaded, count, request, roundLabel, groups, m_meet,
                                m_c.session.services(), prompt())
        || count == 0)
        return;
    // Sizes the array to the rows counted, so that lastRow() bounds the loop below.
    loaded.redimPreserve(count);

    // A relay advanced when its own relay number is in the open round: a team's B relay that did
    // not reach it is listed even when its A relay did.
    const int identity = relay() ? RelayNo : Competitor;
    QSet<qint64> advanced;
    for (int r = m_rows.firstRow(); r <= m_rows.lastRow() && m_rows.rowCount() > 0; ++r)
        advanced.insert(common::leadingNumber(m_rows.value(r, identity)));
    QList<int> taken;
    for (int r = 1; r <= loaded.lastRow(); ++r) {
        const QString status = loaded.text(r, Status).trimmed();
        // Leaves out nameless rows and those who advanced. Statuses R and S appear only when
        // no-shows are included.
        if (loaded.text(r, Name).trimmed().isEmpty() || advanced.contains(common::leadingNumber(loaded.value(r, identity)))
            || ((status == QLatin1String("R") || status == QLatin1String("S")) && !m_o.InclNoShows))
            continue;
        const QString place = loaded.text(r, PlaceShown).trimmed();
        QString key;
        if (!place.isEmpty() && place != QLatin1String("0")) {
            key = common::PadLeft(place, 5, QStringLiteral("0"));
        } else if (status.isEmpty()) {
            key = QStringLiteral("00000");
        } else if (status == QLatin1String("Q")) {
            key = QStringLiteral("88888");
            // The line later takes lane_no from PlaceShown, so the code has to be put there as
            // well as in the sort key.
            loaded.set(r, PlaceShown, QStringLiteral("88888"));
        } else {
            key = QStringLiteral("99999");
        }
        loaded.set(r, Mark, key);
        taken << r;
    }
    if (taken.isEmpty())
        return;
    // Only the rows kept are copied, into an array counted from 1 while the list of taken rows
    // counts from 0. Row 1 here is therefore taken[0].
    m_previous = HeatArray(1, int(taken.size()), 0, common::HeatArrayLastColumn);
    for (int i = 0; i < taken.size(); ++i) {
        for (int c = 0; c <= common::HeatArrayLastColumn; ++c)
            m_previous.set(i + 1, c, loaded.value(taken[i], c));
    }
    common::XArraySort().Sort(m_previous, Mark);
    const bool grouped = m_s.Meet_meettype == 3 || m_s.Meet_meettype == 4 || m_round.multiAge;
    // Indexes are added in sorted order, so each group's list is in order of place without further
    // sorting.
    for (int r = 1; r <= m_previous.lastRow(); ++r)
        m_nonAdvancers[grouped ? groupOf(m_previous, r) : 0] << r;
}

// Writes the given rows of m_previous as result lines, continuing heat_seq. The mark goes into the
// column of the round it was made in and the final columns stay blank: with "S" as the previous
// round, it lands in sem_time.
void ResultsListRun::writeNonAdvancers(const QList<int>& rows)
{
    const QString roundPrefix = m_previousLetter == QLatin1String("P")   ? QStringLiteral("pre_")
                                : m_previousLetter == QLatin1String("S") ? QStringLiteral("sem_")
                                                                         : QStringLiteral("qtr_");
    for (int r : rows) {
        db::NewRow row = m_reports.addNew(QStringLiteral("results"));
        m_heatSeq += 1;
        row.set(QStringLiteral("heat_seq"), m_heatSeq);
        row.set(QStringLiteral("look_ahead"), m_nonAdvancerFirst ? 2.0 : 1.0);
        m_nonAdvancerFirst = false;
        row.set(QStringLiteral("event_change"), 1);
        QString header = m_previousLabel;
        if (m_s.Meet_meettype == 3) {
            const int group = int(common::leadingNumber(m_previous.value(r, DivisionGroup)));
            // For this meet type the heading starts with the name of the row's group, taken from
            // column 2 of the groups. A number outside that array leaves the round's label alone.
            if (group >= m_round.groups.firstRow() && group <= m_round.groups.lastRow() && m_round.groups.rowCount() > 0)
                header = m_round.groups.text(group, 2) + Blank + m_previousLabel;
        }
        row.set(QStringLiteral("Div_Header"), cut(header, 70));
        row.set(QStringLiteral("event_ptr"), common::leadingNumber(m_previous.value(r, EventPtr)));
        row.set(QStringLiteral("event_numltr"), cut(m_previous.text(r, EventNumber).trimmed(), 4));
        row.set(QStringLiteral("ind_rel"), blankIfEmpty(m_previous.text(r, IndRel).left(1)));
        row.set(QStringLiteral("event_name"), cut(m_previous.text(r, Title), 100));
        // The letter of the open round, although the mark comes from the one before.
        row.set(QStringLiteral("round_ltr"), blankIfEmpty(m_round.roundLetter));
        row.set(QStringLiteral("heat_no"), 0);
        row.set(QStringLiteral("realheat_no"), common::leadingNumber(m_previous.value(r, Heat)));
        row.set(QStringLiteral("lane_no"), common::leadingNumber(m_previous.value(r, PlaceShown)));
        row.set(QStringLiteral("heat_note"), Blank);
        row.set(QStringLiteral("ath_no"), common::leadingNumber(m_previous.value(r, Competitor)));
        row.set(QStringLiteral("comp_no"), QString::number(common::leadingNumber(m_previous.value(r, CompNo))));
        row.set(QStringLiteral("id_text"), cut(m_previous.text(r, RegNo), 15));
        row.set(QStringLiteral("athrel_name"), cut(m_previous.text(r, Name), 46));
        QString age = Blank;
        if (!relay()) {
            QString name;
            qint64 athNo = 0;
            m_builders.GetResultsRowAthlete(m_previous, r, name, athNo, age);
        }
        row.set(QStringLiteral("age_year"), cut(age, 4));
        row.set(QStringLiteral("team_name"), cut(m_previous.text(r, TeamName), 40));
        const QString abbreviation = m_previous.text(r, TeamAbbr);
        row.set(QStringLiteral("team_abbr"),
                m_s.suppress_Arelay && abbreviation == QLatin1String("A") ? Blank : cut(abbreviation, 15));
        row.set(QStringLiteral("team_short"), cut(m_previous.text(r, TeamShort), 26));
        row.set(QStringLiteral("show_seed"), m_show[0]);
        row.set(QStringLiteral("show_prelim"), m_show[1]);
        row.set(QStringLiteral("show_qtr"), m_show[2]);
        row.set(QStringLiteral("show_semi"), m_show[3]);
        row.set(QStringLiteral("show_final"), m_show[4]);
        row.set(QStringLiteral("show_points"), m_teamPoints);
        row.set(QStringLiteral("trk_field"), blankIfEmpty(m_round.trkField));
        row.set(QStringLiteral("evt_stroke"), blankIfEmpty(m_round.kind));
        row.set(QStringLiteral("res_meas"), blankIfEmpty(m_builders.measure()));
        row.set(QStringLiteral("multi_ptr"), m_round.multPtr);
        row.set(QStringLiteral("item_type"), m_itemType);
        row.set(QStringLiteral("in_lanes"), false);
        row.set(QStringLiteral("res_wind"), Blank);
        row.set(QStringLiteral("is_jumpoff"), eventType() == QLatin1String("J"));
        row.set(QStringLiteral("adv_formula"), Blank);
        row.set(QStringLiteral("fin_time"), Blank);
        row.set(QStringLiteral("fin_course"), Blank);
        row.set(QStringLiteral("fin_timestd"), Blank);
        // The formatter is told that the time was taken by hand, and the "h" is added afterwards,
        // before the text is cut to 13 characters.
        const bool hand = m_previous.value(r, Hand).toBool();
        QString mark = common::FormatMark(float(DecimalValue(m_previous.text(r, Result), formats())), m_round.trkField,
                                          m_builders.measure(), m_round.kind, m_previous.text(r, Status).trimmed(), false,
                                          hand, m_s.roundresults_uptotenths, false, m_c.session.services());
        if (hand)
            mark += QStringLiteral("h");
        row.set(roundPrefix + QStringLiteral("time"), cut(mark.trimmed(), 13));
        row.set(roundPrefix + QStringLiteral("course"), Blank);
        row.set(roundPrefix + QStringLiteral("timestd"), Blank);
        const double points = DecimalValue(m_previous.text(r, EventPoints), formats());
        // A negative value, like an empty one, is stored as 0.
        row.set(QStringLiteral("team_points"), points > 0 ? points : 0.0);
        row.update();
    }
}

// Adds the team scores below the event. They appear only after a Score or for the web, in one or
// two columns, and not for types C, R and F, whose team scores output() asks the text renderer for
// by type letter. It has to run before output(), which clears the web request.
void ResultsListRun::listStandings()
{
    if (m_round.eventSex == QLatin1String("X") || !m_s.Scores_afterevt || m_columns >= 3
        || !(m_r.ListFollowsScore || m_r.WebSendRequest) || isTypeLetter(eventType(), "CRF"))
        return;
    GridArray standings;
    int scoredEvents = 0;
    // If the scores cannot be computed, the list simply ends without them; nothing has been
    // written at this point.
    if (!common::ComputeTeamScores(m_eventNo, m_round.eventSex, m_round.divNo, standings, scoredEvents, false, m_meet,
                                   m_c.session.services(), prompt()))
        return;
    // The heading is put together from the sex or the combined title, the division, the rankings
    // label and the count of scored events, in that order, and is cut to 90 characters when
    // stored.
    QString heading = m_s.useeventsex_teamscore
        ? (m_round.eventSex == QLatin1String("M") ? label("l_men") : label("l_women"))
        : label("l_CombinedTeamScores");
    if (m_s.Meet_meettype == 2) {
        if (m_round.divNo == 0) {
            heading += QStringLiteral(" - Division Unknown");
        } else {
            const GridArray& cache = m_c.session.DivisionCache();
            for (int r = cache.firstRow(); cache.rowCount() > 0 && r <= cache.lastRow(); ++r) {
                // The first matching division adds its name from column 2 of the cache. A number
                // that is not in the cache adds nothing to the heading.
                if (cache.value(r, 0).toInt() == m_round.divNo) {
                    heading += QStringLiteral(" - ") + cache.text(r, 2).trimmed();
                    break;
                }
            }
        }
    }
    if (m_s.useeventsex_teamscore)
        heading += QStringLiteral(" - ") + label("l_teamrankings");
    if (m_s.thrucurrentevt_teamscore)
        heading += QStringLiteral(" - ") + label("l_ThroughEvent") + Blank + m_round.shownNumber.trimmed()
            + QStringLiteral(" (") + QString::number(scoredEvents) + Blank + label("l_Eventsscored") + QStringLiteral(")");
    else
        heading += QStringLiteral(" - ") + QString::number(scoredEvents) + Blank + label("l_Eventsscored");

    // Sets what the heading row and the team rows have in common. The fixed TeamScoreLane in
    // lane_no takes the place of a finishing place and sets these rows apart from result lines.
    auto fill = [this](db::NewRow& row, double lookAhead) {
        m_heatSeq += 1;
        row.set(QStringLiteral("heat_seq"), m_heatSeq);
        row.set(QStringLiteral("look_ahead"), lookAhead);
        row.set(QStringLiteral("event_change"), 1);
        row.set(QStringLiteral("event_ptr"), m_round.eventPtr);
        row.set(QStringLiteral("realevent_ptr"), m_round.eventPtr);
        row.set(QStringLiteral("round_ltr"), blankIfEmpty(m_round.roundLetter));
        row.set(QStringLiteral("evt_stroke"), blankIfEmpty(m_round.kind));
        row.set(QStringLiteral("res_meas"), blankIfEmpty(m_builders.measure()));
        row.set(QStringLiteral("multi_ptr"), m_round.multPtr);
        row.set(QStringLiteral("lane_no"), reports::TeamScoreLane);
    };
    {
        db::NewRow row = m_reports.addNew(QStringLiteral("results"));
        fill(row, 3);
        row.set(QStringLiteral("teamscore_thru"), cut(heading, 90));
        row.update();
    }
    auto points = [this](double total) {
        QString text = QString::number(total, 'f', 6);
        // Strips trailing zeros only while a decimal point remains: "45.500000" becomes "45.5" and
        // "100.000000" becomes "100", whose own zeros stay because the point has gone. The local
        // separator is put in last, since the loop looks for a point.
        while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
            text.chop(1);
        text.replace(QLatin1Char('.'), formats().separatorInUse());
        return text.left(7);
    };
    // Two teams share a row, in the fields ending in 1 and 2. Five teams make three rows, and the
    // second half of the last one is left unset.
    for (int i = 1; i <= standings.lastRow() && standings.rowCount() > 0; i += 2) {
        db::NewRow row = m_reports.addNew(QStringLiteral("results"));
        fill(row, 1);
        for (int side = 0; side < 2 && i + side <= standings.lastRow(); ++side) {
            const QString n = QString::number(side + 1);
            row.set(QStringLiteral("teamscore_pos") + n, cut(standings.text(i + side, 3).trimmed() + QStringLiteral(")"), 4));
            row.set(QStringLiteral("teamscore_txt") + n, cut(standings.text(i + side, 1), 31));
            row.set(QStringLiteral("teamscore_pts") + n, points(standings.value(i + side, 2).toDouble()));
        }
        row.update();
    }
}

GridArray ResultsListRun::fieldRelayRanking(const GridArray& teams) const
{
    // The team list the last Score left holds per team its total (column 0), its scorers' athlete
    // numbers (1 to m), its sort key, place and points; the ranking adds the team's name, its
    // total and the heading of its scoring group after them, read from a scorer's row. A list
    // of no teams holds a single row without a place.
    const int members = std::max(0, teams.lastColumn() - 3);
    std::vector<int> ranked;
    for (int t = teams.firstRow(); teams.rowCount() > 0 && t <= teams.lastRow(); ++t)
        if (common::leadingNumber(teams.value(t, members + 2)) > 0)
            ranked.push_back(t);
    GridArray ranking(1, int(ranked.size()), 0, members + 6);
    for (int row = 1; row <= int(ranked.size()); ++row) {
        const int t = ranked[size_t(row - 1)];
        for (int c = 0; c <= members + 3; ++c)
            ranking.set(row, c, teams.value(t, c));
        ranking.set(row, members + 4, Blank);
        ranking.set(row, members + 5, teams.text(t, 0).trimmed());
        ranking.set(row, members + 6, Blank);
        const qint64 firstScorer = common::leadingNumber(teams.value(t, 1));
        // The first row of that competitor is enough. If the scorer is not in the open round, the
        // name and heading stay blank and the team is still ranked.
        for (int r = m_rows.firstRow(); m_rows.rowCount() > 0 && r <= m_rows.lastRow(); ++r) {
            if (common::leadingNumber(m_rows.value(r, Competitor)) != firstScorer)
                continue;
            QString heading;
            int group = 0;
            m_builders.BuildResultsListHeading(m_rows, r, false, heading, group);
            ranking.set(row, members + 4, m_rows.text(r, TeamName).trimmed());
            ranking.set(row, members + 6, heading);
            break;
        }
    }
    return ranking;
}

// Sends the filled tables one way only: to the web if asked, else to an HTML page if asked, else
// to the printer. It reads the tables after they were committed, so a failure here does not undo
// the list.
ResultsListOutcome ResultsListRun::output()
{
    QString typeCode = Blank;
    // Worked out before the web request is cleared below, because the request is part of the
    // condition. Without a Score or a web request the type stays blank and no team scores are
    // asked for.
    if (isTypeLetter(eventType(), "CRF") && (m_r.ListFollowsScore || m_r.WebSendRequest))
        typeCode = eventType();
    reports::ResultsTextOptions text;
    text.showStandards = m_o.InclTimeStds;
    text.showRecords = m_o.InclRecords;
    text.showQualifying = m_o.InclQuals;
    text.showComments = m_o.InclEventComments;
    text.showPreviousRound = m_showSeed;
    text.showSeries = m_o.InclFieldSeries;
    text.teamScoreKind = typeCode;
    text.showAverageMile = m_avgMile;
    // The size of the team is passed on for type R alone.
    if (typeCode == QLatin1String("R"))
        text.teamTimeScorerCount = m_relaySize;
    const GridArray teams = typeCode == QLatin1String("F") && m_c.lastScoreTeams ? fieldRelayRanking(*m_c.lastScoreTeams)
                                                                                  : GridArray();
    // Captures the options by reference, so teamScoresOnly, set later in the web branch, is seen
    // when render() is called.
    auto render = [&] {
        reports::RenderResultsText(m_reports, m_meet, text, teams, m_c.session.services(), m_c.printing.Labels, prompt());
    };

    if (m_r.WebSendRequest) {
        if (m_c.progress)
            m_c.progress(QStringLiteral("Sending Event Result to the Web..."));
        m_r.WebSendRequest = false;
        // F10 on a race sends its team scores page: the team-score section alone, no runner rows.
        text.teamScoresOnly = m_r.WebSendCrossCountryRoad;
        render();
        bool sent = false;
        // Without a callback the user is told that the sending was not completed, and the outcome
        // is WebNotSent even though the text was rendered.
        if (m_c.sendLastEventPage)
            sent = m_c.sendLastEventPage(m_r.WebSendCrossCountryRoad ? typeCode : Blank);
        else
            prompt().message(QStringLiteral("Sending results to the web site. ") + common::NotCompletedMessage());
        m_r.WebSendCrossCountryRoad = false;
        return sent ? ResultsListOutcome::WebSent : ResultsListOutcome::WebNotSent;
    }
    if (m_r.HtmlPageRequest) {
        if (m_c.progress)
            m_c.progress(QStringLiteral("Creating Event Result HTML..."));
        m_r.HtmlPageRequest = false;
        render();
        // The name is the round letter and the event number, with the part number behind it inside
        // a multi-event: round F, event 12, part 3 gives "F12-3".
        QString page = m_round.roundLetter + m_round.shownNumber.trimmed();
        if (m_round.multPtr > 0)
            page += QStringLiteral("-") + QString::number(m_round.multiEventNo);
        return reports::WriteResultsHtml(m_reports, page, m_c.chooser, prompt()) ? ResultsListOutcome::HtmlWritten
                                                                                 : ResultsListOutcome::HtmlNotWritten;
    }
    // The printed report of this layout needs the text form; Columns 2, 3 and 4 print without
    // rendering it.
    if (m_o.Columns == 1)
        render();
    if (m_c.focusEventGrid)
        m_c.focusEventGrid();
    reports::ReportRun print;
    print.templateName = m_template;
    print.windowTitle = label("l_results");
    print.pdfFile = m_c.pdfFile;
    return reports::PrintReport(m_c.control, m_c.printing, print, prompt()) ? ResultsListOutcome::Printed
                                                                            : ResultsListOutcome::PrintFailed;
}

// Ends a run by clearing the one-time requests, restoring the order of the rows and emptying the
// progress text. It is called by hand on each way out of run() after the Skipped check, so a new
// early return there needs the call too.
void ResultsListRun::cleanUp()
{
    m_r.ListFollowsScore = false;
    // A request the run did not honour must not make the next List by hand upload or write.
    m_r.WebSendRequest = false;
    m_r.WebSendCrossCountryRoad = false;
    m_r.HtmlPageRequest = false;
    if (m_rows.rowCount() > 0)
        common::XArraySort().Sort(m_rows, SortKey);
    if (m_c.progress)
        m_c.progress(QString());
}

// Checks that need no database writes come first, so declining, an empty event or a missing
// template leaves the work tables as they were. Then the tables are filled in a fixed order and
// committed, and output follows only if asked for.
ResultsListOutcome ResultsListRun::run(bool withOutput)
{
    // Returns before anything is touched, so during a rescoring the requests stay as they were
    // set.
    if (m_r.RescoringMeet)
        return ResultsListOutcome::Skipped;
    m_r.SkipActivateReload = true;
    ResultsListOutcome outcome = ResultsListOutcome::Failed;
    try {
        // A list that follows a Score does not place the round again. Otherwise placing comes
        // first, because the checks and keys below read the places and results.
        if (!m_r.ListFollowsScore && m_c.placeRound)
            m_c.placeRound();
        m_showSeed = m_o.ShowSeedTimes
            || (m_round.roundLetter != QLatin1String("P") && m_round.rounds > 1 && m_o.InclPriorResults);
        m_avgMile = m_o.ShowAvgMile && isTypeLetter(eventType(), "CR");
        m_miles = DistanceInMiles(m_round.kind, m_builders.measure(), m_round.distance);
        m_columns = (m_o.Columns == 2 || m_o.Columns == 3) ? m_o.Columns : 1;

        bool anyNamed = false;
        bool warned = false;
        for (int r = m_rows.firstRow(); r <= m_rows.lastRow() && m_rows.rowCount() > 0; ++r) {
            const bool named = !m_rows.text(r, Name).trimmed().isEmpty();
            anyNamed = anyNamed || named;
            // A named row with result 0 and no status counts as missing its result. The question
            // is asked once, however many there are; after a Yes the loop only goes on looking for
            // names.
            if (!warned && named && DecimalValue(m_rows.text(r, Result), formats()) == 0
                && m_rows.text(r, Status).trimmed().isEmpty()) {
                warned = true;
                if (prompt().yesNo(QStringLiteral("Warning !\r\rOne or more entries do not have a result !\r\rContinue ?"))
                    != ui::Answer::Yes) {
                    cleanUp();
                    return ResultsListOutcome::Declined;
                }
            }
        }
        if (!anyNamed) {
            prompt().message(QStringLiteral("No entries in this event !"));
            cleanUp();
            return ResultsListOutcome::NoEntries;
        }
        // Also sets m_fontSize, which setParameters() stores. An unsupported column setting gives
        // an empty name and is reported as a missing template.
        m_template = ResultsListTemplate(m_o, m_c.printing.PaperSize, m_fontSize);
        if (m_template.isEmpty() || !QFileInfo::exists(reports::reportTemplatePath(m_template))) {
            prompt().message(QStringLiteral("Can't find ") + label("l_results") + QStringLiteral(" .rpt "));
            cleanUp();
            return ResultsListOutcome::TemplateMissing;
        }
        readEvent();

        // The work tables are filled in one go: a failure leaves them as the last report left them.
        db::Transaction transaction(m_reports);
        // Only errors::Error is caught here, to say that the parameters were the problem. Another
        // exception goes to the outer catch and ends the run as Failed; either way the transaction
        // is left without a commit.
        try {
            setParameters();
        } catch (const errors::Error& e) {
            prompt().message(QStringLiteral("Problem entering report parameters !") + refusalSaid(e));
            cleanUp();
            return ResultsListOutcome::ParametersFailed;
        }
        emptyWorkTables();
        annotations();
        // Follows annotations() because it adds up their line counts, and comes before both lists
        // because each line uses the header height or layout letter set here.
        listValues();
        listByHeat();
        prepareNonAdvancers();
        listOverall();
        if (m_heatSeq == 0) {
            // Committed even though no line was written, so the work tables no longer hold the
            // previous report's results.
            transaction.commit();
            if (m_c.focusEventGrid)
                m_c.focusEventGrid();
            prompt().message(QStringLiteral("No data for report !"));
            cleanUp();
            return ResultsListOutcome::NoData;
        }
        listStandings();
        // The tables are committed before any output, so FillResultsList() and the report both
        // find them complete.
        transaction.commit();
        outcome = withOutput ? output() : ResultsListOutcome::Listed;
    } catch (const std::exception& e) {
        // Whatever failed has reported nothing of its own: say so and end, never half-print.
        prompt().message(QStringLiteral("Error") + refusalSaid(e), QString());
        outcome = ResultsListOutcome::Failed;
    }
    cleanUp();
    return outcome;
}

} // namespace

// Chooses the report template and its font size from the column setting. Columns 4 and 1 are both
// one column wide, but 1 prints the rendered text. With an unknown setting the name is empty and
// fontSize keeps the caller's value.
QString ResultsListTemplate(const ResultsListOptions& options, int paperSize, int& fontSize)
{
    switch (options.Columns) {
    case 4:
        fontSize = 11;
        // The plain template serves only when none of the four annotation blocks is wanted; a
        // single one of them selects the full layout.
        return options.InclEventComments || options.InclTimeStds || options.InclQuals || options.InclRecords
            ? QStringLiteral("zorvresults1col")
            : QStringLiteral("zorvresults1colplain");
    case 2:
        fontSize = 9;
        return QStringLiteral("zorvresults2col");
    case 3:
        fontSize = 8;
        return paperSize == 2 ? QStringLiteral("zorvresults3cola4") : QStringLiteral("zorvresults3col");
    case 1:
        fontSize = 9;
        return QStringLiteral("zorvresults1colcourier");
    default:
        return QString();
    }
}

// Runs the whole command including output. The requests are used up by the run, so the caller has
// to set them again before the next one.
ResultsListOutcome cmdList_Click(ResultsListContext& context, const ResultsListOptions& options,
                                 ResultsListRequests& requests)
{
    return ResultsListRun(context, options, requests).run(true);
}

// Fills and commits the work tables without printing or sending and returns Listed on success.
// Prompts, placing and clean-up are the same as in the full command, so pending web and HTML
// requests are cleared here too.
ResultsListOutcome FillResultsList(ResultsListContext& context, const ResultsListOptions& options,
                                   ResultsListRequests& requests)
{
    return ResultsListRun(context, options, requests).run(false);
}

} // namespace velmora::run
