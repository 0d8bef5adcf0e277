/*
 * Keeps one relay's legs and its eligible athletes in two grids, and changes the stored legs by
 * typed number, by adding from the list, by dragging or by copying a round.
 * LoadEligibleRelayAthletes sets Relay and fills both grids, and the other methods work from that
 * state. An empty DialogRound means the relays screen with its prelims and finals columns; a set
 * one limits the work to that round. Typed numbers and additions update the grids after their
 * commit, while copying, removing and dropping leave the grids to be loaded again.
 */
#include "roster/RelayLegs.h"

#include "common/AthleteLookups.h"
#include "common/ListHelpers.h"
#include "common/TextHelpers.h"
#include "common/Names.h"

#include <QHash>
#include <QMap>

namespace velmora::roster {

namespace {

namespace L = LegCol;
namespace A = EligibleCol;

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// One space, not an empty string, so the code that tests a cell for emptiness trims it first.
const QString Blank = QStringLiteral(" ");

} // namespace

// The store gets the same database object, so its writes fall under the transactions opened here
// on m_meet. The closing clear gives both grids their rows before any relay is loaded.
RelayLegs::RelayLegs(db::Database& meet, const common::MeetServices& services, ui::Prompt& prompt)
    : m_meet(meet), m_services(services), m_prompt(prompt), m_store(meet)
{
    clear();
}

// The row number is the leg position, 1 to 8, and the rest of the class indexes the grid that way.
// Athlete numbers are set to "0" after the blanks, since 0 is what the other methods read as
// nobody on the leg.
void RelayLegs::emptyLegs()
{
    RelayLegArray.redim(1, 8, 0, L::Last);
    for (int p = 1; p <= 8; ++p) {
        RelayLegArray.set(p, L::Pos, QString::number(p));
        for (int c = L::PreComp; c <= L::FinName; ++c)
            RelayLegArray.set(p, c, Blank);
        RelayLegArray.set(p, L::PreAth, s("0"));
        RelayLegArray.set(p, L::FinAth, s("0"));
        RelayLegArray.set(p, L::Age, Blank);
    }
}

// The list keeps one row even when nobody is eligible. Its athlete number 0 is how adding,
// dragging and the typed number search tell this placeholder from a real athlete.
void RelayLegs::noAthletes()
{
    EligibleAthleteArray.redim(1, 1, 0, A::Last);
    EligibleAthleteArray.set(1, A::Age, Blank);
    EligibleAthleteArray.set(1, A::Mark, Blank);
    EligibleAthleteArray.set(1, A::Comp, Blank);
    EligibleAthleteArray.set(1, A::Name, s("No Athletes"));
    EligibleAthleteArray.set(1, A::AthNo, s("0"));
}

void RelayLegs::clear()
{
    Relay = LegRelay();
    emptyLegs();
    noAthletes();
}

// Makes the given relay the current one and rebuilds both grids from the database. The eligible
// list has to be filled before the legs, because in the dialog each leg takes its age text from
// that list.
void RelayLegs::LoadEligibleRelayAthletes(const LegRelay& relay)
{
    Relay = relay;
    const common::MeetSettingsRecord& st = m_services.settings();

    // The athlete query: every value bound, the division's dates as dates.
    QString where;
    // Values are appended in the same order as the question marks in the condition; a new
    // condition must add its value at the same point.
    QVariantList params;
    if (ShowAgeUps) {
        // Age-ups: the younger athletes; in a masters meet the older ones.
        if (st.Meet_class == 6) {
            where = s("Ath_age >= ?");
            params << relay.lowAge;
        } else {
            where = s("Ath_age <= ?");
            params << relay.highAge;
        }
    } else if (st.usedivision_birthdateranges && relay.division > 0) {
        // The range starts out as 1 January 109 years back up to today, so in 2024 it begins on 1
        // January 1915. Each valid date of the division replaces its own end of the range, and a
        // missing or unreadable one leaves the default there. A division not found in the cache
        // keeps the whole default range.
        const QDate now = today();
        QDate from(now.year() - 109, 1, 1);
        QDate to = now;
        const common::GridArray& cache = m_services.divisionCache();
        // The row count is tested as well as the last row, so an empty cache is not read whatever
        // bounds it reports. The first row with the division's number ends the search.
        for (int r = cache.firstRow(); cache.rowCount() > 0 && r <= cache.lastRow(); ++r) {
            if (cache.text(r, 0).trimmed().toInt() != relay.division)
                continue;
            const QDate begin = QDate::fromString(cache.text(r, 3).trimmed(), Qt::ISODate);
            const QDate end = QDate::fromString(cache.text(r, 4).trimmed(), Qt::ISODate);
            if (begin.isValid())
                from = begin;
            if (end.isValid())
                to = end;
            break;
        }
        where = s("Birth_date >= ? AND Birth_date <= ?");
        params << from << to;
    } else {
        where = s("Ath_age >= ? AND Ath_age <= ?");
        params << relay.lowAge << relay.highAge;
    }
    // When anyone may run on a relay, the team condition is left out and athletes of all teams are
    // listed.
    if (!st.anyone_onrelay) {
        where += s(" AND Team_no = ?");
        params << relay.teamNo;
    }
    // A query gender of X adds no condition, so both sexes are listed. This is a separate field
    // from relay.gender, which decides the M or W before the age further down.
    if (relay.queryGender != QLatin1String("X")) {
        where += s(" AND Ath_Sex = ?");
        params << relay.queryGender;
    }
    // Only the fields the lists show: a championship meet lists thousands of athletes here.
    const QString fields = s("SELECT Ath_no, Last_name, First_name, Initial, Pref_name, Ath_Sex, Schl_yr, Ath_age, "
                             "Comp_no FROM Athlete WHERE ");
    const std::vector<db::Row> athletes =
        m_meet.select(fields + where + s(" ORDER BY Last_name, First_name, Initial"), params);

    // The relays of the event, and the team's legs by athlete in position order.
    QHash<qint64, std::pair<QString, int>> relays;
    // Letter and age of the event's relays by relay number, read once so that the marks below need
    // no query per athlete.
    for (const db::Row& row : m_meet.select(s("SELECT Relay_no, Team_ltr, Rel_age FROM Relay WHERE Event_ptr = ?"),
                                            {relay.eventPtr}))
        relays.insert(row.toLong(s("Relay_no")), {row.text(s("Team_ltr")), row.toInt(s("Rel_age"))});
    // Legs of every round are taken, so an athlete who runs prelims and finals for one relay has
    // that relay number here twice.
    QHash<qint64, QList<qint64>> teamLegs;
    for (const db::Row& row :
         m_meet.select(s("SELECT Ath_no, Relay_no FROM RelayNames WHERE Event_ptr = ? AND Team_no = ? ORDER BY Pos_no"),
                       {relay.eventPtr, relay.teamNo}))
        teamLegs[row.toLong(s("Ath_no"))].append(row.toLong(s("Relay_no")));

    auto displayName = [&st](const db::Row& athlete) {
        return common::FormatAthleteName(athlete.text(s("Last_name")), athlete.text(s("First_name")),
                                         athlete.text(s("Initial")), athlete.text(s("Pref_name")), st.Lastname_first,
                                         Blank, st);
    };

    const bool school = st.Meet_class == 1 || st.Meet_class == 2;
    // Meet classes 1 and 2 show the school year in place of the age. On an X relay the sex goes in
    // front: a stored F with 16 gives "W16". A null value leaves just the letter, or nothing at
    // all on other relays.
    auto ageOf = [&relay, school](const db::Row& athlete) {
        const QString field = school ? s("Schl_yr") : s("Ath_age");
        QString age = athlete.isNull(field) ? QString() : athlete.text(field);
        if (relay.gender == QLatin1String("X")) {
            const QString sex = athlete.text(s("Ath_Sex"));
            if (sex == QLatin1String("M"))
                age = s("M") + age;
            else if (sex == QLatin1String("F"))
                age = s("W") + age;
        }
        return age;
    };

    if (athletes.empty()) {
        noAthletes();
    } else {
        EligibleAthleteArray.redim(1, int(athletes.size()), 0, A::Last);
        // Grid rows count from 1 and the query result from 0, so row 1 shows athletes[0].
        for (int i = 1; i <= int(athletes.size()); ++i) {
            const db::Row& athlete = athletes[size_t(i - 1)];
            const QString age = ageOf(athlete);
            const qint64 athNo = athlete.toLong(s("Ath_no"));
            EligibleAthleteArray.set(i, A::Age, age);
            EligibleAthleteArray.set(i, A::Name, displayName(athlete));
            // The run screen's dialog shows the number as stored: empty when there is none.
            EligibleAthleteArray.set(i, A::Comp,
                                     !DialogRound.isEmpty() && athlete.isNull(s("Comp_no"))
                                         ? QString()
                                         : QString::number(athlete.toLong(s("Comp_no"))));
            EligibleAthleteArray.set(i, A::AthNo, QString::number(athNo));
            // The mark tells which of the team's relays the athlete is on. A multi-age relay shows
            // the first one found with its age, such as "A14" for letter A and age 14. Otherwise
            // the letters are joined in position order, so legs on A and then B give "AB".
            QString mark = Blank;
            bool found = false;
            for (const qint64 relayNo : teamLegs.value(athNo)) {
                const auto leg = relays.constFind(relayNo);
                // A leg whose relay has no row in this event adds nothing to the mark.
                if (leg == relays.constEnd())
                    continue;
                found = true;
                if (relay.multiAge) {
                    mark = leg->first + QString::number(leg->second);
                    break;
                }
                mark = mark.trimmed() + leg->first.toUpper();
            }
            // A single letter stays as it is; only a longer joined mark goes through
            // LettersInText.
            if (found && !relay.multiAge && mark.trimmed().size() > 1)
                mark = common::LettersInText(mark.trimmed());
            EligibleAthleteArray.set(i, A::Mark, mark);
        }
    }

    // The legs of the relay loaded before are wiped first, as the loop below writes only the
    // positions that have a row.
    emptyLegs();
    for (const db::Row& leg : m_meet.select(
             s("SELECT Ath_no, Pos_no, Event_round FROM RelayNames WHERE Event_ptr = ? AND Relay_no = ? ORDER BY Pos_no"),
             {relay.eventPtr, relay.relayNo})) {
        // The position is used as a grid row, so a number outside 1 to 8 has to be dropped here.
        const int p = leg.toInt(s("Pos_no"));
        if (p < 1 || p > 8)
            continue;
        // The athlete is read by number and not looked up in the eligible list, since a leg can
        // belong to someone the age, team or gender conditions leave out.
        const auto athlete = m_meet.selectFirst(s("SELECT Ath_no, Last_name, First_name, Initial, Pref_name, Comp_no "
                                                  "FROM Athlete WHERE Ath_no = ?"),
                                                {leg.toLong(s("Ath_no"))});
        if (!athlete)
            continue;
        const qint64 comp = athlete->toLong(s("Comp_no"));
        const QString round = leg.text(s("Event_round"));
        int number = -1;
        int name = -1;
        int athCol = -1;
        if (!DialogRound.isEmpty()) {
            // The dialog shows the legs of its own round only.
            if (round != DialogRound)
                continue;
            // The dialog has two sets of columns for any number of rounds: F uses the finals
            // columns and every other round, a semi-final included, uses the prelims ones.
            const bool finals = round == QLatin1String("F");
            number = finals ? L::FinComp : L::PreComp;
            name = finals ? L::FinName : L::PreName;
            athCol = finals ? L::FinAth : L::PreAth;
            // The age as the eligible list shows it; blank for an athlete not listed there.
            for (int r = 1; r <= EligibleAthleteArray.lastRow(); ++r) {
                if (EligibleAthleteArray.text(r, A::AthNo).toLongLong() == leg.toLong(s("Ath_no"))) {
                    RelayLegArray.set(p, L::Age, EligibleAthleteArray.text(r, A::Age));
                    break;
                }
            }
        } else if (round == QLatin1String("P") && relay.rounds > 1) {
            // Prelims legs are shown only when the event has more than one round. In a
            // single-round event a stored P leg falls through to the last branch and stays out of
            // the grid.
            number = L::PreComp;
            name = L::PreName;
            athCol = L::PreAth;
        } else if (round == QLatin1String("F")) {
            number = L::FinComp;
            name = L::FinName;
            athCol = L::FinAth;
        } else {
            // The relays screen has no columns for rounds other than P and F.
            continue;
        }
        RelayLegArray.set(p, name, displayName(*athlete));
        RelayLegArray.set(p, athCol, QString::number(leg.toLong(s("Ath_no"))));
        // The relays screen shows a number only when there is one; the dialog shows a stored 0.
        if (comp > 0 || (!DialogRound.isEmpty() && !athlete->isNull(s("Comp_no"))))
            RelayLegArray.set(p, number, QString::number(comp));
    }
}

// Tells where a competitor number may be typed. The dialog has one such column, chosen by its
// round; the relays screen has the finals column and, with more than one round, the prelims column
// too.
bool RelayLegs::IsNumberColumn(int col) const
{
    if (!DialogRound.isEmpty())
        return col == (DialogRound == QLatin1String("F") ? L::FinComp : L::PreComp);
    return col == L::FinComp || (col == L::PreComp && Relay.rounds > 1);
}

// In the dialog the column does not matter, since its own round is returned. On the relays screen
// every column that is not one of the three prelims columns counts as finals.
QString RelayLegs::RoundOfColumn(int col) const
{
    const bool prelims = col == L::PreComp || col == L::PreName || col == L::PreAth;
    if (!DialogRound.isEmpty())
        return DialogRound;
    return prelims ? s("P") : s("F");
}

// Index 0 copies prelims to finals, any other value finals to prelims. False means the copy was
// turned down before any write. True asks for a reload, also when the stored legs differed from
// the panel and nothing was copied.
bool RelayLegs::CopyLegs(int index)
{
    const bool toFinals = index == 0;
    if (!toFinals && Relay.rounds == 1) {
        m_prompt.message(s("Since this is a timed final event, athletes cannot be moved from Finals to Prelims !"),
                         m_prompt.caption(), ui::Icon::None);
        return false;
    }
    const int sourceCol = toFinals ? L::PreAth : L::FinAth;
    // This looks at the legs shown in the panel; what is really copied is read from the database
    // further down.
    bool any = false;
    for (int p = 1; p <= 8; ++p)
        any = any || common::LeadingNumber(RelayLegArray.text(p, sourceCol).trimmed()) > 0;
    if (!any) {
        m_prompt.message(toFinals ? s("No athletes to move from Prelims to Finals !")
                                  : s("No athletes to move from Finals to Prelims !"),
                         m_prompt.caption(), ui::Icon::None);
        return false;
    }
    // A leg always belongs to a stored relay.
    if (Relay.relayNo <= 0 || (refusedByLock && refusedByLock()))
        return false;
    const QString source = toFinals ? s("P") : s("F");
    const QString target = toFinals ? s("F") : s("P");
    const int targetCol = toFinals ? L::FinAth : L::PreAth;
    QList<common::StoredElsewhere> refused;
    {
        // The stored legs are read, compared and replaced under one transaction. Nothing is
        // written until the comparison has passed, so leaving the block with refusals changes
        // nothing.
        db::Transaction transaction(m_meet);
        // The source legs as stored now, one athlete per position (the last one read, as shown).
        QMap<int, qint64> legs;
        for (const db::Row& row : m_meet.select(s("SELECT Ath_no, Pos_no FROM RelayNames WHERE Event_ptr = ? AND Relay_no = ? "
                                                  "AND Event_round = ? ORDER BY Pos_no"),
                                                {Relay.eventPtr, Relay.relayNo, source})) {
            const int p = row.toInt(s("Pos_no"));
            // A row without an athlete is left out because put throws on athlete number 0, which
            // would break off the whole copy.
            if (p >= 1 && p <= 8 && row.toLong(s("Ath_no")) > 0)
                legs.insert(p, row.toLong(s("Ath_no")));
        }
        // The legs copied over go only over those the panel showed: another computer's named
        // meanwhile stay, and nothing is copied.
        const QString roundWords =
            Relay.rounds > 1 ? (toFinals ? s(" of the finals") : s(" of the prelims")) : QString();
        // All eight positions are compared, even those the source leaves empty, because clearRound
        // empties the whole target round. If the panel shows nobody on finals leg 3 and the meet
        // now holds athlete 77 there, the copy is refused and 77 stays.
        for (int p = 1; p <= 8; ++p) {
            const qint64 there = m_store.athleteAt(owner(), target, p);
            if (there != RelayLegArray.text(p, targetCol).toLongLong())
                refused << common::StoredElsewhere{s("Leg ") + QString::number(p) + roundWords, s("leg"), legShown(there),
                                                   legShown(legs.value(p, 0))};
        }
        if (refused.isEmpty()) {
            // Clearing the round first makes the target an exact copy: a position empty in the
            // source ends up empty in the target instead of keeping its old athlete.
            m_store.clearRound(owner(), target);
            for (auto it = legs.cbegin(); it != legs.cend(); ++it)
                m_store.put(owner(), target, it.key(), it.value());
            transaction.commit();
            return true;
        }
    }
    // Told once the write is over; the panel is read again to show what the meet holds.
    m_prompt.message(common::StoredElsewhereText(refused, s("relay")), m_prompt.caption(), ui::Icon::None);
    return true;
}


// ---------------------------------------------------------------- typed competitor numbers

namespace {

// The digits of a cell read as one number, blanks ignored; none reads as 0.
qint64 typedNumber(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit())
            digits += c;
    }
    // Digits on both sides of other characters are joined, so "12a-7" reads as 127. The cut to 12
    // digits keeps the value well inside 64 bits, so a long entry cannot overflow.
    return digits.isEmpty() ? 0 : digits.left(12).toLongLong();
}

} // namespace

// Puts the athlete on a position of the current relay, taking him off another relay of the team if
// the user agrees. An athlete already on that position is not written again. False means the user
// declined or standing returned false, and in both cases nothing was written. RelayLegArray is not
// touched, so the caller updates or reloads it.
bool RelayLegs::AssignAthleteToLeg(qint64 athNo, int position, const QString& round,
                                   const std::function<bool()>& standing)
{
    // The question comes before the write, so nothing is held while the user answers.
    const common::MeetSettingsRecord& st = m_services.settings();
    // The athlete's first leg, by position, on another relay of the team in this event.
    std::optional<db::Row> other;
    for (db::Row& row : m_meet.select(s("SELECT Relay_no, Pos_no, Event_round FROM RelayNames WHERE Event_ptr = ? "
                                        "AND Team_no = ? AND Ath_no = ? ORDER BY Pos_no"),
                                      {Relay.eventPtr, Relay.teamNo, athNo})) {
        if (row.toLong(s("Relay_no")) != Relay.relayNo) {
            other = std::move(row);
            break;
        }
    }
    if (other && !st.allowsameevent_duprelaynames) {
        QString name = Blank;
        QString state = Blank;
        if (const auto relay = m_meet.selectFirst(s("SELECT * FROM Relay WHERE Relay_no = ? AND Event_ptr = ?"),
                                                  {other->toLong(s("Relay_no")), Relay.eventPtr})) {
            name = relayName(*relay);
            // Later tests override earlier ones. A scratched relay starts as X, but a non-blank
            // Fin_stat takes its place, so scratched with Q reads as disqualified. With a blank,
            // non-null Fin_stat a time above 0 gives A.
            QString code = Blank;
            if (relay->toBool(s("Scr_stat")))
                code = s("X");
            if (!relay->isNull(s("Fin_stat"))) {
                if (!relay->text(s("Fin_stat")).trimmed().isEmpty())
                    code = relay->text(s("Fin_stat"));
                else if (relay->toDouble(s("Fin_Time")) > 0)
                    code = s("A");
            }
            static const QHash<QString, QString> endings{
                {s("X"), s(" relay was scratched.")},          {s("Q"), s(" relay was disqualified.")},
                {s("S"), s(" relay has a result of DNS.")},     {s("R"), s(" relay has a result of SCR.")},
                {s("D"), s(" relay has a result of DNF.")},     {s("A"), s(" relay competed and has a result time.")}};
            // A code without an ending leaves the state blank, and the question then names just
            // the relay.
            if (endings.contains(code))
                state = s("The ") + name + endings.value(code);
        }
        if (m_prompt.yesNo(s("This athlete is already on the ") + name + s(" relay !\r") + state
                               + s("\rMove this athlete ?"),
                           m_prompt.caption(), ui::Icon::None)
            != ui::Answer::Yes)
            return false;
    } else {
        // Where the same athlete may be on several relays of the event, the other leg is forgotten
        // here, which is what keeps the delete below from taking it away.
        other.reset();
    }
    db::Transaction transaction(m_meet);
    // The caller's check runs inside the transaction and ahead of the delete, so a failed check
    // leaves the leg on the other relay in place too.
    if (standing && !standing())
        return false;
    if (other) {
        // The leg was read before the user answered. All its values are matched, so his legs in
        // other rounds stay, and a leg that has gone meanwhile simply matches no row.
        m_meet.execute(s("DELETE FROM RelayNames WHERE Event_ptr = ? AND Relay_no = ? AND Ath_no = ? AND Pos_no = ? "
                         "AND Event_round = ?"),
                       {Relay.eventPtr, other->toLong(s("Relay_no")), athNo, other->toInt(s("Pos_no")),
                        other->text(s("Event_round"))});
    }
    // The placement, on the relay's legs as stored now: one row per position and round.
    if (m_store.positionOf(owner(), round, athNo) != position)
        m_store.move(owner(), round, athNo, position);
    transaction.commit();
    // The old mark named the relay he has just left, so it is blanked in the list.
    if (other) {
        for (int r = 1; r <= EligibleAthleteArray.lastRow(); ++r) {
            if (EligibleAthleteArray.text(r, EligibleCol::AthNo).toLongLong() == athNo) {
                EligibleAthleteArray.set(r, EligibleCol::Mark, Blank);
                break;
            }
        }
    }
    return true;
}

// Text for a leg in the messages about legs stored elsewhere: competitor number and name, or empty
// for nobody. The loaded list is tried first, which gives the name just as the user sees it there.
QString RelayLegs::legShown(qint64 athNo) const
{
    if (athNo <= 0)
        return QString();
    for (int r = 1; r <= EligibleAthleteArray.lastRow(); ++r) {
        if (EligibleAthleteArray.text(r, EligibleCol::AthNo).toLongLong() == athNo) {
            const QString comp = EligibleAthleteArray.text(r, EligibleCol::Comp).trimmed();
            const QString name = EligibleAthleteArray.text(r, EligibleCol::Name).trimmed();
            return comp.isEmpty() ? name : comp + s(" ") + name;
        }
    }
    // Someone outside the eligible list, perhaps named by another computer, is read from the
    // database. The name is then last name, comma, first name, with the competitor number in front
    // when it is above 0. Without an athlete row the bare athlete number is shown.
    const auto row = m_meet.selectFirst(s("SELECT Comp_no, Last_name, First_name FROM Athlete WHERE Ath_no = ?"), {athNo});
    if (!row)
        return s("athlete ") + QString::number(athNo);
    const QString name = row->text(s("Last_name")).trimmed() + s(", ") + row->text(s("First_name")).trimmed();
    return row->toLong(s("Comp_no")) > 0 ? QString::number(row->toLong(s("Comp_no"))) + s(" ") + name : name;
}

// Handles a competitor number typed on a leg. Zero or blank empties the leg, a number already on
// another leg of the column swaps the two, and any other eligible number is assigned. Each way
// writes in a transaction first and changes the grids only after the commit, so they never show a
// leg that was not stored. A wrong column or position gives Cancelled and an unchanged number
// gives Accepted, both without a write.
RelayLegs::TypedNumber RelayLegs::CheckTypedLegNumber(int position, int col, const QString& text,
                                                      const QString& oldValue, const common::GridArray* shown,
                                                      QList<common::StoredElsewhere>* gathered)
{
    if (!IsNumberColumn(col) || position < 1 || position > 8)
        return TypedNumber::Cancelled;
    const qint64 typed = typedNumber(text);
    const qint64 old = typedNumber(oldValue);
    // The edited position and round are recorded here, before the comparison below, so they are
    // set even when the number did not change.
    CurrentLegPosition = position;
    const bool prelims = col == L::PreComp;
    LegEditRound = RoundOfColumn(col);
    const int athCol = prelims ? L::PreAth : L::FinAth;
    const int nameCol = prelims ? L::PreName : L::FinName;
    // Whoever was on the leg is remembered now, because the cell is overwritten later and his mark
    // in the list still has to be cleared.
    const qint64 previous = RelayLegArray.text(position, athCol).toLongLong();
    // The numbers are compared, not the texts, so "012" over "12" counts as unchanged and writes
    // nothing.
    if (typed == old)
        return TypedNumber::Accepted;
    // The legs as the screen showed them when the number was typed: each write goes only over
    // those, as the meet holds them inside the write.
    const common::GridArray& showed = shown && shown->rowCount() >= 8 ? *shown : RelayLegArray;
    // Filled by standsAsShown when a position differs, and dereferenced by storedElsewhere, which
    // may therefore be called only after a failed check.
    std::optional<common::StoredElsewhere> refused;
    // Compares the stored athlete with the one shown for each position and stops at the first
    // difference. If the screen showed 51 on leg 3 and the meet now holds 77, the write is refused
    // with 77 as the stored value. It has to run inside the transaction of the write it guards.
    const auto standsAsShown = [&](const QList<int>& positions, const QString& typedShown) {
        for (const int p : positions) {
            const qint64 there = m_store.athleteAt(owner(), LegEditRound, p);
            if (there == showed.text(p, athCol).toLongLong())
                continue;
            const QString roundWords = DialogRound.isEmpty() && Relay.rounds > 1
                                           ? (LegEditRound == QLatin1String("F") ? s(" of the finals") : s(" of the prelims"))
                                           : QString();
            refused = common::StoredElsewhere{s("Leg ") + QString::number(p) + roundWords, s("leg"), legShown(there),
                                              typedShown};
            return false;
        }
        return true;
    };
    // With a list from the caller the conflict is added to it and no message appears, so several
    // can be told together; without one the user is told at once.
    const auto storedElsewhere = [&] {
        if (gathered)
            *gathered << *refused;
        else
            m_prompt.message(common::StoredElsewhereText({*refused}, s("relay")), m_prompt.caption(), ui::Icon::None);
        return TypedNumber::StoredElsewhere;
    };
    // Changes the mark in the loaded list only. An athlete who is not listed is passed over
    // silently.
    auto markOf = [this](qint64 athNo, const QString& mark) {
        for (int r = 1; r <= EligibleAthleteArray.lastRow(); ++r) {
            if (EligibleAthleteArray.text(r, EligibleCol::AthNo).toLongLong() == athNo) {
                EligibleAthleteArray.set(r, EligibleCol::Mark, mark);
                return;
            }
        }
    };
    auto rejected = [this] {
        m_prompt.message(s("Invalid Competitor Number or Athlete not eligible."), m_prompt.caption(), ui::Icon::None);
        return TypedNumber::Rejected;
    };
    // A leg always belongs to a stored relay; the lock is read before every write.
    if (Relay.relayNo <= 0)
        return rejected();
    // Reached only when the cell held a number before, since a blank typed over a blank has
    // already been accepted above.
    if (typed == 0) {
        if (refusedByLock && refusedByLock())
            return TypedNumber::Rejected;
        {
            db::Transaction transaction(m_meet);
            if (!standsAsShown({position}, QString()))
                return storedElsewhere();
            m_store.clear(owner(), LegEditRound, position);
            transaction.commit();
        }
        // The list and the leg's cells follow once the clear is committed. The athlete cell gets
        // "0" and not a blank, as in emptyLegs.
        markOf(previous, Blank);
        RelayLegArray.set(position, col, Blank);
        RelayLegArray.set(position, nameCol, Blank);
        RelayLegArray.set(position, athCol, s("0"));
        RelayLegArray.set(position, L::Age, Blank);
        return TypedNumber::Accepted;
    }
    // The first row with the typed competitor number is taken, so of two athletes sharing a number
    // the upper one in the list counts. The test on the athlete number keeps the placeholder row
    // out.
    int eligible = 0;
    for (int r = 1; r <= EligibleAthleteArray.lastRow() && eligible == 0; ++r) {
        if (EligibleAthleteArray.text(r, EligibleCol::AthNo).toLongLong() > 0
            && typedNumber(EligibleAthleteArray.text(r, EligibleCol::Comp)) == typed)
            eligible = r;
    }
    if (eligible == 0)
        return rejected();
    const qint64 athNo = EligibleAthleteArray.text(eligible, EligibleCol::AthNo).toLongLong();
    // Looks for the same number on another leg in the same column, which means the same round.
    // Finding one makes this a change of places and not a new assignment.
    int other = 0;
    for (int p = 1; p <= 8 && other == 0; ++p) {
        if (p != position && typedNumber(RelayLegArray.text(p, col)) == typed)
            other = p;
    }
    if (refusedByLock && refusedByLock())
        return TypedNumber::Rejected;
    if (other > 0) {
        // Move or swap within the round: the two positions change places, in one write.
        {
            db::Transaction transaction(m_meet);
            // Both positions are checked because the swap rewrites both.
            if (!standsAsShown({position, other}, legShown(athNo)))
                return storedElsewhere();
            // With 51 on leg 2 and 77 on leg 5, typing the number of 51 on leg 5 puts 51 there and
            // 77 on leg 2. If leg 5 was empty, leg 2 becomes empty and it is a plain move.
            m_store.swap(owner(), LegEditRound, other, position);
            transaction.commit();
        }
        // The four cells change places just as the rows did. The marks need no change, since both
        // athletes are still on this relay.
        for (const int c : {col, nameCol, athCol, int(L::Age)}) {
            const QVariant held = RelayLegArray.value(position, c);
            RelayLegArray.set(position, c, RelayLegArray.value(other, c));
            RelayLegArray.set(other, c, held);
        }
        return TypedNumber::Accepted;
    }
    if (!AssignAthleteToLeg(athNo, position, LegEditRound,
                            [&] { return standsAsShown({position}, legShown(athNo)); })) {
        // AssignAthleteToLeg returns the same false for different reasons; refused has a value
        // only when the check of the stored leg failed.
        if (refused)
            return storedElsewhere();
        return rejected();
    }
    // The replaced athlete's mark goes before the new one is set at the end. In the other order,
    // an athlete typed over himself would lose his mark.
    if (previous > 0)
        markOf(previous, Blank);
    RelayLegArray.set(position, col, QString::number(typed));
    RelayLegArray.set(position, nameCol, EligibleAthleteArray.text(eligible, EligibleCol::Name));
    RelayLegArray.set(position, athCol, QString::number(athNo));
    RelayLegArray.set(position, L::Age, EligibleAthleteArray.text(eligible, EligibleCol::Age));
    markOf(athNo, Relay.letter);
    return TypedNumber::Accepted;
}


// ---------------------------------------------------------------- adding from the eligible list

bool RelayLegs::CheckRelayEntryLimits(qint64 athNo, bool drop)
{
    // The limits only warn: the result is true when no limit is passed or when the user chooses to
    // proceed. Once the question about the total has been asked, the running limit is not asked
    // about as well.
    const common::MeetSettingsRecord& st = m_services.settings();
    // A total of 0 or less, or warnings switched off, skips both limits, so trkmax_perath has no
    // effect on its own.
    if (st.entrymax_total <= 0 || !st.entrylimits_warn)
        return true;
    int individual = 0;
    int running = 0;
    // The left join keeps an entry whose event row is missing. Found is then null, and the entry
    // counts toward the total but not toward the running events.
    for (const db::Row& entry : m_meet.select(s("SELECT e.Scr_stat, v.Trk_Field, v.Event_ptr AS Found FROM Entry e "
                                                "LEFT JOIN Event v ON v.Event_ptr = e.Event_ptr WHERE e.Ath_no = ?"),
                                              {athNo})) {
        if (entry.toBool(s("Scr_stat")))
            continue;
        ++individual;
        if (!entry.isNull(s("Found")) && entry.text(s("Trk_Field")) != QLatin1String("F"))
            ++running;
    }
    const int relays = common::CountActiveRelayEvents(
        m_meet.select(s("SELECT * FROM RelayNames WHERE Ath_no = ?"), {athNo}), m_meet);
    const QString proceed = s("\r\rProceed with the relay entry anyway ?");
    // The 1 stands for the relay entry about to be made. With a maximum of 4, three individual
    // entries and one relay give 3 + 1 + 1 = 5 and bring up the question; two and one give 4 and
    // pass.
    if (individual + relays + 1 > st.entrymax_total) {
        return m_prompt.yesNo(s("Athlete is already in the ") + QString::number(st.entrymax_total)
                                  + s(" maximum number of individual and relay entries !") + proceed,
                              m_prompt.caption(), ui::Icon::None)
            == ui::Answer::Yes;
    }
    // The same sum without the field events. The drop flag changes only the wording of the
    // question.
    if (st.trkmax_perath > 0 && running + relays + 1 > st.trkmax_perath) {
        return m_prompt.yesNo(s("Athlete is already in the ") + QString::number(st.trkmax_perath)
                                  + (drop ? s(" maximum number of relay entries !")
                                          : s(" maximum number of running plus relay entries !"))
                                  + proceed,
                              m_prompt.caption(), ui::Icon::None)
            == ui::Answer::Yes;
    }
    return true;
}

// Puts the athlete of a list row on the first empty leg and shows him there without a reload. Most
// refusals are silent: the method returns and nothing changes.
void RelayLegs::AddEligibleAthlete(int row)
{
    if (!OnAthleteRow || row < 1 || row > EligibleAthleteArray.lastRow())
        return;
    // A mark means the athlete is already on a relay of the team. He can be added again only if
    // the meet allows it and this relay's letter is not in the mark: with mark "A" he may then
    // join relay B, but not A again.
    const QString mark = EligibleAthleteArray.text(row, EligibleCol::Mark);
    if (!mark.trimmed().isEmpty()
        && (!m_services.settings().allowsameevent_duprelaynames || mark.contains(Relay.letter)))
        return;
    const qint64 athNo = EligibleAthleteArray.text(row, EligibleCol::AthNo).toLongLong();
    // The placeholder row and a relay not stored take no leg.
    if (athNo <= 0 || Relay.relayNo <= 0)
        return;
    // The entry limits are the relays screen's; the run screen's dialog names legs without them.
    if (DialogRound.isEmpty() && !CheckRelayEntryLimits(athNo, false))
        return;
    // The dialog adds to the prelims or the finals only; a quarter- or semi-final's legs are
    // named by number or by dragging.
    if (!DialogRound.isEmpty() && DialogRound != QLatin1String("P") && DialogRound != QLatin1String("F"))
        return;
    // The relays screen fills the prelims when there is more than one round and the finals
    // otherwise; the dialog fills its own round.
    const bool prelims = DialogRound.isEmpty() ? Relay.rounds > 1 : DialogRound != QLatin1String("F");
    const QString round = RoundOfColumn(prelims ? L::PreName : L::FinName);
    const int nameCol = prelims ? L::PreName : L::FinName;
    int position = 0;
    // The first empty leg is looked for in the grid, by name and not by number, because an athlete
    // without a competitor number leaves the number cell blank.
    for (int p = 1; p <= 8 && position == 0; ++p) {
        if (RelayLegArray.text(p, nameCol).trimmed().isEmpty())
            position = p;
    }
    // With all eight legs named there is no room and nothing is written.
    if (position == 0)
        return;
    if (refusedByLock && refusedByLock())
        return;
    {
        // The position as stored now: a row another computer put there meanwhile gives way.
        db::Transaction transaction(m_meet);
        m_store.put(owner(), round, position, athNo);
        transaction.commit();
    }
    // The value decides and the listed text is what gets shown. A listed "0" is left blank on the
    // relays screen but appears as "0" in the dialog, the same as after a load.
    const qint64 comp = typedNumber(EligibleAthleteArray.text(row, EligibleCol::Comp));
    const QString listed = EligibleAthleteArray.text(row, EligibleCol::Comp).trimmed();
    RelayLegArray.set(position, prelims ? L::PreComp : L::FinComp,
                      comp > 0 || (!DialogRound.isEmpty() && !listed.isEmpty()) ? listed : Blank);
    RelayLegArray.set(position, nameCol, EligibleAthleteArray.text(row, EligibleCol::Name));
    RelayLegArray.set(position, prelims ? L::PreAth : L::FinAth, QString::number(athNo));
    RelayLegArray.set(position, L::Age, EligibleAthleteArray.text(row, EligibleCol::Age));
    // In the dialog a multi-age relay's mark is its letter and age, as the list's load gives it.
    QString newMark = !DialogRound.isEmpty() && Relay.multiAge ? Relay.letter + QString::number(Relay.relayAge)
                                                               : mark + Relay.letter;
    // A multi-age mark can carry an age after its letter, so it is kept out of LettersInText. For
    // other relays "A" and "B" have been joined to "AB" by now.
    if (!Relay.multiAge && newMark.trimmed().size() > 1)
        newMark = common::LettersInText(newMark.trimmed());
    EligibleAthleteArray.set(row, EligibleCol::Mark, newMark);
}


// Deletes a leg from the database but leaves the grids alone, so after true the caller has to load
// them again. False means nothing was deleted.
bool RelayLegs::RemoveLeg(int position, const QString& round)
{
    // The relays screen knows just the rounds P and F, while the dialog accepts no round but its
    // own.
    const bool known = DialogRound.isEmpty() ? round == QLatin1String("P") || round == QLatin1String("F")
                                             : round == DialogRound;
    if (position < 1 || position > 8 || !known)
        return false;
    // A leg the panel shows as empty is not deleted, even if another computer has put someone
    // there since the last load.
    if (RelayLegArray.text(position, round == QLatin1String("F") ? L::FinAth : L::PreAth).toLongLong() <= 0)
        return false;
    if (Relay.relayNo <= 0 || (refusedByLock && refusedByLock()))
        return false;
    // Every row of that position and round goes, so none is left behind.
    db::Transaction transaction(m_meet);
    m_store.clear(owner(), round, position);
    transaction.commit();
    return true;
}

// ---------------------------------------------------------------- dragging onto the legs

int RelayLegs::athColumnOf(int col)
{
    // Any column outside the three prelims ones gives the finals athlete column, so callers check
    // the column first where that matters.
    return col == L::PreComp || col == L::PreName || col == L::PreAth ? L::PreAth : L::FinAth;
}

// Builds the name used in messages: "A" for an ordinary relay, "A14" for a multi-age one of age
// 14, and for a multi-age X relay a dash and Rel_sex after that. Whether the relay is multi-age or
// X comes from the current relay, so the row should be from the same event.
QString RelayLegs::relayName(const db::Row& relay) const
{
    QString name = relay.text(s("Team_ltr"));
    if (Relay.multiAge && relay.toInt(s("Rel_age")) > 0)
        name += QString::number(relay.toInt(s("Rel_age")));
    if (Relay.gender == QLatin1String("X") && Relay.multiAge)
        name += s("-") + relay.text(s("Rel_sex"));
    return name;
}

// A leg can be dragged by its name only, and not from the prelims column of a single-round event.
// Athlete, position and round are noted here for dropLeg, which needs all three to know what moves
// and from where.
bool RelayLegs::StartLegDrag(int position, int col)
{
    if (position < 1 || position > 8)
        return false;
    const bool prelims = col == L::PreName && Relay.rounds != 1;
    if (!(prelims || col == L::FinName))
        return false;
    const qint64 athNo = RelayLegArray.text(position, athColumnOf(col)).toLongLong();
    // An empty leg starts no drag, and the notes of the previous drag stay as they were.
    if (athNo == 0)
        return false;
    DragSource = s("Self");
    DragLegPosition = position;
    DragLegAthlete = athNo;
    DragLegRound = RoundOfColumn(col);
    return true;
}

// Only the kind of source is noted; the row itself has to be passed to DropOnLegs. The placeholder
// row, with athlete number "0", cannot be dragged.
bool RelayLegs::StartAthleteDrag(int row, int col)
{
    if (col != A::Name || row < 1 || row > EligibleAthleteArray.lastRow()
        || EligibleAthleteArray.text(row, A::AthNo) == QLatin1String("0"))
        return false;
    DragSource = s("RelAth");
    return true;
}

// Takes the same columns as StartLegDrag, so a leg can be dropped wherever one could be picked up,
// and on empty legs as well.
bool RelayLegs::IsDropTarget(int position, int col) const
{
    return position >= 1 && position <= 8 && (col == L::FinName || (col == L::PreName && Relay.rounds != 1));
}

// Sends the drop on by what StartLegDrag or StartAthleteDrag noted in DragSource, so one of them
// has to come first. Refused means no leg was changed. Reload asks the caller to load the grids
// again, and is also returned for drops that fit nothing and wrote nothing.
RelayLegs::Drop RelayLegs::DropOnLegs(int position, int col, int athleteRow)
{
    if (col == L::PreName && Relay.rounds == 1) {
        m_prompt.message(s("Can only drop into finals column for this event !"), m_prompt.caption(), ui::Icon::Warning);
        return Drop::Refused;
    }
    if (position < 1 || position > 8)
        return Drop::Reload;
    if (DragSource == QLatin1String("Self"))
        return dropLeg(position, col);
    if (DragSource != QLatin1String("RelAth") || athleteRow < 1 || athleteRow > EligibleAthleteArray.lastRow())
        return Drop::Reload;
    const qint64 athNo = EligibleAthleteArray.text(athleteRow, A::AthNo).toLongLong();
    // The placeholder row and a relay not stored take no leg.
    if (athNo <= 0 || Relay.relayNo <= 0)
        return Drop::Reload;
    if (!DialogRound.isEmpty()) {
        // The dialog names its own round's legs, whatever column the drop came on.
        return AssignAthleteToLeg(athNo, position, DialogRound) ? Drop::Reload : Drop::Refused;
    }
    return dropAthlete(position, col, athNo);
}

// Drops a dragged leg: within its own round it moves or changes places, onto the other round it is
// copied. Who holds the target is taken from the grid as shown.
RelayLegs::Drop RelayLegs::dropLeg(int position, int col)
{
    if (col != L::PreName && col != L::FinName)
        return Drop::Reload;
    const QString round = RoundOfColumn(col);
    const int athCol = athColumnOf(col);
    const qint64 held = RelayLegArray.text(position, athCol).toLongLong();
    const qint64 dragged = DragLegAthlete;
    // In the dialog RoundOfColumn gives the same round for every column, so a drag there is
    // handled as a move within the round.
    if (round == DragLegRound) {
        if (position == DragLegPosition)
            return Drop::Refused;
        if (refused() || Relay.relayNo <= 0)
            return Drop::Refused;
        db::Transaction transaction(m_meet);
        if (held != 0) {
            // Each put clears its position before writing. Dragging 51 from leg 2 onto 77 on leg
            // 5, the first call replaces 77 by 51 and the second replaces the old row of 51 by 77,
            // so nobody is left twice.
            m_store.put(owner(), round, position, dragged);
            m_store.put(owner(), round, DragLegPosition, held);
        } else {
            m_store.move(owner(), round, dragged, position);
        }
        transaction.commit();
        return Drop::Reload;
    }
    // Onto the other round: the leg is copied there; the round it came from keeps it.
    int found = 0;
    // Looks for the athlete in the round he is dropped on, where he may already run another
    // position.
    for (int p = 1; p <= 8; ++p) {
        if (RelayLegArray.text(p, athCol).toLongLong() == dragged)
            found = p;
    }
    if (found == position)
        return Drop::Refused;
    if (refused() || Relay.relayNo <= 0)
        return Drop::Refused;
    db::Transaction transaction(m_meet);
    // He is new to this round, so he takes the position and whoever was there leaves the round.
    if (found == 0) {
        m_store.put(owner(), round, position, dragged);
    } else if (held == 0) {
        // He already runs another leg of this round and the target is empty: the old leg is
        // cleared, or he would run two.
        m_store.clear(owner(), round, found);
        m_store.put(owner(), round, position, dragged);
    } else {
        // He already runs here and the target is held, so the two change places. With 51 on finals
        // leg 1 and 77 on leg 3, dropping 51 from the prelims on leg 3 leaves 51 on 3 and 77 on 1.
        m_store.put(owner(), round, position, dragged);
        m_store.put(owner(), round, found, held);
    }
    transaction.commit();
    return Drop::Reload;
}

// Places an athlete dragged from the list on the relays screen. Unlike AssignAthleteToLeg it
// offers no move from another relay: it names that relay and refuses.
RelayLegs::Drop RelayLegs::dropAthlete(int position, int col, qint64 athNo)
{
    const common::MeetSettingsRecord& st = m_services.settings();
    if (!st.allowsameevent_duprelaynames) {
        // An athlete on another relay of the team is refused here; the relay named is the
        // last one by position.
        bool found = false;
        QString name = Blank;
        for (const db::Row& leg : m_meet.select(s("SELECT Relay_no FROM RelayNames WHERE Event_ptr = ? AND Team_no = ? "
                                                  "AND Ath_no = ? ORDER BY Pos_no"),
                                                {Relay.eventPtr, Relay.teamNo, athNo})) {
            if (leg.toLong(s("Relay_no")) == Relay.relayNo)
                continue;
            found = true;
            if (const auto relay = m_meet.selectFirst(s("SELECT * FROM Relay WHERE Relay_no = ? AND Event_ptr = ?"),
                                                      {leg.toLong(s("Relay_no")), Relay.eventPtr}))
                name = relayName(*relay);
        }
        if (found) {
            m_prompt.message(s("This athlete is already on the ") + name + s(" relay !"), m_prompt.caption(),
                             ui::Icon::Warning);
            return Drop::Refused;
        }
    }
    // Tested after the check of other relays, so that refusal is told whichever column the drop
    // came on.
    if (col != L::PreName && col != L::FinName)
        return Drop::Reload;
    const QString round = RoundOfColumn(col);
    const int athCol = athColumnOf(col);
    const int otherCol = athCol == L::PreAth ? L::FinAth : L::PreAth;
    // The first leg he has in the target round, and whether he is in the other round. Being in
    // either means he is already on this relay, so the entry limits are not asked about again.
    int already = 0;
    bool inOtherRound = false;
    for (int p = 1; p <= 8; ++p) {
        if (already == 0 && RelayLegArray.text(p, athCol).toLongLong() == athNo)
            already = p;
        inOtherRound = inOtherRound || RelayLegArray.text(p, otherCol).toLongLong() == athNo;
    }
    // Dropped where he already is: nothing to write.
    if (already == position)
        return Drop::Refused;
    // A new relay entry for the athlete: the entry limits come first.
    if (already == 0 && !inOtherRound && !CheckRelayEntryLimits(athNo, true))
        return Drop::Refused;
    if (refused())
        return Drop::Refused;
    db::Transaction transaction(m_meet);
    // His old leg in this round is emptied first, so he does not end up on two. Whoever held the
    // target leaves the round and gets no other leg, unlike the change of places when a leg is
    // dragged.
    if (already > 0)
        m_store.clear(owner(), round, already);
    m_store.put(owner(), round, position, athNo);
    transaction.commit();
    return Drop::Reload;
}

} // namespace velmora::roster
