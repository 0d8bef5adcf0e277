// The medal count over a small meet: places, judges' places, relay genders, the ranking of the
// teams in each block, the rows written and the printout read back.
#include "EntriesReportFixture.h"

#include "reports/MedalCount.h"
#include "support/PdfText.h"

using namespace Qt::StringLiterals;
using namespace velmora;
using reports::MedalCountOutcome;

namespace {

// Puts teams, athletes and results into the fixture's meet and checks the medals at two levels:
// CountMedals() called directly on rows, and count(), which goes through the whole run and leaves
// rows in medalcount and a PDF.
class MedalCountTest : public test::EntriesReportFixture {
protected:
    // Fills the inputs afresh on each call, so options changed between two calls take effect. Many
    // of them are pointers to fixture members, which outlive the call. With the default name a
    // second run in the same test uses the same PDF path.
    MedalCountOutcome count(const QString& pdfName = u"medals"_s)
    {
        reports::MedalCountInputs in;
        in.options = &o;
        in.meet = &meet;
        in.reports = &reportDb;
        in.services = &services;
        in.labels = &labels;
        in.header.MeetDatabasePath = printing.MeetDatabasePath;
        in.header.Meet = services.values;
        in.header.Formats = services.systemFormats;
        in.printing = &printing;
        in.control = &control;
        in.prompt = &prompt();
        in.form = &form;
        in.pdfFile = pdf(pdfName);
        return run.cmdOk_Click(in);
    }
    // "block|team|gold silver bronze total" in the order of Score_seq.
    QStringList rowsWritten()
    {
        QStringList out;
        for (const db::Row& r : reportDb.select(u"SELECT * FROM medalcount ORDER BY Score_seq"_s))
            out << r.text(u"page_title"_s) + u'|' + r.text(u"team_name"_s) + u'|' + r.text(u"gold_cnt"_s) + u' '
                       + r.text(u"silver_cnt"_s) + u' ' + r.text(u"bronze_cnt"_s) + u' ' + r.text(u"total_cnt"_s);
        return out;
    }
    // `n` finishers of the team in new events, each at `place`.
    void medals(qint64 teamNo, int n, int place, const char* sex = "M")
    {
        // One runner takes all n places, in events numbered on from m_eventNo: a first call with n
        // = 2 uses 101 and 102, and the next call goes on at 103.
        const qint64 runner = athlete(u"Runner"_s, u"Pat"_s, teamNo, {{"Ath_Sex", sex}});
        for (int k = 0; k < n; ++k)
            entry(event({{"Event_no", ++m_eventNo}}), runner, {{"Fin_place", place}});
    }

    reports::MedalCountOptions o;
    reports::MedalCountRun run;
    int m_eventNo = 100;
};

TEST_F(MedalCountTest, PlacesJudgesPlacesAndRelayGendersCount)
{
    const qint64 hawks = team(u"HAWKS TRACK"_s, u"HAWK"_s);
    const qint64 woman = athlete(u"Ames"_s, u"Ann"_s, hawks, {{"Ath_Sex", "F"}});
    const qint64 other = athlete(u"Best"_s, u"Bo"_s, hawks, {{"Ath_Sex", "X"}});
    const qint64 dash = event();
    const qint64 mixed = event({{"Event_no", 8}, {"Ind_rel", "R"}, {"Event_gender", "X"}, {"Event_sex", "X"}});
    const qint64 women = event({{"Event_no", 9}, {"Ind_rel", "R"}, {"Event_gender", "F"}, {"Event_sex", "W"}});
    // A judges' place that is set wins over the place: 2 with judges 5 gives nothing, 7 with
    // judges 1 gives a gold. A relay in a mixed event goes by its Rel_sex and counts for nothing
    // without one; in the women's event it counts for the women even with Rel_sex M.
    struct Case {
        const char* what;
        std::function<void()> add;
        // Gold, silver and bronze for all genders, then for women, then for men. A silver of a
        // men's relay is thus a 1 at index 1 and another at index 7.
        std::array<int, 9> counts;
    } cases[] = {
        {"place 2, judges 5: none", [&] { entry(dash, woman, {{"Fin_place", 2}, {"Fin_jdplace", 5}}); }, {}},
        {"place 7, judges 1: gold", [&] { entry(dash, woman, {{"Fin_place", 7}, {"Fin_jdplace", 1}}); },
         {1, 0, 0, 1, 0, 0, 0, 0, 0}},
        {"sex X: all genders only", [&] { entry(dash, other, {{"Fin_place", 3}}); }, {0, 0, 1, 0, 0, 0, 0, 0, 0}},
        {"missing athlete: none", [&] { entry(dash, 9999, {{"Fin_place", 1}}); }, {}},
        {"mixed relay: its own sex", [&] { relay(mixed, hawks, u"A"_s, {{"Fin_place", 2}, {"Rel_sex", "M"}}); },
         {0, 1, 0, 0, 0, 0, 0, 1, 0}},
        {"women's relay: women", [&] { relay(women, hawks, u"A"_s, {{"Fin_place", 1}, {"Rel_sex", "M"}}); },
         {1, 0, 0, 1, 0, 0, 0, 0, 0}},
        {"mixed relay without sex: none", [&] { relay(mixed, hawks, u"B"_s, {{"Fin_place", 1}}); }, {}},
    };
    for (const Case& c : cases) {
        // Entries and relays are emptied for each case, while the team, athletes and events stay,
        // since the cases use the numbers taken above.
        meet.execute(u"DELETE FROM Entry"_s);
        meet.execute(u"DELETE FROM Relay"_s);
        c.add();
        QHash<qint64, db::Row> athletes, events;
        for (const db::Row& a : meet.select(u"SELECT * FROM Athlete"_s))
            athletes.insert(a.toLong(u"Ath_no"_s), a);
        for (const db::Row& e : meet.select(u"SELECT * FROM Event"_s))
            events.insert(e.toLong(u"Event_ptr"_s), e);
        reports::TeamMedals m;
        reports::CountMedals(m, meet.select(u"SELECT * FROM Entry"_s), u"I"_s, athletes, events);
        reports::CountMedals(m, meet.select(u"SELECT * FROM Relay"_s), u"R"_s, athletes, events);
        std::array<int, 9> got{};
        // Without a medal there is no team row to read, and `got` keeps its zeros. Column 0 holds
        // the team number, so count k lies in column k + 1.
        if (m.teamCount > 0)
            for (int k = 0; k < 9; ++k)
                got[size_t(k)] = m.rows.value(1, k + 1).toInt();
        EXPECT_EQ(got, c.counts) << c.what;
    }
}

TEST_F(MedalCountTest, ATeamNumberedZeroKeepsItsMedals)
{
    // Both stay empty: the relay rows below count by their own Rel_sex although event 0 is not
    // found.
    QHash<qint64, db::Row> athletes, events;
    reports::TeamMedals m;
    const auto relayRow = [](qint64 teamNo, int place) {
        return db::Row({u"Team_no"_s, u"Rel_sex"_s, u"Event_ptr"_s, u"Fin_place"_s, u"Fin_jdplace"_s},
                       {teamNo, u"F"_s, 0, place, 0});
    };
    // Teams get rows in the order in which they first appear, 0 and then 5, and the third relay
    // has to find its way back to row 1. A search that took 0 for an unused row would lose or
    // split that team's medals.
    reports::CountMedals(m, {relayRow(0, 1), relayRow(5, 2), relayRow(0, 3)}, u"R"_s, athletes, events);
    ASSERT_EQ(m.teamCount, 2);
    EXPECT_EQ(m.rows.value(1, 0).toInt(), 0);
    EXPECT_EQ(m.rows.value(1, 1).toInt(), 1);
    EXPECT_EQ(m.rows.value(1, 3).toInt(), 1);
    EXPECT_EQ(m.rows.value(2, 0).toInt(), 5);
    EXPECT_EQ(m.rows.value(2, 2).toInt(), 1);
    // Each number is padded to four digits, so that keys compared as text sort like numbers: 9 as
    // 0009 stays below 12 as 0012.
    EXPECT_EQ(reports::MedalKey(3, 0, 12), u"000300000012"_s);
}

TEST_F(MedalCountTest, BlocksRankTeamsByGoldsSilversBronzesThenName)
{
    // Entered in capitals, the name comes out as 'Hawks' in the rows below.
    const qint64 hawks = team(u"HAWKS"_s, u"HAWK"_s);
    const qint64 owls = team(u"Owls"_s, u"OWL"_s);
    const qint64 bears = team(u"Bears"_s, u"BEAR"_s);
    const qint64 lynx = team(u"Lynx"_s, u"LYNX"_s);
    medals(hawks, 1, 1);         // 1-0-0
    medals(owls, 9, 2);          // 0-9-0
    medals(bears, 1, 1, "F");    // 1-0-0, a woman: ties the Hawks overall, after them by name
    medals(lynx, 1, 3);
    medals(9999, 1, 1);          // a team that is not in the meet: counted, never printed
    o.genders = {true, true, true};
    o.separatePages = true;
    ASSERT_EQ(count(), MedalCountOutcome::Printed) << prompt().texts().join(u'|').toStdString();
    // The nine silvers of the Owls rank below a single gold. A team without a medal in a block has
    // no row there, so Bears stands alone under Women.
    EXPECT_EQ(rowsWritten(), (QStringList{u"Combined: Men + Women|Bears|1 0 0 1"_s, u"Combined: Men + Women|Hawks|1 0 0 1"_s,
                                          u"Combined: Men + Women|Owls|0 9 0 9"_s, u"Combined: Men + Women|Lynx|0 0 1 1"_s,
                                          u"Women|Bears|1 0 0 1"_s, u"Men|Hawks|1 0 0 1"_s, u"Men|Owls|0 9 0 9"_s,
                                          u"Men|Lynx|0 0 1 1"_s}));
    // Score_seq runs on through the three blocks, and team 9999 uses up no number: eight rows,
    // highest number 8.
    EXPECT_EQ(reportDb.selectFirst(u"SELECT MAX(Score_seq) AS n FROM medalcount"_s)->toInt(u"n"_s), 8);
    const auto parameters = reportDb.selectFirst(u"SELECT rept_title, sep_pages FROM parameters"_s);
    EXPECT_EQ(parameters->text(u"rept_title"_s), u"Medal Count"_s);
    EXPECT_TRUE(parameters->toBool(u"sep_pages"_s));
    const QString text = test::pdfText(pdf(u"medals"_s));
    for (const char* expected : {"Medal Count", "Combined: Men + Women", "Women", "Men", "Bears", "Hawks", "Owls", "Gold",
                                 "Silver", "Bronze", "Total"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << '\n' << text.toStdString();
    // The first 'Bears' comes before the first 'Owls', as in the rows, so the printout keeps their
    // order.
    EXPECT_LT(text.indexOf(u"Bears"_s), text.indexOf(u"Owls"_s));

    // 2-3-0 ranks above 2-2-9.
    meet.execute(u"DELETE FROM Entry"_s);
    medals(hawks, 2, 1);
    medals(hawks, 2, 2);
    medals(hawks, 9, 3);
    medals(owls, 2, 1);
    medals(owls, 3, 2);
    o.genders = {true, false, false};
    ASSERT_EQ(count(), MedalCountOutcome::Printed);
    // Hawks have 13 medals against 5 and still come second: the golds tie at 2, then 3 silvers
    // beat 2. The exact list also shows that the rows of the run before are gone.
    EXPECT_EQ(rowsWritten(), (QStringList{u"Combined: Men + Women|Owls|2 3 0 5"_s, u"Combined: Men + Women|Hawks|2 2 9 13"_s}));
}

TEST_F(MedalCountTest, NoMedalsAndNoBoxesAreTold)
{
    const qint64 hawks = team(u"Hawks"_s, u"HAWK"_s);
    EXPECT_EQ(count(), MedalCountOutcome::NoMedals);
    EXPECT_EQ(prompt().texts().back(), u"No teams have any medal places !"_s);
    EXPECT_TRUE(form.calls.contains(u"caption:"_s)); // the buttons come back

    medals(hawks, 1, 1);
    // With no block chosen the run still ends as Printed, though it writes no rows; NoMedals is
    // kept for a meet without medal places.
    o.genders = {false, false, false};
    EXPECT_EQ(count(), MedalCountOutcome::Printed);
    EXPECT_TRUE(rowsWritten().isEmpty());
}

} // namespace
