// File, Export, Advancers and Advancers for Cross Country as users reach them: the qualifiers of
// the done events written and copied into a chosen folder; the hand selection left with Cancel,
// going on after No and ending the export after Yes; the teams of a cross-country race picked by
// hand with the rest of their roster; a report user's refusal.
#include "EndToEndSupport.h"

#include <QCheckBox>
#include <QLineEdit>

namespace velmora::test {
namespace {

const QString Refusal = u"Exports can only be performed when\rDatabase User is logged-on as Admin, Run, or Clerk."_s;
const QString Question = u"Cancel the export of advancers ?"_s;

void setText(QWidget* dialog, const QString& name, const QString& text)
{
    auto* box = child<QLineEdit>(dialog, name);
    if (!box)
        return;
    box->selectAll();
    QTest::keyClicks(box, text);
}

const QString NotDone = u"One or more of the events selected have not been completed !\r"
                        u"These events will not advance any entries.\r\rProceed ?"_s;

// Export Advancers answered: the dash and the relay ticked, Top How Many, the boxes clicked.
void answerOptions(QWidget* dialog, const QString& topMany, const QStringList& boxes)
{
    auto* grid = child<QTableView>(dialog, u"TDBGridEvt"_s);
    clickGridCell(grid, 0, 1);
    clickGridCell(grid, 1, 1);
    setText(dialog, u"txtTopMany_0"_s, topMany);
    for (const QString& box : boxes)
        click(dialog, box);
    click(dialog, u"cmdCreateExport"_s);
}

const WalkRegistration advancersWalks{
    // Every done event ticked, the top two of each advance; the file copied into the out folder.
    {u"advancers"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmExportAdvancers"_s, [&prompt](QWidget* dialog) {
             check(dialog->windowTitle() == u"Export Advancers"_s, u"caption "_s + dialog->windowTitle());
             auto* grid = child<QTableView>(dialog, u"TDBGridEvt"_s);
             check(grid && grid->model()->rowCount() == 3, u"the track events"_s);
             click(dialog, u"cmdSelectAll"_s);
             setText(dialog, u"txtTopMany_0"_s, u"2"_s);
             click(dialog, u"chkInclRelayNames"_s);
             prompt.queueAnswer(ui::Answer::Yes); // the seeded 800 m is not done: proceed
             click(dialog, u"cmdCreateExport"_s);
         });
         expect(u"frmCLImpCnt"_s, [&window](QWidget* counts) {
             window.menuAction(u"mnuExpAdvancers"_s)->trigger();
             check(QApplication::activeModalWidget() == counts, u"no second export while one runs"_s);
             click(counts, u"cmdOk"_s);
         });
         chooseFile(outPath(QString()));
         menu(window, u"mnuExpAdvancers"_s);
         check(prompt.texts() == QStringList({NotDone, u"Export successful !\r\rtcl01-01.tcl copied to "_s
                                                           + env("VELMORA_E2E_OUT") + u"/"_s}),
               u"the copy said: "_s + prompt.texts().join(u'|'));
         check(!window.state().ImportExportBusy, u"the export ended"_s);
     }},
    // Hand selection: the first event's list left with Cancel and No goes on with the ticks as
    // left; the relay's left with Cancel and Yes ends the export: nothing counted or copied.
    {u"advancershand"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmExportAdvancers"_s,
                [](QWidget* dialog) { answerOptions(dialog, u"1"_s, {u"chkCustomSelect"_s}); });
         expect(u"frmExportAdvancerSelect"_s, [&prompt](QWidget* select) {
             check(select->windowTitle().startsWith(u"1 "_s), u"the dash's list: "_s + select->windowTitle());
             auto* grid = child<QTableView>(select, u"TDBGridAthTM"_s);
             check(grid && grid->model()->rowCount() == 3, u"three placed"_s);
             clickGridCell(grid, 2, 1);
             prompt.queueAnswer(ui::Answer::No);
             click(select, u"cmdCancel"_s);
         });
         expect(u"frmExportAdvancerSelect"_s, [&prompt](QWidget* select) {
             check(select->windowTitle().startsWith(u"2 "_s), u"the relay's list: "_s + select->windowTitle());
             prompt.queueAnswer(ui::Answer::Yes);
             click(select, u"cmdCancel"_s);
         });
         menu(window, u"mnuExpAdvancers"_s);
         check(prompt.texts() == QStringList({Question, Question}), u"asked: "_s + prompt.texts().join(u'|'));
         check(!window.state().ImportExportBusy, u"the export ended"_s);
     }},
    // The same with No, then OK: the dash's first and the third ticked by hand, the relay's first.
    {u"advancershandno"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmExportAdvancers"_s,
                [](QWidget* dialog) { answerOptions(dialog, u"1"_s, {u"chkCustomSelect"_s}); });
         expect(u"frmExportAdvancerSelect"_s, [&prompt](QWidget* select) {
             clickGridCell(child<QTableView>(select, u"TDBGridAthTM"_s), 2, 1);
             prompt.queueAnswer(ui::Answer::No);
             click(select, u"cmdCancel"_s);
         });
         expect(u"frmExportAdvancerSelect"_s, [](QWidget* select) { click(select, u"cmdOk"_s); });
         expect(u"frmCLImpCnt"_s, [](QWidget* counts) { click(counts, u"cmdOk"_s); });
         chooseFile(outPath(QString()));
         menu(window, u"mnuExpAdvancers"_s);
         check(prompt.texts().value(0) == Question, u"asked: "_s + prompt.texts().join(u'|'));
         check(prompt.texts().value(1).startsWith(u"Export successful !\r\rtcl02-01.tcl"_s),
               u"the copy said: "_s + prompt.texts().join(u'|'));
     }},
    // The race's teams picked by hand: the Owls ticked, their runners advance with the rest of
    // their women's roster.
    {u"advancerscc"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         expect(u"frmExportAdvancers"_s, [](QWidget* dialog) {
             click(dialog, u"cmdSelectAll"_s);
             setText(dialog, u"txtTopMany_0"_s, u"1"_s);
             click(dialog, u"chkCustomSelect"_s);
             click(dialog, u"chkSelectEntireRoster"_s);
             click(dialog, u"cmdCreateExport"_s);
         });
         expect(u"frmExportAdvancerSelect"_s, [](QWidget* select) {
             check(select->windowTitle().startsWith(u"3 "_s), u"the race's teams: "_s + select->windowTitle());
             auto* grid = child<QTableView>(select, u"TDBGridAthTM"_s);
             check(grid && grid->model()->rowCount() == 2, u"two teams"_s);
             clickGridCell(grid, 1, 1);
             click(select, u"cmdOk"_s);
         });
         expect(u"frmCLImpCnt"_s, [](QWidget* counts) { click(counts, u"cmdOk"_s); });
         chooseFile(outPath(QString()));
         menu(window, u"mnuExpAdvancersCrossCountry"_s);
         check(prompt.texts().value(0).startsWith(u"Export successful !\r\rtcl03-01.tcl"_s),
               u"the copy said: "_s + prompt.texts().join(u'|'));
     }},
    {u"advancersreportuser"_s,
     [](shell::frmVelmora& window, ui::ScriptedPrompt& prompt) {
         openMeetAsReportUser(window);
         prompt.clear();
         expectedRefusals() << Refusal << Refusal;
         menu(window, u"mnuExpAdvancers"_s);
         menu(window, u"mnuExpAdvancersCrossCountry"_s);
         check(prompt.texts() == QStringList({Refusal, Refusal}), u"refused: "_s + prompt.texts().join(u'|'));
     }},
};

// A women's 100 m done with Ames, Best and Cole of the Hawks placed 1 to 3; the Hawks' relay
// done with Ames and Best on its legs; a cross-country race done with Dale of the Hawks first
// and Eddy of the Owls second, and Fern of the Owls without an entry; a seeded 800 m.
void addAdvancers(const QString& path)
{
    db::Database file = db::Database::open(path, db::OpenMode::Exclusive);
    const qint64 hawks = addMeetRow(file, u"Team"_s, {{"Team_name", "Hawks"}, {"Team_abbr", "HAWK"}});
    const qint64 owls = addMeetRow(file, u"Team"_s, {{"Team_name", "Owls"}, {"Team_abbr", "OWL"}});
    const qint64 dash = addEvent(file, {{"Event_no", 1}, {"Event_gender", "F"}, {"Event_sex", "W"}, {"Event_stat", "A"}});
    const QVariantMap hawk{{"Ath_Sex", "F"}, {"Team_no", hawks}};
    const qint64 ames = addEntrant(file, dash, u"Ames"_s, {{"Fin_Time", 12.31}, {"Fin_place", 1}}, hawk);
    const qint64 best = addEntrant(file, dash, u"Best"_s, {{"Fin_Time", 12.5}, {"Fin_place", 2}}, hawk);
    addEntrant(file, dash, u"Cole"_s, {{"Fin_Time", 12.9}, {"Fin_place", 3}}, hawk);
    const qint64 relay = addEvent(file, {{"Event_no", 2}, {"Ind_rel", "R"}, {"Event_gender", "F"}, {"Event_sex", "W"},
                                         {"Event_dist", 400.0}, {"Event_stroke", "W"}, {"Relay_size", 4},
                                         {"Event_stat", "A"}});
    const qint64 team = addMeetRow(file, u"Relay"_s, {{"Event_ptr", relay}, {"Team_no", hawks}, {"Team_ltr", "A"},
                                                      {"Fin_Time", 50.2}, {"Fin_place", 1}});
    int position = 0;
    for (const qint64 athNo : {ames, best})
        addMeetRow(file, u"RelayNames"_s, {{"Event_ptr", relay}, {"Relay_no", team}, {"Ath_no", athNo},
                                           {"Pos_no", ++position}, {"Event_round", "F"}});
    const qint64 race = addEvent(file, {{"Event_no", 3}, {"Event_gender", "F"}, {"Event_sex", "W"}, {"Event_dist", 5000.0},
                                        {"Event_stroke", "B"}, {"Event_Type", "C"}, {"Event_stat", "A"}});
    addEntrant(file, race, u"Dale"_s, {{"Fin_Time", 1100.0}, {"Fin_place", 1}}, hawk);
    addEntrant(file, race, u"Eddy"_s, {{"Fin_Time", 1130.0}, {"Fin_place", 2}}, {{"Ath_Sex", "F"}, {"Team_no", owls}});
    addMeetRow(file, u"Athlete"_s, {{"Last_name", "Fern"}, {"First_name", "Pat"}, {"Ath_Sex", "F"}, {"Team_no", owls}});
    addEvent(file, {{"Event_no", 10}, {"Event_dist", 800.0}, {"Event_stat", "1"}});
}

QStringList athletes(const QStringList& lines)
{
    QStringList names;
    for (const QString& line : lines) {
        if (line.startsWith(u"D1"_s))
            names << line.mid(8, 5).trimmed();
    }
    return names;
}

TEST_F(EndToEnd, TheAdvancersAreWrittenPickedByHandAndCopied)
{
    ASSERT_TRUE(run(u"first"_s, dayFirstComma));
    addAdvancers(meet());
    ASSERT_TRUE(run(u"advancers"_s, dayFirstComma));
    const QStringList first = fileLines(QDir(out()).filePath(u"tcl01-01.tcl"_s));
    EXPECT_TRUE(first.value(0).startsWith(u"A106Merge Advancer Entries"_s));
    EXPECT_EQ(codes(first).toStdString(), "A1 B1 B2 C1 D1 E1 C1 D1 E1 C1 F1 F3")
        << "the seeded 800 m is passed over, the race belongs to the cross-country export";
    EXPECT_EQ(athletes(first).join(u'|').toStdString(), "Ames|Best");
    EXPECT_EQ(first.value(11).left(28).toStdString(), "F3F    1Ames F1F    2Best F2");
    EXPECT_EQ(first.value(5).mid(34, 8).toStdString(), "   12,31") << "the decimals of the computer";
    for (const QString& line : first)
        EXPECT_TRUE(interchange::VerifyInterchangeLineChecksum(line, interchange::filetype::Advancers))
            << line.toStdString();

    const QString work = QDir(programFolder()).filePath(u"temp.tcl"_s);
    const QStringList before = fileLines(work);
    ASSERT_TRUE(run(u"advancershand"_s, dayFirstComma));
    EXPECT_EQ(fileLines(work), before) << "Yes leaves the last complete file";
    EXPECT_FALSE(QFileInfo::exists(QDir(out()).filePath(u"tcl02-01.tcl"_s)));

    ASSERT_TRUE(run(u"advancershandno"_s, dayFirstComma));
    const QStringList picked = fileLines(QDir(out()).filePath(u"tcl02-01.tcl"_s));
    EXPECT_EQ(codes(picked).toStdString(), "A1 B1 B2 C1 D1 E1 C1 D1 E1 C1 F1");
    EXPECT_EQ(athletes(picked).join(u'|').toStdString(), "Ames|Cole") << "the dash's ticks as left after Cancel";

    ASSERT_TRUE(run(u"advancerscc"_s, dayFirstComma));
    const QStringList race = fileLines(QDir(out()).filePath(u"tcl03-01.tcl"_s));
    EXPECT_EQ(codes(race).toStdString(), "A1 B1 B2 C1 D1 E1 C1 D1 E1 D1");
    EXPECT_EQ(athletes(race).join(u'|').toStdString(), "Dale|Eddy|Fern");
    ASSERT_TRUE(run(u"advancersreportuser"_s, dayFirstComma));
}

} // namespace
} // namespace velmora::test
