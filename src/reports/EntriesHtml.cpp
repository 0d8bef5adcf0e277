#include "reports/EntriesHtml.h"

#include "common/TextHelpers.h"
#include "platform/errors/Error.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace velmora::reports {

using namespace Qt::StringLiterals;

namespace {

QString blanks(int n) { return QString(std::max(n, 0), u' '); }
// The text followed by blanks, cut to its first n characters.
QString fitLeft(const QString& text, int n) { return (text + blanks(n)).left(n); }
// Blanks followed by the text, cut to its last n characters.
QString fitRight(const QString& text, int n) { return (blanks(n) + text).right(n); }
// The counter's last three digits, right-aligned.
QString counter(int n) { return fitRight(QString::number(n), 3); }

class PageWriter {
public:
    PageWriter(const EntriesHtmlSettings& settings, FlatHtmlPage& page)
        : m_settings(settings), m_page(page), m_width(settings.declarationForm ? 77 : 79),
          m_eventWidth(settings.startTimes ? 25 : 39)
    {
    }

    void write(const std::vector<db::Row>& rows)
    {
        for (const db::Row& row : rows) {
            if (m_settings.byTeam && row.text(u"team_name"_s) != m_team)
                teamHeading(row);
            const bool athlete = row.text(u"ind_rel"_s) == u"I"_s;
            if (m_settings.declarationForm)
                athlete ? declarationAthlete(row) : declarationRelay(row);
            else
                athlete ? listAthlete(row) : listRelay(row);
        }
    }

private:
    QString label(const QString& key) const { return m_settings.labels ? m_settings.labels->label(key) : QString(); }
    QString sexWord(const db::Row& row) const
    {
        return label(row.text(u"ath_sex"_s) == u"F"_s ? u"l_female"_s : u"l_male"_s);
    }
    static QString slot(const db::Row& row, const char* field, int n)
    {
        return row.text(QString::fromLatin1(field) + QString::number(n));
    }

    void teamHeading(const db::Row& row)
    {
        m_page.add(u" "_s);
        m_team = row.text(u"team_name"_s);
        m_page.addCentred(row.text(u"team_abbr"_s).trimmed() + u" - "_s + row.text(u"team_name"_s).trimmed(), m_width);
        if (m_settings.declarationForm)
            m_page.add(DeclarationColumnHeading());
        m_page.add(QString(m_width, u'-'));
        m_relayBlock = true;
        m_athletes = 0;
        m_relays = 0;
    }

    QString listEventLine(const db::Row& row, int n) const
    {
        const QString course = slot(row, "seedcourse_", n);
        QString line = blanks(6) + fitLeft(slot(row, "eventname_", n), m_eventWidth) + fitRight(slot(row, "rank_", n), 6)
            + fitRight(slot(row, "entrytime_", n), 11) + (course.isEmpty() ? u" "_s : course.left(1)) + u' '
            + fitRight(slot(row, "timestd_", n), 7);
        if (m_settings.startTimes)
            line += u' ' + (blanks(7) + slot(row, "sdate_", n)).right(12) + u' ' + (blanks(7) + slot(row, "stime_", n)).right(8);
        return line;
    }

    void legLines(const db::Row& row, int indent)
    {
        for (int leg = 1; leg <= 7; leg += 2) {
            const QString line = blanks(indent) + fitLeft(slot(row, "rname_", leg), 25) + u' '
                + fitLeft(slot(row, "rname_", leg + 1), 25);
            if (!common::isBlank(line))
                m_page.add(line);
        }
    }

    void listAthlete(const db::Row& row)
    {
        m_page.add(counter(++m_athletes) + u". "_s + row.text(u"athrel_name"_s) + u" - "_s + sexWord(row) + u' '
                   + row.text(u"age_year"_s));
        for (int n = 1; n <= 16; ++n)
            if (!slot(row, "eventname_", n).trimmed().isEmpty())
                m_page.add(listEventLine(row, n));
    }

    void listRelay(const db::Row& row)
    {
        if (m_relayBlock) {
            m_page.add(QString(m_width, u'='));
            m_relayBlock = false;
        }
        m_page.add(counter(++m_relays) + u". "_s + row.text(u"athrel_name"_s));
        m_page.add(listEventLine(row, 1));
        legLines(row, 8);
    }

    void declarationAthlete(const db::Row& row)
    {
        m_page.add(blanks(12) + row.text(u"athrel_name"_s) + u" - "_s + sexWord(row) + u' ' + row.text(u"age_year"_s));
        for (int n = 1; n <= 16; ++n) {
            if (slot(row, "eventname_", n).trimmed().isEmpty())
                continue;
            m_page.add(u" D    S"_s + fitRight(slot(row, "entrytime_", n), 11) + u' ' + slot(row, "timestd_", n).left(3)
                       + u' ' + fitLeft(slot(row, "eventname_", n), 21) + fitRight(slot(row, "rank_", n), 5));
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
        m_page.add(u" D    S"_s + fitRight(slot(row, "entrytime_", 1), 11) + slot(row, "timestd_", 1).left(3) + u' '
                   + fitLeft(slot(row, "eventname_", 1), 21) + fitRight(slot(row, "rank_", 1), 5));
        legLines(row, 14);
    }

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
    return u"Dec  Scr"_s + fitRight(u"Mark"_s, 10) + u"     Event"_s + blanks(17) + u"Rank   Corrections / Preferences"_s;
}

FlatHtmlPage EntriesHtmlPage(db::Database& reports, const QString& title, const EntriesHtmlSettings& settings)
{
    FlatHtmlPage page(title);
    const int width = settings.declarationForm ? 77 : 79;
    static const FlatHtmlTimeStamp stamps[] = {FlatHtmlTimeStamp::DateTime, FlatHtmlTimeStamp::DateOnly,
                                               FlatHtmlTimeStamp::None};
    const FlatHtmlTimeStamp stamp = stamps[std::clamp(settings.timeStamp, 0, 2)];
    page.addHeadings(reports, FlatHtmlStamp(stamp, settings.now, settings.locale), {title}, width);

    // By team the rows come grouped by team name, those of one name in the order they were
    // written; by athlete in the order they were written.
    std::vector<db::Row> rows = reports.select(u"SELECT * FROM entries"_s);
    if (settings.byTeam)
        std::stable_sort(rows.begin(), rows.end(), [](const db::Row& a, const db::Row& b) {
            return db::compareText(a.text(u"team_name"_s), b.text(u"team_name"_s)) < 0;
        });
    PageWriter(settings, page).write(rows);
    return page;
}

bool WriteEntriesHtml(db::Database& reports, const QString& title, const EntriesHtmlSettings& settings,
                      QString& folder, const SaveFileChooser& chooser, ui::Prompt& prompt)
{
    std::optional<FlatHtmlPage> page;
    try {
        page.emplace(EntriesHtmlPage(reports, title, settings));
    } catch (const errors::Error& e) {
        prompt.message(u"Error: "_s + e.text());
        return false;
    }
    return page->save(folder, settings.declarationForm ? u"DeclarationForm.htm"_s : u"EntryList.htm"_s, chooser, prompt);
}

} // namespace velmora::reports
