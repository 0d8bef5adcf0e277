/*
 * Pins down the logic behind the run screen that needs no open meet: which heat a button stands
 * for, how captions read, how moves wrap, which command a key runs and which menu entries are
 * enabled. The tests hand literal values to free functions and compare the returned value, so
 * there is no fixture. Larger sets of cases sit in tables, and the inputs are streamed into the
 * failure text to show which row broke. The key test and the menu test change one facts or
 * settings object step by step, so their statements depend on the order they stand in.
 */
#include "run/RunKeys.h"
#include "run/RunNavigation.h"

#include "database/session/ProgramSettings.h"

#include <gtest/gtest.h>

using namespace velmora::run;
using velmora::common::GridArray;

namespace {

// The strip has 25 buttons. Up to 25 heats are pushed to the right end: 6 heats leave button 19 at
// 0, put heat 1 on button 20 and heat 6 on button 25. With more heats the strip is full and shifts
// by an offset, so that button b shows heat b + offset.
TEST(HeatCaptionTest, ButtonsFillFromTheRightAndFollowTheCurrentHeat)
{
    struct Case {
        int heats, current, offset, first, last; // first and last: heats on buttons 1 and 25
    };
    // In the longer rounds the offset is the current heat less 24, and not below 0: heat 27 of 30
    // gives 3, heat 24 gives 0. The current heat thus stays on button 24 with the next one to its
    // right. At heat 30 of 30 button 25 carries 31, a heat the round does not have.
    const Case cases[] = {
        {6, 1, 0, 0, 6}, {26, 25, 1, 2, 26}, {30, 27, 3, 4, 28}, {30, 30, 6, 7, 31}, {30, 24, 0, 1, 25}, {0, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const HeatButtonStrip strip = HeatButtons(c.heats, c.current);
        EXPECT_EQ(strip.offset, c.offset) << c.heats << "/" << c.current;
        EXPECT_EQ(strip.heat[1], c.first) << c.heats << "/" << c.current;
        EXPECT_EQ(strip.heat[25], c.last) << c.heats << "/" << c.current;
    }
    const HeatButtonStrip six = HeatButtons(6, 1);
    EXPECT_EQ(six.heat[20], 1);
    EXPECT_EQ(six.heat[19], 0);
}

TEST(HeatCaptionTest, ButtonsStandForHeats)
{
    // In a round of 3 the button is reduced by the 22 unused ones, so 23 gives heat 1 and 25 gives
    // heat 3. Button 22 comes out at 0 or lower, which stands for no heat.
    EXPECT_EQ(HeatOfButton(23, 3, 0), 1);
    EXPECT_EQ(HeatOfButton(25, 3, 0), 3);
    EXPECT_LE(HeatOfButton(22, 3, 0), 0);
    EXPECT_EQ(HeatOfButton(1, 30, 3), 4);
    // In a full strip the offset is added instead: 24 + 3 is heat 27.
    EXPECT_EQ(HeatOfButton(24, 30, 3), 27);
    EXPECT_EQ(HeatOfButton(25, 30, 6), 1) << "heat 31 is beyond the round";
}

TEST(HeatCaptionTest, DescriptionLine)
{
    // The ampersand of the event name is spelled out as "and" in the caption.
    EXPECT_EQ(HeatCaptionText("Heat", 2, 3, "P", "12A", "Boys 4x100 Relay & more"),
              "Heat  2  of  3  ==  Preliminaries  ==  Event 12A  Boys 4x100 Relay and more");
    EXPECT_EQ(HeatCaptionText("Flight", 1, 1, "F", "7", "Pole Vault"), "Flight  1  of  1  ==  Finals  ==  Event 7  Pole Vault");
    // A round letter without a name of its own, here X, reads as Finals, and a heat count of 0 is
    // printed as it is.
    EXPECT_EQ(HeatCaptionText("Heat", 1, 0, "X", "1", "T"), "Heat  1  of  0  ==  Finals  ==  Event 1  T");
    EXPECT_EQ(HeatCaptionText("Heat", 1, 2, "S", "1", "T").contains("Semi-Finals"), true);
    EXPECT_EQ(HeatCaptionText("Heat", 1, 2, "Q", "1", "T").contains("Quarter-Finals"), true);
    EXPECT_EQ(HeatWordKey("F", "F"), "l_flight");
    // For T the second argument decides: F gives the section word, P the heat word. M stays with
    // the heat word even with F.
    EXPECT_EQ(HeatWordKey("T", "F"), "l_section");
    EXPECT_EQ(HeatWordKey("T", "P"), "l_heat");
    EXPECT_EQ(HeatWordKey("M", "F"), "l_heat");
}

// Heats count from 1, so a step past the last one lands on 1 and a step before 1 lands on the
// last. A count of 0 needs its own answer, because wrapping to 1 would select a heat that does not
// exist.
TEST(NavigationTest, MovesWrapAtBothEnds)
{
    EXPECT_EQ(NextWrapped(5, 5), 1);
    EXPECT_EQ(NextWrapped(2, 5), 3);
    EXPECT_EQ(PreviousWrapped(1, 5), 5);
    EXPECT_EQ(PreviousWrapped(1, 1), 1);
    EXPECT_EQ(NextWrapped(1, 1), 1);
    EXPECT_EQ(NextWrapped(0, 0), 0) << "an empty round stays without heat";
    EXPECT_EQ(PreviousWrapped(0, 0), 0);
}

TEST(NavigationTest, RefreshReadsTheStatusOfEveryRound)
{
    struct Case {
        const char* status;
        const char* letter;
        int rounds;
        const char* expected; // "" when the row keeps what it has
    };
    // A digit is compared with the position of the row's round, where F is the last round, S the
    // one before and Q the one before that. With 4 rounds, "2" matches Q and reads Seeded; with 2
    // rounds, "2" is already past P, which reads Done. B leaves the final's row alone and S marks
    // it Scored, while both turn the earlier rounds to Done.
    const Case cases[] = {
        {"U", "F", 2, "Un-Seeded/N"}, {"1", "P", 2, "Seeded/S"},   {"2", "F", 2, "Seeded/S"},   {"2", "P", 2, "Done/D"},
        {"B", "P", 3, "Done/D"},      {"B", "S", 3, "Done/D"},     {"B", "F", 3, ""},           {"S", "F", 3, "Scored/D"},
        {"S", "P", 3, "Done/D"},      {"S", "S", 3, "Done/D"},     {"D", "F", 4, "Done/D"},     {"4", "F", 4, "Seeded/S"},
        {"3", "S", 4, "Seeded/S"},    {"2", "Q", 4, "Seeded/S"},   {"1", "F", 1, "Seeded/S"},   {"", "P", 2, ""},
    };
    for (const Case& c : cases) {
        const auto got = RefreshedRowStatus(QString::fromLatin1(c.status), QString::fromLatin1(c.letter), c.rounds);
        // A missing result becomes a null QString, which Qt compares as equal to the empty
        // expectation.
        const QString text = got ? got->word + QLatin1Char('/') + got->code : QString();
        EXPECT_EQ(text, QString::fromLatin1(c.expected)) << c.status << " " << c.letter << " " << c.rounds;
    }
}

// A row must pass several tests at once: individual, track, final, not a sub-event and long
// enough. The distance number cannot be judged without the kind code, since kind C with distance 1
// is taken while 800 of kind B is not.
TEST(NavigationTest, CrossCountryModuleIsOfferedIndividualRunningFinals)
{
    using namespace RunListColumn;
    struct Row {
        const char* indRel;
        const char* trk;
        const char* round;
        const char* kind;
        double distance;
        const char* sub;
    };
    const Row rows[] = {
        {"I", "T", "F", "B", 800, "0"},  // 800: no
        {"I", "T", "F", "C", 1, "0"},    // the mile: yes
        {"I", "T", "P", "D", 1500, "0"}, // preliminaries: no
        {"I", "T", "F", "D", 1500, "0"}, // yes
        {"R", "T", "F", "E", 3200, "0"}, // relay: no
        {"I", "F", "F", "M", 5000, "0"}, // field: no
        {"I", "T", "F", "D", 1000, "7"}, // sub-event: no
        {"I", "T", "F", "K", 5000, "0"}, // a walk of 5000: yes
    };
    GridArray list(1, int(std::size(rows)), 0, 24);
    for (int i = 0; i < int(std::size(rows)); ++i) {
        // Grid rows count from 1 and the C++ table from 0. The number, event pointer and title are
        // all built from r, so a chosen row can be traced back to its source.
        const int r = i + 1;
        list.set(r, ShownNumber, QString::number(r));
        list.set(r, IndRel, rows[i].indRel);
        list.set(r, TrkField, rows[i].trk);
        list.set(r, Round, rows[i].round);
        list.set(r, KindCode, rows[i].kind);
        list.set(r, Distance, rows[i].distance);
        list.set(r, SubEventPtr, rows[i].sub);
        list.set(r, EventPtr, QString::number(100 + r));
        list.set(r, Title, QStringLiteral("T") + QString::number(r));
    }
    const GridArray chosen = CrossCountryRounds(list);
    // Rows 2, 4 and 8 remain, in list order. The result has its own columns: 0 holds the shown
    // number, 2 the title and 3 the event pointer, so 104 is source row 4.
    ASSERT_EQ(chosen.rowCount(), 3);
    EXPECT_EQ(chosen.text(1, 0), "2");
    EXPECT_EQ(chosen.text(2, 3), "104");
    EXPECT_EQ(chosen.text(3, 2), "T8");

    list.redim(1, 1, 0, 24);
    list.set(1, IndRel, "R");
    // When nothing qualifies the result has no rows at all, not one blank row.
    EXPECT_EQ(CrossCountryRounds(list).rowCount(), 0);
}

TEST(RunKeysTest, KeysMapToTheirActions)
{
    using A = RunKeyAction;
    RunKeyFacts facts;
    facts.trkField = "T";
    facts.indRel = "I";
    struct Case {
        int key, shift;
        A action;
    };
    // Expectations for an individual track event with the other facts at their defaults. The shift
    // value picks a second command on the same key: 115 alone is PrevHeat, with 2 it is PrevEvent.
    // Several None rows, such as 68, 70, 87 and 117 with shift 2, are commands that the facts set
    // further down make available.
    const Case plain[] = {
        {27, 0, A::None},        {27, 2, A::None},        {113, 0, A::None},        {114, 0, A::GetTimes},
        {115, 0, A::PrevHeat},   {116, 0, A::NextHeat},   {117, 0, A::PositionHeatGrid}, {118, 0, A::Session},
        {119, 0, A::Adjust},     {120, 0, A::None},       {121, 0, A::WebEvent},    {123, 0, A::WebHeat},
        {112, 2, A::ScoreboardConsole}, {115, 2, A::PrevEvent}, {116, 2, A::NextEvent}, {117, 2, A::None},
        {118, 2, A::ScratchFromLane}, {123, 2, A::ScoreboardRoundResults}, {72, 2, A::AddEmptyHeat},
        {73, 2, A::ChangeLanes}, {68, 2, A::None},        {70, 2, A::None},         {87, 2, A::None},
        {112, 0, A::Help},       {112, 1, A::Help},       {112, 4, A::Help},        {72, 0, A::None},
        {114, 2, A::GetTimesDisplayOnly}, {83, 2, A::None}, {82, 2, A::RelayNames},
    };
    for (const Case& c : plain)
        EXPECT_EQ(RunKeyFor(c.key, c.shift, facts), c.action) << c.key << "/" << c.shift;

    // These facts are set together, so the four checks after them do not show which fact opens
    // which command.
    facts.multiUser = true;
    facts.useCompNumbers = true;
    facts.trkField = "F";
    facts.windPerAttempt = true;
    EXPECT_EQ(RunKeyFor(68, 2, facts), A::Refresh);
    EXPECT_EQ(RunKeyFor(117, 2, facts), A::InsertIntoLane);
    EXPECT_EQ(RunKeyFor(70, 2, facts), A::FieldSeries);
    EXPECT_EQ(RunKeyFor(87, 2, facts), A::NextEmptyResultCell);
    // Wind per heat goes before wind per attempt when both are set: the same key now opens the
    // wind box.
    facts.windPerHeat = true;
    EXPECT_EQ(RunKeyFor(87, 2, facts), A::WindBox);
    // A relay withdraws InsertIntoLane although competitor numbers are still in use.
    facts.indRel = "R";
    EXPECT_EQ(RunKeyFor(117, 2, facts), A::None);
    // Re-scoring blocks the whole table, Help included.
    facts.rescoring = true;
    for (const Case& c : plain)
        EXPECT_EQ(RunKeyFor(c.key, c.shift, facts), A::None) << "while re-scoring " << c.key;
}

TEST(RunKeysTest, FunctionKeyButtonsAndWebKeys)
{
    EXPECT_EQ(FunctionKeyButtonCaption(FunctionKeyButtonOrder()[0]), "Ctrl-D");
    EXPECT_EQ(FunctionKeyButtonCaption(FunctionKeyButtonOrder()[12]), "Ctrl-F5");
    EXPECT_EQ(FunctionKeyButtonAction(14), RunKeyAction::Refresh);
    EXPECT_EQ(FunctionKeyButtonAction(2), RunKeyAction::None);
    // Every key of the row has the one command button above it that runs its command.
    QStringList over;
    for (int i = 0; i < 13; ++i)
        over << CommandButtonOverKey(FunctionKeyButtonOrder()[i]);
    // The names follow the key row from left to right. Ctrl-D at index 0 has cmdRefresh above it
    // and Ctrl-F5 at index 12 has cmdNextEvent, so a change of the key order must be matched here.
    EXPECT_EQ(over.join(' '), "cmdRefresh cmdJD cmdSession cmdAdvancerFormula cmdRelayNames cmdAwards cmdList cmdScore "
                              "cmdFieldSeries cmdGetTimes cmdAdjust cmdPrevEvent cmdNextEvent");
    EXPECT_EQ(CommandButtonOverKey(2), "");

    // A send in progress is refused before anything is planned.
    EXPECT_EQ(WebEventPlan(true, "", true).refusal, "In progress sending a result.");
    // A plan can hold no work and still carry a refusal, whose text then tells the user which key
    // to use instead.
    const WebKeyPlan ordinary = WebEventPlan(false, "", false);
    EXPECT_FALSE(ordinary.score || ordinary.webSend) << "an ordinary track event";
    EXPECT_TRUE(ordinary.refusal.contains("F12 sends this event's heat result.")) << "and F10 says what it sends";
    // An empty text means the web keys are enabled; callers can test it without a separate flag.
    EXPECT_TRUE(WebKeysRefusal(true).isEmpty());
    EXPECT_TRUE(WebKeysRefusal(false).contains("\"Enable F10, F11, F12 from Run\""));
    const WebKeyPlan road = WebEventPlan(false, "R", false);
    EXPECT_TRUE(road.webSend && road.webCrossCountry && road.score);
    EXPECT_EQ(WebHeatPlan("", true).refusal, "In progress sending a heat result.");
    const WebKeyPlan relay = WebHeatPlan("F", false);
    // Both heat plans print the list; this one adds scoring, which the plain one leaves out.
    EXPECT_TRUE(relay.scoreOnly && relay.score && relay.list);
    const WebKeyPlan plain = WebHeatPlan("", false);
    EXPECT_TRUE(plain.list && !plain.score);
}

// The menu states are computed from the settings passed in and do not follow later changes, so the
// test calls InterfaceMenus again after each edit.
TEST(RunScreenTest, InterfaceMenusNameTheConfiguredDevices)
{
    velmora::database::ProgramSettingsRecord settings;
    settings.FinishTimerKind = "LYNXF";
    settings.FinishTimerPort = 0;
    settings.ScoreboardKind = "NONE";
    settings.ButtonTimerKind = "NONE";
    settings.FieldTimerKind = "FLYNXS";
    settings.FieldTimerPort = 0;
    InterfaceMenuStates m = InterfaceMenus(settings);
    EXPECT_EQ(m.photo, "&Photo Finish - FinishLynx File Sharing Mode");
    // Photo start lists are offered in file sharing mode and, further down, in serial mode too;
    // the port and baud rate entries belong to serial mode.
    EXPECT_TRUE(m.photoStartLists);
    EXPECT_FALSE(m.photoOpenPort);
    EXPECT_FALSE(m.photoBaudRate);
    EXPECT_EQ(m.scoreboard, "Scoreboard not selected");
    EXPECT_FALSE(m.scbdOpenPort || m.scbdCustomize);
    EXPECT_EQ(m.button, "No Button Timer selected");
    EXPECT_EQ(m.fieldLynx, "&FieldLynx - Serial Mode");
    // FieldLynx differs: serial mode offers the port, even with port 0 in the settings, and file
    // mode offers the start lists instead.
    EXPECT_TRUE(m.fieldLynxOpenPort);
    EXPECT_FALSE(m.fieldLynxStartLists);

    settings.FinishTimerKind = "WTCH";
    settings.FieldTimerKind = "FLYNXF";
    settings.ScoreboardKind = "DAKM";
    m = InterfaceMenus(settings);
    // A finish timer kind that is no photo finish reads the same as none selected.
    EXPECT_EQ(m.photo, "Photo Finish not selected");
    EXPECT_FALSE(m.photoStartLists || m.photoOpenPort);
    EXPECT_TRUE(m.fieldLynxStartLists);
    EXPECT_FALSE(m.fieldLynxOpenPort);
    EXPECT_EQ(m.scoreboard, "&Scoreboard - Daktronics Full Matrix");
    settings.FinishTimerKind = "LYNXS";
    settings.FinishTimerPort = 2;
    m = InterfaceMenus(settings);
    EXPECT_TRUE(m.photoOpenPort && m.photoBaudRate && m.photoStartLists);

    EXPECT_EQ(LayoutCaptions(RunLayout::Small).prevEvent, "PrevEvt");
    EXPECT_EQ(LayoutCaptions(RunLayout::Medium).refresh, "DataRefresh");
    EXPECT_EQ(LayoutCaptions(RunLayout::Large).topHeight, 4175);
}

} // namespace
