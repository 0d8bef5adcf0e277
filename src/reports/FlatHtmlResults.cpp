/*
 * Turns the report database's result rows into fixed-width lines of one web page and offers that
 * page for saving. A single pass over the ordered rows decides from each row whether it opens a
 * block, separates or carries a result. An event's opening row fixes the columns, and the lines
 * below it are built from those stored values, so the heading has to come first. Heading and
 * result lines are put together separately, and their widths must be changed together or the
 * columns drift apart. Field attempts are read from the meet database, the rest from the report
 * database.
 */
#include "reports/FlatHtmlResults.h"

#include "common/DecimalSeparator.h"
#include "common/MarkDisplay.h"
#include "common/PointsText.h"
#include "common/TextHelpers.h"
#include "platform/errors/Error.h"
#include "reports/FieldSeriesText.h"
#include "reports/ResultsRowMarks.h"
#include "platform/errors/WriteRefusal.h"

#include <algorithm>
#include <cmath>

namespace velmora::reports {

using namespace Qt::StringLiterals;

namespace {

constexpr int Width = FlatHtmlPage::Width;

// The fitting helpers below raise a negative width to zero, because left() would return the whole
// text for a negative count.
QString spaces(int n) { return QString(std::max(n, 0), u' '); }
// The text followed by blanks, cut to its first n characters.
QString fitLeft(const QString& text, int n) { return (text + spaces(n)).left(std::max(n, 0)); }
// Blanks followed by the text, cut to its last n characters.
QString fitRight(const QString& text, int n) { return (spaces(n) + text).right(std::max(n, 0)); }
QString padLeft(const QString& text, int width) { return common::PadLeft(text, width, u" "_s); }
bool blank(const QString& text) { return common::isBlank(text); }
// The empty code is ruled out first, as contains() finds an empty text in every string. The test
// is for a substring, so "E" matches "BEH".
bool oneOf(const QString& code, const QString& letters) { return !code.isEmpty() && letters.contains(code); }

// The round columns of a line, in the order a result line looks for its round.
struct RoundFields {
    const char* shown;
    const char* mark;
    const char* course;
    const char* standard;
};
// The first entry whose flag is set wins, so a row with both its final and its prelim shown prints
// the final in the round column.
constexpr RoundFields FinalFirst[] = {{"show_final", "fin_time", "fin_course", "fin_timestd"},
                                      {"show_semi", "sem_time", "sem_course", "sem_timestd"},
                                      {"show_qtr", "qtr_time", "qtr_course", "qtr_timestd"},
                                      {"show_prelim", "pre_time", "pre_course", "pre_timestd"}};
// The entry column looks the other way round: the seed first, then the earliest round shown.
constexpr RoundFields EntryFirst[] = {{"show_seed", "seed_time", "seed_course", ""},
                                      {"show_prelim", "pre_time", "pre_course", ""},
                                      {"show_qtr", "qtr_time", "qtr_course", ""},
                                      {"show_semi", "sem_time", "sem_course", ""}};

QString f(const db::Row& row, const char* name) { return row.text(QLatin1StringView(name)); }
bool flag(const db::Row& row, const char* name) { return row.toBool(QLatin1StringView(name)); }

// What an event's heading fixes for all of its lines.
struct EventValues {
    bool relay = false;
    bool field = false;
    bool vertical = false;
    bool wind = false;
    bool heat = false;
    bool standardColumn = false;
    // Columns taken from the name so that the standard column fits beside the points: 6 or 0.
    int narrowing = 0;
    QString itemType;
    QString stroke;
    QString measure;
    QString roundLetter;
    // Finds the attempts in the meet database; the event's comments, records and standards are
    // looked up by event_ptr instead.
    qint64 realEventPtr = 0;
    qint64 multiPtr = 0;
    bool jumpOff = false;
};

// Walks the rows once and keeps what has to last from one row to the next: the current event's
// values, the last division heading and the team-score block. It holds references only, so the
// databases, settings, labels and page must outlive it.
class PageWriter {
public:
    PageWriter(db::Database& reports, db::Database& meet, const FlatHtmlResultsSettings& settings,
               const common::MeetServices& services, ui::Prompt& prompt, FlatHtmlPage& page)
        : m_reports(reports), m_meet(meet), o(settings), m_services(services), m_prompt(prompt),
          m_labels(*settings.labels), m_page(page)
    {
        // Without a parameters row the text stays empty, and the age column then gets no heading.
        if (const auto parameters = reports.selectFirst(u"SELECT age_yr FROM parameters"_s))
            m_ageYear = parameters->text(u"age_yr"_s);
        m_teamLabelKey = services.settings().TeamWord == u"School"_s ? u"l_school"_s : u"l_team"_s;
        // Heading and result lines both use this width, so a translated word of 7 letters widens
        // the column to 7 in both.
        m_windWidth = std::max(5, int(label(u"l_wind"_s).trimmed().size()));
    }

    void write()
    {
        const std::vector<db::Row> rows = m_reports.tableInIndexOrder(u"results"_s, u"ressequence"_s).all();
        for (size_t i = 0; i < rows.size(); ++i) {
            const db::Row& row = rows[i];
            // Team-score rows are handled before anything else and leave the event and division
            // state as it was.
            if (IsTeamScoreRow(row)) {
                const qint64 block = row.toLong(u"event_change"_s);
                if (block != m_teamBlock) {
                    m_teamHeadingDue = true;
                    m_teamBlock = block;
                }
                // The flag starts out true, so the first team-score row gets a heading even if its
                // event_change equals the starting value 0.
                if (m_teamHeadingDue) {
                    // The opening row gives the block its title; its team fields are not shown.
                    teamScoreHeading(f(row, "teamscore_thru"));
                    // This moves the loop on as well: if row 10 gives the title, row 11 is written
                    // here as the first score line and the loop goes on with row 12. The test
                    // covers a title row that is the last row.
                    if (++i < rows.size())
                        m_page.add(TeamScoreTextLine(rows[i], m_services.formats()));
                    m_teamHeadingDue = false;
                } else {
                    m_page.add(TeamScoreTextLine(row, m_services.formats()));
                }
                continue;
            }
            // Only a change of value opens an event, so an event's rows must follow each other; a
            // value that comes back later is headed again.
            if (row.toLong(u"event_change"_s) != m_eventChange) {
                m_eventChange = row.toLong(u"event_change"_s);
                eventHeading(row);
                // Another age group's or division's block of the round before is headed as that
                // one was.
                if (m_lastBlockRound.takeBlock(row))
                    m_division = u" "_s;
            }
            // An empty heading counts as the one before; an equal one is not repeated.
            if (!row.isNull(u"div_header"_s)) {
                // A blank heading that is not null prints nothing but still replaces the
                // remembered one. With "A", blank, "A", the second "A" is therefore printed again.
                const QString division = f(row, "div_header");
                if (division != m_division) {
                    m_division = division;
                    if (!blank(division))
                        m_page.add(division);
                }
            }
            // Separators are tested after the headings, so a separator row that opens an event
            // still gets the event's heading above it.
            if (IsDashedLineRow(row)) {
                m_page.add(QString(73, u'-'));
                continue;
            }
            if (IsBlankLineRow(row)) {
                m_page.add(u" "_s);
                continue;
            }
            // The attempts and relay names belong to the line just written and have to follow it
            // directly.
            m_page.add(resultLine(row));
            if (m_event.field && o.fieldSeries)
                seriesLines(row);
            if (m_event.relay)
                relayNameLines(row);
        }
    }

private:
    QString label(const QString& key) const { return m_labels.label(key); }
    std::optional<db::Row> annotation(const QString& table, const QString& index, qint64 eventPtr)
    {
        return m_reports.seek(table, index, {eventPtr});
    }

    void eventHeading(const db::Row& row)
    {
        EventValues& e = m_event;
        // Starts from defaults so that no value of the event before is left over. The record width
        // is kept outside this struct and survives.
        e = EventValues();
        e.relay = f(row, "ind_rel") == u"R"_s;
        e.field = f(row, "trk_field") == u"F"_s;
        e.stroke = f(row, "evt_stroke");
        e.vertical = e.stroke == u"K"_s || e.stroke == u"L"_s;
        e.itemType = f(row, "item_type");
        e.wind = oneOf(e.itemType, u"BEH"_s);
        e.heat = flag(row, "in_lanes");
        e.measure = f(row, "res_meas");
        e.roundLetter = f(row, "round_ltr");
        e.realEventPtr = row.toLong(u"realevent_ptr"_s);
        e.multiPtr = row.toLong(u"multi_ptr"_s);
        e.jumpOff = flag(row, "is_jumpoff");
        const qint64 eventPtr = qint64(row.toDouble(u"event_ptr"_s));

        QStringList collected;
        // The notes are collected first and written later, because they stand between the two
        // rules and the rule's length is not known yet.
        if (!blank(f(row, "adv_formula")))
            collected << f(row, "adv_formula");
        if (o.comments) {
            if (const auto comments = annotation(u"evtcomm"_s, u"commptr"_s, eventPtr)) {
                for (int n = 1; n <= 4; ++n) {
                    const QString comment = comments->text(u"comment_%1"_s.arg(n)).trimmed();
                    if (!comment.isEmpty())
                        collected << u" "_s + comment;
                }
            }
        }
        // Has to run before the standards, which are lined up by the record width it sets.
        if (o.records)
            recordLines(eventPtr, collected);
        int standardsListed = 0;
        if (o.standards) {
            if (const auto standards = annotation(u"timestds"_s, u"timestdptr"_s, eventPtr)) {
                for (int n = 1; n <= 12; ++n) {
                    // The times end in the column where the record marks end when the record flag
                    // takes one character: with a record width of 9, that is 13 + 1 + 1 + 9 = 24
                    // for the records and 9 + 15 = 24 here.
                    const QString line = fitRight(standards->text(u"tstdtime_%1"_s.arg(n)), m_recordWidth + 15) + u"  "_s
                        + standards->text(u"tstdlabel_%1"_s.arg(n));
                    // An unused slot gives nothing but blanks and is neither listed nor counted.
                    if (!blank(line)) {
                        collected << line;
                        ++standardsListed;
                    }
                }
            }
        }
        if (o.qualifying) {
            if (const auto marks = annotation(u"qualtime"_s, u"qualptr"_s, eventPtr)) {
                for (int n = 1; n <= 6; ++n) {
                    const QString mark = marks->text(u"qualtime_%1"_s.arg(n)).trimmed();
                    if (!mark.isEmpty())
                        collected << u" "_s + mark;
                }
            }
        }
        // The column needs at least one listed standard; the form's choice alone does not open it.
        e.standardColumn = o.standards && standardsListed > 0;
        // Must be set before the column heading is built, which reads it along with the other
        // event values.
        e.narrowing = flag(row, "show_points") && e.standardColumn ? 6 : 0;

        const QString heading = columnHeading(row);
        // As long as the heading itself, so the rule grows with each optional column.
        const QString rule(heading.size(), u'=');
        m_page.add(u" "_s);
        m_page.add(f(row, "event_name").trimmed());
        m_page.add(rule);
        for (const QString& line : collected)
            m_page.add(line);
        m_page.add(heading);
        m_page.add(rule);
    }

    // The event's records, their marks right-aligned in a width taken from the longest of them.
    void recordLines(qint64 eventPtr, QStringList& lines)
    {
        const auto records = annotation(u"records"_s, u"recdptr"_s, eventPtr);
        if (!records)
            return;
        const auto slot = [&](const char* prefix, int n) {
            return records->text(QString::fromLatin1(prefix) + QString::number(n));
        };
        int width = 5;
        for (int n = 1; n <= 10; ++n)
            width = std::max(width, int(slot("rectime_", n).size()));
        // One more than the longest mark, which leaves a blank before it. A longest mark of 8
        // characters gives 9, and the least width is 6.
        m_recordWidth = width + 1;
        for (int n = 1; n <= 10; ++n) {
            const QString prefix = fitRight(slot("reclabel_", n), 13) + u' ' + slot("recflag_", n)
                + fitRight(slot("rectime_", n), m_recordWidth) + u"  "_s + fitLeft(slot("recdate_", n).trimmed(), 10)
                + u"  "_s;
            QString holder = slot("recholder_", n).trimmed();
            if (!blank(slot("recteam_", n)))
                holder += u", "_s + slot("recteam_", n);
            // The holder gets what is left of the 79 columns. With a record width of 9 and a flag
            // of one character the prefix takes 38, so 41 remain and a longer text is cut.
            const QString line = prefix + fitLeft(holder, Width - int(prefix.size()));
            if (!blank(line))
                lines << line;
            // The indent equals everything before the date when the flag takes one character, so
            // the relay names start under the date.
            const QString names = spaces(m_recordWidth + 17) + slot("recrelnames_", n);
            if (!blank(names))
                lines << names;
        }
    }

    // Asked by both the heading and the result line, so that they agree on the ten extra columns.
    bool conversionColumn(const db::Row& row) const
    {
        return (f(row, "trk_field") == u"F"_s && m_services.settings().showFieldEvent_Conversions)
            || oneOf(m_event.itemType, u"CFI"_s);
    }

    // Builds the heading column by column in the order used by resultLine. Both reach column 53
    // before the entry marks, less the narrowing: here 49 + 3 + 1, there 4 + 24 + 1 + 3 + 1 + 19 +
    // 1.
    QString columnHeading(const db::Row& row) const
    {
        const EventValues& e = m_event;
        const int n = e.narrowing;
        QString text = u"    "_s;
        if (!e.relay) {
            text = fitLeft(text + label(u"l_name"_s), 27 - n);
            // No word over an age column that a meet entering neither ages nor years leaves empty.
            const QString ageWord = m_ageYear == u"A"_s   ? label(u"l_age"_s).trimmed()
                                    : m_ageYear == u"Y"_s ? label(u"l_year"_s).trimmed()
                                                          : QString();
            text += padLeft(ageWord, 5) + u' ' + label(m_teamLabelKey).trimmed();
        } else {
            text += label(m_teamLabelKey);
        }
        text = fitLeft(text, 49 - n);

        QString entry = spaces(3);
        if (o.entryMarks) {
            static const char* const entryLabels[] = {"l_seed", "l_prelims", "l_qtrs", "l_semis"};
            for (int i = 0; i < 4; ++i)
                if (flag(row, EntryFirst[i].shown)) {
                    // Twelve and the blank after it replace the 3 + 1 blanks used without entry
                    // marks. The 9 columns gained are the 8 of the mark and 1 for its course.
                    entry = fitRight(label(QString::fromLatin1(entryLabels[i])).trimmed(), 12);
                    break;
                }
        }
        text += entry + u' ';
        QString round = spaces(10);
        static const char* const roundLabels[] = {"l_finals", "l_semis", "l_qtrs", "l_prelims"};
        for (int i = 0; i < 4; ++i)
            if (flag(row, FinalFirst[i].shown)) {
                round = fitRight(label(QString::fromLatin1(roundLabels[i])).trimmed(), 10);
                break;
            }
        text += round + u' ';
        // Blanks only: the standard column has no word above it, but the columns to its right must
        // move by its six.
        if (e.standardColumn)
            text += spaces(6);
        if (e.wind)
            text += fitRight(label(u"l_wind"_s).trimmed(), m_windWidth);
        if (conversionColumn(row))
            text += spaces(10);
        if (e.heat)
            text += u" H#"_s;
        if (flag(row, "show_points") || e.multiPtr > 0)
            text += fitRight(label(u"l_points"_s).trimmed(), 7);
        return text;
    }

    QString resultLine(const db::Row& row) const
    {
        const EventValues& e = m_event;
        const int n = e.narrowing;
        const qint64 lane = row.toLong(u"lane_no"_s);
        // A lane of zero or less, or one of these three numbers, prints as dashes. Both forms take
        // four columns: lane 5 becomes two blanks, the 5 and a blank.
        QString text = (lane <= 0 || lane == 77777 || lane == 88888 || lane == 99999)
            ? u" -- "_s
            : padLeft(QString::number(lane), 3) + u' ';
        if (!e.relay) {
            text += fitLeft(f(row, "athrel_name"), 24 - n) + u' ' + padLeft(f(row, "age_year"), 3) + u' '
                + fitLeft(f(row, "team_short"), 19) + u' ';
        } else {
            QString name = f(row, "athrel_name").trimmed();
            if (!blank(f(row, "team_abbr")))
                name += u"  '"_s + f(row, "team_abbr").trimmed() + u"'"_s;
            // One field of 48 stands in for the name, age and team fields with the blanks between
            // them: 24 + 1 + 3 + 1 + 19.
            text += fitLeft(name, 48 - n) + u' ';
        }
        if (o.entryMarks) {
            // Stops at the first round shown, in the same order in which the heading picked its
            // word.
            for (const RoundFields& r : EntryFirst)
                if (flag(row, r.shown)) {
                    text += fitRight(f(row, r.mark), 8) + f(row, r.course);
                    break;
                }
        }
        bool roundShown = false;
        for (const RoundFields& r : FinalFirst)
            if (flag(row, r.shown)) {
                text += fitRight(f(row, r.mark), 10) + f(row, r.course);
                if (e.standardColumn)
                    text += fitLeft(f(row, r.standard), 6);
                roundShown = true;
                break;
            }
        // Holds the place of the mark when the row shows no round, so what follows does not slide
        // left into it.
        if (!roundShown)
            text += spaces(10);
        if (e.wind)
            text += fitRight(f(row, "res_wind").trimmed(), m_windWidth);
        if (conversionColumn(row))
            text += fitRight(f(row, "res_converted"), 10);
        if (e.heat) {
            const qint64 heat = qint64(row.toDouble(u"heat_no"_s));
            // A heat of zero or less leaves its three columns blank.
            text += heat > 0 ? fitRight(QString::number(heat), 3) : spaces(3);
        }
        text += pointsColumn(float(row.toDouble(u"team_points"_s)));
        // The note comes last because its length is free; without points it starts further left,
        // as the points column is then a single blank.
        if (!blank(f(row, "res_note")))
            text += u' ' + f(row, "res_note").trimmed();
        return text;
    }

    // Points whole in seven columns, as the plain-text results show them: 10, 4.50, a share of
    // 7.25 or 6.33, up to 999.99; no points leave a single blank.
    QString pointsColumn(float points) const
    {
        // Written as a negation so that a value that is not a number is treated like zero or a
        // negative one.
        if (!(points > 0))
            return u" "_s;
        const common::SystemFormats& formats = m_services.formats();
        return fitRight(common::FormatPointsText(common::numberText(points, formats), formats), 7);
    }

    void seriesLines(const db::Row& row)
    {
        const EventValues& e = m_event;
        if (e.vertical) {
            // Both lines start with the same five blanks, which keeps each code under its height.
            QString heights = spaces(5);
            QString codes = spaces(5);
            int used = 0;
            // In a jump-off the last flag is true, and the athlete's rows are matched to the
            // columns by column instead of by height.
            FormatFieldSeriesVertical(heights, codes, used, m_meet, int(row.toDouble(u"realheat_no"_s)),
                                      row.toLong(u"ath_no"_s), e.realEventPtr, e.multiPtr, e.roundLetter, e.jumpOff,
                                      m_prompt);
            // The highest column with a code stays 0 for an athlete without codes, and then
            // neither line is written.
            if (used > 0) {
                m_page.add(heights);
                m_page.add(codes);
            }
            return;
        }
        QString series = spaces(4);
        int shown = 0;
        FormatFieldSeriesHorizontal(series, shown, m_meet, e.measure, e.stroke, row.toLong(u"ath_no"_s), e.realEventPtr,
                                    e.multiPtr, e.roundLetter, m_services, m_prompt);
        // The count decides, not the text: attempts 1 to 3 without a row still add " x ", so the
        // line is not empty even for an athlete with no attempts.
        if (shown > 0)
            m_page.add(series);
    }

    void relayNameLines(const db::Row& row)
    {
        // Takes the eight names in pairs, 1 and 2 up to 7 and 8, one line for each pair.
        for (int leg = 1; leg <= 7; leg += 2) {
            const QString first = row.text(u"rname_%1"_s.arg(leg));
            const QString second = row.text(u"rname_%1"_s.arg(leg + 1));
            // Only a pair with both names blank is left out; if one name is there, both leg
            // numbers are printed. A full line takes 4 + 4 + 31 + 4 + 31 = 74 columns.
            if (blank(first + second))
                continue;
            m_page.add(spaces(4) + u" %1) "_s.arg(leg) + fitLeft(first, 31) + u" %1) "_s.arg(leg + 1)
                       + fitLeft(second, 31));
        }
    }

    void teamScoreHeading(const QString& title)
    {
        m_page.add(u" "_s);
        // A title too long to centre is written from the first column, cut to the page.
        if (title.size() >= Width) {
            m_page.add(title.left(Width));
        } else {
            // Halves go to the even number in the default rounding mode: a title of 10 characters
            // leaves 69, and 34.5 becomes 34 blanks, while one of 8 leaves 71, and 35.5 becomes
            // 36.
            const double half = std::nearbyint(double(Width - title.size()) / 2.0);
            m_page.add(spaces(int(half)) + title);
        }
        m_page.add(QString(Width, u'='));
    }

    db::Database& m_reports;
    db::Database& m_meet;
    const FlatHtmlResultsSettings& o;
    const common::MeetServices& m_services;
    ui::Prompt& m_prompt;
    const MainLanguageLabels& m_labels;
    FlatHtmlPage& m_page;
    QString m_ageYear;
    QString m_teamLabelKey;
    // The wind column: as wide as its heading in the meet's words, five at least.
    int m_windWidth = 5;

    qint64 m_eventChange = 0;
    qint64 m_teamBlock = 0;
    bool m_teamHeadingDue = true;
    // Starts as a blank, and is set back to it for a new block of the same round, so that the next
    // division heading is printed even if it equals the last one.
    QString m_division = u" "_s;
    ResultsBlockRound m_lastBlockRound;
    // Set by an event that lists records; an event without them keeps the width before it.
    int m_recordWidth = 0;
    // Replaced as a whole by each event heading and read by the lines that follow.
    EventValues m_event;
};

} // namespace

FlatHtmlPage FlatHtmlResultsPage(db::Database& reports, db::Database& meet, const FlatHtmlResultsSettings& settings,
                                 const common::MeetServices& services, ui::Prompt& prompt)
{
    // The labels are used without a test although the setting starts as null, so the caller must
    // set them before asking for a page.
    const QString title = settings.labels->label(u"l_results"_s);
    FlatHtmlPage page(title);
    // The outcome is not looked at: without a parameters row the page has no headings, but the
    // results still follow.
    page.addHeadings(reports, FlatHtmlStamp(settings.stamp, settings.now, settings.locale), {title});
    PageWriter(reports, meet, settings, services, prompt, page).write();
    return page;
}

bool WriteFlatHtmlResults(db::Database& reports, db::Database& meet, const FlatHtmlResultsSettings& settings,
                          const common::MeetServices& services, QString& folder, const SaveFileChooser& chooser,
                          ui::Prompt& prompt)
{
    // Optional because the page is built inside the try block but needed after it, and it cannot
    // be made without a title.
    std::optional<FlatHtmlPage> page;
    try {
        page.emplace(FlatHtmlResultsPage(reports, meet, settings, services, prompt));
    } catch (const errors::Error& e) {
        prompt.message(u"Error: "_s + errors::failureOfCommand(u"Writing the results' web page"_s, e));
        return false;
    }
    return page->save(folder, u"Results.htm"_s, chooser, prompt);
}

} // namespace velmora::reports
