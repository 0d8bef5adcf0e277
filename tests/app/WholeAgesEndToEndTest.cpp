// Ages of a masters meet, 36 to 109, in every grid that shows them: the run screen's heat grid,
// its Relay Names and Adjust; the Athletes screen and its entries panel; the seeding preview and
// scratch pad; the Relays screen. Each age cell's text, measured in the grid's font as the grid
// draws it, fits its column, as does every age from 36 to 109 the column could be given, on a
// full HD screen and on a 1366x768 laptop screen; a picture of each window is kept.
#include "EndToEndSupport.h"

#include <QHeaderView>
#include <QStyle>

namespace velmora::test {
namespace {

// The ages of the meet's women and of its men, one of each in every event.
const int mastersAges[] = {36, 47, 55, 69, 81, 99, 100, 101, 104, 109};
const char* const womensNames[] = {"Ash", "Birch", "Cedar", "Dogwood", "Elm", "Fir", "Gum", "Hazel", "Ivy", "Juniper"};
const char* const mensNames[] = {"Oak", "Pine", "Quince", "Rowan", "Spruce", "Teak", "Upas", "Vine", "Willow", "Yew"};

// How a grid writes an age: alone ("109"), or after the sex letter ("W109", "M109").
enum class Written { Alone, WithSexLetter };

// The shown column headed as an age or a year is; -1 when the grid shows none.
int ageColumn(QTableView* grid)
{
    for (int c = 0; grid && c < grid->model()->columnCount(); ++c) {
        const QString heading = grid->model()->headerData(c, Qt::Horizontal).toString().trimmed();
        if (!grid->isColumnHidden(c) && (heading == u"Age"_s || heading == u"Yr"_s || heading == u"Year"_s))
            return c;
    }
    return -1;
}

// The grid's age column shows every age it holds whole, `shown` among them, and would show every
// age from 36 to 109 whole; the window's picture is kept under `picture`.
void checkAges(QWidget* window, QTableView* grid, const QString& what, Written written, const QStringList& shown,
               const QString& picture)
{
    settle();
    check(grid != nullptr, what + u" is there"_s);
    if (!grid)
        return;
    const int column = ageColumn(grid);
    check(column >= 0, what + u" shows an age column"_s);
    if (column < 0)
        return;
    QStringList ages;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        ages << grid->model()->index(r, column).data().toString().trimmed();
    for (const QString& age : shown)
        check(ages.contains(age), what + u" shows "_s + age + u": "_s + ages.join(u' '));
    const QStringList cut = cutCells(grid, what, {column});
    check(cut.isEmpty(), u"cut ages: "_s + cut.join(u"; "_s));
    // In view, not behind the grid's scroll bar.
    const int left = grid->horizontalHeader()->sectionViewportPosition(column);
    check(left >= 0 && left + grid->horizontalHeader()->sectionSize(column) <= grid->viewport()->width(),
          what + u" shows its age column in view"_s);
    // Any age the meet may hold, in the column as the grid draws it.
    const QFontMetrics metrics(grid->font());
    const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1)
                        + (grid->showGrid() ? 1 : 0);
    const int width = grid->horizontalHeader()->sectionSize(column);
    const QStringList letters = written == Written::Alone ? QStringList{QString()} : QStringList{u"W"_s, u"M"_s};
    for (int age = 36; age <= 109; ++age)
        for (const QString& letter : letters) {
            const QString text = letter + QString::number(age);
            check(metrics.horizontalAdvance(text) + margins <= width,
                  what + u": \""_s + text + u"\" would be cut in "_s + QString::number(width) + u" px"_s);
        }
    window->grab().save(outPath(picture + u"-"_s + env("E2E_SCREEN") + u".png"_s));
}

QStringList oldest(const QString& letter) { return {letter + u"99"_s, letter + u"100"_s, letter + u"109"_s}; }

const WalkRegistration wholeAgesWalks{
    // Run: the women's and the men's heat, Relay Names of the mixed relay, then Adjust of the
    // women's heat with its eligible athletes shown.
    {u"ages-run"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             expect(u"frmRelayNames"_s, [](QWidget* dialog) {
                 QTimer::singleShot(0, dialog, [dialog] {
                     settle();
                     checkAges(dialog, child<QTableView>(dialog, u"TDBGridRelEntries"_s), u"Relay Names, relays"_s,
                               Written::WithSexLetter, {u"W100"_s, u"M109"_s}, u"relaynames"_s);
                     checkAges(dialog, child<QTableView>(dialog, u"TDBGridRelAth"_s), u"Relay Names, athletes"_s,
                               Written::WithSexLetter, {u"W100"_s, u"W109"_s}, u"relaynames-athletes"_s);
                     checkAges(dialog, child<QTableView>(dialog, u"TDBGridPreFinNames"_s), u"Relay Names, legs"_s,
                               Written::WithSexLetter, {u"W100"_s, u"W101"_s, u"W104"_s, u"W109"_s}, u"relaynames-legs"_s);
                     click(dialog, u"cmdClose"_s);
                 });
             });
             expect(u"frmSeedPreview"_s, [](QWidget* preview) {
                 QTimer::singleShot(0, preview, [preview] {
                     settle();
                     checkAges(preview, child<QTableView>(preview, u"TDBGridSeeding"_s), u"Adjust"_s,
                               Written::WithSexLetter, oldest(u"W"_s), u"adjust"_s);
                     click(preview, u"cmdShowAthletes"_s);
                     checkAges(preview, child<QTableView>(preview, u"TDBGridAth"_s), u"Adjust, eligible athletes"_s,
                               Written::Alone, {u"99"_s, u"100"_s, u"109"_s}, u"adjust-athletes"_s);
                     click(preview, u"cmdClose"_s);
                 });
             });
             QTimer::singleShot(0, run, [run, &prompt] {
                 const struct {
                     int row;
                     const char* letter;
                 } heats[] = {{1, "W"}, {2, "M"}};
                 for (const auto& heat : heats) {
                     chooseEventRow(run, heat.row);
                     checkAges(run, child<QTableView>(run, u"TDBGridHeat"_s),
                               u"Run screen, event "_s + QString::number(heat.row), Written::WithSexLetter,
                               oldest(QString::fromLatin1(heat.letter)), u"run-event"_s + QString::number(heat.row));
                 }
                 chooseEventRow(run, 3);
                 click(run, u"cmdRelayNames"_s);
                 chooseEventRow(run, 1);
                 click(run, u"cmdAdjust"_s);
                 check(prompt.texts().isEmpty(), u"the run screen said something: "_s + prompt.texts().join(u'|'));
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
     }},
    // Athletes: the roster with its entries panel, on the oldest woman.
    {u"ages-athletes"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&) {
         expect(u"frmAthlete"_s, [](QWidget* roster) {
             QTimer::singleShot(0, roster, [roster] {
                 settle();
                 auto* grid = child<QTableView>(roster, u"TDBGrid1"_s);
                 checkAges(roster, grid, u"Athletes"_s, Written::Alone, {u"36"_s, u"100"_s, u"109"_s}, u"athletes"_s);
                 if (auto* names = child<QTableView>(roster, u"TDBGrid1_0"_s)) {
                     for (int r = 0; r < names->model()->rowCount(); ++r)
                         if (names->model()->index(r, 0).data().toString().trimmed() == u"Juniper"_s)
                             clickGridCell(names, r, 0);
                 }
                 settle();
                 auto* entries = child<QTableView>(roster, u"TDBGridEntries"_s);
                 check(entries && entries->model()->rowCount() > 0, u"the entries panel lists the events"_s);
                 const QStringList cut = cutCells(entries, u"Athletes, entries"_s);
                 check(cut.isEmpty(), u"cut entries: "_s + cut.join(u"; "_s));
                 roster->grab().save(outPath(u"athletes-entries-"_s + env("E2E_SCREEN") + u".png"_s));
                 click(roster, u"cmdClose"_s);
             });
         });
         menu(window, u"mnuAthlete"_s);
     }},
    // Seeding: Preview, then ScratchPad of the women's 100 m.
    {u"ages-seeding"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmSeedMenu"_s, [&prompt](QWidget* seeding) {
             expect(u"frmSeedPreview"_s, [](QWidget* preview) {
                 QTimer::singleShot(0, preview, [preview] {
                     checkAges(preview, child<QTableView>(preview, u"TDBGridSeeding"_s), u"Preview"_s,
                               Written::WithSexLetter, oldest(u"W"_s), u"preview"_s);
                     click(preview, u"cmdClose"_s);
                 });
             });
             expect(u"frmScratchPad"_s, [](QWidget* pad) {
                 QTimer::singleShot(0, pad, [pad] {
                     checkAges(pad, child<QTableView>(pad, u"TDBGridScrPad"_s), u"ScratchPad"_s, Written::Alone,
                               {u"99"_s, u"100"_s, u"109"_s}, u"scratchpad"_s);
                     click(pad, u"cmdClose"_s);
                 });
             });
             QTimer::singleShot(0, seeding, [seeding, &prompt] {
                 // The women's 100 m, once the menu has listed its rounds.
                 settle();
                 if (auto* grid = child<QTableView>(seeding, u"TDBGridEvt"_s))
                     clickGridCell(grid, 0, 5);
                 click(seeding, u"cmdPreview"_s);
                 click(seeding, u"cmdScratchPad"_s);
                 check(prompt.texts().isEmpty(), u"the seeding screens said something: "_s + prompt.texts().join(u'|'));
                 click(seeding, u"cmdClose"_s);
             });
         });
         menu(window, u"mnuSeeding"_s);
     }},
    // Relays: the mixed relay's entries and the athletes eligible for its legs.
    {u"ages-relays"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt&) {
         expect(u"frmRelays"_s, [](QWidget* relays) {
             QTimer::singleShot(0, relays, [relays] {
                 auto* entries = child<QTableView>(relays, u"TDBGridRelEntries"_s);
                 // The lists fill at the screen's first activation.
                 for (int i = 0; entries && i < 200 && entries->model()->rowCount() == 0; ++i)
                     QTest::qWait(10);
                 checkAges(relays, entries, u"Relays, entries"_s, Written::Alone, {u"100"_s, u"109"_s}, u"relays"_s);
                 if (entries)
                     clickGridCell(entries, 0, 0);
                 settle();
                 checkAges(relays, child<QTableView>(relays, u"TDBGridRelAth"_s), u"Relays, athletes"_s,
                           Written::WithSexLetter, {u"W100"_s, u"W109"_s}, u"relays-athletes"_s);
                 click(relays, u"cmdClose"_s);
             });
         });
         menu(window, u"mnuRelays"_s);
     }},
};

class WholeAges : public ScreenSizeEndToEnd {
protected:
    // A masters meet that enters ages: the women's 100 m and the men's, each of ten athletes of
    // the Harbour club aged 36 to 109 in one heat, and a mixed 4x100 m relay run by age groups, the
    // club's women of 100 and more in relay A, its men in relay B.
    void mastersMeet()
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        file.execute(u"UPDATE Meet SET Meet_class = 6, Enter_ages = 1, Enter_schoolyr = 0"_s);
        const qint64 club = addMeetRow(file, u"Team"_s, {{"Team_name", "Harbour"}, {"Team_short", "Harbour"}, {"Team_abbr", "HARB"}});
        const qint64 women = addEvent(file, {{"Event_no", 1}, {"Event_gender", "F"}, {"Event_sex", "W"}, {"Low_age", 30},
                                             {"Num_prelanes", 10}, {"Auto_seed", true}});
        const qint64 men = addEvent(file, {{"Event_no", 2}, {"Low_age", 30}, {"Num_prelanes", 10}, {"Auto_seed", true}});
        const qint64 relay = addEvent(file, {{"Event_no", 3}, {"Ind_rel", "R"}, {"Event_gender", "X"}, {"Event_sex", "X"},
                                             {"Event_stroke", "W"}, {"Event_dist", 400.0}, {"Relay_size", 4},
                                             {"Multi_age", true}, {"Low_age", 30}});
        QList<qint64> legs[2];
        for (int i = 0; i < 10; ++i) {
            for (int sex = 0; sex < 2; ++sex) {
                const qint64 athlete = addEntrant(file, sex == 0 ? women : men,
                                                  QString::fromLatin1(sex == 0 ? womensNames[i] : mensNames[i]),
                                                  {{"Fin_heat", 1}, {"Fin_lane", i + 1}, {"ConvSeed_time", 12.0 + i}},
                                                  {{"Ath_Sex", sex == 0 ? "F" : "M"}, {"Ath_age", mastersAges[i]},
                                                   {"Team_no", club}});
                if (mastersAges[i] >= 100)
                    legs[sex] << athlete;
            }
        }
        for (int sex = 0; sex < 2; ++sex) {
            const QString letter = sex == 0 ? u"A"_s : u"B"_s;
            const qint64 number = addMeetRow(file, u"Relay"_s,
                                             {{"Event_ptr", relay}, {"Team_no", club}, {"Team_ltr", letter},
                                              {"Rel_sex", sex == 0 ? "F" : "M"}, {"Rel_age", sex == 0 ? 100 : 109},
                                              {"Fin_heat", 1}, {"Fin_lane", sex + 1}});
            for (int leg = 1; leg <= 4; ++leg)
                addMeetRow(file, u"RelayNames"_s, {{"Event_ptr", relay}, {"Team_no", club}, {"Team_ltr", letter},
                                                   {"Ath_no", legs[sex].at(leg - 1)}, {"Pos_no", leg},
                                                   {"Event_round", "F"}, {"Relay_no", number}});
        }
    }
};

TEST_P(WholeAges, EveryGridShowsEveryAgeOfAMastersMeetWhole)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    mastersMeet();
    for (const char* walk : {"ages-run", "ages-athletes", "ages-seeding", "ages-relays"})
        EXPECT_TRUE(run(QString::fromLatin1(walk), monthFirst));
    keepPictures(u"ages-pictures"_s);
}

INSTANTIATE_TEST_SUITE_P(Screens, WholeAges, ::testing::Values(QSize(1920, 1080), QSize(1366, 768)), screenName);

} // namespace
} // namespace velmora::test
