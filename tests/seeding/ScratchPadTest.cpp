/*
 * Checks the logic behind the pads without a window: the text keys rows are sorted by, the sorts,
 * scratching from a rank down, the refusals, and the building and storing of pads against the meet
 * tables. The plain tests make a small grid whose Number column identifies each row, so a result
 * can be written as a list of original row numbers. The fixture tests insert rows, build a pad,
 * alter its cells as a user would, store it and read the tables back. Keys and seeds are text that
 * follows the decimal separator in use, so some tests run once with a point and once with a comma.
 */
#include "seeding/ScratchPad.h"

#include "SeedMenuFixture.h"

#include "common/SystemFormats.h"
#include "platform/ui/Messages.h"
#include "seeding/SeedRoundList.h"

using namespace velmora;
using namespace velmora::seeding;
using namespace velmora::seeding::padcol;

namespace {

// A pad of n rows whose mark keys run in row order; row i is named "Name<i>".
common::GridArray padOf(int n)
{
    common::GridArray pad(1, n, 0, Last);
    for (int r = 1; r <= n; ++r) {
        for (int c = 0; c <= Last; ++c)
            pad.set(r, c, QStringLiteral(" "));
        pad.set(r, Mark, false);
        pad.set(r, Alternate, false);
        pad.set(r, Exhibition, false);
        // Identifies the row for the rest of the test: numbersOf and rowsWith take the 100 off
        // again to find where it began.
        pad.set(r, Number, QString::number(100 + r));
        pad.set(r, Name, QStringLiteral("Name%1").arg(r, 2, 10, QLatin1Char('0')));
        // Filled with zeros to eight digits so that text order equals number order: row 2 gives "
        // 00000002", which comes before " 00000010".
        pad.set(r, MarkKey, QStringLiteral(" %1").arg(QString::number(r), 8, QLatin1Char('0')));
        // Names run against the marks: the last row by mark is the first by name.
        pad.set(r, NameKey, QStringLiteral("NAME%1").arg(100 - r));
        // Odd rows belong to T1 and even rows to T0. The mark key at the end decides the order
        // within a team.
        pad.set(r, TeamKey, QStringLiteral("T%1").arg(r % 2) + pad.text(r, MarkKey));
    }
    return pad;
}

// Gives the original row numbers in the present order of the pad, so {4, 3, 2, 1} means that the
// pad has been turned round.
QList<int> numbersOf(const common::GridArray& pad)
{
    QList<int> numbers;
    for (int r = pad.firstRow(); r <= pad.lastRow(); ++r)
        numbers.append(pad.text(r, Number).toInt() - 100);
    return numbers;
}

// Names the rows by their original numbers, not by where they stand now, so a mark can be followed
// through a sort.
QList<int> rowsWith(const common::GridArray& pad, int column)
{
    QList<int> rows;
    for (int r = pad.firstRow(); r <= pad.lastRow(); ++r)
        if (pad.boolean(r, column))
            rows.append(pad.text(r, Number).toInt() - 100);
    return rows;
}

TEST(PadKeys, NamesTeamsAndMarksWithAPointAndAComma)
{
    // Last and first name each fill 20 characters in capitals, with the initial at the end. SMITH
    // takes 15 blanks and JO takes 18. The fixed width keeps first names out of the comparison
    // until the last names are equal.
    EXPECT_EQ(PadNameKey("Smith", "Jo", "q"), QStringLiteral("SMITH") + QString(15, ' ') + "JO" + QString(18, ' ') + "Q");
    // A last name longer than its 20 characters is cut, so it cannot push the first name out of
    // its place.
    EXPECT_EQ(PadNameKey("Abcdefghijklmnopqrstuvw", "X", "").left(20), QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    EXPECT_EQ(PadRelayNameKey("Central High").size(), 30);
    // For an athlete the team part is exactly four characters: CENTRAL is cut to CENT and Ab is
    // filled with two blanks. A relay uses the name filled to 30, and so CENTRAL takes 23 blanks.
    EXPECT_EQ(PadTeamKey("CENTRAL", false, " 0012.340"), QStringLiteral("CENT 0012.340"));
    EXPECT_EQ(PadTeamKey("Ab", false, "Z0000.000"), QStringLiteral("Ab  Z0000.000"));
    EXPECT_EQ(PadTeamKey("Central", true, " 0012.340"), QStringLiteral("CENTRAL") + QString(23, ' ') + " 0012.340");

    // Times grow upward, so 12.34 becomes " 0012.340", and no time gets a leading Z, which sorts
    // after the blank. Other marks are better when larger, so they are taken from 99999: 5.25
    // gives 99993.75, and no mark gives 99999.00, behind all real ones.
    const struct {
        float mark;
        const char* trkField;
        const char* key;
    } cases[] = {
        {12.34f, "T", " 0012.340"}, {0, "T", "Z0000.000"},  {10000.5f, "T", " 10000.500"},
        {5.25f, "F", " 99993.75"},  {0, "F", " 99999.00"},  {812, "M", " 99187.00"},
    };
    // The expected keys are written with a point, which is swapped for the separator in use;
    // nothing else in a key depends on it.
    for (const bool point : {true, false}) {
        common::SystemFormats formats;
        formats.decimalPoint = point;
        for (const auto& c : cases)
            EXPECT_EQ(PadMarkKey(c.mark, c.trkField, formats).toStdString(),
                      QString::fromLatin1(c.key).replace('.', formats.separatorInUse()).toStdString())
                << c.mark << " " << c.trkField << " " << point;
    }
}

TEST(PadSorts, EachButtonSortsByItsKeyNumbersTheRowsAndKeepsTheMarks)
{
    common::GridArray pad = padOf(4);
    pad.set(2, Mark, true);
    // Both start as T, so the A found after the first sort must have been written by SortPad.
    QString kind = QStringLiteral("T");
    QString order = QStringLiteral("T");
    SortPad(pad, QStringLiteral("A"), kind, order);
    EXPECT_EQ(kind, QStringLiteral("A"));
    EXPECT_EQ(order, QStringLiteral("A"));
    // padOf makes the name keys run against the marks, so sorting by name turns the pad round.
    EXPECT_EQ(numbersOf(pad), (QList<int>{4, 3, 2, 1}));
    // The Row column is numbered afresh after the sort and does not travel with the athlete.
    EXPECT_EQ(pad.text(1, Row), QStringLiteral("1"));
    EXPECT_EQ(pad.text(4, Row), QStringLiteral("4"));
    // The mark stays with athlete 2, who now stands in the third row.
    EXPECT_EQ(rowsWith(pad, Mark), QList<int>{2});
    SortPad(pad, QStringLiteral("B"), kind, order);
    // T0 comes before T1, hence the even rows first, and within each team the better mark leads.
    EXPECT_EQ(numbersOf(pad), (QList<int>{2, 4, 1, 3}));
    SortPad(pad, QStringLiteral("T"), kind, order);
    EXPECT_EQ(numbersOf(pad), (QList<int>{1, 2, 3, 4}));
    ClearPadMarks(pad);
    EXPECT_TRUE(rowsWith(pad, Mark).isEmpty());
}

TEST(PadScratchBack, ProposalRefusalAndQuestion)
{
    // Three times the 8 lanes makes 24. With 20 rows the proposal is the row count instead, and a
    // copy pad proposes 0.
    EXPECT_EQ(ScratchBackProposal("S", 30, 8), 24);
    EXPECT_EQ(ScratchBackProposal("S", 20, 8), 20);
    EXPECT_EQ(ScratchBackProposal("T", 30, 8), 0);
    // The first argument is how many to keep, the second how many there are. Keeping all 24 would
    // start at 25, past the end, while keeping 23 still leaves rank 24 to scratch.
    EXPECT_EQ(ScratchBackRefusal(24, 24), QStringLiteral("25 is not a valid place to start !"));
    EXPECT_EQ(ScratchBackRefusal(20, 20), QStringLiteral("21 is not a valid place to start !"));
    EXPECT_TRUE(ScratchBackRefusal(23, 24).isEmpty());
    EXPECT_TRUE(ScratchBackRefusal(0, 1).isEmpty());
    // 24 kept and 3 alternates put the alternates at 25 to 27 and the first scratch at 28.
    EXPECT_EQ(ScratchBackQuestion("S", 24, 3),
              QStringLiteral("Scratch all entries from rank 28 to the last rank and make 25 to 27 alternates ?"));
    EXPECT_EQ(ScratchBackQuestion("S", 0, 0), QStringLiteral("Scratch all entries from rank 1 to the last rank ?"));
    EXPECT_EQ(ScratchBackQuestion("T", 4, 0), QStringLiteral("Select all entries from rank 5 to the last rank ?"));
}

TEST(PadScratchBack, RanksSkipMarkedRowsAndNoMarkIsCleared)
{
    // Ranks are counted over rows not yet scratched. In the second case rows 1, 2, 4 and 6 take
    // ranks 1 to 4, rows 7 and 8 become the two alternates, and 9 and 10 are scratched along with
    // 3 and 5. In the third, 8 kept and 5 alternates reach past the tenth row, so 9 and 10 are
    // alternates and no row is scratched.
    const struct {
        QList<int> scratchedBefore;
        QList<int> alternateBefore;
        int keep;
        int alternates;
        QList<int> scratched;
        QList<int> alternatesAfter;
    } cases[] = {
        // Rows scratched by hand take no rank: the first four others stay.
        {{3, 5}, {}, 4, 0, {3, 5, 7, 8, 9, 10}, {}},
        {{3, 5}, {}, 4, 2, {3, 5, 9, 10}, {7, 8}},
        // Nothing left to scratch: only the ranks after k become alternates.
        {{}, {}, 8, 5, {}, {9, 10}},
        // Leaving the box empty scratches every row.
        {{}, {}, 0, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {}},
        // An alternate mark on a row now scratched, or on a row kept, stays.
        {{}, {2, 9}, 4, 0, {5, 6, 7, 8, 9, 10}, {2, 9}},
    };
    for (const auto& c : cases) {
        common::GridArray pad = padOf(10);
        for (const int r : c.scratchedBefore)
            pad.set(r, Mark, true);
        for (const int r : c.alternateBefore)
            pad.set(r, Alternate, true);
        // T says that the pad is in mark order already, as padOf builds it, so ranks can be read
        // straight from the rows.
        QString kind = QStringLiteral("T");
        ApplyScratchBack(pad, c.keep, c.alternates, kind);
        EXPECT_EQ(rowsWith(pad, Mark), c.scratched) << c.keep << "+" << c.alternates;
        EXPECT_EQ(rowsWith(pad, Alternate), c.alternatesAfter) << c.keep << "+" << c.alternates;
    }
}

TEST(PadScratchBack, APadSortedByNameIsSortedByMarkFirst)
{
    common::GridArray pad = padOf(6);
    QString kind = QStringLiteral("A");
    QString order = QStringLiteral("A");
    SortPad(pad, QStringLiteral("A"), kind, order);
    // By name the pad reads 6, 5, 4, 3, 2, 1. Keeping the first two without sorting again would
    // keep the two worst marks.
    ApplyScratchBack(pad, 2, 0, kind);
    EXPECT_EQ(kind, QStringLiteral("T"));
    // The order the user chose is not passed in, so it stays A even though the pad itself is now
    // by mark.
    EXPECT_EQ(order, QStringLiteral("A"));
    EXPECT_EQ(numbersOf(pad), (QList<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(pad.text(6, Row), QStringLiteral("6"));
    EXPECT_EQ(rowsWith(pad, Mark), (QList<int>{3, 4, 5, 6}));
}

TEST(PadAddEntries, RefusedForRelaysAndLaterRounds)
{
    // The first round is P when there are several and F when there is just one. The relay case
    // would pass on its round, so its refusal comes from the relay flag. An empty text means that
    // adding is allowed.
    const struct {
        bool relay;
        const char* round;
        int rounds;
        const char* refusal;
    } cases[] = {
        {true, "P", 2, "Entries can only be added for individual events.\rUse Preview to add relays."},
        {false, "F", 2, "Entries can only be added to the first round of an event."},
        {false, "S", 3, "Entries can only be added to the first round of an event."},
        {false, "F", 1, ""},
        {false, "P", 3, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddEntriesRefusal(c.relay, c.round, c.rounds), QString::fromLatin1(c.refusal)) << c.round << c.rounds;
}

class ScratchPadTest : public test::SeedMenuFixture {
protected:
    // The base fixture has to be set up first, because the two teams are written to its meet.
    void SetUp() override
    {
        SeedMenuFixture::SetUp();
        team = addRow("Team", {{"Team_name", "Central High"}, {"Team_abbr", "CENT"}, {"Team_short", "Central"}});
        other = addRow("Team", {{"Team_name", "Ashford"}, {"Team_abbr", "ASH"}, {"Team_short", "Ashford"}});
    }
    qint64 athlete(const QString& last, const QString& first, qint64 teamNo, int compNo = 0)
    {
        return addRow("Athlete", {{"Last_name", last}, {"First_name", first}, {"Ath_Sex", "M"}, {"Team_no", teamNo},
                                  {"Comp_no", compNo}, {"Ath_age", 17}});
    }
    // The typed late entries: athlete number, unit, hand flag, typed value.
    static common::GridArray added(const QList<std::tuple<qint64, QString, bool, QString>>& rows)
    {
        // Late entries arrive in a grid of their own with its own column numbers: 1 for the
        // athlete, 6 for the unit, 7 for the hand flag and 8 for the typed value. Columns not
        // named here stay unset.
        common::GridArray array(1, int(rows.size()), 0, 8);
        int r = 0;
        for (const auto& [number, unit, hand, value] : rows) {
            ++r;
            array.set(r, 1, QString::number(number));
            array.set(r, 6, unit);
            array.set(r, 7, hand);
            array.set(r, 8, value);
        }
        return array;
    }
    // A one-round final. Event number and title are fixed texts whichever event is meant; the
    // tests tell events apart by eventPtr.
    DeclarationRound roundOf(qint64 eventPtr, bool relay = false)
    {
        DeclarationRound round;
        round.eventPtr = eventPtr;
        round.eventNumber = QStringLiteral("3");
        round.title = QStringLiteral("Boys 100 Meter Dash");
        round.roundLetter = QStringLiteral("F");
        round.rounds = 1;
        round.relay = relay;
        round.roundName = QStringLiteral("Finals");
        return round;
    }
    // A missing entry gives an empty map, whose values read as empty text, false and 0. Expecting
    // a single blank therefore still tells a stored blank from an entry that is not there.
    QVariantMap entryOf(qint64 event, qint64 ath)
    {
        const auto row = meet().selectFirst("SELECT * FROM Entry WHERE Event_ptr = ? AND Ath_no = ?", {event, ath});
        QVariantMap values;
        if (row)
            for (int i = 0; i < row->count(); ++i)
                values.insert(row->name(i), row->value(i));
        return values;
    }
    void useDecimalPoint(bool point)
    {
        // A copy of the current formats is changed and put back, so the other format settings stay
        // as they were.
        common::SystemFormats formats = session.services().formats();
        formats.decimalPoint = point;
        session.services().setFormats(formats);
    }
    qint64 team = 0;
    qint64 other = 0;
};

TEST_F(ScratchPadTest, DeclarationSelectionIsOneFirstRoundOfAnOrdinaryEvent)
{
    common::GridArray list(1, 2, 0, seedcol::Last);
    // Fills a row of the event list as if the user had picked it. A MultPtr of 0 means an ordinary
    // event.
    auto select = [&](int row, const QString& round, int rounds, const QString& multPtr) {
        list.set(row, seedcol::Selected, true);
        list.set(row, seedcol::Round, round);
        list.set(row, seedcol::Rounds, QString::number(rounds));
        list.set(row, seedcol::MultPtr, multPtr);
        list.set(row, seedcol::EventPtr, QStringLiteral("7"));
        list.set(row, seedcol::IndRel, QStringLiteral("I"));
    };
    const struct {
        const char* round;
        int rounds;
        const char* mult;
        DeclarationCheck check;
        const char* name;
    } cases[] = {
        {"F", 2, "0", DeclarationCheck::NotFirstRound, ""}, {"F", 1, "0", DeclarationCheck::Ok, "Finals"},
        {"P", 3, "0", DeclarationCheck::Ok, "Preliminaries"}, {"P", 2, "12", DeclarationCheck::MultiEvent, ""},
    };
    for (const auto& c : cases) {
        // Empties the list, or the row picked for the previous case would still be selected. The
        // check for NoneSelected further down relies on the same thing.
        list.redim(1, 2, 0, seedcol::Last);
        // The second row is picked, so the check has to look beyond the first.
        select(2, c.round, c.rounds, c.mult);
        DeclarationRound round;
        EXPECT_EQ(CheckDeclarationSelection(list, session.services(), round), c.check) << c.round << c.rounds;
        // The round is looked at after Ok alone; a refusal makes no promise about what it holds.
        if (c.check == DeclarationCheck::Ok) {
            EXPECT_EQ(round.roundName, QString::fromLatin1(c.name));
            EXPECT_EQ(round.eventPtr, 7);
        }
    }
    list.redim(1, 2, 0, seedcol::Last);
    DeclarationRound round;
    EXPECT_EQ(CheckDeclarationSelection(list, session.services(), round), DeclarationCheck::NoneSelected);
    select(1, "F", 1, "0");
    select(2, "F", 1, "0");
    EXPECT_EQ(CheckDeclarationSelection(list, session.services(), round), DeclarationCheck::SeveralSelected);
    EXPECT_EQ(DeclarationRefusal(DeclarationCheck::NoneSelected),
              QStringLiteral("Please select an event round that is not completed."));
    EXPECT_EQ(DeclarationRefusal(DeclarationCheck::MultiEvent),
              QStringLiteral("Individual Multi-Events cannot be accessed with the Declaration Pad.\rSelect All Events "
                             "from the Session List above and then select the Multi-Event."));
}

TEST_F(ScratchPadTest, DeclarationPadRowsKeysAndOrder)
{
    const qint64 event = addEvent(3, 1, "U");
    const qint64 smith = athlete("Smith", "Al", team, 41);
    const qint64 brown = athlete("Brown", "Bo", other, 12);
    // No athlete has this number, so the entry stands for one whose athlete was removed from the
    // list.
    const qint64 gone = 9999;
    addRow("Entry", {{"Event_ptr", event}, {"Ath_no", smith}, {"ConvSeed_time", 12.34}, {"ActualSeed_time", 12.34},
                     {"Dec_stat", "D"}, {"Seed_place", 2}, {"entry_note", "late"}});
    // X is no declaration letter and there is no seed, so this entry should load with a blank mark
    // and a Z key.
    addRow("Entry", {{"Event_ptr", event}, {"Ath_no", brown}, {"Dec_stat", "X"}});
    addRow("Entry", {{"Event_ptr", event}, {"Ath_no", gone}, {"ConvSeed_time", 11.0}});
    for (const bool point : {true, false}) {
        useDecimalPoint(point);
        const QChar mark = point ? '.' : ',';
        common::GridArray pad;
        ui::Messages messages;
        ASSERT_TRUE(BuildDeclarationPad(session, roundOf(event), "A", pad, messages));
        ASSERT_EQ(pad.rowCount(), 3);
        EXPECT_EQ(pad.lastColumn(), LastDeclaration);
        // By name: the athlete who has gone keeps "000000" and comes first.
        EXPECT_EQ(pad.text(1, Number), QString::number(gone));
        // Digits sort before letters, which puts this row ahead of BROWN and SMITH.
        EXPECT_EQ(pad.text(1, NameKey), QStringLiteral("000000"));
        // Four blanks for the missing team, then the mark key with its own leading blank, make
        // five blanks in front of 0011.
        EXPECT_EQ(pad.text(1, TeamKey), QStringLiteral("     0011") + mark + "000");
        EXPECT_EQ(pad.text(2, Number), QString::number(brown));
        EXPECT_EQ(pad.text(2, Mark), QStringLiteral(" "));
        EXPECT_EQ(pad.text(2, MarkKey), QStringLiteral("Z0000") + mark + "000");
        EXPECT_EQ(pad.text(3, Mark), QStringLiteral("D"));
        EXPECT_EQ(pad.text(3, CompNo), QStringLiteral("41"));
        EXPECT_EQ(pad.text(3, Name).size(), 30);
        EXPECT_EQ(pad.text(3, TeamAbbr), QStringLiteral("CENT"));
        EXPECT_EQ(pad.text(3, SeedShown), QStringLiteral("12") + mark + "34");
        // The key has three decimals and leading zeros, while the seed shown above is 12.34 with
        // two.
        EXPECT_EQ(pad.text(3, MarkKey), QStringLiteral(" 0012") + mark + "340");
        EXPECT_EQ(pad.text(3, TeamKey), QStringLiteral("CENT 0012") + mark + "340");
        EXPECT_EQ(pad.text(3, Place), QStringLiteral("2"));
        EXPECT_EQ(pad.text(3, Note), QStringLiteral("late"));
        // By team: no team first, then ASH, then CENT.
        ASSERT_TRUE(BuildDeclarationPad(session, roundOf(event), "B", pad, messages));
        EXPECT_EQ(pad.text(1, Number), QString::number(gone));
        // Four blanks sort before ASH, and the row without a team comes first again.
        EXPECT_EQ(pad.text(2, Number), QString::number(brown));
        // By mark: seeded first, best first, no mark last.
        ASSERT_TRUE(BuildDeclarationPad(session, roundOf(event), "T", pad, messages));
        EXPECT_EQ(pad.text(1, Number), QString::number(gone));
        EXPECT_EQ(pad.text(2, Number), QString::number(smith));
        EXPECT_EQ(pad.text(3, Number), QString::number(brown));
        // An entry without its athlete is shown as it is and raises no message.
        EXPECT_TRUE(messages.isEmpty());
    }
}

TEST_F(ScratchPadTest, DeclarationPadOfNoEntriesOrNoRelays)
{
    const qint64 event = addEvent(4, 1, "U");
    common::GridArray pad;
    ui::Messages messages;
    ASSERT_TRUE(BuildDeclarationPad(session, roundOf(event), "A", pad, messages));
    ASSERT_EQ(pad.rowCount(), 1);
    EXPECT_EQ(pad.text(1, Name), QStringLiteral("No entries"));
    // Athlete number 0 marks the row as nobody's.
    EXPECT_EQ(pad.text(1, Number), QStringLiteral("0"));
    EXPECT_EQ(pad.text(1, TeamKey), QStringLiteral("Finals"));
    EXPECT_FALSE(pad.boolean(1, Mark));
    // Accepting it as it is writes nothing.
    EXPECT_EQ(StoreDeclarations(session, roundOf(event), pad, false, messages), 0);
    EXPECT_EQ(meet().selectFirst("SELECT COUNT(*) AS n FROM Entry")->toLong("n"), 0);

    const qint64 relays = addEvent(5, 1, "U", 0, {{"Ind_rel", "R"}});
    EXPECT_FALSE(BuildDeclarationPad(session, roundOf(relays, true), "A", pad, messages));
    EXPECT_EQ(messages.texts(), QStringList{"No relay entries found !"});
}

TEST_F(ScratchPadTest, StoredDeclarationsFollowTheCodeTable)
{
    const qint64 event = addEvent(3, 1, "U");
    // S sets the scratch flag; D and A clear it. A blank leaves the flag alone, so the fourth
    // entry stays scratched although its X becomes a blank. A small s is not taken for S: it is
    // stored as a blank and the flag stays false.
    const struct {
        const char* decBefore;
        bool scrBefore;
        const char* typed; // " " keeps what the pad loaded
        const char* decAfter;
        bool scrAfter;
    } cases[] = {
        {"D", true, "D", "D", false}, {" ", false, "S", "S", true}, {"S", true, "A", "A", false},
        {"X", true, " ", " ", true},  {"S", false, "s", " ", false},
    };
    QList<qint64> athletes;
    for (const auto& c : cases) {
        const qint64 ath = athlete(QStringLiteral("Runner%1").arg(athletes.size()), "Pat", team);
        athletes.append(ath);
        addRow("Entry", {{"Event_ptr", event}, {"Ath_no", ath}, {"Dec_stat", c.decBefore}, {"Scr_stat", c.scrBefore}});
    }
    common::GridArray pad;
    ui::Messages messages;
    ASSERT_TRUE(BuildDeclarationPad(session, roundOf(event), "A", pad, messages));
    for (int r = 1; r <= pad.rowCount(); ++r) {
        // The pad is in name order, so each row is matched to its case by athlete number and not
        // by position.
        const int i = int(athletes.indexOf(pad.text(r, Number).toLongLong()));
        if (QString::fromLatin1(cases[i].typed) != QLatin1String(" "))
            pad.set(r, Mark, QString::fromLatin1(cases[i].typed));
    }
    // The count covers rows whose letter is blank too, so it equals the number of cases.
    EXPECT_EQ(StoreDeclarations(session, roundOf(event), pad, false, messages), int(std::size(cases)));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const QVariantMap entry = entryOf(event, athletes.at(i));
        EXPECT_EQ(entry.value("Dec_stat").toString(), QString::fromLatin1(cases[i].decAfter)) << i;
        EXPECT_EQ(entry.value("Scr_stat").toBool(), cases[i].scrAfter) << i;
    }
}

TEST_F(ScratchPadTest, AFailureMidWriteStoresNoDeclaration)
{
    const qint64 event = addEvent(3, 1, "U");
    const qint64 first = athlete("Able", "Al", team);
    const qint64 second = athlete("Baker", "Bo", team);
    addRow("Entry", {{"Event_ptr", event}, {"Ath_no", first}, {"Dec_stat", " "}});
    addRow("Entry", {{"Event_ptr", event}, {"Ath_no", second}, {"Dec_stat", " "}});
    common::GridArray pad;
    ui::Messages messages;
    ASSERT_TRUE(BuildDeclarationPad(session, roundOf(event), "A", pad, messages));
    // In name order Able is row 1 and Baker row 2.
    pad.set(1, Mark, "S");
    pad.set(2, Mark, "D");
    // Refuses the update of the second athlete alone, so the first could be written if the rows
    // were stored one by one for good.
    meet().execute(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON Entry WHEN NEW.Ath_no = %1 "
                                  "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                       .arg(second));
    // Failure is -1, which keeps it apart from 0, the result when there was nothing to store.
    EXPECT_EQ(StoreDeclarations(session, roundOf(event), pad, false, messages), -1);
    EXPECT_TRUE(messages.texts().last().startsWith("Error: ")) << messages.texts().last().toStdString();
    // The first declaration is back to its blank: either all letters of a pad are stored or none
    // is.
    EXPECT_EQ(entryOf(event, first).value("Dec_stat").toString(), QStringLiteral(" "));
    EXPECT_FALSE(entryOf(event, first).value("Scr_stat").toBool());
}

TEST_F(ScratchPadTest, LateEntriesBecomeRowsAndThenEntries)
{
    // A field event measured in metres; an entry typed in inches is converted for the pad.
    const qint64 event = addEvent(8, 1, "U", 0, {{"Trk_Field", "F"}, {"Event_stroke", "M"}, {"Seed_Meas", "M"}});
    const qint64 kept = athlete("Zed", "Al", team, 5);
    addRow("Entry", {{"Event_ptr", event}, {"Ath_no", kept}, {"ConvSeed_time", 6.0}});
    const qint64 late = athlete("Adams", "Bo", other, 7);
    const qint64 unseeded = athlete("Moss", "Cy", team, 9);
    const qint64 gone = 8888;
    for (const bool point : {true, false}) {
        useDecimalPoint(point);
        const QChar mark = point ? '.' : ',';
        // The first pass stored the late entries, so the second has to start again from the one
        // entry that was there.
        meet().execute("DELETE FROM Entry WHERE Ath_no <> ?", {kept});
        common::GridArray pad;
        ui::Messages messages;
        ASSERT_TRUE(BuildDeclarationPad(session, roundOf(event), "T", pad, messages));
        const PadEventValues values = ReadPadEventValues(session, event, "F");
        // The inch value is typed with the separator in use. One athlete does not exist, and the
        // last is entered with 0, which means no mark.
        const common::GridArray typed = added({{late, "E", false, QStringLiteral("240") + mark + "5"},
                                               {gone, "M", false, "5"},
                                               {unseeded, "M", false, "0"}});
        // Counts the rows added, not those typed. The unknown athlete is named in a message and
        // does not stop the one after it.
        EXPECT_EQ(AddPadEntries(session, pad, typed, values, "T", messages), 2);
        EXPECT_EQ(messages.texts(),
                  QStringList{"Athlete number 8888 is no longer in the athlete list and was not added."});
        ASSERT_EQ(pad.rowCount(), 3);
        // By mark: 6.10 m (240.5 in) before 6 m before no mark.
        EXPECT_EQ(pad.text(1, Number), QString::number(late));
        EXPECT_EQ(pad.text(2, Number), QString::number(kept));
        EXPECT_EQ(pad.text(3, Number), QString::number(unseeded));
        EXPECT_EQ(pad.text(1, Row), QStringLiteral("1"));
        // The value and unit stay on the row as typed, since the entry stores them next to the
        // converted mark.
        EXPECT_EQ(pad.text(1, AddedSeed), QStringLiteral("240") + mark + "5");
        EXPECT_EQ(pad.text(1, AddedCourse), QStringLiteral("E"));
        EXPECT_EQ(pad.text(1, CompNo), QStringLiteral("7"));
        EXPECT_EQ(pad.text(1, TeamAbbr), QStringLiteral("ASH"));
        EXPECT_EQ(pad.text(1, Place), QStringLiteral("0"));
        EXPECT_EQ(pad.text(1, Note), QStringLiteral(" "));
        // An added row starts with false in the mark column, not with a blank text as a loaded row
        // does, so storing has to cope with both.
        EXPECT_EQ(pad.value(1, Mark), QVariant(false));
        // 6.10 taken from 99999 leaves about 99992.90, hence the leading 9999.
        EXPECT_TRUE(pad.text(1, MarkKey).startsWith(" 9999")) << pad.text(1, MarkKey).toStdString();

        pad.set(1, Mark, "D");
        // One entry that was there and two new ones. The flag is true here because the pad holds
        // added rows, which have to be inserted and not just updated.
        ASSERT_EQ(StoreDeclarations(session, roundOf(event), pad, true, messages), 3);
        const QVariantMap entry = entryOf(event, late);
        // The actual seed keeps the 240.5 inches as typed with course E; the converted seed is in
        // metres, 240.5 times 0.0254 or about 6.10.
        EXPECT_FLOAT_EQ(entry.value("ActualSeed_time").toFloat(), 240.5f);
        EXPECT_EQ(entry.value("ActSeed_course").toString(), QStringLiteral("E"));
        EXPECT_EQ(entry.value("ConvSeed_course").toString(), QStringLiteral("M"));
        EXPECT_NEAR(entry.value("ConvSeed_time").toFloat(), 6.10f, 0.01f);
        EXPECT_EQ(entry.value("Dec_stat").toString(), QStringLiteral("D"));
        const QVariantMap none = entryOf(event, unseeded);
        EXPECT_FLOAT_EQ(none.value("ConvSeed_time").toFloat(), 0);
        EXPECT_EQ(none.value("ConvSeed_course").toString(), QStringLiteral("M"));
        // No letter was set on this row, so the false in its mark column is stored as a blank.
        EXPECT_EQ(none.value("Dec_stat").toString(), QStringLiteral(" "));
    }
}

TEST_F(ScratchPadTest, TheFirstLateEntryTakesThePlaceOfNoEntriesAndAHandTimeIsConverted)
{
    const qint64 event = addEvent(3, 1, "U");
    const qint64 late = athlete("Adams", "Bo", other, 7);
    common::GridArray pad;
    ui::Messages messages;
    ASSERT_TRUE(BuildDeclarationPad(session, roundOf(event), "A", pad, messages));
    const PadEventValues values = ReadPadEventValues(session, event, "T");
    EXPECT_EQ(AddPadEntries(session, pad, added({{late, "M", true, "11.2"}}), values, "A", messages), 1);
    ASSERT_EQ(pad.rowCount(), 1);
    EXPECT_EQ(pad.text(1, Number), QString::number(late));
    // The unit gets an h for a hand time. The seed shown carries no h, as it is the converted
    // time.
    EXPECT_EQ(pad.text(1, AddedCourse), QStringLiteral("Mh"));
    EXPECT_FALSE(pad.text(1, SeedShown).contains('h'));
    ASSERT_EQ(StoreDeclarations(session, roundOf(event), pad, true, messages), 1);
    const QVariantMap entry = entryOf(event, late);
    // The entry keeps 11.2 as it was typed and notes in Hand_time that it was taken by hand.
    EXPECT_TRUE(entry.value("Hand_time").toBool());
    EXPECT_FLOAT_EQ(entry.value("ActualSeed_time").toFloat(), 11.2f);
}

TEST_F(ScratchPadTest, ARelayGoneMeanwhileIsSkippedAndNamed)
{
    const qint64 event = addEvent(6, 1, "U", 0, {{"Ind_rel", "R"}});
    const qint64 relay = addRow("Relay", {{"Event_ptr", event}, {"Team_no", team}, {"Team_ltr", "A"}, {"Dec_stat", " "}});
    const qint64 gone = addRow("Relay", {{"Event_ptr", event}, {"Team_no", other}, {"Team_ltr", "B"}});
    common::GridArray pad;
    ui::Messages messages;
    ASSERT_TRUE(BuildDeclarationPad(session, roundOf(event, true), "A", pad, messages));
    ASSERT_EQ(pad.rowCount(), 2);
    EXPECT_EQ(pad.text(1, Name), QStringLiteral("Ashford"));
    // On a relay pad this column holds the relay's letter, while the name column holds the team.
    EXPECT_EQ(pad.text(1, TeamAbbr), QStringLiteral("B"));
    EXPECT_EQ(pad.text(1, NameKey), PadRelayNameKey("Ashford"));
    pad.set(1, Mark, "S");
    pad.set(2, Mark, "S");
    // Deleted after the pad was built, as if another user had taken the relay out while the pad
    // was open.
    meet().execute("DELETE FROM Relay WHERE Relay_no = ?", {gone});
    // Counts the relay that was stored. One that has gone is skipped with a message and, unlike a
    // database error, does not undo the rest.
    EXPECT_EQ(StoreDeclarations(session, roundOf(event, true), pad, false, messages), 1);
    EXPECT_EQ(messages.texts(), QStringList{"The relay Ashford 'B' is no longer entered: its declaration was not stored."});
    // Storing must not bring the deleted relay back.
    EXPECT_EQ(meet().selectFirst("SELECT COUNT(*) AS n FROM Relay")->toLong("n"), 1);
    EXPECT_EQ(meet().selectFirst("SELECT Dec_stat FROM Relay WHERE Relay_no = ?", {relay})->text("Dec_stat"),
              QStringLiteral("S"));
}

TEST_F(ScratchPadTest, CopyListOfTheSourceEvent)
{
    const qint64 source = addEvent(3, 2, "U");
    const qint64 smith = athlete("Smith", "Al", team, 41);
    addRow("Athlete", {{"Last_name", "Exh"}, {"First_name", "Ed"}, {"Ath_Sex", "M"}, {"Ath_stat", "x"}});
    // This athlete was inserted last, so the highest number is theirs.
    const qint64 exhibition = meet().selectFirst("SELECT MAX(Ath_no) AS n FROM Athlete")->toLong("n");
    addRow("Entry", {{"Event_ptr", source}, {"Ath_no", smith}, {"ConvSeed_time", 65.2}, {"Alt_stat", true}});
    addRow("Entry", {{"Event_ptr", source}, {"Ath_no", exhibition}});
    common::GridArray pad;
    ui::Messages messages;
    int rounds = 0;
    QString trkField;
    QString label;
    ASSERT_TRUE(CopyEntriesArray(session, source, "T", pad, rounds, trkField, label, messages));
    EXPECT_EQ(rounds, 2);
    EXPECT_EQ(trkField, QStringLiteral("T"));
    // The source has two rounds, so its first one is the preliminaries, and the rows carry P to
    // match.
    EXPECT_EQ(label, QStringLiteral("Preliminaries"));
    EXPECT_EQ(pad.lastColumn(), Last);
    ASSERT_EQ(pad.rowCount(), 2);
    EXPECT_EQ(pad.text(1, Number), QString::number(smith));
    EXPECT_EQ(pad.text(1, MarkKey), QStringLiteral(" 0065.200"));
    EXPECT_EQ(pad.text(1, Round), QStringLiteral("P"));
    // A copy pad starts with nothing selected and uses a boolean, where a declaration pad has a
    // letter.
    EXPECT_EQ(pad.value(1, Mark), QVariant(false));
    // The alternate mark is taken over from the entry.
    EXPECT_TRUE(pad.boolean(1, Alternate));
    EXPECT_FALSE(pad.boolean(1, Exhibition));
    // The entry itself sets no exhibition flag; it comes from the athlete's status, where a small
    // x counts as well.
    EXPECT_TRUE(pad.boolean(2, Exhibition));
    EXPECT_EQ(pad.text(2, MarkKey), QStringLiteral("Z0000.000"));

    const qint64 empty = addEvent(4, 1, "U");
    // An event without entries and an event that does not exist both fail, each with its own
    // message. The messages add up in the order of the calls, and the successful call before them
    // left none.
    EXPECT_FALSE(CopyEntriesArray(session, empty, "A", pad, rounds, trkField, label, messages));
    EXPECT_FALSE(CopyEntriesArray(session, 424242, "A", pad, rounds, trkField, label, messages));
    EXPECT_EQ(messages.texts(), (QStringList{"No entries found in source event !", "Cannot find source event in database !"}));
}

} // namespace
