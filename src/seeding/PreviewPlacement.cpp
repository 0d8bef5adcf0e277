/*
 * Puts athletes and relays into open lanes of the seeding preview and moves occupants between
 * lanes. It reads the event and its eligible athletes or teams from the meet database into a pick
 * list, then fills an empty row from that list or from an athlete number, or swaps two rows. The
 * heat array, the pick list and the scratch arrays are separate copies in memory, so a placement
 * updates them together; the SQL issued here only selects. A new occupant's number must be in the
 * row before his seed mark is looked up, because the lookup reads its keys from the row. The
 * functions at the end choose row colours and tips.
 */
#include "seeding/PreviewPlacement.h"

#include "common/DecimalSeparator.h"
#include "common/MarkDisplay.h"
#include "common/Names.h"
#include "common/SeedMarks.h"
#include "database/MeetSession.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"
#include "seeding/SeedPreview.h"

#include <QHash>

namespace velmora::seeding {

using namespace common::HeatColumn;
using common::GridArray;
using common::HeatArray;
namespace ec = EligibleColumn;

namespace {

QString s(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// The last argument of leftJustified also cuts, so the result has exactly `width` characters: at
// width 5 "Ann" gets two blanks and "Johnson" becomes "Johns".
QString fixedWidth(const QString& text, int width)
{
    return text.leftJustified(width, QLatin1Char(' '), true);
}

// Gives the form shown in the pick list, such as "3/5" for heat 3, lane 5.
QString heatLane(const HeatArray& heats, int row)
{
    return heats.text(row, Heat).trimmed() + QLatin1Char('/') + heats.text(row, Lane).trimmed();
}

int listRowOf(const GridArray& list, const QString& number)
{
    // An empty number would match a list row whose number is blank, so an open lane must find
    // nothing. The column test covers a list that was never built.
    if (number.isEmpty() || list.rowCount() == 0 || list.columnCount() <= ec::Number)
        return -1;
    for (int r = list.firstRow(); r <= list.lastRow(); ++r)
        if (list.text(r, ec::Number).trimmed() == number)
            return r;
    return -1;
}

// A player put back into the round is no longer counted as scratched.
void unscratch(GridArray& scratches, const QString& number, const QString* letter)
{
    // Row 0 is never touched, and the search goes on after a match so that repeated entries are
    // cleared as well.
    for (int r = std::max(1, scratches.firstRow()); scratches.rowCount() > 0 && r <= scratches.lastRow(); ++r) {
        if (scratches.text(r, 0).trimmed() != number)
            continue;
        // A null letter matches whatever the second column holds, which suits athletes; for relays
        // only the named letter of the team is cleared.
        if (letter && scratches.text(r, 1).trimmed() != *letter)
            continue;
        // The row is blanked, not removed, so the other rows keep their numbers.
        scratches.set(r, 0, s(u" "));
        scratches.set(r, 1, s(u" "));
    }
}

// Tries the system's number format first, then a decimal point, and falls back to 0 when neither
// reads the text.
float numberOf(const QString& text, const common::SystemFormats& formats)
{
    if (const auto value = common::readNumberText(text.trimmed(), formats))
        return value->toSingle();
    // The format is copied so that the session's own setting stays as it is. The second try
    // matters for texts such as the "0.00" set in writeSeedMark, which is written with a point
    // whatever the system uses.
    common::SystemFormats point = formats;
    point.decimalPoint = true;
    if (const auto value = common::readNumberText(text.trimmed(), point))
        return value->toSingle();
    return 0.0f;
}

// The seed mark the new occupant of `row` brings into the round, read from its Entry or Relay
// row; a competitor without one shows the event's no-mark word.
void writeSeedMark(database::MeetSession& session, HeatArray& heats, int row, const PlacementContext& context,
                   const QString& relayLetter)
{
    db::Database& meet = session.MeetDatabase();
    // The keys come from the row itself, so callers must have written Competitor before this runs.
    // For a relay that column holds the team number, and the letter tells the team's relays apart.
    const qint64 eventPtr = common::leadingNumber(heats.value(row, EventPtr));
    const qint64 number = common::leadingNumber(heats.value(row, Competitor));
    const std::optional<db::Row> entry =
        context.kind == QLatin1String("R")
            ? meet.selectFirst(s(u"SELECT * FROM Relay WHERE Event_ptr = ? AND Team_no = ? AND Team_ltr = ?"),
                               {eventPtr, number, relayLetter})
            : meet.selectFirst(s(u"SELECT * FROM Entry WHERE Event_ptr = ? AND Ath_no = ?"), {eventPtr, number});
    common::SeedMark seed;
    // Stays in force when no Entry or Relay row is found, so the competitor is formatted from a
    // mark of 0.
    seed.mark = s(u"0.00");
    ui::Messages messages;
    if (entry)
        common::GetSeedMark(*entry, heats.text(row, Round).trimmed(), context.numRnds, seed, session.services(),
                            messages);
    // Whatever reading the mark reported is collected first and shown here in one go; without an
    // entry nothing was collected.
    messages.show(session.prompt());
    const QString shown = common::FormatMark(numberOf(seed.mark, session.services().formats()), context.trkField,
                                             seed.course, context.evName, s(u"Y"), false, false, false, false,
                                             session.services());
    // The row keeps the mark twice: SeedShown is the formatted text with any exhibition sign in
    // front, SeedText the mark as read, which SplitTeamsAcrossHeats later turns into its sort key.
    heats.set(row, SeedShown, seed.exhibition.trimmed() + shown);
    heats.set(row, SeedText, seed.mark);
    heats.set(row, Spare, s(u" "));
}

// Writes athlete `athlete` into open lane `row` with his team's texts.
void writeAthlete(database::MeetSession& session, HeatArray& heats, int row, const db::Row& athlete)
{
    const common::MeetSettingsRecord& settings = session.MeetSettings();
    // Clearing comes first so that nothing of an earlier occupant survives in columns not written
    // below, such as the team texts when no Team row is found.
    ClearPreviewOccupant(heats, row);
    const qint64 teamNo = athlete.toLong(s(u"Team_no"));
    heats.set(row, TeamNo, QString::number(teamNo));
    heats.set(row, Competitor, QString::number(athlete.toLong(s(u"Ath_no"))));
    heats.set(row, Name,
              fixedWidth(common::FormatAthleteName(athlete.text(s(u"Last_name")), athlete.text(s(u"First_name")),
                                                   athlete.text(s(u"Initial")), athlete.text(s(u"Pref_name")),
                                                   settings.Lastname_first, s(u" "), settings),
                         30));
    heats.set(row, AgeText,
              common::FormatAgeColumn(athlete.text(s(u"Schl_yr")), athlete.toInt(s(u"Ath_age")),
                                      athlete.date(s(u"Birth_date")), false, settings));
    // A missing competition or registration number is stored as one blank, not as an empty text.
    heats.set(row, CompNo, athlete.isNull(s(u"Comp_no")) ? s(u" ") : athlete.text(s(u"Comp_no")));
    heats.set(row, RegNo, athlete.text(s(u"Reg_no")).isEmpty() ? s(u" ") : athlete.text(s(u"Reg_no")));
    const std::optional<db::Row> team = session.MeetDatabase().selectFirst(
        s(u"SELECT Team_abbr, Team_name, Team_short FROM Team WHERE Team_no = ?"), {teamNo});
    if (team) {
        const QString abbr = team->text(s(u"Team_abbr"));
        heats.set(row, TeamAbbr, abbr);
        heats.set(row, TeamName, team->text(s(u"Team_name")));
        const QString shortName = team->text(s(u"Team_short"));
        // A team without a short name shows its abbreviation instead.
        heats.set(row, TeamShort, shortName.trimmed().isEmpty() ? abbr : shortName);
    }
}

// An athlete can be in the round without being on the list, for example when a team filter hid
// him; then there is nothing to mark.
void markListed(GridArray* list, const HeatArray& heats, int row)
{
    if (!list)
        return;
    const int r = listRowOf(*list, heats.text(row, Competitor).trimmed());
    if (r < 0)
        return;
    list->set(r, ec::InRound, s(u"Y"));
    list->set(r, ec::HeatLane, heatLane(heats, row));
}

} // namespace

// Callers must look at `found` before using the ages: it is set only once the event row has been
// read.
PreviewEventFacts ReadPreviewEvent(database::MeetSession& session, qint64 eventPtr)
{
    PreviewEventFacts facts;
    const std::optional<db::Row> event = session.MeetDatabase().selectFirst(
        s(u"SELECT Low_age, High_Age, Multi_age, Event_gender FROM Event WHERE Event_ptr = ?"), {eventPtr});
    if (!event)
        return facts;
    facts.found = true;
    facts.lowAge = event->toInt(s(u"Low_age"));
    facts.highAge = event->toInt(s(u"High_Age"));
    facts.multiAge = event->toBool(s(u"Multi_age"));
    // Trimmed and put in capitals because EligibleAthletes compares it with exactly "M" and "F".
    facts.gender = event->text(s(u"Event_gender")).trimmed().toUpper();
    return facts;
}

// Builds the WHERE clause and its parameters side by side; the question marks are filled by
// position, so each condition must be added together with its values and in the same order.
std::vector<db::Row> EligibleAthletes(database::MeetSession& session, const PreviewEventFacts& event, int teamFilter,
                                      int divNo, bool ageUps, bool widenToToday, const QDate& today)
{
    const common::MeetSettingsRecord& settings = session.MeetSettings();
    QStringList where;
    QVariantList params;
    // Any other gender value adds no condition, so athletes of both sexes qualify.
    if (event.gender == QLatin1String("M") || event.gender == QLatin1String("F")) {
        where << s(u"Ath_Sex = ?");
        params << event.gender;
    }
    if (settings.usedivision_birthdateranges && divNo > 0) {
        // Without usable dates in the division cache the range runs from 1 January 109 years ago
        // to today. Either end is replaced on its own, so a division with only one valid date
        // keeps the default for the other.
        QDate first(today.year() - 109, 1, 1);
        QDate last = today;
        const GridArray& cache = session.DivisionCache();
        // The row count is tested inside the loop condition so that an empty cache is not read.
        for (int r = cache.firstRow(); cache.rowCount() > 0 && r <= cache.lastRow(); ++r) {
            if (cache.text(r, 0).trimmed().toInt() != divNo)
                continue;
            const QDate begin = QDate::fromString(cache.text(r, 3).trimmed(), Qt::ISODate);
            const QDate end = QDate::fromString(cache.text(r, 4).trimmed(), Qt::ISODate);
            if (begin.isValid())
                first = begin;
            // With age-ups allowed and widening asked for, the division's closing date is ignored
            // and the range runs on to today, which lets in athletes younger than the division.
            if (end.isValid() && !(ageUps && widenToToday))
                last = end;
            break;
        }
        where << s(u"Birth_date >= ? AND Birth_date <= ?");
        // A comparison with a null birth date is not true in SQL, so athletes without one are left
        // out of this branch.
        params << first << last;
    } else {
        where << s(u"Ath_age >= ? AND Ath_age <= ?");
        // Age-ups drop the lower limit but keep the upper one: an event for ages 11 to 12 takes 0
        // to 12 with them and 11 to 12 without.
        params << (ageUps ? 0 : event.lowAge) << event.highAge;
    }
    if (teamFilter > 0) {
        where << s(u"Team_no = ?");
        params << teamFilter;
    }
    // One of the two age conditions is always present, so the text after WHERE is never empty.
    return session.MeetDatabase().select(s(u"SELECT * FROM Athlete WHERE ") + where.join(s(u" AND "))
                                             + s(u" ORDER BY Last_name, First_name, Initial"),
                                         params);
}

QString NoAthletesForLaneMessage(int teamFilter, const QString& teamWord)
{
    return teamFilter > 0 ? s(u"No athletes found for ") + teamWord + s(u" !") : s(u"No athletes found !");
}

// Fills the list with athletes for an individual event or with teams for a relay. The list is
// emptied at the start and only sized once every check has passed, so any result other than Built
// leaves it empty. The message is optional and stays empty for Built, for NoTeams and for a heat
// array without rows.
EligibleBuild BuildEligibleAthleteArray(GridArray& list, database::MeetSession& session, const HeatArray& heats,
                                        int teamFilter, int divNo, bool ageUps, const QDate& today, QString* message)
{
    list = GridArray();
    auto tell = [message](const QString& text) {
        if (message)
            *message = text;
    };
    tell(QString());
    if (heats.rowCount() == 0)
        return EligibleBuild::NoEvent;
    // The first row speaks for the whole array: its event and its kind are taken to hold for every
    // row.
    const int first = heats.firstRow();
    const PreviewEventFacts event = ReadPreviewEvent(session, common::leadingNumber(heats.value(first, EventPtr)));
    if (!event.found) {
        tell(s(u"Problem opening events file "));
        return EligibleBuild::NoEvent;
    }
    const common::MeetSettingsRecord& settings = session.MeetSettings();
    const bool relay = heats.text(first, IndRel).trimmed() == QLatin1String("R");
    // A relay event is turned away when it spans several age groups, or when Meet_class is 6 and
    // its ages run from 0 to 109.
    if (relay
        && (event.multiAge || (settings.Meet_class == 6 && event.lowAge == 0 && event.highAge == 109))) {
        tell(s(u"For relays with multiple age groups, new entries are only permitted from the Relays Menu."));
        return EligibleBuild::RelaysMenuOnly;
    }
    db::Database& meet = session.MeetDatabase();
    // The collation of the text columns orders names without regard to letter case.
    const std::vector<db::Row> teams = meet.select(s(u"SELECT * FROM Team ORDER BY Team_name"));
    // Checked for individual events too, since both kinds of list need the teams.
    if (teams.empty())
        return EligibleBuild::NoTeams;

    if (!relay) {
        const std::vector<db::Row> athletes = EligibleAthletes(session, event, teamFilter, divNo, ageUps, true, today);
        if (athletes.empty()) {
            tell(teamFilter > 0 ? s(u"No athletes found for ") + settings.TeamWord + s(u" selected !")
                                : s(u"No athletes found !"));
            return EligibleBuild::NoAthletes;
        }
        // The map points into `teams`, which must stay alive and unchanged while the athletes are
        // listed. It saves a query for each athlete.
        QHash<qint64, const db::Row*> teamRows;
        for (const db::Row& team : teams)
            teamRows.insert(team.toLong(s(u"Team_no")), &team);
        // Where each athlete of the round stands; the last row of an athlete counts.
        QHash<QString, int> inRound;
        for (int r = first; r <= heats.lastRow(); ++r) {
            const QString number = heats.text(r, Competitor).trimmed();
            if (!number.isEmpty())
                inRound.insert(number, r);
        }
        // Rows start at 1, so the row index doubles as the position shown in the list.
        list.redim(1, int(athletes.size()), 0, EligibleLastColumn);
        int k = 0;
        for (const db::Row& athlete : athletes) {
            ++k;
            common::TeamNameTexts team;
            // Starting texts for an athlete whose team is not in the Team table; his row pointer
            // is null.
            team.name = s(u"Unknown");
            team.abbr = s(u" ");
            team.altAbbr = s(u" ");
            const db::Row* teamRow = teamRows.value(athlete.toLong(s(u"Team_no")), nullptr);
            common::FormatTeamName(teamRow, team, false, QString(), settings);
            const QString number = QString::number(athlete.toLong(s(u"Ath_no")));
            list.set(k, ec::Position, QString::number(k));
            list.set(k, ec::HeatLane, QString());
            list.set(k, ec::CompNo, athlete.text(s(u"Comp_no")));
            list.set(k, ec::Name,
                     fixedWidth(common::FormatAthleteName(athlete.text(s(u"Last_name")), athlete.text(s(u"First_name")),
                                                          athlete.text(s(u"Initial")), athlete.text(s(u"Pref_name")),
                                                          settings.Lastname_first, s(u" "), settings),
                                30));
            list.set(k, ec::AgeText,
                     common::FormatAgeColumn(athlete.text(s(u"Schl_yr")), athlete.toInt(s(u"Ath_age")),
                                             athlete.date(s(u"Birth_date")), false, settings));
            // The alternate abbreviation needs both the setting and a team row; otherwise the
            // ordinary one is shown.
            list.set(k, ec::Abbr, teamRow && settings.Use_AltTeamAbbr ? team.altAbbr : team.abbr);
            list.set(k, ec::TeamName, team.name);
            list.set(k, ec::InRound, s(u"N"));
            list.set(k, ec::Number, number);
            list.set(k, ec::RegNo, athlete.text(s(u"Reg_no")));
            // Corrects the N and the empty heat/lane text set above for athletes who already stand
            // in the round. DropListEntry relies on this Y to refuse a second placement.
            if (const auto at = inRound.constFind(number); at != inRound.constEnd()) {
                list.set(k, ec::InRound, s(u"Y"));
                list.set(k, ec::HeatLane, heatLane(heats, *at));
            }
        }
        return EligibleBuild::Built;
    }

    // For relays the team filter, division and age-up arguments have no effect: every team is
    // listed once.
    list.redim(1, int(teams.size()), 0, EligibleLastColumn);
    int k = 0;
    for (const db::Row& team : teams) {
        ++k;
        for (int c = 0; c <= EligibleLastColumn; ++c)
            list.set(k, c, s(u" "));
        list.set(k, ec::Position, QString::number(k));
        list.set(k, ec::Name, fixedWidth(common::CaseTeamName(team.text(s(u"Team_name")), settings), 30));
        list.set(k, ec::TeamName, fixedWidth(common::CaseTeamName(team.text(s(u"Team_short")), settings), 16));
        QString abbr = team.text(s(u"Team_abbr"));
        const QString lsc = team.text(s(u"Team_lsc")).trimmed();
        // With a Team_lsc the abbreviation is extended, for example "ABC" and "XY" give "ABC-XY".
        if (!lsc.isEmpty())
            abbr += QLatin1Char('-') + lsc;
        list.set(k, ec::Abbr, abbr);
        // Stays N even for a team that already has a relay in the round, because it may enter
        // another under the next free letter.
        list.set(k, ec::InRound, s(u"N"));
        list.set(k, ec::Number, QString::number(team.toLong(s(u"Team_no"))));
    }
    return EligibleBuild::Built;
}

// Refreshes only the heat/lane text and leaves the InRound mark alone, so it fits occupants who
// moved within the round.
void UpdateEligibleHeatLane(GridArray* list, const HeatArray& heats, int row)
{
    if (!list)
        return;
    const int r = listRowOf(*list, heats.text(row, Competitor).trimmed());
    if (r >= 0)
        list->set(r, ec::HeatLane, heatLane(heats, row));
}

// Puts an athlete known by number into an open lane. Someone already in the round is moved by a
// swap and keeps his texts; anyone else is read from the database and written anew. A row out of
// range, a lane with a name in it and an unknown number are refused before anything changes.
Placement FillEmptyLane(database::MeetSession& session, HeatArray& heats, int row, qint64 athNo,
                        const PlacementContext& context, GridArray& athleteScr, GridArray* list)
{
    if (row < heats.firstRow() || row > heats.lastRow() || !heats.text(row, Name).trimmed().isEmpty())
        return Placement::Refused;
    const std::optional<db::Row> athlete =
        session.MeetDatabase().selectFirst(s(u"SELECT * FROM Athlete WHERE Ath_no = ?"), {athNo});
    if (!athlete)
        return Placement::Refused;
    const QString number = QString::number(athNo);
    for (int c = heats.firstRow(); c <= heats.lastRow(); ++c) {
        if (heats.text(c, Competitor).trimmed() != number)
            continue;
        // He stands in the round already: he moves into the chosen lane.
        SwapPreviewRows(heats, row, c);
        // The swap has changed the row he stands in, so his number is looked up again and the list
        // gets the new heat and lane.
        for (int r = heats.firstRow(); list && r <= heats.lastRow(); ++r)
            if (heats.text(r, Competitor).trimmed() == number)
                UpdateEligibleHeatLane(list, heats, r);
        return Placement::Moved;
    }
    // The order matters: writeSeedMark takes the athlete number that writeAthlete has just stored
    // in the row.
    writeAthlete(session, heats, row, *athlete);
    writeSeedMark(session, heats, row, context, QString());
    unscratch(athleteScr, number, nullptr);
    markListed(list, heats, row);
    return Placement::Placed;
}

// Places the occupant of a pick list row into an open lane. Team and name texts come from the
// list, the seed mark from the database. All refusals come before the lane is cleared, and only
// the lack of a free relay letter fills `refusal`.
Placement DropListEntry(database::MeetSession& session, HeatArray& heats, int target, GridArray& list, int listRow,
                        const PlacementContext& context, GridArray& athleteScr, GridArray& relayScr, QString* refusal)
{
    if (target < heats.firstRow() || target > heats.lastRow() || listRow < list.firstRow()
        || listRow > list.lastRow() || !heats.text(target, Name).trimmed().isEmpty())
        return Placement::Refused;
    const bool relay = context.kind == QLatin1String("R");
    const QString number = list.text(listRow, ec::Number).trimmed();
    // An athlete can stand in the round once; a team is let through because it may have several
    // relays.
    if (!relay && list.text(listRow, ec::InRound).trimmed() == QLatin1String("Y"))
        return Placement::Refused;

    QString letter;
    if (relay) {
        // Takes the first letter this team does not use in the round: with A and C present the new
        // relay becomes B. For relays TeamAbbr holds that letter, so number and letter must both
        // match to count as taken.
        for (char16_t c = u'A'; c <= u'Z' && letter.isEmpty(); ++c) {
            const QString candidate(c);
            bool taken = false;
            for (int r = heats.firstRow(); r <= heats.lastRow() && !taken; ++r)
                taken = heats.text(r, Competitor).trimmed() == number
                        && heats.text(r, TeamAbbr).trimmed() == candidate;
            if (!taken)
                letter = candidate;
        }
        if (letter.isEmpty()) {
            if (refusal)
                *refusal = s(u"This team already has a relay for every letter from A to Z.");
            return Placement::Refused;
        }
    }

    ClearPreviewOccupant(heats, target);
    heats.set(target, Name, list.text(listRow, ec::Name));
    heats.set(target, Competitor, number);
    if (!relay) {
        // The list carries no team number for an athlete, so it is read here; if he is not found
        // the column is left blank.
        const std::optional<db::Row> athlete =
            session.MeetDatabase().selectFirst(s(u"SELECT Team_no FROM Athlete WHERE Ath_no = ?"), {number.toLongLong()});
        heats.set(target, TeamNo, athlete ? QString::number(athlete->toLong(s(u"Team_no"))) : s(u" "));
        heats.set(target, CompNo, list.text(listRow, ec::CompNo));
        heats.set(target, RegNo, list.text(listRow, ec::RegNo));
        heats.set(target, AgeText, list.text(listRow, ec::AgeText));
        heats.set(target, TeamAbbr, list.text(listRow, ec::Abbr));
        heats.set(target, TeamName, list.text(listRow, ec::TeamName));
        heats.set(target, TeamShort, list.text(listRow, ec::TeamName).left(12));
        list.set(listRow, ec::InRound, s(u"Y"));
        unscratch(athleteScr, number, nullptr);
    } else {
        // In a relay row the team number serves as both TeamNo and Competitor, which is how
        // writeSeedMark and the letter search find it.
        heats.set(target, TeamNo, number);
        heats.set(target, TeamAbbr, letter);
        unscratch(relayScr, number, &letter);
    }
    // A team has one list row for all its relays, so the text shows the relay dropped last.
    list.set(listRow, ec::HeatLane, heatLane(heats, target));
    writeSeedMark(session, heats, target, context, letter);
    return Placement::Placed;
}

// Swaps two rows of the grid, which also covers a drag onto an open lane. Dropping an occupant
// onto himself changes nothing; for relays the letter must match too, so the A and B relays of one
// team can still change places.
Placement DropGridRow(HeatArray& heats, int source, int target, const QString& kind, GridArray* list)
{
    if (source < heats.firstRow() || source > heats.lastRow() || target < heats.firstRow()
        || target > heats.lastRow())
        return Placement::Refused;
    const bool relay = kind == QLatin1String("R");
    const QString number = heats.text(source, Competitor).trimmed();
    if (heats.text(target, Competitor).trimmed() == number
        && (!relay || heats.text(target, TeamAbbr).trimmed() == heats.text(source, TeamAbbr).trimmed()))
        return Placement::Unchanged;
    // Read before the swap, because afterwards the target row holds the occupant dragged there.
    const QString targetNumber = heats.text(target, Competitor).trimmed();
    SwapPreviewRows(heats, source, target);
    if (!relay && list) {
        for (int r = heats.firstRow(); r <= heats.lastRow(); ++r) {
            const QString occupant = heats.text(r, Competitor).trimmed();
            // The open lane left behind by a move has no number and is skipped, so then only the
            // dragged athlete's list row is updated.
            if (!occupant.isEmpty() && (occupant == number || occupant == targetNumber))
                UpdateEligibleHeatLane(list, heats, r);
        }
    }
    return Placement::Moved;
}

// Heats alternate between two colours by the last digit of the heat number, so heats 3 and 11 look
// alike and heat 12 differs. Open lanes are white in every heat.
unsigned PreviewRowColour(const HeatArray& heats, int row)
{
    if (heats.text(row, Competitor).trimmed().isEmpty())
        return 0xFFFFFF;
    const QString heat = heats.text(row, Heat);
    return !heat.isEmpty() && QStringLiteral("13579").contains(heat.back()) ? 0xC0FFFF : 0xFFFFC0;
}

// Team rows stay white after a drop, since DropListEntry sets the Y for athletes only.
unsigned EligibleRowColour(const GridArray& list, int row)
{
    return list.text(row, ec::InRound).trimmed() == QLatin1String("Y") ? 0x00FFFF : 0xFFFFFF;
}

QString PreviewCellTip(int arrayColumn, const QString& kind)
{
    // The leading columns and the heat and lane columns explain renumbering whatever the kind;
    // only the remaining columns tell relays and athletes apart.
    if (arrayColumn <= 3 || arrayColumn == Heat || arrayColumn == Lane)
        return s(u" Click the Row column and change the row number to move or switch to any other row ");
    if (kind == QLatin1String("R"))
        return s(u" Drag any relay team name to any other name position or change the row column number ");
    return s(u" Drag any athlete name to any other name position or change the row column number ");
}

QString EligibleCellTip(const QString& kind)
{
    return kind == QLatin1String("R") ? s(u" Drag Team name to any open lane ") : s(u" Drag Athlete name to any open lane ");
}

} // namespace velmora::seeding
