/*
 * Turns the heatsheet rows into a fixed-width text page and offers it for saving. MeetProgHtmlPage
 * sorts the rows and hands them to PageWriter, which opens a block when the event or round
 * changes, adds a heat heading when the heat changes, and then adds the entry's lines. The column
 * heading works out an offset that the entry lines of the same block use, so it has to be built
 * before them. WriteMeetProgHtml saves the page once it is complete.
 */
#include "reports/MeetProgramHtml.h"

#include "common/TextHelpers.h"
#include "platform/errors/Error.h"
#include "platform/errors/WriteRefusal.h"

#include <algorithm>

namespace velmora::reports {

using namespace Qt::StringLiterals;

namespace {

constexpr int Width = FlatHtmlPage::Width;
const QString Rule = QString(Width, u'=');

// A negative count gives no blanks, so callers may pass the result of a subtraction.
QString spaces(int n) { return QString(std::max(n, 0), u' '); }
// The text followed by blanks, cut to its first n characters.
QString fitLeft(const QString& text, int n) { return (text + spaces(n)).left(std::max(n, 0)); }
// Blanks followed by the text, cut to its last n characters.
QString fitRight(const QString& text, int n) { return (spaces(n) + text).right(std::max(n, 0)); }
QString padLeft(const QString& text, int width) { return common::PadLeft(text, width, u" "_s); }
bool blank(const QString& text) { return common::isBlank(text); }

QString field(const db::Row& row, const QString& name) { return row.text(name); }

// Asked by both the column heading and the entry lines, so that the two marks change places in
// both together.
bool twoMarkLayout(const MeetProgramOptions& o) { return o.kind == u"P"_s && o.marks != 0; }

// The page state of one call: what passes from block to block and row to row.
struct PageState {
    // The starting pair, event 0 and round "A", differs from an ordinary first row, so that row
    // opens a block.
    qint64 eventPtr = 0;
    QString roundLetter = u"A"_s;
    // Taken from the block's first row; the entry lines of the whole block follow it.
    QString blockKind;
    // Zero or negative: minus the extra columns taken by lane letters (2) and competitor numbers
    // (6).
    int offset = 0;
    int heat = 0;
    QString note = u" "_s;
    int recordWidth = 0; // set by an event's records, kept by the events after it
    int ageWidth = 3;    // the block's ages of four characters ("W100") widen its age column
};

// Holds references to the database, settings, labels and page, which must all outlive it. The
// state starts fresh with each object, so one object serves one page.
class PageWriter {
public:
    PageWriter(db::Database& reports, const MeetProgHtmlSettings& settings, FlatHtmlPage& page)
        : m_reports(reports), m_settings(settings), o(settings.options), m_labels(*settings.labels), m_page(page)
    {
    }

    void write(const MeetProgHtmlParameters& parameters, const std::vector<db::Row>& rows)
    {
        m_parameters = parameters;
        for (size_t i = 0; i < rows.size(); ++i) {
            const db::Row& row = rows[i];
            // Rows of a block must stand together. If another event came between them, the block
            // would be opened twice, with its heading and notes repeated.
            if (!sameBlock(row, m_state.eventPtr, m_state.roundLetter)) {
                // An age of a hundred and more prints whole, the columns after it under their
                // headings.
                m_state.ageWidth = 3;
                // Looks ahead to the end of the block, because the heading is printed before the
                // rows whose ages decide the width. Ages "45" and "W100" give 4; 3 is the least.
                for (size_t j = i; j < rows.size() && sameBlock(rows[j], row.toLong(u"event_ptr"_s), field(row, u"round_ltr"_s)); ++j)
                    m_state.ageWidth = std::max(m_state.ageWidth, int(field(rows[j], u"age_year"_s).trimmed().size()));
                // Comes after the width is known, since the column heading built in it uses that
                // width.
                startBlock(row);
            }
            std::optional<QString> heading;
            // True can come with an empty line, for a heat of 0 or less, so both are tested.
            if (BuildMeetProgHeatHeading(row, m_state.heat, m_state.note, m_labels, heading) && heading)
                m_page.add(*heading);
            for (const QString& line :
                 BuildMeetProgEntryLines(row, m_state.blockKind, m_state.offset, m_settings, m_state.ageWidth))
                m_page.add(line);
        }
    }

private:
    static bool sameBlock(const db::Row& row, qint64 eventPtr, const QString& roundLetter)
    {
        return row.toLong(u"event_ptr"_s) == eventPtr && field(row, u"round_ltr"_s) == roundLetter;
    }
    QString label(const QString& key) const { return m_labels.label(key); }
    std::optional<db::Row> annotation(const QString& table, const QString& index, qint64 eventPtr)
    {
        return m_reports.seek(table, index, {eventPtr});
    }

    void startBlock(const db::Row& row)
    {
        m_page.add(u" "_s);
        m_state.offset = 0;
        // Forgetting the heat lets heat 1 of this event get its heading even when the last event
        // also ended in heat 1.
        m_state.heat = 0;
        m_state.eventPtr = row.toLong(u"event_ptr"_s);
        m_state.roundLetter = field(row, u"round_ltr"_s);
        m_state.blockKind = field(row, u"ind_rel"_s);

        QString heading = label(u"l_event"_s) + u' ' + field(row, u"event_numltr"_s).trimmed() + u"  "_s
            + field(row, u"event_name"_s).trimmed();
        // With either split, the round's name is added to the event line. A round letter outside
        // the table adds just a blank.
        if (o.pref[pref::RegionSplit] || o.pref[pref::TeamSplit]) {
            static const QHash<QString, QString> rounds{
                {u"P"_s, u"l_prelims"_s}, {u"F"_s, u"l_finals"_s}, {u"S"_s, u"l_semis"_s}, {u"Q"_s, u"l_qtrs"_s}};
            heading += u' ';
            if (rounds.contains(m_state.roundLetter))
                heading += label(rounds.value(m_state.roundLetter));
        }
        m_page.add(heading);
        m_page.add(Rule);

        const auto addTrimmed = [this](const QString& text) {
            if (!blank(text))
                m_page.add(text.trimmed());
        };
        if (o.pref[pref::AdvancementFormula])
            addTrimmed(field(row, u"adv_formula"_s));
        if (o.pref[pref::EventStartTime])
            addTrimmed(field(row, u"start_time"_s));
        if (o.pref[pref::EventComments]) {
            if (const auto comments = annotation(u"evtcomm"_s, u"commptr"_s, m_state.eventPtr)) {
                for (int n = 1; n <= 4; ++n) {
                    // The leading blank sets the comment in by one; a comment without text is
                    // still blank and is left out.
                    const QString line = u" "_s + field(*comments, u"comment_%1"_s.arg(n)).trimmed();
                    if (!blank(line))
                        m_page.add(line);
                }
            }
        }
        // Has to run before the standards below, which align on the width it leaves behind.
        if (o.pref[pref::Records])
            addRecords();
        if (o.pref[pref::MarkStandards]) {
            if (const auto standards = annotation(u"timestds"_s, u"timestdptr"_s, m_state.eventPtr)) {
                for (int n = 1; n <= 12; ++n) {
                    // Label (13) and time (recordWidth) make up the start of a record line, so the
                    // standards end in the same column as the record times. With a record width of
                    // 9 that is column 22.
                    const QString line = fitRight(field(*standards, u"tstdtime_%1"_s.arg(n)), m_state.recordWidth + 13)
                        + u"  "_s + field(*standards, u"tstdlabel_%1"_s.arg(n));
                    if (!blank(line))
                        m_page.add(line);
                }
            }
        }
        if (o.pref[pref::EntryQualifyingMark]) {
            if (const auto marks = annotation(u"qualtime"_s, u"qualptr"_s, m_state.eventPtr)) {
                for (int n = 1; n <= 6; ++n) {
                    const QString line = u" "_s + field(*marks, u"qualtime_%1"_s.arg(n)).trimmed();
                    if (!blank(line))
                        m_page.add(line);
                }
            }
        }
        m_page.add(BuildMeetProgColumnHeading(row, m_settings, m_parameters, m_state.offset, m_state.ageWidth));
        m_page.add(Rule);
    }

    void addRecords()
    {
        const auto records = annotation(u"records"_s, u"recdptr"_s, m_state.eventPtr);
        if (!records)
            return;
        const auto slot = [&](const char* prefix, int n) { return field(*records, QString::fromLatin1(prefix) + QString::number(n)); };
        // The time column is as wide as the longest of the ten times, at least 5, plus 2 blanks. A
        // longest time of 8 characters gives 10.
        int width = 5;
        for (int n = 1; n <= 10; ++n)
            width = std::max(width, int(slot("rectime_", n).size()));
        width += 2;
        m_state.recordWidth = width;
        for (int n = 1; n <= 10; ++n) {
            // The prefix takes 13 + width + 2 + 10 + 2 characters, 37 for a width of 10; the
            // holder and team get what is left of the page width and are cut there.
            const QString prefix = fitRight(slot("reclabel_", n).trimmed(), 13) + fitRight(slot("rectime_", n), width)
                + u"  "_s + fitLeft(slot("recdate_", n).trimmed(), 10) + u"  "_s;
            QString holder = slot("recholder_", n).trimmed();
            if (!blank(slot("recteam_", n)))
                holder += u", "_s + slot("recteam_", n);
            const QString line = prefix + fitLeft(holder, Width - int(prefix.size()));
            if (!blank(line))
                m_page.add(line);
            // The relay's runners start under the date.
            const QString names = spaces(width + 15) + slot("recrelnames_", n);
            if (!blank(names))
                m_page.add(names);
        }
    }

    db::Database& m_reports;
    const MeetProgHtmlSettings& m_settings;
    const MeetProgramOptions& o;
    const MainLanguageLabels& m_labels;
    FlatHtmlPage& m_page;
    MeetProgHtmlParameters m_parameters;
    PageState m_state;
};

} // namespace

// Builds the heading to line up with BuildMeetProgEntryLines, so a width changed in one must be
// changed in the other. Also sets the offset, which the caller passes on to the entry lines.
QString BuildMeetProgColumnHeading(const db::Row& row, const MeetProgHtmlSettings& settings,
                                   const MeetProgHtmlParameters& parameters, int& offset, int ageWidth)
{
    const MeetProgramOptions& o = settings.options;
    const MainLanguageLabels& labels = *settings.labels;
    const QString teamLabel = labels.label(settings.school ? u"l_school"_s : u"l_team"_s);
    offset = 0;
    // Five blanks stand over the lane number (3) and its gap (2); lane letters take 5 and 2, hence
    // 7.
    QString text = spaces(5);
    if (!blank(field(row, u"lane_alpha"_s))) {
        text = spaces(7);
        offset = -2;
    }
    if (field(row, u"ind_rel"_s) != u"R"_s) {
        if (o.pref[pref::CompetitorNo]) {
            offset -= 6;
            text += spaces(6);
        }
        text += fitLeft(labels.label(u"l_name"_s), 28);
        // One more than the age column, for the blank that follows the 28 characters of the name
        // in the entry line.
        text += padLeft(labels.label(parameters.ageYear == u"A"_s ? u"l_age"_s : u"l_year"_s).trimmed(), ageWidth + 1)
            + u' ';
        text += teamLabel.trimmed();
    } else {
        text += teamLabel;
    }
    // With competitor numbers, no lane letters and age width 3 this is 53 + 6 = 59, and the seed
    // heading of 12 ends at 71. The entry line has 5 + 6 + 29 + 4 + 17 = 61 before its seed of 10,
    // which ends at 71 too.
    text = fitLeft(text, 53 + ageWidth - 3 - offset);

    const QString round = field(row, u"round_ltr"_s);
    const int rounds = row.toInt(u"num_rnds"_s);
    const QString trkField = field(row, u"trk_field"_s);
    const bool entryMarks = o.pref[pref::EntryMarks];
    const auto result = [&](int width) {
        return SetResultColumnHeading(round, rounds, trkField, parameters.lineForResults, parameters.showActualMark,
                                      width, labels);
    };
    // The result comes first here, 12 wide over the entry line's 2 blanks and 10 characters of
    // mark, then the seed, 11 wide in both.
    if (twoMarkLayout(o))
        return text + result(12) + SetSeedColumnHeading(round, rounds, trkField, entryMarks, 11, labels) + u' ';
    return text + SetSeedColumnHeading(round, rounds, trkField, entryMarks, 12, labels) + u' ' + result(10);
}

// True says that the heat or note changed and was remembered, not that there is something to
// print: line stays empty for a heat of 0 or less. On false the remembered values are untouched.
bool BuildMeetProgHeatHeading(const db::Row& row, int& rememberedHeat, QString& rememberedNote,
                              const MainLanguageLabels& labels, std::optional<QString>& line)
{
    line.reset();
    const int heat = int(row.toLong(u"heat_no"_s));
    const QString note = field(row, u"heat_note"_s);
    // A changed note alone calls for a new heading in heat 910; in other heats it is passed over
    // until the heat changes.
    const bool due = heat != rememberedHeat || (heat == 910 && note != rememberedNote);
    if (!due)
        return false;
    rememberedHeat = heat;
    rememberedNote = note;
    if (heat <= 0)
        return true;
    // These two numbers are not shown as heats: the note is the whole heading.
    if (heat == 900 || heat == 910) {
        line = note;
        return true;
    }
    const QString trkField = field(row, u"trk_field"_s);
    QString word;
    // Track finals are numbered as sections, field events as flights in whatever round, the rest
    // as heats. Heat 2 of a track final gives the section label, " 2", two blanks and the note.
    if (trkField == u"T"_s && field(row, u"round_ltr"_s) == u"F"_s)
        word = labels.label(u"l_section"_s);
    else if (trkField == u"F"_s)
        word = labels.label(u"l_flight"_s);
    else
        word = labels.label(u"l_heat"_s); // track rounds, and any other kind of event
    line = word + u' ' + QString::number(heat) + u"  "_s + note;
    return true;
}

// Gives the lines of one row, the main line first. The layout follows the block's kind rather than
// the row's own ind_rel, so that it fits the heading above.
QStringList BuildMeetProgEntryLines(const db::Row& row, const QString& blockKind, int offset,
                                    const MeetProgHtmlSettings& settings, int ageWidth)
{
    const MeetProgramOptions& o = settings.options;
    const qint64 lane = row.toLong(u"lane_no"_s);
    const qint64 heat = row.toLong(u"heat_no"_s);
    const QString laneLetter = field(row, u"lane_alpha"_s);
    QString text;
    // The special lanes 99999 and 88888 must be tested before the general case, which they would
    // also meet. Lane 0 in heat 0 shows dashes, while lane 0 in heat 3 gives no line.
    if ((lane == 0 && heat == 0) || lane == 99999)
        text = u" --  "_s;
    else if (lane == 88888)
        text = u" DQ  "_s;
    else if (lane >= 1)
        text = (blank(laneLetter) ? padLeft(QString::number(lane), 3) : padLeft(laneLetter, 5)) + u"  "_s;
    else
        return {}; // a row in a heat without a lane has no line of its own

    const bool relay = blockKind == u"R"_s;
    if (!relay) {
        // Five characters and a blank match the 6 by which the heading lowered the offset.
        if (o.pref[pref::CompetitorNo])
            text += fitRight(field(row, u"comp_no"_s), 5) + u' ';
        text += fitLeft(field(row, u"athrel_name"_s), 28) + u' ';
        text += padLeft(field(row, u"age_year"_s), ageWidth) + u' ';
        text += fitLeft(field(row, u"team_short"_s), 16) + u' ';
    } else {
        QString name = field(row, u"athrel_name"_s).trimmed();
        const QString abbreviation = field(row, u"team_abbr"_s).trimmed();
        if (!abbreviation.isEmpty())
            name += u"  '"_s + abbreviation + u"'"_s;
        // Cutting the name here keeps the marks in place: with offset 0 they start after 55
        // characters, as they do on an individual line with age width 3 (5 + 29 + 4 + 17).
        text = fitLeft(text + name, 53 - offset) + u"  "_s;
    }

    const QString timeStd = field(row, u"time_std"_s);
    if (twoMarkLayout(o)) {
        text += fitRight(field(row, u"actual_mark"_s), 10) + fitRight(field(row, u"seed_time"_s), 11)
            + field(row, u"seed_course"_s);
        // Marks choice 1 puts the standard at the end of the line; choice 2 gives it a line of its
        // own below.
        if (o.marks == 1)
            text += u' ' + fitLeft(timeStd, 13);
    } else {
        text += fitRight(field(row, u"seed_time"_s), 10) + field(row, u"seed_course"_s);
        if (o.pref[pref::MarkStandards])
            text += u' ' + fitLeft(timeStd, 6);
    }
    QStringList lines{text};

    if (o.kind == u"P"_s && o.marks == 2) {
        const QString standard = fitLeft(timeStd, 13).trimmed();
        const QString note = field(row, u"entry_note"_s);
        // A standard "Q" with the note "late" gives "Q; late" after ten blanks; without a standard
        // the note stands alone. The line is added even when both are empty.
        lines << spaces(10) + (standard.isEmpty() ? note : standard + u"; "_s + note);
    }
    if (relay) {
        // Runners print two to a line, legs 1 and 2 up to 7 and 8. A pair without names is
        // skipped, but one name is enough to keep the line.
        for (int leg = 1; leg <= 7; leg += 2) {
            const QString first = field(row, u"rname_%1"_s.arg(leg));
            const QString second = field(row, u"rname_%1"_s.arg(leg + 1));
            if (blank(first + second))
                continue;
            lines << spaces(4) + u" %1) "_s.arg(leg) + fitLeft(first, 31) + u" %1) "_s.arg(leg + 1) + fitLeft(second, 31);
        }
    }
    return lines;
}

FlatHtmlPage MeetProgHtmlPage(db::Database& reports, const MeetProgHtmlSettings& settings)
{
    const MeetProgramOptions& o = settings.options;
    const MainLanguageLabels& labels = *settings.labels;
    const QString title = labels.label(o.kind == u"P"_s ? u"l_performancelist"_s : u"l_meetprogram"_s);
    FlatHtmlPage page(title);

    static const FlatHtmlTimeStamp stamps[] = {FlatHtmlTimeStamp::DateTime, FlatHtmlTimeStamp::DateOnly,
                                               FlatHtmlTimeStamp::None};
    // Choices outside the table are pulled to its ends: 5 reads as 2, no stamp, and -1 as 0, date
    // and time.
    const FlatHtmlTimeStamp stamp = stamps[std::clamp(o.dateTime, 0, 2)];
    page.addHeadings(reports, FlatHtmlStamp(stamp, settings.now, settings.locale), {title});

    MeetProgHtmlParameters parameters;
    // Without a parameters row the defaults of MeetProgHtmlParameters stand.
    if (const auto row = reports.selectFirst(u"SELECT age_yr, linefor_results, show_actualmark FROM parameters"_s)) {
        parameters.ageYear = row->text(u"age_yr"_s);
        parameters.lineForResults = row->toBool(u"linefor_results"_s);
        parameters.showActualMark = row->toBool(u"show_actualmark"_s);
    }

    // The rows as the printout orders them: by heat_seq, rows of one heat in the order added.
    std::vector<db::Row> rows = reports.select(u"SELECT * FROM heatsheet"_s);
    // An empty heatsheet ends in an error instead of a page that has headings only.
    if (rows.empty())
        throw db::Error(db::err::NoCurrentRecord, u"No current record."_s);
    // The sort has to be stable, since rows with the same heat_seq have nothing else to keep them
    // in order. The values are compared as doubles, so 2.5 falls between 2 and 3.
    std::stable_sort(rows.begin(), rows.end(), [](const db::Row& a, const db::Row& b) {
        return a.toDouble(u"heat_seq"_s) < b.toDouble(u"heat_seq"_s);
    });
    PageWriter(reports, settings, page).write(parameters, rows);
    return page;
}

// False with a message when the page cannot be built; otherwise the result is that of saving.
bool WriteMeetProgHtml(db::Database& reports, const MeetProgHtmlSettings& settings, QString& folder,
                       const SaveFileChooser& chooser, ui::Prompt& prompt)
{
    std::optional<FlatHtmlPage> page;
    try {
        // The page is built in full before the Save As step, so a failure while reading the tables
        // ends the command before a file is asked for.
        page.emplace(MeetProgHtmlPage(reports, settings));
    } catch (const errors::Error& e) {
        prompt.message(u"Error: "_s + errors::failureOfCommand(u"Writing the meet program's web page"_s, e));
        return false;
    }
    return page->save(folder, settings.options.kind == u"P"_s ? u"PerfList.htm"_s : u"MeetProg.htm"_s, chooser, prompt);
}

} // namespace velmora::reports
