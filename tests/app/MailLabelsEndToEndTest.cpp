// Competitor, mailing and registration labels as users reach them: from the main window's Labels
// menu and from the run screen's, each run printed into a PDF file and read back.
#include "EndToEndSupport.h"

#include "labels/screens/frmMailRegLabels.h"

#include <QAction>
#include <QPushButton>

namespace velmora::test {
namespace {

// OK on the label screen into `pdf` after the clicks; says nothing and prints.
void printLabels(QWidget* form, ui::ScriptedPrompt& prompt, const QStringList& clicks, const QString& pdf)
{
    // A form of another class makes the cast null. That is recorded as a failed check, and the
    // return keeps the lines below from using the null pointer.
    auto* screen = qobject_cast<labels::frmMailRegLabels*>(form);
    check(screen != nullptr, u"the mailing label screen opened"_s);
    if (!screen)
        return;
    for (const QString& name : clicks)
        click(form, name);
    // The path goes in before OK is clicked. The prompt and the outcome are read straight after
    // the click, so printing must be over when click returns.
    screen->pdfFile = pdf;
    click(form, u"cmdOk"_s);
    // Whatever the prompt still holds counts as a message of this print, so a caller clears its
    // own messages first.
    check(prompt.texts().isEmpty(), u"the labels said nothing: "_s + prompt.texts().join(u'|'));
    check(screen->lastOutcome() == labels::MailLabelOutcome::Printed, u"the labels were printed into "_s + pdf);
    prompt.clear();
}

// Each entry pairs a name with the steps of one run of the program; the test picks the entry by
// passing that name to run.
const WalkRegistration mailLabelWalks{
    {u"mailreglabels"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         // The handler is registered before the menu item is chosen, so that it is in place when
         // the screen opens.
         expect(u"frmMailRegLabels"_s, [&prompt](QWidget* form) {
             check(form->windowTitle() == u"Competitor / Mailing / Registration Labels "_s,
                   u"mailing label caption "_s + form->windowTitle());
             // The remaining steps wait for the event loop and run after this handler has
             // returned. That is why form is captured by value, while prompt, which the walk was
             // given, is held by reference. With form as the timer's context, the steps are
             // dropped if the screen is destroyed first.
             QTimer::singleShot(0, form, [form, &prompt] {
                 check(text(form, u"TxtCompNoRange1"_s) == u"305"_s,
                       u"the range ends at the highest number: "_s + text(form, u"TxtCompNoRange1"_s));
                 // The age range is checked when OK takes the focus.
                 type(form, u"txtLowage"_s, u"14"_s);
                 type(form, u"txtHighage"_s, u"12"_s);
                 // Focus alone, without a click, brings up the message for 14 to 12, so nothing is
                 // printed yet.
                 child<QPushButton>(form, u"cmdOk"_s)->setFocus(Qt::TabFocusReason);
                 settle();
                 check(prompt.texts() == QStringList{u"Age group High age cannot be lower than Low age !"_s},
                       u"the age check: "_s + prompt.texts().join(u'|'));
                 // printLabels accepts no earlier message, so the expected one is removed here.
                 prompt.clear();
                 // Both ages are emptied again: a range of 14 to 12 could not hold the athletes'
                 // age of 15.
                 type(form, u"txtLowage"_s, QString());
                 type(form, u"txtHighage"_s, QString());
                 type(form, u"txtNumberCompLabels"_s, u"2"_s);
                 printLabels(form, prompt, {}, outPath(u"compno.pdf"_s));
                 // Still the same showing of the screen: only the kind of label, the stock and two
                 // boxes change before the second print.
                 printLabels(form, prompt, {u"optAthReport3"_s, u"optLabelType3"_s, u"chkLabel4"_s, u"chkLabel7"_s},
                             outPath(u"registration.pdf"_s));
                 click(form, u"cmdCancel"_s);
                 check(!form->isVisible(), u"Close hides the mailing label screen"_s);
             });
         });
         menu(window, u"mnuLabelMailing"_s);
         // Shown again, the screen keeps its choices.
         expect(u"frmMailRegLabels"_s, [](QWidget* form) {
             // optAthReport3 was last clicked in the first showing and is not clicked here, so
             // finding it checked proves that it was kept.
             QTimer::singleShot(0, form, [form] {
                 auto* athlete = child<QAbstractButton>(form, u"optAthReport3"_s);
                 check(athlete && athlete->isChecked(), u"the kind is kept"_s);
                 click(form, u"cmdCancel"_s);
             });
         });
         menu(window, u"mnuLabelMailing"_s);
     }},
    // The run screen's Labels menu opens the same screen: team mailing labels.
    {u"runmaillabels"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             QTimer::singleShot(0, run, [run, &prompt] {
                 // Registered inside the run screen's steps, ahead of the trigger that opens the
                 // label screen.
                 expect(u"frmMailRegLabels"_s, [&prompt](QWidget* form) {
                     QTimer::singleShot(0, form, [form, &prompt] {
                         printLabels(form, prompt, {u"optAthReport1"_s}, outPath(u"teammail.pdf"_s));
                         click(form, u"cmdCancel"_s);
                     });
                 });
                 auto* item = run->findChild<QAction*>(u"mnuRunLabelMailing"_s);
                 check(item != nullptr, u"the run screen has Competitor / Mailing / Registration Labels"_s);
                 if (item)
                     item->trigger();
                 // Reached with or without the menu item, so the run screen is closed either way.
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
     }},
};

// Two teams with addresses; three athletes with numbers entered in the 100 m and the 200 m.
void addTeams(const QString& path)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    const qint64 hawks = addMeetRow(file, u"Team"_s,
                                    {{"Team_name", "Hawks"}, {"Team_abbr", "HAWK"}, {"Team_head", "Hal Head"},
                                     {"Team_addr1", "1 Main St"}, {"Team_city", "Springfield"}, {"Team_state", "IL"},
                                     {"Team_zip", "62701"}});
    // Owls has no head and no state, so its address must print as "Shelbyville 62565", against
    // "Springfield, IL 62701" for Hawks.
    const qint64 owls = addMeetRow(file, u"Team"_s,
                                   {{"Team_name", "Owls"}, {"Team_abbr", "OWL"}, {"Team_addr1", "9 Elm Rd"},
                                    {"Team_city", "Shelbyville"}, {"Team_zip", "62565"}});
    const qint64 dash = addEvent(file, {{"Event_no", 3}});
    const qint64 run = addEvent(file, {{"Event_no", 8}, {"Event_stroke", "B"}, {"Event_dist", 200.0}});
    // The numbers tell the sort orders apart. By team, then name, they run 101, 17, 305; by number
    // 17, 101, 305; by name alone or as entered 101, 305, 17.
    const struct {
        const char* last;
        qint64 team;
        int number;
        double seed;
    } athletes[] = {{"Abbot", hawks, 101, 11.5}, {"Baker", owls, 305, 11.75}, {"Cole", hawks, 17, 12.25}};
    for (const auto& a : athletes) {
        // Creates the athlete with the 100 m entry and returns the Ath_no that the second entry
        // needs. Heat 1 and lane 4 are what the registration label shows as "1/4".
        const qint64 athNo = addEntrant(file, dash, QString::fromLatin1(a.last),
                                        {{"ConvSeed_time", a.seed}, {"Fin_heat", 1}, {"Fin_lane", 4}},
                                        {{"Team_no", a.team}, {"Comp_no", a.number}, {"Ath_sex", "M"}, {"Ath_age", 15}});
        // The 200 m seed is twice the 100 m one: Abbot's 11.5 gives 23.0, printed as "23,00" in
        // this locale.
        addMeetRow(file, u"Entry"_s, {{"Event_ptr", run}, {"Ath_no", athNo}, {"ConvSeed_time", a.seed * 2}});
    }
}

TEST_F(EndToEnd, CompetitorMailingAndRegistrationLabelsFromTheLabelsMenus)
{
    // Each step needs the files of the one before, so a failed run ends the test at once.
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    addTeams(meet());
    ASSERT_TRUE(run(u"mailreglabels"_s, dayFirstComma));
    const QString numbers = pdfText(QDir(out()).filePath(u"compno.pdf"_s));
    // By team, then by name: two copies each.
    for (const char* expected : {"#101", "#17", "#305", "Hawks", "Owls"})
        EXPECT_TRUE(numbers.contains(QString::fromLatin1(expected))) << expected << '\n' << numbers.toStdString();
    // Two, from the 2 typed into txtNumberCompLabels.
    EXPECT_EQ(numbers.count(u"#305"_s), 2) << numbers.toStdString();
    // indexOf gives -1 for a missing text, which would pass as the smaller side; the contains
    // checks above rule that out.
    EXPECT_LT(numbers.indexOf(u"#101"_s), numbers.indexOf(u"#17"_s)) << numbers.toStdString();
    EXPECT_LT(numbers.indexOf(u"#17"_s), numbers.indexOf(u"#305"_s)) << numbers.toStdString();

    const QString registration = pdfText(QDir(out()).filePath(u"registration.pdf"_s));
    for (const char* expected : {"Abbot", "#101", "#3", "#8", "11,50", "23,00", "1/4"})
        EXPECT_TRUE(registration.contains(QString::fromLatin1(expected))) << expected << '\n' << registration.toStdString();
    EXPECT_LT(registration.indexOf(u"#3"_s), registration.indexOf(u"#8"_s)) << registration.toStdString();

    // Another run on the same meet, so the teams added earlier are still there.
    ASSERT_TRUE(run(u"runmaillabels"_s, dayFirstComma));
    const QString mail = pdfText(QDir(out()).filePath(u"teammail.pdf"_s));
    for (const char* expected : {"Hal Head", "Hawks", "1 Main St", "Springfield, IL 62701", "Owls", "Shelbyville 62565"})
        EXPECT_TRUE(mail.contains(QString::fromLatin1(expected))) << expected << '\n' << mail.toStdString();
    EXPECT_LT(mail.indexOf(u"Hawks"_s), mail.indexOf(u"Owls"_s)) << mail.toStdString();
}

} // namespace
} // namespace velmora::test
