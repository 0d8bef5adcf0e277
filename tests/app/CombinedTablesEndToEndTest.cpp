// Reports, Combined Event Tables as users reach it, with no meet open: the men's high jump
// table from 900 points printed from the preview.
#include "EndToEndSupport.h"

#include <QComboBox>

namespace velmora::test {
namespace {

const WalkRegistration combinedTablesWalks{
    {u"combinedtables"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         // A first start: no meet, so nobody logs in.
         expected().clear();
         check(window.session().MeetDatabasePath().isEmpty(), u"no meet is open"_s);
         expect(u"frmRptMultiTables"_s, [&prompt](QWidget* form) {
             check(form->windowTitle() == u"Combined Event Tables"_s, u"tables caption "_s + form->windowTitle());
             click(form, u"optSex1"_s);
             auto* men = child<QComboBox>(form, u"cboMale"_s);
             check(men && men->currentIndex() == 4, u"the men's list stands on its entry 4"_s);
             if (men)
                 men->setCurrentIndex(19); // High Jump
             type(form, u"txtStartPoint"_s, u"900"_s);
             printPreviewTo(outPath(u"tables.pdf"_s));
             QTimer::singleShot(0, form, [form, &prompt] {
                 click(form, u"cmdOk"_s);
                 check(prompt.texts().isEmpty(), u"the tables said nothing: "_s + prompt.texts().join(u'|'));
                 click(form, u"cmdCancel"_s);
                 check(!form->isVisible(), u"Close hides the tables screen"_s);
             });
         });
         menu(window, u"mnuRptMultiTables"_s);
     }},
};

TEST_F(EndToEnd, TheCombinedEventTablesPrintWithNoMeetOpen)
{
    ASSERT_TRUE(run(u"combinedtables"_s, dayFirstComma));
    const QString text = pdfText(QDir(out()).filePath(u"tables.pdf"_s), 1);
    for (const char* expected : {"High Jump Men", "Mark Points", "2.10   896", "2.09   887"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << '\n' << text.toStdString();
}

} // namespace
} // namespace velmora::test
