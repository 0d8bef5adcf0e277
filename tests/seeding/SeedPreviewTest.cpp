/*
 * Checks the rules of the seeding preview without opening its dialog. The first tests edit small
 * arrays built in memory and compare rows, scratch lists and status values directly. The later
 * ones run PreviewEventRound over a meet database, with a callback in the dialog's place that
 * numbers the rows, applies the edits and stores them before it returns. What the preview did is
 * then read from three sides: the round list passed in, the Entry and Event tables, and the
 * messages prompted. Rows must be numbered before any edit, since the edits are checked against
 * those numbers.
 */
#include "seeding/SeedPreview.h"
#include "seeding/SeedRoundList.h"

#include "common/HeatArray.h"
#include "database/session/NetworkUsers.h"

#include "SeedMenuFixture.h"

#include <QRandomGenerator>

using namespace velmora;
using namespace velmora::seeding;
using namespace velmora::common::HeatColumn;
using velmora::common::GridArray;
using velmora::common::HeatArray;

namespace {

// A round of `lanes` lanes per heat and `heats` heats; lanes whose name is given are taken.
HeatArray round(int heats, int lanes, const QStringList& names, int lastColumn = common::HeatArrayShortLastColumn,
                const QString& kind = "I")
{
    // Row r takes names[r - 1], counted through the heats: with 2 heats of 3 lanes the sixth name
    // lands in row 6, heat 2 lane 3. A list shorter than the array leaves the remaining lanes
    // open.
    HeatArray a(1, heats * lanes, 0, lastColumn);
    int r = 0;
    for (int h = 1; h <= heats; ++h) {
        for (int l = 1; l <= lanes; ++l) {
            ++r;
            // Stays blank until NumberPreviewRows() fills in the position; expectInvariants()
            // would fail on an array that was not numbered.
            a.set(r, Mark, " ");
            a.set(r, EventPtr, "7");
            a.set(r, EventNumber, "12");
            a.set(r, IndRel, kind);
            a.set(r, Title, "Men 100 Meter Dash");
            a.set(r, Round, "F");
            a.set(r, Heat, QString::number(h));
            a.set(r, Lane, QString::number(l));
            a.set(r, SortKey, common::HeatSortKey(QString::number(h), QString::number(l)));
            // An empty name and one of blanks both mean an open lane, whose occupant cells are
            // then not set at all.
            const QString name = r <= names.size() ? names.at(r - 1) : QString();
            if (!name.trimmed().isEmpty()) {
                a.set(r, TeamNo, "40");
                // The number is derived from the starting row, which makes it unique and lets a
                // test tell who came from where: row 2 is 102, wherever that occupant moves later.
                a.set(r, Competitor, QString::number(100 + r));
                a.set(r, Name, name);
                // For a relay this column carries the relay's letter instead of the team's
                // abbreviation; the scratch question and the relay scratch list show it.
                a.set(r, TeamAbbr, kind == "R" ? "B" : "CEN");
                a.set(r, SeedShown, "10.5" + QString::number(r));
                a.set(r, SeedText, "10.5" + QString::number(r));
                a.set(r, TeamShort, "Central");
                a.set(r, RelayNo, QString::number(900 + r));
                // The result cells are filled only when the array is built wider than the short
                // form.
                if (lastColumn > common::HeatArrayShortLastColumn) {
                    a.set(r, ResultShown, "10.99");
                    a.set(r, Disqualified, false);
                    a.set(r, Exhibition, true);
                    a.set(r, Result, "10.99");
                    a.set(r, Status, "Q");
                    a.set(r, Place, "2");
                }
            }
        }
    }
    return a;
}

// "heat/lane:name" of every row, and every row's column 0 is its position and the keys ascend.
QString layout(const HeatArray& a)
{
    // Names are trimmed, so an open lane reads "1/3:" whether its Name cell is empty or holds a
    // blank.
    QStringList out;
    for (int r = 1; r <= a.lastRow(); ++r)
        out << a.text(r, Heat) + u'/' + a.text(r, Lane) + u':' + a.text(r, Name).trimmed();
    return out.join(u' ');
}

// Holds after every edit: the mark is the row's position, the key agrees with the heat and lane of
// the same row, and the keys rise strictly, so no lane appears twice. Edits exchange occupants,
// never the lanes themselves.
void expectInvariants(const HeatArray& a)
{
    for (int r = 1; r <= a.lastRow(); ++r) {
        EXPECT_EQ(a.text(r, Mark), QString::number(r));
        EXPECT_EQ(a.text(r, SortKey), common::HeatSortKey(a.text(r, Heat), a.text(r, Lane)));
        if (r > 1) {
            EXPECT_LT(a.text(r - 1, SortKey), a.text(r, SortKey));
        }
    }
}

TEST(SeedPreviewEdits, TypedRowNumbersExchangePlacesOrAreRefused)
{
    struct Case {
        int row;
        QString typed;
        RowEdit result;
        QString layout;
        QString refusal;
    };
    // Six rows, of which 3 and 5 are open. The heat/lane part must read the same in every expected
    // layout; only the names change places.
    const QString start = "1/1:Ann 1/2:Bea 1/3: 2/1:Cat 2/2: 2/3:Dee";
    // The first case sends Ann from row 1 to open row 3, so row 1 becomes open. The second
    // exchanges two taken lanes across heats. Blanks around a number are accepted, the row's own
    // number changes nothing, and an empty, out of range or partly numeric text is refused with
    // the range from 1 to the last row.
    const Case cases[] = {
        {1, "3", RowEdit::Swapped, "1/1: 1/2:Bea 1/3:Ann 2/1:Cat 2/2: 2/3:Dee", ""},
        {2, "6", RowEdit::Swapped, "1/1:Ann 1/2:Dee 1/3: 2/1:Cat 2/2: 2/3:Bea", ""},
        {6, " 1 ", RowEdit::Swapped, "1/1:Dee 1/2:Bea 1/3: 2/1:Cat 2/2: 2/3:Ann", ""},
        {4, "4", RowEdit::Unchanged, start, ""},
        {1, "", RowEdit::Refused, start, "Please enter a number from 1 to 6 !"},
        {1, "0", RowEdit::Refused, start, "Please enter a number from 1 to 6 !"},
        {1, "7", RowEdit::Refused, start, "Please enter a number from 1 to 6 !"},
        {1, "2x", RowEdit::Refused, start, "Please enter a number from 1 to 6 !"},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so that an exchange in one does not shift the rows of the
        // next.
        HeatArray a = round(2, 3, {"Ann", "Bea", "", "Cat", "", "Dee"});
        NumberPreviewRows(a);
        QString refusal;
        EXPECT_EQ(ApplyRowNumberEdit(a, c.row, c.typed, &refusal), c.result) << c.row << c.typed.toStdString();
        EXPECT_EQ(layout(a), c.layout) << c.row << c.typed.toStdString();
        EXPECT_EQ(refusal, c.refusal);
        expectInvariants(a);
    }
}

TEST(SeedPreviewEdits, RandomExchangesKeepEveryOccupantWithItsOwnCells)
{
    // Fourteen names in 24 lanes: four gaps lie among them and rows 19 to 24 are open as well, so
    // exchanges meet taken and open lanes in both directions.
    HeatArray a = round(3, 8, {"A", "B", "", "C", "D", "", "E", "F", "G", "", "H", "I", "J", "K", "", "L", "M", "N"},
                        common::HeatArrayLastColumn);
    NumberPreviewRows(a);
    // Every occupant's own cells by its athlete number.
    auto cellsOf = [](const HeatArray& h) {
        QMap<QString, QString> m;
        for (int r = 1; r <= h.lastRow(); ++r)
            if (!h.text(r, Name).isEmpty())
                m.insert(h.text(r, Competitor),
                         h.text(r, Name) + h.text(r, SeedShown) + h.text(r, RelayNo) + h.text(r, Result));
        return m;
    };
    const auto before = cellsOf(a);
    // A fixed seed repeats the same 300 exchanges on every run, so a failure can be reproduced.
    QRandomGenerator random(42);
    for (int i = 0; i < 300; ++i) {
        // The upper bound of bounded() is exclusive, hence the + 1 to reach the last row. Both
        // draws may give the same row, which is a valid edit without effect.
        const int row = int(random.bounded(1, a.lastRow() + 1));
        const int to = int(random.bounded(1, a.lastRow() + 1));
        ApplyRowNumberEdit(a, row, QString::number(to));
        expectInvariants(a);
    }
    EXPECT_EQ(cellsOf(a), before);
    QSet<QString> places;
    for (int r = 1; r <= a.lastRow(); ++r)
        places.insert(a.text(r, SortKey));
    // 3 heats of 8 lanes: after all the exchanges each lane still exists exactly once.
    EXPECT_EQ(places.size(), 24);
}

TEST(SeedPreviewEdits, AScratchEmptiesTheLaneOfEverythingItsOccupantBrought)
{
    struct Case {
        QString kind;
        int lastColumn;
        QString question;
        // The competitor number and second cell of the new list row. Bea stands in row 2, so her
        // number is 100 + 2; the second cell holds the letter for a relay and a blank for an
        // athlete.
        QString listed;
    };
    const Case cases[] = {
        {"I", common::HeatArrayShortLastColumn, "Scratch Bea from heat 1, Lane 2 ?", "102| "},
        {"I", common::HeatArrayLastColumn, "Scratch Bea from heat 1, Lane 2 ?", "102| "},
        {"R", common::HeatArrayLastColumn, "Scratch Bea 'B' from heat 1, Lane 2 ?", "102|B"},
    };
    for (const Case& c : cases) {
        HeatArray a = round(1, 3, {"Ann", "Bea", "Cat"}, c.lastColumn, c.kind);
        NumberPreviewRows(a);
        // A new scratch list already has one blank row, so the first scratch goes into row 2 and a
        // list with nothing scratched has a last row of 1.
        GridArray athletes = NewScratchList();
        GridArray relays = NewScratchList();
        EXPECT_EQ(ScratchQuestion(a, 2, c.kind), c.question);
        ASSERT_TRUE(ScratchGridEntry(a, 2, c.kind, athletes, relays));
        const GridArray& list = c.kind == "R" ? relays : athletes;
        ASSERT_EQ(list.lastRow(), 2);
        EXPECT_EQ(list.text(1, 0), " ");
        EXPECT_EQ(list.text(2, 0) + u'|' + list.text(2, 1), c.listed);
        // The kind decides which list is filled; the other one keeps just its blank first row.
        EXPECT_EQ((c.kind == "R" ? athletes : relays).lastRow(), 1);
        // Cleared text cells hold a single blank, not an empty string. The int() casts give the
        // enumerators one common type for the list.
        for (int col : {int(TeamNo), int(Competitor), int(Name), int(TeamAbbr), int(SeedShown), int(TeamShort),
                        int(RelayNo)})
            EXPECT_EQ(a.text(2, col), " ") << col;
        if (c.lastColumn > common::HeatArrayShortLastColumn) {
            EXPECT_EQ(a.text(2, ResultShown), " ");
            // The wide array's flag and time are reset to false and zero, while its text cells get
            // a blank.
            EXPECT_FALSE(a.boolean(2, Exhibition));
            EXPECT_EQ(a.value(2, Result).toInt(), 0);
            EXPECT_EQ(a.text(2, Place), " ");
        }
        // The lane itself stays, and so do the neighbours.
        EXPECT_EQ(layout(a), "1/1:Ann 1/2: 1/3:Cat");
        expectInvariants(a);
        // An empty lane has nothing to scratch.
        EXPECT_FALSE(ScratchGridEntry(a, 2, c.kind, athletes, relays));
        EXPECT_EQ(list.lastRow(), 2);
    }
}

TEST(SeedPreviewStatus, AnAcceptedPreviewBringsTheRoundStatusUpToDate)
{
    struct Case {
        QString round;
        int rounds;
        QString before;
        // The number of heats the round has after the preview; zero is what makes it un-seeded.
        int heats;
        bool changed;
        QString after;
        QString text;
    };
    // With heats left, the status becomes the round's position as a digit: "S" is the third of
    // four rounds and gives "3". With none left it falls back to the letter standing before that
    // round: "U" for the first, "A" for the second, "C" for the fourth, so "S" of three rounds
    // gives "A". A status that is already past seeding stays as it is while heats remain.
    const Case cases[] = {
        {"P", 2, "U", 3, true, "1", "Seeded"},
        {"F", 2, "A", 1, true, "2", "Seeded"},
        {"P", 2, "A", 3, false, "", ""},     // already done
        {"F", 1, "A", 2, false, "", ""},
        {"F", 1, "S", 2, false, "", ""},     // scored
        {"F", 1, "S", 0, true, "U", "Un-Seeded"},
        {"P", 2, "1", 0, true, "U", "Un-Seeded"},
        {"F", 2, "2", 0, true, "A", "Un-Seeded"},
        {"S", 3, "2", 0, true, "A", "Un-Seeded"},
        {"F", 4, "4", 0, true, "C", "Un-Seeded"},
        {"Q", 4, "A", 2, true, "2", "Seeded"},
        {"S", 4, "B", 2, true, "3", "Seeded"},
        {"S", 4, "C", 2, false, "", ""},
    };
    for (const Case& c : cases) {
        const PreviewStatus s = PreviewStatusAfter(c.round, c.rounds, c.before, c.heats);
        EXPECT_EQ(s.changed, c.changed) << c.round.toStdString() << c.rounds << c.before.toStdString() << c.heats;
        // Without a change the other members have no expected value, which is why those cases
        // leave them empty.
        if (!c.changed)
            continue;
        EXPECT_EQ(s.eventStatus, c.after);
        EXPECT_EQ(s.text, c.text);
        EXPECT_EQ(s.marker, c.heats > 0 ? "S" : "N");
    }
}

TEST(SeedPreviewPad, BreakPointRowsComeFromTheSeedingList)
{
    GridArray entries(1, 2, 0, 25);
    for (int r = 1; r <= 2; ++r) {
        // The letter from column 3 matters only for relays: it appears in column 15 of the pad
        // there, where an individual event shows the abbreviation from column 23.
        entries.set(r, 3, r == 1 ? "A" : "B");
        entries.set(r, 6, QStringLiteral("Name %1").arg(r));
        // One seed is written with a comma to show that the text is carried over as it stands,
        // without being read as a number.
        entries.set(r, 8, r == 1 ? "10.51" : "10,62");
        entries.set(r, 22, "17");
        entries.set(r, 23, "CEN");
    }
    for (const QString kind : {"I", "R"}) {
        // Starts without a size; the call must give it one row per entry and the columns up to 25.
        GridArray pad;
        ASSERT_TRUE(BuildSeedPreviewArray(pad, entries, kind, "12", "Men 100"));
        ASSERT_EQ(pad.lastRow(), 2);
        EXPECT_EQ(pad.lastColumn(), 25);
        EXPECT_EQ(pad.text(2, 0), "2");
        EXPECT_EQ(pad.text(2, 2) + pad.text(2, 3) + pad.text(2, 4), "12" + kind + "Men 100");
        EXPECT_FALSE(pad.boolean(2, 6));
        EXPECT_EQ(pad.text(2, 13), "Name 2");
        EXPECT_EQ(pad.text(2, 14), "17");
        EXPECT_EQ(pad.text(2, 15), kind == "R" ? "B" : "CEN");
        EXPECT_EQ(pad.text(2, 17), "10,62");
        // Three columns with one blank each, joined to a text of three blanks. An empty cell among
        // them would make it shorter.
        EXPECT_EQ(pad.text(2, 9) + pad.text(2, 19) + pad.text(2, 23), "   ");
    }
    GridArray none;
    GridArray pad;
    // A seeding list without rows is no failure: the call returns true and leaves the pad without
    // rows.
    EXPECT_TRUE(BuildSeedPreviewArray(pad, none, "I", "1", "x"));
    EXPECT_EQ(pad.rowCount(), 0);
}

// --- the round preview over a real meet -----------------------------------------------

class PreviewEventRoundTest : public test::SeedMenuFixture {
protected:
    // A one-round event seeded into heat 1, lanes 1 to `entries`.
    qint64 seededEvent(int number, int entries, const QString& status = "1")
    {
        const qint64 event = addEvent(number, 1, status, entries);
        // Lanes are dealt out by ascending Ath_no, the same order in which lanes() reads them
        // back, so a fresh event of three reads "1/1 1/2 1/3".
        int lane = 0;
        for (const auto& row : meet().select("SELECT Ath_no FROM Entry WHERE Event_ptr = ? ORDER BY Ath_no", {event}))
            meet().execute("UPDATE Entry SET Fin_heat = 1, Fin_lane = ? WHERE Event_ptr = ? AND Ath_no = ?",
                           {++lane, event, row.toLong("Ath_no")});
        return event;
    }
    GridArray list()
    {
        // Built from the current state of the meet, so the event has to be added before this is
        // called; later changes reach the list only through the preview.
        GridArray l;
        SeedRoundList builder(meet(), session.services());
        builder.BuildSeedRoundList({}, l);
        return l;
    }
    // Returns 0 for an event that is not in the list, which cannot be mistaken for a hit because
    // the search starts at row 1.
    static int rowOf(const GridArray& l, qint64 event)
    {
        for (int r = 1; r <= l.lastRow(); ++r)
            if (l.text(r, seedcol::EventPtr).toLongLong() == event)
                return r;
        return 0;
    }
    // One "heat/lane" per entry in athlete order, not lane order, with an "s" after it if
    // scratched. An athlete therefore keeps the same place in the text after moving to another
    // lane.
    QString lanes(qint64 event)
    {
        QStringList out;
        for (const auto& row : meet().select(
                 "SELECT Fin_heat, Fin_lane, Scr_stat FROM Entry WHERE Event_ptr = ? ORDER BY Ath_no", {event}))
            out << row.text("Fin_heat") + u'/' + row.text("Fin_lane") + (row.toBool("Scr_stat") ? "s" : "");
        return out.join(u' ');
    }
    bool preview(GridArray& l, int row, const ShowSeedPreview& show, bool fromButton = true)
    {
        GridArray groups;
        // A fixed seed, so that nothing in a test depends on chance.
        QRandomGenerator random(1);
        return PreviewEventRound(session, l, row, fromButton, groups, show, random);
    }
    HeatArray shown;
    SeedPreviewInput input;
    // Shows the round and keeps what the callback did; changes kept are stored as Accept stores
    // them, while the dialog shows.
    bool storedWhileShown = false;
    // Wraps a test's edits in a callback of the kind the preview expects. It captures the fixture
    // by pointer and writes its findings there, so it must be used only while the test runs.
    ShowSeedPreview act(std::function<void(HeatArray&, SeedPreviewResult&)> edit)
    {
        return [this, edit](HeatArray& heats, const SeedPreviewInput& in, const StoreSeedPreview& store) {
            input = in;
            // Numbered before the edits run, so the marks match the row positions the tests use.
            NumberPreviewRows(heats);
            SeedPreviewResult result;
            // Both lists need their blank first row in place before ScratchGridEntry() adds to
            // them.
            result.athleteScr = NewScratchList();
            result.relayScr = NewScratchList();
            edit(heats, result);
            // The && keeps store() from being called unless the edit accepted its changes, so
            // false here means either nothing was accepted or storing failed.
            storedWhileShown = result.acceptChanges && store(result);
            // Taken after the edits, so that a test can look at the final array once the preview
            // has returned.
            shown = heats;
            return result;
        };
    }
};

TEST_F(PreviewEventRoundTest, KeptChangesAreStoredWithTheRoundsStatus)
{
    const qint64 event = seededEvent(5, 3);
    GridArray l = list();
    const int row = rowOf(l, event);
    ASSERT_GT(row, 0);
    EXPECT_TRUE(preview(l, row, act([](HeatArray& h, SeedPreviewResult& r) {
        // Row 5 is an open lane, so this is an exchange with nobody: lane 1 becomes open and the
        // others stay.
        ApplyRowNumberEdit(h, 1, "5");                       // first athlete to lane 5
        ScratchGridEntry(h, 2, "I", r.athleteScr, r.relayScr); // second scratched
        r.acceptChanges = true;
    })));
    // Six lanes, open ones as blank rows.
    EXPECT_EQ(shown.rowCount(), 6);
    EXPECT_EQ(input.trkField, "T");
    EXPECT_EQ(input.lanes.size(), 6);
    // In athlete order: the first moved to lane 5, the second scratched and left with heat and
    // lane 0, the third untouched.
    EXPECT_EQ(lanes(event), "1/5 0/0s 1/3");
    // Three entries less the scratched one; the caller's list is brought up to date along with the
    // database.
    EXPECT_EQ(l.text(row, seedcol::Entries), "2");
    EXPECT_EQ(l.text(row, seedcol::Heats), "1");
    EXPECT_EQ(l.text(row, seedcol::EventStatus), "1");
    EXPECT_EQ(l.text(row, seedcol::Status), "Seeded");
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join('|').toStdString();
}

TEST_F(PreviewEventRoundTest, ScratchingEveryoneMakesTheRoundUnSeeded)
{
    const qint64 event = seededEvent(6, 2);
    GridArray l = list();
    const int row = rowOf(l, event);
    EXPECT_TRUE(preview(l, row, act([](HeatArray& h, SeedPreviewResult& r) {
        // Runs over the open lanes too; there the call returns false and does nothing, so the
        // result needs no check.
        for (int i = 1; i <= h.lastRow(); ++i)
            ScratchGridEntry(h, i, "I", r.athleteScr, r.relayScr);
        r.acceptChanges = true;
    })));
    EXPECT_EQ(l.text(row, seedcol::EventStatus), "U");
    EXPECT_EQ(l.text(row, seedcol::RoundStatus), "N");
    EXPECT_EQ(l.text(row, seedcol::Status), "Un-Seeded");
    // The status has to change in the Event table as well as in the list, or the two would
    // disagree when the list is next built.
    EXPECT_EQ(meet().selectFirst("SELECT Event_stat FROM Event WHERE Event_ptr = ?", {event})->text("Event_stat"), "U");
}

TEST_F(PreviewEventRoundTest, FromStartSeedingTheStatusIsLeftAlone)
{
    const qint64 event = seededEvent(7, 2);
    GridArray l = list();
    const int row = rowOf(l, event);
    EXPECT_TRUE(preview(l, row, act([](HeatArray& h, SeedPreviewResult& r) {
        for (int i = 1; i <= h.lastRow(); ++i)
            ScratchGridEntry(h, i, "I", r.athleteScr, r.relayScr);
        // The false passed after this callback is `fromButton`. It holds back the status only; the
        // scratches are still stored.
        r.acceptChanges = true;
    }), false));
    EXPECT_EQ(l.text(row, seedcol::EventStatus), "1");
    // The heat count does follow the scratches down to 0, while the event status beside it remains
    // "1".
    EXPECT_EQ(l.text(row, seedcol::Heats), "0");
    EXPECT_EQ(meet().selectFirst("SELECT Event_stat FROM Event WHERE Event_ptr = ?", {event})->text("Event_stat"), "1");
}

TEST_F(PreviewEventRoundTest, NothingKeptNothingWritten)
{
    const qint64 event = seededEvent(8, 3);
    GridArray l = list();
    const int row = rowOf(l, event);
    // A copy taken before the preview, against which every column of the row is compared
    // afterwards.
    const GridArray before = l;
    // The edit changes the array but does not set acceptChanges, which is what decides: store() is
    // not called and the preview returns false.
    EXPECT_FALSE(preview(l, row, act([](HeatArray& h, SeedPreviewResult&) { ApplyRowNumberEdit(h, 1, "5"); })));
    EXPECT_EQ(lanes(event), "1/1 1/2 1/3");
    for (int c = 0; c <= seedcol::Last; ++c)
        EXPECT_EQ(l.value(row, c), before.value(row, c)) << c;
}

TEST_F(PreviewEventRoundTest, AnUnseededRoundWithoutEntriesOpensOneEmptyHeat)
{
    // Status "U" matters here: with no entries, an unseeded round opens with one heat of blank
    // lanes, while a round marked "1" is refused in the next test.
    const qint64 event = addEvent(9, 1, "U", 0);
    GridArray l = list();
    const int row = rowOf(l, event);
    ASSERT_GT(row, 0);
    // False although the round was shown, because the callback accepted nothing.
    EXPECT_FALSE(preview(l, row, act([](HeatArray&, SeedPreviewResult&) {})));
    EXPECT_EQ(layout(shown), "1/1: 1/2: 1/3: 1/4: 1/5: 1/6:");
    expectInvariants(shown);
}

TEST_F(PreviewEventRoundTest, RoundsThatCannotBeShownAreRefused)
{
    // A seeded round without entries, and a round of no lanes.
    const qint64 empty = addEvent(10, 1, "1", 0);
    const qint64 laneless = seededEvent(11, 2);
    GridArray l = list();
    bool shownAtAll = false;
    // Only records that it was called; each refusal has to come before the preview is shown.
    auto show = [&](HeatArray&, const SeedPreviewInput&, const StoreSeedPreview&) {
        shownAtAll = true;
        return SeedPreviewResult{};
    };
    EXPECT_FALSE(preview(l, rowOf(l, empty), show));
    // The lanes are set to 0 in the list alone, not in the meet, so the refusal shows that the
    // count is taken from the list row.
    l.set(rowOf(l, laneless), seedcol::Lanes, "0");
    EXPECT_FALSE(preview(l, rowOf(l, laneless), show));
    // Comes last because it overwrites the event number of row 1, after which rowOf() could no
    // longer find that event.
    l.set(1, seedcol::EventPtr, "x");
    EXPECT_FALSE(preview(l, 1, show));
    EXPECT_FALSE(shownAtAll);
    EXPECT_EQ(prompt().texts(),
              (QStringList{"No entries found !",
                           "Event 11 has no lanes or positions per heat for this round.\nThis event cannot be previewed at this time.",
                           "Problem getting event data"}));
}

TEST_F(PreviewEventRoundTest, AFailureWhileStoringChangesNothing)
{
    const qint64 event = seededEvent(12, 3);
    // Makes the database itself refuse lane 5, so the write fails partway through real SQL. The
    // trigger is temporary and exists only on this connection.
    meet().execute("CREATE TEMP TRIGGER refuse_lane_five BEFORE UPDATE OF Fin_lane ON Entry "
                   "WHEN NEW.Fin_lane = 5 BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    GridArray l = list();
    const int row = rowOf(l, event);
    const GridArray before = l;
    EXPECT_FALSE(preview(l, row, act([](HeatArray& h, SeedPreviewResult& r) {
        // Two changes, of which only the move to lane 5 hits the trigger. The scratch would
        // succeed on its own, so it shows whether the store keeps all or nothing.
        ScratchGridEntry(h, 1, "I", r.athleteScr, r.relayScr);
        ApplyRowNumberEdit(h, 2, "5");
        r.acceptChanges = true;
    })));
    EXPECT_FALSE(storedWhileShown);
    // No "s" and the old lanes: neither the scratch nor the move is left in the table.
    EXPECT_EQ(lanes(event), "1/1 1/2 1/3");
    EXPECT_EQ(l.text(row, seedcol::Entries), before.text(row, seedcol::Entries));
    // Said once, with what the write met.
    ASSERT_EQ(prompt().texts().size(), 1) << prompt().texts().join('|').toStdString();
    EXPECT_TRUE(prompt().texts().first().startsWith("Problem saving heats and lanes. Nothing was changed.\n"))
        << prompt().texts().first().toStdString();
    EXPECT_TRUE(prompt().texts().first().contains("disk is full")) << prompt().texts().first().toStdString();
}

TEST_F(PreviewEventRoundTest, AnotherUsersLockRefusesThePreviewAndOursIsFreedOnEveryWayOut)
{
    const qint64 event = seededEvent(13, 2);
    // A second session with its own connection to the same file, as another user at the meet would
    // have.
    database::MeetSession other{prompt()};
    other.setMeetDatabase(db::Database::open(path, db::OpenMode::Shared));
    for (database::MeetSession* s : {&session, &other})
        s->setMultiUserMode(true);
    // The two sessions need different user rows and names to be told apart; the name is what the
    // refusal message and `holder` report.
    session.setLoggedInUserRow(1);
    session.setLoggedInUserName("Run1");
    other.setLoggedInUserRow(2);
    other.setLoggedInUserName("Run2");
    GridArray l = list();
    const int row = rowOf(l, event);
    // Reads the Event row again on each call, so it shows the lock as stored at that moment.
    auto lockOf = [&] {
        return meet().selectFirst("SELECT Is_locked, Locked_by FROM Event WHERE Event_ptr = ?", {event});
    };

    QString holder;
    ASSERT_EQ(database::TakeSoleEventLock(database::LockTable::Event, event, other, &holder), database::LockOutcome::Taken);
    bool shownAtAll = false;
    EXPECT_FALSE(preview(l, row, [&](HeatArray&, const SeedPreviewInput&, const StoreSeedPreview&) {
        shownAtAll = true;
        return SeedPreviewResult{};
    }));
    EXPECT_FALSE(shownAtAll);
    EXPECT_EQ(prompt().texts(),
              QStringList{"Event 13 is temporarily locked by Run2.\nThis event cannot be previewed at this time."});
    // The refused preview must not release a lock it never took.
    EXPECT_TRUE(lockOf()->toBool("Is_locked"));
    ASSERT_TRUE(database::FreeSoleEventLock(database::LockTable::Event, event, other));

    // Held while shown, free after a close, after an accepted change and after a failed store.
    bool heldWhileShown = false;
    // Runs inside the callback, that is, between taking the lock and freeing it.
    auto look = [&](HeatArray&, SeedPreviewResult&) { heldWhileShown = lockOf()->toBool("Is_locked"); };
    EXPECT_FALSE(preview(l, row, act(look)));
    EXPECT_TRUE(heldWhileShown);
    EXPECT_FALSE(lockOf()->toBool("Is_locked"));
    // Reset so that the next check cannot pass on the value left by the preview before.
    heldWhileShown = false;
    EXPECT_TRUE(preview(l, row, act([&](HeatArray& h, SeedPreviewResult& r) {
        look(h, r);
        ApplyRowNumberEdit(h, 1, "4");
        r.acceptChanges = true;
    })));
    EXPECT_TRUE(heldWhileShown);
    EXPECT_FALSE(lockOf()->toBool("Is_locked"));
    // Meanwhile the other user cannot take it.
    EXPECT_TRUE(preview(l, row, act([&](HeatArray& h, SeedPreviewResult& r) {
        // Tried from within our own preview: the outcome is Refused and `holder` is filled with
        // the name of the user who has the lock.
        EXPECT_EQ(database::TakeSoleEventLock(database::LockTable::Event, event, other, &holder),
                  database::LockOutcome::Refused);
        EXPECT_EQ(holder, "Run1");
        // After the last edit the first athlete is in lane 4 and lane 1 is open, so this moves the
        // second athlete from lane 2 to lane 1, a real change that has to be stored.
        ApplyRowNumberEdit(h, 1, "2");
        r.acceptChanges = true;
    })));
    EXPECT_FALSE(lockOf()->toBool("Is_locked"));
    other.MeetDatabase().close();
}

} // namespace
