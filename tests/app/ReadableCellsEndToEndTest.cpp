// Cells an official must read whole: a triple jump's marks in feet and inches in Field Series,
// its record on the run screen's records panel and on the Records screen, and the Athletes
// screen's birth dates, names and team names. Each cell's text, measured in the grid's font as the
// grid draws it, and each column's heading, measured in the header's font, fits the width of its
// column, on a full HD screen and on a 1366x768 laptop screen; a picture of each window is kept.
// So are the options of the Meet Program windows, each whole inside its frame.
#include "EndToEndSupport.h"

#include <QGroupBox>
#include <QStyleOptionGroupBox>

namespace velmora::test {
namespace {

// The cells and their headings are whole, and the window lies on the screen; its picture is kept
// under `picture`, with the language and country of the run.
void checkWhole(QWidget* window, QTableView* grid, const QString& what, const QString& picture)
{
    settle();
    const QStringList cut = cutCells(grid, what) + cutHeadings(grid, what);
    check(grid && grid->model()->rowCount() > 0, what + u" lists its rows"_s);
    check(cut.isEmpty(), u"cut: "_s + cut.join(u"; "_s));
    window->grab().save(outPath(picture + u"-"_s + QLocale().name() + u"-"_s + env("E2E_SCREEN") + u".png"_s));
}

// The controls of every frame the window shows lie whole inside the frame, under its title and
// top line as the style draws them, each as wide as its caption needs; its picture is kept under
// `picture`.
void checkFrames(QWidget* window, const QString& what, const QString& picture)
{
    settle();
    int frames = 0;
    for (QGroupBox* frame : window->findChildren<QGroupBox*>()) {
        if (!frame->isVisibleTo(window))
            continue;
        ++frames;
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = frame->title();
        option.lineWidth = 1;
        option.subControls = QStyle::SC_GroupBoxFrame | (frame->title().isEmpty() ? QStyle::SC_None : QStyle::SC_GroupBoxLabel);
        const QRect inside = frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, frame);
        for (QWidget* control : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!control->isVisibleTo(window))
                continue;
            const QString name = what + u": "_s + frame->title() + u" / "_s + control->objectName();
            check(inside.contains(control->geometry()),
                  name + u" lies outside the frame's inside "_s
                      + u"(%1,%2 %3x%4 in %5,%6 %7x%8)"_s.arg(control->x()).arg(control->y()).arg(control->width())
                            .arg(control->height()).arg(inside.x()).arg(inside.y()).arg(inside.width()).arg(inside.height()));
            if (qobject_cast<QAbstractButton*>(control) || qobject_cast<QLabel*>(control))
                check(control->width() >= control->sizeHint().width(), name + u" cuts its caption"_s);
        }
    }
    check(frames > 0, what + u" shows its frames"_s);
    window->grab().save(outPath(picture + u"-"_s + env("E2E_SCREEN") + u".png"_s));
}

const WalkRegistration readableCellsWalks{
    // Reports: Meet Program, Performance Lists, Field Score Sheets and Finish Line Sheets, each
    // window as it first opens.
    {u"frames-meetprogram"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&) {
         for (const auto& [command, picture] : {std::pair{"mnuRptMeetProgram", "meetprogram"},
                                                {"mnuRptPsychSheet", "performancelists"},
                                                {"mnuRptFieldScoreSheets", "fieldscoresheets"},
                                                {"mnuRptFinishLineSheets", "finishlinesheets"}}) {
             expect(u"frmRptMeetProg"_s, [picture](QWidget* form) {
                 QTimer::singleShot(0, form, [form, picture] {
                     checkFrames(form, form->windowTitle(), QString::fromLatin1(picture));
                     click(form, u"cmdClose"_s);
                 });
             });
             menu(window, QString::fromLatin1(command));
         }
     }},
    {u"cells-series"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             expect(u"frmRunFieldHorizSeries"_s, [](QWidget* dialog) {
                 QTimer::singleShot(0, dialog, [dialog] {
                     settle();
                     auto* grid = child<QTableView>(dialog, u"TDBGridSeries"_s);
                     check(grid && grid->model()->index(0, 4).data().toString().contains(u"41-07"_s),
                           u"the first attempt shows in feet and inches: "_s
                               + (grid ? grid->model()->index(0, 4).data().toString() : QString()));
                     checkWhole(dialog, grid, u"Field Series"_s, u"series"_s);
                     // A longer mark typed later widens its column too.
                     if (grid) {
                         QLineEdit* editor = openGridCell(grid, 2, 14, u"the sixth attempt"_s);
                         if (editor)
                             typeOver(editor, u"58-11.75"_s, Qt::Key_Return);
                         settle();
                         check(grid->model()->index(1, 14).data().toString().startsWith(u"58-11"_s),
                               u"the typed mark shows in feet and inches: "_s + grid->model()->index(1, 14).data().toString());
                         checkWhole(dialog, grid, u"Field Series, a mark typed"_s, u"series-typed"_s);
                     }
                     click(dialog, u"cmdClose"_s);
                 });
             });
             QTimer::singleShot(0, run, [run, &prompt] {
                 chooseEventRow(run, 1);
                 // The run screen's records panel: the record's mark and holder whole.
                 auto* records = child<QTableView>(run, u"TDBGridRecords"_s);
                 const QStringList cut = cutCells(records, u"Run screen records"_s);
                 check(records && records->model()->index(0, 1).data().toString().startsWith(u"58-11"_s),
                       u"the run screen shows the record in feet and inches"_s);
                 check(cut.isEmpty(), u"cut cells: "_s + cut.join(u"; "_s));
                 click(run, u"cmdFieldSeries"_s);
                 check(prompt.texts().isEmpty(), u"the series said something: "_s + prompt.texts().join(u'|'));
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
     }},
    {u"cells-records"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&) {
         expect(u"frmEvents"_s, [](QWidget* events) {
             QTimer::singleShot(0, events, [events] { click(events, u"cmdRecords"_s); });
         });
         expect(u"frmRecords"_s, [](QWidget* screen) {
             actOnceSettled(screen, [screen] {
                 auto* grid = child<QTableView>(screen, u"TDBGridRecords"_s);
                 checkWhole(screen, grid, u"Records"_s, u"records"_s);
                 const QRect area = screen->screen()->availableGeometry();
                 check(area.contains(screen->geometry().topLeft()) && screen->geometry().right() <= area.right(),
                       u"the records screen lies on the screen"_s);
                 click(screen, u"cmdClose"_s);
             });
         });
         expect(u"frmEvents"_s, [](QWidget* events) { click(events, u"cmdClose"_s); });
         menu(window, u"mnuEvents"_s);
     }},
    {u"cells-athletes"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&) {
         expect(u"frmAthlete"_s, [](QWidget* roster) {
             QTimer::singleShot(0, roster, [roster] {
                 settle();
                 auto* names = child<QTableView>(roster, u"TDBGrid1_0"_s);
                 const QStringList cut = cutCells(names, u"Athletes, names"_s) + cutHeadings(names, u"Athletes, names"_s);
                 check(cut.isEmpty(), u"cut names: "_s + cut.join(u"; "_s));
                 auto* grid = child<QTableView>(roster, u"TDBGrid1"_s);
                 checkWhole(roster, grid, u"Athletes"_s, u"athletes"_s);
                 click(roster, u"cmdClose"_s);
             });
         });
         menu(window, u"mnuAthlete"_s);
     }},
};

class ReadableCells : public ScreenSizeEndToEnd {
protected:
    // A triple jump in feet and inches with winds, its flight of long names from long-named
    // teams, each with a birth date, and its record.
    void tripleJumpInFeetAndInches()
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        file.execute(u"UPDATE Meet SET record_windreadings = 1, Enter_birthdate = 1"_s);
        const qint64 event = addEvent(file, {{"Event_stroke", "N"}, {"Event_dist", 0.0}, {"Trk_Field", "F"},
                                             {"Seed_Meas", "E"}, {"Res_Meas", "E"}});
        const char* const teams[][2] = {{"NTA", "Northern Territory Athletics"}, {"WVH", "West Valley Harriers Club"}};
        QList<qint64> teamNos;
        for (const auto& team : teams)
            teamNos << addMeetRow(file, u"Team"_s, {{"Team_abbr", team[0]}, {"Team_name", team[1]}});
        const char* const names[][2] = {{"Featherstonehaugh", "Bartholomew"}, {"Oyelaran-Whitfield", "Christabel"}};
        for (int a = 0; a < 2; ++a) {
            const qint64 athNo = addEntrant(file, event, QString::fromLatin1(names[a][0]),
                                            {{"Fin_heat", 1}, {"Fin_lane", a + 1}},
                                            {{"First_name", names[a][1]}, {"Team_no", teamNos.at(a)},
                                             {"Birth_date", QDate(1998, 12, 24 + a)}});
            // Marks in inches: 41-07.75, 41-05.50, ... and a wind with each.
            for (int k = 1; k <= 5; ++k)
                addMeetRow(file, u"SeriesHoriz"_s,
                           {{"Event_ptr", event}, {"Mult_ptr", 0}, {"Ath_no", athNo}, {"Rnd_ltr", "F"}, {"Attempt_no", k},
                            {"Res_dist", 499.75 - 2.25 * (k - 1) - a}, {"Res_stat", " "}, {"Res_wind", k % 2 ? "-1.8" : "2.4"}});
        }
        const qint64 tag = addMeetRow(file, u"RecordTags"_s, {{"tag_name", "Conference"}, {"tag_order", 1}, {"tag_flag", "*"}});
        addMeetRow(file, u"RecordsbyEvent"_s,
                   {{"tag_ptr", tag}, {"tag_gender", "M"}, {"event_ptr", event}, {"low_age", 0}, {"high_Age", 109},
                    {"Div_abbr", "  "}, {"Record_Time", 707.75}, {"Record_course", "E"}, {"Record_year", 2019},
                    {"Record_month", 11}, {"Record_day", 28}, {"Record_Holder", "Maximilian Featherstonehaugh"},
                    {"Record_Holderteam", "Northern Territory Track"}, {"Relay_Names", " "}, {"hide_me", false}});
    }
};

TEST_P(ReadableCells, MarksInFeetAndInchesBirthDatesAndTeamNamesShowWholeInTheirColumns)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    tripleJumpInFeetAndInches();
    for (const char* walk : {"cells-series", "cells-records", "cells-athletes"})
        EXPECT_TRUE(run(QString::fromLatin1(walk), monthFirst));
    // Birth dates of eight characters ("24.12.98") under their whole heading too; and with no
    // birth date at all.
    EXPECT_TRUE(run(u"cells-athletes"_s, dayFirstComma));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        file.execute(u"UPDATE Athlete SET Birth_date = NULL"_s);
    }
    EXPECT_TRUE(run(u"cells-athletes"_s, yearFirstComma));
    keepPictures(u"cells-pictures"_s);
}

TEST_P(ReadableCells, TheMeetProgramWindowsShowEveryOptionWholeInItsFrame)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    EXPECT_TRUE(run(u"frames-meetprogram"_s, monthFirst));
    keepPictures(u"cells-pictures"_s);
}

INSTANTIATE_TEST_SUITE_P(Screens, ReadableCells, ::testing::Values(QSize(1920, 1080), QSize(1366, 768)), screenName);

} // namespace
} // namespace velmora::test
