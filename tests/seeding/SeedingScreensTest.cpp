/*
 * Drives the seeding dialogs through their own widgets: a test fills in the dialog's inputs, finds
 * controls by object name, types or clicks, then reads back the results and the messages that the
 * scripted prompt recorded. Inputs have to be in place before prepare(), and show() must follow it
 * wherever a test looks at visibility or sends keys. The race number prompts run a blocking modal
 * loop instead, so their steps are queued beforehand with whenShown. The fixture's settings, Enter
 * flag and prompt are shared by the dialogs of one test. The formula arithmetic is also tested
 * directly, without a dialog.
 */
#include "seeding/screens/frmAdvanceFormula.h"

#include "common/MeetServices.h"
#include "common/MeetSettingsRecord.h"
#include "platform/ui/ScriptedPrompt.h"
#include "run/screens/frmRunRaceNum.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace velmora;
using namespace velmora::seeding;

namespace {

template <class T = QWidget>
T* child(QWidget& parent, const QString& name)
{
    // The lookup matches on both object name and type, so a label asked for as a line edit counts
    // as missing. EXPECT_NE does not end the test; it logs the name, and null is what the caller
    // gets.
    T* found = parent.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

// Runs `act` once the dialog's modal loop is running.
void whenShown(QDialog& dialog, std::function<void()> act)
{
    // A zero timer fires only once an event loop runs, so this has to be called before the
    // blocking call that opens the dialog. Passing the dialog as context drops the callback if the
    // dialog is destroyed first. Whatever `act` captures by reference must live until the loop has
    // ended.
    QTimer::singleShot(0, &dialog, [&dialog, act] {
        act();
        // If `act` did not close the dialog, for instance because the input was refused, the modal
        // loop would keep running and hang the test.
        if (dialog.isVisible())
            dialog.reject();
    });
}

void setBox(QWidget& form, const QString& name, const QString& text)
{
    // setText skips validators and key handling, so texts a user could not type still reach the OK
    // check. Tests of the typing itself send key clicks instead.
    child<QLineEdit>(form, name)->setText(text);
}

// GoogleTest builds a new fixture for each test, so a changed setting or Enter flag does not leak
// into the next one.
class SeedingScreensTest : public ::testing::Test {
protected:
    // The proposed count is the minimum. The label texts are fixed and do not follow `min` and
    // `max`, so they still say 3 to 4 when the range is 1 to 34. FormType keeps its default unless
    // the test sets it.
    AdvanceFormulaValues heatsOf(int min, int max, bool byHeat)
    {
        AdvanceFormulaValues values;
        values.EventName = QStringLiteral("Event 3 Boys 400 Meter Dash Prelims");
        values.EntriesLabel = QStringLiteral("Number of entries for Prelims : 20");
        values.LanesLabel = QStringLiteral("Set for 8 athletes per heat");
        values.HeatLabel = QStringLiteral("Number of heats for Prelims (3 to 4) :");
        values.HeatCnt = min;
        values.MinHeatCnt = min;
        values.MaxHeatCnt = max;
        values.ByHeat = byHeat;
        values.InLanes = true;
        values.RandomRuleLtr = QStringLiteral("A");
        return values;
    }
    common::MeetSettingsRecord settings;
    bool enterMovesField = false;
    ui::ScriptedPrompt prompt;
};

TEST_F(SeedingScreensTest, SeedingDialogChecksTheCountsAgainstTheirRange)
{
    struct Case {
        int min;
        int max;
        bool byHeat;
        QString typed;
        QString refusal; // empty: accepted
    };
    // Both ends of the range are accepted: with 3 to 4, the counts 3 and 4 pass while 2 and 5 are
    // refused. An empty box is refused like 0, as below the minimum. `byHeat` selects whether the
    // message speaks of heats or of athletes per heat.
    const std::vector<Case> cases{
        {3, 4, true, "2", "The number of heats/flights cannot be less than 3"},
        {3, 4, true, "5", "The number of heats/flights cannot be more than 4"},
        {3, 4, true, "3", ""},
        {3, 4, true, "4", ""},
        {1, 34, false, "0", "The number of athletes per heat/flight cannot be less than 1"},
        {1, 34, false, "", "The number of athletes per heat/flight cannot be less than 1"},
        {1, 34, false, "35", "The number of athletes per heat/flight cannot be more than 34"},
    };
    for (const Case& c : cases) {
        frmAdvanceFormula dialog(settings, enterMovesField, prompt);
        dialog.values = heatsOf(c.min, c.max, c.byHeat);
        dialog.prepare();
        setBox(dialog, QStringLiteral("txtData_0"), c.typed);
        // The prompt outlives each dialog in the loop, so without this the whole-list comparisons
        // below would also see the messages of earlier cases.
        prompt.clear();
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("cmdOk")), Qt::LeftButton);
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(dialog.values.Accepted) << c.typed.toStdString();
            EXPECT_EQ(dialog.values.NewHeatCnt, c.typed.toInt());
            EXPECT_TRUE(prompt.texts().isEmpty());
        } else {
            EXPECT_FALSE(dialog.values.Accepted) << c.typed.toStdString();
            EXPECT_EQ(prompt.texts(), QStringList{c.refusal});
        }
    }
}

TEST_F(SeedingScreensTest, NextRoundCountIsBoundByTheProposedCount)
{
    frmAdvanceFormula dialog(settings, enterMovesField, prompt);
    dialog.values = heatsOf(4, 6, true);
    dialog.values.FormType = QStringLiteral("B");
    dialog.values.AdvToHeatCnt = 2;
    dialog.prepare();
    setBox(dialog, QStringLiteral("txtData_0"), QStringLiteral("6"));
    setBox(dialog, QStringLiteral("txtData_1"), QStringLiteral("5"));
    QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("cmdOk")), Qt::LeftButton);
    // The limit of 4 comes from the count proposed through heatsOf(4, 6), not from the 6 just
    // typed in the first box. Measured against 6, the 5 would have passed.
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("The number of heats/flights cannot be more than 4")});
    EXPECT_FALSE(dialog.values.Accepted);
    // Only the second box is corrected. The refused click must have left the 6 in the first box,
    // since it is expected as NewHeatCnt below.
    setBox(dialog, QStringLiteral("txtData_1"), QStringLiteral("3"));
    QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("cmdOk")), Qt::LeftButton);
    EXPECT_TRUE(dialog.values.Accepted);
    EXPECT_EQ(dialog.values.NewHeatCnt, 6);
    EXPECT_EQ(dialog.values.NewAdvToHeatCnt, 3);
}

TEST_F(SeedingScreensTest, LayoutsByFormType)
{
    struct Case {
        QString formType;
        bool inLanes;
        int height; // twips
        bool countShown;
        bool nextShown;
    };
    const std::vector<Case> cases{{"A", true, 4350, true, false},
                                  {"A", false, 2600, true, false},
                                  {"B", true, 4700, true, true},
                                  {"C", true, 4000, false, false}};
    for (const Case& c : cases) {
        frmAdvanceFormula dialog(settings, enterMovesField, prompt);
        dialog.values = heatsOf(3, 4, true);
        dialog.values.FormType = c.formType;
        dialog.values.InLanes = c.inLanes;
        dialog.prepare();
        // Children of a hidden window report isVisible() as false, so the checks below mean
        // nothing until the dialog is shown.
        dialog.show();
        // Heights are given at 15 twips to the pixel with integer division: 4350 gives 290, and
        // 2600 gives 173.
        EXPECT_EQ(dialog.height(), c.height / 15) << c.formType.toStdString();
        EXPECT_EQ(child(dialog, QStringLiteral("txtData_0"))->isVisible(), c.countShown);
        EXPECT_EQ(child(dialog, QStringLiteral("txtData_1"))->isVisible(), c.nextShown);
        EXPECT_EQ(child(dialog, QStringLiteral("fraRandomization"))->isVisible(), c.inLanes);
        EXPECT_EQ(child<QLabel>(dialog, QStringLiteral("pnlTop"))->text(), dialog.values.EventName);
    }
}

TEST_F(SeedingScreensTest, LetterBoxTakesTheRuleLettersInCapitals)
{
    frmAdvanceFormula dialog(settings, enterMovesField, prompt);
    dialog.values = heatsOf(3, 4, true);
    dialog.values.ShowCloseGaps = true;
    settings.round1_closegaps = true;
    dialog.prepare();
    dialog.show();
    auto* letter = child<QLineEdit>(dialog, QStringLiteral("txtData_2"));
    letter->clear();
    // Real key events are needed here, because setText would bypass the filtering under test. A
    // lowercase b becomes B, while E is dropped and leaves the box empty.
    QTest::keyClicks(letter, QStringLiteral("b"));
    EXPECT_EQ(letter->text(), QStringLiteral("B"));
    letter->clear();
    QTest::keyClicks(letter, QStringLiteral("E"));
    EXPECT_EQ(letter->text(), QString());
    EXPECT_TRUE(child<QCheckBox>(dialog, QStringLiteral("ChkCloseGaps"))->isChecked());
    QTest::keyClicks(letter, QStringLiteral("d"));
    // Enter presses OK while Enter does not move between fields.
    QTest::keyClick(child<QLineEdit>(dialog, QStringLiteral("txtData_0")), Qt::Key_Return);
    EXPECT_TRUE(dialog.values.Accepted);
    EXPECT_EQ(dialog.values.NewRandomRuleLtr, QStringLiteral("D"));
    EXPECT_TRUE(dialog.values.NewCloseGaps);
}

TEST_F(SeedingScreensTest, EscapeCancelsAndEnterMovesWhenSetSo)
{
    // The flag is a constructor argument, so it is set before the dialog is built.
    enterMovesField = true;
    frmAdvanceFormula dialog(settings, enterMovesField, prompt);
    dialog.values = heatsOf(3, 4, true);
    dialog.prepare();
    dialog.show();
    QTest::keyClick(child<QLineEdit>(dialog, QStringLiteral("txtData_0")), Qt::Key_Return);
    EXPECT_FALSE(dialog.values.Accepted);
    // Still being open shows that Enter did not press OK, which the unset Accepted flag alone
    // would not distinguish from a cancel.
    EXPECT_TRUE(dialog.isVisible());
    // A valid count is entered first, so the cancel is tested with input that OK would have
    // accepted.
    setBox(dialog, QStringLiteral("txtData_0"), QStringLiteral("4"));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.values.Accepted);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(SeedingScreensTest, AdvancementFormulasFillTheNextRound)
{
    common::BasicMeetServices services;
    frmAdvFormula2 dialog(services, enterMovesField, prompt);
    dialog.values.EventName = QStringLiteral("Event 1 Girls 100 Meter Dash Prelims");
    dialog.values.NumHeats = 4;
    dialog.values.NumRnds = 2;
    dialog.values.RndLtr = QStringLiteral("P");
    dialog.values.HeatsInNextRnd = 2;
    dialog.values.LanesInNextRnd = 8;
    dialog.prepare();
    dialog.show();
    EXPECT_EQ(dialog.height(), 4125 / 15);
    // The next round has 2 x 8 = 16 places. Taking the top n from each of 4 heats fills 4n of them
    // and times fill the rest: n = 3 gives 12 by place and 4 by time. The list runs from 16 / 4 =
    // 4 down to 0, hence five lines.
    const QStringList lines{"1 - Top 4 + next 0 best times", "2 - Top 3 + next 4 best times",
                            "3 - Top 2 + next 8 best times", "4 - Top 1 + next 12 best times",
                            "5 - Top 0 + next 16 best times"};
    // All twelve labels exist whatever the number of formulas; those beyond the fifth must be
    // hidden. `lines` holds five entries, so the text is compared only up to there.
    for (int c = 1; c <= 12; ++c) {
        auto* line = child<QLabel>(dialog, QStringLiteral("lblFormulas_%1").arg(c));
        EXPECT_EQ(line->isVisible(), c <= 5) << c;
        if (c <= 5) {
            EXPECT_EQ(line->text(), lines.at(c - 1));
        }
    }
    EXPECT_EQ(child<QLabel>(dialog, QStringLiteral("lbladvance"))->text(),
              QStringLiteral("16 runners advance to Finals by place and time"));
    setBox(dialog, QStringLiteral("txtSelection"), QStringLiteral("6"));
    QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("cmdOk")), Qt::LeftButton);
    // The upper bound in the message is the number of formulas offered, not the twelve labels.
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Please select 1 to 5 for the advancement choice.")});
    setBox(dialog, QStringLiteral("txtSelection"), QStringLiteral("2"));
    QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("cmdOk")), Qt::LeftButton);
    EXPECT_TRUE(dialog.values.Accepted);
    EXPECT_EQ(dialog.values.TopManyByPlace, 3);
    EXPECT_EQ(dialog.values.NumByTime, 4);
}

TEST_F(SeedingScreensTest, FormulaListsAndPreselection)
{
    // 24 places over 2 heats would run from top 12 down to top 0, which is 13 lines. The list
    // stops at twelve, so its last entry is top 1 with 24 - 2 = 22 by time.
    const QList<AdvancementFormula> twelve = BuildAdvancementFormulas(24, 2);
    ASSERT_EQ(twelve.size(), 12);
    EXPECT_EQ(twelve.first().topByPlace, 12);
    EXPECT_EQ(twelve.last().topByPlace, 1);
    EXPECT_EQ(twelve.last().byTime, 22);
    // 8 / 3 rounds down to 2, so the first line takes 6 by place and leaves 2 by time; top 1 and
    // top 0 follow.
    const QList<AdvancementFormula> three = BuildAdvancementFormulas(8, 3);
    ASSERT_EQ(three.size(), 3);
    EXPECT_EQ(three.at(0).byTime, 2);
    EXPECT_EQ(PreselectedFormula(three, 1), 2);
    EXPECT_EQ(PreselectedFormula(three, 7), 1);
    // With no places to fill there is still one line, so the list is not empty.
    const QList<AdvancementFormula> none = BuildAdvancementFormulas(0, 3);
    ASSERT_EQ(none.size(), 1);
    EXPECT_EQ(none.at(0).line, QStringLiteral("1 - Top 0 + next 0 best times"));
    // No heats is taken as one rather than divided by.
    EXPECT_EQ(BuildAdvancementFormulas(8, 0).first().topByPlace, 8);
}

TEST_F(SeedingScreensTest, AdvancementFormulaRefusesARoundOfNoHeats)
{
    common::BasicMeetServices services;
    frmAdvFormula2 dialog(services, enterMovesField, prompt);
    dialog.values.NumHeats = 0;
    dialog.values.HeatsInNextRnd = 1;
    dialog.values.LanesInNextRnd = 8;
    // Nothing is queued to close the dialog, so this relies on showDialog() refusing and returning
    // without waiting for input.
    EXPECT_EQ(dialog.showDialog(), int(QDialog::Rejected));
    EXPECT_FALSE(dialog.values.Accepted);
    EXPECT_EQ(prompt.texts(), QStringList{NoHeatsToAdvanceText()});
}

TEST_F(SeedingScreensTest, TopPlacesPrompt)
{
    run::frmRunRaceNum dialog(prompt);
    dialog.FormType = QStringLiteral("P");
    dialog.RaceNo = 3;
    // Queued before showPrompt(), which does not return until the dialog closes. The starting
    // number is checked inside the loop, before it is overwritten; the results are read after the
    // loop ends.
    whenShown(dialog, [&] {
        EXPECT_EQ(child<QLineEdit>(dialog, QStringLiteral("txtRaceNo"))->text(), QStringLiteral("3"));
        EXPECT_EQ(child<QLabel>(dialog, QStringLiteral("lblHeading"))->text(), QStringLiteral("Seed By Place and Time"));
        setBox(dialog, QStringLiteral("txtRaceNo"), QStringLiteral("5"));
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("cmdOk")), Qt::LeftButton);
    });
    dialog.showPrompt();
    EXPECT_TRUE(dialog.Accepted);
    EXPECT_EQ(dialog.NewRaceNo, 5);
}

} // namespace

namespace {

TEST_F(SeedingScreensTest, RankPromptsOfThePads)
{
    // One dialog serves all the cases, so results from an earlier run must not survive. The second
    // case leaves both boxes blank and expects 0 and 0, not the 24 and 3 of the first.
    run::frmRunRaceNum dialog(prompt);
    const struct {
        const char* kind;
        const char* heading;
        bool alternatesShown;
        const char* rank;
        const char* alternates;
        int keep;
        int more;
    } cases[] = {
        {"S", "Scratch All Starting After", true, "24", "3", 24, 3},
        {"S", "Scratch All Starting After", true, "", "", 0, 0},
        {"T", "Select All Starting After", false, "5", "", 5, 0},
    };
    for (const auto& c : cases) {
        dialog.FormType = QString::fromLatin1(c.kind);
        // No case expects 9, so a starting number passed through by mistake would show up in
        // NewRaceNo.
        dialog.RaceNo = 9;
        whenShown(dialog, [&] {
            EXPECT_EQ(child<QLabel>(dialog, QStringLiteral("lblHeading"))->text(), QString::fromLatin1(c.heading));
            EXPECT_EQ(child<QLabel>(dialog, QStringLiteral("lblRaceNo"))->text(), QStringLiteral("Rank Place :"));
            EXPECT_EQ(child<QLineEdit>(dialog, QStringLiteral("txtAlternates"))->isVisible(), c.alternatesShown);
            setBox(dialog, QStringLiteral("txtRaceNo"), QString::fromLatin1(c.rank));
            // The box is filled even where it is hidden, as in the last case; finding it by name
            // does not depend on visibility.
            setBox(dialog, QStringLiteral("txtAlternates"), QString::fromLatin1(c.alternates));
            QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("cmdOk")), Qt::LeftButton);
        });
        dialog.showPrompt();
        EXPECT_TRUE(dialog.Accepted) << c.kind;
        EXPECT_EQ(dialog.NewRaceNo, c.keep);
        EXPECT_EQ(dialog.NewAlternatesNo, c.more);
        // The prompt is not cleared between cases, so a message from any of them fails this check
        // from then on.
        EXPECT_TRUE(prompt.texts().isEmpty());
    }
}

} // namespace
