// Events, Records as officials reach it: the meet's first tag named, a record typed into the grid,
// the records report printed from the preview, and the record then shown on the run screen's
// records panel of its event.
#include "EndToEndSupport.h"

#include "records/RecordsGrid.h"

#include <QHeaderView>
#include <QScrollBar>

namespace velmora::test {
namespace {

namespace Col = records::RecordColumn;

// The grid's own complaints, which the user reads in the log as faults.
QStringList& gridWarnings()
{
    // The list lives as a function-local static because the message handler below is a plain
    // function pointer and can capture nothing. It is never emptied, so a warning from an earlier
    // call would still count in a later one.
    static QStringList said;
    return said;
}

// Types the holder, leaves with Tab, and clicks the affiliation cell where the user sees it:
// the grid stays where it was, and the click lands in that cell.
void tabOutOfHolder(QTableView* grid, const QString& holder)
{
    if (!grid)
        return;
    // The static initialiser installs the handler once, however often this function runs. A second
    // installation would make `before` point at the handler itself, and the forwarding call would
    // then recurse without end. The lambda may use `before` without capturing it because it is
    // static, and the handler stays in place after the function returns.
    static const QtMessageHandler before = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& where,
                                                                     const QString& text) {
        // Qt's item views name these two slots in the warning they print when an editor that is
        // not theirs is committed or closed, so matching the names singles out the grid's own
        // complaints.
        if (text.contains(u"commitData"_s) || text.contains(u"closeEditor"_s))
            gridWarnings() << text;
        before(type, where, text);
    });
    // Read before the cell is opened, so that scrolling caused by the editor or by Tab shows up as
    // a difference afterwards.
    const int across = grid->horizontalScrollBar()->value();
    // The row counts from 1 here and in typeInGrid, but from 0 in clickGridCell and in the model:
    // 1 here and 0 further down are the same single row.
    QLineEdit* editor = openGridCell(grid, 1, Col::Holder, u"the holder cell"_s);
    if (!editor)
        return;
    typeOver(editor, holder, Qt::Key_Tab);
    settle();
    check(grid->horizontalScrollBar()->value() == across, u"Tab out of Record Holder leaves the grid where it was"_s);
    // A scroll bar whose maximum is 0 has nothing to scroll. The message carries the header,
    // viewport and window widths, which show by how much the columns miss when it fails.
    check(grid->horizontalScrollBar()->maximum() == 0,
          u"every column of the grid is in view: "_s + QString::number(grid->horizontalHeader()->length()) + u" in "_s
              + QString::number(grid->viewport()->width()) + u", window "_s + QString::number(grid->window()->width()));
    // Tab may leave an editor open in the next cell. Escape drops it unsaved, so the click below
    // starts from a grid that is not editing. The condition is the cast, which gives null for no
    // widget as well as for one that is not a line edit.
    if (QWidget* open = grid->focusWidget(); qobject_cast<QLineEdit*>(open))
        QTest::keyClick(open, Qt::Key_Escape);
    settle();
    clickGridCell(grid, 0, Col::Team);
    settle();
    check(grid->currentIndex().column() == Col::Team, u"the click lands in the cell the user saw"_s);
    // Asked last, so that complaints raised by the Tab, the Escape and the click are all in the
    // list.
    check(gridWarnings().isEmpty(), u"the grid complained: "_s + gridWarnings().join(u'|'));
}

// A walk is found by the name passed to run(). Its expectations are queued in the order the
// windows will come, and the menu call after them sets the chain going, so moving one expectation
// changes which window it meets.
const WalkRegistration recordsWalks{
    {u"records"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         // The zero timer lets this handler return before the click opens the next window on top
         // of this one.
         expect(u"frmEvents"_s, [](QWidget* events) {
             QTimer::singleShot(0, events, [events] { click(events, u"cmdRecords"_s); });
         });
         // The records screen is expected three times: here to open the tag dialog, then to type
         // the record and print, and last to close.
         expect(u"frmRecords"_s, [&prompt](QWidget* screen) {
             check(screen->windowTitle() == u"Records"_s, u"records caption "_s + screen->windowTitle());
             actOnceSettled(screen, [screen] { click(screen, u"cmdEditTag"_s); });
         });
         // The meet's first tag is renamed through the tag dialog.
         expect(u"frmRecordsTag"_s, [](QWidget* dialog) {
             check(dialog->windowTitle() == u"Edit Record Tag Name"_s, u"tag dialog caption "_s + dialog->windowTitle());
             type(dialog, u"txtTagName"_s, u"National"_s);
             type(dialog, u"txtFlag"_s, u"*"_s);
             click(dialog, u"cmdOk"_s);
         });
         expect(u"frmRecords"_s, [&prompt](QWidget* screen) {
             actOnceSettled(screen, [screen, &prompt] {
                 auto* grid = child<QTableView>(screen, u"TDBGridRecords"_s);
                 // A failed check is noted and the walk goes on, so the null test is repeated in
                 // the next check instead of being relied on from here.
                 check(grid && grid->model()->rowCount() == 1, u"one row for the one event and tag"_s);
                 check(grid && grid->model()->index(0, Col::TagName).data().toString() == u"National"_s,
                       u"the row shows the renamed tag"_s);
                 typeInGrid(grid, 1, Col::Mark, decimal("10.12"));
                 tabOutOfHolder(grid, u"Ann Lee"_s);
                 typeInGrid(grid, 1, Col::Team, u"Northside"_s);
                 settle();
                 check(prompt.texts().isEmpty(), u"the record was taken quietly: "_s + prompt.texts().join(u'|'));
                 QTimer::singleShot(0, screen, [screen, &prompt] {
                     click(screen, u"cmdCreateReport"_s);
                     check(prompt.texts().isEmpty(), u"the report said nothing: "_s + prompt.texts().join(u'|'));
                 });
             });
         });
         // Queued between two visits to the records screen because the preview comes up in
         // between, when Create Report is clicked.
         printPreviewTo(outPath(u"records.pdf"_s));
         expect(u"frmRecords"_s, [](QWidget* screen) {
             click(screen, u"cmdClose"_s);
             check(!screen->isVisible(), u"Close closes the records screen"_s);
         });
         expect(u"frmEvents"_s, [](QWidget* events) { click(events, u"cmdClose"_s); });
         menu(window, u"mnuEvents"_s);
         check(window.session().Reload().SummaryRecordsStale, u"the meet summary reads the records again"_s);

         // Queued after the events menu call has returned, so this expectation plays no part in
         // the first chain.
         expect(u"frmRun"_s, [](QWidget* run) {
             auto* panel = child<QTableView>(run, u"TDBGridRecords"_s);
             QStringList shown;
             // With no panel the loop body never runs, the list stays empty and the check below
             // fails with its message instead of crashing. The list lookup compares whole cells,
             // which is why the padding is trimmed off first.
             for (int r = 0; panel && r < panel->model()->rowCount(); ++r)
                 for (int c = 0; c < 3; ++c)
                     shown << panel->model()->index(r, c).data().toString().trimmed();
             check(shown.contains(u"National"_s) && shown.contains(decimal("10.12")) && shown.contains(u"Ann Lee"_s),
                   u"the run screen's records panel shows the new record: "_s + shown.join(u'|'));
             closeRun(run);
         });
         menu(window, u"mnuRun"_s);
     }},
};

TEST_F(EndToEnd, ARecordTypedOnTheRecordsScreenIsPrintedAndShownOnTheRunScreen)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    {
        // The exclusive handle goes at the end of this block, before the program is started again
        // on the same file.
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 event = addEvent(file);
        addEntrant(file, event, u"Ames"_s, {{"Fin_heat", 1}, {"Fin_lane", 2}});
    }
    ASSERT_TRUE(run(u"records"_s, dayFirstComma));
    const QString text = pdfText(QDir(out()).filePath(u"records.pdf"_s));
    // The mark is typed and printed with the locale's separator, so the page must read 10,12
    // although the source says 10.12.
    for (const QString& expected : {u"Records"_s, u"National"_s, u"Men 100 Meter Dash"_s, decimal("10.12", dayFirstComma),
                                    u"Ann Lee"_s, u"Northside"_s})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << '\n' << text.toStdString();
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    const auto record = file.selectFirst(u"SELECT * FROM RecordsbyEvent"_s);
    // Stops the test here, since the next lines dereference the optional.
    ASSERT_TRUE(record.has_value());
    // Compared in single precision: a mark kept as a float reads back as a double slightly off
    // 10.12, and an exact double comparison would fail.
    EXPECT_FLOAT_EQ(float(record->toDouble(u"Record_Time"_s)), 10.12f);
    EXPECT_EQ(record->text(u"Record_Holder"_s), u"Ann Lee"_s);
}

} // namespace
} // namespace velmora::test
