// The message of a cell's write, on a real display, answered from its keyboard once looked at,
// through main()'s wiring: a cell refused by the event's lock is said once and closed back to what
// the meet holds, so neither Enter nor a click on another row brings it back; a cell the disk
// refused opens again with what was typed, and Esc puts back what the meet holds; a leg another
// computer named meanwhile opens again on its number for the next one typed. Each of these once at
// an official's pace, and once with the keys and a click in one batch.
#include "RealDisplay.h"

#include "platform/db/DbTesting.h"
#include "roster/AthleteEntries.h"
#include "roster/RelayEntries.h"
#include "roster/RelayLegs.h"

#include <QMessageBox>

namespace velmora::test {
namespace {

// Keys a person types while looking at the paper.
constexpr int PersonsPace = 200;

// A message box whose text begins with `start`.
std::function<bool(QWidget*)> showingStart(const QString& start)
{
    const QString shown = QString(start).replace(u'\r', u'\n');
    return [shown](QWidget* w) {
        const auto* box = qobject_cast<QMessageBox*>(w);
        return box && box->text().startsWith(shown);
    };
}

// The message beginning `start`, expected next: answered on the display once looked at, `then`
// once it has gone.
void answeredOnceLooked(QWidget* screen, const QString& start, std::function<void()> then = [] {})
{
    expected().push_back({start, showingStart(start), [screen, then](QWidget* box) {
                              workingIn() = box;
                              answerOnDisplay(screen, [screen, then] {
                                  workingIn() = screen;
                                  then();
                              });
                          }});
}

// Whether `said` is `count` messages, each beginning with `start`.
bool saidEach(const QStringList& said, qsizetype count, const QString& start)
{
    return said.size() == count
           && std::all_of(said.cbegin(), said.cend(), [&start](const QString& text) { return text.startsWith(start); });
}

// Whether a cell of `grid` is open for typing.
bool cellOpen(QTableView* grid)
{
    const QModelIndex at = grid ? grid->currentIndex() : QModelIndex();
    return at.isValid() && grid->indexWidget(at) && grid->indexWidget(at)->isVisible();
}

QString shownIn(QTableView* grid, int row, int column)
{
    return grid ? grid->model()->index(row, column).data().toString().trimmed() : QString();
}

// The walk that opens a screen from the menu and runs `act` once it has settled and has the keyboard.
void onScreen(shell::frmVelmora& window, const QString& menuName, const QString& name,
              std::function<void(QWidget*)> act)
{
    expect(name, [act, name](QWidget* screen) {
        actOnceSettled(screen, [screen, act, name] {
            check(becomesActive(screen), name + u" has the keyboard"_s);
            workingIn() = screen;
            act(screen);
        });
    });
    menu(window, menuName);
}

// The run screen opened on its first event and closed: its round, and the round's lock, stay this
// user's.
void keepTheFirstEventOnTheRunScreen(shell::frmVelmora& window)
{
    check(becomesActive(&window), u"the main window is active once the Log-In window has closed"_s);
    onRunScreen(window, [](QWidget*) {});
}

// ---------------------------------------------------------------- the meets

// Baker of Arcadia, entered in the men's 100 m with 10.80 and in the 200 m with 21.50.
void bakerInTwoDashes(db::Database& file)
{
    const qint64 team = addMeetRow(file, u"Team"_s, {{"Team_abbr", "ARC"}, {"Team_name", "Arcadia"}});
    const qint64 dash = addEvent(file, {{"Event_stat", "U"}});
    const qint64 longer = addEvent(file, {{"Event_no", 2}, {"Event_dist", 200.0}, {"Event_stat", "U"}});
    const qint64 baker = addEntrant(file, dash, u"Baker"_s,
                                    {{"ActualSeed_time", 10.8}, {"ActSeed_course", "M"}, {"ConvSeed_time", 10.8},
                                     {"ConvSeed_course", "M"}},
                                    {{"Ath_Sex", "M"}, {"Team_no", team}});
    addMeetRow(file, u"Entry"_s, {{"Event_ptr", longer}, {"Ath_no", baker}, {"ActualSeed_time", 21.5},
                                  {"ActSeed_course", "M"}, {"ConvSeed_time", 21.5}, {"ConvSeed_course", "M"}});
}

// The women's 4x100 m relay in the final's one heat, the relays of TeamA (competitor numbers 13 to
// 16) and TeamB (23 to 26).
void relayInAHeat(db::Database& file)
{
    const qint64 event = addEvent(file, {{"Ind_rel", "R"}, {"Event_sex", "W"}, {"Event_gender", "F"},
                                         {"Event_dist", 400.0}, {"Num_prelanes", 8}, {"Relay_size", 4}});
    for (int t = 1; t <= 2; ++t) {
        const QString name = u"Team"_s + QChar(u'A' + t - 1);
        const qint64 team = addMeetRow(file, u"Team"_s, {{"Team_name", name}, {"Team_abbr", name.right(4)}});
        addMeetRow(file, u"Relay"_s, {{"Event_ptr", event}, {"Team_no", team}, {"Team_ltr", "A"}, {"Rel_sex", "F"},
                                      {"Fin_heat", 1}, {"Fin_lane", t + 2}});
        for (int leg = 1; leg <= 4; ++leg)
            addMeetRow(file, u"Athlete"_s, {{"Last_name", name + QString::number(leg)}, {"First_name", "Ana"},
                                            {"Ath_Sex", "F"}, {"Ath_age", 16}, {"Team_no", team},
                                            {"Comp_no", t * 10 + 2 + leg}});
    }
}

// Another computer names competitor `compNo` on leg `position` of the first relay's final.
bool legNamedElsewhere(const database::MeetSession& mine, int position, int compNo)
{
    return atAnotherComputer(mine, [position, compNo](database::MeetSession& other) {
        db::Database& meet = other.MeetDatabase();
        const auto relay = meet.selectFirst(u"SELECT * FROM Relay ORDER BY Relay_no"_s);
        const auto athlete = meet.selectFirst(u"SELECT Ath_no FROM Athlete WHERE Comp_no = ?"_s, {compNo});
        if (!relay || !athlete)
            return false;
        db::Transaction transaction(meet);
        roster::RelayLegStore(meet).put({relay->toLong(u"Event_ptr"_s), relay->toLong(u"Team_no"_s),
                                         relay->text(u"Team_ltr"_s), relay->toLong(u"Relay_no"_s)},
                                        u"F"_s, position, athlete->toLong(u"Ath_no"_s));
        transaction.commit();
        return true;
    });
}

// ---------------------------------------------------------------- the walks

const QString selectedInRun = u"This event is selected in the Run Menu."_s;
const QString lockedByAdmin = u"This event is temporarily locked by User Admin."_s;

// A cell of an event this user's run screen kept, on `screen`'s grid `gridName` at `row`, `column`:
// the click on it meets the lock first (said, the cell not opened); then the value typed with
// Enter meets it once more: said once, and the cell closed back to what the meet holds, so a click
// on the cell at `clickRow` (and the keys `clicked` typed there) brings no second message of it;
// that click says its own when its row's event is held too (`clickRefused`). At a person's pace,
// each message answered once looked at; with `batch`, the value, an Enter more and the click reach
// the program in one batch.
void lockedCell(QWidget* screen, ui::ScriptedPrompt& prompt, const QString& gridName, int row, int column,
                const QString& said, const QString& typed, bool batch, int clickRow, const QString& clicked,
                bool clickRefused, std::function<void(QTableView*)> after)
{
    auto* grid = child<QTableView>(screen, gridName);
    if (!grid)
        return;
    prompt.clear();
    const int messages = clickRefused ? 3 : 2;
    const auto done = [screen, grid, &prompt, said, messages, after] {
        check(saidEach(prompt.texts(), messages, said), u"each refusal is said once: "_s + prompt.texts().join(u'|'));
        check(!cellOpen(grid), u"no cell is left open"_s);
        after(grid);
        workingIn() = nullptr;
        click(screen, u"cmdClose"_s);
    };
    const auto clickOn = [screen, grid, clickRow, column, clicked, clickRefused, done] {
        check(!cellOpen(grid), u"the refused cell is closed once its message is answered"_s);
        if (clickRefused)
            answeredOnceLooked(screen, QString(), [screen, done] { QTimer::singleShot(800, screen, done); });
        typeOnDisplay(grid->viewport(), keyNames(clicked), [screen, clickRefused, done] {
            if (!clickRefused)
                QTimer::singleShot(800, screen, done);
        }, PersonsPace, cellMiddle(grid, clickRow, column));
    };
    answeredOnceLooked(screen, said, [=] {
        if (!batch) {
            answeredOnceLooked(screen, said, [screen, clickOn] { QTimer::singleShot(800, screen, clickOn); });
            typeOnDisplay(grid->viewport(), keyNames(typed + u"\r"_s), [] {}, PersonsPace);
            return;
        }
        for (int m = 1; m < messages; ++m)
            answeredOnceLooked(screen, said);
        typeInOneBatch(screen,
                       {{grid->viewport(), keyNames(typed + u"\r\r"_s)},
                        {grid->viewport(), keyNames(clicked), cellMiddle(grid, clickRow, column)}},
                       [screen, done] {
                           onceItHolds(screen, u"every refusal was answered"_s,
                                       [] { return expected().empty() && !qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
                                       [screen, done] { QTimer::singleShot(800, screen, done); });
                       });
    });
    typeOnDisplay(grid->viewport(), {}, [] {}, 40, cellMiddle(grid, row, column));
}

// The relays screen's Entry Time of Alpha's relay, whose event this user's run screen kept; the click
// on Charlie's Entry Time is a refusal of its own, said once more.
Walk relayTimeOfAHeldEvent(bool batch)
{
    return [batch](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
        keepTheFirstEventOnTheRunScreen(window);
        onScreen(window, u"mnuRelays"_s, u"frmRelays"_s, [batch, &prompt](QWidget* relays) {
            lockedCell(relays, prompt, u"TDBGridRelEntries"_s, 0, roster::RelCol::Mark, selectedInRun, u"45.50"_s, batch,
                       2, QString(), true, [](QTableView* grid) {
                           check(shownIn(grid, 0, roster::RelCol::Mark) == u"NT"_s,
                                 u"Alpha has no time, as the meet holds: "_s + shownIn(grid, 0, roster::RelCol::Mark));
                           check(grid->currentIndex().row() == 2, u"the click took the keyboard to Charlie"_s);
                       });
        });
    };
}

// The athletes screen's Entry Mark of Baker's 100 m, whose event this user's run screen kept; a click
// on the 200 m's mark and its mark typed there: taken, with nothing more said.
Walk entryMarkOfAHeldEvent(bool batch)
{
    return [batch](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
        keepTheFirstEventOnTheRunScreen(window);
        onScreen(window, u"mnuAthlete"_s, u"frmAthlete"_s, [batch, &prompt](QWidget* roster) {
            lockedCell(roster, prompt, u"TDBGridEntries"_s, 0, roster::EntriesCol::Mark, lockedByAdmin, u"10.70"_s,
                       batch, 1, u"21.40\r"_s, false, [](QTableView* grid) {
                           check(shownIn(grid, 0, roster::EntriesCol::Mark) == u"10.80"_s,
                                 u"the 100 m shows the mark the meet holds: "_s + shownIn(grid, 0, roster::EntriesCol::Mark));
                           check(shownIn(grid, 1, roster::EntriesCol::Mark) == u"21.40"_s,
                                 u"the 200 m takes the mark typed for it: "_s + shownIn(grid, 1, roster::EntriesCol::Mark));
                       });
        });
    };
}

// The athletes screen's Entry Mark of Baker's 100 m refused by the meet's disk: once the message is
// answered the cell holds what was typed; Esc puts back 10.80 and its conversion.
Walk entryMarkRefusedByTheDisk(bool batch)
{
    return [batch](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
        check(becomesActive(&window), u"the main window is active once the Log-In window has closed"_s);
        onScreen(window, u"mnuAthlete"_s, u"frmAthlete"_s, [batch, &prompt](QWidget* roster) {
            auto* grid = child<QTableView>(roster, u"TDBGridEntries"_s);
            if (!grid)
                return;
            const QString conversion = shownIn(grid, 0, roster::EntriesCol::Conversion);
            prompt.clear();
            expectedRefusals() << u"Error: "_s;
            expected().push_back({u"the refused write"_s, showingStart(u"Error: "_s), [roster, grid, conversion, batch](QWidget* box) {
                                      workingIn() = box;
                                      db::testing::liftFileFault();
                                      answerOnDisplay(roster, [roster, grid, conversion, batch] {
                                          workingIn() = roster;
                                          auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                                          check(line && line->text().trimmed() == u"10.81"_s,
                                                u"the cell opens again with what was typed: "_s + (line ? line->text() : QString()));
                                          // Esc, then (in the batch's run) the arrow and the 200 m's mark.
                                          const QString keys = batch ? u"<Escape><Down>21.40\r"_s : u"<Escape>"_s;
                                          typeOnDisplay(grid->viewport(), keyNames(keys), [roster, grid, conversion, batch] {
                                              check(!cellOpen(grid), u"Esc closes the cell"_s);
                                              check(shownIn(grid, 0, roster::EntriesCol::Mark) == u"10.80"_s
                                                        && shownIn(grid, 0, roster::EntriesCol::Conversion) == conversion,
                                                    u"the 100 m shows what the meet holds: "_s
                                                        + shownIn(grid, 0, roster::EntriesCol::Mark) + u' '
                                                        + shownIn(grid, 0, roster::EntriesCol::Conversion));
                                              check(!batch || shownIn(grid, 1, roster::EntriesCol::Mark) == u"21.40"_s,
                                                    u"the 200 m takes the mark typed for it"_s);
                                              workingIn() = nullptr;
                                              click(roster, u"cmdClose"_s);
                                          }, PersonsPace);
                                      });
                                  }});
            db::testing::injectFileFault(db::testing::FileFault::DiskFull, 1);
            typeOnDisplay(grid->viewport(), keyNames(u"10.81\r"_s), [] {}, PersonsPace,
                          cellMiddle(grid, 0, roster::EntriesCol::Mark));
        });
    };
}

// Relay Names on the run screen (Ctrl+R), F6 to the first leg: another computer named 13 there
// meanwhile, 14 typed here is not stored; once the message is answered the cell opens on 13,
// selected, and 15 typed over it is stored. In the batch, a click on the second leg and 14 typed
// on past the message: the second leg takes 14, the first keeps 13.
Walk legNamedMeanwhile(bool batch)
{
    return [batch](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
        check(becomesActive(&window), u"the main window is active once the Log-In window has closed"_s);
        const database::MeetSession& session = window.session();
        expect(u"frmRun"_s, [batch, &prompt, &session](QWidget* run) {
            QTimer::singleShot(0, run, [run, batch, &prompt, &session] {
                check(becomesActive(run), u"the run screen has the keyboard"_s);
                workingIn() = run;
                expect(u"frmRelayNames"_s, [run, batch, &prompt, &session](QWidget* dialog) {
                    QTimer::singleShot(0, dialog, [run, dialog, batch, &prompt, &session] {
                        check(becomesActive(dialog), u"Relay Names has the keyboard"_s);
                        workingIn() = dialog;
                        auto* legs = child<QTableView>(dialog, u"TDBGridPreFinNames"_s);
                        if (!legs)
                            return;
                        check(legNamedElsewhere(session, 1, 13), u"the other computer names leg 1"_s);
                        prompt.clear();
                        const QString clash = u"Leg 1: another computer stored 13 "_s;
                        const auto leave = [run, dialog, clash, &prompt] {
                            check(saidEach(prompt.texts(), 1, clash), u"the clash is said once: "_s + prompt.texts().join(u'|'));
                            workingIn() = run;
                            typeOnDisplay(dialog, {u"Escape"_s}, [run] { closeRun(run); });
                        };
                        if (!batch) {
                            answeredOnceLooked(dialog, clash, [dialog, legs, leave] {
                                auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                                check(line && legs->isAncestorOf(line) && legs->currentIndex().row() == 0
                                          && line->selectedText().trimmed() == u"13"_s,
                                      u"leg 1 opens again on 13, selected: "_s + (line ? line->selectedText() : QString()));
                                typeOnDisplay(dialog, keyNames(u"15\r"_s), leave, PersonsPace);
                            });
                            typeOnDisplay(dialog, keyNames(u"<F6>14\r"_s), [] {}, PersonsPace);
                            return;
                        }
                        answeredOnceLooked(dialog, clash);
                        typeInOneBatch(dialog,
                                       {{dialog, keyNames(u"<F6>14\r"_s)},
                                        {legs->viewport(), keyNames(u"14\r"_s), cellMiddle(legs, 1, roster::LegCol::FinComp)}},
                                       [dialog, leave] {
                                           onceItHolds(dialog, u"the clash was answered"_s,
                                                       [] { return expected().empty() && !qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
                                                       [dialog, leave] { QTimer::singleShot(800, dialog, leave); });
                                       });
                    });
                });
                typeOnDisplay(run, {u"ctrl+r"_s}, [] {});
            });
        });
        menu(window, u"mnuRun"_s);
    };
}

const WalkRegistration cellMessageWalks{
    {u"cellmessage-relaylock"_s, relayTimeOfAHeldEvent(false)},
    {u"cellmessage-relaylock-batch"_s, relayTimeOfAHeldEvent(true)},
    {u"cellmessage-entrylock"_s, entryMarkOfAHeldEvent(false)},
    {u"cellmessage-entrylock-batch"_s, entryMarkOfAHeldEvent(true)},
    {u"cellmessage-entrydisk"_s, entryMarkRefusedByTheDisk(false)},
    {u"cellmessage-entrydisk-batch"_s, entryMarkRefusedByTheDisk(true)},
    {u"cellmessage-legclash"_s, legNamedMeanwhile(false)},
    {u"cellmessage-legclash-batch"_s, legNamedMeanwhile(true)},
};

// ---------------------------------------------------------------- the tests

struct CellMessageCase {
    const char* name;
    QString walk;
    std::function<void(db::Database&)> meet;
    QString stored;
    const char* expected;
};
void PrintTo(const CellMessageCase& c, std::ostream* os) { *os << c.name; }

const QString relayTimes = u"SELECT t.Team_name, r.ActualSeed_time FROM Relay r JOIN Team t ON t.Team_no = r.Team_no "
                           u"ORDER BY t.Team_name"_s;
const QString entryMarks = u"SELECT v.Event_no, n.ActualSeed_time FROM Entry n JOIN Event v ON v.Event_ptr = n.Event_ptr "
                           u"ORDER BY v.Event_no"_s;
const QString firstLegs = u"SELECT r.Pos_no, a.Comp_no FROM RelayNames r JOIN Athlete a ON a.Ath_no = r.Ath_no "
                          u"WHERE r.Event_round = 'F' AND a.Team_no = (SELECT MIN(Team_no) FROM Relay) ORDER BY r.Pos_no"_s;

const CellMessageCase cellMessageCases[] = {
    {"RelayTimeOfAHeldEvent", u"cellmessage-relaylock"_s, relaysOfThreeTeams, relayTimes, "Alpha: Bravo:45.20 Charlie:"},
    {"RelayTimeOfAHeldEventAndAClickInOneBatch", u"cellmessage-relaylock-batch"_s, relaysOfThreeTeams, relayTimes,
     "Alpha: Bravo:45.20 Charlie:"},
    {"EntryMarkOfAHeldEvent", u"cellmessage-entrylock"_s, bakerInTwoDashes, entryMarks, "1:10.80 2:21.40"},
    {"EntryMarkOfAHeldEventAndAClickInOneBatch", u"cellmessage-entrylock-batch"_s, bakerInTwoDashes, entryMarks,
     "1:10.80 2:21.40"},
    {"EntryMarkRefusedByTheDisk", u"cellmessage-entrydisk"_s, bakerInTwoDashes, entryMarks, "1:10.80 2:21.50"},
    {"EntryMarkRefusedByTheDiskThenEscAndTheNextRow", u"cellmessage-entrydisk-batch"_s, bakerInTwoDashes, entryMarks,
     "1:10.80 2:21.40"},
    {"LegNamedMeanwhile", u"cellmessage-legclash"_s, relayInAHeat, firstLegs, "1:15"},
    {"LegNamedMeanwhileAndAClickInOneBatch", u"cellmessage-legclash-batch"_s, relayInAHeat, firstLegs, "1:13 2:14"},
};

class CellMessages : public RealDisplay, public ::testing::WithParamInterface<CellMessageCase> {};

INSTANTIATE_TEST_SUITE_P(Cells, CellMessages, ::testing::ValuesIn(cellMessageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(CellMessages, EachRefusalIsSaidOnceAndTheKeysTypedNextLandWhereTheyWereTypedFor)
{
    const CellMessageCase& c = GetParam();
    // Shared, as on several computers.
    openMethod = u"1"_s;
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        c.meet(file);
    }
    useDisplay();
    ASSERT_TRUE(run(c.walk, monthFirst));
    EXPECT_EQ(storedRows(meet(), c.stored), c.expected);
}

} // namespace
} // namespace velmora::test
