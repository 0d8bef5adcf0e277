/*
 * Exercises adding competitors to an event during seeding: reading the typed number, finding the
 * athlete by number and gender, refusing duplicates, testing birth dates against a division, and
 * turning a typed seed into the columns of an added row. The fixture tests start from one men's
 * track event, one mixed field event and three athletes. They load an AddEntryEvent from the
 * session and hand it to the functions under test, so settings that shape the event must be in
 * place before the load. The last test drives the real dialog, which runs these steps in sequence.
 */
#include "SeedMenuFixture.h"

#include "common/SystemFormats.h"
#include "database/session/DivisionCache.h"
#include "seeding/AddEntries.h"
#include "seeding/screens/frmScrPadAddEntries.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace velmora;
using namespace velmora::seeding;
namespace Col = AddedEntryColumn;

namespace {

TEST(CompetitorNumberTest, ReadsTheNumberTyped)
{
    // Blanks are skipped, so "1 2" reads as 12, but a character that cannot continue the number
    // ends it, so "12-15" also reads as 12. Although the result is 64 bits wide, the limit is the
    // signed 32-bit maximum: 2147483647 is kept, and one more gives 0 instead of wrapping or being
    // capped.
    const std::pair<const char*, qint64> cases[] = {
        {"12-15", 12}, {"1 2", 12}, {"-5", -5}, {"0", 0}, {"", 0}, {"abc", 0}, {" 0042 ", 42},
        {"2147483647", 2147483647}, {"2147483648", 0}, {"99999999999999999999", 0},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(ReadCompetitorNumber(QString::fromLatin1(text)), number) << text;
}

class AddEntriesTest : public test::SeedMenuFixture {
protected:
    void SetUp() override
    {
        SeedMenuFixture::SetUp();
        team = addRow("Team", {{"Team_name", "RIVERSIDE HIGH"}, {"Team_abbr", "RIV"}});
        // Div_no 9 ties this event to the division that the birth date test inserts later.
        run = addEvent(1, 1, "U", 0, {{"Seed_Meas", "M"}, {"Event_gender", "M"}, {"Div_no", 9}});
        jump = addEvent(2, 1, "U", 0, {{"Trk_Field", "F"}, {"Event_stroke", "M"}, {"Event_dist", 0}, {"Seed_Meas", "M"},
                                       {"Event_gender", "X"}});
        // The man and the woman share number 12 on purpose, so number alone does not identify an
        // athlete; gender has to decide. Number 14 belongs to a woman only.
        man = athlete(12, "M", "Brown", QDate(2008, 5, 1));
        woman = athlete(12, "F", "Adams", QDate());
        athlete(14, "F", "Clark", QDate(2009, 1, 1));
    }
    qint64 athlete(qint64 number, const QString& sex, const QString& last, const QDate& born)
    {
        QVariantMap values{{"Comp_no", number}, {"Ath_Sex", sex}, {"Last_name", last}, {"First_name", "Pat"}, {"Team_no", team}};
        // An invalid date leaves the column out of the insert, which is how Adams comes to have no
        // birth date.
        if (born.isValid())
            values.insert("Birth_date", born);
        return addRow("Athlete", values);
    }
    qint64 team = 0, run = 0, jump = 0, man = 0, woman = 0;
};

TEST_F(AddEntriesTest, CompetitorsByTheEventsGender)
{
    const AddEntryEvent men = LoadAddEntryEvent(session, run, QDate(2026, 6, 1));
    ASSERT_TRUE(men.found);
    EXPECT_EQ(FindCompetitor(meet(), men, 12)->toLong("Ath_no"), man);
    EXPECT_FALSE(FindCompetitor(meet(), men, 14).has_value());
    // A mixed event finds the man before the woman of the same number.
    const AddEntryEvent mixed = LoadAddEntryEvent(session, jump, QDate(2026, 6, 1));
    EXPECT_EQ(FindCompetitor(meet(), mixed, 12)->toLong("Ath_no"), man);
    EXPECT_EQ(FindCompetitor(meet(), mixed, 14)->text("Last_name"), "Clark");

    // The bounds are first row, last row, first column, last column. Both arrays carry the
    // competitor number in column 0.
    common::GridArray added(1, 1, 0, Col::Last), pad(1, 2, 0, 1);
    added.set(1, 0, "7");
    pad.set(1, 0, "0012");
    pad.set(2, 0, "30");
    EXPECT_TRUE(IsDuplicateCompetitor(7, added, pad));
    // The pad holds "0012", so this match works only if numbers are compared by value and not as
    // text.
    EXPECT_TRUE(IsDuplicateCompetitor(12, added, pad));
    EXPECT_FALSE(IsDuplicateCompetitor(13, added, pad));
}

TEST_F(AddEntriesTest, BirthDatesAgainstTheDivisionsRange)
{
    const QDate today(2026, 6, 1);
    // The meet type and the flag are both set before the event is loaded; the end of the test
    // shows that meet type 1 alone switches the check off.
    session.MeetSettings().Meet_meettype = 2;
    session.MeetSettings().usedivision_birthdateranges = true;
    // A division with a last birth date only: the first end stays 109 years back.
    addRow("Divisions", {{"Div_no", 9}, {"Div_abbr", "JR"}, {"Div_name", "Junior"}, {"end_date", QDate(2008, 12, 31)}});
    // The order is division row, then cache, then event, so that the event can pick up the dates
    // of division 9.
    database::LoadDivisionCache(session);
    AddEntryEvent event = LoadAddEntryEvent(session, run, today);

    EXPECT_TRUE(event.checkBirthDates);
    // 2026 less 109 is 1917, and the range opens on the first day of that year.
    EXPECT_EQ(event.firstBirthDate, QDate(1917, 1, 1));
    EXPECT_EQ(event.lastBirthDate, QDate(2008, 12, 31));
    const auto brown = FindCompetitor(meet(), event, 12);
    EXPECT_TRUE(BirthDateFits(*brown, event, today));
    // Without a birth date: a year from today, after the range.
    const auto adams = *meet().selectFirst("SELECT * FROM Athlete WHERE Ath_no = ?", {woman});
    // The substitute date would be 2027-06-01, past the last date of 2008-12-31. The row is read
    // by Ath_no because number 12 in this men's event would find Brown.
    EXPECT_FALSE(BirthDateFits(adams, event, today));
    session.MeetSettings().Meet_meettype = 1;
    EXPECT_FALSE(LoadAddEntryEvent(session, run, today).checkBirthDates);
}

TEST_F(AddEntriesTest, SeedAnswersWithPointAndComma)
{
    const AddEntryEvent track = LoadAddEntryEvent(session, run, QDate(2026, 6, 1));
    const AddEntryEvent field = LoadAddEntryEvent(session, jump, QDate(2026, 6, 1));
    struct Case {
        bool comma;
        bool onField;
        const char* answer;
        const char* shown;
        const char* measure;
        bool hand;
        const char* value;
    };
    // Shown is the padded display text, while Value keeps what later steps calculate with, still
    // in the user's separator. A trailing "h" sets Hand and is dropped from the value. "20-3" is
    // feet and inches: 20 * 12 + 3 = 243, and the measure becomes E although the event itself is
    // metric.
    const Case cases[] = {
        {false, false, "11.34", "11.34", "M", false, "11.34"},
        {true, false, "11,34", "11,34", "M", false, "11,34"},
        {false, false, "11.3h", "11.30h", "M", true, "11.3"},
        {false, true, "6.12", "6.12m", "M", false, "6.12"},
        {true, true, "6,12", "6,12m", "M", false, "6,12"},
        {false, true, "20-3", "20-03.00", "E", false, "243"},
    };
    for (const Case& c : cases) {
        // Both events were loaded before the loop, so the separator must come from the session
        // when the answer is taken.
        session.services().setFormats(
            common::systemFormatsOf(c.comma ? QLocale(QLocale::German, QLocale::Germany) : QLocale(QLocale::English, QLocale::UnitedStates)));
        const AddEntryEvent& event = c.onField ? field : track;
        common::GridArray added;
        QString name;
        const int row = AppendAddedEntry(meet(), added, *FindCompetitor(meet(), event, 12), 12, event, session, name);
        // Until an answer is taken, a new row has a blank display text and the value "0".
        EXPECT_EQ(added.text(row, Col::Shown), "  ");
        EXPECT_EQ(added.text(row, Col::Value), "0");
        ASSERT_TRUE(TakeSeedAnswer(added, row, QString::fromLatin1(c.answer), event, session, prompt())) << c.answer;
        EXPECT_EQ(added.text(row, Col::Shown).trimmed(), QString::fromLatin1(c.shown)) << c.answer;
        EXPECT_EQ(added.text(row, Col::Measure), QString::fromLatin1(c.measure)) << c.answer;
        EXPECT_EQ(added.boolean(row, Col::Hand), c.hand) << c.answer;
        EXPECT_EQ(added.text(row, Col::Value), QString::fromLatin1(c.value)) << c.answer;
    }
    EXPECT_EQ(SeedPrompt(track, "Pat Brown"), "Enter time for Pat Brown :");
    EXPECT_EQ(SeedPrompt(field, "Pat Brown"), "Enter mark for Pat Brown :");
}

TEST_F(AddEntriesTest, TheDialogTakesNumbersOneAfterAnother)
{
    frmScrPadAddEntries dialog(session);
    common::GridArray pad(1, 1, 0, 1);
    pad.set(1, 0, "30");
    dialog.EventPtr = run;
    dialog.OldList = &pad;
    athlete(30, "M", "Dunn", QDate(2008, 1, 1));
    // One queued answer is enough, because only the first 12 gets as far as the seed question.
    prompt().queueInput("11.5");
    // The timer fires once showDialog runs its event loop, so the keys reach an open dialog. The
    // click on cmdCancel at the end is what lets showDialog return.
    QTimer::singleShot(0, &dialog, [&dialog] {
        auto* box = dialog.findChild<QLineEdit*>("txtCompNo");
        for (const char* typed : {"12", "12", "30", "14", "-5", "99"}) {
            QTest::keyClicks(box, QString::fromLatin1(typed));
            QTest::keyClick(box, Qt::Key_Return);
        }
        dialog.findChild<QPushButton*>("cmdCancel")->click();
    });
    dialog.showDialog();
    // The added row outlives the cancel button; the caller reads it from the dialog afterwards.
    EXPECT_EQ(dialog.NewEntriesAdded, 1);
    EXPECT_EQ(dialog.AddedEntriesArray.text(1, Col::CompNo), "12");
    EXPECT_EQ(dialog.AddedEntriesArray.text(1, Col::Value), "11.5");
    EXPECT_EQ(dialog.AddedEntriesArray.text(1, Col::Team), "Riverside High");
    QStringList log;
    // Three messages were logged and the newest sits lowest, so they fill labels 7 to 9 and label
    // 6 stays empty. Refused numbers go to the prompt and not to this log.
    for (int i = 6; i < 10; ++i)
        log << dialog.findChild<QLabel*>(QStringLiteral("lblAthlete_%1").arg(i))->text();
    EXPECT_TRUE(log[0].trimmed().isEmpty());
    EXPECT_TRUE(log[1].startsWith("   12 ")) << log[1].toStdString();
    EXPECT_TRUE(log[1].endsWith(" - Riverside High 11.50")) << log[1].toStdString();
    EXPECT_EQ(log[2], "Duplicate Comp #12 already in the list.");
    EXPECT_EQ(log[3], "Duplicate Comp #30 already in the list.");
    // 14 is a woman's number and 99 nobody's; -5 is ignored.
    EXPECT_EQ(prompt().texts().count("Invalid competitor number or athlete is wrong gender for this event."), 2);
}

} // namespace
