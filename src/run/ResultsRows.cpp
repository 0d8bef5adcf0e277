/*
 * Turns the rows of a heat array into headings and database fields for a results list of one
 * round. The constructor loads the competitors into hashes and, where an earlier round exists,
 * works out who advanced from it; the row methods then look these up by athlete or relay number.
 * For a row, the caller first gets the mark, record tag and standard tag as text and then passes
 * them to the methods that write into a NewRow. SetResultsRowPriorRound blanks fields that
 * SetResultsRowRound and SetResultsRowNote fill, so it has to run before them. Marks for the open
 * round are worked out on first use and cached between rows.
 */
#include "run/ResultsRows.h"

#include "common/EventTitles.h"
#include "common/MarkConversion.h"
#include "common/MarkDisplay.h"
#include "common/Qualifiers.h"
#include "common/ScoringGroups.h"
#include "common/TextHelpers.h"
#include "platform/db/Database.h"
#include "reports/LanguageLabels.h"

#include <algorithm>

namespace velmora::run {

// The stroke is tested first, so a distance with stroke "C" comes back unchanged whatever its
// measure. Otherwise 3520 with measure "E" gives 2.0, and 5000 with another measure gives about
// 3.107.
double DistanceInMiles(const QString& stroke, const QString& measure, double distance)
{
    if (stroke == QLatin1String("C"))
        return distance;
    return measure == QLatin1String("E") ? distance / 1760.0 : distance / 1609.344;
}

using namespace Qt::StringLiterals;
using namespace common::HeatColumn;

namespace {

// A single space stands for "nothing to show" in the results fields and headings. Tests for a
// missing value therefore trim the text before calling isEmpty.
const QString Blank = u" "_s;

QString orBlank(const QString& text)
{
    return text.isEmpty() ? Blank : text;
}

// A text for a results field of `size` characters. Marks carry their letters and tags in front,
// so a text too long for its field loses those first and keeps the mark itself.
QString fitRight(const QString& text, int size)
{
    return orBlank(text.size() > size ? text.right(size) : text);
}

// Cuts from the other end than fitRight, for texts whose start matters. A text shorter than the
// field comes back whole, and an empty one becomes a blank.
QString fitLeft(const QString& text, int size)
{
    return orBlank(text.left(size));
}

// Gives the start of the column names that belong to a round, for its note as well as its places,
// status and heat. Any letter but P, Q or S falls through to the final's columns. The result is
// joined into SQL text, so it must remain one of these fixed words and not carry the caller's
// input.
QString notePrefix(const QString& round)
{
    if (round == u"P"_s)
        return u"Pre_"_s;
    if (round == u"Q"_s)
        return u"Qtr_"_s;
    if (round == u"S"_s)
        return u"Sem_"_s;
    return u"Fin_"_s;
}

// Wind readings are stored with a point whatever the system's separator.
double windValue(QString reading)
{
    // The reading is a by-value parameter, so replacing the comma changes this copy and not the
    // stored text. "1,8" and "1.8" both read as 1.8.
    return common::LeadingNumber(reading.replace(u',', u'.'), u'.');
}

// This decides the direction of comparisons: a smaller mark is better when it is true, a larger
// one when it is false. Any field code other than "T" counts as not track.
bool isTrack(const OpenRound& round)
{
    return round.trkField == u"T"_s;
}

} // namespace

// The database, round, services and labels are kept as references, so they must outlive this
// object. The hashes filled here are not refreshed: entries changed afterwards need a new object.
ResultsRows::ResultsRows(db::Database& meet, const OpenRound& round, const common::MeetServices& services,
                         const reports::MainLanguageLabels& labels)
    : m_meet(meet), m_round(round), m_services(services), m_labels(labels)
{
    const QString& r = round.roundLetter;
    // For a part of a multi-event, just the measure is read. The advancement rule keeps its
    // default and the prior marks stay empty, because the other branch is the one that fills them.
    // If no row is found, the measure stays at its initial "M".
    if (round.multPtr > 0) {
        if (const auto sub = meet.selectFirst(u"SELECT Res_Meas FROM Eventmulti WHERE Mult_ptr = ?"_s, {round.multPtr}))
            m_measure = orBlank(sub->text(u"Res_Meas"_s));
    } else if (const auto event = meet.selectFirst(u"SELECT * FROM Event WHERE Event_ptr = ?"_s, {round.eventPtr})) {
        // An empty measure in a row that was found becomes a blank, not "M", so comparisons with
        // "M" and "E" both fail for it.
        m_measure = orBlank(event->text(u"Res_Meas"_s));
        m_advancement = common::RoundAdvancementRule(*event, r, round.rounds, services.settings().Meet_meettype);
        readPriorRoundMarks(*event);
    }

    // The round's competitors, once: what the rows look up by athlete or relay number.
    const QString note = notePrefix(r) + u"note"_s;
    // One of the two hashes is filled and the other stays empty. Later lookups choose between them
    // by the same indRel test, so the two choices have to agree.
    if (round.indRel == u"R"_s) {
        db::Query q = meet.query(u"SELECT Relay_no, Rel_sex, Rel_age, "_s + note + u" FROM Relay WHERE Event_ptr = ?"_s,
                                 {round.eventPtr});
        while (q.next()) {
            const db::Row& row = q.row();
            // Inserting into a QHash replaces an existing key, so if a relay number occurs twice
            // the later row wins.
            m_relays.insert(row.toLong(u"Relay_no"_s),
                            {row.text(u"Rel_sex"_s), row.toInt(u"Rel_age"_s), row.text(note)});
        }
    } else {
        const bool sub = round.multPtr > 0;
        const QString table = sub ? u"Entrymulti"_s : u"Entry"_s;
        // The note column differs between the two tables, and the alias round_note lets the loop
        // below read either. The left join keeps an entry that has no athlete row, so its note is
        // still found.
        db::Query q = meet.query(u"SELECT e.Ath_no, a.Ath_Sex, e."_s + (sub ? u"Fin_note"_s : note) + u" AS round_note FROM "_s
                                     + table + u" e LEFT JOIN Athlete a ON a.Ath_no = e.Ath_no WHERE e."_s
                                     + (sub ? u"Mult_ptr"_s : u"Event_ptr"_s) + u" = ?"_s,
                                 {sub ? qint64(round.multPtr) : qint64(round.eventPtr)});
        while (q.next()) {
            const db::Row& row = q.row();
            // The age is stored as 0 for athletes because FindResultsRowStandard takes an
            // athlete's age from the heat row. The stored age is used for relays.
            m_athletes.insert(row.toLong(u"Ath_no"_s), {row.text(u"Ath_Sex"_s), 0, row.text(u"round_note"_s)});
        }
    }
}

// A final of four rounds gives "S", a semi-final of four gives "Q", and a quarter-final gives "P"
// whatever the number of rounds. SetResultsRowPriorRound repeats this mapping to choose its
// column, so change both together or marks of one round will appear under another.
QString PriorRoundLetter(const QString& roundLetter, int rounds)
{
    if ((roundLetter == u"F"_s && rounds == 2) || (roundLetter == u"S"_s && rounds == 3) || roundLetter == u"Q"_s)
        return u"P"_s;
    if (roundLetter == u"F"_s && rounds >= 3)
        return u"S"_s;
    if (roundLetter == u"S"_s && rounds == 4)
        return u"Q"_s;
    return QString();
}

// Fills m_priorMarks from the stored places of the earlier round. When there is no such round the
// hash stays empty and lookups in it fall back to a blank.
void ResultsRows::readPriorRoundMarks(const db::Row& event)
{
    const QString prior = PriorRoundLetter(m_round.roundLetter, m_round.rounds);
    if (prior.isEmpty())
        return;
    // The Q and q each competitor earned in the round before, as that round's list printed them:
    // worked out over the whole of that round from the places it stored.
    const QString p = notePrefix(prior);
    const bool relays = m_round.indRel == u"R"_s;
    const QString key = relays ? u"Relay_no"_s : u"Ath_no"_s;
    // The rule is worked out for the earlier round's letter; m_advancement describes who goes on
    // from the open round and would give the wrong qualifiers here.
    const common::AdvancementRule rule =
        common::RoundAdvancementRule(event, prior, m_round.rounds, m_services.settings().Meet_meettype);
    // Where groups go on apart, a competitor's group is its age group, else its team's division
    // (and, in an event for both sexes, its sex): the round placed each such group apart.
    const QString from = relays ? u"Relay e LEFT JOIN Team t ON t.Team_no = e.Team_no"_s
                                : u"Entry e LEFT JOIN Athlete a ON a.Ath_no = e.Ath_no "
                                  u"LEFT JOIN Team t ON t.Team_no = a.Team_no"_s;
    // The aliases give relays and entries the same result columns, so one loop serves both. Rows
    // with no positive heat number in the earlier round are left out of the ranking.
    db::Query q = m_meet.query(u"SELECT e."_s + key + u" AS competitor, e."_s + p + u"heatplace AS heat_place, e."_s + p
                                   + u"jdheatplace AS jd_heat_place, e."_s + p + u"place AS round_place, e."_s + p
                                   + u"jdplace AS jd_place, e."_s + p + u"stat AS round_stat, t.Team_div AS division, "_s
                                   + (relays ? u"e.Rel_sex AS sex, e.Rel_age AS age"_s : u"a.Ath_Sex AS sex, a.Ath_age AS age"_s)
                                   + u" FROM "_s + from + u" WHERE e.Event_ptr = ? AND e."_s + p + u"heat > 0"_s,
                               {m_round.eventPtr});
    const bool bySex = m_round.eventSex == u"X"_s;
    std::vector<common::QualifierLine> lines;
    std::vector<qint64> keys;
    while (q.next()) {
        const db::Row& row = q.row();
        // A place set by the judges overrides the computed one: a stored place of 3 with a judges'
        // place of 2 counts as 2. Zero means the judges set none.
        const qint64 judgesHeatPlace = row.toLong(u"jd_heat_place"_s);
        const qint64 judgesPlace = row.toLong(u"jd_place"_s);
        QString group;
        // The group text just has to be equal for competitors ranked together and different for
        // others. When groups do not go on apart it stays empty, which puts the whole round in one
        // group.
        if (rule.goOn == common::GoOn::GroupsApart && m_round.multiAge) {
            // A relay of no sex runs with the men, as the run screen groups it.
            QString sex = u" "_s;
            if (bySex)
                sex = relays && row.text(u"sex"_s).isEmpty() ? u"M"_s : row.text(u"sex"_s);
            group = common::AgeGroupOf(m_round.groups, int(common::leadingNumber(row.value(u"age"_s))), sex,
                                       m_round.lowAge, m_round.highAge);
        } else if (rule.goOn == common::GoOn::GroupsApart) {
            // The division number and the sex make up the key, such as "2 F" in a mixed event. In
            // an event for one sex the part after the space is empty.
            group = QString::number(row.toInt(u"division"_s)) + u' ' + (bySex ? row.text(u"sex"_s).trimmed() : QString());
        }
        // The last value is true when the competitor has a non-blank status. qualifierMark builds
        // its lines the same way, so a change in their meaning belongs in both places.
        lines.push_back({judgesHeatPlace > 0 ? judgesHeatPlace : row.toLong(u"heat_place"_s),
                         judgesPlace > 0 ? judgesPlace : row.toLong(u"round_place"_s), group,
                         !row.text(u"round_stat"_s).trimmed().isEmpty()});
        // The keys run parallel to the lines: a row must add to both or to neither, since the
        // marks are matched to competitors by index below.
        keys.push_back(row.toLong(u"competitor"_s));
    }
    const QStringList marks = common::QualifierMarks(lines, rule);
    for (size_t i = 0; i < keys.size(); ++i)
        m_priorMarks.insert(keys[i], marks.at(qsizetype(i)));
}

// The pointer refers into the hash and stays valid because the hash is not changed after
// construction. It is null for an unknown number, so callers must test it.
const ResultsRows::Known* ResultsRows::athlete(qint64 athNo) const
{
    const auto it = m_athletes.constFind(athNo);
    return it == m_athletes.constEnd() ? nullptr : &*it;
}

// Works as athlete() does, with the same null result for a relay number that was not read.
const ResultsRows::Known* ResultsRows::relay(qint64 relayNo) const
{
    const auto it = m_relays.constFind(relayNo);
    return it == m_relays.constEnd() ? nullptr : &*it;
}

qint64 ResultsRows::competitorKey(const common::HeatArray& rows, int row) const
{
    // A row without a positive number gets its negated row index as key, so row 7 becomes -7. Such
    // rows then do not overwrite one another's marks, nor those of a numbered competitor.
    const qint64 key = common::leadingNumber(rows.value(row, m_round.indRel == u"R"_s ? RelayNo : Competitor));
    return key > 0 ? key : -qint64(row);
}

QString ResultsRows::qualifierMark(const common::HeatArray& rows, int row) const
{
    // The marks depend on the whole round: worked out once for the rows the listing hands in,
    // and looked up by competitor, whatever order the listing sorts the rows into.
    if (&rows != m_markedRows || rows.rowCount() != m_markedCount) {
        m_markedRows = &rows;
        m_markedCount = rows.rowCount();
        m_marks.clear();
        std::vector<common::QualifierLine> lines;
        std::vector<qint64> keys;
        // The row count is part of the condition so that an empty array is not read, whatever its
        // first and last row say. Rows without a name are skipped and later get a blank mark.
        for (int r = rows.firstRow(); r <= rows.lastRow() && rows.rowCount() > 0; ++r) {
            if (rows.text(r, Name).trimmed().isEmpty())
                continue;
            const double heatPlace = cell(rows, r, JudgesHeatPlace) > 0 ? cell(rows, r, JudgesHeatPlace)
                                                                         : cell(rows, r, HeatPlaceShown);
            const double place = cell(rows, r, JudgesPlace) > 0 ? cell(rows, r, JudgesPlace) : cell(rows, r, PlaceShown);
            // Places count within the group the round placed the row in: its age group, else its
            // division.
            QString group;
            // Group 0 counts as group 1, as it does for the division heading, so ungrouped rows
            // are ranked with the first group.
            if (m_advancement.goOn == common::GoOn::GroupsApart)
                group = QString::number(
                    std::max(1, int(common::leadingNumber(rows.value(r, m_round.multiAge ? AgeGroup : DivisionGroup)))));
            lines.push_back({qint64(heatPlace), qint64(place), group, !rows.text(r, Status).trimmed().isEmpty()});
            keys.push_back(competitorKey(rows, r));
        }
        const QStringList marks = common::QualifierMarks(lines, m_advancement);
        for (size_t i = 0; i < keys.size(); ++i)
            m_marks.insert(keys[i], marks.at(qsizetype(i)));
    }
    return m_marks.value(competitorKey(rows, row), Blank);
}

// Reads numbers with the decimal separator in use, because the cells and tables hold formatted
// text. Wind readings go through windValue instead, which expects a point.
double ResultsRows::number(const QString& text) const
{
    return common::LeadingNumber(text, m_services.formats().separatorInUse());
}

double ResultsRows::cell(const common::HeatArray& rows, int row, int column) const
{
    return number(rows.text(row, column));
}

void ResultsRows::BuildResultsListHeading(const common::HeatArray& rows, int row, bool withResultsWord,
                                          QString& heading, int& group) const
{
    // The outputs are set before any branch, so the early return for an ungrouped event leaves a
    // defined result.
    heading = Blank;
    group = 0;
    const common::GridArray& groups = m_round.groups;
    const int meetType = m_services.settings().Meet_meettype;
    const bool divisions = meetType == 3 || meetType == 4;
    // The leading blank is part of this text, so the branches can append it without testing
    // whether the word was asked for.
    const QString resultsWord = withResultsWord ? Blank + m_labels.label(u"l_results"_s) : QString();
    auto ageWords = [&](int g) {
        return common::FormatAgeGroup(int(number(groups.text(g, 1))), int(number(groups.text(g, 2))), false,
                                      m_services);
    };

    // The order of the cases matters: a divisions meet with several age groups needs both the text
    // in column 7 and the ages, and the plain division case below would otherwise take it. Sex
    // blocks come last and apply just when no other grouping does.
    if (divisions && m_round.multiAge) {
        group = int(cell(rows, row, AgeGroup));
        heading = groups.text(group, 7).trimmed() + u"  "_s + ageWords(group) + resultsWord;
    } else if (divisions) {
        group = int(cell(rows, row, DivisionGroup));
        if (group == 0)
            group = 1;
        heading = groups.text(group, 3).trimmed() + resultsWord;
    } else if (m_round.multiAge) {
        group = int(cell(rows, row, AgeGroup));
        heading = ageWords(group) + resultsWord;
        // In this class of meet the age words get a sex letter in front, and "F" is shown as W. A
        // mixed event gets no letter here, but a sex word further down.
        if (m_services.settings().Meet_class == 6) {
            if (m_round.eventSex == u"M"_s)
                heading.prepend(u'M');
            else if (m_round.eventSex == u"F"_s)
                heading.prepend(u'W');
        }
    } else if (m_sexBlocks) {
        // Block 3 gets a blank heading. The return skips the sex suffix below, which would look up
        // the block number as if it were a row of the groups table.
        group = SexBlock(rows, row);
        heading = group == 1 ? m_labels.label(u"l_women"_s) : group == 2 ? m_labels.label(u"l_men"_s) : Blank;
        heading = orBlank(heading);
        return;
    } else {
        return;
    }

    // In a mixed event the sex comes from the group's own row, column 5, and not from the
    // competitor. Any other text there adds nothing.
    if (m_round.eventSex == u"X"_s) {
        const QString sex = groups.text(group, 5).trimmed();
        if (sex == u"F"_s)
            heading += u" - "_s + m_labels.label(u"l_women"_s);
        else if (sex == u"M"_s)
            heading += u" - "_s + m_labels.label(u"l_men"_s);
    }
    heading = orBlank(heading);
}

// F and W both mean women, in either case. A competitor who was not read by the constructor falls
// into block 3, as does any other sex text.
int ResultsRows::SexBlock(const common::HeatArray& rows, int row) const
{
    const bool relays = m_round.indRel == u"R"_s;
    const Known* c = relays ? relay(qint64(cell(rows, row, RelayNo))) : athlete(qint64(cell(rows, row, Competitor)));
    const QString sex = c ? c->sex.trimmed().toUpper() : QString();
    if (sex == u"F"_s || sex == u"W"_s)
        return 1;
    if (sex == u"M"_s)
        return 2;
    return 3;
}

bool ResultsRows::PlacedBySex(const common::HeatArray& rows) const
{
    if (m_round.eventSex != u"X"_s)
        return false;
    // Placed apart, each sex's places run from 1 within its own number of placed competitors;
    // placed together (a man and a woman tied somewhere included) at least one sex's do not.
    struct Placed {
        int count = 0;
        qint64 lowest = 0;
        qint64 highest = 0;
    } women, men;
    for (int r = rows.firstRow(); r <= rows.lastRow() && rows.rowCount() > 0; ++r) {
        if (rows.text(r, Name).trimmed().isEmpty())
            continue;
        const qint64 place = qint64(cell(rows, r, PlaceShown));
        const int block = SexBlock(rows, r);
        // Unplaced competitors and those of block 3 are left out of the counts, so they do not
        // affect the decision.
        if (place <= 0 || block == 3)
            continue;
        Placed& p = block == 1 ? women : men;
        // The first place sets the minimum directly; comparing with the initial 0 would keep the
        // lowest place at 0.
        p.lowest = p.count == 0 ? place : std::min(p.lowest, place);
        p.highest = std::max(p.highest, place);
        ++p.count;
    }
    // Women placed 1, 2, 3 and men 1, 2 pass, since neither highest place exceeds its count. In a
    // joint ranking with women at 1, 3, 5 the highest place 5 exceeds the count 3, so the test
    // fails. Ties such as 1, 1, 3 still pass. A sex with nobody placed fails, so both must have
    // places.
    auto apart = [](const Placed& p) { return p.count > 0 && p.lowest == 1 && p.highest <= p.count; };
    return apart(women) && apart(men);
}

void ResultsRows::GetResultsRowAthlete(const common::HeatArray& rows, int row, QString& name, qint64& athNo,
                                       QString& ageText) const
{
    name = rows.text(row, Name);
    athNo = qint64(cell(rows, row, Competitor));
    ageText = rows.text(row, AgeText);
    const common::MeetSettingsRecord& s = m_services.settings();
    // Ages are hidden when the meet suppresses them, works with ages and does not print birth
    // years. "M23" then becomes "M", and "23" becomes a blank. The empty test protects the read of
    // the first character.
    if (s.suppress_age && s.Enter_ages && !s.showbirthyear_insteadofage && !ageText.isEmpty()) {
        const QChar first = ageText.at(0);
        ageText = (first == u'M' || first == u'F' || first == u'W') ? QString(first) : Blank;
    }
}

void ResultsRows::GetResultsRowRelay(const common::HeatArray& rows, int row, int reportColumns, QString& teamText,
                                     qint64& teamNo, QString& relayLetter, qint64& relayNo,
                                     common::TeamNameTexts& team) const
{
    const common::MeetSettingsRecord& s = m_services.settings();
    // In relay rows the Competitor column holds the team number and TeamAbbr holds the relay
    // letter. That is why lookups and qualifier keys for relays use RelayNo.
    teamNo = qint64(cell(rows, row, Competitor));
    relayLetter = rows.text(row, TeamAbbr);
    // This fills the name texts from which the abbreviation is taken below, so it has to come
    // first.
    common::FormatTeamName(m_meet, teamNo, team, s.Show_countrycode, Blank, s);
    teamText = rows.text(row, Name);
    if (reportColumns == 2 || reportColumns == 3)
        teamText = s.Use_AltTeamAbbr ? team.altAbbr : team.abbr;
    relayNo = qint64(cell(rows, row, RelayNo));
}

void ResultsRows::SetResultsRowRelayLegs(db::NewRow& results, const common::HeatArray& rows, int row,
                                         std::array<QString, 8>& legNames, int numberOfNames) const
{
    const QString round = rows.text(row, Round).trimmed();
    const qint64 relayNo = qint64(cell(rows, row, RelayNo));
    if (!common::GetRelayLegName(legNames, m_meet, numberOfNames, round, relayNo, false, false,
                                 m_services.settings()))
        return;
    // Once the legs were read, the eight fields are written whatever numberOfNames is; an empty
    // name is stored as a blank.
    for (int leg = 0; leg < 8; ++leg)
        results.set(u"rname_"_s + QString::number(leg + 1), fitLeft(legNames[std::size_t(leg)], 44));
}

void ResultsRows::FormatResultsRowMark(const common::HeatArray& rows, int row, const QString& toUnit,
                                       bool includeRecords, bool recordsPresent, qint64 relayNo, qint64 athNo,
                                       const common::GridArray& records, QString& recordTag, QString& markText,
                                       QString& converted, float& markValue) const
{
    const common::MeetSettingsRecord& s = m_services.settings();
    // These are set before the early returns below, so a row without a conversion or record still
    // hands back blanks and not the previous row's texts.
    recordTag = Blank;
    converted = Blank;
    markValue = float(cell(rows, row, Result));
    const QString status = rows.text(row, Status);
    const double key = cell(rows, row, Mark);
    const bool hand = rows.value(row, Hand).toBool();

    // The Mark column decides first: 0 and 88888 give fixed words even if the Result column has
    // text. An empty result then shows its status through FormatMark, and the remaining rows show
    // a real mark.
    if (key == 0)
        markText = u"No Data"_s;
    else if (key == 88888)
        markText = u"DQ"_s;
    else if (rows.text(row, Result).trimmed().isEmpty())
        markText = common::FormatMark(0, m_round.trkField, m_measure, m_round.kind, status, true, false, false, false,
                                      m_services);
    else {
        markText = common::FormatMark(markValue, m_round.trkField, m_measure, m_round.kind, status, false, hand,
                                      s.roundresults_uptotenths, false, m_services);
        // The h marks a hand-timed result. It becomes part of markText and so takes up room in the
        // field the mark is later fitted into.
        if (hand)
            markText += u'h';
    }

    if (m_round.trkField == u"F"_s && s.showFieldEvent_Conversions && markValue > 0) {
        const float other = common::ConvertMark(markValue, m_measure, toUnit, m_round.kind);
        converted = common::FormatMark(other, u"F"_s, toUnit, m_round.kind, u"Y"_s,
                                       m_measure == u"M"_s && toUnit == u"E"_s, false, false, false, m_services);
    }

    // The record search needs a positive mark. Conversions are done above this return because they
    // do not depend on records.
    if (!(markValue > 0 && includeRecords && recordsPresent) || records.rowCount() == 0)
        return;

    QString sex = m_round.eventSex;
    int groupLow = 0, groupHigh = 0;
    // With several age groups a record must match the competitor's own sex and the exact ages of
    // the group. If the group lies outside the table both ages stay 0, so just a record stored
    // with ages 0 and 0 can match.
    if (m_round.multiAge) {
        const Known* c = m_round.indRel == u"R"_s ? relay(relayNo) : athlete(athNo);
        if (c)
            sex = c->sex;
        // A record counts for the age group the row is listed in.
        const int group = int(cell(rows, row, AgeGroup));
        if (group >= m_round.groups.firstRow() && group <= m_round.groups.lastRow() && m_round.groups.rowCount() > 0) {
            groupLow = int(number(m_round.groups.text(group, 1)));
            groupHigh = int(number(m_round.groups.text(group, 2)));
        }
    }
    const bool track = isTrack(m_round);
    // Track uses the reading of the row's heat, other events the reading of the row itself. Where
    // no reading applies the wind stays 0 and counts as legal. A reading of 2.0 is legal and 2.1
    // is not.
    auto windIsLegal = [&] {
        double wind = 0;
        if (track && m_round.windPerHeat) {
            const int heat = int(cell(rows, row, Heat));
            if (heat >= 1 && heat <= m_round.winds.upperBound())
                wind = windValue(m_round.winds.at(heat));
        } else if (!track && m_round.windPerAttempt) {
            wind = windValue(rows.text(row, Wind));
        }
        return wind <= 2.0;
    };
    auto counts = [&](int r) {
        const double recordMark = number(records.text(r, 3));
        if (track ? !(markValue <= recordMark) : !(markValue >= recordMark))
            return false;
        if (m_round.multiAge
            && (records.text(r, 5).trimmed() != sex.trimmed() || int(number(records.text(r, 0))) != groupLow
                || int(number(records.text(r, 1))) != groupHigh))
            return false;
        return windIsLegal();
    };
    const int first = records.firstRow(), last = records.lastRow();
    // The first match ends the search, so the table's order decides which tag wins when several
    // records are met. Track searches from the top and other events from the bottom.
    if (track) {
        for (int r = first; r <= last; ++r)
            if (counts(r)) {
                recordTag = orBlank(records.text(r, 2));
                return;
            }
    } else {
        for (int r = last; r >= first; --r)
            if (counts(r)) {
                recordTag = orBlank(records.text(r, 2));
                return;
            }
    }
}

QString ResultsRows::FindResultsRowStandard(const common::HeatArray& rows, int row, const QString& markText,
                                            const common::GridArray& standards, qint64 athNo) const
{
    const common::SystemFormats& formats = m_services.formats();
    // The marks are compared as text, so they are padded on the left to 11 characters to line up
    // their digits. A blank sorts before a digit, which puts " 9.85" before "10.20"; without the
    // padding "10.20" would come first.
    QString mine = common::PadLeft(markText + common::FormatTwoDecimals(markText, formats), 11, Blank);

    // The age starts as the row's age text and is replaced for relays: by the relay's own age with
    // several age groups, otherwise by the event's high age. Individual athletes are matched by
    // their own sex, not the event's.
    int age = int(cell(rows, row, AgeText));
    QString sex = m_round.eventSex;
    if (m_round.indRel == u"R"_s) {
        if (m_round.multiAge) {
            if (const Known* c = relay(qint64(cell(rows, row, RelayNo)))) {
                age = c->age;
                if (m_round.eventSex == u"X"_s)
                    sex = c->sex;
            }
        } else {
            age = m_round.highAge;
        }
    } else if (const Known* c = athlete(athNo)) {
        sex = c->sex;
    }
    // An age outside 0 to 109 is treated as 0, so it matches standards whose low age is 0.
    if (age > 109 || age < 0)
        age = 0;

    const bool track = isTrack(m_round);
    // The unit letter would shift the digits by one place against the standard. Dropping it and
    // adding a blank in front keeps the width, so "     6.50m" becomes "      6.50".
    if (!track && (mine.endsWith(u'm') || mine.endsWith(u'M')))
        mine = Blank + mine.left(mine.size() - 1);
    for (int r = standards.firstRow(); standards.rowCount() > 0 && r <= standards.lastRow(); ++r) {
        QString theirs = common::PadLeft(standards.text(r, 6), 11, Blank);
        if (!track) {
            theirs += common::FormatTwoDecimals(theirs, formats);
            // The added decimals can make the text longer than 11, so the rightmost 11 characters
            // are kept to restore the alignment.
            theirs = theirs.right(11);
        }
        if (standards.text(r, 7).trimmed() != sex.trimmed())
            continue;
        if (age < int(number(standards.text(r, 2))) || age > int(number(standards.text(r, 3))))
            continue;
        const int order = QString::compare(mine, theirs);
        // The first standard that fits is returned, so where several are met the order of the
        // table decides.
        if (track ? order <= 0 : order >= 0)
            return orBlank(standards.text(r, 0));
    }
    return Blank;
}

void ResultsRows::SetResultsRowPriorRound(db::NewRow& results, bool showSeed, const common::HeatArray& rows,
                                          int row) const
{
    // Twelve fields are blanked, the open round's own among them, which is why this must run
    // before the open round is written. The seed fields are not in the list and are set below for
    // a first round.
    for (const char* prefix : {"fin_", "pre_", "sem_", "qtr_"})
        for (const char* field : {"time", "course", "timestd"})
            results.set(QString::fromLatin1(prefix) + QString::fromLatin1(field), Blank);
    results.set(u"res_note"_s, Blank);

    const QString& r = m_round.roundLetter;
    const int rounds = m_round.rounds;
    QString prefix;
    if (r == u"P"_s || rounds == 1) {
        prefix = u"seed_"_s;
        if (!showSeed) {
            results.set(u"seed_time"_s, Blank);
            results.set(u"seed_course"_s, Blank);
            results.set(u"seed_timestd"_s, Blank);
            return;
        }
    } else if ((r == u"F"_s && rounds == 2) || (r == u"S"_s && rounds == 3) || r == u"Q"_s) {
        prefix = u"pre_"_s;
    } else if (r == u"F"_s && rounds >= 3) {
        prefix = u"sem_"_s;
    } else if (r == u"S"_s && rounds == 4) {
        prefix = u"qtr_"_s;
    } else {
        // A combination of letter and rounds that has no earlier round, such as a semi-final of
        // two rounds, ends here with the fields blank.
        return;
    }
    const QString courseAndTag = rows.text(row, Spare);
    // The seed field holds 11 characters and the round fields 13. A 15-character text in a round
    // field loses its first two.
    results.set(prefix + u"time"_s, fitRight(rows.text(row, SeedShown), prefix == u"seed_"_s ? 11 : 13));
    // An entry mark may come from another course and shows its letter; a mark of the round
    // before shows the Q or q it went on with, as that round's list did.
    if (prefix == u"seed_"_s)
        results.set(prefix + u"course"_s, fitLeft(courseAndTag, 1));
    else
        results.set(prefix + u"course"_s, m_priorMarks.value(competitorKey(rows, row), Blank));
    // The first character is the course and the next five are the standard tag. The added blanks
    // make sure five characters are there: "MAB" gives "AB" followed by three blanks.
    results.set(prefix + u"timestd"_s, fitLeft((courseAndTag + u"      "_s).mid(1, 5), 6));
}

void ResultsRows::SetResultsRowRound(db::NewRow& results, const common::HeatArray& rows, int row,
                                     const QString& standardTag, const QString& recordTag, QString& markText,
                                     bool showAverageMile, float markValue, double distanceMiles) const
{
    const common::MeetSettingsRecord& s = m_services.settings();
    // Points are set to 0 first because earlier rounds return before the points are worked out.
    results.set(u"team_points"_s, 0.0);
    const bool hasResult = cell(rows, row, Result) > 0;
    results.set(u"res_agegrade"_s, hasResult ? fitLeft(rows.text(row, AgeGradeShown), 13) : Blank);
    const QString percent = rows.text(row, Percent);
    // A percentage of nine or more characters is replaced by a blank instead of being cut, since a
    // cut number would read as a different value.
    results.set(u"res_percent"_s, hasResult && percent.size() < 9 ? orBlank(percent) : Blank);

    const QString& r = m_round.roundLetter;
    const bool final = r == u"F"_s;
    const double judgesPlace = cell(rows, row, JudgesPlace);
    const double judgesPoints = cell(rows, row, JudgesEventPoints);
    // A judges' place counts as a decision just when it differs from the computed place. In a
    // final, judges' points do so as well, including -1, which takes the points away below.
    bool judged = judgesPlace > 0 && judgesPlace != cell(rows, row, Place);
    if (final && (judgesPoints > 0 || judgesPoints == -1))
        judged = true;
    // The letters go in front one after another, so the last one added stands first: a mark with
    // all three reads "XxJ10.52". fitRight cuts from the front, so the letters go before the
    // digits do.
    if (judged && !s.suppress_jd)
        markText.prepend(u'J');
    if (final && cell(rows, row, PointsPlace) == 999 && !s.suppress_smallx)
        markText.prepend(u'x');
    if (rows.value(row, Exhibition).toBool())
        markText.prepend(u'X');

    const QString std = fitLeft(standardTag, 6);
    if (r == u"P"_s || r == u"Q"_s || r == u"S"_s) {
        if (!recordTag.trimmed().isEmpty())
            markText = recordTag + Blank + markText;
        const QString prefix = r == u"P"_s ? u"pre_"_s : r == u"Q"_s ? u"qtr_"_s : u"sem_"_s;
        results.set(prefix + u"time"_s, fitRight(markText, 13));
        const QString qualifier = qualifierMark(rows, row);
        // A competitor who does not go on leaves this field untouched, so it keeps the blank that
        // SetResultsRowPriorRound wrote.
        if (!qualifier.trimmed().isEmpty())
            results.set(prefix + u"course"_s, qualifier);
        results.set(prefix + u"timestd"_s, std);
        return;
    }
    if (!final)
        return;

    results.set(u"fin_time"_s, fitRight(markText, 13));
    results.set(u"fin_course"_s, fitLeft(recordTag, 1));
    results.set(u"fin_timestd"_s, std);
    if (m_round.eventType == u"C"_s || m_round.eventType == u"R"_s) {
        if (showAverageMile) {
            QString average = Blank;
            // Both values must be positive, which also avoids a division by zero. A mark of 1500
            // seconds over 3.107 miles gives about 482.8 seconds a mile.
            if (markValue > 0 && distanceMiles > 0)
                average = common::FormatMark(float(markValue / distanceMiles), u"T"_s, m_measure, m_round.kind,
                                             u"Y"_s, false, false, false, false, m_services);
            // The average shares pre_time with the preliminary mark and replaces what
            // SetResultsRowPriorRound stored there, so that call must not come later.
            results.set(u"pre_time"_s, fitRight(average, 13));
        }
    }
    // Parts of a multi-event take their points straight from the Points column; the judges' points
    // below do not apply to them.
    if (m_round.multPtr > 0) {
        results.set(u"team_points"_s, cell(rows, row, Points));
        return;
    }
    double points = cell(rows, row, EventPoints);
    if (points < 0)
        points = 0;
    // With 8 event points, judges' points of 6 give 6, 0 leaves 8, and -1 gives 0.
    if (judgesPoints > 0 && judgesPoints != points)
        points = judgesPoints;
    results.set(u"team_points"_s, (points == 0 || judgesPoints == -1) ? 0.0 : points);
}

void ResultsRows::SetResultsRowNote(db::NewRow& results, qint64 athNo, qint64 relayNo) const
{
    const Known* c = m_round.indRel == u"R"_s ? relay(relayNo) : athlete(athNo);
    const QString note = c ? c->note.trimmed() : QString();
    // The note is trimmed before it is cut to 20 characters, so leading blanks do not use up room.
    // This replaces the blank from SetResultsRowPriorRound and must follow it.
    results.set(u"res_note"_s, note.isEmpty() ? Blank : note.left(20));
}

} // namespace velmora::run
