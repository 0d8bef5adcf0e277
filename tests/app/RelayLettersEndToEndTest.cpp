// Relays of a team with a long name in every output that names them: each printout, label,
// page, file and scoreboard names the team by the first of its name, short name and abbreviation
// that fits whole with the letter, or prints the letter in a column or field of its own, so that
// relay A is always told from relay B. The outputs are enumerated from the program: every shipped
// template that prints relays and every source file that reads a relay's letter must have its
// outputs read back here (or say why it has none), else the last test fails.
#include "ScoreboardEndToEnd.h"

#include "labels/MailRegLabels.h"
#include "labels/screens/LabelScreen.h"
#include "platform/files/Folders.h"
#include "platform/zip/Zip.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <set>
#include <span>

namespace velmora::test {
namespace {

void tick(QWidget* form, const QString& name, bool on)
{
    if (auto* box = child<QAbstractButton>(form, name); box && box->isChecked() != on)
        box->click();
}

// How an output names a relay.
enum class Naming {
    // Its heading line: the first of the team's names that fits whole with " - '<letter>'".
    Heading,
    // A line of the team's name, whole or cut, and the letter in a column of its own.
    LetterColumn,
    // One athlete a page, under the athlete's team: the relay of each leg by its event and letter.
    LegsUnderTeam,
    // The team's name, " - " and the letter, quoted or not (labels, entry lists, lap sheets).
    AfterDash,
    // The team's name and, in parentheses, its abbreviation with the quoted letter, or the
    // abbreviation with the quoted letter alone (registration labels, the exceptions report).
    Quoted,
    // The team's name and the letter after it, the text flowing on over its line breaks.
    NameThenLetter,
    // The team's name and the letter after it on its line, or under its start on the next line
    // (a column that wraps).
    NameOverLetter,
    // Under the team's heading, the letter before the relay's event (a declaration form).
    LetterBeforeEventUnderTeam,
    // An interchange file's relay record: its team's code and its letter, under its team's record.
    InterchangeRecord,
    // A photo-finish start list: the team, and the abbreviation with the letter as affiliation.
    TimerAffiliation,
    // A scoreboard's name column: the relay's name with its letter.
    OnBoard,
};

// One printout of a report screen: the template it prints, its PDF, how it names a relay, and the
// options that choose it (set on the screen as the official does).
struct Printout {
    const char* templateName;
    const char* pdf;
    Naming naming;
    std::function<void(QWidget*)> options;
};

// A screen of the Reports menu and the printouts made from it, each from a fresh open.
struct Screen {
    const char* menuName;
    const char* screenName;
    const char* run;
    const char* leave;
    std::vector<Printout> printouts;
};

std::function<void(QWidget*)> summary(int layout, bool onePerPage, int reportType)
{
    return [=](QWidget* form) {
        click(form, u"optReportType"_s + QString::number(reportType));
        click(form, u"optTeamorAth"_s + QString::number(layout));
        click(form, u"optSwimRel1"_s);
        tick(form, u"chkRost0"_s, onePerPage);
    };
}

std::function<void(QWidget*)> roster(const char* layout, bool byTeam)
{
    return [=](QWidget* form) {
        click(form, u"optSwimRel3"_s);
        click(form, QString::fromLatin1(layout));
        tick(form, u"chkRost4"_s, byTeam);
    };
}

std::function<void(QWidget*)> entries(int layout, int description, int startTimes)
{
    return [=](QWidget* form) {
        click(form, u"optSwimRel1"_s);
        click(form, u"optTeamorAth"_s + QString::number(layout));
        click(form, u"optEvtDesc"_s + QString::number(description));
        click(form, u"optStartTime"_s + QString::number(startTimes));
    };
}

std::function<void(QWidget*)> program(const char* column, bool competitorNo, bool lineForResults)
{
    return [=](QWidget* form) {
        click(form, u"cmdSelectAll"_s);
        tick(form, u"chkPref5"_s, lineForResults);
        tick(form, u"chkPref6"_s, competitorNo);
        click(form, QString::fromLatin1(column));
    };
}

std::function<void(QWidget*)> results(const char* column, bool records)
{
    return [=](QWidget* form) {
        click(form, u"cmdSelectAll"_s);
        click(form, QString::fromLatin1(column));
        tick(form, u"chkPref1"_s, records);
    };
}

// The printouts on letter paper with the meet's plain settings.
std::vector<Screen> letterScreens()
{
    return {
        {"mnuRptMeetSummary", "frmRptMeetSummary", "cmdOk", "cmdCancel",
         {{"zorvmeetsummarybyteam", "summary-team.pdf", Naming::Heading, summary(0, false, 0)},
          {"zorvmeetsummarybyathlete", "summary-athlete.pdf", Naming::Heading, summary(1, false, 0)},
          {"zorvmeetsummary1xathlete", "summary-onepage.pdf", Naming::LegsUnderTeam, summary(1, true, 0)},
          {"zorvmeetsummaryrecbreak", "summary-records.pdf", Naming::Heading, summary(1, false, 3)}}},
        {"mnuRptAthlete", "frmRptAth", "cmdOk", "cmdCancel",
         {{"zorvalpharostbasic1col", "roster-basic.pdf", Naming::Heading, roster("optBasic1", false)},
          {"zorvalpharostbasic2col", "roster-2col.pdf", Naming::Heading, roster("optBasic2", false)},
          {"zorvalpharostdetailed", "roster-detailed.pdf", Naming::Heading, roster("optBasic3", false)},
          {"zorvteamrostbasic1col", "teamroster-basic.pdf", Naming::Heading, roster("optBasic1", true)},
          {"zorvteamrostbasic2col", "teamroster-2col.pdf", Naming::Heading, roster("optBasic2", true)},
          {"zorvteamrostdetailed", "teamroster-detailed.pdf", Naming::Heading, roster("optBasic3", true)}}},
        {"mnuRptEntries", "frmRptEntries", "cmdOk", "cmdCancel",
         {{"zorvteamentryfull", "entries-team.pdf", Naming::Heading, entries(0, 0, 2)},
          {"zorvteamentryfullstarttimes", "entries-team-times.pdf", Naming::Heading, entries(0, 0, 0)},
          {"zorvteamentryspread", "entries-team-spread.pdf", Naming::Heading, entries(0, 1, 2)},
          {"zorventryfull", "entries-athlete.pdf", Naming::Heading, entries(1, 0, 2)},
          {"zorventryfullstarttimes", "entries-athlete-times.pdf", Naming::Heading, entries(1, 0, 0)},
          {"zorventryspread", "entries-athlete-spread.pdf", Naming::Heading, entries(1, 1, 2)}}},
        {"mnuRptMeetProgram", "frmRptMeetProg", "cmdCreateReport", "cmdClose",
         {{"zorvheatsheet1col", "heats-single.pdf", Naming::LetterColumn, program("optColumn0", false, true)},
          {"zorvheatsheet1colcompno", "heats-compno.pdf", Naming::LetterColumn, program("optColumn0", true, true)},
          {"zorvheatsheet2col", "heats-double.pdf", Naming::LetterColumn, program("optColumn1", false, false)},
          {"zorvheatsheet3col", "heats-triple.pdf", Naming::LetterColumn, program("optColumn2", false, false)}}},
        {"mnuRptPsychSheet", "frmRptMeetProg", "cmdCreateReport", "cmdClose",
         {{"zorvheatsheet1colnotes", "perflist-notes.pdf", Naming::LetterColumn,
           [](QWidget* form) {
               program("optColumn0", false, false)(form);
               click(form, u"optStdorUnConv2"_s);
           }}}},
        {"mnuRptFinishLineSheets", "frmRptMeetProg", "cmdCreateReport", "cmdClose",
         {{"zorvfinishlinesheet", "finish-seeds.pdf", Naming::LetterColumn,
           [](QWidget* form) {
               click(form, u"cmdSelectAll"_s);
               tick(form, u"chkPref4"_s, true);
           }},
          {"zorvfinishlinesheetnoseed", "finish-noseeds.pdf", Naming::LetterColumn,
           [](QWidget* form) {
               click(form, u"cmdSelectAll"_s);
               tick(form, u"chkPref4"_s, false);
           }}}},
        {"mnuRptResults", "frmRptResults", "cmdCreateReport", "cmdClose",
         {{"zorvresults1col", "results-single.pdf", Naming::LetterColumn, results("optColumn6", true)},
          {"zorvresults1colnorecords", "results-norecords.pdf", Naming::LetterColumn, results("optColumn6", false)},
          {"zorvresults2col", "results-double.pdf", Naming::LetterColumn, results("optColumn1", false)},
          {"zorvresults3col", "results-triple.pdf", Naming::LetterColumn, results("optColumn2", false)}}},
    };
}

// The printouts on A4 paper of a meet that shows hometowns with teams and seeds by random
// selection.
std::vector<Screen> a4Screens()
{
    return {
        {"mnuRptMeetProgram", "frmRptMeetProg", "cmdCreateReport", "cmdClose",
         {{"zorvheatsheet1colcompnohometown", "heats-hometown.pdf", Naming::LetterColumn, program("optColumn0", false, false)},
          {"zorvheatsheet1colspecial", "heats-special.pdf", Naming::LetterColumn, program("optColumn0", false, true)},
          {"zorvheatsheet3cola4", "heats-triple-a4.pdf", Naming::LetterColumn, program("optColumn2", false, false)}}},
        {"mnuRptResults", "frmRptResults", "cmdCreateReport", "cmdClose",
         {{"zorvresults3cola4", "results-triple-a4.pdf", Naming::LetterColumn, results("optColumn2", false)}}},
    };
}

// The run screen's own printout: the relay's results list (List), in one column.
const Printout runScreenList{"zorvresults1colplain", "run-list.pdf", Naming::LetterColumn, {}};

void printScreens(shell::frmVelmora& window, ui::ScriptedPrompt& prompt, const std::vector<Screen>& screens)
{
    for (const Screen& screen : screens)
        for (const Printout& printout : screen.printouts)
            printFromPreview(window, prompt, QString::fromLatin1(screen.menuName), QString::fromLatin1(screen.screenName),
                             QString::fromLatin1(printout.pdf), QString::fromLatin1(screen.run),
                             QString::fromLatin1(screen.leave), printout.options);
}

const WalkRegistration relayLetterWalks{
    {u"relayoutputs"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmRun"_s, [&prompt](QWidget* run) {
             QTimer::singleShot(0, run, [run, &prompt] {
                 printPreviewTo(outPath(QString::fromLatin1(runScreenList.pdf)));
                 click(run, u"cmdList"_s);
                 settle();
                 check(prompt.texts().filter(u"Error"_s).isEmpty(), u"the run screen said: "_s + prompt.texts().join(u'|'));
                 prompt.clear();
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
         printScreens(window, prompt, letterScreens());
     }},
    {u"relayoutputs-a4"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) { printScreens(window, prompt, a4Screens()); }},
};


struct Team {
    const char* name;
    const char* shortName; // none when empty
    const char* abbr;
};
// Two names of the full 30 characters, one with a short name and one without (its abbreviation
// stands in), and a name that fits whole.
const Team teams[] = {{"Hawthorne Harriers Running Clu", "Hawthorne Ha", "HHRC"},
                      {"Westbrook Maplewood Track Club", "", "WMTC"},
                      {"Owls", "Owls", "OWL"}};

// The men's 4x100 m relay, scored, in lanes, with relays A and B of each team, a final time, a
// place and a runner on each, and a meet record they all broke.
void addRelays(const QString& path)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    db::Transaction transaction(file);
    const qint64 relay = addEvent(file, {{"Event_no", 9}, {"Ind_rel", "R"}, {"Event_dist", 400.0}, {"Relay_size", 4},
                                         {"Num_prelanes", 8}, {"Score_event", true}});
    int runner = 0;
    for (const Team& t : teams) {
        QVariantMap names{{"Team_name", t.name}, {"Team_abbr", t.abbr}};
        if (*t.shortName)
            names.insert(u"Team_short"_s, t.shortName);
        const qint64 team = addMeetRow(file, u"Team"_s, names);
        for (const char* letter : {"A", "B"}) {
            ++runner;
            const qint64 relayNo = addMeetRow(file, u"Relay"_s, {{"Event_ptr", relay}, {"Team_no", team}, {"Team_ltr", letter},
                                                                 {"ConvSeed_time", 45.0}, {"Fin_Time", 44.0 + runner},
                                                                 {"Fin_place", runner}, {"Fin_heat", 1}, {"Fin_lane", runner}});
            const qint64 athlete = addMeetRow(file, u"Athlete"_s, {{"Last_name", u"Runner%1"_s.arg(runner)},
                                                                   {"First_name", "Pat"}, {"Ath_Sex", "M"}, {"Team_no", team}});
            addMeetRow(file, u"RelayNames"_s, {{"Event_ptr", relay}, {"Relay_no", relayNo}, {"Ath_no", athlete},
                                                {"Pos_no", 1}, {"Event_round", "F"}});
        }
    }
    const qint64 tag = addMeetRow(file, u"RecordTags"_s, {{"tag_order", 1}, {"tag_name", "Meet"}, {"tag_flag", "*"}});
    addMeetRow(file, u"RecordsbyEvent"_s, {{"tag_ptr", tag}, {"event_ptr", relay}, {"low_age", 0}, {"high_Age", 109},
                                           {"tag_gender", "M"}, {"Record_Time", 51.0}, {"Record_course", "M"},
                                           {"Record_Holder", "Old Owls"}});
    transaction.commit();
}

// The team's names, whole, as patterns.
QStringList namePatterns(const Team& team)
{
    QStringList names{QRegularExpression::escape(QString::fromLatin1(team.name)),
                      QRegularExpression::escape(QString::fromLatin1(team.abbr))};
    if (*team.shortName)
        names << QRegularExpression::escape(QString::fromLatin1(team.shortName));
    return names;
}

// The start of the team's name cut short with an ellipsis.
QString cutNamePattern(const Team& team)
{
    return QRegularExpression::escape(QString::fromLatin1(team.name).left(9)) + u"[^\n…]*…"_s;
}

bool anyLine(const QStringList& lines, const QRegularExpression& pattern)
{
    return std::any_of(lines.begin(), lines.end(), [&](const QString& line) { return pattern.match(line).hasMatch(); });
}

// ---------------------------------------------------------------- labels, pages, files and boards

// The printouts and files below are made of a meet whose relay runs 4x800 m (lap-counter sheets
// are for such races) in a session (the exceptions report checks the relays of its sessions).

// A label stock of a label screen and the template it prints on.
struct LabelPrintout {
    int stock;
    const char* templateName;
    const char* pdf;
};

// Award labels (one a relay: one runner's name asked for).
const LabelPrintout awardLabels[] = {{0, "zorvlabelaward3x10", "award-3x10.pdf"},
                                     {1, "zorvlabelaward2x10", "award-2x10.pdf"},
                                     {2, "zorvlabelawarda4", "award-a4.pdf"},
                                     {5, "zorvlabelawarda4aus", "award-a4aus.pdf"},
                                     {4, "zorvlabelawarddot1x35", "award-dot1x35.pdf"},
                                     {10, "zorvlabelawarddot1x", "award-dot1x.pdf"}};
// Entry cards and tag labels, on the card stocks and on the award label stocks.
const LabelPrintout entryCards[] = {{3, "zorvlabelentry3x5", "cards-3x5.pdf"},
                                    {8, "zorvlabelentry3x8", "cards-3x8.pdf"},
                                    {9, "zorvlabelawarda4aus2x2", "cards-a4aus2x2.pdf"},
                                    {7, "zorvlabelentrydot3x5", "cards-dot3x5.pdf"},
                                    {6, "zorvlabelentrydot3x8", "cards-dot3x8.pdf"},
                                    {0, "zorvlabelaward3x10", "cards-3x10.pdf"},
                                    {1, "zorvlabelaward2x10", "cards-2x10.pdf"},
                                    {2, "zorvlabelawarda4", "cards-a4.pdf"},
                                    {5, "zorvlabelawarda4aus", "cards-a4aus.pdf"},
                                    {4, "zorvlabelawarddot1x35", "cards-dot1x35.pdf"},
                                    {10, "zorvlabelawarddot1x", "cards-dot1x.pdf"}};
// Relay registration labels, with each relay's heat and lane.
const LabelPrintout relayLabels[] = {{0, "zorvlabelaward3x10", "relaylabels-3x10.pdf"},
                                     {1, "zorvlabelaward2x10", "relaylabels-2x10.pdf"},
                                     {2, "zorvlabelaward2x7", "relaylabels-2x7.pdf"},
                                     {3, "zorvlabelaward2x5", "relaylabels-2x5.pdf"},
                                     {4, "zorvlabelaward2x3", "relaylabels-2x3.pdf"},
                                     {5, "zorvlabelawarda4", "relaylabels-a4.pdf"},
                                     {6, "zorvlabelawarda4aus", "relaylabels-a4aus.pdf"},
                                     {7, "zorvlabelawarddot1x", "relaylabels-dot1x.pdf"}};

// The label templates on which no relay is printed: competitor-number labels and athlete and
// team registration labels.
const char* const labelsOfNoRelay[] = {"zorvlabelcompno2x10", "zorvlabelcompno3x10", "zorvlabelcompnoa4",
                                       "zorvlabelcompnoa4aus", "zorvlabelcompnodot1x", "zorvlabelreg2x10",
                                       "zorvlabelreg3x10", "zorvlabelrega4", "zorvlabelrega4aus",
                                       "zorvlabelregdot1x"};

// On the award label or entry card screen: every round ticked, the stock chosen, every relay
// place taken and one runner's name asked for, then Create Labels into `pdf`.
void createLabels(QWidget* form, ui::ScriptedPrompt& prompt, const LabelPrintout& labels)
{
    auto* screen = qobject_cast<labels::LabelScreen*>(form);
    check(screen != nullptr, u"a label screen opened"_s);
    if (!screen)
        return;
    click(form, u"cmdSelectAll"_s);
    click(form, u"optLabelType"_s + QString::number(labels.stock));
    if (auto* places = child<QLineEdit>(form, u"txtTopHowManyRel"_s); places && places->isVisible())
        type(form, u"txtTopHowManyRel"_s, u"8"_s);
    type(form, u"txtNumRelNames"_s, u"1"_s);
    screen->pdfFile = outPath(QString::fromLatin1(labels.pdf));
    click(form, u"cmdCreateReport"_s);
    check(prompt.texts().isEmpty(), QString::fromLatin1(labels.pdf) + u" said: "_s + prompt.texts().join(u'|'));
    prompt.clear();
}

// A label screen of the Labels menu, where `work` makes its labels once it shows.
void onLabelScreen(shell::frmVelmora& window, const char* command, const char* screen, std::function<void(QWidget*)> work)
{
    expect(QString::fromLatin1(screen), [work](QWidget* form) { QTimer::singleShot(0, form, [form, work] { work(form); }); });
    menu(window, QString::fromLatin1(command));
}

// A page or text file saved by a report screen: the one thing said is where it went.
void expectSavedOnly(ui::ScriptedPrompt& prompt, const QString& what)
{
    check(prompt.texts().size() == 1 && prompt.texts().first().contains(u"successfully copied to"_s),
          what + u" said: "_s + prompt.texts().join(u'|'));
    prompt.clear();
}

const WalkRegistration relayFileWalks{
    {u"relaylabels"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         onLabelScreen(window, "mnuLabelAward", "frmLabelAward", [&prompt](QWidget* form) {
             for (const LabelPrintout& labels : awardLabels)
                 createLabels(form, prompt, labels);
             click(form, u"cmdClose"_s);
         });
         onLabelScreen(window, "mnuLabelDeck", "frmLabelAward", [&prompt](QWidget* form) {
             for (const LabelPrintout& cards : entryCards)
                 createLabels(form, prompt, cards);
             click(form, u"cmdClose"_s);
         });
         onLabelScreen(window, "mnuLabelMailing", "frmMailRegLabels", [&prompt](QWidget* form) {
             auto* screen = qobject_cast<labels::LabelScreen*>(form);
             click(form, u"optAthReport"_s + QString::number(labels::RelayRegistration));
             tick(form, u"chkLabel"_s + QString::number(labels::IncludeHeatLane), true);
             for (const LabelPrintout& labels : relayLabels) {
                 click(form, u"optLabelType"_s + QString::number(labels.stock));
                 if (screen)
                     screen->pdfFile = outPath(QString::fromLatin1(labels.pdf));
                 click(form, u"cmdOk"_s);
                 check(prompt.texts().isEmpty(), QString::fromLatin1(labels.pdf) + u" said: "_s + prompt.texts().join(u'|'));
                 prompt.clear();
             }
             click(form, u"cmdCancel"_s);
         });
     }},
    {u"relaypages"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         // The run screen's page of the round, as the live site gets it (Ctrl+N saves it).
         expect(u"frmRun"_s, [](QWidget* run) {
             chooseFile(outPath(u"Results-relay.htm"_s));
             QTimer::singleShot(0, run, [run] {
                 QTest::keyClick(run, Qt::Key_N, Qt::ControlModifier);
                 closeRun(run);
             });
         });
         menu(window, u"mnuRun"_s);
         expectSavedOnly(prompt, u"the run screen's page"_s);
         // Reports, Results: the masters news, the flat HTML page and the AP News text.
         expect(u"frmRptResults"_s, [&prompt](QWidget* form) {
             clickGridCell(child<QTableView>(form, u"TDBGridEvt"_s), 0, 4);
             QTimer::singleShot(0, form, [form, &prompt] { printMastersAndSaveResultsFiles(form, prompt, u"masters.pdf"_s, true); });
         });
         menu(window, u"mnuRptResults"_s);
         prompt.clear();
         expect(u"frmRptMeetProg"_s, [&prompt](QWidget* form) {
             click(form, u"cmdSelectAll"_s);
             click(form, u"optColumn3"_s);
             chooseFile(outPath(u"MeetProg.htm"_s));
             QTimer::singleShot(0, form, [form, &prompt] {
                 click(form, u"cmdCreateReport"_s);
                 expectSavedOnly(prompt, u"the meet program page"_s);
                 click(form, u"cmdClose"_s);
             });
         });
         menu(window, u"mnuRptMeetProgram"_s);
         // Entry lists by team and by athlete, and the declaration form, as flat HTML.
         const struct {
             int layout;
             int form;
             const char* page;
         } entryPages[] = {{0, 0, "EntryList-team.htm"}, {1, 0, "EntryList-athlete.htm"}, {0, 1, "DeclarationForm.htm"}};
         for (const auto& [layout, kind, page] : entryPages) {
             expect(u"frmRptEntries"_s, [&prompt, layout, kind, page](QWidget* form) {
                 entries(layout, 0, 2)(form);
                 click(form, u"optFormatType"_s + QString::number(kind));
                 tick(form, u"chkRost11"_s, true);
                 chooseFile(outPath(QString::fromLatin1(page)));
                 QTimer::singleShot(0, form, [form, &prompt, page] {
                     click(form, u"cmdOk"_s);
                     expectSavedOnly(prompt, QString::fromLatin1(page));
                     click(form, u"cmdCancel"_s);
                 });
             });
             menu(window, u"mnuRptEntries"_s);
         }
         printFromPreview(window, prompt, u"mnuRptLapTimer"_s, u"frmRptMeetProg"_s, u"lapsheets.pdf"_s,
                          u"cmdCreateReport"_s, u"cmdClose"_s, [](QWidget* form) { click(form, u"cmdSelectAll"_s); });
         // Reports, Exceptions: the relays of the session whose legs are not all named.
         expect(u"frmRptExceptions"_s, [&prompt](QWidget* form) {
             click(form, u"cmdSelectAll"_s);
             click(form, u"optReportType6"_s);
             printPreviewTo(outPath(u"exceptions.pdf"_s));
             QTimer::singleShot(0, form, [form, &prompt] {
                 click(form, u"cmdOk"_s);
                 check(prompt.texts().isEmpty(), u"the relay check said: "_s + prompt.texts().join(u'|'));
                 click(form, u"cmdCancel"_s);
             });
         });
         menu(window, u"mnuRptExceptions"_s);
         // A club's semicolon file of relays A and B for an event the meet does not hold: the
         // import's exceptions report lists both.
         chooseFile(QDir::home().filePath(u"club/relays.txt"_s));
         printPreviewTo(outPath(u"importexceptions.pdf"_s));
         prompt.queueAnswer(ui::Answer::Yes);
         prompt.queueAnswer(ui::Answer::Yes);
         menu(window, u"mnuImpSemiColon"_s);
         check(prompt.texts().contains(u"There were exceptions during the import.\rThe Exceptions Report will be created now."_s),
               u"the import said: "_s + prompt.texts().join(u'|'));
     }},
    {u"relayexports"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         const auto folder = [](const char* name) {
             const QString path = outPath(QString::fromLatin1(name));
             QDir().mkpath(path);
             return path;
         };
         const auto countsThenCopy = [&](const char* into) {
             expect(u"frmCLImpCnt"_s, [](QWidget* counts) { click(counts, u"cmdOk"_s); });
             chooseFile(folder(into));
         };
         expect(u"frmExportResults"_s, [](QWidget* options) { click(options, u"cmdOk"_s); });
         countsThenCopy("entries");
         menu(window, u"mnuExpEntries"_s);
         expect(u"frmExportResults"_s, [](QWidget* options) { click(options, u"cmdOk"_s); });
         countsThenCopy("club");
         menu(window, u"mnuExpResultsToOQ"_s);
         expect(u"frmExportMergeResults"_s, [](QWidget* chooser) {
             clickGridCell(child<QTableView>(chooser, u"TDBGridEvt"_s), 0, 1);
             click(chooser, u"cmdCreateExport"_s);
         });
         countsThenCopy("merge");
         menu(window, u"mnuExpResultsToVL"_s);
         expect(u"frmExportAdvancers"_s, [](QWidget* dialog) {
             click(dialog, u"cmdSelectAll"_s);
             type(dialog, u"txtTopMany_0"_s, u"8"_s);
             click(dialog, u"cmdCreateExport"_s);
         });
         countsThenCopy("advancers");
         menu(window, u"mnuExpAdvancers"_s);
         check(prompt.texts().filter(u"successful"_s).size() == 4, u"the exports said: "_s + prompt.texts().join(u'|'));
         prompt.clear();
         const QString shared = folder("lynx");
         window.programSettings().FinishTimerKind = u"LYNXF"_s;
         window.programSettings().FinishTimerFolder = shared;
         onRunScreen(window, [&prompt, shared](QWidget* run) {
             expect(u"frmPhotoStartLists"_s, [](QWidget* dialog) {
                 click(dialog, u"chkActivate"_s);
                 click(dialog, u"cmdOk"_s);
             });
             trigger(run, u"mnuIntPhotoStartLists"_s);
             check(prompt.lastText() == u"Schedule and start lists successfully copied to "_s + shared + u"."_s,
                   u"update start lists: "_s + prompt.lastText());
         });
     }},
    // The live site opened from the run screen's Web, then F12: the round's page on the site.
    {u"relaylive"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         onRunScreen(window, [&prompt](QWidget* run) {
             QAction* web = runWeb(run);
             if (!web)
                 return;
             const QStringList opened = openSite(web, prompt, true);
             check(opened.contains(u"Uploading completed."_s), u"Open says: "_s + opened.join(u'|'));
             prompt.clear();
             typeOnRunScreen(run, Qt::Key_F12);
             check(prompt.texts().isEmpty(), u"F12 says: "_s + prompt.texts().join(u'|'));
         });
     }},
    // The run screen's Ctrl+F11: the shown heat's results on the scoreboard.
    {u"relayboard"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         onRunScreen(window, [&prompt](QWidget* run) {
             QTest::keyClick(run, Qt::Key_F11, Qt::ControlModifier);
             waitForPeer();
             check(prompt.texts().isEmpty(), u"the board's page said: "_s + prompt.texts().join(u'|'));
         });
     }},
};


// ---------------------------------------------------------------- reading the relays back

// A file the program wrote, as text: a PDF through pdftotext, any other file as the Windows-1252
// text it holds.
QString outputText(const QString& path)
{
    if (path.endsWith(u".pdf"_s))
        return pdfText(path);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? files::fromWindows1252(file.readAll()) : QString();
}

// One output of the walks: its file under the output folder, how it names a relay and, for a
// printout, the template it prints with.
struct Output {
    QString file;
    Naming naming;
    const char* templateName = nullptr;
    int teams = 3; // the first teams, when the output is of some of them
};

// The outputs of the labels, pages, files and boards below.
std::vector<Output> fileOutputs()
{
    std::vector<Output> outputs;
    for (const LabelPrintout& labels : awardLabels)
        outputs.push_back({QString::fromLatin1(labels.pdf), Naming::AfterDash, labels.templateName});
    for (const LabelPrintout& cards : entryCards)
        outputs.push_back({QString::fromLatin1(cards.pdf), Naming::AfterDash, cards.templateName});
    for (const LabelPrintout& labels : relayLabels)
        outputs.push_back({QString::fromLatin1(labels.pdf), Naming::Quoted, labels.templateName});
    const Output others[] = {
        {u"Results-relay.htm"_s, Naming::LetterColumn},
        {u"Results.htm"_s, Naming::LetterColumn},
        {u"APResults.txt"_s, Naming::NameThenLetter},
        {u"MeetProg.htm"_s, Naming::LetterColumn},
        {u"EntryList-team.htm"_s, Naming::AfterDash},
        {u"EntryList-athlete.htm"_s, Naming::AfterDash},
        {u"DeclarationForm.htm"_s, Naming::LetterBeforeEventUnderTeam},
        {u"lapsheets.pdf"_s, Naming::AfterDash, "zorvlapcountersheet"},
        {u"exceptions.pdf"_s, Naming::Quoted, "zorvexrelayage"},
        // The club's file holds the relays of the first team alone.
        {u"importexceptions.pdf"_s, Naming::NameOverLetter, "zorvexceptions", 1},
        {u"entries/tcl01-01.tcl"_s, Naming::InterchangeRecord},
        {u"club/TCL01-01.tcl"_s, Naming::InterchangeRecord},
        {u"merge/tcl01-01.tcl"_s, Naming::InterchangeRecord},
        {u"advancers/tcl01-01.tcl"_s, Naming::InterchangeRecord},
        {u"lynx/lynx.evt"_s, Naming::TimerAffiliation},
        {u"live-260305F009.htm"_s, Naming::LetterColumn},
        {u"board-GEN.txt"_s, Naming::OnBoard},
        {u"board-DAKM.txt"_s, Naming::OnBoard},
    };
    outputs.insert(outputs.end(), std::begin(others), std::end(others));
    return outputs;
}

// The interchange file's relay records: each relay's record (F1) carries its team's code and
// its letter, under its team's record (C1) of that code and the team's name.
void expectInterchangeRelays(const QStringList& lines, const Team& team, const QString& letter)
{
    const QString code = (QString::fromLatin1(team.abbr) + u"    "_s).left(4);
    QString teamRecord;
    int found = 0;
    for (const QString& line : lines) {
        if (line.startsWith(u"C1"_s))
            teamRecord = line;
        else if (line.startsWith(u"F1"_s + code + letter)) {
            ++found;
            EXPECT_TRUE(teamRecord.startsWith(u"C1"_s + code + QString::fromLatin1(team.name).left(20))) << teamRecord.toStdString();
        }
    }
    EXPECT_EQ(found, 1) << lines.join(u'\n').toStdString();
}

// The photo-finish start list: the relay's line names its team, then its abbreviation and letter
// as its affiliation (",,lane,team,,abbr letter").
void expectTimerRelay(const QStringList& lines, const Team& team, const QString& letter)
{
    const QString affiliation = QString::fromLatin1(team.abbr) + u" "_s + letter;
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
        const QStringList fields = line.split(u',');
        return fields.size() == 6 && fields.at(3) == QString::fromLatin1(team.name) && fields.at(5) == affiliation;
    })) << lines.join(u'\n').toStdString();
}

// Reads each relay of each team back from the output, as the output names it.
void expectEveryRelayNamed(const QString& path, Naming naming, int teamCount = 3)
{
    SCOPED_TRACE(path.toStdString());
    const QString text = outputText(path);
    ASSERT_FALSE(text.trimmed().isEmpty()) << "nothing written";
    const QStringList lines = text.split(QRegularExpression(u"\r?\n"_s));
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    const QString flowing = text.simplified();
    for (const Team& team : std::span(teams).first(std::size_t(teamCount))) {
        const QString names = u"("_s + namePatterns(team).join(u'|') + u")"_s;
        const QString abbr = QRegularExpression::escape(QString::fromLatin1(team.abbr));
        for (const char* l : {"A", "B"}) {
            const QString letter = QString::fromLatin1(l);
            SCOPED_TRACE(std::string(team.name) + " '" + l + "'");
            switch (naming) {
            case Naming::Heading: {
                // One heading for each relay, the team named whole with its letter.
                const QRegularExpression heading(u"^\\s*"_s + names + u" - '"_s + letter + u"'"_s);
                EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                        [&](const QString& line) { return heading.match(line).hasMatch(); }),
                          1)
                    << text.toStdString();
                break;
            }
            case Naming::LetterColumn:
                // The letter stands apart after the name, quoted or not.
                EXPECT_TRUE(anyLine(lines, QRegularExpression(u"(^|\\s)("_s + names + u"|"_s + cutNamePattern(team)
                                                              + u")\\s+'?"_s + letter + u"'?(\\s|$)"_s)))
                    << text.toStdString();
                break;
            case Naming::LegsUnderTeam: {
                const QRegularExpression team(u"(^|\\s)"_s + names + u"(\\s|$)"_s);
                const QRegularExpression leg(u"Relay - '"_s + letter + u"'\\s*$"_s,
                                             QRegularExpression::MultilineOption);
                EXPECT_TRUE(std::any_of(pages.begin(), pages.end(), [&](const QString& page) {
                    return team.match(page).hasMatch() && leg.match(page).hasMatch();
                })) << text.toStdString();
                break;
            }
            case Naming::AfterDash:
                EXPECT_TRUE(anyLine(lines, QRegularExpression(u"(^|\\s)"_s + names + u" - '?"_s + letter + u"'?(\\s|$)"_s)))
                    << text.toStdString();
                break;
            case Naming::Quoted:
                EXPECT_TRUE(anyLine(lines, QRegularExpression(u"(^|\\s)"_s + names + u"( \\("_s + abbr + u")? '"_s
                                                              + letter + u"'"_s)))
                    << text.toStdString();
                break;
            case Naming::NameThenLetter:
                // The letter follows the name, on its line or wrapped onto the next.
                EXPECT_TRUE(QRegularExpression(names + u" '?"_s + letter + u"'?(\\W|$)"_s).match(flowing).hasMatch())
                    << text.toStdString();
                break;
            case Naming::NameOverLetter: {
                const QRegularExpression name(names);
                const QRegularExpression after(u"^\\s+'?"_s + letter + u"'?(\\s|$)"_s);
                const QRegularExpression under(u"^'?"_s + letter + u"'?(\\s|$)"_s);
                bool found = false;
                for (qsizetype i = 0; i < lines.size() && !found; ++i) {
                    const QRegularExpressionMatch m = name.match(lines.at(i));
                    if (!m.hasMatch())
                        continue;
                    found = after.match(lines.at(i).mid(m.capturedEnd())).hasMatch()
                            || (i + 1 < lines.size() && lines.at(i + 1).size() > m.capturedStart()
                                && lines.at(i + 1).left(m.capturedStart()).trimmed().isEmpty()
                                && under.match(lines.at(i + 1).mid(m.capturedStart())).hasMatch());
                }
                EXPECT_TRUE(found) << text.toStdString();
                break;
            }
            case Naming::LetterBeforeEventUnderTeam: {
                // Under the heading of the team's block, a relay line whose event begins with its letter.
                const QRegularExpression heading(u"^\\s*"_s + abbr + u" - "_s + QRegularExpression::escape(QString::fromLatin1(team.name)));
                const QRegularExpression anyHeading(u"^\\s*\\S+ - \\S"_s);
                const QRegularExpression relay(u"\\s"_s + letter + u" 4x800 Meter Relay"_s);
                bool inBlock = false, found = false;
                for (const QString& line : lines) {
                    if (heading.match(line).hasMatch())
                        inBlock = true;
                    else if (anyHeading.match(line).hasMatch() && !line.contains(u"Meter Relay"_s))
                        inBlock = false;
                    found = found || (inBlock && relay.match(line).hasMatch());
                }
                EXPECT_TRUE(found) << text.toStdString();
                break;
            }
            case Naming::InterchangeRecord:
                expectInterchangeRelays(lines, team, letter);
                break;
            case Naming::TimerAffiliation:
                expectTimerRelay(lines, team, letter);
                break;
            case Naming::OnBoard:
                // In the board's name column (right after the place key): a name with " - " and
                // the letter, or the abbreviation with the letter alone where none fits.
                EXPECT_TRUE(QRegularExpression(u"(^|[^A-Za-z])("_s + names + u" - |"_s + abbr + u" )'"_s + letter + u"'"_s)
                                .match(text)
                                .hasMatch())
                    << text.toStdString();
                break;
            }
        }
    }
}

// The men's 4x800 m relay of the teams, in the Friday session, and a club's semicolon file of
// relays for an event the meet does not hold.
void addRelaysInASession(const QString& meetPath, const QString& home)
{
    addRelays(meetPath);
    db::Database file = db::Database::open(meetPath, db::OpenMode::Exclusive);
    file.execute(u"UPDATE Event SET Event_stat = 'S', Event_dist = 3200"_s);
    const qint64 session = addMeetRow(file, u"Session"_s, {{"Sess_no", 1}, {"Sess_name", "Friday"}, {"Sess_day", 1}});
    const auto relay = file.selectFirst(u"SELECT Event_ptr FROM Event"_s);
    addMeetRow(file, u"Sessitem"_s, {{"Sess_ptr", session}, {"Event_ptr", relay->toLong(u"Event_ptr"_s)}, {"Sess_rnd", "F"}});
    QDir(home).mkpath(u"club"_s);
    ASSERT_TRUE(files::writeLines(QDir(home).filePath(u"club/relays.txt"_s),
                                  {u"Club relays"_s, u"R;HHRC;Hawthorne Harriers Running Clu;A;M;;1600;3:30.5;M;0"_s,
                                   u"R;HHRC;Hawthorne Harriers Running Clu;B;M;;1600;3:35.5;M;0"_s}));
}

TEST_F(EndToEnd, EveryPrintoutOfRelaysTellsEachTeamsRelaysApartByTheirLetters)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    addRelays(meet());
    ASSERT_TRUE(run(u"relayoutputs"_s, monthFirst));
    {
        db::Database file = db::Database::open(meet(), db::OpenMode::Exclusive);
        file.execute(u"UPDATE Meet SET show_hometownandteam = 1, random_select = 1"_s);
    }
    usePaper(2);
    ASSERT_TRUE(run(u"relayoutputs-a4"_s, monthFirst));

    std::vector<const Printout*> printouts{&runScreenList};
    const std::vector<Screen> letter = letterScreens();
    const std::vector<Screen> a4 = a4Screens();
    for (const auto* screens : {&letter, &a4})
        for (const Screen& screen : *screens)
            for (const Printout& printout : screen.printouts)
                printouts.push_back(&printout);
    for (const Printout* printout : printouts)
        expectEveryRelayNamed(QDir(out()).filePath(QString::fromLatin1(printout->pdf)), printout->naming);
    // The journals and the rosters cut no name at all.
    for (const char* pdf : {"summary-team.pdf", "summary-athlete.pdf", "roster-detailed.pdf", "roster-basic.pdf"}) {
        const QString text = pdfText(QDir(out()).filePath(QString::fromLatin1(pdf)));
        EXPECT_FALSE(text.contains(u'…')) << pdf << '\n' << text.toStdString();
    }
}


TEST_F(EndToEnd, EveryLabelPageAndFileOfRelaysNamesEachRelayWithItsLetter)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    addRelaysInASession(meet(), home.path());
    ASSERT_TRUE(run(u"relaylabels"_s, monthFirst));
    ASSERT_TRUE(run(u"relaypages"_s, monthFirst));
    ASSERT_TRUE(run(u"relayexports"_s, monthFirst));
    // The club results go zipped.
    ASSERT_TRUE(zip::extractEntry(QDir(out()).filePath(u"club/zTCL001.zip"_s), u"TCL01-01.tcl"_s,
                                  QDir(out()).filePath(u"club/TCL01-01.tcl"_s)));
    for (const Output& output : fileOutputs())
        if (!output.file.startsWith(u"board-"_s) && !output.file.startsWith(u"live-"_s))
            expectEveryRelayNamed(QDir(out()).filePath(output.file), output.naming, output.teams);
    // No label cuts a relay's name.
    for (const Output& output : fileOutputs())
        if (output.file.endsWith(u".pdf"_s) && QString::fromLatin1(output.templateName).startsWith(u"zorvlabel"_s)) {
            const QString text = pdfText(QDir(out()).filePath(output.file));
            EXPECT_FALSE(text.contains(u'…')) << output.file.toStdString() << '\n' << text.toStdString();
        }
}

// The round's page on the live site, as F12 sends it.
TEST_F(LiveSiteEndToEnd, TheLiveSitesPageOfARelayNamesEachRelayWithItsLetter)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    addRelaysInASession(meet(), home.path());
    ASSERT_NO_FATAL_FAILURE(useSite());
    ASSERT_TRUE(runServing(u"relaylive"_s));
    const QByteArray page = server.files.value(u".\\260305F009.htm"_s);
    ASSERT_FALSE(page.isEmpty()) << server.commands.join(u'|').toStdString();
    const QString kept = QDir(out()).filePath(u"live-260305F009.htm"_s);
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(page);
    file.close();
    expectEveryRelayNamed(kept, Naming::LetterColumn);
}

// The heat's results on a generic board (lines of 21 characters) and on a Daktronics matrix
// board, each relay named with its letter.
TEST_F(ScoreboardEndToEnd, AScoreboardNamesEachRelayWithItsLetter)
{
    ASSERT_TRUE(run(u"first"_s, monthFirst));
    addRelaysInASession(meet(), home.path());
    for (const char* kind : {"GEN", "DAKM"}) {
        SCOPED_TRACE(kind);
        QFile::remove(QDir(out()).filePath(u"peer-done"_s));
        board.reset();
        boardOnPort3(true, QString::fromLatin1(kind));
        QProcess program;
        start(program, u"relayboard"_s, monthFirst);
        // Until the last relay's time has come.
        const QByteArray sent = board->receive([](const QByteArray& got) { return got.contains("50.00"); }, 20000);
        const QByteArray text = sent + board->receiveAll(500);
        peerDone();
        ASSERT_TRUE(finish(program, u"relayboard"_s, monthFirst));
        const QString kept = QDir(out()).filePath(u"board-"_s + QString::fromLatin1(kind) + u".txt"_s);
        QFile file(kept);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        expectEveryRelayNamed(kept, Naming::OnBoard);
    }
}

// ---------------------------------------------------------------- every output, from the code

// Every source file of the program that reads a relay's letter, or the name a report row gives a
// relay or an athlete: the outputs of the walks here that it makes, or why it makes none that
// names a relay. A file that comes to read them joins the list by itself and fails below until
// its outputs are walked here (or it is said why it has none).
struct Producer {
    const char* source;
    std::vector<const char*> outputs; // a name ending in "*" stands for every output it begins
    const char* noOutput = nullptr;
};

const Producer producers[] = {
    {"common/DualMeetScores.cpp", {}, "scores a dual meet's relays, found by team and letter"},
    {"common/HeatAssignments.cpp", {}, "seeds relays into heats, found by team and letter"},
    {"common/PerformanceList.cpp", {"perflist-notes.pdf"}},
    {"common/RoundHeats.cpp", {"heats-*", "finish-*", "run-list.pdf"}},
    {"crosscountry/ScoredList.cpp", {}, "the letter of a cross-country runner's scoring team, not a relay's"},
    {"database/schema/MeetSchema.cpp", {}, "the meet's tables"},
    {"devices/GetTimesRows.cpp", {}, "stores a timer's times, finding relays by team and letter"},
    {"devices/TimerFiles.cpp", {"lynx/lynx.evt"}},
    {"devices/scoreboard/DaktronicsScoreboard.cpp", {"board-DAKM.txt"}},
    {"devices/scoreboard/GenericScoreboard.cpp", {"board-GEN.txt"}},
    {"interchange/AdvancersFile.cpp", {"advancers/tcl01-01.tcl"}},
    {"interchange/ClubResultsExport.cpp", {"club/TCL01-01.tcl"}},
    {"interchange/EntriesExport.cpp", {"entries/tcl01-01.tcl"}},
    {"interchange/EntriesImport.cpp", {}, "reads relays from a file"},
    {"interchange/MergeResultsExport.cpp", {"merge/tcl01-01.tcl"}},
    {"interchange/ResultsMerge.cpp", {}, "reads relays' results from a file"},
    {"interchange/SemicolonImport.cpp", {"importexceptions.pdf"}},
    {"interchange/screens/ImportExceptionsReport.cpp", {"importexceptions.pdf"}},
    {"labels/AwardLabelRows.cpp", {"award-*"}},
    {"labels/LabelRun.cpp", {"cards-*"}},
    {"labels/MailRegLabels.cpp", {"relaylabels-*"}},
    {"reports/ApNewsResults.cpp", {"APResults.txt"}},
    {"reports/AthleteRosterReport.cpp", {"roster-*", "teamroster-*"}},
    {"reports/CheckinSheets.cpp", {}, "check-in sheets list athletes only"},
    {"reports/EntriesHtml.cpp", {"EntryList-team.htm", "EntryList-athlete.htm", "DeclarationForm.htm"}},
    {"reports/EntriesReport.cpp", {"entries-*", "EntryList-team.htm", "DeclarationForm.htm"}},
    {"reports/ExceptionsReport.cpp", {"exceptions.pdf"}},
    {"reports/FlatHtmlResults.cpp", {"Results.htm"}},
    {"reports/MastersNews.cpp", {},
     "a masters news line names a relay by its team's abbreviation and its runners, as the publication lays it out"},
    {"reports/MeetProgramHtml.cpp", {"MeetProg.htm"}},
    {"reports/MeetProgramOutputs.cpp", {"lapsheets.pdf"}},
    {"reports/MeetProgramRun.cpp", {"heats-*", "finish-*", "perflist-notes.pdf", "lapsheets.pdf", "MeetProg.htm"}},
    {"reports/MeetSummaryRun.cpp", {"summary-*"}},
    {"reports/ReportTables.cpp", {}, "lays out the report tables the printouts read"},
    {"reports/ResultsReport.cpp", {"results-*", "Results.htm", "APResults.txt"}},
    {"reports/ResultsRowMarks.cpp", {}, "tells whether a results row names anyone"},
    {"reports/ResultsText.cpp", {"run-list.pdf", "Results-relay.htm", "live-260305F009.htm"}},
    {"reports/ScoreSheetFillers.cpp", {}, "blanks a field score sheet's empty rows"},
    {"roster/AthleteEntries.cpp", {}, "an athlete's relays on the athlete screen"},
    {"roster/RelayEntries.cpp", {}, "the relays screen's relays"},
    {"roster/RelayLegStore.cpp", {}, "stores relay legs"},
    {"roster/RelayLegs.cpp", {}, "a relay's legs on the relays screen"},
    {"run/ResultsList.cpp", {"run-list.pdf", "Results-relay.htm", "live-260305F009.htm"}},
    {"run/RoundPlacing.cpp", {}, "places a round's relays"},
    {"run/RunRound.cpp", {}, "the run screen's rows, found by team and letter"},
    {"run/scoring/TeamPlaces.cpp", {}, "the letter of an individual's scoring team, not a relay's"},
    {"seeding/DeclarationsByTeam.cpp", {}, "the declaration pad's relays"},
    {"seeding/EntryCopy.cpp", {}, "copies relays between events"},
    {"seeding/PreviewPlacement.cpp", {}, "the seeding preview's relays"},
    {"seeding/ScratchPad.cpp", {}, "the scratch pad's relays"},
    {"seeding/SeedingRun.cpp", {}, "seeds relays"},
};

// The source files that read a relay's letter or a report row's name.
std::set<QString> sourcesNamingRelays()
{
    const QDir src(QStringLiteral(VELMORA_SOURCE_DIR "/src"));
    const QRegularExpression reads(u"team_ltr|athrel_?name"_s, QRegularExpression::CaseInsensitiveOption);
    std::set<QString> found;
    QDirIterator files(src.path(), {u"*.cpp"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && reads.match(QString::fromUtf8(file.readAll())).hasMatch())
            found.insert(src.relativeFilePath(path));
    }
    return found;
}

// The shipped templates that print relays: those that lay out relay rows and name the
// competitor of each row, every label template, and those that name the competitors of a sheet
// side by side (athrelname_1 on).
std::set<QString> templatesNamingRelays()
{
    const QDir folder = QFileInfo(files::resourceFile(u"reports/zorvadmin.rpt"_s)).absoluteDir();
    std::set<QString> found;
    for (const QString& name : folder.entryList({u"*.rpt"_s}, QDir::Files)) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        bool relayRows = false;
        bool names = false;
        bool labels = false;
        bool sideBySide = false;
        const std::function<void(const QJsonValue&)> walk = [&](const QJsonValue& value) {
            if (value.isArray()) {
                for (const QJsonValue& v : value.toArray())
                    walk(v);
                return;
            }
            if (!value.isObject())
                return;
            const QJsonObject o = value.toObject();
            const QString field = o.value(u"field"_s).toString();
            relayRows = relayRows || (field.endsWith(u".ind_rel"_s) && o.value(u"equals"_s).toString() == u"R"_s);
            names = names || field.endsWith(u".athrel_name"_s);
            sideBySide = sideBySide || field.contains(u".athrelname_"_s);
            const QString table = o.value(u"name"_s).toString();
            labels = labels || table == u"labelaward"_s || table.startsWith(u"labeldeck"_s);
            for (const QJsonValue& v : o)
                walk(v);
        };
        walk(QJsonDocument::fromJson(file.readAll()).object());
        if ((relayRows && names) || labels || sideBySide)
            found.insert(QFileInfo(name).completeBaseName());
    }
    return found;
}

// Every output the walks here read back: its file, and the template it prints with (none for a
// page, file or board).
std::vector<std::pair<QString, QString>> outputsRead()
{
    std::vector<std::pair<QString, QString>> read{
        {QString::fromLatin1(runScreenList.pdf), QString::fromLatin1(runScreenList.templateName)}};
    for (const auto& screens : {letterScreens(), a4Screens()})
        for (const Screen& screen : screens)
            for (const Printout& printout : screen.printouts)
                read.emplace_back(QString::fromLatin1(printout.pdf), QString::fromLatin1(printout.templateName));
    for (const Output& output : fileOutputs())
        read.emplace_back(output.file, QString::fromLatin1(output.templateName));
    return read;
}

TEST(RelayOutputs, EveryOutputThatNamesARelayIsReadBackHere)
{
    // Every template that prints relays is printed by a walk here, or prints no relay.
    std::set<QString> printed(std::begin(labelsOfNoRelay), std::end(labelsOfNoRelay));
    std::set<QString> read;
    for (const auto& [file, templateName] : outputsRead()) {
        read.insert(file);
        printed.insert(templateName);
    }
    for (const QString& name : templatesNamingRelays())
        EXPECT_TRUE(printed.count(name)) << name.toStdString() << " prints relays and no walk here prints it";

    // Every source that names relays is in the table above, and the table names no other.
    const std::set<QString> sources = sourcesNamingRelays();
    ASSERT_FALSE(sources.empty());
    std::set<QString> listed;
    for (const Producer& producer : producers) {
        const QString source = QString::fromLatin1(producer.source);
        listed.insert(source);
        EXPECT_TRUE(sources.count(source)) << producer.source << " no longer names relays: leave it out of the table";
        EXPECT_NE(producer.outputs.empty(), producer.noOutput == nullptr) << producer.source;
        for (const char* output : producer.outputs) {
            const QString name = QString::fromLatin1(output);
            const bool some = name.endsWith(u'*')
                                  ? std::any_of(read.begin(), read.end(),
                                                [&](const QString& file) { return file.startsWith(name.chopped(1)); })
                                  : read.count(name) > 0;
            EXPECT_TRUE(some) << producer.source << ": no walk here reads " << output;
        }
    }
    for (const QString& source : sources)
        EXPECT_TRUE(listed.count(source)) << source.toStdString()
                                          << " names relays: walk its outputs here, or say why it has none";
}

} // namespace
} // namespace velmora::test
