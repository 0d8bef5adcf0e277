/*
 * Turns the ticked rounds of a meet into rows of the results table and passes them to the output
 * the layout needs: a printed template, courier text, flat HTML, AP news or masters news. The
 * builder bars a second click and makes one Run a click. Run checks the choices, fills the
 * parameters row and the event list, then takes the blocks in order. In a block, entry rows are
 * filtered into ResultLines, turned into RoundLines, sorted and written. Block numbers, caches and
 * the last block's values carry over between blocks, so the blocks must run in sequence.
 */
#include "reports/ResultsReport.h"

#include "common/AthleteData.h"
#include "common/EventList.h"
#include "common/HeatRows.h"
#include "common/InLanes.h"
#include "common/ListHelpers.h"
#include "common/MarkConversion.h"
#include "common/MarkDisplay.h"
#include "common/Names.h"
#include "common/ProgramTexts.h"
#include "common/Qualifiers.h"
#include "common/StandardTags.h"
#include "common/TextHelpers.h"
#include "common/WindReadings.h"
#include "platform/errors/Error.h"
#include "platform/errors/WriteRefusal.h"
#include "platform/ui/Messages.h"
#include "reports/EventComments.h"
#include "reports/EventRecords.h"
#include "reports/EventStandards.h"
#include "reports/EventTags.h"
#include "reports/ReportDatabase.h"
#include "reports/ResultsEventTitles.h"
#include "reports/ResultsReportKeys.h"
#include "reports/ResultsText.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace velmora::reports {

using namespace Qt::StringLiterals;

// The annotation flag matters to the one-column layout alone and the paper size to the
// three-column one. Layouts without a case, such as flat HTML and AP news, get an empty name;
// run() then builds no template path, and those two layouts return before anything is printed.
QString ResultsTemplateName(int optColumn, bool anyAnnotation, bool a4Paper)
{
    switch (optColumn) {
    case LayoutSingle:
        return anyAnnotation ? u"zorvresults1col"_s : u"zorvresults1colnorecords"_s;
    case LayoutSingleCourier:
        return u"zorvresults1colcourier"_s;
    case LayoutUsMastNews:
        // The masters lines carry no title lines of their own: this layout prints each block's
        // title above it.
        return u"zorvresultsmasters"_s;
    case LayoutDouble:
        return u"zorvresults2col"_s;
    case LayoutTriple:
        return a4Paper ? u"zorvresults3cola4"_s : u"zorvresults3col"_s;
    default:
        return {};
    }
}

namespace {

// Text columns are filled with one space rather than left empty, which is why the code tests such
// texts with common::isBlank and not with isEmpty.
const QString Blank = u" "_s;

// The number a text starts with; a decimal comma reads as the point, so "6,5" is 6.5.
double numberOf(const QString& text)
{
    // A comma is taken as the decimal sign wherever it stands, not as a thousands separator:
    // "1,500" reads as 1.5. Callers must not pass grouped numbers.
    QString t = text;
    t.replace(u',', u'.');
    return common::LeadingNumber(t);
}

QString blankIfEmpty(const QString& text)
{
    return common::isBlank(text) ? Blank : text;
}

QString fixedWidth(const QString& text, int width)
{
    // The last argument makes leftJustified cut as well as pad, so the result has exactly the
    // asked width even for a longer text.
    return text.leftJustified(width, u' ', true);
}

// The shortest decimal text of a number, in the separator in use.
QString shortDecimal(double value, const common::SystemFormats& formats)
{
    // Seven significant digits are about what a float holds. A float percentage of 97.35 widened
    // to double is 97.3499985, and this brings it back to "97.35". Trailing zeros are not printed,
    // so addLine completes the text with FormatTwoDecimals.
    QString text = QString::number(value, 'g', 7);
    if (!formats.decimalPoint)
        text.replace(u'.', u',');
    return text;
}

// The values of one event block, from its ReportEventList row and the Event row.
struct Block {
    // The members down to multPtr come from the event list through readBlockRow; row is kept so
    // that writeRound can read further cells of the same list row. The list must therefore not be
    // sorted or refilled once the blocks have started.
    int row = 0;
    QString roundLetter;
    qint64 eventPtr = 0;
    int rounds = 0;
    QString gender;
    double distance = 0;
    QString stroke;
    QString indRel;
    QString laneOrder;
    int heatsInFinalRow = 0;
    bool scoreEvent = false;
    int lowAge = 0;
    int highAge = 0;
    bool multiAge = false;
    int divNo = 0;
    QString eventSex;
    qint64 multPtr = 0;

    bool isSub() const { return multPtr >= 1; }

    // Round set-up
    int eventLowAge = 0;
    // These defaults stand when no Event row is found: roundSetUp then reckons with one final heat
    // of eight lanes, a track event measured in metric and advancement by time.
    int eventHighAge = 109;
    int nextRoundLanes = 8;
    int heatsInQtr = 3;
    int heatsInSemi = 2;
    int heatsInFinal = 1;
    QString trkField = u"T"_s;
    QString resMeas = u"M"_s;
    QString advanceBasis = u"T"_s;
    int topPerHeat = 0;
    int nextBestCount = 0;
    QString advanceText = Blank;
    qint64 nextRoundPlaces = 0;
    bool roundInLanes = false;
    QString otherMeasure;
    bool metricResults = true;
    bool heatWindRound = false;
    bool attemptWindRound = false;
    QString itemType;

    bool showSeedTime = false;
    bool showSeed = false, showFinal = false, showPrelim = false, showSemi = false, showQtr = false;
    bool crossCountry = false;
    bool jumpOff = false;
    bool pointsRound = false;

    // The four counts are added to the base height in annotations(), giving the room the block's
    // head needs above its first result row. Records, standards and qualifying marks are capped
    // there at 7, 3 and 2; the comment lines are not.
    int commentLines = 0, recordLines = 0, standardLines = 0, qualifyingLines = 0;
    float blockHeadHeight = 0;
    bool hasEventRecords = false;
    bool hasEventStandards = false;
    // recordTag reads the record's ages from columns 0 and 1, its tag from 2 and its mark from 3.
    // In the standards grid the tag is in column 0, the age range in 2 and 3 and the mark text in
    // 6.
    common::GridArray eventRecords;
    common::GridArray eventStandards;
};

// The values of one line of the shown round.
struct ResultLine {
    // Set by ownRound, or by earlierRound when the line is taken from the round before. A line
    // that ends with Included false is dropped before addLine sees it, so the other members count
    // only when this is true.
    bool Included = false;
    int HeatNo = 0;
    // 99999 stands for no heat place. It lies above any top-places limit in force, so such a line
    // cannot slip in through the heat-place test.
    qint32 HeatPlace = 99999;
    qint32 Place = 0;
    qint32 JdPlace = 0;
    bool JdApplied = false;
    bool Scratched = false;
    QString Exh = Blank;
    // Both values come from a final whose Fin_ptsplace is 999: "y" when the line has a place, "x"
    // when it has none. addLine prints a small x before the mark for either one.
    QString EntryQualStat = Blank;
    bool PriorRnd = false;
    float Mark = 0;
    bool HandTimed = false;
    QString Stat = Blank;
    QString Wind = Blank;
    QString ConvMarkText = Blank;
    float AgeGrade = 0;
    float AgePercent = 0;
    QString Note = Blank;
};

// One line of a round, the columns the results row is made of.
struct RoundLine {
    // Built from place and mark text padded with zeros, so comparing two keys as text orders the
    // lines by number.
    QString sortKey;
    bool showQtr = false;
    float height = 1;
    qint64 place = 0;
    qint64 number = 0;
    QString compNo = Blank, regText = Blank, ageText = Blank, name = Blank, teamName = Blank, teamAbbr = Blank,
            teamShort = Blank;
    bool showSeed = false, showPrelim = false, showSemi = false, showFinal = false, pointsRound = false;
    // In each group the first text is the mark and the third the standard tag. The middle one
    // differs: the final holds the record tag there, the other rounds the qualifier, so their
    // record tag is put in front of the mark instead. writeRound stores the three as _time,
    // _course and _timestd.
    std::array<QString, 3> fin{Blank, Blank, Blank}, pre{Blank, Blank, Blank}, sem{Blank, Blank, Blank},
        seed{Blank, Blank, Blank}, qtr{Blank, Blank, Blank};
    float points = 0;
    std::array<QString, 8> legs{Blank, Blank, Blank, Blank, Blank, Blank, Blank, Blank};
    int heatNo = 0;
    float mark = 0; // the shown round's mark, 0 for none
    QString wind = Blank, converted = Blank, ageGrade = Blank, percent = Blank, note = Blank;
};

QString roundPrefix(const QString& round)
{
    if (round == u"P"_s)
        return u"Pre_"_s;
    if (round == u"Q"_s)
        return u"Qtr_"_s;
    if (round == u"S"_s)
        return u"Sem_"_s;
    // Anything that is not P, Q or S reads the final's columns, and that includes an empty letter.
    // A result of precedingRound must therefore be known to be non-empty before it is passed here.
    return u"Fin_"_s;
}

// The round before the shown round, or empty when it has none.
QString precedingRound(const QString& round, int rounds)
{
    // Two rounds run P, F; three run P, S, F; four run P, Q, S, F. A letter that does not fit the
    // number of rounds, such as Q with three, gives an empty text, as P does, and callers take
    // that as no earlier round.
    if (round == u"Q"_s && rounds == 4)
        return u"P"_s;
    if (round == u"S"_s && rounds == 3)
        return u"P"_s;
    if (round == u"S"_s && rounds == 4)
        return u"Q"_s;
    if (round == u"F"_s && rounds == 2)
        return u"P"_s;
    if (round == u"F"_s && (rounds == 3 || rounds == 4))
        return u"S"_s;
    return {};
}

// One run of the report, made anew for each click so that the counters start from zero. It keeps
// references to the form and the context, which must outlive it. passesFilters leaves the line's
// athlete, team, division and exhibition flags in members, so ownRound and addLine must be called
// for that same row before the next row is tested.
class Run {
public:
    Run(ResultsReportForm& form, ResultsReportContext& c) : m_form(form), m_c(c), o(form.options) {}

    ResultsReportOutcome run();

private:
    const common::MeetSettingsRecord& s() const { return m_c.settings; }
    QString label(const QString& key) const { return m_c.labels.label(key); }
    bool pref(int index) const { return o.pref(index); }
    bool byHeat() const { return o.resultsByHeat(); }
    bool layout(int index) const { return o.optColumn == index; }

    // The field of a row of the round's entries, Null-safe: a field the row's table lacks reads
    // as Null. All rows of one query share their columns, so each name is looked up once.
    QVariant field(const db::Row& row, const QString& name) const
    {
        // Column positions are remembered by name, with -1 for a column the table lacks, so a
        // missing name is searched once too. The positions belong to one query: entries() clears
        // them whenever it reads new rows, and rows with other columns, such as athletes or teams,
        // must be read through their own methods instead.
        auto it = m_fieldIndex.constFind(name);
        if (it == m_fieldIndex.cend()) {
            int index = -1;
            for (int i = 0; i < row.count(); ++i)
                if (row.name(i).compare(name, Qt::CaseInsensitive) == 0) {
                    index = i;
                    break;
                }
            it = m_fieldIndex.insert(name, index);
        }
        return *it < 0 ? QVariant() : row.value(*it);
    }
    double num(const db::Row& row, const QString& name) const { return numberOf(field(row, name).toString()); }
    QString text(const db::Row& row, const QString& name) const
    {
        const QVariant v = field(row, name);
        return v.isNull() ? QString() : v.toString();
    }

    bool checksPass();
    void block(int row);
    void readBlockRow(Block& b, int row);
    void annotations(Block& b);
    void roundSetUp(Block& b);
    void entries(Block& b);
    void markQualifiers(const Block& b);
    bool passesFilters(Block& b, const db::Row& row);
    bool relayInAgeGroup(const Block& b, const db::Row& relay) const;
    bool athleteInAgeGroup(const Block& b, const QString& sex, int age) const;
    bool ownRound(Block& b, const db::Row& row, ResultLine& line);
    void earlierRound(Block& b, const db::Row& row, ResultLine& line);
    void addLine(Block& b, const db::Row& row, ResultLine& line);
    QString recordTag(const Block& b, const ResultLine& line) const;
    QString standardTag(const Block& b, const ResultLine& line, const QString& sortPlace, const QString& ageText,
                        const db::Row& row, QString& markText) const;
    void writeRound(Block& b);
    void complete();
    ResultsReportOutcome print();

    ResultsReportForm& m_form;
    ResultsReportContext& m_c;
    const ResultsReportOptions& o;

    // Report-wide values
    qint64 m_topHowMany = 99999;
    bool m_records = false, m_standards = false, m_qualifying = false, m_comments = false, m_compNo = false;
    bool m_mastersNews = false, m_priorResults = false, m_triple = false, m_mastersOrTriple = false;
    bool m_divisionsByTeamOrEntry = false;
    int m_relayLegs = 0;
    int m_columns = 1;
    QString m_templatePath;
    QString m_title;
    ApNewsAnswers m_ap;
    MastersNewsAnswers m_masters;
    float m_baseHeadHeight = 0;
    common::GridArray m_list;
    int m_listRows = 0;
    // Raised for each block, even one that ends without lines, and used to key the block's
    // comments, records and standards. It goes into event_ptr of the results rows, which is how
    // the annotations and the results of a block share a number.
    qint64 m_eventBlockNo = 0;
    bool m_anyCrossCountry = false;
    QString m_eventDivisionAbbr;
    // Raised only for blocks that have entry rows, so it can fall behind the event block number.
    // It is stored as event_change.
    qint64 m_roundBlockNo = 0;
    qint64 m_prevRoundBlockNo = 0;
    qint64 m_resultsRowNo = 0;
    QString m_lastCountedHeading;
    bool m_lastShowSeedTime = false;
    Block m_last;
    // Filled once before the first block and not changed afterwards. m_athlete points into this
    // hash, and an insert during the run could move the rows it points to.
    QHash<qint64, db::Row> m_athletes;
    QHash<qint64, db::Row> m_teams;
    QHash<qint64, common::TeamNameTexts> m_teamTexts; // the texts of a team, the same on every line

    // Per round
    std::vector<RoundLine> m_lines;
    QHash<qint64, QString> m_qualifierMarks; // by Ath_no or Relay_no: Q or q of a line that goes on
    common::WindReadingArray m_winds;
    int m_highestHeat = 0;
    int m_lowestHeat = 999;
    QString m_roundHeading = Blank;
    QHash<qint64, int> m_subEventDivisions; // a combined event's entries: athlete -> division
    // Mutable because field() is const and fills it on first use of a name.
    mutable QHash<QString, int> m_fieldIndex; // column of a field in the round's entry rows
    std::vector<db::Row> m_entries;           // the entry or relay rows of the last event read
    QString m_entriesSource;
    qint64 m_entriesKey = -1;
    qint64 m_lineTeamNo = 0;
    int m_lineDivNo = 0;
    bool m_athExhibition = false;
    bool m_teamExhibition = false;
    const db::Row* m_athlete = nullptr;

public:
    QString templateName;
    // What the annotation writers had to say, shown once when the run ends.
    ui::Messages m_messages;
};

// Nothing has been written or changed on the form while these checks run, so a refusal needs no
// undoing. A SessionRow of 1 or less counts as no session chosen.
bool Run::checksPass()
{
    // Session order needs a session.
    if (o.optFormat == 2 && m_form.SessionRow <= 1) {
        m_c.prompt.message(u"Session order requires a session to be selected !"_s, QString());
        return false;
    }
    bool anyChosen = false;
    const common::GridArray& list = m_form.EventList;
    for (int row = list.firstRow(); list.rowCount() > 0 && row <= list.lastRow() && !anyChosen; ++row)
        anyChosen = common::IsTickedRound(list, row);
    if (!anyChosen) {
        m_c.prompt.message(u"No events have been selected !"_s, QString());
        return false;
    }
    // The form's own lists, writers and dialogs: refuse before anything changes when the form
    // cannot give what this run needs.
    using P = ResultsReportForm::Procedure;
    // The conditions repeat those under which run() and complete() call each procedure; a new call
    // there needs its entry here. Team scores are asked for even if complete() later leaves them
    // out for a cross-country event, because the event types are not known until the blocks are
    // read.
    std::vector<P> needs;
    if (!byHeat())
        needs.push_back(P::BuildResultsEventTitle);
    if (layout(LayoutApNews))
        needs.push_back(P::WriteApNewsResults);
    if (layout(LayoutFlatHtml))
        needs.push_back(P::WriteFlatHtmlResults);
    if (layout(LayoutUsMastNews))
        needs.push_back(P::WriteMastersNewsResults);
    if (pref(PrefTeamPoints) && !layout(LayoutTriple) && !layout(LayoutApNews) && !layout(LayoutUsMastNews))
        needs.push_back(P::InsertRunningTeamScores);
    for (P need : needs)
        if (!m_form.provides(need)) {
            m_c.prompt.message(common::NotCompletedMessage(), QString());
            return false;
        }
    return true;
}

ResultsReportOutcome Run::run()
{
    if (!checksPass())
        return ResultsReportOutcome::Refused;

    // An empty, zero or unreadable limit becomes 99999, and later tests take anything below that
    // as a limit in force. With "8", lines placed 1 to 8 are listed and those without a place are
    // left out.
    m_topHowMany = qint64(numberOf(o.txtTopHowMany));
    if (m_topHowMany == 0)
        m_topHowMany = 99999;
    m_records = pref(PrefRecords);
    m_standards = pref(PrefStandards);
    m_qualifying = pref(PrefEntryQual);
    m_comments = pref(PrefComments);
    m_compNo = pref(PrefCompetitorNumber);

    templateName = ResultsTemplateName(o.optColumn, m_records || m_standards || m_qualifying || m_comments,
                                       m_c.printing.PaperSize == 2);
    int fontSize = 0;
    if (layout(LayoutSingle))
        fontSize = 11;
    else if (layout(LayoutSingleCourier) || layout(LayoutDouble) || layout(LayoutUsMastNews))
        fontSize = 9;
    else if (layout(LayoutTriple))
        fontSize = 8;
    if (!templateName.isEmpty())
        m_templatePath = reportTemplatePath(templateName);

    m_title = label(u"l_Results"_s);
    if (m_form.SessionRow > 1 && m_form.SessionList.rowCount() > 0)
        m_title += u" - "_s + m_form.SessionList.text(m_form.SessionRow, 3);

    // Both dialogs come before the transaction, the hourglass and the button caption. Cancelling
    // therefore returns Refused with nothing to restore, which the click handler relies on.
    if (layout(LayoutApNews)) {
        m_ap = m_form.askApNews();
        if (!m_ap.Accepted)
            return ResultsReportOutcome::Refused;
    }
    if (layout(LayoutUsMastNews)) {
        m_mastersNews = true;
        m_mastersOrTriple = true;
        // The masters layout prints no annotations and no competitor numbers, so the choices made
        // on the form are overruled before anything reads them. The template name is already fixed
        // by then, but it depends on annotations in the one-column layout alone.
        m_records = m_standards = m_qualifying = m_comments = m_compNo = false;
        m_masters = m_form.askMastersNews();
        if (!m_masters.Accepted)
            return ResultsReportOutcome::Refused;
    } else if (!layout(LayoutFlatHtml) && !layout(LayoutApNews) && !layout(LayoutSingleCourier)) {
        if (!QFileInfo::exists(m_templatePath)) {
            m_c.prompt.message(u"Can't find "_s + label(u"l_Results"_s) + u" report "_s + m_templatePath, QString());
            return ResultsReportOutcome::TemplateMissing;
        }
    }

    // Everything the run writes goes in one transaction: a failure leaves the report tables as
    // the previous report left them.
    db::Transaction transaction(m_c.reports);
    m_form.hourglass = true;
    const QString dateCode = o.optDateTime == 1 ? u"D"_s : o.optDateTime == 2 ? u"N"_s : u"B"_s;
    {
        ParametersRow parameters(m_c.reports);
        if (!FillReportParameters(parameters, dateCode, fontSize, m_c.header, m_c.labels)) {
            m_c.prompt.message(u"Problem entering report parameters !"_s, QString());
            return ResultsReportOutcome::ParametersFailed;
        }
        // These lines replace the header that FillReportParameters has just put in the row, so
        // they must come after it. With a location the dates stand in header_3; without one they
        // move up to header_2 and header_3 is blanked. A meet of one day shows a single date.
        if (m_mastersNews) {
            const common::MeetSettingsRecord& meet = s();
            const common::SystemFormats& formats = m_c.services.formats();
            QString dates = ShortDateText(meet.Meet_start, formats);
            if (meet.Meet_end != meet.Meet_start)
                dates += u" - "_s + ShortDateText(meet.Meet_end, formats);
            parameters.set(u"header_1"_s, blankIfEmpty(common::TrimText(meet.Meet_name1)));
            if (!common::isBlank(meet.Meet_location)) {
                parameters.set(u"header_2"_s, common::TrimText(meet.Meet_location));
                parameters.set(u"header_3"_s, dates);
            } else {
                parameters.set(u"header_2"_s, dates);
                parameters.set(u"header_3"_s, Blank);
            }
        }
        // The two settings run opposite ways: the first is true for one-year individual grading,
        // the second true for five-year grading of combined events. With both false the title ends
        // in "5 Yr Indiv & 1 yr Multi". The text must be added before rept_title is set.
        if (s().Meet_class == 6 && s().show_AgeGrade) {
            const bool oneIndiv = s().stdevt_oneyragegrade;
            const bool fiveMulti = s().multievt_fiveyragegrade;
            m_title += !oneIndiv ? (fiveMulti ? u" - Age Grading: 5 Yr Indiv & 5 yr Multi"_s
                                              : u" - Age Grading: 5 Yr Indiv & 1 yr Multi"_s)
                                 : (fiveMulti ? u" - Age Grading: 1 Yr Indiv & 5 yr Multi"_s
                                              : u" - Age Grading: 1 Yr Indiv & 1 yr Multi"_s);
        }
        parameters.set(u"rept_title"_s, m_title);
        if (layout(LayoutSingle) || layout(LayoutSingleCourier)) {
            parameters.set(u"num_columns"_s, 1);
        } else if (layout(LayoutDouble)) {
            parameters.set(u"num_columns"_s, 2);
        } else if (layout(LayoutTriple)) {
            parameters.set(u"num_columns"_s, 3);
            // Set here rather than with the other choices, yet before the event list and the
            // annotations are built, since both are given these flags.
            m_triple = true;
            m_mastersOrTriple = true;
        }
        m_columns = layout(LayoutDouble) ? 2 : layout(LayoutTriple) ? 3 : 1;
        if (o.optDateTime >= 0 && o.optDateTime <= 2)
            parameters.set(u"incl_datetime"_s, dateCode);
        parameters.set(u"id_comp_none"_s, m_compNo ? u"C"_s : u"N"_s);
        parameters.set(u"incl_rnames"_s, numberOf(o.txtNumRelNames) > 0);
        parameters.set(u"sep_pages"_s, o.chkOnePerPage);
        parameters.set(u"incl_teampoints"_s, pref(PrefTeamPoints));
        parameters.set(u"suppress_colheader"_s, s().Meet_class == 6);
        parameters.save();
    }

    // The button shows progress from here on, and letEventsRun gives the window a chance to draw
    // it. Clicks can arrive during this call, which is what the running flag of the builder is
    // for.
    m_form.cmdCreateReportForeColor = 128;
    m_form.cmdCreateReportCaption = o.SmallScreen ? u"Creating..."_s : u"Creating Report Please Wait..."_s;
    m_form.letEventsRun();

    // At most eight names fit: the leg arrays hold eight and the results row has rname_1 to
    // rname_8. A text of "12" is taken as 8, a negative one as 0.
    m_relayLegs = std::clamp(int(numberOf(o.txtNumRelNames)), 0, 8);
    // The old rows go inside the open transaction, so they come back if the run fails before its
    // commit.
    for (const char* table : {"results", "resultsplain", "evtcomm", "records", "timestds", "qualtime"})
        m_c.reports.execute(u"DELETE FROM "_s + QLatin1StringView(table));

    // Lines from the round before are offered in the one-column, flat HTML and courier layouts;
    // elsewhere the choice is ignored. The flag also makes later rounds show the earlier mark.
    m_priorResults = pref(PrefPriorResults) && (layout(LayoutSingle) || layout(LayoutFlatHtml) || layout(LayoutSingleCourier));
    // For meet type 3 a line's division comes from its team, for type 4 from its own entry or
    // relay row; passesFilters holds both rules.
    m_divisionsByTeamOrEntry = s().Meet_meettype == 3 || s().Meet_meettype == 4;

    if (byHeat() && m_divisionsByTeamOrEntry) {
        // The event's own row stands for no division of a meet divided by team or by entry, and
        // its blocks would list nobody: each round prints a block per division (and per sex of a
        // mixed event), as the compiled style's list has them, under the style's own titles.
        ResultsTitleOptions titles;
        titles.optColumn = o.optColumn;
        titles.optFormat = o.optFormat;
        titles.labelled = false;
        int tickedCount = 0;
        BuildResultsEventTitle(m_c.meet, m_form.EventList, m_list, tickedCount, true, false, m_listRows, titles,
                               m_c.services, m_c.prompt);
    } else if (byHeat()) {
        m_listRows = FillResultsByHeatEventList(m_c.meet, m_form.EventList, m_list, m_divisionsByTeamOrEntry,
                                                o.optFormat, s());
    } else {
        int tickedCount = 0;
        m_form.BuildResultsEventTitle(m_c.meet, m_list, tickedCount, m_divisionsByTeamOrEntry, m_mastersOrTriple,
                                      m_listRows);
    }
    // This is a normal end, so it commits: the emptied tables and the new parameters row stay, and
    // no results of the previous report are left under the new title. The end without any result
    // row does the same.
    if (m_listRows == 0) {
        m_c.prompt.message(u"No events eligible !"_s, QString());
        transaction.commit();
        return ResultsReportOutcome::NoEventsEligible;
    }
    SortReportEventList(m_list);

    // The athletes and teams, read once and found by number.
    for (const db::Row& row : m_c.meet.select(u"SELECT * FROM Team"_s))
        m_teams.insert(row.toLong(u"Team_no"_s), row);
    for (const db::Row& row : m_c.meet.select(u"SELECT * FROM Athlete"_s))
        m_athletes.insert(row.toLong(u"Ath_no"_s), row);

    // The height of the block's fixed head in line units, 0 for layouts that do not count it. Meet
    // class 6 has its column header suppressed in the parameters row, and the height drops with
    // it: 2.7 becomes 1.6 in the one-column layout.
    m_baseHeadHeight = layout(LayoutSingle) ? 2.7f : layout(LayoutDouble) ? 2.6f : layout(LayoutTriple) ? 2.7f : 0.0f;
    if (m_baseHeadHeight != 0 && s().Meet_class == 6)
        m_baseHeadHeight -= 1.1f;

    {
        GatheringSteps gathering(m_form, label(u"l_Results"_s), u"event"_s, m_listRows);
        for (int row = 1; row <= m_listRows; ++row) {
            gathering.step();
            block(row);
        }
    }

    if (m_resultsRowNo == 0) {
        m_c.prompt.message(u"No data for report !\rIf a selected event shows results in the Run Menu, you may need to go "
                           u"back to the Run Menu and click the Ctrl-L button."_s,
                           QString());
        transaction.commit();
        return ResultsReportOutcome::NoData;
    }
    // The team scores must be in before any layout writer below runs, because those writers work
    // from the report tables.
    complete();

    if (layout(LayoutFlatHtml)) {
        m_form.WriteFlatHtmlResults(m_c.reports, pref(PrefFieldSeries));
        transaction.commit();
        return ResultsReportOutcome::Written;
    }
    // Courier text is made from the stored rows and then goes on to the commit and the printout
    // like a template layout. The choice to show the previous round is taken from the last block,
    // since one setting serves the whole text.
    if (layout(LayoutSingleCourier)) {
        ResultsTextOptions textOptions;
        textOptions.showStandards = m_standards;
        textOptions.showRecords = m_records;
        textOptions.showQualifying = m_qualifying;
        textOptions.showComments = m_comments;
        textOptions.showPreviousRound = m_lastShowSeedTime;
        textOptions.showSeries = pref(PrefFieldSeries);
        RenderResultsText(m_c.reports, m_c.meet, textOptions, common::GridArray(), m_c.services, m_c.labels, m_c.prompt);
    }
    if (layout(LayoutApNews)) {
        m_form.WriteApNewsResults(m_c.reports, !m_ap.TxtFile, !m_ap.OfficialAP);
        transaction.commit();
        return ResultsReportOutcome::Written;
    }
    if (layout(LayoutUsMastNews)) {
        m_form.WriteMastersNewsResults(m_c.reports, m_c.meet, m_masters);
        if (m_masters.DiskFile) {
            transaction.commit();
            return ResultsReportOutcome::Written;
        }
    }
    // The rows are kept before the printout: the preview window may stay open a long time.
    transaction.commit();
    return print();
}

void Run::complete()
{
    // The layout tests mirror checksPass, so the form is known to provide the procedure when this
    // goes on. One cross-country or road event anywhere in the report leaves out the team scores
    // for the whole report.
    if (!pref(PrefTeamPoints) || layout(LayoutTriple) || layout(LayoutApNews) || layout(LayoutUsMastNews) ||
        m_anyCrossCountry)
        return;
    // The team scores of the report rank the teams by event gender over all events, whatever
    // the meet's own choice; the meet's choice comes back on every path.
    struct KeepTeamScoreSettings {
        common::MeetSettingsRecord& settings;
        bool eventSex;
        bool throughCurrent;
        ~KeepTeamScoreSettings()
        {
            settings.useeventsex_teamscore = eventSex;
            settings.thrucurrentevt_teamscore = throughCurrent;
        }
    } keep{m_c.settings, m_c.settings.useeventsex_teamscore, m_c.settings.thrucurrentevt_teamscore};
    m_c.settings.useeventsex_teamscore = true;
    m_c.settings.thrucurrentevt_teamscore = false;

    int blockCounter = 0;
    // optSex 1 scores the women, 2 the men and 3 both, women first. Any other value gives an empty
    // list and no team scores.
    std::vector<QString> genders;
    if (o.optSex == 1 || o.optSex == 3)
        genders.push_back(u"F"_s);
    else if (o.optSex == 2)
        genders.push_back(u"M"_s);
    if (o.optSex == 3)
        genders.push_back(u"M"_s);
    for (const QString& gender : genders) {
        TeamScoreCall call;
        call.gender = gender;
        // The event values passed on are those of the last block, kept in m_last after the loop
        // over the blocks.
        call.roundLetter = m_last.roundLetter;
        call.eventPtr = m_last.eventPtr;
        call.multPtr = m_last.multPtr;
        call.eventStroke = m_last.stroke;
        call.resultMeasure = m_last.resMeas;
        if (s().Meet_meettype == 2) {
            const common::GridArray& cache = m_c.services.divisionCache();
            for (int row = 1; row <= cache.lastRow() && cache.rowCount() > 0; ++row) {
                const int division = int(numberOf(cache.text(row, 0)));
                if (division <= 0)
                    continue;
                call.throughEvent = 999;
                call.division = division;
                call.text = Blank;
                // The numbers continue after the last block, so a score table shares none with a
                // results block. With 12 round blocks and 15 event blocks the first call gets 13
                // and 16, the second 14 and 17. blockCounter is raised in the first line and
                // reused in the second, so their order matters, and it runs on from one gender to
                // the next.
                call.blockCounter = int(m_roundBlockNo) + ++blockCounter;
                call.reportEventPtr = m_eventBlockNo + blockCounter;
                m_form.InsertRunningTeamScores(m_c.reports, call, m_resultsRowNo);
            }
        } else {
            call.throughEvent = 0;
            call.division = 0;
            call.text = QString();
            call.blockCounter = int(m_roundBlockNo) + ++blockCounter;
            call.reportEventPtr = m_eventBlockNo + blockCounter;
            m_form.InsertRunningTeamScores(m_c.reports, call, m_resultsRowNo);
        }
    }
}

ResultsReportOutcome Run::print()
{
    ReportRun run;
    run.templateName = templateName;
    run.windowTitle = label(u"l_Results"_s);
    run.pdfFile = m_c.pdfFile;
    return PrintReport(m_c.control, m_c.printing, run, m_c.prompt) ? ResultsReportOutcome::Printed
                                                                    : ResultsReportOutcome::PrintFailed;
}

void Run::readBlockRow(Block& b, int row)
{
    // The one place that ties list columns to Block members. The list is made by one of three
    // fillers, depending on the layout and the kind of meet, and each has to keep these column
    // numbers.
    const common::GridArray& l = m_list;
    b.row = row;
    b.roundLetter = l.text(row, 2);
    b.eventPtr = qint64(numberOf(l.text(row, 6)));
    b.rounds = int(numberOf(l.text(row, 7)));
    b.gender = l.text(row, 8);
    b.distance = numberOf(l.text(row, 9));
    b.stroke = l.text(row, 10);
    b.indRel = l.text(row, 11);
    b.laneOrder = l.text(row, 15);
    b.heatsInFinalRow = int(numberOf(l.text(row, 17)));
    b.scoreEvent = l.value(row, 21).toBool();
    b.lowAge = int(numberOf(l.text(row, 22)));
    b.highAge = int(numberOf(l.text(row, 23)));
    b.multiAge = l.value(row, 24).toBool();
    b.divNo = int(numberOf(l.text(row, 25)));
    b.eventSex = l.text(row, 26);
    b.multPtr = qint64(numberOf(l.text(row, 28)));
}

void Run::block(int row)
{
    Block b;
    // Raised before annotations() runs, because the comment, record and standard rows are stored
    // under this number.
    ++m_eventBlockNo;
    readBlockRow(b, row);

    // A block of no division (or of one the meet does not know) has no division records.
    m_eventDivisionAbbr.clear();
    if (s().Meet_meettype == 2 && b.divNo > 0) {
        const common::GridArray& cache = m_c.services.divisionCache();
        for (int r = 1; cache.rowCount() > 0 && r <= cache.lastRow(); ++r)
            if (int(numberOf(cache.text(r, 0))) == b.divNo) {
                // Stored abbreviations carry no trailing blanks: one padded to three would
                // never find the records and standards of a shorter one.
                m_eventDivisionAbbr = common::TrimText(cache.text(r, 1)).left(3);
                break;
            }
    }

    // The order decides: sub-events have no entry mark, a later round with prior results shown
    // turns the column on regardless, and the two news layouts turn it off last. SetBooleans and
    // the item type are both worked out from the final value, so it must be settled before them.
    b.showSeedTime = !b.isSub() && pref(PrefEntryMarks);
    if (b.roundLetter != u"P"_s && b.rounds > 1 && m_priorResults)
        b.showSeedTime = true;
    if (layout(LayoutApNews) || layout(LayoutUsMastNews))
        b.showSeedTime = false;

    const auto event = m_c.meet.seek(u"Event"_s, u"eventptr"_s, {b.eventPtr});
    if (event) {
        const QString type = event->text(u"Event_Type"_s);
        if (type == u"C"_s || type == u"R"_s) {
            b.crossCountry = true;
            m_anyCrossCountry = true;
        }
        b.jumpOff = type == u"J"_s;
    }
    b.pointsRound = b.roundLetter == u"F"_s && (b.scoreEvent || b.crossCountry);
    SetBooleans(b.rounds, b.roundLetter, b.showSeed, b.showSeedTime, b.showFinal, b.showPrelim, b.showSemi, b.showQtr);

    // These three steps depend on their order. roundSetUp picks the item type from the number of
    // standard lines that annotations counts, and entries needs the event's age limits, wind flags
    // and advancement figures from roundSetUp.
    annotations(b);
    roundSetUp(b);
    entries(b);
    m_lastShowSeedTime = b.showSeedTime;
    m_last = b;
}

void Run::annotations(Block& b)
{
    // Each block builds and writes its own annotation rows under its own number.
    common::GridArray ageGroups(1, 1, 0, 5);
    ageGroups.set(1, 0, u"1"_s);
    ageGroups.set(1, 1, QString::number(b.lowAge));
    ageGroups.set(1, 2, QString::number(b.highAge));
    ageGroups.set(1, 3, QString::number(b.heatsInFinalRow));
    ageGroups.set(1, 4, u"999999"_s);
    ageGroups.set(1, 5, Blank);

    ui::Messages& messages = m_messages;
    if (m_comments)
        WriteEventComments(m_c.meet, m_c.reports, b.eventPtr, b.commentLines, m_eventBlockNo, 0, m_c.labels, m_c.prompt);

    const QString divAbbr = m_eventDivisionAbbr;
    // Sub-events of a combined event get comments but no records, standards or qualifying marks;
    // their flags keep the default false, so recordTag and standardTag return a blank for them.
    if (!b.isSub()) {
        b.hasEventRecords = true;
        common::GridArray recordTags;
        // The tests stop at the first that fails, so the tags are not even loaded when records
        // were not asked for. A first cell of "0" means that the meet has no tags.
        if (!m_records || !LoadRecordTags(m_c.meet, recordTags, m_c.prompt) || recordTags.text(1, 0) == u"0"_s) {
            b.hasEventRecords = false;
        } else {
            WriteEventRecords(m_c.reports, m_c.meet, ageGroups, recordTags, b.recordLines, b.eventPtr, b.gender,
                              b.multiAge, b.stroke, divAbbr, m_triple, b.indRel, b.eventRecords, m_eventBlockNo,
                              m_columns, messages, m_c.services);
            b.recordLines = std::min(b.recordLines, 7);
        }

        common::GridArray standardTags;
        bool ran = false;
        if (m_standards && common::LoadTimeStandardTags(m_c.meet, standardTags, m_c.prompt) && standardTags.text(1, 0) != u"0"_s) {
            ran = WriteEventTimeStandards(m_c.reports, m_c.meet, ageGroups, standardTags, b.eventStandards,
                                          b.standardLines, m_eventBlockNo, b.hasEventStandards, b.multiAge, b.gender,
                                          b.stroke, divAbbr, b.eventPtr, false, messages, m_c.services);
            b.standardLines = std::min(b.standardLines, 3);
        }
        if (!ran || !b.hasEventStandards) {
            b.hasEventStandards = false;
            // A stand-by grid of one row whose age range is 110 to 110. standardTag brings ages
            // into 0 to 109, so this row could match nobody even if the flag were not tested
            // first.
            b.eventStandards = common::GridArray(1, 1, 0, 6);
            for (int column = 0; column <= 6; ++column)
                b.eventStandards.set(1, column, QStringList{Blank, u"0"_s, u"110"_s, u"110"_s, u"0"_s, Blank, Blank}.at(column));
        }

        common::GridArray qualifyingTags;
        if (m_qualifying && common::LoadQualifyingTags(m_c.meet, qualifyingTags, m_c.prompt) &&
            qualifyingTags.text(1, 0) != u"0"_s) {
            common::GridArray windows;
            WriteEventQualifyingMarks(m_c.reports, m_c.meet, ageGroups, qualifyingTags, b.qualifyingLines, b.eventPtr,
                                      b.multiAge, b.gender, b.stroke, Blank, m_eventBlockNo, windows, false, messages,
                                      m_c.services, m_c.labels);
            b.qualifyingLines = std::min(b.qualifyingLines, 2);
        }
    }
    // In the one-column layout a block with one comment line and two record lines needs 2.7 + 3 =
    // 5.7.
    b.blockHeadHeight = m_baseHeadHeight + float(b.commentLines + b.recordLines + b.standardLines + b.qualifyingLines);
}

void Run::roundSetUp(Block& b)
{
    const QString& r = b.roundLetter;
    const auto event = m_c.meet.seek(u"Event"_s, u"eventptr"_s, {b.eventPtr});
    if (event) {
        // The lanes are those of the round that follows: the final's when this is a semi-final or
        // the first of two rounds, otherwise the preliminary lanes.
        b.nextRoundLanes = event->toInt(u"Num_prelanes"_s);
        if ((r == u"P"_s && b.rounds == 2) || r == u"S"_s)
            b.nextRoundLanes = event->toInt(u"Num_finlanes"_s);
        b.eventLowAge = event->toInt(u"Low_age"_s);
        b.eventHighAge = event->toInt(u"High_Age"_s);
        b.heatsInSemi = event->toInt(u"Heats_insemi"_s);
        b.heatsInQtr = event->toInt(u"Heats_inqtr"_s);
        b.heatsInFinal = event->toInt(u"Heats_infinal"_s);
        if (!b.isSub()) {
            b.trkField = event->text(u"Trk_Field"_s);
            b.resMeas = event->text(u"Res_Meas"_s);
            if (int(numberOf(event->text(u"Adv_How"_s))) == 2)
                b.advanceBasis = u"P"_s;
            // The numbered columns follow the step between rounds: preliminaries use 1,
            // quarter-finals 2 and semi-finals 2 or 3, depending on whether there are three or
            // four rounds. The final sets no number, and topPerHeat and nextBestCount stay 0.
            if (b.advanceBasis == u"P"_s) {
                QString n;
                if (r == u"P"_s)
                    n = u"1"_s;
                else if (r == u"Q"_s || (r == u"S"_s && b.rounds == 3))
                    n = u"2"_s;
                else if (r == u"S"_s && b.rounds == 4)
                    n = u"3"_s;
                if (!n.isEmpty()) {
                    b.topPerHeat = event->toInt(u"Top_no"_s + n);
                    b.nextBestCount = event->toInt(u"Next_Best"_s + n);
                }
            }
        } else if (const auto sub = m_c.meet.selectFirst(
                       u"SELECT Trk_Field, Res_Meas FROM Eventmulti WHERE Mult_ptr = ? AND Event_ptr = ?"_s,
                       {b.multPtr, b.eventPtr})) {
            b.trkField = sub->text(u"Trk_Field"_s);
            b.resMeas = sub->text(u"Res_Meas"_s);
        }
    }
    // Starts from the final and is replaced when a semi-final or quarter-final comes next. Two
    // semi-final heats of eight lanes give 16 places.
    int nextRoundHeats = b.heatsInFinal;
    if (r == u"Q"_s || (r == u"P"_s && b.rounds == 3))
        nextRoundHeats = b.heatsInSemi;
    else if (r == u"P"_s && b.rounds == 4)
        nextRoundHeats = b.heatsInQtr;
    b.nextRoundPlaces = qint64(nextRoundHeats) * b.nextRoundLanes;
    if (event && !b.isSub() && r != u"F"_s && pref(PrefAdvanceFormula)) {
        // With 16 places, three from each heat and four best times the text is "16 Advance:  Top 3
        // Each Heat plus Next 4 Best Times". Advancement by place without a number per heat falls
        // back to the time wording.
        if (b.advanceBasis == u"P"_s && b.topPerHeat != 0)
            b.advanceText = QString::number(b.nextRoundPlaces) + u" Advance:  "_s + u"Top "_s +
                            QString::number(b.topPerHeat) + u" Each Heat plus Next "_s +
                            QString::number(b.nextBestCount) + u" Best Times"_s;
        else
            b.advanceText = u"Top "_s + QString::number(b.nextRoundPlaces) + u" Advance by Time"_s;
    }
    b.roundInLanes = common::InLanes(qint32(std::llround(b.distance)), b.stroke, b.indRel, b.laneOrder, b.trkField, s());
    b.otherMeasure = b.resMeas == u"M"_s ? u"E"_s : u"M"_s;
    b.metricResults = b.resMeas == u"M"_s;
    // Without this setting both flags stay false, and the round prints no wind, loads no readings
    // and holds no wind against a record. The first flag means one reading a heat, the second a
    // reading of each competitor's own mark.
    if (s().record_windreadings) {
        b.heatWindRound = common::codeIn(b.stroke, "ABEFG") && b.distance <= 220;
        b.attemptWindRound = common::codeIn(b.stroke, "MN");
    }
    const bool conversions = b.trkField == u"F"_s && s().showFieldEvent_Conversions;
    // The set of three letters follows from field conversions first, then from the seed column.
    // Within the set the second letter goes to rounds with a wind column, the third to rounds with
    // standards and the first to the rest, so wind wins over standards. When printing by heat the
    // heat's wind does not count. A seed column and two standard lines without wind give "F".
    QString letters = conversions ? u"GHI"_s : b.showSeedTime ? u"DEF"_s : u"ABC"_s;
    const bool windLetter = conversions ? b.attemptWindRound : (b.attemptWindRound || (b.heatWindRound && !byHeat()));
    b.itemType = windLetter ? letters.mid(1, 1) : b.standardLines > 0 ? letters.mid(2, 1) : letters.left(1);
}

void Run::entries(Block& b)
{
    // The rounds of one event follow each other in the list and read the same rows: they are
    // read once (nothing in the meet changes during the run).
    const QString source = b.indRel == u"R"_s ? u"R"_s : b.isSub() ? u"M"_s : u"E"_s;
    const qint64 key = source == u"M"_s ? b.multPtr : b.eventPtr;
    // The remembered columns are cleared together with the rows they were found in. The first
    // block always reads, since no source is the empty text m_entriesSource starts with.
    if (source != m_entriesSource || key != m_entriesKey) {
        m_entriesSource = source;
        m_entriesKey = key;
        m_fieldIndex.clear();
        // The team filter narrows relays in the query itself, but individual entries carry no such
        // condition here; passesFilters checks the athlete's team for them. markQualifiers depends
        // on this difference.
        if (source == u"R"_s && m_form.options.cboTeam > 0)
            m_entries = m_c.meet.select(u"SELECT * FROM Relay WHERE Event_ptr = ? AND Team_no = ?"_s,
                                        {b.eventPtr, m_form.options.cboTeam});
        else if (source == u"R"_s)
            m_entries = m_c.meet.select(u"SELECT * FROM Relay WHERE Event_ptr = ?"_s, {b.eventPtr});
        else if (source == u"M"_s)
            m_entries = m_c.meet.select(u"SELECT * FROM Entrymulti WHERE Mult_ptr = ?"_s, {b.multPtr});
        else
            m_entries = m_c.meet.select(u"SELECT * FROM Entry WHERE Event_ptr = ?"_s, {b.eventPtr});
    }
    const std::vector<db::Row>& rows = m_entries;
    if (rows.empty())
        return;

    // A sub-event's entries have no division of their own: the athlete's entry of the combined
    // event gives it.
    m_subEventDivisions.clear();
    if (b.isSub() && s().Meet_meettype >= 3)
        for (const db::Row& entry : m_c.meet.select(u"SELECT Ath_no, Div_no FROM Entry WHERE Event_ptr = ?"_s, {b.eventPtr}))
            m_subEventDivisions.insert(entry.toLong(u"Ath_no"_s), entry.toInt(u"Div_no"_s));

    // Read before the lines are made, because recordTag needs the wind of each heat. The highest
    // heat is not known yet, so 99 is the bound here; writeRound loads the readings again up to
    // the real number.
    if (b.heatWindRound) {
        const std::vector<db::Row> winds = m_c.meet.select(
            u"SELECT * FROM Windreading WHERE event_ptr = ? AND mult_ptr = ? AND rnd_ltr = ? ORDER BY heat_no"_s,
            {b.eventPtr, b.multPtr, b.roundLetter});
        common::LoadWindReadings(m_winds, winds, 99);
    }
    // The old number is kept so that writeRound can tell that a new round has begun, even when its
    // heading text equals the last one.
    m_prevRoundBlockNo = m_roundBlockNo;
    ++m_roundBlockNo;
    // Must come before the loop, as addLine looks up each line's mark in the result.
    markQualifiers(b);
    m_lines.clear();
    m_highestHeat = 0;
    m_lowestHeat = 999;

    for (const db::Row& row : rows) {
        if (!passesFilters(b, row))
            continue;
        ResultLine line;
        if (!ownRound(b, row, line))
            continue;
        addLine(b, row, line);
    }
    if (m_lines.empty())
        return;
    writeRound(b);
}

void Run::markQualifiers(const Block& b)
{
    // Who goes on is decided by the whole round (or the whole of the block's age group),
    // whichever of its lines this report shows.
    m_qualifierMarks.clear();
    const QString& r = b.roundLetter;
    if (b.isSub() || (r != u"P"_s && r != u"Q"_s && r != u"S"_s))
        return;
    const bool relay = b.indRel == u"R"_s;
    const QString key = relay ? u"Relay_no"_s : u"Ath_no"_s;
    // With a team chosen m_entries holds that team's relays alone, so all relays of the event are
    // read again. Individual entries are still complete here. The second query has the same
    // columns, so field() may be used on either set.
    const std::vector<db::Row> rows = relay && m_form.options.cboTeam > 0
        ? m_c.meet.select(u"SELECT * FROM Relay WHERE Event_ptr = ?"_s, {b.eventPtr})
        : m_entries;
    const QString p = roundPrefix(r);
    const common::AdvancementRule rule{b.topPerHeat, b.nextBestCount,
                                       int(std::clamp<qint64>(b.nextRoundPlaces, 0, 32767)),
                                       common::RoundGoesOn(s().Meet_meettype, b.multiAge)};
    const bool apart = rule.goOn == common::GoOn::GroupsApart;
    const auto athleteOf = [&](const db::Row& row) -> const db::Row* {
        const auto athlete = m_athletes.constFind(field(row, u"Ath_no"_s).toLongLong());
        return athlete != m_athletes.cend() ? &athlete.value() : nullptr;
    };
    // A division's places count within it: its team's division and, in an event for both sexes,
    // its sex.
    const auto divisionOf = [&](const db::Row& row) {
        qint64 teamNo = 0;
        QString sex;
        if (relay) {
            teamNo = row.toLong(u"Team_no"_s);
            sex = text(row, u"Rel_sex"_s);
        } else if (const db::Row* athlete = athleteOf(row)) {
            teamNo = qint64(numberOf(athlete->text(u"Team_no"_s)));
            sex = athlete->text(u"Ath_Sex"_s);
        }
        const auto team = m_teams.constFind(teamNo);
        const int division = team != m_teams.cend() ? team->toInt(u"Team_div"_s) : 0;
        // For division 3 in an event for both sexes a woman's key is "3 F"; in other events the
        // sex is left out and the key is "3 ". A team that is not found counts as division 0.
        return QString::number(division) + u' ' + (b.eventSex == u"X"_s ? sex.trimmed() : QString());
    };
    // An age group goes on by itself: only its own competitors count.
    const auto ofTheBlocksAgeGroup = [&](const db::Row& row) {
        if (relay)
            return relayInAgeGroup(b, row);
        const db::Row* athlete = athleteOf(row);
        return athlete && athleteInAgeGroup(b, athlete->text(u"Ath_Sex"_s), int(numberOf(athlete->text(u"Ath_age"_s))));
    };
    std::vector<common::QualifierLine> lines;
    std::vector<qint64> keys;
    for (const db::Row& row : rows) {
        if (apart && b.multiAge && !ofTheBlocksAgeGroup(row))
            continue;
        // The places of the line's own round, the judges' decision first (as ownRound takes them).
        const qint64 heatPlace = qint64(num(row, p + u"heatplace"_s));
        const qint64 jdHeatPlace = qint64(num(row, p + u"jdheatplace"_s));
        qint64 place = qint64(num(row, p + u"place"_s));
        const qint64 jdPlace = qint64(num(row, p + u"jdplace"_s));
        if (r == u"Q"_s ? jdPlace > 0 : (jdPlace > 0 && jdPlace != place))
            place = jdPlace;
        // lines and keys grow together after the age-group test, so index i means the same entry
        // in both and in the marks that come back. The last value is true when the round has a
        // status for the entry.
        lines.push_back({jdHeatPlace > 0 ? jdHeatPlace : heatPlace, place,
                         apart && !b.multiAge ? divisionOf(row) : QString(),
                         !text(row, p + u"stat"_s).trimmed().isEmpty()});
        keys.push_back(field(row, key).toLongLong());
    }
    const QStringList marks = common::QualifierMarks(lines, rule);
    for (size_t i = 0; i < keys.size(); ++i)
        if (!common::isBlank(marks.at(qsizetype(i))))
            m_qualifierMarks.insert(keys[i], marks.at(qsizetype(i)));
}

bool Run::relayInAgeGroup(const Block& b, const db::Row& relay) const
{
    // The relay's sex is compared by its first letter, and an empty one counts as a blank. The
    // event's own age limits must have been read by roundSetUp before this is called.
    const int relayAge = relay.toInt(u"Rel_age"_s);
    const QString sex = text(relay, u"Rel_sex"_s).left(1).isEmpty() ? Blank : text(relay, u"Rel_sex"_s).left(1);
    if (sex == b.gender && relayAge >= b.lowAge && relayAge <= b.highAge)
        return true;
    return b.highAge == b.eventHighAge && (relayAge < b.eventLowAge || relayAge > b.eventHighAge);
}

bool Run::athleteInAgeGroup(const Block& b, const QString& sex, int age) const
{
    if (b.eventSex == u"X"_s && sex != b.gender)
        return false;
    // The oldest group of the event also takes those whose age lies outside the event's limits, so
    // they are listed somewhere. In an event for ages 30 to 99, an athlete of 28 appears in the
    // block that ends at 99.
    const bool inGroup = age >= b.lowAge && age <= b.highAge;
    const bool outsideEvent = b.highAge == b.eventHighAge && (age < b.eventLowAge || age > b.eventHighAge);
    return inGroup || outsideEvent;
}

bool Run::passesFilters(Block& b, const db::Row& row)
{
    const int meetType = s().Meet_meettype;
    // These members describe one line, so they are reset before any return. Relays leave the
    // exhibition flags false and the athlete null.
    m_athExhibition = false;
    m_teamExhibition = false;
    m_athlete = nullptr;
    const bool relay = b.indRel == u"R"_s;
    if (!relay && m_form.options.cboTeam > 0) {
        const auto it = m_athletes.constFind(field(row, u"Ath_no"_s).toLongLong());
        if (it == m_athletes.cend() || qint64(numberOf(it->text(u"Team_no"_s))) != m_form.options.cboTeam)
            return false;
    }
    if (relay) {
        // Only an event for both sexes looks at the relay's own sex; elsewhere the block's gender
        // is taken, so the comparisons below pass.
        const QString ownSex = b.eventSex == u"X"_s ? text(row, u"Rel_sex"_s) : b.gender;
        if (meetType == 4) {
            m_lineDivNo = row.toInt(u"Div_no"_s);
            return ownSex == b.gender && m_lineDivNo == b.divNo;
        }
        if (b.multiAge)
            return relayInAgeGroup(b, row);
        if (meetType == 3) {
            m_lineTeamNo = row.toLong(u"Team_no"_s);
            m_lineDivNo = 0;
            const auto team = m_teams.constFind(m_lineTeamNo);
            if (team != m_teams.cend())
                m_lineDivNo = team->toInt(u"Team_div"_s);
            return ownSex == b.gender && m_lineDivNo == b.divNo;
        }
        return true;
    }

    const auto found = m_athletes.constFind(field(row, u"Ath_no"_s).toLongLong());
    // An entry without an athlete row is left out. This is what lets addLine use m_athlete without
    // a null test for lines that are not relays.
    if (found == m_athletes.cend())
        return false;
    m_athlete = &found.value();
    const QString athSex = m_athlete->text(u"Ath_Sex"_s);
    const int athAge = int(numberOf(m_athlete->text(u"Ath_age"_s)));
    m_athExhibition = m_athlete->text(u"Ath_stat"_s).toUpper() == u"X"_s;
    const auto entryDivision = [&]() {
        if (b.isSub())
            return m_subEventDivisions.value(field(row, u"Ath_no"_s).toLongLong(), 0);
        return field(row, u"Div_no"_s).toInt();
    };
    bool ageTest = false;
    // In meet types 3 and 4 sex and division are tested first, and an age-group event then adds
    // the age test. With age groups the division comes from the entry for both types; without them
    // type 3 takes it from the athlete's team, with 0 for a team that is not found.
    if ((meetType == 3 || meetType == 4) && b.multiAge) {
        m_lineDivNo = entryDivision();
        if (athSex != b.gender || m_lineDivNo != b.divNo)
            return false;
        ageTest = true;
    } else if (meetType == 4) {
        m_lineDivNo = entryDivision();
        if (athSex != b.gender || m_lineDivNo != b.divNo)
            return false;
    } else if (meetType == 3) {
        m_lineTeamNo = m_athlete->toLong(u"Team_no"_s);
        m_lineDivNo = 0;
        const auto team = m_teams.constFind(m_lineTeamNo);
        if (team != m_teams.cend())
            m_lineDivNo = team->toInt(u"Team_div"_s);
        if (athSex != b.gender || m_lineDivNo != b.divNo)
            return false;
    } else if (b.multiAge) {
        ageTest = true;
    }
    if (ageTest && !athleteInAgeGroup(b, athSex, athAge))
        return false;
    // Set again for every individual line, because only some of the branches above fill it and
    // addLine takes the team's texts from it.
    m_lineTeamNo = qint64(numberOf(m_athlete->text(u"Team_no"_s)));
    const auto team = m_teams.constFind(m_lineTeamNo);
    if (team != m_teams.cend() && team->text(u"Team_stat"_s).toUpper() == u"X"_s)
        m_teamExhibition = true;
    return true;
}

bool Run::ownRound(Block& b, const db::Row& row, ResultLine& line)
{
    const QString& r = b.roundLetter;
    const QString p = roundPrefix(r);
    const bool final = r == u"F"_s;
    const bool scratches = pref(PrefScratches);
    const bool noShows = pref(PrefNoShows);

    const qint32 heatPlace = qint32(num(row, p + u"heatplace"_s));
    const qint32 jdHeatPlace = qint32(num(row, p + u"jdheatplace"_s));
    // In a final the heat place is taken only when printing by heat and when the line has a heat;
    // otherwise it stays at 99999. In the other rounds it is taken as it stands, 0 included. A
    // judges' place above 0 goes before the timed one.
    if (final) {
        if (byHeat() && num(row, u"Fin_heat"_s) > 0) {
            const qint32 taken = jdHeatPlace > 0 ? jdHeatPlace : heatPlace;
            if (taken > 0)
                line.HeatPlace = taken;
        }
    } else {
        line.HeatPlace = jdHeatPlace > 0 ? jdHeatPlace : heatPlace;
    }
    line.HeatNo = int(num(row, p + u"heat"_s));
    line.Place = qint32(num(row, p + u"place"_s));
    line.JdPlace = qint32(num(row, p + u"jdplace"_s));
    // Outside the quarter-finals a judges' place equal to the recorded one changes nothing and is
    // not marked. A place 3 with a judges' place 2 becomes 2, and the mark later gets a J in
    // front.
    if (r == u"Q"_s ? line.JdPlace > 0 : (line.JdPlace > 0 && line.JdPlace != line.Place)) {
        line.Place = line.JdPlace;
        line.JdApplied = true;
    }
    bool scratchFlag = false;
    if ((final && !b.isSub()) || r == u"P"_s)
        scratchFlag = field(row, u"Scr_stat"_s).toBool();

    const QString stat = text(row, p + u"stat"_s);
    const QString exhField = common::TrimText(text(row, p + u"exh"_s));
    const float time = float(num(row, p + u"Time"_s));
    const bool exhibitionPerson = m_athExhibition || m_teamExhibition;
    const double ptsPlace = final ? num(row, u"Fin_ptsplace"_s) : 0;

    // The first test that applies decides, so the order counts. A limit on places shuts out the
    // branches for statuses and exhibition lines. After that, a place goes before a status, and
    // the hidden no-shows and scratches are dropped before the general test that would list any
    // status.
    if (m_topHowMany < 99999) {
        if (line.Place >= 1 && line.Place <= m_topHowMany)
            line.Included = true;
        if (byHeat() && line.HeatPlace >= 1 && line.HeatPlace <= m_topHowMany)
            line.Included = true;
    } else if (line.Place >= 1) {
        line.Included = true;
        if (final) {
            if (ptsPlace == 999)
                line.EntryQualStat = u"y"_s;
            if (exhField == u"X"_s)
                line.Exh = u"X"_s;
        }
    } else if ((stat == u"S"_s && !noShows) || (stat == u"R"_s && !scratches)) {
        line.Included = false;
    } else if (final && b.rounds == 1 && scratchFlag && scratches) {
        line.Scratched = true;
        line.Included = true;
    } else if (r == u"P"_s && scratchFlag && scratches) {
        line.Scratched = true;
        line.Included = true;
    } else if (!common::isBlank(stat)) {
        line.Included = true;
        if (final && (exhField == u"X"_s || exhibitionPerson))
            line.Exh = u"X"_s;
    } else if (time > 0 && (exhField == u"X"_s || exhibitionPerson)) {
        line.Included = true;
        line.Exh = u"X"_s;
    } else if (final && ptsPlace == 999 && !(b.rounds == 1 && scratchFlag)) {
        line.Included = true;
        line.EntryQualStat = u"x"_s;
    } else if (r == u"Q"_s && line.HeatNo > 0) {
        // A quarter-final entry with a heat is listed although it has no place, status or mark;
        // addLine then prints "No Data" for it if the mark text is empty.
        line.Included = true;
    }

    // Preliminaries and a final of one round have nothing before them. For the other rounds the
    // line gets a second chance from the round before, which earlierRound grants only if prior
    // results are shown.
    if (!line.Included && r != u"P"_s && !(final && b.rounds <= 1))
        earlierRound(b, row, line);
    if (!line.Included)
        return false;

    line.Mark = field(row, p + u"Time"_s).isNull() ? 0.0f : time;
    line.HandTimed = field(row, p + u"hand"_s).toBool() && b.trkField == u"T"_s;
    line.Stat = field(row, p + u"stat"_s).isNull() ? Blank : stat;
    if (line.Stat.isEmpty())
        line.Stat = Blank;
    // The converted mark is given for finals and preliminaries of field events alone, and for a
    // real mark above 0.
    if ((final || r == u"P"_s) && b.trkField == u"F"_s && s().showFieldEvent_Conversions && line.Mark > 0) {
        const float converted = common::ConvertMark(line.Mark, b.resMeas, b.otherMeasure, b.stroke);
        line.ConvMarkText = common::FormatMark(converted, b.trkField, b.otherMeasure, b.stroke, u"Y"_s, false, false,
                                               false, false, m_c.services);
    }
    if (b.trkField != u"M"_s && line.Mark > 0 && b.indRel != u"R"_s && s().show_AgeGrade) {
        const double grade = num(row, p + u"agegrade"_s);
        const double percent = num(row, p + u"percent"_s);
        if (grade > 0)
            line.AgeGrade = float(grade);
        if (percent > 0)
            line.AgePercent = float(percent);
    }
    if (line.Mark != 0 && !line.PriorRnd)
        line.Wind = text(row, p + u"wind"_s);
    // The status was read from the shown round's columns above and is replaced by the earlier
    // round's, because a line taken from there shows how that round ended.
    if (line.PriorRnd) {
        const QString earlier = roundPrefix(precedingRound(r, b.rounds));
        line.Stat = Blank;
        if (!field(row, earlier + u"stat"_s).isNull())
            line.Stat = text(row, earlier + u"stat"_s);
    }
    const QString note = common::TrimText(text(row, p + u"note"_s));
    if (!note.isEmpty())
        line.Note = note;
    return true;
}

void Run::earlierRound(Block& b, const db::Row& row, ResultLine& line)
{
    const QString& r = b.roundLetter;
    if (!m_priorResults)
        return;
    const QString earlier = precedingRound(r, b.rounds);
    if (earlier.isEmpty())
        return;
    const QString p = roundPrefix(earlier);
    // Set before it is decided whether the line is listed. That does no harm, because ownRound
    // drops a line that still has Included false, and every line that passes here carries the
    // flag.
    line.PriorRnd = true;
    line.Place = qint32(num(row, p + u"place"_s));
    line.JdPlace = qint32(num(row, p + u"jdplace"_s));
    if (r == u"F"_s ? (line.JdPlace > 0 && line.JdPlace != line.Place) : line.JdPlace > 0) {
        line.Place = line.JdPlace;
        line.JdApplied = true;
    }
    const QString stat = text(row, p + u"stat"_s);
    // The same order of tests as in ownRound, on the earlier round's columns: limit, place, hidden
    // statuses, other statuses, then an exhibition mark without a place.
    if (m_topHowMany < 99999) {
        line.Included = line.Place >= 1 && line.Place <= m_topHowMany;
    } else if (line.Place >= 1) {
        line.Included = true;
    } else if ((stat == u"S"_s && !pref(PrefNoShows)) || (stat == u"R"_s && !pref(PrefScratches))) {
        line.Included = false;
    } else if (!common::isBlank(stat)) {
        line.Included = true;
    } else if (common::TrimText(text(row, p + u"exh"_s)) == u"X"_s && num(row, p + u"Time"_s) > 0) {
        line.Included = true;
        line.Exh = u"X"_s;
    }
}

QString Run::recordTag(const Block& b, const ResultLine& line) const
{
    if (!(line.Mark > 0 && m_records && b.hasEventRecords && !line.PriorRnd && line.Stat != u"Q"_s))
        return Blank;
    const common::GridArray& records = b.eventRecords;
    if (records.rowCount() == 0)
        return Blank;
    const bool track = b.trkField == u"T"_s;
    const QChar decimal = m_c.services.formats().separatorInUse();
    const auto counts = [&](int row) {
        // Turned into a float because the line's mark is one. An equal mark counts as meeting the
        // record, and 10.51 kept as a double would not equal 10.51 stored as a float.
        const float mark = float(common::LeadingNumber(records.text(row, 3), decimal));
        // On the track a mark equal to or below the record meets it, elsewhere one equal to or
        // above it. With a record of 10.60 a run of 10.51 counts.
        const bool met = track ? mark >= line.Mark : mark <= line.Mark;
        if (!met)
            return false;
        if (b.multiAge)
            return int(numberOf(records.text(row, 0))) == b.lowAge && int(numberOf(records.text(row, 1))) == b.highAge;
        if (track) {
            if (!b.heatWindRound)
                return true;
            // A heat without a place in the readings (none above 99) has no reading to hold against it.
            if (line.HeatNo < 1 || line.HeatNo > m_winds.upperBound())
                return true;
            // A reading of up to 2.0 lets the record count, one of 2.1 does not. The bound was
            // tested just before, so the heat is within the loaded readings.
            return numberOf(m_winds.at(line.HeatNo)) <= 2.0;
        }
        return !b.attemptWindRound || numberOf(line.Wind) <= 2.0;
    };
    // The first row that counts gives the tag, from the top on the track and from the bottom
    // otherwise. The order in which WriteEventRecords fills the grid therefore decides which of
    // several beaten records is named.
    if (track) {
        for (int row = records.firstRow(); row <= records.lastRow(); ++row)
            if (counts(row))
                return records.text(row, 2);
    } else {
        for (int row = records.lastRow(); row >= records.firstRow(); --row)
            if (counts(row))
                return records.text(row, 2);
    }
    return Blank;
}

QString Run::standardTag(const Block& b, const ResultLine& line, const QString& sortPlace, const QString& ageText,
                         const db::Row& row, QString& markText) const
{
    if (!b.hasEventStandards || line.PriorRnd || !(line.Mark > 0) || numberOf(sortPlace) >= 77777)
        return Blank;
    const common::SystemFormats& formats = m_c.services.formats();
    // Changes the caller's text: the missing decimals are added to the mark that will be printed.
    // The early return above leaves it alone, so only lines tested against standards are completed
    // here.
    markText += common::FormatTwoDecimals(markText, formats);
    // Marks are compared as text, which works because both sides are right-aligned in 11
    // characters and a blank sorts before a digit: "10.51" behind six blanks comes before
    // "1:02.30" behind four. A metre sign at the end is dropped and a blank put in front, so the
    // digits keep their columns.
    QString comparison = common::PadLeft(markText, 11, Blank);
    if (b.trkField != u"T"_s && (comparison.endsWith(u'm') || comparison.endsWith(u'M')))
        comparison = Blank + comparison.left(comparison.size() - 1);
    int age = 0;
    // A relay is judged by its own age in an age-group event and by the block's upper age
    // otherwise. An age outside 0 to 109 becomes 0.
    if (b.indRel == u"R"_s)
        age = b.multiAge ? row.toInt(u"Rel_age"_s) : b.highAge;
    else
        age = int(numberOf(ageText));
    if (age > 109 || age < 0)
        age = 0;
    const common::GridArray& standards = b.eventStandards;
    for (int r = standards.firstRow(); r <= standards.lastRow(); ++r) {
        QString standard = common::PadLeft(standards.text(r, 6), 11, Blank);
        if (b.trkField != u"T"_s)
            standard = (standard + common::FormatTwoDecimals(standard, formats)).right(11);
        if (numberOf(standards.text(r, 2)) > age || numberOf(standards.text(r, 3)) < age)
            continue;
        const bool meets = b.trkField == u"T"_s ? comparison <= standard : comparison >= standard;
        // The first row whose age range fits and whose mark is met gives the tag, so the order of
        // the rows decides when several are met.
        if (meets)
            return standards.text(r, 0);
    }
    return Blank;
}

void Run::addLine(Block& b, const db::Row& row, ResultLine& line)
{
    const common::MeetSettingsRecord& meet = s();
    const bool relay = b.indRel == u"R"_s;

    // Mark text, record tag, age grade texts and the sort key.
    const QString recordFlag = recordTag(b, line);
    QString markText = common::FormatMark(line.Mark, b.trkField, b.resMeas, b.stroke, line.Stat, false, line.HandTimed,
                                          meet.roundresults_uptotenths, false, m_c.services);
    // From here the later assignments win: an "h" for hand timing, "No Data" for an empty text
    // with a heat, "DQ" for status Q, and a blank for a line of the round before, whose mark goes
    // into that round's column.
    if (line.HandTimed)
        markText += u"h"_s;
    if (common::TrimText(markText).isEmpty() && line.HeatNo > 0)
        markText = u"No Data"_s;
    if (line.Stat == u"Q"_s)
        markText = u"DQ"_s;
    if (line.PriorRnd)
        markText = Blank;
    QString ageGradeText = Blank;
    QString percentText = Blank;
    const QString trimmedStat = common::TrimText(line.Stat);
    // Age grading is shown for a line without a status or with status Z, and not for one taken
    // from the round before.
    if ((trimmedStat.isEmpty() || trimmedStat == u"Z"_s) && !line.PriorRnd) {
        if (line.AgeGrade > 0)
            ageGradeText = common::FormatMark(line.AgeGrade, b.trkField, b.resMeas, b.stroke, line.Stat, false, false,
                                              false, false, m_c.services);
        if (line.AgePercent > 0) {
            const QString number = shortDecimal(line.AgePercent, m_c.services.formats());
            percentText = number + common::FormatTwoDecimals(number, m_c.services.formats()) + u"%"_s;
        }
    }
    QString sortPlace;
    SetSortPlaces(sortPlace, line.Place, b.trkField, line.EntryQualStat, line.Exh, line.PriorRnd, line.Stat,
                  line.Scratched, line.HeatNo, line.HeatPlace, byHeat(), meet.exhibition_getfinalsrank);
    RoundLine out;
    // A sort place of "3" and a mark of "10.51" give "00003" and "0000010.51" joined. Lines with
    // the same place are thus ordered by mark. The key is made before the text turns into "SCR"
    // and before standardTag adds decimals, so neither affects the order.
    out.sortKey = common::PadLeft(sortPlace, 5, u"0"_s) + common::PadLeft(markText, 10, u"0"_s);
    // A status (a foul, a scratch) or an earlier round's line has no mark of its own to mark aided.
    out.mark = line.PriorRnd || !common::TrimText(line.Stat).isEmpty() ? 0 : float(line.Mark);
    if (line.Scratched)
        markText = u"SCR"_s;

    // Identity and height.
    std::array<QString, 8> legs;
    // The names are fetched before the line is stored because they add to its height, which later
    // goes into the look-ahead. If they cannot be had, the legs are blanked and the height stays
    // at one line.
    if (relay && m_relayLegs > 0) {
        if (common::GetRelayLegName(legs, m_c.meet, m_relayLegs, b.roundLetter, row.toLong(u"Relay_no"_s), m_compNo,
                                    m_mastersNews, meet))
            common::AddRelayNameLines(out.height, m_columns, legs);
        else
            legs.fill(Blank);
    }
    // By heat the printed place is the one within the heat, except for a line of the round before
    // and for events with trkField "M".
    out.place = line.Place;
    if (byHeat() && !line.PriorRnd && b.trkField != u"M"_s)
        out.place = line.HeatPlace;

    // Identity texts.
    const qint64 teamNo = relay ? qint64(numberOf(text(row, u"Team_no"_s))) : m_lineTeamNo;
    // The texts are worked out once per team number and reused for the rest of the run. A number
    // without a team row is remembered too, with the texts FormatTeamName gives for a null row.
    auto cachedTeam = m_teamTexts.constFind(teamNo);
    if (cachedTeam == m_teamTexts.cend()) {
        common::TeamNameTexts texts;
        const auto teamRow = m_teams.constFind(teamNo);
        common::FormatTeamName(teamRow == m_teams.cend() ? nullptr : &teamRow.value(), texts, meet.Show_countrycode,
                               Blank, meet);
        cachedTeam = m_teamTexts.insert(teamNo, texts);
    }
    const common::TeamNameTexts& team = *cachedTeam;
    QString compText = u"0"_s;
    QString nameText;
    QString homeTown;
    if (!relay) {
        out.number = field(row, u"Ath_no"_s).toLongLong();
        common::AthleteTexts athlete;
        common::GetAthleteData(*m_athlete, athlete, false, meet, m_c.prompt);
        compText = athlete.compNo;
        out.regText = athlete.regNo;
        out.ageText = athlete.ageColumn;
        nameText = athlete.name;
        homeTown = athlete.homeTown;
        // When ages are entered but not to be shown, a leading sex letter alone is kept: "M45"
        // becomes "M", and "45" becomes a blank.
        if (meet.suppress_age && meet.Enter_ages && !meet.showbirthyear_insteadofage) {
            const QString first = out.ageText.left(1);
            out.ageText = (first == u"M"_s || first == u"F"_s || first == u"W"_s) ? first : Blank;
        }
        out.teamAbbr = meet.Use_AltTeamAbbr ? team.altAbbr : team.abbr;
    } else {
        // A relay row is identified by its team: the team number goes in as the number, a form of
        // the team name as the name, and the relay letter takes the abbreviation's place. The
        // letter A can be suppressed by a setting.
        out.number = teamNo;
        if (m_columns == 2)
            nameText = common::TrimText(team.name).size() > 21 ? team.shortName : team.name;
        else if (m_columns == 3 || m_mastersNews)
            nameText = meet.Use_AltTeamAbbr ? team.altAbbr : team.abbr;
        else
            nameText = team.name;
        const QString letter = text(row, u"Team_ltr"_s);
        out.teamAbbr = (letter == u"A"_s && meet.suppress_Arelay) || letter.isEmpty() ? Blank : letter;
    }
    out.compNo = blankIfEmpty(compText);
    out.name = nameText;
    out.teamName = team.name;
    out.teamShort = team.shortName;
    // Courier text and flat HTML get a fixed field of six characters, so names line up with or
    // without a number: "42" gives three blanks, "42" and a blank before the name. The other
    // layouts put the number in front only when there is one.
    if (m_compNo) {
        const bool counts = numberOf(compText) > 0;
        if (layout(LayoutSingleCourier) || layout(LayoutFlatHtml))
            out.name = counts ? common::PadLeft(compText, 5, Blank) + Blank + nameText : u"      "_s + nameText;
        else if (counts)
            out.name = compText + Blank + nameText;
    }
    if (!relay && !homeTown.isEmpty()) {
        // The first setting puts the home town in place of the team; the second, looked at only if
        // the first is off, adds it after the team name and a comma.
        if (meet.Use_hometown) {
            out.teamName = homeTown;
            out.teamShort = homeTown;
        } else if (meet.show_hometownandteam) {
            out.teamName = common::TrimText(team.name) + u","_s + common::TrimText(homeTown);
            out.teamShort = common::TrimText(team.shortName) + u","_s + common::TrimText(homeTown);
        }
    }
    out.showSeed = b.showSeed;
    out.showPrelim = b.showPrelim;
    out.showQtr = b.showQtr;
    out.showSemi = b.showSemi;
    out.showFinal = b.showFinal;
    out.pointsRound = b.pointsRound;
    if (!common::isBlank(line.Wind))
        out.wind = line.Wind;
    if (!common::isBlank(line.ConvMarkText))
        out.converted = line.ConvMarkText;
    out.ageGrade = ageGradeText;
    out.percent = percentText;
    out.note = line.Note;

    // Entry mark or the mark of the round before.
    if (common::isBlank(markText))
        markText = Blank;
    const QString earlier = precedingRound(b.roundLetter, b.rounds);
    // The earlier mark goes into the column of its own round, which differs from the shown
    // round's, so the two do not overwrite each other. A line listed because of that earlier round
    // prints its status there if it had one other than Z. The entry mark is used only when no
    // round comes before.
    if (b.roundLetter != u"P"_s && b.rounds > 1 && !earlier.isEmpty()) {
        const QString p = roundPrefix(earlier);
        QString earlierText = Blank;
        if (!field(row, p + u"Time"_s).isNull()) {
            const QString earlierStat = common::TrimText(text(row, p + u"stat"_s));
            if (line.PriorRnd && !earlierStat.isEmpty() && earlierStat != u"Z"_s) {
                earlierText = common::FormatMark(0, b.trkField, b.resMeas, b.stroke, earlierStat, false, false, false,
                                                 false, m_c.services) + Blank;
            } else {
                const bool hand = field(row, p + u"hand"_s).toBool();
                earlierText = common::FormatMark(float(num(row, p + u"Time"_s)), b.trkField, b.resMeas, b.stroke, Blank,
                                                 false, hand, meet.roundresults_uptotenths, false, m_c.services);
                if (hand)
                    earlierText += u"h"_s;
            }
        }
        if (earlier == u"P"_s)
            out.pre[0] = earlierText;
        else if (earlier == u"Q"_s)
            out.qtr[0] = earlierText;
        else
            out.sem[0] = earlierText;
    } else if (b.showSeedTime) {
        // An actual seed of 0 means no entry mark and is formatted as such, whatever the converted
        // seed holds. Otherwise the converted mark is printed in the measure it was converted to.
        if (num(row, u"ActualSeed_time"_s) == 0)
            out.seed[0] = common::FormatMark(0, b.trkField, b.resMeas, b.stroke, Blank, false, false, false, false,
                                             m_c.services);
        else
            out.seed[0] = common::FormatMark(float(num(row, u"ConvSeed_time"_s)), b.trkField,
                                             text(row, u"ConvSeed_course"_s), b.stroke, Blank, false, false, false,
                                             false, m_c.services);
        out.seed[0] = blankIfEmpty(out.seed[0]);
    }

    // Standard tag; it completes the mark text to two decimals.
    const QString standardFlag = standardTag(b, line, sortPlace, out.ageText, row, markText);

    // Points, qualifier, judges' and exhibition marks of the shown round.
    out.points = 0;
    const QString& r = b.roundLetter;
    if (r == u"F"_s) {
        // Taken after standardTag, so the final shows the mark with its completed decimals.
        QString finText = markText;
        out.heatNo = int(num(row, u"Fin_heat"_s));
        if (b.isSub()) {
            out.points = float(num(row, u"Fin_points"_s));
        } else {
            const bool teamPoints = pref(PrefTeamPoints);
            // Points are given only when team points are asked for. A judges' score above 0
            // replaces the normal one and -1 takes the points away; both set JdApplied, so the
            // mark gets its J even if the place did not change.
            const double evScore = numberOf(common::TrimText(text(row, u"Ev_score"_s)));
            const double jdScore = numberOf(common::TrimText(text(row, u"JDEv_score"_s)));
            if (teamPoints && evScore > 0)
                out.points = float(evScore);
            if (teamPoints && jdScore > 0) {
                out.points = float(jdScore);
                line.JdApplied = true;
            }
            if (teamPoints && jdScore == -1) {
                out.points = 0;
                line.JdApplied = true;
            }
            // Clearing the heat keeps a line of the round before out of the final's heat headings
            // when its no-show or scratch in the final is hidden; writeRound then heads it with
            // the earlier round's name.
            const QString finStat = text(row, u"Fin_stat"_s);
            if (line.PriorRnd && !pref(PrefNoShows) && finStat == u"S"_s)
                out.heatNo = 0;
            if (line.PriorRnd && !pref(PrefScratches) && finStat == u"R"_s)
                out.heatNo = 0;
            // Each prefix goes in front of the one before: a judged exhibition mark of 10.51 with
            // a small x reads "XxJ10.51".
            if (line.JdApplied && !meet.suppress_jd)
                finText = u"J"_s + finText;
            if ((line.EntryQualStat == u"x"_s || line.EntryQualStat == u"y"_s) && !meet.suppress_smallx)
                finText = u"x"_s + finText;
        }
        if (line.Exh == u"X"_s)
            finText = u"X"_s + finText;
        out.fin = {finText, recordFlag, standardFlag};
    } else {
        out.heatNo = int(num(row, roundPrefix(r) + u"heat"_s));
        if (r != u"P"_s && line.PriorRnd) {
            const QString ownStat = text(row, roundPrefix(r) + u"stat"_s);
            if ((!pref(PrefNoShows) && ownStat == u"S"_s) || (!pref(PrefScratches) && ownStat == u"R"_s))
                out.heatNo = 0;
        }
        QString shown = markText;
        if (line.JdApplied && !meet.suppress_jd)
            shown = u"J"_s + shown;
        if (line.Exh == u"X"_s)
            shown = u"X"_s + shown;
        if (!common::isBlank(recordFlag))
            shown = recordFlag + Blank + shown;
        // A line of the round before the shown round did not go on from it.
        const QString qualifier = line.PriorRnd
            ? Blank
            : m_qualifierMarks.value(field(row, relay ? u"Relay_no"_s : u"Ath_no"_s).toLongLong(), Blank);
        const std::array<QString, 3> group{shown, qualifier, standardFlag};
        if (r == u"P"_s)
            out.pre = group;
        else if (r == u"S"_s)
            out.sem = group;
        else
            out.qtr = group;
    }

    // Relay legs and the heat range.
    if (relay && m_relayLegs > 0)
        for (int leg = 0; leg < 8; ++leg)
            out.legs[size_t(leg)] = legs[size_t(leg)].left(44);
    // The range is taken over the listed lines alone. Heat 0 means no heat and must not become the
    // lowest, as writeRound subtracts the lowest when it renumbers a final's heats.
    if (out.heatNo > m_highestHeat)
        m_highestHeat = out.heatNo;
    if (out.heatNo < m_lowestHeat && out.heatNo > 0)
        m_lowestHeat = out.heatNo;
    m_lines.push_back(std::move(out));
}

void Run::writeRound(Block& b)
{
    if (b.heatWindRound && m_highestHeat > 0) {
        const std::vector<db::Row> winds =
            m_c.meet.select(u"SELECT * FROM Windreading WHERE event_ptr = ? AND mult_ptr = ? AND rnd_ltr = ?"_s,
                            {b.eventPtr, b.multPtr, b.roundLetter});
        common::LoadWindReadings(m_winds, winds, m_highestHeat);
    }
    const QString& r = b.roundLetter;
    if (r == u"F"_s)
        m_roundHeading = b.rounds <= 1 ? Blank : label(u"l_Finals"_s);
    else if (r == u"P"_s)
        m_roundHeading = label(u"l_Preliminaries"_s);
    else if (r == u"S"_s)
        m_roundHeading = label(u"l_SemiFinals"_s);
    else if (r == u"Q"_s)
        m_roundHeading = label(u"l_QuarterFinals"_s);
    // The sort is stable, so lines with equal keys keep the order in which the entries were read.
    std::stable_sort(m_lines.begin(), m_lines.end(),
                     [](const RoundLine& a, const RoundLine& c) { return a.sortKey < c.sortKey; });

    const common::MeetSettingsRecord& meet = s();
    // Lane printing makes no sense with one heat or when each heat is listed by itself, so the
    // flag is dropped in a local copy and the block keeps its own.
    bool roundInLanes = b.roundInLanes;
    if (m_highestHeat == 1 || byHeat())
        roundInLanes = false;
    const common::GridArray& list = m_list;
    const auto heatReading = [&](int heat) { return heat >= 1 && heat <= m_winds.upperBound() ? m_winds.at(heat) : Blank; };
    const auto windText = [&](int heat) {
        const QString reading = common::ShownWindReading(heatReading(heat), m_c.services.formats());
        return reading.isEmpty() ? u"NWI"_s : reading;
    };

    int position = 0;
    for (const RoundLine& line : m_lines) {
        ++position;
        ++m_resultsRowNo;
        db::NewRow row = m_c.reports.addNew(u"results"_s);
        row.set(u"item_type"_s, b.itemType);
        row.set(u"in_lanes"_s, roundInLanes);
        row.set(u"adv_formula"_s, b.advanceText.left(60));
        // A running number over the whole report, not within the heat; it keeps the rows in the
        // order they were written.
        row.set(u"heat_seq"_s, double(m_resultsRowNo));
        row.set(u"trk_field"_s, b.trkField);
        row.set(u"split_ptr"_s, 0);
        row.set(u"event_change"_s, m_roundBlockNo);
        row.set(u"is_jumpoff"_s, b.jumpOff);

        // The heat as stored; the heading may number a final's heats from 1.
        const int storedHeat = line.heatNo;
        int heatNo = storedHeat;
        QString header;
        if (heatNo >= 1 && !byHeat()) {
            if (r != u"F"_s || b.rounds < 2) {
                header = m_roundHeading;
            } else {
                // The final's heats are stored across all groups, so a group whose heats are 4 and
                // 5 prints them as 1 and 2. Wind readings are still looked up with storedHeat, as
                // they are filed under the stored number.
                if (b.multiAge || meet.Meet_meettype == 3)
                    heatNo = heatNo - m_lowestHeat + 1;
                header = label(u"l_Finals"_s);
            }
        } else if (heatNo >= 1 && byHeat() && !layout(LayoutApNews)) {
            QString word = label(u"l_Heat"_s);
            if (b.trkField == u"F"_s)
                word = label(u"l_Flight"_s);
            else if (b.trkField == u"T"_s && r == u"F"_s)
                word = label(u"l_Section"_s);
            header = word + u"  "_s + QString::number(heatNo) + Blank + m_roundHeading;
            if (b.heatWindRound)
                header += u"   "_s + label(u"l_Wind"_s) + u": "_s + windText(storedHeat);
        } else if (m_priorResults) {
            // Reached by lines without a heat to print under, and by AP news when listing by heat.
            // With prior results shown the heading names the round before, using the same pairs as
            // precedingRound.
            if ((r == u"F"_s && b.rounds == 2) || (r == u"S"_s && b.rounds == 3) || (r == u"Q"_s && b.rounds == 4))
                header = label(u"l_Preliminaries"_s);
            else if (r == u"F"_s && b.rounds >= 3)
                header = label(u"l_SemiFinals"_s);
            else if (r == u"S"_s && b.rounds == 4)
                header = label(u"l_QuarterFinals"_s);
            else
                header = m_roundHeading;
        } else {
            header = m_roundHeading;
        }
        // The field holds 70 characters: a longer heading (long translated words) is cut.
        header = header.left(70);
        if (header.isEmpty())
            header = Blank;

        float headingHeight = 0;
        // The heading's height is counted where the text changes or a new round starts, and both
        // memories are updated at once, so the following lines under the same heading add nothing.
        if (!common::isBlank(header) && (header != m_lastCountedHeading || m_prevRoundBlockNo != m_roundBlockNo)) {
            headingHeight = layout(LayoutSingle) ? 1.0f : (layout(LayoutDouble) || layout(LayoutTriple)) ? 1.2f : 0.0f;
            m_lastCountedHeading = header;
            m_prevRoundBlockNo = m_roundBlockNo;
        }
        // How much room must be left for this row to start. A first row of height 1 in the
        // one-column layout with a heading, an advancement line and no annotations needs 1 + 2.7 +
        // 1.0 + 1.2 = 5.9; a later row under the same heading needs 1.
        float lookAhead = line.height + headingHeight;
        if (position == 1) {
            if (!common::isBlank(b.advanceText))
                headingHeight += 1.2f;
            lookAhead = line.height + b.blockHeadHeight + headingHeight;
        }
        row.set(u"Div_Header"_s, header);
        row.set(u"look_ahead"_s, double(lookAhead));

        // This column holds the block's number in the report, which the annotation rows carry too;
        // the meet's own event number goes into realevent_ptr.
        row.set(u"event_ptr"_s, m_eventBlockNo);
        row.set(u"evt_stroke"_s, list.text(b.row, 10).left(1));
        row.set(u"multi_ptr"_s, b.multPtr);
        row.set(u"event_numltr"_s, list.text(b.row, 1).left(4));
        row.set(u"ind_rel"_s, list.text(b.row, 11).left(1));
        row.set(u"event_name"_s, list.text(b.row, 5).left(100));
        row.set(u"round_ltr"_s, list.text(b.row, 2).left(1));
        // Stays 0 unless the round is printed in lanes with more than one heat; realheat_no keeps
        // the number in every case.
        row.set(u"heat_no"_s, (m_highestHeat == 1 || !roundInLanes) ? 0 : heatNo);
        row.set(u"realheat_no"_s, heatNo);
        row.set(u"res_meas"_s, b.resMeas);

        row.set(u"lane_no"_s, line.place);
        row.set(u"heat_note"_s, Blank);
        row.set(u"ath_no"_s, line.number);
        row.set(u"comp_no"_s, line.compNo.left(6));
        row.set(u"id_text"_s, line.regText.left(15));
        row.set(u"age_year"_s, line.ageText.left(4));
        row.set(u"athrel_name"_s, fixedWidth(line.name, 44));
        QString abbr = line.teamAbbr;
        const bool unattached = common::IsUnattachedAbbr(abbr) && meet.suppress_UNATeamName;
        row.set(u"team_name"_s, unattached ? Blank : fixedWidth(line.teamName, 40));
        row.set(u"team_abbr"_s, unattached ? Blank : line.teamAbbr.left(15));
        row.set(u"team_short"_s, unattached ? Blank : fixedWidth(line.teamShort, 26));

        row.set(u"show_seed"_s, line.showSeed);
        row.set(u"show_prelim"_s, line.showPrelim);
        row.set(u"show_qtr"_s, line.showQtr);
        row.set(u"show_semi"_s, line.showSemi);
        row.set(u"show_final"_s, line.showFinal);
        row.set(u"show_points"_s, line.pointsRound);
        const auto group = [&](const char* prefix, const std::array<QString, 3>& texts, int width) {
            const QString p = QLatin1StringView(prefix);
            row.set(p + u"_time"_s, texts[0].left(width));
            row.set(p + u"_course"_s, texts[1].left(1));
            row.set(p + u"_timestd"_s, texts[2].left(6));
        };
        // A mark made with more wind than records allow is marked wind-aided where it prints.
        const QString reading = b.heatWindRound ? heatReading(storedHeat) : b.attemptWindRound ? line.wind : QString();
        // Copies, because the lines are read-only here and the shown round's mark may still get
        // its "w".
        std::array<QString, 3> fin = line.fin, pre = line.pre, sem = line.sem, qtr = line.qtr;
        // line.mark is 0 for a line with a status or from the round before, so those get no sign.
        // Trailing blanks go first, so that "10.51 " becomes "10.51w", and the cut to 13
        // characters comes after that.
        if (line.mark > 0 && common::WindAided(reading)) {
            std::array<QString, 3>& shownRound = r == u"P"_s ? pre : r == u"S"_s ? sem : r == u"Q"_s ? qtr : fin;
            QString& text = shownRound[0];
            while (text.endsWith(u' '))
                text.chop(1);
            text += u"w"_s;
        }
        group("fin", fin, 13);
        group("pre", pre, 13);
        group("sem", sem, 13);
        group("seed", line.seed, 11);
        row.set(u"team_points"_s, double(line.points));
        for (int leg = 0; leg < 8; ++leg)
            row.set(u"rname_"_s + QString::number(leg + 1), line.legs[size_t(leg)]);
        group("qtr", qtr, 13);

        QString rowWind = Blank;
        // By heat the reading already stands in the heading, so the row leaves it out. AP news has
        // no such heading and keeps it in the row. A line without a heat stays blank, while a heat
        // without a reading shows "NWI".
        if (b.heatWindRound && (!byHeat() || layout(LayoutApNews))) {
            if (storedHeat >= 1)
                rowWind = windText(storedHeat);
        } else if (b.attemptWindRound) {
            const QString shown = common::ShownWindReading(line.wind, m_c.services.formats());
            rowWind = shown.isEmpty() ? u"NWI"_s : shown;
        }
        row.set(u"res_wind"_s, blankIfEmpty(rowWind).left(5));
        row.set(u"res_converted"_s, line.converted.left(13));
        row.set(u"realevent_ptr"_s, b.eventPtr);
        row.set(u"res_agegrade"_s, line.ageGrade.left(13));
        // A longer percentage is left out rather than cut, since a cut number would read as a
        // different value.
        if (line.percent.size() <= 8)
            row.set(u"res_percent"_s, line.percent);
        row.set(u"res_note"_s, line.note.left(20));
        row.update();
    }
}

} // namespace

ResultsReportBuilder::ResultsReportBuilder(ResultsReportForm& form, ResultsReportContext context)
    : m_form(form), m_context(std::move(context))
{
}

ResultsReportOutcome ResultsReportBuilder::cmdCreateReport_Click()
{
    // The run lets window events through; a second click meanwhile must not start another.
    if (m_running)
        return ResultsReportOutcome::Ignored;
    m_running = true;
    // The destructor clears the running flag on every way out, exceptions included. It lets window
    // events through while the flag is still set, so a click waiting from the run is ignored
    // rather than starting another.
    struct Restore {
        ResultsReportForm& form;
        bool& running;
        bool changed = false;
        ~Restore()
        {
            if (changed) {
                form.cmdCreateReportCaption.clear();
                form.cmdCreateReportForeColor = 0;
                form.hourglass = false;
                form.letEventsRun();
            }
            running = false;
        }
    } restore{m_form, m_running};

    Run run(m_form, m_context);
    ResultsReportOutcome outcome = ResultsReportOutcome::Failed;
    // The transaction is local to run(), so it has ended before either message appears. outcome
    // keeps Failed when an exception cuts the call short.
    try {
        outcome = run.run();
    } catch (const errors::Error& error) {
        m_context.prompt.message(u"Error: "_s + errors::failureOfCommand(u"Results"_s, error), QString());
    } catch (const std::exception& error) {
        m_context.prompt.message(u"Error: "_s + errors::failureOfCommand(u"Results"_s, error), QString());
    }
    // Shown after success and failure alike, since annotation notes may have been gathered before
    // the run broke off.
    run.m_messages.show(m_context.prompt);
    m_templateName = run.templateName;
    // Refused is returned only before the caption, colour and hourglass are touched, so the form
    // is left as it is in that case. Every other outcome resets them, even if the run ended before
    // setting them.
    restore.changed = outcome != ResultsReportOutcome::Refused;
    return outcome;
}

} // namespace velmora::reports
