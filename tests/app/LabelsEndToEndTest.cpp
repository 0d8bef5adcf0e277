// Labels, as users reach them: award labels and entry cards from the main window's Labels menu,
// entry cards from the seeding menu, the refusals of Create Labels and blank cards, each printed
// into a PDF file and read back.
#include "EndToEndSupport.h"

#include "labels/screens/frmLabelAward.h"

#include <QAction>
#include <QPushButton>

namespace velmora::test {
namespace {

// On the label screen: all sessions, every round ticked, then Create Labels into `pdf`.
void createLabels(QWidget* form, ui::ScriptedPrompt& prompt, const QString& pdf, const QStringList& clicks,
                  const QString& caption)
{
    // The cast gives null when some other form came up. A failed check doesn't leave the function,
    // so the return below keeps the queued steps from using a null screen.
    auto* screen = qobject_cast<labels::frmLabelAward*>(form);
    check(screen != nullptr, u"the label screen opened"_s);
    if (!screen)
        return;
    check(form->windowTitle() == caption, u"label screen caption "_s + form->windowTitle());
    // The steps are queued on the event loop and run after this function has returned, so the path
    // and the clicks are captured by copy. The prompt is captured by reference and must outlive
    // the walk. With the form as context, the timer is dropped if the form goes first.
    QTimer::singleShot(0, form, [form, screen, &prompt, pdf, clicks] {
        click(form, u"cmdCreateReport"_s);
        // Comparing whole lists demands exactly this one message, so a second message fails as
        // well as a missing one.
        check(prompt.texts() == QStringList{u"No events have been selected !"_s},
              u"nothing ticked is refused: "_s + prompt.texts().join(u'|'));
        // Without this the refusal above would still be in the list and fail the emptiness check
        // after the second press.
        prompt.clear();
        click(form, u"cmdSelectAll"_s);
        // An empty list leaves the options as the screen opened them.
        for (const QString& name : clicks)
            click(form, name);
        // The path has to be set before the second press, which makes the PDF; the refused press
        // needed none.
        screen->pdfFile = pdf;
        click(form, u"cmdCreateReport"_s);
        check(prompt.texts().isEmpty(), u"the labels said nothing: "_s + prompt.texts().join(u'|'));
        // Silence alone would not tell a printed sheet from a press that did nothing, so the
        // outcome is asked for too.
        check(screen->lastOutcome() == labels::LabelOutcome::Printed, u"the labels were printed"_s);
        click(form, u"cmdClose"_s);
        check(!form->isVisible(), u"Close hides the label screen"_s);
    });
}

// Where another screen offers the label screen: the screen, the main-menu command that opens
// it and its own Labels item.
struct LabelsItem {
    // All three are object names: the first is awaited as a form, the second is chosen in the main
    // window's menu, the third is looked up among the opened screen's actions.
    QString screen, command, item;
};

// Opens `from.screen`, takes its Labels item, makes the labels there and closes the screen.
void labelsFrom(shell::frmVelmora& window, ui::ScriptedPrompt& prompt, const LabelsItem& from, const QString& pdf,
                const QStringList& clicks, const QString& caption, const std::function<void(QWidget*)>& close)
{
    // The handler outlives this call's arguments, so everything but the prompt is copied into it.
    expect(from.screen, [&prompt, from, pdf, clicks, caption, close](QWidget* screen) {
        QTimer::singleShot(0, screen, [screen, &prompt, from, pdf, clicks, caption, close] {
            // Registered before the item is triggered, because triggering is what brings the label
            // screen up.
            expect(u"frmLabelAward"_s,
                   [&prompt, pdf, clicks, caption](QWidget* form) { createLabels(form, prompt, pdf, clicks, caption); });
            auto* item = screen->findChild<QAction*>(from.item);
            check(item != nullptr, from.screen + u" has the Labels item "_s + from.item);
            // A missing item skips only the labels; the screen is still closed below, so it isn't
            // left open for the rest of the walk.
            if (item)
                item->trigger();
            close(screen);
        });
    });
    // Comes last, once the handler for the screen it opens is in place.
    menu(window, from.command);
}

// The keys are the names the test hands to run(), so the two must be changed together.
const WalkRegistration labelWalks{
    {u"awardlabels"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmLabelAward"_s, [&prompt](QWidget* form) {
             createLabels(form, prompt, outPath(u"awards.pdf"_s), {}, u"Award Labels"_s);
         });
         menu(window, u"mnuLabelAward"_s);
     }},
    {u"entrycards"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmLabelAward"_s, [&prompt](QWidget* form) {
             createLabels(form, prompt, outPath(u"cards.pdf"_s), {u"optLabelType3"_s, u"optAwardType1"_s},
                          u"Entry Cards/Tag Labels"_s);
         });
         menu(window, u"mnuLabelDeck"_s);
     }},
    // Personal bests, sorted by team and athlete.
    {u"pblabels"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmLabelAward"_s, [&prompt](QWidget* form) {
             createLabels(form, prompt, outPath(u"bests.pdf"_s), {u"optAwardType2"_s, u"optSortBy2"_s}, u"Award Labels"_s);
         });
         menu(window, u"mnuLabelAward"_s);
     }},
    // The run screen's Labels menu opens the same screen for award labels.
    {u"runawardlabels"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         labelsFrom(window, prompt, {u"frmRun"_s, u"mnuRun"_s, u"mnuRunLabelAward"_s}, outPath(u"runawards.pdf"_s),
                    {u"optAwardType3"_s, u"optSortBy0"_s}, u"Award Labels"_s, [](QWidget* run) { closeRun(run); });
     }},
    // The seeding menu's Labels menu opens it for entry cards.
    {u"seedentrycards"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         labelsFrom(window, prompt, {u"frmSeedMenu"_s, u"mnuSeeding"_s, u"mnuEntryCards"_s}, outPath(u"seedcards.pdf"_s),
                    {u"optLabelType8"_s, u"optAwardType0"_s}, u"Entry Cards/Tag Labels"_s,
                    [](QWidget* seeding) { click(seeding, u"cmdClose"_s); });
     }},
    {u"blankcards"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         // This walk does without createLabels, which insists on a refusal when no event is
         // ticked; here the number of blanks stands in for the events.
         expect(u"frmLabelAward"_s, [&prompt](QWidget* form) {
             auto* screen = qobject_cast<labels::frmLabelAward*>(form);
             QTimer::singleShot(0, form, [form, screen, &prompt] {
                 click(form, u"optLabelType8"_s);
                 click(form, u"optSortBy2"_s);
                 // The test counts this same number of cards in the PDF.
                 type(form, u"txtBlanks"_s, u"4"_s);
                 if (screen)
                     screen->pdfFile = outPath(u"blanks.pdf"_s);
                 click(form, u"cmdCreateReport"_s);
                 check(prompt.texts().isEmpty(), u"blank cards need no event: "_s + prompt.texts().join(u'|'));
                 click(form, u"cmdClose"_s);
             });
         });
         menu(window, u"mnuLabelDeck"_s);
     }},
};

// Two teams, a men's 100 m final with its places and heats.
void addRace(const QString& path)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    const qint64 hawks = addMeetRow(file, u"Team"_s, {{"Team_name", "Hawks"}, {"Team_short", "Hawks"}, {"Team_abbr", "HAWK"}});
    const qint64 owls = addMeetRow(file, u"Team"_s, {{"Team_name", "Owls"}, {"Team_short", "Owls"}, {"Team_abbr", "OWL"}});
    const qint64 men = addEvent(file, {{"Event_no", 3}, {"Event_stat", "S"}});
    // The teams are dealt so that the sort orders differ: by place or name it is Abbot, Baker,
    // Cole, but by team and then name it is Abbot, Cole, Baker.
    const struct {
        const char* last;
        qint64 team;
        int place;
        double time;
        int lane;
    } runners[] = {{"Abbot", hawks, 1, 11.5, 4}, {"Baker", owls, 2, 11.75, 5}, {"Cole", hawks, 3, 12.25, 3}};
    // Seeds are half a second slower than the finals, so each printed time tells its source: Abbot
    // has 11.5 in the final and 12.0 as seed. With one heat, the place in the heat equals the
    // overall place.
    for (const auto& r : runners)
        addEntrant(file, men, QString::fromLatin1(r.last),
                   {{"Fin_place", r.place}, {"Fin_heatplace", r.place}, {"Fin_Time", r.time}, {"Fin_heat", 1}, {"Fin_lane", r.lane},
                    {"ConvSeed_time", r.time + 0.5}},
                   {{"Team_no", r.team}});
}

TEST_F(EndToEnd, AwardLabelsAndEntryCardsArePrintedFromTheLabelsMenu)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    // Done between two runs of the program, because addRace opens the meet file exclusively.
    addRace(meet());
    ASSERT_TRUE(run(u"awardlabels"_s, dayFirstComma));
    const QString awards = pdfText(QDir(out()).filePath(u"awards.pdf"_s));
    for (const char* expected : {"1st", "2nd", "3rd", "Abbot", "Baker", "Cole", "Hawks", "Owls"})
        EXPECT_TRUE(awards.contains(QString::fromLatin1(expected))) << expected << '\n' << awards.toStdString();
    // indexOf gives -1 for a missing text, which would pass as earlier; the loop above rules that
    // out by requiring both.
    EXPECT_LT(awards.indexOf(u"1st"_s), awards.indexOf(u"2nd"_s)) << awards.toStdString();

    ASSERT_TRUE(run(u"entrycards"_s, dayFirstComma));
    const QString cards = pdfText(QDir(out()).filePath(u"cards.pdf"_s));
    for (const char* expected : {"Abbot", "Baker", "Cole", "Official Time", "T1 ___:___.___"})
        EXPECT_TRUE(cards.contains(QString::fromLatin1(expected))) << expected << '\n' << cards.toStdString();
    // Best seed first, in the comma the meet's computer writes.
    EXPECT_LT(cards.indexOf(u"Abbot"_s), cards.indexOf(u"Baker"_s)) << cards.toStdString();
    EXPECT_LT(cards.indexOf(u"Baker"_s), cards.indexOf(u"Cole"_s)) << cards.toStdString();
    // Abbot's seed, 11.5 + 0.5, with a decimal comma.
    EXPECT_TRUE(cards.contains(u"12,00"_s)) << cards.toStdString();

    ASSERT_TRUE(run(u"pblabels"_s, dayFirstComma));
    const QString bests = pdfText(QDir(out()).filePath(u"bests.pdf"_s));
    // One for each of the three runners.
    EXPECT_EQ(bests.count(u"Personal Best"_s), 3) << bests.toStdString();
    // Hawks before Owls, each team's athletes by name.
    EXPECT_LT(bests.indexOf(u"Abbot"_s), bests.indexOf(u"Cole"_s)) << bests.toStdString();
    // This is the check that a sort by name or place alone would fail.
    EXPECT_LT(bests.indexOf(u"Cole"_s), bests.indexOf(u"Baker"_s)) << bests.toStdString();
    // Abbot's time from the final, not the seed of 12,00.
    EXPECT_TRUE(bests.contains(u"11,50"_s)) << bests.toStdString();

    ASSERT_TRUE(run(u"runawardlabels"_s, dayFirstComma));
    // Runs of spaces and line breaks become single spaces, so the heat and place phrases match
    // however the label lays them out.
    const QString byHeat = pdfText(QDir(out()).filePath(u"runawards.pdf"_s)).simplified();
    for (const char* expected : {"Heat: 1 Place: 1st", "Heat: 1 Place: 3rd", "Abbot", "Cole"})
        EXPECT_TRUE(byHeat.contains(QString::fromLatin1(expected))) << expected << '\n' << byHeat.toStdString();

    ASSERT_TRUE(run(u"seedentrycards"_s, dayFirstComma));
    const QString seedCards = pdfText(QDir(out()).filePath(u"seedcards.pdf"_s));
    for (const char* expected : {"Abbot", "Baker", "Cole", "Hawks"})
        EXPECT_TRUE(seedCards.contains(QString::fromLatin1(expected))) << expected << '\n' << seedCards.toStdString();

    ASSERT_TRUE(run(u"blankcards"_s, dayFirstComma));
    const QString blanks = pdfText(QDir(out()).filePath(u"blanks.pdf"_s));
    // Counted rather than merely searched for, since the four blanks carry no names to tell them
    // apart.
    EXPECT_EQ(blanks.count(u"Official Time"_s), 4) << blanks.toStdString();
}

} // namespace
} // namespace velmora::test
