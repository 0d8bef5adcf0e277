/*
 * Turns the result rows of one event round into award labels, each made of five text lines and a
 * sort key. LoadAwardRoundFacts must first fill the AwardRound, because the event row, heat order,
 * age groups and standards it stores decide who earns a label and how it reads. AwardLabelsOfRound
 * then loads the round's rows and athletes and passes each row to AwardLabelsOfEntry, which
 * returns an empty list for a row that earns nothing. The labels come back unsorted, with the key
 * left for the caller to sort by. Nothing is kept between calls except what the caller holds, such
 * as the time-standard tags and the team table.
 */
#include "labels/AwardLabelRows.h"

#include "common/EventCodes.h"
#include "common/EventTitles.h"
#include "common/MarkDisplay.h"
#include "common/Names.h"
#include "common/ScoringGroups.h"
#include "common/SeedMarks.h"
#include "common/StandardTags.h"
#include "common/TextHelpers.h"
#include "labels/EntryCards.h"
#include "platform/ui/Messages.h"
#include "reports/EventAgeGroups.h"
#include "reports/EventStandards.h"
#include "reports/LanguageLabels.h"

#include <cmath>

namespace velmora::labels {

using namespace Qt::StringLiterals;

namespace {

// One space rather than an empty string. AwardStandardReached returns it for "no standard" and
// AwardLabelsOfEntry compares against it, so both must use this same value.
const QString Blank = u" "_s;

// Fixed width makes numbers sort correctly as text inside a key: 7 at width 3 becomes "007" and
// comes before "012".
QString zeros(qint64 number, int width) { return common::PadLeft(QString::number(number), width, u"0"_s); }

// Padded with blanks or cut to the width.
QString fixed(const QString& text, int width) { return (text + QString(width, u' ')).left(width); }

// The result is 40 characters, 20 for each name, in capitals so that case does not affect the
// order. The blank keys in AwardLabelsOfEntry have the same 40 characters, which keeps the parts
// after the name in the same columns.
QString nameKey(const db::Row& athlete)
{
    return fixed(athlete.text(u"Last_name"_s).toUpper(), 20) + fixed(athlete.text(u"First_name"_s).toUpper(), 20);
}

// A field of the round's columns; rows without it (a relay has no quarter-final fields) read empty.
struct RoundFields {
    // Held by reference, so the row must outlive this object.
    const db::Row& row;
    QString prefix;
    // A missing column gives an invalid QVariant, which number() reads as 0 and text() as an empty
    // string. Callers can therefore ask for a field without first checking that the table has it.
    QVariant value(const QString& name) const
    {
        const QString field = prefix + name;
        return row.has(field) ? row.value(field) : QVariant();
    }
    int number(const QString& name) const { return value(name).toInt(); }
    QString text(const QString& name) const { return value(name).toString(); }
    // A missing column, a database null and a text of blanks all count as empty. A stored 0 does
    // not, since its text is "0".
    bool empty(const QString& name) const
    {
        const QVariant v = value(name);
        return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty();
    }
};

} // namespace

const AwardStock& AwardStockOf(int labelType)
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. The position in the array is the LabelType: the order must not change, and the bound
    // of 5 below has to follow the array's length.
    static const AwardStock stocks[] = {
        {u"zorvlabelaward3x10"_s, 30, false}, {u"zorvlabelaward2x10"_s, 20, false},
        {u"zorvlabelawarda4"_s, 16, false},   {u"zorvlabelawarddot1x35"_s, 1, true},
        {u"zorvlabelawarda4aus"_s, 33, false}, {u"zorvlabelawarddot1x"_s, 1, true},
    };
    return stocks[labelType >= 0 && labelType <= 5 ? labelType : 0];
}

bool AwardsByFastestHeat(const common::MeetSettingsRecord& settings, const QString& roundLetter, bool multiAge,
                         const QString& heatOrder)
{
    return roundLetter == u"F"_s && settings.score_fastestheatonly && !multiAge && settings.Meet_meettype != 3
           && settings.Meet_meettype != 4 && heatOrder != u"C"_s;
}

bool IsFastestAwardHeat(const QString& heatOrder, int heat, int heats)
{
    // With five heats, only heat 5 passes for "A". The caller must supply the real number of
    // heats, since the default of 0 matches no numbered heat.
    if (heatOrder == u"A"_s)
        return heat == heats;
    if (heatOrder == u"B"_s)
        return heat == 1;
    // Any other order singles out no heat, so every heat passes. AwardLabelsOfEntry does not get
    // here with "C", because AwardsByFastestHeat has already turned it down.
    return true;
}

bool ReachesAwardStandard(double mark, double standard, bool lowerIsBetter)
{
    // Rounding to whole hundredths removes binary fractions before the comparison. A mark of 12.34
    // and a standard of 12.34 both become 1234 and count as reached, even if one of them was held
    // as slightly more or less.
    const qint64 mine = std::llround(mark * 100.0);
    const qint64 theirs = std::llround(standard * 100.0);
    return lowerIsBetter ? mine <= theirs : mine >= theirs;
}

QString AwardStandardReached(const common::GridArray& standards, double mark, int age, bool lowerIsBetter,
                             bool tenths, QChar separator)
{
    // Age 0 then matches only the standards whose low age is 0.
    if (age < 0 || age > 109)
        age = 0;
    // Only times are rounded, and upwards: 12.31 is tested as 12.4 and so misses a standard of
    // 12.35. Distances, heights and scores are tested as they are.
    const double shown = tenths && lowerIsBetter ? double(common::RoundUpToTenth(float(mark))) : mark;
    // The first match ends the search, so the result depends on the rows standing best first. With
    // times of 12.00, 12.50 and 13.00, a mark of 12.40 passes over the first and returns the
    // second row's tag. An empty table is caught by the row count before any row is read.
    for (int k = standards.firstRow(); standards.rowCount() > 0 && k <= standards.lastRow(); ++k) {
        // Both age limits are inclusive.
        if (common::LeadingNumber(standards.text(k, 2).trimmed()) > age
            || common::LeadingNumber(standards.text(k, 3).trimmed()) < age)
            continue;
        if (ReachesAwardStandard(shown, common::LeadingNumber(standards.text(k, 1).trimmed(), separator), lowerIsBetter))
            return standards.text(k, 0).trimmed();
    }
    return Blank;
}

QString MixedAgeGenderCode(const QString& sexLetter, int groupHighAge, const QString& otherwise)
{
    // The group's upper age decides, not the competitor's own: a boy of 14 is "B" in a 13-14 group
    // but "M" in a 13-18 group.
    const bool young = groupHighAge < 15;
    if (sexLetter == u"M"_s)
        return young ? u"B"_s : u"M"_s;
    // Both letters are needed, because AwardLabelsOfEntry turns a relay's "F" into "W" but passes
    // an athlete's sex as stored.
    if (sexLetter == u"F"_s || sexLetter == u"W"_s)
        return young ? u"G"_s : u"W"_s;
    return otherwise;
}

QString AwardRoundWord(const QString& roundLetter, const reports::MainLanguageLabels& labels)
{
    if (roundLetter == u"P"_s)
        return labels.label(u"l_prelims"_s);
    if (roundLetter == u"Q"_s)
        return labels.label(u"l_qtrs"_s);
    if (roundLetter == u"S"_s)
        return labels.label(u"l_semis"_s);
    // A final, like any letter not listed above, adds no word to the label.
    return QString();
}

QString AwardEventTitle(const db::Row& event, const QString& indRel, const QString& listTitle, bool dotMatrix,
                        const common::MeetServices& services)
{
    if (!dotMatrix)
        return listTitle;
    // Built from the row passed in, so a sub-event's distance, stroke and note show in the title
    // if they have been put into that row beforehand.
    return common::FormatEventTitle(event.text(u"Event_sex"_s), float(event.toDouble(u"Event_dist"_s)),
                                    event.text(u"Event_stroke"_s), event.toInt(u"Low_age"_s), event.toInt(u"High_Age"_s),
                                    event.toInt(u"Div_no"_s), event.text(u"Res_Meas"_s), event.text(u"event_note"_s),
                                    event.text(u"Event_Type"_s).left(1), indRel, event.toInt(u"Relay_size"_s), true,
                                    false, false, services);
}

void LoadAwardRoundFacts(AwardRound& r, db::Database& meet, db::Database& reportDb, const db::Row& eventRow,
                         int rounds, qint32 multPtr, std::optional<common::GridArray>& tags,
                         const common::MeetServices& services, ui::Prompt& prompt)
{
    const common::MeetSettingsRecord& s = services.settings();
    // A copy, so the sub-event's values below do not change the caller's row.
    db::Row event = eventRow;
    // Must come before the reads further down, which take the heat order and stroke from the
    // changed row. Ages, sex, division and Event_ptr are not replaced and stay those of the
    // combined event. If the sub-event isn't found, the event's own values remain.
    if (multPtr > 0) {
        // A sub-event is run and measured as itself within its combined event.
        if (const auto sub = meet.selectFirst(u"SELECT * FROM Eventmulti WHERE Mult_ptr = ?"_s, {multPtr}))
            for (const char* field : {"Event_dist", "Event_stroke", "Trk_Field", "Res_Meas", "event_note", "Finheat_order"})
                event.set(QString::fromLatin1(field), sub->value(QString::fromLatin1(field)));
    }
    r.event = event;
    const qint32 eventPtr = qint32(event.toLong(u"Event_ptr"_s));
    const bool multiAge = event.toBool(u"Multi_age"_s);
    const int lowAge = event.toInt(u"Low_age"_s);
    // A missing upper age means no limit and is held as 109, the highest age that
    // AwardStandardReached accepts.
    const int highAge = event.isNull(u"High_Age"_s) ? 109 : event.toInt(u"High_Age"_s);
    // An event of one round takes its order from Preheat_order, and any other from Finheat_order.
    // A sub-event uses Finheat_order even with one round, because that is the field copied from
    // its own row above; Preheat_order would still be the combined event's.
    r.heatOrder = (rounds == 1 && multPtr == 0 ? event.text(u"Preheat_order"_s) : event.text(u"Finheat_order"_s)).trimmed();
    // False only when the meet scores the fastest heat and one of the exceptions holds.
    // AwardLabelsOfEntry needs both this flag and AwardsByFastestHeat before it uses heat places.
    r.fastestHeatRule = !(s.score_fastestheatonly
                          && (multiAge || s.Meet_meettype == 3 || s.Meet_meettype == 4 || r.heatOrder == u"C"_s));
    r.ageGroups = common::GridArray();
    // An event that is not multi-age, or whose groups fail to load, gets a single group covering
    // its whole range. Ages 13 to 14 give the row "13", "14", "013014", so the table has at least
    // one row in these cases.
    if (!multiAge || !reports::LoadEventAgeGroups(meet, r.ageGroups, eventPtr, s, prompt)) {
        r.ageGroups.redim(1, 1, 0, 2);
        r.ageGroups.set(1, 0, QString::number(lowAge));
        r.ageGroups.set(1, 1, QString::number(highAge));
        r.ageGroups.set(1, 2, zeros(lowAge, 3) + zeros(highAge, 3));
    }

    r.standards = common::GridArray();
    // The optional tells "not loaded yet" from "loaded but empty". A failed load is stored as an
    // empty table, so later rounds sharing `tags` neither read again nor repeat the message.
    if (!tags) {
        tags.emplace();
        if (!common::LoadTimeStandardTags(meet, *tags, prompt))
            *tags = common::GridArray();
    }
    common::GridArray scoringGroups;
    // The count is tested first, so a meet without tags skips the scoring groups too. The
    // standards then stay empty and AwardLabelsOfEntry leaves them off the labels.
    if (tags->rowCount() > 0
        && common::GetEventScoringGroups(scoringGroups, event.text(u"Event_sex"_s), multiAge, eventPtr, lowAge, highAge,
                                         meet, services, prompt)) {
        int lineCount = 0;
        bool found = false;
        ui::Messages messages;
        QString divisionAbbr = Blank;
        // The abbreviation stays blank unless the division number is above 0 and the division is
        // found.
        if (const auto division = services.findDivision(event.toInt(u"Div_no"_s)); division && event.toInt(u"Div_no"_s) > 0)
            divisionAbbr = division->abbr;
        const QString gender = common::EventGenderCode(event.text(u"Event_gender"_s), event.text(u"Event_sex"_s));
        // Fills r.standards. Its messages are gathered first and shown together once it has
        // finished.
        reports::WriteEventTimeStandards(reportDb, meet, scoringGroups, *tags, r.standards, lineCount, 0, found, multiAge,
                                         gender, event.text(u"Event_stroke"_s).left(1), divisionAbbr, eventPtr, true,
                                         messages, services);
        messages.show(prompt);
    }
}

std::vector<db::Row> AwardRoundRows(db::Database& meet, qint32 eventPtr, qint32 multPtr, bool relay,
                                    QHash<qint64, db::Row>& athletes)
{
    // A relay ignores multPtr and is read by its event. The key and both queries depend on this
    // one flag, so the number bound is the one the WHERE clause expects.
    const bool sub = multPtr > 0 && !relay;
    const QVariantList key{sub ? multPtr : eventPtr};
    // All the round's athletes come from one query instead of one per row. They are added to the
    // caller's table, which is not cleared first.
    for (const db::Row& a : meet.select(
             relay ? u"SELECT a.* FROM Athlete a WHERE a.Ath_no IN (SELECT Ath_no FROM RelayNames WHERE Event_ptr = ?)"_s
             : sub ? u"SELECT a.* FROM Athlete a WHERE a.Ath_no IN (SELECT Ath_no FROM Entrymulti WHERE Mult_ptr = ?)"_s
                   : u"SELECT a.* FROM Athlete a WHERE a.Ath_no IN (SELECT Ath_no FROM Entry WHERE Event_ptr = ?)"_s,
             key))
        athletes.insert(a.toLong(u"Ath_no"_s), a);
    // There is no ORDER BY, so the database decides the order of the rows.
    return meet.select(relay ? u"SELECT * FROM Relay WHERE Event_ptr = ?"_s
                       : sub ? u"SELECT * FROM Entrymulti WHERE Mult_ptr = ?"_s
                             : u"SELECT * FROM Entry WHERE Event_ptr = ?"_s,
                       key);
}

// Reads the whole table, so a caller labelling several rounds can load it once and pass it to each
// AwardLabelsOfRound call.
QHash<qint64, db::Row> TeamsByNumber(db::Database& meet)
{
    QHash<qint64, db::Row> teams;
    for (const db::Row& t : meet.select(u"SELECT * FROM Team"_s))
        teams.insert(t.toLong(u"Team_no"_s), t);
    return teams;
}

QList<AwardLabelRow> AwardLabelsOfRound(db::Database& meet, const AwardRound& round, qint32 multPtr,
                                        const QHash<qint64, db::Row>& teams, const common::MeetServices& services,
                                        const reports::MainLanguageLabels& labels)
{
    const qint32 eventPtr = qint32(round.event.toLong(u"Event_ptr"_s));
    AwardTables tables;
    // QHash shares its data until one side changes, so this assignment does not duplicate the
    // teams.
    tables.teams = teams;
    const std::vector<db::Row> rows = AwardRoundRows(meet, eventPtr, multPtr, round.relay, tables.athletes);
    // These are the legs of every relay and every round of the event; AwardLabelsOfEntry picks out
    // those of its own relay and round.
    if (round.relay)
        tables.legs = meet.select(u"SELECT * FROM RelayNames WHERE Event_ptr = ?"_s, {eventPtr});
    QList<AwardLabelRow> made;
    for (const db::Row& row : rows)
        made += AwardLabelsOfEntry(round, row, tables, services, labels);
    return made;
}

// Works in stages and returns an empty list as soon as the row fails one: team filter, award type,
// then the mark, and for MarkStandard a change of standard. The first line grows along the way
// from heading to mark, standard and round word, so the order of the steps is also the order of
// the text.
QList<AwardLabelRow> AwardLabelsOfEntry(const AwardRound& r, const db::Row& entry, const AwardTables& tables,
                                        const common::MeetServices& services, const reports::MainLanguageLabels& labels)
{
    const common::MeetSettingsRecord& s = services.settings();
    const db::Row& ev = r.event;
    const bool relay = r.relay;
    const RoundFields round{entry, common::RoundFieldPrefix(r.roundLetter)};
    const QString trkField = ev.text(u"Trk_Field"_s);
    const bool track = trkField == u"T"_s;
    const QString resMeas = ev.text(u"Res_Meas"_s);
    const QString stroke = ev.text(u"Event_stroke"_s).isEmpty() ? u"A"_s : ev.text(u"Event_stroke"_s);
    const bool divisionMeet = s.Meet_meettype == 3 || s.Meet_meettype == 4;
    const bool multiAge = ev.toBool(u"Multi_age"_s);
    const bool english = s.language_choice.trimmed().toUpper() == u"ENGLISH"_s;
    // Only English gets an ordinal such as "3rd"; other languages show the plain number 3.
    const auto placeText = [&](int place) { return english ? common::FormatOrdinal(place) : QString::number(place); };

    // Team filter; an athlete missing from the athlete table passes it.
    const qint64 athNo = relay ? 0 : entry.toLong(u"Ath_no"_s);
    const db::Row* athlete = nullptr;
    if (!relay) {
        const auto found = tables.athletes.constFind(athNo);
        if (found != tables.athletes.cend())
            athlete = &found.value();
    }
    if (r.teamFilter > 0) {
        if (relay && entry.toLong(u"Team_no"_s) != r.teamFilter)
            return {};
        if (athlete && athlete->toLong(u"Team_no"_s) != r.teamFilter)
            return {};
    }

    std::array<QString, 5> lines;
    lines.fill(Blank);
    double seedMark = entry.toDouble(u"ConvSeed_time"_s);
    bool noSeed = false; // "NT": no seed mark, counted as 99999
    int awardPlace = 0;
    int awardHeat = 0;
    const int lowPlace = relay ? r.relayLow : r.individualLow;
    const int highPlace = relay ? r.relayHigh : r.individualHigh;
    // Place 0 means no place and is refused even if the range starts at 0.
    const auto inRange = [&](int place) { return place != 0 && place >= lowPlace && place <= highPlace; };

    switch (r.awardType) {
    case AwardType::Standard: {
        const bool byFastestHeat = r.fastestHeatRule && AwardsByFastestHeat(s, r.roundLetter, multiAge, r.heatOrder);
        if (byFastestHeat) {
            if (!IsFastestAwardHeat(r.heatOrder, round.number(u"heat"_s), r.heats))
                return {};
            awardPlace = round.number(u"heatplace"_s);
            // A jd place above 0 replaces the plain one: heat place 3 with a jd place of 2 is
            // awarded as 2. With 0 or no such column, 3 stands.
            if (round.number(u"jdheatplace"_s) > 0)
                awardPlace = round.number(u"jdheatplace"_s);
        } else {
            awardPlace = round.number(u"place"_s);
            if (round.number(u"jdplace"_s) > 0)
                awardPlace = round.number(u"jdplace"_s);
        }
        if (!inRange(awardPlace))
            return {};
        lines[0] = labels.label(u"l_place"_s) + u":  "_s + placeText(awardPlace);
        break;
    }
    case AwardType::MarkStandard:
    case AwardType::PersonalBest: {
        if (entry.toBool(u"Scr_stat"_s))
            return {};
        // A seed of 0 means there is none. The row is dropped unless NT entries are allowed, and
        // then 99999 stands in, which any ordinary time beats.
        if (seedMark == 0) {
            if (!r.useNT)
                return {};
            seedMark = 99999;
            noSeed = true;
        }
        // A row with a status or without a mark has no result to compare.
        if (!round.text(u"stat"_s).trimmed().isEmpty() || round.empty(u"Time"_s))
            return {};
        // An improvement is judged against a seed of the same course: the round's course (or the
        // event's result measure) against the seed's (or the same measure).
        QString roundCourse = round.text(u"course"_s).trimmed();
        if (roundCourse.isEmpty())
            roundCourse = resMeas.trimmed();
        QString seedCourse = entry.text(u"ConvSeed_course"_s).trimmed();
        if (seedCourse.isEmpty())
            seedCourse = resMeas.trimmed();
        // Marks of different courses are not compared, and the row goes on without this test.
        if (roundCourse == seedCourse) {
            // Times must be lower, distances, heights and scores higher; any mark beats "NT".
            const qint64 result = std::llround(round.value(u"Time"_s).toDouble() * 100.0);
            const qint64 seed = std::llround(seedMark * 100.0);
            // An equal mark is no improvement: against a seed of 12.50, a time of 12.50 gets no
            // label and 12.49 does. The noSeed test is needed for field events, where no result
            // would exceed the 99999.
            if (track ? result >= seed : (!noSeed && result <= seed))
                return {};
        }
        lines[0] = labels.label(r.awardType == AwardType::PersonalBest ? u"l_personalbest"_s : u"l_TimeStdImprovement"_s)
                   + u":  "_s;
        break;
    }
    case AwardType::ByHeat:
        awardPlace = round.number(u"heatplace"_s);
        if (round.number(u"jdheatplace"_s) > 0)
            awardPlace = round.number(u"jdheatplace"_s);
        // The heat goes into the sort key as well as the text, which keeps the labels of one heat
        // together.
        awardHeat = round.number(u"heat"_s);
        if (!inRange(awardPlace))
            return {};
        lines[0] = labels.label(u"l_heat"_s) + u":  "_s + QString::number(awardHeat) + u"  "_s + labels.label(u"l_place"_s)
                   + u":  "_s + placeText(awardPlace);
        break;
    case AwardType::Exhibition:
        // No place is read here, so it stays 0 and sorts as "0000".
        if (round.text(u"exh"_s) != u"X"_s || round.value(u"Time"_s).toDouble() == 0)
            return {};
        lines[0] = labels.label(u"l_exhibition"_s) + u":  "_s;
        break;
    default:
        return {};
    }

    // The mark of the round.
    if (r.awardType == AwardType::Standard || r.awardType == AwardType::ByHeat)
        lines[0] += u"    "_s + labels.label(track ? u"l_time"_s : trkField == u"F"_s ? u"l_mark"_s : u"l_score"_s) + u":  "_s;
    // The Standard and ByHeat cases have not looked at the mark yet, so a row with a place but no
    // mark ends here.
    const float roundMark = float(round.value(u"Time"_s).toDouble());
    if (roundMark == 0)
        return {};
    QString markCourse = round.text(u"course"_s);
    if (markCourse.isEmpty())
        markCourse = resMeas;
    // The printed mark and the standards lookup both use this setting, so the tag agrees with the
    // time shown beside it.
    const bool tenths = s.roundresults_uptotenths;
    lines[0] += common::FormatMark(roundMark, trkField, markCourse, stroke, u"Y"_s, true, false, tenths, false, services);

    // The event line.
    int titleLow = ev.toInt(u"Low_age"_s);
    int titleHigh = ev.has(u"High_Age"_s) && !ev.isNull(u"High_Age"_s) ? ev.toInt(u"High_Age"_s) : 109;
    // In these meet types the division belongs to the entry, so labels of one event can differ in
    // title and sort key.
    const int titleDivision = divisionMeet ? entry.toInt(u"Div_no"_s) : ev.toInt(u"Div_no"_s);
    qint64 teamNo = 0;
    QString relayLetter, relaySex;
    int testedAge = 0;
    // Relays and missing athletes keep this blank key, which holds the name's 40 columns and sorts
    // ahead of any name.
    QString labelNameKey(40, u' ');
    bool lineTwo = true;
    QString sexLetter;
    if (relay) {
        teamNo = entry.toLong(u"Team_no"_s);
        relayLetter = entry.text(u"Team_ltr"_s);
        relaySex = entry.text(u"Rel_sex"_s).left(1);
        if (relaySex == u"F"_s)
            relaySex = u"W"_s;
        testedAge = entry.toInt(u"Rel_age"_s);
        sexLetter = relaySex;
    } else if (athlete) {
        teamNo = athlete->toLong(u"Team_no"_s);
        testedAge = athlete->toInt(u"Ath_age"_s);
        sexLetter = athlete->text(u"Ath_Sex"_s);
        labelNameKey = nameKey(*athlete);
    } else {
        lineTwo = false; // a missing athlete: no event or athlete line, the team "Unknown"
    }
    if (lineTwo) {
        // Narrows the title to the competitor's own group: in an event for ages 9 to 18, a
        // 14-year-old in the 13-14 group gets "13-14" as the range. If no group fits, the event's
        // full range stays.
        if (multiAge) {
            for (int g = r.ageGroups.firstRow(); r.ageGroups.rowCount() > 0 && g <= r.ageGroups.lastRow(); ++g) {
                const int low = r.ageGroups.value(g, 0).toInt();
                const int high = r.ageGroups.value(g, 1).toInt();
                if (low <= testedAge && testedAge <= high) {
                    titleLow = low;
                    titleHigh = high;
                    break;
                }
            }
        }
        QString title = r.eventTitle;
        // Division and age group can change from row to row here, so the title is rebuilt for each
        // one. Other events share the round's title.
        if (divisionMeet || multiAge) {
            const QString eventSex = ev.text(u"Event_sex"_s).isEmpty() ? u"M"_s : ev.text(u"Event_sex"_s);
            QString gender = eventSex;
            // In a mixed event the title takes the competitor's side: a girl in the 13-14 group
            // gets "G" instead of "X".
            if (eventSex == u"X"_s && multiAge)
                gender = MixedAgeGenderCode(sexLetter, titleHigh, eventSex);
            title = common::FormatEventTitle(gender, float(ev.toDouble(u"Event_dist"_s)), stroke, titleLow, titleHigh,
                                             titleDivision, resMeas, ev.text(u"event_note"_s),
                                             ev.text(u"Event_Type"_s).left(1), relay ? u"R"_s : u"I"_s,
                                             ev.toInt(u"Relay_size"_s), true, false, false, services);
        }
        lines[1] = u"#"_s + r.eventNumberText + u"  "_s + title;
    }

    // The relay's runners: one per position, in the order the rows come.
    std::array<QString, 8> legTexts;
    std::array<QString, 8> legKeys;
    legTexts.fill(Blank);
    legKeys.fill(QString(40, u' '));
    if (relay) {
        const qint64 relayNo = entry.toLong(u"Relay_no"_s);
        std::array<bool, 8> taken{};
        int legCount = 0;
        for (const db::Row& leg : tables.legs) {
            const int pos = leg.toInt(u"Pos_no"_s);
            // The upper bound also guards the arrays, which hold eight names, so relayNames must
            // not exceed 8. A second row for a position already filled is skipped.
            if (leg.toLong(u"Relay_no"_s) != relayNo || leg.text(u"Event_round"_s) != r.roundLetter || pos < 1
                || pos > r.relayNames || taken[std::size_t(pos - 1)])
                continue;
            const auto a = tables.athletes.constFind(leg.toLong(u"Ath_no"_s));
            if (a == tables.athletes.cend())
                continue;
            // Set only after the athlete is found, so a row naming an unknown athlete leaves the
            // position open for a later one.
            taken[std::size_t(pos - 1)] = true;
            // Stored by count and not by position, which closes gaps: runners at positions 1 and 3
            // fill the first two slots.
            legTexts[std::size_t(legCount)] =
                common::FormatAthleteName(a->text(u"Last_name"_s), a->text(u"First_name"_s), a->text(u"Initial"_s),
                                          a->text(u"Pref_name"_s), s.Lastname_first, Blank, s)
                + u"  "_s
                + common::FormatAgeColumn(a->text(u"Schl_yr"_s), a->toInt(u"Ath_age"_s), a->date(u"Birth_date"_s), false, s);
            legKeys[std::size_t(legCount)] = nameKey(*a);
            ++legCount;
        }
    }

    // The athlete and team lines.
    if (athlete)
        lines[2] = common::FormatAthleteName(athlete->text(u"Last_name"_s), athlete->text(u"First_name"_s),
                                             athlete->text(u"Initial"_s), athlete->text(u"Pref_name"_s), s.Lastname_first,
                                             Blank, s)
                   + u"  "_s
                   + common::FormatAgeColumn(athlete->text(u"Schl_yr"_s), athlete->toInt(u"Ath_age"_s),
                                             athlete->date(u"Birth_date"_s), false, s);
    common::TeamNameTexts team;
    const auto t = tables.teams.constFind(teamNo);
    common::FormatTeamName(t == tables.teams.cend() ? nullptr : &t.value(), team, false, QString(), s);
    const QString teamText = team.name;
    // An individual's line joins team and date with a dash. A relay puts its letter between them,
    // as in "Hawks - B", but the A relay drops dash and letter when the meet suppresses them.
    if (!relay)
        lines[3] = teamText.trimmed() + u" - "_s + r.sessionDate;
    else if (relayLetter == u"A"_s && s.suppress_Arelay)
        lines[3] = teamText.trimmed() + u"   "_s + r.sessionDate;
    else
        lines[3] = teamText.trimmed() + u" - "_s + relayLetter + u"   "_s + r.sessionDate;

    // The standards the result and the seed mark reach.
    const bool standardsApply = r.standards.rowCount() > 0 && !(relay && s.Meet_class == 6);
    // Result and seed go through the same age, rounding and direction, so their two tags can be
    // compared.
    const auto standardReached = [&](double mark) {
        return AwardStandardReached(r.standards, mark, testedAge, track, tenths,
                                         services.formats().separatorInUse());
    };
    QString resultStandard = Blank, seedStandard = Blank;
    if (standardsApply) {
        resultStandard = standardReached(roundMark);
        if (resultStandard != Blank)
            lines[0] += u"  "_s + resultStandard;
        // The 99999 used for NT is kept out, because in a field event it would reach the first
        // standard that fits the age.
        if (seedMark > 0 && !noSeed)
            seedStandard = standardReached(seedMark);
    }
    // This award needs a change of standard. A seed at "BB" and a result at "A" earn the label;
    // the same tag twice, or none for either, does not.
    if (r.awardType == AwardType::MarkStandard && resultStandard == seedStandard)
        return {};

    // The sort key.
    const QString eventKey = zeros(ev.toInt(u"Event_no"_s), 3)
                             + (ev.text(u"Event_ltr"_s).isEmpty() ? Blank : ev.text(u"Event_ltr"_s).left(1));
    // The tail puts heat and division, where they apply, ahead of ages and place. Ages 13 to 14
    // and place 3 give "0130140003"; in a by-heat award, heat 2 makes it "0020130140003".
    QString tail = r.awardType == AwardType::ByHeat ? zeros(awardHeat, 3) : QString();
    if (divisionMeet)
        tail += zeros(titleDivision, 3);
    tail += zeros(titleLow, 3) + zeros(titleHigh, 3) + zeros(awardPlace, 4);
    const QString teamKey = fixed(teamText.toUpper(), 36);
    // The two athlete orders leave out the tail, so an athlete's labels follow the event number
    // and not the place.
    const auto keyOf = [&](const QString& name) {
        switch (r.sortBy) {
        case AwardSort::SessionOrder: return zeros(r.listRow, 3) + tail;
        case AwardSort::TeamEvent: return teamKey + eventKey + tail;
        case AwardSort::TeamAthlete: return teamKey + name + eventKey;
        case AwardSort::Athlete: return name + eventKey;
        default: return eventKey + tail;
        }
    };
    constexpr int KeyWidth = 80; // sort_field's size
    // The longest layout is team, name and event: 36 + 40 + 4 is exactly 80, so the cut takes
    // nothing from it.
    const QString key = keyOf(labelNameKey).left(KeyWidth);

    lines[0] += u"  "_s + r.roundWord;
    lines[4] = s.Meet_name1;
    // Done after every addition to the first line, so that the width applies to the finished text.
    for (QString& line : lines)
        line = FitLabelLine(line, r.width);

    if (!relay)
        return {AwardLabelRow{lines, key}};
    QList<AwardLabelRow> rows;
    // There is one label per name slot, filled or not: with four slots and three runners, the
    // fourth label carries a line of underscores. A relayNames of 0 gives no labels at all.
    for (int k = 0; k < r.relayNames; ++k) {
        AwardLabelRow row{lines, key};
        const QString name = legTexts[std::size_t(k)].trimmed();
        row.lines[2] = name.isEmpty() ? QString(38, u'_') : FitLabelLine(name, r.width);
        // In the name orders each runner's label needs its own key. In the others all labels of
        // the relay share one, and only a stable sort keeps them in this sequence.
        if (r.sortBy == AwardSort::TeamAthlete || r.sortBy == AwardSort::Athlete)
            row.key = keyOf(legKeys[std::size_t(k)]).left(KeyWidth);
        rows.append(row);
    }
    return rows;
}

} // namespace velmora::labels
