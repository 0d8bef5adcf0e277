/*
 * Tests the step that ranks a listed round's entries by seed mark and, from a given rank on, makes
 * some alternates and scratches the rest. Three of the tests add an event with its entries to the
 * meet database, list the round in an in-memory grid, run the step and read the flags back from
 * the tables. The event is added first, because the grid row has to carry its pointer. The
 * remaining test checks the round filter and the confirmation texts on grid rows alone.
 */
#include "SeedMenuFixture.h"

#include "common/SystemFormats.h"
#include "platform/ui/Messages.h"
#include "seeding/ScratchBack.h"
#include "seeding/SeedRoundList.h"

#include <QLocale>

using namespace velmora;
using namespace velmora::seeding;

namespace {

// GoogleTest builds a new fixture object for each test, so `rounds` starts out empty; within one
// test it only grows.
class ScratchBackTest : public test::SeedMenuFixture {
protected:
    // One listed round of the event, selected.
    void list(qint64 eventPtr, const QString& kind, const QString& indRel, const QString& status = "U",
              const QString& multPtr = "0")
    {
        // Rows count from 1. The first call lays out the columns with redim; later ones use
        // redimPreserve so that the rounds already listed survive.
        const int row = rounds.rowCount() + 1;
        if (row == 1)
            rounds.redim(1, 1, 0, seedcol::Last);
        else
            rounds.redimPreserve(row);
        rounds.set(row, seedcol::EventNumber, QString::number(row));
        rounds.set(row, seedcol::Round, "F");
        rounds.set(row, seedcol::EventPtr, QString::number(eventPtr));
        rounds.set(row, seedcol::Rounds, "1");
        rounds.set(row, seedcol::KindCode, kind);
        rounds.set(row, seedcol::IndRel, indRel);
        rounds.set(row, seedcol::EventStatus, status);
        rounds.set(row, seedcol::Selected, true);
        rounds.set(row, seedcol::MultPtr, multPtr);
    }
    // Entries with these seed marks (0 for none); the course letter of each is "M" unless `courses` says.
    QList<qint64> enter(qint64 eventPtr, const QList<float>& marks, const QString& courses = QString())
    {
        // Ids stay in the order of `marks`, so the n-th letter of flags() belongs to the n-th
        // mark, whatever its rank.
        QList<qint64> athletes;
        for (int i = 0; i < marks.size(); ++i) {
            const qint64 athlete = addRow("Athlete", {{"Last_name", QStringLiteral("A%1").arg(i)}, {"Ath_Sex", "M"}});
            QVariantMap values{{"Event_ptr", eventPtr}, {"Ath_no", athlete}, {"ConvSeed_time", marks[i]}};
            // A blank letter leaves the course out of the row. "  MM" with three marks gives
            // athletes 0 and 1 no course and athlete 2 "M"; the fourth letter goes unused.
            const QString course = courses.isEmpty() ? QStringLiteral("M") : courses.mid(i, 1).trimmed();
            if (!course.isEmpty())
                values.insert("ConvSeed_course", course);
            addRow("Entry", values);
            athletes << athlete;
        }
        return athletes;
    }
    // "S" scratched, "A" alternate, "-" neither, per athlete in order.
    QString flags(const QList<qint64>& athletes)
    {
        QString out;
        for (qint64 a : athletes) {
            // The athlete alone is enough to find the entry, since enter() makes a new athlete for
            // each one. The entry must exist: the result is used without a check.
            const auto row = meet().selectFirst("SELECT Scr_stat, Alt_stat FROM Entry WHERE Ath_no = ?", {a});
            // A small "s" stands for both flags at once, scratched and alternate.
            out += row->toBool("Scr_stat") ? (row->toBool("Alt_stat") ? QStringLiteral("s") : QStringLiteral("S"))
                                           : (row->toBool("Alt_stat") ? QStringLiteral("A") : QStringLiteral("-"));
        }
        return out;
    }
    bool scratchBack(int row, int first, int alternates)
    {
        common::GridArray ranks;
        ui::Messages messages;
        return ScratchBackEvent(meet(), rounds, row, first, alternates, ranks, session.services(), messages);
    }
    common::GridArray rounds;
};

TEST_F(ScratchBackTest, OnlySelectedUnseededRoundsQualify)
{
    // Row 1 is selected but has status 1, row 2 has status U but is deselected below, and row 3
    // shows that an empty status counts as unseeded.
    list(1, "A", "I", "1");
    list(2, "A", "I", "U");
    list(3, "A", "I", "");
    rounds.set(2, seedcol::Selected, false);
    EXPECT_FALSE(IsScratchBackRound(rounds, 1));
    EXPECT_FALSE(IsScratchBackRound(rounds, 2));
    EXPECT_TRUE(IsScratchBackRound(rounds, 3));
    EXPECT_EQ(FirstScratchBackRound(rounds), 3);
    // Two alternates from rank 25 take ranks 25 and 26, so scratching starts at 25 + 2 = 27.
    EXPECT_EQ(ScratchBackConfirmation(25, 2),
              "Scratch all entries for Un-Seeded events selected from rank 27 to the last rank and make 25 to 26 alternates ?");
    EXPECT_EQ(ScratchBackConfirmation(1, 0), "For events selected that are Un-Seeded, scratch entries from rank 1 to the last rank ?");
}

TEST_F(ScratchBackTest, RanksByMarkAndWritesTheRanksFromTheFirstChanged)
{
    struct Case {
        const char* kind;
        QList<float> marks;
        const char* courses;
        int first, alternates;
        bool done;
        const char* flags;
    };
    // In the first case 12.3 is rank 3, so athlete 0 becomes the alternate; 13.4 and 14.5,
    // athletes 4 and 2, are scratched. In entry order that reads "A-S-S".
    const Case cases[] = {
        // Track: 10.1 11.2 12.3 13.4 14.5, keep 2, one alternate, scratch the rest.
        {"A", {12.3f, 10.1f, 14.5f, 11.2f, 13.4f}, "", 3, 1, true, "A-S-S"},
        // No mark ranks last, also with an empty course letter.
        {"A", {0, 10.1f, 11.2f}, "  MM", 3, 0, true, "S--"},
        {"A", {0, 10.1f, 11.2f}, " MM", 3, 0, true, "S--"},
        // Field: the longest first; no mark last.
        {"M", {6.1f, 0, 7.2f, 5.0f}, "", 2, 1, true, "AS-S"},
        // Fewer entries than the first rank: left alone.
        {"A", {10.0f, 11.0f}, "", 3, 0, false, "--"},
        // Between first and first + alternates: all alternates, none scratched.
        {"A", {10.0f, 11.0f, 12.0f}, "", 2, 5, true, "-AA"},
        // Rank 0: everything scratched.
        {"A", {10.0f, 11.0f}, "", 1, 0, true, "SS"},
    };
    int number = 0;
    for (const Case& c : cases) {
        const qint64 event = addEvent(++number, 1, "U", 0, {{"Event_stroke", c.kind}, {"Trk_Field", QString(c.kind) == "M" ? "F" : "T"}});
        const QList<qint64> athletes = enter(event, c.marks, QString::fromLatin1(c.courses));
        list(event, c.kind, "I");
        // Rounds of earlier cases stay in the grid, so the one just listed is the last row.
        EXPECT_EQ(scratchBack(rounds.lastRow(), c.first, c.alternates), c.done) << number;
        EXPECT_EQ(flags(athletes), QString::fromLatin1(c.flags)) << number;
    }
}

TEST_F(ScratchBackTest, EarlierScratchesAndAlternatesAndCommaMarks)
{
    session.services().setFormats(common::systemFormatsOf(QLocale(QLocale::German, QLocale::Germany)));
    const qint64 event = addEvent(1, 1, "U");
    const QList<qint64> athletes = enter(event, {10.0f, 10.5f, 11.0f, 11.5f, 12.0f});
    meet().execute("UPDATE Entry SET Scr_stat = 1 WHERE Ath_no = ?", {athletes[0]});
    meet().execute("UPDATE Entry SET Alt_stat = 1 WHERE Ath_no IN (?, ?)", {athletes[1], athletes[4]});
    list(event, "A", "I");
    // Four left: 10.5 11.0 11.5 12.0; keep 1, one alternate. The earlier alternate at rank 1
    // stays one; the one ranked after the alternates ends scratched with its flag kept.
    ASSERT_TRUE(scratchBack(1, 2, 1));
    // 10.5 is rank 1, 11.0 is rank 2 and the new alternate, 11.5 and 12.0 are ranks 3 and 4. Only
    // two entries remain unscratched, so the next call, starting at rank 3, has nothing to change.
    EXPECT_EQ(flags(athletes), "SAASs");
    // Again: the scratched take no rank.
    EXPECT_FALSE(scratchBack(1, 3, 0));
}

TEST_F(ScratchBackTest, RelaysRankTheirTeams)
{
    const qint64 event = addEvent(1, 1, "U", 0, {{"Ind_rel", "R"}, {"Event_stroke", "W"}});
    QList<qint64> relays;
    for (float mark : {45.0f, 43.0f, 44.0f})
        relays << addRow("Relay", {{"Event_ptr", event}, {"Team_no", 1}, {"ConvSeed_time", mark}, {"ConvSeed_course", "M"}});
    list(event, "W", "R");
    ASSERT_TRUE(scratchBack(1, 3, 0));
    QString out;
    for (qint64 r : relays)
        out += meet().selectFirst("SELECT Scr_stat FROM Relay WHERE Relay_no = ?", {r})->toBool("Scr_stat") ? "S" : "-";
    // 43.0 and 44.0 take ranks 1 and 2; 45.0, entered first, is rank 3 and scratched. The flag is
    // read from Relay, not Entry.
    EXPECT_EQ(out, "S--");
}

} // namespace
