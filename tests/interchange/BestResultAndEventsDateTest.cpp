/*
 * Checks two rules of the interchange code: which round's result stands as the best, and how a
 * date is spelled for the meet-events file. The first test hands PickBestEarlierRoundResult a
 * table row and a current result held in four variables, which the call overwrites in place when
 * an earlier round beats it, and then compares the four. The second formats the same dates under
 * several default locales, a process-wide setting that it saves beforehand and puts back at the
 * end.
 */
#include "interchange/InterchangeLine.h"
#include "interchange/ResultFields.h"

#include "InterchangeTest.h"

#include <QLocale>

using namespace velmora;
using namespace velmora::interchange;
using test::tableRow;

namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

class BestEarlierRound : public test::SeparatorTest {};

} // namespace

// Each case starts from the caller's current result (the final's, round letter F) and the row's
// earlier rounds; the row holds what the meet stored, whatever the system's decimal mark.
TEST_P(BestEarlierRound, EarlierRoundsReplaceTheCurrentResultOnlyWhenStrictlyBetter)
{
    const struct {
        const char* what;
        // "T" makes the smaller value better and "F" the larger, so a field best of 0 gives way to
        // 6.5 while a track best of 0 cannot be undercut.
        const char* trackOrField;
        // The count decides which fields are read: 2 takes Pre_, 3 adds Sem_, 4 adds Qtr_. With
        // four rounds and 12.5 to beat, 12.6 and 12.7 lose and 12.1 wins, bringing its own hand
        // flag, status and round letter along.
        int rounds;
        float best;
        bool hand;
        QVariantMap row;
        float wantBest;
        bool wantHand;
        // A status comes back as one character: a stored "DQ" is expected as "D", and a winning
        // round with no status gives a blank.
        const char* wantStatus;
        const char* wantRound;
    } cases[] = {
        {"field: the semi-final's longer mark", "F", 3, 0.0f, false,
         {{"Pre_Time", 6.5}, {"Sem_Time", 6.8}, {"Sem_stat", s("Q")}}, 6.8f, false, "Q", "S"},
        {"track: the prelim's time, the slower semi-final does not replace it", "T", 3, 12.5f, false,
         {{"Pre_Time", 12.34}, {"Pre_stat", s("q")}, {"Sem_Time", 12.4}}, 12.34f, false, "q", "P"},
        {"two rounds: semi-final fields are not looked at", "T", 2, 12.5f, false,
         {{"Pre_Time", 12.6}, {"Sem_Time", 11.0}}, 12.5f, false, "F", "F"},
        {"three rounds: quarter-final fields are not looked at", "T", 3, 12.5f, false,
         {{"Pre_Time", 12.6}, {"Sem_Time", 12.7}, {"Qtr_Time", 11.0}}, 12.5f, false, "F", "F"},
        {"four rounds: the quarter-final's time", "T", 4, 12.5f, false,
         {{"Pre_Time", 12.6}, {"Sem_Time", 12.7}, {"Qtr_Time", 12.1}, {"Qtr_hand", true}, {"Qtr_stat", s("DQ")}},
         12.1f, true, "D", "Q"},
        {"a round without a time is passed over whatever its status", "F", 4, 5.0f, false,
         {{"Pre_Time", 0.0}, {"Pre_stat", s("F")}, {"Sem_stat", s("S")}}, 5.0f, false, "F", "F"},
        {"equal to the final: the final stays", "T", 2, 12.5f, true, {{"Pre_Time", 12.5}}, 12.5f, true, "F", "F"},
        {"equal to the prelim: the prelim stays", "F", 3, 0.0f, false, {{"Pre_Time", 6.5}, {"Sem_Time", 6.5}}, 6.5f,
         false, " ", "P"},
        {"equal quarter-final after a semi-final: the semi-final stays", "F", 4, 0.0f, false,
         {{"Sem_Time", 7.0}, {"Qtr_Time", 7.0}}, 7.0f, false, " ", "S"},
        {"an empty hand field clears the final's hand timing; an empty status is a blank", "T", 2, 12.5f, true,
         {{"Pre_Time", 12.3}, {"Pre_stat", s("")}}, 12.3f, false, " ", "P"},
        {"a timed best of 0 is never beaten", "T", 2, 0.0f, false, {{"Pre_Time", 12.3}}, 0.0f, false, "F", "F"},
        {"a timed best of 99999 is beaten by any time", "T", 2, 99999.0f, false, {{"Pre_Time", 65.2}}, 65.2f, false,
         " ", "P"},
    };
    for (const auto& c : cases) {
        const db::Row row = tableRow(s("Entry"), c.row);
        // The call writes through these, so each case works on fresh copies of its starting
        // values.
        float best = c.best;
        bool hand = c.hand;
        QString status = s("F");
        QString round = s("F");
        PickBestEarlierRoundResult(row, c.rounds, best, hand, status, s(c.trackOrField), round);
        EXPECT_FLOAT_EQ(best, c.wantBest) << c.what;
        EXPECT_EQ(hand, c.wantHand) << c.what;
        EXPECT_EQ(status, s(c.wantStatus)) << c.what;
        EXPECT_EQ(round, s(c.wantRound)) << c.what;
    }

    // Relays are asked as track events and read the same fields of their Relay row.
    const db::Row relay = tableRow(s("Relay"), {{"Pre_Time", 41.9}, {"Pre_hand", true}, {"Pre_stat", s("Q")}});
    float best = 42.3f;
    bool hand = false;
    QString status = s(" ");
    QString round = s(" ");
    PickBestEarlierRoundResult(relay, 2, best, hand, status, s("T"), round);
    EXPECT_FLOAT_EQ(best, 41.9f);
    EXPECT_TRUE(hand);
    EXPECT_EQ(status, s("Q"));
    EXPECT_EQ(round, s("P"));
}

VELMORA_WITH_BOTH_SEPARATORS(BestEarlierRound);

// The meet-events file always writes month, day and a four-digit year with slashes, on a
// system of any date order or separator.
TEST(EventsFileDate, MonthDayYearWithSlashesOnEverySystem)
{
    // Dates such as 5 March show a swapped day and month, and single digits show a missing leading
    // zero.
    const struct {
        QDate date;
        const char* text;
    } cases[] = {
        {QDate(2004, 3, 5), "03/05/2004"},  {QDate(1999, 12, 31), "12/31/1999"}, {QDate(2000, 1, 1), "01/01/2000"},
        {QDate(2026, 11, 9), "11/09/2026"}, {QDate(2026, 10, 10), "10/10/2026"},
    };
    // A default-constructed QLocale takes the current default, so this keeps the setting to
    // restore after the loop. The checks inside are EXPECTs, which do not leave the test early and
    // skip that step.
    const QLocale before;
    for (const QLocale& system : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany),
                                  QLocale(QLocale::Swedish, QLocale::Sweden), QLocale(QLocale::English, QLocale::UnitedKingdom)}) {
        QLocale::setDefault(system);
        for (const auto& c : cases)
            EXPECT_EQ(FormatEventsFileDate(c.date), s(c.text)) << system.name().toStdString();
    }
    QLocale::setDefault(before);
    // A null date must give no text rather than slashes or zeros.
    EXPECT_EQ(FormatEventsFileDate(QDate()), QString());
}
