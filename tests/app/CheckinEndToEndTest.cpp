// Reports, Meet Check-in, as users reach it: the first session chosen, every round ticked,
// the sheets printed from the preview by group and one event to a heading; Close and open again.
#include "EndToEndSupport.h"

#include <QCheckBox>

namespace velmora::test {
namespace {

// Moves the window expected last to the head of the queue, so it is met before those already
// waiting there. In the walk below, the later showings of the form are queued before the first
// sheet is printed, and the preview has to come ahead of them. The queue must not be empty.
void comesNext()
{
    expected().push_front(expected().back());
    expected().pop_back();
}

// Ticks every round, sets One Event Per Group as asked and prints from the preview into `pdf`.
void printSheets(QWidget* form, ui::ScriptedPrompt& prompt, bool oneEvent, const QString& pdf)
{
    click(form, u"cmdSelectAll"_s);
    // The box is clicked only when its state differs from the one asked for, so the result is the
    // same whatever state the form opened with.
    if (auto* box = child<QCheckBox>(form, u"chkOneEvtPerPage"_s); box && box->isChecked() != oneEvent)
        box->click();
    printPreviewTo(pdf);
    comesNext();
    // The click waits for the event loop, after the handler of the shown form has returned and the
    // preview is already expected. With `form` as context, the call is dropped if the form is
    // destroyed first.
    QTimer::singleShot(0, form, [form, &prompt] {
        click(form, u"cmdCreateReport"_s);
        // The prompt is not cleared between the two printings, so a message from the first would
        // also fail the second's check.
        check(prompt.texts().isEmpty(), u"the check-in run said nothing: "_s + prompt.texts().join(u'|'));
        check(child<QAbstractButton>(form, u"cmdCreateReport"_s)->text() == u"Create &Report"_s, u"the caption is back"_s);
    });
}

// Registers the walk while statics are constructed; its name must match the one the test passes to
// run().
const WalkRegistration checkinWalks{
    {u"checkin"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         // Three showings are queued for the one menu command that follows: the form as opened,
         // then again after each of the two previews.
         expect(u"frmRptCheckin"_s, [&prompt](QWidget* form) {
             check(form->windowTitle() == u"Meet Check-in Sheets"_s, u"check-in caption "_s + form->windowTitle());
             auto* sessions = child<QTableView>(form, u"TDBGridSess"_s);
             check(sessions && sessions->model()->rowCount() == 2, u"All Sessions and Friday"_s);
             if (sessions) {
                 check(sessions->model()->index(0, 3).data().toString() == u"All Sessions"_s, u"row 1 is All Sessions"_s);
                 // Row 0 is All Sessions, so row 1 is Friday, the one session in the meet.
                 check(sessions->currentIndex().row() == 1, u"the first session is chosen"_s);
             }
             auto* events = child<QTableView>(form, u"TDBGridEvt"_s);
             // Friday holds three events, 3, 9 and 5; the relay, 9, is left out of the list, which
             // leaves two rows.
             check(events && events->model()->rowCount() == 2, u"the dash and the vault, not the relay"_s);
             printSheets(form, prompt, false, outPath(u"checkin.pdf"_s));
         });
         expect(u"frmRptCheckin"_s, [&prompt](QWidget* form) {
             printSheets(form, prompt, true, outPath(u"checkin1evt.pdf"_s));
         });
         expect(u"frmRptCheckin"_s, [](QWidget* form) {
             QTimer::singleShot(0, form, [form] {
                 auto* sessions = child<QTableView>(form, u"TDBGridSess"_s);
                 // Picks the row that is not the opening choice, so the next opening can tell a
                 // kept choice from the default.
                 sessions->setCurrentIndex(sessions->model()->index(0, 0));
                 click(form, u"cmdClose"_s);
                 check(!form->isVisible(), u"Close hides the check-in form"_s);
             });
         });
         menu(window, u"mnuRptMeetCheckin"_s);
         // Opened again: rebuilt, unticked, All Sessions kept.
         expect(u"frmRptCheckin"_s, [](QWidget* form) {
             auto* sessions = child<QTableView>(form, u"TDBGridSess"_s);
             check(sessions && sessions->currentIndex().row() == 0, u"All Sessions stays chosen"_s);
             auto* events = child<QTableView>(form, u"TDBGridEvt"_s);
             // Qt::Unchecked is 0 and reads as false; a partial or full tick reads as true. The
             // first row's tick stands for the list.
             check(events && events->model()->rowCount() == 2 && !events->model()->index(0, 0).data(Qt::CheckStateRole).toBool(),
                   u"the list is rebuilt unticked"_s);
             auto* box = child<QCheckBox>(form, u"chkOneEvtPerPage"_s);
             // Still ticked from the second printing, which asked for one event per group.
             check(box && box->isChecked(), u"the switches are kept"_s);
             QTimer::singleShot(0, form, [form] {
                 QTest::keyClick(form, Qt::Key_Escape);
                 check(form->isVisible(), u"Escape does nothing"_s);
                 QTest::keyClick(form, Qt::Key_C, Qt::AltModifier);
                 // Waits for the form to hide instead of looking once right after the key.
                 check(waitUntil([form] { return !form->isVisible(); }), u"Alt+C closes"_s);
             });
         });
         menu(window, u"mnuRptMeetCheckin"_s);
     }},
};

// Fills the meet with the rows the walk and the PDF checks count on. The file is opened
// exclusively and `file` goes out of scope on return, before the next run starts.
void addCheckinMeet(const QString& path)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    const qint64 hawks = addMeetRow(file, u"Team"_s, {{"Team_name", "Hawks"}, {"Team_short", "Hawks"}, {"Team_abbr", "HAWK"}});
    const qint64 owls = addMeetRow(file, u"Team"_s, {{"Team_name", "Owls"}, {"Team_short", "Owls"}, {"Team_abbr", "OWL"}});
    const qint64 dash = addEvent(file, {{"Event_no", 3}});
    const qint64 relay = addEvent(file, {{"Event_no", 9}, {"Ind_rel", "R"}, {"Event_dist", 400.0}, {"Relay_size", 4}});
    const qint64 jump = addEvent(file, {{"Event_no", 5}, {"Event_stroke", "M"}, {"Trk_Field", "F"}});
    int lane = 0;
    // The first pair is spelled out to fix the element type; the braced ones after it take that
    // type.
    for (const auto& [last, team] : {std::pair{"Ames", hawks}, {"Best", owls}, {"Cole", hawks}}) {
        const qint64 athlete = addEntrant(file, dash, QString::fromLatin1(last), {{"Fin_heat", 1}, {"Fin_lane", ++lane}},
                                          {{"Ath_Sex", "M"}, {"Team_no", team}});
        // `lane` has already been raised for this athlete, so 2 means Best. The dash thus has
        // three entries and the jump one, the counts the printed headings show.
        if (lane == 2)
            addMeetRow(file, u"Entry"_s, {{"Event_ptr", jump}, {"Ath_no", athlete}});
    }
    const qint64 friday = addMeetRow(file, u"Session"_s, {{"Sess_day", 1}, {"Sess_no", 1}, {"Sess_name", "Friday Heats"},
                                                          {"Sess_starttime", 10 * 3600}});
    int order = 0;
    // The relay gets its session row like the others, so its absence from the form's list is not
    // for want of a place in the session.
    for (qint64 eventPtr : {dash, relay, jump})
        addMeetRow(file, u"Sessitem"_s, {{"Sess_ptr", friday}, {"Event_ptr", eventPtr}, {"Sess_rnd", "F"},
                                         {"Sess_order", ++order}, {"Start_time", "10:30"}, {"am_pm", "AM"}});
}

void expectIn(const QString& text, std::initializer_list<const char*> expected)
{
    // EXPECT lets the loop go on, so one run names each missing text. Order is not looked at here.
    for (const char* e : expected)
        EXPECT_TRUE(text.contains(QString::fromUtf8(e))) << e << '\n' << text.toStdString();
}

TEST_F(EndToEnd, CheckinSheetsArePrintedFromTheReportsMenu)
{
    // The first walk has to succeed before rows are added to the meet, and the rows must be there
    // before the check-in walk opens it.
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    addCheckinMeet(meet());
    ASSERT_TRUE(run(u"checkin"_s, monthFirst));
    expectIn(pdfText(QDir(out()).filePath(u"checkin.pdf"_s)),
             {"Check-in Report", "Session 1 Friday Heats", "Event List - Men", "Ames", "Best", "Cole", "HAWK", "OWL",
              "Event 3 Men 100 Meter Dash Finals - 3 Entries", "Event 5 Men Long Jump Finals - 1 Entries"});
    const QString oneEvent = pdfText(QDir(out()).filePath(u"checkin1evt.pdf"_s));
    expectIn(oneEvent, {"Check-in Report", "Event 3 Men 100 Meter Dash Finals - 3 Entries", "Event 5 Men Long Jump"});
    // indexOf gives -1 for a missing text, which would count as earlier; the check above has
    // already required both headings.
    EXPECT_LT(oneEvent.indexOf(u"Event 3 Men"_s), oneEvent.indexOf(u"Event 5 Men"_s));
}

} // namespace
} // namespace velmora::test
