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

#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;
using velmora::common::Decimal;
using velmora::common::GridArray;

namespace velmora::run::scoring {
namespace {

QString errorText(const std::exception& e)
{
    if (const auto* error = dynamic_cast<const errors::Error*>(&e))
        return error->text();
    return QString::fromUtf8(e.what());
}

} // namespace

QString DualPanelPoints(const QString& pointsText)
{
    QString s = pointsText;
    if (s.endsWith(u"00"_s))
        s.chop(3);
    else if (s.endsWith(u'0'))
        s.chop(1);
    if (s.trimmed().isEmpty())
        s = u"0"_s;
    return s;
}

QString TeamScoresCaption(int eventNo, int division, const database::MeetSession& session)
{
    const auto& settings = session.MeetSettings();
    QString caption = settings.thrucurrentevt_teamscore ? u"Team Scores thru Event "_s + QString::number(eventNo)
                                                        : u"Team Scores for All Completed Events"_s;
    if (settings.Meet_meettype == 2 && division >= 1) {
        const QString name = database::GetDivisionName(division, session).trimmed();
        if (!name.isEmpty())
            caption = name + u' ' + caption;
    }
    return caption;
}

namespace {

struct DualLine {
    QString gender, leader, other, leaderPoints, otherPoints;
};

// The completed, scoring events of the list, each once, as ComputeDualMeetScores takes them;
// `lastTaken` is the list row of the last one.
GridArray collectDualEvents(const GridArray& list, db::Database& meet, const common::MeetSettingsRecord& settings,
                            int throughEvent, int division, int& lastTaken)
{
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
        if (!event || !event->toBool(u"Score_event"_s) || !common::CountsInDualScore(event->text(u"Event_Type"_s)))
            continue;
        if (division > 0 && settings.Meet_meettype == 2 && common::leadingNumber(event->text(u"Div_no"_s)) != division)
            continue;
        if (settings.thrucurrentevt_teamscore && event->toInt(u"Event_no"_s) > throughEvent)
            continue;
        if (taken.contains(eventPtr))
            continue;
        taken.insert(eventPtr);
        const int n = dualEvents.rowCount() + 1;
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

// The panel's rows from the pairings' totals: each pairing's leading team first, its points cut
// to hundredths; the texts of the report rows come back.
QList<DualLine> leadingTeamsFirst(GridArray& teamScores, RunLayout layout, const common::SystemFormats& formats)
{
    auto pointsText = [&](const Decimal& cut) { return common::DualScorePointsText(cut, formats); };
    QList<DualLine> lines;
    for (int i = teamScores.firstRow(); i <= teamScores.lastRow() && teamScores.rowCount() > 0; ++i) {
        const Decimal a = common::DualScorePoints(teamScores.value(i, 2));
        const Decimal b = common::DualScorePoints(teamScores.value(i, 4));
        const bool aLeads = a > b;
        lines.append({teamScores.text(i, 0), aLeads ? teamScores.text(i, 1) : teamScores.text(i, 3),
                      aLeads ? teamScores.text(i, 3) : teamScores.text(i, 1), pointsText(aLeads ? a : b),
                      pointsText(aLeads ? b : a)});
    }
    for (int i = 0; i < lines.size(); ++i) {
        const DualLine& line = lines.at(i);
        const int row = teamScores.firstRow() + i;
        if (layout == RunLayout::Large)
            teamScores.set(row, 0, line.gender == u"M"_s ? u"Male"_s : line.gender == u"F"_s ? u"Female"_s : line.gender);
        teamScores.set(row, 1, line.leader);
        teamScores.set(row, 2, DualPanelPoints(line.leaderPoints));
        teamScores.set(row, 3, line.other);
        teamScores.set(row, 4, DualPanelPoints(line.otherPoints));
    }
    return lines;
}

} // namespace

bool BuildDualMeetScores(GridArray& teamScores, bool print, int throughEvent, int division, DualScoresInput& input)
{
    database::MeetSession& session = input.session;
    db::Database& meet = session.MeetDatabase();
    ui::Prompt& prompt = session.prompt();
    const auto& settings = session.MeetSettings();
    const GridArray& list = input.eventList;
    teamScores = GridArray();
    bool ok = false;
    try {
        int lastTaken = 0;
        const GridArray dualEvents = collectDualEvents(list, meet, settings, throughEvent, division, lastTaken);
        if (dualEvents.rowCount() == 0) {
            prompt.message(u"No events have been completed or none set to score !"_s);
            return false;
        }
        // Two or three teams are paired without being asked, as the pairings dialog pairs them.
        EnsureDualPairings(meet, settings);
        if (!common::ComputeDualMeetScores(dualEvents, teamScores, meet, session.services(), prompt)) {
            prompt.message(u"Cannot create dual meet scores.\r"
                           u"Make sure dual meet team pairings have been set-up in Entry / Scoring Preferences."_s);
            return false;
        }
        ok = true;
        const QList<DualLine> lines = leadingTeamsFirst(teamScores, input.layout, session.services().formats());

        reports::ReportPrintContext* printing = input.printing;
        db::Database* report = printing ? printing->ReportDatabase : nullptr;
        if (!report || !report->isOpen()) {
            prompt.message(u"Problem entering report parameters !"_s);
            return ok;
        }
        {
            reports::ParametersRow row(*report);
            if (!reports::FillReportParameters(row, u"B"_s, 11, reports::CurrentReportHeader(session, printing->PaperSize), printing->Labels)) {
                prompt.message(u"Problem entering report parameters !"_s);
                return ok;
            }
            QString title = printing->Labels.label(u"l_DualMeetScores"_s);
            if (settings.thrucurrentevt_teamscore)
                title += u" - "_s + printing->Labels.label(u"l_ThroughEvent"_s) + u' '
                    + list.text(lastTaken, RunListColumn::ShownNumber);
            if (division > 0 && settings.Meet_meettype == 2)
                title += u" - "_s + database::GetDivisionName(division, session);
            row.set(u"rept_title"_s, title.left(90));
            row.set(u"sep_pages"_s, false);
            row.save();
        }
        db::Transaction transaction(*report);
        report->execute(u"DELETE FROM dualscores"_s);
        for (int i = 0; i < lines.size(); ++i) {
            const DualLine& l = lines.at(i);
            db::NewRow line = report->addNew(u"dualscores"_s);
            line.set(u"Score_seq"_s, i + 1);
            line.set(u"page_title"_s, printing->Labels.label(l.gender == u"M"_s ? u"l_men"_s : u"l_women"_s).left(70));
            line.set(u"team_gender"_s, l.gender.left(1));
            line.set(u"ateam_name"_s, l.leader.left(44));
            line.set(u"bteam_name"_s, l.other.left(44));
            line.set(u"ateam_pts"_s, l.leaderPoints.left(7));
            line.set(u"bteam_pts"_s, l.otherPoints.left(7));
            line.update();
        }
        transaction.commit();

        if (print && input.control) {
            reports::ReportRun run;
            run.templateName = u"zorvdualscores"_s;
            run.windowTitle = u"Team Scores"_s;
            run.pdfFile = input.pdfFile;
            reports::PrintReport(*input.control, *printing, run, prompt);
        }
    } catch (const std::exception& e) {
        prompt.error(u"Error: "_s + errorText(e));
    }
    return ok;
}

bool CurrentDualPanel(GridArray& teamScores, QString& caption, const DualScoresInput& input)
{
    database::MeetSession& session = input.session;
    const GridArray& list = input.eventList;
    // Through the last event scored so far, when the scores go through the current event.
    int throughEvent = 0;
    bool anyScored = false;
    for (int r = list.firstRow(); r <= list.lastRow() && list.rowCount() > 0; ++r) {
        if (list.text(r, RunListColumn::StatusWord) != u"Scored"_s)
            continue;
        anyScored = true;
        if (const auto event = session.MeetDatabase().selectFirst(u"SELECT Event_no FROM Event WHERE Event_ptr = ?"_s,
                                                                  {list.text(r, RunListColumn::EventPtr).toLongLong()}))
            throughEvent = std::max(throughEvent, event->toInt(u"Event_no"_s));
    }
    if (!anyScored)
        return false;
    int lastTaken = 0;
    const GridArray dualEvents =
        collectDualEvents(list, session.MeetDatabase(), session.MeetSettings(), throughEvent, 0, lastTaken);
    GridArray scores;
    if (dualEvents.rowCount() == 0
        || !common::ComputeDualMeetScores(dualEvents, scores, session.MeetDatabase(), session.services(), session.prompt()))
        return false;
    leadingTeamsFirst(scores, input.layout, session.services().formats());
    teamScores = scores;
    caption = TeamScoresCaption(throughEvent, 0, session);
    return true;
}

} // namespace velmora::run::scoring
