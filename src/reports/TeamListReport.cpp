/*
 * Builds the rows of the team list reports (plain lists, contacts, addresses, entry fees) in the
 * `teams` table of the reports database, then prints them. A run checks its input, picks template
 * and title, and gathers the teams that pass the filters into a grid. If the report or its sort
 * order needs it, athletes, entries and relays are then read into hashes and tallied into the same
 * grid. Writing the rows comes last, because counts, fees and sort keys are all taken from that
 * grid and those hashes. The parameters row and the team rows share one transaction, committed
 * before printing starts.
 */
#include "reports/TeamListReport.h"

#include "common/Names.h"
#include "common/TextHelpers.h"
#include "reports/EntriesReport.h"
#include "reports/ListedChoice.h"
#include "reports/ReportRowWriter.h"
#include "platform/errors/WriteRefusal.h"

#include <QHash>

#include <cmath>
#include <optional>
#include <vector>

namespace velmora::reports {

using namespace Qt::StringLiterals;
using common::GridArray;

namespace {

// Fills titles and optional grid cells that would otherwise be empty.
const QString Blank = u" "_s;

// A negative count gives an empty string instead of reaching the QString constructor.
QString blanks(int n) { return QString(std::max(n, 0), u' '); }
// Exactly n characters: shorter text is filled with blanks and longer text is cut, so "AB" at
// width 5 becomes "AB" and three blanks. Sort keys built this way compare column by column.
QString fitLeft(const QString& text, int n) { return (text + blanks(n)).left(n); }
// Grid cells hold their numbers as text; this turns one back into a whole number, with halves
// rounded away from zero.
qint64 wholeOf(const QString& text) { return qint64(std::llround(EntriesReportOptions::boxNumber(text))); }
// The first character of a status field with a blank appended: a blank for an empty status.
QChar statusLetter(const QString& status) { return (status + Blank).at(0); }

// An entry or relay as the counts see it.
struct Counted {
    // The key into the event list, from which the fee and the gender come.
    qint64 eventPtr = 0;
    bool scratched = false;
    QChar declared = u' ';
    // True once a single round shows a time or one of the accepted status letters.
    bool competed = false;
};

// Works for Entry and Relay rows alike, provided the query selected the columns of CountedFields.
Counted countedOf(const db::Row& row)
{
    Counted c;
    c.eventPtr = row.toLong(u"Event_ptr"_s);
    c.scratched = row.toBool(u"Scr_stat"_s);
    c.declared = statusLetter(row.text(u"Dec_stat"_s));
    // The four rounds share their column naming, so "Fin" leads to Fin_Time and Fin_stat. A status
    // that is empty yields a blank, which is not among the accepted letters, so a round with
    // neither time nor status does not count as competed.
    for (const char* round : {"Fin", "Pre", "Sem", "Qtr"}) {
        const QString prefix = QString::fromLatin1(round);
        if (row.toDouble(prefix + u"_Time"_s) > 0 || u"FQD"_s.contains(statusLetter(row.text(prefix + u"_stat"_s))))
            c.competed = true;
    }
    return c;
}

// The columns countedOf reads; a field added there must be added here too. The text is spliced in
// after a leading column and a comma, so it must neither begin nor end with a comma.
const QString CountedFields = u"Event_ptr, Scr_stat, Dec_stat, Fin_Time, Pre_Time, Sem_Time, Qtr_Time, Fin_stat, "
                              "Pre_stat, Sem_stat, Qtr_stat"_s;

struct Relay {
    qint64 relayNo = 0;
    Counted status;
};

struct Athlete {
    qint64 athNo = 0;
    // "F" is counted as a woman by sumFees; every other value falls to the men.
    QString sex;
};

struct EventFacts {
    qint64 fee = 0; // ten-thousandths; an event without a fee charges nothing
    QString gender;
};

// The working state of a single run. The hashes are appended to and not cleared, so a second
// execute on the same object would count athletes and entries twice; each press therefore makes a
// new one. It keeps references to the inputs and to the caller's choice, which must outlive it.
class TeamRun {
public:
    // The options, databases, services and prompt are dereferenced here, so none of those pointers
    // may be null.
    TeamRun(const TeamReportInputs& in, TeamTemplateChoice& choice)
        : m_in(in), o(*in.options), m_meet(*in.meet), m_reports(*in.reports), m_services(*in.services),
          m_prompt(*in.prompt), m_choice(choice)
    {
    }
    TeamReportOutcome execute();

private:
    const common::MeetSettingsRecord& settings() const { return m_services.settings(); }
    QString label(const QString& key) const { return m_in.labels->label(key); }

    void chooseFilters(int& divisionNo, int& regionNo);
    void listTeams(int divisionNo, int regionNo);
    void openSources();
    bool countedEntry(const Counted& c) const;
    bool active(const Counted& c) const;
    const EventFacts* event(qint64 eventPtr) const;
    void countTeams();
    void sumFees();
    void writeRows();

    const TeamReportInputs& m_in;
    const TeamReportOptions& o;
    db::Database& m_meet;
    db::Database& m_reports;
    const common::MeetServices& m_services;
    ui::Prompt& m_prompt;
    TeamTemplateChoice& m_choice;
    // Index 0 is charged per athlete taking part, index 1 once per team, both in the unit of the
    // event fees. With 20000 and 100000, a team of 3 athletes pays 20000 * 3 + 100000 = 160000.
    std::array<qint64, 2> m_surcharges{};
    int m_coaches = 2;

    // Columns 1 to 5 change meaning with the report. After countTeams they hold 0, athletes,
    // entered athletes, relays and entries; after sumFees women, men, their sum, relays and
    // entries. Columns 6 to 8 are the name, short name and abbreviation, 9 the athletes who
    // competed, 10 the postal code and 11 to 20 the coaches.
    GridArray m_teams; // TeamListArray: rows from 1, columns 0 to 20
    std::vector<qint64> m_fees; // the fee total of each listed team, from index 1
    std::vector<int> m_sizes;   // athletes of each team, for the size key where nothing was counted

    // The count sources, read once.
    bool m_sourcesOpen = false;
    QHash<qint64, std::vector<Athlete>> m_athletesOf;   // by team, in athlete order
    QHash<qint64, std::vector<Counted>> m_entriesOf;    // by athlete
    QHash<qint64, std::vector<Relay>> m_relaysOf;       // by team
    // Lets an athlete's relay legs find the relay's status by number, whichever team the relay is
    // listed under.
    QHash<qint64, Counted> m_relayByNo;
    QHash<qint64, std::vector<qint64>> m_legRelaysOf;   // by athlete: the relay numbers of the legs
    std::optional<QHash<qint64, EventFacts>> m_events;  // the event list, when loaded
};

// The checks that can refuse the run come before the busy caption and the transaction, so those
// returns have nothing to restore or commit.
TeamReportOutcome TeamRun::execute()
{
    // Tested before the surcharges are stored, so a refused coach number leaves them as they were.
    if (!TeamCoachesOk(o.coaches)) {
        m_prompt.message(TeamCoachesMessage());
        return TeamReportOutcome::Refused;
    }
    // The upper limit of 10 matters to listTeams, which fills columns up to m_coaches + 10, and 20
    // is the grid's last column. Under the default rounding mode a value of 2.5 becomes 2 and 3.5
    // becomes 4.
    m_coaches = int(std::nearbyint(EntriesReportOptions::boxNumber(o.coaches)));
    if (!StoreMeetSurcharges(m_in.surcharges, m_in.maySetUp, m_meet, m_services, m_in.reloadMeetSettings, m_prompt,
                             m_surcharges))
        return TeamReportOutcome::Refused;

    ReportBusyForm& form = *m_in.form;
    bool busy = false;
    // Clears the caption only if it was put up. It stands outside the try block so that the catch
    // branch can use it as well, for failures both before and after the caption appears.
    const auto restore = [&form, &busy] {
        if (!busy)
            return;
        form.showBusy(QString());
        form.processEvents();
    };
    try {
        m_choice = ChooseTeamTemplate(o, settings().TeamWord, *m_in.labels);
        if (!ReportTemplateFound(m_choice.templateName, m_prompt)) {
            return TeamReportOutcome::TemplateMissing;
        }
        int divisionNo = 0;
        int regionNo = 0;
        // Must run before the gender words are added, since the region name is appended to the
        // title and is meant to precede them: "division - title - region - women".
        chooseFilters(divisionNo, regionNo);
        if (o.report == 4 || o.layout == 3) {
            if (o.gender == 1)
                m_choice.title += u" - "_s + label(u"l_women"_s);
            else if (o.gender == 2)
                m_choice.title += u" - "_s + label(u"l_men"_s);
            else
                m_choice.title += u" - "_s + label(u"l_women"_s) + u" / "_s + label(u"l_men"_s);
        }

        form.showBusy(u"Creating Report...Please wait..."_s);
        form.processEvents();
        busy = true;

        db::Transaction transaction(m_reports);
        ParametersRow parameters(m_reports);
        if (!FillReportParameters(parameters, u"N"_s, 10, m_in.header, *m_in.labels)) {
            m_prompt.message(u"Problem entering report parameters !"_s);
            restore();
            return TeamReportOutcome::ParametersFailed;
        }
        // The cut comes after all additions, so in a long title the gender and region at the end
        // are lost first.
        const QString title = m_choice.title.left(90);
        parameters.set(u"rept_title"_s, title.isEmpty() ? Blank : title);
        parameters.set(u"incl_datetime"_s, u"N"_s);
        parameters.set(u"sep_pages"_s, false);
        parameters.set(u"incl_phones"_s, o.phones);
        parameters.set(u"incl_noentry"_s, settings().use_declarationmethod);
        parameters.save();

        listTeams(divisionNo, regionNo);
        // The commit keeps the parameters row, while the `teams` table still holds its earlier
        // rows, since only writeRows empties it.
        if (m_teams.rowCount() == 0) {
            transaction.commit();
            m_prompt.message(u"There are no teams that match the filter criteria !"_s);
            restore();
            return TeamReportOutcome::NoTeams;
        }
        // Reading whole tables is left out unless something needs them. With the size sort alone
        // nothing is tallied: the count columns stay 0 and writeRows takes the size straight from
        // the athlete lists.
        if (o.layout == 3 || o.sort == 3 || o.report == 4) {
            openSources();
            if (o.report == 4)
                sumFees();
            else if (o.layout == 3)
                countTeams();
        }
        writeRows();
        transaction.commit();

        // The rows are already committed here, so a printout that fails still leaves them in the
        // table.
        const bool printed = PrintRunRows(m_in, {.templateName = m_choice.templateName, .windowTitle = u"Team Lists"_s,
                                                 .sortTable = u"teams"_s}, m_prompt);
        restore();
        return printed ? TeamReportOutcome::Printed : TeamReportOutcome::PrintFailed;
    } catch (const std::exception& e) {
        m_prompt.message(u"Error: "_s + errors::failureOfCommand(u"Teams"_s, e));
        restore();
        return TeamReportOutcome::Failed;
    }
}

// A number left at 0 means no filter, which is how listTeams reads it. Text that matches no listed
// division or region therefore lists all of them, and adds nothing to the title.
void TeamRun::chooseFilters(int& divisionNo, int& regionNo)
{
    if (m_in.divisionsEnabled) {
        if (const auto division = FindListedDivision(m_in.divisionList, m_in.divisionText)) {
            divisionNo = division->number;
            m_choice.title = division->name + u" - "_s + m_choice.title;
        }
    }
    if (const auto region = FindListedRegion(m_in.regionList, m_in.regionText)) {
        regionNo = region->number;
        m_choice.title += u" - "_s + region->name;
    }
}

void TeamRun::listTeams(int divisionNo, int regionNo)
{
    const common::MeetSettingsRecord& s = settings();
    std::vector<db::Row> teams;
    // A single team can be asked for in the fee report only; the other reports ignore teamNo.
    if (m_in.teamNo >= 1 && o.report == 4)
        teams = m_meet.select(u"SELECT * FROM Team WHERE team_no = ?"_s, {m_in.teamNo});
    else
        teams = m_meet.select(u"SELECT * FROM Team"_s);
    // Points into `teams`, so that vector must not change while `kept` is in use.
    std::vector<const db::Row*> kept;
    for (const db::Row& team : teams) {
        const int division = int(std::llround(team.toDouble(u"Team_div"_s)));
        const int region = int(std::llround(team.toDouble(u"Team_region"_s)));
        if ((divisionNo > 0 && division != divisionNo) || (regionNo > 0 && region != regionNo))
            continue;
        kept.push_back(&team);
    }
    // The empty grid is what tells execute that no team passed the filters.
    m_teams = GridArray();
    if (kept.empty())
        return;
    m_teams.redim(1, int(kept.size()), 0, 20);
    // One element more than there are teams, so that the grid's row numbers, which start at 1,
    // index it directly.
    m_fees.assign(kept.size() + 1, 0);
    m_sizes.assign(kept.size() + 1, 0);
    // A trailing blank is added to filled values too, so a cell is never empty.
    const auto cell = [](const db::Row& team, const QString& field) {
        const QString value = team.text(field);
        return value.isEmpty() ? Blank : value + Blank;
    };
    int row = 0;
    for (const db::Row* team : kept) {
        ++row;
        // Reports that run no count write these zeros as they stand.
        for (int column = 1; column <= 5; ++column)
            m_teams.set(row, column, u"0"_s);
        for (int column = 11; column <= 20; ++column)
            m_teams.set(row, column, Blank);
        common::TeamNameTexts texts;
        common::FormatTeamName(team, texts, false, u"X"_s, s);
        m_teams.set(row, 0, QString::number(team->toLong(u"Team_no"_s)));
        m_teams.set(row, 6, texts.name);
        m_teams.set(row, 7, texts.shortName);
        m_teams.set(row, 8, s.Use_AltTeamAbbr ? texts.altAbbr : texts.abbr);
        m_teams.set(row, 9, Blank);
        m_teams.set(row, 10, cell(*team, u"Team_zip"_s));
        m_teams.set(row, 11, cell(*team, u"Team_head"_s));
        if (o.report == 2) {
            if (m_coaches >= 2)
                m_teams.set(row, 12, cell(*team, u"Team_asst"_s));
            // Column 13 takes Team_c3, column 14 Team_c4 and so on. With 4 coaches the loop ends
            // at column 14; with 1 or 2 it does not run, and the remaining columns keep their
            // blank.
            for (int column = 13; column <= m_coaches + 10; ++column)
                m_teams.set(row, column, cell(*team, u"Team_c"_s + QString::number(column - 10)));
        }
    }
}

// Reads each table once into hashes, so the loops over teams and athletes run no queries of their
// own.
void TeamRun::openSources()
{
    m_sourcesOpen = true;
    // The sex filter applies only where the report counts people. For a plain list sorted by size
    // all athletes are loaded, whatever gender is set.
    const bool oneSex = (o.report == 4 || o.layout == 3) && o.gender != 0;
    QString athletes = u"SELECT Team_no, Ath_no, Ath_Sex FROM Athlete "_s;
    QVariantList values;
    if (oneSex) {
        athletes += u"WHERE ath_sex = ? "_s;
        values << (o.gender == 1 ? u"F"_s : u"M"_s);
    }
    db::Query a = m_meet.query(athletes + u"ORDER BY team_no, ath_no"_s, values);
    while (a.next())
        m_athletesOf[a.row().toLong(u"Team_no"_s)].push_back({a.row().toLong(u"Ath_no"_s), a.row().text(u"Ath_Sex"_s)});
    db::Query entries = m_meet.query(u"SELECT Ath_no, "_s + CountedFields + u" FROM Entry ORDER BY ath_no"_s);
    while (entries.next())
        m_entriesOf[entries.row().toLong(u"Ath_no"_s)].push_back(countedOf(entries.row()));
    db::Query relays = m_meet.query(u"SELECT Team_no, Relay_no, "_s + CountedFields + u" FROM Relay ORDER BY team_no"_s);
    while (relays.next()) {
        const Relay relay{relays.row().toLong(u"Relay_no"_s), countedOf(relays.row())};
        m_relaysOf[relays.row().toLong(u"Team_no"_s)].push_back(relay);
        // The first relay of a number wins here, while m_relaysOf keeps every row.
        if (!m_relayByNo.contains(relay.relayNo))
            m_relayByNo.insert(relay.relayNo, relay.status);
    }
    QString legs = u"SELECT Ath_no, Relay_no FROM RelayNames "_s;
    QVariantList legValues;
    // Without the option only legs at positions below 5 are read, so an athlete named solely at a
    // later position does not become a participant through that relay.
    if (!o.includeRelayOnlyAlternates) {
        legs += u"WHERE pos_no < ? "_s;
        legValues << 5;
    }
    db::Query l = m_meet.query(legs, legValues);
    while (l.next())
        m_legRelaysOf[l.row().toLong(u"Ath_no"_s)].push_back(l.row().toLong(u"Relay_no"_s));
    // The count layout needs events only to tell a relay's sex, so with both sexes chosen the list
    // stays unloaded and event() returns null.
    if (o.report == 4 || (o.layout == 3 && o.gender != 0)) {
        m_events.emplace();
        db::Query e = m_meet.query(u"SELECT Event_ptr, Entry_fee, Event_gender FROM Event"_s);
        while (e.next()) {
            const qint64 ptr = e.row().toLong(u"Event_ptr"_s);
            // An event whose fee is not filled in charges nothing rather than stopping the report.
            if (!m_events->contains(ptr))
                m_events->insert(ptr, {e.row().isNull(u"Entry_fee"_s) ? 0 : e.row().toLong(u"Entry_fee"_s),
                                       e.row().text(u"Event_gender"_s)});
        }
    }
}

// Decides what is tallied and charged. Unless scratches are included, a scratched entry drops out,
// and so does one not declared "D" when the meet uses declarations.
bool TeamRun::countedEntry(const Counted& c) const
{
    if (o.includeScratches)
        return true;
    return !(c.scratched || (settings().use_declarationmethod && c.declared != u'D'));
}

// Decides whether an athlete is entered, regardless of the option to include scratches. With
// declarations in use the declared letter alone decides; otherwise the scratch flag does.
bool TeamRun::active(const Counted& c) const
{
    const bool declarations = settings().use_declarationmethod;
    return !((c.scratched && !declarations) || (declarations && c.declared != u'D'));
}

const EventFacts* TeamRun::event(qint64 eventPtr) const
{
    if (!m_events)
        return nullptr;
    const auto found = m_events->constFind(eventPtr);
    return found == m_events->constEnd() ? nullptr : &*found;
}

// A relay of the team counts under one sex only when its event is of that sex; a relay whose
// event is missing has no sex and is not counted then.
static bool relayOfSex(const EventFacts* facts, int gender)
{
    // Must come before the look at the event: with both sexes chosen in the count layout no event
    // list is loaded, and every relay would otherwise be dropped.
    if (gender == 0)
        return true;
    return facts && facts->gender == (gender == 1 ? u"F"_s : u"M"_s);
}

// Fills the grid for the count layout; needs the hashes of openSources. A team without athletes or
// relays finds empty lists and gets zeros.
void TeamRun::countTeams()
{
    for (int row = 1; row <= m_teams.lastRow(); ++row) {
        const qint64 teamNo = wholeOf(m_teams.text(row, 0));
        int athletes = 0;
        int entered = 0;
        int relays = 0;
        int entries = 0;
        int competed = 0;
        for (const Athlete& athlete : m_athletesOf.value(teamNo)) {
            ++athletes;
            bool isEntered = false;
            bool hasCompeted = false;
            for (const Counted& entry : m_entriesOf.value(athlete.athNo)) {
                // Entries and entered athletes follow different rules. With scratches included and
                // no declarations, an athlete whose only entry is scratched adds 1 to the entries
                // but 0 to the entered.
                if (countedEntry(entry))
                    ++entries;
                isEntered = isEntered || active(entry);
                hasCompeted = hasCompeted || entry.competed;
            }
            // Relay legs are looked up only while one of the two answers is still no, as they can
            // turn a no into a yes but not the reverse.
            if (!isEntered || !hasCompeted) {
                for (qint64 relayNo : m_legRelaysOf.value(athlete.athNo)) {
                    const auto relay = m_relayByNo.constFind(relayNo);
                    if (relay == m_relayByNo.constEnd())
                        continue;
                    isEntered = isEntered || active(*relay);
                    hasCompeted = hasCompeted || relay->competed;
                }
            }
            entered += isEntered ? 1 : 0;
            competed += hasCompeted ? 1 : 0;
        }
        for (const Relay& relay : m_relaysOf.value(teamNo)) {
            if (!relayOfSex(event(relay.status.eventPtr), o.gender))
                continue;
            if (!o.includeScratches && !active(relay.status))
                continue;
            ++relays;
        }
        m_teams.set(row, 1, u"0"_s);
        m_teams.set(row, 2, QString::number(athletes));
        m_teams.set(row, 3, QString::number(entered));
        m_teams.set(row, 4, QString::number(relays));
        m_teams.set(row, 5, QString::number(entries));
        m_teams.set(row, 9, QString::number(competed));
    }
}

// Fills the grid and m_fees for the fee report; needs openSources to have loaded the events. Each
// counted entry is charged its event's fee and each counted relay is charged once to the team, not
// per leg.
void TeamRun::sumFees()
{
    // An entry whose event is missing is still counted but adds nothing to the total.
    const auto fee = [this](qint64 eventPtr) {
        const EventFacts* facts = event(eventPtr);
        return facts ? facts->fee : 0;
    };
    for (int row = 1; row <= m_teams.lastRow(); ++row) {
        const qint64 teamNo = wholeOf(m_teams.text(row, 0));
        int women = 0;
        int men = 0;
        int relays = 0;
        int entries = 0;
        qint64 total = 0;
        for (const Athlete& athlete : m_athletesOf.value(teamNo)) {
            bool takesPart = false;
            for (const Counted& entry : m_entriesOf.value(athlete.athNo)) {
                if (!countedEntry(entry))
                    continue;
                ++entries;
                takesPart = true;
                total += fee(entry.eventPtr);
            }
            // One counted relay is enough, and only for athletes without a counted entry. The
            // relay's event gender is not tested here, so a woman in a relay of another gender
            // takes part, and owes the athlete surcharge, even when the women's report leaves that
            // relay out.
            if (!takesPart) {
                for (qint64 relayNo : m_legRelaysOf.value(athlete.athNo)) {
                    const auto relay = m_relayByNo.constFind(relayNo);
                    if (relay != m_relayByNo.constEnd() && countedEntry(*relay)) {
                        takesPart = true;
                        break;
                    }
                }
            }
            if (takesPart)
                (athlete.sex == u"F"_s ? women : men) += 1;
        }
        for (const Relay& relay : m_relaysOf.value(teamNo)) {
            if (!relayOfSex(event(relay.status.eventPtr), o.gender) || !countedEntry(relay.status))
                continue;
            ++relays;
            total += fee(relay.status.eventPtr);
        }
        m_teams.set(row, 1, QString::number(women));
        m_teams.set(row, 2, QString::number(men));
        m_teams.set(row, 3, QString::number(women + men));
        m_teams.set(row, 4, QString::number(relays));
        m_teams.set(row, 5, QString::number(entries));
        m_fees[size_t(row)] = total;
    }
}

// Replaces the whole content of `teams`, inside the transaction execute opened.
void TeamRun::writeRows()
{
    m_reports.execute(u"DELETE FROM teams"_s);
    ReportRowWriter rows(m_reports, u"teams"_s);
    db::LayerCheckedWrites checkedWrites(m_reports);
    const bool counted = o.report == 4 || o.layout == 3;
    for (int row = 1; row <= m_teams.lastRow(); ++row) {
        const auto number = [&](int column) { return wholeOf(m_teams.text(row, column)); };
        // Drops teams with nothing to show. In the count layout column 2 holds all athletes, so a
        // team with athletes but no entries stays; in the fee report columns 1 and 2 hold only
        // those taking part, so such a team goes unless it has a relay.
        if (counted && number(1) == 0 && number(2) == 0 && number(4) == 0)
            continue;
        const qint64 teamNo = number(0);
        rows.setValue(u"team_no"_s, teamNo);
        rows.setText(u"team_name"_s, m_teams.text(row, 6));
        rows.setText(u"team_short"_s, m_teams.text(row, 7));
        rows.setText(u"team_abbr"_s, m_teams.text(row, 8).trimmed());
        rows.setValue(u"female_cnt"_s, number(1));
        rows.setValue(u"male_cnt"_s, number(2));
        rows.setValue(u"total_cnt"_s, number(3));
        rows.setValue(u"relays_cnt"_s, number(4));
        rows.setValue(u"entries_cnt"_s, number(5));
        rows.setValue(u"competed_cnt"_s, o.report == 1 && o.layout == 3 ? number(9) : 0);
        if (o.report == 4) {
            // Exact money: the athlete surcharge for every athlete taking part, the team's once.
            const qint64 surcharge = m_surcharges[0] * number(3) + m_surcharges[1];
            rows.setValue(u"surcharge_amt"_s, surcharge);
            rows.setValue(u"entry_amt"_s, m_fees[size_t(row)]);
            rows.setValue(u"total_amt"_s, m_fees[size_t(row)] + surcharge);
        }
        QString key;
        // Postal code order takes precedence over the chosen sort, but only in the address report.
        if (o.report == 3 && o.byPostalCode) {
            key = fitLeft(m_teams.text(row, 10), 10);
        } else if (o.sort == 3) {
            // Where no count ran, the size is the team's number of athletes.
            const qint64 size = counted ? number(3) : qint64(m_athletesOf.value(teamNo).size());
            // Subtracting from 100000 puts the largest team first in ascending text order: 42
            // athletes give "0099958" and 7 give "0099993". The leading zeros keep all keys
            // equally long, without which text order would not follow the numbers.
            key = common::PadLeft(QString::number(100000 - size), 7, u"0"_s);
        } else if (o.sort == 2) {
            key = fitLeft(m_teams.text(row, 8), 5);
        } else {
            key = fitLeft(m_teams.text(row, 6).toUpper(), 30);
        }
        rows.setText(u"sort_field"_s, key);
        // coach_1 to coach_10 come from columns 11 to 20; coaches beyond the number asked for are
        // written as blanks.
        if (o.report != 4)
            for (int coach = 1; coach <= 10; ++coach)
                rows.setText(u"coach_"_s + QString::number(coach), m_teams.text(row, coach + 10));
        rows.store();
    }
}

} // namespace

bool TeamCoachesOk(const QString& coaches)
{
    // The range is tested before execute rounds the number, so 0.6 and 10.4 are refused although
    // they would round to 1 and 10.
    const double n = EntriesReportOptions::boxNumber(coaches);
    return n >= 1 && n <= 10;
}

QString TeamCoachesMessage() { return u"Please enter a number from 1 to 10 for number of coaches"_s; }

// Gives the base title, which execute extends with division, region and gender. The layout
// influences the template of report 1 only.
TeamTemplateChoice ChooseTeamTemplate(const TeamReportOptions& o, const QString& teamWord, const MainLanguageLabels& labels)
{
    TeamTemplateChoice c;
    const auto titled = [&](const char* templateName, const char* labelKey) {
        c.templateName = QString::fromLatin1(templateName);
        // English puts the team word first ("School List"); the other tables' words do not
        // join that way ("Colegio Lista"), so there the report's word leads and the team word
        // follows it as its subject ("Lista - Colegio").
        const QString report = labels.label(QString::fromLatin1(labelKey)).trimmed();
        c.title = labels.readsEnglish() ? labels.teamWord(teamWord) + Blank + report
                                        : report + u" - "_s + labels.teamWord(teamWord).trimmed();
    };
    switch (o.report) {
    case 1:
        titled(o.layout == 3 ? "zorvteamathcount" : o.layout == 2 ? "zorvteambasic2col" : "zorvteambasic1col", "l_list");
        break;
    case 2:
        titled("zorvteamcontacts", "l_contactslist");
        break;
    case 3:
        titled("zorvteamaddress", "l_AddressList");
        break;
    case 4:
        titled("zorvteamentryfee", "l_EntryFee");
        break;
    default:
        // A report number outside 1 to 4 still yields a template name, which execute then puts to
        // the ReportTemplateFound check.
        c.templateName = u"unknown"_s;
        c.title = Blank;
        break;
    }
    return c;
}

TeamReportOutcome TeamReportBuilder::cmdOk_Click(const TeamReportInputs& inputs)
{
    return runOneAtATime(TeamReportOutcome::Ignored, [&] {
        // Lives outside the run, which fills it through a reference, so it is kept after failed
        // and refused runs too; a refused run leaves it as constructed.
        TeamTemplateChoice choice;
        TeamRun run(inputs, choice);
        const TeamReportOutcome outcome = run.execute();
        keepChoice(choice);
        return outcome;
    });
}

} // namespace velmora::reports
