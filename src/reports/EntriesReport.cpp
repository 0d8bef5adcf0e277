/*
 * Builds a meet's entry lists and declaration forms. cmdOk_Click starts an EntriesRun, whose
 * execute checks the surcharges, chooses the template, loads the meet into lookups, writes athlete
 * and relay rows into the entries table and then prints them or makes a web page. For athletes,
 * listEntries and listRelays fill grids of event slots that writeAthleteRow sorts and copies into
 * numbered columns; relayPass writes rows for the relays themselves. The session rounds must be
 * known before slots are made, and the rows are committed before output. Free functions at the end
 * supply surcharge checks, template choice, queries and sort keys.
 */
#include "reports/EntriesReport.h"

#include "common/Decimal.h"
#include "common/EventTitles.h"
#include "common/ListHelpers.h"
#include "common/MarkDisplay.h"
#include "common/Names.h"
#include "common/SeedMarks.h"
#include "common/SessionEvents.h"
#include "common/TextHelpers.h"
#include "common/XArraySort.h"
#include "reports/EntriesHtml.h"
#include "reports/ListedChoice.h"
#include "reports/RelayRowNames.h"
#include "platform/errors/WriteRefusal.h"

#include <QHash>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace velmora::reports {

using namespace Qt::StringLiterals;
using common::GridArray;
namespace chk = EntriesCheck;
namespace grp = EntriesGroup;

namespace {

// Stands for "no text" in the report rows: setText stores it in place of an empty string.
const QString Blank = u" "_s;
const QString BusyCaption = u"Creating Report...Please wait..."_s;
// The printout's title, over its progress windows too.
const QString WindowTitle = u"Entries"_s;
const QString NoDataMessage = u"No data for the report with selected criteria"_s;

QString blanks(int n) { return QString(std::max(n, 0), u' '); }
// The text followed by blanks, cut to its first n characters.
QString fitLeft(const QString& text, int n) { return (text + blanks(n)).left(n); }
// The first character of the text, or a blank.
QString firstOrBlank(const QString& text) { return text.isEmpty() ? Blank : text.left(1); }
QString blankIfEmpty(const QString& text) { return text.isEmpty() ? Blank : text; }
bool isBlank(const QString& text) { return common::isBlank(text); }

// A field's text; Null is empty.
QString text(const db::Row& row, const QString& field) { return row.text(field); }
// A field's number; Null and empty are 0.
double number(const db::Row& row, const QString& field) { return row.toDouble(field); }
// Rounds to the nearest whole number instead of cutting, so a stored 2.9999 is read as 3.
int whole(const db::Row& row, const QString& field) { return int(std::llround(row.toDouble(field))); }
qint64 whole64(const db::Row& row, const QString& field) { return qint64(std::llround(row.toDouble(field))); }

// A number typed into a box or held in a grid cell.
double numberOf(const QString& text) { return EntriesReportOptions::boxNumber(text); }
qint64 wholeOf(const QString& text) { return qint64(std::llround(numberOf(text))); }

// The fields of an Entry or a Relay row that the slotRows read.
const QString EntryFields = u"Event_ptr, Div_no, Scr_stat, Alt_stat, Dec_stat, ConvSeed_time, ConvSeed_course, "
                            "ActualSeed_time, Conv_ltr, Seed_place, Pre_heat, Pre_lane, Qtr_heat, Qtr_lane, Sem_heat, "
                            "Sem_lane, Fin_heat, Fin_lane, Pre_place, Qtr_place, Sem_place, Pre_exh, Qtr_exh, Sem_exh, "
                            "Fin_exh, Pre_Time, Pre_course, Pre_hand, Pre_stat, Qtr_Time, Qtr_course, Qtr_hand, Qtr_stat, "
                            "Sem_Time, Sem_course, Sem_hand, Sem_stat"_s;

// The rows of one event in the order of its seed index (event, converted seed mark).
struct SeedOrder {
    // Runs in parallel with seeds: the same index in both belongs to one row. loadMeet appends in
    // ascending order of the mark, so zero marks stand ahead of the positive ones.
    std::vector<qint64> keys; // the athlete's (the relay's) number
    std::vector<float> seeds;
    QHash<qint64, int> first; // a number's first row
};

// The event rounds of the chosen session, or of every session, found by event and round.
class SessionRounds {
public:
    void set(GridArray list)
    {
        namespace sc = common::SessionEventColumn;
        // Replaces the list and rebuilds both lookups from it. When an event's round occurs twice,
        // the first row is kept.
        m_list = std::move(list);
        m_present = true;
        m_first.clear();
        m_letters.clear();
        for (int row = m_list.firstRow(); row <= m_list.lastRow(); ++row) {
            const qint64 event = wholeOf(m_list.text(row, sc::EventPtr));
            const QString round = m_list.text(row, sc::Round);
            if (!m_first.contains({event, round}))
                m_first.insert({event, round}, row);
            // The length test is needed because contains looks for a part of the text: an empty
            // round or "PQ" would match too. Other rounds can be found by row but do not count for
            // earliestRound.
            if (round.size() == 1 && u"PQSF"_s.contains(round))
                m_letters[event] += round;
        }
    }
    // Stays false when prepareSessions had no use for the rounds: all events, no start dates or
    // times, and no alternate event numbers.
    bool present() const { return m_present; }
    // The first row of the event's round; 0 when there is none.
    int row(qint64 event, const QString& round) const { return m_first.value({event, round}, 0); }
    // The earliest of the event's rounds in the list (P, Q, S, F); empty when there is none.
    QString earliestRound(qint64 event) const
    {
        // The letters are tried in the order the rounds are held, not the order of the list: "FP"
        // gives P.
        const QString letters = m_letters.value(event);
        for (const QString& letter : {u"P"_s, u"Q"_s, u"S"_s, u"F"_s})
            if (letters.contains(letter))
                return letter;
        return QString();
    }
    const GridArray& list() const { return m_list; }

private:
    GridArray m_list;
    bool m_present = false;
    QHash<QPair<qint64, QString>, int> m_first;
    QHash<qint64, QString> m_letters;
};

// The athlete's own values, read once from the query row.
struct AthleteValues {
    qint64 athNo = 0;
    // Grows in listEntries fee by fee, and writeAthleteRow adds the athlete surcharge to it. With
    // four decimal places, 12.50 is held as 125000.
    qint64 feeTotal = 0; // ten-thousandths
    QString displayName;
    EntriesSortPieces sort;
    QString ageColumn;
    QString birthText;
    QString sex;
    QString regNo;
    QString compNo;
    QString citizenship;
    QString teamName;
    QString teamShort;
    QString teamAbbr;
    QString teamCountry;
    QString address1 = Blank;
    QString address2 = Blank;
    QString cityLine = Blank;
};

// The texts that describe an entry's (a relay's) event round.
struct EventTexts {
    // Can differ from the round asked for, because entryEventTexts replaces it when alternate
    // event numbers are shown. The seed mark and rank steps go by this letter.
    QString roundLetter;
    QString startDate = Blank;
    QString startTime = Blank;
    QString eventNumber;
    QString eventLetter = Blank;
    QString eventKey;
    int division = 0;
    QString eventText;
    QString relayLabel; // relays: the distance and "MR" or "R"
};

// One leg row of a relay.
struct Leg {
    qint64 eventPtr = 0;
    qint64 relayNo = 0;
    qint64 athNo = 0;
    // Positions above 4 are alternates, which are listed when the box for them is checked.
    int position = 0;
    QString round;
};

// One run of the report, meant to be used once: its lookups, row count and print flags are filled
// along the way and not reset. It refers to the inputs and to its builder's two strings, so those
// must outlive it. The options in o are changed as well as read.
class EntriesRun {
public:
    EntriesRun(const EntriesReportInputs& in, QString& templateName, QString& title)
        : m_in(in), o(*in.options), m_meet(*in.meet), m_reports(*in.reports), m_services(*in.services),
          m_labels(*in.labels), m_prompt(*in.prompt), m_templateName(templateName), m_title(title)
    {
    }

    EntriesReportOutcome execute();

    // A text of the row being written, cut to its column.
    void setText(const QString& field, const QString& value);

private:
    const common::MeetSettingsRecord& settings() const { return m_services.settings(); }
    QString label(const QString& key) const { return m_labels.label(key); }
    bool checked(int box) const { return o.checked(box); }
    int chosen(int group) const { return o.chosen(group); }
    QString separator() const { return QString(m_services.formats().separatorInUse()); }
    QString dateText(const QDate& date) const { return date.isValid() ? ShortDateText(date, m_services.formats()) : Blank; }

    bool storeSurcharges();
    void chooseDivision();
    bool prepareSessions();
    void loadMeet();
    void athletePass(const EntriesQuery& query);
    void relayPass(GatheringSteps& gathering);

    AthleteValues athleteValues(const db::Row& a) const;
    void composeAddress(const db::Row& team, QString& line1, QString& line2, QString& city) const;
    void listEntries(AthleteValues& athlete, GridArray& slotRows, int& count);
    void listRelays(const AthleteValues& athlete, GridArray& slotRows, int& count);
    EventTexts entryEventTexts(const db::Row& event, qint64 eventPtr, int rounds, const QString& roundLetter) const;
    QString eventTitle(const db::Row& event, bool shortAgeGroup, bool leaveOutAge) const;
    QString roundWord(const QString& roundLetter) const;
    QString formatMark(const common::SeedMark& seed, const db::Row& event) const;
    bool seedMark(const db::Row& row, const QString& roundLetter, int rounds, common::SeedMark& seed);
    QString heatAndPosition(qint32 heat, qint32 lane, bool cardNotation) const;
    static QString seedNotes(const common::SeedMark& seed);
    void writeSeedColumns(GridArray& slotRows, int row, const common::SeedMark& seed, const db::Row& event,
                          const QString& notes) const;
    void finishNotes(GridArray& slotRows, int row, const db::Row& record, const db::Row& event,
                     const common::SeedMark& seed);
    QString earlierPlace(const db::Row& row, const QString& roundLetter, int rounds) const;
    int entrySeedRank(qint64 eventPtr, qint64 athNo, bool track) const;
    int relaySeedRank(qint64 eventPtr, qint64 relayNo) const;
    QString rankText(const QString& digits) const;
    bool statusKept(const db::Row& row) const;
    void writeAthleteRow(const AthleteValues& athlete, GridArray& entrySlots, int entryCount, GridArray& relaySlots,
                         int relayCount);
    void writeRelayRow(const db::Row& relay, const db::Row& event, const EventTexts& texts, qint32 heat, qint32 lane);
    QString legText(qint64 athNo) const;

    void setValue(const QString& field, const QVariant& value);
    // An event slot's start date, start time and rank as written: which columns the list prints.
    void notePrinted(const QString& date, const QString& time, const QString& rank);
    // A slot's notes as written, and the heat and position they were made with.
    void noteNotes(const QString& notes, const QString& heatPosition);
    void startRow();
    void storeRow();

    const EntriesReportInputs& m_in;
    EntriesReportOptions& o;
    db::Database& m_meet;
    db::Database& m_reports;
    const common::MeetServices& m_services;
    const MainLanguageLabels& m_labels;
    ui::Prompt& m_prompt;
    ui::Messages m_messages;
    QString& m_templateName;
    QString& m_title;
    common::XArraySort m_sorter;

    // In ten-thousandths like the fees, as CheckSurchargeText delivers them; the two can be added
    // without conversion.
    qint64 m_athleteSurcharge = 0;
    qint64 m_teamSurcharge = 0;
    int m_divisionNo = 0;
    QDate m_divisionBegin;
    QDate m_divisionEnd;
    // False when one session is chosen. Events without a round in that session are then left out.
    bool m_allEvents = true;
    SessionRounds m_sessions;
    // From 2 upwards the rows are made for cards: names start with the first name, and heats are
    // written in the "H3 L5" form.
    double m_perPage = 0; // athletes per page
    int m_rows = 0;

    // The meet, read once.
    QHash<qint64, db::Row> m_events;
    QHash<qint64, std::vector<db::Row>> m_entriesOf; // by athlete, in index order
    QHash<qint64, SeedOrder> m_entrySeeds;           // by event
    QHash<qint64, SeedOrder> m_relaySeeds;           // by event
    std::vector<db::Row> m_relays;                   // in table order
    // The values are positions in m_relays, as in m_relaysOf, so that vector must keep its order
    // once loaded.
    QHash<QPair<qint64, qint64>, int> m_relayAt;     // (event, relay number) -> first row
    QHash<qint64, std::vector<int>> m_relaysOf;      // event -> rows
    QHash<qint64, std::vector<Leg>> m_legsOf;        // athlete -> legs (without alternates unless chosen)
    QHash<QPair<qint64, qint64>, std::vector<Leg>> m_legsOfRelay; // (event, relay) -> every leg
    QHash<qint64, db::Row> m_teams;
    QHash<qint64, db::Row> m_legAthletes;
    // Texts an event gives every entry of it.
    mutable QHash<qint64, QString> m_titleCache;
    QString m_course = Blank; // the last seed mark's course: a round without a seed keeps it
    // The columns some slot of the list fills: the templates head only those.
    bool m_printsDates = false;
    bool m_printsTimes = false;
    bool m_printsRanks = false;
    bool m_notesHeatPosition = false; // some slot's notes are its heat and position alone
    bool m_notesOther = false;        // some slot's notes hold more or other things

    // The entries row being written.
    QStringList m_fields;
    // Gives a lower-case field name its position, which is the same in m_fields, m_sizes and
    // m_values. A size of 0 marks a column that setText does not cut.
    QHash<QString, int> m_column;
    QList<int> m_sizes;
    QVariantList m_values;
};

// ---------------------------------------------------------------- the run

EntriesReportOutcome EntriesRun::execute()
{
    // Surcharges first: a box that holds no amount stops the run before anything changes.
    if (!storeSurcharges())
        return EntriesReportOutcome::Refused;

    // Can change the options: a declaration form sets the event description to 0, and cards of two
    // or three set athletes and relays to 0. The choices used below must therefore be read after
    // this call.
    const EntriesTemplateChoice choice = ChooseEntriesTemplate(o, settings().TeamWord, m_labels);
    m_templateName = choice.templateName;
    m_title = choice.title;
    if (chosen(grp::AthletesRelays) == 3)
        m_title += u" - "_s + label(u"l_relayonlyathletes"_s);
    // Comes before the form is made busy, so this return has nothing to restore.
    if (!ReportTemplateFound(m_templateName, m_prompt)) {
        return EntriesReportOutcome::TemplateMissing;
    }
    if (m_in.divisionsEnabled)
        chooseDivision();
    m_perPage = o.athletesPerPageNumber();

    EntriesReportForm& form = *m_in.form;
    form.showBusy(BusyCaption);
    form.processEvents();
    // Called on each way out once the busy caption is up. A new return below has to call it too,
    // or the caption stays on the form.
    const auto restore = [&form] {
        form.showBusy(QString());
        form.processEvents();
    };

    try {
        // The run's report rows are written whole or not at all.
        db::Transaction transaction(m_reports);
        ParametersRow parameters(m_reports);
        QString stampCode = u"B"_s;
        if (chosen(grp::TimeStamp) == 1)
            stampCode = u"D"_s;
        else if (chosen(grp::TimeStamp) == 2)
            stampCode = u"N"_s;
        if (!FillReportParameters(parameters, stampCode, 10, m_in.header, m_labels)) {
            m_prompt.message(u"Problem entering report parameters !"_s);
            restore();
            return EntriesReportOutcome::ParametersFailed;
        }
        // Saving and committing here keeps the parameters filled in so far, although the run ends
        // without touching the entries.
        if (!prepareSessions()) {
            parameters.save();
            transaction.commit();
            m_prompt.message(u"Session selected has no events !"_s);
            restore();
            return EntriesReportOutcome::NoSessionEvents;
        }
        if (m_allEvents)
            m_title += u" - "_s + label(u"l_allevents"_s);
        if (chosen(grp::Sex) == 0)
            m_title += u" - "_s + label(u"l_women"_s);
        else if (chosen(grp::Sex) == 1)
            m_title += u" - "_s + label(u"l_men"_s);
        // Cut last, when the division, session and sex are already part of the title.
        m_title = m_title.left(90);

        parameters.set(u"rept_title"_s, blankIfEmpty(m_title));
        parameters.set(u"incl_datetime"_s, u"B"_s);
        parameters.set(u"sep_pages"_s, checked(chk::SeparatePages));
        parameters.set(u"linespace_betweenath"_s, checked(chk::LineSpace));
        parameters.set(u"incl_tmaddr"_s, checked(chk::IncludeTeamAddress));
        const bool smallCount = m_perPage == 1 || m_perPage == 2;
        // Passes 1 or 2 for lists by athlete with that many on a page; everything else, the cards
        // of three included, passes 0.
        parameters.set(u"ath_perpagecnt"_s, smallCount && !o.byTeam() ? int(m_perPage) : 0);
        parameters.set(u"incl_compno"_s, checked(chk::CompetitorNumber));
        parameters.set(u"incl_entryfee"_s, checked(chk::TeamEntryFee));
        parameters.set(u"team_surcharge"_s, m_teamSurcharge);
        parameters.save();

        const EntriesQuery query =
            EntriesAthleteQuery(o, m_divisionNo, m_divisionBegin, m_divisionEnd, m_in.teamNo, settings());
        // The old rows go inside the transaction, so a failure further on leaves the previous list
        // as it was.
        m_reports.execute(u"DELETE FROM entries"_s);
        // Takes names and text widths from the table itself. The row methods depend on this, so it
        // must run before the first startRow.
        for (const db::FieldDef& field : m_reports.table(u"entries"_s).fields) {
            m_column.insert(field.name.toLower(), int(m_fields.size()));
            m_fields << field.name;
            m_sizes << (field.type == db::FieldType::Text ? field.size : 0);
        }

        // Choice 1 writes relay rows alone and 2 writes athletes and relays. Choices 0 and 3 write
        // athletes alone, with 3 keeping those who have a relay but no entry of their own.
        const int relayChoice = chosen(grp::AthletesRelays);
        {
            db::LayerCheckedWrites checkedWrites(m_reports);
            GatheringSteps gathering(form, WindowTitle, u"athlete"_s, 0);
            loadMeet();
            if (relayChoice != 1) {
                const std::vector<db::Row> athletes = m_meet.select(query.sql, query.values);
                // The commit keeps the emptied entries table and the saved parameters, so no rows
                // of an earlier list remain behind the message.
                if (athletes.empty()) {
                    transaction.commit();
                    m_prompt.message(NoDataMessage);
                    restore();
                    return EntriesReportOutcome::NoData;
                }
                gathering.restart(u"athlete"_s, int(athletes.size()));
                for (const db::Row& athlete : athletes) {
                    gathering.step();
                    AthleteValues values = athleteValues(athlete);
                    GridArray entrySlots;
                    GridArray relaySlots;
                    int entryCount = 0;
                    int relayCount = 0;
                    // Must run before writeAthleteRow, since it adds the event fees to values.
                    // listRelays adds none: a relay's fee is stored with the relay's own row.
                    listEntries(values, entrySlots, entryCount);
                    listRelays(values, relaySlots, relayCount);
                    writeAthleteRow(values, entrySlots, entryCount, relaySlots, relayCount);
                }
            }
            if (relayChoice == 1 || relayChoice == 2)
                relayPass(gathering);
        }
        // Each team's footer prints what the team owes: the fees of its rows and the team surcharge.
        m_reports.execute(u"UPDATE entries SET team_entryfee = ? + (SELECT COALESCE(SUM(e.event_entryfee), 0) "
                          u"FROM entries AS e WHERE e.team_name IS entries.team_name)"_s,
                          {m_teamSurcharge});
        // From here a failure in printing or saving no longer undoes the rows.
        transaction.commit();
        m_messages.show(m_prompt);

        // Possible even when athletes were found, because writeAthleteRow leaves out those without
        // entries or relays unless they are asked for.
        if (m_rows == 0) {
            m_prompt.message(NoDataMessage);
            restore();
            return EntriesReportOutcome::NoData;
        }
        if (checked(chk::FlatHtml)) {
            EntriesHtmlSettings page;
            page.declarationForm = o.declarationForm();
            page.byTeam = o.byTeam();
            // Only choice 2 drops the start columns. Choice 1 keeps them, with the date filled and
            // the time blank.
            page.startTimes = chosen(grp::StartTimes) != 2;
            page.timeStamp = chosen(grp::TimeStamp);
            page.labels = &m_labels;
            if (m_in.now.isValid())
                page.now = m_in.now;
            QString folder;
            // Without a folder from the inputs a local one is used, and the folder chosen in the
            // dialog is then forgotten after the run.
            QString& saveFolder = m_in.htmlFolder ? *m_in.htmlFolder : folder;
            const bool saved = WriteEntriesHtml(m_reports, m_title, page, saveFolder, m_in.htmlChooser, m_prompt);
            restore();
            return saved ? EntriesReportOutcome::HtmlSaved : EntriesReportOutcome::HtmlNotSaved;
        }

        // A column heading stands only over a column the list fills; the notes column of a list
        // with heats and positions is headed by them.
        const auto yes = [](bool on) { return on ? u"Y"_s : QString(); };
        // "heatpos" is set when every note that holds text was a heat and position and nothing
        // more; a single "SCR" or division abbreviation among them turns it off.
        ReportRun print{.templateName = m_templateName, .windowTitle = WindowTitle, .sortTable = u"entries"_s};
        print.formulas = {{u"dates"_s, yes(m_printsDates)},
                          {u"times"_s, yes(m_printsTimes)},
                          {u"ranks"_s, yes(m_printsRanks)},
                          {u"heatpos"_s, yes(m_notesHeatPosition && !m_notesOther)}};
        const bool printed = PrintRunRows(m_in, print, m_prompt);
        restore();
        return printed ? EntriesReportOutcome::Printed : EntriesReportOutcome::PrintFailed;
    } catch (const std::exception& e) {
        // Messages collected before the failure come first, so they are not lost and are read
        // ahead of the error. The transaction is already out of scope here, and without its commit
        // the report rows are undone.
        m_messages.show(m_prompt);
        m_prompt.message(u"Error: "_s + errors::failureOfCommand(u"Entry Lists"_s, e));
        restore();
        return EntriesReportOutcome::Failed;
    }
}

bool EntriesRun::storeSurcharges()
{
    std::array<qint64, 2> amounts{};
    if (!StoreMeetSurcharges(m_in.surcharges, m_in.maySetUp, m_meet, m_services, m_in.reloadMeetSettings, m_prompt,
                             amounts))
        return false;
    // Taken over when both boxes have passed. On a refusal the members stay 0 and execute stops.
    m_athleteSurcharge = amounts[0];
    m_teamSurcharge = amounts[1];
    return true;
}

void EntriesRun::chooseDivision()
{
    // Without a match the number stays 0, which the later tests for 1 or more read as no division.
    // The name goes in front of the title, whereas session and sex are added behind.
    if (const auto division = FindListedDivision(m_in.divisionList, m_in.divisionText)) {
        m_divisionNo = division->number;
        m_divisionBegin = division->firstBirth;
        m_divisionEnd = division->lastBirth;
        m_title = division->name + u" - "_s + m_title;
    }
}

bool EntriesRun::prepareSessions()
{
    const GridArray* list = m_in.sessionList;
    const int row = m_in.sessionRow;
    // Row 1 of the session list stands for all sessions. A missing list or a row past its end is
    // treated the same way.
    m_allEvents = !list || row <= 1 || row > list->lastRow();
    GridArray rounds;
    if (m_allEvents) {
        // For all events the rounds serve just for start dates, times and alternate event numbers,
        // so they are not read when neither is wanted.
        if (chosen(grp::StartTimes) != 2 || settings().showAlternate_EventNumbers) {
            common::GetSessionEvents(m_meet, rounds, 0, 0, settings());
            m_sessions.set(std::move(rounds));
        }
        return true;
    }
    // Column 3 is the text added to the title, column 4 the session's number for the lookup.
    m_title += u" - "_s + list->text(row, 3).trimmed();
    const qint32 sessionPtr = qint32(wholeOf(list->text(row, 4)));
    if (!common::GetSessionEvents(m_meet, rounds, sessionPtr, 0, settings()))
        throw db::Error(db::err::NoCurrentRecord, u"The session's event rounds cannot be read."_s);
    // A session without items comes back as the one row that matches no event.
    if (rounds.rowCount() == 1 && wholeOf(rounds.text(1, common::SessionEventColumn::EventPtr)) == 0)
        return false;
    // The list is moved, not copied, so rounds must not be read after this point.
    m_sessions.set(std::move(rounds));
    return true;
}

void EntriesRun::loadMeet()
{
    // Loads the meet into memory so that the passes need no query for each athlete or relay.
    // Entries are read when athlete rows are written, teams and leg athletes when relay rows are;
    // relays and legs are read for both.
    for (db::Row& event : m_meet.select(u"SELECT * FROM Event"_s))
        m_events.insert(event.toLong(u"Event_ptr"_s), std::move(event));

    if (chosen(grp::AthletesRelays) != 1) {
        db::Query entries = m_meet.query(u"SELECT Ath_no, "_s + EntryFields + u" FROM Entry ORDER BY Ath_no"_s);
        while (entries.next())
            m_entriesOf[entries.row().toLong(u"Ath_no"_s)].push_back(entries.row());
        // This order is part of the ranking: entrySeedRank starts at an athlete's place and walks
        // towards the better marks.
        db::Query seeds = m_meet.query(u"SELECT Event_ptr, Ath_no, ConvSeed_time FROM Entry ORDER BY Event_ptr, ConvSeed_time"_s);
        while (seeds.next()) {
            const db::Row& r = seeds.row();
            SeedOrder& order = m_entrySeeds[r.toLong(u"Event_ptr"_s)];
            const qint64 athNo = r.toLong(u"Ath_no"_s);
            // An athlete entered twice in an event is ranked by the first row, the one with the
            // smaller mark.
            if (!order.first.contains(athNo))
                order.first.insert(athNo, int(order.keys.size()));
            order.keys.push_back(athNo);
            order.seeds.push_back(float(r.toDouble(u"ConvSeed_time"_s)));
        }
    }

    db::Query relays = m_meet.query(u"SELECT Team_no, Team_ltr, Relay_no, Rel_age, Rel_sex, "_s + EntryFields + u" FROM Relay"_s);
    while (relays.next()) {
        const db::Row& r = relays.row();
        const qint64 event = r.toLong(u"Event_ptr"_s);
        const int at = int(m_relays.size());
        m_relays.push_back(r);
        // For a repeated relay number listRelays finds the first row, while m_relaysOf keeps them
        // all for relayPass.
        if (!m_relayAt.contains({event, r.toLong(u"Relay_no"_s)}))
            m_relayAt.insert({event, r.toLong(u"Relay_no"_s)}, at);
        m_relaysOf[event].push_back(at);
    }
    // The relay number as last key gives relays with equal marks a fixed order. relaySeedRank
    // needs that, since it gives tied relays different ranks.
    db::Query relaySeeds =
        m_meet.query(u"SELECT Event_ptr, Relay_no, ConvSeed_time FROM Relay ORDER BY Event_ptr, ConvSeed_time, Relay_no"_s);
    while (relaySeeds.next()) {
        const db::Row& r = relaySeeds.row();
        SeedOrder& order = m_relaySeeds[r.toLong(u"Event_ptr"_s)];
        const qint64 relayNo = r.toLong(u"Relay_no"_s);
        if (!order.first.contains(relayNo))
            order.first.insert(relayNo, int(order.keys.size()));
        order.keys.push_back(relayNo);
        order.seeds.push_back(float(r.toDouble(u"ConvSeed_time"_s)));
    }

    const bool alternates = checked(chk::IncludeAlternates);
    db::Query legs = m_meet.query(u"SELECT Event_ptr, Relay_no, Ath_no, Pos_no, Event_round FROM RelayNames"_s);
    std::vector<qint64> legAthletes;
    while (legs.next()) {
        const db::Row& r = legs.row();
        Leg leg{r.toLong(u"Event_ptr"_s), r.toLong(u"Relay_no"_s), r.toLong(u"Ath_no"_s), r.toInt(u"Pos_no"_s),
                r.text(u"Event_round"_s)};
        // Alternates are dropped here for the athlete's own list. m_legsOfRelay takes them all,
        // and writeRelayRow applies the same rule when it fills the legs.
        if (alternates || leg.position < 5)
            m_legsOf[leg.athNo].push_back(leg);
        m_legsOfRelay[{leg.eventPtr, leg.relayNo}].push_back(leg);
    }

    if (chosen(grp::AthletesRelays) == 1 || chosen(grp::AthletesRelays) == 2) {
        for (db::Row& team : m_meet.select(u"SELECT * FROM Team"_s))
            m_teams.insert(team.toLong(u"Team_no"_s), std::move(team));
        for (db::Row& athlete : m_meet.select(u"SELECT Ath_no, Last_name, First_name, Initial, Pref_name, Schl_yr, "
                                              "Ath_age, Birth_date, Comp_no FROM Athlete"_s))
            m_legAthletes.insert(athlete.toLong(u"Ath_no"_s), std::move(athlete));
    }
}

// ---------------------------------------------------------------- athlete and team values

void EntriesRun::composeAddress(const db::Row& team, QString& line1, QString& line2, QString& city) const
{
    // Serves both passes: the athlete query carries the team's address columns too, so a can be
    // passed as if it were a team row.
    line1 = text(team, u"Team_addr1"_s);
    line2 = text(team, u"Team_addr2"_s);
    city.clear();
    // Each piece as stored, when it holds more than blanks.
    for (const auto& [field, joiner] : {std::pair{u"Team_city"_s, u", "_s}, {u"Team_prov"_s, u", "_s},
                                        {u"Team_state"_s, u" "_s}, {u"Team_zip"_s, u" "_s}}) {
        const QString piece = text(team, field);
        if (!isBlank(piece))
            city += piece + joiner;
    }
    // The country follows only when another piece is there. "Ames", "IA", "50010" and "USA" give
    // "Ames, IA 50010  USA", with two blanks because the zip brings its own.
    if (!isBlank(city))
        city += Blank + text(team, u"Team_cntry"_s).trimmed();
    for (QString* line : {&line1, &line2, &city})
        if (isBlank(*line))
            *line = Blank;
}

AthleteValues EntriesRun::athleteValues(const db::Row& a) const
{
    // Turns one row of EntriesAthleteQuery into display texts and sort pieces. The fee total stays
    // 0 here and is filled by listEntries.
    const common::MeetSettingsRecord& s = settings();
    AthleteValues v;
    v.athNo = a.toLong(u"Ath_no"_s);
    // With two or more athletes a page the first name leads, whatever the meet's setting says.
    const bool lastNameFirst = s.Lastname_first && !(m_perPage >= 2);
    v.displayName = common::FormatAthleteName(text(a, u"Last_name"_s), text(a, u"First_name"_s), text(a, u"Initial"_s),
                                              text(a, u"Pref_name"_s), lastNameFirst, Blank, s);
    // Fixed widths of 20, 20 and 1 make the pieces line up when EntriesAthleteSortKey joins them.
    // Without the padding a short last name would run into the first name and sort wrongly.
    v.sort.lastNameKey = fitLeft(text(a, u"Last_name"_s).toUpper(), 20);
    v.sort.firstNameKey = fitLeft(text(a, u"First_name"_s).toUpper(), 20);
    v.sort.initialKey = firstOrBlank(text(a, u"Initial"_s));
    v.ageColumn = common::FormatAgeColumn(text(a, u"Schl_yr"_s), whole(a, u"Ath_age"_s), a.date(u"Birth_date"_s), false, s);
    // Three digits let the ages sort as text: 009 comes before 010. A missing age sorts as 000.
    v.sort.ageKey = common::PadLeft(a.isNull(u"Ath_age"_s) ? u"0"_s : text(a, u"Ath_age"_s), 3, u"0"_s);
    v.sort.entryOrder = v.athNo;
    v.birthText = s.Enter_birthdate && !a.isNull(u"Birth_date"_s) ? dateText(a.date(u"Birth_date"_s)) : Blank;
    v.sex = text(a, u"Ath_Sex"_s);
    v.regNo = checked(chk::RegistrationId) && s.enter_regno ? fitLeft(text(a, u"Reg_no"_s), 15) : Blank;
    v.compNo = Blank;
    // A competitor number of 0 means none and leaves the column blank.
    if (checked(chk::CompetitorNumber)) {
        const qint64 compNo = whole64(a, u"Comp_no"_s);
        if (compNo != 0)
            v.compNo = QString::number(compNo);
    }
    v.citizenship = text(a, u"Citizen_of"_s).trimmed();
    QString teamName = text(a, u"Team_name"_s);
    QString teamShort = text(a, u"Team_short"_s).trimmed();
    QString teamAbbr = text(a, u"Team_abbr"_s);
    // The alternate abbreviation replaces the usual one when one is stored; otherwise the usual
    // one stays.
    if (s.Use_AltTeamAbbr && !text(a, u"Team_altabbr"_s).isEmpty())
        teamAbbr = text(a, u"Team_altabbr"_s);
    v.teamCountry = text(a, u"Team_cntry"_s).trimmed();
    if (checked(chk::IncludeTeamAddress))
        composeAddress(a, v.address1, v.address2, v.cityLine);
    // Punct_teams goes before ucase_teams when both are set. Neither touches the abbreviation.
    if (s.Punct_teams) {
        teamName = common::CaseName(teamName, true, false);
        teamShort = common::CaseName(teamShort, true, false);
    } else if (s.ucase_teams) {
        teamName = teamName.toUpper();
        teamShort = teamShort.toUpper();
    }
    // The sort piece keeps the name before trimming and before a country code is added, while the
    // printed name is trimmed.
    v.sort.teamName = teamName;
    v.teamName = teamName.trimmed();
    v.teamAbbr = teamAbbr.trimmed();
    // A team without a short name shows its abbreviation in that place.
    v.teamShort = teamShort.trimmed().isEmpty() ? v.teamAbbr : teamShort.trimmed();
    return v;
}

// ---------------------------------------------------------------- individual entries

bool EntriesRun::statusKept(const db::Row& row) const
{
    // Decides for entries and relays alike whether a row is listed. With the declaration method
    // the scratch flag is not consulted; unless scratches are included, the declaration status
    // must begin with "D" instead. The alternate flag is tested in addition, so a row has to pass
    // both.
    const bool scratches = checked(chk::IncludeScratches);
    const bool alternates = checked(chk::IncludeAlternates);
    if (scratches && alternates)
        return true;
    const bool declarations = settings().use_declarationmethod;
    bool keep = true;
    if (row.toBool(u"Scr_stat"_s) && !scratches && !declarations)
        keep = false;
    if (declarations && !scratches && firstOrBlank(text(row, u"Dec_stat"_s)) != u"D"_s)
        keep = false;
    if (row.toBool(u"Alt_stat"_s) && !alternates)
        keep = false;
    return keep;
}

QString EntriesRun::eventTitle(const db::Row& event, bool shortAgeGroup, bool leaveOutAge) const
{
    // The two flags take the lowest two bits, so the variants of a title cannot clash: event 7
    // with the short age group is 7 * 4 + 2 = 30, and event 8 starts at 32.
    const qint64 key = event.toLong(u"Event_ptr"_s) * 4 + (shortAgeGroup ? 2 : 0) + (leaveOutAge ? 1 : 0);
    const auto found = m_titleCache.constFind(key);
    if (found != m_titleCache.constEnd())
        return *found;
    const QString title = common::FormatEventTitle(
        text(event, u"Event_sex"_s), float(number(event, u"Event_dist"_s)), text(event, u"Event_stroke"_s),
        whole(event, u"Low_age"_s), whole(event, u"High_Age"_s), whole(event, u"Div_no"_s), text(event, u"Res_Meas"_s),
        text(event, u"event_note"_s), text(event, u"Event_Type"_s), text(event, u"Ind_rel"_s), whole(event, u"Relay_size"_s),
        shortAgeGroup, false, leaveOutAge, m_services).trimmed();
    m_titleCache.insert(key, title);
    return title;
}

QString EntriesRun::roundWord(const QString& roundLetter) const
{
    if (roundLetter == u"P"_s)
        return Blank + label(u"l_prelims"_s);
    if (roundLetter == u"S"_s)
        return Blank + label(u"l_semis"_s);
    if (roundLetter == u"Q"_s)
        return Blank + label(u"l_qtrs"_s);
    // Finals get no word, so a title without one means the final or an event with a single round.
    return QString();
}

EventTexts EntriesRun::entryEventTexts(const db::Row& event, qint64 eventPtr, int rounds, const QString& roundLetter) const
{
    namespace sc = common::SessionEventColumn;
    EventTexts t;
    t.roundLetter = roundLetter;
    const GridArray& list = m_sessions.list();
    // Choice 0 gives date and time, choice 1 the date alone. A row of 0 means the round is not in
    // the list, and the blanks stay.
    if (chosen(grp::StartTimes) != 2 && m_sessions.present()) {
        if (const int row = m_sessions.row(eventPtr, t.roundLetter)) {
            t.startDate = dateText(list.value(row, sc::Date).toDate());
            if (chosen(grp::StartTimes) == 0)
                t.startTime = list.text(row, sc::StartTime);
        }
    }
    t.eventNumber = event.isNull(u"Event_no"_s) ? QString() : text(event, u"Event_no"_s);
    t.eventLetter = firstOrBlank(text(event, u"Event_ltr"_s));
    if (settings().showAlternate_EventNumbers) {
        // Replaced after the start date and time were taken, so those still belong to the round
        // the caller asked for. Callers must decide whether to go on with their own letter or with
        // this one.
        t.roundLetter = rounds == 1 ? u"F"_s : u"P"_s;
        if (const int row = m_sessions.present() ? m_sessions.row(eventPtr, t.roundLetter) : 0) {
            // An alternate number of 0, or none, keeps the event's own number and letter.
            if (numberOf(list.text(row, sc::AltEventNo)) > 0) {
                t.eventNumber = list.text(row, sc::AltEventNo);
                t.eventLetter = firstOrBlank(list.text(row, sc::AltEventLetter));
            }
        }
    }
    // Zeros in front make the text sort like the number: 9 becomes 000000000009 and precedes
    // 000000000010. With the letter the key has 13 characters, a width the relay sort keys count
    // on.
    t.eventKey = common::PadLeft(t.eventNumber, 12, u"0"_s) + t.eventLetter;
    t.division = whole(event, u"Div_no"_s);
    return t;
}

QString EntriesRun::formatMark(const common::SeedMark& seed, const db::Row& event) const
{
    // The mark is held as text with the decimal separator in use, so it has to be read back with
    // that same separator.
    const float mark = float(common::LeadingNumber(seed.mark, m_services.formats().separatorInUse()));
    return common::FormatMark(mark, text(event, u"Trk_Field"_s), seed.course, text(event, u"Event_stroke"_s), u"Y"_s,
                              false, false, false, false, m_services);
}

bool EntriesRun::seedMark(const db::Row& row, const QString& roundLetter, int rounds, common::SeedMark& seed)
{
    seed = common::SeedMark();
    // A mark that GetSeedMark leaves alone thus reads as zero instead of an empty text.
    seed.mark = u"0"_s + separator() + u"00"_s;
    seed.hand = Blank;
    seed.seedPlace.clear();
    // The course is the one value not set afresh: a round that reads no seed keeps the last one.
    seed.course = m_course;
    const bool read = common::GetSeedMark(row, roundLetter, rounds, seed, m_services, m_messages);
    // Kept even when the read failed, because the next call starts from it.
    m_course = seed.course;
    return read;
}

QString EntriesRun::heatAndPosition(qint32 heat, qint32 lane, bool cardNotation) const
{
    // Heat 3 and lane 5 give "H3 L5" on cards and "3/5" elsewhere. A heat or lane below 1 means
    // not placed and gives nothing.
    if (!checked(chk::HeatAndPosition) || heat < 1 || lane < 1)
        return QString();
    if (cardNotation)
        return u"H"_s + QString::number(heat) + u" L"_s + QString::number(lane);
    return QString::number(heat) + u"/"_s + QString::number(lane);
}

// The first notes of a seed mark: "C" for a converted mark, then "SCR" or "ALT".
QString EntriesRun::seedNotes(const common::SeedMark& seed)
{
    QString notes = seed.conversion.trimmed();
    // A scratch outranks an alternate, so the two words do not appear together. A converted and
    // scratched mark reads "CSCR".
    if (seed.scratched)
        notes += u"SCR"_s;
    else if (seed.alternate)
        notes += u"ALT"_s;
    return notes;
}

void EntriesRun::writeSeedColumns(GridArray& slotRows, int row, const common::SeedMark& seed, const db::Row& event,
                                  const QString& notes) const
{
    // Columns 1 to 3 are mark, course and notes. The course column stays blank since the course
    // goes into formatMark along with the mark.
    slotRows.set(row, 1, formatMark(seed, event));
    slotRows.set(row, 2, Blank);
    slotRows.set(row, 3, notes);
}

// The notes of a slot completed: the check-in mark in place of them on athlete cards, the
// division in meets with divisions by entry, then cut or padded to seven characters.
void EntriesRun::finishNotes(GridArray& slotRows, int row, const db::Row& record, const db::Row& event,
                             const common::SeedMark& seed)
{
    // Replaces what is already in the notes, heat and position included, for events that are not
    // seeded automatically. A scratched entry keeps its "SCR".
    if (!event.toBool(u"Auto_seed"_s) && checked(chk::ShowCheckIn) && !o.byTeam() && !seed.scratched && m_perPage > 0)
        slotRows.set(row, 3, u"Chk-in"_s);
    // Must come after the check-in mark, which would overwrite the abbreviation, and before the
    // cut to seven. "3/5" with division "JV" becomes "3/5 JV" and one blank.
    ReadDivisionAbbrForEntries(record, slotRows, row, m_in.divisionList, settings().Meet_meettype, m_messages);
    slotRows.set(row, 3, fitLeft(slotRows.text(row, 3), 7));
}

QString EntriesRun::earlierPlace(const db::Row& row, const QString& roundLetter, int rounds) const
{
    // The place comes from the round before the listed one: a semi-final of four rounds reads the
    // quarter-finals, a final of three or four reads the semi-finals. Other cases read the
    // preliminaries, such as the final of a two-round event.
    QString field = u"Pre_place"_s;
    if (roundLetter == u"S"_s && rounds == 4)
        field = u"Qtr_place"_s;
    else if (roundLetter == u"F"_s && rounds >= 3)
        field = u"Sem_place"_s;
    const qint64 place = whole64(row, field);
    return place >= 1 ? QString::number(place) : Blank;
}

int EntriesRun::entrySeedRank(qint64 eventPtr, qint64 athNo, bool track) const
{
    // Returns 0 for an event or athlete without a row in the seed order, and also for a mark of 0,
    // since the loop below then ends before it counts.
    const auto found = m_entrySeeds.constFind(eventPtr);
    if (found == m_entrySeeds.constEnd() || !found->first.contains(athNo))
        return 0;
    const SeedOrder& order = *found;
    const int at = found->first.value(athNo);
    const float seed = order.seeds[size_t(at)];
    // Towards the better marks, over every entry of the event with a seed mark.
    int count = 0;
    int ties = 0;
    // Marks stand in ascending order. For track the better ones are the smaller and lie towards
    // the front; for other events they lie towards the end.
    const int step = track ? -1 : 1;
    for (int i = at; i >= 0 && i < int(order.seeds.size()) && order.seeds[size_t(i)] != 0.0f; i += step) {
        ++count;
        if (order.seeds[size_t(i)] == seed)
            ++ties;
    }
    // Equal marks share the best of their ranks. With track marks 0, 10.5, 10.8, 10.8, the last
    // entry counts 3 with 2 ties and gets 3 - 2 + 1 = 2; the entry before it counts 2 with 1 tie
    // and gets 2 as well.
    if (ties >= 2)
        count = count - ties + 1;
    return count;
}

int EntriesRun::relaySeedRank(qint64 eventPtr, qint64 relayNo) const
{
    const auto found = m_relaySeeds.constFind(eventPtr);
    if (found == m_relaySeeds.constEnd() || !found->first.contains(relayNo))
        return 0;
    // The relay's place among the event's seeded relays, smallest time first, without ties.
    int count = 0;
    // Walks back to the start of the event or to the first mark of 0. With marks 0, 45.1, 46.0 the
    // last relay gets rank 2.
    for (int i = found->first.value(relayNo); i >= 0 && found->seeds[size_t(i)] != 0.0f; --i)
        ++count;
    return count;
}

// Fills one slot for each entry of the athlete that is to be listed and adds the event fees to the
// athlete. The columns are event text, mark, course, notes, sort key, start date, start time and
// rank. count is the number of filled rows; when it is 0 the grid still has one row marked "X", so
// callers must go by count and not by the grid's size.
void EntriesRun::listEntries(AthleteValues& athlete, GridArray& slotRows, int& count)
{
    const common::MeetSettingsRecord& s = settings();
    slotRows.redim(1, 1, 0, 7);
    slotRows.set(1, 0, u"X"_s);
    count = 0;
    const auto entries = m_entriesOf.constFind(athlete.athNo);
    if (entries == m_entriesOf.constEnd())
        return;
    const bool eventOnly = chosen(grp::EventDescription) == 2;
    const bool declaration = o.declarationForm();
    const bool cards = m_perPage >= 2;
    for (const db::Row& entry : *entries) {
        // Meets of type 4 keep the division on the entry, those of type 2 on the event, tested
        // below. With birth date ranges the event test is skipped, as EntriesAthleteQuery has
        // narrowed the athletes already.
        if (m_divisionNo >= 1 && s.Meet_meettype == 4 && whole(entry, u"Div_no"_s) != m_divisionNo)
            continue;
        if (!statusKept(entry))
            continue;
        const qint64 eventPtr = entry.toLong(u"Event_ptr"_s);
        const auto found = m_events.constFind(eventPtr);
        if (found == m_events.constEnd())
            continue;
        const db::Row& event = *found;
        if (m_divisionNo >= 1 && s.Meet_meettype == 2 && !s.usedivision_birthdateranges
            && whole(event, u"Div_no"_s) != m_divisionNo)
            continue;
        const int rounds = whole(event, u"Event_rounds"_s);
        QString round = u"F"_s;
        // With all events an entry is listed in its first round: P for two rounds or more, F for
        // one. With a session it is the earliest round that session holds.
        if (m_allEvents) {
            if (rounds >= 2)
                round = u"P"_s;
        } else {
            round = m_sessions.earliestRound(eventPtr);
            if (round.isEmpty())
                continue; // no round of the event in the session
        }
        qint32 heat = 0;
        qint32 lane = 0;
        common::GetHeatLaneFields(entry, heat, lane, rounds, round);
        // Preliminaries list everyone entered, placed or not. In a later round an entry without
        // heat and lane did not get that far or is not seeded yet, so it is left out.
        if (!m_allEvents && round != u"P"_s && rounds >= 2 && heat == 0 && lane == 0)
            continue; // not placed in that round

        // The event's texts.
        EventTexts t = entryEventTexts(event, eventPtr, rounds, round);
        const QString numberText = (u"#"_s + t.eventNumber + t.eventLetter).trimmed();
        // For event 12 with letter A: "#12A" alone, on a declaration form the title without age
        // group or number, and otherwise number, title with the short age group and round word.
        if (chosen(grp::EventDescription) != 0)
            t.eventText = numberText;
        else if (declaration)
            t.eventText = eventTitle(event, false, true) + roundWord(t.roundLetter);
        else
            t.eventText = numberText + Blank + eventTitle(event, true, false) + roundWord(t.roundLetter);

        // The slot: fee, texts, seed mark and notes.
        // An event without a fee costs nothing.
        athlete.feeTotal += event.isNull(u"Entry_fee"_s) ? 0 : event.toLong(u"Entry_fee"_s);
        // Raised before the grid grows, because slots count from 1 and the new last row is the one
        // being filled. The fee was added already, so it counts even if no seed mark can be read
        // below.
        ++count;
        slotRows.redimPreserve(count);
        slotRows.set(count, 0, t.eventText);
        slotRows.set(count, 5, t.startDate);
        slotRows.set(count, 6, t.startTime);
        slotRows.set(count, 7, Blank);
        if (!eventOnly) {
            common::SeedMark seed;
            if (!seedMark(entry, t.roundLetter, rounds, seed))
                continue; // the slot keeps its event, dates and blank rank
            writeSeedColumns(slotRows, count, seed, event, seedNotes(seed) + heatAndPosition(heat, lane, cards));
            // Check-in, division, width and rank.
            finishNotes(slotRows, count, entry, event, seed);
            // Looks at the notes as finished. If the division or check-in mark changed them, they
            // no longer equal the heat and position, and the column gets no such heading.
            noteNotes(slotRows.text(count, 3), heatAndPosition(heat, lane, cards));
            if (checked(chk::ShowRanks)) {
                // Beyond the first round an entry ranks by its place in the round before; in the
                // first round it ranks by seed mark. A rank of 0 leaves the column blank.
                if (t.roundLetter != u"P"_s && rounds >= 2) {
                    slotRows.set(count, 7, earlierPlace(entry, t.roundLetter, rounds));
                } else {
                    const int rank = entrySeedRank(eventPtr, athlete.athNo, text(event, u"Trk_Field"_s) == u"T"_s);
                    if (rank >= 1)
                        slotRows.set(count, 7, QString::number(rank));
                }
            }
        } else {
            slotRows.set(count, 1, Blank);
            slotRows.set(count, 2, Blank);
            slotRows.set(count, 3, Blank);
        }
        // Column 4 is what writeAthleteRow sorts the slots by.
        slotRows.set(count, 4, t.eventKey);
    }
}

// ---------------------------------------------------------------- the athlete's relays

void EntriesRun::listRelays(const AthleteValues& athlete, GridArray& slotRows, int& count)
{
    const common::MeetSettingsRecord& s = settings();
    // One column more than an entry slot: column 5 holds the leg position, which moves date, time
    // and rank to 6, 7 and 8. writeAthleteRow reads the two grids by these different numbers, so a
    // change here has to be made there too.
    slotRows.redim(1, 1, 0, 8);
    slotRows.set(1, 0, u"X"_s);
    count = 0;
    // The athlete rows of a declaration form carry no relays. count is already 0 here, as
    // writeAthleteRow expects.
    if (o.declarationForm())
        return;
    const auto legs = m_legsOf.constFind(athlete.athNo);
    if (legs == m_legsOf.constEnd())
        return;
    const int description = chosen(grp::EventDescription);
    const bool cards = m_perPage >= 2;
    QList<qint64> seen;
    for (const Leg& leg : *legs) {
        const auto foundEvent = m_events.constFind(leg.eventPtr);
        if (m_divisionNo >= 1 && s.Meet_meettype == 2
            && (foundEvent == m_events.constEnd() || whole(*foundEvent, u"Div_no"_s) != m_divisionNo))
            continue;
        if (seen.contains(leg.relayNo))
            continue;
        const auto at = m_relayAt.constFind({leg.eventPtr, leg.relayNo});
        if (at == m_relayAt.constEnd())
            continue;
        const db::Row& relay = m_relays[size_t(*at)];
        if (m_divisionNo >= 1 && s.Meet_meettype == 4 && whole(relay, u"Div_no"_s) != m_divisionNo)
            continue;
        bool keep = statusKept(relay);
        if (foundEvent != m_events.constEnd()) {
            const int rounds = whole(*foundEvent, u"Event_rounds"_s);
            // A leg counts for the first round: F for an event with one round, P for one with
            // more. A leg stored without a round counts in either case.
            if (rounds == 1 && !leg.round.isEmpty() && leg.round != u"F"_s)
                keep = false;
            if (rounds > 1 && !leg.round.isEmpty() && leg.round != u"P"_s)
                keep = false;
        }
        // A leg that fails is not marked as seen, so another leg of the same relay can still bring
        // it into the list.
        if (!keep)
            continue;
        // The relay is considered once, with the first of its legs that passes.
        seen.append(leg.relayNo);

        // The relay's slot.
        if (foundEvent == m_events.constEnd())
            continue;
        const db::Row& event = *foundEvent;
        const int rounds = whole(event, u"Event_rounds"_s);
        QString round = rounds >= 2 && m_allEvents ? u"P"_s : u"F"_s;
        if (!m_allEvents) {
            round = m_sessions.earliestRound(leg.eventPtr);
            if (round.isEmpty())
                continue;
        }
        qint32 heat = 0;
        qint32 lane = 0;
        common::GetHeatLaneFields(relay, heat, lane, rounds, round);
        if (!m_allEvents && rounds > 1 && heat == 0 && lane == 0)
            continue;
        EventTexts t = entryEventTexts(event, leg.eventPtr, rounds, round);
        const QString numberText = (u"#"_s + t.eventNumber + t.eventLetter).trimmed();
        if (description == 0) {
            t.eventText = numberText + Blank + eventTitle(event, true, false) + roundWord(t.roundLetter);
        } else {
            t.eventText = numberText;
            const QString distance = common::Decimal::fromSingle(float(number(event, u"Event_dist"_s)))
                                         .toText(m_services.formats().separatorInUse());
            // A distance of 400 gives "400MR" for stroke "E" and "400R" for the others.
            t.relayLabel = distance + (text(event, u"Event_stroke"_s) == u"E"_s ? u"MR"_s : u"R"_s);
        }
        ++count;
        slotRows.redimPreserve(count);
        slotRows.set(count, 0, t.eventText);
        slotRows.set(count, 6, t.startDate);
        slotRows.set(count, 7, t.startTime);
        slotRows.set(count, 8, Blank);
        if (description == 2) {
            slotRows.set(count, 1, Blank);
            slotRows.set(count, 2, Blank);
            slotRows.set(count, 3, Blank);
            slotRows.set(count, 4, t.eventKey);
            continue;
        }
        common::SeedMark seed;
        if (!seedMark(relay, t.roundLetter, rounds, seed))
            continue;
        writeSeedColumns(slotRows, count, seed, event, seedNotes(seed) + heatAndPosition(heat, lane, cards));
        // writeAthleteRow appends this to the event text, so a swimmer on the second leg sees "
        // (2) " behind the event.
        slotRows.set(count, 5, u" ("_s + QString::number(leg.position) + u") "_s);
        finishNotes(slotRows, count, relay, event, seed);
        noteNotes(slotRows.text(count, 3), heatAndPosition(heat, lane, cards));
        if (checked(chk::ShowRanks)) {
            if (t.roundLetter != u"P"_s && rounds >= 2) {
                slotRows.set(count, 8, earlierPlace(relay, t.roundLetter, rounds));
            } else {
                const int rank = relaySeedRank(leg.eventPtr, leg.relayNo);
                if (rank >= 1)
                    slotRows.set(count, 8, QString::number(rank));
            }
        }
        // Has to come after writeSeedColumns, which puts the mark into column 1. With this
        // description the relay label takes the mark's place.
        if (description == 1)
            slotRows.set(count, 1, t.relayLabel);
        slotRows.set(count, 4, t.eventKey);
    }
}

// ---------------------------------------------------------------- rows

void EntriesRun::startRow()
{
    // Must be called before the first setText or setValue of a row, as it makes the list they
    // write into and drops the values of the row before.
    m_values = QVariantList(m_fields.size());
}

void EntriesRun::setText(const QString& field, const QString& value)
{
    const int column = m_column.value(field.toLower(), -1);
    if (column < 0)
        throw db::Error(db::err::ItemNotFound, u"The entries table has no field '%1'."_s.arg(field));
    // A text longer than its column is cut: the report goes on.
    const int size = m_sizes.at(column);
    // A column of 10 keeps the first ten characters. The size is 0 for columns that are not text,
    // and those are left uncut.
    const QString cut = size > 0 ? value.left(size) : value;
    m_values[column] = cut.isEmpty() ? Blank : cut;
}

void EntriesRun::notePrinted(const QString& date, const QString& time, const QString& rank)
{
    // The flags go from false to true and stay there: one filled slot in the list is enough to
    // head the column.
    m_printsDates = m_printsDates || !common::isBlank(date);
    m_printsTimes = m_printsTimes || !common::isBlank(time);
    m_printsRanks = m_printsRanks || !common::isBlank(rank);
}

void EntriesRun::noteNotes(const QString& notes, const QString& heatPosition)
{
    const QString written = notes.trimmed();
    // Notes without text say nothing about the column and set neither flag.
    if (written.isEmpty())
        return;
    // The notes were cut to seven characters, so the heat and position are cut the same way before
    // comparing: "H100 L10" was stored as "H100 L1".
    if (written == heatPosition.left(7))
        m_notesHeatPosition = true;
    else
        m_notesOther = true;
}

void EntriesRun::setValue(const QString& field, const QVariant& value)
{
    const int column = m_column.value(field.toLower(), -1);
    if (column < 0)
        throw db::Error(db::err::ItemNotFound, u"The entries table has no field '%1'."_s.arg(field));
    // Stored as given, without the cutting and the blank that setText applies; used for numbers
    // and flags.
    m_values[column] = value;
}

void EntriesRun::storeRow()
{
    m_reports.insertValues(u"entries"_s, m_fields, m_values);
    // execute reports that there is no data when this count is still 0 at the end.
    ++m_rows;
}

QString EntriesRun::rankText(const QString& digits) const
{
    const int place = int(numberOf(digits));
    const QString withSuffix = digits.trimmed() + common::GetOrdinalSuffix(place, m_services.baseCountry());
    // A rank too long for its column shows its digits alone.
    return withSuffix.size() <= 5 ? withSuffix : digits.trimmed().left(5);
}

void EntriesRun::writeAthleteRow(const AthleteValues& athlete, GridArray& entrySlots, int entryCount,
                                 GridArray& relaySlots, int relayCount)
{
    const bool relayOnly = chosen(grp::AthletesRelays) == 3;
    if (entryCount == 0 && relayCount == 0 && !checked(chk::IncludeNoEntries))
        return;
    // For the choice of relay athletes alone, a single entry of their own is enough to leave an
    // athlete out, even when no-entry athletes are included.
    if (relayOnly && (relayCount == 0 || entryCount >= 1))
        return;
    // Sorted by event key, number first and then letter. The counts are tested because a grid
    // without slots still holds its "X" row.
    if (entryCount > 0)
        m_sorter.Sort(entrySlots, 4);
    if (relayCount > 0)
        m_sorter.Sort(relaySlots, 4);

    const common::MeetSettingsRecord& s = settings();
    startRow();
    // The athlete surcharge is charged once for the row, however many events it holds. The team
    // surcharge is not part of it; execute adds that to the team's total.
    setValue(u"event_entryfee"_s, athlete.feeTotal + m_athleteSurcharge);
    setValue(u"include_yes"_s, true);
    setText(u"ind_rel"_s, u"I"_s);
    setValue(u"ath_no"_s, athlete.athNo);
    setText(u"athrel_name"_s, athlete.displayName);
    setText(u"age_year"_s, athlete.ageColumn);
    QString teamName = athlete.teamName;
    QString teamShort = athlete.teamShort;
    QString teamAbbr = athlete.teamAbbr;
    // A list by athlete shows the athlete's citizenship, a list by team the team's country. The
    // cut keeps the start of the joined text, so a long name loses its country before its own
    // letters.
    if (s.Show_countrycode) {
        QString country;
        if (!o.byTeam() && !athlete.citizenship.isEmpty())
            country = athlete.citizenship;
        else if (o.byTeam() && !athlete.teamCountry.isEmpty())
            country = athlete.teamCountry;
        if (!country.isEmpty()) {
            teamName = (teamName + u"-"_s + country).left(37).trimmed();
            teamShort = (teamShort + u"-"_s + country).left(23).trimmed();
            teamAbbr = (teamAbbr + u"-"_s + country).left(12).trimmed();
        }
    }
    setText(u"team_name"_s, teamName);
    setText(u"team_short"_s, teamShort);
    setText(u"team_abbr"_s, teamAbbr);
    setText(u"team_addr1"_s, athlete.address1);
    setText(u"team_addr2"_s, athlete.address2);
    setText(u"team_citystate"_s, athlete.cityLine);
    setText(u"ath_birth"_s, athlete.birthText);
    setText(u"ath_sex"_s, athlete.sex);
    setText(u"reg_no"_s, athlete.regNo);
    setText(u"comp_no"_s, athlete.compNo);
    // Gives for example "3 / 1" for three entries and one relay, counting also those that find no
    // slot below.
    setText(u"indrel_cnt"_s, QString::number(entryCount) + u" / "_s + QString::number(relayCount));
    setValue(u"team_indcnt"_s, entryCount);
    setText(u"sort_field"_s, EntriesAthleteSortKey(athlete.sort, o.byTeam(), chosen(grp::SortOrder)));
    for (int leg = 1; leg <= 8; ++leg)
        setText(u"rname_"_s + QString::number(leg), Blank);

    const bool declaration = o.declarationForm();
    const bool ranks = checked(chk::ShowRanks);
    int used = 0;
    // The table has 16 event slots. Entries fill them first in event order, and any beyond the
    // sixteenth are not written.
    for (int k = 1; k <= entryCount && k <= 16; ++k) {
        const QString n = QString::number(k);
        setText(u"eventname_"_s + n, entrySlots.text(k, 0).left(50).trimmed());
        setText(u"entrytime_"_s + n, entrySlots.text(k, 1));
        setText(u"seedcourse_"_s + n, entrySlots.text(k, 2));
        setText(u"timestd_"_s + n, entrySlots.text(k, 3));
        // A declaration form puts its boxes and a line to write on into the two start columns.
        setText(u"sdate_"_s + n, declaration ? u"D   S"_s : entrySlots.text(k, 5));
        setText(u"stime_"_s + n, declaration ? u"_______"_s : entrySlots.text(k, 6));
        const QString rank = ranks ? rankText(entrySlots.text(k, 7)) : QString();
        if (ranks)
            setText(u"rank_"_s + n, rank);
        // The declaration boxes are passed as empty, so they do not cause the date and time
        // columns to be headed.
        notePrinted(declaration ? QString() : entrySlots.text(k, 5), declaration ? QString() : entrySlots.text(k, 6),
                    rank);
        used = k;
    }
    if (!declaration) {
        // Relays take the slots the entries left: after 14 entries there is room for two.
        for (int j = 1; j <= relayCount && used + j <= 16; ++j) {
            const QString n = QString::number(used + j);
            setText(u"eventname_"_s + n, (relaySlots.text(j, 0) + relaySlots.text(j, 5)).left(50).trimmed());
            setText(u"entrytime_"_s + n, relaySlots.text(j, 1));
            setText(u"seedcourse_"_s + n, relaySlots.text(j, 2));
            setText(u"timestd_"_s + n, relaySlots.text(j, 3));
            setText(u"sdate_"_s + n, relaySlots.text(j, 6));
            setText(u"stime_"_s + n, relaySlots.text(j, 7));
            const QString rank = ranks ? rankText(relaySlots.text(j, 8)) : QString();
            if (ranks)
                setText(u"rank_"_s + n, rank);
            notePrinted(relaySlots.text(j, 6), relaySlots.text(j, 7), rank);
        }
    }
    storeRow();
}

// ---------------------------------------------------------------- relay rows

QString EntriesRun::legText(qint64 athNo) const
{
    // An athlete missing from the meet leaves the leg blank instead of stopping the report.
    const auto found = m_legAthletes.constFind(athNo);
    if (found == m_legAthletes.constEnd())
        return Blank;
    const db::Row& a = *found;
    const common::MeetSettingsRecord& s = settings();
    const QString name = common::FormatAthleteName(text(a, u"Last_name"_s), text(a, u"First_name"_s),
                                                   text(a, u"Initial"_s), text(a, u"Pref_name"_s), s.Lastname_first,
                                                   Blank, s);
    const QString age =
        common::FormatAgeColumn(text(a, u"Schl_yr"_s), whole(a, u"Ath_age"_s), a.date(u"Birth_date"_s), false, s);
    QString leg = (name + Blank + age.trimmed()).left(44);
    const qint64 compNo = whole64(a, u"Comp_no"_s);
    // The number goes in front and the text is cut once more to 44 characters, so a long name
    // gives way at its end and the number stays whole.
    if (checked(chk::CompetitorNumber) && compNo > 0)
        leg = (u"#"_s + QString::number(compNo) + Blank + leg).left(44);
    return leg;
}

void EntriesRun::relayPass(GatheringSteps& gathering)
{
    // Writes a row for each relay that passes the filters. EntriesRelayEventQuery narrows the
    // events by sex, age and division; session, team, status and placing are tested here. It uses
    // the lookups of loadMeet, which must have run.
    const common::MeetSettingsRecord& s = settings();
    const EntriesQuery query = EntriesRelayEventQuery(o, m_divisionNo, s);
    const bool declaration = o.declarationForm();
    const std::vector<db::Row> events = m_meet.select(query.sql, query.values);
    gathering.restart(u"relay event"_s, int(events.size()));
    for (const db::Row& event : events) {
        gathering.step();
        const qint64 eventPtr = event.toLong(u"Event_ptr"_s);
        const int rounds = whole(event, u"Event_rounds"_s);
        QString round = rounds >= 2 && m_allEvents ? u"P"_s : u"F"_s;
        if (!m_allEvents) {
            round = m_sessions.earliestRound(eventPtr);
            if (round.isEmpty())
                continue;
        }
        // Made once for the event and shared by its relays, since none of these texts depends on
        // the relay.
        EventTexts t = entryEventTexts(event, eventPtr, rounds, round);
        // Relay rows give the age group in its long form, whatever the event description.
        t.eventText = declaration ? eventTitle(event, false, true)
                                  : (u"#"_s + t.eventNumber + t.eventLetter).trimmed() + Blank + eventTitle(event, false, false);
        t.eventText += roundWord(t.roundLetter);

        const auto relays = m_relaysOf.constFind(eventPtr);
        if (relays == m_relaysOf.constEnd())
            continue;
        for (int at : *relays) {
            const db::Row& relay = m_relays[size_t(at)];
            const qint64 teamNo = relay.toLong(u"Team_no"_s);
            // A team number below 1 means all teams.
            if (m_in.teamNo >= 1 && teamNo != m_in.teamNo)
                continue;
            if (!statusKept(relay))
                continue;
            qint32 heat = 0;
            qint32 lane = 0;
            common::GetHeatLaneFields(relay, heat, lane, rounds, t.roundLetter);
            if (!m_allEvents && t.roundLetter != u"P"_s && rounds >= 2 && heat == 0 && lane == 0)
                continue;
            writeRelayRow(relay, event, t, heat, lane);
        }
    }
}

// Writes one relay as a row of its own: the team, the relay's names, the event in slot 1 and up to
// eight legs. Unlike an athlete row it uses no other slot.
void EntriesRun::writeRelayRow(const db::Row& relay, const db::Row& event, const EventTexts& t, qint32 heat, qint32 lane)
{
    const common::MeetSettingsRecord& s = settings();
    const qint64 teamNo = relay.toLong(u"Team_no"_s);
    const QString letter = firstOrBlank(text(relay, u"Team_ltr"_s));
    const qint64 relayNo = relay.toLong(u"Relay_no"_s);
    const int rounds = whole(event, u"Event_rounds"_s);

    // The team's texts; a relay of a team the meet no longer has is listed as such.
    QString teamName = u"Unknown Team"_s;
    // Stays empty for a team that is not found, while the other texts start as a blank;
    // MakeRelayRowNames gets all three names to choose from.
    QString teamShort;
    QString teamAbbr = Blank;
    QString address1 = Blank;
    QString address2 = Blank;
    QString cityLine = Blank;
    const auto team = m_teams.constFind(teamNo);
    if (team != m_teams.constEnd()) {
        teamName = common::CaseTeamName(text(*team, u"Team_name"_s), s);
        teamShort = common::CaseTeamName(text(*team, u"Team_short"_s), s);
        teamAbbr = text(*team, u"Team_abbr"_s);
        if (s.Use_AltTeamAbbr && !text(*team, u"Team_altabbr"_s).isEmpty())
            teamAbbr = text(*team, u"Team_altabbr"_s);
        if (checked(chk::IncludeTeamAddress))
            composeAddress(*team, address1, address2, cityLine);
    }
    QString suffix = Blank;
    // In meets of class 6 the sex and age of the relay go behind its name: "M" and 120 give " -
    // M120". Without either the suffix is a blank.
    if (s.Meet_class == 6 && !relay.isNull(u"Rel_age"_s) && !text(relay, u"Rel_sex"_s).trimmed().isEmpty())
        suffix = u" - "_s + text(relay, u"Rel_sex"_s) + QString::number(whole64(relay, u"Rel_age"_s));
    // The heading names the team by the first of its names that fits whole with the letter.
    const RelayRowNames relayNames = MakeRelayRowNames(teamName, teamShort, teamAbbr, letter, s.suppress_Arelay, suffix);

    startRow();
    // Just the event's fee, with no athlete surcharge. The row still counts towards the team's
    // total because it carries the team name.
    setValue(u"event_entryfee"_s, event.isNull(u"Entry_fee"_s) ? qint64(0) : event.toLong(u"Entry_fee"_s));
    setValue(u"include_yes"_s, true);
    setText(u"ind_rel"_s, u"R"_s);
    setValue(u"ath_no"_s, qint64(0));
    SetRelayRowNames(*this, relayNames);
    setText(u"age_year"_s, Blank);
    setValue(u"team_no"_s, teamNo);
    setText(u"team_name"_s, teamName.trimmed());
    setText(u"team_abbr"_s, teamAbbr.trimmed());
    setText(u"team_addr1"_s, address1);
    setText(u"team_addr2"_s, address2);
    setText(u"team_citystate"_s, cityLine);
    setText(u"ath_birth"_s, dateText(QDate::currentDate()));
    setText(u"ath_sex"_s, Blank);
    setText(u"reg_no"_s, Blank);
    setText(u"indrel_cnt"_s, Blank);
    setText(u"sort_field"_s, EntriesRelaySortKey(teamName, t.eventKey, letter, relayNo, o.byTeam(), chosen(grp::SortOrder)));
    // The web page's declaration form prints no relay name, so the team letter is put before the
    // event text to tell a team's relays apart.
    const bool flatDeclaration = o.declarationForm() && checked(chk::FlatHtml);
    setText(u"eventname_1"_s, fitLeft((flatDeclaration ? letter + Blank : QString()) + t.eventText, 50).trimmed());

    // Slot 1: the seed mark, notes, dates or the declaration boxes, and the rank.
    common::SeedMark seed;
    seedMark(relay, t.roundLetter, rounds, seed);
    // A single row with the columns of an entry slot, so that ReadDivisionAbbrForEntries can work
    // on it as it does on the athletes' grids.
    GridArray slot(1, 1, 0, 4);
    slot.set(1, 1, formatMark(seed, event));
    slot.set(1, 2, Blank);
    QString notes = seedNotes(seed);
    // With event numbers alone, mark and seed notes are blanked. Heat and position are added
    // afterwards and so still appear.
    if (chosen(grp::EventDescription) == 2) {
        slot.set(1, 1, Blank);
        slot.set(1, 2, Blank);
        notes = Blank;
    }
    // Relay rows write heat and position as heat/lane, whatever the athletes a page.
    notes += heatAndPosition(heat, lane, false);
    slot.set(1, 3, notes);
    ReadDivisionAbbrForEntries(relay, slot, 1, m_in.divisionList, s.Meet_meettype, m_messages);
    setText(u"entrytime_1"_s, slot.text(1, 1));
    setText(u"seedcourse_1"_s, slot.text(1, 2));
    setText(u"timestd_1"_s, fitLeft(slot.text(1, 3), 7));
    noteNotes(slot.text(1, 3), heatAndPosition(heat, lane, false));
    if (o.declarationForm()) {
        setText(u"sdate_1"_s, u"D   S"_s);
        setText(u"stime_1"_s, u"_______"_s);
    } else {
        setText(u"sdate_1"_s, t.startDate);
        setText(u"stime_1"_s, t.startTime);
        // No rank is reported here because it is not known yet; the call further down reports it
        // alone.
        notePrinted(t.startDate, t.startTime, QString());
    }
    if (checked(chk::ShowRanks)) {
        QString digits = Blank;
        // The same choice as for entries: the place in the round before, or the seed rank in the
        // first round.
        if (t.roundLetter != u"P"_s && rounds >= 2) {
            digits = earlierPlace(relay, t.roundLetter, rounds);
        } else if (const int rank = relaySeedRank(event.toLong(u"Event_ptr"_s), relayNo); rank >= 1) {
            digits = QString::number(rank);
        }
        setText(u"rank_1"_s, rankText(digits));
        notePrinted(QString(), QString(), rankText(digits));
    }

    // The athletes on the relay's legs in the listed round.
    std::array<QString, 8> legs;
    legs.fill(Blank);
    const auto relayLegs = m_legsOfRelay.constFind({event.toLong(u"Event_ptr"_s), relayNo});
    if (relayLegs != m_legsOfRelay.constEnd()) {
        for (const Leg& leg : *relayLegs) {
            // The legs of all rounds are stored together, so those of other rounds have to be
            // passed over. Upper and lower case count as the same round.
            if (leg.round.compare(t.roundLetter, Qt::CaseInsensitive) != 0)
                continue;
            if (!checked(chk::IncludeAlternates) && leg.position > 4)
                continue;
            // Keeps the array index within 0 to 7; the table has no column for other positions.
            if (leg.position < 1 || leg.position > 8)
                continue;
            // If two legs share a position in the round, the later one replaces the earlier.
            legs[size_t(leg.position - 1)] = legText(leg.athNo);
        }
    }
    for (int position = 1; position <= 8; ++position)
        setText(u"rname_"_s + QString::number(position), legs[size_t(position - 1)]);
    storeRow();
}

} // namespace

// ---------------------------------------------------------------- public helpers

EntriesReportOutcome EntriesReportBuilder::cmdOk_Click(const EntriesReportInputs& inputs)
{
    return runOneAtATime(EntriesReportOutcome::Ignored, [&] {
        // Cleared first, since a run that is refused sets neither, and the texts of the run before
        // would remain.
        m_templateName.clear();
        m_reportTitle.clear();
        EntriesRun run(inputs, m_templateName, m_reportTitle);
        return run.execute();
    });
}

bool StoreMeetSurcharges(const std::array<QString, 2>& boxes, bool maySetUp, db::Database& meet,
                         const common::MeetServices& services, const std::function<void()>& reloadMeetSettings,
                         ui::Prompt& prompt, std::array<qint64, 2>& amounts)
{
    const common::MeetSettingsRecord& s = services.settings();
    for (int box = 0; box < 2; ++box) {
        // A copy is checked, so the tidied text goes no further than this function. Both boxes
        // must pass before anything is stored.
        QString typed = boxes.at(size_t(box));
        const SurchargeCheck check = CheckSurchargeText(typed, services.formats(), amounts.at(size_t(box)));
        if (check != SurchargeCheck::Ok) {
            prompt.message(SurchargeCheckMessage(check));
            return false;
        }
    }
    const bool athleteChanged = amounts[0] != s.swimmer_surcharge;
    const bool teamChanged = amounts[1] != s.team_surcharge;
    // Someone who may not set up the meet still gets the amounts for this report; they are just
    // not written to the meet.
    if (!maySetUp || (!athleteChanged && !teamChanged))
        return true;
    try {
        // Both columns change together or not at all.
        db::Transaction transaction(meet);
        if (athleteChanged)
            meet.execute(u"UPDATE Meet SET swimmer_surcharge = ?"_s, {amounts[0]});
        if (teamChanged)
            meet.execute(u"UPDATE Meet SET team_surcharge = ?"_s, {amounts[1]});
        transaction.commit();
        // After the commit, so that the settings read back are the stored ones.
        if (reloadMeetSettings)
            reloadMeetSettings();
    } catch (const std::exception& e) {
        prompt.message(u"Error: "_s + errors::failureOfCommand(u"Entry Lists"_s, e));
        return false;
    }
    return true;
}

SurchargeCheck CheckSurchargeText(QString& text, const common::SystemFormats& formats, qint64& amount)
{
    // The number comes back in ten-thousandths: 12.5 gives 125000. The caller's text is replaced
    // as soon as it reads as a number, even one out of range, whereas amount is set for Ok alone.
    QString normalized = text.trimmed();
    if (!common::NormalizeNumberText(normalized, formats))
        return SurchargeCheck::Unclear;
    const std::optional<common::Decimal> value = common::Decimal::parse(normalized, formats.separatorInUse());
    if (!value)
        return SurchargeCheck::Unclear;
    text = normalized;
    // Both ends belong to the range: 0 and 500 pass.
    if (value->isNegative() || *value > common::Decimal::fromInt(500))
        return SurchargeCheck::OutOfRange;
    amount = value->withScale(4).units();
    return SurchargeCheck::Ok;
}

QString SurchargeCheckMessage(SurchargeCheck check)
{
    switch (check) {
    case SurchargeCheck::Unclear:
        return u"Entry Fee value is unlcear !"_s;
    case SurchargeCheck::OutOfRange:
        return u"Surcharge must be between 0 and 500.00 !"_s;
    case SurchargeCheck::Ok:
        break;
    }
    return QString();
}

QString SurchargeText(qint64 amount, const common::SystemFormats& formats)
{
    // The way back from CheckSurchargeText: 125000 at four places is 12.5, which is then put into
    // the form used in the boxes. If that fails, zero is shown with the separator in use.
    QString shown = common::Decimal(amount, 4).normalized().toText(formats.separatorInUse());
    if (!common::NormalizeNumberText(shown, formats))
        return u"0"_s + QString(formats.separatorInUse()) + u"00"_s;
    return shown;
}

EntriesTemplateChoice ChooseEntriesTemplate(EntriesReportOptions& o, const QString& teamWord,
                                            const MainLanguageLabels& labels)
{
    const bool declaration = o.declarationForm();
    // A declaration form needs the full event text, so the option is set before description is
    // read from it.
    if (declaration)
        o.choose(grp::EventDescription, 0);
    const bool description = o.chosen(grp::EventDescription) == 0;
    // A declaration form counts as having start times because its boxes are printed in those
    // columns.
    const bool startTimes = o.chosen(grp::StartTimes) != 2 || declaration || o.checked(chk::OneColumn);
    const QString entries = labels.label(u"l_entries"_s);
    EntriesTemplateChoice choice;
    if (o.byTeam()) {
        if (!description) {
            choice.templateName = u"zorvteamentryspread"_s;
            choice.title = labels.teamWord(teamWord) + Blank + entries;
        } else {
            choice.templateName = startTimes ? u"zorvteamentryfullstarttimes"_s : u"zorvteamentryfull"_s;
            choice.title = labels.teamWord(teamWord) + Blank + (declaration ? labels.label(u"l_DeclarationForm"_s) : entries);
        }
        return choice;
    }
    const double perPage = o.athletesPerPageNumber();
    // Cards have templates of their own and hold athletes without relay rows, so that option is
    // set to 0 here. This is reached for lists by athlete alone, as the lists by team have
    // returned above.
    if (perPage == 2 || perPage == 3) {
        choice.templateName = perPage == 2 ? u"zorventrybyathlete2x8"_s : u"zorventrybyathlete3x5"_s;
        choice.title = Blank;
        o.choose(grp::AthletesRelays, 0);
        return choice;
    }
    choice.title = entries;
    if (!description)
        choice.templateName = u"zorventryspread"_s;
    else
        choice.templateName = startTimes ? u"zorventryfullstarttimes"_s : u"zorventryfull"_s;
    return choice;
}

namespace {

std::pair<double, double> ageRange(const EntriesReportOptions& o, bool rounded)
{
    return AgeBoxRange(o.lowAge, o.highAge, rounded);
}

} // namespace

std::pair<double, double> AgeBoxRange(const QString& lowAge, const QString& highAge, bool rounded)
{
    // 0 to 109 means no limit, and the queries add no age test for it. A high age that reads as 0
    // becomes 109: low 8 with high 0 gives 8 to 109.
    if (lowAge.trimmed().isEmpty() && highAge.trimmed().isEmpty())
        return {0, 109};
    const auto age = [rounded](const QString& box) {
        const double n = numberOf(box);
        // In the usual rounding mode halves go to the even number: 12.5 becomes 12 and 13.5
        // becomes 14.
        return rounded ? std::nearbyint(n) : n;
    };
    const double high = age(highAge);
    return {age(lowAge), high == 0 ? 109 : high};
}

void AppendAthleteCriteria(EntriesQuery& q, int sex, const QString& lowAge, const QString& highAge, int divisionNo,
                           const QDate& divisionBegin, const QDate& divisionEnd, const common::MeetSettingsRecord& s)
{
    // Here 1 is women and 2 is men, unlike EntriesAthleteQuery, where they are 0 and 1. The text
    // begins with WHERE, so the query passed in must end after its FROM part, with a blank, and
    // have no conditions yet.
    if (sex == 1 || sex == 2) {
        q.sql += u"WHERE ath_sex = ? "_s;
        q.values << (sex == 1 ? u"F"_s : u"M"_s);
    } else {
        q.sql += u"WHERE (ath_sex = ? OR ath_sex = ?) "_s;
        q.values << u"F"_s << u"M"_s;
    }
    if (divisionNo > 0) {
        // A division kept on the team goes before birth date ranges when both apply. Without
        // either setting the division adds no condition here.
        if (s.Meet_meettype == 3 || s.linkteams_todivisions) {
            q.sql += u"AND team_div = ? "_s;
            q.values << divisionNo;
        } else if (s.usedivision_birthdateranges) {
            // Dates as dates: the same criterion on every system's date order.
            q.sql += u"AND birth_date BETWEEN ? AND ? "_s;
            q.values << divisionBegin << divisionEnd;
        }
    }
    const auto [low, high] = AgeBoxRange(lowAge, highAge, true);
    if (low > 0) {
        q.sql += u"AND ath_age >= ? "_s;
        q.values << qint64(low);
    }
    if (high < 109) {
        q.sql += u"AND ath_age <= ? "_s;
        q.values << qint64(high);
    }
}

EntriesQuery EntriesAthleteQuery(const EntriesReportOptions& o, int divisionNo, const QDate& divisionBegin,
                                 const QDate& divisionEnd, qint64 teamNo, const common::MeetSettingsRecord& s)
{
    // Each placeholder gets its value in the same step. The values are matched by position, so a
    // new condition has to add both at the same point.
    EntriesQuery q;
    q.sql = u"SELECT ath_no, last_name, first_name, initial, pref_name, ath_sex, schl_yr, ath_age, birth_date, reg_no, "
            "comp_no, athlete.team_no, team_name, team_abbr, team_altabbr, team_short, team_lsc, team_div, citizen_of, "
            "team_cntry, team_addr1, team_addr2, team_city, team_prov, team_state, team_zip "
            "FROM athlete INNER JOIN team ON athlete.team_no = team.team_no "_s;
    switch (o.chosen(grp::Sex)) {
    case 0:
        q.sql += u"WHERE ath_sex = ? "_s;
        q.values << u"F"_s;
        break;
    case 1:
        q.sql += u"WHERE ath_sex = ? "_s;
        q.values << u"M"_s;
        break;
    default:
        q.sql += u"WHERE (ath_sex = ? OR ath_sex = ?) "_s;
        q.values << u"F"_s << u"M"_s;
        break;
    }
    if (divisionNo >= 1) {
        if (s.Meet_meettype == 3 || s.linkteams_todivisions) {
            q.sql += u"AND team_div = ? "_s;
            q.values << divisionNo;
        } else if (s.usedivision_birthdateranges) {
            // Dates as dates: the same criterion on every system's date order.
            q.sql += u"AND birth_date BETWEEN ? AND ? "_s;
            q.values << divisionBegin << divisionEnd;
        }
    }
    // Without the option, just athletes with a number above 0 pass; a missing number fails the
    // comparison as well.
    if (!o.checked(chk::IfNoCompetitorNumber)) {
        q.sql += u"AND comp_no > ? "_s;
        q.values << 0;
    }
    const auto [low, high] = ageRange(o, true);
    // An age limit is added when it narrows the list. Athletes without a stored age fail such a
    // comparison in SQL, so an unlimited list must not have one.
    if (low >= 1) {
        q.sql += u"AND ath_age >= ? "_s;
        q.values << qint64(low);
    }
    if (high < 109) {
        q.sql += u"AND ath_age <= ? "_s;
        q.values << qint64(high);
    }
    if (teamNo >= 1) {
        q.sql += u"AND athlete.team_no = ? "_s;
        q.values << teamNo;
    }
    // Rows are written in this order, and the web page by athlete shows them in it. The printed
    // report has the sort field, built separately by EntriesAthleteSortKey to match.
    switch (o.chosen(grp::SortOrder)) {
    case 0:
        q.sql += u"ORDER BY last_name, first_name"_s;
        break;
    case 1:
        q.sql += u"ORDER BY ath_age, last_name, first_name"_s;
        break;
    default:
        q.sql += u"ORDER BY ath_no DESC"_s;
        break;
    }
    return q;
}

EntriesQuery EntriesRelayEventQuery(const EntriesReportOptions& o, int divisionNo, const common::MeetSettingsRecord& s)
{
    EntriesQuery q;
    q.sql = u"SELECT * FROM event WHERE ind_rel = ? "_s;
    q.values << u"R"_s;
    if (o.chosen(grp::Sex) == 0) {
        q.sql += u"AND event_gender = ? "_s;
        q.values << u"F"_s;
    } else if (o.chosen(grp::Sex) == 1) {
        q.sql += u"AND event_gender = ? "_s;
        q.values << u"M"_s;
    }
    // Not rounded as for athletes: a box with 12.5 is compared with the event's ages as it stands.
    const auto [low, high] = ageRange(o, false);
    if (low >= 1) {
        q.sql += u"AND low_age >= ? "_s;
        q.values << low;
    }
    if (high < 109) {
        q.sql += u"AND high_age <= ? "_s;
        q.values << high;
    }
    // Meets of type 2 keep the division on the event. For type 4 it is on the relay and no
    // condition is added here.
    if (divisionNo >= 1 && s.Meet_meettype == 2) {
        q.sql += u"AND div_no = ? "_s;
        q.values << divisionNo;
    }
    return q;
}

namespace {

QString teamPiece(const QString& teamName) { return (teamName + blanks(30)).toUpper().left(30); }
// Subtracting turns the order round: number 6 gives 999994 and sorts before number 5 with 999995,
// so higher numbers come first. The 41 places equal the width of the names, 20 + 20 + 1. Numbers
// must stay below 1000000.
QString entryOrderNumber(qint64 number) { return common::PadLeft(QString::number(1000000 - number), 41, u"0"_s); }

} // namespace

QString EntriesAthleteSortKey(const EntriesSortPieces& p, bool byTeam, int sortOrder)
{
    const QString names = p.lastNameKey + p.firstNameKey + p.initialKey;
    if (byTeam) {
        // The 14 blanks fill the place of a relay key's event number and letter, 13 + 1. "I"
        // therefore stands at the same position as "R" there, and as blanks sort before digits a
        // team's athletes come before its relays.
        const QString lead = teamPiece(p.teamName) + blanks(14) + u"I"_s;
        if (sortOrder == 1)
            return lead + p.ageKey + names;
        if (sortOrder == 2)
            return lead + entryOrderNumber(p.entryOrder);
        return lead + names;
    }
    // All keys by athlete are 89 characters long: 1 + 3 + 41 + 44 with the age, 1 + 41 + 47 by
    // name. A change to one width has to be made up elsewhere in the key and in the relay key.
    if (sortOrder == 1)
        return u"I"_s + p.ageKey + names + blanks(44);
    if (sortOrder == 2)
        return u"I"_s + blanks(3) + entryOrderNumber(p.entryOrder) + blanks(44);
    return u"I"_s + names + blanks(47);
}

QString EntriesRelaySortKey(const QString& teamName, const QString& eventKey, const QString& relayLetter, qint64 relayNo,
                            bool byTeam, int sortOrder)
{
    const QString team = teamPiece(teamName);
    // Within a team the relays follow by event, then by letter; the relay number decides just
    // between equal ones.
    if (byTeam)
        return team + eventKey + relayLetter + u"R"_s + (sortOrder == 2 ? entryOrderNumber(relayNo) : blanks(41));
    // The leading "R" places relays after all athletes, whose keys begin with "I". The blanks
    // cover the age and name part, so relays sort by team and then event.
    if (sortOrder == 1)
        return u"R"_s + blanks(44) + team + eventKey + relayLetter;
    if (sortOrder == 2)
        return u"R"_s + blanks(3) + entryOrderNumber(relayNo) + team + eventKey + relayLetter;
    return u"R"_s + blanks(41) + team + eventKey + relayLetter + blanks(3);
}

void ReadDivisionAbbrForEntries(const db::Row& record, GridArray& rows, int row, const GridArray* divisionList,
                                int meetType, ui::Messages& messages)
{
    try {
        const qint64 division = whole64(record, u"Div_no"_s);
        // Other meet types leave the notes alone, as do records without a division.
        if (meetType != 4 || division <= 0 || !divisionList)
            return;
        for (int r = divisionList->firstRow(); r <= divisionList->lastRow(); ++r) {
            if (wholeOf(divisionList->text(r, 1)) != division)
                continue;
            const QString notes = rows.text(row, 3);
            const QString abbreviation = divisionList->text(r, 0);
            // "SCR" with "JV" gives "SCR JV", and blank notes are replaced by the abbreviation.
            // The first matching division ends the search, and an unknown one changes nothing.
            rows.set(row, 3, notes.trimmed().isEmpty() ? abbreviation : notes + Blank + abbreviation);
            return;
        }
    } catch (const std::exception& e) {
        // A failure is noted as a message and the notes stay as they were, so the row is still
        // written.
        messages.message(u"Cannot obtain division abbreviation: "_s + FailureDescription(e));
    }
}

} // namespace velmora::reports
