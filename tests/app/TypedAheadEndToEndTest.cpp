// Keys an official types around a message or question, with the program's own message boxes:
// typed ahead of it, or on while it shows at the pace of a meet, they never answer it; it takes
// only a click or a key pressed on purpose once the typing has stopped; once it is answered every
// key typed lands where it was typed for, and where the answer closed their window they are
// counted where the official sees it.
#include "EndToEndSupport.h"

#include "platform/ui/screens/KeysTypedAhead.h"

#include <QMessageBox>

namespace velmora::test {
namespace {

// How an official answers a box once they have stopped typing and looked at it: Alt and a
// button's underlined letter among the ways.
enum class Answer { Enter, Escape, ClickNo, AltN, AltY };

using Answering = std::function<void()>;

// A key with Alt as the display gives it: to the window that has the keyboard, which hands it to
// its focused widget, its shortcut check coming the keyboard's way first (Alt, then the letter).
void strikeAsTheDisplay(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWindow* window = QApplication::focusWindow();
    check(window != nullptr, u"some window has the keyboard"_s);
    if (!window)
        return;
    lastKeyPressedAt() = officialsClock().elapsed();
    QTest::keyClick(window, key, modifiers);
}
void answerOnPurpose(QList<Answer> answers, Answering answering = {});

// Answers `box` once it has the keyboard and has shown, with no key typed, for longer than the
// program's pause (`answering` runs just before); then expects the next box.
void answerOnceLooked(const QPointer<QMessageBox>& box, QList<Answer> answers, Answering answering,
                      qint64 activeSince = -1)
{
    if (!box || answers.isEmpty())
        return;
    const qint64 now = officialsClock().elapsed();
    if (QApplication::activeWindow() != box)
        activeSince = -1;
    else if (activeSince < 0)
        activeSince = now;
    const qint64 looked = ui::AnswerPause.count() + 150;
    if (activeSince < 0 || now - activeSince < looked || now - lastKeyPressedAt() < looked) {
        QTimer::singleShot(20, box, [box, answers, answering, activeSince] {
            answerOnceLooked(box, answers, answering, activeSince);
        });
        return;
    }
    if (answering)
        answering();
    switch (answers.takeFirst()) {
    case Answer::Enter:
        strike(Stroke{0, Qt::Key_Return});
        break;
    case Answer::Escape:
        strike(Stroke{0, Qt::Key_Escape});
        break;
    case Answer::ClickNo:
        QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
        break;
    case Answer::AltN:
        strikeAsTheDisplay(Qt::Key_N, Qt::AltModifier);
        break;
    case Answer::AltY:
        strikeAsTheDisplay(Qt::Key_Y, Qt::AltModifier);
        break;
    }
    // The next box is expected once this one has its answer.
    answerOnPurpose(answers, answering);
}

// The next boxes, answered in turn as `answers` says.
void answerOnPurpose(QList<Answer> answers, Answering answering)
{
    if (!answers.isEmpty())
        expectA<QMessageBox>(u"a box to answer"_s, [answers, answering](QMessageBox* box) {
            answerOnceLooked(box, answers, answering);
        });
}

QString timeCell(QTableView* grid, int row)
{
    return grid->model()->index(row, 3).data().toString().trimmed();
}

// The ten finish times typed one after the other with Enter; the fourth is far too fast for the
// race and asks whether to accept it.
const char* const tenTimes[] = {"18:05.2", "18:07.4", "18:09.9", "9:12.0",  "18:15.3",
                                "18:20.1", "18:24.8", "18:30.0", "18:41.6", "18:50.0"};

const QString raceQuestion = u"Time entered is out of range for this event !\rRange permitted is from 10 minutes to "
                             u"2 hours\rAccept the time anyway ?"_s;

// What the official does when Save names a row left empty among the positions: No, the default,
// with Enter (nothing is stored; the row is then filled and the list saved again), or Yes with
// Alt+Y (the list is closed up over it).
enum class AtSave { NoRowEmpty, FillRow, CloseUp };

const QString closeUpQuestion = u"\rNo saves nothing, so that the row can be filled or deleted.\r\r"
                                u"Close up the list and save ?"_s;

// How many rows the meet holds in `table` now, as this computer reads it.
qsizetype storedRows(shell::frmVelmora& window, const QString& table)
{
    return qsizetype(window.session().MeetDatabase().select(u"SELECT * FROM "_s + table).size());
}

// Save clicked on a list with a row left empty: the question names it; answered as `atSave` says.
// On No nothing is stored and the row is current; `fill` is typed at pace into its cell of column
// `fillColumn`, and then Save stores all at once.
void saveWithRowLeftEmpty(shell::frmVelmora& window, ui::ScriptedPrompt& prompt, QWidget* list, AtSave atSave,
                          const QString& table, const QString& question, int emptyRow, int fillColumn,
                          const QString& fill)
{
    answerOnPurpose({atSave == AtSave::CloseUp ? Answer::AltY : Answer::Enter});
    click(list, u"cmdSave"_s);
    check(prompt.texts() == QStringList{question}, u"Save names the empty row: "_s + prompt.texts().join(u'|'));
    prompt.clear();
    if (atSave == AtSave::CloseUp) {
        click(list, u"cmdClose"_s);
        return;
    }
    check(storedRows(window, table) == 0, u"No stores nothing"_s);
    auto* grid = child<QTableView>(list, u"TDBGridRanks"_s);
    check(grid && grid->currentIndex().row() == emptyRow - 1,
          u"the empty row is current: "_s + QString::number(grid ? grid->currentIndex().row() + 1 : 0));
    if (!grid)
        return;
    clickGridCell(grid, emptyRow - 1, fillColumn);
    settle();
    const QPointer<QWidget> shown(list);
    typeAt(Pace::FortyASecond, list, typed(fill), [shown, &prompt] {
        click(shown, u"cmdSave"_s);
        check(prompt.texts().isEmpty(), u"the filled list saves at once: "_s + prompt.texts().join(u'|'));
        click(shown, u"cmdClose"_s);
    });
}

// Enter Times: the ten times typed at `pace`, the question answered as `answer` says; each time
// in its row (the fourth's empty when refused); then saved, the empty fourth row, when there is
// one, handled as `atSave` says (filled: 18:12.0).
Walk raceTimesWalk(Pace pace, Answer answer, AtSave atSave)
{
    return [pace, answer, atSave](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
        inModule(window, [&window, &prompt, pace, answer, atSave](QWidget* module) {
            expectEnterTimes([&window, &prompt, pace, answer, atSave](QWidget* times, QTableView* grid) {
                answerOnPurpose({answer});
                QString keys;
                for (const char* time : tenTimes)
                    keys += QString::fromLatin1(time) + u'\r';
                typeAt(pace, times, typed(keys), [&window, times, grid, &prompt, answer, atSave] {
                    onceAnswered(times, [&window, times, grid, &prompt, answer, atSave] {
                        QStringList shown;
                        for (int row = 0; row < 10; ++row)
                            shown << timeCell(grid, row);
                        const QString fourth = answer == Answer::Enter ? u"9:12.00"_s : QString();
                        check(shown.join(u' ')
                                  == u"18:05.20 18:07.40 18:09.90 "_s + fourth
                                         + u" 18:15.30 18:20.10 18:24.80 18:30.00 18:41.60 18:50.00"_s,
                              u"each time has its row: "_s + shown.join(u' '));
                        check(prompt.texts() == QStringList{raceQuestion},
                              u"the fourth time asked once: "_s + prompt.texts().join(u'|'));
                        prompt.clear();
                        if (atSave == AtSave::NoRowEmpty) {
                            click(times, u"cmdSave"_s);
                            click(times, u"cmdClose"_s);
                            return;
                        }
                        const QString question = u"Row 4 is empty, with times after it.\rSaved as it is, the list closes "
                                                 u"up and each time after it moves up: the time of row 5 is stored for "
                                                 u"rank 4, and Match gives it to the runner of rank 4."_s
                                                 + closeUpQuestion;
                        saveWithRowLeftEmpty(window, prompt, times, atSave, u"CCtime"_s, question, 4, 3,
                                             u"18:12.0\r"_s);
                    });
                });
            });
            trigger(module, u"mnuTimes"_s);
            trigger(module, u"mnuClose"_s);
        });
    };
}

// Enter Ranks: runner 101, an Enter on the empty second row, then 103 and 104 typed at pace (or,
// `readBarCodes`, 103 typed and 104 and 105 read by a reader in the keyboard slot); then saved,
// the empty second row handled as `atSave` says (filled: 102).
Walk ranksLeftEmptyWalk(AtSave atSave, bool readBarCodes)
{
    return [atSave, readBarCodes](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
        inModule(window, [&window, &prompt, atSave, readBarCodes](QWidget* module) {
            expectEnterRanks([&window, &prompt, atSave, readBarCodes](const QPointer<QWidget>& ranks,
                                                                       const QPointer<QTableView>&) {
                const QString question = u"Row 2 is empty, with runners after it.\rSaved as it is, the list closes up "
                                         u"and each runner after it moves up: the runner of row 3 is stored with "
                                         u"rank 2."_s
                                         + closeUpQuestion;
                const auto save = [ranks, &window, &prompt, atSave, question] {
                    saveWithRowLeftEmpty(window, prompt, ranks, atSave, u"CCrank"_s, question, 2, 1, u"102\r"_s);
                };
                typeAt(Pace::FortyASecond, ranks, typed(readBarCodes ? u"101\r\r103\r"_s : u"101\r\r103\r104\r"_s),
                       [ranks, &prompt, readBarCodes, save] {
                           if (!readBarCodes) {
                               save();
                               return;
                           }
                           // Yes: plugged into the keyboard slot.
                           answerOnPurpose({Answer::Enter});
                           expect(u"frmCCReadBarCodes"_s, [](QWidget* reader) {
                               auto* code = child<QLineEdit>(reader, u"txtBarCode"_s);
                               check(waitUntil([code] { return code && QApplication::focusWidget() == code; }),
                                     u"the code box has the keyboard"_s);
                               for (const Stroke& stroke : typed(u"104\r105\r"_s))
                                   strike(stroke);
                               click(reader, u"cmdOk"_s);
                           });
                           click(ranks, u"cmdReadBarCodes"_s);
                           prompt.clear();
                           save();
                       });
            });
            trigger(module, u"mnuRanks"_s);
            trigger(module, u"mnuClose"_s);
        });
    };
}

// The refusal of a time typed into an empty lane.
QString emptyLane(int lane, const char* time)
{
    return u"Lane "_s + QString::number(lane) + u" is empty: \""_s + QString::fromLatin1(time) + u"\" was not stored."_s;
}

// What Enter Ranks left once its question was answered as `answer` says; then the module closes.
void checkRanksClosed(const QPointer<QWidget>& ranks, const QPointer<QTableView>& grid, ui::ScriptedPrompt& prompt,
                      Answer answer, QWidget* module)
{
    check(prompt.texts() == QStringList{u"Data has changed and has not been saved.\r\rSave Now ?"_s},
          u"Close asks about the unsaved list: "_s + prompt.texts().join(u'|'));
    if (answer == Answer::Enter) {
        check(!ranks || !ranks->isVisible(), u"Yes saves the list and closes the window"_s);
        check(droppedKeysNotice()
                  == u"8 keys typed while the question showed were not used: the window they were typed for has closed."_s,
              u"the keys typed on are counted: "_s + droppedKeysNotice());
    } else {
        check(ranks && grid && ranks->isVisible(), u"Cancel keeps the window"_s);
        check(droppedKeysNotice().isEmpty(), u"no key went unused"_s);
        if (ranks && grid) {
            QStringList numbers;
            for (int row = 0; row < 5; ++row)
                numbers << grid->model()->index(row, 1).data().toString().trimmed();
            check(numbers.join(u' ') == u"101 102 103 104 105"_s,
                  u"the numbers typed on land in the rows after: "_s + numbers.join(u' '));
            click(ranks, u"cmdSave"_s);
            click(ranks, u"cmdClose"_s);
        }
    }
    trigger(module, u"mnuClose"_s);
}

// Enter Ranks: three finishers' numbers, then Close clicked with the last two typed on at once;
// the question on the unsaved list is answered as `answer` says.
Walk ranksCloseWalk(Answer answer)
{
    return [answer](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
        inModule(window, [&prompt, answer](QWidget* module) {
            expectEnterRanks([&prompt, answer, module](const QPointer<QWidget>& ranks, const QPointer<QTableView>& grid) {
                answerOnPurpose({answer});
                const auto closeTypingOn = [ranks, grid, &prompt, answer, module] {
                    typeAt(Pace::FortyASecond, ranks, typed(u"104\r105\r"_s), [ranks, grid, &prompt, answer, module] {
                        onceAnswered(module, [=, &prompt] { checkRanksClosed(ranks, grid, prompt, answer, module); });
                    });
                    QMetaObject::invokeMethod(ranks, [ranks] { click(ranks, u"cmdClose"_s); }, Qt::QueuedConnection);
                };
                typeAt(Pace::FortyASecond, ranks, typed(u"101\r102\r103\r"_s), closeTypingOn);
            });
            trigger(module, u"mnuRanks"_s);
        });
    };
}

// Field Series of a shot put: the first athlete's six attempts and the second's first two typed
// with Tab, the third attempt far too long; the question answered No with Esc.
Walk seriesWalk()
{
    const QString question = u"Mark entered is out of range for this event !\rMaximum throw is 30.00 meters\r"
                             u"Accept the Mark anyway ?"_s;
    return fieldSeriesWalk(
        u"frmRunFieldHorizSeries"_s, u"the series"_s,
        [](QWidget* dialog) {
            answerOnPurpose({Answer::Escape});
            typeAt(Pace::FortyASecond, dialog, typed(u"15.11\t15.12\t35.50\t15.14\t15.15\t15.16\t14.21\t14.22\t"_s),
                   [dialog] { onceAnswered(dialog, [dialog] { click(dialog, u"cmdClose"_s); }); });
        },
        {question});
}

// High Jump Heights: the two athletes' codes at three heights typed with Enter from the first,
// the first athlete's second with two clearances; the refusal answered with Enter.
Walk heightsWalk()
{
    return fieldSeriesWalk(
        u"frmRunFieldVertSeries"_s, u"the heights"_s,
        [](QWidget* dialog) {
            auto* grid = child<QTableView>(dialog, u"TDBGridSeries"_s);
            if (!grid)
                return;
            clickGridCell(grid, 0, 4);
            settle();
            answerOnPurpose({Answer::Enter});
            typeAt(Pace::FortyASecond, dialog, typed(u"o\roo\rxxo\rxo\ro\rxxx\r"_s),
                   [dialog] { onceAnswered(dialog, [dialog] { click(dialog, u"cmdClose"_s); }); });
        },
        {u"Please enter only one O per column."_s});
}

// Add Athletes: the names and the gender, a click on the 100 m in ELIGIBLE EVENTS, then its seed
// mark, far too fast, with Enter and the next athlete's names typed on at once; the question
// answered No with a click.
Walk entriesWalk()
{
    return [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
        inNewAthleteEditor(window, [&prompt](QWidget* editor) {
            auto* eligible = child<QTableView>(editor, u"TDBGridEntries"_s);
            if (!eligible)
                return;
            typeAt(Pace::FortyASecond, editor, typed(u"Ames\tPat\tq\tm\t"_s), [editor, eligible, &prompt] {
                clickGridCell(eligible, 0, 1);
                answerOnPurpose({Answer::ClickNo});
                typeAt(Pace::FortyASecond, editor, typed(u"3.50\rBest\tPat"_s), [editor, &prompt] {
                    onceAnswered(editor, [editor, &prompt] {
                        check(text(editor, u"txtAthData_0"_s).trimmed() == u"Best"_s
                                  && text(editor, u"txtAthData_1"_s).trimmed() == u"Pat"_s,
                              u"the next athlete's names land in the new form: "_s + text(editor, u"txtAthData_0"_s)
                                  + u"|"_s + text(editor, u"txtAthData_1"_s));
                        check(prompt.texts().size() == 1 && prompt.texts().first().startsWith(u"Time entered is out of range"_s),
                              u"the seed mark asked once: "_s + prompt.texts().join(u'|'));
                        workingIn() = nullptr;
                        click(editor, u"cmdCancel"_s);
                    });
                });
            });
        });
    };
}

// ---------------------------------------------------------------- the run screen

// What a heat's eight lanes hold: athletes of a track event, throwers of a shot put (positions),
// relay teams, or athletes of a 100 m whose heat takes a wind; or a track event of a meet shared
// with another computer, which stores lane 3's time while this screen still shows it empty; or a
// track event whose lane 3 holds a time already.
enum class Heat { Track, Field, Relay, Wind, Shared, Earlier };

struct RunCase {
    QString walk;
    Heat heat;
    QString typed;          // '\r' is Enter; for a heat with wind, the wind box's keys go first
    QList<Answer> answers;  // one for each box, in turn
    QString stored;         // the eight lanes' results ("-" none)
    QStringList said;       // the boxes' texts
};
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.walk.toStdString(); }

const QString trackQuestion = u"Time entered is out of range for this event !\rRange permitted is from 7 seconds to "
                              u"2:00.00\rAccept the time anyway ?"_s;

const RunCase runCases[] = {
    {u"typedon-track-yes"_s, Heat::Track, u"10.11\r10.12\r3.50\r10.14\r10.15\r10.16\r10.17\r10.18\r"_s, {Answer::Enter},
     u"10.11 10.12 3.50 10.14 10.15 10.16 10.17 10.18"_s, {trackQuestion}},
    {u"typedon-track-no"_s, Heat::Track, u"10.11\r10.12\r3.50\r10.14\r10.15\r10.16\r10.17\r10.18\r"_s, {Answer::ClickNo},
     u"10.11 10.12 - 10.14 10.15 10.16 10.17 10.18"_s, {trackQuestion}},
    // A second question among the times typed on shows as they land, and waits in its turn.
    // Refused by the answer, a time typed over lane 3's earlier one leaves that one stored and shown.
    {u"typedon-track-earlier"_s, Heat::Earlier, u"10.11\r10.12\r3.50\r10.14\r10.15\r10.16\r10.17\r10.18\r"_s,
     {Answer::ClickNo}, u"10.11 10.12 10.50 10.14 10.15 10.16 10.17 10.18"_s, {trackQuestion}},
    {u"typedon-track-twice"_s, Heat::Track, u"10.11\r10.12\r3.50\r10.14\r10.15\r2.00\r10.17\r10.18\r"_s,
     {Answer::Enter, Answer::Escape}, u"10.11 10.12 3.50 10.14 10.15 - 10.17 10.18"_s, {trackQuestion, trackQuestion}},
    {u"typedon-field"_s, Heat::Field, u"15.11\r15.12\r35.50\r15.14\r15.15\r15.16\r15.17\r15.18\r"_s, {Answer::Enter},
     u"15.11 15.12 35.50 15.14 15.15 15.16 15.17 15.18"_s,
     {u"Mark entered is out of range for this event !\rMaximum throw is 30.00 meters\rAccept the Mark anyway ?"_s}},
    {u"typedon-relay"_s, Heat::Relay, u"40.11\r40.12\r13.50\r40.14\r40.15\r40.16\r40.17\r40.18\r"_s, {Answer::ClickNo},
     u"40.11 40.12 - 40.14 40.15 40.16 40.17 40.18"_s,
     {u"Time entered is out of range for this event !\rRange permitted is from 20 seconds to 3 minutes\r"
      u"Accept the time anyway ?"_s}},
    // Ctrl+W and a wind the box refuses, then F6 and the heat's times typed on.
    {u"typedon-wind"_s, Heat::Wind, u"10.11\r10.12\r10.13\r10.14\r10.15\r10.16\r10.17\r10.18\r"_s, {Answer::Enter},
     u"10.11 10.12 10.13 10.14 10.15 10.16 10.17 10.18"_s,
     {u"Invalid entry for wind reading. Examples: 0.3, -1.1. Maximum is 9.9 or -9.9"_s}},
    // Lane 3's time is the other computer's; the times typed on past its message go on from lane 4.
    {u"typedon-shared"_s, Heat::Shared, u"10.11\r10.12\r10.13\r10.14\r10.15\r10.16\r10.17\r10.18\r"_s, {Answer::Enter},
     u"10.11 10.12 10.99 10.14 10.15 10.16 10.17 10.18"_s,
     {u"Open current database in shared Multi-User mode ?"_s,
      u"Lane 3 (LaneC, Pat): another computer stored 10.99 here meanwhile.\rYour 10.13 was not stored; the heat now "
      u"shows what the meet holds."_s}},
};

// The result cells of the heat shown, "-" for an empty one, a field mark without its metres.
QString heatResultsShown(QWidget* run)
{
    auto* grid = child<QTableView>(run, u"TDBGridHeat"_s);
    QStringList shown;
    for (int row = 0; grid && row < grid->model()->rowCount(); ++row) {
        QString cell = grid->model()->index(row, common::HeatColumn::ResultShown).data().toString().trimmed();
        if (cell.endsWith(u'm'))
            cell.chop(1);
        shown << (cell.isEmpty() ? u"-"_s : cell);
    }
    return shown.join(u' ');
}

// The run screen with the event list clicked: (the wind box's keys,) F6 and the eight results,
// typed on through every box, each answered on purpose in turn. In a shared meet the other
// computer stores lane 3's time once the first two are typed.
Walk runScreenWalk(const RunCase& c)
{
    QList<Stroke> first;
    if (c.heat == Heat::Wind)
        first << Stroke{0, Qt::Key_W, Qt::ControlModifier} << typed(u"5\r"_s);
    first << Stroke{0, Qt::Key_F6};
    QList<Stroke> then = typed(c.typed);
    const bool shared = c.heat == Heat::Shared;
    if (shared) {
        const qsizetype laneThree = c.typed.indexOf(u'\r', c.typed.indexOf(u'\r') + 1) + 1;
        first << then.mid(0, laneThree);
        then = then.mid(laneThree);
    }
    const QList<Answer> answers = c.answers;
    const QStringList said = c.said;
    const QString stored = c.stored;
    return [first, then, answers, said, stored, shared](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
        if (shared) {
            answerOnPurpose({Answer::Enter});
            menu(window, u"mnuOpenSingleOrMultiUser"_s);
            check(window.session().MultiUserMode(), u"the meet is open for several computers"_s);
        }
        const database::MeetSession& session = window.session();
        expect(u"frmRun"_s, [first, then, answers, said, stored, shared, &session, &prompt](QWidget* run) {
            QTimer::singleShot(0, run, [run, first, then, answers, said, stored, shared, &session, &prompt] {
                chooseEventRow(run, 1);
                answerOnPurpose(answers);
                const auto typeOn = [run, then, said, stored, shared, &session, &prompt] {
                    if (shared)
                        check(typedOnAnotherComputer(session, 3, u"10.99"_s), u"the other computer stores lane 3's time"_s);
                    typeAt(Pace::FortyASecond, run, then, [run, said, stored, &prompt] {
                        onceAnswered(run, [run, said, stored, &prompt] {
                            check(prompt.texts() == said, u"each box showed once: "_s + prompt.texts().join(u'|'));
                            check(heatResultsShown(run) == stored, u"the heat shows "_s + heatResultsShown(run));
                            closeRun(run);
                        });
                    });
                };
                typeAt(Pace::FortyASecond, run, first, typeOn);
            });
        });
        menu(window, u"mnuRun"_s);
    };
}

// ---------------------------------------------------------------- Alt and a button's letter

// A moment for whatever the keys pressed on a box might still set going behind it once it has
// closed: nothing opens over `behind` (Run the Meet, "Must set-up events first !").
void nothingOpensBehind(const QString& box, QWidget* behind = nullptr)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 1500) {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != behind && modal->isVisible()) {
            failures() << u"a window opened behind "_s + box + u": "_s + modal->objectName() + u" '"_s
                              + modal->windowTitle() + u"'"_s;
            modal->close();
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

// Esc on the main window asks "Exit VELMORA ?"; Alt+N, pressed once the official has looked at it,
// says No. The program goes on, and Alt+N, the main window's Run, does not reach it.
Walk exitAltNWalk()
{
    return [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
        window.activateWindow();
        check(waitUntil([&window] { return QApplication::activeWindow() == &window; }), u"the main window is active"_s);
        answerOnPurpose({Answer::AltN});
        // Pressed where the keyboard is: the main window, or the widget in it that has it.
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &window, Qt::Key_Escape);
        nothingOpensBehind(u"Exit VELMORA ?"_s);
        check(expected().empty(), u"the question was answered with Alt+N"_s);
        check(window.isVisible(), u"No keeps the program open"_s);
        check(prompt.texts() == QStringList{u"Exit VELMORA ?"_s}, u"only the question showed: "_s + prompt.texts().join(u'|'));
    };
}

// Meet Set-up with the Meet Type Divisions by Team and OK: its question answered with Alt+Y
// (stored, the window closes) or Alt+N (nothing stored, the window stays with the name typed
// into it as it was).
Walk divisionsWalk(Answer answer)
{
    return [answer](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
        expect(u"frmMeetDesc"_s, [answer, &prompt](QWidget* shown) {
            const QPointer<QWidget> setup(shown);
            QTimer::singleShot(0, setup, [setup, answer, &prompt] {
                click(setup, u"optMeetType_3"_s);
                auto* name = child<QLineEdit>(setup, u"txtMeetData_0"_s);
                if (!name)
                    return;
                name->setFocus();
                const QString typed = name->text();
                answerOnPurpose({answer});
                click(setup, u"cmdOk"_s);
                nothingOpensBehind(u"Proceed with Divisions by Teams ?"_s, setup);
                check(expected().empty(), u"the question was answered with Alt"_s);
                check(prompt.texts().size() == 1 && prompt.texts().first().endsWith(u"Proceed with Divisions by Teams ?"_s),
                      u"only the question showed: "_s + prompt.texts().join(u'|'));
                const bool open = setup && setup->isVisible();
                check(open == (answer == Answer::AltN),
                      answer == Answer::AltN ? u"No keeps Meet Set-up open"_s : u"Yes saves and closes Meet Set-up"_s);
                if (!open)
                    return;
                check(name->text() == typed, u"no key reached the meet's name: "_s + name->text());
                click(setup, u"cmdCancel"_s);
            });
        });
        menu(window, u"mnuMeetDesc"_s);
    };
}

const WalkRegistration altLetterWalks{
    {u"exitaltn"_s, exitAltNWalk()},
    {u"divisionsalty"_s, divisionsWalk(Answer::AltY)},
    {u"divisionsaltn"_s, divisionsWalk(Answer::AltN)},
};

[[maybe_unused]] const bool runWalksRegistered = [] {
    for (const RunCase& c : runCases)
        walkTable().insert(c.walk, runScreenWalk(c));
    return true;
}();

// ---------------------------------------------------------------- two computers on one heat

// When the other computer stores the heat's wind 0.8: not at all, before the keys come, or
// while this computer's first box shows.
enum class OthersWind { None, Before, Meanwhile };

// This computer types F6 and the heat's times blind at forty keys a second into a meet shared
// with another computer, which stores times (11.0 and the lane) in lanes `before` the keys come
// and in lanes `meanwhile` while this computer's first box shows, and its wind as `wind` says.
// Every box is answered with Enter on purpose.
struct AcrossCase {
    QString walk;
    QString typed;          // after F6; '\r' is Enter, '~' Ctrl+W (the wind box)
    QList<int> before;
    QList<int> meanwhile;
    OthersWind othersWind;
    bool questions;         // the meet asks about implausible times
    QString stored;         // the eight lanes' times afterwards
    QString wind;           // the heat's wind afterwards ("-" none)
    QStringList said;       // the boxes after the question on sharing the meet
};
void PrintTo(const AcrossCase& c, std::ostream* os) { *os << c.walk.toStdString(); }

const QString eightTimes = u"12.01\r12.02\r12.03\r12.04\r12.05\r12.06\r12.07\r12.08\r"_s;

const AcrossCase acrossCases[] = {
    // The other computer stores the whole heat while this one's message on lane 1 shows: the
    // times typed on past it were typed for empty lanes and are not stored over its times.
    {u"across-whole-heat"_s, eightTimes, {1}, {2, 3, 4, 5, 6, 7, 8}, OthersWind::None, false,
     u"11.01 11.02 11.03 11.04 11.05 11.06 11.07 11.08"_s, u"-"_s,
     {oneLaneTold(1, u"12.01"_s), lanesTold({2, 3, 4, 5, 6, 7, 8}, u"12.0"_s)}},
    // Lanes it left as they were take the times typed for them.
    {u"across-some-lanes"_s, eightTimes, {1}, {3, 6}, OthersWind::None, false,
     u"11.01 12.02 11.03 12.04 12.05 11.06 12.07 12.08"_s, u"-"_s,
     {oneLaneTold(1, u"12.01"_s), lanesTold({3, 6}, u"12.0"_s)}},
    {u"across-no-more"_s, eightTimes, {1}, {}, OthersWind::None, false, u"11.01 12.02 12.03 12.04 12.05 12.06 12.07 12.08"_s,
     u"-"_s, {oneLaneTold(1, u"12.01"_s)}},
    // Yes to lane 3's question stores its time and reads back the places, with the other
    // computer's times of lanes 4 to 8: the times typed on for them are not stored over those.
    {u"across-question"_s, u"12.01\r12.02\r3.50\r12.04\r12.05\r12.06\r12.07\r12.08\r"_s, {}, {4, 5, 6, 7, 8},
     OthersWind::None, true, u"12.01 12.02 3.50 11.04 11.05 11.06 11.07 11.08"_s, u"-"_s,
     {trackQuestion, lanesTold({4, 5, 6, 7, 8}, u"12.0"_s)}},
    // The wind typed on past lane 1's message was typed for a box that showed none.
    {u"across-wind"_s, u"12.01\r~12\r"_s, {1}, {}, OthersWind::Meanwhile, false, u"11.01 - - - - - - -"_s, u"0.8"_s,
     {oneLaneTold(1, u"12.01"_s),
      u"The wind of heat 1: another computer stored 0.8 here meanwhile.\rYour 1.2 was not stored; the heat now shows "
      u"what the meet holds."_s}},
    // Lanes 5 to 8 stored there before the keys came: the heat shows them from the store of lane 1
    // on (read with its places), but only while the keys come at typing pace, so the times typed
    // for them were typed for empty lanes; no message comes between, one names them once the keys
    // have gone, and the lanes before take the times typed for them.
    {u"across-read"_s, eightTimes, {5, 6, 7, 8}, {}, OthersWind::None, false,
     u"12.01 12.02 12.03 12.04 11.05 11.06 11.07 11.08"_s, u"-"_s, {lanesTold({5, 6, 7, 8}, u"12.0"_s)}},
    // The wind typed on after such a lane is judged as the times are, and named with it.
    {u"across-read-wind"_s, u"12.01\r12.02\r12.03\r12.04\r12.05\r~12\r"_s, {5}, {}, OthersWind::Before, false,
     u"12.01 12.02 12.03 12.04 11.05 - - -"_s, u"0.8"_s,
     {u"Another computer stored these meanwhile; what you typed there was not stored:\r"_s + laneWho(5)
      + u": 11.05 (yours: 12.05)\rThe wind of heat 1: 0.8 (yours: 1.2)\rThe heat now shows what the meet holds."_s}},
};

Walk acrossWalk(const AcrossCase& c)
{
    QList<Stroke> keys{Stroke{0, Qt::Key_F6}};
    for (const QChar key : c.typed)
        keys << (key == u'~' ? Stroke{0, Qt::Key_W, Qt::ControlModifier} : Stroke{key.toLatin1()});
    return [c, keys](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
        answerOnPurpose({Answer::Enter});
        menu(window, u"mnuOpenSingleOrMultiUser"_s);
        check(window.session().MultiUserMode(), u"the meet is open for several computers"_s);
        prompt.clear();
        const database::MeetSession& session = window.session();
        expect(u"frmRun"_s, [c, keys, &session, &prompt](QWidget* run) {
            QTimer::singleShot(0, run, [run, c, keys, &session, &prompt] {
                chooseEventRow(run, 1);
                for (const int lane : c.before)
                    check(typedOnAnotherComputer(session, lane, othersTime(lane)), u"the other computer stores a lane"_s);
                if (c.othersWind == OthersWind::Before)
                    check(windOnAnotherComputer(session, u"0.8"_s), u"the other computer stores the wind"_s);
                // The other computer goes on while the first box shows.
                auto first = std::make_shared<bool>(true);
                answerOnPurpose(QList<Answer>(c.said.size(), Answer::Enter), [c, first, &session] {
                    if (!std::exchange(*first, false))
                        return;
                    for (const int lane : c.meanwhile)
                        check(typedOnAnotherComputer(session, lane, othersTime(lane)),
                              u"the other computer stores lane "_s + QString::number(lane) + u" meanwhile"_s);
                    if (c.othersWind == OthersWind::Meanwhile)
                        check(windOnAnotherComputer(session, u"0.8"_s), u"the other computer stores the wind meanwhile"_s);
                });
                typeAt(Pace::FortyASecond, run, keys, [run, c, &prompt] {
                    onceAnswered(run, [run, c, &prompt] {
                        check(prompt.texts() == c.said, u"what was said: "_s + prompt.texts().join(u'|'));
                        // The heat shows what the meet holds.
                        if (auto* grid = child<QTableView>(run, u"TDBGridHeat"_s)) {
                            QStringList shown;
                            for (int row = 0; row < 8; ++row) {
                                const QString cell =
                                    grid->model()->index(row, common::HeatColumn::ResultShown).data().toString().trimmed();
                                shown << (cell.isEmpty() ? u"-"_s : cell);
                            }
                            check(shown.join(u' ') == c.stored, u"the heat shows "_s + shown.join(u' '));
                        }
                        closeRun(run);
                    });
                });
            });
        });
        menu(window, u"mnuRun"_s);
    };
}

[[maybe_unused]] const bool acrossWalksRegistered = [] {
    for (const AcrossCase& c : acrossCases)
        walkTable().insert(c.walk, acrossWalk(c));
    return true;
}();

// Field Series of a shot put in a meet shared with another computer: Abel's six attempts typed
// blind with Tab. The other computer stored his first attempt just before, and stores his second
// and third while the message on the first shows.
Walk seriesAcrossWalk()
{
    const QStringList said{
        u"Attempt 1 of Abel, Pat: another computer stored 14.01m here meanwhile.\rYour 15.11m was not stored; the "
        u"series now shows what the meet holds."_s,
        u"Another computer stored these meanwhile; what you typed there was not stored:\r"
        u"Attempt 2 of Abel, Pat: 14.02m (yours: 15.12m)\rAttempt 3 of Abel, Pat: 14.03m (yours: 15.13m)\r"
        u"The series now shows what the meet holds."_s};
    return [said](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
        answerOnPurpose({Answer::Enter});
        menu(window, u"mnuOpenSingleOrMultiUser"_s);
        check(window.session().MultiUserMode(), u"the meet is open for several computers"_s);
        prompt.clear();
        const database::MeetSession& session = window.session();
        const Walk series = fieldSeriesWalk(
            u"frmRunFieldHorizSeries"_s, u"the series"_s,
            [&session](QWidget* dialog) {
                check(attemptOnAnotherComputer(session, 1, 1, u"14.01"_s), u"the other computer stores attempt 1"_s);
                auto first = std::make_shared<bool>(true);
                answerOnPurpose({Answer::Enter, Answer::Enter}, [first, &session] {
                    if (!std::exchange(*first, false))
                        return;
                    for (int attempt : {2, 3})
                        check(attemptOnAnotherComputer(session, 1, attempt, u"14.0"_s + QString::number(attempt)),
                              u"the other computer stores an attempt meanwhile"_s);
                });
                typeAt(Pace::FortyASecond, dialog, typed(u"15.11\t15.12\t15.13\t15.14\t15.15\t15.16\t"_s),
                       [dialog] { onceAnswered(dialog, [dialog] { click(dialog, u"cmdClose"_s); }); });
            },
            said);
        series(window, prompt);
    };
}

// High Jump Heights in a meet shared with another computer: both athletes' codes at 1.80, 1.85
// and 1.90 typed blind with Enter. The other computer stored Abel's code at 1.80 just before, and
// stores his at 1.85 and Bond's at 1.80 while the message on the first shows.
Walk heightsAcrossWalk()
{
    const QStringList said{
        u"Abel, Pat at 1.80: another computer stored XO here meanwhile.\rYour O was not stored; the series now shows "
        u"what the meet holds."_s,
        u"Another computer stored these meanwhile; what you typed there was not stored:\r"
        u"Abel, Pat at 1.85: O (yours: XO)\rBond, Pat at 1.80: XXO (yours: O)\rThe series now shows what the meet holds."_s};
    return [said](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
        answerOnPurpose({Answer::Enter});
        menu(window, u"mnuOpenSingleOrMultiUser"_s);
        check(window.session().MultiUserMode(), u"the meet is open for several computers"_s);
        prompt.clear();
        const database::MeetSession& session = window.session();
        const Walk heights = fieldSeriesWalk(
            u"frmRunFieldVertSeries"_s, u"the heights"_s,
            [&session](QWidget* dialog) {
                auto* grid = child<QTableView>(dialog, u"TDBGridSeries"_s);
                if (!grid)
                    return;
                clickGridCell(grid, 0, 4);
                settle();
                check(codeOnAnotherComputer(session, 1, 180, u"XO"_s), u"the other computer stores Abel's 1.80"_s);
                auto first = std::make_shared<bool>(true);
                answerOnPurpose({Answer::Enter, Answer::Enter}, [first, &session] {
                    if (!std::exchange(*first, false))
                        return;
                    check(codeOnAnotherComputer(session, 1, 185, u"O"_s) && codeOnAnotherComputer(session, 2, 180, u"XXO"_s),
                          u"the other computer stores codes meanwhile"_s);
                });
                typeAt(Pace::FortyASecond, dialog, typed(u"o\rxo\rxxo\ro\ro\rxxx\r"_s),
                       [dialog] { onceAnswered(dialog, [dialog] { click(dialog, u"cmdClose"_s); }); });
            },
            said);
        heights(window, prompt);
    };
}

// Relay Names from the run screen in a meet shared with another computer: F6 and four legs'
// numbers typed blind with Enter. The other computer named leg 1 just before, and names legs 2
// and 3 while the message on the first shows.
Walk legsAcrossWalk()
{
    return [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
        answerOnPurpose({Answer::Enter});
        menu(window, u"mnuOpenSingleOrMultiUser"_s);
        check(window.session().MultiUserMode(), u"the meet is open for several computers"_s);
        prompt.clear();
        const database::MeetSession& session = window.session();
        expect(u"frmRun"_s, [&session, &prompt](QWidget* run) {
            expect(u"frmRelayNames"_s, [&session](QWidget* dialog) {
                QTimer::singleShot(0, dialog, [dialog, &session] {
                    settle();
                    auto* legs = child<QTableView>(dialog, u"TDBGridPreFinNames"_s);
                    if (!legs)
                        return;
                    clickGridCell(legs, 0, 0);
                    settle();
                    check(legOnAnotherComputer(session, 1, 505), u"the other computer names leg 1"_s);
                    auto first = std::make_shared<bool>(true);
                    answerOnPurpose({Answer::Enter, Answer::Enter}, [first, &session] {
                        if (!std::exchange(*first, false))
                            return;
                        check(legOnAnotherComputer(session, 2, 506) && legOnAnotherComputer(session, 3, 507),
                              u"the other computer names legs 2 and 3 meanwhile"_s);
                    });
                    QList<Stroke> keys{Stroke{0, Qt::Key_F6}};
                    keys << typed(u"501\r502\r503\r504\r"_s);
                    typeAt(Pace::FortyASecond, dialog, keys, [dialog] {
                        onceAnswered(dialog, [dialog] { click(dialog, u"cmdClose"_s); });
                    });
                });
            });
            QTimer::singleShot(0, run, [run, &prompt] {
                click(run, u"cmdRelayNames"_s);
                const QStringList said = prompt.texts();
                check(said.size() == 2 && said.at(0).startsWith(u"Leg 1: another computer stored 505 "_s)
                          && said.at(0).contains(u"\rYour 501 "_s)
                          && said.at(1).startsWith(u"Another computer stored these meanwhile; what you typed there was "
                                                   u"not stored:\rLeg 2: 506 "_s)
                          && said.at(1).contains(u"\rLeg 3: 507 "_s) && !said.at(1).contains(u"Leg 4"_s)
                          && said.at(1).endsWith(u"\rThe relay now shows what the meet holds."_s),
                      u"leg 1, then legs 2 and 3 once the keys have gone: "_s + said.join(u'|'));
                closeRun(run);
            });
        });
        menu(window, u"mnuRun"_s);
    };
}

// The cross-country race of a meet shared with another computer, which saves the first two
// finishers of chute 1 (`others`) once this computer's window has opened the empty chute; this
// one types three (`mine`, each with Enter) and clicks Save, which tells it what it did not store.
Walk raceAcrossWalk(const QString& window, const QStringList& others, const QString& mine, const QString& told)
{
    return [window, others, mine, told](shell::frmVelmora& main, ui::ScriptedPrompt& prompt) {
        answerOnPurpose({Answer::Enter});
        menu(main, u"mnuOpenSingleOrMultiUser"_s);
        check(main.session().MultiUserMode(), u"the meet is open for several computers"_s);
        prompt.clear();
        const database::MeetSession& session = main.session();
        inModule(main, [window, others, mine, told, &session, &prompt](QWidget* module) {
            const bool ranks = window == u"frmCCRanks"_s;
            expectChuteList(window, ranks ? 1 : 3, [ranks, others, mine, told, &session, &prompt, module](
                                                       const QPointer<QWidget>& list, const QPointer<QTableView>& grid) {
                check(ranks ? ranksOnAnotherComputer(session, 5, others) : timesOnAnotherComputer(session, 5, others),
                      u"the other computer saves the chute"_s);
                answerOnPurpose({Answer::Enter});
                typeAt(Pace::FortyASecond, list, typed(mine), [list, grid, told, &prompt, module] {
                    click(list, u"cmdSave"_s);
                    onceAnswered(list, [list, told, &prompt, module] {
                        check(prompt.texts() == QStringList{told}, u"the save told: "_s + prompt.texts().join(u'|'));
                        click(list, u"cmdClose"_s);
                        trigger(module, u"mnuClose"_s);
                    });
                });
            });
            trigger(module, window == u"frmCCRanks"_s ? u"mnuRanks"_s : u"mnuTimes"_s);
        });
    };
}

const WalkRegistration typedAheadWalks{
    {u"timesahead"_s, raceTimesWalk(Pace::QueuedAhead, Answer::Enter, AtSave::NoRowEmpty)},
    {u"timeson"_s, raceTimesWalk(Pace::FortyASecond, Answer::ClickNo, AtSave::FillRow)},
    {u"timeson-closeup"_s, raceTimesWalk(Pace::FortyASecond, Answer::ClickNo, AtSave::CloseUp)},
    {u"ranksgap"_s, ranksLeftEmptyWalk(AtSave::FillRow, false)},
    {u"ranksgap-closeup"_s, ranksLeftEmptyWalk(AtSave::CloseUp, false)},
    {u"ranksgap-barcodes"_s, ranksLeftEmptyWalk(AtSave::FillRow, true)},
    {u"ranksclose-yes"_s, ranksCloseWalk(Answer::Enter)},
    {u"ranksclose-cancel"_s, ranksCloseWalk(Answer::Escape)},
    {u"serieson"_s, seriesWalk()},
    {u"series-across"_s, seriesAcrossWalk()},
    {u"heights-across"_s, heightsAcrossWalk()},
    {u"legs-across"_s, legsAcrossWalk()},
    {u"ranks-across"_s,
     raceAcrossWalk(u"frmCCRanks"_s, {u"101"_s, u"102"_s}, u"103\r104\r105\r"_s,
                    u"Another computer stored these meanwhile; what you typed there was not stored:\r"
                    u"Rank 1: 101 Runner101, Pat (yours: 103 Runner103, Pat)\r"
                    u"Rank 2: 102 Runner102, Pat (yours: 104 Runner104, Pat)\r"
                    u"The list now shows what the meet holds."_s)},
    {u"times-across"_s,
     raceAcrossWalk(u"frmCCTime"_s, {u"18:05.2"_s, u"18:07.4"_s}, u"18:10.0\r18:12.0\r18:15.0\r"_s,
                    u"Another computer stored these meanwhile; what you typed there was not stored:\r"
                    u"Rank 1: 18:05.20 (yours: 18:10.00)\rRank 2: 18:07.40 (yours: 18:12.00)\r"
                    u"The list now shows what the meet holds."_s)},
    {u"heightson"_s, heightsWalk()},
    {u"entrieson"_s, entriesWalk()},
    // The run screen: F6 and eight lanes' times typed ahead, the last two into lanes 7 and 8,
    // which are empty. Each refusal stays until Enter is pressed on purpose; the time typed on
    // past the first is refused in the lane it was typed for.
    {u"emptylaneahead"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             QTimer::singleShot(0, run, [run, &prompt] {
                 chooseEventRow(run, 1);
                 // How many refusals had been said as each was answered: one at a time, each seen.
                 auto saidWhenAnswered = std::make_shared<QStringList>();
                 answerOnPurpose({Answer::Enter, Answer::Enter},
                                 [&prompt, saidWhenAnswered] { *saidWhenAnswered << QString::number(prompt.texts().size()); });
                 QList<Stroke> keys{Stroke{0, Qt::Key_F6}};
                 for (int lane = 1; lane <= 8; ++lane)
                     keys << typed(u"10.5"_s + QString::number(lane) + u'\r');
                 typeAt(Pace::QueuedAhead, run, keys, [run, &prompt, saidWhenAnswered] {
                     onceAnswered(run, [run, &prompt, saidWhenAnswered] {
                         check(saidWhenAnswered->join(u' ') == u"1 2"_s,
                               u"the second refusal waited for the first to be answered: "_s + saidWhenAnswered->join(u' '));
                         check(prompt.texts() == QStringList{emptyLane(7, "10.57"), emptyLane(8, "10.58")},
                               u"each time typed into an empty lane is refused where the official sees it: "_s
                                   + prompt.texts().join(u'|'));
                         check(expected().empty(), u"each refusal took an Enter pressed on purpose"_s);
                         closeRun(run);
                     });
                 });
             });
         });
         menu(window, u"mnuRun"_s);
     }},
};

class TypedOn : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        environment.insert(u"E2E_MESSAGE_BOXES"_s, u"1"_s);
    }
    // Event 1 of the meet made by the first run, with questions on implausible results.
    qint64 questioningEvent(db::Database& file, const QVariantMap& fields)
    {
        file.execute(u"UPDATE Meet SET check_times = 1"_s);
        return addEvent(file, fields);
    }
    // The codes at each height of Abel and Bond, the two of a High Jump added to the meet made by
    // the first run, once `walk` has typed into their heights: "180 O, 190 XXO | 180 XO, ...".
    std::string heightsAfter(const QString& walk)
    {
        std::pair<qint64, qint64> athletes;
        {
            db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
            athletes = addHighJumpOfTwo(file, u"Abel"_s, u"Bond"_s);
        }
        if (!run(walk, monthFirst))
            return "the walk " + walk.toStdString() + " failed";
        db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
        return (heightCodes(file, athletes.first).join(u", "_s) + u" | "_s + heightCodes(file, athletes.second).join(u", "_s))
            .toStdString();
    }
};

// The race of Enter Times and Enter Ranks: the men's 5000 m cross-country, runners 101 to 105.
qint64 addRace(db::Database& file)
{
    const qint64 race = addEvent(file, {{"Event_no", 5}, {"Event_dist", 5000.0}, {"Event_Type", "C"}, {"Event_stat", "U"},
                                        {"Num_prelanes", 10}});
    for (int number = 101; number <= 105; ++number)
        addMeetRow(file, u"Athlete"_s, {{"Last_name", u"Runner"_s + QString::number(number)}, {"First_name", "Pat"},
                                        {"Ath_Sex", "M"}, {"Comp_no", number}});
    return race;
}

// A case's name among its suite's: its walk's name past the first `skip` letters, '-' as '_'.
template <class Case>
auto caseNamedAfterWalk(qsizetype skip)
{
    return [skip](const ::testing::TestParamInfo<Case>& info) {
        QString name = info.param.walk.mid(skip);
        name.replace(u'-', u'_');
        return name.toStdString();
    };
}

class TypedOnRunScreen : public TypedOn, public ::testing::WithParamInterface<RunCase> {};

INSTANTIATE_TEST_SUITE_P(Heats, TypedOnRunScreen, ::testing::ValuesIn(runCases),
                         caseNamedAfterWalk<RunCase>(8));

TEST_P(TypedOnRunScreen, EveryLaneGetsItsOwnResultAndTheImplausibleOneOnlyWhereTheOfficialSaidYes)
{
    const RunCase& c = GetParam();
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    std::vector<std::pair<QString, qint64>> lanes; // the table and the row of each lane's result
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        QVariantMap fields{{"Num_prelanes", 8}, {"Event_stat", "1"}};
        if (c.heat == Heat::Field)
            fields.insert(QVariantMap{{"Event_stroke", "R"}, {"Event_dist", 0.0}, {"Trk_Field", "F"}});
        if (c.heat == Heat::Relay)
            fields.insert(QVariantMap{{"Ind_rel", "R"}, {"Event_dist", 400.0}, {"Event_stroke", "W"}, {"Relay_size", 4}});
        if (c.heat == Heat::Wind)
            file.execute(u"UPDATE Meet SET record_windreadings = 1"_s);
        const qint64 event = questioningEvent(file, fields);
        for (int lane = 1; lane <= 8; ++lane) {
            const QString name = u"Lane"_s + QChar(u'A' + lane - 1);
            if (c.heat == Heat::Relay) {
                const qint64 team = addMeetRow(file, u"Team"_s, {{"Team_name", name}, {"Team_abbr", name.right(4)}});
                lanes.emplace_back(u"Relay"_s, addMeetRow(file, u"Relay"_s, {{"Event_ptr", event}, {"Team_no", team},
                                                                              {"Team_ltr", "A"}, {"Rel_sex", "M"},
                                                                              {"Fin_heat", 1}, {"Fin_lane", lane}}));
            } else {
                QVariantMap entry{{"Fin_heat", 1}, {"Fin_lane", lane}};
                if (c.heat == Heat::Earlier && lane == 3)
                    entry.insert(u"Fin_Time"_s, 10.50);
                lanes.emplace_back(u"Entry"_s, addEntrant(file, event, name, entry));
            }
        }
    }
    ASSERT_TRUE(run(c.walk, monthFirst));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    QStringList stored;
    for (const auto& [table, key] : lanes) {
        const QString keyField = table == u"Relay"_s ? u"Relay_no"_s : u"Ath_no"_s;
        const auto row = file.selectFirst(u"SELECT Fin_Time FROM "_s + table + u" WHERE "_s + keyField + u" = ?"_s, {key});
        const double result = row && !row->isNull(u"Fin_Time"_s) ? row->toDouble(u"Fin_Time"_s) : 0;
        stored << (result > 0 ? QString::number(result, 'f', 2) : u"-"_s);
    }
    EXPECT_EQ(stored.join(u' ').toStdString(), c.stored.toStdString());
}

// On a fresh meet, where Run the Meet would say "Must set-up events first !".
TEST_F(TypedOn, AltNOnTheExitQuestionSaysNoAndReachesNothingBehindIt)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    ASSERT_TRUE(run(u"exitaltn"_s, monthFirst));
}

TEST_F(TypedOn, AltAndTheLetterAnswerTheDivisionsByTeamsQuestionAsTheLetterDoes)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    const struct {
        const char* walk;
        int meetType;
    } cases[] = {{"divisionsaltn", 1}, {"divisionsalty", 3}};
    for (const auto& c : cases) {
        ASSERT_TRUE(run(QString::fromLatin1(c.walk), monthFirst));
        db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
        EXPECT_EQ(file.selectFirst(u"SELECT Meet_meettype FROM Meet"_s)->toInt(u"Meet_meettype"_s), c.meetType) << c.walk;
    }
}

TEST_F(TypedOn, TimesTypedAheadIntoAnEmptyLaneAreEachRefusedWithAMessageThatWaitsForTheOfficial)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    qint64 athletes[6] = {};
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 event = addEvent(file, {{"Num_prelanes", 8}});
        for (int lane = 1; lane <= 6; ++lane)
            athletes[lane - 1] = addEntrant(file, event, u"Runner"_s + QChar(u'A' + lane - 1),
                                            {{"Fin_heat", 1}, {"Fin_lane", lane}});
    }
    ASSERT_TRUE(run(u"emptylaneahead"_s, monthFirst));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    QStringList stored;
    for (const qint64 athlete : athletes)
        stored << QString::number(
            file.selectFirst(u"SELECT Fin_Time FROM Entry WHERE Ath_no = ?"_s, {athlete})->value(u"Fin_Time"_s).toDouble(), 'f', 2);
    EXPECT_EQ(stored.join(u' ').toStdString(), "10.51 10.52 10.53 10.54 10.55 10.56");
}

// The race's saved times, "rank:seconds" in rank order.
QStringList savedTimes(db::Database& file, qint64 race)
{
    QStringList times;
    for (const db::Row& row : file.select(u"SELECT Chute_rank, Fin_Time FROM CCtime WHERE Event_ptr = ? AND "
                                          u"Chute_no = 1 ORDER BY Chute_rank"_s,
                                          {race}))
        times << row.text(u"Chute_rank"_s) + u':' + QString::number(row.toDouble(u"Fin_Time"_s), 'f', 1);
    return times;
}

// The race's saved finish order, the runners' numbers.
QStringList savedRanks(db::Database& file, qint64 race)
{
    QStringList numbers;
    for (const db::Row& row : file.select(u"SELECT a.Comp_no FROM CCrank c JOIN Athlete a ON a.Ath_no = c.Ath_no "
                                          u"WHERE c.Event_ptr = ? ORDER BY c.Chute_rank"_s,
                                          {race}))
        numbers << row.text(u"Comp_no"_s).trimmed();
    return numbers;
}

// A walk of the cross-country module and what the race holds after it.
struct RaceCase {
    const char* walk;
    QStringList (*saved)(db::Database&, qint64);
    const char* held;
};
void PrintTo(const RaceCase& c, std::ostream* os) { *os << c.walk; }

class TypedOnRace : public TypedOn, public ::testing::WithParamInterface<RaceCase> {};

// Enter Times at both paces: queued ahead of the question and answered Yes, or typed on while it
// shows and answered No (the fast time is not kept, the others each in its row), saved in the
// order of the times. Enter Ranks closed while the numbers keep coming: Yes saves what was typed
// before and closes, the numbers typed on going nowhere (counted); Cancel keeps the window and
// they land in the rows after.
INSTANTIATE_TEST_SUITE_P(
    Answers, TypedOnRace,
    ::testing::Values(
        RaceCase{"timesahead", savedTimes,
                 "1:552.0 2:1085.2 3:1087.4 4:1089.9 5:1095.3 6:1100.1 7:1104.8 8:1110.0 9:1121.6 10:1130.0"},
        // The fourth time refused: Save names its empty row; No stores nothing, and once the row is
        // filled every time is stored in its place; Yes closes the list up over it.
        RaceCase{"timeson", savedTimes,
                 "1:1085.2 2:1087.4 3:1089.9 4:1092.0 5:1095.3 6:1100.1 7:1104.8 8:1110.0 9:1121.6 10:1130.0"},
        RaceCase{"timeson-closeup", savedTimes,
                 "1:1085.2 2:1087.4 3:1089.9 4:1095.3 5:1100.1 6:1104.8 7:1110.0 8:1121.6 9:1130.0"},
        // Enter Ranks with its second row left empty, typed or with the runners after it read by a
        // bar-code reader: the same.
        RaceCase{"ranksgap", savedRanks, "101 102 103 104"},
        RaceCase{"ranksgap-closeup", savedRanks, "101 103 104"},
        RaceCase{"ranksgap-barcodes", savedRanks, "101 102 103 104 105"},
        RaceCase{"ranksclose-yes", savedRanks, "101 102 103"},
        RaceCase{"ranksclose-cancel", savedRanks, "101 102 103 104 105"},
        // Another computer saved the chute's first two meanwhile: theirs stand, the third typed
        // here goes in after them.
        RaceCase{"ranks-across", savedRanks, "101 102 105"},
        RaceCase{"times-across", savedTimes, "1:1085.2 2:1087.4 3:1095.0"}),
    [](const ::testing::TestParamInfo<RaceCase>& info) {
        return QString::fromLatin1(info.param.walk).replace(u'-', u'_').toStdString();
    });

TEST_P(TypedOnRace, EveryValueTypedLandsInItsRowAndOnlyWhereTheOfficialSaidYes)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    qint64 race = 0;
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        file.execute(u"UPDATE Meet SET check_times = 1"_s);
        race = addRace(file);
    }
    ASSERT_TRUE(run(QString::fromLatin1(GetParam().walk), monthFirst));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    EXPECT_EQ(GetParam().saved(file, race).join(u' ').toStdString(), GetParam().held);
}

TEST_F(TypedOn, ASeriesMarkRefusedOnPurposeLeavesItsAttemptEmptyAndTheMarksTypedOnInTheirAttempts)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    qint64 athletes[2] = {};
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 event = questioningEvent(file, {{"Event_stroke", "R"}, {"Event_dist", 0.0}, {"Trk_Field", "F"}});
        for (int a = 0; a < 2; ++a)
            athletes[a] = addEntrant(file, event, a == 0 ? u"Abel"_s : u"Bond"_s, {{"Fin_heat", 1}, {"Fin_lane", a + 1}});
    }
    ASSERT_TRUE(run(u"serieson"_s, monthFirst));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    QStringList attempts;
    for (const qint64 athlete : athletes) {
        QStringList marks;
        for (const db::Row& row : file.select(u"SELECT Attempt_no, Res_dist FROM SeriesHoriz WHERE Ath_no = ? AND "
                                              u"Res_dist > 0 ORDER BY Attempt_no"_s,
                                              {athlete}))
            marks << row.text(u"Attempt_no"_s) + u':' + QString::number(row.value(u"Res_dist"_s).toFloat(), 'f', 2);
        attempts << marks.join(u' ');
    }
    EXPECT_EQ(attempts.join(u" | "_s).toStdString(), "1:15.11 2:15.12 4:15.14 5:15.15 6:15.16 | 1:14.21 2:14.22");
}

TEST_F(TypedOn, ACodeRefusedOnPurposeLeavesItsHeightEmptyAndTheCodesTypedOnAtTheirHeights)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    EXPECT_EQ(heightsAfter(u"heightson"_s), "180 O, 190 XXO | 180 XO, 185 O, 190 XXX");
}

TEST_F(TypedOn, ASeedMarkRefusedOnPurposeStoresTheAthleteAndTheNamesTypedOnGoToTheNextOne)
{
    ASSERT_TRUE(runOnNewMeet(u"entrieson"_s, monthFirst, [this](db::Database& file) {
        file.execute(u"UPDATE Meet SET enter_middleinitial = 1"_s);
        questioningEvent(file, {{"Event_stat", "U"}});
    }));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    const std::vector<db::Row> athletes = file.select(u"SELECT Last_name FROM Athlete"_s);
    ASSERT_EQ(athletes.size(), 1u);
    EXPECT_EQ(athletes[0].text(u"Last_name"_s).trimmed(), u"Ames"_s);
    const std::vector<db::Row> entries = file.select(u"SELECT ActualSeed_time FROM Entry"_s);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].toDouble(u"ActualSeed_time"_s), 0.0);
}

class TypedOnAcrossAnotherComputer : public TypedOn, public ::testing::WithParamInterface<AcrossCase> {};

INSTANTIATE_TEST_SUITE_P(Heats, TypedOnAcrossAnotherComputer, ::testing::ValuesIn(acrossCases),
                         caseNamedAfterWalk<AcrossCase>(7));

// Two computers on one heat of a shared meet: a time or wind typed before this computer's screen
// showed the other computer's is never stored over it, wherever the screen shows it by the time
// the keys go on; the lanes it left as they were take theirs.
TEST_P(TypedOnAcrossAnotherComputer, NoValueTypedBeforeTheScreenShowedTheOtherComputersReplacesIt)
{
    const AcrossCase& c = GetParam();
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    std::vector<qint64> athletes;
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        if (c.questions)
            file.execute(u"UPDATE Meet SET check_times = 1"_s);
        if (c.othersWind != OthersWind::None)
            file.execute(u"UPDATE Meet SET record_windreadings = 1"_s);
        const qint64 event = addEvent(file, {{"Num_prelanes", 8}});
        for (int lane = 1; lane <= 8; ++lane)
            athletes.push_back(addEntrant(file, event, u"Lane"_s + QChar(u'A' + lane - 1), {{"Fin_heat", 1}, {"Fin_lane", lane}}));
    }
    ASSERT_TRUE(run(c.walk, monthFirst));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    QStringList stored;
    for (const qint64 athlete : athletes) {
        const double time = file.selectFirst(u"SELECT Fin_Time FROM Entry WHERE Ath_no = ?"_s, {athlete})->toDouble(u"Fin_Time"_s);
        stored << (time > 0 ? QString::number(time, 'f', 2) : u"-"_s);
    }
    EXPECT_EQ(stored.join(u' ').toStdString(), c.stored.toStdString());
    const auto wind = file.selectFirst(u"SELECT wind_reading FROM Windreading"_s);
    EXPECT_EQ((wind ? wind->text(u"wind_reading"_s).trimmed() : u"-"_s).toStdString(), c.wind.toStdString());
}

// Two computers on one flight's Field Series: the attempts typed on past the message on the
// first were typed for empty cells, and none is stored over the other computer's attempts.
TEST_F(TypedOn, AttemptsTypedBeforeTheSeriesShowedTheOtherComputersAreNeverStoredOverThem)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    qint64 abel = 0;
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        const qint64 event = addEvent(file, {{"Event_stroke", "R"}, {"Event_dist", 0.0}, {"Trk_Field", "F"}});
        abel = addEntrant(file, event, u"Abel"_s, {{"Fin_heat", 1}, {"Fin_lane", 1}});
        addEntrant(file, event, u"Bond"_s, {{"Fin_heat", 1}, {"Fin_lane", 2}});
    }
    ASSERT_TRUE(run(u"series-across"_s, monthFirst));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    QStringList marks;
    for (const db::Row& row :
         file.select(u"SELECT Attempt_no, Res_dist FROM SeriesHoriz WHERE Ath_no = ? ORDER BY Attempt_no"_s, {abel}))
        marks << row.text(u"Attempt_no"_s) + u':' + QString::number(row.value(u"Res_dist"_s).toFloat(), 'f', 2);
    EXPECT_EQ(marks.join(u' ').toStdString(), "1:14.01 2:14.02 3:14.03 4:15.14 5:15.15 6:15.16");
    EXPECT_NEAR(file.selectFirst(u"SELECT Fin_Time FROM Entry WHERE Ath_no = ?"_s, {abel})->toDouble(u"Fin_Time"_s), 15.16,
                0.001);
}

// Two computers on one flight's High Jump Heights: the codes typed on past the message on the
// first were typed for empty cells, and none is stored over the other computer's.
TEST_F(TypedOn, CodesTypedBeforeTheHeightsShowedTheOtherComputersAreNeverStoredOverThem)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    EXPECT_EQ(heightsAfter(u"heights-across"_s), "180 XO, 185 O, 190 XXO | 180 XXO, 185 O, 190 XXX");
}

// Two computers on one relay's legs: the numbers typed on past the message on the first leg were
// typed for empty legs, and none is stored over the other computer's.
TEST_F(TypedOn, LegsTypedBeforeTheRelayShowedTheOtherComputersAreNeverStoredOverThem)
{
    ASSERT_TRUE(runOnNewMeet(u"legs-across"_s, monthFirst, [](db::Database& file) {
        const qint64 team = addMeetRow(file, u"Team"_s, {{"Team_name", "Northfield"}, {"Team_abbr", "NOR"}});
        const qint64 event = addEvent(file, {{"Ind_rel", "R"}, {"Event_sex", "W"}, {"Event_gender", "F"},
                                             {"Event_dist", 400.0}, {"Num_prelanes", 8}, {"Relay_size", 4}});
        addMeetRow(file, u"Relay"_s, {{"Event_ptr", event}, {"Team_no", team}, {"Team_ltr", "A"}, {"Rel_sex", "F"},
                                      {"Fin_heat", 1}, {"Fin_lane", 4}});
        for (int comp = 501; comp <= 507; ++comp)
            addMeetRow(file, u"Athlete"_s, {{"Last_name", u"Leg"_s + QString::number(comp)}, {"First_name", "Ana"},
                                            {"Ath_Sex", "F"}, {"Ath_age", 16}, {"Team_no", team}, {"Comp_no", comp}});
    }));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    QStringList legs;
    for (const db::Row& row : file.select(u"SELECT r.Pos_no, a.Comp_no FROM RelayNames r JOIN Athlete a ON a.Ath_no = "
                                          u"r.Ath_no WHERE r.Event_round = 'F' ORDER BY r.Pos_no"_s))
        legs << row.text(u"Pos_no"_s) + u':' + row.text(u"Comp_no"_s).trimmed();
    EXPECT_EQ(legs.join(u' ').toStdString(), "1:505 2:506 3:507 4:504");
}

} // namespace
} // namespace velmora::test
