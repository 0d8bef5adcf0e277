// The blank entry form: its division and age-group lists, the event cells, the forms of each
// choice and the printout, through the dialog and its logic.
#include "reports/screens/frmGenericEntryQuestions.h"

#include "database/MeetSession.h"
#include "database/session/MeetSettings.h"
#include "platform/db/Database.h"
#include "reports/ReportDatabase.h"
#include "reports/ReportPrinting.h"
#include "support/NewMeet.h"
#include "support/PdfText.h"
#include "support/TestFolders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace velmora;
using reports::EntryFormGroups;

namespace {

// Gives each test its own copy of a new meet file plus a freshly built report database. Tests put
// rows into the meet tables, then either call the list and form builders directly or go through
// the dialog, which fills a table in the report database and prints from it. Settings live in the
// session as a loaded copy, so a change to the Meet row takes effect only after another load.
class GenericEntryFormTest : public test::FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        const QString path = meetPath(u"meet.mdb"_s);
        // A fatal failure here ends the set-up and skips the test body, but TearDown() still runs.
        ASSERT_TRUE(test::copyNewMeet(path));
        session.setMeetDatabase(db::Database::open(path, db::OpenMode::Shared));
        session.setMeetDatabasePath(path);
        // Reads from the database handed to the session just above, so it has to follow the open.
        database::LoadMeetSettings(false, session);
        session.MeetDatabase().execute(u"DELETE FROM Divisions"_s); // each test makes its own
        QDir(programDir()).mkpath(u"reports"_s);
        QList<reports::KeywordLabelRow> keywordLabels;
        ASSERT_TRUE(reports::CreateReportDatabase(QDate(2007, 2, 8), keywordLabels, prompt()));
        // Opened only once CreateReportDatabase() has made the file; the printing context then
        // keeps a pointer to this member, not a copy.
        reportDb = db::Database::open(reports::reportDatabasePath(), db::OpenMode::Exclusive);
        printing.ReportDatabase = &reportDb;
        // Drops whatever the set-up reported, so that tests can compare the prompt's texts
        // exactly.
        prompt().clear();
    }
    void TearDown() override
    {
        // The dialog was built on the session and the printing context, so it goes before the
        // databases they lead to are closed. Both databases are closed before the base class
        // finishes with the folders.
        form.reset();
        reportDb.close();
        session.MeetDatabase().close();
        FolderTest::TearDown();
    }
    // Adds one row and returns its counter, which tests use as the pointer in dependent tables
    // such as Multiage and Sessitem. The counter is read while the new row is still being edited,
    // before update() ends that.
    qint64 add(const QString& table, const QVariantMap& values)
    {
        db::NewRow row = session.MeetDatabase().addNew(table);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            row.set(it.key(), it.value());
        const qint64 counter = row.counter();
        row.update();
        return counter;
    }
    // The women's 100 m dash of the given number, ages and further fields.
    qint64 event(int number, int low = 0, int high = 109, const QVariantMap& more = {})
    {
        QVariantMap fields{{"Event_no", number}, {"Ind_rel", "I"},  {"Event_gender", "F"}, {"Event_sex", "W"},
                           {"Event_stroke", "A"}, {"Event_dist", 100.0}, {"Low_age", low}, {"High_Age", high},
                           {"Trk_Field", "T"},  {"Seed_Meas", "M"}, {"Res_Meas", "M"},    {"Event_rounds", 1},
                           {"Event_stat", "0"}, {"Std_lanes", "1"}};
        // Inserting a map replaces values whose keys already exist, so a caller can override a
        // default: passing Event_gender "M" and Event_sex "M" turns the women's event into a men's
        // one. Keys must match the spelling above, case included, to replace it.
        fields.insert(more);
        return add(u"Event"_s, fields);
    }
    void meetType(int type)
    {
        session.MeetDatabase().execute(u"UPDATE Meet SET Meet_meettype = ?"_s, {type});
        // Without this reload the session would go on using the meet type read in SetUp().
        database::LoadMeetSettings(false, session);
    }
    // Sorted by pointer rather than by event number, so the number order seen in the cells has to
    // come from the builder.
    std::vector<db::Row> events() { return session.MeetDatabase().query(u"SELECT * FROM Event ORDER BY Event_ptr"_s).all(); }
    std::vector<reports::EntryFormRow> forms(const EntryFormGroups& groups, bool filter, const reports::EntryFormChoices& choices)
    {
        // The 13 is the line count EntryLinesPerForm() gives for paper 0 without blank headings;
        // the row counts expected by callers rest on it.
        return reports::BuildGenericEntryForms(session.MeetDatabase(), session.MeetSettings(), session.services(), groups,
                                               filter, choices, 13, noSessions);
    }
    reports::frmGenericEntryQuestions& open()
    {
        if (!form)
            form = std::make_unique<reports::frmGenericEntryQuestions>(session, printing);
        // Runs on each call while the dialog is built only once, so a second open() tests a
        // renewed activation with the same widgets and the user's earlier choices. The window
        // itself is not shown here.
        form->Form_Activate();
        return *form;
    }
    template <typename T>
    T* find(const QString& name)
    {
        // Matches both object name and widget type, and needs open() to have created the dialog
        // first.
        T* widget = form->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    // Flattens each group to code|key|name, so one list comparison checks contents, order and the
    // absence of duplicates.
    static QStringList codes(const EntryFormGroups& groups)
    {
        QStringList list;
        for (const auto& g : groups)
            list << g.code + u"|"_s + g.key + u"|"_s + g.name;
        return list;
    }

    database::MeetSession session{prompt()};
    db::Database reportDb;
    reports::ReportPrintContext printing;
    common::SessionEventList noSessions;
    // Declared last and therefore destroyed first, ahead of the session and printing context it
    // was given.
    std::unique_ptr<reports::frmGenericEntryQuestions> form;
};

TEST_F(GenericEntryFormTest, AgeGroupsComeFromTheEventsAndTheirMultiAgeGroupsSortedByKey)
{
    EntryFormGroups list;
    event(1, 0, 0);
    event(2, 0, 109);
    // False means there is nothing to choose: ages 0-0 share the key of the "All" entry and add
    // nothing, and 0-109 is merely "Open".
    EXPECT_FALSE(reports::BuildAgeGroupList(session.MeetDatabase(), list));
    EXPECT_EQ(codes(list), (QStringList{u"--|000000|All Age Groups"_s, u"Open|000109| "_s}));

    const qint64 multi = event(3, 11, 12, {{"Multi_age", true}});
    add(u"Multiage"_s, {{"event_ptr", multi}, {"low_age", 13}, {"high_age", 14}});
    // Added after 13-14 and repeated by event 4 below, yet 9-10 must appear once and in its sorted
    // place. Keys are the low and high age padded to three digits each, so 9-10 becomes 009010 and
    // sorts before 011012 as text.
    add(u"Multiage"_s, {{"event_ptr", multi}, {"low_age", 9}, {"high_age", 10}});
    event(4, 9, 10);
    EXPECT_TRUE(reports::BuildAgeGroupList(session.MeetDatabase(), list));
    EXPECT_EQ(codes(list), (QStringList{u"--|000000|All Age Groups"_s, u"Open|000109| "_s, u"9-10|009010| "_s,
                                        u"11-12|011012| "_s, u"13-14|013014| "_s}));
}

TEST_F(GenericEntryFormTest, OneAgeGroupThatIsNotOpenIsAChoice)
{
    event(1, 15, 16);
    EntryFormGroups list;
    // A single group is enough for true when it is not the open one, unlike the first case of the
    // test above.
    EXPECT_TRUE(reports::BuildAgeGroupList(session.MeetDatabase(), list));
    EXPECT_EQ(codes(list), (QStringList{u"--|000000|All Age Groups"_s, u"15-16|015016| "_s}));
}

TEST_F(GenericEntryFormTest, DivisionsWithAnAbbreviationByName)
{
    add(u"Divisions"_s, {{"Div_no", 2}, {"Div_abbr", "V"}, {"Div_name", "varsity"}});
    add(u"Divisions"_s, {{"Div_no", 3}, {"Div_abbr", " "}, {"Div_name", "Alumni"}});
    add(u"Divisions"_s, {{"Div_no", 5}, {"Div_abbr", "JV"}, {"Div_name", "Junior Varsity"}});
    // Alumni would come first by name but drops out for its blank abbreviation. JV (5) stands
    // before V (2), which shows that the name decides and not the division number; that number is
    // the key.
    EXPECT_EQ(codes(reports::BuildDivisionGroups(session.MeetDatabase())),
              (QStringList{u"--|0|All Divisions"_s, u"JV|5|Junior Varsity"_s, u"V|2|varsity"_s}));
}

TEST_F(GenericEntryFormTest, EventCellsRunDownFourColumnsInNumberOrder)
{
    // Inserted out of order, with a null letter where none is given, so that 12 has to sort before
    // 12A.
    for (const auto& [number, letter] : {std::pair{13, ""}, {12, "A"}, {12, ""}, {2, ""}, {100, ""}})
        event(number, 0, 109, {{"Event_ltr", *letter ? QVariant(QString::fromLatin1(letter)) : QVariant()}});
    reports::EntryEventCells cells;
    // Five events in four columns need two lines. Sorted they are 2, 12, 12A, 13, 100; column one
    // takes 2 and 12, column two 12A and 13, column three 100. Cells are stored line by line, so
    // the first line reads 2, 12A, 100, blank.
    EXPECT_EQ(reports::BuildEntryEventList(events(), noSessions, false, session.services(), cells), 2);
    // Takes a cell number counted from 1, while the array counts from 0. The seven characters are
    // number and letter right-aligned in five, then a point and a space.
    const auto number = [&cells](int cell) { return cells[cell - 1].left(7); };
    EXPECT_EQ(number(1), u"    2. "_s);
    EXPECT_EQ(number(2), u"  12A. "_s);
    EXPECT_EQ(number(3), u"  100. "_s);
    EXPECT_EQ(cells[3], u" "_s);
    EXPECT_EQ(number(5), u"   12. "_s);
    EXPECT_EQ(number(6), u"   13. "_s);
    EXPECT_EQ(cells[6], u" "_s);
    EXPECT_EQ(cells[7], u" "_s);
    // The fixed width leaves 25 characters for the event's name after the seven of its number.
    EXPECT_EQ(cells[0].size(), 32);
    EXPECT_TRUE(cells[0].mid(7).trimmed().contains(u"100"_s)) << cells[0].toStdString();
    for (int i = 8; i < 40; ++i)
        EXPECT_EQ(cells[i], u" "_s) << i;

    // No event at all: every cell blank, no line.
    EXPECT_EQ(reports::BuildEntryEventList({}, noSessions, false, session.services(), cells), 0);
    // The array still held the previous list, so this also shows that old cells are overwritten.
    EXPECT_EQ(cells[0], u" "_s);
}

TEST_F(GenericEntryFormTest, FortyOneEventsListTheFirstFortyInTenLines)
{
    // Added from 41 down to 1, so the pointer order is the reverse of the number order.
    for (int n = 41; n >= 1; --n)
        event(n);
    reports::EntryEventCells cells;
    // Ten lines of four make 40 cells. Event 11 heads the second column and so lands at index 1,
    // event 40 ends the last line at index 39, and the highest number is the one left out.
    EXPECT_EQ(reports::BuildEntryEventList(events(), noSessions, false, session.services(), cells), 10);
    EXPECT_EQ(cells[0].left(7), u"    1. "_s);
    EXPECT_EQ(cells[1].left(7), u"   11. "_s);
    EXPECT_EQ(cells[39].left(7), u"   40. "_s);
    for (const QString& cell : cells)
        EXPECT_FALSE(cell.startsWith(u"   41"_s));
}

TEST_F(GenericEntryFormTest, AlternateNumbersOfTheFirstRoundOnly)
{
    const qint64 first = event(5);
    // With two rounds, the "F" entry below is not this event's first round, so 66 must not replace
    // 6.
    const qint64 later = event(6, 0, 109, {{"Event_rounds", 2}});
    const qint64 blank = event(7);
    const qint64 session1 = add(u"Session"_s, {{"Sess_no", 1}, {"Sess_day", 1}, {"Sess_name", "Morning"}});
    add(u"Sessitem"_s, {{"Sess_ptr", session1}, {"Event_ptr", first}, {"Sess_rnd", "F"}, {"AltEvent_no", 55}, {"AltEvent_ltr", "B"}});
    add(u"Sessitem"_s, {{"Sess_ptr", session1}, {"Event_ptr", later}, {"Sess_rnd", "F"}, {"AltEvent_no", 66}});
    // No alternate number is set, so the event keeps its own 7.
    add(u"Sessitem"_s, {{"Sess_ptr", session1}, {"Event_ptr", blank}, {"Sess_rnd", "F"}});
    common::SessionEventList sessions;
    ASSERT_TRUE(common::GetSessionEvents(session.MeetDatabase(), sessions, 0, 0, session.MeetSettings()));
    reports::EntryEventCells cells;
    EXPECT_EQ(reports::BuildEntryEventList(events(), sessions, true, session.services(), cells), 1);
    EXPECT_EQ(cells[0].left(7), u"    6. "_s); // the later round's number is not used
    EXPECT_EQ(cells[1].left(7), u"    7. "_s);
    // Sorting follows the number shown: event 5 has the lowest own number but moves behind 6 and 7
    // as 55B.
    EXPECT_EQ(cells[2].left(7), u"  55B. "_s);
    // The same session list is passed, but with the flag off it has no effect on the numbers.
    EXPECT_EQ(reports::BuildEntryEventList(events(), sessions, false, session.services(), cells), 1);
    EXPECT_EQ(cells[0].left(7), u"    5. "_s);
}

TEST_F(GenericEntryFormTest, EntryLinesFollowThePaperTheBlankHeadingsAndTheList)
{
    // Blank headings add one line on the papers tried with them: 13 becomes 14 and 14 becomes 15.
    for (const auto& [paper, blank, lines] : {std::tuple{0, false, 13}, {1, false, 19}, {2, false, 14}, {0, true, 14},
                                              {2, true, 15}})
        EXPECT_EQ(reports::EntryLinesPerForm(paper, blank), lines) << paper << blank;

    // A4, two blank headings, five events: 14 + 1 - 1 lines, then three relay lines.
    for (int n = 1; n <= 5; ++n)
        event(n);
    const auto rows = reports::BuildGenericEntryForms(session.MeetDatabase(), session.MeetSettings(), session.services(),
                                                      {}, false, {u"F"_s, true, QString()},
                                                      reports::EntryLinesPerForm(2, true), noSessions);
    ASSERT_EQ(rows.size(), 17u);
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const auto& r) { return r.indRel == u"I"_s; }), 14);
    EXPECT_EQ(rows.back().indRel, u"R"_s);
    EXPECT_EQ(rows.front().title, u"Events for Women"_s);
    EXPECT_EQ(rows.front().cells[0].left(7), u"    1. "_s);
    // Relay lines carry empty strings, unlike the single space that marks an unused cell of the
    // event list.
    EXPECT_TRUE(rows.back().cells[0].isEmpty());

    // Without the list, or with no event matching, the lines stay as they are.
    const auto men = forms({}, false, {u"M"_s, true, QString()});
    // All 13 individual lines remain, plus three relay lines, because no event takes up space.
    EXPECT_EQ(men.size(), 16u);
    EXPECT_EQ(men.front().formNo, 100);
    EXPECT_EQ(men.front().cells[0], u" "_s);
}

TEST_F(GenericEntryFormTest, EachAgeGroupGetsItsFormsWomenFirst)
{
    event(1, 9, 10);
    const qint64 men = event(2, 11, 12, {{"Event_gender", "M"}, {"Event_sex", "M"}});
    Q_UNUSED(men);
    EntryFormGroups groups;
    ASSERT_TRUE(reports::BuildAgeGroupList(session.MeetDatabase(), groups));
    // Collapses runs of equal form numbers, so a form whose rows were split by another one would
    // show up twice.
    const auto formNumbers = [](const std::vector<reports::EntryFormRow>& rows) {
        QList<int> numbers;
        for (const auto& r : rows)
            if (numbers.isEmpty() || numbers.last() != r.formNo)
                numbers << r.formNo;
        return numbers;
    };
    const auto both = forms(groups, true, {u"B"_s, true, u"--  All Age Groups"_s});
    // Women's forms take the pass number and men's a hundred times it, so two age groups give 1
    // and 100, then 2 and 200.
    EXPECT_EQ(formNumbers(both), (QList<int>{1, 100, 2, 200}));
    EXPECT_EQ(both.front().title, u"Events for Women - 9-10"_s);
    EXPECT_EQ(both.front().cells[0].left(7), u"    1. "_s);
    const auto men1112 = std::find_if(both.begin(), both.end(), [](const auto& r) { return r.formNo == 200; });
    EXPECT_EQ(men1112->title, u"Events for Men - 11-12"_s);
    EXPECT_EQ(men1112->cells[0].left(7), u"    2. "_s);
    // An empty choice goes through all the groups, just as the "All Age Groups" text does.
    EXPECT_EQ(formNumbers(forms(groups, true, {u"F"_s, true, QString()})), (QList<int>{1, 2}));
    EXPECT_EQ(formNumbers(forms(groups, true, {u"M"_s, true, QString()})), (QList<int>{100, 200}));

    // One group chosen: one pass; a text the list does not hold: an empty name.
    const auto one = forms(groups, true, {u"B"_s, true, u"11-12   "_s});
    // Numbers count passes, not places in the list: 11-12 is the second group but still gives 1
    // and 100. The trailing blanks of the combo text do not hinder the match.
    EXPECT_EQ(formNumbers(one), (QList<int>{1, 100}));
    EXPECT_EQ(one.front().title, u"Events for Women - 11-12"_s);
    EXPECT_EQ(one.front().cells[0], u" "_s);
    EXPECT_EQ(forms(groups, true, {u"F"_s, true, u"7-8"_s}).front().title, u"Events for Women - "_s);
}

TEST_F(GenericEntryFormTest, DivisionsByEventFilterOnTheDivisionAndABlankNameGivesItsCode)
{
    meetType(2);
    add(u"Divisions"_s, {{"Div_no", 4}, {"Div_abbr", "JV"}, {"Div_name", " "}});
    event(1, 0, 109, {{"Div_no", 4}});
    event(2, 0, 109, {{"Div_no", 9}});
    const auto rows = forms(reports::BuildDivisionGroups(session.MeetDatabase()), true, {u"F"_s, true, u"JV    "_s});
    EXPECT_EQ(rows.front().title, u"Events for Women - JV"_s);
    EXPECT_EQ(rows.front().cells[0].left(7), u"    1. "_s);
    // Two events on one line would fill cells 0 and 1, so a blank here proves that the event of
    // division 9 was filtered out.
    EXPECT_EQ(rows.front().cells[1], u" "_s);
}

TEST_F(GenericEntryFormTest, TheDialogOffersTheListsAndPrintsTheFormsToPdf)
{
    open();
    auto* combo = find<QComboBox>(u"cboDivision"_s);
    EXPECT_FALSE(combo->isEnabled());
    EXPECT_EQ(find<QLabel>(u"lblDivision"_s)->text(), u"Division"_s);

    // Age groups appear: the list is offered again, enabled.
    event(1, 9, 10, {{"Event_dist", 200.0}});
    event(3, 11, 12, {{"Event_gender", "M"}, {"Event_sex", "M"}, {"Event_stroke", "B"}, {"Event_dist", 800.0}});
    // Activates the same dialog again, so the combo pointer fetched earlier stays valid.
    open();
    EXPECT_TRUE(combo->isEnabled());
    EXPECT_EQ(find<QLabel>(u"lblDivision"_s)->text(), u"Age Groups"_s);
    EXPECT_EQ(combo->count(), 3);
    // The text is the code, two spaces and the name, which for an age group is a single blank.
    EXPECT_EQ(combo->itemText(1), u"9-10   "_s);
    // Nothing is preselected, and printing in that state covers all groups, as the four forms
    // counted below show.
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_FALSE(combo->isEditable());

    form->pdfFile = QDir(meetDir()).filePath(u"entry.pdf"_s);
    find<QPushButton>(u"cmdOk"_s)->click();
    EXPECT_TRUE(prompt().texts().isEmpty()) << prompt().texts().join(u'|').toStdString();
    const QString text = test::pdfText(form->pdfFile);
    for (const char* expected : {"Meet Entry Form", "Events for Women - 9-10", "Events for Men - 11-12", "Athlete Name",
                                 "Relay Team", "200m", "800m"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << '\n' << text.toStdString();
    // The rows stay in the report table after printing, so they can be counted: 15 for women 9-10,
    // 16 each for the two forms without events and 15 for men 11-12, 62 together.
    EXPECT_EQ(reportDb.selectFirst(u"SELECT COUNT(*) AS n FROM genericentryform"_s)->toInt(u"n"_s),
              (13 - 1 + 3) + (13 + 3) + (13 + 3) + (13 - 1 + 3)); // a form without events keeps every line
    // The dialog was never shown, so isVisible() would be false for every child; isVisibleTo()
    // asks whether the widget would show along with its form.
    EXPECT_TRUE(find<QPushButton>(u"cmdOk"_s)->isVisibleTo(form.get()));
    EXPECT_FALSE(find<QLabel>(u"lblStatus"_s)->isVisibleTo(form.get()));
}

TEST_F(GenericEntryFormTest, ByEventWithoutAbbreviatedDivisionsThereIsNothingToPrint)
{
    meetType(2);
    add(u"Divisions"_s, {{"Div_no", 4}, {"Div_abbr", " "}, {"Div_name", "Open"}});
    open();
    EXPECT_TRUE(find<QComboBox>(u"cboDivision"_s)->isEnabled());
    // Only the "All Divisions" entry is left, and it stands for no division of its own, so
    // printing ends in the message and no file is written.
    EXPECT_EQ(find<QComboBox>(u"cboDivision"_s)->count(), 1);
    form->pdfFile = QDir(meetDir()).filePath(u"none.pdf"_s);
    find<QPushButton>(u"cmdOk"_s)->click();
    EXPECT_EQ(prompt().texts(), QStringList{u"No division has an abbreviation: there are no entry forms to print."_s});
    EXPECT_FALSE(QFile::exists(form->pdfFile));
}

TEST_F(GenericEntryFormTest, EnterOnTheListBoxPrintsOrMovesOn)
{
    event(1);
    bool enterAsTab = true;
    // The callback reads the local variable by reference, so flipping it later changes what Enter
    // does without setting a new callback.
    open().setEnterAsTab([&enterAsTab] { return enterAsTab; });
    form->pdfFile = QDir(meetDir()).filePath(u"enter.pdf"_s);
    auto* box = find<QCheckBox>(u"chkInclEventList"_s);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(QFile::exists(form->pdfFile));
    enterAsTab = false;
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(QFile::exists(form->pdfFile));
}

TEST_F(GenericEntryFormTest, CancelHidesAndTheChoicesStay)
{
    open();
    // Queued before showForm() so that the clicks run from the event loop while the dialog is up;
    // the Cancel click then lets showForm() return.
    QTimer::singleShot(0, form.get(), [this] {
        find<QRadioButton>(u"optSex2"_s)->click();
        find<QCheckBox>(u"chkInclEventList"_s)->click();
        find<QPushButton>(u"cmdCancel"_s)->click();
    });
    form->showForm();
    EXPECT_FALSE(form->isVisible());
    // Activating again must not reset the options. The box starts out checked, so the one click
    // above leaves it unchecked.
    open();
    EXPECT_TRUE(find<QRadioButton>(u"optSex2"_s)->isChecked());
    EXPECT_FALSE(find<QCheckBox>(u"chkInclEventList"_s)->isChecked());
}

} // namespace
