/*
 * Scores a dual meet pairing by pairing, for the team scores panel and for the report table
 * dualscores. The run screen's list is first filtered to the completed events that count, these
 * are scored against the stored pairings, and each result is turned so that the leading team comes
 * first. BuildDualMeetScores does all of this after an event is scored and can store pairings,
 * write report rows and print. CurrentDualPanel takes its figures from the team standings instead,
 * and both fill the panel through the same row helper, so their layouts agree.
 */
#include "run/scoring/DualScores.h"

#include "common/Decimal.h"
#include "common/DualMeetScores.h"
#include "common/HeatArray.h"
#include "common/MarkDisplay.h"
#include "common/Names.h"
#include "database/MeetSession.h"
#include "database/session/DivisionCache.h"
#include "platform/db/Database.h"
#include "platform/errors/Error.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/Prompt.h"
#include "reports/ReportParameters.h"
#include "reports/ReportPrinting.h"
#include "run/scoring/DualPairs.h"
#include "run/scoring/TeamStandings.h"
#include "platform/errors/WriteRefusal.h"

#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;
using velmora::common::Decimal;
using velmora::common::GridArray;

namespace velmora::run::scoring {

// Expects a text with two decimals, because a trailing "00" is removed together with the point
// before it: "45.00" becomes "45", "45.50" becomes "45.5", and "45.25" stays as it is.
QString DualPanelPoints(const QString& pointsText)
{
    QString s = pointsText;
    if (s.endsWith(u"00"_s))
        s.chop(3);
    else if (s.endsWith(u'0'))
        s.chop(1);
    // A text such as ".00" has nothing left after the cut and is shown as "0".
    if (s.trimmed().isEmpty())
        s = u"0"_s;
    return s;
}

QString TeamScoresCaption(int eventNo, int division, const database::MeetSession& session)
{
    const auto& settings = session.MeetSettings();
    QString caption = settings.thrucurrentevt_teamscore ? u"Team Scores thru Event "_s + QString::number(eventNo)
                                                        : u"Team Scores for All Completed Events"_s;
    // The division's name goes in front just for meet type 2 and a division from 1 up; a division
    // without a name leaves the caption plain.
    if (settings.Meet_meettype == 2 && division >= 1) {
        const QString name = database::GetDivisionName(division, session).trimmed();
        if (!name.isEmpty())
            caption = name + u' ' + caption;
    }
    return caption;
}

// The list supplies status, pointer and the event's kind and gender, while the scoring flag, type,
// division and number are read from the Event table. Rows of the result start at 1, with columns 0
// to 4; with no event taken the grid stays empty and lastTaken is 0.
common::GridArray CompletedDualEvents(const GridArray& list, database::MeetSession& session, int throughEvent,
                                      int division, int& lastTaken)
{
    db::Database& meet = session.MeetDatabase();
    const common::MeetSettingsRecord& settings = session.MeetSettings();
    GridArray dualEvents;
    lastTaken = 0;
    // An event listed with more than one completed round counts once.
    QSet<qint64> taken;
    for (int r = list.firstRow(); r <= list.lastRow() && list.rowCount() > 0; ++r) {
        const QString status = list.text(r, RunListColumn::StatusWord);
        if (status != u"Scored"_s && status != u"Done"_s)
            continue;
        const qint64 eventPtr = list.text(r, RunListColumn::EventPtr).toLongLong();
        const auto event = meet.selectFirst(u"SELECT * FROM Event WHERE Event_ptr = ?"_s, {eventPtr});
        // An event that is no longer in the Event table is passed over like one that does not
        // score.
        if (!event || !event->toBool(u"Score_event"_s) || !common::CountsInDualScore(event->text(u"Event_Type"_s)))
            continue;
        // Division 0 means no filter by division.
        if (division > 0 && settings.Meet_meettype == 2 && common::leadingNumber(event->text(u"Div_no"_s)) != division)
            continue;
        // The limit is inclusive and compares event numbers, not list positions: through event 8,
        // event 8 counts and event 9 does not, wherever they stand in the list.
        if (settings.thrucurrentevt_teamscore && event->toInt(u"Event_no"_s) > throughEvent)
            continue;
        // Tested after the other conditions, so a repeated round neither adds a row nor moves
        // lastTaken.
        if (taken.contains(eventPtr))
            continue;
        taken.insert(eventPtr);
        const int n = dualEvents.rowCount() + 1;
        // The first row sets up the bounds and the five columns; later rows extend the grid and
        // must keep what is already in it.
        if (n == 1)
            dualEvents.redim(1, 1, 0, 4);
        else
            dualEvents.redimPreserve(n);
        dualEvents.set(n, 0, eventPtr);
        dualEvents.set(n, 1, list.text(r, RunListColumn::IndRel));
        dualEvents.set(n, 2, list.text(r, RunListColumn::EventGender));
        dualEvents.set(n, 3, event->text(u"Preheat_order"_s).trimmed().toUpper() == u"A"_s);
        dualEvents.set(n, 4, settings.diffpts_eachdivision ? QString::number(division) : u"0"_s);
        lastTaken = r;
    }
    return dualEvents;
}

// Reads the computed grid by position: 0 gender, 1 and 2 team A's name and points, 3 and 4 team
// B's, 5 and 6 the two team numbers. The order of the pairings is kept; just the two sides within
// a pairing may change places.
QList<PairingScore> LeadingTeamsFirst(const GridArray& pairScores)
{
    QList<PairingScore> pairings;
    for (int i = pairScores.firstRow(); i <= pairScores.lastRow() && pairScores.rowCount() > 0; ++i) {
        const Decimal a = common::DualScorePoints(pairScores.value(i, 2));
        const Decimal b = common::DualScorePoints(pairScores.value(i, 4));
        const qint64 aNo = pairScores.value(i, 5).toLongLong();
        const qint64 bNo = pairScores.value(i, 6).toLongLong();
        // Strictly greater, so at 72.5 to 72.5 team B is put first. leaderIsTeamA records the
        // outcome, which lets setPanelRow restore the original order.
        const bool aLeads = a > b;
        pairings.append({pairScores.text(i, 0), aLeads ? aNo : bNo, aLeads ? bNo : aNo,
                         aLeads ? pairScores.text(i, 1) : pairScores.text(i, 3),
                         aLeads ? pairScores.text(i, 3) : pairScores.text(i, 1), aLeads ? a : b, aLeads ? b : a, aLeads});
    }
    return pairings;
}

namespace {

// The panel's row of a pairing: the gender (a word in the full layout), the leading team and its
// points, the other team and its points, and the pairing's two team numbers in its own order.
void setPanelRow(GridArray& teamScores, int row, const PairingScore& p, RunLayout layout,
                 const common::SystemFormats& formats)
{
    const QString& g = p.gender;
    teamScores.set(row, 0, layout == RunLayout::Large ? (g == u"M"_s ? u"Male"_s : g == u"F"_s ? u"Female"_s : g) : g);
    teamScores.set(row, 1, p.leaderName);
    teamScores.set(row, 2, DualPanelPoints(common::DualScorePointsText(p.leaderPoints, formats)));
    teamScores.set(row, 3, p.otherName);
    teamScores.set(row, 4, DualPanelPoints(common::DualScorePointsText(p.otherPoints, formats)));
    // Undoes the swap for the numbers. With team A 12, team B 7 and B leading, leader is 7 and
    // other is 12, yet columns 5 and 6 receive 12 and 7.
    teamScores.set(row, 5, p.leaderIsTeamA ? p.leader : p.other);
    teamScores.set(row, 6, p.leaderIsTeamA ? p.other : p.leader);
}

} // namespace

// Runs in three stages: compute the scores, fill the panel grid, then write and perhaps print the
// report. The result tells about the first stage, so a missing report database or a failed
// printout still returns true with the panel filled.
bool BuildDualMeetScores(GridArray& teamScores, bool print, int throughEvent, int division, DualScoresInput& input)
{
    database::MeetSession& session = input.session;
    db::Database& meet = session.MeetDatabase();
    ui::Prompt& prompt = session.prompt();
    const auto& settings = session.MeetSettings();
    const GridArray& list = input.eventList;
    // Cleared before anything can fail, so the scores of an earlier call do not remain in the
    // panel when no event counts.
    teamScores = GridArray();
    bool ok = false;
    try {
        int lastTaken = 0;
        const GridArray dualEvents = CompletedDualEvents(list, session, throughEvent, division, lastTaken);
        if (dualEvents.rowCount() == 0) {
            prompt.message(u"No events have been completed or none set to score !"_s);
            return false;
        }
        // Two or three teams are paired without being asked, as the pairings dialog pairs them.
        EnsureDualPairings(meet, settings);
        // Needs the pairings in the table, so it must come after EnsureDualPairings. With four or
        // more teams and none stored, that call adds nothing.
        if (!common::ComputeDualMeetScores(dualEvents, teamScores, meet, session.services(), prompt)) {
            prompt.message(u"Cannot create dual meet scores.\r"
                           u"Make sure dual meet team pairings have been set-up in Entry / Scoring Preferences."_s);
            return false;
        }
        // Set before the report work begins; an exception thrown from here on is reported but does
        // not turn the result into false.
        ok = true;
        const common::SystemFormats& formats = session.services().formats();
        // The lines must be taken out before the loop, because setPanelRow overwrites the same
        // grid that they are read from.
        const QList<PairingScore> lines = LeadingTeamsFirst(teamScores);
        for (int i = 0; i < lines.size(); ++i)
            setPanelRow(teamScores, teamScores.firstRow() + i, lines.at(i), input.layout, formats);

        reports::ReportPrintContext* printing = input.printing;
        db::Database* report = printing ? printing->ReportDatabase : nullptr;
        if (!report || !report->isOpen()) {
            prompt.message(u"Problem entering report parameters !"_s);
            return ok;
        }
        {
            // The block ends the life of the parameters row before the transaction on the same
            // report database starts.
            reports::ParametersRow row(*report);
            if (!reports::FillReportParameters(row, u"B"_s, 11, reports::CurrentReportHeader(session, printing->PaperSize), printing->Labels)) {
                prompt.message(u"Problem entering report parameters !"_s);
                return ok;
            }
            QString title = printing->Labels.label(u"l_DualMeetScores"_s);
            // lastTaken is a real list row here, since the function has already left when no event
            // was taken. The title names the last event in list order.
            if (settings.thrucurrentevt_teamscore)
                title += u" - "_s + printing->Labels.label(u"l_ThroughEvent"_s) + u' '
                    + list.text(lastTaken, RunListColumn::ShownNumber);
            if (division > 0 && settings.Meet_meettype == 2)
                title += u" - "_s + database::GetDivisionName(division, session);
            row.set(u"rept_title"_s, title.left(90));
            row.set(u"sep_pages"_s, false);
            row.save();
        }
        // The old rows are deleted and the new ones added in one transaction, so the report table
        // changes as a whole.
        db::Transaction transaction(*report);
        report->execute(u"DELETE FROM dualscores"_s);
        for (int i = 0; i < lines.size(); ++i) {
            const PairingScore& l = lines.at(i);
            db::NewRow line = report->addNew(u"dualscores"_s);
            // Numbers the lines from 1 in the order of the pairings, the same order as the panel.
            line.set(u"Score_seq"_s, i + 1);
            line.set(u"page_title"_s, printing->Labels.label(l.gender == u"M"_s ? u"l_men"_s : u"l_women"_s).left(70));
            line.set(u"team_gender"_s, l.gender.left(1));
            line.set(u"ateam_name"_s, l.leaderName.left(44));
            line.set(u"bteam_name"_s, l.otherName.left(44));
            // The report keeps the points text with its full decimals; the shortening by
            // DualPanelPoints applies to the panel alone.
            line.set(u"ateam_pts"_s, common::DualScorePointsText(l.leaderPoints, formats).left(7));
            line.set(u"bteam_pts"_s, common::DualScorePointsText(l.otherPoints, formats).left(7));
            line.update();
        }
        transaction.commit();

        // The printing context needs no test of its own: without one there is no report database,
        // and the function has returned above.
        if (print && input.control) {
            reports::ReportRun run;
            run.templateName = u"zorvdualscores"_s;
            run.windowTitle = u"Team Scores"_s;
            run.pdfFile = input.pdfFile;
            reports::PrintReport(*input.control, *printing, run, prompt);
        }
    } catch (const std::exception& e) {
        prompt.error(u"Error: "_s + errors::failureOfCommand(u"Dual meet scores"_s, e));
    }
    return ok;
}

// Works on local grids and assigns both outputs at the very end, which is what leaves them
// unchanged on false.
bool CurrentDualPanel(GridArray& teamScores, QString& caption, const DualScoresInput& input)
{
    database::MeetSession& session = input.session;
    const int style = session.MeetSettings().meet_meetstyle;
    if (style != 2 && style != 3)
        return false; // only dual meets score by pairings
    // The standings the scoreboard shows too: two rows a pairing, its leading team first.
    GridArray standings;
    int throughEvent = 0;
    if (!TeamStandings(standings, throughEvent, QString(), 0, &input.eventList, session, session.prompt()))
        return false;
    namespace col = StandingColumn;
    // Rows 1 and 2 are the first pairing, 3 and 4 the second: six standings rows give three
    // pairings, and pairing 2 has its leader in row 3 and the other team in row 4.
    const int pairings = standings.rowCount() / 2;
    GridArray rows(1, pairings, 0, 6);
    for (int i = 1; i <= pairings; ++i) {
        const int leader = 2 * i - 1;
        const int other = 2 * i;
        const PairingScore p{standings.text(leader, col::Gender),
                             standings.value(leader, col::TeamNo).toLongLong(),
                             standings.value(other, col::TeamNo).toLongLong(),
                             standings.text(leader, col::Name),
                             standings.text(other, col::Name),
                             Decimal::fromSingle(standings.value(leader, col::Points).toFloat()),
                             Decimal::fromSingle(standings.value(other, col::Points).toFloat()),
                             standings.value(leader, col::TeamA).toBool()};
        setPanelRow(rows, i, p, input.layout, session.services().formats());
    }
    teamScores = rows;
    // Division 0 gives the caption without a division name, as the standings above were also asked
    // for with division 0.
    caption = TeamScoresCaption(throughEvent, 0, session);
    return true;
}

// Goes over the list twice: first to find the highest number among the scored events, then to
// collect the events up to it. On false pairScores is unchanged, but throughEvent has already been
// set.
bool CurrentPairingScores(GridArray& pairScores, int& throughEvent, const GridArray& list,
                          database::MeetSession& session, ui::Prompt& prompt)
{
    // Through the last event scored so far, when the scores go through the current event.
    throughEvent = 0;
    bool anyScored = false;
    for (int r = list.firstRow(); r <= list.lastRow() && list.rowCount() > 0; ++r) {
        // Stricter than CompletedDualEvents, which also takes "Done". With events 3 and 8 scored
        // and event 10 done, the limit is 8, so event 10 stays out when the meet counts through
        // the current event and may count otherwise.
        if (list.text(r, RunListColumn::StatusWord) != u"Scored"_s)
            continue;
        anyScored = true;
        if (const auto event = session.MeetDatabase().selectFirst(u"SELECT Event_no FROM Event WHERE Event_ptr = ?"_s,
                                                                  {list.text(r, RunListColumn::EventPtr).toLongLong()}))
            throughEvent = std::max(throughEvent, event->toInt(u"Event_no"_s));
    }
    if (!anyScored)
        return false;
    // Required by the call, but its value is not used here.
    int lastTaken = 0;
    const GridArray dualEvents = CompletedDualEvents(list, session, throughEvent, 0, lastTaken);
    GridArray scores;
    // The empty test comes first, so the scores are not computed from a grid without rows.
    if (dualEvents.rowCount() == 0
        || !common::ComputeDualMeetScores(dualEvents, scores, session.MeetDatabase(), session.services(), prompt))
        return false;
    pairScores = scores;
    return true;
}

} // namespace velmora::run::scoring
