/*
 * Gathers the rows of a meet summary, or its page of totals, into the report database and prints
 * them. The free functions turn options into a template and SQL, look up standards and records
 * met, and keep the counts by team. SummaryRun carries one run: execute() checks the options,
 * writes the parameters, chooses the relays, walks the athletes with their entries, then writes
 * the relays or totals and commits before printing. Entries and relays both become a Line of text
 * columns, which the row writers and the counters read. The relays must be chosen before athlete
 * rows are written, because those rows name and count relay legs.
 */
#include "reports/MeetSummaryRun.h"

#include "common/EventTitles.h"
#include "common/MarkDisplay.h"
#include "common/Names.h"
#include "common/ScoringGroups.h"
#include "common/SeedMarks.h"
#include "common/StandardTags.h"
#include "common/TextHelpers.h"
#include "common/TimeStandards.h"
#include "database/MeetSession.h"
#include "platform/ui/Messages.h"
#include "reports/EventTags.h"
#include "reports/ListedChoice.h"
#include "reports/RecordsList.h"
#include "reports/RelayRowNames.h"
#include "platform/errors/WriteRefusal.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace velmora::reports {

using namespace Qt::StringLiterals;
namespace chk = SummaryCheck;
namespace kind = SummaryKind;
using common::GridArray;

namespace {

// A single blank, not an empty text, stands for "nothing here" in columns, status letters and
// courses. Round::valid(), the record look-up and the writers compare against exactly this value,
// so an empty text put in its place would not count as blank there.
const QString Blank = u" "_s;
const QString NoDataMessage = u"No data for the report with selected criteria"_s;
// The printout's title, over its progress windows too.
const QString WindowTitle = u"Meet Summary"_s;
// The highest column a Line uses: the quarter-final's columns start at 28 and its place stands
// three further on, at 31.
constexpr int LastColumn = 31;

// A negative count gives an empty text.
QString blanks(int n) { return QString(std::max(n, 0), u' '); }
// The text followed by blanks, cut to n characters.
QString fit(const QString& text, int n)
{
    // A text of exactly n characters comes back unchanged, so the result has n characters
    // whichever way is taken. The sort keys rely on this fixed width.
    if (text.size() >= n)
        return text.left(n);
    QString out = text;
    out.resize(n, u' ');
    return out;
}
// The number at the start of a text, read with either decimal mark; 0 for none.
double number(const QString& text)
{
    // Both "12,5" and "12.5" read as 12.5, so grids filled under either decimal separator compare
    // alike.
    QString t = text.trimmed();
    t.replace(u',', u'.');
    return common::LeadingNumber(t);
}
// Rounds to the nearest whole number with halves away from zero: "12.5" gives 13. An empty text
// gives 0.
int wholeOf(const QString& text) { return int(std::lround(number(text))); }
QString firstLetter(const QString& text) { return text.isEmpty() ? Blank : text.left(1); }

// An event's place in the summary's order: its number, then its letter.
QString eventKeyOf(const db::Row& event)
{
    // The leading zeros make a text comparison follow the numbers: event 7 gives "000000000007"
    // and event 12 "000000000012", where plain "12" would sort before "7". An event without a
    // letter ends in a blank and so comes before 7A. The key is 13 characters wide, which the
    // relay sort keys count on.
    return common::PadLeft(event.text(u"event_no"_s), 12, u"0"_s) + firstLetter(event.text(u"event_ltr"_s));
}

// An event's title as a summary row shows it.
QString shownTitle(const QString& title) { return fit(title, 50).trimmed(); }
QString digits(qint64 n) { return QString::number(n); }

} // namespace

// Changes the caller's options in place, and the order of the steps matters because later ones
// read what earlier ones set. With athlete 17 chosen and the totals kind, the one-per-page box is
// set, the kind becomes the journal, and the last test then finds both and sets athletesRelays to
// 2, a value for which execute() writes no relay rows.
void NormalizeSummaryOptions(MeetSummaryOptions& o)
{
    if (o.athleteNo > 0)
        o.checks[chk::OnePerPage] = true;
    if (o.athleteNo > 0 && o.reportType == kind::Totals)
        o.reportType = kind::Journal;
    if (o.reportType != kind::Totals && o.checked(chk::OnePerPage))
        o.athletesRelays = 2;
}

// The tests run from the strongest choice down: totals wins over one per page, which wins over the
// team order, which wins over the record-breaker layout. A record-breaker report by team therefore
// uses the team template, and its kind still shows in the title through the second chain below.
// Call it after NormalizeSummaryOptions, which may change the kind and the boxes it reads.
SummaryTemplateChoice ChooseSummaryTemplate(const MeetSummaryOptions& o, const MainLanguageLabels& labels)
{
    SummaryTemplateChoice c;
    if (o.reportType == kind::Totals)
        c = {u"zorvmeetsummaryonly"_s, labels.label(u"l_MeetSummary"_s)};
    else if (o.checked(chk::OnePerPage))
        c = {u"zorvmeetsummary1xathlete"_s, labels.label(u"l_IndividualMeetSummary"_s)};
    else if (o.byTeam())
        c = {u"zorvmeetsummarybyteam"_s, labels.label(u"l_MeetSummary"_s)};
    else if (o.reportType == kind::RecordBreakers)
        c = {u"zorvmeetsummaryrecbreak"_s, labels.label(u"l_MeetSummary"_s)};
    else
        c = {u"zorvmeetsummarybyathlete"_s, labels.label(u"l_MeetSummary"_s)};
    if (o.reportType == kind::Improved)
        c.title += u" - "_s + labels.label(u"l_ImprovedOnly"_s);
    else if (o.reportType == kind::Scratches)
        c.title += u" - "_s + labels.label(u"l_ScratchesOnly"_s);
    else if (o.reportType == kind::RecordBreakers)
        c.title += u" - "_s + labels.label(u"l_RecordBreakersOnly"_s);
    return c;
}

EntriesQuery MeetSummaryAthleteQuery(const MeetSummaryOptions& o, int divisionNo, const QDate& divisionBegin,
                                     const QDate& divisionEnd, const common::MeetSettingsRecord& s)
{
    // The text and the values grow together: a bound value must be added in the same order as its
    // question mark, after those AppendAthleteCriteria has added.
    EntriesQuery q;
    q.sql = u"SELECT ath_no, last_name, first_name, initial, pref_name, ath_sex, schl_yr, ath_age, birth_date, "
            "reg_no, comp_no, athlete.team_no AS team_no, team_name, team_abbr, team_short, team_lsc, team_div, "
            "citizen_of, team_cntry FROM athlete INNER JOIN team ON athlete.team_no = team.team_no "_s;
    AppendAthleteCriteria(q, o.sex, o.lowAge, o.highAge, divisionNo, divisionBegin, divisionEnd, s);
    if (o.teamNo > 0) {
        q.sql += u"AND athlete.team_no = ? "_s;
        q.values << o.teamNo;
    }
    // A chosen athlete narrows the query just when the one-per-page box is set and the kind is not
    // totals. NormalizeSummaryOptions brings about both for an athlete number above 0.
    if (o.athleteNo > 0 && o.reportType != kind::Totals && o.checked(chk::OnePerPage)) {
        q.sql += u"AND ath_no = ? "_s;
        q.values << o.athleteNo;
    }
    // Any other sort value leaves the query without an order. The printed order comes from the
    // sort_field that writeRows builds, while the order here decides how the athletes come through
    // the run and so how team rows are added to the totals.
    if (o.sort == 1)
        q.sql += u"ORDER BY athlete.team_no,last_name, first_name"_s;
    else if (o.sort == 2)
        q.sql += u"ORDER BY athlete.team_no,ath_age, last_name, first_name"_s;
    return q;
}

EntriesQuery SummaryAthleteListQuery(const MeetSummaryOptions& o, int divisionNo, const QDate& divisionBegin,
                                     const QDate& divisionEnd, const common::MeetSettingsRecord& s)
{
    // Works on a copy with the athlete and the sort cleared. With a sort of 1 or 2 left in, the
    // query would carry an ORDER BY already and the one added below would make the statement
    // invalid.
    MeetSummaryOptions all = o;
    all.athleteNo = 0;
    all.sort = 0;
    EntriesQuery q = MeetSummaryAthleteQuery(all, divisionNo, divisionBegin, divisionEnd, s);
    q.sql += u"ORDER BY last_name, first_name, initial"_s;
    return q;
}

// The relay events that the sex, age and division choices take, every value bound.
EntriesQuery MeetSummaryRelayEventQuery(const MeetSummaryOptions& o, int divisionNo, int meetType)
{
    EntriesQuery q;
    q.sql = u"SELECT * FROM event WHERE ind_rel = 'R' "_s;
    if (o.sex == 1 || o.sex == 2) {
        q.sql += u"AND event_gender = ? "_s;
        q.values << (o.sex == 1 ? u"F"_s : u"M"_s);
    }
    // The bounds 0 and 109 mean no limit and add no condition. An event is taken when its whole
    // age range lies inside the chosen one: with 11 to 14 chosen, an event for 13-14 is in, while
    // one for 13-18 is out because its high age passes 14.
    const auto [low, high] = AgeBoxRange(o.lowAge, o.highAge, true);
    if (low > 0) {
        q.sql += u"AND low_age >= ? "_s;
        q.values << qint64(low);
    }
    if (high < 109) {
        q.sql += u"AND high_age <= ? "_s;
        q.values << qint64(high);
    }
    // Here the division belongs to the event, which holds for meet type 2. For meet type 4 it
    // belongs to the entry, and takeEntry compares it there.
    if (divisionNo > 0 && meetType == 2) {
        q.sql += u"AND div_no = ? "_s;
        q.values << divisionNo;
    }
    return q;
}

namespace {
// The first row of a standards or records list for the event, age group and gender.
int listRow(const GridArray& list, int lowAge, int highAge, const QString& gender, qint64 eventPtr)
{
    // The key takes columns 0 to 3: low age, high age, gender and event pointer. A list with fewer
    // columns or no rows has nothing to find, and -1 tells the callers so. Ages and pointer are
    // compared as numbers, the gender as exact text.
    if (list.rowCount() == 0 || list.columnCount() < 4)
        return -1;
    for (int r = list.firstRow(); r <= list.lastRow(); ++r) {
        if (wholeOf(list.text(r, 0)) == lowAge && wholeOf(list.text(r, 1)) == highAge && list.text(r, 2) == gender
            && qint64(std::llround(number(list.text(r, 3)))) == eventPtr)
            return r;
    }
    return -1;
}
// A single-precision value at the digits it shows.
double shown(double value) { return QString::number(float(value), 'g', 7).toDouble(); }
} // namespace

QString GetMarkStandards(const GridArray& standards, const GridArray& tags, int tagCount, float mark,
                         const QString& course, const QString& gender, int lowAge, int highAge, qint64 eventPtr,
                         const QString& trackOrField)
{
    if (mark < 1.0f || tagCount == 0)
        return Blank;
    const int row = listRow(standards, lowAge, highAge, gender, eventPtr);
    if (row < 0)
        return Blank;
    struct Pair {
        QString name;
        double standard;
    };
    std::vector<Pair> pairs;
    for (int i = 1; i <= tagCount; ++i) {
        // Tag i needs the row to reach column 2i + 3, so tag 1 needs column 5. The placeholder
        // grid buildLists starts from ends at column 4 and therefore offers no tag. The second
        // test keeps i within the tag list.
        if (2 * i + 3 > standards.lastColumn() || i > tags.lastRow())
            break;
        // A tag the event has no standard of is no standard met.
        const std::optional<common::ListedStandard> standard = common::ListedStandardOf(standards, row, i);
        // Standards set for another course are left out, so a mark is measured just against those
        // of the course it was made on.
        if (standard && standard->course == course)
            pairs.push_back({tags.text(i, 1), standard->mark});
    }
    const bool track = trackOrField == u"T"_s;
    // Hardest first: the lowest time on the track, the highest mark otherwise. The stable sort
    // leaves tags with equal standards in list order, so the earlier tag is the one named.
    std::stable_sort(pairs.begin(), pairs.end(), [track](const Pair& a, const Pair& b) {
        return track ? a.standard < b.standard : a.standard > b.standard;
    });
    const double m = shown(mark);
    for (const Pair& p : pairs) {
        const double st = shown(p.standard);
        if (track ? m <= st : m >= st)
            return p.name;
    }
    return Blank;
}

// Compares up to four round marks with each tag's record and returns the broken ones as text, with
// their number in count. The text shows the record that was broken, not the new mark. A mark equal
// to the record counts as breaking it, and a record of 0 counts as none. The records row is found
// by the same four-part key as the standards.
QString GetRecordsBroken(const GridArray& records, const GridArray& recordTags, int tagCount,
                         const std::array<float, 4>& marks, const std::array<QString, 4>& courses,
                         const QString& gender, int lowAge, int highAge, qint64 eventPtr, int& count,
                         const QString& trackOrField, const QString& kindCode, const common::MeetServices& services)
{
    count = 0;
    if (tagCount == 0)
        return Blank;
    QString text;
    QList<QPair<QString, QString>> named;
    const int row = listRow(records, lowAge, highAge, gender, eventPtr);
    for (size_t k = 0; k < 4; ++k) {
        // A mark of 0 means the round has nothing to compare. Callers use this to shut out rounds
        // whose text is no mark.
        if (marks[k] == 0 || row < 0)
            continue;
        for (int j = 1; j <= tagCount && 3 + j <= records.lastColumn() && j <= recordTags.lastRow(); ++j) {
            const float r = float(number(records.text(row, 3 + j)));
            const bool broken = r > 0 && (trackOrField == u"T"_s ? marks[k] <= r : marks[k] >= r);
            if (!broken)
                continue;
            // One record is named once per course however many rounds beat it. With a record of
            // 10.50, a preliminary of 10.45 and a final of 10.40 on the same course give one name
            // and a count of 1; on different courses they give two.
            const QPair<QString, QString> key{recordTags.text(j, 1), courses[k]};
            if (named.contains(key))
                continue;
            named << key;
            ++count;
            text += key.first + u": "_s
                    + common::FormatMark(r, trackOrField, courses[k], kindCode, u"Y"_s, false, false, false, false,
                                         services)
                    + u"   "_s;
        }
    }
    return text.trimmed().isEmpty() ? Blank : text.trimmed();
}

void GetSummaryDivAbbr(int meetType, const QString& divisionNoText, const GridArray& divisionList, QString& column)
{
    // For meet type 4 alone. The first list row with the division's number (column 1) supplies the
    // abbreviation (column 0). A column already holding a standard keeps it in front: "A" and "JR"
    // give "A JR", while a blank column becomes "JR".
    if (meetType != 4)
        return;
    const int divisionNo = wholeOf(divisionNoText);
    if (divisionNo <= 0)
        return;
    for (int r = divisionList.firstRow(); r <= divisionList.lastRow() && divisionList.rowCount() > 0; ++r) {
        if (wholeOf(divisionList.text(r, 1)) != divisionNo)
            continue;
        const QString abbr = divisionList.text(r, 0);
        column = column.trimmed().isEmpty() ? abbr : column + Blank + abbr;
        return;
    }
}

namespace {
// The layout that counting and printing share: 0 team number, 1 name, 2 teams, 3 and 4 female and
// male athletes, 5 relay starts, 6 and 7 female and male starts. Then come groups of three in the
// order female, male, relay: scratches from 8, no shows from 11, disqualifications from 14,
// records from 23 and improvements from 26. The counters start at 0 because the callers add to the
// value they find.
void fillTeamRow(GridArray& totals, int row, qint64 teamNo, const QString& name)
{
    totals.set(row, 0, teamNo);
    totals.set(row, 1, name);
    for (int c = 2; c <= 28; ++c)
        totals.set(row, c, 0);
}
} // namespace

GridArray NewTeamTotals()
{
    GridArray totals(1, 1, 0, 28);
    // The first row waits for the first team, marked by a number no team has: a team numbered 0
    // keeps its own row. By Athlete every count goes to it.
    fillTeamRow(totals, 1, FreeTeamRow, u"All Teams"_s);
    return totals;
}

// Gives the row that a team's counts go to, adding it when needed. The number stays good for later
// calls, since rows are only appended after the first team has taken over the placeholder.
int FindOrAddTeamRow(GridArray& totals, bool byAthlete, qint64 teamNo, const QString& teamName)
{
    if (byAthlete)
        return 1;
    // The first team replaces the placeholder row instead of standing below it; otherwise the page
    // would open with an "All Teams" row of zeros.
    if (totals.value(1, 0).toLongLong() == FreeTeamRow) {
        totals.redim(1, 1, 0, 28);
        fillTeamRow(totals, 1, teamNo, teamName);
        return 1;
    }
    // Searches from the end, since athletes read in team order belong to the row added last. New
    // rows go below, with the counts gathered so far preserved.
    for (int r = totals.lastRow(); r >= 1; --r) {
        if (totals.value(r, 0).toLongLong() == teamNo)
            return r;
    }
    const int row = totals.lastRow() + 1;
    totals.redimPreserve(row, 28);
    fillTeamRow(totals, row, teamNo, teamName);
    return row;
}

// A list starts as {0}, where the 0 is a free place that the first number takes over. Adding 5, 7
// and 5 to it gives {5}, then {5, 7}, then no change.
void AddUniqueNumber(std::vector<qint64>& list, qint64 number)
{
    if (std::find(list.begin(), list.end(), number) != list.end())
        return;
    if (list.empty())
        list.push_back(number);
    else if (list.front() == 0)
        list.front() = number;
    else
        list.push_back(number);
}

// Writes one report row for each row of the totals, every column as text.
void BuildSummaryTotals(ReportRowWriter& rows, const GridArray& totals)
{
    const auto n = [&totals](int row, int column) { return totals.value(row, column).toLongLong(); };
    // Rounds to a whole percent, and a base of 0 gives "0%" instead of a division by zero. Under
    // the default rounding mode halves go to the even number: 1 of 8 is 12.5 and shows as 12%, 3
    // of 8 is 37.5 and shows as 38%.
    const auto percent = [](qint64 count, qint64 base) {
        if (base <= 0)
            return u"0%"_s;
        const qint64 value = qint64(std::nearbyint(double(count) * 100.0 / double(base)));
        // The column holds four characters: above 999% the page says so rather than cut the number.
        return value > 999 ? u">999"_s : QString::number(value) + u'%';
    };
    for (int r = totals.firstRow(); r <= totals.lastRow(); ++r) {
        rows.start();
        const QString name = totals.text(r, 1);
        rows.setText(u"page_title"_s, name);
        rows.setText(u"sort_field"_s, fit(name, 40).toUpper());
        rows.setText(u"team_cnt"_s, Blank);
        rows.setText(u"line_1"_s, Blank);
        // The number of teams is filled in for the single "All Teams" row. In a report by team it
        // stays 0, and both the count and its caption remain blank.
        if (n(r, 2) > 0) {
            rows.setText(u"team_cnt"_s, digits(n(r, 2)));
            rows.setText(u"line_1"_s, u"Teams :"_s);
        }
        rows.setText(u"line_2"_s, u"Athletes :"_s);
        rows.setText(u"fem_athcnt"_s, digits(n(r, 3)));
        rows.setText(u"male_athcnt"_s, digits(n(r, 4)));
        rows.setText(u"tot_athcnt"_s, digits(n(r, 3) + n(r, 4)));
        rows.setText(u"line_3"_s, u"1st Round Starts :"_s);
        rows.setText(u"fem_entcnt"_s, digits(n(r, 6)));
        rows.setText(u"male_entcnt"_s, digits(n(r, 7)));
        rows.setText(u"rel_entcnt"_s, digits(n(r, 5)));
        rows.setText(u"tot_entcnt"_s, digits(n(r, 5) + n(r, 6) + n(r, 7)));
        struct Line {
            const char* line;
            const char* caption;
            const char* name;
            const char* percentName;
            int first;
            bool addCount;
        };
        // The number in each entry is the first of its three columns in the totals. The flag tells
        // whether the counted cases are missing from the starts: scratches and no shows are never
        // counted as starts, while disqualified, record-breaking and improved entries can be among
        // them.
        const Line lines[] = {{"line_4", "1st Round Scratches :", "scr", "scr", 8, true},
                              {"line_5", "1st Round No Shows :", "ns", "ns", 11, true},
                              {"line_6", "DQ's :", "dq", "dq", 14, false},
                              {"line_9", "Record Breakers :", "recbrk", "recbrk", 23, false},
                              {"line_10", "Improved Marks :", "improv", "improv", 26, false}};
        // Reordered to female, male, relay, because the starts keep the relays in column 5, in
        // front of the other two, unlike the groups of three below.
        const qint64 starts[3] = {n(r, 6), n(r, 7), n(r, 5)};
        for (const Line& l : lines) {
            rows.setText(QString::fromLatin1(l.line), QString::fromLatin1(l.caption));
            const qint64 c[3] = {n(r, l.first), n(r, l.first + 1), n(r, l.first + 2)};
            const qint64 total = c[0] + c[1] + c[2];
            const char* sides[3] = {"fem_", "male_", "rel_"};
            qint64 baseTotal = 0;
            for (int k = 0; k < 3; ++k) {
                // With 18 starts and 2 scratches the base is 20 and the share 10%. For 2
                // disqualifications among 18 starts the base stays 18 and the share is 11%. The
                // total's percentage is taken from the summed counts and bases, not from the three
                // percentages.
                const qint64 base = starts[k] + (l.addCount ? c[k] : 0);
                baseTotal += base;
                rows.setText(QString::fromLatin1(sides[k]) + QString::fromLatin1(l.name) + u"cnt"_s, digits(c[k]));
                rows.setText(QString::fromLatin1(sides[k]) + QString::fromLatin1(l.percentName) + u"percent"_s,
                             percent(c[k], base));
            }
            rows.setText(u"tot_"_s + QString::fromLatin1(l.name) + u"cnt"_s, digits(total));
            rows.setText(u"tot_"_s + QString::fromLatin1(l.percentName) + u"percent"_s, percent(total, baseTotal));
        }
        rows.store();
    }
}

namespace {

// The fields of one round of an entry row ("fin_time", "fin_stat" and so on), named once.
struct RoundFields {
    // Entries are read with a fixed field list and use the position, relays are read with all
    // their columns and use the names, so one RoundFields serves both.
    RoundFields(const QString& prefix, int first)
        : time(prefix + u"time"_s), stat(prefix + u"stat"_s), course(prefix + u"course"_s), place(prefix + u"place"_s),
          jdplace(prefix + u"jdplace"_s), at(first)
    {
    }
    QString time, stat, course, place, jdplace;
    int at; // where the round's fields start among the entry fields read (EntryFields)
};

// The entry fields that the lines read (here, in the seed marks and in the status and session
// filters), in this order; a round's fields follow each other as RoundField numbers them.
const QString EntryFields =
    u"ath_no, event_ptr, div_no, scr_stat, dec_stat, alt_stat, actualseed_time, convseed_time, conv_ltr, "
    "convseed_course, seed_place, ev_score, jdev_score, "
    "fin_time, fin_stat, fin_course, fin_place, fin_jdplace, fin_heat, fin_lane, fin_exh, fin_hand, "
    "pre_time, pre_stat, pre_course, pre_place, pre_jdplace, pre_heat, pre_lane, pre_exh, pre_hand, "
    "sem_time, sem_stat, sem_course, sem_place, sem_jdplace, sem_heat, sem_lane, sem_exh, sem_hand, "
    "qtr_time, qtr_stat, qtr_course, qtr_place, qtr_jdplace, qtr_heat, qtr_lane, qtr_exh, qtr_hand"_s;
namespace EntryField {
// Positions in EntryFields, counted from 0. A round takes nine fields, so the rounds start at 13,
// 22, 31 and 40. A field added to or removed from the list shifts all that follow it, and these
// numbers must move with it.
constexpr int EventPtr = 1, DivNo = 2, EvScore = 11, JdEvScore = 12, Final = 13, Prelim = 22, Semi = 31, Quarter = 40;
}
namespace RoundField {
constexpr int Time = 0, Stat = 1, Course = 2, Place = 3, JdPlace = 4, Heat = 5, Lane = 6;
}

const RoundFields FinalFields(u"fin_"_s, EntryField::Final);
const RoundFields PrelimFields(u"pre_"_s, EntryField::Prelim);
const RoundFields SemiFields(u"sem_"_s, EntryField::Semi);
const RoundFields QuarterFields(u"qtr_"_s, EntryField::Quarter);

// An entry field read as db::Row::text reads it, found by its place among EntryFields.
QString entryText(const db::Row& e, int at)
{
    // A null field gives an empty text rather than failing, and firstLetter then turns that into a
    // blank.
    const QVariant& v = e.values().at(at);
    return v.isNull() ? QString(QLatin1String("")) : v.toString();
}

// The number an entry field holds, as number() reads its text: a whole number without a text.
double entryNumber(const db::Row& e, int at)
{
    const QVariant& v = e.values().at(at);
    if (v.isNull())
        return 0;
    // Whole numbers skip the detour through text, which saves work in a pass over all entries.
    // Other values go through number(), so a stored text with a decimal comma still reads
    // correctly.
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return double(v.toLongLong());
    return number(v.toString());
}

// One round of an entry: the fields, and what the entry row holds of it.
struct Round {
    const RoundFields* field;
    // The first of four neighbouring columns in Line::cell: the mark here, the course at +1, the
    // standard at +2 and the place at +3. The final starts at 5, so its standard is column 7 and
    // its place column 8.
    int markColumn;
    float mark = 0;
    QString status = Blank;
    QString course = Blank;
    QString text = Blank;
    // A mark counts towards improvement just when no status letter stands beside it; a time with
    // status Q stays out.
    bool valid() const { return mark > 0 && status == Blank; }
};

// A line of the journal: the texts of its columns, where the rows and the totals read them (0
// the event's title, 1 to 3 the entry mark, its course and standard, 4 the event's sort key,
// then by round its mark, course, standard and place, 17 the improvement star, 26 the records
// broken), and the rounds and records that the totals count. Every column starts as a blank.
struct Line {
    Line() { cell.fill(Blank); }
    std::array<QString, LastColumn + 1> cell;
    int rounds = 0;
    int records = 0;
    bool namesRelay = false; // an athlete's line naming a relay the athlete runs a leg of, no entry of theirs
};
using Lines = std::vector<Line>;

// The title of an entry's line: its event's, for the entry's gender word and age group.
struct TitleKey {
    // Holds what varies between entries of one event. Anything else that shapes the title comes
    // from the event itself, so the pointer stands for it.
    qint64 event;
    QString word;
    int low;
    int high;
    bool operator==(const TitleKey&) const = default;
};
size_t qHash(const TitleKey& k, size_t seed = 0)
{
    // Covers the same members that equality compares, as a hash key must.
    return qHashMulti(seed, k.event, k.word, k.low, k.high);
}

// The fields of an athlete's journal line, by their place in AthleteFieldNames.
enum AthleteField {
    AtIncludeYes, AtIndRel, AtAthNo, AtAthrelName, AtAgeYear, AtTeamName, AtTeamShort, AtTeamAbbr, AtAthBirth,
    AtAthSex, AtRegNo, AtCompNo, AtIndrelCnt, AtSortField, AtEventName, AtImprovedTime, AtRecordBrk, AtTeamIndcnt,
    AtSplitPtr
};
const QString AthleteFieldNames[] = {
    u"include_yes"_s, u"ind_rel"_s,    u"ath_no"_s,        u"athrel_name"_s, u"age_year"_s,    u"team_name"_s,    u"team_short"_s,
    u"team_abbr"_s,   u"ath_birth"_s,  u"ath_sex"_s,       u"reg_no"_s,      u"comp_no"_s,     u"indrel_cnt"_s,   u"sort_field"_s,
    u"event_name"_s,  u"improved_time"_s, u"record_brk"_s, u"team_indcnt"_s, u"split_ptr"_s};
// Catches a name or enumerator added on one side alone. It cannot see two that are swapped, so
// both lists have to be kept in the same order by hand.
static_assert(std::size(AthleteFieldNames) == AtSplitPtr + 1);

class SummaryRun {
public:
    // The run holds references and owns none of these objects: the pointers it follows here must
    // be set and outlive it. Since o refers to the caller's options, the changes
    // NormalizeSummaryOptions makes remain there after the run.
    SummaryRun(const MeetSummaryInputs& in, SummaryTemplateChoice& choice, GridArray& totals, int& included)
        : m_in(in), o(*in.options), m_meet(*in.meet), m_reports(*in.reports), m_services(*in.services),
          m_prompt(*in.prompt), m_choice(choice), m_totals(totals), m_included(included)
    {
    }
    MeetSummaryOutcome execute();

private:
    const common::MeetSettingsRecord& settings() const { return m_services.settings(); }
    void chooseDivision();
    void buildLists();
    void loadMeet();
    void athletePass(const std::vector<db::Row>& athletes, ReportRowWriter* rows, GatheringSteps& gathering);
    void takeEntries(const db::Row& a, Lines& lines);
    bool takeEntry(const db::Row& e, Lines& lines);
    void writeRows(const db::Row& a, Lines& lines, ReportRowWriter* rows);
    void countRow(const db::Row& a, const Line& line);
    // `title`: the event's title as the row shows it, cut to its column (shownTitle).
    void writeResultColumns(ReportRowWriter& rows, Line& line, const QString& title);
    // The relay part: one event at a time, one relay at a time.
    struct RelayEvent {
        // Points into the list of events that chooseRelays holds, so a RelayEvent must not be kept
        // beyond the handling of its event.
        const db::Row* row = nullptr;
        qint64 ptr = 0;
        int rounds = 0;
        QString round;
        int sessionRow = 0;
        QString genderWord, genderCode, kindCode, trackOrField, key;
        int low = 0, high = 0;
        bool multiAge = false, split = false;
        GridArray groups;
    };
    struct Relay {
        qint64 teamNo = 0, relayNo = 0;
        QString letter, sex, title, teamName, teamShort, teamAbbr, eventKey;
        int age = 0;
    };
    // The relays the report lists, chosen before the athletes, whose lines count the legs they run;
    // their rows and counts are written after the athletes'.
    void chooseRelays(GatheringSteps& gathering);
    void writeRelays(ReportRowWriter* rows);
    void relayEvent(const db::Row& event);
    void takeRelay(const RelayEvent& ev, const db::Row& relay);
    // The lines of an athlete without a listed entry who runs a leg of listed relays, each naming one.
    void relayLines(qint64 athNo, Lines& lines) const;
    void relayResults(const RelayEvent& ev, const db::Row& relay, const common::SeedMark& seed,
                      const QString& stdGender, int low, int high, Line& line, std::array<Round, 3>& rd);
    void writeRelayRow(ReportRowWriter& rows, const Relay& r, const db::Row& relay, Line& line);
    void writeRelayLegs(ReportRowWriter& rows, const Relay& r, const db::Row& relay, const Line& line);
    void countRelay(const Relay& r, const Line& line);
    bool statusKept(const db::Row& row) const;
    int sessionRound(qint64 eventPtr, int rounds, QString& round) const;
    bool seededInSession(const db::Row& row, int sessionRow, int rounds, const QString& round) const;
    void guarded(const QString& what, const std::function<void()>& step);

    const MeetSummaryInputs& m_in;
    MeetSummaryOptions& o;
    db::Database& m_meet;
    db::Database& m_reports;
    const common::MeetServices& m_services;
    ui::Prompt& m_prompt;
    SummaryTemplateChoice& m_choice;
    GridArray& m_totals;
    int& m_included;
    // Problems of single steps are collected here and shown together once the rows are committed,
    // so they do not interrupt the gathering.
    ui::Messages m_failures;

    int m_divisionNo = 0;
    QDate m_divisionBegin, m_divisionEnd;
    bool m_allSessions = true;
    GridArray m_sessionItems;
    std::vector<qint64> m_teams{0};
    std::vector<qint64> m_athletes{0};
    // Lets countRelay tell whether a runner has already been counted, by the athlete pass or by an
    // earlier relay.
    QSet<qint64> m_counted; // the athletes of m_athletes, found at once
    int m_rowNumber = 0;
    QString m_scratchedWord;

    QHash<qint64, std::vector<db::Row>> m_entriesOf;
    QHash<qint64, db::Row> m_events;
    QHash<qint64, std::vector<db::Row>> m_ageGroupsOf;
    QHash<TitleKey, QString> m_entryTitles; // an event's shown title for the word and ages of its entries
    // What the entries' lines take of their event, read once per event.
    struct EntryEvent {
        // Points into m_events. The hash may move its rows when something is inserted, so m_events
        // has to be completely loaded before the first entry asks for its event, and must not grow
        // afterwards.
        const db::Row* row = nullptr;
        int rounds = 0;
        QString genderCode, genderWord, kindCode, trackOrField, eventKey;
        int low = 0, high = 0;
        bool multiAge = false;
    };
    const EntryEvent* entryEvent(qint64 eventPtr);
    QHash<qint64, EntryEvent> m_entryEvents;
    QHash<qint64, db::Row> m_teamRows;
    QHash<qint64, db::Row> m_athleteRows;
    QHash<qint64, std::vector<db::Row>> m_legsOf; // each relay's legs, in the order they were stored
    // Keeps the relay by value, because the query result it came from is gone by the time its row
    // is written after the athletes.
    struct KeptRelay {
        Relay r;
        db::Row relay;
        Line line;
    };
    std::vector<KeptRelay> m_keptRelays;
    bool m_relaysChosen = false;
    QHash<qint64, std::vector<size_t>> m_relaysRunBy; // each athlete's relays among m_keptRelays, a leg of each
    std::vector<int> m_resultFields; // the journal's result columns among the summary's fields
    std::vector<int> m_athleteFields; // the fields of an athlete's journal line, found once for the run
    const std::vector<int>& athleteFields(ReportRowWriter& rows)
    {
        // Field numbers are looked up by name on the first call and then reused, which holds
        // because the run has a single row writer.
        if (m_athleteFields.empty())
            for (const QString& name : AthleteFieldNames)
                m_athleteFields.push_back(rows.field(name));
        return m_athleteFields;
    }

    // The current athlete's header values.
    struct Header {
        QString name, lastKey, firstKey, initialKey, ageColumn, ageKey, birth, sex, regNo, compNo, citizen;
        qint64 teamNo = 0;
        QString teamCased, teamShort, teamAbbr, teamCountry, teamName;
    } h;
};

// Runs a step and turns an exception into a collected message. What the step had already done
// stays done, and a return inside the step leaves just that step. The same text for the same kind
// of step is recorded once, so a failure repeated over 500 entries gives one message.
void SummaryRun::guarded(const QString& what, const std::function<void()>& step)
{
    try {
        step();
    } catch (const std::exception& e) {
        const QString text = FailureDescription(e);
        // One message per kind of failure; the report goes on without that step.
        const QString line = what + u": "_s + text;
        if (!m_failures.texts().contains(line))
            m_failures.error(line);
    }
}

// Every outcome of a run comes from here. The setup may leave early with its own outcome, the
// gathering goes on past failing steps through guarded(), and an exception that reaches this level
// is shown and ends the run as Failed.
MeetSummaryOutcome SummaryRun::execute()
{
    ReportBusyForm& form = *m_in.form;
    bool busy = false;
    // Clears the busy text on each way out once it has been shown. Before that, as with a missing
    // template, the form has nothing to clear.
    const auto restore = [&form, &busy] {
        if (!busy)
            return;
        form.showBusy(QString());
        form.processEvents();
    };
    try {
        NormalizeSummaryOptions(o);
        // The counts start afresh for each run. FindOrAddTeamRow recognises a new list by the
        // placeholder row put in here.
        m_totals = NewTeamTotals();
        // Needs the normalized options, since choosing an athlete changes both the kind and the
        // one-per-page box.
        m_choice = ChooseSummaryTemplate(o, *m_in.labels);
        if (!ReportTemplateFound(m_choice.templateName, m_prompt)) {
            return MeetSummaryOutcome::TemplateMissing;
        }
        // Comes before the session is added, so the title reads division, report, session from
        // left to right.
        if (m_in.usesDivisions)
            chooseDivision();
        form.showBusy(u"Creating Report...Please wait..."_s);
        form.processEvents();
        busy = true;

        // The report's rows are written whole or not at all.
        db::Transaction transaction(m_reports);
        ParametersRow parameters(m_reports);
        if (!FillReportParameters(parameters, u"D"_s, 10, m_in.header, *m_in.labels)) {
            m_prompt.message(u"Problem entering report parameters !"_s);
            restore();
            return MeetSummaryOutcome::ParametersFailed;
        }
        const GridArray* sessions = m_in.sessionList;
        // The list's first row stands for all sessions, and a missing list or a row past its end
        // is treated the same way.
        m_allSessions = !sessions || m_in.sessionRow <= 1 || m_in.sessionRow > sessions->lastRow();
        if (!m_allSessions) {
            m_choice.title += u" - "_s + sessions->text(m_in.sessionRow, 3).trimmed();
            const std::vector<db::Row> items = m_meet.select(
                u"SELECT * FROM sessitem WHERE sess_ptr = ? ORDER BY sess_order"_s,
                {qint64(std::llround(number(sessions->text(m_in.sessionRow, 4))))});
            // This way out commits the parameters row before it returns, while the rows of the
            // previous report stay in their table because the DELETE comes later.
            if (items.empty()) {
                parameters.save();
                transaction.commit();
                m_prompt.message(u"Session selected has no events !"_s);
                restore();
                return MeetSummaryOutcome::NoSessionEvents;
            }
            // One row per event of the session: 0 event pointer, 1 round, 2 number of heats run as
            // timed finals, 3 highest heat seeded in the event's final. sessionRound finds the row
            // and seededInSession reads columns 2 and 3.
            m_sessionItems.redim(1, int(items.size()), 0, 3);
            int r = 0;
            for (const db::Row& item : items) {
                ++r;
                const qint64 eventPtr = item.toLong(u"event_ptr"_s);
                const int timedHeats = item.toInt(u"timed_finalheats"_s);
                m_sessionItems.set(r, 0, digits(eventPtr));
                m_sessionItems.set(r, 1, item.text(u"sess_rnd"_s));
                m_sessionItems.set(r, 2, digits(timedHeats));
                qint64 highest = 0;
                // The highest heat matters just where some heats run as timed finals. Both tables
                // are asked because the session row does not tell whether the event is an
                // individual or a relay event.
                if (timedHeats > 0) {
                    for (const char* table : {"entry", "relay"}) {
                        const auto top = m_meet.selectFirst(u"SELECT MAX(fin_heat) AS h FROM "_s
                                                                + QString::fromLatin1(table) + u" WHERE event_ptr = ?"_s,
                                                            {eventPtr});
                        if (top)
                            highest = std::max(highest, top->toLong(u"h"_s));
                    }
                }
                m_sessionItems.set(r, 3, digits(highest));
            }
        }
        if (m_allSessions)
            m_choice.title += u" - "_s + m_in.labels->label(u"l_AllEvents"_s);
        if (o.athletesRelays == 3)
            m_choice.title += u" - "_s + m_in.labels->label(u"l_RelaysOnly"_s);
        // The whole title, with division, session and relay suffix, is cut once at the end, so a
        // long one loses its last part.
        m_choice.title = m_choice.title.left(90);
        parameters.set(u"rept_title"_s, m_choice.title.isEmpty() ? Blank : m_choice.title);
        parameters.set(u"incl_datetime"_s, u"B"_s);
        parameters.set(u"incl_entryfee"_s, false);
        parameters.set(u"sep_pages"_s, o.checked(chk::OnePerPage));
        parameters.set(u"linespace_betweenath"_s, false);
        parameters.set(u"incl_tmaddr"_s, false);
        parameters.save();

        buildLists();
        form.showBusy(u"Creating Report...Please wait..."_s);
        form.processEvents();

        const bool totalsPage = o.reportType == kind::Totals;
        // Trimmed so that it equals the trimmed cells in countRow and countRelay, which recognise
        // a scratch by comparing with this word. Changing its form here without changing those
        // comparisons would turn scratches into starts.
        m_scratchedWord = fit(m_in.labels->label(u"l_Scratched"_s), 11).trimmed();
        const QString table = totalsPage ? u"summarytotal"_s : u"summary"_s;
        // Empties the table that this kind of report fills; the other kind's table keeps its rows.
        // This is in the same transaction as the new rows.
        m_reports.execute(u"DELETE FROM "_s + table);
        IndexesAfterRows indexes(m_reports, table);
        ReportRowWriter rows(m_reports, table);
        m_included = 0;
        bool noAthletes = false;
        {
            // The block ends the checked writes and the progress steps before the indexes are
            // built and the transaction is committed.
            db::LayerCheckedWrites checkedWrites(m_reports);
            GatheringSteps gathering(form, WindowTitle, u"athlete"_s, 0);
            if (o.athletesRelays != 3) {
                const EntriesQuery query =
                    MeetSummaryAthleteQuery(o, m_divisionNo, m_divisionBegin, m_divisionEnd, settings());
                // Read whole, the athletes count themselves for the progress.
                const std::vector<db::Row> athletes = m_meet.select(query.sql, query.values);
                // When the criteria match no athlete, the relays are skipped too and the run ends
                // with the no-data message. A relays-only report does not ask this question and
                // leaves the flag false.
                noAthletes = athletes.empty();
                if (!noAthletes) {
                    // The athletes' lines count the legs they run of the relays the report lists.
                    if (!totalsPage)
                        guarded(u"Relays"_s, [&] { chooseRelays(gathering); });
                    gathering.restart(u"athlete"_s, int(athletes.size()));
                    // Must come before athletePass: without it no athlete would have an entry.
                    loadMeet();
                    athletePass(athletes, totalsPage ? nullptr : &rows, gathering);
                }
            }
            // A journal has usually chosen its relays already, and the call here then returns at
            // once; for totals and relays-only reports this is the first call. Writing follows the
            // athletes, so runners who also have entries are known before the relays count them.
            if (!noAthletes && (o.athletesRelays == 1 || o.athletesRelays == 3))
                guarded(u"Relays"_s, [&] {
                    chooseRelays(gathering);
                    writeRelays(totalsPage ? nullptr : &rows);
                });
            if (!noAthletes && totalsPage) {
                // In a single-row report the number of teams is the number of different teams met
                // while counting. A report by team has a row for each instead.
                if (!o.byTeam())
                    m_totals.set(1, 2, qint64(m_teams.size()));
                guarded(u"Summary Totals"_s, [&] { BuildSummaryTotals(rows, m_totals); });
            }
        }
        indexes.build();
        transaction.commit();
        if (noAthletes) {
            m_prompt.message(NoDataMessage);
            restore();
            return MeetSummaryOutcome::NoData;
        }
        // Athletes matched the criteria, or relays alone were asked for, but no line passed the
        // filters. The collected problems are shown first, as they may explain the empty report.
        if (m_included == 0) {
            m_failures.show(m_prompt);
            m_prompt.message(NoDataMessage);
            restore();
            return MeetSummaryOutcome::NoData;
        }
        m_failures.show(m_prompt);

        const bool printed = PrintRunRows(m_in, {.templateName = m_choice.templateName, .windowTitle = WindowTitle,
                                                 .sortTable = totalsPage ? u"summarytotal"_s : u"summary"_s}, m_prompt);
        restore();
        return printed ? MeetSummaryOutcome::Printed : MeetSummaryOutcome::PrintFailed;
    } catch (const std::exception& e) {
        m_prompt.message(u"Error: "_s + errors::failureOfCommand(u"Meet Summary"_s, e));
        restore();
        return MeetSummaryOutcome::Failed;
    }
}

// A text naming no division: no division.
void SummaryRun::chooseDivision()
{
    // Sets the number for the entry and event filters and the birth dates for the athlete query,
    // and puts the division's name in front of the title.
    if (const auto division = FindListedDivision(m_in.divisionList, m_in.divisionText)) {
        m_divisionNo = division->number;
        m_divisionBegin = division->firstBirth;
        m_divisionEnd = division->lastBirth;
        m_choice.title = division->name + u" - "_s + m_choice.title;
    }
}

// The lists belong to the caller and survive the run, so they are built again just when marked
// stale. A count is set to 0 first and raised after everything has loaded; a failed build
// therefore leaves 0, with which GetMarkStandards and GetRecordsBroken return a blank without
// reading the arrays.
void SummaryRun::buildLists()
{
    SummaryLists& l = *m_in.lists;
    database::ReloadFlags* reload = m_in.reload;
    ReportBusyForm& form = *m_in.form;
    if (l.timeStdListStale || (reload && reload->SummaryStdsStale)) {
        form.showBusy(u"Creating Time Stds File...Please wait..."_s);
        form.processEvents();
        l.timeStdCount = 0;
        l.timeStdTags = GridArray();
        l.timeStdArray = GridArray(1, 1, 0, 4);
        l.timeStdArray.set(1, 3, 0);
        guarded(u"Time standards"_s, [&] {
            GridArray work;
            // A "0" in the first row's column 0 is how an empty tag list is told from a filled
            // one.
            if (!common::LoadTimeStandardTags(m_meet, work, m_prompt) || work.text(1, 0) == u"0"_s)
                return;
            int n = 0;
            for (int r = work.firstRow(); r <= work.lastRow(); ++r) {
                // Keeps the tags that have at least one of the two flags in columns 2 and 4. The
                // kept ones are numbered anew from 1, and this number is the i by which
                // GetMarkStandards finds a tag's columns.
                if (!work.boolean(r, 2) && !work.boolean(r, 4))
                    continue;
                ++n;
                // The first tag sizes the grid, later ones extend it while keeping the rows
                // already there.
                if (n == 1)
                    l.timeStdTags.redim(1, 1, 0, 1);
                else
                    l.timeStdTags.redimPreserve(n);
                l.timeStdTags.set(n, 0, work.value(r, 0));
                l.timeStdTags.set(n, 1, work.value(r, 1));
            }
            if (n > 0 && common::BuildTimeStandardsList(l.timeStdTags, l.timeStdArray, m_meet, m_services))
                l.timeStdCount = n;
        });
        l.timeStdListStale = false;
        if (reload)
            reload->SummaryStdsStale = false;
    }
    if (l.recordsListStale || (reload && reload->SummaryRecordsStale)) {
        form.showBusy(u"Creating Records File...Please wait..."_s);
        form.processEvents();
        l.recordTagCount = 0;
        l.recordTags = GridArray();
        guarded(u"Records"_s, [&] {
            if (!LoadRecordTags(m_meet, l.recordTags, m_prompt) || l.recordTags.text(1, 0) == u"0"_s)
                return;
            // Replaced after the tags have loaded. If they did not, the old array stays, but the
            // count of 0 keeps it from being read.
            l.recordsArray = GridArray();
            if (BuildRecordsList(m_meet, l.recordTags, l.recordsArray, m_services))
                l.recordTagCount = l.recordTags.rowCount();
        });
        l.recordsListStale = false;
        if (reload)
            reload->SummaryRecordsStale = false;
    }
}

// The entries by athlete, the events by pointer and the age groups by event, read once.
void SummaryRun::loadMeet()
{
    // One pass over each table replaces a query per athlete and event. An entry's position in its
    // athlete's list is the order the database returned it, which the later stable ordering keeps
    // for entries of one event.
    db::Query entries = m_meet.query(u"SELECT "_s + EntryFields + u" FROM entry"_s);
    while (entries.next())
        m_entriesOf[entries.row().toLong(u"ath_no"_s)].push_back(entries.row());
    db::Query events = m_meet.query(u"SELECT * FROM event"_s);
    while (events.next()) {
        const qint64 ptr = events.row().toLong(u"event_ptr"_s);
        // If two events share a pointer, the first one read is used.
        if (!m_events.contains(ptr))
            m_events.insert(ptr, events.row());
    }
    db::Query groups = m_meet.query(u"SELECT * FROM multiage"_s);
    while (groups.next())
        m_ageGroupsOf[groups.row().toLong(u"event_ptr"_s)].push_back(groups.row());
}

// Prepares the header of one athlete at a time, gathers their lines, and hands them to writeRows.
// rows is null for the totals page, which needs the sex, age and team but none of the printed
// texts.
void SummaryRun::athletePass(const std::vector<db::Row>& athletes, ReportRowWriter* rows, GatheringSteps& gathering)
{
    const common::MeetSettingsRecord& s = settings();
    for (const db::Row& a : athletes) {
        gathering.step();
        // A failure skips the rest of this athlete and the pass goes on with the next. The returns
        // inside the step likewise end one athlete, not the pass.
        guarded(u"Athlete"_s, [&] {
            h = Header();
            // Three digits make ages sort as text, 009 before 010. takeEntry reads the same text
            // back as a number to find the age group, and a missing age counts as 0.
            h.ageKey = common::PadLeft(a.isNull(u"ath_age"_s) ? u"0"_s : a.text(u"ath_age"_s), 3, u"0"_s);
            h.sex = a.text(u"ath_sex"_s);
            h.teamNo = a.toLong(u"team_no"_s);
            // Name casing takes precedence over capitals when both settings are on.
            const auto cased = [&s](const QString& t) {
                if (s.Punct_teams)
                    return common::CaseName(t, true, false);
                return s.ucase_teams ? t.toUpper() : t;
            };
            h.teamCased = cased(a.text(u"team_name"_s));
            if (rows) {
                // What the athlete's lines show; the totals page counts without them.
                const bool lastFirst = s.Lastname_first && !o.checked(chk::OnePerPage);
                h.name = common::FormatAthleteName(a.text(u"last_name"_s), a.text(u"first_name"_s),
                                                   a.text(u"initial"_s), a.text(u"pref_name"_s), lastFirst, Blank, s);
                h.lastKey = fit(a.text(u"last_name"_s), 20).toUpper();
                h.firstKey = fit(a.text(u"first_name"_s), 20).toUpper();
                h.initialKey = (a.text(u"initial"_s) + Blank).left(1);
                h.ageColumn = common::FormatAgeColumn(a.text(u"schl_yr"_s), wholeOf(a.text(u"ath_age"_s)),
                                                      a.date(u"birth_date"_s), false, s);
                h.birth =
                    a.isNull(u"birth_date"_s) ? Blank : ShortDateText(a.date(u"birth_date"_s), m_services.formats());
                h.regNo = fit(a.text(u"reg_no"_s), 15);
                h.compNo = Blank;
                if (s.use_compnumbers) {
                    const qint64 comp = a.toLong(u"comp_no"_s);
                    h.compNo = comp == 0 ? Blank : digits(comp);
                }
                h.citizen = a.text(u"citizen_of"_s).trimmed();
                h.teamAbbr = a.text(u"team_abbr"_s).trimmed();
                h.teamShort = cased(a.text(u"team_short"_s).trimmed());
                // A team without a short name shows its abbreviation in that column.
                if (h.teamShort.trimmed().isEmpty())
                    h.teamShort = h.teamAbbr;
                h.teamCountry = a.text(u"team_cntry"_s).trimmed();
                h.teamName = h.teamCased.trimmed();
            }

            Lines lines;
            takeEntries(a, lines);
            // A runner of a relay's leg is no athlete without entries: the journal names the relay.
            if (lines.empty() && rows && o.reportType == kind::Journal)
                relayLines(a.toLong(u"ath_no"_s), lines);
            // An athlete without lines is kept on four conditions together: the no-entries box is
            // ticked, all sessions are shown, and the kind is journal or totals. In a single
            // session or a filtered kind, having no lines means just that nothing matched.
            if (lines.empty()
                && (!o.checked(chk::NoEntries) || !m_allSessions
                    || (o.reportType != kind::Journal && o.reportType != kind::Totals)))
                return;
            // In event order, entries of one event as they came: a few lines, sorted in place.
            for (size_t i = 1; i < lines.size(); ++i)
                for (size_t k = i; k > 0 && lines[k].cell[4] < lines[k - 1].cell[4]; --k)
                    std::swap(lines[k], lines[k - 1]);
            ++m_included;
            // Counts the person here, once, while countRow counts each of their entries. Noting
            // the number keeps countRelay from counting the same athlete again as a relay runner.
            if (o.reportType == kind::Totals) {
                const int row = FindOrAddTeamRow(m_totals, !o.byTeam(), h.teamNo, h.teamCased);
                m_athletes.push_back(a.toLong(u"ath_no"_s));
                m_counted.insert(m_athletes.back());
                const int column = h.sex == u"F"_s ? 3 : 4;
                m_totals.set(row, column, m_totals.value(row, column).toLongLong() + 1);
            }
            writeRows(a, lines, rows);
        });
    }
}

// The status filters of the report kind and the boxes, for an entry or a relay.
bool SummaryRun::statusKept(const db::Row& row) const
{
    // An example for a journal with no boxes ticked and no declarations: a scratched row falls at
    // the second test, an alternate at the last, and the rest stay. In a scratches report the
    // first block keeps scratched rows alone.
    const bool declarations = settings().use_declarationmethod;
    const bool scratched = row.toBool(u"scr_stat"_s);
    if (o.reportType != kind::Totals) {
        if (scratched && o.reportType != kind::Journal && o.reportType != kind::Scratches)
            return false;
        if (o.reportType == kind::Scratches && !scratched)
            return false;
    }
    if (scratched && o.reportType != kind::Scratches && !o.checked(chk::Scratches) && !declarations)
        return false;
    // Under the declaration method the scratch flag does not decide; unless scratches are shown,
    // the row must carry a declaration status beginning with D.
    if (declarations && !o.checked(chk::Scratches) && !row.text(u"dec_stat"_s).startsWith(u'D'))
        return false;
    if (row.toBool(u"alt_stat"_s) && !o.checked(chk::Alternates))
        return false;
    return true;
}

// The round the report shows of an event and, with one session chosen, the session's row
// naming the event: -1 when the session does not name it, 0 with all sessions.
int SummaryRun::sessionRound(qint64 eventPtr, int rounds, QString& round) const
{
    // With all sessions an event of several rounds starts from its preliminaries and a
    // single-round event from its final. With one session the value here is replaced by the round
    // stored for the first session row that names the event.
    round = (rounds > 1 && m_allSessions) ? u"P"_s : u"F"_s;
    if (m_allSessions)
        return 0;
    for (int r = m_sessionItems.firstRow(); r <= m_sessionItems.lastRow(); ++r) {
        if (qint64(std::llround(number(m_sessionItems.text(r, 0)))) == eventPtr) {
            round = m_sessionItems.text(r, 1);
            return r;
        }
    }
    return -1;
}

// With one session chosen: seeded into the session's round, and in the last heats of a final
// the session runs as timed finals.
bool SummaryRun::seededInSession(const db::Row& row, int sessionRow, int rounds, const QString& round) const
{
    if (m_allSessions)
        return true;
    qint32 heat = 0, lane = 0;
    common::GetHeatLaneFields(row, heat, lane, rounds, round);
    // An athlete without heat and lane in a later round of a multi-round event did not get into
    // it. Preliminaries and single-round events pass without a seeding, so entries show before
    // they are seeded.
    if (round != u"P"_s && rounds > 1 && heat == 0 && lane == 0)
        return false;
    const int timed = wholeOf(m_sessionItems.text(sessionRow, 2));
    const int highest = wholeOf(m_sessionItems.text(sessionRow, 3));
    // Keeps the last heats: with 8 as the highest heat and 2 timed finals, 8 - 2 + 1 is 7, so
    // heats 7 and 8 belong to this session and heats 1 to 6 do not.
    return !(timed > 0 && round == u"F"_s && heat < highest - timed + 1);
}

void SummaryRun::takeEntries(const db::Row& a, Lines& lines)
{
    const auto found = m_entriesOf.constFind(a.toLong(u"ath_no"_s));
    if (found == m_entriesOf.constEnd())
        return;
    lines.reserve(found->size());
    // Guarded one by one, so an unreadable entry does not cost the athlete their other lines.
    for (const db::Row& e : *found)
        guarded(u"Entry"_s, [&] { takeEntry(e, lines); });
}

// Returns null for an entry whose event does not exist, and takeEntry then leaves it out. The
// pointer goes into a hash that grows with each new event, so use it before asking for another
// event.
const SummaryRun::EntryEvent* SummaryRun::entryEvent(qint64 eventPtr)
{
    const auto known = m_entryEvents.constFind(eventPtr);
    if (known != m_entryEvents.constEnd())
        return &*known;
    const auto ev = m_events.constFind(eventPtr);
    if (ev == m_events.constEnd())
        return nullptr;
    const db::Row& event = *ev;
    EntryEvent facts;
    facts.row = &event;
    facts.rounds = wholeOf(event.text(u"event_rounds"_s));
    facts.genderCode = event.text(u"event_gender"_s);
    facts.genderWord = event.text(u"event_sex"_s);
    facts.low = event.toInt(u"low_age"_s);
    facts.high = event.toInt(u"high_age"_s);
    facts.kindCode = event.text(u"event_stroke"_s);
    facts.trackOrField = event.text(u"trk_field"_s);
    facts.eventKey = eventKeyOf(event);
    facts.multiAge = event.toBool(u"multi_age"_s);
    return &*m_entryEvents.insert(eventPtr, facts);
}

// Filters the entry, then builds its line in place at the end of lines. The return value tells
// whether the entry passed the filters, not whether a line was left: a line the report kind does
// not want is removed again at the end and the result is still true.
bool SummaryRun::takeEntry(const db::Row& e, Lines& lines)
{
    const common::MeetSettingsRecord& s = settings();
    if (m_divisionNo > 0 && s.Meet_meettype == 4 && wholeOf(entryText(e, EntryField::DivNo)) != m_divisionNo)
        return false;
    if (!statusKept(e))
        return false;
    const QVariant& eventField = e.values().at(EntryField::EventPtr);
    const qint64 eventPtr = eventField.isNull() ? 0 : eventField.toLongLong();
    const EntryEvent* facts = entryEvent(eventPtr);
    if (!facts)
        return false;
    const db::Row& event = *facts->row;
    const int rounds = facts->rounds;
    QString round;
    const int sessionRow = sessionRound(eventPtr, rounds, round);
    if (sessionRow < 0 || !seededInSession(e, sessionRow, rounds, round))
        return false;

    // Event values, age group and title.
    const QString& genderCode = facts->genderCode;
    QString genderWord = facts->genderWord;
    QString stdGender = genderCode;
    int low = facts->low;
    int high = facts->high;
    const QString& kindCode = facts->kindCode;
    const QString& trackOrField = facts->trackOrField;
    const QString& eventKey = facts->eventKey;
    // The group decides the ages in the title and the key for standards and records. An athlete of
    // 12 in an event with an 11-12 group is titled and measured by 11 and 12, not by the range of
    // the whole event.
    if (facts->multiAge) {
        const bool split = genderCode == u"X"_s;
        GridArray groups(1, split ? 48 : 24, 0, 5);
        common::GetMultiAgeGroups(groups, m_ageGroupsOf.value(eventPtr), split, m_prompt);
        const int age = wholeOf(h.ageKey);
        for (int r = groups.firstRow(); r <= groups.lastRow(); ++r) {
            // In a mixed event scored by sex, the athlete's own sex takes over before any group is
            // tested, so it holds even if no group fits. The title uses W for women while the
            // standards list is searched with F.
            if (split) {
                genderWord = h.sex == u"F"_s ? u"W"_s : h.sex;
                stdGender = h.sex;
            }
            if (wholeOf(groups.text(r, 1)) <= age && age <= wholeOf(groups.text(r, 2))
                && (!split || groups.text(r, 5) == h.sex)) {
                low = wholeOf(groups.text(r, 1));
                high = wholeOf(groups.text(r, 2));
                break;
            }
        }
        // An athlete fitting no group keeps the event's own ages.
    }
    // Many entries share an event, gender word and age group, so the title is formatted once for
    // each combination.
    auto titled = m_entryTitles.constFind({eventPtr, genderWord, low, high});
    if (titled == m_entryTitles.constEnd()) {
        const QString title = (event.text(u"event_no"_s) + event.text(u"event_ltr"_s)).trimmed();
        titled = m_entryTitles.insert(
            {eventPtr, genderWord, low, high},
            shownTitle(u"#"_s + title + Blank
                       + common::FormatEventTitle(genderWord, float(event.toDouble(u"event_dist"_s)), kindCode, low,
                                                  high, wholeOf(event.text(u"div_no"_s)), event.text(u"res_meas"_s),
                                                  event.text(u"event_note"_s), event.text(u"event_type"_s),
                                                  event.text(u"ind_rel"_s), wholeOf(event.text(u"relay_size"_s)),
                                                  true, false, false, m_services)));
    }
    // The reference is good until the next line is added. An entry whose seed mark cannot be read
    // leaves the method early and keeps this line with the title alone.
    Line& line = lines.emplace_back();
    line.cell[0] = *titled;

    common::SeedMark seed;
    seed.mark = u"0.00"_s;
    seed.seedPlace = QString();
    ui::Messages seedMessages;
    if (!common::GetSeedMark(e, round, rounds, seed, m_services, seedMessages)) {
        for (const QString& t : seedMessages.texts())
            if (!m_failures.texts().contains(t))
                m_failures.error(t);
        return true;
    }
    const bool hand = seed.hand == u"H"_s;
    const float seedMark = float(number(seed.mark));
    const QString seedCourse = firstLetter(seed.course);

    // Entry mark.
    line.cell[1] = common::FormatMark(seedMark, trackOrField, seed.course, kindCode, u"Y"_s, hand, false, false,
                                      false, m_services);
    QString column3 = Blank;
    if (seedMark > 0)
        column3 = GetMarkStandards(m_in.lists->timeStdArray, m_in.lists->timeStdTags, m_in.lists->timeStdCount,
                                   seedMark, seedCourse, stdGender, low, high, eventPtr, trackOrField);
    if (m_in.divisionList && s.Meet_meettype == 4)
        GetSummaryDivAbbr(s.Meet_meettype, entryText(e, EntryField::DivNo), *m_in.divisionList, column3);
    // The standard and a division abbreviation share this column of seven characters; what does
    // not fit is cut from the division at the end.
    line.cell[3] = fit(column3, 7);
    line.cell[4] = eventKey;

    // Rounds: final, preliminaries, semi-finals, quarter-finals.
    std::array<Round, 4> r{{{&FinalFields, 5}, {&PrelimFields, 9}, {&SemiFields, 13}, {&QuarterFields, 28}}};
    // Fills the four columns of each round from its markColumn on. Unlike the relays, entries have
    // a quarter-final too.
    for (size_t k = 0; k < 4; ++k) {
        Round& rd = r[k];
        const int at = rd.field->at;
        const QVariant& time = e.values().at(at + RoundField::Time);
        if (!time.isNull())
            rd.mark = float(time.toDouble());
        rd.status = firstLetter(entryText(e, at + RoundField::Stat));
        const QString courseText = entryText(e, at + RoundField::Course);
        rd.text = common::FormatMark(rd.mark, trackOrField, courseText, kindCode, rd.status, false, false, false,
                                     false, m_services);
        // The scratch word goes into the first round, the final of a single-round event or the
        // preliminaries otherwise, and just where no mark was made. That is the column countRow
        // looks at. The disqualification below is set later and so wins over it.
        const bool scratchWord = (k == 0 && rounds == 1) || (k == 1 && rounds > 1);
        if (scratchWord && rd.mark == 0 && seed.scratched)
            rd.text = m_scratchedWord;
        if (rd.status == u"Q"_s)
            rd.text = u"DQ"_s;
        line.cell[rd.markColumn] = rd.text;
        rd.course = firstLetter(courseText);
        if (rd.mark > 0)
            line.cell[rd.markColumn + 2] =
                GetMarkStandards(m_in.lists->timeStdArray, m_in.lists->timeStdTags, m_in.lists->timeStdCount,
                                 rd.mark, rd.course, stdGender, low, high, eventPtr, trackOrField);
        // Points go behind the final's standard: "A" and 6 points give "A  6", and without a
        // standard just "6". A score in jdev_score replaces the one in ev_score.
        if (k == 0) {
            QString points = Blank;
            if (entryNumber(e, EntryField::EvScore) > 0)
                points = entryText(e, EntryField::EvScore);
            if (entryNumber(e, EntryField::JdEvScore) > 0)
                points = entryText(e, EntryField::JdEvScore);
            if (!points.trimmed().isEmpty())
                line.cell[7] = (line.cell[7] + u"  "_s + points).trimmed();
        }
        line.cell[rd.markColumn + 1] = Blank;
        int place = int(std::lround(entryNumber(e, at + RoundField::Place)));
        const double judgedPlace = entryNumber(e, at + RoundField::JdPlace);
        // The place in the jdplace field takes precedence when there is one. A place of 0 leaves
        // the column blank.
        if (judgedPlace > 0)
            place = int(std::lround(judgedPlace));
        if (place > 0)
            line.cell[rd.markColumn + 3] = u"("_s + digits(place) + u")"_s;
    }
    Round& fin = r[0];
    Round& pre = r[1];
    Round& sem = r[2];
    Round& qtr = r[3];

    // Improvement over the entry mark.
    const bool anyValid = fin.valid() || pre.valid() || sem.valid() || qtr.valid();
    // Without an entry mark, a star needs the option and a valid mark in some round. A track mark
    // cannot be below 0, so the loop that follows adds no star of its own for such a track entry.
    bool star = seedMark == 0 && o.checked(chk::CountNtForImprovement) && anyValid;
    for (const Round* rd : {&pre, &fin, &sem, &qtr}) {
        if (!rd->valid())
            continue;
        // On the track lower is better: from 12.50, a valid 12.41 earns the star and another 12.50
        // does not. In field events the mark must be higher and made on the same course as the
        // entry mark, and for kind M the quarter-final is not compared.
        if (trackOrField == u"T"_s && rd->mark < seedMark)
            star = true;
        else if (trackOrField == u"F"_s && rd->mark > seedMark && rd->course == seed.course)
            star = true;
        else if (trackOrField == u"M"_s && rd != &qtr && rd->mark > seedMark)
            star = true;
    }
    if (star)
        line.cell[17] = u"*"_s;
    line.rounds = rounds;

    // Records.
    int records = 0;
    // A real mark has at least four characters of text. This skips the search for entries that
    // have nothing but blanks or short codes.
    const bool lookUp = std::any_of(r.begin(), r.end(), [](const Round& x) { return x.mark > 0 && x.text.size() >= 4; });
    if (lookUp) {
        std::array<float, 4> marks{};
        std::array<QString, 4> courses;
        for (size_t k = 0; k < 4; ++k) {
            // A disqualified run may still hold a time, but its text is "DQ". Setting the mark to
            // 0 makes GetRecordsBroken pass over that round.
            marks[k] = r[k].text.size() <= 3 ? 0.0f : r[k].mark;
            courses[k] = r[k].course;
        }
        line.cell[26] = GetRecordsBroken(m_in.lists->recordsArray, m_in.lists->recordTags,
                                         m_in.lists->recordTagCount, marks, courses, stdGender, low, high, eventPtr,
                                         records, trackOrField, kindCode, m_services);
        line.records = records;
    }
    // In a meet of class 6 the heat and lane of the final replace the standard and points in
    // column 7 when a record is broken: heat 3, lane 5 shows as "3/5".
    if (s.Meet_class == 6 && records > 0)
        line.cell[7] = entryText(e, EntryField::Final + RoundField::Heat) + u"/"_s
                       + entryText(e, EntryField::Final + RoundField::Lane);

    const bool drop = (o.reportType == kind::RecordBreakers && line.cell[26].trimmed().isEmpty())
                      || (o.reportType == kind::Improved && line.cell[17] != u"*"_s);
    if (drop)
        lines.pop_back();
    return true;
}

// The mark, course, standards and place columns of a journal row, the star and the records.
void SummaryRun::writeResultColumns(ReportRowWriter& rows, Line& line, const QString& title)
{
    // Columns 3, 7, 11 and 15 are the standards of the entry mark and the first three rounds.
    // Whatever was added to them, such as a division, points or heat and lane, is blanked with
    // them.
    if (!o.checked(chk::ShowStandards))
        for (int c : {3, 7, 11, 15})
            line.cell[size_t(c)] = Blank;
    const std::vector<int>& at = athleteFields(rows);
    rows.setText(at[AtEventName], title);
    static const std::pair<QString, int> columns[] = {
        {u"entry_time"_s, 1},   {u"seed_course"_s, 2},  {u"seed_timestd"_s, 3}, {u"fin_time"_s, 5},
        {u"fin_course"_s, 6},   {u"fin_timestd"_s, 7},  {u"fin_place"_s, 8},    {u"pre_time"_s, 9},
        {u"pre_course"_s, 10},  {u"pre_timestd"_s, 11}, {u"pre_place"_s, 12},   {u"sem_time"_s, 13},
        {u"sem_course"_s, 14},  {u"sem_timestd"_s, 15}, {u"sem_place"_s, 16},   {u"qtr_time"_s, 28},
        {u"qtr_course"_s, 29},  {u"qtr_timestd"_s, 30}, {u"qtr_place"_s, 31},   {u"improved_time"_s, 17}};
    constexpr size_t count = std::size(columns);
    // Field numbers are found on the first row and reused. Athlete and relay rows share them, as
    // both go through the same writer and this method.
    if (m_resultFields.size() != count)
        for (const auto& c : columns)
            m_resultFields.push_back(rows.field(c.first));
    for (size_t i = 0; i < count; ++i)
        rows.setText(m_resultFields[i], line.cell[size_t(columns[i].second)]);
    // Overwrites the star the loop has just written. The line itself keeps it, because the report
    // kind and the totals read it from there.
    if (!o.checked(chk::ShowImprovedStar))
        rows.setText(at[AtImprovedTime], Blank);
    // Most lines break no record: their column of blanks is made once.
    static const QString noRecords = fit(Blank, 100);
    rows.setText(at[AtRecordBrk], line.cell[26] == Blank ? noRecords : fit(line.cell[26], 100));
}

void SummaryRun::writeRows(const db::Row& a, Lines& lines, ReportRowWriter* rows)
{
    const common::MeetSettingsRecord& s = settings();
    // An athlete without entries gets one line saying so.
    const bool none = lines.empty();
    // Counted before the placeholder line is added, and without the lines that name relays. The
    // result and the number of relay legs print as "3 / 1": three own entries, one relay.
    const qsizetype count = std::count_if(lines.begin(), lines.end(), [](const Line& l) { return !l.namesRelay; });
    const auto runs = m_relaysRunBy.constFind(a.toLong(u"ath_no"_s));
    const qsizetype legs = runs == m_relaysRunBy.constEnd() ? 0 : qsizetype(runs->size());
    if (none)
        lines.emplace_back();
    // The athlete's sort key and counts, the same on each of its lines but a record breaker's key.
    const bool keyByEvent = !o.byTeam() && o.sort != 2 && o.reportType == kind::RecordBreakers;
    QString athleteKey, counts, names;
    if (rows) {
        names = h.lastKey + h.firstKey + h.initialKey;
        if (o.byTeam())
            athleteKey = fit(h.teamCased, 30).toUpper() + blanks(14) + u"I"_s + (o.sort == 2 ? h.ageKey : QString())
                         + names;
        else if (o.sort == 2)
            athleteKey = u"I"_s + h.ageKey + names + blanks(44);
        else if (!keyByEvent)
            athleteKey = u"I"_s + names + blanks(47);
        counts = digits(count) + u" / "_s + digits(legs);
    }
    static const std::vector<int> noFields;
    const std::vector<int>& at = rows ? athleteFields(*rows) : noFields;
    for (qsizetype j = 1; j <= qsizetype(lines.size()); ++j) {
        Line& line = lines[size_t(j - 1)];
        if (rows) {
            guarded(u"Summary row"_s, [&] {
                rows->start();
                rows->setValue(at[AtIncludeYes], true);
                rows->setText(at[AtIndRel], u"I"_s);
                rows->setValue(at[AtAthNo], a.toLong(u"ath_no"_s));
                rows->setText(at[AtAthrelName], h.name);
                rows->setText(at[AtAgeYear], h.ageColumn);
                // Changes the header on the athlete's first line, and the later lines read the
                // changed names. Doing it on every line would add the country again each time. By
                // team the team's country is used, otherwise the athlete's citizenship, and each
                // name is cut to its own limit.
                if (s.Show_countrycode && j == 1) {
                    QString suffix;
                    if (!o.byTeam() && !h.citizen.isEmpty())
                        suffix = h.citizen;
                    else if (o.byTeam() && !h.teamCountry.isEmpty())
                        suffix = h.teamCountry;
                    if (!suffix.isEmpty()) {
                        h.teamName = (h.teamName + u"-"_s + suffix).left(37).trimmed();
                        h.teamShort = (h.teamShort + u"-"_s + suffix).left(23).trimmed();
                        h.teamAbbr = (h.teamAbbr + u"-"_s + suffix).left(12).trimmed();
                    }
                }
                rows->setText(at[AtTeamName], h.teamName);
                rows->setText(at[AtTeamShort], h.teamShort);
                rows->setText(at[AtTeamAbbr], h.teamAbbr);
                rows->setText(at[AtAthBirth], h.birth);
                rows->setText(at[AtAthSex], h.sex);
                rows->setText(at[AtRegNo], h.regNo);
                rows->setText(at[AtCompNo], h.compNo);
                rows->setText(at[AtIndrelCnt], counts);
                // By event and age, then by athlete: athletes of one age breaking a record of one
                // event each head their own line.
                rows->setText(at[AtSortField], keyByEvent ? u"I"_s + line.cell[4] + h.ageKey + names : athleteKey);
                // Runs on through athletes and relays alike, so each row that is reached gets its
                // own split_ptr.
                ++m_rowNumber;
                if (!none) {
                    writeResultColumns(*rows, line, line.cell[0]);
                    // A relay named for its runner is no entry of the athlete, so it adds nothing
                    // to a team's count of individual entries.
                    rows->setValue(at[AtTeamIndcnt], line.namesRelay ? 0 : 1);
                } else {
                    rows->setText(at[AtEventName], u"No entries for this athlete"_s);
                    rows->setValue(at[AtTeamIndcnt], 0);
                }
                rows->setValue(at[AtSplitPtr], m_rowNumber);
                rows->store();
            });
        }
        // Stands outside the writing step, because the totals page has no rows to write and still
        // has to count.
        if (!none && !line.namesRelay)
            guarded(u"Summary totals"_s, [&] { countRow(a, line); });
    }
}

void SummaryRun::countRow(const db::Row& a, const Line& line)
{
    if (o.reportType != kind::Totals)
        return;
    AddUniqueNumber(m_teams, h.teamNo);
    const int row = FindOrAddTeamRow(m_totals, !o.byTeam(), h.teamNo, h.teamCased);
    const QString f = line.cell[5].trimmed();
    const QString p = line.cell[9].trimmed();
    const QString sf = line.cell[13].trimmed();
    // The first round decides whether the entry was a start, a scratch or a no show: the
    // preliminaries when there are several rounds, the final otherwise.
    const QString m = line.rounds > 1 ? p : f;
    // Added to the female column of each group, so one number per group serves both sexes.
    const int side = a.text(u"ath_sex"_s) == u"F"_s ? 0 : 1;
    const auto add = [&](int column, qint64 n) {
        m_totals.set(row, column + side, m_totals.value(row, column + side).toLongLong() + n);
    };
    // A disqualified first round is a start as well: "DQ" in the preliminaries of a woman adds 1
    // to column 6 and 1 to column 14. A blank text counts as neither start nor scratch.
    if (m != u"DNS"_s && m != u"SCR"_s && m != m_scratchedWord && !m.isEmpty())
        add(6, 1);
    if (m == m_scratchedWord)
        add(8, 1);
    if (m == u"DNS"_s || m == u"SCR"_s)
        add(11, 1);
    const auto dq = [](const QString& t) { return t == u"DQ"_s || t == u"FS"_s; };
    // Counts the entry once, even if more than one of its rounds ended this way.
    if (dq(f) || dq(p) || dq(sf))
        add(14, 1);
    if (line.cell[17] == u"*"_s)
        add(26, 1);
    const int records = line.records;
    // Adds the number of records broken, so one entry breaking two records counts 2.
    if (records > 0)
        add(23, records);
}

void SummaryRun::chooseRelays(GatheringSteps& gathering)
{
    // The journal asks for the relays before the athletes and again before writing them. The flag
    // is set before any work, so the list is built once and a failed attempt is not repeated with
    // half its maps filled.
    if (m_relaysChosen)
        return;
    m_relaysChosen = true;
    const common::MeetSettingsRecord& s = settings();
    const EntriesQuery query = MeetSummaryRelayEventQuery(o, m_divisionNo, s.Meet_meettype);
    const std::vector<db::Row> events = m_meet.select(query.sql, query.values);
    if (events.empty())
        return;
    gathering.restart(u"relay event"_s, int(events.size()));
    db::Query teams = m_meet.query(u"SELECT * FROM team"_s);
    while (teams.next()) {
        const qint64 no = teams.row().toLong(u"team_no"_s);
        if (!m_teamRows.contains(no))
            m_teamRows.insert(no, teams.row());
    }
    // The athletes running a leg, for their names.
    db::Query athletes =
        m_meet.query(u"SELECT * FROM athlete WHERE ath_no IN (SELECT ath_no FROM relaynames)"_s);
    while (athletes.next()) {
        const qint64 no = athletes.row().toLong(u"ath_no"_s);
        if (!m_athleteRows.contains(no))
            m_athleteRows.insert(no, athletes.row());
    }
    db::Query legs = m_meet.query(u"SELECT ath_no, relay_no, event_round, pos_no FROM relaynames"_s);
    while (legs.next())
        m_legsOf[legs.row().toLong(u"relay_no"_s)].push_back(legs.row());
    for (const db::Row& event : events) {
        gathering.step();
        guarded(u"Relay event"_s, [&] { relayEvent(event); });
    }
    // Each runner counts a relay once, however many of its rounds they run.
    for (size_t k = 0; k < m_keptRelays.size(); ++k) {
        for (const db::Row& leg : m_legsOf.value(m_keptRelays[k].r.relayNo)) {
            const qint64 athNo = leg.toLong(u"ath_no"_s);
            const int position = leg.toInt(u"pos_no"_s);
            // Positions beyond 4 are not legs that run, and a leg without an athlete has nobody to
            // credit.
            if (athNo <= 0 || position < 1 || position > 4)
                continue;
            std::vector<size_t>& runs = m_relaysRunBy[athNo];
            if (std::find(runs.begin(), runs.end(), k) == runs.end())
                runs.push_back(k);
        }
    }
}

void SummaryRun::writeRelays(ReportRowWriter* rows)
{
    for (KeptRelay& kept : m_keptRelays) {
        // Relays add to the same count as athletes, so a report with relays alone is not taken for
        // an empty one.
        ++m_included;
        if (o.reportType == kind::Totals)
            guarded(u"Summary totals"_s, [&] { countRelay(kept.r, kept.line); });
        else if (rows)
            writeRelayRow(*rows, kept.r, kept.relay, kept.line);
    }
}

// For a runner who has no line of their own. The lines carry a title and the event key, so they
// sort among events like entries, and namesRelay keeps them out of the entry counts and totals.
void SummaryRun::relayLines(qint64 athNo, Lines& lines) const
{
    const auto runs = m_relaysRunBy.constFind(athNo);
    if (runs == m_relaysRunBy.constEnd())
        return;
    for (const size_t k : *runs) {
        const Relay& r = m_keptRelays[k].r;
        // Another team's relay is named with its team.
        const QString relay = r.teamNo != h.teamNo ? r.title + u" - "_s + r.teamName.trimmed() : r.title;
        const QString name = RelayRowName(relay, r.letter, settings().suppress_Arelay);
        Line line;
        line.namesRelay = true;
        line.cell[0] = shownTitle(name);
        line.cell[4] = r.eventKey;
        lines.push_back(line);
    }
}

// Reads what all relays of one event share, so takeRelay does not repeat it. An event the chosen
// session does not name ends here, before its relays are queried.
void SummaryRun::relayEvent(const db::Row& event)
{
    RelayEvent ev;
    ev.row = &event;
    ev.ptr = event.toLong(u"event_ptr"_s);
    ev.rounds = wholeOf(event.text(u"event_rounds"_s));
    ev.sessionRow = sessionRound(ev.ptr, ev.rounds, ev.round);
    if (ev.sessionRow < 0)
        return;
    const std::vector<db::Row> relays = m_meet.select(u"SELECT * FROM relay WHERE event_ptr = ?"_s, {ev.ptr});
    if (relays.empty())
        return;
    ev.genderWord = event.text(u"event_sex"_s);
    ev.genderCode = event.text(u"event_gender"_s);
    ev.low = event.toInt(u"low_age"_s);
    ev.high = event.toInt(u"high_age"_s);
    ev.kindCode = event.text(u"event_stroke"_s);
    ev.trackOrField = event.text(u"trk_field"_s);
    ev.key = eventKeyOf(event);
    ev.multiAge = event.toBool(u"multi_age"_s);
    if (ev.multiAge) {
        // A mixed relay of a Masters meet runs in one group whatever its runners' sex.
        ev.split = ev.genderCode == u"X"_s && settings().Meet_class != 6;
        ev.groups = GridArray(1, ev.split ? 48 : 24, 0, 5);
        const std::vector<db::Row> groups =
            m_meet.select(u"SELECT * FROM multiage WHERE event_ptr = ?"_s, {ev.ptr});
        common::GetMultiAgeGroups(ev.groups, groups, ev.split, m_prompt);
    }
    for (const db::Row& relay : relays)
        guarded(u"Relay"_s, [&] { takeRelay(ev, relay); });
}

void SummaryRun::takeRelay(const RelayEvent& ev, const db::Row& relay)
{
    const common::MeetSettingsRecord& s = settings();
    const db::Row& event = *ev.row;
    Relay r;
    r.teamNo = relay.toLong(u"team_no"_s);
    // The team choice is applied here because the event query knows nothing of teams.
    if (o.teamNo > 0 && r.teamNo != o.teamNo)
        return;
    r.letter = firstLetter(relay.text(u"team_ltr"_s));
    r.relayNo = relay.toLong(u"relay_no"_s);
    r.sex = relay.text(u"rel_sex"_s).trimmed();
    // A relay stored without a sex takes the event's gender code, which the group search and the
    // standards then use.
    if (r.sex.isEmpty())
        r.sex = ev.genderCode;
    r.age = wholeOf(relay.text(u"rel_age"_s));
    r.eventKey = ev.key;
    if (!statusKept(relay) || !seededInSession(relay, ev.sessionRow, ev.rounds, ev.round))
        return;

    // Age group: a relay fitting none of the event's groups keeps the event's own ages.
    QString stdGender = ev.genderCode;
    QString genderWord = ev.genderWord;
    int low = ev.low, high = ev.high;
    if (ev.multiAge) {
        // For a split event the relay's own sex is used for title and standards. It is set before
        // the search, so it holds even if no group fits the relay's age.
        if (ev.split) {
            genderWord = r.sex == u"F"_s ? u"W"_s : r.sex;
            stdGender = r.sex;
        }
        for (int g = ev.groups.firstRow(); g <= ev.groups.lastRow(); ++g) {
            if (wholeOf(ev.groups.text(g, 1)) <= r.age && r.age <= wholeOf(ev.groups.text(g, 2))
                && (!ev.split || ev.groups.text(g, 5) == r.sex)) {
                low = wholeOf(ev.groups.text(g, 1));
                high = wholeOf(ev.groups.text(g, 2));
                break;
            }
        }
    }
    // Kept at full length here. relayLines may still add a team and a relay letter to it, and the
    // cut to the column's width comes when the row is written.
    r.title = u"#"_s + (event.text(u"event_no"_s) + event.text(u"event_ltr"_s)).trimmed() + Blank
              + common::FormatEventTitle(genderWord, float(event.toDouble(u"event_dist"_s)), ev.kindCode, low, high,
                                         wholeOf(event.text(u"div_no"_s)), event.text(u"res_meas"_s),
                                         event.text(u"event_note"_s), event.text(u"event_type"_s),
                                         event.text(u"ind_rel"_s), wholeOf(event.text(u"relay_size"_s)), false,
                                         false, false, m_services);
    const auto team = m_teamRows.constFind(r.teamNo);
    if (team == m_teamRows.constEnd()) {
        r.teamName = u"Unknown Team"_s;
    } else {
        r.teamName = team->text(u"Team_name"_s);
        r.teamShort = team->text(u"Team_short"_s);
        r.teamAbbr = team->text(u"Team_abbr"_s);
        if (s.Punct_teams) {
            r.teamName = common::CaseName(r.teamName, true, false);
            r.teamShort = common::CaseName(r.teamShort, true, false);
        } else if (s.ucase_teams) {
            r.teamName = r.teamName.toUpper();
            r.teamShort = r.teamShort.toUpper();
        }
    }

    common::SeedMark seed;
    seed.mark = u"0.00"_s;
    seed.seedPlace = QString();
    ui::Messages seedMessages;
    // A relay whose seed cannot be read goes on with what the look-up left.
    common::GetSeedMark(relay, ev.round, ev.rounds, seed, m_services, seedMessages);
    for (const QString& t : seedMessages.texts())
        if (!m_failures.texts().contains(t))
            m_failures.error(t);

    Line line;
    // Three rounds: relays have no quarter-final here, so columns 28 to 31 of their lines stay
    // blank.
    std::array<Round, 3> rd{{{&FinalFields, 5}, {&PrelimFields, 9}, {&SemiFields, 13}}};
    relayResults(ev, relay, seed, stdGender, low, high, line, rd);

    // Report-kind gates and records.
    if (o.reportType == kind::Improved && line.cell[17] != u"*"_s)
        return;
    int records = 0;
    // The improved and scratches kinds skip the record search.
    if (o.reportType == kind::Journal || o.reportType == kind::Totals || o.reportType == kind::RecordBreakers) {
        const bool lookUp =
            std::any_of(rd.begin(), rd.end(), [](const Round& x) { return x.mark > 0 && x.text.size() >= 4; });
        if (lookUp) {
            std::array<float, 4> marks{};
            // GetRecordsBroken takes four rounds. The fourth mark stays 0 and is passed over
            // there.
            std::array<QString, 4> courses{Blank, Blank, Blank, Blank};
            for (size_t k = 0; k < 3; ++k) {
                marks[k] = rd[k].text.size() <= 3 ? 0.0f : rd[k].mark;
                courses[k] = rd[k].course;
            }
            line.cell[26] = GetRecordsBroken(m_in.lists->recordsArray, m_in.lists->recordTags,
                                             m_in.lists->recordTagCount, marks, courses, stdGender, low, high, ev.ptr,
                                             records, ev.trackOrField, ev.kindCode, m_services);
            line.records = records;
            if (s.Meet_class == 6 && records > 0)
                line.cell[7] = relay.text(u"fin_heat"_s) + u"/"_s + relay.text(u"fin_lane"_s);
        }
    }
    if (o.reportType == kind::RecordBreakers && records == 0)
        return;
    // Copies everything needed later. The position in this list is the number by which
    // m_relaysRunBy refers to the relay, so entries must not be removed or reordered once the
    // runners are linked.
    m_keptRelays.push_back({r, relay, line});
}

// The relay counterpart of the middle part of takeEntry. Marks are formatted as track times, while
// the standards still follow the event's own track or field code.
void SummaryRun::relayResults(const RelayEvent& ev, const db::Row& relay, const common::SeedMark& seed,
                              const QString& stdGender, int low, int high, Line& line, std::array<Round, 3>& rd)
{
    const common::MeetSettingsRecord& s = settings();
    const SummaryLists& l = *m_in.lists;
    const auto standards = [&](float mark, const QString& course) {
        return GetMarkStandards(l.timeStdArray, l.timeStdTags, l.timeStdCount, mark, course, stdGender, low, high,
                                ev.ptr, ev.trackOrField);
    };
    const bool hand = seed.hand == u"H"_s;
    const float seedMark = float(number(seed.mark));
    line.cell[1] = common::FormatMark(seedMark, u"T"_s, relay.text(u"convseed_course"_s), ev.kindCode, u"Y"_s, false,
                                      hand, false, false, m_services);
    QString seedCourse = firstLetter(seed.course);
    // A relay without a seed course takes the meet's course letter, and Y when the meet has none,
    // so that the standards can be searched by course.
    if (seedCourse == Blank)
        seedCourse = s.MeetCourseLetter.isEmpty() ? u"Y"_s : s.MeetCourseLetter;
    QString column3 = Blank;
    if (seedMark > 0)
        column3 = standards(seedMark, seedCourse);
    if (m_in.divisionList && s.Meet_meettype == 4)
        GetSummaryDivAbbr(s.Meet_meettype, relay.text(u"div_no"_s), *m_in.divisionList, column3);
    line.cell[3] = fit(column3, 7);

    for (size_t k = 0; k < rd.size(); ++k) {
        Round& x = rd[k];
        const QString time = x.field->time;
        const double t = relay.isNull(time) ? 0.0 : relay.toDouble(time);
        x.mark = t > 0 ? float(t) : 0.0f;
        x.status = firstLetter(relay.text(x.field->stat));
        const QString courseText = relay.text(x.field->course);
        x.text = common::FormatMark(x.mark, u"T"_s, courseText, ev.kindCode, x.status, false, false, false, false,
                                    m_services);
        // The scratch word goes into the final of a single-round event, or into the preliminaries
        // and semi-finals when there are more rounds, in each case where no mark stands.
        const bool scratchWord = (k == 0 && ev.rounds == 1) || (k > 0 && ev.rounds > 1);
        if (scratchWord && x.mark == 0 && seed.scratched)
            x.text = m_scratchedWord;
        if (x.status == u"Q"_s)
            x.text = u"DQ"_s;
        line.cell[x.markColumn] = x.text;
        x.course = firstLetter(courseText);
        if (x.mark > 0)
            line.cell[x.markColumn + 2] = standards(x.mark, x.course);
        if (k == 0) {
            QString points = Blank;
            if (number(relay.text(u"ev_score"_s)) > 0)
                points = relay.text(u"ev_score"_s);
            if (number(relay.text(u"jdev_score"_s)) > 0)
                points = relay.text(u"jdev_score"_s);
            if (!points.trimmed().isEmpty())
                line.cell[7] = (line.cell[7] + u"  "_s + points).trimmed();
        }
        line.cell[x.markColumn + 1] = Blank;
        int place = wholeOf(relay.text(x.field->place));
        if (number(relay.text(x.field->jdplace)) > 0)
            place = wholeOf(relay.text(x.field->jdplace));
        if (place > 0)
            line.cell[x.markColumn + 3] = u"("_s + digits(place) + u")"_s;
    }
    const Round& fin = rd[0];
    const Round& pre = rd[1];
    const Round& sem = rd[2];

    // A lower time is the better mark of every relay.
    bool star = seedMark == 0 && o.checked(chk::CountNtForImprovement)
                && (fin.valid() || pre.valid() || sem.valid());
    // A seed of 45.20 and a valid 44.98 give the star. A seed of 0 is above no mark, so it leaves
    // the star to the option tested before.
    for (const Round* x : {&pre, &fin, &sem})
        if (x->valid() && seedMark > x->mark)
            star = true;
    if (star)
        line.cell[17] = u"*"_s;
    line.rounds = ev.rounds;
}

void SummaryRun::writeRelayRow(ReportRowWriter& rows, const Relay& r, const db::Row& relay, Line& line)
{
    const common::MeetSettingsRecord& s = settings();
    guarded(u"Summary row"_s, [&] {
        rows.start();
        rows.setValue(u"include_yes"_s, true);
        rows.setText(u"ind_rel"_s, u"R"_s);
        rows.setValue(u"ath_no"_s, 0);
        QString ageText = Blank;
        // In a meet of class 6 the relay's sex and age follow its name, as in " - M40". The text
        // stays blank if either is missing.
        if (s.Meet_class == 6 && !relay.isNull(u"rel_age"_s) && !relay.text(u"rel_sex"_s).trimmed().isEmpty())
            ageText = u" - "_s + relay.text(u"rel_sex"_s) + relay.text(u"rel_age"_s);
        const QString team = r.teamName.trimmed();
        SetRelayRowNames(rows, MakeRelayRowNames(team, r.teamShort, r.teamAbbr, r.letter, s.suppress_Arelay, ageText));
        rows.setText(u"age_year"_s, Blank);
        rows.setValue(u"team_no"_s, r.teamNo);
        rows.setText(u"team_name"_s, team);
        rows.setText(u"team_abbr"_s, r.teamAbbr.trimmed());
        // A relay has no birth date, so its column carries the date of the printout: the header's
        // time when set, today otherwise.
        const QDate today = m_in.header.Now.isValid() ? m_in.header.Now.date() : QDate::currentDate();
        rows.setText(u"ath_birth"_s, ShortDateText(today, m_services.formats()));
        rows.setText(u"ath_sex"_s, Blank);
        rows.setText(u"reg_no"_s, Blank);
        rows.setText(u"indrel_cnt"_s, Blank);
        const QString teamKey = fit(r.teamName, 30).toUpper();
        const QString ageKey = common::PadLeft(relay.isNull(u"rel_age"_s) ? u"0"_s : relay.text(u"rel_age"_s), 3, u"0"_s);
        // Built to the same widths as the athletes' keys. By team, 30 characters of team, 13 of
        // event key and 1 of letter put the R at position 45, where an athlete has the I. In the
        // age order the relays are sorted by team and event, in the record-breaker order by event
        // and age first.
        QString key;
        if (o.byTeam())
            key = teamKey + r.eventKey + r.letter + u"R"_s + blanks(41);
        else if (o.sort == 2)
            key = u"R"_s + blanks(44) + teamKey + r.eventKey + r.letter;
        else if (o.reportType == kind::RecordBreakers)
            key = u"R"_s + r.eventKey + ageKey + teamKey + r.letter;
        else
            key = u"R"_s + blanks(41) + teamKey + r.eventKey + r.letter + blanks(3);
        rows.setText(u"sort_field"_s, key);
        writeResultColumns(rows, line, shownTitle(r.title));
        ++m_rowNumber;
        rows.setValue(u"split_ptr"_s, m_rowNumber);
        // The legs are fields of this same row, so they must be set before it is stored.
        writeRelayLegs(rows, r, relay, line);
        rows.store();
    });
}

void SummaryRun::writeRelayLegs(ReportRowWriter& rows, const Relay& r, const db::Row& relay, const Line& line)
{
    struct LegRound {
        const char* letter;
        const char* heat;
        int textColumn;
        const char* field;
        const char* keyword;
    };
    static constexpr LegRound rounds[] = {{"P", "pre_heat", 9, "relay_names1", "l_Prelims"},
                                          {"S", "sem_heat", 13, "relay_names3", "l_Semis"},
                                          {"F", "fin_heat", 5, "relay_names4", "l_Finals"}};
    // All four are set first, because rounds without heat, result or names are skipped below and
    // would leave their field unset. relay_names2 has no round in the table and stays blank.
    for (const char* field : {"relay_names1", "relay_names2", "relay_names3", "relay_names4"})
        rows.setText(QString::fromLatin1(field), Blank);
    static const std::vector<db::Row> none;
    const auto stored = m_legsOf.constFind(r.relayNo);
    const std::vector<db::Row>& legsOfRelay = stored == m_legsOf.constEnd() ? none : *stored;
    for (const LegRound& x : rounds) {
        // Names are shown for a round that was both seeded and has something in its mark column.
        if (relay.toInt(QString::fromLatin1(x.heat)) <= 0 || line.cell[size_t(x.textColumn)].trimmed().isEmpty())
            continue;
        std::array<QString, 8> legs;
        const QString round = QString::fromLatin1(x.letter);
        // The answer tells three cases apart: 0 when the round has no such leg, -1 when the leg is
        // stored without an athlete, and the athlete's number otherwise. If a position is stored
        // twice, the first one counts.
        const auto legAthlete = [&](int position) -> qint64 {
            for (const db::Row& leg : legsOfRelay) {
                if (db::compareText(leg.text(u"event_round"_s), round) != 0 || leg.toLong(u"pos_no"_s) != position)
                    continue;
                // A leg without an athlete number still names the leg: it finds no athlete.
                const qint64 athleteNo = leg.toLong(u"ath_no"_s);
                return athleteNo == 0 ? -1 : athleteNo;
            }
            return 0;
        };
        const auto athleteOf = [&](qint64 athleteNo) -> const db::Row* {
            const auto found = m_athleteRows.constFind(athleteNo);
            return found == m_athleteRows.constEnd() ? nullptr : &*found;
        };
        if (!common::GetRelayLegName(legs, 4, legAthlete, athleteOf, false, false, settings()))
            continue;
        QStringList four;
        for (int k = 0; k < 4; ++k)
            four << legs[size_t(k)].trimmed();
        // Four empty names would print as a round's label followed by bare semicolons.
        if (four.join(QString()).trimmed().isEmpty())
            continue;
        const QString text = m_in.labels->label(QString::fromLatin1(x.keyword)) + u": "_s + four.join(u"; "_s);
        rows.setText(QString::fromLatin1(x.field), text.left(100));
    }
}

// Uses the same rules as countRow, but with the relay column of each group: 5 for starts, then 10,
// 13, 16, 25 and 28. The runners are added to the athlete counts in columns 3 and 4.
void SummaryRun::countRelay(const Relay& r, const Line& line)
{
    AddUniqueNumber(m_teams, r.teamNo);
    const int row = FindOrAddTeamRow(m_totals, !o.byTeam(), r.teamNo, r.teamName);
    const auto add = [&](int column, qint64 n) {
        m_totals.set(row, column, m_totals.value(row, column).toLongLong() + n);
    };
    const QString f = line.cell[5].trimmed();
    const QString p = line.cell[9].trimmed();
    const QString sf = line.cell[13].trimmed();
    const QString first = line.rounds > 1 ? p : f;
    const bool noShow = first == u"DNS"_s || first == u"SCR"_s;
    if (!first.isEmpty() && first != m_scratchedWord && !noShow)
        add(5, 1);
    if (first == m_scratchedWord)
        add(10, 1);
    if (noShow)
        add(13, 1);
    const auto dq = [](const QString& t) { return t == u"DQ"_s || t == u"FS"_s; };
    if (dq(f) || dq(p) || dq(sf))
        add(16, 1);
    if (line.cell[17] == u"*"_s)
        add(28, 1);
    const int records = line.records;
    if (records > 0)
        add(25, records);
    // Each runner counts once in the run, on the team of the first relay that lists them.
    for (const db::Row& leg : m_legsOf.value(r.relayNo)) {
        const qint64 athNo = leg.toLong(u"ath_no"_s);
        if (m_counted.contains(athNo))
            continue;
        // Noted before the athlete is looked up, so a runner with no athlete record is passed over
        // once and not searched for again with the next relay.
        m_athletes.push_back(athNo);
        m_counted.insert(athNo);
        const auto athlete = m_athleteRows.constFind(athNo);
        if (athlete == m_athleteRows.constEnd())
            continue;
        add(athlete->text(u"Ath_Sex"_s) == u"F"_s ? 3 : 4, 1);
    }
}

} // namespace

// A SummaryRun lives for one press and its caches end with it. The totals and the number of
// included rows are written straight into this object, and the template choice is kept whatever
// the outcome was. A press that runOneAtATime turns away gets Ignored.
MeetSummaryOutcome MeetSummaryRun::cmdOk_Click(const MeetSummaryInputs& inputs)
{
    return runOneAtATime(MeetSummaryOutcome::Ignored, [&] {
        SummaryTemplateChoice choice;
        SummaryRun run(inputs, choice, m_totals, m_includedCount);
        const MeetSummaryOutcome outcome = run.execute();
        keepChoice(choice);
        return outcome;
    });
}

} // namespace velmora::reports
