// What every end-to-end walk shares: the child run of the program through main()'s wiring,
// the expected dialogs, the user's clicks and keys, the walk table that each walk file adds
// to, and the test fixture that starts one program run per walk with a fresh home folder.
#pragma once
#include "app/Startup.h"
#include "common/HeatArray.h"
#include "common/ProgramTexts.h"
#include "database/MeetSession.h"
#include "database/session/ProgramSettings.h"
#include "interchange/InterchangeLine.h"
#include "platform/db/Database.h"
#include "platform/files/TextFile.h"
#include "platform/ui/ScriptedPrompt.h"
#include "platform/ui/screens/KeysTypedAhead.h"
#include "roster/RelayEntries.h"
#include "roster/RelayLegs.h"
#include "roster/screens/RelayLegPanel.h"
#include "run/RoundPlacing.h"
#include "run/RunRound.h"
#include "shell/ShellState.h"
#include "shell/screens/frmVelmora.h"
#include "support/NewMeet.h"
#include "support/FtpTestServer.h"
#include "support/PdfText.h"
#include "devices/Pty.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace velmora::test {

// ---------------------------------------------------------------- the child: one program run

inline QString env(const char* name) { return qEnvironmentVariable(name); }
inline QString outPath(const QString& name) { return QDir(env("VELMORA_E2E_OUT")).filePath(name); }

inline QStringList& failures()
{
    static QStringList list;
    return list;
}

// Texts a walk provokes on purpose (a refusal it checks): shown, but no failure of the run.
inline QStringList& expectedRefusals()
{
    static QStringList list;
    return list;
}

inline void check(bool ok, const QString& what)
{
    if (!ok)
        failures() << what;
}

// The dialogs a walk expects, in order, each with what the user does in it. A modal window
// nobody expects is a failure and is closed, so a walk never hangs.
struct Expected {
    QString what;
    std::function<bool(QWidget*)> matches;
    std::function<void(QWidget*)> act;
};
inline std::deque<Expected>& expected()
{
    static std::deque<Expected> queue;
    return queue;
}

inline void expect(const QString& objectName, std::function<void(QWidget*)> act)
{
    expected().push_back({objectName, [objectName](QWidget* w) { return w->objectName() == objectName; }, std::move(act)});
}

template <class T>
inline void expectA(const QString& what, std::function<void(T*)> act)
{
    expected().push_back({what, [](QWidget* w) { return qobject_cast<T*>(w) != nullptr; },
                          [act](QWidget* w) { act(qobject_cast<T*>(w)); }});
}

// A modal window a walk is working in for longer than the watch waits (pages that load): it is
// not taken for one nobody expects.
inline QPointer<QWidget>& workingIn()
{
    static QPointer<QWidget> window;
    return window;
}

inline void watchModals()
{
    auto* timer = new QTimer(qApp);
    auto idle = std::make_shared<int>(0);
    auto waiting = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [idle, waiting] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == workingIn()) {
            *idle = 0;
            *waiting = 0;
            return;
        }
        if (!expected().empty() && expected().front().matches(modal)) {
            // The official works in a window once it is in front with the keyboard: on a busy
            // machine it is activated a while after it shows (two seconds at most are waited).
            if (QApplication::activeWindow() != modal && ++*waiting < 100)
                return;
            Expected next = expected().front();
            expected().pop_front();
            *idle = 0;
            *waiting = 0;
            next.act(modal);
            return;
        }
        if (++*idle > 250) { // 5 seconds
            failures() << u"unexpected window "_s + modal->objectName() + u" '"_s + modal->windowTitle() + u"'"_s;
            *idle = 0;
            modal->close();
        }
    });
    timer->start(20);
}

template <class T = QWidget>
inline T* child(QWidget* parent, const QString& name)
{
    T* found = parent->findChild<T*>(name);
    if (!found)
        failures() << u"no "_s + name + u" in "_s + parent->objectName();
    return found;
}

inline void click(QWidget* parent, const QString& name)
{
    if (auto* button = child<QAbstractButton>(parent, name))
        button->click();
}

inline void type(QWidget* parent, const QString& name, const QString& text)
{
    if (auto* box = child<QLineEdit>(parent, name)) {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
}

// The standards and records screens read their rows while "Please wait" shows and ignore presses
// meanwhile, as they do for users: act, or press, once the help line is back.
inline void actOnceSettled(QWidget* screen, std::function<void()> act)
{
    QTimer::singleShot(20, screen, [screen, act] {
        auto* help = screen->findChild<QLabel*>(u"pnlBottom"_s);
        if (help && help->text().startsWith(u"Please wait"_s))
            actOnceSettled(screen, act);
        else
            act();
    });
}

inline void clickOnceSettled(QWidget* screen, const QString& name)
{
    actOnceSettled(screen, [screen, name] { click(screen, name); });
}

// Types into a cell of an order grid (row counted from 1) and commits it with Enter.
// The cell editor a grid (or any screen) has open where the user sees it: its last visible line
// editor, of that object name when one is given; null when none is open. Every walk that types
// into a grid finds its editor here.
inline QLineEdit* openCellEditor(QWidget* within, const QString& name = QString())
{
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : within->findChildren<QLineEdit*>(name))
        editor = e->isVisible() ? e : editor;
    return editor;
}

// Opens a cell of the grid (row from 1) for typing as the user does; its editor, or null after a
// failed check saying `what` did not open.
inline QLineEdit* openGridCell(QTableView* grid, int row, int column, const QString& what)
{
    const QModelIndex index = grid->model()->index(row - 1, column);
    grid->setCurrentIndex(index);
    grid->edit(index);
    QCoreApplication::processEvents();
    QLineEdit* editor = openCellEditor(grid);
    check(editor != nullptr, what + u" opens for typing"_s);
    return editor;
}

// Types over what the cell editor holds and leaves it with `leaveWith`.
inline void typeOver(QLineEdit* editor, const QString& value, Qt::Key leaveWith)
{
    editor->selectAll();
    QTest::keyClicks(editor, value);
    QTest::keyClick(editor, leaveWith);
}

inline void typeInGrid(QTableView* grid, int row, int column, const QString& value)
{
    if (!grid)
        return;
    QLineEdit* editor = openGridCell(grid, row, column, u"the grid cell"_s);
    if (!editor)
        return;
    typeOver(editor, value, Qt::Key_Return);
    QCoreApplication::processEvents();
}

inline QString text(QWidget* parent, const QString& name)
{
    auto* box = child<QLineEdit>(parent, name);
    return box ? box->text() : QString();
}

// The name of the widget that has the keyboard, "nothing" when none has.
inline QString focusName()
{
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : u"nothing"_s;
}

// On the way to a screen: the window `name`, once shown, has `buttons` clicked in turn, the last
// one leaving it (under the window the one before opened, once that has closed).
inline void clickedThrough(const QString& name, const QStringList& buttons)
{
    expect(name, [buttons](QWidget* window) {
        QTimer::singleShot(0, window, [window, buttons] {
            for (const QString& button : buttons)
                click(window, button);
        });
    });
}

// Events, once it shows: its first event highlighted and `button` clicked, then Close.
inline void onceEventsShowsOnTheFirstEvent(const QString& button)
{
    expect(u"frmEvents"_s, [button](QWidget* events) {
        QTimer::singleShot(0, events, [events, button] {
            if (auto* grid = child<QTableView>(events, u"TDBGridEvt"_s)) {
                grid->selectRow(0);
                grid->setCurrentIndex(grid->model()->index(0, 0));
            }
            click(events, button);
            click(events, u"cmdClose"_s);
        });
    });
}

// Runs a menu command as the user clicks it: only when it is enabled.
inline void menu(shell::frmVelmora& window, const QString& name)
{
    QAction* action = window.menuAction(name);
    check(action && action->isEnabled(), u"menu command "_s + name + u" is there and enabled"_s);
    if (action && action->isEnabled())
        action->trigger();
}

// Runs a command of an open window's own menus or tool bar as the user clicks it: only when it
// is enabled.
inline void trigger(QWidget* window, const QString& name)
{
    auto* action = window->findChild<QAction*>(name);
    check(action && action->isEnabled(), u"menu command "_s + name + u" is there and enabled"_s);
    if (action && action->isEnabled())
        action->trigger();
}

// On the run screen: the cross-country and road-race module from its menu, Update (answered Yes)
// and Close, back on the run screen once the module has closed.
inline void updateFromRunScreen(QWidget* run, ui::ScriptedPrompt& prompt)
{
    expect(u"frmCCmodule"_s, [&prompt](QWidget* module) {
        QTimer::singleShot(0, module, [module, &prompt] {
            prompt.queueAnswer(ui::Answer::Yes);
            trigger(module, u"mnuUpdate"_s);
            trigger(module, u"mnuClose"_s);
        });
    });
    trigger(run, u"mnuCCRR"_s);
}

// Admin logs in, with no password as a new meet has it, opening the meet as the test asked
// (E2E_OPEN_METHOD: 0 single user, the default; 1 multi user).
inline void logIn()
{
    expect(u"frmLogIn"_s, [](QWidget* login) {
        click(login, u"OptUserName_0"_s);
        const QString method = env("E2E_OPEN_METHOD");
        click(login, u"optOpenDatabaseMethod_"_s + (method.isEmpty() ? u"0"_s : method));
        click(login, u"cmdOk"_s);
    });
}

// `button`, when given, is what the dialog's button must read ("Save" for Save As).
inline void chooseFile(const QString& path, const QString& button = QString())
{
    expectA<QFileDialog>(u"file dialog for "_s + path, [path, button](QFileDialog* dialog) {
        if (!button.isEmpty()) {
            QStringList buttons;
            for (auto* pushButton : dialog->findChildren<QPushButton*>())
                if (pushButton->isVisible())
                    buttons << pushButton->text().remove(u'&');
            check(buttons.contains(button) && !buttons.contains(u"Open"_s),
                  u"the file dialog's button reads "_s + button + u": "_s + buttons.join(u'|'));
        }
        // Typed into the name box, as a user does, and taken with the dialog's default button.
        // The box has the keyboard first, as the user's does: a name put into a box without it
        // leaves the file the dialog proposed chosen beside it, and the dialog takes that one.
        auto* name = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
        check(name != nullptr, u"the file dialog has its name box"_s);
        if (name) {
            dialog->activateWindow();
            QElapsedTimer waited;
            waited.start();
            while (QApplication::focusWidget() != name && waited.elapsed() < 5000) {
                if (QApplication::activeWindow() == dialog)
                    name->setFocus();
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            }
            check(QApplication::focusWidget() == name, u"the file dialog's name box has the keyboard"_s);
            name->setText(path);
        } else {
            dialog->selectFile(path);
        }
        static_cast<QDialog*>(dialog)->accept();
    });
}

// File, Backup of the open meet into ~/backups; the zip it wrote.
inline QString backUpMeet(shell::frmVelmora& window, ui::ScriptedPrompt& prompt)
{
    const QString folder = QDir::home().filePath(u"backups"_s);
    QDir().mkpath(folder);
    chooseFile(folder);
    menu(window, u"mnuBackupdb"_s);
    check(prompt.lastText().startsWith(u"Backup completed to "_s), u"backup: "_s + prompt.lastText());
    return prompt.lastText().mid(QStringLiteral("Backup completed to ").size());
}

// The preview printed into `pdf` and closed once it has painted its pages: a long printout is
// still painting (its progress window lets timers run) when the preview is first seen, and the
// user's Print button waits for it the same way.
inline void printPaintedPreview(QPointer<QPrintPreviewDialog> preview, const QString& pdf)
{
    if (!preview)
        return;
    if (preview->printer()->printerState() == QPrinter::Active) {
        workingIn() = preview.data();
        QTimer::singleShot(50, preview, [preview, pdf] { printPaintedPreview(preview, pdf); });
        return;
    }
    if (workingIn() == preview.data())
        workingIn() = nullptr;
    preview->printer()->setOutputFormat(QPrinter::PdfFormat);
    preview->printer()->setOutputFileName(pdf);
    if (auto* widget = preview->findChild<QPrintPreviewWidget*>())
        widget->print();
    preview->reject();
}

// A printout in the preview window, printed from there into a PDF file.
// `meanwhile` runs while the preview shows, before it prints (to look at the window behind it).
inline void printPreviewTo(const QString& pdf, std::function<void()> meanwhile = {})
{
    expectA<QPrintPreviewDialog>(u"preview of "_s + pdf, [pdf, meanwhile](QPrintPreviewDialog* preview) {
        if (meanwhile)
            meanwhile();
        printPaintedPreview(preview, pdf);
    });
}

// Opens a report screen from its menu, sets its options, and prints from the preview into `pdf`
// with `run`, which must say nothing, then leaves the screen with `leave`.
inline void printFromPreview(shell::frmVelmora& window, ui::ScriptedPrompt& prompt, const QString& menuName,
                             const QString& screenName, const QString& pdf, const QString& run, const QString& leave,
                             std::function<void(QWidget*)> options = {})
{
    expect(screenName, [&prompt, pdf, run, leave, options](QWidget* form) {
        if (options)
            options(form);
        printPreviewTo(outPath(pdf));
        QTimer::singleShot(0, form, [form, &prompt, pdf, run, leave] {
            click(form, run);
            check(prompt.texts().isEmpty(), pdf + u" said: "_s + prompt.texts().join(u'|'));
            click(form, leave);
        });
    });
    menu(window, menuName);
}

// Reports, Generic Forms, Heat Sheet: the finish-line sheet of individuals in eight lanes,
// printed from the preview into `pdf`.
inline void printGenericFinishLineSheet(shell::frmVelmora& window, const QString& pdf)
{
    expect(u"frmGenericFormQuestions"_s, [](QWidget* questions) {
        click(questions, u"optIndRel0"_s);
        type(questions, u"txtLanes"_s, u"8"_s);
        click(questions, u"cmdOk"_s);
    });
    printPreviewTo(outPath(pdf));
    menu(window, u"mnuRptGenericFormsHeatSheet"_s);
}

// The menu commands that go straight to the preview, each printed into a PDF named after it.
inline void printEachMenuCommand(shell::frmVelmora& window, std::initializer_list<const char*> commands)
{
    for (const char* command : commands) {
        printPreviewTo(outPath(QString::fromLatin1(command) + u".pdf"_s));
        menu(window, QString::fromLatin1(command));
    }
}

// The middle of a grid's cell (row and column counted from 0), in its viewport.
inline QPoint cellMiddle(QTableView* grid, int row, int column)
{
    return grid->visualRect(grid->model()->index(row, column)).center();
}

// Clicks a cell of a grid (row and column counted from 0), as the user does with the mouse.
inline void clickGridCell(QTableView* grid, int row, int column)
{
    if (grid)
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cellMiddle(grid, row, column));
}

// The Seeding window's first round ticked.
inline void firstRoundTicked(QWidget* seeding)
{
    clickGridCell(child<QTableView>(seeding, u"TDBGridEvt"_s), 0, 5);
}

// Seeding, its first round ticked, and the window its `button` opens (`screen`), where `act`
// works; `button` must say nothing (`what` names the window), and Seeding closes once `screen`
// has.
inline void throughTheFirstRoundsSeeding(shell::frmVelmora& window, ui::ScriptedPrompt& prompt, const QString& button,
                                         const QString& screen, const QString& what, std::function<void(QWidget*)> act)
{
    expect(u"frmSeedMenu"_s, [&prompt, button, screen, what, act](QWidget* seeding) {
        firstRoundTicked(seeding);
        expect(screen, act);
        // Pressed once this act has returned, so the watch sees the window come.
        QTimer::singleShot(0, seeding, [seeding, &prompt, button, what] {
            click(seeding, button);
            check(prompt.texts().isEmpty(), what + u" said nothing: "_s + prompt.texts().join(u'|'));
            click(seeding, u"cmdClose"_s);
        });
    });
    menu(window, u"mnuSeeding"_s);
}

// A web page of `title` saying `body`, as a test's server serves it.
inline QByteArray titled(const char* title, const char* body)
{
    return QByteArray("<html><head><title>") + title + "</title></head><body><h1>" + title + "</h1><p>" + body
           + "</p></body></html>";
}

// Waits, with the browser's window live, until its page has loaded.
inline bool loaded(QWidget* browser, const QString& title)
{
    const bool done = QTest::qWaitFor([browser, title] { return browser->windowTitle() == title; }, 30000);
    check(done, u"the page "_s + title + u" is shown: "_s + browser->windowTitle());
    return done;
}

// The text of the notice of keys typed ahead that were not used, when it shows; empty otherwise.
inline QString droppedKeysNotice()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == u"lblKeysDropped"_s && top->isVisible())
            if (auto* notice = qobject_cast<QLabel*>(top))
                return notice->text();
    return QString();
}

// On the results screen: ticks the first round, chooses the one-column layout and prints it
// from the preview into results.pdf, then closes the screen.
inline void printResults(QWidget* form, ui::ScriptedPrompt& prompt)
{
    check(form->windowTitle() == u"Results"_s, u"results caption "_s + form->windowTitle());
    auto* grid = child<QTableView>(form, u"TDBGridEvt"_s);
    check(grid && grid->model()->rowCount() == 1, u"the scored final is listed"_s);
    clickGridCell(grid, 0, 4);
    if (auto* single = child<QAbstractButton>(form, u"optColumn6"_s))
        single->click();
    printPreviewTo(outPath(u"results.pdf"_s));
    QTimer::singleShot(0, form, [form, &prompt] {
        click(form, u"cmdCreateReport"_s);
        check(prompt.texts().isEmpty(), u"the results report said nothing: "_s + prompt.texts().join(u'|'));
        click(form, u"cmdClose"_s);
        check(!form->isVisible(), u"Close hides the results screen"_s);
    });
}

// On the results screen: ticks the first round, chooses an export layout and creates it; the
// only thing said is where the file went.
inline void exportResults(QWidget* form, const QString& layout, ui::ScriptedPrompt& prompt, const QString& told)
{
    auto* grid = child<QTableView>(form, u"TDBGridEvt"_s);
    check(grid && grid->model()->rowCount() == 1, u"the scored final is listed"_s);
    clickGridCell(grid, 0, 4);
    click(form, layout);
    QTimer::singleShot(0, form, [form, &prompt, told] {
        click(form, u"cmdCreateReport"_s);
        check(prompt.texts().size() == 1 && prompt.texts().first().startsWith(told),
              u"only the file's copy is told: "_s + prompt.texts().join(u'|'));
        click(form, u"cmdClose"_s);
    });
}

// On the results screen, its events chosen: the masters news lines printed from the preview into
// `mastersPdf` (with the teams' abbreviations ticked when `abbreviations`), then the flat HTML page
// and the AP News text saved as Results.htm and APResults.txt; nothing but where the files went is
// said. The screen closes.
inline void printMastersAndSaveResultsFiles(QWidget* form, ui::ScriptedPrompt& prompt, const QString& mastersPdf,
                                            bool abbreviations)
{
    expect(u"frmRptResultsMasters"_s, [abbreviations](QWidget* format) {
        if (auto* box = child<QAbstractButton>(format, u"chkAnswer_2"_s); abbreviations && box && !box->isChecked())
            box->click();
        click(format, u"optOutPut_1"_s);
        click(format, u"cmdOk"_s);
    });
    click(form, u"optColumn5"_s);
    printPreviewTo(outPath(mastersPdf));
    click(form, u"cmdCreateReport"_s);
    check(prompt.texts().isEmpty(), u"the results report said nothing: "_s + prompt.texts().join(u'|'));
    click(form, u"optColumn4"_s);
    chooseFile(outPath(u"Results.htm"_s));
    click(form, u"cmdCreateReport"_s);
    expect(u"frmrptResultsAPQuestions"_s, [](QWidget* questions) {
        click(questions, u"optAPtxtorHTML0"_s);
        click(questions, u"cmdOk"_s);
    });
    chooseFile(outPath(u"APResults.txt"_s));
    click(form, u"optColumn3"_s);
    click(form, u"cmdCreateReport"_s);
    check(prompt.texts().size() == 2 && prompt.texts().at(0).startsWith(u"HTML File successfully copied to:"_s)
              && prompt.texts().at(1).startsWith(u"AP News File successfully copied to:"_s),
          u"only the files' copies are told: "_s + prompt.texts().join(u'|'));
    click(form, u"cmdClose"_s);
}

inline QString meetFile() { return QDir::home().filePath(u"zorvs/Spring.mdb"_s); }

// What an open says of a journal beside `file` that is not the file's own, which it kept aside.
inline QString journalKeptText(const QString& file)
{
    return u"A journal of a save that was cut short lay beside '"_s + file
           + u"', but it is not that database's own: it was left by another file (a copy of it, say) or by the "
             u"database as it was before later saves. Nothing was undone with it: '"_s
           + file + u"' holds the database as it was found, with every save made to it, and the journal is kept as '"_s
           + file + u"-journal.kept'. Once the database has been checked, '"_s + file
           + u"-journal.kept' may be deleted (or kept to send with a report of the problem)."_s;
}

// What follows the text of damage met in the meet, two line breaks after it: how to mend it.
inline QString repairAdvice()
{
    return u"Database may be damaged, usually from a recent crash.\rClick File / Repair Database to repair this "
           u"database which is named: Spring.mdb"_s;
}
// What an open of the meet refused as damaged says: `why`, the refusal's own text, with the repair.
inline QString damagedOpenSaid(const QString& why)
{
    return u"Problem opening database: Error #: 3343: "_s + why + u"\r\r"_s + repairAdvice();
}

// Another computer's official, logged on as user 1 to the shared meet: `work` runs there and its
// answer is returned. The other computer is told nothing.
bool atAnotherComputer(const database::MeetSession& mine, const std::function<bool(database::MeetSession&)>& work);
// There, on the first event's open round (heat 1), as its run screen runs it.
using OtherComputersWork = std::function<bool(database::MeetSession&, run::OpenRound&, run::PlacingState&)>;
bool onAnotherComputer(const database::MeetSession& mine, const OtherComputersWork& work);
// There: `time` typed into `lane` of heat 1, as its run screen stores it; true when stored.
bool typedOnAnotherComputer(const database::MeetSession& mine, int lane, const QString& time);
// There: `wind` typed into the wind box of heat 1; true when stored.
bool windOnAnotherComputer(const database::MeetSession& mine, const QString& wind);
// The time the other computer stores in a lane (11.0 and the lane), and what this computer is told
// of the lanes where it stood when the time typed here was not stored (the athletes "Lane<letter>,
// Pat" from lane 1 on): one lane alone, or a line for each lane, the times typed here being
// `typedFirst` and the lane.
inline QString othersTime(int lane) { return u"11.0"_s + QString::number(lane); }
inline QString laneWho(int lane)
{
    return u"Lane "_s + QString::number(lane) + u" (Lane"_s + QChar(u'A' + lane - 1) + u", Pat)"_s;
}
inline QString oneLaneTold(int lane, const QString& typed)
{
    return laneWho(lane) + u": another computer stored "_s + othersTime(lane) + u" here meanwhile.\rYour "_s + typed
           + u" was not stored; the heat now shows what the meet holds."_s;
}
inline QString lanesTold(const QList<int>& lanes, const QString& typedFirst)
{
    QStringList lines{u"Another computer stored these meanwhile; what you typed there was not stored:"_s};
    for (const int lane : lanes)
        lines << laneWho(lane) + u": "_s + othersTime(lane) + u" (yours: "_s + typedFirst + QString::number(lane) + u')';
    lines << u"The heat now shows what the meet holds."_s;
    return lines.join(u'\r');
}
// There: `mark` typed into an attempt of the athlete of row `row` (from 1) of flight 1's Field
// Series; true when stored.
bool attemptOnAnotherComputer(const database::MeetSession& mine, int row, int attempt, const QString& mark);
// There: `code` typed for the athlete of row `row` at the bar height of `centimetres` in flight 1's
// High Jump Heights; true when stored.
bool codeOnAnotherComputer(const database::MeetSession& mine, int row, int centimetres, const QString& code);
// There: the bar height of `centimetres` typed into column `column` (from 0) of flight 1's heights.
bool barHeightOnAnotherComputer(const database::MeetSession& mine, int column, int centimetres);
// There: the athlete of competitor number `compNo` named on leg `position` of the first event's
// first relay in its final, as its Relay Names stores it; true when stored.
bool legOnAnotherComputer(const database::MeetSession& mine, int position, int compNo);
// There: Enter Ranks of chute 1 of the race of event number `eventNo` typed with `numbers` from
// rank 1, and saved.
bool ranksOnAnotherComputer(const database::MeetSession& mine, int eventNo, const QStringList& numbers);
// There: Enter Times of the race's chute 1 typed with `times` from rank 1, and saved.
bool timesOnAnotherComputer(const database::MeetSession& mine, int eventNo, const QStringList& times);

// File, Open of `file`, logged on as the log-in's user `user` (0 Admin, 1 Run 1, 2 Run 2, 6 Report 1)
// with the meet shared.
inline void openSharedAs(shell::frmVelmora& window, const QString& file, int user)
{
    chooseFile(file);
    expect(u"frmLogIn"_s, [user](QWidget* login) {
        click(login, u"OptUserName_"_s + QString::number(user));
        click(login, u"optOpenDatabaseMethod_1"_s);
        click(login, u"cmdOk"_s);
    });
    menu(window, u"mnuOpenDb"_s);
}

// File, Open of the meet again, logged in as Report 1, who may open it shared only.
inline void openMeetAsReportUser(shell::frmVelmora& window)
{
    openSharedAs(window, meetFile(), 6);
    check(window.session().UserClass() == database::UserClass::Report, u"a report user is logged in"_s);
}

// File, Open of the meet again, logged on as Run 1 with the meet shared.
inline void openMeetAsRun1(shell::frmVelmora& window)
{
    openSharedAs(window, meetFile(), 1);
    check(window.session().LoggedInUserRow() == 1, u"Run 1 is logged on: "_s + window.session().LoggedInUserName());
}

// The meet of the test's own home, as a copy started in another home (another user of this
// computer) reaches it.
inline QString firstHomesMeet()
{
    return QDir::cleanPath(QDir(env("VELMORA_E2E_OUT")).absoluteFilePath(u"../zorvs/Spring.mdb"_s));
}

// In a copy started in another home: File, Open of the first home's meet, logged on as Run 2 with
// the meet shared.
inline void openFirstHomesMeetAsRun2(shell::frmVelmora& window)
{
    openSharedAs(window, firstHomesMeet(), 2);
    check(window.session().LoggedInUserRow() == 2, u"Run 2 is logged on: "_s + window.session().LoggedInUserName());
}

// Meet Set-up: checks what it shows, then types a name, the dates and the base country and OKs.
inline void meetSetup(const QString& shownName, const QString& name, const QString& baseCountry = u"CAN"_s)
{
    expect(u"frmMeetDesc"_s, [shownName, name, baseCountry](QWidget* setup) {
        if (!shownName.isNull()) {
            check(text(setup, u"txtMeetData_0"_s).trimmed() == shownName,
                  u"Meet Set-up shows the name "_s + shownName + u", not "_s + text(setup, u"txtMeetData_0"_s));
            check(text(setup, u"txtMeetDate_0"_s) == env("E2E_START") && text(setup, u"txtMeetDate_1"_s) == env("E2E_END"),
                  u"Meet Set-up shows the dates "_s + env("E2E_START") + u" and "_s + env("E2E_END") + u", not "_s
                      + text(setup, u"txtMeetDate_0"_s) + u" and "_s + text(setup, u"txtMeetDate_1"_s));
        }
        if (auto* kind = child<QAbstractButton>(setup, u"optMeetKind_1"_s))
            check(kind->text() == u"Track and Field / CC"_s, u"the first kind of meet reads "_s + kind->text());
        if (auto* start = child<QLineEdit>(setup, u"txtMeetDate_0"_s))
            check(start->placeholderText() == env("E2E_HINT"),
                  u"the date boxes hint "_s + env("E2E_HINT") + u", not "_s + start->placeholderText());
        type(setup, u"txtMeetData_0"_s, name);
        type(setup, u"txtMeetDate_0"_s, env("E2E_START"));
        type(setup, u"txtMeetDate_1"_s, env("E2E_END"));
        if (auto* country = child<QComboBox>(setup, u"cboBaseCountry"_s))
            country->setCurrentIndex(country->findText(baseCountry));
        click(setup, u"cmdOk"_s);
        check(!setup->isVisible(), u"Meet Set-up took its OK"_s);
        if (setup->isVisible())
            click(setup, u"cmdCancel"_s);
    });
}

// Runs the program's events until `done` says so (or a minute has passed); what `done` says then.
bool waitUntil(const std::function<bool()>& done);
// Runs the program's events until the test leaves `name` in the output folder (a minute at most);
// whether it did. awaitTheTest() checks that it did.
bool waitForTheTest(const QString& name);
void awaitTheTest(const QString& name);

// The cells of a grid whose text is wider than its column leaves room for ("<what> row r
// "<heading>": ..."): the text's width in the cell's font, the margins the style keeps on both
// sides and the grid line, against the width of the column's section. With `columns`, only
// those columns are looked at.
QStringList cutCells(QTableView* grid, const QString& what, const QList<int>& columns = {});
// The headings of a grid's shown columns that are wider than their sections leave room for: the
// heading's width in the header's font, bold as the heading of a selected column is drawn, and
// the margins the style keeps on both sides.
QStringList cutHeadings(QTableView* grid, const QString& what);

// ---------------------------------------------------------------- the run screen, as officials use it

// The caption over the heat grid: event, round and heat.
inline QString heatCaption(QWidget* run)
{
    auto* label = run->findChild<QLabel*>(u"vsHeatDescription"_s);
    return label ? label->text() : QString();
}

// Lets the events that a click or key set going run their course.
inline void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// In the rank window: competitor numbers typed down the Comp# column from row 1, each ended with
// Enter, as the runners leave the chute.
inline void typeFinishOrder(QTableView* grid, const QStringList& numbers)
{
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 1));
    for (const QString& number : numbers) {
        settle();
        QLineEdit* editor = openCellEditor(grid, u"gridEditor"_s);
        check(editor != nullptr, u"the Comp# cell is open for "_s + number);
        if (!editor)
            return;
        QTest::keyClicks(editor, number);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    settle();
}

// In the time window: finish times typed as officials type them, into the first time cell and
// on down, each ended with Enter; each into the editor that opens on its row.
inline void typeFinishTimes(QWidget* times, const QStringList& typedTimes)
{
    settle();
    auto* grid = child<QTableView>(times, u"TDBGridRanks"_s);
    clickGridCell(grid, 0, 3);
    settle();
    for (const QString& time : typedTimes) {
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        check(editor != nullptr, u"a cell is open for "_s + time);
        if (!editor)
            return;
        // The first key, then whatever the opening editor does meanwhile.
        QTest::keyClick(editor, time.at(0).toLatin1());
        settle();
        QTest::keyClicks(editor, time.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
    }
}

// How an official's keys reach the program: one every 25 ms (forty a second) with the program
// running between them, or every key already waiting in the queue before the program has taken
// the first (a keypad macro, a slow machine).
enum class Pace { FortyASecond, QueuedAhead };

// A key as a keyboard gives it: a character ('\t' Tab, '\r' Enter), or a key of its own (F6,
// Ctrl+W) when `ascii` is 0.
struct Stroke {
    char ascii = 0;
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

inline QList<Stroke> typed(const QString& text)
{
    QList<Stroke> strokes;
    for (QChar c : text)
        strokes << Stroke{c.toLatin1()};
    return strokes;
}

// The official's clock: when the last key was pressed.
inline QElapsedTimer& officialsClock()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock;
}
inline qint64& lastKeyPressedAt()
{
    static qint64 at = -1;
    return at;
}

// A key goes to the widget that has the keyboard at the moment the key is taken, as a
// keyboard's keys do: a key that waited in the queue reaches whatever has the keyboard by then.
inline void strike(const Stroke& stroke)
{
    QWidget* focus = QApplication::focusWidget();
    check(focus != nullptr, u"some widget has the keyboard for each key"_s);
    if (!focus)
        return;
    lastKeyPressedAt() = officialsClock().elapsed();
    if (stroke.ascii)
        QTest::keyClick(focus, stroke.ascii, stroke.modifiers);
    else
        QTest::keyClick(focus, stroke.key, stroke.modifiers);
}

// The keys and clicks on their way from the official's hands, as the display holds them: one
// is taken once the program is back in an event loop after the one before. The program may run
// the toolkit's own queue while it works on a key (a caption shown at once) without taking the
// display's input; the display's next key waits meanwhile, and so does the next of these. A box
// or window shown with its own event loop takes them as the display's keys reach it.
struct OfficialsHands {
    std::deque<std::pair<QPointer<QWidget>, std::function<void()>>> waiting;
    // The event-loop level of each key or click being taken, the innermost last.
    std::vector<int> taking;
    QPointer<QTimer> again;
};
inline OfficialsHands& officialsHands()
{
    static OfficialsHands hands;
    return hands;
}

// Whether the program is still at work on a key or click, in the event loop it was taken in.
inline bool stillTakingAnAct()
{
    const OfficialsHands& hands = officialsHands();
    return !hands.taking.empty() && hands.taking.back() == QThread::currentThread()->loopLevel();
}

inline void takeTheNextAct();

// A turn of the event loop later, as the display sends its next key: a real timer, so that the
// program's own pass through the queue meets it at most once.
inline void takeTheNextActLater()
{
    OfficialsHands& hands = officialsHands();
    if (!hands.again) {
        hands.again = new QTimer(QCoreApplication::instance());
        hands.again->setSingleShot(true);
        hands.again->setInterval(1);
        QObject::connect(hands.again, &QTimer::timeout, QCoreApplication::instance(), [] { takeTheNextAct(); });
    }
    if (!hands.again->isActive())
        hands.again->start();
}

inline void takeTheNextAct()
{
    OfficialsHands& hands = officialsHands();
    if (hands.waiting.empty())
        return;
    if (stillTakingAnAct()) {
        takeTheNextActLater();
        return;
    }
    auto [window, act] = std::move(hands.waiting.front());
    hands.waiting.pop_front();
    if (window) {
        hands.taking.push_back(QThread::currentThread()->loopLevel());
        act();
        hands.taking.pop_back();
    }
    if (!hands.waiting.empty())
        takeTheNextActLater();
}

// A key or click for `window`, sent now: taken in its turn, after those sent before it, once
// the program is done with the one before (none, once `window` has closed).
inline void sendInTurn(QWidget* window, std::function<void()> act)
{
    QMetaObject::invokeMethod(window, [held = QPointer<QWidget>(window), act = std::move(act)] {
        officialsHands().waiting.emplace_back(held, act);
        takeTheNextAct();
    }, Qt::QueuedConnection);
}

// Strokes and clicks at `pace` in `window`: each taken where the keyboard (or the mouse) is when
// its turn comes; `then` runs once the program has settled after the last.
inline void actAt(Pace pace, QWidget* window, const QList<std::function<void()>>& acts, std::function<void()> then)
{
    // Typing for longer than the watch on unexpected windows waits.
    workingIn() = window;
    // The wait before `then` starts once the last key has been taken.
    const auto settled = [window, then] { QTimer::singleShot(250, window, then); };
    if (pace == Pace::QueuedAhead) {
        // All sent before the program runs again: whatever it queues while taking a key comes
        // after every key still waiting.
        for (const auto& act : acts)
            sendInTurn(window, act);
        sendInTurn(window, settled);
        return;
    }
    auto next = std::make_shared<qsizetype>(0);
    auto* timer = new QTimer(window);
    timer->setInterval(25);
    QObject::connect(timer, &QTimer::timeout, window, [timer, next, acts, window, settled] {
        if (*next < acts.size()) {
            // Through the event queue, as the display's keys come: the timer never waits inside a
            // box that one of its keys brought up, and types on while it shows.
            sendInTurn(window, acts.at((*next)++));
            return;
        }
        timer->stop();
        timer->deleteLater();
        sendInTurn(window, settled);
    });
    timer->start();
}

// Types the strokes at `pace` into `window`; `then` runs once the program has settled after
// the last key.
inline void typeAt(Pace pace, QWidget* window, const QList<Stroke>& strokes, std::function<void()> then)
{
    QList<std::function<void()>> keys;
    for (const Stroke& stroke : strokes)
        keys << [stroke] { strike(stroke); };
    actAt(pace, window, keys, std::move(then));
}

// The box answered with Enter once it has shown and the keys have paused, as an official answers
// it once they have looked at it; `answering`, when given, runs just before.
inline void answerWithEnterOnceLooked(const QPointer<QMessageBox>& box, std::function<void()> answering = {},
                                      qint64 since = -1)
{
    if (!box)
        return;
    const qint64 now = officialsClock().elapsed();
    since = QApplication::activeWindow() != box ? -1 : since < 0 ? now : since;
    const qint64 looked = ui::AnswerPause.count() + 150;
    if (since < 0 || now - since < looked || now - lastKeyPressedAt() < looked) {
        QTimer::singleShot(20, box, [box, answering, since] { answerWithEnterOnceLooked(box, answering, since); });
        return;
    }
    if (answering)
        answering();
    strike(Stroke{0, Qt::Key_Return});
}

// Runs `then` once every box has been answered and none is up any more, and the keys waiting
// behind them have had their turn (`settleMs` more), or after eight seconds.
inline void onceAnswered(QWidget* window, std::function<void()> then, int settleMs = 300, int tries = 0)
{
    if ((expected().empty() && !qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) || tries > 400) {
        QTimer::singleShot(settleMs, window, then);
        return;
    }
    QTimer::singleShot(20, window, [window, then, settleMs, tries] { onceAnswered(window, then, settleMs, tries + 1); });
}

inline void closeRun(QWidget* run)
{
    if (auto* close = run->findChild<QAction*>(u"mnuRunClose"_s))
        close->trigger();
}

// The run screen from the Run menu, where `act` works once it shows; it is closed afterwards.
inline void onRunScreen(shell::frmVelmora& window, std::function<void(QWidget*)> act)
{
    expect(u"frmRun"_s, [act](QWidget* run) {
        QTimer::singleShot(0, run, [run, act] {
            act(run);
            closeRun(run);
        });
    });
    menu(window, u"mnuRun"_s);
}

// The run screen, its CC/RR command and the module, where `act` works; the run screen closes
// when the module has.
inline void inModule(shell::frmVelmora& window, std::function<void(QWidget*)> act)
{
    expect(u"frmRun"_s, [act](QWidget* run) {
        expect(u"frmCCmodule"_s, [act](QWidget* module) { QTimer::singleShot(0, module, [module, act] { act(module); }); });
        QTimer::singleShot(0, run, [run] {
            trigger(run, u"mnuCCRR"_s);
            closeRun(run);
        });
    });
    menu(window, u"mnuRun"_s);
}

// A list of the module (Enter Ranks, "frmCCRanks", or Enter Times, "frmCCTime") once it is shown,
// its first cell of `column` clicked: `typing` works there. The list goes when it closes.
using ChuteListTyping = std::function<void(const QPointer<QWidget>& list, const QPointer<QTableView>& grid)>;
inline void expectChuteList(const QString& name, int column, ChuteListTyping typing)
{
    expect(name, [column, typing](QWidget* shown) {
        const QPointer<QWidget> list(shown);
        QTimer::singleShot(0, list, [list, column, typing] {
            settle();
            const QPointer<QTableView> grid = child<QTableView>(list, u"TDBGridRanks"_s);
            if (!grid)
                return;
            clickGridCell(grid, 0, column);
            settle();
            typing(list, grid);
        });
    });
}

// The module's Enter Times, its first time cell clicked, and Enter Ranks, its first Comp# cell.
inline void expectEnterTimes(ChuteListTyping typing) { expectChuteList(u"frmCCTime"_s, 3, std::move(typing)); }
inline void expectEnterRanks(ChuteListTyping typing) { expectChuteList(u"frmCCRanks"_s, 1, std::move(typing)); }

// Events, Add Events: `act` works in the event editor once it is shown; the events screen closes
// once the editor has.
inline void inNewEventEditor(shell::frmVelmora& window, std::function<void(QWidget* editor)> act)
{
    expect(u"frmEvents"_s, [](QWidget* events) {
        QTimer::singleShot(0, events, [events] {
            click(events, u"cmdAddEvt"_s);
            click(events, u"cmdClose"_s);
        });
    });
    expect(u"frmEvtAddEdit"_s, std::move(act));
    menu(window, u"mnuEvents"_s);
}

// Athletes, Add Athletes: `act` works in the athlete editor once it is shown; the athletes
// screen closes once the editor has.
inline void inNewAthleteEditor(shell::frmVelmora& window, std::function<void(QWidget* editor)> act)
{
    expect(u"frmAthlete"_s, [act](QWidget* roster) {
        expect(u"frmAthAddEdit"_s, [act](QWidget* editor) {
            QTimer::singleShot(0, editor, [act, editor] {
                settle();
                act(editor);
            });
        });
        QTimer::singleShot(0, roster, [roster] {
            click(roster, u"cmdAddAth"_s);
            click(roster, u"cmdClose"_s);
        });
    });
    menu(window, u"mnuAthlete"_s);
}

// The report screen `menuName` opens (`screen`, named `what`), where `act` works once it is in
// front with the keyboard.
inline void onReportScreen(shell::frmVelmora& window, const QString& menuName, const QString& screen,
                           const QString& what, std::function<void(QWidget*)> act)
{
    expect(screen, [what, act](QWidget* form) {
        QTimer::singleShot(0, form, [form, what, act] {
            check(QTest::qWaitFor([form] { return form->isActiveWindow(); }), what + u" has the keyboard"_s);
            act(form);
        });
    });
    menu(window, menuName);
}

// Once a report screen's button letter has sent its printout (`printout`) to the preview: the
// preview printed and gone, and the report screen `form` worked in again.
inline void printedFromItsPreview(QWidget* form, const QString& printout)
{
    check(QTest::qWaitFor([form] { return expected().empty() && QApplication::activeModalWidget() == form; }, 20000),
          printout + u" is printed from its preview"_s);
    workingIn() = form; // the preview's printing had the watch meanwhile
}

// The report screen `form` (`what` names it), back in front with the keyboard once the preview
// has gone, closed with Alt+C.
inline void closedWithAltC(QWidget* form, const QString& what)
{
    check(QTest::qWaitFor([form] { return form->isActiveWindow() && QApplication::focusWidget(); }),
          what + u" has the keyboard again"_s);
    strike(Stroke{'c', Qt::Key_unknown, Qt::AltModifier});
    workingIn() = nullptr;
    check(QTest::qWaitFor([form] { return !form->isVisible(); }), u"Alt+C closes "_s + what);
}

// A key typed where the run screen has the keyboard once it is the active window again.
inline void typeOnRunScreen(QWidget* run, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    run->activateWindow();
    settle();
    QWidget* focus = QApplication::focusWidget();
    check(focus != nullptr, u"the run screen has the keyboard"_s);
    if (focus)
        QTest::keyClick(focus, key, modifiers);
    settle();
}

// The run screen's Web command; a failure when it has none.
inline QAction* runWeb(QWidget* run)
{
    auto* web = run->findChild<QAction*>(u"mnuWeb"_s);
    check(web != nullptr, u"the run screen has Web"_s);
    return web;
}

// Web, Open Web Site and Upload Event Index with the default result files loaded: what it says.
inline QStringList openSite(QAction* web, ui::ScriptedPrompt& prompt, bool firstTime)
{
    QStringList said;
    expect(u"frmInternet"_s, [&prompt, &said, firstTime](QWidget* w) {
        if (firstTime)
            click(w, u"chkPlainFtp"_s);
        prompt.clear();
        prompt.queueAnswer(ui::Answer::Yes); // load the default result pages
        click(w, u"cmdOpenLoadSite"_s);
        said = prompt.texts();
    });
    web->trigger();
    return said;
}

// The status word of a row (from 1) of the run screen's event list: "Done", "Scored" and so on.
QString eventStatusWord(QWidget* run, int row);

// Makes a row of the run screen's event list current, as a click on it does.
inline void chooseEventRow(QWidget* run, int row)
{
    auto* events = child<QTableView>(run, u"TDBGridEvt"_s);
    if (!events)
        return;
    const QRect cell = events->visualRect(events->model()->index(row - 1, 5));
    QTest::mouseClick(events->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    settle();
}

// Declarations By Team with the first team chosen from its list: the team's grid, null when the
// window has none.
inline QTableView* chooseFirstTeam(QWidget* declarations)
{
    auto* teams = child<QComboBox>(declarations, u"cboTeam"_s);
    auto* grid = child<QTableView>(declarations, u"TDBGridEntries"_s);
    check(teams && grid, u"Declarations By Team has its team list and grid"_s);
    if (!teams || !grid)
        return nullptr;
    teams->setCurrentIndex(1);
    emit teams->activated(1);
    return grid;
}

// In the Seeding window: the final ticked and Start Seeding clicked, with no preview and no
// seeding questions; the question before re-seeding a seeded round is asked only when `askReseed`.
// False (a failed check) when the window lists no final.
inline bool seedFinalIn(QWidget* seeding, bool askReseed)
{
    for (const char* option : {"chkPrompt", "chkPreview", "chkAskQuestions"})
        if (auto* box = child<QAbstractButton>(seeding, QString::fromLatin1(option));
            box && box->isChecked() != (askReseed && QString::fromLatin1(option) == u"chkPrompt"_s))
            box->click();
    auto* grid = child<QTableView>(seeding, u"TDBGridEvt"_s);
    int row = -1;
    for (int r = 0; grid && r < grid->model()->rowCount(); ++r)
        if (grid->model()->index(r, 2).data().toString().trimmed() == u"F"_s)
            row = r;
    check(row >= 0, u"the seeding menu lists the final"_s);
    if (row < 0)
        return false;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 5)).center());
    click(seeding, u"cmdStartSeed"_s);
    return true;
}

// The run screen's Seeding menu: the final ticked and seeded without questions or preview.
inline void seedFinalHere(QWidget* run, ui::ScriptedPrompt& prompt)
{
    expect(u"frmSeedMenu"_s, [&prompt, run](QWidget* seeding) {
        // The Seeding window lies over the run screen whole: none of the run screen's keys shows
        // as if it were one of the Seeding window's.
        for (QPushButton* key : run->findChildren<QPushButton*>()) {
            if (key->objectName().startsWith(u"cmdFKey_"_s) && key->isVisible())
                check(seeding->frameGeometry().contains(key->mapToGlobal(key->rect().center())),
                      u"the Seeding window covers the run screen's key "_s + key->text());
        }
        if (!seedFinalIn(seeding, false))
            return;
        check(prompt.lastText() == u"Seeding completed !\nNumber of events seeded = 1"_s, u"seeding: "_s + prompt.lastText());
        prompt.clear();
        click(seeding, u"cmdClose"_s);
    });
    if (auto* seeding = run->findChild<QAction*>(u"mnuRunSeeding"_s))
        seeding->trigger();
    settle();
}

// Types into a cell of a heat-grid row (from 1), committed with Enter: the cell opens on the
// first key, as it does for officials.
inline void typeHeatCell(QWidget* run, int row, int column, const QString& value)
{
    auto* grid = child<QTableView>(run, u"TDBGridHeat"_s);
    if (!grid)
        return;
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(row - 1, column));
    QTest::keyClick(grid, value.at(0).toLatin1());
    // The cell's own editor: one closed before may still wait to be deleted, hidden.
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>())
        editor = e->isVisible() ? e : editor;
    check(editor != nullptr, u"the cell of row "_s + QString::number(row) + u" opens on the first key"_s);
    if (!editor)
        return;
    QTest::keyClicks(editor, value.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
}

// Types a time or mark into the result cell of a heat-grid row (from 1).
inline void typeResult(QWidget* run, int row, const QString& value)
{
    typeHeatCell(run, row, common::HeatColumn::ResultShown, value);
}

// A number as the locale writes it: in the walk by the child's locale, in a test by `locale`.
inline QString decimal(const char* text, bool decimalPoint)
{
    QString value = QString::fromLatin1(text);
    if (!decimalPoint)
        value.replace(u'.', u',');
    return value;
}
inline QString decimal(const char* text) { return decimal(text, env("E2E_DECIMAL_POINT") == u"1"_s); }

// The prelims of an event of three heats (the run screen's list's first row) typed heat by heat,
// each of `runners` (a heat, a lane and a time) in its heat.
template <class Runners>
void typePrelims(QWidget* run, const Runners& runners)
{
    chooseEventRow(run, 1);
    check(heatCaption(run).contains(u"1  of  3"_s), u"the prelims open at heat 1: "_s + heatCaption(run));
    for (int heat = 1; heat <= 3; ++heat) {
        for (const auto& r : runners)
            if (r.heat == heat)
                typeResult(run, r.lane, decimal(r.time));
        if (heat < 3)
            click(run, u"cmdNextHeat"_s);
    }
}

// The run screen's walk of an event of three prelim heats and a final of two sections of eight, as
// its officials run it: the prelims typed as typePrelims types them, and listed to
// list-prelims.pdf; the final seeded from the run screen's Seeding menu, chosen (the list's second
// row) and typed section by section, row r of section s taking the time `sectionTimes[s - 1]` and
// r ("12.0" and 3: 12.03), and listed to list-final.pdf. Neither list says anything; the run
// screen closes.
template <class Runners>
void runPrelimsAndFinal(QWidget* run, ui::ScriptedPrompt& prompt, const Runners& runners,
                        const std::array<const char*, 2>& sectionTimes)
{
    typePrelims(run, runners);
    printPreviewTo(outPath(u"list-prelims.pdf"_s));
    click(run, u"cmdList"_s);
    settle();
    check(prompt.texts().isEmpty(), u"the prelims' list says nothing: "_s + prompt.texts().join(u'|'));

    seedFinalHere(run, prompt);
    chooseEventRow(run, 2);
    check(heatCaption(run).contains(u"1  of  2"_s), u"the final opens at section 1 of 2: "_s + heatCaption(run));
    for (int section = 1; section <= 2; ++section) {
        for (int row = 1; row <= 8; ++row)
            typeResult(run, row, decimal(sectionTimes[size_t(section - 1)]) + QString::number(row));
        if (section == 1)
            click(run, u"cmdNextHeat"_s);
    }
    printPreviewTo(outPath(u"list-final.pdf"_s));
    click(run, u"cmdList"_s);
    settle();
    check(prompt.texts().isEmpty(), u"the final's list says nothing: "_s + prompt.texts().join(u'|'));
    closeRun(run);
}

// The qualifier mark a printout, read back as text, gives each of `runners` (their first name
// "Pat"): the Q or q after the first time that follows the runner's name on its line, "-" for
// none, "no time" or "not listed" where there is none; "Name:mark" in the runners' order.
template <class Runners>
QString qualifierMarksOf(const QString& text, const Runners& runners)
{
    const QRegularExpression timeAndMark(u"\\d+[.,]\\d\\d\\s*([Qq])?(\\s|$)"_s);
    QStringList marks;
    for (const auto& r : runners) {
        const QString name = QString::fromLatin1(r.name) + u", Pat"_s;
        QString mark = u"not listed"_s;
        for (const QString& line : text.split(u'\n')) {
            const qsizetype at = line.indexOf(name);
            if (at < 0)
                continue;
            const QRegularExpressionMatch m = timeAndMark.match(line, at);
            mark = !m.hasMatch() ? u"no time"_s : m.captured(1).isEmpty() ? u"-"_s : m.captured(1);
            break;
        }
        marks << QString::fromLatin1(r.name) + u':' + mark;
    }
    return marks.join(u' ');
}

using Walk = std::function<void(shell::frmVelmora&, ui::ScriptedPrompt&)>;

// The run screen's Field Series button opens `dialogName` on the round chosen; `typing` runs in it
// once it is shown and closes it; meanwhile only `said` is said (`what` names the window).
inline Walk fieldSeriesWalk(const QString& dialogName, const QString& what, std::function<void(QWidget*)> typing,
                            const QStringList& said = {})
{
    return [dialogName, what, typing, said](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
        expect(u"frmRun"_s, [dialogName, what, typing, said, &prompt](QWidget* run) {
            expect(dialogName, [typing](QWidget* dialog) {
                QTimer::singleShot(0, dialog, [typing, dialog] {
                    settle();
                    typing(dialog);
                });
            });
            QTimer::singleShot(0, run, [run, what, said, &prompt] {
                click(run, u"cmdFieldSeries"_s);
                check(prompt.texts() == said, what + u" said: "_s + prompt.texts().join(u'|'));
                closeRun(run);
            });
        });
        menu(window, u"mnuRun"_s);
    };
}

// Every walk by name; a walk file adds its own with a WalkRegistration at namespace scope.
QHash<QString, Walk>& walkTable();
struct WalkRegistration {
    WalkRegistration(std::initializer_list<std::pair<QString, Walk>> walks);
};

// A walk file's table whose rows are each a walk of its own, named by `nameOf`: the walks are
// registered, and the rows are the parameters of the test that runs them.
template <class Row, std::size_t N>
std::vector<const Row*> walkedRows(const Row (&rows)[N], QString (*nameOf)(const Row&), Walk (*walkOf)(const Row&))
{
    std::vector<const Row*> runs;
    for (const Row& row : rows) {
        WalkRegistration{{nameOf(row), walkOf(row)}};
        runs.push_back(&row);
    }
    return runs;
}

// The child: starts the program and runs the walk named by VELMORA_E2E_WALK.
int runChild(int argc, char** argv);

// ---------------------------------------------------------------- the tests around the runs

struct Locale {
    const char* name;
    const char* start; // 5 March 2026 as typed and shown
    const char* end;   // 7 March 2026
    const char* hint;  // what the date boxes hint
    bool decimalPoint;
};

// Waits until a run the test started says `word` on its output; whether it did.
inline ::testing::AssertionResult awaitSaid(QProcess& program, const char* word)
{
    QByteArray output;
    QElapsedTimer waited;
    waited.start();
    while (!output.contains(word) && program.state() != QProcess::NotRunning && waited.elapsed() < 90000) {
        program.waitForReadyRead(20);
        output += program.readAllStandardOutput();
    }
    if (output.contains(word))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << output.toStdString() << program.readAllStandardError().toStdString();
}

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        QDir(home.path()).mkpath(u"out"_s);
        QDir(home.path()).mkpath(u"run"_s);
        QFile::setPermissions(QDir(home.path()).filePath(u"run"_s),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // One program run of a walk; false (with its output) when the run failed. `homeFolder`, when
    // given, is another user's home on the same computer (made as the test's own is).
    ::testing::AssertionResult run(const QString& walk, const Locale& locale, const QString& homeFolder = QString())
    {
        QProcess program;
        start(program, walk, locale, homeFolder);
        return finish(program, walk, locale);
    }
    // A run started and left running (the test plays a device meanwhile), then awaited.
    void start(QProcess& program, const QString& walk, const Locale& locale, const QString& homeFolder = QString())
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        const QString h = homeFolder.isEmpty() ? home.path() : homeFolder;
        if (!homeFolder.isEmpty()) {
            QDir(h).mkpath(u"run"_s);
            QFile::setPermissions(QDir(h).filePath(u"run"_s),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        e.insert(u"HOME"_s, h);
        e.insert(u"XDG_DATA_HOME"_s, h + u"/.local/share"_s);
        e.insert(u"XDG_CONFIG_HOME"_s, h + u"/.config"_s);
        e.insert(u"XDG_CACHE_HOME"_s, h + u"/.cache"_s);
        e.insert(u"XDG_RUNTIME_DIR"_s, h + u"/run"_s);
        // No keyring service can be reached.
        e.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, QString());
        e.remove(u"DISPLAY"_s);
        e.remove(u"WAYLAND_DISPLAY"_s);
        e.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        e.insert(u"LC_ALL"_s, QString::fromLatin1(locale.name));
        e.insert(u"LANG"_s, QString::fromLatin1(locale.name));
        e.insert(u"VELMORA_E2E_WALK"_s, walk);
        e.insert(u"E2E_OPEN_METHOD"_s, openMethod);
        e.insert(u"VELMORA_E2E_OUT"_s, out());
        e.insert(u"E2E_START"_s, QString::fromLatin1(locale.start));
        e.insert(u"E2E_END"_s, QString::fromLatin1(locale.end));
        e.insert(u"E2E_HINT"_s, QString::fromLatin1(locale.hint));
        e.insert(u"E2E_DECIMAL_POINT"_s, locale.decimalPoint ? u"1"_s : u"0"_s);
        if (!timeZone.isEmpty())
            e.insert(u"TZ"_s, timeZone);
        for (auto variable = environment.cbegin(); variable != environment.cend(); ++variable) {
            if (variable.value().isNull())
                e.remove(variable.key());
            else
                e.insert(variable.key(), variable.value());
        }
        program.setProcessEnvironment(e);
        program.start(QCoreApplication::applicationFilePath(), {});
    }
    ::testing::AssertionResult finish(QProcess& program, const QString& walk, const Locale& locale)
    {
        const bool ended = program.waitForFinished(120000);
        const QString output = QString::fromLocal8Bit(program.readAllStandardOutput() + program.readAllStandardError());
        if (!ended)
            program.kill();
        std::cout << "--- " << walk.toStdString() << " in " << locale.name << ":\n" << output.toStdString();
        if (ended && program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << walk.toStdString() << " in " << locale.name << " (exit "
                                             << program.exitCode() << "):\n" << output.toStdString();
    }

    // A new meet made by the walk "first", `fill` written into it, then the walk `walk` run on it.
    ::testing::AssertionResult runOnNewMeet(const QString& walk, const Locale& locale,
                                            const std::function<void(db::Database&)>& fill)
    {
        if (::testing::AssertionResult made = run(u"first"_s, locale); !made)
            return made;
        {
            db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
            fill(file);
        }
        return run(walk, locale);
    }

    QString out() const { return QDir(home.path()).filePath(u"out"_s); }
    // Leaves a file named `name` in the output folder: the word a walk that runs meanwhile waits for.
    void tell(const QString& name) const { QFile(QDir(out()).filePath(name)).open(QIODevice::WriteOnly); }
    QString meet() const { return QDir(home.path()).filePath(u"zorvs/Spring.mdb"_s); }
    QString programFolder() const { return QDir(home.path()).filePath(u".local/share/velmora"_s); }
    // The paper the program's settings print on from the next run: 0 letter, 1 legal, 2 A4.
    void usePaper(int size) const
    {
        const QString settings = QDir(programFolder()).filePath(u"zorvsys.mem"_s);
        QStringList lines;
        ASSERT_TRUE(files::readLines(settings, &lines));
        ASSERT_GT(lines.size(), int(database::SettingsLine::PaperSize));
        lines[database::SettingsLine::PaperSize] = QString::number(size);
        ASSERT_TRUE(files::writeLines(settings, lines));
    }

    // The rows the query gives of the meet's file, one a line, their values trimmed between bars.
    std::string rows(const QString& sql) const { return rowsOf(meet(), sql); }
    // The same of another database file.
    static std::string rowsOf(const QString& path, const QString& sql)
    {
        db::Database file = db::Database::open(path, db::OpenMode::ReadOnly);
        QStringList found;
        for (const db::Row& row : file.select(sql)) {
            QStringList values;
            for (int c = 0; c < row.count(); ++c)
                values << row.value(c).toString().trimmed();
            found << values.join(u'|');
        }
        return found.join(u'\n').toStdString();
    }

    void expectMeetDates() const
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
        const auto row = file.selectFirst(u"SELECT Meet_name1, Meet_start, Meet_end FROM Meet"_s);
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(row->text(u"Meet_name1"_s).trimmed(), u"Spring Relays"_s);
        EXPECT_EQ(row->date(u"Meet_start"_s), QDate(2026, 3, 5));
        EXPECT_EQ(row->date(u"Meet_end"_s), QDate(2026, 3, 7));
        const auto startup = file.selectFirst(u"SELECT Calc_date, indtopmany_awards FROM Meet"_s);
        EXPECT_EQ(startup->date(u"Calc_date"_s), QDate(2026, 3, 5));
        EXPECT_EQ(startup->toInt(u"indtopmany_awards"_s), 8);
    }

    QTemporaryDir home;
    QString openMethod = u"0"_s; // how the runs' log-ins open the meet: 0 single user, 1 multi user
    QString timeZone;            // the runs' TZ, when a test needs the clock at a certain hour
    // Further variables of the runs' environment, set over the others (a null value removes one).
    QHash<QString, QString> environment;

    // A zone whose clock reads `minutes` past midnight now (a POSIX zone west of Greenwich).
    static QString zoneAtMinutesPastMidnight(int minutes)
    {
        const QTime utc = QDateTime::currentDateTimeUtc().time();
        const int west = ((utc.hour() * 60 + utc.minute() - minutes) % 1440 + 1440) % 1440;
        return u"XXX+%1:%2"_s.arg(west / 60).arg(west % 60, 2, 10, QLatin1Char('0'));
    }
};

// ---------------------------------------------------------------- meets the walks run on

// An event of one round on four lanes, seeded ("1"): the men's 100 m dash most walks run on,
// unless `fields` add to or change its fields. Returns its Event_ptr.
inline qint64 addEvent(db::Database& file, const QVariantMap& fields = {})
{
    QVariantMap values{{"Event_no", 1},       {"Ind_rel", "I"},      {"Event_gender", "M"}, {"Event_sex", "M"},
                       {"Event_stroke", "A"}, {"Event_dist", 100.0}, {"Low_age", 0},       {"High_Age", 109},
                       {"Trk_Field", "T"},    {"Seed_Meas", "M"},    {"Res_Meas", "M"},     {"Event_rounds", 1},
                       {"Event_stat", "1"},   {"Num_prelanes", 4},   {"Std_lanes", "1"}};
    values.insert(fields);
    return addMeetRow(file, u"Event"_s, values);
}

// Rows of `table`, each with `fields`, added until the table holds more pages than an open reads
// in its time: the open leaves it to be read just before a command first reads or changes it.
inline void growPastWhatTheOpenReads(db::Database& file, const QString& table, const QVariantMap& fields)
{
    const auto pages = [&] {
        return file.selectFirst(u"SELECT count(*) FROM dbstat WHERE name = ?"_s, {table})->value(0).toInt();
    };
    while (pages() <= 20) {
        db::Transaction transaction(file);
        for (int i = 0; i < 100; ++i)
            addMeetRow(file, table, fields);
        transaction.commit();
    }
}

// The athlete "<lastName>, Pat" (with `athlete`'s further fields), entered in the event with
// `entry`'s fields. Returns the athlete's number.
inline qint64 addEntrant(db::Database& file, qint64 eventPtr, const QString& lastName, const QVariantMap& entry = {},
                  const QVariantMap& athlete = {})
{
    QVariantMap person{{"Last_name", lastName}, {"First_name", "Pat"}};
    person.insert(athlete);
    const qint64 athNo = addMeetRow(file, u"Athlete"_s, person);
    QVariantMap fields{{"Event_ptr", eventPtr}, {"Ath_no", athNo}};
    fields.insert(entry);
    addMeetRow(file, u"Entry"_s, fields);
    return athNo;
}

// A scored final with its points: Ames wins for Riverside.
inline void addScoredFinal(const QString& path)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    const qint64 event = addEvent(file, {{"Event_no", 4}, {"Event_dist", 200.0}, {"Event_stat", "S"}, {"Score_event", true}});
    const struct {
        const char* last;
        const char* team;
        int place;
        double time;
        int points;
    } runners[] = {{"Cole", "Northfield", 3, 23.4, 6}, {"Ames", "Riverside", 1, 22.1, 10}, {"Best", "Northfield", 2, 22.9, 8}};
    for (const auto& r : runners) {
        const auto found = file.selectFirst(u"SELECT Team_no FROM Team WHERE Team_name = ?"_s, {QString::fromLatin1(r.team)});
        qint64 teamNo = found ? found->toLong(u"Team_no"_s) : 0;
        if (!found) {
            db::NewRow team = file.addNew(u"Team"_s);
            team.set(u"Team_name"_s, QString::fromLatin1(r.team));
            team.set(u"Team_short"_s, QString::fromLatin1(r.team));
            team.set(u"Team_abbr"_s, QString::fromLatin1(r.team).left(3).toUpper());
            teamNo = team.counter();
            team.update();
        }
        addEntrant(file, event, QString::fromLatin1(r.last),
                   {{"Fin_heat", 1}, {"Fin_lane", r.place}, {"Fin_place", r.place}, {"Fin_heatplace", r.place},
                    {"Fin_Time", r.time}, {"Ev_score", r.points}},
                   {{"Ath_Sex", "M"}, {"Team_no", teamNo}});
    }
}

// A high jump of two athletes, `first` and `second` in positions 1 and 2 of its flight, the bar
// set at `bars` centimetres (1.80, 1.85 and 1.90), the heights after them empty; their numbers.
inline std::pair<qint64, qint64> addHighJumpOfTwo(db::Database& file, const QString& first, const QString& second,
                                                  const QList<int>& bars = {180, 185, 190})
{
    const qint64 event = addEvent(file, {{"Event_stroke", "K"}, {"Event_dist", 0.0}, {"Trk_Field", "F"}});
    const qint64 one = addEntrant(file, event, first, {{"Fin_heat", 1}, {"Fin_lane", 1}});
    const qint64 two = addEntrant(file, event, second, {{"Fin_heat", 1}, {"Fin_lane", 2}});
    QVariantMap heights{{"Event_ptr", event}, {"Mult_ptr", 0}, {"Rnd_ltr", "F"}, {"flight_no", 1}};
    for (qsizetype n = 0; n < bars.size(); ++n)
        heights.insert(u"h%1_dist"_s.arg(n + 1), bars.at(n));
    addMeetRow(file, u"SeriesVertColumns"_s, heights);
    return {one, two};
}

// The meet made of type `meetType` (1 standard, 3 divided by team, 4 by entry), with two teams:
// Riverside in the new meet's first division (Varsity) and Northfield in its second (Junior
// Varsity). Their numbers, Riverside's first.
inline std::pair<qint64, qint64> riversideAndNorthfield(db::Database& file, int meetType)
{
    file.execute(u"UPDATE Meet SET Meet_meettype = ?"_s, {meetType});
    const qint64 riverside = addMeetRow(file, u"Team"_s, {{"Team_abbr", "RIV"}, {"Team_name", "Riverside"},
                                                          {"Team_short", "Riverside"}, {"Team_div", 1}});
    const qint64 northfield = addMeetRow(file, u"Team"_s, {{"Team_abbr", "NOR"}, {"Team_name", "Northfield"},
                                                           {"Team_short", "Northfield"}, {"Team_div", 2}});
    return {riverside, northfield};
}

// The women's 5 km cross-country race, event 5, and Ames 21, Bond 22, Chen 23 and Dale 24 of
// Lakeside; with `ranked`, the four in that order through chute 1, each with a time of 17:00.00.
inline void addLakesideRace(db::Database& file, bool ranked)
{
    const qint64 team = addMeetRow(file, u"Team"_s, {{"Team_name", "Lakeside"}, {"Team_abbr", "LAK"}});
    const qint64 race = addEvent(file, {{"Event_no", 5}, {"Event_sex", "F"}, {"Event_gender", "F"},
                                        {"Event_stroke", "C"}, {"Event_dist", 5000.0}, {"Event_Type", "C"},
                                        {"Event_stat", "U"}, {"Num_prelanes", 10}});
    int number = 21;
    int rank = 0;
    for (const char* last : {"Ames", "Bond", "Chen", "Dale"}) {
        const qint64 athNo = addMeetRow(file, u"Athlete"_s, {{"Last_name", last}, {"First_name", "Ann"}, {"Ath_Sex", "F"},
                                                           {"Comp_no", number++}, {"Team_no", team}});
        if (!ranked)
            continue;
        ++rank;
        addMeetRow(file, u"CCrank"_s, {{"Event_ptr", race}, {"Ath_no", athNo}, {"Ath_sex", "F"}, {"Team_no", team},
                                      {"Chute_no", 1}, {"Chute_rank", rank}});
        addMeetRow(file, u"CCtime"_s, {{"Event_ptr", race}, {"Ath_no", 0}, {"Chute_no", 1}, {"Chute_rank", rank},
                                      {"Fin_Time", 1020.0}});
    }
    file.execute(u"UPDATE Meet SET check_times = 0"_s);
}

// The women's 4x100 m relay, the A relays of Alpha, Bravo (entered with 45.20) and Charlie.
inline void relaysOfThreeTeams(db::Database& file)
{
    const qint64 event = addEvent(file, {{"Ind_rel", "R"}, {"Event_sex", "W"}, {"Event_gender", "F"}, {"Event_dist", 400.0},
                                         {"Num_prelanes", 8}, {"Relay_size", 4}, {"Event_stat", "U"}});
    for (const char* name : {"Alpha", "Bravo", "Charlie"}) {
        const qint64 team = addMeetRow(file, u"Team"_s, {{"Team_name", name}, {"Team_abbr", QString::fromLatin1(name).left(3)}});
        QVariantMap relay{{"Event_ptr", event}, {"Team_no", team}, {"Team_ltr", "A"}, {"Rel_sex", "F"}};
        if (QLatin1String(name) == QLatin1String("Bravo"))
            relay.insert({{"ActualSeed_time", 45.2}, {"ActSeed_course", "M"}, {"ConvSeed_time", 45.2}, {"ConvSeed_course", "M"}});
        addMeetRow(file, u"Relay"_s, relay);
    }
}

// The men's 100 m run: LaneA to LaneD placed 1 to 4 in one heat.
inline void heatOfFourRun(db::Database& file)
{
    const qint64 event = addEvent(file, {{"Event_stat", "A"}});
    for (int lane = 1; lane <= 4; ++lane)
        addEntrant(file, event, u"Lane"_s + QChar(u'A' + lane - 1),
                   {{"Fin_heat", 1}, {"Fin_lane", lane}, {"Fin_Time", 10.0 + lane / 10.0}, {"Fin_place", lane},
                    {"Fin_heatplace", lane}});
}

// A shot put of two in one flight, PutterA and PutterB.
inline void shotPutOfTwo(db::Database& file)
{
    file.execute(u"UPDATE Meet SET check_times = 0"_s);
    const qint64 event = addEvent(file, {{"Event_stroke", "R"}, {"Event_dist", 0.0}, {"Trk_Field", "F"}, {"Num_prelanes", 2}});
    for (int position = 1; position <= 2; ++position)
        addEntrant(file, event, u"Putter"_s + QChar(u'A' + position - 1), {{"Fin_heat", 1}, {"Fin_lane", position}});
}

// The men's 100 m in three age groups: up to 9, 10 to 19, 20 and over.
inline void threeAgeGroups(db::Database& file)
{
    const qint64 event = addEvent(file, {{"Multi_age", true}, {"Num_finlanes", 4}});
    const int groups[][2] = {{0, 9}, {10, 19}, {20, 109}};
    for (const auto& group : groups)
        addMeetRow(file, u"Multiage"_s,
                   {{"event_ptr", event}, {"low_age", group[0]}, {"high_age", group[1]}, {"Heats_infinal", " "}});
}

// The men's 100 m seeded: Ames, Best, Cole and Dent in lanes 1 to 4 of its one heat.
inline void seededHeatOfFour(db::Database& file)
{
    const qint64 event = addEvent(file, {{"Auto_seed", true}});
    const char* const names[] = {"Ames", "Best", "Cole", "Dent"};
    for (int i = 0; i < 4; ++i)
        addEntrant(file, event, QString::fromLatin1(names[i]), {{"Fin_heat", 1}, {"Fin_lane", i + 1}});
}

// The men's 100 m, unseeded, with Ames, Best and Cole of `team` entered, its declarations taken.
inline void addRoundToDeclare(db::Database& file, qint64 team)
{
    file.execute(u"UPDATE Meet SET use_declarationmethod = 1"_s);
    const qint64 event = addEvent(file, {{"Event_sex", "B"}, {"Event_stat", "U"}});
    const char* const names[] = {"Ames", "Best", "Cole"};
    for (int i = 0; i < 3; ++i)
        addEntrant(file, event, QString::fromLatin1(names[i]),
                   {{"ConvSeed_time", 11.1 + 0.1 * i}, {"ActualSeed_time", 11.1 + 0.1 * i}},
                   {{"Ath_Sex", "M"}, {"Team_no", team}});
}

// Each entry's athlete with its declaration and scratch, by name.
inline const QString declaredAndScratched = u"SELECT a.Last_name, n.Dec_stat, n.Scr_stat FROM Entry n "
                                            u"JOIN Athlete a ON a.Ath_no = n.Ath_no ORDER BY a.Last_name"_s;

// What the meet at `path` holds by `sql`: a row a value, its fields joined by ':', a Single to its
// hundredths.
inline std::string storedRows(const QString& path, const QString& sql)
{
    db::Database file = db::Database::open(path, db::OpenMode::ReadOnly);
    QStringList stored;
    for (const db::Row& found : file.select(sql)) {
        QStringList values;
        for (int v = 0; v < found.count(); ++v) {
            const QString value = found.value(v).toString().trimmed();
            values << (value.contains(u'.') ? QString::number(value.toDouble(), 'f', 2) : value);
        }
        stored << values.join(u':');
    }
    return stored.join(u' ').toStdString();
}

// An athlete's stored heights and codes, "180 O", lowest first.
inline QStringList heightCodes(db::Database& file, qint64 athlete)
{
    QStringList codes;
    for (const db::Row& row : file.select(u"SELECT Res_dist, Res_xx FROM SeriesVertical WHERE Ath_no = ? "
                                          u"ORDER BY Res_dist"_s,
                                          {athlete}))
        codes << QString::number(row.toInt(u"Res_dist"_s)) + u" "_s + row.text(u"Res_xx"_s).trimmed();
    return codes;
}

// The lines of a file the program wrote (an interchange file, say); none when it is missing.
inline QStringList fileLines(const QString& path)
{
    QStringList lines;
    files::readLines(path, &lines);
    return lines;
}

// The record codes of interchange lines, one blank between them.
inline QString codes(const QStringList& lines)
{
    QStringList c;
    for (const QString& line : lines)
        c << line.left(2);
    return c.join(u' ');
}

inline void PrintTo(const Locale& locale, std::ostream* os) { *os << locale.name; }
inline QString decimal(const char* text, const Locale& locale) { return decimal(text, locale.decimalPoint); }


inline const Locale monthFirst{"en_US.UTF-8", "3/5/2026", "3/7/2026", "mm/dd/yyyy", true};
inline const Locale dayFirstComma{"de_DE.UTF-8", "5.3.2026", "7.3.2026", "dd.mm.yyyy", false};
inline const Locale yearFirstComma{"sv_SE.UTF-8", "2026-3-5", "2026-3-7", "yyyy-mm-dd", false};

// The runs on a screen of the test's size (a full HD screen, a 1366x768 laptop's); E2E_SCREEN
// names it in the walks ("1366x768"), for the pictures they keep of the windows they look at.
class ScreenSizeEndToEnd : public EndToEnd, public ::testing::WithParamInterface<QSize> {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        const QSize size = GetParam();
        const QString config = QDir(home.path()).filePath(u"screen.json"_s);
        QFile file(config);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("{ \"screens\": [ { \"name\": \"screen\", \"x\": 0, \"y\": 0, \"width\": %1, "
                                  "\"height\": %2, \"logicalDpi\": 96 } ] }\n")
                       .arg(size.width())
                       .arg(size.height())
                       .toUtf8());
        file.close();
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen:configfile="_s + config);
        environment.insert(u"E2E_SCREEN"_s, QStringLiteral("%1x%2").arg(size.width()).arg(size.height()));
    }

    // The pictures the runs kept stay in the build folder under `folder`, to be looked at.
    void keepPictures(const QString& folder) const
    {
        const QDir kept(QDir::current().filePath(folder));
        kept.mkpath(u"."_s);
        for (const QString& picture : QDir(out()).entryList({u"*.png"_s})) {
            QFile::remove(kept.filePath(picture));
            QFile::copy(QDir(out()).filePath(picture), kept.filePath(picture));
        }
    }
};

inline std::string screenName(const ::testing::TestParamInfo<QSize>& info)
{
    return "Screen" + std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
}

// The live site of the settings (address, user and the password as an older settings file held
// it), the program run while this test serves the site from 127.0.0.1.
class LiveSiteEndToEnd : public EndToEnd {
protected:
    // The men's 100 m with Ames and Best in heat 1, and the live site of the settings.
    void meetWithOneHeat()
    {
        {
            db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
            const qint64 event = addEvent(file);
            for (int lane : {1, 2})
                addEntrant(file, event, lane == 1 ? u"Ames"_s : u"Best"_s, {{"Fin_heat", 1}, {"Fin_lane", lane}});
        }
        useSite();
    }
    void useSite() { useSite(server); }
    void useSite(const FtpTestServer& site)
    {
        const QString settings = QDir(programFolder()).filePath(u"zorvsys.mem"_s);
        QStringList lines;
        ASSERT_TRUE(files::readLines(settings, &lines));
        ASSERT_GT(lines.size(), int(database::SettingsLine::FtpPassword));
        lines[database::SettingsLine::FtpAddress] = site.address();
        lines[database::SettingsLine::FtpUserName] = site.user;
        lines[database::SettingsLine::FtpPassword] = site.password;
        ASSERT_TRUE(files::writeLines(settings, lines));
    }
    ::testing::AssertionResult runServing(const QString& walk)
    {
        QProcess program;
        start(program, walk, monthFirst);
        QElapsedTimer waited;
        waited.start();
        while (program.state() != QProcess::NotRunning && waited.elapsed() < 120000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            program.waitForFinished(10);
        }
        const QString output = QString::fromLocal8Bit(program.readAllStandardOutput() + program.readAllStandardError());
        std::cout << "--- " << walk.toStdString() << ":\n" << output.toStdString();
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
            return ::testing::AssertionFailure() << walk.toStdString() << " did not end:\n" << output.toStdString();
        }
        if (program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << walk.toStdString() << " (exit " << program.exitCode() << "):\n"
                                             << output.toStdString();
    }

    FtpTestServer server; // offers no TLS: it answers AUTH with 502
};

// The messages the program showed, questions left out.
inline QStringList messagesOf(const ui::ScriptedPrompt& prompt)
{
    QStringList texts;
    for (const ui::ScriptedPrompt::Shown& shown : prompt.shown())
        if (shown.kind == ui::ScriptedPrompt::Kind::Message)
            texts << shown.text;
    return texts;
}

// The steps of a command refused in turn: each of the first sixteen, then every half as many
// again, so that a command that writes a step a page (a copy of the whole meet) is refused at its
// start, in its middle and at its end in its time.
inline int nextRefusedStep(int n)
{
    return n < 16 ? n + 1 : n + n / 2;
}

} // namespace velmora::test
