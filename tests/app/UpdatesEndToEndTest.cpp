// File > Install Update, Create Update and Unzip any File as users reach them: a package signed by
// the installation's key installs and is copied for another computer, a zip is unzipped with its
// status shown and cleared; on a shared meet Install Update is refused, and a report user copies
// the package and unzips a file all the same.
#include "EndToEndSupport.h"

#include "platform/files/Folders.h"
#include "support/UpdatePackages.h"

namespace velmora::test {
namespace {

const WalkRegistration updateWalks{
    {u"updates"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         menu(window, u"mnuCreateUpdate"_s);
         check(prompt.lastText()
                   == u"No update package has been installed on this computer, so there is none to copy."_s,
               u"Create Update says there is nothing to copy: "_s + prompt.lastText());

         // The installation the test made holds the key the package is signed with.
         files::overrideResourcesFolder(outPath(u"installed"_s));
         prompt.queueAnswer(ui::Answer::Yes);
         chooseFile(outPath(u"ZORVUPDT.ZIP"_s));
         menu(window, u"mnuInstallUpdate"_s);
         check(prompt.lastText().startsWith(u"Update 1.3 is installed"_s), u"the update installs: "_s + prompt.lastText());
         check(files::resourceFile(u"help/velmora-news.html"_s).startsWith(files::updateFolder()),
               u"the update's help page is read from the update folder"_s);
         files::overrideResourcesFolder(QString());

         const QString stick = outPath(u"stick"_s);
         QDir().mkpath(stick);
         chooseFile(stick);
         menu(window, u"mnuCreateUpdate"_s);
         check(QFileInfo(QDir(stick).filePath(u"ZORVUPDT.ZIP"_s)).isFile(), u"the package is copied: "_s + prompt.lastText());

         const QString photos = outPath(u"photos"_s);
         QDir().mkpath(photos);
         chooseFile(outPath(u"photos.zip"_s));
         chooseFile(photos);
         menu(window, u"mnuUnzipAnyFile"_s);
         check(prompt.lastText().startsWith(u"The files inside "_s), u"the zip is unzipped: "_s + prompt.lastText());
         check(QFileInfo(QDir(photos).filePath(u"finish/heat1.jpg"_s)).isFile(), u"its files are there"_s);
         auto* panel = window.findChild<QWidget*>(u"pnlZipProgress"_s);
         check(panel && !panel->isVisible(), u"the zip status is cleared"_s);
         check(!window.state().ImportExportBusy, u"the menus are free again"_s);

         // A zip with a name leading out of the folder is refused whole.
         chooseFile(outPath(u"hostile.zip"_s));
         chooseFile(photos);
         menu(window, u"mnuUnzipAnyFile"_s);
         check(prompt.lastText().contains(u"nothing was unzipped"_s), u"the hostile zip is refused: "_s + prompt.lastText());
         check(!QFileInfo::exists(outPath(u"escaped.txt"_s)), u"nothing escaped the folder"_s);
     }},
    {u"updatesshared"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         menu(window, u"mnuInstallUpdate"_s);
         check(prompt.lastText()
                   == u"Install Update can only be performed when database is in Single-User mode and \rwhen Database "
                      u"User is logged-on as Admin."_s,
               u"a shared meet refuses Install Update: "_s + prompt.lastText());

         // A report user copies the package and unzips a file as any user does.
         openMeetAsReportUser(window);
         prompt.queueAnswer(ui::Answer::Yes); // the copy already on the stick is replaced
         chooseFile(outPath(u"stick"_s));
         menu(window, u"mnuCreateUpdate"_s);
         check(prompt.lastText().startsWith(u"The update package was copied to "_s),
               u"a report user's Create Update: "_s + prompt.lastText());
         prompt.queueAnswer(ui::Answer::Yes); // the files unzipped before are replaced
         chooseFile(outPath(u"photos.zip"_s));
         chooseFile(outPath(u"photos"_s));
         menu(window, u"mnuUnzipAnyFile"_s);
         check(prompt.lastText().startsWith(u"The files inside "_s), u"a report user's Unzip any File: "_s + prompt.lastText());
     }},
};

TEST_F(EndToEnd, AnUpdateSignedForThisInstallationInstallsAndAZipIsUnzipped)
{
    const UpdateKeys keys = UpdateKeys::make();
    WriteInstallationKey(QDir(out()).filePath(u"installed"_s), keys.publicKeyBase64());
    ASSERT_TRUE(WriteUpdatePackage(QDir(out()).filePath(u"ZORVUPDT.ZIP"_s), u"1.3"_s,
                                   {{u"help/velmora-news.html"_s, "<html><body>What is new</body></html>"}},
                                   keys.secretKey));
    ASSERT_TRUE(WriteZip(QDir(out()).filePath(u"photos.zip"_s),
                         {{u"finish/heat1.jpg"_s, QByteArray(200000, 'j')}, {u"read-me.txt"_s, "photos"}}));
    ASSERT_TRUE(WriteZip(QDir(out()).filePath(u"hostile.zip"_s), {{u"fine.txt"_s, "x"}, {u"../escaped.txt"_s, "x"}}));
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    ASSERT_TRUE(run(u"updates"_s, monthFirst));
    EXPECT_TRUE(QFileInfo(QDir(programFolder()).filePath(u"update/help/velmora-news.html"_s)).isFile());
    openMethod = u"1"_s;
    ASSERT_TRUE(run(u"updatesshared"_s, monthFirst));
}

} // namespace
} // namespace velmora::test
