// The finish-line sheet's options dialog, driven by its controls' names.
#include "platform/ui/ScriptedPrompt.h"
#include "reports/ReportPrinting.h"
#include "shell/maintenance/MaintenanceReports.h"
#include "shell/maintenance/screens/frmGenericFormQuestions.h"
#include "support/TestFolders.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace velmora::shell::test {
namespace {

using namespace Qt::StringLiterals;

// The dialog works from the same printing and enterAsTab objects the tests hold, so a test can
// change the paper or the preference after the dialog is built and see it followed. One dialog
// lives through a whole test: its controls and last answers carry over from one showing to the
// next.
class GenericFormQuestionsScreenTest : public velmora::test::FolderTest {
protected:
    // A missing name is recorded as a failure and null is still returned, so the name must exist
    // wherever the caller uses the result directly.
    template <typename T>
    T* find(const QString& name)
    {
        T* widget = dialog.findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }

    // Runs the steps while the dialog shows; it is hidden afterwards whatever they did.
    void run(const std::function<void()>& steps)
    {
        // Queued before exec(), which blocks until the dialog is hidden; the steps run as soon as
        // its event loop starts.
        QTimer::singleShot(0, &dialog, [this, steps] {
            steps();
            // Hiding ends exec(). After a refusal the dialog is still showing, and without this
            // the test would wait forever.
            dialog.hide();
        });
        dialog.exec();
    }
    // Sets the answers as the user does and presses OK.
    void answer(const QString& lanes, bool relay, bool names, bool signature)
    {
        find<QLineEdit>(u"txtLanes"_s)->setText(lanes);
        find<QRadioButton>(relay ? u"optIndRel1"_s : u"optIndRel0"_s)->click();
        // Set rather than clicked, because a click does nothing on a disabled box and this one is
        // disabled for an individual sheet. That lets a case combine an individual sheet with
        // relay names.
        find<QCheckBox>(u"chkQuestion1"_s)->setChecked(names);
        find<QCheckBox>(u"chkQuestion0"_s)->setChecked(signature);
        dialog.cmdOk_Click();
    }

    reports::ReportPrintContext printing;
    bool enterAsTab = false;
    // Must stay below printing and enterAsTab: members are built in the order they are declared,
    // and the dialog is given both.
    frmGenericFormQuestions dialog{printing, prompt(), enterAsTab};
};

TEST_F(GenericFormQuestionsScreenTest, StartsWithTenIndividualLanesAndASignatureLine)
{
    EXPECT_EQ(dialog.windowTitle(), u"Generic Forms"_s);
    EXPECT_EQ(find<QLineEdit>(u"txtLanes"_s)->text(), u"10"_s);
    EXPECT_TRUE(find<QRadioButton>(u"optIndRel0"_s)->isChecked());
    EXPECT_FALSE(find<QCheckBox>(u"chkQuestion1"_s)->isChecked());
    EXPECT_TRUE(find<QCheckBox>(u"chkQuestion0"_s)->isChecked());
    EXPECT_EQ(find<QCheckBox>(u"chkQuestion0"_s)->text(), u"Inlcude Signature Line :"_s);
    // The Tab order: lanes, the two kinds, relay names, signature, OK, Cancel.
    QWidget* w = find<QWidget>(u"txtLanes"_s);
    QStringList order;
    for (int i = 0; i < 7; ++i, w = w->nextInFocusChain()) {
        // The focus chain also holds widgets that take no focus, and these are stepped over. The
        // policy is checked, not whether the widget is enabled, so chkQuestion1 is listed although
        // it is disabled at the start.
        while (w->focusPolicy() == Qt::NoFocus)
            w = w->nextInFocusChain();
        order << w->objectName();
    }
    // The inner parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(order, (QStringList{u"txtLanes"_s, u"optIndRel0"_s, u"optIndRel1"_s, u"chkQuestion1"_s, u"chkQuestion0"_s,
                                  u"cmdOk"_s, u"cmdCancel"_s}));
}

TEST_F(GenericFormQuestionsScreenTest, TheRelayNamesBoxIsOfferedOnlyForARelaySheet)
{
    auto* names = find<QCheckBox>(u"chkQuestion1"_s);
    EXPECT_FALSE(names->isEnabled());
    find<QRadioButton>(u"optIndRel1"_s)->click();
    EXPECT_TRUE(names->isEnabled());
    names->click();
    find<QRadioButton>(u"optIndRel0"_s)->click();
    EXPECT_FALSE(names->isEnabled());
    EXPECT_TRUE(names->isChecked()); // kept for the next relay sheet
}

TEST_F(GenericFormQuestionsScreenTest, TheMaximumFollowsPaperKindAndSignature)
{
    // Ticking the names box changes the maximum for a relay only: on paper 1 without a signature,
    // an individual sheet with it ticked still gets 30, while a relay gets 15. The lane maximum
    // test of the printed sheets has the same figures, so change both together.
    const struct {
        int paper;
        bool relay;
        bool names;
        bool signature;
        int maximum;
    } cases[] = {
        {0, false, false, true, 19}, {0, false, false, false, 22}, {0, true, true, true, 10}, {0, true, true, false, 11},
        {1, false, false, true, 27}, {1, false, true, false, 30}, {1, true, true, true, 14}, {1, true, true, false, 15},
        {2, false, false, true, 21}, {2, false, false, false, 24}, {2, true, true, true, 11}, {2, true, true, false, 12},
        // A relay without room for names is an individual sheet.
        {0, true, false, true, 19}, {1, true, false, false, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("paper %1 relay %2 names %3 signature %4").arg(c.paper).arg(c.relay).arg(c.names).arg(c.signature).toStdString());
        printing.PaperSize = c.paper;
        run([&] {
            prompt().clear();
            // Read before OK is pressed, to show that the refusal does not touch it. From the
            // second case on it is true, left by the case before.
            const bool accepted = dialog.Accept();
            answer(QString::number(c.maximum + 1), c.relay, c.names, c.signature);
            EXPECT_EQ(prompt().texts(),
                      QStringList{u"Too many lanes to fit on page; maximum lanes is "_s + QString::number(c.maximum) + u"."_s});
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.Accept(), accepted); // a refusal leaves it as the last closing set it
            // The refused number is already in NumLanes(), 20 where 19 is the most, so a caller
            // has to look at Accept() before using it.
            EXPECT_EQ(dialog.NumLanes(), c.maximum + 1);
            answer(QString::number(c.maximum), c.relay, c.names, c.signature);
            EXPECT_FALSE(dialog.isVisible());
        });
        EXPECT_TRUE(dialog.Accept());
        EXPECT_EQ(dialog.NumLanes(), c.maximum);
        // A relay without names is reported as "I", so IndRel() alone does not tell which button
        // was chosen.
        EXPECT_EQ(dialog.IndRel(), c.relay && c.names ? u"R"_s : u"I"_s);
        EXPECT_EQ(dialog.InclRelNames(), c.names);
        EXPECT_EQ(dialog.InclSignature(), c.signature);
    }
}

TEST_F(GenericFormQuestionsScreenTest, LanesAreTheLeadingNumberRoundedHalvesToEven)
{
    // A half goes to the even neighbour, so 8.5 gives 8 and 9.5 gives 10. Numbers beyond 16 bits
    // stop at the limits, 70000 at 32767 and -99999 at -32768. Anything that ends at zero or below
    // is asked for again, 0.4 included, since it rounds to 0.
    const struct {
        const char* typed;
        int lanes;
        const char* message;
    } cases[] = {
        {"8.4", 8, nullptr},   {" 6 lanes", 6, nullptr}, {"8.5", 8, nullptr}, {"9.5", 10, nullptr},
        {"0", 0, "Please enter the number of lanes."}, {"", 0, "Please enter the number of lanes."},
        {"many", 0, "Please enter the number of lanes."}, {"-4", -4, "Please enter the number of lanes."},
        {"0.4", 0, "Please enter the number of lanes."},
        {"70000", 32767, "Too many lanes to fit on page; maximum lanes is 19."},
        {"-99999", -32768, "Please enter the number of lanes."},
    };
    for (const auto& c : cases) {
        run([&] {
            prompt().clear();
            answer(QString::fromLatin1(c.typed), false, false, true);
            EXPECT_EQ(dialog.NumLanes(), c.lanes) << c.typed;
            // A null message stands for an accepted number: nothing is said and the dialog hides.
            EXPECT_EQ(prompt().texts(), c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList{}) << c.typed;
            EXPECT_EQ(dialog.isVisible(), c.message != nullptr) << c.typed;
        });
    }
}

TEST_F(GenericFormQuestionsScreenTest, EnterPressesOkOrMovesOnAsThePreferenceSays)
{
    run([&] {
        auto* lanes = find<QLineEdit>(u"txtLanes"_s);
        lanes->setText(u"6"_s);
        // Changed while the dialog is showing, so the preference has to be looked up at the key
        // press and not kept from construction.
        enterAsTab = true;
        lanes->setFocus();
        QTest::keyClick(lanes, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        // focusWidget() is the dialog's own record of its focused child, so this does not depend
        // on the window being active.
        EXPECT_EQ(dialog.focusWidget(), find<QRadioButton>(u"optIndRel0"_s));
        enterAsTab = false;
        QTest::keyClick(find<QCheckBox>(u"chkQuestion0"_s), Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_TRUE(dialog.Accept());
    EXPECT_EQ(dialog.NumLanes(), 6);
}

TEST_F(GenericFormQuestionsScreenTest, CancelAndTheCloseBoxOnlyHideAndKeepTheAnswers)
{
    // Accepted first with answers unlike the starting ones, so that Accept() has to turn false
    // again and a reset to 10 individual lanes would show.
    run([&] { answer(u"7"_s, true, true, false); });
    ASSERT_TRUE(dialog.Accept());
    run([&] { dialog.close(); });
    EXPECT_FALSE(dialog.Accept());
    run([&] { find<QPushButton>(u"cmdCancel"_s)->click(); });
    EXPECT_FALSE(dialog.Accept());
    EXPECT_EQ(find<QLineEdit>(u"txtLanes"_s)->text(), u"7"_s);
    EXPECT_TRUE(find<QRadioButton>(u"optIndRel1"_s)->isChecked());
    EXPECT_FALSE(find<QCheckBox>(u"chkQuestion0"_s)->isChecked());
}

} // namespace
} // namespace velmora::shell::test
