#include "reports/MeetProgramRun.h"

#include "reports/ReportRunInputs.h"

#include "common/AthleteData.h"
#include "common/DatesAndTimes.h"
#include "common/EventList.h"
#include "common/EventRowReader.h"
#include "common/EventTitles.h"
#include "common/HeatArray.h"
#include "common/HeatRows.h"
#include "common/LaneOrders.h"
#include "common/MarkDisplay.h"
#include "common/Names.h"
#include "common/PerformanceList.h"
#include "common/ProgramTexts.h"
#include "common/RoundHeats.h"
#include "common/ScoringGroups.h"
#include "common/SeedMarks.h"
#include "common/SessionEvents.h"
#include "common/StandardTags.h"
#include "common/TextHelpers.h"
#include "common/XArraySort.h"
#include "platform/errors/Error.h"
#include "platform/errors/WriteRefusal.h"
#include "platform/ui/Messages.h"
#include "reports/EventComments.h"
#include "reports/RelayRowNames.h"
#include "reports/EventRecords.h"
#include "reports/EventStandards.h"
#include "reports/EventTags.h"
#include "reports/GroupPlaces.h"
#include "reports/MeetProgramHtml.h"
#include "reports/ScoreSheetFillers.h"

#include <QFile>
#include <QLocale>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <optional>

namespace velmora::reports {

using namespace Qt::StringLiterals;
using common::GridArray;
using common::HeatArray;
namespace col = common::HeatColumn;
namespace listCol = common::EventListColumn;

namespace {

constexpr int BusyColour = 0x800000; // dark red
const QString Blank = u" "_s;
const QString Alphabet = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"_s;

// A cell of a heat array as text; a column the array does not have reads as a blank.
QString cell(const GridArray& array, int row, int column)
{
    if (row < array.firstRow() || row > array.lastRow() || column < array.firstColumn()
        || column > array.lastColumn())
        return Blank;
    return array.text(row, column);
}

qint64 whole(const QString& text) { return common::leadingNumber(QVariant(text)); }
double number(const QString& text) { return common::LeadingNumber(text); }
QString fieldText(const db::Row& row, const QString& field) { return row.isNull(field) ? QString() : row.text(field); }

// Round half to even, as whole numbers are read from ages.
int roundHalfEven(double value)
{
    return int(std::nearbyint(value));
}

enum class LoadResult { Go, Skip, Stop };

// The per-round state of a run.
struct ProgramRound {
    qint32 eventPtr = 0;
    QString roundLetter;
    QString indRel;
    int roundCount = 1;
    QString roundLabel;
    QString eventNumberText;
    QString eventTitle;
    qint32 subEventPtr = 0;
    common::EventRoundDescription event;
    QString advanceText = Blank;
    QString laneRuleLetter = u"A"_s;
    int roundAlleys = 4;
    QStringList alleyOrder;
    bool showFinishPlace = false;
    QString fieldType = u"H"_s;
    GridArray ageGroups;
    int commentLines = 0;
    int recordLines = 0;
    int standardLines = 0;
    int qualifyingLines = 0;
    GridArray standardMarks;
    bool standardFlag = false;
    float headingLookAhead = 0;
    QString roundKind;
    QString startTimeText = Blank;
    int timedFinalHeats = 0;
    bool timedFinalHere = false;
    bool timedFinalElsewhere = false;

    std::vector<db::Row> entries;
    qint32 rowCount = 0;
    int markDisplay = 0;
    GridArray loaderGroups;
    int roundLanes = 0;
    QStringList laneOrder; // entries 1 to n at index 1 to n
    int heatCount = 0;
    int timedFinalHeatOffset = 0;

    bool groupedList = false;
    QString headingLabel = Blank;
    GridArray heatGroups;
    float lookAhead = 0;
    bool firstListRow = true;
    int previousHeat = -1;
    bool firstRowOfRound = true;
    QString previousGroupLabel;
    qint64 seqHeat = 0;

    GridArray sectionGroups;
    QList<QPair<qint64, QString>> listedCompetitors;

    bool heats() const { return roundKind == u"Heats"_s; }
    bool track() const { return event.trackOrField == u"T"_s; }
    bool relay() const { return indRel == u"R"_s; }
    bool firstRound() const { return roundLetter == u"P"_s || roundCount == 1; }
};

// A new heatsheet row whose texts are cut to their fields and never left empty.
class HeatSheetRow {
public:
    HeatSheetRow(db::Database& reports, const QHash<QString, int>& sizes)
        : m_row(reports.addNew(u"heatsheet"_s)), m_sizes(sizes)
    {
    }
    // Trailing blanks of the fixed-width texts are dropped: the printout aligns its columns.
    void text(const QString& field, const QString& value)
    {
        const int size = m_sizes.value(field.toLower());
        qsizetype end = value.size();
        while (end > 0 && value.at(end - 1) == u' ')
            --end;
        QString cut = value.left(size > 0 ? std::min<qsizetype>(end, size) : end);
        m_row.set(field, cut.isEmpty() ? Blank : cut);
    }
    void number(const QString& field, const QVariant& value) { m_row.set(field, value); }
    void update() { m_row.update(); }

private:
    db::NewRow m_row;
    const QHash<QString, int>& m_sizes;
};

class ProgramRun {
public:
    explicit ProgramRun(const MeetProgramInputs& in)
        : m_in(in), o(in.options), m_list(*in.eventList), m_meet(*in.meet), m_reports(*in.reports),
          m_services(*in.services), m_settings(in.services->settings()), m_labels(*in.labels),
          m_prompt(*in.prompt), m_form(*in.form)
    {
    }

    MeetProgramOutcome execute();

private:
    // driver
    void chooseColumns();
    void restore();
    // phases
    bool PrepareRoundHeader(int listRow);
    LoadResult LoadRoundForProgram(int listRow);
    void LabelRoundAndGroupHeats();
    void WriteHeatHeading(int row, HeatSheetRow& out);
    void WriteCompetitorLine(int row, HeatSheetRow& out);
    void WriteAlternatesSections();
    void WritePriorRoundResults();

    // helpers
    // Moves HeatSeq on by a step, kept to whole ten-thousandths so that sections sort exactly.
    void advanceHeatSeq(double step) { m_heatSeq = std::round((m_heatSeq + step) * 10000.0) / 10000.0; }
    QString label(const QString& key) const { return m_labels.label(key); }
    void orderHeatRound();
    void trimSplitTimedFinal();
    void applyTeamFilter();
    int relayLegCount() const { return int(whole(o.relayNames)); }
    bool fillLegNames(int row);
    const db::Row* athlete(qint64 athNo) const;
    const db::Row* team(qint64 teamNo) const;
    common::TeamNameTexts teamTexts(qint64 teamNo, bool showCountry = false, const QString& country = QString()) const;
    QString standardsMet(int row, QString statusText) const;
    void buildSectionGroups();
    void placeAfterGroupHeat(int groupValue, double extra);
    struct SectionLine {
        qint64 competitor = 0;
        QString relayLetter = Blank;
        QString mark = Blank;
        QString seedCourse = Blank;
        qint64 laneNo = 0;
    };
    void writeSectionRow(const SectionLine& line, int heatNo, float lookAhead, const QString& heading, bool prior);
    bool groupTest(const db::Row& entry, int group, int mode, int& groupValue) const;

    const MeetProgramInputs& m_in;
    const MeetProgramOptions& o;
    const GridArray& m_list;
    db::Database& m_meet;
    db::Database& m_reports;
    const common::MeetServices& m_services;
    const common::MeetSettingsRecord& m_settings;
    const MainLanguageLabels& m_labels;
    ui::Prompt& m_prompt;
    MeetProgramForm& m_form;
    ui::Messages m_messages;

    QString m_savedCaption;
    bool m_changed = false; // the pointer or the button were changed
    bool m_showRanks = false;
    bool m_splitByAgeGroup = false;
    bool m_splitByRegion = false;
    bool m_splitByTeam = false;
    HeatArray m_roundHeats;
    std::array<QString, 8> m_legNames;
    QString m_templateName;
    QString m_reportTitle;
    int m_columnCount = 1;
    int m_fontSize = 11;
    bool m_tripleColumn = false;
    float m_headingBaseHeight = 2.2f;
    bool m_roundOneAlternates = false;
    bool m_priorRoundResults = false;
    bool m_showEntryMarks = false;
    double m_heatSeq = 0;
    qint64 m_roundSeq = 0;
    int m_perfSortOrder = 1;
    int m_sheetLines = 0;
    // The bar heights of the vertical-jump flights on the sheet, by flight.
    QHash<QString, QStringList> m_barHeights;
    // Every bar height the flight has set, in order; the sheet shows them eight to a block.
    QStringList flightBarHeights(int flight);
    // Which eight of the flight's heights the lines being written head: 0 the first eight,
    // 1 the ninth to the sixteenth, and so on.
    int m_heightBlock = 0;
    void WriteFurtherHeightBlocks(int lastRowOfFlight);
    common::RoundPeople m_people;
    QHash<QString, int> m_sizes;
    ProgramRound r;
};

void ProgramRun::chooseColumns()
{
    const QString& kind = o.kind;
    if (kind == u"T"_s || o.column == 0 || ((kind == u"M"_s || kind == u"P"_s) && o.column == 3)) {
        m_columnCount = 1;
        m_fontSize = 11;
    } else if (o.column == 1) {
        m_columnCount = 2;
        m_fontSize = 9;
    } else if (o.column == 2) {
        m_columnCount = 3;
        m_fontSize = 8;
        m_tripleColumn = true;
    }
    if (kind == u"L"_s || kind == u"F"_s || (kind == u"P"_s && o.marks != 0)) {
        m_columnCount = 1;
        m_fontSize = 11;
    }
}

void ProgramRun::restore()
{
    if (!m_changed)
        return;
    m_form.setCreateReportButton(m_savedCaption, 0);
    m_form.setBusyPointer(false);
    m_form.processEvents();
}

MeetProgramOutcome ProgramRun::execute()
{
    m_showRanks = o.pref[pref::ShowRanks];
    m_splitByAgeGroup = o.pref[pref::MultiAgeSplit];
    m_splitByRegion = o.pref[pref::RegionSplit];
    m_splitByTeam = o.pref[pref::TeamSplit];

    bool ticked = false;
    for (int row = 1; row <= m_list.lastRow() && !ticked; ++row)
        ticked = common::IsTickedRound(m_list, row);
    if (!ticked) {
        m_prompt.message(u"No events have been selected !"_s);
        return MeetProgramOutcome::NothingChosen;
    }
    // A sheet holds at most four athletes: an empty or 0 size would overfill it.
    if (o.kind == u"T"_s && (o.athletesPerLapSheet < 1 || o.athletesPerLapSheet > 4)) {
        m_prompt.message(LapSheetSizeMessage());
        return MeetProgramOutcome::BadSheetSize;
    }
    const bool flatHtml = o.column == 3 && (o.kind == u"M"_s || o.kind == u"P"_s);

    static const QHash<QString, QString> windowTitles{
        {u"M"_s, u"l_heatsheet"_s},        {u"P"_s, u"l_performancelist"_s}, {u"F"_s, u"l_fieldscoresheet"_s},
        {u"L"_s, u"l_finishlinesheet"_s}, {u"T"_s, u"l_lapcountersheet"_s}};
    m_savedCaption = m_form.createReportCaption();
    try {
        m_changed = true;
        m_form.setBusyPointer(true);
        m_templateName = ChooseMeetProgTemplate(o, m_settings.show_hometownandteam, m_settings.random_select,
                                                m_in.printing->PaperSize);
        m_reportTitle = GetMeetProgTitle(o, m_labels);
        chooseColumns();

        const QString templatePath = reportTemplatePath(m_templateName);
        if (!flatHtml && (m_templateName.isEmpty() || !QFile::exists(templatePath))) {
            m_prompt.message(u"Can't find "_s + templatePath);
            restore();
            return MeetProgramOutcome::TemplateMissing;
        }

        // The rows of a run are written whole or not at all: a run that fails leaves the
        // report tables as the last complete run left them.
        db::Transaction transaction(m_reports);
        if (!WriteMeetProgParameters(m_reports, o, m_fontSize, m_reportTitle, m_columnCount,
                                     m_settings.record_windreadings, *m_in.header, m_labels, m_prompt)) {
            restore();
            return MeetProgramOutcome::ParametersFailed;
        }
        for (const db::FieldDef& field : m_reports.table(u"heatsheet"_s).fields)
            m_sizes.insert(field.name.toLower(), field.size);

        m_form.setCreateReportButton(o.compactLayout ? u"Creating..."_s : u"Creating Report Please Wait..."_s,
                                     BusyColour);
        m_form.processEvents();
        m_headingBaseHeight = m_columnCount == 1 ? 2.2f : (m_columnCount == 2 ? 2.7f : 2.6f);
        m_roundOneAlternates = o.kind == u"M"_s && o.pref[pref::RoundOneAlternates];
        m_priorRoundResults = o.kind == u"M"_s && o.pref[pref::PriorRoundResults];
        m_showEntryMarks = o.pref[pref::EntryMarks];
        m_heatSeq = 0;
        m_form.setBusyPointer(true);

        // Every athlete and team once, looked up by number for every round.
        m_people = common::RoundPeople::load(m_meet);

        const int lastRow = m_list.lastRow();
        int tickedRounds = 0;
        for (int listRow = 1; listRow <= lastRow; ++listRow)
            tickedRounds += common::IsTickedRound(m_list, listRow) ? 1 : 0;
        std::optional<GatheringSteps> gathering(std::in_place, m_form, m_reportTitle, u"event"_s, tickedRounds);
        for (int listRow = 1; listRow <= lastRow; ++listRow) {
            if (!common::IsTickedRound(m_list, listRow))
                continue;
            gathering->step();
            if (!PrepareRoundHeader(listRow))
                continue;
            const LoadResult loaded = LoadRoundForProgram(listRow);
            if (loaded == LoadResult::Stop) {
                m_messages.show(m_prompt);
                restore();
                return MeetProgramOutcome::LoadFailed;
            }
            if (loaded == LoadResult::Skip)
                continue;
            LabelRoundAndGroupHeats();
            for (int row = 1; row <= m_roundHeats.lastRow(); ++row) {
                HeatSheetRow out(m_reports, m_sizes);
                WriteHeatHeading(row, out);
                WriteCompetitorLine(row, out);
                WriteFurtherHeightBlocks(row);
            }
            const double kept = m_heatSeq;
            WriteAlternatesSections();
            WritePriorRoundResults();
            m_heatSeq = kept;
        }
        gathering.reset();

        if (m_heatSeq > 0 && o.kind == u"T"_s) {
            m_reports.execute(u"DELETE FROM laptimer"_s);
            WriteLapCounterRows(m_reports, o.athletesPerLapSheet, m_prompt, [this](qint64 teamNo, const QString& letter) {
                const common::TeamNameTexts texts = teamTexts(teamNo);
                const bool shown = !letter.trimmed().isEmpty();
                return MakeRelayRowNames(texts.name, texts.shortName, texts.abbr, shown ? letter.trimmed() : u"A"_s, !shown);
            });
        }
        transaction.commit();
        m_messages.show(m_prompt);

        if (m_heatSeq == 0) {
            m_prompt.message(u"No data for report !"_s);
            restore();
            return MeetProgramOutcome::NoData;
        }

        if (flatHtml) {
            MeetProgHtmlSettings page;
            page.options = o;
            page.labels = &m_labels;
            page.school = m_settings.TeamWord == u"School"_s;
            if (m_in.now.isValid())
                page.now = m_in.now;
            QString folder;
            QString& saveFolder = m_in.htmlFolder ? *m_in.htmlFolder : folder;
            const bool saved = WriteMeetProgHtml(m_reports, page, saveFolder, m_in.htmlChooser, m_prompt);
            restore();
            return saved ? MeetProgramOutcome::HtmlSaved : MeetProgramOutcome::HtmlNotSaved;
        }

        // A finish line sheet keeps a numbered line for every leg the Relay Names box asks for,
        // a leg not yet named left to be written in.
        const QMap<QString, QString> formulas{{u"legs"_s, QString::number(std::clamp(relayLegCount(), 0, 8))}};
        const bool printed = PrintRunRows(m_in, {.templateName = m_templateName,
                                                 .windowTitle = label(windowTitles.value(o.kind)),
                                                 .formulas = formulas}, m_prompt);
        restore();
        return printed ? MeetProgramOutcome::Printed : MeetProgramOutcome::PrintFailed;
    } catch (const std::exception& e) {
        m_prompt.message(u"Error: "_s + errors::failureOfCommand(label(windowTitles.value(o.kind)), e), QString());
        m_form.unload();
        restore();
        return MeetProgramOutcome::Error;
    }
}

// ---------------------------------------------------------------- round header

bool ProgramRun::PrepareRoundHeader(int listRow)
{
    const QStringList keptAlleys = r.alleyOrder;
    r = ProgramRound();
    r.alleyOrder = keptAlleys;
    bool unseeded = false;
    bool scored = false;
    if (!common::GetEventRoundFromList(listRow, m_list, unseeded, r.eventPtr, r.roundLetter, r.indRel, r.roundCount,
                                       r.roundLabel, r.eventNumberText, r.eventTitle, scored, m_services))
        return false;
    r.subEventPtr = qint32(whole(m_list.text(listRow, listCol::MeasureOrSubEvent)));
    try {
        common::ReadEventRow(m_meet, r.eventPtr, r.subEventPtr, r.roundLetter, r.event, m_services);
    } catch (const errors::Error& e) {
        // An event the reader cannot take (a field it needs is empty, as a meet written by another
        // program may leave it) is named and left out; every other event's sheet still prints.
        m_messages.message(u"Event "_s + r.eventNumberText.trimmed() + u" "_s + r.eventTitle.trimmed()
                           + u" is left out of the printout: "_s + e.text());
        return false;
    }
    r.roundCount = r.event.rounds;
    ++m_roundSeq;

    if (!o.pref[pref::AlternateEventNumbers]) {
        r.eventNumberText = QString::number(r.event.eventNo) + r.event.eventLetter.trimmed();
    } else if (!m_settings.showAlternate_EventNumbers) {
        const auto item = m_meet.selectFirst(
            u"SELECT * FROM Sessitem WHERE Event_ptr = ? AND Sess_rnd = ? AND Multi_ptr = ?"_s,
            {r.eventPtr, r.roundLetter, r.subEventPtr});
        if (item && item->toInt(u"AltEvent_no"_s) > 0)
            r.eventNumberText = QString::number(item->toInt(u"AltEvent_no"_s)) + fieldText(*item, u"AltEvent_ltr"_s).trimmed();
    }

    r.advanceText = o.kind == u"P"_s ? Blank : r.event.advanceText;
    r.laneRuleLetter = r.event.laneRule;
    r.roundAlleys = r.event.alleys > 0 ? r.event.alleys : 4;
    if (r.track()) {
        if (r.laneRuleLetter == u"D"_s) {
            r.alleyOrder = QStringList(r.roundAlleys + 1);
            try {
                common::GetAlleyOrder(r.alleyOrder, r.roundAlleys, m_meet);
            } catch (const errors::Error&) {
                // No standard order for this many alleys: the places print without it.
            }
        } else if (r.laneRuleLetter == u"E"_s) {
            r.alleyOrder = QStringList(161, Blank);
            for (const db::Row& alley :
                 m_meet.select(u"SELECT * FROM CustomAlleys WHERE Event_ptr = ?"_s, {r.eventPtr})) {
                const int order = alley.toInt(u"order_no"_s);
                const QString name = fieldText(alley, u"alley_name"_s);
                if (order >= 1 && order <= 160 && !name.trimmed().isEmpty())
                    r.alleyOrder[order] = name;
            }
        }
    }

    r.showFinishPlace = o.kind == u"P"_s && m_settings.showfinishplace_withentry && o.marks == 0
        && (r.roundLetter == u"P"_s || r.roundCount == 1);
    const QString stroke = r.event.kindCode;
    r.fieldType = (stroke == u"K"_s || stroke == u"L"_s) ? u"V"_s
                  : ((stroke == u"M"_s || stroke == u"N"_s) ? u"J"_s : u"H"_s);
    common::GetEventScoringGroups(r.ageGroups, r.event.gender, r.event.multiAge, r.eventPtr, r.event.lowAge,
                                  r.event.highAge, m_meet, m_services, m_prompt);

    r.roundKind = m_list.text(listRow, listCol::ListKind);
    if (o.kind == u"M"_s && o.ignorePerformanceList)
        r.roundKind = u"Heats"_s;
    // Unconverted marks and notes leave no room for records and qualifying marks; this
    // round's own choice decides.
    const int markMode = r.heats() ? 0 : o.marks;

    if (o.pref[pref::EventComments])
        WriteEventComments(m_meet, m_reports, r.eventPtr, r.commentLines, m_roundSeq, r.subEventPtr, m_labels, m_prompt);
    const GridArray neutral = [] {
        GridArray a(1, 1, 0, 4);
        const QStringList cells{u" "_s, u"0"_s, u"110"_s, u"110"_s, u"0"_s};
        for (int c = 0; c <= 4; ++c)
            a.set(1, c, cells.at(c));
        return a;
    }();
    r.standardMarks = neutral;
    if (r.subEventPtr <= 0) {
        const QString gender = r.event.gender;
        if (o.pref[pref::Records] && markMode != 2) {
            GridArray tags;
            if (LoadRecordTags(m_meet, tags, m_prompt) && tags.text(1, 0) != u"0"_s) {
                GridArray flags;
                WriteEventRecords(m_reports, m_meet, r.ageGroups, tags, r.recordLines, r.eventPtr, gender, r.event.multiAge,
                                  stroke, r.event.divisionAbbr, m_tripleColumn, r.indRel, flags, m_roundSeq,
                                  m_columnCount, m_messages, m_services);
                r.recordLines = std::min(r.recordLines, 7);
            }
        }
        if (o.pref[pref::MarkStandards]) {
            GridArray tags;
            if (common::LoadTimeStandardTags(m_meet, tags, m_prompt) && tags.text(1, 0) != u"0"_s) {
                GridArray marks;
                bool found = false;
                if (WriteEventTimeStandards(m_reports, m_meet, r.ageGroups, tags, marks, r.standardLines, m_roundSeq,
                                            found, r.event.multiAge, gender, stroke, r.event.divisionAbbr, r.eventPtr,
                                            false, m_messages, m_services)
                    && marks.rowCount() > 0) {
                    r.standardMarks = marks;
                    r.standardFlag = found;
                }
                r.standardLines = std::min(r.standardLines, 3);
            }
        }
        if (o.pref[pref::EntryQualifyingMark] && markMode != 2) {
            GridArray tags;
            if (common::LoadQualifyingTags(m_meet, tags, m_prompt) && tags.text(1, 0) != u"0"_s) {
                GridArray windows;
                WriteEventQualifyingMarks(m_reports, m_meet, r.ageGroups, tags, r.qualifyingLines, r.eventPtr,
                                          r.event.multiAge, gender, stroke, r.event.divisionAbbr, m_roundSeq, windows,
                                          false, m_messages, m_services, m_labels);
                r.qualifyingLines = std::min(r.qualifyingLines, 2);
            }
        }
    }
    r.headingLookAhead = m_headingBaseHeight + float(r.commentLines) + float(r.recordLines) + float(r.standardLines)
        + float(r.qualifyingLines);

    r.startTimeText = Blank;
    if (o.pref[pref::EventStartTime]) {
        const auto item = m_meet.selectFirst(
            u"SELECT * FROM Sessitem WHERE Event_ptr = ? AND Sess_rnd = ? AND Multi_ptr = ? ORDER BY Sess_order"_s,
            {r.eventPtr, r.roundLetter, r.subEventPtr});
        if (item) {
            const QString time = common::FormatStartTime(fieldText(*item, u"Start_time"_s), fieldText(*item, u"am_pm"_s),
                                                         false, m_settings.military_time);
            int day = 1;
            if (o.sessionRow > 1) {
                day = o.sessionDay;
            } else {
                const auto session = m_meet.selectFirst(u"SELECT Sess_day FROM Session WHERE Sess_ptr = ?"_s,
                                                        {item->toLong(u"Sess_ptr"_s)});
                if (session)
                    day = session->toInt(u"Sess_day"_s);
            }
            const QDate date = m_settings.Meet_start.addDays(day - 1);
            const QString dayText = QLocale().dayName(date.dayOfWeek(), QLocale::LongFormat) + Blank
                + common::DateToSystemText(date, m_services.formats());
            r.startTimeText = dayText + u" - "_s + time;
            if (o.kind == u"F"_s)
                r.startTimeText += u"     "_s + label(u"l_eventfinishtime"_s) + QString(15, u'_');
        } else if (o.kind == u"F"_s) {
            r.startTimeText = label(u"l_eventstarttime"_s) + QString(15, u'_') + u"     "_s
                + label(u"l_eventfinishtime"_s) + QString(15, u'_');
        }
    }

    if (r.heats() && o.sessionRow > 1 && r.roundCount == 1 && r.roundLetter == u"F"_s) {
        // The chosen session's own item decides how many heats it holds; another session's
        // item only tells that some heats run elsewhere.
        bool hereFound = false;
        for (const db::Row& item :
             m_meet.select(u"SELECT * FROM Sessitem WHERE Event_ptr = ? ORDER BY Sess_order, Sess_ptr"_s, {r.eventPtr})) {
            const int heats = item.toInt(u"Timed_finalheats"_s);
            if (heats <= 0)
                continue;
            if (item.toLong(u"Sess_ptr"_s) == o.sessionPtr) {
                r.timedFinalHere = true;
                r.timedFinalHeats = heats;
                hereFound = true;
            } else {
                r.timedFinalElsewhere = true;
                if (!hereFound)
                    r.timedFinalHeats = heats;
            }
        }
    }
    return true;
}

// ---------------------------------------------------------------- round loading

LoadResult ProgramRun::LoadRoundForProgram(int listRow)
{
    m_form.setBusyPointer(true);
    r.entries = common::LoadRoundEntryRows(m_meet, r.eventPtr, r.subEventPtr, r.indRel);
    if (r.entries.empty()) {
        if (o.pref[pref::NoEntryEvents]) {
            m_heatSeq = std::floor(m_heatSeq + 1);
            WriteNoEntriesRow(m_reports, {m_heatSeq, r.headingLookAhead, m_roundSeq, r.subEventPtr,
                                          r.eventNumberText, r.event.trackOrField, r.indRel, r.eventTitle,
                                          r.event.distance, r.roundLetter, r.roundCount});
        }
        return LoadResult::Skip;
    }
    m_roundHeats = HeatArray();
    r.rowCount = 0;
    r.markDisplay = 0;
    if (r.heats()) {
        common::RoundHeatsRequest request;
        request.roundLetter = r.roundLetter;
        request.rounds = r.roundCount;
        request.eventNumber = r.eventNumberText;
        request.title = r.eventTitle;
        request.eventPtr = r.eventPtr;
        request.kind = r.indRel;
        request.multPtr = r.subEventPtr;
        request.fullForm = (r.roundCount > 1 && r.event.multiAge) || m_settings.Meet_meettype == 3;
        if (!common::LoadRoundHeats(r.entries, m_people, m_roundHeats, r.rowCount, request, r.roundLabel,
                                    r.loaderGroups, m_meet, m_services, m_prompt))
            return LoadResult::Stop;
    } else {
        m_perfSortOrder = o.sortOrder + 1;
        r.markDisplay = o.marks;
        common::PerformanceListRequest request;
        request.roundLetter = r.roundLetter;
        request.rounds = r.roundCount;
        request.eventNumber = r.eventNumberText;
        request.title = r.eventTitle;
        request.eventPtr = r.eventPtr;
        request.kind = r.indRel;
        request.topCount = int(whole(o.topHowMany));
        request.sortOrder = m_perfSortOrder;
        request.entriesChoice = o.entriesChoice;
        request.showRanks = m_showRanks;
        request.multiAgeSplit = m_splitByAgeGroup;
        request.marksOption = r.markDisplay;
        request.regionSplit = m_splitByRegion;
        request.showSeedPlace = r.showFinishPlace;
        request.teamSplit = m_splitByTeam;
        if (!common::LoadPerformanceListEntries(r.entries, m_people, m_roundHeats, r.rowCount, request, m_meet,
                                                m_services, m_prompt)) {
            m_prompt.error(u"Error setting up the performance list of event "_s + r.eventNumberText);
            return LoadResult::Stop;
        }
    }
    if (r.rowCount <= 0 || m_roundHeats.rowCount() == 0)
        return LoadResult::Skip;
    if (m_roundHeats.lastRow() > r.rowCount)
        m_roundHeats.redimPreserve(r.rowCount);

    r.heatCount = 0;
    if (r.heats()) {
        r.roundLanes = int(whole(m_list.text(listRow, listCol::Lanes)));
        r.laneOrder = QStringList(std::max(r.roundLanes, 0) + 1);
        if (r.roundLanes > 0) {
            QRandomGenerator random{quint32(m_roundSeq)};
            try {
                common::GetLaneOrder(r.laneOrder, r.event.trackOrField, r.roundLanes,
                                     m_list.text(listRow, listCol::LaneOrder), r.eventPtr, m_meet, random, m_messages);
            } catch (const errors::Error&) {
                // Without a stored order the empty lanes are not known; the heats print as loaded.
            }
        }
        orderHeatRound();
        trimSplitTimedFinal();
        if (o.pref[pref::EmptyLanes] && r.roundLanes > 0) {
            int low = 0;
            int high = 0;
            if (common::GetLaneRange(low, high, r.laneOrder.mid(1), r.roundLanes)) {
                const int first = int(whole(cell(m_roundHeats, 1, col::Heat)));
                const int last = int(whole(cell(m_roundHeats, m_roundHeats.lastRow(), col::Heat)));
                common::EmptyLaneRound empty;
                empty.eventPtr = r.eventPtr;
                empty.eventNumber = r.eventNumberText;
                empty.indRel = r.indRel;
                empty.title = r.eventTitle;
                empty.round = r.roundLetter;
                empty.roundLabel = r.roundLabel;
                common::AddEmptyLaneRows(first, last, low, high, r.rowCount, m_roundHeats, empty);
                common::XArraySort().Sort(m_roundHeats, col::SortKey);
            }
        }
    }
    applyTeamFilter();
    if (m_roundHeats.rowCount() == 0)
        return LoadResult::Skip;
    return LoadResult::Go;
}

void ProgramRun::orderHeatRound()
{
    if (r.track() && (r.laneRuleLetter == u"D"_s || r.laneRuleLetter == u"E"_s)) {
        for (int row = 1; row <= m_roundHeats.lastRow(); ++row) {
            const int position = int(whole(cell(m_roundHeats, row, col::Lane)));
            const QString heat = common::HeatKey(cell(m_roundHeats, row, col::Heat));
            QString place;
            if (r.laneRuleLetter == u"D"_s) {
                const int n = r.roundAlleys;
                const int alley = (position + n - 1) / n;
                if (position < 1)
                    continue; // no alley: the row keeps its heat-and-lane key
                int q = position - (position / n) * n;
                if (q == 0)
                    q = n;
                const QString letter = alley <= 26 ? Alphabet.mid(alley - 1, 1) : QString();
                place = common::PadLeft(r.alleyOrder.value(q) + letter, 4, u"0"_s);
            } else {
                if (position < 1 || position > 160)
                    continue;
                place = common::PadLeft(r.alleyOrder.value(position).toUpper(), 3, u"0"_s);
            }
            m_roundHeats.set(row, col::SortKey, heat + place);
        }
    }
    common::XArraySort().Sort(m_roundHeats, col::SortKey);
    r.heatCount = int(whole(cell(m_roundHeats, m_roundHeats.lastRow(), col::Heat)));
}

void ProgramRun::trimSplitTimedFinal()
{
    if (!r.timedFinalHere && !r.timedFinalElsewhere)
        return;
    m_form.setBusyPointer(true);
    const int lastHeat = int(whole(cell(m_roundHeats, m_roundHeats.lastRow(), col::Heat)));
    const bool orderB = r.event.prelimHeatOrderB;
    if (r.timedFinalHere && lastHeat != r.timedFinalHeats) {
        // Keep the chosen session's heats: the highest ones with the B order, else the first.
        HeatArray kept;
        qint32 count = 0;
        for (int row = 1; row <= m_roundHeats.lastRow(); ++row) {
            const int heat = int(whole(cell(m_roundHeats, row, col::Heat)));
            const bool keep = orderB ? heat > lastHeat - r.timedFinalHeats : heat <= r.timedFinalHeats;
            if (!keep)
                continue;
            ++count;
            if (kept.rowCount() == 0)
                kept.redim(1, 1, 0, m_roundHeats.lastColumn());
            else
                kept.redimPreserve(count);
            for (int c = 0; c <= m_roundHeats.lastColumn(); ++c)
                kept.set(count, c, m_roundHeats.value(row, c));
        }
        if (count > 0) {
            m_roundHeats = kept;
            r.rowCount = count;
        }
    } else if (r.timedFinalElsewhere) {
        r.timedFinalHeatOffset = orderB ? lastHeat - r.timedFinalHeats : r.timedFinalHeats;
    }
}

void ProgramRun::applyTeamFilter()
{
    m_form.setBusyPointer(true);
    if (o.teamNo <= 0)
        return;
    const QString teamText = o.teamText.trimmed().toUpper();
    HeatArray kept;
    qint32 count = 0;
    for (int row = 1; row <= m_roundHeats.lastRow(); ++row) {
        const bool keep = r.relay() ? whole(cell(m_roundHeats, row, col::Competitor)) == o.teamNo
                                    : cell(m_roundHeats, row, col::TeamAbbr).trimmed().toUpper() == teamText;
        if (!keep)
            continue;
        ++count;
        if (kept.rowCount() == 0)
            kept.redim(1, 1, 0, m_roundHeats.lastColumn());
        else
            kept.redimPreserve(count);
        for (int c = 0; c <= m_roundHeats.lastColumn(); ++c)
            kept.set(count, c, m_roundHeats.value(row, c));
    }
    m_roundHeats = kept;
    r.rowCount = count;
    if (count > 0 && !r.heats() && m_perfSortOrder == 3) {
        for (int row = 1; row <= count; ++row)
            m_roundHeats.set(row, col::Lane, QString::number(row));
    }
}

// ---------------------------------------------------------------- labels and heat groups

void ProgramRun::LabelRoundAndGroupHeats()
{
    r.groupedList = false;
    if (!r.heats()) {
        r.headingLabel = Blank;
        r.groupedList = (r.event.multiAge && m_splitByAgeGroup) || m_splitByRegion || m_splitByTeam;
        if (r.roundLetter == u"F"_s && r.roundCount == 1 && !r.event.multiAge)
            r.headingLabel = label((o.column == 2 || r.event.trackOrField == u"F"_s) ? u"l_finals"_s : u"l_timedfinals"_s);
        else if (r.roundLetter == u"P"_s)
            r.headingLabel = label(u"l_prelims"_s);
        else if (r.roundLetter == u"Q"_s)
            r.headingLabel = label(u"l_qtrs"_s);
        else if (r.roundLetter == u"S"_s)
            r.headingLabel = label(u"l_semis"_s);
        else if (r.roundLetter == u"F"_s && r.roundCount >= 2)
            r.headingLabel = label(u"l_finals"_s);
        if (m_splitByRegion || m_splitByTeam)
            r.headingLabel = Blank;
    }

    if (r.heats() && r.roundCount > 1) {
        const QString lastHeat = QString::number(whole(cell(m_roundHeats, m_roundHeats.lastRow(), col::Heat)));
        GridArray groups(1, 1, 0, 6);
        const QStringList wholeRound{lastHeat, u"1"_s, lastHeat, u"1"_s, u"C"_s, QString::number(r.event.lowAge),
                                QString::number(r.event.highAge)};
        for (int c = 0; c <= 6; ++c)
            groups.set(1, c, wholeRound.at(c));
        const auto spanHeats = [&](int n, int groupColumn, const QString& key) {
            for (int row = 1; row <= m_roundHeats.lastRow(); ++row) {
                if (cell(m_roundHeats, row, groupColumn) != key)
                    continue;
                const qint64 heat = whole(cell(m_roundHeats, row, col::Heat));
                if (heat < whole(groups.text(n, 1)))
                    groups.set(n, 1, QString::number(heat));
                if (heat > whole(groups.text(n, 2)))
                    groups.set(n, 2, QString::number(heat));
            }
        };
        const auto newRow = [&](int n, const QStringList& cells) {
            if (n > groups.lastRow())
                groups.redimPreserve(n);
            for (int c = 0; c <= 6; ++c)
                groups.set(n, c, cells.at(c));
        };
        if (r.event.multiAge) {
            int n = 0;
            for (int g = 1; g <= r.ageGroups.lastRow(); ++g) {
                if (number(cell(r.ageGroups, g, 2)) <= 0)
                    continue;
                ++n;
                newRow(n, {u"0"_s, u"999"_s, u"0"_s, cell(r.ageGroups, g, 0), cell(r.ageGroups, g, 3),
                           cell(r.ageGroups, g, 1), cell(r.ageGroups, g, 2)});
                spanHeats(n, col::AgeGroup, cell(r.ageGroups, g, 0));
                if (number(groups.text(n, 2)) > 0)
                    groups.set(n, 0, QString::number(qint64(number(groups.text(n, 2)) - number(groups.text(n, 1)) + 1)));
            }
        } else if (m_settings.Meet_meettype == 3) {
            int n = 0;
            for (int g = 1; g <= r.loaderGroups.lastRow(); ++g) {
                ++n;
                newRow(n, {u"0"_s, u"999"_s, u"0"_s, cell(r.ageGroups, g, 0), u"C"_s, cell(r.ageGroups, g, 1),
                           cell(r.ageGroups, g, 1)});
                spanHeats(n, col::DivisionGroup, cell(r.loaderGroups, g, 0));
                if (number(groups.text(n, 1)) < 999)
                    groups.set(n, 0, QString::number(qint64(number(groups.text(n, 2)) - number(groups.text(n, 1)) + 1)));
                else if (g < r.loaderGroups.lastRow())
                    --n;
            }
        }
        r.heatGroups = groups;
    }

    r.lookAhead = r.headingLookAhead;
    if (!r.startTimeText.trimmed().isEmpty())
        r.lookAhead += 1.2f;
    if (!r.advanceText.trimmed().isEmpty())
        r.lookAhead += 1.2f;
    r.firstListRow = true;
    r.previousHeat = -1;
    r.firstRowOfRound = true;
    m_form.setBusyPointer(true);
}

// ---------------------------------------------------------------- heat headings

bool ProgramRun::fillLegNames(int row)
{
    return common::GetRelayLegName(m_legNames, m_meet, relayLegCount(), cell(m_roundHeats, row, col::Round),
                                   whole(cell(m_roundHeats, row, col::RelayNo)), o.pref[pref::CompetitorNo], false,
                                   m_settings);
}

void ProgramRun::WriteHeatHeading(int row, HeatSheetRow& out)
{
    const float headingStep = m_columnCount == 1 ? 1.0f : 1.2f;
    const bool legLines = relayLegCount() > 0 && r.relay();
    const QString rowLabel = cell(m_roundHeats, row, col::RoundLabel);
    const int heat = int(whole(cell(m_roundHeats, row, col::Heat)));

    if (r.heats()) {
        QString headingLabel = Blank;
        const QString& letter = r.roundLetter;
        if (letter == u"F"_s && r.roundCount == 1)
            headingLabel = label((o.column == 2 || o.column == 1 || r.event.trackOrField == u"F"_s) ? u"l_finals"_s
                                                                                                   : u"l_timedfinals"_s);
        else if (letter == u"P"_s)
            headingLabel = label(u"l_prelims"_s);
        else if (letter == u"Q"_s)
            headingLabel = label(u"l_qtrs"_s);
        else if (letter == u"S"_s && !r.event.multiAge)
            headingLabel = label(u"l_semis"_s);
        else if (letter == u"F"_s && !r.event.multiAge)
            headingLabel = label(u"l_finals"_s);
        else if (letter == u"F"_s) {
            const QString group = cell(m_roundHeats, row, col::AgeGroup);
            for (int g = 1; g <= r.heatGroups.lastRow(); ++g) {
                if (r.heatGroups.text(g, 3) == group) {
                    headingLabel = rowLabel + Blank + common::GetFinalsLabel(m_services);
                    break;
                }
            }
        } else if (letter == u"S"_s) {
            headingLabel = rowLabel + Blank + label(u"l_semis"_s);
        }
        if (m_splitByRegion || m_splitByTeam)
            headingLabel = Blank;
        r.headingLabel = headingLabel;

        if (heat != r.previousHeat) {
            r.previousHeat = heat;
            r.lookAhead += headingStep;
            for (int next = row; next <= m_roundHeats.lastRow(); ++next) {
                if (int(whole(cell(m_roundHeats, next, col::Heat))) != heat)
                    break;
                r.lookAhead += 1;
                if (legLines && fillLegNames(next))
                    common::AddRelayNameLines(r.lookAhead, m_columnCount, m_legNames);
            }
        }
    } else {
        if (r.firstListRow) {
            r.lookAhead += 1;
            if (r.groupedList)
                r.lookAhead += headingStep;
            r.previousGroupLabel = rowLabel;
            if (o.doubleSpace)
                r.lookAhead += m_columnCount == 3 ? 0.7f : 0.87f;
            r.firstListRow = false;
        } else {
            r.lookAhead = o.doubleSpace ? (m_columnCount == 3 ? 1.7f : 1.87f) : 1.0f;
            if (rowLabel != r.previousGroupLabel && r.groupedList)
                r.lookAhead += headingStep;
            r.previousGroupLabel = rowLabel;
        }
        if (!cell(m_roundHeats, row, 24).trimmed().isEmpty() && r.markDisplay == 2)
            r.lookAhead += 1;
        if (legLines && fillLegNames(row))
            common::AddRelayNameLines(r.lookAhead, m_columnCount, m_legNames);
    }

    if (r.firstRowOfRound) {
        m_heatSeq = std::floor(m_heatSeq + 1);
        r.firstRowOfRound = false;
        r.seqHeat = heat;
    } else if (heat != r.seqHeat || !r.heats()) {
        m_heatSeq = std::floor(m_heatSeq + 1);
        r.seqHeat = heat;
    }

    out.text(u"field_type"_s, r.fieldType);
    out.number(u"heat_seq"_s, m_heatSeq);
    out.number(u"look_ahead"_s, r.lookAhead);
    out.number(u"event_ptr"_s, m_roundSeq);
    out.number(u"multi_ptr"_s, r.subEventPtr);
    out.text(u"event_numltr"_s, cell(m_roundHeats, row, col::EventNumber));
    out.text(u"trk_field"_s, r.event.trackOrField);
    out.text(u"ind_rel"_s, cell(m_roundHeats, row, col::IndRel));
    QString eventName = cell(m_roundHeats, row, col::Title);
    if (o.kind == u"P"_s && r.roundLetter != u"F"_s)
        eventName += Blank + r.headingLabel;
    out.text(u"event_name"_s, eventName);
    out.number(u"event_dist"_s, r.event.distance);
    out.text(u"round_ltr"_s, cell(m_roundHeats, row, col::Round));
    out.number(u"num_rnds"_s, r.roundCount);
    out.number(u"heat_no"_s, r.groupedList ? 910 : heat);
    out.number(u"num_heats"_s, r.heats() ? r.heatCount : 0);
    out.number(u"lane_no"_s, whole(cell(m_roundHeats, row, col::Lane)));

    const bool alleys = r.heats() && r.track() && (r.laneRuleLetter == u"D"_s || r.laneRuleLetter == u"E"_s);
    const QString alleyText = alleys ? MeetProgramAlleyText(r.laneRuleLetter, int(whole(cell(m_roundHeats, row, col::Lane))),
                                                            r.roundAlleys, r.alleyOrder, o.column == 0 || o.column == 3)
                                     : Blank;
    out.text(u"lane_alpha"_s, alleyText);
    out.text(u"start_time"_s, r.startTimeText.trimmed().isEmpty() ? Blank : r.startTimeText);

    QString note;
    if (r.headingLabel.trimmed().isEmpty())
        note = rowLabel;
    else if (r.groupedList)
        note = r.headingLabel + u"  "_s + rowLabel;
    else
        note = r.headingLabel;
    if (r.timedFinalElsewhere) {
        const int b = r.timedFinalHeatOffset;
        if (r.event.prelimHeatOrderB ? heat > b : heat <= b)
            note += u" - "_s + label(u"l_CompetingLater"_s);
    }
    out.text(u"heat_note"_s, note);
}

// ---------------------------------------------------------------- competitor lines

const db::Row* ProgramRun::athlete(qint64 athNo) const
{
    const auto it = m_people.athletes.constFind(athNo);
    return it == m_people.athletes.constEnd() ? nullptr : &*it;
}

const db::Row* ProgramRun::team(qint64 teamNo) const
{
    const auto it = m_people.teams.constFind(teamNo);
    return it == m_people.teams.constEnd() ? nullptr : &*it;
}

common::TeamNameTexts ProgramRun::teamTexts(qint64 teamNo, bool showCountry, const QString& country) const
{
    common::TeamNameTexts texts;
    common::FormatTeamName(team(teamNo), texts, showCountry, country, m_settings);
    return texts;
}

QString ProgramRun::standardsMet(int row, QString statusText) const
{
    const float mark = float(common::LeadingNumber(cell(m_roundHeats, row, col::SeedText),
                                                   m_services.formats().separatorInUse()));
    int age = roundHalfEven(number(cell(m_roundHeats, row, col::AgeText)));
    QString sex = r.event.gender;
    const auto relayRow = [&]() -> const db::Row* {
        const qint64 relayNo = whole(cell(m_roundHeats, row, col::RelayNo));
        for (const db::Row& entry : r.entries)
            if (entry.toLong(u"Relay_no"_s) == relayNo)
                return &entry;
        return nullptr;
    };
    if (r.event.gender == u"X"_s && r.event.multiAge) {
        if (r.relay()) {
            if (const db::Row* relay = relayRow()) {
                age = roundHalfEven(number(fieldText(*relay, u"Rel_age"_s)));
                sex = fieldText(*relay, u"Rel_sex"_s);
            }
        } else if (const db::Row* a = athlete(whole(cell(m_roundHeats, row, col::Competitor)))) {
            sex = fieldText(*a, u"Ath_sex"_s);
        }
    } else if (r.relay() && r.event.multiAge) {
        if (const db::Row* relay = relayRow())
            age = roundHalfEven(number(fieldText(*relay, u"Rel_age"_s)));
    } else if (r.relay()) {
        age = r.event.highAge;
    }
    if (age > 109 || age < 0)
        age = 0;
    return MeetProgramStandardText(statusText, mark, age, sex, r.track(), r.standardMarks, m_services.formats());
}

QStringList ProgramRun::flightBarHeights(int flight)
{
    const QString key = QString::number(r.eventPtr) + u'/' + QString::number(r.subEventPtr) + u'/' + r.roundLetter
                        + u'/' + QString::number(flight);
    if (const auto known = m_barHeights.constFind(key); known != m_barHeights.constEnd())
        return *known;
    QStringList heights;
    const auto stored = m_meet.selectFirst(u"SELECT * FROM SeriesVertColumns WHERE Event_ptr = ? AND Mult_ptr = ? "
                                           u"AND Rnd_ltr = ? AND flight_no = ?"_s,
                                           {r.eventPtr, r.subEventPtr, r.roundLetter, flight});
    for (int n = 1; stored && n <= 19; ++n) {
        const int centimetres = int(whole(stored->text(u"h%1_dist"_s.arg(n))));
        if (centimetres > 0)
            heights << common::HeightText(centimetres, m_services.formats());
    }
    m_barHeights.insert(key, heights);
    return heights;
}

// A vertical jump whose flight has set more heights than a sheet has columns (a jump-off's
// ninth and tenth, say): the flight's lines again, under the next heights, as many blocks as the
// heights need. Each block is a flight of its own on the sheet, with its heading.
void ProgramRun::WriteFurtherHeightBlocks(int lastRowOfFlight)
{
    if (o.kind != u"F"_s || r.fieldType != u"V"_s)
        return;
    const int heat = int(whole(cell(m_roundHeats, lastRowOfFlight, col::Heat)));
    if (lastRowOfFlight < m_roundHeats.lastRow() && int(whole(cell(m_roundHeats, lastRowOfFlight + 1, col::Heat))) == heat)
        return;
    int firstRow = lastRowOfFlight;
    while (firstRow > 1 && int(whole(cell(m_roundHeats, firstRow - 1, col::Heat))) == heat)
        --firstRow;
    const qsizetype heights = flightBarHeights(heat).size();
    for (m_heightBlock = 1; m_heightBlock * ScoreSheetHeightColumns < heights; ++m_heightBlock) {
        // A new block: a sequence number and a heading of its own.
        r.seqHeat = -1;
        r.previousHeat = -1;
        for (int row = firstRow; row <= lastRowOfFlight; ++row) {
            HeatSheetRow out(m_reports, m_sizes);
            WriteHeatHeading(row, out);
            WriteCompetitorLine(row, out);
        }
    }
    m_heightBlock = 0;
}

void ProgramRun::WriteCompetitorLine(int row, HeatSheetRow& out)
{
    const auto c = [&](int column) { return cell(m_roundHeats, row, column); };
    const bool relay = r.relay();
    out.number(u"ath_no"_s, whole(c(col::Competitor)));
    out.text(u"comp_no"_s, c(col::CompNo));
    out.text(u"id_text"_s, c(col::RegNo));

    QString ageYear = c(col::AgeText);
    if (r.event.gender == u"X"_s && !relay) {
        if (const db::Row* a = athlete(whole(c(col::Competitor)))) {
            const QString sex = fieldText(*a, u"Ath_sex"_s);
            if (sex == u"F"_s)
                ageYear = u"W"_s + ageYear.trimmed();
            else if (sex == u"M"_s)
                ageYear = u"M"_s + ageYear.trimmed();
        }
    }
    if (!relay && m_settings.suppress_age && m_settings.Enter_ages && !m_settings.showbirthyear_insteadofage) {
        const QString first = ageYear.left(1);
        ageYear = (first == u"M"_s || first == u"F"_s || first == u"W"_s) ? first : Blank;
    }
    out.text(u"age_year"_s, ageYear);

    QString name = c(col::Name);
    if (relay && (m_columnCount == 2 || m_columnCount == 3)) {
        const qint64 teamNo = whole(c(col::Competitor));
        if (team(teamNo)) {
            const common::TeamNameTexts texts = teamTexts(teamNo);
            name = m_columnCount == 2 ? texts.shortName : (m_settings.Use_AltTeamAbbr ? texts.altAbbr : texts.abbr);
        }
    } else if (relay && m_columnCount == 1 && m_settings.show_hometownandteam && !o.pref[pref::LineForResults]) {
        const qint64 teamNo = whole(c(col::Competitor));
        if (team(teamNo))
            name = c(col::Name) + Blank + teamTexts(teamNo).cityState;
    } else if (!relay && m_columnCount == 2 && o.pref[pref::CompetitorNo] && whole(c(col::CompNo)) != 0) {
        name = c(col::CompNo) + Blank + c(col::Name).trimmed();
    }
    out.text(u"athrel_name"_s, name);

    out.text(u"team_name"_s, c(col::TeamName));
    QString teamAbbr = c(col::TeamAbbr);
    if (!relay && m_settings.Use_AltTeamAbbr && m_columnCount == 3) {
        if (const db::Row* a = athlete(whole(c(col::Competitor)))) {
            const qint64 teamNo = a->toLong(u"Team_no"_s);
            if (team(teamNo))
                teamAbbr = teamTexts(teamNo).altAbbr;
        }
    }
    if (!relay && m_settings.Use_hometown && m_columnCount == 3) {
        const QString tail = c(col::TeamName).right(4);
        if (tail.startsWith(u','))
            teamAbbr = c(col::TeamName).right(2);
    }
    if (relay && c(col::TeamAbbr) == u"A"_s && m_settings.suppress_Arelay)
        teamAbbr = Blank;
    out.text(u"team_abbr"_s, teamAbbr);
    out.text(u"team_short"_s, c(col::TeamShort));

    QString timeStdText = Blank;
    if ((o.pref[pref::EntryStatus] || o.marks != 0) && !c(col::Spare).trimmed().isEmpty())
        timeStdText = c(col::Spare);
    QString seedCourse = Blank;
    QString seedTime = Blank;
    if (!(r.firstRound() && !m_showEntryMarks)) {
        seedTime = c(col::SeedShown).trimmed().isEmpty() ? Blank : c(col::SeedShown);
        if (m_settings.use_declarationmethod && o.pref[pref::EntryStatus] && !r.heats())
            seedCourse = c(col::TeamNo);
    }
    out.text(u"seed_time"_s, seedTime);
    out.text(u"seed_course"_s, seedCourse);

    QString actualMark = Blank;
    QString entryNote = Blank;
    if (!r.heats()) {
        if (o.marks == 1) {
            actualMark = c(23);
        } else if (o.marks == 2) {
            actualMark = c(23);
            entryNote = c(24);
        }
    }
    out.text(u"actual_mark"_s, actualMark);
    out.text(u"entry_note"_s, entryNote);
    out.text(u"adv_formula"_s, o.pref[pref::AdvancementFormula] ? r.advanceText : Blank);

    if (m_columnCount == 2 && r.markDisplay != 2 && o.pref[pref::LineForResults]) {
        timeStdText = (timeStdText.trimmed() + u"_________"_s).left(9);
    } else if (r.standardFlag && m_showEntryMarks && number(c(col::SeedText)) >= 1) {
        timeStdText = standardsMet(row, timeStdText);
    }
    if (r.showFinishPlace && !c(col::Spare).trimmed().isEmpty() && m_showEntryMarks)
        timeStdText = c(col::Spare).trimmed();
    out.text(u"time_std"_s, timeStdText);

    if (relayLegCount() > 0 && relay && fillLegNames(row)) {
        for (int leg = 0; leg < 8; ++leg)
            out.text(u"rname_%1"_s.arg(leg + 1), m_legNames[size_t(leg)].left(44));
    }
    // A vertical jump's score sheet heads its height columns with the flight's bar heights: they
    // ride in the leg-name fields, which no field event uses.
    QStringList barHeights;
    if (o.kind == u"F"_s && r.fieldType == u"V"_s) {
        barHeights = flightBarHeights(int(whole(c(col::Heat)))).mid(m_heightBlock * ScoreSheetHeightColumns,
                                                                  ScoreSheetHeightColumns);
        while (barHeights.size() < ScoreSheetHeightColumns)
            barHeights << Blank;
        for (int k = 0; k < barHeights.size(); ++k)
            out.text(u"rname_%1"_s.arg(k + 1), barHeights[k]);
    }
    out.update();
    r.lookAhead = 0;

    ScoreSheetRound sheet;
    sheet.fieldType = r.fieldType;
    sheet.heatSeq = float(m_heatSeq);
    sheet.roundSeq = m_roundSeq;
    sheet.subEventPtr = r.subEventPtr;
    sheet.trkField = r.event.trackOrField;
    sheet.eventDist = r.event.distance;
    sheet.roundCount = r.roundCount;
    sheet.heatCount = r.heatCount;
    sheet.headingLabel = r.headingLabel;
    sheet.annotationLines = r.commentLines + r.recordLines + r.standardLines + r.qualifyingLines;
    sheet.barHeights = barHeights;
    AddScoreSheetFillerLines(m_reports, o.kind, m_in.printing->PaperSize, m_roundHeats, row, sheet, m_sheetLines);
}

// ---------------------------------------------------------------- alternates and prior results


void ProgramRun::buildSectionGroups()
{
    const bool later = r.roundLetter != u"P"_s && r.roundCount >= 2;
    GridArray groups;
    if (later && r.event.multiAge) {
        BuildRoundGroupPlaces(groups, r.ageGroups, 0, r.roundLetter, r.event.heatsInSemis, r.event.heatsInQuarters,
                              r.event.heatsInFinal);
    } else if (later && m_settings.Meet_meettype == 3) {
        BuildDivisionGroupPlaces(groups, r.ageGroups, 0, r.roundLetter, r.event.heatsInSemis, u"C"_s);
    }
    if (groups.rowCount() == 0) {
        groups.redim(1, 1, 0, 4);
        groups.set(1, 0, u"0"_s);
        groups.set(1, 1, QString::number(r.event.lowAge));
        groups.set(1, 2, QString::number(r.event.highAge));
        groups.set(1, 3, Blank);
        groups.set(1, 4, u"1"_s);
    }
    r.sectionGroups = groups;
}

// Whether a competitor belongs to section group g: by age (events for several age groups), by
// the division of its team, or always (mode 0); groupValue gets the age or division.
bool ProgramRun::groupTest(const db::Row& entry, int g, int mode, int& groupValue) const
{
    groupValue = 0;
    if (mode == 0)
        return true;
    const GridArray& groups = r.sectionGroups;
    const auto sexOf = [](const QString& text) { return (text + Blank).left(1); };
    QString sex = Blank;
    const bool mixed = r.event.gender == u"X"_s;
    if (mode == 1) {
        if (r.relay()) {
            groupValue = int(whole(fieldText(entry, u"Rel_age"_s)));
            if (mixed)
                sex = sexOf(fieldText(entry, u"Rel_sex"_s));
        } else if (const db::Row* a = athlete(entry.toLong(u"Ath_no"_s))) {
            groupValue = int(whole(fieldText(*a, u"Ath_age"_s)));
            if (mixed)
                sex = sexOf(fieldText(*a, u"Ath_sex"_s));
        }
        if (groupValue < r.event.lowAge || groupValue > r.event.highAge)
            groupValue = r.event.highAge;
        return groups.text(g, 3) == sex && number(groups.text(g, 1)) <= groupValue
            && number(groups.text(g, 2)) >= groupValue;
    }
    qint64 teamNo = 0;
    if (r.relay()) {
        teamNo = entry.toLong(u"Team_no"_s);
        sex = sexOf(fieldText(entry, u"Rel_sex"_s));
    } else if (const db::Row* a = athlete(entry.toLong(u"Ath_no"_s))) {
        teamNo = a->toLong(u"Team_no"_s);
        if (mixed)
            sex = sexOf(fieldText(*a, u"Ath_sex"_s));
    }
    if (const db::Row* t = team(teamNo))
        groupValue = int(whole(fieldText(*t, u"Team_div"_s)));
    return groups.text(g, 3) == sex && whole(groups.text(g, 1)) == groupValue;
}

// Puts HeatSeq on the heat_seq of the last heat of the heat group that holds the group value.
void ProgramRun::placeAfterGroupHeat(int groupValue, double extra)
{
    for (int g = 1; g <= r.heatGroups.lastRow() && r.heatGroups.rowCount() > 0; ++g) {
        if (number(r.heatGroups.text(g, 5)) <= groupValue && number(r.heatGroups.text(g, 6)) >= groupValue) {
            const auto heatRow = m_reports.selectFirst(
                u"SELECT heat_seq FROM heatsheet WHERE event_ptr = ? AND round_ltr = ? AND heat_no = ? "
                "ORDER BY heat_seq"_s,
                {m_roundSeq, r.roundLetter, whole(r.heatGroups.text(g, 2))});
            if (heatRow)
                m_heatSeq = heatRow->toDouble(u"heat_seq"_s);
            advanceHeatSeq(extra);
            break;
        }
    }
}

void ProgramRun::writeSectionRow(const SectionLine& line, int heatNo, float lookAhead, const QString& heading, bool prior)
{
    HeatSheetRow out(m_reports, m_sizes);
    out.number(u"heat_seq"_s, m_heatSeq);
    out.number(u"look_ahead"_s, lookAhead);
    out.number(u"event_ptr"_s, m_roundSeq);
    out.number(u"multi_ptr"_s, prior ? 0 : r.subEventPtr);
    out.text(u"event_numltr"_s, r.eventNumberText);
    out.text(u"trk_field"_s, r.event.trackOrField);
    out.text(u"ind_rel"_s, r.indRel);
    out.text(u"event_name"_s, r.eventTitle);
    out.number(u"event_dist"_s, r.event.distance);
    out.text(u"round_ltr"_s, r.roundLetter);
    out.number(u"num_rnds"_s, r.roundCount);
    out.number(u"heat_no"_s, heatNo);
    out.number(u"num_heats"_s, 0);
    out.number(u"lane_no"_s, line.laneNo);
    out.text(u"lane_alpha"_s, Blank);
    out.text(u"start_time"_s, Blank);
    out.text(u"heat_note"_s, heading);
    out.number(u"ath_no"_s, line.competitor);
    out.text(u"field_type"_s, r.fieldType);

    QString compNo = u"0"_s;
    QString regNo = Blank;
    QString ageYear = Blank;
    QString name = Blank;
    QString country;
    qint64 teamNo = 0;
    if (r.relay()) {
        teamNo = line.competitor;
    } else if (const db::Row* a = athlete(line.competitor)) {
        common::AthleteTexts texts;
        common::GetAthleteData(*a, texts, false, m_settings, m_prompt);
        ageYear = texts.ageColumn;
        if (m_settings.suppress_age && m_settings.Enter_ages && !m_settings.showbirthyear_insteadofage) {
            const QString first = ageYear.left(1);
            ageYear = (first == u"M"_s || first == u"F"_s || first == u"W"_s) ? first : Blank;
        }
        if (r.event.gender == u"X"_s) {
            const QString sex = fieldText(*a, u"Ath_sex"_s);
            if (sex == u"F"_s)
                ageYear = u"W"_s + ageYear.trimmed();
            else if (sex == u"M"_s)
                ageYear = u"M"_s + ageYear.trimmed();
        }
        name = texts.name;
        regNo = texts.regNo;
        compNo = texts.compNo;
        country = texts.country;
        teamNo = a->toLong(u"Team_no"_s);
    }
    common::TeamNameTexts texts =
        prior ? teamTexts(teamNo, m_settings.Show_countrycode, country.trimmed()) : teamTexts(teamNo);
    QString teamAbbr;
    if (r.relay()) {
        name = texts.name;
        teamAbbr = (line.relayLetter == u"A"_s && m_settings.suppress_Arelay) ? Blank : line.relayLetter;
    } else {
        teamAbbr = m_settings.Use_AltTeamAbbr ? texts.altAbbr : texts.abbr;
    }
    out.text(u"comp_no"_s, compNo);
    out.text(u"id_text"_s, regNo);
    out.text(u"age_year"_s, ageYear);
    out.text(u"athrel_name"_s, name);
    out.text(u"team_name"_s, texts.name);
    out.text(u"team_abbr"_s, teamAbbr);
    out.text(u"team_short"_s, texts.shortName);
    out.text(u"seed_time"_s, line.mark);
    out.text(u"seed_course"_s, line.seedCourse);
    for (const QString& field : {u"time_std"_s, u"actual_mark"_s, u"entry_note"_s, u"adv_formula"_s})
        out.text(field, Blank);
    out.update();
}

void ProgramRun::WriteAlternatesSections()
{
    if (!r.heats() || o.kind == u"F"_s || o.kind == u"L"_s || o.kind == u"T"_s || r.subEventPtr > 0)
        return;
    m_form.setBusyPointer(true);
    r.listedCompetitors.clear();
    buildSectionGroups();
    if (r.timedFinalHere && r.roundCount == 1)
        return;
    if (r.firstRound() && !m_roundOneAlternates)
        return;
    if (!r.firstRound() && !o.pref[pref::NextRoundAlternates])
        return;

    const QString& letter = r.roundLetter;
    const bool final = letter == u"F"_s && r.roundCount >= 2;
    const bool semi = !final && letter == u"S"_s;
    if (!final && !semi && !r.firstRound())
        return; // a quarterfinal has no alternates

    QString heading = label(u"l_alternates"_s);
    const QString stroke = r.event.kindCode;
    const QString trk = r.event.trackOrField;
    for (int g = 1; g <= r.sectionGroups.lastRow(); ++g) {
        QString groupHeading = heading;
        if (r.event.multiAge && r.roundCount >= 2)
            groupHeading += u"  "_s
                + common::FormatAgeGroup(int(number(r.sectionGroups.text(g, 1))),
                                         int(number(r.sectionGroups.text(g, 2))), false, m_services);
        GridArray rows;
        int count = 0;
        const auto append = [&](const QStringList& cells) {
            ++count;
            if (rows.rowCount() == 0)
                rows.redim(1, 1, 0, 5);
            else
                rows.redimPreserve(count);
            for (int c = 0; c < cells.size(); ++c)
                rows.set(count, c, cells.at(c));
        };
        const auto competitorOf = [&](const db::Row& entry) {
            return QString::number(entry.toLong(r.relay() ? u"Team_no"_s : u"Ath_no"_s));
        };
        const auto letterOf = [&](const db::Row& entry) {
            return r.relay() ? (fieldText(entry, u"Team_ltr"_s) + Blank).left(1) : Blank;
        };

        if (final || semi) {
            const QString prev = (final && r.roundCount >= 3) ? u"Sem_"_s : u"Pre_"_s;
            const int limit = (final && !r.event.multiAge && m_settings.Meet_meettype != 3)
                ? r.event.heatsInFinal * r.event.finalLanes
                : 0;
            const QString heatField = final ? u"Fin_heat"_s : u"Sem_heat"_s;
            // Divisions are told apart in semifinals as in finals, so each division lists its own.
            const int mode = r.event.multiAge ? 1 : (m_settings.Meet_meettype == 3 ? 2 : 0);
            for (const db::Row& entry : r.entries) {
                qint64 place = whole(fieldText(entry, prev + u"place"_s));
                const qint64 judges = whole(fieldText(entry, prev + u"jdplace"_s));
                if (judges > 0)
                    place = judges;
                const QString status = fieldText(entry, prev + u"stat"_s);
                const QString course = fieldText(entry, prev + u"course"_s);
                const float time = float(entry.toDouble(prev + u"time"_s));
                if (!(place > limit && whole(fieldText(entry, heatField)) <= 0 && status != u"S"_s))
                    continue;
                int groupValue = 0;
                if (!groupTest(entry, g, mode, groupValue))
                    continue;
                append({common::PadLeft(QString::number(place), 4, u"0"_s), competitorOf(entry), letterOf(entry),
                        common::FormatMark(time, trk, course, stroke, status, false, false, false, false, m_services),
                        Blank, QString::number(groupValue)});
            }
            if (count == 0)
                continue;
            common::XArraySort().Sort(rows, 0);
            m_form.setBusyPointer(true);
            const int write = count >= 2 ? 2 : 1;
            for (int i = 1; i <= write; ++i)
                r.listedCompetitors.append({whole(rows.text(i, 1)), rows.text(i, 2)});
            placeAfterGroupHeat(int(whole(rows.text(1, 5))), 0);
            advanceHeatSeq(0.0001);
            for (int i = 1; i <= write; ++i) {
                const float lookAhead = i == 1 ? (write == 1 ? 2.0f : 3.0f) : (i == 2 ? 0.0f : 1.0f);
                writeSectionRow({whole(rows.text(i, 1)), rows.text(i, 2), rows.text(i, 3), rows.text(i, 4), i}, 900,
                                lookAhead, groupHeading, false);
            }
            continue;
        }

        // A first round: the entries flagged as alternates that hold no heat.
        const QString heatField = letter == u"P"_s ? u"Pre_heat"_s : u"Fin_heat"_s;
        for (const db::Row& entry : r.entries) {
            if (!(whole(fieldText(entry, heatField)) < 1 && entry.toBool(u"Alt_stat"_s)))
                continue;
            common::SeedMark seed;
            common::GetSeedMark(entry, letter, r.roundCount, seed, m_services, m_messages);
            QString value = seed.mark.isEmpty() ? u"0.00"_s : seed.mark;
            const double seedValue = common::LeadingNumber(value, m_services.formats().separatorInUse());
            const QString mark = m_showEntryMarks
                ? common::FormatMark(float(seedValue), trk, seed.course, stroke, u"Y"_s, false, false, false, false,
                                     m_services)
                : Blank;
            QString key;
            if (r.track()) {
                if (seedValue == 0)
                    value = u"99999.99"_s;
                key = common::PadLeft(value, 10, u"0"_s);
            } else {
                const QString v = QString::number(99999.0 - seedValue, 'f', 2);
                key = common::PadLeft(v, 10, u"0"_s);
            }
            append({key, competitorOf(entry), letterOf(entry), mark, seed.declaration});
        }
        if (count == 0)
            continue;
        common::XArraySort().Sort(rows, 0);
        advanceHeatSeq(1.0001);
        for (int i = 1; i <= count; ++i) {
            const float lookAhead = i == 1 ? (count == 1 ? 2.0f : 3.0f) : (i == 2 ? 0.0f : 1.0f);
            if (i >= 3)
                advanceHeatSeq(0.0001);
            writeSectionRow({whole(rows.text(i, 1)), rows.text(i, 2), rows.text(i, 3), rows.text(i, 4), i}, 900,
                            lookAhead, groupHeading, false);
        }
    }
}

void ProgramRun::WritePriorRoundResults()
{
    if (!r.heats() || o.kind == u"F"_s || o.kind == u"L"_s || o.kind == u"T"_s || r.subEventPtr > 0
        || !m_priorRoundResults)
        return;
    const QString& letter = r.roundLetter;
    if (!((letter != u"P"_s && r.roundCount >= 2) || (r.timedFinalHere && r.roundCount == 1)))
        return;
    if (r.sectionGroups.rowCount() == 0)
        buildSectionGroups();

    enum class Section { Prelims, Semis, Finals } section;
    QString prev;
    QString roundWord;
    if ((letter == u"F"_s && r.roundCount == 2) || (letter == u"S"_s && r.roundCount == 3)
        || (letter == u"Q"_s && r.roundCount == 4)) {
        section = Section::Prelims;
        prev = u"Pre_"_s;
        roundWord = u"l_prelims"_s;
    } else if (letter == u"F"_s && r.roundCount == 3) {
        section = Section::Semis;
        prev = u"Sem_"_s;
        roundWord = u"l_semis"_s;
    } else if (letter == u"F"_s && r.roundCount == 1) {
        section = Section::Finals;
        prev = u"Fin_"_s;
        roundWord = u"l_finals"_s;
    } else {
        return;
    }
    m_form.setBusyPointer(true);
    const QString heading = label(u"l_results"_s) + u" - "_s + label(roundWord);
    const QString stroke = r.event.kindCode;
    const QString trk = r.event.trackOrField;
    const QString currentHeat = letter == u"S"_s ? u"Sem_heat"_s : (letter == u"Q"_s ? u"Qtr_heat"_s : u"Fin_heat"_s);
    const qint64 firstHeat = whole(cell(m_roundHeats, 1, col::Heat));
    const qint64 lastHeat = whole(cell(m_roundHeats, m_roundHeats.lastRow(), col::Heat));
    const int mode = r.event.multiAge ? 1 : ((section == Section::Prelims && m_settings.Meet_meettype == 3) ? 2 : 0);

    for (int g = 1; g <= r.sectionGroups.lastRow(); ++g) {
        QString groupHeading = heading;
        if (r.event.multiAge && r.roundCount >= 2)
            groupHeading += u"  "_s
                + common::FormatAgeGroup(int(number(r.sectionGroups.text(g, 1))),
                                         int(number(r.sectionGroups.text(g, 2))), false, m_services);
        GridArray rows;
        int count = 0;
        for (const db::Row& entry : r.entries) {
            if (section == Section::Prelims && entry.toBool(u"Scr_stat"_s))
                continue;
            const qint64 competitor = entry.toLong(r.relay() ? u"Team_no"_s : u"Ath_no"_s);
            const QString relayLetter = r.relay() ? (fieldText(entry, u"Team_ltr"_s) + Blank).left(1) : Blank;
            bool listed = false;
            for (const auto& shown : r.listedCompetitors)
                listed = listed || (shown.first == competitor && (!r.relay() || shown.second == relayLetter));
            if (listed)
                continue;
            qint64 place = whole(fieldText(entry, prev + u"place"_s));
            const qint64 judges = whole(fieldText(entry, prev + u"jdplace"_s));
            if (judges > 0)
                place = judges;
            const QString status = fieldText(entry, prev + u"stat"_s);
            const QString course = fieldText(entry, prev + u"course"_s);
            const float time = float(entry.toDouble(prev + u"time"_s));
            if (status.trimmed().isEmpty() && place == 0)
                continue;
            if (place == 0)
                place = 99999;
            if (status == u"Q"_s)
                place = 88888;
            if (section == Section::Prelims && whole(fieldText(entry, currentHeat)) >= 1)
                continue;
            if (section == Section::Semis && whole(fieldText(entry, u"Fin_heat"_s)) >= 1)
                continue;
            if (section == Section::Finals) {
                const qint64 heat = whole(fieldText(entry, u"Fin_heat"_s));
                if (heat >= firstHeat && heat <= lastHeat)
                    continue;
            }
            if (status == u"R"_s || (section != Section::Prelims && status == u"S"_s))
                continue;
            int groupValue = 0;
            if (!groupTest(entry, g, mode, groupValue))
                continue;
            ++count;
            if (rows.rowCount() == 0)
                rows.redim(1, 1, 0, 5);
            else
                rows.redimPreserve(count);
            const QStringList cells{common::PadLeft(QString::number(place), 6, u"0"_s), QString::number(competitor),
                                    relayLetter,
                                    common::FormatMark(time, trk, course, stroke, status, false, false, false, false,
                                                       m_services),
                                    QString::number(place), QString::number(groupValue)};
            for (int c = 0; c < cells.size(); ++c)
                rows.set(count, c, cells.at(c));
        }
        if (count == 0)
            continue;
        common::XArraySort().Sort(rows, 0);
        if (section == Section::Finals) {
            advanceHeatSeq(1.0001);
        } else {
            placeAfterGroupHeat(int(whole(rows.text(1, 5))), 0.0009);
            advanceHeatSeq(0.0001);
        }
        for (int k = 1; k <= count; ++k) {
            const float lookAhead = k == 1 ? (count == 1 ? 2.0f : 3.0f) : (k == 2 ? 0.0f : 1.0f);
            if (lookAhead == 1.0f)
                advanceHeatSeq(0.0001);
            advanceHeatSeq(0.0001);
            writeSectionRow({whole(rows.text(k, 1)), rows.text(k, 2), rows.text(k, 3), Blank, whole(rows.text(k, 4))},
                            910, lookAhead, groupHeading, true);
        }
    }
}

} // namespace

QString MeetProgramAlleyText(const QString& laneRule, int position, int alleys, const QStringList& alleyOrder,
                             bool longForm)
{
    QString text;
    if (laneRule == u"D"_s) {
        if (position < 1 || alleys < 1)
            return Blank;
        const int alley = (alleys - 1 + position) / alleys;
        if (alley > 26)
            return Blank;
        int place = position - alleys * (position / alleys);
        if (place == 0)
            place = alleys;
        text = alleyOrder.value(place).trimmed() + Alphabet.mid(alley - 1, 1);
    } else if (laneRule == u"E"_s) {
        if (position < 1 || position > 160)
            return Blank;
        text = alleyOrder.value(position);
    } else {
        return Blank;
    }
    return longForm ? QString::number(position) + u"-"_s + text : text;
}

QString MeetProgramStandardText(const QString& statusText, float mark, int age, const QString& sex, bool track,
                                const GridArray& standards, const common::SystemFormats& formats)
{
    QString text = statusText.trimmed();
    // Both sides as decimals: the mark as a single holds it, the standard as it is written.
    const double markValue = QString::number(double(mark), 'g', 7).toDouble();
    for (int row = standards.firstRow(); row <= standards.lastRow() && standards.rowCount() > 0; ++row) {
        if (standards.lastColumn() < 7)
            break;
        const double low = number(standards.text(row, 2));
        const double high = number(standards.text(row, 3));
        if (low > age || high < age || standards.text(row, 7) != sex)
            continue;
        const double standard = common::LeadingNumber(standards.text(row, 1), formats.separatorInUse());
        const bool met = track ? markValue <= standard : markValue >= standard;
        if (!met)
            continue;
        text += (track ? QString() : Blank) + standards.text(row, 0);
        break;
    }
    return (text + QString(9, u' ')).left(9);
}

MeetProgramOutcome MeetProgramCreator::createReport(const MeetProgramInputs& inputs)
{
    return RunOneAtATime(m_running, MeetProgramOutcome::Ignored, [&inputs] {
        ProgramRun run(inputs);
        return run.execute();
    });
}

} // namespace velmora::reports
