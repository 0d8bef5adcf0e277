// Every window that writes the meet's settings (the Meet row), read from the program's code,
// worked through main()'s wiring on a meet open for several computers: while the window is open
// another computer stores two of its settings; the official then changes another setting and one
// of those two, and presses OK. The meet keeps what the other computer stored where the official
// changed nothing, holds the official's change, keeps the other computer's value where both
// changed the same setting, and the official is told that once.
#include "EndToEndSupport.h"
#include "ProgramCode.h"

#include "common/ChangedSettings.h"

#include <QCheckBox>
#include <QTabBar>
#include <QTabWidget>

namespace velmora::test {
namespace {

// What an official does in a settings window, one act at a time.
using Act = std::function<void(QWidget* window)>;

// The page of a window's tabs that holds `widget` brought forward, as a click on its tab does.
void tabOf(QWidget* widget)
{
    for (QWidget* at = widget; at; at = at->parentWidget()) {
        auto* tabs = qobject_cast<QTabWidget*>(at->parentWidget() ? at->parentWidget()->parentWidget() : nullptr);
        if (!tabs || tabs->indexOf(at) < 0)
            continue;
        QTabBar* bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tabs->indexOf(at)).center());
    }
}

// A click on the window's check box or option `name`.
Act clicked(const QString& name)
{
    return [name](QWidget* window) {
        if (auto* button = child<QAbstractButton>(window, name)) {
            tabOf(button);
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
        }
    };
}

// The window's box `name` clicked, what it holds selected with Home and Shift+End, and `text`
// typed over it, each key to the widget that has the keyboard.
QList<Act> typedInto(const QString& name, const QString& text)
{
    QList<Act> acts{[name](QWidget* window) {
        if (auto* box = child<QLineEdit>(window, name)) {
            tabOf(box);
            QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        }
    }};
    acts << [](QWidget*) { strike(Stroke{0, Qt::Key_Home}); };
    acts << [](QWidget*) { strike(Stroke{0, Qt::Key_End, Qt::ShiftModifier}); };
    for (const Stroke& stroke : typed(text))
        acts << [stroke](QWidget*) { strike(stroke); };
    return acts;
}

// A window that writes the meet's settings, by its function as the scan names it.
struct SettingsWindow {
    const char* function;
    const char* name;
    // How it is reached from the main window, and the window that shows.
    const char* menuName = nullptr;
    const char* screen = nullptr;
    // What the other computer stores while it is open: another setting and one the official changes too.
    const char* theirs = nullptr;
    // What the official does before OK: another setting changed, and the one the other changed too.
    std::function<QList<Act>()> mine;
    // The three settings read back, and what the meet holds once the official has pressed OK.
    const char* readBack = nullptr;
    const char* held = nullptr;
    // Why a write is not walked: no setting another computer may have changed is written back.
    const char* why = nullptr;
};

// Before the walk, the settings it changes are set so that each change is known.
const char* const startingSettings =
    "UPDATE Meet SET Meet_name1 = 'Spring Relays', Meet_name2 = ' ', Meet_location = ' ', Use_hometown = 0, "
    "show_initial = 0, incl_meetdate = 0, indtopmany_awards = 8, reltopmany_awards = 8, indmaxscorers_perteam = 0, "
    "round1_closegaps = 0, seed_exhlast = 0, round1_randrule = 'A', enter_citizenof = 0, enter_regno = 0";

const SettingsWindow settingsWindows[] = {
    {"setup/ScoringPreferences.cpp:SaveScoringPreferences", "EntryScoringPreferences", "mnuEntryScoringPref",
     "frmScoringPrefTab", "indtopmany_awards = 5, indmaxscorers_perteam = 7",
     [] { return typedInto(u"txtIndRel_3"_s, u"4"_s) + typedInto(u"txtIndRel_0"_s, u"3"_s); },
     "indtopmany_awards, reltopmany_awards, indmaxscorers_perteam", "5|4|7"},
    {"setup/MeetSetup.cpp:SaveMeetRow", "MeetSetup", "mnuMeetDesc", "frmMeetDesc",
     "Meet_location = 'Riverside Oval', Meet_name2 = 'Their Heading'",
     [] { return typedInto(u"txtMeetData_0"_s, u"Spring Open"_s) + typedInto(u"txtMeetData_1"_s, u"Our Heading"_s); },
     "Meet_name1, Meet_location, Meet_name2", "Spring Open|Riverside Oval|Their Heading"},
    {"common/SeedPreferences.cpp:SaveSeedPreferences", "SeedingPreferences", "mnuSeedPref", "frmSeedPref",
     "seed_exhlast = 1, round1_randrule = 'C'",
     [] { return QList<Act>{clicked(u"ChkCloseGaps"_s)} + typedInto(u"txtRule_1"_s, u"B"_s); },
     "round1_closegaps, seed_exhlast, round1_randrule", "true|true|C"},
    {"reports/ReportPreferences.cpp:SaveReportPreferenceFields", "ReportPreferences", "mnuReportPref",
     "frmReptPrefTab", "show_initial = 1, incl_meetdate = 3",
     [] {
         return QList<Act>{clicked(u"chkReptPref0"_s), clicked(u"optMeetDate2"_s), [](QWidget* window) {
                               // The one printer there is, for both lists.
                               for (const QString& list : {u"cboReportPrinter"_s, u"cboLabelPrinter"_s})
                                   if (auto* printers = child<QComboBox>(window, list); printers && printers->currentIndex() < 0)
                                       printers->setCurrentIndex(0);
                           }};
     },
     "Use_hometown, show_initial, incl_meetdate", "true|true|3"},
    {"roster/AthletePreferences.cpp:SaveAthletePreferences", "AthletePreferences", "mnuAthParam", "frmMeetAthPref",
     "enter_regno = 1, Calc_date = '2026-01-01'",
     [] { return QList<Act>{clicked(u"chkData_3"_s)} + typedInto(u"txtCalcDate"_s, env("E2E_END")); },
     "enter_citizenof, enter_regno, Calc_date", "true|true|2026-01-01"},
    {"common/ChangedSettings.cpp:WriteChangedMeetSettings", "TheSharedWrite", {}, {}, {}, {}, {}, {},
     "the write the settings windows share"},
    {"setup/NewMeetStartup.cpp:SaveNewMeetStartup", "NewMeetStartup", {}, {}, {}, {}, {}, {},
     "a new meet's first step, right after its Meet Set-up: what it sets follows from the row inside its statement"},
    {"setup/LanguageTables.cpp:StoreLanguageChoice", "LanguageChoice", {}, {}, {}, {}, {}, {},
     "the one language chosen"},
    {"database/session/MeetSettings.cpp:SetEntryQualFaster", "EntryQualFaster", {}, {}, {}, {}, {}, {},
     "the one choice made"},
    {"reports/EntriesReport.cpp:StoreMeetSurcharges", "Surcharges", {}, {}, {}, {}, {}, {},
     "writes only a surcharge the official changed, each on its own"},
    {"interchange/online/OnlineEntryWork.cpp:LinkMeetToOnlineMeet", "OnlineEntryMeet", {}, {}, {}, {}, {}, {},
     "the online-entry meet chosen: its handles, together"},
    {"shell/MeetOpener.cpp:OpenNewOrSaveAsDatabase", "SaveAsCopy", {}, {}, {}, {}, {}, {},
     "a copy made by Save As, on one computer alone: the copy is no longer the service's meet"},
};

std::vector<SettingsWindow> walkedWindows()
{
    std::vector<SettingsWindow> walked;
    for (const SettingsWindow& w : settingsWindows)
        if (w.menuName)
            walked.push_back(w);
    return walked;
}

// One window's walk: opened, the other computer's settings stored, the official's acts at a
// person's pace, then OK; told once that the other computer changed one of those settings too.
void walkWindow(shell::frmVelmora& window, ui::ScriptedPrompt& prompt, const SettingsWindow& w)
{
    const qsizetype toldBefore = prompt.texts().size();
    QString title;
    expect(QString::fromLatin1(w.screen), [&window, &w, &title](QWidget* screen) {
        QTimer::singleShot(0, screen, [&window, &w, &title, screen] {
            settle();
            title = screen->windowTitle();
            atAnotherComputer(window.session(), [&w](database::MeetSession& other) {
                other.MeetDatabase().execute(u"UPDATE Meet SET "_s + QString::fromLatin1(w.theirs));
                return true;
            });
            QList<std::function<void()>> acts;
            for (const Act& act : w.mine())
                acts << [act, held = QPointer<QWidget>(screen)] {
                    if (held)
                        act(held);
                };
            actAt(Pace::FortyASecond, screen, acts, [screen] {
                workingIn() = nullptr;
                click(screen, u"cmdOk"_s);
            });
        });
    });
    menu(window, QString::fromLatin1(w.menuName));
    const QStringList told = prompt.texts().mid(toldBefore);
    check(told == QStringList{common::SettingsChangedElsewhereText(title, 1)},
          QString::fromLatin1(w.name) + u" tells once of the setting both changed: "_s + told.join(u'|'));
}

const WalkRegistration sharedSettingsWalks{
    {u"settingswindows"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         check(window.session().MultiUserMode(), u"the meet is open for several computers"_s);
         for (const SettingsWindow& w : walkedWindows())
             walkWindow(window, prompt, w);
     }},
};

class SharedSettings : public EndToEnd {};

TEST_F(SharedSettings, EachWindowWritesOnlyWhatTheOfficialChangedAndTellsOnceOfASettingBothChanged)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        file.execute(QString::fromLatin1(startingSettings));
    }
    openMethod = u"1"_s;
    EXPECT_TRUE(run(u"settingswindows"_s, monthFirst));
    for (const SettingsWindow& w : walkedWindows())
        EXPECT_EQ(rows(u"SELECT "_s + QString::fromLatin1(w.readBack) + u" FROM Meet"_s), w.held) << w.name;
}

TEST_F(ProgramCode, EveryWriteOfTheMeetsSettingsIsInTheSettingsWindowsTable)
{
    // The functions of the program that write the Meet row: an UPDATE of it, or the shared write.
    const QRegularExpression writes(
        uR"re(UPDATE\s+Meet\s+SET|updateValues\(\s*(?:u|QStringLiteral\()?"Meet"|WriteChangedMeetSettings\()re"_s,
                                    QRegularExpression::CaseInsensitiveOption);
    QSet<QString> found;
    const QHash<QString, QString> texts = sources();
    for (auto text = texts.cbegin(); text != texts.cend(); ++text) {
        const QHash<QString, QString> bodies = definitionsIn(text.value());
        for (auto body = bodies.cbegin(); body != bodies.cend(); ++body)
            if (writes.match(body.value()).hasMatch())
                found.insert(text.key() + u':' + body.key());
    }
    QSet<QString> listed;
    for (const SettingsWindow& w : settingsWindows) {
        listed.insert(QString::fromLatin1(w.function));
        EXPECT_TRUE(w.menuName || w.why) << w.name << ": a write not walked says why";
    }
    expectListed(found, listed, "writes of the meet's settings");
}

} // namespace
} // namespace velmora::test
