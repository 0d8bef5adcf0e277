/*
 * Exercises the declaration list of one team: loading its entries and relays into a grid, showing
 * marks in the user's number format, and writing the edited codes back to the Entry and Relay
 * tables. The tests share the rows grid: load() fills it, a test may change its Dec column,
 * SaveTeamDeclarations writes it, and stored() reads the database to check the result. Saving
 * relies on the keys that loading put into the grid, so a load has to come first. A separate test
 * covers the filter for typed codes.
 */
#include "SeedMenuFixture.h"

#include "common/SystemFormats.h"
#include "seeding/DeclarationsByTeam.h"

#include <QLocale>

using namespace velmora;
using namespace velmora::seeding;
namespace Col = DeclarationColumn;

namespace {

class DeclarationsByTeamTest : public test::SeedMenuFixture {
protected:
    void SetUp() override
    {
        SeedMenuFixture::SetUp();
        team = addRow("Team", {{"Team_name", "Riverside"}, {"Team_abbr", "RIV"}, {"Team_short", "Riverside"}});
        other = addRow("Team", {{"Team_name", "Hilltop"}, {"Team_abbr", "HIL"}, {"Team_short", "Hilltop"}});
        // The numbers 999 and 1000 are chosen because a comparison as text would put "1000" first.
        e999 = addEvent(999, 1, "U");
        e1000 = addEvent(1000, 1, "U");
        const qint64 women = addEvent(3, 1, "U", 0, {{"Ind_rel", "R"}, {"Event_gender", "F"}, {"Event_sex", "W"}});
        const qint64 mixed = addEvent(4, 1, "U", 0, {{"Ind_rel", "R"}, {"Event_gender", "X"}, {"Event_sex", "X"}});
        brown = athlete("Brown", "Alex", "M");
        adams = athlete("Adams", "Jo", "F");
        // Brown's entry for event 1000 goes in before the one for 999, so insertion order cannot
        // produce the expected list by luck.
        entry(brown, e1000, 10.5f, "D");
        entry(brown, e999, 11.25f, "");
        entry(adams, e999, 12.0f, "S");
        entry(adams, 777777, 12.0f, "D"); // its event is gone
        athlete("Clark", "Sam", "M");      // no entries
        relayF = addRow("Relay", {{"Event_ptr", women}, {"Team_no", team}, {"Team_ltr", "B"}, {"Dec_stat", "A"},
                                  {"ConvSeed_time", 50.0f}, {"ConvSeed_course", "M"}});
        // No Dec_stat is given here; the list is expected to show such a row with a blank code.
        relayX = addRow("Relay", {{"Event_ptr", mixed}, {"Team_no", team}, {"Team_ltr", "A"}, {"ConvSeed_time", 0.0f}});
        // This relay belongs to the other team in the same event and must stay out of every list
        // loaded for the first team.
        addRow("Relay", {{"Event_ptr", women}, {"Team_no", other}, {"Team_ltr", "A"}});
    }
    qint64 athlete(const QString& last, const QString& first, const QString& sex)
    {
        return addRow("Athlete", {{"Last_name", last}, {"First_name", first}, {"Ath_Sex", sex}, {"Team_no", team}});
    }
    void entry(qint64 ath, qint64 event, float mark, const QString& dec)
    {
        QVariantMap values{{"Event_ptr", event}, {"Ath_no", ath}, {"ConvSeed_time", mark}, {"ConvSeed_course", "M"}};
        // An empty code leaves the column out of the insert, so loading also meets entries whose
        // code was never set.
        if (!dec.isEmpty())
            values.insert("Dec_stat", dec);
        addRow("Entry", values);
    }
    QStringList column(int c)
    {
        QStringList cells;
        for (int r = 1; r <= rows.lastRow(); ++r)
            cells << rows.text(r, c);
        return cells;
    }
    void load(DeclarationGender gender, qint64 teamNo = -1)
    {
        // A negative number stands for the fixture's own team. Zero cannot serve as that default,
        // because it is itself tested as "no team".
        LoadTeamDeclarations(meet(), rows, teamNo < 0 ? team : teamNo, "Riverside", gender, session.services());
    }
    db::Row stored(const QString& table, const QString& where, const QVariantList& keys)
    {
        // The result is dereferenced without a check, so the row must exist. Table and condition
        // are pasted into the SQL text; only the keys are bound.
        return *meet().selectFirst("SELECT Dec_stat, Scr_stat FROM " + table + " WHERE " + where, keys);
    }
    common::GridArray rows;
    qint64 team = 0, other = 0, e999 = 0, e1000 = 0, brown = 0, adams = 0, relayF = 0, relayX = 0;
};

TEST_F(DeclarationsByTeamTest, NoTeamOrNothingEnteredListsThePlaceholder)
{
    load(DeclarationGender::Both, 0);
    EXPECT_EQ(column(Col::Name), QStringList{"No entries"});
    EXPECT_TRUE(IsDeclarationPlaceholder(rows));
    // The placeholder occupies a normal grid row, so saving has to recognise it and write nothing.
    EXPECT_EQ(SaveTeamDeclarations(meet(), rows), 0);
    const qint64 empty = addRow("Team", {{"Team_name", "Empty"}, {"Team_abbr", "EMP"}});
    load(DeclarationGender::Both, empty);
    EXPECT_TRUE(IsDeclarationPlaceholder(rows));
}

TEST_F(DeclarationsByTeamTest, RowsByNameAndEventThenRelaysWithTheirGenderWords)
{
    struct Case {
        DeclarationGender gender;
        QStringList kinds;  // kind and key of each row
        QStringList codes;
    };
    // The key of an individual row is the athlete number, so Brown's two entries share one key and
    // only EventPtr tells them apart. A relay row carries its Relay_no.
    const QString b = QString::number(brown), a = QString::number(adams);
    const QString f = QString::number(relayF), x = QString::number(relayX);
    // The mixed relay appears only when both genders are listed; neither Female nor Male includes
    // it. Adams comes before Brown, and relays follow all individual rows.
    const Case cases[] = {
        {DeclarationGender::Both, {"I" + a, "I" + b, "I" + b, "R" + f, "R" + x}, {"S", " ", "D", "A", " "}},
        {DeclarationGender::Female, {"I" + a, "R" + f}, {"S", "A"}},
        {DeclarationGender::Male, {"I" + b, "I" + b}, {" ", "D"}},
    };
    for (const Case& c : cases) {
        load(c.gender);
        QStringList kinds;
        for (int r = 1; r <= rows.lastRow(); ++r)
            kinds << rows.text(r, Col::Kind) + rows.text(r, Col::Key);
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(column(Col::Dec), c.codes);
    }
    load(DeclarationGender::Both);
    // Event 999 before event 1000.
    EXPECT_EQ(rows.value(2, Col::EventPtr).toLongLong(), e999);
    EXPECT_EQ(rows.value(3, Col::EventPtr).toLongLong(), e1000);
    EXPECT_TRUE(rows.text(2, Col::Name).startsWith("Alex Brown") || rows.text(2, Col::Name).startsWith("Brown"))
        << rows.text(2, Col::Name).toStdString();
    // With both genders listed, the relay name ends in a gender word, since the same team can have
    // relays for each.
    EXPECT_EQ(rows.text(4, Col::Name), "Riverside B " + session.services().keywordLabel("l_women"));
    EXPECT_EQ(rows.text(5, Col::Name), "Riverside A " + session.services().keywordLabel("l_mixed"));
    load(DeclarationGender::Female);
    // With one gender chosen the word is left out, and the name ends in two blanks.
    EXPECT_EQ(rows.text(2, Col::Name), "Riverside B  ");
}

TEST_F(DeclarationsByTeamTest, MarksFollowTheDecimalSeparator)
{
    for (const auto& [locale, mark] : {std::pair{QLocale(QLocale::English, QLocale::UnitedStates), "10.50"},
                                       std::pair{QLocale(QLocale::German, QLocale::Germany), "10,50"}}) {
        // Marks become text while loading, so the format has to be set before load(). Row 2 of the
        // men's list is Brown's 10.5 in event 1000.
        session.services().setFormats(common::systemFormatsOf(locale));
        load(DeclarationGender::Male);
        EXPECT_EQ(rows.text(2, Col::Mark).trimmed(), QString::fromLatin1(mark));
    }
}

TEST_F(DeclarationsByTeamTest, SavingWritesEveryListedRow)
{
    load(DeclarationGender::Both);
    // Adams S -> D; Brown 999 blank -> S; Brown 1000 D -> blank; women's relay A -> x (no code).
    rows.set(1, Col::Dec, "D");
    rows.set(2, Col::Dec, "S");
    rows.set(3, Col::Dec, " ");
    rows.set(4, Col::Dec, "x");
    // The scratch flag is set behind the grid's back, on the row whose code is about to be
    // blanked, to show what a blank code does to it.
    meet().execute("UPDATE Entry SET Scr_stat = 1 WHERE Ath_no = ? AND Event_ptr = ?", {brown, e1000});
    // All five rows count, including the mixed relay that nobody edited.
    EXPECT_EQ(SaveTeamDeclarations(meet(), rows), 5);
    const db::Row adamsRow = stored("Entry", "Ath_no = ? AND Event_ptr = ?", {adams, e999});
    EXPECT_EQ(adamsRow.text("Dec_stat"), "D");
    EXPECT_FALSE(adamsRow.toBool("Scr_stat"));
    const db::Row scratched = stored("Entry", "Ath_no = ? AND Event_ptr = ?", {brown, e999});
    EXPECT_EQ(scratched.text("Dec_stat"), "S");
    // Code S raises the scratch flag, while D leaves Adams without it.
    EXPECT_TRUE(scratched.toBool("Scr_stat"));
    const db::Row blank = stored("Entry", "Ath_no = ? AND Event_ptr = ?", {brown, e1000});
    EXPECT_EQ(blank.text("Dec_stat"), " ");
    // A blank code does not clear the flag: the 1 set directly in the table is still there after
    // saving.
    EXPECT_TRUE(blank.toBool("Scr_stat"));
    EXPECT_EQ(stored("Relay", "Relay_no = ?", {relayF}).text("Dec_stat"), " ");
    // The untouched relay had no code stored and now holds a blank, the same value that the
    // invalid "x" was turned into.
    EXPECT_EQ(stored("Relay", "Relay_no = ?", {relayX}).text("Dec_stat"), " ");

    // An entry deleted meanwhile is skipped; the others are still written.
    meet().execute("DELETE FROM Entry WHERE Ath_no = ? AND Event_ptr = ?", {adams, e999});
    rows.set(2, Col::Dec, "A");
    EXPECT_EQ(SaveTeamDeclarations(meet(), rows), 4);
    const db::Row alternate = stored("Entry", "Ath_no = ? AND Event_ptr = ?", {brown, e999});
    EXPECT_EQ(alternate.text("Dec_stat"), "A");
    // The first save raised this flag through S; changing the code to A takes it back.
    EXPECT_FALSE(alternate.toBool("Scr_stat"));
}

TEST(DeclarationKeysTest, OnlyTheCodesPassInCapitals)
{
    // Lower case is raised to the stored capital, so the user need not hold Shift.
    EXPECT_EQ(FilterDeclarationKey('d'), QChar('D'));
    EXPECT_EQ(FilterDeclarationKey('s'), QChar('S'));
    EXPECT_EQ(FilterDeclarationKey('A'), QChar('A'));
    EXPECT_EQ(FilterDeclarationKey(' '), QChar(' '));
    // A rejected key gives the null character, which differs from the space: a space is a valid
    // code that blanks the declaration.
    EXPECT_EQ(FilterDeclarationKey('x'), QChar());
    EXPECT_EQ(FilterDeclarationKey('1'), QChar());
}

} // namespace
