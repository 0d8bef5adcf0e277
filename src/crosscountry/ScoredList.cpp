/*
 * Scores a cross-country or road race and turns the outcome into the text lines of a printed or
 * HTML list. ListAndScore drives it: WriteScoredList calls ScoreRace, which reads the finishers,
 * has TeamPlacesOf rank them and stores the team places in the meet database under the event lock;
 * the list lines then go to resultsplain in the report database. Finishers and places travel as
 * two vectors matched by index, so neither may be sorted or filtered without the other. Dual pairs
 * are ranked again through TeamPlacesOf, but their places go into the list and are not stored.
 */
#include "crosscountry/ScoredList.h"

#include "common/MarkDisplay.h"
#include "common/TextHelpers.h"
#include "crosscountry/ChuteRanks.h"
#include "database/MeetSession.h"
#include "database/session/NetworkUsers.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"
#include "reports/PlainTextLines.h"
#include "reports/ReportParameters.h"
#include "reports/ReportPrinting.h"
#include "reports/ResultsListTexts.h"
#include "reports/ResultsText.h"
#include "run/ResultsRows.h"

#include <QScopeGuard>

#include <algorithm>
#include <set>

using namespace Qt::StringLiterals;

namespace velmora::crosscountry {

using run::scoring::TeamPlaceRunner;

namespace {

// The text right-aligned in (or cut to its last) n characters; left-aligned in (or cut to its
// first) n. Each is made at once: a list makes a few a runner.
QString rightIn(const QString& text, int n)
{
    // The result is exactly n characters long, which keeps the columns straight: with n = 6, "123"
    // gets three blanks in front, while "1234567" loses its first digit.
    return text.size() >= n ? text.right(n) : QString(n - text.size(), u' ') + text;
}
QString padTo(const QString& text, int n)
{
    return text.size() >= n ? text.left(n) : text + QString(n - text.size(), u' ');
}

// Decides three things together: whether the team places are stored, whether the points column is
// filled and whether team scores are written.
bool scoredKind(const RaceFacts& race) { return race.kind == u"C"_s || race.kind == u"R"_s; }

// The heading a scoring group's teams are ranked under; none while the race has one group.
QString groupHeading(qint64 group, bool severalGroups)
{
    if (!severalGroups)
        return u" "_s;
    // The group packs two numbers into one, the age group in the thousands and the division in the
    // rest: 12003 gives "Age Group 12 Division 3", and 12000 gives "Age Group 12" alone.
    QString text = u"Age Group "_s + QString::number(group / 1000);
    if (group % 1000 != 0)
        text += u" Division "_s + QString::number(group % 1000);
    return text;
}

// The runners the team-score block counts, with the places they count for their teams.
std::vector<reports::TeamScoreRunner> teamScoreRunners(const std::vector<RaceFinisher>& finishers,
                                                       const std::vector<TeamPlaceRunner>& places,
                                                       const QString& division)
{
    // The distinct groups are gathered before any runner is built, since the heading of the first
    // runner already depends on whether a second group turns up further down.
    std::set<qint64> groups;
    for (const TeamPlaceRunner& p : places)
        groups.insert(p.group);
    std::vector<reports::TeamScoreRunner> runners;
    // Both vectors are read at the same index, so `places` must hold an entry for each finisher,
    // in the same order.
    for (size_t i = 0; i < finishers.size(); ++i) {
        const RaceFinisher& f = finishers[i];
        const TeamPlaceRunner& p = places[i];
        QString time = f.timeText;
        // A hand time such as "16:32.4h" goes to the team scores as "16:32.4"; an h on a time not
        // marked as hand-timed is left alone.
        if (f.hand && time.endsWith(u'h'))
            time.chop(1);
        // A runner taken out of his team (exhibition) counts for no team.
        const QString abbr = p.team == 0 ? u"UNA"_s : f.teamAbbr;
        // A division passed in replaces the group heading for all the runners, so two teams of a
        // dual pair stand under one heading even when their runners belong to different age
        // groups.
        runners.push_back({abbr, f.teamName,
                           division.isEmpty() ? groupHeading(p.group, groups.size() > 1) : division,
                           QString(p.letter), double(p.teamPlace), time.trimmed()});
    }
    return runners;
}

// One instance serves a whole list, so runner lines, team scores and dual pairs share a single run
// of line numbers. It keeps references to the session and the labels, which must outlive it.
struct ListLines {
    database::MeetSession& session;
    const reports::MainLanguageLabels& labels;
    reports::PlainListEvent event;
    // Right after an add this is the number of the line just written; the heading levels are set
    // by it, so they must be set before another line is added.
    float seq = 0;

    void add(int lookAhead, const QString& text)
    {
        reports::AddPlainTextLine(session.ReportDatabase(), seq, lookAhead, event.eventPtr, event.eventTitle, 1, u"I"_s,
                                  event.eventNumText, u"F"_s, u"V"_s, u" "_s, text, u" "_s);
    }
};

// The runners with their team places: place, competitor number (with the box), name and age,
// team, time, time per mile (with the box) and team place.
void writeRunnerLines(ListLines& lines, const ScoredRace& scored, const ScoredListOptions& options,
                      const common::MeetServices& services)
{
    const reports::MainLanguageLabels& labels = lines.labels;
    const bool school = services.settings().TeamWord == u"School"_s;
    // The place column is as wide as the race's last place, so a place of ten thousand prints
    // whole and the columns after it stay under their headings.
    const int placeWidth = std::max(4, int(QString::number(qsizetype(scored.finishers.size())).size()));
    // The heading is built from the same widths as the runner lines below: place and a blank, 6 +
    // 2 for the competitor number, 30 + 2 for name and age (27 + 3), 25 for the team, 12 for the
    // time, 10 for the mile and 7 for the points. A width changed here must change there too.
    // Without the two optional columns and with a place width of 4 the line is 81 characters.
    QString heading = QString(placeWidth + 1, u' ');
    if (options.includeCompNo)
        heading += rightIn(labels.label(u"l_compnum"_s).left(6).trimmed(), 6) + u"  "_s;
    heading += padTo(labels.label(u"l_name"_s), 30) + u"  "_s
        + padTo(labels.label(school ? u"l_school"_s : u"l_team"_s), 25) + rightIn(labels.label(u"l_time"_s), 12);
    if (options.averageMile)
        heading += rightIn(labels.label(u"l_AvgMile"_s).trimmed(), 10);
    heading += rightIn(labels.label(u"l_points"_s), 7);
    lines.add(4, heading);
    lines.add(0, QString(heading.size(), u'='));
    // The heading and its rule print again over every further page of the list.
    reports::SetPlainHeadingLevel(lines.session.ReportDatabase(), 1, lines.seq - 1, lines.seq, 1);

    const RaceFacts& race = scored.race;
    const double miles = run::DistanceInMiles(race.stroke, race.measure, race.distance);
    // A line a runner: the layer checks the values it writes (see LayerCheckedWrites).
    const db::LayerCheckedWrites checkedWrites(lines.session.ReportDatabase());
    for (size_t i = 0; i < scored.finishers.size(); ++i) {
        const RaceFinisher& f = scored.finishers[i];
        // The place stands apart from the name that follows it.
        QString line = rightIn(QString::number(i + 1), placeWidth) + u" "_s;
        if (options.includeCompNo)
            line += rightIn(f.compNo, 6) + u"  "_s;
        line += padTo(f.name, 27) + rightIn(f.age, 3) + u"  "_s + padTo(f.team, 25) + rightIn(f.timeText, 12);
        if (options.averageMile) {
            QString perMile;
            // A race without a usable distance would divide by zero; its text stays empty but
            // still fills 10 blanks, so the points column keeps its position. For 1000 seconds
            // over 5 km (about 3.107 miles) the value is about 321.9 seconds, or 5:21.9 a mile.
            if (miles > 0)
                perMile = common::FormatMark(float(f.seconds / miles), u"T"_s, u"M"_s, race.stroke, u"Y"_s, false, false,
                                             services.settings().roundresults_uptotenths, options.roundUpToSeconds,
                                             services);
            line += rightIn(perMile, 10);
        }
        const int teamPlace = scored.places[i].teamPlace;
        // Points are the last column, so a runner without a team place can simply end his line
        // early.
        if (scoredKind(race) && teamPlace != 0)
            line += rightIn(QString::number(teamPlace), 7);
        lines.add(1, line);
    }
}

void writeTeamScores(ListLines& lines, const std::vector<reports::TeamScoreRunner>& runners, const RaceFacts& race,
                     database::MeetSession& session)
{
    // The scores are worked out by the report code, which hands each finished line back through
    // the callback; that puts them behind the lines already written and in the same numbering.
    reports::WriteComputedTeamScores(runners, race.kind == u"R"_s ? u"R"_s : u"C"_s, race.relaySize,
                                     session.services(), session.prompt(),
                                     [&](int lookAhead, const QString& text, int level) {
                                         lines.add(lookAhead, text);
                                         // A level above 0 makes a heading of the line just added,
                                         // hence the same number as first and last line.
                                         if (level > 0)
                                             reports::SetPlainHeadingLevel(lines.session.ReportDatabase(), 1,
                                                                           lines.seq, lines.seq, level);
                                     },
                                     &lines.labels);
}

} // namespace

// Places are numbered afresh from the order of the list, not taken from the stored finish: if the
// runners of a dual pair came in 3rd, 7th and 8th, they go in as 1, 2 and 3. The result has one
// entry per finisher in the same order, which callers rely on when they index both vectors
// together.
std::vector<TeamPlaceRunner> TeamPlacesOf(database::MeetSession& session, const std::vector<RaceFinisher>& finishers,
                                          const RaceFacts& race)
{
    const common::MeetSettingsRecord& settings = session.MeetSettings();
    std::vector<TeamPlaceRunner> runners;
    runners.reserve(finishers.size());
    for (size_t i = 0; i < finishers.size(); ++i) {
        const RaceFinisher& f = finishers[i];
        TeamPlaceRunner runner;
        runner.place = qint64(i + 1);
        runner.group = f.group;
        runner.team = f.teamNo;
        runner.teamText = f.teamAbbr;
        // The team is cleared before the places are decided, so the rules see a runner without a
        // team. He is not removed: an exhibition runner in second position still goes in as place
        // 2 and the next one as place 3.
        if (f.athNo == -9 || run::scoring::IsExhibitionStatus(f.athleteStatus, f.teamStatus, settings)) {
            runner.team = 0;
            runner.teamText = u"UNA"_s;
        }
        runners.push_back(runner);
    }
    run::scoring::DecideCrossCountryTeamPlaces(runners,
                                               run::scoring::TeamPlaceRulesOf(race.kind, race.relaySize, settings));
    return runners;
}

// The finishers and places returned are the very ones the stored scores were made from, so a list
// written from them agrees with the database without a second read.
ScoredRace ScoreRace(database::MeetSession& session, qint32 eventPtr, bool multipleChutes, bool roundUpToSeconds)
{
    using database::LockOutcome;
    using database::LockTable;
    db::Database& meet = session.MeetDatabase();
    ScoredRace scored;
    // The team places are written under the race's lock, as a round's places are: shared with one
    // other holder, refused while two others hold it. Given back when this scoring took it.
    const LockOutcome lock = database::TakeEventLock(LockTable::Event, eventPtr, session);
    // Declared before the transaction, so it is destroyed after it: the lock is given back once
    // the scores are committed or rolled back, also when something throws. A lock that this call
    // did not take itself stays as it is.
    const auto release = qScopeGuard([&] {
        if (lock != LockOutcome::Taken)
            return;
        // The guard runs from a destructor, possibly while another exception is on its way; one
        // escaping from here would end the program.
        try {
            if (!database::FreeEventLock(LockTable::Event, eventPtr, session))
                database::ReleaseEventLock(LockTable::Event, eventPtr, session);
        } catch (const db::Error&) {
            // Left for the lock clearing at log-off; the scores themselves are stored or not.
        }
    });
    if (lock == LockOutcome::Refused) {
        scored.refused = true;
        return scored;
    }
    // The finish as it stands when the places are written: another computer may have changed it.
    db::Transaction transaction(meet);
    // The lock was taken before the transaction began, so it is checked once more inside it, ahead
    // of the first read.
    if (!database::HoldsEventLock(LockTable::Event, eventPtr, session)) {
        scored.refused = true;
        return scored;
    }
    scored.finishers =
        ReadRaceFinishers(session, eventPtr, multipleChutes, roundUpToSeconds, &scored.race, &scored.untimed);
    scored.places = TeamPlacesOf(session, scored.finishers, scored.race);
    // Nothing has been written so far, so leaving without a commit loses nothing; the caller still
    // gets the finishers to list.
    if (!scoredKind(scored.race))
        return scored;
    // Team letters are stored for cross country with dynamic scoring switched on; a road race gets
    // a blank whatever the setting.
    const bool dynamic = scored.race.kind == u"C"_s && session.MeetSettings().ccdynamic_scoring;
    // All rows of the race are cleared first because the loop skips runners without a team place.
    // Otherwise a runner who scored earlier and is now an exhibition or untimed would keep his old
    // points.
    meet.execute(u"UPDATE CCrank SET Ev_score = 0, Team_ltr = ? WHERE Event_ptr = ?"_s, {u" "_s, eventPtr});
    for (size_t i = 0; i < scored.finishers.size(); ++i) {
        const TeamPlaceRunner& p = scored.places[i];
        RaceFinisher& f = scored.finishers[i];
        // Set ahead of the skip, so the returned finisher shows 0 and not the points he was read
        // with.
        f.points = p.teamPlace;
        if (p.teamPlace == 0)
            continue;
        // Chute and chute rank name the row: unknown runners share their athlete number.
        meet.execute(u"UPDATE CCrank SET Ev_score = ?, Team_ltr = ? WHERE Event_ptr = ? AND Chute_no = ? AND Chute_rank = ?"_s,
                     {p.teamPlace, dynamic ? QString(p.letter) : u" "_s, eventPtr, f.chute, f.chuteRank});
    }
    // The clearing and the new places become visible together; a failure before this point brings
    // the old scores back.
    transaction.commit();
    return scored;
}

QString RaceHeldElsewhereText()
{
    return u"This event is being run by another user. Nothing was changed."_s;
}

std::vector<std::pair<qint64, qint64>> DualPairsOf(database::MeetSession& session, const QString& gender)
{
    std::vector<std::pair<qint64, qint64>> pairs;
    // Only the first letter is compared, so "Female" and "f" both match a pair stored as "F". A
    // race whose gender is empty is treated like a mixed one and gets all pairs.
    const QString sex = gender.trimmed().left(1).toUpper();
    for (const db::Row& row : session.MeetDatabase().select(u"SELECT * FROM Dualteams"_s)) {
        const QString pairGender = row.text(u"team_gender"_s).trimmed().left(1).toUpper();
        if (sex == u"X"_s || sex.isEmpty() || pairGender == sex)
            pairs.emplace_back(row.toLong(u"ateam_no"_s), row.toLong(u"bteam_no"_s));
    }
    return pairs;
}

bool RefuseScoresOnly(database::MeetSession& session, qint32 eventPtr)
{
    const auto event = session.MeetDatabase().selectFirst(u"SELECT Event_Type FROM Event WHERE Event_ptr = ?"_s, {eventPtr});
    // An event that is not found gives an empty kind and is refused with the same message.
    const QString kind = event ? event->text(u"Event_Type"_s).left(1).toUpper() : QString();
    if (kind == u"C"_s || kind == u"R"_s)
        return false;
    session.prompt().message(u"Can only score events set-up as Cross Country or Road Race."_s);
    return true;
}

ListOutcome WriteScoredList(database::MeetSession& session, qint32 eventPtr, const QString& eventTitle,
                            const ScoredListOptions& options, const reports::MainLanguageLabels& labels, int paperSize,
                            QString* eventNumberText)
{
    ui::Prompt& prompt = session.prompt();
    // Scoring comes before anything touches the report tables, so a refused race leaves the
    // previous list in place.
    const ScoredRace scored = ScoreRace(session, eventPtr, options.multipleChutes, options.roundUpToSeconds);
    if (scored.refused) {
        prompt.message(RaceHeldElsewhereText());
        return ListOutcome::Refused;
    }
    // Handed out before the check for finishers, so the caller has the number even when the
    // outcome is NoData.
    if (eventNumberText)
        *eventNumberText = scored.race.numberText;
    // The old lines go before the check for an empty race, so a NoData outcome does not leave
    // another race's list behind.
    session.ReportDatabase().execute(u"DELETE FROM resultsplain"_s);
    if (scored.finishers.empty()) {
        prompt.message(u"No data for report.\rMatch ranks and times."_s);
        return ListOutcome::NoData;
    }
    if (!reports::WriteListParameters(session.ReportDatabase(), labels.label(u"l_rankings"_s),
                                      reports::CurrentReportHeader(session, paperSize), labels, prompt))
        return ListOutcome::Failed;
    ListLines lines{session, labels, {eventPtr, eventTitle, scored.race.numberText}};
    db::Transaction batch(session.ReportDatabase());
    // Finishers without a time are neither listed nor scored: the list says how many.
    const QString untimed = UntimedFinishersText(scored.untimed, scoredKind(scored.race));
    if (!options.scoresOnly) {
        writeRunnerLines(lines, scored, options, session.services());
        if (!untimed.isEmpty()) {
            lines.add(2, u" "_s);
            lines.add(1, untimed);
        }
    } else if (!untimed.isEmpty()) {
        // With the scores alone the note on untimed finishers stands above them, followed by a
        // blank line; in the full list it comes after the runners, preceded by one.
        lines.add(2, untimed);
        lines.add(1, u" "_s);
    }
    if (scoredKind(scored.race)) {
        // The empty division lets each runner stand under the heading of his own group.
        writeTeamScores(lines, teamScoreRunners(scored.finishers, scored.places, QString()), scored.race, session);
        if (session.MeetSettings().meet_meetstyle != 1) {
            // Each pair of teams as a race of its own.
            for (const auto& [a, b] : DualPairsOf(session, scored.race.gender)) {
                // A pair keeps the finish order of the whole race, which TeamPlacesOf needs to
                // number it. Exhibition runners of both teams are taken along, and are stripped of
                // their team there.
                std::vector<RaceFinisher> pair;
                for (const RaceFinisher& f : scored.finishers)
                    if (f.teamNo == a || f.teamNo == b)
                        pair.push_back(f);
                // A pair without a single runner in this race gets no heading and no scores.
                if (pair.empty())
                    continue;
                const QString heading = TeamCell(session.MeetDatabase(), a) + u" vs "_s + TeamCell(session.MeetDatabase(), b);
                writeTeamScores(lines, teamScoreRunners(pair, TeamPlacesOf(session, pair, scored.race), heading),
                                scored.race, session);
            }
        }
    }
    // The list lines are written in one transaction; if one fails, the exception leaves none of
    // them behind.
    batch.commit();
    return ListOutcome::Written;
}

ListOutcome ListAndScore(database::MeetSession& session, qint32 eventPtr, const QString& eventTitle,
                         const ScoredListOptions& options, ListPrint& print)
{
    return GuardedList(session, [&] {
        // This check and the one for the template come before the scoring, so a request that
        // cannot be carried out leaves the stored scores untouched.
        if (options.scoresOnly && RefuseScoresOnly(session, eventPtr))
            return ListOutcome::Refused;
        if (!ListTemplateThere(session.prompt()))
            return ListOutcome::TemplateMissing;
        QString numberText;
        const ListOutcome written = WriteScoredList(session, eventPtr, eventTitle, options, print.printing.Labels,
                                                    print.printing.PaperSize, &numberText);
        // The stopping outcomes have already been told to the user, so they are passed on without
        // a further message.
        if (written != ListOutcome::Written)
            return written;
        if (options.flatHtml)
            return reports::WriteResultsHtml(session.ReportDatabase(), u"F"_s + numberText, print.chooser,
                                             session.prompt())
                       ? ListOutcome::HtmlWritten
                       : ListOutcome::NotPrinted;
        return PrintList(session, print);
    });
}

} // namespace velmora::crosscountry
