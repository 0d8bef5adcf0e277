// The records screen's Import as officials reach it from Set-up > Events > Records:
// a records file chosen, its details accepted, its options taken, its records stored
// into the selected tag and the record it matched no event for printed as an
// exception.
#include "EndToEndSupport.h"

#include "interchange/InterchangeLine.h"
#include "records/RecordsGrid.h"
#include "support/PdfText.h"

namespace velmora::test {
namespace {

// The windows are queued in the order the import shows them: file dialog, file details, options,
// exceptions preview, then the records screen again. The menu call near the end starts it all.
const WalkRegistration recordsImportWalks{
    {u"recordsimport"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmEvents"_s, [](QWidget* events) {
             QTimer::singleShot(0, events, [events] { click(events, u"cmdRecords"_s); });
         });
         expect(u"frmRecords"_s, [&prompt](QWidget* screen) {
             actOnceSettled(screen, [screen, &prompt] {
                 // Answers the question about importing into the National tag, whose wording is
                 // checked once the import is over.
                 prompt.queueAnswer(ui::Answer::Yes);
                 click(screen, u"cmdImport"_s);
             });
         });
         // Part 02 is chosen on purpose: the record expected on the screen afterwards stands in
         // part 01, so the walk passes only if the import goes back to the start of the set.
         chooseFile(outPath(u"TCL04-02.tcl"_s));
         expect(u"frmCLDisplay"_s, [](QWidget* details) { click(details, u"cmdOk"_s); });
         expect(u"frmImportQuestions"_s, [](QWidget* questions) {
             check(questions->windowTitle() == u"Import Records"_s, u"the records options: "_s + questions->windowTitle());
             click(questions, u"cmdOk"_s);
         });
         printPreviewTo(outPath(u"exceptions.pdf"_s));
         expect(u"frmRecords"_s, [&prompt](QWidget* screen) {
             actOnceSettled(screen, [screen, &prompt] {
                 auto* grid = child<QTableView>(screen, u"TDBGridRecords"_s);
                 // Holder names are padded to a fixed width in the file, so blanks are trimmed
                 // before comparing.
                 check(grid && grid->model()->index(0, records::RecordColumn::Holder).data().toString().trimmed() == u"Cal Ruiz"_s,
                       u"the screen shows the imported record"_s);
                 // The title comes from the record lines, which carry "State Records"; the header
                 // is given "State Association" instead.
                 check(prompt.texts().value(0) == u"Title for records in the TCL import file:  State Records\r"
                                                  u"Import this record set into the record tag named National"_s,
                       u"the import asked: "_s + prompt.texts().value(0));
                 check(prompt.texts().value(1) == u"There were exceptions during the import.\r"
                                                  u"The Exceptions Report will be created now."_s,
                       u"the import said: "_s + prompt.texts().join(u'|'));
                 click(screen, u"cmdClose"_s);
             });
         });
         expect(u"frmEvents"_s, [](QWidget* events) { click(events, u"cmdClose"_s); });
         menu(window, u"mnuEvents"_s);
         check(window.session().Reload().RunRecordsStale, u"the run screen reads the records again"_s);
     }},
};

// Part 02 of a set chosen: the set is read from part 01, whose hidden old record of the men's
// 100 m is replaced (and shown again); part 02's 1500 m has no event in the meet.
TEST_F(EndToEnd, ARecordsFileIsImportedIntoTheSelectedTag)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    // Declared outside the block because the stored row is compared with it after the import, when
    // the database handle of the block is gone.
    qint64 event = 0;
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        event = addEvent(file);
        const qint64 tag = addMeetRow(file, u"RecordTags"_s, {{"tag_name", "National"}, {"tag_order", 1}, {"tag_flag", "*"}});
        // The old record is hidden and slower, 10.9 against the file's 10.02, so replacing the
        // mark and showing the row again can both be seen in the result.
        addMeetRow(file, u"RecordsbyEvent"_s,
                   {{"tag_ptr", tag}, {"tag_gender", "M"}, {"event_ptr", event}, {"low_age", 0}, {"high_Age", 109},
                    {"Div_abbr", "  "}, {"Record_Time", 10.9}, {"Record_Holder", "Old Holder"}, {"Record_Holderteam", " "},
                    {"Relay_Names", " "}, {"hide_me", true}});
    }
    QString header = interchange::InterchangeHeaderStart(interchange::filetype::Records);
    interchange::FinishInterchangeHeader(header, u"State Association"_s, u"1.0"_s, QDateTime(QDate(2026, 2, 1), QTime(9, 0)));
    // Builds a fixed-width line: 4 characters, the distance in 6, 15 more, the title in 15, the
    // mark in 8 from column 40, two letters, the holder in 39 from column 50, then the date.
    // Distance and mark are not padded here, so callers must pass exactly 6 and 8 characters or
    // all that follows shifts.
    const auto g1 = [](const char* distance, const char* mark, const char* holder) {
        return interchange::FinishInterchangeLine(u"G1TM"_s + QString::fromLatin1(distance) + u"AO 099      M 1"_s
                                                  + u"State Records"_s.leftJustified(15) + QString::fromLatin1(mark)
                                                  + u"AM"_s + QString::fromLatin1(holder).leftJustified(39)
                                                  + u" 61419  20"_s);
    };
    // A failed assertion in here leaves the lambda, not the test: the test is marked failed but
    // goes on to the import. The file is closed when the lambda returns, so its bytes are written
    // out before the program starts.
    const auto write = [this](const QString& name, const QStringList& lines) {
        QFile f(QDir(out()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Latin-1 gives one byte per character, which keeps the columns in place.
        f.write(lines.join(u"\r\n"_s).toLatin1() + "\r\n");
    };
    // The team line belongs to the record line before it, so the order of the two matters.
    write(u"TCL04-01.tcl"_s, {header, g1("   100", "   10.02", "Cal Ruiz"),
                              interchange::FinishInterchangeLine(u"G2Northside"_s)});
    // The mark is in seconds: 221.50 is 3 minutes (180) and 41.50, which the report prints as
    // 3:41,50 with this locale's comma.
    write(u"TCL04-02.tcl"_s, {header, g1("  1500", "  221.50", "Nobody Known")});

    ASSERT_TRUE(run(u"recordsimport"_s, dayFirstComma));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    const std::vector<db::Row> stored = file.select(u"SELECT * FROM RecordsbyEvent"_s);
    // One row proves two things: the 100 m record replaced the old one instead of joining it, and
    // the 1500 m record was not stored. Asserted before stored[0] is read.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].toLong(u"event_ptr"_s), event);
    // The tolerance covers a mark kept in single precision, which is off by less than a millionth
    // here.
    EXPECT_NEAR(stored[0].toDouble(u"Record_Time"_s), 10.02, 1e-4);
    EXPECT_EQ(stored[0].text(u"Record_Holder"_s).trimmed(), u"Cal Ruiz"_s);
    EXPECT_EQ(stored[0].text(u"Record_Holderteam"_s).trimmed(), u"Northside"_s);
    // Put together from the 19 and the 20 that stand apart in the line's date.
    EXPECT_EQ(stored[0].toInt(u"Record_year"_s), 2019);
    EXPECT_FALSE(stored[0].toBool(u"hide_me"_s));
    // Runs of blanks and line breaks become single spaces, so a phrase the report wraps over two
    // lines is still found.
    const QString report = pdfText(QDir(out()).filePath(u"exceptions.pdf"_s)).simplified();
    EXPECT_TRUE(report.contains(u"Exception Report"_s)) << report.toStdString();
    EXPECT_TRUE(report.contains(u"Record Mark"_s)) << report.toStdString();
    EXPECT_TRUE(report.contains(u"3:41,50"_s)) << report.toStdString();
    EXPECT_TRUE(report.contains(u"1500 Meter"_s)) << report.toStdString();
    EXPECT_TRUE(report.contains(u"Event sex/dist/evt-type/age match not found"_s)) << report.toStdString();
}

} // namespace
} // namespace velmora::test
