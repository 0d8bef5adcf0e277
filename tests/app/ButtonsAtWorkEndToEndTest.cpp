// Every button that says what it is doing while its work runs ("Creating Report Please Wait...")
// and is put back afterwards, read from the program's code: each pressed once with the mouse and
// once with Alt and its letter, through main()'s wiring. After each work the button reads as it
// was made, its letter included, so that the letter presses it for the next report as well.
#include "EndToEndSupport.h"

#include "support/TestFolders.h"

#include <QDirIterator>
#include <QSet>

namespace velmora::test {
namespace {

// How a window is reached, `act` working in it once it shows.
using WayIn = std::function<void(shell::frmVelmora& window, std::function<void(QWidget*)> act)>;

WayIn fromMenu(const char* command, const char* screen)
{
    return [command, screen](shell::frmVelmora& window, std::function<void(QWidget*)> act) {
        expect(QString::fromLatin1(screen), std::move(act));
        menu(window, QString::fromLatin1(command));
    };
}

// Events, then one of its buttons; the events screen closes once that window has.
WayIn fromEvents(const char* button, const char* screen)
{
    return [button, screen](shell::frmVelmora& window, std::function<void(QWidget*)> act) {
        expect(u"frmEvents"_s, [button, screen, act](QWidget* events) {
            expect(QString::fromLatin1(screen), act);
            QTimer::singleShot(0, events, [events, button] {
                click(events, QString::fromLatin1(button));
                click(events, u"cmdClose"_s);
            });
        });
        menu(window, u"mnuEvents"_s);
    };
}

// Run, CC/RR and the module's command; the module and the run screen close once that window has.
WayIn fromModule(const char* command, const char* screen)
{
    return [command, screen](shell::frmVelmora& window, std::function<void(QWidget*)> act) {
        expect(u"frmRun"_s, [command, screen, act](QWidget* run) {
            expect(u"frmCCmodule"_s, [command, screen, act](QWidget* module) {
                QTimer::singleShot(0, module, [module, command, screen, act] {
                    expect(QString::fromLatin1(screen), act);
                    trigger(module, QString::fromLatin1(command));
                    trigger(module, u"mnuClose"_s);
                });
            });
            QTimer::singleShot(0, run, [run] {
                trigger(run, u"mnuCCRR"_s);
                closeRun(run);
            });
        });
        menu(window, u"mnuRun"_s);
    };
}

// The grid's row whose text holds `holding` in one of its columns, clicked in `tickColumn`.
void clickRowHolding(QWidget* form, const QString& grid, const QString& holding, int tickColumn)
{
    auto* view = child<QTableView>(form, grid);
    int row = -1;
    for (int r = 0; view && r < view->model()->rowCount() && row < 0; ++r)
        for (int c = 0; c < view->model()->columnCount() && row < 0; ++c)
            if (view->model()->index(r, c).data().toString().contains(holding))
                row = r;
    check(row >= 0, form->objectName() + u" lists "_s + holding);
    if (row >= 0)
        clickGridCell(view, row, tickColumn);
}

// Seeding: the 100 m chosen and Preview; the seeding window closes once the preview has.
WayIn fromSeedingPreview()
{
    return [](shell::frmVelmora& window, std::function<void(QWidget*)> act) {
        expect(u"frmSeedMenu"_s, [act](QWidget* seeding) {
            expect(u"frmSeedPreview"_s, act);
            QTimer::singleShot(0, seeding, [seeding] {
                settle();
                clickRowHolding(seeding, u"TDBGridEvt"_s, u"100"_s, 5);
                click(seeding, u"cmdPreview"_s);
                click(seeding, u"cmdClose"_s);
            });
        });
        menu(window, u"mnuSeeding"_s);
    };
}

// A button put back after its work: the file of the program that puts it to work, the window it
// is on and how that is reached, what is chosen there for its work to run, and how the window is
// left.
struct AtWorkRow {
    const char* name;
    const char* source;
    const char* screen;
    const char* button;
    WayIn wayIn;
    std::function<void(QWidget*)> ready;
    const char* close = "cmdClose";
};

const QList<AtWorkRow>& atWorkRows()
{
    static const QList<AtWorkRow> rows{
        {"Results", "reports/screens/frmRptResults.cpp", "frmRptResults", "cmdCreateReport",
         fromMenu("mnuRptResults", "frmRptResults"),
         [](QWidget* form) {
             clickRowHolding(form, u"TDBGridEvt"_s, u"200"_s, 4);
             click(form, u"optColumn6"_s);
         }},
        {"Scores", "reports/screens/frmRptScores.cpp", "frmRptScores", "cmdCreateReport",
         fromMenu("mnuRptTeamScores", "frmRptScores"), [](QWidget* form) { click(form, u"cmdSelectAll"_s); }},
        {"MeetProgram", "reports/screens/frmRptMeetProg.cpp", "frmRptMeetProg", "cmdCreateReport",
         fromMenu("mnuRptMeetProgram", "frmRptMeetProg"), [](QWidget* form) { click(form, u"cmdSelectAll"_s); }},
        {"CheckIn", "reports/screens/frmRptCheckin.cpp", "frmRptCheckin", "cmdCreateReport",
         fromMenu("mnuRptMeetCheckin", "frmRptCheckin"), [](QWidget* form) { click(form, u"cmdSelectAll"_s); }},
        {"AwardLabels", "labels/screens/frmLabelAward.cpp", "frmLabelAward", "cmdCreateReport",
         fromMenu("mnuLabelAward", "frmLabelAward"), [](QWidget* form) { click(form, u"cmdSelectAll"_s); }},
        {"BarCodeLabels", "labels/screens/frmLabelBarCodes.cpp", "frmLabelBarCodes", "cmdCreateReport",
         fromMenu("mnuLabelBarCodes", "frmLabelBarCodes"), [](QWidget* form) { click(form, u"cmdSelectAll"_s); }},
        {"TimeStandards", "setup/screens/frmTimeStd.cpp", "frmTimeStd", "cmdCreateReport",
         fromEvents("cmdTimeStds", "frmTimeStd"), {}},
        {"Records", "records/screens/frmRecords.cpp", "frmRecords", "cmdCreateReport",
         fromEvents("cmdRecords", "frmRecords"), {}},
        {"RanksList", "crosscountry/screens/ListPrinter.cpp", "frmCCRanks", "cmdList", fromModule("mnuRanks", "frmCCRanks"),
         {}},
        {"MatchList", "crosscountry/screens/ListPrinter.cpp", "frmCCTime", "cmdList", fromModule("mnuMatch", "frmCCTime"),
         {}},
        {"DraftSheet", "seeding/screens/frmSeedPreview.cpp", "frmSeedPreview", "cmdDraftSheet", fromSeedingPreview(), {}},
    };
    return rows;
}

const AtWorkRow* atWorkRow(const QString& name)
{
    for (const AtWorkRow& row : atWorkRows())
        if (name == QLatin1String(row.name))
            return &row;
    return nullptr;
}

// In the row's window: its work run by a click, then by Alt and the button's letter typed where
// the window has the keyboard; each time it prints into the preview, and the button reads as it
// was made once its work is over.
void pressTwice(QWidget* form, const AtWorkRow& row, ui::ScriptedPrompt& prompt)
{
    QTimer::singleShot(0, form, [form, &row, &prompt] {
        settle();
        if (row.ready)
            row.ready(form);
        auto* button = child<QAbstractButton>(form, QString::fromLatin1(row.button));
        if (!button)
            return;
        const QString made = button->text();
        const qsizetype amp = made.indexOf(u'&');
        check(amp >= 0 && amp + 1 < made.size(), QString::fromLatin1(row.button) + u" has a letter: "_s + made);
        if (amp < 0 || amp + 1 >= made.size())
            return;
        const QColor madeColour = button->palette().color(QPalette::ButtonText);
        auto printed = std::make_shared<int>(0);
        auto atWork = std::make_shared<QString>();
        const auto printedAs = [&row, button, printed, atWork](int press) {
            printPreviewTo(outPath(QString::fromLatin1(row.name) + QString::number(press) + u".pdf"_s),
                           [button, printed, atWork] {
                               ++*printed;
                               *atWork = button->text();
                           });
        };
        const auto putBack = [&row, button, made, madeColour, atWork](const QString& how) {
            check(!atWork->isEmpty() && *atWork != made,
                  how + u": "_s + QString::fromLatin1(row.button) + u" said it was at work: "_s + *atWork);
            check(button->text() == made, how + u": "_s + QString::fromLatin1(row.button) + u" reads "_s + button->text()
                                              + u" again, not "_s + made);
            check(button->palette().color(QPalette::ButtonText) == madeColour,
                  how + u": "_s + QString::fromLatin1(row.button) + u" has its own colour again"_s);
        };
        prompt.clear();
        printedAs(1);
        click(form, QString::fromLatin1(row.button));
        check(*printed == 1, u"a click printed"_s);
        putBack(u"after a click"_s);
        printedAs(2);
        check(waitUntil([form] { return QApplication::focusWidget() && QApplication::focusWidget()->window() == form; }),
              form->objectName() + u" has the keyboard back after the preview"_s);
        atWork->clear();
        strike(Stroke{made.at(amp + 1).toLower().toLatin1(), Qt::Key_unknown, Qt::AltModifier});
        check(waitUntil([printed, button, made] { return *printed == 2 && button->text() == made; }),
              u"Alt+"_s + made.at(amp + 1).toUpper() + u" pressed "_s + QString::fromLatin1(row.button) + u" again"_s);
        putBack(u"after its letter"_s);
        check(prompt.texts().isEmpty(), form->objectName() + u" said: "_s + prompt.texts().join(u'|'));
        click(form, QString::fromLatin1(row.close));
    });
}

// The walk of the row named by E2E_AT_WORK.
const WalkRegistration atWorkWalks{
    {u"buttonatwork"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         const AtWorkRow* row = atWorkRow(env("E2E_AT_WORK"));
         check(row != nullptr, u"a row of the table is named: "_s + env("E2E_AT_WORK"));
         if (row)
             row->wayIn(window, [row, &prompt](QWidget* form) { pressTwice(form, *row, prompt); });
     }},
};

// A meet with a piece of work for every one of those buttons: the men's 100 m seeded in one heat
// and the scored final of the men's 200 m, both in the Friday session; a record of the 200 m; the
// women's cross-country race of event 5, ranked and timed in chute 1.
void meetWithEveryWork(const QString& path)
{
    addScoredFinal(path);
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    file.execute(u"UPDATE Meet SET check_times = 0"_s);
    const qint64 dash = addEvent(file, {{"Auto_seed", true}});
    for (int lane : {1, 2})
        addEntrant(file, dash, lane == 1 ? u"Dunn"_s : u"Eads"_s, {{"Fin_heat", 1}, {"Fin_lane", lane}},
                   {{"Ath_Sex", "M"}, {"Comp_no", 10 + lane}});
    const qint64 furlong = file.selectFirst(u"SELECT Event_ptr FROM Event WHERE Event_no = 4"_s)->toLong(u"Event_ptr"_s);
    const qint64 riverside = file.selectFirst(u"SELECT Team_no FROM Team WHERE Team_name = 'Riverside'"_s)->toLong(u"Team_no"_s);
    const qint64 tag = addMeetRow(file, u"RecordTags"_s, {{"tag_name", "Meet"}, {"tag_order", 1}, {"tag_flag", "*"}});
    addMeetRow(file, u"RecordsbyEvent"_s,
               {{"tag_ptr", tag}, {"tag_gender", "M"}, {"event_ptr", furlong}, {"low_age", 0}, {"high_Age", 109},
                {"Div_abbr", "  "}, {"Record_Time", 21.5}, {"Record_course", "M"}, {"Record_year", 2019},
                {"Record_month", 6}, {"Record_day", 14}, {"Record_Holder", "Ray Ives"}, {"Record_Holderteam", "Riverside"},
                {"Relay_Names", " "}, {"hide_me", false}});
    const qint64 friday = addMeetRow(file, u"Session"_s, {{"Sess_day", 1}, {"Sess_no", 1}, {"Sess_name", "Friday"}});
    addMeetRow(file, u"Sessitem"_s, {{"Sess_ptr", friday}, {"Event_ptr", dash}, {"Sess_rnd", "F"}, {"Sess_order", 1}});
    addMeetRow(file, u"Sessitem"_s, {{"Sess_ptr", friday}, {"Event_ptr", furlong}, {"Sess_rnd", "F"}, {"Sess_order", 2}});
    const qint64 race = addEvent(file, {{"Event_no", 5}, {"Event_sex", "F"}, {"Event_gender", "F"}, {"Event_stroke", "C"},
                                        {"Event_dist", 5000.0}, {"Event_Type", "C"}, {"Event_stat", "U"},
                                        {"Num_prelanes", 10}});
    int rank = 0;
    for (const char* last : {"Fox", "Gill", "Hart"}) {
        ++rank;
        const qint64 athNo = addMeetRow(file, u"Athlete"_s, {{"Last_name", last}, {"First_name", "Ann"}, {"Ath_Sex", "F"},
                                                           {"Comp_no", 30 + rank}, {"Team_no", riverside}});
        addMeetRow(file, u"Entry"_s, {{"Event_ptr", race}, {"Ath_no", athNo}});
        addMeetRow(file, u"CCrank"_s, {{"Event_ptr", race}, {"Ath_no", athNo}, {"Ath_sex", "F"}, {"Team_no", riverside},
                                      {"Chute_no", 1}, {"Chute_rank", rank}});
        addMeetRow(file, u"CCtime"_s, {{"Event_ptr", race}, {"Ath_no", 0}, {"Chute_no", 1}, {"Chute_rank", rank},
                                      {"Fin_Time", 1100.0 + rank}});
    }
}

void PrintTo(const AtWorkRow& row, std::ostream* os) { *os << row.name; }

class ButtonAtWork : public EndToEnd, public ::testing::WithParamInterface<AtWorkRow> {};

TEST_P(ButtonAtWork, ReadsAsItWasMadeAfterEachWorkAndItsLetterPressesItAgain)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    meetWithEveryWork(meet());
    environment.insert(u"E2E_AT_WORK"_s, QString::fromLatin1(GetParam().name));
    ASSERT_TRUE(run(u"buttonatwork"_s, monthFirst));
    for (int press : {1, 2}) {
        const QString pdf = QDir(out()).filePath(QString::fromLatin1(GetParam().name) + QString::number(press) + u".pdf"_s);
        EXPECT_TRUE(QFileInfo(pdf).size() > 0) << pdf.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryButton, ButtonAtWork, ::testing::ValuesIn(atWorkRows()),
                         [](const ::testing::TestParamInfo<AtWorkRow>& info) { return std::string(info.param.name); });

// Every file of the program that puts a button to work (the one way of it, ButtonAtWork) is a row
// of the table, and every row's file does: a new button joins the table or fails here.
class AtWorkSources : public FolderTest {};

TEST_F(AtWorkSources, EveryButtonPutToWorkIsInTheTable)
{
    const QDir src(QDir(fixturesDir()).filePath(u"../../src"_s));
    QSet<QString> atWork;
    QDirIterator it(src.path(), {u"*.cpp"_s}, QDir::Files, QDirIterator::Subdirectories);
    const QRegularExpression use(uR"(\b(?:ButtonAtWork\s+\w+\s*\(|showAtWork\s*\())"_s);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = src.relativeFilePath(path);
        QFile file(path);
        if (name.startsWith(u"platform/ui/screens/ButtonAtWork"_s) || !file.open(QIODevice::ReadOnly))
            continue;
        if (use.match(QString::fromUtf8(file.readAll())).hasMatch())
            atWork.insert(name);
    }
    ASSERT_FALSE(atWork.isEmpty());
    QSet<QString> rows;
    for (const AtWorkRow& row : atWorkRows())
        rows.insert(QString::fromLatin1(row.source));
    QStringList missing(atWork.cbegin(), atWork.cend());
    missing.removeIf([&rows](const QString& file) { return rows.contains(file); });
    QStringList stale(rows.cbegin(), rows.cend());
    stale.removeIf([&atWork](const QString& file) { return atWork.contains(file); });
    missing.sort();
    stale.sort();
    EXPECT_TRUE(missing.isEmpty()) << "buttons put to work the table lacks, in: " << missing.join(u", "_s).toStdString();
    EXPECT_TRUE(stale.isEmpty()) << "rows whose source puts no button to work: " << stale.join(u", "_s).toStdString();
}

} // namespace
} // namespace velmora::test
