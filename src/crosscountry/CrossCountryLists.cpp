#include "crosscountry/CrossCountryLists.h"

#include "common/MarkDisplay.h"
#include "common/Names.h"
#include "common/TextHelpers.h"
#include "crosscountry/ChuteRanks.h"
#include "crosscountry/ChuteTimes.h"
#include "database/MeetSession.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"
#include "reports/ReportParameters.h"
#include "reports/ReportPrinting.h"
#include "reports/ResultsListTexts.h"

#include <QFile>
#include <QHash>

using namespace Qt::StringLiterals;

namespace velmora::crosscountry {

namespace {

const QString ListTemplate = u"zorvresults1colcourier"_s;

// The template is there, or "Can't find " and its path.
bool templateThere(ui::Prompt& prompt)
{
    const QString path = reports::reportTemplatePath(ListTemplate);
    if (QFile::exists(path))
        return true;
    prompt.message(u"Can't find "_s + path);
    return false;
}

ListOutcome printList(database::MeetSession& session, ListPrint& print)
{
    reports::ReportRun run;
    run.templateName = ListTemplate;
    run.windowTitle = print.printing.Labels.label(u"l_results"_s);
    run.pdfFile = print.pdfFile;
    return reports::PrintReport(print.control, print.printing, run, session.prompt()) ? ListOutcome::Printed
                                                                                       : ListOutcome::NotPrinted;
}

// A list's failure is told once; nothing is printed.
template <class Work>
ListOutcome guarded(database::MeetSession& session, Work work)
{
    try {
        return work();
    } catch (const std::exception& e) {
        session.prompt().error(u"Error: "_s + reports::FailureDescription(e));
        return ListOutcome::Failed;
    }
}

void emptyPlainLines(database::MeetSession& session)
{
    session.ReportDatabase().execute(u"DELETE FROM resultsplain"_s);
}

QString chuteSuffix(const reports::MainLanguageLabels& labels, int chute)
{
    return u" "_s + labels.label(u"l_chute"_s) + u" "_s + QString::number(chute);
}

} // namespace

common::GridArray RaceResultRows(database::MeetSession& session, qint32 eventPtr, bool multipleChutes,
                                 bool roundUpToSeconds, QString* eventNumberText)
{
    db::Database& meet = session.MeetDatabase();
    const common::MeetSettingsRecord& settings = session.MeetSettings();
    const auto event = meet.selectFirst(u"SELECT * FROM Event WHERE Event_ptr = ?"_s, {eventPtr});
    const QString stroke = event ? event->text(u"Event_stroke"_s) : QString();
    const QString kind = event ? event->text(u"Event_Type"_s).left(1).toUpper() : QString();
    if (eventNumberText)
        *eventNumberText = event ? event->text(u"Event_no"_s) + event->text(u"Event_ltr"_s).trimmed() : QString();
    const bool scored = kind == u"C"_s || kind == u"R"_s;
    const auto ranks = meet.select(u"SELECT * FROM CCrank WHERE Event_ptr = ? AND Chute_no > 0 AND Chute_no < 11 ORDER BY "_s
                                       + (multipleChutes ? u"Fin_place"_s : u"Chute_rank"_s),
                                   {eventPtr});
    common::GridArray rows(1, std::max<int>(1, int(ranks.size())), 0, TimeLastColumn);
    QHash<qint64, QString> teams; // the team cells by number

    int n = 0;
    for (const db::Row& rank : ranks) {
        const qint64 athNo = ReadWholeNumber(rank.text(u"Ath_no"_s));
        std::optional<db::Row> athlete;
        if (athNo >= 1)
            athlete = meet.seek(u"Athlete"_s, u"athno"_s, {athNo});
        if (!athlete && athNo != -9)
            continue;
        const float time = float(rank.toDouble(u"Fin_Time"_s));
        if (time == 0)
            continue;
        QString compNo = u"-9"_s, name = u"Unknown"_s, team = u" "_s, age = u" "_s;
        if (athlete) {
            compNo = QString::number(ReadWholeNumber(athlete->text(u"Comp_no"_s)));
            const qint64 teamNo = ReadWholeNumber(athlete->text(u"Team_no"_s));
            auto found = teams.constFind(teamNo);
            if (found == teams.constEnd())
                found = teams.insert(teamNo, TeamCell(meet, teamNo));
            team = *found;
            if (team != u" "_s && settings.Use_hometown && !athlete->text(u"Home_city"_s).trimmed().isEmpty())
                team = common::FormatLastFirst(athlete->text(u"Home_city"_s), athlete->text(u"Home_state"_s), settings);
            name = common::FormatAthleteName(athlete->text(u"Last_name"_s), athlete->text(u"First_name"_s),
                                             athlete->text(u"Initial"_s), athlete->text(u"Pref_name"_s),
                                             settings.Lastname_first, athlete->text(u"Ath_stat"_s), settings);
            age = common::FormatAgeColumn(athlete->text(u"Schl_yr"_s), int(ReadWholeNumber(athlete->text(u"Ath_age"_s))),
                                          athlete->date(u"Birth_date"_s), false, settings);
        }
        const bool hand = rank.toBool(u"Fin_hand"_s);
        QString timeText = common::FormatMark(time, u"T"_s, u"M"_s, stroke, u"Y"_s, false, hand,
                                              settings.roundresults_uptotenths, roundUpToSeconds, session.services());
        if (hand)
            timeText += u"h"_s;
        const qint64 points = ReadWholeNumber(rank.text(u"Ev_score"_s));
        ++n;
        rows.set(n, TimeColumn::CompNo, compNo);
        rows.set(n, TimeColumn::Time, timeText);
        rows.set(n, TimeColumn::Name, name);
        rows.set(n, TimeColumn::Unused, age);
        rows.set(n, TimeColumn::Team, team);
        rows.set(n, TimeColumn::Spacer, scored && points != 0 ? QString::number(points) : u" "_s);
    }
    if (n == 0)
        return common::GridArray();
    rows.redimPreserve(n);
    return rows;
}

ListOutcome ListRaceResults(database::MeetSession& session, qint32 eventPtr, const QString& eventTitle,
                            bool multipleChutes, bool roundUpToSeconds, bool flatHtml, ListPrint& print)
{
    return guarded(session, [&] {
        QString numberText;
        const common::GridArray rows = RaceResultRows(session, eventPtr, multipleChutes, roundUpToSeconds, &numberText);
        if (!templateThere(session.prompt()))
            return ListOutcome::TemplateMissing;
        emptyPlainLines(session);
        if (rows.rowCount() == 0) {
            session.prompt().message(u"No data for report.\rMatch ranks and times."_s);
            return ListOutcome::NoData;
        }
        const reports::MainLanguageLabels& labels = print.printing.Labels;
        reports::WriteResultsParameters(session.ReportDatabase(), rows, labels.label(u"l_rankings"_s),
                                        {eventPtr, eventTitle, numberText}, true, false,
                                        reports::CurrentReportHeader(session, print.printing.PaperSize), labels,
                                        session.prompt());
        if (flatHtml)
            return reports::WriteResultsHtml(session.ReportDatabase(), u"F"_s + numberText, print.chooser, session.prompt())
                       ? ListOutcome::HtmlWritten
                       : ListOutcome::NotPrinted;
        return printList(session, print);
    });
}

ListOutcome ListChuteRanks(database::MeetSession& session, const ChuteRanks& ranks, const QString& eventName,
                           ListPrint& print)
{
    return guarded(session, [&] {
        const reports::MainLanguageLabels& labels = print.printing.Labels;
        const QString suffix = ranks.MultipleChutes ? chuteSuffix(labels, ranks.ChuteNo) : QString();
        if (!templateThere(session.prompt()))
            return ListOutcome::TemplateMissing;
        emptyPlainLines(session);
        if (!reports::WriteRankList(session.ReportDatabase(), ranks.ChuteRankArray, labels.label(u"l_rankings"_s) + suffix,
                                    {ranks.EventPtr, eventName + suffix, ranks.EventNumberText},
                                    reports::CurrentReportHeader(session, print.printing.PaperSize), labels,
                                    session.prompt()))
            return ListOutcome::Failed;
        return printList(session, print);
    });
}

ListOutcome ListChuteTimes(database::MeetSession& session, const ChuteTimes& times, const QString& eventName,
                           ListPrint& print)
{
    return guarded(session, [&] {
        const reports::MainLanguageLabels& labels = print.printing.Labels;
        const QString suffix =
            times.MultipleChutes && !times.SelectTimes && !times.MergeChutes ? chuteSuffix(labels, times.ChuteNo) : QString();
        const QString title = labels.label(times.SelectTimes ? u"l_selecttimes"_s : u"l_results"_s) + suffix;
        if (!templateThere(session.prompt()))
            return ListOutcome::TemplateMissing;
        const common::GridArray& rows = times.ChuteTimeArray;
        bool anyTime = false;
        for (int r = rows.firstRow(); r <= rows.lastRow() && !anyTime; ++r)
            anyTime = common::LeadingNumber(rows.text(r, TimeColumn::Seconds)) > 0;
        if (!anyTime) {
            session.prompt().message(u"No times have been entered."_s);
            return ListOutcome::NoData;
        }
        emptyPlainLines(session);
        const bool full = times.SelectTimes || times.MatchRanksTimes;
        reports::WriteResultsParameters(session.ReportDatabase(), rows, title,
                                        {times.EventPtr, eventName + suffix, times.EventNumberText}, full,
                                        full && times.MergeChutes,
                                        reports::CurrentReportHeader(session, print.printing.PaperSize), labels,
                                        session.prompt());
        return printList(session, print);
    });
}

} // namespace velmora::crosscountry
