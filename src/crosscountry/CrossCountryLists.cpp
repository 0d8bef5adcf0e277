/*
 * Turns race results, chute ranks and chute times into printed lists. Each of the three list
 * functions builds rows in memory, checks that the report template exists, empties the
 * resultsplain table of the report database, has the reports code write the new lines, and then
 * prints them with one shared template. That table is shared state, so emptying, writing and
 * printing have to run in this order. ReadRaceFinishers supplies the race results from the meet
 * database, while the other two lists take rows their caller already holds. Exceptions end up in
 * GuardedList, which reports them and returns Failed.
 */
#include "crosscountry/CrossCountryLists.h"

#include "common/MarkDisplay.h"
#include "common/Names.h"
#include "common/TextHelpers.h"
#include "crosscountry/ChuteRanks.h"
#include "crosscountry/ChuteTimes.h"
#include "crosscountry/RunnerAthletes.h"
#include "database/MeetSession.h"
#include "platform/errors/Error.h"
#include "platform/ui/Prompt.h"
#include "reports/PlainTextLines.h"
#include "reports/ReportParameters.h"
#include "reports/ReportPrinting.h"
#include "reports/ResultsListTexts.h"
#include "platform/errors/WriteRefusal.h"

#include <QFile>
#include <QHash>

using namespace Qt::StringLiterals;

namespace velmora::crosscountry {

namespace {

const QString ListTemplate = u"zorvresults1colcourier"_s;

// Removes the lines of whatever list was written before, for any event, so the table holds one
// list at a time.
void emptyPlainLines(database::MeetSession& session)
{
    session.ReportDatabase().execute(u"DELETE FROM resultsplain"_s);
}

// The note under the list's last line, after a blank line; nothing when the list wrote no line.
void appendUntimedNote(database::MeetSession& session, const reports::PlainListEvent& event, const QString& note)
{
    if (note.isEmpty())
        return;
    db::Database& reportDb = session.ReportDatabase();
    // MAX over an empty table still returns one row, holding null, so the null test is what
    // recognises a list without lines.
    const auto last = reportDb.selectFirst(u"SELECT MAX(heat_seq) AS n FROM resultsplain"_s);
    if (!last || last->value(u"n"_s).isNull())
        return;
    float seq = float(last->toDouble(u"n"_s));
    const auto add = [&](int lookAhead, const QString& line) {
        reports::AddPlainTextLine(reportDb, seq, lookAhead, event.eventPtr, event.eventTitle, 1, u"I"_s,
                                  event.eventNumText, u"F"_s, u"V"_s, u" "_s, line, u" "_s);
    };
    add(2, u" "_s);
    add(1, note);
}

// The leading space lets callers append the result directly: with a label of "Chute", chute 3
// gives " Chute 3".
QString chuteSuffix(const reports::MainLanguageLabels& labels, int chute)
{
    return u" "_s + labels.label(u"l_chute"_s) + u" "_s + QString::number(chute);
}

} // namespace

// The template is there, or "Can't find " and its path.
bool ListTemplateThere(ui::Prompt& prompt)
{
    const QString path = reports::reportTemplatePath(ListTemplate);
    if (QFile::exists(path))
        return true;
    prompt.message(u"Can't find "_s + path);
    return false;
}

ListOutcome PrintList(database::MeetSession& session, ListPrint& print)
{
    reports::ReportRun run;
    run.templateName = ListTemplate;
    run.windowTitle = print.printing.Labels.label(u"l_results"_s);
    run.pdfFile = print.pdfFile;
    return reports::PrintReport(print.control, print.printing, run, session.prompt()) ? ListOutcome::Printed
                                                                                       : ListOutcome::NotPrinted;
}

// Runs the whole work of a list, so a failure at any step is told once and becomes Failed. Only
// exceptions derived from std::exception are caught here; others pass through to the caller.
ListOutcome GuardedList(database::MeetSession& session, const std::function<ListOutcome()>& work)
{
    try {
        return work();
    } catch (const std::exception& e) {
        session.prompt().error(u"Error: "_s + errors::failureOfCommand(u"The list"_s, e));
        return ListOutcome::Failed;
    }
}

// Zero or less gives an empty text, which appendUntimedNote takes as no note. One unscored
// finisher gives "Not listed: 1 finisher without a time."; three scored ones give "Not listed or
// scored: 3 finishers without a time."
QString UntimedFinishersText(int untimed, bool scored)
{
    if (untimed <= 0)
        return {};
    return (scored ? u"Not listed or scored: "_s : u"Not listed: "_s) + QString::number(untimed)
           + (untimed == 1 ? u" finisher without a time."_s : u" finishers without a time."_s);
}

// Returns the finishers that have a time, in finish-place order for several chutes and in
// chute-rank order for one. `facts` and `untimed` may be null. If the event is not found, the
// facts keep their defaults and the ranks are still read.
std::vector<RaceFinisher> ReadRaceFinishers(database::MeetSession& session, qint32 eventPtr, bool multipleChutes,
                                            bool roundUpToSeconds, RaceFacts* facts, int* untimed)
{
    if (untimed)
        *untimed = 0;
    db::Database& meet = session.MeetDatabase();
    const common::MeetSettingsRecord& settings = session.MeetSettings();
    const auto event = meet.selectFirst(u"SELECT * FROM Event WHERE Event_ptr = ?"_s, {eventPtr});
    RaceFacts race;
    if (event) {
        // Number 12 with letter A becomes "12A"; an event without a letter keeps just its number.
        race.numberText = event->text(u"Event_no"_s) + event->text(u"Event_ltr"_s).trimmed();
        race.stroke = event->text(u"Event_stroke"_s);
        race.kind = event->text(u"Event_Type"_s).left(1).toUpper();
        race.gender = event->text(u"Event_gender"_s);
        race.measure = event->text(u"Res_Meas"_s);
        race.distance = common::LeadingNumber(event->text(u"Event_dist"_s));
        race.relaySize = int(ReadWholeNumber(event->text(u"Relay_size"_s)));
    }
    if (facts)
        *facts = race;
    // The ranks with their athletes and teams, in one pass; a field is found by its position.
    enum { AthNo, FinTime, ChuteNo, ChuteRank, MultiAge, DivNo, FinHand, EvScore, Athlete };
    // The selected columns must stay in the order of the enum above: eight rank fields at
    // positions 0 to 7, then the athlete columns from position 8, where ReadRunnerAthlete starts
    // reading. Only chutes 1 to 10 are taken, so a rank with chute 0 or 11 is not listed.
    db::Query ranks = meet.query(u"SELECT r.Ath_no, r.Fin_Time, r.Chute_no, r.Chute_rank, r.multi_age, r.Div_no, "_s
                                   u"r.Fin_hand, r.Ev_score, "_s
                                       + RunnerAthleteColumns() + u" FROM CCrank r"_s + RunnerAthleteJoins(u"r"_s)
                                       + u" WHERE r.Event_ptr = ? AND r.Chute_no > 0 AND r.Chute_no < 11 ORDER BY r."_s
                                       + (multipleChutes ? u"Fin_place"_s : u"Chute_rank"_s),
                                   {eventPtr});
    TeamCells teams;

    std::vector<RaceFinisher> finishers;
    while (ranks.next()) {
        const db::Row& rank = ranks.row();
        RaceFinisher f;
        f.athNo = WholeNumberAt(rank, AthNo);
        const RunnerAthlete athlete = ReadRunnerAthlete(rank, Athlete);
        // Number -9 marks an unknown runner, who stays in the list. Any other rank without an
        // athlete is dropped here, ahead of the time test, and so is not counted in `untimed`.
        if (!athlete.found && f.athNo != -9)
            continue;
        const QVariant time = rank.value(FinTime);
        // A null time and a stored 0 both mean no time: the rank is counted but not listed.
        f.seconds = time.isNull() ? 0.0F : float(time.toDouble());
        if (f.seconds == 0) {
            if (untimed)
                ++*untimed;
            continue;
        }
        f.chute = int(WholeNumberAt(rank, ChuteNo));
        f.chuteRank = WholeNumberAt(rank, ChuteRank);
        // Packs two numbers into one key: multi_age 2 and Div_no 15 give 2015. Keys stay distinct
        // as long as Div_no lies between 0 and 999.
        f.group = WholeNumberAt(rank, MultiAge) * 1000 + WholeNumberAt(rank, DivNo);
        // These values remain for the unknown runner; a found athlete overwrites them below.
        f.compNo = u"-9"_s;
        f.name = u"Unknown"_s;
        f.team = u" "_s;
        f.age = u" "_s;
        if (athlete.found) {
            f.compNo = QString::number(athlete.compNo);
            f.teamNo = athlete.teamNo;
            f.team = teams.of(athlete);
            // A single space stands for no team. The team name is kept here because the hometown
            // may replace `f.team` just below.
            f.teamName = f.team == u" "_s ? QString() : f.team;
            f.teamAbbr = athlete.teamAbbr;
            f.athleteStatus = athlete.status;
            f.teamStatus = athlete.teamStatus;
            // The hometown replaces only a team that is there, so a runner without a team keeps
            // the blank even when a home city is known.
            if (f.team != u" "_s && settings.Use_hometown && !athlete.homeCity.trimmed().isEmpty())
                f.team = common::FormatLastFirst(athlete.homeCity, athlete.homeState, settings);
            f.name = common::FormatAthleteName(athlete.lastName, athlete.firstName, athlete.initial, athlete.prefName,
                                               settings.Lastname_first, athlete.status, settings);
            f.age = common::FormatAgeColumn(athlete.schoolYear, athlete.age, athlete.birthDate, false, settings);
        }
        const QVariant hand = rank.value(FinHand);
        f.hand = !hand.isNull() && hand.toBool();
        f.timeText = common::FormatMark(f.seconds, u"T"_s, u"M"_s, race.stroke, u"Y"_s, false, f.hand,
                                        settings.roundresults_uptotenths, roundUpToSeconds, session.services());
        if (f.hand)
            f.timeText += u"h"_s;
        f.points = WholeNumberAt(rank, EvScore);
        finishers.push_back(std::move(f));
    }
    return finishers;
}

// Lays the finishers out as rows 1 to n in the columns of the time list. A race without timed
// finishers gives a default array, which ListRaceResults recognises by its row count of 0; the
// event number and the untimed count are filled in even then.
common::GridArray RaceResultRows(database::MeetSession& session, qint32 eventPtr, bool multipleChutes,
                                 bool roundUpToSeconds, QString* eventNumberText, int* untimed)
{
    RaceFacts race;
    const std::vector<RaceFinisher> finishers =
        ReadRaceFinishers(session, eventPtr, multipleChutes, roundUpToSeconds, &race, untimed);
    if (eventNumberText)
        *eventNumberText = race.numberText;
    if (finishers.empty())
        return common::GridArray();
    // Points are shown only for events whose type starts with C or R, in either case, and only
    // when they are not 0; otherwise the cell holds a space.
    const bool scored = race.kind == u"C"_s || race.kind == u"R"_s;
    common::GridArray rows(1, int(finishers.size()), 0, TimeLastColumn);
    int n = 0;
    for (const RaceFinisher& f : finishers) {
        ++n;
        rows.set(n, TimeColumn::CompNo, f.compNo);
        rows.set(n, TimeColumn::Time, f.timeText);
        rows.set(n, TimeColumn::Name, f.name);
        // This list puts the age into column 5 and the points into column 12, both of which the
        // time list leaves unfilled.
        rows.set(n, TimeColumn::Unused, f.age);
        rows.set(n, TimeColumn::Team, f.team);
        rows.set(n, TimeColumn::Spacer, scored && f.points != 0 ? QString::number(f.points) : u" "_s);
    }
    return rows;
}

namespace {

// The window's busy state from the moment a list is known to print to the end of its run.
class BusyWhileListing {
public:
    explicit BusyWhileListing(ListPrint& print) : m_print(print) {}
    ~BusyWhileListing()
    {
        // A list that ends before start() was called, for example because the template is missing,
        // never touches the busy state.
        if (m_started)
            m_print.busy(false);
    }
    // A copy would switch the busy state off a second time, possibly while the list still runs.
    BusyWhileListing(const BusyWhileListing&) = delete;
    BusyWhileListing& operator=(const BusyWhileListing&) = delete;
    void start()
    {
        // Without a busy callback nothing happens, and a second call does not report busy again.
        if (m_print.busy && !m_started) {
            m_started = true;
            m_print.busy(true);
        }
    }

private:
    ListPrint& m_print;
    bool m_started = false;
};

} // namespace

ListOutcome ListRaceResults(database::MeetSession& session, qint32 eventPtr, const QString& eventTitle,
                            bool multipleChutes, bool roundUpToSeconds, bool flatHtml, ListPrint& print)
{
    return GuardedList(session, [&] {
        QString numberText;
        int untimed = 0;
        const common::GridArray rows =
            RaceResultRows(session, eventPtr, multipleChutes, roundUpToSeconds, &numberText, &untimed);
        // Checked before the table is emptied, so a missing template leaves the earlier lines in
        // place.
        if (!ListTemplateThere(session.prompt()))
            return ListOutcome::TemplateMissing;
        // Emptied before the test for rows, so a race without data does not leave another list's
        // lines behind.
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
        // Has to follow the writing of the results, because the note continues from the highest
        // heat_seq in the table.
        appendUntimedNote(session, {eventPtr, eventTitle, numberText}, UntimedFinishersText(untimed, false));
        if (flatHtml)
            return reports::WriteResultsHtml(session.ReportDatabase(), u"F"_s + numberText, print.chooser, session.prompt())
                       ? ListOutcome::HtmlWritten
                       : ListOutcome::NotPrinted;
        return PrintList(session, print);
    });
}

ListOutcome ListChuteRanks(database::MeetSession& session, const ChuteRanks& ranks, const QString& eventName,
                           ListPrint& print)
{
    // Lives outside the guarded work, so the busy state ends only after GuardedList has returned,
    // including after it has reported a failure.
    BusyWhileListing busy(print);
    return GuardedList(session, [&] {
        const reports::MainLanguageLabels& labels = print.printing.Labels;
        // The suffix goes on both the title and the event name, and stays empty for a race of one
        // chute.
        const QString suffix = ranks.MultipleChutes ? chuteSuffix(labels, ranks.ChuteNo) : QString();
        if (!ListTemplateThere(session.prompt()))
            return ListOutcome::TemplateMissing;
        busy.start();
        emptyPlainLines(session);
        if (!reports::WriteRankList(session.ReportDatabase(), ranks.ChuteRankArray, labels.label(u"l_rankings"_s) + suffix,
                                    {ranks.EventPtr, eventName + suffix, ranks.EventNumberText},
                                    reports::CurrentReportHeader(session, print.printing.PaperSize), labels,
                                    session.prompt()))
            return ListOutcome::Failed;
        return PrintList(session, print);
    });
}

// Prints the list as the object holds it, without reading the meet again, so values typed but not
// yet saved are printed too.
ListOutcome ListChuteTimes(database::MeetSession& session, const ChuteTimes& times, const QString& eventName,
                           ListPrint& print)
{
    BusyWhileListing busy(print);
    return GuardedList(session, [&] {
        const reports::MainLanguageLabels& labels = print.printing.Labels;
        // Only the list of a single chute names its chute; select times and a merged list do not
        // belong to one.
        const QString suffix =
            times.MultipleChutes && !times.SelectTimes && !times.MergeChutes ? chuteSuffix(labels, times.ChuteNo) : QString();
        const QString title = labels.label(times.SelectTimes ? u"l_selecttimes"_s : u"l_results"_s) + suffix;
        if (!ListTemplateThere(session.prompt()))
            return ListOutcome::TemplateMissing;
        const common::GridArray& rows = times.ChuteTimeArray;
        // A list just opened already has 160 empty rows, so the row count says nothing about data.
        // One row with more than 0 seconds is enough, and the loop stops there.
        bool anyTime = false;
        for (int r = rows.firstRow(); r <= rows.lastRow() && !anyTime; ++r)
            anyTime = common::LeadingNumber(rows.text(r, TimeColumn::Seconds)) > 0;
        if (!anyTime) {
            session.prompt().message(u"No times have been entered."_s);
            return ListOutcome::NoData;
        }
        busy.start();
        emptyPlainLines(session);
        // Select times and matched lists carry runners in their rows; the plain times of a chute
        // do not.
        const bool full = times.SelectTimes || times.MatchRanksTimes;
        reports::WriteResultsParameters(session.ReportDatabase(), rows, title,
                                        {times.EventPtr, eventName + suffix, times.EventNumberText}, full,
                                        full && times.MergeChutes,
                                        reports::CurrentReportHeader(session, print.printing.PaperSize), labels,
                                        session.prompt());
        return PrintList(session, print);
    });
}

} // namespace velmora::crosscountry
