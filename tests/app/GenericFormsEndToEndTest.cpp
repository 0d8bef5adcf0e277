// Reports, Generic Forms as users reach them: the blank entry form of the meet's age groups and
// the blank relay finish-line sheet, each from the menu into the preview and from there to PDF.
#include "EndToEndSupport.h"

#include <QCheckBox>

namespace velmora::test {
namespace {

const WalkRegistration genericFormsWalks{
    // The women's entry forms of every age group, with their events listed.
    {u"genericentryform"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmGenericEntryQuestions"_s, [&prompt](QWidget* dialog) {
             check(dialog->windowTitle() == u"Generic Entry Form"_s, u"entry form caption "_s + dialog->windowTitle());
             auto* groups = child<QComboBox>(dialog, u"cboDivision"_s);
             check(groups && groups->isEnabled() && groups->count() == 4, u"all, open and the two age groups are offered"_s);
             click(dialog, u"optSex1"_s);
             printPreviewTo(outPath(u"entryform.pdf"_s));
             QTimer::singleShot(0, dialog, [dialog, &prompt] {
                 click(dialog, u"cmdOk"_s);
                 check(prompt.texts().isEmpty(), u"the entry forms said nothing: "_s + prompt.texts().join(u'|'));
                 check(dialog->isVisible(), u"the dialog stays open after printing"_s);
                 click(dialog, u"cmdCancel"_s);
             });
         });
         menu(window, u"mnuRptGenericFormsEntry"_s);
     }},
    // A relay finish-line sheet with room for the runners and no signature line: twelve lanes are
    // too many on letter paper, eleven are printed.
    {u"relayfinishsheet"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmGenericFormQuestions"_s, [&prompt](QWidget* questions) {
             click(questions, u"optIndRel1"_s);
             if (auto* names = child<QCheckBox>(questions, u"chkQuestion1"_s); names && !names->isChecked())
                 names->click();
             if (auto* signature = child<QCheckBox>(questions, u"chkQuestion0"_s); signature && signature->isChecked())
                 signature->click();
             type(questions, u"txtLanes"_s, u"12"_s);
             click(questions, u"cmdOk"_s);
             check(prompt.lastText() == u"Too many lanes to fit on page; maximum lanes is 11."_s, u"refused: "_s + prompt.lastText());
             type(questions, u"txtLanes"_s, u"11"_s);
             click(questions, u"cmdOk"_s);
         });
         printPreviewTo(outPath(u"relaysheet.pdf"_s));
         menu(window, u"mnuRptGenericFormsHeatSheet"_s);
     }},
};

// Two age groups of women's events and an open men's event.
void addAgeGroupEvents(const QString& path)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    addEvent(file, {{"Event_no", 1}, {"Event_gender", "F"}, {"Event_sex", "W"}, {"Low_age", 9}, {"High_Age", 10}});
    addEvent(file, {{"Event_no", 2}, {"Event_gender", "F"}, {"Event_sex", "W"}, {"Low_age", 11}, {"High_Age", 12},
                    {"Event_stroke", "B"}, {"Event_dist", 800.0}});
    addEvent(file, {{"Event_no", 3}});
}

TEST_F(EndToEnd, GenericEntryFormsAndARelayFinishSheetArePrintedFromTheReportsMenu)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    addAgeGroupEvents(meet());
    ASSERT_TRUE(run(u"genericentryform"_s, dayFirstComma));
    const QString forms = pdfText(QDir(out()).filePath(u"entryform.pdf"_s));
    for (const char* expected : {"Meet Entry Form", "Events for Women - 9-10", "Events for Women - 11-12", "100m", "800m",
                                 "Athlete Name", "Relay Team"})
        EXPECT_TRUE(forms.contains(QString::fromLatin1(expected))) << expected << '\n' << forms.toStdString();
    EXPECT_FALSE(forms.contains(u"Events for Men"_s)) << forms.toStdString();

    ASSERT_TRUE(run(u"relayfinishsheet"_s, dayFirstComma));
    const QString sheet = pdfText(QDir(out()).filePath(u"relaysheet.pdf"_s));
    QStringList lanes;
    for (const QString& line : sheet.split(u'\n')) {
        bool number = false;
        line.trimmed().toInt(&number);
        if (number)
            lanes << line.trimmed();
    }
    EXPECT_EQ(lanes.size(), 11) << sheet.toStdString();
    EXPECT_EQ(lanes.value(10), u"11"_s) << sheet.toStdString();

}

} // namespace
} // namespace velmora::test
