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
};
void PrintTo(const ChuteListCase& c, std::ostream* os) { *os << c.name; }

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
                        clickGridCell(grid, 0, c.clickColumn);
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

const WalkRegistration chuteListWalks{
    {chuteListCases[0].walk, chuteListWalk(chuteListCases[0])},
    {chuteListCases[1].walk, chuteListWalk(chuteListCases[1])},
    {chuteListCases[2].walk, chuteListWalk(chuteListCases[2])},
    {chuteListCases[3].walk, chuteListWalk(chuteListCases[3])},
};
static_assert(std::size(chuteListCases) == 4, "each list's walk is registered above");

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
        addLakesideRace(file, c.ranked);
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
                        typing.clickAt = cellMiddle(grid, 0, c.clickColumn);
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

const WalkRegistration chuteListBatchWalks{
    {u"x"_s + chuteListCases[0].walk, chuteListBatchWalk(chuteListCases[0])},
    {u"x"_s + chuteListCases[1].walk, chuteListBatchWalk(chuteListCases[1])},
    {u"x"_s + chuteListCases[2].walk, chuteListBatchWalk(chuteListCases[2])},
    {u"x"_s + chuteListCases[3].walk, chuteListBatchWalk(chuteListCases[3])},
};

class ChuteListSaveInOneBatch : public RealDisplay, public ::testing::WithParamInterface<ChuteListCase> {};

INSTANTIATE_TEST_SUITE_P(Lists, ChuteListSaveInOneBatch, ::testing::ValuesIn(chuteListCases),
                         [](const ::testing::TestParamInfo<ChuteListCase>& info) { return std::string(info.param.name); });

TEST_P(ChuteListSaveInOneBatch, TheValuesTypedOnPastTheRefusalAndTheClickAfterThemStoreEveryValue)
{
    const ChuteListCase& c = GetParam();
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        addLakesideRace(file, c.ranked);
    }
    useDisplay();
    ASSERT_TRUE(run(u"x"_s + c.walk, monthFirst));
}

} // namespace
} // namespace velmora::test
