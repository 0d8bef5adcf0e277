#include "ModalScript.h"
#include "SetupTest.h"

#include "database/MeetSession.h"
#include "platform/ui/screens/FormRegistry.h"
#include "setup/ScoringSetup.h"
#include "setup/screens/frmScorePlaces.h"
#include "setup/screens/frmScoreSetup.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace velmora;
using namespace velmora::setup;
using namespace velmora::test;
using ui::Answer;
namespace Col = setup::ScoringColumn;

namespace {

class ScoringScreensTest : public test::SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        meet().close();
        session.setMeetDatabase(db::Database::open(meetFile(), db::OpenMode::Exclusive));
        session.MeetSettings().Meet_meettype = 1;
    }
    void TearDown() override
    {
        forms.unloadAll();
        session.MeetDatabase().close();
        meet() = db::Database::open(meetFile(), db::OpenMode::Exclusive);
        SetupTest::TearDown();
    }
    QString stored(int division, const char* sex, int place)
    {
        const auto row = session.MeetDatabase().selectFirst(
            QStringLiteral("SELECT ind_score FROM Scoring WHERE score_divno = ? AND score_sex = ? AND score_place = ?"),
            {division, QString::fromLatin1(sex), place});
        return row ? QString::number(row->value(0).toDouble()) : QStringLiteral("(none)");
    }
    // Types into the cell's editor and ends the entry with the key.
    void typeCell(frmScoreSetup& screen, int row, int column, const QString& text, Qt::Key key,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        auto* grid = screen.findChild<QTableView*>(QStringLiteral("TDBGridScoring"));
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(row - 1, column));
        QCoreApplication::processEvents();
        if (!grid->indexWidget(grid->currentIndex()))
            grid->edit(grid->currentIndex());
        auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        QTest::keyClick(editor, key, modifiers);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    QModelIndex current(frmScoreSetup& screen)
    {
        return screen.findChild<QTableView*>(QStringLiteral("TDBGridScoring"))->currentIndex();
    }

    database::MeetSession session{prompt()};
    ui::Forms forms;
    ModalScript script;
};

TEST_F(ScoringScreensTest, TypedPointsMoveOnAndAreSavedOnOk)
{
    frmScoreSetup screen(session, forms);
    screen.Form_Load();
    ASSERT_TRUE(screen.Form_Activate());
    screen.show();
    auto* grid = screen.findChild<QTableView*>(QStringLiteral("TDBGridScoring"));
    EXPECT_TRUE(grid->isColumnHidden(Col::FemaleIndiv));
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "Individual Pts");
    EXPECT_EQ(screen.findChild<QLabel*>(QStringLiteral("lblGridCaption"))->text(), "Standard Point System All Events");
    EXPECT_FALSE(screen.findChild<QComboBox*>(QStringLiteral("cboDivision"))->isVisible());

    typeCell(screen, 30, Col::MaleIndiv, QStringLiteral("2.50"), Qt::Key_Tab);
    EXPECT_EQ(screen.points().text(30, Col::MaleIndiv), "2.5");
    EXPECT_TRUE(screen.DataChanged);
    EXPECT_EQ(current(screen).row(), 0); // place 1 of the relay column
    EXPECT_EQ(current(screen).column(), Col::MaleRelay);

    typeCell(screen, 1, Col::MaleIndiv, QStringLiteral("1000"), Qt::Key_Return);
    EXPECT_EQ(prompt().texts(), QStringList{"Please enter a number from 0 to 999."});
    EXPECT_EQ(screen.points().text(1, Col::MaleIndiv), "10");
    EXPECT_EQ(current(screen).row(), 0); // stays in the refused cell

    typeCell(screen, 1, Col::MaleIndiv, QStringLiteral("x"), Qt::Key_Up);
    EXPECT_EQ(screen.points().text(1, Col::MaleIndiv), "0");
    EXPECT_EQ(current(screen).row(), 29);
    EXPECT_EQ(current(screen).column(), Col::MaleRelay);

    screen.cmdOk_Click();
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(stored(0, "M", 30), "2.5");
    EXPECT_EQ(stored(0, "M", 1), "0");
    EXPECT_EQ(stored(0, "F", 1), "10");
    EXPECT_TRUE(session.Reload().ScoringPointsChanged);
}

TEST_F(ScoringScreensTest, CancelAsksBeforeDroppingChangesAndDefaultFillsTheGrid)
{
    session.MeetSettings().diffpts_malefemale = true;
    frmScoreSetup screen(session, forms);
    screen.Form_Load();
    ASSERT_TRUE(screen.Form_Activate());
    screen.show();
    script.setBase(&screen);
    auto* grid = screen.findChild<QTableView*>(QStringLiteral("TDBGridScoring"));
    EXPECT_FALSE(grid->isColumnHidden(Col::FemaleRelay));
    EXPECT_EQ(grid->model()->headerData(3, Qt::Horizontal).toString(), "Female Indiv");

    // The places dialog offers 16; 11 is refused, 3 fills three places.
    script.expect(QStringLiteral("frmScorePlaces"), [](QWidget* dialog) {
        EXPECT_EQ(text(dialog, "txtPlaces"), "16");
        type(dialog, "txtPlaces", QStringLiteral("11"));
        click(dialog, "cmdOk");
        EXPECT_TRUE(dialog->isVisible());
        type(dialog, "txtPlaces", QStringLiteral("3"));
        click(dialog, "cmdOk");
    });
    prompt().queueAnswer(Answer::Yes); // "Reset points ...?"
    screen.cmdDefault_Click();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(screen.points().text(1, Col::FemaleRelay), "5");
    EXPECT_EQ(screen.points().text(4, Col::MaleIndiv), "0");
    EXPECT_TRUE(screen.DataChanged);

    // 2 places pass the dialog and are refused by the command, the grid unchanged.
    script.expect(QStringLiteral("frmScorePlaces"), [](QWidget* dialog) {
        EXPECT_EQ(text(dialog, "txtPlaces"), "3");
        type(dialog, "txtPlaces", QStringLiteral("2"));
        click(dialog, "cmdOk");
    });
    prompt().queueAnswer(Answer::Yes);
    screen.cmdDefault_Click();
    EXPECT_EQ(prompt().lastText(), "Please select at least 3 places for scoring.");
    EXPECT_EQ(screen.points().text(2, Col::MaleIndiv), "3");

    // Cancel: Cancel in the question keeps the screen; No closes without saving.
    prompt().queueAnswer(Answer::Cancel);
    screen.cmdCancel_Click();
    EXPECT_TRUE(screen.isVisible());
    prompt().queueAnswer(Answer::No);
    screen.cmdCancel_Click();
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(stored(0, "M", 1), "10");
    EXPECT_TRUE(prompt().texts().contains("Data has changed and has not been saved.\r\rSave Now ?"));
    EXPECT_EQ(prompt().unexpected(), 0);
}

TEST_F(ScoringScreensTest, EachDivisionKeepsItsOwnPoints)
{
    session.MeetSettings().Meet_meettype = 2;
    session.MeetSettings().diffpts_eachdivision = true;
    common::GridArray& cache = session.DivisionCache();
    cache.redim(1, 3, 0, 2);
    cache.set(1, 0, 0), cache.set(1, 1, QStringLiteral(" ")), cache.set(1, 2, QStringLiteral(" "));
    cache.set(2, 0, 1), cache.set(2, 1, QStringLiteral("JV")), cache.set(2, 2, QStringLiteral("Junior"));
    cache.set(3, 0, 2), cache.set(3, 1, QStringLiteral("V")), cache.set(3, 2, QStringLiteral("Varsity"));
    frmScoreSetup screen(session, forms);
    screen.Form_Load();
    ASSERT_TRUE(screen.Form_Activate());
    screen.show();
    auto* box = screen.findChild<QComboBox*>(QStringLiteral("cboDivision"));
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemText(0), "JV  Junior");
    EXPECT_EQ(screen.CurrentDivision, 1);
    EXPECT_EQ(screen.findChild<QLabel*>(QStringLiteral("lblGridCaption"))->text(), "JV  Junior - Scoring System");

    typeCell(screen, 1, Col::MaleIndiv, QStringLiteral("7"), Qt::Key_Down);
    box->setCurrentIndex(1);
    screen.cboDivision_Click(); // saves JV's points without asking
    EXPECT_EQ(stored(1, "M", 1), "7");
    EXPECT_EQ(screen.CurrentDivision, 2);
    EXPECT_EQ(screen.points().text(1, Col::MaleIndiv), "0");
    EXPECT_FALSE(screen.DataChanged);
    screen.cmdCancel_Click(); // nothing unsaved: no question
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(prompt().unexpected(), 0);

    // No division with an abbreviation: the screen says so and closes.
    cache.redim(1, 1, 0, 2);
    frmScoreSetup empty(session, forms);
    empty.Form_Load();
    EXPECT_FALSE(empty.Form_Activate());
    EXPECT_TRUE(prompt().lastText().startsWith("Meet is set-up for Divisions, but no Divisions are set-up."));
}

} // namespace
