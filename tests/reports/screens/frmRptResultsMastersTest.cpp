/*
 * Works the modal Masters news dialog through its own controls and checks both the answers it
 * returns and the seven-line preference file it reads and writes. A test may first write that
 * file; `ask` then queues a callback and opens the dialog, and the callback looks at the controls,
 * changes them and leaves. The callback has to close the dialog, since the answers come back only
 * after that. What is on screen is compared as a short text made by `shown`, and messages are read
 * from the shared prompt.
 */
#include "reports/screens/frmRptResultsMasters.h"

#include "platform/files/TextFile.h"
#include "support/TestFolders.h"
#include "support/WhenModal.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmora;

namespace {

// Keeps one dialog object for the whole test, so several calls of `ask` open the same dialog
// again.
class MastersFormatTest : public test::FolderTest {
protected:
    QString prefPath() const { return QDir(programDir()).filePath(u"resultsmasterspref.mem"_s); }
    QStringList prefLines() const
    {
        QStringList lines;
        files::readLines(prefPath(), &lines);
        return lines;
    }
    // ASSERT_TRUE leaves only this helper when it fails; the failure is recorded and the calling
    // test goes on.
    void writePrefs(const QStringList& lines) { ASSERT_TRUE(files::writeLines(prefPath(), lines)); }

    // The default type covers push buttons, check boxes and radio buttons alike, so `click()` and
    // `isChecked()` work without naming the exact class.
    template <class T = QAbstractButton>
    static T* control(QWidget& dialog, const QString& name)
    {
        T* found = dialog.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    // Puts the dialog's state into one text: x or - for each of the five ticks, then the type and
    // the output. Ticks 0 and 2 with `optType_0` off and `optOutPut_0` on give "x-x-- US disk".
    // Only the first button of each radio pair is read, and when it is off the other is taken as
    // chosen.
    static QString shown(QWidget& dialog)
    {
        QString text;
        for (int i = 0; i < 5; ++i)
            text += control(dialog, u"chkAnswer_"_s + QString::number(i))->isChecked() ? u"x"_s : u"-"_s;
        text += control(dialog, u"optType_0"_s)->isChecked() ? u" WMA"_s : u" US"_s;
        text += control(dialog, u"optOutPut_0"_s)->isChecked() ? u" disk"_s : u" print"_s;
        return text;
    }

    // Shows the dialog, lets `act` work in it, and gives the answers.
    reports::MastersNewsAnswers ask(const std::function<void(reports::frmRptResultsMasters&)>& act)
    {
        // Queued before `dialog.ask()`, because that call does not return until the dialog has
        // closed.
        test::whenModal<reports::frmRptResultsMasters>(act);
        return dialog.ask();
    }

    // Built before a test writes its preference file, so the remembered answers have to be read
    // when the dialog opens and not in its constructor.
    reports::frmRptResultsMasters dialog{prompt()};
};

TEST_F(MastersFormatTest, FirstUseOffersNothingIncludedWmaAndADiskFile)
{
    QString seen;
    const reports::MastersNewsAnswers answers = ask([&seen](reports::frmRptResultsMasters& d) {
        seen = d.windowTitle() + u": "_s + shown(d);
        control(d, u"cmdOk"_s)->click();
    });
    EXPECT_EQ(seen, u"U.S. Masters News Format: ----- WMA disk"_s);
    EXPECT_TRUE(answers.Accepted);
    EXPECT_TRUE(answers.WAVAFed && answers.DiskFile);
    EXPECT_FALSE(answers.InclPlaces || answers.InclAthAges || answers.InclTeamAbbr || answers.InclPercent
                 || answers.TabDelimited);
    // OK writes all seven lines even when nothing was changed: five ticks, then the type and the
    // output.
    EXPECT_EQ(prefLines(), QStringList(7, u"0"_s));
    EXPECT_TRUE(prompt().texts().isEmpty());
}

TEST_F(MastersFormatTest, RememberedAnswersShowAndOkWritesWhatWasChosen)
{
    // "1" counts as ticked as well as "-1".
    writePrefs({u"-1"_s, u"1"_s, u"0"_s, u"0"_s, u"0"_s, u"1"_s, u"1"_s});
    QString seen;
    const reports::MastersNewsAnswers answers = ask([&seen](reports::frmRptResultsMasters& d) {
        seen = shown(d);
        // The clicks flip what was remembered: "xx---" loses answer 1 and gains answer 3, which
        // leaves "x--x-".
        control(d, u"chkAnswer_1"_s)->click();
        control(d, u"chkAnswer_3"_s)->click();
        control(d, u"optType_0"_s)->click();
        control(d, u"optOutPut_0"_s)->click();
        control(d, u"cmdOk"_s)->click();
    });
    EXPECT_EQ(seen, u"xx--- US print"_s);
    EXPECT_TRUE(answers.Accepted);
    EXPECT_TRUE(answers.InclPlaces && !answers.InclAthAges && !answers.InclTeamAbbr && answers.InclPercent);
    EXPECT_TRUE(answers.WAVAFed && answers.DiskFile);
    // A tick is written as -1 although one was read as "1". The last two lines hold the number of
    // the chosen radio button, here 0 and 0.
    EXPECT_EQ(prefLines(), (QStringList{u"-1"_s, u"0"_s, u"0"_s, u"-1"_s, u"0"_s, u"0"_s, u"0"_s}));
}

TEST_F(MastersFormatTest, TabDelimitedForPrintingIsRefusedAndSwitchedToDiskFile)
{
    // Starts on US and print, so ticking Tab Delimited alone creates the forbidden pair.
    writePrefs({u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"1"_s, u"1"_s});
    bool stayedOpen = false;
    QString afterRefusal;
    QStringList filesAfterRefusal;
    const reports::MastersNewsAnswers answers = ask([&](reports::frmRptResultsMasters& d) {
        control(d, u"chkAnswer_4"_s)->click();
        control(d, u"cmdOk"_s)->click();
        stayedOpen = d.isVisible();
        // The refusal moves only the output to disk; the tick and the US type stay, hence "----x
        // US disk".
        afterRefusal = shown(d);
        filesAfterRefusal = prefLines();
        // The output is now disk, so the same button is accepted this time.
        control(d, u"cmdOk"_s)->click();
    });
    EXPECT_EQ(prompt().texts(), QStringList{u"Disk File required if Tab Delimited is selected."_s});
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(afterRefusal, u"----x US disk"_s);
    // A refused OK leaves the file alone; the new tick and the switched output are written by the
    // second OK.
    EXPECT_EQ(filesAfterRefusal, (QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"1"_s, u"1"_s}));
    EXPECT_TRUE(answers.Accepted && answers.TabDelimited && answers.DiskFile && !answers.WAVAFed);
    EXPECT_EQ(prefLines(), (QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"-1"_s, u"1"_s, u"0"_s}));
}

TEST_F(MastersFormatTest, CancelEscAltCAndTheCloseBoxKeepTheFile)
{
    const QStringList remembered{u"-1"_s, u"0"_s, u"-1"_s, u"0"_s, u"0"_s, u"1"_s, u"0"_s};
    writePrefs(remembered);
    const struct {
        const char* what;
        std::function<void(QWidget&)> leave;
    } ways[] = {
        {"Cancel", [](QWidget& d) { control(d, u"cmdCancel"_s)->click(); }},
        {"Esc", [](QWidget& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"Alt+C", [](QWidget& d) { QTest::keyClick(&d, Qt::Key_C, Qt::AltModifier); }},
        {"close box", [](QWidget& d) { d.close(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        QString seen;
        const reports::MastersNewsAnswers answers = ask([&](reports::frmRptResultsMasters& d) {
            seen = shown(d);
            // Both answers are changed before leaving. If a cancel kept them, the next pass would
            // open with "xxx-- US print" instead of the remembered state.
            control(d, u"chkAnswer_1"_s)->click();
            control(d, u"optOutPut_1"_s)->click();
            way.leave(d);
        });
        EXPECT_FALSE(answers.Accepted);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(seen, u"x-x-- US disk"_s); // the next opening shows the old answers
        EXPECT_EQ(prefLines(), remembered);
    }
    EXPECT_TRUE(prompt().texts().isEmpty());
}

TEST_F(MastersFormatTest, APreferenceFileThatCannotBeWrittenIsToldOnceAndTheDialogWorks)
{
    // A folder where the file should be: it can be neither read nor written.
    ASSERT_TRUE(QDir().mkpath(prefPath()));
    // Two showings are needed to tell one message in all from one message each time.
    for (int showing = 0; showing < 2; ++showing) {
        const reports::MastersNewsAnswers answers = ask([](reports::frmRptResultsMasters& d) {
            control(d, u"chkAnswer_0"_s)->click();
            control(d, u"cmdOk"_s)->click();
        });
        EXPECT_TRUE(answers.Accepted);
        // The answers count for this run even though they could not be saved. One click gives a
        // tick in the second pass too, so that showing also opened with the box unticked.
        EXPECT_TRUE(answers.InclPlaces);
    }
    ASSERT_EQ(prompt().texts().size(), 1) << prompt().texts().join(u'|').toStdString();
    EXPECT_TRUE(prompt().lastText().startsWith(u"Error: "_s));
}

} // namespace
