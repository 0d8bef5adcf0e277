// The restore choices dialog, driven by its controls' names.
#include "platform/ui/ScriptedPrompt.h"
#include "shell/maintenance/screens/frmRestoreChoices.h"
#include "support/TestFolders.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace velmora::shell::test {
namespace {

using namespace Qt::StringLiterals;

// One dialog lives for the whole test, so later askWith calls drive the same widgets as earlier
// ones.
class RestoreChoicesScreenTest : public velmora::test::FolderTest {
protected:
    template <typename T>
    T* find(const QString& name)
    {
        // findChild matches the object name and the widget type, so renaming a control or changing
        // its class fails here, with the name in the message.
        T* widget = dialog.findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }

    // Runs ask() with `steps` done on the shown dialog; the last step must close it.
    RestoreChoices askWith(const std::function<void()>& steps)
    {
        // Queued before ask() because ask() does not return until the dialog closes; the zero
        // timer fires once its event loop runs.
        QTimer::singleShot(0, &dialog, steps);
        return dialog.ask();
    }

    frmRestoreChoices dialog{prompt()};
};

TEST_F(RestoreChoicesScreenTest, AnswersStayReadableAfterTheDialogCloses)
{
    RestoreChoices answers = askWith([&] {
        find<QRadioButton>(u"optRestoreChoice3"_s)->click();
        find<QCheckBox>(u"chkRenameTheDb"_s)->click();
        // The padded " Finals.mdb " comes back as "Finals": outer spaces and the extension are
        // dropped.
        find<QLineEdit>(u"txtDbReName"_s)->setText(u" Finals.mdb "_s);
        find<QPushButton>(u"cmdOk"_s)->click();
    });
    EXPECT_FALSE(answers.cancelled);
    EXPECT_EQ(answers.choice, 3);
    EXPECT_TRUE(answers.renameTheDb);
    EXPECT_EQ(answers.dbReName, u"Finals"_s);
    EXPECT_FALSE(dialog.CancellMe());
    EXPECT_EQ(dialog.RestoreChoice(), 3);
    EXPECT_EQ(dialog.DbReName(), u"Finals"_s);

    answers = askWith([&] { find<QPushButton>(u"cmdCancel"_s)->click(); });
    EXPECT_TRUE(answers.cancelled);
    EXPECT_TRUE(dialog.CancellMe());
}

TEST_F(RestoreChoicesScreenTest, ReplacingTheOpenMeetCannotRenameItAndNamesStayPlain)
{
    RestoreChoices answers = askWith([&] {
        find<QRadioButton>(u"optRestoreChoice2"_s)->click();
        find<QCheckBox>(u"chkRenameTheDb"_s)->click();
        // Rename is ticked under choice 2 first, so going back to choice 0 must both disable the
        // box and drop the tick from the answer.
        find<QRadioButton>(u"optRestoreChoice0"_s)->click();
        EXPECT_FALSE(find<QCheckBox>(u"chkRenameTheDb"_s)->isEnabled());
        find<QPushButton>(u"cmdOk"_s)->click();
    });
    EXPECT_EQ(answers.choice, 0);
    EXPECT_FALSE(answers.renameTheDb);

    answers = askWith([&] {
        find<QRadioButton>(u"optRestoreChoice2"_s)->click();
        // click() toggles, so this relies on the box being unticked again after the previous run.
        find<QCheckBox>(u"chkRenameTheDb"_s)->click();
        find<QLineEdit>(u"txtDbReName"_s)->setText(u"../outside"_s);
        find<QPushButton>(u"cmdOk"_s)->click();
        // A name with a path in it is refused with one message and OK leaves the dialog open; the
        // Cancel below is what ends ask().
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(prompt().shown().size(), 1);
        find<QPushButton>(u"cmdCancel"_s)->click();
    });
    EXPECT_TRUE(answers.cancelled);

    // With no meet open only the folder choices are offered.
    dialog.setMeetOpen(false);
    // Read without another ask(): setMeetOpen changes the controls at once.
    EXPECT_FALSE(find<QRadioButton>(u"optRestoreChoice0"_s)->isEnabled());
    EXPECT_TRUE(find<QRadioButton>(u"optRestoreChoice2"_s)->isChecked());
}

} // namespace
} // namespace velmora::shell::test
