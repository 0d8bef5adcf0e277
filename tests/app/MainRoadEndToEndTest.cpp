// A small meet along the main road, as its officials run it through the program's own windows:
// the events, teams and athletes set up, the rounds seeded and the heat sheet printed, results
// typed on the run screen, the final seeded and run, each event scored and listed, the results
// report and the award labels printed; the PDFs are then read back as an official reads them.
#include "EndToEndSupport.h"

#include "common/HeatArray.h"

#include <QRegularExpression>

namespace velmora::test {
namespace {

// The three teams and their athletes: four men (the 100 m and the relay) and one woman (the
// long jump) each.
struct Athlete {
    const char* last;
    const char* first;
    bool male;
    int compNo;
    const char* team;
    const char* mark; // entry mark, with a decimal point
};
const Athlete athletes[] = {
    {"Abbot", "Al", true, 101, "RIV", "10.80"},  {"Baird", "Ben", true, 102, "RIV", "11.10"},
    {"Caine", "Cy", true, 103, "RIV", "11.40"},  {"Drake", "Dan", true, 104, "RIV", "11.70"},
    {"Egan", "Eve", false, 105, "RIV", "5.90"},  {"Frost", "Fin", true, 201, "LAK", "10.90"},
    {"Grant", "Gus", true, 202, "LAK", "11.20"}, {"Hale", "Hal", true, 203, "LAK", "11.50"},
    {"Irwin", "Ike", true, 204, "LAK", "11.80"}, {"Jones", "Jo", false, 205, "LAK", "5.70"},
    {"Keane", "Kit", true, 301, "NOR", "11.00"}, {"Lowe", "Lou", true, 302, "NOR", "11.30"},
    {"Marsh", "Max", true, 303, "NOR", "11.60"}, {"Nolan", "Ned", true, 304, "NOR", "11.90"},
    {"Oakes", "Ola", false, 305, "NOR", "5.50"},
};
const std::pair<const char*, const char*> teams[] = {
    {"RIV", "Riverside"}, {"LAK", "Lakeside"}, {"NOR", "Northfield"}};

QAbstractButton* button(QWidget* parent, const QString& name) { return child<QAbstractButton>(parent, name); }

void tick(QWidget* parent, const QString& name, bool on = true)
{
    if (auto* box = button(parent, name); box && box->isChecked() != on)
        box->click();
}

// The row of a grid whose cells, joined, hold every one of the texts.
int rowWith(QAbstractItemView* grid, const QStringList& texts)
{
    const QAbstractItemModel* model = grid->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        QString line;
        for (int c = 0; c < model->columnCount(); ++c)
            line += model->index(r, c).data().toString() + u'|';
        if (std::all_of(texts.begin(), texts.end(), [&](const QString& t) { return line.contains(t); }))
            return r;
    }
    return -1;
}

void clickCell(QTableView* grid, int row, int column)
{
    if (!grid || row < 0)
        return;
    grid->scrollTo(grid->model()->index(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, column)).center());
    settle();
}

// Seeding, from the seeding menu: the rounds (each by texts of its row) ticked and seeded
// without questions or preview.
void seedFromMenu(shell::frmVelmora& window, ui::ScriptedPrompt& prompt, const QList<QStringList>& rounds)
{
    expect(u"frmSeedMenu"_s, [&prompt, rounds](QWidget* seeding) {
        for (const char* option : {"chkPrompt", "chkPreview", "chkAskQuestions"})
            tick(seeding, QString::fromLatin1(option), false);
        auto* grid = child<QTableView>(seeding, u"TDBGridEvt"_s);
        if (!grid)
            return;
        for (const QStringList& round : rounds) {
            const int row = rowWith(grid, round);
            check(row >= 0, u"the seeding menu lists "_s + round.join(u' '));
            clickCell(grid, row, 5);
        }
        click(seeding, u"cmdStartSeed"_s);
        const QString seeded = u"Seeding completed !\nNumber of events seeded = "_s + QString::number(rounds.size());
        check(prompt.lastText() == seeded, u"seeding: "_s + prompt.lastText());
        click(seeding, u"cmdClose"_s);
    });
    menu(window, u"mnuSeeding"_s);
    prompt.clear();
}

// The heat-grid row (from 1) of an athlete or team, 0 when the heat shown has none.
int heatRowOf(QWidget* run, const QString& name)
{
    auto* grid = child<QTableView>(run, u"TDBGridHeat"_s);
    for (int r = 0; grid && r < grid->model()->rowCount(); ++r)
        if (grid->model()->index(r, common::HeatColumn::Name).data().toString().contains(name))
            return r + 1;
    return 0;
}

// The heat's wind, typed into the wind box that Ctrl+W opens.
void typeHeatWind(QWidget* run, const QString& reading)
{
    QTest::keyClick(run, Qt::Key_W, Qt::ControlModifier);
    if (auto* wind = child<QLineEdit>(run, u"txtWind"_s)) {
        check(wind->hasFocus(), u"Ctrl+W goes to the wind box"_s);
        wind->selectAll();
        QTest::keyClicks(wind, reading);
        QTest::keyClick(wind, Qt::Key_Return);
        settle();
    }
}

// The event list's row (from 1) of an event round.
int eventRow(QWidget* run, const QStringList& texts)
{
    auto* events = child<QTableView>(run, u"TDBGridEvt"_s);
    return events ? rowWith(events, texts) + 1 : 0;
}

// Prelims and final times of the 100 m runners, by name; the long jump's marks and winds.
const std::pair<const char*, const char*> prelimTimes[] = {
    {"Abbot", "10.70"}, {"Baird", "11.05"}, {"Caine", "11.35"}, {"Drake", "11.80"}, {"Frost", "10.85"},
    {"Grant", "11.15"}, {"Hale", "11.55"},  {"Irwin", "11.90"}, {"Keane", "10.95"}, {"Lowe", "11.25"},
    {"Marsh", "11.60"}, {"Nolan", "12.00"}};
struct Jump {
    const char* name;
    const char* mark;
    const char* wind;
};
const Jump jumps[] = {{"Egan", "6.10", "2.3"}, {"Jones", "5.95", "1.1"}, {"Oakes", "5.80", "-0.4"}};

// Set-up: the three events from the events screen's editor, then the three teams.
const WalkRegistration walks{
    {u"road-setup"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         inNewEventEditor(window, [](QWidget* editor) {
             // The editor's options: gender, event, distance and rounds; the 100 m's
             // preliminaries advance by place, then by time.
             struct NewEvent {
                 const char *gender, *stroke, *distance, *rounds, *advance;
             };
             const NewEvent events[] = {{"optGender_4", "optStroke_1", "optDist_4", "optRounds_2", "Place and Time"},
                                        {"optGender_3", "optStroke_13", nullptr, "optRounds_1", nullptr},
                                        {"optGender_4", "optStroke_23", "optDist_8", "optRounds_1", nullptr}};
             int added = 0;
             for (const NewEvent& e : events) {
                 for (const char* option : {e.gender, e.stroke, e.distance, e.rounds})
                     if (option)
                         click(editor, QString::fromLatin1(option));
                 if (auto* advance = child<QComboBox>(editor, u"cboAdvance"_s); advance && e.advance)
                     advance->setCurrentIndex(advance->findText(QString::fromLatin1(e.advance)));
                 tick(editor, u"chkScore"_s);
                 click(editor, u"cmdOk"_s);
                 ++added;
                 check(text(editor, u"txtEventno"_s) == QString::number(added + 1), u"event "_s + QString::number(added) + u" is added"_s);
             }
             click(editor, u"cmdCancel"_s);
         });

         expect(u"frmTeams"_s, [](QWidget* screen) {
             QTimer::singleShot(0, screen, [screen] {
                 expect(u"frmTeamAddEdit"_s, [](QWidget* editor) {
                     for (const auto& [abbr, name] : teams) {
                         type(editor, u"txtTeamData_0"_s, QString::fromLatin1(abbr));
                         type(editor, u"txtTeamData_1"_s, QString::fromLatin1(name));
                         click(editor, u"cmdOk"_s);
                     }
                     click(editor, u"cmdCancel"_s);
                 });
                 click(screen, u"cmdAddTeam"_s);
                 click(screen, u"cmdClose"_s);
             });
         });
         menu(window, u"mnuTeams"_s);

         // Entry / Scoring Preferences: winds are recorded.
         expect(u"frmScoringPrefTab"_s, [](QWidget* prefs) {
             tick(prefs, u"chkScoring_14"_s);
             click(prefs, u"cmdOk"_s);
         });
         menu(window, u"mnuEntryScoringPref"_s);
         check(window.session().MeetSettings().record_windreadings, u"winds are recorded"_s);
         check(prompt.texts().isEmpty(), u"the set-up says nothing: "_s + prompt.texts().join(u'|'));
     }},
    // Athletes, Add: the fifteen athletes, each with the team's abbreviation, competitor number
    // and entry mark in the one individual event of their sex; then the three relays.
    {u"road-athletes"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmAthlete"_s, [](QWidget* roster) {
             expect(u"frmAthAddEdit"_s, [](QWidget* editor) {
                 QTimer::singleShot(0, editor, [editor] {
                     settle();
                     for (const Athlete& a : athletes) {
                         const QString who = QString::fromLatin1(a.last);
                         type(editor, u"txtAthData_0"_s, who);
                         type(editor, u"txtAthData_1"_s, QString::fromLatin1(a.first));
                         click(editor, a.male ? u"optMale"_s : u"optFemale"_s);
                         type(editor, u"txtAthData_5"_s, u"17"_s);
                         type(editor, u"txtAthData_17"_s, QString::number(a.compNo));
                         type(editor, u"txtTeamAbbr"_s, QString::fromLatin1(a.team));
                         settle();
                         auto* eligible = child<QTableView>(editor, u"TDBGridEntries"_s);
                         auto* entries = child<QTableView>(editor, u"TDBGridSelEntries"_s);
                         if (!eligible || !entries)
                             return;
                         const int row = rowWith(eligible, {a.male ? u"Men 100"_s : u"Women Long Jump"_s});
                         check(row >= 0, who + u" may enter the "_s + (a.male ? u"100 m"_s : u"long jump"_s));
                         clickCell(eligible, row, 1);
                         // The new entry's mark, a click away in ENTRIES.
                         check(entries->model()->rowCount() >= 1, who + u" has the entry in ENTRIES"_s);
                         clickCell(entries, 0, 1);
                         QLineEdit* mark = openCellEditor(entries);
                         check(mark != nullptr, u"the entry mark of "_s + who + u" opens for typing"_s);
                         if (mark) {
                             mark->selectAll();
                             QTest::keyClicks(mark, decimal(a.mark));
                             QTest::keyClick(mark, Qt::Key_Tab);
                             settle();
                         }
                         click(editor, u"cmdOk"_s);
                         settle();
                         check(text(editor, u"txtAthData_0"_s).trimmed().isEmpty(), who + u" is saved"_s);
                     }
                     click(editor, u"cmdCancel"_s);
                 });
             });
             QTimer::singleShot(0, roster, [roster] {
                 click(roster, u"cmdAddAth"_s);
                 click(roster, u"cmdClose"_s);
             });
         });
         menu(window, u"mnuAthlete"_s);

         // Relays, Add Relay (F3) for each team: the team chosen, relay A, its entry time.
         for (int t = 0; t < 3; ++t) {
             const QString abbr = QString::fromLatin1(teams[t].first);
             expect(u"frmRelays"_s, [](QWidget* relays) {
                 QTimer::singleShot(0, relays, [relays] {
                     auto* list = child<QTableView>(relays, u"TDBGridTeams"_s);
                     for (int i = 0; list && i < 200 && list->model()->rowCount() == 0; ++i)
                         QTest::qWait(10);
                     QTest::keyClick(relays, Qt::Key_F3);
                 });
             });
             expect(u"frmRunRaceNum"_s, [abbr](QWidget* dialog) {
                 if (auto* box = child<QComboBox>(dialog, u"cboTeam"_s)) {
                     int found = -1;
                     for (int i = 0; i < box->count(); ++i)
                         if (box->itemText(i).contains(abbr))
                             found = i;
                     check(found >= 0, u"the team prompt offers "_s + abbr);
                     box->setCurrentIndex(found);
                 }
                 click(dialog, u"cmdOk"_s);
             });
             expect(u"frmRelLtr"_s, [](QWidget* letter) { click(letter, u"cmdOk"_s); });
             expect(u"frmRelays"_s, [t](QWidget* relays) {
                 settle();
                 auto* grid = child<QTableView>(relays, u"TDBGridRelEntries"_s);
                 auto* editor = grid ? grid->findChild<QLineEdit*>(u"relayEditor"_s) : nullptr;
                 check(editor != nullptr, u"the new relay's entry time opens for typing"_s);
                 if (editor) {
                     editor->setText(decimal(t == 0 ? "42.50" : t == 1 ? "43.00" : "43.50"));
                     editor->setModified(true);
                     QTest::keyClick(editor, Qt::Key_Return);
                 }
                 settle();
                 click(relays, u"cmdClose"_s);
             });
             menu(window, u"mnuRelays"_s);
         }
         check(prompt.texts().isEmpty(), u"the entries say nothing: "_s + prompt.texts().join(u'|'));
     }},
    // Seeding: the 100 m preliminaries, the long jump and the relay seeded from the seeding
    // menu; the relays' legs named on the run screen; the heat sheet printed into a PDF.
    {u"road-seed"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         seedFromMenu(window, prompt, {{u"Men 100"_s, u"|P|"_s}, {u"Long Jump"_s}, {u"Relay"_s}});
         prompt.clear();

         expect(u"frmRun"_s, [](QWidget* run) {
             QTimer::singleShot(0, run, [run] {
                 auto* events = child<QTableView>(run, u"TDBGridEvt"_s);
                 if (!events)
                     return;
                 chooseEventRow(run, rowWith(events, {u"Relay"_s}) + 1);
                 check(heatCaption(run).contains(u"Relay"_s), u"the relay opens: "_s + heatCaption(run));
                 expect(u"frmRelayNames"_s, [](QWidget* dialog) {
                     QTimer::singleShot(0, dialog, [dialog] {
                         settle();
                         auto* relays = child<QTableView>(dialog, u"TDBGridRelEntries"_s);
                         auto* legs = child<QTableView>(dialog, u"TDBGridPreFinNames"_s);
                         if (!relays || !legs)
                             return;
                         for (int t = 0; t < 3; ++t) {
                             const QString team = QString::fromLatin1(teams[t].second);
                             clickCell(relays, rowWith(relays, {team}), common::HeatColumn::Name);
                             QTest::keyClick(legs, Qt::Key_F6);
                             settle();
                             for (int leg = 1; leg <= 4; ++leg) {
                                 QLineEdit* number = legs->findChild<QLineEdit*>(u"legEditor"_s);
                                 for (QLineEdit* e : legs->findChildren<QLineEdit*>(u"legEditor"_s))
                                     number = e->isVisible() ? e : number;
                                 check(number != nullptr, team + u"'s leg "_s + QString::number(leg) + u" opens"_s);
                                 if (!number)
                                     break;
                                 QTest::keyClicks(number, QString::number((t + 1) * 100 + leg));
                                 QTest::keyClick(number, Qt::Key_Return);
                                 settle();
                             }
                         }
                         if (dialog->isVisible())
                             click(dialog, u"cmdClose"_s);
                     });
                 });
                 click(run, u"cmdRelayNames"_s);
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);

         expect(u"frmRptMeetProg"_s, [&prompt](QWidget* form) {
             auto* grid = child<QTableView>(form, u"TDBGridEvt"_s);
             if (!grid)
                 return;
             for (int r = 0; r < grid->model()->rowCount(); ++r)
                 clickCell(grid, r, 0);
             click(form, u"optColumn0"_s);
             check(text(form, u"txtNumRelNames"_s) == u"4"_s, u"four relay names are asked for"_s);
             printPreviewTo(outPath(u"heatsheet.pdf"_s));
             QTimer::singleShot(0, form, [form, &prompt] {
                 click(form, u"cmdCreateReport"_s);
                 check(prompt.texts().isEmpty(), u"the meet program said nothing: "_s + prompt.texts().join(u'|'));
                 click(form, u"cmdClose"_s);
             });
         });
         menu(window, u"mnuRptMeetProgram"_s);
     }},
    // The run screen: the 100 m preliminaries typed heat by heat with their winds and their
    // qualifiers chosen, the long jump's marks with their winds and the relay's times; the
    // long jump and the relay scored; then the 100 m final seeded from the seeding menu.
    {u"road-run"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [](QWidget* run) {
             // Each window the run screen opens is expected just before the key that opens it.
             QTimer::singleShot(0, run, [run] {
                 chooseEventRow(run, eventRow(run, {u"Men 100"_s}));
                 check(heatCaption(run).contains(u"1  of  2"_s), u"the prelims open at heat 1: "_s + heatCaption(run));
                 for (int heat = 1; heat <= 2; ++heat) {
                     for (const auto& [name, time] : prelimTimes)
                         if (const int row = heatRowOf(run, QString::fromLatin1(name)))
                             typeResult(run, row, decimal(time));
                     typeHeatWind(run, decimal(heat == 1 ? "1.2" : "-0.4"));
                     if (heat == 1)
                         click(run, u"cmdNextHeat"_s);
                 }
                 // The first three of each heat and the next two fastest go on.
                 expect(u"frmAdvFormula2"_s, [](QWidget* dialog) {
                     int choice = 0;
                     for (int c = 1; c <= 12 && choice == 0; ++c)
                         if (auto* line = dialog->findChild<QLabel*>(u"lblFormulas_%1"_s.arg(c));
                             line && line->text().contains(QRegularExpression(u"Top 3\\b.*\\b2\\b"_s)))
                             choice = c;
                     check(choice > 0, u"a formula takes the first three of each heat and the next two"_s);
                     type(dialog, u"txtSelection"_s, QString::number(choice));
                     click(dialog, u"cmdOk"_s);
                 });
                 click(run, u"cmdAdvancerFormula"_s);
                 printPreviewTo(outPath(u"list-100-prelims.pdf"_s));
                 click(run, u"cmdList"_s);

                 chooseEventRow(run, eventRow(run, {u"Long Jump"_s}));
                 check(heatCaption(run).contains(u"Long Jump"_s), u"the long jump opens: "_s + heatCaption(run));
                 for (const Jump& jump : jumps) {
                     const int row = heatRowOf(run, QString::fromLatin1(jump.name));
                     check(row > 0, QString::fromLatin1(jump.name) + u" is in the flight"_s);
                     typeResult(run, row, decimal(jump.mark));
                     typeHeatCell(run, row, common::HeatColumn::Wind, decimal(jump.wind));
                 }
                 printPreviewTo(outPath(u"scored-longjump.pdf"_s));
                 click(run, u"cmdScore"_s);
                 settle();

                 chooseEventRow(run, eventRow(run, {u"Relay"_s}));
                 check(heatCaption(run).contains(u"Relay"_s), u"the relay opens: "_s + heatCaption(run));
                 const std::pair<const char*, const char*> relayTimes[] = {
                     {"Riverside", "42.10"}, {"Lakeside", "42.60"}, {"Northfield", "43.20"}};
                 for (const auto& [team, time] : relayTimes)
                     if (const int row = heatRowOf(run, QString::fromLatin1(team)))
                         typeResult(run, row, decimal(time));
                 printPreviewTo(outPath(u"scored-relay.pdf"_s));
                 click(run, u"cmdScore"_s);
                 settle();
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
         check(prompt.texts().isEmpty(), u"the run says nothing: "_s + prompt.texts().join(u'|'));
         prompt.clear();

         seedFromMenu(window, prompt, {{u"Men 100"_s, u"|F|"_s}});
     }},
    // The 100 m final run and scored; List on each round of the meet; the final's award
    // labels; then the Results report of every round from the Reports menu.
    {u"road-final"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [](QWidget* run) {
             QTimer::singleShot(0, run, [run] {
                 chooseEventRow(run, eventRow(run, {u"Men 100"_s, u"|F|"_s}));
                 check(heatCaption(run).contains(u"Finals"_s), u"the final opens: "_s + heatCaption(run));
                 const std::pair<const char*, const char*> finalTimes[] = {
                     {"Abbot", "10.60"}, {"Frost", "10.75"}, {"Keane", "10.90"}, {"Baird", "11.00"},
                     {"Grant", "11.10"}, {"Lowe", "11.20"},  {"Caine", "11.30"}, {"Hale", "11.45"}};
                 for (const auto& [name, time] : finalTimes) {
                     const int row = heatRowOf(run, QString::fromLatin1(name));
                     check(row > 0, QString::fromLatin1(name) + u" runs the final"_s);
                     if (row > 0)
                         typeResult(run, row, decimal(time));
                 }
                 typeHeatWind(run, decimal("0.0"));
                 printPreviewTo(outPath(u"scored-100-final.pdf"_s));
                 click(run, u"cmdScore"_s);
                 settle();
                 // The award labels of the final, on a machine without a printer.
                 printPreviewTo(outPath(u"awards.pdf"_s));
                 click(run, u"cmdAwards"_s);
                 settle();

                 const std::pair<QStringList, const char*> rounds[] = {
                     {{u"Men 100"_s, u"|P|"_s}, "list-100-prelims-again.pdf"},
                     {{u"Men 100"_s, u"|F|"_s}, "list-100-final.pdf"},
                     {{u"Long Jump"_s}, "list-longjump.pdf"},
                     {{u"Relay"_s}, "list-relay.pdf"}};
                 for (const auto& [round, pdf] : rounds) {
                     chooseEventRow(run, eventRow(run, round));
                     printPreviewTo(outPath(QString::fromLatin1(pdf)));
                     click(run, u"cmdList"_s);
                     settle();
                 }
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
         check(prompt.texts().isEmpty(), u"the final says nothing: "_s + prompt.texts().join(u'|'));

         expect(u"frmRptResults"_s, [&prompt](QWidget* form) {
             auto* grid = child<QTableView>(form, u"TDBGridEvt"_s);
             check(grid && grid->model()->rowCount() == 4, u"the four rounds are offered"_s);
             for (int r = 0; grid && r < grid->model()->rowCount(); ++r)
                 clickCell(grid, r, 4);
             click(form, u"optColumn6"_s);
             click(form, u"optFormat1"_s); // in event number order, each event under its number
             if (auto* names = child<QLineEdit>(form, u"txtNumRelNames"_s); names && names->text().trimmed() == u"0"_s)
                 type(form, u"txtNumRelNames"_s, u"4"_s);
             printPreviewTo(outPath(u"results.pdf"_s));
             QTimer::singleShot(0, form, [form, &prompt] {
                 click(form, u"cmdCreateReport"_s);
                 check(prompt.texts().isEmpty(), u"the results report said nothing: "_s + prompt.texts().join(u'|'));
                 click(form, u"cmdClose"_s);
             });
         });
         menu(window, u"mnuRptResults"_s);
     }},
    // Labels, Award Labels: the 100 m final's labels from the Labels screen, the round alone ticked,
    // on the stock and award type the run screen's Awards used.
    {u"road-labels"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmLabelAward"_s, [&prompt](QWidget* form) {
             QTimer::singleShot(0, form, [form, &prompt] {
                 check(form->windowTitle() == u"Award Labels"_s, u"the label screen opens for award labels"_s);
                 for (const char* option : {"optLabelType0", "optAwardType0", "optSortBy0"})
                     click(form, QString::fromLatin1(option));
                 auto* grid = child<QTableView>(form, u"TDBGridEvt"_s);
                 const int row = grid ? rowWith(grid, {u"Men 100"_s, u"|F|"_s}) : -1;
                 check(row >= 0, u"the label screen lists the 100 m final"_s);
                 clickCell(grid, row, 0);
                 printPreviewTo(outPath(u"labels-100-final.pdf"_s));
                 click(form, u"cmdCreateReport"_s);
                 check(prompt.texts().isEmpty(), u"the labels said nothing: "_s + prompt.texts().join(u'|'));
                 click(form, u"cmdClose"_s);
             });
         });
         menu(window, u"mnuLabelAward"_s);
     }},
};

class MainRoad : public EndToEnd {
protected:
    db::Database openMeet() const { return db::Database::open(meet(), db::OpenMode::ReadOnly); }
    QString printout(const char* name) const { return pdfText(QDir(out()).filePath(QString::fromLatin1(name))); }
};

// Where each of the patterns is first found in the text, each after the one before; a
// pattern not found (or found only before the one before) fails with the text shown.
void expectInOrder(const QString& text, const QStringList& patterns, const char* printout)
{
    qsizetype from = 0;
    for (const QString& pattern : patterns) {
        const QRegularExpressionMatch m = QRegularExpression(pattern, QRegularExpression::MultilineOption).match(text, from);
        EXPECT_TRUE(m.hasMatch()) << printout << ": \"" << pattern.toStdString() << "\" in its place:\n"
                                  << text.toStdString();
        if (!m.hasMatch())
            return;
        from = m.capturedEnd();
    }
}

// The qualifier mark beside each 100 m runner's preliminary time, one "Name mark" a runner,
// "-" for none; a runner marked one way in one block and another way in the next shows twice.
QString qualifierMarks(const QString& text)
{
    static const QRegularExpression line(u"^\\s*\\d+\\s+([A-Z][a-z]+), [A-Z][a-z]+\\s.*\\d[.,]\\d\\d ?([Qq]?)(?:\\s|$)"_s,
                                         QRegularExpression::MultilineOption);
    QStringList marks;
    for (auto it = line.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        marks << m.captured(1) + u' ' + (m.captured(2).isEmpty() ? u"-"_s : m.captured(2));
    }
    marks.removeDuplicates();
    marks.sort();
    return marks.join(u", "_s);
}

// Winds print signed: a one-decimal number with no sign before it is a wind printed unsigned
// (marks and times have two decimals, dates no comma).
QString unsignedWinds(const QString& text)
{
    static const QRegularExpression bare(u"(?<![-+\\d.,])\\d[.,]\\d(?![\\d.,])"_s);
    QStringList found;
    for (auto it = bare.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    return found.join(u' ');
}

// The first three of each heat and the next two fastest.
const QString prelimMarks = u"Abbot Q, Baird Q, Caine q, Drake -, Frost Q, Grant Q, "_s
                            u"Hale q, Irwin -, Keane Q, Lowe Q, Marsh -, Nolan -"_s;

TEST_F(MainRoad, ASmallMeetFromItsSetUpToItsResultsAndAwards)
{
    const Locale& locale = dayFirstComma;
    ASSERT_TRUE(run(u"first"_s, locale));
    ASSERT_TRUE(run(u"road-setup"_s, locale));
    ASSERT_TRUE(run(u"road-athletes"_s, locale));
    {
        // Team standings after each event, women's and men's apart: settings of the report
        // preferences, a screen not built yet.
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        file.execute(u"UPDATE Meet SET Scores_afterevt = ?, useeventsex_teamscore = ?"_s, {true, true});
    }
    ASSERT_TRUE(run(u"road-seed"_s, locale));
    ASSERT_TRUE(run(u"road-run"_s, locale));
    ASSERT_TRUE(run(u"road-final"_s, locale));
    ASSERT_TRUE(run(u"road-labels"_s, locale));
    {
        db::Database file = openMeet();
        QStringList events;
        for (const db::Row& e : file.select(u"SELECT Event_no, Ind_rel, Event_sex, Event_stroke, Event_dist, "
                                            "Event_rounds, Score_event FROM Event ORDER BY Event_no"_s))
            events << QStringList{e.text(u"Event_no"_s), e.text(u"Ind_rel"_s), e.text(u"Event_sex"_s),
                                  e.text(u"Event_stroke"_s), QString::number(e.toDouble(u"Event_dist"_s)),
                                  e.text(u"Event_rounds"_s), e.toBool(u"Score_event"_s) ? u"scored"_s : u"-"_s}
                          .join(u' ');
        EXPECT_EQ(events, (QStringList{u"1 I M A 100 2 scored"_s, u"2 I W M 0 1 scored"_s, u"3 R M W 400 1 scored"_s}));
        QStringList names;
        for (const db::Row& t : file.select(u"SELECT Team_abbr FROM Team ORDER BY Team_abbr"_s))
            names << t.text(u"Team_abbr"_s).trimmed();
        EXPECT_EQ(names.join(u' '), u"LAK NOR RIV UNA"_s); // and the new meet's unattached
        QStringList entered;
        for (const db::Row& r : file.select(u"SELECT a.Last_name, a.Comp_no, t.Team_abbr, v.Event_no, n.ConvSeed_time "
                                            "FROM Entry n JOIN Athlete a ON a.Ath_no = n.Ath_no "
                                            "JOIN Team t ON t.Team_no = a.Team_no JOIN Event v ON v.Event_ptr = n.Event_ptr "
                                            "ORDER BY a.Comp_no"_s))
            entered << r.text(u"Last_name"_s).trimmed() + u" "_s + r.text(u"Comp_no"_s) + u" "_s
                           + r.text(u"Team_abbr"_s).trimmed() + u" "_s + r.text(u"Event_no"_s) + u" "_s
                           + QString::number(r.toDouble(u"ConvSeed_time"_s), 'f', 2);
        ASSERT_EQ(entered.size(), 15) << entered.join(u'\n').toStdString();
        EXPECT_EQ(entered.first(), u"Abbot 101 RIV 1 10.80"_s);
        EXPECT_EQ(entered.last(), u"Oakes 305 NOR 2 5.50"_s);
        EXPECT_EQ(file.selectFirst(u"SELECT COUNT(*) AS n FROM Relay"_s)->toInt(u"n"_s), 3);
        EXPECT_EQ(file.selectFirst(u"SELECT COUNT(*) AS n FROM RelayNames"_s)->toInt(u"n"_s), 12);
        const auto dash = file.selectFirst(u"SELECT Adv_How, Top_no1, Next_Best1 FROM Event WHERE Event_no = 1"_s);
        EXPECT_EQ(dash->text(u"Adv_How"_s) + dash->text(u"Top_no1"_s) + dash->text(u"Next_Best1"_s), u"232"_s)
            << "place and time, the first three and the next two";
    }
    // The printouts, kept for a look when asked for.
    if (const QString keep = qEnvironmentVariable("VELMORA_KEEP_PDF"); !keep.isEmpty()) {
        QDir().mkpath(keep);
        for (const QString& pdf : QDir(out()).entryList({u"*.pdf"_s}))
            QFile::copy(QDir(out()).filePath(pdf), QDir(keep).filePath(pdf));
    }

    // The heat sheet: each event under its number and title, its heats or flight; each relay
    // with its letter and its four legs by competitor number (lanes are drawn).
    const QString heatSheet = printout("heatsheet.pdf");
    expectInOrder(heatSheet,
                  {u"Event 1\\s+Men 100 Meter Dash"_s, u"Heat 1 of 2\\s+Prelims"_s, u"Abbot, Al\\s+Riverside\\s+10,80"_s,
                   u"Heat 2 of 2\\s+Prelims"_s, u"Frost, Fin\\s+Lakeside\\s+10,90"_s, u"Event 2\\s+Women Long Jump"_s,
                   u"Flight 1 of 1\\s+Finals"_s, u"Egan, Eve\\s+Riverside\\s+5,90m"_s,
                   u"Event 3\\s+Men 4x100 Meter Relay"_s, u"Heat 1 of 1\\s+Timed Finals"_s, u"Comp# Team\\s+Relay\\s+Seed"_s},
                  "heatsheet.pdf");
    for (const QString& relayLines :
         {u"Riverside\\s+A\\s+42,50\\s+1\\) 101 Abbot, Al\\s+2\\) 102 Baird, Ben\\s+3\\) 103 Caine, Cy\\s+4\\) 104 Drake, Dan"_s,
          u"Lakeside\\s+A\\s+43,00\\s+1\\) 201 Frost, Fin\\s+2\\) 202 Grant, Gus\\s+3\\) 203 Hale, Hal\\s+4\\) 204 Irwin, Ike"_s,
          u"Northfield\\s+A\\s+43,50\\s+1\\) 301 Keane, Kit\\s+2\\) 302 Lowe, Lou\\s+3\\) 303 Marsh, Max\\s+4\\) 304 Nolan, Ned"_s})
        expectInOrder(heatSheet, {u"Event 3\\s+Men 4x100 Meter Relay"_s, relayLines}, "heatsheet.pdf");

    // The preliminaries' list: each heat with its wind, then the round; Q and q on exactly the
    // eight who run the final, in both blocks and again when listed after the final.
    for (const char* list : {"list-100-prelims.pdf", "list-100-prelims-again.pdf"}) {
        const QString text = printout(list);
        expectInOrder(text,
                      {u"^Event 1\\s+Men 100 Meter Dash"_s, u"^Heat 1\\s+Wind: \\+1,2"_s, u"Abbot, Al.*10,70Q"_s,
                       u"^Heat 2\\s+Wind: -0,4"_s, u"Caine, Cy.*11,35q"_s, u"^Event 1\\s+Men 100 Meter Dash"_s,
                       u"^Preliminaries"_s, u"Abbot, Al.*10,70Q \\+1,2"_s},
                      list);
        EXPECT_EQ(qualifierMarks(text).toStdString(), prelimMarks.toStdString()) << list << ":\n" << text.toStdString();
        EXPECT_EQ(unsignedWinds(text).toStdString(), "") << list;
    }

    // Score Event prints the event scored, with its points and the standings of its own sex:
    // the women's after the long jump as the men's after the relay and the final.
    const QString jump = printout("scored-longjump.pdf");
    expectInOrder(jump,
                  {u"^Event 2\\s+Women Long Jump"_s, u"Finals\\s+Wind\\s+Points"_s,
                   u"1 Egan, Eve\\s+Riverside\\s+6,10mw \\+2,3\\s+10"_s, u"2 Jones, Jo\\s+Lakeside\\s+5,95m \\+1,1\\s+8"_s,
                   u"3 Oakes, Ola\\s+Northfield\\s+5,80m -0,4\\s+6"_s, u"Women - Team Rankings - 1 Events Scored"_s,
                   u"1\\) Riverside\\s+10\\s+2\\) Lakeside\\s+8"_s, u"3\\) Northfield\\s+6"_s},
                  "scored-longjump.pdf");
    EXPECT_FALSE(jump.contains(u"100 Meter"_s) || jump.contains(u"Men - "_s)) << jump.toStdString();

    const QString relay = printout("scored-relay.pdf");
    expectInOrder(relay,
                  {u"^Event 3\\s+Men 4x100 Meter Relay"_s, u"Finals\\s+Points"_s, u"1 Riverside 'A'\\s+42,10\\s+10"_s,
                   u"1\\) Abbot, Al\\s+2\\) Baird, Ben"_s, u"3\\) Caine, Cy\\s+4\\) Drake, Dan"_s,
                   u"2 Lakeside 'A'\\s+42,60\\s+8"_s, u"3 Northfield 'A'\\s+43,20\\s+6"_s,
                   u"3\\) Marsh, Max\\s+4\\) Nolan, Ned"_s, u"Men - Team Rankings - 1 Events Scored"_s,
                   u"1\\) Riverside\\s+10\\s+2\\) Lakeside\\s+8"_s},
                  "scored-relay.pdf");
    EXPECT_FALSE(relay.contains(u"Long Jump"_s) || relay.contains(u"Women"_s)) << relay.toStdString();

    const QString final = printout("scored-100-final.pdf");
    expectInOrder(final,
                  {u"^Event 1\\s+Men 100 Meter Dash"_s, u"Prelims\\s+Finals\\s+Wind\\s+Points"_s, u"^Finals"_s,
                   u"1 Abbot, Al\\s+Riverside\\s+10,70\\S*\\s+10,60 \\+0,0\\s+10"_s,
                   u"8 Hale, Hal\\s+Lakeside\\s+11,55\\S*\\s+11,45 \\+0,0\\s+1"_s, u"^Preliminaries"_s,
                   u"9 Marsh, Max\\s+Northfield\\s+11,60"_s, u"Men - Team Rankings - 2 Events Scored"_s,
                   u"1\\) Riverside\\s+27\\s+2\\) Lakeside\\s+21"_s, u"3\\) Northfield\\s+15"_s},
                  "scored-100-final.pdf");

    // List on the final, the long jump and the relay: the same heading and marks, no points.
    expectInOrder(printout("list-100-final.pdf"),
                  {u"^Event 1\\s+Men 100 Meter Dash"_s, u"^Finals"_s, u"1 Abbot, Al.*10,60 \\+0,0$"_s},
                  "list-100-final.pdf");
    expectInOrder(printout("list-longjump.pdf"),
                  {u"^Event 2\\s+Women Long Jump"_s, u"1 Egan, Eve.*6,10mw \\+2,3$"_s}, "list-longjump.pdf");
    expectInOrder(printout("list-relay.pdf"),
                  {u"^Event 3\\s+Men 4x100 Meter Relay"_s, u"1 Riverside 'A'\\s+42,10$"_s,
                   u"1\\) Abbot, Al\\s+2\\) Baird, Ben"_s},
                  "list-relay.pdf");
    for (const char* pdf : {"scored-longjump.pdf", "scored-relay.pdf", "scored-100-final.pdf", "list-100-final.pdf",
                            "list-longjump.pdf", "list-relay.pdf"})
        EXPECT_EQ(unsignedWinds(printout(pdf)).toStdString(), "") << pdf;

    // The award labels of the final: a label for each of its eight places.
    const QString awards = printout("awards.pdf");
    EXPECT_EQ(awards.count(u"Place:"_s), 8) << awards.toStdString();
    expectInOrder(awards,
                  {u"Place: 1st\\s+Time: 10,60"_s, u"#1\\s+Men 100 Meter Dash"_s, u"Abbot, Al"_s, u"Riverside"_s,
                   u"Place: 8th\\s+Time: 11,45"_s, u"Hale, Hal"_s, u"Lakeside"_s},
                  "awards.pdf");
    // The same final's labels from the Labels screen are the run screen's, label for label.
    EXPECT_EQ(printout("labels-100-final.pdf").toStdString(), awards.toStdString());

    // The Results report of the four rounds, in event order: each round under its event's
    // title, qualifiers marked, winds signed, the relays with letter and legs, and the women's
    // and the men's standings.
    const QString results = printout("results.pdf");
    expectInOrder(results,
                  {u"^Event 1\\s+Men 100 Meter Dash"_s, u"^Preliminaries"_s, u"1 Abbot, Al.*10,80\\s+10,70 Q\\s+\\+1,2"_s,
                   u"^Event 1\\s+Men 100 Meter Dash"_s, u"^Finals"_s, u"1 Abbot, Al.*10,70\\s+10,60\\s+\\+0,0\\s+10"_s,
                   u"^Event 2\\s+Women Long Jump"_s, u"1 Egan, Eve.*5,90m\\s+6,10mw\\s+\\+2,3\\s+10"_s,
                   u"3 Oakes, Ola.*5,50m\\s+5,80m\\s+-0,4\\s+6"_s, u"^Event 3\\s+Men 4x100 Meter Relay"_s,
                   u"Team\\s+Relay"_s, u"1 Riverside\\s+A\\s+42,50\\s+42,10\\s+10"_s,
                   u"1\\) Abbot, Al\\s+2\\) Baird, Ben\\s+3\\) Caine, Cy\\s+4\\) Drake, Dan"_s,
                   u"3 Northfield\\s+A\\s+43,50\\s+43,20\\s+6"_s, u"Women - Team Rankings - 1 Events Scored"_s,
                   u"1\\) Riverside\\s+10\\s+2\\) Lakeside\\s+8"_s, u"Men - Team Rankings - 2 Events Scored"_s,
                   u"1\\) Riverside\\s+27\\s+2\\) Lakeside\\s+21"_s, u"3\\) Northfield\\s+15"_s},
                  "results.pdf");
    const qsizetype finals = results.indexOf(QRegularExpression(u"^Finals"_s, QRegularExpression::MultilineOption));
    EXPECT_EQ(qualifierMarks(results.left(finals)).toStdString(), prelimMarks.toStdString()) << results.toStdString();
    EXPECT_EQ(unsignedWinds(results).toStdString(), "");
}

} // namespace
} // namespace velmora::test
