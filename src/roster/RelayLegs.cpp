#include "roster/RelayLegs.h"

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

const QString Blank = QStringLiteral(" ");

} // namespace

RelayLegs::RelayLegs(db::Database& meet, const common::MeetServices& services, ui::Prompt& prompt)
    : m_meet(meet), m_services(services), m_prompt(prompt)
{
    clear();
}

void RelayLegs::emptyLegs()
{
    RelayLegArray.redim(1, 8, 0, L::Last);
    for (int p = 1; p <= 8; ++p) {
        RelayLegArray.set(p, L::Pos, QString::number(p));
        for (int c = L::PreComp; c <= L::FinName; ++c)
            RelayLegArray.set(p, c, Blank);
        RelayLegArray.set(p, L::PreAth, s("0"));
        RelayLegArray.set(p, L::FinAth, s("0"));
    }
}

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

void RelayLegs::LoadEligibleRelayAthletes(const LegRelay& relay)
{
    Relay = relay;
    const common::MeetSettingsRecord& st = m_services.settings();

    // The athlete query: every value bound, the division's dates as dates.
    QString where;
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
        const QDate now = today();
        QDate from(now.year() - 109, 1, 1);
        QDate to = now;
        const common::GridArray& cache = m_services.divisionCache();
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
    if (!st.anyone_onrelay) {
        where += s(" AND Team_no = ?");
        params << relay.teamNo;
    }
    if (relay.queryGender != QLatin1String("X")) {
        where += s(" AND Ath_Sex = ?");
        params << relay.queryGender;
    }
    const std::vector<db::Row> athletes =
        m_meet.select(s("SELECT * FROM Athlete WHERE ") + where + s(" ORDER BY Last_name, First_name, Initial"), params);

    // The relays of the event, and the team's legs by athlete in position order.
    QHash<qint64, std::pair<QString, int>> relays;
    for (const db::Row& row : m_meet.select(s("SELECT Relay_no, Team_ltr, Rel_age FROM Relay WHERE Event_ptr = ?"),
                                            {relay.eventPtr}))
        relays.insert(row.toLong(s("Relay_no")), {row.text(s("Team_ltr")), row.toInt(s("Rel_age"))});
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

    if (athletes.empty()) {
        noAthletes();
    } else {
        EligibleAthleteArray.redim(1, int(athletes.size()), 0, A::Last);
        const bool school = st.Meet_class == 1 || st.Meet_class == 2;
        for (int i = 1; i <= int(athletes.size()); ++i) {
            const db::Row& athlete = athletes[size_t(i - 1)];
            const QString field = school ? s("Schl_yr") : s("Ath_age");
            QString age = athlete.isNull(field) ? QString() : athlete.text(field);
            if (relay.gender == QLatin1String("X")) {
                const QString sex = athlete.text(s("Ath_Sex"));
                if (sex == QLatin1String("M"))
                    age = s("M") + age;
                else if (sex == QLatin1String("F"))
                    age = s("W") + age;
            }
            const qint64 athNo = athlete.toLong(s("Ath_no"));
            EligibleAthleteArray.set(i, A::Age, age);
            EligibleAthleteArray.set(i, A::Name, displayName(athlete));
            EligibleAthleteArray.set(i, A::Comp, QString::number(athlete.toLong(s("Comp_no"))));
            EligibleAthleteArray.set(i, A::AthNo, QString::number(athNo));
            QString mark = Blank;
            bool found = false;
            for (const qint64 relayNo : teamLegs.value(athNo)) {
                const auto leg = relays.constFind(relayNo);
                if (leg == relays.constEnd())
                    continue;
                found = true;
                if (relay.multiAge) {
                    mark = leg->first + QString::number(leg->second);
                    break;
                }
                mark = mark.trimmed() + leg->first.toUpper();
            }
            if (found && !relay.multiAge && mark.trimmed().size() > 1)
                mark = common::LettersInText(mark.trimmed());
            EligibleAthleteArray.set(i, A::Mark, mark);
        }
    }

    emptyLegs();
    for (const db::Row& leg : m_meet.select(
             s("SELECT Ath_no, Pos_no, Event_round FROM RelayNames WHERE Event_ptr = ? AND Relay_no = ? ORDER BY Pos_no"),
             {relay.eventPtr, relay.relayNo})) {
        const int p = leg.toInt(s("Pos_no"));
        if (p < 1 || p > 8)
            continue;
        const auto athlete = m_meet.selectFirst(s("SELECT * FROM Athlete WHERE Ath_no = ?"), {leg.toLong(s("Ath_no"))});
        if (!athlete)
            continue;
        const qint64 comp = athlete->toLong(s("Comp_no"));
        const QString round = leg.text(s("Event_round"));
        int number = -1;
        int name = -1;
        int athCol = -1;
        if (round == QLatin1String("P") && relay.rounds > 1) {
            number = L::PreComp;
            name = L::PreName;
            athCol = L::PreAth;
        } else if (round == QLatin1String("F")) {
            number = L::FinComp;
            name = L::FinName;
            athCol = L::FinAth;
        } else {
            continue;
        }
        RelayLegArray.set(p, name, displayName(*athlete));
        RelayLegArray.set(p, athCol, QString::number(leg.toLong(s("Ath_no"))));
        if (comp > 0)
            RelayLegArray.set(p, number, QString::number(comp));
    }
}

bool RelayLegs::CopyLegs(int index)
{
    const bool toFinals = index == 0;
    if (!toFinals && Relay.rounds == 1) {
        m_prompt.message(s("Since this is a timed final event, athletes cannot be moved from Finals to Prelims !"),
                         m_prompt.caption(), ui::Icon::None);
        return false;
    }
    const int sourceCol = toFinals ? L::PreAth : L::FinAth;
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
    db::Transaction transaction(m_meet);
    // The source legs as stored now, one athlete per position (the last one read, as shown).
    QMap<int, qint64> legs;
    for (const db::Row& row : m_meet.select(s("SELECT Ath_no, Pos_no FROM RelayNames WHERE Event_ptr = ? AND Relay_no = ? "
                                              "AND Event_round = ? ORDER BY Pos_no"),
                                            {Relay.eventPtr, Relay.relayNo, source})) {
        const int p = row.toInt(s("Pos_no"));
        if (p >= 1 && p <= 8 && row.toLong(s("Ath_no")) > 0)
            legs.insert(p, row.toLong(s("Ath_no")));
    }
    m_meet.execute(s("DELETE FROM RelayNames WHERE Event_ptr = ? AND Relay_no = ? AND Event_round = ?"),
                   {Relay.eventPtr, Relay.relayNo, target});
    for (auto it = legs.cbegin(); it != legs.cend(); ++it) {
        db::NewRow leg = m_meet.addNew(s("RelayNames"));
        leg.set(s("Event_ptr"), Relay.eventPtr);
        leg.set(s("Team_no"), Relay.teamNo);
        leg.set(s("Team_ltr"), Relay.letter);
        leg.set(s("Ath_no"), it.value());
        leg.set(s("Pos_no"), it.key());
        leg.set(s("Event_round"), target);
        leg.set(s("Relay_no"), Relay.relayNo);
        leg.update();
    }
    transaction.commit();
    return true;
}

} // namespace velmora::roster
