// Relays of a team with a long name on every printout that lays out relays: each names the team
// by the first of its name, short name and abbreviation that fits whole with the letter, or prints
// the letter in a column of its own, so that relay A is always told from relay B. The printouts
// are those of the shipped report templates that print relay rows: a template that does and that
// no walk below prints fails the test.
#include "EndToEndSupport.h"

#include "platform/files/Folders.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <set>

namespace velmora::test {
namespace {

void tick(QWidget* form, const QString& name, bool on)
{
    if (auto* box = child<QAbstractButton>(form, name); box && box->isChecked() != on)
        box->click();
}

// How a printout names a relay.
enum class Naming {
    // Its heading line: the first of the team's names that fits whole with " - '<letter>'".
    Heading,
    // A line of the team's name, whole or cut, and the letter in a column of its own.
    LetterColumn,
    // One athlete a page, under the athlete's team: the relay of each leg by its event and letter.
    LegsUnderTeam,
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

// The shipped templates that lay out relay rows (an item shown for a relay row alone) and name
// the competitor of each row: the printouts that must tell relay A from relay B.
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
            for (const QJsonValue& v : o)
                walk(v);
        };
        walk(QJsonDocument::fromJson(file.readAll()).object());
        if (relayRows && names)
            found.insert(QFileInfo(name).completeBaseName());
    }
    return found;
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

// Reads each relay of each team back from the printout, as the printout names it.
void expectEveryRelayNamed(const QString& pdf, Naming naming)
{
    SCOPED_TRACE(pdf.toStdString());
    const QString text = pdfText(pdf);
    ASSERT_FALSE(text.trimmed().isEmpty()) << "nothing printed";
    const QStringList lines = text.split(u'\n');
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    for (const Team& team : teams) {
        const QString names = u"("_s + namePatterns(team).join(u'|') + u")"_s;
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
            }
        }
    }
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
    std::set<QString> printed;
    for (const Printout* printout : printouts) {
        printed.insert(QString::fromLatin1(printout->templateName));
        expectEveryRelayNamed(QDir(out()).filePath(QString::fromLatin1(printout->pdf)), printout->naming);
    }
    // The journals and the rosters cut no name at all.
    for (const char* pdf : {"summary-team.pdf", "summary-athlete.pdf", "roster-detailed.pdf", "roster-basic.pdf"}) {
        const QString text = pdfText(QDir(out()).filePath(QString::fromLatin1(pdf)));
        EXPECT_FALSE(text.contains(u'…')) << pdf << '\n' << text.toStdString();
    }
    for (const QString& name : templatesNamingRelays())
        EXPECT_TRUE(printed.count(name)) << name.toStdString() << " prints relays and no walk here prints it";
}

} // namespace
} // namespace velmora::test
