/*
 * Writes the selected events into vlevent and prints them as a list, a detailed list or a comments
 * report. The choices first become a template, a title and a query with bound values; the events
 * found are then turned into rows, one per event or, for an expanded report, one per age group,
 * with sub-event rows added for comments. Each row carries its place in sort_field, a key of
 * fixed-width parts, as the query itself sets no order. One row object and one row count serve a
 * whole run, and the click handler commits the rows before it prints.
 */
#include "reports/EventListReport.h"

#include "common/EventTitles.h"
#include "common/ScoringGroups.h"
#include "common/SessionEvents.h"
#include "common/TextHelpers.h"
#include "platform/errors/Error.h"
#include "reports/WorkTableRow.h"
#include "platform/errors/WriteRefusal.h"

#include <QHash>

#include <cmath>

namespace velmora::reports {

using namespace Qt::StringLiterals;

namespace {

const QString Blank = u" "_s;
const int CommentWidth = 63;

// Sort keys need parts of equal length, so 7 in width 5 becomes 00007; a number that is too long
// keeps its last digits, and 123456 becomes 23456.
QString digits(qint64 number, int width)
{
    const QString text = QString::number(number);
    return text.size() >= width ? text.right(width) : QString(width - text.size(), u'0') + text;
}

// One character: the first of the text, or a blank.
QString oneChar(const QString& text) { return text.isEmpty() ? Blank : text.left(1); }

// A comment as a line of the comments report: cut or padded to 63 characters.
QString commentLine(const QString& text) { return text.left(CommentWidth).leftJustified(CommentWidth); }

int ageBox(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

} // namespace

// A blank or non-numeric box reads as 0, and a high age of 0 means no upper limit: 13 with 12
// clashes, 13 with a blank does not.
bool EventReportAgesClash(const QString& lowAge, const QString& highAge)
{
    const int high = ageBox(highAge);
    return ageBox(lowAge) > high && high != 0;
}

// The counts asked for and the sort order matter only to the default branch, the plain list. The
// detailed list alone sets keepPrinterSettings, which cmdOk_Click hands on to printing.
EventReportTemplate ChooseEventReportTemplate(const EventReportChoices& c, const MainLanguageLabels& labels)
{
    EventReportTemplate t;
    switch (c.kind) {
    case EventReportKind::Detailed:
        t.templateName = u"zorveventsdetailed"_s;
        t.title = labels.label(u"l_eventlist"_s) + u" - "_s + labels.label(u"l_detailed"_s);
        t.keepPrinterSettings = true;
        break;
    case EventReportKind::Comments:
        t.templateName = u"zorvevcomm"_s;
        t.title = labels.label(u"l_eventcomments"_s);
        break;
    default:
        t.templateName = c.entryCount || c.heatCount ? u"zorveventlist2col"_s : u"zorveventlist2coldefault"_s;
        t.title = labels.label(u"l_eventlist"_s) + u"-"_s
                  + labels.label(c.sort == 2 ? u"l_byagegroup"_s : u"l_byeventnumber"_s);
        break;
    }
    return t;
}

// Builds the statement and its values side by side; each value has to be added in the order of its
// question mark. Mixed events, X, are in the female and the male selection alike.
EventReportSelection EventReportQuery(const EventReportChoices& c)
{
    EventReportSelection s;
    s.sql = u"SELECT * FROM event "_s;
    switch (c.sex) {
    case 1:
        s.sql += u"WHERE (event_gender = ? OR event_gender = ?) "_s;
        s.values << u"F"_s << u"X"_s;
        s.titleSuffix = u" - Female Only Events"_s;
        break;
    case 2:
        s.sql += u"WHERE (event_gender = ? OR event_gender = ?) "_s;
        s.values << u"M"_s << u"X"_s;
        s.titleSuffix = u" - Male Only Events"_s;
        break;
    default:
        s.sql += u"WHERE (event_gender = ? OR event_gender = ? OR event_gender = ?) "_s;
        s.values << u"F"_s << u"M"_s << u"X"_s;
        break;
    }
    // With both boxes blank no age condition is added. Otherwise an event has to lie wholly inside
    // the limits: 11 and 12 list an event for 11 to 12, but not one for 11 to 14. A missing high
    // age becomes 109, so 13 with a blank asks for low_age >= 13 and high_age <= 109; a high age
    // above 109 adds no upper condition.
    if (!c.lowAge.trimmed().isEmpty() || !c.highAge.trimmed().isEmpty()) {
        const int low = ageBox(c.lowAge);
        int high = ageBox(c.highAge);
        if (high == 0)
            high = 109;
        if (low >= 0) {
            s.sql += u"AND low_age >= ? "_s;
            s.values << low;
        }
        if (high <= 109) {
            s.sql += u"AND high_age <= ? "_s;
            s.values << high;
        }
    }
    return s;
}

// Event 7 without a letter gives "00007 " and with letter A "00007A"; in character order the blank
// comes before the letters, so the bare number stands first.
QString EventNumberSortKey(int eventNo, const QString& letter)
{
    return digits(eventNo, 5) + oneChar(letter);
}

QString EventAgeGroupSortKey(const QString& gender, int lowAge, int highAge, const QString& indRel,
                             const QString& kindCode, double distance)
{
    // A lower age of 0 is replaced by the upper age, so 0 to 8 gives 008008 and stands before 9 to
    // 10, 009010. The distance is rounded to a whole number. Gender F, ages 0 to 8, I, A and 50
    // make F008008IA0000050; the key is always 16 characters long, so its parts line up.
    return oneChar(gender) + digits(lowAge == 0 ? highAge : lowAge, 3) + digits(highAge, 3) + oneChar(indRel)
           + oneChar(kindCode) + digits(qint64(std::rint(distance)), 7);
}

namespace {

// Turns events into vlevent rows for one run. The constructor reads the look-ups once, and
// writeEvent then splits each event into its groups, counts and sub-events. It keeps references to
// the inputs, which must outlive it.
class EventListRows {
public:
    explicit EventListRows(const EventListRowInputs& in)
        : m_in(in), c(in.choices), m_meet(*in.meet), m_services(*in.services), m_labels(*in.labels),
          m_row(*in.reports, u"vlevent"_s)
    {
        if (in.sessionRounds) {
            const common::GridArray& rounds = *in.sessionRounds;
            // The first row for an event and round wins; later ones with the same key are passed
            // over. The event number is turned into a number and back so that both sides of the
            // look-up are spelled alike.
            for (int r = rounds.firstRow(); r <= rounds.lastRow(); ++r) {
                const QString key = QString::number(rounds.text(r, 0).toLongLong()) + u'|' + rounds.text(r, 1);
                if (!m_alternates.contains(key))
                    m_alternates.insert(key, r);
            }
        }
        // Ages and sexes are needed only to sort entries into age groups, so a report that is not
        // expanded skips this read.
        if (c.expanded()) {
            for (const db::Row& a : m_meet.select(u"SELECT ath_no, ath_age, ath_sex FROM athlete"_s)) {
                const qint64 number = a.toLong(u"ath_no"_s);
                if (!m_athletes.contains(number))
                    m_athletes.insert(number, {a.toInt(u"ath_age"_s), a.text(u"ath_sex"_s)});
            }
        }
    }

    int write(const std::vector<db::Row>& events)
    {
        for (const db::Row& event : events)
            writeEvent(event);
        return m_count;
    }

private:
    struct AthleteAgeSex {
        int age = 0;
        QString sex;
    };
    struct Counts {
        qint64 entries = 0;
        qint64 notScratched = 0;
        qint64 heats = 0;
    };

    QString label(const QString& key) const { return m_labels.label(key); }

    void writeEvent(const db::Row& e)
    {
        const qint64 eventPtr = e.toLong(u"Event_ptr"_s);
        int eventNo = e.toInt(u"Event_no"_s);
        QString letter = oneChar(e.text(u"Event_ltr"_s));
        const int rounds = e.toInt(u"Event_rounds"_s);
        if (m_in.sessionRounds) {
            // The round must match too: F for a one-round event, else P. An alternate number above
            // 0 replaces number and letter together, and since the event number key is built from
            // both, a list sorted by number follows the alternate numbering.
            const auto found = m_alternates.constFind(QString::number(eventPtr) + u'|' + (rounds == 1 ? u"F"_s : u"P"_s));
            if (found != m_alternates.constEnd()) {
                const common::GridArray& list = *m_in.sessionRounds;
                const int alternate = list.text(found.value(), 6).toInt();
                if (alternate > 0) {
                    eventNo = alternate;
                    letter = oneChar(list.text(found.value(), 7));
                }
            }
        }
        const int lowAge = e.toInt(u"Low_age"_s);
        const int highAge = e.toInt(u"High_Age"_s);
        const QString gender = e.text(u"Event_gender"_s);
        const bool mastersOpen = m_services.settings().Meet_class == 6 && lowAge == 0 && highAge == 109;
        const bool multiAge = mastersOpen || e.toBool(u"Multi_age"_s);
        bool byAgeGroup = c.expanded() && multiAge;

        // The rows of the event: its own ages, or one per age group (and sex of a mixed event).
        struct Group {
            int low = 0;
            int high = 0;
            QString sex;
        };
        std::vector<Group> groups;
        if (byAgeGroup) {
            // The groups of a mixed event are listed per sex, so the list gets 48 rows in place of
            // 24; an open Masters event is not split by sex.
            const bool bothSexes = gender == u"X"_s && !mastersOpen;
            const std::vector<db::Row> ageRows = m_meet.select(
                u"SELECT low_age, high_age, Heats_infinal FROM multiage WHERE event_ptr = ?"_s, {eventPtr});
            common::GridArray list(1, bothSexes ? 48 : 24, 0, 5);
            common::GetMultiAgeGroups(list, ageRows, bothSexes, *m_in.prompt);
            for (int r = 1; r <= list.lastRow(); ++r) {
                // The rows of a mixed event's list that no age group filled.
                if (bothSexes && list.text(r, 4).endsWith(u"999999"_s))
                    continue;
                groups.push_back({list.text(r, 1).toInt(), list.text(r, 2).toInt(), list.text(r, 5)});
            }
        }
        // A mixed multi-age event without age groups is listed as one event, by its own ages.
        if (groups.empty()) {
            // Cleared so that the title and the counts below treat the event as a whole.
            byAgeGroup = false;
            groups = {{lowAge, highAge, e.text(u"Event_sex"_s)}};
        }

        for (const Group& g : groups) {
            if (g.low == 0 && g.high == 0)
                continue;
            // The age group rows of an open Masters event leave out the bands 0 to 18 and from 105
            // up.
            if (mastersOpen && byAgeGroup && ((g.low == 0 && g.high == 18) || g.low == 105))
                continue;
            QString genderWord = e.text(u"Event_sex"_s);
            // A group of one sex is named by its upper age: 13 to 14 gives G and B, 15 to 16 gives
            // W and M.
            if (g.sex == u"F"_s)
                genderWord = g.high >= 15 ? u"W"_s : u"G"_s;
            else if (g.sex == u"M"_s)
                genderWord = g.high >= 15 ? u"M"_s : u"B"_s;
            // Without age groups g.sex is the event's own Event_sex, which may happen to be F or
            // M, so the word worked out above is used for real groups only.
            const QString title = eventTitle(e, byAgeGroup ? genderWord : e.text(u"Event_sex"_s), g.low, g.high);

            bool write = true;
            QStringList comments;
            Counts counts;
            if (c.kind == EventReportKind::Comments) {
                for (int i = 1; i <= 4; ++i)
                    comments << e.text(u"Comm_"_s + QString::number(i));
                if (comments.join(QString()).trimmed().isEmpty()) {
                    // No comment means no row for the event itself, but its sub-events are still
                    // looked at below.
                    write = false;
                } else {
                    QStringList kept;
                    for (const QString& line : comments)
                        if (!line.trimmed().isEmpty())
                            kept << commentLine(line);
                    while (kept.size() < 4)
                        kept << QString(CommentWidth, u' ');
                    comments = kept;
                }
            } else if (c.entryCount || c.heatCount || c.kind == EventReportKind::Detailed) {
                // Counts stay 0 when the report asks for none, which saves a query per group.
                counts = count(e, eventPtr, rounds, g.low, g.high, g.sex, byAgeGroup, mastersOpen);
            }

            QString key = c.sort == 2 ? EventAgeGroupSortKey(gender, g.low, g.high, e.text(u"Ind_rel"_s),
                                                             e.text(u"Event_stroke"_s), e.toDouble(u"Event_dist"_s))
                                      : EventNumberSortKey(eventNo, letter);
            // The two leading zeros hold the place of a sub-event number. Event 7 gives "0000007
            // ", and writeSubEvents replaces the first two digits, so its sub-event 3 gets
            // "0300007 ".
            if (c.kind == EventReportKind::Comments)
                key = u"00"_s + key;

            if (write) {
                m_row.set(u"event_ptr"_s, eventPtr);
                m_row.set(u"event_no"_s, eventNo);
                m_row.set(u"event_ltr"_s, letter);
                m_row.set(u"event_name"_s, title);
                m_row.set(u"entry_count"_s, counts.entries);
                m_row.set(u"notscr_count"_s, counts.notScratched);
                m_row.set(u"heat_count"_s, counts.heats);
                m_row.set(u"entry_fee"_s, e.value(u"Entry_fee"_s).isNull() ? QVariant(0) : e.value(u"Entry_fee"_s));
                m_row.set(u"score_event"_s, label(e.toBool(u"Score_event"_s) ? u"l_yes"_s : u"l_no"_s));
                if (c.kind == EventReportKind::Detailed) {
                    m_row.set(u"event_status"_s, common::GetEventStatusText(e.text(u"Event_stat"_s), rounds, false, false));
                    m_row.set(u"event_rounds"_s,
                              common::GetFinalsSetupText(e.text(u"Finals_setup"_s), rounds, e.text(u"Trk_Field"_s),
                                                         e.toInt(u"Heats_infinal"_s)));
                } else {
                    m_row.set(u"event_status"_s, Blank);
                    m_row.set(u"event_rounds"_s, Blank);
                }
                m_row.set(u"sort_field"_s, key);
                if (c.kind == EventReportKind::Comments) {
                    for (int i = 0; i < 4; ++i)
                        m_row.set(u"comm_"_s + QString::number(i + 1), comments.at(i));
                }
                m_row.add();
                ++m_count;
            }
            if (c.kind == EventReportKind::Comments && e.text(u"Trk_Field"_s) == u"M"_s)
                writeSubEvents(e, eventPtr, eventNo, letter, title, key, g.low, g.high);
        }
    }

    QString eventTitle(const db::Row& e, const QString& genderWord, int low, int high) const
    {
        return common::FormatEventTitle(genderWord, float(e.toDouble(u"Event_dist"_s)), e.text(u"Event_stroke"_s), low,
                                        high, e.toInt(u"Div_no"_s), e.text(u"Res_Meas"_s), e.text(u"event_note"_s),
                                        e.text(u"Event_Type"_s), e.text(u"Ind_rel"_s), e.toInt(u"Relay_size"_s), false,
                                        false, false, m_services);
    }

    // Counts the event's relays or entries. For an age group each row is matched by age, both ends
    // included, and in a mixed event by sex as well; an individual entry takes both from its
    // athlete, a relay from its own fields. The rows are read again for each group. In that branch
    // heats stays 0, in line with cmdOk_Click, which sets evtincl_heat to false for expanded
    // reports.
    Counts count(const db::Row& e, qint64 eventPtr, int rounds, int low, int high, const QString& sex, bool byAgeGroup,
                 bool mastersOpen)
    {
        Counts counts;
        const QString indRel = e.text(u"Ind_rel"_s);
        const bool relay = indRel == u"R"_s;
        const QString heatField = rounds == 1 ? u"fin_heat"_s : u"pre_heat"_s;
        const std::vector<db::Row> rows = m_meet.select(
            relay ? u"SELECT rel_age, rel_sex, scr_stat, fin_heat, pre_heat FROM relay WHERE event_ptr = ?"_s
                  : u"SELECT ath_no, scr_stat, fin_heat, pre_heat FROM entry WHERE event_ptr = ?"_s,
            {eventPtr});
        if (rows.empty())
            return counts;
        if (byAgeGroup) {
            const bool matchSex = e.text(u"Event_gender"_s) == u"X"_s && !mastersOpen;
            for (const db::Row& r : rows) {
                int age = 0;
                QString entrySex;
                if (indRel == u"I"_s) {
                    const auto athlete = m_athletes.constFind(r.toLong(u"ath_no"_s));
                    // An entry whose athlete was not found is left out of both counts.
                    if (athlete == m_athletes.constEnd())
                        continue;
                    age = athlete->age;
                    entrySex = athlete->sex;
                } else if (relay) {
                    age = r.toInt(u"rel_age"_s);
                    entrySex = r.text(u"rel_sex"_s);
                } else {
                    continue;
                }
                if (age < low || age > high || (matchSex && entrySex != sex))
                    continue;
                ++counts.entries;
                // A Null scr_stat is not taken as unscratched; such a row counts as an entry only.
                if (!r.isNull(u"scr_stat"_s) && !r.toBool(u"scr_stat"_s))
                    ++counts.notScratched;
            }
            return counts;
        }
        counts.entries = qint64(rows.size());
        // The highest heat of the first round: rows in heat order, the last one's.
        for (const db::Row& r : rows)
            counts.heats = std::max<qint64>(counts.heats, r.toLong(heatField));
        if (c.entryCount || c.kind == EventReportKind::Detailed) {
            for (const db::Row& r : rows)
                if (!r.isNull(u"scr_stat"_s) && !r.toBool(u"scr_stat"_s))
                    ++counts.notScratched;
        }
        return counts;
    }

    // Adds a row for each sub-event that has a comment. The key comes by value, so rewriting it
    // here does not reach the caller, and it must already have its two-digit prefix, or mid(2)
    // would cut into the event's own key.
    void writeSubEvents(const db::Row& e, qint64 eventPtr, int eventNo, const QString& letter, const QString& title,
                        QString key, int low, int high)
    {
        const std::vector<db::Row> subEvents =
            m_meet.select(u"SELECT * FROM eventmulti WHERE event_ptr = ? ORDER BY MultiEvent_no"_s, {eventPtr});
        for (const db::Row& s : subEvents) {
            const QString first = s.text(u"Comm_1"_s);
            const QString second = s.text(u"Comm_2"_s);
            if ((first + second).trimmed().isEmpty())
                continue;
            const int number = s.toInt(u"MultiEvent_no"_s);
            const QString subTitle = common::FormatEventTitle(
                e.text(u"Event_sex"_s), float(s.toDouble(u"Event_dist"_s)), s.text(u"Event_stroke"_s), low, high,
                e.toInt(u"Div_no"_s), s.text(u"Res_Meas"_s), s.text(u"event_note"_s), Blank, u"I"_s, 4, true, true,
                true, m_services);
            key = digits(number, 2) + key.mid(2);
            m_row.set(u"event_ptr"_s, eventPtr);
            m_row.set(u"event_no"_s, eventNo);
            m_row.set(u"event_ltr"_s, letter);
            m_row.set(u"event_name"_s, title + u" - #"_s + QString::number(number) + Blank + subTitle);
            m_row.set(u"sort_field"_s, key);
            // A lone second comment moves up to the first line, so no blank line stands above it.
            if (first.trimmed().isEmpty()) {
                m_row.set(u"comm_1"_s, commentLine(second));
                m_row.set(u"comm_2"_s, Blank);
            } else {
                m_row.set(u"comm_1"_s, commentLine(first));
                m_row.set(u"comm_2"_s, commentLine(second));
            }
            m_row.add();
            ++m_count;
        }
    }

    const EventListRowInputs& m_in;
    const EventReportChoices& c;
    db::Database& m_meet;
    const common::MeetServices& m_services;
    const MainLanguageLabels& m_labels;
    WorkTableRow m_row;
    QHash<QString, int> m_alternates; // "event_ptr|round" -> first row of the scheduled rounds
    QHash<qint64, AthleteAgeSex> m_athletes;
    // Event and sub-event rows together; 0 tells cmdOk_Click that there is nothing to print.
    int m_count = 0;
};

} // namespace

int WriteEventListRows(const std::vector<db::Row>& events, const EventListRowInputs& in)
{
    EventListRows rows(in);
    return rows.write(events);
}

EventReportOutcome EventReportBuilder::cmdOk_Click(const EventReportInputs& in)
{
    if (m_running)
        return EventReportOutcome::Ignored;
    const RunInProgress inProgress(m_running);

    ui::Prompt& prompt = *in.prompt;
    const auto busy = [&in](const QString& caption) {
        if (in.showBusy)
            in.showBusy(caption);
        if (in.processEvents)
            in.processEvents();
    };
    // Tells the handler at the end whether the busy text was put up and has to be taken down
    // again.
    bool shown = false;
    try {
        const common::MeetSettingsRecord& settings = in.services->settings();
        common::GridArray sessionRounds;
        // When the session list cannot be had, a single row for event 0 takes its place, so there
        // is still a list to walk and events with other numbers keep their own.
        if (settings.showAlternate_EventNumbers && !common::GetSessionEvents(*in.meet, sessionRounds, 0, 0, settings)) {
            sessionRounds.redim(1, 1, 0, 8);
            sessionRounds.set(1, 0, u"0"_s);
        }
        m_template = ChooseEventReportTemplate(in.choices, *in.labels);
        m_title = m_template.title;
        if (!ReportTemplateFound(m_template.templateName, prompt)) {
            return EventReportOutcome::TemplateMissing;
        }
        busy(u"Creating Report...Please wait..."_s);
        shown = true;
        const EventReportSelection selection = EventReportQuery(in.choices);
        m_title += selection.titleSuffix;

        db::Database& reports = *in.reports;
        db::Transaction transaction(reports);
        {
            ParametersRow parameters(reports);
            if (!FillReportParameters(parameters, u"D"_s, 10, in.header, *in.labels)) {
                prompt.message(u"Problem entering report parameters !"_s);
                busy(QString());
                return EventReportOutcome::ParametersFailed;
            }
            parameters.set(u"evtincl_fee"_s, true);
            parameters.set(u"evtincl_entry"_s, in.choices.entryCount);
            parameters.set(u"evtincl_heat"_s, in.choices.heatCount && !in.choices.expanded());
            parameters.set(u"rept_title"_s, m_title.left(90));
            parameters.set(u"incl_datetime"_s, u"B"_s);
            parameters.save();
        }
        const std::vector<db::Row> events = in.meet->select(selection.sql, selection.values);
        if (events.empty()) {
            // The commit keeps the new parameters. The table vlevent is emptied only after events
            // have been found, so at this exit it still holds its earlier rows.
            transaction.commit();
            prompt.message(u"No data for the report with selected criteria"_s);
            busy(QString());
            return EventReportOutcome::NoEvents;
        }
        reports.execute(u"DELETE FROM vlevent"_s);
        // The pointer is null when alternate numbers are off, and writeEvent then skips the
        // look-up. The grid is declared outside this block because the rows are written through
        // that pointer.
        EventListRowInputs rowInputs{in.choices, in.meet, in.reports, in.services, in.labels, in.prompt,
                                     settings.showAlternate_EventNumbers ? &sessionRounds : nullptr};
        int rows = 0;
        {
            db::LayerCheckedWrites checked(reports);
            rows = WriteEventListRows(events, rowInputs);
        }
        transaction.commit();
        // Events were found but none gave a row, as in a comments report on events without
        // comments.
        if (rows == 0) {
            prompt.message(u"No data for report !"_s);
            busy(QString());
            return EventReportOutcome::NoRows;
        }
        const bool printed = PrintRunRows(in, {.templateName = m_template.templateName, .windowTitle = u"Event List"_s,
                                               .sortTable = u"vlevent"_s,
                                               .keepPrinterSettings = m_template.keepPrinterSettings}, prompt);
        busy(QString());
        return printed ? EventReportOutcome::Printed : EventReportOutcome::PrintFailed;
    } catch (const std::exception& e) {
        prompt.message(u"Error: "_s + errors::failureOfCommand(u"Events"_s, e));
        if (shown)
            busy(QString());
        return EventReportOutcome::Failed;
    }
}

} // namespace velmora::reports
