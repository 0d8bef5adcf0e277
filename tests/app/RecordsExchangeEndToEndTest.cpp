// The records screen's Export as officials reach it from Set-up > Events >
// Records (File > Export > Records says to go there): the tag's records written
// as a records file and copied into a chosen folder under its numbered name.
#include "EndToEndSupport.h"

#include "interchange/InterchangeLine.h"
#include "records/RecordsGrid.h"

namespace velmora::test {
namespace {

// Acts once the prompt has been given `count` texts (the screen comes back
// before the copy ends).
void whenSaid(QWidget *screen, ui::ScriptedPrompt &prompt, int count,
              std::function<void()> act, int tries = 500) {
  // Looks again every 10 ms, with 500 tries, so it gives up after roughly five seconds. It then
  // acts all the same: the checks inside `act` fail with their messages and the walk can still
  // close its windows. The screen is the timer's context, so if it is destroyed the polling ends
  // and `act` is not called.
  QTimer::singleShot(10, screen, [screen, &prompt, count, act, tries] {
    if (prompt.texts().size() >= count || tries == 0)
      act();
    else
      whenSaid(screen, prompt, count, act, tries - 1);
  });
}

const WalkRegistration recordsExchangeWalks{
    {u"recordsexport"_s,
     [](shell::frmVelmora &window, ui::ScriptedPrompt &prompt) {
       // File > Export > Records says where records are exported.
       menu(window, u"mnuExpRecords"_s);
       // Compares the whole list, so a second message would fail this as surely as a wrong one.
       check(prompt.texts() == QStringList{u"Go to Events / Records to export records."_s},
             u"File, Export, Records says: "_s + prompt.texts().join(u'|'));
       // The later steps count messages from 0: the wait for two texts and the reads of text 0 and
       // text 1 would be off by one with the menu's message still in the list.
       prompt.clear();
       expect(u"frmEvents"_s, [](QWidget *events) {
         QTimer::singleShot(0, events,
                            [events] { click(events, u"cmdRecords"_s); });
       });
       expect(u"frmRecords"_s, [&prompt](QWidget *screen) {
         actOnceSettled(screen, [screen, &prompt] {
           // The answer has to be waiting before the click, because the export asks its question
           // while the click is being handled.
           prompt.queueAnswer(ui::Answer::Yes);
           click(screen, u"cmdExport"_s);
         });
       });
       // Answers the folder chooser ahead of time with the output folder, where the test body
       // later reads tcl01-01.tcl.
       chooseFile(outPath(QString()));
       // Back on the screen once the copy has said what it did.
       expect(u"frmRecords"_s, [&prompt](QWidget *screen) {
         // The two texts are the export's question and the copy's closing message. Closing the
         // screen before the second would end the walk's look at it too early.
         whenSaid(screen, prompt, 2, [screen, &prompt] {
           check(prompt.texts().value(0) ==
                     u"Create a records export file for the National tag ?\r"
                     u"Note:  Hidden records will not be exported."_s,
                 u"the export asked: "_s + prompt.texts().value(0));
           // value(1) gives an empty string when the wait ran out with one text, so the check
           // fails and the list is not read past its end.
           check(prompt.texts().value(1) ==
                     u"Export successful !\r\rtcl01-01.tcl copied to "_s +
                         env("VELMORA_E2E_OUT") + u"/"_s,
                 u"the copy said: "_s + prompt.texts().join(u'|'));
           click(screen, u"cmdClose"_s);
         });
       });
       expect(u"frmEvents"_s,
              [](QWidget *events) { click(events, u"cmdClose"_s); });
       menu(window, u"mnuEvents"_s);
     }},
    // Update: the final's better time reviewed and kept.
    {u"recordsupdate"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmEvents"_s, [](QWidget* events) {
             QTimer::singleShot(0, events, [events] { click(events, u"cmdRecords"_s); });
         });
         expect(u"frmRecords"_s, [](QWidget* screen) { actOnceSettled(screen, [screen] { click(screen, u"cmdUpdate"_s); }); });
         // The review window and the records screen both hold a grid named TDBGridRecords. The
         // lookup starts from the window passed in, so this one is the review's, with its own
         // column numbers.
         expect(u"frmRecordsUpdate"_s, [](QWidget* review) {
             auto* grid = child<QTableView>(review, u"TDBGridRecords"_s);
             check(grid && grid->model()->rowCount() == 2, u"one Old and one New row"_s);
             // Row 1 is the New row, below the Old one, and column 8 holds the holder's name in
             // this grid.
             check(grid && grid->model()->index(1, 8).data().toString() == u"Pat Ames"_s,
                   u"the new holder: "_s + (grid ? grid->model()->index(1, 8).data().toString() : QString()));
             click(review, u"cmdOk"_s);
         });
         expect(u"frmRecords"_s, [&prompt](QWidget* screen) {
             actOnceSettled(screen, [screen, &prompt] {
                 auto* grid = child<QTableView>(screen, u"TDBGridRecords"_s);
                 // Row 0 is the meet's single record, which now names the runner who was in the
                 // New row of the review.
                 check(grid && grid->model()->index(0, records::RecordColumn::Holder).data().toString() == u"Pat Ames"_s,
                       u"the screen shows the new record"_s);
                 check(prompt.texts().isEmpty(), u"the update said nothing: "_s + prompt.texts().join(u'|'));
                 click(screen, u"cmdClose"_s);
             });
         });
         expect(u"frmEvents"_s, [](QWidget* events) { click(events, u"cmdClose"_s); });
         menu(window, u"mnuEvents"_s);
         // The update must leave this flag set, or the run screen would go on showing the record
         // it had read before.
         check(window.session().Reload().RunRecordsStale, u"the run screen reads the records again"_s);
     }},
};

TEST_F(EndToEnd, TheRecordsOfATagAreExportedIntoAChosenFolder) {
  ASSERT_TRUE(run(u"first"_s, dayFirstComma));
  {
    db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
    const qint64 event = addEvent(file);
    // The new row's key is kept because the record below points to its tag through tag_ptr.
    const qint64 tag = addMeetRow(
        file, u"RecordTags"_s,
        {{"tag_name", "National"}, {"tag_order", 1}, {"tag_flag", "*"}});
    // The values chosen here come back at fixed columns of the exported lines checked below, so
    // changing a name, mark or date here means changing those expectations too.
    addMeetRow(file, u"RecordsbyEvent"_s,
               {{"tag_ptr", tag},
                {"tag_gender", "M"},
                {"event_ptr", event},
                {"low_age", 0},
                {"high_Age", 109},
                {"Div_abbr", "  "},
                {"Record_Time", 10.12},
                {"Record_course", "M"},
                {"Record_handtime", false},
                {"Record_year", 2019},
                {"Record_month", 6},
                {"Record_day", 2},
                {"Record_Holder", "Ann Lee"},
                {"Record_Holderteam", "Northside"},
                {"Relay_Names", " "},
                {"hide_me", false}});
  }
  ASSERT_TRUE(run(u"recordsexport"_s, dayFirstComma));
  QStringList lines;
  ASSERT_TRUE(
      files::readLines(QDir(out()).filePath(u"tcl01-01.tcl"_s), &lines));
  // One record gives three lines: the header, the line with mark and holder, and the line with the
  // team. Asserted, because the lines are indexed directly afterwards.
  ASSERT_EQ(lines.size(), 3);
  EXPECT_TRUE(lines[0].startsWith(u"A108Records From VL"_s));
  // The header is included: it must carry a valid checksum like the record lines.
  for (const QString &line : lines)
    EXPECT_TRUE(interchange::VerifyInterchangeLineChecksum(
        line, interchange::filetype::Records))
        << line.toStdString();
  // A point in the mark though this computer writes decimals with a comma.
  EXPECT_EQ(lines[1].mid(40, 10).toStdString(), "   10.12AM");
  // Columns count from 0. The mark takes 40 to 47 and two letters follow it at 48 and 49, so the
  // holder starts at 50.
  EXPECT_EQ(lines[1].mid(50, 7).toStdString(), "Ann Lee");
  // The holder's field is 39 wide, so the date starts at 50 + 39 = 89. It reads month 6, day 2,
  // then the year 2019 split into 19 and, after two blanks, 20.
  EXPECT_EQ(lines[1].mid(89, 18).toStdString(), " 6 219  20  1    I");
  // The team follows the two characters that open the line.
  EXPECT_EQ(lines[2].mid(2, 9).toStdString(), "Northside");
}

TEST_F(EndToEnd, AResultBetterThanTheRecordBecomesTheNewRecord)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 event = addEvent(file);
        // The entrant's 10.3 beats the 10.5 stored as the record below. With a slower time there
        // would be no New row to review.
        addEntrant(file, event, u"Ames"_s, {{"Fin_heat", 1}, {"Fin_lane", 2}, {"Fin_Time", 10.3}});
        const qint64 tag = addMeetRow(file, u"RecordTags"_s, {{"tag_name", "National"}, {"tag_order", 1}, {"tag_flag", "*"}});
        addMeetRow(file, u"RecordsbyEvent"_s,
                   {{"tag_ptr", tag}, {"tag_gender", "M"}, {"event_ptr", event}, {"low_age", 0}, {"high_Age", 109},
                    {"Div_abbr", "  "}, {"Record_Time", 10.5}, {"Record_Holder", "Ann Lee"}, {"Record_Holderteam", " "},
                    {"Relay_Names", " "}, {"hide_me", false}});
    }
    ASSERT_TRUE(run(u"recordsupdate"_s, dayFirstComma));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    const auto record = file.selectFirst(u"SELECT * FROM RecordsbyEvent"_s);
    // The query has no order or filter, which is enough because the meet holds a single record
    // row. Its presence is asserted before it is dereferenced.
    ASSERT_TRUE(record.has_value());
    EXPECT_FLOAT_EQ(float(record->toDouble(u"Record_Time"_s)), 10.3f);
    EXPECT_EQ(record->text(u"Record_Holder"_s), u"Pat Ames"_s);
}

} // namespace
} // namespace velmora::test
