// Two computers adding at once on a shared meet, through main()'s wiring with the keys sent to
// the widget that has the keyboard: while this computer's Division dialog shows the next number,
// another computer adds a division under it; what is typed here is stored under the number after
// it, nothing is said, and the list shows both. While the conversion formula dialog shows letter
// A for the long jump, another computer gives A to a formula of its own; the one typed here is
// stored as B, said once, and the list shows both.
#include "RealDisplay.h"

#include "setup/ConversionFormulas.h"
#include "setup/Divisions.h"

#include <QLabel>
#include <QTabWidget>

namespace velmora::test {
namespace {

// The cells of the grid's first columns (up to `columns`) in row `row` (from 0), joined by '|'.
QString gridRow(QWidget* window, const QString& grid, int row, int columns)
{
    auto* view = child<QTableView>(window, grid);
    if (!view || row >= view->model()->rowCount())
        return u"no row "_s + QString::number(row);
    QStringList cells;
    for (int c = 0; c < columns; ++c)
        cells << view->model()->index(row, c).data().toString().trimmed();
    return cells.join(u'|');
}

// `typedThere` typed into the dialog `dialog` (checked first by `shows`) and OK pressed by its Alt
// letter once `elsewhere` has stored another computer's row; nothing is said meanwhile, and the
// dialog closes.
void typedOnceAnotherComputerAdded(shell::frmVelmora& window, ui::ScriptedPrompt& prompt, const QString& dialog,
                                   std::function<bool(QWidget*)> shows,
                                   std::function<bool(database::MeetSession&)> elsewhere, const QString& typedThere)
{
    expect(dialog, [&window, &prompt, dialog, shows, elsewhere, typedThere](QWidget* shown) {
        const QPointer<QWidget> w(shown);
        QTimer::singleShot(0, w, [&window, &prompt, dialog, shows, elsewhere, typedThere, w] {
            check(becomesActive(w), dialog + u": the dialog has the keyboard"_s);
            check(shows(w), dialog + u": shows the next number or letter"_s);
            check(atAnotherComputer(window.session(), elsewhere), dialog + u": another computer stored its row"_s);
            prompt.clear();
            QList<Stroke> keys = typed(typedThere);
            keys << Stroke{0, Qt::Key_O, Qt::AltModifier};
            typeAt(Pace::FortyASecond, w, keys, [dialog, w] {
                check(!w || !w->isVisible(), dialog + u": the dialog closes once stored"_s);
            });
        });
    });
}

const WalkRegistration numberedAddWalks{
    {u"numberedadds"_s, [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         // Divisions: 1 to 10 stored, Add offers 11.
         expect(u"frmDivisionsSetup"_s, [&prompt](QWidget* divisions) {
             actOnceSettled(divisions, [&prompt, divisions] {
                 click(divisions, u"cmdOk"_s);
                 check(prompt.texts().isEmpty(), u"the division is stored without a word: "_s + prompt.texts().join(u'|'));
                 check(gridRow(divisions, u"TDBGridDivisions"_s, 10, 3) == u"11|SO|Sophomore"_s
                           && gridRow(divisions, u"TDBGridDivisions"_s, 11, 3) == u"12|FR|Freshmen"_s,
                       u"the list shows both divisions: "_s + gridRow(divisions, u"TDBGridDivisions"_s, 10, 3) + u", "_s
                           + gridRow(divisions, u"TDBGridDivisions"_s, 11, 3));
                 click(divisions, u"cmdCancel"_s);
             });
         });
         typedOnceAnotherComputerAdded(
             window, prompt, u"frmDivAddEdit"_s, [](QWidget* w) { return w->windowTitle() == u"Edit Division #11"_s; },
             [](database::MeetSession& other) {
                 setup::AddDivision(other.MeetDatabase(), {u"SO"_s, u"Sophomore"_s}, other.MeetSettings());
                 return true;
             },
             u"FR\tFreshmen"_s);
         menu(window, u"mnuDivisionsSetup"_s);

         // Entry conversions: the long jump has none, Add offers A.
         expect(u"frmScoringPrefTab"_s, [&prompt](QWidget* preferences) {
             actOnceSettled(preferences, [&prompt, preferences] {
                 if (auto* tabs = child<QTabWidget>(preferences, u"vsIndexTab1"_s))
                     tabs->setCurrentIndex(tabs->count() - 1);
                 if (auto* grid = child<QTableView>(preferences, u"TDBGridConv"_s))
                     grid->setCurrentIndex(grid->model()->index(0, 1));
                 click(preferences, u"cmdConvAdd"_s);
                 check(prompt.texts()
                           == QStringList{u"Letter A of event 1 Men Long Jump: another computer stored Feet here "
                                          u"meanwhile.\rYour Inch is stored as letter B."_s},
                       u"the letter taken meanwhile is said once: "_s + prompt.texts().join(u'|'));
                 check(gridRow(preferences, u"TDBGridConv"_s, 0, 5).endsWith(u"|A|Feet"_s)
                           && gridRow(preferences, u"TDBGridConv"_s, 1, 5).endsWith(u"|B|Inch"_s),
                       u"the list shows both formulas: "_s + gridRow(preferences, u"TDBGridConv"_s, 0, 5) + u", "_s
                           + gridRow(preferences, u"TDBGridConv"_s, 1, 5));
                 click(preferences, u"cmdCancel"_s);
             });
         });
         typedOnceAnotherComputerAdded(
             window, prompt, u"frmScoringConvAddEdit"_s,
             [](QWidget* w) {
                 auto* letter = child<QLabel>(w, u"lblConvLtr"_s);
                 return letter && letter->text().trimmed() == u"A"_s;
             },
             [](database::MeetSession& other) {
                 const auto jump = other.MeetDatabase().selectFirst(u"SELECT Event_ptr FROM Event"_s);
                 return jump
                        && setup::AddConversion(other.MeetDatabase(), jump->toLong(u"Event_ptr"_s), u"A"_s, u"Feet"_s,
                                                u"*"_s, u"0.3048"_s, u"+"_s, u"0"_s, other.services().formats())
                                   .letter
                               == u"A"_s;
             },
             u"Inch"_s);
         menu(window, u"mnuEntryScoringPref"_s);
     }},
};

class NumberedAddsEndToEnd : public EndToEnd {};

// Each computer's row under a number or letter of its own, both kept.
TEST_F(NumberedAddsEndToEnd, ARowAddedElsewhereWhileTheDialogShowsItsNumberKeepsBothRows)
{
    openMethod = u"1"_s;
    ASSERT_TRUE(runOnNewMeet(u"numberedadds"_s, monthFirst, [](db::Database& file) {
        addEvent(file, {{"Event_stroke", "M"}, {"Event_dist", 0.0}, {"Trk_Field", "F"}, {"Event_stat", "U"}});
    }));
    EXPECT_EQ(rows(u"SELECT Div_no, Div_abbr, Div_name FROM Divisions WHERE Div_no > 10 ORDER BY Div_no"_s),
              "11|SO|Sophomore\n12|FR|Freshmen");
    EXPECT_EQ(rows(u"SELECT Conv_ltr, Conv_name FROM Conversions ORDER BY Conv_ltr"_s), "A|Feet\nB|Inch");
}

} // namespace
} // namespace velmora::test
