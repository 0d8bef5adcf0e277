/*
 * Prints mailing, registration and competitor labels for a meet by filling a label table that a
 * report template then prints. PrintMailRegLabels checks the request, loads the chosen rows into
 * MailLabelTables, lets MailLabelStep turn them into label lines with a sort key each, stores them
 * in labelaward and runs the report. Loading comes first, since the writing methods look up teams,
 * athletes, events and relays in those tables. The writing methods share one list of rows with a
 * running count, and some sort keys are made from that count, so coach labels are written after
 * the athletes' labels.
 */
#include "labels/MailRegLabels.h"

#include "common/EventTitles.h"
#include "common/ListHelpers.h"
#include "common/MarkDisplay.h"
#include "common/MeetServices.h"
#include "common/Names.h"
#include "common/SeedMarks.h"
#include "common/TextHelpers.h"
#include "database/MeetSession.h"
#include "labels/LabelRun.h"
#include "platform/db/Database.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Prompt.h"
#include "reports/ReportPrinting.h"
#include "platform/errors/WriteRefusal.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace velmora::labels {

using namespace Qt::StringLiterals;

namespace {

// The result has exactly `width` characters: a width of 5 makes "AB" into "AB   " and "ABCDEFG"
// into "ABCDE". Sort keys are joined from such pieces, so each part begins at a fixed column and a
// plain text comparison orders them part by part.
QString padCut(const QString& text, int width) { return (text + QString(width, u' ')).left(width); }
// Keys are compared as text, so numbers need leading zeros: "00009" sorts before "00010", while
// "9" would sort after "10".
QString zeros(qint64 n, int width) { return common::PadLeft(QString::number(n), width, u"0"_s); }
bool blank(const QString& text) { return text.trimmed().isEmpty(); }
// A line with nothing to print becomes one space, so the line columns of a stored label never hold
// an empty text.
QString orBlank(const QString& line) { return blank(line) ? u" "_s : line; }
bool unattached(const QString& abbr)
{
    // The check gets a copy, so the caller's abbreviation stays as it is whatever the check does
    // with its argument.
    QString copy = abbr;
    return common::IsUnattachedAbbr(copy);
}
// "Team-CA" when the team has an association code.
QString withCode(const QString& teamText, const QString& code)
{
    return blank(code) ? teamText : teamText.trimmed() + u"-"_s + code;
}

// A mailing address read from the columns `prefix` + addr1, addr2, prov, city, state, zip and
// cntry: its street lines and its city line ("City, ST 12345 Country").
struct MailAddress {
    QString addr1, addr2, prov, city;

    // The street lines that are filled, then the city line, each on the line after `n`.
    void appendTo(QStringList& lines, int& n) const
    {
        for (const QString& field : {addr1, addr2, prov})
            if (!field.isEmpty())
                lines[++n] = field;
        lines[++n] = city;
    }
    // No street line or no city line: left out unless labels without an address are asked for.
    bool missing() const { return (addr1.isEmpty() && addr2.isEmpty() && prov.isEmpty()) || blank(city); }
};

MailAddress readAddress(const db::Row& row, const QString& prefix)
{
    MailAddress a{row.text(prefix + u"addr1"_s).trimmed(), row.text(prefix + u"addr2"_s).trimmed(),
                  row.text(prefix + u"prov"_s).trimmed(), row.text(prefix + u"city"_s).trimmed()};
    // "Reno", "NV", "89501" and "USA" become "Reno, NV 89501 USA". A part that is empty brings no
    // separator with it, and a country of "---" counts as not filled.
    if (const QString state = row.text(prefix + u"state"_s).trimmed(); !state.isEmpty())
        a.city += u", "_s + state;
    if (const QString zip = row.text(prefix + u"zip"_s).trimmed(); !zip.isEmpty())
        a.city += u" "_s + zip;
    if (const QString country = row.text(prefix + u"cntry"_s).trimmed(); !country.isEmpty() && country != u"---"_s)
        a.city += u" "_s + country;
    return a;
}

// An entry or relay that counts: scratches (or the undeclared) and alternates only when asked for.
bool taken(const db::Row& row, bool scratches, bool alternates, bool declaration)
{
    // Under the declaration method a row counts when Dec_stat starts with "D", so an empty
    // Dec_stat leaves it out. Otherwise a row counts unless Scr_stat is set. Asking for scratches
    // skips both tests.
    if (!scratches) {
        if (declaration ? !row.text(u"Dec_stat"_s).startsWith(u'D') : row.toBool(u"Scr_stat"_s))
            return false;
    }
    return alternates || !row.toBool(u"Alt_stat"_s);
}

QString eventNumberPrefix(const db::Row& event)
{
    // Event 12 with letter "A" gives "#12A " and without a letter "#12 ": the trim drops a blank
    // letter before the single separating space is added.
    return (u"#"_s + QString::number(event.toInt(u"Event_no"_s)) + event.text(u"Event_ltr"_s)).trimmed() + u" "_s;
}

QString eventTitle(const db::Row& event, bool shortForm, const common::MeetServices& services)
{
    return common::FormatEventTitle(event.text(u"Event_sex"_s), float(event.toDouble(u"Event_dist"_s)),
                                    event.text(u"Event_stroke"_s), event.toInt(u"Low_age"_s), event.toInt(u"High_Age"_s),
                                    event.toInt(u"Div_no"_s), event.text(u"Res_Meas"_s), event.text(u"event_note"_s),
                                    event.text(u"Event_Type"_s), event.text(u"Ind_rel"_s), event.toInt(u"Relay_size"_s),
                                    true, shortForm, false, services);
}

QString legKey(qint64 relayNo, const QString& round, int position)
{
    // Relay 12, round "F", position 3 gives "12|F|3". load() stores the legs under this key and
    // WriteRelayLabels asks for them with it, so both have to build it here.
    return QString::number(relayNo) + u'|' + round + u'|' + QString::number(position);
}

} // namespace

MailLabelLayout MailLabelLayoutOf(int kind, int stock)
{
    MailLabelLayout layout;
    const bool registration = kind == AthleteRegistration || kind == TeamRegistration;
    // Small stocks choose the template by kind and keep the line counts a new MailLabelLayout
    // starts with.
    const auto small = [&](const char* suffix) {
        const QString base = kind == CompetitorLabels ? u"zorvlabelcompno"_s
                             : registration           ? u"zorvlabelreg"_s
                                                      : u"zorvlabelaward"_s;
        layout.templateName = base + QString::fromLatin1(suffix);
    };
    // Large stocks use the award template for every kind. `lineCount` is the number of lines the
    // stock is laid out for, while the buffer has 19 lines, so a label can be filled past
    // `lineCount` without running off the list.
    const auto large = [&](const char* suffix, int lines) {
        layout.templateName = u"zorvlabelaward"_s + QString::fromLatin1(suffix);
        layout.lineCount = lines;
        layout.bufferLines = 19;
        layout.largeStock = registration;
    };
    switch (stock) {
    case 1: small("2x10"); break;
    case 2: large("2x7", 7); break;
    case 3: large("2x5", 11); break;
    case 4: large("2x3", 19); break;
    case 5: small("a4"); break;
    case 6: small("a4aus"); break;
    case 7: small("dot1x"); break;
    default: small("3x10"); break;
    }
    return layout;
}

QString AssociationCode(const QString& lsc, int meetType, bool birthDateRanges)
{
    // The result is two characters on every path, because it leads the sort key when labels are
    // sorted by association and team. Two spaces mean no code, and withCode() then leaves the team
    // text alone.
    if (meetType != 2 || !birthDateRanges)
        return u"  "_s;
    // Padding before the cut makes a one-letter code "C" into "C ". A code of "00" counts as none.
    const QString code = (lsc + u"  "_s).left(2);
    return code == u"00"_s ? u"  "_s : code;
}

int DivisionNumberOf(const common::GridArray& divisions, const QString& comboText)
{
    // The abbreviation is taken from the first three characters of the combo text, so whatever
    // follows them does not affect the match.
    const QString abbr = comboText.left(3).trimmed();
    if (abbr.isEmpty() || divisions.rowCount() == 0)
        return 0;
    // Row 0 is passed over. Column 0 holds the abbreviation and column 1 the number; the first
    // match wins, and 0 means that none was found.
    for (int r = 1; r <= divisions.lastRow(); ++r)
        if (divisions.text(r, 0).trimmed() == abbr)
            return int(common::LeadingNumber(divisions.text(r, 1)));
    return 0;
}

LabelQuery AthleteSelectionQuery(const MailLabelChoices& o, int lowAge, int highAge)
{
    LabelQuery q;
    q.sql = u"SELECT * FROM athlete "_s;
    if (o.sex == 1 || o.sex == 2) {
        q.sql += u"WHERE ath_sex = ? "_s;
        q.values << (o.sex == 1 ? u"F"_s : u"M"_s);
    } else {
        // Any other choice of sex still asks for F or M, so athletes with something else in
        // ath_sex are left out.
        q.sql += u"WHERE (ath_sex = 'F' OR ath_sex = 'M') "_s;
    }
    // The age conditions are added only for a real limit. At 0 and 109 they are absent, so
    // athletes without an age are selected too, whereas a comparison in SQL would drop a null age.
    if (lowAge > 0) {
        q.sql += u"AND ath_age >= ? "_s;
        q.values << lowAge;
    }
    if (highAge < 109) {
        q.sql += u"AND ath_age <= ? "_s;
        q.values << highAge;
    }
    if (o.teamNo > 0) {
        q.sql += u"AND team_no = ? "_s;
        q.values << o.teamNo;
    }
    // WriteAthleteLabels relies on the alphabetical order here: for that sort its key can be just
    // the running count.
    q.sql += o.secondSort == SortAlphabetical ? u"ORDER BY last_name, first_name, initial"_s
                                              : u"ORDER BY home_zip, last_name, first_name, initial"_s;
    return q;
}

LabelQuery TeamSelectionQuery(const MailLabelChoices& o)
{
    LabelQuery q;
    q.sql = u"SELECT * FROM team "_s;
    // A chosen team takes precedence, and the division is then not looked at. With neither chosen,
    // every team is selected.
    if (o.teamNo > 0) {
        q.sql += u"WHERE team_no = ? "_s;
        q.values << o.teamNo;
    } else if (o.divisionNo > 0) {
        q.sql += u"WHERE team_div = ? "_s;
        q.values << o.divisionNo;
    }
    q.sql += o.secondSort == SortAlphabetical ? u"ORDER BY team_name"_s : u"ORDER BY team_zip"_s;
    return q;
}

void MailLabelTables::load(db::Database& meet, const MailLabelChoices& o, bool eventRows, bool entryRows)
{
    const MailLabelLayout layout = MailLabelLayoutOf(o.kind, o.stock);
    int lowAge = 0, highAge = 109;
    // 0 and 109 stand for no limit. Once either box is filled both are read, and an upper age that
    // comes out as 0 is put back to 109; the query would otherwise ask for ages of at most 0.
    if (!o.lowAge.trimmed().isEmpty() || !o.highAge.trimmed().isEmpty()) {
        lowAge = int(common::LeadingNumber(o.lowAge.trimmed()));
        highAge = int(common::LeadingNumber(o.highAge.trimmed()));
        if (highAge == 0)
            highAge = 109;
    }
    const LabelQuery teamQuery = TeamSelectionQuery(o);
    teams = meet.select(teamQuery.sql, teamQuery.values);
    // The index holds positions in `teams`, so that list must not be reordered or shortened after
    // loading. If a team number occurs twice, the first row in query order is the one found.
    for (qsizetype i = 0; i < qsizetype(teams.size()); ++i)
        if (!teamIndex.contains(teams[std::size_t(i)].toLong(u"Team_no"_s)))
            teamIndex.insert(teams[std::size_t(i)].toLong(u"Team_no"_s), i);
    const LabelQuery athleteQuery = AthleteSelectionQuery(o, lowAge, highAge);
    athletes = meet.select(athleteQuery.sql, athleteQuery.values);
    // The same holds for positions in `athletes`, except that a repeated number replaces the
    // earlier position, so the last row is the one found.
    for (qsizetype i = 0; i < qsizetype(athletes.size()); ++i)
        athleteIndex.insert(athletes[std::size_t(i)].toLong(u"Ath_no"_s), i);
    // Events, relays and legs serve relay labels and the event lines of large registration stock.
    // Other runs stop here and leave those tables empty.
    if (!eventRows && o.kind != RelayRegistration && !layout.largeStock)
        return;
    for (db::Row& e : meet.select(u"SELECT * FROM Event"_s))
        events.insert(e.toLong(u"Event_ptr"_s), std::move(e));
    // Sorting by rowid within the team fixes the order in which a team's relays get their labels.
    for (db::Row& r : meet.select(u"SELECT * FROM Relay ORDER BY Team_no, rowid"_s)) {
        const qint64 relayNo = r.toLong(u"Relay_no"_s);
        // The copy for lookup by number has to be made before the row is moved into its team's
        // list below.
        if (!relayOfNumber.contains(relayNo))
            relayOfNumber.insert(relayNo, r);
        relaysOfTeam[r.toLong(u"Team_no"_s)].push_back(std::move(r));
    }
    for (db::Row& leg : meet.select(u"SELECT * FROM RelayNames ORDER BY Ath_no, rowid"_s)) {
        const QString key = legKey(leg.toLong(u"Relay_no"_s), leg.text(u"Event_round"_s), leg.toInt(u"Pos_no"_s));
        // The first row for a relay, round and position is kept. A leg row without an athlete is
        // stored as -1, which differs from the 0 that WriteRelayLabels gets when there is no row
        // at all.
        if (!legAthlete.contains(key))
            legAthlete.insert(key, leg.isNull(u"Ath_no"_s) ? -1 : leg.toLong(u"Ath_no"_s));
        legsOfAthlete[leg.toLong(u"Ath_no"_s)].push_back(std::move(leg));
    }
    // Entry rows are kept only when the caller wants them. PrintMailRegLabels turns this off when
    // ReadEntryLines will make the lines straight from the query.
    if (layout.largeStock && entryRows)
        for (db::Row& e : meet.select(u"SELECT * FROM Entry ORDER BY Ath_no, rowid"_s))
            entriesOfAthlete[e.toLong(u"Ath_no"_s)].push_back(std::move(e));
}

const db::Row* MailLabelTables::team(qint64 teamNo) const
{
    // Null means the number is not among the selected teams, which includes teams shut out by the
    // team or division choice. The pointer is into `teams` and lasts as long as that list is
    // unchanged.
    const auto it = teamIndex.constFind(teamNo);
    return it == teamIndex.cend() ? nullptr : &teams[std::size_t(*it)];
}

const db::Row* MailLabelTables::athlete(qint64 athNo) const
{
    // An athlete outside the chosen sex, ages or team was not loaded, so a relay leg naming one
    // gets null here.
    const auto it = athleteIndex.constFind(athNo);
    return it == athleteIndex.cend() ? nullptr : &athletes[std::size_t(*it)];
}

int MailLabelStep::CopiesOf(const QString& box)
{
    // Values of 0 or less count as one copy, and -1 reports a number above the limit, which
    // PrintMailRegLabels refuses. 2.5 gives 2 and 32767.5 gives -1. A value such as 0.4 rounds to
    // 0, which WriteAthleteLabels raises to 1.
    const double value = common::LeadingNumber(box.trimmed());
    if (value <= 0)
        return 1;
    const double copies = std::nearbyint(value); // a half to the even number
    return copies > 32767 ? -1 : int(copies);
}

void MailLabelStep::WriteTeamLabels()
{
    const common::MeetSettingsRecord& s = services.settings();
    const bool registration = choices.kind == TeamRegistration;
    for (const db::Row& team : tables.teams) {
        QStringList lines(layout.bufferLines, u" "_s);
        int n = 0;
        const QString code = AssociationCode(team.text(u"Team_lsc"_s), s.Meet_meettype, s.usedivision_birthdateranges);
        const QString teamLine = withCode(common::GetTeamNameCased(team, s), code);
        if (registration) {
            lines[0] = teamLine;
            lines[1] = team.text(u"Team_abbr"_s);
        } else {
            const QString head = team.text(u"Team_head"_s) + u" "_s;
            const bool hasHead = !blank(head);
            const MailAddress address = readAddress(team, u"Team_"_s);
            // The head gets a line of its own while addr2 or prov is empty, and shares the team's
            // line when both are filled. Either way the label takes at most five lines: head,
            // team, two street lines and city, or team with head, three street lines and city.
            if (address.addr2.isEmpty() || address.prov.isEmpty()) {
                if (hasHead)
                    lines[n++] = head;
                lines[n] = teamLine;
            } else {
                lines[n] = hasHead ? teamLine + u" - "_s + head : teamLine;
            }
            address.appendTo(lines, n);
            // Skipping before the count is raised keeps the keys without gaps and lets a run that
            // leaves out every team end with a count of 0.
            if (!choices.checked(IncludeNoAddress) && address.missing())
                continue;
        }
        ++rows.count;
        QStringList fields;
        // value() gives an empty text past the end of the buffer, so a `lineCount` above
        // `bufferLines` would give blank lines and not a failure.
        for (int i = 0; i < layout.lineCount; ++i)
            fields << padCut(orBlank(lines.value(i)), 55);
        // The key is the running count alone, so the labels keep the order of the team query.
        rows.labels.push_back({fields, zeros(rows.count, 5)});
    }
}

void MailLabelStep::WriteRelayLabels()
{
    const common::MeetSettingsRecord& s = services.settings();
    const bool scratches = choices.checked(IncludeScratches);
    for (const db::Row& team : tables.teams) {
        const qint64 teamNo = team.toLong(u"Team_no"_s);
        const auto relays = tables.relaysOfTeam.constFind(teamNo);
        if (relays == tables.relaysOfTeam.cend())
            continue;
        const QString abbr = team.text(u"Team_abbr"_s);
        const QString teamName = unattached(abbr) && s.suppress_UNATeamName ? u" "_s : team.text(u"Team_name"_s);
        const QString code = AssociationCode(team.text(u"Team_lsc"_s), s.Meet_meettype, s.usedivision_birthdateranges);
        for (const db::Row& relay : *relays) {
            // Alternate relays count whether or not alternates were asked for; only scratches
            // depend on the choice.
            if (!taken(relay, scratches, true, s.use_declarationmethod))
                continue;
            QStringList lines(layout.bufferLines, u" "_s);
            const qint64 relayNo = relay.toLong(u"Relay_no"_s);
            const QString letter = relay.text(u"Team_ltr"_s);
            // With the suppress setting relay A shows as "SHK", while relay B shows as "SHK 'B'".
            const QString abbrAndLetter =
                letter == u"A"_s && s.suppress_Arelay ? abbr.trimmed() : abbr.trimmed() + u" '"_s + letter + u"'"_s;
            const auto teamLine = [&](const QString& name) {
                // A name "Sharks" with code "CA", abbreviation "SHK" and letter "B" gives
                // "Sharks-CA (SHK 'B')", provided the casing leaves the name as it is.
                return withCode(common::CaseTeamText(name, s).trimmed(), code) + u" ("_s + abbrAndLetter + u")"_s;
            };
            QString line1 = teamLine(teamName);
            // A name too long for the label gives way to the short name, then to the abbreviation
            // alone, so that the letter always prints.
            QString line1Short, line1Abbr;
            // With no team name or no abbreviation both replacements stay empty, and they are
            // later stored as null. A short name equal to the full one would gain nothing and is
            // left empty too.
            if (!blank(teamName) && !blank(abbr)) {
                const QString shortName = team.text(u"Team_short"_s);
                if (!blank(shortName) && shortName.trimmed() != teamName.trimmed())
                    line1Short = teamLine(shortName);
                line1Abbr = withCode(abbrAndLetter, code);
            }
            const auto event = tables.events.constFind(relay.toLong(u"Event_ptr"_s));
            if (event == tables.events.cend())
                continue;
            const int rounds = event->toInt(u"Event_rounds"_s);
            // The same choice of round is made in EventLineOf: "P" for an event with more than one
            // round, else "F". It selects the heat and lane as well as the leg rows.
            const QString round = rounds > 1 ? u"P"_s : u"F"_s;
            if (choices.checked(IncludeHeatLane)) {
                qint32 heat = 0, lane = 0;
                common::GetHeatLaneFields(relay, heat, lane, rounds, round);
                if (heat > 0 && lane > 0) {
                    const QString heatLane = u" "_s + QString::number(heat) + u"/"_s + QString::number(lane);
                    // Heat and lane go on the replacements as well, or they would vanish when a
                    // shorter line is used. The empty ones are passed over so that they stay
                    // empty.
                    for (QString* line : {&line1, &line1Short, &line1Abbr})
                        if (!line->isEmpty())
                            *line += heatLane;
                }
            }
            lines[0] = line1;
            const QString letterKey = event->text(u"Event_ltr"_s).isEmpty() ? u" "_s : event->text(u"Event_ltr"_s).left(1);
            // Relays sort by team, then event number, then event letter. The space for a missing
            // letter keeps the width and puts event 005 ahead of 005A.
            const QString key = padCut(teamName.toUpper(), 30) + zeros(event->toInt(u"Event_no"_s), 3) + letterKey;
            QString title = eventTitle(*event, false, services);
            if (choices.checked(IncludeEventNo))
                title = eventNumberPrefix(*event) + title;
            lines[1] = title;
            std::array<QString, 8> legs;
            // The first function turns a position into an athlete number, 0 if no leg row exists,
            // and the second turns that number into a row or null.
            common::GetRelayLegName(
                legs, 8, [&](int position) { return tables.legAthlete.value(legKey(relayNo, round, position), 0); },
                [&](qint64 athNo) { return tables.athlete(athNo); }, false, false, s);
            const int pairs = layout.lineCount > 5 ? 4 : 3;
            for (int p = 0; p < pairs; ++p)
                lines[2 + p] = legs[std::size_t(2 * p)] + u"  "_s + legs[std::size_t(2 * p + 1)];
            ++rows.count;
            QStringList fields;
            for (const QString& line : lines)
                fields << orBlank(line.left(65));
            rows.labels.push_back({fields, key, line1Short.left(65), line1Abbr.left(65)});
        }
    }
}

bool MailLabelStep::EventLineOf(const db::Row& row, const QString& legRound, const QString* relayLetter,
                                ui::Messages& said, AthleteEventLine& line) const
{
    // Makes the event line for an entry, or for a relay when `relayLetter` is given. False means
    // that the row gives no line, because it does not count, its event is unknown or the leg
    // belongs to another round; `line` then still holds its earlier content.
    const common::MeetSettingsRecord& s = services.settings();
    if (!taken(row, choices.checked(IncludeScratches), choices.checked(IncludeAlternates), s.use_declarationmethod))
        return false;
    const auto event = tables.events.constFind(row.toLong(u"Event_ptr"_s));
    if (event == tables.events.cend())
        return false;
    // Titles and keys are the same for every row of an event, so they are made once and kept in
    // `eventLines`. What belongs to a single row must not go into these facts.
    auto facts = eventLines.constFind(event.key());
    if (facts == eventLines.cend()) {
        EventLineFacts made;
        made.rounds = event->toInt(u"Event_rounds"_s);
        made.round = made.rounds > 1 ? u"P"_s : u"F"_s;
        const QString letter = event->text(u"Event_ltr"_s);
        // Event 5 gives "000000000005 " and 5A gives "000000000005A", so events sort as 5, 5A, 12
        // although the keys are text.
        made.key = zeros(event->toInt(u"Event_no"_s), 12) + (letter.isEmpty() ? u" "_s : letter.left(1));
        made.division = event->toInt(u"Div_no"_s);
        made.longTitle = eventTitle(*event, false, services);
        made.shortTitle = eventTitle(*event, true, services);
        if (choices.checked(IncludeEventNo)) {
            made.longTitle = eventNumberPrefix(*event) + made.longTitle;
            made.shortTitle = eventNumberPrefix(*event) + made.shortTitle;
        }
        made.trkField = event->text(u"Trk_Field"_s);
        made.stroke = event->text(u"Event_stroke"_s);
        facts = eventLines.insert(event.key(), made);
    }
    const int rounds = facts->rounds;
    const QString& round = facts->round;
    // A relay can have leg rows for several rounds. Taking only the round chosen for the event
    // keeps a leg stored for "P" off the label when the event uses "F".
    if (relayLetter && round != legRound)
        return false;
    qint32 heat = 0, lane = 0;
    common::GetHeatLaneFields(row, heat, lane, rounds, round);
    const int division = facts->division;
    line = AthleteEventLine();
    line.longTitle = facts->longTitle;
    line.shortTitle = facts->shortTitle;
    if (relayLetter) {
        // The letter is added to this line's copies of the titles, since the kept facts serve the
        // other relays of the event.
        const QString tail = u" '"_s + (relayLetter->isEmpty() ? u" "_s : relayLetter->left(1)) + u"'"_s;
        line.longTitle += tail;
        line.shortTitle += tail;
    }
    common::SeedMark seed;
    seed.mark = u"0.00"_s;
    // Without a seed mark the line still counts, with its titles but with no mark, status or key
    // filled in.
    if (!common::GetSeedMark(row, round, rounds, seed, services, said))
        return true;
    const QChar decimal = services.formats().separatorInUse();
    line.mark = common::FormatMark(float(common::LeadingNumber(seed.mark, decimal)), facts->trkField, seed.course,
                                   facts->stroke, u" "_s, false, false, false, false, services);
    line.blank = u" "_s;
    // A scratch takes precedence over an alternate, so one of the two words shows at most. With
    // heat 2 and lane 5 an alternate reads "ALT 2/5".
    if (seed.scratched)
        line.status = u"SCR "_s;
    else if (seed.alternate)
        line.status = u"ALT "_s;
    if (choices.checked(IncludeHeatLane) && heat > 0 && lane > 0)
        line.status += QString::number(heat) + u"/"_s + QString::number(lane);
    if (s.Meet_meettype == 4 && division > 0) {
        const auto found = services.findDivision(division);
        const QString abbr = found ? found->abbr : u" "_s;
        // The division abbreviation follows whatever status there is, as in "2/5 JV", or stands
        // alone. A division that is not found adds just a space.
        line.status = blank(line.status) ? abbr : line.status + u" "_s + abbr;
    }
    line.key = facts->key;
    return true;
}

void MailLabelStep::ReadEntryLines(db::Database& meet)
{
    // Needs loaded tables: `athleteIndex` tells which entries matter, and `events` supplies the
    // titles. One pass over the whole Entry table serves all athletes.
    entryLines.clear();
    // Each row is made into its line while it is at hand: the rows are not kept.
    db::Query entries = meet.query(u"SELECT * FROM Entry ORDER BY Ath_no, rowid"_s);
    AthleteEventLine line;
    while (entries.next()) {
        const db::Row& entry = entries.row();
        const qint64 athNo = entry.toLong(u"Ath_no"_s);
        if (!tables.athleteIndex.contains(athNo))
            continue;
        // The athlete's record is made even if no line comes of the entry, because `said` has to
        // keep what the seed mark lookup reported.
        EntryLines& of = entryLines[athNo];
        if (EventLineOf(entry, QString(), nullptr, of.said, line))
            of.lines.push_back(line);
    }
    // Set only after the whole pass, and from then on BuildAthleteEventLines takes these lines in
    // place of the kept entry rows.
    entryLinesRead = true;
}

std::vector<AthleteEventLine> MailLabelStep::BuildAthleteEventLines(qint64 athNo) const
{
    // Collects the athlete's own entries, from the lines read ahead or from the kept rows, then
    // adds the relays the athlete has a leg in, and sorts the lot by event.
    std::vector<AthleteEventLine> lines;
    AthleteEventLine line;
    if (entryLinesRead) {
        if (const auto read = entryLines.constFind(athNo); read != entryLines.cend()) {
            lines = read->lines;
            // What the seed marks said, told now, where the athlete's lines are made.
            ui::Messages said = read->said;
            ui::CollectingPrompt into(messages);
            said.show(into);
        }
    } else if (const auto entries = tables.entriesOfAthlete.constFind(athNo); entries != tables.entriesOfAthlete.cend()) {
        for (const db::Row& entry : *entries)
            if (EventLineOf(entry, QString(), nullptr, messages, line))
                lines.push_back(line);
    }
    if (const auto legs = tables.legsOfAthlete.constFind(athNo); legs != tables.legsOfAthlete.cend())
        for (const db::Row& leg : *legs) {
            const auto relay = tables.relayOfNumber.constFind(leg.toLong(u"Relay_no"_s));
            if (relay == tables.relayOfNumber.cend())
                continue;
            const QString letter = relay->text(u"Team_ltr"_s);
            if (EventLineOf(*relay, leg.text(u"Event_round"_s), &letter, messages, line))
                lines.push_back(line);
        }
    // The stable sort keeps lines with equal keys in the order they were added, so an athlete's
    // own entry comes before a relay line with the same key.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const AthleteEventLine& a, const AthleteEventLine& b) { return a.key < b.key; });
    return lines;
}

void MailLabelStep::WriteAthleteLabels()
{
    const common::MeetSettingsRecord& s = services.settings();
    const int kind = choices.kind;
    const bool competitor = kind == CompetitorLabels;
    const bool mailing = kind == AthleteMailingLabels;
    const bool large = kind == AthleteRegistration && layout.largeStock;
    const double compLow = common::LeadingNumber(choices.compLow.trimmed());
    const double compHigh = common::LeadingNumber(choices.compHigh.trimmed());
    // Only competitor labels are printed in several copies. The lower bound of 1 catches a box
    // whose value rounds to 0.
    const int copies = competitor ? std::max(1, CopiesOf(choices.copies)) : 1;
    QHash<const db::Row*, QString> casedTeamNames; // each team's name cased once for all its athletes
    for (const db::Row& a : tables.athletes) {
        // The athlete query knows nothing of divisions. The division choice takes effect here,
        // because an athlete whose team was not selected finds no team and gets no label.
        const db::Row* team = a.isNull(u"Team_no"_s) ? nullptr : tables.team(a.toLong(u"Team_no"_s));
        if (!team)
            continue;
        QStringList lines(layout.bufferLines, u" "_s);
        const qint64 compNo = a.toLong(u"Comp_no"_s);
        lines[0] = common::FormatAthleteName(a.text(u"Last_name"_s), a.text(u"First_name"_s), a.text(u"Initial"_s),
                                             a.text(u"Pref_name"_s), s.Lastname_first, u" "_s, s);
        if (!mailing)
            lines[0] += u"  "_s + common::FormatAgeColumn(a.text(u"Schl_yr"_s), a.toInt(u"Ath_age"_s),
                                                          a.date(u"Birth_date"_s), false, s)
                                       .trimmed();
        QString teamText;
        // Two spaces, the width AssociationCode gives, so a key that begins with the code keeps
        // its columns.
        QString code = u"  "_s;
        const QString abbr = team->text(u"Team_abbr"_s);
        // The hometown or the unattached blank in place of the team.
        const auto teamRules = [&](const QString& name) {
            // A hometown comes before the unattached rule. The result is also used in the sort
            // key, so with hometowns in use the labels are grouped by hometown and not by team
            // name.
            if (s.Use_hometown && !blank(a.text(u"Home_city"_s)))
                return common::FormatLastFirst(a.text(u"Home_city"_s), a.text(u"Home_state"_s), s);
            if (unattached(abbr) && s.suppress_UNATeamName)
                return u" "_s;
            return name;
        };
        if (mailing) {
            int n = 0;
            const MailAddress address = readAddress(a, u"Home_"_s);
            address.appendTo(lines, n);
            if (!choices.checked(IncludeNoAddress) && address.missing())
                continue;
        }
        if (competitor || large) {
            // This lets athletes without a number through if asked for, but the range test below
            // still applies to them: a number of 0 passes only with a low end of 0 or less. Both
            // ends of the range are included.
            if (compNo == 0 && !choices.checked(IncludeNoCompetitorNo))
                continue;
            if (double(compNo) < compLow || double(compNo) > compHigh)
                continue;
            if (compNo > 0)
                lines[1] = u"#"_s + QString::number(compNo);
            auto cased = casedTeamNames.constFind(team);
            if (cased == casedTeamNames.cend())
                cased = casedTeamNames.insert(team, common::CaseTeamText(team->text(u"Team_name"_s), s));
            teamText = teamRules(*cased);
            code = AssociationCode(team->text(u"Team_lsc"_s), s.Meet_meettype, s.usedivision_birthdateranges);
            lines[2] = withCode(teamText, code);
            // Competitor labels show the number above the name, the other way round from
            // registration labels. Without a number the top line is a space.
            if (competitor)
                std::swap(lines[0], lines[1]);
        }
        if (large) {
            const std::vector<AthleteEventLine> events = BuildAthleteEventLines(a.toLong(u"Ath_no"_s));
            const int count = int(events.size());
            if (count == 0 && !choices.checked(IncludeNoEntries))
                continue;
            // The title, mark, blank and status of an event line, made in one text.
            const auto joined = [](const QString& title, const AthleteEventLine& e) {
                QString line;
                line.reserve(title.size() + e.mark.size() + e.blank.size() + e.status.size() + 3);
                line.append(title).append(u' ').append(e.mark).append(u' ').append(e.blank).append(u' ').append(e.status);
                return line;
            };
            const auto single = [&](const AthleteEventLine& e) { return joined(e.longTitle, e); };
            const auto paired = [&](const AthleteEventLine& e) { return joined(e.shortTitle, e); };
            if (count + 3 <= layout.lineCount) {
                for (int i = 0; i < count; ++i)
                    lines[3 + i] = single(events[std::size_t(i)]).left(65);
            } else {
                for (int k = 1; 3 + k <= layout.bufferLines && 2 * k - 1 <= count; ++k) {
                    QString line = paired(events[std::size_t(2 * k - 2)]).trimmed();
                    if (2 * k <= count)
                        line = line.trimmed() + u" - "_s + paired(events[std::size_t(2 * k - 1)]);
                    lines[2 + k] = line.left(65);
                }
            }
        }
        // Competitor and large labels already have their team text. Here it is needed for the
        // printed team line of small registration labels, or merely for the sort key of mailing
        // labels sorted by team.
        if (!competitor && !large && (kind == AthleteRegistration || choices.firstSort == SortByTeam
                                      || choices.firstSort == SortByAssocTeam)) {
            teamText = teamRules(team->text(u"Team_name"_s).toUpper().trimmed());
            code = AssociationCode(team->text(u"Team_lsc"_s), s.Meet_meettype, s.usedivision_birthdateranges);
            if (kind == AthleteRegistration)
                lines[1] = withCode(teamText, code);
            else if (choices.firstSort == SortByTeam && !(unattached(abbr) && s.suppress_UNATeamName))
                lines[0] += u"  ("_s + abbr.trimmed().toUpper() + u")"_s;
        }
        QStringList fields;
        for (const QString& line : lines)
            fields << orBlank(line);
        // Postal code, names and number are brought to fixed widths of 10, 40 and 5, and
        // WriteCoachLabels pads its keys to match them.
        const QString zip = padCut(a.text(u"Home_zip"_s).trimmed().toUpper(), 10);
        const QString names = padCut(a.text(u"Last_name"_s).trimmed().toUpper(), 20)
                              + padCut(a.text(u"First_name"_s).trimmed().toUpper(), 20);
        const QString c5 = zeros(compNo, 5);
        // Any second sort other than alphabetical or postal code falls back to the number.
        const QString second = choices.secondSort == SortAlphabetical ? names
                               : choices.secondSort == SortPostalCode ? zip
                                                                      : c5;
        // Each copy is a label of its own and raises the count. With the alphabetical athlete sort
        // the count is the key, so the query's order holds and copies stay together.
        for (int copy = 0; copy < copies; ++copy) {
            ++rows.count;
            QString key;
            switch (choices.firstSort) {
            case SortByAthlete:
                key = choices.secondSort == SortAlphabetical ? zeros(rows.count, 5)
                      : choices.secondSort == SortPostalCode ? zip
                                                             : c5;
                break;
            case SortByCompetitor: key = c5; break;
            // The "Z" after the 30 characters of team text puts athletes behind the coaches of
            // that team, whose keys have a space in this place.
            case SortByAssocTeam: key = code + padCut(teamText, 30) + u"Z"_s + second; break;
            default: key = padCut(teamText, 30) + u"Z"_s + second; break;
            }
            rows.labels.push_back({fields, key});
        }
    }
}

void MailLabelStep::WriteCoachLabels()
{
    // Coach labels go with athlete registration on small stock only. They must follow
    // WriteAthleteLabels, because keys made from the count alone sort last only if the athletes
    // were counted first.
    if (choices.kind != AthleteRegistration || !choices.checked(IncludeCoaches) || layout.largeStock)
        return;
    const common::MeetSettingsRecord& s = services.settings();
    for (const db::Row& team : tables.teams) {
        const QString code = AssociationCode(team.text(u"Team_lsc"_s), s.Meet_meettype, s.usedivision_birthdateranges);
        const QString teamLine = withCode(common::GetTeamNameCased(team, s), code);
        const QString sortText = unattached(team.text(u"Team_abbr"_s)) && s.suppress_UNATeamName
                                     ? u" "_s
                                     : team.text(u"Team_name"_s).toUpper().trimmed();
        for (int slot = 1; slot <= 10; ++slot) {
            // The ten slots read Team_head, Team_asst and then Team_c3 to Team_c10. Slots without
            // a name give no label.
            const QString field = slot == 1 ? u"Team_head"_s : slot == 2 ? u"Team_asst"_s : u"Team_c"_s + QString::number(slot);
            const QString name = team.text(field).trimmed();
            if (name.isEmpty())
                continue;
            ++rows.count;
            const QString n5 = zeros(rows.count, 5);
            // A coach label goes first among its team's labels where the athletes' keys begin with
            // the team, and after every athlete otherwise.
            QString key;
            const QString teamKey = padCut(sortText, 30) + u" "_s;
            // Tail plus the five digits of the count equals the width of the athletes' second
            // part: 35 + 5 for the names, 5 + 5 for the postal code and 0 + 5 for the number.
            const int tail = choices.secondSort == SortAlphabetical ? 35 : choices.secondSort == SortPostalCode ? 5 : 0;
            if (choices.firstSort == SortByTeam)
                key = teamKey + QString(tail, u' ') + n5;
            else if (choices.firstSort == SortByAssocTeam)
                key = code + teamKey + QString(tail, u' ') + n5;
            else if (choices.firstSort == SortByAthlete && choices.secondSort == SortAlphabetical)
                key = n5;
            else
                key = u"ZZZZZ"_s + n5;
            // A coach label has just two lines, fewer than the athletes' buffers can have, which
            // is why the field list is rebuilt during the insert when the size changes.
            rows.labels.push_back({{u"Coach "_s + name, orBlank(teamLine)}, key});
        }
    }
}

MailLabelOutcome PrintMailRegLabels(MailLabelContext& c, const MailLabelChoices& o)
{
    ui::Prompt& prompt = c.session.prompt();
    // Tested before the database is touched. -1 is the one negative result of CopiesOf, so 0
    // copies is not refused.
    if (o.kind == CompetitorLabels && MailLabelStep::CopiesOf(o.copies) < 0) {
        prompt.message(u"Number of copies of Comp# labels limited to 0 - 32767 !"_s);
        return MailLabelOutcome::Refused;
    }
    db::Database& meet = c.session.MeetDatabase();
    try {
        const bool teams = o.kind == TeamMailingLabels || o.kind == RelayRegistration;
        if (!meet.selectFirst(teams ? u"SELECT * from team"_s : u"SELECT * from athlete"_s)) {
            prompt.message(teams ? u"No teams in database !"_s : u"No athletes in database !"_s);
            return MailLabelOutcome::NoRows;
        }
    } catch (const std::exception& e) {
        prompt.message(u"Error: "_s + errors::failureOfCommand(u"Competitor / Mailing / Registration Labels"_s, e));
        return MailLabelOutcome::Failed;
    }
    const MailLabelLayout layout = MailLabelLayoutOf(o.kind, o.stock);
    const QString path = reports::reportTemplatePath(layout.templateName);
    // Checked before the labels are made, so a missing template leaves the rows already in the
    // label table alone.
    if (!QFileInfo::exists(path)) {
        prompt.message(u"Can't find "_s + path);
        return MailLabelOutcome::TemplateMissing;
    }
    if (!FillLabelReportParameters(c.session, c.printing, u"Labels"_s)) {
        prompt.message(u"Problem entering report parameters !"_s);
        return MailLabelOutcome::ParametersFailed;
    }
    // Shows the creating notice for as long as this object lives, and takes it down on every way
    // out, early returns and exceptions included. It is still up while the report runs at the end.
    // An empty function is skipped.
    struct Creating {
        const std::function<void(bool)>& show;
        explicit Creating(const std::function<void(bool)>& s) : show(s) { if (show) show(true); }
        ~Creating() { if (show) show(false); }
    } creating{c.showCreating};

    db::Database& reportDb = *c.printing.ReportDatabase;
    ui::Messages messages;
    MailLabelRows rows;
    try {
        MailLabelTables tables;
        // The entries' rows are made into event lines as they are read rather than kept.
        const bool eventLinesRead = layout.largeStock && o.kind == AthleteRegistration;
        // Kept entry rows and lines read ahead exclude each other: when ReadEntryLines is to run,
        // load() is told not to keep the entries.
        tables.load(meet, o, false, !eventLinesRead);
        MailLabelStep step{o, tables, c.session.services(), layout, messages, rows};
        if (eventLinesRead)
            step.ReadEntryLines(meet);
        switch (o.kind) {
        case TeamMailingLabels:
        case TeamRegistration: step.WriteTeamLabels(); break;
        case RelayRegistration: step.WriteRelayLabels(); break;
        default:
            step.WriteAthleteLabels();
            step.WriteCoachLabels();
            break;
        }
        // What was gathered while making the labels is shown before the transaction starts, so no
        // message waits on the user with the table half written.
        messages.show(prompt);
        // The rows of a run go in together: a failure leaves the table empty.
        db::Transaction transaction(reportDb);
        // Rows of the previous run go in the same transaction as the new ones arrive, so the two
        // do not mix.
        reportDb.execute(u"DELETE FROM labelaward"_s);
        {
            const db::LayerCheckedWrites checkedWrites(reportDb);
            // The fields of a label, kept while the labels keep their number of lines.
            QStringList fields;
            // -1 matches no label size, so the first label builds the field list.
            qsizetype fieldLines = -1;
            QVariantList values;
            qint32 order = 0;
            // The inner block ends the checked writes before the commit. Order_no counts from 1 in
            // the order the labels were made, apart from the sort key.
            for (const MailLabelRows::Label& label : rows.labels) {
                if (label.lines.size() != fieldLines) {
                    fieldLines = label.lines.size();
                    fields = {u"Order_no"_s};
                    for (qsizetype k = 0; k < fieldLines; ++k)
                        fields << u"line_"_s + QString::number(k + 1);
                    fields << u"sort_field"_s << u"line1_short"_s << u"line1_abbr"_s;
                }
                values.clear();
                values << ++order;
                for (const QString& line : label.lines)
                    values << line;
                values << label.key;
                // An empty replacement line is stored as null, so it can be told from a line with
                // text.
                for (const QString& line : {label.line1Short, label.line1Abbr})
                    values << (line.isEmpty() ? QVariant() : QVariant(line));
                reportDb.insertValues(u"labelaward"_s, fields, values);
            }
        }
        transaction.commit();
    } catch (const std::exception& e) {
        // Messages gathered before the failure are shown ahead of the error itself.
        messages.show(prompt);
        // The failure may have come before the delete above, with an earlier run's labels still in
        // the table, so it is emptied here. If that fails too, the exception is dropped and the
        // first error is the one reported.
        try {
            reportDb.execute(u"DELETE FROM labelaward"_s);
        } catch (const std::exception&) {
        }
        prompt.message(u"Error: "_s + errors::failureOfCommand(u"Competitor / Mailing / Registration Labels"_s, e));
        return MailLabelOutcome::Failed;
    }
    // The choices can leave out every row even though the tables are not empty. The label table
    // has been cleared by now, and nothing is sent to print.
    if (rows.count == 0) {
        prompt.message(u"No data for report !"_s);
        return MailLabelOutcome::NoData;
    }
    reports::ReportRun print;
    print.templateName = layout.templateName;
    print.windowTitle = u"Mailing / Registration Labels"_s;
    print.sortTable = u"labelaward"_s;
    print.useLabelPrinter = true;
        print.pdfFile = c.pdfFile;
    return reports::PrintReport(c.control, c.printing, print, prompt) ? MailLabelOutcome::Printed
                                                                      : MailLabelOutcome::Failed;
}

} // namespace velmora::labels
