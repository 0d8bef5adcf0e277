// Bar-code competitor labels as users reach them: from the main window's Labels menu for the
// ticked running events and a test page, and from the run screen's for the roster; on a machine
// without a printer each comes up in the preview, is saved from there as a PDF file, and its bar
// codes are read back.
#include "EndToEndSupport.h"

#include "labels/screens/frmLabelBarCodes.h"

#include <QAction>
#include <QProcess>

namespace velmora::test {
namespace {

void createBarCodes(QWidget* form, ui::ScriptedPrompt& prompt, const QStringList& clicks, const QString& pdf)
{
    auto* screen = qobject_cast<labels::frmLabelBarCodes*>(form);
    check(screen != nullptr, u"the bar-code label screen opened"_s);
    if (!screen)
        return;
    for (const QString& name : clicks)
        click(form, name);
    // No printer here: the labels come up in the preview, which saves them as a PDF file.
    printPreviewTo(pdf);
    click(form, u"cmdCreateReport"_s);
    check(prompt.texts().isEmpty(), u"the bar codes said nothing: "_s + prompt.texts().join(u'|'));
    check(screen->lastOutcome() == labels::BarCodeOutcome::Printed, u"the bar codes were printed into "_s + pdf);
    prompt.clear();
}

const WalkRegistration barCodeWalks{
    {u"barcodelabels"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmLabelBarCodes"_s, [&prompt](QWidget* form) {
             check(form->windowTitle() == u"Bar Code Competitor Labels"_s, u"bar-code caption "_s + form->windowTitle());
             if (auto* note = child<QLabel>(form, u"lblNote"_s))
                 check(!note->text().contains(u"Windows"_s), u"the note speaks of no Windows: "_s + note->text());
             QTimer::singleShot(0, form, [form, &prompt] {
                 click(form, u"cmdCreateReport"_s);
                 check(prompt.texts() == QStringList{u"No events have been selected !"_s},
                       u"nothing ticked is refused: "_s + prompt.texts().join(u'|'));
                 prompt.clear();
                 createBarCodes(form, prompt, {u"cmdSelectAll"_s}, outPath(u"barevents.pdf"_s));
                 createBarCodes(form, prompt, {u"optAwardType3"_s, u"optLabelType5"_s}, outPath(u"bartest.pdf"_s));
                 click(form, u"cmdClose"_s);
                 check(!form->isVisible(), u"Close hides the bar-code screen"_s);
             });
         });
         menu(window, u"mnuLabelBarCodes"_s);
     }},
    {u"runbarcodes"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             QTimer::singleShot(0, run, [run, &prompt] {
                 expect(u"frmLabelBarCodes"_s, [&prompt](QWidget* form) {
                     QTimer::singleShot(0, form, [form, &prompt] {
                         createBarCodes(form, prompt, {u"optAwardType1"_s, u"optLabelType0"_s, u"optSortBy1"_s},
                                        outPath(u"barroster.pdf"_s));
                         click(form, u"cmdClose"_s);
                     });
                 });
                 auto* item = run->findChild<QAction*>(u"mnuRunBarCodes"_s);
                 check(item != nullptr, u"the run screen has Bar Code Competitor Labels"_s);
                 if (item)
                     item->trigger();
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
     }},
};

// The values of every bar code in the PDF, page by page, as a reader finds them (sorted).
QStringList barCodesOf(const QString& pdf)
{
    const QString base = pdf + u"-page"_s;
    QProcess::execute(u"pdftoppm"_s, {u"-r"_s, u"300"_s, u"-png"_s, pdf, base});
    QStringList pages;
    for (const QFileInfo& f : QDir(QFileInfo(pdf).absolutePath()).entryInfoList({QFileInfo(base).fileName() + u"*.png"_s}))
        pages << f.absoluteFilePath();
    QProcess zbar;
    zbar.start(u"zbarimg"_s, QStringList{u"--raw"_s, u"-q"_s} + pages);
    zbar.waitForFinished(60000);
    QStringList values = QString::fromLatin1(zbar.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    values.sort();
    return values;
}

// Two teams; three runners with numbers in the 3000 m, one of them scratched; a sprinter.
void addRunners(const QString& path)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    const qint64 hawks = addMeetRow(file, u"Team"_s, {{"Team_name", "Hawks"}, {"Team_short", "Hawks"}, {"Team_abbr", "HAWK"}});
    const qint64 owls = addMeetRow(file, u"Team"_s, {{"Team_name", "Owls"}, {"Team_abbr", "OWL"}});
    const qint64 distance = addEvent(file, {{"Event_no", 5}, {"Event_dist", 3000.0}});
    const qint64 dash = addEvent(file, {{"Event_no", 1}});
    addEntrant(file, distance, u"Abbot"_s, {}, {{"Team_no", hawks}, {"Comp_no", 101}, {"Ath_sex", "M"}, {"Ath_age", 15}});
    addEntrant(file, distance, u"Baker"_s, {}, {{"Team_no", owls}, {"Comp_no", 2050}, {"Ath_sex", "M"}, {"Ath_age", 16}});
    addEntrant(file, distance, u"Cole"_s, {{"Scr_stat", true}},
               {{"Team_no", hawks}, {"Comp_no", 77}, {"Ath_sex", "M"}, {"Ath_age", 15}});
    addEntrant(file, dash, u"Dunn"_s, {}, {{"Team_no", owls}, {"Comp_no", 9}, {"Ath_sex", "M"}, {"Ath_age", 15}});
}

TEST_F(EndToEnd, BarCodeCompetitorLabelsFromTheLabelsMenus)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    addRunners(meet());
    ASSERT_TRUE(run(u"barcodelabels"_s, dayFirstComma));
    EXPECT_EQ(barCodesOf(QDir(out()).filePath(u"barevents.pdf"_s)), (QStringList{u"000101"_s, u"002050"_s}));
    EXPECT_EQ(barCodesOf(QDir(out()).filePath(u"bartest.pdf"_s)), QStringList{u"001001"_s}) << "one test label on 1\" x 4\"";
    const QString events = pdfText(QDir(out()).filePath(u"barevents.pdf"_s));
    EXPECT_TRUE(events.contains(u"Abbot, Pat"_s) && events.contains(u"Hawks"_s)) << events.toStdString();

    ASSERT_TRUE(run(u"runbarcodes"_s, dayFirstComma));
    EXPECT_EQ(barCodesOf(QDir(out()).filePath(u"barroster.pdf"_s)),
              (QStringList{u"000009"_s, u"000077"_s, u"000101"_s, u"002050"_s}));
}

} // namespace
} // namespace velmora::test
