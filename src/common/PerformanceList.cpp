/*
 * Builds one round's performance list from an event's entry rows. A first pass filters the entries
 * by round and entries choice, then writes a row of display texts for each one kept, together with
 * a text key that starts with a fixed-width split field. A second pass sorts on that key, numbers
 * or ranks the rows by comparing neighbouring keys, and cuts the list. The helpers and the struct
 * at the top set the widths and letter forms the key depends on, so a width changed there must
 * also change where the key is cut apart. Seed messages gather during the first pass and are shown
 * once, also when a step throws.
 */
#include "common/PerformanceList.h"

#include "common/AthleteData.h"
#include "common/Decimal.h"
#include "common/DecimalSeparator.h"
#include "common/EventTitles.h"
#include "common/MarkDisplay.h"
#include "common/Names.h"
#include "common/ScoringGroups.h"
#include "common/SeedMarks.h"
#include "common/TextHelpers.h"
#include "common/XArraySort.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"

#include <exception>

namespace velmora::common {

using namespace Qt::StringLiterals;

namespace {

constexpr int LastColumn = 24;

// Empty text becomes a blank, so an unset status or declaration compares as an ordinary letter
// that matches none of the codes tested.
QString firstLetter(const QString& text)
{
    return text.isEmpty() ? u" "_s : text.left(1);
}

// The round whose results decide who is listed in a later round; empty for a first round and
// for a pairing of letter and round count that has none.
QString previousPrefix(const QString& round, int rounds)
{
    // The result is joined with "heat" or "stat" to name an entry column: a final of two rounds
    // reads Pre_heat, a final of three or four reads Sem_heat.
    if ((round == u"F"_s && rounds == 2) || (round == u"S"_s && rounds == 3) || (round == u"Q"_s && rounds == 4))
        return u"Pre_"_s;
    if (round == u"F"_s && (rounds == 3 || rounds == 4))
        return u"Sem_"_s;
    if (round == u"S"_s && rounds == 4)
        return u"Qtr_"_s;
    return QString();
}

// A seed-mark text in the separator in use as an exact number; 0 when it is none.
Decimal seedValue(const QString& text, const SystemFormats& formats)
{
    // Unreadable text and a true zero give the same result, so callers treat both as having no
    // mark.
    return readNumberText(text.trimmed(), formats).value_or(Decimal());
}

// The nine characters of the mark in the sort key: best first once sorted ascending for
// "Best to Worst" (field marks inverted), no-mark times last.
QString markField(const QString& seedText, bool track, int sortOrder, const SystemFormats& formats)
{
    const QChar separator = formats.separatorInUse();
    QString text = seedText;
    const Decimal value = seedValue(seedText, formats);
    // Times under 1, unreadable ones included, get a filler whose last nine characters are
    // 999990.00, which is larger than a usual time. Field marks are taken from 10000 for "Best to
    // Worst": 6.5 becomes 9993.5 and 7 becomes 9993, so the longer mark sorts first. For "Worst to
    // Best" they stay as they are.
    if (track && value < Decimal::fromInt(1))
        text = u"99999990"_s + separator + u"00"_s;
    else if (!track && sortOrder == 1)
        text = (Decimal::fromInt(10000) - value).toText(separator);
    // The call supplies the ending that is still lacking for two decimals. The marks must line up
    // on the right before they are cut to nine characters, because the key is compared as text:
    // 62.35 ends up as 000062.35 and sorts before 000101.20.
    text += FormatTwoDecimals(text, formats);
    return (u"00000000"_s + text).right(9);
}

// The parts of the sort key for one row. The widths of 2, 20 and 30 match the prefixes compared
// when ranks are given, and 51 is a last name of 30, a first name of 20 and one initial. The
// defaults hold for a row that gets no group, region, team or names, so its key keeps the same
// layout.
struct Listed {
    QString groupNumber = u"01"_s;
    QString regionField = QString(20, u' ');
    QString teamField = QString(30, u' ');
    QString names = QString(51, u' ');
};

} // namespace

// rowCount is raised first and then used as the index of the new row, so on entry it has to agree
// with the rows already in the array. The sort and the ranking afterwards run over the whole
// array, including rows that were there before the call.
bool LoadPerformanceListEntries(const std::vector<db::Row>& entries, const RoundPeople& people, HeatArray& rows,
                                qint32& rowCount, const PerformanceListRequest& request, db::Database& meet,
                                const MeetServices& services, ui::Prompt& prompt)
{
    using namespace HeatColumn;
    const MeetSettingsRecord& settings = services.settings();
    const SystemFormats& formats = services.formats();
    const QString& round = request.roundLetter;
    const bool relays = request.kind == u"R"_s;
    // Collected over all entries, so the user sees the seed messages after the loop and not in the
    // middle of it.
    ui::Messages seedMessages;
    try {
        const auto event = meet.selectFirst(u"SELECT * FROM Event WHERE Event_ptr = ?"_s, {request.eventPtr});
        if (!event)
            return false;
        const QString gender = event->text(u"Event_gender"_s);
        const QString kindCode = event->text(u"Event_stroke"_s);
        const int lowAge = event->toInt(u"Low_age"_s);
        const int highAge = event->toInt(u"High_Age"_s);
        const QString trackOrField = event->text(u"Trk_Field"_s);
        const QString eventType = firstLetter(event->text(u"Event_Type"_s));
        const bool multiAge = event->toBool(u"Multi_age"_s);
        const bool mixed = gender == u"X"_s;
        const bool track = trackOrField == u"T"_s;

        // Besides the split itself, this flag decides whether a relay row gets an age text and is
        // handed to GetAthleteData for the athletes' texts.
        bool groupsInUse = multiAge;
        GridArray groups;
        // A mixed event of type C or R without age groups gets two fixed rows over the event's own
        // age range. They put the low age in column 1 and the high age in column 2, where the
        // split loop below reads them.
        if (mixed && !multiAge && (eventType == u"C"_s || eventType == u"R"_s)) {
            groupsInUse = true;
            groups.redim(1, 2, 0, 5);
            const char* const sexes[] = {"F", "M"};
            for (int row = 1; row <= 2; ++row) {
                groups.set(row, 0, QString::number(row));
                groups.set(row, 1, lowAge);
                groups.set(row, 2, highAge);
                groups.set(row, 4, QLatin1String(sexes[row - 1]) + u"999999"_s);
                groups.set(row, 5, QLatin1String(sexes[row - 1]));
            }
        } else {
            // The builder has told the user; a list split by broken groups would be wrong.
            if (!GetEventScoringGroups(groups, gender, multiAge, request.eventPtr, lowAge, highAge, meet, services,
                                       prompt))
                return false;
        }

        // A final counts as a first round when it is the only round. Its entries are then judged
        // by their entry flags, as there are no earlier results to look at.
        const bool firstRound = round == u"P"_s || (round == u"F"_s && request.rounds == 1);
        const QString previous = firstRound ? QString() : previousPrefix(round, request.rounds);
        const int choice = request.entriesChoice;
        // Three filters follow, one for later rounds and two for first rounds. A later round for
        // which no previous prefix exists, such as "Q" in an event of three rounds, matches none
        // of them, and every entry is listed.
        for (const db::Row& entry : entries) {
            // Who is on the list.
            if (!firstRound && !previous.isEmpty()) {
                // Heat 0 means the entry had no heat in the previous round, so it is left out
                // whatever the entries choice.
                if (entry.toInt(previous + u"heat"_s) == 0)
                    continue;
                // With declarations in use, a later round lists entries for choice 0 only; choices
                // 1 and 2 drop each entry here.
                if (settings.use_declarationmethod && choice != 0)
                    continue;
                const QString status = firstLetter(entry.text(previous + u"stat"_s));
                // Choice 1 drops status S and choice 2 keeps nothing else. The letters Q, D and R
                // are dropped under all choices by the next test.
                if ((status == u"S"_s && choice == 1) || (status != u"S"_s && choice == 2))
                    continue;
                if (status == u"Q"_s || status == u"D"_s || status == u"R"_s)
                    continue;
            } else if (firstRound && settings.use_declarationmethod) {
                const QString declaration = firstLetter(entry.text(u"Dec_stat"_s));
                // Choice 1 keeps declared entries and choice 2 the others. An empty Dec_stat reads
                // as a blank and so counts as not declared.
                if ((declaration != u"D"_s && choice == 1) || (declaration == u"D"_s && choice == 2))
                    continue;
            } else if (firstRound) {
                // Without declarations a scratched entry and an alternate are treated alike:
                // choice 1 lists entries with neither flag, choice 2 those with at least one.
                const bool out = entry.toBool(u"Scr_stat"_s) || entry.toBool(u"Alt_stat"_s);
                if ((out && choice == 1) || (!out && choice == 2))
                    continue;
            }

            // Entered mark, note and conversion name are filled in a first round only. In later
            // rounds they keep these values, which the blank tests further down rely on.
            QString enteredMark = u" "_s, note = u" "_s, conversionName;
            if (firstRound) {
                const float entered = float(entry.toDouble(u"ActualSeed_time"_s));
                if (entered > 0) {
                    enteredMark = FormatMark(entered, trackOrField, entry.text(u"ActSeed_course"_s), kindCode, u" "_s,
                                             false, false, false, false, services);
                    // Only track marks get the trailing h for a hand time, and only when there is
                    // a mark above zero to attach it to.
                    if (track && entry.toBool(u"Hand_time"_s))
                        enteredMark += u'h';
                }
                note = entry.text(u"entry_note"_s).trimmed();
                if (note.isEmpty())
                    note = u" "_s;
                conversionName = u" "_s;
                const QString letter = entry.text(u"Conv_ltr"_s).left(1);
                // The conversion's name is looked up only when the marks option shows more than
                // the standard column. If the seek finds nothing, the name stays blank and the
                // status text falls back to "Conv".
                if (request.marksOption != 0 && !letter.isEmpty() && letter != u" "_s) {
                    if (const auto conversion =
                            meet.seek(u"Conversions"_s, u"ConvEvtPtrLtr"_s, {request.eventPtr, letter}))
                        conversionName = conversion->text(u"Conv_name"_s).trimmed();
                }
            }

            SeedMark seed;
            GetSeedMark(entry, round, request.rounds, seed, services, seedMessages);
            // The same switch is tested again when the status text is put together.
            if (!request.showSeedPlace)
                seed.seedPlace = u" "_s;
            QString division;
            // The division comes from the entry in meet type 4 and from the team, further down, in
            // meet type 3. A number that findDivision does not know gives a blank, which later
            // adds no prefix.
            if (settings.Meet_meettype == 4 && !entry.isNull(u"Div_no"_s)) {
                const auto found = services.findDivision(entry.toInt(u"Div_no"_s));
                division = found ? found->abbr : u" "_s;
            }

            // Counted after the filters, so a skipped entry leaves no gap in the row numbers.
            ++rowCount;
            // An array without rows, or with other lower bounds, is laid out anew from row 1 and
            // column 0. Otherwise it grows by one row and keeps what is there, so from the second
            // listed entry on this takes the other branch.
            if (rows.rowCount() == 0 || rows.firstRow() != 1 || rows.firstColumn() != 0)
                rows.redim(1, rowCount, 0, LastColumn);
            else
                rows.redimPreserve(rowCount, LastColumn);
            const int row = rowCount;
            // Each cell starts as a blank, so columns that a branch below leaves alone still hold
            // displayable text.
            for (int column = 0; column <= LastColumn; ++column)
                rows.set(row, column, u" "_s);
            // A placeholder until the real key is known at the end of the loop body; it remains
            // only if a step in between throws.
            rows.set(row, SortKey, HeatSortKey(QString(), QString()));
            rows.set(row, EventPtr, QString::number(request.eventPtr));
            rows.set(row, EventNumber, request.eventNumber);
            rows.set(row, IndRel, request.kind);
            rows.set(row, Title, request.title);
            rows.set(row, Round, round);
            rows.set(row, Heat, 0);
            rows.set(row, Lane, 0);
            // Several columns carry something other than their name says in this list: TeamNo
            // holds the declaration, Lane the rank, Wind the entered mark, ResultShown the note
            // and Spare the status text.
            rows.set(row, TeamNo, seed.declaration);

            Listed listed;
            bool teamFound = false;
            bool known = true; // an athlete missing from the roster gets no team, split or names
            TeamNameTexts team;
            const db::Row* teamRow = nullptr;
            QString country, homeTown, athleteExhibition = u" "_s;
            int age = 0;
            QString athleteSex;
            if (relays) {
                const qint64 teamNo = entry.toLong(u"Team_no"_s);
                rows.set(row, Competitor, QString::number(teamNo));
                rows.set(row, CompNo, u"0"_s);
                rows.set(row, RegNo, u" "_s);
                rows.set(row, AgeText, u" "_s);
                rows.set(row, RelayNo, QString::number(entry.toLong(u"Relay_no"_s)));
                // In a mixed event a relay without a sex counts as M; in other events the event's
                // own gender applies.
                const QString sex = mixed ? (entry.isNull(u"Rel_sex"_s) ? u"M"_s : entry.text(u"Rel_sex"_s)) : gender;
                if (groupsInUse) {
                    age = entry.toInt(u"Rel_age"_s);
                    // The age text shows women as W: a relay with sex F and age 160 gives W160.
                    QString letter = sex.trimmed();
                    if (letter == u"F"_s)
                        letter = u"W"_s;
                    rows.set(row, AgeText, letter + QString::number(age));
                }
                const auto found = people.teams.constFind(teamNo);
                // Points into the roster's own table and stays null when the team is missing. The
                // region and team status below are therefore read only after both the pointer and
                // teamFound are tested.
                teamRow = found == people.teams.constEnd() ? nullptr : &*found;
                teamFound = FormatTeamName(teamRow, team, settings.Show_countrycode, u"X"_s, settings);
            } else {
                const qint64 athNo = entry.toLong(u"Ath_no"_s);
                rows.set(row, Competitor, QString::number(athNo));
                const auto athlete = people.athletes.constFind(athNo);
                // Decides whether the name fields may be built further down, where the athlete is
                // looked up again.
                known = athlete != people.athletes.constEnd();
                if (known) {
                    AthleteTexts texts;
                    GetAthleteData(*athlete, texts, groupsInUse, settings, prompt);
                    rows.set(row, CompNo, texts.compNo);
                    rows.set(row, RegNo, texts.regNo);
                    rows.set(row, Name, texts.name);
                    rows.set(row, AgeText, texts.ageColumn);
                    country = texts.country;
                    homeTown = texts.homeTown;
                    athleteExhibition = texts.exhibition;
                    age = athlete->toInt(u"Ath_age"_s);
                    athleteSex = athlete->text(u"Ath_Sex"_s);
                    const auto found = people.teams.constFind(athlete->toLong(u"Team_no"_s));
                    teamRow = found == people.teams.constEnd() ? nullptr : &*found;
                    teamFound = FormatTeamName(teamRow, team, settings.Show_countrycode, country, settings);
                } else {
                    team = TeamNameTexts();
                }
            }
            QString regionName, teamStatus;
            if (teamFound && teamRow) {
                regionName = people.regionName(teamRow->toLong(u"Team_region"_s));
                teamStatus = teamRow->text(u"Team_stat"_s).toUpper();
                if (settings.Meet_meettype == 3 && !teamRow->isNull(u"Team_div"_s)) {
                    const auto found = services.findDivision(teamRow->toInt(u"Team_div"_s));
                    division = found ? found->abbr : u" "_s;
                }
            }

            // Relays pass this test too, since known changes only in the athlete branch. The split
            // branches exclude each other: age groups come first, then regions, then teams.
            if (known) {
                if (request.multiAgeSplit && groupsInUse) {
                    // Zero when there are no groups. The loop then does not run, the label stays
                    // blank and the group number stays 01.
                    const int lastGroup = groups.rowCount() > 0 ? groups.lastRow() : 0;
                    for (int g = 1; g <= lastGroup; ++g) {
                        const qint64 low = leadingNumber(groups.value(g, 1));
                        const qint64 high = leadingNumber(groups.value(g, 2));
                        // Both bounds are inclusive and the first group that fits wins. A match in
                        // row 3 gives the group number 03, padded so that group 10 sorts after
                        // group 9.
                        if (low <= age && high >= age) {
                            listed.groupNumber = PadLeft(QString::number(g), 2, u"0"_s);
                            QString words = FormatAgeGroup(int(low), int(high), false, services);
                            if (!relays && athleteSex == u"F"_s)
                                words.prepend(u'W');
                            else if (!relays && athleteSex == u"M"_s)
                                words.prepend(u'M');
                            rows.set(row, RoundLabel, words);
                            break;
                        }
                    }
                } else if (request.regionSplit) {
                    const QString text = isBlank(regionName) ? u"Unassigned Region"_s : regionName;
                    rows.set(row, RoundLabel, text);
                    // Padded and then cut to exactly 20 characters, because the ranking pass
                    // recognises a change of region by that many leading characters. Upper case
                    // keeps spelling differences in case from splitting a region.
                    listed.regionField = (text + QString(20, u' ')).left(20).toUpper();
                } else if (request.teamSplit) {
                    QString text = teamFound && teamRow ? teamRow->text(u"Team_name"_s) : QString();
                    if (isBlank(text))
                        text = u"Unknown Team"_s;
                    rows.set(row, RoundLabel, text);
                    // The same fixed-width form as for regions, with 30 characters to match the
                    // prefix used for a team split.
                    listed.teamField = (text + QString(30, u' ')).left(30).toUpper();
                }
                QString last, first, initial;
                if (relays) {
                    last = (team.name + QString(30, u' ')).toUpper();
                    // Relays of one team share the first 30 characters, so the relay letter puts
                    // them in order.
                    first = entry.text(u"Team_ltr"_s) + QString(20, u' ');
                    initial = u" "_s;
                } else {
                    // The lookup can be dereferenced without a test because known is true only if
                    // the same athlete number was found above.
                    const db::Row& athlete = *people.athletes.constFind(entry.toLong(u"Ath_no"_s));
                    last = (athlete.text(u"Last_name"_s) + QString(30, u' ')).toUpper();
                    first = (athlete.text(u"First_name"_s) + QString(20, u' ')).toUpper();
                    initial = (athlete.text(u"Initial"_s) + u" "_s).toUpper();
                }
                listed.names = last.left(30) + first.left(20) + initial.left(1);
            }

            QString name = team.name.trimmed();
            QString shortName = team.shortName.trimmed();
            if (!relays)
                ApplyHomeTown(name, shortName, homeTown, country, settings);
            // With a division "D2" and a team "Rovers" the long text reads "D2-Rovers"; a blank
            // division adds neither name nor dash.
            const QString divisionPrefix = isBlank(division) ? QString() : division + u"-"_s;
            QString longText = divisionPrefix + name;
            QString shortText = divisionPrefix + shortName;
            QString abbreviation;
            if (relays) {
                // For relays the abbreviation column shows the relay letter and not a team code.
                // Letter A is left blank when the settings suppress it.
                abbreviation = entry.text(u"Team_ltr"_s);
                if (abbreviation == u"A"_s && settings.suppress_Arelay)
                    abbreviation = u" "_s;
            } else {
                abbreviation = divisionPrefix + team.abbr;
            }
            if (longText.isEmpty())
                longText = u" "_s;
            // An empty short text falls back on the abbreviation, so the column goes blank only
            // when the team has neither.
            if (shortText.isEmpty())
                shortText = team.abbr.isEmpty() ? u" "_s : team.abbr;
            if (abbreviation.isEmpty())
                abbreviation = u" "_s;
            rows.set(row, TeamName, longText);
            rows.set(row, TeamShort, shortText);
            rows.set(row, TeamAbbr, abbreviation);
            if (relays)
                rows.set(row, Name, team.name);

            QString seedShown = FormatMark(seedValue(seed.mark, formats).toSingle(), trackOrField, seed.course,
                                           kindCode, u"Y"_s, false, false, false, false, services);
            // One X is enough, whether the entry, the athlete or the team is marked as exhibition.
            if (seed.exhibition.trimmed() == u"X"_s || athleteExhibition == u"X"_s || teamStatus == u"X"_s)
                seedShown.prepend(u'X');
            rows.set(row, SeedShown, seedShown);
            rows.set(row, SeedText, seed.mark);
            rows.set(row, Wind, enteredMark);
            // The region moves into the note unless it already heads the list as the split: region
            // "North" and note "late entry" give "North - late entry".
            if (!request.regionSplit && !regionName.isEmpty())
                note = isBlank(note) ? regionName : regionName + u" - "_s + note;
            rows.set(row, ResultShown, note);

            QString status;
            const bool named = request.marksOption != 0 && !isBlank(conversionName);
            if (seed.conversion == u"C"_s) {
                // The joined text is cut to 12 characters, which leaves eight for the name:
                // "Altitude Adj" becomes "Scr/Altitude". A converted entry that is both scratched
                // and alternate shows as scratched, whereas one that is not converted shows both.
                if (seed.scratched)
                    status = named ? (u"Scr/"_s + conversionName).left(12) : u"Scr/Conv"_s;
                else if (seed.alternate)
                    status = named ? (u"Alt/"_s + conversionName).left(12) : u"Alt/Conv"_s;
                else
                    status = named ? conversionName : u"Conv"_s;
            } else if (seed.scratched && seed.alternate) {
                status = u"Scr/Alt"_s;
            } else if (seed.scratched) {
                status = u"Scr"_s;
            } else if (seed.alternate) {
                status = u"Alt"_s;
            } else {
                status = u" "_s;
            }
            // The seed place goes in front of the status, so place 3 on a scratched entry reads "3
            // Scr".
            if (request.showSeedPlace && !isBlank(seed.seedPlace))
                status = seed.seedPlace + u" "_s + status;
            rows.set(row, Spare, status);

            // The sort key of the row.
            QString groupField = listed.groupNumber;
            // A track list from worst to best ends up in descending order, which would also put
            // the last age group on top. Taking the number from 100 prevents that: groups 01 and
            // 02 become 99 and 98, and descending order still starts with group 1.
            if ((request.sortOrder == 1 || request.sortOrder == 2)
                && ((track && request.sortOrder == 2) || (!track && request.sortOrder == 1)))
                groupField = PadLeft(QString::number(100 - listed.groupNumber.toInt()), 2, u"0"_s);
            // The split field leads the key, so one sort brings the rows of a group together and
            // orders them within it.
            const QString splitField =
                request.regionSplit ? listed.regionField : request.teamSplit ? listed.teamField : groupField;
            QString key;
            if (request.sortOrder == 3)
                key = splitField + listed.names;
            else if (request.sortOrder == 4)
                key = splitField + PadLeft(rows.text(row, CompNo), 5, u"0"_s) + listed.names;
            else
                key = splitField + markField(seed.mark, track, request.sortOrder, formats);
            rows.set(row, SortKey, key);
        }
        // Shown before the sort, so a failure in the steps below comes after the user has seen the
        // messages.
        seedMessages.show(prompt);

        if (rowCount > 0 && rows.rowCount() > 0) {
            const XArraySort sorter;
            const bool worstFirst = request.sortOrder == 2;
            // Ranks must be given from the best mark down, so a ranked worst-to-best list is first
            // sorted best first: ascending for track, descending for field, whose marks are not
            // inverted in that order. Without ranks the rows go straight into the order shown.
            const bool descending = track ? worstFirst && !request.showRanks : worstFirst && request.showRanks;
            sorter.Sort(rows, SortKey, descending ? u"DESC"_s : u"ASC"_s);

            // Must equal the width of the split field at the head of the key, or a new group would
            // be seen on every row or missed.
            const int prefixWidth = request.regionSplit ? 20 : request.teamSplit ? 30 : 2;
            QString rememberedKey = u"0"_s;
            QString rememberedPrefix = request.regionSplit ? QString(20, u' ')
                                       : request.teamSplit ? QString(30, u' ')
                                                           : u"00"_s;
            int rank = 1, counter = 0;
            for (int row = 1; row <= rows.lastRow(); ++row) {
                const QString key = rows.text(row, SortKey);
                // The count starts again when the split field changes. Without a split it runs
                // through the whole list.
                if ((groupsInUse && request.multiAgeSplit && key.left(2) != rememberedPrefix)
                    || (request.regionSplit && key.left(20) != rememberedPrefix)
                    || (request.teamSplit && key.left(30) != rememberedPrefix))
                    counter = 0;
                ++counter;
                // With ranks shown, an equal key keeps the rank of the row above while the count
                // goes on, so keys A, A, B give 1, 1, 3. The split field is part of the key, so a
                // tie cannot reach across groups.
                if (!request.showRanks || key != rememberedKey)
                    rank = counter;
                rows.set(row, Lane, QString::number(rank));
                rememberedKey = key;
                rememberedPrefix = key.left(prefixWidth);
            }
            // Turns the ranked rows round into worst-first order. The ranks were written before
            // this and move with their rows.
            if (worstFirst && request.showRanks)
                sorter.Sort(rows, SortKey, track ? u"DESC"_s : u"ASC"_s);
            // The cut comes last and applies to the list as a whole, not to each split group. In a
            // worst-to-best list it therefore keeps the worst marks.
            if (request.topCount > 0 && request.topCount < rows.lastRow())
                rows.redimPreserve(request.topCount, LastColumn);
        }
    } catch (const std::exception&) {
        // Shows the messages gathered before the failure, which would otherwise be lost with the
        // local collection.
        seedMessages.show(prompt);
        return false;
    }
    return true;
}

} // namespace velmora::common
