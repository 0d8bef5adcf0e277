// Set-up as officials use it: in Add New Event every box stays where it is whichever event kind
// and rounds are ticked, so the next click lands on the box the official aimed at; the events
// list shows each event's status in full; Meet Set-up says which date box holds no date.
#include "EndToEndSupport.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>

namespace velmora::test {
namespace {

// Where each box the official can click or type into stands in the editor, by its name.
QMap<QString, QRect> boxPlaces(QWidget* editor)
{
    QMap<QString, QRect> places;
    for (QWidget* box : editor->findChildren<QWidget*>()) {
        if (box->objectName().isEmpty() || !box->isVisibleTo(editor)
            || !(qobject_cast<QAbstractButton*>(box) || qobject_cast<QLineEdit*>(box) || qobject_cast<QComboBox*>(box)))
            continue;
        places.insert(box->objectName(), QRect(box->mapTo(editor, QPoint(0, 0)), box->size()));
    }
    return places;
}

void checkSamePlaces(const QMap<QString, QRect>& before, const QMap<QString, QRect>& after, const QString& step)
{
    QStringList moved;
    for (auto place = before.cbegin(); place != before.cend(); ++place)
        if (after.value(place.key()) != place.value())
            moved << place.key();
    check(!before.isEmpty() && moved.isEmpty() && before.keys() == after.keys(),
          step + u": boxes moved or changed: "_s + moved.join(u' '));
}

// The kinds ticked one after another, as officials add a meet's events: each keeps the boxes in place.
void tickKinds(QWidget* editor)
{
    settle();
    click(editor, u"cmdOk"_s); // the first event as the editor offers it
    check(text(editor, u"txtEventno"_s) == u"2"_s, u"the editor goes on with number 2"_s);
    click(editor, u"optStroke_1"_s); // dash
    settle();
    const QMap<QString, QRect> dash = boxPlaces(editor);
    check(dash.contains(u"optRounds_1"_s) && dash.contains(u"chkJumpOff"_s), u"the editor shows its boxes"_s);
    editor->grab().save(outPath(u"addevent-dash.png"_s));
    const struct {
        const char* box;
        const char* what;
    } steps[] = {{"optStroke_13", "Long Jump"},      {"optStroke_11", "High Jump"},
                 {"chkJumpOff", "Jump Off"},          {"optRounds_2", "Prelims/Finals"},
                 {"optStroke_3", "Hurdles"},          {"optRounds_4", "Pre/Qtrs/Semis/Finals"},
                 {"chkFieldorRunRelay", "Field/Run Relay"}, {"chkFieldorRunRelay", "Field/Run Relay off"},
                 {"optRounds_1", "Finals Only"},      {"optStroke_1", "Dash again"}};
    for (const auto& step : steps) {
        click(editor, QString::fromLatin1(step.box));
        settle();
        checkSamePlaces(dash, boxPlaces(editor), QString::fromLatin1(step.what));
        if (QString::fromLatin1(step.box) == u"optStroke_11"_s)
            editor->grab().save(outPath(u"addevent-highjump.png"_s));
    }
    click(editor, u"optStroke_13"_s);
    click(editor, u"cmdOk"_s);
    check(text(editor, u"txtEventno"_s) == u"3"_s, u"the long jump is added as number 2: "_s + text(editor, u"txtEventno"_s));
    click(editor, u"cmdCancel"_s);
}

// Every status and rounds text of the list fits its column.
void checkListTexts(QWidget* events)
{
    auto* grid = child<QTableView>(events, u"TDBGridEvt"_s);
    if (!grid)
        return;
    check(grid->model()->rowCount() == 2, u"the list shows the two events: "_s + QString::number(grid->model()->rowCount()));
    const QFontMetrics metrics(grid->font());
    for (int column : {2, 3}) {
        const QString heading = grid->model()->headerData(column, Qt::Horizontal).toString();
        QStringList texts{heading};
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            texts << grid->model()->index(row, column).data().toString();
        // The texts the column shows as events go through their rounds.
        if (column == 3)
            texts << u"Unseeded"_s << u"F - Seeded"_s << u"P - Seeded"_s << u"Q - Done"_s << u"Scored"_s;
        else
            texts << u"P/Q/S/F"_s;
        for (const QString& text : texts)
            check(metrics.horizontalAdvance(text) + 8 <= grid->columnWidth(column),
                  heading + u" shows \""_s + text + u"\" in full (column "_s + QString::number(grid->columnWidth(column))
                      + u" pixels)"_s);
        check(grid->columnViewportPosition(column) + grid->columnWidth(column) <= grid->viewport()->width(),
              heading + u" lies inside the list"_s);
    }
    events->grab().save(outPath(u"events.png"_s));
}

const WalkRegistration eventScreenWalks{
    {u"eventscreens"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&) {
         expect(u"frmEvents"_s, [](QWidget* events) {
             QTimer::singleShot(0, events, [events] {
                 click(events, u"cmdAddEvt"_s);
                 checkListTexts(events);
                 click(events, u"cmdClose"_s);
             });
         });
         expect(u"frmEvtAddEdit"_s, [](QWidget* editor) {
             check(editor->windowTitle() == u"Add New Event"_s, u"the editor adds: "_s + editor->windowTitle());
             tickKinds(editor);
         });
         menu(window, u"mnuEvents"_s);
     }},
    // Meet Set-up with a date that is no date: the message names the box it is in.
    {u"meetdates"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmMeetDesc"_s, [&prompt](QWidget* setup) {
             type(setup, u"txtMeetDate_1"_s, u"13/45/2026"_s);
             prompt.clear();
             click(setup, u"cmdOk"_s);
             check(prompt.texts().contains(u"Invalid date, please re-enter!\rEnd Date: \"13/45/2026\""_s),
                   u"the message names the end date: "_s + prompt.texts().join(u'|'));
             check(setup->isVisible(), u"the set-up stays open for the date to be mended"_s);
             click(setup, u"cmdCancel"_s);
         });
         menu(window, u"mnuMeetDesc"_s);
     }},
};

TEST_F(EndToEnd, MeetSetUpNamesTheDateBoxThatHoldsNoDate)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    ASSERT_TRUE(run(u"meetdates"_s, monthFirst));
}

TEST_F(EndToEnd, AddNewEventKeepsEveryBoxInPlaceAndTheEventsListShowsStatusesInFull)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    ASSERT_TRUE(run(u"eventscreens"_s, monthFirst));
    db::Database file = db::Database::open(meet(), db::OpenMode::ReadOnly);
    EXPECT_EQ(file.select(u"SELECT Event_ptr FROM Event"_s).size(), 2u);
}

} // namespace
} // namespace velmora::test
