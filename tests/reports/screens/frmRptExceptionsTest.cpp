// The exceptions report screen: its size by screen, defaults, colours, lists, keys and runs.
#include "reports/screens/frmRptExceptions.h"

#include "common/screens/TickGrid.h"
#include "database/MeetSession.h"
#include "database/session/MeetSettings.h"
#include "platform/db/Database.h"
#include "reports/ReportDatabase.h"
#include "support/NewMeet.h"
#include "support/PdfText.h"
#include "support/ProgressWatch.h"
#include "support/TestFolders.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmora;
using reports::ExceptionsOutcome;
namespace kind = reports::ExceptionKind;

namespace {

// Each test starts from the same small meet: two teams with one male athlete each, events 3 and 7
// entered by both athletes, four sessions and three tags. The row numbers and counts that the
// tests expect rest on this data, so a row added here can change results far below.
class ExceptionsScreenTest : public test::FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        QDir(programDir()).mkpath(u"reports"_s);
        QList<reports::KeywordLabelRow> keywordLabels;
        // A failed ASSERT leaves SetUp at once; Google Test then skips the test's body but still
        // runs TearDown, which therefore has to cope with a form that was never made.
        ASSERT_TRUE(reports::CreateReportDatabase(QDate(2024, 5, 1), keywordLabels, prompt()));
        reportDb = db::Database::open(reports::reportDatabasePath(), db::OpenMode::Exclusive);
        // The print context holds only a pointer to the fixture's own database object, so that
        // object must stay open for as long as the form may print.
        printing.ReportDatabase = &reportDb;
        const QString path = meetPath(u"meet.mdb"_s);
        ASSERT_TRUE(test::copyNewMeet(path));
        session.setMeetDatabase(db::Database::open(path, db::OpenMode::Shared));
        session.setMeetDatabasePath(path);
        printing.MeetDatabasePath = path;
        db::Database& meet = session.MeetDatabase();
        // Teams come first because the keys that add returns are stored in the athletes' rows, and
        // the athletes' and events' keys in turn in the entries.
        hawks = add(u"Team"_s, {{"Team_name", "Hawks"}, {"Team_short", "Hawks"}, {"Team_abbr", "HAWK"}});
        owls = add(u"Team"_s, {{"Team_name", "Owls"}, {"Team_short", "Owls"}, {"Team_abbr", "OWL"}});
        const qint64 dash = event(3);
        const qint64 mile = event(7);
        const qint64 adams = add(u"Athlete"_s, {{"Last_name", "Adams"}, {"First_name", "Tom"}, {"Ath_Sex", "M"},
                                                {"Team_no", hawks}, {"Ath_age", 16}});
        const qint64 brown = add(u"Athlete"_s, {{"Last_name", "Brown"}, {"First_name", "Sam"}, {"Ath_Sex", "M"},
                                                {"Team_no", owls}, {"Ath_age", 17}});
        // Both athletes enter both events, so each has two individual entries: a maximum of 1 is
        // exceeded when dash and mile both count, and kept when just one of them does.
        for (qint64 e : {dash, mile}) {
            add(u"Entry"_s, {{"Event_ptr", e}, {"Ath_no", adams}});
            add(u"Entry"_s, {{"Event_ptr", e}, {"Ath_no", brown}});
        }
        // Session 1 holds the dash and sessions 2 to 4 all hold the mile. The start time is in
        // seconds after midnight: 36000 / 3600 = 10, which the session list shows as 10:00 AM.
        for (int day = 1; day <= 4; ++day) {
            const qint64 sess = add(u"Session"_s, {{"Sess_day", day}, {"Sess_name", u"Day %1"_s.arg(day)},
                                                   {"Sess_no", day}, {"Sess_starttime", 36000}});
            add(u"Sessitem"_s, {{"Sess_ptr", sess}, {"Event_ptr", day == 1 ? dash : mile}});
        }
        // The tags are added out of order on purpose: the tag grid is expected to list them as 10,
        // A, B.
        for (const char* tag : {"B", "10", "A"})
            add(u"TagNames"_s, {{"Tag_name", tag}});
        (void)meet;
        // The settings are loaded after all rows are in, and messages from the loading are dropped
        // so that a test sees just its own.
        reload();
    }
    void TearDown() override
    {
        // The form goes first because it was built on the session and the print context; then the
        // databases are closed, before the base class ends the folders they were opened in.
        form.reset();
        session.MeetDatabase().close();
        reportDb.close();
        FolderTest::TearDown();
    }
    qint64 add(const QString& table, const QVariantMap& values) { return test::addMeetRow(session.MeetDatabase(), table, values); }
    // The events differ in their number alone. Men's events open to ages 0 to 109 suit both
    // athletes, who are male and 16 and 17 years old.
    qint64 event(int number)
    {
        return add(u"Event"_s, {{"Event_no", number}, {"Ind_rel", "I"}, {"Event_gender", "M"}, {"Event_sex", "M"},
                                {"Event_stroke", "A"}, {"Event_dist", 100.0}, {"Low_age", 0}, {"High_Age", 109},
                                {"Trk_Field", "T"}, {"Res_Meas", "M"}, {"Event_rounds", 1}});
    }
    // A change made straight in the Meet table reaches the session's settings only through this
    // reload, so setMeet ends with it.
    void reload()
    {
        database::LoadMeetSettings(false, session);
        prompt().clear();
    }
    void setMeet(const QString& field, const QVariant& value)
    {
        // A column name cannot be a bound parameter and is put into the SQL text, while the value
        // is bound. With no WHERE clause the change goes to each row of Meet.
        session.MeetDatabase().execute(u"UPDATE Meet SET %1 = ?"_s.arg(field), {value});
        reload();
    }
    // The form is built on the first call and reused by later ones, so a second open() in a test
    // shows the same screen again with whatever it has kept. The activation handler is called
    // directly, so it runs on each open() whatever the platform does with the window.
    reports::frmRptExceptions& open()
    {
        if (!form) {
            form = std::make_unique<reports::frmRptExceptions>(session, printing);
            // The callback reads the fixture's field each time it is asked, so a test can switch
            // Enter between its two meanings while the form exists.
            form->setEnterAsTab([this] { return enterAsTab; });
            form->pdfFile = meetPath(u"exceptions.pdf"_s);
        }
        form->show();
        form->Form_Activate();
        return *form;
    }
    // The lookup needs both the name and the type to match. ASSERT works only in functions
    // returning void, so a missing control is recorded as a failure and null is returned.
    template <class T = QWidget>
    T* control(const QString& name)
    {
        T* found = form->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    common::TickGrid* sessions() { return control<common::TickGrid>(u"TDBGridSess"_s); }
    // Rows count from 1 here, as in the session list, and from 0 in the model: row 2 is model
    // index 1. The click goes to the viewport because that widget takes a view's mouse events and
    // visualRect is in its coordinates.
    void clickSession(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        common::TickGrid* grid = sessions();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, grid->visualRect(grid->model()->index(row - 1, 1)).center());
    }
    // Reads the ticks from the list behind the grid, not from the cells drawn. The list's rows run
    // from 1 to lastRow() inclusive.
    QList<int> ticked() const
    {
        QList<int> rows;
        for (int r = 1; r <= form->sessionList().lastRow(); ++r)
            if (form->sessionList().boolean(r, reports::SessionColumn::Tick))
                rows << r;
        return rows;
    }
    QColor textColour(int k)
    {
        return control<QRadioButton>(u"optReportType"_s + QString::number(k))->palette().color(QPalette::Active, QPalette::WindowText);
    }

    database::MeetSession session{prompt()};
    db::Database reportDb;
    reports::ReportPrintContext printing;
    // Declared after the session, database and print context it uses: members are destroyed in
    // reverse order, so the form would go before them even without TearDown.
    std::unique_ptr<reports::frmRptExceptions> form;
    bool enterAsTab = false;
    qint64 hawks = 0;
    qint64 owls = 0;
};

// All sizes are in twips. The pairs stand on both sides of each limit: width 9999 still gives the
// small heights and 10000 the large ones. On wide screens the window is the height less 25, but at
// most 9500: 9500 gives 9475, while 9600 would give 9575 and is held at 9500.
TEST(ExceptionsScreenHeights, FollowTheScreensWidthAndHeight)
{
    struct Case {
        int width, height, middle, window;
    };
    const Case cases[] = {{9600, 7200, 1500, 7175},   {9999, 20000, 1500, 7175}, {10000, 9600, 1775, 9500},
                          {15360, 11520, 1775, 9500}, {12000, 9500, 1775, 9475}, {12000, 9000, 1775, 8975}};
    for (const Case& c : cases) {
        const reports::ExceptionsScreenHeights h = reports::exceptionsScreenHeights(c.width, c.height);
        EXPECT_EQ(h.middleBand, c.middle) << c.width << 'x' << c.height;
        EXPECT_EQ(h.window, c.window) << c.width << 'x' << c.height;
    }
}

TEST_F(ExceptionsScreenTest, TheWindowAndItsBandsTakeTheirHeightsByScreen)
{
    open();
    struct Case {
        QRect screen;
        int middle, window;
    };
    // The screens are in pixels and the expected heights in twips, 15 to a pixel. A width of 640
    // is 9600 twips, below the limit of 10000, and 1024 is 15360, above it. Whole-number division
    // gives windows of 7175 / 15 = 478 and 9500 / 15 = 633 pixels.
    for (const Case& c : {Case{QRect(0, 0, 640, 480), 1500, 7175}, Case{QRect(0, 0, 1024, 768), 1775, 9500}}) {
        form->sizeForScreen(c.screen);
        // Lets pending resize and layout events run, since the heights of the bands are read
        // straight afterwards.
        QCoreApplication::processEvents();
        EXPECT_EQ(form->height(), c.window / 15) << c.screen.width();
        EXPECT_EQ(control(u"vsTimeStdGrid"_s)->height(), c.middle / 15) << c.screen.width();
        // These three bands have the same height on both screens: 126, 74 and 32 pixels.
        EXPECT_EQ(control(u"vsQuestions"_s)->height(), 1890 / 15);
        EXPECT_EQ(control(u"vsMiddle"_s)->height(), 1116 / 15);
        EXPECT_EQ(control(u"vsBottBott"_s)->height(), 480 / 15);
        // The session list takes what is left, and the window stays on the screen.
        EXPECT_GT(control(u"vsTop"_s)->height(), 60);
        EXPECT_TRUE(c.screen.contains(form->geometry())) << c.screen.width() << " " << form->width();
    }
}

TEST_F(ExceptionsScreenTest, ANewScreenShowsItsDefaults)
{
    open();
    EXPECT_EQ(form->windowTitle(), u"Exceptions Report"_s);
    for (int k = 0; k < kind::Count; ++k) {
        QRadioButton* option = control<QRadioButton>(u"optReportType"_s + QString::number(k));
        // Kinds 1, 2, 4 and 5 are listed but cannot be chosen, which is why later loops over the
        // kinds leave them out.
        EXPECT_EQ(option->isEnabled(), k != 1 && k != 2 && k != 4 && k != 5) << k;
        EXPECT_EQ(option->isChecked(), k == 0) << k;
    }
    EXPECT_EQ(control<QRadioButton>(u"optReportType0"_s)->text(), u"Exceed Max Entries"_s);
    EXPECT_EQ(textColour(0), QColor(255, 0, 0));
    // Before the first click the other kinds are only required not to be red; the click further
    // down is what makes them black.
    EXPECT_NE(textColour(3), QColor(255, 0, 0));
    for (const char* chosen : {"optSeedSwumTime1", "optSex3", "optSort1"})
        EXPECT_TRUE(control<QRadioButton>(QString::fromLatin1(chosen))->isChecked()) << chosen;
    EXPECT_FALSE(control<QCheckBox>(u"chkSepTeam"_s)->isChecked());
    for (const char* box : {"txtMaxEntry0", "txtMaxEntry1", "txtMaxEntry2", "txtLowage", "txtHighage"})
        EXPECT_TRUE(control<QLineEdit>(QString::fromLatin1(box))->text().isEmpty()) << box;
    EXPECT_EQ(control<QGroupBox>(u"vsEntryLimits"_s)->title(), u"Max Entries Per Athlete (blank = no limit) "_s);
    EXPECT_EQ(control<QPushButton>(u"cmdCancel"_s)->text(), u"&Close"_s);
    // Only digits and blanks go into a maximum box.
    QLineEdit* total = control<QLineEdit>(u"txtMaxEntry0"_s);
    QTest::keyClicks(total, u"1a 2,"_s);
    // Of the five characters typed the letter and the comma are dropped, and the digits and the
    // blank between them stay.
    EXPECT_EQ(total->text(), u"1 2"_s);

    // A click colours the kinds, and nothing else changes.
    control<QRadioButton>(u"optReportType3"_s)->click();
    EXPECT_EQ(textColour(3), QColor(255, 0, 0));
    for (int k : {0, 6, 7, 8})
        EXPECT_EQ(textColour(k), QColor(0, 0, 0)) << k;
    EXPECT_FALSE(control<QRadioButton>(u"optReportType1"_s)->isEnabled());
    EXPECT_TRUE(control<QComboBox>(u"cboTeam"_s)->isVisible());
    // The number in an option's name is also its value in ExceptionKind, so choosing option 3 must
    // give Ages.
    EXPECT_EQ(form->choices().kind, kind::Ages);
}

TEST_F(ExceptionsScreenTest, TheDivisionComboFollowsTheMeetTypeAndStartsBlank)
{
    open();
    EXPECT_FALSE(control<QComboBox>(u"cboDivision"_s)->isEnabled());
    EXPECT_TRUE(control<QLabel>(u"lblDivision"_s)->styleSheet().contains(u"128, 128, 128"_s));
    EXPECT_FALSE(form->divisionsInUse());
    session.MeetDatabase().execute(u"INSERT INTO Divisions (Div_no, Div_abbr, Div_name) VALUES (?, ?, ?)"_s,
                                   {2, u"JV"_s, u"Junior Varsity"_s});
    // Meet types 2, 3 and 4 use divisions. The same form is activated again after each change, so
    // this also covers the combo being switched on, and after the loop off, on a screen that
    // already exists.
    for (int type : {2, 3, 4}) {
        setMeet(u"Meet_meettype"_s, type);
        open();
        QComboBox* divisions = control<QComboBox>(u"cboDivision"_s);
        EXPECT_TRUE(divisions->isEnabled()) << type;
        EXPECT_TRUE(control<QLabel>(u"lblDivision"_s)->styleSheet().contains(u"0, 0, 255"_s)) << type;
        EXPECT_TRUE(form->divisionsInUse()) << type;
        EXPECT_EQ(divisions->currentIndex(), -1) << type;
        // findText needs the whole text of the item: the abbreviation, two blanks, then the name.
        // If that format changes it returns -1, nothing is chosen, and the next check fails.
        divisions->setCurrentIndex(divisions->findText(u"JV  Junior Varsity"_s));
        EXPECT_EQ(form->choices().divisionText, u"JV  Junior Varsity"_s);
    }
    // Every activation starts it blank again.
    form->Form_Activate();
    EXPECT_EQ(control<QComboBox>(u"cboDivision"_s)->currentIndex(), -1);
    setMeet(u"Meet_meettype"_s, 1);
    open();
    EXPECT_FALSE(control<QComboBox>(u"cboDivision"_s)->isEnabled());
}

TEST_F(ExceptionsScreenTest, EscapeKeepsTheScreenAndAltCOrCloseHidesIt)
{
    open();
    QTest::keyClick(control(u"txtLowage"_s), Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    // Cancel is pressed by its letter, a moment later as a button's letter presses it.
    QApplication::setActiveWindow(form.get());
    // A shortcut is matched only in the active window, hence the activation before the key. The
    // hiding follows through the event loop, so the test waits up to a second instead of looking
    // at once.
    QTest::keyClick(control(u"txtLowage"_s), Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !form->isVisible(); }, 1000));
}

TEST_F(ExceptionsScreenTest, CloseKeepsTheChoicesAndRefillsTheLists)
{
    open();
    control<QRadioButton>(u"optReportType7"_s)->click();
    control<QLineEdit>(u"txtMaxEntry1"_s)->setText(u"3"_s);
    control<QRadioButton>(u"optSort2"_s)->click();
    control<QRadioButton>(u"optSex1"_s)->click();
    control<QLineEdit>(u"txtLowage"_s)->setText(u"12"_s);
    control<QCheckBox>(u"chkSepTeam"_s)->click();
    QComboBox* teams = control<QComboBox>(u"cboTeam"_s);
    // Entry 0 stands for no particular team and gives teamNo 0, so index 2 is a real team whose
    // number must come back.
    teams->setCurrentIndex(2);
    EXPECT_NE(form->choices().teamNo, 0);
    clickSession(2);
    EXPECT_EQ(ticked(), QList<int>{2});
    // The fifth session is added while the screen is open. Finding five rows after the reopening
    // shows that the list was read from the database again and not just cleared of ticks.
    add(u"Session"_s, {{"Sess_day", 5}, {"Sess_name", "Day 5"}, {"Sess_no", 5}});
    control<QPushButton>(u"cmdCancel"_s)->click();
    EXPECT_FALSE(form->isVisible());

    open();
    const reports::ExceptionsChoices c = form->choices();
    EXPECT_EQ(c.kind, kind::Mismatch);
    EXPECT_EQ(c.maxEntry[1], u"3"_s);
    EXPECT_TRUE(c.byTeam);
    EXPECT_EQ(c.sex, 1);
    EXPECT_EQ(c.lowAge, u"12"_s);
    EXPECT_TRUE(c.separatePages);
    // The team belongs to the refilled lists and falls back to entry 0, unlike the kind, maximum,
    // sort order, sex, age and page choices, which outlive Close.
    EXPECT_EQ(c.teamNo, 0);
    EXPECT_EQ(teams->currentIndex(), 0);
    EXPECT_EQ(form->sessionList().lastRow(), 5);
    EXPECT_TRUE(ticked().isEmpty());
    // Without Close, a second activation keeps the ticks and the team chosen.
    clickSession(1);
    teams->setCurrentIndex(1);
    // Activation alone, as when the user comes back from another window, must not refill the
    // lists; Close is what asks for that.
    form->Form_Activate();
    EXPECT_EQ(ticked(), QList<int>{1});
    EXPECT_EQ(teams->currentIndex(), 1);
}

TEST_F(ExceptionsScreenTest, SessionsAreTickedByClickShiftAndTheButtons)
{
    open();
    common::TickGrid* grid = sessions();
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), u"Day"_s);
    EXPECT_EQ(grid->model()->headerData(3, Qt::Horizontal).toString(), u"Session Title"_s);
    EXPECT_EQ(grid->model()->index(0, 3).data().toString(), u"Day 1"_s);
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), u"10:00 AM"_s);
    EXPECT_EQ(form->sessionRow(), 1);
    // A click flips its row, the current row included.
    clickSession(2);
    clickSession(2);
    EXPECT_TRUE(ticked().isEmpty());
    clickSession(2);
    // The background is part of the tick's display: yellow for a ticked row and white for an
    // unticked one.
    EXPECT_EQ(grid->model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 0));
    EXPECT_EQ(grid->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 255));
    // Shift ticks from the topmost ticked row above down to the bottommost below.
    struct Case {
        QList<int> before;
        int clicked;
        QList<int> after;
    };
    // With 2 ticked, Shift on 4 fills 2 to 4. With 1 and 4 ticked, Shift on 2 reaches up to 1 and
    // down to 4. With nothing ticked only the clicked row is taken, and Shift on the sole ticked
    // row leaves it ticked where a plain click would clear it.
    const Case cases[] = {{{2}, 4, {2, 3, 4}}, {{1, 4}, 2, {1, 2, 3, 4}}, {{}, 3, {3}}, {{3}, 3, {3}}};
    for (const Case& c : cases) {
        form->cmdDeSelectAll_Click();
        for (int row : c.before)
            clickSession(row);
        clickSession(c.clicked, Qt::ShiftModifier);
        EXPECT_EQ(ticked(), c.after) << c.clicked;
    }
    // The keyboard moves without ticking; the page keys act on their release.
    form->cmdDeSelectAll_Click();
    grid->setFocus();
    grid->setCurrentRow(1);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(form->sessionRow(), 2);
    QTest::keyClick(grid, Qt::Key_End);
    EXPECT_EQ(form->sessionRow(), 4);
    // The key is sent to an age box, not to the grid, and still moves the session list to its
    // first row.
    QTest::keyClick(control(u"txtHighage"_s), Qt::Key_Home);
    EXPECT_EQ(form->sessionRow(), 1);
    EXPECT_TRUE(ticked().isEmpty());
    form->cmdSelectAll_Click();
    EXPECT_EQ(ticked(), (QList<int>{1, 2, 3, 4}));
    control<QPushButton>(u"cmdDeSelectAll"_s)->click();
    EXPECT_TRUE(ticked().isEmpty());
}

TEST_F(ExceptionsScreenTest, AMeetWithoutSessionsShowsAllEventsThatTakesNoTick)
{
    // The items are deleted before the sessions they point to.
    session.MeetDatabase().execute(u"DELETE FROM Sessitem"_s);
    session.MeetDatabase().execute(u"DELETE FROM Session"_s);
    open();
    EXPECT_EQ(sessions()->model()->rowCount(), 1);
    EXPECT_EQ(sessions()->model()->index(0, 0).data().toString(), u"All"_s);
    EXPECT_EQ(sessions()->model()->index(0, 3).data().toString(), u"All Events"_s);
    clickSession(1);
    form->cmdSelectAll_Click();
    EXPECT_TRUE(ticked().isEmpty());
    // Every event counts: the maxima run over both events.
    control<QLineEdit>(u"txtMaxEntry1"_s)->setText(u"1"_s);
    form->cmdOk_Click();
    EXPECT_EQ(form->lastResult().outcome, ExceptionsOutcome::Printed) << prompt().texts().join(u'|').toStdString();
    EXPECT_TRUE(form->lastResult().title.endsWith(u" - All Events"_s)) << form->lastResult().title.toStdString();
    // Each athlete has a dash and a mile entry, 2 against a maximum of 1, so both athletes are
    // reported.
    EXPECT_EQ(form->lastResult().rows, 2); // athletes over a maximum
}

TEST_F(ExceptionsScreenTest, TheTagGridKeepsOneTagChecked)
{
    open();
    auto* grid = control<common::TickGrid>(u"TDBGridTags"_s);
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), u"Tag"_s);
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), u"Time Stds"_s);
    QStringList names;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        names << grid->model()->index(r, 0).data().toString();
    EXPECT_EQ(names, (QStringList{u"10"_s, u"A"_s, u"B"_s}));
    // clickCell counts grid rows from 0 and checkedRows counts list rows from 1, so a click on row
    // 1 is expected to check row 2.
    const auto clickCell = [grid](int row, int column) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, column)).center());
    };
    const auto checkedRows = [this] {
        QList<int> rows;
        for (int r = 1; r <= form->tagList().lastRow(); ++r)
            if (form->tagList().boolean(r, reports::TagColumn::Tick))
                rows << r;
        return rows;
    };
    // A click on the tag's name checks nothing; the tick cell in column 1 does.
    clickCell(0, 0);
    EXPECT_TRUE(checkedRows().isEmpty());
    clickCell(1, 1);
    EXPECT_EQ(checkedRows(), QList<int>{2});
    EXPECT_EQ(grid->model()->index(1, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // Checking another tag clears the one checked before, and clicking the checked tag again
    // leaves none, for which the key is 0.
    clickCell(2, 1);
    EXPECT_EQ(checkedRows(), QList<int>{3});
    EXPECT_EQ(form->checkedTagKey(), form->tagList().text(3, reports::TagColumn::Pointer).toLongLong());
    clickCell(2, 1);
    EXPECT_TRUE(checkedRows().isEmpty());
    EXPECT_EQ(form->checkedTagKey(), 0);
    // The arrow into the tick cell flips it too.
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(checkedRows(), QList<int>{1});
    // The arrow acts as a press on the tick cell: the tag is flipped and the current cell stays in
    // the name column, so a further press could flip it back.
    EXPECT_EQ(grid->currentIndex().column(), 0);
    // Close and open: every tag unchecked again.
    form->cmdCancel_Click();
    open();
    EXPECT_TRUE(checkedRows().isEmpty());
    EXPECT_EQ(form->checkedTagKey(), 0);
}

TEST_F(ExceptionsScreenTest, EnterInAMaximumBoxRunsOrMovesOn)
{
    open();
    QLineEdit* total = control<QLineEdit>(u"txtMaxEntry0"_s);
    total->setFocus();
    QTest::keyClick(total, Qt::Key_Return);
    // With Enter not acting as Tab the key starts the report. The maximum boxes are all blank, so
    // the run ends with that message, which is the sign that it started.
    EXPECT_EQ(form->lastResult().outcome, ExceptionsOutcome::NoMaximums);
    EXPECT_EQ(prompt().texts(), QStringList{u"No maximums for entries are entered so no exceptions will occur !"_s});
    prompt().clear();
    enterAsTab = true;
    // Focus moves only within an active window, and the check below reads the application's focus
    // widget.
    form->activateWindow();
    total->setFocus();
    QTest::keyClick(total, Qt::Key_Return);
    EXPECT_TRUE(prompt().texts().isEmpty());
    EXPECT_NE(QApplication::focusWidget(), total);
    // Enter in an age box does neither.
    enterAsTab = false;
    QLineEdit* low = control<QLineEdit>(u"txtLowage"_s);
    low->setFocus();
    QTest::keyClick(low, Qt::Key_Return);
    EXPECT_TRUE(prompt().texts().isEmpty());
}

TEST_F(ExceptionsScreenTest, EveryRunGivesOkAndCloseBack)
{
    open();
    struct Case {
        int kind;
        QString maximum;
        bool tickFirst;
        ExceptionsOutcome outcome;
        QString message;
    };
    // The runs end at different points. 99999 is above the limit of 32767; without a tick there
    // are no events to count; with session 1 ticked two entries stay within a maximum of 5. The
    // last kind looks for athletes without entries, needs no tick, and finds none as both have
    // some.
    const Case cases[] = {
        {kind::MaxEntries, u""_s, true, ExceptionsOutcome::NoMaximums, u"No maximums for entries are entered so no exceptions will occur !"_s},
        {kind::MaxEntries, u"99999"_s, true, ExceptionsOutcome::MaximumTooLarge, u"Maximum entries must be a whole number from 0 to 32767."_s},
        {kind::MaxEntries, u"1"_s, false, ExceptionsOutcome::NoSessionEvents, u"Sessions selected have no events !"_s},
        {kind::MaxEntries, u"5"_s, true, ExceptionsOutcome::NoData, u"No data for the report with selected criteria or no exceptions found."_s},
        {kind::NoEntries, u""_s, false, ExceptionsOutcome::NoData, u"No data for the report with selected criteria or no exceptions found."_s},
    };
    for (const Case& c : cases) {
        prompt().clear();
        form->cmdDeSelectAll_Click();
        if (c.tickFirst)
            clickSession(1);
        control<QRadioButton>(u"optReportType"_s + QString::number(c.kind))->click();
        control<QLineEdit>(u"txtMaxEntry0"_s)->setText(c.maximum);
        control<QPushButton>(u"cmdOk"_s)->click();
        EXPECT_EQ(form->lastResult().outcome, c.outcome) << c.kind << ' ' << c.maximum.toStdString();
        EXPECT_EQ(prompt().texts(), QStringList{c.message}) << c.kind;
        EXPECT_TRUE(control(u"cmdOk"_s)->isVisible());
        EXPECT_TRUE(control(u"cmdCancel"_s)->isVisible());
        EXPECT_FALSE(control(u"lblStatus"_s)->isVisible());
        // A null override cursor means that each busy cursor set during the run was also taken
        // off, on these early endings too.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

// Gathering the rows says how far it is in the printout's own progress window (shown from the
// start here), which is gone when the run is, also when it finds nothing to print.
TEST_F(ExceptionsScreenTest, GatheringTheRowsShowsHowFarItIs)
{
    open();
    // With no delay the progress window opens at once; a run this short could otherwise be over
    // before it showed.
    form->setProgressDelay(0);
    control<QRadioButton>(u"optReportType"_s + QString::number(kind::NoEntries))->click();
    {
        // The watch must exist before the click, because the whole run takes place inside it.
        test::ProgressWatch watch;
        control<QPushButton>(u"cmdOk"_s)->click();
        const QStringList seen = watch.seen();
        // The text watched is the window's title, a bar and its message. The total must start with
        // 1 to 9, so a count out of 0 would not match, and the first athlete must be announced
        // exactly once.
        EXPECT_TRUE(seen.filter(QRegularExpression(u"^Exceptions Report\\|Gathering athlete 1 of [1-9]"_s)).size() == 1)
            << seen.join(u',').toStdString();
    }
    EXPECT_EQ(form->lastResult().outcome, ExceptionsOutcome::NoData);
    QApplication::processEvents();
    EXPECT_EQ(test::shownProgressWindow(), nullptr);
}

TEST_F(ExceptionsScreenTest, OkPrintsTheEntriesOverTheMaximaOfTheTickedSessions)
{
    open();
    // Only the mile's sessions: each athlete has one entry there, within a maximum of 1; the
    // total of 1 counts both events wherever they are held.
    clickSession(2);
    // Sessions 2, 3 and 4 are now ticked and all hold the mile. An entry must count once however
    // many ticked sessions hold its event: counted per session it would be 3, over the maximum of
    // 1, and not the NoData expected below.
    clickSession(4, Qt::ShiftModifier);
    control<QLineEdit>(u"txtMaxEntry1"_s)->setText(u"1"_s);
    control<QRadioButton>(u"optSort2"_s)->click();
    form->cmdOk_Click();
    EXPECT_EQ(form->lastResult().outcome, ExceptionsOutcome::NoData) << prompt().texts().join(u'|').toStdString();
    prompt().clear();
    // Ticking session 1 as well brings in the dash, so each athlete now has two entries against a
    // maximum of 1.
    clickSession(1);
    form->cmdOk_Click();
    ASSERT_EQ(form->lastResult().outcome, ExceptionsOutcome::Printed) << prompt().texts().join(u'|').toStdString();
    // The second sort option orders by team, and that order has a template of its own.
    EXPECT_EQ(form->lastResult().templateName, u"zorvexmaxentrybyteam"_s);
    const QString text = test::pdfText(meetPath(u"exceptions.pdf"_s));
    for (const char* needed : {"Adams", "Brown", "Hawks", "Owls", "#3", "#7", "Individual Entry Max = 1"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(needed))) << needed << '\n' << text.toStdString();
}

} // namespace
