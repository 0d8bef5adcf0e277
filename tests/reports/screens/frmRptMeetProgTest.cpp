/*
 * Drives one screen that serves five printouts, chosen by a letter: M, P, F, L or T. The fixture
 * opens a copy of a new meet without events, and tests add what they need before open() sets the
 * kind and activates the form, which then fills its lists. The same form is reused within a test,
 * so switching kinds also checks that what one kind hid or moved is put right for the next. Most
 * checks read controls, options and the event list; the last test adds a report database and
 * follows the data into PDF text.
 */
#include "reports/screens/frmRptMeetProg.h"

#include "common/EventList.h"
#include "common/screens/TickGrid.h"
#include "database/MeetSession.h"
#include "database/session/MeetSettings.h"
#include "platform/db/Database.h"
#include "platform/ui/screens/ProgressWindow.h"
#include "reports/MeetProgramPreferences.h"
#include "reports/ReportDatabase.h"
#include "support/PdfText.h"
#include "support/ProgressWatch.h"
#include "support/NewMeet.h"
#include "support/TestFolders.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;
using namespace velmora;
namespace col = common::EventListColumn;

namespace {

// The meet starts with no events or sessions, so the event list shows its placeholder until a test
// adds rows. The print context has no report database here; the one test that prints supplies it
// and takes it away again.
class MeetProgScreenTest : public test::FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        const QString path = meetPath(u"meet.mdb"_s);
        ASSERT_TRUE(test::copyNewMeet(path));
        session.setMeetDatabase(db::Database::open(path, db::OpenMode::Shared));
        session.setMeetDatabasePath(path);
        database::LoadMeetSettings(false, session);
        // Drops messages from loading the settings, since several tests count or compare the
        // messages shown.
        prompt().clear();
    }
    void TearDown() override
    {
        // The form is destroyed before the meet database it works on is closed, and both before
        // the base class ends the folders.
        form.reset();
        session.MeetDatabase().close();
        FolderTest::TearDown();
    }
    // The kind must be set before the activation, which lays out the screen and lists the events
    // for it. The form is not shown here: tests that send mouse clicks or check visibility call
    // show() themselves, while the others read it hidden.
    reports::frmRptMeetProg& open(const QString& kind)
    {
        if (!form)
            form = std::make_unique<reports::frmRptMeetProg>(session, printing);
        form->setMeetProg(kind);
        form->activateForm();
        return *form;
    }
    // Whether a control of the screen is shown when the screen is.
    bool shown(const QString& name)
    {
        QWidget* widget = form->findChild<QWidget*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        // isVisibleTo answers as if the form were showing, so the layout can be checked without
        // opening a window. A missing control is recorded as a failure above and counts as not
        // shown.
        return widget && widget->isVisibleTo(form.get());
    }
    database::MeetSession session{prompt()};
    reports::ReportPrintContext printing;
    std::unique_ptr<reports::frmRptMeetProg> form;
};

TEST_F(MeetProgScreenTest, EachKindShowsItsOwnOptions)
{
    const struct {
        const char* kind;
        const char* title;
        std::vector<const char*> shownControls;
        std::vector<const char*> hiddenControls;
    } cases[] = {
        {"M", "Meet Program", {"fraQuestion0", "fraQuestion4", "chkPref12", "chkPref13", "chkPref18", "chkIgnorePerformanceList", "txtNumRelNames"},
         {"chkPref9", "fraPsychSort", "chkPref15", "txtAthPerLapSheet", "chkDblSpace"}},
        {"P", "Performance Lists", {"chkPref9", "fraPsychSort", "fraEntries", "chkPref15", "chkPref19", "chkPref20", "chkDblSpace", "txtTopHowMany"},
         {"chkIgnorePerformanceList", "chkPref11", "chkPref12", "chkPref13", "chkPref14", "chkPref18"}},
        {"F", "Field Score Sheets", {"fraQuestion1", "fraQuestion2", "chkPref10"},
         {"fraQuestion0", "fraQuestion4", "chkPref5", "txtNumRelNames"}},
        {"L", "Finish Line Sheets", {"chkPref11", "chkPref14", "chkPref17", "txtNumRelNames"},
         {"fraQuestion0", "fraQuestion4", "chkPref12"}},
        {"T", "Lap Counter Sheets", {"txtAthPerLapSheet", "TDBGridEvt", "TDBGridSess"},
         {"fraQuestion0", "fraQuestion1", "fraQuestion2", "fraQuestion4"}},
    };
    // All five kinds run on the same form, so the controls hidden for one kind must come back for
    // the next where it needs them: fraQuestion1 is shown for M, and hidden for T at the end.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        open(QString::fromLatin1(c.kind));
        EXPECT_EQ(form->windowTitle(), QString::fromLatin1(c.title));
        for (const char* name : c.shownControls)
            EXPECT_TRUE(shown(QString::fromLatin1(name))) << name;
        for (const char* name : c.hiddenControls)
            EXPECT_FALSE(shown(QString::fromLatin1(name))) << name;
    }
    // Field score sheets keep a Format option they do not show.
    form->findChild<QCheckBox*>(u"chkDblSpace"_s)->setChecked(true);
    open(u"F"_s);
    EXPECT_TRUE(form->options().doubleSpace);
}

// Where a control stands in twips within its frame or panel: the form places them at 15
// twips to a pixel.
QPoint twips(int left, int top)
{
    // Whole-number division rounds down, so 680 twips is 45 pixels. Expected places have to be
    // rounded this way, or they would be a pixel off.
    return QPoint(left / 15, top / 15);
}

TEST_F(MeetProgScreenTest, EachKindPlacesItsControlsInBothLayouts)
{
    // Lists what is expected of one control. A place is given only where it matters, mostly for
    // controls that move between kinds, such as chkPref10, which stands in the second column for M
    // and at the left for the other kinds that show it.
    struct Place {
        const char* name;
        bool shown;
        int left = -1; // twips within the parent; -1: not looked at
        int top = -1;
    };
    const struct {
        const char* kind;
        const char* title;
        int bottomHeight;
        std::vector<Place> places;
    } cases[] = {
        {"M", "Meet Program", 3140,
         {{"fraQuestion0", true}, {"fraQuestion1", true, -1, 1620}, {"fraQuestion2", true}, {"fraQuestion4", true},
          {"chkPref5", true}, {"chkPref9", false}, {"chkPref10", true, 2200, 440}, {"chkPref11", true, 2200, 680},
          {"chkPref12", true, 2200, 920}, {"chkPref13", true, 2200, 1160}, {"chkPref14", true, 120},
          {"chkPref17", false}, {"chkPref18", true, 2200, 1400}, {"txtTopHowMany", false}, {"fraPsychSort", false},
          {"fraEntries", false}, {"txtNumRelNames", true}, {"chkPref15", false}, {"chkPref16", false},
          {"chkPref19", false}, {"chkPref20", false}, {"Line1", false}, {"optStdorUnConv0", false},
          {"chkDblSpace", false}, {"chkIgnorePerformanceList", true, 120, 480}, {"txtAthPerLapSheet", false},
          {"chkPref0", true}, {"chkPref8", true}, {"chkOnePerPage", true}}},
        {"P", "Performance Lists", 3140,
         {{"fraQuestion0", true}, {"fraQuestion1", true, -1, 1620}, {"fraQuestion2", true}, {"fraQuestion4", true},
          {"chkPref5", true}, {"chkPref9", true}, {"chkPref10", true, 120, 2600}, {"chkPref11", false},
          {"chkPref12", false}, {"chkPref13", false}, {"chkPref14", false}, {"chkPref17", false}, {"chkPref18", false},
          {"txtTopHowMany", true}, {"lblTopHowMany", true}, {"fraPsychSort", true}, {"fraEntries", true},
          {"txtNumRelNames", true}, {"chkPref15", true}, {"chkPref16", true}, {"chkPref19", true, -1, 1320},
          {"chkPref20", true, -1, 1600}, {"Line1", true}, {"optStdorUnConv2", true}, {"chkDblSpace", true},
          {"chkIgnorePerformanceList", false}, {"txtAthPerLapSheet", false}, {"chkOnePerPage", true}}},
        {"F", "Field Score Sheets", 3140,
         {{"fraQuestion0", false}, {"fraQuestion1", true, -1, 75}, {"fraQuestion2", true}, {"fraQuestion4", false},
          {"chkPref5", false}, {"chkPref9", false}, {"chkPref10", true, 120, 1400}, {"chkPref11", false},
          {"chkPref12", false}, {"chkPref13", false}, {"chkPref14", false}, {"chkPref17", false}, {"chkPref18", false},
          {"txtTopHowMany", false}, {"fraPsychSort", false}, {"fraEntries", false}, {"txtNumRelNames", false},
          {"lblNumRelNames", false}, {"chkPref4", true}, {"chkPref6", true}, {"txtAthPerLapSheet", false}}},
        {"L", "Finish Line Sheets", 3140,
         {{"fraQuestion0", false}, {"fraQuestion1", true, -1, 75}, {"fraQuestion2", true}, {"fraQuestion4", false},
          {"chkPref5", false}, {"chkPref9", false}, {"chkPref10", true, 120, 1400}, {"chkPref11", true, 2200, 440},
          {"chkPref12", false}, {"chkPref13", false}, {"chkPref14", true, 120}, {"chkPref17", true, 2200, 680},
          {"chkPref18", false}, {"txtTopHowMany", false}, {"fraPsychSort", false}, {"fraEntries", false},
          {"txtNumRelNames", true}, {"txtAthPerLapSheet", false}}},
        {"T", "Lap Counter Sheets", 1000,
         {{"fraQuestion0", false}, {"fraQuestion1", false}, {"fraQuestion2", false}, {"fraQuestion4", false},
          {"lblAthPerLapSheet", true, -1, 400}, {"txtAthPerLapSheet", true, -1, 380}, {"TDBGridEvt", true},
          {"TDBGridSess", true}, {"optRnds3", true}, {"optSex3", true}, {"fraAgeRange", true}, {"cboTeam", true},
          {"cmdSelectAll", true}, {"cmdCreateReport", true}, {"cmdClose", true}}},
    };
    // The layout follows the screen's height: below 8000 twips after 25 off, the compact one.
    const int screenHeight = QGuiApplication::primaryScreen()->availableGeometry().height();
    // The two heights stand on each side of the limit: 534 pixels is 8010 twips, less 25 is 7985
    // and compact; 535 is 8025, less 25 is 8000 and no longer below it. On a screen of any other
    // height the value stays empty and the checks that depend on the layout are left out.
    const std::optional<bool> compact = screenHeight == 534 ? std::optional(true)
                                        : screenHeight == 535 ? std::optional(false)
                                                              : std::nullopt;
    // Takes a picture of the screen as names and rectangles, in the form's own coordinates, so
    // that two states can be compared as a whole. Widgets without a name and Qt's internal ones
    // are left out.
    const auto visibleGeometry = [this] {
        QMap<QString, QRect> out;
        for (QWidget* widget : form->findChildren<QWidget*>())
            if (!widget->objectName().isEmpty() && !widget->objectName().startsWith(u"qt_"_s)
                && widget->isVisibleTo(form.get()))
                out.insert(widget->objectName(), QRect(widget->mapTo(form.get(), QPoint()), widget->size()));
        return out;
    };
    QMap<QString, QRect> freshP;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        open(QString::fromLatin1(c.kind));
        EXPECT_EQ(form->windowTitle(), QString::fromLatin1(c.title));
        EXPECT_EQ(form->findChild<QLabel*>(u"lblEventList"_s)->text(), u"EVENT LIST for "_s + QString::fromLatin1(c.title));
        // The kind is a plain character pointer, so it is compared as a std::string; == on two
        // pointers would compare addresses and not letters.
        if (c.kind != std::string("T")) {
            EXPECT_EQ(form->findChild<QGroupBox*>(u"fraQuestion2"_s)->title(), u"Include in "_s + QString::fromLatin1(c.title));
        }
        // The options' panel grows, by less than a row, where its frames grew to hold their
        // controls under their titles.
        const int bottomHeight = form->findChild<QWidget*>(u"vsBottom"_s)->height();
        if (c.kind == std::string("T")) {
            // Lap counter sheets show none of the option frames that can grow, so the height must
            // be exact: 1000 / 15 = 66 pixels.
            EXPECT_EQ(bottomHeight, c.bottomHeight / 15);
        } else {
            // For the other kinds 3140 twips is 209 pixels, and with the 240 allowed 3380 is 225,
            // so heights from 209 to 224 pass.
            EXPECT_GE(bottomHeight, c.bottomHeight / 15);
            EXPECT_LT(bottomHeight, (c.bottomHeight + 240) / 15);
        }
        // A titled frame's controls keep their places in twips below the room its title takes,
        // one room for all of a frame's controls, less than a row: the Include frame's is where
        // its first row (Records, at 200 twips) went.
        const auto room = [this](const QWidget* parent) {
            if (parent->objectName() != u"fraQuestion2"_s)
                return 0;
            return form->findChild<QWidget*>(u"chkPref0"_s)->y() - twips(0, 200).y();
        };
        EXPECT_GE(room(form->findChild<QWidget*>(u"fraQuestion2"_s)), 0);
        // 240 twips is 16 pixels, so a room of 0 to 15 is accepted.
        EXPECT_LT(room(form->findChild<QWidget*>(u"fraQuestion2"_s)), twips(0, 240).y());
        for (const Place& place : c.places) {
            const QString name = QString::fromLatin1(place.name);
            SCOPED_TRACE(place.name);
            QWidget* widget = form->findChild<QWidget*>(name);
            // ASSERT ends the test here, since the lines below use the widget.
            ASSERT_NE(widget, nullptr);
            EXPECT_EQ(widget->isVisibleTo(form.get()), place.shown);
            // For a place of 2200, 440 the left must be 146 pixels and the top 29 plus the frame's
            // room. The room shifts only the top.
            if (place.left >= 0) {
                EXPECT_EQ(widget->x(), twips(place.left, 0).x());
            }
            if (place.top >= 0) {
                EXPECT_EQ(widget->y(), twips(0, place.top).y() + room(widget->parentWidget()));
            }
        }
        // Nothing shown reaches out of its frame or panel.
        for (QWidget* widget : form->findChildren<QWidget*>()) {
            // Skips what cannot be judged by its parent's rectangle: hidden, unnamed and internal
            // widgets, those directly on the form, and those inside a scroll area, whose content
            // may rightly be larger than what is in view.
            if (!widget->isVisibleTo(form.get()) || widget->objectName().isEmpty()
                || widget->objectName().startsWith(u"qt_"_s) || widget->parentWidget() == form.get()
                || qobject_cast<QAbstractScrollArea*>(widget->parentWidget()->parentWidget()))
                continue;
            EXPECT_TRUE(widget->parentWidget()->rect().contains(widget->geometry()))
                << widget->objectName().toStdString() << " in " << widget->parentWidget()->objectName().toStdString();
        }
        if (compact) {
            EXPECT_EQ(form->compactLayout(), *compact);
            // The compact layout has a top panel of 1460 / 15 = 97 pixels instead of 114 and
            // buttons of 26 instead of 46, and it puts the window in the screen's top left corner.
            EXPECT_EQ(form->findChild<QWidget*>(u"vsTop"_s)->height(), (*compact ? 1460 : 1720) / 15);
            EXPECT_EQ(form->findChild<QPushButton*>(u"cmdCreateReport"_s)->height(), (*compact ? 400 : 700) / 15);
            if (*compact) {
                EXPECT_EQ(form->pos(), QPoint(0, 0));
            } else {
                EXPECT_EQ(form->findChild<QWidget*>(u"fraAgeRange"_s)->y(), twips(0, 940).y());
            }
        }
        // This picture is taken when P follows M. The loop further down compares P with it after
        // each other kind, so any place that depends on the kind shown before would make the two
        // differ.
        if (c.kind == std::string("P"))
            freshP = visibleGeometry();
        // Setting this variable to a folder keeps a picture of each kind, named by its letter and
        // the screen's height, for example meetprog-M-535.png. It checks nothing.
        if (const QString folder = qEnvironmentVariable("VELMORA_KEEP_SCREENS"); !folder.isEmpty()) {
            form->show();
            form->grab().save(u"%1/meetprog-%2-%3.png"_s.arg(folder, QString::fromLatin1(c.kind)).arg(screenHeight));
        }
    }

    // Performance lists after each other kind: the same screen, and the values the other kind
    // showed are kept though hidden now.
    for (const char* before : {"M", "T", "F", "L"}) {
        SCOPED_TRACE(before);
        open(QString::fromLatin1(before));
        if (before == std::string("M"))
            form->findChild<QCheckBox*>(u"chkPref13"_s)->click();
        if (before == std::string("T"))
            form->findChild<QLineEdit*>(u"txtAthPerLapSheet"_s)->setText(u"2"_s);
        if (before == std::string("L"))
            form->findChild<QCheckBox*>(u"chkPref17"_s)->click();
        // The options are read before and after the switch, so a value that was reset because its
        // control became hidden shows up as a difference.
        const reports::MeetProgramOptions shown = form->options();
        open(u"P"_s);
        EXPECT_EQ(visibleGeometry(), freshP);
        const reports::MeetProgramOptions kept = form->options();
        EXPECT_EQ(kept.pref, shown.pref);
        EXPECT_EQ(kept.athletesPerLapSheet, shown.athletesPerLapSheet);
        EXPECT_EQ(kept.ignorePerformanceList, shown.ignorePerformanceList);
    }
    EXPECT_TRUE(form->options().pref[reports::pref::RoundOneAlternates]);
    EXPECT_FALSE(form->options().pref[reports::pref::SignatureLine]);
    // The 2 was typed under T and has since been carried through P, F and L and back to P.
    EXPECT_EQ(form->options().athletesPerLapSheet, 2);

    // With declarations, the performance list's entry choices speak of them.
    session.MeetSettings().use_declarationmethod = true;
    open(u"P"_s);
    EXPECT_EQ(form->findChild<QRadioButton*>(u"optEntriesChoice1"_s)->text(), u"Declared only"_s);
    EXPECT_EQ(form->findChild<QRadioButton*>(u"optEntriesChoice2"_s)->text(), u"Undeclared only"_s);
    session.MeetSettings().use_declarationmethod = false;
    open(u"P"_s);
    EXPECT_EQ(form->findChild<QRadioButton*>(u"optEntriesChoice1"_s)->text(), u"Entries minus scr"_s);
}

TEST_F(MeetProgScreenTest, ThePlaceholderIsNeverTickedAndCloseKeepsTheOptions)
{
    open(u"M"_s);
    // The meet has no events, so the list holds one row that stands for an empty list. It is row 1
    // like a real event would be, which is why Select All has to leave it out.
    ASSERT_TRUE(common::IsEventListPlaceholder(form->eventList()));
    form->cmdSelectAll_Click();
    EXPECT_FALSE(form->eventList().boolean(1, col::Tick));

    form->findChild<QRadioButton*>(u"optColumn1"_s)->setChecked(true);
    form->findChild<QCheckBox*>(u"chkPref0"_s)->setChecked(true);
    form->findChild<QLineEdit*>(u"txtNumRelNames"_s)->setText(u"6"_s);
    form->cmdClose_Click();
    reports::MeetProgramOptions saved;
    // The options are read back from the file itself, so the check does not depend on what the
    // form still holds in its controls.
    ASSERT_TRUE(reports::ReadMeetProgramPreferences(reports::meetProgramPreferencesPath(), saved));
    EXPECT_EQ(saved.column, 1);
    EXPECT_TRUE(saved.pref[reports::pref::Records]);
    EXPECT_EQ(saved.relayNames, u"6"_s);

    // The next screen of the run starts from them.
    form.reset();
    open(u"P"_s);
    EXPECT_TRUE(form->findChild<QRadioButton*>(u"optColumn1"_s)->isChecked());
    EXPECT_TRUE(form->findChild<QCheckBox*>(u"chkPref0"_s)->isChecked());
}

TEST_F(MeetProgScreenTest, ThePlaceholderTakesNoClickWithOrWithoutShift)
{
    open(u"M"_s);
    form->show();
    ASSERT_TRUE(common::IsEventListPlaceholder(form->eventList()));
    auto* grid = form->findChild<QTableView*>(u"TDBGridEvt"_s);
    ASSERT_NE(grid, nullptr);
    // Goes through each column because the tick could be flipped from any cell of a row. The Shift
    // click comes second: on a row that could be ticked it would leave the tick set, whatever the
    // plain click had done, so the check at the end would see it.
    for (int column = 0; column < grid->model()->columnCount(); ++column) {
        const QRect cell = grid->visualRect(grid->model()->index(0, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, cell.center());
    }
    form->cmdSelectAll_Click();
    EXPECT_FALSE(form->eventList().boolean(1, col::Tick));
}

TEST_F(MeetProgScreenTest, AnOptionsFileThatCannotBeWrittenIsToldOnceAndCloseStillHides)
{
    // A folder stands where the file should be written.
    ASSERT_TRUE(QDir().mkpath(reports::meetProgramPreferencesPath()));
    // The form is opened with the folder already in the file's place, so reading the options must
    // get past it as well as writing them.
    open(u"M"_s);
    form->show();
    prompt().clear();
    form->cmdClose_Click();
    EXPECT_FALSE(form->isVisible());
    // ASSERT, because the next line takes the first message, which an empty list does not have.
    // Exactly one message also shows that the failure is not reported twice.
    ASSERT_EQ(prompt().texts().size(), 1) << prompt().texts().join(u'|').toStdString();
    EXPECT_TRUE(prompt().texts().first().startsWith(u"The meet program options could not be saved"_s))
        << prompt().texts().first().toStdString();
}

TEST_F(MeetProgScreenTest, RoundsAreTickedAndSelectedAll)
{
    for (int number = 1; number <= 3; ++number) {
        // A row is built up field by field and written by update(). All events are alike but for
        // the number.
        db::NewRow event = session.MeetDatabase().addNew(u"Event"_s);
        const QVariantMap values{{"Event_no", number}, {"Ind_rel", "I"},       {"Event_gender", "M"}, {"Event_sex", "M"},
                                 {"Event_stroke", "A"}, {"Event_dist", 100.0}, {"Low_age", 0},       {"High_Age", 109},
                                 {"Trk_Field", "T"},   {"Seed_Meas", "M"},     {"Res_Meas", "M"},     {"Event_rounds", 1},
                                 {"Event_stat", "U"},  {"Std_lanes", "1"}};
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            event.set(it.key(), it.value());
        event.update();
    }
    open(u"M"_s);
    // With real events the placeholder is gone and the rows are just the three added.
    ASSERT_EQ(form->eventList().rowCount(), 3);
    form->cmdSelectAll_Click();
    for (int row = 1; row <= 3; ++row)
        EXPECT_TRUE(form->eventList().boolean(row, col::Tick));
    form->cmdDeSelectAll_Click();
    for (int row = 1; row <= 3; ++row)
        EXPECT_FALSE(form->eventList().boolean(row, col::Tick));
    // A new opening lists afresh, nothing ticked.
    form->cmdSelectAll_Click();
    // Opening again without Close builds the list anew, so the ticks just set are lost even though
    // the kind is the same.
    open(u"M"_s);
    EXPECT_FALSE(form->eventList().boolean(1, col::Tick));
}

TEST_F(MeetProgScreenTest, AgeBoundsOutsideTheAgesAreRefused)
{
    open(u"M"_s);
    auto* low = form->findChild<QLineEdit*>(u"txtLowage"_s);
    auto* high = form->findChild<QLineEdit*>(u"txtHighage"_s);
    // Each age ended with Enter.
    const auto typed = [](QLineEdit* box, const QString& text) {
        box->clear();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    };
    typed(low, u"110"_s);
    EXPECT_EQ(prompt().lastText(), u"Low age limited to 0 - 109"_s);
    // The refused age stays in the box for the user to correct. It is not cleared or cut down to
    // 109.
    EXPECT_EQ(low->text(), u"110"_s);
    typed(low, u"12"_s);
    typed(high, u"0"_s);
    EXPECT_TRUE(high->text().isEmpty()); // 0 stands for no bound
    typed(high, u"200"_s);
    EXPECT_EQ(prompt().lastText(), u"high age limited to 0 - 109"_s);
    // Of the four entries only 110 and 200 gave a message: 12 is within the bounds, and 0 is
    // turned into a blank box silently.
    EXPECT_EQ(prompt().texts().size(), 2);
}

TEST_F(MeetProgScreenTest, KeysMoveTheEventListAndAltCCloses)
{
    for (int number = 1; number <= 4; ++number) {
        db::NewRow event = session.MeetDatabase().addNew(u"Event"_s);
        const QVariantMap values{{"Event_no", number}, {"Ind_rel", "I"},       {"Event_gender", "M"}, {"Event_sex", "M"},
                                 {"Event_stroke", "A"}, {"Event_dist", 100.0}, {"Low_age", 0},       {"High_Age", 109},
                                 {"Trk_Field", "T"},   {"Seed_Meas", "M"},     {"Res_Meas", "M"},     {"Event_rounds", 1},
                                 {"Event_stat", "U"},  {"Std_lanes", "1"}};
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            event.set(it.key(), it.value());
        event.update();
    }
    open(u"M"_s);
    auto* grid = form->findChild<QTableView*>(u"TDBGridEvt"_s);
    // Only the release is sent, and to the form and not to the grid: the form moves the event list
    // when End or Home comes up, whichever control has the keys. Four events make the last one
    // index 3.
    QTest::keyRelease(form.get(), Qt::Key_End);
    EXPECT_EQ(grid->currentIndex().row(), 3);
    QTest::keyRelease(form.get(), Qt::Key_Home);
    EXPECT_EQ(grid->currentIndex().row(), 0);
    form->show();
    // Alt+C closes it once: Close is pressed as the key goes down and its release presses
    // nothing more, which would close the screen again as it next opens.
    QApplication::setActiveWindow(form.get());
    QTest::keyClick(form.get(), Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !form->isVisible(); }, 1000));
    // Closing by the letter must go the same way as the button, and so write the options file too.
    EXPECT_TRUE(QFile::exists(reports::meetProgramPreferencesPath()));
    form->show();
    // A second press caused by the release would come late, through the event loop. The wait gives
    // it time to arrive and hide the screen that has just been shown again.
    QTest::qWait(250);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(MeetProgScreenTest, TicksByClickShiftRangesAndColours)
{
    for (int number = 1; number <= 10; ++number) {
        db::NewRow event = session.MeetDatabase().addNew(u"Event"_s);
        // Events 2 and 3 get a status of their own and the rest have U. The colour checks at the
        // end of the test rely on these row numbers.
        const QVariantMap values{{"Event_no", number}, {"Ind_rel", "I"},       {"Event_gender", "M"}, {"Event_sex", "M"},
                                 {"Event_stroke", "A"}, {"Event_dist", 100.0}, {"Low_age", 0},       {"High_Age", 109},
                                 {"Trk_Field", "T"},   {"Seed_Meas", "M"},     {"Res_Meas", "M"},     {"Event_rounds", 1},
                                 {"Event_stat", number == 2 ? "1" : number == 3 ? "2" : "U"}, {"Std_lanes", "1"}};
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            event.set(it.key(), it.value());
        event.update();
    }
    open(u"M"_s);
    form->resize(900, 900);
    form->show();
    auto* grid = form->findChild<common::TickGrid*>(u"TDBGridEvt"_s);
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(form->eventList().rowCount(), 10);
    // Takes list rows counted from 1. The row is scrolled into view first, because the rectangle
    // of a row out of view lies outside the viewport and the click would miss it.
    const auto click = [grid](int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        grid->scrollTo(grid->model()->index(row - 1, 5));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers,
                          grid->visualRect(grid->model()->index(row - 1, 5)).center());
    };
    // Gives the ticked rows as text, such as 3,4,5, so that a whole range is compared and printed
    // at once; no ticks give an empty text.
    const auto ticked = [this] {
        QString out;
        for (int row = 1; row <= form->eventList().lastRow(); ++row)
            if (form->eventList().boolean(row, col::Tick))
                out += (out.isEmpty() ? u""_s : u","_s) + QString::number(row);
        return out;
    };
    // Shift fills from the topmost ticked row above to the bottommost below: with 3 and 8 ticked,
    // Shift on 5 gives 3 to 8, and with 8 alone it gives 5 to 8. With nothing ticked it ticks the
    // clicked row, and on a row already ticked it does not untick it.
    const struct {
        QList<int> before;
        int shiftClicked;
        QString after;
    } cases[] = {
        {{3, 8}, 5, u"3,4,5,6,7,8"_s}, {{3}, 6, u"3,4,5,6"_s}, {{8}, 5, u"5,6,7,8"_s},
        {{}, 4, u"4"_s},               {{4}, 4, u"4"_s},
    };
    for (const auto& c : cases) {
        // The ticks are cleared between the cases, as one left over would widen the next range.
        form->cmdDeSelectAll_Click();
        for (int row : c.before)
            click(row);
        click(c.shiftClicked, Qt::ShiftModifier);
        EXPECT_EQ(ticked(), c.after) << c.shiftClicked;
    }
    // A plain click on a ticked row unticks it; clicking row 6 then End ticks row 6 only.
    click(4);
    // The last case left row 4 ticked, so an empty result means that the plain click flipped it.
    EXPECT_EQ(ticked(), QString());
    click(6);
    QTest::keyClick(grid, Qt::Key_End);
    EXPECT_EQ(ticked(), u"6"_s);
    EXPECT_EQ(grid->currentIndex().row(), 9);

    // Colours: the ticked row yellow throughout, seeded cyan and done grey in the Status cell.
    const auto colour = [grid](int row, int column) {
        return grid->model()->index(row - 1, column).data(Qt::BackgroundRole).value<QColor>();
    };
    EXPECT_EQ(colour(6, 3), QColor(255, 255, 0));
    EXPECT_EQ(colour(6, 5), QColor(255, 255, 0));
    EXPECT_EQ(colour(2, 3), QColor(0, 255, 255));
    EXPECT_EQ(colour(3, 3), QColor(192, 192, 192));
    // The status colours stay in the Status cell, so the name beside a grey cell is white. A tick
    // colours both cells.
    EXPECT_EQ(colour(3, 5), QColor(255, 255, 255));
    EXPECT_EQ(colour(1, 3), QColor(255, 255, 255));

    // Field score sheets: no Format column, the last one headed Flights.
    open(u"F"_s);
    // The grid found earlier is still the right one, since open() keeps the form and changes its
    // columns in place. Without Format the event name moves from column 5 to 4.
    QStringList headings;
    for (int column = 0; column < grid->model()->columnCount(); ++column)
        headings << grid->model()->headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(headings.join(u'|'), u" |Evt #|Rnd|Status|Event Name|Flights"_s);
    open(u"M"_s);
    EXPECT_EQ(grid->model()->headerData(4, Qt::Horizontal).toString(), u"Format"_s);
    // The Format column is back at its own width; the event name takes what is left.
    EXPECT_LT(grid->columnWidth(4), grid->columnWidth(5));
}

TEST_F(MeetProgScreenTest, TheSessionListDoesNotPage)
{
    for (int number = 1; number <= 3; ++number) {
        db::NewRow row = session.MeetDatabase().addNew(u"Session"_s);
        row.set(u"Sess_no"_s, number);
        row.set(u"Sess_day"_s, 1);
        row.set(u"Sess_name"_s, u"Session %1"_s.arg(number));
        row.update();
    }
    open(u"M"_s);
    form->show();
    auto* sessions = form->findChild<QTableView*>(u"TDBGridSess"_s);
    // The starting row is remembered rather than taken as 0, so the checks hold wherever the list
    // opens.
    const int before = sessions->currentIndex().row();
    // Only presses are sent, because a release of these keys is what the form uses to move the
    // event list.
    for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home, Qt::Key_PageUp})
        QTest::keyPress(sessions, key);
    EXPECT_EQ(sessions->currentIndex().row(), before);
    QTest::keyPress(sessions, Qt::Key_Down);
    // The plain arrow still moves the list by one row, so the keys above were ignored and not
    // blocked along with all others.
    EXPECT_EQ(sessions->currentIndex().row(), before + 1);

    // The next opening keeps the session chosen, and lists its rounds.
    form->cmdClose_Click();
    open(u"M"_s);
    EXPECT_EQ(sessions->currentIndex().row(), before + 1);
    // The options count sessions from 1 and the grid from 0, so grid row before + 1 is session row
    // before + 2.
    EXPECT_EQ(form->options().sessionRow, before + 2);
}

TEST_F(MeetProgScreenTest, HeatSheetsPerformanceListsAndLapSheetsPrintFromTheScreen)
{
    QDir(programDir()).mkpath(u"reports"_s);
    QList<reports::KeywordLabelRow> keywordLabels;
    ASSERT_TRUE(reports::CreateReportDatabase(QDate(2007, 2, 8), keywordLabels, prompt()));
    db::Database reportDb = db::Database::open(reports::reportDatabasePath(), db::OpenMode::Exclusive);
    // The print context outlives this test's local database, so the pointer set here has to be
    // taken out again before that database goes.
    printing.ReportDatabase = &reportDb;
    db::Database& meet = session.MeetDatabase();
    db::NewRow event = meet.addNew(u"Event"_s);
    const QVariantMap values{{"Event_no", 9},         {"Ind_rel", "I"},        {"Event_gender", "F"}, {"Event_sex", "W"},
                             {"Event_stroke", "A"},   {"Event_dist", 1600.0}, {"Low_age", 0},       {"High_Age", 109},
                             {"Trk_Field", "T"},      {"Seed_Meas", "M"},     {"Res_Meas", "M"},     {"Event_rounds", 1},
                             {"Event_stat", "1"},     {"Std_lanes", "1"},     {"Num_prelanes", 8},   {"Heats_infinal", 1}};
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        event.set(it.key(), it.value());
    // The key of the new row is read before update() writes it, and is kept because the entries
    // below point to their event by it.
    const qint64 eventPtr = event.counter();
    event.update();
    // The same athletes in the long jump, for the field score sheets.
    db::NewRow jump = meet.addNew(u"Event"_s);
    const QVariantMap jumpValues{{"Event_no", 10},     {"Ind_rel", "I"},     {"Event_gender", "F"}, {"Event_sex", "W"},
                                 {"Event_stroke", "M"}, {"Event_dist", 0.0}, {"Low_age", 0},       {"High_Age", 109},
                                 {"Trk_Field", "F"},    {"Seed_Meas", "M"},  {"Res_Meas", "M"},     {"Event_rounds", 1},
                                 {"Event_stat", "1"},   {"Std_lanes", "1"},  {"Heats_infinal", 1}};
    for (auto it = jumpValues.cbegin(); it != jumpValues.cend(); ++it)
        jump.set(it.key(), it.value());
    const qint64 jumpPtr = jump.counter();
    jump.update();
    int lane = 0;
    for (const QString& name : {u"Ames"_s, u"Best"_s, u"Cole"_s, u"Dunn"_s, u"Eyre"_s}) {
        db::NewRow athlete = meet.addNew(u"Athlete"_s);
        athlete.set(u"Last_name"_s, name);
        athlete.set(u"First_name"_s, u"Jo"_s);
        athlete.set(u"Ath_Sex"_s, u"F"_s);
        const qint64 athNo = athlete.counter();
        athlete.update();
        db::NewRow entry = meet.addNew(u"Entry"_s);
        entry.set(u"Event_ptr"_s, eventPtr);
        entry.set(u"Ath_no"_s, athNo);
        // The lane is raised only when it is stored below, so Ames has a seed of 300.0 in lane 1
        // and Eyre 304.0 in lane 5. Names, seeds and lanes all rise together, so Ames comes before
        // Eyre whichever of them a printout sorts by.
        entry.set(u"ConvSeed_time"_s, 300.0 + lane);
        entry.set(u"ActualSeed_time"_s, 300.0 + lane);
        entry.set(u"ConvSeed_course"_s, u"M"_s);
        entry.set(u"Fin_heat"_s, 1);
        entry.set(u"Fin_lane"_s, ++lane);
        entry.update();
        db::NewRow jumper = meet.addNew(u"Entry"_s);
        jumper.set(u"Event_ptr"_s, jumpPtr);
        jumper.set(u"Ath_no"_s, athNo);
        jumper.set(u"Fin_heat"_s, 1);
        // The lane was already raised for the track entry, so each athlete has the same number in
        // both events.
        jumper.set(u"Fin_lane"_s, lane);
        jumper.update();
    }
    // With five athletes and two to a sheet, lap counter sheets take 3 pages: 2, 2 and 1. The long
    // jump is selected as well but adds no page there. The other kinds fit on one page.
    const struct {
        const char* kind;
        const char* perSheet;
        const char* title;
        int pages;
    } cases[] = {{"M", "4", "Meet Program", 1},       {"P", "4", "Performance List", 1},
                 {"F", "4", "Field Score Sheet", 1},  {"L", "4", "Finish Line Sheet", 1},
                 {"T", "2", "Lap Counter Sheet", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        prompt().clear();
        open(QString::fromLatin1(c.kind));
        form->findChild<QLineEdit*>(u"txtAthPerLapSheet"_s)->setText(QString::fromLatin1(c.perSheet));
        form->cmdSelectAll_Click();
        form->pdfFile = QDir(meetDir()).filePath(QString::fromLatin1(c.kind) + u".pdf"_s);
        form->cmdCreateReport_Click();
        // The messages are checked first and used as the failure text, so a run that was refused
        // says why before the PDF is looked at.
        EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(u'|').toStdString();
        const QString text = test::pdfText(form->pdfFile);
        if (!qEnvironmentVariableIsEmpty("VELMORA_KEEP_PDF"))
            QFile::copy(form->pdfFile, u"/tmp/meetprog-"_s + QString::fromLatin1(c.kind) + u".pdf"_s);
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.title))) << text.toStdString();
        EXPECT_LT(text.indexOf(u"Ames"_s), text.indexOf(u"Eyre"_s)) << text.toStdString();
        // The extracted text has one form feed for each page, so counting them counts the pages.
        EXPECT_EQ(text.count(u'\f'), c.pages) << text.toStdString();
    }

    // An empty sheet-size box is refused before anything is printed.
    prompt().clear();
    // Lap counter sheets were the last kind printed and are still open, so the box is in use and
    // its 1 to 4 limit applies; blank is not read as a default.
    form->findChild<QLineEdit*>(u"txtAthPerLapSheet"_s)->clear();
    form->cmdSelectAll_Click();
    form->cmdCreateReport_Click();
    EXPECT_EQ(prompt().texts(), QStringList{u"Athletes Per Lap Counter Sheet must be 1 to 4 !"_s});

    // Gathering the rows says how far it is, event by event, in the printout's own progress
    // window (shown from the start here), which is gone when the printout is.
    prompt().clear();
    // Goes back to the meet program, which lists both the run and the long jump; hence the total
    // of 2 in the message expected below.
    open(u"M"_s);
    form->setProgressDelay(0);
    form->cmdSelectAll_Click();
    form->pdfFile = QDir(meetDir()).filePath(u"progress.pdf"_s);
    {
        // The watch has to be in place before the report starts, as the gathering runs inside this
        // call.
        test::ProgressWatch watch;
        form->cmdCreateReport_Click();
        EXPECT_TRUE(watch.seen().contains(u"Meet Program|Gathering event 1 of 2"_s)) << watch.seen().join(u',').toStdString();
    }
    EXPECT_TRUE(test::pdfText(form->pdfFile).contains(u"Ames"_s));
    // Lets the events left by the closing window run before looking whether one is still shown.
    QApplication::processEvents();
    EXPECT_EQ(test::shownProgressWindow(), nullptr);
    form->setProgressDelay(ui::ProgressPump::FirstMs);
    // The pointer is cleared before the database is closed, so the form, which lives on until
    // TearDown, is not left with a database that has gone.
    printing.ReportDatabase = nullptr;
    reportDb.close();
}

} // namespace
