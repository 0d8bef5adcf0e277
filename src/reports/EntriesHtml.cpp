/*
 * Turns the rows of the entries table into a fixed-width text page and offers it for saving.
 * EntriesHtmlPage selects the rows, sorts them by team when asked and hands them to a PageWriter,
 * which finds its columns once from the first row and then adds lines row by row. The writer
 * carries state between rows (current team, running numbers, whether a relay rule is still due),
 * so the rows must arrive already grouped. WriteEntriesHtml shows a failure while building and
 * then saves nothing.
 */
#include "reports/EntriesHtml.h"

#include "common/TextHelpers.h"
#include "platform/errors/Error.h"
#include "platform/errors/WriteRefusal.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace velmora::reports {

using namespace Qt::StringLiterals;

namespace {

// A negative count gives an empty string, so a computed width needs no check first.
QString blanks(int n) { return QString(std::max(n, 0), u' '); }
// The text followed by blanks, cut to its first n characters.
QString fitLeft(const QString& text, int n) { return (text + blanks(n)).left(n); }
// Blanks followed by the text, cut to its last n characters.
QString fitRight(const QString& text, int n) { return (blanks(n) + text).right(n); }
// The counter's last three digits, right-aligned.
QString counter(int n) { return fitRight(QString::number(n), 3); }
// fitLeft and fitRight, appended to a line in the making.
void appendLeft(QString& line, const QString& text, int n)
{
    // Gives what fitLeft gives without a padded copy: with n = 7, "AB" is followed by five blanks,
    // and a text of nine characters keeps its first seven. n must not be negative.
    const qsizetype kept = std::min<qsizetype>(text.size(), n);
    line.append(text.constData(), kept);
    line.resize(line.size() + (n - kept), u' ');
}
void appendRight(QString& line, const QString& text, int n)
{
    // The blanks go in before the text, which puts its last character at the right edge of the
    // column. A longer text loses its beginning: "12345678" in 7 gives "2345678".
    const qsizetype kept = std::min<qsizetype>(text.size(), n);
    line.resize(line.size() + (n - kept), u' ');
    line.append(text.constData() + (text.size() - kept), kept);
}

// The fields the page reads, found once by name: every row of a query has the same columns.
class Fields {
public:
    explicit Fields(const db::Row& row)
    {
        // Names are stored and looked up in lower case, so the case of the table's column names
        // does not matter. Of two equal names the later position wins.
        for (int i = 0; i < row.count(); ++i)
            m_index.insert(row.name(i).toLower(), i);
    }
    int of(const QString& name) const
    {
        // -1 can stand for a missing field because positions start at 0. The PageWriter asks for
        // its fields while it is constructed, so a missing one throws before a body line is
        // written.
        const int i = m_index.value(name.toLower(), -1);
        if (i < 0)
            throw db::Error(db::err::ItemNotFound, u"The entries table has no field '%1'."_s.arg(name));
        return i;
    }

private:
    QHash<QString, int> m_index;
};

// The slot fields of slot n, by their place in the row.
struct SlotFields {
    int eventname, rank, entrytime, seedcourse, timestd, sdate, stime;
};

// Writes the body of the page. It keeps references to the settings and the page, so both must
// outlive it.
class PageWriter {
public:
    PageWriter(const EntriesHtmlSettings& settings, FlatHtmlPage& page, const db::Row& first)
        : m_settings(settings), m_page(page), m_width(settings.declarationForm ? 77 : 79),
          m_eventWidth(settings.startTimes ? 25 : 39)
    {
        const Fields fields(first);
        m_indRel = fields.of(u"ind_rel"_s);
        m_teamName = fields.of(u"team_name"_s);
        m_teamAbbr = fields.of(u"team_abbr"_s);
        m_name = fields.of(u"athrel_name"_s);
        m_sex = fields.of(u"ath_sex"_s);
        m_age = fields.of(u"age_year"_s);
        // The columns of all 16 slots and 8 legs are looked up whatever the settings, so the table
        // must hold each of these names.
        for (int n = 1; n <= 16; ++n) {
            const QString k = QString::number(n);
            m_slots[size_t(n - 1)] = {fields.of(u"eventname_"_s + k), fields.of(u"rank_"_s + k), fields.of(u"entrytime_"_s + k),
                                      fields.of(u"seedcourse_"_s + k), fields.of(u"timestd_"_s + k), fields.of(u"sdate_"_s + k),
                                      fields.of(u"stime_"_s + k)};
        }
        for (int leg = 1; leg <= 8; ++leg)
            m_legs[size_t(leg - 1)] = fields.of(u"rname_"_s + QString::number(leg));
    }

    void write(const std::vector<db::Row>& rows)
    {
        for (const db::Row& row : rows) {
            // m_team starts as a single blank, so the first row with a team name opens a heading.
            // By athlete there are no headings and the numbers run through the entire page.
            if (m_settings.byTeam && text(row, m_teamName) != m_team)
                teamHeading(row);
            const bool athlete = text(row, m_indRel) == u"I"_s;
            if (m_settings.declarationForm)
                athlete ? declarationAthlete(row) : declarationRelay(row);
            else
                athlete ? listAthlete(row) : listRelay(row);
        }
    }

private:
    // A field's text; Null is empty.
    static QString text(const db::Row& row, int column)
    {
        const QVariant value = row.value(column);
        return value.isNull() ? QString() : value.toString();
    }
    QString label(const QString& key) const { return m_settings.labels ? m_settings.labels->label(key) : QString(); }
    QString sexWord(const db::Row& row) const
    {
        return label(text(row, m_sex) == u"F"_s ? u"l_female"_s : u"l_male"_s);
    }
    const SlotFields& slot(int n) const { return m_slots[size_t(n - 1)]; }

    void teamHeading(const db::Row& row)
    {
        m_page.add(u" "_s);
        // The name is kept as stored because write compares the next rows with it; just the
        // printed heading is trimmed.
        m_team = text(row, m_teamName);
        m_page.addCentred(text(row, m_teamAbbr).trimmed() + u" - "_s + m_team.trimmed(), m_width);
        if (m_settings.declarationForm)
            m_page.add(DeclarationColumnHeading());
        m_page.add(QString(m_width, u'-'));
        m_relayBlock = true;
        m_athletes = 0;
        m_relays = 0;
    }

    QString listEventLine(const db::Row& row, int n) const
    {
        const SlotFields& f = slot(n);
        const QString course = text(row, f.seedcourse);
        QString line;
        // The 26 are rank 6, mark 11, course and blank 2, notes 7; the 22 are the start date and
        // time with a blank before each. With start times a line is 6 + 25 + 26 + 22 = 79
        // characters, without them 6 + 39 + 26 = 71.
        line.reserve(6 + m_eventWidth + 26 + (m_settings.startTimes ? 22 : 0));
        line.fill(u' ', 6);
        appendLeft(line, text(row, f.eventname), m_eventWidth);
        appendRight(line, text(row, f.rank), 6);
        appendRight(line, text(row, f.entrytime), 11);
        line += course.isEmpty() ? u' ' : course.front();
        line += u' ';
        appendRight(line, text(row, f.timestd), 7);
        if (m_settings.startTimes)
            line += u' ' + (blanks(7) + text(row, f.sdate)).right(12) + u' ' + (blanks(7) + text(row, f.stime)).right(8);
        return line;
    }

    void legLines(const db::Row& row, int indent)
    {
        // Two legs share a line, each cut or padded to 25 columns. A pair without names is left
        // out, so a relay of four fills two lines.
        for (int leg = 0; leg < 8; leg += 2) {
            const QString line = blanks(indent) + fitLeft(text(row, m_legs[size_t(leg)]), 25) + u' '
                + fitLeft(text(row, m_legs[size_t(leg + 1)]), 25);
            if (!common::isBlank(line))
                m_page.add(line);
        }
    }

    void listAthlete(const db::Row& row)
    {
        m_page.add(counter(++m_athletes) + u". "_s + text(row, m_name) + u" - "_s + sexWord(row) + u' ' + text(row, m_age));
        // Empty slots are skipped one by one; a gap does not end the athlete's list.
        for (int n = 1; n <= 16; ++n)
            if (!text(row, slot(n).eventname).trimmed().isEmpty())
                m_page.add(listEventLine(row, n));
    }

    void listRelay(const db::Row& row)
    {
        // The rule stands before the first relay of a team, or of the entire page when the list is
        // not by team.
        if (m_relayBlock) {
            m_page.add(QString(m_width, u'='));
            m_relayBlock = false;
        }
        m_page.add(counter(++m_relays) + u". "_s + text(row, m_name));
        m_page.add(listEventLine(row, 1));
        legLines(row, 8);
    }

    void declarationAthlete(const db::Row& row)
    {
        m_page.add(blanks(12) + text(row, m_name) + u" - "_s + sexWord(row) + u' ' + text(row, m_age));
        for (int n = 1; n <= 16; ++n) {
            const SlotFields& f = slot(n);
            if (text(row, f.eventname).trimmed().isEmpty())
                continue;
            // The notes are cut to three characters but not padded here. The event column relies
            // on notes stored with their padding, as finishNotes leaves them.
            m_page.add(u" D    S"_s + fitRight(text(row, f.entrytime), 11) + u' ' + text(row, f.timestd).left(3) + u' '
                       + fitLeft(text(row, f.eventname), 21) + fitRight(text(row, f.rank), 5));
        }
    }

    void declarationRelay(const db::Row& row)
    {
        if (m_relayBlock) {
            m_page.add(QString(m_width, u'='));
            m_page.add(DeclarationColumnHeading());
            m_page.add(QString(m_width, u'-'));
            m_relayBlock = false;
        }
        const SlotFields& f = slot(1);
        m_page.add(u" D    S"_s + fitRight(text(row, f.entrytime), 11) + text(row, f.timestd).left(3) + u' '
                   + fitLeft(text(row, f.eventname), 21) + fitRight(text(row, f.rank), 5));
        legLines(row, 14);
    }

    int m_indRel = 0, m_teamName = 0, m_teamAbbr = 0, m_name = 0, m_sex = 0, m_age = 0;
    std::array<SlotFields, 16> m_slots{};
    std::array<int, 8> m_legs{};
    const EntriesHtmlSettings& m_settings;
    FlatHtmlPage& m_page;
    const int m_width;
    const int m_eventWidth;
    QString m_team = u" "_s;
    bool m_relayBlock = true;
    int m_athletes = 0;
    int m_relays = 0;
};

} // namespace

QString DeclarationColumnHeading()
{
    // Rank ends at column 49, as in declarationAthlete: 8 + 10 + 10 + 17 + 4 here, 7 + 11 + 1 + 3
    // + 1 + 21 + 5 there.
    return u"Dec  Scr"_s + fitRight(u"Mark"_s, 10) + u"     Event"_s + blanks(17) + u"Rank   Corrections / Preferences"_s;
}

FlatHtmlPage EntriesHtmlPage(db::Database& reports, const QString& title, const EntriesHtmlSettings& settings)
{
    FlatHtmlPage page(title);
    // Must agree with the width the PageWriter chooses, or the headings would be centred over a
    // different width than the body.
    const int width = settings.declarationForm ? 77 : 79;
    static const FlatHtmlTimeStamp stamps[] = {FlatHtmlTimeStamp::DateTime, FlatHtmlTimeStamp::DateOnly,
                                               FlatHtmlTimeStamp::None};
    const FlatHtmlTimeStamp stamp = stamps[std::clamp(settings.timeStamp, 0, 2)];
    page.addHeadings(reports, FlatHtmlStamp(stamp, settings.now, settings.locale), {title}, width);

    // By team the rows come grouped by team name, those of one name in the order they were
    // written; by athlete in the order they were written.
    std::vector<db::Row> rows = reports.select(u"SELECT * FROM entries"_s);
    // Has to precede the calls of rows.front(). An empty table still gives a page with its
    // headings.
    if (rows.empty())
        return page;
    if (settings.byTeam) {
        const int team = Fields(rows.front()).of(u"team_name"_s);
        std::stable_sort(rows.begin(), rows.end(), [team](const db::Row& a, const db::Row& b) {
            return db::compareText(a.value(team).toString(), b.value(team).toString()) < 0;
        });
    }
    PageWriter(settings, page, rows.front()).write(rows);
    return page;
}

bool WriteEntriesHtml(db::Database& reports, const QString& title, const EntriesHtmlSettings& settings,
                      QString& folder, const SaveFileChooser& chooser, ui::Prompt& prompt)
{
    std::optional<FlatHtmlPage> page;
    try {
        page.emplace(EntriesHtmlPage(reports, title, settings));
    } catch (const errors::Error& e) {
        prompt.message(u"Error: "_s + errors::failureOfCommand(u"Writing the entries' web page"_s, e));
        return false;
    }
    return page->save(folder, settings.declarationForm ? u"DeclarationForm.htm"_s : u"EntryList.htm"_s, chooser, prompt);
}

} // namespace velmora::reports
