// The road of a meet day on the run screen, as officials walk it through the program's own
// wiring: scoring the event being run (the grid stays on it), the qualifier marks of a round
// that advances by place and by time, women's standings and a heptathlon's points, a two-team
// dual meet's panel, and athletes added one after the other with Enter.
#include "EndToEndSupport.h"

#include "common/HeatArray.h"
#include "run/RunKeys.h"

#include <QKeySequence>
#include <QPushButton>
#include <QRegularExpression>

namespace velmora::test {
namespace {

// The team scores panel's shown rows: "gender team score team score", rows joined by " / ".
QString teamScoresPanel(QWidget* run)
{
    // The rows are read from the grid's model, so the text compared is what the panel holds, cell
    // by cell, whatever the columns' widths.
    auto* grid = child<QTableView>(run, u"TDBGridTeamScores"_s);
    // A panel that is hidden and one that is shown without scores give different answers: "no
    // panel" here, an empty string at the end. The dual meet walk relies on this when it asks for
    // an empty panel before the first score.
    if (!grid || !grid->isVisibleTo(run))
        return u"no panel"_s;
    QStringList rows;
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        QStringList cells;
        // Columns 0 to 4 hold the gender, a team, its score, the other team and its score, in the
        // order `dualPanel` spells them.
        for (int c = 0; c <= 4; ++c)
            cells << grid->model()->index(r, c).data().toString().trimmed();
        // Five empty cells join to four blanks, which trim to nothing, so unfilled rows leave no
        // stray " / " in the result.
        const QString row = cells.join(u' ').trimmed();
        if (!row.isEmpty())
            rows << row;
    }
    return rows.join(u" / "_s);
}

// The men's 100 m preliminaries in two heats of six, run: the first three of each heat and the
// next two go on to a final of eight. Heat 1 was the fast one.
const char* const prelimRunners[] = {"Abel", "Bond", "Cruz", "Diaz", "Egan", "Fox",
                                     "Gray", "Hart", "Ives", "Jung", "Kidd", "Lowe"};
// Runner i ran time i. Abel, Bond, Cruz and Gray, Hart, Ives go on by place. The two fastest of
// the rest are Diaz (10.40) and Egan (10.50). Fox is out with 10.60 although that beats Gray's
// 10.70, so a program that ranked by time alone would be found out. The first six times also serve
// the dual meet, where they make the places equal the lanes.
const char* const prelimTimes[] = {"10.10", "10.20", "10.30", "10.40", "10.50", "10.60",
                                   "10.70", "10.80", "10.90", "11.00", "11.10", "11.20"};

// The women's and the men's pairing of the two teams after the men's dash: 10, 6 and 4 points
// against 8, 5 and 3; on equal points team B of the pairing comes first.
const QString dualPanel = u"Female Riverside 0 Northfield 0 / Male Riverside 20 Northfield 16"_s;

// The key a function-key button's caption names ("Ctrl-F5", "F8"), pressed on the run screen.
void pressShownKey(QWidget* run, const QString& caption)
{
    // "Ctrl-" is five characters long, so "Ctrl-F5" leaves "F5" for the key sequence, while "F8"
    // is taken whole. The modifier is kept apart because QKeySequence writes it with a plus sign,
    // not with a hyphen.
    const bool ctrl = caption.startsWith(u"Ctrl-"_s);
    const QKeySequence key(ctrl ? caption.mid(5) : caption);
    check(!key.isEmpty(), u"a key is shown: "_s + caption);
    // The condition is asked a second time because an empty sequence has no first key to press.
    if (!key.isEmpty())
        QTest::keyClick(run, key[0].key(), ctrl ? Qt::ControlModifier : Qt::NoModifier);
    settle();
}

// Each walk is registered under the name that the tests below pass to `run`. A walk first sets
// what is to happen on each form it expects, then opens the run screen or the roster by its menu
// command. A test prepares the meet file beforehand and reads the file and the PDFs afterwards.
const WalkRegistration roadWalks{
    // The run screen's two rows as an official reads them: the key shown under each command
    // button is the key of that command; the next-event key and button then move alike. The
    // wind box of a meet without winds says why it takes nothing; a relay's grid is headed
    // over what it shows.
    {u"keyrows"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         // The handler has to be in place before the menu command at the end of the walk brings up
         // the screen. The other walks keep the same order, with the forms opened from inside a
         // screen set up before the click that opens them.
         expect(u"frmRun"_s, [](QWidget* run) {
             // A zero timer puts the steps off until the event loop runs again, after this handler
             // has returned. With `run` as its context the call is dropped if the screen is
             // destroyed first.
             QTimer::singleShot(0, run, [run] {
                 settle();
                 // The wrong pairs are gathered and reported together, so one failure shows the
                 // whole row and not just its first misplaced button.
                 QStringList misplaced;
                 for (auto* key : run->findChildren<QPushButton*>()) {
                     // The prefix is eight characters long, which is why the key's number is read
                     // from position 8: "cmdFKey_5" gives 5. Keys that are not on view are passed
                     // over, as they have no place to compare.
                     if (!key->objectName().startsWith(u"cmdFKey_"_s) || !key->isVisible())
                         continue;
                     // Both rectangles are mapped to the run screen, because positions of buttons
                     // in different parent widgets cannot be compared directly.
                     const QRect under(key->mapTo(run, QPoint(0, 0)), key->size());
                     const QString name = run::CommandButtonOverKey(key->objectName().mid(8).toInt());
                     auto* command = run->findChild<QPushButton*>(name);
                     if (!command || !command->isVisible())
                         continue;
                     // The command's centre is what must lie within the key's width, so a button a
                     // little wider than its key still passes. Over a key from 100 to 160, a
                     // centre at 130 is right and one at 165 is reported.
                     const QRect over(command->mapTo(run, QPoint(0, 0)), command->size());
                     // Above it, within its width, and no other key under the button.
                     if (!(over.bottom() < under.top() && over.center().x() > under.left()
                           && over.center().x() < under.right()))
                         misplaced << command->text() + u" over "_s + key->text();
                 }
                 check(misplaced.isEmpty(), u"buttons stand over other keys: "_s + misplaced.join(u", "_s));
                 // Under Next Event and Previous Event stand their keys, and they do what the buttons do.
                 auto* nextKey = child<QPushButton>(run, u"cmdFKey_5"_s);
                 auto* previousKey = child<QPushButton>(run, u"cmdFKey_4"_s);
                 // The blank after the number belongs to the test: without it "Event 1" would also
                 // be found in "Event 10".
                 check(heatCaption(run).contains(u"Event 1 "_s), u"the dash opens first: "_s + heatCaption(run));
                 if (nextKey)
                     pressShownKey(run, nextKey->text());
                 check(heatCaption(run).contains(u"Event 2 "_s), u"the key under Next Event: "_s + heatCaption(run));
                 // The four controls are tried in a chain: key forward, button back, button
                 // forward, key back. Each step starts on the event the one before should have
                 // reached, so a control that does nothing shows up in its own check.
                 click(run, u"cmdPrevEvent"_s);
                 settle();
                 check(heatCaption(run).contains(u"Event 1 "_s), u"Previous Event: "_s + heatCaption(run));
                 click(run, u"cmdNextEvent"_s);
                 settle();
                 check(heatCaption(run).contains(u"Event 2 "_s), u"Next Event: "_s + heatCaption(run));
                 if (previousKey)
                     pressShownKey(run, previousKey->text());
                 check(heatCaption(run).contains(u"Event 1 "_s), u"the key under Previous Event: "_s + heatCaption(run));

                 // Winds are off in this meet: the box is off and says why.
                 auto* wind = child<QLineEdit>(run, u"txtWind"_s);
                 // This is asked with the dash on the screen, an event that takes a reading when
                 // the meet records winds, so the box is off because of the meet's preference and
                 // not because of the event.
                 check(wind && !wind->isEnabled() && wind->toolTip().contains(u"off"_s)
                           && wind->placeholderText() == u"off"_s,
                       u"the wind box says it is off: "_s + (wind ? wind->toolTip() : QString()));
                 // The picture is taken before the relay is chosen and so shows the dash. No check
                 // reads it.
                 QPixmap shot = run->grab();
                 shot.save(outPath(u"run-rows.png"_s));

                 // The relay: its team under Team, its letter under Relay.
                 chooseEventRow(run, 3);
                 auto* grid = child<QTableView>(run, u"TDBGridHeat"_s);
                 if (grid) {
                     const auto* model = grid->model();
                     // The string is built from the columns on view, in the model's order, with
                     // the first row's value behind each heading. Hidden columns are left out,
                     // since the model may hold headings the grid does not show for a relay.
                     QString headed;
                     for (int c = 0; c < model->columnCount(); ++c) {
                         const QString heading = model->headerData(c, Qt::Horizontal).toString();
                         if (!grid->isColumnHidden(c) && (heading == u"Team"_s || heading == u"Relay"_s))
                             headed += heading + u"="_s + model->index(0, c).data().toString().trimmed() + u' ';
                     }
                     // The expected text ends in a blank because each pair adds one. Comparing the
                     // whole string also catches a heading that is shown twice or in the wrong
                     // order.
                     check(headed == u"Team=Riverside Relay=A "_s, u"the relay grid's headings: "_s + headed);
                 }
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
         // Whatever the program asked or told the official during the walk would be in `prompt`,
         // so an empty list means the steps ran without a message.
         check(prompt.texts().isEmpty(), u"the rows say nothing: "_s + prompt.texts().join(u'|'));
     }},
    // Score Event on the men's dash, then on the women's long jump chosen in the list: its
    // marks typed to the last, Field Series opened and closed, Score Event; each score prints
    // its own event and the grid stays on it throughout.
    {u"scorejump"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [](QWidget* run) {
             // The results lists show the records.
             expect(u"frmRunPrefResults"_s, [](QWidget* dialog) {
                 // A click toggles the box, so it is clicked just when it is off. An unconditional
                 // click would turn the records off if they were already on.
                 auto* records = child<QAbstractButton>(dialog, u"chkPref_1"_s);
                 if (records && !records->isChecked())
                     records->click();
                 click(dialog, u"cmdClose"_s);
             });
             // The two previews are named in the order in which the walk scores: the dash's PDF
             // first, the jump's second. Changing the order of the events below means changing
             // these as well.
             printPreviewTo(outPath(u"scored-dash.pdf"_s));
             expect(u"frmRunFieldHorizSeries"_s, [](QWidget* series) { click(series, u"cmdClose"_s); });
             printPreviewTo(outPath(u"scored-jump.pdf"_s));
             QTimer::singleShot(0, run, [run] {
                 // The records are switched on before either event is scored, so that both lists
                 // are made with them. The test looks for the record holder's name in the jump's
                 // list.
                 if (auto* results = run->findChild<QAction*>(u"mnuPrefResults"_s))
                     results->trigger();
                 check(heatCaption(run).contains(u"Event 1 "_s), u"the dash opens first: "_s + heatCaption(run));
                 click(run, u"cmdScore"_s);
                 settle();
                 check(heatCaption(run).contains(u"Event 1 "_s), u"scoring the dash stays on it: "_s + heatCaption(run));
                 chooseEventRow(run, 2);
                 check(heatCaption(run).contains(u"Event 2 "_s), u"the long jump is chosen: "_s + heatCaption(run));
                 // The marks go to Kerr, Lund and Moss in that order, and `decimal` writes them
                 // with the decimal sign of the locale the program runs in. The best mark is typed
                 // last, so the order of finish (Moss, Kerr, Lund) differs from the order in the
                 // flight.
                 typeResult(run, 1, decimal("6.10"));
                 typeResult(run, 2, decimal("5.80"));
                 typeResult(run, 3, decimal("6.32"));
                 check(heatCaption(run).contains(u"Event 2 "_s),
                       u"the last mark keeps the long jump: "_s + heatCaption(run));
                 click(run, u"cmdFieldSeries"_s);
                 settle();
                 check(heatCaption(run).contains(u"Event 2 "_s),
                       u"closing Field Series keeps the long jump: "_s + heatCaption(run));
                 click(run, u"cmdScore"_s);
                 settle();
                 check(heatCaption(run).contains(u"Event 2 "_s), u"scoring keeps the long jump: "_s + heatCaption(run));
                 auto* events = child<QTableView>(run, u"TDBGridEvt"_s);
                 // The model counts rows from 0, so row 1 is the second row, the one
                 // `chooseEventRow(run, 2)` picked. The caption alone would not show that the
                 // list's own selection had moved.
                 check(events && events->currentIndex().row() == 1, u"the list stays on the long jump's row"_s);
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
         check(prompt.texts().isEmpty(), u"scoring says nothing: "_s + prompt.texts().join(u'|'));
     }},
    // A women's heptathlon: the marks of its first three sub-events typed on the run screen,
    // then Score Event on the third prints the standings so far.
    {u"heptathlon"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [](QWidget* run) {
             printPreviewTo(outPath(u"heptathlon.pdf"_s));
             QTimer::singleShot(0, run, [run] {
                 // One row for each sub-event, with Quist's mark first and Rowe's second, in the
                 // order of their lanes.
                 const char* marks[3][2] = {{"12.69", "13.50"}, {"1.86", "1.70"}, {"15.80", "13.00"}};
                 // The sub-events are rows 1 to 7 of the event list. The walk stops after the
                 // third, so that the standings are printed with four still to come.
                 for (int sub = 1; sub <= 3; ++sub) {
                     chooseEventRow(run, sub);
                     check(heatCaption(run).contains(u"Heptathlon"_s), u"a sub-event opens: "_s + heatCaption(run));
                     typeResult(run, 1, decimal(marks[sub - 1][0]));
                     typeResult(run, 2, decimal(marks[sub - 1][1]));
                 }
                 auto* grid = child<QTableView>(run, u"TDBGridHeat"_s);
                 // The third sub-event is still open here and row 0 is Quist, so 915 is what her
                 // 15.80 earns. It must be on the screen before Score Event is pressed.
                 check(grid && grid->model()->index(0, common::HeatColumn::Points).data().toString() == u"915"_s,
                       u"the shot put's points are shown"_s);
                 click(run, u"cmdScore"_s);
                 settle();
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
         check(prompt.texts().isEmpty(), u"the heptathlon says nothing: "_s + prompt.texts().join(u'|'));
     }},
    // The dash's preliminaries: List on the run screen, then the Results report of the round
    // from the run screen's Reports menu, both into PDF files.
    {u"qualifiers"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             printPreviewTo(outPath(u"listed-prelims.pdf"_s));
             QTimer::singleShot(0, run, [run, &prompt] {
                 // The two blanks on either side of "of" are part of the caption as the screen
                 // writes it.
                 check(heatCaption(run).contains(u"1  of  2"_s), u"the prelims open at heat 1: "_s + heatCaption(run));
                 // Heat and lane, both counted from 1, turn into an index into the twelve times.
                 // Heat 2, lane 3 gives 6 + 3 - 1 = 8, which is Ives with 10.90. `addPrelims`
                 // seeds by the same rule, so each time reaches its runner.
                 for (int heat = 1; heat <= 2; ++heat) {
                     for (int lane = 1; lane <= 6; ++lane)
                         typeResult(run, lane, decimal(prelimTimes[(heat - 1) * 6 + lane - 1]));
                     // The screen moves on after the first heat and stays on the second, which is
                     // the last.
                     if (heat == 1)
                         click(run, u"cmdNextHeat"_s);
                 }
                 // The list is asked for when both heats are complete, because the two places by
                 // time depend on the times of all twelve runners.
                 click(run, u"cmdList"_s);
                 expect(u"frmRptResults"_s, [](QWidget* form) {
                     auto* grid = child<QTableView>(form, u"TDBGridEvt"_s);
                     check(grid && grid->model()->rowCount() >= 1, u"the prelims are offered"_s);
                     if (grid) {
                         // `visualRect` gives the cell in the coordinates of the viewport, so the
                         // click must be sent to the viewport and not to the table itself.
                         const QRect cell = grid->visualRect(grid->model()->index(0, 4));
                         QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
                     }
                     click(form, u"optColumn6"_s);
                     // This PDF is named after List has been pressed, so the first preview goes to
                     // `listed-prelims.pdf` and the report's to this one.
                     printPreviewTo(outPath(u"results-prelims.pdf"_s));
                     // Creating the report waits until the form's handler has returned, for the
                     // same reason as the steps on the run screen.
                     QTimer::singleShot(0, form, [form] {
                         click(form, u"cmdCreateReport"_s);
                         click(form, u"cmdClose"_s);
                     });
                 });
                 if (auto* item = run->findChild<QAction*>(u"mnuRunResultsRpt"_s))
                     item->trigger();
                 // Both printouts are covered by this check: it comes after List and after the
                 // report form has been dealt with.
                 check(prompt.texts().isEmpty(), u"listing says nothing: "_s + prompt.texts().join(u'|'));
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
     }},
    // Athletes, Add Athlete: a name typed, an event picked in ELIGIBLE EVENTS and Enter pressed
    // there saves the athlete; the blank form takes the next one the same way.
    {u"enterathletes"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         // Two forms are involved: the roster opens the editor, so the editor's handler is set
         // here, before `cmdAddAth` is clicked further down.
         expect(u"frmAthlete"_s, [](QWidget* roster) {
             expect(u"frmAthAddEdit"_s, [](QWidget* editor) {
                 QTimer::singleShot(0, editor, [editor] {
                     settle();
                     // Last name, first name and the row of the eligible events to pick, counted
                     // from 0. The row is text just to fit the array and is turned into a number
                     // below. Different rows are used so that an event left over from the first
                     // athlete would show in the second one's entry.
                     const char* athletes[][3] = {{"Young", "Ida", "0"}, {"Zorn", "Ada", "1"}};
                     // The editor stays open between the athletes. The second name is typed into
                     // the form that Enter left behind, which is the point of the walk.
                     for (const auto& a : athletes) {
                         type(editor, u"txtAthData_0"_s, QString::fromLatin1(a[0]));
                         type(editor, u"txtAthData_1"_s, QString::fromLatin1(a[1]));
                         auto* eligible = child<QTableView>(editor, u"TDBGridEntries"_s);
                         if (!eligible)
                             return;
                         const int row = QString::fromLatin1(a[2]).toInt();
                         // The click picks the event by its second column, as an official would
                         // with the mouse.
                         QTest::mouseClick(eligible->viewport(), Qt::LeftButton, {},
                                           eligible->visualRect(eligible->model()->index(row, 1)).center());
                         settle();
                         // Enter has to be pressed while the events grid has the focus, as the
                         // same key in a name field would be a different case.
                         eligible->setFocus();
                         QTest::keyClick(eligible, Qt::Key_Return);
                         settle();
                         // An emptied last name is the sign on the screen that the athlete was
                         // taken. Whether the entry was stored as well is for the test to read
                         // from the meet file.
                         check(text(editor, u"txtAthData_0"_s).trimmed().isEmpty(),
                               u"Enter saved "_s + QString::fromLatin1(a[0]) + u" and cleared the form"_s);
                     }
                     // Cancel leaves the blank form that follows the second athlete without saving
                     // a third. The test's list of exactly two athletes confirms it.
                     click(editor, u"cmdCancel"_s);
                 });
             });
             QTimer::singleShot(0, roster, [roster] {
                 click(roster, u"cmdAddAth"_s);
                 click(roster, u"cmdClose"_s);
             });
         });
         menu(window, u"mnuAthlete"_s);
         check(prompt.texts().isEmpty(), u"adding says nothing: "_s + prompt.texts().join(u'|'));
     }},
    // A two-team dual meet: Score Event on the dash, its results in the preview, the team scores
    // panel shows the pairing's score.
    {u"dualscore"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [](QWidget* run) {
             printPreviewTo(outPath(u"dual-dash.pdf"_s));
             QTimer::singleShot(0, run, [run] {
                 // The panel must be on view but blank: a hidden one would read "no panel" and
                 // fail. Two tests use this walk, and in one of them a cross-country race is
                 // already scored, which must not show here either.
                 check(teamScoresPanel(run).isEmpty(), u"nothing is scored yet: "_s + teamScoresPanel(run));
                 // The times rise from lane to lane, so lane 1 wins and lane 6 is last. With the
                 // teams in alternate lanes Riverside gets 10 + 6 + 4 = 20 and Northfield 8 + 5 +
                 // 3 = 16, the men's part of `dualPanel`.
                 for (int lane = 1; lane <= 6; ++lane)
                     typeResult(run, lane, decimal(prelimTimes[lane - 1]));
                 click(run, u"cmdScore"_s);
                 settle();
                 check(teamScoresPanel(run) == dualPanel, u"the panel shows the pairings: "_s + teamScoresPanel(run));
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
         check(prompt.texts().isEmpty(), u"the dual meet scores without a word: "_s + prompt.texts().join(u'|'));
     }},
    // A double dual meet with a women's cross-country race scored: the run screen's team scores
    // panel, which its Score Event prints, and Reports, Scores from there; both leave the race out.
    {u"dualbothroutes"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             // The report form is prepared here although it opens last, from the run screen's own
             // menu.
             expect(u"frmRptScores"_s, [&prompt](QWidget* form) {
                 click(form, u"cmdSelectAll"_s);
                 click(form, u"OptTeamIndiv0"_s);
                 printPreviewTo(outPath(u"dual-report.pdf"_s));
                 QTimer::singleShot(0, form, [form, &prompt] {
                     click(form, u"cmdCreateReport"_s);
                     // Asked right after the report is created, so a message such as one about
                     // nothing to print would be caught before the form closes.
                     check(prompt.texts().isEmpty(), u"the score report said nothing: "_s + prompt.texts().join(u'|'));
                     click(form, u"cmdClose"_s);
                 });
             });
             QTimer::singleShot(0, run, [run] {
                 // The panel's headings and cells are shown whole.
                 if (auto* grid = child<QTableView>(run, u"TDBGridTeamScores"_s)) {
                     QStringList cut;
                     for (int c = 0; c <= 4; ++c) {
                         // A column is cut when fitting it to its contents makes it wider than it
                         // was: one shown at 60 that needs 72 is reported by its heading. The fit
                         // takes in the heading as well as the cells.
                         const int shown = grid->columnWidth(c);
                         grid->resizeColumnToContents(c);
                         if (shown < grid->columnWidth(c))
                             cut << grid->model()->headerData(c, Qt::Horizontal).toString();
                         // The width is put back, so that measuring one column leaves the panel as
                         // the official sees it.
                         grid->setColumnWidth(c, shown);
                     }
                     check(cut.isEmpty(), u"the panel cuts "_s + cut.join(u", "_s));
                 }
                 // The walk runs inside the program and the test outside it, so the panel's text
                 // is handed over as a file in the output folder. The test then compares it with
                 // the printed report.
                 QFile panel(outPath(u"panel.txt"_s));
                 if (panel.open(QIODevice::WriteOnly))
                     panel.write(teamScoresPanel(run).toUtf8());
                 if (auto* scores = run->findChild<QAction*>(u"mnuRunTeamScoresRpt"_s))
                     scores->trigger();
                 settle();
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
     }},
    // The same meet opened again: the panel shows the score from the start.
    {u"dualreopen"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [](QWidget* run) {
             QTimer::singleShot(0, run, [run] {
                 // Nothing is typed or scored in this walk. The text has to come from what the
                 // earlier start of the program stored in the meet.
                 check(teamScoresPanel(run) == dualPanel, u"the panel shows the score on opening: "_s + teamScoresPanel(run));
                 auto* caption = child<QLabel>(run, u"lblTeamScoresCaption"_s);
                 check(caption && caption->text() == u"Team Scores for All Completed Events"_s,
                       u"the panel's caption: "_s + (caption ? caption->text() : QString()));
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
         check(prompt.texts().isEmpty(), u"opening says nothing: "_s + prompt.texts().join(u'|'));
     }},
};

// Two teams; the men's dash is done, the women's long jump seeded in one flight of three.
void addDashAndLongJump(const QString& path)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    // The first setting makes the list of a scored event carry the team standings. With the
    // second, men's and women's points are ranked apart, which is why the test expects a separate
    // "1 Events Scored" for each.
    file.execute(u"UPDATE Meet SET Scores_afterevt = ?, useeventsex_teamscore = ?"_s, {true, true});
    // The order matters to the callers of this list: index 0 is Riverside and index 1 is
    // Northfield.
    QList<qint64> teams;
    for (const char* name : {"Riverside", "Northfield"})
        teams << addMeetRow(file, u"Team"_s,
                            {{"Team_name", QString::fromLatin1(name)}, {"Team_short", QString::fromLatin1(name)},
                             {"Team_abbr", QString::fromLatin1(name).left(3).toUpper()}});
    // The fields given here are laid over those `addEvent` sets by itself, which make a men's 100
    // m. The times are stored without places or points, so these have to come from Score Event.
    const qint64 dash = addEvent(file, {{"Event_stat", "A"}, {"Score_event", true}});
    const struct {
        const char* last;
        double time;
    } men[] = {{"Ames", 10.41}, {"Best", 10.62}, {"Cole", 10.55}, {"Dunn", 10.83}};
    int lane = 0;
    for (const auto& m : men) {
        // The lane is raised before it is used, so lane 1 falls to `teams[1]`, Northfield. The
        // dual meets further down raise it after use and give lane 1 to Riverside. Check the
        // totals expected there before making the two alike.
        ++lane;
        addEntrant(file, dash, QString::fromLatin1(m.last), {{"Fin_heat", 1}, {"Fin_lane", lane}, {"Fin_Time", m.time}},
                   {{"Ath_Sex", "M"}, {"Team_no", teams[lane % 2]}});
    }
    // Most of the fields turn the default dash into a women's field event. The distance is set to
    // 0 because the default one would otherwise remain.
    const qint64 jump = addEvent(file, {{"Event_no", 2},       {"Event_sex", "W"},   {"Event_gender", "F"},
                                        {"Event_stroke", "M"}, {"Event_dist", 0.0},  {"Trk_Field", "F"},
                                        {"Score_event", true}, {"Num_prelanes", 8}});
    // The record hangs on two rows: the tag, with the flag "*" that is printed after a mark, and
    // the record itself, which points to the tag and to the event. At 6.20 it lies between Kerr's
    // 6.10 and Moss's 6.32, so Moss alone breaks it. The ages 0 to 109 let it apply whatever age
    // the athletes have.
    const qint64 meetRecord = addMeetRow(file, u"RecordTags"_s, {{"tag_order", 1}, {"tag_name", "Meet"}, {"tag_flag", "*"}});
    addMeetRow(file, u"RecordsbyEvent"_s,
               {{"tag_ptr", meetRecord}, {"event_ptr", jump}, {"tag_gender", "F"}, {"low_age", 0}, {"high_Age", 109},
                {"Record_Time", 6.2}, {"Record_course", "M"}, {"Record_Holder", "Ann Lee"}});
    // Kerr, Lund and Moss take positions 1, 2 and 3, the rows into which `scorejump` types. Kerr
    // and Moss are Northfield's, Lund is Riverside's.
    int position = 0;
    for (const char* last : {"Kerr", "Lund", "Moss"}) {
        ++position;
        addEntrant(file, jump, QString::fromLatin1(last), {{"Fin_heat", 1}, {"Fin_lane", position}},
                   {{"Ath_Sex", "F"}, {"Team_no", teams[position % 2]}});
    }
}

TEST_F(EndToEnd, EachCommandButtonStandsOverTheKeyThatRunsItAndTheWindBoxSaysWhyItIsOff)
{
    // The meet file comes from this first start of the program. Each test begins with it, as there
    // is nothing to fill before.
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    addDashAndLongJump(meet());
    {
        // The block closes the file before the program is started again. It is opened for
        // exclusive use here and would otherwise still be held while the program needs it.
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        file.execute(u"UPDATE Meet SET record_windreadings = ?"_s, {false});
        // The helper above returns nothing, so the team is found again by its abbreviation, the
        // first three letters of Riverside in capitals.
        const qint64 team = file.selectFirst(u"SELECT Team_no FROM Team WHERE Team_abbr = 'RIV'"_s)->toLong(u"Team_no"_s);
        // Being event 3 makes the relay the third row of the list, the one the walk chooses.
        const qint64 relay = addEvent(file, {{"Event_no", 3}, {"Ind_rel", "R"}, {"Event_dist", 400.0},
                                             {"Event_stroke", "W"}, {"Relay_size", 4}});
        // One relay team in lane 1 is enough: the walk reads the first row of the grid and expects
        // Riverside with the letter A there.
        addMeetRow(file, u"Relay"_s, {{"Event_ptr", relay}, {"Team_no", team}, {"Team_ltr", "A"}, {"Fin_heat", 1},
                                      {"Fin_lane", 1}});
    }
    // The checks are made inside the walk, so its result is all there is to test here.
    ASSERT_TRUE(run(u"keyrows"_s, monthFirst));
}

TEST_F(EndToEnd, ScoreEventScoresAndPrintsTheEventBeingRunAndTheListStaysOnIt)
{
    // The walk is done once with a decimal comma and once with a decimal point, since marks are
    // typed, stored and printed again on the way.
    for (const Locale& locale : {dayFirstComma, monthFirst}) {
        SCOPED_TRACE(locale.name);
        // The data of the round before is removed, so that the second locale starts with a new
        // meet and not with one already scored.
        QDir(QDir(home.path()).filePath(u"zorvs"_s)).removeRecursively();
        ASSERT_TRUE(run(u"first"_s, locale));
        addDashAndLongJump(meet());
        ASSERT_TRUE(run(u"scorejump"_s, locale));
        const QString dash = pdfText(QDir(out()).filePath(u"scored-dash.pdf"_s));
        EXPECT_TRUE(dash.contains(u"Men 100 Meter Dash"_s)) << dash.toStdString();
        // The expected time is written for the locale as well: 10,41 where the comma is used and
        // 10.41 elsewhere.
        EXPECT_TRUE(dash.contains(u"Ames, Pat"_s) && dash.contains(decimal("10.41", locale))) << dash.toStdString();
        const QString jump = pdfText(QDir(out()).filePath(u"scored-jump.pdf"_s));
        EXPECT_TRUE(jump.contains(u"Women Long Jump"_s)) << jump.toStdString();
        EXPECT_TRUE(jump.contains(decimal("6.32", locale) + u"m"_s)) << jump.toStdString();
        // Nothing of the dash may appear in the second list. It would if Score Event had printed
        // the event scored before instead of the one on the screen.
        EXPECT_FALSE(jump.contains(u"100 Meter"_s) || jump.contains(u"Ames"_s) || jump.contains(u"Dunn"_s))
            << jump.toStdString();
        // The names must stand in the order of the marks, 6.32, 6.10 and 5.80, and not in the
        // order of the flight.
        EXPECT_LT(jump.indexOf(u"Moss, Pat"_s), jump.indexOf(u"Kerr, Pat"_s)) << jump.toStdString();
        EXPECT_LT(jump.indexOf(u"Kerr, Pat"_s), jump.indexOf(u"Lund, Pat"_s)) << jump.toStdString();
        // The women's record is listed and broken, as a men's would be.
        EXPECT_TRUE(jump.contains(u"Ann Lee"_s)) << jump.toStdString();
        // The star is the flag of the record tag. It directly follows the unit, so the search text
        // includes both.
        EXPECT_TRUE(jump.contains(decimal("6.32", locale) + u"m*"_s)) << jump.toStdString();
        // The standings follow the women's event as they follow the men's.
        EXPECT_TRUE(dash.contains(u"Men - Team Rankings - 1 Events Scored"_s)) << dash.toStdString();
        // One event is counted although the men's dash was scored before it: the women's standings
        // take in the women's events alone.
        EXPECT_TRUE(jump.contains(u"Women - Team Rankings - 1 Events Scored"_s)) << jump.toStdString();

        db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
        QStringList scores;
        // Sorting by name gives the rows a fixed order, whatever the order in which they are
        // stored. The points are then compared in one string: 10 for Moss, 8 for Kerr and 6 for
        // Lund.
        for (const db::Row& row : file.select(u"SELECT a.Last_name, n.Ev_score FROM Entry n JOIN Athlete a "
                                              u"ON a.Ath_no = n.Ath_no JOIN Event e ON e.Event_ptr = n.Event_ptr "
                                              u"WHERE e.Event_no = 2 ORDER BY a.Last_name"_s))
            scores << row.text(u"Last_name"_s) + u" "_s + row.text(u"Ev_score"_s);
        EXPECT_EQ(scores.join(u", "_s), u"Kerr 8, Lund 6, Moss 10"_s);
        // The status must be stored too, and not merely shown in the list, for the next start of
        // the program to find the event scored.
        EXPECT_EQ(file.selectFirst(u"SELECT Event_stat FROM Event WHERE Event_no = 2"_s)->text(u"Event_stat"_s), u"S"_s);
    }
}

void addPrelims(const QString& path)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    // The numbers fit together: three from each of two heats and the next two make 3 * 2 + 2 = 8,
    // which fills the eight lanes of the one final. If one is changed, the marks expected in the
    // test change too.
    const qint64 dash = addEvent(file, {{"Event_rounds", 2}, {"Adv_How", "2"}, {"Top_no1", 3},
                                        {"Next_Best1", 2}, {"Num_prelanes", 6}, {"Num_finlanes", 8},
                                        {"Heats_infinal", 1}, {"Score_event", true}});
    // Runners 0 to 5 fill heat 1 and 6 to 11 heat 2, each in lanes 1 to 6. Runner 8, Ives, gets 8
    // / 6 + 1 = 2 and 8 % 6 + 1 = 3.
    for (int i = 0; i < 12; ++i)
        addEntrant(file, dash, QString::fromLatin1(prelimRunners[i]),
                   {{"Pre_heat", i / 6 + 1}, {"Pre_lane", i % 6 + 1}}, {{"Ath_Sex", "M"}});
}

// The qualifier mark printed after a runner's time on the line of `name`: "Q", "q" or "".
QString qualifierAfterTime(const QString& text, const QString& name)
{
    // The first line with the name decides. It is expected to hold the runner's time as well.
    for (const QString& line : text.split(u'\n')) {
        if (!line.contains(name))
            continue;
        // The letter counts just when it stands alone after the time: "10.10 Q" gives "Q" and
        // "10.60" gives an empty text. A word that begins with the letter is not taken for a mark,
        // because a blank or the end of the line must follow. Comma and point are both accepted.
        const QRegularExpressionMatch m = QRegularExpression(u"\\d+[.,]\\d\\d\\s*([Qq])?(\\s|$)"_s).match(line);
        return m.hasMatch() ? m.captured(1) : u"no time"_s;
    }
    // A runner who is missing and one without a time get words of their own, so neither can pass
    // for a runner without a mark.
    return u"not listed"_s;
}

TEST_F(EndToEnd, QAndLittleQMarkExactlyTheRunnersWhoGoOnInTheListAndTheResultsReport)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    addPrelims(meet());
    ASSERT_TRUE(run(u"qualifiers"_s, dayFirstComma));
    // The two printouts are made on different routes and must agree, so both are held against the
    // same expected marks.
    for (const QString& pdf : {u"listed-prelims.pdf"_s, u"results-prelims.pdf"_s}) {
        SCOPED_TRACE(pdf.toStdString());
        const QString text = pdfText(QDir(out()).filePath(pdf));
        QStringList marks;
        for (const char* name : prelimRunners)
            marks << QString::fromLatin1(name) + u":"_s + qualifierAfterTime(text, QString::fromLatin1(name) + u", Pat"_s);
        // All twelve runners are compared at once, so a mark too many is found as surely as one
        // that is missing.
        EXPECT_EQ(marks.join(u' '), u"Abel:Q Bond:Q Cruz:Q Diaz:q Egan:q Fox: Gray:Q Hart:Q Ives:Q Jung: Kidd: Lowe:"_s)
            << text.toStdString();
    }
}

// A women's heptathlon of two athletes, its sub-events seeded in one heat or flight.
void addHeptathlon(const QString& path)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    // This is the event as a whole. The athletes are entered in it once, and their marks belong to
    // the sub-events below.
    const qint64 hept = addEvent(file, {{"Event_sex", "W"}, {"Event_gender", "F"}, {"Event_stroke", "2"},
                                        {"Event_dist", 0.0}, {"Trk_Field", "M"}, {"Score_event", true}});
    // The order is that of the competition: it numbers the sub-events and so decides which rows
    // the walk chooses and the order of the printed columns. Field events have the distance 0.
    const struct {
        const char* trkField;
        const char* kind;
        double distance;
    } subs[] = {{"T", "E", 100}, {"F", "K", 0}, {"F", "R", 0}, {"T", "A", 200},
                {"F", "M", 0},   {"F", "Q", 0}, {"T", "A", 800}};
    QList<qint64> subPtrs;
    int number = 0;
    // The pointers are kept, since each athlete needs a row for each of the seven sub-events.
    for (const auto& sub : subs)
        subPtrs << addMeetRow(file, u"Eventmulti"_s,
                              {{"MultiEvent_no", ++number}, {"Event_ptr", hept}, {"Trk_Field", sub.trkField},
                               {"Event_stroke", sub.kind}, {"Event_dist", sub.distance}, {"Res_Meas", "M"},
                               {"Event_stat", "1"}, {"Multi_table", "1"}, {"Num_finlanes", 8}});
    int lane = 0;
    // An athlete keeps the same lane or position throughout. Quist is therefore row 1 in each
    // sub-event, and the first mark of each pair in the walk is hers.
    for (const char* last : {"Quist", "Rowe"}) {
        ++lane;
        // `addEntrant` returns the athlete's number, which ties the rows of the sub-events to the
        // same athlete as the entry in the heptathlon.
        const qint64 athNo = addEntrant(file, hept, QString::fromLatin1(last), {}, {{"Ath_Sex", "F"}});
        for (const qint64 sub : subPtrs)
            addMeetRow(file, u"Entrymulti"_s, {{"Mult_ptr", sub}, {"Event_ptr", hept}, {"Ath_no", athNo},
                                                {"Fin_heat", 1}, {"Fin_lane", lane}});
    }
}

TEST_F(EndToEnd, AWomensHeptathlonScoresItsSubEventsAndPrintsItsStandings)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    addHeptathlon(meet());
    // Printed in the hour after midnight.
    timeZone = zoneAtMinutesPastMidnight(20);
    // The time zone is set after the first start and before this one, which prints. Twenty minutes
    // past midnight leaves the walk about forty minutes before the clock would reach 1 and the
    // stamp would no longer read 12.
    ASSERT_TRUE(run(u"heptathlon"_s, dayFirstComma));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    QStringList points;
    // "ORDER BY 1" sorts by the first column, the number of the sub-event, so the points come in
    // the order in which they were typed.
    for (const db::Row& row : file.select(u"SELECT m.MultiEvent_no, n.Fin_points FROM Entrymulti n JOIN Eventmulti m "
                                          u"ON m.Mult_ptr = n.Mult_ptr JOIN Athlete a ON a.Ath_no = n.Ath_no "
                                          u"WHERE a.Last_name = 'Quist' AND m.MultiEvent_no <= 3 ORDER BY 1"_s))
        points << row.text(u"Fin_points"_s);
    // The points of 12.69, 1.86 and 15.80. Together they make 3141, the total looked for in the
    // printout.
    EXPECT_EQ(points.join(u' '), u"1172 1054 915"_s);
    const QString text = pdfText(QDir(out()).filePath(u"heptathlon.pdf"_s));
    for (const char* shown : {"Quist, Pat", "Rowe, Pat", "1172", "1054", "915", "3141"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(shown))) << shown << "\n" << text.toStdString();
    EXPECT_LT(text.indexOf(u"Quist"_s), text.indexOf(u"Rowe"_s)) << text.toStdString();
    // Each sub-event's points under its mark, the running totals in brackets, nothing for the
    // four sub-events not yet held.
    EXPECT_TRUE(text.contains(QRegularExpression(u"1172\\s+1054\\s+915"_s))) << text.toStdString();
    // The total comes first and the running sums follow: 1172, then 1172 + 1054 = 2226, then 2226
    // + 915 = 3141.
    EXPECT_TRUE(text.contains(QRegularExpression(u"3141\\s+\\(1172\\)\\s+\\(2226\\)\\s+\\(3141\\)"_s)))
        << text.toStdString();
    // A zero in brackets would mean that a running total was printed for a sub-event without a
    // mark.
    EXPECT_FALSE(text.contains(u"(0)"_s)) << text.toStdString();
    // The stamp of the hour after midnight reads 12, as clocks do.
    EXPECT_TRUE(text.contains(QRegularExpression(u"\\b12:[0-5]\\d AM\\b"_s))) << text.toStdString();
    // The hour is also looked for in its wrong form, since another stamp on the page could satisfy
    // the line above.
    EXPECT_FALSE(text.contains(QRegularExpression(u"\\b0:\\d\\d AM\\b"_s))) << text.toStdString();
}

TEST_F(EndToEnd, ATwoTeamDualMeetIsScoredByItsPairingAndItsPanelIsFilledOnOpening)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        // This makes the meet a dual one. No pairing is stored here, so the one read back further
        // down has been made by the program.
        file.execute(u"UPDATE Meet SET meet_meetstyle = 2"_s);
        QList<qint64> teams;
        for (const char* name : {"Riverside", "Northfield"})
            teams << addMeetRow(file, u"Team"_s,
                                {{"Team_name", QString::fromLatin1(name)}, {"Team_short", QString::fromLatin1(name)},
                                 {"Team_abbr", QString::fromLatin1(name).left(3).toUpper()}});
        const qint64 dash = addEvent(file, {{"Score_event", true}, {"Num_prelanes", 6}});
        int lane = 0;
        for (const char* last : {"Ames", "Best", "Cole", "Dunn", "Egan", "Fish"}) {
            // The lane is raised at the end of the loop, so Ames in lane 1 belongs to Riverside
            // and the teams alternate from there.
            addEntrant(file, dash, QString::fromLatin1(last), {{"Fin_heat", 1}, {"Fin_lane", lane + 1}},
                       {{"Ath_Sex", "M"}, {"Team_no", teams[lane % 2]}});
            ++lane;
        }
    }
    ASSERT_TRUE(run(u"dualscore"_s, dayFirstComma));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
        // Both genders get a pairing although just a men's event is held. Northfield is its team A
        // and Riverside its team B, which is why the panel lists Riverside first in the women's
        // row, at 0 to 0.
        QStringList pairings;
        for (const db::Row& row : file.select(u"SELECT d.team_gender, a.Team_abbr AS a, b.Team_abbr AS b FROM Dualteams d "
                                              u"JOIN Team a ON a.Team_no = d.ateam_no JOIN Team b ON b.Team_no = d.bteam_no"_s))
            pairings << row.text(u"team_gender"_s) + u" "_s + row.text(u"a"_s) + u"-"_s + row.text(u"b"_s);
        EXPECT_EQ(pairings.join(u", "_s), u"F NOR-RIV, M NOR-RIV"_s);
        QStringList points;
        // Sorted by time, the points must fall from first to sixth place. Each runner's own points
        // are read here, while the panel shows their sums by team.
        for (const db::Row& row : file.select(u"SELECT Ev_score FROM Entry ORDER BY Fin_Time"_s))
            points << row.text(u"Ev_score"_s);
        EXPECT_EQ(points.join(u' '), u"10 8 6 5 4 3"_s);
    }
    const QString text = pdfText(QDir(out()).filePath(u"dual-dash.pdf"_s));
    EXPECT_TRUE(text.contains(u"Ames, Pat"_s) && text.contains(u"Fish, Pat"_s)) << text.toStdString();
    // The program is started a second time on the same file, so the panel cannot live on what the
    // first start had in memory.
    ASSERT_TRUE(run(u"dualreopen"_s, dayFirstComma));
}

// Standings after each event in a dual meet: the dash's list after Score Event shows the teams'
// points without those of a cross-country race scored before, as the dual score leaves it out.
TEST_F(EndToEnd, TheStandingsAfterAnEventOfADualMeetLeaveOutItsRaces)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        file.execute(u"UPDATE Meet SET meet_meetstyle = 2, Scores_afterevt = ?"_s, {true});
        QList<qint64> teams;
        for (const char* name : {"Riverside", "Northfield"})
            teams << addMeetRow(file, u"Team"_s,
                                {{"Team_name", QString::fromLatin1(name)}, {"Team_short", QString::fromLatin1(name)},
                                 {"Team_abbr", QString::fromLatin1(name).left(3).toUpper()}});
        const qint64 dash = addEvent(file, {{"Score_event", true}, {"Num_prelanes", 6}});
        int lane = 0;
        for (const char* last : {"Ames", "Best", "Cole", "Dunn", "Egan", "Fish"}) {
            addEntrant(file, dash, QString::fromLatin1(last), {{"Fin_heat", 1}, {"Fin_lane", lane + 1}},
                       {{"Ath_Sex", "M"}, {"Team_no", teams[lane % 2]}});
            ++lane;
        }
        // The race is stored as already scored, with its points in the entry, so the program finds
        // it finished when the walk scores the dash.
        const qint64 race = addEvent(file, {{"Event_no", 2}, {"Event_stroke", "C"}, {"Event_dist", 5000.0},
                                            {"Event_Type", "C"}, {"Event_stat", "S"}, {"Score_event", true}});
        // A hundred points for Northfield are far more than the dash can give. If the race were
        // counted, the team would stand at 116 instead of 16 and the mistake could not be
        // overlooked.
        addEntrant(file, race, u"Gale"_s, {{"Fin_place", 1}, {"Fin_Time", 1000.0}, {"Ev_score", 100}},
                   {{"Ath_Sex", "M"}, {"Team_no", teams[1]}});
    }
    // The walk also checks the panel, so the race must be missing from the screen as well as from
    // the printed standings.
    ASSERT_TRUE(run(u"dualscore"_s, dayFirstComma));
    const QString text = pdfText(QDir(out()).filePath(u"dual-dash.pdf"_s));
    // The count of scored events has to leave the race out too, not just its points.
    EXPECT_TRUE(text.contains(u"Combined Team Scores - 1 Events Scored"_s)) << text.toStdString();
    // Either team may stand first, as the test is about the sum. The two captured numbers are the
    // teams' points.
    const QRegularExpressionMatch standings =
        QRegularExpression(u"1\\) (?:Riverside|Northfield)\\s+(\\d+)\\s+2\\) (?:Riverside|Northfield)\\s+(\\d+)"_s).match(text);
    ASSERT_TRUE(standings.hasMatch()) << text.toStdString();
    // The sum is 20 + 16 = 36. With the race it would be 136.
    EXPECT_EQ(standings.captured(1).toInt() + standings.captured(2).toInt(), 36) << "the dash's 10 8 6 5 4 3 alone";
}

TEST_F(EndToEnd, ADualScoreIsTheSameOnTheRunScreenAndInReportsScores)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        file.execute(u"UPDATE Meet SET meet_meetstyle = 3"_s);
        QList<qint64> teams;
        for (const char* name : {"Riverside", "Northfield"})
            teams << addMeetRow(file, u"Team"_s,
                                {{"Team_name", QString::fromLatin1(name)}, {"Team_short", QString::fromLatin1(name)},
                                 {"Team_abbr", QString::fromLatin1(name).left(3).toUpper()}});
        // Here the pairings are stored beforehand, with Riverside as team A for women and men
        // alike, because this meet's style does not stand for a single pairing of two teams.
        for (const char* gender : {"F", "M"})
            addMeetRow(file, u"Dualteams"_s, {{"team_gender", gender}, {"ateam_no", teams[0]}, {"bteam_no", teams[1]}});
        // The women's 100 m and their cross-country race, both scored; Riverside wins the dash,
        // Northfield the race.
        const qint64 dash = addEvent(file, {{"Event_sex", "W"}, {"Event_gender", "F"}, {"Event_stat", "S"},
                                            {"Score_event", true}});
        const qint64 race = addEvent(file, {{"Event_no", 2}, {"Event_sex", "W"}, {"Event_gender", "F"},
                                            {"Event_stroke", "C"}, {"Event_dist", 5000.0}, {"Event_Type", "C"},
                                            {"Event_stat", "S"}, {"Score_event", true}});
        // Riverside takes places 1 and 3 of the dash, Northfield 2 and 4. In the race the places
        // are turned round (5 - 1 = 4 for Gale's counterpart, 5 - 4 = 1 for Jude's), so Northfield
        // is first and third there.
        int place = 0;
        for (const char* last : {"Gale", "Hill", "Ives", "Jude"}) {
            ++place;
            const QVariantMap athlete{{"Ath_Sex", "F"}, {"Team_no", teams[place % 2 == 1 ? 0 : 1]}};
            addEntrant(file, dash, QString::fromLatin1(last), {{"Fin_place", place}, {"Fin_Time", 12.0 + place}}, athlete);
            // The added "x" gives the race athletes of its own, so that no one is entered in both
            // events.
            addEntrant(file, race, QString::fromLatin1(last) + u"x"_s,
                       {{"Fin_place", 5 - place}, {"Fin_Time", 1000.0 + 5 - place}}, athlete);
        }
    }
    ASSERT_TRUE(run(u"dualbothroutes"_s, dayFirstComma));
    QFile panelFile(QDir(out()).filePath(u"panel.txt"_s));
    ASSERT_TRUE(panelFile.open(QIODevice::ReadOnly));
    const QString panel = QString::fromUtf8(panelFile.readAll());
    const QString report = pdfText(QDir(out()).filePath(u"dual-report.pdf"_s));
    // The dash alone: Riverside's first and third places against Northfield's second and fourth.
    const QRegularExpression women(u"Female Riverside (\\d+) Northfield (\\d+)"_s);
    // The test stops here if the panel does not have the expected form, as the pattern for the
    // report is built from the two numbers found.
    const QRegularExpressionMatch onRun = women.match(panel);
    ASSERT_TRUE(onRun.hasMatch()) << panel.toStdString();
    // The report is compared with what the screen showed and not with fixed points. It prints two
    // decimals where the panel prints none, so a panel's 14 must appear as 14,00 or 14.00.
    const QRegularExpression printed(u"Riverside\\s+"_s + onRun.captured(1) + u"[,.]00\\s+-\\s+Northfield\\s+"_s
                                     + onRun.captured(2) + u"[,.]00\\b"_s);
    EXPECT_TRUE(report.contains(printed)) << panel.toStdString() << "\n----\n" << report.toStdString();
    // The race mirrors the dash. Counted by the same points it would bring the teams level, so a
    // lead for Riverside shows that it was left out. Agreement between panel and report would not
    // reveal a mistake made in both.
    EXPECT_GT(onRun.captured(1).toInt(), onRun.captured(2).toInt()) << "the race counts in neither: " << panel.toStdString();
}

TEST_F(EndToEnd, EnterInTheEligibleEventsSavesEachAthleteAddedOneAfterTheOther)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        // Two events for girls, still without entries, become the two rows of the eligible events:
        // 100 m first, 200 m second.
        for (int number = 1; number <= 2; ++number)
            addEvent(file, {{"Event_no", number}, {"Event_sex", "G"}, {"Event_gender", "F"}, {"Event_stat", "U"},
                            {"Event_dist", number == 1 ? 100.0 : 200.0}});
    }
    ASSERT_TRUE(run(u"enterathletes"_s, monthFirst));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    QStringList entered;
    // The outer joins keep an athlete who was saved without an entry in the result, with an empty
    // event number. With inner joins such an athlete would vanish and the failure would be harder
    // to read.
    for (const db::Row& row : file.select(u"SELECT a.Last_name, a.First_name, e.Event_no FROM Athlete a "
                                          u"LEFT JOIN Entry n ON n.Ath_no = a.Ath_no "
                                          u"LEFT JOIN Event e ON e.Event_ptr = n.Event_ptr ORDER BY a.Last_name"_s))
        entered << row.text(u"Last_name"_s) + u" "_s + row.text(u"First_name"_s) + u" "_s + row.text(u"Event_no"_s);
    // Each athlete has exactly the event picked for her. A third name, or a second event for Zorn,
    // would mean that something was carried over from one form to the next.
    EXPECT_EQ(entered.join(u", "_s), u"Young Ida 1, Zorn Ada 2"_s);
}

} // namespace
} // namespace velmora::test
