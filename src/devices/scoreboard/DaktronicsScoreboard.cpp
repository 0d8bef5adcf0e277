/*
 * Turns one event, or the team standings, into the text message a scoreboard shows, cut into pages
 * for one of three board codes: DAKF, DAKS, or DAKM, which is what remains when neither of the
 * others matches. Geometry comes first, because centring and field widths depend on it, then the
 * head, title and heading. The heading also yields the column prefix with which the rows are read,
 * so it must precede the query. Kept rows are sorted and written by a layout for lane-and-place
 * boards or by one for text lines. Text, page count and geometry travel together in DakPages.
 */
#include "devices/scoreboard/DaktronicsScoreboard.h"

#include "common/EventTitles.h"
#include "common/InLanes.h"
#include "common/MarkConversion.h"
#include "common/MarkDisplay.h"
#include "common/ScoringGroups.h"
#include "common/TextHelpers.h"
#include "database/MeetSession.h"
#include "database/session/ProgramSettings.h"
#include "devices/scoreboard/GenericScoreboard.h"
#include "devices/scoreboard/ScoreboardFrames.h"
#include "devices/scoreboard/ScoreboardPages.h"
#include "platform/db/Database.h"
#include "reports/LanguageLabels.h"
#include "reports/RelayRowNames.h"
#include "run/scoring/TeamStandings.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace velmora::devices {

using namespace Qt::StringLiterals;

namespace {

const QString Blank = u" "_s;
// A text line takes 100 characters in the message whatever the board's real width; the rest is
// padding, so a reader can find line n by position.
constexpr int LineLength = 100;
// One fixed-digit page: ten rows of 33 characters (330) and a tail of 276, made of title 20,
// heading 10, heat 2, records 240, event number 3 and letter 1.
constexpr int BlockLength = 606;
constexpr int MaxLanes = 10;

// A negative count gives no blanks, so callers may pass a difference of widths without checking it
// first.
QString blanks(int n)
{
    return QString(std::max(0, n), QLatin1Char(' '));
}

QString firstChar(const QString& text)
{
    return text.isEmpty() ? Blank : text.left(1);
}

QString number(int value)
{
    return QString::number(value);
}

// The team totals over every event of one gender: the two team-score switches of the meet as
// this request needs them, on a copy, so the meet's own settings never change.
struct DakRow {
    // A missing lane or place ends up as 999, which sorts behind every real one and is shown as
    // blanks or a dash.
    int key1 = 0;     // fixed digit: lane; matrix: place, heat place or lane
    QString name;
    QString mark;
    int key4 = 1;     // fixed digit: place; matrix: age group start
    QString team;     // small matrix: the team line
    // Zero-padded sort key, filled in by the layout; comparing it as text gives numeric order.
    QString order;
};

// Rounds up, so a partly filled page counts: 7 rows at 3 a page give (7 + 2) / 3 = 3. No rows give
// 0 pages, and a page size below 1 is taken as 1.
int pageCountOf(int rows, int perPage)
{
    perPage = std::max(1, perPage);
    return (rows + perPage - 1) / perPage;
}

class DakBuilder {
public:
    // Keeps references to all its arguments except the sequence number, so the builder must not
    // outlive them. The board flags are fixed here from the settings.
    DakBuilder(database::MeetSession& session, database::ProgramSettingsRecord& settings,
               const reports::MainLanguageLabels& labels, DakRequest& request, int sequence, ui::Prompt& prompt)
        : m_session(session)
        , m_settings(settings)
        , m_labels(labels)
        , m_request(request)
        , m_sequence(sequence)
        , m_prompt(prompt)
        , m_meet(session.MeetDatabase())
        , IsDakF(settings.ScoreboardKind == u"DAKF"_s)
        , IsDakS(settings.ScoreboardKind == u"DAKS"_s)
    {
    }

    std::optional<DakPages> build();

private:
    QString label(const char* key) const { return m_labels.label(QString::fromLatin1(key)); }
    QString centred(const QString& text) const { return DakCentredLine(text, g().lineWidth); }
    const DakGeometry& g() const { return m_pages.geometry; }
    QString smallTitle(const db::Row& event) const;
    bool fetchRows();
    std::optional<DakRow> rowOf(const db::Row& row);
    QString markText(const db::Row& row, float mark, const QString& course, const QString& status, bool hand) const;
    void matrixLayout();
    void fixedDigitLayout();
    QString recordText();
    void countPages();

    database::MeetSession& m_session;
    database::ProgramSettingsRecord& m_settings;
    const reports::MainLanguageLabels& m_labels;
    DakRequest& m_request;
    int m_sequence = 0;
    ui::Prompt& m_prompt;
    db::Database& m_meet;
    DakPages m_pages;

    // The request's working values.
    const bool IsDakF;
    const bool IsDakS;
    // The kind really laid out: 1 is a start list, 2 is results. It can differ from the request's
    // kind, since heat 99 and combined totals force 2.
    int m_kind = 1;
    int EventNo = 0;
    QString EventLetter;
    qint64 EventKey = 0;
    QString IndRel;
    bool MultiAge = false;
    int LowAge = 0, HighAge = 0, DivNo = 0, EventRounds = 0;
    QString EventGender, StrokeCode, TrackField, Measure;
    bool RunInLanes = false;
    bool IsCombined = false;
    // Set only for a single event of a combined one. StrokeCode keeps the main event's code, which
    // is why the sub-event's has a field of its own.
    qint64 SubEventKey = 0;
    QString SubStrokeCode;
    QString Title;
    // Its prefix names the columns of the current round, so it must be set before fetchRows and
    // rowOf run.
    DakHeading Heading;
    // Athletes and teams by number, loaded once for all fetched rows so that rowOf needs no query
    // for each row.
    QHash<qint64, db::Row> m_athletes;
    QHash<qint64, db::Row> m_teams;
    std::vector<DakRow> Rows;
};

// The small board's two title lines: the age group (or division) before the gender word, then
// distance and event name.
QString DakBuilder::smallTitle(const db::Row& event) const
{
    const common::MeetServices& services = m_session.services();
    const int W = g().lineWidth;
    const QString gender = common::GetGenderWord(event.text(u"Event_sex"_s).left(1).toUpper(), services);
    QString age;
    // When Meet_meettype is 2 the division's name stands where the age group would; a division
    // that is not found leaves only the gender word. Ages 0 to 109 count as no limit and show no
    // age group either.
    if (m_session.MeetSettings().Meet_meettype == 2) {
        if (const auto division = services.findDivision(DivNo))
            age = division->name;
    } else if (LowAge > 0 || HighAge < 109) {
        age = common::FormatAgeGroup(LowAge, HighAge, true, services);
    }
    // A board too narrow for the age group shows the gender word alone.
    const int room = W - int(gender.size()) - 1;
    // The age text is cut, never the gender word: on a 13-column board a 5-letter word leaves 13 -
    // 5 - 1 = 7 columns for it. Trimming removes the leading blank when there is no age text.
    const QString line1 = room > 0 ? (age.left(room) + Blank + gender).trimmed() : gender.trimmed();
    const float distance = float(event.toDouble(u"Event_dist"_s));
    const QString name = common::GetEventName(StrokeCode, services);
    const QString line2 = distance > 0 ? PlainNumber(distance) + Blank + name : name;
    // Two lines of 100 characters, so with the heading the small board's title part is three
    // lines.
    return centred(line1) + centred(line2.left(std::max(0, W)));
}

// Gives nullopt when the event text cannot be split, the event or sub-event is not found, or the
// query returns no rows. Rows that were found but all filtered out still give a page set. The
// request itself is changed for awards, so the caller sees the heat, round and sub-event really
// used.
std::optional<DakPages> DakBuilder::build()
{
    DakRequest& r = m_request;
    // Must come before any title or heading, as centring reads the line width from it. It also
    // fills zero board settings with defaults in the caller's record.
    m_pages.geometry = DaktronicsGeometry(m_settings, false);
    m_pages.alwaysCycle = IsDakS;
    QString& Text = m_pages.text;
    Text = DaktronicsHead(m_settings.ScoreboardKind, m_sequence, r.kind, r.awardsOnly, false);

    if (!SplitScoreboardEvent(r.eventText, EventNo, EventLetter))
        return std::nullopt;
    const auto event = m_meet.selectFirst(
        u"SELECT * FROM Event WHERE Event_no = ? AND COALESCE(TRIM(Event_ltr), '') = ?"_s, {EventNo, EventLetter.trimmed()});
    if (!event)
        return std::nullopt;
    EventKey = event->toLong(u"Event_ptr"_s);
    IndRel = event->text(u"Ind_rel"_s);
    MultiAge = event->toBool(u"Multi_age"_s);
    Measure = event->text(u"Res_Meas"_s);
    LowAge = event->toInt(u"Low_age"_s);
    HighAge = event->toInt(u"High_Age"_s);
    DivNo = event->toInt(u"Div_no"_s);
    TrackField = event->text(u"Trk_Field"_s);
    StrokeCode = event->text(u"Event_stroke"_s);
    EventRounds = event->toInt(u"Event_rounds"_s);
    EventGender = event->text(u"Event_gender"_s);
    const common::MeetSettingsRecord& meet = m_session.MeetSettings();
    // Turns the lane count into a letter: 1 gives A, 7 gives G. Counts below 1 are treated as 1,
    // and above 7 the result is an empty string.
    auto laneRule = [](const db::Row& row) {
        const int lanes = std::max(1, row.toInt(u"Std_lanes"_s));
        return u"ABCDEFG"_s.mid(lanes - 1, 1);
    };
    RunInLanes = common::InLanes(qint32(event->toDouble(u"Event_dist"_s)), StrokeCode, IndRel, laneRule(*event),
                                 TrackField, meet);

    if (IsDakF)
        Title = FitText(ScoreboardEventTitle(*event, nullptr, m_session.services()).trimmed(), 20);
    else if (IsDakS)
        Title = smallTitle(*event);
    else
        Title = centred(ScoreboardEventTitle(*event, nullptr, m_session.services()));

    // Awards cover the whole event after its last round, so the request is moved to heat 99 (all
    // heats) and the final round before the heading facts are taken.
    if (r.awardsOnly) {
        r.heat = 99;
        r.round = EventRounds;
    }
    m_kind = r.kind;
    if (r.heat == 99)
        m_kind = 2;

    // Filled before the sub-event replaces TrackField, so trackOrField keeps the main event's
    // value, on which the heading decides between total scores and the other forms.
    DakHeadingFacts facts;
    facts.boardCode = m_settings.ScoreboardKind;
    facts.trackOrField = TrackField;
    facts.rounds = EventRounds;
    facts.round = r.round;
    facts.heat = r.heat;
    facts.awardsOnly = r.awardsOnly;
    facts.lineWidth = g().lineWidth;
    // Must be taken now: for a sub-event TrackField is overwritten below and no longer tells that
    // the event is combined.
    IsCombined = TrackField == u"M"_s;
    if (IsCombined) {
        // Awards of a combined event go by the total, not by one of its events; sub-event 0 stands
        // for the total.
        if (r.awardsOnly)
            r.subEvent = 0;
        if (r.subEvent == 0) {
            m_kind = 2;
        } else {
            const auto sub = m_meet.selectFirst(u"SELECT * FROM Eventmulti WHERE Event_ptr = ? AND MultiEvent_no = ?"_s,
                                                {EventKey, r.subEvent});
            if (!sub)
                return std::nullopt;
            // From here the track/field type, measure and lane rule are those of the sub-event, so
            // marks and positions follow it and not the combined event.
            SubEventKey = sub->toLong(u"Mult_ptr"_s);
            TrackField = sub->text(u"Trk_Field"_s);
            Measure = sub->text(u"Res_Meas"_s);
            SubStrokeCode = sub->text(u"Event_stroke"_s);
            RunInLanes = common::InLanes(qint32(sub->toDouble(u"Event_dist"_s)), SubStrokeCode, u"I"_s, laneRule(*sub),
                                         TrackField, meet);
            facts.subEvent = true;
            facts.subTrackOrField = TrackField;
            const QString title = ScoreboardEventTitle(*event, &*sub, m_session.services());
            // The small board's head is three lines: the title, a blank line and the heading.
            Title = IsDakF ? FitText(title.trimmed(), 20) : IsDakS ? centred(title) + blanks(LineLength) : centred(title);
        }
    }
    facts.kind = m_kind;
    Heading = DaktronicsHeading(facts, m_labels);
    // The fixed-digit board has no head lines; its title and heading are repeated in the tail of
    // every page block.
    if (!IsDakF)
        Text += Title + Heading.text;

    if (!fetchRows())
        return std::nullopt;

    m_pages.pageCount = 1;
    m_pages.lineCount = 0;
    m_pages.rows = int(Rows.size());
    // Reached when rows exist but rowOf kept none. The small board then gets two pages, its head
    // and one three-line page with the message; the others get the text built so far as a single
    // page.
    if (Rows.empty()) {
        if (IsDakS) {
            m_pages.pageCount = 2;
            const QString message = m_kind == 2 ? u"No Results"_s : u"No Start List"_s;
            Text += FitText(CentredIn(message, g().lineWidth), LineLength) + blanks(2 * LineLength);
        }
        return m_pages;
    }
    if (IsDakF)
        fixedDigitLayout();
    else
        matrixLayout();
    return m_pages;
}

// Relays are tested first, so a relay event reads the Relay table whatever sub-event the request
// holds. Returns false only when the query is empty, not when rowOf drops every row.
bool DakBuilder::fetchRows()
{
    const DakRequest& r = m_request;
    QString sql;
    QVariantList params;
    if (IndRel == u"R"_s) {
        sql = u"SELECT * FROM Relay WHERE Event_ptr = ?"_s;
        params << EventKey;
    } else if (r.subEvent > 0) {
        sql = u"SELECT * FROM Entrymulti WHERE Mult_ptr = ?"_s;
        params << SubEventKey;
    } else {
        sql = u"SELECT * FROM Entry WHERE Event_ptr = ?"_s;
        params << EventKey;
    }
    // Heat 99 stands for all heats, so the query then has no heat condition.
    if (r.heat != 99) {
        // The prefix comes from the fixed list of round prefixes, never from the request.
        sql += u" AND "_s + Heading.prefix + u"heat = ?"_s;
        params << r.heat;
    }
    const std::vector<db::Row> rows = m_meet.select(sql, params);
    if (rows.empty())
        return false;

    // Must run before rowOf, which looks up athletes and teams in these maps and drops an
    // individual row whose athlete is not there.
    ReadScoreboardPeople(m_meet, rows, IndRel == u"R"_s, m_athletes, m_teams);
    Rows.reserve(rows.size());
    for (const db::Row& row : rows) {
        if (std::optional<DakRow> kept = rowOf(row))
            Rows.push_back(std::move(*kept));
    }
    return true;
}

// Gives the mark as a fixed-width field: 9 characters and a closing blank for results, with 5 for
// points before that blank on the DAKM board in a sub-event. A start list gets an empty text.
// rowOf's name widths rely on these sizes.
QString DakBuilder::markText(const db::Row& row, float mark, const QString& course, const QString& status,
                             bool hand) const
{
    const DakRequest& r = m_request;
    const common::MeetServices& services = m_session.services();
    const QString measure = IsCombined && r.subEvent > 0 ? m_settings.ScoreboardMultiUnits : m_settings.ScoreboardFieldUnits;
    // Every setting other than E counts as metric.
    const QString unit = measure == u"E"_s ? u"E"_s : u"M"_s;
    const bool field = TrackField == u"F"_s;
    const QString strokeCode = r.subEvent > 0 ? SubStrokeCode : StrokeCode;
    QString text;
    if (IsCombined && r.subEvent == 0) {
        text = PlainNumber(mark);
    } else if (m_kind == 2) {
        text = common::FormatMark(mark, TrackField, course, StrokeCode, status, false, hand, false, false, services);
        if (hand)
            text += u"h"_s;
        // A field mark measured in the other unit is converted and formatted anew, replacing the
        // text above. A mark of 0 is not converted, so a status without a mark keeps its first
        // text.
        if (field && mark > 0 && course != unit) {
            const float converted = common::ConvertMark(mark, course, unit, strokeCode);
            text = common::FormatMark(converted, TrackField, unit, strokeCode, status, true, false, false, false, services);
        }
        if (field) {
            const QString sep = QString(services.formats().separatorInUse());
            // Drops an empty fraction to save columns: with a point as separator, 04.00 becomes
            // 04. The small board does so for any E mark, the others only for a metric mark shown
            // in E with stroke code O, P or Q.
            if (((unit == u"E"_s && IsDakS) || (unit == u"E"_s && course == u"M"_s && common::codeIn(strokeCode, "OPQ")))
                && text.endsWith(sep + u"00"_s))
                text.chop(3);
            // Only the last zero goes here, so 04.50 becomes 04.5.
            if (unit == u"E"_s && IsDakS && text.endsWith(sep + u"50"_s))
                text.chop(1);
        }
    }
    text = RightIn(text, 9);
    if (!IsDakF && !IsDakS && IsCombined && r.subEvent > 0)
        text += RightIn(number(row.toInt(u"Fin_points"_s)), 5);
    // Clearing comes last so that a start list loses the padding too, leaving its columns to the
    // name.
    if (m_kind == 1)
        text.clear();
    else if (m_kind == 2)
        text += Blank;
    return text;
}

// Makes the display row, or nullopt when the row is not to be shown: no result yet, outside the
// awards, or an unknown athlete. An unknown team does not drop the row; its fields stay blank.
std::optional<DakRow> DakBuilder::rowOf(const db::Row& row)
{
    const DakRequest& r = m_request;
    const database::ProgramSettingsRecord& s = m_settings;
    const common::MeetSettingsRecord& meet = m_session.MeetSettings();
    const QString& prefix = Heading.prefix;
    // Joins the round's prefix to a column name, so fin_ and place read fin_place. One body thus
    // serves every round.
    auto field = [&prefix](const char* name) { return prefix + QLatin1String(name); };
    const bool relay = IndRel == u"R"_s;
    const bool individual = IndRel == u"I"_s;

    const int lane = row.toInt(field("lane"));
    int place = row.toInt(field("place"));
    // A jdplace above 0 overrides the computed place; jdheatplace does the same for the place
    // within the heat.
    if (const int jd = row.toInt(field("jdplace")); jd > 0)
        place = jd;
    int heatPlace = row.toInt(field("heatplace"));
    if (const int jd = row.toInt(field("jdheatplace")); jd > 0)
        heatPlace = jd;
    const QString status = firstChar(row.text(field("stat")));
    const bool hand = TrackField != u"F"_s && row.toBool(field("hand"));
    const QString course = firstChar(row.text(field("course")));
    float mark = float(row.toDouble(field("time")));
    // Written as a negated test so that NaN becomes 0 along with negative values.
    if (!(mark > 0))
        mark = 0;

    DakRow out;
    // The fixed-digit board shows a lane and a place. Over all heats a lane means nothing, so it
    // stays 0 and becomes 999 at the end; a start list has no place, and its 0 is shown as blanks.
    if (IsDakF) {
        if (r.heat == 99 || (IsCombined && r.subEvent == 0)) {
            out.key1 = 0;
            out.key4 = place == 0 ? 999 : place;
        } else if (m_kind == 1) {
            out.key1 = lane == 0 ? 999 : lane;
            out.key4 = 0;
        } else {
            out.key1 = lane;
            out.key4 = heatPlace == 0 ? 999 : heatPlace;
        }
    }

    if (m_kind != 1) {
        if (r.heat == 99 && status == u"S"_s)
            return std::nullopt;
        // Over all heats a row with neither place nor status has no result yet and is left out. A
        // row with another status but no place stays and sorts last.
        if (r.heat == 99 && status.trimmed().isEmpty() && place < 1)
            return std::nullopt;
        // The limit is inclusive: with a limit of 3, place 3 is kept and place 4 is not.
        // Individual and relay events have separate limits.
        const bool withinAwards = place >= 1 && !(individual && place > meet.indtopmany_awards)
                                  && !(relay && place > meet.reltopmany_awards);
        if (r.awardsOnly && !withinAwards)
            return std::nullopt;
    }

    QString mark_ = markText(row, mark, course, status, hand);
    const QString measure = IsCombined && r.subEvent > 0 ? s.ScoreboardMultiUnits : s.ScoreboardFieldUnits;
    const QString unit = measure == u"E"_s ? u"E"_s : u"M"_s;
    const int W = g().lineWidth;
    const int NameWidth = g().nameWidth;
    // On the DAKM board nameWidth leaves 13 columns: 2 for the place, 1 blank and 10 for the mark.
    // The changes below move columns between name, team, points and mark so that the row still
    // fits the line.
    int w = NameWidth;
    if (IsDakF) {
        w = 10;
    } else if (IsDakS) {
        w = W;
        QString tag;
        if (m_kind == 1)
            tag = (RunInLanes ? u"Lane "_s : u"Pos "_s) + number(lane);
        else {
            const int shown = r.heat == 99 ? place : heatPlace;
            tag = shown == 0 ? u"-"_s : number(shown);
        }
        mark_ = mark_.trimmed().left(std::max(0, W));
        // Puts the tag at the left edge and the mark at the right: on 13 columns, tag 2 and mark
        // 10.55 get 13 - 1 - 5 = 7 blanks between them. Without room for at least one blank the
        // tag is dropped and the mark kept.
        if (tag.size() + mark_.size() + 1 <= W)
            mark_ = tag + blanks(W - int(tag.size()) - int(mark_.size())) + mark_;
    } else if (!relay) {
        if (m_kind == 1) {
            // A start list has no mark but a 7-character number field. With a team the row is 2 +
            // 7 + (nameWidth - 3) + 1 + 5, without one 2 + 7 + (nameWidth + 2) + 1; both come to
            // nameWidth + 12, one less than the line.
            w = s.ScoreboardTeamAbbr ? NameWidth - 3 : NameWidth + 2;
        } else {
            if (IsCombined && r.subEvent > 0)
                w -= 5;
            if (s.ScoreboardTeamAbbr)
                w -= 5;
            if (TrackField == u"T"_s) {
                // The name gains exactly the leading characters cut from the mark, one here and
                // three for metric field marks, so the row's length does not change.
                w += 1;
                mark_ = mark_.mid(1);
            } else if (TrackField == u"F"_s && unit == u"M"_s) {
                w += 3;
                mark_ = mark_.mid(3);
            }
        }
    } else if (m_kind == 1) {
        w = NameWidth + 10;
    }
    // A narrow board can leave nothing: 80 columns with a 5-wide font give 13 characters, and
    // nameWidth is then 0. One column is the least the name gets.
    w = std::max(1, w);

    // The row's team; a team that is not there shows blanks (never the row before's).
    QString abbr = blanks(4), teamName = blanks(25), shortName;
    auto readTeam = [&](qint64 teamNo) {
        const auto team = m_teams.constFind(teamNo);
        if (team == m_teams.constEnd())
            return;
        abbr = FitText(team->text(u"Team_abbr"_s), 4);
        teamName = FitText(CaseByBoard(team->text(u"Team_name"_s), s.ScoreboardNameCase), 25);
        shortName = FitText(CaseByBoard(team->text(u"Team_short"_s), s.ScoreboardNameCase), 25);
        // The abbreviation replaces a blank short name, so a team that was found has something to
        // show on narrow boards.
        if (shortName.trimmed().isEmpty())
            shortName = FitText(team->text(u"Team_abbr"_s), 25);
    };

    int ageStart = 0;
    QString nameText;
    if (!relay) {
        const auto athlete = m_athletes.constFind(row.toLong(u"Ath_no"_s));
        if (athlete == m_athletes.constEnd())
            return std::nullopt;
        ageStart = AgeGroupStart(athlete->toInt(u"Ath_age"_s));
        const int compNo = athlete->toInt(u"Comp_no"_s);
        readTeam(athlete->toLong(u"Team_no"_s));
        const QString last = CaseByBoard(athlete->text(u"Last_name"_s), s.ScoreboardNameCase).trimmed();
        const QString first = CaseByBoard(athlete->text(u"First_name"_s), s.ScoreboardNameCase).trimmed();
        const QString initial = first.isEmpty() ? Blank : first.left(1).toUpper();
        QString name = last;
        // The first name is added only where it fits: the initial needs 2 spare columns, the comma
        // form 3, enough for one letter. At width 10 an 8-letter last name still gets its initial,
        // a 9-letter one does not.
        if (s.ScoreboardNameForm == 1 && w - last.size() >= 2)
            name = initial + Blank + last;
        else if (s.ScoreboardNameForm == 2 && w - last.size() >= 3)
            name = last + u", "_s + first;
        if (IsDakF) {
            // Exactly 19 characters: name 10, team 4, a blank and number 4. The relay form below
            // reaches 19 with 5 blanks instead, as the page block expects.
            nameText = FitText(name, w) + abbr + Blank + (compNo > 0 ? RightIn(number(compNo), 4) : blanks(4));
        } else if (IsDakS) {
            nameText = name.trimmed();
            teamName = teamName.trimmed();
        } else {
            nameText = FitText(name, w) + Blank;
            if (s.ScoreboardTeamAbbr)
                nameText += Blank + abbr;
            if (m_kind == 1)
                nameText = RightIn(compNo > 0 ? u"#"_s + number(compNo) : Blank, 7) + nameText;
        }
    } else {
        readTeam(row.toLong(u"Team_no"_s));
        nameText = teamName;
        if (!IsDakF && w < 18)
            nameText = shortName;
        // The team with the relay's letter, so that a team's relays are told apart.
        const QString letter = row.text(u"Team_ltr"_s);
        // Skipped for an unknown team, which would otherwise show a relay letter with no team
        // before it.
        if (m_teams.contains(row.toLong(u"Team_no"_s)))
            nameText = reports::RelayNameInWidth(nameText, shortName, abbr, letter, meet.suppress_Arelay, std::min(w, 25));
        if (IsDakF) {
            nameText = FitText(nameText, w) + abbr + blanks(5);
        } else {
            // With several age groups in one event the name gives way to the short relay name and
            // the group's starting age, since the team name alone would not tell the groups apart.
            if (MultiAge) {
                ageStart = AgeGroupStart(row.toInt(u"Rel_age"_s));
                nameText = reports::RelayRowName(abbr, letter, meet.suppress_Arelay) + RightIn(number(ageStart), 3)
                           + blanks(25);
            }
            nameText = FitText(nameText, w) + Blank;
        }
    }

    out.name = nameText;
    out.mark = mark_;
    if (!IsDakF) {
        // The key is what the rows are sorted by and what is shown in front: the lane in a start
        // list, the heat place for one heat, the overall place for all heats.
        out.key1 = m_kind == 1 ? lane : r.heat != 99 ? heatPlace : place;
        out.key4 = ageStart != 0 ? ageStart : 1;
        // teamName is used only when the short name is blank, which after readTeam means an
        // unknown team or one without an abbreviation as well.
        if (IsDakS)
            out.team = shortName.trimmed().isEmpty() ? teamName : shortName.trimmed();
        else
            out.team = Blank;
    } else {
        out.team = Blank;
    }
    // Done for all boards: a missing lane or place must sort last, and 0 would sort first.
    if (out.key1 == 0)
        out.key1 = 999;
    return out;
}

// Needs lineCount and rows to be final, so the layouts call it after grouping or after adding
// empty lanes.
void DakBuilder::countPages()
{
    const DakRequest& r = m_request;
    // The small board shows one athlete, relay or group heading a page, and its head takes one
    // page more.
    if (IsDakS)
        m_pages.pageCount = m_pages.lineCount + m_pages.rows + 1;
    else
        m_pages.pageCount = pageCountOf(m_pages.lineCount + m_pages.rows, g().rowsPerPage);
    if (r.page > 0 && g().displayLines >= 3)
        m_pages.pageCount = 1;
    // A board with fewer than three lines cannot show title, heading and a row together, so they
    // take pages of their own: two more for one line, one more for two.
    if (g().displayLines == 1)
        m_pages.pageCount += 2;
    else if (g().displayLines == 2)
        m_pages.pageCount += 1;
}

void DakBuilder::matrixLayout()
{
    const DakRequest& r = m_request;
    const bool grouped = MultiAge && r.heat == 99 && m_kind == 2;
    for (DakRow& row : Rows) {
        // Fixed digits make text order equal numeric order: group 11, place 2 gives 0110002,
        // behind group 9, place 12 with 0090012.
        row.order = grouped ? common::PadLeft(number(row.key4), 3, u"0"_s) + common::PadLeft(number(row.key1), 4, u"0"_s)
                            : common::PadLeft(number(row.key1), 4, u"0"_s);
    }
    // Stable, so tied places keep the order in which the database gave them.
    std::stable_sort(Rows.begin(), Rows.end(), [](const DakRow& a, const DakRow& b) { return a.order < b.order; });
    if (grouped) {
        // Counts the group headings for the page count; it relies on the sort above, which puts
        // each group's rows together.
        for (std::size_t i = 0; i < Rows.size(); ++i) {
            if (i == 0 || Rows[i].key4 != Rows[i - 1].key4)
                ++m_pages.lineCount;
        }
    }
    m_pages.rows = int(Rows.size());
    // Kept apart from pageCount, which countPages may set to 1 or raise for boards with few lines;
    // the two-column loop must still write every row.
    const int layoutPages = pageCountOf(m_pages.lineCount + m_pages.rows, g().rowsPerPage);
    countPages();

    QString& Text = m_pages.text;
    auto placeField = [](int key) { return key == 999 || key > 99 ? u" -"_s : RightIn(number(key), 2); };
    Text.reserve(Text.size() + 3 * LineLength * qsizetype(Rows.size() + 2));
    if (!IsDakS && m_settings.ScoreboardDoubleColumn) {
        const int perPage = std::max(1, g().rowsPerPage);
        const int half = perPage / 2;
        for (int p = 1; p <= layoutPages; ++p) {
            QStringList cells(perPage);
            for (int i = 0; i < perPage; ++i) {
                const std::size_t at = std::size_t((p - 1) * perPage + i);
                if (at >= Rows.size())
                    break;
                cells[i] = placeField(Rows[at].key1) + Rows[at].name + Rows[at].mark;
            }
            // Columns fill downwards: with 6 rows a page the first line holds rows 1 and 4, the
            // next 2 and 5. A left cell is therefore empty only when the right one is too.
            for (int k = 0; k < half; ++k)
                Text += FitText(cells.value(k) + blanks(g().columnGap) + cells.value(k + half), LineLength);
        }
        return;
    }
    int previousGroup = -1;
    for (const DakRow& row : Rows) {
        if (grouped && row.key4 != previousGroup) {
            // Right-aligns the age in two places, so headings for 9 and 11 have the same length.
            const QString heading = u"=== "_s + EventGender + (u"  "_s + number(row.key4)).right(2) + u" ==="_s;
            // Blank, heading, blank: three lines, the same as an athlete's page, so each page on
            // the small board has one size.
            if (IsDakS)
                Text += blanks(LineLength) + centred(heading) + blanks(LineLength);
            else
                Text += centred(heading);
            previousGroup = row.key4;
        }
        if (IsDakS)
            Text += centred(row.name.trimmed()) + centred(row.team.trimmed()) + centred(row.mark.trimmed());
        else
            Text += FitText(placeField(row.key1) + row.name + row.mark, LineLength);
    }
}

// Always 240 characters: four marks of 20, then four holders of 40. Unused places are filled with
// blanks, so what follows in the tail keeps its position.
QString DakBuilder::recordText()
{
    const common::MeetServices& services = m_session.services();
    common::GridArray groups;
    // Without scoring groups the lookup goes on with an empty grid.
    if (!common::GetEventScoringGroups(groups, EventGender, MultiAge, EventKey, LowAge, HighAge, m_meet, services,
                                       m_prompt))
        groups = common::GridArray();
    common::GridArray records;
    int count = 0;
    // The records are shown in the event's own measure.
    GetScoreboardRecords(groups, count, EventKey, MultiAge, StrokeCode, TrackField, Measure, records, m_meet, services,
                         m_prompt);
    QString marks, holders;
    for (int k = 1; k <= 4; ++k) {
        if (k <= count) {
            marks += FitText(records.text(k, 0), 10) + RightIn(records.text(k, 1), 10);
            holders += FitText(records.text(k, 3), 40);
        } else {
            marks += blanks(20);
            holders += blanks(40);
        }
    }
    return marks + holders;
}

void DakBuilder::fixedDigitLayout()
{
    const DakRequest& r = m_request;
    const int lanes = g().linesPerPage;
    // Results follow lanes only when the setting asks for it, for a single heat and for an event
    // run in lanes; otherwise they go by place.
    const bool laneOrder = m_kind == 1
                           || (m_kind == 2 && m_settings.ScoreboardResultOrder == u"L"_s && r.heat < 99 && RunInLanes);
    if (laneOrder) {
        for (DakRow& row : Rows)
            row.order = common::PadLeft(number(row.key1), 3, u"0"_s);
        // Gives each empty lane a blank row so that the lane numbers stay complete: with 8 lanes
        // and runners in 3 to 5, rows 1, 2, 6, 7 and 8 are added. Their place of 0 is shown as
        // blanks.
        for (int n = 1; n <= lanes; ++n) {
            if (std::none_of(Rows.begin(), Rows.end(), [n](const DakRow& row) { return row.key1 == n; }))
                Rows.push_back({n, blanks(19), blanks(10), 0, QString(), common::PadLeft(number(n), 3, u"0"_s)});
        }
        std::stable_sort(Rows.begin(), Rows.end(), [](const DakRow& a, const DakRow& b) { return a.order < b.order; });
    } else if (m_kind == 2) {
        for (DakRow& row : Rows)
            row.order = common::PadLeft(number(row.key4), 3, u"0"_s);
        std::stable_sort(Rows.begin(), Rows.end(), [](const DakRow& a, const DakRow& b) { return a.order < b.order; });
    }
    // Taken again because the added lanes count as rows for the pages.
    m_pages.rows = int(Rows.size());
    countPages();

    // The event's records are the same on every page.
    const QString records = recordText();
    const QString tail = Title + FitText(Heading.text, 10) + (r.heat == 99 ? blanks(2) : RightIn(number(r.heat), 2))
                         + records + RightIn(number(EventNo), 3) + FitText(EventLetter, 1);
    auto twoDigits = [](int key) { return key == 0 || key > 99 ? blanks(2) : RightIn(number(key), 2); };
    QString& Text = m_pages.text;
    Text.reserve(Text.size() + BlockLength * qsizetype(Rows.size() / std::size_t(lanes) + 1));
    // Each pass takes at least one row, since lanes is 1 or more, so the loop ends.
    for (std::size_t start = 0; start < Rows.size();) {
        int line = 0;
        for (; line < lanes && start + std::size_t(line) < Rows.size(); ++line) {
            const DakRow& row = Rows[start + std::size_t(line)];
            Text += twoDigits(row.key1) + FitText(row.name, 19) + RightIn(row.mark, 10) + twoDigits(row.key4);
        }
        // Fills the block up to ten rows, so the tail starts at the same position on every page:
        // with 8 lanes written, 66 blanks follow.
        Text += blanks(33 * (MaxLanes - line));
        Text += tail;
        start += std::size_t(line);
    }
}

} // namespace

// Works out how many lines and characters the board holds. Zero settings are replaced by defaults
// in the caller's record, not in a copy. teamScores changes only the fixed-digit message length.
DakGeometry DaktronicsGeometry(database::ProgramSettingsRecord& s, bool teamScores)
{
    if (s.ScoreboardRows == 0)
        s.ScoreboardRows = 30;
    if (s.ScoreboardColumns == 0)
        s.ScoreboardColumns = 80;
    if (s.ScoreboardLineGap == 0)
        s.ScoreboardLineGap = 1;
    if (s.ScoreboardFontHeight == 0)
        s.ScoreboardFontHeight = 7;
    if (s.ScoreboardFontWidth == 0)
        s.ScoreboardFontWidth = 5;
    DakGeometry g;
    // The last line needs no gap below it, so one gap is added before dividing: 30 rows with a
    // 7-high font and gap 1 give 31 / 8 = 3 lines. The width uses the same rule: 81 / 6 = 13.
    g.displayLines = std::max(1, (s.ScoreboardRows + s.ScoreboardLineGap) / (s.ScoreboardFontHeight + s.ScoreboardLineGap));
    g.lineWidth = (s.ScoreboardColumns + 1) / (s.ScoreboardFontWidth + 1);
    // Two lines go to the title and the heading; at least one is left for rows.
    g.linesPerPage = std::max(1, g.displayLines - 2);
    if (s.ScoreboardKind == u"DAKM"_s && s.ScoreboardDoubleColumn) {
        // Keeps at least 2 columns between the halves, and an odd width goes to the gap: 40 gives
        // halves of 19 and gap 2, 41 gives 19 and gap 3.
        const int half = (g.lineWidth - 2) / 2;
        g.columnGap = g.lineWidth - 2 * half;
        g.nameWidth = half - 13;
        g.rowsPerPage = 2 * g.linesPerPage;
    } else {
        g.nameWidth = g.lineWidth - 13;
        g.rowsPerPage = g.linesPerPage;
    }
    if (s.ScoreboardKind == u"DAKF"_s) {
        // The board has one to ten lanes; a page block has room for ten.
        g.nameWidth = 10;
        g.linesPerPage = std::clamp(int(s.ScoreboardResultRows), 1, MaxLanes);
        g.rowsPerPage = g.linesPerPage;
        // 614 is the 8-character head and one page block of 606.
        g.messageLength = teamScores ? 284 : 614;
    } else if (g.displayLines < 3) {
        // 108 is the 8-character head with its blank line of 100.
        g.messageLength = g.linesPerPage * LineLength + 108;
    } else {
        g.messageLength = s.ScoreboardKind == u"DAKS"_s ? 408 : g.linesPerPage * LineLength + 408;
    }
    return g;
}

// The first test that matches decides the code. The sequence is cut to its last digit so the head
// keeps its length, and boards other than DAKF get a blank line after it.
QString DaktronicsHead(const QString& boardCode, int sequence, int kind, bool awardsOnly, bool teamScores)
{
    QString head = u"\r"_s + QString::number(sequence % 10);
    if (boardCode != u"DAKF"_s)
        return head + u"0120  "_s + blanks(LineLength);
    if (kind == 2)
        return head + u"0220  "_s;
    if (teamScores && kind == 3)
        return head + u"0320  "_s;
    if (teamScores && kind == 4)
        return head + u"0420  "_s;
    if (awardsOnly)
        return head + u"0520  "_s;
    return head + u"0120  "_s;
}

QString DakCentredLine(const QString& text, int width)
{
    return FitText(CentredIn(text, width), LineLength);
}

// Builds the heading line and, for ordinary events, the prefix and letter of the round. For
// combined events and their sub-events these two are left as DakHeading starts them.
DakHeading DaktronicsHeading(const DakHeadingFacts& f, const reports::MainLanguageLabels& labels)
{
    auto label = [&labels](const char* key) { return labels.label(QString::fromLatin1(key)); };
    const bool fixedDigit = f.boardCode == u"DAKF"_s;
    const bool small = f.boardCode == u"DAKS"_s;
    DakHeading h;
    QString& text = h.text;
    if (f.trackOrField == u"M"_s && !f.subEvent) {
        text = label("l_totalscores");
    } else if (f.subEvent) {
        QString word = f.subTrackOrField == u"T"_s ? label("l_section")
                       : f.subTrackOrField == u"F"_s ? label("l_flight")
                                                     : QString();
        if (small)
            word = word.left(1);
        text = word + Blank + number(f.heat);
        // Heat 99 is no real heat number, so the text with the number is replaced, not extended.
        if (f.heat == 99 && f.kind == 2)
            text = small ? label("l_results") : label("l_completeresults");
        else if (f.kind == 2)
            text += Blank + label("l_results");
        text = text.left(LineLength);
    } else {
        const bool lastRound = f.round == f.rounds || f.rounds == 1;
        if (f.trackOrField == u"T"_s)
            text = lastRound ? label("l_section") : label("l_heat");
        else if (f.trackOrField == u"F"_s)
            text = label("l_flight");
        text += Blank + number(f.heat);
        if (f.heat == 99)
            text = small ? label("l_results") : label("l_completeresults");
        else if (f.kind == 2)
            text += Blank + label("l_results");
        struct Rule {
            bool applies;
            const char* word;
            const char* prefix;
            const char* letter;
        };
        // The first rule that applies wins, and the order matters: in round 1 of 2 both prelims
        // and semis match, and prelims must be taken. With 4 rounds the result is pre_, qtr_,
        // sem_, fin_.
        const Rule rules[] = {
            {lastRound, "l_finals", "fin_", "F"},
            {f.round == 1 && f.rounds > 1, "l_prelims", "pre_", "P"},
            {f.rounds - f.round == 1, "l_semis", "sem_", "S"},
            {f.round == 2 && f.rounds == 4, "l_qtrs", "qtr_", "Q"},
        };
        for (const Rule& rule : rules) {
            if (!rule.applies)
                continue;
            if (!small)
                text += Blank + label(rule.word);
            h.prefix = QString::fromLatin1(rule.prefix);
            h.letter = QString::fromLatin1(rule.letter);
            break;
        }
    }

    // The fixed-digit board has 10 characters, so the round's name replaces the longer text; the
    // heat number has its own field in the page tail.
    if (fixedDigit) {
        if (f.awardsOnly)
            text = label("l_awards");
        else if (h.letter == u"F"_s)
            text = label("l_finals");
        else if (h.letter == u"P"_s)
            text = label("l_prelims");
        else if (h.letter == u"S"_s)
            text = label("l_semis");
        else if (h.letter == u"Q"_s)
            text = label("l_qtrs");
        text = FitText(text, 10);
        return h;
    }
    if (f.awardsOnly)
        text = label("l_awards");
    const bool results = f.heat == 99 || f.kind == 2;
    // Shortens the words to letters to fit the small board. The words are English, so labels in
    // another language stay as they are unless they contain them.
    if (small && results) {
        const char* const words[][2] = {
            {"Section", "S"}, {"Heat", "H"}, {"Flight", "F"}, {"Finals", "F"}, {"Prelims", "P"}};
        for (const auto& w : words)
            text = common::ReplaceText(text, QString::fromLatin1(w[0]), QString::fromLatin1(w[1]), 1, -1, true);
    }
    // Boards under 24 characters lose the long heat words but keep the round's name: Section 2
    // Finals becomes S 2 Finals.
    if (results && f.lineWidth < 24) {
        const char* const words[][2] = {{"Section", "S"}, {"Heat", "H"}, {"Flight", "F"}};
        for (const auto& w : words)
            text = common::ReplaceText(text, QString::fromLatin1(w[0]), QString::fromLatin1(w[1]), 1, -1, true);
    }
    text = DakCentredLine(text, f.lineWidth);
    return h;
}

std::optional<DakPages> BuildDaktronicsPages(database::MeetSession& session, database::ProgramSettingsRecord& settings,
                                             const reports::MainLanguageLabels& labels, DakRequest& request,
                                             int sequence, ui::Prompt& prompt)
{
    return DakBuilder(session, settings, labels, request, sequence, prompt).build();
}

DakPages BuildDaktronicsTeamScorePages(database::MeetSession& session, database::ProgramSettingsRecord& settings,
                                       const reports::MainLanguageLabels& labels, int kind, int division, int page,
                                       int sequence, ui::Prompt& prompt)
{
    const bool fixedDigit = settings.ScoreboardKind == u"DAKF"_s;
    const bool small = settings.ScoreboardKind == u"DAKS"_s;
    DakPages pages;
    pages.geometry = DaktronicsGeometry(settings, true);
    const DakGeometry& g = pages.geometry;
    pages.text = DaktronicsHead(settings.ScoreboardKind, sequence, kind, false, true);
    pages.alwaysCycle = small;

    // Kind 3 asks for F; every other kind gives M.
    const QString gender = kind == 3 ? u"F"_s : u"M"_s;
    // The standings the run screen's team-score panel shows: in a dual meet its pairings.
    common::GridArray scores;
    int throughEvent = 0;
    const bool scored = run::scoring::TeamStandings(scores, throughEvent, gender, division, nullptr, session, prompt);
    const int teams = scored ? scores.rowCount() : 0;
    // A failed calculation leaves an empty grid and 0 teams; the text is still built from it, so
    // the board gets a message.
    if (!scored)
        scores = common::GridArray();
    const TeamScorePageContext context{session.services(), labels,
                                       settings.ScoreboardKind == u"DAKM"_s && settings.ScoreboardDoubleColumn};
    pages.text += BuildScoreboardTeamScores(scores, gender, division, small, fixedDigit, teams, g.lineWidth, page,
                                            g.rowsPerPage, context);

    // At most 99 teams are shown: the pages count no more.
    const int shown = std::min(teams, 99);
    // Page 0 means all teams, so their number counts; a single page always counts as full.
    pages.rows = teams == 0 ? 0 : page == 0 ? shown : g.rowsPerPage;
    // The small board shows its head and then one team a page.
    pages.pageCount = small ? 1 + shown : pageCountOf(pages.rows, g.rowsPerPage);
    // The same extra pages as in countPages, for boards that cannot show head and rows together.
    if (g.displayLines == 1)
        pages.pageCount += 2;
    else if (g.displayLines == 2)
        pages.pageCount += 1;
    return pages;
}

} // namespace velmora::devices
