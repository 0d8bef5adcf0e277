#include "RunTest.h"

#include "common/TextHelpers.h"
#include "run/JudgesDecisions.h"
#include "run/screens/frmRunJD.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace velmora::run;
using velmora::common::GridArray;

namespace velmora::test {
namespace {

// The dialog shown modally on its own, driven through its grid's model and buttons.
class RunJDTest : public FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        dialog = std::make_unique<frmRunJD>(prompt(), formats);
    }
    GridArray rows(int n)
    {
        GridArray jd(1, n, 0, 15);
        for (int r = 1; r <= n; ++r) {
            for (int c = 0; c <= 15; ++c)
                jd.set(r, c, " ");
            jd.set(r, JDColumn::Place, QString::number(r));
            jd.set(r, JDColumn::Heat, QString::number(2 - r % 2));
            jd.set(r, JDColumn::HeatPlace, QString::number((r + 1) / 2));
            jd.set(r, JDColumn::Name, "Runner " + QString::number(r));
            jd.set(r, JDColumn::PlaceKey, common::PadLeft(QString::number(r), 5, "0"));
            jd.set(r, JDColumn::HeatKey, "00" + QString::number(2 - r % 2) + common::PadLeft(QString::number((r + 1) / 2), 3, "0")
                                             + common::PadLeft(QString::number(r), 5, "0"));
        }
        return jd;
    }
    // Shows the dialog and runs `act` once it is up; the dialog must be closed by `act`.
    void show(const std::function<void()>& act)
    {
        QTimer::singleShot(0, [this, act] {
            act();
            if (dialog->isVisible())
                dialog->done(0);
        });
        dialog->JDarray = &jd;
        dialog->showJD();
    }
    // The cell made current (it opens), the text typed over what it shows and Enter, as on the
    // keyboard; whether the text was stored.
    bool edit(int row, int column, const QString& text)
    {
        QAbstractItemModel* model = dialog->grid()->model();
        const QModelIndex cell = model->index(row - 1, column);
        if (!(model->flags(cell) & Qt::ItemIsEditable))
            return model->setData(cell, text, Qt::EditRole);
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        dialog->grid()->setCurrentIndex(cell);
        QWidget* editor = QApplication::focusWidget();
        if (!qobject_cast<QLineEdit*>(editor))
            return false;
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        return jd.text(row, column) == text.trimmed();
    }
    QPushButton* button(const char* name) { return dialog->findChild<QPushButton*>(name); }

    common::SystemFormats formats;
    GridArray jd;
    std::unique_ptr<frmRunJD> dialog;
};

TEST_F(RunJDTest, ColumnsFollowTheRoundAndTheGroups)
{
    jd = rows(3);
    QStringList seen;
    auto shown = [&] {
        QStringList captions;
        QTableView* grid = dialog->grid();
        for (int c = 0; c < 16; ++c)
            if (!grid->isColumnHidden(c) && !grid->model()->headerData(c, Qt::Horizontal).toString().isEmpty())
                captions << grid->model()->headerData(c, Qt::Horizontal).toString();
        seen << captions.join('|');
    };
    show(shown);
    dialog->RndLtr = "P";
    dialog->IndRel = "R";
    dialog->MultiGrp = true;
    show(shown);
    EXPECT_EQ(seen, QStringList({"JD PL|Place|Heat#|JDHeat PL|Heat PL|Athlete Name|Time|Points|JD Points",
                                 "JD PL|Place|Heat#|JDHeat PL|Heat PL|Group|Relay Team|Time"}));
    EXPECT_EQ(dialog->windowTitle(), "Judges Decision / Tie Breaker");
}

TEST_F(RunJDTest, EditsAreCheckedAndARefusalIsShown)
{
    jd = rows(8);
    show([&] {
        EXPECT_FALSE(edit(3, JDColumn::JudgesPlace, "37 "));
        EXPECT_EQ(prompt().lastText(), "JD Places must be a number from 0 to 8 !");
        EXPECT_EQ(jd.text(3, JDColumn::JudgesPlace), " ");
        EXPECT_TRUE(edit(3, JDColumn::JudgesPlace, "36 "));
        EXPECT_TRUE(dialog->DataChanged);
        EXPECT_TRUE(edit(1, JDColumn::JudgesPoints, "12.5"));
        EXPECT_FALSE(edit(1, JDColumn::JudgesPoints, "1000"));
        EXPECT_EQ(prompt().lastText(), "JD Points limited to 0 to 999 or -1 to indicate no points !");
        EXPECT_FALSE(edit(1, JDColumn::JudgesPoints, "1.2.3"));
        EXPECT_EQ(prompt().lastText(), "Invalid decimal place !");
        EXPECT_FALSE(edit(1, JDColumn::Name, "x"));
        EXPECT_FALSE(dialog->grid()->model()->flags(dialog->grid()->model()->index(0, JDColumn::Name))
                     & Qt::ItemIsEditable);
        // OK stops at the refused points still open, which Esc puts back.
        button("cmdOk")->click();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(prompt().lastText(), "Invalid decimal place !");
        if (QWidget* open = QApplication::focusWidget(); qobject_cast<QLineEdit*>(open))
            QTest::keyClick(open, Qt::Key_Escape);
        button("cmdOk")->click();
    });
    EXPECT_TRUE(dialog->Accept);
    EXPECT_EQ(jd.text(3, JDColumn::JudgesPlace), "36");
    EXPECT_EQ(jd.text(1, JDColumn::JudgesPoints), "12.5");
}

TEST_F(RunJDTest, SortTogglesBetweenHeatAndPlaceOrder)
{
    jd = rows(4);
    QStringList captions, firstNames;
    show([&] {
        for (int i = 0; i < 2; ++i) {
            button("cmdSort")->click();
            captions << button("cmdSort")->text();
            firstNames << jd.text(1, JDColumn::Name) + "," + jd.text(2, JDColumn::Name);
        }
        EXPECT_FALSE(dialog->DataChanged);
        button("cmdCancel")->click();
    });
    EXPECT_EQ(captions, QStringList({"&Sort by Pl", "&Sort by Heat"}));
    EXPECT_EQ(firstNames, QStringList({"Runner 1,Runner 3", "Runner 1,Runner 2"}));
    EXPECT_FALSE(dialog->Accept);
    EXPECT_TRUE(prompt().texts().isEmpty()); // nothing changed: no question
}

TEST_F(RunJDTest, ReSetClearsEveryDecisionAndCancelAsks)
{
    jd = rows(3);
    jd.set(2, JDColumn::JudgesPlace, "1");
    jd.set(2, JDColumn::JudgesPoints, "-1");
    show([&] {
        button("cmdReSet")->click();
        EXPECT_TRUE(dialog->DataChanged);
        prompt().queueAnswer(ui::Answer::Cancel);
        button("cmdCancel")->click();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(prompt().lastText(), "Data has changed and has not been saved.\r\rSave Now ?");
        prompt().queueAnswer(ui::Answer::Yes);
        button("cmdCancel")->click();
    });
    EXPECT_TRUE(dialog->Accept);
    EXPECT_EQ(jd.text(2, JDColumn::JudgesPlace), " ");
    EXPECT_EQ(jd.text(2, JDColumn::JudgesPoints), " ");

    // Escape after a change asks whether to go back; No leaves without saving.
    show([&] {
        button("cmdReSet")->click();
        prompt().queueAnswer(ui::Answer::No);
        static_cast<QDialog*>(dialog.get())->reject();
    });
    EXPECT_FALSE(dialog->Accept);
    EXPECT_TRUE(prompt().lastText().startsWith("Changes have been made !"));
}

// Typed as a column is typed down from where the dialog opens (row 1's Place): each value and
// Enter lands in the next row's judges' place, the digit typed on the Place cell included.
TEST_F(RunJDTest, AColumnTypedDownFromTheOpeningCellLandsInTheJudgesPlaces)
{
    jd = rows(4);
    show([&] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        EXPECT_EQ(dialog->grid()->currentIndex().column(), int(JDColumn::Place));
        for (const char* key : {"1", "\r", "2", "\r", "3", "\r"}) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            QTest::keyClick(focus, key[0] == '\r' ? Qt::Key_Return : Qt::Key(key[0]));
            QApplication::processEvents();
        }
        button("cmdOk")->click();
    });
    EXPECT_TRUE(dialog->Accept);
    QStringList places;
    for (int r = 1; r <= 4; ++r)
        places << jd.text(r, JDColumn::JudgesPlace).trimmed();
    EXPECT_EQ(places.join('|'), "1|2|3|");
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join('|').toStdString();
}

// OK stores the decisions while the dialog is open: refused, it stays open with what was typed
// and the keyboard on the cell it was in, and the next press stores them.
TEST_F(RunJDTest, ARefusedStoreLeavesTheDialogOpenAsTypedAndTheNextOkStoresIt)
{
    jd = rows(4);
    QStringList stored;
    bool refuse = true;
    dialog->store = [&] {
        if (refuse) {
            static_cast<ui::Prompt&>(prompt()).message(QStringLiteral("Error: Judges Decisions: /meet.mdb could not be written: the disk is full."));
            return false;
        }
        stored << jd.text(1, JDColumn::JudgesPlace).trimmed() + "," + jd.text(2, JDColumn::JudgesPlace).trimmed();
        return true;
    };
    show([&] {
        EXPECT_TRUE(edit(1, JDColumn::JudgesPlace, "2"));
        QWidget* open = QApplication::focusWidget();
        ASSERT_TRUE(qobject_cast<QLineEdit*>(open));
        QTest::keyClicks(open, "1");
        // OK pressed with the second place still open (as its letter presses it): the place is
        // taken, and the store refused.
        button("cmdOk")->click();
        QApplication::processEvents();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_FALSE(dialog->Accept);
        EXPECT_EQ(prompt().texts().size(), 1);
        EXPECT_EQ(jd.text(2, JDColumn::JudgesPlace).trimmed(), "1");
        const QModelIndex at = dialog->grid()->currentIndex();
        EXPECT_EQ(at.row(), 1);
        EXPECT_EQ(at.column(), int(JDColumn::JudgesPlace));
        // The next key is typed over the cell it was in, and the room made: OK stores both.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(qobject_cast<QLineEdit*>(focus)) << (focus ? focus->metaObject()->className() : "nothing");
        QTest::keyClicks(focus, "3");
        QTest::keyClick(focus, Qt::Key_Return);
        refuse = false;
        button("cmdOk")->click();
    });
    EXPECT_TRUE(dialog->Accept);
    EXPECT_EQ(stored, QStringList{"2,3"});
    EXPECT_EQ(prompt().texts().size(), 1) << prompt().texts().join('|').toStdString();
}

} // namespace
} // namespace velmora::test
