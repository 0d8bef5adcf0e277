// File, Export, Results for Velmora Merge of same meet as users reach it: the Merge Results
// chooser (clicks, Shift ranges, keys, colours, the filters), the merge file of the rounds ticked
// copied into a chosen folder, an empty list answering nothing, a report user's refusal.
#include "EndToEndSupport.h"

#include "common/screens/TickGrid.h"

#include <QHeaderView>

namespace velmora::test {
namespace {

// The text is compared whole in the report user's walk, so the \r between the two lines counts as
// part of it.
const QString Refusal = u"Exports can only be performed when\rDatabase User is logged-on as Admin, Run, or Clerk."_s;

// Gives one mark per row, read from the check state of column 0. Only Qt::Checked reads as x; a
// row with no check state reads as a dash. Joined, the marks make a picture such as -x---, where
// only row 1 is ticked.
QStringList ticks(QTableView* grid)
{
    QStringList t;
    // The grid is tested in the loop's condition, so a null grid gives an empty list, which
    // matches none of the expected pictures.
    for (int r = 0; grid && r < grid->model()->rowCount(); ++r)
        t << (grid->model()->index(r, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked ? u"x"_s : u"-"_s);
    return t;
}

// A cell that supplies no background gives an invalid QColor, which equals none of the colours
// expected here. Unlike ticks, this needs a grid that isn't null.
QColor background(QTableView* grid, int row, int column)
{
    return grid->model()->index(row, column).data(Qt::BackgroundRole).value<QColor>();
}

void shiftClick(QTableView* grid, int row)
{
    // The click goes to the viewport because visualRect answers in the viewport's coordinates;
    // sent to the table itself, it would be off by the headers and frame.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      grid->visualRect(grid->model()->index(row, 1)).center());
}

// Each walk is registered under the name that a test passes to run. Within a walk, expect and
// chooseFile come before menu, so that the handlers are already waiting when the command opens its
// windows. Handlers for the same window are set in the order of its showings.
const WalkRegistration mergeWalks{
    // The chooser: a click ticks and a second one unticks, Shift ticks from the topmost ticked
    // row, keys move without ticking, ticked rows are yellow, done rounds grey and seeded cyan;
    // Escape closes it and the next showing has nothing ticked.
    {u"mergechooser"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmExportMergeResults"_s, [](QWidget* chooser) {
             check(chooser->windowTitle() == u"Merge Results"_s, u"caption "_s + chooser->windowTitle());
             auto* grid = child<QTableView>(chooser, u"TDBGridEvt"_s);
             auto* sessions = child<QTableView>(chooser, u"TDBGridSess"_s);
             if (!grid || !sessions)
                 return;
             // The five are events 1 to 4 and 9, which addRounds gives status A; event 10 has
             // status 1 and is left out until the filter changes.
             check(grid->model()->rowCount() == 5, u"five rounds done: "_s + QString::number(grid->model()->rowCount()));
             // The clicks fall in different columns, 4 and 1, and either one ticks its row. Row 1
             // stays ticked while row 3 goes on and off again, leaving -x---.
             clickGridCell(grid, 1, 4);
             clickGridCell(grid, 3, 1);
             clickGridCell(grid, 3, 1);
             check(ticks(grid).join(QString()) == u"-x---"_s, u"click and click again: "_s + ticks(grid).join(QString()));
             // Row 3 was clicked last but row 1 is the topmost tick, so the result tells the two
             // starting points apart: from row 1 it is -xxxx, from row 3 it would be -x-xx.
             shiftClick(grid, 4);
             check(ticks(grid).join(QString()) == u"-xxxx"_s, u"Shift range: "_s + ticks(grid).join(QString()));
             // Row 2 was never clicked itself, so its yellow comes from the range alone. Row 0 is
             // still unticked and serves for the other colours.
             check(background(grid, 2, 2) == QColor(255, 255, 0), u"a ticked row is yellow"_s);
             check(background(grid, 0, 3) == QColor(192, 192, 192), u"a done round's status is grey"_s);
             check(background(grid, 0, 4) == QColor(255, 255, 255), u"the rest of an unticked row is white"_s);
             // The focus is put on the sessions list on purpose: End pressed there must move the
             // event list's current row to 4 and leave the sessions at row 0.
             sessions->setFocus();
             QTest::keyClick(sessions, Qt::Key_End);
             check(sessions->currentIndex().row() == 0, u"the sessions stay on End"_s);
             check(grid->currentIndex().row() == 4, u"End moves the event list"_s);
             check(ticks(grid).join(QString()) == u"-xxxx"_s, u"keys tick nothing"_s);
             click(chooser, u"cmdDeSelectAll"_s);
             check(ticks(grid).join(QString()) == u"-----"_s, u"De-Select All"_s);
             click(chooser, u"cmdSelectAll"_s);
             check(ticks(grid).join(QString()) == u"xxxxx"_s, u"Select All"_s);
             // All five rows are ticked at this point, so the single dash shows that ticks don't
             // carry over to the newly filtered list.
             click(chooser, u"optRnds_1"_s);
             check(grid->model()->rowCount() == 1 && ticks(grid) == QStringList{u"-"_s}, u"the seeded round, unticked"_s);
             check(background(grid, 0, 3) == QColor(0, 255, 255), u"a seeded round's status is cyan"_s);
             // The done rounds must be back before the next filter, which then leaves only event
             // 1, the one added with gender F.
             click(chooser, u"optRnds_0"_s);
             click(chooser, u"optSex_1"_s);
             check(grid->model()->rowCount() == 1, u"the women's round alone"_s);
             click(chooser, u"optSex_3"_s);
             // A row is ticked just before Escape so that the next showing has a tick to forget.
             clickGridCell(grid, 0, 1);
             QTest::keyClick(chooser, Qt::Key_Escape);
         });
         // Five dashes show both that the tick is gone and that the list is back to the five done
         // rounds.
         expect(u"frmExportMergeResults"_s, [](QWidget* chooser) {
             auto* grid = child<QTableView>(chooser, u"TDBGridEvt"_s);
             check(ticks(grid).join(QString()) == u"-----"_s, u"listed afresh: "_s + ticks(grid).join(QString()));
             click(chooser, u"cmdCreateExport"_s);
         });
         menu(window, u"mnuExpResultsToVL"_s);
         check(!window.state().ImportExportBusy, u"Escape ends the export"_s);
         menu(window, u"mnuExpResultsToVL"_s);
         // The prompt isn't cleared in this walk, so this covers the escaped showing as well as
         // Create Export with no ticks.
         check(prompt.texts().isEmpty(), u"nothing ticked says nothing: "_s + prompt.texts().join(u'|'));
     }},
    // Two rounds ticked, written as whole results and copied into the out folder.
    {u"mergeresultsexport"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmExportMergeResults"_s, [](QWidget* chooser) {
             auto* grid = child<QTableView>(chooser, u"TDBGridEvt"_s);
             // Row 0 is the women's event and row 4 the relay, so the file has to hold both an
             // individual and a relay result.
             clickGridCell(grid, 0, 1);
             clickGridCell(grid, 4, 1);
             click(chooser, u"cmdCreateExport"_s);
         });
         expect(u"frmCLImpCnt"_s, [](QWidget* counts) { click(counts, u"cmdOk"_s); });
         chooseFile(outPath(QString()));
         menu(window, u"mnuExpResultsToVL"_s);
         // Comparing the whole list also proves that this is the only message.
         check(prompt.texts() == QStringList{u"Export successful !\r\rtcl01-01.tcl copied to "_s + env("VELMORA_E2E_OUT")
                                             + u"/"_s},
               u"the copy said: "_s + prompt.texts().join(u'|'));
     }},
    // Nothing to offer: the placeholder takes no tick, Create Export writes nothing.
    {u"mergenothing"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmExportMergeResults"_s, [](QWidget* chooser) {
             click(chooser, u"optRnds_2"_s);
             auto* grid = child<QTableView>(chooser, u"TDBGridEvt"_s);
             check(grid && grid->model()->index(0, 4).data().toString() == u"No events match filter criteria"_s,
                   u"the placeholder"_s);
             // Select All and a direct click are both tried, as either could tick the placeholder
             // row.
             click(chooser, u"cmdSelectAll"_s);
             clickGridCell(grid, 0, 1);
             check(ticks(grid) == QStringList{u"-"_s}, u"the placeholder stays unticked"_s);
             click(chooser, u"cmdCreateExport"_s);
         });
         menu(window, u"mnuExpResultsToVL"_s);
         check(prompt.texts().isEmpty(), u"nothing written says nothing: "_s + prompt.texts().join(u'|'));
     }},
    {u"mergereportuser"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         openMeetAsReportUser(window);
         // Clears whatever opening the meet may have said, so the list compared below holds the
         // refusal alone.
         prompt.clear();
         expectedRefusals() << Refusal;
         menu(window, u"mnuExpResultsToVL"_s);
         check(prompt.texts() == QStringList{Refusal}, u"refused: "_s + prompt.texts().join(u'|'));
     }},
};

// Five events done: a women's 100 m and four men's events, one of them a relay; a seeded 800 m.
void addRounds(const QString& path)
{
    // The file is opened exclusively, so it must be released before the program runs on it; that
    // happens when this function returns.
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    const qint64 hawks = addMeetRow(file, u"Team"_s, {{"Team_name", "Hawks"}, {"Team_abbr", "HAWK"}});
    const qint64 women = addEvent(file, {{"Event_no", 1}, {"Event_gender", "F"}, {"Event_sex", "W"}, {"Event_stat", "A"}});
    addEntrant(file, women, u"Ames"_s, {{"Fin_Time", 12.31}, {"Fin_place", 1}}, {{"Ath_Sex", "F"}, {"Team_no", hawks}});
    for (int no = 2; no <= 4; ++no) {
        const qint64 e = addEvent(file, {{"Event_no", no}, {"Event_stat", "A"}});
        // The times are 12.0, 13.0 and 14.0 for events 2, 3 and 4.
        addEntrant(file, e, u"Best%1"_s.arg(no), {{"Fin_Time", 10.0 + no}}, {{"Ath_Sex", "M"}, {"Team_no", hawks}});
    }
    const qint64 relay = addEvent(file, {{"Event_no", 9}, {"Ind_rel", "R"}, {"Event_dist", 400.0}, {"Relay_size", 4},
                                         {"Event_stat", "A"}});
    // A relay's result is a row of the Relay table tied to its event by Event_ptr, not an entrant.
    addMeetRow(file, u"Relay"_s, {{"Event_ptr", relay}, {"Team_no", hawks}, {"Team_ltr", "A"}, {"Fin_Time", 44.1}});
    addEvent(file, {{"Event_no", 10}, {"Event_dist", 800.0}, {"Event_stat", "1"}});
}

TEST_F(EndToEnd, TheMergeResultsChooserTicksByClicksRangesAndKeys)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    addRounds(meet());
    ASSERT_TRUE(run(u"mergechooser"_s, monthFirst));
    // Neither Escape nor Create Export without ticks may leave the work file behind.
    EXPECT_FALSE(QFileInfo::exists(QDir(programFolder()).filePath(u"temp.tcl"_s)));
}

TEST_F(EndToEnd, TheRoundsTickedAreWrittenAsAMergeFileAndCopied)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    addRounds(meet());
    ASSERT_TRUE(run(u"mergeresultsexport"_s, dayFirstComma));
    const QStringList lines = fileLines(QDir(out()).filePath(u"tcl01-01.tcl"_s));
    QStringList codes;
    for (const QString& line : lines)
        codes << line.left(2);
    // A1, B1 and B2 come once. C1 D1 E1 E2 then carry the women's result and C1 F1 F2 the relay's.
    EXPECT_EQ(codes.join(u' ').toStdString(), "A1 B1 B2 C1 D1 E1 E2 C1 F1 F2");
    EXPECT_TRUE(lines.value(0).startsWith(u"A104Merge Meet Results"_s));
    EXPECT_EQ(lines.value(6).mid(2, 9).toStdString(), "F   12,31") << "the decimals of the computer";
    for (const QString& line : lines)
        EXPECT_TRUE(interchange::VerifyInterchangeLineChecksum(line, interchange::filetype::MergeResults))
            << line.toStdString();

    const QString work = QDir(programFolder()).filePath(u"temp.tcl"_s);
    // A known line is planted in the work file, so that an export that wrote anything would show
    // as a change to it.
    ASSERT_TRUE(files::writeLines(work, {u"A104Merge Meet Results of the last export"_s}));
    ASSERT_TRUE(run(u"mergenothing"_s, dayFirstComma));
    EXPECT_EQ(fileLines(work), QStringList{u"A104Merge Meet Results of the last export"_s});
    ASSERT_TRUE(run(u"mergereportuser"_s, dayFirstComma));
}

} // namespace
} // namespace velmora::test
