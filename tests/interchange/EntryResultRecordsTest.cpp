/*
 * Checks fixed-width meet interchange lines column by column, covering entry and relay seed
 * fields, advancers, round results, notes, titles, records, advancement and relay legs. A test
 * builds a table row and the event values, passes them to a formatter and compares column ranges
 * that are 1-based and include both ends. Finished lines go through expectLine for length and
 * checksum. Round blocks are appended to a line that already holds its two-character record code,
 * and FinishRoundResultsLine then adds the tail and closes it. Numbers wrapped in local follow the
 * decimal separator under test, while plain literals keep the point.
 */
#include "interchange/EntrySeedFields.h"
#include "interchange/InterchangeLine.h"
#include "interchange/OtherRecords.h"
#include "interchange/ResultFields.h"

#include "InterchangeTest.h"
#include "platform/errors/Error.h"

using namespace velmora;
using namespace velmora::interchange;
using test::cols;
using test::tableRow;

namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// Columns 1-34 of an E1 line as the entries export builds them.
const QString E1Prefix = s("E1M  123SmithTM   100A1112 099YYUU");
// Must stay exactly 34 characters long, like E1Prefix, because the appended fields start at column
// 35.
const QString F1Prefix = s("F1RAC A15     M   400A1112 099YYUU");

void expectLine(const QString& line)
{
    // A fatal assertion returns from this helper only: a wrong length skips the checksum test, but
    // the calling test carries on with its column checks.
    ASSERT_EQ(line.size(), 120) << line.toStdString();
    EXPECT_TRUE(VerifyInterchangeLineChecksum(line, 1)) << line.toStdString();
}

} // namespace

class MarkFields : public test::SeparatorTest {};

TEST_P(MarkFields, SeedMarkAndInterchangeMarkForms)
{
    // Seed marks arrive as text and fill eight columns. Empty text counts as zero, a third decimal
    // is kept, a value too large for the field becomes 99999.00, and text that is no number leaves
    // the field blank instead of raising an error.
    const struct {
        const char* text;
        const char* field;
    } seedMarks[] = {{"10.5", "   10.50"}, {"0", "    0.00"}, {"", "    0.00"}, {"12.345", "  12.345"},
                     {"123456", "99999.00"}, {"abc", "        "}};
    for (const auto& c : seedMarks)
        EXPECT_EQ(FormatSeedMarkField(local(s(c.text)), formats()), local(s(c.field))) << c.text;

    // The two-decimal form rounds up, not to nearest: 10.231 gives 10.24. Digits past the
    // thousandth must not trigger that step, so 10.2301 stays 10.23. This also protects values
    // such as 12.34f, whose float value lies slightly above 12.34 and would otherwise print as
    // 12.35. The other form keeps the decimals present, up to the four of 10.2301, but never shows
    // fewer than two.
    const struct {
        float mark;
        const char* twoDecimals;
        const char* threeDecimals;
    } marks[] = {
        {10.5f, "   10.50", "   10.50"}, {0.0f, "    0.00", "    0.00"}, {12.345f, "   12.35", "  12.345"},
        {123456.0f, "99999.00", "99999.00"}, {10.231f, "   10.24", "  10.231"}, {10.2301f, "   10.23", " 10.2301"},
        {65.0f, "   65.00", "   65.00"}, {12.34f, "   12.34", "   12.34"},
    };
    for (const auto& c : marks) {
        EXPECT_EQ(FormatMarkForInterchange(c.mark, true, formats()), local(s(c.twoDecimals))) << c.mark;
        EXPECT_EQ(FormatMarkForInterchange(c.mark, false, formats()), local(s(c.threeDecimals))) << c.mark;
    }
}

TEST_P(MarkFields, EntryLineSeedFieldsAndScoresByFileType)
{
    // Ev_score and JDEv_score are left out on purpose here, so the first line shows how absent
    // scores print; the loop further down sets them.
    db::Row entry = tableRow(QStringLiteral("Entry"),
                             {{"ConvSeed_time", 10.5}, {"ActualSeed_time", 123456.0}, {"ActSeed_course", s("M")},
                              {"Hand_time", true}, {"Conv_ltr", s("C")}, {"Team_age", 17}, {"Dec_stat", s("D")},
                              {"Seed_place", 4}, {"Scr_stat", true}, {"Alt_stat", false}, {"Div_no", 3}});
    EntryEventFields event;
    event.eventNumber = s(" 12");
    event.eventLetter = s("A");
    event.eventDivision = s(" 3");
    event.eventType = s("V");
    event.defaultCourse = s("E");
    event.eventNote = s("ABCDEFGHIJKLMN");
    event.divisionAbbr = s("JV");
    event.combinedBlock = s("ABC").leftJustified(10);
    event.subEventMarker = s("A");

    const QString line = AppendEntrySeedFields(entry, E1Prefix, event, formats());
    expectLine(line);
    EXPECT_EQ(cols(line, 1, 34), E1Prefix);
    EXPECT_EQ(cols(line, 35, 42), local(s("   10.50")));
    // The converted seed takes its course from the event's default E, while the actual seed in
    // columns 53-54 uses the entry's own M followed by the conversion letter C. The H comes from
    // Hand_time.
    EXPECT_EQ(cols(line, 43, 44), s("EH"));
    EXPECT_EQ(cols(line, 45, 52), local(s("99999.00")));
    EXPECT_EQ(cols(line, 53, 54), s("MC"));
    EXPECT_EQ(cols(line, 55, 62), local(s("     .00")));
    EXPECT_EQ(cols(line, 63, 64), s("17"));
    EXPECT_EQ(cols(line, 65, 69), s(" 12 3"));
    EXPECT_EQ(cols(line, 70, 79), s("ABC       "));
    // Column 80 holds the declaration status, 81-83 the right-aligned seed place and 84 the event
    // letter. The A in column 102 is a different value, the sub-event marker.
    EXPECT_EQ(cols(line, 80, 84), s("D  4A"));
    EXPECT_EQ(cols(line, 85, 92), local(s("     .00")));
    // Scratch and alternate flags print as Y or N, but the exhibition flag in column 95 is X or
    // blank.
    EXPECT_EQ(cols(line, 93, 95), s("YN "));
    EXPECT_EQ(cols(line, 96, 98), s(" 3V"));
    EXPECT_EQ(cols(line, 99, 102), s("JV A"));
    EXPECT_EQ(cols(line, 103, 106), blanks(4));
    // The note is stored in swapped order: characters 9-12 come first, then characters 1-8. Of the
    // 14 characters given, M and N are dropped because the field has room for twelve.
    EXPECT_EQ(cols(line, 107, 118), s("IJKLABCDEFGH"));

    // Event and judges' scores: merge files keep the stored decimals, the others the points text.
    const struct {
        QVariant score;
        QVariant judged;
        int fileType;
        const char* eventScore;
        const char* judgedScore;
    } scores[] = {
        {0.0, -1.0, 4, "    0.00", "    0.00"}, {0.0, -1.0, 1, "     .00", "     .00"},
        {2.5, QVariant(), 1, "    2.50", "     .00"}, {10.0, 0.0, 9, "   10.00", "    0.00"},
        {1.333, 0.0, 1, "    1.33", "     .00"}, {1.333, 0.0, 10, "   1.333", "    0.00"},
        {2.0, 3.5, 5, "    3.50", "    3.50"}, {2.0, 3.5, 1, "    2.00", "    3.50"},
    };
    // The same row and event are changed on each pass, so every case must set all three values. A
    // judged score of -1 prints as zero, like a missing one. With file type 5 the judged 3.50 also
    // replaces the event score of 2.00, whereas type 1 keeps both values apart.
    for (const auto& c : scores) {
        entry.set(QStringLiteral("Ev_score"), c.score);
        entry.set(QStringLiteral("JDEv_score"), c.judged);
        event.fileType = c.fileType;
        const QString scored = AppendEntrySeedFields(entry, E1Prefix, event, formats());
        expectLine(scored);
        EXPECT_EQ(cols(scored, 55, 62), local(s(c.eventScore))) << c.score.toDouble() << " " << c.fileType;
        EXPECT_EQ(cols(scored, 85, 92), local(s(c.judgedScore))) << c.judged.toDouble() << " " << c.fileType;
    }
}

// Google Test runs TEST_P bodies only for suites that are instantiated, so this line is what makes
// the MarkFields cases run.
VELMORA_WITH_BOTH_SEPARATORS(MarkFields);

class EntryLines : public test::CommonTest {};

TEST_F(EntryLines, ExhibitionNoteAndRelayLayout)
{
    EntryEventFields event;
    const struct {
        int rounds;
        const char* finalExh;
        const char* prelimExh;
        const char* flag;
    } exhibition[] = {{1, "X", "", "X"}, {2, "X", "", " "}, {2, "", "X", "X"}, {1, "x", "", " "}, {2, "", "x", " "}};
    // The round count picks the source of the flag: one round reads Fin_exh, two rounds read
    // Pre_exh. Only a capital X counts, so a lower-case x leaves column 95 blank.
    for (const auto& c : exhibition) {
        const db::Row entry =
            tableRow(QStringLiteral("Entry"), {{"Fin_exh", s(c.finalExh)}, {"Pre_exh", s(c.prelimExh)}});
        event.roundCount = c.rounds;
        EXPECT_EQ(cols(AppendEntrySeedFields(entry, E1Prefix, event, formats()), 95, 95), s(c.flag)) << c.rounds;
    }
    event.eventNote.clear();
    const db::Row entry = tableRow(QStringLiteral("Entry"), {});
    EXPECT_EQ(cols(AppendEntrySeedFields(entry, E1Prefix, event, formats()), 107, 118), blanks(12));

    const db::Row relay = tableRow(QStringLiteral("Relay"), {{"Ev_score", 6.0}, {"Dec_stat", s("D")}, {"Seed_place", 2},
                                                             {"Div_no", 1}, {"Alt_stat", true}});
    event.kind = s("R");
    event.relaySize = 4;
    event.eventNote = s("ABCDEFGHIJKL");
    event.divisionAbbr = s("V");
    const QString line = AppendEntrySeedFields(relay, F1Prefix, event, formats());
    expectLine(line);
    // The relay layout departs from the individual one after column 54: the score has six columns
    // instead of eight and there is no age, so the later fields sit further left.
    EXPECT_EQ(cols(line, 55, 60), s("  6.00"));
    EXPECT_EQ(cols(line, 66, 70), s("D  2 "));
    EXPECT_EQ(cols(line, 79, 83), s("NY  1"));
    // The division abbreviation is padded to three columns and followed by the relay size, so this
    // is V and a team of 4.
    EXPECT_EQ(cols(line, 84, 87), s("V  4"));
    EXPECT_EQ(cols(line, 88, 106), blanks(19));
    EXPECT_EQ(cols(line, 107, 118), s("IJKLABCDEFGH"));
}

TEST_F(EntryLines, ValuesThatDoNotFitStopTheLine)
{
    EntryEventFields event;
    // Seed place has three columns, 81-83, so the four digits of 1234 cannot fit. Cutting them
    // would export a wrong place, which is why the formatter raises an error naming the record,
    // the field, the value and the columns.
    const db::Row entry = tableRow(QStringLiteral("Entry"), {{"Seed_place", 1234}});
    try {
        AppendEntrySeedFields(entry, E1Prefix, event, formats());
        // FAIL returns from the test and does not throw errors::Error, so the handler below sees
        // only the formatter's own error.
        FAIL() << "no error";
    } catch (const errors::Error& e) {
        EXPECT_EQ(e.number(), err::FieldTooWide);
        EXPECT_TRUE(e.text().contains(s("E1"))) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains(s("seed place \"1234\""))) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains(s("81-83"))) << e.text().toStdString();
    }
    // Age has two columns, 63-64, so 100 is the smallest age that overflows.
    EXPECT_THROW(AppendEntrySeedFields(tableRow(QStringLiteral("Entry"), {{"Team_age", 100}}), E1Prefix, event, formats()),
                 errors::Error);
    EXPECT_THROW(AppendEntrySeedFields(entry, E1Prefix.left(30), event, formats()), errors::Error);
}

class ResultLines : public test::SeparatorTest {};

TEST_P(ResultLines, AdvancersTakeTheBestMarkOfTheMeet)
{
    EntryEventFields event;
    event.eventNumber = s(" 12");
    event.eventDivision = s("  ");
    event.roundCount = 2;
    event.eventType = s("V");
    const db::Row sprinter = tableRow(QStringLiteral("Entry"),
                                      {{"Fin_Time", 10.52}, {"Fin_course", s("M")}, {"Fin_place", 2}, {"Pre_Time", 10.45},
                                       {"Pre_course", s("Y")}, {"Pre_place", 1}, {"Pre_hand", false}});
    const QString best = AppendAdvancerResultFields(sprinter, E1Prefix, event, s("T"), true, false, formats());
    expectLine(best);
    // The faster preliminary mark 10.45 replaces the final's 10.52 and fills both seed fields.
    // Only the mark moves: the course M here and the place 2 in columns 81-83 match the final's
    // values, not the preliminary's Y and 1.
    EXPECT_EQ(cols(best, 35, 54), local(s("   10.45MA   10.45M ")));
    EXPECT_EQ(cols(best, 55, 64), s("    0.00  "));
    EXPECT_EQ(cols(best, 65, 69), s(" 12  "));
    EXPECT_EQ(cols(best, 80, 84), s("   2 "));
    EXPECT_EQ(cols(best, 85, 98), s("    0.00NN  0V"));

    const db::Row noFinal = tableRow(QStringLiteral("Entry"), {{"Pre_Time", 10.61}, {"Pre_course", s("Y")},
                                                               {"Pre_place", 5}, {"Pre_jdplace", 3}});
    const QString advanced = AppendAdvancerResultFields(noFinal, E1Prefix, event, s("T"), false, true, formats());
    EXPECT_EQ(cols(advanced, 35, 43), local(s("   10.61Y")));
    // The judges' place 3 wins over the computed preliminary place 5.
    EXPECT_EQ(cols(advanced, 81, 83), s("  3"));
    const db::Row noTime = tableRow(QStringLiteral("Entry"), {});
    // Without a mark in any round the field gets 99999.00, not zero, which would read as the
    // fastest time.
    EXPECT_EQ(cols(AppendAdvancerResultFields(noTime, E1Prefix, event, s("T"), false, true, formats()), 35, 42),
              local(s("99999.00")));

    event.kind = s("R");
    const QString relay = AppendAdvancerResultFields(tableRow(QStringLiteral("Relay"), {{"Fin_Time", 41.2}}), F1Prefix,
                                                     event, s("T"), false, false, formats());
    expectLine(relay);
    EXPECT_EQ(cols(relay, 55, 60), s("  0.00"));
    EXPECT_EQ(cols(relay, 79, 81), s("NN "));
}

TEST_P(ResultLines, PickBestEarlierRoundResult)
{
    const db::Row jumper = tableRow(QStringLiteral("Entry"), {{"Pre_Time", 6.5}, {"Sem_Time", 6.8}, {"Sem_stat", s("")},
                                                              {"Qtr_Time", 7.5}});
    float best = 0;
    bool hand = true;
    QString status = s("F");
    QString round = s("F");
    // In a field event the larger mark wins, so the semifinal 6.8 beats 6.5. The quarterfinal 7.5
    // is ignored because a three-round event has no quarterfinal. The winning round overwrites all
    // four in-out values: the empty semifinal status becomes one blank, and the hand flag, preset
    // to true, turns false.
    PickBestEarlierRoundResult(jumper, 3, best, hand, status, s("F"), round);
    EXPECT_FLOAT_EQ(best, 6.8f);
    EXPECT_EQ(round, s("S"));
    EXPECT_EQ(status, s(" "));
    EXPECT_FALSE(hand);

    const db::Row runner = tableRow(QStringLiteral("Entry"), {{"Pre_Time", 12.34}, {"Sem_Time", 12.40}, {"Pre_hand", true}});
    best = 12.5f;
    round = s("F");
    // For a timed event the smaller mark wins, starting from the caller's best: 12.34 beats both
    // 12.5 and the semifinal's 12.40, and its hand flag comes along.
    PickBestEarlierRoundResult(runner, 3, best, hand, status, s("T"), round);
    EXPECT_FLOAT_EQ(best, 12.34f);
    EXPECT_EQ(round, s("P"));
    EXPECT_TRUE(hand);
    best = 0;
    round = s("F");
    PickBestEarlierRoundResult(runner, 2, best, hand, status, s("T"), round);
    EXPECT_EQ(round, s("F")); // a timed best of 0 is never beaten
}

TEST_P(ResultLines, HeatLaneAndRoundResultLines)
{
    const db::Row entry = tableRow(QStringLiteral("Entry"), {{"Event_ptr", 7}, {"Fin_heat", 3}, {"Fin_lane", 5}});
    // With a single round the record is for the final, so it takes Fin_heat and Fin_lane. Columns
    // 4-41 stay blank because no result exists yet.
    const QString heatLane = BuildHeatLaneRecord(entry, 1, s("I"));
    expectLine(heatLane);
    EXPECT_EQ(cols(heatLane, 1, 3), s("E2F"));
    EXPECT_EQ(cols(heatLane, 4, 41), blanks(38));
    EXPECT_EQ(cols(heatLane, 42, 46), s(" 3  5"));
    // The result here is a single blank, not an empty string, so a caller testing for emptiness
    // would not recognise it.
    EXPECT_EQ(BuildHeatLaneRecord(entry, 2, s("R")), s(" "));

    // Stands in for the stored wind readings. The multPtr tests keep an event's own heats apart
    // from those of a combined event's sub-event: event 7, heat 1 of the final has a reading only
    // for sub-event 70, so the plain final below finds none.
    const WindReadingLookup winds = [](qint32 eventPtr, int heat, const QString& round,
                                       std::optional<qint32> multPtr) -> std::optional<QString> {
        if (eventPtr == 7 && heat == 2 && round == QLatin1String("P") && !multPtr)
            return s("+1.2");
        if (eventPtr == 7 && heat == 1 && round == QLatin1String("F") && multPtr == 70)
            return s("-0.4");
        return std::nullopt;
    };
    const db::Row result = tableRow(
        QStringLiteral("Entry"),
        {{"Event_ptr", 7}, {"Pre_Time", 10.45}, {"Pre_course", s("")}, {"Pre_stat", s("")}, {"Pre_heat", 2},
         {"Pre_lane", 4}, {"Pre_heatplace", 1}, {"Pre_place", 3}, {"Pre_wind", s("9.9")}, {"Pre_agegrade", 0.0},
         {"Pre_percent", 87.5}, {"Fin_Time", 10.5}, {"Fin_course", s("Y")}, {"Fin_stat", s("Q")}, {"Fin_hand", true},
         {"Fin_heat", 1}, {"Fin_lane", 6}, {"Fin_place", 2}, {"Fin_jdplace", 1}, {"Fin_exh", s("X")},
         {"Fin_award", 3}, {"Fin_jdheatplace", 150}});
    QString line = s("E2");
    AppendRoundResultFields(result, line, s("P"), s("I"), s("A"), 100, winds, formats());
    AppendRoundResultFields(result, line, s("F"), s("I"), s("A"), 100, winds, formats());
    // Each individual round block is 54 columns wide, so two blocks after the record code give 2 +
    // 2 * 54 = 110. The blocks occupy columns 3-56 and 57-110.
    EXPECT_EQ(line.size(), 110);
    const QString e2 = FinishRoundResultsLine(result, line);
    expectLine(e2);
    // Prelim block: the heat's reading; final block: a heat without one.
    EXPECT_EQ(cols(e2, 3, 20), local(s("P   10.45M A")) + s("+1.2  "));
    // The age grade keeps the decimal point under both separators, while the percentage follows
    // the separator under test.
    EXPECT_EQ(cols(e2, 21, 34), s("    0.00 ") + local(s("87.50")));
    EXPECT_EQ(cols(e2, 35, 56), blanks(7) + s(" 2  4  1    3 0"));
    // Status Q and course Y come from the row, H from Fin_hand. A heat without a reading prints as
    // -0.0, not as blanks.
    EXPECT_EQ(cols(e2, 57, 74), local(s("F   10.50YQH")) + s("-0.0 X"));
    EXPECT_EQ(cols(e2, 96, 110), s(" 1  6  0    2 1"));
    // The tail holds the award 3, then the judges' heat place. That place has two columns and is
    // capped, so 150 becomes 99 instead of raising an error as the seed place does.
    EXPECT_EQ(cols(e2, 111, 118), s("    399 "));

    // Four rounds make two lines, each ending with the final's award and judges' heat place.
    QString first = s("E2");
    AppendRoundResultFields(result, first, s("Q"), s("I"), s("A"), 100, winds, formats());
    AppendRoundResultFields(result, first, s("S"), s("I"), s("A"), 100, winds, formats());
    QString second = s("E2");
    AppendRoundResultFields(result, second, s("P"), s("I"), s("A"), 100, winds, formats());
    const QString lastOnly = FinishRoundResultsLine(result, second);
    expectLine(lastOnly);
    // A line with one round is padded over the second block, so the award still starts at column
    // 111.
    EXPECT_EQ(cols(lastOnly, 57, 110), blanks(54));
    EXPECT_EQ(cols(FinishRoundResultsLine(result, first), 111, 117), cols(lastOnly, 111, 117));
    EXPECT_EQ(cols(FinishRoundResultsLine(result, first), 3, 3), s("Q"));

    // A long jump keeps the entry's own wind.
    QString jump = s("E2");
    AppendRoundResultFields(result, jump, s("P"), s("I"), s("M"), 0, winds, formats());
    EXPECT_EQ(cols(jump, 15, 19), s(" 9.9 "));

    const db::Row relay = tableRow(QStringLiteral("Relay"), {{"Event_ptr", 8}, {"Fin_Time", 41.234}, {"Fin_heat", 1},
                                                             {"Fin_lane", 4}, {"Fin_place", 1}, {"Fin_award", 10}});
    QString f2 = s("F2");
    AppendRoundResultFields(relay, f2, s("F"), s("R"), s("A"), 400, winds, formats());
    // A relay round block has 35 columns and no wind field: 2 + 35 = 37. Finishing the line pads
    // it so that its tail also starts at column 111.
    EXPECT_EQ(f2.size(), 37);
    f2 = FinishRoundResultsLine(relay, f2);
    expectLine(f2);
    EXPECT_EQ(cols(f2, 3, 15), local(s("F  41.234M A ")));
    EXPECT_EQ(cols(f2, 23, 37), s(" 1  4  0    1 0"));
    EXPECT_EQ(cols(f2, 111, 117), s("   10 0"));

    const db::Row multi = tableRow(QStringLiteral("Entrymulti"),
                                   {{"Event_ptr", 7}, {"Fin_time", 7.12}, {"Fin_heat", 1}, {"Fin_lane", 4},
                                    {"Fin_heatplace", 2}, {"Fin_place", 5}, {"Fin_points", 812}, {"Fin_award", 0},
                                    {"Fin_note", s("  PB in heat  ")}});
    SubEventFields sub;
    sub.distance = 60;
    sub.multPtr = 70;
    sub.number = 10;
    sub.statusLetter = s("F");
    QString e3 = s("E3");
    // Unlike AppendRoundResultFields, this call also closes the line, so FinishRoundResultsLine
    // must not follow it.
    AppendFinalResultFields(multi, e3, sub, winds, formats());
    expectLine(e3);
    EXPECT_EQ(cols(e3, 1, 20), local(s("E3F    7.12M A")) + s("-0.4  "));
    EXPECT_EQ(cols(e3, 21, 34), s("    0.00  0.00"));
    EXPECT_EQ(cols(e3, 35, 52), s("     1  4 2    5 0"));
    // The digits 81210 are two fields side by side, the points 812 and the sub-event number 10.
    // Before them stand the distance 60, the stroke A and the status letter F; the award 0 ends
    // the range.
    EXPECT_EQ(cols(e3, 53, 72), s("T    60AF   81210  0"));
    EXPECT_EQ(cols(e3, 73, 92), s("PB in heat").leftJustified(20));
}

VELMORA_WITH_BOTH_SEPARATORS(ResultLines);

TEST_F(EntryLines, RoundNotesNoteAndTitleLines)
{
    const db::Row entry = tableRow(QStringLiteral("Entry"),
                                   {{"Pre_note", s(" Fell at hurdle 3 ")}, {"Fin_note", s("")}, {"Sem_note", s("Sem note")},
                                    {"entry_note", QString(60, QLatin1Char('n'))}});
    const QString notes = AppendRoundNotes(entry, {s("F"), s("P")});
    // Four slots of 20 columns are filled whatever the number of rounds asked for. Slots follow
    // the order of the list, and an empty note keeps its slot, so the preliminary note lands in
    // the second one. The semifinal note is left out because S is not in the list.
    ASSERT_EQ(notes.size(), 80);
    const QString e5 = FinishInterchangeLine(s("E5") + notes);
    expectLine(e5);
    EXPECT_EQ(cols(e5, 3, 22), blanks(20));
    EXPECT_EQ(cols(e5, 23, 42), s("Fell at hurdle 3").leftJustified(20));
    EXPECT_EQ(cols(e5, 43, 82), blanks(40));

    const QString e4 = BuildEntryNoteRecord(entry, s("I"));
    expectLine(e4);
    EXPECT_EQ(cols(e4, 3, 62), QString(60, QLatin1Char('n')));
    // A note of blanks only yields no record, so callers need to skip an empty result.
    EXPECT_EQ(BuildEntryNoteRecord(tableRow(QStringLiteral("Relay"), {{"entry_note", s("  ")}}), s("R")), QString());
    EXPECT_TRUE(BuildEntryNoteRecord(tableRow(QStringLiteral("Relay"), {{"entry_note", s("x")}}), s("R")).startsWith(s("F4x")));

    const QString e6 = BuildEventTitleRecord(s("I"), 12, s("A"), s("Boys 100 Meter Dash"));
    expectLine(e6);
    EXPECT_EQ(cols(e6, 1, 6), s("E6 12A"));
    EXPECT_EQ(cols(e6, 7, 118), s("Boys 100 Meter Dash").leftJustified(112));
    EXPECT_EQ(cols(BuildEventTitleRecord(s("R"), 5, QString(), s("x")), 1, 6), s("F6  5 "));
}

TEST_F(EntryLines, RecordsAndAdvancementLines)
{
    RecordLineValues record;
    record.trackOrField = s("T");
    record.genderWord = s("W");
    record.distance = s("100");
    record.kind = s("A");
    record.lowAge = 0;
    record.highAge = 109;
    record.division = s("JV");
    record.measure = s("M");
    record.tagOrder = 1;
    record.tagName = s("Meet");
    record.mark = 10.5f;
    record.hand = true;
    record.course = s("M");
    record.holder = s("Jane Runner");
    record.year = s("1998");
    record.month = s("7");
    record.day = s("14");
    record.eventNumber = s("12B");
    const db::Row event = tableRow(QStringLiteral("Event"), {{"Event_sex", s("W")}, {"Event_dist", 100.0},
                                                             {"Event_stroke", s("A")}, {"Event_no", 12}, {"Event_ltr", s("B")},
                                                             {"Trk_Field", s("T")}, {"Event_rounds", 3}, {"Adv_How", s("2")},
                                                             {"Heatsin_Rnd1", 4}, {"Heatsin_Rnd2", 2}, {"Heatsin_Rnd3", 1},
                                                             {"Top_no1", 3}, {"Next_Best1", 4}, {"Top_no2", 4},
                                                             {"Next_Best2", 0}, {"Top_no3", 8}, {"Next_Best3", 12345}});
    settings().Meet_meettype = 1;
    settings().meet_arena = s("O");
    const QString g1 = BuildRecordRecordG1(record, nullptr, settings());
    expectLine(g1);
    // Ages 0 to 109 mark an open record, shown as O, and the upper age is capped at 99 to fit two
    // columns.
    EXPECT_EQ(cols(g1, 3, 16), s("TW   100AO 099"));
    EXPECT_EQ(cols(g1, 17, 40), s("      M 1Meet           "));
    EXPECT_EQ(cols(g1, 41, 50), s("    10.5HM"));
    EXPECT_EQ(cols(g1, 51, 89), s("Jane Runner").leftJustified(39));
    // The year is split: 98 follows month and day in columns 94-95, while the century 19 stands in
    // columns 98-99. The division JV is not printed here, and the last O is the meet's arena
    // setting.
    EXPECT_EQ(cols(g1, 90, 107), s(" 71498  19 12B   O"));
    // The second record line exists only to carry a team or relay names, so a record with neither
    // gives an empty string.
    EXPECT_EQ(BuildRecordRecordG2(record), QString());
    RecordLineValues withTeam = record;
    withTeam.team = s("Riverside AC");
    withTeam.relayNames = s("A, B, C, D");
    withTeam.lowAge = 11;
    withTeam.highAge = 12;
    const QString g2 = BuildRecordRecordG2(withTeam);
    expectLine(g2);
    EXPECT_EQ(cols(g2, 3, 26), s("Riverside AC").leftJustified(24));
    EXPECT_EQ(cols(g2, 27, 76), s("A, B, C, D").leftJustified(50));
    const RecordLineDivision division{3, 11, 12, s("Y"), s("N")};
    EXPECT_EQ(cols(BuildRecordRecordG1(withTeam, &division, settings()), 12, 22), s("A1112      "));
    // The meet type decides whether the division passed in is used. Under type 1 the line above
    // shows A and the ages only; under type 2 it becomes D with two age ranges, the Y and N flags,
    // the division number 3 and the abbreviation JV. The calls below depend on this change to the
    // shared settings.
    settings().Meet_meettype = 2;
    EXPECT_EQ(cols(BuildRecordRecordG1(withTeam, &division, settings()), 96, 97), s(" 3"));
    EXPECT_EQ(cols(BuildRecordRecordG1(withTeam, &division, settings()), 12, 22), s("D11121112YN"));
    EXPECT_EQ(cols(BuildRecordRecordG1(withTeam, &division, settings()), 104, 106), s(" JV"));

    const QString h1 = BuildAdvancementRecordH1(event);
    expectLine(h1);
    // From column 12 each round takes nine columns: two for the top places, four for the next best
    // and three for the heats. Round one is thus 3, 4, 4. In round three 82345 is the top 8
    // followed by 12345 cut to its last four digits.
    EXPECT_EQ(cols(h1, 1, 38), s("H1 12  2  1 3   4  4 4   0  2 82345  1"));
    db::Row oneRound = event;
    oneRound.set(QStringLiteral("Event_rounds"), 1);
    // An event with one round has nobody to advance, so no line is built; field events get none
    // either.
    EXPECT_EQ(BuildAdvancementRecordH1(oneRound), QString());
    db::Row field = event;
    field.set(QStringLiteral("Trk_Field"), s("F"));
    EXPECT_EQ(BuildAdvancementRecordH1(field), QString());
}

TEST_F(EntryLines, RelayLegGroupsOfEight)
{
    QList<RelayLeg> legs;
    // Nine legs are one more than a line holds, which forces a second line. The alternating first
    // letter shows that an empty value still keeps its column.
    for (int i = 1; i <= 9; ++i)
        legs.append({i % 2 ? s("F") : s(""), 100 + i, s("Runnerson"), i <= 4 ? s("P") : s("F"), (i - 1) % 4 + 1});
    const QStringList lines = BuildRelayLegRecords(legs);
    ASSERT_EQ(lines.size(), 2);
    for (const QString& line : lines)
        expectLine(line);
    // Each leg takes 13 columns: one letter, a five-column number, the first five letters of the
    // name, the round and the leg number. Eight of them fill columns 3-106.
    EXPECT_EQ(cols(lines[0], 3, 15), s("F  101RunneP1"));
    EXPECT_EQ(cols(lines[0], 16, 28), s("   102RunneP2"));
    EXPECT_EQ(cols(lines[0], 94, 106), s("   108RunneF4"));
    EXPECT_EQ(cols(lines[1], 3, 15), s("F  109RunneF1"));
    EXPECT_EQ(cols(lines[1], 16, 118), blanks(103));
    EXPECT_TRUE(BuildRelayLegRecords({}).isEmpty());
}
