#include "reports/screens/frmRptMeetProg.h"

#include "common/EventList.h"
#include "common/screens/TickGrid.h"
#include "database/MeetSession.h"
#include "database/session/MeetSettings.h"
#include "platform/db/Database.h"
#include "reports/MeetProgramPreferences.h"
#include "reports/ReportDatabase.h"
#include "support/PdfText.h"
#include "support/NewMeet.h"
#include "support/TestFolders.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmora;
namespace col = common::EventListColumn;

namespace {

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
        prompt().clear();
    }
    void TearDown() override
    {
        form.reset();
        session.MeetDatabase().close();
        FolderTest::TearDown();
    }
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

TEST_F(MeetProgScreenTest, ThePlaceholderIsNeverTickedAndCloseKeepsTheOptions)
{
    open(u"M"_s);
    ASSERT_TRUE(reports::IsMeetProgPlaceholder(form->eventList()));
    form->cmdSelectAll_Click();
    EXPECT_FALSE(form->eventList().boolean(1, col::Tick));

    form->findChild<QRadioButton*>(u"optColumn1"_s)->setChecked(true);
    form->findChild<QCheckBox*>(u"chkPref0"_s)->setChecked(true);
    form->findChild<QLineEdit*>(u"txtNumRelNames"_s)->setText(u"6"_s);
    form->cmdClose_Click();
    reports::MeetProgramOptions saved;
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

TEST_F(MeetProgScreenTest, RoundsAreTickedAndSelectedAll)
{
    for (int number = 1; number <= 3; ++number) {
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
    ASSERT_EQ(form->eventList().rowCount(), 3);
    form->cmdSelectAll_Click();
    for (int row = 1; row <= 3; ++row)
        EXPECT_TRUE(form->eventList().boolean(row, col::Tick));
    form->cmdDeSelectAll_Click();
    for (int row = 1; row <= 3; ++row)
        EXPECT_FALSE(form->eventList().boolean(row, col::Tick));
    // A new opening lists afresh, nothing ticked.
    form->cmdSelectAll_Click();
    open(u"M"_s);
    EXPECT_FALSE(form->eventList().boolean(1, col::Tick));
}

TEST_F(MeetProgScreenTest, AgeBoundsOutsideTheAgesAreRefused)
{
    open(u"M"_s);
    auto* low = form->findChild<QLineEdit*>(u"txtLowage"_s);
    auto* high = form->findChild<QLineEdit*>(u"txtHighage"_s);
    low->setText(u"110"_s);
    emit low->editingFinished();
    EXPECT_EQ(prompt().lastText(), u"Low age limited to 0 - 109"_s);
    EXPECT_EQ(low->text(), u"110"_s);
    low->setText(u"12"_s);
    emit low->editingFinished();
    high->setText(u"0"_s);
    emit high->editingFinished();
    EXPECT_TRUE(high->text().isEmpty()); // 0 stands for no bound
    high->setText(u"200"_s);
    emit high->editingFinished();
    EXPECT_EQ(prompt().lastText(), u"high age limited to 0 - 109"_s);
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
    QTest::keyRelease(form.get(), Qt::Key_End);
    EXPECT_EQ(grid->currentIndex().row(), 3);
    QTest::keyRelease(form.get(), Qt::Key_Home);
    EXPECT_EQ(grid->currentIndex().row(), 0);
    form->show();
    QTest::keyRelease(form.get(), Qt::Key_C, Qt::AltModifier);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(QFile::exists(reports::meetProgramPreferencesPath()));
}

TEST_F(MeetProgScreenTest, TicksByClickShiftRangesAndColours)
{
    for (int number = 1; number <= 10; ++number) {
        db::NewRow event = session.MeetDatabase().addNew(u"Event"_s);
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
    const auto click = [grid](int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        grid->scrollTo(grid->model()->index(row - 1, 5));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers,
                          grid->visualRect(grid->model()->index(row - 1, 5)).center());
    };
    const auto ticked = [this] {
        QString out;
        for (int row = 1; row <= form->eventList().lastRow(); ++row)
            if (form->eventList().boolean(row, col::Tick))
                out += (out.isEmpty() ? u""_s : u","_s) + QString::number(row);
        return out;
    };
    const struct {
        QList<int> before;
        int shiftClicked;
        QString after;
    } cases[] = {
        {{3, 8}, 5, u"3,4,5,6,7,8"_s}, {{3}, 6, u"3,4,5,6"_s}, {{8}, 5, u"5,6,7,8"_s},
        {{}, 4, u"4"_s},               {{4}, 4, u"4"_s},
    };
    for (const auto& c : cases) {
        form->cmdDeSelectAll_Click();
        for (int row : c.before)
            click(row);
        click(c.shiftClicked, Qt::ShiftModifier);
        EXPECT_EQ(ticked(), c.after) << c.shiftClicked;
    }
    // A plain click on a ticked row unticks it; clicking row 6 then End ticks row 6 only.
    click(4);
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
    EXPECT_EQ(colour(3, 5), QColor(255, 255, 255));
    EXPECT_EQ(colour(1, 3), QColor(255, 255, 255));

    // Field score sheets: no Format column, the last one headed Flights.
    open(u"F"_s);
    QStringList headings;
    for (int column = 0; column < grid->model()->columnCount(); ++column)
        headings << grid->model()->headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(headings.join(u'|'), u" |Evt #|Rnd|Status|Event Name|Flights"_s);
    open(u"M"_s);
    EXPECT_EQ(grid->model()->headerData(4, Qt::Horizontal).toString(), u"Format"_s);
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
    const int before = sessions->currentIndex().row();
    for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home, Qt::Key_PageUp})
        QTest::keyPress(sessions, key);
    EXPECT_EQ(sessions->currentIndex().row(), before);
    QTest::keyPress(sessions, Qt::Key_Down);
    EXPECT_EQ(sessions->currentIndex().row(), before + 1);
}

TEST_F(MeetProgScreenTest, HeatSheetsPerformanceListsAndLapSheetsPrintFromTheScreen)
{
    QDir(programDir()).mkpath(u"reports"_s);
    QList<reports::KeywordLabelRow> keywordLabels;
    ASSERT_TRUE(reports::CreateReportDatabase(QDate(2007, 2, 8), keywordLabels, prompt()));
    db::Database reportDb = db::Database::open(reports::reportDatabasePath(), db::OpenMode::Exclusive);
    printing.ReportDatabase = &reportDb;
    db::Database& meet = session.MeetDatabase();
    db::NewRow event = meet.addNew(u"Event"_s);
    const QVariantMap values{{"Event_no", 9},         {"Ind_rel", "I"},        {"Event_gender", "F"}, {"Event_sex", "W"},
                             {"Event_stroke", "A"},   {"Event_dist", 1600.0}, {"Low_age", 0},       {"High_Age", 109},
                             {"Trk_Field", "T"},      {"Seed_Meas", "M"},     {"Res_Meas", "M"},     {"Event_rounds", 1},
                             {"Event_stat", "1"},     {"Std_lanes", "1"},     {"Num_prelanes", 8},   {"Heats_infinal", 1}};
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        event.set(it.key(), it.value());
    const qint64 eventPtr = event.counter();
    event.update();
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
        entry.set(u"ConvSeed_time"_s, 300.0 + lane);
        entry.set(u"ActualSeed_time"_s, 300.0 + lane);
        entry.set(u"ConvSeed_course"_s, u"M"_s);
        entry.set(u"Fin_heat"_s, 1);
        entry.set(u"Fin_lane"_s, ++lane);
        entry.update();
    }
    const struct {
        const char* kind;
        const char* perSheet;
        const char* title;
        int pages;
    } cases[] = {{"M", "4", "Meet Program", 1}, {"P", "4", "Performance List", 1}, {"T", "2", "Lap Counter Sheet", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        prompt().clear();
        open(QString::fromLatin1(c.kind));
        form->findChild<QLineEdit*>(u"txtAthPerLapSheet"_s)->setText(QString::fromLatin1(c.perSheet));
        form->cmdSelectAll_Click();
        form->pdfFile = QDir(meetDir()).filePath(QString::fromLatin1(c.kind) + u".pdf"_s);
        form->cmdCreateReport_Click();
        EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(u'|').toStdString();
        const QString text = test::pdfText(form->pdfFile);
        if (!qEnvironmentVariableIsEmpty("VELMORA_KEEP_PDF"))
            QFile::copy(form->pdfFile, u"/tmp/meetprog-"_s + QString::fromLatin1(c.kind) + u".pdf"_s);
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.title))) << text.toStdString();
        EXPECT_LT(text.indexOf(u"Ames"_s), text.indexOf(u"Eyre"_s)) << text.toStdString();
        EXPECT_EQ(text.count(u'\f'), c.pages) << text.toStdString();
    }

    // An empty sheet-size box is refused before anything is printed.
    prompt().clear();
    form->findChild<QLineEdit*>(u"txtAthPerLapSheet"_s)->clear();
    form->cmdSelectAll_Click();
    form->cmdCreateReport_Click();
    EXPECT_EQ(prompt().texts(), QStringList{u"Athletes Per Lap Counter Sheet must be 1 to 4 !"_s});
    printing.ReportDatabase = nullptr;
    reportDb.close();
}

} // namespace
