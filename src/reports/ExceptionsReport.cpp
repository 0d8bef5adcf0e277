/*
 * Prepares the session and tag grids for the exceptions report and runs it, listing athletes or
 * relay teams that break a chosen rule. The ticked sessions later limit which events three of the
 * checks look at. RunExceptionsReport builds one ExceptionsRun, which tests the choices, then in
 * one transaction writes the header, empties exceptionsrpt, selects the athletes and lets one
 * check fill the table; printing follows the commit. The steps share the run's members, so their
 * order matters: maxima, division and session events must be set before the steps that read them.
 */
#include "reports/ExceptionsReport.h"

#include "common/DatesAndTimes.h"
#include "common/EventTitles.h"
#include "common/MarkDisplay.h"
#include "common/Names.h"
#include "common/ScoringGroups.h"
#include "common/SeedMarks.h"
#include "common/TextHelpers.h"
#include "platform/errors/Error.h"
#include "platform/ui/Messages.h"
#include "platform/errors/WriteRefusal.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>

namespace velmora::reports {

using namespace Qt::StringLiterals;
using common::GridArray;

bool ExceptionKindAvailable(int kind)
{
    // Any other kind is refused by runSteps before it opens the transaction.
    return kind == ExceptionKind::MaxEntries || kind == ExceptionKind::Ages || kind == ExceptionKind::RelayAges
        || kind == ExceptionKind::Mismatch || kind == ExceptionKind::NoEntries;
}

QString ExceptionsTemplate(int kind, bool byTeam)
{
    // Ages and NoEntries share one template, and only MaxEntries has a separate one for the team
    // order. An unknown kind gives an empty name.
    switch (kind) {
    case ExceptionKind::Ages:
    case ExceptionKind::NoEntries: return u"zorvexages"_s;
    case ExceptionKind::MaxEntries: return byTeam ? u"zorvexmaxentrybyteam"_s : u"zorvexmaxentrybyathlete"_s;
    case ExceptionKind::RelayAges: return u"zorvexrelayage"_s;
    case ExceptionKind::Mismatch: return u"zorvexathevtage"_s;
    default: return QString();
    }
}

// --- session list ---------------------------------------------------------------------------

void LoadSessionGrid(db::Database& meet, GridArray& sessions, bool militaryTime)
{
    const std::vector<db::Row> rows =
        meet.select(u"SELECT * FROM session ORDER BY sess_day, sess_starttime, sess_no, sess_ltr"_s);
    sessions.redim(1, std::max<int>(1, int(rows.size())), 0, SessionColumn::Pointer);
    if (rows.empty()) {
        // The values stand in column order, tick first and pointer last, since the loop copies
        // them by position. The pointer 0 is what IsSessionPlaceholder and buildSessionEvents look
        // for.
        const QVariant placeholder[] = {false, u"All"_s, u" "_s, u"All"_s, u"All Events"_s, u"0"_s};
        for (int c = 0; c <= SessionColumn::Pointer; ++c)
            sessions.set(1, c, placeholder[c]);
        return;
    }
    int i = 0;
    for (const db::Row& r : rows) {
        ++i;
        sessions.set(i, SessionColumn::Tick, false);
        sessions.set(i, SessionColumn::Day, r.text(u"sess_day"_s));
        // A null start time leaves the cell empty instead of being formatted as a time.
        sessions.set(i, SessionColumn::StartTime, r.isNull(u"sess_starttime"_s)
                                                      ? QString()
                                                      : common::FormatTimeOfDay(r.toInt(u"sess_starttime"_s), militaryTime));
        sessions.set(i, SessionColumn::Number, r.text(u"sess_no"_s) + r.text(u"sess_ltr"_s));
        sessions.set(i, SessionColumn::Name, r.text(u"sess_name"_s));
        sessions.set(i, SessionColumn::Pointer, QString::number(r.toLong(u"sess_ptr"_s)));
    }
}

bool IsSessionPlaceholder(const GridArray& sessions, int row)
{
    // Pointer text that is not a number also reads as 0, so the test is limited to row 1 of a grid
    // with a single row.
    return row == 1 && sessions.rowCount() == 1 && sessions.text(1, SessionColumn::Pointer).trimmed().toLongLong() == 0;
}

void SelectAllSessions(GridArray& sessions)
{
    // Ticks each real session and leaves the placeholder unticked, as it has no events of its own.
    // The row count is tested so that an empty grid is not written to.
    for (int row = 1; row <= sessions.lastRow() && sessions.rowCount() > 0; ++row)
        sessions.set(row, SessionColumn::Tick, !IsSessionPlaceholder(sessions, row));
}

// --- standard tags --------------------------------------------------------------------------

namespace {

// The leading number of a text ("12abc" 12, "abc" 0), decimals after a point or a comma.
double leadingNumber(const QString& text)
{
    static const QRegularExpression number(u"^\\s*([-+]?(\\d+([.,]\\d*)?|[.,]\\d+))"_s);
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return 0;
    QString digits = m.captured(1);
    digits.replace(u',', u'.');
    return digits.toDouble();
}

// Fills with blanks on the right and, through the last argument, also cuts longer text, so the
// result has exactly width characters. The sort keys rely on this to line up their parts.
QString pad(const QString& text, int width) { return text.leftJustified(width, u' ', true); }

} // namespace

// Builds a key from a prefix and the last four characters of the name, filled with z. Names
// starting with a digit get 100 minus their leading number, so higher numbers come first: "15A"
// gives 85 and z15A, "11" gives 89 and zz11. Other names get z and their first character, which
// puts them after the numbers: "AAA" gives zA and zAAA.
QString TagSortKey(const QString& tagName)
{
    const QString t = tagName.trimmed();
    QString prefix;
    if (!t.isEmpty() && !t.front().isDigit()) {
        prefix = u"z"_s + t.front();
    } else {
        const int value = int(leadingNumber(t.left(2)));
        prefix = common::PadLeft(QString::number(100 - value), 2, u"0"_s);
    }
    return prefix + (u"zzzz"_s + t).right(4);
}

void LoadTagGrid(db::Database& meet, GridArray& tags)
{
    // The order by name matters although the list is sorted again: a key holds only part of the
    // name, and the stable sort leaves equal keys in name order. AxBBBB and AyBBBB both have the
    // key zABBBB.
    const std::vector<db::Row> rows = meet.select(u"SELECT * FROM tagnames ORDER BY tag_name"_s);
    tags.redim(1, std::max<int>(1, int(rows.size())), 0, TagColumn::Tick);
    if (rows.empty()) {
        tags.set(1, TagColumn::Name, u" "_s);
        tags.set(1, TagColumn::Pointer, u"0"_s);
        tags.set(1, TagColumn::SortKey, u"zz"_s);
        tags.set(1, TagColumn::Tick, false);
        return;
    }
    QList<std::array<QVariant, 4>> list;
    for (const db::Row& r : rows) {
        const QString name = r.text(u"tag_name"_s);
        list.append({name, QString::number(r.toLong(u"tag_ptr"_s)), TagSortKey(name), false});
    }
    // Character codes: digits before capitals before small letters.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return QString::compare(a[2].toString(), b[2].toString(), Qt::CaseSensitive) < 0;
    });
    for (int i = 0; i < list.size(); ++i)
        for (int c = 0; c <= TagColumn::Tick; ++c)
            tags.set(i + 1, c, list[i][size_t(c)]);
}

// Keeps at most one tag ticked and checkedTagKey equal to its pointer, or 0 after the tick is
// taken away. Rows outside the grid and rows with a blank name, such as the placeholder of
// LoadTagGrid, change nothing.
void ToggleTag(GridArray& tags, int row, qint64& checkedTagKey)
{
    if (row < 1 || row > tags.lastRow() || tags.text(row, TagColumn::Name).trimmed().isEmpty())
        return;
    const bool on = !tags.boolean(row, TagColumn::Tick);
    if (on) {
        for (int r = 1; r <= tags.lastRow(); ++r)
            tags.set(r, TagColumn::Tick, false);
        tags.set(row, TagColumn::Tick, true);
        checkedTagKey = tags.text(row, TagColumn::Pointer).toLongLong();
    } else {
        tags.set(row, TagColumn::Tick, false);
        checkedTagKey = 0;
    }
}

// --- the run --------------------------------------------------------------------------------

namespace {

// The printout's title, over its progress windows too.
const QString ExceptionsTitle = u"Exceptions Report"_s;

// One exceptionsrpt row: fields in the order written, each cut to its width.
class ExceptionRow {
public:
    ExceptionRow()
    {
        m_fields.reserve(24);
        m_values.reserve(24);
    }
    // Adds a field or, when it is set again, replaces its value in place, so that m_fields and
    // m_values stay the same length and in step. Text is cut to the width listed here, or to 255
    // for a field not listed; other types pass unchanged. An ath_sex of "Female" would be stored
    // as "Fema".
    void set(const QString& field, const QVariant& value)
    {
        static const QHash<QString, int> widths = {
            {u"ind_rel"_s, 1},       {u"athrel_name"_s, 46}, {u"ath_sex"_s, 4},      {u"ath_birth"_s, 11},
            {u"age_year"_s, 4},      {u"reg_no"_s, 15},      {u"team_name"_s, 37},   {u"team_short"_s, 25},
            {u"team_abbr"_s, 12},    {u"indrel_cnt"_s, 10},  {u"sort_field"_s, 89},  {u"comp_no"_s, 6},
            {u"event_name"_s, 50},   {u"entry_time"_s, 11},  {u"seed_course"_s, 1},  {u"computed_age"_s, 4},
            {u"rnd_ltr"_s, 1},       {u"relay_note"_s, 45},  {u"relay_name1"_s, 44}, {u"relay_name2"_s, 44},
            {u"relay_name3"_s, 44},  {u"relay_name4"_s, 44}};
        QVariant v = value;
        if (value.typeId() == QMetaType::QString)
            v = value.toString().left(widths.value(field, 255));
        const int at = m_fields.indexOf(field);
        if (at >= 0) {
            m_values[at] = v;
        } else {
            m_fields << field;
            m_values << v;
        }
    }
    void store(db::Database& reports) const { reports.insertValues(u"exceptionsrpt"_s, m_fields, m_values); }

private:
    QStringList m_fields;
    QVariantList m_values;
};

// The athlete part shared by the kinds that list athletes.
struct AthleteRowData {
    QString name;
    QString lastKey, firstKey, initialKey;
    QString ageColumn;
    // The cased team name without a country code, used only in sort keys.
    QString teamSortName;
    QString teamName, teamShort, teamAbbr;
    QString birth;
    QString sex;
    QString regNo;
    QString compNo;
    QString namePart() const { return lastKey + firstKey + initialKey; }
};

// Events indexed by pointer, rows of a table indexed by one of its fields: each look-up of the
// checks is one hash find.
using RowIndex = QHash<qint64, QList<int>>;
// Maps each value of the field to the positions of its rows in reading order, so first() is the
// earliest row. Positions hold only while the vector is unchanged; the checks keep both as
// constants.
RowIndex indexBy(const std::vector<db::Row>& rows, const QString& field)
{
    RowIndex index;
    index.reserve(qsizetype(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i)
        index[rows[size_t(i)].toLong(field)].append(i);
    return index;
}

class ExceptionsRun {
public:
    // The inputs are kept by reference and the database, service, label and prompt pointers are
    // dereferenced at once, so they must be set and must outlive the object. Use one object for
    // one execute(): the titles, the count and the event set are not reset.
    explicit ExceptionsRun(const ExceptionsRunInputs& in)
        : m_in(in), m_c(in.choices), m_meet(*in.meet), m_reports(*in.reports), m_services(*in.services),
          m_settings(in.services->settings()), m_labels(*in.labels), m_prompt(*in.prompt),
          m_today(in.today.isValid() ? in.today : QDate::currentDate())
    {
    }

    ExceptionsRunResult execute();

private:
    bool readMaxima();
    void busy(const QString& caption)
    {
        if (m_in.showBusy)
            m_in.showBusy(caption);
        if (m_in.processEvents)
            m_in.processEvents();
    }
    ExceptionsOutcome runSteps();
    bool buildSessionEvents(); // false: no events (message shown)
    // The set stays empty when all events are wanted, so the flag has to be asked as well.
    bool eventCounts(qint64 eventPtr) const { return m_allEvents || m_sessionEvents.contains(eventPtr); }
    void selectAthletes();
    AthleteRowData athleteRowData(const db::Row& a) const;
    void athleteKeys(const db::Row& a, AthleteRowData& d) const;
    QString casedTeam(const QString& text) const { return common::CaseTeamName(text, m_settings); }
    QString birthText(const db::Row& a) const;
    QString compNoText(const db::Row& a) const;
    QString eventText(const db::Row& event, int low, int high, const QString& gender, bool shortAge) const;

    void listAgesOrNoEntries(bool ages);
    void checkEntryMaxima();
    void checkRelayLegs();
    void checkSexAgeMismatch();
    void writeAthletePart(ExceptionRow& row, const db::Row& a, const AthleteRowData& d) const;

    const ExceptionsRunInputs& m_in;
    const ExceptionsChoices& m_c;
    db::Database& m_meet;
    db::Database& m_reports;
    const common::MeetServices& m_services;
    const common::MeetSettingsRecord& m_settings;
    const MainLanguageLabels& m_labels;
    ui::Prompt& m_prompt;
    QDate m_today;
    ui::Messages m_messages; // the shared procedures' messages, shown at the end

    // Total, individual and relay maximum, in this order. For MaxEntries, runSteps turns a 0 into
    // 99.
    std::array<int, 3> m_max{};
    QString m_title;
    QString m_title2 = u" "_s;
    QString m_template;
    // 0 means that no division was matched; selectAthletes then adds no division filter.
    int m_divisionNo = 0;
    QDate m_divisionStart, m_divisionEnd;
    bool m_allEvents = false;
    QSet<qint64> m_sessionEvents;
    std::vector<db::Row> m_athletes;
    GatheringSteps* m_gathering = nullptr; // while the kind's rows are gathered
    // Counts athletes in checkEntryMaxima but rows in the other checks. A 0 at the end means there
    // is nothing to print.
    int m_count = 0;
};

// Turns the three maximum texts into numbers. Blanks are dropped and an empty text counts as 0;
// text that is not a whole number, or a value above 32767, shows the message and ends the run. It
// is called for each available kind, also those that do not use the maxima.
bool ExceptionsRun::readMaxima()
{
    for (int i = 0; i < 3; ++i) {
        QString digits = m_c.maxEntry[size_t(i)];
        digits.remove(u' ');
        bool ok = true;
        const qint64 value = digits.isEmpty() ? 0 : digits.toLongLong(&ok);
        if (!ok || value > 32767) {
            m_prompt.message(u"Maximum entries must be a whole number from 0 to 32767."_s);
            return false;
        }
        m_max[size_t(i)] = int(value);
    }
    return true;
}

ExceptionsRunResult ExceptionsRun::execute()
{
    ExceptionsRunResult result;
    result.outcome = runSteps();
    result.templateName = m_template;
    result.title = m_title;
    result.title2 = m_title2;
    result.rows = m_count;
    return result;
}

// Does the whole run and returns at the first step that cannot go on. Kind, maxima and template
// are tested before the transaction opens, so a refusal there comes before the report rows are
// touched.
ExceptionsOutcome ExceptionsRun::runSteps()
{
    const int kind = m_c.kind;
    if (!ExceptionKindAvailable(kind)) {
        m_prompt.message(u"Time Standard and Meet Qualifying Exception Report not available yet."_s);
        return ExceptionsOutcome::Refused;
    }
    if (!readMaxima())
        return ExceptionsOutcome::MaximumTooLarge;
    if (kind == ExceptionKind::MaxEntries) {
        if (m_max[0] == 0 && m_max[1] == 0 && m_max[2] == 0) {
            m_prompt.message(u"No maximums for entries are entered so no exceptions will occur !"_s);
            return ExceptionsOutcome::NoMaximums;
        }
        QString text;
        const QString keys[] = {u"l_entrymax"_s, u"l_individualentrymax"_s, u"l_relayentrymax"_s};
        for (int i = 0; i < 3; ++i) {
            if (m_max[size_t(i)] <= 0)
                continue;
            if (!text.trimmed().isEmpty())
                text += u",  "_s;
            text += m_labels.label(keys[i]) + u" = "_s + QString::number(m_max[size_t(i)]);
        }
        // The second title is made before zeros become 99, so it names only the limits entered:
        // maxima of 5, 0 and 2 list the first and third label.
        m_title2 = pad(text, 90).trimmed();
        // A maximum of 0 means no limit here. Left at 0, it would flag every athlete with a single
        // entry, as checkEntryMaxima only compares for greater.
        for (int& m : m_max)
            if (m == 0)
                m = 99;
    }
    m_title = m_labels.label(u"l_exceptionsreport"_s);
    m_template = ExceptionsTemplate(kind, m_c.byTeam);
    if (!ReportTemplateFound(m_template, m_prompt)) {
        return ExceptionsOutcome::TemplateMissing;
    }
    if (kind == ExceptionKind::NoEntries)
        m_title += u" - "_s + m_labels.label(u"l_NoEntries"_s);
    if (m_in.divisionsInUse && m_in.divisionList) {
        const GridArray& list = *m_in.divisionList;
        // The first three characters of the choice are matched with column 0 of the list. Column 1
        // gives the division number, and columns 3 and 4 the birth dates that selectAthletes
        // filters by. Without a match m_divisionNo stays 0 and the title is unchanged.
        const QString abbr = m_c.divisionText.left(3).trimmed();
        for (int row = 1; row <= list.lastRow() && list.rowCount() > 0 && !abbr.isEmpty(); ++row) {
            if (list.text(row, 0).trimmed() != abbr)
                continue;
            m_divisionNo = list.text(row, 1).toInt();
            m_title = list.text(row, 2).trimmed() + u" - "_s + m_title;
            m_divisionStart = list.value(row, 3).toDate();
            m_divisionEnd = list.value(row, 4).toDate();
            break;
        }
    }

    busy(u"Creating Report...Please wait..."_s);
    // Its destructor sends the empty caption on each way out of the function, returns and
    // exceptions included, so no branch below has to do it.
    struct CommonEnd {
        ExceptionsRun& run;
        ~CommonEnd() { run.busy(QString()); }
    } commonEnd{*this};

    try {
        // The header and the rows are written whole or not at all.
        db::Transaction transaction(m_reports);
        ParametersRow parameters(m_reports);
        if (!FillReportParameters(parameters, u"D"_s, 10, m_in.header, m_labels)) {
            m_prompt.message(u"Problem entering report parameters !"_s);
            return ExceptionsOutcome::ParametersFailed;
        }
        if (kind == ExceptionKind::MaxEntries || kind == ExceptionKind::RelayAges || kind == ExceptionKind::Mismatch) {
            // This can add to m_title, so it must come before rept_title is set. Ages and
            // NoEntries do not filter by event and skip it.
            if (!buildSessionEvents()) {
                parameters.save();
                transaction.commit();
                m_prompt.message(u"Sessions selected have no events !"_s);
                return ExceptionsOutcome::NoSessionEvents;
            }
        }
        parameters.set(u"rept_title"_s, m_title.left(90));
        parameters.set(u"rept_title2"_s, m_title2.left(90));
        parameters.set(u"incl_datetime"_s, u"B"_s);
        parameters.set(u"incl_entryfee"_s, false);
        parameters.set(u"sep_pages"_s, m_c.separatePages && m_c.byTeam);
        parameters.set(u"linespace_betweenath"_s, false);
        parameters.set(u"incl_tmaddr"_s, false);
        parameters.save();
        // Emptied inside the transaction, so if a later step throws, the deletion is not committed
        // either.
        m_reports.execute(u"DELETE FROM exceptionsrpt"_s);
        selectAthletes();
        if (m_athletes.empty()) {
            // Committed here too, so that exceptionsrpt is left empty and holds no rows of an
            // earlier run.
            transaction.commit();
            m_prompt.message(u"No athletes found that meet the search criteria."_s);
            return ExceptionsOutcome::NoAthletes;
        }
        // The progress steps use the caller's form, or this default one when none was given.
        // m_gathering is pointed at a local object, so the check methods may use it only while
        // this block runs.
        GatheringForm quiet;
        GatheringSteps gathering(m_in.gathering ? *m_in.gathering : quiet, ExceptionsTitle, u"athlete"_s,
                                 int(m_athletes.size()));
        m_gathering = &gathering;
        {
            // Thousands of rows: their widths are checked as each is written, not by the engine.
            db::LayerCheckedWrites checkedWrites(m_reports);
            switch (kind) {
            case ExceptionKind::Ages: listAgesOrNoEntries(true); break;
            case ExceptionKind::NoEntries: listAgesOrNoEntries(false); break;
            case ExceptionKind::MaxEntries: checkEntryMaxima(); break;
            case ExceptionKind::RelayAges: checkRelayLegs(); break;
            case ExceptionKind::Mismatch: checkSexAgeMismatch(); break;
            default: break;
            }
        }
        transaction.commit();
    } catch (const errors::Error& e) {
        // Messages collected before the failure are shown first, then the error itself. An
        // exception from a check skips the commit, so its rows are not kept.
        m_messages.show(m_prompt);
        m_prompt.error(u"Error: "_s + errors::failureOfCommand(u"Exceptions Report"_s, e));
        return ExceptionsOutcome::Failed;
    } catch (const std::exception& e) {
        m_messages.show(m_prompt);
        m_prompt.error(u"Error: "_s + errors::failureOfCommand(u"Exceptions Report"_s, e));
        return ExceptionsOutcome::Failed;
    }
    m_messages.show(m_prompt);
    if (m_count == 0) {
        m_prompt.message(u"No data for the report with selected criteria or no exceptions found."_s);
        return ExceptionsOutcome::NoData;
    }
    const bool printed = PrintRunRows(
        m_in, {.templateName = m_template, .windowTitle = ExceptionsTitle, .sortTable = u"exceptionsrpt"_s}, m_prompt);
    return printed ? ExceptionsOutcome::Printed : ExceptionsOutcome::PrintFailed;
}

// Decides which events count. Being on row 1 with pointer 0 means all events, and the title says
// so. Otherwise the events of the ticked sessions are joined into one set, where an event held by
// two sessions appears once. False means that no session was ticked or that the ticked ones have
// no events.
bool ExceptionsRun::buildSessionEvents()
{
    const GridArray& sessions = *m_in.sessions;
    m_allEvents = m_in.sessionRow == 1 && sessions.rowCount() > 0
        && sessions.text(1, SessionColumn::Pointer).trimmed().toLongLong() == 0;
    if (m_allEvents) {
        m_title += u" - "_s + m_labels.label(u"l_allevents"_s);
        return true;
    }
    for (int row = 1; row <= sessions.lastRow() && sessions.rowCount() > 0; ++row) {
        if (!sessions.boolean(row, SessionColumn::Tick))
            continue;
        const qint64 pointer = sessions.text(row, SessionColumn::Pointer).toLongLong();
        for (const db::Row& item : m_meet.select(u"SELECT event_ptr FROM sessitem WHERE sess_ptr = ?"_s, {pointer}))
            m_sessionEvents.insert(item.toLong(u"event_ptr"_s));
    }
    return !m_sessionEvents.isEmpty();
}

// Fills m_athletes in the order of the report. The inner join drops athletes whose team is not in
// the team table. Chosen values are bound as parameters, in the order their conditions are added.
void ExceptionsRun::selectAthletes()
{
    QString sql = u"SELECT a.ath_no, a.last_name, a.first_name, a.initial, a.pref_name, a.ath_sex, a.schl_yr, "
                  "a.ath_age, a.birth_date, a.reg_no, a.comp_no, a.team_no AS ath_team_no, t.team_no, t.team_name, "
                  "t.team_abbr, t.team_short, t.team_div, a.citizen_of, t.team_cntry "
                  "FROM athlete a INNER JOIN team t ON a.team_no = t.team_no WHERE 1 = 1"_s;
    QVariantList params;
    // A chosen division narrows the athletes through their team when teams carry the division,
    // else by birth date when date ranges are in use. With neither setting the query is not
    // narrowed here; checkEntryMaxima has a test of its own on the entry's div_no for meet type 4.
    if (m_divisionNo > 0) {
        if (m_settings.Meet_meettype == 3 || m_settings.linkteams_todivisions) {
            sql += u" AND t.team_div = ?"_s;
            params << m_divisionNo;
        } else if (m_settings.usedivision_birthdateranges) {
            sql += u" AND a.birth_date >= ? AND a.birth_date <= ?"_s;
            params << m_divisionStart << m_divisionEnd;
        }
    }
    if (!m_c.lowAge.trimmed().isEmpty() || !m_c.highAge.trimmed().isEmpty()) {
        // Ages are rounded to whole numbers, and an empty or 0 high age becomes 109, which adds no
        // upper condition. Low "8" with an empty high gives only ath_age >= 8; low "0" with high
        // "10" gives only ath_age <= 10.
        const int low = int(std::nearbyint(leadingNumber(m_c.lowAge)));
        int high = int(std::nearbyint(leadingNumber(m_c.highAge)));
        if (high == 0)
            high = 109;
        if (low > 0) {
            sql += u" AND a.ath_age >= ?"_s;
            params << low;
        }
        if (high < 109) {
            sql += u" AND a.ath_age <= ?"_s;
            params << high;
        }
    }
    if (m_c.teamNo > 0) {
        sql += u" AND a.team_no = ?"_s;
        params << m_c.teamNo;
    }
    sql += m_c.byTeam ? u" ORDER BY a.team_no, a.last_name, a.first_name"_s : u" ORDER BY a.last_name, a.first_name"_s;
    // Sex letters are told apart exactly, capitals only.
    const QString wanted = m_c.sex == 1 ? u"F"_s : m_c.sex == 2 ? u"M"_s : QString();
    for (db::Row& a : m_meet.select(sql, params)) {
        const QString sex = a.text(u"ath_sex"_s);
        // With no sex chosen, athletes whose letter is neither F nor M are still left out.
        if (wanted.isEmpty() ? (sex == u"F"_s || sex == u"M"_s) : sex == wanted)
            m_athletes.push_back(std::move(a));
    }
}

QString ExceptionsRun::birthText(const db::Row& a) const
{
    const QDate birth = a.date(u"birth_date"_s);
    return birth.isValid() ? common::DateToSystemText(birth, m_services.formats()) : u" "_s;
}

QString ExceptionsRun::compNoText(const db::Row& a) const
{
    if (!m_settings.use_compnumbers)
        return u" "_s;
    const qint64 number = a.toLong(u"comp_no"_s);
    return number == 0 ? u" "_s : QString::number(number);
}

// Fixed widths make the joined key sort by last name and then by first name: LI is followed by 18
// blanks and so comes before LINDEN, whatever the first names are. An empty initial becomes a
// blank.
void ExceptionsRun::athleteKeys(const db::Row& a, AthleteRowData& d) const
{
    d.lastKey = pad(a.text(u"last_name"_s).toUpper(), 20);
    d.firstKey = pad(a.text(u"first_name"_s).toUpper(), 20);
    const QString initial = a.text(u"initial"_s);
    d.initialKey = initial.isEmpty() ? u" "_s : initial.left(1);
}

AthleteRowData ExceptionsRun::athleteRowData(const db::Row& a) const
{
    AthleteRowData d;
    d.name = common::FormatAthleteName(a.text(u"last_name"_s), a.text(u"first_name"_s), a.text(u"initial"_s),
                                       a.text(u"pref_name"_s), m_settings.Lastname_first, u" "_s, m_settings);
    athleteKeys(a, d);
    d.ageColumn = common::FormatAgeColumn(a.text(u"schl_yr"_s), a.toInt(u"ath_age"_s), a.date(u"birth_date"_s), false,
                                          m_settings);
    d.birth = birthText(a);
    d.sex = a.text(u"ath_sex"_s);
    d.regNo = pad(a.text(u"reg_no"_s), 15);
    d.compNo = compNoText(a);
    const QString cased = casedTeam(a.text(u"team_name"_s));
    // Taken before a country is added, so the sort key does not depend on the country setting.
    d.teamSortName = cased;
    d.teamName = cased.trimmed();
    d.teamAbbr = a.text(u"team_abbr"_s).trimmed();
    d.teamShort = casedTeam(a.text(u"team_short"_s).trimmed()).trimmed();
    // This must come before the country is added, or an empty short name would turn into just a
    // hyphen and the code.
    if (d.teamShort.isEmpty())
        d.teamShort = d.teamAbbr;
    if (m_settings.Show_countrycode) {
        QString country;
        // In team order the country is the team's, otherwise the athlete's citizen_of. ABC with
        // USA becomes ABC-USA; when the country is blank the names stay as they are.
        if (!m_c.byTeam && !a.text(u"citizen_of"_s).trimmed().isEmpty())
            country = a.text(u"citizen_of"_s).trimmed();
        else if (m_c.byTeam && !a.text(u"team_cntry"_s).trimmed().isEmpty())
            country = a.text(u"team_cntry"_s).trimmed();
        if (!country.isEmpty()) {
            d.teamName = (d.teamName + u'-' + country).left(37).trimmed();
            d.teamShort = (d.teamShort + u'-' + country).left(23).trimmed();
            d.teamAbbr = (d.teamAbbr + u'-' + country).left(12).trimmed();
        }
    }
    return d;
}

void ExceptionsRun::writeAthletePart(ExceptionRow& row, const db::Row& a, const AthleteRowData& d) const
{
    row.set(u"ath_no"_s, a.toLong(u"ath_no"_s));
    row.set(u"athrel_name"_s, d.name);
    row.set(u"age_year"_s, d.ageColumn);
    row.set(u"team_name"_s, d.teamName);
    row.set(u"team_short"_s, d.teamShort);
    row.set(u"team_abbr"_s, d.teamAbbr);
    row.set(u"ath_birth"_s, d.birth);
    row.set(u"ath_sex"_s, d.sex);
    row.set(u"reg_no"_s, d.regNo);
    row.set(u"comp_no"_s, d.compNo);
}

// Joins number, letter and title, so event 12 with letter A starts with "#12A ". The ages and the
// gender are arguments because checkRelayLegs passes those of the relay's own group in a multi-age
// event.
QString ExceptionsRun::eventText(const db::Row& e, int low, int high, const QString& gender, bool shortAge) const
{
    const QString title = common::FormatEventTitle(
        gender, float(e.toDouble(u"event_dist"_s)), e.text(u"event_stroke"_s), low, high, e.toInt(u"div_no"_s),
        e.text(u"res_meas"_s), e.text(u"event_note"_s), e.text(u"event_type"_s), e.text(u"ind_rel"_s),
        e.toInt(u"relay_size"_s), shortAge, false, false, m_services);
    return (u"#"_s + e.text(u"event_no"_s) + e.text(u"event_ltr"_s)).trimmed() + u' ' + title;
}

// Serves two kinds. With ages true it lists athletes whose stored age differs from the age
// computed from the birth date; with ages false it lists athletes who have no entry row with
// scr_stat unset.
void ExceptionsRun::listAgesOrNoEntries(bool ages)
{
    // The names of these lists always show the middle initial; the meet's own setting stays.
    common::MeetSettingsRecord withInitial = m_settings;
    withInitial.show_initial = true;
    QSet<qint64> standing;
    // Collected once in a set, so each athlete costs one look-up. An athlete whose entries all
    // have scr_stat set is not in it and is listed.
    if (!ages)
        for (const db::Row& e : m_meet.select(u"SELECT ath_no, scr_stat FROM entry"_s))
            if (!e.toBool(u"scr_stat"_s))
                standing.insert(e.toLong(u"ath_no"_s));
    // Ages are computed on Calc_date, else on the meet's start, else on the run's own today, which
    // is filled in when first needed.
    QDate ageUp = m_settings.Calc_date.isValid() ? m_settings.Calc_date : m_settings.Meet_start;
    for (const db::Row& a : m_athletes) {
        m_gathering->step();
        // The hyphen stays when there is no valid birth date. It never equals a stored number, so
        // in the age list such athletes are reported.
        QString computed = u"-"_s;
        if (ages) {
            const QDate birth = a.date(u"birth_date"_s);
            if (birth.isValid()) {
                if (!ageUp.isValid())
                    ageUp = m_today;
                computed = QString::number(common::AgeOnDate(birth, ageUp));
            }
        }
        // A null age is compared as 0. Stored 11 against computed 12 is listed; 12 against 12 is
        // skipped.
        const QString stored = a.isNull(u"ath_age"_s) ? u"0"_s : QString::number(a.toInt(u"ath_age"_s));
        if (ages ? computed == stored : standing.contains(a.toLong(u"ath_no"_s)))
            continue;
        ++m_count;
        AthleteRowData d;
        athleteKeys(a, d);
        const QString teamName = casedTeam(a.text(u"team_name"_s)).trimmed();
        QString teamShort = casedTeam(a.text(u"team_short"_s).trimmed()).trimmed();
        if (teamShort.isEmpty())
            teamShort = pad(teamName, 25);
        ExceptionRow row;
        row.set(u"ath_no"_s, a.toLong(u"ath_no"_s));
        row.set(u"athrel_name"_s, common::FormatAthleteName(a.text(u"last_name"_s), a.text(u"first_name"_s),
                                                            a.text(u"initial"_s), u" "_s, true, u" "_s, withInitial));
        row.set(u"team_abbr"_s, a.text(u"team_abbr"_s).trimmed());
        row.set(u"team_short"_s, teamShort);
        row.set(u"team_name"_s, teamName);
        row.set(u"comp_no"_s, compNoText(a));
        row.set(u"ath_birth"_s, birthText(a));
        row.set(u"age_year"_s, stored);
        row.set(u"computed_age"_s, ages ? computed : u" "_s);
        row.set(u"sort_field"_s, m_c.byTeam ? pad(teamName.toUpper(), 30) + d.namePart() : d.namePart());
        if (!ages)
            row.set(u"ind_rel"_s, u"X"_s);
        row.store(m_reports);
    }
}

// Counts the individual entries and relay teams of each athlete and lists the events of those over
// a maximum. The tables are read whole and indexed first, so finding an athlete's rows needs no
// further query.
void ExceptionsRun::checkEntryMaxima()
{
    const std::vector<db::Row> entries = m_meet.select(u"SELECT * FROM entry"_s);
    const std::vector<db::Row> relays = m_meet.select(u"SELECT * FROM relay ORDER BY event_ptr, team_no"_s);
    const std::vector<db::Row> legs = m_meet.select(u"SELECT * FROM relaynames"_s);
    const std::vector<db::Row> events = m_meet.select(u"SELECT * FROM event"_s);
    const RowIndex entriesByAthlete = indexBy(entries, u"ath_no"_s);
    const RowIndex legsByAthlete = indexBy(legs, u"ath_no"_s);
    const RowIndex relaysByNumber = indexBy(relays, u"relay_no"_s);
    const RowIndex eventsByPointer = indexBy(events, u"event_ptr"_s);
    const bool divisionByEntry = m_divisionNo > 0 && m_settings.Meet_meettype == 4;
    // The keys are row addresses; they hold because events is a constant vector whose rows do not
    // move.
    QHash<const db::Row*, QString> eventNames; // each event's line, made once for all its entries
    QHash<QString, float> seedMarks;            // each seed mark's number, read once

    for (const db::Row& a : m_athletes) {
        m_gathering->step();
        const qint64 athNo = a.toLong(u"ath_no"_s);
        QList<int> individual; // entry rows
        for (int i : entriesByAthlete.value(athNo)) {
            const db::Row& e = entries[size_t(i)];
            if (divisionByEntry && e.toInt(u"div_no"_s) != m_divisionNo)
                continue;
            if (e.toBool(u"scr_stat"_s) || !eventCounts(e.toLong(u"event_ptr"_s)))
                continue;
            individual.append(i);
        }
        // An athlete can have several relaynames rows for one relay, for instance one per round.
        // Each relay is taken once, so being named in two rounds still counts as one.
        QList<qint64> teamsSeen;
        for (int i : legsByAthlete.value(athNo)) {
            const qint64 relayNo = legs[size_t(i)].toLong(u"relay_no"_s);
            if (!teamsSeen.contains(relayNo))
                teamsSeen.append(relayNo);
        }
        QList<int> relayTeams; // relay rows
        for (qint64 relayNo : teamsSeen) {
            const QList<int> found = relaysByNumber.value(relayNo);
            if (found.isEmpty())
                continue;
            const db::Row& r = relays[size_t(found.first())];
            if (r.toBool(u"scr_stat"_s) || !eventCounts(r.toLong(u"event_ptr"_s)))
                continue;
            relayTeams.append(found.first());
        }
        const int ind = int(individual.size());
        const int rel = int(relayTeams.size());
        // Reaching a maximum is allowed, only passing it is not. With maxima 5, 3 and 99, 3
        // entries and 3 relays make 6 and pass only the total, so both lists are written; 4
        // entries and no relay pass only the individual maximum.
        const bool total = ind + rel > m_max[0];
        const bool overIndividual = ind > m_max[1];
        const bool overRelay = rel > m_max[2];
        if (!total && !overIndividual && !overRelay)
            continue;
        const AthleteRowData d = athleteRowData(a);
        ++m_count;
        // By team the key has 30 + 14 + 1 + 41 = 86 characters, by name 1 + 41 + 47 = 89, the
        // width of sort_field, so neither form is cut.
        const QString sortKey = m_c.byTeam ? pad(d.teamSortName.toUpper(), 30) + QString(14, u' ') + u'I' + d.namePart()
                                           : u'I' + d.namePart() + QString(47, u' ');
        // The athlete's part of each of its rows, made once.
        ExceptionRow athleteRow;
        athleteRow.set(u"include_yes"_s, true);
        athleteRow.set(u"ind_rel"_s, u"I"_s);
        writeAthletePart(athleteRow, a, d);
        athleteRow.set(u"indrel_cnt"_s, QString::number(ind) + u" / "_s + QString::number(rel));
        athleteRow.set(u"sort_field"_s, sortKey);
        const auto write = [&](const db::Row& source) {
            ExceptionRow row = athleteRow;
            const QList<int> found = eventsByPointer.value(source.toLong(u"event_ptr"_s));
            // An entry may point at a missing event: one round is then assumed, the mark is
            // formatted with empty event texts and event_name is not set.
            const db::Row* event = found.isEmpty() ? nullptr : &events[size_t(found.first())];
            const int rounds = event ? event->toInt(u"event_rounds"_s) : 1;
            common::SeedMark mark;
            mark.mark = u"0.00"_s;
            common::GetSeedMark(source, rounds > 1 ? u"P"_s : u"F"_s, rounds, mark, m_services, m_messages);
            auto seedMark = seedMarks.constFind(mark.mark);
            if (seedMark == seedMarks.constEnd()) {
                // QString::toFloat takes only a point, so a decimal comma is replaced first; text
                // that is no number gives 0.
                QString number = mark.mark;
                number.replace(u',', u'.');
                seedMark = seedMarks.insert(mark.mark, number.toFloat());
            }
            row.set(u"entry_time"_s, common::FormatMark(*seedMark, event ? event->text(u"trk_field"_s) : QString(),
                                                        mark.course, event ? event->text(u"event_stroke"_s) : QString(),
                                                        u"Y"_s, false, false, false, false, m_services));
            row.set(u"seed_course"_s, u" "_s);
            if (event) {
                auto name = eventNames.constFind(event);
                if (name == eventNames.constEnd())
                    name = eventNames.insert(event, eventText(*event, event->toInt(u"low_age"_s),
                                                              event->toInt(u"high_age"_s), event->text(u"event_sex"_s),
                                                              false));
                row.set(u"event_name"_s, *name);
            }
            row.store(m_reports);
        };
        if ((total || overIndividual) && ind > 0)
            for (int i : individual)
                write(entries[size_t(i)]);
        if ((total || overRelay) && rel > 0)
            for (int i : relayTeams)
                write(relays[size_t(i)]);
    }
}

// The legs of a relay team: athlete number, age, sex letter, display name.
struct RelayLeg {
    qint64 athNo = 0;
    int age = 0;
    QString sex;
    QString name = u" "_s;
};
using RelayLegTable = std::array<RelayLeg, 4>;

// An event of gender X without age groups accepts any legs. A relay of sex X in an openMasters
// event needs exactly two women and two men. In the remaining cases each leg must have the relay's
// letter.
bool CheckLegSexes(const RelayLegTable& legs, const QString& eventGender, const QString& relaySex, bool multiAge,
                   bool openMasters)
{
    if (eventGender == u"X"_s && !multiAge)
        return true;
    if (relaySex == u"X"_s && openMasters) {
        int women = 0, men = 0;
        for (const RelayLeg& leg : legs) {
            women += leg.sex == u"F"_s;
            men += leg.sex == u"M"_s;
        }
        return women == 2 && men == 2;
    }
    return std::all_of(legs.begin(), legs.end(), [&](const RelayLeg& leg) { return leg.sex == relaySex; });
}

// Judges the ages by one of three rules, and sumRule goes first if both flags are set. By sum, 40,
// 45, 38 and 42 make 165 and fit a group of 160 to 199. With neither flag each leg must lie
// between low and high, both included.
bool CheckLegAges(const RelayLegTable& legs, int low, int high, bool sumRule, bool anyInRange)
{
    if (sumRule) {
        int sum = 0;
        for (const RelayLeg& leg : legs)
            sum += leg.age;
        return sum >= low && sum <= high;
    }
    if (anyInRange) {
        bool within = false;
        // No leg may be under low, but one leg at or under high is enough: for 25 to 34, ages 40,
        // 30, 50 and 26 pass, while 40, 24, 30 and 26 fail.
        for (const RelayLeg& leg : legs) {
            if (leg.age < low)
                return false;
            within = within || leg.age <= high;
        }
        return within;
    }
    return std::all_of(legs.begin(), legs.end(), [&](const RelayLeg& leg) { return leg.age >= low && leg.age <= high; });
}

// The gender word of a relay team's own group: the relay's sex letter, in the event's words for
// boys and girls when the event is a youth one.
QString relayGenderCode(const QString& relaySex, const QString& eventSex)
{
    // The youth word is kept only where it agrees with the relay: M in a B event gives B and in
    // another event M; F gives G or W in the same way.
    if (relaySex == u"M"_s)
        return eventSex == u"B"_s ? eventSex : u"M"_s;
    if (relaySex == u"F"_s)
        return eventSex == u"G"_s ? eventSex : u"W"_s;
    return relaySex == u"X"_s ? relaySex : eventSex;
}

} // namespace

// Looks at each relay for missing names, wrong sexes and ages outside the group, and writes one
// row per finding. The relays come sorted by event, so the data of an event is worked out once and
// kept in the locals below until the event changes.
void ExceptionsRun::checkRelayLegs()
{
    const std::vector<db::Row> relays = m_meet.select(u"SELECT * FROM relay ORDER BY event_ptr, team_no"_s);
    const std::vector<db::Row> legs = m_meet.select(u"SELECT * FROM relaynames"_s);
    const std::vector<db::Row> events = m_meet.select(u"SELECT * FROM event"_s);
    const std::vector<db::Row> teams = m_meet.select(u"SELECT team_no, team_abbr FROM team"_s);
    // Leg athletes are read from the whole meet: the screen's filters narrow athletes, not relays.
    const std::vector<db::Row> athletes =
        m_meet.select(u"SELECT ath_no, last_name, first_name, initial, pref_name, ath_sex, ath_age FROM athlete"_s);
    const RowIndex legsByRelay = indexBy(legs, u"relay_no"_s);
    const RowIndex eventsByPointer = indexBy(events, u"event_ptr"_s);
    const RowIndex teamsByNumber = indexBy(teams, u"team_no"_s);
    const RowIndex athletesByNumber = indexBy(athletes, u"ath_no"_s);
    const bool courseY = m_settings.MeetCourseLetter == u"Y"_s;

    qint64 rememberedEvent = 0;
    const db::Row* event = nullptr;
    QString round, eventGender;
    bool multiAge = false, openMasters = false;
    int low = 0, high = 0;
    GridArray groups;
    QString eventKey, eventTextOfEvent;

    m_gathering->restart(u"relay"_s, int(relays.size()));
    for (const db::Row& r : relays) {
        m_gathering->step();
        const qint64 eventPtr = r.toLong(u"event_ptr"_s);
        if (r.toBool(u"scr_stat"_s) || !eventCounts(eventPtr))
            continue;
        // rememberedEvent moves on only after the event is found. Relays of a missing event are
        // skipped and leave the remembered data as it was.
        if (eventPtr != rememberedEvent) {
            const QList<int> found = eventsByPointer.value(eventPtr);
            if (found.isEmpty())
                continue;
            rememberedEvent = eventPtr;
            event = &events[size_t(found.first())];
            round = event->toInt(u"event_rounds"_s) > 1 ? u"P"_s : u"F"_s;
            eventGender = event->text(u"event_gender"_s);
            multiAge = event->toBool(u"multi_age"_s);
            low = event->toInt(u"low_age"_s);
            high = event->toInt(u"high_age"_s);
            // Such an event is treated as multi-age even when its own flag is off, because its
            // relays are judged by age group and not by the range 0 to 109.
            openMasters = m_settings.Meet_class == 6 && low == 0 && high == 109;
            multiAge = multiAge || openMasters;
            if (multiAge) {
                // A new grid for each event keeps the groups of the former one from remaining.
                // Messages raised while reading the groups are collected and shown by runSteps
                // after the loop.
                groups = GridArray(1, 24, 0, 5);
                ui::CollectingPrompt collecting(m_messages);
                common::GetMultiAgeGroups(
                    groups, m_meet.select(u"SELECT * FROM multiage WHERE event_ptr = ?"_s, {eventPtr}), false, collecting);
            }
            // Zeros on the left make the text sort by number: event 7 gives "007 " and event 12
            // with letter A gives "012A".
            eventKey = common::PadLeft(event->text(u"event_no"_s), 3, u"0"_s)
                + (event->text(u"event_ltr"_s).isEmpty() ? u" "_s : event->text(u"event_ltr"_s).left(1));
            eventTextOfEvent = eventText(*event, low, high, event->text(u"event_sex"_s), true);
        }
        const int relayAge = r.toInt(u"rel_age"_s);
        QString relaySex = eventGender;
        if (eventGender == u"X"_s && multiAge) {
            const QString s = r.text(u"rel_sex"_s);
            relaySex = s.isEmpty() ? u" "_s : s.left(1);
        }
        QString text = eventTextOfEvent;
        // The event's own range stays in force when no group holds the relay's age.
        int groupLow = low, groupHigh = high;
        if (multiAge) {
            // One group for the relay, shown in its title and used by its age check: the first
            // group that holds the relay's age.
            for (int g = 1; g <= 24; ++g) {
                const int gl = groups.text(g, 1).toInt();
                const int gh = groups.text(g, 2).toInt();
                if (gl <= relayAge && relayAge <= gh) {
                    groupLow = gl;
                    groupHigh = gh;
                    break;
                }
            }
            text = eventText(*event, groupLow, groupHigh, relayGenderCode(relaySex, event->text(u"event_sex"_s)), true);
        }
        RelayLegTable table;
        for (int i : legsByRelay.value(r.toLong(u"relay_no"_s))) {
            const db::Row& leg = legs[size_t(i)];
            // Legs are stored per round, and only one round is looked at: P when the event has
            // more than one round, else F.
            if (leg.text(u"event_round"_s) != round)
                continue;
            const int pos = leg.toInt(u"pos_no"_s);
            // The table has four places, so other positions are passed over. If a position occurs
            // twice, the last row read wins.
            if (pos >= 1 && pos <= 4)
                table[size_t(pos - 1)].athNo = leg.toLong(u"ath_no"_s);
        }
        bool incomplete = false;
        int named = 0;
        for (RelayLeg& leg : table) {
            const QList<int> found = leg.athNo != 0 ? athletesByNumber.value(leg.athNo) : QList<int>();
            if (leg.athNo == 0 || found.isEmpty()) {
                // A leg naming no athlete of the meet counts as unnamed.
                leg = RelayLeg();
                // The event's letter keeps an unnamed leg from failing the sex check when the
                // relay goes by that same letter.
                leg.sex = eventGender;
                incomplete = true;
                continue;
            }
            ++named;
            const db::Row& a = athletes[size_t(found.first())];
            leg.age = a.toInt(u"ath_age"_s);
            leg.sex = a.text(u"ath_sex"_s);
            leg.name = common::FormatAthleteName(a.text(u"last_name"_s), a.text(u"first_name"_s), a.text(u"initial"_s),
                                                 a.text(u"pref_name"_s), false, u" "_s, m_settings);
        }
        QStringList messages;
        if (incomplete)
            messages << u"Relay names not complete"_s;
        // Outside openMasters the checks run as soon as one leg is named. An openMasters relay is
        // judged only when complete, because its rules can look at the team as a whole, such as
        // the sum of four ages.
        if (!openMasters && named > 0) {
            if (!CheckLegSexes(table, eventGender, relaySex, multiAge, openMasters))
                messages << u"Athlete Sexes not correct"_s;
            if (!CheckLegAges(table, groupLow, groupHigh, false, false))
                messages << u"Check Relay Athlete Ages"_s;
        } else if (openMasters && !incomplete) {
            if (!CheckLegSexes(table, eventGender, relaySex, multiAge, openMasters))
                messages << u"Athlete Sexes not correct"_s;
            if (!CheckLegAges(table, groupLow, groupHigh, !courseY, courseY))
                messages << u"Check Relay Athlete Ages"_s;
        }
        if (messages.isEmpty())
            continue;
        const QList<int> team = teamsByNumber.value(r.toLong(u"team_no"_s));
        const QString abbr = team.isEmpty() ? u" "_s : teams[size_t(team.first())].text(u"team_abbr"_s);
        // Team ABC with letter A gives ABC 'A'; in a multi-age event the sex and age follow, as in
        // ABC 'A' M160.
        QString name = abbr + u" '"_s + r.text(u"team_ltr"_s) + u"'"_s;
        if (multiAge)
            name += u' ' + relaySex + QString::number(relayAge);
        if (openMasters && courseY)
            name += u'+';
        // Each finding gets its own row, so a relay with two of them is listed twice and adds 2 to
        // m_count.
        for (const QString& message : messages) {
            ++m_count;
            ExceptionRow row;
            row.set(u"include_yes"_s, true);
            row.set(u"ind_rel"_s, u"R"_s);
            row.set(u"ath_no"_s, r.toLong(u"relay_no"_s));
            row.set(u"athrel_name"_s, name);
            row.set(u"team_name"_s, u" "_s);
            row.set(u"team_short"_s, u" "_s);
            row.set(u"team_abbr"_s, abbr);
            row.set(u"sort_field"_s, m_c.byTeam ? pad(abbr.toUpper(), 5) + eventKey : eventKey);
            row.set(u"event_name"_s, text);
            row.set(u"rnd_ltr"_s, round);
            row.set(u"relay_note"_s, message);
            for (int n = 0; n < 4; ++n) {
                const RelayLeg& leg = table[size_t(n)];
                // The letter F is printed as W, so a woman of 34 shows as her name and W34. An
                // unnamed leg prints as a blank.
                row.set(u"relay_name"_s + QString::number(n + 1),
                        leg.athNo == 0 ? u" "_s
                                       : leg.name + u' ' + (leg.sex == u"F"_s ? u"W"_s : leg.sex) + QString::number(leg.age));
            }
            row.store(m_reports);
        }
    }
}

// Compares the entries of each selected athlete with the gender and age range of their events and,
// under some meet settings, the birth date with the dates of the event's division. One row is
// written per entry that does not fit, with a note on what failed.
void ExceptionsRun::checkSexAgeMismatch()
{
    const std::vector<db::Row> entries = m_meet.select(u"SELECT * FROM entry"_s);
    const std::vector<db::Row> events = m_meet.select(u"SELECT * FROM event"_s);
    const RowIndex entriesByAthlete = indexBy(entries, u"ath_no"_s);
    const RowIndex eventsByPointer = indexBy(events, u"event_ptr"_s);
    const bool rangesOn = m_settings.usedivision_birthdateranges;
    const bool birthTest = m_settings.Meet_meettype == 2 && rangesOn && m_in.divisionsInUse && m_in.divisionList;

    for (const db::Row& a : m_athletes) {
        m_gathering->step();
        const double age = a.toDouble(u"ath_age"_s);
        const QString sex = a.text(u"ath_sex"_s);
        const QDate birth = a.date(u"birth_date"_s);
        // Built at the first entry that does not fit and reused for the athlete's others, so
        // athletes who fit need no formatting.
        std::optional<AthleteRowData> d;
        QString sortKey;
        for (int i : entriesByAthlete.value(a.toLong(u"ath_no"_s))) {
            const db::Row& entry = entries[size_t(i)];
            const qint64 eventPtr = entry.toLong(u"event_ptr"_s);
            if (!eventCounts(eventPtr))
                continue;
            const QList<int> found = eventsByPointer.value(eventPtr);
            if (found.isEmpty())
                continue;
            const db::Row& event = events[size_t(found.first())];
            const QString gender = event.text(u"event_gender"_s);
            const int low = event.toInt(u"low_age"_s);
            const int high = event.toInt(u"high_age"_s);
            const int division = event.toInt(u"div_no"_s);
            // Only M against F and F against M clash; an event of another gender takes both.
            const bool sexMatches = !((gender == u"M"_s && sex == u"F"_s) || (gender == u"F"_s && sex == u"M"_s));
            bool ageMatches = low <= age && age <= high;
            // Which test judged the age, so the note names it.
            bool birthJudged = false;
            if (birthTest) {
                // Today's date serves as the mark for no division found: the date comparison below
                // is then skipped, and a missing birth date is all that can still fail.
                QDate start = m_today, end = m_today;
                const GridArray& list = *m_in.divisionList;
                for (int row = 1; row <= list.lastRow() && list.rowCount() > 0; ++row) {
                    if (list.text(row, 1).trimmed().toInt() == division) {
                        start = list.value(row, 3).toDate();
                        end = list.value(row, 4).toDate();
                        break;
                    }
                }
                if (birth.isValid() && start != m_today) {
                    birthJudged = true;
                    // Both end dates belong to the range. This test can only turn ageMatches off;
                    // an age outside the event's range stays a mismatch even if the birth date
                    // fits.
                    if (!(start <= birth && birth <= end))
                        ageMatches = false;
                } else if (!birth.isValid()) {
                    birthJudged = true;
                    ageMatches = false;
                }
            }
            if (sexMatches && ageMatches)
                continue;
            if (!d) {
                d = athleteRowData(a);
                sortKey = m_c.byTeam ? pad(d->teamSortName.toUpper(), 30) + QString(14, u' ') + u'I' + d->namePart()
                                     : u'I' + d->namePart() + QString(47, u' ');
            }
            QString note;
            if (!sexMatches)
                note = ageMatches ? u"Sex does not match event"_s
                                  : (birthJudged ? u"Birthdate and sex does not match"_s : u"Age and sex does not match"_s);
            else if (birthJudged)
                note = birth.isValid() ? u"Birthdate not within event division range"_s : u"Birthdate missing"_s;
            else
                note = u"Age not within event age range"_s;
            ++m_count;
            ExceptionRow row;
            row.set(u"include_yes"_s, true);
            row.set(u"ind_rel"_s, u"I"_s);
            writeAthletePart(row, a, *d);
            row.set(u"indrel_cnt"_s, u" "_s);
            row.set(u"sort_field"_s, sortKey);
            row.set(u"event_name"_s, eventText(event, low, high, event.text(u"event_sex"_s), true));
            row.set(u"relay_note"_s, note);
            row.store(m_reports);
        }
    }
}

ExceptionsRunResult RunExceptionsReport(const ExceptionsRunInputs& in)
{
    ExceptionsRun run(in);
    return run.execute();
}

} // namespace velmora::reports
