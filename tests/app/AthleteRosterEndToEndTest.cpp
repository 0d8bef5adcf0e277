// The athletes screen as officials work in it: thirty athletes added through Add Athletes, then
// clicks, keys, the wheel, sorting, the letter bar, a search, an edit and a deletion. The list's
// two halves (the names, and the number, team and the rest) always show one athlete on one
// screen line and highlight the same one.
#include "EndToEndSupport.h"

#include <QHeaderView>
#include <QKeySequence>
#include <QScopeGuard>
#include <QScrollBar>
#include <QWheelEvent>

namespace velmora::test {
namespace {

const char* const LastNames[] = {"Abbot", "Baird", "Caine", "Drake", "Egan",  "Frost", "Grant", "Hale",
                                 "Irwin", "Jones", "Keane", "Lowe",  "Marsh", "Nolan", "Oakes", "Price",
                                 "Quinn", "Reyes", "Stone", "Tate",  "Upton", "Vance", "Walsh", "Xiong",
                                 "Young", "Zeller", "Ames", "Best", "Cole", "Zorn"};

QTableView* names(QWidget* roster) { return child<QTableView>(roster, u"TDBGrid1_0"_s); }
QTableView* rest(QWidget* roster) { return child<QTableView>(roster, u"TDBGrid1"_s); }

// The row shown on each screen line of a half, top to bottom, by the line's position on screen.
QMap<int, int> screenLines(QTableView* half)
{
    QMap<int, int> lines;
    const int height = half->viewport()->height();
    for (int y = 0; y < height; ++y) {
        const int row = half->rowAt(y);
        if (row >= 0 && !lines.values().contains(row) && half->visualRect(half->model()->index(row, 0)).bottom() < height)
            lines.insert(half->viewport()->mapToGlobal(QPoint(0, half->rowViewportPosition(row))).y(), row);
    }
    return lines;
}

// Both halves: the same athletes on the same screen lines, and the same one highlighted there.
void checkAligned(QWidget* roster, const QString& after)
{
    settle();

    QTableView* left = names(roster);
    QTableView* right = rest(roster);
    if (!left || !right)
        return;
    const QMap<int, int> leftLines = screenLines(left);
    const QMap<int, int> rightLines = screenLines(right);
    QStringList differ;
    for (auto line = leftLines.cbegin(); line != leftLines.cend(); ++line)
        if (rightLines.contains(line.key()) && rightLines.value(line.key()) != line.value())
            differ << QString::number(line.value()) + u"/"_s + QString::number(rightLines.value(line.key()));
    check(!leftLines.isEmpty() && differ.isEmpty(),
          after + u": the halves show other athletes on one screen line (names/rest rows "_s + differ.join(u' ') + u")"_s);
    check(left->verticalScrollBar()->value() == right->verticalScrollBar()->value(),
          after + u": the halves are scrolled alike ("_s + QString::number(left->verticalScrollBar()->value()) + u" and "_s
              + QString::number(right->verticalScrollBar()->value()) + u")"_s);
    const int current = right->currentIndex().row();
    check(current >= 0 && left->currentIndex().row() == current, after + u": both halves highlight one athlete"_s);
    if (current < 0)
        return;
    const int leftY = left->viewport()->mapToGlobal(QPoint(0, left->rowViewportPosition(current))).y();
    const int rightY = right->viewport()->mapToGlobal(QPoint(0, right->rowViewportPosition(current))).y();
    check(leftY == rightY, after + u": the highlighted athlete stands on one screen line in both halves"_s);
    check(left->selectionModel()->isRowSelected(current, {}) && right->selectionModel()->isRowSelected(current, {}),
          after + u": the highlight is on his line in both halves"_s);
}

// The athlete a half shows on the n-th screen line (from 0).
int rowOnLine(QTableView* half, int line)
{
    const QList<int> rows = screenLines(half).values();
    return line < rows.size() ? rows.at(line) : -1;
}

QString lastNameOfRow(QTableView* half, int row) { return half->model()->index(row, 0).data().toString().trimmed(); }

void clickLine(QTableView* half, int line, int column)
{
    const int row = rowOnLine(half, line);
    if (row < 0)
        return;
    QTest::mouseClick(half->viewport(), Qt::LeftButton, {}, half->visualRect(half->model()->index(row, column)).center());
    settle();
}

// A key typed on the roster; a closed dialog hands the keyboard back to it first, as the
// window manager does.
void pressKey(QWidget* roster, Qt::Key key)
{
    if (!QApplication::activeWindow()) {
        roster->activateWindow();
        check(QTest::qWaitFor([roster] { return roster->isActiveWindow(); }), u"the roster has the keyboard again"_s);
    }
    if (QWidget* focus = QApplication::focusWidget())
        QTest::keyClick(focus, key);
    settle();
}

void wheel(QTableView* half, int notches)
{
    const QPoint at = half->viewport()->rect().center();
    QWheelEvent event(at, half->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(half->viewport(), &event);
    settle();
}

// In the roster: what the official does, the halves checked after each step.
void workInRoster(QWidget* roster, ui::ScriptedPrompt& prompt)
{
    // However slowly a loaded computer runs the walk, the roster is no window left unexpected.
    workingIn() = roster;
    const auto done = qScopeGuard([] { workingIn() = nullptr; });
    QTableView* left = names(roster);
    QTableView* right = rest(roster);
    if (!left || !right)
        return;
    // The window manager gives the roster back the keyboard when Add Athletes closes.
    roster->activateWindow();
    check(QTest::qWaitFor([roster] { return roster->isActiveWindow(); }), u"the roster is the active window again"_s);
    check(right->model()->rowCount() == 30, u"the roster lists the thirty athletes: "_s + QString::number(right->model()->rowCount()));
    check(lastNameOfRow(left, left->currentIndex().row()) == u"Zorn"_s, u"the roster lands on the athlete added last, at the foot of the list"_s);
    check(screenLines(left).values().contains(left->currentIndex().row()), u"the athlete added last is in view"_s);
    checkAligned(roster, u"Add Athletes"_s);

    // A click on a name: the same athlete is highlighted on that line in the other half.
    clickLine(left, 1, 0);
    check(lastNameOfRow(left, right->currentIndex().row()) == lastNameOfRow(left, rowOnLine(left, 1)),
          u"a click on a name highlights that athlete"_s);
    checkAligned(roster, u"a click on a name"_s);
    clickLine(right, 3, right->horizontalHeader()->logicalIndexAt(5));
    check(right->currentIndex().row() == rowOnLine(left, 3), u"a click in the right half highlights the athlete of that line"_s);
    checkAligned(roster, u"a click in the right half"_s);

    for (Qt::Key key : {Qt::Key_Down, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Up}) {
        pressKey(roster, key);
        checkAligned(roster, u"key "_s + QKeySequence(key).toString());
    }
    wheel(left, -3);
    checkAligned(roster, u"the wheel over the names"_s);
    wheel(right, 2);
    checkAligned(roster, u"the wheel over the right half"_s);

    click(roster, u"cmdSort_1"_s);
    checkAligned(roster, u"Sort By Team"_s);
    click(roster, u"cmdSort_0"_s);
    checkAligned(roster, u"Sort By Name"_s);
    click(roster, u"cmdAlphaAth_22"_s); // W
    check(lastNameOfRow(left, right->currentIndex().row()) == u"Walsh"_s, u"the letter W goes to Walsh"_s);
    checkAligned(roster, u"the letter bar"_s);

    // F6: the search, typed into the box it opens once it is there to type into: the keyboard
    // reaches a window only when it has become the active one, which a busy computer may take a
    // moment longer to make it.
    expect(u"frmAthSearch"_s, [](QWidget* search) {
        check(QTest::qWaitFor([search] { return search->isActiveWindow(); }), u"the search has the keyboard"_s);
        QTest::keyClicks(QApplication::focusWidget(), u"Sto"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        check(!search->isVisible(), u"Enter closes the search"_s);
    });
    pressKey(roster, Qt::Key_F6);
    check(lastNameOfRow(left, right->currentIndex().row()) == u"Stone"_s, u"the search finds Stone"_s);
    checkAligned(roster, u"the search"_s);

    // F4: Stone's first name changed.
    expect(u"frmAthAddEdit"_s, [](QWidget* editor) {
        QTimer::singleShot(0, editor, [editor] {
            settle();
            type(editor, u"txtAthData_1"_s, u"Sal"_s);
            click(editor, u"cmdOk"_s);
        });
    });
    pressKey(roster, Qt::Key_F4);
    check(lastNameOfRow(left, right->currentIndex().row()) == u"Stone"_s, u"the edit stays on Stone"_s);
    checkAligned(roster, u"Edit Athlete"_s);

    prompt.queueAnswer(ui::Answer::Yes);
    click(roster, u"cmdDelAth"_s);
    check(right->model()->rowCount() == 29, u"Stone is deleted"_s);
    checkAligned(roster, u"Delete Athlete"_s);
}

const WalkRegistration rosterWalks{
    {u"rosterhalves"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmAthlete"_s, [&prompt](QWidget* roster) {
             expect(u"frmAthAddEdit"_s, [](QWidget* editor) {
                 QTimer::singleShot(0, editor, [editor] {
                     // Thirty athletes may take a loaded computer longer than the watch on
                     // unexpected windows waits.
                     workingIn() = editor;
                     const auto done = qScopeGuard([] { workingIn() = nullptr; });
                     settle();
                     int number = 201;
                     for (const char* last : LastNames) {
                         type(editor, u"txtAthData_0"_s, QString::fromLatin1(last));
                         type(editor, u"txtAthData_1"_s, u"Fin"_s);
                         click(editor, number % 2 ? u"optMale"_s : u"optFemale"_s);
                         type(editor, u"txtAthData_17"_s, QString::number(number++));
                         type(editor, u"txtTeamAbbr"_s, number % 3 ? u"LAK"_s : u"RIV"_s);
                         click(editor, u"cmdOk"_s);
                         settle();
                     }
                     click(editor, u"cmdCancel"_s);
                 });
             });
             QTimer::singleShot(0, roster, [roster, &prompt] {
                 click(roster, u"cmdAddAth"_s);
                 workInRoster(roster, prompt);
                 roster->grab().save(outPath(u"athletes.png"_s));
                 click(roster, u"cmdClose"_s);
             });
         });
         menu(window, u"mnuAthlete"_s);
     }},
};

TEST_F(EndToEnd, TheAthletesScreensTwoHalvesShowOneAthletePerScreenLine)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        addMeetRow(file, u"Team"_s, {{"Team_abbr", "LAK"}, {"Team_name", "Lakeside"}});
        addMeetRow(file, u"Team"_s, {{"Team_abbr", "RIV"}, {"Team_name", "Riverside"}});
    }
    ASSERT_TRUE(run(u"rosterhalves"_s, monthFirst));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    EXPECT_EQ(file.select(u"SELECT Ath_no FROM Athlete"_s).size(), 29u);
}

} // namespace
} // namespace velmora::test
