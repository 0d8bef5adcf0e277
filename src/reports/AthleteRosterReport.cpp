/*
 * Builds the athlete roster reports: it reads athletes, relays and their entries from the meet
 * database, writes one row for each printed athlete or relay into the report database's athroster
 * table, and has a template print them. A click goes through cmdOk_Click to AthleteRun::execute,
 * which picks template and title, stores the parameters, empties the table, and then runs the
 * athlete pass, the relay pass or both. The passes share the run's division and region filters and
 * the row writer. Both give their rows a fixed-width sort_field, so that athletes and relays fall
 * into order in one table.
 */
#include "reports/AthleteRosterReport.h"

#include "common/EventTitles.h"
#include "common/Names.h"
#include "common/TextHelpers.h"
#include "reports/ListedChoice.h"
#include "reports/RelayRowNames.h"
#include "reports/ReportRowWriter.h"
#include "platform/errors/WriteRefusal.h"

#include <QHash>

#include <cmath>
#include <vector>

namespace velmora::reports {

using namespace Qt::StringLiterals;
namespace chk = AthleteCheck;
using common::GridArray;

namespace {

// One blank rather than an empty text; it fills unused text columns and also separates words in
// titles and names.
const QString Blank = u" "_s;
const QString NoDataMessage = u"No data for the report with selected criteria"_s;

// A negative count gives an empty text.
QString blanks(int n) { return QString(std::max(n, 0), u' '); }
// The result has exactly n characters: "Ab" at 4 becomes "Ab" and two blanks, and a longer text is
// cut. The sort keys depend on this for their column positions.
QString fitLeft(const QString& text, int n) { return (text + blanks(n)).left(n); }
QString firstOrBlank(const QString& text) { return text.isEmpty() ? Blank : text.left(1); }
int whole(const db::Row& row, const QString& field) { return int(std::llround(row.toDouble(field))); }
qint64 whole64(const db::Row& row, const QString& field) { return qint64(std::llround(row.toDouble(field))); }
qint64 wholeOf(const QString& text) { return qint64(std::llround(EntriesReportOptions::boxNumber(text))); }

// An entry's or relay's status flags.
struct Status {
    bool scratched = false;
    bool alternate = false;
    QString declared;
};
// Works for rows of both Entry and Relay, because the queries on either table select these three
// columns.
Status statusOf(const db::Row& row)
{
    return {row.toBool(u"Scr_stat"_s), row.toBool(u"Alt_stat"_s), row.text(u"Dec_stat"_s)};
}

// One RelayNames row of an athlete. Positions 1 to 4 count as running legs and others as
// alternates; the round is compared with "P" and "F".
struct Leg {
    qint64 eventPtr = 0;
    qint64 relayNo = 0;
    int position = 0;
    QString round;
};

// Holds the state of a single run. The maps are filled by appending and the inputs are kept by
// reference, so an object serves one execute() and must not outlive its inputs.
class AthleteRun {
public:
    // The options, both databases, the services and the prompt are dereferenced here, so these
    // pointers must be set before a run is built. The division list is different: teamText accepts
    // a null one.
    AthleteRun(const AthleteReportInputs& in, AthleteTemplateChoice& choice)
        : m_in(in), o(*in.options), m_meet(*in.meet), m_reports(*in.reports), m_services(*in.services),
          m_prompt(*in.prompt), m_choice(choice)
    {
    }
    AthleteReportOutcome execute();

private:
    const common::MeetSettingsRecord& settings() const { return m_services.settings(); }
    QString label(const QString& key) const { return m_in.labels->label(key); }
    // The sex column's "W" and "M" (a relay's may carry its age: "W40") in the labels' language:
    // the first letter of its word for women and for men, so a Spanish roster prints "M" and "H".
    QString sexLetter(const QString& sex) const
    {
        // Women must arrive as "W", since "F" has no word here and comes back unchanged; the
        // passes turn "F" into "W" first.
        if (m_sexWords.english || sex.isEmpty())
            return sex;
        const QChar first = sex.at(0).toUpper();
        const QString word = first == u'W' ? m_sexWords.women : first == u'M' ? m_sexWords.men : QString();
        // Only the first letter is replaced, so an age behind it stays. A letter other than W or
        // M, or a label that is blank, leaves the text as it was.
        return word.isEmpty() ? sex : word.left(1).toUpper() + sex.mid(1);
    }
    // The language of the sex column, decided once for the report.
    struct SexWords {
        // True until execute() has called sexWords(), so letters would pass through untranslated
        // before that.
        bool english = true;
        QString women;
        QString men;
    };
    SexWords sexWords() const
    {
        return {m_in.labels->readsEnglish(), label(u"l_women"_s).trimmed(), label(u"l_men"_s).trimmed()};
    }
    bool checked(int box) const { return o.checked(box); }
    // Whether the meet has divisions to group by at all. When it has none, the division box adds
    // no division name to the team text.
    bool assignsDivisions() const
    {
        const auto& s = settings();
        return s.Meet_meettype == 3 || s.linkteams_todivisions || s.usedivision_birthdateranges;
    }

    void chooseDivision();
    void chooseRegion();
    bool statusKept(const Status& status) const;
    void loadCounts();
    bool athletePass(ReportRowWriter& rows);
    QString teamText(const db::Row& a, bool& tookAbbr) const;
    int birthDivision(const QDate& birth) const;
    void relayPass(ReportRowWriter& rows);

    const AthleteReportInputs& m_in;
    const AthleteReportOptions& o;
    db::Database& m_meet;
    db::Database& m_reports;
    const common::MeetServices& m_services;
    ui::Prompt& m_prompt;
    AthleteTemplateChoice& m_choice;
    SexWords m_sexWords;

    // Zero means no division was chosen; the two dates then stay invalid.
    int m_divisionNo = 0;
    QDate m_divisionBegin;
    QDate m_divisionEnd;
    // Zero means no region filter, which is why the later tests ask for a number above zero.
    int m_regionNo = 0;

    // Filled by loadCounts() and keyed by athlete number; an athlete without entries is simply
    // absent and reads as an empty list.
    QHash<qint64, std::vector<Status>> m_entriesOf;
    QHash<QPair<qint64, qint64>, Status> m_relays; // (event, relay number)
    QHash<qint64, std::vector<Leg>> m_legsOf;
    // Rounds by event, used to decide whether the preliminary or the final legs count.
    QHash<qint64, int> m_eventRounds;
};

// Leaves by one of several outcomes, and each path after the busy note is shown must call
// restore(), or the form would stay busy.
AthleteReportOutcome AthleteRun::execute()
{
    const auto error = [this](const std::exception& e) {
        m_prompt.message(u"Error: "_s + errors::failureOfCommand(u"Athlete Rosters"_s, e));
    };
    ReportBusyForm& form = *m_in.form;
    bool busy = false;
    // Does nothing while the busy note has not been shown, so the catch block can call it no
    // matter how far the run got.
    const auto restore = [&form, &busy] {
        if (!busy)
            return;
        form.showBusy(QString());
        form.processEvents();
    };
    try {
        // Must come before the division and region are chosen, because those add their names to
        // the title set here. The result goes straight into the caller's object, so it is known
        // there even when the run stops early.
        m_choice = ChooseAthleteTemplate(o, settings().TeamWord, *m_in.labels);
        if (!ReportTemplateFound(m_choice.templateName, m_prompt)) {
            return AthleteReportOutcome::TemplateMissing;
        }
        if (m_in.divisionsEnabled)
            chooseDivision();
        chooseRegion();

        form.showBusy(u"Creating Report...Please wait..."_s);
        // Lets the form paint the note before the long database work starts.
        form.processEvents();
        busy = true;

        // The report's rows are written whole or not at all.
        db::Transaction transaction(m_reports);
        ParametersRow parameters(m_reports);
        if (!FillReportParameters(parameters, u"D"_s, 10, m_in.header, *m_in.labels)) {
            m_prompt.message(u"Problem entering report parameters !"_s);
            restore();
            return AthleteReportOutcome::ParametersFailed;
        }
        // The title is cut to 90 characters after the division and region names were added, so a
        // long one loses its end, the region, first.
        const QString title = m_choice.title.left(90);
        parameters.set(u"rept_title"_s, title.isEmpty() ? Blank : title);
        parameters.set(u"incl_datetime"_s, u"B"_s);
        parameters.set(u"incl_entryfee"_s, false);
        parameters.set(u"sep_pages"_s, checked(chk::SeparatePages));
        parameters.set(u"incl_tmaddr"_s, checked(chk::TeamAddress));
        parameters.set(u"incl_coaches"_s, checked(chk::Coaches));
        // Each report has its own competitor number box; the box of the other report is ignored,
        // and the address list (report 3) never sets the flag.
        parameters.set(u"incl_compno"_s, (checked(chk::CompetitorNumber) && o.report == 1)
                                              || (checked(chk::FourColumnCompetitorNumber) && o.report == 2));
        parameters.set(u"incl_birthdate"_s, checked(chk::BirthDate));
        parameters.save();

        // Clears the rows of the previous run. It lies inside the transaction, together with the
        // new rows and the parameters.
        m_reports.execute(u"DELETE FROM athroster"_s);
        m_sexWords = sexWords();
        ReportRowWriter rows(m_reports, u"athroster"_s);
        {
            db::LayerCheckedWrites checkedWrites(m_reports);
            // Report 1 with relays set to 2 prints relays alone, so neither the counts nor the
            // athletes are read.
            if (!(o.report == 1 && o.relays == 2)) {
                loadCounts();
                // False means that the query found no athlete at all. Athletes found but then left
                // out by their counts still give true, and are caught by the test on stored rows
                // further down.
                if (!athletePass(rows)) {
                    // Commits even without data, so the emptied table and the new parameters are
                    // kept.
                    transaction.commit();
                    m_prompt.message(NoDataMessage);
                    restore();
                    return AthleteReportOutcome::NoData;
                }
            }
            if (o.report == 1 && (o.relays == 2 || o.relays == 3))
                relayPass(rows);
        }
        transaction.commit();
        // Catches runs whose athletes or relays were filtered out one by one, so that no empty
        // report is printed.
        if (rows.rowsStored() == 0) {
            m_prompt.message(NoDataMessage);
            restore();
            return AthleteReportOutcome::NoData;
        }

        // Runs after the commit, when the rows are already stored; a failed print therefore leaves
        // them in the table.
        const bool printed = PrintRunRows(m_in, {.templateName = m_choice.templateName,
                                                 .windowTitle = u"Athlete Roster"_s, .sortTable = u"athroster"_s,
                                                 .keepPrinterSettings = m_choice.keepOutput}, m_prompt);
        restore();
        return printed ? AthleteReportOutcome::Printed : AthleteReportOutcome::PrintFailed;
    } catch (const std::exception& e) {
        error(e);
        restore();
        return AthleteReportOutcome::Failed;
    }
}

// A text that matches no listed division leaves the number at 0 and the title unchanged. A match
// puts its name in front, as in "Juniors - Team Roster".
void AthleteRun::chooseDivision()
{
    if (const auto division = FindListedDivision(m_in.divisionList, m_in.divisionText)) {
        m_divisionNo = division->number;
        m_divisionBegin = division->firstBirth;
        m_divisionEnd = division->lastBirth;
        m_choice.title = division->name + u" - "_s + m_choice.title;
    }
}

// The region name goes to the end of the title, so with both filters the order is division, report
// title, region.
void AthleteRun::chooseRegion()
{
    if (const auto region = FindListedRegion(m_in.regionList, m_in.regionText)) {
        m_regionNo = region->number;
        m_choice.title += u" - "_s + region->name;
    }
}

// Whether an entry or relay counts for the roster's entry and leg counts.
bool AthleteRun::statusKept(const Status& status) const
{
    const bool declarations = settings().use_declarationmethod;
    // The four-column roster always leaves out scratches and undeclared entries.
    const bool scratches = o.report == 1 && checked(chk::Scratches);
    if (status.scratched && !scratches && !declarations)
        return false;
    if (declarations && !scratches && !status.declared.startsWith(u'D'))
        return false;
    if (status.alternate && !checked(chk::Alternates))
        return false;
    return true;
}

// Reads the tables once and groups them by athlete, so that athletePass() needs no query per
// athlete.
void AthleteRun::loadCounts()
{
    // Must stay the same condition as in athletePass(). The address list and a four-column roster
    // that takes athletes without entries need no counts, so the maps stay empty for them.
    const bool counting = o.report == 1 || (o.report == 2 && !checked(chk::FourColumnNoEntries));
    if (!counting)
        return;
    db::Query entries = m_meet.query(u"SELECT Ath_no, Scr_stat, Alt_stat, Dec_stat FROM Entry"_s);
    while (entries.next())
        m_entriesOf[entries.row().toLong(u"Ath_no"_s)].push_back(statusOf(entries.row()));
    db::Query relays = m_meet.query(u"SELECT Event_ptr, Relay_no, Scr_stat, Alt_stat, Dec_stat FROM Relay"_s);
    while (relays.next()) {
        const db::Row& r = relays.row();
        const QPair<qint64, qint64> key{r.toLong(u"Event_ptr"_s), r.toLong(u"Relay_no"_s)};
        // The first row wins when an event and relay number occur twice.
        if (!m_relays.contains(key))
            m_relays.insert(key, statusOf(r));
    }
    db::Query legs = m_meet.query(u"SELECT Ath_no, Event_ptr, Relay_no, Pos_no, Event_round FROM RelayNames"_s);
    while (legs.next()) {
        const db::Row& r = legs.row();
        m_legsOf[r.toLong(u"Ath_no"_s)].push_back(
            {r.toLong(u"Event_ptr"_s), r.toLong(u"Relay_no"_s), r.toInt(u"Pos_no"_s), r.text(u"Event_round"_s)});
    }
    db::Query events = m_meet.query(u"SELECT Event_ptr, Event_rounds FROM Event"_s);
    while (events.next())
        m_eventRounds.insert(events.row().toLong(u"Event_ptr"_s), events.row().toInt(u"Event_rounds"_s));
}

// Gives the number of the first cached division whose birth dates include this one, with both end
// dates counted, or 0 when the date is invalid or none fits. Cache rows without two valid ISO
// dates are skipped.
int AthleteRun::birthDivision(const QDate& birth) const
{
    if (!birth.isValid())
        return 0;
    const GridArray& cache = m_services.divisionCache();
    for (int row = cache.firstRow(); row <= cache.lastRow(); ++row) {
        const QDate begin = QDate::fromString(cache.text(row, 3), Qt::ISODate);
        const QDate end = QDate::fromString(cache.text(row, 4), Qt::ISODate);
        if (begin.isValid() && end.isValid() && begin <= birth && birth <= end)
            return int(wholeOf(cache.text(row, 0)));
    }
    return 0;
}

// Builds the team column in steps whose order matters: division name in front, then the short form
// for two columns, then upper and lower case. tookAbbr tells whether the abbreviation was used.
QString AthleteRun::teamText(const db::Row& a, bool& tookAbbr) const
{
    const common::MeetSettingsRecord& s = settings();
    QString team = a.text(u"Team_name"_s);
    tookAbbr = false;
    if (checked(chk::ByDivision) && assignsDivisions()) {
        int division = 0;
        // These meets take the division from the team; otherwise it follows from the athlete's
        // birth date, so teammates can fall into different divisions.
        if (s.Meet_meettype == 3 || s.linkteams_todivisions)
            division = whole(a, u"Team_div"_s);
        else
            division = birthDivision(a.date(u"Birth_date"_s));
        const GridArray* list = m_in.divisionList;
        if (list) {
            for (int row = list->firstRow(); row <= list->lastRow(); ++row) {
                // A number without a row in the list, such as the 0 for an athlete outside the
                // date ranges, leaves the team name without a prefix.
                if (wholeOf(list->text(row, 1)) == division) {
                    team = list->text(row, 2).trimmed() + u" - "_s + team;
                    break;
                }
            }
        }
    }
    // The two-column layout has little room: the short name comes first, then a full name of up to
    // 16 characters, and the abbreviation only for longer names. A grouped roster keeps the full
    // name.
    if (o.layout == 2 && !checked(chk::ByTeam) && !checked(chk::ByDivision)) {
        const QString shortName = a.text(u"Team_short"_s);
        if (!common::isBlank(shortName)) {
            team = shortName;
        } else if (team.trimmed().size() <= 16) {
            team = team.left(16);
        } else {
            team = a.text(u"Team_abbr"_s);
            tookAbbr = true;
        }
    }
    // An abbreviation must not go through CaseName, which is meant for names; it can still be put
    // in capitals below.
    if (s.Punct_teams && !tookAbbr)
        team = common::CaseName(team, true, false);
    else if (s.ucase_teams)
        team = team.toUpper();
    return team;
}

// Returns whether the query found any athlete, not whether a row was stored.
bool AthleteRun::athletePass(ReportRowWriter& rows)
{
    const EntriesQuery query = AthleteRosterQuery(o, m_divisionNo, m_divisionBegin, m_divisionEnd, m_regionNo,
                                                  m_in.teamNo, settings());
    db::Query athletes = m_meet.query(query.sql, query.values);
    const common::MeetSettingsRecord& s = settings();
    const bool counting = o.report == 1 || (o.report == 2 && !checked(chk::FourColumnNoEntries));
    const bool withCompNo = (o.report == 1 && checked(chk::CompetitorNumber))
                            || (o.report == 2 && checked(chk::FourColumnCompetitorNumber));
    // The relay's status matters unless scratches and alternates are both wanted. In that case a
    // leg counts without its relay being looked up. The four-column roster always looks it up.
    const bool testRelay = o.report == 2 || !checked(chk::Scratches) || !checked(chk::Alternates);
    bool any = false;
    while (athletes.next()) {
        any = true;
        const db::Row& a = athletes.row();
        const qint64 athNo = a.toLong(u"Ath_no"_s);

        int entries = 0;
        int legs = 0;
        if (counting) {
            for (const Status& entry : m_entriesOf.value(athNo))
                if (statusKept(entry))
                    ++entries;
            for (const Leg& leg : m_legsOf.value(athNo)) {
                // Positions outside 1 to 4 are alternates and count only when the box asks for
                // them.
                if ((leg.position > 4 || leg.position < 1) && !checked(chk::Alternates))
                    continue;
                // One leg a relay: the preliminaries' legs of an event of rounds, else the finals'.
                const auto rounds = m_eventRounds.constFind(leg.eventPtr);
                // In an event of two rounds the "P" leg counts and the "F" leg does not, so an
                // athlete named in both counts once. For an event not found in the map the round
                // is not tested.
                if (rounds != m_eventRounds.constEnd() && leg.round != (*rounds <= 1 ? u"F"_s : u"P"_s))
                    continue;
                if (testRelay) {
                    const auto relay = m_relays.constFind({leg.eventPtr, leg.relayNo});
                    // A leg whose relay has no row is dropped together with those whose relay is
                    // scratched, undeclared or an unwanted alternate.
                    if (relay == m_relays.constEnd() || !statusKept(*relay))
                        continue;
                }
                ++legs;
            }
        }
        bool included = true;
        if (o.report == 1) {
            // Athletes with neither entries nor legs need the box to appear. With relays set to 4
            // they stay out even then, because the next test wants at least one leg and no entry.
            if (entries == 0 && legs == 0 && !checked(chk::NoEntries))
                included = false;
            else if (o.relays == 4)
                included = legs > 0 && entries == 0;
        } else if (o.report == 2) {
            // With the box on, nothing was counted and everybody is taken; otherwise one counted
            // entry or leg is enough.
            included = checked(chk::FourColumnNoEntries) || entries > 0 || legs > 0;
        }
        if (!included)
            continue;

        bool tookAbbr = false;
        const QString team = teamText(a, tookAbbr);
        const QString hometown = common::FormatLastFirst(a.text(u"Home_city"_s), a.text(u"Home_state"_s), s);
        const QString ageText = common::FormatAgeColumn(a.text(u"Schl_yr"_s), whole(a, u"Ath_age"_s), a.date(u"Birth_date"_s),
                                                        checked(chk::ClassYearApostrophe), s);
        const QString sex = a.text(u"Ath_Sex"_s);
        QString compText = Blank;
        if (withCompNo) {
            compText = QString::number(whole64(a, u"Comp_no"_s));
            // A competitor number of 0 stands for none and is shown blank.
            if (compText == u"0"_s)
                compText = Blank;
        }
        const QDate birth = a.date(u"Birth_date"_s);

        rows.setValue(u"include_yes"_s, true);
        rows.setText(u"ind_rel"_s, u"I"_s);
        rows.setValue(u"ath_no"_s, athNo);
        rows.setText(u"athrel_name"_s, common::FormatAthleteName(a.text(u"Last_name"_s), a.text(u"First_name"_s),
                                                                 a.text(u"Initial"_s), a.text(u"Pref_name"_s),
                                                                 s.Lastname_first, a.text(u"Ath_stat"_s), s));
        // For this meet class the four-column roster puts the sex in front of the age, so a woman
        // of 40 reads "W40"; the age is trimmed to close the gap.
        if (s.Meet_class == 6 && o.report == 2)
            rows.setText(u"age_year"_s, (sex == u"F"_s ? u"W"_s : u"M"_s) + ageText.trimmed());
        else
            rows.setText(u"age_year"_s, ageText);
        rows.setText(u"comp_no"_s, compText);
        // The hometown replaces the team only in the ungrouped one-column layout, since a grouped
        // roster needs the team name in this column.
        const bool showHometown = o.layout == 1 && !checked(chk::ByTeam) && !checked(chk::ByDivision) && s.Use_hometown
                                  && !hometown.trimmed().isEmpty();
        rows.setText(u"team_name"_s, showHometown ? hometown : team);
        rows.setValue(u"team_no"_s, a.toLong(u"Team_no"_s));
        rows.setText(u"ath_birth"_s, checked(chk::BirthDate) && birth.isValid() ? ShortDateText(birth, m_services.formats())
                                                                                : Blank);
        rows.setText(u"ath_sex"_s, sexLetter(sex == u"F"_s ? u"W"_s : sex));
        rows.setText(u"reg_no"_s, fitLeft(a.text(u"Reg_no"_s), 15));
        // Individual entries come first and relay legs second: "3 / 1" is three entries and one
        // leg.
        rows.setText(u"indrel_cnt"_s, QString::number(entries) + u" / "_s + QString::number(legs));
        static const std::pair<QString, QString> addressFields[] = {
            {u"ath_addr1"_s, u"Home_addr1"_s},     {u"ath_addr2"_s, u"Home_addr2"_s},
            {u"ath_city"_s, u"Home_city"_s},       {u"ath_prov"_s, u"Home_prov"_s},
            {u"ath_state"_s, u"Home_state"_s},     {u"ath_zip"_s, u"Home_zip"_s},
            {u"ath_cntry"_s, u"Home_cntry"_s},     {u"ath_daytele"_s, u"Home_daytele"_s},
            {u"ath_evetele"_s, u"Home_evetele"_s}, {u"ath_faxtele"_s, u"Home_faxtele"_s},
            {u"ath_email"_s, u"Home_email"_s},     {u"citizen_of"_s, u"Citizen_of"_s},
            {u"team_addr1"_s, u"Team_addr1"_s},    {u"team_addr2"_s, u"Team_addr2"_s},
            {u"team_city"_s, u"Team_city"_s},      {u"team_prov"_s, u"Team_prov"_s},
            {u"team_state"_s, u"Team_state"_s},    {u"team_zip"_s, u"Team_zip"_s},
            {u"team_cntry"_s, u"Team_cntry"_s}};
        for (const auto& [to, from] : addressFields)
            rows.setText(to, a.text(from));

        // The key: the team part, "I", the age or competitor number, and the names.
        const QString names = fitLeft(a.text(u"Last_name"_s).toUpper(), 20) + fitLeft(a.text(u"First_name"_s).toUpper(), 20)
                              + firstOrBlank(a.text(u"Initial"_s));
        // Padded with zeros because the key is compared as text: "009" comes before "010", whereas
        // "9" would come after "10".
        const QString age = common::PadLeft(a.isNull(u"Ath_age"_s) ? u"0"_s : QString::number(whole(a, u"Ath_age"_s)), 3, u"0"_s);
        const QString comp = common::PadLeft(compText, 5, u"0"_s);
        const QString middle = o.sort == 2 ? age : o.sort == 3 ? comp : QString();
        const QString upperTeam = team.toUpper();
        QString key;
        if (checked(chk::ByTeam))
            key = fitLeft(upperTeam, 30) + blanks(o.sort == 3 ? 12 : 14) + u"I"_s + middle + names;
        else if (checked(chk::ByDivision))
            key = fitLeft(upperTeam, o.sort == 3 ? 42 : 44) + u"I"_s + middle + names;
        else
            key = u"I"_s + middle + names + blanks(o.sort == 2 ? 44 : o.sort == 3 ? 42 : 47);
        rows.setText(u"sort_field"_s, key);
        rows.setText(u"event_name"_s, Blank);
        static const QString legFields[] = {u"rname_1"_s, u"rname_2"_s, u"rname_3"_s, u"rname_4"_s,
                                            u"rname_5"_s, u"rname_6"_s, u"rname_7"_s, u"rname_8"_s};
        // The leg names belong to relay rows, which share this table.
        for (const QString& leg : legFields)
            rows.setText(leg, Blank);
        rows.store();
    }
    return any;
}

// Stores one row per relay that passes the filters, event by event. Teams, athletes, relays and
// legs are loaded into maps first, so the loops run without further queries. Without relay events
// it returns with nothing stored.
void AthleteRun::relayPass(ReportRowWriter& rows)
{
    const common::MeetSettingsRecord& s = settings();
    EntriesQuery events;
    events.sql = u"SELECT * FROM Event WHERE ind_rel = ? "_s;
    events.values << u"R"_s;
    if (o.sex == 1 || o.sex == 2) {
        events.sql += u"AND event_gender = ? "_s;
        events.values << (o.sex == 1 ? u"F"_s : u"M"_s);
    }
    const auto [low, high] = AgeBoxRange(o.lowAge, o.highAge, true);
    // The bounds 0 and 109 mean no limit and add no clause. An event must lie wholly within the
    // range: for 30 to 39, an event for 35 to 39 passes and one for 30 to 49 does not.
    if (low > 0) {
        events.sql += u"AND low_age >= ? "_s;
        events.values << low;
    }
    if (high < 109) {
        events.sql += u"AND high_age <= ? "_s;
        events.values << high;
    }
    const std::vector<db::Row> relayEvents = m_meet.select(events.sql, events.values);
    if (relayEvents.empty())
        return;

    QHash<qint64, db::Row> teams;
    for (db::Row& team : m_meet.select(u"SELECT Team_no, Team_name, Team_short, Team_abbr, Team_region FROM Team"_s))
        teams.insert(team.toLong(u"Team_no"_s), std::move(team));
    QHash<qint64, db::Row> athletes;
    for (db::Row& a : m_meet.select(u"SELECT Ath_no, Last_name, First_name, Initial, Pref_name, Comp_no FROM Athlete"_s))
        athletes.insert(a.toLong(u"Ath_no"_s), std::move(a));
    QHash<qint64, std::vector<db::Row>> relaysOf;
    db::Query relays = m_meet.query(u"SELECT Event_ptr, Team_no, Team_ltr, Relay_no, Rel_age, Rel_sex, Scr_stat, "
                                    "Alt_stat, Dec_stat FROM Relay"_s);
    while (relays.next())
        relaysOf[relays.row().toLong(u"Event_ptr"_s)].push_back(relays.row());
    QHash<QPair<qint64, qint64>, std::vector<db::Row>> legsOf;
    db::Query legs = m_meet.query(u"SELECT Event_ptr, Relay_no, Ath_no, Pos_no, Event_round FROM RelayNames"_s);
    while (legs.next())
        legsOf[{legs.row().toLong(u"Event_ptr"_s), legs.row().toLong(u"Relay_no"_s)}].push_back(legs.row());

    for (const db::Row& event : relayEvents) {
        const qint64 eventPtr = event.toLong(u"Event_ptr"_s);
        const QString eventKey = RosterEventKey(event.text(u"Event_gender"_s), whole(event, u"Low_age"_s),
                                                whole(event, u"High_Age"_s), event.text(u"Event_stroke"_s),
                                                event.toDouble(u"Event_dist"_s));
        // The same choice of round as in athletePass(), so the names printed for a relay are the
        // legs counted for its athletes.
        const QString legRound = whole(event, u"Event_rounds"_s) > 1 ? u"P"_s : u"F"_s;
        const QString eventText =
            (u"#"_s + event.text(u"Event_no"_s) + event.text(u"Event_ltr"_s)).trimmed() + Blank
            + common::FormatEventTitle(event.text(u"Event_sex"_s), float(event.toDouble(u"Event_dist"_s)),
                                       event.text(u"Event_stroke"_s), whole(event, u"Low_age"_s),
                                       whole(event, u"High_Age"_s), whole(event, u"Div_no"_s), event.text(u"Res_Meas"_s),
                                       event.text(u"event_note"_s), event.text(u"Event_Type"_s), event.text(u"Ind_rel"_s),
                                       whole(event, u"Relay_size"_s), false, false, false, m_services);
        for (const db::Row& relay : relaysOf.value(eventPtr)) {
            const qint64 teamNo = relay.toLong(u"Team_no"_s);
            const auto team = teams.constFind(teamNo);
            // A team number below 1 means that no team was chosen.
            if (m_in.teamNo >= 1 && teamNo != m_in.teamNo)
                continue;
            // With a region chosen, a relay whose team is unknown is left out; without one it is
            // printed as "Unknown Team".
            if (m_regionNo > 0 && (team == teams.constEnd() || whole(*team, u"Team_region"_s) != m_regionNo))
                continue;
            // The next three tests apply the same rules as statusKept(). They can read the
            // scratches box directly because relays are listed in report 1 only.
            if (!checked(chk::Scratches) && !s.use_declarationmethod && relay.toBool(u"Scr_stat"_s))
                continue;
            if (!checked(chk::Scratches) && s.use_declarationmethod && !relay.text(u"Dec_stat"_s).startsWith(u'D'))
                continue;
            if (!checked(chk::Alternates) && relay.toBool(u"Alt_stat"_s))
                continue;

            const QString letter = firstOrBlank(relay.text(u"Team_ltr"_s));
            QString teamName = u"Unknown Team"_s;
            QString titleText = teamName;
            QString shortName;
            QString abbr;
            if (team != teams.constEnd()) {
                teamName = team->text(u"Team_name"_s);
                shortName = team->text(u"Team_short"_s);
                abbr = team->text(u"Team_abbr"_s);
                if (s.Punct_teams) {
                    teamName = common::CaseName(teamName, true, false);
                    shortName = common::CaseName(shortName, true, false);
                } else if (s.ucase_teams) {
                    teamName = teamName.toUpper();
                    shortName = shortName.toUpper();
                }
                titleText = o.layout == 2 ? abbr : teamName;
            }
            QString sex = event.text(u"Event_gender"_s);
            // For this meet class a relay shows its own sex and age, such as "W40", instead of the
            // event's gender; it needs both values.
            if (s.Meet_class == 6 && !relay.isNull(u"Rel_age"_s) && !common::isBlank(relay.text(u"Rel_sex"_s)))
                sex = relay.text(u"Rel_sex"_s) + QString::number(whole(relay, u"Rel_age"_s));
            if (sex == u"F"_s)
                sex = u"W"_s;

            // Upper case keeps the order independent of how the meet settings write team names.
            const QString t30 = fitLeft(teamName.toUpper(), 30);
            // Grouped by team, the event's gender letter stands where an athlete's key has blanks,
            // so in plain text order a team's relays follow its athletes. Ungrouped, "R" sorts
            // after "I" and puts the relays after all athletes. Within a team the event comes
            // first and then the relay letter, so relay A precedes B.
            QString key;
            if (checked(chk::ByTeam) || checked(chk::ByDivision))
                key = t30 + eventKey + letter + u"R"_s + blanks(o.sort == 3 ? 46 : 44);
            else if (o.sort == 2)
                key = u"R"_s + blanks(44) + t30 + eventKey + letter;
            else if (o.sort == 3)
                key = u"R"_s + blanks(46) + t30 + eventKey + letter;
            else
                key = u"R"_s + blanks(41) + t30 + eventKey + letter + blanks(3);

            rows.setValue(u"include_yes"_s, true);
            rows.setText(u"ind_rel"_s, u"R"_s);
            // Zero marks a row that belongs to no single athlete.
            rows.setValue(u"ath_no"_s, qint64(0));
            SetRelayRowNames(rows, MakeRelayRowNames(titleText, shortName, abbr, letter, s.suppress_Arelay));
            rows.setText(u"age_year"_s, Blank);
            rows.setValue(u"team_no"_s, teamNo);
            rows.setText(u"team_name"_s, teamName.trimmed());
            rows.setText(u"ath_birth"_s, ShortDateText(QDate::currentDate(), m_services.formats()));
            rows.setText(u"ath_sex"_s, sexLetter(sex));
            rows.setText(u"reg_no"_s, Blank);
            rows.setText(u"indrel_cnt"_s, Blank);
            rows.setText(u"sort_field"_s, key);
            rows.setText(u"event_name"_s, eventText.left(50).trimmed());

            std::array<QString, 8> names;
            // Starts with blanks so that positions nobody holds are still written.
            names.fill(Blank);
            for (const db::Row& leg : legsOf.value({eventPtr, relay.toLong(u"Relay_no"_s)})) {
                if (leg.text(u"Event_round"_s) != legRound)
                    continue;
                const int position = leg.toInt(u"Pos_no"_s);
                // Positions 5 to 8 are alternates. The range test also guards the array, which has
                // places for 1 to 8 only.
                if (position < 1 || position > 8 || (position >= 5 && !checked(chk::Alternates)))
                    continue;
                const auto athlete = athletes.constFind(leg.toLong(u"Ath_no"_s));
                if (athlete == athletes.constEnd()) {
                    names[size_t(position - 1)] = Blank;
                    continue;
                }
                QString name = common::FormatAthleteName(athlete->text(u"Last_name"_s), athlete->text(u"First_name"_s),
                                                         athlete->text(u"Initial"_s), athlete->text(u"Pref_name"_s),
                                                         s.Lastname_first, Blank, s);
                const qint64 compNo = whole64(*athlete, u"Comp_no"_s);
                if (checked(chk::CompetitorNumber) && compNo > 0)
                    name = u"#"_s + QString::number(compNo) + Blank + name;
                // When two legs share a position, the one read last is printed.
                names[size_t(position - 1)] = name;
            }
            for (int position = 1; position <= 8; ++position)
                rows.setText(u"rname_"_s + QString::number(position), names[size_t(position - 1)]);
            rows.store();
        }
    }
}

} // namespace

// These boxes start on, so a fresh form lists athletes without entries and shows birth dates.
AthleteReportOptions::AthleteReportOptions()
{
    checks[chk::NoEntries] = true;
    checks[chk::FourColumnNoEntries] = true;
    checks[chk::BirthDate] = true;
}

void AthleteReportOptions::setChecked(int box, bool on)
{
    // at() checks the index, so a box number outside the range throws instead of writing beyond
    // the array.
    checks.at(size_t(box)) = on;
    // Grouping by team and by division exclude each other. Switching one on clears the other;
    // switching it off leaves the other alone.
    if (on && box == chk::ByTeam)
        checks[chk::ByDivision] = false;
    if (on && box == chk::ByDivision)
        checks[chk::ByTeam] = false;
}

bool AthleteAgeRangeOk(const QString& lowAge, const QString& highAge)
{
    const double low = EntriesReportOptions::boxNumber(lowAge);
    const double high = EntriesReportOptions::boxNumber(highAge);
    // A high age of 0 means no upper limit: 30 and 0 pass, 30 and 20 do not.
    return !(low > high && high != 0);
}

QString AthleteAgeRangeMessage() { return u"Age group High age cannot be lower than Low age !"_s; }

// Reports 2 and 3 return early with a fixed layout; only report 1 looks at grouping, layout and
// sort order, and only its title can get the relay-only ending.
AthleteTemplateChoice ChooseAthleteTemplate(const AthleteReportOptions& o, const QString& teamWord,
                                            const MainLanguageLabels& labels)
{
    AthleteTemplateChoice c;
    const QString teamRoster = labels.teamWord(teamWord) + Blank + labels.label(u"l_roster"_s);
    if (o.report == 2) {
        c.templateName = u"zorvroster4col"_s;
        c.title = teamRoster;
        return c;
    }
    if (o.report == 3) {
        c.templateName = o.checked(chk::AddressByTeam) ? u"zorvteamrostaddress"_s : u"zorvalpharostaddress"_s;
        c.title = labels.label(u"l_AddressList"_s);
        return c;
    }
    const bool grouped = o.checked(chk::ByTeam) || o.checked(chk::ByDivision);
    const QString alphabetical = o.sort == 1 ? labels.label(u"l_alphabeticalroster"_s) : labels.label(u"l_roster"_s);
    if (o.layout == 3) {
        c.templateName = grouped ? u"zorvteamrostdetailed"_s : u"zorvalpharostdetailed"_s;
        c.title = alphabetical + u" - "_s + labels.label(u"l_detailed"_s);
        // Set only for the detailed roster without grouping; execute() hands it on to printing as
        // keepPrinterSettings.
        c.keepOutput = !grouped;
    } else if (grouped) {
        c.templateName = o.layout == 2 ? u"zorvteamrostbasic2col"_s : u"zorvteamrostbasic1col"_s;
        c.title = teamRoster;
    } else {
        c.templateName = o.layout == 2 ? u"zorvalpharostbasic2col"_s : u"zorvalpharostbasic1col"_s;
        c.title = alphabetical;
    }
    if (o.relays == 4)
        c.title += u" - "_s + labels.label(u"l_relayonlyathletes"_s);
    return c;
}

// The number of clauses varies, so each "?" must be added together with its value and in the same
// order. The inner join leaves out athletes whose team has no row.
EntriesQuery AthleteRosterQuery(const AthleteReportOptions& o, int divisionNo, const QDate& divisionBegin,
                                const QDate& divisionEnd, int regionNo, qint64 teamNo, const common::MeetSettingsRecord& s)
{
    EntriesQuery q;
    q.sql = u"SELECT athlete.Ath_no, Last_name, First_name, Initial, Pref_name, Ath_stat, Ath_Sex, Birth_date, Ath_age, "
            "Schl_yr, athlete.Team_no, Reg_no, Comp_no, Citizen_of, Home_addr1, Home_addr2, Home_city, Home_prov, "
            "Home_state, Home_zip, Home_cntry, Home_daytele, Home_evetele, Home_faxtele, Home_email, Team_name, Team_div, "
            "Team_short, Team_abbr, Team_addr1, Team_addr2, Team_city, Team_prov, Team_state, Team_zip, Team_cntry "
            "FROM athlete INNER JOIN team ON athlete.team_no = team.team_no "_s;
    AppendAthleteCriteria(q, o.sex, o.lowAge, o.highAge, divisionNo, divisionBegin, divisionEnd, s);
    if (teamNo > 0) {
        q.sql += u"AND athlete.team_no = ? "_s;
        q.values << teamNo;
    }
    if (regionNo > 0) {
        q.sql += u"AND team.team_region = ? "_s;
        q.values << regionNo;
    }
    // The order must be added last, behind the conditions. Names settle ties between equal numbers
    // or ages.
    if (o.sort == 3)
        q.sql += u"ORDER BY comp_no, last_name, first_name"_s;
    else if (o.sort == 2)
        q.sql += u"ORDER BY ath_age, last_name, first_name"_s;
    else
        q.sql += u"ORDER BY last_name, first_name"_s;
    return q;
}

// Zeros in front make numbers sort correctly as text. "F", 13, 14, "A" and 1609.34 give
// "F013014A01609": 13 characters when gender and stroke have one letter each, the width
// relayPass() counts on.
QString RosterEventKey(const QString& gender, int lowAge, int highAge, const QString& stroke, double distance)
{
    // Whole metres: a mile's 1609.34 keeps the key at its width.
    return gender + common::PadLeft(QString::number(lowAge), 3, u"0"_s) + common::PadLeft(QString::number(highAge), 3, u"0"_s)
           + stroke + common::PadLeft(QString::number(std::llround(distance)), 5, u"0"_s);
}

AthleteReportOutcome AthleteReportBuilder::cmdOk_Click(const AthleteReportInputs& inputs)
{
    // The run processes window events while it works, so another click can arrive before it has
    // ended; Ignored is the outcome passed for a call that is not run.
    return runOneAtATime(AthleteReportOutcome::Ignored, [&] {
        AthleteTemplateChoice choice;
        AthleteRun run(inputs, choice);
        const AthleteReportOutcome outcome = run.execute();
        // The choice is kept whatever the outcome was, since execute() reports its errors itself
        // and returns normally.
        keepChoice(choice);
        m_keepOutput = choice.keepOutput;
        return outcome;
    });
}

} // namespace velmora::reports
