/*
 * One binary plays both sides of an end-to-end test: main starts Google Test, unless
 * VELMORA_E2E_WALK is set, in which case runChild runs the real program and lets the named walk
 * drive its window. Walks reach a shared table through WalkRegistration objects, and what goes
 * wrong gathers in failures(), which decides the child's exit code. The helpers ending in
 * OnAnotherComputer let a walk play a second official: each opens its own session on the same
 * meet, makes one entry through the program's own run or cross-country code and closes again. The
 * rest are waits that keep the event loop turning and measurements of text too wide for its grid
 * column.
 */
#include "EndToEndSupport.h"

#include "crosscountry/ChuteRanks.h"
#include "crosscountry/ChuteTimes.h"
#include "database/session/MeetSettings.h"
#include "platform/ui/screens/MessageBoxPrompt.h"
#include "roster/RelayLegStore.h"
#include "run/FieldSeriesHorizontal.h"
#include "run/FieldSeriesVertical.h"
#include "run/ResultEntry.h"
#include "run/RunEventList.h"
#include "run/RunRound.h"
#include "run/screens/frmRun.h"
#include "support/QtFaults.h"

#include <QHeaderView>
#include <QMutex>
#include <QStyle>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace velmora::test {

// Runs `work` in a second session within this process, with a database handle and a prompt of its
// own. The result is what `work` returned; a text shown to the other session is recorded as a
// failure besides and does not change that result.
bool atAnotherComputer(const database::MeetSession& mine, const std::function<bool(database::MeetSession&)>& work)
{
    ui::ScriptedPrompt prompt;
    database::MeetSession other(prompt);
    other.setMeetDatabase(db::Database::open(meetFile(), db::OpenMode::Shared));
    other.setMeetDatabasePath(meetFile());
    // Path, mode and user are in place before LoadMeetSettings is handed the session.
    other.setMultiUserMode(true);
    other.setLoggedInUserRow(1);
    database::LoadMeetSettings(false, other);
    // Both sessions take the same formats, so a time or mark typed there is read as it would be in
    // the walk's own window.
    other.services().setFormats(mine.services().formats());
    const bool done = work(other);
    check(prompt.texts().isEmpty(), u"the other computer was told nothing: "_s + prompt.texts().join(u'|'));
    // Closed after `work` has returned, so nothing `work` built on this database may be kept
    // beyond it.
    other.MeetDatabase().close();
    return done;
}

// Opens the first row of the event list and loads the facts of heat 1 before calling `work`, so
// the helpers built on this act on the list's first event. False means either that the round's
// lock was not obtained or that `work` itself failed.
bool onAnotherComputer(const database::MeetSession& mine, const OtherComputersWork& work)
{
    return atAnotherComputer(mine, [&work](database::MeetSession& other) {
        common::GridArray list;
        run::LoadSessionEventList(other.MeetDatabase(), 0, list, other.services(), false);
        run::OpenRound round;
        run::OpenEventRound(other, list, 1, round);
        run::PlacingState state;
        run::LoadResultFacts(other, round, 1, state);
        // The lock is tested first: when the walk's own window holds the round, `work` is not
        // called at all and the answer is false.
        const bool done = round.lockHeld && work(other, round, state);
        run::ReleaseRoundLock(other, round);
        return done;
    });
}

namespace {

// Turns an event number into its Event_ptr, the key the chute lists load by; 0 when no event has
// that number.
qint32 raceOf(database::MeetSession& session, int eventNo)
{
    const auto event = session.MeetDatabase().selectFirst(u"SELECT Event_ptr FROM Event WHERE Event_no = ?"_s, {eventNo});
    return event ? event->toInt(u"Event_ptr"_s) : 0;
}

} // namespace

bool ranksOnAnotherComputer(const database::MeetSession& mine, int eventNo, const QStringList& numbers)
{
    return atAnotherComputer(mine, [eventNo, &numbers](database::MeetSession& other) {
        crosscountry::ChuteRanks ranks(other);
        ranks.EventPtr = raceOf(other, eventNo);
        ranks.LoadChuteRanks();
        // Rows count from 1 and the list from 0: with {"12", "7"}, 12 goes into row 1 and 7 into
        // row 2. The number now in the row is passed along as the third argument.
        for (int row = 1; row <= numbers.size(); ++row)
            ranks.UpdateCompNo(row, numbers.at(row - 1), ranks.ChuteRankArray.text(row, crosscountry::RankColumn::CompNo));
        return ranks.Save();
    });
}

bool timesOnAnotherComputer(const database::MeetSession& mine, int eventNo, const QStringList& times)
{
    return atAnotherComputer(mine, [eventNo, &times](database::MeetSession& other) {
        crosscountry::ChuteTimes list(other);
        list.EventPtr = raceOf(other, eventNo);
        list.Load();
        // Raised before each use, so the first time goes to row 1. A time that is not Taken ends
        // the work before Save is reached.
        int row = 0;
        for (const QString& time : times)
            if (list.UpdateTime(++row, time) != crosscountry::ChuteTimes::TypedTime::Taken)
                return false;
        // Any outcome other than Filled counts as a failure here.
        return list.Save() == crosscountry::TimeLoad::Filled;
    });
}

bool typedOnAnotherComputer(const database::MeetSession& mine, int lane, const QString& time)
{
    return onAnotherComputer(mine, [lane, time](database::MeetSession& other, run::OpenRound& round,
                                                run::PlacingState& state) {
        // The caller names a lane of heat 1, while EnterResult wants a row of the round, hence the
        // translation.
        const int row = run::RoundRowOfLane(round.rows, 1, lane);
        return run::EnterResult(other, round, state, row, time) == run::CellOutcome::Stored;
    });
}

bool windOnAnotherComputer(const database::MeetSession& mine, const QString& wind)
{
    return onAnotherComputer(mine, [wind](database::MeetSession& other, run::OpenRound& round, run::PlacingState&) {
        // Receives the wind as the screen would show it; only the outcome matters here.
        QString shown;
        return run::EnterHeatWind(other, round, 1, wind, shown) == run::CellOutcome::Stored;
    });
}

bool attemptOnAnotherComputer(const database::MeetSession& mine, int row, int attempt, const QString& mark)
{
    return onAnotherComputer(mine, [row, attempt, mark](database::MeetSession& other, run::OpenRound& round,
                                                        run::PlacingState& state) {
        // Stands in for the horizontal series screen: the round's identity, measure and flight 1's
        // lanes are filled in before LoadAttempts, and only then is a cell entered.
        run::HorizontalSeries series(other.MeetDatabase(), other.services(), other.prompt());
        series.EvtPtr = round.eventPtr;
        series.MultiPtr = round.multPtr;
        series.RndLtr = round.roundLetter;
        series.Abbr = round.kind;
        series.Measure = state.resultMeasure;
        series.WindPerAttempt = round.windPerAttempt;
        series.Distance = int(round.distance);
        series.HeatLanes = run::FlightHeatLanes(run::BuildHeatArray(round.rows, 1));
        // Built from the other session and its round, so the check concerns that computer's lock
        // and not the walk's own.
        series.RoundLockCheck = run::LockCheckOf(other, round);
        series.LoadAttempts();
        return series.EnterCell(row, series.markColumn(attempt), mark);
    });
}

namespace {

// There, flight 1's High Jump Heights as its screen has them once open: `work` types into them.
bool inHeightsOnAnotherComputer(const database::MeetSession& mine,
                                const std::function<bool(run::VerticalSeries&)>& work)
{
    return onAnotherComputer(mine, [&work](database::MeetSession& other, run::OpenRound& round, run::PlacingState&) {
        run::VerticalSeries series(other.MeetDatabase(), other.services(), other.prompt());
        series.EvtPtr = round.eventPtr;
        series.MultiPtr = round.multPtr;
        series.RndLtr = round.roundLetter;
        series.Abbr = round.kind;
        series.HeatLanes = run::FlightHeatLanes(run::BuildHeatArray(round.rows, 1));
        series.RoundLockCheck = run::LockCheckOf(other, round);
        // Comes after the fields above, which say which event, round and flight to load.
        series.reload();
        return work(series);
    });
}

} // namespace

bool codeOnAnotherComputer(const database::MeetSession& mine, int row, int centimetres, const QString& code)
{
    return inHeightsOnAnotherComputer(mine, [row, centimetres, code](run::VerticalSeries& series) {
        // Heights start at column 4 and end before BestColumn, so column 4 holds height 0 and
        // column 6 height 2. The first column with the wanted height takes the code; if none has
        // it, nothing is stored and the answer is false.
        for (int column = 4; column < series.BestColumn; ++column)
            if (series.HeightOfColumn(column - 4) == centimetres)
                return series.StoreTypedCode(row, column, code) == run::VerticalSeries::Entry::Stored;
        return false;
    });
}

bool barHeightOnAnotherComputer(const database::MeetSession& mine, int column, int centimetres)
{
    return inHeightsOnAnotherComputer(mine, [column, centimetres](run::VerticalSeries& series) {
        // Converted to float before dividing, so 185 becomes 1.85; whole-number division would
        // give 1.
        return series.StoreTypedHeight(column, float(centimetres) / 100) == run::VerticalSeries::Entry::Stored;
    });
}

// Puts an athlete, found by competitor number, on a leg of the event's relay with the lowest
// Relay_no. If the relay or the athlete is not found it returns false before a transaction is
// begun.
bool legOnAnotherComputer(const database::MeetSession& mine, int position, int compNo)
{
    return onAnotherComputer(mine, [position, compNo](database::MeetSession& other, run::OpenRound& round,
                                                      run::PlacingState&) {
        db::Database& meet = other.MeetDatabase();
        const auto relay = meet.selectFirst(u"SELECT * FROM Relay WHERE Event_ptr = ? ORDER BY Relay_no"_s, {round.eventPtr});
        const auto athlete = meet.selectFirst(u"SELECT Ath_no FROM Athlete WHERE Comp_no = ?"_s, {compNo});
        if (!relay || !athlete)
            return false;
        db::Transaction transaction(meet);
        // Checked inside the transaction and ahead of the put, so a check that throws leaves the
        // leg unwritten.
        run::CheckRoundLockHeld(other, round);
        roster::RelayLegStore(meet).put({round.eventPtr, relay->toLong(u"Team_no"_s), relay->text(u"Team_ltr"_s),
                                         relay->toLong(u"Relay_no"_s)},
                                        u"F"_s, position, athlete->toLong(u"Ath_no"_s));
        transaction.commit();
        return true;
    });
}

// Polls `done` while handling events, so windows, timers and repaints go on during the wait.
// `done` is called many times, and once more at the end, so it must be repeatable and without side
// effects. The limit of 60 s is below the 90 s guard in runChild, but that guard has been running
// since before the walk began, so a late wait can meet it first.
bool waitUntil(const std::function<bool()>& done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return done();
}

// The test signals the walk by creating a file in the output folder. Its existence is what counts,
// so a walk should not take it that the content is complete.
bool waitForTheTest(const QString& name)
{
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(outPath(name)) && waited.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return QFile::exists(outPath(name));
}

void awaitTheTest(const QString& name)
{
    check(waitForTheTest(name), u"the test said "_s + name);
}

// Empty when the widget is not the run screen, which a caller cannot tell from an empty status
// cell.
QString eventStatusWord(QWidget* run, int row)
{
    auto* screen = qobject_cast<run::frmRun*>(run);
    return screen ? screen->RunEventListArray().text(row, run::RunListColumn::StatusWord) : QString();
}

// Lists the cells whose text is wider than their column. An empty `columns` means every visible
// column. A null grid gives an empty list, the same as a grid with nothing cut, so the caller has
// to check the grid itself.
QStringList cutCells(QTableView* grid, const QString& what, const QList<int>& columns)
{
    QStringList cut;
    if (!grid)
        return cut;
    // The room a cell loses to the style's margin on either side, plus one pixel for the grid
    // line. With a style margin of 2 that is 2 * (2 + 1) + 1 = 7, so a text of 50 px needs 57.
    const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1)
                        + (grid->showGrid() ? 1 : 0);
    QAbstractItemModel* model = grid->model();
    for (int c = 0; c < model->columnCount(); ++c) {
        if (grid->isColumnHidden(c) || (!columns.isEmpty() && !columns.contains(c)))
            continue;
        const int width = grid->horizontalHeader()->sectionSize(c);
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex index = model->index(r, c);
            QString text = index.data().toString();
            // Trailing spaces are invisible, so padding must not make a cell count as cut.
            while (text.endsWith(u' '))
                text.chop(1);
            if (text.isEmpty())
                continue;
            // A cell with a font of its own, such as a bold one, is measured in that font,
            // otherwise in the grid's.
            const QVariant font = index.data(Qt::FontRole);
            const QFontMetrics metrics(font.canConvert<QFont>() ? font.value<QFont>() : grid->font());
            const int needed = metrics.horizontalAdvance(text) + margins;
            // A text that fits exactly is not cut. The row is reported counting from 1.
            if (needed > width)
                cut << what + u" row "_s + QString::number(r + 1) + u" \""_s
                           + model->headerData(c, Qt::Horizontal).toString() + u"\": \""_s + text + u"\" needs "_s
                           + QString::number(needed) + u" px in "_s + QString::number(width);
        }
    }
    return cut;
}

// The same test for the column headings, with the header's own margin in place of the cells'.
QStringList cutHeadings(QTableView* grid, const QString& what)
{
    QStringList cut;
    if (!grid)
        return cut;
    QHeaderView* header = grid->horizontalHeader();
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // Bold, as the header draws the headings of a selected row's columns.
    QFont font = header->font();
    // Bold text is usually wider, so a heading that fits only while plain is reported too.
    font.setBold(true);
    const QFontMetrics metrics(font);
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        if (grid->isColumnHidden(c))
            continue;
        const QString heading = grid->model()->headerData(c, Qt::Horizontal).toString();
        const int needed = metrics.horizontalAdvance(heading) + margins;
        if (needed > header->sectionSize(c))
            cut << what + u" heading \""_s + heading + u"\" needs "_s + QString::number(needed) + u" px in "_s
                       + QString::number(header->sectionSize(c));
    }
    return cut;
}

// A static inside the function is built on first use. Registrations are objects at namespace scope
// in several source files, whose order of construction is not fixed, so a plain global table might
// not exist yet when the first one runs.
QHash<QString, Walk>& walkTable()
{
    static QHash<QString, Walk> table;
    return table;
}

WalkRegistration::WalkRegistration(std::initializer_list<std::pair<QString, Walk>> walks)
{
    // Two walk files that chose one name would each run the other's walk in silence.
    for (const auto& [name, walk] : walks) {
        // Must come before the insert, which would replace the earlier walk under that name.
        if (walkTable().contains(name)) {
            // Registrations run before main, when no test exists yet to fail, so the message goes
            // straight to stderr and the process stops.
            std::fprintf(stderr, "two end-to-end walks are named \"%s\"\n", qPrintable(name));
            std::abort();
        }
        walkTable().insert(name, walk);
    }
}

namespace {

// The program's own message boxes, each also recorded as the scripted prompt records it: a walk
// whose keys must meet the boxes an official meets answers them itself, with keys.
class MessageBoxes : public ui::ScriptedPrompt {
    ui::MessageBoxPrompt m_boxes;

    // The box goes over the window that owns this prompt now, with its caption.
    template <class Show>
    auto shown(Show show)
    {
        // Caption and owner are read afresh at each box, since both can change as windows open and
        // close. `over` must stay a named object: it holds the owner for as long as the box is up.
        m_boxes.setCaption(caption());
        const ui::PromptOwner over(m_boxes, owner());
        return show(m_boxes);
    }

public:
    void message(const QString& text, const QString& title, ui::Icon icon) override
    {
        // Recorded before the box opens, here and in the methods below, so the text is already in
        // texts() while the box waits for its key.
        record(Kind::Message, text, title, icon);
        shown([&](ui::Prompt& boxes) { boxes.message(text, title, icon); });
    }
    ui::Answer yesNo(const QString& text, const QString& title, ui::Icon icon) override
    {
        record(Kind::YesNo, text, title, icon);
        return shown([&](ui::Prompt& boxes) { return boxes.yesNo(text, title, icon); });
    }
    ui::Answer yesNoDefaultNo(const QString& text, const QString& title, ui::Icon icon) override
    {
        record(Kind::YesNoDefaultNo, text, title, icon);
        return shown([&](ui::Prompt& boxes) { return boxes.yesNoDefaultNo(text, title, icon); });
    }
    ui::Answer yesNoCancel(const QString& text, const QString& title, ui::Icon icon) override
    {
        record(Kind::YesNoCancel, text, title, icon);
        return shown([&](ui::Prompt& boxes) { return boxes.yesNoCancel(text, title, icon); });
    }
    ui::Answer okCancel(const QString& text, const QString& title, ui::Icon icon) override
    {
        record(Kind::OkCancel, text, title, icon);
        return shown([&](ui::Prompt& boxes) { return boxes.okCancel(text, title, icon); });
    }
    QString input(const QString& text, const QString& title, const QString& defaultValue) override
    {
        record(Kind::Input, text, title, ui::Icon::None);
        return shown([&](ui::Prompt& boxes) { return boxes.input(text, title, defaultValue); });
    }
    // Questions about keys go to the real boxes, as these are what the walk's keys are typed into.
    bool keysTypedOn() const override { return m_boxes.keysTypedOn(); }
    void watchKeys() override { m_boxes.watchKeys(); }
    void onceKeysTypedOnHaveGone(QObject* context, std::function<void()> then) override
    {
        m_boxes.onceKeysTypedOnHaveGone(context, std::move(then));
    }
    void dropKeysTypedOn() override { m_boxes.dropKeysTypedOn(); }
};

} // namespace

// Runs the program with the walk named in the environment and turns what happened into an exit
// code: 2 if anything failed, otherwise the program's own. Faults, shown texts and unexpected
// questions are judged after the program has ended, so those that come up while it closes count
// too.
int runChild(int argc, char** argv)
{
    // Qt may report from any thread, hence the mutex, and a separate list rather than failures().
    // Both are static because the handler can still be called after this function has returned.
    static QMutex faultsHeld;
    static QStringList faults;
    failOnQtFaults([](const QString& message) {
        const QMutexLocker held(&faultsHeld);
        faults << message;
    });
    // E2E_MESSAGE_BOXES=1: the program's message boxes, for the walk's keys to answer.
    auto prompt = env("E2E_MESSAGE_BOXES") == u"1"_s ? std::make_shared<MessageBoxes>()
                                                      : std::make_shared<ui::ScriptedPrompt>();
    // Has to be the name of a registered walk; the table is not checked for it before the call.
    const QString name = env("VELMORA_E2E_WALK");
    const int code = app::runProgram(argc, argv, [&](shell::frmVelmora& window) {
        watchModals();
        // Stops a walk that hangs. The failure it records is what makes runChild return 2; the
        // exit(3) serves to end the event loop.
        auto* guard = new QTimer(qApp);
        guard->setSingleShot(true);
        QObject::connect(guard, &QTimer::timeout, [] {
            failures() << u"the walk did not end in time"_s;
            QCoreApplication::exit(3);
        });
        guard->start(90000);
        // The start-up runs first (with the log-in of the most recent meet); the walk begins
        // once the window is idle in its own event loop.
        if (name != u"first"_s)
            logIn();
        // Looks every 20 ms whether the window is idle: start-up over, no modal window open and no
        // event loop nested inside the main one.
        auto* start = new QTimer(qApp);
        QObject::connect(start, &QTimer::timeout, [start, &window, prompt, name] {
            if (window.state().StartupPending || QApplication::activeModalWidget()
                || QThread::currentThread()->loopLevel() > 1)
                return;
            // Stopped before the walk begins, because the walk handles events itself, as in
            // waitUntil, and the timer would otherwise fire there and start it a second time.
            start->stop();
            walkTable().value(name)(window, *prompt);
            // A window the walk announced but never met is still in the list. The message is built
            // even when the check passes, so front() has to be kept from an empty list.
            check(expected().empty(), u"a window did not come: "_s + (expected().empty() ? QString() : expected().front().what));
            // Leaves by the menu, so the program closes the way it does for an official.
            window.menuAction(u"mnuExitProg"_s)->trigger();
        });
        start->start(20);
    }, prompt);
    for (const QString& text : prompt->texts()) {
        std::cout << "shown: " << text.toStdString() << '\n';
        // The repair walk starts on a damaged meet: the open's advice to repair it is expected.
        const bool repairAdvice = name == u"repair"_s && text.startsWith(u"Problem opening database: Error #: 3343"_s);
        // A walk that provokes a refusal lists how its text begins; a shown text starting that way
        // is accepted even if it begins with Problem or Error.
        const bool provoked = std::any_of(expectedRefusals().cbegin(), expectedRefusals().cend(),
                                          [&text](const QString& refusal) { return text.startsWith(refusal); });
        // Judged by the beginning alone: "Error 5" fails the walk unless expected, while a text
        // with the word further on passes.
        check(repairAdvice || provoked || (!text.startsWith(u"Problem"_s) && !text.startsWith(u"Error"_s)),
              u"no failure shown: "_s + text);
    }
    check(prompt->unexpected() == 0, u"no unexpected question"_s);
    {
        // Moved over before the failures are printed and counted below, so a Qt fault alone is
        // enough to fail the walk.
        const QMutexLocker held(&faultsHeld);
        for (const QString& fault : faults)
            failures() << u"Qt said: "_s + fault;
    }
    for (const QString& failure : failures())
        std::cerr << "FAILED: " << failure.toStdString() << '\n';
    return failures().isEmpty() ? code : 2;
}

} // namespace velmora::test

int main(int argc, char** argv)
{
    // The web browser's engine refuses to start its sandbox as root (as CI runs) and has no GPU
    // offscreen: for the test run only.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    // Decided before Google Test sees the arguments, so a child runs its one walk and no tests,
    // and the program gets the command line as given.
    if (!qEnvironmentVariableIsEmpty("VELMORA_E2E_WALK"))
        return velmora::test::runChild(argc, argv);
    // Only the side that runs the tests gets here; it needs Qt's core but shows no windows.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // On this side a Qt fault fails the running test at once, where the child collects it for the
    // end.
    velmora::test::failOnQtFaults([](const QString& message) { ADD_FAILURE() << "Qt said: " << message.toStdString(); });
    return RUN_ALL_TESTS();
}
