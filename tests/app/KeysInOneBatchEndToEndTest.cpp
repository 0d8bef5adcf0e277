// Keys that reach the program in one batch, as on a loaded computer: an official types row after
// row at pace on a real X display while the program is held up (its own thread waits for the
// display's typing to end), and the keys then come all at once. Each key keeps to the row and
// field it was typed for, and the rows the screen stores are read back from the meet.
#include "RealDisplay.h"

#include "records/RecordsGrid.h"
#include "setup/SessionSchedule.h"
#include "setup/TimeStandards.h"

#include <QMessageBox>

namespace velmora::test {
namespace {

// The race's finishers as typed into Enter Ranks, each ended with Enter.
const QStringList finishers{u"101"_s, u"102"_s, u"103"_s, u"104"_s};
// Their times as typed into Enter Times.
const QStringList finishTimes{u"18:05.2"_s, u"18:07.4"_s, u"18:09.9"_s, u"18:15.3"_s};

QString eachWithEnter(const QStringList& values) { return values.join(u'\r') + u'\r'; }

// Enter Ranks or Enter Times (`list`) of the module, the keys typed in one batch into its first
// cell, then Save and Close.
Walk chuteListWalk(bool ranks, const QString& keys)
{
    return [ranks, keys](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
        check(becomesActive(&window), u"the main window is active once the Log-In window has closed"_s);
        inModule(window, [ranks, keys, &prompt](QWidget* module) {
            const ChuteListTyping typing = [keys, &prompt](const QPointer<QWidget>& list, const QPointer<QTableView>& grid) {
                check(becomesActive(list), u"the list has the keyboard"_s);
                workingIn() = list;
                typeInOneBatch(list, {{grid, keyNames(keys)}}, [list, &prompt] {
                    click(list, u"cmdSave"_s);
                    click(list, u"cmdClose"_s);
                    check(prompt.texts().isEmpty(), u"the list said nothing: "_s + prompt.texts().join(u'|'));
                    workingIn() = nullptr;
                });
            };
            if (ranks)
                expectEnterRanks(typing);
            else
                expectEnterTimes(typing);
            trigger(module, ranks ? u"mnuRanks"_s : u"mnuTimes"_s);
            trigger(module, u"mnuClose"_s);
        });
    };
}

// The middle of a grid's cell (row and column from 0), where an official clicks it.
// In `dialog` once it has the keyboard: its grid `gridName` clicked at `row` and `column` and
// `keys` typed in one batch; then `button`, the dialog having said nothing.
void typeIntoGrid(QWidget* dialog, ui::ScriptedPrompt& prompt, const QString& gridName, int row, int column,
                  const QString& keys, const QString& button)
{
    check(becomesActive(dialog), dialog->objectName() + u" has the keyboard"_s);
    auto* grid = child<QTableView>(dialog, gridName);
    if (!grid)
        return;
    workingIn() = dialog;
    typeInOneBatch(dialog, {{grid->viewport(), keyNames(keys), cellMiddle(grid, row, column)}}, [dialog, button, &prompt] {
        check(prompt.texts().isEmpty(), dialog->objectName() + u" said nothing: "_s + prompt.texts().join(u'|'));
        workingIn() = nullptr;
        click(dialog, button);
    });
}

// A cell typed again after the batch: where it is clicked, and what is typed there.
struct Retyped {
    int row = 0;
    int column = 0;
    QString keys; // none: nothing typed again
};

// As typeIntoGrid, with one value among the keys refused with `refusal`: the message is answered
// on the display once looked at, and the keys typed on past it go on where they were typed for.
// Then `again` is clicked and typed, and `button` pressed, the dialog having said only that.
void typeIntoGridPastARefusal(QWidget* dialog, ui::ScriptedPrompt& prompt, const QString& gridName, int row,
                              int column, const QString& keys, const QString& refusal, const Retyped& again,
                              const QString& button)
{
    check(becomesActive(dialog), dialog->objectName() + u" has the keyboard"_s);
    const QPointer<QTableView> grid = child<QTableView>(dialog, gridName);
    if (!grid)
        return;
    workingIn() = dialog;
    expected().push_back({refusal,
                          [refusal](QWidget* w) {
                              const auto* box = qobject_cast<QMessageBox*>(w);
                              return box && box->text() == refusal;
                          },
                          [dialog](QWidget*) { answerOnDisplay(dialog, [] {}); }});
    const auto finish = [dialog, refusal, button, &prompt] {
        check(prompt.texts() == QStringList{refusal}, dialog->objectName() + u" said: "_s + prompt.texts().join(u'|'));
        workingIn() = nullptr;
        click(dialog, button);
    };
    typeInOneBatch(dialog, {{grid->viewport(), keyNames(keys), cellMiddle(grid, row, column)}}, [=] {
        const auto answered = [] {
            return expected().empty() && !qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        };
        onceItHolds(dialog, u"the refusal was answered"_s, answered, [=] {
            // The keys held behind it gone on.
            QTimer::singleShot(800, dialog, [=] {
                if (again.keys.isEmpty() || !grid) {
                    finish();
                    return;
                }
                typeInOneBatch(dialog, {{grid->viewport(), keyNames(again.keys), cellMiddle(grid, again.row, again.column)}},
                               finish);
            });
        });
    });
}

// Athletes, Add Athletes: `typing` in the editor once it has the keyboard, then Cancel.
Walk athleteEditorWalk(std::function<QList<OnDisplay>(QWidget* editor)> typing)
{
    return [typing](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
        check(becomesActive(&window), u"the main window is active once the Log-In window has closed"_s);
        inNewAthleteEditor(window, [typing, &prompt](QWidget* editor) {
            check(becomesActive(editor), u"the editor has the keyboard"_s);
            workingIn() = editor;
            typeInOneBatch(editor, typing(editor), [editor, &prompt] {
                check(prompt.texts().isEmpty(), u"the editor said nothing: "_s + prompt.texts().join(u'|'));
                workingIn() = nullptr;
                click(editor, u"cmdCancel"_s);
            });
        });
    };
}

// Two athletes, each with Enter after the gender: the form stores one and is cleared for the next.
QList<OnDisplay> twoAthletes(QWidget* editor)
{
    return {{editor, keyNames(u"Ames\tPat\tq\tf\rBest\tLee\tr\tm\r"_s)}};
}

// An athlete's names and gender, then her last name clicked and typed again, and Enter.
QList<OnDisplay> lastNameRetyped(QWidget* editor)
{
    QWidget* lastName = editor->focusWidget();
    if (!lastName)
        return {};
    return {{editor, keyNames(u"Ames\tPat\tq\tf"_s)}, {lastName, keyNames(u"Best\r"_s), lastName->rect().center()}};
}

// An athlete's names and gender, then her first ENTRIES cell clicked: the event numbers and their
// marks with Tab between them, and Enter after the last mark (OK).
QList<OnDisplay> athleteWithEntries(QWidget* editor)
{
    auto* entries = child<QTableView>(editor, u"TDBGridSelEntries"_s);
    if (!entries)
        return {};
    return {{editor, keyNames(u"Ames\tPat\tq\tf"_s)},
            {entries->viewport(), keyNames(u"1\t12.5\t2\t25.1\r"_s), cellMiddle(entries, 0, 0)}};
}

// Athletes: the first event's box ticked with a click and its mark typed with Enter at once, then
// the second's; Close.
void rosterEntriesWalk(shell::frmVelmora& window, ui::ScriptedPrompt& prompt)
{
    check(becomesActive(&window), u"the main window is active once the Log-In window has closed"_s);
    expect(u"frmAthlete"_s, [&prompt](QWidget* roster) {
        QTimer::singleShot(0, roster, [roster, &prompt] {
            settle();
            check(becomesActive(roster), u"the athletes screen has the keyboard"_s);
            auto* boxes = child<QTableView>(roster, u"TDBGridEntries_0"_s);
            if (!boxes)
                return;
            workingIn() = roster;
            typeInOneBatch(roster,
                           {{boxes->viewport(), keyNames(u"12.5\r"_s), cellMiddle(boxes, 0, 2)},
                            {boxes->viewport(), keyNames(u"25.1\r"_s), cellMiddle(boxes, 1, 2)}},
                           [roster, &prompt] {
                               check(prompt.texts().isEmpty(), u"the entries said nothing: "_s + prompt.texts().join(u'|'));
                               workingIn() = nullptr;
                               click(roster, u"cmdClose"_s);
                           });
        });
    });
    menu(window, u"mnuAthlete"_s);
}

// Teams, Add: two teams, each abbreviation, Tab, name and Enter; Cancel and Close.
void teamsWalk(shell::frmVelmora& window, ui::ScriptedPrompt& prompt)
{
    check(becomesActive(&window), u"the main window is active once the Log-In window has closed"_s);
    expect(u"frmTeams"_s, [&prompt](QWidget* teams) {
        QTimer::singleShot(0, teams, [teams, &prompt] {
            expect(u"frmTeamAddEdit"_s, [&prompt](QWidget* editor) {
                QTimer::singleShot(0, editor, [editor, &prompt] {
                    check(becomesActive(editor), u"the team editor has the keyboard"_s);
                    workingIn() = editor;
                    typeInOneBatch(editor, {{editor, keyNames(u"RVR\tRiverside\rLAK\tLakeside\r"_s)}}, [editor, &prompt] {
                        check(prompt.texts().isEmpty(), u"the editor said nothing: "_s + prompt.texts().join(u'|'));
                        workingIn() = nullptr;
                        click(editor, u"cmdCancel"_s);
                    });
                });
            });
            click(teams, u"cmdAddTeam"_s);
            click(teams, u"cmdClose"_s);
        });
    });
    menu(window, u"mnuTeams"_s);
}

// Seeding, Preview or Adjust: the one round's heat, the first row's Row cell clicked, then row
// 3 typed with Enter and, on the row it moved to, row 2 with Enter; Accept.
void seedPreviewWalk(shell::frmVelmora& window, ui::ScriptedPrompt& prompt)
{
    check(becomesActive(&window), u"the main window is active once the Log-In window has closed"_s);
    expect(u"frmSeedMenu"_s, [&prompt](QWidget* seeding) {
        expect(u"frmSeedPreview"_s, [&prompt](QWidget* preview) {
            QTimer::singleShot(0, preview, [preview, &prompt] {
                typeIntoGrid(preview, prompt, u"TDBGridSeeding"_s, 0, 0, u"3\r2\r"_s, u"cmdAccept"_s);
            });
        });
        QTimer::singleShot(0, seeding, [seeding] {
            if (auto* grid = child<QTableView>(seeding, u"TDBGridEvt"_s))
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cellMiddle(grid, 0, 5));
            click(seeding, u"cmdPreview"_s);
            click(seeding, u"cmdClose"_s);
        });
    });
    menu(window, u"mnuSeeding"_s);
}

// Seeding: the first round's pad (`button`), `typing` on its rows; Accept.
Walk padWalk(const QString& button, std::function<QList<OnDisplay>(QTableView* rows)> typing)
{
    return [button, typing](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
        check(becomesActive(&window), u"the main window is active once the Log-In window has closed"_s);
        expect(u"frmSeedMenu"_s, [button, typing, &prompt](QWidget* seeding) {
            if (auto* grid = child<QTableView>(seeding, u"TDBGridEvt"_s))
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cellMiddle(grid, 0, 5));
            expect(u"frmScratchPad"_s, [typing, &prompt](QWidget* pad) {
                QTimer::singleShot(0, pad, [pad, typing, &prompt] {
                    check(becomesActive(pad), u"the pad has the keyboard"_s);
                    auto* rows = child<QTableView>(pad, u"TDBGridScrPad"_s);
                    if (!rows)
                        return;
                    rows->setFocus();
                    workingIn() = pad;
                    typeInOneBatch(pad, typing(rows), [pad, &prompt] {
                        check(prompt.texts().isEmpty(), u"the pad said nothing: "_s + prompt.texts().join(u'|'));
                        workingIn() = nullptr;
                        click(pad, u"cmdAccept"_s);
                    });
                });
            });
            QTimer::singleShot(0, seeding, [seeding, button] {
                click(seeding, button);
                click(seeding, u"cmdClose"_s);
            });
        });
        menu(window, u"mnuSeeding"_s);
    };
}

// The Declaration Pad: F6 and the three declarations each with Enter.
QList<OnDisplay> threeDeclarations(QTableView* rows)
{
    return {{rows, QStringList{u"F6"_s} + keyNames(u"d\rs\ra\r"_s)}};
}

// The Scratch Pad: the first athlete's SCR box clicked, then Down to the second's row and Right
// onto his SCR box.
QList<OnDisplay> twoScratches(QTableView* rows)
{
    return {{rows->viewport(), {u"Down"_s, u"Right"_s}, cellMiddle(rows, 0, 1)}};
}

// Seeding, Declarations By Team: the first team chosen, then `typing` on its grid; OK and Close.
Walk declarationsByTeamWalk(std::function<QList<OnDisplay>(QTableView* grid)> typing)
{
    return [typing](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
        check(becomesActive(&window), u"the main window is active once the Log-In window has closed"_s);
        expect(u"frmSeedMenu"_s, [](QWidget* seeding) {
            QTimer::singleShot(0, seeding, [seeding] {
                click(seeding, u"cmdDecByTeam"_s);
                click(seeding, u"cmdClose"_s);
            });
        });
        expect(u"frmSeedDeclareByTeam"_s, [typing, &prompt](QWidget* declarations) {
            QTimer::singleShot(0, declarations, [declarations, typing, &prompt] {
                check(becomesActive(declarations), u"the declarations have the keyboard"_s);
                QTableView* grid = chooseFirstTeam(declarations);
                if (!grid)
                    return;
                workingIn() = declarations;
                typeInOneBatch(declarations, typing(grid), [declarations, &prompt] {
                    check(prompt.texts().isEmpty(), u"the declarations said nothing: "_s + prompt.texts().join(u'|'));
                    workingIn() = nullptr;
                    click(declarations, u"cmdOk"_s);
                    click(declarations, u"cmdCancel"_s);
                });
            });
        });
        menu(window, u"mnuSeeding"_s);
    };
}

// The first athlete's name clicked, then F6 and the two declarations each with Enter.
QList<OnDisplay> declaredAfterF6(QTableView* grid)
{
    return {{grid->viewport(), QStringList{u"F6"_s} + keyNames(u"s\rd\r"_s), cellMiddle(grid, 0, 0)}};
}

// The first athlete's DEC cell clicked, then the two declarations each with Enter.
QList<OnDisplay> declaredAfterClick(QTableView* grid)
{
    return {{grid->viewport(), keyNames(u"s\rd\r"_s), cellMiddle(grid, 0, 2)}};
}

// Events, the first event highlighted and its `button` clicked, once `expectOpened` has said
// which window that opens and what is done in it; Close.
void onFirstEvent(shell::frmVelmora& window, const QString& button, std::function<void()> expectOpened)
{
    check(becomesActive(&window), u"the main window is active once the Log-In window has closed"_s);
    expect(u"frmEvents"_s, [button, expectOpened](QWidget* events) {
        QTimer::singleShot(0, events, [events, button, expectOpened] {
            auto* grid = child<QTableView>(events, u"TDBGridEvt"_s);
            if (!grid)
                return;
            expectOpened();
            grid->selectRow(0);
            grid->setCurrentIndex(grid->model()->index(0, 0));
            click(events, button);
            click(events, u"cmdClose"_s);
        });
    });
    menu(window, u"mnuEvents"_s);
}

// Events: the first event's Custom Lanes, the six lanes' row clicked at its first preference and
// the six lanes typed each with Enter; OK and Close.
void customLanesWalk(shell::frmVelmora& window, ui::ScriptedPrompt& prompt)
{
    onFirstEvent(window, u"cmdCustomLanes"_s, [&prompt] {
        expect(u"frmStdLanes"_s, [&prompt](QWidget* lanes) {
            QTimer::singleShot(0, lanes, [lanes, &prompt] {
                typeIntoGrid(lanes, prompt, u"TDBGridStdLanes"_s, 5, 1, u"6\r5\r4\r3\r2\r1\r"_s, u"cmdOk"_s);
            });
        });
    });
}

// Reports, Scores: athlete ages chosen, Age Criteria, the first row's Low Age clicked and `keys`
// typed, each age with Enter, past `refusal` when one is given (the refused cell then typed
// `again`); OK and Close.
Walk ageCriteriaWalk(const QString& keys, const QString& refusal = {}, const Retyped& again = {})
{
    return [=](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
        check(becomesActive(&window), u"the main window is active once the Log-In window has closed"_s);
        expect(u"frmRptScores"_s, [=, &prompt](QWidget* scores) {
            QTimer::singleShot(0, scores, [=, &prompt] {
                expect(u"frmRptScoreCriteria"_s, [=, &prompt](QWidget* criteria) {
                    QTimer::singleShot(0, criteria, [=, &prompt] {
                        if (refusal.isEmpty())
                            typeIntoGrid(criteria, prompt, u"TDBGridMultiAge"_s, 0, 1, keys, u"cmdOk"_s);
                        else
                            typeIntoGridPastARefusal(criteria, prompt, u"TDBGridMultiAge"_s, 0, 1, keys, refusal, again,
                                                     u"cmdOk"_s);
                    });
                });
                click(scores, u"optAgeCriteria1"_s);
                click(scores, u"cmdAgeCriteria"_s);
                click(scores, u"cmdClose"_s);
            });
        });
        menu(window, u"mnuRptTeamScores"_s);
    };
}

// Events, then the window its `button` opens (`screen`): its grid `gridName`'s first row clicked
// at `column` and `keys` typed, past `refusal` when one is given; Close.
Walk eventsScreenWalk(const QString& button, const QString& screen, const QString& gridName, int column,
                      const QString& keys, const QString& refusal = {})
{
    return [=](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
        check(becomesActive(&window), u"the main window is active once the Log-In window has closed"_s);
        expect(u"frmEvents"_s, [button](QWidget* events) {
            QTimer::singleShot(0, events, [events, button] {
                click(events, button);
                click(events, u"cmdClose"_s);
            });
        });
        expect(screen, [=, &prompt](QWidget* opened) {
            actOnceSettled(opened, [=, &prompt] {
                if (refusal.isEmpty())
                    typeIntoGrid(opened, prompt, gridName, 0, column, keys, u"cmdClose"_s);
                else
                    typeIntoGridPastARefusal(opened, prompt, gridName, 0, column, keys, refusal, {}, u"cmdClose"_s);
            });
        });
        menu(window, u"mnuEvents"_s);
    };
}

// Events, Edit Event on the first event, Multi-Age Group ticked and Multi-Age: the first row's
// Low Age clicked and the groups' ages typed with Enter, one refused; the refused cell typed
// again; the dialog's OK, then the editor's.
void multiAgeWalk(shell::frmVelmora& window, ui::ScriptedPrompt& prompt)
{
    onFirstEvent(window, u"cmdEditEvt"_s, [&prompt] {
        expect(u"frmEvtAddEdit"_s, [&prompt](QWidget* editor) {
            QTimer::singleShot(0, editor, [editor, &prompt] {
                expect(u"frmEvtMultiAge"_s, [&prompt](QWidget* groups) {
                    QTimer::singleShot(0, groups, [groups, &prompt] {
                        typeIntoGridPastARefusal(groups, prompt, u"TDBGridMultiAge"_s, 0, 1, u"0\r10\r11\r150\r12\r"_s,
                                                 u"Ages limited to 0 to 109 !"_s, {1, 2, u"11\r"_s}, u"cmdOk"_s);
                    });
                });
                click(editor, u"chkMultiAge"_s);
                click(editor, u"cmdMultiAge"_s);
                click(editor, u"cmdOk"_s);
            });
        });
    });
}

const WalkRegistration batchWalks{
    {u"batch-ranks"_s, chuteListWalk(true, eachWithEnter(finishers))},
    {u"batch-times"_s, chuteListWalk(false, eachWithEnter(finishTimes))},
    {u"batch-athletes"_s, athleteEditorWalk(twoAthletes)},
    {u"batch-athleteentries"_s, athleteEditorWalk(athleteWithEntries)},
    {u"batch-athleteretyped"_s, athleteEditorWalk(lastNameRetyped)},
    {u"batch-rosterentries"_s, rosterEntriesWalk},
    {u"batch-teams"_s, teamsWalk},
    {u"batch-seedpreview"_s, seedPreviewWalk},
    {u"batch-decpad"_s, padWalk(u"cmdDecPad"_s, threeDeclarations)},
    {u"batch-scratchpad"_s, padWalk(u"cmdScratchPad"_s, twoScratches)},
    {u"batch-decbyteam"_s, declarationsByTeamWalk(declaredAfterF6)},
    {u"batch-decbyteamclicked"_s, declarationsByTeamWalk(declaredAfterClick)},
    {u"batch-customlanes"_s, customLanesWalk},
    {u"batch-agecriteria"_s, ageCriteriaWalk(u"11\r12\r13\r14\r"_s)},
    // The first range's High Age refused, the next range typed on past it, the refused one again.
    {u"batch-agecriteriarefused"_s,
     ageCriteriaWalk(u"11\r150\r13\r14\r"_s, u"Ages limited to 0 to 109 !"_s, {0, 2, u"12\r"_s})},
    // The first record's mark, year and month, each with Tab.
    {u"batch-records"_s, eventsScreenWalk(u"cmdRecords"_s, u"frmRecords"_s, u"TDBGridRecords"_s,
                                          records::RecordColumn::Mark, u"10.12\t2024\t5\t"_s)},
    // The two schedule lines' starts, each with Enter.
    {u"batch-sessions"_s, eventsScreenWalk(u"cmdSessions"_s, u"frmSessions"_s, u"TDBGridSessLines"_s,
                                           setup::SessionScheduleColumn::Start, u"9:00\r9:15\r"_s)},
    // The three events' standards, each with Enter, the second one refused.
    {u"batch-timestds"_s, eventsScreenWalk(u"cmdTimeStds"_s, u"frmTimeStd"_s, u"TDBGridStds"_s,
                                           setup::StandardColumn::FirstTag, u"10.50\rxyz\r45.10\r"_s,
                                           u"XYZ meaning unclear, re-enter, please !"_s)},
    {u"batch-multiage"_s, multiAgeWalk},
};

// A cross-country race of runners 101 to 104.
void addRace(db::Database& file)
{
    addEvent(file, {{"Event_no", 5}, {"Event_dist", 5000.0}, {"Event_Type", "C"}, {"Event_stat", "U"},
                    {"Num_prelanes", 10}});
    for (const QString& number : finishers)
        addMeetRow(file, u"Athlete"_s, {{"Last_name", u"Runner"_s + number}, {"First_name", "Pat"}, {"Ath_Sex", "M"},
                                        {"Comp_no", number.toInt()}});
}

// The women's 100 m and 200 m, unseeded.
void addWomensSprints(db::Database& file)
{
    file.execute(u"UPDATE Meet SET enter_middleinitial = 1"_s);
    addEvent(file, {{"Event_sex", "W"}, {"Event_gender", "F"}, {"Event_stat", "U"}});
    addEvent(file, {{"Event_no", 2}, {"Event_sex", "W"}, {"Event_gender", "F"}, {"Event_stat", "U"}, {"Event_dist", 200.0}});
}

// Ames, Pat, a woman of the meet's first team, and the women's sprints she may enter.
void addSprinter(db::Database& file)
{
    addWomensSprints(file);
    const qint64 team = file.selectFirst(u"SELECT Team_no FROM Team ORDER BY Team_name"_s)->toLong(u"Team_no"_s);
    addMeetRow(file, u"Athlete"_s, {{"Last_name", "Ames"}, {"First_name", "Pat"}, {"Ath_Sex", "F"}, {"Team_no", team}});
}

// The men's 100 m with three entries, unseeded.
void addRoundOfThree(db::Database& file)
{
    const qint64 event = addEvent(file, {{"Event_stat", "U"}});
    const char* const names[] = {"Ames", "Best", "Cole"};
    for (int i = 0; i < 3; ++i)
        addEntrant(file, event, QString::fromLatin1(names[i]), {{"ConvSeed_time", 11.1 + 0.1 * i}, {"ActualSeed_time", 11.1 + 0.1 * i}});
}

// The men's 100 m seeded: Ames, Best and Cole in lanes 1 to 3 of its one heat.
void addSeededHeatOfThree(db::Database& file)
{
    const qint64 event = addEvent(file, {{"Auto_seed", true}});
    const char* const names[] = {"Ames", "Best", "Cole"};
    for (int i = 0; i < 3; ++i)
        addEntrant(file, event, QString::fromLatin1(names[i]), {{"Fin_heat", 1}, {"Fin_lane", i + 1}});
}

// The same with declarations taken.
void addRoundToDeclare(db::Database& file)
{
    file.execute(u"UPDATE Meet SET use_declarationmethod = 1"_s);
    addRoundOfThree(file);
}

// The men's 100 m with Ames and Best of the meet's first team entered.
void addTeamToDeclare(db::Database& file)
{
    const qint64 team = file.selectFirst(u"SELECT Team_no FROM Team ORDER BY Team_name"_s)->toLong(u"Team_no"_s);
    const qint64 event = addEvent(file, {{"Event_sex", "B"}, {"Event_stat", "U"}});
    for (const char* name : {"Ames", "Best"})
        addEntrant(file, event, QString::fromLatin1(name), {{"ConvSeed_time", 11.5}},
                   {{"Ath_Sex", "M"}, {"Team_no", team}});
}

// A morning session of the 100 m and the 200 m, no starts yet.
void addSessionOfTwo(db::Database& file)
{
    const qint64 session = addMeetRow(file, u"Session"_s, {{"Sess_no", 1}, {"Sess_ltr", "A"}, {"Sess_day", 1},
                                                           {"Sess_starttime", 0}, {"Sess_entrymax", 0}});
    for (int order = 1; order <= 2; ++order) {
        const qint64 event = addEvent(file, {{"Event_no", order}, {"Event_dist", 100.0 * order}});
        addMeetRow(file, u"Sessitem"_s, {{"Sess_order", order}, {"Sess_ptr", session}, {"Event_ptr", event},
                                         {"Multi_ptr", 0}, {"Sess_rnd", "F"}, {"Rept_type", "H"}});
    }
}

const QString storedEntries = u"SELECT a.Last_name, v.Event_no, n.ActualSeed_time FROM Entry n "
                              u"JOIN Athlete a ON a.Ath_no = n.Ath_no JOIN Event v ON v.Event_ptr = n.Event_ptr "
                              u"ORDER BY v.Event_no"_s;

const QString declarations =
    u"SELECT a.Last_name, n.Dec_stat FROM Entry n JOIN Athlete a ON a.Ath_no = n.Ath_no ORDER BY a.Last_name"_s;

struct BatchCase {
    const char* name;
    QString walk;
    std::function<void(db::Database&)> meet;
    // What the meet holds afterwards, one value a row.
    QString stored;
    const char* expected;
};
void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.name; }

const BatchCase batchCases[] = {
    {"EnterRanks", u"batch-ranks"_s, addRace,
     u"SELECT a.Comp_no FROM CCrank r JOIN Athlete a ON a.Ath_no = r.Ath_no ORDER BY r.Chute_rank"_s,
     "101 102 103 104"},
    {"EnterTimes", u"batch-times"_s, addRace, u"SELECT Chute_rank, Fin_Time FROM CCtime ORDER BY Chute_rank"_s,
     "1:1085.20 2:1087.40 3:1089.90 4:1095.30"},
    {"AddAthletes", u"batch-athletes"_s, addWomensSprints,
     u"SELECT Last_name, First_name, Initial, Ath_Sex FROM Athlete ORDER BY Ath_no"_s, "Ames:Pat:Q:F Best:Lee:R:M"},
    {"AthleteNameRetyped", u"batch-athleteretyped"_s, addWomensSprints,
     u"SELECT Last_name, First_name, Initial, Ath_Sex FROM Athlete ORDER BY Ath_no"_s, "Best:Pat:Q:F"},
    {"AddAthleteWithEntries", u"batch-athleteentries"_s, addWomensSprints, storedEntries, "Ames:1:12.50 Ames:2:25.10"},
    {"AthletesEntries", u"batch-rosterentries"_s, addSprinter, storedEntries, "Ames:1:12.50 Ames:2:25.10"},
    {"AddTeams", u"batch-teams"_s, [](db::Database&) {},
     u"SELECT Team_abbr, Team_name FROM Team WHERE Team_abbr IN ('LAK', 'RVR') ORDER BY Team_no"_s,
     "RVR:Riverside LAK:Lakeside"},
    {"SeedPreview", u"batch-seedpreview"_s, addSeededHeatOfThree,
     u"SELECT a.Last_name, n.Fin_heat, n.Fin_lane FROM Entry n JOIN Athlete a ON a.Ath_no = n.Ath_no ORDER BY a.Last_name"_s,
     "Ames:1:2 Best:1:3 Cole:1:1"},
    {"DeclarationPad", u"batch-decpad"_s, addRoundToDeclare, declarations, "Ames:D Best:S Cole:A"},
    {"ScratchPad", u"batch-scratchpad"_s, addRoundOfThree,
     u"SELECT a.Last_name, n.Scr_stat, n.Alt_stat FROM Entry n JOIN Athlete a ON a.Ath_no = n.Ath_no ORDER BY a.Last_name"_s,
     "Ames:true:false Best:true:false Cole:false:false"},
    {"DeclarationsByTeam", u"batch-decbyteam"_s, addTeamToDeclare, declarations, "Ames:S Best:D"},
    {"DeclarationsByTeamClicked", u"batch-decbyteamclicked"_s, addTeamToDeclare, declarations, "Ames:S Best:D"},
    {"CustomLanes", u"batch-customlanes"_s,
     [](db::Database& file) { addEvent(file, {{"Event_dist", 200.0}, {"Num_prelanes", 6}, {"Std_lanes", "2"}}); },
     u"SELECT order_01, order_02, order_03, order_04, order_05, order_06 FROM CustomLanes WHERE tot_lanes = 6"_s,
     "6:5:4:3:2:1"},
    {"AgeCriteria", u"batch-agecriteria"_s, [](db::Database&) {},
     u"SELECT Low_age, High_age FROM Agegroup WHERE High_age > 0 ORDER BY Low_age"_s, "11:12 13:14"},
    {"AgeCriteriaPastARefusal", u"batch-agecriteriarefused"_s, [](db::Database&) {},
     u"SELECT Low_age, High_age FROM Agegroup WHERE High_age > 0 ORDER BY Low_age"_s, "11:12 13:14"},
    {"Records", u"batch-records"_s,
     [](db::Database& file) {
         addEvent(file);
         addMeetRow(file, u"RecordTags"_s, {{"tag_order", 1}, {"tag_name", "National"}, {"tag_flag", "*"}});
     },
     u"SELECT Record_Time, Record_year, Record_month FROM RecordsbyEvent"_s, "10.12:2024:5"},
    {"Sessions", u"batch-sessions"_s, addSessionOfTwo,
     u"SELECT Sess_order, Start_time FROM Sessitem ORDER BY Sess_order"_s, "1:09:00 2:09:15"},
    {"TimeStandardsPastARefusal", u"batch-timestds"_s,
     [](db::Database& file) {
         for (int n = 1; n <= 3; ++n)
             addEvent(file, {{"Event_no", n}, {"Event_dist", 100.0 * (n == 3 ? 4 : n)}});
         addMeetRow(file, u"TagNames"_s, {{"tag_name", "Q"}, {"for_timestd", true}});
     },
     u"SELECT e.Event_no, t.tag_time FROM TimeStd t JOIN Event e ON e.Event_ptr = t.event_ptr ORDER BY e.Event_no"_s,
     "1:10.50 3:45.10"},
    {"MultipleAgeGroupsPastARefusal", u"batch-multiage"_s, [](db::Database& file) { addEvent(file, {{"Num_finlanes", 4}}); },
     u"SELECT low_age, high_age FROM Multiage ORDER BY low_age"_s, "0:10 11:11 12:109"},
};

class KeysInOneBatch : public RealDisplay, public ::testing::WithParamInterface<BatchCase> {};

INSTANTIATE_TEST_SUITE_P(Screens, KeysInOneBatch, ::testing::ValuesIn(batchCases),
                         [](const ::testing::TestParamInfo<BatchCase>& info) { return std::string(info.param.name); });

// Rows typed one after the other while the program was held up reach it in one batch: each
// value is stored in the row and field it was typed for.
TEST_P(KeysInOneBatch, EachKeyLandsInTheRowAndFieldItWasTypedFor)
{
    const BatchCase& c = GetParam();
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        c.meet(file);
    }
    useDisplay();
    ASSERT_TRUE(run(c.walk, monthFirst));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    QStringList stored;
    for (const db::Row& row : file.select(c.stored)) {
        QStringList values;
        for (int v = 0; v < row.count(); ++v) {
            // A Single as the meet holds it, to its hundredths.
            const QString value = row.value(v).toString().trimmed();
            values << (value.contains(u'.') ? QString::number(value.toDouble(), 'f', 2) : value);
        }
        stored << values.join(u':');
    }
    EXPECT_EQ(stored.join(u' ').toStdString(), c.expected);
}

} // namespace
} // namespace velmora::test
