// The finish lists of a cross-country race saved as officials save them, values typed down the
// list with Enter (or Tab) from where each window opens: Save pressed by its Alt letter while the
// meet's disk refuses it, the next values typed on at once past its message, then Save clicked
// once there is room and the list typed on and saved again. The refusal is said once; what was
// typed stays; every value lands in the row after the last one typed, never over a stored one;
// and the meet holds every row once. The same once with every key and a click in one batch on a
// real display.
#include "RealDisplay.h"

#include "platform/db/DbTesting.h"
#include "platform/errors/WriteRefusal.h"
#include "platform/ui/screens/KeysTypedAhead.h"

#include <QMessageBox>

namespace velmora::test {
namespace {

using db::testing::FileFault;

// A list of the module and how the official types into it.
struct ChuteListCase {
    const char* name;
    QString walk;
    QString menu;      // the module's command
    QString window;    // its window
    bool ranked;       // the race has its ranks and times (Match pairs them)
    int clickColumn;   // the first row's cell clicked first; -1: typed as the window opens
    QString typed;     // before Save, which the disk refuses
    QString typedOn;   // typed on at once past the refusal's message
    QString afterSave; // typed once the list is stored, then saved again with the Alt letter
    int column;        // the grid's column of the values typed
    QStringList shown; // that column's first rows once the refusal is answered
    QString stored;    // what the meet holds of the list
    const char* before; // the same before the list is saved
    const char* expected;
    const char* afterBatch; // once the values typed in one batch are saved
    // The race, when not Lakeside's (`ranked` or not), and the row (from 0) of the cell clicked.
    void (*race)(db::Database&) = nullptr;
    int clickRow = 0;
};
void PrintTo(const ChuteListCase& c, std::ostream* os) { *os << c.name; }

// Lakeside's runners Ames 21 to Gray 27, seven times through chute 1 (17:01 to 17:07), the first
// two ranked Ames and Bond and the five after them unknown ("-9"), to be named.
void unknownRunnersRace(db::Database& file)
{
    addLakesideRace(file, false);
    const qint64 race = file.selectFirst(u"SELECT Event_ptr FROM Event WHERE Event_no = 5"_s)->toLong(u"Event_ptr"_s);
    const qint64 team = file.selectFirst(u"SELECT Team_no FROM Team"_s)->toLong(u"Team_no"_s);
    int number = 25;
    for (const char* last : {"Eddy", "Finn", "Gray"})
        addMeetRow(file, u"Athlete"_s, {{"Last_name", last}, {"First_name", "Ann"}, {"Ath_Sex", "F"}, {"Comp_no", number++},
                                       {"Team_no", team}});
    for (int rank = 1; rank <= 7; ++rank) {
        const qint64 athNo = rank <= 2 ? file.selectFirst(u"SELECT Ath_no FROM Athlete WHERE Comp_no = ?"_s, {20 + rank})
                                             ->toLong(u"Ath_no"_s)
                                       : -9;
        addMeetRow(file, u"CCrank"_s, {{"Event_ptr", race}, {"Ath_no", athNo}, {"Ath_sex", "F"},
                                      {"Team_no", athNo > 0 ? team : 0}, {"Chute_no", 1}, {"Chute_rank", rank}});
        addMeetRow(file, u"CCtime"_s, {{"Event_ptr", race}, {"Ath_no", 0}, {"Chute_no", 1}, {"Chute_rank", rank},
                                      {"Fin_Time", 1020.0 + rank}});
    }
}

// Lakeside's runners Ames 21 to Gray 27, six ranked through chute 1: Ames, three unknown ("-9"),
// Eddy and Finn.
void unknownRanksRace(db::Database& file)
{
    unknownRunnersRace(file);
    const qint64 race = file.selectFirst(u"SELECT Event_ptr FROM Event WHERE Event_no = 5"_s)->toLong(u"Event_ptr"_s);
    file.execute(u"DELETE FROM CCrank"_s);
    file.execute(u"DELETE FROM CCtime"_s);
    const qint64 team = file.selectFirst(u"SELECT Team_no FROM Team"_s)->toLong(u"Team_no"_s);
    const int numbers[] = {21, -9, -9, -9, 25, 26};
    for (int rank = 1; rank <= 6; ++rank) {
        const int number = numbers[rank - 1];
        const qint64 athNo = number > 0 ? file.selectFirst(u"SELECT Ath_no FROM Athlete WHERE Comp_no = ?"_s, {number})
                                              ->toLong(u"Ath_no"_s)
                                        : -9;
        addMeetRow(file, u"CCrank"_s, {{"Event_ptr", race}, {"Ath_no", athNo}, {"Ath_sex", "F"},
                                      {"Team_no", athNo > 0 ? team : 0}, {"Chute_no", 1}, {"Chute_rank", rank}});
    }
}

// Lakeside's race with six times stored through chute 1, 16:01 to 16:06.
void sixTimesRace(db::Database& file)
{
    addLakesideRace(file, false);
    const qint64 race = file.selectFirst(u"SELECT Event_ptr FROM Event WHERE Event_no = 5"_s)->toLong(u"Event_ptr"_s);
    for (int rank = 1; rank <= 6; ++rank)
        addMeetRow(file, u"CCtime"_s, {{"Event_ptr", race}, {"Ath_no", 0}, {"Chute_no", 1}, {"Chute_rank", rank},
                                      {"Fin_Time", 960.0 + rank}});
}

const ChuteListCase chuteListCases[] = {
    {"EnterTimes", u"chutesave-times"_s, u"mnuTimes"_s, u"frmCCTime"_s, false, -1, u"16:01.1\r16:02.2\r16:03.3\r"_s,
     u"16:04.4\r"_s, u"16:05.5\r"_s, 3, {u"16:01.10"_s, u"16:02.20"_s, u"16:03.30"_s, u"16:04.40"_s},
     u"SELECT Chute_no, Chute_rank, Ath_no, Fin_Time FROM CCtime ORDER BY Chute_no, Chute_rank"_s, "",
     "1|1|0|961.1 1|2|0|962.2 1|3|0|963.3 1|4|0|964.4 1|5|0|965.5", "1|1|0|961.1 1|2|0|962.2 1|3|0|963.3 1|4|0|964.4"},
    {"SelectTimes", u"chutesave-select"_s, u"mnuSelectTimes"_s, u"frmCCTime"_s, false, -1,
     u"21\t16:01.1\t22\t16:02.2\t"_s, u"23\t16:03.3\t"_s, u"24\t16:04.4\t"_s, 2, {u"21"_s, u"22"_s, u"23"_s},
     u"SELECT t.Chute_no, t.Chute_rank, a.Last_name, t.Fin_Time FROM CCtime t JOIN Athlete a ON a.Ath_no = t.Ath_no "
     u"ORDER BY t.Chute_rank"_s,
     "", "11|1|Ames|961.1 11|2|Bond|962.2 11|3|Chen|963.3 11|4|Dale|964.4",
     "11|1|Ames|961.1 11|2|Bond|962.2 11|3|Chen|963.3"},
    {"Match", u"chutesave-match"_s, u"mnuMatch"_s, u"frmCCTime"_s, true, 3, u"16:01.1\r16:02.2\r"_s, u"16:03.3\r"_s,
     u"16:04.4\r"_s, 3, {u"16:01.10"_s, u"16:02.20"_s, u"16:03.30"_s, u"17:00.00"_s},
     u"SELECT r.Chute_rank, a.Last_name, r.Fin_Time, t.Fin_Time FROM CCrank r JOIN Athlete a ON a.Ath_no = r.Ath_no "
     u"JOIN CCtime t ON t.Chute_no = r.Chute_no AND t.Chute_rank = r.Chute_rank ORDER BY r.Chute_rank"_s,
     "1|Ames||1020.0 2|Bond||1020.0 3|Chen||1020.0 4|Dale||1020.0",
     "1|Ames|961.1|961.1 2|Bond|962.2|962.2 3|Chen|963.3|963.3 4|Dale|964.4|964.4",
     "1|Ames|961.1|961.1 2|Bond|962.2|962.2 3|Chen|963.3|963.3 4|Dale|1020.0|1020.0"},
    {"EnterRanks", u"chutesave-ranks"_s, u"mnuRanks"_s, u"frmCCRanks"_s, false, -1, u"21\r22\r"_s, u"23\r"_s,
     u"24\r"_s, 1, {u"21"_s, u"22"_s, u"23"_s},
     u"SELECT r.Chute_no, r.Chute_rank, a.Last_name FROM CCrank r JOIN Athlete a ON a.Ath_no = r.Ath_no "
     u"ORDER BY r.Chute_rank"_s,
     "", "1|1|Ames 1|2|Bond 1|3|Chen 1|4|Dale", "1|1|Ames 1|2|Bond 1|3|Chen"},
    // The unknown runners named down the Comp# column, Tab passing each one's time: the keys
    // typed on past the refusal name the rows after them, never a row further on.
    {"MatchRunners", u"chutesave-matchrunners"_s, u"mnuMatch"_s, u"frmCCTime"_s, true, 2, u"23\t\t24\t\t"_s,
     u"25\t\t26\t\t"_s, u"27\t\t"_s, 2, {u"21"_s, u"22"_s, u"23"_s, u"24"_s, u"25"_s, u"26"_s, u"-9"_s},
     u"SELECT r.Chute_rank, coalesce(a.Comp_no, r.Ath_no) FROM CCrank r LEFT JOIN Athlete a ON a.Ath_no = r.Ath_no "
     u"ORDER BY r.Chute_rank"_s,
     "1|21 2|22 3|-9 4|-9 5|-9 6|-9 7|-9", "1|21 2|22 3|23 4|24 5|25 6|26 7|27", "1|21 2|22 3|23 4|24 5|25 6|26 7|-9",
     unknownRunnersRace, 2},
    // The matched times typed with Tab, which passes each next runner's number.
    {"MatchTimesByTab", u"chutesave-matchtab"_s, u"mnuMatch"_s, u"frmCCTime"_s, true, 3, u"16:01.1\t\t16:02.2\t\t"_s,
     u"16:03.3\t\t"_s, u"16:04.4\t\t"_s, 3, {u"16:01.10"_s, u"16:02.20"_s, u"16:03.30"_s, u"17:00.00"_s},
     u"SELECT r.Chute_rank, a.Last_name, r.Fin_Time, t.Fin_Time FROM CCrank r JOIN Athlete a ON a.Ath_no = r.Ath_no "
     u"JOIN CCtime t ON t.Chute_no = r.Chute_no AND t.Chute_rank = r.Chute_rank ORDER BY r.Chute_rank"_s,
     "1|Ames||1020.0 2|Bond||1020.0 3|Chen||1020.0 4|Dale||1020.0",
     "1|Ames|961.1|961.1 2|Bond|962.2|962.2 3|Chen|963.3|963.3 4|Dale|964.4|964.4",
     "1|Ames|961.1|961.1 2|Bond|962.2|962.2 3|Chen|963.3|963.3 4|Dale|1020.0|1020.0"},
    // Stored times typed over in the middle of the list: the time typed on past the refusal
    // corrects the row after them; once stored, the list goes on after its last time.
    {"EnterTimesOverStored", u"chutesave-timesover"_s, u"mnuTimes"_s, u"frmCCTime"_s, false, 3, u"16:02.5\r16:03.5\r"_s,
     u"16:04.5\r"_s, u"16:07.7\r"_s, 3, {u"16:01.00"_s, u"16:02.50"_s, u"16:03.50"_s, u"16:04.50"_s, u"16:05.00"_s},
     u"SELECT Chute_rank, Fin_Time FROM CCtime ORDER BY Chute_no, Chute_rank"_s,
     "1|961.0 2|962.0 3|963.0 4|964.0 5|965.0 6|966.0", "1|961.0 2|962.5 3|963.5 4|964.5 5|965.0 6|966.0 7|967.7",
     "1|961.0 2|962.5 3|963.5 4|964.5 5|965.0 6|966.0", sixTimesRace, 1},
    // Unknown runners named in the middle of the finish order.
    {"EnterRanksOverStored", u"chutesave-ranksover"_s, u"mnuRanks"_s, u"frmCCRanks"_s, false, 1, u"22\r23\r"_s,
     u"24\r"_s, u"27\r"_s, 1, {u"21"_s, u"22"_s, u"23"_s, u"24"_s, u"25"_s},
     u"SELECT r.Chute_rank, coalesce(a.Comp_no, r.Ath_no) FROM CCrank r LEFT JOIN Athlete a ON a.Ath_no = r.Ath_no "
     u"ORDER BY r.Chute_rank"_s,
     "1|21 2|-9 3|-9 4|-9 5|25 6|26", "1|21 2|22 3|23 4|24 5|25 6|26 7|27", "1|21 2|22 3|23 4|24 5|25 6|26",
     unknownRanksRace, 1},
};

// ---------------------------------------------------------------- answering the messages

// The one message the refused save said: a refused write naming the meet.
void checkSaidTheRefusalOnce(const ui::ScriptedPrompt& prompt, const QString& what)
{
    const QStringList said = prompt.texts();
    check(said.size() == 1 && errors::saysRefusedWrite(said.first()) && said.first().contains(meetFile()),
          what + u": the refused save is said once, naming the meet: "_s + said.join(u'|'));
}

// The first `rows` cells of `column`, trimmed.
QStringList columnCells(QTableView* grid, int column, int rows)
{
    QStringList cells;
    for (int row = 0; grid && row < rows; ++row)
        cells << grid->model()->index(row, column).data().toString().trimmed();
    return cells;
}

// What the meet holds of the list as this computer reads it, one row a value, bars between fields.
QString storedNow(shell::frmVelmora& window, const QString& sql)
{
    QStringList rows;
    for (const db::Row& row : window.session().MeetDatabase().select(sql)) {
        QStringList values;
        for (int c = 0; c < row.count(); ++c) {
            const QVariant v = row.value(c);
            const bool real = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
            values << (real ? QString::number(v.toDouble(), 'f', 1) : v.toString().trimmed());
        }
        rows << values.join(u'|');
    }
    return rows.join(u' ');
}

void clickButton(QWidget* window, const QString& name)
{
    if (auto* button = child<QPushButton>(window, name))
        QTest::mouseClick(button, Qt::LeftButton);
}

// ---------------------------------------------------------------- typed at a person's pace

Walk chuteListWalk(const ChuteListCase& c)
{
    return [&c](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
        inModule(window, [&c, &window, &prompt](QWidget* module) {
            expect(c.window, [&c, &window, &prompt, module](QWidget* shown) {
                const QPointer<QWidget> list(shown);
                QTimer::singleShot(0, list, [&c, &window, &prompt, module, list] {
                    settle();
                    const QPointer<QTableView> grid = child<QTableView>(list, u"TDBGridRanks"_s);
                    if (!grid)
                        return;
                    if (c.clickColumn >= 0) {
                        clickGridCell(grid, c.clickRow, c.clickColumn);
                        settle();
                    }
                    // The meet's disk refuses the save; there is room again as its message is answered.
                    expectA<QMessageBox>(u"the refused save's message"_s, [](QMessageBox* box) {
                        answerWithEnterOnceLooked(box, [] { db::testing::liftFileFault(); });
                    });
                    db::testing::injectFileFault(FileFault::DiskFull, 1);
                    QList<Stroke> keys = typed(c.typed);
                    keys << Stroke{0, Qt::Key_S, Qt::AltModifier} << typed(c.typedOn);
                    typeAt(Pace::FortyASecond, list, keys, [&c, &window, &prompt, module, list, grid] {
                        onceAnswered(list, [&c, &window, &prompt, module, list, grid] {
                            checkSaidTheRefusalOnce(prompt, QString::fromLatin1(c.name));
                            check(columnCells(grid, c.column, int(c.shown.size())) == c.shown,
                                  u"what was typed stays, and the values typed on follow it: "_s
                                      + columnCells(grid, c.column, int(c.shown.size())).join(u' '));
                            check(storedNow(window, c.stored) == QString::fromLatin1(c.before),
                                  u"the refused save stored nothing: "_s + storedNow(window, c.stored));
                            prompt.clear();
                            clickButton(list, u"cmdSave"_s);
                            check(prompt.texts().isEmpty(), u"Save with room stores at once: "_s + prompt.texts().join(u'|'));
                            QList<Stroke> more = typed(c.afterSave);
                            more << Stroke{0, Qt::Key_S, Qt::AltModifier};
                            typeAt(Pace::FortyASecond, list, more, [&c, &window, &prompt, module, list] {
                                check(prompt.texts().isEmpty(), u"the values typed after a save are saved at once: "_s
                                                                    + prompt.texts().join(u'|'));
                                check(storedNow(window, c.stored) == QString::fromLatin1(c.expected),
                                      u"the meet holds every value once: "_s + storedNow(window, c.stored));
                                click(list, u"cmdClose"_s);
                                check(!list || !list->isVisible(), u"the saved list closes at once"_s);
                                trigger(module, u"mnuClose"_s);
                            });
                        }, 400);
                    });
                });
            });
            trigger(module, c.menu);
        });
    };
}

const bool chuteListWalks = [] {
    for (const ChuteListCase& c : chuteListCases)
        WalkRegistration{{c.walk, chuteListWalk(c)}};
    return true;
}();

// The case's race written into the meet `file`.
void addRaceOf(const ChuteListCase& c, db::Database& file)
{
    if (c.race)
        c.race(file);
    else
        addLakesideRace(file, c.ranked);
}

class ChuteListSave : public EndToEnd, public ::testing::WithParamInterface<ChuteListCase> {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        environment.insert(u"E2E_MESSAGE_BOXES"_s, u"1"_s);
    }
};

INSTANTIATE_TEST_SUITE_P(Lists, ChuteListSave, ::testing::ValuesIn(chuteListCases),
                         [](const ::testing::TestParamInfo<ChuteListCase>& info) { return std::string(info.param.name); });

TEST_P(ChuteListSave, ARefusedSaveKeepsWhatWasTypedAndEveryValueTypedOnLandsAfterTheLast)
{
    const ChuteListCase& c = GetParam();
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        addRaceOf(c, file);
    }
    ASSERT_TRUE(run(c.walk, monthFirst));
}

// ---------------------------------------------------------------- in one batch on a display

// The same values, Save's Alt letter and the values typed on, and then a click on Save, all made
// while the program was held up: they reach it at once. The refusal is answered once looked at;
// the values typed on follow the last typed, and the click stores them all.
Walk chuteListBatchWalk(const ChuteListCase& c)
{
    return [&c](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
        check(becomesActive(&window), u"the main window is active once the Log-In window has closed"_s);
        inModule(window, [&c, &window, &prompt](QWidget* module) {
            expect(c.window, [&c, &window, &prompt, module](QWidget* shown) {
                const QPointer<QWidget> list(shown);
                QTimer::singleShot(0, list, [&c, &window, &prompt, module, list] {
                    check(becomesActive(list), u"the list has the keyboard"_s);
                    const QPointer<QTableView> grid = child<QTableView>(list, u"TDBGridRanks"_s);
                    auto* save = child<QPushButton>(list, u"cmdSave"_s);
                    if (!grid || !save)
                        return;
                    workingIn() = list;
                    expected().push_back({u"the refused save's message"_s,
                                          [](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; },
                                          [list](QWidget*) {
                                              db::testing::liftFileFault();
                                              answerOnDisplay(list, [] {});
                                          }});
                    db::testing::injectFileFault(FileFault::DiskFull, 1);
                    OnDisplay typing{grid->viewport(), keyNames(c.typed + u"<alt+s>"_s + c.typedOn)};
                    if (c.clickColumn >= 0)
                        typing.clickAt = cellMiddle(grid, c.clickRow, c.clickColumn);
                    typeInOneBatch(list, {typing, {save, {}, save->rect().center()}}, [&c, &window, &prompt, module, list] {
                        const auto answered = [] {
                            return expected().empty() && !qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                        };
                        onceItHolds(list, u"the refusal was answered"_s, answered, [&c, &window, &prompt, module, list] {
                            QTimer::singleShot(800, list, [&c, &window, &prompt, module, list] {
                                checkSaidTheRefusalOnce(prompt, QString::fromLatin1(c.name));
                                prompt.clear();
                                check(storedNow(window, c.stored) == QString::fromLatin1(c.afterBatch),
                                      u"the click stored every value typed: "_s + storedNow(window, c.stored));
                                workingIn() = nullptr;
                                click(list, u"cmdClose"_s);
                                check(!list || !list->isVisible(), u"the saved list closes at once"_s);
                                trigger(module, u"mnuClose"_s);
                            });
                        });
                    });
                });
            });
            trigger(module, c.menu);
        });
    };
}

const bool chuteListBatchWalks = [] {
    for (const ChuteListCase& c : chuteListCases)
        WalkRegistration{{u"x"_s + c.walk, chuteListBatchWalk(c)}};
    return true;
}();

class ChuteListSaveInOneBatch : public RealDisplay, public ::testing::WithParamInterface<ChuteListCase> {};

INSTANTIATE_TEST_SUITE_P(Lists, ChuteListSaveInOneBatch, ::testing::ValuesIn(chuteListCases),
                         [](const ::testing::TestParamInfo<ChuteListCase>& info) { return std::string(info.param.name); });

TEST_P(ChuteListSaveInOneBatch, TheValuesTypedOnPastTheRefusalAndTheClickAfterThemStoreEveryValue)
{
    const ChuteListCase& c = GetParam();
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        addRaceOf(c, file);
    }
    useDisplay();
    ASSERT_TRUE(run(u"x"_s + c.walk, monthFirst));
}


} // namespace
} // namespace velmora::test
