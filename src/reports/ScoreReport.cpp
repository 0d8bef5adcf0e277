/*
 * Turns the ticked events of a meet into ranked point totals for teams or athletes, or into dual
 * meet results, stores them as report rows and has them printed. A press of the report button
 * builds one ScoreRun, whose execute checks the choices, picks the template and then refills the
 * dualscores or scores table inside a transaction. For scores, gather picks the counting events,
 * loadMeet reads them and their rows into memory, and gatherBlock goes through those same cached
 * rows again for each pass, group and age group. countRow decides whether a row belongs to the
 * block and adds its points. The cached rows must therefore stay unchanged while the blocks run.
 */
#include "reports/ScoreReport.h"

#include "common/Decimal.h"
#include "common/DualMeetScores.h"
#include "common/EventList.h"
#include "common/EventTitles.h"
#include "common/TextHelpers.h"
#include "common/XArraySort.h"
#include "platform/errors/Error.h"
#include "platform/ui/Messages.h"
#include "reports/ScoreAgeCriteria.h"
#include "platform/errors/WriteRefusal.h"

#include <QFile>
#include <QSet>

#include <cmath>
#include <optional>
#include <vector>

namespace velmora::reports {

using namespace Qt::StringLiterals;
using common::Decimal;
using common::GridArray;
namespace col = common::EventListColumn;
namespace box = ScoreGenderBox;

namespace {

// Stands in for an empty text in the report rows.
const QString Blank = u" "_s;

int wholeNumber(const QString& text) { return int(common::LeadingNumber(text.trimmed())); }

// A Single field's value as the program writes it: seven significant digits.
Decimal singleOf(const db::Row& row, const QString& field)
{
    return Decimal::fromSingle(float(row.toDouble(field)));
}

// True for a ticked row whose status is exactly "Scored", or "Done" when doneToo is set. Dual
// meets pass true because their points are worked out during the run, while the other reports need
// points already stored with the entries.
bool tickedWithStatus(const GridArray& list, int row, bool doneToo)
{
    if (!list.boolean(row, col::Tick))
        return false;
    const QString status = list.text(row, col::StatusWord);
    return status == u"Scored"_s || (doneToo && status == u"Done"_s);
}

// The facts of an athlete or a team the gathering looks at, by number.
struct AthleteFacts {
    // These defaults are also what an athlete without a team carries: team 0.
    qint64 team = 0;
    int age = 0;
    QString sex;
    bool foreign = false;
};
struct TeamFacts {
    qint64 region = 0;
    qint64 division = 0;
};

// An entry or relay of a counting event with points (rows without points never count), its
// fields read once for the whole run.
struct ScoredRow {
    // Which numbers are filled depends on the kind of event: athNo for an entry, teamNo and
    // relayNo for a relay. An entry's team is found through its athlete, so teamNo stays 0 there.
    qint64 athNo = 0;
    qint64 teamNo = 0;
    qint64 relayNo = 0;
    int age = 0;      // a relay's age
    int division = 0; // the entry's or relay's division
    QString sex;      // a relay's sex
    Decimal points;
    std::optional<AthleteFacts> athlete; // an entry's athlete, when the meet has it
};
// Ties an athlete to a relay by relay number; one event's legs lie together in one list, so a
// reader has to match relayNo.
struct RelayLeg {
    qint64 relayNo = 0;
    int position = 0;
    qint64 athNo = 0;
};

// One event the gathering reads, with its rows read once for the whole run.
struct CountingEvent {
    bool relay = false;
    // The defaults here and below hold when the Event table has no row for the list's event:
    // gender M and the full age range 0 to 109.
    QString gender = u"M"_s;
    bool multiAge = false;
    int low = 0;
    int high = 109;
    int division = 0;
    std::vector<ScoredRow> rows;
    bool hasLegs = false;
    std::vector<RelayLeg> legs; // the final's legs of a relay event
};

// One press of the report button. The caches are filled once and never reset, so an object serves
// a single execute.
class ScoreRun {
public:
    // Dereferences the meet, reports, services, labels and prompt pointers at once, so they must
    // not be null. The inputs and the three strings are held by reference and have to outlive the
    // run; the strings are how the caller learns the template, the title and the last age caption.
    ScoreRun(const ScoreReportInputs& in, QString& templateName, QString& title, QString& caption)
        : m_in(in), o(in.options), m_meet(*in.meet), m_reports(*in.reports), m_services(*in.services),
          m_labels(*in.labels), m_prompt(*in.prompt), m_templateName(templateName), m_title(title), m_caption(caption)
    {
    }

    ScoreReportOutcome execute();

private:
    const common::MeetSettingsRecord& settings() const { return m_services.settings(); }
    bool doubleDual() const { return settings().meet_meetstyle == 3; }
    bool teamReport() const { return o.OptTeamIndiv != ScoreReportType::Individual; }
    QChar separator() const { return m_services.formats().separatorInUse(); }

    void writeDualRows();
    void gather();
    void loadMeet(const QList<int>& countingRows);
    void gatherBlock(const GridArray& groups, int g, int low, int high, const std::array<bool, 4>& genders);
    void countRow(const CountingEvent& event, const ScoredRow& row, qint64 groupNo, int low, int high, QString& gender,
                  GridArray& totals, int& rowCount, QHash<qint64, int>& rowOf);
    void assignSizeClasses(int pass, GridArray& groups);

    const ScoreReportInputs& m_in;
    const ScoreReportOptions& o;
    db::Database& m_meet;
    db::Database& m_reports;
    const common::MeetServices& m_services;
    const MainLanguageLabels& m_labels;
    ui::Prompt& m_prompt;
    // Collects what the gathering has to say, so that it is shown together once the rows are
    // written or the run has failed.
    ui::Messages m_messages;
    QString& m_templateName;
    QString& m_title;
    QString& m_caption;

    QList<ScoreLineRow> m_scoreRows;
    QList<DualScoreRow> m_dualRows;
    // Set when a dual meet has nothing to score. Execute then ends with NotScoring, after the
    // reason has been shown, and skips the general "No data" message.
    bool m_notScoring = false;
    int m_topHowMany = 0;

    // The meet, read once per run.
    QHash<qint64, db::Row> m_teams;
    QHash<qint64, db::Row> m_athletes;
    QHash<qint64, AthleteFacts> m_athleteFacts;
    QHash<qint64, TeamFacts> m_teamFacts;
    std::vector<CountingEvent> m_events; // in list order
    std::vector<qint64> m_athleteTeams;  // every athlete's team, in table order
    // Runs parallel to m_athleteTeams: the same index is the same athlete row, so both must be
    // appended together.
    std::vector<QString> m_athleteSexes;
    // The masters size classes of the pass, by team: they stand in for the teams' regions for
    // this run only, so the regions the user gave the teams are never touched.
    QHash<qint64, qint64> m_sizeClass;
    // While false, countRow uses the teams' own regions and ignores m_sizeClass.
    bool m_sizeClasses = false;
};

// Checks that need no database come first and leave the report tables untouched. From showBusy on,
// each way out has to call restore, or the form would stay busy.
ScoreReportOutcome ScoreRun::execute()
{
    const GridArray& list = *m_in.eventList;
    const bool combinedEvents = settings().Meet_meettype >= 7;
    if (o.optAgeCriteria == ScoreAgeCriteria::EventAge && combinedEvents) {
        m_prompt.message(u"Event Age cannot be selected for meets set-up as Combined Events !"_s);
        return ScoreReportOutcome::Refused;
    }

    bool found = false;
    int highest = 0;
    QString lastEvent = u"0"_s;
    // The row count is tested as well as the bounds, so an empty list ends the loop at once.
    for (int row = list.firstRow(); row <= list.lastRow() && list.rowCount() > 0; ++row) {
        bool counts = false;
        if (doubleDual()) {
            // The dual meet test comes before the combined events test, so a meet that is both is
            // judged by the dual rule.
            counts = tickedWithStatus(list, row, true);
        } else if (combinedEvents) {
            // For combined events a tick alone is enough and the status is not read. The loop
            // stops at the first one, so the title keeps event "0".
            if (list.boolean(row, col::Tick)) {
                found = true;
                break;
            }
        } else {
            counts = tickedWithStatus(list, row, false);
        }
        if (!counts)
            continue;
        found = true;
        // A trailing capital letter is cut off only for the comparison: "12A" counts as 12, but
        // the title shows the number as it stands in the list.
        QString number = list.text(row, col::ShownNumber).trimmed();
        if (!number.isEmpty() && number.back() >= u'A' && number.back() <= u'Z')
            number.chop(1);
        const int value = wholeNumber(number);
        // Strictly greater, so the first of equal numbers wins: with 3, 12A and 12B in the list,
        // the title says 12A. The highest number counts, not the last row.
        if (value > highest) {
            highest = value;
            lastEvent = list.text(row, col::ShownNumber).trimmed();
        }
    }
    if (!found) {
        m_prompt.message(doubleDual() ? u"No Done or Scored events have been selected !"_s
                                      : u"No Scored events have been selected !"_s);
        return ScoreReportOutcome::Refused;
    }
    // gatherBlock writes no individual lines for this choice, so on its own it would give an empty
    // report. Together with another gender choice it is let through and simply adds nothing.
    if (o.OptTeamIndiv == ScoreReportType::Individual && o.gender(box::CombinedIfBoth) && !o.gender(box::Male)
        && !o.gender(box::Female) && !o.gender(box::Combined)) {
        m_prompt.message(u"'Combined if Both Score' does not apply to individual scores !"_s);
        return ScoreReportOutcome::Refused;
    }

    // The dual meet test comes first, so in such a meet the chosen report type has no say in the
    // template.
    QString titleLabel;
    if (doubleDual()) {
        m_templateName = u"zorvdualscores"_s;
        titleLabel = u"l_DualMeetScores"_s;
    } else if (o.OptTeamIndiv == ScoreReportType::TeamTwoColumns) {
        m_templateName = u"zorvteamscores2col"_s;
        titleLabel = u"l_teamrankings"_s;
    } else if (o.OptTeamIndiv == ScoreReportType::Individual) {
        m_templateName = u"zorvindivscores"_s;
        titleLabel = u"l_IndividualRankings"_s;
    } else {
        m_templateName = u"zorvteamscores"_s;
        titleLabel = u"l_teamrankings"_s;
    }
    m_title = m_labels.label(titleLabel) + u" - "_s + m_labels.label(u"l_ThroughEvent"_s) + u' ' + lastEvent;
    // The template is looked for before the form turns busy and before old report rows are
    // deleted, so a missing one costs nothing.
    const QString templatePath = reportTemplatePath(m_templateName);
    if (!QFile::exists(templatePath)) {
        m_prompt.message(u"Can't find "_s + templatePath);
        return ScoreReportOutcome::TemplateMissing;
    }

    ScoreReportForm& form = *m_in.form;
    form.showBusy(true);
    form.processEvents();
    // Called by hand on the ways out below, the catch block included; a new return inside the try
    // needs it too.
    const auto restore = [&form] {
        form.showBusy(false);
        form.processEvents();
    };

    try {
        // The run's report rows are written whole or not at all.
        db::Transaction transaction(m_reports);
        ParametersRow parameters(m_reports);
        // On failure the run leaves before the commit, with the score tables not yet touched.
        if (!FillReportParameters(parameters, u"B"_s, 11, m_in.header, m_labels)) {
            m_prompt.message(u"Problem entering report parameters !"_s);
            restore();
            return ScoreReportOutcome::ParametersFailed;
        }
        // The parameter takes at most 90 characters of the title; m_title itself keeps its full
        // length.
        parameters.set(u"rept_title"_s, m_title.left(90));
        parameters.set(u"sep_pages"_s, o.gender(box::SeparatePages));
        parameters.save();

        if (doubleDual()) {
            // The old rows are deleted in the same transaction that writes the new ones, so an
            // error in the gathering does not cost the user the previous report.
            m_reports.execute(u"DELETE FROM dualscores"_s);
            writeDualRows();
            for (const DualScoreRow& r : m_dualRows)
                m_reports.insertValues(u"dualscores"_s,
                                       {u"Score_seq"_s, u"page_title"_s, u"team_gender"_s, u"ateam_name"_s,
                                        u"ateam_pts"_s, u"bteam_name"_s, u"bteam_pts"_s},
                                       {r.score_seq, r.page_title, r.team_gender, r.ateam_name, r.ateam_pts,
                                        r.bteam_name, r.bteam_pts});
        } else {
            m_reports.execute(u"DELETE FROM scores"_s);
            gather();
            for (const ScoreLineRow& r : m_scoreRows)
                m_reports.insertValues(u"scores"_s,
                                       {u"Score_seq"_s, u"page_title"_s, u"athteam_place"_s, u"athteam_name"_s,
                                        u"age_year"_s, u"team_name"_s, u"team_abbr"_s, u"pts_score"_s,
                                        u"score_line"_s},
                                       {r.score_seq, r.page_title, r.athteam_place, r.athteam_name, r.age_year,
                                        r.team_name, r.team_abbr, r.pts_score,
                                        r.score_line.isEmpty() ? Blank : r.score_line});
        }
        // The rows are committed before printing, so they stay in the tables even when the
        // printing fails. A run that finds nothing to score is committed too and leaves its table
        // emptied.
        transaction.commit();
        // Shown after the commit, so that the transaction is not held open while the user reads
        // the collected messages.
        m_messages.show(m_prompt);
        if (m_notScoring) {
            restore();
            return ScoreReportOutcome::NotScoring;
        }
        // Only one of the two lists is ever filled in a run, so both must be empty before there is
        // no data.
        if (m_scoreRows.isEmpty() && m_dualRows.isEmpty()) {
            m_prompt.message(u"No data for report !"_s);
            restore();
            return ScoreReportOutcome::NoData;
        }
        const bool printed = PrintRunRows(m_in, {.templateName = m_templateName,
                                                 .windowTitle = u"Team Scores"_s}, m_prompt);
        restore();
        return printed ? ScoreReportOutcome::Printed : ScoreReportOutcome::PrintFailed;
    } catch (const std::exception& e) {
        // The messages collected before the failure come first, since they may explain the error
        // that follows.
        m_messages.show(m_prompt);
        m_prompt.error(u"Error: "_s + errors::failureOfCommand(u"Scores"_s, e));
        restore();
        return ScoreReportOutcome::Failed;
    }
}

// Fills m_dualRows in two steps: the ticked events become a scoring list, then the pairs' points
// are computed from it. When either step yields nothing, it leaves a message and m_notScoring
// instead of throwing, so the transaction goes on to its commit.
void ScoreRun::writeDualRows()
{
    const GridArray dualEvents = BuildDualEventArray(*m_in.eventList, m_meet);
    if (dualEvents.rowCount() == 0) {
        m_messages.message(u"Events selected are not set for scoring. Go to Events to check scoring set-up."_s);
        m_notScoring = true;
        return;
    }
    GridArray pairScores;
    // ComputeDualMeetScores speaks of its own failures; they are shown with the run's messages.
    ui::CollectingPrompt collecting(m_messages);
    if (!common::ComputeDualMeetScores(dualEvents, pairScores, m_meet, m_services, collecting)) {
        m_messages.message(u"No point scores found in events selected or\r"
                           u"dual meet pairings have not been set-up in Entry / Scoring Preferences !"_s);
        m_notScoring = true;
        return;
    }
    m_dualRows = DualScoreRows(pairScores, m_labels, m_services.formats());
}

// Reads teams, athletes and the counting events with their rows, so that the many blocks of gather
// need no further queries for them. Athletes must be read before the events, because each entry
// copies its athlete's facts here.
void ScoreRun::loadMeet(const QList<int>& countingRows)
{
    const GridArray& list = *m_in.eventList;
    for (db::Row& team : m_meet.select(u"SELECT * FROM Team"_s)) {
        const qint64 number = team.toLong(u"Team_no"_s);
        // The first row of a team number wins; later ones with the same number are dropped.
        if (m_teams.contains(number))
            continue;
        // The facts are taken before the row is moved into m_teams, as a moved row can no longer
        // be relied on.
        m_teamFacts.insert(number, {team.toLong(u"Team_region"_s), team.toLong(u"Team_div"_s)});
        m_teams.insert(number, std::move(team));
    }
    for (db::Row& athlete : m_meet.select(u"SELECT * FROM Athlete"_s)) {
        const qint64 number = athlete.toLong(u"Ath_no"_s);
        AthleteFacts facts{athlete.toLong(u"Team_no"_s), athlete.toInt(u"Ath_age"_s), athlete.text(u"Ath_Sex"_s),
                           athlete.text(u"Ath_stat"_s) == u"*"_s};
        // Done before the duplicate check, so the team sizes count each athlete row, even one
        // whose number was already seen.
        m_athleteTeams.push_back(facts.team);
        m_athleteSexes.push_back(facts.sex);
        if (m_athletes.contains(number))
            continue;
        m_athleteFacts.insert(number, facts);
        m_athletes.insert(number, std::move(athlete));
    }
    const bool masters = settings().Meet_class == 6;
    for (int row : countingRows) {
        CountingEvent event;
        event.relay = list.text(row, col::IndRel) == u"R"_s;
        const qint64 eventPtr = list.text(row, col::EventPtr).toLongLong();
        if (const auto e = m_meet.selectFirst(u"SELECT * FROM Event WHERE Event_ptr = ?"_s, {eventPtr})) {
            event.gender = e->text(u"Event_gender"_s);
            event.multiAge = e->toBool(u"Multi_age"_s);
            event.low = e->toInt(u"Low_age"_s);
            event.high = e->toInt(u"High_age"_s);
            event.division = wholeNumber(e->text(u"Div_no"_s));
        }
        // A masters event open to the whole range 0 to 109 is treated as multi-age, so countRow
        // takes gender and age from the athlete or relay instead of from the event.
        if (masters && event.low == 0 && event.high == 109)
            event.multiAge = true;
        const std::vector<db::Row> rows =
            m_meet.select(event.relay ? u"SELECT * FROM Relay WHERE Event_ptr = ?"_s
                                      : u"SELECT * FROM Entry WHERE Event_ptr = ?"_s,
                          {eventPtr});
        for (const db::Row& row : rows) {
            const double score = row.toDouble(u"Ev_score"_s);
            const double judged = row.toDouble(u"JDEv_score"_s);
            // A judged value of -1 drops the row whatever its score. With score 5 and judged 0 the
            // row counts 5, with score 5 and judged 3 it counts 3, with score 0 and judged 3 also
            // 3, and with both at 0 it is left out.
            if ((score <= 0 && judged <= 0) || judged == -1)
                continue;
            ScoredRow scored;
            scored.division = wholeNumber(row.text(u"Div_no"_s));
            // The judges' points, when there are any, replace the points.
            scored.points = singleOf(row, judged > 0 ? u"JDEv_score"_s : u"Ev_score"_s);
            if (event.relay) {
                scored.teamNo = row.toLong(u"Team_no"_s);
                scored.relayNo = row.toLong(u"Relay_no"_s);
                scored.age = row.toInt(u"Rel_age"_s);
                scored.sex = row.text(u"Rel_sex"_s);
            } else {
                scored.athNo = row.toLong(u"Ath_no"_s);
                // An athlete number missing from the Athlete table leaves the optional empty; the
                // entry is still kept with its points.
                if (const auto athlete = m_athleteFacts.constFind(scored.athNo); athlete != m_athleteFacts.constEnd())
                    scored.athlete = *athlete;
            }
            event.rows.push_back(std::move(scored));
        }
        if (event.relay) {
            // Only the legs of round 'F' are read, whatever round the list row shows.
            for (const db::Row& leg : m_meet.select(
                     u"SELECT Relay_no, Pos_no, Ath_no FROM RelayNames WHERE Event_ptr = ? AND Event_round = 'F'"_s,
                     {eventPtr}))
                event.legs.push_back({leg.toLong(u"Relay_no"_s), leg.toInt(u"Pos_no"_s), leg.toLong(u"Ath_no"_s)});
            event.hasLegs = !event.legs.empty();
        }
        m_events.push_back(std::move(event));
    }
}

// Sets up the groups, age groups and counting events, loads the meet, and then runs one
// gatherBlock for each combination. The nesting sets the order of the report: pass, then group,
// then age group, then gender.
void ScoreRun::gather()
{
    const GridArray& list = *m_in.eventList;
    const bool individual = o.OptTeamIndiv == ScoreReportType::Individual;
    const bool quarterLegs = settings().addqtrrelaypts_toindscore;

    bool regionSizes = false;
    // A missing region cache is passed as an empty grid, which leaves only the "Region not
    // Assigned" group. regionSizes comes back true when some region has a size limit above zero.
    GridArray groups = BuildScoreGroups(o.optGrouping, m_in.regionCache ? *m_in.regionCache : GridArray(),
                                        m_services.divisionCache(), settings().Meet_meettype, regionSizes);

    // The age groups.
    int ageGroups = 1;
    if (o.optAgeCriteria == ScoreAgeCriteria::AthleteAge) {
        // Without age criteria there are no age groups, so no block runs and the report ends up
        // without data.
        ageGroups = m_in.ageCriteria ? m_in.ageCriteria->rowCount() : 0;
    } else if (o.optAgeCriteria == ScoreAgeCriteria::EventAge) {
        *m_in.eventAges = BuildEventAgeArray(list, m_meet);
        ageGroups = m_in.eventAges->rowCount();
    }
    const double top = common::LeadingNumber(o.txtTopHowMany.trimmed());
    // Tested while still a double, before the conversion to int. The throw is caught in execute,
    // which ends with Failed before the commit.
    if (top > 32767 || top < -32768)
        throw errors::Error(errors::err::Overflow, u"Overflow"_s);
    // Rounds to the nearest whole number; under the default rounding mode a half goes to the even
    // side, so 2.5 gives 2 and 3.5 gives 4.
    m_topHowMany = int(std::nearbyint(top));
    const std::array<bool, 4> chosen{o.gender(box::Female), o.gender(box::Male), o.gender(box::Combined),
                                     o.gender(box::CombinedIfBoth)};

    // The events that count, in list order: ticked and scored; relays in individual reports
    // only through their legs.
    QList<int> countingRows;
    if (settings().Meet_meettype < 7) {
        for (int row = list.firstRow(); row <= list.lastRow() && list.rowCount() > 0; ++row) {
            if (!tickedWithStatus(list, row, false))
                continue;
            // Relays reach an individual report only when the settings hand a quarter of their
            // points to the legs.
            if (list.text(row, col::IndRel) == u"R"_s && individual && !quarterLegs)
                continue;
            bool unseeded = false;
            qint32 eventPtr = 0;
            QString round, indRel, label, shown, title;
            int rounds = 0;
            bool scored = false;
            if (!common::GetEventRoundFromList(row, list, unseeded, eventPtr, round, indRel, rounds, label, shown,
                                               title, scored, m_services))
                continue;
            countingRows << row;
        }
    }
    loadMeet(countingRows);

    // Masters meets grouped by region with size limits need three passes, for women, men and
    // combined, because a team can fall into a different size class in each. Otherwise one pass
    // handles the chosen genders together.
    const int passes = settings().Meet_class == 6 && o.optGrouping == ScoreGrouping::ByRegion && regionSizes ? 3 : 1;
    m_sizeClasses = passes == 3;
    for (int pass = 1; pass <= passes; ++pass) {
        std::array<bool, 4> genders = chosen;
        if (passes == 3) {
            // A pass whose gender was not chosen is skipped whole, before its size classes are
            // worked out.
            const bool runs = pass == 1 ? chosen[0] : pass == 2 ? chosen[1] : (chosen[2] || chosen[3]);
            if (!runs)
                continue;
            if (pass == 1)
                genders = {true, false, false, false};
            else if (pass == 2)
                genders = {false, true, false, false};
            else
                genders = {false, false, chosen[2], chosen[3]};
            // Must come before the blocks of the pass: it sorts the groups for the pass and sets
            // the class that countRow compares with the group number.
            assignSizeClasses(pass, groups);
        }
        for (int g = 1; g <= groups.lastRow(); ++g) {
            for (int a = 1; a <= ageGroups; ++a) {
                int low = 0;
                int high = 109;
                QString caption;
                if (o.optAgeCriteria == ScoreAgeCriteria::AthleteAge) {
                    low = wholeNumber(m_in.ageCriteria->text(a, AgeCriteria::Low));
                    high = wholeNumber(m_in.ageCriteria->text(a, AgeCriteria::High));
                    // A criteria row of 0 to 0 counts as not filled in.
                    if (low == 0 && high == 0)
                        continue;
                    caption = common::FormatAgeGroup(low, high, false, m_services);
                } else if (o.optAgeCriteria == ScoreAgeCriteria::EventAge) {
                    low = wholeNumber(m_in.eventAges->text(a, 0));
                    high = wholeNumber(m_in.eventAges->text(a, 1));
                    caption = common::FormatAgeGroup(low, high, false, m_services);
                    // A range with both ages of one digit, such as 0 to 8, gets a leading blank; 9
                    // to 10 does not.
                    if (low < 10 && high < 10)
                        caption = Blank + caption;
                }
                m_caption = caption;
                gatherBlock(groups, g, low, high, genders);
            }
        }
    }
}

// Builds the totals of one group and age group from the cached events, then turns them into report
// lines. The totals start afresh here, while the lines gather in m_scoreRows across the blocks.
void ScoreRun::gatherBlock(const GridArray& groups, int g, int low, int high, const std::array<bool, 4>& genders)
{
    const qint64 groupNo = wholeNumber(groups.text(g, 0));
    GridArray totals = NewScoreTotalsArray();
    int rowCount = 1;
    QHash<qint64, int> rowOf; // team (or athlete) number -> its first row
    // Key 0 is tied to row 1 from the start, so points without a team or athlete number go there
    // as an already known row.
    rowOf.insert(0, 1);
    for (const CountingEvent& event : m_events) {
        // Where the division lives depends on the meet type: with type 2 it is the event's, tested
        // here; with type 4 it is the entry's or relay's, and with type 3 the team's, both tested
        // in countRow.
        if (settings().Meet_meettype == 2 && o.optGrouping == ScoreGrouping::ByDivision && event.division != groupNo)
            continue;
        // The ages must match exactly: an 11 to 12 event does not count in an 11 to 14 block,
        // unlike the athlete age test in countRow.
        if (o.optAgeCriteria == ScoreAgeCriteria::EventAge && (event.low != low || event.high != high))
            continue;
        if (event.rows.empty())
            continue;
        if (event.relay && !teamReport() && !event.hasLegs)
            continue;
        // A copy, because countRow overwrites it in multi-age events and the cached event is used
        // again by later blocks.
        QString gender = event.gender;
        for (const ScoredRow& row : event.rows)
            countRow(event, row, groupNo, low, high, gender, totals, rowCount, rowOf);
    }

    ScoreLineContext context;
    context.reportType = o.OptTeamIndiv;
    context.grouping = o.optGrouping;
    context.topHowMany = m_topHowMany;
    context.ageGroupCaption = m_caption;
    // The context points to the run's own maps, settings and messages, so it must not outlive the
    // run.
    context.teams = &m_teams;
    context.athletes = &m_athletes;
    context.settings = &settings();
    context.formats = m_services.formats();
    context.labels = &m_labels;
    context.messages = &m_messages;
    const QString groupName = groups.text(g, 1);
    // The order has to match the genders array, which gather fills as female, male, combined,
    // combined if both.
    const int codes[] = {ScoreGender::Women, ScoreGender::Men, ScoreGender::Combined, ScoreGender::CombinedIfBoth};
    for (int i = 0; i < 4; ++i) {
        if (!genders[size_t(i)])
            continue;
        if (teamReport())
            WriteTeamScoreLines(totals, codes[i], m_scoreRows, groupName, context);
        else if (codes[i] != ScoreGender::CombinedIfBoth)
            WriteIndividualScoreLines(totals, codes[i], m_scoreRows, groupName, context);
    }
}

// Tests one entry or relay against the block and returns without adding anything when it does not
// belong. The tests run from division through age to region, and what is left goes to the team,
// the athlete or the relay's legs.
void ScoreRun::countRow(const CountingEvent& event, const ScoredRow& row, qint64 groupNo, int low, int high,
                        QString& gender, GridArray& totals, int& rowCount, QHash<qint64, int>& rowOf)
{
    const bool byDivision = o.optGrouping == ScoreGrouping::ByDivision;
    const bool athleteAge = o.optAgeCriteria == ScoreAgeCriteria::AthleteAge;
    if (settings().Meet_meettype == 4 && byDivision && row.division != groupNo)
        return;

    qint64 teamNo = 0;
    const qint64 athNo = row.athNo;
    if (!event.relay) {
        if (row.athlete) {
            // A foreign athlete is left out of team reports only, and only when the settings give
            // such athletes no team points; individual reports keep them.
            if (teamReport() && !settings().foreign_getteampoints && row.athlete->foreign)
                return;
            teamNo = row.athlete->team;
            if (athleteAge && (row.athlete->age < low || row.athlete->age > high))
                return;
            if (event.multiAge)
                gender = row.athlete->sex;
        }
    } else {
        teamNo = row.teamNo;
        // A multi-age relay is placed by its own age. Otherwise the event's range must lie wholly
        // inside the age group: an 11 to 12 relay counts in 11 to 14, but an 11 to 14 relay does
        // not count in 11 to 12.
        if (athleteAge) {
            if (event.multiAge) {
                if (row.age < low || row.age > high)
                    return;
            } else if (!(event.low >= low && event.high <= high)) {
                return;
            }
        }
        if (event.multiAge)
            gender = row.sex;
    }
    // A row whose team is not in the Team table belongs to no region, not even to group 0.
    if (o.optGrouping == ScoreGrouping::ByRegion) {
        const auto team = m_teamFacts.constFind(teamNo);
        if (team == m_teamFacts.constEnd())
            return;
        // A team without a size class falls back to its own region.
        const qint64 region = m_sizeClasses ? m_sizeClass.value(teamNo, team->region) : team->region;
        if (region != groupNo)
            return;
    }
    if (settings().Meet_meettype == 3 && byDivision) {
        const auto team = m_teamFacts.constFind(teamNo);
        if (team == m_teamFacts.constEnd() || team->division != groupNo)
            return;
    }
    // A copy, as the relay branch below divides it while the cached row keeps the full points for
    // later blocks.
    Decimal points = row.points;

    const QChar sep = separator();
    // Adds points under a key, which is the team number in team reports and the athlete number in
    // individual ones. For a new key the row is taken from rowCount after AddScorePoints has run,
    // so the insert must stay behind that call.
    const auto add = [&](qint64 key, qint64 team, qint64 athlete, const Decimal& value) {
        const auto at = rowOf.constFind(key);
        const bool found = at != rowOf.constEnd();
        AddScorePoints(gender, found ? *at : 0, totals, found, rowCount, value, team, athlete, sep);
        if (!found)
            rowOf.insert(key, rowCount);
    };
    if (teamReport()) {
        add(teamNo, teamNo, athNo, points);
    } else if (!event.relay) {
        add(athNo, teamNo, athNo, points);
    } else {
        // A quarter of the relay's points to each of the final's first four legs.
        bool first = true;
        // The list holds the legs of all the event's relays, hence the test on the relay number.
        // The legs' own ages are not tested; the relay has already passed the age test for them.
        for (const RelayLeg& leg : event.legs) {
            if (leg.relayNo != row.relayNo)
                continue;
            if (first) {
                // Divided once, at the relay's first leg: 8 points give 2 to each leg. Without the
                // flag the second leg would get a quarter of a quarter.
                points = points.dividedBy(Decimal::fromInt(4));
                first = false;
            }
            if (leg.position >= 5)
                continue;
            add(leg.athNo, teamNo, leg.athNo, points);
        }
    }
}

// Places the teams in the size class of one pass by their number of athletes: pass 1 counts women,
// pass 2 men, pass 3 both. The pass number is also the index into counts, and pass + 1 is the
// column of the groups that holds the matching limit.
void ScoreRun::assignSizeClasses(int pass, GridArray& groups)
{
    // The team counts: women, men and athletes of every team met among the athletes.
    struct Sizes {
        qint64 team = 0;
        int counts[4] = {0, 0, 0, 0};
    };
    std::vector<Sizes> sizes;
    // Keeps positions in sizes rather than pointers, since the vector may move its elements as it
    // grows.
    QHash<qint64, size_t> at;
    for (size_t i = 0; i < m_athleteTeams.size(); ++i) {
        const qint64 team = m_athleteTeams[i];
        auto it = at.constFind(team);
        if (it == at.constEnd()) {
            it = at.insert(team, sizes.size());
            sizes.push_back({team, {0, 0, 0, 0}});
        }
        Sizes& s = sizes[*it];
        if (m_athleteSexes[i] == u"F"_s)
            ++s.counts[1];
        else if (m_athleteSexes[i] == u"M"_s)
            ++s.counts[2];
        // Counted whatever the sex, so an athlete marked neither F nor M still adds to the
        // combined size.
        ++s.counts[3];
    }
    // Sorts the caller's groups in place by this pass's limit, so the report's groups follow that
    // order too.
    common::XArraySort().Sort(groups, pass + 1);
    for (const Sizes& s : sizes) {
        if (!m_teams.contains(s.team))
            continue;
        const int count = s.counts[pass];
        // Walks from the largest limit down and takes the first one the team reaches. With limits
        // 1, 20 and 9999, a team of 25 gets the class of 20 and a team of 15 the class of 1. The
        // 9999 of "Region not Assigned" keeps that group out of reach for normal sizes.
        for (int g = groups.lastRow(); g >= 1; --g) {
            if (wholeNumber(groups.text(g, pass + 1)) <= count) {
                m_sizeClass.insert(s.team, wholeNumber(groups.text(g, 0)));
                break;
            }
        }
    }
}

} // namespace

// Returns the groups with number in column 0, name in column 1 and, for regions, the women, men
// and combined limits in columns 2 to 4. There is always at least one row, so gather runs even
// without grouping.
GridArray BuildScoreGroups(int grouping, const GridArray& regionCache, const GridArray& divisionCache, int meetType,
                           bool& regionSizes)
{
    regionSizes = false;
    // Rows start at 1 and columns at 0. This first row is a placeholder that the first append
    // overwrites; it stays when nothing is appended.
    GridArray groups(1, 1, 0, 4);
    groups.set(1, 0, u"0"_s);
    groups.set(1, 1, u"Division Unknown"_s);
    int rows = 0;
    const auto append = [&](const QStringList& cells) {
        ++rows;
        // The first append finds row 1 already there, so the grid grows only from the second one
        // on.
        if (rows > groups.rowCount())
            groups.redimPreserve(rows);
        for (int c = 0; c < cells.size(); ++c)
            groups.set(rows, c, cells[c]);
    };
    if (grouping == ScoreGrouping::ByRegion) {
        for (int r = regionCache.firstRow(); r <= regionCache.lastRow() && regionCache.rowCount() > 0; ++r) {
            // A region without a name is left out of the groups.
            if (regionCache.text(r, 2).trimmed().isEmpty())
                continue;
            QStringList cells{regionCache.text(r, 0), regionCache.text(r, 2)};
            for (int c = 3; c <= 5; ++c) {
                // Padded with zeros to four digits so that text order equals number order: "0005"
                // comes before "0020", while "5" would come after "20".
                cells << common::PadLeft(regionCache.text(r, c), 4, u"0"_s);
                if (common::LeadingNumber(regionCache.text(r, c)) > 0)
                    regionSizes = true;
            }
            append(cells);
        }
        // Always added last, to take the teams whose region is 0.
        append({u"0"_s, u"Region not Assigned"_s, u"9999"_s, u"9999"_s, u"9999"_s});
    } else if (grouping == ScoreGrouping::ByDivision && meetType >= 2 && meetType <= 4) {
        // For other meet types a division grouping falls through and leaves the single placeholder
        // row.
        for (int r = divisionCache.firstRow(); r <= divisionCache.lastRow() && divisionCache.rowCount() > 0; ++r) {
            if (divisionCache.text(r, 2).trimmed().isEmpty())
                continue;
            const QString number = divisionCache.text(r, 0).trimmed();
            append({number, common::PadLeft(number, 2, u" "_s) + u' ' + divisionCache.text(r, 2) + u" Division"_s});
        }
        append({u"0"_s, u"Division Unknown"_s});
    }
    return groups;
}

// Lists the different age ranges of the ticked and scored events, with low in column 0, high in
// column 1 and a sort key in column 2. With no such event the grid comes back empty.
GridArray BuildEventAgeArray(const GridArray& eventList, db::Database& meet)
{
    GridArray ages;
    int rows = 0;
    for (int row = eventList.firstRow(); row <= eventList.lastRow() && eventList.rowCount() > 0; ++row) {
        if (!tickedWithStatus(eventList, row, false))
            continue;
        int low = 0;
        int high = 109;
        if (const auto event = meet.selectFirst(u"SELECT Low_age, High_age FROM Event WHERE Event_ptr = ?"_s,
                                                {eventList.text(row, col::EventPtr).toLongLong()})) {
            low = event->toInt(u"Low_age"_s);
            high = event->toInt(u"High_age"_s);
        }
        bool known = false;
        // Two events with the same low and high share one row, so their points fall into one
        // block.
        for (int r = 1; r <= rows && !known; ++r)
            known = wholeNumber(ages.text(r, 0)) == low && wholeNumber(ages.text(r, 1)) == high;
        if (known)
            continue;
        ++rows;
        // The grid has no rows or columns until the first range sizes it; after that redimPreserve
        // keeps what is there.
        if (rows == 1)
            ages.redim(1, 1, 0, 2);
        else
            ages.redimPreserve(rows);
        ages.set(rows, 0, QString::number(low));
        ages.set(rows, 1, QString::number(high));
        // High age first, then low, each as three digits, so the sort orders by high and then by
        // low: 0 to 8 gives "008000", 9 to 10 gives "010009" and 11 to 12 gives "012011".
        ages.set(rows, 2,
                 common::PadLeft(QString::number(high), 3, u"0"_s) + common::PadLeft(QString::number(low), 3, u"0"_s));
    }
    if (rows > 1)
        common::XArraySort().Sort(ages, 2);
    return ages;
}

// Builds the event list for ComputeDualMeetScores, with columns in this order: event pointer,
// individual or relay, gender, whether the preheat order is "A", and "0" as the start value. Done
// events are taken as well as scored ones.
GridArray BuildDualEventArray(const GridArray& eventList, db::Database& meet)
{
    GridArray events;
    int rows = 0;
    for (int row = eventList.firstRow(); row <= eventList.lastRow() && eventList.rowCount() > 0; ++row) {
        if (!tickedWithStatus(eventList, row, true))
            continue;
        const auto event = meet.selectFirst(u"SELECT Score_event, Preheat_order, Event_Type FROM Event WHERE Event_ptr = ?"_s,
                                            {eventList.text(row, col::EventPtr).toLongLong()});
        // An event missing from the table, not set for scoring, or of a type that does not count
        // in dual meets is left out without a message. When none remains, writeDualRows tells the
        // user.
        if (!event || !event->toBool(u"Score_event"_s) || !common::CountsInDualScore(event->text(u"Event_Type"_s)))
            continue;
        ++rows;
        if (rows == 1)
            events.redim(1, 1, 0, 4);
        else
            events.redimPreserve(rows);
        events.set(rows, 0, eventList.text(row, col::EventPtr).toLongLong());
        events.set(rows, 1, eventList.text(row, col::IndRel));
        events.set(rows, 2, eventList.text(row, col::EventGender));
        events.set(rows, 3, event->text(u"Preheat_order"_s) == u"A"_s);
        events.set(rows, 4, u"0"_s);
    }
    return events;
}

// Turns each pair into one report row with the leading team first. In pairScores, column 0 is the
// gender, 1 and 2 are one team's name and points, 3 and 4 the other's.
QList<DualScoreRow> DualScoreRows(const GridArray& pairScores, const MainLanguageLabels& labels,
                                  const common::SystemFormats& formats)
{
    QList<DualScoreRow> rows;
    for (int i = pairScores.firstRow(); i <= pairScores.lastRow() && pairScores.rowCount() > 0; ++i) {
        const Decimal a = common::DualScorePoints(pairScores.value(i, 2));
        const Decimal b = common::DualScorePoints(pairScores.value(i, 4));
        // With 80 against 95 the team of column 3 goes first with 95. On a tie this is false too,
        // so the team of column 3 is also first then.
        const bool aLeads = a > b;
        DualScoreRow row;
        // Numbered from 1, taken from the list's size before the row is added.
        row.score_seq = rows.size() + 1;
        const QString gender = pairScores.text(i, 0);
        row.page_title = labels.label(gender == u"M"_s ? u"l_men"_s : u"l_women"_s).left(70);
        row.team_gender = gender.left(1).isEmpty() ? Blank : gender.left(1);
        row.ateam_name = pairScores.text(i, aLeads ? 1 : 3).left(44);
        row.ateam_pts = common::DualScorePointsText(aLeads ? a : b, formats).left(7);
        row.bteam_name = pairScores.text(i, aLeads ? 3 : 1).left(44);
        row.bteam_pts = common::DualScorePointsText(aLeads ? b : a, formats).left(7);
        // Runs after the texts are cut to length, so an empty label or name ends up as a single
        // blank.
        for (QString* text : {&row.page_title, &row.ateam_name, &row.bteam_name})
            if (text->isEmpty())
                *text = Blank;
        rows.append(row);
    }
    return rows;
}

ScoreReportOutcome ScoreReportBuilder::cmdCreateReport_Click(const ScoreReportInputs& inputs)
{
    // A press that arrives while a report is still running, for instance through processEvents,
    // returns Ignored.
    return runOneAtATime(ScoreReportOutcome::Ignored, [&] {
        // Cleared so that a refused run does not leave the template name and title of the previous
        // report behind.
        m_templateName.clear();
        m_reportTitle.clear();
        ScoreRun run(inputs, m_templateName, m_reportTitle, m_ageGroupCaption);
        return run.execute();
    });
}

} // namespace velmora::reports
