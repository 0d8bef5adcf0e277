// The finish-line sheet's options dialog, driven by its controls' names.
#include "platform/ui/ScriptedPrompt.h"
#include "reports/ReportPrinting.h"
#include "shell/maintenance/MaintenanceReports.h"
#include "shell/maintenance/screens/frmGenericFormQuestions.h"
#include "support/TestFolders.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace velmora::shell::test {
namespace {

using namespace Qt::StringLiterals;

class GenericFormQuestionsScreenTest : public velmora::test::FolderTest {
protected:
    template <typename T>
    T* find(const QString& name)
    {
        T* widget = dialog.findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }

    void run(const std::function<void()>& steps)
    {
        QTimer::singleShot(0, &dialog, steps);
        dialog.exec();
    }

    reports::ReportPrintContext printing;
    frmGenericFormQuestions dialog{printing, prompt()};
};

TEST_F(GenericFormQuestionsScreenTest, TooManyLanesAreRefusedWithTheMaximum)
{
    printing.PaperSize = 0;
    const int maximum = MaxFinishLineLanes(0, true);
    run([&] {
        find<QRadioButton>(u"optRelay"_s)->click();
        find<QCheckBox>(u"chkSignature"_s)->click();
        find<QCheckBox>(u"chkRelayNames"_s)->click();
        find<QLineEdit>(u"txtNumLanes"_s)->setText(QString::number(maximum + 1));
        find<QPushButton>(u"cmdOk"_s)->click();
        EXPECT_EQ(prompt().lastText(), u"Too many lanes to fit on page; maximum lanes is "_s + QString::number(maximum));
        EXPECT_TRUE(dialog.isVisible());
        find<QLineEdit>(u"txtNumLanes"_s)->setText(QString::number(maximum));
        find<QPushButton>(u"cmdOk"_s)->click();
    });
    EXPECT_TRUE(dialog.Accept());
    EXPECT_EQ(dialog.IndRel(), u"R"_s);
    EXPECT_TRUE(dialog.InclSignature());
    EXPECT_TRUE(dialog.InclRelNames());
    EXPECT_EQ(dialog.NumLanes(), maximum);

    run([&] {
        find<QRadioButton>(u"optIndividual"_s)->click();
        EXPECT_FALSE(find<QCheckBox>(u"chkRelayNames"_s)->isEnabled());
        find<QPushButton>(u"cmdCancel"_s)->click();
    });
    EXPECT_FALSE(dialog.Accept());
}

} // namespace
} // namespace velmora::shell::test
