/*
 * Turns a scoreboard request into one text: a 20-character control head, the event title, a round
 * heading and then one 100-character line per competitor or relay. BuildGenericPages runs a
 * short-lived Builder whose build() settles the kind of display, looks up the event, makes the
 * heading, and then fetches, filters, sorts and prints the rows. The order matters: the heading
 * yields the column prefix that the fetch uses, and the geometry must exist before the rows are
 * laid out. The free functions below the class hold the parts that need no request state. Nothing
 * is sent from here.
 */
#include "devices/scoreboard/GenericScoreboard.h"

#include "common/EventTitles.h"
#include "common/MarkConversion.h"
#include "common/MarkDisplay.h"
#include "common/Names.h"
#include "common/TextHelpers.h"
#include "database/MeetSession.h"
#include "database/session/ProgramSettings.h"
#include "devices/scoreboard/ScoreboardFrames.h"
#include "platform/db/Database.h"
#include "reports/LanguageLabels.h"
#include "reports/RelayRowNames.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora::devices {

namespace {

const QString Blank = QStringLiteral(" ");

// Gives exactly one character, a blank for empty text, so that status and unit codes can be
// compared without a length check.
QString firstChar(const QString& text)
{
    return text.isEmpty() ? Blank : text.left(1);
}

QString digitText(int value)
{
    return QString::number(value);
}

// The value of a whole-number text with leading and trailing blanks; false for anything else.
bool wholeNumber(const QString& text, int& value)
{
    const QString trimmed = text.trimmed();
    // Five digits at most keep toInt far from overflow.
    if (trimmed.isEmpty() || trimmed.size() > 5)
        return false;
    for (const QChar c : trimmed) {
        // isDigit also accepts the digits of other scripts, so the second test limits the text to
        // ASCII 0 to 9. A sign or a decimal point fails here as well.
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    }
    const int number = trimmed.toInt();
    // The digit count alone lets 40000 through; event numbers above 32767 are refused here.
    if (number > std::numeric_limits<qint16>::max())
        return false;
    value = number;
    return true;
}

// The same columns exist once per round and differ only in their prefix, so "pre_" and "heat" give
// "pre_heat".
QString fieldOf(const QString& prefix, const char* name)
{
    return prefix + QLatin1String(name);
}

// The heading line of an age group, under the place column's blank: "Ages 15-19".
QString AgeGroupHeading(int start)
{
    return QStringLiteral("   Ages %1-%2").arg(start).arg(start + 4);
}

// One printable board line, already filtered and formatted by rowOf. build() adds the sort key and
// prints it.
struct Row {
    int shown = 0; // the number in front: place, heat place or lane; 0 becomes 999
    QString name;
    QString mark;
    // First year of the five-year age group; relays get 1, which puts them all in a single group.
    int ageGroup = 1;
    // Text printed after the points column on a "GEN" board only.
    QString extras;
    // Fixed-width digits, so that comparing text gives the numeric order.
    QString key;
};

// What the rows need to know of the event, copied out of the database row once so that rowOf need
// not read it again for each entry.
struct EventFacts {
    qint32 eventPtr = 0;
    QString indRel;
    bool multiAge = false;
    QString trackOrField; // the sub-event's for a sub-event
    QString stroke;       // always the event's
    bool combined = false;
};

// Serves one request: it keeps references to the caller's objects, and the pages and rows pile up
// in its members, so each request needs a new Builder.
class Builder {
public:
    Builder(database::MeetSession& session, database::ProgramSettingsRecord& settings,
            const reports::MainLanguageLabels& labels, GenericRequest& request)
        : m_session(session)
        , m_settings(settings)
        , m_labels(labels)
        , m_request(request)
        , m_meet(session.MeetDatabase())
    {
    }

    // Returns nothing when the event text, the event, the sub-event or any matching entry is
    // lacking. It also changes the caller's request: awards set the round and heat, and may clear
    // the sub-event.
    std::optional<GenericPages> build();

private:
    QString label(const char* key) const { return m_labels.label(QString::fromLatin1(key)); }
    QString eventTitle(const db::Row& event, const db::Row* sub) const;
    bool fetchRows(const QString& prefix, qint32 multPtr);
    std::optional<Row> rowOf(const db::Row& row, const QString& prefix);

    database::MeetSession& m_session;
    database::ProgramSettingsRecord& m_settings;
    const reports::MainLanguageLabels& m_labels;
    GenericRequest& m_request;
    db::Database& m_meet;

    GenericPages m_pages;
    // The kind in effect while building. 1 prints lanes and no marks, 2 prints results; it can
    // differ from the requested kind, since build() adjusts it as it learns more about the event.
    int m_kind = 1;
    EventFacts m_event;
    QHash<qint64, db::Row> m_athletes;
    QHash<qint64, db::Row> m_teams;
    QList<Row> m_rows;
};

QString Builder::eventTitle(const db::Row& event, const db::Row* sub) const
{
    QString text = ScoreboardEventTitle(event, sub, m_session.services());
    // On a "GEN" board the title gives up its second half to the meet name; the total stays at 100
    // characters.
    if (m_settings.ScoreboardKind == QLatin1String("GEN"))
        text = FitText(text, 50) + m_session.MeetSettings().Meet_name1.trimmed();
    return FitText(text, 100);
}

std::optional<GenericPages> Builder::build()
{
    GenericRequest& r = m_request;
    m_pages.geometry = GenericBoardGeometry(m_settings);
    const GenericGeometry& g = m_pages.geometry;
    m_kind = r.kind;
    // Heat 99 means all heats together, which only makes sense as results. A round of 5 or more
    // then takes precedence for the head.
    if (r.heat == 99)
        m_kind = 2;
    if (r.round >= 5)
        m_kind = 3;
    m_pages.kind = m_kind;
    const QString head = GenericScoreboardHead(m_settings, m_kind);

    int number = 0;
    QString letter;
    if (!SplitScoreboardEvent(r.eventText, number, letter))
        return std::nullopt;
    // Events without a letter may hold null, blanks or an empty text. COALESCE and TRIM make these
    // equal, and the blank letter from SplitScoreboardEvent is trimmed to match.
    const auto event = m_meet.selectFirst(
        QStringLiteral("SELECT * FROM Event WHERE Event_no = ? AND COALESCE(TRIM(Event_ltr), '') = ?"),
        {number, letter.trimmed()});
    if (!event)
        return std::nullopt;
    QString title = eventTitle(*event, nullptr);
    // Awards always cover the last round over all heats, whatever round and heat were asked for.
    if (r.awardsOnly) {
        r.round = event->toInt(QStringLiteral("Event_rounds"));
        r.heat = 99;
    }
    // Tested again because awards have just set the heat to 99. Heat 99 also turns kind 3 back
    // into results for the heading and the rows.
    if (r.heat == 99)
        m_kind = 2;

    m_event.eventPtr = qint32(event->toLong(QStringLiteral("Event_ptr")));
    m_event.indRel = event->text(QStringLiteral("Ind_rel"));
    m_event.multiAge = event->toBool(QStringLiteral("Multi_age"));
    m_event.trackOrField = event->text(QStringLiteral("Trk_Field"));
    m_event.stroke = event->text(QStringLiteral("Event_stroke"));
    // Taken from the event's own code, before a sub-event replaces trackOrField with "T" or "F"
    // below.
    m_event.combined = m_event.trackOrField == QLatin1String("M");

    GenericHeadingFacts facts;
    facts.trackOrField = m_event.trackOrField;
    facts.rounds = event->toInt(QStringLiteral("Event_rounds"));
    facts.round = r.round;
    facts.heat = r.heat;
    facts.kind = m_kind;
    facts.awardsOnly = r.awardsOnly;
    facts.lineWidth = g.lineWidth;
    qint32 multPtr = 0;
    if (m_event.combined) {
        if (r.awardsOnly)
            r.subEvent = 0;
        // Without a sub-event a combined event shows its total scores, so even a start-list
        // request becomes results.
        if (r.subEvent == 0) {
            m_kind = 2;
        } else {
            const auto sub = m_meet.selectFirst(
                QStringLiteral("SELECT * FROM Eventmulti WHERE Event_ptr = ? AND MultiEvent_no = ?"),
                {m_event.eventPtr, r.subEvent});
            if (!sub)
                return std::nullopt;
            // The key that fetchRows uses to read the sub-event's entries instead of the event's.
            multPtr = qint32(sub->toLong(QStringLiteral("Mult_ptr")));
            m_event.trackOrField = sub->text(QStringLiteral("Trk_Field"));
            facts.subEvent = true;
            facts.subTrackOrField = m_event.trackOrField;
            title = eventTitle(*event, &*sub);
        }
    }
    // Set a second time because the combined branch may have changed the kind since the facts were
    // filled.
    facts.kind = m_kind;
    const GenericHeading heading = GenericScoreboardHeading(facts, m_labels);

    m_pages.text = head + title + FitText(heading.text, 100);
    if (!fetchRows(heading.prefix, multPtr))
        return std::nullopt;

    m_pages.lineCount = 0;
    m_pages.pageCount = 1;
    m_pages.rows = int(m_rows.size());
    // Entries were found but the filters dropped them all. The caller still gets one page with the
    // title and heading, unlike the empty result for no entries.
    if (m_rows.isEmpty())
        return m_pages;

    const bool fixedDigit = m_settings.ScoreboardKind == QLatin1String("FAIRF");
    // Age groups apply only to complete results of a multi-age event, and not on the "FAIRF"
    // board.
    const bool grouped = r.heat == 99 && m_kind == 2 && m_event.multiAge && !fixedDigit;
    for (Row& row : m_rows) {
        // Grouped keys put the age group first: group 35, place 2 gives "0035002", which sorts
        // before "0040001". An unplaced row carries 999 and so ends its own group, not the whole
        // list.
        row.key = grouped ? common::PadLeft(digitText(row.ageGroup), 4, QStringLiteral("0"))
                                + common::PadLeft(digitText(row.shown), 3, QStringLiteral("0"))
                          : common::PadLeft(digitText(row.shown), 4, QStringLiteral("0"));
    }
    // Rows with equal keys, such as ties or several unplaced entries, keep the order in which the
    // database returned them.
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const Row& a, const Row& b) { return a.key < b.key; });
    // Grouped results carry a heading line before each age group (relays have no ages to head).
    const bool headed = grouped && m_event.indRel != QLatin1String("R");
    if (headed) {
        // Counts the changes of group, which works only because the rows are already sorted by
        // group. The same test prints the headings below, so the page count and the text agree.
        for (qsizetype i = 0; i < m_rows.size(); ++i) {
            if (i == 0 || m_rows[i].ageGroup != m_rows[i - 1].ageGroup)
                ++m_pages.lineCount;
        }
    }

    const int perPage = std::max(1, g.linesPerPage);
    // Rounds up: 3 headings and 14 rows at 8 lines a page give (17 + 7) / 8 = 3 pages.
    m_pages.pageCount = (m_pages.lineCount + m_pages.rows + perPage - 1) / perPage;
    // A request for one particular page counts as a single page, but only on boards with more than
    // two lines.
    if (r.page >= 1 && g.displayLines > 2)
        m_pages.pageCount = 1;
    // Boards this small cannot show title and heading above a row, so these take pages of their
    // own: 5 rows make 7 pages on a one-line board and 6 on a two-line board.
    if (g.displayLines == 1)
        m_pages.pageCount += 2;
    else if (g.displayLines == 2)
        m_pages.pageCount += 1;

    const bool generic = m_settings.ScoreboardKind == QLatin1String("GEN");
    m_pages.text.reserve(m_pages.text.size() + 100 * int(m_rows.size()));
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const Row& row = m_rows[i];
        if (headed && (i == 0 || row.ageGroup != m_rows[i - 1].ageGroup))
            m_pages.text += FitText(AgeGroupHeading(row.ageGroup), 100);
        // Numbers above 99 do not belong in this column; the 999 of an unplaced row therefore
        // prints as a dash.
        QString line = row.shown == 999 || row.shown > 99 ? QStringLiteral("  -") : RightIn(digitText(row.shown), 3);
        line += FitText(row.name, 27);
        QString markPart = row.mark;
        QString pointsPart = QStringLiteral("     ");
        // For combined events the last five characters of the mark text are the points. With 850
        // points in a sub-event's results the text ends in "  850" and a blank, so " 850 " goes to
        // the points column and the rest is the mark. The five leading blanks keep the split valid
        // when a start list has no mark text at all.
        if (m_event.combined) {
            const QString padded = QStringLiteral("     ") + row.mark;
            pointsPart = padded.right(5);
            markPart = padded.left(padded.size() - 5);
        }
        line += RightIn(markPart.trimmed(), 15) + pointsPart;
        // The columns so far take 3 + 27 + 15 + 5 = 50 characters and the extras at most 44, so
        // they fit into the line of 100.
        if (generic)
            line += row.extras;
        m_pages.text += FitText(line, 100);
    }
    return m_pages;
}

// Reads the entries of the request and turns them into m_rows. False means that no entry matched;
// true with m_rows still empty means that rowOf rejected every one.
bool Builder::fetchRows(const QString& prefix, qint32 multPtr)
{
    const GenericRequest& r = m_request;
    QString sql;
    QVariantList params;
    if (m_event.indRel == QLatin1String("R")) {
        sql = QStringLiteral("SELECT * FROM Relay WHERE Event_ptr = ?");
        params << m_event.eventPtr;
    } else if (r.subEvent < 1) {
        sql = QStringLiteral("SELECT * FROM Entry WHERE Event_ptr = ?");
        params << m_event.eventPtr;
    } else {
        sql = QStringLiteral("SELECT * FROM Entrymulti WHERE Mult_ptr = ?");
        params << multPtr;
    }
    // Heat 99 leaves the condition out and so reads the entries of all heats.
    if (r.heat != 99) {
        // The prefix comes from the fixed list of round prefixes, never from the request.
        sql += QStringLiteral(" AND ") + prefix + QStringLiteral("heat = ?");
        params << r.heat;
    }
    const std::vector<db::Row> rows = m_meet.select(sql, params);
    if (rows.empty())
        return false;

    // Must come before the loop, since rowOf finds athletes and teams in these two tables.
    ReadScoreboardPeople(m_meet, rows, m_event.indRel == QLatin1String("R"), m_athletes, m_teams);
    for (const db::Row& row : rows) {
        if (std::optional<Row> kept = rowOf(row, prefix))
            m_rows.append(std::move(*kept));
    }
    return true;
}

// Makes the board line of one entry, or nothing when the entry should not appear. The prefix
// selects the round's columns, and m_kind and the geometry must be settled beforehand.
std::optional<Row> Builder::rowOf(const db::Row& row, const QString& prefix)
{
    const GenericRequest& r = m_request;
    const database::ProgramSettingsRecord& s = m_settings;
    const common::MeetSettingsRecord& meet = m_session.MeetSettings();
    const bool relay = m_event.indRel == QLatin1String("R");
    const bool individual = m_event.indRel == QLatin1String("I");

    int place = row.toInt(fieldOf(prefix, "place"));
    // A judge's place above zero overrides the computed one; the same holds for the heat place.
    if (const int jd = row.toInt(fieldOf(prefix, "jdplace")); jd > 0)
        place = jd;
    int heatPlace = row.toInt(fieldOf(prefix, "heatplace"));
    if (const int jd = row.toInt(fieldOf(prefix, "jdheatplace")); jd > 0)
        heatPlace = jd;
    const int lane = row.toInt(fieldOf(prefix, "lane"));
    const QString status = firstChar(row.text(fieldOf(prefix, "stat")));
    const bool field = m_event.trackOrField == QLatin1String("F");
    const bool hand = !field && row.toBool(fieldOf(prefix, "hand"));
    const QString unit = firstChar(row.text(fieldOf(prefix, "course")));
    float mark = float(row.toDouble(fieldOf(prefix, "time")));
    // Written as a negation so that a NaN becomes 0 too, along with negative values.
    if (!(mark > 0))
        mark = 0;

    // Start lists skip these filters, as their entries have no places yet.
    if (m_kind != 1) {
        if (r.heat == 99 && status == QLatin1String("S"))
            return std::nullopt;
        // Over all heats an unplaced entry with a blank status has nothing to show. One with
        // another status than "S" stays and prints with a dash for its place.
        if (r.heat == 99 && status.trimmed().isEmpty() && place < 1)
            return std::nullopt;
        // Individual events and relays have separate limits on how many places get awards.
        if (r.awardsOnly
            && (place < 1 || (individual && place > meet.indtopmany_awards) || (relay && place > meet.reltopmany_awards)))
            return std::nullopt;
    }

    // Sub-events follow their own unit setting. Any value other than "E" is taken as metric.
    const QString measure = m_event.combined && r.subEvent > 0 ? s.ScoreboardMultiUnits : s.ScoreboardFieldUnits;
    const QString displayUnit = measure == QLatin1String("E") ? QStringLiteral("E") : QStringLiteral("M");

    const common::MeetServices& services = m_session.services();
    QString markText;
    if (m_event.combined && r.subEvent == 0) {
        // The mark column of a combined event's own entries holds the total score, so it is
        // printed as a plain number and not as a time or distance.
        markText = PlainNumber(mark);
    } else if (m_kind == 2 || r.heat == 99) {
        // Only field marks recorded in the other unit system are converted; all others are
        // formatted in their own unit.
        if (field && mark > 0 && unit != displayUnit) {
            const float converted = common::ConvertMark(mark, unit, displayUnit, m_event.stroke);
            markText = common::FormatMark(converted, m_event.trackOrField, displayUnit, m_event.stroke, status, true, false,
                                          false, false, services);
        } else {
            markText = common::FormatMark(mark, m_event.trackOrField, unit, m_event.stroke, status, false, hand, false,
                                          false, services);
        }
        if (hand)
            markText += QLatin1Char('h');
        // For these strokes a metric mark shown in English units loses its ending when that is
        // exactly ".00".
        if (displayUnit == QLatin1String("E") && unit == QLatin1String("M") && common::codeIn(m_event.stroke, "OPQ")
            && markText.endsWith(QLatin1String(".00")))
            markText.chop(3);
    }
    markText = RightIn(markText, 9);
    // Points go behind the mark in a field of five, where build() cuts them off again.
    if (r.subEvent > 0)
        markText += RightIn(digitText(row.toInt(QStringLiteral("Fin_points"))), 5);
    // A start list drops the mark and the points together. Results get a closing blank, which
    // shifts the points one place to the left in their column.
    if (m_kind == 1)
        markText.clear();
    else if (m_kind == 2)
        markText += Blank;

    // Room for the name after the fixed columns. A line of 40 characters gives 27; track results
    // with team abbreviations then leave 27 - 5 + 1 = 23.
    const int base = m_pages.geometry.lineWidth - 13;
    int width = base;
    if (!relay) {
        if (m_kind == 1) {
            width = s.ScoreboardTeamAbbr ? base - 3 : base + 2;
        } else {
            if (r.subEvent > 0)
                width -= 5;
            if (s.ScoreboardTeamAbbr)
                width -= 5;
            if (m_event.trackOrField == QLatin1String("T"))
                width += 1;
            else if (field && displayUnit == QLatin1String("M"))
                width += 3;
        }
    } else if (m_kind == 1) {
        width += 10;
    }
    // Narrow boards can reach zero or less: a line of 13 characters starts from a base of 0.
    width = std::max(1, width);

    Row out;
    if (!relay) {
        // An entry whose athlete is not in the table is left out.
        const auto athlete = m_athletes.constFind(row.toLong(QStringLiteral("Ath_no")));
        if (athlete == m_athletes.constEnd())
            return std::nullopt;
        out.ageGroup = AgeGroupStart(athlete->toInt(QStringLiteral("Ath_age")));
        // The entry's own team number wins; rows without that column fall back on the athlete's
        // team.
        const qint64 teamNo = row.has(QStringLiteral("Team_no")) ? row.toLong(QStringLiteral("Team_no"))
                                                                  : athlete->toLong(QStringLiteral("Team_no"));
        // Blanks of the full column widths, so that the extras keep their layout when the team is
        // not found.
        QString abbr = QStringLiteral("    "), country = QStringLiteral("   "), teamName = QString(25, QLatin1Char(' '));
        if (const auto team = m_teams.constFind(teamNo); team != m_teams.constEnd()) {
            abbr = FitText(team->text(QStringLiteral("Team_abbr")), 4);
            country = FitText(team->text(QStringLiteral("Team_cntry")), 3);
            teamName = FitText(CaseByBoard(team->text(QStringLiteral("Team_name")), s.ScoreboardNameCase), 25);
        }
        const QString last = CaseByBoard(athlete->text(QStringLiteral("Last_name")), s.ScoreboardNameCase).trimmed();
        const QString first = CaseByBoard(athlete->text(QStringLiteral("First_name")), s.ScoreboardNameCase).trimmed();
        const QString initial = first.isEmpty() ? Blank : first.left(1).toUpper();
        QString name = last;
        // A first name is added only where the last name leaves room. With a width of 9, "Johnson"
        // leaves 2, just enough for "J Johnson"; the comma form needs 3, for the comma, a blank
        // and at least one letter.
        if (s.ScoreboardNameForm == 1 && width - last.size() >= 2)
            name = initial + Blank + last;
        else if (s.ScoreboardNameForm == 2 && width - last.size() >= 3)
            name = last + QStringLiteral(", ") + first;
        out.name = QStringLiteral("#") + RightIn(digitText(athlete->toInt(QStringLiteral("Comp_no"))), 7) + Blank
                   + FitText(name, width);
        if (s.ScoreboardTeamAbbr)
            out.name += Blank + abbr;
        const QString teamText = meet.Use_hometown
                                     ? FitText(common::FormatLastFirst(athlete->text(QStringLiteral("Home_city")),
                                                                       athlete->text(QStringLiteral("Home_state")), meet),
                                               25)
                                     : teamName;
        // Fixed columns of 12, 3, 25 and 4 characters. The third holds the home town instead of
        // the team name when the meet is set so.
        out.extras = FitText(first, 12) + country + teamText + abbr;
    } else {
        QString abbr, relayName;
        if (const auto team = m_teams.constFind(row.toLong(QStringLiteral("Team_no"))); team != m_teams.constEnd()) {
            abbr = FitText(team->text(QStringLiteral("Team_abbr")), 4).trimmed();
            // The team with the relay's letter, so that a team's relays are told apart.
            const int room = std::min(25, width);
            relayName = FitText(reports::RelayNameInWidth(
                                    CaseByBoard(team->text(QStringLiteral("Team_name")), s.ScoreboardNameCase),
                                    CaseByBoard(team->text(QStringLiteral("Team_short")), s.ScoreboardNameCase),
                                    team->text(QStringLiteral("Team_abbr")), row.text(QStringLiteral("Team_ltr")),
                                    meet.suppress_Arelay, room),
                                room);
        }
        out.ageGroup = 1;
        out.name = RightIn(abbr, 7) + Blank + relayName;
        // The 40 blanks stand for first name, country and team (12 + 3 + 25), so the abbreviation
        // lands in the same column as for athletes.
        out.extras = QString(40, QLatin1Char(' ')) + abbr;
    }

    // The "FAIRF" board shows places only up to its configured limit.
    if (m_settings.ScoreboardKind == QLatin1String("FAIRF") && place > m_settings.ScoreboardMaxPlaceSize)
        return std::nullopt;

    // The number in front depends on the view: overall place for all heats, lane for a start list,
    // otherwise the place within the heat. Zero becomes 999, which sorts last.
    out.shown = r.heat == 99 ? place : m_kind == 1 ? lane : heatPlace;
    if (out.shown == 0)
        out.shown = 999;
    out.mark = markText;
    return out;
}

} // namespace

// Fills the two lookup tables for a set of entries, keyed by athlete and team number. Relays leave
// the athletes untouched. Existing contents are not cleared, and an athlete entered twice still
// takes one place.
void ReadScoreboardPeople(db::Database& meet, const std::vector<db::Row>& rows, bool relays,
                          QHash<qint64, db::Row>& athletes, QHash<qint64, db::Row>& teams)
{
    if (!relays) {
        QVariantList numbers;
        for (const db::Row& row : rows)
            numbers << row.toLong(QStringLiteral("Ath_no"));
        // Databases limit the placeholders in one statement, so the numbers go in blocks: 1200
        // entries take queries of 500, 500 and 200.
        constexpr qsizetype chunk = 500;
        for (qsizetype from = 0; from < numbers.size(); from += chunk) {
            const QVariantList part = numbers.mid(from, chunk);
            QStringList marks;
            for (qsizetype i = 0; i < part.size(); ++i)
                marks << QStringLiteral("?");
            for (db::Row& athlete : meet.select(
                     QStringLiteral("SELECT * FROM Athlete WHERE Ath_no IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                     part))
                athletes.insert(athlete.toLong(QStringLiteral("Ath_no")), std::move(athlete));
        }
    }
    for (db::Row& team : meet.select(QStringLiteral("SELECT * FROM Team")))
        teams.insert(team.toLong(QStringLiteral("Team_no")), std::move(team));
}

// Builds the title of an event or of one part of a combined event. For a part, distance, stroke,
// measure and note come from the sub-event, while sex, ages and division always come from the
// event; the name of the combined event goes in front.
QString ScoreboardEventTitle(const db::Row& event, const db::Row* sub, const common::MeetServices& services)
{
    auto title = [&](const db::Row& from, const QString& eventType, int relayLegs) {
        return common::FormatEventTitle(event.text(QStringLiteral("Event_sex")), float(from.toDouble(QStringLiteral("Event_dist"))),
                                        from.text(QStringLiteral("Event_stroke")), event.toInt(QStringLiteral("Low_age")),
                                        event.toInt(QStringLiteral("High_Age")), event.toInt(QStringLiteral("Div_no")),
                                        from.text(QStringLiteral("Res_Meas")), from.text(QStringLiteral("event_note")),
                                        eventType, event.text(QStringLiteral("Ind_rel")), relayLegs, true, false, false,
                                        services);
    };
    if (!sub)
        return title(event, event.text(QStringLiteral("Event_Type")), event.toInt(QStringLiteral("Relay_size")));
    int count = 0;
    QString kindName;
    common::GetMultiEventKind(event.text(QStringLiteral("Event_stroke")), count, kindName, false, services);
    return kindName + Blank + title(*sub, Blank, 4);
}

// Splits "12b" into 12 and "B", and "12" into 12 and a blank letter. A letter alone fails because
// no number is left. The letter is set even on failure, so callers must check the result first.
bool SplitScoreboardEvent(const QString& text, int& number, QString& letter)
{
    const QString last = text.right(1).toUpper();
    if (!last.isEmpty() && last.at(0) >= QLatin1Char('A') && last.at(0) <= QLatin1Char('Z')) {
        letter = last;
        return wholeNumber(text.left(text.size() - 1), number);
    }
    letter = Blank;
    return wholeNumber(text, number);
}

// Works out how much the board can hold. Zero rows or columns are replaced in the caller's
// settings record itself, so later readers see the defaults too.
GenericGeometry GenericBoardGeometry(database::ProgramSettingsRecord& settings)
{
    if (settings.ScoreboardRows == 0)
        settings.ScoreboardRows = 30;
    if (settings.ScoreboardColumns == 0)
        settings.ScoreboardColumns = 80;
    GenericGeometry g;
    if (settings.ScoreboardKind == QLatin1String("FAIRF")) {
        // Two lines are added for title and heading and taken off again for linesPerPage, which
        // thus equals the configured result rows.
        g.displayLines = settings.ScoreboardResultRows + 2;
        g.lineWidth = 20;
    } else {
        int height = 7, width = 5;
        switch (settings.ScoreboardFontChoice) {
        case 1: height = 5; break;
        case 2: height = 6; break;
        // Choice 4 is wider on the "GEN" board only; elsewhere it has the default size.
        case 4:
            if (settings.ScoreboardKind == QLatin1String("GEN"))
                width = 7;
            break;
        case 5: height = 8; break;
        case 6: height = 9; break;
        default: break;
        }
        // Characters are one dot apart and the last needs no gap, hence the + 1 on both sides: 30
        // rows at height 7 give 31 / 8 = 3 lines, and 80 columns at width 5 give 81 / 6 = 13
        // characters.
        g.displayLines = std::max(1, (settings.ScoreboardRows + 1) / (height + 1));
        g.lineWidth = (settings.ScoreboardColumns + 1) / (width + 1);
    }
    g.linesPerPage = std::max(1, g.displayLines - 2);
    // The 220 are the head of 20 characters plus title and heading of 100 each, so 5 lines a page
    // make 720.
    g.messageLength = settings.ScoreboardKind == QLatin1String("GEN") && settings.ScoreboardCombineScreens
                          ? 10223
                          : 100 * g.linesPerPage + 220;
    return g;
}

// The head is 20 characters long: 5 for the opening, three fields of 2, one digit for the kind and
// 8 blanks. GenericBoardGeometry counts on this length.
QString GenericScoreboardHead(const database::ProgramSettingsRecord& settings, int kind)
{
    return QStringLiteral("\x01REP\x02") + RightIn(digitText(settings.ScoreboardFontIntensity), 2)
           + RightIn(digitText(settings.ScoreboardFontChoice), 2) + RightIn(digitText(settings.ScoreboardBaudChoice), 2)
           + digitText(kind).right(1) + QString(8, QLatin1Char(' '));
}

// Makes the heading text and, with it, the column prefix of the round. The prefix decides which
// columns are read, so a change to the round rules here also changes the data shown.
GenericHeading GenericScoreboardHeading(const GenericHeadingFacts& f, const reports::MainLanguageLabels& labels)
{
    auto label = [&labels](const char* key) { return labels.label(QString::fromLatin1(key)); };
    GenericHeading h;
    QString& text = h.text;
    // An event with a single round counts as a final whatever round number was passed.
    const bool lastRound = f.round == f.rounds || f.rounds == 1;
    if (f.trackOrField == QLatin1String("M") && !f.subEvent) {
        text = label("l_totalscores");
    } else if (f.subEvent) {
        if (f.subTrackOrField == QLatin1String("T"))
            text = label("l_section") + Blank + digitText(f.heat);
        else if (f.subTrackOrField == QLatin1String("F"))
            text = label("l_flight") + Blank + digitText(f.heat);
        // Complete results replace the section or flight text, since 99 is no real heat number.
        if (f.heat == 99 && f.kind == 2)
            text = label("l_completeresults");
        else if (f.kind == 2)
            text += Blank + label("l_results");
    } else {
        if (f.trackOrField == QLatin1String("T"))
            text = lastRound ? label("l_section") : label("l_heat");
        else if (f.trackOrField == QLatin1String("F"))
            text = label("l_flight");
        text += Blank + digitText(f.heat);
        if (f.heat == 99)
            text = label("l_completeresults");
        else if (f.kind == 2)
            text += Blank + label("l_results");
        if (lastRound) {
            text += Blank + label("l_finals");
        } else if (f.round == 1) {
            // Must be tested before the semi-finals: round 1 of 2 is also one short of the last
            // round but is a preliminary. With four rounds the order is preliminaries,
            // quarter-finals, semi-finals, finals.
            text += Blank + label("l_prelims");
            h.prefix = QStringLiteral("pre_");
        } else if (f.rounds - f.round == 1) {
            text += Blank + label("l_semis");
            h.prefix = QStringLiteral("sem_");
        } else if (f.round == 2 && f.rounds == 4) {
            text += Blank + label("l_qtrs");
            h.prefix = QStringLiteral("qtr_");
        }
    }
    // Awards replace only the text; the prefix chosen above stays in force.
    if (f.awardsOnly)
        text = label("l_awards");
    // Short lines abbreviate these words, so "Section 2" becomes "S 2". The match is on the exact
    // English words, so labels in other languages stay as they are.
    if ((f.heat == 99 || f.kind == 2) && f.lineWidth < 24) {
        text.replace(QStringLiteral("Section"), QStringLiteral("S"));
        text.replace(QStringLiteral("Heat"), QStringLiteral("H"));
        text.replace(QStringLiteral("Flight"), QStringLiteral("F"));
    }
    return h;
}

// On return the request holds the round, heat and sub-event that were really used, which can
// differ from those passed in.
std::optional<GenericPages> BuildGenericPages(database::MeetSession& session, database::ProgramSettingsRecord& settings,
                                              const reports::MainLanguageLabels& labels, GenericRequest& request)
{
    return Builder(session, settings, labels, request).build();
}

} // namespace velmora::devices
