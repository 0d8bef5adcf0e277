// Every save that writes a list back (the rows a window read, deleted and written again, or each
// written again): read on this computer, another computer (a connection of its own on the same
// meet file) stores into the same list, then this one saves. What the other stored stays, and
// where this computer changed the same row it is said once; what this one changed elsewhere is
// stored. The table of these saves is read from the program's code: a new one fails until it
// joins it. Beside it, every add that numbers or letters a new row from the highest stored or
// the first free one: offered on this computer, the other adds one under the same number, then
// this one stores: its row takes the next number inside its write, or the clash is refused once,
// and both rows are there.
#include "ProgramCode.h"

#include "common/AthleteLookups.h"
#include "common/WindReadings.h"
#include "crosscountry/ChuteRanks.h"
#include "crosscountry/ChuteTimes.h"
#include "database/MeetSession.h"
#include "database/session/MeetSettings.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"
#include "records/RecordsGrid.h"
#include "reports/ScoreAgeCriteria.h"
#include "roster/AthleteRecord.h"
#include "roster/RelayEntries.h"
#include "roster/RelayLegStore.h"
#include "roster/RelayLegs.h"
#include "run/scoring/DualPairs.h"
#include "seeding/DeclarationsByTeam.h"
#include "seeding/ScratchPad.h"
#include "setup/ConversionFormulas.h"
#include "setup/Divisions.h"
#include "setup/EventEditor.h"
#include "setup/Regions.h"
#include "setup/SessionEditor.h"
#include "support/NewMeet.h"

#include <functional>
#include <memory>

namespace velmora::test {
namespace {

// A computer on the meet: a session of its own, opened for several computers, with what it says.
struct Computer {
    explicit Computer(const QString& path)
    {
        session.setMeetDatabase(db::Database::open(path, db::OpenMode::Shared));
        session.setMeetDatabasePath(path);
        session.setMultiUserMode(true);
        session.setLoggedInUserRow(1);
        database::LoadMeetSettings(false, session);
    }
    ~Computer() { session.MeetDatabase().close(); }
    Computer(const Computer&) = delete;
    Computer& operator=(const Computer&) = delete;
    db::Database& meet() { return session.MeetDatabase(); }

    ui::ScriptedPrompt prompt;
    database::MeetSession session{prompt};
};

class ListSaves : public ProgramCode {
protected:
    void SetUp() override
    {
        ProgramCode::SetUp();
        path = meetPath(u"meet.mdb"_s);
        ASSERT_TRUE(copyNewMeet(path));
        {
            db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
            file.execute(u"UPDATE Meet SET check_times = 0"_s);
        }
        here = std::make_unique<Computer>(path);
        there = std::make_unique<Computer>(path);
    }
    void TearDown() override
    {
        here.reset();
        there.reset();
        ProgramCode::TearDown();
    }

    // The functions of the program that write back a list (below).
    static QSet<QString> listSavesInTheCode(const QSet<QString>& meetTables);
    // The functions of the program that number or letter a new row (below).
    static QSet<QString> numberedAddsInTheCode(const QSet<QString>& meetTables);
    QSet<QString> meetTables() const
    {
        QSet<QString> tables;
        for (const QString& table : here->meet().tableNames())
            tables.insert(table.toLower());
        return tables;
    }

public:
    qint64 add(const QString& table, const QVariantMap& values) { return addMeetRow(here->meet(), table, values); }
    qint64 event(const QVariantMap& fields)
    {
        QVariantMap values{{"Event_no", 3},      {"Ind_rel", "I"},    {"Event_gender", "F"}, {"Event_sex", "F"},
                           {"Event_stroke", "A"}, {"Event_dist", 100.0}, {"Low_age", 0},     {"High_Age", 109},
                           {"Trk_Field", "T"},   {"Seed_Meas", "M"},  {"Res_Meas", "M"},     {"Event_rounds", 1},
                           {"Event_stat", "U"},  {"Num_prelanes", 8}, {"Num_finlanes", 8},   {"Std_lanes", "1"}};
        for (auto it = fields.cbegin(); it != fields.cend(); ++it)
            values[it.key()] = it.value();
        return add(u"Event"_s, values);
    }
    // Ames 21, Bond 22, Chen 23 and Dale 24 of team `team`.
    QList<qint64> fourAthletes(qint64 team)
    {
        QList<qint64> athletes;
        int number = 21;
        for (const char* last : {"Ames", "Bond", "Chen", "Dale"})
            athletes << add(u"Athlete"_s, {{"Last_name", last}, {"First_name", "Ann"}, {"Ath_Sex", "F"},
                                           {"Comp_no", number++}, {"Team_no", team}});
        return athletes;
    }
    // The women's 5 km cross-country race.
    qint64 race() { return event({{"Event_no", 5}, {"Event_stroke", "C"}, {"Event_dist", 5000.0}, {"Event_Type", "C"}}); }
    // The rows of a query as this computer reads them, one a line ("a|b c|d"), Singles to hundredths.
    QString rows(const QString& sql, const QVariantList& params = {})
    {
        QStringList lines;
        for (const db::Row& row : here->meet().select(sql, params)) {
            QStringList values;
            for (int c = 0; c < row.count(); ++c) {
                const QVariant v = row.value(c);
                const bool real = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
                values << (real ? QString::number(v.toDouble(), 'f', 2) : v.toString().trimmed());
            }
            lines << values.join(u'|');
        }
        return lines.join(u' ');
    }
    // What this computer was told, and what the other computer was: nothing.
    QString told()
    {
        EXPECT_TRUE(there->prompt.texts().isEmpty()) << there->prompt.texts().join(u'|').toStdString();
        return here->prompt.texts().join(u'|').replace(u'\r', u'/');
    }

    QString path;
    std::unique_ptr<Computer> here;
    std::unique_ptr<Computer> there;
};

using namespace crosscountry;

// ---------------------------------------------------------------- the lists

// Enter Ranks: the other computer stores runner 21 at rank 1; here 23 was typed at rank 1 and 22
// at rank 2.
QString enterRanks(ListSaves& t)
{
    const qint64 race = t.race();
    t.fourAthletes(0);
    ChuteRanks mine(t.here->session);
    mine.EventPtr = qint32(race);
    mine.LoadChuteRanks();
    ChuteRanks others(t.there->session);
    others.EventPtr = qint32(race);
    others.LoadChuteRanks();
    others.UpdateCompNo(1, u"21"_s, u" "_s);
    EXPECT_TRUE(others.Save());
    mine.UpdateCompNo(1, u"23"_s, u" "_s);
    mine.UpdateCompNo(2, u"22"_s, u" "_s);
    EXPECT_TRUE(mine.Save());
    return t.rows(u"SELECT r.Chute_rank, a.Comp_no FROM CCrank r JOIN Athlete a ON a.Ath_no = r.Ath_no "
                  u"ORDER BY r.Chute_rank"_s)
           + u" told "_s + t.told();
}

// A time list of the race (`configure` sets its mode) loaded here and there.
struct TimeLists {
    ChuteTimes mine;
    ChuteTimes others;
};
std::unique_ptr<TimeLists> timeLists(ListSaves& t, qint64 race, const std::function<void(ChuteTimes&)>& configure)
{
    auto lists = std::unique_ptr<TimeLists>(new TimeLists{ChuteTimes(t.here->session), ChuteTimes(t.there->session)});
    for (ChuteTimes* list : {&lists->mine, &lists->others}) {
        list->EventPtr = qint32(race);
        configure(*list);
        EXPECT_EQ(list->Load(), TimeLoad::Filled);
    }
    return lists;
}

// Enter Times: the other computer stores 16:00.0 at rank 1; here 16:05.0 and 16:10.0 were typed at
// ranks 1 and 2.
QString enterTimes(ListSaves& t)
{
    const qint64 race = t.race();
    auto lists = timeLists(t, race, [](ChuteTimes&) {});
    lists->others.UpdateTime(1, u"16:00.0"_s);
    EXPECT_EQ(lists->others.Save(), TimeLoad::Filled);
    lists->mine.UpdateTime(1, u"16:05.0"_s);
    lists->mine.UpdateTime(2, u"16:10.0"_s);
    EXPECT_EQ(lists->mine.Save(), TimeLoad::Filled);
    return t.rows(u"SELECT Chute_no, Chute_rank, Fin_Time FROM CCtime ORDER BY Chute_rank"_s) + u" told "_s + t.told();
}

// Select Times: the other computer stores Ames at 16:00.0; here Bond at 16:05.0 was typed in the
// same row and Chen at 16:10.0 in the next.
QString selectTimes(ListSaves& t)
{
    const qint64 race = t.race();
    t.fourAthletes(0);
    auto lists = timeLists(t, race, [](ChuteTimes& list) { list.SelectTimes = true; });
    lists->others.UpdateCompNo(1, u"21"_s);
    lists->others.UpdateTime(1, u"16:00.0"_s);
    EXPECT_EQ(lists->others.Save(), TimeLoad::Filled);
    lists->mine.UpdateCompNo(1, u"22"_s);
    lists->mine.UpdateTime(1, u"16:05.0"_s);
    lists->mine.UpdateCompNo(2, u"23"_s);
    lists->mine.UpdateTime(2, u"16:10.0"_s);
    EXPECT_EQ(lists->mine.Save(), TimeLoad::Filled);
    return t.rows(u"SELECT t.Chute_no, a.Last_name, t.Fin_Time FROM CCtime t JOIN Athlete a ON a.Ath_no = t.Ath_no "
                  u"ORDER BY t.Chute_rank"_s)
           + u" told "_s + t.told();
}

// Ames, Bond and Chen through chute `chute` at ranks 1 to 3, each with a time of 17:00.0.
void rankedWithTimes(ListSaves& t, qint64 race, const QList<qint64>& athletes, int chute)
{
    for (int rank = 1; rank <= 3; ++rank) {
        t.add(u"CCrank"_s, {{"Event_ptr", race}, {"Ath_no", athletes.at(rank - 1)}, {"Ath_sex", "F"}, {"Team_no", 0},
                            {"Chute_no", chute}, {"Chute_rank", rank}});
        t.add(u"CCtime"_s, {{"Event_ptr", race}, {"Ath_no", 0}, {"Chute_no", chute}, {"Chute_rank", rank},
                            {"Fin_Time", 1020.0}});
    }
}

// Match: the other computer's Enter Times stores 16:36.44 at rank 1 of the chute; here the match
// read before has 16:50.0 typed at rank 1 and 16:40.66 at rank 2.
QString match(ListSaves& t)
{
    const qint64 race = t.race();
    rankedWithTimes(t, race, t.fourAthletes(0), 1);
    ChuteTimes mine(t.here->session);
    mine.EventPtr = qint32(race);
    mine.MatchRanksTimes = true;
    EXPECT_EQ(mine.Load(), TimeLoad::Filled);
    ChuteTimes others(t.there->session);
    others.EventPtr = qint32(race);
    EXPECT_EQ(others.Load(), TimeLoad::Filled);
    others.UpdateTime(1, u"16:36.44"_s);
    EXPECT_EQ(others.Save(), TimeLoad::Filled);
    mine.UpdateTime(1, u"16:50.0"_s);
    mine.UpdateTime(2, u"16:40.66"_s);
    EXPECT_EQ(mine.Save(), TimeLoad::Filled);
    return t.rows(u"SELECT r.Chute_rank, a.Last_name, r.Fin_Time, t.Fin_Time FROM CCrank r JOIN Athlete a ON "
                  u"a.Ath_no = r.Ath_no JOIN CCtime t ON t.Chute_no = r.Chute_no AND t.Chute_rank = r.Chute_rank "
                  u"ORDER BY r.Chute_rank"_s)
           + u" told "_s + t.told();
}

// MergeChutes: Ames, Bond and Chen through chute 1; the other computer's Enter Ranks and Enter
// Times add Dale at 16:30.0 through chute 2; here Bond's time was made 16:55.0 in the merged list
// read before.
QString mergeChutes(ListSaves& t)
{
    const qint64 race = t.race();
    const QList<qint64> athletes = t.fourAthletes(0);
    rankedWithTimes(t, race, athletes, 1);
    ChuteTimes mine(t.here->session);
    mine.EventPtr = qint32(race);
    mine.MatchRanksTimes = mine.MergeChutes = mine.MultipleChutes = true;
    EXPECT_EQ(mine.Load(), TimeLoad::Filled);
    ChuteRanks ranks(t.there->session);
    ranks.EventPtr = qint32(race);
    ranks.MultipleChutes = true;
    ranks.ChuteNo = 2;
    ranks.LoadChuteRanks();
    ranks.UpdateCompNo(1, u"24"_s, u" "_s);
    EXPECT_TRUE(ranks.Save());
    ChuteTimes times(t.there->session);
    times.EventPtr = qint32(race);
    times.MultipleChutes = true;
    times.ChuteNo = 2;
    EXPECT_EQ(times.Load(), TimeLoad::Filled);
    times.UpdateTime(1, u"16:30.0"_s);
    EXPECT_EQ(times.Save(), TimeLoad::Filled);
    mine.UpdateTime(2, u"16:55.0"_s);
    EXPECT_EQ(mine.Save(), TimeLoad::Filled);
    return t.rows(u"SELECT r.Chute_no, r.Chute_rank, a.Last_name, r.Fin_Time FROM CCrank r JOIN Athlete a ON "
                  u"a.Ath_no = r.Ath_no ORDER BY r.Fin_Time, r.Chute_no, r.Chute_rank"_s)
           + u" told "_s + t.told();
}

// The relays screen's Prelims to Finals: Ames and Bond run legs 1 and 2 of the prelims; the other
// computer names Chen on leg 1 of the finals, which showed empty here.
QString copyLegs(ListSaves& t)
{
    const qint64 team = t.add(u"Team"_s, {{"Team_abbr", "NOR"}, {"Team_name", "Northfield"}});
    const QList<qint64> athletes = t.fourAthletes(team);
    const qint64 event = t.event({{"Ind_rel", "R"}, {"Event_dist", 400.0}, {"Event_rounds", 2}});
    const qint64 relayNo = t.add(u"Relay"_s, {{"Event_ptr", event}, {"Team_no", team}, {"Team_ltr", "A"}});
    roster::LegRelay relay;
    relay.eventPtr = event;
    relay.gender = relay.queryGender = u"F"_s;
    relay.lowAge = 0;
    relay.highAge = 109;
    relay.rounds = 2;
    relay.teamNo = team;
    relay.letter = u"A"_s;
    relay.relayNo = relayNo;
    const roster::LegOwner owner{event, team, u"A"_s, relayNo};
    roster::RelayLegStore(t.here->meet()).put(owner, u"P"_s, 1, athletes.at(0));
    roster::RelayLegStore(t.here->meet()).put(owner, u"P"_s, 2, athletes.at(1));
    roster::RelayLegs legs(t.here->meet(), t.here->session.services(), t.here->prompt);
    legs.LoadEligibleRelayAthletes(relay);
    roster::RelayLegStore(t.there->meet()).put(owner, u"F"_s, 1, athletes.at(2));
    EXPECT_TRUE(legs.CopyLegs(0));
    return t.rows(u"SELECT r.Event_round, r.Pos_no, a.Last_name FROM RelayNames r JOIN Athlete a ON a.Ath_no = r.Ath_no "
                  u"ORDER BY r.Event_round, r.Pos_no"_s)
           + u" told "_s + t.told();
}

// An individual event of Ames, Bond and Chen, each entered.
qint64 eventOfThree(ListSaves& t, const QList<qint64>& athletes)
{
    const qint64 event = t.event({});
    for (int i = 0; i < 3; ++i)
        t.add(u"Entry"_s, {{"Event_ptr", event}, {"Ath_no", athletes.at(i)}, {"Dec_stat", " "}, {"Scr_stat", false}});
    return event;
}
seeding::PadRound padRound(qint64 event)
{
    seeding::PadRound round;
    round.eventPtr = event;
    round.eventNumber = u"3"_s;
    round.title = u"Women 100 Meter Dash"_s;
    round.roundLetter = u"F"_s;
    round.rounds = 1;
    round.roundName = u"Finals"_s;
    return round;
}
// The pad's row of the athlete named `last`.
int padRow(const common::GridArray& pad, const char* last)
{
    for (int r = pad.firstRow(); r <= pad.lastRow(); ++r)
        if (pad.text(r, seeding::padcol::Name).trimmed().startsWith(QString::fromLatin1(last)))
            return r;
    ADD_FAILURE() << last << " is not on the pad";
    return pad.firstRow();
}
const QString entriesOfThree = u"SELECT a.Last_name, n.Dec_stat, n.Scr_stat, n.Alt_stat FROM Entry n JOIN Athlete a ON "
                               u"a.Ath_no = n.Ath_no ORDER BY a.Last_name"_s;

// The Declaration Pad: the other computer's pad declares Ames S; the pad read here has Ames A and
// Bond D typed.
QString declarationPad(ListSaves& t)
{
    const qint64 event = eventOfThree(t, t.fourAthletes(0));
    const seeding::PadRound round = padRound(event);
    ui::Messages messages;
    common::GridArray mine;
    EXPECT_TRUE(seeding::BuildDeclarationPad(t.here->session, round, u"A"_s, mine, messages));
    const common::GridArray shownHere = mine;
    common::GridArray others;
    EXPECT_TRUE(seeding::BuildDeclarationPad(t.there->session, round, u"A"_s, others, messages));
    const common::GridArray shownThere = others;
    others.set(padRow(others, "Ames"), seeding::padcol::Mark, u"S"_s);
    EXPECT_EQ(seeding::StoreDeclarations(t.there->session, round, others, false, messages, &shownThere), 3);
    mine.set(padRow(mine, "Ames"), seeding::padcol::Mark, u"A"_s);
    mine.set(padRow(mine, "Bond"), seeding::padcol::Mark, u"D"_s);
    seeding::StoreDeclarations(t.here->session, round, mine, false, messages, &shownHere);
    messages.show(t.here->prompt);
    return t.rows(entriesOfThree) + u" told "_s + t.told();
}

// The Scratch Pad: the other computer's pad scratches Ames; the pad read here has Ames and Bond
// made alternates.
QString scratchPad(ListSaves& t)
{
    const qint64 event = eventOfThree(t, t.fourAthletes(0));
    const seeding::PadRound round = padRound(event);
    ui::Messages messages;
    QString field;
    common::GridArray mine;
    EXPECT_TRUE(seeding::BuildScratchPad(t.here->session, round, u"A"_s, mine, field, messages));
    const common::GridArray shownHere = mine;
    common::GridArray others;
    EXPECT_TRUE(seeding::BuildScratchPad(t.there->session, round, u"A"_s, others, field, messages));
    const common::GridArray shownThere = others;
    others.set(padRow(others, "Ames"), seeding::padcol::Mark, true);
    EXPECT_EQ(seeding::StoreScratchPad(t.there->session, round, others, false, messages, &shownThere), 3);
    mine.set(padRow(mine, "Ames"), seeding::padcol::Alternate, true);
    mine.set(padRow(mine, "Bond"), seeding::padcol::Alternate, true);
    seeding::StoreScratchPad(t.here->session, round, mine, false, messages, &shownHere);
    messages.show(t.here->prompt);
    return t.rows(entriesOfThree) + u" told "_s + t.told();
}

// Declarations By Team: the other computer declares Ames S; the team's list read here has Ames A
// and Bond D typed.
QString declarationsByTeam(ListSaves& t)
{
    const qint64 team = t.add(u"Team"_s, {{"Team_abbr", "NOR"}, {"Team_name", "Northfield"}});
    eventOfThree(t, t.fourAthletes(team));
    const auto load = [team](Computer& c, common::GridArray& rows) {
        seeding::LoadTeamDeclarations(c.meet(), rows, team, u"Northfield"_s, seeding::DeclarationGender::Both,
                                      c.session.services());
    };
    const auto row = [](const common::GridArray& rows, const char* last) {
        for (int r = rows.firstRow(); r <= rows.lastRow(); ++r)
            if (rows.text(r, seeding::DeclarationColumn::Name).startsWith(QString::fromLatin1(last)))
                return r;
        ADD_FAILURE() << last << " is not listed";
        return rows.firstRow();
    };
    common::GridArray mine;
    common::GridArray others;
    load(*t.here, mine);
    load(*t.there, others);
    others.set(row(others, "Ames"), seeding::DeclarationColumn::Dec, u"S"_s);
    EXPECT_EQ(seeding::SaveTeamDeclarations(t.there->meet(), others), 3);
    mine.set(row(mine, "Ames"), seeding::DeclarationColumn::Dec, u"A"_s);
    mine.set(row(mine, "Bond"), seeding::DeclarationColumn::Dec, u"D"_s);
    QList<common::StoredElsewhere> refused;
    seeding::SaveTeamDeclarations(t.here->meet(), mine, &refused);
    return t.rows(entriesOfThree) + u" shown "_s + mine.text(row(mine, "Ames"), seeding::DeclarationColumn::Dec)
           + u" told "_s + common::StoredElsewhereText(refused, u"list"_s).replace(u'\r', u'/');
}

// The score reports' Age Criteria: the other computer stores 11 to 12; here 13 to 14 was set over
// the one range read, 0 to 109.
QString ageCriteria(ListSaves& t)
{
    const auto set = [](common::GridArray& criteria, int low, int high) {
        criteria.set(1, reports::AgeCriteria::Low, QString::number(low));
        criteria.set(1, reports::AgeCriteria::High, QString::number(high));
    };
    const common::GridArray shownHere = reports::LoadAgeCriteria(t.here->meet());
    const common::GridArray shownThere = reports::LoadAgeCriteria(t.there->meet());
    common::GridArray others = shownThere;
    set(others, 11, 12);
    EXPECT_TRUE(reports::StoreAgeCriteria(t.there->meet(), others, &shownThere));
    common::GridArray mine = shownHere;
    set(mine, 13, 14);
    QList<common::StoredElsewhere> refused;
    EXPECT_FALSE(reports::StoreAgeCriteria(t.here->meet(), mine, &shownHere, &refused));
    return t.rows(u"SELECT Low_age, High_age FROM Agegroup"_s) + u" shown "_s
           + mine.text(1, reports::AgeCriteria::Low) + u'-' + mine.text(1, reports::AgeCriteria::High) + u" told "_s
           + common::StoredElsewhereText(refused, QString()).replace(u'\r', u'/');
}

// Double Dual Meet: four teams; the other computer checks the first women's pairing; here the
// second was checked in the list read before.
QString dualPairings(ListSaves& t)
{
    for (const char* abbr : {"AAA", "BBB", "CCC", "DDD"})
        t.add(u"Team"_s, {{"Team_abbr", abbr}, {"Team_name", QString::fromLatin1(abbr) + u" High"_s}});
    const auto pairs = [](Computer& c) {
        const common::GridArray teams = run::scoring::BuildDualTeamList(c.meet(), c.session.MeetSettings());
        common::GridArray list = run::scoring::BuildDualPairList(teams);
        run::scoring::MarkStoredPairings(c.meet(), list, teams.rowCount());
        return list;
    };
    const common::GridArray shownHere = pairs(*t.here);
    const common::GridArray shownThere = pairs(*t.there);
    common::GridArray others = shownThere;
    others.set(1, run::scoring::PairColumn::Checked, true);
    EXPECT_TRUE(run::scoring::StoreDualPairings(t.there->meet(), others, &shownThere));
    common::GridArray mine = shownHere;
    mine.set(2, run::scoring::PairColumn::Checked, true);
    EXPECT_TRUE(run::scoring::StoreDualPairings(t.here->meet(), mine, &shownHere));
    return t.rows(u"SELECT d.team_gender, a.Team_abbr, b.Team_abbr FROM Dualteams d JOIN Team a ON a.Team_no = "
                  u"d.ateam_no JOIN Team b ON b.Team_no = d.bteam_no ORDER BY a.Team_abbr, b.Team_abbr"_s)
           + u" told "_s + t.told();
}

// Edit Event: an event of age groups 0-10 and 11-109; the other computer's editor stores 0-12 and
// 13-109; the editor open here has 0-11 and 12-109 set.
QString eventAgeGroups(ListSaves& t)
{
    const qint64 event = t.event({{"Multi_age", true}});
    t.add(u"Multiage"_s, {{"event_ptr", event}, {"low_age", 0}, {"high_age", 10}, {"Heats_infinal", "A"}});
    t.add(u"Multiage"_s, {{"event_ptr", event}, {"low_age", 11}, {"high_age", 109}, {"Heats_infinal", "A"}});
    struct Editor {
        setup::EventEditorFlags flags;
        std::unique_ptr<setup::EventEditor> editor;
    };
    const auto open = [event](Computer& c, Editor& e) {
        e.editor = std::make_unique<setup::EventEditor>(c.meet(), c.session.services(), c.prompt, e.flags);
        e.editor->EventPtr = event;
        EXPECT_TRUE(e.editor->Form_Activate()) << c.prompt.texts().join(u'|').toStdString();
        c.prompt.clear();
    };
    const auto groups = [](setup::EventEditor& e, int firstHigh) {
        e.form.multiAge = true;
        e.rules.multiAgeGroups.set(1, 1, u"0"_s);
        e.rules.multiAgeGroups.set(1, 2, QString::number(firstHigh));
        e.rules.multiAgeGroups.set(2, 1, QString::number(firstHigh + 1));
        e.rules.multiAgeGroups.set(2, 2, u"109"_s);
    };
    Editor mine;
    Editor others;
    open(*t.here, mine);
    open(*t.there, others);
    groups(*others.editor, 12);
    setup::EventField focus = setup::EventField::None;
    EXPECT_EQ(others.editor->cmdOk_Click(focus), setup::EventEditor::OkResult::SavedEdited);
    groups(*mine.editor, 11);
    EXPECT_EQ(mine.editor->cmdOk_Click(focus), setup::EventEditor::OkResult::SavedEdited);
    return t.rows(u"SELECT low_age, high_age FROM Multiage WHERE event_ptr = ? ORDER BY low_age"_s, {event})
           + u" told "_s + t.told();
}

// A round's winds as Preview / Adjust stores them: heats 1 and 2 read without a reading; the
// other computer stores +1.2 for heat 1; here +0.5 and -0.3 were set for heats 1 and 2.
QString windReadings(ListSaves& t)
{
    const qint64 event = t.event({});
    common::WindReadingArray shown;
    shown.redim(2);
    common::SaveHeatWindReading(t.there->meet(), qint32(event), 0, u"F"_s, 1, u"1.2"_s);
    common::WindReadingArray mine = shown;
    mine.set(1, u"0.5"_s);
    mine.set(2, u"-0.3"_s);
    QList<common::StoredElsewhere> refused;
    common::SaveWindReadings(mine, t.here->meet(), 2, qint32(event), 0, u"F"_s, &shown, &refused);
    return t.rows(u"SELECT Heat_no, wind_reading FROM Windreading ORDER BY Heat_no"_s) + u" shown "_s + mine.at(1).trimmed()
           + u" told "_s + common::StoredElsewhereText(refused).replace(u'\r', u'/');
}

// ---------------------------------------------------------------- the table

// A save that writes back a list, by its file under src/ and its function, as the scan names it.
struct ListSave {
    const char* function;
    const char* name;
    // Runs it as above; empty for a save that writes back no list another computer may have
    // changed since it was read (`why` says why).
    std::function<QString(ListSaves&)> run;
    const char* expected = nullptr;
    const char* why = nullptr;
};
void PrintTo(const ListSave& s, std::ostream* os) { *os << s.name; }

const ListSave listSaves[] = {
    {"crosscountry/ChuteRanks.cpp:saveList", "EnterRanks", enterRanks,
     "1|21 2|22 told Rank 1: another computer stored 21 Ames, Ann here meanwhile./Your 23 Chen, Ann was not stored; "
     "the list now shows what the meet holds."},
    {"crosscountry/ChuteTimes.cpp:saveOver", "EnterTimes", enterTimes,
     "1|1|960.00 1|2|970.00 told Rank 1: another computer stored 16:00.00 here meanwhile./Your 16:05.00 was not "
     "stored; the list now shows what the meet holds."},
    {"crosscountry/ChuteTimes.cpp:saveOver", "SelectTimes", selectTimes,
     "11|Ames|960.00 11|Chen|970.00 told Rank 1: another computer stored 21 16:00.00 here meanwhile./Your 22 16:05.00 "
     "was not stored; the list now shows what the meet holds."},
    {"crosscountry/ChuteTimes.cpp:saveOver", "Match", match,
     "1|Ames|996.44|996.44 2|Bond|1000.66|1000.66 3|Chen|1020.00|1020.00 told Rank 1: another computer stored "
     "16:36.44 here meanwhile./Your 16:50.00 was not stored; the list now shows what the meet holds."},
    {"crosscountry/ChuteTimes.cpp:saveOver", "MergeChutes", mergeChutes,
     "2|1|Dale|990.00 1|1|Bond|1015.00 1|2|Ames|1020.00 1|3|Chen|1020.00 told "},
    {"roster/RelayLegs.cpp:CopyLegs", "PrelimsToFinals", copyLegs,
     "F|1|Chen P|1|Ames P|2|Bond told Leg 1 of the finals: another computer stored 23 Chen, Ann here meanwhile./Your "
     "21 Ames, Ann was not stored; the relay now shows what the meet holds."},
    {"seeding/ScratchPad.cpp:StoreDeclarations", "DeclarationPad", declarationPad,
     "Ames|S|true|false Bond|D|false|false Chen||false|false told Ames, Ann: another computer stored S here "
     "meanwhile./Your A was not stored."},
    {"seeding/ScratchPad.cpp:StoreScratchPad", "ScratchPad", scratchPad,
     "Ames||true|false Bond||false|true Chen||false|false told Ames, Ann: another computer stored scratched here "
     "meanwhile./Your alternate was not stored."},
    {"seeding/DeclarationsByTeam.cpp:SaveTeamDeclarations", "DeclarationsByTeam", declarationsByTeam,
     "Ames|S|true|false Bond|D|false|false Chen||false|false shown S told Ames, Ann in 100m: another computer stored S "
     "here meanwhile./Your A was not stored; the list now shows what the meet holds."},
    {"reports/ScoreAgeCriteria.cpp:StoreAgeCriteria", "AgeCriteria", ageCriteria,
     "11|12 shown 11-12 told Age criteria: another computer stored 11-12 here meanwhile./Your 13-14 was not stored."},
    {"run/scoring/DualPairs.cpp:StoreDualPairings", "DualPairings", dualPairings, "F|AAA|BBB F|AAA|CCC told "},
    {"setup/EventEditor.cpp:saveEvent", "EventAgeGroups", eventAgeGroups,
     "0|12 13|109 told The age groups of event 3: another computer stored 0-12, 13-109 here meanwhile./Your 0-11, "
     "12-109 was not stored."},
    {"common/WindReadings.cpp:SaveWindReadings", "AdjustedWinds", windReadings,
     "1|1.2 2|-0.3 shown 1.2 told The wind of heat 1: another computer stored 1.2 here meanwhile./Your 0.5 was not "
     "stored; the heat now shows what the meet holds."},
    {"setup/SessionSchedule.cpp:renumberItems", "ScheduleOrders", {}, nullptr,
     "mends a session's line orders as it reads them, the lines read again inside its write: no list is shown first"},
    {"setup/TimeStandards.cpp:StoreStandardCell", "TimeStandard", {}, nullptr,
     "one standard's rows by their key, as its cell is left"},
    {"records/RecordsGrid.cpp:checkMark", "RecordMark", {}, nullptr, "one record's rows by their key, as its cell is left"},
    {"roster/AthleteEntries.cpp:guardedRowColChange", "EntryClicked", {}, nullptr,
     "one entry, entered or taken out as its cell is clicked"},
    {"roster/AthEntriesPanel.cpp:SaveAthleteEntries", "NewAthletesEntries", {}, nullptr,
     "writes only the entries the official changed, over the athlete's entries read inside its write"},
    {"crosscountry/TrackTablesCopy.cpp:copy", "UpdateTrackTables", {}, nullptr,
     "makes the race's entries from its ranks read inside its write, under the race's lock held alone"},
    {"seeding/EntryCopy.cpp:copyRows", "CopyEntries", {}, nullptr,
     "moves each ticked entry as the meet holds it inside the write, under the events' locks"},
    {"seeding/SeedingRun.cpp:randomSelect", "RandomSelection", {}, nullptr,
     "seeds the round from its entries read inside its write, under the round's lock"},
    {"roster/RelayEntries.cpp:RowColChange", "RelayDeclared", {}, nullptr,
     "one relay's declaration, as its cell is left"},
};

// The rows of a table walked with another computer's write.
template <std::size_t N>
std::vector<ListSave> walkedOf(const ListSave (&table)[N])
{
    std::vector<ListSave> walked;
    for (const ListSave& s : table)
        if (s.run)
            walked.push_back(s);
    return walked;
}

// ---------------------------------------------------------------- the scan

// The functions of the program that write back a list: that delete rows of a table of the meet and
// add rows to it (in their own code, or through a function of the same area they call, named once
// there), or that write each row of a list's declarations; a function that only calls such a one
// is that one's caller, not a save of its own.
QSet<QString> ListSaves::listSavesInTheCode(const QSet<QString>& meetTables)
{
    struct Function {
        QString body;
        QSet<QString> deleted, added;
    };
    QHash<QString, Function> functions; // by "area/File.cpp:name"
    QHash<QString, QStringList> defined; // "area:name" -> the keys of its definitions
    const QRegularExpression deleting(uR"(DELETE\s+(?:\*\s+)?FROM\s+(\w+))"_s, QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression adding(uR"re((?:insertValues|addNew)\(\s*(?:s\(|QStringLiteral\(|u)?"(\w+)"|INSERT\s+INTO\s+(\w+))re"_s,
                                    QRegularExpression::CaseInsensitiveOption);
    const QHash<QString, QString> texts = sources();
    for (auto text = texts.cbegin(); text != texts.cend(); ++text) {
        if (text.key().startsWith(u"platform/"_s))
            continue;
        const QHash<QString, QString> bodies = definitionsIn(text.value());
        for (auto body = bodies.cbegin(); body != bodies.cend(); ++body) {
            Function f{body.value(), {}, {}};
            for (const QRegularExpressionMatch& m : deleting.globalMatch(f.body))
                f.deleted.insert(m.captured(1).toLower());
            for (const QRegularExpressionMatch& m : adding.globalMatch(f.body))
                f.added.insert((m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)).toLower());
            const QString key = text.key() + u':' + body.key();
            functions.insert(key, f);
            defined[text.key().section(u'/', 0, 0) + u':' + body.key()] << key;
        }
    }
    const QRegularExpression call(uR"(\b(\w+)\s*\()"_s);
    const auto calledOf = [&](const QString& key) {
        QStringList called;
        const QString area = key.section(u'/', 0, 0);
        for (const QRegularExpressionMatch& m : call.globalMatch(functions[key].body)) {
            const QString name = m.captured(1);
            const QStringList definitions = defined.value(area + u':' + name);
            if (definitions.size() == 1 && definitions.first() != key)
                called << definitions.first();
        }
        return called;
    };
    const auto rewrites = [&](const Function& f, const QStringList& called) {
        QSet<QString> deleted = f.deleted;
        QSet<QString> added = f.added;
        for (const QString& g : called) {
            deleted.unite(functions[g].deleted);
            added.unite(functions[g].added);
        }
        return deleted.intersect(added).intersect(meetTables);
    };
    QSet<QString> found;
    QHash<QString, QStringList> callsOf;
    for (auto f = functions.cbegin(); f != functions.cend(); ++f) {
        callsOf[f.key()] = calledOf(f.key());
        if (!rewrites(f.value(), callsOf[f.key()]).isEmpty())
            found.insert(f.key());
    }
    // A caller of a save is not one of its own.
    QSet<QString> saves;
    for (const QString& f : found) {
        const bool caller = std::any_of(callsOf[f].cbegin(), callsOf[f].cend(), [&](const QString& g) {
            return found.contains(g) && !rewrites(functions[g], {}).isEmpty();
        });
        if (!caller)
            saves.insert(f);
    }
    // The declarations of a list's rows, each written again.
    const QRegularExpression declaring(uR"((Dec_stat|Scr_stat)\s*=\s*\?)"_s);
    for (auto f = functions.cbegin(); f != functions.cend(); ++f)
        if (declaring.match(f.value().body).hasMatch() && f.value().body.contains(u"lastRow()"_s))
            saves.insert(f.key());
    return saves;
}

TEST_F(ListSaves, EverySaveThatWritesBackAListIsInTheTable)
{
    QSet<QString> listed;
    for (const ListSave& s : listSaves)
        listed.insert(QString::fromLatin1(s.function));
    expectListed(listSavesInTheCode(meetTables()), listed, "saves that write back a list");
    for (const ListSave& s : listSaves)
        EXPECT_TRUE(s.run || s.why) << s.name << ": a save not walked says why no other computer's rows are at stake";
}

class ListSaveCase : public ListSaves, public ::testing::WithParamInterface<ListSave> {};

INSTANTIATE_TEST_SUITE_P(Saves, ListSaveCase, ::testing::ValuesIn(walkedOf(listSaves)),
                         [](const ::testing::TestParamInfo<ListSave>& info) { return std::string(info.param.name); });

TEST_P(ListSaveCase, KeepsWhatAnotherComputerStoredSinceTheListWasReadAndSaysSoOnce)
{
    const ListSave& s = GetParam();
    EXPECT_EQ(s.run(*this).toStdString(), std::string(s.expected));
}

// ---------------------------------------------------------------- the numbered adds

// Add Division: both lists read divisions 1 to 10 and offer 11; the other computer stores SO
// Sophomore, then this one FR Freshmen.
QString division(ListSaves& t)
{
    common::GridArray shown;
    const int offered =
        setup::FillDivisionsGrid(t.here->meet(), shown, setup::DivisionColumn::NumberKey, t.here->session.services().formats())
        + 1;
    setup::AddDivision(t.there->meet(), {u"SO"_s, u"Sophomore"_s}, t.there->session.MeetSettings());
    const int stored = setup::AddDivision(t.here->meet(), {u"FR"_s, u"Freshmen"_s}, t.here->session.MeetSettings());
    return t.rows(u"SELECT Div_no, Div_abbr, Div_name FROM Divisions WHERE Div_no > 10 ORDER BY Div_no"_s)
           + u" offered "_s + QString::number(offered) + u" stored "_s + QString::number(stored) + u" told "_s + t.told();
}

// Add Region: regions 1 to 4 read, 5 offered; the other computer stores CE Central, then this
// one WE West.
QString region(ListSaves& t)
{
    common::GridArray shown;
    const int offered = setup::FillRegionsGrid(t.here->meet(), shown, setup::RegionColumn::NumberKey) + 1;
    setup::AddRegion(t.there->meet(), {u"CE"_s, u"Central"_s});
    const int stored = setup::AddRegion(t.here->meet(), {u"WE"_s, u"West"_s});
    return t.rows(u"SELECT Reg_no, Reg_abbr, Reg_name FROM Regions WHERE Reg_no > 4 ORDER BY Reg_no"_s) + u" offered "_s
           + QString::number(offered) + u" stored "_s + QString::number(stored) + u" told "_s + t.told();
}

// The long jump's first conversion formula: both computers are offered letter A; the other
// stores Feet, then this one Inch.
QString conversion(ListSaves& t)
{
    const qint64 jump = t.event({{"Event_sex", "W"}, {"Event_stroke", "M"}, {"Event_dist", 0.0}, {"Trk_Field", "F"}});
    const auto offer = [](Computer& c) {
        common::GridArray grid;
        setup::LoadConversionGrid(c.meet(), c.session.services(), grid);
        QString message;
        const auto inputs = setup::ConversionInputsForRow(grid, 1, false, c.session.services().formats(), message);
        EXPECT_TRUE(inputs && inputs->adding) << message.toStdString();
        return inputs.value_or(setup::ConversionInputs{});
    };
    const setup::ConversionInputs mine = offer(*t.here);
    const setup::ConversionInputs others = offer(*t.there);
    setup::AddConversion(t.there->meet(), jump, others.letter, u"Feet"_s, u"*"_s, u"0.3048"_s, u"+"_s, u"0"_s,
                         t.there->session.services().formats());
    const setup::AddedConversion added = setup::AddConversion(t.here->meet(), jump, mine.letter, u"Inch"_s, u"*"_s,
                                                              u"0.0254"_s, u"+"_s, u"0"_s, t.here->session.services().formats());
    // What the preferences screen says once the list shows the formula.
    const QString said = added.letter == mine.letter
                             ? QString()
                             : setup::ConversionLetterTakenText(mine.eventLabel, mine.letter, added, u"Inch"_s);
    return t.rows(u"SELECT Conv_ltr, Conv_name FROM Conversions ORDER BY Conv_ltr"_s) + u" offered "_s + mine.letter
           + u" told "_s + t.told() + QString(said).replace(u'\r', u'/');
}

// Add Tag on the records screen: the meet's tag MEET is order 1, so 2 is offered; the other
// computer stores STATE as 2, then this one REGION.
QString recordTag(ListSaves& t)
{
    t.add(u"RecordTags"_s, {{"tag_order", 1}, {"tag_name", "MEET"}, {"tag_flag", "M"}});
    common::GridArray tags;
    records::LoadTagList(t.here->meet(), tags);
    const QString offered = QString::number(tags.text(tags.lastRow(), records::TagListColumn::Order).toInt() + 1);
    records::AddRecordTag(t.there->meet(), u"STATE"_s, offered, u"S"_s);
    const qint64 stored = records::AddRecordTag(t.here->meet(), u"REGION"_s, offered, u"R"_s);
    return t.rows(u"SELECT tag_order, tag_name FROM RecordTags ORDER BY tag_order, tag_ptr"_s) + u" offered "_s + offered
           + (stored == 0 ? u" refused"_s : u" stored"_s) + u" told "_s + t.told();
}

// Add Session: both editors offer session 1; the other stores Morning, then this one Evening.
QString session(ListSaves& t)
{
    const setup::SessionFields offered = setup::InitNewSess(t.here->meet(), {});
    setup::SessionFields morning = setup::InitNewSess(t.there->meet(), {});
    morning.title = u"Morning"_s;
    EXPECT_TRUE(setup::SaveSession(t.there->meet(), morning, {}, t.there->session.MeetSettings()).check.passed());
    setup::SessionFields evening = offered;
    evening.title = u"Evening"_s;
    const setup::SessionSaveResult saved = setup::SaveSession(t.here->meet(), evening, {}, t.here->session.MeetSettings());
    return t.rows(u"SELECT Sess_no, Sess_name FROM Session ORDER BY Sess_ptr"_s) + u" offered "_s + offered.number
           + u" told "_s + saved.check.message;
}

// Add Event: the meet's event 3 read, both editors offer 4; the other stores it, then this one.
QString event(ListSaves& t)
{
    t.event({});
    struct Editor {
        setup::EventEditorFlags flags;
        std::unique_ptr<setup::EventEditor> editor;
    };
    const auto open = [](Computer& c, Editor& e) {
        e.flags.AddingEvent = e.flags.FirstAddPending = true;
        e.editor = std::make_unique<setup::EventEditor>(c.meet(), c.session.services(), c.prompt, e.flags);
        EXPECT_TRUE(e.editor->Form_Activate()) << c.prompt.texts().join(u'|').toStdString();
        c.prompt.clear();
    };
    Editor mine;
    Editor others;
    open(*t.here, mine);
    open(*t.there, others);
    const QString offered = mine.editor->form.eventNo;
    setup::EventField focus = setup::EventField::None;
    EXPECT_EQ(others.editor->cmdOk_Click(focus), setup::EventEditor::OkResult::SavedAdded);
    EXPECT_EQ(mine.editor->cmdOk_Click(focus), setup::EventEditor::OkResult::Refused);
    return t.rows(u"SELECT Event_no FROM Event ORDER BY Event_no"_s) + u" offered "_s + offered + u" told "_s + t.told();
}

// Add Athlete, numbering athletes: Ames to Dale hold 21 to 24, so 25 is offered; the other computer
// stores Eddy as 25, then this one's OK checks Finn's.
QString athlete(ListSaves& t)
{
    t.fourAthletes(0);
    const QString offered = QString::number(common::GetMaxCompNo(t.here->meet()) + 1);
    roster::AthleteFields eddy;
    eddy.lastName = u"Eddy"_s;
    eddy.firstName = u"Ann"_s;
    eddy.sex = u"F"_s;
    eddy.teamNo = u"0"_s;
    eddy.compNo = QString::number(common::GetMaxCompNo(t.there->meet()) + 1);
    roster::FillPlaceholders(eddy);
    roster::WriteAthleteRecord(t.there->meet(), eddy, 0, t.there->session.services().formats());
    const roster::CompNoCheck check =
        roster::CheckCompNo(t.here->meet(), t.here->session.MeetSettings(), offered, u"F"_s, true, 0, true);
    return t.rows(u"SELECT Last_name, Comp_no FROM Athlete WHERE Comp_no > 24"_s) + u" offered "_s + offered
           + u" told "_s + check.message + t.told();
}

// A relay added on the relays screen: Arcadia's relay A in the 4x100; both screens offer B, and
// while this one's designator dialog shows it the other computer adds B.
QString relay(ListSaves& t)
{
    const qint64 team = t.add(u"Team"_s, {{"Team_abbr", "ARC"}, {"Team_name", "Arcadia"}});
    const qint64 relays = t.event({{"Ind_rel", "R"}, {"Event_dist", 400.0}, {"Relay_size", 4}});
    t.add(u"Relay"_s, {{"Event_ptr", relays}, {"Team_no", team}, {"Team_ltr", "A"}, {"Rel_sex", "F"}, {"Rel_age", 0}});
    const auto screen = [](Computer& c) {
        auto lists = std::make_unique<roster::RelayEntries>(c.meet(), c.session.services(), c.prompt);
        lists->multiUserMode = [] { return true; };
        lists->loggedInUserRow = [] { return 1; };
        lists->LoadRelayEvents();
        lists->BuildDivisionList();
        lists->SelectEvent(1);
        return lists;
    };
    const auto mine = screen(*t.here);
    const auto others = screen(*t.there);
    const auto asIs = [](const roster::DesignatorRequest& request) {
        roster::DesignatorAnswer answer;
        answer.cancelled = false;
        answer.letter = request.letter;
        return answer;
    };
    others->askDesignator = asIs;
    QString offered;
    mine->askDesignator = [&](const roster::DesignatorRequest& request) {
        offered = request.letter;
        EXPECT_TRUE(others->AddRelay(team).has_value());
        return asIs(request);
    };
    EXPECT_FALSE(mine->AddRelay(team).has_value());
    return t.rows(u"SELECT Team_ltr FROM Relay ORDER BY Team_ltr"_s) + u" offered "_s + offered + u" told "_s + t.told();
}

// A number or letter a new row is given, by the function the scan names: the walk of it as above,
// or why no other computer's add can meet it.
const ListSave numberedAdds[] = {
    {"setup/Divisions.cpp:AddDivision", "Division", division,
     "11|SO|Sophomore 12|FR|Freshmen offered 11 stored 12 told "},
    {"setup/screens/frmDivisionsSetup.cpp:cmdAdd_Click", "DivisionShown", {}, nullptr,
     "the number the Division dialog shows, which AddDivision takes as it writes: walked as Division"},
    {"setup/Regions.cpp:AddRegion", "Region", region, "5|CE|Central 6|WE|West offered 5 stored 6 told "},
    {"setup/screens/frmRegionsSetUp.cpp:cmdAdd_Click", "RegionShown", {}, nullptr,
     "the number the Region dialog shows, which AddRegion takes as it writes: walked as Region"},
    {"setup/ConversionFormulas.cpp:AddConversion", "Conversion", conversion,
     "A|Feet B|Inch offered A told Letter A of event 3 Women Long Jump: another computer stored Feet here "
     "meanwhile./Your Inch is stored as letter B."},
    {"setup/ConversionFormulas.cpp:ConversionInputsForRow", "ConversionShown", {}, nullptr,
     "the letter the formula dialog shows, which AddConversion takes as it writes: walked as Conversion"},
    {"records/screens/frmRecords.cpp:cmdAddTag_Click", "RecordTag", recordTag,
     "1|MEET 2|STATE offered 2 refused told "},
    {"setup/SessionEditor.cpp:InitNewSess", "Session", session,
     "1|Morning offered 1 told Session number already used by another session !"},
    {"setup/EventEditor.cpp:InitNewEvent", "Event", event,
     "3 4 offered 4 told Event number already used by another event !"},
    {"roster/screens/frmAthAddEdit.cpp:InitNewAth", "Athlete", athlete,
     "Eddy|25 offered 25 told Competitor number is already assigned to another athlete !"},
    {"roster/AthleteRecord.cpp:CheckCompNo", "AthleteChecked", {}, nullptr,
     "the number the athlete's OK checks, again inside its write: walked as Athlete"},
    {"roster/RelayEntries.cpp:AddRelay", "Relay", relay, "A B offered B told Relay already exists !"},
    {"roster/AthleteEntries.cpp:saveLegs", "EntryLeg", {}, nullptr,
     "the lowest free leg position, read inside the leg's write"},
    {"roster/AthleteEntries.cpp:FindFreeRelayLegSlot", "EntryLegOffered", {}, nullptr,
     "the position offered, which saveLegs takes again inside its write"},
    {"devices/GetTimesRows.cpp:RelayRowOfTeam", "TimedRelay", {}, nullptr,
     "a timed relay's letter, first free inside the times' write, under the round's lock"},
    {"seeding/PreviewPlacement.cpp:DropListEntry", "PreviewRelay", {}, nullptr,
     "a relay placed in the preview's own heats, under the seeding's lock"},
    {"interchange/EntriesImport.cpp:run", "ImportedNumbers", {}, nullptr,
     "numbers athletes from the highest read inside the import's write"},
    {"interchange/ResultsMerge.cpp:run", "MergedNumbers", {}, nullptr,
     "numbers athletes from the highest read inside the merge's write"},
    {"interchange/TeamAthleteImport.cpp:ImportAthleteRecords", "ImportedAthlete", {}, nullptr,
     "each athlete the next number after the one read inside the import's write"},
    {"run/CombineResults.cpp:CombineResults", "CombinedHeats", {}, nullptr,
     "the heats follow the target's highest, read inside the write under both events' locks"},
    {"setup/SessionSchedule.cpp:MoveScheduleLine", "ScheduleMove", {}, nullptr,
     "a line moved within its session, the last order read inside the move's write"},
    {"seeding/SeedTransfer.cpp:check", "TransferRange", {}, nullptr, "the range of event numbers a copy may name"},
    {"devices/TimerFiles.cpp:WriteTimerSchedule", "TimerSchedule", {}, nullptr,
     "a timing system's schedule file: heats counted, no row numbered"},
    {"reports/MeetSummaryRun.cpp:execute", "SummaryHeats", {}, nullptr, "a printout's count of heats"},
    {"labels/screens/frmLabelBarCodes.cpp:Form_Activate", "BarCodeRange", {}, nullptr,
     "the competitor numbers offered as a range to print"},
    {"labels/screens/frmMailRegLabels.cpp:frmMailRegLabels", "LabelRange", {}, nullptr,
     "the competitor numbers offered as a range to print"},
};

// The functions of the program that number or letter a new row: that read the highest stored value
// (SQL's MAX on a table of the meet, or the first row of a descending order), give a dialog's or a
// form's box the highest or last plus one, count on from the highest, or seek the first letter or
// position not taken. A function that only reads the highest and hands it back is its callers'.
QSet<QString> ListSaves::numberedAddsInTheCode(const QSet<QString>& meetTables)
{
    const QRegularExpression highestInSql(uR"re("([^"\n]*\bMAX\s*\([^"\n]*)")re"_s, QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression fromTable(uR"(\bFROM\s+(\w+))"_s, QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression patterns[] = {
        // the first row of a descending order
        QRegularExpression(uR"re(selectFirst\([^;]*?ORDER BY[^;"]*\bDESC\b)re"_s),
        // the highest or last plus one, shown
        QRegularExpression(uR"((?:\bdialog\.\w+\s*=|\bform\.\w+\s*=|\bf\.\w+\s*=|->setText\())"
                           uR"([^;]*\w*(?:highest|last|Highest|Last|Max|max)\w*[^;]*\+\s*1\b)"_s),
        // the first letter not taken
        QRegularExpression(uR"('A';[^;]*<=\s*u?'Z'[^{]*\{?[^}]*\bif\s*\(\s*!)"_s),
        // the first position not taken
        QRegularExpression(uR"(for\s*\([^;]*=\s*1;[^;]*<=[^;]*;[^)]*\)\s*\{?\s*if\s*\(\s*!\s*(?:taken|used|held))"_s),
        // counting on from the highest
        QRegularExpression(uR"(\+\+\s*(?:m_)?(?:max|highest|last)\w*)"_s, QRegularExpression::CaseInsensitiveOption),
    };
    const QRegularExpression writes(uR"(addNew\(|insertValues\(|INSERT\s+INTO|\.execute\(|\.update\(\))"_s);
    struct Function {
        QString body;
        bool readsHighest = false; // and nothing more of what is looked for
        bool numbers = false;
    };
    QHash<QString, Function> functions; // by "area/File.cpp:name"
    QHash<QString, int> definitions;    // how many functions of the program have a name
    const QHash<QString, QString> texts = sources();
    for (auto text = texts.cbegin(); text != texts.cend(); ++text) {
        if (text.key().startsWith(u"platform/"_s))
            continue;
        const QHash<QString, QString> bodies = definitionsIn(text.value());
        for (auto body = bodies.cbegin(); body != bodies.cend(); ++body) {
            Function f{body.value()};
            for (const QRegularExpressionMatch& m : highestInSql.globalMatch(f.body)) {
                const QRegularExpressionMatch table = fromTable.match(m.captured(1));
                if (!table.hasMatch() || meetTables.contains(table.captured(1).toLower()))
                    f.readsHighest = true;
            }
            for (std::size_t p = 0; p < std::size(patterns); ++p)
                if (patterns[p].match(f.body).hasMatch())
                    (p == 0 ? f.readsHighest : f.numbers) = true;
            functions.insert(text.key() + u':' + body.key(), f);
            ++definitions[body.key()];
        }
    }
    QSet<QString> found;
    for (auto f = functions.cbegin(); f != functions.cend(); ++f) {
        if (!f->readsHighest && !f->numbers)
            continue;
        const QString name = f.key().section(u':', 1);
        if (f->readsHighest && !f->numbers && !writes.match(f->body).hasMatch() && definitions.value(name) == 1) {
            const QRegularExpression call(u"\\b"_s + name + uR"(\s*\()"_s);
            QSet<QString> callers;
            for (auto g = functions.cbegin(); g != functions.cend(); ++g)
                if (g.key() != f.key() && call.match(g->body).hasMatch())
                    callers.insert(g.key());
            if (!callers.isEmpty()) {
                found.unite(callers);
                continue;
            }
        }
        found.insert(f.key());
    }
    return found;
}

TEST_F(ListSaves, EveryAddThatNumbersANewRowIsInTheTable)
{
    QSet<QString> listed;
    for (const ListSave& s : numberedAdds) {
        listed.insert(QString::fromLatin1(s.function));
        EXPECT_TRUE(s.run || s.why) << s.name << ": an add not walked says why no other computer's add meets it";
    }
    expectListed(numberedAddsInTheCode(meetTables()), listed, "adds that number or letter a new row");
}

class NumberedAddCase : public ListSaves, public ::testing::WithParamInterface<ListSave> {};

INSTANTIATE_TEST_SUITE_P(Adds, NumberedAddCase, ::testing::ValuesIn(walkedOf(numberedAdds)),
                         [](const ::testing::TestParamInfo<ListSave>& info) { return std::string(info.param.name); });

TEST_P(NumberedAddCase, TakesItsNumberInsideTheWriteOrRefusesTheClashOnce)
{
    const ListSave& s = GetParam();
    EXPECT_EQ(s.run(*this).toStdString(), std::string(s.expected));
}

} // namespace
} // namespace velmora::test
