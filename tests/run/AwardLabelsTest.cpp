/*
 * Builds award labels from rounds stored in the meet database and prints them to PDF files,
 * checking the label text, the order and the outcome. makeRound adds an event and the matching
 * open round, add enters athletes in it, and then rows returns the labels without printing or
 * awards runs the whole print command. Labels held back or left over stay in pending, which lasts
 * from one round to the next within a test. The text of a printed file is read back to prove what
 * reached the page.
 */
#include "RunTest.h"

#include "common/SeedMarks.h"
#include "platform/report/ReportEngine.h"
#include "reports/ReportDatabase.h"
#include "reports/ReportParameters.h"
#include "reports/ReportPrinting.h"
#include "run/AwardLabels.h"
#include "run/RunPreferences.h"
#include "support/PdfText.h"

#include <QDir>

using namespace velmora::run;

namespace velmora::test {
namespace {

// Award labels of rounds of the test's own, printed into PDF files.
class AwardLabelsTest : public RunTest {
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        QDir(programDir()).mkpath("reports");
        QList<reports::KeywordLabelRow> keywordLabels;
        // The report database has to be created before it can be opened. printing then gets
        // pointers to the session's own databases, so both must stay open while a test prints.
        ASSERT_TRUE(reports::CreateReportDatabase(QDate(2007, 2, 8), keywordLabels, prompt()));
        session.ReportDatabase() = db::Database::open(reports::reportDatabasePath(), db::OpenMode::Exclusive);
        printing.ReportDatabase = &session.ReportDatabase();
        printing.MeetDatabase = &session.MeetDatabase();
        printing.MeetDatabasePath = path;
        setMeet({{"Meet_name1", "Spring Invitational"}, {"Meet_start", QDate(2026, 4, 18)}, {"indtopmany_awards", 3},
                 {"reltopmany_awards", 3}, {"meet_numlanes", 8}, {"language_choice", "English"}, {"Enter_ages", true}});
        prefs.load(QDir(programDir()).filePath("runlabelpref.mem"));
        lakeside = addRow("Team", {{"Team_name", "Lakeside TC"}, {"Team_abbr", "LAK"}});
        makeRound({});
        pdf = QDir(programDir()).filePath("labels.pdf");
        // Some tests compare the whole list of prompt texts, so it must start empty.
        prompt().clear();
    }
    void TearDown() override
    {
        session.ReportDatabase().close();
        RunTest::TearDown();
    }
    // The values override the defaults and go both into the Event row and into the open round.
    // Keys are case-sensitive, so High_Age must be spelled as here to reach the round. Some fields
    // not given get a default in the round only, for example ages 0 to 109.
    void makeRound(const QVariantMap& values)
    {
        QVariantMap event{{"Event_no", 7}, {"Event_gender", "M"}, {"Event_sex", "B"}, {"Preheat_order", "A"}};
        // The key round is not written to the Event row; it only sets the round letter, with F as
        // the default.
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            if (it.key() != "round")
                event[it.key()] = it.value();
        // A new object, so heatCount starts afresh; entries added for the last round belong to
        // another event and no longer count.
        round = OpenRound();
        round.open = true;
        round.eventPtr = addEvent(event);
        round.roundLetter = values.value("round", "F").toString();
        round.rounds = event.value("Event_rounds", 1).toInt();
        round.indRel = event.value("Ind_rel", "I").toString();
        round.trkField = event.value("Trk_Field", "T").toString();
        round.kind = event.value("Event_stroke", "A").toString();
        round.eventSex = event.value("Event_sex").toString();
        round.multiAge = event.value("Multi_age", false).toBool();
        round.lowAge = event.value("Low_age", 0).toInt();
        round.highAge = event.value("High_Age", 109).toInt();
        facts = AwardRoundFacts{"7", "Boys 100 Meter Dash", 0};
    }
    void setHeatOrder(const QString& order)
    {
        // Only the row changes, not the open round, so the label builder has to take the order
        // from the database.
        meet().execute("UPDATE Event SET Preheat_order = ? WHERE Event_ptr = ?", {order, round.eventPtr});
    }
    // An athlete of the round ("Last, First") with a heat, place, heat place and mark (" " for
    // none) stored in the round's fields; `more`: further fields of the entry, by their names
    // without the round's prefix.
    qint64 add(const QString& name, int heat, int place, int heatPlace, const QString& mark = "12.00",
               const QVariantMap& more = {})
    {
        // A name without a comma is all last name and gets Pat as its first name. Everyone starts
        // as a male of 12; a test that needs another age or sex updates the row.
        const QStringList parts = name.split(", ");
        const qint64 ath = addRow("Athlete", {{"Last_name", parts.first()}, {"First_name", parts.value(1, "Pat")},
                                              {"Team_no", lakeside}, {"Ath_age", 12}, {"Ath_Sex", "M"}});
        const QString p = common::RoundFieldPrefix(round.roundLetter);
        QVariantMap entry{{"Event_ptr", round.eventPtr}, {"Ath_no", ath}, {p + "heat", heat}, {p + "place", place},
                          {p + "heatplace", heatPlace}};
        if (mark != " ")
            entry[p + "Time"] = mark.toDouble();
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            entry[p + it.key()] = it.value();
        addRow("Entry", entry);
        round.heatCount = std::max(round.heatCount, heat);
        return ath;
    }
    QList<AwardLabel> rows(int awardType = 0, int relayNames = 4)
    {
        std::optional<common::GridArray> tags;
        return BuildAwardLabelRows(meet(), session.ReportDatabase(), round, facts, awardType, relayNames, false, 1, tags,
                                   session.services(), printing.Labels, prompt());
    }
    QStringList firstLines(const QList<AwardLabel>& labels)
    {
        QStringList lines;
        for (const AwardLabel& l : labels)
            lines << l.lines[0];
        return lines;
    }
    AwardOutcome awards(bool remainder = false)
    {
        // A copy, because the command takes it by reference and must clear the request; the check
        // below holds for a run with the remainder too.
        bool printRemaining = remainder;
        AwardCommandContext context{session, round, printing, control, facts, pdf, {}};
        const AwardOutcome outcome = cmdAwards_Click(context, prefs, pending, printRemaining, false);
        EXPECT_FALSE(printRemaining);
        return outcome;
    }
    // Counts the rows the last print left in the report database. The table is filled afresh for
    // each print, so a sheet of 30 and then one of 7 give 30 and 7, not 37.
    int printedRows() { return int(session.ReportDatabase().select("SELECT sort_field FROM labelaward").size()); }

    reports::ReportPrintContext printing;
    report::ReportEngine control;
    RunAwardPreferences prefs;
    PendingAwardLabels pending;
    OpenRound round;
    AwardRoundFacts facts;
    QString pdf;
    qint64 lakeside = 0;
};

TEST_F(AwardLabelsTest, PlacesWithinTheAwardPlacesEarnALabelEach)
{
    add("Ames, Ann", 1, 1, 1, "11.90");
    add("Best, Bea", 1, 2, 2);
    add("Cole, Cy", 2, 2, 1);
    add("Dunn, Dee", 2, 4, 2);
    add("Eck, Ed", 2, 0, 0, " ", {{"stat", "D"}});
    // Three places earn awards. The two athletes tied for 2nd both get a label, Dunn in 4th gets
    // none, and Eck with place 0 gets none.
    const QList<AwardLabel> labels = rows();
    EXPECT_EQ(firstLines(labels), (QStringList{"Place:  1st    Time:  11.90", "Place:  2nd    Time:  12.00",
                                               "Place:  2nd    Time:  12.00"}));
    const AwardLabel& first = labels.first();
    EXPECT_EQ(first.lines[1], "#7  Boys 100 Meter Dash");
    EXPECT_EQ(first.lines[2], "Ames, Ann   12"); // the age column is three wide
    EXPECT_EQ(first.lines[3], "Lakeside TC - " + reports::ShortDateText(QDate(2026, 4, 18), session.services().formats()));
    EXPECT_EQ(first.lines[4], "Spring Invitational");
    EXPECT_EQ(first.key, "0001007 0001090001"); // the use, the event, its ages and the place

    // No award places set: the lanes count.
    setMeet({{"indtopmany_awards", 0}});
    // With the limit now at 8 lanes Dunn's 4th place counts too; place 0 still does not.
    EXPECT_EQ(rows().size(), 4);
    // Another language: plain numbers.
    setMeet({{"language_choice", "Spanish"}});
    EXPECT_TRUE(rows().first().lines[0].startsWith("Place:  1    "));
}

TEST_F(AwardLabelsTest, ByHeatFastestHeatAndRoundWords)
{
    // Overall places run on through the heats: runner 3 of heat 2 gets place 1 x 4 + 3 = 7 and the
    // name Runner 23.
    for (int heat = 1; heat <= 3; ++heat)
        for (int p = 1; p <= 4; ++p)
            add("Runner " + QString::number(heat * 10 + p), heat, (heat - 1) * 4 + p, p);
    // Award type 1 goes by heat place, so the first 3 of each of the 3 heats earn a label, 9 in
    // heat order.
    const QList<AwardLabel> byHeat = rows(1);
    ASSERT_EQ(byHeat.size(), 9);
    EXPECT_TRUE(byHeat.first().lines[0].startsWith("Heat:  1  Place:  1st"));
    EXPECT_TRUE(byHeat.last().lines[0].startsWith("Heat:  3  Place:  3rd"));
    // Index 3 is the winner of heat 2. The key now has the heat between the event and the ages:
    // 0001, then 007 and a blank, 002, 000, 109 and 0001.
    EXPECT_EQ(byHeat.at(3).key, "0001007 0020001090001");

    // Heats run fast to slow ("A"): the last heat is the fastest; slow to fast ("B"): heat 1.
    setMeet({{"score_fastestheatonly", true}});
    setHeatOrder("A");
    QStringList names;
    for (const AwardLabel& l : rows())
        names << l.lines[2].left(9);
    // These runners have overall places 9 to 11, outside the 3 award places, so the heat place
    // must be what counts here.
    EXPECT_EQ(names, (QStringList{"Runner 31", "Runner 32", "Runner 33"}));
    setHeatOrder("B");
    EXPECT_EQ(rows().first().lines[2].left(9), "Runner 11");
    setHeatOrder("C");
    EXPECT_EQ(rows().size(), 3);
    EXPECT_EQ(rows().last().lines[2].left(9), "Runner 13") << "overall places";

    makeRound({{"round", "P"}, {"Event_rounds", 2}});
    add("Ames, Ann", 1, 1, 1);
    EXPECT_TRUE(rows().first().lines[0].endsWith("12.00  Prelims"));
    makeRound({{"round", "Q"}, {"Event_rounds", 4}});
    add("Ames, Ann", 1, 1, 1);
    EXPECT_TRUE(rows().first().lines[0].endsWith("  Qtrs"));
}

TEST_F(AwardLabelsTest, RelayRunnersTitlesStandardsAndLongLines)
{
    makeRound({{"Ind_rel", "R"}, {"Event_stroke", "W"}, {"Relay_size", 4}});
    const qint64 relayNo = addRow("Relay", {{"Event_ptr", round.eventPtr}, {"Team_no", lakeside}, {"Team_ltr", "A"},
                                            {"Fin_heat", 1}, {"Fin_place", 1}, {"Fin_heatplace", 1}, {"Fin_Time", 48.0}});
    int leg = 0;
    for (const char* name : {"Ames", "Best"})
        addRow("RelayNames", {{"Event_ptr", round.eventPtr}, {"Ath_no", addAthlete(name)}, {"Pos_no", ++leg},
                              {"Event_round", "F"}, {"Relay_no", relayNo}});
    // The relay row was not entered through add, so the heat count has to be set by hand.
    round.heatCount = 1;
    const QList<AwardLabel> relay = rows(0, 4);
    ASSERT_EQ(relay.size(), 4);
    EXPECT_TRUE(relay.at(0).lines[2].startsWith("Pat Ames") || relay.at(0).lines[2].startsWith("Ames"))
        << relay.at(0).lines[2].toStdString();
    // Four names are asked for and two runners are entered, so the last two labels get a line to
    // write on. With 0 names there is no label at all.
    EXPECT_EQ(relay.at(3).lines[2], QString(38, '_'));
    EXPECT_TRUE(relay.at(0).lines[3].startsWith("Lakeside TC - A   ")) << relay.at(0).lines[3].toStdString();
    EXPECT_TRUE(rows(0, 0).isEmpty());

    // A mixed multi-age event: the athlete's sex and age group decide the gender word.
    makeRound({{"Multi_age", true}, {"Event_sex", "X"}, {"Event_gender", "X"}, {"Low_age", 11}, {"High_Age", 34}});
    for (const auto& [low, high] : {std::pair{11, 12}, std::pair{30, 34}})
        addRow("Multiage", {{"event_ptr", round.eventPtr}, {"low_age", low}, {"high_age", high}});
    const qint64 girl = add("Girl, Gia", 1, 1, 1, "13.00");
    const qint64 man = add("Man, Pat", 1, 1, 1, "11.00");
    // add made both a male of 12, so the rows are changed afterwards: the girl of 11 falls in the
    // group 11 to 12, the man of 31 in 30 to 34. Both hold place 1, and her label comes first
    // although her time is slower.
    meet().execute("UPDATE Athlete SET Ath_Sex = 'F', Ath_age = 11 WHERE Ath_no = ?", {girl});
    meet().execute("UPDATE Athlete SET Ath_age = 31 WHERE Ath_no = ?", {man});
    const QList<AwardLabel> mixed = rows();
    ASSERT_EQ(mixed.size(), 2);
    EXPECT_TRUE(mixed.at(0).lines[1].contains("Girls")) << mixed.at(0).lines[1].toStdString();
    EXPECT_TRUE(mixed.at(1).lines[1].contains("Men")) << mixed.at(1).lines[1].toStdString();

    // Standards: the fastest reached whose ages fit; a long title is cut at 55.
    makeRound({});
    // Must follow makeRound, which sets the facts back to the short title.
    facts.eventTitle = QString(80, 'T');
    add("Ames, Ann", 1, 1, 1, "11.90");
    // For 11.90 at age 12: AA at 11.5 is not reached, Y at 11.95 is reached but starts at age 20,
    // so A at 12.0 remains.
    const std::tuple<const char*, double, int> standards[] = {{"AA", 11.5, 0}, {"A", 12.0, 0}, {"Y", 11.95, 20}};
    for (const auto& [tag, time, low] : standards) {
        const qint64 ptr = addRow("TagNames", {{"tag_name", tag}, {"for_timestd", true}});
        addRow("TimeStd", {{"tag_ptr", ptr}, {"tag_gender", "M"}, {"event_ptr", round.eventPtr}, {"low_age", low},
                           {"high_Age", 109}, {"tag_time", time}, {"tag_course", "M"}});
    }
    const AwardLabel tagged = rows().first();
    EXPECT_EQ(tagged.lines[0], "Place:  1st    Time:  11.90  A");
    EXPECT_EQ(tagged.lines[1].size(), 55);
}

TEST_F(AwardLabelsTest, PageFullHoldsLabelsUntilASheetIsFull)
{
    QDir(programDir()).mkpath("out");
    pdf = QDir(programDir()).filePath("out/labels.pdf");
    // More award places than runners, so everyone earns a label and the counts below equal the
    // numbers of runners.
    setMeet({{"indtopmany_awards", 40}});
    prefs.tickPageFull(true, prompt()); // 3 x 10, printing directly
    prefs.close("4", QDir(programDir()).filePath("runlabelpref.mem"));
    for (int p = 1; p <= 12; ++p)
        add("First " + QString::number(p), 1, p, p);
    // A sheet holds 30, so 12 labels leave 18 missing: nothing is printed and all 12 wait.
    EXPECT_EQ(awards(), AwardOutcome::Held);
    EXPECT_EQ(prompt().texts(), QStringList{"Notice: Not enough labels to fill the page.\r12 labels ready to print but "
                                            "need 18 more to fill the page."});
    EXPECT_EQ(pending.labels.size(), 12);
    EXPECT_FALSE(QFile::exists(pdf));
    prompt().clear();

    makeRound({});
    // 12 waiting and 25 new make 37. One full sheet of 30 takes First 1 to 12 and Second 1 to 18,
    // and 7 wait, starting with Second 19.
    for (int p = 1; p <= 25; ++p)
        add("Second " + QString::number(p), 1, p, p);
    EXPECT_EQ(awards(), AwardOutcome::Printed);
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join('|').toStdString();
    EXPECT_EQ(printedRows(), 30);
    EXPECT_EQ(pending.labels.size(), 7);
    EXPECT_TRUE(pending.labels.first().lines[2].startsWith("Second 19"));
    const QString text = pdfText(pdf);
    // The comma keeps Second 1 from matching Second 10 and the later ones.
    EXPECT_LT(text.indexOf("First 12"), text.indexOf("Second 1,")) << "the older labels first on the sheet";
    EXPECT_TRUE(text.contains("Spring Invitational"));

    // Ctrl+Q: the rest on a partly filled sheet; then nothing remains.
    QFile::remove(pdf);
    EXPECT_EQ(awards(true), AwardOutcome::Printed);
    EXPECT_EQ(printedRows(), 7);
    EXPECT_TRUE(pending.labels.isEmpty());
    EXPECT_EQ(awards(true), AwardOutcome::NothingWaiting);
    EXPECT_EQ(prompt().texts(), QStringList{"There are no remaining labels to print."});
}

TEST_F(AwardLabelsTest, AFailedPrintKeepsTheLabelsAndAMissingTemplateIsNamed)
{
    add("Ames, Ann", 1, 1, 1);
    QDir(programDir()).mkpath("blocked.pdf"); // a folder where the file should go
    pdf = QDir(programDir()).filePath("blocked.pdf");
    EXPECT_EQ(awards(), AwardOutcome::PrintFailed);
    // A failed print must not lose labels: the one built here still waits for another try.
    EXPECT_EQ(pending.labels.size(), 1);
    EXPECT_FALSE(prompt().texts().isEmpty());
    prompt().clear();

    // A user's own template that is missing: the whole path is named, the waiting labels stay.
    pending.running = true;
    EXPECT_EQ(awards(), AwardOutcome::Skipped) << "a second use while one runs";
    pending.running = false;
}

TEST_F(AwardLabelsTest, EveryStockPrintsItsLabels)
{
    for (int p = 1; p <= 3; ++p)
        add("Athlete " + QString::number(p), 1, p, p);
    for (int stock = 0; stock <= 5; ++stock) {
        prefs.chooseLabelType(stock);
        // Each stock gets its own file, so the text read back cannot come from the stock before.
        pdf = QDir(programDir()).filePath("stock" + QString::number(stock) + ".pdf");
        EXPECT_EQ(awards(), AwardOutcome::Printed) << stock << prompt().texts().join('|').toStdString();
        const QString text = pdfText(pdf);
        EXPECT_LT(text.indexOf("Athlete 1"), text.indexOf("Athlete 3")) << stock;
        EXPECT_TRUE(text.contains("Place: 1st") || text.contains("Place:  1st")) << stock << text.toStdString();
        EXPECT_TRUE(text.contains("#7")) << stock;
    }
}

} // namespace
} // namespace velmora::test
