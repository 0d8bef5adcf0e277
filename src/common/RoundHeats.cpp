/*
 * Turns the stored entry, relay or sub-event rows of one round of an event into rows of a
 * HeatArray, one for each competitor placed in a heat. LoadRoundEntryRows fetches the rows in the
 * order the later steps rely on, and LoadRoundHeats walks them, looking athletes and teams up in a
 * RoundPeople loaded beforehand. It reads the event's facts and scoring groups first, may delete
 * duplicate Entry rows from the database, then fills the cells for identity, team, seed and label.
 * In the full form SetRoundResultCells adds the round's result, places and points to the same row.
 * Array, row count and round label belong to the caller and are changed in place.
 */
#include "common/RoundHeats.h"

#include "common/AthleteData.h"
#include "common/CompetitorGroup.h"
#include "common/DecimalSeparator.h"
#include "common/EventTitles.h"
#include "common/MarkDisplay.h"
#include "common/Names.h"
#include "common/PointsText.h"
#include "common/ScoringGroups.h"
#include "common/SeedMarks.h"
#include "common/TextHelpers.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Prompt.h"

#include <algorithm>
#include <exception>

namespace velmora::common {

using namespace Qt::StringLiterals;

namespace {

// A number text in the separator in use (or with a point, as texts of the database come) as
// a single; 0 when it is none.
float numberOf(const QString& text, const SystemFormats& formats)
{
    // The separator in use gets the first try. Only when that reading fails does a copy of the
    // formats with decimalPoint set try again, so the caller's formats stay as they were.
    if (const auto value = readNumberText(text.trimmed(), formats))
        return value->toSingle();
    SystemFormats point = formats;
    point.decimalPoint = true;
    if (const auto value = readNumberText(text.trimmed(), point))
        return value->toSingle();
    return 0.0f;
}

// A place: " " when it is 0.
QString placeText(int place)
{
    return place == 0 ? u" "_s : QString::number(place);
}

// Event points as shown, in the separator in use; " " when 0. Long fractions of computed
// points are cut to two decimals.
QString pointsText(float points, bool cut, const SystemFormats& formats)
{
    if (points == 0.0f)
        return u" "_s;
    // The number is written with default formats and cut first; the separator in use replaces the
    // point last, so the cutting works on text that does not depend on the user's settings.
    QString text = numberText(points, SystemFormats());
    if (cut)
        text = TrimToTwoDecimals(text);
    text.replace(u'.', formats.separatorInUse());
    return text;
}

// What the heats need to know of the event. The defaults stand when the Event row is not found: a
// men's track event for ages 0 to 109, not multi-age.
struct EventFacts {
    QString gender = u"M"_s;
    QString kindCode = u"A"_s;
    int lowAge = 0;
    int highAge = 109;
    QString trackOrField = u"T"_s;
    QString seedMeasure = u"M"_s;
    QString eventType = u" "_s;
    bool multiAge = false;
};

// Reads the Event row and, for a multPtr of 1 or more, lays the sub-event's Event_stroke and
// Trk_Field over it. Gender, ages, seed measure and the multi-age flag remain those of the
// combined event, since Eventmulti supplies just those two values here. A row not found raises no
// error; the facts gathered so far are returned.
EventFacts readEvent(db::Database& meet, qint32 eventPtr, qint32 multPtr)
{
    EventFacts facts;
    if (const auto event = meet.selectFirst(u"SELECT * FROM Event WHERE Event_ptr = ?"_s, {eventPtr})) {
        facts.gender = event->text(u"Event_gender"_s);
        facts.kindCode = event->text(u"Event_stroke"_s);
        facts.lowAge = event->toInt(u"Low_age"_s);
        facts.highAge = event->toInt(u"High_Age"_s);
        facts.trackOrField = event->text(u"Trk_Field"_s);
        facts.seedMeasure = event->text(u"Seed_Meas"_s);
        const QString type = event->text(u"Event_Type"_s);
        // Only the first character is kept, and an empty type becomes a blank, so callers can
        // compare with a single letter.
        facts.eventType = type.isEmpty() ? u" "_s : type.left(1);
        facts.multiAge = event->toBool(u"Multi_age"_s);
    }
    if (multPtr >= 1) {
        if (const auto sub = meet.seek(u"Eventmulti"_s, u"multptrevtptr"_s, {eventPtr, multPtr})) {
            facts.kindCode = sub->text(u"Event_stroke"_s);
            facts.trackOrField = sub->text(u"Trk_Field"_s);
        }
    }
    return facts;
}

// True when at least one of the four numbers is above 0; a lane without a heat is enough. The
// DELETE in removeDuplicateEntries tests the same four columns in SQL, and the two must change
// together, or the list in memory and the Entry table would lose different rows.
bool holdsHeatOrLane(const db::Row& row)
{
    for (const char* field : {"Fin_heat", "Pre_heat", "Fin_lane", "Pre_lane"}) {
        if (row.toInt(QLatin1String(field)) > 0)
            return true;
    }
    return false;
}

// An athlete's Entry rows that hold nothing in the preliminaries or the final go when another
// of the athlete's rows holds a heat or lane there; rows that each hold a round's heat stay,
// as do rows that all hold nothing.
void removeDuplicateEntries(std::vector<db::Row>& entries, qint32 eventPtr, db::Database& meet)
{
    std::vector<qint64> athletes;
    // Works on runs of equal Ath_no, so the rows must come ordered by athlete, as
    // LoadRoundEntryRows selects them. With athletes 5, 5, 7 the first run is rows 0 and 1: end
    // becomes 2, i is set back to 1, and the loop's increment moves on to row 2. A last row
    // standing alone needs no look, as it has no duplicate.
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
        const qint64 athNo = entries[i].toLong(u"Ath_no"_s);
        std::size_t end = i + 1;
        while (end < entries.size() && entries[end].toLong(u"Ath_no"_s) == athNo)
            ++end;
        if (end - i > 1) {
            // An athlete is listed only when the run has both kinds of row. This guarantees that
            // at least one row of the athlete survives the deletion; without the test for held, an
            // athlete with two unplaced rows would lose both.
            bool held = false, empty = false;
            for (std::size_t k = i; k < end; ++k)
                (holdsHeatOrLane(entries[k]) ? held : empty) = true;
            if (held && empty)
                athletes.push_back(athNo);
        }
        i = end - 1;
    }
    if (athletes.empty())
        return;
    // One transaction covers all athletes, so their deletions are committed together.
    db::Transaction transaction(meet);
    for (qint64 athNo : athletes)
        meet.execute(u"DELETE FROM Entry WHERE Event_ptr = ? AND Ath_no = ? AND NOT (COALESCE(Fin_heat, 0) > 0 "
                     "OR COALESCE(Pre_heat, 0) > 0 OR COALESCE(Fin_lane, 0) > 0 OR COALESCE(Pre_lane, 0) > 0)"_s,
                     {eventPtr, athNo});
    transaction.commit();
    // The list is pruned after the commit, so an exception from the database leaves the caller's
    // rows as they were. The predicate repeats the SQL condition: the athlete was listed and the
    // row holds no heat or lane.
    const auto gone = [&](const db::Row& row) {
        return !holdsHeatOrLane(row)
               && std::find(athletes.begin(), athletes.end(), row.toLong(u"Ath_no"_s)) != athletes.end();
    };
    entries.erase(std::remove_if(entries.begin(), entries.end(), gone), entries.end());
}

// Makes room for row rowCount and fills each of its cells with a blank, so a cell no later step
// sets reads " ". An array that is empty or not based at row 1 and column 0 is dimensioned afresh,
// which does not keep its content; otherwise it grows with its rows preserved. The caller must
// have raised rowCount already.
void appendRow(HeatArray& heats, qint32 rowCount, int lastColumn)
{
    if (heats.rowCount() == 0 || heats.firstRow() != 1 || heats.firstColumn() != 0)
        heats.redim(1, rowCount, 0, lastColumn);
    else
        heats.redimPreserve(rowCount, lastColumn);
    for (int column = 0; column <= lastColumn; ++column)
        heats.set(rowCount, column, u" "_s);
}

} // namespace

// Reads whole tables once, so that building the heats needs no query per competitor. Athletes and
// teams are keyed by their numbers, and a repeated number would keep the row read last.
RoundPeople RoundPeople::load(db::Database& meet)
{
    RoundPeople people;
    db::Query athletes = meet.query(u"SELECT * FROM Athlete"_s);
    while (athletes.next())
        people.athletes.insert(athletes.row().toLong(u"Ath_no"_s), athletes.row());
    db::Query teams = meet.query(u"SELECT * FROM Team"_s);
    while (teams.next())
        people.teams.insert(teams.row().toLong(u"Team_no"_s), teams.row());
    // Region 0 is entered first with an empty name, and the contains test keeps a stored region 0
    // from replacing it. The same test lets the first row of a repeated Reg_no win. Regions with a
    // blank abbreviation are passed over.
    people.regions.insert(0, QString());
    db::Query regions = meet.query(u"SELECT * FROM Regions ORDER BY Reg_no"_s);
    while (regions.next()) {
        const db::Row& region = regions.row();
        if (!region.text(u"Reg_abbr"_s).trimmed().isEmpty() && !people.regions.contains(region.toLong(u"Reg_no"_s)))
            people.regions.insert(region.toLong(u"Reg_no"_s), region.text(u"Reg_name"_s));
    }
    return people;
}

// Gives a blank for a number that was not loaded, but an empty text for region 0, which load
// enters itself.
QString RoundPeople::regionName(qint64 regionNo) const
{
    return regions.value(regionNo, u" "_s);
}

// Kind "R" decides first, so relay rows are returned even when multPtr is set. Sub-event rows are
// selected by Mult_ptr alone; eventPtr plays no part there. The order by Ath_no is more than
// presentation: removeDuplicateEntries finds an athlete's rows only when they are adjacent.
std::vector<db::Row> LoadRoundEntryRows(db::Database& meet, qint32 eventPtr, qint32 multPtr, const QString& kind)
{
    if (kind == u"R"_s)
        return meet.select(u"SELECT * FROM Relay WHERE Event_ptr = ? ORDER BY Team_no, Team_ltr"_s, {eventPtr});
    if (multPtr > 0)
        return meet.select(u"SELECT * FROM Entrymulti WHERE Mult_ptr = ? ORDER BY Ath_no"_s, {multPtr});
    return meet.select(u"SELECT * FROM Entry WHERE Event_ptr = ? ORDER BY Ath_no"_s, {eventPtr});
}

// Appends to heats one row for each entry with a heat in the requested round, counting on from the
// rowCount passed in; it does not reset it. entries may come back shorter, because duplicates are
// removed from it and from the database. groups is replaced even when there are no entries. False
// means the scoring groups could not be built or an exception was caught; rows appended before an
// exception stay in heats and in rowCount.
bool LoadRoundHeats(std::vector<db::Row>& entries, const RoundPeople& people, HeatArray& heats, qint32& rowCount,
                    const RoundHeatsRequest& request, QString& roundLabel, GridArray& groups, db::Database& meet,
                    const MeetServices& services, ui::Prompt& prompt)
{
    using namespace HeatColumn;
    const MeetSettingsRecord& settings = services.settings();
    const SystemFormats& formats = services.formats();
    // Collects what GetSeedMark reports over all entries, to be shown together at either end of
    // the function rather than row by row.
    ui::Messages seedMessages;
    try {
        const QString& round = request.roundLetter;
        const bool relays = request.kind == u"R"_s;
        EventFacts event = readEvent(meet, request.eventPtr, request.multPtr);
        const bool mixed = event.gender == u"X"_s;

        groups = GridArray();
        if (mixed && !event.multiAge && (event.eventType == u"C"_s || event.eventType == u"R"_s)) {
            // A mixed cross-country or road race is scored by sex: two groups over the event's ages.
            event.multiAge = true;
            // Each sex gets one group row: its number, the event's low and high age, an empty
            // text, the sex letter followed by 999999, and the letter alone. Since multiAge is now
            // set on the local facts, athletes' and relays' ages are read and the age-group
            // branches below apply.
            groups.redim(1, 2, 0, 5);
            const char* const sexes[] = {"F", "M"};
            for (int row = 1; row <= 2; ++row) {
                groups.set(row, 0, QString::number(row));
                groups.set(row, 1, event.lowAge);
                groups.set(row, 2, event.highAge);
                groups.set(row, 3, QString());
                groups.set(row, 4, QLatin1String(sexes[row - 1]) + u"999999"_s);
                groups.set(row, 5, QLatin1String(sexes[row - 1]));
            }
        } else {
            // The builder has told the user; a round placed without its groups would be wrong.
            if (!GetEventScoringGroups(groups, event.gender, event.multiAge, request.eventPtr, event.lowAge,
                                       event.highAge, meet, services, prompt))
                return false;
        }
        if (entries.empty())
            return true;

        // Restricted to plain Entry rows, because the DELETE addresses that table: relay rows and
        // sub-event rows come from others.
        if (!relays && request.removeDuplicates && request.multPtr == 0)
            removeDuplicateEntries(entries, request.eventPtr, meet);

        const QString prefix = RoundColumnPrefix(round);
        const int lastColumn = request.fullForm ? HeatArrayLastColumn : HeatArrayShortLastColumn;
        // True only for a final that follows other rounds. It blanks the round label and lets
        // division or age group take its place.
        const bool finalOfSeveral = round == u"F"_s && request.rounds > 1;
        const bool divisionMeet = settings.Meet_meettype == 3 || settings.Meet_meettype == 4;
        for (const db::Row& entry : entries) {
            // A round without a column prefix gives heat 0 for all entries, so nothing is
            // appended. Only the heat decides: an entry with heat 2 and lane 0 is kept, one with
            // lane 4 and no heat is skipped.
            const int heat = prefix.isEmpty() ? 0 : entry.toInt(prefix + u"heat"_s);
            const int lane = prefix.isEmpty() ? 0 : entry.toInt(prefix + u"lane"_s);
            if (heat <= 0)
                continue;

            SeedMark seed;
            // The mark of a sub-event row stays at this value, as GetSeedMark is asked only when
            // multPtr is 0.
            seed.mark = u"0.00"_s;
            if (request.multPtr == 0)
                GetSeedMark(entry, round, request.rounds, seed, services, seedMessages);
            QString athleteStatus = u" "_s;
            QString teamStatus = u" "_s;
            QString divisionAbbr;
            // In meet type 4 the division comes from the entry; in type 3 it is taken from the
            // team further down. A division number that is not found gives a blank, which is
            // trimmed away before it is put in front of a name.
            if (settings.Meet_meettype == 4 && request.multPtr == 0 && !entry.isNull(u"Div_no"_s)) {
                const auto division = services.findDivision(entry.toInt(u"Div_no"_s));
                divisionAbbr = division ? division->abbr : u" "_s;
            }

            ++rowCount;
            appendRow(heats, rowCount, lastColumn);
            const int row = rowCount;
            heats.set(row, Mark, u" "_s);
            heats.set(row, SortKey, HeatSortKey(QString(), QString()));
            heats.set(row, EventPtr, QString::number(request.eventPtr));
            heats.set(row, EventNumber, request.eventNumber);
            heats.set(row, IndRel, request.kind);
            heats.set(row, Title, request.title);
            heats.set(row, Round, round);
            heats.set(row, Heat, QString::number(heat));
            heats.set(row, Lane, QString::number(lane));
            // roundLabel is the caller's variable, so the blank remains there after the call. In
            // other rounds the label passed in is used unchanged.
            if (finalOfSeveral)
                roundLabel = u" "_s;
            heats.set(row, RoundLabel, roundLabel);
            heats.set(row, TeamNo, request.teamNumberInColumn9 ? u"0"_s : u" "_s);

            // These values hold for a competitor whose athlete is not loaded: team 0, blank sex,
            // age 0. Sex is filled in only for mixed events and age only for multi-age ones.
            qint64 teamNo = 0;
            QString sex = u" "_s;
            int age = 0;
            QString country = u" "_s;
            QString homeTown;
            TeamNameTexts team;
            if (!relays) {
                const qint64 athNo = entry.toLong(u"Ath_no"_s);
                heats.set(row, Competitor, QString::number(athNo));
                const auto athlete = people.athletes.constFind(athNo);
                if (athlete != people.athletes.constEnd()) {
                    AthleteTexts texts;
                    GetAthleteData(*athlete, texts, event.multiAge, settings, prompt);
                    heats.set(row, CompNo, texts.compNo);
                    heats.set(row, RegNo, texts.regNo);
                    heats.set(row, Name, texts.name);
                    heats.set(row, AgeText, texts.ageColumn);
                    country = texts.country;
                    homeTown = texts.homeTown;
                    athleteStatus = texts.exhibition;
                    if (mixed)
                        sex = athlete->text(u"Ath_Sex"_s);
                    if (event.multiAge)
                        age = texts.age.toInt();
                    teamNo = athlete->toLong(u"Team_no"_s);
                }
                // A team that is not found is handed over as a null pointer, so FormatTeamName is
                // called for every competitor.
                const auto teamRow = people.teams.constFind(teamNo);
                FormatTeamName(teamRow == people.teams.constEnd() ? nullptr : &*teamRow, team,
                               settings.Show_countrycode, country, settings);
                if (request.teamNumberInColumn9)
                    heats.set(row, TeamNo, teamNo);
                if (settings.Use_AltTeamAbbr)
                    team.abbr = team.altAbbr;
            } else {
                teamNo = entry.toLong(u"Team_no"_s);
                heats.set(row, Competitor, QString::number(teamNo));
                if (request.teamNumberInColumn9)
                    heats.set(row, TeamNo, QString::number(teamNo));
                heats.set(row, CompNo, u"0"_s);
                heats.set(row, RegNo, u" "_s);
                heats.set(row, AgeText, u" "_s);
                heats.set(row, RelayNo, QString::number(entry.toLong(u"Relay_no"_s)));
                // A relay without a stored sex counts as male in a mixed event.
                if (mixed)
                    sex = entry.isNull(u"Rel_sex"_s) ? u"M"_s : entry.text(u"Rel_sex"_s);
                if (event.multiAge) {
                    age = entry.toInt(u"Rel_age"_s);
                    // The letter is the relay's sex in a mixed event and the event's gender
                    // otherwise, with F written as W: a women's relay of age 160 shows "W160".
                    QString letter = (mixed ? sex : event.gender).trimmed();
                    if (letter == u"F"_s)
                        letter = u"W"_s;
                    heats.set(row, AgeText, letter + QString::number(age));
                }
                const auto teamRow = people.teams.constFind(teamNo);
                FormatTeamName(teamRow == people.teams.constEnd() ? nullptr : &*teamRow, team,
                               settings.Show_countrycode, u"X"_s, settings);
            }
            if (const auto teamRow = people.teams.constFind(teamNo); teamRow != people.teams.constEnd()) {
                teamStatus = teamRow->text(u"Team_stat"_s).toUpper();
                if (settings.Meet_meettype == 3 && !teamRow->isNull(u"Team_div"_s)) {
                    const auto division = services.findDivision(teamRow->toInt(u"Team_div"_s));
                    divisionAbbr = division ? division->abbr : u" "_s;
                }
            }

            // ApplyHomeTown may alter both names before the division goes in front. It is left out
            // for relays, which have no home town.
            QString name = team.name.trimmed();
            QString shortName = team.shortName.trimmed();
            if (!relays)
                ApplyHomeTown(name, shortName, homeTown, country, settings);
            const QString division = divisionAbbr.trimmed();
            // Puts the division before a text: division "A" and "Lions" give "A-Lions". Without a
            // division the text stays as it is, and an empty one becomes a blank.
            auto withDivision = [&](const QString& text) {
                const QString value = division.isEmpty() ? text : division + u"-"_s + text;
                return value.isEmpty() ? u" "_s : value;
            };
            heats.set(row, TeamName, withDivision(name));
            heats.set(row, TeamShort, withDivision(shortName));
            if (relays) {
                // For relays the TeamAbbr column carries the relay's letter, not an abbreviation,
                // and Name carries the team name without its division.
                const QString letter = entry.text(u"Team_ltr"_s);
                heats.set(row, TeamAbbr, letter.isEmpty() ? u" "_s : letter);
                heats.set(row, Name, team.name.trimmed());
            } else {
                heats.set(row, TeamAbbr, withDivision(team.abbr));
            }

            // One exhibition mark is enough, whether on the seed, the athlete or the team. The
            // flag also goes to SetRoundResultCells, where it overrides the exhibition text stored
            // for the round.
            const bool exhibition =
                seed.exhibition.trimmed() == u"X"_s || athleteStatus == u"X"_s || teamStatus == u"X"_s;
            const bool handSeed = seed.hand == u"H"_s;
            QString seedShown = FormatMark(numberOf(seed.mark, formats), event.trackOrField, event.seedMeasure,
                                           event.kindCode, u"Y"_s, false, handSeed, false, false, services);
            // The signs are added after formatting, so a shown mark of 12.5 that is both
            // exhibition and hand-timed reads "X12.5h". SeedText keeps the bare mark.
            if (exhibition)
                seedShown.prepend(u'X');
            if (handSeed)
                seedShown += u'h';
            heats.set(row, SeedShown, seedShown);
            heats.set(row, SeedText, seed.mark);
            heats.set(row, Spare, u" "_s);
            // Must follow the Heat and Lane cells, from which it is built; the key set earlier was
            // made from empty texts.
            heats.set(row, SortKey, HeatSortKey(heats.text(row, Heat), heats.text(row, Lane)));

            // Short-form rows need the groups only for the label of a final after other rounds;
            // the full form needs them for its group columns in any round. Both columns start at
            // "1" and keep it where the meet has no divisions or the event no age groups.
            if (finalOfSeveral || request.fullForm) {
                if (request.fullForm) {
                    heats.set(row, DivisionGroup, u"1"_s);
                    heats.set(row, AgeGroup, u"1"_s);
                }
                QString divisionGroup, ageGroup, groupLow, groupHigh, divisionName;
                gDivgrpAgegrpLowageHighage(divisionGroup, ageGroup, groupLow, groupHigh, divisionName, event.multiAge,
                                           groups, event.lowAge, event.highAge, request.kind, divisionAbbr, sex, age,
                                           settings, prompt);
                const QString ageWords = FormatAgeGroup(int(leadingNumber(groupLow)), int(leadingNumber(groupHigh)),
                                                        false, services);
                // Three cases fill the group cells and the label. Divisions alone append the
                // division to the label, age groups alone replace the label with the age words,
                // and both together append age words and then division. In a meet without
                // divisions and an event that is not multi-age, nothing changes.
                if (divisionMeet && !event.multiAge) {
                    if (request.fullForm)
                        heats.set(row, DivisionGroup, divisionGroup);
                    if (finalOfSeveral)
                        heats.set(row, RoundLabel, heats.text(row, RoundLabel) + u" "_s + division);
                } else if (!divisionMeet && event.multiAge) {
                    if (request.fullForm)
                        heats.set(row, AgeGroup, ageGroup);
                    if (request.rounds > 1)
                        heats.set(row, RoundLabel, ageWords);
                } else if (divisionMeet && event.multiAge) {
                    if (request.fullForm) {
                        heats.set(row, DivisionGroup, divisionGroup);
                        heats.set(row, AgeGroup, ageGroup);
                    }
                    if (finalOfSeveral)
                        heats.set(row, RoundLabel,
                                  heats.text(row, RoundLabel) + u" "_s + ageWords + u" "_s + division);
                }
            }

            if (request.fullForm)
                SetRoundResultCells(heats, row, entry, request, event.trackOrField, event.kindCode, exhibition,
                                    services);
        }
    } catch (const std::exception& e) {
        // The seed messages gathered so far are shown before the error, since the normal path that
        // shows them is not reached.
        seedMessages.show(prompt);
        prompt.message(u"Error setting up heats "_s + QString::fromUtf8(e.what()));
        return false;
    }
    seedMessages.show(prompt);
    return true;
}

// Fills the result cells of a row that must already exist with the full form's columns. The values
// come from the columns of the requested round, found through its prefix. The round must therefore
// have one; LoadRoundHeats ensures this by skipping entries without a heat.
void SetRoundResultCells(HeatArray& heats, int row, const db::Row& entry, const RoundHeatsRequest& request,
                         const QString& trackOrField, const QString& kindCode, bool exhibition,
                         const MeetServices& services)
{
    using namespace HeatColumn;
    const SystemFormats& formats = services.formats();
    const MeetSettingsRecord& settings = services.settings();
    const QString& round = request.roundLetter;
    const QString prefix = RoundColumnPrefix(round);
    const bool relays = request.kind == u"R"_s;
    const bool finalRound = round == u"F"_s;
    QString status = entry.text(prefix + u"stat"_s);
    const bool hand = entry.toBool(prefix + u"hand"_s);
    QString course = entry.text(prefix + u"course"_s).left(1);
    if (course.isEmpty())
        course = u" "_s;
    QString exh = entry.text(prefix + u"exh"_s);
    QString wind = entry.text(prefix + u"wind"_s);
    if (wind.isEmpty())
        wind = u" "_s;
    float eventPoints = 0, judgesPoints = 0;
    QString pointsPlace = u" "_s, award = u"0"_s;
    // Points place and award are read from the Fin_ columns, so in other rounds they keep a blank
    // and "0".
    if (finalRound) {
        pointsPlace = QString::number(entry.toInt(u"Fin_ptsplace"_s));
        award = QString::number(entry.toInt(u"Fin_award"_s));
    }
    // Event points are read for the final and for the round just before it when that is the
    // preliminaries of two rounds or the semi-final of three. In an event of four rounds only the
    // final has them. Sub-events have none.
    const bool carriesEventPoints = request.multPtr == 0
                                    && (finalRound || (round == u"P"_s && request.rounds == 2)
                                        || (round == u"S"_s && request.rounds == 3));
    if (carriesEventPoints) {
        eventPoints = float(entry.toDouble(u"Ev_score"_s));
        if (finalRound)
            judgesPoints = float(entry.toDouble(u"JDEv_score"_s));
    }
    if (exhibition)
        exh = u"X"_s;
    if (status.isEmpty())
        status = u" "_s;
    // A missing time becomes "0". The text is written in the formats in use, and numberOf reads it
    // back in the same formats for the shown mark.
    const QString time = entry.isNull(prefix + u"Time"_s)
                             ? u"0"_s
                             : numberText(float(entry.toDouble(prefix + u"Time"_s)), formats);
    heats.set(row, Result, time);
    // A request with the team number in column 9 ignores the setting for tenths.
    const bool tenths = !request.teamNumberInColumn9 && settings.roundresults_uptotenths;
    QString shown = FormatMark(numberOf(time, formats), trackOrField, course, kindCode, status,
                               false, hand, tenths, false, services);
    if (hand)
        shown += u'h';
    heats.set(row, ResultShown, shown);
    heats.set(row, Hand, hand);
    heats.set(row, Status, status);
    heats.set(row, Disqualified, status == u"Q"_s);
    heats.set(row, Exhibition, exh == u"X"_s);
    heats.set(row, Wind, wind);
    const QString note = entry.text(prefix + u"note"_s);
    heats.set(row, Note, note.trimmed().isEmpty() ? u" "_s : note);

    // Relays start with blanks here because the two columns are read only for individual entries.
    // Where NormalizeDecimal returns false, zero with two decimals in the separator in use is put
    // in, so the percent sign and FormatMark have a number to work on.
    QString percent = u" "_s, ageGrade = u" "_s;
    if (!relays) {
        percent = numberText(float(entry.toDouble(prefix + u"percent"_s)), formats);
        ageGrade = numberText(float(entry.toDouble(prefix + u"agegrade"_s)), formats);
    }
    if (!NormalizeDecimal(percent, formats))
        percent = u"0"_s + formats.separatorInUse() + u"00"_s;
    heats.set(row, Percent, percent + u"%"_s);
    if (!NormalizeDecimal(ageGrade, formats))
        ageGrade = u"0"_s + formats.separatorInUse() + u"00"_s;
    // Graded as the mark is stored: in its course's measure.
    heats.set(row, AgeGradeShown, FormatMark(numberOf(ageGrade, formats), trackOrField, course,
                                             kindCode, status, false, false, false, false, services));

    const QString heatPlace = placeText(entry.toInt(prefix + u"heatplace"_s));
    const QString judgesHeatPlace = placeText(entry.toInt(prefix + u"jdheatplace"_s));
    const QString place = placeText(entry.toInt(prefix + u"place"_s));
    const QString judgesPlace = placeText(entry.toInt(prefix + u"jdplace"_s));
    const QString eventPointsText = pointsText(eventPoints, true, formats);
    const QString judgesPointsText = pointsText(judgesPoints, false, formats);
    heats.set(row, HeatPlace, heatPlace);
    heats.set(row, JudgesHeatPlace, judgesHeatPlace);
    // The judges' place wins when it is above 0. With heat place 3 and judges' place 1 the cell
    // shows 1; with judges' place 0, which placeText turned into a blank, it shows 3. PlaceShown
    // below follows the same rule.
    heats.set(row, HeatPlaceShown, leadingNumber(judgesHeatPlace) > 0 ? judgesHeatPlace : heatPlace);
    heats.set(row, Place, place);
    heats.set(row, JudgesPlace, judgesPlace);
    heats.set(row, PlaceShown, leadingNumber(judgesPlace) > 0 ? judgesPlace : place);
    heats.set(row, EventPoints, eventPointsText);
    heats.set(row, JudgesEventPoints, judgesPointsText);
    // Judges' points of exactly -1 blank the cell, even when event points exist. With event points
    // 8, judges' points of 6 show 6, 0 shows 8 and -1 shows a blank. Outside the final judges'
    // points are 0, so the event points are shown.
    heats.set(row, EventPointsShown,
              judgesPoints == -1.0f ? u" "_s : judgesPoints > 0 ? judgesPointsText : eventPointsText);
    heats.set(row, Points, QString::number(entry.toInt(prefix + u"points"_s)));
    heats.set(row, PointsPlace, pointsPlace);
    heats.set(row, Award, award);
}

} // namespace velmora::common
